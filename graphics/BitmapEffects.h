// Pixel-level access to DIB sections and the bitmap operations built on it.
#pragma once
#include "mfc/mfc.h"

// Walks the rows of a DIB section of 8 or more bits per pixel from the top visible row down, for
// bottom-up and top-down sections alike. It owns nothing: the bits stay the bitmap's.
class CKVXPBitmapPixelAccess
{
public:
    CKVXPBitmapPixelAccess() = default;
    ~CKVXPBitmapPixelAccess() { Reset(); }
    CKVXPBitmapPixelAccess(const CKVXPBitmapPixelAccess&) = delete;
    CKVXPBitmapPixelAccess& operator=(const CKVXPBitmapPixelAccess&) = delete;

    // pRect limits the walk to a part of the bitmap (NULL: all of it). The system reports the height of
    // a top-down section as positive, so the owner of one passes bTopDown.
    BOOL Open(HBITMAP hBitmap, const RECT* pRect = NULL, BOOL bTopDown = FALSE);
    // A stride of 0 means the row bytes, a height of 0 the rectangle's bottom.
    BOOL Init(LPBYTE pBits, const RECT& rect, int nHeight, UINT nStride, int nBytesPerPixel, BOOL bBottomUp);
    void Reset();

    LPBYTE GetFirstRow() const { return m_pFirstRow; }
    LPBYTE GetLastRow() const { return m_pLastRow; }
    // Moves the current row one visible row down.
    void NextRow() { m_pRow += m_nRowStep; }
    LPBYTE GetPixel(int x) const { return m_pRow + static_cast<ptrdiff_t>(x) * m_nBytesPerPixel; }

    // The row being walked; advanced by m_nRowStep.
    LPBYTE m_pRow = NULL;
    LPBYTE m_pFirstRow = NULL;
    LPBYTE m_pLastRow = NULL;
    // Bytes from one stored row to the next.
    UINT m_nStride = 0;
    // From one visible row to the next below it: negative for bottom-up rows.
    int m_nRowStep = 0;
    int m_nRowBytes = 0;
    int m_nRows = 0;
    int m_nY0 = 0;
    int m_nX0 = 0;
    int m_nBytesPerPixel = 0;
    int m_nHeight = 0;
};

// A new bitmap holding hBitmap turned by 90 degrees as seen on screen, or NULL; the caller deletes it.
// DIB sections of 24 and 32 bits are taken as bottom-up (the library's kind) and keep their depth and
// alpha; other bitmaps are copied pixel by pixel into a screen-compatible bitmap.
HBITMAP AFXAPI RotateBitmap90(HBITMAP hBitmap, BOOL bClockwise);

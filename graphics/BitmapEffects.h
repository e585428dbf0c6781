// Pixel-level access to DIB sections and the colour effects built on it.
#pragma once
#include "mfc/mfc.h"

// Walks the rows of a DIB section of 8 or more bits per pixel from the first visible row to the last,
// for bottom-up and top-down sections alike. It owns nothing: the bits stay the bitmap's.
class CKVXPDibAccessor
{
public:
    CKVXPDibAccessor() = default;
    ~CKVXPDibAccessor() { Reset(); }
    CKVXPDibAccessor(const CKVXPDibAccessor&) = delete;
    CKVXPDibAccessor& operator=(const CKVXPDibAccessor&) = delete;

    // The system reports the height of a top-down section as positive, so the owner of one passes
    // bTopDown. pRect limits the walk to a part of the bitmap (NULL: all of it).
    BOOL Attach(HBITMAP hBitmap, BOOL bTopDown = FALSE, const RECT* pRect = NULL);
    // A stride of 0 means the row bytes, a height of 0 the rectangle's bottom.
    BOOL Init(LPBYTE pBits, const RECT& rect, int nHeight, UINT nStride, int nBytesPerPixel, BOOL bBottomUp);
    void Reset();

    LPBYTE GetFirstRow(LPBYTE pBits) const;
    LPBYTE GetLastRow(LPBYTE pBits) const;
    void NextRow() { m_pCurRow += m_nRowStep; }
    LPBYTE GetPixel(int x) const { return m_pCurRow + static_cast<ptrdiff_t>(x) * m_nBytesPerPixel; }
    int GetWidth() const { return m_nBytesPerPixel == 0 ? 0 : m_nRowBytes / m_nBytesPerPixel; }

    LPBYTE m_pCurRow = NULL;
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
    BYTE m_nBytesPerPixel = 0;
    int m_nHeight = 0;
};

// Lookup tables for the blue, green and red channels, in that plane order.
class CKVXPChannelTables
{
public:
    CKVXPChannelTables() { Reset(); }

    void Reset();
    // Tints the tables towards clrTint; nPercent is the share of the tint's saturation kept.
    void Colorize(COLORREF clrTint, int nPercent);

    BYTE m_table[3][256];
};

// A memory DC with a 32-bit DIB section selected into it, remade only when the size changes.
class CKVXPMemoryBitmap
{
public:
    CKVXPMemoryBitmap() = default;
    virtual ~CKVXPMemoryBitmap();
    CKVXPMemoryBitmap(const CKVXPMemoryBitmap&) = delete;
    CKVXPMemoryBitmap& operator=(const CKVXPMemoryBitmap&) = delete;

    virtual void Prepare(CSize size);
    virtual void OnBitmapReady() {}
    void EnsureDC();

    CDC* GetDC() { return &m_dc; }
    HBITMAP GetBitmap() const { return static_cast<HBITMAP>(m_bitmap.GetSafeHandle()); }
    CSize GetSize() const { return m_size; }
    // NULL when there is no bitmap.
    LPDWORD GetBits() const;

protected:
    CDC m_dc;
    CBitmap m_bitmap;
    HGDIOBJ m_hOldObject = NULL;
    CSize m_size;
};

// Colour effects on bitmaps the caller owns. 32-bit pixels are taken as premultiplied unless the caller
// says otherwise; a transparent colour of (COLORREF)-1 means none.
class CKVXPBitmapEffects
{
public:
    static BOOL AFXAPI IsDib32(HBITMAP hBitmap);
    // Scales the colour bytes down by one ratio so that none exceeds alpha.
    static void AFXAPI ClampColorToAlpha(LPBYTE pPixel, BYTE nAlpha);

    static BOOL AFXAPI Grayscale(HBITMAP hBitmap, COLORREF clrTransparent, BOOL bNotPremultiplied, double dFactor);
    static BOOL AFXAPI ApplyChannelTables(HBITMAP hBitmap, COLORREF clrTransparent, BOOL bNotPremultiplied,
                                          const CKVXPChannelTables& tables, BOOL bGrayFirst);
    // A factor above 1 mixes in white by factor - 1, else black by the factor.
    static BOOL AFXAPI MixWithBlackOrWhite(HBITMAP hBitmap, COLORREF clrTransparent, BOOL bNotPremultiplied,
                                           double dFactor);
    static BOOL AFXAPI AdjustLightness(HBITMAP hBitmap, COLORREF clrTransparent, double dFactor);
    // Above 2 sets the lightness to factor - 2; above 1 lightens by factor - 1; else darkens by the factor.
    static COLORREF AFXAPI AdjustColorLightness(COLORREF clr, double dFactor);
    static BOOL AFXAPI InvertColors(HBITMAP hBitmap, COLORREF clrTransparent, BOOL bLightnessOnly);

    // The bitmap turned by 90 degrees as seen on screen (bClockwise), or NULL; the caller deletes it.
    // DIB sections of 24 and 32 bits keep their depth and alpha; other bitmaps are copied pixel by
    // pixel into a screen-compatible bitmap.
    static HBITMAP AFXAPI Rotate90(HBITMAP hBitmap, BOOL bClockwise);
    // A new premultiplied 32-bit DIB section of the icon, or NULL; the caller deletes it.
    static HBITMAP AFXAPI IconToBitmap32(HICON hIcon);
};

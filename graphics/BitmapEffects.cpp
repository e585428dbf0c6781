#include "mfc/mfc.h"

#include "graphics/BitmapEffects.h"

#include "themes/DrawHelper.h"

#include <cstring>

BOOL CKVXPBitmapPixelAccess::Open(HBITMAP hBitmap, const RECT* pRect, BOOL bTopDown)
{
    Reset();
    if (hBitmap == NULL)
        return FALSE;

    LPBYTE pBits = NULL;
    int cx = 0;
    int cy = 0;
    int nBitsPerPixel = 0;

    DIBSECTION ds{};
    if (::GetObject(hBitmap, sizeof(ds), &ds) == static_cast<int>(sizeof(ds)) && ds.dsBm.bmBits != NULL && ds.dsBmih.biBitCount >= 8)
    {
        pBits = static_cast<LPBYTE>(ds.dsBm.bmBits);
        cx = ds.dsBmih.biWidth;
        cy = ds.dsBmih.biHeight;
        nBitsPerPixel = ds.dsBmih.biBitCount;
    }
    else
    {
        BITMAP bm{};
        if (::GetObject(hBitmap, sizeof(bm), &bm) != static_cast<int>(sizeof(bm)) || bm.bmBits == NULL || bm.bmBitsPixel < 8)
            return FALSE;
        pBits = static_cast<LPBYTE>(bm.bmBits);
        cx = bm.bmWidth;
        cy = bm.bmHeight;
        nBitsPerPixel = bm.bmBitsPixel;
    }
    if (cx <= 0 || cy == 0)
        return FALSE;

    const int nBytesPerPixel = nBitsPerPixel / 8;
    const UINT nStride = (static_cast<UINT>(nBytesPerPixel) * static_cast<UINT>(cx) + 3) & ~3u;
    const BOOL bBottomUp = !bTopDown && cy > 0;
    const int nHeight = cy < 0 ? -cy : cy;

    CRect rect(0, 0, cx, nHeight);
    if (pRect != NULL)
    {
        // A part outside the bitmap would walk memory that is not the bitmap's.
        CRect rectPart;
        if (!rectPart.IntersectRect(pRect, &rect))
            return FALSE;
        rect = rectPart;
    }
    return Init(pBits, rect, nHeight, nStride, nBytesPerPixel, bBottomUp);
}

BOOL CKVXPBitmapPixelAccess::Init(LPBYTE pBits, const RECT& rect, int nHeight, UINT nStride, int nBytesPerPixel, BOOL bBottomUp)
{
    Reset();
    if (pBits == NULL || nBytesPerPixel <= 0 || rect.right <= rect.left || rect.bottom <= rect.top || rect.left < 0 || rect.top < 0)
        return FALSE;

    const int nRowBytes = nBytesPerPixel * (rect.right - rect.left);
    if (nStride == 0)
        nStride = static_cast<UINT>(nRowBytes);
    if (nHeight == 0)
        nHeight = rect.bottom;
    if (nStride < static_cast<UINT>(nRowBytes) || nHeight < rect.bottom)
        return FALSE;

    m_nStride = nStride;
    m_nRowBytes = nRowBytes;
    m_nRows = rect.bottom - rect.top;
    m_nRowStep = bBottomUp ? -static_cast<int>(nStride) : static_cast<int>(nStride);
    m_nY0 = rect.top;
    m_nX0 = rect.left;
    m_nBytesPerPixel = nBytesPerPixel;
    m_nHeight = nHeight;

    const int nFirst = bBottomUp ? nHeight - m_nY0 - 1 : m_nY0;
    const int nLast = bBottomUp ? nHeight - (m_nY0 + m_nRows) : m_nY0 + m_nRows - 1;
    const ptrdiff_t nColumn = static_cast<ptrdiff_t>(m_nX0) * nBytesPerPixel;
    m_pFirstRow = pBits + static_cast<ptrdiff_t>(nFirst) * nStride + nColumn;
    m_pLastRow = pBits + static_cast<ptrdiff_t>(nLast) * nStride + nColumn;
    m_pRow = m_pFirstRow;
    return TRUE;
}

void CKVXPBitmapPixelAccess::Reset()
{
    m_pRow = m_pFirstRow = m_pLastRow = NULL;
    m_nStride = 0;
    m_nRowStep = m_nRowBytes = m_nRows = m_nY0 = m_nX0 = m_nBytesPerPixel = m_nHeight = 0;
}

namespace
{
HBITMAP RotateDib(const DIBSECTION& ds, BOOL bClockwise)
{
    const int cx = ds.dsBm.bmWidth;
    const int cy = ds.dsBm.bmHeight;
    const int nBitsPerPixel = ds.dsBm.bmBitsPixel;
    const int nBytesPerPixel = nBitsPerPixel / 8;

    LPVOID pNewBits = NULL;
    const CSize sizeNew(cy, cx);
    const HBITMAP hbmpNew = nBitsPerPixel == 32 ? CKVXPDrawHelper::CreateDib32(sizeNew, &pNewBits) : CKVXPDrawHelper::CreateDib24(sizeNew, &pNewBits);
    if (hbmpNew == NULL)
        return NULL;
    if (pNewBits == NULL)
    {
        ::DeleteObject(hbmpNew);
        return NULL;
    }

    // The target keeps the source's depth only for 32 and 24 bits; deeper pixels cannot be copied whole.
    const int nTargetBytes = nBitsPerPixel == 32 ? 4 : 3;
    if (nTargetBytes != nBytesPerPixel)
    {
        ::DeleteObject(hbmpNew);
        return NULL;
    }

    const size_t nSrcStride = (static_cast<size_t>(cx) * nBytesPerPixel + 3) & ~static_cast<size_t>(3);
    const size_t nDstStride = (static_cast<size_t>(cy) * nBytesPerPixel + 3) & ~static_cast<size_t>(3);
    const BYTE* pSrc = static_cast<const BYTE*>(ds.dsBm.bmBits);
    BYTE* pDst = static_cast<BYTE*>(pNewBits);

    // Worked out on screen positions; the target is bottom-up like the source.
    const BOOL bSrcBottomUp = ds.dsBmih.biHeight > 0;
    for (int ty = 0; ty < cx; ty++)
    {
        BYTE* pDstRow = pDst + static_cast<size_t>(cx - 1 - ty) * nDstStride;
        for (int tx = 0; tx < cy; tx++)
        {
            const int vx = bClockwise ? ty : cx - 1 - ty;
            const int vy = bClockwise ? cy - 1 - tx : tx;
            const int nSrcRow = bSrcBottomUp ? cy - 1 - vy : vy;
            std::memcpy(pDstRow + static_cast<size_t>(tx) * nBytesPerPixel,
                        pSrc + static_cast<size_t>(nSrcRow) * nSrcStride + static_cast<size_t>(vx) * nBytesPerPixel, nBytesPerPixel);
        }
    }
    return hbmpNew;
}

HBITMAP RotateByPixels(HBITMAP hBitmap, int cx, int cy, BOOL bClockwise)
{
    const HDC hdcScreen = ::GetDC(NULL);
    CDC dcSrc;
    CDC dcDst;
    const BOOL bDCs = dcSrc.CreateCompatibleDC(NULL) && dcDst.CreateCompatibleDC(NULL);
    const HBITMAP hbmpNew = bDCs ? ::CreateCompatibleBitmap(hdcScreen, cy, cx) : NULL;
    ::ReleaseDC(NULL, hdcScreen);
    if (hbmpNew == NULL)
        return NULL;

    const HGDIOBJ hOldSrc = ::SelectObject(dcSrc.GetSafeHdc(), hBitmap);
    const HGDIOBJ hOldDst = ::SelectObject(dcDst.GetSafeHdc(), hbmpNew);
    if (hOldSrc == NULL || hOldDst == NULL)
    {
        if (hOldSrc != NULL)
            ::SelectObject(dcSrc.GetSafeHdc(), hOldSrc);
        if (hOldDst != NULL)
            ::SelectObject(dcDst.GetSafeHdc(), hOldDst);
        ::DeleteObject(hbmpNew);
        return NULL;
    }

    for (int i = 0; i < cy; i++)
    {
        for (int j = 0; j < cx; j++)
        {
            const COLORREF clr = ::GetPixel(dcSrc.GetSafeHdc(), j, i);
            if (bClockwise)
                ::SetPixel(dcDst.GetSafeHdc(), cy - 1 - i, j, clr);
            else
                ::SetPixel(dcDst.GetSafeHdc(), i, cx - 1 - j, clr);
        }
    }

    ::SelectObject(dcSrc.GetSafeHdc(), hOldSrc);
    ::SelectObject(dcDst.GetSafeHdc(), hOldDst);
    return hbmpNew;
}
}  // namespace

HBITMAP AFXAPI RotateBitmap90(HBITMAP hBitmap, BOOL bClockwise)
{
    if (hBitmap == NULL)
        return NULL;

    BITMAP bm{};
    if (::GetObject(hBitmap, sizeof(bm), &bm) != static_cast<int>(sizeof(bm)))
        return NULL;

    DIBSECTION ds{};
    if (bm.bmBitsPixel >= 24 && bm.bmBits != NULL && ::GetObject(hBitmap, sizeof(ds), &ds) == static_cast<int>(sizeof(ds)))
        return RotateDib(ds, bClockwise);

    return RotateByPixels(hBitmap, bm.bmWidth, bm.bmHeight, bClockwise);
}

#include "mfc/mfc.h"

#include "graphics/BitmapEffects.h"

#include "core/Utilities.h"
#include "themes/DrawHelper.h"

#include <algorithm>
#include <cmath>
#include <cstring>

BOOL CKVXPDibAccessor::Attach(HBITMAP hBitmap, BOOL bTopDown, const RECT* pRect)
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

BOOL CKVXPDibAccessor::Init(LPBYTE pBits, const RECT& rect, int nHeight, UINT nStride, int nBytesPerPixel, BOOL bBottomUp)
{
    Reset();
    if (pBits == NULL || nBytesPerPixel <= 0 || nBytesPerPixel > 255 || rect.right <= rect.left || rect.bottom <= rect.top ||
        rect.left < 0 || rect.top < 0)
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
    m_nBytesPerPixel = static_cast<BYTE>(nBytesPerPixel);
    m_nHeight = nHeight;

    m_pFirstRow = GetFirstRow(pBits);
    m_pLastRow = GetLastRow(pBits);
    m_pCurRow = m_pFirstRow;
    return TRUE;
}

LPBYTE CKVXPDibAccessor::GetFirstRow(LPBYTE pBits) const
{
    const int nRow = m_nRowStep < 0 ? m_nHeight - m_nY0 - 1 : m_nY0;
    return pBits + static_cast<ptrdiff_t>(nRow) * m_nStride + static_cast<ptrdiff_t>(m_nX0) * m_nBytesPerPixel;
}

LPBYTE CKVXPDibAccessor::GetLastRow(LPBYTE pBits) const
{
    const int nRow = m_nRowStep < 0 ? m_nHeight - (m_nY0 + m_nRows) : m_nY0 + m_nRows - 1;
    return pBits + static_cast<ptrdiff_t>(nRow) * m_nStride + static_cast<ptrdiff_t>(m_nX0) * m_nBytesPerPixel;
}

void CKVXPDibAccessor::Reset()
{
    m_pCurRow = m_pFirstRow = m_pLastRow = NULL;
    m_nStride = 0;
    m_nRowStep = m_nRowBytes = m_nRows = m_nY0 = m_nX0 = m_nHeight = 0;
    m_nBytesPerPixel = 0;
}

void CKVXPChannelTables::Reset()
{
    for (int nPlane = 0; nPlane < 3; nPlane++)
    {
        for (int i = 0; i < 256; i++)
            m_table[nPlane][i] = static_cast<BYTE>(i);
    }
}

void CKVXPChannelTables::Colorize(COLORREF clrTint, int nPercent)
{
    if (nPercent <= 0)
        return;
    nPercent = std::min(nPercent, 100);

    double dHue = 0.0;
    double dSat = 0.0;
    double dLum = 0.0;
    CKVXPDrawHelper::RgbToHls(clrTint, &dHue, &dSat, &dLum);
    const double dL0 =
        std::clamp(0.587 * GetGValue(clrTint) + 0.114 * GetBValue(clrTint) + 0.299 * GetRValue(clrTint), 0.0, 255.0) / 255.0;
    const double dSatUsed = nPercent * dSat * 0.01;

    for (int i = 0; i < 256; i++)
    {
        const double dY = std::clamp(0.587 * m_table[1][i] + 0.114 * m_table[0][i] + 0.299 * m_table[2][i], 0.0, 255.0);
        const double l = dY * 2.0 / 255.0;
        const double dLight = l <= 1.0 ? dL0 * l : dL0 + (l - 1.0) * (1.0 - dL0);
        const COLORREF clr = CKVXPDrawHelper::HlsToRgb(dHue, dLight, dSatUsed);
        m_table[2][i] = GetRValue(clr);
        m_table[1][i] = GetGValue(clr);
        m_table[0][i] = GetBValue(clr);
    }
}

CKVXPMemoryBitmap::~CKVXPMemoryBitmap()
{
    if (m_hOldObject != NULL && m_dc.GetSafeHdc() != NULL)
        ::SelectObject(m_dc.GetSafeHdc(), m_hOldObject);
    m_bitmap.DeleteObject();
    m_dc.DeleteDC();
}

void CKVXPMemoryBitmap::EnsureDC()
{
    if (m_dc.GetSafeHdc() != NULL)
        return;
    const HDC hdcScreen = ::GetDC(NULL);
    m_dc.Attach(::CreateCompatibleDC(hdcScreen));
    ::ReleaseDC(NULL, hdcScreen);
}

void CKVXPMemoryBitmap::Prepare(CSize size)
{
    EnsureDC();
    if (m_bitmap.GetSafeHandle() != NULL && size != m_size)
    {
        if (m_hOldObject != NULL)
            ::SelectObject(m_dc.GetSafeHdc(), m_hOldObject);
        m_hOldObject = NULL;
        m_bitmap.DeleteObject();
    }
    m_size = size;
    if (m_bitmap.GetSafeHandle() == NULL && m_dc.GetSafeHdc() != NULL && size.cx > 0 && size.cy > 0)
    {
        LPVOID pBits = NULL;
        const HBITMAP hbmp = CKVXPDrawHelper::CreateDib32(size, &pBits);
        if (hbmp == NULL)
            return;
        m_bitmap.Attach(hbmp);
        m_hOldObject = ::SelectObject(m_dc.GetSafeHdc(), hbmp);
        if (m_hOldObject != NULL)
            OnBitmapReady();
    }
}

LPDWORD CKVXPMemoryBitmap::GetBits() const
{
    DIBSECTION ds{};
    const HGDIOBJ hbmp = m_bitmap.GetSafeHandle();
    if (hbmp == NULL || ::GetObject(hbmp, sizeof(ds), &ds) != static_cast<int>(sizeof(ds)))
        return NULL;
    return static_cast<LPDWORD>(ds.dsBm.bmBits);
}

namespace
{
inline COLORREF PixelColor(const BYTE* p)
{
    return RGB(p[2], p[1], p[0]);
}

inline void SetPixelColor(LPBYTE p, COLORREF clr)
{
    p[0] = GetBValue(clr);
    p[1] = GetGValue(clr);
    p[2] = GetRValue(clr);
}

inline BYTE ToByte(double d)
{
    return static_cast<BYTE>(std::clamp(d, 0.0, 255.0));
}

// The rule every alpha-aware effect shares: fnColor gets the unpremultiplied blue, green and red and
// replaces them with the new colour, which is premultiplied again and kept within alpha.
template <typename F> void ApplyPremultiplied(LPBYTE p, F fnColor)
{
    const BYTE nAlpha = p[3];
    if (nAlpha == 0)
        return;
    const double k = nAlpha == 255 ? 1.0 : 255.0 / nAlpha;
    const double t = nAlpha == 255 ? 1.0 : nAlpha / 255.0;
    double bgr[3] = {std::clamp(p[0] * k, 0.0, 255.0), std::clamp(p[1] * k, 0.0, 255.0), std::clamp(p[2] * k, 0.0, 255.0)};
    fnColor(bgr);
    for (int i = 0; i < 3; i++)
        p[i] = ToByte(bgr[i] * t);
    CKVXPBitmapEffects::ClampColorToAlpha(p, nAlpha);
}

// The same with the unpremultiplied colour handed over as a COLORREF of whole bytes.
template <typename F> void ApplyPremultipliedColor(LPBYTE p, F fnColor)
{
    ApplyPremultiplied(p, [&](double* bgr) {
        const COLORREF clr = fnColor(RGB(static_cast<BYTE>(bgr[2]), static_cast<BYTE>(bgr[1]), static_cast<BYTE>(bgr[0])));
        bgr[0] = GetBValue(clr);
        bgr[1] = GetGValue(clr);
        bgr[2] = GetRValue(clr);
    });
}

// Runs fnPixel on every pixel of a DIB section of 24 or more bits; FALSE when the bitmap has no bits.
template <typename F> BOOL ForEachDibPixel(HBITMAP hBitmap, F fnPixel)
{
    CKVXPDibAccessor access;
    if (!access.Attach(hBitmap, FALSE) || access.m_nBytesPerPixel < 3)
        return FALSE;
    ::GdiFlush();
    const int cx = access.GetWidth();
    for (int y = 0; y < access.m_nRows; y++, access.NextRow())
    {
        for (int x = 0; x < cx; x++)
            fnPixel(access.GetPixel(x), access.m_nBytesPerPixel);
    }
    return TRUE;
}

// For bitmaps without reachable bits: fnColor maps each colour read through a memory DC, rows from the top.
template <typename F> BOOL ForEachDCPixel(HBITMAP hBitmap, int cx, int cy, COLORREF clrTransparent, F fnColor)
{
    CDC dc;
    if (!dc.CreateCompatibleDC(NULL))
        return FALSE;
    const HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), hBitmap);
    if (hOld == NULL)
        return FALSE;
    for (int y = 0; y < cy; y++)
    {
        for (int x = 0; x < cx; x++)
        {
            const COLORREF clr = ::GetPixel(dc.GetSafeHdc(), x, y);
            if (clr == clrTransparent)
                continue;
            const COLORREF clrNew = fnColor(clr);
            if (clrNew != clr)
                ::SetPixel(dc.GetSafeHdc(), x, y, clrNew);
        }
    }
    ::SelectObject(dc.GetSafeHdc(), hOld);
    return TRUE;
}

BOOL ReadBitmap(HBITMAP hBitmap, BITMAP& bm)
{
    return hBitmap != NULL && ::GetObject(hBitmap, sizeof(bm), &bm) == static_cast<int>(sizeof(bm));
}

// Premultiplied 32-bit pixels go through fnPremultiplied, the others through fnColor unless they are
// the transparent colour; bitmaps without bits fall back to the memory DC.
template <typename FP, typename FC>
BOOL ApplyColorEffect(HBITMAP hBitmap, const BITMAP& bm, COLORREF clrTransparent, BOOL bNotPremultiplied, FP fnPremultiplied,
                      FC fnColor)
{
    if (bm.bmBitsPixel >= 24 && ForEachDibPixel(hBitmap, [&](LPBYTE p, int nBytes) {
            if (nBytes == 4 && !bNotPremultiplied)
            {
                fnPremultiplied(p);
                return;
            }
            const COLORREF clr = PixelColor(p);
            if (clr != clrTransparent)
                SetPixelColor(p, fnColor(clr));
        }))
        return TRUE;
    return ForEachDCPixel(hBitmap, bm.bmWidth, bm.bmHeight, clrTransparent, fnColor);
}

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

BOOL AFXAPI CKVXPBitmapEffects::IsDib32(HBITMAP hBitmap)
{
    DIBSECTION ds{};
    return hBitmap != NULL && ::GetObject(hBitmap, sizeof(ds), &ds) == static_cast<int>(sizeof(ds)) && ds.dsBm.bmBits != NULL &&
           ds.dsBmih.biBitCount >= 32;
}

void AFXAPI CKVXPBitmapEffects::ClampColorToAlpha(LPBYTE pPixel, BYTE nAlpha)
{
    if (nAlpha == 255 || (pPixel[0] <= nAlpha && pPixel[1] <= nAlpha && pPixel[2] <= nAlpha))
        return;
    const int m = std::max({pPixel[0], pPixel[1], pPixel[2]});
    for (int i = 0; i < 3; i++)
        pPixel[i] = static_cast<BYTE>(std::clamp(pPixel[i] * nAlpha / m, 0, static_cast<int>(nAlpha)));
}

BOOL AFXAPI CKVXPBitmapEffects::Grayscale(HBITMAP hBitmap, COLORREF clrTransparent, BOOL bNotPremultiplied, double dFactor)
{
    BITMAP bm{};
    if (!ReadBitmap(hBitmap, bm) || bm.bmBitsPixel < 4)
        return FALSE;

    dFactor = std::clamp(dFactor, 0.0, 2.0);
    const double wr = 0.299 * dFactor;
    const double wg = 0.587 * dFactor;
    const double wb = 0.114 * dFactor;
    auto grey = [&](COLORREF clr) {
        const BYTE n = ToByte(GetBValue(clr) * wb + GetGValue(clr) * wg + GetRValue(clr) * wr);
        return RGB(n, n, n);
    };

    if (bm.bmBitsPixel >= 24)
    {
        auto fnPremultiplied = [&](LPBYTE p) {
            ApplyPremultiplied(p, [&](double* bgr) {
                const double d = std::clamp(bgr[0] * wb + bgr[1] * wg + bgr[2] * wr, 0.0, 255.0);
                bgr[0] = bgr[1] = bgr[2] = d;
            });
        };
        return ApplyColorEffect(hBitmap, bm, clrTransparent, bNotPremultiplied, fnPremultiplied, grey);
    }
    if (bm.bmBitsPixel > 8)
        return ForEachDCPixel(hBitmap, bm.bmWidth, bm.bmHeight, clrTransparent, grey);

    // Palette bitmaps keep to the four colours every palette has.
    return ForEachDCPixel(hBitmap, bm.bmWidth, bm.bmHeight, clrTransparent, [&](COLORREF clr) -> COLORREF {
        double H = 0.0;
        double S = 0.0;
        double L = 0.0;
        CKVXPDrawHelper::RgbToHls(clr, &H, &S, &L);
        const int m = ToByte(L * dFactor * 255.0);
        if (m < 64)
            return RGB(0, 0, 0);
        if (m < 128)
            return RGB(128, 128, 128);
        if (m < 255)
            return RGB(192, 192, 192);
        return RGB(255, 255, 255);
    });
}

BOOL AFXAPI CKVXPBitmapEffects::ApplyChannelTables(HBITMAP hBitmap, COLORREF clrTransparent, BOOL bNotPremultiplied,
                                                   const CKVXPChannelTables& tables, BOOL bGrayFirst)
{
    BITMAP bm{};
    if (!ReadBitmap(hBitmap, bm) || bm.bmBitsPixel < 16)
        return FALSE;

    auto lookup = [&](COLORREF clr) {
        BYTE r = GetRValue(clr);
        BYTE g = GetGValue(clr);
        BYTE b = GetBValue(clr);
        if (bGrayFirst)
            r = g = b = static_cast<BYTE>((g * 587 + r * 299 + b * 114) / 1000);
        return RGB(tables.m_table[2][r], tables.m_table[1][g], tables.m_table[0][b]);
    };
    auto fnPremultiplied = [&](LPBYTE p) { ApplyPremultipliedColor(p, lookup); };
    return ApplyColorEffect(hBitmap, bm, clrTransparent, bNotPremultiplied, fnPremultiplied, lookup);
}

BOOL AFXAPI CKVXPBitmapEffects::MixWithBlackOrWhite(HBITMAP hBitmap, COLORREF clrTransparent, BOOL bNotPremultiplied,
                                                    double dFactor)
{
    BITMAP bm{};
    if (!ReadBitmap(hBitmap, bm) || bm.bmBitsPixel < 16)
        return FALSE;

    dFactor = std::clamp(dFactor, 0.0, 2.0);
    const COLORREF clrMix = dFactor > 1.0 ? RGB(255, 255, 255) : RGB(0, 0, 0);
    const double dAmount = dFactor > 1.0 ? dFactor - 1.0 : dFactor;
    const int nPercent = std::clamp(static_cast<int>(std::floor(dAmount * 100.0 + 0.5)), 0, 100);

    auto mix = [&](COLORREF clr) { return CKVXPDrawHelper::MixColorsByPercent(clrMix, clr, nPercent); };
    auto fnPremultiplied = [&](LPBYTE p) { ApplyPremultipliedColor(p, mix); };
    return ApplyColorEffect(hBitmap, bm, clrTransparent, bNotPremultiplied, fnPremultiplied, mix);
}

COLORREF AFXAPI CKVXPBitmapEffects::AdjustColorLightness(COLORREF clr, double dFactor)
{
    if (dFactor > 2.0)
        return CKVXPDrawHelper::SetLightness(clr, dFactor - 2.0);
    if (dFactor > 1.0)
        return CKVXPDrawHelper::LightenColor(clr, dFactor - 1.0, TRUE);
    return CKVXPDrawHelper::DarkenColor(clr, dFactor, TRUE);
}

BOOL AFXAPI CKVXPBitmapEffects::AdjustLightness(HBITMAP hBitmap, COLORREF clrTransparent, double dFactor)
{
    if (dFactor == 1.0)
        return TRUE;
    DIBSECTION ds{};
    if (hBitmap == NULL || ::GetObject(hBitmap, sizeof(ds), &ds) != static_cast<int>(sizeof(ds)) || ds.dsBm.bmBits == NULL ||
        ds.dsBm.bmBitsPixel < 24)
        return FALSE;

    ::GdiFlush();
    const int cx = ds.dsBm.bmWidth;
    const int cy = std::abs(ds.dsBm.bmHeight);
    LPBYTE pBits = static_cast<LPBYTE>(ds.dsBm.bmBits);
    if (ds.dsBm.bmBitsPixel == 32)
    {
        const size_t nPixels = static_cast<size_t>(cx) * static_cast<size_t>(cy);
        for (size_t i = 0; i < nPixels; i++)
            ApplyPremultipliedColor(pBits + i * 4, [&](COLORREF clr) { return AdjustColorLightness(clr, dFactor); });
        return TRUE;
    }
    if (ds.dsBm.bmBitsPixel != 24)
        return FALSE;
    const size_t nStride = static_cast<size_t>((cx * 24 + 31) / 32) * 4;
    for (int y = 0; y < cy; y++)
    {
        LPBYTE pRow = pBits + static_cast<size_t>(y) * nStride;
        for (int x = 0; x < cx; x++)
        {
            LPBYTE p = pRow + static_cast<size_t>(x) * 3;
            const COLORREF clr = PixelColor(p);
            if (clr != clrTransparent)
                SetPixelColor(p, AdjustColorLightness(clr, dFactor));
        }
    }
    return TRUE;
}

BOOL AFXAPI CKVXPBitmapEffects::InvertColors(HBITMAP hBitmap, COLORREF clrTransparent, BOOL bLightnessOnly)
{
    BITMAP bm{};
    DIBSECTION ds{};
    if (!ReadBitmap(hBitmap, bm) || bm.bmBitsPixel < 24 || ::GetObject(hBitmap, sizeof(ds), &ds) != static_cast<int>(sizeof(ds)))
        return FALSE;
    if (ds.dsBm.bmBits == NULL)
        return TRUE;

    auto invert = [&](COLORREF clr) {
        return bLightnessOnly ? CKVXPDrawHelper::InvertLightness(clr, FALSE) : RGB(255 - GetRValue(clr), 255 - GetGValue(clr), 255 - GetBValue(clr));
    };
    ForEachDibPixel(hBitmap, [&](LPBYTE p, int nBytes) {
        if (nBytes == 4)
        {
            ApplyPremultipliedColor(p, invert);
            return;
        }
        const COLORREF clr = PixelColor(p);
        if (clr != clrTransparent)
            SetPixelColor(p, invert(clr));
    });
    return TRUE;
}

HBITMAP AFXAPI CKVXPBitmapEffects::Rotate90(HBITMAP hBitmap, BOOL bClockwise)
{
    BITMAP bm{};
    if (!ReadBitmap(hBitmap, bm))
        return NULL;

    DIBSECTION ds{};
    if (bm.bmBitsPixel >= 24 && bm.bmBits != NULL && ::GetObject(hBitmap, sizeof(ds), &ds) == static_cast<int>(sizeof(ds)))
        return RotateDib(ds, bClockwise);

    return RotateByPixels(hBitmap, bm.bmWidth, bm.bmHeight, bClockwise);
}

HBITMAP AFXAPI CKVXPBitmapEffects::IconToBitmap32(HICON hIcon)
{
    if (hIcon == NULL)
        return NULL;
    CSize size;
    GetUtilities()->GetIconSize(&size, hIcon);
    if (size.cx <= 0 || size.cy <= 0)
        return NULL;

    CKVXPMemoryBitmap image;
    image.Prepare(size);
    LPDWORD pImage = image.GetBits();
    if (pImage == NULL)
        return NULL;
    ::DrawIconEx(image.GetDC()->GetSafeHdc(), 0, 0, hIcon, size.cx, size.cy, 0, NULL, DI_NORMAL);
    ::GdiFlush();

    const size_t nPixels = static_cast<size_t>(size.cx) * static_cast<size_t>(size.cy);
    if (std::none_of(pImage, pImage + nPixels, [](DWORD dw) { return (dw & 0xFF000000u) != 0; }))
    {
        // An icon without alpha takes it from its mask: black opaque, white transparent.
        CKVXPMemoryBitmap mask;
        mask.Prepare(size);
        LPDWORD pMask = mask.GetBits();
        if (pMask == NULL)
            return NULL;
        ::DrawIconEx(mask.GetDC()->GetSafeHdc(), 0, 0, hIcon, size.cx, size.cy, 0, NULL, DI_MASK);
        ::GdiFlush();
        for (size_t i = 0; i < nPixels; i++)
        {
            const DWORD nAlpha = 255u - ((pMask[i] >> 16) & 0xFFu);
            pImage[i] = (pImage[i] & 0x00FFFFFFu) | (nAlpha << 24);
        }
    }

    LPVOID pBits = NULL;
    const HBITMAP hbmp = CKVXPDrawHelper::CreateDib32(size, &pBits);
    if (hbmp == NULL || pBits == NULL)
    {
        if (hbmp != NULL)
            ::DeleteObject(hbmp);
        return NULL;
    }
    std::memcpy(pBits, pImage, nPixels * sizeof(DWORD));
    return hbmp;
}

#include "mfc/mfc.h"

#include "themes/DrawHelper.h"

#include "core/ColorValues.h"
#include "core/GlobalData.h"
#include "graphics/BitmapEffects.h"
#include "themes/ControlRenderer.h"
#include "themes/DibPixels.h"
#include "themes/ImageStrip.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace
{
BOOL IsLowColorDisplay()
{
    return GetGlobalData()->m_nBitsPerPixel <= 8;
}

// A memory DC holding a compatible bitmap, with a 32-bit DIB of the rectangle's size selected over it. The
// DIB is what the effects edit; the compatible bitmap only keeps the DC's format for the copies in and out.
class CWorkingBitmap
{
public:
    CWorkingBitmap(CDC* pDC, int cx, int cy, BOOL bCompatibleBitmap = TRUE)
    {
        const HDC hdc = AfxGetSafeHdc(pDC);
        m_hdcMem = ::CreateCompatibleDC(hdc);
        if (m_hdcMem == nullptr)
            return;
        if (bCompatibleBitmap)
        {
            m_hbmpCompatible = ::CreateCompatibleBitmap(hdc != nullptr ? hdc : m_hdcMem, cx, cy);
            if (m_hbmpCompatible == nullptr)
                return;
            m_hbmpOld = ::SelectObject(m_hdcMem, m_hbmpCompatible);
            if (m_hbmpOld == nullptr)
                return;
        }
        LPVOID pBits = nullptr;
        m_hbmpDib = CKVXPDrawHelper::CreateDib32(CSize(cx, cy), &pBits);
        if (m_hbmpDib == nullptr)
            return;
        const HGDIOBJ hOld = ::SelectObject(m_hdcMem, m_hbmpDib);
        if (hOld == nullptr)
            return;
        if (m_hbmpOld == nullptr)
            m_hbmpOld = hOld;
        m_pBits = static_cast<DWORD*>(pBits);
        m_nPixels = static_cast<size_t>(cx) * static_cast<size_t>(cy);
    }

    ~CWorkingBitmap()
    {
        if (m_hdcMem != nullptr && m_hbmpOld != nullptr)
            ::SelectObject(m_hdcMem, m_hbmpOld);
        if (m_hbmpDib != nullptr)
            ::DeleteObject(m_hbmpDib);
        if (m_hbmpCompatible != nullptr)
            ::DeleteObject(m_hbmpCompatible);
        if (m_hdcMem != nullptr)
            ::DeleteDC(m_hdcMem);
    }

    CWorkingBitmap(const CWorkingBitmap&) = delete;
    CWorkingBitmap& operator=(const CWorkingBitmap&) = delete;

    BOOL IsReady() const { return m_pBits != nullptr; }

    HDC m_hdcMem = nullptr;
    DWORD* m_pBits = nullptr;
    size_t m_nPixels = 0;

private:
    HBITMAP m_hbmpCompatible = nullptr;
    HBITMAP m_hbmpDib = nullptr;
    HGDIOBJ m_hbmpOld = nullptr;
};

// The shared technique of the pixel effects: copy the rectangle out, let fnPixels change the W x H pixels
// (bottom-up rows), copy the result back.
template <class F>
BOOL EditRectPixels(CDC* pDC, const CRect& rect, F&& fnPixels)
{
    const int cx = rect.Width();
    const int cy = rect.Height();
    CWorkingBitmap work(pDC, cx, cy);
    if (!work.IsReady())
        return FALSE;
    const HDC hdc = AfxGetSafeHdc(pDC);
    ::BitBlt(work.m_hdcMem, 0, 0, cx, cy, hdc, rect.left, rect.top, SRCCOPY);
    ::GdiFlush();
    fnPixels(work.m_pBits, cx, cy);
    ::BitBlt(hdc, rect.left, rect.top, cx, cy, work.m_hdcMem, 0, 0, SRCCOPY);
    return TRUE;
}

// Exact-match transparency of a working pixel; -1 keys nothing.
BOOL IsKeyPixel(DWORD dwPixel, COLORREF clrTransparent)
{
    return clrTransparent != kNoColor && dwPixel == PixelFromColor(clrTransparent);
}

BYTE CappedChannel(int nValue)
{
    return static_cast<BYTE>(nValue < 0 ? 0 : (nValue > 255 ? 255 : nValue));
}

// Applies fnChannel to the three colour channels of a pixel (matching the channel of clrOther) and makes it opaque.
template <class F>
DWORD MapChannels(DWORD dwPixel, COLORREF clrOther, F&& fnChannel)
{
    const BYTE b = CappedChannel(fnChannel(static_cast<int>(dwPixel & 0xFF), static_cast<int>(GetBValue(clrOther))));
    const BYTE g =
        CappedChannel(fnChannel(static_cast<int>((dwPixel >> 8) & 0xFF), static_cast<int>(GetGValue(clrOther))));
    const BYTE r =
        CappedChannel(fnChannel(static_cast<int>((dwPixel >> 16) & 0xFF), static_cast<int>(GetRValue(clrOther))));
    return 0xFF000000 | (static_cast<DWORD>(r) << 16) | (static_cast<DWORD>(g) << 8) | b;
}

void FillSolid(HDC hdc, const RECT& rect, COLORREF clr)
{
    const HBRUSH hbr = ::CreateSolidBrush(clr);
    if (hbr == nullptr)
        return;
    ::FillRect(hdc, &rect, hbr);
    ::DeleteObject(hbr);
}

// Band k of 64 between two colours; the end colour itself is never reached.
COLORREF BandColor(COLORREF clrStart, COLORREF clrEnd, int k)
{
    auto band = [k](int c1, int c2) { return (c1 * 64 + k * (c2 - c1)) >> 6; };
    return RGB(band(GetRValue(clrStart), GetRValue(clrEnd)), band(GetGValue(clrStart), GetGValue(clrEnd)),
               band(GetBValue(clrStart), GetBValue(clrEnd)));
}

COLORREF TwoPartRowColor(int y, int top, int bottom, COLORREF clr1, COLORREF clr2, COLORREF clr3, COLORREF clr4)
{
    const int nMid = (top + bottom) / 2;
    const double dHeight = bottom - top;
    if (y < nMid)
        return CKVXPDrawHelper::InterpolateColor(clr1, clr2, (y - top) * 2.0 / dHeight);
    return CKVXPDrawHelper::InterpolateColor(clr3, clr4, (y - nMid) * 2.0 / dHeight);
}

// Copies cx x cy pixels of hdcSrc at (x, y) into a new bitmap compatible with hdcSrc, cxBitmap x cyBitmap.
HBITMAP CopyStrip(HDC hdcSrc, int x, int y, int cx, int cy, int cxBitmap, int cyBitmap)
{
    const HBITMAP hbmp = ::CreateCompatibleBitmap(hdcSrc, cxBitmap, cyBitmap);
    if (hbmp == nullptr)
        return nullptr;
    const HDC hdcMem = ::CreateCompatibleDC(hdcSrc);
    if (hdcMem == nullptr)
    {
        ::DeleteObject(hbmp);
        return nullptr;
    }
    const HGDIOBJ hOld = ::SelectObject(hdcMem, hbmp);
    ::BitBlt(hdcMem, 0, 0, cx, cy, hdcSrc, x, y, SRCCOPY);
    ::SelectObject(hdcMem, hOld);
    ::DeleteDC(hdcMem);
    return hbmp;
}

void KeepBitmap(CBitmap* pSaved, HBITMAP hbmp)
{
    if (pSaved == nullptr || hbmp == nullptr)
        return;
    if (pSaved->GetSafeHandle() != nullptr)
        pSaved->DeleteObject();
    pSaved->Attach(hbmp);
}

struct CHueShift
{
    double H1 = 0.0, dH = 0.0, dS = 0.0, dL = 0.0;
    BOOL bKeepLightness = FALSE;

    CHueShift(COLORREF clrFrom, COLORREF clrTo, BOOL bKeep)
    {
        double S1 = 0.0, L1 = 0.0, H2 = 0.0, S2 = 0.0, L2 = 0.0;
        CKVXPDrawHelper::RgbToHls(clrFrom, &H1, &S1, &L1);
        CKVXPDrawHelper::RgbToHls(clrTo, &H2, &S2, &L2);
        dH = H2 - H1;
        dS = S2 - S1;
        dL = L2 - L1;
        bKeepLightness = bKeep && H2 > 0.5;
    }

    // FALSE when the hue is too far from the source hue to be touched; with bGreysShift a grey's lightness
    // always follows the shift.
    BOOL Apply(COLORREF clr, BOOL bGreysShift, COLORREF* pResult) const
    {
        double H = 0.0, S = 0.0, L = 0.0;
        CKVXPDrawHelper::RgbToHls(clr, &H, &S, &L);
        if (std::fabs(H - H1) >= 0.2)
            return FALSE;
        const BOOL bKeep = bKeepLightness && !(bGreysShift && S == 0.0);
        const double dNewS = std::fmin(std::fmax(S + dS, 0.0), 1.0);
        const double dNewL = bKeep ? L : std::fmin(std::fmax(L + dL, 0.0), 1.0);
        *pResult = CKVXPDrawHelper::HlsToRgb(CKVXPDrawHelper::FractionalPart(H + dH), dNewL, dNewS);
        return TRUE;
    }
};
}  // namespace

HBITMAP AFXAPI CKVXPDrawHelper::CreateDib32FromBitmap(HBITMAP hbmp, COLORREF clrTransparent, BOOL bDetectAlpha)
{
    if (hbmp == nullptr)
        return nullptr;
    DIBSECTION ds{};
    const int nInfo = ::GetObject(hbmp, sizeof(DIBSECTION), &ds);
    if (nInfo == 0)
        return nullptr;
    const BITMAP& bm = ds.dsBm;
    const BOOL bDibSection = nInfo == static_cast<int>(sizeof(DIBSECTION)) && bm.bmBits != nullptr;
    // A top-down source stays top-down so that the raw copy below keeps the picture upright.
    const int cyDib = bDibSection && ds.dsBmih.biHeight < 0 ? -bm.bmHeight : bm.bmHeight;
    LPVOID pBits = nullptr;
    const HBITMAP hbmpDib = CreateDib32(CSize(bm.bmWidth, cyDib), &pBits);
    if (hbmpDib == nullptr)
        return nullptr;
    const size_t nPixels = static_cast<size_t>(bm.bmWidth) * static_cast<size_t>(bm.bmHeight);
    if (bm.bmBitsPixel == 32 && bDibSection)
    {
        std::memcpy(pBits, bm.bmBits, nPixels * 4);
        return hbmpDib;
    }

    const HDC hdcSrc = ::CreateCompatibleDC(nullptr);
    const HDC hdcDst = ::CreateCompatibleDC(nullptr);
    if (hdcSrc == nullptr || hdcDst == nullptr)
    {
        if (hdcSrc != nullptr)
            ::DeleteDC(hdcSrc);
        if (hdcDst != nullptr)
            ::DeleteDC(hdcDst);
        ::DeleteObject(hbmpDib);
        return nullptr;
    }
    const HGDIOBJ hOldSrc = ::SelectObject(hdcSrc, hbmp);
    const HGDIOBJ hOldDst = ::SelectObject(hdcDst, hbmpDib);
    ::BitBlt(hdcDst, 0, 0, bm.bmWidth, bm.bmHeight, hdcSrc, 0, 0, SRCCOPY);
    ::SelectObject(hdcDst, hOldDst);
    ::SelectObject(hdcSrc, hOldSrc);
    ::DeleteDC(hdcDst);
    ::DeleteDC(hdcSrc);
    ::GdiFlush();

    DWORD* pPixels = static_cast<DWORD*>(pBits);
    if (clrTransparent != kNoColor)
    {
        const DWORD dwKey = PixelFromColor(clrTransparent);
        for (size_t i = 0; i < nPixels; i++)
            pPixels[i] = pPixels[i] == dwKey ? 0 : (pPixels[i] | 0xFF000000);
        return hbmpDib;
    }
    if (bm.bmBitsPixel == 32 && bDetectAlpha)
    {
        BOOL bHasAlpha = FALSE;
        BOOL bHasColor = FALSE;
        for (size_t i = 0; i < nPixels && !bHasAlpha; i++)
        {
            bHasAlpha = (pPixels[i] & 0xFF000000) != 0;
            bHasColor = bHasColor || (pPixels[i] & 0x00FFFFFF) != 0;
        }
        if (bHasAlpha || !bHasColor)
            return hbmpDib;
    }
    for (size_t i = 0; i < nPixels; i++)
        pPixels[i] |= 0xFF000000;
    return hbmpDib;
}

void AFXAPI CKVXPDrawHelper::SetBitmapAlpha(const CRect* pRect, HBITMAP hbmp, BYTE nAlpha)
{
    if (hbmp == nullptr || pRect == nullptr || pRect->IsRectEmpty())
        return;
    CKVXPDibAccessor access;
    if (!access.Attach(hbmp, FALSE, pRect) || access.m_nBytesPerPixel != 4)
        return;
    ::GdiFlush();
    const int cx = access.GetWidth();
    for (int y = 0; y < access.m_nRows; y++, access.NextRow())
    {
        for (int x = 0; x < cx; x++)
            access.GetPixel(x)[3] = nAlpha;
    }
}

BOOL CKVXPDrawHelper::AdjustRectLightness(CRect rect, int nPercent, COLORREF clrTransparent, int nTolerance,
                                          COLORREF clrBlend)
{
    if (nPercent == 100 || rect.IsRectEmpty())
        return TRUE;
    // Low-colour displays get the dithered fill instead of the effect.
    if (IsLowColorDisplay())
    {
        CKVXPImageStrip::FillDitheredRect(m_pDC, &rect);
        return TRUE;
    }
    if (clrBlend != kNoColor && nPercent > 100)
        return FALSE;

    const COLORREF clrHighlight = GetGlobalData()->m_clrBtnHilite;
    const COLORREF clrReference = clrTransparent == kNoColor ? RGB(255, 255, 255) : clrTransparent;
    const double dFactor = nPercent / 100.0;
    return EditRectPixels(m_pDC, rect, [&](DWORD* pBits, int cx, int cy) {
        const size_t nPixels = static_cast<size_t>(cx) * static_cast<size_t>(cy);
        for (size_t i = 0; i < nPixels; i++)
        {
            const DWORD dwPixel = pBits[i];
            if (nTolerance > 0)
            {
                const COLORREF clr = ColorFromPixel(dwPixel);
                if (std::abs(GetRValue(clr) - GetRValue(clrReference)) < nTolerance &&
                    std::abs(GetGValue(clr) - GetGValue(clrReference)) < nTolerance &&
                    std::abs(GetBValue(clr) - GetBValue(clrReference)) < nTolerance)
                    continue;
            }
            else if (IsKeyPixel(dwPixel, clrTransparent))
                continue;

            if (nPercent == -1)
                pBits[i] = MapChannels(dwPixel, clrHighlight, [](int c, int h) { return (2 * c + h) / 3; });
            else if (clrBlend == kNoColor)
                pBits[i] = OpaquePixel(ScaleColorChannels(ColorFromPixel(dwPixel), dFactor, dFactor, dFactor));
            else
                pBits[i] = MapChannels(dwPixel, clrBlend,
                                       [nPercent](int c, int b) { return c + ::MulDiv(b - c, nPercent, 100); });
        }
    });
}

BOOL CKVXPDrawHelper::GrayRect(CRect rect, int nPercent, COLORREF clrTransparent, COLORREF clrTint)
{
    if (rect.IsRectEmpty())
        return TRUE;
    // Low-colour displays get the dithered fill instead of the effect.
    if (IsLowColorDisplay())
    {
        CKVXPImageStrip::FillDitheredRect(m_pDC, &rect);
        return TRUE;
    }
    const COLORREF clrHalfway = clrTint == kNoColor ? GetGlobalData()->m_clrBtnHilite : clrTint;
    const double dFactor = nPercent / 100.0;
    return EditRectPixels(m_pDC, rect, [&](DWORD* pBits, int cx, int cy) {
        const size_t nPixels = static_cast<size_t>(cx) * static_cast<size_t>(cy);
        for (size_t i = 0; i < nPixels; i++)
        {
            if (IsKeyPixel(pBits[i], clrTransparent))
                continue;
            double H = 0.0, S = 0.0, L = 0.0;
            RgbToHls(ColorFromPixel(pBits[i]), &H, &S, &L);
            const COLORREF clrGrey = HlsToRgb(H, L, 0.0);
            if (nPercent == -1)
                pBits[i] = MapChannels(PixelFromColor(clrGrey), clrHalfway,
                                       [](int g, int t) { return g + (t - g) / 2; });
            else
                pBits[i] = OpaquePixel(ScaleColorChannels(clrGrey, dFactor, dFactor, dFactor));
        }
    });
}

BOOL CKVXPDrawHelper::InvertRectLightness(CRect rect)
{
    if (rect.IsRectEmpty())
        return TRUE;
    if (IsLowColorDisplay())
    {
        m_pDC->InvertRect(&rect);
        return TRUE;
    }
    return EditRectPixels(m_pDC, rect, [](DWORD* pBits, int cx, int cy) {
        const size_t nPixels = static_cast<size_t>(cx) * static_cast<size_t>(cy);
        // Taken in memory byte order, blue in the low byte.
        for (size_t i = 0; i < nPixels; i++)
            pBits[i] = InvertLightness(pBits[i], TRUE) | 0xFF000000;
    });
}

void CKVXPDrawHelper::FlipRect(CRect rect, BOOL bHorizontal)
{
    if (rect.IsRectEmpty())
        return;
    CRect rectClip;
    m_pDC->GetClipBox(&rectClip);
    CRect rectUnion;
    rectUnion.UnionRect(&rectClip, &rect);
    if (rectUnion != rectClip)
        return;
    EditRectPixels(m_pDC, rect, [bHorizontal](DWORD* pBits, int cx, int cy) {
        if (bHorizontal)
        {
            for (int y = 0; y < cy; y++)
            {
                DWORD* pRow = pBits + static_cast<size_t>(y) * static_cast<size_t>(cx);
                for (int i = 0; i < cx / 2; i++)
                    std::swap(pRow[i], pRow[cx - 1 - i]);
            }
            return;
        }
        for (int r = 0; r < cy / 2; r++)
        {
            DWORD* pRow1 = pBits + static_cast<size_t>(r) * static_cast<size_t>(cx);
            DWORD* pRow2 = pBits + static_cast<size_t>(cy - 1 - r) * static_cast<size_t>(cx);
            std::swap_ranges(pRow1, pRow1 + cx, pRow2);
        }
    });
}

void CKVXPDrawHelper::SetRectAlpha(const CRect& rect, BYTE nAlpha)
{
    if (rect.IsRectEmpty())
        return;
    const int cx = rect.Width();
    const int cy = rect.Height();
    CWorkingBitmap work(m_pDC, cx, cy, FALSE);
    if (!work.IsReady())
        return;
    const HDC hdc = AfxGetSafeHdc(m_pDC);
    ::BitBlt(work.m_hdcMem, 0, 0, cx, cy, hdc, rect.left, rect.top, SRCCOPY);
    ::GdiFlush();
    const DWORD dwAlpha = static_cast<DWORD>(nAlpha) << 24;
    for (size_t i = 0; i < work.m_nPixels; i++)
        work.m_pBits[i] |= dwAlpha;
    ::BitBlt(hdc, rect.left, rect.top, cx, cy, work.m_hdcMem, 0, 0, SRCCOPY);
}

void CKVXPDrawHelper::FillGradientRect(CRect rect, COLORREF clrStart, COLORREF clrEnd, BOOL bHorz,
                                       int nStartFlatPercent, int nEndFlatPercent)
{
    if (!CKVXPImageStrip::s_bDrawWithAlpha)
    {
        FillGradientBands(rect, clrStart, clrEnd, bHorz, nStartFlatPercent, nEndFlatPercent);
        return;
    }
    // On glass the DC keeps alpha, which GDI's brushes leave at 0: draw opaque pixels in memory instead.
    rect.NormalizeRect();
    if (rect.IsRectEmpty())
        return;
    const int cx = rect.Width();
    const int cy = rect.Height();
    CWorkingBitmap work(m_pDC, cx, cy);
    if (!work.IsReady())
        return;
    CDC dcMem;
    dcMem.Attach(work.m_hdcMem);
    CKVXPDrawHelper helper(dcMem);
    helper.FillGradientBands(CRect(0, 0, cx, cy), clrStart, clrEnd, bHorz, nStartFlatPercent, nEndFlatPercent);
    dcMem.Detach();
    ::GdiFlush();
    for (size_t i = 0; i < work.m_nPixels; i++)
        work.m_pBits[i] |= 0xFF000000;
    ::BitBlt(AfxGetSafeHdc(m_pDC), rect.left, rect.top, cx, cy, work.m_hdcMem, 0, 0, SRCCOPY);
}

void CKVXPDrawHelper::FillGradientBands(CRect rect, COLORREF clrStart, COLORREF clrEnd, BOOL bHorz,
                                        int nStartFlatPercent, int nEndFlatPercent)
{
    const HDC hdc = AfxGetSafeHdc(m_pDC);
    if (clrStart == clrEnd)
    {
        FillSolid(hdc, rect, clrStart);
        return;
    }
    const int nStartFlat = nStartFlatPercent > 100 ? 100 : nStartFlatPercent;
    const int nEndFlat = nEndFlatPercent > 100 ? 100 : nEndFlatPercent;
    if (nStartFlat > 0)
    {
        CRect rectFlat = rect;
        if (bHorz)
        {
            rectFlat.bottom = rect.top + (rect.bottom - rect.top) * nStartFlat / 100;
            FillSolid(hdc, rectFlat, clrEnd);
            rect.top = rectFlat.bottom;
        }
        else
        {
            rectFlat.right = rect.left + (rect.right - rect.left) * nStartFlat / 100;
            FillSolid(hdc, rectFlat, clrStart);
            rect.left = rectFlat.right;
        }
    }
    if (nEndFlat > 0)
    {
        CRect rectFlat = rect;
        if (bHorz)
        {
            rectFlat.top = rect.bottom - (rect.bottom - rect.top) * nEndFlat / 100;
            FillSolid(hdc, rectFlat, clrStart);
            rect.bottom = rectFlat.top;
        }
        else
        {
            rectFlat.left = rect.right - (rect.right - rect.left) * nEndFlat / 100;
            FillSolid(hdc, rectFlat, clrEnd);
            rect.right = rectFlat.left;
        }
    }
    if (nStartFlat + nEndFlat > 100)
        return;

    const int w = rect.Width();
    const int h = rect.Height();
    for (int k = 0; k < 64; k++)
    {
        CRect rectBand = rect;
        if (bHorz)
        {
            rectBand.top = rect.bottom - ((h * (k + 1)) >> 6);
            rectBand.bottom = rect.bottom - ((h * k) >> 6);
        }
        else
        {
            rectBand.left = rect.left + ((w * k) >> 6);
            rectBand.right = rect.left + ((w * (k + 1)) >> 6);
        }
        if (rectBand.IsRectEmpty())
            continue;
        FillSolid(hdc, rectBand, BandColor(clrStart, clrEnd, k));
    }
}

void CKVXPDrawHelper::FillGradientByAngle(CRect rect, COLORREF clr1, COLORREF clr2, int nAngle)
{
    if (rect.IsRectEmpty())
        return;
    if (clr1 == clr2)
    {
        FillSolid(AfxGetSafeHdc(m_pDC), rect, clr1);
        return;
    }
    switch (nAngle)
    {
    case 0:
    case 360:
        FillGradientRect(rect, clr1, clr2, FALSE);
        return;
    case 180:
        FillGradientRect(rect, clr2, clr1, FALSE);
        return;
    case 90:
        FillGradientRect(rect, clr1, clr2, TRUE);
        return;
    case 270:
        FillGradientRect(rect, clr2, clr1, TRUE);
        return;
    default:
        break;
    }

    const HDC hdc = AfxGetSafeHdc(m_pDC);
    const int cx = rect.Width();
    const int cy = rect.Height();
    const HDC hdcMem = ::CreateCompatibleDC(hdc);
    if (hdcMem == nullptr)
        return;
    const HBITMAP hbmp = ::CreateCompatibleBitmap(hdc != nullptr ? hdc : hdcMem, cx, cy);
    if (hbmp == nullptr)
    {
        ::DeleteDC(hdcMem);
        return;
    }
    const HGDIOBJ hOldBitmap = ::SelectObject(hdcMem, hbmp);
    const HGDIOBJ hOldPen = ::SelectObject(hdcMem, ::GetStockObject(NULL_PEN));

    const double dPi = 3.14159265358979323846;
    const int nLean = static_cast<int>(std::cos((nAngle + 180) * dPi / 180.0) * cy);
    const int nSpan = std::abs(nLean) + cx;
    const int x0 = nLean > 0 ? -nLean : 0;
    for (int k = 0; k < 64; k++)
    {
        const int u = (k * nSpan) >> 6;
        const int v = ((k + 1) * nSpan) >> 6;
        if (u == v)
            continue;
        const POINT pts[4] = {{x0 + u, 0}, {x0 + v, 0}, {x0 + v + nLean, cy}, {x0 + u + nLean, cy}};
        const HBRUSH hbr = ::CreateSolidBrush(BandColor(clr1, clr2, k));
        if (hbr == nullptr)
            continue;
        const HGDIOBJ hOldBrush = ::SelectObject(hdcMem, hbr);
        ::Polygon(hdcMem, pts, 4);
        ::SelectObject(hdcMem, hOldBrush);
        ::DeleteObject(hbr);
    }
    ::BitBlt(hdc, rect.left, rect.top, cx, cy, hdcMem, 0, 0, SRCCOPY);
    ::SelectObject(hdcMem, hOldPen);
    ::SelectObject(hdcMem, hOldBitmap);
    ::DeleteObject(hbmp);
    ::DeleteDC(hdcMem);
}

void CKVXPDrawHelper::FillTwoPartGradient(CRect rect, COLORREF clr1, COLORREF clr2, COLORREF clr3, COLORREF clr4,
                                          BOOL bHorz, int nSplitPercent)
{
    const int nSplit = nSplitPercent < 0 ? 0 : (nSplitPercent > 100 ? 100 : nSplitPercent);
    CRect rectFirst = rect;
    CRect rectSecond = rect;
    if (bHorz)
    {
        rectFirst.bottom = rectSecond.top = rect.top + (rect.bottom - rect.top) * nSplit / 100;
    }
    else
    {
        rectFirst.right = rectSecond.left = rect.left + (rect.right - rect.left) * nSplit / 100;
    }
    FillGradientRect(rectFirst, clr1, clr2, bHorz);
    FillGradientRect(rectSecond, clr3, clr4, bHorz);
}

void AFXAPI CKVXPDrawHelper::FillTwoPartGradientRows(CDC* pDC, int left, int top, int right, int bottom,
                                                     COLORREF clr1, COLORREF clr2, COLORREF clr3, COLORREF clr4)
{
    if (pDC == nullptr || bottom <= top)
        return;
    for (int y = top; y < bottom; y++)
        pDC->FillSolidRect(left, y, right - left, 1, TwoPartRowColor(y, top, bottom, clr1, clr2, clr3, clr4));
}

void AFXAPI CKVXPDrawHelper::DrawTwoPartGradientFrame(CDC* pDC, int left, int top, int right, int bottom,
                                                      COLORREF clr1, COLORREF clr2, COLORREF clr3, COLORREF clr4)
{
    if (pDC == nullptr || bottom <= top)
        return;
    pDC->FillSolidRect(left, top, right - left, 1, clr1);
    pDC->FillSolidRect(left, bottom - 1, right - left, 1, clr4);
    for (int y = top + 1; y <= bottom - 2; y++)
    {
        const COLORREF clr = TwoPartRowColor(y, top, bottom, clr1, clr2, clr3, clr4);
        pDC->SetPixel(left, y, clr);
        pDC->SetPixel(right - 1, y, clr);
    }
}

// The soft nine-part shadow of the shadow renderer, drawn into a copy of the working area; FALSE when the
// system cannot blend or the shadow cannot be made, and the rings are drawn instead.
BOOL CKVXPDrawHelper::DrawRenderedShadow(const CRect& rectWork, int nDepth, int nOuterPercent, int nInnerPercent,
                                         COLORREF clrBase)
{
    if (!CKVXPImageStrip::IsBlendingSupported() || GetGlobalData()->m_bIsWin9x)
        return FALSE;
    const int cx = rectWork.Width();
    const int cy = rectWork.Height();
    CWorkingBitmap work(m_pDC, cx, cy);
    if (!work.IsReady())
        return FALSE;
    CKVXPShadowRenderer shadow;
    if (!shadow.CreateShadow(nDepth, clrBase, 100 - nOuterPercent, 100 - nInnerPercent,
                             CKVXPImageStrip::s_bRightToLeft, 1.0, 0.25))
        return FALSE;
    const HDC hdc = AfxGetSafeHdc(m_pDC);
    ::BitBlt(work.m_hdcMem, 0, 0, cx, cy, hdc, rectWork.left, rectWork.top, SRCCOPY);
    CDC dcWork;
    dcWork.Attach(work.m_hdcMem);
    shadow.DrawFrame(&dcWork, CRect(nDepth, nDepth, cx, cy), 0, 255);
    dcWork.Detach();
    ::BitBlt(hdc, rectWork.left, rectWork.top, cx, cy, work.m_hdcMem, 0, 0, SRCCOPY);
    return TRUE;
}

// The shadow shaded ring by ring, for systems without alpha blending.
BOOL CKVXPDrawHelper::DrawShadowRings(const CRect& rectWork, int nDepth, int nOuterPercent, int nInnerPercent,
                                      COLORREF clrBase, BOOL bLeftShadow)
{
    const int W = rectWork.Width() - nDepth;
    const int H = rectWork.Height() - nDepth;
    const CRect rectPixels(0, 0, W + nDepth, H + nDepth);
    return EditRectPixels(m_pDC, rectWork, [&](DWORD* pBits, int, int) {
        const int nStep = (nInnerPercent - nOuterPercent) / nDepth;
        for (int i = 0; i < nDepth; i++)
        {
            const int pA = nInnerPercent - i * nStep;
            const int pB = nInnerPercent - nDepth * nStep + i * nStep;
            for (int y = 2 * nDepth - i; y <= H + i; y++)
                SetShadowPixel(pBits, rectPixels, W + i, y, pA, nDepth, clrBase, bLeftShadow);
            for (int x = 2 * nDepth - i; x <= W + i - 1; x++)
                SetShadowPixel(pBits, rectPixels, x, H + i, pA, nDepth, clrBase, bLeftShadow);
            for (int x = W; x <= W + nDepth - i - 1; x++)
                SetShadowPixel(pBits, rectPixels, x, nDepth + i, pB, nDepth, clrBase, bLeftShadow);
            for (int y = H; y <= H + nDepth - i - 1; y++)
                SetShadowPixel(pBits, rectPixels, nDepth + i, y, pB, nDepth, clrBase, bLeftShadow);
        }
    });
}

BOOL CKVXPDrawHelper::DrawDropShadow(CRect rect, int nDepth, int nOuterPercent, int nInnerPercent,
                                     CBitmap* pSavedBottom, CBitmap* pSavedRight, COLORREF clrBase,
                                     BOOL bRightShadow)
{
    const int W = rect.Width();
    const int H = rect.Height();
    if (nDepth <= 0 || rect.IsRectEmpty() || nDepth >= W || nDepth >= H)
        return TRUE;
    if (clrBase == kNoColor)
        clrBase = RGB(192, 192, 192);

    const HDC hdc = AfxGetSafeHdc(m_pDC);
    const int xSide = bRightShadow ? rect.right : rect.left - nDepth;
    const int xBottom = bRightShadow ? rect.left : rect.left - nDepth;
    if (pSavedRight != nullptr && pSavedBottom != nullptr && pSavedRight->GetSafeHandle() != nullptr &&
        pSavedBottom->GetSafeHandle() != nullptr)
    {
        ::DrawState(hdc, nullptr, nullptr, reinterpret_cast<LPARAM>(pSavedRight->GetSafeHandle()), 0, xSide,
                    rect.top, nDepth, H + nDepth, DST_BITMAP);
        ::DrawState(hdc, nullptr, nullptr, reinterpret_cast<LPARAM>(pSavedBottom->GetSafeHandle()), 0, xBottom,
                    rect.bottom, W + nDepth, nDepth, DST_BITMAP);
        return TRUE;
    }

    const CRect rectWork(CPoint(bRightShadow ? rect.left : rect.left - nDepth, rect.top),
                         CSize(W + nDepth, H + nDepth));
    if (!DrawRenderedShadow(rectWork, nDepth, nOuterPercent, nInnerPercent, clrBase) &&
        !DrawShadowRings(rectWork, nDepth, nOuterPercent, nInnerPercent, clrBase, !bRightShadow))
        return FALSE;

    if (pSavedRight != nullptr)
        KeepBitmap(pSavedRight, CopyStrip(hdc, xSide, rect.top, nDepth, H + nDepth, nDepth + 1, H + nDepth));
    if (pSavedBottom != nullptr)
        KeepBitmap(pSavedBottom, CopyStrip(hdc, xBottom, rect.bottom, W + nDepth, nDepth, W + nDepth, nDepth + 1));
    return TRUE;
}

HBITMAP AFXAPI CKVXPDrawHelper::CreateShadowBitmap(int nDepth, COLORREF clrBase, int nFarPercent, int nNearPercent,
                                                   double dblSharpness, double dblColorFactor)
{
    if (nDepth <= 0)
        return nullptr;
    if (clrBase == kNoColor)
        clrBase = RGB(192, 192, 192);
    if (dblSharpness <= 0.0)
        dblSharpness = 1.0;
    const int n = nDepth < 3 ? 3 : nDepth;
    const int nSize = 2 * n + 1;
    LPVOID pBits = nullptr;
    const HBITMAP hbmp = CreateDib32(CSize(nSize, nSize), &pBits);
    if (hbmp == nullptr)
        return nullptr;

    const double d = static_cast<double>(nSize) * nSize / 4.0;
    const int nLimit = static_cast<int>(std::floor(d + 0.5));
    const double dFar = nFarPercent / 100.0;
    const double dNear = nNearPercent / 100.0;
    auto channel = [](double dValue) {
        return static_cast<DWORD>(dValue < 0.0 ? 0.0 : (dValue > 255.0 ? 255.0 : dValue));
    };
    DWORD* pPixels = static_cast<DWORD*>(pBits);
    for (int j = -n; j <= n; j++)
    {
        for (int i = -n; i <= n; i++)
        {
            const int nRho2 = i * i + j * j;
            if (nRho2 > nLimit)
                continue;
            double r = dFar + (dNear - dFar) * std::exp(-2.0 * dblSharpness * nRho2 / d);
            if (r < dFar)
                r = dFar;
            if (r > dNear)
                r = dNear;
            const double dColor = r * dblColorFactor;
            pPixels[static_cast<size_t>(j + n) * static_cast<size_t>(nSize) + static_cast<size_t>(i + n)] =
                (channel(r * 255.0) << 24) | (channel(dColor * GetRValue(clrBase)) << 16) |
                (channel(dColor * GetGValue(clrBase)) << 8) | channel(dColor * GetBValue(clrBase));
        }
    }
    return hbmp;
}

void AFXAPI CKVXPDrawHelper::SetShadowPixel(DWORD* pBits, CRect rect, int x, int y, int nPercent, int /*nDepth*/,
                                            COLORREF clrBase, BOOL bLeftShadow)
{
    const int cx = rect.Width();
    const int cy = rect.Height();
    if (pBits == nullptr || x < 0 || y < 0 || x >= cx || y >= cy)
        return;
    if (bLeftShadow)
        x = cx - 1 - x;
    DWORD& dwPixel = pBits[static_cast<size_t>(cy - 1 - y) * static_cast<size_t>(cx) + static_cast<size_t>(x)];
    const DWORD dwScaled = PixelFromColor(ScaleColor(ColorFromPixel(dwPixel), nPercent));
    dwPixel = MapChannels(dwScaled, clrBase, [](int c, int b) { return (3 * c + b) / 4; }) & 0x00FFFFFF;
}

BOOL AFXAPI CKVXPDrawHelper::RecolorBitmap(HBITMAP* phbmp, COLORREF clrFrom, COLORREF clrTo, BOOL bKeepLightness,
                                           COLORREF clrTransparent, int nBitsPerPixel)
{
    if (phbmp == nullptr || *phbmp == nullptr)
        return FALSE;
    DIBSECTION ds{};
    const int nInfo = ::GetObject(*phbmp, sizeof(DIBSECTION), &ds);
    if (nInfo == 0)
        return FALSE;
    const BITMAP& bm = ds.dsBm;
    if (clrTransparent == kNoColor)
        clrTransparent = GetGlobalData()->m_clrBtnFace;
    if (nBitsPerPixel == 0)
        nBitsPerPixel = bm.bmBitsPixel;
    const CHueShift shift(clrFrom, clrTo, bKeepLightness);

    if (nBitsPerPixel > 23 && bm.bmBits != nullptr)
    {
        if (bm.bmBitsPixel < 24)
            return FALSE;
        ::GdiFlush();
        BYTE* pRows = static_cast<BYTE*>(bm.bmBits);
        if (bm.bmBitsPixel == 24)
        {
            const size_t nStride = (static_cast<size_t>(bm.bmWidth) * 3 + 3) & ~static_cast<size_t>(3);
            for (int y = 0; y < bm.bmHeight; y++)
            {
                BYTE* p = pRows + static_cast<size_t>(y) * nStride;
                for (int x = 0; x < bm.bmWidth; x++, p += 3)
                {
                    const COLORREF clr = RGB(p[2], p[1], p[0]);
                    if (clr == clrTransparent)
                        continue;
                    COLORREF clrNew = clr;
                    if (!shift.Apply(clr, TRUE, &clrNew))
                        continue;
                    p[0] = GetBValue(clrNew);
                    p[1] = GetGValue(clrNew);
                    p[2] = GetRValue(clrNew);
                }
            }
            return TRUE;
        }
        DWORD* pPixels = static_cast<DWORD*>(bm.bmBits);
        const size_t nPixels = static_cast<size_t>(bm.bmWidth) * static_cast<size_t>(bm.bmHeight);
        const BOOL bUsesAlpha = std::any_of(pPixels, pPixels + nPixels, [](DWORD dw) { return (dw >> 24) != 0; });
        for (size_t i = 0; i < nPixels; i++)
        {
            const DWORD dwAlpha = pPixels[i] >> 24;
            // In a bitmap that uses its alpha channel a fully transparent pixel has no colour: tinting it would
            // break the premultiplied form and show as a coloured fringe when blended.
            if (dwAlpha == 0 && bUsesAlpha)
                continue;
            COLORREF clr = ColorFromPixel(pPixels[i]);
            if (dwAlpha != 0)
                clr = RGB(GetRValue(clr) * 255 / dwAlpha, GetGValue(clr) * 255 / dwAlpha,
                          GetBValue(clr) * 255 / dwAlpha);
            COLORREF clrNew = clr;
            if (!shift.Apply(clr, FALSE, &clrNew))
                continue;
            if (dwAlpha != 0)
                clrNew = RGB(GetRValue(clrNew) * dwAlpha / 255, GetGValue(clrNew) * dwAlpha / 255,
                             GetBValue(clrNew) * dwAlpha / 255);
            pPixels[i] = PixelFromColor(clrNew) | (dwAlpha << 24);
        }
        return TRUE;
    }

    const HDC hdcSrc = ::CreateCompatibleDC(nullptr);
    const HDC hdcDst = ::CreateCompatibleDC(nullptr);
    if (hdcSrc == nullptr || hdcDst == nullptr)
    {
        if (hdcSrc != nullptr)
            ::DeleteDC(hdcSrc);
        if (hdcDst != nullptr)
            ::DeleteDC(hdcDst);
        return FALSE;
    }
    const HGDIOBJ hOldSrc = ::SelectObject(hdcSrc, *phbmp);
    const HBITMAP hbmpNew = ::CreateCompatibleBitmap(hdcSrc, bm.bmWidth, bm.bmHeight);
    if (hbmpNew == nullptr)
    {
        ::SelectObject(hdcSrc, hOldSrc);
        ::DeleteDC(hdcSrc);
        ::DeleteDC(hdcDst);
        return FALSE;
    }
    const HGDIOBJ hOldDst = ::SelectObject(hdcDst, hbmpNew);
    ::BitBlt(hdcDst, 0, 0, bm.bmWidth, bm.bmHeight, hdcSrc, 0, 0, SRCCOPY);
    ::SelectObject(hdcSrc, hOldSrc);
    ::DeleteDC(hdcSrc);
    for (int y = 0; y < bm.bmHeight; y++)
    {
        for (int x = 0; x < bm.bmWidth; x++)
        {
            const COLORREF clr = ::GetPixel(hdcDst, x, y);
            if (clr == clrTransparent)
                continue;
            COLORREF clrNew = clr;
            if (shift.Apply(clr, FALSE, &clrNew) && clrNew != clr)
                ::SetPixel(hdcDst, x, y, clrNew);
        }
    }
    ::SelectObject(hdcDst, hOldDst);
    ::DeleteDC(hdcDst);
    ::DeleteObject(*phbmp);
    *phbmp = hbmpNew;
    return TRUE;
}

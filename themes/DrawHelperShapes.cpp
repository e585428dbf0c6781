#include "mfc/mfc.h"

#include "themes/DrawHelper.h"

#include "core/ColorValues.h"
#include "core/GlobalData.h"
#include "core/Utilities.h"
#include "graphics/GraphicsManager.h"
#include "themes/DibPixels.h"
#include "themes/GdiScopes.h"
#include "themes/ImageStrip.h"

#include <algorithm>
#include <cmath>
#include <numbers>

CKVXPGraphicsManager* CKVXPDrawHelper::m_pSharedGraphicsManager = nullptr;
CCriticalSection CKVXPDrawHelper::m_csSharedManager;

namespace
{
// Colour clr covering a fraction c of a transparent pixel.
DWORD PremultipliedPixel(COLORREF clr, double c)
{
    c = std::clamp(c, 0.0, 1.0);
    const auto Channel = [c](BYTE nValue) { return static_cast<DWORD>(nValue * c); };
    return (static_cast<DWORD>(255.0 * c) << 24) | (Channel(GetRValue(clr)) << 16) | (Channel(GetGValue(clr)) << 8) |
           Channel(GetBValue(clr));
}

// The pixel covered 1 - c, computed from c so that it and PremultipliedPixel(c) add up to the full colour.
DWORD ComplementPixel(COLORREF clr, double c)
{
    c = std::clamp(c, 0.0, 1.0);
    const auto Channel = [c](BYTE nValue) { return static_cast<DWORD>(nValue - static_cast<int>(nValue * c)); };
    return ((255 - static_cast<DWORD>(255.0 * c)) << 24) | (Channel(GetRValue(clr)) << 16) |
           (Channel(GetGValue(clr)) << 8) | Channel(GetBValue(clr));
}

// A border pixel covering a fraction c of an opaque fill.
DWORD BlendedPixel(COLORREF clrFill, COLORREF clrBorder, double c)
{
    c = std::clamp(c, 0.0, 1.0);
    const auto Channel = [c](BYTE nFill, BYTE nBorder)
    { return static_cast<DWORD>((1.0 - c) * nFill + static_cast<int>(c * nBorder)); };
    return 0xFF000000 | (Channel(GetRValue(clrFill), GetRValue(clrBorder)) << 16) |
           (Channel(GetGValue(clrFill), GetGValue(clrBorder)) << 8) | Channel(GetBValue(clrFill), GetBValue(clrBorder));
}

// A 32-bit DIB over a rectangle of the DC, selected in a memory DC, transparent until drawn on.
class CPixelArea
{
public:
    CPixelArea(CDC* pDC, const CRect& rect) : m_pDC(pDC), m_rect(rect)
    {
        m_rect.NormalizeRect();
        if (m_rect.IsRectEmpty() || !m_dcMem.CreateCompatibleDC(pDC))
            return;
        LPVOID pBits = nullptr;
        m_hbmp = CKVXPDrawHelper::CreateDib32(m_rect.Size(), &pBits);
        if (m_hbmp == nullptr)
            return;
        m_pBits = static_cast<DWORD*>(pBits);
        m_hbmpOld = static_cast<HBITMAP>(::SelectObject(m_dcMem.GetSafeHdc(), m_hbmp));
        // Without per-pixel blending the area is copied back as it is, so it must start as the DC's pixels.
        if (CKVXPImageStrip::s_pfnAlphaBlend == nullptr || GetGlobalData()->m_bIsWin9x)
            m_dcMem.BitBlt(0, 0, Width(), Height(), pDC, m_rect.left, m_rect.top, SRCCOPY);
    }
    ~CPixelArea()
    {
        if (m_hbmpOld != nullptr)
            ::SelectObject(m_dcMem.GetSafeHdc(), m_hbmpOld);
        if (m_hbmp != nullptr)
            ::DeleteObject(m_hbmp);
    }
    CPixelArea(const CPixelArea&) = delete;
    CPixelArea& operator=(const CPixelArea&) = delete;

    BOOL IsValid() const { return m_pBits != nullptr; }
    int Width() const { return m_rect.Width(); }
    int Height() const { return m_rect.Height(); }
    const CRect& Rect() const { return m_rect; }

    // Rows counted from the top of the area; the DIB is stored bottom-up.
    DWORD* Row(int y) { return m_pBits + static_cast<size_t>(Height() - 1 - y) * static_cast<size_t>(Width()); }
    DWORD* StoredRow(int nRow) { return m_pBits + static_cast<size_t>(nRow) * static_cast<size_t>(Width()); }
    void Set(int x, int y, DWORD dwPixel)
    {
        if (x >= 0 && y >= 0 && x < Width() && y < Height())
            Row(y)[x] = dwPixel;
    }
    DWORD Get(int x, int y) { return x >= 0 && y >= 0 && x < Width() && y < Height() ? Row(y)[x] : 0; }
    // Pixels given in the DC's coordinates.
    void SetAt(int x, int y, DWORD dwPixel) { Set(x - m_rect.left, y - m_rect.top, dwPixel); }

    void Blend() { BlendPart(m_rect, CRect(0, 0, Width(), Height())); }
    void BlendPart(const CRect& rectDest, const CRect& rectSrc)
    {
        ::GdiFlush();
        CKVXPDrawHelper::AlphaBlendOrCopy(m_pDC, rectDest, &m_dcMem, rectSrc, 255);
    }
    void Copy()
    {
        ::GdiFlush();
        m_pDC->BitBlt(m_rect.left, m_rect.top, Width(), Height(), &m_dcMem, 0, 0, SRCCOPY);
    }

private:
    CDC* m_pDC;
    CRect m_rect;
    CDC m_dcMem;
    HBITMAP m_hbmp = nullptr;
    HBITMAP m_hbmpOld = nullptr;
    DWORD* m_pBits = nullptr;
};

// Pixels of one step of an anti-aliased outline; the inner one lies toward the shape's centre.
struct COutlineStep
{
    int xOuter, yOuter;
    double cOuter;
    int xInner, yInner;
    double cInner;
};

void DrawOutlineStep(CPixelArea& area, const COutlineStep& step, COLORREF clrFill, COLORREF clrBorder)
{
    area.Set(step.xOuter, step.yOuter, PremultipliedPixel(clrBorder, step.cOuter));
    area.Set(step.xInner, step.yInner,
             clrFill == kNoColor ? PremultipliedPixel(clrBorder, step.cInner)
                                       : BlendedPixel(clrFill, clrBorder, step.cInner));
}

// Angle of the point (dx, dyUp) from the centre in [0, 2 pi): 0 at the right, upward is pi / 2.
double ScreenAngle(double dx, double dyUp)
{
    return NormalizeAngleRadians(std::atan2(dyUp, dx));
}

// The outline of the ellipse inscribed in a W x H area, calling pfnPair for each pair of pixels with the
// angle of its point; pfnPair draws it or not.
template <class TPair>
void TraceEllipseOutline(int W, int H, int nPenStyle, TPair pfnPair)
{
    const double a = (W - 1) / 2.0;
    const double b = (H - 1) / 2.0;
    const double d = std::sqrt(a * a + b * b);
    int k = 0;
    for (int x = static_cast<int>(std::floor(a - a * a / d)); x <= static_cast<int>(std::ceil(a + a * a / d));
         x++, k++)
    {
        const double D = (x - a) / a;
        if (1.0 - D * D < 0.0 || CKVXPDrawHelper::IsPatternGap(nPenStyle, k))
            continue;
        const double w = b * std::sqrt(1.0 - D * D);
        const int I = static_cast<int>(std::ceil(b + w));
        const double J = I - (b + w);
        pfnPair(COutlineStep{x, I, 1.0 - J, x, I - 1, J}, ScreenAngle(x - a, -w));
        const int N = static_cast<int>(std::floor(b - w));
        const double f = (b - w) - N;
        pfnPair(COutlineStep{x, N, 1.0 - f, x, N + 1, f}, ScreenAngle(x - a, w));
    }
    for (int y = static_cast<int>(std::ceil(b - b * b / d)); y <= static_cast<int>(std::floor(b + b * b / d));
         y++, k++)
    {
        const double D = (y - b) / b;
        if (1.0 - D * D < 0.0 || CKVXPDrawHelper::IsPatternGap(nPenStyle, k))
            continue;
        const double w = a * std::sqrt(1.0 - D * D);
        const int N = static_cast<int>(std::floor(a - w));
        const double f = (a - w) - N;
        pfnPair(COutlineStep{N, y, 1.0 - f, N + 1, y, f}, ScreenAngle(-w, b - y));
        const int I = static_cast<int>(std::ceil(a + w));
        const double J = I - (a + w);
        pfnPair(COutlineStep{I, y, 1.0 - J, I - 1, y, J}, ScreenAngle(w, b - y));
    }
}
// Lays a bitmap made by a graphics manager onto the DC, top-left aligned, through a one-image strip that
// takes it over (and deletes it).
void DrawManagerBitmap(CDC* pDC, CBitmap& bmp, const CRect& rectDest)
{
    BITMAP info{};
    if (::GetObject(bmp.GetSafeHandle(), sizeof(info), &info) == 0)
        return;
    CKVXPImageStrip strip;
    CSize sizeImage(info.bmWidth, info.bmHeight);
    const HBITMAP hbmp = static_cast<HBITMAP>(bmp.Detach());
    if (!strip.AttachBitmap(hbmp, &sizeImage))
    {
        ::DeleteObject(hbmp);
        return;
    }
    strip.DrawAligned(pDC, rectDest, 0, 0, 0, CRect(0, 0, 0, 0), 255);
}

}  // namespace

// --- Lines

BOOL AFXAPI CKVXPDrawHelper::IsPatternGap(int nPenStyle, int nIndex)
{
    switch (nPenStyle)
    {
    case PS_DASH:
        return nIndex % 24 >= 18;
    case PS_DOT:
        return nIndex % 5 >= 2;
    case PS_DASHDOT:
    {
        const int i = nIndex % 24;
        return (i >= 10 && i <= 14) || i >= 18;
    }
    case PS_DASHDOTDOT:
    {
        const int i = nIndex % 24;
        return (i >= 10 && i <= 12) || (i >= 16 && i <= 18) || i >= 21;
    }
    default:
        return FALSE;
    }
}

void CKVXPDrawHelper::DrawLine(int x1, int y1, int x2, int y2, COLORREF clr, int nPenStyle)
{
    if (clr == kNoColor || (x1 == x2 && y1 == y2))
        return;
    CRect rectArea(x1, y1, x2, y2);
    rectArea.NormalizeRect();
    rectArea.right++;
    rectArea.bottom++;
    CPixelArea area(m_pDC, rectArea);
    if (!area.IsValid())
        return;

    const DWORD dwPixel = OpaquePixel(clr);
    const int dx = std::abs(x2 - x1);
    const int dy = std::abs(y2 - y1);
    const int sx = x2 > x1 ? 1 : -1;
    const int sy = y2 > y1 ? 1 : -1;
    const BOOL bAlongX = dx >= dy;
    const int M = bAlongX ? dx : dy;
    const int m = bAlongX ? dy : dx;
    int x = x1;
    int y = y1;
    int nError = 2 * m - M;
    int k = 0;
    for (int nStep = 1; nStep <= M; nStep++, k++)
    {
        if (!IsPatternGap(nPenStyle, k))
            area.SetAt(x, y, dwPixel);
        while (nError >= 0)
        {
            (bAlongX ? y : x) += bAlongX ? sy : sx;
            nError -= 2 * M;
        }
        (bAlongX ? x : y) += bAlongX ? sx : sy;
        nError += 2 * m;
    }
    if (!IsPatternGap(nPenStyle, k))
        area.SetAt(x2, y2, dwPixel);
    area.Blend();
}

void CKVXPDrawHelper::DrawStyledLine(int x1, int y1, int x2, int y2, COLORREF clr, int nPenStyle, BOOL bUseDib)
{
    if (bUseDib)
    {
        DrawLine(x1, y1, x2, y2, clr, nPenStyle);
        return;
    }
    CKVXPPenScope pen(m_pDC, clr, 1, nPenStyle);
    m_pDC->MoveTo(x1, y1);
    m_pDC->LineTo(x2, y2);
}

void CKVXPDrawHelper::DrawSmoothLine(double x1, double y1, double x2, double y2, COLORREF clr, int nPenStyle)
{
    if (clr == kNoColor || (x1 == x2 && y1 == y2))
        return;
    const BOOL bSteep = std::fabs(y2 - y1) >= std::fabs(x2 - x1);
    if (bSteep)
    {
        std::swap(x1, y1);
        std::swap(x2, y2);
    }
    if (x1 > x2)
    {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    const double g = (y2 - y1) / (x2 - x1);
    const auto rnd = [](double v) { return std::floor(v + 0.5); };
    const auto ipart = [](double v) { return std::trunc(v); };
    const auto fpart = [&ipart](double v) { return v - ipart(v); };

    // The rows next to the rounded end points are included: the pixels of a line between two rows straddle them.
    const int nMajorFirst = static_cast<int>(rnd(x1));
    const int nMajorLast = static_cast<int>(rnd(x2));
    const int nMinorFirst = static_cast<int>(std::floor(std::fmin(y1, y2) - 0.5));
    const int nMinorLast = static_cast<int>(std::floor(std::fmax(y1, y2) + 0.5)) + 1;
    CRect rectArea = bSteep ? CRect(nMinorFirst, nMajorFirst, nMinorLast + 1, nMajorLast + 1)
                            : CRect(nMajorFirst, nMinorFirst, nMajorLast + 1, nMinorLast + 1);
    if (rectArea.IsRectEmpty())
        return;
    CPixelArea area(m_pDC, rectArea);
    if (!area.IsValid())
        return;
    const auto Plot = [&](double xMajor, double yMinor, DWORD dwPixel)
    {
        const int nMajor = static_cast<int>(xMajor);
        const int nMinor = static_cast<int>(yMinor);
        if (bSteep)
            area.SetAt(nMinor, nMajor, dwPixel);
        else
            area.SetAt(nMajor, nMinor, dwPixel);
    };

    const double xe = rnd(x1);
    const double ye = y1 + g * (xe - x1);
    const double dGap = 1.0 - fpart(x1 + 0.5);
    const double xe2 = rnd(x2);
    const double ye2 = y2 + g * (xe2 - x2);
    const double dGap2 = fpart(x2 + 0.5);
    if (nPenStyle == PS_SOLID)
    {
        Plot(xe, ipart(ye), PremultipliedPixel(clr, (1.0 - fpart(ye)) * dGap));
        Plot(xe, ipart(ye) + 1, PremultipliedPixel(clr, fpart(ye) * dGap));
        Plot(xe2, ipart(ye2), PremultipliedPixel(clr, (1.0 - fpart(ye2)) * dGap2));
        Plot(xe2, ipart(ye2) + 1, PremultipliedPixel(clr, fpart(ye2) * dGap2));
    }
    double v = ye + g;
    int k = 0;
    for (double x = xe + 1; x <= xe2 - 1; x++, k++, v += g)
    {
        if (IsPatternGap(nPenStyle, k))
            continue;
        Plot(x, ipart(v), ComplementPixel(clr, fpart(v)));
        Plot(x, ipart(v) + 1, PremultipliedPixel(clr, fpart(v)));
    }
    area.Blend();
}

// --- Ellipses and arcs

void CKVXPDrawHelper::DrawEllipse(const CRect& rect, COLORREF clrFill, COLORREF clrBorder, int nPenStyle)
{
    if (clrFill == kNoColor && clrBorder == kNoColor)
        return;
    if (clrBorder == kNoColor)
        clrBorder = clrFill;
    CRect rectShape = rect;
    rectShape.NormalizeRect();
    const int W = rectShape.Width();
    const int H = rectShape.Height();
    if (W <= 2 || H <= 2)
        return;
    CPixelArea area(m_pDC, rectShape);
    if (!area.IsValid())
        return;

    const double a = (W - 1) / 2.0;
    const double b = (H - 1) / 2.0;
    if (clrFill != kNoColor)
    {
        const DWORD dwFill = OpaquePixel(clrFill);
        for (int y = 0; y <= static_cast<int>(std::floor(2.0 * b)); y++)
        {
            const double D = (y - b) / b;
            if (1.0 - D * D < 0.0)
                continue;
            const double E = a * std::sqrt(1.0 - D * D);
            for (int x = static_cast<int>(std::ceil(a - E)); x <= static_cast<int>(std::floor(a + E)); x++)
                area.Set(x, y, dwFill);
        }
    }
    TraceEllipseOutline(W, H, nPenStyle, [&](const COutlineStep& step, double)
                        { DrawOutlineStep(area, step, clrFill, clrBorder); });
    area.Blend();
}

void CKVXPDrawHelper::DrawArc(const CRect& rect, double dblStartAngle, double dblEndAngle, BOOL bClockwise,
                              COLORREF clr, int nPenStyle)
{
    if (clr == kNoColor)
        return;
    CRect rectShape = rect;
    rectShape.NormalizeRect();
    const int W = rectShape.Width();
    const int H = rectShape.Height();
    if (W <= 2 || H <= 2)
    {
        if (W < 1 || H < 1)
            return;
        if (W > 2)
        {
            const int y = (rectShape.top + rectShape.bottom) / 2;
            // The rectangle's right and bottom edges are outside it, as in GDI.
            DrawLine(rectShape.left, y, rectShape.right - 1, y, clr, nPenStyle);
        }
        else
        {
            const int x = (rectShape.left + rectShape.right) / 2;
            DrawLine(x, rectShape.top, x, rectShape.bottom - 1, clr, nPenStyle);
        }
        return;
    }

    const double dTurn = 2.0 * std::numbers::pi;
    double s = NormalizeAngleRadians(dblStartAngle * std::numbers::pi / 180.0);
    double e = NormalizeAngleRadians(dblEndAngle * std::numbers::pi / 180.0);
    if (!bClockwise)
    {
        if (e < s)
            e += dTurn;
    }
    else
    {
        if (e > s)
            s += dTurn;
        std::swap(s, e);
    }
    CPixelArea area(m_pDC, rectShape);
    if (!area.IsValid())
        return;
    TraceEllipseOutline(W, H, nPenStyle,
                        [&](const COutlineStep& step, double dAngle)
                        {
                            if ((dAngle >= s && dAngle <= e) || (dAngle + dTurn >= s && dAngle + dTurn <= e))
                                DrawOutlineStep(area, step, kNoColor, clr);
                        });
    area.Blend();
}

// --- Rectangles

void CKVXPDrawHelper::DrawRect(const CRect& rect, COLORREF clrFill, COLORREF clrBorder)
{
    if (clrFill == kNoColor && clrBorder == kNoColor)
        return;
    CPixelArea area(m_pDC, rect);
    if (!area.IsValid())
        return;
    const int W = area.Width();
    const int H = area.Height();
    const DWORD dwInside = clrFill == kNoColor ? 0 : OpaquePixel(clrFill);
    const BOOL bBorder = clrBorder != kNoColor;
    const DWORD dwBorder = bBorder ? OpaquePixel(clrBorder) : 0;
    for (int y = 0; y < H; y++)
    {
        DWORD* pRow = area.Row(y);
        const BOOL bEdgeRow = bBorder && (y == 0 || y == H - 1);
        std::fill(pRow, pRow + W, bEdgeRow ? dwBorder : dwInside);
        if (bBorder)
            pRow[0] = pRow[W - 1] = dwBorder;
    }
    if (clrFill != kNoColor)
        area.Copy();
    else
        area.Blend();
}

void CKVXPDrawHelper::DrawDottedRect(const CRect& rect, COLORREF clr)
{
    CPixelArea area(m_pDC, rect);
    if (!area.IsValid())
        return;
    const int W = area.Width();
    const int H = area.Height();
    const DWORD dwPixel = OpaquePixel(clr);
    for (int nRow = 0; nRow < H; nRow++)
    {
        DWORD* pRow = area.StoredRow(nRow);
        if (nRow == 0 || nRow == H - 1)
        {
            for (int x = 0; x < W; x++)
                pRow[x] = (x % 2) != 0 ? dwPixel : 0;
        }
        else if (nRow % 2 == 1 && nRow <= H - 2)
        {
            std::fill(pRow, pRow + W, 0);
            pRow[0] = pRow[W - 1] = dwPixel;
        }
    }
    area.Blend();
}

void CKVXPDrawHelper::DrawRoundedRect(const CRect& rect, const CSize& sizeCorner, COLORREF clrFill,
                                      COLORREF clrBorder, const CRect* pClip, int nBorderWidth)
{
    if (clrBorder == kNoColor)
        clrBorder = clrFill;
    if (clrBorder == kNoColor)
        return;
    CRect rectShape = rect;
    rectShape.NormalizeRect();
    if (rectShape.Width() < 3 || rectShape.Height() < 3)
        return;
    const BOOL bClip = pClip != nullptr && !pClip->IsRectEmpty();

    {
        CSingleLock lock(&m_csSharedManager, TRUE);
        if (m_pSharedGraphicsManager == nullptr)
            m_pSharedGraphicsManager = CKVXPGraphicsManager::CreateInstance(0, TRUE, nullptr);
        if (m_pSharedGraphicsManager != nullptr && m_pSharedGraphicsManager->GetType() != CKVXPGraphicsManager::TypeGDI)
        {
            const double W = rectShape.Width();
            const double H = rectShape.Height();
            CBitmap bmp;
            CKVXPGraphicsManager* pOffScreen =
                m_pSharedGraphicsManager->CreateBitmapOffScreenManager(CKVXPRect(0, 0, W, H), &bmp, FALSE);
            if (pOffScreen != nullptr)
            {
                if (bClip)
                {
                    CRect rectClip = *pClip;
                    rectClip.OffsetRect(-rectShape.TopLeft());
                    pOffScreen->SetClipRect(CKVXPRect(rectClip), RGN_COPY);
                }
                const double w = nBorderWidth;
                const CKVXPRoundedRect shape(CKVXPRect(w / 2, w / 2, W - w / 2, H - w / 2), sizeCorner.cx / 2.0,
                                             sizeCorner.cy / 2.0);
                if (clrFill != kNoColor)
                {
                    CKVXPBrush brFill{CKVXPColor(clrFill)};
                    pOffScreen->FillRoundedRectangle(shape, brFill);
                }
                CKVXPBrush brBorder{CKVXPColor(clrBorder)};
                pOffScreen->DrawRoundedRectangle(shape, brBorder, w, nullptr);
                if (bClip)
                    pOffScreen->ReleaseClipArea();
                delete pOffScreen;
            }
            if (bmp.GetSafeHandle() != nullptr)
            {
                lock.Unlock();
                DrawManagerBitmap(m_pDC, bmp, rectShape);
                return;
            }
        }
    }

    CSize sizeRound(std::min<LONG>(sizeCorner.cx, rectShape.Width()), std::min<LONG>(sizeCorner.cy, rectShape.Height()));
    if (sizeRound.cx < 3 || sizeRound.cy < 3)
    {
        CRect rectPlain = rectShape;
        if (bClip)
            rectPlain.IntersectRect(rectPlain, *pClip);
        DrawRect(rectPlain, clrFill, clrBorder);
        return;
    }

    CRect rectRing = rectShape;
    for (int nRing = 0; nRing < nBorderWidth && !rectRing.IsRectEmpty(); nRing++)
    {
        const COLORREF clrRingFill = nRing == 0 ? clrFill : kNoColor;
        const int nCorner = std::min(sizeRound.cx, sizeRound.cy);
        const int W = rectRing.Width();
        const int H = rectRing.Height();
        const double a = (nCorner - 1) / 2.0;
        const double b = a;
        const int hx = nCorner / 2;
        const int hy = nCorner / 2;
        const double d = std::sqrt(a * a + b * b);

        CPixelArea area(m_pDC, rectRing);
        if (!area.IsValid())
            return;
        const DWORD dwBorder = OpaquePixel(clrBorder);
        if (clrRingFill != kNoColor)
        {
            CArray<DWORD, DWORD> row;
            row.SetSize(W);
            DWORD* pRow = row.GetData();
            std::fill(pRow, pRow + W, OpaquePixel(clrRingFill));
            for (int y = 0; y <= hy && y < H && b > 0.0; y++)
            {
                const double D = (y - b) / b;
                if (1.0 - D * D < 0.0)
                    continue;
                for (int x = static_cast<int>(std::ceil(a - a * std::sqrt(1.0 - D * D))); x <= hx; x++)
                    area.Set(x, y, pRow[0]);
            }
            pRow[0] = pRow[W - 1] = dwBorder;
            const int nMiddle = W - 2 * hx;
            for (int y = 1; y <= hy && y < H && nMiddle > 0; y++)
                std::copy(pRow + hx, pRow + hx + nMiddle, area.Row(y) + hx);
            for (int y = hy; y <= H - hy - 1; y++)
                std::copy(pRow, pRow + W, area.Row(y));
        }

        if (a > 0.0)
        {
            const auto Pair = [&](int xOuter, int yOuter, int xInner, int yInner, double f)
            { DrawOutlineStep(area, COutlineStep{xOuter, yOuter, 1.0 - f, xInner, yInner, f}, clrRingFill, clrBorder); };
            for (int x = static_cast<int>(std::floor(a - a * a / d)); x <= hx; x++)
            {
                const double D = (x - a) / a;
                const double w = b - b * std::sqrt(std::fmax(0.0, 1.0 - D * D));
                const int N = static_cast<int>(std::floor(w));
                Pair(x, N, x, N + 1, w - N);
            }
            for (int y = static_cast<int>(std::ceil(b - b * b / d)); y <= hy; y++)
            {
                const double D = (y - b) / b;
                const double w = a - a * std::sqrt(std::fmax(0.0, 1.0 - D * D));
                const int N = static_cast<int>(std::floor(w));
                Pair(N, y, N + 1, y, w - N);
            }
        }

        for (int y = hy; y <= H - hy - 1; y++)
        {
            if (clrRingFill != kNoColor && y > hy + 1)
                break;
            area.Set(0, y, dwBorder);
            area.Set(W - 1, y, dwBorder);
        }
        for (int x = hx; x <= W - hx - 1; x++)
            area.Set(x, 0, dwBorder);

        for (int y = 0; y <= hy && y < H; y++)
        {
            DWORD* pRow = area.Row(y);
            for (int x = 0; x < hx && x < W; x++)
                pRow[W - 1 - x] = pRow[x];
            if (H - 1 - y > y)
                std::copy(pRow, pRow + W, area.Row(H - 1 - y));
        }

        if (bClip)
        {
            CRect rectDest;
            if (rectDest.IntersectRect(*pClip, rectRing))
            {
                CRect rectSrc = rectDest;
                rectSrc.OffsetRect(-rectRing.TopLeft());
                area.BlendPart(rectDest, rectSrc);
            }
        }
        else
        {
            area.Blend();
        }

        rectRing.DeflateRect(1, 1);
        sizeRound = CSize(std::max(1, hx - 1), std::max(1, hy - 1));
    }
}

void CKVXPDrawHelper::DrawRoundedShape(const CRect& rect, const CSize& sizeCorner, COLORREF clrFill,
                                       COLORREF clrBorder, BOOL bShapeFlag1, BOOL bShapeFlag2, BOOL bShapeFlag3)
{
    if (clrFill == kNoColor && clrBorder == kNoColor)
        return;
    CKVXPBrush brBorder;
    CKVXPBrush brFill;
    if (clrBorder != kNoColor)
        brBorder.SetColor(CKVXPColor(clrBorder));
    if (clrFill != kNoColor)
        brFill.SetColor(CKVXPColor(clrFill));
    const double W = rect.Width();
    const double H = rect.Height();
    CKVXPRect rectShape(1.0, 1.0, W + 1, H + 1);
    if (sizeCorner.cx != 0 || sizeCorner.cy != 0)
    {
        if (bShapeFlag3)
            rectShape.bottom = H + 2;
        if (!bShapeFlag2)
            rectShape.right = W + 2;
    }

    CBitmap bmp;
    {
        CSingleLock lock(&m_csSharedManager, TRUE);
        if (m_pSharedGraphicsManager == nullptr)
            m_pSharedGraphicsManager = CKVXPGraphicsManager::CreateInstance(0, TRUE, nullptr);
        if (m_pSharedGraphicsManager == nullptr)
            return;
        CKVXPGraphicsManager* pOffScreen =
            m_pSharedGraphicsManager->CreateBitmapOffScreenManager(CKVXPRect(0, 0, W + 2, H + 2), &bmp, FALSE);
        if (pOffScreen != nullptr)
        {
            pOffScreen->DrawTabShape(rectShape, CKVXPSize(sizeCorner.cx, sizeCorner.cy), brBorder, brFill, 1.0,
                                     bShapeFlag1, bShapeFlag2, bShapeFlag3);
            delete pOffScreen;
        }
    }
    if (bmp.GetSafeHandle() != nullptr)
    {
        CRect rectDest = rect;
        rectDest.InflateRect(1, 1);
        DrawManagerBitmap(m_pDC, bmp, rectDest);
    }
}

// --- Edges, dots and marks

BOOL CKVXPDrawHelper::DrawEdge(CRect* pRect, UINT nEdge, UINT nFlags, BOOL bUseDib, COLORREF clrHighlight,
                               COLORREF clrShadow, COLORREF clrLight, COLORREF clrDarkShadow)
{
    if ((nFlags & BF_DIAGONAL) != 0 || (nEdge & (BDR_OUTER | BDR_INNER)) == 0 || pRect == nullptr)
        return FALSE;
    const CKVXPGlobalData* pGlobal = GetGlobalData();
    if (clrHighlight == kAutoColor)
        clrHighlight = pGlobal->m_clrBtnHilite;
    if (clrShadow == kAutoColor)
        clrShadow = pGlobal->m_clrBtnShadow;
    if (clrLight == kAutoColor)
        clrLight = pGlobal->m_clrBtnLight;
    if (clrDarkShadow == kAutoColor)
        clrDarkShadow = pGlobal->m_clrBtnDkShadow;

    struct CEdgeColors
    {
        UINT nBit;
        COLORREF clrTopLeft;
        COLORREF clrBottomRight;
    };
    const CEdgeColors edges[] = {
        {BDR_RAISEDOUTER, clrLight, clrDarkShadow},
        {BDR_SUNKENOUTER, clrShadow, clrHighlight},
        {BDR_RAISEDINNER, clrHighlight, clrShadow},
        {BDR_SUNKENINNER, clrDarkShadow, clrLight},
    };
    CRect rect = *pRect;
    // Lines drawn in the DIB include their end point; GDI's do not. Either way the edge stays inside the rectangle.
    const int nEnd = bUseDib ? 1 : 0;
    for (const CEdgeColors& edge : edges)
    {
        if ((nEdge & edge.nBit) == 0)
            continue;
        if (nFlags & BF_RIGHT)
        {
            DrawStyledLine(rect.right - 1, rect.top, rect.right - 1, rect.bottom - nEnd, edge.clrBottomRight,
                           PS_SOLID, bUseDib);
            rect.right--;
        }
        if (nFlags & BF_BOTTOM)
        {
            rect.bottom--;
            DrawStyledLine(rect.left, rect.bottom, rect.right - nEnd, rect.bottom, edge.clrBottomRight, PS_SOLID,
                           bUseDib);
        }
        if (nFlags & BF_LEFT)
        {
            DrawStyledLine(rect.left, rect.top, rect.left, rect.bottom - nEnd, edge.clrTopLeft, PS_SOLID, bUseDib);
            rect.left++;
        }
        if (nFlags & BF_TOP)
        {
            DrawStyledLine(rect.left, rect.top, rect.right - nEnd, rect.top, edge.clrTopLeft, PS_SOLID, bUseDib);
            rect.top++;
        }
    }
    if (nFlags & BF_ADJUST)
        *pRect = rect;
    return TRUE;
}

void CKVXPDrawHelper::DrawDots(const CRect& rect, COLORREF clr, int nCount, CWnd* pWnd, BOOL bHorizontalRow)
{
    if (rect.Width() < 5 || rect.Height() < 5 || clr == kNoColor || nCount < 2)
        return;
    if (clr == kAutoColor)
        clr = GetGlobalData()->m_clrBtnShadow;
    const int nSpacing = bHorizontalRow ? rect.Height() : rect.Width();
    const int s = std::min(nSpacing, GetUtilities()->ScaleByDpi(3, pWnd));
    const int nStart = bHorizontalRow ? rect.left : rect.top;
    const int nEnd = bHorizontalRow ? rect.right : rect.bottom;
    const int c = (nStart + nEnd) / 2;
    const int nHalfRow = nSpacing * nCount / 2;
    for (int p = c - nHalfRow; p < c + nHalfRow; p += nSpacing)
    {
        if (p < nStart)
            continue;
        if (p + s > nEnd)
            break;
        CRect rectBounds = rect;
        (bHorizontalRow ? rectBounds.left : rectBounds.top) = p + s / 2;
        CRect rectDot;
        GetUtilities()->AlignRectInRect(&rectDot, rectBounds, CSize(s, s), bHorizontalRow ? 0 : 6,
                                        bHorizontalRow ? 6 : 0, TRUE);
        DrawEllipse(rectDot, clr, kNoColor);
    }
}

void CKVXPDrawHelper::DrawCheckMark(const CRect& rect, COLORREF clr, int nWidth)
{
    if (CKVXPImageStrip::s_bDrawWithAlpha)
    {
        // GDI pens would clear the alpha of a glass surface.
        for (int i = 0; i < nWidth; i++)
        {
            const int L = rect.left + i;
            const int T = rect.top + i;
            const int R = rect.right + i;
            const int B = rect.bottom + i;
            DrawLine(L + i, (B + T) / 2 - i, (L + R) / 2 + i - 1, B - i - 1, clr);
            DrawLine((L + R) / 2, B, R, T, clr);
        }
        return;
    }
    LOGBRUSH lb{BS_SOLID, clr, 0};
    CPen pen;
    pen.CreatePen(PS_GEOMETRIC | PS_ENDCAP_FLAT, nWidth, &lb);
    CKVXPPenScope scope(m_pDC, &pen);
    const POINT points[] = {{rect.left, (rect.top + rect.bottom) / 2},
                            {(rect.left + rect.right) / 2, rect.bottom},
                            {rect.right, rect.top}};
    m_pDC->Polyline(points, 3);
}

void CKVXPDrawHelper::CopyTransposed(int left, int top, int right, int bottom, CDC* pDCSrc, BOOL bMirror)
{
    const int w = right - left;
    const int h = bottom - top;
    if (w <= 0 || h <= 0 || pDCSrc == nullptr)
        return;
    for (int i = 0; i < h; i++)
        for (int j = 0; j < w; j++)
            m_pDC->SetPixel(left + j, top + i, pDCSrc->GetPixel(i, bMirror ? w - 1 - j : j));
}

// --- The shared graphics manager

HBITMAP AFXAPI CKVXPDrawHelper::CreateCircularBitmap(HBITMAP hbmp)
{
    BITMAP bm{};
    if (hbmp == nullptr || ::GetObject(hbmp, sizeof(bm), &bm) == 0)
        return nullptr;
    const int s = std::min(bm.bmWidth, bm.bmHeight);
    CBitmap bmp;
    {
        CSingleLock lock(&m_csSharedManager, TRUE);
        if (m_pSharedGraphicsManager == nullptr)
            m_pSharedGraphicsManager = CKVXPGraphicsManager::CreateInstance(0, TRUE, nullptr);
        if (m_pSharedGraphicsManager == nullptr)
            return nullptr;
        CKVXPImage image(hbmp, FALSE, FALSE);
        CKVXPGraphicsManager* pOffScreen =
            m_pSharedGraphicsManager->CreateBitmapOffScreenManager(CKVXPRect(0, 0, s, s), &bmp, FALSE);
        if (pOffScreen != nullptr)
        {
            pOffScreen->SetClipEllipse(CKVXPEllipse(CKVXPPoint(s / 2.0, s / 2.0), s / 2.0, s / 2.0), RGN_COPY);
            const CKVXPRect rectSrc = bm.bmWidth == bm.bmHeight ? CKVXPRect() : CKVXPRect(0, 0, s, s);
            pOffScreen->DrawImage(image, CKVXPPoint(0, 0), CKVXPSize(s, s), 1.0, 1, rectSrc);
            pOffScreen->ReleaseClipArea();
            delete pOffScreen;
        }
    }
    return static_cast<HBITMAP>(bmp.Detach());
}

void AFXAPI CKVXPDrawHelper::DestroySharedGraphicsManager()
{
    CSingleLock lock(&m_csSharedManager, TRUE);
    delete m_pSharedGraphicsManager;
    m_pSharedGraphicsManager = nullptr;
}

#include "mfc/mfc.h"

#include <gtest/gtest.h>

#include "core/GlobalData.h"
#include "tests/TestSupport.h"
#include "themes/DrawHelper.h"
#include "themes/ImageStrip.h"

#include <cstdlib>
#include <cstring>

namespace
{
DWORD Pixel(COLORREF clr)
{
    return (static_cast<DWORD>(GetRValue(clr)) << 16) | (static_cast<DWORD>(GetGValue(clr)) << 8) | GetBValue(clr);
}

// A top-down 32-bit DIB selected into a memory DC, filled with one colour.
class DrawHelperEffects : public ::testing::Test
{
protected:
    void SetUp() override { Make(100, 60); }

    void TearDown() override { Release(); }

    void Make(int cx, int cy, COLORREF clrFill = RGB(255, 255, 255))
    {
        Release();
        m_cx = cx;
        m_cy = cy;
        LPVOID pBits = nullptr;
        m_hbmp = CKVXPDrawHelper::CreateDib32(CSize(cx, -cy), &pBits);
        ASSERT_NE(m_hbmp, nullptr);
        m_pBits = static_cast<DWORD*>(pBits);
        ASSERT_TRUE(m_dc.CreateCompatibleDC(nullptr));
        m_hOld = ::SelectObject(m_dc.GetSafeHdc(), m_hbmp);
        m_dc.FillSolidRect(0, 0, cx, cy, clrFill);
        ::GdiFlush();
    }

    void Release()
    {
        if (m_dc.GetSafeHdc() != nullptr)
        {
            ::SelectObject(m_dc.GetSafeHdc(), m_hOld);
            m_dc.DeleteDC();
        }
        if (m_hbmp != nullptr)
            ::DeleteObject(m_hbmp);
        m_hbmp = nullptr;
        m_pBits = nullptr;
    }

    DWORD Raw(int x, int y)
    {
        ::GdiFlush();
        return m_pBits[y * m_cx + x];
    }

    COLORREF At(int x, int y)
    {
        const DWORD dw = Raw(x, y);
        return RGB((dw >> 16) & 0xFF, (dw >> 8) & 0xFF, dw & 0xFF);
    }

    void Put(int x, int y, COLORREF clr)
    {
        ::GdiFlush();
        m_pBits[y * m_cx + x] = Pixel(clr);
    }

    CKeep<int> m_depth{GetGlobalData()->m_nBitsPerPixel, 32};
    CKeep<COLORREF> m_highlight{GetGlobalData()->m_clrBtnHilite, RGB(255, 255, 255)};
    CDC m_dc;
    HBITMAP m_hbmp = nullptr;
    HGDIOBJ m_hOld = nullptr;
    DWORD* m_pBits = nullptr;
    int m_cx = 0;
    int m_cy = 0;
};

COLORREF Band(COLORREF clrStart, COLORREF clrEnd, int k)
{
    auto band = [k](int c1, int c2) { return (c1 * 64 + k * (c2 - c1)) >> 6; };
    return RGB(band(GetRValue(clrStart), GetRValue(clrEnd)), band(GetGValue(clrStart), GetGValue(clrEnd)),
               band(GetBValue(clrStart), GetBValue(clrEnd)));
}
}  // namespace

TEST(DrawHelperEffectsDib, CreateDib32RefusesEmptySizesAndClearsTheBits)
{
    int nDummy = 0;
    for (const CSize size : {CSize(10, 0), CSize(0, 10), CSize(-3, 4)})
    {
        LPVOID pBits = &nDummy;
        EXPECT_EQ(CKVXPDrawHelper::CreateDib32(size, &pBits), nullptr);
        EXPECT_EQ(pBits, nullptr);
    }
    LPVOID pBits = nullptr;
    HBITMAP hbmp = CKVXPDrawHelper::CreateDib32(CSize(3, -2), &pBits);
    ASSERT_NE(hbmp, nullptr);
    ASSERT_NE(pBits, nullptr);
    DIBSECTION ds{};
    ASSERT_EQ(::GetObject(hbmp, sizeof(ds), &ds), static_cast<int>(sizeof(ds)));
    EXPECT_EQ(ds.dsBmih.biBitCount, 32);
    EXPECT_EQ(static_cast<DWORD*>(pBits)[5], 0u);
    ::DeleteObject(hbmp);
}

TEST_F(DrawHelperEffects, VerticalBandsCoverOneColumnEachOnA32PixelGradient)
{
    CKVXPDrawHelper helper(m_dc);
    const COLORREF clrStart = RGB(0, 40, 200);
    const COLORREF clrEnd = RGB(255, 40, 0);
    helper.FillGradientRect(CRect(0, 0, 32, 10), clrStart, clrEnd, FALSE);
    for (int x = 0; x < 32; x++)
        EXPECT_EQ(At(x, 5), Band(clrStart, clrEnd, 2 * x + 1)) << x;
    EXPECT_EQ(At(32, 5), RGB(255, 255, 255));
}

TEST_F(DrawHelperEffects, HorizontalBandsRiseFromTheBottom)
{
    Make(10, 64);
    CKVXPDrawHelper helper(m_dc);
    helper.FillGradientRect(CRect(0, 0, 10, 64), RGB(0, 0, 0), RGB(0, 0, 255), TRUE);
    for (int k = 0; k < 64; k++)
        EXPECT_EQ(At(3, 63 - k), Band(RGB(0, 0, 0), RGB(0, 0, 255), k)) << k;
}

TEST_F(DrawHelperEffects, FlatPartsOfTheGradient)
{
    const COLORREF clrStart = RGB(255, 0, 0);
    const COLORREF clrEnd = RGB(0, 0, 255);
    const COLORREF clrBack = RGB(255, 255, 255);
    struct Case
    {
        int nStart, nEnd, x;
        COLORREF clrExpected;
    } cases[] = {
        // Both flat parts fill and no band is painted between them.
        {60, 60, 0, clrStart},
        {60, 60, 59, clrStart},
        {60, 60, 60, clrBack},
        {60, 60, 75, clrBack},
        {60, 60, 76, clrEnd},
        {60, 60, 99, clrEnd},
        // A flat start of 50: the bands spread over the other half.
        {50, 0, 49, clrStart},
        {50, 0, 50, Band(clrStart, clrEnd, 1)},
        {150, 0, 99, clrStart},
    };
    for (const Case& c : cases)
    {
        Make(100, 4);
        CKVXPDrawHelper helper(m_dc);
        helper.FillGradientBands(CRect(0, 0, 100, 4), clrStart, clrEnd, FALSE, c.nStart, c.nEnd);
        EXPECT_EQ(At(c.x, 1), c.clrExpected) << c.nStart << "/" << c.nEnd << " at " << c.x;
    }
    // Vertically the start flat part is the top strip, in the end colour.
    Make(4, 100);
    CKVXPDrawHelper helper(m_dc);
    helper.FillGradientBands(CRect(0, 0, 4, 100), clrStart, clrEnd, TRUE, 30, 0);
    EXPECT_EQ(At(1, 0), clrEnd);
    EXPECT_EQ(At(1, 29), clrEnd);
    EXPECT_EQ(At(1, 99), Band(clrStart, clrEnd, 0));
}

TEST_F(DrawHelperEffects, GradientOnGlassIsOpaque)
{
    CKeep<BOOL> glass(CKVXPImageStrip::s_bDrawWithAlpha, TRUE);
    std::memset(m_pBits, 0, static_cast<size_t>(m_cx) * m_cy * 4);
    CKVXPDrawHelper helper(m_dc);
    helper.FillGradientRect(CRect(10, 10, 42, 20), RGB(0, 0, 0), RGB(0, 255, 0), FALSE);
    EXPECT_EQ(Raw(10, 12), 0xFF000000u | Pixel(Band(RGB(0, 0, 0), RGB(0, 255, 0), 1)));
    EXPECT_EQ(Raw(41, 19) >> 24, 0xFFu);
    EXPECT_EQ(Raw(42, 19), 0u);
}

TEST_F(DrawHelperEffects, GradientByAngle)
{
    Make(100, 100);
    const COLORREF clr1 = RGB(0, 0, 0);
    const COLORREF clr2 = RGB(0, 0, 255);
    CKVXPDrawHelper helper(m_dc);
    // 45 degrees leans each band 70 pixels to the left over the height; the first band starts at x = 0.
    helper.FillGradientByAngle(CRect(0, 0, 100, 100), clr1, clr2, 45);
    EXPECT_EQ(At(0, 0), clr1);
    EXPECT_GT(GetBValue(At(0, 99)), GetBValue(At(0, 0)));
    EXPECT_GT(GetBValue(At(99, 99)), GetBValue(At(99, 0)));
    EXPECT_NEAR(GetBValue(At(98, 99)), GetBValue(Band(clr1, clr2, 63)), 8);

    // The right angles are the banded gradients.
    const struct
    {
        int nAngle;
        int x, y;
        COLORREF clr;
    } cases[] = {{0, 0, 50, clr1}, {360, 99, 50, Band(clr1, clr2, 63)}, {180, 0, 50, clr2},
                 {90, 50, 99, clr1}, {270, 50, 99, clr2}};
    for (const auto& c : cases)
    {
        helper.FillGradientByAngle(CRect(0, 0, 100, 100), clr1, clr2, c.nAngle);
        EXPECT_EQ(At(c.x, c.y), c.clr) << c.nAngle;
    }
}

TEST_F(DrawHelperEffects, TwoPartGradients)
{
    const COLORREF clr1 = RGB(0, 0, 0), clr2 = RGB(200, 0, 0), clr3 = RGB(0, 100, 0), clr4 = RGB(0, 200, 0);
    CKVXPDrawHelper::FillTwoPartGradientRows(&m_dc, 0, 0, 10, 4, clr1, clr2, clr3, clr4);
    EXPECT_EQ(At(5, 0), clr1);
    EXPECT_EQ(At(5, 1), RGB(100, 0, 0));
    EXPECT_EQ(At(5, 2), clr3);
    EXPECT_EQ(At(9, 3), RGB(0, 150, 0));
    EXPECT_EQ(At(10, 3), RGB(255, 255, 255));

    CKVXPDrawHelper::DrawTwoPartGradientFrame(&m_dc, 20, 0, 30, 4, clr1, clr2, clr3, clr4);
    EXPECT_EQ(At(25, 0), clr1);
    EXPECT_EQ(At(25, 3), clr4);
    EXPECT_EQ(At(20, 1), RGB(100, 0, 0));
    EXPECT_EQ(At(29, 2), clr3);
    EXPECT_EQ(At(25, 1), RGB(255, 255, 255));

    CKVXPDrawHelper helper(m_dc);
    helper.FillTwoPartGradient(CRect(40, 0, 50, 20), clr1, clr2, clr3, clr4, TRUE, 25);
    // Five rows above the split and fifteen below: each row gets the last band that covers it.
    EXPECT_EQ(At(45, 4), Band(clr1, clr2, 12));
    EXPECT_EQ(At(45, 0), Band(clr1, clr2, 63));
    EXPECT_EQ(At(45, 19), Band(clr3, clr4, 4));
}

TEST_F(DrawHelperEffects, AdjustRectLightness)
{
    struct Case
    {
        COLORREF clrPixel;
        int nPercent;
        COLORREF clrTransparent;
        int nTolerance;
        COLORREF clrBlend;
        COLORREF clrExpected;
    } cases[] = {
        {RGB(200, 100, 50), 50, (COLORREF)-1, 0, (COLORREF)-1, RGB(100, 50, 25)},
        {RGB(200, 100, 0), 150, (COLORREF)-1, 0, (COLORREF)-1, RGB(255, 150, 128)},
        // Halfway towards the 3D highlight (white here).
        {RGB(200, 100, 50), -1, (COLORREF)-1, 0, (COLORREF)-1, RGB(218, 151, 118)},
        {RGB(200, 100, 50), 50, (COLORREF)-1, 0, RGB(0, 0, 250), RGB(100, 50, 150)},
        // Near-white is left alone with a tolerance and no transparent colour.
        {RGB(250, 246, 255), 50, (COLORREF)-1, 10, (COLORREF)-1, RGB(250, 246, 255)},
        {RGB(250, 245, 255), 50, (COLORREF)-1, 10, (COLORREF)-1, RGB(125, 123, 128)},
        {RGB(10, 20, 30), 50, RGB(10, 20, 30), 0, (COLORREF)-1, RGB(10, 20, 30)},
    };
    for (const Case& c : cases)
    {
        m_dc.FillSolidRect(0, 0, 10, 10, c.clrPixel);
        CKVXPDrawHelper helper(m_dc);
        EXPECT_TRUE(helper.AdjustRectLightness(CRect(2, 2, 6, 6), c.nPercent, c.clrTransparent, c.nTolerance,
                                               c.clrBlend));
        EXPECT_EQ(At(3, 3), c.clrExpected) << c.nPercent;
        EXPECT_EQ(At(6, 6), c.clrPixel);
    }

    m_dc.FillSolidRect(0, 0, 10, 10, RGB(90, 90, 90));
    CKVXPDrawHelper helper(m_dc);
    EXPECT_TRUE(helper.AdjustRectLightness(CRect(2, 2, 6, 6), 100));
    EXPECT_TRUE(helper.AdjustRectLightness(CRect(2, 2, 2, 6), 50));
    EXPECT_FALSE(helper.AdjustRectLightness(CRect(2, 2, 6, 6), 120, (COLORREF)-1, 0, RGB(0, 0, 0)));
    EXPECT_EQ(At(3, 3), RGB(90, 90, 90));
}

TEST_F(DrawHelperEffects, GrayAndInvertLightness)
{
    m_dc.FillSolidRect(0, 0, 4, 1, RGB(255, 0, 0));
    Put(3, 0, RGB(0, 255, 0));
    CKVXPDrawHelper helper(m_dc);
    EXPECT_TRUE(helper.GrayRect(CRect(0, 0, 2, 1), 100));
    EXPECT_EQ(At(0, 0), RGB(128, 128, 128));
    // Halfway towards the tint; the transparent colour is kept.
    EXPECT_TRUE(helper.GrayRect(CRect(2, 0, 4, 1), -1, RGB(0, 255, 0), RGB(0, 0, 0)));
    EXPECT_EQ(At(2, 0), RGB(64, 64, 64));
    EXPECT_EQ(At(3, 0), RGB(0, 255, 0));
    EXPECT_TRUE(helper.GrayRect(CRect(5, 5, 5, 9)));

    m_dc.FillSolidRect(0, 1, 1, 1, RGB(0, 0, 0));
    m_dc.FillSolidRect(1, 1, 1, 1, RGB(255, 255, 255));
    EXPECT_TRUE(helper.InvertRectLightness(CRect(0, 1, 2, 2)));
    EXPECT_EQ(At(0, 1), RGB(255, 255, 255));
    EXPECT_EQ(At(1, 1), RGB(0, 0, 0));
}

TEST_F(DrawHelperEffects, FlipRect)
{
    const COLORREF a = RGB(1, 1, 1), b = RGB(2, 2, 2), c = RGB(3, 3, 3);
    Put(0, 0, a);
    Put(1, 0, b);
    Put(2, 0, c);
    CKVXPDrawHelper helper(m_dc);
    helper.FlipRect(CRect(0, 0, 2, 1), TRUE);
    EXPECT_EQ(At(0, 0), b);
    EXPECT_EQ(At(1, 0), a);
    helper.FlipRect(CRect(0, 0, 3, 1), TRUE);
    EXPECT_EQ(At(0, 0), c);
    EXPECT_EQ(At(1, 0), a);
    EXPECT_EQ(At(2, 0), b);

    Put(10, 0, a);
    Put(10, 2, c);
    helper.FlipRect(CRect(10, 0, 11, 3), FALSE);
    EXPECT_EQ(At(10, 0), c);
    EXPECT_EQ(At(10, 2), a);

    // Reaching outside the clip box: nothing happens.
    m_dc.IntersectClipRect(0, 0, 11, 2);
    helper.FlipRect(CRect(10, 0, 11, 3), FALSE);
    EXPECT_EQ(At(10, 0), c);
    m_dc.SelectClipRgn(nullptr);
}

TEST_F(DrawHelperEffects, SetRectAlphaAddsTheAlphaByte)
{
    CKVXPDrawHelper helper(m_dc);
    helper.SetRectAlpha(CRect(0, 0, 3, 3), 0x80);
    EXPECT_EQ(Raw(1, 1), 0x80FFFFFFu);
    EXPECT_EQ(Raw(3, 3), 0x00FFFFFFu);
}

TEST_F(DrawHelperEffects, DropShadowTooDeepForTheRectangleDrawsNothing)
{
    CKVXPDrawHelper helper(m_dc);
    EXPECT_TRUE(helper.DrawDropShadow(CRect(10, 10, 14, 40), 5));
    EXPECT_TRUE(helper.DrawDropShadow(CRect(10, 10, 40, 10), 5));
    EXPECT_TRUE(helper.DrawDropShadow(CRect(10, 10, 40, 40), 0));
    for (int y = 0; y < m_cy; y++)
        for (int x = 0; x < m_cx; x++)
            ASSERT_EQ(Raw(x, y), 0x00FFFFFFu) << x << "," << y;
}

TEST_F(DrawHelperEffects, DropShadowRingsAndSavedStrips)
{
    // Without alpha blending the shadow is shaded ring by ring.
    CKeep<BOOL> noBlending(GetGlobalData()->m_bOsAlphaBlending, FALSE);
    const CRect rect(10, 10, 40, 30);
    CBitmap bmpBottom, bmpRight;
    CKVXPDrawHelper helper(m_dc);
    ASSERT_TRUE(helper.DrawDropShadow(rect, 4, 100, 76, &bmpBottom, &bmpRight, RGB(0, 0, 0), TRUE));
    // Next to the rectangle: scaled to 76 percent, then a quarter of the way to the base colour.
    const BYTE byInner = static_cast<BYTE>((3 * (76 * 255 / 100)) / 4);
    EXPECT_EQ(At(40, 20), RGB(byInner, byInner, byInner));
    EXPECT_EQ(At(20, 30), RGB(byInner, byInner, byInner));
    // Each ring outwards keeps 6 percent more of the brightness.
    const BYTE byOuter = static_cast<BYTE>(3 * (94 * 255 / 100) / 4);
    EXPECT_EQ(At(43, 20), RGB(byOuter, byOuter, byOuter));
    // The top of the side strip stays untouched, and so does the rectangle itself.
    EXPECT_EQ(At(40, 10), RGB(255, 255, 255));
    EXPECT_EQ(At(25, 20), RGB(255, 255, 255));
    EXPECT_EQ(At(44, 20), RGB(255, 255, 255));

    BITMAP bm{};
    ASSERT_TRUE(bmpRight.GetSafeHandle() != nullptr && bmpBottom.GetSafeHandle() != nullptr);
    ::GetObject(bmpRight.GetSafeHandle(), sizeof(bm), &bm);
    EXPECT_EQ(CSize(bm.bmWidth, bm.bmHeight), CSize(5, 24));
    ::GetObject(bmpBottom.GetSafeHandle(), sizeof(bm), &bm);
    EXPECT_EQ(CSize(bm.bmWidth, bm.bmHeight), CSize(34, 5));

    // With both strips saved the shadow is copied back instead of shaded again.
    m_dc.FillSolidRect(0, 0, m_cx, m_cy, RGB(255, 255, 255));
    ASSERT_TRUE(helper.DrawDropShadow(rect, 4, 100, 76, &bmpBottom, &bmpRight, RGB(0, 0, 0), TRUE));
    EXPECT_EQ(At(40, 20), RGB(byInner, byInner, byInner));
    EXPECT_EQ(At(20, 30), RGB(byInner, byInner, byInner));
    EXPECT_EQ(At(25, 20), RGB(255, 255, 255));
}

TEST_F(DrawHelperEffects, LeftDropShadowIsMirrored)
{
    CKeep<BOOL> noBlending(GetGlobalData()->m_bOsAlphaBlending, FALSE);
    CKVXPDrawHelper helper(m_dc);
    ASSERT_TRUE(helper.DrawDropShadow(CRect(10, 10, 40, 30), 4, 100, 76, nullptr, nullptr, RGB(0, 0, 0), FALSE));
    const BYTE byInner = static_cast<BYTE>((3 * (76 * 255 / 100)) / 4);
    EXPECT_EQ(At(9, 20), RGB(byInner, byInner, byInner));
    EXPECT_EQ(At(40, 20), RGB(255, 255, 255));
    EXPECT_EQ(At(15, 20), RGB(255, 255, 255));
}

TEST_F(DrawHelperEffects, BlendedDropShadowFadesAwayFromTheRectangle)
{
    CKVXPImageStrip strip;  // resolves the blending entry point
    ASSERT_TRUE(GetGlobalData()->m_bOsAlphaBlending);
    const CRect rect(10, 10, 40, 30);
    CBitmap bmpBottom, bmpRight;
    CKVXPDrawHelper helper(m_dc);
    ASSERT_TRUE(helper.DrawDropShadow(rect, 4, 100, 75, &bmpBottom, &bmpRight, RGB(0, 0, 0), TRUE));
    const auto Gray = [this](int x, int y) { return static_cast<int>(GetRValue(At(x, y))); };
    // Darkest next to the rectangle, lighter outwards, on the side and along the bottom.
    EXPECT_LT(Gray(40, 20), 255);
    EXPECT_LE(Gray(40, 20), Gray(42, 20));
    EXPECT_LT(Gray(42, 20), 255);
    EXPECT_LT(Gray(25, 30), 255);
    EXPECT_LE(Gray(25, 30), Gray(25, 32));
    // The rectangle itself and the top of the side strip are left alone.
    EXPECT_EQ(At(25, 20), RGB(255, 255, 255));
    EXPECT_EQ(At(41, 10), RGB(255, 255, 255));
    EXPECT_TRUE(bmpRight.GetSafeHandle() != nullptr && bmpBottom.GetSafeHandle() != nullptr);
}

TEST(DrawHelperEffectsShadow, ShadowBitmapIsAPremultipliedDisc)
{
    EXPECT_EQ(CKVXPDrawHelper::CreateShadowBitmap(0, RGB(0, 0, 0), 0, 100), nullptr);
    for (const int nDepth : {1, 3, 5})
    {
        HBITMAP hbmp = CKVXPDrawHelper::CreateShadowBitmap(nDepth, RGB(100, 200, 40), 0, 50);
        ASSERT_NE(hbmp, nullptr);
        DIBSECTION ds{};
        ASSERT_EQ(::GetObject(hbmp, sizeof(ds), &ds), static_cast<int>(sizeof(ds)));
        const int nSize = 2 * (nDepth < 3 ? 3 : nDepth) + 1;
        EXPECT_EQ(ds.dsBm.bmWidth, nSize);
        EXPECT_EQ(ds.dsBm.bmHeight, nSize);
        const DWORD* pBits = static_cast<const DWORD*>(ds.dsBm.bmBits);
        const int nCentre = nSize / 2;
        // Full strength (the near percentage) in the middle, nothing in the corners.
        EXPECT_EQ(pBits[nCentre * nSize + nCentre], 0x7F000000u | (50u << 16) | (100u << 8) | 20u);
        EXPECT_EQ(pBits[0], 0u);
        const DWORD dwEdge = pBits[nCentre * nSize];
        EXPECT_LT(dwEdge >> 24, 0x7Fu);
        ::DeleteObject(hbmp);
    }
}

TEST(DrawHelperEffectsBitmaps, Dib32FromBitmapSetsTheAlpha)
{
    EXPECT_EQ(CKVXPDrawHelper::CreateDib32FromBitmap(nullptr, (COLORREF)-1, FALSE), nullptr);

    LPVOID pBits = nullptr;
    HBITMAP hbmp24 = CKVXPDrawHelper::CreateDib24(CSize(2, 1), &pBits);
    ASSERT_NE(hbmp24, nullptr);
    BYTE* p = static_cast<BYTE*>(pBits);
    p[0] = 255, p[1] = 0, p[2] = 255;  // magenta
    p[3] = 10, p[4] = 20, p[5] = 30;
    struct Case
    {
        COLORREF clrTransparent;
        DWORD dwFirst, dwSecond;
    } cases[] = {{RGB(255, 0, 255), 0u, 0xFF1E140Au}, {(COLORREF)-1, 0xFFFF00FFu, 0xFF1E140Au}};
    for (const Case& c : cases)
    {
        HBITMAP hbmp = CKVXPDrawHelper::CreateDib32FromBitmap(hbmp24, c.clrTransparent, TRUE);
        ASSERT_NE(hbmp, nullptr);
        DIBSECTION ds{};
        ASSERT_EQ(::GetObject(hbmp, sizeof(ds), &ds), static_cast<int>(sizeof(ds)));
        const DWORD* pOut = static_cast<const DWORD*>(ds.dsBm.bmBits);
        EXPECT_EQ(pOut[0], c.dwFirst);
        EXPECT_EQ(pOut[1], c.dwSecond);
        ::DeleteObject(hbmp);
    }
    ::DeleteObject(hbmp24);

    // A 32-bit DIB section is copied as it is, alpha included.
    HBITMAP hbmp32 = CKVXPDrawHelper::CreateDib32(CSize(2, 1), &pBits);
    ASSERT_NE(hbmp32, nullptr);
    static_cast<DWORD*>(pBits)[0] = 0x40102030;
    HBITMAP hbmpCopy = CKVXPDrawHelper::CreateDib32FromBitmap(hbmp32, (COLORREF)-1, TRUE);
    ASSERT_NE(hbmpCopy, nullptr);
    DIBSECTION ds{};
    ::GetObject(hbmpCopy, sizeof(ds), &ds);
    EXPECT_EQ(static_cast<const DWORD*>(ds.dsBm.bmBits)[0], 0x40102030u);
    EXPECT_EQ(static_cast<const DWORD*>(ds.dsBm.bmBits)[1], 0u);
    ::DeleteObject(hbmpCopy);
    ::DeleteObject(hbmp32);
}

TEST(DrawHelperEffectsBitmaps, RecolorBitmapShiftsNearbyHues)
{
    EXPECT_FALSE(CKVXPDrawHelper::RecolorBitmap(nullptr, RGB(255, 0, 0), RGB(0, 0, 255)));
    HBITMAP hbmpNull = nullptr;
    EXPECT_FALSE(CKVXPDrawHelper::RecolorBitmap(&hbmpNull, RGB(255, 0, 0), RGB(0, 0, 255)));

    // 24-bit DIB section: recoloured in place; the transparent colour and far hues are kept.
    LPVOID pBits = nullptr;
    HBITMAP hbmp = CKVXPDrawHelper::CreateDib24(CSize(3, 1), &pBits);
    ASSERT_NE(hbmp, nullptr);
    BYTE* p = static_cast<BYTE*>(pBits);
    const BYTE init[9] = {0, 0, 255, 0, 255, 0, 0, 0, 250};  // red, green, almost red (transparent)
    std::memcpy(p, init, sizeof(init));
    HBITMAP hbmpBefore = hbmp;
    EXPECT_TRUE(CKVXPDrawHelper::RecolorBitmap(&hbmp, RGB(255, 0, 0), RGB(0, 0, 255), FALSE, RGB(250, 0, 0)));
    EXPECT_EQ(hbmp, hbmpBefore);
    EXPECT_EQ(RGB(p[2], p[1], p[0]), RGB(0, 0, 255));
    EXPECT_EQ(RGB(p[5], p[4], p[3]), RGB(0, 255, 0));
    EXPECT_EQ(RGB(p[8], p[7], p[6]), RGB(250, 0, 0));
    ::DeleteObject(hbmp);

    // 32-bit premultiplied: half-transparent red becomes half-transparent blue; a transparent pixel keeps no
    // colour. Without any alpha the pixels are plain colours and all of them are recoloured.
    hbmp = CKVXPDrawHelper::CreateDib32(CSize(2, 1), &pBits);
    ASSERT_NE(hbmp, nullptr);
    DWORD* pPixels = static_cast<DWORD*>(pBits);
    pPixels[0] = 0x80800000;
    pPixels[1] = 0x00000000;
    EXPECT_TRUE(CKVXPDrawHelper::RecolorBitmap(&hbmp, RGB(255, 0, 0), RGB(0, 0, 255)));
    EXPECT_EQ(pPixels[0], 0x80000080u);
    EXPECT_TRUE(CKVXPDrawHelper::RecolorBitmap(&hbmp, RGB(0, 0, 0), RGB(255, 255, 255)));
    EXPECT_EQ(pPixels[1], 0u);
    pPixels[0] = 0x00FF0000;
    EXPECT_TRUE(CKVXPDrawHelper::RecolorBitmap(&hbmp, RGB(255, 0, 0), RGB(0, 0, 255)));
    EXPECT_EQ(pPixels[0], 0x000000FFu);
    ::DeleteObject(hbmp);

    // A device-dependent bitmap is replaced by a recoloured copy.
    CDC dcScreen;
    dcScreen.Attach(::GetDC(nullptr));
    hbmp = ::CreateCompatibleBitmap(dcScreen.GetSafeHdc(), 2, 1);
    ::ReleaseDC(nullptr, dcScreen.Detach());
    ASSERT_NE(hbmp, nullptr);
    {
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        const HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), hbmp);
        dc.SetPixel(0, 0, RGB(255, 0, 0));
        dc.SetPixel(1, 0, RGB(0, 255, 0));
        ::SelectObject(dc.GetSafeHdc(), hOld);
    }
    EXPECT_TRUE(CKVXPDrawHelper::RecolorBitmap(&hbmp, RGB(255, 0, 0), RGB(0, 0, 255), FALSE, RGB(1, 2, 3), 16));
    {
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        const HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), hbmp);
        EXPECT_EQ(dc.GetPixel(0, 0), RGB(0, 0, 255));
        EXPECT_EQ(dc.GetPixel(1, 0), RGB(0, 255, 0));
        ::SelectObject(dc.GetSafeHdc(), hOld);
    }
    ::DeleteObject(hbmp);
}

TEST(DrawHelperEffectsBitmaps, SetBitmapAlphaTouchesOnlyTheRectangle)
{
    LPVOID pBits = nullptr;
    // Bottom-up: the rectangle's top row is the last row in memory.
    HBITMAP hbmp = CKVXPDrawHelper::CreateDib32(CSize(4, 3), &pBits);
    ASSERT_NE(hbmp, nullptr);
    DWORD* p = static_cast<DWORD*>(pBits);
    for (int i = 0; i < 12; i++)
        p[i] = 0x00112233;
    const CRect rect(1, 0, 3, 1);
    CKVXPDrawHelper::SetBitmapAlpha(&rect, hbmp, 0x7F);
    EXPECT_EQ(p[2 * 4 + 1], 0x7F112233u);
    EXPECT_EQ(p[2 * 4 + 2], 0x7F112233u);
    EXPECT_EQ(p[2 * 4 + 3], 0x00112233u);
    EXPECT_EQ(p[2 * 4 + 0], 0x00112233u);
    EXPECT_EQ(p[1 * 4 + 1], 0x00112233u);
    // Empty rectangles and missing bitmaps change nothing.
    const CRect rectEmpty(0, 0, 0, 3);
    CKVXPDrawHelper::SetBitmapAlpha(&rectEmpty, hbmp, 0xFF);
    CKVXPDrawHelper::SetBitmapAlpha(&rect, nullptr, 0xFF);
    EXPECT_EQ(p[0], 0x00112233u);
    ::DeleteObject(hbmp);
}

#include "mfc/mfc.h"

#include "core/GlobalData.h"
#include "tests/TestSupport.h"
#include "themes/DrawHelper.h"
#include "themes/GdiScopes.h"
#include "themes/ImageStrip.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
const COLORREF CLR_NONE_VALUE = static_cast<COLORREF>(-1);

// A memory DC over a top-down 32-bit DIB whose pixels are read back directly.
class CSurface : public CTestSurface
{
public:
    CSurface(int cx, int cy, DWORD dwFill) : CTestSurface(cx, cy) { FillRaw(dwFill); }
    DWORD At(int x, int y) { return Raw(x, y); }

    CKVXPImageStrip m_strip;  // resolves AlphaBlend
};

HGDIOBJ Current(CDC& dc, UINT nType)
{
    return ::GetCurrentObject(dc.GetSafeHdc(), nType);
}

int Channel(DWORD dwPixel, int nShift)
{
    return static_cast<int>((dwPixel >> nShift) & 0xFF);
}
}  // namespace

TEST(GdiScopes, PenScopeSelectsAndRestores)
{
    CSurface surface(4, 4, 0);
    const HGDIOBJ hOriginal = Current(surface.m_dc, OBJ_PEN);
    {
        CKVXPPenScope scope(&surface.m_dc, static_cast<CPen*>(nullptr));
        EXPECT_EQ(Current(surface.m_dc, OBJ_PEN), hOriginal);
        // Changed by hand inside a scope that selected nothing: its end must not put the original back.
        surface.m_dc.SelectStockObject(WHITE_PEN);
    }
    EXPECT_EQ(Current(surface.m_dc, OBJ_PEN), ::GetStockObject(WHITE_PEN));
    surface.m_dc.SelectObject(hOriginal);
    {
        CKVXPPenScope scope(&surface.m_dc, RGB(255, 0, 0), 2, PS_SOLID);
        ASSERT_NE(scope.m_pen.GetSafeHandle(), nullptr);
        EXPECT_EQ(Current(surface.m_dc, OBJ_PEN), scope.m_pen.GetSafeHandle());
        LOGPEN lp{};
        ASSERT_NE(::GetObject(scope.m_pen.GetSafeHandle(), sizeof(lp), &lp), 0);
        EXPECT_EQ(lp.lopnColor, RGB(255, 0, 0));
        EXPECT_EQ(lp.lopnWidth.x, 2);
    }
    EXPECT_EQ(Current(surface.m_dc, OBJ_PEN), hOriginal);
    CPen pen(PS_DOT, 1, RGB(0, 0, 255));
    {
        CKVXPPenScope scope(&surface.m_dc, &pen);
        EXPECT_EQ(Current(surface.m_dc, OBJ_PEN), pen.GetSafeHandle());
    }
    EXPECT_EQ(Current(surface.m_dc, OBJ_PEN), hOriginal);
    EXPECT_NE(pen.GetSafeHandle(), nullptr);
}

TEST(GdiScopes, BrushScopeSelectsSolidOrHollowAndRestores)
{
    CSurface surface(4, 4, 0);
    const HGDIOBJ hOriginal = Current(surface.m_dc, OBJ_BRUSH);
    {
        CKVXPBrushScope scope(&surface.m_dc, RGB(1, 2, 3));
        LOGBRUSH lb{};
        ASSERT_NE(::GetObject(Current(surface.m_dc, OBJ_BRUSH), sizeof(lb), &lb), 0);
        EXPECT_EQ(lb.lbStyle, static_cast<UINT>(BS_SOLID));
        EXPECT_EQ(lb.lbColor, RGB(1, 2, 3));
    }
    EXPECT_EQ(Current(surface.m_dc, OBJ_BRUSH), hOriginal);
    {
        CKVXPBrushScope scope(&surface.m_dc);
        EXPECT_EQ(Current(surface.m_dc, OBJ_BRUSH), ::GetStockObject(NULL_BRUSH));
    }
    EXPECT_EQ(Current(surface.m_dc, OBJ_BRUSH), hOriginal);
}

TEST(GdiScopes, FontScopeChangesOnlyWhatItWasAskedTo)
{
    CSurface surface(4, 4, 0);
    CDC& dc = surface.m_dc;
    dc.SetTextColor(RGB(10, 20, 30));
    dc.SetBkMode(OPAQUE);
    const HGDIOBJ hOriginal = Current(dc, OBJ_FONT);
    LOGFONT lf{};
    lf.lfHeight = -13;
    lstrcpy(lf.lfFaceName, _T("Tahoma"));
    {
        CKVXPFontScope scope(&dc, &lf, CLR_NONE_VALUE, FALSE);
        EXPECT_NE(Current(dc, OBJ_FONT), hOriginal);
        EXPECT_EQ(Current(dc, OBJ_FONT), scope.m_font.GetSafeHandle());
        // Changes made inside stay: the scope did not touch colour or mode.
        dc.SetTextColor(RGB(7, 7, 7));
        dc.SetBkMode(TRANSPARENT);
    }
    EXPECT_EQ(Current(dc, OBJ_FONT), hOriginal);
    EXPECT_EQ(dc.GetTextColor(), RGB(7, 7, 7));
    EXPECT_EQ(dc.GetBkMode(), TRANSPARENT);

    dc.SetBkMode(OPAQUE);
    CFont font;
    ASSERT_TRUE(font.CreateFontIndirect(&lf));
    {
        CKVXPFontScope scope(&dc, &font, RGB(200, 0, 0), TRUE);
        EXPECT_EQ(Current(dc, OBJ_FONT), font.GetSafeHandle());
        EXPECT_EQ(dc.GetTextColor(), RGB(200, 0, 0));
        EXPECT_EQ(dc.GetBkMode(), TRANSPARENT);
    }
    EXPECT_EQ(Current(dc, OBJ_FONT), hOriginal);
    EXPECT_EQ(dc.GetTextColor(), RGB(7, 7, 7));
    EXPECT_EQ(dc.GetBkMode(), OPAQUE);
}

TEST(GdiScopes, FontScopeWithoutFontTakesTheRegularFont)
{
    CSurface surface(4, 4, 0);
    const HGDIOBJ hOriginal = Current(surface.m_dc, OBJ_FONT);
    {
        CKVXPFontScope scope(&surface.m_dc, static_cast<CFont*>(nullptr));
        EXPECT_NE(Current(surface.m_dc, OBJ_FONT), hOriginal);
    }
    EXPECT_EQ(Current(surface.m_dc, OBJ_FONT), hOriginal);
}

TEST(GdiScopes, TextColorScopeSkipsNoneAndDefault)
{
    CSurface surface(4, 4, 0);
    CDC& dc = surface.m_dc;
    dc.SetTextColor(RGB(1, 1, 1));
    dc.SetBkColor(RGB(2, 2, 2));
    {
        CKVXPTextColorScope scope(&dc, 0xFF000000, CLR_NONE_VALUE);
        EXPECT_EQ(dc.GetTextColor(), RGB(1, 1, 1));
        EXPECT_EQ(dc.GetBkColor(), RGB(2, 2, 2));
        dc.SetTextColor(RGB(3, 3, 3));
    }
    EXPECT_EQ(dc.GetTextColor(), RGB(3, 3, 3));
    {
        CKVXPTextColorScope scope(&dc, RGB(100, 0, 0), RGB(0, 100, 0));
        EXPECT_EQ(dc.GetTextColor(), RGB(100, 0, 0));
        EXPECT_EQ(dc.GetBkColor(), RGB(0, 100, 0));
    }
    EXPECT_EQ(dc.GetTextColor(), RGB(3, 3, 3));
    EXPECT_EQ(dc.GetBkColor(), RGB(2, 2, 2));
}

namespace
{
const DWORD BLUE_PIXEL = 0xFF0000FF;

// A red line along row 7 of the target from x 8 to 19, drawn through an alpha DC over (5, 5, 25, 15).
void DrawRedLine(CSurface& target, double dblOpacity, BOOL bOpaque, const CRect& rect = CRect(5, 5, 25, 15))
{
    CKVXPAlphaDC dc(&target.m_dc, rect, dblOpacity);
    if (bOpaque)
        dc.SetOpaque();
    CPen pen(PS_SOLID, 1, RGB(255, 0, 0));
    CPen* pOld = dc.SelectObject(&pen);
    dc.MoveTo(8, 7);
    dc.LineTo(20, 7);
    dc.SelectObject(pOld);
}

void ExpectNear(DWORD dwPixel, int r, int g, int b)
{
    EXPECT_NEAR(Channel(dwPixel, 16), r, 2) << std::hex << dwPixel;
    EXPECT_NEAR(Channel(dwPixel, 8), g, 2) << std::hex << dwPixel;
    EXPECT_NEAR(Channel(dwPixel, 0), b, 2) << std::hex << dwPixel;
}
}  // namespace

TEST(AlphaDC, HalfOpacityBlendsOnlyWhatWasDrawn)
{
    CSurface target(30, 20, BLUE_PIXEL);
    CKeep blending(GetGlobalData()->m_bOsAlphaBlending, TRUE);
    DrawRedLine(target, 0.5, FALSE);
    for (int x = 8; x < 20; x++)
        ExpectNear(target.At(x, 7), 127, 0, 128);
    for (const POINT pt : {POINT{7, 7}, POINT{20, 7}, POINT{10, 6}, POINT{10, 8}, POINT{5, 5}, POINT{24, 14},
                           POINT{2, 7}})
        EXPECT_EQ(target.At(pt.x, pt.y), BLUE_PIXEL) << pt.x << "," << pt.y;
}

TEST(AlphaDC, OpaqueLaysTheWholeRectangleOver)
{
    CSurface target(30, 20, BLUE_PIXEL);
    CKeep blending(GetGlobalData()->m_bOsAlphaBlending, TRUE);
    DrawRedLine(target, 0.5, TRUE);
    ExpectNear(target.At(10, 7), 127, 0, 128);
    ExpectNear(target.At(10, 6), 0, 0, 128);
    ExpectNear(target.At(24, 14), 0, 0, 128);
    EXPECT_EQ(target.At(4, 4), BLUE_PIXEL);
    EXPECT_EQ(target.At(25, 15), BLUE_PIXEL);
}

TEST(AlphaDC, ZeroOpacityOrEmptyRectangleLeavesTheTarget)
{
    struct Case
    {
        double dblOpacity;
        CRect rect;
    } cases[] = {{0.0, CRect(5, 5, 25, 15)}, {1.0, CRect(5, 5, 5, 15)}, {1.0, CRect(5, 5, 25, 5)}};
    for (const Case& c : cases)
    {
        CSurface target(30, 20, BLUE_PIXEL);
        DrawRedLine(target, c.dblOpacity, TRUE, c.rect);
        for (int x = 0; x < 30; x++)
            EXPECT_EQ(target.At(x, 7), BLUE_PIXEL) << x;
    }
}

TEST(AlphaDC, FollowsTheTargetsMapping)
{
    CSurface target(30, 20, BLUE_PIXEL);
    CKeep blending(GetGlobalData()->m_bOsAlphaBlending, TRUE);
    // Logical (0, 0) of the target is device (10, 4).
    target.m_dc.SetViewportOrg(10, 4);
    {
        CKVXPAlphaDC dc(&target.m_dc, CRect(0, 0, 10, 10), 1.0);
        dc.FillSolidRect(CRect(2, 3, 4, 4), RGB(0, 255, 0));
    }
    ExpectNear(target.At(12, 7), 0, 255, 0);
    ExpectNear(target.At(13, 7), 0, 255, 0);
    EXPECT_EQ(target.At(14, 7), BLUE_PIXEL);
    EXPECT_EQ(target.At(2, 3), BLUE_PIXEL);
}

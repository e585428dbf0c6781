#include "mfc/mfc.h"
#include <gtest/gtest.h>

#include "core/Utilities.h"
#include "graphics/ComplexGeometry.h"
#include "graphics/FilterEffect.h"
#include "graphics/GaussianBlurEffect.h"
#include "graphics/GeometryGroup.h"
#include "graphics/GraphicsManagerGDI.h"
#include "graphics/PolygonGeometry.h"
#include "graphics/TextFormat.h"
#include "resources/library/LibraryResources.h"
#include "tests/graphics/DibCanvas.h"
#include "themes/DrawHelper.h"
#include "themes/ImageStrip.h"
#include "themes/PngImage.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{


// Opens the helpers that choose pens and arc end points.
class CInspectedManagerGDI : public CKVXPGraphicsManagerGDI
{
public:
    using CKVXPGraphicsManagerGDI::CKVXPGraphicsManagerGDI;
    using CKVXPGraphicsManagerGDI::GetArcRadialPoint;
    using CKVXPGraphicsManagerGDI::GetPen;
};

// Records the images drawn, as an image brush tiles them.
class CImageRecordingManagerGDI : public CKVXPGraphicsManagerGDI
{
public:
    using CKVXPGraphicsManagerGDI::CKVXPGraphicsManagerGDI;

    struct CDrawnImage
    {
        CKVXPPoint pt;
        CKVXPSize size;
        CKVXPRect rectSrc;
    };

    void DrawImage(const CKVXPImage& /*image*/, const CKVXPPoint& ptDest, const CKVXPSize& sizeDest, double /*dblOpacity*/,
                   int /*nInterpolationMode*/, const CKVXPRect& rectSrc) override
    {
        m_drawn.push_back({ptDest, sizeDest, rectSrc});
    }

    std::vector<CDrawnImage> m_drawn;
};

BOOL IsNear(COLORREF clr, COLORREF clrExpected, int nTolerance)
{
    return std::abs(GetRValue(clr) - GetRValue(clrExpected)) <= nTolerance && std::abs(GetGValue(clr) - GetGValue(clrExpected)) <= nTolerance &&
           std::abs(GetBValue(clr) - GetBValue(clrExpected)) <= nTolerance;
}

// The box around every pixel that is not white.
CRect GetInkRect(const CDibCanvas& canvas)
{
    CRect rectInk;
    for (int y = 0; y < canvas.m_cy; y++)
    {
        for (int x = 0; x < canvas.m_cx; x++)
        {
            if (canvas.At(x, y) != kWhite)
                rectInk.UnionRect(rectInk.IsRectEmpty() ? CRect(x, y, x + 1, y + 1) : rectInk, CRect(x, y, x + 1, y + 1));
        }
    }
    return rectInk;
}

// Restores the class-wide transparency setting after a test.
class CTransparencyOn
{
public:
    CTransparencyOn() : m_bOld(CKVXPGraphicsManagerGDI::IsTransparencyEnabled()) { CKVXPGraphicsManagerGDI::EnableTransparency(TRUE); }
    ~CTransparencyOn() { CKVXPGraphicsManagerGDI::EnableTransparency(m_bOld); }

private:
    BOOL m_bOld;
};

// A 32-bit bitmap of one opaque colour; the caller deletes it.
HBITMAP CreateSolidBitmap(int cx, int cy, DWORD dwPixel)
{
    LPVOID pv = nullptr;
    const HBITMAP hbmp = CKVXPDrawHelper::CreateDib32(CSize(cx, cy), &pv);
    for (int i = 0; i < cx * cy; i++)
        static_cast<DWORD*>(pv)[i] = dwPixel;
    return hbmp;
}

} // namespace

TEST(GraphicsManagerGDIOutlines, PenWidthIsRoundedAndDashedWidePensAreGeometric)
{
    CDibCanvas canvas(10, 10);
    CInspectedManagerGDI manager(&canvas.m_dc, FALSE);
    const CKVXPStrokeStyle dashed(0, 0, 0, 0, 10.0f, CKVXPStrokeStyle::DASH_STYLE_DASH);
    const CKVXPStrokeStyle custom(0, 0, 0, 0, 10.0f, CKVXPStrokeStyle::DASH_STYLE_CUSTOM);

    struct Case
    {
        double dblWidth;
        const CKVXPStrokeStyle* pStyle;
        int nExpectedWidth;
        int nExpectedStyle;
        BOOL bGeometric;
    };
    const Case cases[] = {
        {0.3, nullptr, 1, PS_SOLID, FALSE}, {2.5, nullptr, 3, PS_SOLID, FALSE}, {2.5, &dashed, 3, PS_DASH, TRUE},
        {1.0, &dashed, 1, PS_DASH, FALSE},  {2.0, &custom, 2, PS_SOLID, FALSE},
    };
    for (const Case& c : cases)
    {
        CKVXPBrush brush{CKVXPColor(kRed)};
        const HPEN hPen = manager.GetPen(brush, c.dblWidth, c.pStyle);
        ASSERT_NE(hPen, nullptr);
        EXPECT_EQ(brush.GetPenWidth(), c.nExpectedWidth) << c.dblWidth;
        if (c.bGeometric)
        {
            EXTLOGPEN pen{};
            ASSERT_GT(::GetObject(hPen, sizeof(pen), &pen), 0);
            EXPECT_EQ(pen.elpPenStyle & PS_TYPE_MASK, static_cast<DWORD>(PS_GEOMETRIC));
            EXPECT_EQ(pen.elpPenStyle & PS_STYLE_MASK, static_cast<DWORD>(c.nExpectedStyle));
            EXPECT_EQ(pen.elpWidth, static_cast<DWORD>(c.nExpectedWidth));
        }
        else
        {
            LOGPEN pen{};
            ASSERT_EQ(::GetObject(hPen, sizeof(pen), &pen), static_cast<int>(sizeof(pen)));
            EXPECT_EQ(pen.lopnStyle, static_cast<UINT>(c.nExpectedStyle)) << c.dblWidth;
            EXPECT_EQ(pen.lopnWidth.x, c.nExpectedWidth) << c.dblWidth;
        }
        // The same request reuses the pen.
        EXPECT_EQ(manager.GetPen(brush, c.dblWidth, c.pStyle), hPen);
    }
}

TEST(GraphicsManagerGDIOutlines, LinesTakeThePenNearTheAxesAndWhenWide)
{
    CDibCanvas canvas(60, 40);
    {
        CKVXPGraphicsManagerGDI manager(&canvas.m_dc, FALSE);
        CKVXPBrush brRed{CKVXPColor(kRed)};
        // Less than 0.1 apart in y: a crisp pen line on row 10.
        manager.DrawLine(CKVXPPoint(10, 10.05), CKVXPPoint(50, 10), brRed, 1.0);
        EXPECT_EQ(brRed.GetPenWidth(), 1);

        // Slanted and thin: the smooth line, which makes no pen.
        CKVXPBrush brBlue{CKVXPColor(kBlue)};
        manager.DrawLine(CKVXPPoint(10, 20), CKVXPPoint(50, 30), brBlue, 1.0);
        EXPECT_EQ(brBlue.GetNativeHandle(), nullptr);

        // Wide lines always take the pen.
        CKVXPBrush brWide{CKVXPColor(kBlue)};
        manager.DrawLine(CKVXPPoint(10, 35), CKVXPPoint(50, 37), brWide, 2.0);
        EXPECT_EQ(brWide.GetPenWidth(), 2);
    }
    EXPECT_EQ(canvas.At(30, 10), kRed);
    EXPECT_EQ(canvas.At(30, 11), kWhite);
    EXPECT_EQ(canvas.At(30, 9), kWhite);
    EXPECT_NE(canvas.At(30, 25), kWhite);
}

TEST(GraphicsManagerGDIOutlines, PolylinesScatterAndRectangles)
{
    CDibCanvas canvas(60, 60);
    CKVXPBrush brRed{CKVXPColor(kRed)};
    CKVXPBrush brBlue{CKVXPColor(kBlue)};
    {
        CKVXPGraphicsManagerGDI manager(&canvas.m_dc, FALSE);
        CKVXPPointsArray arLines;
        arLines.Add(CKVXPPoint(5, 5));
        arLines.Add(CKVXPPoint(25, 5));
        arLines.Add(CKVXPPoint(25, 25));
        manager.DrawLines(arLines, brRed, 1.0);

        CKVXPPointsArray arOne;
        arOne.Add(CKVXPPoint(5, 5));
        CKVXPBrush brUnused{CKVXPColor(kBlue)};
        manager.DrawLines(arOne, brUnused, 1.0);  // one point is no line
        EXPECT_EQ(brUnused.GetNativeHandle(), nullptr);

        // The cross's pen is a quarter of the marker size, at least one pixel.
        CKVXPPointsArray arScatter;
        arScatter.Add(CKVXPPoint(45, 45));
        CKVXPBrush brSmall{CKVXPColor(kBlue)};
        manager.DrawScatter(arScatter, brSmall, 2.0);
        EXPECT_EQ(brSmall.GetPenWidth(), 1);
        manager.DrawScatter(arScatter, brBlue, 12.0);
        EXPECT_EQ(brBlue.GetPenWidth(), 3);

        manager.DrawRectangle(CKVXPRect(5.7, 35.2, 25.9, 55.0), brRed, 1.0);
    }
    EXPECT_EQ(canvas.At(15, 5), kRed);
    EXPECT_EQ(canvas.At(25, 15), kRed);
    EXPECT_EQ(canvas.At(15, 15), kWhite);

    EXPECT_EQ(canvas.At(35, 45), kBlue);  // arm of the cross, 10 to the left
    EXPECT_EQ(canvas.At(45, 35), kBlue);
    EXPECT_EQ(canvas.At(38, 38), kWhite);

    EXPECT_EQ(canvas.At(5, 45), kRed);  // truncated left edge
    EXPECT_EQ(canvas.At(15, 35), kRed);
    EXPECT_EQ(canvas.At(15, 45), kWhite);
}

TEST(GraphicsManagerGDIOutlines, ArcsRunBetweenTheirRadialPoints)
{
    const CKVXPEllipse circle(CKVXPPoint(50, 50), 10, 10);
    EXPECT_EQ(CInspectedManagerGDI::GetArcRadialPoint(circle, 0.0), CPoint(60, 50));
    EXPECT_EQ(CInspectedManagerGDI::GetArcRadialPoint(circle, 90.0), CPoint(50, 40));
    EXPECT_EQ(CInspectedManagerGDI::GetArcRadialPoint(CKVXPEllipse(CKVXPPoint(50, 50), 20, 10), 180.0), CPoint(30, 50));

    CDibCanvas canvas(100, 100);
    {
        CKVXPGraphicsManagerGDI manager(&canvas.m_dc, FALSE);
        CKVXPBrush brRed{CKVXPColor(kRed)};
        manager.DrawArc(circle, 0.0, 90.0, FALSE, brRed, 2.0);
        EXPECT_EQ(brRed.GetPenWidth(), 2);

        CKVXPBrush brNone{CKVXPColor(kBlue)};
        manager.DrawArc(CKVXPEllipse(CKVXPPoint(50, 50), 0, 10), 0.0, 90.0, FALSE, brNone, 2.0);
        manager.DrawArcBetweenPoints(CKVXPPoint(20, 20), CKVXPPoint(20, 20), CKVXPSize(5, 5), FALSE, FALSE, brNone, 2.0);
        EXPECT_EQ(brNone.GetNativeHandle(), nullptr);
    }
    // The upper right quarter, counter-clockwise from the right.
    EXPECT_NE(canvas.At(57, 43), kWhite);
    EXPECT_EQ(canvas.At(43, 57), kWhite);
    EXPECT_EQ(canvas.At(43, 43), kWhite);
    EXPECT_EQ(canvas.At(57, 57), kWhite);
}

TEST(GraphicsManagerGDIOutlines, ArcBetweenPointsDrawsTheHalfCircleOnTheChord)
{
    CDibCanvas canvas(60, 60);
    {
        CKVXPGraphicsManagerGDI manager(&canvas.m_dc, FALSE);
        manager.EnableAntialiasing(FALSE);
        CKVXPBrush brRed{CKVXPColor(kRed)};
        manager.DrawArcBetweenPoints(CKVXPPoint(10, 30), CKVXPPoint(50, 30), CKVXPSize(20, 20), TRUE, FALSE, brRed, 1.0);
    }
    // Clockwise on the screen from the left end to the right end passes over the top.
    EXPECT_EQ(canvas.At(30, 10), kRed);
    EXPECT_EQ(canvas.At(30, 50), kWhite);
}

TEST(GraphicsManagerGDIOutlines, RectangleGeometriesAreFramedWithTheLineWidth)
{
    CDibCanvas canvas(40, 40);
    {
        CKVXPGraphicsManagerGDI manager(&canvas.m_dc, FALSE);
        CKVXPBrush brRed{CKVXPColor(kRed)};
        CKVXPRectangleGeometry rect(CKVXPRect(5, 5, 35, 35));
        manager.DrawGeometry(rect, brRed, 3.0);
        EXPECT_EQ(brRed.GetPenWidth(), 0);  // a solid brush frames it
    }
    EXPECT_EQ(canvas.At(5, 20), kRed);
    EXPECT_EQ(canvas.At(7, 20), kRed);
    EXPECT_EQ(canvas.At(8, 20), kWhite);
    EXPECT_EQ(canvas.At(20, 34), kRed);
    EXPECT_EQ(canvas.At(20, 20), kWhite);
}

TEST(GraphicsManagerGDIOutlines, PolygonGeometriesAreDrawnEdgeByEdge)
{
    CDibCanvas canvas(40, 40);
    CKVXPPointsArray arPoints;
    for (const CKVXPPoint& pt : {CKVXPPoint(5, 5), CKVXPPoint(30, 5), CKVXPPoint(30, 30)})
        arPoints.Add(pt);
    {
        CKVXPGraphicsManagerGDI manager(&canvas.m_dc, FALSE);
        CKVXPBrush brRed{CKVXPColor(kRed)};
        manager.DrawGeometry(CKVXPPolygonGeometry(arPoints, FALSE), brRed, 3.0);
        EXPECT_EQ(brRed.GetPenWidth(), 3);
        CKVXPBrush brBlue{CKVXPColor(kBlue)};
        manager.DrawGeometry(CKVXPPolygonGeometry(arPoints, TRUE), brBlue, 1.0);
    }
    EXPECT_EQ(canvas.At(18, 5), kBlue);   // the thin closed outline over the wide open one
    EXPECT_EQ(canvas.At(18, 6), kRed);
    EXPECT_EQ(canvas.At(30, 18), kBlue);
    EXPECT_NE(canvas.At(18, 18), kWhite); // the closing diagonal
    EXPECT_EQ(canvas.At(10, 25), kWhite);
}

TEST(GraphicsManagerGDIOutlines, PathsAreDrawnSegmentBySegment)
{
    CDibCanvas canvas(60, 60);
    {
        CKVXPGraphicsManagerGDI manager(&canvas.m_dc, FALSE);
        manager.EnableAntialiasing(FALSE);
        CKVXPComplexGeometry path;
        path.SetStart(CKVXPPoint(10, 50));
        path.AddLine(CKVXPPoint(10, 30));
        path.AddArc(CKVXPPoint(50, 30), CKVXPSize(20, 20), TRUE, FALSE);
        path.SetClosed(FALSE);
        CKVXPBrush brRed{CKVXPColor(kRed)};
        manager.DrawGeometry(path, brRed, 1.0);
    }
    EXPECT_EQ(canvas.At(10, 40), kRed);   // the line
    EXPECT_EQ(canvas.At(30, 10), kRed);   // the top of the half circle
    EXPECT_EQ(canvas.At(30, 50), kWhite); // open: no closing edge along the bottom
}

TEST(GraphicsManagerGDIOutlines, GroupsLeaveNoRegionsInTheirMembers)
{
    CDibCanvas canvas(40, 40);
    CKVXPRectangleGeometry rect1(CKVXPRect(2, 2, 18, 18));
    CKVXPRectangleGeometry rect2(CKVXPRect(22, 22, 38, 38));
    CKVXPGeometryGroup group;
    group.AddGeometry(&rect1);
    group.AddGeometry(&rect2);
    {
        CKVXPGraphicsManagerGDI manager(&canvas.m_dc, FALSE);
        CKVXPBrush brRed{CKVXPColor(kRed)};
        manager.DrawGeometry(group, brRed, 2.0);
        EXPECT_EQ(rect1.GetNativeHandle(), nullptr);
        EXPECT_EQ(rect2.GetManager(), nullptr);
    }
    EXPECT_EQ(canvas.At(2, 10), kRed);
    EXPECT_EQ(canvas.At(37, 30), kRed);
    EXPECT_EQ(canvas.At(10, 10), kWhite);
}

TEST(GraphicsManagerGDIOutlines, CombinedGeometriesKeepTheirRegion)
{
    CDibCanvas canvas(40, 40);
    CKVXPGraphicsManagerGDI manager(&canvas.m_dc, FALSE);
    CKVXPRectangleGeometry rect1(CKVXPRect(0, 0, 10, 10));
    CKVXPRectangleGeometry rect2(CKVXPRect(20, 20, 30, 30));
    CKVXPGeometry combined;

    ASSERT_TRUE(manager.CombineGeometry(combined, rect1, rect2, RGN_OR));
    CKVXPRect rectBounds;
    ASSERT_TRUE(manager.GetGeometryBoundingRect(combined, rectBounds));
    EXPECT_EQ(rectBounds, CKVXPRect(0, 0, 30, 30));

    // Disjoint rectangles have no common part.
    EXPECT_FALSE(manager.CombineGeometry(combined, rect1, rect2, RGN_AND));
    EXPECT_EQ(combined.GetNativeHandle(), nullptr);
}

TEST(GraphicsManagerGDIOutlines, ImageOffScreenManagerDeliversItsPicture)
{
    CDibCanvas canvas(40, 40);
    CKVXPGraphicsManagerGDI manager(&canvas.m_dc, FALSE);
    CKVXPImage image;
    EXPECT_EQ(manager.CreateImageOffScreenManager(CKVXPRect(0, 0, 0, 10), image), nullptr);

    CKVXPGraphicsManager* pOff = manager.CreateImageOffScreenManager(CKVXPRect(0, 0, 8, 6), image);
    ASSERT_NE(pOff, nullptr);
    pOff->Clear(CKVXPColor(kRed));
    delete pOff;
    EXPECT_EQ(manager.GetImageSize(image), CKVXPSize(8, 6));

    manager.DrawImage(image, CKVXPPoint(10, 10));
    EXPECT_EQ(canvas.At(10, 10), kRed);
    EXPECT_EQ(canvas.At(17, 15), kRed);
    EXPECT_EQ(canvas.At(18, 15), kWhite);
}

TEST(GraphicsManagerGDILayers, EffectLayersShowOnlyWhatIsDrawnIntoThem)
{
    CDibCanvas canvas(20, 20, kBlue);
    CKVXPGraphicsManagerGDI manager(&canvas.m_dc, FALSE);
    CKVXPGraphicsManager* pLayer = manager.BeginOffScreenLayer(new CKVXPFilterEffect(CKVXPRect(4, 4, 14, 14)));
    ASSERT_NE(nullptr, pLayer);
    pLayer->FillRectangle(CKVXPRect(8, 8, 12, 12), CKVXPBrush(CKVXPColor(kRed)));
    pLayer->FillRectangle(CKVXPRect(4, 4, 6, 6), CKVXPBrush(CKVXPColor(RGB(0, 0, 0))));
    manager.EndOffScreenLayers();

    EXPECT_EQ(kRed, canvas.At(9, 9));
    EXPECT_EQ(kRed, canvas.At(11, 11));
    EXPECT_EQ(RGB(0, 0, 0), canvas.At(5, 5));
    // The rest of the layer lets what lies beneath show.
    EXPECT_EQ(kBlue, canvas.At(7, 7));
    EXPECT_EQ(kBlue, canvas.At(13, 13));
    EXPECT_EQ(kBlue, canvas.At(2, 2));
    EXPECT_EQ(0, manager.GetLayerCount());
}

TEST(GraphicsManagerGDILayers, ShadowLayersFallWhereTheirOffsetMovesThem)
{
    CDibCanvas canvas(24, 24, kBlue);
    CKVXPGraphicsManagerGDI manager(&canvas.m_dc, FALSE);
    auto* pShadow = new CKVXPDropShadowEffect(CKVXPRect(2, 2, 10, 6), CKVXPPoint(6, 10));
    pShadow->SetShadow(0.0, CKVXPColor(kRed));
    CKVXPGraphicsManager* pLayer = manager.BeginOffScreenLayer(pShadow);
    ASSERT_NE(nullptr, pLayer);
    pLayer->FillRectangle(CKVXPRect(2, 2, 10, 6), CKVXPBrush(CKVXPColor(RGB(0, 255, 0))));
    manager.EndOffScreenLayers();

    EXPECT_EQ(kRed, canvas.At(9, 13));
    EXPECT_EQ(kRed, canvas.At(15, 15));
    EXPECT_EQ(kBlue, canvas.At(7, 13));
    EXPECT_EQ(kBlue, canvas.At(9, 11));
    EXPECT_EQ(kBlue, canvas.At(16, 13));
    EXPECT_EQ(kBlue, canvas.At(9, 16));
    EXPECT_EQ(kBlue, canvas.At(3, 3));
}

TEST(GraphicsManagerGDIText, SizesWrapAndLineFeeds)
{
    CDibCanvas canvas(10, 10);
    CKVXPGraphicsManagerGDI manager(&canvas.m_dc, FALSE);
    CKVXPTextFormat format(_T("Arial"), 12.0f);

    const CKVXPSize sizeLine = manager.GetTextSize(_T("Hello"), format);
    EXPECT_GT(sizeLine.width, 0.0);
    EXPECT_GT(sizeLine.height, 0.0);

    const CKVXPSize sizeTwoLines = manager.GetTextSize(_T("Hello\nHello"), format);
    EXPECT_EQ(sizeTwoLines.width, sizeLine.width);
    EXPECT_EQ(sizeTwoLines.height, 2 * sizeLine.height);

    CKVXPTextFormat wrapped(_T("Arial"), 12.0f);
    wrapped.SetWordWrap();
    EXPECT_EQ(manager.GetTextSize(_T("Hello world"), wrapped, 0.0), CKVXPSize());
    const CKVXPSize sizeWrapped = manager.GetTextSize(_T("Hello world"), wrapped, sizeLine.width + 2);
    EXPECT_EQ(sizeWrapped.height, 2 * sizeLine.height);

    CKVXPTextFormat turned(_T("Arial"), 12.0f);
    turned.SetDrawingAngle(90.0);
    const CKVXPSize sizeTurned = manager.GetTextSize(_T("Hello"), turned);
    EXPECT_NEAR(sizeTurned.width, sizeLine.height, 1e-6);
    EXPECT_NEAR(sizeTurned.height, sizeLine.width, 1e-6);
    EXPECT_EQ(manager.GetTextSize(_T("Hello"), turned, 0.0, TRUE), sizeLine);
}

TEST(GraphicsManagerGDIText, FormatWithoutSizeOrFamilyTakesTheUserInterfaceFont)
{
    CDibCanvas canvas(10, 10);
    CKVXPGraphicsManagerGDI manager(&canvas.m_dc, FALSE);
    CKVXPTextFormat format;
    const HFONT hFont = static_cast<HFONT>(manager.CreateTextFormat(format));
    ASSERT_NE(hFont, nullptr);
    CFont* pFontUI = GetUtilities()->GetRegularFont(AfxGetMainWnd());
    ASSERT_NE(pFontUI, nullptr);

    LOGFONTW lf{};
    LOGFONTW lfUI{};
    ASSERT_NE(::GetObjectW(hFont, sizeof(lf), &lf), 0);
    ASSERT_NE(::GetObjectW(pFontUI->GetSafeHandle(), sizeof(lfUI), &lfUI), 0);
    EXPECT_STREQ(lf.lfFaceName, lfUI.lfFaceName);
    EXPECT_EQ(lf.lfHeight, lfUI.lfHeight);
    EXPECT_GT(manager.GetTextSize(_T("Hello"), format).width, 0.0);
}

TEST(GraphicsManagerGDIText, RotatedTextIsCentredInItsRectangle)
{
    CDibCanvas canvas(100, 100);
    CKVXPBrush brRed{CKVXPColor(kRed)};
    CKVXPTextFormat format(_T("Arial"), 16.0f);
    format.SetTextAlignment(CKVXPTextFormat::TEXT_ALIGNMENT_CENTER);
    format.SetTextVerticalAlignment(CKVXPTextFormat::TEXT_VERTICAL_ALIGNMENT_CENTER);
    format.SetDrawingAngle(90.0);
    {
        CKVXPGraphicsManagerGDI manager(&canvas.m_dc, FALSE);
        manager.DrawText(_T("MMMMMM"), CKVXPRect(0, 0, 100, 100), format, brRed);
    }

    const CRect rectInk = GetInkRect(canvas);
    ASSERT_FALSE(rectInk.IsRectEmpty());
    EXPECT_GT(rectInk.Height(), rectInk.Width());  // written upwards
    EXPECT_NEAR(rectInk.CenterPoint().x, 50, 6);
    EXPECT_NEAR(rectInk.CenterPoint().y, 50, 6);
}

TEST(GraphicsManagerGDIText, TextIsAlignedInItsRectangle)
{
    CDibCanvas canvas(100, 60);
    CKVXPBrush brRed{CKVXPColor(kRed)};
    CKVXPTextFormat format(_T("Arial"), 16.0f);
    format.SetTextAlignment(CKVXPTextFormat::TEXT_ALIGNMENT_TRAILING);
    format.SetTextVerticalAlignment(CKVXPTextFormat::TEXT_VERTICAL_ALIGNMENT_BOTTOM);
    {
        CKVXPGraphicsManagerGDI manager(&canvas.m_dc, FALSE);
        manager.DrawText(_T("MM"), CKVXPRect(10, 10, 90, 50), format, brRed);
    }

    const CRect rectInk = GetInkRect(canvas);
    ASSERT_FALSE(rectInk.IsRectEmpty());
    EXPECT_LE(rectInk.right, 90);
    EXPECT_GE(rectInk.right, 84);
    EXPECT_LE(rectInk.bottom, 50);
    EXPECT_GE(rectInk.bottom, 38);
    EXPECT_GT(rectInk.left, 50);
}

TEST(GraphicsManagerGDIFills, ImageBrushTilesAreCutAtTheEdges)
{
    CDibCanvas canvas(60, 60);
    const HBITMAP hbmp = CreateSolidBitmap(16, 16, 0xFFFF0000);
    {
        CImageRecordingManagerGDI manager(&canvas.m_dc, FALSE);
        CKVXPBrush brush;
        brush.SetImage(CKVXPImage(hbmp, FALSE, FALSE));
        manager.FillRectangle(CKVXPRect(0, 0, 40, 20), brush);

        struct Tile
        {
            double x, y, cx, cy;
        };
        const Tile expected[] = {{0, 0, 16, 16}, {0, 16, 16, 4}, {16, 0, 16, 16}, {16, 16, 16, 4}, {32, 0, 8, 16}, {32, 16, 8, 4}};
        ASSERT_EQ(manager.m_drawn.size(), std::size(expected));
        for (size_t i = 0; i < manager.m_drawn.size(); i++)
        {
            const auto& drawn = manager.m_drawn[i];
            EXPECT_EQ(drawn.pt, CKVXPPoint(expected[i].x, expected[i].y)) << i;
            EXPECT_EQ(drawn.size, CKVXPSize(expected[i].cx, expected[i].cy)) << i;
            EXPECT_EQ(drawn.rectSrc, CKVXPRect(0, 0, expected[i].cx, expected[i].cy)) << i;
        }
    }
    ::DeleteObject(hbmp);
}

TEST(GraphicsManagerGDIFills, PlainGradientsByType)
{
    CDibCanvas canvas(100, 100);
    CKVXPGraphicsManagerGDI manager(&canvas.m_dc, FALSE);

    // Equal colours fill solid.
    manager.FillRectangle(CKVXPRect(0, 0, 50, 50), CKVXPBrush(CKVXPColor(kRed), CKVXPColor(kRed), CKVXPBrush::BRUSH_GRADIENT_VERTICAL));
    EXPECT_EQ(canvas.At(0, 0), kRed);
    EXPECT_EQ(canvas.At(25, 25), kRed);
    EXPECT_EQ(canvas.At(49, 49), kRed);

    // An unknown type draws nothing.
    manager.FillRectangle(CKVXPRect(50, 0, 100, 50), CKVXPBrush(CKVXPColor(kRed), CKVXPColor(kBlue), 20));
    EXPECT_EQ(canvas.At(75, 25), kWhite);

    // Vertical: colour 2 at the top, colour 1 at the bottom.
    manager.FillRectangle(CKVXPRect(0, 50, 50, 100), CKVXPBrush(CKVXPColor(kRed), CKVXPColor(kBlue), CKVXPBrush::BRUSH_GRADIENT_VERTICAL));
    EXPECT_TRUE(IsNear(canvas.At(25, 50), kBlue, 12));
    EXPECT_TRUE(IsNear(canvas.At(25, 99), kRed, 12));

    // The radial centre falls back to the middle blend: colour 1 outside, colour 2 at the centre.
    manager.FillRectangle(CKVXPRect(50, 50, 100, 100),
                          CKVXPBrush(CKVXPColor(kRed), CKVXPColor(kBlue), CKVXPBrush::BRUSH_GRADIENT_RADIAL_CENTER));
    EXPECT_TRUE(IsNear(canvas.At(75, 50), kRed, 16));
    EXPECT_TRUE(IsNear(canvas.At(75, 75), kBlue, 16));
    EXPECT_TRUE(IsNear(canvas.At(75, 99), kRed, 16));
}

TEST(GraphicsManagerGDIFills, PipeWithWhiteTakesTheLightenedColourInTheMiddle)
{
    CDibCanvas canvas(100, 20);
    {
        CKVXPGraphicsManagerGDI manager(&canvas.m_dc, FALSE);
        manager.FillRectangle(CKVXPRect(0, 0, 100, 20),
                              CKVXPBrush(CKVXPColor(kBlue), CKVXPColor(kWhite), CKVXPBrush::BRUSH_GRADIENT_PIPE_HORIZONTAL));
    }
    CKVXPColor colorMiddle(kBlue);
    colorMiddle.MakeLighter(0.5);
    EXPECT_TRUE(IsNear(canvas.At(0, 10), kBlue, 12));
    EXPECT_TRUE(IsNear(canvas.At(50, 10), static_cast<COLORREF>(colorMiddle), 12));
    EXPECT_TRUE(IsNear(canvas.At(99, 10), kBlue, 12));
}

TEST(GraphicsManagerGDIFills, TranslucentFillsBlendOnlyWithTransparencyOn)
{
    CDibCanvas canvas(40, 20);
    CKVXPGraphicsManagerGDI manager(&canvas.m_dc, FALSE);
    const CKVXPBrush brHalf(CKVXPColor(kRed), 0.5);

    manager.FillRectangle(CKVXPRect(0, 0, 20, 20), brHalf);
    EXPECT_EQ(canvas.At(10, 10), kRed);

    CTransparencyOn transparency;
    if (!CKVXPGraphicsManagerGDI::IsTransparencyEnabled())
        GTEST_SKIP() << "the system does not blend with alpha";
    manager.FillRectangle(CKVXPRect(20, 0, 40, 20), brHalf);
    EXPECT_TRUE(IsNear(canvas.At(30, 10), RGB(255, 127, 127), 4));

    // Horizontal, half transparent: colour 1 at the left, colour 2 at the right, both over white.
    CDibCanvas canvas2(100, 10);
    CKVXPGraphicsManagerGDI manager2(&canvas2.m_dc, FALSE);
    manager2.FillRectangle(CKVXPRect(0, 0, 100, 10), CKVXPBrush(CKVXPColor(kRed), CKVXPColor(kBlue), CKVXPBrush::BRUSH_GRADIENT_HORIZONTAL, 0.5));
    EXPECT_TRUE(IsNear(canvas2.At(0, 5), RGB(255, 127, 127), 6));
    EXPECT_TRUE(IsNear(canvas2.At(99, 5), RGB(127, 127, 255), 6));
}

TEST(GraphicsManagerGDIFills, GradientPictureReleasesThePenTheBrushHeld)
{
    CTransparencyOn transparency;
    if (!CKVXPGraphicsManagerGDI::IsTransparencyEnabled())
        GTEST_SKIP() << "the system does not blend with alpha";

    CDibCanvas canvas(40, 40);
    CKVXPGraphicsManagerGDI manager(&canvas.m_dc, FALSE);
    CKVXPBrush brush(CKVXPColor(kRed), CKVXPColor(kBlue), CKVXPBrush::BRUSH_GRADIENT_VERTICAL, 0.5);
    manager.DrawRectangle(CKVXPRect(0, 0, 10, 10), brush, 3.0);
    const HGDIOBJ hPen = brush.GetNativeHandle();
    ASSERT_NE(hPen, nullptr);

    manager.FillRectangle(CKVXPRect(0, 0, 40, 40), brush);
    EXPECT_EQ(::GetObjectType(hPen), 0u);  // deleted, not lost
    EXPECT_EQ(brush.GetNativeHandle(), nullptr);
    EXPECT_EQ(brush.GetManager(), &manager);
    EXPECT_NE(brush.GetImageStrip()->GetImageWell(), nullptr);

    // Fill after fill, pen after fill: the process keeps the same number of GDI objects.
    const DWORD nBefore = ::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS);
    for (int i = 0; i < 5; i++)
    {
        manager.DrawRectangle(CKVXPRect(0, 0, 10, 10), brush, 3.0);
        manager.FillRectangle(CKVXPRect(0, 0, 40, 40), brush);
        brush.SetOpacity(0.5);
    }
    EXPECT_EQ(::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS), nBefore);
}

TEST(GraphicsManagerGDIFills, EllipsesAndGeometries)
{
    CDibCanvas canvas(100, 100);
    {
        CKVXPGraphicsManagerGDI manager(&canvas.m_dc, FALSE);
        manager.FillEllipse(CKVXPEllipse(CKVXPPoint(25, 25), 20, 20), CKVXPBrush(CKVXPColor(kRed)));

        // An open polygon has no inside; a closed one with the bevel brush fills plain.
        CKVXPPointsArray arPoints;
        for (const CKVXPPoint& pt : {CKVXPPoint(50, 50), CKVXPPoint(95, 50), CKVXPPoint(95, 95), CKVXPPoint(50, 95)})
            arPoints.Add(pt);
        const CKVXPBrush brBevel(CKVXPColor(kBlue), CKVXPBrush::BRUSH_GRADIENT_BEVEL);
        manager.FillGeometry(CKVXPPolygonGeometry(arPoints, FALSE), brBevel);
        EXPECT_EQ(canvas.At(70, 70), kWhite);
        manager.FillGeometry(CKVXPPolygonGeometry(arPoints, TRUE), brBevel);

        // The bevelled ellipse: a dark rim and a lighter inside.
        manager.FillEllipse(CKVXPEllipse(CKVXPPoint(75, 25), 20, 20), CKVXPBrush(CKVXPColor(kRed), CKVXPBrush::BRUSH_GRADIENT_BEVEL));
    }
    EXPECT_EQ(canvas.At(25, 25), kRed);
    EXPECT_EQ(canvas.At(25, 8), kRed);
    EXPECT_EQ(canvas.At(8, 8), kWhite);

    EXPECT_EQ(canvas.At(52, 52), kBlue);
    EXPECT_EQ(canvas.At(92, 92), kBlue);

    EXPECT_NE(canvas.At(75, 25), kWhite);
    EXPECT_EQ(canvas.At(58, 8), kWhite);
}

namespace
{

// A bitmap file image in memory: file header, info header, optional colour table and rows.
std::vector<BYTE> MakeBitmapFile(int cx, int cy, WORD nBits, const std::vector<RGBQUAD>& colors, const std::vector<BYTE>& rows)
{
    BITMAPFILEHEADER file{};
    BITMAPINFOHEADER info{};
    info.biSize = sizeof(info);
    info.biWidth = cx;
    info.biHeight = cy;
    info.biPlanes = 1;
    info.biBitCount = nBits;
    info.biCompression = BI_RGB;
    info.biClrUsed = static_cast<DWORD>(colors.size());
    file.bfType = 0x4D42;
    file.bfOffBits = static_cast<DWORD>(sizeof(file) + sizeof(info) + colors.size() * sizeof(RGBQUAD));
    file.bfSize = static_cast<DWORD>(file.bfOffBits + rows.size());

    std::vector<BYTE> data(file.bfSize);
    BYTE* p = data.data();
    std::memcpy(p, &file, sizeof(file));
    std::memcpy(p + sizeof(file), &info, sizeof(info));
    if (!colors.empty())
        std::memcpy(p + sizeof(file) + sizeof(info), colors.data(), colors.size() * sizeof(RGBQUAD));
    std::memcpy(p + file.bfOffBits, rows.data(), rows.size());
    return data;
}

// 8 x 4 pixels, 24 bits: rows of 24 bytes, bottom-up, blue-green-red.
std::vector<BYTE> MakeRedBitmapFile()
{
    std::vector<BYTE> rows;
    for (int i = 0; i < 8 * 4; i++)
        rows.insert(rows.end(), {0, 0, 255});
    return MakeBitmapFile(8, 4, 24, {}, rows);
}

CKVXPSize SizeOfImageFromMemory(CKVXPGraphicsManager& manager, const std::vector<BYTE>& data)
{
    CKVXPImage image;
    image.SetData(data.data(), static_cast<UINT>(data.size()));
    return manager.GetImageSize(image);
}

void WriteDword(std::vector<BYTE>& data, size_t nOffset, DWORD dw)
{
    std::memcpy(data.data() + nOffset, &dw, sizeof(dw));
}

} // namespace

TEST(GraphicsManagerGDIImages, BitmapFileImagesInMemoryAreCheckedBeforeTheyAreRead)
{
    CDibCanvas canvas(40, 40);
    CKVXPGraphicsManagerGDI manager(&canvas.m_dc, FALSE);

    const std::vector<BYTE> good = MakeRedBitmapFile();
    EXPECT_EQ(SizeOfImageFromMemory(manager, good), CKVXPSize(8, 4));

    std::vector<BYTE> short58(good.begin(), good.begin() + 58);
    EXPECT_EQ(SizeOfImageFromMemory(manager, short58), CKVXPSize());

    // Rows cut short: what there is is read, the rest stays black.
    std::vector<BYTE> cut(good.begin(), good.end() - 24);
    EXPECT_EQ(SizeOfImageFromMemory(manager, cut), CKVXPSize(8, 4));

    struct Case
    {
        const char* pszName;
        size_t nOffset;
        DWORD dwValue;
    };
    const Case broken[] = {
        {"header larger than the buffer", 14, 0x10000},
        {"pixel data past the end", 10, static_cast<DWORD>(good.size())},
        {"absurd width", 18, 0x7FFFFFFF},
        {"absurd height", 22, 0x80000001},
        {"no planes", 26, 0x00180000},
        {"unknown depth", 26, 0x00070001},
        {"compressed", 30, BI_RLE8},
        {"colour table beyond the buffer", 46, 200},
    };
    for (const Case& c : broken)
    {
        std::vector<BYTE> data = good;
        WriteDword(data, c.nOffset, c.dwValue);
        EXPECT_EQ(SizeOfImageFromMemory(manager, data), CKVXPSize()) << c.pszName;
    }

    // An 8-bit image with a colour table of two entries.
    std::vector<BYTE> rows8(8 * 8, 1);
    const std::vector<BYTE> indexed = MakeBitmapFile(8, 8, 8, {RGBQUAD{0, 0, 0, 0}, RGBQUAD{255, 0, 0, 0}}, rows8);
    CKVXPImage image;
    image.SetData(indexed.data(), static_cast<UINT>(indexed.size()));
    manager.DrawImage(image, CKVXPPoint(20, 20));
    EXPECT_EQ(canvas.At(21, 21), kBlue);
}

TEST(GraphicsManagerGDIImages, PngFromMemoryAndFromFile)
{
    const HBITMAP hbmp = CreateSolidBitmap(6, 5, 0xFFFF0000);
    CKVXPPngImage png;
    png.Attach(hbmp);
    BYTE* pData = nullptr;
    const int nSize = png.SaveToBuffer(&pData);
    ASSERT_GT(nSize, 0);

    CDibCanvas canvas(40, 40);
    CKVXPGraphicsManagerGDI manager(&canvas.m_dc, FALSE);
    CKVXPImage image;
    image.SetData(pData, static_cast<UINT>(nSize));
    EXPECT_EQ(manager.GetImageSize(image), CKVXPSize(6, 5));
    manager.DrawImage(image, CKVXPPoint(2, 2));
    EXPECT_EQ(canvas.At(2, 2), kRed);
    EXPECT_EQ(canvas.At(7, 6), kRed);
    EXPECT_EQ(canvas.At(8, 6), kWhite);

    wchar_t szDir[MAX_PATH];
    ::GetTempPathW(MAX_PATH, szDir);
    const CString strPath = CString(szDir) + _T("GraphicsManagerGDITest.png");
    CFile file;
    ASSERT_TRUE(file.Open(strPath, CFile::modeCreate | CFile::modeWrite));
    file.Write(pData, static_cast<UINT>(nSize));
    file.Close();
    free(pData);

    CKVXPImage imageFile;
    imageFile.SetPath(strPath);
    EXPECT_EQ(manager.GetImageSize(imageFile), CKVXPSize(6, 5));
    ::DeleteFileW(strPath);
}

TEST(GraphicsManagerGDIImages, RequestedSizeScalesTheStrip)
{
    const HBITMAP hbmp = CreateSolidBitmap(4, 4, 0xFFFF0000);
    CDibCanvas canvas(40, 40);
    {
        CKVXPGraphicsManagerGDI manager(&canvas.m_dc, FALSE);
        CKVXPImage image(hbmp, FALSE, FALSE);
        image.SetSize(CKVXPSize(10, 6));
        EXPECT_EQ(manager.GetImageSize(image), CKVXPSize(10, 6));
        manager.DrawImage(image, CKVXPPoint(0, 0), CKVXPSize(10, 6));
    }
    ::DeleteObject(hbmp);
    EXPECT_EQ(canvas.At(9, 5), kRed);
    EXPECT_EQ(canvas.At(10, 5), kWhite);
}

TEST(GraphicsManagerGDIImages, CopyImageTakesAPartInsideThePicture)
{
    // Left half red, right half blue.
    LPVOID pv = nullptr;
    const HBITMAP hbmp = CKVXPDrawHelper::CreateDib32(CSize(8, 4), &pv);
    for (int i = 0; i < 32; i++)
        static_cast<DWORD*>(pv)[i] = (i % 8) < 4 ? 0xFFFF0000 : 0xFF0000FF;

    CDibCanvas canvas(40, 40);
    {
        CKVXPGraphicsManagerGDI manager(&canvas.m_dc, FALSE);
        CKVXPImage image(hbmp, FALSE, FALSE);
        CKVXPImage part;
        EXPECT_FALSE(manager.CopyImage(image, part, CKVXPRect(20, 20, 30, 30)));

        ASSERT_TRUE(manager.CopyImage(image, part, CKVXPRect(4, 0, 20, 4)));
        EXPECT_EQ(manager.GetImageSize(part), CKVXPSize(4, 4));
        manager.DrawImage(part, CKVXPPoint(0, 0));

        CKVXPImage whole;
        ASSERT_TRUE(manager.CopyImage(image, whole, CKVXPRect()));
        EXPECT_EQ(manager.GetImageSize(whole), CKVXPSize(8, 4));
    }
    ::DeleteObject(hbmp);
    EXPECT_EQ(canvas.At(0, 0), kBlue);
    EXPECT_EQ(canvas.At(3, 3), kBlue);
    EXPECT_EQ(canvas.At(4, 0), kWhite);
}

TEST(GraphicsManagerGDIImages, ResourcesAreFoundAsPngThenAsBitmap)
{
    CDibCanvas canvas(10, 10);
    CKVXPGraphicsManagerGDI manager(&canvas.m_dc, FALSE);

    CKVXPImage badges(IDB_KVXP_BADGES);
    EXPECT_EQ(manager.GetImageSize(badges), CKVXPSize(132, 12));
    CKVXPImage badgesTyped(IDB_KVXP_BADGES, _T("PNG"));
    EXPECT_EQ(manager.GetImageSize(badgesTyped), CKVXPSize(132, 12));

    CKVXPImage lowColor(IDB_KVXP_STD_IMAGES_LOW_COLOR);
    EXPECT_EQ(manager.GetImageSize(lowColor), CKVXPSize(72, 72));

    CKVXPImage missing(1);
    EXPECT_EQ(manager.GetImageSize(missing), CKVXPSize());
}

#include "mfc/mfc.h"
#include <gtest/gtest.h>

#include "graphics/FilterEffect.h"
#include "graphics/GraphicsManager.h"
#include "graphics/TextFormat.h"
#include "tests/TestSupport.h"
#include "tests/graphics/EffectTestDib.h"
#include "tests/graphics/RecordingManager.h"

#include <cmath>
#include <numbers>

namespace
{
const CKVXPBrush& CompositeFillBrush()
{
    static const CKVXPBrush brush(CKVXPColor(RGB(0, 0, 255)));
    return brush;
}

const CKVXPBrush& CompositeLineBrush()
{
    static const CKVXPBrush brush(CKVXPColor(RGB(0, 0, 0)));
    return brush;
}

void ExpectPointNear(const CKVXPPoint& pt, double x, double y)
{
    EXPECT_NEAR(pt.x, x, 1e-6);
    EXPECT_NEAR(pt.y, y, 1e-6);
}
}  // namespace

TEST(GraphicsComposites, SetShadowGivesOpacityAndOffsetFromAngleAndDistance)
{
    CRecordingManager manager;
    manager.SetShadow(TRUE, RGB(0, 0, 0), 60, 45, 4);
    EXPECT_TRUE(manager.IsShadowEnabled());
    EXPECT_NEAR(manager.GetShadowBrush().GetOpacity(), 0.4, 1e-12);
    EXPECT_EQ(static_cast<COLORREF>(manager.GetShadowBrush().GetColor()), RGB(0, 0, 0));
    EXPECT_NEAR(manager.GetShadowOffset().x, 2.828427, 1e-5);
    EXPECT_NEAR(manager.GetShadowOffset().y, -2.828427, 1e-5);

    // Turning it off keeps the brush and offset for the next pass.
    manager.SetShadow(FALSE);
    EXPECT_FALSE(manager.IsShadowEnabled());
    EXPECT_NEAR(manager.GetShadowBrush().GetOpacity(), 0.4, 1e-12);
}

TEST(GraphicsComposites, EnableShadowFillsAnEmptyShadowBrushWithDarkGray)
{
    CRecordingManager manager;
    manager.EnableShadow(TRUE, CKVXPPoint(3.0, 5.0, 1.0));
    EXPECT_EQ(static_cast<COLORREF>(manager.GetShadowBrush().GetColor()), RGB(169, 169, 169));
    EXPECT_DOUBLE_EQ(manager.GetShadowBrush().GetOpacity(), 0.3);
    EXPECT_EQ(manager.GetShadowOffset(), CKVXPPoint(3.0, 5.0, 1.0));

    // A brush set before is kept.
    CRecordingManager styled;
    styled.SetShadow(TRUE, RGB(255, 0, 0), 20, 0, 2);
    styled.EnableShadow(TRUE, CKVXPPoint(1.0, 1.0));
    EXPECT_EQ(static_cast<COLORREF>(styled.GetShadowBrush().GetColor()), RGB(255, 0, 0));
    EXPECT_NEAR(styled.GetShadowBrush().GetOpacity(), 0.8, 1e-12);
}

TEST(GraphicsComposites, EndOffScreenLayersCompositesTheNewestLayersOldestFirst)
{
    struct Case
    {
        int nCount;
        std::vector<double> xComposited;
        INT_PTR nLayersLeft;
    };
    const Case cases[] = {{-1, {10.0, 50.0}, 0}, {1, {50.0}, 1}, {0, {}, 2}, {5, {10.0, 50.0}, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.nCount);
        CRecordingManager manager;
        ASSERT_NE(manager.BeginOffScreenLayer(new CKVXPFilterEffect(CKVXPRect(10, 10, 30, 30))), nullptr);
        ASSERT_NE(manager.BeginOffScreenLayer(new CKVXPFilterEffect(CKVXPRect(50, 10, 70, 30))), nullptr);
        EXPECT_EQ(manager.GetLayerCount(), 2);

        manager.EndOffScreenLayers(c.nCount);
        ASSERT_EQ(manager.Count(_T("DrawImage")), static_cast<int>(c.xComposited.size()));
        for (size_t i = 0; i < c.xComposited.size(); i++)
            EXPECT_DOUBLE_EQ(manager.Find(_T("DrawImage"), static_cast<int>(i))->points[0].x, c.xComposited[i]);
        EXPECT_EQ(manager.GetLayerCount(), c.nLayersLeft);
    }
}

TEST(GraphicsComposites, LayerManagerDrawsInTheParentsCoordinatesAndRegistersThere)
{
    CRecordingManager manager;
    manager.SetRightToLeft(TRUE);
    CKVXPFilterEffect* pEffect = new CKVXPFilterEffect(CKVXPRect(10.5, 20, 30.5, 40));
    CKVXPGraphicsManager* pLayer = manager.BeginOffScreenLayer(pEffect);
    ASSERT_NE(pLayer, nullptr);
    EXPECT_EQ(pLayer->GetParent(), &manager);
    EXPECT_TRUE(pLayer->IsRightToLeft());
    EXPECT_TRUE(pLayer->IsNoBackgroundCopy());
    EXPECT_DOUBLE_EQ(pLayer->GetOriginOffsetX(), pEffect->GetLayerShift().x + 10.0);
    EXPECT_DOUBLE_EQ(pLayer->GetOriginOffsetY(), pEffect->GetLayerShift().y + 20.0);

    const CKVXPBrush brush(CKVXPColor(RGB(1, 2, 3)));
    pLayer->FillRectangle(CKVXPRect(0, 0, 5, 5), brush);
    EXPECT_TRUE(manager.IsResourceListed(&brush));
    EXPECT_FALSE(pLayer->IsResourceListed(&brush));

    // Layers still open when the manager goes are discarded without being drawn.
    manager.RemoveLayers(-1);
    EXPECT_EQ(manager.GetLayerCount(), 0);
    EXPECT_EQ(manager.Count(_T("DrawImage")), 0);
}

TEST(GraphicsComposites, ResourceIsListedOnlyByItsLastManagerAndDrawsAgainAfterDestroy)
{
    CRecordingManager managerA;
    CRecordingManager managerB;
    const CKVXPBrush brushes[] = {CKVXPBrush(CKVXPColor(RGB(1, 0, 0))), CKVXPBrush(CKVXPColor(RGB(2, 0, 0))), CKVXPBrush(CKVXPColor(RGB(3, 0, 0)))};
    for (const CKVXPBrush& brush : brushes)
        managerA.FillRectangle(CKVXPRect(0, 0, 1, 1), brush);
    managerB.FillRectangle(CKVXPRect(0, 0, 1, 1), brushes[0]);
    EXPECT_FALSE(managerA.IsResourceListed(&brushes[0]));
    EXPECT_TRUE(managerB.IsResourceListed(&brushes[0]));
    EXPECT_EQ(managerA.GetResourceCount(), 2);

    managerA.DestroyResources(TRUE);
    EXPECT_EQ(managerA.GetResourceCount(), 0);
    EXPECT_EQ(brushes[1].GetManager(), nullptr);
    EXPECT_EQ(brushes[1].GetNativeHandle(), nullptr);

    managerA.FillRectangle(CKVXPRect(0, 0, 1, 1), brushes[1]);
    managerA.FillRectangle(CKVXPRect(0, 0, 1, 1), brushes[2]);
    EXPECT_EQ(managerA.GetResourceCount(), 2);
    EXPECT_NE(brushes[1].GetNativeHandle(), nullptr);

    CKVXPBrush unlisted(CKVXPColor(RGB(4, 0, 0)));
    unlisted.SetUnlisted(TRUE);
    managerA.FillRectangle(CKVXPRect(0, 0, 1, 1), unlisted);
    EXPECT_FALSE(managerA.IsResourceListed(&unlisted));
}

TEST(GraphicsComposites, MirrorScopeActsOnlyWhenOutermostAndAsked)
{
    struct Case
    {
        const char* pszName;
        BOOL bRightToLeft;
        CKVXPRect rect;
        BOOL bMirrorSucceeds;
        BOOL bActive;
    };
    const Case cases[] = {
        {"right to left", TRUE, CKVXPRect(0, 0, 100, 50), TRUE, TRUE},
        {"left to right", FALSE, CKVXPRect(0, 0, 100, 50), TRUE, FALSE},
        {"empty rectangle", TRUE, CKVXPRect(10, 0, 10, 50), TRUE, FALSE},
        {"back end without mirroring", TRUE, CKVXPRect(0, 0, 100, 50), FALSE, FALSE},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        CRecordingManager manager;
        manager.SetRightToLeft(c.bRightToLeft);
        manager.m_bMirrorSucceeds = c.bMirrorSucceeds;
        {
            CKVXPMirrorScope scope(&manager, c.rect);
            EXPECT_EQ(scope.IsActive(), c.bActive);
            EXPECT_EQ(manager.IsRightToLeft(), c.bRightToLeft && !c.bActive);
            EXPECT_EQ(manager.GetMirrorRect() == c.rect, c.bActive);
        }
        EXPECT_EQ(manager.IsRightToLeft(), c.bRightToLeft);
        EXPECT_TRUE(manager.GetMirrorRect().IsRectEmpty());
        // Every transform pushed is popped again.
        int nDepth = 0;
        for (const CString& str : manager.m_transformCalls)
            nDepth += str == _T("Push") ? 1 : (str == _T("Pop") ? -1 : 0);
        EXPECT_EQ(nDepth, 0);
    }
}

TEST(GraphicsComposites, NestedMirrorScopeChangesNothing)
{
    CRecordingManager manager;
    manager.SetRightToLeft(TRUE);
    CKVXPMirrorScope outer(&manager, CKVXPRect(0, 0, 100, 50));
    ASSERT_TRUE(outer.IsActive());
    // Inside the scope the flag is off; a manager whose flag is set again still refuses a second scope.
    manager.SetRightToLeft(TRUE);
    const size_t nCalls = manager.m_transformCalls.size();
    {
        CKVXPMirrorScope inner(&manager, CKVXPRect(0, 0, 10, 10));
        EXPECT_FALSE(inner.IsActive());
    }
    EXPECT_EQ(manager.m_transformCalls.size(), nCalls);
    EXPECT_EQ(manager.GetMirrorRect(), CKVXPRect(0, 0, 100, 50));
}

TEST(GraphicsComposites, InheritSettingsCopiesTheParentsSettings)
{
    CRecordingManager parent(CKVXPGraphicsManager::TypeD2D, 63);
    parent.EnableAntialiasing(FALSE);
    parent.SetInheritedSetting(FALSE);
    parent.SetRightToLeft(TRUE);
    CRecordingManager child;
    child.InheritSettings(&parent, TRUE);
    EXPECT_EQ(child.GetFeatures(), 63u);
    EXPECT_FALSE(child.IsAntialiasingEnabled());
    EXPECT_FALSE(child.IsInheritedSetting());
    EXPECT_TRUE(child.IsRightToLeft());
    EXPECT_TRUE(child.IsNoBackgroundCopy());
    EXPECT_EQ(child.GetParent(), &parent);
    EXPECT_TRUE(IsSameManagerTree(&child, &parent));
    EXPECT_TRUE(IsSameManagerTree(&child, nullptr));
    CRecordingManager other;
    EXPECT_FALSE(IsSameManagerTree(&child, &other));
}

TEST(GraphicsComposites, FullCircleTest)
{
    const struct
    {
        double dblStart;
        double dblFinish;
        BOOL bFull;
    } cases[] = {{0, 360, TRUE}, {10, 10, TRUE}, {10, 10.05, FALSE}, {10.05, 10, TRUE}, {30, 150, FALSE}, {150, 30, FALSE}, {-90, 270, TRUE}};
    for (const auto& c : cases)
        EXPECT_EQ(IsFullCircle(c.dblStart, c.dblFinish, TRUE, 0.1), c.bFull) << c.dblStart << " " << c.dblFinish;
    EXPECT_FALSE(IsFullCircle(10, 10, FALSE, 0.1));
}

TEST(GraphicsComposites, BevelWidthFollowsTheRectangle)
{
    const struct
    {
        CKVXPRect rect;
        int nBevelSize;
        int nWidth;
    } cases[] = {{CKVXPRect(0, 0, 30, 300), -1, 3}, {CKVXPRect(0, 0, 200, 300), -1, 10}, {CKVXPRect(0, 0, 60, 60), 50, 30},
                 {CKVXPRect(0, 0, 100, 100), 4, 4}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.nWidth);
        CRecordingManager manager;
        manager.FillBeveledRectangle(c.rect, CompositeFillBrush(), c.nBevelSize, FALSE);
        // The inner fill and four strips per step of the bevel.
        ASSERT_EQ(manager.Count(_T("FillRectangle")), 1 + 4 * c.nWidth);
        const CDrawRecord* pInner = manager.Find(_T("FillRectangle"));
        EXPECT_EQ(pInner->rect, CKVXPRect(c.rect.left + c.nWidth, c.rect.top + c.nWidth, c.rect.right - c.nWidth, c.rect.bottom - c.nWidth));
        EXPECT_EQ(pInner->nGradientType, CKVXPBrush::BRUSH_GRADIENT_VERTICAL);
        // The outermost top strip is one pixel high along the rectangle's top.
        EXPECT_EQ(manager.Find(_T("FillRectangle"), 4 * c.nWidth - 3)->rect, CKVXPRect(c.rect.left, c.rect.top, c.rect.right, c.rect.top + 1));
        EXPECT_EQ(manager.Count(_T("DrawRectangle")), 0);
    }
}

TEST(GraphicsComposites, InsetBevelShrinksAndOutlines)
{
    CRecordingManager manager;
    manager.FillBeveledRectangle(CKVXPRect(0.5, 0, 100, 100), CompositeFillBrush(), 4, TRUE);
    EXPECT_EQ(manager.Count(_T("FillRectangle")), 1 + 4 * 3);
    EXPECT_EQ(manager.Find(_T("FillRectangle"))->rect, CKVXPRect(4, 4, 96, 96));
    ASSERT_EQ(manager.Count(_T("DrawRectangle")), 1);
    EXPECT_EQ(manager.Find(_T("DrawRectangle"))->rect, CKVXPRect(0.5, 0, 100, 100));

    CRecordingManager direct2D(CKVXPGraphicsManager::TypeD2D);
    direct2D.FillBeveledRectangle(CKVXPRect(0, 0, 100, 100), CompositeFillBrush(), 4, TRUE);
    EXPECT_EQ(direct2D.Find(_T("DrawRectangle"))->rect, CKVXPRect(0, 0, 99, 99));

    CRecordingManager empty;
    empty.FillBeveledRectangle(CKVXPRect(0, 0, 100, 100), CKVXPBrush(), 4, TRUE);
    EXPECT_TRUE(empty.m_records.empty());
}

TEST(GraphicsComposites, PolygonNeedsThreePointsAndOutlinesEdgeByEdge)
{
    const CKVXPPoint points[] = {{0, 0}, {10, 0}, {10, 10}};
    CRecordingManager manager;
    manager.DrawPolygonPoints(points, 2, CompositeFillBrush(), CompositeLineBrush());
    manager.DrawPolygonPoints(nullptr, 3, CompositeFillBrush(), CompositeLineBrush());
    EXPECT_TRUE(manager.m_records.empty());

    manager.DrawPolygonPoints(points, 3, CKVXPBrush(), CompositeLineBrush(), 2.0);
    ASSERT_EQ(manager.m_records.size(), 3u);
    EXPECT_EQ(manager.Count(_T("DrawLine")), 3);
    const CDrawRecord* pClosing = manager.Find(_T("DrawLine"), 2);
    EXPECT_EQ(pClosing->points[0], points[2]);
    EXPECT_EQ(pClosing->points[1], points[0]);
    EXPECT_DOUBLE_EQ(pClosing->dblLineWidth, 2.0);

    CRecordingManager filled;
    filled.DrawPolygonPoints(points, 3, CompositeFillBrush(), CKVXPBrush());
    ASSERT_EQ(filled.m_records.size(), 1u);
    EXPECT_EQ(filled.Find(_T("FillGeometry"))->points.size(), 3u);
}

TEST(GraphicsComposites, DoughnutAnglesDecideBetweenRingSectorAndNothing)
{
    const struct
    {
        double dblStart;
        double dblFinish;
        int nRings;
        int nSectors;
    } cases[] = {{0, 360, 1, 0}, {10, 10, 1, 0}, {10, 10.05, 0, 0}, {10.05, 10, 1, 0}, {0, 90, 0, 1}};
    const CKVXPEllipse ellipse(CKVXPPoint(100, 100), 50, 40);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.dblStart << " " << c.dblFinish);
        CRecordingManager manager;
        manager.DrawDoughnut(ellipse, 0.5, c.dblStart, c.dblFinish, CompositeFillBrush(), CompositeLineBrush(), 10.0, 1.0, nullptr);
        EXPECT_EQ(manager.Count(_T("CombineGeometry")), c.nRings);
        // A ring outlines both ellipses.
        EXPECT_EQ(manager.Count(_T("DrawEllipse")), 2 * c.nRings);
        EXPECT_EQ(manager.Count(_T("DrawGeometry")), c.nSectors);
        if (c.nRings == 0 && c.nSectors == 0)
        {
            EXPECT_TRUE(manager.m_records.empty());
        }
    }
}

TEST(GraphicsComposites, PieSliceMovesOutAlongItsMiddleAngle)
{
    const CKVXPEllipse ellipse(CKVXPPoint(100, 100), 50, 40);
    CRecordingManager manager;
    manager.DrawPie(ellipse, 0, 90, CompositeFillBrush(), CompositeLineBrush(), 10.0, 1.0, nullptr);
    const CDrawRecord* pFill = manager.Find(_T("FillGeometry"));
    ASSERT_NE(pFill, nullptr);
    const double d = 10.0 / std::sqrt(2.0);
    // From the moved centre out to the start point, along the arc to the finish point.
    ASSERT_EQ(pFill->points.size(), 3u);
    ExpectPointNear(pFill->points[0], 100 + d, 100 - d);
    ExpectPointNear(pFill->points[1], 150 + d, 100 - d);
    ExpectPointNear(pFill->points[2], 100 + d, 60 - d);
    EXPECT_EQ(pFill->nArcs, 1);
    EXPECT_FALSE(pFill->bClockwise);
    // Gradients span the whole pie during the fill, and are cleared afterwards.
    EXPECT_EQ(pFill->rectGradientBounds, CKVXPRect(50, 60, 150, 140));
    EXPECT_TRUE(manager.GetGradientBounds().IsRectEmpty());

    CRecordingManager centred;
    centred.DrawPie(ellipse, 0, 90, CompositeFillBrush(), CompositeLineBrush(), 0.0, 1.0, nullptr);
    ExpectPointNear(centred.Find(_T("FillGeometry"))->points[0], 100, 100);
}

TEST(GraphicsComposites, ArrowHeadWingsAndPlacement)
{
    CRecordingManager manager;
    manager.DrawArrowHead(CKVXPPoint(0, 0), CKVXPPoint(100, 0), 10.0, CompositeFillBrush(), CompositeLineBrush(), 150.0, 2, 1.0, nullptr);
    const CDrawRecord* pFill = manager.Find(_T("FillGeometry"));
    ASSERT_NE(pFill, nullptr);
    ASSERT_EQ(pFill->points.size(), 3u);
    const CKVXPPoint& ptApex = pFill->points[0];
    ExpectPointNear(ptApex, 110, 0);
    for (int i = 1; i <= 2; i++)
    {
        const CKVXPPoint& ptWing = pFill->points[static_cast<size_t>(i)];
        EXPECT_NEAR(ptWing.DistanceTo(ptApex), 20.0, 1e-9);
        // 30 degrees off the line, pointing back.
        EXPECT_NEAR(ptWing.x, 110 - 20 * std::cos(std::numbers::pi / 6), 1e-9);
        EXPECT_NEAR(std::fabs(ptWing.y), 10.0, 1e-9);
    }
    EXPECT_EQ(manager.Count(_T("DrawGeometry")), 1);

    CRecordingManager notched;
    notched.DrawNotchedArrowHeadSimple(CKVXPPoint(0, 0), CKVXPPoint(0, 100), 10.0, CompositeFillBrush(), CompositeLineBrush(), 150.0, 0);
    const CDrawRecord* pNotched = notched.Find(_T("FillGeometry"));
    ASSERT_EQ(pNotched->points.size(), 4u);
    ExpectPointNear(pNotched->points[0], 0, 100);
    ExpectPointNear(pNotched->points[2], 0, 92.5);
}

TEST(GraphicsComposites, QuadrangleFillsAndOutlinesOnlyWithItsBrushes)
{
    const CKVXPPoint pt1(0, 0), pt2(10, 0), pt3(10, 10), pt4(0, 10);
    CRecordingManager outline;
    outline.DrawQuadrangle(pt1, pt2, pt3, pt4, CKVXPBrush(), CompositeLineBrush(), 2.0);
    EXPECT_EQ(outline.Count(_T("DrawLine")), 4);
    EXPECT_EQ(outline.Count(_T("FillGeometry")), 0);
    EXPECT_EQ(outline.Find(_T("DrawLine"), 3)->points[1], pt1);

    CRecordingManager fill;
    fill.DrawQuadrangle(pt1, pt2, pt3, pt4, CompositeFillBrush(), CKVXPBrush());
    EXPECT_EQ(fill.Count(_T("DrawLine")), 0);
    EXPECT_EQ(fill.Count(_T("FillGeometry")), 1);
}

TEST(GraphicsComposites, CheckBoxAndRadioButtonGlyphs)
{
    CRecordingManager tiny;
    tiny.DrawCheckBox(CKVXPRect(0, 0, 3, 20), 1, CKVXPColor(RGB(0, 0, 0)), CompositeFillBrush());
    tiny.DrawRadioButton(CKVXPRect(0, 0, 3, 20), TRUE, CKVXPColor(RGB(0, 0, 0)), CompositeFillBrush());
    EXPECT_TRUE(tiny.m_records.empty());

    CRecordingManager check;
    check.DrawCheckBox(CKVXPRect(0, 0, 20, 30), 1, CKVXPColor(RGB(0, 0, 0)), CompositeFillBrush());
    EXPECT_EQ(check.Find(_T("FillRectangle"))->rect, CKVXPRect(0, 5, 20, 25));
    const CDrawRecord* pFrame = check.Find(_T("DrawRectangle"));
    ASSERT_NE(pFrame, nullptr);
    EXPECT_EQ(pFrame->rect, CKVXPRect(0, 5, 20, 25));
    EXPECT_DOUBLE_EQ(pFrame->dblLineWidth, 2.0);
    const CDrawRecord* pMark = check.Find(_T("DrawLines"));
    ASSERT_NE(pMark, nullptr);
    ExpectPointNear(pMark->points[0], 5, 15);
    ExpectPointNear(pMark->points[1], 10, 20);
    ExpectPointNear(pMark->points[2], 15, 10);
    EXPECT_TRUE(pMark->bStrokeStyle);

    CRecordingManager unchecked;
    unchecked.DrawCheckBox(CKVXPRect(0, 0, 20, 30), 0, CKVXPColor(RGB(0, 0, 0)), CKVXPBrush());
    EXPECT_EQ(unchecked.m_records.size(), 1u);

    CRecordingManager radio;
    radio.DrawRadioButton(CKVXPRect(0, 0, 16, 16), TRUE, CKVXPColor(RGB(0, 0, 0)), CKVXPBrush());
    const CDrawRecord* pDot = radio.Find(_T("FillEllipse"));
    ASSERT_NE(pDot, nullptr);
    EXPECT_EQ(pDot->ellipse, CKVXPEllipse(CKVXPRect(3, 3, 13, 13)));
    EXPECT_NEAR(radio.Find(_T("DrawEllipse"))->dblLineWidth, 1.6, 1e-12);
}

TEST(GraphicsComposites, TabCornersAreSquareWhenTheTabIsTooNarrow)
{
    CRecordingManager narrow;
    narrow.EnableAntialiasing(FALSE);
    narrow.DrawTab(0, 12, 0, 20, CKVXPSize(3, 3), CompositeLineBrush(), CKVXPBrush(), 1.0);
    const CDrawRecord* pOutline = narrow.Find(_T("DrawGeometry"));
    ASSERT_NE(pOutline, nullptr);
    EXPECT_EQ(pOutline->nArcs, 0);
    ASSERT_EQ(pOutline->points.size(), 4u);
    ExpectPointNear(pOutline->points[0], 0, 20);
    ExpectPointNear(pOutline->points[1], 0, 0);
    ExpectPointNear(pOutline->points[2], 12, 0);
    ExpectPointNear(pOutline->points[3], 12, 20);

    // Wide enough: feet and rounded corners; an odd width on an antialiased back end is moved half a pixel in.
    CRecordingManager wide;
    wide.DrawTab(0, 40, 0, 20, CKVXPSize(3, 3), CompositeLineBrush(), CompositeFillBrush(), 1.0);
    const CDrawRecord* pRounded = wide.Find(_T("DrawGeometry"));
    EXPECT_EQ(pRounded->nArcs, 4);
    ExpectPointNear(pRounded->points[0], 0.5, 19.5);
    const CDrawRecord* pFill = wide.Find(_T("FillGeometry"));
    ASSERT_NE(pFill, nullptr);
    EXPECT_EQ(pFill->nCombineMode, 2);  // the path and the strip over the open edge

    CRecordingManager even;
    even.DrawTab(0, 40, 0, 20, CKVXPSize(3, 3), CompositeLineBrush(), CKVXPBrush(), 2.0);
    ExpectPointNear(even.Find(_T("DrawGeometry"))->points[0], 0, 20);
}

TEST(GraphicsComposites, ThreeDimensionalPieIsFlatUpToHeightOneAndAHalf)
{
    const CKVXPEllipse ellipse(CKVXPPoint(100, 100), 50, 30);
    const CKVXPBrush brSide(CKVXPColor(RGB(0, 0, 128)));
    CRecordingManager flat;
    flat.Draw3DPie(ellipse, 1.5, 200, 250, CompositeFillBrush(), brSide, CompositeLineBrush(), 0, 0xFFFF, 1.0, nullptr);
    CRecordingManager pie;
    pie.DrawPie(ellipse, 200, 250, CompositeFillBrush(), CompositeLineBrush(), 0, 1.0, nullptr);
    EXPECT_EQ(flat.m_records.size(), pie.m_records.size());

    CRecordingManager solid;
    solid.Draw3DPie(ellipse, 1.6, 200, 250, CompositeFillBrush(), brSide, CompositeLineBrush(), 0, 0xFFFF, 1.0, nullptr);
    int nSideFills = 0;
    for (const CDrawRecord& record : solid.m_records)
        nSideFills += record.strOp == _T("FillGeometry") && static_cast<COLORREF>(record.color) == RGB(0, 0, 128) ? 1 : 0;
    // Two cut faces and one wall band.
    EXPECT_EQ(nSideFills, 3);
}

TEST(GraphicsComposites, ThreeDimensionalDoughnutFacesFollowTheSector)
{
    const CKVXPEllipse ellipse(CKVXPPoint(100, 100), 50, 30);
    const CKVXPBrush brSide(CKVXPColor(RGB(0, 0, 128)));
    const struct
    {
        double dblStart;
        double dblFinish;
        int nWallBands;   // outer wall bands filled and outlined
        int nInnerWalls;  // inner wall arcs
    } cases[] = {{200, 250, 1, 0}, {30, 150, 0, 1}, {90, 270, 1, 1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.dblStart << " " << c.dblFinish);
        CRecordingManager manager;
        manager.Draw3DDoughnut(ellipse, 0.5, 10, c.dblStart, c.dblFinish, CompositeFillBrush(), brSide, CompositeLineBrush(), 0,
                               CKVXPGraphicsManager::FaceOuterStart | CKVXPGraphicsManager::FaceOuterFinish | CKVXPGraphicsManager::FaceInner, 1.0,
                               nullptr);
        EXPECT_EQ(manager.Count(_T("DrawGeometry")), c.nWallBands);
        EXPECT_EQ(manager.Count(_T("DrawArcBetweenPoints")), c.nInnerWalls);
    }

    // From 200 to 250 the finish point is lower, so the start face is drawn first.
    CRecordingManager faces;
    faces.Draw3DDoughnut(ellipse, 0.5, 10, 200, 250, CompositeFillBrush(), brSide, CompositeLineBrush(), 0,
                         CKVXPGraphicsManager::FaceCutStart | CKVXPGraphicsManager::FaceCutFinish, 1.0, nullptr);
    ASSERT_EQ(faces.Count(_T("FillGeometry")), 2);
    const CKVXPPoint ptStartOuter = CKVXPGraphicsManager::GetEllipsePoint(ellipse.point, 50, 30, 200);
    ExpectPointNear(faces.Find(_T("FillGeometry"))->points[1], ptStartOuter.x, ptStartOuter.y);

    // From 90 the start face is seen edge-on and left out.
    CRecordingManager edgeOn;
    edgeOn.Draw3DDoughnut(ellipse, 0.5, 10, 90, 270, CompositeFillBrush(), brSide, CompositeLineBrush(), 0, CKVXPGraphicsManager::FaceCutStart, 1.0,
                          nullptr);
    EXPECT_TRUE(edgeOn.m_records.empty());

    CRecordingManager top;
    top.Draw3DDoughnut(ellipse, 0.5, 10, 0, 360, CompositeFillBrush(), brSide, CompositeLineBrush(), 0, CKVXPGraphicsManager::FaceTop, 1.0, nullptr);
    EXPECT_EQ(top.Count(_T("CombineGeometry")), 1);
    EXPECT_EQ(top.Count(_T("DrawEllipse")), 2);
    EXPECT_EQ(top.m_records.size(), 4u);
}

TEST(GraphicsComposites, ThinTorusIsAFlatDoughnutAndSectionsShowWhereTheTubeTurnsForward)
{
    const CKVXPEllipse ellipse(CKVXPPoint(100, 100), 60, 40);
    CRecordingManager thin;
    thin.Draw3DTorus(ellipse, 2.0, 0, 90, CompositeFillBrush(), CompositeFillBrush(), CompositeLineBrush(), 0, 0xFFFF);
    const CDrawRecord* pSector = thin.Find(_T("FillGeometry"));
    ASSERT_NE(pSector, nullptr);
    ExpectPointNear(pSector->points[0], 130, 100);  // the hole's edge at half the radius

    CRecordingManager torus;
    torus.Draw3DTorus(ellipse, 10.0, 0, 90, CompositeFillBrush(), CompositeFillBrush(), CompositeLineBrush(), 0, 0xFFFF);
    EXPECT_EQ(torus.Count(_T("FillEllipse")), 1);  // the start section only
    EXPECT_GT(torus.Find(_T("FillEllipse"))->ellipse.point.x, 102.0);
    EXPECT_EQ(torus.Count(_T("DrawArcBetweenPoints")), 2);

    CRecordingManager sliced(CKVXPGraphicsManager::TypeD2D, CKVXPGraphicsManager::FeatureFineSlicing);
    sliced.Draw3DTorus(ellipse, 10.0, 0, 90, CompositeFillBrush(), CompositeFillBrush(), CompositeLineBrush(), 0, 0x02);
    EXPECT_EQ(sliced.Count(_T("FillGeometry")), 60);
}

TEST(GraphicsComposites, FunnelNeckArcStartsLowerExceptOnGdi)
{
    const CKVXPRect rect(0, 0, 100, 200);
    for (int nType : {CKVXPGraphicsManager::TypeGDI, CKVXPGraphicsManager::TypeD2D})
    {
        SCOPED_TRACE(nType);
        CRecordingManager manager(nType);
        manager.Draw3DFunnel(rect, 10, 60, 20, CompositeFillBrush(), CompositeLineBrush(), 180, 190, 0, CKVXPBrush(), 1.0, nullptr);
        const CDrawRecord* pOutline = manager.Find(_T("FillGeometry"));
        ASSERT_NE(pOutline, nullptr);
        EXPECT_DOUBLE_EQ(pOutline->points[0].y - pOutline->points[1].y, nType == CKVXPGraphicsManager::TypeGDI ? 0.0 : 2.0);
        // A small depth keeps the edge ellipses' vertical radius at 5.
        EXPECT_DOUBLE_EQ(manager.Find(_T("FillEllipse"))->ellipse.radiusY, 5.0);
    }

    CRecordingManager flat;
    flat.DrawFunnelSimple(rect, 60, 20, CompositeFillBrush(), CompositeLineBrush(), 0, 200);
    EXPECT_EQ(flat.Count(_T("FillEllipse")), 0);
    EXPECT_EQ(flat.Find(_T("FillGeometry"))->points.size(), 6u);
}

TEST(GraphicsComposites, PyramidWithoutDepthIsOneFlatTrapezoid)
{
    CRecordingManager manager;
    manager.Draw3DPyramid(CKVXPRect(0, 0, 100, 100), 0, CompositeFillBrush(), CKVXPBrush(), CompositeLineBrush(), 0, 50, 100, FALSE, CKVXPBrush(),
                          1.0, nullptr);
    ASSERT_EQ(manager.Count(_T("FillGeometry")), 1);
    const CDrawRecord* pFill = manager.Find(_T("FillGeometry"));
    ASSERT_EQ(pFill->points.size(), 4u);
    ExpectPointNear(pFill->points[0], 0, 100);
    ExpectPointNear(pFill->points[1], 100, 100);
    ExpectPointNear(pFill->points[2], 75, 50);
    ExpectPointNear(pFill->points[3], 25, 50);
    EXPECT_EQ(manager.Count(_T("DrawLine")), 4);

    // Unturned in 3D: the left-front and front-right faces, the top, and three hidden edges.
    CRecordingManager solid;
    const CKVXPBrush brSide(CKVXPColor(RGB(0, 0, 128)));
    solid.Draw3DPyramid(CKVXPRect(0, 0, 100, 100), 20, CompositeFillBrush(), brSide, CompositeLineBrush(), 0, 50, 100, FALSE, CKVXPBrush(), 1.0,
                        nullptr);
    EXPECT_EQ(solid.Count(_T("FillGeometry")), 3);
    EXPECT_EQ(solid.Count(_T("DrawGeometry")), 1);
    EXPECT_EQ(solid.Count(_T("DrawLine")), 6);

    CRecordingManager apex;
    apex.Draw3DPyramid(CKVXPRect(0, 0, 100, 100), 20, CompositeFillBrush(), brSide, CompositeLineBrush(), 0, 0, 0, TRUE, CKVXPBrush(), 1.0, nullptr);
    EXPECT_TRUE(apex.m_records.empty());
}

TEST(GraphicsComposites, TextAndClipHelpersForwardToThePrimitives)
{
    CRecordingManager manager;
    const CKVXPTextFormat format;
    manager.DrawTextRaw(nullptr, CKVXPRect(0, 0, 10, 10), format, CompositeLineBrush());
    EXPECT_EQ(manager.GetTextSizeRaw(nullptr, format), CKVXPSize());
    EXPECT_TRUE(manager.m_records.empty());
    manager.DrawTextRaw(L"abc", CKVXPRect(0, 0, 10, 10), format, CompositeLineBrush());
    EXPECT_EQ(manager.Count(_T("DrawText")), 1);
    EXPECT_EQ(manager.GetTextSizeRaw(L"abc", format), CKVXPSize(3, 1));

    manager.SetClipRoundedRect(CKVXPRoundedRect(CKVXPRect(0, 0, 10, 10), 2, 2), RGN_AND);
    manager.SetClipRect(CKVXPRect(1, 2, 3, 4));
    ASSERT_EQ(manager.Count(_T("SetClipArea")), 2);
    EXPECT_EQ(manager.Find(_T("SetClipArea"))->nCombineMode, RGN_AND);
    EXPECT_EQ(manager.Find(_T("SetClipArea"), 1)->rect, CKVXPRect(1, 2, 3, 4));

    CKVXPPointsArray arrLine;
    arrLine.Add(CKVXPPoint(0, 0));
    arrLine.Add(CKVXPPoint(10, 10));
    const CKVXPPolygonGeometry line(arrLine, TRUE);
    EXPECT_FALSE(manager.IsPointInGeometry(line, CKVXPPoint(5, 5)));
    CKVXPPointsArray arrSquare;
    for (const CKVXPPoint& pt : {CKVXPPoint(0, 0), CKVXPPoint(10, 0), CKVXPPoint(10, 10), CKVXPPoint(0, 10)})
        arrSquare.Add(pt);
    const CKVXPPolygonGeometry square(arrSquare, TRUE);
    EXPECT_TRUE(manager.IsPointInGeometry(square, CKVXPPoint(5, 5)));
    EXPECT_FALSE(manager.IsPointInGeometry(square, CKVXPPoint(15, 5)));
}

TEST(GraphicsComposites, TransformIsCopiedWithItsScaleAndRestoredAroundEachLayer)
{
    CRecordingManager source;
    source.SetScaleTransform(CKVXPSize(2.0, 3.0));
    CRecordingManager target;
    target.CopyTransformFrom(&source);
    EXPECT_TRUE(target.m_transformCalls.empty());  // an empty transform is not copied
    EXPECT_DOUBLE_EQ(target.GetScaleX(), 1.0);

    source.m_worldTransform.SetScale(2.0, 3.0);
    target.CopyTransformFrom(&source);
    EXPECT_EQ(target.m_transformCalls, (std::vector<CString>{_T("Reset"), _T("Apply")}));
    EXPECT_DOUBLE_EQ(target.GetScaleX(), 2.0);
    EXPECT_DOUBLE_EQ(target.GetScaleY(), 3.0);

    // A layer takes the manager's transform and is composited without it; the scale pair survives.
    CKVXPGraphicsManager* pLayer = source.BeginOffScreenLayer(new CKVXPFilterEffect(CKVXPRect(0, 0, 10, 10)));
    ASSERT_NE(pLayer, nullptr);
    EXPECT_DOUBLE_EQ(pLayer->GetScaleY(), 3.0);
    source.m_transformCalls.clear();
    source.EndOffScreenLayers();
    EXPECT_EQ(source.m_transformCalls, (std::vector<CString>{_T("Push"), _T("Reset"), _T("Pop")}));
    EXPECT_DOUBLE_EQ(source.GetScaleX(), 2.0);
    EXPECT_DOUBLE_EQ(source.GetScaleY(), 3.0);
}

TEST(GraphicsComposites, ImageEffectsRunOnTheDecodedBitmap)
{
    CEffectTestDib dib(4, 4, 0xFFFF0000);
    CKVXPImage image(dib.Get(), FALSE, FALSE);
    EXPECT_FALSE(CKVXPGraphicsManager::ApplyImageEffects(image, dib.Get()));  // no effect asked for
    EXPECT_FALSE(CKVXPGraphicsManager::ApplyImageEffects(image, nullptr));
    EXPECT_FALSE(CKVXPGraphicsManager::ApplyImageEffects(CKVXPImage(), dib.Get()));
    EXPECT_EQ(dib.At(1, 1), 0xFFFF0000u);

    // A plain lightening ratio of 2 or more is ignored outside lightness mode.
    image.SetLightnessRatio(0.5);
    EXPECT_FALSE(CKVXPGraphicsManager::ApplyImageEffects(image, dib.Get()));
    EXPECT_EQ(dib.At(1, 1), 0xFFFF0000u);

    image.ClearEffects();
    image.SetGrayFactor(1.0);
    EXPECT_TRUE(CKVXPGraphicsManager::ApplyImageEffects(image, dib.Get()));
    EXPECT_EQ(dib.Red(1, 1), dib.Green(1, 1));
    EXPECT_EQ(dib.Green(1, 1), dib.Blue(1, 1));

    const BYTE nGray = dib.Red(1, 1);
    image.ClearEffects();
    image.SetDarkerRatio(0.5);
    EXPECT_TRUE(CKVXPGraphicsManager::ApplyImageEffects(image, dib.Get()));
    EXPECT_LT(dib.Red(1, 1), nGray);
}

TEST(GraphicsComposites, ConeSliceDrawsItsHiddenRimFaintlyAndItsSidesBetweenTangents)
{
    CRecordingManager manager;
    const CKVXPBrush brFront(CKVXPColor(RGB(0, 0, 255)), 0.5);
    const CKVXPBrush brSide(CKVXPColor(RGB(0, 0, 128)));
    manager.Draw3DPyramid(CKVXPRect(0, 0, 100, 100), 20, brFront, brSide, CompositeLineBrush(), 0, 50, 100, TRUE, CKVXPBrush(), 1.0, nullptr);

    std::vector<CString> ops;
    for (const CDrawRecord& record : manager.m_records)
        ops.push_back(record.strOp);
    EXPECT_EQ(ops, (std::vector<CString>{_T("DrawArcBetweenPoints"), _T("FillEllipse"), _T("FillGeometry"), _T("DrawGeometry"),
                                         _T("DrawArcBetweenPoints")}));
    ASSERT_EQ(ops.size(), 5u);

    // The back rim shows through the half-transparent front at a quarter of the line's opacity.
    const CDrawRecord& back = manager.m_records[0];
    EXPECT_DOUBLE_EQ(back.dblOpacity, 0.25);
    EXPECT_TRUE(back.bClockwise);
    EXPECT_NEAR(back.points[0].x + back.points[1].x, 100.0, 1e-9);  // tangent points mirror about the axis
    // The top of the slice is the upper section's ellipse, in the front brush for want of a top brush.
    EXPECT_EQ(static_cast<COLORREF>(manager.m_records[1].color), RGB(0, 0, 255));
    EXPECT_DOUBLE_EQ(manager.m_records[1].ellipse.point.x, 50.0);
    EXPECT_EQ(manager.m_records[2].nArcs, 2);
    const CDrawRecord& front = manager.m_records[4];
    EXPECT_FALSE(front.bClockwise);
    EXPECT_TRUE(front.bLargeArc);
    EXPECT_DOUBLE_EQ(front.dblOpacity, 1.0);
}

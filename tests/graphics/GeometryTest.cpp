#include "mfc/mfc.h"
#include <gtest/gtest.h>

#include "graphics/ComplexGeometry.h"
#include "graphics/GeometryGroup.h"
#include "graphics/GraphicsManagerGDI.h"
#include "graphics/PolygonGeometry.h"
#include "graphics/SplineGeometry.h"
#include "tests/TestSupport.h"

#include <vector>

namespace
{
CKVXPPointsArray GeometryPoints(std::initializer_list<CKVXPPoint> points)
{
    CKVXPPointsArray arr;
    for (const CKVXPPoint& pt : points)
        arr.Add(pt);
    return arr;
}

struct CGeometryOutline
{
    std::vector<CPoint> points;
    std::vector<int> counts;
};

CGeometryOutline OutlineOf(const CKVXPGeometry& geometry, BOOL bLPtoDP = FALSE, CDC* pDC = nullptr)
{
    CArray<CPoint, CPoint> arrPoints;
    CArray<int, int> arrCounts;
    arrPoints.Add(CPoint(99, 99));
    arrCounts.Add(99);
    geometry.GetPoints(arrPoints, arrCounts, bLPtoDP, pDC);
    CGeometryOutline outline;
    for (INT_PTR i = 0; i < arrPoints.GetSize(); i++)
        outline.points.push_back(arrPoints[i]);
    for (INT_PTR i = 0; i < arrCounts.GetSize(); i++)
        outline.counts.push_back(arrCounts[i]);
    return outline;
}

const CKVXPBezierSegment* BezierAt(const CKVXPComplexGeometry& path, int nIndex)
{
    return dynamic_cast<const CKVXPBezierSegment*>(path.GetSegment(nIndex));
}
}  // namespace

TEST(GeometryTest, EmptinessOfTheSimpleGeometries)
{
    EXPECT_TRUE(CKVXPRoundedRectangleGeometry().IsEmpty());
    EXPECT_TRUE(CKVXPRoundedRectangleGeometry(CKVXPRoundedRect(CKVXPRect(0, 0, 10, 10), 0.0, 2.0)).IsEmpty());
    EXPECT_FALSE(CKVXPRoundedRectangleGeometry(CKVXPRoundedRect(CKVXPRect(0, 0, 10, 10), 1.0, 2.0)).IsEmpty());
    EXPECT_TRUE(CKVXPPolygonGeometry().IsEmpty());
    EXPECT_TRUE(CKVXPComplexGeometry().IsEmpty());
    EXPECT_TRUE(CKVXPComplexGeometry().HasNoSegments());
    EXPECT_TRUE(CKVXPGeometryGroup().IsEmpty());
}

TEST(GeometryTest, ScaleAndOffsetOfRectanglesAndEllipses)
{
    CKVXPRectangleGeometry rect(CKVXPRect(10, 20, 30, 60));
    rect.Scale(2.0, 0.5, CKVXPPoint(10, 20));
    EXPECT_EQ(rect.m_rect, CKVXPRect(10, 20, 50, 40));
    rect.Offset(CKVXPPoint(1, 2));
    EXPECT_EQ(rect.m_rect, CKVXPRect(11, 22, 51, 42));

    CKVXPRoundedRectangleGeometry rounded(CKVXPRoundedRect(CKVXPRect(0, 0, 10, 10), 2.0, 4.0));
    rounded.Scale(3.0, 0.5, CKVXPPoint(5, 5));
    EXPECT_EQ(rounded.m_rect, CKVXPRect(-10, 2.5, 20, 7.5));
    EXPECT_EQ(rounded.m_dblRadiusX, 6.0);
    EXPECT_EQ(rounded.m_dblRadiusY, 2.0);

    CKVXPEllipseGeometry ellipse(CKVXPEllipse(CKVXPPoint(10, 10, 3), 4.0, 2.0));
    ellipse.Scale(2.0, 3.0, CKVXPPoint(0, 0));
    EXPECT_EQ(ellipse.m_ptCenter, CKVXPPoint(20, 30, 3));
    EXPECT_EQ(ellipse.m_dblRadiusX, 8.0);
    EXPECT_EQ(ellipse.m_dblRadiusY, 6.0);
    ellipse.Offset(CKVXPPoint(1, 1, 1));
    EXPECT_EQ(ellipse.m_ptCenter, CKVXPPoint(21, 31, 4));
}

TEST(GeometryTest, OffsetByZeroKeepsTheNativeObjectAndScaleReleasesIt)
{
    CKVXPGraphicsManagerGDI manager;
    CKVXPRectangleGeometry rect(CKVXPRect(0, 0, 10, 10));
    ASSERT_NE(manager.CreateGeometry(rect), nullptr);
    rect.Offset(CKVXPPoint(0, 0, 0));
    EXPECT_NE(rect.GetNativeHandle(), nullptr);
    CKVXPRect rectBounds = rect.GetBoundingRect();
    EXPECT_EQ(rectBounds, CKVXPRect(0, 0, 10, 10));
    rect.Scale(1.0, 1.0);
    EXPECT_EQ(rect.GetNativeHandle(), nullptr);
    EXPECT_FALSE(manager.IsResourceListed(&rect));
    EXPECT_EQ(rect.GetBoundingRect(), CKVXPRect());

    CKVXPEllipseGeometry ellipse(CKVXPEllipse(CKVXPPoint(5, 5), 3, 3));
    ASSERT_NE(manager.CreateGeometry(ellipse), nullptr);
    ellipse.Offset(CKVXPPoint(1, 0));
    EXPECT_EQ(ellipse.GetNativeHandle(), nullptr);
}

TEST(GeometryTest, PolygonPointsOnlyWhenClosed)
{
    const CKVXPPointsArray arr = GeometryPoints({{0.5, 0.4}, {10.49, 2.5}, {-1.5, 7}});
    CKVXPPolygonGeometry open(arr, FALSE);
    const CGeometryOutline none = OutlineOf(open);
    EXPECT_TRUE(none.points.empty());
    EXPECT_TRUE(none.counts.empty());

    CKVXPPolygonGeometry closed(arr, TRUE);
    const CGeometryOutline outline = OutlineOf(closed);
    ASSERT_EQ(outline.points.size(), 3u);
    EXPECT_EQ(outline.points[0], CPoint(1, 0));
    EXPECT_EQ(outline.points[1], CPoint(10, 3));
    EXPECT_EQ(outline.points[2], CPoint(-1, 7));
    EXPECT_EQ(outline.counts, std::vector<int>{3});

    // A curved polygon gives its control points as they are.
    CKVXPPolygonGeometry curved(GeometryPoints({{0, 0}, {10, 0}, {10, 10}, {0, 10}}), TRUE, TRUE);
    EXPECT_EQ(OutlineOf(curved).points.size(), 4u);
    EXPECT_TRUE(curved.IsCurved());
    EXPECT_FALSE(curved.IsEqual(closed));
    EXPECT_TRUE(closed.IsEqual(CKVXPPolygonGeometry(arr)));

    closed.Offset(CKVXPPoint(1, 1, 1));
    EXPECT_EQ(closed.GetPoints()[0], CKVXPPoint(1.5, 1.4, 1));
    closed.Scale(2.0, 2.0, CKVXPPoint(1.5, 1.4));
    EXPECT_NEAR(closed.GetPoints()[1].x, 1.5 + 2 * 9.99, 1e-12);
    EXPECT_NEAR(closed.GetPoints()[1].y, 1.4 + 2 * 2.1, 1e-12);
    EXPECT_EQ(closed.GetPoints()[1].z, 1.0);

    closed.Clear();
    EXPECT_TRUE(closed.IsEmpty());

    // Device points through the DC's mapping.
    CClientDC dc(nullptr);
    dc.SetViewportOrg(100, 50);
    const CGeometryOutline device = OutlineOf(CKVXPPolygonGeometry(arr), TRUE, &dc);
    ASSERT_EQ(device.points.size(), 3u);
    EXPECT_EQ(device.points[0], CPoint(101, 50));
    dc.SetViewportOrg(0, 0);
}

TEST(GeometryTest, BezierFlatteningSamplesAboutOneUnitApart)
{
    CArray<CPoint, CPoint> arrPoints;
    FlattenBezier(CKVXPPoint(0, 0), CKVXPPoint(0.2, 0), CKVXPPoint(0.4, 0), CKVXPPoint(0.6, 0), arrPoints);
    ASSERT_EQ(arrPoints.GetSize(), 2);
    EXPECT_EQ(arrPoints[1], CPoint(1, 0));
    FlattenBezier(CKVXPPoint(0, 0), CKVXPPoint(0.1, 0), CKVXPPoint(0.2, 0), CKVXPPoint(0.3, 0), arrPoints);
    EXPECT_EQ(arrPoints.GetSize(), 1);

    // A straight control polygon of length 9 samples t = 1/9 .. 8/9, then the end.
    FlattenBezier(CKVXPPoint(0, 0), CKVXPPoint(3, 0), CKVXPPoint(6, 0), CKVXPPoint(9, 0), arrPoints);
    ASSERT_EQ(arrPoints.GetSize(), 10);
    for (int i = 0; i < 10; i++)
        EXPECT_EQ(arrPoints[i], CPoint(i, 0)) << i;
}

TEST(GeometryTest, SplineControlPointsAndOutline)
{
    const CKVXPPointsArray arr = GeometryPoints({{0, 0}, {6, 0}, {6, 6}});
    CKVXPSplineGeometry spline(arr, CKVXPSplineGeometry::SPLINE_KB, FALSE);
    const CKVXPPointsArray& cps = spline.GetControlPoints();
    ASSERT_EQ(cps.GetSize(), 7);
    // Catmull-Rom: P1 + (P2 - P0) / 6, the open end using P0 as its own neighbour.
    EXPECT_EQ(cps[1], CKVXPPoint(1, 0));
    EXPECT_EQ(cps[2], CKVXPPoint(6 - 1, -1));
    EXPECT_EQ(cps[3], CKVXPPoint(6, 0));
    EXPECT_EQ(cps[5], CKVXPPoint(6, 5));
    EXPECT_TRUE(OutlineOf(spline).points.empty());

    // Chord-scaled tangents give the same control points for equal chords.
    const CKVXPSplineGeometry chord(arr, CKVXPSplineGeometry::SPLINE_CHORD_SCALED, TRUE);
    ASSERT_EQ(chord.GetControlPoints().GetSize(), 7);
    const CGeometryOutline outline = OutlineOf(chord);
    ASSERT_FALSE(outline.points.empty());
    EXPECT_EQ(outline.points.front(), CPoint(0, 0));
    EXPECT_EQ(outline.points.back(), CPoint(6, 6));
    EXPECT_EQ(outline.counts, std::vector<int>{static_cast<int>(outline.points.size())});

    const CKVXPSplineGeometry tooShort(GeometryPoints({{0, 0}, {1, 1}}), CKVXPSplineGeometry::SPLINE_KB, TRUE);
    EXPECT_TRUE(tooShort.IsEmpty());
}

TEST(GeometryTest, AddPointsStartsThePathAndFillsTheLastBezier)
{
    CKVXPComplexGeometry path;
    path.AddLine(CKVXPPoint(5, 5));
    EXPECT_TRUE(path.HasNoSegments());

    path.AddPoints(GeometryPoints({{0, 0}, {1, 1}, {2, 2}, {3, 3}}), TRUE);
    EXPECT_EQ(path.GetStart(), CKVXPPoint(0, 0));
    ASSERT_EQ(path.GetSegmentCount(), 1);
    ASSERT_NE(BezierAt(path, 0), nullptr);
    EXPECT_EQ(BezierAt(path, 0)->m_Point3, CKVXPPoint(3, 3));

    CKVXPComplexGeometry five;
    five.AddPoints(GeometryPoints({{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}}), TRUE);
    ASSERT_EQ(five.GetSegmentCount(), 2);
    const CKVXPBezierSegment* pSecond = BezierAt(five, 1);
    ASSERT_NE(pSecond, nullptr);
    EXPECT_EQ(pSecond->m_Point1, CKVXPPoint(4, 4));
    EXPECT_EQ(pSecond->m_Point2, CKVXPPoint(4, 4));
    EXPECT_EQ(pSecond->m_Point3, CKVXPPoint(4, 4));

    // With a start already set: a line to the first point, then curves; two points give lines.
    five.AddPoints(GeometryPoints({{9, 9}, {8, 8}}), TRUE);
    ASSERT_EQ(five.GetSegmentCount(), 4);
    EXPECT_NE(dynamic_cast<const CKVXPLineSegment*>(five.GetSegment(3)), nullptr);

    CKVXPComplexGeometry lines;
    lines.AddPoints(GeometryPoints({{0, 0}, {10, 0}, {10, 10}}));
    EXPECT_EQ(lines.GetSegmentCount(), 2);
    const CGeometryOutline outline = OutlineOf(lines);
    EXPECT_EQ(outline.points, (std::vector<CPoint>{{0, 0}, {10, 0}, {10, 10}}));
    EXPECT_EQ(outline.counts, std::vector<int>{3});
}

TEST(GeometryTest, ArcFlatteningSamplesByTheRadii)
{
    struct
    {
        double dblRadius;
        CKVXPPoint ptEnd;
        std::vector<CPoint> points;
    } const cases[] = {
        // Radii 1 over a chord of 2, centre (1.3, 0.3): n = 6, samples at 210, 240, 270 and 300
        // degrees; the one at 270 rounds onto the one at 240 and is left out.
        {1.0, CKVXPPoint(2.3, 0.3), {{0, 0}, {0, 1}, {1, 1}, {2, 1}, {2, 0}}},
        // Radii 0.5 over a chord of 1: n = 3, one sample.
        {0.5, CKVXPPoint(1.3, 0.3), {{0, 0}, {1, 1}, {1, 0}}},
    };
    for (const auto& c : cases)
    {
        CKVXPComplexGeometry path;
        path.SetStart(CKVXPPoint(0.3, 0.3));
        path.AddArc(c.ptEnd, CKVXPSize(c.dblRadius, c.dblRadius), FALSE, FALSE);
        const CGeometryOutline outline = OutlineOf(path);
        EXPECT_EQ(outline.points, c.points) << c.dblRadius;
        EXPECT_EQ(outline.counts, std::vector<int>{static_cast<int>(c.points.size())});
    }

    // A bigger half circle shows every sample on the circle.
    CKVXPComplexGeometry big;
    big.SetStart(CKVXPPoint(0, 0));
    big.AddArc(CKVXPPoint(20, 0), CKVXPSize(10, 10), FALSE, FALSE);
    const CGeometryOutline outline = OutlineOf(big);
    ASSERT_GT(outline.points.size(), 20u);
    for (const CPoint& pt : outline.points)
        EXPECT_NEAR(std::hypot(pt.x - 10.0, pt.y), 10.0, 0.75) << pt.x << "," << pt.y;
}

TEST(GeometryTest, ArcCentreAndZeroRadius)
{
    struct
    {
        CKVXPPoint ptEnd;
        CKVXPSize sizeRadius;
        BOOL bClockwise;
        BOOL bLarge;
        double dblRotation;
        CKVXPPoint ptCenter;
        CKVXPSize sizeUsed;
        BOOL bLargeBack;
    } const cases[] = {
        {{1, 1}, {1, 1}, FALSE, FALSE, 0.0, {1, 0}, {1, 1}, FALSE},
        {{1, 1}, {1, 1}, TRUE, FALSE, 0.0, {0, 1}, {1, 1}, FALSE},
        {{1, 1}, {1, 1}, TRUE, TRUE, 0.0, {1, 0}, {1, 1}, TRUE},
        // Too small for the chord: a half ellipse on the chord midpoint, large-arc cleared.
        {{4, 0}, {1, 1}, FALSE, TRUE, 0.0, {2, 0}, {2, 2}, FALSE},
        {{0, 4}, {1, 2}, FALSE, FALSE, 0.0, {0, 2}, {1, 2}, FALSE},
    };
    for (const auto& c : cases)
    {
        const CKVXPArcSegment arc(c.ptEnd, c.sizeRadius, c.bClockwise, c.bLarge, c.dblRotation);
        BOOL bLarge = !c.bLargeBack;
        CKVXPSize sizeUsed;
        const CKVXPPoint ptCenter = arc.GetCenter(CKVXPPoint(0, 0, 0), bLarge, sizeUsed);
        EXPECT_NEAR(ptCenter.x, c.ptCenter.x, 1e-6) << c.ptEnd.x << "," << c.ptEnd.y << " cw " << c.bClockwise;
        EXPECT_NEAR(ptCenter.y, c.ptCenter.y, 1e-6) << c.ptEnd.x << "," << c.ptEnd.y << " cw " << c.bClockwise;
        EXPECT_NEAR(sizeUsed.width, c.sizeUsed.width, 1e-9);
        EXPECT_NEAR(sizeUsed.height, c.sizeUsed.height, 1e-9);
        EXPECT_EQ(bLarge, c.bLargeBack);
    }

    CKVXPComplexGeometry path;
    path.SetStart(CKVXPPoint(0, 0));
    path.AddLine(CKVXPPoint(5, 0));
    path.AddArc(CKVXPPoint(5, 5), CKVXPSize(-3, 3));
    EXPECT_EQ(dynamic_cast<const CKVXPArcSegment*>(path.GetSegment(1))->m_Radius, CKVXPSize(0, 3));
    const CGeometryOutline outline = OutlineOf(path);
    EXPECT_TRUE(outline.points.empty());
    EXPECT_TRUE(outline.counts.empty());
}

TEST(GeometryTest, PathCopyCompareScaleAndOffset)
{
    CKVXPComplexGeometry path;
    path.SetStart(CKVXPPoint(1, 1));
    path.AddLine(CKVXPPoint(3, 1));
    path.AddBezier(CKVXPPoint(4, 1), CKVXPPoint(5, 2), CKVXPPoint(5, 3));
    path.AddArc(CKVXPPoint(1, 3), CKVXPSize(2, 1), TRUE, FALSE, 15.0);
    path.SetClosed(FALSE);

    CKVXPComplexGeometry copy;
    copy.CopyFrom(path);
    EXPECT_TRUE(copy.IsEqual(path));
    EXPECT_NE(copy.GetSegment(0), path.GetSegment(0));

    copy.Scale(2.0, 3.0, CKVXPPoint(1, 1));
    EXPECT_FALSE(copy.IsEqual(path));
    EXPECT_EQ(copy.GetStart(), CKVXPPoint(1, 1));
    EXPECT_EQ(dynamic_cast<const CKVXPLineSegment*>(copy.GetSegment(0))->m_Point, CKVXPPoint(5, 1));
    EXPECT_EQ(BezierAt(copy, 1)->m_Point3, CKVXPPoint(9, 7));
    EXPECT_EQ(dynamic_cast<const CKVXPArcSegment*>(copy.GetSegment(2))->m_Radius, CKVXPSize(4, 3));

    copy.Offset(CKVXPPoint(-1, -1));
    EXPECT_EQ(copy.GetStart(), CKVXPPoint(0, 0));
    EXPECT_EQ(dynamic_cast<const CKVXPArcSegment*>(copy.GetSegment(2))->m_Point, CKVXPPoint(0, 6));

    copy.Clear();
    EXPECT_FALSE(copy.IsStartSet());
    EXPECT_TRUE(copy.IsClosed());
    EXPECT_TRUE(copy.IsEmpty());
}

TEST(GeometryTest, GdiClipsToAFlattenedOutline)
{
    // A triangle over the left half of a white surface: filling the surface through it paints the
    // triangle only.
    CTestSurface surface(40, 40);
    CKVXPGraphicsManagerGDI manager(&surface.m_dc, FALSE);
    CKVXPComplexGeometry path;
    path.AddPoints(GeometryPoints({{0, 0}, {20, 20}, {0, 40}}));
    ASSERT_TRUE(manager.SetClipArea(path, RGN_COPY));
    manager.FillRoundedRectangle(CKVXPRoundedRect(CKVXPRect(0, 0, 40, 40), 0, 0), CKVXPBrush(CKVXPColor(RGB(255, 0, 0))));
    manager.ReleaseClipArea();
    manager.EndDraw();
    EXPECT_EQ(surface.Pixel(3, 20), RGB(255, 0, 0));
    EXPECT_EQ(surface.Pixel(30, 20), RGB(255, 255, 255));
    EXPECT_EQ(surface.Pixel(15, 2), RGB(255, 255, 255));
    CKVXPRect rectBounds;
    ASSERT_TRUE(manager.GetGeometryBoundingRect(path, rectBounds));
    // The box of the region's pixels: a pointed vertex may lose its single pixel.
    EXPECT_NEAR(rectBounds.left, 0, 1);
    EXPECT_NEAR(rectBounds.top, 0, 1);
    EXPECT_NEAR(rectBounds.right, 20, 1);
    EXPECT_NEAR(rectBounds.bottom, 40, 1);
}

TEST(GeometryTest, GroupAppendsItsMembersAndLeavesThemAlive)
{
    auto* pFirst = new CKVXPPolygonGeometry(GeometryPoints({{0, 0}, {4, 0}, {4, 4}}));
    auto* pSecond = new CKVXPComplexGeometry;
    pSecond->AddPoints(GeometryPoints({{10, 10}, {12, 10}}));
    {
        CKVXPGeometryGroup group;
        group.AddGeometry(pFirst);
        group.AddGeometry(pSecond);
        const CGeometryOutline outline = OutlineOf(group);
        EXPECT_EQ(outline.counts, (std::vector<int>{3, 2}));
        ASSERT_EQ(outline.points.size(), 5u);
        EXPECT_EQ(outline.points[3], CPoint(10, 10));

        group.Offset(CKVXPPoint(1, 1));
        EXPECT_EQ(pFirst->GetPoints()[1], CKVXPPoint(5, 1));
        EXPECT_EQ(pSecond->GetStart(), CKVXPPoint(11, 11));
        group.Scale(2.0, 2.0, CKVXPPoint(1, 1));
        EXPECT_EQ(pFirst->GetPoints()[1], CKVXPPoint(9, 1));

        CKVXPGraphicsManagerGDI manager;
        CKVXPRectangleGeometry member(CKVXPRect(0, 0, 5, 5));
        CKVXPGeometryGroup owner;
        owner.AddGeometry(&member);
        ASSERT_NE(manager.CreateGeometry(member), nullptr);
        owner.Destroy(TRUE);
        EXPECT_EQ(member.GetNativeHandle(), nullptr);
        EXPECT_FALSE(manager.IsResourceListed(&member));

        // Releasing the group's own native object for a change (its owner kept) takes the members off
        // their owner's list too, so no entry outlives a member.
        ASSERT_NE(manager.CreateGeometry(member), nullptr);
        owner.SetNativeHandle(&manager, ::CreateRectRgn(0, 0, 1, 1));
        CKVXPEllipseGeometry added(CKVXPEllipse(CKVXPPoint(1, 1), 1, 1));
        owner.AddGeometry(&added);
        EXPECT_EQ(owner.GetNativeHandle(), nullptr);
        EXPECT_EQ(owner.GetManager(), &manager);
        EXPECT_EQ(member.GetNativeHandle(), nullptr);
        EXPECT_FALSE(manager.IsResourceListed(&member));
    }
    EXPECT_EQ(pFirst->GetPoints().GetSize(), 3);
    delete pFirst;
    delete pSecond;
}

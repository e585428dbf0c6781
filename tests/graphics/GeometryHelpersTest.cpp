#include "mfc/mfc.h"
#include <gtest/gtest.h>

#include "graphics/GraphicsTypes.h"

#include <numbers>

namespace
{

void ExpectPlanePoint(const CKVXPPoint& expected, const CKVXPPoint& actual)
{
    EXPECT_NEAR(expected.x, actual.x, 1e-9);
    EXPECT_NEAR(expected.y, actual.y, 1e-9);
}

const CKVXPRect kSquare(0.0, 0.0, 10.0, 10.0);

} // namespace

TEST(GeometryHelpers, VectorsProjectOntoADirection)
{
    EXPECT_EQ(11.0, DotProduct2D(CKVXPPoint(1.0, 2.0, 100.0), CKVXPPoint(3.0, 4.0, 100.0)));

    CKVXPPoint pt(0.0, 0.0, 7.0);
    EXPECT_FALSE(NormalizeVector2D(CKVXPPoint(), pt));
    ASSERT_TRUE(NormalizeVector2D(CKVXPPoint(3.0, 4.0), pt));
    EXPECT_EQ(CKVXPPoint(0.6, 0.8, 7.0), pt);

    EXPECT_FALSE(ProjectVector2D(CKVXPPoint(), CKVXPPoint(1.0, 1.0), pt));
    ASSERT_TRUE(ProjectVector2D(CKVXPPoint(2.0, 0.0), CKVXPPoint(5.0, 3.0), pt));
    ExpectPlanePoint(CKVXPPoint(5.0, 0.0), pt);

    CKVXPPoint ptFoot;
    EXPECT_FALSE(ProjectPointOnLine(CKVXPPoint(1.0, 1.0, 0.0), CKVXPPoint(1.0, 1.0, 5.0), CKVXPPoint(), ptFoot));
    ASSERT_TRUE(ProjectPointOnLine(CKVXPPoint(0.0, 10.0), CKVXPPoint(10.0, 20.0), CKVXPPoint(10.0, 10.0), ptFoot));
    ExpectPlanePoint(CKVXPPoint(5.0, 15.0), ptFoot);
}

TEST(GeometryHelpers, PointScalesAboutACentre)
{
    CKVXPPoint pt(4.0, 6.0, 8.0);
    pt.ScaleAbout(2.0, 0.5, 0.0, CKVXPPoint(2.0, 2.0, 2.0));
    EXPECT_EQ(CKVXPPoint(6.0, 4.0, 2.0), pt);
}

TEST(GeometryHelpers, HitTestLineSegmentByOffsetJudgesOffsetsAndPosition)
{
    struct Case
    {
        CKVXPPoint ptStart, ptEnd, pt;
        int nExpected;
    };
    const Case cases[] = {
        {{5.0, 0.0}, {5.0, 10.0}, {5.8, 4.0}, 1},     // nearly vertical, within the tolerance
        {{5.0, 0.0}, {5.0, 10.0}, {7.0, 4.0}, 0},     // too far aside
        {{5.0, 0.0}, {5.0, 10.0}, {5.0, 10.0}, 1},    // the end itself
        {{0.0, 0.0}, {10.0, 0.0}, {4.0, -0.9}, 1},    // nearly horizontal
        {{0.0, 0.0}, {10.0, 10.0}, {5.0, 5.5}, 1},    // offset along y on a slope
        {{0.0, 0.0}, {10.0, 10.0}, {5.0, 7.0}, 0},
        {{0.0, 0.0}, {10.0, 10.0}, {-2.0, -2.0}, 2},  // on the line beyond the start
        {{0.0, 0.0}, {10.0, 10.0}, {12.0, 12.5}, 3},  // beyond the end
        {{3.0, 3.0}, {3.0, 3.0}, {3.5, 3.5}, 1},      // a point segment: the distance to it
        {{3.0, 3.0}, {3.0, 3.0}, {4.0, 4.0}, 0},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.nExpected, HitTestLineSegmentByOffset(c.ptStart, c.ptEnd, c.pt, 1.0))
            << "(" << c.pt.x << ", " << c.pt.y << ") against (" << c.ptStart.x << ", " << c.ptStart.y << ")-(" << c.ptEnd.x << ", "
            << c.ptEnd.y << ")";
    }
}

TEST(GeometryHelpers, EllipseSectorMeasuresAnglesClockwiseOnScreen)
{
    const double pi = std::numbers::pi;
    const CKVXPRect rect(0.0, 0.0, 100.0, 100.0);

    EXPECT_TRUE(HitTestEllipseSector(rect, 0.0, pi, CKVXPPoint(50.0, 80.0), 0.0));   // below the centre
    EXPECT_FALSE(HitTestEllipseSector(rect, 0.0, pi, CKVXPPoint(50.0, 20.0), 0.0));  // above it
    EXPECT_FALSE(HitTestEllipseSector(rect, 0.0, pi, CKVXPPoint(150.0, 50.0), 0.0)); // outside the rectangle
    EXPECT_FALSE(HitTestEllipseSector(rect, 0.0, pi, CKVXPPoint(99.0, 99.0), 0.0));  // in the corner, outside the circle

    // A doughnut: the hole is the inner ratio of the radius.
    EXPECT_FALSE(HitTestEllipseSector(rect, 0.0, pi, CKVXPPoint(50.0, 50.0 + 50.0 / 3.0), 0.5));
    EXPECT_TRUE(HitTestEllipseSector(rect, 0.0, pi, CKVXPPoint(50.0, 90.0), 0.5));

    // Equal angles, or a finish just before the start, are a full turn; a start just before the finish is a thin slice.
    EXPECT_TRUE(HitTestEllipseSector(rect, 1.0, 1.0, CKVXPPoint(50.0, 20.0), 0.0));
    EXPECT_TRUE(HitTestEllipseSector(rect, 1.001, 1.0, CKVXPPoint(50.0, 20.0), 0.0));
    EXPECT_FALSE(HitTestEllipseSector(rect, 1.0, 1.001, CKVXPPoint(50.0, 20.0), 0.0));

    // A sector across 0: from 3/2 pi (up) round to pi / 2 (down) through the right side.
    EXPECT_TRUE(HitTestEllipseSector(rect, 1.5 * pi, 0.5 * pi, CKVXPPoint(90.0, 50.0), 0.0));
    EXPECT_FALSE(HitTestEllipseSector(rect, 1.5 * pi, 0.5 * pi, CKVXPPoint(10.0, 50.0), 0.0));

    // A wide ellipse: the angle is taken on the point squeezed onto a circle.
    const CKVXPRect rectWide(0.0, 0.0, 200.0, 100.0);
    EXPECT_FALSE(HitTestEllipseSector(rectWide, 0.0, pi / 4.0 + 0.01, CKVXPPoint(150.0, 99.0), 0.0));
    EXPECT_TRUE(HitTestEllipseSector(rectWide, 0.0, pi / 4.0 + 0.01, CKVXPPoint(160.0, 80.0), 0.0));
}

TEST(GeometryHelpers, OutCodesNameTheSidesOutside)
{
    EXPECT_EQ(0, GetRectOutCode(kSquare, CKVXPPoint(0.0, 10.0)));
    EXPECT_EQ(KVXP_OUTCODE_LEFT | KVXP_OUTCODE_TOP, GetRectOutCode(kSquare, CKVXPPoint(-1.0, -1.0)));
    EXPECT_EQ(KVXP_OUTCODE_RIGHT | KVXP_OUTCODE_BOTTOM, GetRectOutCode(kSquare, CKVXPPoint(11.0, 11.0)));
}

TEST(GeometryHelpers, ClipLineToRectReturnsTheEndsCrossed)
{
    CKVXPPoint pt1(-5.0, 5.0);
    CKVXPPoint pt2(15.0, 5.0);
    ASSERT_TRUE(ClipLineToRect(kSquare, pt1, pt2));
    ExpectPlanePoint(CKVXPPoint(10.0, 5.0), pt1);
    ExpectPlanePoint(CKVXPPoint(0.0, 5.0), pt2);

    // A segment that misses on one side, and one that passes a corner.
    CKVXPPoint ptA(-5.0, -1.0), ptB(15.0, -1.0);
    EXPECT_FALSE(ClipLineToRect(kSquare, ptA, ptB));
    CKVXPPoint ptC(-1.0, 3.0), ptD(3.0, -1.0 - 10.0);
    EXPECT_FALSE(ClipLineToRect(kSquare, ptC, ptD));

    // Empty rectangle: nothing to clip against.
    CKVXPPoint ptE(-5.0, 5.0), ptF(15.0, 5.0);
    EXPECT_TRUE(ClipLineToRect(CKVXPRect(0.0, 0.0, 0.0, 10.0), ptE, ptF));
    EXPECT_EQ(CKVXPPoint(-5.0, 5.0), ptE);

    // A single point is clipped by containment.
    CKVXPPoint ptG(10.0, 10.0), ptH(10.0, 10.0);
    EXPECT_TRUE(ClipLineToRect(kSquare, ptG, ptH));
    CKVXPPoint ptI(11.0, 10.0), ptJ(11.0, 10.0);
    EXPECT_FALSE(ClipLineToRect(kSquare, ptI, ptJ));
}

TEST(GeometryHelpers, ClipLineToRectFinishesASegmentNeedingFourSteps)
{
    // Both ends lie in corner regions and the segment crosses the rectangle between them.
    CKVXPPoint pt1(-1.0, 14.0);
    CKVXPPoint pt2(11.0, -22.0);
    ASSERT_TRUE(ClipLineToRect(kSquare, pt1, pt2));
    ExpectPlanePoint(CKVXPPoint(11.0 / 3.0, 0.0), pt1);
    ExpectPlanePoint(CKVXPPoint(1.0 / 3.0, 10.0), pt2);
}

TEST(GeometryHelpers, SegmentOutsidePartsAroundTheRectangle)
{
    CKVXPPoint pt1(-5.0, 5.0), pt2(15.0, 5.0), pt3, pt4;
    ASSERT_EQ(2, GetSegmentOutsideParts(kSquare, pt1, pt2, &pt3, &pt4));
    ExpectPlanePoint(CKVXPPoint(-5.0, 5.0), pt1);
    ExpectPlanePoint(CKVXPPoint(0.0, 5.0), pt2);
    ExpectPlanePoint(CKVXPPoint(10.0, 5.0), pt3);
    ExpectPlanePoint(CKVXPPoint(15.0, 5.0), pt4);

    // Without room for the second part only the first is given.
    CKVXPPoint ptK(-5.0, 5.0), ptL(15.0, 5.0);
    EXPECT_EQ(1, GetSegmentOutsideParts(kSquare, ptK, ptL));
    ExpectPlanePoint(CKVXPPoint(0.0, 5.0), ptL);

    CKVXPPoint ptIn1(1.0, 1.0), ptIn2(9.0, 9.0);
    EXPECT_EQ(0, GetSegmentOutsideParts(kSquare, ptIn1, ptIn2));

    // Leaving the rectangle: the part from the exit point on.
    CKVXPPoint ptFrom(5.0, 5.0), ptTo(5.0, 20.0);
    EXPECT_EQ(1, GetSegmentOutsideParts(kSquare, ptFrom, ptTo));
    ExpectPlanePoint(CKVXPPoint(5.0, 10.0), ptFrom);
    ExpectPlanePoint(CKVXPPoint(5.0, 20.0), ptTo);

    // Entering it: the part up to the entry point.
    CKVXPPoint ptOut(5.0, -10.0), ptInside(5.0, 5.0);
    EXPECT_EQ(1, GetSegmentOutsideParts(kSquare, ptOut, ptInside));
    ExpectPlanePoint(CKVXPPoint(5.0, -10.0), ptOut);
    ExpectPlanePoint(CKVXPPoint(5.0, 0.0), ptInside);

    // Missing it: all of it, unchanged.
    CKVXPPoint ptM(20.0, 0.0), ptN(20.0, 10.0);
    EXPECT_EQ(1, GetSegmentOutsideParts(kSquare, ptM, ptN));
    EXPECT_EQ(CKVXPPoint(20.0, 0.0), ptM);
    EXPECT_EQ(CKVXPPoint(20.0, 10.0), ptN);
}

TEST(GeometryHelpers, SegmentEntryPoint)
{
    CKVXPPoint pt;
    EXPECT_FALSE(GetSegmentEntryPoint(kSquare, CKVXPPoint(1.0, 1.0), CKVXPPoint(2.0, 2.0), pt));
    ASSERT_TRUE(GetSegmentEntryPoint(kSquare, CKVXPPoint(-5.0, 5.0), CKVXPPoint(5.0, 5.0), pt));
    ExpectPlanePoint(CKVXPPoint(0.0, 5.0), pt);
    ASSERT_TRUE(GetSegmentEntryPoint(kSquare, CKVXPPoint(5.0, 5.0), CKVXPPoint(5.0, 50.0), pt));
    ExpectPlanePoint(CKVXPPoint(5.0, 50.0), pt);
}

TEST(GeometryHelpers, MatrixProductAndPlaneNormal)
{
    const double a[4][4] = {{1, 2, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {3, 0, 0, 1}};
    const double b[4][4] = {{2, 0, 0, 0}, {0, 3, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    double result[4][4];
    MultiplyMatrix4x4(result, a, b);
    EXPECT_EQ(2.0, result[0][0]);
    EXPECT_EQ(6.0, result[0][1]);
    EXPECT_EQ(3.0, result[1][1]);
    EXPECT_EQ(6.0, result[3][0]);
    EXPECT_EQ(1.0, result[3][3]);
    EXPECT_EQ(0.0, result[1][0]);

    double normal[4] = {9, 9, 9, 9};
    GetPlaneNormal(normal, CKVXPPoint(0.0, 0.0, 0.0), CKVXPPoint(1.0, 0.0, 0.0), CKVXPPoint(0.0, 1.0, 0.0));
    EXPECT_EQ(0.0, normal[0]);
    EXPECT_EQ(0.0, normal[1]);
    EXPECT_EQ(1.0, normal[2]);
    EXPECT_EQ(0.0, normal[3]);

    GetPlaneNormal(normal, CKVXPPoint(2.0, 2.0, 2.0), CKVXPPoint(2.0, 2.0, 2.0), CKVXPPoint(2.0, 2.0, 2.0));
    for (double dbl : normal)
        EXPECT_EQ(0.0, dbl);
}

#include "mfc/mfc.h"
#include <gtest/gtest.h>

#include "graphics/GraphicsTypes.h"

#include <cstring>
#include <numbers>

namespace
{

void ExpectMatrix(const CKVXPTransform& transform, std::initializer_list<double> expected)
{
    ASSERT_EQ(static_cast<INT_PTR>(expected.size()), transform.m_Matrix.GetSize());
    INT_PTR i = 0;
    for (double dbl : expected)
    {
        EXPECT_NEAR(dbl, transform.m_Matrix[i], 1e-12) << "element " << i;
        i++;
    }
}

void ExpectPoint(const CKVXPPoint& expected, const CKVXPPoint& actual)
{
    EXPECT_NEAR(expected.x, actual.x, 1e-9);
    EXPECT_NEAR(expected.y, actual.y, 1e-9);
    EXPECT_NEAR(expected.z, actual.z, 1e-9);
}

CKVXPPointsArray MakePoints(std::initializer_list<CKVXPPoint> points)
{
    CKVXPPointsArray array;
    for (const CKVXPPoint& pt : points)
        array.Add(pt);
    return array;
}

} // namespace

TEST(GraphicsTypesTest, PointArithmeticUsesAllThreeCoordinatesButDistanceOnlyThePlane)
{
    EXPECT_EQ(CKVXPPoint(0.0, 0.0, 0.0), CKVXPPoint());
    EXPECT_TRUE(CKVXPPoint(1.0, 2.0, 3.0) != CKVXPPoint(1.0, 2.0, 4.0));
    EXPECT_FALSE(CKVXPPoint(1.0, 2.0, 3.0) != CKVXPPoint(1.0, 2.0, 3.0));

    const CKVXPPoint pt(2.0, 4.0, 6.0);
    EXPECT_EQ(CKVXPPoint(1.0, 3.0, 5.0), pt - CKVXPPoint(1.0, 1.0, 1.0));
    EXPECT_EQ(CKVXPPoint(1.0, 2.0, 3.0), pt / 2.0);
    EXPECT_EQ(CKVXPPoint(3.0, 6.0, 9.0), pt * 1.5);
    EXPECT_EQ(5.0, CKVXPPoint(0.0, 0.0, 100.0).DistanceTo(CKVXPPoint(3.0, 4.0, -7.0)));

    EXPECT_EQ(CKVXPSize(5.0, 2.5), CKVXPSize(10.0, 5.0) / 2.0);
}

TEST(GraphicsTypesTest, RectIsStoredLeftRightTopBottom)
{
    const CKVXPRect rect(1.0, 2.0, 3.0, 4.0);
    double stored[4];
    std::memcpy(stored, &rect, sizeof(stored));
    EXPECT_EQ(1.0, stored[0]);
    EXPECT_EQ(3.0, stored[1]);
    EXPECT_EQ(2.0, stored[2]);
    EXPECT_EQ(4.0, stored[3]);

    EXPECT_EQ(CKVXPSize(2.0, 2.0), rect.Size());
    EXPECT_EQ(CKVXPPoint(2.0, 3.0, 0.0), rect.CenterPoint());
    EXPECT_EQ(CKVXPRect(1.0, 2.0, 3.0, 4.0), CKVXPRect(CRect(1, 2, 3, 4)));

    CKVXPRect moved = rect;
    moved.OffsetRect(10.0, -1.0);
    EXPECT_EQ(CKVXPRect(11.0, 1.0, 13.0, 3.0), moved);
}

TEST(GraphicsTypesTest, RectEmptinessAndNormalizing)
{
    struct Case
    {
        CKVXPRect rect;
        BOOL bEmpty;
        CKVXPRect normalized;
    };
    const Case cases[] = {
        {CKVXPRect(0, 0, 0, 5), TRUE, CKVXPRect(0, 0, 0, 5)},
        {CKVXPRect(0, 5, 5, 5), TRUE, CKVXPRect(0, 5, 5, 5)},
        {CKVXPRect(5, 0, 0, 5), FALSE, CKVXPRect(0, 0, 5, 5)},
        {CKVXPRect(0, 5, 5, 0), FALSE, CKVXPRect(0, 0, 5, 5)},
        {CKVXPRect(4, 3, 2, 1), FALSE, CKVXPRect(2, 1, 4, 3)},
        {CKVXPRect(0, 0, 1, 1), FALSE, CKVXPRect(0, 0, 1, 1)},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.bEmpty, c.rect.IsRectEmpty());
        CKVXPRect rect = c.rect;
        rect.NormalizeRect();
        EXPECT_EQ(c.normalized, rect);
    }
}

TEST(GraphicsTypesTest, IntersectRect)
{
    const CKVXPRect base(0, 0, 10, 10);
    struct Case
    {
        CKVXPRect other;
        CKVXPRect expected;
    };
    const Case cases[] = {
        {CKVXPRect(5, 5, 15, 15), CKVXPRect(5, 5, 10, 10)},
        {CKVXPRect(2, 3, 4, 5), CKVXPRect(2, 3, 4, 5)},
        {CKVXPRect(10, 0, 20, 10), CKVXPRect()},  // touches on the right
        {CKVXPRect(0, 10, 10, 20), CKVXPRect()},  // touches at the bottom
        {CKVXPRect(20, 20, 30, 30), CKVXPRect()},
    };
    for (const Case& c : cases)
    {
        CKVXPRect rect(-1, -1, -1, -1);
        EXPECT_EQ(!c.expected.IsRectEmpty(), rect.IntersectRect(base, c.other));
        EXPECT_EQ(c.expected, rect);
    }
}

TEST(GraphicsTypesTest, PtInEllipse)
{
    const CKVXPEllipse ellipse(CKVXPPoint(10.0, 10.0), 4.0, 2.0);
    struct Case
    {
        CKVXPPoint pt;
        BOOL bInside;
    };
    const Case cases[] = {
        {CKVXPPoint(10, 10), TRUE}, {CKVXPPoint(14, 10), TRUE}, {CKVXPPoint(10, 12), TRUE},
        {CKVXPPoint(14, 11), FALSE}, {CKVXPPoint(10, 12.01), FALSE}, {CKVXPPoint(6, 10), TRUE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.bInside, ellipse.PtInEllipse(c.pt)) << c.pt.x << "," << c.pt.y;

    EXPECT_FALSE(CKVXPEllipse(CKVXPPoint(0, 0), 0.0, 5.0).PtInEllipse(CKVXPPoint(0, 0)));
    EXPECT_FALSE(CKVXPEllipse(CKVXPPoint(0, 0), 5.0, 0.0).PtInEllipse(CKVXPPoint(0, 0)));
    EXPECT_EQ(ellipse, CKVXPEllipse(CKVXPRect(6, 8, 14, 12)));
}

TEST(GraphicsTypesTest, PointsArrayBounds)
{
    CKVXPPointsArray points;
    EXPECT_EQ(CKVXPRect(), points.GetBoundsRect());

    points = MakePoints({{3, -1}, {-2, 4}, {1, 1}});
    EXPECT_EQ(CKVXPRect(-2, -1, 3, 4), points.GetBoundsRect());

    points.SetBoundsRect(CKVXPRect(0, 0, 100, 50));
    EXPECT_EQ(CKVXPRect(0, 0, 100, 50), points.GetBoundsRect());

    const CKVXPPointsArray copy(points);
    EXPECT_EQ(3, copy.GetSize());
    EXPECT_EQ(CKVXPPoint(-2, 4), copy[1]);
    EXPECT_EQ(CKVXPRect(0, 0, 100, 50), copy.GetBoundsRect());

    points.SetBoundsRect(CKVXPRect());
    points.ElementAt(0).x = 9.0;
    EXPECT_EQ(CKVXPRect(-2, -1, 9, 4), points.GetBoundsRect());
}

TEST(GraphicsTypesTest, SetPointsShiftsHalfAUnitTowardsTheCentre)
{
    const POINT square[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {5, 0}};
    CKVXPPointsArray points = MakePoints({{7, 7}});

    points.SetPoints(square, 5, FALSE);
    ASSERT_EQ(5, points.GetSize());
    EXPECT_EQ(CKVXPPoint(10, 10), points[2]);

    points.SetPoints(square, 5, TRUE);
    ASSERT_EQ(5, points.GetSize());
    EXPECT_EQ(CKVXPPoint(0.5, 0.5), points[0]);
    EXPECT_EQ(CKVXPPoint(9.5, 0.5), points[1]);
    EXPECT_EQ(CKVXPPoint(9.5, 9.5), points[2]);
    EXPECT_EQ(CKVXPPoint(0.5, 9.5), points[3]);
    EXPECT_EQ(CKVXPPoint(5, 0.5), points[4]);

    // Centred on the origin: nothing moves.
    const POINT centred[] = {{-1, -1}, {1, 1}};
    points.SetPoints(centred, 2, TRUE);
    EXPECT_EQ(CKVXPPoint(-1, -1), points[0]);
    EXPECT_EQ(CKVXPPoint(1, 1), points[1]);

    points.SetPoints(nullptr, 3, TRUE);
    EXPECT_EQ(0, points.GetSize());
}

TEST(GraphicsTypesTest, ScaleAndInflate)
{
    CKVXPPointsArray points = MakePoints({{0, 0, 2}, {10, 10, 4}});
    points.Scale(CKVXPPoint(5, 5, 3), 2.0, 3.0, 0.5);
    EXPECT_EQ(CKVXPPoint(-5, -10, 2.5), points[0]);
    EXPECT_EQ(CKVXPPoint(15, 20, 3.5), points[1]);

    struct Case
    {
        double dx, dy;
        CKVXPPoint first, last;
    };
    const Case cases[] = {
        {1.0, 2.0, {-1, -2}, {11, 12}},
        {0.0, 0.0, {0, 0}, {10, 10}},
        {-5.0, -5.0, {0, 0}, {10, 10}}, // both factors 0: left alone
        {-5.0, 0.0, {5, 0}, {5, 10}},
    };
    for (const Case& c : cases)
    {
        CKVXPPointsArray square = MakePoints({{0, 0, 1}, {10, 0}, {10, 10}});
        square.Inflate(c.dx, c.dy);
        ExpectPoint(CKVXPPoint(c.first.x, c.first.y, 1), square[0]);
        ExpectPoint(c.last, square[2]);
    }

    CKVXPPointsArray flat = MakePoints({{0, 5}, {10, 5}});
    flat.Inflate(3.0, 3.0);
    EXPECT_EQ(CKVXPPoint(0, 5), flat[0]);
    EXPECT_EQ(CKVXPPoint(10, 5), flat[1]);
}

TEST(GraphicsTypesTest, PtInPolygonUsesTheEvenOddRule)
{
    // A U shape: the notch between the arms is outside.
    const CKVXPPointsArray shape = MakePoints({{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}});
    struct Case
    {
        CKVXPPoint pt;
        BOOL bInside;
    };
    const Case cases[] = {
        {{0.5, 0.5}, TRUE}, {{0.5, 2.5}, TRUE}, {{2.5, 2.5}, TRUE}, {{1.5, 2}, FALSE}, {{4, 1}, FALSE}, {{-1, 1}, FALSE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.bInside, shape.PtInPolygon(c.pt)) << c.pt.x << "," << c.pt.y;

    // An explicitly closed outline gives the same answers.
    CKVXPPointsArray closed = MakePoints({{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}});
    EXPECT_TRUE(closed.PtInPolygon(CKVXPPoint(2, 2)));
    EXPECT_FALSE(closed.PtInPolygon(CKVXPPoint(5, 2)));

    EXPECT_FALSE(MakePoints({{0, 0}, {4, 4}}).PtInPolygon(CKVXPPoint(2, 2)));
}

TEST(GraphicsTypesTest, HitTestLineSegment)
{
    const CKVXPPoint ptStart(0, 0), ptEnd(10, 0);
    struct Case
    {
        CKVXPPoint pt;
        int nExpected;
    };
    const Case cases[] = {
        {{5, 0.5}, 1}, {{0, -1}, 1}, {{10, 1}, 1}, {{5, 1.5}, 0}, {{-3, 0.5}, 2}, {{13, -0.5}, 3}, {{-3, 5}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.nExpected, HitTestLineSegment(ptStart, ptEnd, c.pt, 1.0)) << c.pt.x << "," << c.pt.y;
}

TEST(GraphicsTypesTest, HitTestLinesClosesTheOutlineOnlyWhenAsked)
{
    const CKVXPPointsArray outline = MakePoints({{0, 0}, {10, 0}, {10, 10}});
    EXPECT_TRUE(outline.HitTestLines(CKVXPPoint(5, 0.5), 1.0, FALSE));
    EXPECT_TRUE(outline.HitTestLines(CKVXPPoint(10.5, 5), 1.0, FALSE));
    EXPECT_FALSE(outline.HitTestLines(CKVXPPoint(5, 5.5), 1.0, FALSE));
    EXPECT_TRUE(outline.HitTestLines(CKVXPPoint(5, 5.5), 1.0, TRUE));
    EXPECT_FALSE(outline.HitTestLines(CKVXPPoint(3, 6), 1.0, TRUE));
    EXPECT_FALSE(MakePoints({{0, 0}}).HitTestLines(CKVXPPoint(0, 0), 1.0, TRUE));
}

TEST(GraphicsTypesTest, TransformResetAndSimpleMatrices)
{
    CKVXPTransform transform;
    EXPECT_TRUE(transform.IsEmpty());
    EXPECT_FALSE(transform.IsCenterSet());
    EXPECT_FALSE(transform.m_bRelativeOffset);

    transform.SetIdentity();
    ExpectMatrix(transform, {1, 0, 0, 1, 0, 0});

    transform.SetScale(2, 0, 0, 0);
    ExpectMatrix(transform, {2, 0, 0, 2, 0, 0});
    transform.SetScale(2, 3, 10, 10);
    ExpectMatrix(transform, {2, 0, 0, 3, -10, -20});

    transform.SetRotate(90, 5, 6);
    ExpectMatrix(transform, {0, 1, -1, 0, 0, 0});
    EXPECT_TRUE(transform.IsCenterSet());
    EXPECT_EQ(CKVXPPoint(5, 6, 0), transform.m_ptCenter);

    transform.SetSkew(45, 0, 0, 8);
    ExpectMatrix(transform, {1, 0, 1, 1, -8, 0});
    EXPECT_FALSE(transform.IsCenterSet());
    transform.SetSkewY(45);
    ExpectMatrix(transform, {1, 1, 0, 1, 0, 0});
    transform.SetSkewX(45);
    ExpectMatrix(transform, {1, 0, 1, 1, 0, 0});

    transform.Reset();
    EXPECT_TRUE(transform.IsEmpty());
}

TEST(GraphicsTypesTest, TranslateMarksOffsetsOfAtMostOneAsRelative)
{
    struct Case
    {
        double dx, dy;
        BOOL bRelative;
    };
    const Case cases[] = {
        {0.5, 10, TRUE}, {0, 10, FALSE}, {2, 2, FALSE}, {10, -1, TRUE}, {0, 0, FALSE}, {1.0001, 0, FALSE},
    };
    for (const Case& c : cases)
    {
        CKVXPTransform transform;
        transform.SetTranslate(c.dx, c.dy);
        ExpectMatrix(transform, {1, 0, 0, 1, c.dx, c.dy});
        EXPECT_EQ(c.bRelative, transform.m_bRelativeOffset) << c.dx << "," << c.dy;

        const CKVXPTransform copy(transform);
        EXPECT_EQ(c.bRelative, copy.m_bRelativeOffset);
        transform.Reset();
        EXPECT_FALSE(transform.m_bRelativeOffset);
    }
}

TEST(GraphicsTypesTest, MultiplyAppendsOrPrepends)
{
    CKVXPTransform translate, scale;
    translate.SetTranslate(10, 0);
    scale.SetScale(2, 0);

    CKVXPTransform appended(translate);
    appended.Multiply(scale, TRUE);
    CKVXPPoint pt(1, 1, 7);
    ASSERT_TRUE(appended.TransformPoint(pt));
    EXPECT_EQ(CKVXPPoint(22, 2, 7), pt);

    CKVXPTransform prepended(translate);
    prepended.Multiply(scale, FALSE);
    pt = CKVXPPoint(1, 1);
    ASSERT_TRUE(prepended.TransformPoint(pt));
    EXPECT_EQ(CKVXPPoint(12, 2), pt);

    CKVXPTransform rotate;
    rotate.SetRotate(30);
    rotate.Multiply(rotate, TRUE);
    CKVXPTransform rotate60;
    rotate60.SetRotate(60);
    for (INT_PTR i = 0; i < 6; i++)
        EXPECT_NEAR(rotate60.m_Matrix[i], rotate.m_Matrix[i], 1e-12);

    CKVXPTransform empty;
    CKVXPTransform unchanged(translate);
    unchanged.Multiply(empty, TRUE);
    ExpectMatrix(unchanged, {1, 0, 0, 1, 10, 0});
    empty.Multiply(translate, FALSE);
    EXPECT_TRUE(empty.IsEmpty());
}

TEST(GraphicsTypesTest, TransformPointsNeedsACompleteMatrix)
{
    CKVXPTransform transform;
    CKVXPPoint pts[2] = {{1, 0}, {0, 1}};
    EXPECT_FALSE(transform.TransformPoints(pts, 2));

    transform.m_Matrix.Add(1.0);
    EXPECT_FALSE(transform.TransformPoint(pts[0]));

    transform.SetRotate(90);
    EXPECT_FALSE(transform.TransformPoints(nullptr, 2));
    EXPECT_FALSE(transform.TransformPoints(pts, 0));
    ASSERT_TRUE(transform.TransformPoints(pts, 2));
    ExpectPoint(CKVXPPoint(0, 1), pts[0]);
    ExpectPoint(CKVXPPoint(-1, 0), pts[1]);
}

#include "mfc/mfc.h"
#include <gtest/gtest.h>

#include "graphics/GraphicsManagerGDI.h"
#include "graphics/ShapeBasicGeometry.h"
#include "graphics/ShapePolygonGeometry.h"
#include "graphics/ShapeStarGeometry.h"

#include <cmath>
#include <vector>

namespace
{
std::vector<CKVXPPoint> ShapeOutline(const CKVXPShapeGeometry& shape)
{
    CKVXPPointsArray arr;
    shape.GetOutlinePoints(arr);
    std::vector<CKVXPPoint> points;
    for (INT_PTR i = 0; i < arr.GetSize(); i++)
        points.push_back(arr[i]);
    return points;
}

void ExpectShapePointsNear(const std::vector<CKVXPPoint>& actual, const std::vector<CKVXPPoint>& expected, const char* pszWhat)
{
    ASSERT_EQ(actual.size(), expected.size()) << pszWhat;
    for (size_t i = 0; i < expected.size(); i++)
    {
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-9) << pszWhat << " point " << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-9) << pszWhat << " point " << i;
    }
}

void PlaceShape(CKVXPShapeGeometry& shape)
{
    shape.SetCenter(CKVXPPoint(50, 40));
    shape.SetRadius(CKVXPSize(20, 10));
}
}  // namespace

TEST(ShapeGeometryTest, BasicShapesOutlines)
{
    // Centre (50, 40), radii (20, 10); every outline ends with a line back to the start unless closed.
    struct
    {
        int nShape;
        double dblPercent;
        std::vector<CKVXPPoint> points;
    } const cases[] = {
        {CKVXPShapeBasicGeometry::SHAPE_RECTANGLE, 0, {{70, 50}, {70, 30}, {30, 30}, {30, 50}}},
        {CKVXPShapeBasicGeometry::SHAPE_DIAMOND, 0, {{70, 40}, {50, 30}, {30, 40}, {50, 50}}},
        {CKVXPShapeBasicGeometry::SHAPE_TRIANGLE, 50, {{70, 50}, {50, 30}, {30, 50}}},
        {CKVXPShapeBasicGeometry::SHAPE_TRIANGLE, 0, {{70, 50}, {30, 30}, {30, 50}}},
        {CKVXPShapeBasicGeometry::SHAPE_PARALLELOGRAM, 100, {{70, 50}, {70, 30}, {30, 30}, {30, 50}}},
        {CKVXPShapeBasicGeometry::SHAPE_TRAPEZOID, 50, {{70, 50}, {60, 30}, {40, 30}, {30, 50}}},
        {CKVXPShapeBasicGeometry::SHAPE_CROSS,
         0,
         {{50, 50}, {50, 40}, {70, 40}, {70, 40}, {50, 40}, {50, 30}, {50, 30}, {50, 40}, {30, 40}, {30, 40}, {50, 40}, {50, 50}}},
    };
    for (const auto& c : cases)
    {
        CKVXPShapeBasicGeometry shape;
        PlaceShape(shape);
        shape.SetShape(c.nShape);
        shape.SetPercent(c.dblPercent);
        ASSERT_TRUE(shape.BuildShape()) << c.nShape;
        EXPECT_EQ(shape.GetSegmentCount(), static_cast<int>(c.points.size()) - 1) << c.nShape;
        ExpectShapePointsNear(ShapeOutline(shape), c.points, "basic");

        shape.SetClosed(FALSE);
        shape.SetShape(7);
        shape.SetShape(c.nShape);
        ASSERT_TRUE(shape.BuildShape());
        std::vector<CKVXPPoint> closedByLine = c.points;
        closedByLine.push_back(c.points.front());
        ExpectShapePointsNear(ShapeOutline(shape), closedByLine, "open path");
    }
}

TEST(ShapeGeometryTest, EllipseIsFourBeziersAndUnknownKindsBuildNothing)
{
    CKVXPShapeBasicGeometry ellipse;
    PlaceShape(ellipse);
    ellipse.SetShape(CKVXPShapeBasicGeometry::SHAPE_ELLIPSE);
    ellipse.SetClosed(FALSE);
    ASSERT_TRUE(ellipse.BuildShape());
    EXPECT_EQ(ellipse.GetSegmentCount(), 4);
    EXPECT_EQ(ellipse.GetStart(), CKVXPPoint(30, 40));
    const std::vector<CKVXPPoint> points = ShapeOutline(ellipse);
    ASSERT_EQ(points.size(), 13u);
    EXPECT_NEAR(points[1].y, 40 - 0.5522847498307935 * 10, 1e-12);
    EXPECT_EQ(points[3], CKVXPPoint(50, 30));
    EXPECT_EQ(points[12], CKVXPPoint(30, 40));

    CKVXPShapeBasicGeometry unknown;
    PlaceShape(unknown);
    unknown.SetShape(7);
    EXPECT_FALSE(unknown.BuildShape());
    EXPECT_TRUE(unknown.HasNoSegments());

    // Zero radii still give (degenerate) segments.
    CKVXPShapeBasicGeometry point;
    EXPECT_TRUE(point.BuildShape());
    EXPECT_EQ(point.GetSegmentCount(), 3);

    CKVXPShapeBasicGeometry percent;
    percent.SetPercent(150);
    EXPECT_EQ(percent.GetPercent(), 100.0);
    percent.SetPercent(-1);
    EXPECT_EQ(percent.GetPercent(), 0.0);
}

TEST(ShapeGeometryTest, RegularPolygonVertices)
{
    const double s = std::sqrt(3.0) / 2.0;
    struct
    {
        int nSides;
        double dblStartAngle;
        std::vector<CKVXPPoint> points;
    } const cases[] = {
        {4, 0.0, {{70, 40}, {50, 30}, {30, 40}, {50, 50}}},
        // An odd polygon points its first vertex up.
        {3, 0.0, {{50, 30}, {50 - 20 * s, 45}, {50 + 20 * s, 45}}},
        {4, 90.0, {{50, 50}, {70, 40}, {50, 30}, {30, 40}}},
    };
    for (const auto& c : cases)
    {
        CKVXPShapePolygonGeometry polygon;
        PlaceShape(polygon);
        polygon.SetSides(c.nSides);
        polygon.SetStartAngle(c.dblStartAngle);
        ASSERT_TRUE(polygon.BuildShape());
        ExpectShapePointsNear(ShapeOutline(polygon), c.points, "polygon");
    }

    CKVXPShapePolygonGeometry polygon;
    polygon.SetSides(2);
    EXPECT_EQ(polygon.GetSides(), 3);
    polygon.SetStar(1, 10, 370);
    EXPECT_DOUBLE_EQ(polygon.GetInnerAngleOffset(), 10.0);
}

TEST(ShapeGeometryTest, StarInnerVerticesAtHalfTheEdgeMidpoints)
{
    CKVXPShapeStarGeometry star;
    star.SetCenter(CKVXPPoint(0, 0));
    star.SetRadius(CKVXPSize(10, 10));
    star.SetSides(5);
    ASSERT_TRUE(star.BuildShape());
    const std::vector<CKVXPPoint> points = ShapeOutline(star);
    ASSERT_EQ(points.size(), 10u);
    const double dblMidpoint = 10.0 * std::cos(std::numbers::pi / 5.0);
    for (size_t i = 0; i < points.size(); i++)
    {
        const double r = std::hypot(points[i].x, points[i].y);
        EXPECT_NEAR(r, i % 2 == 0 ? 10.0 : dblMidpoint / 2.0, 1e-9) << i;
    }
    EXPECT_NEAR(points[0].x, 0.0, 1e-9);
    EXPECT_NEAR(points[0].y, -10.0, 1e-9);
    // The first inner vertex lies half way round to the next outer one.
    EXPECT_NEAR(std::atan2(-points[1].y, points[1].x), std::numbers::pi / 2.0 + std::numbers::pi / 5.0, 1e-9);
    EXPECT_EQ(star.GetStarMode(), 1);
    EXPECT_EQ(star.GetInnerRadiusPercent(), -50.0);

    struct
    {
        double dblIn;
        double dblOut;
    } const depths[] = {{0, 1}, {100, 99}, {30, 30}};
    for (const auto& d : depths)
    {
        star.SetDepth(d.dblIn);
        EXPECT_EQ(star.GetDepth(), d.dblOut) << d.dblIn;
    }
    EXPECT_TRUE(star.HasNoSegments());
    ASSERT_TRUE(star.BuildShape());
    EXPECT_EQ(star.GetInnerRadiusPercent(), -30.0);
}

TEST(ShapeGeometryTest, RotationTurnsTheOutlineCounterClockwise)
{
    CKVXPShapeBasicGeometry shape;
    PlaceShape(shape);
    shape.SetRotation(450.0);
    EXPECT_EQ(shape.GetRotation(), 90.0);
    ASSERT_TRUE(shape.BuildShape());
    // (cx + rx, cy + ry) moves to (cx + ry, cy - rx).
    EXPECT_NEAR(shape.GetStart().x, 60.0, 1e-9);
    EXPECT_NEAR(shape.GetStart().y, 20.0, 1e-9);
    // The parameters keep their values.
    EXPECT_EQ(shape.GetCenter(), CKVXPPoint(50, 40));

    CKVXPPoint pt(60, 40);
    RotatePointAround(pt, std::numbers::pi / 2.0, 50, 40);
    EXPECT_NEAR(pt.x, 50.0, 1e-9);
    EXPECT_NEAR(pt.y, 30.0, 1e-9);
    CKVXPPoint centre(50, 40);
    RotatePointAround(centre, 1.0, 50, 40);
    EXPECT_EQ(centre, CKVXPPoint(50, 40));
}

TEST(ShapeGeometryTest, ParameterChangesDropTheOutlineAndNativeObject)
{
    CKVXPShapeBasicGeometry shape;
    PlaceShape(shape);
    ASSERT_TRUE(shape.BuildShape());
    shape.SetCenter(CKVXPPoint(50, 40));
    shape.SetRadius(CKVXPSize(20, 10));
    shape.SetShape(CKVXPShapeBasicGeometry::SHAPE_RECTANGLE);
    EXPECT_EQ(shape.GetSegmentCount(), 3);

    CKVXPGraphicsManagerGDI manager;
    shape.SetNativeHandle(&manager, ::CreateRectRgn(0, 0, 1, 1));
    shape.SetCenter(CKVXPPoint(51, 40));
    EXPECT_TRUE(shape.HasNoSegments());
    EXPECT_EQ(shape.GetNativeHandle(), nullptr);
    EXPECT_EQ(shape.GetManager(), &manager);

    // Scale and offset move the parameters and the built outline alike.
    ASSERT_TRUE(shape.BuildShape());
    shape.Offset(CKVXPPoint(-1, 0));
    EXPECT_EQ(shape.GetCenter(), CKVXPPoint(50, 40));
    EXPECT_EQ(shape.GetStart(), CKVXPPoint(70, 50));
    shape.Scale(2.0, 0.5, CKVXPPoint(50, 40));
    EXPECT_EQ(shape.GetRadius(), CKVXPSize(40, 5));
    EXPECT_EQ(shape.GetStart(), CKVXPPoint(90, 45));
    EXPECT_EQ(shape.GetSegmentCount(), 3);

    shape.Reset();
    EXPECT_EQ(shape.GetCenter(), CKVXPPoint());
    EXPECT_EQ(shape.GetRadius(), CKVXPSize());
    EXPECT_TRUE(shape.HasNoSegments());
}

TEST(ShapeGeometryTest, OutlinePointsRefuseArcs)
{
    CKVXPShapeBasicGeometry shape;
    PlaceShape(shape);
    ASSERT_TRUE(shape.BuildShape());
    shape.AddArc(CKVXPPoint(70, 50), CKVXPSize(3, 3));
    CKVXPPointsArray arr;
    EXPECT_FALSE(shape.GetOutlinePoints(arr));
    EXPECT_TRUE(arr.IsEmpty());
}

TEST(ShapeGeometryTest, GdiBuildsTheShapeIntoARegion)
{
    CKVXPGraphicsManagerGDI manager;
    CKVXPShapeBasicGeometry shape;
    PlaceShape(shape);
    shape.SetShape(CKVXPShapeBasicGeometry::SHAPE_DIAMOND);
    EXPECT_TRUE(shape.HasNoSegments());
    EXPECT_EQ(shape.GetBoundingRect(), CKVXPRect());
    CKVXPRect rectBounds;
    ASSERT_TRUE(manager.GetGeometryBoundingRect(shape, rectBounds));
    EXPECT_EQ(shape.GetSegmentCount(), 3);
    // The box of the region's pixels: a pointed vertex may lose its single pixel.
    EXPECT_NEAR(rectBounds.left, 30, 1);
    EXPECT_NEAR(rectBounds.top, 30, 1);
    EXPECT_NEAR(rectBounds.right, 70, 1);
    EXPECT_NEAR(rectBounds.bottom, 50, 1);
    EXPECT_EQ(shape.GetBoundingRect(), rectBounds);
}

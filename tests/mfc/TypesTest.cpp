#include "mfc/mfc.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{

void ExpectRect(const RECT& actual, int l, int t, int r, int b)
{
    EXPECT_EQ(actual.left, l);
    EXPECT_EQ(actual.top, t);
    EXPECT_EQ(actual.right, r);
    EXPECT_EQ(actual.bottom, b);
}

}  // namespace

TEST(PointTest, PackedCoordinatesAreSignedWords)
{
    // Mouse messages pack negative coordinates (multiple monitors) as signed 16-bit words.
    const CPoint fromLParam(MAKELPARAM(-5, 300));
    EXPECT_EQ(fromLParam.x, -5);
    EXPECT_EQ(fromLParam.y, 300);

    const CPoint fromDword(static_cast<DWORD>(0xFFFE0007));
    EXPECT_EQ(fromDword.x, 7);
    EXPECT_EQ(fromDword.y, -2);

    const CSize size(static_cast<DWORD>(0x8000FFFF));
    EXPECT_EQ(size.cx, -1);
    EXPECT_EQ(size.cy, -32768);
}

TEST(PointTest, ArithmeticWithPointsSizesAndRects)
{
    CPoint pt(10, 20);
    const POINT raw = {10, 20};
    EXPECT_TRUE(pt == raw);
    EXPECT_TRUE(raw == pt);
    EXPECT_FALSE(pt != raw);
    EXPECT_TRUE(pt != CPoint(10, 21));

    EXPECT_EQ(pt + CSize(1, 2), CPoint(11, 22));
    EXPECT_EQ(pt - CSize(1, 2), CPoint(9, 18));
    EXPECT_EQ(pt + CPoint(5, 5), CPoint(15, 25));
    EXPECT_EQ(-pt, CPoint(-10, -20));

    // The difference of two points is a size.
    const CSize distance = CPoint(15, 30) - pt;
    EXPECT_EQ(distance, CSize(5, 10));

    pt += CSize(1, 1);
    pt += CPoint(1, 1);
    pt -= CSize(0, 4);
    pt -= CPoint(2, 0);
    EXPECT_EQ(pt, CPoint(10, 18));

    pt.Offset(1, 2);
    pt.Offset(CPoint(1, 1));
    pt.Offset(CSize(-2, -3));
    EXPECT_EQ(pt, CPoint(10, 18));
    pt.SetPoint(-1, -2);
    EXPECT_EQ(pt, CPoint(-1, -2));

    const RECT rc = {0, 0, 10, 10};
    ExpectRect(CPoint(3, 4) + &rc, 3, 4, 13, 14);
    ExpectRect(CPoint(3, 4) - &rc, -3, -4, 7, 6);
}

TEST(SizeTest, ArithmeticWithSizesPointsAndRects)
{
    CSize size(4, 6);
    EXPECT_EQ(size + CSize(1, 1), CSize(5, 7));
    EXPECT_EQ(size - CSize(1, 1), CSize(3, 5));
    EXPECT_EQ(-size, CSize(-4, -6));
    EXPECT_EQ(size + CPoint(1, 2), CPoint(5, 8));
    EXPECT_EQ(size - CPoint(1, 2), CPoint(3, 4));
    EXPECT_EQ(CSize(CPoint(7, 8)), CSize(7, 8));
    EXPECT_EQ(CPoint(CSize(7, 8)), CPoint(7, 8));

    size += CSize(1, 1);
    size -= CSize(2, 3);
    EXPECT_EQ(size, CSize(3, 4));
    size.SetSize(9, 9);
    EXPECT_TRUE(size != CSize(9, 8));

    const RECT rc = {1, 1, 2, 2};
    ExpectRect(CSize(10, 20) + &rc, 11, 21, 12, 22);
    ExpectRect(CSize(1, 1) - &rc, 0, 0, 1, 1);
}

TEST(RectTest, ConstructorsAndMeasures)
{
    const RECT raw = {1, 2, 11, 22};
    ExpectRect(CRect(), 0, 0, 0, 0);
    ExpectRect(CRect(raw), 1, 2, 11, 22);
    ExpectRect(CRect(&raw), 1, 2, 11, 22);
    ExpectRect(CRect(CPoint(1, 2), CSize(10, 20)), 1, 2, 11, 22);
    ExpectRect(CRect(CPoint(1, 2), CPoint(11, 22)), 1, 2, 11, 22);

    const CRect rect(raw);
    EXPECT_EQ(rect.Width(), 10);
    EXPECT_EQ(rect.Height(), 20);
    EXPECT_EQ(rect.Size(), CSize(10, 20));
    EXPECT_EQ(rect.CenterPoint(), CPoint(6, 12));
    EXPECT_EQ(rect.TopLeft(), CPoint(1, 2));
    EXPECT_EQ(rect.BottomRight(), CPoint(11, 22));
    // Inverted rectangles measure negative.
    EXPECT_EQ(CRect(10, 10, 0, 5).Size(), CSize(-10, -5));
}

TEST(RectTest, CornersAreReferencesIntoTheRect)
{
    CRect rect(0, 0, 10, 10);
    rect.TopLeft().Offset(2, 3);
    rect.BottomRight() = CPoint(20, 30);
    ExpectRect(rect, 2, 3, 20, 30);

    // Callers pass the corner pair as a two-point array, as MapWindowPoints takes them.
    POINT* pts = &rect.TopLeft();
    EXPECT_EQ(pts[1].x, 20);
    EXPECT_EQ(pts[1].y, 30);
}

TEST(RectTest, EmptyNullAndHitTesting)
{
    struct Case
    {
        CRect rect;
        BOOL empty;
        BOOL null;
    };
    const Case cases[] = {
        {CRect(0, 0, 0, 0), TRUE, TRUE},
        {CRect(0, 0, 10, 0), TRUE, FALSE},
        {CRect(5, 5, 1, 10), TRUE, FALSE},
        {CRect(0, 0, 1, 1), FALSE, FALSE},
        {CRect(-5, -5, 5, 5), FALSE, FALSE},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(!!c.rect.IsRectEmpty(), !!c.empty) << c.rect.left << "," << c.rect.top;
        EXPECT_EQ(!!c.rect.IsRectNull(), !!c.null) << c.rect.left << "," << c.rect.top;
    }

    // The left and top edges are inside, the right and bottom edges outside.
    const CRect rect(0, 0, 10, 20);
    EXPECT_TRUE(rect.PtInRect(CPoint(0, 0)));
    EXPECT_TRUE(rect.PtInRect(CPoint(9, 19)));
    EXPECT_FALSE(rect.PtInRect(CPoint(10, 5)));
    EXPECT_FALSE(rect.PtInRect(CPoint(5, 20)));
    EXPECT_FALSE(rect.PtInRect(CPoint(-1, 5)));
}

TEST(RectTest, ResizingAndMovingForms)
{
    struct Case
    {
        const char* name;
        std::function<void(CRect&)> apply;
        RECT expected;
    };
    const RECT margins = {1, 2, 3, 4};
    const Case cases[] = {
        {"InflateRect(x, y)", [](CRect& r) { r.InflateRect(1, 2); }, {9, 18, 31, 42}},
        {"InflateRect(SIZE)", [](CRect& r) { r.InflateRect(CSize(1, 2)); }, {9, 18, 31, 42}},
        {"InflateRect(LPCRECT)", [&](CRect& r) { r.InflateRect(&margins); }, {9, 18, 33, 44}},
        {"InflateRect(l, t, r, b)", [](CRect& r) { r.InflateRect(1, 2, 3, 4); }, {9, 18, 33, 44}},
        {"DeflateRect(x, y)", [](CRect& r) { r.DeflateRect(1, 2); }, {11, 22, 29, 38}},
        {"DeflateRect(SIZE)", [](CRect& r) { r.DeflateRect(CSize(1, 2)); }, {11, 22, 29, 38}},
        {"DeflateRect(LPCRECT)", [&](CRect& r) { r.DeflateRect(&margins); }, {11, 22, 27, 36}},
        {"DeflateRect(l, t, r, b)", [](CRect& r) { r.DeflateRect(1, 2, 3, 4); }, {11, 22, 27, 36}},
        {"OffsetRect(x, y)", [](CRect& r) { r.OffsetRect(-10, 5); }, {0, 25, 20, 45}},
        {"OffsetRect(POINT)", [](CRect& r) { r.OffsetRect(CPoint(-10, 5)); }, {0, 25, 20, 45}},
        {"OffsetRect(SIZE)", [](CRect& r) { r.OffsetRect(CSize(-10, 5)); }, {0, 25, 20, 45}},
        {"MoveToX", [](CRect& r) { r.MoveToX(100); }, {100, 20, 120, 40}},
        {"MoveToY", [](CRect& r) { r.MoveToY(-5); }, {10, -5, 30, 15}},
        {"MoveToXY(x, y)", [](CRect& r) { r.MoveToXY(0, 0); }, {0, 0, 20, 20}},
        {"MoveToXY(POINT)", [](CRect& r) { r.MoveToXY(CPoint(1, 1)); }, {1, 1, 21, 21}},
        {"SwapLeftRight", [](CRect& r) { r.SwapLeftRight(); }, {30, 20, 10, 40}},
        {"SetRect", [](CRect& r) { r.SetRect(1, 2, 3, 4); }, {1, 2, 3, 4}},
        {"SetRect(POINT, POINT)", [](CRect& r) { r.SetRect(CPoint(4, 3), CPoint(2, 1)); }, {4, 3, 2, 1}},
        {"SetRectEmpty", [](CRect& r) { r.SetRectEmpty(); }, {0, 0, 0, 0}},
        {"CopyRect", [&](CRect& r) { r.CopyRect(&margins); }, {1, 2, 3, 4}},
        {"operator+=(POINT)", [](CRect& r) { r += CPoint(1, 1); }, {11, 21, 31, 41}},
        {"operator+=(SIZE)", [](CRect& r) { r += CSize(1, 1); }, {11, 21, 31, 41}},
        {"operator+=(LPCRECT)", [&](CRect& r) { r += &margins; }, {9, 18, 33, 44}},
        {"operator-=(POINT)", [](CRect& r) { r -= CPoint(1, 1); }, {9, 19, 29, 39}},
        {"operator-=(SIZE)", [](CRect& r) { r -= CSize(1, 1); }, {9, 19, 29, 39}},
        {"operator-=(LPCRECT)", [&](CRect& r) { r -= &margins; }, {11, 22, 27, 36}},
        {"operator=", [&](CRect& r) { r = margins; }, {1, 2, 3, 4}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CRect rect(10, 20, 30, 40);
        c.apply(rect);
        ExpectRect(rect, c.expected.left, c.expected.top, c.expected.right, c.expected.bottom);
    }
}

TEST(RectTest, BinaryOperatorsLeaveTheOperandAlone)
{
    const CRect rect(10, 20, 30, 40);
    const RECT margins = {1, 2, 3, 4};
    ExpectRect(rect + CPoint(1, 2), 11, 22, 31, 42);
    ExpectRect(rect - CPoint(1, 2), 9, 18, 29, 38);
    ExpectRect(rect + CSize(1, 2), 11, 22, 31, 42);
    ExpectRect(rect - CSize(1, 2), 9, 18, 29, 38);
    ExpectRect(rect + &margins, 9, 18, 33, 44);
    ExpectRect(rect - &margins, 11, 22, 27, 36);
    ExpectRect(rect, 10, 20, 30, 40);

    EXPECT_TRUE(rect == CRect(10, 20, 30, 40));
    EXPECT_TRUE(rect != CRect(10, 20, 30, 41));
    EXPECT_TRUE(rect.EqualRect(CRect(10, 20, 30, 40)));
}

TEST(RectTest, NormalizeRectOrdersTheSides)
{
    const struct
    {
        RECT in;
        RECT out;
    } cases[] = {
        {{10, 20, 0, 5}, {0, 5, 10, 20}},
        {{10, 5, 0, 20}, {0, 5, 10, 20}},
        {{0, 20, 10, 5}, {0, 5, 10, 20}},
        {{0, 5, 10, 20}, {0, 5, 10, 20}},
    };
    for (const auto& c : cases)
    {
        CRect rect(c.in);
        rect.NormalizeRect();
        ExpectRect(rect, c.out.left, c.out.top, c.out.right, c.out.bottom);
    }
}

TEST(RectTest, IntersectionAndUnion)
{
    const struct
    {
        RECT a;
        RECT b;
        BOOL intersects;
        RECT intersection;
        RECT unionRect;
    } cases[] = {
        {{0, 0, 10, 10}, {5, 5, 15, 15}, TRUE, {5, 5, 10, 10}, {0, 0, 15, 15}},
        {{0, 0, 10, 10}, {2, 2, 4, 4}, TRUE, {2, 2, 4, 4}, {0, 0, 10, 10}},
        // Touching edges do not overlap; a failed intersection is the empty rectangle.
        {{0, 0, 10, 10}, {10, 0, 20, 10}, FALSE, {0, 0, 0, 0}, {0, 0, 20, 10}},
        // An empty rectangle adds nothing to a union.
        {{0, 0, 10, 10}, {50, 50, 50, 60}, FALSE, {0, 0, 0, 0}, {0, 0, 10, 10}},
    };
    for (const auto& c : cases)
    {
        const CRect a(c.a);
        const CRect b(c.b);
        CRect rect;
        EXPECT_EQ(!!rect.IntersectRect(a, b), !!c.intersects);
        EXPECT_TRUE(rect == c.intersection);
        EXPECT_TRUE((a & b) == c.intersection);
        EXPECT_TRUE(rect.UnionRect(a, b));
        EXPECT_TRUE(rect == c.unionRect);
        EXPECT_TRUE((a | b) == c.unionRect);

        CRect combined(a);
        combined &= b;
        EXPECT_TRUE(combined == c.intersection);
        combined = a;
        combined |= b;
        EXPECT_TRUE(combined == c.unionRect);
    }
}

TEST(RectTest, SubtractRectCutsOnlyAWholeSide)
{
    const CRect source(0, 0, 10, 10);
    CRect rect;
    EXPECT_TRUE(rect.SubtractRect(source, CRect(5, -1, 11, 11)));
    ExpectRect(rect, 0, 0, 5, 10);
    EXPECT_TRUE(rect.SubtractRect(source, CRect(-1, -1, 11, 4)));
    ExpectRect(rect, 0, 4, 10, 10);
    // A hole in the middle leaves the source as it is.
    EXPECT_TRUE(rect.SubtractRect(source, CRect(2, 2, 4, 4)));
    ExpectRect(rect, 0, 0, 10, 10);
    EXPECT_FALSE(rect.SubtractRect(source, CRect(-1, -1, 11, 11)));
    EXPECT_TRUE(rect.IsRectEmpty());
}

TEST(RectTest, MulDivRoundsEachCoordinate)
{
    // Halves round away from zero, as the system MulDiv does.
    ExpectRect(CRect(1, 2, 3, -1).MulDiv(3, 2), 2, 3, 5, -2);
    ExpectRect(CRect(96, 48, 192, 0).MulDiv(144, 96), 144, 72, 288, 0);
}

TEST(RectTest, PassesItselfToSystemFunctions)
{
    CRect rect(0, 0, 10, 10);
    ::OffsetRect(rect, 5, 5);
    ExpectRect(rect, 5, 5, 15, 15);

    const CRect constRect(1, 1, 2, 2);
    RECT copy;
    ::CopyRect(&copy, constRect);
    ExpectRect(copy, 1, 1, 2, 2);
}

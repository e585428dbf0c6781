#include "mfc/mfc.h"
#include <gtest/gtest.h>

#include "graphics/GradientCurve.h"
#include "graphics/GradientPalette.h"

TEST(GradientCurveTest, TwoEndPointsGiveTheIdentity)
{
    CKVXPGradientCurve curve;
    curve.AddPoint(0, 0);
    curve.AddPoint(255, 255);
    CArray<double, double> arrSamples;
    EXPECT_EQ(curve.Evaluate(arrSamples), 2);
    ASSERT_EQ(arrSamples.GetSize(), 256);
    for (int i = 0; i < 256; i++)
        EXPECT_DOUBLE_EQ(arrSamples[i], i) << i;
}

TEST(GradientCurveTest, OnePointIsFlatOnBothSides)
{
    CKVXPGradientCurve curve;
    curve.AddPoint(100, 50);
    CArray<double, double> arrSamples;
    EXPECT_EQ(curve.Evaluate(arrSamples), 1);
    ASSERT_EQ(arrSamples.GetSize(), 256);
    for (int i : {0, 99, 100, 101, 255})
        EXPECT_DOUBLE_EQ(arrSamples[i], 50.0) << i;
}

TEST(GradientCurveTest, PointsStaySortedAndAnEqualXReplacesY)
{
    CKVXPGradientCurve curve;
    curve.AddPoint(200, 1);
    curve.AddPoint(100, 10);
    curve.AddPoint(100, 20);
    curve.AddPoint(50, 3);
    ASSERT_EQ(curve.GetPointCount(), 3);
    EXPECT_DOUBLE_EQ(curve.GetPoint(0).x, 50);
    EXPECT_DOUBLE_EQ(curve.GetPoint(1).x, 100);
    EXPECT_DOUBLE_EQ(curve.GetPoint(1).y, 20);
    EXPECT_DOUBLE_EQ(curve.GetPoint(2).x, 200);

    curve.SetRange(0, 10, 1);
    EXPECT_EQ(curve.GetPointCount(), 0);
}

TEST(GradientCurveTest, InterpolationIsClampedAndFlatEndsAreNot)
{
    CKVXPGradientCurve curve;
    curve.m_dblLowestY = 10;
    curve.m_dblHighestY = 100;
    curve.AddPoint(10, 0);
    curve.AddPoint(20, 200);
    CArray<double, double> arrSamples;
    curve.Evaluate(arrSamples);
    ASSERT_EQ(arrSamples.GetSize(), 256);
    EXPECT_DOUBLE_EQ(arrSamples[0], 0.0);     // flat start
    EXPECT_DOUBLE_EQ(arrSamples[10], 10.0);   // interpolated 0, clamped up
    EXPECT_DOUBLE_EQ(arrSamples[14], 80.0);   // 0 + 4 * 20
    EXPECT_DOUBLE_EQ(arrSamples[16], 100.0);  // 120, clamped down
    EXPECT_DOUBLE_EQ(arrSamples[255], 200.0); // flat end
}

TEST(GradientCurveTest, CloseStopsStillWriteTheirSamples)
{
    // Stops one sample and no sample apart: nothing but their own segments writes those samples,
    // which must take the stops' values rather than stay 0.
    struct
    {
        double x1, y1, x2, y2;
        int nSample;
        double dblExpected;
    } const cases[] = {
        {0, 200, 1, 100, 0, 200},   // one apart at the start, before which there is no flat part
        {0, 200, 1, 100, 1, 100},
        {0, 200, 0.5, 100, 0, 100}, // the same sample: the later stop wins, as at any shared end
    };
    for (const auto& c : cases)
    {
        CKVXPGradientCurve curve;
        curve.AddPoint(c.x1, c.y1);
        curve.AddPoint(c.x2, c.y2);
        CArray<double, double> arrSamples;
        curve.Evaluate(arrSamples);
        ASSERT_EQ(arrSamples.GetSize(), 256);
        EXPECT_DOUBLE_EQ(arrSamples[c.nSample], c.dblExpected) << c.x2 << " sample " << c.nSample;
        EXPECT_DOUBLE_EQ(arrSamples[255], c.y2);
    }
}

TEST(GradientCurveTest, NothingWithoutPointsOrRange)
{
    CArray<double, double> arrSamples;
    CKVXPGradientCurve empty;
    EXPECT_EQ(empty.Evaluate(arrSamples), 0);
    EXPECT_EQ(arrSamples.GetSize(), 0);

    struct
    {
        double dblFirst, dblLast, dblStep;
    } const ranges[] = {{0, 0.5, 1}, {0, 255, 0}, {0, 255, -1}};
    for (const auto& r : ranges)
    {
        CKVXPGradientCurve curve;
        curve.SetRange(r.dblFirst, r.dblLast, r.dblStep);
        curve.AddPoint(0, 1);
        EXPECT_EQ(curve.Evaluate(arrSamples), 0) << r.dblLast << " step " << r.dblStep;
        EXPECT_EQ(arrSamples.GetSize(), 0);
    }
}

TEST(GradientPaletteTest, CountIsClampedAndTheTableFollowsTheCurves)
{
    struct
    {
        int nCount;
        int nExpected;
    } const counts[] = {{300, 256}, {-5, 0}, {16, 16}};
    for (const auto& c : counts)
        EXPECT_EQ(CKVXPGradientPalette(c.nCount).GetCount(), c.nExpected) << c.nCount;

    CKVXPGradientPalette palette(300);
    EXPECT_EQ(palette.GetColorTable(), nullptr);
    palette.m_curveRed.AddPoint(0, 0);
    palette.m_curveRed.AddPoint(255, 255);
    palette.m_curveGreen.AddPoint(128, 70.9);
    palette.m_curveBlue.AddPoint(0, 255);
    palette.m_curveBlue.AddPoint(255, 0);
    palette.BuildColorTable();
    const RGBQUAD* pTable = palette.GetColorTable();
    ASSERT_NE(pTable, nullptr);
    for (int i : {0, 100, 255})
    {
        EXPECT_EQ(pTable[i].rgbRed, i) << i;
        EXPECT_EQ(pTable[i].rgbGreen, 70) << i;
        EXPECT_EQ(pTable[i].rgbBlue, 255 - i) << i;
        EXPECT_EQ(pTable[i].rgbReserved, 0) << i;
    }

    CKVXPGradientPalette none(0);
    none.BuildColorTable();
    EXPECT_EQ(none.GetColorTable(), nullptr);
}

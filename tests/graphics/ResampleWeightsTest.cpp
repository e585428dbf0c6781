#include "mfc/mfc.h"
#include <gtest/gtest.h>

#include "graphics/ResampleWeights.h"

#include <cmath>
#include <map>

namespace
{
// The taps of one target as source index -> weight, whatever their order.
std::map<int, double> TapsOfTarget(const CKVXPResampleWeights& weights, int nTarget)
{
    std::map<int, double> taps;
    for (int k = 0; k < weights.GetTapCount(nTarget); k++)
    {
        const CKVXPResampleTap& tap = weights.GetTap(nTarget, k);
        EXPECT_EQ(taps.count(tap.nSource), 0u) << "source " << tap.nSource << " listed twice for target " << nTarget;
        taps[tap.nSource] = tap.dblWeight;
    }
    return taps;
}
}  // namespace

TEST(ResampleWeightsTest, FilterValuesAtKeyDistances)
{
    struct
    {
        int nFilter;
        double x;
        double dblExpected;
    } const cases[] = {
        {CKVXPResampleWeights::FilterBox, 0.5, 1.0},       {CKVXPResampleWeights::FilterBox, -0.5, 0.0},
        {CKVXPResampleWeights::FilterTriangle, 0.25, 0.75}, {CKVXPResampleWeights::FilterTriangle, -1.0, 0.0},
        {CKVXPResampleWeights::FilterHermite, 0.5, 0.5},    {CKVXPResampleWeights::FilterBell, 0.0, 0.75},
        {CKVXPResampleWeights::FilterBell, 1.0, 0.125},     {CKVXPResampleWeights::FilterBSpline, 0.0, 2.0 / 3.0},
        {CKVXPResampleWeights::FilterBSpline, 1.0, 1.0 / 6.0}, {CKVXPResampleWeights::FilterLanczos3, 0.0, 1.0},
        {CKVXPResampleWeights::FilterLanczos3, 1.0, 0.0},   {CKVXPResampleWeights::FilterLanczos3, 3.0, 0.0},
        {CKVXPResampleWeights::FilterMitchell, 0.0, 8.0 / 9.0}, {CKVXPResampleWeights::FilterMitchell, 1.0, 1.0 / 18.0},
        {CKVXPResampleWeights::FilterMitchell, 2.0, 0.0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(CKVXPResampleWeights::ApplyFilter(c.nFilter, c.x), c.dblExpected, 1e-12) << c.nFilter << " at " << c.x;
    EXPECT_DOUBLE_EQ(CKVXPResampleWeights::GetSupport(CKVXPResampleWeights::FilterLanczos3), 3.0);
    EXPECT_DOUBLE_EQ(CKVXPResampleWeights::GetSupport(CKVXPResampleWeights::FilterBox), 0.5);
}

TEST(ResampleWeightsTest, GrowingFourToEightWithTheTriangleFoldsBothBorders)
{
    CKVXPResampleWeights weights;
    weights.Build(4, 8, 0, 4, CKVXPResampleWeights::FilterTriangle);
    ASSERT_EQ(weights.GetCount(), 8);

    // Target 0: source -1 is mirrored onto 1 without repeating the edge.
    const std::map<int, double> first = TapsOfTarget(weights, 0);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_DOUBLE_EQ(first.at(0), 0.75);
    EXPECT_DOUBLE_EQ(first.at(1), 0.25);

    for (int i = 1; i <= 6; i++)
    {
        const std::map<int, double> taps = TapsOfTarget(weights, i);
        ASSERT_EQ(taps.size(), 2u) << i;
        // The nearer source takes 0.75: odd targets lie a quarter pixel right of a source centre.
        const int nNear = i / 2;
        const int nFar = i % 2 == 1 ? nNear + 1 : nNear - 1;
        EXPECT_DOUBLE_EQ(taps.at(nNear), 0.75) << i;
        EXPECT_DOUBLE_EQ(taps.at(nFar), 0.25) << i;
    }

    // Target 7: source 4 is mirrored onto 3, repeating the edge, and merged with the tap already there.
    const std::map<int, double> last = TapsOfTarget(weights, 7);
    ASSERT_EQ(last.size(), 1u);
    EXPECT_DOUBLE_EQ(last.at(3), 1.0);
}

TEST(ResampleWeightsTest, ShrinkingWidensTheReachAndWeightsAddUpToOne)
{
    CKVXPResampleWeights weights;
    weights.Build(8, 4, 0, 8, CKVXPResampleWeights::FilterLanczos3);
    ASSERT_EQ(weights.GetCount(), 4);
    // Target 2 is centred on source 4.5; with a reach of 6 every source is within it.
    const std::map<int, double> taps = TapsOfTarget(weights, 2);
    EXPECT_EQ(taps.size(), 8u);
    for (int i = 0; i < weights.GetCount(); i++)
    {
        double dblSum = 0.0;
        for (int k = 0; k < weights.GetTapCount(i); k++)
        {
            const CKVXPResampleTap& tap = weights.GetTap(i, k);
            EXPECT_GE(tap.nSource, 0);
            EXPECT_LT(tap.nSource, 8);
            dblSum += tap.dblWeight;
        }
        EXPECT_NEAR(dblSum, 1.0, 1e-12) << i;
    }
}

TEST(ResampleWeightsTest, BoxAtHalfAPixelTakesTheLeftSource)
{
    // Two to three: target 1 is centred at 0.5, half way between sources 0 and 1.
    CKVXPResampleWeights weights;
    weights.Build(2, 3, 0, 2, CKVXPResampleWeights::FilterBox);
    const std::map<int, double> taps = TapsOfTarget(weights, 1);
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_DOUBLE_EQ(taps.at(0), 1.0);
}

TEST(ResampleWeightsTest, OffsetMovesTheSourcesAndBadInputKeepsTheLists)
{
    CKVXPResampleWeights weights;
    weights.Build(4, 4, 2, 8, CKVXPResampleWeights::FilterBox);
    ASSERT_EQ(weights.GetCount(), 4);
    EXPECT_EQ(weights.GetTap(0, 0).nSource, 2);
    EXPECT_EQ(weights.GetTap(3, 0).nSource, 5);

    struct
    {
        int nSource, nTarget, nBound, nFilter;
    } const refused[] = {{0, 4, 4, 1}, {4, 0, 4, 1}, {4, 4, 0, 1}, {4, 4, 4, 7}, {4, 4, 4, -1}};
    for (const auto& c : refused)
    {
        weights.Build(c.nSource, c.nTarget, 0, c.nBound, c.nFilter);
        EXPECT_EQ(weights.GetCount(), 4) << c.nSource << "," << c.nTarget << "," << c.nBound << "," << c.nFilter;
    }
    weights.Free();
    EXPECT_EQ(weights.GetCount(), 0);
}

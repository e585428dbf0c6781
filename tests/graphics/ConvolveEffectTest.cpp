#include "mfc/mfc.h"
#include <gtest/gtest.h>

#include "graphics/ConvolveEffect.h"
#include "graphics/GaussianBlurEffect.h"
#include "graphics/Matrix.h"
#include "tests/graphics/EffectTestDib.h"

#include <cmath>

namespace
{
const CKVXPRect& BlurRegion()
{
    static const CKVXPRect rect(0, 0, 20, 20);
    return rect;
}

double SumOfWeights(const CKVXPConvolutionKernel& kernel)
{
    double dblSum = 0.0;
    for (int i = 0; i < kernel.GetRows(); i++)
    {
        for (int j = 0; j < kernel.GetColumns(); j++)
            dblSum += kernel.GetWeights()[i][j];
    }
    return dblSum;
}
}  // namespace

TEST(ConvolveEffect, GaussianKernelSizeCoversTheDeviation)
{
    const struct
    {
        double dblSigma;
        int nSize;
    } cases[] = {{0.0, 1}, {0.5, 3}, {2.0, 9}, {0.2, 3}, {3.0, 13}};
    for (const auto& c : cases)
        EXPECT_EQ(GetGaussianKernelSize(c.dblSigma), c.nSize) << c.dblSigma;
    EXPECT_EQ(GetGaussianKernelSizeEx(2.0, TRUE), 13);
    EXPECT_EQ(GetGaussianKernelSize(1e12), INT_MAX);
}

TEST(ConvolveEffect, BlurKernelShapesFollowTheDeviations)
{
    const struct
    {
        double sx;
        double sy;
        int nColumns;
        int nRows;
        BOOL bSeparable;
    } cases[] = {{3, 3, 13, 1, TRUE}, {3, 0, 13, 1, FALSE}, {0, 3, 1, 13, FALSE}, {0, 0, 0, 0, FALSE}, {2, 3, 9, 13, FALSE}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.sx << " " << c.sy);
        CKVXPGaussianBlurEffect blur(BlurRegion());
        blur.SetDeviation(c.sx, c.sy);
        EXPECT_EQ(blur.GetKernel().GetColumns(), c.nColumns);
        EXPECT_EQ(blur.GetKernel().GetRows(), c.nRows);
        EXPECT_EQ(blur.IsSeparable(), c.bSeparable);
        if (c.nColumns > 0)
        {
            EXPECT_NEAR(SumOfWeights(blur.GetKernel()), 1.0, 1e-12);
        }
    }

    // A separable blur reaches as far vertically as horizontally: the layer grows by 6 on every side.
    CKVXPGaussianBlurEffect blur(BlurRegion());
    blur.SetDeviation(3.0);
    const CKVXPEffectBounds& layer = blur.GetLayerBounds();
    EXPECT_DOUBLE_EQ(layer.x1, -6.0);
    EXPECT_DOUBLE_EQ(layer.y2, 26.0);
}

TEST(ConvolveEffect, DeviationsFromCallerDataNeverMakeHugeKernels)
{
    for (double dblSigma : {-2.0, 1e9, std::nan("")})
    {
        SCOPED_TRACE(dblSigma);
        CKVXPGaussianBlurEffect blur(BlurRegion());
        blur.SetDeviation(dblSigma);
        EXPECT_TRUE(blur.GetKernel().IsEmpty());
        EXPECT_FALSE(blur.IsSeparable());
    }

    CEffectTestDib input(4, 4, 0xFF204060);
    input.Set(1, 1, 0xFFFFFFFF);
    CKVXPGaussianBlurEffect blur(BlurRegion());
    blur.SetDeviation(-1.0);
    CEffectTestDib result(blur.Apply(input.Get(), TRUE), 4, 4);
    ASSERT_TRUE(result.IsValid());
    EXPECT_EQ(result.At(1, 1), 0xFFFFFFFFu);
    EXPECT_EQ(result.At(2, 2), 0xFF204060u);
}

TEST(ConvolveEffect, ConvolveMatrixOrderOutsideTheLimitGivesNoEffect)
{
    const std::vector<double> values(40 * 40, 1.0);
    for (int nOrder : {0, -3, KVXP_MAX_CONVOLVE_ORDER + 1})
    {
        SCOPED_TRACE(nOrder);
        CKVXPConvolveMatrixEffect effect(BlurRegion());
        effect.SetMatrix(values.data(), nOrder, -1, 0.0, 0.0, -1, -1, FALSE);
        EXPECT_TRUE(effect.GetKernel().IsEmpty());

        CEffectTestDib input(3, 3, 0xFF102030);
        CEffectTestDib result(effect.Apply(input.Get(), TRUE), 3, 3);
        ASSERT_TRUE(result.IsValid());
        EXPECT_EQ(result.At(1, 1), 0xFF102030u);
    }
    CKVXPConvolveMatrixEffect largest(BlurRegion());
    largest.SetMatrix(values.data(), KVXP_MAX_CONVOLVE_ORDER, -1, 0.0, 0.0, -1, -1, FALSE);
    EXPECT_EQ(largest.GetKernel().GetColumns(), KVXP_MAX_CONVOLVE_ORDER);
}

TEST(ConvolveEffect, TopLeftWeightReadsThePixelAboveAndLeft)
{
    const double weights[9] = {1, 0, 0, 0, 0, 0, 0, 0, 0};
    CKVXPConvolveMatrixEffect effect(BlurRegion());
    effect.SetMatrix(weights, 3, -1, 0.0, 0.0, 1, 1, FALSE);
    const CKVXPEffectMargins margins = effect.GetMargins();
    EXPECT_DOUBLE_EQ(margins.left, 1.0);
    EXPECT_DOUBLE_EQ(margins.right, 1.0);

    CEffectTestDib input(4, 4);
    for (int y = 0; y < 4; y++)
    {
        for (int x = 0; x < 4; x++)
            input.Set(x, y, 0xFF000000 | static_cast<DWORD>(x * 16 + y));
    }
    CEffectTestDib result(effect.Apply(input.Get(), TRUE), 4, 4);
    ASSERT_TRUE(result.IsValid());
    EXPECT_EQ(result.At(2, 3), input.At(1, 2));
    EXPECT_EQ(result.At(3, 1), input.At(2, 0));
    // At the edge the nearest pixel is read.
    EXPECT_EQ(result.At(0, 0), input.At(0, 0));
    EXPECT_EQ(result.At(2, 0), input.At(1, 0));
}

TEST(ConvolveEffect, BlurKeepsAUniformImageAndSpreadsAnEdge)
{
    // Edges are duplicated, so a uniform image stays uniform up to its borders.
    CEffectTestDib uniform(10, 10, 0xFF808080);
    CKVXPGaussianBlurEffect blur(BlurRegion());
    blur.SetDeviation(2.0);
    CEffectTestDib blurred(blur.Apply(uniform.Get(), TRUE), 10, 10);
    ASSERT_TRUE(blurred.IsValid());
    for (int i = 0; i < 10; i += 3)
    {
        EXPECT_NEAR(blurred.Red(i, 0), 0x80, 1);
        EXPECT_NEAR(blurred.Alpha(9, i), 0xFF, 1);
    }

    // One opaque half: the blur spreads alpha across the boundary, symmetric on both sides.
    CEffectTestDib half(20, 4, 0);
    for (int y = 0; y < 4; y++)
    {
        for (int x = 10; x < 20; x++)
            half.Set(x, y, 0xFFFFFFFF);
    }
    CEffectTestDib spread(blur.Apply(half.Get(), TRUE), 20, 4);
    ASSERT_TRUE(spread.IsValid());
    EXPECT_GT(spread.Alpha(9, 2), 0);
    EXPECT_LT(spread.Alpha(10, 2), 255);
    EXPECT_NEAR(spread.Alpha(9, 2) + spread.Alpha(10, 2), 255, 2);
    EXPECT_EQ(spread.Alpha(0, 2), 0);
    EXPECT_NEAR(spread.Alpha(19, 2), 255, 1);
}

TEST(ConvolveEffect, DropShadowPaintsTheBlurredShapeInItsColour)
{
    CEffectTestDib square(20, 20, 0);
    for (int y = 5; y < 15; y++)
    {
        for (int x = 5; x < 15; x++)
            square.Set(x, y, 0xFFFFFFFF);
    }
    CKVXPDropShadowEffect shadow(BlurRegion());
    shadow.SetShadow(1.0, CKVXPColor(1.0, 0.0, 0.0, 0.5));
    EXPECT_EQ(shadow.GetMode(), CKVXPFilterEffect::ModeAlpha);
    CEffectTestDib result(shadow.Apply(square.Get(), TRUE), 20, 20);
    ASSERT_TRUE(result.IsValid());
    EXPECT_NEAR(result.Alpha(10, 10), 127, 1);
    EXPECT_EQ(result.Red(10, 10), result.Alpha(10, 10));
    EXPECT_EQ(result.Green(10, 10), 0);
    EXPECT_EQ(result.Blue(10, 10), 0);
    EXPECT_GT(result.Alpha(5, 10), 0);
    EXPECT_LT(result.Alpha(5, 10), result.Alpha(10, 10));
    EXPECT_EQ(result.Alpha(0, 0), 0);
    for (int x = 0; x < 20; x++)
        EXPECT_LE(result.Alpha(x, 10), 127);
}

TEST(ConvolveEffect, MatrixOperations)
{
    CKVXPMatrix matrix;
    EXPECT_TRUE(matrix.IsEmpty());
    matrix.Resize(2, 3);
    matrix.SetIdentity();
    EXPECT_EQ(matrix[1][1], 1.0);
    EXPECT_EQ(matrix[1][2], 0.0);
    const double values[6] = {1, 2, 3, 4, 5, 6};
    CKVXPMatrix other;
    other.AssignFlat(2, 3, values);
    EXPECT_TRUE(matrix.Add(other));
    EXPECT_EQ(matrix[0][0], 2.0);
    EXPECT_EQ(matrix[1][2], 6.0);
    matrix.Scale(0.5);
    EXPECT_EQ(matrix[0][0], 1.0);
    CKVXPMatrix square;
    square.Resize(3, 3);
    EXPECT_FALSE(matrix.Add(square));
    matrix.Resize(-1, 4);
    EXPECT_TRUE(matrix.IsEmpty());
    EXPECT_EQ(matrix.GetColumns(), 0);
}

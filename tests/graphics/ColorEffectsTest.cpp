#include "mfc/mfc.h"
#include <gtest/gtest.h>

#include "graphics/ColorMatrixEffect.h"
#include "graphics/ComponentTransferEffect.h"
#include "tests/graphics/EffectTestDib.h"

namespace
{
const CKVXPRect& ColorEffectRegion()
{
    static const CKVXPRect rect(0, 0, 4, 4);
    return rect;
}

// The single pixel that the effect makes of the given one.
DWORD RecolorPixel(CKVXPFilterEffect& effect, DWORD dwPixel)
{
    CEffectTestDib input(1, 1, dwPixel);
    CEffectTestDib result(effect.Apply(input.Get(), TRUE), 1, 1);
    return result.IsValid() ? result.At(0, 0) : 0xDEADBEEF;
}

CKVXPTransferFunction MakeTransferFunction(int nType, std::initializer_list<double> values)
{
    CKVXPDoubleArray arr;
    for (double dbl : values)
        arr.Add(dbl);
    return CKVXPTransferFunction(nType, arr);
}
}  // namespace

TEST(ColorEffects, ColorMatrixRecolorsOpaqueRed)
{
    const struct
    {
        int nType;
        double dblValue;
        DWORD dwExpected;
    } cases[] = {
        {CKVXPColorMatrixEffect::TypeSaturate, 0.0, 0xFF363636},    // grey 54 = 0.213 * 255
        {CKVXPColorMatrixEffect::TypeSaturate, 1.5, 0xFFFF0000},    // used as 1
        {CKVXPColorMatrixEffect::TypeHueRotate, 0.0, 0xFFFF0000},   // identity colours
        {CKVXPColorMatrixEffect::TypeHueRotate, 180.0, 0xFF006C6C}, // red clamped to 0, 108 green and blue
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.nType << " " << c.dblValue);
        CKVXPColorMatrixEffect effect(ColorEffectRegion());
        effect.SetMatrix(c.nType, &c.dblValue);
        EXPECT_EQ(RecolorPixel(effect, 0xFFFF0000), c.dwExpected);
    }
}

TEST(ColorEffects, LuminanceToAlphaAndOwnMatrix)
{
    CKVXPColorMatrixEffect luminance(ColorEffectRegion());
    luminance.SetMatrix(CKVXPColorMatrixEffect::TypeLuminanceToAlpha, nullptr);
    // Half-transparent white unpremultiplies to white: luminance 1.
    const DWORD dwWhite = RecolorPixel(luminance, 0x80808080);
    EXPECT_GE(dwWhite >> 24, 254u);
    EXPECT_EQ(dwWhite & 0x00FFFFFF, 0u);
    EXPECT_EQ(RecolorPixel(luminance, 0xFF00FF00), static_cast<DWORD>(static_cast<BYTE>(0.7154 * 255)) << 24);

    // A matrix of its own: offsets are in 0..1 and every colour is limited by the alpha.
    const double values[20] = {0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0.5, 0};
    CKVXPColorMatrixEffect own(ColorEffectRegion());
    own.SetMatrix(CKVXPColorMatrixEffect::TypeMatrix, values);
    EXPECT_EQ(RecolorPixel(own, 0xFF0000FF), 0x7F7F007Fu);

    // In alpha mode only the input alpha is read.
    CKVXPColorMatrixEffect alphaOnly(ColorEffectRegion(), CKVXPPoint(), CKVXPFilterEffect::ModeAlpha);
    alphaOnly.SetMatrix(CKVXPColorMatrixEffect::TypeMatrix, values);
    EXPECT_EQ(RecolorPixel(alphaOnly, 0xFF0000FF), 0x7F7F0000u);

    CKVXPColorMatrixEffect identity(ColorEffectRegion());
    identity.SetMatrix(CKVXPColorMatrixEffect::TypeSaturate, nullptr);
    EXPECT_EQ(RecolorPixel(identity, 0xFF402010), 0xFF402010u);
}

TEST(ColorEffects, TransferFunctionTables)
{
    BYTE table[256];
    MakeTransferFunction(CKVXPTransferFunction::TypeTable, {0.5}).BuildTable(table);
    EXPECT_EQ(table[0], 127);
    EXPECT_EQ(table[255], 127);

    MakeTransferFunction(CKVXPTransferFunction::TypeDiscrete, {0.0, 1.0}).BuildTable(table);
    EXPECT_EQ(table[127], 0);
    EXPECT_EQ(table[128], 255);

    MakeTransferFunction(CKVXPTransferFunction::TypeLinear, {2.0}).BuildTable(table);
    EXPECT_EQ(table[100], 100);
    MakeTransferFunction(CKVXPTransferFunction::TypeLinear, {0.5, 0.25}).BuildTable(table);
    EXPECT_EQ(table[100], static_cast<BYTE>(100 * 0.5 + 0.25 * 255));

    MakeTransferFunction(CKVXPTransferFunction::TypeGamma, {1.0, 2.0, 0.0}).BuildTable(table);
    EXPECT_EQ(table[255], 255);
    EXPECT_EQ(table[128], static_cast<BYTE>(128.0 / 255.0 * 128.0 / 255.0 * 255.0));

    MakeTransferFunction(CKVXPTransferFunction::TypeTable, {0.0, 1.0, 0.0}).BuildTable(table);
    EXPECT_EQ(table[0], 0);
    EXPECT_EQ(table[255], 0);
    EXPECT_GE(table[127], 253);

    // An unknown type leaves the table as it was.
    table[5] = 77;
    MakeTransferFunction(9, {1.0}).BuildTable(table);
    EXPECT_EQ(table[5], 77);
}

TEST(ColorEffects, ComponentTransferMakesTransparentPixelsVisibleThroughEntryZero)
{
    const CKVXPTransferFunction identity;
    CKVXPComponentTransferEffect effect(ColorEffectRegion());
    effect.SetFunctions(MakeTransferFunction(CKVXPTransferFunction::TypeTable, {1.0}), identity, identity,
                        MakeTransferFunction(CKVXPTransferFunction::TypeLinear, {0.0, 1.0}));
    EXPECT_EQ(RecolorPixel(effect, 0x00000000), 0xFFFF0000u);
    EXPECT_EQ(RecolorPixel(effect, 0x80008000), 0xFFFFFF00u);

    // In alpha mode each colour is its own table at the alpha, limited by the new alpha.
    CKVXPComponentTransferEffect alphaOnly(ColorEffectRegion(), CKVXPPoint(), CKVXPFilterEffect::ModeAlpha);
    alphaOnly.SetFunctions(MakeTransferFunction(CKVXPTransferFunction::TypeTable, {1.0}), identity, identity, identity);
    EXPECT_EQ(RecolorPixel(alphaOnly, 0x64000000), 0x64646464u);

    CKVXPComponentTransferEffect unchanged(ColorEffectRegion());
    unchanged.SetFunctions(identity, identity, identity, identity);
    EXPECT_EQ(RecolorPixel(unchanged, 0xFF402010), 0xFF402010u);
}

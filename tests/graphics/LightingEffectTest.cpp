#include "mfc/mfc.h"
#include <gtest/gtest.h>

#include "graphics/GraphicsManager.h"
#include "graphics/LightingEffect.h"
#include "tests/graphics/EffectTestDib.h"
#include "tests/graphics/RecordingManager.h"

#include <cmath>

namespace
{
const CKVXPVector3 kWhiteLight{1.0, 1.0, 1.0};

const CKVXPRect& LightingRegion()
{
    static const CKVXPRect rect(0, 0, 8, 8);
    return rect;
}

// The diffuse light on a flat opaque 8 x 8 layer, read at its middle.
DWORD LightFlatLayer(const CKVXPLightSource& light, double dblDiffuse, double dblSurfaceScale)
{
    CKVXPDiffuseLightingEffect effect(LightingRegion());
    effect.SetDiffuse(&light, dblDiffuse, dblSurfaceScale, 1, 0.0);
    CEffectTestDib input(8, 8, 0xFF000000);
    CEffectTestDib result(effect.Apply(input.Get(), TRUE), 8, 8);
    return result.IsValid() ? result.At(4, 4) : 0xDEADBEEF;
}
}  // namespace

TEST(LightingEffect, DistantLightOnAFlatLayer)
{
    EXPECT_EQ(LightFlatLayer(CKVXPDistantLight(kWhiteLight, 0.0, 90.0), 0.5, 1.0), 0xFF7F7F7Fu);
    EXPECT_EQ(LightFlatLayer(CKVXPDistantLight(kWhiteLight, 0.0, 0.0), 0.5, 1.0), 0xFF000000u);
    // Coloured light, full strength.
    EXPECT_EQ(LightFlatLayer(CKVXPDistantLight(CKVXPVector3{1.0, 0.5, 0.0}, 0.0, 90.0), 1.0, 1.0), 0xFFFF7F00u);
}

TEST(LightingEffect, NegativeSurfaceScaleFlattensTheNormals)
{
    CKVXPDiffuseLightingEffect effect(LightingRegion());
    const CKVXPDistantLight light(kWhiteLight, 0.0, 90.0);
    effect.SetDiffuse(&light, 1.0, -2.0, 1, 0.0);
    EXPECT_DOUBLE_EQ(effect.GetSurfaceFactor(), 0.0);

    // A bump in the height map changes nothing without a surface scale.
    CEffectTestDib input(8, 8, 0xFF000000);
    input.Set(4, 4, 0x00000000);
    CEffectTestDib result(effect.Apply(input.Get(), TRUE), 8, 8);
    ASSERT_TRUE(result.IsValid());
    EXPECT_EQ(result.At(3, 4), 0xFFFFFFFFu);

    // With one, the slope tilts the normal away from the light overhead.
    CKVXPDiffuseLightingEffect scaled(LightingRegion());
    scaled.SetDiffuse(&light, 1.0, 10.0, 1, 0.0);
    CEffectTestDib tilted(scaled.Apply(input.Get(), TRUE), 8, 8);
    ASSERT_TRUE(tilted.IsValid());
    EXPECT_LT(tilted.Red(3, 4), 255);
    EXPECT_EQ(tilted.Red(0, 0), 255);
}

TEST(LightingEffect, SpecularAlphaIsTheBrightestChannel)
{
    CKVXPSpecularLightingEffect effect(LightingRegion());
    const CKVXPDistantLight light(CKVXPVector3{200.0 / 255.0, 100.0 / 255.0, 50.0 / 255.0}, 0.0, 90.0);
    effect.SetSpecular(&light, 1.0, 200.0, 1.0, 1, 0.0);
    CEffectTestDib input(8, 8, 0xFF000000);
    CEffectTestDib result(effect.Apply(input.Get(), TRUE), 8, 8);
    ASSERT_TRUE(result.IsValid());
    EXPECT_NEAR(result.Red(4, 4), 200, 1);
    EXPECT_NEAR(result.Green(4, 4), 100, 1);
    EXPECT_NEAR(result.Blue(4, 4), 50, 1);
    EXPECT_EQ(result.Alpha(4, 4), result.Red(4, 4));
}

TEST(LightingEffect, ALayerNarrowerThanTwoPixelsGivesNoResult)
{
    CKVXPDiffuseLightingEffect effect(LightingRegion());
    const CKVXPDistantLight light(kWhiteLight, 0.0, 90.0);
    effect.SetDiffuse(&light, 1.0, 1.0, 1, 0.0);
    CEffectTestDib narrow(1, 8, 0xFF000000);
    EXPECT_EQ(effect.Apply(narrow.Get(), TRUE), nullptr);

    CKVXPDiffuseLightingEffect unlit(LightingRegion());
    CEffectTestDib input(8, 8, 0xFF000000);
    EXPECT_EQ(unlit.Apply(input.Get(), TRUE), nullptr);
}

TEST(LightingEffect, SpotLightCone)
{
    const CKVXPVector3 ptAbove{4.0, 4.0, 100.0};
    const CKVXPVector3 ptBelow{4.0, 4.0, 0.0};
    const CKVXPSpotLight wide(kWhiteLight, ptAbove, ptBelow, 1.0, 180.0);
    CKVXPVector3 vecLight;
    CKVXPVector3 color;
    wide.GetLight(CKVXPVector3{100.0, 4.0, 0.0}, vecLight, color);
    EXPECT_DOUBLE_EQ(color.x, 1.0);

    const CKVXPSpotLight cone(kWhiteLight, ptAbove, ptBelow, 1.0, 30.0);
    cone.GetLight(CKVXPVector3{4.0, 4.0, 0.0}, vecLight, color);
    EXPECT_NEAR(color.x, 1.0, 1e-12);  // on the axis
    EXPECT_NEAR(vecLight.z, 1.0, 1e-12);
    cone.GetLight(CKVXPVector3{100.0, 4.0, 0.0}, vecLight, color);
    EXPECT_EQ(color.x, 0.0);  // outside the cone
    cone.GetLight(CKVXPVector3{4.0 + 100.0 * std::tan(DegreesToRadians(15.0)), 4.0, 0.0}, vecLight, color);
    // Halfway to the edge: cos 15 times the fall-off (1 - (1 - cos 15) / (1 - cos 30)).
    const double d = std::cos(DegreesToRadians(15.0));
    EXPECT_NEAR(color.x, d * (1.0 - (1.0 - d) / (1.0 - std::cos(DegreesToRadians(30.0)))), 1e-9);

    EXPECT_DOUBLE_EQ(CKVXPSpotLight(kWhiteLight, ptAbove, ptBelow, 1.0, -30.0).GetConeAngle(), 90.0);
    EXPECT_DOUBLE_EQ(CKVXPSpotLight(kWhiteLight, ptAbove, ptBelow, 1.0, 540.0).GetConeAngle(), 180.0);
}

TEST(LightingEffect, LightPositionsMoveIntoTheLayerBitmap)
{
    CKVXPDiffuseLightingEffect effect(CKVXPRect(10, 20, 30, 40));
    const CKVXPPointLight light(kWhiteLight, CKVXPVector3{15.0, 25.0, 50.0});
    effect.SetDiffuse(&light, 1.0, 1.0, 1, 0.0);
    CKVXPTransform scale;
    scale.SetScale(2.0, 2.0);
    effect.PrepareForTransform(scale);
    const CKVXPPointLight* pLight = static_cast<const CKVXPPointLight*>(effect.GetLight());
    EXPECT_DOUBLE_EQ(pLight->GetPosition().x, 20.0);  // 15 * 2 - 10
    EXPECT_DOUBLE_EQ(pLight->GetPosition().y, 30.0);  // 25 * 2 - 20
    EXPECT_DOUBLE_EQ(pLight->GetPosition().z, 85.0);  // (50, 50) mapped to (90, 80), averaged
}

TEST(LightingEffect, LitLayerIsCompositedBackThroughTheManager)
{
    CRecordingManager manager;
    CKVXPDiffuseLightingEffect* pEffect = new CKVXPDiffuseLightingEffect(CKVXPRect(4, 6, 12, 14));
    const CKVXPDistantLight light(kWhiteLight, 0.0, 90.0);
    pEffect->SetDiffuse(&light, 1.0, 1.0, 1, 0.0);
    ASSERT_NE(manager.BeginOffScreenLayer(pEffect), nullptr);
    manager.EndOffScreenLayers();
    ASSERT_EQ(manager.Count(_T("DrawImage")), 1);
    EXPECT_EQ(manager.Find(_T("DrawImage"))->points[0], CKVXPPoint(4, 6));
    EXPECT_EQ(manager.GetLayerCount(), 0);
}

#include "themes/DrawHelper.h"

#include <gtest/gtest.h>

TEST(DrawHelperTest, LuminanceDecidesDarkAndLight)
{
    EXPECT_EQ(CKVXPDrawHelper::GetLuminance(RGB(255, 255, 255)), 255);
    EXPECT_EQ(CKVXPDrawHelper::GetLuminance(RGB(0, 0, 255)), 29);
    EXPECT_TRUE(CKVXPDrawHelper::IsDarkColor(RGB(0, 0, 255)));
    // 128 is dark, not light; 143 to 178 is neither.
    EXPECT_TRUE(CKVXPDrawHelper::IsDarkColor(RGB(128, 128, 128)));
    EXPECT_FALSE(CKVXPDrawHelper::IsLightColor(RGB(160, 160, 160)));
    EXPECT_FALSE(CKVXPDrawHelper::IsDarkColor(RGB(160, 160, 160)));
    EXPECT_TRUE(CKVXPDrawHelper::IsVeryLightColor(RGB(230, 230, 230)));
}

TEST(DrawHelperTest, HlsConversionsRoundTrip)
{
    double h = 1.0, s = 1.0, l = 0.0;
    CKVXPDrawHelper::RgbToHls(RGB(100, 100, 100), &h, &s, &l);
    EXPECT_EQ(h, 0.0);
    EXPECT_EQ(s, 0.0);
    EXPECT_EQ(CKVXPDrawHelper::HlsToRgb(0.0, 0.5, 1.0), RGB(255, 0, 0));
    for (COLORREF clr : {RGB(12, 200, 99), RGB(255, 128, 0), RGB(1, 2, 250), RGB(77, 77, 78)})
    {
        CKVXPDrawHelper::RgbToHls(clr, &h, &s, &l);
        EXPECT_EQ(CKVXPDrawHelper::HlsToRgb(h, l, s), clr);
    }
    EXPECT_DOUBLE_EQ(CKVXPDrawHelper::FractionalPart(-0.25), 0.75);
    EXPECT_DOUBLE_EQ(CKVXPDrawHelper::FractionalPart(2.5), 0.5);
}

TEST(DrawHelperTest, LightenDarkenAndInvert)
{
    EXPECT_EQ(CKVXPDrawHelper::LightenColor(RGB(0, 0, 0), 0.1, FALSE), RGB(50, 50, 50));
    EXPECT_EQ(CKVXPDrawHelper::LightenColor(RGB(0, 0, 0), 0.2, FALSE), RGB(51, 51, 51));
    EXPECT_EQ(CKVXPDrawHelper::DarkenColor(RGB(200, 120, 40), 1.5, FALSE), RGB(0, 0, 0));
    EXPECT_EQ(CKVXPDrawHelper::InvertColor(RGB(1, 2, 3)), RGB(254, 253, 252));
    EXPECT_EQ(CKVXPDrawHelper::InvertLightness(RGB(255, 255, 255), TRUE), RGB(0, 0, 0));
    EXPECT_EQ(CKVXPDrawHelper::InvertLightness(RGB(0, 0, 0), TRUE), RGB(255, 255, 255));
    EXPECT_EQ(CKVXPDrawHelper::SetLightness(RGB(255, 0, 0), 0.25), RGB(128, 0, 0));
}

TEST(DrawHelperTest, ColorDifferenceByLightnessThenHue)
{
    EXPECT_FALSE(CKVXPDrawHelper::IsColorDifferent(RGB(10, 20, 30), RGB(10, 20, 30), 0.0));
    EXPECT_TRUE(CKVXPDrawHelper::IsColorDifferent(RGB(0, 0, 0), RGB(255, 255, 255), 0.25));
    EXPECT_FALSE(CKVXPDrawHelper::IsColorDifferent(RGB(0, 0, 0), RGB(20, 20, 20), 0.25));
    // Same lightness, hues a third of a turn apart.
    EXPECT_TRUE(CKVXPDrawHelper::IsColorDifferent(RGB(255, 0, 0), RGB(0, 255, 0), 0.25));
}

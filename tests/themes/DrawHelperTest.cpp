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

TEST(DrawHelperTest, ColourFunctionsTable)
{
    const COLORREF clrNone = static_cast<COLORREF>(-1);
    struct Case
    {
        const char* pszWhat;
        COLORREF clrActual, clrExpected;
    } cases[] = {
        {"ScaleColor 150", CKVXPDrawHelper::ScaleColor(RGB(200, 100, 50), 150), RGB(255, 150, 75)},
        {"ScaleColor 50", CKVXPDrawHelper::ScaleColor(RGB(201, 100, 51), 50), RGB(100, 50, 25)},
        {"ScaleColorChannels black 1.2", CKVXPDrawHelper::ScaleColorChannels(RGB(0, 0, 0), 1.2, 1.2, 1.2),
         RGB(51, 51, 51)},
        {"ScaleColorChannels black 0.5", CKVXPDrawHelper::ScaleColorChannels(RGB(0, 0, 0), 0.5, 0.5, 0.5), RGB(0, 0, 0)},
        {"ScaleColorChannels mixed", CKVXPDrawHelper::ScaleColorChannels(RGB(100, 200, 0), 0.5, 2.0, 1.5),
         RGB(50, 255, 128)},
        {"MixColorsByPercent", CKVXPDrawHelper::MixColorsByPercent(RGB(100, 0, 200), RGB(0, 100, 0), 25),
         RGB(25, 75, 50)},
        {"InterpolateColor", CKVXPDrawHelper::InterpolateColor(RGB(0, 0, 0), RGB(200, 101, 50), 0.5), RGB(100, 50, 25)},
        {"InterpolateColor past the end", CKVXPDrawHelper::InterpolateColor(RGB(0, 0, 0), RGB(200, 200, 200), 2.0),
         RGB(255, 255, 255)},
        {"HlsToRgbDegrees red", CKVXPDrawHelper::HlsToRgbDegrees(0.0, 0.5, 1.0), RGB(255, 0, 0)},
        {"HlsToRgbDegrees blue", CKVXPDrawHelper::HlsToRgbDegrees(240.0, 0.5, 1.0), RGB(0, 0, 255)},
        // Greys truncate in degrees and round otherwise.
        {"HlsToRgbDegrees grey", CKVXPDrawHelper::HlsToRgbDegrees(0.0, 0.5, 0.0), RGB(127, 127, 127)},
        {"HlsToRgb grey", CKVXPDrawHelper::HlsToRgb(0.0, 0.5, 0.0), RGB(128, 128, 128)},
        {"HsvToRgb 360 is the last sector", CKVXPDrawHelper::HsvToRgb(360.0, 0.5, 1.0), RGB(255, 128, 255)},
        {"HsvToRgb green", CKVXPDrawHelper::HsvToRgb(120.0, 1.0, 1.0), RGB(0, 255, 0)},
        {"HsvToRgb grey", CKVXPDrawHelper::HsvToRgb(10.0, 0.0, 0.5), RGB(128, 128, 128)},
        {"GrayForBackground white", CKVXPDrawHelper::GrayForBackground(RGB(255, 255, 255), clrNone, 0.4),
         RGB(153, 153, 153)},
        {"GrayForBackground black", CKVXPDrawHelper::GrayForBackground(RGB(0, 0, 0), clrNone, 0.4), RGB(102, 102, 102)},
        {"GrayForBackground white 1.0", CKVXPDrawHelper::GrayForBackground(RGB(255, 255, 255), clrNone, 1.0),
         RGB(0, 0, 0)},
        {"GrayForBackground black 1.0", CKVXPDrawHelper::GrayForBackground(RGB(0, 0, 0), clrNone, 1.0),
         RGB(255, 255, 255)},
        {"GrayForBackground other side", CKVXPDrawHelper::GrayForBackground(RGB(0, 0, 0), RGB(255, 255, 255), 0.4),
         clrNone},
        {"GetShadedColor none", CKVXPDrawHelper::GetShadedColor(clrNone, TRUE), clrNone},
        {"GetShadedColor very light", CKVXPDrawHelper::GetShadedColor(RGB(255, 255, 255), FALSE), RGB(249, 249, 249)},
        {"GetShadedColor dark, lightened", CKVXPDrawHelper::GetShadedColor(RGB(0, 0, 0), FALSE), RGB(50, 50, 50)},
        {"GetShadedColor dark, darkened", CKVXPDrawHelper::GetShadedColor(RGB(100, 100, 100), TRUE),
         CKVXPDrawHelper::DarkenColor(RGB(100, 100, 100), 0.1, FALSE)},
        {"BlendColorsWeighted no weights", CKVXPDrawHelper::BlendColorsWeighted(RGB(9, 9, 9), RGB(5, 5, 5), 1.0, 0, 0),
         RGB(0, 0, 0)},
        {"BlendColorsWeighted same colour", CKVXPDrawHelper::BlendColorsWeighted(RGB(255, 0, 0), RGB(255, 0, 0), 1.0, 1, 3),
         RGB(255, 0, 0)},
        {"BlendColorsWeighted darker", CKVXPDrawHelper::BlendColorsWeighted(RGB(255, 0, 0), RGB(255, 0, 0), 0.5, 1, 1),
         RGB(128, 0, 0)},
        {"LightenColor black 0.1", CKVXPDrawHelper::LightenColor(RGB(0, 0, 0), 0.1, FALSE), RGB(50, 50, 50)},
        {"LightenColor black 0.2", CKVXPDrawHelper::LightenColor(RGB(0, 0, 0), 0.2, FALSE), RGB(51, 51, 51)},
        {"HlsToRgb red", CKVXPDrawHelper::HlsToRgb(0.0, 0.5, 1.0), RGB(255, 0, 0)},
        {"DarkenColor beyond 1", CKVXPDrawHelper::DarkenColor(RGB(10, 200, 30), 1.2, TRUE), RGB(0, 0, 0)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.clrActual, c.clrExpected) << c.pszWhat;

    EXPECT_EQ(CKVXPDrawHelper::HueToChannelDegrees(0.0, 1.0, 30.0), 128);
    EXPECT_EQ(CKVXPDrawHelper::HueToChannelDegrees(0.0, 1.0, 390.0), 128);
    EXPECT_TRUE(CKVXPDrawHelper::AreColorsClose(RGB(10, 10, 10), RGB(14, 10, 5), 0.02));
    EXPECT_FALSE(CKVXPDrawHelper::AreColorsClose(RGB(10, 10, 10), RGB(14, 10, 10), 0.01));
}

TEST(DrawHelperTest, HsvOfGreysAndPrimaries)
{
    struct Case
    {
        COLORREF clr;
        double H, S, V;
    } cases[] = {
        {RGB(0, 0, 0), -1.0, 0.0, 0.0},
        {RGB(255, 255, 255), 60.0, 0.0, 1.0},
        {RGB(255, 0, 0), 0.0, 1.0, 1.0},
        {RGB(0, 255, 0), 120.0, 1.0, 1.0},
        {RGB(0, 0, 255), 240.0, 1.0, 1.0},
        {RGB(255, 0, 128), 360.0 - 128.0 / 255.0 * 60.0, 1.0, 1.0},
    };
    for (const Case& c : cases)
    {
        double H = 0.0, S = 0.0, V = 0.0;
        CKVXPDrawHelper::RgbToHsv(c.clr, &H, &S, &V);
        EXPECT_DOUBLE_EQ(H, c.H) << std::hex << c.clr;
        EXPECT_DOUBLE_EQ(S, c.S) << std::hex << c.clr;
        EXPECT_DOUBLE_EQ(V, c.V) << std::hex << c.clr;
    }
}

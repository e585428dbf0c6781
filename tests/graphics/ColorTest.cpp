#include "mfc/mfc.h"
#include <gtest/gtest.h>

#include "graphics/Color.h"

#include <cstring>
#include <set>

namespace
{

CString NameOf(COLORREF clr)
{
    CKVXPColor::GetNamedColors();
    CString strName;
    CKVXPColor::GetColorNameMap().Lookup(clr, strName);
    return strName;
}

CKVXPColor Opaque(COLORREF clr)
{
    return CKVXPColor(clr, 1.0);
}

} // namespace

TEST(ColorTest, EmptyOnlyWhenAllFourFieldsAreZero)
{
    EXPECT_TRUE(CKVXPColor().IsEmpty());
    EXPECT_TRUE(CKVXPColor(0.0, 0.0, 0.0, 0.0).IsEmpty());
    EXPECT_FALSE(CKVXPColor(0.0, 0.0, 0.0, 1.0).IsEmpty());
    EXPECT_FALSE(CKVXPColor(1.0, 0.0, 0.0, 0.0).IsEmpty());
}

TEST(ColorTest, ToString)
{
    struct Case
    {
        CKVXPColor color;
        LPCTSTR lpszExpected;
    };
    const Case cases[] = {
        {CKVXPColor(0.0, 0.0, 0.0, 0.0), _T("Empty")},
        {CKVXPColor(0.0, 0.0, 0.0, 1.0), _T("Black")},
        {CKVXPColor(1.0, 0.0, 0.0, 1.0), _T("Red")},
        {CKVXPColor(0.25, 0.5, 0.75, 0.5), _T("r:3f, g:7f, b:bf ,a: 50%")},
        {CKVXPColor(0.1, 0.2, 0.3, 1.0), _T("r:19, g:33, b:4c")},
        // The name is looked up by the rounded value, the hex digits are truncated: 0.5 is Gray.
        {CKVXPColor(0.5, 0.5, 0.5, 1.0), _T("Gray")},
        {CKVXPColor(0.5, 0.5, 0.5, 0.999), _T("Gray ,a: 99%")},
        {CKVXPColor(1.0, 0.0, 0.0, 0.0), _T("Red ,a: 0%")},
        {Opaque(RGB(254, 0, 254)), _T("Fuchsia")},
        {Opaque(RGB(255, 0, 255)), _T("Magenta")},
        {Opaque(RGB(0, 254, 254)), _T("Aqua")},
        {Opaque(RGB(0, 255, 255)), _T("Cyan")},
        {Opaque(RGB(25, 25, 112)), _T("Midnight Blue")},
        {CKVXPColor(CKVXPColor::HexRGB(0xFAFAD2), 0.25), _T("Light Goldenrod Yellow ,a: 25%")},
        // Out-of-range components show as their clamped bytes.
        {CKVXPColor(-0.5, 2.0, 0.0, 1.0), _T("Lime")},
        {CKVXPColor(-0.5, 0.01, 2.0, 1.0), _T("r:00, g:02, b:ff")},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(c.lpszExpected, c.color.ToString().GetString()) << c.lpszExpected;
}

TEST(ColorTest, ByteComponentsUseTheSinglePrecisionFactor)
{
    const CKVXPColor color(RGB(255, 128, 0), 1.0);
    EXPECT_NEAR(1.0000000591, color.r, 1e-10);
    EXPECT_NE(1.0, color.r);
    EXPECT_EQ(128 * static_cast<double>(0.0039215689f), color.g);
    EXPECT_EQ(RGB(255, 128, 0), static_cast<COLORREF>(color));
    EXPECT_NE(CKVXPColor(1.0, 1.0, 1.0, 1.0), Opaque(RGB(255, 255, 255)));
    EXPECT_EQ(Opaque(RGB(255, 0, 0)), CKVXPColor(CKVXPColor::HexRGB(0xFF0000), 1.0));

    for (int n = 0; n <= 255; n++)
    {
        const COLORREF clr = RGB(n, 255 - n, n / 2);
        ASSERT_EQ(clr, static_cast<COLORREF>(Opaque(clr))) << n;
    }
}

TEST(ColorTest, ComponentsRoundHalfUpAndClampToBytes)
{
    struct Case
    {
        double dblComponent;
        int nExpected;
    };
    const Case cases[] = {
        {0.0, 0}, {0.5, 128}, {0.25, 64}, {0.75, 191}, {1.0, 255},
        {2.5 / 255.0 + 1e-12, 3}, {1.49 / 255.0, 1}, {-0.01, 0}, {-2.5, 0}, {1.5, 255},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.nExpected, CKVXPColor::ToByte(c.dblComponent)) << c.dblComponent;
        const COLORREF clr = CKVXPColor(c.dblComponent, 0.0, c.dblComponent, 0.3);
        EXPECT_EQ(RGB(c.nExpected, 0, c.nExpected), clr) << c.dblComponent;
    }
}

TEST(ColorTest, NamedColorsAreTheTableInOrder)
{
    static const LPCTSTR names[] = {
        _T("Black"), _T("MidnightBlue"), _T("Indigo"), _T("Purple"), _T("Maroon"), _T("Brown"), _T("RosyBrown"),
        _T("DarkKhaki"), _T("SeaGreen"), _T("DarkGreen"), _T("SlateGray"), _T("DarkCyan"), _T("DeepPink"),
        _T("MediumVioletRed"), _T("DarkSlateGray"), _T("Navy"), _T("DarkSlateBlue"), _T("DarkMagenta"), _T("DarkRed"),
        _T("Firebrick"), _T("BurlyWood"), _T("Khaki"), _T("MediumSeaGreen"), _T("Teal"), _T("LightSlateGray"),
        _T("LightSeaGreen"), _T("HotPink"), _T("PaleVioletRed"), _T("DimGray"), _T("DarkBlue"), _T("SlateBlue"),
        _T("BlueViolet"), _T("SaddleBrown"), _T("IndianRed"), _T("Wheat"), _T("PaleGoldenrod"), _T("LimeGreen"),
        _T("DarkOliveGreen"), _T("CadetBlue"), _T("DarkTurquoise"), _T("Fuchsia"), _T("LightCoral"), _T("Gray"),
        _T("MediumBlue"), _T("MediumSlateBlue"), _T("DarkViolet"), _T("Sienna"), _T("Crimson"), _T("NavajoWhite"),
        _T("LightYellow"), _T("LightGreen"), _T("Olive"), _T("SteelBlue"), _T("MediumAquamarine"), _T("Magenta"),
        _T("DarkSalmon"), _T("DarkGray"), _T("Blue"), _T("MediumPurple"), _T("DarkOrchid"), _T("Chocolate"), _T("Red"),
        _T("PeachPuff"), _T("LightGoldenrodYellow"), _T("PaleGreen"), _T("OliveDrab"), _T("CornflowerBlue"),
        _T("MediumTurquoise"), _T("LightPink"), _T("Tan"), _T("Silver"), _T("RoyalBlue"), _T("Thistle"),
        _T("MediumOrchid"), _T("Peru"), _T("OrangeRed"), _T("Moccasin"), _T("LemonChiffon"), _T("SpringGreen"),
        _T("Green"), _T("LightSteelBlue"), _T("Turquoise"), _T("MistyRose"), _T("Orange"), _T("LightGray"),
        _T("DodgerBlue"), _T("Lavender"), _T("Orchid"), _T("DarkGoldenrod"), _T("Tomato"), _T("Bisque"), _T("OldLace"),
        _T("Lime"), _T("ForestGreen"), _T("LightBlue"), _T("Aquamarine"), _T("PapayaWhip"), _T("Gold"), _T("Gainsboro"),
        _T("DeepSkyBlue"), _T("AliceBlue"), _T("Violet"), _T("Goldenrod"), _T("Coral"), _T("BlanchedAlmond"),
        _T("Linen"), _T("LawnGreen"), _T("DarkSeaGreen"), _T("PowderBlue"), _T("PaleTurquoise"), _T("LavenderBlush"),
        _T("Yellow"), _T("WhiteSmoke"), _T("LightSkyBlue"), _T("Honeydew"), _T("Plum"), _T("DarkOrange"), _T("Salmon"),
        _T("Cornsilk"), _T("Snow"), _T("Chartreuse"), _T("YellowGreen"), _T("LightCyan"), _T("Aqua"),
        _T("FloralWhite"), _T("AntiqueWhite"), _T("White"), _T("SkyBlue"), _T("MintCream"), _T("Pink"),
        _T("SandyBrown"), _T("LightSalmon"), _T("Beige"), _T("GhostWhite"), _T("GreenYellow"),
        _T("MediumSpringGreen"), _T("Azure"), _T("Cyan"), _T("Ivory"), _T("SeaShell"),
    };
    static_assert(std::size(names) == 140);

    const CKVXPNamedColorList& list = CKVXPColor::GetNamedColors();
    ASSERT_EQ(140, list.GetSize());
    EXPECT_EQ(&list, &CKVXPColor::GetNamedColors());
    EXPECT_EQ(140, CKVXPColor::GetColorNameMap().GetCount());

    std::set<COLORREF> values;
    for (INT_PTR i = 0; i < list.GetSize(); i++)
    {
        values.insert(list[i]);
        CString strName = NameOf(list[i]);
        strName.Remove(_T(' '));
        EXPECT_STREQ(names[i], strName.GetString()) << i;
    }
    EXPECT_EQ(140u, values.size());
}

TEST(ColorTest, NamedColorValuesAndDisplayNames)
{
    struct Case
    {
        COLORREF clr;
        LPCTSTR lpszName;
    };
    const Case cases[] = {
        {RGB(0, 0, 0), _T("Black")},
        {RGB(25, 25, 112), _T("Midnight Blue")},
        {RGB(250, 250, 210), _T("Light Goldenrod Yellow")},
        {RGB(178, 34, 34), _T("Firebrick")},
        {RGB(240, 255, 240), _T("Honeydew")},
        {RGB(255, 245, 238), _T("Sea Shell")},
        {RGB(128, 128, 128), _T("Gray")},
        {RGB(105, 105, 105), _T("Dim Gray")},
        {RGB(0, 0, 128), _T("Navy")},
        {RGB(0, 250, 154), _T("Medium Spring Green")},
        {RGB(255, 255, 255), _T("White")},
        {RGB(1, 2, 3), _T("")},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(c.lpszName, NameOf(c.clr).GetString()) << c.lpszName;
}

TEST(ColorTest, SerializeWritesFourDoublesInOrder)
{
    const CKVXPColor color(0.125, 0.25, 0.5, 0.75);
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        CKVXPColor(color).Serialize(ar);
    }
    ASSERT_EQ(4 * sizeof(double), file.GetLength());

    file.SeekToBegin();
    double values[4] = {};
    ASSERT_EQ(sizeof(values), file.Read(values, sizeof(values)));
    EXPECT_EQ(0.125, values[0]);
    EXPECT_EQ(0.25, values[1]);
    EXPECT_EQ(0.5, values[2]);
    EXPECT_EQ(0.75, values[3]);

    file.SeekToBegin();
    CKVXPColor loaded;
    {
        CArchive ar(&file, CArchive::load);
        loaded.Serialize(ar);
    }
    EXPECT_EQ(color, loaded);
}

TEST(ColorTest, LuminanceTestsAnswerFalseForEmpty)
{
    struct Case
    {
        CKVXPColor color;
        BOOL bDark, bLight, bVeryLight;
    };
    const Case cases[] = {
        {CKVXPColor(), FALSE, FALSE, FALSE},
        {CKVXPColor(0.0, 0.0, 0.0, 1.0), TRUE, FALSE, FALSE},
        {CKVXPColor(1.0, 1.0, 1.0, 0.0), FALSE, TRUE, TRUE},
        {Opaque(RGB(200, 200, 200)), FALSE, TRUE, FALSE},
        {Opaque(RGB(160, 160, 160)), FALSE, FALSE, FALSE},
    };
    for (const Case& c : cases)
    {
        const CString strColor = c.color.ToString();
        EXPECT_EQ(c.bDark, c.color.IsDark()) << strColor.GetString();
        EXPECT_EQ(c.bLight, c.color.IsLight()) << strColor.GetString();
        EXPECT_EQ(c.bVeryLight, c.color.IsVeryLight()) << strColor.GetString();
    }
}

TEST(ColorTest, InvertAndReplaceKeepOpacityAndLeaveEmptyAlone)
{
    CKVXPColor color(RGB(10, 20, 30), 0.5);
    color.Invert();
    EXPECT_EQ(CKVXPColor(RGB(245, 235, 225), 0.5), color);

    EXPECT_FALSE(color.ReplaceColor(RGB(245, 235, 224), RGB(1, 2, 3)));
    EXPECT_EQ(CKVXPColor(RGB(245, 235, 225), 0.5), color);
    EXPECT_TRUE(color.ReplaceColor(RGB(245, 235, 225), RGB(1, 2, 3)));
    EXPECT_EQ(CKVXPColor(RGB(1, 2, 3), 0.5), color);

    CKVXPColor empty;
    empty.Invert();
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_FALSE(empty.ReplaceColor(RGB(0, 0, 0), RGB(255, 0, 0)));
    EXPECT_TRUE(empty.IsEmpty());
}

TEST(ColorTest, MakeGray)
{
    struct Case
    {
        COLORREF clr;
        double dblFactor;
        int nGray;
    };
    const Case cases[] = {
        {RGB(255, 0, 0), 1.0, 76},   // 76.245
        {RGB(255, 0, 0), 2.0, 152},  // 152.49
        {RGB(255, 0, 0), 9.0, 152},  // weights stop at twice the plain ones
        {RGB(255, 0, 0), 0.5, 38},   // 38.1225
        {RGB(255, 0, 0), -1.0, 0},
        {RGB(0, 255, 0), 1.0, 149},  // 149.685
        {RGB(255, 255, 255), 2.0, 255},
        {RGB(255, 255, 255), 1.0, 255},
    };
    for (const Case& c : cases)
    {
        CKVXPColor color(c.clr, 0.25);
        color.MakeGray(c.dblFactor);
        EXPECT_EQ(CKVXPColor(RGB(c.nGray, c.nGray, c.nGray), 0.25), color) << c.dblFactor;
    }

    CKVXPColor empty;
    empty.MakeGray(2.0);
    EXPECT_TRUE(empty.IsEmpty());
}

TEST(ColorTest, MakeBlackOrWhite)
{
    const CKVXPColor black(0.0, 0.0, 0.0, 1.0);
    const CKVXPColor white(1.0, 1.0, 1.0, 1.0);
    struct Case
    {
        CKVXPColor color;
        CKVXPColor expected;
    };
    const Case cases[] = {
        {Opaque(RGB(255, 255, 255)), black},
        {Opaque(RGB(230, 230, 230)), black}, // lightness 0.90
        {Opaque(RGB(220, 220, 220)), white}, // 0.86
        {Opaque(RGB(255, 255, 0)), white},   // pure yellow: 0.5
        {Opaque(RGB(0, 0, 0)), white},
        // Translucent white is scaled down to its opacity before it is judged.
        {CKVXPColor(1.0, 1.0, 1.0, 0.5), white},
        {CKVXPColor(0.9, 0.9, 0.9, 0.95), black},
        {CKVXPColor(1.0, 1.0, 1.0, 0.0), CKVXPColor(1.0, 1.0, 1.0, 0.0)},
        {CKVXPColor(), CKVXPColor()},
    };
    for (const Case& c : cases)
    {
        CKVXPColor color = c.color;
        color.MakeBlackOrWhite();
        EXPECT_EQ(c.expected, color) << c.color.ToString().GetString();
    }
}

TEST(ColorTest, MultiplyOpacityClampsAndSnapsToBytes)
{
    struct Case
    {
        double dblFactor;
        double dblOpacity;
    };
    const Case cases[] = {{0.5, 0.25}, {4.0, 1.0}, {-1.0, 0.0}, {1.0, 0.5}};
    for (const Case& c : cases)
    {
        CKVXPColor color(1.0, 0.5, 0.0, 0.5);
        color.MultiplyOpacity(c.dblFactor);
        EXPECT_EQ(CKVXPColor(RGB(255, 128, 0), c.dblOpacity), color) << c.dblFactor;
    }

    CKVXPColor empty;
    empty.MultiplyOpacity(2.0);
    EXPECT_TRUE(empty.IsEmpty());
}

TEST(ColorTest, MixWeightsThisColourByT)
{
    const CKVXPColor other(0.0, 0.0, 1.0, 0.0);
    struct Case
    {
        double t;
        CKVXPColor expected;
    };
    const Case cases[] = {
        {0.0, other},
        {-3.0, other},
        {1.0, CKVXPColor(1.0, 0.5, 0.0, 1.0)},
        {7.0, CKVXPColor(1.0, 0.5, 0.0, 1.0)},
        {0.25, CKVXPColor(0.25, 0.125, 0.75, 0.25)},
    };
    for (const Case& c : cases)
    {
        CKVXPColor color(1.0, 0.5, 0.0, 1.0);
        color.Mix(other, c.t);
        EXPECT_EQ(c.expected, color) << c.t;
    }
}

TEST(ColorTest, LightnessOperationsKeepOpacityAndLeaveEmptyAlone)
{
    CKVXPColor empty;
    empty.MakeLighter(0.5);
    empty.MakeDarker(0.5);
    empty.SetLightness(0.5);
    empty.InvertLightness();
    EXPECT_FALSE(empty.ShiftHls(RGB(255, 0, 0), RGB(0, 0, 255), FALSE));
    EXPECT_TRUE(empty.IsEmpty());

    CKVXPColor black(RGB(0, 0, 0), 0.5);
    black.MakeLighter(0.1);
    EXPECT_EQ(static_cast<COLORREF>(black), RGB(50, 50, 50));
    EXPECT_DOUBLE_EQ(black.a, 0.5);

    // A negative ratio turns one into the other.
    CKVXPColor darker(RGB(200, 100, 50));
    darker.MakeLighter(-2.0);
    EXPECT_EQ(static_cast<COLORREF>(darker), RGB(0, 0, 0));

    CKVXPColor white(RGB(255, 255, 255));
    white.InvertLightness();
    EXPECT_EQ(static_cast<COLORREF>(white), RGB(0, 0, 0));

    CKVXPColor red(RGB(255, 0, 0));
    red.SetLightness(0.25);
    EXPECT_EQ(static_cast<COLORREF>(red), RGB(128, 0, 0));
}

TEST(ColorTest, ShiftHlsMovesOnlyColoursNearTheSourceHue)
{
    CKVXPColor red(RGB(255, 0, 0));
    EXPECT_TRUE(red.ShiftHls(RGB(255, 0, 0), RGB(0, 0, 255), FALSE));
    EXPECT_EQ(static_cast<COLORREF>(red), RGB(0, 0, 255));

    CKVXPColor green(RGB(0, 255, 0));
    EXPECT_FALSE(green.ShiftHls(RGB(255, 0, 0), RGB(0, 0, 255), FALSE));
    EXPECT_EQ(static_cast<COLORREF>(green), RGB(0, 255, 0));
}

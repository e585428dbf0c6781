#include "mfc/mfc.h"
#include <gtest/gtest.h>

#include "graphics/GraphicsManagerGDI.h"
#include "graphics/TextFormat.h"

#include <vector>

namespace
{
LOGFONT MakeTextFormatLogFont(LONG lHeight, BYTE nCharSet)
{
    LOGFONT lf{};
    lf.lfHeight = lHeight;
    lf.lfWeight = FW_BOLD;
    lf.lfItalic = TRUE;
    lf.lfUnderline = TRUE;
    lf.lfCharSet = nCharSet;
    ::lstrcpy(lf.lfFaceName, _T("Tahoma"));
    return lf;
}
}  // namespace

TEST(TextFormatTest, LogFontHeightBecomesTheSizeAndComesBackNegative)
{
    struct
    {
        LONG lHeight;
        float fSize;
        LONG lBack;
    } const cases[] = {{-12, -12.0f, -12}, {12, 12.0f, -12}, {0, 0.0f, 0}};
    for (const auto& c : cases)
    {
        const CKVXPTextFormat format(MakeTextFormatLogFont(c.lHeight, RUSSIAN_CHARSET));
        EXPECT_EQ(format.GetFontSize(), c.fSize) << c.lHeight;
        EXPECT_TRUE(format.IsFromLogFont());
        EXPECT_TRUE(format.IsUnderline());
        EXPECT_EQ(format.GetFontStyle(), CKVXPTextFormat::FontStyleItalic);
        EXPECT_EQ(format.GetLocale(), CString(_T("ru-RU")));
        LOGFONT lf;
        format.ToLogFont(lf);
        EXPECT_EQ(lf.lfHeight, c.lBack) << c.lHeight;
        EXPECT_EQ(lf.lfWeight, FW_BOLD);
        EXPECT_TRUE(lf.lfItalic);
        EXPECT_TRUE(lf.lfUnderline);
        EXPECT_FALSE(lf.lfStrikeOut);
        EXPECT_EQ(lf.lfCharSet, RUSSIAN_CHARSET);
        EXPECT_STREQ(lf.lfFaceName, _T("Tahoma"));
    }

    CKVXPTextFormat rotated(_T("A family name longer than thirty-one characters"), 9.0f);
    rotated.SetDrawingAngle(45.75);
    EXPECT_TRUE(rotated.IsAngleChanged());
    LOGFONT lf;
    rotated.ToLogFont(lf);
    EXPECT_EQ(lf.lfEscapement, 457);
    EXPECT_EQ(lf.lfOrientation, 457);
    EXPECT_EQ(::lstrlen(lf.lfFaceName), LF_FACESIZE - 1);
}

TEST(TextFormatTest, ScalingStartsFromTheUnscaledSize)
{
    CKVXPTextFormat format(_T("Arial"), 10.0f);
    format.Scale(1.5, TRUE);
    EXPECT_EQ(format.GetFontSize(), 15.0f);
    EXPECT_EQ(format.GetFontSizeUnscaled(), 10.0f);
    format.Scale(1.5, TRUE);
    EXPECT_EQ(format.GetFontSize(), 15.0f);
    format.Scale(1.0);
    EXPECT_EQ(format.GetFontSize(), 10.0f);

    // From the current size the scaling compounds; the unscaled size stays.
    format.Scale(2.0, FALSE);
    format.Scale(2.0, FALSE);
    EXPECT_EQ(format.GetFontSize(), 40.0f);
    EXPECT_EQ(format.GetFontSizeUnscaled(), 10.0f);

    // A size created already scaled remembers where it came from.
    const CKVXPTextFormat scaled(_T("Arial"), 18.0f, FW_NORMAL, 0, nullptr, 1.5);
    EXPECT_EQ(scaled.GetFontSizeUnscaled(), 12.0f);
    EXPECT_EQ(scaled.GetLocale(), CString());

    CKVXPTextFormat zero;
    zero.Scale(2.0);
    EXPECT_EQ(zero.GetFontSize(), 0.0f);
}

TEST(TextFormatTest, CharacterSetOfTheLocale)
{
    struct
    {
        LPCTSTR lpszLocale;
        int nCharSet;
    } const cases[] = {
        {_T("zh-HK"), 136},      {_T("zh-CN"), 134},      {_T("zh-SG"), 134},      {_T("sr-Cyrl-CS"), 204}, {_T("sr-Latn-CS"), 238},
        {_T("az-Latn-AZ"), 162}, {_T("uz-Cyrl-UZ"), 204}, {_T("mn-Mong"), 1},      {_T("mn-Cyrl-MN"), 204}, {_T("iu-Latn-CA"), 0},
        {_T("EN-us"), 0},        {_T(" de-DE "), 0},      {_T("e"), 1},            {_T(""), 1},             {_T("sah-RU"), 204},
        {_T("gbz-AF"), 178},     {_T("fil-PH"), 0},       {_T("el-GR"), 161},      {_T("he-IL"), 177},      {_T("ja-JP"), 128},
        {_T("th-TH"), 222},      {_T("tr-TR"), 162},      {_T("ko-KR"), 129},      {_T("fa-IR"), 178},      {_T("lv-LV"), 186},
        {_T("uk-UA"), 204},      {_T("pl-PL"), 238},      {_T("vi-VN"), 1},        {_T("xx-YY"), 1},
    };
    for (const auto& c : cases)
    {
        const CKVXPTextFormat format(_T("Arial"), 10.0f, FW_NORMAL, 0, c.lpszLocale);
        EXPECT_EQ(format.GetCharSet(), c.nCharSet) << CStringA(c.lpszLocale).GetString();
    }
}

TEST(TextFormatTest, LocaleOfTheCharacterSetCountsTheLowByteOnly)
{
    struct
    {
        int nCharSet;
        LPCTSTR lpszLocale;
    } const cases[] = {
        {0, _T("en-US")},   {128, _T("ja-JP")}, {129, _T("ko-KR")}, {134, _T("zh-CN")}, {136, _T("zh-TW")},
        {161, _T("el-GR")}, {162, _T("tr-TR")}, {163, _T("vi-VN")}, {177, _T("he-IL")}, {178, _T("ar-SA")},
        {186, _T("lt-LT")}, {204, _T("ru-RU")}, {222, _T("th-TH")}, {238, _T("cs-CZ")}, {0x1CC, _T("ru-RU")},
        {1, _T("")},        {2, _T("")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CKVXPTextFormat::GetLocaleFromCharSet(c.nCharSet), CString(c.lpszLocale)) << c.nCharSet;

    const CKVXPTextFormat format(GREEK_CHARSET, _T("Arial"), 11.0f);
    EXPECT_EQ(format.GetLocale(), CString(_T("el-GR")));
}

TEST(TextFormatTest, CopiesCompareEqualAndArchiveRoundTrips)
{
    CKVXPTextFormat format(_T("Segoe UI"), 12.5f, FW_SEMIBOLD, CKVXPTextFormat::FontStyleItalic, _T("fr-FR"), 1.25);
    format.SetTextAlignment(CKVXPTextFormat::TEXT_ALIGNMENT_CENTER);
    format.SetTextVerticalAlignment(CKVXPTextFormat::TEXT_VERTICAL_ALIGNMENT_BOTTOM);
    format.SetWordWrap();
    format.SetEndEllipsis();
    format.SetDrawingAngle(30.0);
    format.SetColorFont();

    const CKVXPTextFormat copy(format);
    EXPECT_TRUE(copy.IsEqual(format));
    EXPECT_EQ(copy.GetFontSizeUnscaled(), 10.0f);

    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        format.SerializeResource(ar);
    }
    file.SeekToBegin();
    CKVXPTextFormat loaded;
    {
        CArchive ar(&file, CArchive::load);
        loaded.SerializeResource(ar);
    }
    // The colour-font flag is not stored.
    EXPECT_FALSE(loaded.IsColorFont());
    EXPECT_FALSE(loaded.IsEqual(format));
    loaded.SetColorFont();
    EXPECT_TRUE(loaded.IsEqual(format));
    EXPECT_TRUE(loaded.IsAngleChanged());
    EXPECT_EQ(loaded.GetTextVerticalAlignment(), CKVXPTextFormat::TEXT_VERTICAL_ALIGNMENT_BOTTOM);

    CKVXPTextFormat other;
    other.CopyFrom(format);
    EXPECT_TRUE(other.IsEqual(format));
    other.SetStrikethrough();
    EXPECT_FALSE(other.IsEqual(format));
}

TEST(TextFormatTest, ChangesReleaseTheNativeFont)
{
    CKVXPGraphicsManagerGDI manager;
    CKVXPTextFormat format(_T("Arial"), 14.0f);
    ASSERT_NE(manager.CreateTextFormat(format), nullptr);
    EXPECT_TRUE(manager.IsResourceListed(&format));

    format.SetUnderline(FALSE);
    format.SetFontWeight(FW_NORMAL);
    format.SetFontSize(14.0f);
    EXPECT_NE(format.GetNativeHandle(), nullptr);

    format.SetFontWeight(FW_BOLD);
    EXPECT_EQ(format.GetNativeHandle(), nullptr);
    EXPECT_FALSE(manager.IsResourceListed(&format));
    ASSERT_NE(manager.CreateTextFormat(format), nullptr);

    // A new angle makes the GDI back end re-create the font, whose escapement carries it.
    format.SetDrawingAngle(90.0);
    const HFONT hFont = static_cast<HFONT>(manager.CreateTextFormat(format));
    ASSERT_NE(hFont, nullptr);
    EXPECT_FALSE(format.IsAngleChanged());
    LOGFONT lf{};
    ASSERT_NE(::GetObject(hFont, sizeof(lf), &lf), 0);
    EXPECT_EQ(lf.lfEscapement, 900);
    EXPECT_EQ(lf.lfWeight, FW_BOLD);
}

TEST(TextFormatTest, RotatedExtentIsTheBoxAroundTheTurnedRectangle)
{
    struct
    {
        double dblAngle;
        CKVXPSize sizeIn;
        CKVXPSize sizeOut;
    } const cases[] = {
        {0.0, {40, 10}, {40, 10}},
        {90.0, {40, 10}, {10, 40}},
        {180.0, {40, 10}, {40, 10}},
        {30.0, {40, 10}, {40 * 0.8660254037844386 + 10 * 0.5, 40 * 0.5 + 10 * 0.8660254037844386}},
    };
    for (const auto& c : cases)
    {
        CKVXPSize size = c.sizeIn;
        GetRotatedTextExtent(c.dblAngle, size);
        EXPECT_NEAR(size.width, c.sizeOut.width, 1e-9) << c.dblAngle;
        EXPECT_NEAR(size.height, c.sizeOut.height, 1e-9) << c.dblAngle;
    }
}

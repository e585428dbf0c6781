#include "mfc/mfc.h"
#include <gtest/gtest.h>

#include "tests/svg/SVGTestTree.h"

namespace
{

CKVXPSVGStyle Parsed(LPCTSTR lpszText)
{
    CKVXPSVGStyle style;
    style.Parse(lpszText);
    return style;
}

COLORREF FillOf(const CKVXPSVGBase* pElement)
{
    return static_cast<COLORREF>(pElement->m_paintFill.GetColor());
}

} // namespace

TEST(SVGStyleTest, DeclarationsAreFoundByWholeNameAndTheFirstWins)
{
    const CKVXPSVGStyle style = Parsed(_T("fill-opacity: 0.5;stroke-width :2; fill:red ;fill:blue"));
    EXPECT_EQ(CString(_T("red")), style.Get(CKVXPSVGStyle::Fill));
    EXPECT_EQ(CString(_T("0.5")), style.Get(CKVXPSVGStyle::FillOpacity));
    EXPECT_EQ(CString(_T("2")), style.Get(CKVXPSVGStyle::StrokeWidth));
    EXPECT_TRUE(style.Get(CKVXPSVGStyle::Stroke).IsEmpty());
    EXPECT_TRUE(style.Get(CKVXPSVGStyle::Opacity).IsEmpty());

    EXPECT_TRUE(Parsed(_T("xfill:red")).Get(CKVXPSVGStyle::Fill).IsEmpty());
    EXPECT_TRUE(Parsed(_T("fill")).Get(CKVXPSVGStyle::Fill).IsEmpty());
    EXPECT_EQ(CString(_T("red !important")), Parsed(_T("fill:red !important")).Get(CKVXPSVGStyle::Fill));
}

TEST(SVGStyleTest, FontShorthandKeepsAFamilyOfSeveralWords)
{
    const CKVXPSVGStyle style = Parsed(_T("font-size: 8px; font: italic bold 12px Times New Roman"));
    EXPECT_EQ(CString(_T("Times New Roman")), style.Get(CKVXPSVGStyle::FontFamily));
    EXPECT_EQ(CString(_T("12px")), style.Get(CKVXPSVGStyle::FontSize));
    EXPECT_EQ(CString(_T("italic")), style.Get(CKVXPSVGStyle::FontStyle));
    EXPECT_EQ(CString(_T("bold")), style.Get(CKVXPSVGStyle::FontWeight));
}

TEST(SVGStyleTest, MergeCopiesOnlyDeclaredValues)
{
    CKVXPSVGStyle style = Parsed(_T("fill:red;stroke:blue"));
    style.MergeFrom(Parsed(_T("stroke:green;opacity:0.5")));
    EXPECT_TRUE(style.IsEqual(Parsed(_T("fill:red;stroke:green;opacity:0.5"))));
    EXPECT_FALSE(style.IsEqual(Parsed(_T("fill:red"))));
}

TEST(SVGStyleTest, StyleAttributeSitsBetweenPaintAttributesAndStrokeAttributes)
{
    const CTestSvgDocument doc(
        L"<svg><rect id='r' fill='red' stroke-linecap='square' style='fill:blue;stroke-linecap:round'/>"
        L"<rect id='bad' style='fill:red !important'/></svg>");
    const CKVXPSVGBase* pRect = doc.Find(_T("r"));
    ASSERT_NE(nullptr, pRect);
    EXPECT_EQ(RGB(0, 0, 255), FillOf(pRect));
    EXPECT_EQ(1, pRect->m_strokeStyle.GetStartCap());
    EXPECT_TRUE(doc.Find(_T("bad"))->m_paintFill.IsUnset());
}

TEST(SVGStyleTest, PaintOrderKeepsTheFirstSourceThatSetsIt)
{
    const CTestSvgDocument doc(L"<svg><rect id='a' style='paint-order: stroke' paint-order='markers'/>"
                               L"<rect id='b' paint-order='markers fill'/><rect id='c' paint-order='normal'/></svg>");
    EXPECT_EQ(CString(_T("sfm")), doc.Find(_T("a"))->m_strPaintOrder);
    EXPECT_EQ(CString(_T("mfs")), doc.Find(_T("b"))->m_strPaintOrder);
    EXPECT_TRUE(doc.Find(_T("c"))->m_strPaintOrder.IsEmpty());
}

TEST(SVGStyleTest, PercentageFontSizesAreOfTheParentsSize)
{
    const CTestSvgDocument doc(L"<svg><g font-family='Arial' font-size='12'><rect id='style' style='font-size:150%'/>"
                               L"<rect id='attribute' font-size='150%'/><rect id='plain' font-size='2em'/></g></svg>");
    EXPECT_EQ(18.0f, doc.Find(_T("style"))->m_textFormat.GetFontSize());
    EXPECT_EQ(18.0f, doc.Find(_T("attribute"))->m_textFormat.GetFontSize());
    EXPECT_EQ(32.0f, doc.Find(_T("plain"))->m_textFormat.GetFontSize());
    EXPECT_EQ(CString(_T("Arial")), doc.Find(_T("plain"))->m_textFormat.GetFontFamily());
}

TEST(SVGStyleTest, FontPropertiesGiveTheElementItsOwnFormat)
{
    const CTestSvgDocument doc(
        L"<svg><g font-family='Arial' font-size='10'><rect id='r' font-weight='bold' font-style='oblique' text-anchor='middle' "
        L"dominant-baseline='central' text-decoration='underline' baseline-shift='super'/><rect id='plain'/></g></svg>");
    const CKVXPSVGBase* pRect = doc.Find(_T("r"));
    EXPECT_TRUE(pRect->m_bOwnTextFormat);
    EXPECT_EQ(CString(_T("Arial")), pRect->m_textFormat.GetFontFamily());
    EXPECT_EQ(FW_BOLD, pRect->m_textFormat.GetFontWeight());
    EXPECT_EQ(1, pRect->m_textFormat.GetFontStyle());
    EXPECT_EQ(2, pRect->m_textFormat.GetTextAlignment());
    EXPECT_EQ(2, pRect->m_textFormat.GetTextVerticalAlignment());
    EXPECT_TRUE(pRect->m_textFormat.IsUnderline());
    EXPECT_EQ(-5.0, pRect->m_dblBaselineShift);
    EXPECT_FALSE(doc.Find(_T("plain"))->m_bOwnTextFormat);
}

TEST(SVGStyleTest, OpacityInAStyleIsLoweredToTheAncestorsOpacity)
{
    const CTestSvgDocument doc(L"<svg><g opacity='0.5'><rect id='r' style='opacity:0.8'/><rect id='a' opacity='0.8'/></g></svg>");
    EXPECT_EQ(0.5, doc.Find(_T("r"))->m_dblOpacity);
    EXPECT_EQ(0.8, doc.Find(_T("a"))->m_dblOpacity);
}

TEST(SVGStyleTest, VisibilityFromAttributesAndStyles)
{
    const CTestSvgDocument doc(L"<svg><rect id='hidden' visibility='hidden' style='fill:red'/><rect id='none' display='none'/>"
                               L"<rect id='shown' visibility='hidden' style='visibility:visible'/>"
                               L"<rect id='styled' style='display:none'/></svg>");
    EXPECT_FALSE(doc.Find(_T("hidden"))->m_bVisible);
    EXPECT_FALSE(doc.Find(_T("none"))->m_bVisible);
    EXPECT_TRUE(doc.Find(_T("shown"))->m_bVisible);
    EXPECT_FALSE(doc.Find(_T("styled"))->m_bVisible);
}

TEST(SVGStyleTest, ClassRulesAfterLoadingOverrideAttributesButNotTheStyleAttribute)
{
    const CTestSvgDocument doc(L"<svg><rect id='attr' class='a' fill='red' stroke-width='3'/>"
                               L"<rect id='style' class='a' style='fill:blue'/><rect id='two' class='a  b'/></svg>");
    doc.AddRule(_T(".a"), _T("fill:lime;stroke-width:1"));
    doc.AddRule(_T(".b"), _T("fill:yellow"));
    doc.Root()->ApplyClassStyles();

    EXPECT_EQ(RGB(0, 255, 0), FillOf(doc.Find(_T("attr"))));
    EXPECT_EQ(1.0, doc.Find(_T("attr"))->m_dblStrokeWidth);
    EXPECT_EQ(RGB(0, 0, 255), FillOf(doc.Find(_T("style"))));
    EXPECT_EQ(RGB(255, 255, 0), FillOf(doc.Find(_T("two"))));
}

TEST(SVGStyleTest, RuleKnownWhileReadingIsOverriddenByAttributesAndNotAppliedAgain)
{
    const CTestSvgDocument doc(L"<svg><rect id='r' class='a' fill='red'/><rect id='t'/></svg>", _T(".a"), _T("fill:lime;stroke:blue"));
    const CKVXPSVGBase* pRect = doc.Find(_T("r"));
    EXPECT_EQ(RGB(255, 0, 0), FillOf(pRect));
    EXPECT_EQ(RGB(0, 0, 255), static_cast<COLORREF>(pRect->m_paintStroke.GetColor()));
    EXPECT_TRUE(pRect->m_strClassSelector.IsEmpty());
    EXPECT_TRUE(pRect->m_strTagName.IsEmpty());

    doc.AddRule(_T("rect"), _T("fill:yellow"));
    doc.Root()->ApplyClassStyles();
    EXPECT_EQ(RGB(255, 0, 0), FillOf(pRect));
    EXPECT_EQ(RGB(255, 255, 0), FillOf(doc.Find(_T("t"))));
}

TEST(SVGStyleTest, FillRuleInheritIsStoredAsUnset)
{
    const CTestSvgDocument doc(L"<svg><g fill-rule='evenodd'><rect id='r' fill-rule='inherit'/><rect id='n' style='fill-rule:nonzero'/></g></svg>");
    EXPECT_TRUE(doc.Find(_T("r"))->m_strFillRule.IsEmpty());
    EXPECT_FALSE(doc.Find(_T("r"))->IsNonZeroFillRule());
    EXPECT_TRUE(doc.Find(_T("n"))->IsNonZeroFillRule());
}

TEST(SVGStyleTest, BackgroundColourReachesOnlyTheRoot)
{
    const CTestSvgDocument doc(L"<svg style='background-color:#102030'><rect id='r' style='background-color:red'/></svg>");
    EXPECT_EQ(RGB(0x10, 0x20, 0x30), static_cast<COLORREF>(doc.Root()->m_colorBackground));
}

TEST(SVGStyleTest, AWholeClassSelectorKnownWhileReadingIsTakenAsIs)
{
    const CTestSvgDocument doc(L"<svg><rect id='r' class='a b'/></svg>", _T(".a b"), _T("fill:lime"));
    EXPECT_EQ(RGB(0, 255, 0), FillOf(doc.Find(_T("r"))));
    EXPECT_TRUE(doc.Find(_T("r"))->m_strClassSelector.IsEmpty());
}

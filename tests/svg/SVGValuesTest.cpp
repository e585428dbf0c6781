#include "mfc/mfc.h"
#include <gtest/gtest.h>

#include "tests/svg/SVGTestTree.h"

#include <cmath>
#include <vector>

namespace
{

std::vector<CString> Tokens(LPCTSTR lpszText, LPCTSTR lpszSeparators = _T(","))
{
    CStringArray arr;
    CKVXPSVGBase::TokenizeNumbers(lpszText, arr, lpszSeparators);
    return std::vector<CString>(arr.GetData(), arr.GetData() + arr.GetSize());
}

CKVXPColor Color(LPCTSTR lpszText)
{
    CKVXPColor color;
    return *CKVXPSVGBase::ReadColor(&color, lpszText);
}

// The transform list of a rect carrying the attribute.
CKVXPTransformArray TransformsOf(LPCWSTR lpszTransform)
{
    CString strMarkup;
    strMarkup.Format(L"<svg><rect id='r' transform='%s'/></svg>", lpszTransform);
    const CTestSvgDocument doc(strMarkup);
    return doc.Find(_T("r"))->m_arrTransforms;
}

} // namespace

TEST(SVGValuesTest, LengthsReadTheirUnitFromTheLastTwoCharacters)
{
    const struct
    {
        LPCTSTR lpszText;
        double dblExpected;
    } cases[] = {{_T("2.54cm"), 96.0}, {_T("1,5"), 1.5},     {_T("12"), 12.0},  {_T("1e2px"), 100.0}, {_T("10mm"), 37.79527559055118},
                 {_T("1in"), 96.0},    {_T("3pt"), 4.0},     {_T("2em"), 32.0}, {_T("50%"), 50.0},    {_T("-.5"), -0.5},
                 {_T("abc"), 7.0},     {_T(""), 7.0}};
    for (const auto& c : cases)
        EXPECT_NEAR(c.dblExpected, CKVXPSVGBase::ReadLength(c.lpszText, 7.0), 1e-9) << CStringA(c.lpszText).GetString();
}

TEST(SVGValuesTest, NumberTokensSplitAtSignsSecondPointsAndLetters)
{
    const struct
    {
        LPCTSTR lpszText;
        std::vector<CString> expected;
    } cases[] = {{_T("10-5"), {_T("10"), _T("-5")}},
                 {_T("1.5.5"), {_T("1.5"), _T(".5")}},
                 {_T("1e-5"), {_T("1e-5")}},
                 {_T("M10,20"), {_T("M"), _T("10"), _T("20")}},
                 {_T("10px"), {_T("10"), _T("p"), _T("x")}},
                 {_T(" 1 ,\t2\r\n"), {_T("1"), _T("2")}},
                 {_T(""), {}}};
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, Tokens(c.lpszText)) << CStringA(c.lpszText).GetString();
}

TEST(SVGValuesTest, NextNumberStopsAtAWordUnlessWordsAreAllowed)
{
    CStringArray arr;
    CKVXPSVGBase::SplitTokens(_T("rotate(45 10%) none"), arr, _T(",()"));
    ASSERT_EQ(4, arr.GetSize());
    int nIndex = 0;
    double dblValue = 0.0;
    BOOL bPercent = FALSE;
    EXPECT_FALSE(CKVXPSVGBase::ReadNextNumber(arr, nIndex, dblValue, bPercent, FALSE));
    EXPECT_EQ(0, nIndex);
    nIndex = 1;
    EXPECT_TRUE(CKVXPSVGBase::ReadNextNumber(arr, nIndex, dblValue, bPercent, FALSE));
    EXPECT_EQ(45.0, dblValue);
    EXPECT_FALSE(bPercent);
    EXPECT_TRUE(CKVXPSVGBase::ReadNextNumber(arr, nIndex, dblValue, bPercent, FALSE));
    EXPECT_TRUE(bPercent);
    EXPECT_FALSE(CKVXPSVGBase::ReadNextNumber(arr, nIndex, dblValue, bPercent, FALSE));
    EXPECT_TRUE(CKVXPSVGBase::ReadNextNumber(arr, nIndex, dblValue, bPercent, TRUE));
    EXPECT_EQ(4, nIndex);
}

TEST(SVGValuesTest, ColoursFromHexFunctionsNamesAndSystemColours)
{
    const struct
    {
        LPCTSTR lpszText;
        COLORREF clrExpected;
        double dblOpacity;
    } cases[] = {{_T("#ABC"), RGB(0xAA, 0xBB, 0xCC), 1.0},
                 {_T(" #ff8000 "), RGB(0xFF, 0x80, 0x00), 1.0},
                 {_T("rgb(300, -5, 50%)"), RGB(255, 0, 127), 1.0},
                 {_T("rgba(255,0,0,0.5)"), RGB(255, 0, 0), 0.5},
                 {_T("LightGrey"), static_cast<COLORREF>(Color(_T("LightGray"))), 1.0},
                 {_T("RED"), RGB(255, 0, 0), 1.0},
                 {_T("buttonface"), ::GetSysColor(COLOR_BTNFACE), 1.0},
                 {_T("hsl(0, 100%, 50%)"), RGB(255, 0, 0), 1.0}};
    for (const auto& c : cases)
    {
        const CKVXPColor color = Color(c.lpszText);
        EXPECT_FALSE(color.IsEmpty()) << CStringA(c.lpszText).GetString();
        EXPECT_EQ(c.clrExpected, static_cast<COLORREF>(color)) << CStringA(c.lpszText).GetString();
        EXPECT_EQ(c.dblOpacity, color.a) << CStringA(c.lpszText).GetString();
    }
    for (LPCTSTR lpszName : {_T("Cyan"), _T("Aqua"), _T("Magenta"), _T("Fuchsia")})
        EXPECT_FALSE(Color(lpszName).IsEmpty()) << CStringA(lpszName).GetString();
}

TEST(SVGValuesTest, MalformedColoursAreNoColour)
{
    for (LPCTSTR lpszText : {_T("#aabbccdd"), _T("#12"), _T("rgb(1,2,3,0.5)"), _T("rgba(1,2,3)"), _T("hsl(120deg, 50%, 50%)"),
                             _T("currentcolor"), _T("none"), _T(""), _T("windowframe"), _T("rgba(0,0,0,0)")})
        EXPECT_TRUE(Color(lpszText).IsEmpty()) << CStringA(lpszText).GetString();
}

TEST(SVGValuesTest, HueBelowOneIsReadAsAPercentageOfTheCircle)
{
    // 0.5 reads as 50 degrees: the same colour as writing 50.
    EXPECT_EQ(static_cast<COLORREF>(Color(_T("hsl(50, 1, 0.5)"))), static_cast<COLORREF>(Color(_T("hsl(0.5, 1, 0.5)"))));
}

TEST(SVGValuesTest, PaintsSetOnlyWhatTheirValueNames)
{
    CKVXPSVGPaint paint;
    CKVXPSVGBase::ReadPaint(_T("currentcolor"), paint);
    EXPECT_TRUE(paint.IsUnset());
    EXPECT_FALSE(paint.m_bCurrentColor);

    CKVXPSVGBase::ReadPaint(_T("currentColor"), paint);
    EXPECT_TRUE(paint.m_bCurrentColor);

    CKVXPSVGPaint transparent;
    CKVXPSVGBase::ReadPaint(_T("transparent"), transparent);
    EXPECT_FALSE(transparent.IsUnset());
    EXPECT_EQ(0.0, transparent.GetOpacity());

    CKVXPSVGPaint none;
    CKVXPSVGBase::ReadPaint(_T(" none "), none);
    EXPECT_TRUE(none.m_bNone);
    EXPECT_TRUE(none.IsUnset());

    CKVXPSVGPaint inherit;
    CKVXPSVGBase::ReadPaint(_T("inherit"), inherit);
    EXPECT_TRUE(inherit.IsUnset());
    EXPECT_FALSE(inherit.m_bNone);
}

TEST(SVGValuesTest, UrlReferencesOfPaintsAndOfClipPaths)
{
    const struct
    {
        LPCTSTR lpszText;
        LPCTSTR lpszId;
    } cases[] = {{_T("url(#g)"), _T("g")}, {_T("url('#g')"), _T("g")}, {_T("url( #g )"), _T("")}, {_T("url(#g"), _T("")}, {_T("#g"), _T("")}};
    for (const auto& c : cases)
    {
        CKVXPSVGPaint paint;
        CKVXPSVGBase::ReadPaint(c.lpszText, paint);
        EXPECT_EQ(CString(c.lpszId), paint.m_strReference) << CStringA(c.lpszText).GetString();
        EXPECT_TRUE(paint.IsEmpty());
    }

    const CTestSvgDocument doc(L"<svg><rect id='r' clip-path='url( #g )' mask=\"url( '#m' )\" filter='url(#f) ' marker-start='url( #s )'/></svg>");
    const CKVXPSVGBase* pRect = doc.Find(_T("r"));
    ASSERT_NE(nullptr, pRect);
    EXPECT_EQ(CString(_T("g")), pRect->m_strClipPathRef);
    EXPECT_EQ(CString(_T("m")), pRect->m_strMaskRef);
    EXPECT_EQ(CString(_T("f")), pRect->m_strFilterRef);
    // Marker references keep their white space, so the spaced form refers to nothing.
    EXPECT_TRUE(pRect->m_strMarkerStartRef.IsEmpty());
}

TEST(SVGValuesTest, TransformListsBecomeEntriesInTextOrder)
{
    const CKVXPTransformArray translate = TransformsOf(L"translate(5)");
    ASSERT_EQ(1, translate.GetSize());
    EXPECT_EQ(5.0, translate[0].m_Matrix[4]);
    EXPECT_EQ(0.0, translate[0].m_Matrix[5]);
    EXPECT_FALSE(translate[0].IsCenterSet());

    for (LPCWSTR lpszScale : {L"scale(2)", L"scale(2,0)"})
    {
        const CKVXPTransformArray scale = TransformsOf(lpszScale);
        ASSERT_EQ(1, scale.GetSize());
        EXPECT_EQ(2.0, scale[0].m_Matrix[0]);
        EXPECT_EQ(2.0, scale[0].m_Matrix[3]);
    }

    const CKVXPTransformArray rotate = TransformsOf(L"rotate(30)");
    ASSERT_EQ(1, rotate.GetSize());
    EXPECT_FALSE(rotate[0].IsCenterSet());
    EXPECT_NEAR(std::sqrt(3.0) / 2.0, rotate[0].m_Matrix[0], 1e-12);
    EXPECT_NEAR(-0.5, rotate[0].m_Matrix[2], 1e-12);

    const CKVXPTransformArray list = TransformsOf(L"rotate(45 10 10) skewX(45), bogus(3) matrix(1 2 3 4 5 6) translate(0.5 0)");
    ASSERT_EQ(4, list.GetSize());
    EXPECT_EQ(CKVXPPoint(10.0, 10.0, 0.0), list[0].m_ptCenter);
    EXPECT_NEAR(1.0, list[1].m_Matrix[2], 1e-12);
    EXPECT_EQ(6, list[2].m_Matrix.GetSize());
    EXPECT_EQ(6.0, list[2].m_Matrix[5]);
    EXPECT_TRUE(list[3].m_bRelativeOffset);
}

TEST(SVGValuesTest, StrokeValuesClearTheirUnsetFlags)
{
    CKVXPSVGStrokeStyle style;
    EXPECT_FALSE(CKVXPSVGBase::ReadLineCap(_T(""), style));
    EXPECT_TRUE(style.m_bLineCapUnset);
    EXPECT_TRUE(CKVXPSVGBase::ReadLineCap(_T("round"), style));
    EXPECT_EQ(2, style.GetStartCap());
    EXPECT_EQ(2, style.GetDashCap());
    EXPECT_FALSE(style.m_bLineCapUnset);

    CKVXPSVGStrokeStyle join;
    CKVXPSVGBase::ReadLineJoin(_T("wobbly"), join);
    EXPECT_EQ(0, join.GetLineJoin());
    EXPECT_TRUE(join.m_bLineJoinUnset);
    CKVXPSVGBase::ReadLineJoin(_T("miter-clip"), join);
    EXPECT_EQ(3, join.GetLineJoin());
    EXPECT_FALSE(join.m_bLineJoinUnset);

    CKVXPSVGStrokeStyle dashes;
    CKVXPSVGBase::ReadDashArray(nullptr, _T("5, 10 2.5"), dashes);
    ASSERT_EQ(3, dashes.GetDashes().GetSize());
    EXPECT_EQ(2.5f, dashes.GetDashes()[2]);
    CKVXPSVGBase::ReadDashArray(nullptr, _T("none"), dashes);
    EXPECT_TRUE(dashes.GetDashes().IsEmpty());

    CKVXPSVGBase::ReadDashOffset(nullptr, _T("3"), dashes);
    EXPECT_EQ(3.0f, dashes.GetDashOffset());
    EXPECT_FALSE(dashes.m_bDashOffsetUnset);
    CKVXPSVGBase::ReadMiterLimit(_T(" 4 "), dashes);
    EXPECT_EQ(4.0f, dashes.GetMiterLimit());
    EXPECT_FALSE(dashes.m_bMiterLimitUnset);
}

TEST(SVGValuesTest, DashPercentagesAreOfTheNormalisedDiagonal)
{
    const CTestSvgDocument doc(L"<svg viewBox='0 0 300 400'><rect id='r' stroke-dasharray='5, 10%'/></svg>");
    const CKVXPSVGBase* pRect = doc.Find(_T("r"));
    ASSERT_NE(nullptr, pRect);
    ASSERT_EQ(2, pRect->m_strokeStyle.GetDashes().GetSize());
    EXPECT_EQ(5.0f, pRect->m_strokeStyle.GetDashes()[0]);
    EXPECT_NEAR(std::sqrt((300.0 * 300.0 + 400.0 * 400.0) / 2.0) * 0.1, pRect->m_strokeStyle.GetDashes()[1], 1e-3);
}

TEST(SVGValuesTest, PercentCoordinatesResolveAgainstTheViewBox)
{
    const CTestSvgDocument doc(L"<svg viewBox='10 20 200 100'><rect id='r' x='50%' y='10%' width='50%' height='25%'/></svg>");
    const CKVXPSVGRect* pRect = static_cast<CKVXPSVGRect*>(doc.Find(_T("r")));
    EXPECT_EQ(CKVXPRect(110.0, 30.0, 210.0, 55.0), pRect->GetRect());
}

TEST(SVGValuesTest, NumberAttributesCanReadFractionsAsPercentages)
{
    CKVXPXmlDocument xml;
    ASSERT_TRUE(xml.EnsureCreated());
    ASSERT_TRUE(xml.LoadXml(L"<stop a='0.5' b='40%' c='2' d=''/>"));
    const CKVXPXmlElement element = xml.GetDocumentElement();
    const struct
    {
        LPCWSTR lpszName;
        int nMode;
        double dblExpected;
        BOOL bNotPercent;
    } cases[] = {{L"a", 0, 0.5, TRUE}, {L"a", 1, 50.0, FALSE}, {L"b", 1, 40.0, FALSE}, {L"c", 1, 2.0, TRUE},
                 {L"c", 2, 200.0, FALSE}, {L"d", 2, 9.0, -1}};
    for (const auto& c : cases)
    {
        // -1: an empty attribute leaves the flag alone.
        BOOL bNotPercent = -1;
        EXPECT_EQ(c.dblExpected, CKVXPSVGBase::ReadNumberAttribute(element, c.lpszName, 9.0, &bNotPercent, c.nMode))
            << CStringA(c.lpszName).GetString() << c.nMode;
        EXPECT_EQ(c.bNotPercent, bNotPercent) << CStringA(c.lpszName).GetString() << c.nMode;
    }
}

#include "mfc/mfc.h"
#include <gtest/gtest.h>

#include "tests/graphics/RecordingManager.h"
#include "tests/svg/SVGTestTree.h"

namespace
{

CKVXPSVGGradient* FindGradient(const CTestSvgDocument& doc, LPCTSTR lpszId)
{
    return DYNAMIC_DOWNCAST(CKVXPSVGGradient, doc.Find(lpszId));
}

} // namespace

TEST(SVGGradientTest, StopsKeepTheirOrderWithOffsetsClamped)
{
    const CTestSvgDocument doc(L"<svg><linearGradient id='g'><stop offset='0.8' stop-color='red'/><stop offset='0.2'/>"
                               L"<stop offset='150%' style='stop-color: blue' stop-color='red' stop-opacity='0.5'/><stop offset='-5'/>"
                               L"</linearGradient></svg>");
    const CKVXPSVGGradient* pGradient = FindGradient(doc, _T("g"));
    ASSERT_NE(nullptr, pGradient);
    ASSERT_EQ(4, pGradient->m_arrStops.GetSize());
    const double offsets[] = {0.8, 0.2, 1.0, 0.0};
    for (int i = 0; i < 4; i++)
        EXPECT_DOUBLE_EQ(offsets[i], pGradient->m_arrStops[i].dblOffset) << i;
    EXPECT_EQ(RGB(255, 0, 0), static_cast<COLORREF>(pGradient->m_arrStops[0].color));
    EXPECT_DOUBLE_EQ(1.0, pGradient->m_arrStops[0].color.a);
    EXPECT_EQ(RGB(0, 0, 0), static_cast<COLORREF>(pGradient->m_arrStops[1].color));
    EXPECT_EQ(RGB(0, 0, 255), static_cast<COLORREF>(pGradient->m_arrStops[2].color));
    EXPECT_DOUBLE_EQ(0.5, pGradient->m_arrStops[2].color.a);
}

TEST(SVGGradientTest, LinearPointsDefaultAcrossTheBounds)
{
    const CTestSvgDocument doc(L"<svg><linearGradient id='box'/>"
                               L"<linearGradient id='user' gradientUnits='userSpaceOnUse' x1='10' x2='90'/></svg>");
    const CKVXPBrush& box = FindGradient(doc, _T("box"))->m_paintGradient;
    EXPECT_EQ(CKVXPGradientPoint(0.0, 0.0), CKVXPGradientPoint(box.GetGradientPoint1().x, box.GetGradientPoint1().y));
    EXPECT_DOUBLE_EQ(100.0, box.GetGradientPoint2().x);
    EXPECT_EQ(0, box.GetGradientPoint2().nAbsoluteUnits);
    const CKVXPBrush& user = FindGradient(doc, _T("user"))->m_paintGradient;
    EXPECT_TRUE(user.GetGradientPoint1().nAbsoluteUnits & CKVXPGradientPoint::AbsoluteX);
    EXPECT_TRUE(user.GetGradientPoint2().nAbsoluteUnits & CKVXPGradientPoint::AbsoluteX);
    EXPECT_TRUE(FindGradient(doc, _T("user"))->m_paintGradient.m_bUserSpace);
}

TEST(SVGGradientTest, RadialFocusAndRadiusDefault)
{
    const CTestSvgDocument doc(L"<svg><radialGradient id='r' cx='30%' cy='40%'/></svg>");
    const CKVXPBrush& brush = FindGradient(doc, _T("r"))->m_paintGradient;
    EXPECT_DOUBLE_EQ(30.0, brush.GetGradientPoint2().x);
    EXPECT_DOUBLE_EQ(40.0, brush.GetGradientPoint2().y);
    EXPECT_DOUBLE_EQ(50.0, brush.GetGradientPoint3().x);
}

TEST(SVGGradientTest, LaterGradientsGiveTheirStopsOnceResolved)
{
    const CTestSvgDocument doc(L"<svg><linearGradient id='a' href='#b'/>"
                               L"<linearGradient id='b'><stop offset='0' stop-color='red'/><stop offset='1' stop-color='blue'/></linearGradient></svg>");
    const CKVXPSVGGradient* pGradient = FindGradient(doc, _T("a"));
    EXPECT_EQ(2, pGradient->m_arrStops.GetSize());
    EXPECT_EQ(2, pGradient->m_paintGradient.GetGradientStops().GetSize());
    EXPECT_TRUE(pGradient->m_strUnresolvedReference.IsEmpty());
}

TEST(SVGGradientTest, CircularReferencesAreCut)
{
    const CTestSvgDocument doc(L"<svg><linearGradient id='self' href='#self'/>"
                               L"<linearGradient id='a' href='#b'/><linearGradient id='b' href='#a'><stop offset='0'/></linearGradient>"
                               L"<rect id='r' fill='url(#a)' width='4' height='4'/></svg>");
    ASSERT_NE(nullptr, FindGradient(doc, _T("self")));
    EXPECT_EQ(1, FindGradient(doc, _T("a"))->m_arrStops.GetSize());
    CRecordingManager gm;
    doc.Root()->Draw(&gm);
    EXPECT_EQ(1, gm.Count(_T("FillRectangle")));
}

TEST(SVGGradientTest, ColourOperationsReachGradientsOutsideTheIdFilter)
{
    const CTestSvgDocument doc(L"<svg><linearGradient id='g'><stop offset='0' stop-color='black'/></linearGradient>"
                               L"<rect id='r' fill='url(#g)'/></svg>");
    doc.Root()->m_lstIdFilter.AddTail(_T("nothing"));
    doc.Root()->InvertColors();
    EXPECT_EQ(RGB(255, 255, 255), static_cast<COLORREF>(FindGradient(doc, _T("g"))->m_arrStops[0].color));
}

#include "mfc/mfc.h"
#include <gtest/gtest.h>

#include "graphics/TextFormat.h"
#include "tests/graphics/RecordingManager.h"
#include "tests/svg/SVGTestTree.h"

#include <vector>

namespace
{

// Keeps every transform applied, so that the tests can map points through the whole stack.
class CTransformRecorder : public CRecordingManager
{
public:
    BOOL ApplyTransform(const CKVXPTransform& transform) override
    {
        m_applied.push_back(transform);
        return CRecordingManager::ApplyTransform(transform);
    }

    // The transform applied last is nearest to the drawing, so it maps the point first.
    CKVXPPoint Map(CKVXPPoint pt) const
    {
        for (auto it = m_applied.rbegin(); it != m_applied.rend(); ++it)
            it->TransformPoint(pt);
        return pt;
    }

    std::vector<CKVXPTransform> m_applied;
};

} // namespace

TEST(SVGInheritedTest, FillOpacityCombinesWithTheNearestOpacity)
{
    const CTestSvgDocument doc(L"<svg>"
                               L"<rect id='same' fill-opacity='0.5' opacity='0.5'/>"
                               L"<g opacity='0.5'><rect id='parent'/><rect id='own' fill-opacity='0.5'/></g>"
                               L"<rect id='hidden' opacity='0' fill-opacity='1'/>"
                               L"<g opacity='0'><rect id='inhidden' fill-opacity='1'/></g>"
                               L"<rect id='none'/>"
                               L"<rect id='stroke' stroke-opacity='0.4' opacity='0.5'/>"
                               L"</svg>");
    const struct
    {
        LPCTSTR lpszId;
        double dblFill;
    } cases[] = {{_T("same"), 0.25}, {_T("parent"), 0.5}, {_T("own"), 0.5}, {_T("hidden"), 0.0}, {_T("inhidden"), 0.0}, {_T("none"), -1.0}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(c.dblFill, doc.Find(c.lpszId)->GetFillOpacity()) << CStringA(c.lpszId).GetString();
    EXPECT_DOUBLE_EQ(0.2, doc.Find(_T("stroke"))->GetStrokeOpacity());
}

TEST(SVGInheritedTest, PaintsComeFromTheNearestAncestorThatDecides)
{
    const CTestSvgDocument doc(L"<svg><g fill='none'><rect id='nofill'/></g>"
                               L"<g color='Red'><rect id='current' fill='currentColor'/></g>"
                               L"<g stroke='blue'><g><rect id='deep'/></g></g></svg>");
    EXPECT_TRUE(doc.Find(_T("nofill"))->GetPaint(TRUE, TRUE)->IsEmpty());

    const CKVXPSVGPaint* pCurrent = doc.Find(_T("current"))->GetPaint(TRUE, TRUE);
    EXPECT_EQ(RGB(255, 0, 0), static_cast<COLORREF>(pCurrent->GetColor()));

    CKVXPSVGBase* pDeep = doc.Find(_T("deep"));
    EXPECT_EQ(RGB(0, 0, 255), static_cast<COLORREF>(pDeep->GetPaint(FALSE, FALSE)->GetColor()));
    EXPECT_TRUE(pDeep->m_paintStroke.IsUnset());
}

TEST(SVGInheritedTest, AShapeWithoutFillKeepsTheDocumentDefault)
{
    const CTestSvgDocument doc(L"<svg><g><rect id='r'/></g></svg>");
    doc.Root()->m_colorDefaultFill = CKVXPColor(RGB(0, 128, 0), 1.0);
    CKVXPSVGBase* pRect = doc.Find(_T("r"));
    EXPECT_TRUE(pRect->GetPaint(FALSE, TRUE)->IsEmpty());
    EXPECT_TRUE(pRect->m_paintFill.IsUnset());

    EXPECT_EQ(&pRect->m_paintFill, pRect->GetPaint(TRUE, TRUE));
    EXPECT_EQ(RGB(0, 128, 0), static_cast<COLORREF>(pRect->m_paintFill.GetColor()));
    doc.Root()->m_colorDefaultFill = CKVXPColor(RGB(255, 0, 0), 1.0);
    EXPECT_EQ(RGB(0, 128, 0), static_cast<COLORREF>(pRect->GetPaint(TRUE, TRUE)->GetColor()));
}

TEST(SVGInheritedTest, OpacityIsAppliedForOneDrawAndRestored)
{
    const CTestSvgDocument doc(L"<svg><rect id='r' fill='red' fill-opacity='0.5'/><rect id='t' fill='transparent' opacity='0.5'/></svg>");
    CKVXPSVGBase* pRect = doc.Find(_T("r"));
    CKVXPSVGPaint* pPaint = pRect->GetPaint(TRUE, TRUE);
    EXPECT_EQ(0.5, pPaint->GetOpacity());
    EXPECT_EQ(1.0, pPaint->m_dblSavedOpacity);
    EXPECT_EQ(0.5, pRect->GetPaint(TRUE, TRUE)->GetOpacity());
    CKVXPSVGBase::RestorePaintOpacity(*pPaint);
    EXPECT_EQ(1.0, pPaint->GetOpacity());
    EXPECT_EQ(-1.0, pPaint->m_dblSavedOpacity);

    EXPECT_EQ(0.0, doc.Find(_T("t"))->GetPaint(TRUE, TRUE)->GetOpacity());
}

TEST(SVGInheritedTest, MaskPassDrawsWhiteWithTheResolvedOpacity)
{
    const CTestSvgDocument doc(L"<svg><rect id='r' fill='red' fill-opacity='0.5'/></svg>");
    doc.Root()->m_bMaskPass = TRUE;
    CKVXPSVGBase* pRect = doc.Find(_T("r"));
    const CKVXPSVGPaint* pPaint = pRect->GetPaint(TRUE, TRUE);
    EXPECT_EQ(&pRect->m_paintFillEffective, pPaint);
    EXPECT_EQ(RGB(255, 255, 255), static_cast<COLORREF>(pPaint->GetColor()));
    EXPECT_EQ(RGB(255, 0, 0), static_cast<COLORREF>(pRect->m_paintFill.GetColor()));
}

TEST(SVGInheritedTest, StrokeWidthAndFillRuleFallBackToTheTop)
{
    const CTestSvgDocument doc(L"<svg><g stroke-width='3' fill-rule='evenodd'><rect id='r'/></g><rect id='top'/></svg>");
    EXPECT_EQ(3.0, doc.Find(_T("r"))->GetStrokeWidth(TRUE));
    EXPECT_EQ(1.0, doc.Find(_T("top"))->GetStrokeWidth(TRUE));
    EXPECT_GT(0.0, doc.Find(_T("top"))->GetStrokeWidth(FALSE));
    EXPECT_EQ(CString(_T("evenodd")), doc.Find(_T("r"))->GetFillRule());
    EXPECT_TRUE(doc.Find(_T("top"))->IsNonZeroFillRule());
}

TEST(SVGInheritedTest, StrokeStylesInheritPropertyByProperty)
{
    const CTestSvgDocument doc(L"<svg><g stroke-dasharray='4 2' stroke-linejoin='round'>"
                               L"<rect id='cap' stroke-linecap='round'/><rect id='nothing'/></g><rect id='plain'/></svg>");
    CKVXPSVGBase* pCap = doc.Find(_T("cap"));
    const CKVXPSVGStrokeStyle* pStyle = pCap->GetStrokeStyle();
    ASSERT_EQ(&pCap->m_strokeStyle, pStyle);
    EXPECT_EQ(2, pStyle->GetStartCap());
    EXPECT_EQ(2, pStyle->GetLineJoin());
    ASSERT_EQ(2, pStyle->GetDashes().GetSize());
    EXPECT_EQ(4.0f, pStyle->GetDashes()[0]);

    CKVXPSVGBase* pNothing = doc.Find(_T("nothing"));
    EXPECT_EQ(&pNothing->m_pParent->m_strokeStyle, pNothing->GetStrokeStyle());
    EXPECT_EQ(nullptr, doc.Find(_T("plain"))->GetStrokeStyle());
}

TEST(SVGInheritedTest, ScaledStrokeStylesMeasureDashesInStrokeWidths)
{
    const CTestSvgDocument doc(L"<svg><rect id='r' stroke-width='4' stroke-dasharray='8' stroke-dashoffset='2'/>"
                               L"<rect id='solid' stroke-linecap='round'/></svg>");
    CKVXPSVGBase* pRect = doc.Find(_T("r"));
    BOOL bCreated = FALSE;
    CKVXPSVGStrokeStyle* pScaled = pRect->GetScaledStrokeStyle(pRect->GetStrokeWidth(TRUE), bCreated);
    ASSERT_TRUE(bCreated);
    EXPECT_EQ(2.0f, pScaled->GetDashes()[0]);
    EXPECT_EQ(0.5f, pScaled->GetDashOffset());
    EXPECT_EQ(8.0f, pRect->m_strokeStyle.GetDashes()[0]);
    delete pScaled;

    EXPECT_EQ(&pRect->m_strokeStyle, pRect->GetScaledStrokeStyle(1.0, bCreated));
    EXPECT_FALSE(bCreated);
    CKVXPSVGBase* pSolid = doc.Find(_T("solid"));
    EXPECT_EQ(&pSolid->m_strokeStyle, pSolid->GetScaledStrokeStyle(4.0, bCreated));
    EXPECT_FALSE(bCreated);
}

TEST(SVGInheritedTest, PaintOrderDecidesWhetherTheStrokeComesFirst)
{
    const CTestSvgDocument doc(L"<svg><rect id='stroke' paint-order='stroke' fill='red' stroke='blue' width='10' height='10'/>"
                               L"<rect id='markers' paint-order='markers' fill='red' stroke='blue' width='10' height='10'/>"
                               L"<g paint-order='stroke'><rect id='inherited'/></g></svg>");
    const struct
    {
        LPCTSTR lpszId;
        LPCTSTR lpszFirst;
    } cases[] = {{_T("stroke"), _T("DrawRectangle")}, {_T("markers"), _T("FillRectangle")}};
    for (const auto& c : cases)
    {
        CRecordingManager gm;
        doc.Find(c.lpszId)->Draw(&gm);
        ASSERT_EQ(2u, gm.m_records.size()) << CStringA(c.lpszId).GetString();
        EXPECT_EQ(CString(c.lpszFirst), gm.m_records[0].strOp) << CStringA(c.lpszId).GetString();
    }
    EXPECT_LT(doc.Find(_T("inherited"))->GetStrokePaintOrder(), doc.Find(_T("inherited"))->GetFillPaintOrder());
}

TEST(SVGInheritedTest, RotationWithACentreTurnsAboutIt)
{
    const CTestSvgDocument doc(L"<svg><rect id='centre' transform='rotate(90, 10, 10)'/><rect id='origin' transform='rotate(90)'/>"
                               L"<rect id='plain'/></svg>");
    const struct
    {
        LPCTSTR lpszId;
        CKVXPPoint ptExpected;
    } cases[] = {{_T("centre"), CKVXPPoint(10.0, 20.0)}, {_T("origin"), CKVXPPoint(-10.0, 20.0)}};
    for (const auto& c : cases)
    {
        CTransformRecorder gm;
        EXPECT_EQ(1, doc.Find(c.lpszId)->PushTransforms(&gm));
        const CKVXPPoint pt = gm.Map(CKVXPPoint(20.0, 10.0));
        EXPECT_NEAR(c.ptExpected.x, pt.x, 1e-9) << CStringA(c.lpszId).GetString();
        EXPECT_NEAR(c.ptExpected.y, pt.y, 1e-9) << CStringA(c.lpszId).GetString();
    }
    CTransformRecorder gm;
    EXPECT_EQ(0, doc.Find(_T("plain"))->PushTransforms(&gm));
    EXPECT_TRUE(gm.m_transformCalls.empty());
}

TEST(SVGInheritedTest, TextFormatsComeFromTheNearestElementWithAFont)
{
    const CTestSvgDocument doc(L"<svg><g font-family='Arial' font-size='20'><rect id='r'/></g><rect id='top'/></svg>");
    EXPECT_EQ(20.0f, doc.Find(_T("r"))->GetTextFormat()->GetFontSize());
    EXPECT_EQ(&doc.Root()->GetDefaultTextFormat(), doc.Find(_T("top"))->GetTextFormat());
    EXPECT_FALSE(doc.Root()->GetDefaultTextFormat().GetFontFamily().IsEmpty());
}

TEST(SVGInheritedTest, MarkersAreDrawnAtTheShapesEndsAndKeepTheirTransforms)
{
    const CTestSvgDocument doc(L"<svg><defs><marker id='m' refX='1' refY='1'><rect fill='red' width='2' height='2'/></marker>"
                               L"<g id='g'/></defs><rect id='r' marker-start='url(#m)' marker-end='url(#g)'/>"
                               L"<rect id='both' marker-start='url(#m)' marker-end='url(#m)'/><rect id='plain'/></svg>");
    CKVXPSVGBase* pRect = doc.Find(_T("r"));
    pRect->m_ptMarkerStart = CKVXPPoint(10.0, 20.0);
    CTransformRecorder gm;
    EXPECT_TRUE(pRect->DrawMarkers(&gm));
    ASSERT_EQ(1u, gm.m_records.size());
    EXPECT_EQ(CString(_T("FillRectangle")), gm.m_records[0].strOp);
    const CKVXPPoint ptReference = gm.Map(CKVXPPoint(1.0, 1.0));
    EXPECT_NEAR(10.0, ptReference.x, 1e-9);
    EXPECT_NEAR(20.0, ptReference.y, 1e-9);
    EXPECT_EQ(0, doc.Find(_T("m"))->m_arrTransforms.GetSize());

    CRecordingManager twice;
    EXPECT_TRUE(doc.Find(_T("both"))->DrawMarkers(&twice));
    EXPECT_EQ(2u, twice.m_records.size());
    EXPECT_FALSE(doc.Find(_T("plain"))->DrawMarkers(&twice));
}

#include "mfc/mfc.h"
#include <gtest/gtest.h>

#include "graphics/GeometryGroup.h"
#include "tests/graphics/RecordingManager.h"
#include "tests/svg/SVGTestTree.h"

#include <memory>
#include <vector>

namespace
{

// Notes whether lines were snapped to pixels while each line was drawn.
class CLineSnapRecorder : public CRecordingManager
{
public:
    void DrawLine(const CKVXPPoint& ptFrom, const CKVXPPoint& ptTo, const CKVXPBrush& brush, double dblLineWidth = 1.0,
                  const CKVXPStrokeStyle* pStrokeStyle = NULL) override
    {
        m_snapped.push_back(SnapLinesToPixels);
        CRecordingManager::DrawLine(ptFrom, ptTo, brush, dblLineWidth, pStrokeStyle);
    }

    std::vector<BOOL> m_snapped;
};

} // namespace

TEST(SVGShapeTest, RectangleCornersTakeTheOneRadiusGiven)
{
    const CTestSvgDocument doc(L"<svg><rect id='rx' rx='5' width='20' height='20'/><rect id='neg' rx='-3' ry='4' width='20' height='20'/>"
                               L"<rect id='plain' rx='0' ry='0' width='20' height='20'/></svg>");
    const struct
    {
        LPCTSTR lpszId;
        double dblRadius;
    } cases[] = {{_T("rx"), 5.0}, {_T("neg"), 4.0}, {_T("plain"), 0.0}};
    for (const auto& c : cases)
    {
        const auto* pRect = static_cast<CKVXPSVGRect*>(doc.Find(c.lpszId));
        EXPECT_EQ(c.dblRadius, pRect->m_dblRadiusX) << CStringA(c.lpszId).GetString();
        EXPECT_EQ(c.dblRadius, pRect->m_dblRadiusY) << CStringA(c.lpszId).GetString();
    }

    const std::unique_ptr<CKVXPGeometry> pRounded(doc.Find(_T("rx"))->CreateGeometry());
    const auto* pRoundedGeometry = DYNAMIC_DOWNCAST(CKVXPRoundedRectangleGeometry, pRounded.get());
    ASSERT_NE(nullptr, pRoundedGeometry);
    EXPECT_EQ(5.0, pRoundedGeometry->m_dblRadiusY);
    const std::unique_ptr<CKVXPGeometry> pPlain(doc.Find(_T("plain"))->CreateGeometry());
    EXPECT_TRUE(pPlain->IsKindOf(RUNTIME_CLASS(CKVXPRectangleGeometry)));

    CRecordingManager gm;
    doc.Find(_T("rx"))->Draw(&gm);
    doc.Find(_T("plain"))->Draw(&gm);
    ASSERT_EQ(2u, gm.m_records.size());
    EXPECT_EQ(CString(_T("FillRoundedRectangle")), gm.m_records[0].strOp);
    EXPECT_EQ(CString(_T("FillRectangle")), gm.m_records[1].strOp);
    EXPECT_EQ(CKVXPRect(0.0, 0.0, 20.0, 20.0), gm.m_records[1].rect);
}

TEST(SVGShapeTest, CirclesAndEllipsesReadTheirRadiiAndTagNames)
{
    const CTestSvgDocument doc(L"<svg><circle id='c' r='10' cx='5'/><ellipse id='e' cx='1' cy='2' rx='3' ry='4'/></svg>");
    CKVXPRect rect;
    EXPECT_EQ(CKVXPRect(-5.0, -10.0, 15.0, 10.0), *doc.Find(_T("c"))->GetBoundingRect(&rect));
    EXPECT_EQ(CKVXPRect(-2.0, -2.0, 4.0, 6.0), *doc.Find(_T("e"))->GetBoundingRect(&rect));
    EXPECT_EQ(CString(_T("circle")), doc.Find(_T("c"))->m_strTagName);
    EXPECT_EQ(CString(_T("ellipse")), doc.Find(_T("e"))->m_strTagName);

    CRecordingManager gm;
    doc.Find(_T("e"))->Draw(&gm);
    ASSERT_EQ(1u, gm.m_records.size());
    EXPECT_EQ(CString(_T("FillEllipse")), gm.m_records[0].strOp);
    EXPECT_EQ(3.0, gm.m_records[0].ellipse.radiusX);
    EXPECT_EQ(4.0, gm.m_records[0].ellipse.radiusY);
}

TEST(SVGShapeTest, TypeSelectorsReachEveryShape)
{
    const CTestSvgDocument doc(L"<svg><circle id='c' r='1'/><polygon id='p' points='0,0 1,1'/><polyline id='l' points='0,0 1,1'/></svg>",
                               _T("polygon"), _T("stroke-width:3"));
    doc.Root()->ApplyClassStyles();
    EXPECT_EQ(3.0, doc.Find(_T("p"))->GetStrokeWidth(TRUE));
    EXPECT_NE(3.0, doc.Find(_T("l"))->GetStrokeWidth(TRUE));
    EXPECT_EQ(CString(_T("polyline")), doc.Find(_T("l"))->m_strTagName);
}

TEST(SVGShapeTest, LineMarkersPointAlongTheLine)
{
    const CTestSvgDocument doc(L"<svg><defs><marker id='m'/></defs>"
                               L"<line id='left' x1='10' y1='0' x2='0' y2='0' marker-start='url(#m)' marker-end='url(#m)'/>"
                               L"<line id='down' x1='5' y1='5' x2='1' y2='1'/></svg>");
    const CKVXPSVGBase* pLeft = doc.Find(_T("left"));
    EXPECT_DOUBLE_EQ(-180.0, pLeft->m_dblMarkerStartAngle);
    EXPECT_DOUBLE_EQ(-180.0, pLeft->m_dblMarkerEndAngle);
    EXPECT_EQ(CKVXPPoint(10.0, 0.0), pLeft->m_ptMarkerStart);
    EXPECT_EQ(CKVXPPoint(0.0, 0.0), pLeft->m_ptMarkerEnd);
    CKVXPRect rect;
    EXPECT_EQ(CKVXPRect(5.0, 5.0, 1.0, 1.0), *doc.Find(_T("down"))->GetBoundingRect(&rect));
}

TEST(SVGShapeTest, ScaledLinesAreNotSnappedToPixels)
{
    const CTestSvgDocument doc(L"<svg><line id='l' x1='0' y1='0' x2='10' y2='0' stroke='black'/></svg>");
    CLineSnapRecorder gm;
    doc.Find(_T("l"))->Draw(&gm);
    gm.SetScaleTransform(CKVXPSize(2.0, 2.0));
    doc.Find(_T("l"))->Draw(&gm);
    ASSERT_EQ(2u, gm.m_snapped.size());
    EXPECT_TRUE(gm.m_snapped[0]);
    EXPECT_FALSE(gm.m_snapped[1]);
    EXPECT_TRUE(CKVXPGraphicsManager::SnapLinesToPixels);
}

TEST(SVGShapeTest, PolylinesAreFilledClosedButOutlinedOpen)
{
    const CTestSvgDocument doc(L"<svg><defs><marker id='m'/></defs>"
                               L"<polyline id='l' points='0,0 10,0 10,10 5' stroke='blue' marker-end='url(#m)'/>"
                               L"<polygon id='p' points='' fill-rule='evenodd'/></svg>");
    auto* pLine = static_cast<CKVXPSVGPolygon*>(doc.Find(_T("l")));
    EXPECT_EQ(3, pLine->m_geometry.GetPoints().GetSize());
    EXPECT_FALSE(pLine->m_geometry.IsClosed());
    EXPECT_DOUBLE_EQ(90.0, pLine->m_dblMarkerEndAngle);
    EXPECT_EQ(CKVXPPoint(10.0, 10.0), pLine->m_ptMarkerEnd);
    CKVXPRect rect;
    EXPECT_EQ(CKVXPRect(0.0, 0.0, 10.0, 10.0), *pLine->GetBoundingRect(&rect));

    CRecordingManager gm;
    pLine->Draw(&gm);
    ASSERT_EQ(2u, gm.m_records.size());
    EXPECT_EQ(CString(_T("FillGeometry")), gm.m_records[0].strOp);
    EXPECT_EQ(CString(_T("DrawGeometry")), gm.m_records[1].strOp);

    auto* pEmpty = static_cast<CKVXPSVGPolygon*>(doc.Find(_T("p")));
    EXPECT_TRUE(pEmpty->m_geometry.GetPoints().IsEmpty());
    const std::unique_ptr<CKVXPGeometry> pGroup(pEmpty->CreateGeometry());
    EXPECT_FALSE(pGroup->m_bWindingFill);
    EXPECT_FALSE(pEmpty->m_geometry.m_bWindingFill);
}

TEST(SVGShapeTest, CopiesAreEqualToTheirSources)
{
    const CTestSvgDocument doc(L"<svg><rect id='r' x='1' width='2' height='3' rx='1'/><circle id='c' r='4'/>"
                               L"<line id='l' x2='5' y2='6'/><polygon id='p' points='0,0 3,0 3,3'/></svg>");
    for (LPCTSTR lpszId : {_T("r"), _T("c"), _T("l"), _T("p")})
    {
        CKVXPSVGBase* pSource = doc.Find(lpszId);
        const std::unique_ptr<CKVXPSVGBase> pCopy(pSource->CreateCopy(doc.Root()));
        ASSERT_NE(nullptr, pCopy) << CStringA(lpszId).GetString();
        EXPECT_TRUE(pCopy->IsEqual(*pSource)) << CStringA(lpszId).GetString();
    }
}

TEST(SVGShapeTest, UserSpaceGradientsSpanTheDocumentForOneDraw)
{
    const CTestSvgDocument doc(L"<svg width='40' height='30'><rect id='r' width='10' height='10'/></svg>");
    CKVXPSVGBase* pRect = doc.Find(_T("r"));
    pRect->m_paintFill.SetColor(CKVXPColor(1.0, 0.0, 0.0, 1.0), 1.0);
    pRect->m_paintFill.m_bUserSpace = TRUE;
    CRecordingManager gm;
    pRect->Draw(&gm);
    ASSERT_EQ(1u, gm.m_records.size());
    EXPECT_EQ(CKVXPRect(0.0, 0.0, 40.0, 30.0), gm.m_records[0].rectGradientBounds);
    EXPECT_TRUE(gm.GetGradientBounds().IsRectEmpty());
}

TEST(SVGShapeTest, MarkersThatUseThemselvesAreDrawnOnce)
{
    const CTestSvgDocument doc(L"<svg><defs>"
                               L"<marker id='self'><line x2='1' stroke='black' marker-end='url(#self)'/></marker>"
                               L"<marker id='a'><line x2='1' stroke='black' marker-end='url(#b)'/></marker>"
                               L"<marker id='b'><line x2='1' stroke='black' marker-end='url(#a)'/></marker></defs>"
                               L"<line id='one' x2='10' stroke='black' marker-end='url(#self)'/>"
                               L"<line id='pair' x2='10' stroke='black' marker-end='url(#a)'/></svg>");
    const struct
    {
        LPCTSTR lpszId;
        int nLines;
    } cases[] = {{_T("one"), 2}, {_T("pair"), 3}};
    for (const auto& c : cases)
    {
        CRecordingManager gm;
        doc.Find(c.lpszId)->Draw(&gm);
        EXPECT_EQ(c.nLines, gm.Count(_T("DrawLine"))) << CStringA(c.lpszId).GetString();
    }
    EXPECT_EQ(0, doc.Find(_T("self"))->m_arrTransforms.GetSize());
}

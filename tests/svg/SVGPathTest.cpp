#include "mfc/mfc.h"
#include <gtest/gtest.h>

#include "tests/svg/SVGTestTree.h"

#include <memory>

namespace
{

// One path read from its data, with the document that collects its messages.
class CTestPath
{
public:
    explicit CTestPath(LPCWSTR lpszData, LPCWSTR lpszMore = L"")
    {
        CStringW strMarkup;
        strMarkup.Format(L"<svg><defs><marker id='m'/></defs><path id='p' d='%s' %s/></svg>", lpszData, lpszMore);
        m_pDoc = std::make_unique<CTestSvgDocument>(strMarkup);
    }

    CKVXPSVGPath& Path() const { return *static_cast<CKVXPSVGPath*>(m_pDoc->Find(_T("p"))); }
    CStringArray& Errors() const { return m_pDoc->Root()->m_arrErrors; }
    CKVXPComplexGeometry& Figure(int n) const { return *Path().m_arrFigures[n]; }
    const CKVXPLineSegment* Line(int nFigure, int nSegment) const
    {
        return DYNAMIC_DOWNCAST(CKVXPLineSegment, Figure(nFigure).GetSegment(nSegment));
    }
    const CKVXPBezierSegment* Bezier(int nFigure, int nSegment) const
    {
        return DYNAMIC_DOWNCAST(CKVXPBezierSegment, Figure(nFigure).GetSegment(nSegment));
    }

private:
    std::unique_ptr<CTestSvgDocument> m_pDoc;
};

void ExpectPoint(double x, double y, const CKVXPPoint& pt)
{
    EXPECT_NEAR(x, pt.x, 1e-9);
    EXPECT_NEAR(y, pt.y, 1e-9);
}

} // namespace

TEST(SVGPathTest, NumbersAfterAMoveAreLines)
{
    const struct
    {
        LPCWSTR lpszData;
        CKVXPPoint ptStart;
        CKVXPPoint ptEnd;
    } cases[] = {
        {L"M10 20 30 40", CKVXPPoint(10.0, 20.0), CKVXPPoint(30.0, 40.0)},
        {L"m10 20 30 40", CKVXPPoint(10.0, 20.0), CKVXPPoint(40.0, 60.0)},
        {L"M1e2 -5e-1 0 0", CKVXPPoint(100.0, -0.5), CKVXPPoint(0.0, 0.0)},
        {L"M10-20.5.5 0", CKVXPPoint(10.0, -20.5), CKVXPPoint(0.5, 0.0)},
    };
    for (const auto& c : cases)
    {
        const CTestPath path(c.lpszData);
        ASSERT_EQ(1, path.Path().m_arrFigures.GetSize()) << CStringA(c.lpszData).GetString();
        ASSERT_EQ(1, path.Figure(0).GetSegmentCount()) << CStringA(c.lpszData).GetString();
        ExpectPoint(c.ptStart.x, c.ptStart.y, path.Figure(0).GetStart());
        ExpectPoint(c.ptEnd.x, c.ptEnd.y, path.Line(0, 0)->m_Point);
    }
}

TEST(SVGPathTest, MovesAndClosesStartFigures)
{
    const struct
    {
        LPCWSTR lpszData;
        int nFigures;
        BOOL bFirstClosed;
    } cases[] = {{L"M0 0L10 10M20 20L30 30", 2, FALSE}, {L"M0 0L10 10ZM20 20L30 30", 2, TRUE}, {L"M0 0L10 10Z", 1, TRUE}};
    for (const auto& c : cases)
    {
        const CTestPath path(c.lpszData);
        EXPECT_EQ(c.nFigures, path.Path().m_arrFigures.GetSize()) << CStringA(c.lpszData).GetString();
        EXPECT_EQ(c.bFirstClosed, path.Figure(0).IsClosed()) << CStringA(c.lpszData).GetString();
    }
}

TEST(SVGPathTest, CurvesBecomeCubicBeziers)
{
    const CTestPath quadratic(L"M0 0 Q 10 0 10 10");
    const auto* pQuadratic = quadratic.Bezier(0, 0);
    ASSERT_NE(nullptr, pQuadratic);
    ExpectPoint(20.0 / 3.0, 0.0, pQuadratic->m_Point1);
    ExpectPoint(10.0, 10.0 / 3.0, pQuadratic->m_Point2);

    const CTestPath smooth(L"M0 0 L10 0 S 20 10 30 0");
    const auto* pSmooth = smooth.Bezier(0, 1);
    ASSERT_NE(nullptr, pSmooth);
    ExpectPoint(10.0, 0.0, pSmooth->m_Point1);

    const CTestPath reflected(L"M0 0 C 0 10 10 10 10 0 S 20 -10 20 0");
    const auto* pReflected = reflected.Bezier(0, 1);
    ASSERT_NE(nullptr, pReflected);
    ExpectPoint(10.0, -10.0, pReflected->m_Point1);
}

TEST(SVGPathTest, IncompleteArgumentsAreReportedByItem)
{
    const struct
    {
        LPCWSTR lpszData;
        LPCTSTR lpszMessage;
    } cases[] = {
        {L"M0 0 C 1 1 2 2", _T("CKVXPSVGPath::ReadPathAttribute[8]: 'C' - cannot read point 3")},
        {L"M0 0 A 5 5 0 1", _T("CKVXPSVGPath::ReadPathAttribute[8]: 'A' - cannot read point 3")},
        {L"M0 0 A 5 5", _T("CKVXPSVGPath::ReadPathAttribute[6]: 'A' - cannot read point 2")},
        {L"M0 0 A 5", nullptr},
        {L"M 0 0 X 5 5", _T("CKVXPSVGImage: Unsupported command: X")},
    };
    for (const auto& c : cases)
    {
        const CTestPath path(c.lpszData);
        if (c.lpszMessage == nullptr)
        {
            EXPECT_EQ(0, path.Errors().GetSize()) << CStringA(c.lpszData).GetString();
            continue;
        }
        ASSERT_EQ(1, path.Errors().GetSize()) << CStringA(c.lpszData).GetString();
        EXPECT_EQ(CString(c.lpszMessage), path.Errors()[0]);
    }
    const CTestPath unsupported(L"M 0 0 X 5 5");
    ASSERT_EQ(1, unsupported.Figure(0).GetSegmentCount());
    ExpectPoint(5.0, 5.0, unsupported.Line(0, 0)->m_Point);
}

TEST(SVGPathTest, BearingsTurnHorizontalLines)
{
    const CTestPath path(L"M0 0 B90 H10");
    ExpectPoint(0.0, 10.0, path.Line(0, 0)->m_Point);
}

TEST(SVGPathTest, MarkersFollowTheFirstAndLastSegments)
{
    const CTestPath line(L"M0 0 L10 0", L"marker-start='url(#m)' marker-end='url(#m)'");
    ExpectPoint(10.0, 0.0, line.Path().m_ptMarkerEnd);
    EXPECT_DOUBLE_EQ(0.0, line.Path().m_dblMarkerEndAngle);

    const CTestPath curve(L"M0 0 C 0 10 10 10 10 0", L"marker-start='url(#m)' marker-end='url(#m)'");
    ExpectPoint(10.0, 0.0, curve.Path().m_ptMarkerEnd);
    EXPECT_DOUBLE_EQ(-90.0, curve.Path().m_dblMarkerEndAngle);
    // The start direction is taken from the first segment's last control point.
    EXPECT_DOUBLE_EQ(45.0, curve.Path().m_dblMarkerStartAngle);
}

TEST(SVGPathTest, EmptyDataDrawsNothing)
{
    const CTestPath path(L"");
    EXPECT_TRUE(path.Path().m_arrFigures.IsEmpty());
    EXPECT_EQ(nullptr, path.Path().CreateGeometry());
    CKVXPSVGPath copy;
    const CTestPath full(L"M0 0 L10 0 A 5 5 0 0 1 20 0Z");
    copy.CopyFrom(full.Path());
    EXPECT_TRUE(copy.IsEqual(full.Path()));
}

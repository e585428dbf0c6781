#include "mfc/mfc.h"

#include "graphics/SplineGeometry.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CKVXPSplineGeometry, CKVXPGeometry)

namespace
{
// A chord length that can divide.
double SplineChordLength(const CKVXPPoint& pt1, const CKVXPPoint& pt2)
{
    const double dblLength = pt1.DistanceTo(pt2);
    return dblLength > FLT_EPSILON ? dblLength : 1.0;
}
}  // namespace

CKVXPSplineGeometry::CKVXPSplineGeometry(const CKVXPPointsArray& arrPoints, int nType, BOOL bClosed, double dblTension, double dblBias,
                                         double dblContinuity)
{
    SetPoints(arrPoints, nType, bClosed, dblTension, dblBias, dblContinuity);
}

void CKVXPSplineGeometry::Clear()
{
    m_arrPoints.RemoveAll();
    m_bClosed = TRUE;
    ResetNativeHandle();
}

void CKVXPSplineGeometry::SetPoints(const CKVXPPointsArray& arrPoints, int nType, BOOL bClosed, double dblTension, double dblBias,
                                    double dblContinuity)
{
    Clear();
    m_bClosed = bClosed;
    const INT_PTR n = arrPoints.GetSize();
    if (n < 3)
        return;

    const double t = std::clamp(dblTension, -1.0, 1.0);
    const double b = std::clamp(dblBias, -1.0, 1.0);
    const double c = std::clamp(dblContinuity, -1.0, 1.0);

    m_arrPoints.SetSize(0, 3 * n - 2);
    m_arrPoints.Add(arrPoints[0]);
    for (INT_PTR i = 0; i < n - 1; i++)
    {
        const CKVXPPoint& pt1 = arrPoints[i];
        const CKVXPPoint& pt2 = arrPoints[i + 1];
        const CKVXPPoint& pt0 = i > 0 ? arrPoints[i - 1] : (bClosed ? arrPoints[n - 2] : arrPoints[0]);
        const CKVXPPoint& pt3 = i + 2 < n ? arrPoints[i + 2] : (bClosed ? arrPoints[1] : arrPoints[n - 1]);

        CKVXPPoint ptControl1;
        CKVXPPoint ptControl2;
        if (nType == SPLINE_KB)
        {
            ptControl1 = pt1 + ((pt1 - pt0) * ((1.0 + b) * (1.0 + c)) + (pt2 - pt1) * ((1.0 - b) * (1.0 - c))) * ((1.0 - t) / 6.0);
            ptControl2 = pt2 - ((pt2 - pt1) * ((1.0 + b) * (1.0 - c)) + (pt3 - pt2) * ((1.0 - b) * (1.0 + c))) * ((1.0 - t) / 6.0);
        }
        else
        {
            const double d01 = SplineChordLength(pt0, pt1);
            const double d12 = SplineChordLength(pt1, pt2);
            const double d23 = SplineChordLength(pt2, pt3);
            ptControl1 = pt1 + ((pt2 - pt1) + (pt1 - pt0) * (d12 / d01)) / 6.0;
            ptControl2 = pt2 - ((pt3 - pt2) * (d12 / d23) + (pt2 - pt1)) / 6.0;
        }
        m_arrPoints.Add(ptControl1);
        m_arrPoints.Add(ptControl2);
        m_arrPoints.Add(pt2);
    }
}

void CKVXPSplineGeometry::Scale(double dblFactorX, double dblFactorY, const CKVXPPoint& ptCenter)
{
    Destroy(TRUE);
    for (INT_PTR i = 0; i < m_arrPoints.GetSize(); i++)
        m_arrPoints[i] = ScalePointAbout(m_arrPoints[i], dblFactorX, dblFactorY, ptCenter);
}

void CKVXPSplineGeometry::GetPoints(CArray<CPoint, CPoint>& arrPoints, CArray<int, int>& arrCounts, BOOL bLPtoDP, CDC* pDC) const
{
    arrPoints.RemoveAll();
    arrCounts.RemoveAll();
    const INT_PTR nSegments = (m_arrPoints.GetSize() - 1) / 3;
    if (!m_bClosed || nSegments < 1)
        return;

    CArray<CPoint, CPoint> arrSegment;
    for (INT_PTR i = 0; i < nSegments; i++)
    {
        FlattenBezier(m_arrPoints[3 * i], m_arrPoints[3 * i + 1], m_arrPoints[3 * i + 2], m_arrPoints[3 * i + 3], arrSegment);
        arrPoints.Append(arrSegment);
    }
    AppendFigure(arrPoints, arrCounts, 0, bLPtoDP, pDC);
}

void CKVXPSplineGeometry::Offset(const CKVXPPoint& ptOffset)
{
    if (ptOffset == CKVXPPoint())
        return;
    Destroy(TRUE);
    for (INT_PTR i = 0; i < m_arrPoints.GetSize(); i++)
        m_arrPoints[i] += ptOffset;
}

#include "mfc/mfc.h"

#include "graphics/PolygonGeometry.h"

IMPLEMENT_DYNAMIC(CKVXPPolygonGeometry, CKVXPGeometry)

CKVXPPolygonGeometry::CKVXPPolygonGeometry(const CKVXPPointsArray& arrPoints, BOOL bClosed, BOOL bCurved)
{
    SetPoints(arrPoints, bClosed, bCurved);
}

void CKVXPPolygonGeometry::SetPoints(const CKVXPPointsArray& arrPoints, BOOL bClosed, BOOL bCurved)
{
    Clear();
    m_arrPoints = arrPoints;
    m_bClosed = bClosed;
    m_bCurved = bCurved;
}

void CKVXPPolygonGeometry::Clear()
{
    m_bClosed = TRUE;
    m_bCurved = FALSE;
    m_arrPoints.RemoveAll();
    ResetNativeHandle();
}

BOOL CKVXPPolygonGeometry::IsEqual(const CKVXPPolygonGeometry& other) const
{
    if (m_bClosed != other.m_bClosed || m_bCurved != other.m_bCurved || m_arrPoints.GetSize() != other.m_arrPoints.GetSize())
        return FALSE;
    for (INT_PTR i = 0; i < m_arrPoints.GetSize(); i++)
    {
        if (!(m_arrPoints[i] == other.m_arrPoints[i]))
            return FALSE;
    }
    return TRUE;
}

void CKVXPPolygonGeometry::Scale(double dblFactorX, double dblFactorY, const CKVXPPoint& ptCenter)
{
    Destroy(TRUE);
    for (INT_PTR i = 0; i < m_arrPoints.GetSize(); i++)
        m_arrPoints[i] = ScalePointAbout(m_arrPoints[i], dblFactorX, dblFactorY, ptCenter);
}

void CKVXPPolygonGeometry::GetPoints(CArray<CPoint, CPoint>& arrPoints, CArray<int, int>& arrCounts, BOOL bLPtoDP, CDC* pDC) const
{
    arrPoints.RemoveAll();
    arrCounts.RemoveAll();
    if (!m_bClosed || m_arrPoints.IsEmpty())
        return;
    for (INT_PTR i = 0; i < m_arrPoints.GetSize(); i++)
        arrPoints.Add(CPoint(RoundToNearest(m_arrPoints[i].x), RoundToNearest(m_arrPoints[i].y)));
    AppendFigure(arrPoints, arrCounts, 0, bLPtoDP, pDC);
}

void CKVXPPolygonGeometry::Offset(const CKVXPPoint& ptOffset)
{
    if (ptOffset == CKVXPPoint())
        return;
    Destroy(TRUE);
    for (INT_PTR i = 0; i < m_arrPoints.GetSize(); i++)
        m_arrPoints[i] += ptOffset;
}

#include "mfc/mfc.h"

#include "graphics/GeometryGroup.h"

IMPLEMENT_DYNAMIC(CKVXPGeometryGroup, CKVXPGeometry)

void CKVXPGeometryGroup::Destroy(BOOL bDetach)
{
    CKVXPGeometry::Destroy(bDetach);
    // A member forgets its owner here and nothing puts it back, so it also leaves the owner's list:
    // a list entry outliving the member would be destroyed again by the manager.
    for (INT_PTR i = 0; i < m_arrGeometries.GetSize(); i++)
        m_arrGeometries[i]->Destroy(TRUE);
}

void CKVXPGeometryGroup::AddGeometry(CKVXPGeometry* pGeometry)
{
    if (pGeometry == NULL)
        return;
    m_arrGeometries.Add(pGeometry);
    CKVXPGraphicsResource::ResetNativeHandle();
}

void CKVXPGeometryGroup::Clear()
{
    m_arrGeometries.RemoveAll();
    ResetNativeHandle();
}

void CKVXPGeometryGroup::Scale(double dblFactorX, double dblFactorY, const CKVXPPoint& ptCenter)
{
    Destroy(TRUE);
    for (INT_PTR i = 0; i < m_arrGeometries.GetSize(); i++)
        m_arrGeometries[i]->Scale(dblFactorX, dblFactorY, ptCenter);
}

void CKVXPGeometryGroup::GetPoints(CArray<CPoint, CPoint>& arrPoints, CArray<int, int>& arrCounts, BOOL bLPtoDP, CDC* pDC) const
{
    arrPoints.RemoveAll();
    arrCounts.RemoveAll();
    CArray<CPoint, CPoint> arrMemberPoints;
    CArray<int, int> arrMemberCounts;
    for (INT_PTR i = 0; i < m_arrGeometries.GetSize(); i++)
    {
        m_arrGeometries[i]->GetPoints(arrMemberPoints, arrMemberCounts, bLPtoDP, pDC);
        arrPoints.Append(arrMemberPoints);
        arrCounts.Append(arrMemberCounts);
    }
}

void CKVXPGeometryGroup::Offset(const CKVXPPoint& ptOffset)
{
    if (ptOffset == CKVXPPoint())
        return;
    Destroy(TRUE);
    for (INT_PTR i = 0; i < m_arrGeometries.GetSize(); i++)
        m_arrGeometries[i]->Offset(ptOffset);
}

// Several geometries drawn as one; the group only refers to its members, which must outlive it.
#pragma once
#include "mfc/mfc.h"

#include "graphics/GraphicsResources.h"

class CKVXPGeometryGroup : public CKVXPGeometry
{
    DECLARE_DYNAMIC(CKVXPGeometryGroup)

public:
    CKVXPGeometryGroup() = default;

    // Releases the members' native objects with the group's, taking them off their owner's list.
    void Destroy(BOOL bDetach = TRUE) override;
    void Scale(double dblFactorX, double dblFactorY, const CKVXPPoint& ptCenter = CKVXPPoint()) override;
    // The members' points and counts, one after the other.
    void GetPoints(CArray<CPoint, CPoint>& arrPoints, CArray<int, int>& arrCounts, BOOL bLPtoDP = FALSE, CDC* pDC = NULL) const override;
    void Offset(const CKVXPPoint& ptOffset) override;

    // The caller keeps ownership.
    void AddGeometry(CKVXPGeometry* pGeometry);
    // Forgets the members without deleting them.
    void Clear();

    const CArray<CKVXPGeometry*, CKVXPGeometry*>& GetGeometries() const { return m_arrGeometries; }

protected:
    CArray<CKVXPGeometry*, CKVXPGeometry*> m_arrGeometries;
};

// A polygon outline, or a chain of Bezier segments given by its control points.
#pragma once
#include "mfc/mfc.h"

#include "graphics/GraphicsResources.h"

class CKVXPPolygonGeometry : public CKVXPGeometry
{
    DECLARE_DYNAMIC(CKVXPPolygonGeometry)

public:
    CKVXPPolygonGeometry() = default;
    explicit CKVXPPolygonGeometry(const CKVXPPointsArray& arrPoints, BOOL bClosed = TRUE, BOOL bCurved = FALSE);

    BOOL IsEmpty() const override { return m_arrPoints.IsEmpty() && m_hNative == NULL; }
    void Scale(double dblFactorX, double dblFactorY, const CKVXPPoint& ptCenter = CKVXPPoint()) override;
    // Only a closed polygon gives points; Bezier control points are given as they are.
    void GetPoints(CArray<CPoint, CPoint>& arrPoints, CArray<int, int>& arrCounts, BOOL bLPtoDP = FALSE, CDC* pDC = NULL) const override;
    void Offset(const CKVXPPoint& ptOffset) override;

    // With bCurved the points are a Bezier chain: the first point, then control point 1, control
    // point 2 and end point of each segment.
    void SetPoints(const CKVXPPointsArray& arrPoints, BOOL bClosed = TRUE, BOOL bCurved = FALSE);
    void Clear();
    BOOL IsEqual(const CKVXPPolygonGeometry& other) const;

    const CKVXPPointsArray& GetPoints() const { return m_arrPoints; }
    BOOL IsClosed() const { return m_bClosed; }
    BOOL IsCurved() const { return m_bCurved; }

protected:
    CKVXPPointsArray m_arrPoints;
    BOOL m_bClosed = TRUE;
    BOOL m_bCurved = FALSE;
};

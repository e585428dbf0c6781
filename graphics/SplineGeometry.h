// A smooth curve through given points, kept as a chain of cubic Bezier segments.
#pragma once
#include "mfc/mfc.h"

#include "graphics/GraphicsResources.h"

class CKVXPSplineGeometry : public CKVXPGeometry
{
    DECLARE_DYNAMIC(CKVXPSplineGeometry)

public:
    enum SplineType
    {
        // Kochanek-Bartels; with zero tension, bias and continuity the uniform Catmull-Rom spline.
        SPLINE_KB = 0,
        // Tangents scaled by the lengths of the neighbouring chords.
        SPLINE_CHORD_SCALED = 1
    };

    CKVXPSplineGeometry() = default;
    CKVXPSplineGeometry(const CKVXPPointsArray& arrPoints, int nType, BOOL bClosed, double dblTension = 0.0, double dblBias = 0.0,
                        double dblContinuity = 0.0);

    BOOL IsEmpty() const override { return m_arrPoints.IsEmpty() && m_hNative == NULL; }
    void Scale(double dblFactorX, double dblFactorY, const CKVXPPoint& ptCenter = CKVXPPoint()) override;
    // Only a closed spline gives points: every segment flattened, one figure for all of them.
    void GetPoints(CArray<CPoint, CPoint>& arrPoints, CArray<int, int>& arrCounts, BOOL bLPtoDP = FALSE, CDC* pDC = NULL) const override;
    void Offset(const CKVXPPoint& ptOffset) override;

    // Fewer than 3 points give no curve. A closed spline takes its last point as a copy of the first.
    void SetPoints(const CKVXPPointsArray& arrPoints, int nType, BOOL bClosed, double dblTension = 0.0, double dblBias = 0.0,
                   double dblContinuity = 0.0);
    void Clear();

    // The first point, then control point 1, control point 2 and end point of each segment.
    const CKVXPPointsArray& GetControlPoints() const { return m_arrPoints; }
    BOOL IsClosed() const { return m_bClosed; }

protected:
    CKVXPPointsArray m_arrPoints;
    BOOL m_bClosed = TRUE;
};

// A piecewise linear curve over evenly spaced sample positions: the stops of a multi-stop gradient
// become its points, its samples one channel of a colour table.
#pragma once
#include "mfc/mfc.h"

#include "graphics/GraphicsTypes.h"

class CKVXPGradientCurve
{
public:
    CKVXPGradientCurve() = default;

    // Removes all points.
    void SetRange(double dblFirstX, double dblLastX, double dblStep);
    void ClearPoints() { m_arrPoints.RemoveAll(); }
    // Keeps the points sorted by x; a point at an existing x replaces its y.
    void AddPoint(double x, double y);

    // One sample per step from the first x to the last: flat before the first point and after the
    // last, interpolated and clamped to the lowest and highest y between them. Returns the number of
    // points, 0 when nothing was produced.
    int Evaluate(CArray<double, double>& arrSamples) const;

    int GetPointCount() const { return static_cast<int>(m_arrPoints.GetSize()); }
    // x and y of a point; z is not used.
    const CKVXPPoint& GetPoint(int nIndex) const { return m_arrPoints[nIndex]; }

    double m_dblFirstX = 0.0;
    double m_dblLastX = 255.0;
    double m_dblStep = 1.0;
    double m_dblLowestY = 0.0;
    double m_dblHighestY = 255.0;

protected:
    int GetSampleIndex(double x) const { return static_cast<int>(std::fabs(x - m_dblFirstX) / m_dblStep); }

    CArray<CKVXPPoint, const CKVXPPoint&> m_arrPoints;
};

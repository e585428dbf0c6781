// Regular polygons, and stars made of them with inner vertices between the outer ones.
#pragma once
#include "mfc/mfc.h"

#include "graphics/ShapeGeometry.h"

class CKVXPShapePolygonGeometry : public CKVXPShapeGeometry
{
    DECLARE_DYNAMIC(CKVXPShapePolygonGeometry)

public:
    CKVXPShapePolygonGeometry() = default;
    ~CKVXPShapePolygonGeometry() override;

    // An odd polygon points a vertex up at start angle 0; an even one has a vertex on the right.
    BOOL BuildShape() override;

    void Reset();
    // At least 3.
    void SetSides(int nSides);
    void SetStartAngle(double dblStartAngle);
    // Mode 0: a plain polygon. Otherwise inner vertices between the outer ones, at 1 + percent / 100
    // of the radii (mode 1: of the distance of the edge midpoints), turned back by the offset in degrees.
    void SetStar(int nStarMode, double dblInnerRadiusPercent, double dblInnerAngleOffset);

    int GetSides() const { return m_nSides; }
    double GetStartAngle() const { return m_dblStartAngle; }
    int GetStarMode() const { return m_nStarMode; }
    double GetInnerRadiusPercent() const { return m_dblInnerRadiusPercent; }
    double GetInnerAngleOffset() const { return m_dblInnerAngleOffset; }

protected:
    int m_nSides = 3;
    double m_dblStartAngle = 0.0;
    int m_nStarMode = 0;
    double m_dblInnerRadiusPercent = 0.0;
    double m_dblInnerAngleOffset = 0.0;
};

// A star: a regular polygon whose inner vertices sink by a depth in percent.
#pragma once
#include "mfc/mfc.h"

#include "graphics/ShapePolygonGeometry.h"

class CKVXPShapeStarGeometry : public CKVXPShapePolygonGeometry
{
    DECLARE_DYNAMIC(CKVXPShapeStarGeometry)

public:
    CKVXPShapeStarGeometry() = default;
    ~CKVXPShapeStarGeometry() override;

    // Depth 50 puts the inner vertices at half the distance of the edge midpoints.
    BOOL BuildShape() override;

    void Reset();
    // 1..99.
    void SetDepth(double dblDepth);
    double GetDepth() const { return m_dblDepth; }

protected:
    double m_dblDepth = 50.0;
};

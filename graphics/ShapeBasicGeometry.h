// Basic parametric shapes: rectangle, ellipse, diamond, triangle, parallelogram, trapezoid and cross.
#pragma once
#include "mfc/mfc.h"

#include "graphics/ShapeGeometry.h"

class CKVXPShapeBasicGeometry : public CKVXPShapeGeometry
{
    DECLARE_DYNAMIC(CKVXPShapeBasicGeometry)

public:
    enum Shape
    {
        SHAPE_RECTANGLE = 0,
        SHAPE_ELLIPSE,
        SHAPE_DIAMOND,
        SHAPE_TRIANGLE,
        SHAPE_PARALLELOGRAM,
        SHAPE_TRAPEZOID,
        SHAPE_CROSS
    };

    CKVXPShapeBasicGeometry() = default;
    ~CKVXPShapeBasicGeometry() override;

    // An unknown kind builds nothing.
    BOOL BuildShape() override;

    void Reset();
    void SetShape(int nShape);
    // 0..100: where a triangle's apex lies, how far a parallelogram leans, how much a trapezoid's top
    // edge shrinks, how wide a cross's arms are.
    void SetPercent(double dblPercent);

    int GetShape() const { return m_nShape; }
    double GetPercent() const { return m_dblPercent; }

protected:
    int m_nShape = SHAPE_RECTANGLE;
    double m_dblPercent = 0.0;
};

// Parametric shapes: paths generated from a centre, two radii, a rotation and a kind. The outline is
// built when first needed and dropped whenever a parameter changes.
#pragma once
#include "mfc/mfc.h"

#include "graphics/ComplexGeometry.h"

class CKVXPShapeGeometry : public CKVXPComplexGeometry
{
    DECLARE_DYNAMIC(CKVXPShapeGeometry)

public:
    CKVXPShapeGeometry() = default;
    ~CKVXPShapeGeometry() override;

    // Drops the generated outline along with the native objects.
    void ResetNativeHandle() override;
    void Scale(double dblFactorX, double dblFactorY, const CKVXPPoint& ptCenter = CKVXPPoint()) override;
    void Offset(const CKVXPPoint& ptOffset) override;

    // Generates the outline unless it is there; FALSE when the parameters give no outline.
    virtual BOOL BuildShape() = 0;
    // The start point, then the points of the lines and Beziers; empty (FALSE) for a path with any
    // other kind of segment.
    virtual BOOL GetOutlinePoints(CKVXPPointsArray& arrPoints) const;

    void Reset();
    void SetCenter(const CKVXPPoint& ptCenter);
    void SetRadius(const CKVXPSize& sizeRadius);
    // Degrees, brought into 0..360.
    void SetRotation(double dblRotation);

    const CKVXPPoint& GetCenter() const { return m_ptCenter; }
    const CKVXPSize& GetRadius() const { return m_sizeRadius; }
    double GetRotation() const { return m_dblRotation; }

protected:
    // Turns every point of the path (arcs excepted) about the centre by the rotation.
    void ApplyRotation();
    // The frame every shape closes its outline with: no segments is FALSE; otherwise the path is
    // closed by a line unless bNoClosingLine or the closed flag, then rotated.
    BOOL FinishShape(BOOL bNoClosingLine);

    CKVXPPoint m_ptCenter;
    CKVXPSize m_sizeRadius;
    double m_dblRotation = 0.0;
};

// Turns the point about (cx, cy) by the angle in radians; positive angles turn counter-clockwise on
// a y-down surface.
void AFXAPI RotatePointAround(CKVXPPoint& pt, double dblAngle, double cx, double cy);

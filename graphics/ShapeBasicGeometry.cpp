#include "mfc/mfc.h"

#include "graphics/ShapeBasicGeometry.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CKVXPShapeBasicGeometry, CKVXPShapeGeometry)

namespace
{
// The control-point distance that makes four Beziers a close circle.
constexpr double kEllipseKappa = 0.5522847498307935;
}  // namespace

CKVXPShapeBasicGeometry::~CKVXPShapeBasicGeometry()
{
    Reset();
}

void CKVXPShapeBasicGeometry::Reset()
{
    CKVXPShapeGeometry::Reset();
    m_nShape = SHAPE_RECTANGLE;
    m_dblPercent = 0.0;
}

void CKVXPShapeBasicGeometry::SetShape(int nShape)
{
    if (m_nShape == nShape)
        return;
    m_nShape = nShape;
    ResetNativeHandle();
}

void CKVXPShapeBasicGeometry::SetPercent(double dblPercent)
{
    dblPercent = std::clamp(dblPercent, 0.0, 100.0);
    if (m_dblPercent == dblPercent)
        return;
    m_dblPercent = dblPercent;
    ResetNativeHandle();
}

BOOL CKVXPShapeBasicGeometry::BuildShape()
{
    if (!HasNoSegments())
        return TRUE;

    const double cx = m_ptCenter.x;
    const double cy = m_ptCenter.y;
    const double rx = m_sizeRadius.width;
    const double ry = m_sizeRadius.height;
    const double g = m_dblPercent / 100.0;

    // The start point, then lines through the others.
    auto polyline = [&](std::initializer_list<CKVXPPoint> points) {
        const CKVXPPoint* pFirst = points.begin();
        SetStart(*pFirst);
        for (const CKVXPPoint* pPoint = pFirst + 1; pPoint != points.end(); ++pPoint)
            AddLine(*pPoint);
    };

    switch (m_nShape)
    {
    case SHAPE_RECTANGLE:
        polyline({{cx + rx, cy + ry}, {cx + rx, cy - ry}, {cx - rx, cy - ry}, {cx - rx, cy + ry}});
        break;

    case SHAPE_ELLIPSE:
    {
        const double kx = kEllipseKappa * rx;
        const double ky = kEllipseKappa * ry;
        SetStart(CKVXPPoint(cx - rx, cy));
        AddBezier(CKVXPPoint(cx - rx, cy - ky), CKVXPPoint(cx - kx, cy - ry), CKVXPPoint(cx, cy - ry));
        AddBezier(CKVXPPoint(cx + kx, cy - ry), CKVXPPoint(cx + rx, cy - ky), CKVXPPoint(cx + rx, cy));
        AddBezier(CKVXPPoint(cx + rx, cy + ky), CKVXPPoint(cx + kx, cy + ry), CKVXPPoint(cx, cy + ry));
        AddBezier(CKVXPPoint(cx - kx, cy + ry), CKVXPPoint(cx - rx, cy + ky), CKVXPPoint(cx - rx, cy));
        break;
    }

    case SHAPE_DIAMOND:
        polyline({{cx + rx, cy}, {cx, cy - ry}, {cx - rx, cy}, {cx, cy + ry}});
        break;

    case SHAPE_TRIANGLE:
    {
        const double m = rx * (2.0 * g - 1.0);
        polyline({{cx + rx, cy + ry}, {cx + m, cy - ry}, {cx - rx, cy + ry}});
        break;
    }

    case SHAPE_PARALLELOGRAM:
    {
        const double m = rx * (2.0 * g - 1.0);
        polyline({{cx + m, cy + ry}, {cx + rx, cy - ry}, {cx - m, cy - ry}, {cx - rx, cy + ry}});
        break;
    }

    case SHAPE_TRAPEZOID:
    {
        const double B = rx * (1.0 - g);
        polyline({{cx + rx, cy + ry}, {cx + B, cy - ry}, {cx - B, cy - ry}, {cx - rx, cy + ry}});
        break;
    }

    case SHAPE_CROSS:
    {
        const double B = rx * g;
        const double C = ry * g;
        polyline({{cx + B, cy + ry},
                  {cx + B, cy + C},
                  {cx + rx, cy + C},
                  {cx + rx, cy - C},
                  {cx + B, cy - C},
                  {cx + B, cy - ry},
                  {cx - B, cy - ry},
                  {cx - B, cy - C},
                  {cx - rx, cy - C},
                  {cx - rx, cy + C},
                  {cx - B, cy + C},
                  {cx - B, cy + ry}});
        break;
    }

    default:
        break;
    }
    return FinishShape(m_nShape == SHAPE_ELLIPSE);
}

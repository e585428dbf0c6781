#include "mfc/mfc.h"

#include "graphics/ShapePolygonGeometry.h"

#include "graphics/GraphicsManager.h"

#include <cmath>
#include <numbers>

IMPLEMENT_DYNAMIC(CKVXPShapePolygonGeometry, CKVXPShapeGeometry)

CKVXPShapePolygonGeometry::~CKVXPShapePolygonGeometry()
{
    Reset();
}

void CKVXPShapePolygonGeometry::Reset()
{
    CKVXPShapeGeometry::Reset();
    m_nSides = 3;
    m_dblStartAngle = 0.0;
    m_nStarMode = 0;
    m_dblInnerRadiusPercent = 0.0;
    m_dblInnerAngleOffset = 0.0;
}

void CKVXPShapePolygonGeometry::SetSides(int nSides)
{
    if (nSides < 3)
        nSides = 3;
    if (m_nSides == nSides)
        return;
    m_nSides = nSides;
    ResetNativeHandle();
}

void CKVXPShapePolygonGeometry::SetStartAngle(double dblStartAngle)
{
    if (m_dblStartAngle == dblStartAngle)
        return;
    m_dblStartAngle = dblStartAngle;
    ResetNativeHandle();
}

void CKVXPShapePolygonGeometry::SetStar(int nStarMode, double dblInnerRadiusPercent, double dblInnerAngleOffset)
{
    dblInnerAngleOffset = NormalizeAngleDegrees(dblInnerAngleOffset);
    if (m_nStarMode == nStarMode && m_dblInnerRadiusPercent == dblInnerRadiusPercent && m_dblInnerAngleOffset == dblInnerAngleOffset)
        return;
    m_nStarMode = nStarMode;
    m_dblInnerRadiusPercent = dblInnerRadiusPercent;
    m_dblInnerAngleOffset = dblInnerAngleOffset;
    ResetNativeHandle();
}

BOOL CKVXPShapePolygonGeometry::BuildShape()
{
    if (!IsEmpty())
        return TRUE;

    constexpr double kDegree = std::numbers::pi / 180.0;
    const double cx = m_ptCenter.x;
    const double cy = m_ptCenter.y;
    const double rx = m_sizeRadius.width;
    const double ry = m_sizeRadius.height;
    const int n = m_nSides;

    const double theta0 = n % 2 == 1 ? 2.0 * std::numbers::pi - (m_dblStartAngle - 90.0) * kDegree : 2.0 * std::numbers::pi - m_dblStartAngle * kDegree;
    const double mu = 2.0 * std::numbers::pi / n;
    auto outer = [&](int i) {
        const double theta = theta0 + i * mu;
        return CKVXPPoint(cx + rx * std::cos(theta), cy - ry * std::sin(theta));
    };

    SetStart(outer(0));
    if (m_nStarMode == 0)
    {
        for (int i = 1; i < n; i++)
            AddLine(outer(i));
        return FinishShape(FALSE);
    }

    double k = 1.0 + m_dblInnerRadiusPercent / 100.0;
    if (m_nStarMode == 1)
    {
        // Scaled so that a percent of 0 puts the inner vertices on the plain polygon's edges.
        const double dblMidX = (1.0 + std::cos(mu)) * rx / 2.0;
        const double dblMidY = std::sin(mu) * ry / 2.0;
        const double R = std::hypot(std::sin(mu / 2.0) * ry, std::cos(mu / 2.0) * rx);
        k *= R > FLT_EPSILON ? std::hypot(dblMidX, dblMidY) / R : R;
    }
    auto inner = [&](int i) {
        const double theta = theta0 + mu / 2.0 - m_dblInnerAngleOffset * kDegree + i * mu;
        return CKVXPPoint(cx + k * rx * std::cos(theta), cy - k * ry * std::sin(theta));
    };

    AddLine(inner(0));
    for (int i = 1; i < n; i++)
    {
        AddLine(outer(i));
        AddLine(inner(i));
    }
    return FinishShape(FALSE);
}

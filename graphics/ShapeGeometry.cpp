#include "mfc/mfc.h"

#include "graphics/ShapeGeometry.h"

#include "graphics/GraphicsManager.h"

#include <cmath>
#include <numbers>

IMPLEMENT_DYNAMIC(CKVXPShapeGeometry, CKVXPComplexGeometry)

CKVXPShapeGeometry::~CKVXPShapeGeometry()
{
    Reset();
}

void CKVXPShapeGeometry::ResetNativeHandle()
{
    DeleteSegments();
    CKVXPComplexGeometry::ResetNativeHandle();
}

void CKVXPShapeGeometry::Scale(double dblFactorX, double dblFactorY, const CKVXPPoint& ptCenter)
{
    Destroy(TRUE);
    m_ptCenter = ScalePointAbout(m_ptCenter, dblFactorX, dblFactorY, ptCenter);
    m_sizeRadius.width *= dblFactorX;
    m_sizeRadius.height *= dblFactorY;
    CKVXPComplexGeometry::Scale(dblFactorX, dblFactorY, ptCenter);
}

void CKVXPShapeGeometry::Offset(const CKVXPPoint& ptOffset)
{
    if (ptOffset == CKVXPPoint())
        return;
    Destroy(TRUE);
    m_ptCenter += ptOffset;
    CKVXPComplexGeometry::Offset(ptOffset);
}

void CKVXPShapeGeometry::Reset()
{
    Clear();
    m_ptCenter = CKVXPPoint();
    m_sizeRadius = CKVXPSize();
    m_dblRotation = 0.0;
}

void CKVXPShapeGeometry::SetCenter(const CKVXPPoint& ptCenter)
{
    if (m_ptCenter == ptCenter)
        return;
    m_ptCenter = ptCenter;
    ResetNativeHandle();
}

void CKVXPShapeGeometry::SetRadius(const CKVXPSize& sizeRadius)
{
    if (m_sizeRadius == sizeRadius)
        return;
    m_sizeRadius = sizeRadius;
    ResetNativeHandle();
}

void CKVXPShapeGeometry::SetRotation(double dblRotation)
{
    dblRotation = NormalizeAngleDegrees(dblRotation);
    if (m_dblRotation == dblRotation)
        return;
    m_dblRotation = dblRotation;
    ResetNativeHandle();
}

BOOL CKVXPShapeGeometry::GetOutlinePoints(CKVXPPointsArray& arrPoints) const
{
    arrPoints.RemoveAll();
    arrPoints.Add(m_ptStart);
    for (int i = 0; i < GetSegmentCount(); i++)
    {
        const CKVXPSegment* pSegment = GetSegment(i);
        if (const auto* pLine = dynamic_cast<const CKVXPLineSegment*>(pSegment))
        {
            arrPoints.Add(pLine->m_Point);
        }
        else if (const auto* pBezier = dynamic_cast<const CKVXPBezierSegment*>(pSegment))
        {
            arrPoints.Add(pBezier->m_Point1);
            arrPoints.Add(pBezier->m_Point2);
            arrPoints.Add(pBezier->m_Point3);
        }
        else
        {
            arrPoints.RemoveAll();
            break;
        }
    }
    return !arrPoints.IsEmpty();
}

void CKVXPShapeGeometry::ApplyRotation()
{
    if (m_dblRotation == 0.0)
        return;
    const double dblAngle = m_dblRotation * std::numbers::pi / 180.0;
    auto rotate = [&](CKVXPPoint& pt) { RotatePointAround(pt, dblAngle, m_ptCenter.x, m_ptCenter.y); };
    rotate(m_ptStart);
    for (int i = 0; i < GetSegmentCount(); i++)
    {
        CKVXPSegment* pSegment = GetSegment(i);
        if (auto* pLine = dynamic_cast<CKVXPLineSegment*>(pSegment))
        {
            rotate(pLine->m_Point);
        }
        else if (auto* pBezier = dynamic_cast<CKVXPBezierSegment*>(pSegment))
        {
            rotate(pBezier->m_Point1);
            rotate(pBezier->m_Point2);
            rotate(pBezier->m_Point3);
        }
    }
}

BOOL CKVXPShapeGeometry::FinishShape(BOOL bNoClosingLine)
{
    if (HasNoSegments())
        return FALSE;
    if (!bNoClosingLine && !m_bIsClosed)
        AddLine(m_ptStart);
    ApplyRotation();
    return TRUE;
}

void AFXAPI RotatePointAround(CKVXPPoint& pt, double dblAngle, double cx, double cy)
{
    if (dblAngle == 0.0 || (pt.x == cx && pt.y == cy))
        return;
    const double r = std::hypot(pt.x - cx, pt.y - cy);
    const double theta = GetDirectionAngle(cy - pt.y, pt.x - cx);
    pt.x = cx + r * std::cos(theta + dblAngle);
    pt.y = cy - r * std::sin(theta + dblAngle);
}

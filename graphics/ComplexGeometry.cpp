#include "mfc/mfc.h"

#include "graphics/ComplexGeometry.h"

#include "graphics/GraphicsManager.h"

#include <cmath>
#include <numbers>

IMPLEMENT_DYNAMIC(CKVXPSegment, CObject)
IMPLEMENT_DYNAMIC(CKVXPLineSegment, CKVXPSegment)
IMPLEMENT_DYNAMIC(CKVXPBezierSegment, CKVXPSegment)
IMPLEMENT_DYNAMIC(CKVXPArcSegment, CKVXPSegment)
IMPLEMENT_DYNAMIC(CKVXPComplexGeometry, CKVXPGeometry)

// ---------------------------------------------------------------------------------------------------
// Segments

BOOL CKVXPLineSegment::IsEqual(const CKVXPSegment& other) const
{
    const auto* pOther = dynamic_cast<const CKVXPLineSegment*>(&other);
    return pOther != NULL && m_Point == pOther->m_Point;
}

void CKVXPLineSegment::Scale(double dblFactorX, double dblFactorY, const CKVXPPoint& ptCenter)
{
    m_Point = ScalePointAbout(m_Point, dblFactorX, dblFactorY, ptCenter);
}

BOOL CKVXPBezierSegment::IsEqual(const CKVXPSegment& other) const
{
    const auto* pOther = dynamic_cast<const CKVXPBezierSegment*>(&other);
    return pOther != NULL && m_Point1 == pOther->m_Point1 && m_Point2 == pOther->m_Point2 && m_Point3 == pOther->m_Point3;
}

void CKVXPBezierSegment::Scale(double dblFactorX, double dblFactorY, const CKVXPPoint& ptCenter)
{
    m_Point1 = ScalePointAbout(m_Point1, dblFactorX, dblFactorY, ptCenter);
    m_Point2 = ScalePointAbout(m_Point2, dblFactorX, dblFactorY, ptCenter);
    m_Point3 = ScalePointAbout(m_Point3, dblFactorX, dblFactorY, ptCenter);
}

void CKVXPBezierSegment::Offset(const CKVXPPoint& ptOffset)
{
    m_Point1 += ptOffset;
    m_Point2 += ptOffset;
    m_Point3 += ptOffset;
}

BOOL CKVXPArcSegment::IsEqual(const CKVXPSegment& other) const
{
    const auto* pOther = dynamic_cast<const CKVXPArcSegment*>(&other);
    return pOther != NULL && m_Point == pOther->m_Point && m_Radius == pOther->m_Radius && m_bIsClockwise == pOther->m_bIsClockwise &&
           m_bIsLargeArc == pOther->m_bIsLargeArc && m_dblRotationAngle == pOther->m_dblRotationAngle;
}

void CKVXPArcSegment::Scale(double dblFactorX, double dblFactorY, const CKVXPPoint& ptCenter)
{
    m_Point = ScalePointAbout(m_Point, dblFactorX, dblFactorY, ptCenter);
    m_Radius.width *= dblFactorX;
    m_Radius.height *= dblFactorY;
}

CKVXPPoint CKVXPArcSegment::GetCenter(const CKVXPPoint& ptStart, BOOL& bIsLargeArc, CKVXPSize& sizeRadius) const
{
    bIsLargeArc = m_bIsLargeArc;
    const double phi = NormalizeAngleDegrees(m_dblRotationAngle) * std::numbers::pi / 180.0;

    double dx = m_Point.x - ptStart.x;
    double dy = m_Point.y - ptStart.y;
    if (phi != 0.0)
    {
        // The chord seen in the ellipse's own axes.
        const double u = GetDirectionAngle(ptStart.y - m_Point.y, m_Point.x - ptStart.x);
        const double v = std::hypot(dx, dy);
        dx = v * std::cos(u + phi);
        dy = -v * std::sin(u + phi);
    }
    if (std::fabs(dy) < FLT_EPSILON)
        dy = 0.0;

    double rx = m_Radius.width;
    double ry = m_Radius.height;
    if (rx <= 0.0 || ry <= 0.0)
    {
        sizeRadius = CKVXPSize();
        return CKVXPPoint();
    }

    const double w = dy == 0.0 ? 0.01 : -dy;
    const double dblRatio = (ry * ry) / (rx * rx);
    const double C = (-dblRatio * dx * dx - dy * dy) / (2.0 * w);
    const double E = (dblRatio * dx) / w;
    const double F = 2.0 * rx * rx * C * E;
    const double I = ry * ry + rx * rx * E * E;
    const double J = F * F - 4.0 * (rx * rx * C * C - rx * rx * ry * ry) * I;

    double ex = 0.0;
    double ey = 0.0;
    if (J >= 0.0)
    {
        double s = J == 0.0 ? 0.0 : std::sqrt(J);
        if (dy <= 0.0)
            s = -s;
        if (m_bIsClockwise != m_bIsLargeArc)
            s = -s;
        ex = (s - F) / (2.0 * I);
        ey = E * ex + C;
    }
    else
    {
        const double k = ry / rx;
        rx = std::sqrt((dx / 2.0) * (dx / 2.0) + (dy / (2.0 * k)) * (dy / (2.0 * k)));
        ry = k * rx;
        ex = dx / 2.0;
        ey = dy / 2.0;
        bIsLargeArc = FALSE;
    }

    if (phi != 0.0)
    {
        const double m = std::hypot(ex, ey);
        const double beta = std::atan2(-ey, ex) - phi;
        ex = m * std::cos(beta);
        ey = -m * std::sin(beta);
    }

    sizeRadius = CKVXPSize(rx, ry);
    return CKVXPPoint(ptStart.x + ex, ptStart.y + ey, ptStart.z);
}

// ---------------------------------------------------------------------------------------------------
// Paths

CKVXPComplexGeometry::~CKVXPComplexGeometry()
{
    DeleteSegments();
}

void CKVXPComplexGeometry::DeleteSegments()
{
    for (INT_PTR i = 0; i < m_arrSegments.GetSize(); i++)
        delete m_arrSegments[i];
    m_arrSegments.RemoveAll();
}

void CKVXPComplexGeometry::SetStart(const CKVXPPoint& pt)
{
    if (m_ptStart == pt)
        return;
    m_ptStart = pt;
    CKVXPGraphicsResource::ResetNativeHandle();
}

void CKVXPComplexGeometry::AddSegment(CKVXPSegment* pSegment)
{
    m_arrSegments.Add(pSegment);
    // Not the virtual one: a shape drops its whole outline there, while it is building it here.
    CKVXPGraphicsResource::ResetNativeHandle();
}

void CKVXPComplexGeometry::AddLine(const CKVXPPoint& pt)
{
    if (IsStartSet())
        AddSegment(new CKVXPLineSegment(pt));
}

void CKVXPComplexGeometry::AddBezier(const CKVXPPoint& pt1, const CKVXPPoint& pt2, const CKVXPPoint& pt3)
{
    if (IsStartSet())
        AddSegment(new CKVXPBezierSegment(pt1, pt2, pt3));
}

void CKVXPComplexGeometry::AddArc(const CKVXPPoint& pt, const CKVXPSize& sizeRadius, BOOL bIsClockwise, BOOL bIsLargeArc, double dblRotationAngle)
{
    if (!IsStartSet())
        return;
    const CKVXPSize sizeArc(sizeRadius.width < 0.0 ? 0.0 : sizeRadius.width, sizeRadius.height < 0.0 ? 0.0 : sizeRadius.height);
    AddSegment(new CKVXPArcSegment(pt, sizeArc, bIsClockwise, bIsLargeArc, dblRotationAngle));
}

void CKVXPComplexGeometry::AddPoints(const CKVXPPointsArray& arrPoints, BOOL bCurve)
{
    const INT_PTR nCount = arrPoints.GetSize();
    if (nCount == 0)
        return;

    const BOOL bHadStart = IsStartSet();
    INT_PTR nFirst = 0;
    if (!bHadStart)
    {
        SetStart(arrPoints[0]);
        nFirst = 1;
    }

    if (!bCurve)
    {
        for (INT_PTR i = nFirst; i < nCount; i++)
            AddLine(arrPoints[i]);
        return;
    }

    if (bHadStart)
        AddLine(arrPoints[0]);
    if (nCount == 2)
    {
        AddLine(arrPoints[1]);
        return;
    }
    auto pointOrLast = [&](INT_PTR i) -> const CKVXPPoint& { return arrPoints[i < nCount ? i : nCount - 1]; };
    for (INT_PTR i = 1; i < nCount; i += 3)
        AddBezier(arrPoints[i], pointOrLast(i + 1), pointOrLast(i + 2));
}

void CKVXPComplexGeometry::Clear()
{
    m_ptStart = GetUnsetStart();
    m_bIsClosed = TRUE;
    DeleteSegments();
    ResetNativeHandle();
}

void CKVXPComplexGeometry::CopyFrom(const CKVXPComplexGeometry& src)
{
    Clear();
    m_ptStart = src.m_ptStart;
    m_bIsClosed = src.m_bIsClosed;
    for (INT_PTR i = 0; i < src.m_arrSegments.GetSize(); i++)
    {
        if (CKVXPSegment* pCopy = src.GetSegment(static_cast<int>(i))->CreateCopy())
            m_arrSegments.Add(pCopy);
    }
}

BOOL CKVXPComplexGeometry::IsEqual(const CKVXPComplexGeometry& other) const
{
    if (m_arrSegments.GetSize() != other.m_arrSegments.GetSize() || !(m_ptStart == other.m_ptStart) || m_bIsClosed != other.m_bIsClosed)
        return FALSE;
    for (int i = 0; i < GetSegmentCount(); i++)
    {
        if (!GetSegment(i)->IsEqual(*other.GetSegment(i)))
            return FALSE;
    }
    return TRUE;
}

void CKVXPComplexGeometry::Scale(double dblFactorX, double dblFactorY, const CKVXPPoint& ptCenter)
{
    Destroy(TRUE);
    m_ptStart = ScalePointAbout(m_ptStart, dblFactorX, dblFactorY, ptCenter);
    for (int i = 0; i < GetSegmentCount(); i++)
        GetSegment(i)->Scale(dblFactorX, dblFactorY, ptCenter);
}

void CKVXPComplexGeometry::Offset(const CKVXPPoint& ptOffset)
{
    if (ptOffset == CKVXPPoint())
        return;
    Destroy(TRUE);
    m_ptStart += ptOffset;
    for (int i = 0; i < GetSegmentCount(); i++)
        GetSegment(i)->Offset(ptOffset);
}

void CKVXPComplexGeometry::GetPoints(CArray<CPoint, CPoint>& arrPoints, CArray<int, int>& arrCounts, BOOL bLPtoDP, CDC* pDC) const
{
    arrPoints.RemoveAll();
    arrCounts.RemoveAll();
    if (m_arrSegments.IsEmpty())
        return;

    auto truncated = [](const CKVXPPoint& pt) { return CPoint(static_cast<int>(pt.x), static_cast<int>(pt.y)); };
    auto rounded = [](const CKVXPPoint& pt) { return CPoint(RoundToNearest(pt.x), RoundToNearest(pt.y)); };
    auto lastPoint = [&]() { return arrPoints[arrPoints.GetSize() - 1]; };

    arrPoints.Add(truncated(m_ptStart));
    CKVXPPoint ptCurrent = m_ptStart;
    CArray<CPoint, CPoint> arrCurve;
    for (int i = 0; i < GetSegmentCount(); i++)
    {
        const CKVXPSegment* pSegment = GetSegment(i);
        if (const auto* pLine = dynamic_cast<const CKVXPLineSegment*>(pSegment))
        {
            arrPoints.Add(truncated(pLine->m_Point));
            ptCurrent = pLine->m_Point;
        }
        else if (const auto* pBezier = dynamic_cast<const CKVXPBezierSegment*>(pSegment))
        {
            FlattenBezier(ptCurrent, pBezier->m_Point1, pBezier->m_Point2, pBezier->m_Point3, arrCurve);
            arrPoints.Append(arrCurve);
            ptCurrent = pBezier->m_Point3;
        }
        else if (const auto* pArc = dynamic_cast<const CKVXPArcSegment*>(pSegment))
        {
            BOOL bIsLargeArc = FALSE;
            CKVXPSize sizeRadius;
            const CKVXPPoint ptCenter = pArc->GetCenter(ptCurrent, bIsLargeArc, sizeRadius);
            if (sizeRadius.width == 0.0 || sizeRadius.height == 0.0)
            {
                arrPoints.RemoveAll();
                return;
            }
            double dblStart = NormalizeAngleRadians(GetDirectionAngle(ptCenter.y - ptCurrent.y, ptCurrent.x - ptCenter.x));
            double dblEnd = NormalizeAngleRadians(GetDirectionAngle(ptCenter.y - pArc->m_Point.y, pArc->m_Point.x - ptCenter.x));
            if (pArc->m_bIsClockwise)
            {
                if (dblEnd > dblStart)
                    dblStart += 2.0 * std::numbers::pi;
            }
            else if (dblEnd < dblStart)
            {
                dblEnd += 2.0 * std::numbers::pi;
            }

            const double rx = sizeRadius.width;
            const double ry = sizeRadius.height;
            const int nSteps = static_cast<int>((rx + ry) * std::numbers::pi);
            for (int k = 1; k <= nSteps - 2; k++)
            {
                const double a = dblStart + k * (dblEnd - dblStart) / nSteps;
                const double r = rx * ry / std::sqrt((ry * std::cos(a)) * (ry * std::cos(a)) + (rx * std::sin(a)) * (rx * std::sin(a)));
                const CPoint pt = rounded(CKVXPPoint(ptCenter.x + r * std::cos(a), ptCenter.y - r * std::sin(a)));
                if (lastPoint() != pt)
                    arrPoints.Add(pt);
            }
            if (lastPoint() != rounded(pArc->m_Point))
                arrPoints.Add(truncated(pArc->m_Point));
            ptCurrent = pArc->m_Point;
        }
    }
    AppendFigure(arrPoints, arrCounts, 0, bLPtoDP, pDC);
}

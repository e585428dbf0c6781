#include "mfc/mfc.h"

#include "graphics/GraphicsTypes.h"

#include "graphics/GraphicsManager.h"

#include <algorithm>
#include <numbers>

namespace
{

// Single-precision epsilon: factors this close to 0 would collapse the point set.
constexpr double kFloatEpsilon = 1.1920929e-7;

} // namespace

double AFXAPI DegreesToRadians(double dblDegrees)
{
    return dblDegrees * std::numbers::pi / 180.0;
}

// ---------------------------------------------------------------------------
// CKVXPRect

void CKVXPRect::NormalizeRect()
{
    if (right < left)
        std::swap(left, right);
    if (bottom < top)
        std::swap(top, bottom);
}

BOOL CKVXPRect::IntersectRect(const CKVXPRect& rect1, const CKVXPRect& rect2)
{
    const CKVXPRect rect(std::max(rect1.left, rect2.left), std::max(rect1.top, rect2.top),
                         std::min(rect1.right, rect2.right), std::min(rect1.bottom, rect2.bottom));
    if (rect.left >= rect.right || rect.top >= rect.bottom)
    {
        SetRectEmpty();
        return FALSE;
    }
    *this = rect;
    return TRUE;
}

// ---------------------------------------------------------------------------
// CKVXPEllipse

BOOL CKVXPEllipse::PtInEllipse(const CKVXPPoint& pt) const
{
    return IsPointInEllipse(point, radiusX, radiusY, pt);
}

// ---------------------------------------------------------------------------
// CKVXPPointsArray

void CKVXPPointsArray::SetPoints(const POINT* pPoints, int nCount, BOOL bShift)
{
    RemoveAll();
    if (pPoints == nullptr || nCount <= 0)
        return;

    SetSize(nCount);
    for (int i = 0; i < nCount; i++)
        m_pData[i] = CKVXPPoint(pPoints[i]);

    if (!bShift)
        return;
    const CKVXPPoint ptCenter = GetBoundsRect().CenterPoint();
    if (ptCenter == CKVXPPoint())
        return;
    auto towards = [](double dbl, double dblCenter) {
        return dbl < dblCenter ? dbl + 0.5 : dbl > dblCenter ? dbl - 0.5 : dbl;
    };
    for (int i = 0; i < nCount; i++)
    {
        m_pData[i].x = towards(m_pData[i].x, ptCenter.x);
        m_pData[i].y = towards(m_pData[i].y, ptCenter.y);
    }
}

CKVXPRect CKVXPPointsArray::GetBoundsRect() const
{
    if (m_rectBounds != CKVXPRect())
        return m_rectBounds;
    if (m_nSize == 0)
        return CKVXPRect();

    CKVXPRect rect(m_pData[0].x, m_pData[0].y, m_pData[0].x, m_pData[0].y);
    for (INT_PTR i = 1; i < m_nSize; i++)
    {
        rect.left = std::min(rect.left, m_pData[i].x);
        rect.right = std::max(rect.right, m_pData[i].x);
        rect.top = std::min(rect.top, m_pData[i].y);
        rect.bottom = std::max(rect.bottom, m_pData[i].y);
    }
    return rect;
}

void CKVXPPointsArray::Scale(const CKVXPPoint& ptCenter, double dblFactorX, double dblFactorY, double dblFactorZ)
{
    for (INT_PTR i = 0; i < m_nSize; i++)
    {
        CKVXPPoint& pt = m_pData[i];
        pt.x = ptCenter.x + (pt.x - ptCenter.x) * dblFactorX;
        pt.y = ptCenter.y + (pt.y - ptCenter.y) * dblFactorY;
        pt.z = ptCenter.z + (pt.z - ptCenter.z) * dblFactorZ;
    }
}

void CKVXPPointsArray::Inflate(double dx, double dy)
{
    const CKVXPRect rect = GetBoundsRect();
    const double dblWidth = rect.Width();
    const double dblHeight = rect.Height();
    if (dblWidth == 0.0 || dblHeight == 0.0)
        return;

    const double dblFactorX = dx / (dblWidth / 2.0) + 1.0;
    const double dblFactorY = dy / (dblHeight / 2.0) + 1.0;
    if (std::abs(dblFactorX) < kFloatEpsilon && std::abs(dblFactorY) < kFloatEpsilon)
        return;

    const CKVXPPoint ptCenter = rect.CenterPoint();
    for (INT_PTR i = 0; i < m_nSize; i++)
    {
        CKVXPPoint& pt = m_pData[i];
        pt.x = ptCenter.x + (pt.x - ptCenter.x) * dblFactorX;
        pt.y = ptCenter.y + (pt.y - ptCenter.y) * dblFactorY;
    }
}

BOOL CKVXPPointsArray::PtInPolygon(const CKVXPPoint& pt) const
{
    return IsPointInPolygon(m_pData, static_cast<int>(m_nSize), pt);
}

BOOL CKVXPPointsArray::HitTestLines(const CKVXPPoint& pt, double dblTolerance, BOOL bClosed) const
{
    return HitTestPolyline(m_pData, static_cast<int>(m_nSize), pt, dblTolerance, bClosed);
}

// ---------------------------------------------------------------------------
// CKVXPTransform

void CKVXPTransform::Reset()
{
    m_Matrix.RemoveAll();
    m_ptCenter = CKVXPPoint(-DBL_MAX, -DBL_MAX, 0.0);
    m_bRelativeOffset = FALSE;
}

void CKVXPTransform::SetMatrix(double m11, double m12, double m21, double m22, double dx, double dy)
{
    m_Matrix.SetSize(6);
    double* p = m_Matrix.GetData();
    p[0] = m11;
    p[1] = m12;
    p[2] = m21;
    p[3] = m22;
    p[4] = dx;
    p[5] = dy;
}

void CKVXPTransform::SetIdentity()
{
    Reset();
    SetMatrix(1.0, 0.0, 0.0, 1.0, 0.0, 0.0);
}

void CKVXPTransform::SetTranslate(double dx, double dy)
{
    Reset();
    SetMatrix(1.0, 0.0, 0.0, 1.0, dx, dy);
    auto isFraction = [](double dbl) { return dbl != 0.0 && std::abs(dbl) <= 1.0; };
    m_bRelativeOffset = isFraction(dx) || isFraction(dy);
}

void CKVXPTransform::SetScale(double sx, double sy, double cx, double cy)
{
    Reset();
    if (sy == 0.0)
        sy = sx;
    SetMatrix(sx, 0.0, 0.0, sy, cx == 0.0 ? 0.0 : cx - cx * sx, cy == 0.0 ? 0.0 : cy - cy * sy);
}

void CKVXPTransform::SetRotate(double dblAngle, double cx, double cy)
{
    Reset();
    const double dblRadians = DegreesToRadians(dblAngle);
    const double dblCos = std::cos(dblRadians);
    const double dblSin = std::sin(dblRadians);
    SetMatrix(dblCos, dblSin, -dblSin, dblCos, 0.0, 0.0);
    m_ptCenter = CKVXPPoint(cx, cy, 0.0);
}

void CKVXPTransform::SetSkew(double dblAngleX, double dblAngleY, double cx, double cy)
{
    Reset();
    const double dblTanX = std::tan(DegreesToRadians(dblAngleX));
    const double dblTanY = std::tan(DegreesToRadians(dblAngleY));
    SetMatrix(1.0, dblTanY, dblTanX, 1.0, cy == 0.0 ? 0.0 : -cy * dblTanX, cx == 0.0 ? 0.0 : -cx * dblTanY);
}

void CKVXPTransform::Multiply(const CKVXPTransform& other, BOOL bAppend)
{
    if (m_Matrix.GetSize() != 6 || other.m_Matrix.GetSize() != 6)
        return;

    // Copies, so that multiplying a transform by itself reads no element already written.
    double first[6], second[6];
    std::copy_n((bAppend ? m_Matrix : other.m_Matrix).GetData(), 6, first);
    std::copy_n((bAppend ? other.m_Matrix : m_Matrix).GetData(), 6, second);
    const auto& [a11, a12, a21, a22, adx, ady] = first;
    const auto& [b11, b12, b21, b22, bdx, bdy] = second;
    SetMatrix(a11 * b11 + a12 * b21, a11 * b12 + a12 * b22,
              a21 * b11 + a22 * b21, a21 * b12 + a22 * b22,
              adx * b11 + ady * b21 + bdx, adx * b12 + ady * b22 + bdy);
}

BOOL CKVXPTransform::TransformPoint(CKVXPPoint& pt) const
{
    if (m_Matrix.GetSize() < 6)
        return FALSE;
    const double* m = m_Matrix.GetData();
    const double x = pt.x;
    pt.x = m[0] * x + m[2] * pt.y + m[4];
    pt.y = m[1] * x + m[3] * pt.y + m[5];
    return TRUE;
}

BOOL CKVXPTransform::TransformPoints(CKVXPPoint* pPoints, int nCount) const
{
    if (m_Matrix.GetSize() < 6 || pPoints == nullptr || nCount <= 0)
        return FALSE;
    for (int i = 0; i < nCount; i++)
        TransformPoint(pPoints[i]);
    return TRUE;
}

// ---------------------------------------------------------------------------
// Hit tests

int AFXAPI HitTestLineSegment(const CKVXPPoint& ptStart, const CKVXPPoint& ptEnd, const CKVXPPoint& pt, double dblTolerance)
{
    const double dx = ptEnd.x - ptStart.x;
    const double dy = ptEnd.y - ptStart.y;
    const double dblLengthSq = dx * dx + dy * dy;
    // A segment of no length has no line through it: only its one point can be hit.
    if (dblLengthSq == 0.0)
        return pt.DistanceTo(ptStart) <= dblTolerance ? 1 : 0;

    const double px = pt.x - ptStart.x;
    const double py = pt.y - ptStart.y;
    const double dblDistance = std::abs(dx * py - dy * px) / std::sqrt(dblLengthSq);
    if (dblDistance > dblTolerance)
        return 0;

    const double t = (px * dx + py * dy) / dblLengthSq;
    return t < 0.0 ? 2 : t > 1.0 ? 3 : 1;
}

BOOL AFXAPI HitTestPolyline(const CKVXPPoint* pPoints, int nCount, const CKVXPPoint& pt, double dblTolerance, BOOL bClosed)
{
    if (pPoints == nullptr || nCount < 2)
        return FALSE;
    for (int i = 0; i + 1 < nCount; i++)
    {
        if (HitTestLineSegment(pPoints[i], pPoints[i + 1], pt, dblTolerance) == 1)
            return TRUE;
    }
    return bClosed && pPoints[nCount - 1] != pPoints[0] &&
           HitTestLineSegment(pPoints[nCount - 1], pPoints[0], pt, dblTolerance) == 1;
}

BOOL AFXAPI IsPointInEllipse(const CKVXPPoint& ptCenter, double dblRadiusX, double dblRadiusY, const CKVXPPoint& pt)
{
    if (dblRadiusX == 0.0 || dblRadiusY == 0.0)
        return FALSE;
    const double dx = (pt.x - ptCenter.x) / dblRadiusX;
    const double dy = (pt.y - ptCenter.y) / dblRadiusY;
    return dx * dx + dy * dy <= 1.0;
}

BOOL AFXAPI IsPointInPolygon(const CKVXPPoint* pPoints, int nCount, const CKVXPPoint& pt)
{
    if (pPoints == nullptr || nCount < 3)
        return FALSE;

    const int nEdges = pPoints[nCount - 1] != pPoints[0] ? nCount : nCount - 1;
    BOOL bInside = FALSE;
    for (int i = 0; i < nEdges; i++)
    {
        const CKVXPPoint& p1 = pPoints[i];
        const CKVXPPoint& p2 = pPoints[(i + 1) % nCount];
        if ((p1.y > pt.y) != (p2.y > pt.y) && pt.x < (p2.x - p1.x) * (pt.y - p1.y) / (p2.y - p1.y) + p1.x)
            bInside = !bInside;
    }
    return bInside;
}

void CKVXPPoint::ScaleAbout(double dblFactorX, double dblFactorY, double dblFactorZ, const CKVXPPoint& ptCenter)
{
    x = ptCenter.x + (x - ptCenter.x) * dblFactorX;
    y = ptCenter.y + (y - ptCenter.y) * dblFactorY;
    z = ptCenter.z + (z - ptCenter.z) * dblFactorZ;
}

// ---------------------------------------------------------------------------
// Plane vectors

double AFXAPI DotProduct2D(const CKVXPPoint& a, const CKVXPPoint& b)
{
    return a.x * b.x + a.y * b.y;
}

BOOL AFXAPI NormalizeVector2D(const CKVXPPoint& v, CKVXPPoint& ptResult)
{
    const double dblLength = std::sqrt(v.x * v.x + v.y * v.y);
    if (dblLength == 0.0)
        return FALSE;
    ptResult.x = v.x / dblLength;
    ptResult.y = v.y / dblLength;
    return TRUE;
}

BOOL AFXAPI ProjectVector2D(const CKVXPPoint& ptDirection, const CKVXPPoint& v, CKVXPPoint& ptResult)
{
    if (!NormalizeVector2D(ptDirection, ptResult))
        return FALSE;
    ptResult = ptResult * DotProduct2D(ptResult, v);
    return TRUE;
}

BOOL AFXAPI ProjectPointOnLine(const CKVXPPoint& ptStart, const CKVXPPoint& ptEnd, const CKVXPPoint& pt, CKVXPPoint& ptResult)
{
    if (!ProjectVector2D(ptEnd - ptStart, pt - ptStart, ptResult))
        return FALSE;
    ptResult += ptStart;
    return TRUE;
}

// ---------------------------------------------------------------------------
// Hit tests by offsets and sectors

namespace
{
BOOL IsStrictlyBetween(double dblValue, double dblBound1, double dblBound2)
{
    return (dblValue > dblBound1 && dblValue < dblBound2) || (dblValue < dblBound1 && dblValue > dblBound2);
}

BOOL IsBetweenInclusive(double dblValue, double dblBound1, double dblBound2)
{
    return dblValue >= std::min(dblBound1, dblBound2) && dblValue <= std::max(dblBound1, dblBound2);
}

// Angles in degrees, normalised to [0, 360); a range of almost a whole turn (or none) counts as the full circle.
BOOL IsAngleInSweep(double dblAngle, double dblStart, double dblFinish)
{
    if (dblFinish > dblStart ? dblFinish - dblStart >= 359.9 : dblStart - dblFinish <= 0.1)
        return TRUE;
    if (dblStart <= dblFinish)
        return dblAngle >= dblStart && dblAngle <= dblFinish;
    return dblAngle >= dblStart || dblAngle <= dblFinish;
}
} // namespace

int AFXAPI HitTestLineSegmentByOffset(const CKVXPPoint& ptStart, const CKVXPPoint& ptEnd, const CKVXPPoint& pt, double dblTolerance)
{
    const double dx = ptEnd.x - ptStart.x;
    const double dy = ptEnd.y - ptStart.y;
    const double ox = pt.x - ptStart.x;
    const double oy = pt.y - ptStart.y;
    if (dx == 0.0 && dy == 0.0)
        return ox * ox + oy * oy <= dblTolerance * dblTolerance ? 1 : 0;

    const BOOL bNearVertical = std::abs(dx) <= 2.0 * dblTolerance && std::abs(ox) <= dblTolerance && IsBetweenInclusive(pt.y, ptStart.y, ptEnd.y);
    const BOOL bNearHorizontal = std::abs(dy) <= 2.0 * dblTolerance && std::abs(oy) <= dblTolerance && IsBetweenInclusive(pt.x, ptStart.x, ptEnd.x);
    if (!bNearVertical && !bNearHorizontal && (dx == 0.0 || std::abs(dy * ox / dx - oy) > dblTolerance))
        return 0;

    if (IsStrictlyBetween(ptStart.x, ptEnd.x, pt.x) || IsStrictlyBetween(ptStart.y, ptEnd.y, pt.y))
        return 2;
    if (IsStrictlyBetween(ptEnd.x, ptStart.x, pt.x) || IsStrictlyBetween(ptEnd.y, ptStart.y, pt.y))
        return 3;
    return 1;
}

BOOL AFXAPI HitTestEllipseSector(const CKVXPRect& rect, double dblStartAngle, double dblFinishAngle, const CKVXPPoint& pt,
                                 double dblInnerRatio)
{
    if (pt.x < rect.left || pt.x > rect.right || pt.y < rect.top || pt.y > rect.bottom)
        return FALSE;

    const CKVXPPoint ptCenter = rect.CenterPoint();
    const double rx = rect.Width() / 2.0;
    const double ry = rect.Height() / 2.0;

    // The angle is measured on the point squeezed onto the circle of the smaller radius.
    CKVXPPoint ptCircle = pt;
    if (rx > ry && rx != 0.0)
        ptCircle.x = ptCenter.x + (ptCircle.x - ptCenter.x) * ry / rx;
    else if (rx < ry && ry != 0.0)
        ptCircle.y = ptCenter.y + (ptCircle.y - ptCenter.y) * rx / ry;

    const double dy = ptCircle.y - ptCenter.y;
    const double dx = ptCircle.x - ptCenter.x;
    const double dblAngle = NormalizeAngleRadians(dy == 0.0 ? (dx >= 0.0 ? 0.0 : -std::numbers::pi) : std::atan2(dy, dx));

    const double dblToDegrees = 180.0 / std::numbers::pi;
    if (!IsAngleInSweep(dblAngle * dblToDegrees, NormalizeAngleRadians(dblStartAngle) * dblToDegrees,
                        NormalizeAngleRadians(dblFinishAngle) * dblToDegrees))
        return FALSE;

    const double dblDistance = pt.DistanceTo(ptCenter);
    const double dblRadius = std::hypot(std::cos(dblAngle) * rx, std::sin(dblAngle) * ry);
    return dblDistance <= dblRadius && dblDistance > dblRadius * dblInnerRatio;
}

// ---------------------------------------------------------------------------
// Clipping segments to rectangles

int AFXAPI GetRectOutCode(const CKVXPRect& rect, const CKVXPPoint& pt)
{
    int nCode = 0;
    if (pt.x < rect.left)
        nCode |= KVXP_OUTCODE_LEFT;
    else if (pt.x > rect.right)
        nCode |= KVXP_OUTCODE_RIGHT;
    if (pt.y < rect.top)
        nCode |= KVXP_OUTCODE_TOP;
    else if (pt.y > rect.bottom)
        nCode |= KVXP_OUTCODE_BOTTOM;
    return nCode;
}

BOOL AFXAPI ClipLineToRect(const CKVXPRect& rect, CKVXPPoint& pt1, CKVXPPoint& pt2)
{
    if (rect.IsRectEmpty())
        return TRUE;
    if (pt1 == pt2)
        return GetRectOutCode(rect, pt1) == 0;

    const double dx = pt2.x - pt1.x;
    const double dy = pt2.y - pt1.y;
    if (dx == 0.0 && dy == 0.0)
        return GetRectOutCode(rect, pt1) == 0 && GetRectOutCode(rect, pt2) == 0;
    const double dblSlopeY = dx != 0.0 ? dy / dx : 0.0;
    const double dblSlopeX = dy != 0.0 ? dx / dy : 0.0;

    CKVXPPoint a = pt1;
    CKVXPPoint b = pt2;
    int nCodeA = GetRectOutCode(rect, a);
    int nCodeB = GetRectOutCode(rect, b);
    int nExchanges = 0;
    // Each end crosses at most two boundaries: four steps bring both inside unless the segment misses.
    for (int nStep = 0;; nStep++)
    {
        if ((nCodeA & nCodeB) != 0)
            return FALSE;
        if (nCodeA == 0)
        {
            if (nCodeB == 0)
                break;
            std::swap(a, b);
            std::swap(nCodeA, nCodeB);
            nExchanges++;
        }
        if (nStep == 4)
            return FALSE;

        if (nCodeA & KVXP_OUTCODE_LEFT)
        {
            a.y += dblSlopeY * (rect.left - a.x);
            a.x = rect.left;
        }
        else if (nCodeA & KVXP_OUTCODE_RIGHT)
        {
            a.y += dblSlopeY * (rect.right - a.x);
            a.x = rect.right;
        }
        else if (nCodeA & KVXP_OUTCODE_TOP)
        {
            a.x += dblSlopeX * (rect.top - a.y);
            a.y = rect.top;
        }
        else
        {
            a.x += dblSlopeX * (rect.bottom - a.y);
            a.y = rect.bottom;
        }
        nCodeA = GetRectOutCode(rect, a);
    }

    pt1 = nExchanges % 2 != 0 ? a : b;
    pt2 = nExchanges % 2 != 0 ? b : a;
    return TRUE;
}

int AFXAPI GetSegmentOutsideParts(const CKVXPRect& rect, CKVXPPoint& pt1, CKVXPPoint& pt2, CKVXPPoint* pPt3, CKVXPPoint* pPt4)
{
    if (rect.IsRectEmpty())
        return 1;
    const BOOL bInside1 = GetRectOutCode(rect, pt1) == 0;
    const BOOL bInside2 = GetRectOutCode(rect, pt2) == 0;
    if (bInside1 && bInside2)
        return 0;
    if (pt1 == pt2)
        return 1;

    // The clipped ends come back crossed: c1 is where the segment leaves the rectangle, c2 where it enters.
    CKVXPPoint ptExit = pt1;
    CKVXPPoint ptEntry = pt2;
    if (!ClipLineToRect(rect, ptExit, ptEntry))
        return 1;

    if (bInside1)
    {
        pt1 = ptExit;
        return 1;
    }
    if (bInside2)
    {
        pt2 = ptEntry;
        return 1;
    }

    int nParts = 1;
    if (pPt3 != NULL && pPt4 != NULL)
    {
        *pPt3 = ptExit;
        *pPt4 = pt2;
        nParts = 2;
    }
    pt2 = ptEntry;
    return nParts;
}

BOOL AFXAPI GetSegmentEntryPoint(const CKVXPRect& rect, const CKVXPPoint& pt1, const CKVXPPoint& pt2, CKVXPPoint& ptResult)
{
    CKVXPPoint ptFirst = pt1;
    CKVXPPoint ptSecond = pt2;
    if (GetSegmentOutsideParts(rect, ptFirst, ptSecond) != 1)
        return FALSE;
    ptResult = ptSecond;
    return TRUE;
}

// ---------------------------------------------------------------------------
// Space

void AFXAPI MultiplyMatrix4x4(double result[4][4], const double a[4][4], const double b[4][4])
{
    for (int i = 0; i < 4; i++)
    {
        for (int j = 0; j < 4; j++)
        {
            result[i][j] = 0.0;
            for (int k = 0; k < 4; k++)
                result[i][j] += a[i][k] * b[k][j];
        }
    }
}

void AFXAPI GetPlaneNormal(double result[4], const CKVXPPoint& pt1, const CKVXPPoint& pt2, const CKVXPPoint& pt3)
{
    const CKVXPPoint u = pt1 - pt2;
    const CKVXPPoint v = pt2 - pt3;
    result[0] = u.y * v.z - u.z * v.y;
    result[1] = u.z * v.x - u.x * v.z;
    result[2] = u.x * v.y - u.y * v.x;
    result[3] = 0.0;
    const double dblSumSq = result[0] * result[0] + result[1] * result[1] + result[2] * result[2];
    const double dblLength = dblSumSq != 0.0 ? std::sqrt(dblSumSq) : 1.0;
    for (int i = 0; i < 4; i++)
        result[i] /= dblLength;
}

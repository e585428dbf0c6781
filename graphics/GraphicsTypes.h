// Geometric value types of the drawing interface: points, sizes, rectangles, ellipses, point and
// number arrays and the affine transform. All are copied by value and hold no native object.
#pragma once
#include "mfc/mfc.h"

#include <cfloat>
#include <cmath>

class CKVXPPoint
{
public:
    CKVXPPoint() = default;
    CKVXPPoint(double xIn, double yIn, double zIn = 0.0) : x(xIn), y(yIn), z(zIn) {}
    explicit CKVXPPoint(const POINT& pt) : x(pt.x), y(pt.y) {}

    bool operator==(const CKVXPPoint& other) const = default;

    CKVXPPoint operator+(const CKVXPPoint& other) const { return {x + other.x, y + other.y, z + other.z}; }
    CKVXPPoint operator-(const CKVXPPoint& other) const { return {x - other.x, y - other.y, z - other.z}; }
    CKVXPPoint operator*(double dbl) const { return {x * dbl, y * dbl, z * dbl}; }
    CKVXPPoint operator/(double dbl) const { return {x / dbl, y / dbl, z / dbl}; }
    CKVXPPoint& operator+=(const CKVXPPoint& other) { return *this = *this + other; }
    CKVXPPoint& operator-=(const CKVXPPoint& other) { return *this = *this - other; }

    // In the plane: z is ignored.
    double DistanceTo(const CKVXPPoint& other) const { return std::hypot(x - other.x, y - other.y); }
    // Moves the point away from (or towards) the centre by a factor per axis.
    void ScaleAbout(double dblFactorX, double dblFactorY, double dblFactorZ, const CKVXPPoint& ptCenter);

    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

class CKVXPSize
{
public:
    CKVXPSize() = default;
    CKVXPSize(double cxIn, double cyIn) : width(cxIn), height(cyIn) {}

    bool operator==(const CKVXPSize& other) const = default;
    CKVXPSize operator/(double dbl) const { return {width / dbl, height / dbl}; }

    double width = 0.0;
    double height = 0.0;
};

// Stored as left, right, top, bottom: records that embed a rectangle copy it in this layout.
// The constructor takes the usual left, top, right, bottom.
class CKVXPRect
{
public:
    CKVXPRect() = default;
    CKVXPRect(double l, double t, double r, double b) : left(l), right(r), top(t), bottom(b) {}
    explicit CKVXPRect(const RECT& rect) : left(rect.left), right(rect.right), top(rect.top), bottom(rect.bottom) {}

    bool operator==(const CKVXPRect& other) const = default;

    double Width() const { return right - left; }
    double Height() const { return bottom - top; }
    CKVXPSize Size() const { return {Width(), Height()}; }
    CKVXPPoint CenterPoint() const { return {(left + right) / 2.0, (top + bottom) / 2.0}; }
    // A rectangle of negative width or height is not empty.
    BOOL IsRectEmpty() const { return left == right || top == bottom; }

    void SetRect(double l, double t, double r, double b) { *this = CKVXPRect(l, t, r, b); }
    void SetRectEmpty() { *this = CKVXPRect(); }
    void OffsetRect(double dx, double dy)
    {
        left += dx;
        right += dx;
        top += dy;
        bottom += dy;
    }
    void NormalizeRect();
    // All zero when the two do not overlap (touching is not overlapping).
    BOOL IntersectRect(const CKVXPRect& rect1, const CKVXPRect& rect2);

    double left = 0.0;
    double right = 0.0;
    double top = 0.0;
    double bottom = 0.0;
};

static_assert(sizeof(CKVXPRect) == 4 * sizeof(double));

class CKVXPEllipse
{
public:
    CKVXPEllipse() = default;
    CKVXPEllipse(const CKVXPPoint& ptCenter, double rx, double ry) : point(ptCenter), radiusX(rx), radiusY(ry) {}
    // The ellipse inscribed in the rectangle.
    explicit CKVXPEllipse(const CKVXPRect& rect) : point(rect.CenterPoint()), radiusX(rect.Width() / 2.0), radiusY(rect.Height() / 2.0) {}

    bool operator==(const CKVXPEllipse& other) const = default;

    BOOL PtInEllipse(const CKVXPPoint& pt) const;

    CKVXPPoint point;
    double radiusX = 0.0;
    double radiusY = 0.0;
};

class CKVXPRoundedRect
{
public:
    CKVXPRoundedRect() = default;
    CKVXPRoundedRect(const CKVXPRect& rectIn, double rx, double ry) : rect(rectIn), radiusX(rx), radiusY(ry) {}

    bool operator==(const CKVXPRoundedRect& other) const = default;

    CKVXPRect rect;
    double radiusX = 0.0;
    double radiusY = 0.0;
};

// The arrays below are copyable, unlike CArray, because the records holding them are.
class CKVXPDoubleArray : public CArray<double, double>
{
public:
    CKVXPDoubleArray() = default;
    CKVXPDoubleArray(const CKVXPDoubleArray& src) : CArray() { Copy(src); }
    CKVXPDoubleArray& operator=(const CKVXPDoubleArray& src)
    {
        if (this != &src)
            Copy(src);
        return *this;
    }
};

class CKVXPPointsArray : public CArray<CKVXPPoint, const CKVXPPoint&>
{
public:
    CKVXPPointsArray() = default;
    CKVXPPointsArray(const CKVXPPointsArray& src) : CArray(), m_rectBounds(src.m_rectBounds) { Copy(src); }
    CKVXPPointsArray& operator=(const CKVXPPointsArray& src)
    {
        if (this != &src)
        {
            Copy(src);
            m_rectBounds = src.m_rectBounds;
        }
        return *this;
    }

    // Replaces the points by integer ones (z 0). bShift moves each half a unit towards the
    // centre of the bounds, so that pixel outlines are drawn through pixel centres.
    void SetPoints(const POINT* pPoints, int nCount, BOOL bShift = FALSE);

    // Bounds known better than the points give them (an arc's points, say); all zero: computed.
    void SetBoundsRect(const CKVXPRect& rect) { m_rectBounds = rect; }
    CKVXPRect GetBoundsRect() const;

    void Scale(const CKVXPPoint& ptCenter, double dblFactorX, double dblFactorY, double dblFactorZ = 1.0);
    // Grows (or shrinks, for negative values) the point set by dx and dy on each side of its bounds.
    void Inflate(double dx, double dy);

    BOOL PtInPolygon(const CKVXPPoint& pt) const;
    BOOL HitTestLines(const CKVXPPoint& pt, double dblTolerance, BOOL bClosed) const;

protected:
    CKVXPRect m_rectBounds;
};

// An affine 2D matrix (m11, m12, m21, m22, dx, dy) with an optional rotation centre:
// x' = m11·x + m21·y + dx, y' = m12·x + m22·y + dy.
class CKVXPTransform
{
public:
    CKVXPTransform() = default;

    // The matrix is empty, the centre unset.
    void Reset();
    BOOL IsEmpty() const { return m_Matrix.IsEmpty(); }
    BOOL IsCenterSet() const { return m_ptCenter.x != -DBL_MAX || m_ptCenter.y != -DBL_MAX; }

    void SetIdentity();
    void SetTranslate(double dx, double dy);
    // sy 0 scales uniformly; a non-zero centre keeps that point in place.
    void SetScale(double sx, double sy, double cx = 0.0, double cy = 0.0);
    // Degrees; the matrix turns about the origin and the centre is stored for the consumer.
    void SetRotate(double dblAngle, double cx = 0.0, double cy = 0.0);
    void SetSkew(double dblAngleX, double dblAngleY, double cx = 0.0, double cy = 0.0);
    void SetSkewX(double dblAngle) { SetSkew(dblAngle, 0.0, 0.0, 0.0); }
    void SetSkewY(double dblAngle) { SetSkew(0.0, dblAngle, 0.0, 0.0); }

    // bAppend: this first, then other; otherwise other first. Only complete matrices combine.
    void Multiply(const CKVXPTransform& other, BOOL bAppend = TRUE);

    BOOL TransformPoint(CKVXPPoint& pt) const;
    BOOL TransformPoints(CKVXPPoint* pPoints, int nCount) const;

    CKVXPDoubleArray m_Matrix;
    CKVXPPoint m_ptCenter{-DBL_MAX, -DBL_MAX, 0.0};
    // Translation elements of magnitude at most 1 are fractions of the filled bounds.
    BOOL m_bRelativeOffset = FALSE;

private:
    void SetMatrix(double m11, double m12, double m21, double m22, double dx, double dy);
};

double AFXAPI DegreesToRadians(double dblDegrees);

// Hit tests shared by the geometries and the drawing operations.

// 0: farther than the tolerance from the line through ptStart and ptEnd; else 1 when the
// point's projection falls on the segment, 2 before ptStart, 3 beyond ptEnd.
int AFXAPI HitTestLineSegment(const CKVXPPoint& ptStart, const CKVXPPoint& ptEnd, const CKVXPPoint& pt, double dblTolerance);
// Near one of the edges; bClosed adds the edge from the last point back to the first.
BOOL AFXAPI HitTestPolyline(const CKVXPPoint* pPoints, int nCount, const CKVXPPoint& pt, double dblTolerance, BOOL bClosed);
BOOL AFXAPI IsPointInEllipse(const CKVXPPoint& ptCenter, double dblRadiusX, double dblRadiusY, const CKVXPPoint& pt);
// Even-odd rule, x and y only.
BOOL AFXAPI IsPointInPolygon(const CKVXPPoint* pPoints, int nCount, const CKVXPPoint& pt);

// Plane vectors: only x and y are read.
double AFXAPI DotProduct2D(const CKVXPPoint& a, const CKVXPPoint& b);
BOOL AFXAPI NormalizeVector2D(const CKVXPPoint& v, CKVXPPoint& ptResult);
BOOL AFXAPI ProjectVector2D(const CKVXPPoint& ptDirection, const CKVXPPoint& v, CKVXPPoint& ptResult);
// The foot of the perpendicular from the point to the line through start and end.
BOOL AFXAPI ProjectPointOnLine(const CKVXPPoint& ptStart, const CKVXPPoint& ptEnd, const CKVXPPoint& pt, CKVXPPoint& ptResult);

// A cheaper segment test that measures axis offsets rather than the perpendicular distance; the answers are
// those of HitTestLineSegment (0 miss, 1 at the segment, 2 beyond the start, 3 beyond the end).
int AFXAPI HitTestLineSegmentByOffset(const CKVXPPoint& ptStart, const CKVXPPoint& ptEnd, const CKVXPPoint& pt, double dblTolerance);
// A pie or doughnut slice of the ellipse inscribed in the rectangle; angles in radians, clockwise on screen.
BOOL AFXAPI HitTestEllipseSector(const CKVXPRect& rect, double dblStartAngle, double dblFinishAngle, const CKVXPPoint& pt,
                                 double dblInnerRatio);

// Out-code bits of a point against a rectangle.
constexpr int KVXP_OUTCODE_LEFT = 1;
constexpr int KVXP_OUTCODE_RIGHT = 2;
constexpr int KVXP_OUTCODE_TOP = 4;
constexpr int KVXP_OUTCODE_BOTTOM = 8;

int AFXAPI GetRectOutCode(const CKVXPRect& rect, const CKVXPPoint& pt);
// Clips the segment to the rectangle. The clipped end towards pt2 is returned in pt1 and the one towards pt1 in pt2.
BOOL AFXAPI ClipLineToRect(const CKVXPRect& rect, CKVXPPoint& pt1, CKVXPPoint& pt2);
// Leaves in (pt1, pt2) the part of the segment before the rectangle and, when the segment crosses it and pt3
// and pt4 are given, the part after it in (pt3, pt4). Answers how many parts lie outside (0, 1 or 2).
int AFXAPI GetSegmentOutsideParts(const CKVXPRect& rect, CKVXPPoint& pt1, CKVXPPoint& pt2, CKVXPPoint* pPt3 = NULL,
                                  CKVXPPoint* pPt4 = NULL);
// The point where a segment coming from outside enters the rectangle; FALSE when it lies wholly inside.
BOOL AFXAPI GetSegmentEntryPoint(const CKVXPRect& rect, const CKVXPPoint& pt1, const CKVXPPoint& pt2, CKVXPPoint& ptResult);

// Row-major 4 x 4 product: result = a x b.
void AFXAPI MultiplyMatrix4x4(double result[4][4], const double a[4][4], const double b[4][4]);
// The unit normal of the plane through three points (fourth element 0); the zero vector for degenerate points.
void AFXAPI GetPlaneNormal(double result[4], const CKVXPPoint& pt1, const CKVXPPoint& pt2, const CKVXPPoint& pt3);

// A path: a start point and a chain of line, Bezier and arc segments, each starting where the
// previous one ended.
#pragma once
#include "mfc/mfc.h"

#include "graphics/GraphicsResources.h"

class CKVXPSegment : public CObject
{
    DECLARE_DYNAMIC(CKVXPSegment)

public:
    CKVXPSegment() = default;

    // A new segment with the same fields; the caller deletes it.
    virtual CKVXPSegment* CreateCopy() const { return NULL; }
    // Compares with a segment of the same kind.
    virtual BOOL IsEqual(const CKVXPSegment& /*other*/) const { return TRUE; }
    virtual void Scale(double /*dblFactorX*/, double /*dblFactorY*/, const CKVXPPoint& /*ptCenter*/) {}
    virtual void Offset(const CKVXPPoint& /*ptOffset*/) {}
};

class CKVXPLineSegment : public CKVXPSegment
{
    DECLARE_DYNAMIC(CKVXPLineSegment)

public:
    explicit CKVXPLineSegment(const CKVXPPoint& pt = CKVXPPoint()) : m_Point(pt) {}

    CKVXPSegment* CreateCopy() const override { return new CKVXPLineSegment(m_Point); }
    BOOL IsEqual(const CKVXPSegment& other) const override;
    void Scale(double dblFactorX, double dblFactorY, const CKVXPPoint& ptCenter) override;
    void Offset(const CKVXPPoint& ptOffset) override { m_Point += ptOffset; }

    CKVXPPoint m_Point;
};

class CKVXPBezierSegment : public CKVXPSegment
{
    DECLARE_DYNAMIC(CKVXPBezierSegment)

public:
    CKVXPBezierSegment(const CKVXPPoint& pt1, const CKVXPPoint& pt2, const CKVXPPoint& pt3) : m_Point1(pt1), m_Point2(pt2), m_Point3(pt3) {}

    CKVXPSegment* CreateCopy() const override { return new CKVXPBezierSegment(m_Point1, m_Point2, m_Point3); }
    BOOL IsEqual(const CKVXPSegment& other) const override;
    void Scale(double dblFactorX, double dblFactorY, const CKVXPPoint& ptCenter) override;
    void Offset(const CKVXPPoint& ptOffset) override;

    // Control point 1, control point 2, end point.
    CKVXPPoint m_Point1;
    CKVXPPoint m_Point2;
    CKVXPPoint m_Point3;
};

// An elliptical arc to the end point; the rotation (degrees) turns the ellipse's axes.
class CKVXPArcSegment : public CKVXPSegment
{
    DECLARE_DYNAMIC(CKVXPArcSegment)

public:
    CKVXPArcSegment(const CKVXPPoint& pt, const CKVXPSize& sizeRadius, BOOL bIsClockwise, BOOL bIsLargeArc, double dblRotationAngle)
        : m_Point(pt), m_Radius(sizeRadius), m_bIsClockwise(bIsClockwise), m_bIsLargeArc(bIsLargeArc), m_dblRotationAngle(dblRotationAngle)
    {
    }

    CKVXPSegment* CreateCopy() const override
    {
        return new CKVXPArcSegment(m_Point, m_Radius, m_bIsClockwise, m_bIsLargeArc, m_dblRotationAngle);
    }
    BOOL IsEqual(const CKVXPSegment& other) const override;
    void Scale(double dblFactorX, double dblFactorY, const CKVXPPoint& ptCenter) override;
    void Offset(const CKVXPPoint& ptOffset) override { m_Point += ptOffset; }

    // The centre of the arc from ptStart. Radii too small for the chord grow until the arc is half an
    // ellipse on the chord's midpoint, and the large-arc flag comes back FALSE; zero radii give a
    // zero centre and zero radii.
    CKVXPPoint GetCenter(const CKVXPPoint& ptStart, BOOL& bIsLargeArc, CKVXPSize& sizeRadius) const;

    CKVXPPoint m_Point;
    CKVXPSize m_Radius;
    BOOL m_bIsClockwise;
    BOOL m_bIsLargeArc;
    double m_dblRotationAngle;
};

class CKVXPComplexGeometry : public CKVXPGeometry
{
    DECLARE_DYNAMIC(CKVXPComplexGeometry)

public:
    CKVXPComplexGeometry() = default;
    ~CKVXPComplexGeometry() override;
    CKVXPComplexGeometry(const CKVXPComplexGeometry&) = delete;
    CKVXPComplexGeometry& operator=(const CKVXPComplexGeometry&) = delete;

    BOOL IsEmpty() const override { return m_arrSegments.IsEmpty() && m_hNative == NULL; }
    void Scale(double dblFactorX, double dblFactorY, const CKVXPPoint& ptCenter = CKVXPPoint()) override;
    // Curves and arcs flattened to integer points, one figure. An arc of zero radius gives no points
    // at all.
    void GetPoints(CArray<CPoint, CPoint>& arrPoints, CArray<int, int>& arrCounts, BOOL bLPtoDP = FALSE, CDC* pDC = NULL) const override;
    void Offset(const CKVXPPoint& ptOffset) override;
    virtual BOOL HasNoSegments() const { return m_arrSegments.IsEmpty(); }

    // Segments are added only once the start point is set.
    void SetStart(const CKVXPPoint& pt);
    const CKVXPPoint& GetStart() const { return m_ptStart; }
    BOOL IsStartSet() const { return !(m_ptStart == GetUnsetStart()); }
    void SetClosed(BOOL bClosed) { m_bIsClosed = bClosed; }
    BOOL IsClosed() const { return m_bIsClosed; }

    void AddLine(const CKVXPPoint& pt);
    void AddBezier(const CKVXPPoint& pt1, const CKVXPPoint& pt2, const CKVXPPoint& pt3);
    // A negative radius is taken as 0.
    void AddArc(const CKVXPPoint& pt, const CKVXPSize& sizeRadius, BOOL bIsClockwise = TRUE, BOOL bIsLargeArc = FALSE,
                double dblRotationAngle = 0.0);
    // The first point starts an empty path. Without bCurve, lines to the others; with it, Beziers of
    // three points each, the last one filled up with the last point.
    void AddPoints(const CKVXPPointsArray& arrPoints, BOOL bCurve = FALSE);

    void Clear();
    void CopyFrom(const CKVXPComplexGeometry& src);
    BOOL IsEqual(const CKVXPComplexGeometry& other) const;

    const CObArray& GetSegments() const { return m_arrSegments; }
    int GetSegmentCount() const { return static_cast<int>(m_arrSegments.GetSize()); }
    CKVXPSegment* GetSegment(int nIndex) const { return static_cast<CKVXPSegment*>(m_arrSegments[nIndex]); }

    static CKVXPPoint GetUnsetStart() { return CKVXPPoint(-1.0, -1.0, 0.0); }

protected:
    void AddSegment(CKVXPSegment* pSegment);
    void DeleteSegments();

    CKVXPPoint m_ptStart{GetUnsetStart()};
    CObArray m_arrSegments;
    BOOL m_bIsClosed = TRUE;
};

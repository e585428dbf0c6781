#include "mfc/mfc.h"

#include "graphics/GraphicsManagerGdiPlus.h"

#include "graphics/ComplexGeometry.h"
#include "graphics/GdiPlusSupport.h"
#include "graphics/GeometryGroup.h"
#include "graphics/PolygonGeometry.h"
#include "graphics/ShapeGeometry.h"
#include "graphics/SplineGeometry.h"

#include <cmath>
#include <numbers>
#include <memory>

namespace
{
Gdiplus::FillMode GdiPlusFillMode(const CKVXPGeometry& geometry)
{
    return geometry.m_bWindingFill ? Gdiplus::FillModeWinding : Gdiplus::FillModeAlternate;
}

// The angle of the point seen from the arc's centre, brought into [0, 360).
double GdiPlusArcAngle(const CKVXPPoint& ptCenter, const CKVXPPoint& pt)
{
    return NormalizeAngleDegrees(GetDirectionAngle(ptCenter.y - pt.y, pt.x - ptCenter.x) * 180.0 / std::numbers::pi);
}

// Modes 1 to 4: intersect, union, exclusive or, exclude.
template <typename TShape>
void CombineGdiPlusRegion(Gdiplus::Region& region, const TShape* pShape, int nCombineMode)
{
    switch (nCombineMode)
    {
    case RGN_AND:
        region.Intersect(pShape);
        break;
    case RGN_OR:
        region.Union(pShape);
        break;
    case RGN_XOR:
        region.Xor(pShape);
        break;
    default:
        region.Exclude(pShape);
        break;
    }
}

void DeleteGdiPlusNativeGeometry(GdiPlusNativeGeometry* pNative)
{
    if (pNative == NULL)
        return;
    delete pNative->pPath;
    delete pNative->pRegion;
    delete pNative;
}
}  // namespace

LPVOID CKVXPGraphicsManagerGdiPlus::CreateGeometry(const CKVXPGeometry& geometry)
{
    if (m_pParent != NULL)
        return m_pParent->CreateGeometry(geometry);
    if (geometry.GetNativeHandle() != NULL)
        return IsSameManagerTree(this, geometry.GetManager()) ? geometry.GetNativeHandle() : NULL;

    Gdiplus::GraphicsPath* pPath = CreatePathFromGeometry(geometry);
    if (pPath == NULL)
        return NULL;
    auto* pNative = new GdiPlusNativeGeometry;
    pNative->pPath = pPath;
    geometry.SetNativeHandle(this, pNative);
    return pNative;
}

BOOL CKVXPGraphicsManagerGdiPlus::DestroyGeometry(const CKVXPGeometry& geometry)
{
    DeleteGdiPlusNativeGeometry(static_cast<GdiPlusNativeGeometry*>(geometry.GetNativeHandle()));
    if (geometry.GetManager() != NULL)
        geometry.GetManager()->RemoveResource(const_cast<CKVXPGeometry*>(&geometry));
    geometry.ClearNativeHandle();
    return TRUE;
}

Gdiplus::GraphicsPath* CKVXPGraphicsManagerGdiPlus::CreatePathFromGeometry(const CKVXPGeometry& geometry)
{
    auto* pPath = new Gdiplus::GraphicsPath(Gdiplus::FillModeAlternate);
    if (pPath->GetLastStatus() != Gdiplus::Ok)
    {
        delete pPath;
        return NULL;
    }

    if (const auto* pShape = dynamic_cast<const CKVXPShapeGeometry*>(&geometry))
        const_cast<CKVXPShapeGeometry*>(pShape)->BuildShape();

    if (const auto* pRounded = dynamic_cast<const CKVXPRoundedRectangleGeometry*>(&geometry))
    {
        std::unique_ptr<Gdiplus::GraphicsPath> pRoundedPath(CreateRoundedRectanglePath(
            ConvertRect(pRounded->m_rect), static_cast<float>(pRounded->m_dblRadiusX), static_cast<float>(pRounded->m_dblRadiusY)));
        if (pRoundedPath != NULL)
            pPath->AddPath(pRoundedPath.get(), FALSE);
    }
    else if (const auto* pRectangle = dynamic_cast<const CKVXPRectangleGeometry*>(&geometry))
    {
        pPath->AddRectangle(ConvertRect(pRectangle->m_rect));
    }
    else if (const auto* pEllipse = dynamic_cast<const CKVXPEllipseGeometry*>(&geometry))
    {
        const CKVXPPoint& c = pEllipse->m_ptCenter;
        pPath->AddEllipse(ConvertRect(CKVXPRect(c.x - pEllipse->m_dblRadiusX, c.y - pEllipse->m_dblRadiusY, c.x + pEllipse->m_dblRadiusX,
                                                c.y + pEllipse->m_dblRadiusY)));
    }
    else if (const auto* pPolygon = dynamic_cast<const CKVXPPolygonGeometry*>(&geometry))
    {
        pPath->SetFillMode(GdiPlusFillMode(geometry));
        const CKVXPPointsArray& arrPoints = pPolygon->GetPoints();
        const int nCount = static_cast<int>(arrPoints.GetSize());
        if (!pPolygon->IsCurved())
        {
            std::unique_ptr<Gdiplus::PointF[]> pts(new Gdiplus::PointF[nCount > 0 ? nCount : 1]);
            for (int i = 0; i < nCount; ++i)
                pts[i] = ConvertPoint(arrPoints[i]);
            if (nCount > 0)
                pPath->AddLines(pts.get(), nCount);
        }
        else if (nCount > 0)
        {
            auto pointAt = [&](int i) { return ConvertPoint(arrPoints[std::min(i, nCount - 1)]); };
            Gdiplus::PointF ptCurrent = pointAt(0);
            for (int i = 1; i < nCount; i += 3)
            {
                const Gdiplus::PointF ptEnd = pointAt(i + 2);
                pPath->AddBezier(ptCurrent, pointAt(i), pointAt(i + 1), ptEnd);
                ptCurrent = ptEnd;
            }
        }
        if (pPolygon->IsClosed())
            pPath->CloseFigure();
    }
    else if (const auto* pSpline = dynamic_cast<const CKVXPSplineGeometry*>(&geometry))
    {
        const CKVXPPointsArray& arrPoints = pSpline->GetControlPoints();
        const int nCurves = static_cast<int>((arrPoints.GetSize() - 1) / 3);
        if (nCurves > 0)
        {
            pPath->SetFillMode(GdiPlusFillMode(geometry));
            pPath->StartFigure();
            for (int k = 0; k < nCurves; ++k)
                pPath->AddBezier(ConvertPoint(arrPoints[3 * k]), ConvertPoint(arrPoints[3 * k + 1]), ConvertPoint(arrPoints[3 * k + 2]),
                                 ConvertPoint(arrPoints[3 * k + 3]));
            if (pSpline->IsClosed())
                pPath->CloseFigure();
        }
    }
    else if (const auto* pComplex = dynamic_cast<const CKVXPComplexGeometry*>(&geometry))
    {
        pPath->SetFillMode(GdiPlusFillMode(geometry));
        pPath->StartFigure();
        CKVXPPoint ptCurrent = pComplex->GetStart();
        const CObArray& arrSegments = pComplex->GetSegments();
        for (INT_PTR i = 0; i < arrSegments.GetSize(); ++i)
        {
            CObject* pSegment = arrSegments[i];
            if (const auto* pLine = dynamic_cast<const CKVXPLineSegment*>(pSegment))
            {
                pPath->AddLine(ConvertPoint(ptCurrent), ConvertPoint(pLine->m_Point));
                ptCurrent = pLine->m_Point;
            }
            else if (const auto* pBezier = dynamic_cast<const CKVXPBezierSegment*>(pSegment))
            {
                pPath->AddBezier(ConvertPoint(ptCurrent), ConvertPoint(pBezier->m_Point1), ConvertPoint(pBezier->m_Point2),
                                 ConvertPoint(pBezier->m_Point3));
                ptCurrent = pBezier->m_Point3;
            }
            else if (const auto* pArc = dynamic_cast<const CKVXPArcSegment*>(pSegment))
            {
                AddArcSegmentToPath(*pPath, *pArc, ptCurrent);
                ptCurrent = pArc->m_Point;
            }
        }
        if (pComplex->IsClosed())
            pPath->CloseFigure();
    }
    else if (const auto* pGroup = dynamic_cast<const CKVXPGeometryGroup*>(&geometry))
    {
        pPath->SetFillMode(GdiPlusFillMode(geometry));
        const auto& arrChildren = pGroup->GetGeometries();
        for (INT_PTR i = 0; i < arrChildren.GetSize(); ++i)
        {
            if (arrChildren[i] == NULL)
                continue;
            std::unique_ptr<Gdiplus::GraphicsPath> pChild(CreatePathFromGeometry(*arrChildren[i]));
            if (pChild != NULL)
                pPath->AddPath(pChild.get(), FALSE);
        }
    }
    return pPath;
}

void CKVXPGraphicsManagerGdiPlus::AddArcSegmentToPath(Gdiplus::GraphicsPath& path, const CKVXPArcSegment& arc, const CKVXPPoint& ptStart)
{
    BOOL bLarge = arc.m_bIsLargeArc;
    CKVXPSize sizeRadius;
    CKVXPPoint ptCenter = arc.GetCenter(ptStart, bLarge, sizeRadius);
    if (sizeRadius.width == 0.0 || sizeRadius.height == 0.0)
    {
        path.AddLine(ConvertPoint(ptStart), ConvertPoint(arc.m_Point));
        return;
    }

    const double dblStart = GdiPlusArcAngle(ptCenter, ptStart);
    double dblSweep = GdiPlusArcAngle(ptCenter, arc.m_Point) - dblStart;
    if (arc.m_bIsClockwise && dblSweep > 0.0)
        dblSweep -= 360.0;
    else if (!arc.m_bIsClockwise && dblSweep < 0.0)
        dblSweep += 360.0;
    if (m_bShadow)
        ptCenter += m_ptShadowOffset;

    const float rx = static_cast<float>(sizeRadius.width), ry = static_cast<float>(sizeRadius.height);
    if (arc.m_dblRotationAngle == 0.0)
    {
        path.AddArc(static_cast<float>(ptCenter.x) - rx, static_cast<float>(ptCenter.y) - ry, 2.0f * rx, 2.0f * ry,
                    static_cast<float>(360.0 - dblStart), static_cast<float>(-dblSweep));
        return;
    }

    Gdiplus::GraphicsPath pathArc;
    pathArc.AddArc(-rx, -ry, 2.0f * rx, 2.0f * ry, static_cast<float>(360.0 - (dblStart + arc.m_dblRotationAngle)),
                   static_cast<float>(-dblSweep));
    Gdiplus::Matrix matrix;
    matrix.Rotate(static_cast<float>(arc.m_dblRotationAngle), Gdiplus::MatrixOrderAppend);
    matrix.Translate(static_cast<float>(ptCenter.x), static_cast<float>(ptCenter.y), Gdiplus::MatrixOrderAppend);
    pathArc.Transform(&matrix);
    path.AddPath(&pathArc, TRUE);
}

BOOL CKVXPGraphicsManagerGdiPlus::CombineGeometry(CKVXPGeometry& geometryDest, const CKVXPGeometry& geometrySrc1,
                                                   const CKVXPGeometry& geometrySrc2, int nCombineMode)
{
    const auto* pNative1 = static_cast<GdiPlusNativeGeometry*>(CreateGeometry(geometrySrc1));
    const auto* pNative2 = static_cast<GdiPlusNativeGeometry*>(CreateGeometry(geometrySrc2));
    Gdiplus::Region* pRegion = NULL;
    if (pNative1 != NULL)
        pRegion = pNative1->bRegion ? pNative1->pRegion->Clone() : new Gdiplus::Region(pNative1->pPath);
    if (pRegion == NULL || pRegion->GetLastStatus() != Gdiplus::Ok)
    {
        delete pRegion;
        DestroyGeometry(geometryDest);
        return FALSE;
    }
    if (pNative2 != NULL && nCombineMode >= RGN_AND && nCombineMode <= RGN_DIFF)
    {
        if (pNative2->bRegion)
            CombineGdiPlusRegion(*pRegion, pNative2->pRegion, nCombineMode);
        else
            CombineGdiPlusRegion(*pRegion, pNative2->pPath, nCombineMode);
    }

    // The destination may be one of the sources: it is released only now.
    DestroyGeometry(geometryDest);
    auto* pNative = new GdiPlusNativeGeometry;
    pNative->pRegion = pRegion;
    pNative->bRegion = TRUE;
    geometryDest.SetNativeHandle(this, pNative);
    return TRUE;
}

BOOL CKVXPGraphicsManagerGdiPlus::GetGeometryBoundingRect(const CKVXPGeometry& geometry, CKVXPRect& rect)
{
    rect = CKVXPRect();
    const auto* pNative = static_cast<GdiPlusNativeGeometry*>(CreateGeometry(geometry));
    if (pNative == NULL || m_pGraphics == NULL)
        return FALSE;

    if (!pNative->bRegion)
    {
        Gdiplus::RectF bounds;
        pNative->pPath->GetBounds(&bounds);
        rect = CKVXPRect(bounds.X, bounds.Y, bounds.X + bounds.Width, bounds.Y + bounds.Height);
        return TRUE;
    }

    const HRGN hRgn = pNative->pRegion->GetHRGN(m_pGraphics);
    if (hRgn == NULL)
        return FALSE;
    CRect rectBox;
    ::GetRgnBox(hRgn, &rectBox);
    ::DeleteObject(hRgn);
    rect = CKVXPRect(rectBox);
    return TRUE;
}

// The flat composite shapes of the drawing interface, built from the back end's primitives.
#include "mfc/mfc.h"

#include "graphics/ComplexGeometry.h"
#include "graphics/GeometryGroup.h"
#include "graphics/GraphicsManager.h"

#include <algorithm>
#include <cmath>

namespace
{
// A copy of the colour's RGB, fully opaque.
CKVXPColor OpaqueColor(const CKVXPColor& color)
{
    return CKVXPColor(static_cast<COLORREF>(color));
}

CKVXPColor LighterColor(CKVXPColor color, double dblRatio)
{
    color.MakeLighter(dblRatio);
    return color;
}

CKVXPColor DarkerColor(CKVXPColor color, double dblRatio)
{
    color.MakeDarker(dblRatio);
    return color;
}

BOOL HasBevelGradient(const CKVXPBrush& brush)
{
    return brush.GetGradientType() == CKVXPBrush::BRUSH_GRADIENT_BEVEL;
}

// A closed figure through the points in order.
void BuildClosedPolygonPath(CKVXPComplexGeometry& path, const CKVXPPoint* pPoints, int nCount)
{
    path.SetStart(pPoints[0]);
    for (int i = 1; i < nCount; i++)
        path.AddLine(pPoints[i]);
    path.SetClosed(TRUE);
}
}  // namespace

CKVXPPoint AFXAPI CKVXPGraphicsManager::GetEllipsePoint(const CKVXPPoint& ptCenter, double rx, double ry, double dblAngle)
{
    const double dblRadians = DegreesToRadians(dblAngle);
    return CKVXPPoint(ptCenter.x + rx * std::cos(dblRadians), ptCenter.y - ry * std::sin(dblRadians));
}

CKVXPPoint AFXAPI CKVXPGraphicsManager::GetSectorCenter(const CKVXPPoint& ptCenter, double dblOffset, double dblStartAngle, double dblFinishAngle)
{
    if (dblOffset == 0.0)
        return ptCenter;
    return GetEllipsePoint(ptCenter, dblOffset, dblOffset, (dblStartAngle + dblFinishAngle) / 2.0);
}

void AFXAPI CKVXPGraphicsManager::BuildSectorPath(CKVXPComplexGeometry& path, const CKVXPPoint& ptCenter, double rx, double ry, double irx,
                                                  double iry, double dblStartAngle, double dblFinishAngle)
{
    const BOOL bLargeArc = std::fabs(dblFinishAngle - dblStartAngle) >= 180.0;
    const BOOL bClockwise = dblStartAngle > dblFinishAngle;
    const BOOL bHole = irx != 0.0 && iry != 0.0;

    const CKVXPPoint ptInnerStart = bHole ? GetEllipsePoint(ptCenter, irx, iry, dblStartAngle) : ptCenter;
    path.SetStart(ptInnerStart);
    path.AddLine(GetEllipsePoint(ptCenter, rx, ry, dblStartAngle));
    path.AddArc(GetEllipsePoint(ptCenter, rx, ry, dblFinishAngle), CKVXPSize(rx, ry), bClockwise, bLargeArc);
    if (bHole)
    {
        path.AddLine(GetEllipsePoint(ptCenter, irx, iry, dblFinishAngle));
        path.AddArc(ptInnerStart, CKVXPSize(irx, iry), !bClockwise, bLargeArc);
    }
    path.SetClosed(TRUE);
}

// Gradients then span the whole shape rather than the piece being filled; image brushes keep their own
// placement.
void CKVXPGraphicsManager::SetGradientBoundsFor(const CKVXPBrush& brush, const CKVXPRect& rect)
{
    if (brush.GetImage() == NULL || brush.GetImage()->IsNull())
        m_rectGradientBounds = rect;
}

void CKVXPGraphicsManager::DrawPolygonSimple(const CKVXPPointsArray& arPoints, const CKVXPBrush& brFill, const CKVXPBrush& brLine)
{
    DrawPolygon(arPoints, brFill, brLine, 1.0, NULL);
}

void CKVXPGraphicsManager::DrawPolygonPoints(const CKVXPPoint* pPoints, int nCount, const CKVXPBrush& brFill, const CKVXPBrush& brLine,
                                             double dblLineWidth, const CKVXPStrokeStyle* pStrokeStyle)
{
    if (pPoints == NULL || nCount < 3)
        return;

    CKVXPComplexGeometry path;
    BuildClosedPolygonPath(path, pPoints, nCount);
    if (!brFill.IsEmpty())
        FillGeometry(path, brFill);

    // Edge by edge, so that dashes start afresh at every corner.
    if (!brLine.IsEmpty())
    {
        for (int i = 0; i < nCount; i++)
            DrawLine(pPoints[i], pPoints[(i + 1) % nCount], brLine, dblLineWidth, pStrokeStyle);
    }
}

void CKVXPGraphicsManager::DrawPolygon(const CKVXPPointsArray& arPoints, const CKVXPBrush& brFill, const CKVXPBrush& brLine, double dblLineWidth,
                                       const CKVXPStrokeStyle* pStrokeStyle)
{
    DrawPolygonPoints(arPoints.GetData(), static_cast<int>(arPoints.GetSize()), brFill, brLine, dblLineWidth, pStrokeStyle);
}

void CKVXPGraphicsManager::FillBeveledRectangle(const CKVXPRect& rect, const CKVXPBrush& brush, int nBevelSize, BOOL bInset)
{
    if (brush.IsEmpty())
        return;

    CKVXPRect rectInt(static_cast<int>(rect.left), static_cast<int>(rect.top), static_cast<int>(rect.right), static_cast<int>(rect.bottom));
    const double dblMinSide = std::min(rectInt.Width(), rectInt.Height());
    int nBevel = nBevelSize < 0 ? std::clamp(static_cast<int>(dblMinSide / 15.0), 3, 10)
                                : std::min(nBevelSize, static_cast<int>(dblMinSide * 0.5));
    if (bInset)
    {
        nBevel--;
        rectInt = CKVXPRect(rectInt.left + 1, rectInt.top + 1, rectInt.right - 1, rectInt.bottom - 1);
    }

    const double dblOpacity = brush.GetOpacity();
    const CKVXPColor color = OpaqueColor(brush.GetColor());
    const CKVXPColor colorLight = LighterColor(color, 0.23);
    const CKVXPColor colorDark = DarkerColor(color, 0.2);

    const double L = rectInt.left + nBevel;
    const double T = rectInt.top + nBevel;
    const double R = rectInt.right - nBevel;
    const double B = rectInt.bottom - nBevel;
    FillRectangle(CKVXPRect(L, T, R, B), CKVXPBrush(colorDark, colorLight, CKVXPBrush::BRUSH_GRADIENT_VERTICAL, dblOpacity));

    const CKVXPBrush brTop(LighterColor(colorLight, 0.23), dblOpacity);
    const CKVXPBrush brBottom(DarkerColor(colorDark, 0.1), dblOpacity);
    const CKVXPBrush brSides(DarkerColor(colorDark, 1.0 / 15.0), DarkerColor(colorLight, 1.0 / 15.0), CKVXPBrush::BRUSH_GRADIENT_VERTICAL,
                             dblOpacity);

    // Each step one pixel further out and longer, so that the strips meet in mitred corners.
    for (int k = 1; k <= nBevel; k++)
    {
        FillRectangle(CKVXPRect(L - k, T - k, R + k, T - k + 1), brTop);
        FillRectangle(CKVXPRect(L - k, B + k - 1, R + k, B + k), brBottom);
        FillRectangle(CKVXPRect(L - k, T - k + 1, L - k + 1, B + k - 1), brSides);
        FillRectangle(CKVXPRect(R + k - 1, T - k + 1, R + k, B + k - 1), brSides);
    }

    if (bInset)
    {
        CKVXPRect rectFrame = rect;
        if (m_nType == TypeD2D)
        {
            rectFrame.right -= 1.0;
            rectFrame.bottom -= 1.0;
        }
        DrawRectangle(rectFrame, CKVXPBrush(DarkerColor(colorDark, 0.2), dblOpacity), 1.0, NULL);
    }
}

void CKVXPGraphicsManager::DrawPieSimple(const CKVXPEllipse& ellipse, double dblStartAngle, double dblFinishAngle, const CKVXPBrush& brFill,
                                         const CKVXPBrush& brLine, double dblOffsetFromCenter)
{
    DrawDoughnutSimple(ellipse, 0.0, dblStartAngle, dblFinishAngle, brFill, brLine, dblOffsetFromCenter);
}

void CKVXPGraphicsManager::DrawPie(const CKVXPEllipse& ellipse, double dblStartAngle, double dblFinishAngle, const CKVXPBrush& brFill,
                                   const CKVXPBrush& brLine, double dblOffsetFromCenter, double dblLineWidth, const CKVXPStrokeStyle* pStrokeStyle)
{
    DrawDoughnut(ellipse, 0.0, dblStartAngle, dblFinishAngle, brFill, brLine, dblOffsetFromCenter, dblLineWidth, pStrokeStyle);
}

void CKVXPGraphicsManager::DrawDoughnutSimple(const CKVXPEllipse& ellipse, double dblHolePercent, double dblStartAngle, double dblFinishAngle,
                                              const CKVXPBrush& brFill, const CKVXPBrush& brLine, double dblOffsetFromCenter)
{
    DrawDoughnut(ellipse, dblHolePercent, dblStartAngle, dblFinishAngle, brFill, brLine, dblOffsetFromCenter, 1.0, NULL);
}

// The whole ring (or disc without a hole) with its outlines; a bevel fill lights its inner part.
void CKVXPGraphicsManager::DrawFullDoughnut(const CKVXPEllipse& ellipse, double irx, double iry, const CKVXPBrush& brFill,
                                            const CKVXPBrush& brLine, double dblLineWidth, const CKVXPStrokeStyle* pStrokeStyle)
{
    if (irx != 0.0 && iry != 0.0)
    {
        const CKVXPEllipse ellipseInner(ellipse.point, irx, iry);
        CKVXPEllipseGeometry outer(ellipse);
        CKVXPEllipseGeometry inner(ellipseInner);
        CKVXPComplexGeometry ring;
        CombineGeometry(ring, outer, inner, RGN_XOR);
        if (HasBevelGradient(brFill))
        {
            CKVXPEllipseGeometry shrunk(CKVXPEllipse(ellipse.point, ellipse.radiusX * 0.96, ellipse.radiusY * 0.96));
            CKVXPComplexGeometry ringInner;
            CombineGeometry(ringInner, ring, shrunk, RGN_AND);
            FillGeometryPairWithGradient(brFill, ring, ringInner);
        }
        else
        {
            FillGeometry(ring, brFill);
        }
        DrawEllipse(ellipseInner, brLine, dblLineWidth, pStrokeStyle);
    }
    else
    {
        FillEllipse(ellipse, brFill);
    }
    DrawEllipse(ellipse, brLine, dblLineWidth, pStrokeStyle);
}

void CKVXPGraphicsManager::DrawDoughnut(const CKVXPEllipse& ellipse, double dblHolePercent, double dblStartAngle, double dblFinishAngle,
                                        const CKVXPBrush& brFill, const CKVXPBrush& brLine, double dblOffsetFromCenter, double dblLineWidth,
                                        const CKVXPStrokeStyle* pStrokeStyle)
{
    const double rx = ellipse.radiusX;
    const double ry = ellipse.radiusY;
    if (rx < 1.0 || ry < 1.0)
        return;

    const double irx = rx * dblHolePercent;
    const double iry = ry * dblHolePercent;
    if (IsFullCircle(dblStartAngle, dblFinishAngle, TRUE, 0.1))
    {
        DrawFullDoughnut(ellipse, irx, iry, brFill, brLine, dblLineWidth, pStrokeStyle);
        return;
    }
    if (std::fabs(dblStartAngle - dblFinishAngle) < 0.1)
        return;

    const CKVXPPoint ptCenter = GetSectorCenter(ellipse.point, dblOffsetFromCenter, dblStartAngle, dblFinishAngle);
    CKVXPComplexGeometry sector;
    BuildSectorPath(sector, ptCenter, rx, ry, irx, iry, dblStartAngle, dblFinishAngle);

    SetGradientBoundsFor(brFill, CKVXPRect(ellipse.point.x - rx, ellipse.point.y - ry, ellipse.point.x + rx, ellipse.point.y + ry));
    if (HasBevelGradient(brFill))
    {
        const double dblShrink = 0.04 * std::min(rx, ry);
        CKVXPComplexGeometry sectorInner;
        BuildSectorPath(sectorInner, ptCenter, rx - dblShrink, ry - dblShrink, irx, iry, dblStartAngle, dblFinishAngle);
        FillGeometryPairWithGradient(brFill, sector, sectorInner);
    }
    else
    {
        FillGeometry(sector, brFill);
    }
    DrawGeometry(sector, brLine, dblLineWidth, pStrokeStyle);
    ClearGradientBounds();
}

void CKVXPGraphicsManager::FillGeometryPairWithGradient(const CKVXPBrush& brush, const CKVXPGeometry& geometry1, const CKVXPGeometry& geometry2)
{
    CKVXPColor colorLight;
    CKVXPColor colorDark;
    GetBevelColors(brush.GetColor(), colorLight, colorDark);
    FillGeometry(geometry1, CKVXPBrush(colorDark, colorLight, CKVXPBrush::BRUSH_GRADIENT_DIAGONAL_LEFT, brush.GetOpacity()));
    FillGeometry(geometry2, CKVXPBrush(brush.GetColor(), colorLight, CKVXPBrush::BRUSH_GRADIENT_VERTICAL, brush.GetOpacity()));
}

void CKVXPGraphicsManager::SetClipRect(const CKVXPRect& rect, int nCombineMode)
{
    SetClipArea(CKVXPRectangleGeometry(rect), nCombineMode);
}

void CKVXPGraphicsManager::SetClipEllipse(const CKVXPEllipse& ellipse, int nCombineMode)
{
    SetClipArea(CKVXPEllipseGeometry(ellipse), nCombineMode);
}

void CKVXPGraphicsManager::SetClipRoundedRect(const CKVXPRoundedRect& rect, int nCombineMode)
{
    SetClipArea(CKVXPRoundedRectangleGeometry(rect), nCombineMode);
}

BOOL CKVXPGraphicsManager::IsPointInGeometry(const CKVXPGeometry& geometry, const CKVXPPoint& pt)
{
    CArray<CPoint, CPoint> arrPoints;
    CArray<int, int> arrCounts;
    geometry.GetPoints(arrPoints, arrCounts);
    if (arrPoints.GetSize() < 3)
        return FALSE;

    CKVXPPointsArray arrOutline;
    arrOutline.SetSize(arrPoints.GetSize());
    for (INT_PTR i = 0; i < arrPoints.GetSize(); i++)
        arrOutline[i] = CKVXPPoint(arrPoints[i]);
    return IsPointInPolygon(arrOutline.GetData(), static_cast<int>(arrOutline.GetSize()), pt);
}

void CKVXPGraphicsManager::DrawArrowHeadSimple(const CKVXPPoint& ptFrom, const CKVXPPoint& ptTo, double dblSize, const CKVXPBrush& brFill,
                                               const CKVXPBrush& brLine, double dblAngle, int nPlacement)
{
    DrawArrowHead(ptFrom, ptTo, dblSize, brFill, brLine, dblAngle, nPlacement, 1.0, NULL);
}

void CKVXPGraphicsManager::DrawArrowHead(const CKVXPPoint& ptFrom, const CKVXPPoint& ptTo, double dblSize, const CKVXPBrush& brFill,
                                         const CKVXPBrush& brLine, double dblAngle, int nPlacement, double dblLineWidth,
                                         const CKVXPStrokeStyle* pStrokeStyle)
{
    DrawArrowHeadPath(ptFrom, ptTo, dblSize, brFill, brLine, dblAngle, nPlacement, dblLineWidth, pStrokeStyle, FALSE);
}

void CKVXPGraphicsManager::DrawNotchedArrowHeadSimple(const CKVXPPoint& ptFrom, const CKVXPPoint& ptTo, double dblSize, const CKVXPBrush& brFill,
                                                      const CKVXPBrush& brLine, double dblAngle, int nPlacement)
{
    DrawNotchedArrowHead(ptFrom, ptTo, dblSize, brFill, brLine, dblAngle, nPlacement, 1.0, NULL);
}

void CKVXPGraphicsManager::DrawNotchedArrowHead(const CKVXPPoint& ptFrom, const CKVXPPoint& ptTo, double dblSize, const CKVXPBrush& brFill,
                                                const CKVXPBrush& brLine, double dblAngle, int nPlacement, double dblLineWidth,
                                                const CKVXPStrokeStyle* pStrokeStyle)
{
    DrawArrowHeadPath(ptFrom, ptTo, dblSize, brFill, brLine, dblAngle, nPlacement, dblLineWidth, pStrokeStyle, TRUE);
}

void CKVXPGraphicsManager::DrawArrowHeadPath(const CKVXPPoint& ptFrom, const CKVXPPoint& ptTo, double dblSize, const CKVXPBrush& brFill,
                                             const CKVXPBrush& brLine, double dblAngle, int nPlacement, double dblLineWidth,
                                             const CKVXPStrokeStyle* pStrokeStyle, BOOL bNotched)
{
    const double d = GetDirectionAngle(ptTo.y - ptFrom.y, ptTo.x - ptFrom.x);
    const CKVXPPoint ptDirection(std::cos(d), std::sin(d));

    CKVXPPoint ptApex = ptTo;
    if (nPlacement == 1)
        ptApex += ptDirection * (dblSize / 2.0);
    else if (nPlacement == 2)
        ptApex += ptDirection * dblSize;

    const double h = DegreesToRadians(dblAngle);
    const double dblWing = dblSize / std::sin(h);

    CKVXPComplexGeometry path;
    path.SetStart(ptApex);
    path.AddLine(ptApex + CKVXPPoint(std::cos(d - h), std::sin(d - h)) * dblWing);
    if (bNotched)
        path.AddLine(ptApex - ptDirection * (0.75 * dblSize));
    path.AddLine(ptApex + CKVXPPoint(std::cos(d + h), std::sin(d + h)) * dblWing);
    path.SetClosed(TRUE);

    FillGeometry(path, brFill);
    DrawGeometry(path, brLine, dblLineWidth, pStrokeStyle);
}

void CKVXPGraphicsManager::DrawQuadrangle(const CKVXPPoint& pt1, const CKVXPPoint& pt2, const CKVXPPoint& pt3, const CKVXPPoint& pt4,
                                          const CKVXPBrush& brFill, const CKVXPBrush& brLine, double dblLineWidth)
{
    const CKVXPPoint points[] = {pt1, pt2, pt3, pt4};
    if (!brFill.IsEmpty())
    {
        CKVXPComplexGeometry path;
        BuildClosedPolygonPath(path, points, 4);
        FillGeometry(path, brFill);
    }
    if (!brLine.IsEmpty())
    {
        for (int i = 0; i < 4; i++)
            DrawLine(points[i], points[(i + 1) % 4], brLine, dblLineWidth, NULL);
    }
}

namespace
{
// The largest whole square centred in the rectangle, or an empty one when it is smaller than 4.
CKVXPRect CenteredGlyphSquare(const CKVXPRect& rect)
{
    const int nSide = static_cast<int>(std::min(rect.Width(), rect.Height()));
    if (nSide < 4)
        return CKVXPRect();
    const int nLeft = static_cast<int>(rect.left + (rect.Width() - nSide) / 2.0);
    const int nTop = static_cast<int>(rect.top + (rect.Height() - nSide) / 2.0);
    return CKVXPRect(nLeft, nTop, nLeft + nSide, nTop + nSide);
}

double GlyphLineWidth(const CKVXPRect& rectSquare)
{
    return std::max(rectSquare.Width() * 0.1, 1.0);
}
}  // namespace

void CKVXPGraphicsManager::DrawCheckBox(const CKVXPRect& rect, int nState, const CKVXPColor& color, const CKVXPBrush& brFill)
{
    const CKVXPRect rectBox = CenteredGlyphSquare(rect);
    if (rectBox.IsRectEmpty())
        return;

    if (!brFill.IsEmpty())
        FillRectangle(rectBox, brFill);

    const double dblLineWidth = GlyphLineWidth(rectBox);
    const CKVXPBrush brMark(color, 1.0);
    if (nState == 1)
    {
        const double i = RoundToNearest(dblLineWidth * 2.5);
        CKVXPPointsArray arrMark;
        arrMark.Add(CKVXPPoint(rectBox.left + i, (rectBox.top + rectBox.bottom) / 2.0));
        arrMark.Add(CKVXPPoint((rectBox.left + rectBox.right) / 2.0, rectBox.bottom - i));
        arrMark.Add(CKVXPPoint(rectBox.right - i, rectBox.top + i));
        const CKVXPStrokeStyle strokeRound(2, 2, 2, 2, 10.0f);
        DrawLines(arrMark, brMark, dblLineWidth, &strokeRound);
    }
    DrawRectangle(rectBox, brMark, dblLineWidth, NULL);
}

void CKVXPGraphicsManager::DrawRadioButton(const CKVXPRect& rect, BOOL bSelected, const CKVXPColor& color, const CKVXPBrush& brFill)
{
    const CKVXPRect rectCircle = CenteredGlyphSquare(rect);
    if (rectCircle.IsRectEmpty())
        return;

    const CKVXPEllipse ellipse(rectCircle);
    if (!brFill.IsEmpty())
        FillEllipse(ellipse, brFill);

    const double dblLineWidth = GlyphLineWidth(rectCircle);
    const CKVXPBrush brMark(color, 1.0);
    if (bSelected)
    {
        const double i = RoundToNearest(dblLineWidth * 2.0);
        FillEllipse(CKVXPEllipse(CKVXPRect(rectCircle.left + i, rectCircle.top + i, rectCircle.right - i, rectCircle.bottom - i)), brMark);
    }
    DrawEllipse(ellipse, brMark, dblLineWidth, NULL);
}

void CKVXPGraphicsManager::DrawTab(double x1, double x2, double y1, double y2, const CKVXPSize& sizeRadius, const CKVXPBrush& brLine,
                                   const CKVXPBrush& brFill, double dblLineWidth, BOOL bNoFootAtX1, BOOL bNoFootAtX2, BOOL bClosedEdgeAtY1)
{
    double yc = bClosedEdgeAtY1 ? y1 : y2;
    double yo = bClosedEdgeAtY1 ? y2 : y1;
    const double s = bClosedEdgeAtY1 ? 1.0 : -1.0;

    // Odd whole widths are drawn through pixel centres.
    if (IsAntialiasingEnabled() && dblLineWidth == std::floor(dblLineWidth) && static_cast<long long>(dblLineWidth) % 2 == 1)
    {
        x1 += 0.5;
        yc += 0.5;
        x2 -= 0.5;
        yo -= 0.5;
    }

    double rx = sizeRadius.width;
    double ry = sizeRadius.height;
    if (x2 - x1 <= 4.0 * rx)
        rx = ry = 0.0;
    const BOOL bRounded = rx > 0.0 && ry > 0.0;

    // Arcs turn clockwise on screen for a tab closed at the top; the feet turn the other way.
    const BOOL bCornerClockwise = s > 0.0;
    CKVXPComplexGeometry path;
    path.SetStart(CKVXPPoint(x1, yo));
    if (bRounded)
    {
        if (!bNoFootAtX1)
        {
            x1 += rx;
            path.AddArc(CKVXPPoint(x1, yo - s * ry), CKVXPSize(rx, ry), !bCornerClockwise);
        }
        path.AddLine(CKVXPPoint(x1, yc + s * ry));
        path.AddArc(CKVXPPoint(x1 + rx, yc), CKVXPSize(rx, ry), bCornerClockwise);
        if (!bNoFootAtX2)
            x2 -= rx;
        path.AddLine(CKVXPPoint(x2 - rx, yc));
        path.AddArc(CKVXPPoint(x2, yc + s * ry), CKVXPSize(rx, ry), bCornerClockwise);
    }
    else
    {
        path.AddLine(CKVXPPoint(x1, yc));
        path.AddLine(CKVXPPoint(x2, yc));
    }

    if (bNoFootAtX2 || !bRounded)
    {
        path.AddLine(CKVXPPoint(x2, yo));
    }
    else
    {
        path.AddLine(CKVXPPoint(x2, yo - s * ry));
        path.AddArc(CKVXPPoint(x2 + rx + 1.0, yo), CKVXPSize(rx, ry), !bCornerClockwise);
    }
    path.SetClosed(FALSE);

    // The fill reaches over the open edge, under the line drawn there by the tab's neighbour.
    if (!brFill.IsEmpty())
    {
        CKVXPRectangleGeometry rectFoot(CKVXPRect(x1 - rx, std::min(yo, yo + s * dblLineWidth), x2 + rx, std::max(yo, yo + s * dblLineWidth)));
        CKVXPGeometryGroup group;
        group.AddGeometry(&path);
        group.AddGeometry(&rectFoot);
        FillGeometry(group, brFill);
    }

    const CKVXPStrokeStyle strokeFlat(1, 1, 1, 0, 10.0f);
    DrawGeometry(path, brLine, dblLineWidth, &strokeFlat);
}

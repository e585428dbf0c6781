// The 3D chart solids of the drawing interface (pie and doughnut sectors with a height, torus sectors,
// funnel segments, pyramid and cone slices), drawn in an oblique view from the back end's primitives.
#include "mfc/mfc.h"

#include "graphics/ComplexGeometry.h"
#include "graphics/GraphicsManager.h"
#include "graphics/PolygonGeometry.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace
{
constexpr double kSolidsPi = 3.141592653589793;
constexpr double kSolidsEpsilon = 1.1920929e-7;

BOOL HasImage(const CKVXPBrush& brush)
{
    return brush.GetImage() != NULL && !brush.GetImage()->IsNull();
}

CKVXPPointsArray MakePoints(std::initializer_list<CKVXPPoint> points)
{
    CKVXPPointsArray arr;
    for (const CKVXPPoint& pt : points)
        arr.Add(pt);
    return arr;
}

// The front half of an ellipse lies on or below its centre line.
BOOL IsFrontPoint(const CKVXPPoint& pt, const CKVXPPoint& ptCenter)
{
    return pt.y >= ptCenter.y - 1e-9;
}

CKVXPPoint Below(const CKVXPPoint& pt, double dblHeight)
{
    return CKVXPPoint(pt.x, pt.y + dblHeight);
}

// A wall under the ellipse from angle a1 to angle a2: along the bottom edge, up, and back along the top.
void BuildWallBand(CKVXPComplexGeometry& band, const CKVXPPoint& ptCenter, double rx, double ry, double dblHeight, double a1, double a2)
{
    const CKVXPPoint pt1 = CKVXPGraphicsManager::GetEllipsePoint(ptCenter, rx, ry, a1);
    const CKVXPPoint pt2 = CKVXPGraphicsManager::GetEllipsePoint(ptCenter, rx, ry, a2);
    const BOOL bClockwise = a1 > a2;
    const BOOL bLargeArc = std::fabs(a2 - a1) > 180.0;
    band.SetStart(Below(pt1, dblHeight));
    band.AddArc(Below(pt2, dblHeight), CKVXPSize(rx, ry), bClockwise, bLargeArc);
    band.AddLine(pt2);
    band.AddArc(pt1, CKVXPSize(rx, ry), !bClockwise, bLargeArc);
    band.SetClosed(TRUE);
}

// The angle of a front-half point in 180..360.
double FrontAngle(double dblAngle)
{
    const double dblNormal = NormalizeAngleDegrees(dblAngle);
    return dblNormal < 180.0 ? dblNormal + 360.0 : dblNormal;
}
}  // namespace

void CKVXPGraphicsManager::Draw3DPieSimple(const CKVXPEllipse& ellipse, double dblHeight, double dblStartAngle, double dblFinishAngle,
                                           const CKVXPBrush& brFill, const CKVXPBrush& brSideFill, const CKVXPBrush& brLine,
                                           double dblOffsetFromCenter, DWORD dwFaces)
{
    Draw3DDoughnutSimple(ellipse, 0.0, dblHeight, dblStartAngle, dblFinishAngle, brFill, brSideFill, brLine, dblOffsetFromCenter, dwFaces);
}

void CKVXPGraphicsManager::Draw3DPie(const CKVXPEllipse& ellipse, double dblHeight, double dblStartAngle, double dblFinishAngle,
                                     const CKVXPBrush& brFill, const CKVXPBrush& brSideFill, const CKVXPBrush& brLine, double dblOffsetFromCenter,
                                     DWORD dwFaces, double dblLineWidth, const CKVXPStrokeStyle* pStrokeStyle)
{
    Draw3DDoughnut(ellipse, 0.0, dblHeight, dblStartAngle, dblFinishAngle, brFill, brSideFill, brLine, dblOffsetFromCenter, dwFaces,
                   dblLineWidth, pStrokeStyle);
}

void CKVXPGraphicsManager::Draw3DDoughnutSimple(const CKVXPEllipse& ellipse, double dblHolePercent, double dblHeight, double dblStartAngle,
                                                double dblFinishAngle, const CKVXPBrush& brFill, const CKVXPBrush& brSideFill,
                                                const CKVXPBrush& brLine, double dblOffsetFromCenter, DWORD dwFaces)
{
    Draw3DDoughnut(ellipse, dblHolePercent, dblHeight, dblStartAngle, dblFinishAngle, brFill, brSideFill, brLine, dblOffsetFromCenter, dwFaces,
                   1.0, NULL);
}

void CKVXPGraphicsManager::Draw3DDoughnut(const CKVXPEllipse& ellipse, double dblHolePercent, double dblHeight, double dblStartAngle,
                                          double dblFinishAngle, const CKVXPBrush& brFill, const CKVXPBrush& brSideFill, const CKVXPBrush& brLine,
                                          double dblOffsetFromCenter, DWORD dwFaces, double dblLineWidth, const CKVXPStrokeStyle* pStrokeStyle)
{
    const double rx = ellipse.radiusX;
    const double ry = ellipse.radiusY;
    if (rx < 1.0 || ry < 1.0)
        return;
    if (dblHeight + 0.5 <= 2.0)
    {
        DrawDoughnut(ellipse, dblHolePercent, dblStartAngle, dblFinishAngle, brFill, brLine, dblOffsetFromCenter, dblLineWidth, pStrokeStyle);
        return;
    }

    const BOOL bFullCircle = IsFullCircle(dblStartAngle, dblFinishAngle, TRUE, 0.1);
    if (!bFullCircle && std::fabs(dblStartAngle - dblFinishAngle) < 0.1)
        return;

    // A bevel fill turns the walls into a matching gradient of the side colour.
    CKVXPBrush brSide(brSideFill);
    if (brFill.GetGradientType() == CKVXPBrush::BRUSH_GRADIENT_BEVEL)
    {
        CKVXPColor colorLight;
        CKVXPColor colorDark;
        GetBevelColors(brSideFill.GetColor(), colorLight, colorDark);
        brSide.SetColors(colorDark, colorLight, CKVXPBrush::BRUSH_GRADIENT_DIAGONAL_LEFT, brFill.GetOpacity());
    }

    const double irx = rx * dblHolePercent;
    const double iry = ry * dblHolePercent;
    const CKVXPPoint ptCenter = bFullCircle ? ellipse.point : GetSectorCenter(ellipse.point, dblOffsetFromCenter, dblStartAngle, dblFinishAngle);
    Draw3DDoughnutWalls(ellipse, ptCenter, irx, iry, dblHeight, dblStartAngle, dblFinishAngle, bFullCircle, brSide, brLine, dwFaces,
                        dblLineWidth, pStrokeStyle);
    if ((dwFaces & FaceTop) != 0)
        Draw3DDoughnutTop(ellipse, ptCenter, irx, iry, dblStartAngle, dblFinishAngle, bFullCircle, brFill, brLine, dblLineWidth, pStrokeStyle);
}

void CKVXPGraphicsManager::Draw3DDoughnutWalls(const CKVXPEllipse& ellipse, const CKVXPPoint& ptCenter, double irx, double iry, double dblHeight,
                                               double dblStart, double dblFinish, BOOL bFullCircle, const CKVXPBrush& brSide,
                                               const CKVXPBrush& brLine, DWORD dwFaces, double dblLineWidth, const CKVXPStrokeStyle* pStrokeStyle)
{
    const double rx = ellipse.radiusX;
    const double ry = ellipse.radiusY;
    const BOOL bHole = irx != 0.0 && iry != 0.0;
    const BOOL bLarge = std::fabs(dblFinish - dblStart) >= 180.0;

    const CKVXPPoint ptOuterStart = GetEllipsePoint(ptCenter, rx, ry, dblStart);
    const CKVXPPoint ptOuterFinish = GetEllipsePoint(ptCenter, rx, ry, dblFinish);
    const CKVXPPoint ptInnerStart = bHole ? GetEllipsePoint(ptCenter, irx, iry, dblStart) : ptCenter;
    const CKVXPPoint ptInnerFinish = bHole ? GetEllipsePoint(ptCenter, irx, iry, dblFinish) : ptCenter;
    const BOOL bStartFront = IsFrontPoint(ptOuterStart, ptCenter);
    const BOOL bFinishFront = IsFrontPoint(ptOuterFinish, ptCenter);

    // Cut faces: a face seen edge-on (its outer point over the centre) is left out.
    CKVXPPointsArray arrCutStart;
    CKVXPPointsArray arrCutFinish;
    if ((dwFaces & FaceCutStart) != 0 && !bFullCircle && std::fabs(ptOuterStart.x - ptCenter.x) > 2.0)
        arrCutStart = MakePoints({ptInnerStart, ptOuterStart, Below(ptOuterStart, dblHeight), Below(ptInnerStart, dblHeight)});
    if ((dwFaces & FaceCutFinish) != 0 && !bFullCircle && std::fabs(ptOuterFinish.x - ptCenter.x) > 2.0)
        arrCutFinish = MakePoints({ptInnerFinish, ptOuterFinish, Below(ptOuterFinish, dblHeight), Below(ptInnerFinish, dblHeight)});

    // The higher face is farther back, so it goes first.
    const BOOL bStartFirst = ptOuterFinish.y > ptOuterStart.y;
    const CKVXPPointsArray& arrCutBack = bStartFirst ? arrCutStart : arrCutFinish;
    const CKVXPPointsArray& arrCutFront = bStartFirst ? arrCutFinish : arrCutStart;
    DrawPolygon(arrCutBack, brSide, brLine, dblLineWidth, pStrokeStyle);
    DrawPolygon(arrCutFront, brSide, brLine, dblLineWidth, pStrokeStyle);

    if ((dwFaces & FaceInner) != 0 && bHole && !(bStartFront && bFinishFront && !bLarge))
    {
        const BOOL bBackHalf = (bStartFront && bFinishFront) || bFullCircle;
        const double a1 = bBackHalf ? 0.0 : dblStart;
        const double a2 = bBackHalf ? 180.0 : dblFinish;
        CKVXPComplexGeometry wall;
        BuildWallBand(wall, ptCenter, irx, iry, dblHeight, a1, a2);

        SetGradientBoundsFor(brSide, CKVXPRect(ptCenter.x - irx, ptCenter.y - iry, ptCenter.x + irx, ptCenter.y + iry + dblHeight));
        FillGeometry(wall, brSide);
        DrawArcBetweenPoints(Below(GetEllipsePoint(ptCenter, irx, iry, a1), dblHeight), Below(GetEllipsePoint(ptCenter, irx, iry, a2), dblHeight),
                             CKVXPSize(irx, iry), a1 > a2, std::fabs(a2 - a1) > 180.0, brLine, dblLineWidth, pStrokeStyle);
        ClearGradientBounds();

        // The wall of the hole must not hide the cut faces in front of it.
        if (!arrCutStart.IsEmpty() && IsFrontPoint(ptOuterStart, ptCenter))
            DrawPolygon(arrCutStart, brSide, brLine, dblLineWidth, pStrokeStyle);
        if (!arrCutFinish.IsEmpty() && IsFrontPoint(ptOuterFinish, ptCenter))
            DrawPolygon(arrCutFinish, brSide, brLine, dblLineWidth, pStrokeStyle);
    }

    // The visible outer wall: angles 180 (left end) to 360 (right end) of the front half.
    CKVXPComplexGeometry bandStart;
    CKVXPComplexGeometry bandFinish;
    if (bFullCircle || (bLarge && !bStartFront && !bFinishFront))
    {
        if ((dwFaces & FaceOuterStart) != 0)
            BuildWallBand(bandStart, ptCenter, rx, ry, dblHeight, 180.0, 360.0);
    }
    else if (bStartFront && bFinishFront && !bLarge)
    {
        if ((dwFaces & FaceOuterStart) != 0)
            BuildWallBand(bandStart, ptCenter, rx, ry, dblHeight, FrontAngle(dblStart), FrontAngle(dblFinish));
    }
    else
    {
        const BOOL bIncreasing = dblFinish > dblStart;
        if ((dwFaces & FaceOuterStart) != 0 && bStartFront)
            BuildWallBand(bandStart, ptCenter, rx, ry, dblHeight, FrontAngle(dblStart), bIncreasing ? 360.0 : 180.0);
        if ((dwFaces & FaceOuterFinish) != 0 && bFinishFront)
            BuildWallBand(bandFinish, ptCenter, rx, ry, dblHeight, FrontAngle(dblFinish), bIncreasing ? 180.0 : 360.0);
    }

    if (!bandStart.HasNoSegments() || !bandFinish.HasNoSegments())
    {
        SetGradientBoundsFor(brSide, CKVXPRect(ptCenter.x - rx, ptCenter.y, ptCenter.x + rx, ptCenter.y + dblHeight));
        for (const CKVXPComplexGeometry* pBand : {&bandStart, &bandFinish})
        {
            if (pBand->HasNoSegments())
                continue;
            FillGeometry(*pBand, brSide);
            DrawGeometry(*pBand, brLine, dblLineWidth, pStrokeStyle);
        }
        ClearGradientBounds();
    }
}

void CKVXPGraphicsManager::Draw3DDoughnutTop(const CKVXPEllipse& ellipse, const CKVXPPoint& ptCenter, double irx, double iry, double dblStart,
                                             double dblFinish, BOOL bFullCircle, const CKVXPBrush& brFill, const CKVXPBrush& brLine,
                                             double dblLineWidth, const CKVXPStrokeStyle* pStrokeStyle)
{
    const double rx = ellipse.radiusX;
    const double ry = ellipse.radiusY;
    const BOOL bBevel = brFill.GetGradientType() == CKVXPBrush::BRUSH_GRADIENT_BEVEL;
    if (bFullCircle && bBevel && (irx == 0.0 || iry == 0.0))
    {
        const CKVXPColor& color = brFill.GetColor();
        CKVXPColor colorLight;
        CKVXPColor colorDark;
        GetBevelColors(color, colorLight, colorDark);
        FillEllipse(ellipse, CKVXPBrush(colorDark, colorLight, CKVXPBrush::BRUSH_GRADIENT_DIAGONAL_LEFT, brFill.GetOpacity()));
        FillEllipse(CKVXPEllipse(ellipse.point, rx * 0.96, ry * 0.96),
                    CKVXPBrush(color, colorLight, CKVXPBrush::BRUSH_GRADIENT_VERTICAL, brFill.GetOpacity()));
        DrawEllipse(ellipse, brLine, dblLineWidth, pStrokeStyle);
        return;
    }
    if (bFullCircle)
    {
        DrawFullDoughnut(ellipse, irx, iry, brFill, brLine, dblLineWidth, pStrokeStyle);
        return;
    }

    CKVXPComplexGeometry sector;
    BuildSectorPath(sector, ptCenter, rx, ry, irx, iry, dblStart, dblFinish);
    SetGradientBoundsFor(brFill, CKVXPRect(ellipse.point.x - rx, ellipse.point.y - ry, ellipse.point.x + rx, ellipse.point.y + ry));
    if (bBevel)
    {
        CKVXPComplexGeometry sectorInner;
        BuildSectorPath(sectorInner, ptCenter, rx * 0.96, ry * 0.96, irx, iry, dblStart, dblFinish);
        FillGeometryPairWithGradient(brFill, sector, sectorInner);
    }
    else
    {
        FillGeometry(sector, brFill);
    }
    DrawGeometry(sector, brLine, dblLineWidth, pStrokeStyle);
    ClearGradientBounds();
}

namespace
{
// The tube of a torus sector: its centre line runs between an inner and an outer ellipse, and its
// cross-section is thicker in front.
class CTorusTube
{
public:
    CTorusTube(const CKVXPPoint& ptCenter, double dblThickness, double irx, double iry, double orx, double ory)
        : m_ptCenter(ptCenter), m_dblThickness(dblThickness), m_irx(irx), m_iry(iry), m_orx(orx), m_ory(ory)
    {
    }

    double Thickness(double phi) const { return m_dblThickness * (1.0 - std::sin(phi) / 6.0); }
    CKVXPPoint SectionCenter(double phi) const
    {
        return CKVXPPoint(m_ptCenter.x + std::cos(phi) * (m_irx + Thickness(phi) / 2.0), m_ptCenter.y - std::sin(phi) * (m_iry + m_ory) / 2.0);
    }
    double HalfX(double phi) const { return Thickness(phi) * std::fabs(std::cos(phi)) / 2.0; }
    double HalfY(double phi) const { return Thickness(phi) * (1.0 - 0.25 * std::fabs(std::sin(phi))) / 2.0; }
    CKVXPPoint Rim(double phi) const { return CKVXPPoint(std::cos(phi) * (HalfX(phi) + 1.0), -std::sin(phi) * (HalfY(phi) + 1.0)); }
    CKVXPPoint Outer(double phi) const { return SectionCenter(phi) + Rim(phi); }
    CKVXPPoint Inner(double phi) const { return SectionCenter(phi) - Rim(phi); }
    CKVXPSize SectionRadius(double phi) const { return CKVXPSize(HalfX(phi), HalfY(phi)); }
    double CenterX() const { return m_ptCenter.x; }

    // The closed outline of the tube from theta1 to a larger theta2 (radians).
    void BuildOutline(CKVXPComplexGeometry& path, double theta1, double theta2) const
    {
        constexpr double dblStep = 0.01;
        path.SetStart(Outer(theta1));
        for (double phi = theta1 + dblStep; phi < theta2; phi += dblStep)
            path.AddLine(Outer(phi));
        path.AddLine(Outer(theta2));
        if (2.0 * HalfX(theta2) > 2.0)
            path.AddArc(Inner(theta2), SectionRadius(theta2), CenterX() >= Inner(theta2).x, FALSE);
        else
            path.AddLine(Inner(theta2));
        for (double phi = theta2 - dblStep; phi > theta1; phi -= dblStep)
            path.AddLine(Inner(phi));
        path.AddLine(Inner(theta1));
        if (2.0 * HalfX(theta1) > 2.0)
            path.AddArc(Outer(theta1), SectionRadius(theta1), CenterX() < Inner(theta1).x, FALSE);
        path.SetClosed(TRUE);
    }

private:
    CKVXPPoint m_ptCenter;
    double m_dblThickness;
    double m_irx;
    double m_iry;
    double m_orx;
    double m_ory;
};

// The torus paints its tube in a two-colour gradient of each brush; image brushes stay as they are.
void MakeTubeBrush(CKVXPBrush& brush, int nGradientType)
{
    if (HasImage(brush))
        return;
    CKVXPColor color1 = brush.GetColor();
    color1.MakeDarker(0.1);
    CKVXPColor color2 = brush.GetGradientColor();
    color2.SetLightness(0.97);
    brush.SetColors(color1, color2, nGradientType, 1.0);
}
}  // namespace

void CKVXPGraphicsManager::Draw3DTorus(const CKVXPEllipse& ellipse, double dblTubeSize, double dblStartAngle, double dblFinishAngle,
                                       const CKVXPBrush& brFill, const CKVXPBrush& brSideFill, const CKVXPBrush& brLine, double dblOffsetFromCenter,
                                       DWORD dwFaces)
{
    double rx = ellipse.radiusX;
    double ry = ellipse.radiusY;
    if (rx < 1.0 || ry < 1.0)
        return;
    if (dblTubeSize <= 2.0)
    {
        DrawDoughnutSimple(ellipse, 0.5, dblStartAngle, dblFinishAngle, brFill, brLine, dblOffsetFromCenter);
        return;
    }

    CKVXPBrush brTube(brFill);
    MakeTubeBrush(brTube, CKVXPBrush::BRUSH_GRADIENT_DIAGONAL_LEFT);
    CKVXPBrush brSection(brSideFill);
    MakeTubeBrush(brSection, CKVXPBrush::BRUSH_GRADIENT_DIAGONAL_RIGHT);
    CKVXPBrush brRim(brLine);
    brRim.SetLightness(0.8);

    ry = std::min(ry, 0.75 * rx);
    const double t = std::min({dblTubeSize, rx / 2.0, 0.75 * ry});
    const double h = t * rx / ry;
    const double m = rx - (rx - h) / 3.0;
    const double n = ry - (ry - t) / 2.0;
    const double a = t * n / m;
    const CKVXPPoint ptCenter = GetSectorCenter(ellipse.point, dblOffsetFromCenter, dblStartAngle, dblFinishAngle);
    const CKVXPEllipse ellipseInner(ptCenter, m - a, n - t / 2.0);
    const CKVXPEllipse ellipseOuter(ptCenter, m + a, n + t / 2.0);
    const CTorusTube tube(ptCenter, t, ellipseInner.radiusX, ellipseInner.radiusY, ellipseOuter.radiusX, ellipseOuter.radiusY);

    // Fine slices let the back end fit its gradient to each piece of the bending tube.
    const BOOL bFineSlices = (m_dwFeatures & FeatureFineSlicing) != 0;
    const double dblStep = HasImage(brFill) ? 360.0 : 1.5;

    if (IsFullCircle(dblStartAngle, dblFinishAngle, TRUE, 0.1))
    {
        if (bFineSlices)
        {
            for (double theta = 0.0; theta <= 360.0; theta += dblStep)
            {
                CKVXPComplexGeometry slice;
                tube.BuildOutline(slice, DegreesToRadians(theta), DegreesToRadians(theta + dblStep + 2.0));
                FillGeometry(slice, brTube);
            }
            return;
        }

        CKVXPEllipseGeometry outer(ellipseOuter);
        CKVXPEllipseGeometry inner(ellipseInner);
        CKVXPComplexGeometry ring;
        CombineGeometry(ring, outer, inner, RGN_XOR);
        const CKVXPPoint& pt = ellipse.point;
        SetGradientBoundsFor(brFill, CKVXPRect(pt.x - ellipse.radiusX, pt.y - 2.0 * ellipse.radiusY, pt.x + ellipse.radiusX, pt.y + ellipse.radiusY));
        FillGeometry(ring, brTube);
        ClearGradientBounds();
        DrawEllipse(ellipseOuter, brRim, 1.0, NULL);
        DrawEllipse(ellipseInner, brRim, 1.0, NULL);
        return;
    }

    if ((dwFaces & (FaceOuterStart | FaceOuterFinish)) != 0)
    {
        if (bFineSlices)
        {
            for (double theta = dblStartAngle; theta < dblFinishAngle; theta += dblStep)
            {
                CKVXPComplexGeometry slice;
                tube.BuildOutline(slice, DegreesToRadians(theta), DegreesToRadians(std::min(theta + 2.0 * dblStep, dblFinishAngle)));
                FillGeometry(slice, brTube);
            }
        }
        else
        {
            CKVXPComplexGeometry body;
            tube.BuildOutline(body, DegreesToRadians(std::min(dblStartAngle, dblFinishAngle)), DegreesToRadians(std::max(dblStartAngle, dblFinishAngle)));
            FillGeometry(body, brTube);
        }
    }

    // The ends: a cross-section shows only where the tube turns towards the viewer.
    const double phiStart = DegreesToRadians(dblStartAngle);
    const CKVXPPoint ptStartSection = tube.SectionCenter(phiStart);
    if ((dwFaces & FaceCutStart) != 0 && ptStartSection.x > tube.CenterX() + 2.0)
    {
        const CKVXPEllipse section(ptStartSection, tube.HalfX(phiStart), tube.HalfY(phiStart));
        FillEllipse(section, brSection);
        DrawEllipse(section, brLine, 1.0, NULL);
    }
    DrawArcBetweenPoints(tube.Inner(phiStart), tube.Outer(phiStart), tube.SectionRadius(phiStart), tube.CenterX() < tube.Inner(phiStart).x, FALSE,
                         brRim, 1.0, NULL);

    const double phiFinish = DegreesToRadians(dblFinishAngle);
    const CKVXPPoint ptFinishSection = tube.SectionCenter(phiFinish);
    if ((dwFaces & FaceCutFinish) != 0 && ptFinishSection.x < tube.CenterX() - 2.0)
    {
        const CKVXPEllipse section(ptFinishSection, tube.HalfX(phiFinish), tube.HalfY(phiFinish));
        FillEllipse(section, brSection);
        DrawEllipse(section, brLine, 1.0, NULL);
    }
    DrawArcBetweenPoints(tube.Outer(phiFinish), tube.Inner(phiFinish), tube.SectionRadius(phiFinish),
                         tube.CenterX() >= tube.Inner(phiFinish).x, FALSE, brRim, 1.0, NULL);
}

void CKVXPGraphicsManager::DrawFunnelSimple(const CKVXPRect& rect, double dblNeckHeight, double dblNeckWidth, const CKVXPBrush& brFill,
                                            const CKVXPBrush& brLine, double dblSegmentTop, double dblSegmentBottom)
{
    Draw3DFunnelSimple(rect, 0.0, dblNeckHeight, dblNeckWidth, brFill, brLine, dblSegmentTop, dblSegmentBottom, 1, CKVXPBrush());
}

void CKVXPGraphicsManager::DrawFunnel(const CKVXPRect& rect, double dblNeckHeight, double dblNeckWidth, const CKVXPBrush& brFill,
                                      const CKVXPBrush& brLine, double dblSegmentTop, double dblSegmentBottom, double dblLineWidth,
                                      const CKVXPStrokeStyle* pStrokeStyle)
{
    Draw3DFunnel(rect, 0.0, dblNeckHeight, dblNeckWidth, brFill, brLine, dblSegmentTop, dblSegmentBottom, 1, CKVXPBrush(), dblLineWidth,
                 pStrokeStyle);
}

void CKVXPGraphicsManager::Draw3DFunnelSimple(const CKVXPRect& rect, double dblDepth, double dblNeckHeight, double dblNeckWidth,
                                              const CKVXPBrush& brFill, const CKVXPBrush& brLine, double dblSegmentTop, double dblSegmentBottom,
                                              DWORD dwFaces, const CKVXPBrush& brSideFill)
{
    Draw3DFunnel(rect, dblDepth, dblNeckHeight, dblNeckWidth, brFill, brLine, dblSegmentTop, dblSegmentBottom, dwFaces, brSideFill, 1.0, NULL);
}

void CKVXPGraphicsManager::Draw3DFunnel(const CKVXPRect& rect, double dblDepth, double dblNeckHeight, double dblNeckWidth,
                                        const CKVXPBrush& brFill, const CKVXPBrush& brLine, double dblSegmentTop, double dblSegmentBottom,
                                        DWORD /*dwFaces*/, const CKVXPBrush& brSideFill, double dblLineWidth, const CKVXPStrokeStyle* pStrokeStyle)
{
    if (rect.left == rect.right || rect.top == rect.bottom)
        return;

    const double w = rect.Width();
    const double h = rect.Height();
    const double cx = (rect.left + rect.right) / 2.0;
    dblNeckWidth = std::min(dblNeckWidth, w);
    dblNeckHeight = std::min(dblNeckHeight, h);
    const double q = dblNeckWidth / 2.0;

    const BOOL b3D = dblDepth >= 1.0;
    double y0 = rect.top;
    double yEnd = rect.bottom;
    double dblRadiusTop = 5.0;
    double dblRadiusBottom = 5.0;
    if (b3D)
    {
        y0 += dblDepth / 2.0;
        yEnd -= dblDepth / 2.0;
        const double dblHeight3D = yEnd - y0;
        const double dblFactor = dblHeight3D / h;
        dblSegmentTop *= dblFactor;
        dblNeckHeight *= dblFactor;
        dblSegmentBottom *= dblFactor;
        dblRadiusTop = std::max(dblRadiusTop, (dblDepth / 2.0) * dblSegmentTop / dblHeight3D);
        dblRadiusBottom = std::max(dblRadiusBottom, (dblDepth / 2.0) * dblSegmentBottom / dblHeight3D);
    }

    const double yTop = y0 + dblSegmentTop;
    const double yBottom = y0 + dblSegmentBottom;
    const double yJoint = yEnd - dblNeckHeight;

    CKVXPComplexGeometry outline;
    CKVXPEllipse ellipseTop;
    CKVXPEllipse ellipseBottom;
    if (yTop >= yJoint)
    {
        if (!b3D)
        {
            const CKVXPPoint points[] = {{cx - q, yTop}, {cx + q, yTop}, {cx + q, yBottom}, {cx - q, yBottom}};
            outline.SetStart(points[0]);
            for (int i = 1; i < 4; i++)
                outline.AddLine(points[i]);
        }
        else
        {
            // GDI draws the elliptical edge a little flatter, so its arc starts level with its end.
            const double e = m_nType == TypeGDI ? 0.0 : 2.0;
            outline.SetStart(CKVXPPoint(cx - q, yTop + e));
            outline.AddArc(CKVXPPoint(cx + q, yTop), CKVXPSize(q, dblRadiusTop), FALSE, FALSE);
            outline.AddLine(CKVXPPoint(cx + q, yBottom));
            outline.AddArc(CKVXPPoint(cx - q, yBottom), CKVXPSize(q, dblRadiusBottom), TRUE, FALSE);
            ellipseTop = CKVXPEllipse(CKVXPPoint(cx, yTop + 1.0), q, dblRadiusTop);
            ellipseBottom = CKVXPEllipse(CKVXPPoint(cx, yBottom), q, dblRadiusBottom);
        }
    }
    else
    {
        const double dy = yJoint - y0;
        const double dx = w / 2.0 - q;
        const double alpha = dy == 0.0 ? (dx >= 0.0 ? 0.0 : -kSolidsPi) : std::atan2(dy, dx);
        const double dblTan = std::tan(alpha);
        if (dblTan == 0.0)
            return;

        const BOOL bIntoNeck = yBottom > yJoint;
        const double yCone = std::min(yJoint, yBottom);
        const double g = (yCone - yTop) / dblTan;
        const double hb = bIntoNeck ? q : q + (yJoint - yBottom) / dblTan;
        const double ht = hb + g;
        const double xTL = cx - ht;
        const double xTR = cx + ht;
        const double xBL = cx - hb;
        const double xBR = cx + hb;

        if (!b3D)
        {
            outline.SetStart(CKVXPPoint(xTR, yTop));
            if (bIntoNeck)
                outline.AddLine(CKVXPPoint(xBR, yJoint));
            outline.AddLine(CKVXPPoint(xBR, yBottom));
            outline.AddLine(CKVXPPoint(xBL, yBottom));
            if (bIntoNeck)
                outline.AddLine(CKVXPPoint(xBL, yJoint));
            outline.AddLine(CKVXPPoint(xTL, yTop));
        }
        else
        {
            outline.SetStart(CKVXPPoint(xBR, yBottom));
            outline.AddArc(CKVXPPoint(xBL, yBottom), CKVXPSize(hb, dblRadiusBottom), TRUE, FALSE);
            if (bIntoNeck)
                outline.AddLine(CKVXPPoint(xBL, yJoint));
            outline.AddLine(CKVXPPoint(xTL, yTop));
            outline.AddArc(CKVXPPoint(xTR, yTop), CKVXPSize(ht, dblRadiusTop), FALSE, FALSE);
            if (bIntoNeck)
                outline.AddLine(CKVXPPoint(xBR, yJoint));
            ellipseTop = CKVXPEllipse(CKVXPPoint(cx, yTop + 1.0), ht, dblRadiusTop);
            ellipseBottom = CKVXPEllipse(CKVXPPoint(cx, yBottom), hb, dblRadiusBottom);
        }
    }
    outline.SetClosed(TRUE);

    const auto IsDrawable = [](const CKVXPEllipse& ellipse) { return ellipse.radiusX > 0.0 && ellipse.radiusY > 0.0; };
    // The far edge shows through a translucent body.
    if (b3D && brFill.GetOpacity() < 1.0 && IsDrawable(ellipseBottom))
        DrawEllipse(ellipseBottom, brLine, dblLineWidth, pStrokeStyle);
    FillGeometry(outline, brFill);
    DrawGeometry(outline, brLine, dblLineWidth, pStrokeStyle);
    if (b3D && IsDrawable(ellipseTop))
    {
        FillEllipse(ellipseTop, brSideFill.IsEmpty() ? brFill : brSideFill);
        DrawEllipse(ellipseTop, brLine, dblLineWidth, pStrokeStyle);
    }
}

void CKVXPGraphicsManager::DrawPyramidSimple(const CKVXPRect& rect, const CKVXPBrush& brFill, const CKVXPBrush& brLine, double dblSegmentTop,
                                             double dblSegmentBottom)
{
    Draw3DPyramidSimple(rect, 0.0, brFill, CKVXPBrush(), brLine, 0.0, dblSegmentTop, dblSegmentBottom, FALSE, CKVXPBrush());
}

void CKVXPGraphicsManager::DrawPyramid(const CKVXPRect& rect, const CKVXPBrush& brFill, const CKVXPBrush& brLine, double dblSegmentTop,
                                       double dblSegmentBottom, double dblLineWidth, const CKVXPStrokeStyle* pStrokeStyle)
{
    Draw3DPyramid(rect, 0.0, brFill, CKVXPBrush(), brLine, 0.0, dblSegmentTop, dblSegmentBottom, FALSE, CKVXPBrush(), dblLineWidth,
                  pStrokeStyle);
}

void CKVXPGraphicsManager::Draw3DPyramidSimple(const CKVXPRect& rect, double dblDepth, const CKVXPBrush& brFill, const CKVXPBrush& brSideFill,
                                               const CKVXPBrush& brLine, double dblRotationOffset, double dblSegmentTop, double dblSegmentBottom,
                                               BOOL bCircularBase, const CKVXPBrush& brTopFill)
{
    Draw3DPyramid(rect, dblDepth, brFill, brSideFill, brLine, dblRotationOffset, dblSegmentTop, dblSegmentBottom, bCircularBase, brTopFill, 1.0,
                  NULL);
}

namespace
{
// The unit section points of one level of a pyramid: turned, scaled to the level's width and depth,
// and moved so that the front corner lies on the level's line.
void MakePyramidSection(CKVXPPoint* pPoints, int nCount, double dblAngle, double cx, double y, double dblWidth, double dblDepth, double f)
{
    static const CKVXPPoint unitSquare[] = {{-0.5, 0.0}, {0.0, 0.5}, {0.5, 0.0}, {0.0, -0.5}};
    static const CKVXPPoint unitLine[] = {{-0.5, 0.0}, {0.5, 0.0}};

    CKVXPTransform transform;
    if (dblAngle != 0.0)
        transform.SetRotate(dblAngle);
    else
        transform.SetIdentity();
    CKVXPTransform scale;
    scale.SetScale(dblWidth * f, dblDepth * f);
    transform.Multiply(scale);
    CKVXPTransform move;
    move.SetTranslate(cx, y - dblDepth * f / 2.0);
    transform.Multiply(move);

    for (int i = 0; i < nCount; i++)
        pPoints[i] = nCount == 4 ? unitSquare[i] : unitLine[i];
    transform.TransformPoints(pPoints, nCount);
}

// Where the line from the apex touches the section ellipse, on the left and on the right.
void GetConeTangents(const CKVXPEllipse& ellipse, double dblTop, double P, CKVXPPoint& ptLeft, CKVXPPoint& ptRight)
{
    const double rx = ellipse.radiusX;
    const double ry = ellipse.radiusY;
    if (rx <= kSolidsEpsilon || ry <= kSolidsEpsilon)
    {
        ptLeft = ptRight = ellipse.point;
        return;
    }
    const double dy = ellipse.point.y - dblTop;
    const double x = rx * rx * dy * P / (ry * ry + rx * rx * P * P);
    const double y = ry * std::sqrt(std::max(0.0, 1.0 - (x / rx) * (x / rx)));
    ptLeft = CKVXPPoint(ellipse.point.x - x, ellipse.point.y - y);
    ptRight = CKVXPPoint(ellipse.point.x + x, ellipse.point.y - y);
}
}  // namespace

void CKVXPGraphicsManager::Draw3DPyramid(const CKVXPRect& rect, double dblDepth, const CKVXPBrush& brFill, const CKVXPBrush& brSideFill,
                                         const CKVXPBrush& brLine, double dblRotationOffset, double dblSegmentTop, double dblSegmentBottom,
                                         BOOL bCircularBase, const CKVXPBrush& brTopFill, double dblLineWidth, const CKVXPStrokeStyle* pStrokeStyle)
{
    if (rect.left == rect.right || rect.top == rect.bottom)
        return;

    const double w = rect.Width();
    const double hw = w / 2.0;
    const double h = rect.bottom - rect.top;
    const double cx = (rect.left + rect.right) / 2.0;
    dblDepth = std::min(dblDepth, h / 2.0 - 1.0);
    dblDepth = std::min(dblDepth, hw - 1.0);

    const BOOL bFlat = dblDepth == 0.0 && brSideFill.IsEmpty();
    if (!bFlat && dblDepth <= 4.0)
        dblDepth = 0.005;

    dblRotationOffset = std::clamp(dblRotationOffset, -hw, hw);
    double dblAngle = 0.0;
    if (!bFlat && !bCircularBase && std::fabs(dblRotationOffset - hw) > kSolidsEpsilon)
    {
        dblAngle = NormalizeAngleDegrees(std::asin(2.0 * dblRotationOffset / w) * 180.0 / kSolidsPi);
        if (std::fabs(dblAngle) <= kSolidsEpsilon)
            dblAngle = 0.0;
    }

    const double dblBottom = dblDepth >= 1.0 ? rect.bottom - dblDepth : rect.bottom;
    const double yUpper = dblSegmentTop > 0.0 ? rect.top + dblSegmentTop : rect.top;
    const double yLower = dblSegmentBottom >= 0.0 ? rect.top + dblSegmentBottom : dblBottom;
    const double fUpper = 1.0 - (rect.bottom - yUpper) / h;
    const double fLower = 1.0 - (rect.bottom - yLower) / h;

    if (bFlat)
    {
        CKVXPPoint L[2];
        CKVXPPoint U[2];
        MakePyramidSection(L, 2, 0.0, cx, yLower, w, dblDepth, fLower);
        MakePyramidSection(U, 2, 0.0, cx, yUpper, w, dblDepth, fUpper);
        DrawPolygon(MakePoints({L[0], L[1], U[1], U[0]}), brFill, brLine, dblLineWidth, pStrokeStyle);
        return;
    }

    // Hidden edges show only through translucent faces.
    CKVXPBrush brFaint(brLine);
    brFaint.SetOpacity((1.0 - brFill.GetOpacity()) * brLine.GetOpacity() * 0.5);
    const CKVXPBrush& brTop = brTopFill.IsEmpty() ? brFill : brTopFill;

    if (bCircularBase)
    {
        Draw3DCone(cx, yUpper, yLower, fUpper, fLower, rect.top, w, dblDepth, brFill, brLine, brTop, brFaint, dblLineWidth, pStrokeStyle);
        return;
    }

    CKVXPPoint L[4];
    CKVXPPoint U[4];
    MakePyramidSection(L, 4, dblAngle, cx, yLower, w, dblDepth, fLower);
    MakePyramidSection(U, 4, dblAngle, cx, yUpper, w, dblDepth, fUpper);

    int k = 0;
    for (int i = 1; i < 4; i++)
    {
        if (L[i].x < L[k].x)
            k = i;
    }
    const auto At = [k](int i) { return (k + i) % 4; };
    const int p = At(3);
    const CKVXPBrush& brSide = brSideFill.IsEmpty() ? brFill : brSideFill;
    const CKVXPBrush brNone;

    // A turned pyramid may show a third face on the left or the right.
    int nThirdFace = 0;  // -1 left, 1 right
    if (dblAngle != 0.0)
    {
        const CKVXPPoint ptX = L[p].x > cx ? L[At(2)] : L[k];
        const CKVXPPoint triangle[] = {{cx, rect.top}, {cx, dblBottom}, ptX};
        if (L[p].x != cx && !IsPointInPolygon(triangle, 3, L[p]))
            nThirdFace = L[p].x > cx ? 1 : -1;
    }

    CKVXPPointsArray arrSilhouette;
    if (nThirdFace == 0)
        arrSilhouette = MakePoints({U[k], L[k], L[At(1)], L[At(2)], U[At(2)], U[p]});
    else if (nThirdFace < 0)
        arrSilhouette = MakePoints({U[p], L[p], L[k], L[At(1)], L[At(2)], U[At(2)]});
    else
        arrSilhouette = MakePoints({U[k], L[k], L[At(1)], L[At(2)], L[At(3)], U[At(3)]});

    if (nThirdFace == 0)
    {
        DrawLine(L[p], L[k], brFaint, dblLineWidth, pStrokeStyle);
        DrawLine(L[p], L[At(2)], brFaint, dblLineWidth, pStrokeStyle);
        DrawLine(L[p], U[p], brFaint, dblLineWidth, pStrokeStyle);
    }
    else
    {
        DrawLine(arrSilhouette[1], arrSilhouette[4], brFaint, dblLineWidth, pStrokeStyle);
    }

    DrawPolygon(MakePoints({U[0], U[1], U[2], U[3]}), brTop, brNone, dblLineWidth, pStrokeStyle);
    DrawPolygon(MakePoints({L[k], L[At(1)], U[At(1)], U[k]}), brFill, brNone, dblLineWidth, pStrokeStyle);
    DrawPolygon(MakePoints({L[At(1)], L[At(2)], U[At(2)], U[At(1)]}), brSide, brNone, dblLineWidth, pStrokeStyle);
    if (nThirdFace > 0)
        DrawPolygon(MakePoints({L[At(2)], L[At(3)], U[At(3)], U[At(2)]}), brSide, brNone, dblLineWidth, pStrokeStyle);
    else if (nThirdFace < 0)
        DrawPolygon(MakePoints({L[k], L[p], U[p], U[k]}), brFill, brNone, dblLineWidth, pStrokeStyle);

    CKVXPPolygonGeometry silhouette;
    silhouette.SetPoints(arrSilhouette, TRUE, FALSE);
    DrawGeometry(silhouette, brLine, dblLineWidth, pStrokeStyle);

    DrawLine(L[At(1)], U[At(1)], brLine, dblLineWidth, pStrokeStyle);
    DrawLine(U[At(1)], U[k], brLine, dblLineWidth, pStrokeStyle);
    DrawLine(U[At(1)], U[At(2)], brLine, dblLineWidth, pStrokeStyle);
    if (nThirdFace < 0)
    {
        DrawLine(U[k], U[p], brLine, dblLineWidth, pStrokeStyle);
        DrawLine(U[k], L[k], brLine, dblLineWidth, pStrokeStyle);
    }
    else if (nThirdFace > 0)
    {
        DrawLine(U[At(2)], U[At(3)], brLine, dblLineWidth, pStrokeStyle);
        DrawLine(U[At(2)], L[At(2)], brLine, dblLineWidth, pStrokeStyle);
    }
}

void CKVXPGraphicsManager::Draw3DCone(double cx, double yUpper, double yLower, double fUpper, double fLower, double dblTop, double dblWidth,
                                      double dblDepth, const CKVXPBrush& brFill, const CKVXPBrush& brLine, const CKVXPBrush& brTopFill,
                                      const CKVXPBrush& brFaint, double dblLineWidth, const CKVXPStrokeStyle* pStrokeStyle)
{
    // Each level's section is the ellipse around its diamond.
    const CKVXPEllipse lower(CKVXPPoint(cx, yLower - dblDepth * fLower / 2.0), dblWidth * fLower / 2.0, dblDepth * fLower / 2.0);
    const CKVXPEllipse upper(CKVXPPoint(cx, yUpper - dblDepth * fUpper / 2.0), dblWidth * fUpper / 2.0, dblDepth * fUpper / 2.0);
    if (lower.radiusX <= kSolidsEpsilon)
        return;

    const double dyLower = lower.point.y - dblTop;
    const double P = std::sqrt(std::max(0.0, dyLower * dyLower - lower.radiusY * lower.radiusY)) / lower.radiusX;
    CKVXPPoint ptLowerLeft;
    CKVXPPoint ptLowerRight;
    CKVXPPoint ptUpperLeft;
    CKVXPPoint ptUpperRight;
    GetConeTangents(lower, dblTop, P, ptLowerLeft, ptLowerRight);
    GetConeTangents(upper, dblTop, P, ptUpperLeft, ptUpperRight);
    const CKVXPSize sizeLower(lower.radiusX, lower.radiusY);
    const CKVXPSize sizeUpper(upper.radiusX, upper.radiusY);

    DrawArcBetweenPoints(ptLowerLeft, ptLowerRight, sizeLower, TRUE, FALSE, brFaint, dblLineWidth, pStrokeStyle);
    FillEllipse(upper, brTopFill);

    const auto BuildSide = [&](CKVXPComplexGeometry& path, BOOL bUpperClockwise, BOOL bUpperLarge) {
        path.SetStart(ptLowerRight);
        path.AddArc(ptLowerLeft, sizeLower, TRUE, TRUE);
        path.AddLine(ptUpperLeft);
        path.AddArc(ptUpperRight, sizeUpper, bUpperClockwise, bUpperLarge);
        path.SetClosed(TRUE);
    };
    CKVXPComplexGeometry side;
    BuildSide(side, FALSE, TRUE);
    FillGeometry(side, brFill);
    CKVXPComplexGeometry silhouette;
    BuildSide(silhouette, TRUE, FALSE);
    DrawGeometry(silhouette, brLine, dblLineWidth, pStrokeStyle);

    DrawArcBetweenPoints(ptUpperLeft, ptUpperRight, sizeUpper, FALSE, TRUE, brLine, dblLineWidth, pStrokeStyle);
}

#include "mfc/mfc.h"

#include "graphics/GraphicsManagerGdiPlus.h"

#include "graphics/GdiPlusSupport.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <numbers>
#include <vector>

namespace
{
constexpr double kHalfSqrt2 = 0.7071067811865476;

BYTE GdiPlusColorByte(double dbl)
{
    return static_cast<BYTE>(std::clamp(dbl * 255.0, 0.0, 255.0));
}

Gdiplus::Color GdiPlusBrushColor(const CKVXPColor& color, double dblBrushOpacity)
{
    return Gdiplus::Color(GdiPlusColorByte(color.a * dblBrushOpacity), GdiPlusColorByte(color.r), GdiPlusColorByte(color.g),
                          GdiPlusColorByte(color.b));
}

// Stops that do not reach 0 and 1 hold their end colours up to there.
CKVXPGradientStopArray PadGradientStops(const CKVXPGradientStopArray& arrStops)
{
    CKVXPGradientStopArray arrPadded(arrStops);
    if (arrPadded.IsEmpty())
        return arrPadded;
    if (arrPadded[0].dblOffset != 0.0)
        arrPadded.InsertAt(0, CKVXPGradientStop(arrPadded[0].color, 0.0));
    if (arrPadded[arrPadded.GetSize() - 1].dblOffset != 1.0)
        arrPadded.Add(CKVXPGradientStop(arrPadded[arrPadded.GetSize() - 1].color, 1.0));
    return arrPadded;
}

// The offset of the bright centre of the radial kinds, in radii.
Gdiplus::PointF RadialCentreOffset(int nType)
{
    static const float offsets[][2] = {{0.0f, -0.5f}, {0.0f, 0.0f},  {0.0f, 0.5f},  {-0.5f, 0.0f}, {0.5f, 0.0f},
                                       {-0.5f, -0.5f}, {0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}};
    const float* pOffset = offsets[nType - CKVXPBrush::BRUSH_GRADIENT_RADIAL_TOP];
    return Gdiplus::PointF(pOffset[0], pOffset[1]);
}

// A stop-gradient coordinate in drawing units: absolute, or a percentage of the bounds.
double ResolveGradientCoordinate(double dbl, BOOL bAbsolute, double dblOrigin, double dblExtent)
{
    return bAbsolute ? dbl : dblOrigin + dblExtent * dbl * 0.01;
}

// The brush's gradient transforms, each about its centre, as one matrix.
void BuildGradientTransform(const CKVXPBrush& brush, const CKVXPRect& rect, Gdiplus::Matrix& matrix)
{
    const double w = rect.Width(), h = rect.Height();
    const CKVXPTransformArray& arrTransforms = brush.GetGradientTransforms();
    for (INT_PTR i = 0; i < arrTransforms.GetSize(); ++i)
    {
        const CKVXPTransform& transform = arrTransforms[i];
        CKVXPPoint ptCenter = transform.m_ptCenter;
        if (ptCenter.x == DBL_MAX && ptCenter.y == DBL_MAX)
            ptCenter = rect.CenterPoint();
        else if (std::fabs(ptCenter.x) > 0.0 && std::fabs(ptCenter.x) < 1.0 && std::fabs(ptCenter.y) > 0.0 && std::fabs(ptCenter.y) < 1.0)
            ptCenter = CKVXPPoint(ptCenter.x * w, ptCenter.y * h);
        const BOOL bCentered = transform.IsCenterSet();

        double elements[6] = {};
        for (INT_PTR j = 0; j < 6 && j < transform.m_Matrix.GetSize(); ++j)
            elements[j] = transform.m_Matrix[j];
        if (transform.m_bRelativeOffset)
        {
            if (std::fabs(elements[4]) > 0.0 && std::fabs(elements[4]) <= 1.0)
                elements[4] *= w;
            if (std::fabs(elements[5]) > 0.0 && std::fabs(elements[5]) <= 1.0)
                elements[5] *= h;
        }

        if (bCentered)
            matrix.Translate(static_cast<float>(-ptCenter.x), static_cast<float>(-ptCenter.y), Gdiplus::MatrixOrderAppend);
        const Gdiplus::Matrix step(static_cast<float>(elements[0]), static_cast<float>(elements[1]), static_cast<float>(elements[2]),
                                   static_cast<float>(elements[3]), static_cast<float>(elements[4]), static_cast<float>(elements[5]));
        matrix.Multiply(&step, Gdiplus::MatrixOrderAppend);
        if (bCentered)
            matrix.Translate(static_cast<float>(ptCenter.x), static_cast<float>(ptCenter.y), Gdiplus::MatrixOrderAppend);
    }
}
}  // namespace

LPVOID CKVXPGraphicsManagerGdiPlus::CreateBrush(const CKVXPBrush& brushIn)
{
    if (m_pParent != NULL)
        return m_pParent->CreateBrush(brushIn);

    const CKVXPBrush& brush = m_bShadow ? m_brShadow : brushIn;
    if (brush.GetNativeHandle() != NULL)
        return IsSameManagerTree(this, brush.GetManager()) ? brush.GetNativeHandle() : NULL;
    return CreateBrushNatives(brush);
}

LPVOID CKVXPGraphicsManagerGdiPlus::CreateBrushNatives(const CKVXPBrush& brush)
{
    if (brush.GetImage() != NULL && !brush.GetImage()->IsNull())
    {
        if (auto* pImage = static_cast<Gdiplus::Image*>(CreateImage(*brush.GetImage())))
        {
            const float fOpacity = static_cast<float>(std::clamp(brush.GetOpacity(), 0.0, 1.0));
            Gdiplus::TextureBrush* pTexture = CreateTextureBrushWithOpacity(pImage, Gdiplus::WrapModeTile, fOpacity);
            brush.SetNativeHandle(this, pTexture);
            return pTexture;
        }
    }

    if (brush.GetGradientType() == CKVXPBrush::BRUSH_GRADIENT_BEVEL)
    {
        CKVXPColor colorPale, colorDark;
        GetBevelColors(brush.GetColor(), colorPale, colorDark);
        const double dblOpacity = brush.GetOpacity();
        Gdiplus::Brush* pTop = CreateGradientBrush(
            CKVXPBrush(brush.GetColor(), CKVXPColor(1.0, 1.0, 1.0), CKVXPBrush::BRUSH_GRADIENT_VERTICAL, dblOpacity));
        Gdiplus::Brush* pBottom =
            CreateGradientBrush(CKVXPBrush(colorDark, brush.GetColor(), CKVXPBrush::BRUSH_GRADIENT_VERTICAL, dblOpacity));
        Gdiplus::Brush* pDiagonal = CreateGradientBrush(CKVXPBrush(colorDark, colorPale, CKVXPBrush::BRUSH_GRADIENT_DIAGONAL_LEFT, dblOpacity));
        brush.SetNativeHandle(this, pTop, pBottom, pDiagonal);
        return pTop;
    }

    Gdiplus::Brush* pNative = CreateGradientBrush(brush);
    if (pNative != NULL)
        brush.SetNativeHandle(this, pNative);
    return pNative;
}

Gdiplus::Brush* CKVXPGraphicsManagerGdiPlus::CreateGradientBrush(const CKVXPBrush& brush)
{
    const int nType = brush.GetGradientType();
    const double dblOpacity = brush.GetOpacity();
    const Gdiplus::Color col1 = GdiPlusBrushColor(brush.GetColor(), dblOpacity);
    const Gdiplus::Color col2 = GdiPlusBrushColor(brush.GetGradientColor(), dblOpacity);
    const CKVXPGradientStopArray arrStops = PadGradientStops(brush.GetGradientStops());

    std::vector<Gdiplus::Color> colors;
    std::vector<float> positions;
    for (INT_PTR i = 0; i < arrStops.GetSize(); ++i)
    {
        colors.push_back(GdiPlusBrushColor(arrStops[i].color, dblOpacity));
        positions.push_back(static_cast<float>(arrStops[i].dblOffset));
    }

    if (nType == CKVXPBrush::BRUSH_GRADIENT_NONE)
        return new Gdiplus::SolidBrush(col1);

    if ((nType >= CKVXPBrush::BRUSH_GRADIENT_VERTICAL && nType <= CKVXPBrush::BRUSH_GRADIENT_CENTER_HORIZONTAL) ||
        nType == CKVXPBrush::BRUSH_GRADIENT_PIPE_HORIZONTAL || nType == CKVXPBrush::BRUSH_GRADIENT_PIPE_VERTICAL)
    {
        auto* pLine = new Gdiplus::LinearGradientBrush(Gdiplus::PointF(0.0f, 0.0f), Gdiplus::PointF(1.0f, 0.0f),
                                                       colors.empty() ? col2 : colors.front(), colors.empty() ? col1 : colors.back());
        pLine->SetWrapMode(Gdiplus::WrapModeTile);
        if (colors.empty() && (nType == CKVXPBrush::BRUSH_GRADIENT_CENTER_VERTICAL || nType == CKVXPBrush::BRUSH_GRADIENT_CENTER_HORIZONTAL))
        {
            colors = {col2, col1, col2};
            positions = {0.0f, 0.5f, 1.0f};
        }
        else if (colors.empty() && (nType == CKVXPBrush::BRUSH_GRADIENT_PIPE_HORIZONTAL || nType == CKVXPBrush::BRUSH_GRADIENT_PIPE_VERTICAL))
        {
            CKVXPColor colorPipe = brush.GetGradientColor();
            if (static_cast<COLORREF>(colorPipe) == RGB(255, 255, 255))
            {
                colorPipe = brush.GetColor();
                colorPipe.MakeLighter(0.5);
            }
            colors = {col1, GdiPlusBrushColor(colorPipe, dblOpacity), col1};
            positions = {0.0f, nType == CKVXPBrush::BRUSH_GRADIENT_PIPE_HORIZONTAL ? 0.7f : 0.3f, 1.0f};
        }
        if (!colors.empty())
            pLine->SetInterpolationColors(colors.data(), positions.data(), static_cast<INT>(colors.size()));
        pLine->SetWrapMode(brush.GetSpreadMethod() == CKVXPBrush::SpreadReflect ? Gdiplus::WrapModeTileFlipXY : Gdiplus::WrapModeTile);
        return pLine;
    }

    if (nType >= CKVXPBrush::BRUSH_GRADIENT_RADIAL_TOP && nType <= CKVXPBrush::BRUSH_GRADIENT_RADIAL_BOTTOM_RIGHT)
    {
        Gdiplus::GraphicsPath path;
        path.AddEllipse(-1.0f, -1.0f, 2.0f, 2.0f);
        auto* pRadial = new Gdiplus::PathGradientBrush(&path);
        if (colors.empty())
        {
            pRadial->SetCenterColor(col2);
            INT nCount = 1;
            if (path.GetPointCount() > 0)
                pRadial->SetSurroundColors(&col1, &nCount);
            pRadial->SetCenterPoint(RadialCentreOffset(nType));
        }
        else
        {
            // GDI+ counts from the edge to the centre.
            std::reverse(colors.begin(), colors.end());
            std::reverse(positions.begin(), positions.end());
            for (float& fPosition : positions)
                fPosition = 1.0f - fPosition;
            pRadial->SetInterpolationColors(colors.data(), positions.data(), static_cast<INT>(colors.size()));
            pRadial->SetCenterPoint(Gdiplus::PointF(0.0f, 0.0f));
        }
        pRadial->SetWrapMode(Gdiplus::WrapModeClamp);
        return pRadial;
    }
    return NULL;
}

BOOL CKVXPGraphicsManagerGdiPlus::DestroyBrush(const CKVXPBrush& brush)
{
    for (LPVOID pNative : {brush.GetNativeHandle(), brush.GetNativeHandle2(), brush.GetNativeHandle3()})
        delete static_cast<Gdiplus::Brush*>(pNative);
    if (brush.GetManager() != NULL)
        brush.GetManager()->RemoveResource(const_cast<CKVXPBrush*>(&brush));
    brush.ClearNativeHandle();
    return TRUE;
}

void CKVXPGraphicsManagerGdiPlus::SetBrushOpacity(const CKVXPBrush& brush)
{
    if (brush.GetNativeHandle() == NULL)
        return;
    DestroyBrush(brush);
    CreateBrush(brush);
}

void CKVXPGraphicsManagerGdiPlus::PrepareBrushForBounds(const CKVXPBrush& brush, Gdiplus::Brush* pNative, const CKVXPRect& rectShape)
{
    const BOOL bImage = brush.GetImage() != NULL && !brush.GetImage()->IsNull();
    const int nType = brush.GetGradientType();
    if ((!bImage && (nType == CKVXPBrush::BRUSH_GRADIENT_NONE || nType == CKVXPBrush::BRUSH_GRADIENT_BEVEL)) || m_bShadow || pNative == NULL)
        return;

    const CKVXPRect rect = m_rectGradientBounds.IsRectEmpty() ? rectShape : m_rectGradientBounds;
    if (pNative->GetType() == Gdiplus::BrushTypeTextureFill)
    {
        // Image tiles start at the shape's top-left corner.
        static_cast<Gdiplus::TextureBrush*>(pNative)->TranslateTransform(static_cast<float>(rect.left), static_cast<float>(rect.top),
                                                                         Gdiplus::MatrixOrderAppend);
        return;
    }
    // A solid colour standing in for an image that could not be made needs no placing.
    if (pNative->GetType() != Gdiplus::BrushTypeLinearGradient && pNative->GetType() != Gdiplus::BrushTypePathGradient)
        return;

    const double w = rect.Width(), h = rect.Height();
    const CKVXPPoint ptMiddle = rect.CenterPoint();
    CKVXPPoint pt1, pt2, ptCenter = ptMiddle;
    double rx = w * kHalfSqrt2, ry = h * kHalfSqrt2;
    BOOL bFocus = FALSE;
    Gdiplus::PointF ptFocus;

    if (brush.GetGradientStops().IsEmpty())
    {
        switch (nType)
        {
        case CKVXPBrush::BRUSH_GRADIENT_VERTICAL:
        case CKVXPBrush::BRUSH_GRADIENT_CENTER_VERTICAL:
        case CKVXPBrush::BRUSH_GRADIENT_PIPE_VERTICAL:
            pt1 = CKVXPPoint(ptMiddle.x, rect.top);
            pt2 = CKVXPPoint(ptMiddle.x, rect.bottom);
            break;
        case CKVXPBrush::BRUSH_GRADIENT_HORIZONTAL:
        case CKVXPBrush::BRUSH_GRADIENT_CENTER_HORIZONTAL:
        case CKVXPBrush::BRUSH_GRADIENT_PIPE_HORIZONTAL:
            pt1 = CKVXPPoint(rect.right, ptMiddle.y);
            pt2 = CKVXPPoint(rect.left, ptMiddle.y);
            break;
        case CKVXPBrush::BRUSH_GRADIENT_DIAGONAL_LEFT:
            pt1 = CKVXPPoint(rect.left, rect.top);
            pt2 = CKVXPPoint(rect.right, rect.bottom);
            break;
        case CKVXPBrush::BRUSH_GRADIENT_DIAGONAL_RIGHT:
            pt1 = CKVXPPoint(rect.right, rect.top);
            pt2 = CKVXPPoint(rect.left, rect.bottom);
            break;
        default:
            break;
        }
    }
    else
    {
        const CKVXPGradientPoint& gp1 = brush.GetGradientPoint1();
        const CKVXPGradientPoint& gp2 = brush.GetGradientPoint2();
        pt1 = CKVXPPoint(ResolveGradientCoordinate(gp1.x, gp1.nAbsoluteUnits & CKVXPGradientPoint::AbsoluteX, rect.left, w),
                         ResolveGradientCoordinate(gp1.y, gp1.nAbsoluteUnits & CKVXPGradientPoint::AbsoluteY, rect.top, h));
        pt2 = CKVXPPoint(ResolveGradientCoordinate(gp2.x, gp2.nAbsoluteUnits & CKVXPGradientPoint::AbsoluteX, rect.left, w),
                         ResolveGradientCoordinate(gp2.y, gp2.nAbsoluteUnits & CKVXPGradientPoint::AbsoluteY, rect.top, h));
        if (pNative->GetType() == Gdiplus::BrushTypePathGradient)
        {
            const CKVXPGradientPoint& gp3 = brush.GetGradientPoint3();
            rx = (gp3.nAbsoluteUnits & CKVXPGradientPoint::AbsoluteX) ? gp3.x : w * gp3.x * 0.01;
            ry = (gp3.nAbsoluteUnits & CKVXPGradientPoint::AbsoluteY) ? gp3.y : h * gp3.y * 0.01;
            if (rx == 0.0)
                rx = w / 2.0;
            if (ry == 0.0)
                ry = h / 2.0;
            ptCenter = pt1;
            bFocus = TRUE;
            ptFocus = Gdiplus::PointF(static_cast<float>((pt2.x - pt1.x) / rx), static_cast<float>((pt2.y - pt1.y) / ry));
        }
    }

    Gdiplus::Matrix matrixGradient;
    BuildGradientTransform(brush, rect, matrixGradient);

    if (pNative->GetType() == Gdiplus::BrushTypeLinearGradient)
    {
        auto* pLine = static_cast<Gdiplus::LinearGradientBrush*>(pNative);
        const double dx = pt2.x - pt1.x, dy = pt2.y - pt1.y;
        const float fLength = static_cast<float>(std::hypot(dx, dy));
        Gdiplus::Matrix rotation;
        rotation.Rotate(static_cast<float>(GetDirectionAngle(dy, dx) * 180.0 / std::numbers::pi));
        pLine->MultiplyTransform(&rotation, Gdiplus::MatrixOrderAppend);
        pLine->ScaleTransform(fLength, fLength, Gdiplus::MatrixOrderAppend);
        pLine->TranslateTransform(static_cast<float>(pt1.x), static_cast<float>(pt1.y), Gdiplus::MatrixOrderAppend);
        if (!matrixGradient.IsIdentity())
            pLine->MultiplyTransform(&matrixGradient, Gdiplus::MatrixOrderAppend);
        return;
    }

    auto* pRadial = static_cast<Gdiplus::PathGradientBrush*>(pNative);
    if (bFocus)
        pRadial->SetCenterPoint(ptFocus);

    // Under a world transform that enlarges, the placement is not compensated; one that shrinks
    // shrinks the translation with it.
    Gdiplus::Matrix matrixWorld;
    if (m_pGraphics != NULL)
        m_pGraphics->GetTransform(&matrixWorld);
    Gdiplus::PointF pts[3] = {Gdiplus::PointF(0.0f, 0.0f), Gdiplus::PointF(1.0f, 0.0f), Gdiplus::PointF(0.0f, 1.0f)};
    matrixWorld.TransformPoints(pts, 3);
    const float sx = std::min(1.0f, static_cast<float>(std::hypot(pts[1].X - pts[0].X, pts[1].Y - pts[0].Y)));
    const float sy = std::min(1.0f, static_cast<float>(std::hypot(pts[2].X - pts[0].X, pts[2].Y - pts[0].Y)));

    pRadial->ScaleTransform(static_cast<float>(rx), static_cast<float>(ry), Gdiplus::MatrixOrderAppend);
    pRadial->TranslateTransform(static_cast<float>(ptCenter.x) * sx, static_cast<float>(ptCenter.y) * sy, Gdiplus::MatrixOrderAppend);
    float elements[6] = {};
    matrixGradient.GetElements(elements);
    const Gdiplus::Matrix matrixScaled(elements[0], elements[1], elements[2], elements[3], elements[4] * sx, elements[5] * sy);
    pRadial->MultiplyTransform(&matrixScaled, Gdiplus::MatrixOrderAppend);
}

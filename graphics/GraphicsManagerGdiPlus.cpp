#include "mfc/mfc.h"

#include "graphics/GraphicsManagerGdiPlus.h"

#include "core/GlobalData.h"
#include "core/PaintDC.h"
#include "graphics/ComplexGeometry.h"
#include "graphics/GdiPlusSupport.h"
#include "graphics/GraphicsManagerGdiPlusScopes.h"
#include "themes/DrawHelper.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <numbers>

IMPLEMENT_DYNCREATE(CKVXPGraphicsManagerGdiPlus, CKVXPGraphicsManager)

BOOL CKVXPGraphicsManagerGdiPlus::m_bLoadImageFilesFromMemory = FALSE;

namespace
{
CKVXPGdiPlusStartup g_gdiPlusStartupRecord;

constexpr DWORD kGdiPlusFeatures = 63;

float SnapToPixelCentre(double dbl)
{
    return static_cast<float>(static_cast<int>(dbl) + 0.5);
}

// The angle of the point seen from the centre, in degrees counter-clockwise on the screen.
double GdiPlusAngleFromCentre(const CKVXPPoint& ptCenter, const CKVXPPoint& pt)
{
    return GetDirectionAngle(ptCenter.y - pt.y, pt.x - ptCenter.x) * 180.0 / std::numbers::pi;
}
}  // namespace

// --- Life cycle ------------------------------------------------------------------------------

CKVXPGraphicsManagerGdiPlus::CKVXPGraphicsManagerGdiPlus(CDC* pDC, BOOL bAllowDoubleBuffer, CKVXPGraphicsManagerParams* /*pParams*/)
{
    m_nType = TypeGdiPlus;
    m_dwFeatures = kGdiPlusFeatures;
    StartupGdiPlus();
    BindDC(pDC, bAllowDoubleBuffer);
    if (pDC != NULL)
        BeginDraw();
}

CKVXPGraphicsManagerGdiPlus::CKVXPGraphicsManagerGdiPlus(const CKVXPRect& rectDest, CKVXPImage* pImageDest)
    : CKVXPGraphicsManager(rectDest, pImageDest)
{
    m_nType = TypeGdiPlus;
    m_dwFeatures = kGdiPlusFeatures;
}

CKVXPGraphicsManagerGdiPlus::CKVXPGraphicsManagerGdiPlus(const CKVXPRect& rectDest, CBitmap* pBitmapDest)
    : CKVXPGraphicsManager(rectDest, pBitmapDest)
{
    m_nType = TypeGdiPlus;
    m_dwFeatures = kGdiPlusFeatures;
}

CKVXPGraphicsManagerGdiPlus::~CKVXPGraphicsManagerGdiPlus()
{
    EndDraw();
    while (!m_lstTransforms.IsEmpty())
        delete m_lstTransforms.RemoveTail();
    DestroyResources(FALSE);
    m_dcMem.DeleteDC();
    m_bmpOffScreen.DeleteObject();
}

CKVXPGdiPlusStartup& AFXAPI CKVXPGraphicsManagerGdiPlus::GetStartup()
{
    return g_gdiPlusStartupRecord;
}

BOOL AFXAPI CKVXPGraphicsManagerGdiPlus::StartupGdiPlus()
{
    return g_gdiPlusStartupRecord.Startup(FALSE);
}

void AFXAPI CKVXPGraphicsManagerGdiPlus::ShutdownGdiPlus()
{
    g_gdiPlusStartupRecord.Shutdown();
}

BOOL CKVXPGraphicsManagerGdiPlus::IsAvailable() const
{
    return CKVXPGdiPlusStartup::GetStartupCount() > 0;
}

CKVXPGraphicsManager* CKVXPGraphicsManagerGdiPlus::CreateImageOffScreenManager(const CKVXPRect& rect, CKVXPImage& image)
{
    if (m_pDCBound == NULL || rect.Width() == 0.0 || rect.Height() == 0.0)
        return NULL;

    CKVXPGraphicsManagerGdiPlus* pManager = new CKVXPGraphicsManagerGdiPlus(rect, &image);
    pManager->InheritSettings(this, FALSE);
    if (pManager->BeginDraw())
        return pManager;
    delete pManager;
    return NULL;
}

CKVXPGraphicsManager* CKVXPGraphicsManagerGdiPlus::CreateBitmapOffScreenManager(const CKVXPRect& rect, CBitmap* pBitmap, BOOL bNoBackgroundCopy)
{
    if (rect.Width() == 0.0 || rect.Height() == 0.0)
        return NULL;

    CKVXPGraphicsManagerGdiPlus* pManager = new CKVXPGraphicsManagerGdiPlus(rect, pBitmap);
    pManager->InheritSettings(this, bNoBackgroundCopy);
    if (pManager->BeginDraw())
        return pManager;
    delete pManager;
    return NULL;
}

void CKVXPGraphicsManagerGdiPlus::BindDCWithRect(CDC* pDC, const CKVXPRect& /*rect*/)
{
    BindDC(pDC, TRUE);
}

void CKVXPGraphicsManagerGdiPlus::BindDC(CDC* pDC, BOOL bAllowDoubleBuffer)
{
    if (IsOffScreen())
        return;

    m_pDCBound = pDC;
    m_bDoubleBuffer = FALSE;
    if (pDC == NULL || !bAllowDoubleBuffer || pDC->IsPrinting())
        return;
    const CWnd* pWnd = CWnd::FromHandle(::WindowFromDC(pDC->GetSafeHdc()));
    m_bDoubleBuffer = pWnd != NULL && pWnd->GetSafeHwnd() != NULL;
}

BOOL CKVXPGraphicsManagerGdiPlus::BeginDraw()
{
    if (m_pGraphics != NULL)
        return FALSE;

    if (!IsOffScreen())
    {
        if (m_pDCBound == NULL)
            return FALSE;
        if (m_bDoubleBuffer)
        {
            m_pPaintBuffer = new CKVXPBufferedDC(*m_pDCBound, CWnd::FromHandle(::WindowFromDC(m_pDCBound->GetSafeHdc())), 0,
                                                 m_dblBufferScale > 0.0 ? m_dblBufferScale : 1.0);
            m_pDCDraw = m_pPaintBuffer->GetDC();
        }
        else
        {
            m_pDCDraw = m_pDCBound;
        }
    }
    else
    {
        const int cx = static_cast<int>(m_rectDest.right - m_rectDest.left);
        const int cy = static_cast<int>(m_rectDest.bottom - m_rectDest.top);
        if (cx <= 0 || cy <= 0)
            return FALSE;

        if (m_dcMem.GetSafeHdc() == NULL)
            m_dcMem.Attach(::CreateCompatibleDC(NULL));
        const HBITMAP hDib = CKVXPDrawHelper::CreateDib32(CSize(cx, cy), NULL);
        if (hDib == NULL)
            return FALSE;
        m_bmpOffScreen.DeleteObject();
        m_bmpOffScreen.Attach(hDib);
        m_pBitmapPrev = m_dcMem.SelectObject(&m_bmpOffScreen);
        m_dcMem.FillSolidRect(0, 0, cx, cy, RGB(0, 0, 0));

        // An image layer starts from what lies under it.
        const auto* pParent = DYNAMIC_DOWNCAST(CKVXPGraphicsManagerGdiPlus, m_pParent);
        if (!m_bNoBackgroundCopy && m_pImageDest != NULL && pParent != NULL && pParent->m_pDCDraw != NULL)
        {
            if (pParent->m_pGraphics != NULL)
                pParent->m_pGraphics->Flush(Gdiplus::FlushIntentionSync);
            m_dcMem.BitBlt(0, 0, cx, cy, pParent->m_pDCDraw, static_cast<int>(m_rectDest.left), static_cast<int>(m_rectDest.top), SRCCOPY);
        }
        m_pDCDraw = &m_dcMem;
    }

    m_pGraphics = new Gdiplus::Graphics(m_pDCDraw->GetSafeHdc());
    m_pGraphics->SetPixelOffsetMode(Gdiplus::PixelOffsetModeHighQuality);
    m_pGraphics->SetPageUnit(Gdiplus::UnitPixel);
    EnableAntialiasing(TRUE);
    return TRUE;
}

void CKVXPGraphicsManagerGdiPlus::EndDraw()
{
    ReleaseClipArea();
    delete m_pGraphics;
    m_pGraphics = NULL;
    delete m_pPaintBuffer;
    m_pPaintBuffer = NULL;

    if (m_pBitmapPrev != NULL)
    {
        m_dcMem.SelectObject(m_pBitmapPrev);
        m_pBitmapPrev = NULL;
    }

    if (m_bmpOffScreen.GetSafeHandle() != NULL)
    {
        m_dcMem.DeleteDC();
        if (m_pImageDest != NULL)
        {
            // The image's old native object may come from another back end: its owner releases it.
            m_pImageDest->Destroy(TRUE);
            if (Gdiplus::Bitmap* pBitmap = Gdiplus::Bitmap::FromHBITMAP(static_cast<HBITMAP>(m_bmpOffScreen.GetSafeHandle()), NULL))
                m_pImageDest->SetNativeHandle(this, pBitmap);
            m_bmpOffScreen.DeleteObject();
        }
        else if (m_pBitmapDest != NULL)
        {
            m_pBitmapDest->DeleteObject();
            m_pBitmapDest->Attach(m_bmpOffScreen.Detach());
        }
    }
    m_pDCDraw = NULL;
}

// --- Conversions and the drawing protocol ------------------------------------------------------

Gdiplus::PointF CKVXPGraphicsManagerGdiPlus::ConvertPoint(const CKVXPPoint& pt, BOOL bSnap) const
{
    Gdiplus::PointF ptF(bSnap ? SnapToPixelCentre(pt.x) : static_cast<float>(pt.x), bSnap ? SnapToPixelCentre(pt.y) : static_cast<float>(pt.y));
    if (m_bShadow)
    {
        ptF.X += static_cast<float>(m_ptShadowOffset.x);
        ptF.Y += static_cast<float>(m_ptShadowOffset.y);
    }
    return ptF;
}

Gdiplus::RectF CKVXPGraphicsManagerGdiPlus::ConvertRect(const CKVXPRect& rect, BOOL bSnap) const
{
    const Gdiplus::PointF ptMin = ConvertPoint(CKVXPPoint(std::min(rect.left, rect.right), std::min(rect.top, rect.bottom)), bSnap);
    const Gdiplus::PointF ptMax = ConvertPoint(CKVXPPoint(std::max(rect.left, rect.right), std::max(rect.top, rect.bottom)), bSnap);
    return Gdiplus::RectF(ptMin.X, ptMin.Y, ptMax.X - ptMin.X, ptMax.Y - ptMin.Y);
}

int CKVXPGraphicsManagerGdiPlus::GetMatrixOrder() const
{
    return m_bTransformPending ? Gdiplus::MatrixOrderAppend : Gdiplus::MatrixOrderPrepend;
}

Gdiplus::Pen* CKVXPGraphicsManagerGdiPlus::CreatePen(Gdiplus::Brush* pBrush, double dblWidth, const CKVXPStrokeStyle* pStrokeStyle) const
{
    Gdiplus::Pen* pPen = new Gdiplus::Pen(pBrush, static_cast<float>(dblWidth));
    if (pPen->GetLastStatus() != Gdiplus::Ok)
    {
        delete pPen;
        return NULL;
    }
    if (pStrokeStyle == NULL || pStrokeStyle->IsDefault())
        return pPen;

    pPen->SetDashStyle(static_cast<Gdiplus::DashStyle>(pStrokeStyle->GetDashStyle()));
    const CKVXPFloatArray& arrDashes = pStrokeStyle->GetDashes();
    if (pStrokeStyle->GetDashStyle() == CKVXPStrokeStyle::DASH_STYLE_CUSTOM && !arrDashes.IsEmpty())
        pPen->SetDashPattern(arrDashes.GetData(), static_cast<INT>(arrDashes.GetSize()));
    pPen->SetDashCap(static_cast<Gdiplus::DashCap>(pStrokeStyle->GetDashCap()));
    pPen->SetDashOffset(pStrokeStyle->GetDashOffset());
    pPen->SetStartCap(static_cast<Gdiplus::LineCap>(pStrokeStyle->GetStartCap()));
    pPen->SetEndCap(static_cast<Gdiplus::LineCap>(pStrokeStyle->GetEndCap()));
    pPen->SetLineJoin(static_cast<Gdiplus::LineJoin>(pStrokeStyle->GetLineJoin()));
    pPen->SetMiterLimit(pStrokeStyle->GetMiterLimit());
    return pPen;
}

void CKVXPGraphicsManagerGdiPlus::PaintWithBrush(const CKVXPBrush& brush, const CKVXPRect* pBounds, const CKVXPGdiPlusStroke* pStroke,
                                                 const std::function<void(Gdiplus::Brush*, Gdiplus::Pen*)>& paint)
{
    if (m_pGraphics == NULL || brush.IsEmpty())
        return;

    CBrushOpacityScope opacity(this, brush);
    Gdiplus::Brush* pNative = static_cast<Gdiplus::Brush*>(CreateBrush(brush));
    if (pNative == NULL)
        return;

    CBrushTransformScope brushTransform(pNative);
    if (pBounds != NULL)
        PrepareBrushForBounds(brush, pNative, *pBounds);

    Gdiplus::Pen* pPen = NULL;
    if (pStroke != NULL)
    {
        pPen = CreatePen(pNative, pStroke->dblWidth, pStroke->pStyle);
        if (pPen == NULL)
            return;
    }

    {
        COriginOffsetScope origin(this);
        paint(pNative, pPen);
    }
    delete pPen;
}

// --- Primitives ------------------------------------------------------------------------------

void CKVXPGraphicsManagerGdiPlus::Clear(const CKVXPColor& color)
{
    if (m_pGraphics == NULL)
        return;
    if (color.IsEmpty())
    {
        const COLORREF clr = GetGlobalData()->m_clrWindow;
        m_pGraphics->Clear(Gdiplus::Color(255, GetRValue(clr), GetGValue(clr), GetBValue(clr)));
        return;
    }
    auto toByte = [](double dbl) { return static_cast<BYTE>(std::clamp(dbl * 255.0, 0.0, 255.0)); };
    m_pGraphics->Clear(Gdiplus::Color(toByte(color.a), toByte(color.r), toByte(color.g), toByte(color.b)));
}

void CKVXPGraphicsManagerGdiPlus::DrawLine(const CKVXPPoint& ptFrom, const CKVXPPoint& ptTo, const CKVXPBrush& brush, double dblLineWidth,
                                           const CKVXPStrokeStyle* pStrokeStyle)
{
    const CKVXPRect rectBounds(ptFrom.x, ptFrom.y, ptTo.x, ptTo.y);
    const BOOL bSnap = SnapLinesToPixels && (std::fabs(ptFrom.x - ptTo.x) < 0.1 || std::fabs(ptFrom.y - ptTo.y) < 0.1);
    const CKVXPGdiPlusStroke stroke{dblLineWidth, pStrokeStyle};
    PaintWithBrush(brush, &rectBounds, &stroke, [&](Gdiplus::Brush*, Gdiplus::Pen* pPen) {
        m_pGraphics->DrawLine(pPen, ConvertPoint(ptFrom, bSnap), ConvertPoint(ptTo, bSnap));
    });
}

void CKVXPGraphicsManagerGdiPlus::DrawLines(const CKVXPPointsArray& arPoints, const CKVXPBrush& brush, double dblLineWidth,
                                            const CKVXPStrokeStyle* pStrokeStyle)
{
    if (arPoints.GetSize() < 2)
        return;
    const CKVXPGdiPlusStroke stroke{dblLineWidth, pStrokeStyle};
    PaintWithBrush(brush, NULL, &stroke, [&](Gdiplus::Brush*, Gdiplus::Pen* pPen) {
        for (INT_PTR i = 1; i < arPoints.GetSize(); ++i)
            m_pGraphics->DrawLine(pPen, ConvertPoint(arPoints[i - 1]), ConvertPoint(arPoints[i]));
    });
}

void CKVXPGraphicsManagerGdiPlus::DrawScatter(const CKVXPPointsArray& arPoints, const CKVXPBrush& brush, double dblPointSize, UINT /*nStyle*/)
{
    if (arPoints.IsEmpty())
        return;
    const CKVXPGdiPlusStroke stroke{std::max(1.0, dblPointSize * 0.25), NULL};
    PaintWithBrush(brush, NULL, &stroke, [&](Gdiplus::Brush*, Gdiplus::Pen* pPen) {
        for (INT_PTR i = 0; i < arPoints.GetSize(); ++i)
        {
            const CKVXPPoint& pt = arPoints[i];
            m_pGraphics->DrawLine(pPen, ConvertPoint(CKVXPPoint(pt.x - dblPointSize, pt.y)), ConvertPoint(CKVXPPoint(pt.x + dblPointSize, pt.y)));
            m_pGraphics->DrawLine(pPen, ConvertPoint(CKVXPPoint(pt.x, pt.y - dblPointSize)), ConvertPoint(CKVXPPoint(pt.x, pt.y + dblPointSize)));
        }
    });
}

void CKVXPGraphicsManagerGdiPlus::DrawRectangle(const CKVXPRect& rect, const CKVXPBrush& brush, double dblLineWidth,
                                                const CKVXPStrokeStyle* pStrokeStyle)
{
    const CKVXPGdiPlusStroke stroke{dblLineWidth, pStrokeStyle};
    PaintWithBrush(brush, &rect, &stroke, [&](Gdiplus::Brush*, Gdiplus::Pen* pPen) {
        m_pGraphics->DrawRectangle(pPen, ConvertRect(rect, SnapRectanglesToPixels));
    });
}

void CKVXPGraphicsManagerGdiPlus::FillRectangle(const CKVXPRect& rect, const CKVXPBrush& brush)
{
    if (m_pGraphics == NULL || brush.IsEmpty())
        return;
    if (brush.GetGradientType() == CKVXPBrush::BRUSH_GRADIENT_BEVEL)
    {
        if (CreateBrush(brush) != NULL)
            FillBeveledRectangle(rect, brush, 3, FALSE);
        return;
    }
    PaintWithBrush(brush, &rect, NULL, [&](Gdiplus::Brush* pBrush, Gdiplus::Pen*) { m_pGraphics->FillRectangle(pBrush, ConvertRect(rect)); });
}

void CKVXPGraphicsManagerGdiPlus::DrawRoundedRectangle(const CKVXPRoundedRect& rect, const CKVXPBrush& brush, double dblLineWidth,
                                                       const CKVXPStrokeStyle* pStrokeStyle)
{
    const CKVXPGdiPlusStroke stroke{dblLineWidth, pStrokeStyle};
    PaintWithBrush(brush, &rect.rect, &stroke, [&](Gdiplus::Brush*, Gdiplus::Pen* pPen) {
        if (Gdiplus::GraphicsPath* pPath =
                CreateRoundedRectanglePath(ConvertRect(rect.rect), static_cast<float>(rect.radiusX), static_cast<float>(rect.radiusY)))
        {
            m_pGraphics->DrawPath(pPen, pPath);
            delete pPath;
        }
    });
}

void CKVXPGraphicsManagerGdiPlus::FillRoundedRectangle(const CKVXPRoundedRect& rect, const CKVXPBrush& brush)
{
    PaintWithBrush(brush, &rect.rect, NULL, [&](Gdiplus::Brush* pBrush, Gdiplus::Pen*) {
        if (Gdiplus::GraphicsPath* pPath =
                CreateRoundedRectanglePath(ConvertRect(rect.rect), static_cast<float>(rect.radiusX), static_cast<float>(rect.radiusY)))
        {
            m_pGraphics->FillPath(pBrush, pPath);
            delete pPath;
        }
    });
}

void CKVXPGraphicsManagerGdiPlus::DrawEllipse(const CKVXPEllipse& ellipse, const CKVXPBrush& brush, double dblLineWidth,
                                              const CKVXPStrokeStyle* pStrokeStyle)
{
    if (!(ellipse.radiusX > 0.0 && ellipse.radiusY > 0.0))
        return;
    const CKVXPRect rectBounds(ellipse.point.x - ellipse.radiusX, ellipse.point.y - ellipse.radiusY, ellipse.point.x + ellipse.radiusX,
                               ellipse.point.y + ellipse.radiusY);
    const CKVXPGdiPlusStroke stroke{dblLineWidth, pStrokeStyle};
    PaintWithBrush(brush, &rectBounds, &stroke,
                   [&](Gdiplus::Brush*, Gdiplus::Pen* pPen) { m_pGraphics->DrawEllipse(pPen, ConvertRect(rectBounds)); });
}

void CKVXPGraphicsManagerGdiPlus::FillEllipse(const CKVXPEllipse& ellipse, const CKVXPBrush& brush)
{
    if (!(ellipse.radiusX > 0.0 && ellipse.radiusY > 0.0))
        return;
    if (brush.GetGradientType() == CKVXPBrush::BRUSH_GRADIENT_BEVEL)
    {
        FillBevelledEllipse(ellipse, brush);
        return;
    }
    const CKVXPRect rectBounds(ellipse.point.x - ellipse.radiusX, ellipse.point.y - ellipse.radiusY, ellipse.point.x + ellipse.radiusX,
                               ellipse.point.y + ellipse.radiusY);
    PaintWithBrush(brush, &rectBounds, NULL,
                   [&](Gdiplus::Brush* pBrush, Gdiplus::Pen*) { m_pGraphics->FillEllipse(pBrush, ConvertRect(rectBounds)); });
}

// The whole ellipse in the bevel's diagonal shade, then a slightly smaller one in its top light.
void CKVXPGraphicsManagerGdiPlus::FillBevelledEllipse(const CKVXPEllipse& ellipse, const CKVXPBrush& brush)
{
    if (m_pGraphics == NULL || brush.IsEmpty())
        return;
    CBrushOpacityScope opacity(this, brush);
    if (CreateBrush(brush) == NULL || brush.GetNativeHandle3() == NULL)
        return;

    const double dblInset = 0.05 * std::min(ellipse.radiusX, ellipse.radiusY);
    const CKVXPEllipse inner(ellipse.point, ellipse.radiusX - dblInset, ellipse.radiusY - dblInset);
    const CKVXPEllipse* parts[] = {&ellipse, &inner};
    Gdiplus::Brush* natives[] = {static_cast<Gdiplus::Brush*>(brush.GetNativeHandle3()), static_cast<Gdiplus::Brush*>(brush.GetNativeHandle())};
    for (int i = 0; i < 2; ++i)
    {
        const CKVXPEllipse& part = *parts[i];
        if (!(part.radiusX > 0.0 && part.radiusY > 0.0))
            continue;
        const CKVXPRect rectBounds(part.point.x - part.radiusX, part.point.y - part.radiusY, part.point.x + part.radiusX,
                                   part.point.y + part.radiusY);
        CBrushTransformScope brushTransform(natives[i]);
        CKVXPBrush brushFit(brush.GetColor(), brush.GetGradientColor(), i == 0 ? CKVXPBrush::BRUSH_GRADIENT_DIAGONAL_LEFT : CKVXPBrush::BRUSH_GRADIENT_VERTICAL);
        PrepareBrushForBounds(brushFit, natives[i], rectBounds);
        COriginOffsetScope origin(this);
        m_pGraphics->FillEllipse(natives[i], ConvertRect(rectBounds));
    }
}

void CKVXPGraphicsManagerGdiPlus::DrawArc(const CKVXPEllipse& ellipse, double dblStartAngle, double dblFinishAngle, BOOL bIsClockwise,
                                          const CKVXPBrush& brush, double dblLineWidth, const CKVXPStrokeStyle* pStrokeStyle)
{
    if (!(ellipse.radiusX > 0.0 && ellipse.radiusY > 0.0))
        return;
    const double dblStart = NormalizeAngleDegrees(dblStartAngle);
    double dblSweep = NormalizeAngleDegrees(dblFinishAngle) - dblStart;
    if (bIsClockwise && dblSweep > 0.0)
        dblSweep -= 360.0;
    else if (!bIsClockwise && dblSweep < 0.0)
        dblSweep += 360.0;

    const CKVXPRect rectBounds(ellipse.point.x - ellipse.radiusX, ellipse.point.y - ellipse.radiusY, ellipse.point.x + ellipse.radiusX,
                               ellipse.point.y + ellipse.radiusY);
    const CKVXPGdiPlusStroke stroke{dblLineWidth, pStrokeStyle};
    PaintWithBrush(brush, &rectBounds, &stroke, [&](Gdiplus::Brush*, Gdiplus::Pen* pPen) {
        m_pGraphics->DrawArc(pPen, ConvertRect(rectBounds), static_cast<float>(360.0 - dblStart), static_cast<float>(-dblSweep));
    });
}

void CKVXPGraphicsManagerGdiPlus::DrawArcBetweenPoints(const CKVXPPoint& ptFrom, const CKVXPPoint& ptTo, CKVXPSize sizeRadius, BOOL bIsClockwise,
                                                       BOOL bIsLargeArc, const CKVXPBrush& brush, double dblLineWidth,
                                                       const CKVXPStrokeStyle* pStrokeStyle)
{
    const CKVXPArcSegment arc(ptTo, sizeRadius, bIsClockwise, bIsLargeArc, 0.0);
    BOOL bLarge = bIsLargeArc;
    CKVXPSize sizeArc;
    const CKVXPPoint ptCenter = arc.GetCenter(ptFrom, bLarge, sizeArc);
    if (sizeArc.width == 0.0 || sizeArc.height == 0.0)
    {
        DrawLine(ptFrom, ptTo, brush, dblLineWidth, pStrokeStyle);
        return;
    }
    DrawArc(CKVXPEllipse(ptCenter, sizeArc.width, sizeArc.height), GdiPlusAngleFromCentre(ptCenter, ptFrom), GdiPlusAngleFromCentre(ptCenter, ptTo),
            bIsClockwise, brush, dblLineWidth, pStrokeStyle);
}

// Gradient and image brushes fit the manager's gradient bounds, else the geometry's own; NULL for
// brushes that need no fitting.
const CKVXPRect* CKVXPGraphicsManagerGdiPlus::GetGeometryFitBounds(const CKVXPGeometry& geometry, const CKVXPBrush& brush, CKVXPRect& rect)
{
    const BOOL bImage = brush.GetImage() != NULL && !brush.GetImage()->IsNull();
    const int nType = brush.GetGradientType();
    if (!bImage && (nType == CKVXPBrush::BRUSH_GRADIENT_NONE || nType == CKVXPBrush::BRUSH_GRADIENT_BEVEL))
        return NULL;
    rect = m_rectGradientBounds;
    if (rect.IsRectEmpty())
        GetGeometryBoundingRect(geometry, rect);
    return &rect;
}

void CKVXPGraphicsManagerGdiPlus::DrawGeometry(const CKVXPGeometry& geometry, const CKVXPBrush& brush, double dblLineWidth,
                                               const CKVXPStrokeStyle* pStrokeStyle)
{
    const CKVXPGdiPlusStroke stroke{dblLineWidth, pStrokeStyle};
    PaintGeometry(geometry, brush, &stroke);
}

void CKVXPGraphicsManagerGdiPlus::FillGeometry(const CKVXPGeometry& geometry, const CKVXPBrush& brush)
{
    PaintGeometry(geometry, brush, NULL);
}

// Outlines the geometry with a stroke (regions have no outline), else fills it.
void CKVXPGraphicsManagerGdiPlus::PaintGeometry(const CKVXPGeometry& geometry, const CKVXPBrush& brush, const CKVXPGdiPlusStroke* pStroke)
{
    if (m_pGraphics == NULL || brush.IsEmpty())
        return;
    const auto* pNative = static_cast<GdiPlusNativeGeometry*>(CreateGeometry(geometry));
    if (pNative == NULL)
        return;

    CKVXPRect rectBounds;
    PaintWithBrush(brush, GetGeometryFitBounds(geometry, brush, rectBounds), pStroke, [&](Gdiplus::Brush* pBrush, Gdiplus::Pen* pPen) {
        if (pPen != NULL && !pNative->bRegion)
            m_pGraphics->DrawPath(pPen, pNative->pPath);
        else if (pPen == NULL && pNative->bRegion)
            m_pGraphics->FillRegion(pBrush, pNative->pRegion);
        else if (pPen == NULL)
            m_pGraphics->FillPath(pBrush, pNative->pPath);
    });
    // A path made during the shadow pass lies at the shadow's place.
    if (m_bShadow)
        DestroyGeometry(geometry);
}

// --- Clipping and antialiasing -----------------------------------------------------------------

BOOL CKVXPGraphicsManagerGdiPlus::SetClipArea(const CKVXPGeometry& geometry, int nCombineMode)
{
    if (m_pGraphics == NULL)
        return FALSE;
    const auto* pNative = static_cast<GdiPlusNativeGeometry*>(CreateGeometry(geometry));
    if (pNative == NULL)
        return FALSE;

    const Gdiplus::CombineMode mode =
        nCombineMode >= RGN_AND && nCombineMode <= RGN_DIFF ? static_cast<Gdiplus::CombineMode>(nCombineMode) : Gdiplus::CombineModeReplace;
    COriginOffsetScope origin(this);
    const Gdiplus::Status status =
        pNative->bRegion ? m_pGraphics->SetClip(pNative->pRegion, mode) : m_pGraphics->SetClip(pNative->pPath, mode);
    return status == Gdiplus::Ok;
}

void CKVXPGraphicsManagerGdiPlus::ReleaseClipArea()
{
    if (m_pGraphics != NULL)
        m_pGraphics->ResetClip();
}

void CKVXPGraphicsManagerGdiPlus::EnableAntialiasing(BOOL bEnable)
{
    if (m_pGraphics != NULL)
        m_pGraphics->SetSmoothingMode(bEnable ? Gdiplus::SmoothingModeAntiAlias : Gdiplus::SmoothingModeNone);
}

BOOL CKVXPGraphicsManagerGdiPlus::IsAntialiasingEnabled() const
{
    return m_pGraphics != NULL && m_pGraphics->GetSmoothingMode() != Gdiplus::SmoothingModeNone;
}

// --- World transform -------------------------------------------------------------------------

void CKVXPGraphicsManagerGdiPlus::PushTransform()
{
    if (m_pGraphics == NULL)
        return;
    Gdiplus::Matrix* pMatrix = new Gdiplus::Matrix;
    m_pGraphics->GetTransform(pMatrix);
    m_lstTransforms.AddTail(pMatrix);
}

BOOL CKVXPGraphicsManagerGdiPlus::PopTransform()
{
    if (m_pGraphics == NULL || m_lstTransforms.IsEmpty())
        return FALSE;
    Gdiplus::Matrix* pMatrix = m_lstTransforms.RemoveTail();
    m_pGraphics->SetTransform(pMatrix);
    delete pMatrix;
    return TRUE;
}

void CKVXPGraphicsManagerGdiPlus::ResetTransform()
{
    if (m_pGraphics != NULL)
        m_pGraphics->ResetTransform();
    CKVXPGraphicsManager::ResetTransform();
}

void CKVXPGraphicsManagerGdiPlus::SetRotateTransform(double dblAngle, const CKVXPPoint& ptCenter)
{
    if (m_pGraphics == NULL || dblAngle == 0.0)
        return;
    CKVXPPoint ptPivot(ptCenter.x == DBL_MAX ? 0.0 : ptCenter.x, ptCenter.y == DBL_MAX ? 0.0 : ptCenter.y);
    if (m_bShadow)
        ptPivot += m_ptShadowOffset;
    const float cx = static_cast<float>(ptPivot.x), cy = static_cast<float>(ptPivot.y);

    Gdiplus::Matrix matrix;
    m_pGraphics->GetTransform(&matrix);
    const auto order = static_cast<Gdiplus::MatrixOrder>(GetMatrixOrder());
    // Prepend order builds the product from the right; append order from the left.
    const float first = order == Gdiplus::MatrixOrderPrepend ? 1.0f : -1.0f;
    matrix.Translate(first * cx, first * cy, order);
    matrix.Rotate(static_cast<float>(-dblAngle), order);
    matrix.Translate(-first * cx, -first * cy, order);
    m_pGraphics->SetTransform(&matrix);
}

void CKVXPGraphicsManagerGdiPlus::SetScaleTransform(CKVXPSize sizeScale, const CKVXPPoint& ptCenter)
{
    if (m_pGraphics != NULL)
    {
        Gdiplus::Matrix matrix;
        m_pGraphics->GetTransform(&matrix);
        const auto order = static_cast<Gdiplus::MatrixOrder>(GetMatrixOrder());
        const float sx = static_cast<float>(sizeScale.width), sy = static_cast<float>(sizeScale.height);
        if (ptCenter == CKVXPPoint(-1.0, -1.0, 0.0))
        {
            matrix.Scale(sx, sy, order);
        }
        else
        {
            const float first = order == Gdiplus::MatrixOrderPrepend ? 1.0f : -1.0f;
            const float cx = static_cast<float>(ptCenter.x), cy = static_cast<float>(ptCenter.y);
            matrix.Translate(first * cx, first * cy, order);
            matrix.Scale(sx, sy, order);
            matrix.Translate(-first * cx, -first * cy, order);
        }
        m_pGraphics->SetTransform(&matrix);
    }
    CKVXPGraphicsManager::SetScaleTransform(sizeScale, ptCenter);
}

void CKVXPGraphicsManagerGdiPlus::SetTranslateTransform(CKVXPSize sizeOffset)
{
    if (m_pGraphics == NULL)
        return;
    Gdiplus::Matrix matrix;
    m_pGraphics->GetTransform(&matrix);
    matrix.Translate(static_cast<float>(sizeOffset.width), static_cast<float>(sizeOffset.height),
                     static_cast<Gdiplus::MatrixOrder>(GetMatrixOrder()));
    m_pGraphics->SetTransform(&matrix);
}

BOOL CKVXPGraphicsManagerGdiPlus::ApplyTransform(const CKVXPTransform& transform)
{
    if (m_pGraphics == NULL || transform.m_Matrix.IsEmpty())
        return FALSE;
    float elements[6] = {};
    for (INT_PTR i = 0; i < 6 && i < transform.m_Matrix.GetSize(); ++i)
        elements[i] = static_cast<float>(transform.m_Matrix[i]);
    const Gdiplus::Matrix matrix(elements[0], elements[1], elements[2], elements[3], elements[4], elements[5]);
    m_pGraphics->MultiplyTransform(&matrix, static_cast<Gdiplus::MatrixOrder>(GetMatrixOrder()));
    return TRUE;
}

void CKVXPGraphicsManagerGdiPlus::GetTransform(CKVXPTransform& transform)
{
    transform.Reset();
    if (m_pGraphics == NULL)
        return;
    transform.SetIdentity();
    Gdiplus::Matrix matrix;
    m_pGraphics->GetTransform(&matrix);
    float elements[6] = {};
    matrix.GetElements(elements);
    for (int i = 0; i < 6; ++i)
        transform.m_Matrix[i] = elements[i];
}

void CKVXPGraphicsManagerGdiPlus::TransformPoint(CKVXPPoint& pt)
{
    if (m_pGraphics == NULL)
        return;
    Gdiplus::Matrix matrix;
    m_pGraphics->GetTransform(&matrix);
    Gdiplus::PointF ptF(static_cast<float>(pt.x), static_cast<float>(pt.y));
    matrix.TransformPoints(&ptF, 1);
    pt.x = ptF.X;
    pt.y = ptF.Y;
}

BOOL CKVXPGraphicsManagerGdiPlus::SetMirrorTransform(const CKVXPRect& rect)
{
    if (m_pGraphics == NULL)
        return FALSE;
    Gdiplus::Matrix matrix;
    m_pGraphics->GetTransform(&matrix);
    const Gdiplus::Matrix mirror(-1.0f, 0.0f, 0.0f, 1.0f, static_cast<float>(rect.left + rect.right), 0.0f);
    matrix.Multiply(&mirror, Gdiplus::MatrixOrderAppend);
    m_pGraphics->SetTransform(&matrix);
    return TRUE;
}

#include "mfc/mfc.h"

#include "graphics/GraphicsManagerGDI.h"

#include "core/GlobalData.h"
#include "core/PaintDC.h"
#include "core/Utilities.h"
#include "graphics/ComplexGeometry.h"
#include "graphics/GeometryGroup.h"
#include "graphics/GradientPalette.h"
#include "graphics/PolygonGeometry.h"
#include "graphics/ShapeGeometry.h"
#include "graphics/SplineGeometry.h"
#include "graphics/TextFormat.h"
#include "themes/DrawHelper.h"
#include "themes/ImageStrip.h"
#include "themes/PngImage.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

IMPLEMENT_DYNCREATE(CKVXPGraphicsManagerGDI, CKVXPGraphicsManager)

BOOL CKVXPGraphicsManagerGDI::s_bTransparency = FALSE;

namespace
{
int Truncate(double dbl)
{
    return static_cast<int>(dbl);
}

CRect TruncateRect(const CKVXPRect& rect)
{
    return CRect(Truncate(rect.left), Truncate(rect.top), Truncate(rect.right), Truncate(rect.bottom));
}

// Selects a GDI object into both DCs of a CDC and puts the previous ones back on destruction.
class CSelectBoth
{
public:
    CSelectBoth(CDC* pDC, HGDIOBJ hObject) : m_pDC(pDC)
    {
        if (m_pDC->m_hDC != m_pDC->m_hAttribDC)
            m_hOldOutput = ::SelectObject(m_pDC->m_hDC, hObject);
        if (m_pDC->m_hAttribDC != NULL)
            m_hOldAttrib = ::SelectObject(m_pDC->m_hAttribDC, hObject);
    }
    ~CSelectBoth()
    {
        if (m_hOldOutput != NULL)
            ::SelectObject(m_pDC->m_hDC, m_hOldOutput);
        if (m_hOldAttrib != NULL)
            ::SelectObject(m_pDC->m_hAttribDC, m_hOldAttrib);
    }
    CSelectBoth(const CSelectBoth&) = delete;
    CSelectBoth& operator=(const CSelectBoth&) = delete;

private:
    CDC* m_pDC;
    HGDIOBJ m_hOldOutput = NULL;
    HGDIOBJ m_hOldAttrib = NULL;
};

// Dashed lines keep their gaps unfilled.
class CTransparentGaps
{
public:
    CTransparentGaps(CDC* pDC, const CKVXPStrokeStyle* pStrokeStyle) : m_pDC(pDC)
    {
        if (pStrokeStyle != NULL && pStrokeStyle->GetDashStyle() != 0)
            m_nOldMode = m_pDC->SetBkMode(TRANSPARENT);
    }
    ~CTransparentGaps()
    {
        if (m_nOldMode != 0)
            m_pDC->SetBkMode(m_nOldMode);
    }
    CTransparentGaps(const CTransparentGaps&) = delete;
    CTransparentGaps& operator=(const CTransparentGaps&) = delete;

private:
    CDC* m_pDC;
    int m_nOldMode = 0;
};

// A pen selected for one outline, with dashed gaps kept clear.
class CPenScope
{
public:
    CPenScope(CDC* pDC, HPEN hPen, const CKVXPStrokeStyle* pStrokeStyle) : m_gaps(pDC, pStrokeStyle), m_pen(pDC, hPen) {}

private:
    CTransparentGaps m_gaps;
    CSelectBoth m_pen;
};

const double kDegreesPerRadian = 57.29577951308232;

// A format naming neither a size nor a family takes the user-interface font.
BOOL GetUserInterfaceLogFont(const CKVXPTextFormat& textFormat, LOGFONTW& lf)
{
    if (textFormat.GetFontSize() != 0.0f || !textFormat.GetFontFamily().IsEmpty())
        return FALSE;
    CFont* pFont = GetUtilities()->GetRegularFont(AfxGetMainWnd());
    return pFont != NULL && pFont->GetSafeHandle() != NULL && ::GetObjectW(pFont->GetSafeHandle(), sizeof(lf), &lf) != 0;
}

// The screen angle (degrees, y up) of the point seen from the centre; a level point gives 0 or -180.
double AngleFromCenterDegrees(const CKVXPPoint& ptCenter, const CKVXPPoint& pt)
{
    const double dy = ptCenter.y - pt.y;
    const double dx = pt.x - ptCenter.x;
    if (dy == 0.0)
        return dx >= 0.0 ? 0.0 : -180.0;
    return std::atan2(dy, dx) * kDegreesPerRadian;
}

CRect EllipseBoundsTruncated(const CKVXPPoint& ptCenter, double rx, double ry)
{
    return TruncateRect(CKVXPRect(ptCenter.x - rx, ptCenter.y - ry, ptCenter.x + rx, ptCenter.y + ry));
}

// The background of a layer that does not copy what lies beneath it: black with an alpha of 1. GDI
// writes an alpha of 0 into every pixel it draws, while alpha blending of images keeps a real alpha.
constexpr DWORD GDILayerBackgroundPixel = 0x01000000;

void FillGDILayerBackground(DWORD* pPixels, int nCount)
{
    std::fill(pPixels, pPixels + nCount, GDILayerBackgroundPixel);
}

// Pixels GDI drew become opaque, untouched background transparent, blended pixels stay as they are.
void ResolveGDILayerAlpha(HBITMAP hBitmap)
{
    DIBSECTION ds{};
    if (::GetObject(hBitmap, sizeof(ds), &ds) != sizeof(ds) || ds.dsBm.bmBits == NULL || ds.dsBm.bmBitsPixel != 32)
        return;
    ::GdiFlush();
    DWORD* pPixels = static_cast<DWORD*>(ds.dsBm.bmBits);
    const int nCount = ds.dsBm.bmWidth * std::abs(ds.dsBm.bmHeight);
    for (int i = 0; i < nCount; i++)
    {
        if ((pPixels[i] & 0xFF000000) == 0)
            pPixels[i] |= 0xFF000000;
        else if (pPixels[i] == GDILayerBackgroundPixel)
            pPixels[i] = 0;
    }
}

void RoundPoints(const CKVXPPointsArray& arPoints, CArray<POINT, const POINT&>& arResult)
{
    arResult.SetSize(arPoints.GetSize());
    for (INT_PTR i = 0; i < arPoints.GetSize(); i++)
        arResult[i] = POINT{CKVXPGraphicsManagerGDI::RoundCoordinate(arPoints[i].x), CKVXPGraphicsManagerGDI::RoundCoordinate(arPoints[i].y)};
}
}  // namespace

CKVXPGraphicsManagerGDI::CKVXPGraphicsManagerGDI(CDC* pDC, BOOL bDoubleBuffering, CKVXPGraphicsManagerParams* /*pParams*/)
{
    ResetState();
    BindDC(pDC, bDoubleBuffering);
    if (pDC != NULL)
        BeginDraw();
}

CKVXPGraphicsManagerGDI::CKVXPGraphicsManagerGDI(const CKVXPRect& rectDest, CKVXPImage* pImageDest)
    : CKVXPGraphicsManager(rectDest, pImageDest)
{
    ResetState();
    m_bAxisSnapping = TRUE;
}

CKVXPGraphicsManagerGDI::CKVXPGraphicsManagerGDI(const CKVXPRect& rectDest, CBitmap* pBitmapDest)
    : CKVXPGraphicsManager(rectDest, pBitmapDest)
{
    ResetState();
    m_bAxisSnapping = TRUE;
}

CKVXPGraphicsManagerGDI::~CKVXPGraphicsManagerGDI()
{
    EndDraw();
    DestroyResources(FALSE);
    m_bmpDib.DeleteObject();
    m_dcMem.DeleteDC();
}

void CKVXPGraphicsManagerGDI::ResetState()
{
    m_nType = TypeGDI;
    m_bInheritedSetting = FALSE;
    m_pDCBound = NULL;
    m_pDCDraw = NULL;
    m_pPaintBuffer = NULL;
    m_pDrawHelper = NULL;
    m_bDoubleBuffering = FALSE;
    m_hbmpPrev = NULL;
    m_bAntialiasing = TRUE;
    m_bAxisSnapping = FALSE;
}

void AFXAPI CKVXPGraphicsManagerGDI::EnableTransparency(BOOL bEnable)
{
    s_bTransparency = GetGlobalData()->m_bOsAlphaBlending ? bEnable : FALSE;
}

int AFXAPI CKVXPGraphicsManagerGDI::RoundCoordinate(double dbl)
{
    const int n = Truncate(dbl - 0.5);
    return dbl - n >= 0.5 ? Truncate(dbl + 0.5) : n;
}

CKVXPGraphicsManager* CKVXPGraphicsManagerGDI::CreateBitmapOffScreenManager(const CKVXPRect& rect, CBitmap* pBitmap, BOOL bNoBackgroundCopy)
{
    if (m_pDCBound == NULL || rect.IsRectEmpty())
        return NULL;

    CKVXPGraphicsManagerGDI* pManager = new CKVXPGraphicsManagerGDI(rect, pBitmap);
    pManager->InheritSettings(this, bNoBackgroundCopy);
    pManager->BeginDraw();
    return pManager;
}

void CKVXPGraphicsManagerGDI::SetOriginOffset(double x, double y)
{
    CKVXPGraphicsManager::SetOriginOffset(x, y);
    // GDI draws in device units, so the offset becomes the layer's window origin.
    if (m_pBitmapDest != NULL && m_dcMem.GetSafeHdc() != NULL)
        m_dcMem.SetWindowOrg(Truncate(x), Truncate(y));
}

void CKVXPGraphicsManagerGDI::BindDCWithRect(CDC* pDC, const CKVXPRect& /*rect*/)
{
    BindDC(pDC, TRUE);
}

void CKVXPGraphicsManagerGDI::BindDC(CDC* pDC, BOOL bDoubleBuffering)
{
    if (m_pImageDest != NULL || m_pBitmapDest != NULL)
        return;

    m_pDCBound = pDC;
    m_bDoubleBuffering = pDC != NULL && bDoubleBuffering && ::WindowFromDC(AfxGetSafeHdc(pDC)) != NULL && !pDC->IsPrinting();
}

BOOL CKVXPGraphicsManagerGDI::BeginDraw()
{
    m_bAxisSnapping = TRUE;
    if (m_pDrawHelper != NULL)
        return FALSE;

    if (m_pImageDest != NULL || m_pBitmapDest != NULL)
    {
        const int cx = Truncate(m_rectDest.right - m_rectDest.left);
        const int cy = Truncate(m_rectDest.bottom - m_rectDest.top);
        if (cx <= 0 || cy <= 0)
            return FALSE;

        if (m_dcMem.GetSafeHdc() == NULL && !m_dcMem.CreateCompatibleDC(NULL))
            return FALSE;

        LPVOID pBits = NULL;
        // Effect layers are bottom-up, as the effects read them.
        const BOOL bBottomUp = m_pImageDest != NULL || IsTransparentLayer();
        const HBITMAP hbmp = CKVXPDrawHelper::CreateDib32(CSize(cx, bBottomUp ? cy : -cy), &pBits);
        if (hbmp == NULL)
        {
            m_dcMem.DeleteDC();
            return FALSE;
        }
        m_bmpDib.DeleteObject();
        m_bmpDib.Attach(hbmp);
        m_hbmpPrev = ::SelectObject(m_dcMem.GetSafeHdc(), hbmp);
        if (IsTransparentLayer())
            FillGDILayerBackground(static_cast<DWORD*>(pBits), cx * cy);
        else
        {
            m_dcMem.FillSolidRect(0, 0, cx, cy, RGB(255, 255, 255));

            // A layer starts from what lies beneath it.
            if (m_pParent != NULL && m_pParent->IsKindOf(RUNTIME_CLASS(CKVXPGraphicsManagerGDI)))
            {
                CDC* pDCParent = static_cast<CKVXPGraphicsManagerGDI*>(m_pParent)->m_pDCDraw;
                if (pDCParent != NULL)
                    m_dcMem.BitBlt(0, 0, cx, cy, pDCParent, Truncate(m_rectDest.left), Truncate(m_rectDest.top), SRCCOPY);
            }
        }

        m_pDCDraw = &m_dcMem;
        if (m_pBitmapDest != NULL)
            m_dcMem.SetWindowOrg(Truncate(m_rectDest.left), Truncate(m_rectDest.top));
    }
    else if (m_bDoubleBuffering)
    {
        m_pPaintBuffer = new CKVXPBufferedDC(*m_pDCBound, CWnd::FromHandle(::WindowFromDC(AfxGetSafeHdc(m_pDCBound))), 0,
                                             m_dblBufferScale > 0.0 ? m_dblBufferScale : 1.0);
        m_pDCDraw = m_pPaintBuffer->GetDC();
    }
    else
    {
        m_pDCDraw = m_pDCBound;
    }

    if (m_pDCDraw == NULL)
        return FALSE;

    m_pDrawHelper = new CKVXPDrawHelper(*m_pDCDraw);
    return TRUE;
}

void CKVXPGraphicsManagerGDI::EndDraw()
{
    ReleaseClipArea();

    delete m_pDrawHelper;
    m_pDrawHelper = NULL;
    delete m_pPaintBuffer;
    m_pPaintBuffer = NULL;

    if (m_hbmpPrev != NULL)
    {
        ::SelectObject(m_dcMem.GetSafeHdc(), m_hbmpPrev);
        m_hbmpPrev = NULL;
    }

    if (m_bmpDib.GetSafeHandle() != NULL)
    {
        if (m_pImageDest != NULL)
        {
            m_dcMem.DeleteDC();
            if (CKVXPImageStrip* pStrip = static_cast<CKVXPImageStrip*>(CreateImage(*m_pImageDest)))
            {
                pStrip->Clear();
                pStrip->AddImage(static_cast<HBITMAP>(m_bmpDib.GetSafeHandle()), TRUE);
                pStrip->SetSingleImage(FALSE);
            }
            m_bmpDib.DeleteObject();
        }
        else if (m_pBitmapDest != NULL)
        {
            m_dcMem.DeleteDC();
            if (IsTransparentLayer())
                ResolveGDILayerAlpha(static_cast<HBITMAP>(m_bmpDib.GetSafeHandle()));
            m_pBitmapDest->DeleteObject();
            m_pBitmapDest->Attach(m_bmpDib.Detach());
        }
    }

    m_pDCDraw = NULL;
}

int AFXAPI CKVXPGraphicsManagerGDI::GetPenStyle(const CKVXPStrokeStyle* pStrokeStyle)
{
    if (pStrokeStyle == NULL)
        return PS_SOLID;
    switch (pStrokeStyle->GetDashStyle())
    {
    case 1:
        return PS_DASH;
    case 2:
        return PS_DOT;
    case 3:
        return PS_DASHDOT;
    case 4:
        return PS_DASHDOTDOT;
    default:
        return PS_SOLID;
    }
}

HPEN CKVXPGraphicsManagerGDI::GetPen(const CKVXPBrush& brush, double dblLineWidth, const CKVXPStrokeStyle* pStrokeStyle)
{
    int nWidth = RoundCoordinate(dblLineWidth);
    if (nWidth <= 0)
        nWidth = 1;
    const int nStyle = GetPenStyle(pStrokeStyle);

    if (brush.GetNativeHandle() != NULL && brush.GetPenWidth() == nWidth && brush.GetPenStyle() == nStyle)
        return static_cast<HPEN>(brush.GetNativeHandle());

    // Taken off the owner's list before release, so that a failed creation leaves no stale entry.
    if (brush.GetManager() != NULL)
        brush.GetManager()->RemoveResource(const_cast<CKVXPBrush*>(&brush));
    DestroyBrush(brush);

    const COLORREF clr = static_cast<COLORREF>(brush.GetColor());
    HPEN hPen = NULL;
    if (nWidth > 1 && nStyle != PS_SOLID)
    {
        LOGBRUSH lb{BS_SOLID, clr, 0};
        hPen = ::ExtCreatePen(PS_GEOMETRIC | nStyle, nWidth, &lb, 0, NULL);
    }
    else
    {
        hPen = ::CreatePen(nStyle, nWidth, clr);
    }
    if (hPen == NULL)
        return NULL;

    brush.SetNativeHandle(this, hPen);
    brush.SetPenCacheKey(nWidth, nStyle);
    return hPen;
}

BOOL CKVXPGraphicsManagerGDI::NeedDeviceCoordinates() const
{
    return m_pDCDraw != NULL && m_rectDest.left != m_rectDest.right && m_rectDest.top != m_rectDest.bottom && m_pBitmapDest != NULL;
}

void CKVXPGraphicsManagerGDI::DrawRoundedRectangle(const CKVXPRoundedRect& rect, const CKVXPBrush& brush, double dblLineWidth,
                                                   const CKVXPStrokeStyle* pStrokeStyle)
{
    if (!IsDrawing() || brush.IsEmpty())
        return;

    const HPEN hPen = GetPen(brush, dblLineWidth, pStrokeStyle);
    if (hPen == NULL)
        return;
    CPenScope pen(m_pDCDraw, hPen, pStrokeStyle);
    CSelectBoth nullBrush(m_pDCDraw, ::GetStockObject(NULL_BRUSH));
    ::RoundRect(m_pDCDraw->m_hDC, Truncate(rect.rect.left), Truncate(rect.rect.top), Truncate(rect.rect.right), Truncate(rect.rect.bottom),
                Truncate(rect.radiusX * 2.0), Truncate(rect.radiusY * 2.0));
}

BOOL CKVXPGraphicsManagerGDI::SetClipArea(const CKVXPGeometry& geometry, int nCombineMode)
{
    if (m_pDCDraw == NULL)
        return FALSE;
    const HRGN hRgn = static_cast<HRGN>(CreateGeometry(geometry));
    if (hRgn == NULL)
        return FALSE;

    int nResult = ERROR;
    if (m_pDCDraw->m_hDC != m_pDCDraw->m_hAttribDC)
        nResult = ::ExtSelectClipRgn(m_pDCDraw->m_hDC, hRgn, nCombineMode);
    if (m_pDCDraw->m_hAttribDC != NULL)
        nResult = ::ExtSelectClipRgn(m_pDCDraw->m_hAttribDC, hRgn, nCombineMode);
    return nResult != ERROR;
}

void CKVXPGraphicsManagerGDI::ReleaseClipArea()
{
    if (m_pDCDraw == NULL)
        return;
    if (m_pDCDraw->m_hDC != m_pDCDraw->m_hAttribDC)
        ::SelectClipRgn(m_pDCDraw->m_hDC, NULL);
    if (m_pDCDraw->m_hAttribDC != NULL)
        ::SelectClipRgn(m_pDCDraw->m_hAttribDC, NULL);
}

LPVOID CKVXPGraphicsManagerGDI::CreateGeometry(const CKVXPGeometry& geometry)
{
    if (geometry.GetNativeHandle() != NULL)
    {
        const CKVXPGraphicsManager* pOwner = geometry.GetManager();
        return pOwner != NULL && pOwner->GetRuntimeClass() == GetRuntimeClass() ? geometry.GetNativeHandle() : NULL;
    }

    const BOOL bDevice = NeedDeviceCoordinates();
    auto toDevice = [&](CRect& rect) {
        if (bDevice)
            ::LPtoDP(m_pDCDraw->m_hAttribDC, reinterpret_cast<LPPOINT>(&rect), 2);
    };

    HRGN hRgn = NULL;
    if (const auto* pRect = dynamic_cast<const CKVXPRoundedRectangleGeometry*>(&geometry))
    {
        CRect rect(RoundCoordinate(pRect->m_rect.left), RoundCoordinate(pRect->m_rect.top), RoundCoordinate(pRect->m_rect.right),
                   RoundCoordinate(pRect->m_rect.bottom));
        toDevice(rect);
        hRgn = ::CreateRoundRectRgn(rect.left, rect.top, rect.right, rect.bottom, RoundCoordinate(pRect->m_dblRadiusX * 2.0),
                                    RoundCoordinate(pRect->m_dblRadiusY * 2.0));
    }
    else if (const auto* pRectangle = dynamic_cast<const CKVXPRectangleGeometry*>(&geometry))
    {
        CRect rect(RoundCoordinate(pRectangle->m_rect.left), RoundCoordinate(pRectangle->m_rect.top),
                   RoundCoordinate(pRectangle->m_rect.right), RoundCoordinate(pRectangle->m_rect.bottom));
        toDevice(rect);
        hRgn = ::CreateRectRgnIndirect(&rect);
    }
    else if (const auto* pEllipse = dynamic_cast<const CKVXPEllipseGeometry*>(&geometry))
    {
        CRect rect(Truncate(pEllipse->m_ptCenter.x - pEllipse->m_dblRadiusX), Truncate(pEllipse->m_ptCenter.y - pEllipse->m_dblRadiusY),
                   Truncate(pEllipse->m_ptCenter.x + pEllipse->m_dblRadiusX), Truncate(pEllipse->m_ptCenter.y + pEllipse->m_dblRadiusY));
        toDevice(rect);
        hRgn = ::CreateEllipticRgnIndirect(&rect);
    }
    else
    {
        // Polygons, splines, paths, shapes and groups: the region of their flattened figures.
        if (const auto* pShape = dynamic_cast<const CKVXPShapeGeometry*>(&geometry))
            const_cast<CKVXPShapeGeometry*>(pShape)->BuildShape();
        CArray<CPoint, CPoint> arrPoints;
        CArray<int, int> arrCounts;
        geometry.GetPoints(arrPoints, arrCounts, bDevice, m_pDCDraw);
        if (!arrCounts.IsEmpty())
            hRgn = ::CreatePolyPolygonRgn(arrPoints.GetData(), arrCounts.GetData(), static_cast<int>(arrCounts.GetSize()),
                                          geometry.m_bWindingFill ? WINDING : ALTERNATE);
    }

    if (hRgn != NULL)
        geometry.SetNativeHandle(this, hRgn);
    return hRgn;
}

BOOL CKVXPGraphicsManagerGDI::DestroyGeometry(const CKVXPGeometry& geometry)
{
    if (geometry.GetNativeHandle() != NULL)
        ::DeleteObject(static_cast<HGDIOBJ>(geometry.GetNativeHandle()));
    geometry.ClearNativeHandle();
    return TRUE;
}

BOOL CKVXPGraphicsManagerGDI::GetGeometryBoundingRect(const CKVXPGeometry& geometry, CKVXPRect& rect)
{
    rect = CKVXPRect();
    const HRGN hRgn = static_cast<HRGN>(CreateGeometry(geometry));
    CRect rectBox;
    if (hRgn == NULL || ::GetRgnBox(hRgn, &rectBox) == ERROR)
        return FALSE;
    if (NeedDeviceCoordinates())
        ::DPtoLP(m_pDCDraw->m_hAttribDC, reinterpret_cast<LPPOINT>(&rectBox), 2);
    rect = CKVXPRect(rectBox);
    return TRUE;
}

LPVOID CKVXPGraphicsManagerGDI::CreateTextFormat(const CKVXPTextFormat& textFormat)
{
    if (m_pParent != NULL)
        return m_pParent->CreateTextFormat(textFormat);

    if (textFormat.GetNativeHandle() != NULL)
    {
        const CKVXPGraphicsManager* pOwner = textFormat.GetManager();
        if (pOwner == NULL || pOwner->GetRuntimeClass() != GetRuntimeClass())
            return NULL;
        // The font's escapement carries the drawing angle.
        if (!textFormat.IsAngleChanged())
            return textFormat.GetNativeHandle();
        textFormat.GetManager()->RemoveResource(const_cast<CKVXPTextFormat*>(&textFormat));
        DestroyTextFormat(textFormat);
    }

    LOGFONTW lf{};
    if (!GetUserInterfaceLogFont(textFormat, lf))
        textFormat.ToLogFont(lf);
    const HFONT hFont = ::CreateFontIndirectW(&lf);
    textFormat.ClearAngleChanged();
    if (hFont != NULL)
        textFormat.SetNativeHandle(this, hFont);
    return hFont;
}

BOOL CKVXPGraphicsManagerGDI::DestroyTextFormat(const CKVXPTextFormat& textFormat)
{
    if (textFormat.GetNativeHandle() != NULL)
        ::DeleteObject(static_cast<HGDIOBJ>(textFormat.GetNativeHandle()));
    textFormat.ClearNativeHandle();
    return TRUE;
}

LPVOID CKVXPGraphicsManagerGDI::CreateBrush(const CKVXPBrush& brush)
{
    if (m_pParent != NULL)
        return m_pParent->CreateBrush(brush);

    if (brush.GetNativeHandle() != NULL)
    {
        const CKVXPGraphicsManager* pOwner = brush.GetManager();
        if (pOwner == NULL || pOwner->GetRuntimeClass() != GetRuntimeClass())
            return NULL;
        if (brush.GetPenWidth() == 0)
            return brush.GetNativeHandle();
        brush.GetManager()->RemoveResource(const_cast<CKVXPBrush*>(&brush));
        DestroyBrush(brush);
    }

    const HBRUSH hbr = ::CreateSolidBrush(static_cast<COLORREF>(brush.GetColor()));
    if (hbr != NULL)
        brush.SetNativeHandle(this, hbr);
    return hbr;
}

void AFXAPI CKVXPGraphicsManagerGDI::ReleaseBrushGdiObjects(const CKVXPBrush& brush)
{
    for (LPVOID h : {brush.GetNativeHandle(), brush.GetNativeHandle2(), brush.GetNativeHandle3()})
    {
        if (h != NULL)
            ::DeleteObject(static_cast<HGDIOBJ>(h));
    }
    brush.SetPenCacheKey(0, 0);
}

BOOL CKVXPGraphicsManagerGDI::DestroyBrush(const CKVXPBrush& brush)
{
    ReleaseBrushGdiObjects(brush);
    brush.ReleaseImageStrip();
    brush.ClearNativeHandle();
    return TRUE;
}

void AFXAPI CKVXPGraphicsManagerGDI::AddBitmapToStrip(CKVXPImageStrip* pStrip, HBITMAP hbmp)
{
    pStrip->m_bMapTo3DColors = FALSE;
    pStrip->m_bCheckPremultiplied = TRUE;
    pStrip->AddImage(hbmp, TRUE, FALSE, FALSE);
}

void AFXAPI CKVXPGraphicsManagerGDI::LoadImageResource(CKVXPImageStrip* pStrip, const CKVXPImage& image, double& dblScale)
{
    LPCTSTR lpszType = NULL;
    const HINSTANCE hinst = FindImageResource(image, {_T("SVG"), _T("PNG"), RT_BITMAP}, lpszType);
    if (IsSvgResourceType(lpszType))
    {
        if (const HBITMAP hbmp = RenderSvgResource(image, hinst, dblScale); hbmp != NULL)
        {
            AddBitmapToStrip(pStrip, hbmp);
            ::DeleteObject(hbmp);
            // The picture was rendered at its final size.
            dblScale = 1.0;
        }
    }
    if (pStrip->GetImageWell() == NULL)
        pStrip->Load(image.GetResourceID(), hinst, FALSE, lpszType);
}

HBITMAP AFXAPI CKVXPGraphicsManagerGDI::CreateBitmapFromFileImage(const BYTE* pData, UINT nSize)
{
    auto readDword = [pData](UINT nOffset) {
        DWORD dw = 0;
        std::memcpy(&dw, pData + nOffset, sizeof(dw));
        return dw;
    };
    const UINT nFileHeader = sizeof(BITMAPFILEHEADER);
    if (pData == NULL || nSize <= 58 || pData[0] != 'B' || pData[1] != 'M')
        return NULL;
    const DWORD nBitsOffset = readDword(10);
    const DWORD nHeaderSize = readDword(nFileHeader);
    if (nBitsOffset >= nSize - 44 || nHeaderSize < sizeof(BITMAPINFOHEADER) || nHeaderSize > nSize - nFileHeader)
        return NULL;

    BITMAPINFOHEADER header;
    std::memcpy(&header, pData + nFileHeader, sizeof(header));
    const LONG cy = header.biHeight < 0 ? -header.biHeight : header.biHeight;
    const WORD nBits = header.biBitCount;
    const BOOL bKnownDepth = nBits == 1 || nBits == 4 || nBits == 8 || nBits == 16 || nBits == 24 || nBits == 32;
    const BOOL bKnownLayout = header.biCompression == BI_RGB || (header.biCompression == BI_BITFIELDS && (nBits == 16 || nBits == 32));
    // 32768 pixels each way is far beyond any picture worth drawing and keeps every size below in range.
    if (header.biWidth <= 0 || header.biWidth > 32768 || cy == 0 || cy > 32768 || header.biPlanes != 1 || !bKnownDepth || !bKnownLayout)
        return NULL;

    // The header, the masks and the colour table must all lie inside the buffer.
    UINT64 nColors = header.biClrUsed != 0 ? header.biClrUsed : (nBits <= 8 ? (1u << nBits) : 0);
    if (nColors > 256)
        return NULL;
    if (header.biCompression == BI_BITFIELDS && nHeaderSize == sizeof(BITMAPINFOHEADER))
        nColors += 3;
    const UINT64 nInfoSize = nHeaderSize + nColors * sizeof(RGBQUAD);
    if (nFileHeader + nInfoSize > nSize)
        return NULL;

    // A DWORD-aligned copy of the header and table for CreateDIBSection.
    CArray<DWORD, DWORD> arrInfo;
    arrInfo.SetSize(static_cast<INT_PTR>((nInfoSize + 3) / 4));
    std::memcpy(arrInfo.GetData(), pData + nFileHeader, static_cast<size_t>(nInfoSize));

    LPVOID pBits = NULL;
    const HBITMAP hbmp = ::CreateDIBSection(NULL, reinterpret_cast<BITMAPINFO*>(arrInfo.GetData()), DIB_RGB_COLORS, &pBits, NULL, 0);
    if (hbmp == NULL || pBits == NULL)
    {
        if (hbmp != NULL)
            ::DeleteObject(hbmp);
        return NULL;
    }
    const UINT64 nStride = (static_cast<UINT64>(header.biWidth) * nBits + 31) / 32 * 4;
    const UINT64 nImageSize = nStride * static_cast<UINT64>(cy);
    std::memcpy(pBits, pData + nBitsOffset, static_cast<size_t>(std::min<UINT64>(nImageSize, nSize - nBitsOffset)));
    return hbmp;
}

HBITMAP AFXAPI CKVXPGraphicsManagerGDI::CreateBitmapFromMemory(const BYTE* pData, UINT nSize)
{
    HBITMAP hbmp = NULL;
    CKVXPPngImage png;
    if (png.LoadFromBuffer(pData, nSize))
        hbmp = static_cast<HBITMAP>(png.Detach());
    else
        hbmp = CreateBitmapFromFileImage(pData, nSize);
    if (hbmp != NULL)
        CKVXPImageStrip::PremultiplyAlpha(hbmp, TRUE);
    return hbmp;
}

LPVOID CKVXPGraphicsManagerGDI::CreateImage(const CKVXPImage& image)
{
    if (image.GetNativeHandle() != NULL)
    {
        const CKVXPGraphicsManager* pOwner = image.GetManager();
        return pOwner != NULL && pOwner->GetRuntimeClass() == GetRuntimeClass() ? image.GetNativeHandle() : NULL;
    }

    double dblScale = image.IsScaleByDpi() ? GetUtilities()->GetDpiScale(AfxGetMainWnd()) : 1.0;
    CKVXPImageStrip* pStrip = new CKVXPImageStrip;
    pStrip->m_bMapTo3DColors = image.IsMapTo3DColors();

    if (image.GetResourceID() != 0)
    {
        LoadImageResource(pStrip, image, dblScale);
    }
    else if (image.GetIcon() != NULL)
    {
        // The strip takes the icon at the size the image names, else at the icon's own.
        CSize sizeIcon = image.GetIconSize();
        if (sizeIcon.cx <= 0 || sizeIcon.cy <= 0)
            GetUtilities()->GetIconSize(&sizeIcon, image.GetIcon());
        pStrip->m_sizeImage = sizeIcon;
        pStrip->AddIcon(image.GetIcon(), image.IsIconAlpha());
    }
    else if (image.GetBitmap() != NULL)
    {
        AddBitmapToStrip(pStrip, image.GetBitmap());
    }
    else if (image.GetData() != NULL && image.GetDataLength() > 0)
    {
        HBITMAP hbmp = RenderSvgData(image, dblScale);
        if (hbmp != NULL)
            dblScale = 1.0;
        else
            hbmp = CreateBitmapFromMemory(image.GetData(), image.GetDataLength());
        if (hbmp != NULL)
        {
            AddBitmapToStrip(pStrip, hbmp);
            ::DeleteObject(hbmp);
        }
    }
    else if (!image.GetPath().IsEmpty())
    {
        pStrip->LoadFromFile(image.GetPath());
    }
    pStrip->SetSingleImage(FALSE);

    if (pStrip->GetImageWell() != NULL)
        ApplyImageEffects(image, pStrip->GetImageWell());
    ResizeImageStrip(pStrip, Truncate(image.GetDestSize().width), Truncate(image.GetDestSize().height), dblScale);

    image.SetNativeHandle(this, pStrip);
    return pStrip;
}

BOOL AFXAPI CKVXPGraphicsManagerGDI::ResizeImageStrip(CKVXPImageStrip* pStrip, int nWidth, int nHeight, double dblScale)
{
    const BOOL bNoSize = nWidth == 0 || nHeight == 0;
    if (bNoSize && dblScale == 1.0)
        return TRUE;
    CSize sizeCurrent;
    pStrip->GetImageSize(&sizeCurrent);
    if (sizeCurrent.cx == 0 && sizeCurrent.cy == 0)
        return TRUE;

    const CSize sizeNew = bNoSize ? CSize(Truncate(dblScale * sizeCurrent.cx + 0.5), Truncate(dblScale * sizeCurrent.cy + 0.5))
                                  : CSize(nWidth, nHeight);
    if (sizeNew == sizeCurrent)
        return TRUE;

    CDC dcMem;
    LPVOID pBits = NULL;
    const HBITMAP hbmp = pStrip->GetBitsPerPixel() == 32 ? CKVXPDrawHelper::CreateDib32(sizeNew, &pBits)
                                                         : CKVXPDrawHelper::CreateDib24(sizeNew, &pBits);
    if (hbmp == NULL)
        return FALSE;
    if (!dcMem.CreateCompatibleDC(NULL))
    {
        ::DeleteObject(hbmp);
        return FALSE;
    }
    const HGDIOBJ hOld = ::SelectObject(dcMem.GetSafeHdc(), hbmp);
    dcMem.FillSolidRect(0, 0, sizeNew.cx, sizeNew.cy, RGB(0, 0, 0));
    dcMem.SetStretchBltMode(HALFTONE);
    pStrip->DrawAligned(&dcMem, CRect(CPoint(0, 0), sizeNew), 0, 3, 3, CRect(CPoint(0, 0), sizeCurrent), 255, FALSE, 0);
    ::SelectObject(dcMem.GetSafeHdc(), hOld);

    pStrip->Clear();
    pStrip->AddImage(hbmp, TRUE, FALSE, FALSE);
    pStrip->SetSingleImage(FALSE);
    ::DeleteObject(hbmp);
    return TRUE;
}

BOOL CKVXPGraphicsManagerGDI::DestroyImage(const CKVXPImage& image)
{
    delete static_cast<CKVXPImageStrip*>(image.GetNativeHandle());
    image.ClearNativeHandle();
    return TRUE;
}

BOOL CKVXPGraphicsManagerGDI::CopyImage(const CKVXPImage& imageSrc, CKVXPImage& imageDest, const CKVXPRect& rectSrc)
{
    CKVXPImageStrip* pStripSrc = static_cast<CKVXPImageStrip*>(CreateImage(imageSrc));
    if (pStripSrc == NULL)
        return FALSE;
    imageDest.Destroy(TRUE);
    CKVXPImageStrip* pStripDest = new CKVXPImageStrip;

    if (!rectSrc.IsRectEmpty())
    {
        CSize sizeImage;
        pStripSrc->GetImageSize(&sizeImage);
        CRect rectPart;
        if (!rectPart.IntersectRect(TruncateRect(rectSrc), CRect(CPoint(0, 0), sizeImage)))
        {
            delete pStripDest;
            return FALSE;
        }

        // A 32-bit picture, so that the part keeps its transparency.
        LPVOID pBits = NULL;
        const HBITMAP hbmp = CKVXPDrawHelper::CreateDib32(rectPart.Size(), &pBits);
        CDC dcMem;
        if (hbmp == NULL || !dcMem.CreateCompatibleDC(NULL))
        {
            if (hbmp != NULL)
                ::DeleteObject(hbmp);
            delete pStripDest;
            return FALSE;
        }
        const HGDIOBJ hOld = ::SelectObject(dcMem.GetSafeHdc(), hbmp);
        dcMem.FillSolidRect(0, 0, rectPart.Width(), rectPart.Height(), RGB(0, 0, 0));
        pStripSrc->DrawAligned(&dcMem, CRect(CPoint(0, 0), rectPart.Size()), 0, 0, 0, rectPart, 255, FALSE, 0);
        ::SelectObject(dcMem.GetSafeHdc(), hOld);
        pStripDest->AddImage(hbmp, TRUE, FALSE, FALSE);
        pStripDest->SetSingleImage(FALSE);
        ::DeleteObject(hbmp);
    }
    else if (!pStripSrc->CopyTo(*pStripDest))
    {
        delete pStripDest;
        return FALSE;
    }
    imageDest.SetNativeHandle(this, pStripDest);
    return TRUE;
}

CKVXPSize CKVXPGraphicsManagerGDI::GetImageSize(const CKVXPImage& image)
{
    // An empty strip still names its default cell size: an image without a picture has none.
    const CKVXPImageStrip* pStrip = static_cast<CKVXPImageStrip*>(CreateImage(image));
    if (pStrip == NULL || pStrip->GetImageWell() == NULL)
        return CKVXPSize();
    CSize size;
    pStrip->GetImageSize(&size);
    return CKVXPSize(size.cx, size.cy);
}

void CKVXPGraphicsManagerGDI::DrawImage(const CKVXPImage& image, const CKVXPPoint& ptDest, const CKVXPSize& sizeDest, double dblOpacity,
                                        int /*nInterpolationMode*/, const CKVXPRect& rectSrc)
{
    if (m_pDCDraw == NULL)
        return;
    CKVXPImageStrip* pStrip = static_cast<CKVXPImageStrip*>(CreateImage(image));
    if (pStrip == NULL || pStrip->GetImageWell() == NULL)
        return;

    const CKVXPSize sizeImage = image.GetSize(this);
    const CKVXPSize size = (sizeDest.width == 0.0 || sizeDest.height == 0.0) ? sizeImage : sizeDest;
    const BOOL bStretch = !rectSrc.IsRectEmpty() || size.width != sizeImage.width || size.height != sizeImage.height;
    const int nAlign = bStretch ? 3 : 0;

    const CRect rectDest = TruncateRect(CKVXPRect(ptDest.x, ptDest.y, ptDest.x + size.width, ptDest.y + size.height));
    const int nOldMode = m_pDCDraw->SetStretchBltMode(HALFTONE);
    pStrip->DrawAligned(m_pDCDraw, rectDest, 0, nAlign, nAlign, TruncateRect(rectSrc), static_cast<BYTE>(Truncate(dblOpacity * 255.0)),
                        image.IsIgnoreAlpha(), 0);
    m_pDCDraw->SetStretchBltMode(nOldMode);
}

CKVXPGraphicsManager* CKVXPGraphicsManagerGDI::CreateImageOffScreenManager(const CKVXPRect& rect, CKVXPImage& image)
{
    if (m_pDCBound == NULL || rect.IsRectEmpty())
        return NULL;

    CKVXPGraphicsManagerGDI* pManager = new CKVXPGraphicsManagerGDI(rect, &image);
    pManager->InheritSettings(this, 0);
    pManager->BeginDraw();
    return pManager;
}

void CKVXPGraphicsManagerGDI::Clear(const CKVXPColor& color)
{
    if (!IsDrawing())
        return;

    const COLORREF clr = color.IsEmpty() ? GetGlobalData()->m_clrWindow : static_cast<COLORREF>(color);
    CRect rect;
    if (CWnd* pWnd = m_pDCBound != NULL ? CWnd::FromHandle(::WindowFromDC(m_pDCBound->GetSafeHdc())) : NULL;
        pWnd != NULL && pWnd->GetSafeHwnd() != NULL)
    {
        pWnd->GetClientRect(rect);
        rect.OffsetRect(pWnd->GetScrollPos(SB_HORZ), pWnd->GetScrollPos(SB_VERT));
    }
    else if (!m_rectDest.IsRectEmpty())
    {
        rect = TruncateRect(m_rectDest);
    }
    else
    {
        return;
    }
    m_pDrawHelper->DrawRect(rect, clr, (COLORREF)-1);
}

void CKVXPGraphicsManagerGDI::DrawLine(const CKVXPPoint& ptFrom, const CKVXPPoint& ptTo, const CKVXPBrush& brush, double dblLineWidth,
                                       const CKVXPStrokeStyle* pStrokeStyle)
{
    if (!IsDrawing() || brush.IsEmpty())
        return;

    // Axis-parallel thin lines stay on the cheaper pen path, which also keeps them crisp.
    const BOOL bOffAxis = std::fabs(ptFrom.x - ptTo.x) >= 0.1 && std::fabs(ptFrom.y - ptTo.y) >= 0.1;
    if (m_bAntialiasing && dblLineWidth <= 1.5 && (!m_bAxisSnapping || bOffAxis))
    {
        m_pDrawHelper->DrawSmoothLine(ptFrom.x, ptFrom.y, ptTo.x, ptTo.y, static_cast<COLORREF>(brush.GetColor()), GetPenStyle(pStrokeStyle));
        return;
    }

    const HPEN hPen = GetPen(brush, dblLineWidth, pStrokeStyle);
    if (hPen == NULL)
        return;
    CPenScope pen(m_pDCDraw, hPen, pStrokeStyle);
    ::MoveToEx(m_pDCDraw->m_hDC, Truncate(ptFrom.x), Truncate(ptFrom.y), NULL);
    ::LineTo(m_pDCDraw->m_hDC, Truncate(ptTo.x), Truncate(ptTo.y));
}

void CKVXPGraphicsManagerGDI::DrawLines(const CKVXPPointsArray& arPoints, const CKVXPBrush& brush, double dblLineWidth,
                                        const CKVXPStrokeStyle* pStrokeStyle)
{
    if (!IsDrawing() || brush.IsEmpty() || arPoints.GetSize() < 2)
        return;

    const HPEN hPen = GetPen(brush, dblLineWidth, pStrokeStyle);
    if (hPen == NULL)
        return;
    CPenScope pen(m_pDCDraw, hPen, pStrokeStyle);
    ::MoveToEx(m_pDCDraw->m_hDC, Truncate(arPoints[0].x), Truncate(arPoints[0].y), NULL);
    for (INT_PTR i = 1; i < arPoints.GetSize(); i++)
        ::LineTo(m_pDCDraw->m_hDC, Truncate(arPoints[i].x), Truncate(arPoints[i].y));
}

void CKVXPGraphicsManagerGDI::DrawScatter(const CKVXPPointsArray& arPoints, const CKVXPBrush& brush, double dblPointSize, UINT /*nStyle*/)
{
    if (!IsDrawing() || brush.IsEmpty() || arPoints.IsEmpty())
        return;

    const HPEN hPen = GetPen(brush, Truncate(std::max(1.0, dblPointSize * 0.25)), NULL);
    if (hPen == NULL)
        return;
    CSelectBoth pen(m_pDCDraw, hPen);
    for (INT_PTR i = 0; i < arPoints.GetSize(); i++)
    {
        const CKVXPPoint& pt = arPoints[i];
        ::MoveToEx(m_pDCDraw->m_hDC, Truncate(pt.x - dblPointSize), Truncate(pt.y), NULL);
        ::LineTo(m_pDCDraw->m_hDC, Truncate(pt.x + dblPointSize), Truncate(pt.y));
        ::MoveToEx(m_pDCDraw->m_hDC, Truncate(pt.x), Truncate(pt.y - dblPointSize), NULL);
        ::LineTo(m_pDCDraw->m_hDC, Truncate(pt.x), Truncate(pt.y + dblPointSize));
    }
}

void CKVXPGraphicsManagerGDI::DrawRectangle(const CKVXPRect& rect, const CKVXPBrush& brush, double dblLineWidth,
                                            const CKVXPStrokeStyle* pStrokeStyle)
{
    if (!IsDrawing() || brush.IsEmpty())
        return;

    const HPEN hPen = GetPen(brush, dblLineWidth, pStrokeStyle);
    if (hPen == NULL)
        return;
    CPenScope pen(m_pDCDraw, hPen, pStrokeStyle);
    CSelectBoth nullBrush(m_pDCDraw, ::GetStockObject(NULL_BRUSH));
    ::Rectangle(m_pDCDraw->m_hDC, Truncate(rect.left), Truncate(rect.top), Truncate(rect.right), Truncate(rect.bottom));
}

void CKVXPGraphicsManagerGDI::DrawEllipse(const CKVXPEllipse& ellipse, const CKVXPBrush& brush, double dblLineWidth,
                                          const CKVXPStrokeStyle* pStrokeStyle)
{
    if (!IsDrawing() || brush.IsEmpty())
        return;

    const CRect rect = EllipseBoundsTruncated(ellipse.point, ellipse.radiusX, ellipse.radiusY);
    if (m_bAntialiasing && dblLineWidth <= 1.5)
    {
        m_pDrawHelper->DrawEllipse(rect, (COLORREF)-1, static_cast<COLORREF>(brush.GetColor()), GetPenStyle(pStrokeStyle));
        return;
    }

    const HPEN hPen = GetPen(brush, dblLineWidth, pStrokeStyle);
    if (hPen == NULL)
        return;
    CPenScope pen(m_pDCDraw, hPen, pStrokeStyle);
    CSelectBoth nullBrush(m_pDCDraw, ::GetStockObject(NULL_BRUSH));
    ::Ellipse(m_pDCDraw->m_hDC, rect.left, rect.top, rect.right, rect.bottom);
}

CPoint AFXAPI CKVXPGraphicsManagerGDI::GetArcRadialPoint(const CKVXPEllipse& ellipse, double dblAngle)
{
    const double dblRadians = dblAngle / kDegreesPerRadian;
    const double rx = ellipse.radiusX;
    const double ry = ellipse.radiusY;
    const double r = rx * ry / std::hypot(rx * std::sin(dblRadians), ry * std::cos(dblRadians));
    return CPoint(RoundCoordinate(ellipse.point.x + r * std::cos(dblRadians)), RoundCoordinate(ellipse.point.y - r * std::sin(dblRadians)));
}

void CKVXPGraphicsManagerGDI::DrawArc(const CKVXPEllipse& ellipse, double dblStartAngle, double dblFinishAngle, BOOL bIsClockwise,
                                      const CKVXPBrush& brush, double dblLineWidth, const CKVXPStrokeStyle* pStrokeStyle)
{
    if (!IsDrawing() || brush.IsEmpty() || !(ellipse.radiusX > 0.0) || !(ellipse.radiusY > 0.0))
        return;

    const CRect rect = EllipseBoundsTruncated(ellipse.point, ellipse.radiusX, ellipse.radiusY);
    if (m_bAntialiasing && dblLineWidth <= 1.5)
    {
        m_pDrawHelper->DrawArc(rect, dblStartAngle, dblFinishAngle, bIsClockwise, static_cast<COLORREF>(brush.GetColor()),
                               GetPenStyle(pStrokeStyle));
        return;
    }

    const CPoint ptStart = GetArcRadialPoint(ellipse, dblStartAngle);
    const CPoint ptFinish = GetArcRadialPoint(ellipse, dblFinishAngle);
    const HPEN hPen = GetPen(brush, dblLineWidth, pStrokeStyle);
    if (hPen == NULL)
        return;
    CPenScope pen(m_pDCDraw, hPen, pStrokeStyle);
    const int nOldDirection = ::SetArcDirection(m_pDCDraw->m_hDC, bIsClockwise ? AD_CLOCKWISE : AD_COUNTERCLOCKWISE);
    ::Arc(m_pDCDraw->m_hDC, rect.left, rect.top, rect.right, rect.bottom, ptStart.x, ptStart.y, ptFinish.x, ptFinish.y);
    ::SetArcDirection(m_pDCDraw->m_hDC, nOldDirection);
}

void CKVXPGraphicsManagerGDI::DrawArcBetweenPoints(const CKVXPPoint& ptFrom, const CKVXPPoint& ptTo, CKVXPSize sizeRadius, BOOL bIsClockwise,
                                                   BOOL bIsLargeArc, const CKVXPBrush& brush, double dblLineWidth,
                                                   const CKVXPStrokeStyle* pStrokeStyle)
{
    if (ptFrom == ptTo)
        return;

    const CKVXPArcSegment arc(ptTo, sizeRadius, bIsClockwise, bIsLargeArc, 0.0);
    BOOL bLarge = bIsLargeArc;
    CKVXPSize sizeEllipse;
    const CKVXPPoint ptCenter = arc.GetCenter(ptFrom, bLarge, sizeEllipse);
    DrawArc(CKVXPEllipse(ptCenter, sizeEllipse.width, sizeEllipse.height), AngleFromCenterDegrees(ptCenter, ptFrom),
            AngleFromCenterDegrees(ptCenter, ptTo), bIsClockwise, brush, dblLineWidth, pStrokeStyle);
}

void CKVXPGraphicsManagerGDI::DrawGeometry(const CKVXPGeometry& geometry, const CKVXPBrush& brush, double dblLineWidth,
                                           const CKVXPStrokeStyle* pStrokeStyle)
{
    if (!IsDrawing() || brush.IsEmpty())
        return;

    if (const auto* pPolygon = dynamic_cast<const CKVXPPolygonGeometry*>(&geometry); pPolygon != NULL && pPolygon->GetPoints().GetSize() >= 2)
        DrawPolygonGeometry(*pPolygon, brush, dblLineWidth, pStrokeStyle);
    else if (const auto* pSpline = dynamic_cast<const CKVXPSplineGeometry*>(&geometry);
             pSpline != NULL && pSpline->GetControlPoints().GetSize() >= 4)
        DrawPolyBezier(pSpline->GetControlPoints(), pSpline->IsClosed(), brush, dblLineWidth, pStrokeStyle);
    else if (const auto* pPath = dynamic_cast<const CKVXPComplexGeometry*>(&geometry);
             pPath != NULL && (!pPath->IsClosed() || dblLineWidth <= 1.5))
        DrawComplexGeometry(*pPath, brush, dblLineWidth, pStrokeStyle);
    else if (const auto* pEllipse = dynamic_cast<const CKVXPEllipseGeometry*>(&geometry); pEllipse != NULL && dblLineWidth <= 1.5)
        DrawEllipse(CKVXPEllipse(pEllipse->m_ptCenter, pEllipse->m_dblRadiusX, pEllipse->m_dblRadiusY), brush, dblLineWidth, pStrokeStyle);
    else if (const auto* pGroup = dynamic_cast<const CKVXPGeometryGroup*>(&geometry))
        DrawGeometryGroup(*pGroup, brush, dblLineWidth, pStrokeStyle);
    else
        FrameGeometry(geometry, brush, dblLineWidth);
}

void CKVXPGraphicsManagerGDI::DrawPolygonGeometry(const CKVXPPolygonGeometry& polygon, const CKVXPBrush& brush, double dblLineWidth,
                                                  const CKVXPStrokeStyle* pStrokeStyle)
{
    const CKVXPPointsArray& arPoints = polygon.GetPoints();
    if (polygon.IsCurved())
    {
        DrawPolyBezier(arPoints, polygon.IsClosed(), brush, dblLineWidth, pStrokeStyle);
        return;
    }

    if (dblLineWidth > 1.5 || !m_bAntialiasing)
    {
        CArray<POINT, const POINT&> arDevice;
        RoundPoints(arPoints, arDevice);
        if (polygon.IsClosed())
            arDevice.Add(arDevice[0]);
        const HPEN hPen = GetPen(brush, dblLineWidth, pStrokeStyle);
        if (hPen == NULL)
            return;
        CPenScope pen(m_pDCDraw, hPen, pStrokeStyle);
        ::Polyline(m_pDCDraw->m_hDC, arDevice.GetData(), static_cast<int>(arDevice.GetSize()));
        return;
    }

    // Thin anti-aliased edges: every edge smooth, whatever its direction.
    m_bAxisSnapping = FALSE;
    const INT_PTR nCount = arPoints.GetSize();
    for (INT_PTR i = 0; i + 1 < nCount; i++)
        DrawLine(arPoints[i], arPoints[i + 1], brush, dblLineWidth, pStrokeStyle);
    if (polygon.IsClosed())
        DrawLine(arPoints[nCount - 1], arPoints[0], brush, dblLineWidth, pStrokeStyle);
    m_bAxisSnapping = TRUE;
}

void CKVXPGraphicsManagerGDI::DrawPolyBezier(const CKVXPPointsArray& arPoints, BOOL bClosed, const CKVXPBrush& brush, double dblLineWidth,
                                             const CKVXPStrokeStyle* pStrokeStyle)
{
    CArray<POINT, const POINT&> arDevice;
    RoundPoints(arPoints, arDevice);
    const HPEN hPen = GetPen(brush, dblLineWidth, pStrokeStyle);
    if (hPen == NULL)
        return;
    CPenScope pen(m_pDCDraw, hPen, pStrokeStyle);
    ::PolyBezier(m_pDCDraw->m_hDC, arDevice.GetData(), static_cast<DWORD>(arDevice.GetSize()));

    const POINT& ptFirst = arDevice[0];
    const POINT& ptLast = arDevice[arDevice.GetSize() - 1];
    if (bClosed && arPoints[0] != arPoints[arPoints.GetSize() - 1])
    {
        ::MoveToEx(m_pDCDraw->m_hDC, ptLast.x, ptLast.y, NULL);
        ::LineTo(m_pDCDraw->m_hDC, ptFirst.x, ptFirst.y);
    }
}

void CKVXPGraphicsManagerGDI::DrawComplexGeometry(const CKVXPComplexGeometry& path, const CKVXPBrush& brush, double dblLineWidth,
                                                  const CKVXPStrokeStyle* pStrokeStyle)
{
    CKVXPPoint ptCurrent = path.GetStart();
    for (int i = 0; i < path.GetSegmentCount(); i++)
    {
        const CKVXPSegment* pSegment = path.GetSegment(i);
        if (const auto* pLine = dynamic_cast<const CKVXPLineSegment*>(pSegment))
        {
            DrawLine(ptCurrent, pLine->m_Point, brush, dblLineWidth, pStrokeStyle);
            ptCurrent = pLine->m_Point;
        }
        else if (const auto* pBezier = dynamic_cast<const CKVXPBezierSegment*>(pSegment))
        {
            CKVXPPointsArray arBezier;
            for (const CKVXPPoint& pt : {ptCurrent, pBezier->m_Point1, pBezier->m_Point2, pBezier->m_Point3})
                arBezier.Add(pt);
            DrawPolyBezier(arBezier, FALSE, brush, dblLineWidth, pStrokeStyle);
            ptCurrent = pBezier->m_Point3;
        }
        else if (const auto* pArc = dynamic_cast<const CKVXPArcSegment*>(pSegment))
        {
            BOOL bLarge = pArc->m_bIsLargeArc;
            CKVXPSize sizeRadius;
            const CKVXPPoint ptCenter = pArc->GetCenter(ptCurrent, bLarge, sizeRadius);
            if (sizeRadius.width != 0.0 && sizeRadius.height != 0.0)
            {
                CKVXPBrush brArc(brush.GetColor(), 1.0);
                DrawArc(CKVXPEllipse(ptCenter, sizeRadius.width, sizeRadius.height), AngleFromCenterDegrees(ptCenter, ptCurrent),
                        AngleFromCenterDegrees(ptCenter, pArc->m_Point), pArc->m_bIsClockwise, brArc, dblLineWidth, pStrokeStyle);
                // The temporary brush takes its pen with it.
                brArc.Destroy(TRUE);
            }
            else
            {
                DrawLine(ptCurrent, pArc->m_Point, brush, dblLineWidth, pStrokeStyle);
            }
            ptCurrent = pArc->m_Point;
        }
    }
    if (path.IsClosed() && ptCurrent != path.GetStart())
        DrawLine(ptCurrent, path.GetStart(), brush, dblLineWidth, pStrokeStyle);
}

void CKVXPGraphicsManagerGDI::DrawGeometryGroup(const CKVXPGeometryGroup& group, const CKVXPBrush& brush, double dblLineWidth,
                                                const CKVXPStrokeStyle* pStrokeStyle)
{
    const CArray<CKVXPGeometry*, CKVXPGeometry*>& arMembers = group.GetGeometries();
    for (INT_PTR i = 0; i < arMembers.GetSize(); i++)
    {
        const CKVXPGeometry* pMember = arMembers[i];
        const BOOL bHadOwner = pMember->GetManager() != NULL;
        DrawGeometry(*pMember, brush, dblLineWidth, pStrokeStyle);
        // Drawing a group leaves no regions behind in its members.
        if (!bHadOwner && pMember->GetManager() == this)
            const_cast<CKVXPGeometry*>(pMember)->Destroy(TRUE);
    }
}

void CKVXPGraphicsManagerGDI::FrameGeometry(const CKVXPGeometry& geometry, const CKVXPBrush& brush, double dblLineWidth)
{
    // The frame is drawn in logical units, so the region is built without the off-screen conversion.
    const CKVXPRect rectDest = m_rectDest;
    m_rectDest = CKVXPRect();
    const HRGN hRgn = static_cast<HRGN>(CreateGeometry(geometry));
    m_rectDest = rectDest;
    if (hRgn == NULL)
        return;

    if (const HBRUSH hbr = static_cast<HBRUSH>(CreateBrush(brush)))
        ::FrameRgn(m_pDCDraw->m_hDC, hRgn, hbr, Truncate(dblLineWidth), Truncate(dblLineWidth));
}

BOOL CKVXPGraphicsManagerGDI::CombineGeometry(CKVXPGeometry& geometryDest, const CKVXPGeometry& geometrySrc1, const CKVXPGeometry& geometrySrc2,
                                              int nCombineMode)
{
    const HRGN hRgn1 = static_cast<HRGN>(CreateGeometry(geometrySrc1));
    const HRGN hRgn2 = static_cast<HRGN>(CreateGeometry(geometrySrc2));
    HRGN hRgnNew = NULL;
    if (hRgn1 != NULL && hRgn2 != NULL)
    {
        hRgnNew = ::CreateRectRgn(0, 0, 1, 1);
        const int nResult = ::CombineRgn(hRgnNew, hRgn1, hRgn2, nCombineMode);
        if (nResult == NULLREGION || nResult == ERROR)
        {
            ::DeleteObject(hRgnNew);
            hRgnNew = NULL;
        }
    }

    if (geometryDest.GetManager() != NULL)
        geometryDest.GetManager()->RemoveResource(&geometryDest);
    DestroyGeometry(geometryDest);
    if (hRgnNew != NULL)
        geometryDest.SetNativeHandle(this, hRgnNew);
    return hRgnNew != NULL;
}

UINT AFXAPI CKVXPGraphicsManagerGDI::GetDrawTextFlags(const CKVXPTextFormat& textFormat, const CString& strText)
{
    UINT nFlags = DT_NOPREFIX;
    switch (textFormat.GetTextAlignment())
    {
    case CKVXPTextFormat::TEXT_ALIGNMENT_TRAILING:
        nFlags |= DT_RIGHT;
        break;
    case CKVXPTextFormat::TEXT_ALIGNMENT_CENTER:
        nFlags |= DT_CENTER;
        break;
    default:
        nFlags |= DT_LEFT;
        break;
    }

    if (textFormat.IsWordWrap() || strText.Find(_T('\n')) >= 0)
        nFlags |= DT_WORDBREAK;
    else if (textFormat.GetTextVerticalAlignment() == CKVXPTextFormat::TEXT_VERTICAL_ALIGNMENT_BOTTOM)
        nFlags |= DT_BOTTOM | DT_SINGLELINE;
    else if (textFormat.GetTextVerticalAlignment() == CKVXPTextFormat::TEXT_VERTICAL_ALIGNMENT_CENTER)
        nFlags |= DT_VCENTER | DT_SINGLELINE;

    if (!textFormat.IsClipText())
        nFlags |= DT_NOCLIP;
    if (textFormat.IsEndEllipsis())
        nFlags |= DT_END_ELLIPSIS;
    return nFlags;
}

int CKVXPGraphicsManagerGDI::GetFontDescent() const
{
    TEXTMETRICW tm{};
    ::GetTextMetricsW(m_pDCDraw->m_hAttribDC, &tm);
    return tm.tmDescent;
}

void CKVXPGraphicsManagerGDI::DrawText(const CString& strText, const CKVXPRect& rect, const CKVXPTextFormat& textFormat, const CKVXPBrush& brush)
{
    if (!IsDrawing())
        return;

    const HFONT hFont = static_cast<HFONT>(CreateTextFormat(textFormat));
    CSelectBoth font(m_pDCDraw, hFont != NULL ? static_cast<HGDIOBJ>(hFont) : ::GetCurrentObject(m_pDCDraw->m_hAttribDC, OBJ_FONT));
    const COLORREF clrOld = m_pDCDraw->SetTextColor(static_cast<COLORREF>(brush.GetColor()));
    m_pDCDraw->SetBkMode(TRANSPARENT);

    const double dblAngle = NormalizeAngleDegrees(textFormat.GetDrawingAngle());
    if (!textFormat.IsWordWrap() && dblAngle != 0.0 && strText.Find(_T('\n')) < 0)
    {
        DrawRotatedText(strText, rect, textFormat, dblAngle);
    }
    else
    {
        CRect rectText = TruncateRect(rect);
        if (textFormat.IsShiftByDescent())
            rectText.OffsetRect(0, GetFontDescent());
        ::DrawTextW(m_pDCDraw->m_hDC, strText.GetString(), strText.GetLength(), &rectText, GetDrawTextFlags(textFormat, strText));
    }
    m_pDCDraw->SetTextColor(clrOld);
}

void CKVXPGraphicsManagerGDI::DrawRotatedText(const CString& strText, const CKVXPRect& rect, const CKVXPTextFormat& textFormat, double dblAngle)
{
    // The font turns the text about its bottom-left corner: place that corner so the turned box sits where the
    // alignments put it.
    const CKVXPSize size = GetTextSize(strText, textFormat, 0.0, TRUE);
    const double a = -size.width / 2.0;
    const double b = -size.height / 2.0;
    const double c = a + size.width;
    const double d = b + size.height;
    const double t = dblAngle / kDegreesPerRadian;
    const double x1 = a * std::cos(t) - b * std::sin(t);
    const double x2 = c * std::cos(t) - d * std::sin(t);
    const double y1 = b * std::cos(t) + a * std::sin(t);
    const double y2 = c * std::sin(t) + d * std::cos(t);

    double x = rect.left;
    switch (textFormat.GetTextAlignment())
    {
    case CKVXPTextFormat::TEXT_ALIGNMENT_LEADING:
        x = rect.left + x1 + std::fabs(x2 - x1) / 2.0;
        break;
    case CKVXPTextFormat::TEXT_ALIGNMENT_CENTER:
        x = rect.left + (rect.Width() - (x2 - x1)) / 2.0;
        break;
    case CKVXPTextFormat::TEXT_ALIGNMENT_TRAILING:
        x = rect.right + x1 - std::fabs(x2 - x1) / 2.0;
        break;
    }
    double y = rect.top;
    switch (textFormat.GetTextVerticalAlignment())
    {
    case CKVXPTextFormat::TEXT_VERTICAL_ALIGNMENT_TOP:
        y = rect.top + std::fabs(y2 - y1) / 2.0 - y1;
        break;
    case CKVXPTextFormat::TEXT_VERTICAL_ALIGNMENT_CENTER:
        y = rect.top + (rect.Height() + (y2 - y1)) / 2.0;
        break;
    case CKVXPTextFormat::TEXT_VERTICAL_ALIGNMENT_BOTTOM:
        y = rect.bottom + std::fabs(y2 - y1) / 2.0 - y2;
        break;
    }
    if (textFormat.IsShiftByDescent())
        y += GetFontDescent();

    const UINT nOldAlign = m_pDCDraw->SetTextAlign(TA_BOTTOM | TA_LEFT);
    ::TextOutW(m_pDCDraw->m_hDC, RoundCoordinate(x), RoundCoordinate(y), strText.GetString(), strText.GetLength());
    m_pDCDraw->SetTextAlign(nOldAlign);
}

CKVXPSize CKVXPGraphicsManagerGDI::GetTextSize(const CString& strText, const CKVXPTextFormat& textFormat, double dblMaxWidth,
                                               BOOL bIgnoreTextRotation)
{
    CDC* pDC = m_pDCDraw != NULL ? m_pDCDraw : m_pDCBound;
    if (pDC == NULL || (textFormat.IsWordWrap() && dblMaxWidth == 0.0))
        return CKVXPSize();

    const HFONT hFont = static_cast<HFONT>(CreateTextFormat(textFormat));
    CSelectBoth font(pDC, hFont != NULL ? static_cast<HGDIOBJ>(hFont) : ::GetCurrentObject(pDC->m_hAttribDC, OBJ_FONT));
    const UINT nCalcFlags = GetDrawTextFlags(textFormat, strText) | DT_CALCRECT;

    CKVXPSize size;
    if (textFormat.IsWordWrap())
    {
        CRect rect(0, 0, RoundCoordinate(dblMaxWidth), 32767);
        ::DrawTextW(pDC->m_hAttribDC, strText.GetString(), strText.GetLength(), &rect, nCalcFlags);
        size = CKVXPSize(rect.Width(), rect.Height());
    }
    else if (strText.Find(_T('\n')) < 0)
    {
        SIZE sizeText{};
        ::GetTextExtentPoint32W(pDC->m_hAttribDC, strText.GetString(), strText.GetLength(), &sizeText);
        size = CKVXPSize(sizeText.cx, sizeText.cy);
    }
    else
    {
        int nWidth = 0;
        int nStart = 0;
        while (nStart <= strText.GetLength())
        {
            int nEnd = strText.Find(_T('\n'), nStart);
            if (nEnd < 0)
                nEnd = strText.GetLength();
            SIZE sizeLine{};
            ::GetTextExtentPoint32W(pDC->m_hAttribDC, strText.GetString() + nStart, nEnd - nStart, &sizeLine);
            nWidth = std::max(nWidth, static_cast<int>(sizeLine.cx));
            nStart = nEnd + 1;
        }
        CRect rect(0, 0, nWidth, 32767);
        ::DrawTextW(pDC->m_hAttribDC, strText.GetString(), strText.GetLength(), &rect, nCalcFlags);
        size = CKVXPSize(rect.Width(), rect.Height());
    }

    if (!bIgnoreTextRotation)
        GetRotatedTextExtent(textFormat.GetDrawingAngle(), size);
    return size;
}

// ---------------------------------------------------------------------------------------------------
// Fills

namespace
{
const int kBevelFillWidth = 3;

// Pure white middles would vanish in a pipe gradient: the colour lightened halfway stands in for them.
CKVXPColor GetPipeMiddleColor(const CKVXPBrush& brush)
{
    if (static_cast<COLORREF>(brush.GetGradientColor()) != RGB(255, 255, 255))
        return brush.GetGradientColor();
    CKVXPColor color = brush.GetColor();
    color.MakeLighter(0.5);
    return color;
}

// GDI's linear gradients stand in for the radial ones: the linear type, and whether the colours swap.
struct CRadialFallback
{
    int nType;
    BOOL bSwap;
};

CRadialFallback GetRadialFallback(int nType)
{
    // Radial types from the top centre to the bottom-right corner, in their numbering order.
    static const CRadialFallback kFallbacks[] = {
        {CKVXPBrush::BRUSH_GRADIENT_DIAGONAL_LEFT, FALSE},   {CKVXPBrush::BRUSH_GRADIENT_CENTER_VERTICAL, TRUE},
        {CKVXPBrush::BRUSH_GRADIENT_DIAGONAL_LEFT, TRUE},    {CKVXPBrush::BRUSH_GRADIENT_HORIZONTAL, TRUE},
        {CKVXPBrush::BRUSH_GRADIENT_HORIZONTAL, FALSE},      {CKVXPBrush::BRUSH_GRADIENT_DIAGONAL_LEFT, FALSE},
        {CKVXPBrush::BRUSH_GRADIENT_DIAGONAL_RIGHT, FALSE},  {CKVXPBrush::BRUSH_GRADIENT_DIAGONAL_RIGHT, TRUE},
        {CKVXPBrush::BRUSH_GRADIENT_DIAGONAL_LEFT, TRUE},
    };
    if (nType >= CKVXPBrush::BRUSH_GRADIENT_RADIAL_TOP && nType <= CKVXPBrush::BRUSH_GRADIENT_RADIAL_BOTTOM_RIGHT)
        return kFallbacks[nType - CKVXPBrush::BRUSH_GRADIENT_RADIAL_TOP];
    return {nType, FALSE};
}

// The gradient's direction in whole degrees as the draw helper measures it.
int GetGradientAngleDegrees(double dy, double dx)
{
    const double dblAngle = dy == 0.0 ? (dx >= 0.0 ? 0.0 : 180.0) : std::atan2(dy, dx) * kDegreesPerRadian;
    return Truncate(NormalizeAngleDegrees(dblAngle));
}

BYTE ClampToByte(double dbl)
{
    return static_cast<BYTE>(std::clamp(dbl, 0.0, 255.0));
}

// Rows of a DIB section counted from the visual top, whichever way it is stored.
BYTE* GetDibRowFromTop(const DIBSECTION& ds, int nRow)
{
    const int nStored = ds.dsBmih.biHeight > 0 ? ds.dsBm.bmHeight - 1 - nRow : nRow;
    return static_cast<BYTE*>(ds.dsBm.bmBits) + static_cast<ptrdiff_t>(nStored) * ds.dsBm.bmWidthBytes;
}

// The positions along the gradient, 0..255, of every pixel of the picture.
void FillGradientIndexMask(int nType, const DIBSECTION& ds)
{
    const int cx = ds.dsBm.bmWidth;
    const int cy = ds.dsBm.bmHeight;
    for (int r = 0; r < cy; r++)
    {
        BYTE* pRow = GetDibRowFromTop(ds, r);
        for (int c = 0; c < cx; c++)
        {
            BYTE nIndex = 0;
            switch (nType)
            {
            case CKVXPBrush::BRUSH_GRADIENT_NONE:
                nIndex = 255;
                break;
            case CKVXPBrush::BRUSH_GRADIENT_HORIZONTAL:
            case CKVXPBrush::BRUSH_GRADIENT_CENTER_HORIZONTAL:
            case CKVXPBrush::BRUSH_GRADIENT_PIPE_HORIZONTAL:
                nIndex = static_cast<BYTE>(255 - c);
                break;
            case CKVXPBrush::BRUSH_GRADIENT_VERTICAL:
            case CKVXPBrush::BRUSH_GRADIENT_CENTER_VERTICAL:
            case CKVXPBrush::BRUSH_GRADIENT_PIPE_VERTICAL:
                nIndex = static_cast<BYTE>(r);
                break;
            case CKVXPBrush::BRUSH_GRADIENT_DIAGONAL_LEFT:
            case CKVXPBrush::BRUSH_GRADIENT_DIAGONAL_RIGHT:
            {
                // Type 4 runs the other way, counted from the bottom row.
                const int j = nType == CKVXPBrush::BRUSH_GRADIENT_DIAGONAL_LEFT ? r + c : (cy - 1 - r) + c;
                const BYTE nRamp = static_cast<BYTE>(2 * (j / 2) * 255 / 509);
                nIndex = nType == CKVXPBrush::BRUSH_GRADIENT_DIAGONAL_LEFT ? nRamp : static_cast<BYTE>(255 - nRamp);
                break;
            }
            default:
            {
                static const double kOffsets[][2] = {{0.0, -0.25}, {0.0, 0.0},   {0.0, 0.25},   {-0.25, 0.0},  {0.25, 0.0},
                                                     {-0.25, -0.25}, {0.25, -0.25}, {-0.25, 0.25}, {0.25, 0.25}};
                const double* pOffset = kOffsets[nType - CKVXPBrush::BRUSH_GRADIENT_RADIAL_TOP];
                const double dx = ((c - 127) - 255.0 * pOffset[0]) * 1.5;
                const double dy = ((r - 127) - 255.0 * pOffset[1]) * 1.5;
                const double dblFalloff = 255.0 * std::exp(-0.5 * (dx * dx + dy * dy) / (0.25 * 255.0 * 255.0));
                nIndex = static_cast<BYTE>(255 - Truncate(std::clamp(dblFalloff, 0.0, 255.0)));
                break;
            }
            }
            pRow[c] = nIndex;
        }
    }
}

CSize GetGradientMaskSize(int nType)
{
    switch (nType)
    {
    case CKVXPBrush::BRUSH_GRADIENT_NONE:
        return CSize(1, 1);
    case CKVXPBrush::BRUSH_GRADIENT_HORIZONTAL:
    case CKVXPBrush::BRUSH_GRADIENT_CENTER_HORIZONTAL:
    case CKVXPBrush::BRUSH_GRADIENT_PIPE_HORIZONTAL:
        return CSize(256, 1);
    case CKVXPBrush::BRUSH_GRADIENT_VERTICAL:
    case CKVXPBrush::BRUSH_GRADIENT_CENTER_VERTICAL:
    case CKVXPBrush::BRUSH_GRADIENT_PIPE_VERTICAL:
        return CSize(1, 256);
    case CKVXPBrush::BRUSH_GRADIENT_BEVEL:
        return CSize();
    default:
        return nType > CKVXPBrush::BRUSH_GRADIENT_PIPE_VERTICAL ? CSize() : CSize(255, 255);
    }
}

void GetGradientImageStops(const CKVXPBrush& brush, CKVXPGradientStopArray& arrStops)
{
    const CKVXPColor& color1 = brush.GetColor();
    const CKVXPColor& color2 = brush.GetGradientColor();
    switch (brush.GetGradientType())
    {
    case CKVXPBrush::BRUSH_GRADIENT_NONE:
        arrStops.Add(CKVXPGradientStop(color1, 0.0));
        return;
    case CKVXPBrush::BRUSH_GRADIENT_CENTER_VERTICAL:
    case CKVXPBrush::BRUSH_GRADIENT_CENTER_HORIZONTAL:
        arrStops.Add(CKVXPGradientStop(color2, 0.0));
        arrStops.Add(CKVXPGradientStop(color1, 0.5));
        arrStops.Add(CKVXPGradientStop(color2, 1.0));
        return;
    case CKVXPBrush::BRUSH_GRADIENT_PIPE_HORIZONTAL:
    case CKVXPBrush::BRUSH_GRADIENT_PIPE_VERTICAL:
        arrStops.Add(CKVXPGradientStop(color1, 0.0));
        arrStops.Add(CKVXPGradientStop(GetPipeMiddleColor(brush),
                                       brush.GetGradientType() == CKVXPBrush::BRUSH_GRADIENT_PIPE_HORIZONTAL ? 0.7 : 0.3));
        arrStops.Add(CKVXPGradientStop(color1, 1.0));
        return;
    default:
        if (!brush.GetGradientStops().IsEmpty())
        {
            arrStops.Copy(brush.GetGradientStops());
            return;
        }
        arrStops.Add(CKVXPGradientStop(color2, 0.0));
        arrStops.Add(CKVXPGradientStop(color1, 1.0));
        return;
    }
}
}  // namespace

void CKVXPGraphicsManagerGDI::FillRectangle(const CKVXPRect& rect, const CKVXPBrush& brush)
{
    if (!IsDrawing() || brush.IsEmpty() || brush.GetOpacity() == 0.0)
        return;
    if (brush.GetGradientType() == CKVXPBrush::BRUSH_GRADIENT_BEVEL)
        FillBeveledRectangle(rect, brush, brush.GetBevelSize(), FALSE);
    else
        FillRectWithBrush(TruncateRect(rect), brush);
}

void CKVXPGraphicsManagerGDI::FillClippedToGeometry(CKVXPGeometry& geometry, const CRect& rectBounds, const CKVXPBrush& brush)
{
    const int nSaved = m_pDCDraw->SaveDC();
    SetClipArea(geometry, RGN_AND);
    FillRectWithBrush(rectBounds, brush);
    ReleaseClipArea();
    geometry.Destroy(TRUE);
    m_pDCDraw->RestoreDC(nSaved);
}

void CKVXPGraphicsManagerGDI::FillRoundedRectangle(const CKVXPRoundedRect& rect, const CKVXPBrush& brush)
{
    if (!IsDrawing() || brush.IsEmpty() || brush.GetOpacity() == 0.0)
        return;

    if (brush.GetGradientType() == CKVXPBrush::BRUSH_GRADIENT_BEVEL)
    {
        CKVXPColor colorLight, colorDark;
        GetBevelColors(brush.GetColor(), colorLight, colorDark);
        const CKVXPBrush brOuter(colorDark, colorLight, CKVXPBrush::BRUSH_GRADIENT_DIAGONAL_LEFT, brush.GetOpacity());
        const CKVXPBrush brInner(brush.GetColor(), colorLight, CKVXPBrush::BRUSH_GRADIENT_VERTICAL, brush.GetOpacity());
        FillRoundedRectangle(rect, brOuter);
        const double dblInset = kBevelFillWidth;
        const CKVXPRect rectInner(rect.rect.left + dblInset, rect.rect.top + dblInset, rect.rect.right - dblInset, rect.rect.bottom - dblInset);
        FillRoundedRectangle(CKVXPRoundedRect(rectInner, rect.radiusX - dblInset / 2.0, rect.radiusY - dblInset / 2.0), brInner);
        return;
    }

    CKVXPRoundedRectangleGeometry geometry(rect);
    FillClippedToGeometry(geometry, TruncateRect(rect.rect), brush);
}

void CKVXPGraphicsManagerGDI::FillEllipse(const CKVXPEllipse& ellipse, const CKVXPBrush& brush)
{
    if (!IsDrawing() || brush.IsEmpty() || brush.GetOpacity() == 0.0)
        return;

    const CRect rect = EllipseBoundsTruncated(ellipse.point, ellipse.radiusX, ellipse.radiusY);
    const CKVXPImage* pImage = brush.GetImage();
    if (pImage == NULL || pImage->IsNull())
    {
        const int nType = brush.GetGradientType();
        if (nType == CKVXPBrush::BRUSH_GRADIENT_NONE && (brush.GetOpacity() == 1.0 || !s_bTransparency))
        {
            m_pDrawHelper->DrawEllipse(rect, static_cast<COLORREF>(brush.GetColor()), (COLORREF)-1, PS_SOLID);
            return;
        }
        if (nType == CKVXPBrush::BRUSH_GRADIENT_BEVEL)
        {
            CKVXPColor colorLight, colorDark;
            GetBevelColors(brush.GetColor(), colorLight, colorDark);
            const CKVXPBrush brOuter(colorDark, colorLight, CKVXPBrush::BRUSH_GRADIENT_DIAGONAL_LEFT, brush.GetOpacity());
            const CKVXPBrush brInner(brush.GetColor(), colorLight, CKVXPBrush::BRUSH_GRADIENT_VERTICAL, brush.GetOpacity());
            FillEllipse(ellipse, brOuter);
            FillEllipse(CKVXPEllipse(ellipse.point, ellipse.radiusX - kBevelFillWidth, ellipse.radiusY - kBevelFillWidth), brInner);
            return;
        }
    }

    CKVXPEllipseGeometry geometry(ellipse);
    FillClippedToGeometry(geometry, rect, brush);
}

void CKVXPGraphicsManagerGDI::FillGeometry(const CKVXPGeometry& geometry, const CKVXPBrush& brush)
{
    if (!IsDrawing() || brush.IsEmpty() || brush.GetOpacity() == 0.0)
        return;
    if (const auto* pPolygon = dynamic_cast<const CKVXPPolygonGeometry*>(&geometry); pPolygon != NULL && !pPolygon->IsClosed())
        return;

    const HRGN hRgn = static_cast<HRGN>(CreateGeometry(geometry));
    CRect rectBox;
    if (hRgn == NULL || ::GetRgnBox(hRgn, &rectBox) == ERROR)
        return;
    if (NeedDeviceCoordinates())
        ::DPtoLP(m_pDCDraw->m_hAttribDC, reinterpret_cast<LPPOINT>(&rectBox), 2);

    const int nSaved = m_pDCDraw->SaveDC();
    SetClipArea(geometry, RGN_AND);
    // Inside a clip the bevel would be cut off at the shape's edge: a bevelled brush fills plain.
    if (brush.GetGradientType() == CKVXPBrush::BRUSH_GRADIENT_BEVEL)
        FillRectWithBrush(rectBox, brush);
    else
        FillRectangle(CKVXPRect(rectBox), brush);
    ReleaseClipArea();
    m_pDCDraw->RestoreDC(nSaved);
}

void CKVXPGraphicsManagerGDI::FillRectWithBrush(const CRect& rect, const CKVXPBrush& brush)
{
    if (rect.left == rect.right || rect.top == rect.bottom || !IsDrawing() || brush.IsEmpty() || brush.GetOpacity() == 0.0)
        return;

    if (const CKVXPImage* pImage = brush.GetImage(); pImage != NULL && !pImage->IsNull())
    {
        FillRectWithImageTiles(rect, *pImage, brush.GetOpacity());
        return;
    }

    const BOOL bOpaque = brush.GetOpacity() >= 1.0 && brush.GetColor().a >= 1.0 &&
                         (brush.GetGradientType() == CKVXPBrush::BRUSH_GRADIENT_NONE || brush.GetGradientColor().a >= 1.0);
    if (!m_bInheritedSetting && (!s_bTransparency || bOpaque))
    {
        FillRectPlain(rect, brush);
        return;
    }
    if (!FillRectWithGradientImage(rect, brush))
        FillRectPlain(rect, brush);
}

void CKVXPGraphicsManagerGDI::FillRectWithImageTiles(const CRect& rect, const CKVXPImage& image, double dblOpacity)
{
    const CKVXPSize sizeImage = image.GetSize(this);
    const int cx = Truncate(sizeImage.width);
    const int cy = Truncate(sizeImage.height);
    if (cx <= 0 || cy <= 0)
        return;

    for (int x = rect.left; x <= rect.right; x += cx)
    {
        for (int y = rect.top; y <= rect.bottom; y += cy)
        {
            const int cxTile = std::min(cx, static_cast<int>(rect.right) - x);
            const int cyTile = std::min(cy, static_cast<int>(rect.bottom) - y);
            if (cxTile > 0 && cyTile > 0)
                DrawImage(image, CKVXPPoint(x, y), CKVXPSize(cxTile, cyTile), dblOpacity, 1, CKVXPRect(0, 0, cxTile, cyTile));
        }
    }
}

void CKVXPGraphicsManagerGDI::FillRectPlain(const CRect& rect, const CKVXPBrush& brush)
{
    const COLORREF clr1 = static_cast<COLORREF>(brush.GetColor());
    const COLORREF clr2 = static_cast<COLORREF>(brush.GetGradientColor());
    const int nBrushType = brush.GetGradientType();
    if (clr1 == clr2 || nBrushType == CKVXPBrush::BRUSH_GRADIENT_NONE || nBrushType == CKVXPBrush::BRUSH_GRADIENT_BEVEL)
    {
        if (const HBRUSH hbr = static_cast<HBRUSH>(CreateBrush(brush)))
            ::FillRect(m_pDCDraw->m_hDC, &rect, hbr);
        return;
    }

    const BOOL bPipe = nBrushType == CKVXPBrush::BRUSH_GRADIENT_PIPE_HORIZONTAL || nBrushType == CKVXPBrush::BRUSH_GRADIENT_PIPE_VERTICAL;
    COLORREF clrA = bPipe ? static_cast<COLORREF>(GetPipeMiddleColor(brush)) : clr1;
    COLORREF clrB = bPipe ? clr1 : clr2;
    const CRadialFallback fallback = GetRadialFallback(nBrushType);
    if (fallback.bSwap)
        std::swap(clrA, clrB);

    switch (fallback.nType)
    {
    case CKVXPBrush::BRUSH_GRADIENT_VERTICAL:
    case CKVXPBrush::BRUSH_GRADIENT_HORIZONTAL:
        m_pDrawHelper->FillGradientRect(rect, clrA, clrB, fallback.nType == CKVXPBrush::BRUSH_GRADIENT_VERTICAL, 0, 0);
        break;
    case CKVXPBrush::BRUSH_GRADIENT_DIAGONAL_LEFT:
        m_pDrawHelper->FillGradientByAngle(rect, clrB, clrA, GetGradientAngleDegrees(rect.top - rect.bottom, rect.right - rect.left));
        break;
    case CKVXPBrush::BRUSH_GRADIENT_DIAGONAL_RIGHT:
        m_pDrawHelper->FillGradientByAngle(rect, clrA, clrB, GetGradientAngleDegrees(rect.bottom - rect.top, rect.left - rect.right));
        break;
    case CKVXPBrush::BRUSH_GRADIENT_CENTER_VERTICAL:
    case CKVXPBrush::BRUSH_GRADIENT_PIPE_VERTICAL:
        m_pDrawHelper->FillTwoPartGradient(rect, clrA, clrB, clrB, clrA, TRUE, 50);
        break;
    case CKVXPBrush::BRUSH_GRADIENT_CENTER_HORIZONTAL:
    case CKVXPBrush::BRUSH_GRADIENT_PIPE_HORIZONTAL:
        m_pDrawHelper->FillTwoPartGradient(rect, clrB, clrA, clrA, clrB, FALSE, 50);
        break;
    default:
        // Unknown gradient types draw nothing.
        break;
    }
}

BOOL CKVXPGraphicsManagerGDI::FillRectWithGradientImage(const CRect& rect, const CKVXPBrush& brush)
{
    if (brush.GetOpacity() == 0.0)
        return FALSE;

    CKVXPImageStrip* pStrip = brush.GetImageStrip();
    if (pStrip->GetImageWell() == NULL)
        CreateGradientImage(brush);
    if (pStrip->GetImageWell() == NULL)
        return FALSE;

    CSize size;
    pStrip->GetImageSize(&size);
    const int nOldMode = m_pDCDraw->SetStretchBltMode(HALFTONE);
    pStrip->DrawAligned(m_pDCDraw, rect, 0, 3, 3, CRect(0, 0, size.cx, size.cy), ClampToByte(brush.GetOpacity() * 255.0), FALSE, 0);
    m_pDCDraw->SetStretchBltMode(nOldMode);
    return TRUE;
}

HBITMAP AFXAPI CKVXPGraphicsManagerGDI::CreateDib8(const CSize& size, LPVOID* ppBits)
{
    struct
    {
        BITMAPINFOHEADER header;
        RGBQUAD colors[256];
    } info{};
    info.header.biSize = sizeof(BITMAPINFOHEADER);
    info.header.biWidth = size.cx;
    info.header.biHeight = size.cy;
    info.header.biPlanes = 1;
    info.header.biBitCount = 8;
    info.header.biCompression = BI_RGB;
    return ::CreateDIBSection(NULL, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, ppBits, NULL, 0);
}

BOOL CKVXPGraphicsManagerGDI::CreateGradientImage(const CKVXPBrush& brush)
{
    // Another back end's objects go with that back end, before the picture is put in their place.
    if (const CKVXPGraphicsManager* pOwner = brush.GetManager(); pOwner != NULL && pOwner->GetRuntimeClass() != GetRuntimeClass())
        const_cast<CKVXPBrush&>(brush).Destroy(TRUE);

    CKVXPImageStrip* pStrip = brush.GetImageStrip();
    pStrip->Clear();

    const CSize sizeMask = GetGradientMaskSize(brush.GetGradientType());
    if (sizeMask.cx == 0)
        return FALSE;

    LPVOID pMaskBits = NULL;
    const HBITMAP hbmMask = CreateDib8(sizeMask, &pMaskBits);
    if (hbmMask == NULL)
        return FALSE;
    DIBSECTION dsMask{};
    ::GetObject(hbmMask, sizeof(dsMask), &dsMask);
    FillGradientIndexMask(brush.GetGradientType(), dsMask);

    // Premultiplied colours and the alpha of every stop, interpolated over the 256 positions.
    CKVXPGradientStopArray arrStops;
    GetGradientImageStops(brush, arrStops);
    CKVXPGradientPalette palette(256);
    CKVXPGradientCurve curveAlpha;
    curveAlpha.SetRange(0.0, 255.0, 1.0);
    for (INT_PTR i = 0; i < arrStops.GetSize(); i++)
    {
        const CKVXPGradientStop& stop = arrStops[i];
        const double p = ClampToByte(stop.dblOffset * 255.0);
        const double a = ClampToByte(stop.color.a * 255.0);
        palette.m_curveRed.AddPoint(p, ClampToByte(a * stop.color.r));
        palette.m_curveGreen.AddPoint(p, ClampToByte(a * stop.color.g));
        palette.m_curveBlue.AddPoint(p, ClampToByte(a * stop.color.b));
        curveAlpha.AddPoint(p, a);
    }
    palette.BuildColorTable();
    CArray<double, double> arrAlpha;
    curveAlpha.Evaluate(arrAlpha);

    BOOL bResult = FALSE;
    CDC dcMask;
    LPVOID pBits = NULL;
    const HBITMAP hbm32 = CKVXPDrawHelper::CreateDib32(sizeMask, &pBits);
    if (palette.GetColorTable() != NULL && arrAlpha.GetSize() >= 256 && hbm32 != NULL && dcMask.CreateCompatibleDC(m_pDCDraw))
    {
        const HGDIOBJ hOldMask = ::SelectObject(dcMask.GetSafeHdc(), hbmMask);
        ::SetDIBColorTable(dcMask.GetSafeHdc(), 0, 256, palette.GetColorTable());
        CDC dc32;
        dc32.CreateCompatibleDC(m_pDCDraw);
        const HGDIOBJ hOld32 = ::SelectObject(dc32.GetSafeHdc(), hbm32);
        dc32.BitBlt(0, 0, sizeMask.cx, sizeMask.cy, &dcMask, 0, 0, SRCCOPY);
        ::SelectObject(dc32.GetSafeHdc(), hOld32);
        ::SelectObject(dcMask.GetSafeHdc(), hOldMask);

        pStrip->AddImage(hbm32, TRUE, FALSE, FALSE);
        DIBSECTION dsStrip{};
        if (pStrip->GetImageWell() != NULL && ::GetObject(pStrip->GetImageWell(), sizeof(dsStrip), &dsStrip) == sizeof(dsStrip) &&
            dsStrip.dsBm.bmBitsPixel == 32)
        {
            ::GdiFlush();
            const int cx = std::min(sizeMask.cx, static_cast<LONG>(dsStrip.dsBm.bmWidth));
            const int cy = std::min(sizeMask.cy, static_cast<LONG>(dsStrip.dsBm.bmHeight));
            for (int r = 0; r < cy; r++)
            {
                const BYTE* pMaskRow = GetDibRowFromTop(dsMask, r);
                BYTE* pRow = GetDibRowFromTop(dsStrip, r);
                for (int c = 0; c < cx; c++)
                    pRow[c * 4 + 3] = static_cast<BYTE>(arrAlpha[pMaskRow[c]]);
            }
            pStrip->SetSingleImage(FALSE);
            bResult = TRUE;
        }
    }
    if (hbm32 != NULL)
        ::DeleteObject(hbm32);
    ::DeleteObject(hbmMask);

    // The picture is kept with the brush until the manager's resources go; a pen or solid brush the brush
    // held is released here rather than lost.
    ReleaseBrushGdiObjects(brush);
    brush.SetNativeHandle(this, NULL);
    return bResult;
}

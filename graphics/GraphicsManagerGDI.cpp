#include "mfc/mfc.h"

#include "graphics/GraphicsManagerGDI.h"

#include "core/GlobalData.h"
#include "core/PaintDC.h"
#include "core/Utilities.h"
#include "graphics/ShapeGeometry.h"
#include "graphics/TextFormat.h"
#include "themes/DrawHelper.h"
#include "themes/ImageStrip.h"

#include <cmath>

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
        const HBITMAP hbmp = CKVXPDrawHelper::CreateDib32(CSize(cx, m_pImageDest != NULL ? cy : -cy), &pBits);
        if (hbmp == NULL)
        {
            m_dcMem.DeleteDC();
            return FALSE;
        }
        m_bmpDib.DeleteObject();
        m_bmpDib.Attach(hbmp);
        m_hbmpPrev = ::SelectObject(m_dcMem.GetSafeHdc(), hbmp);
        m_dcMem.FillSolidRect(0, 0, cx, cy, RGB(255, 255, 255));

        // A layer starts from what lies beneath it.
        if (m_pParent != NULL && m_pParent->IsKindOf(RUNTIME_CLASS(CKVXPGraphicsManagerGDI)))
        {
            CDC* pDCParent = static_cast<CKVXPGraphicsManagerGDI*>(m_pParent)->m_pDCDraw;
            if (pDCParent != NULL)
                m_dcMem.BitBlt(0, 0, cx, cy, pDCParent, Truncate(m_rectDest.left), Truncate(m_rectDest.top), SRCCOPY);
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

    CTransparentGaps gaps(m_pDCDraw, pStrokeStyle);
    CSelectBoth pen(m_pDCDraw, hPen);
    CSelectBoth nullBrush(m_pDCDraw, ::GetStockObject(NULL_BRUSH));
    ::RoundRect(m_pDCDraw->m_hDC, Truncate(rect.rect.left), Truncate(rect.rect.top), Truncate(rect.rect.right), Truncate(rect.rect.bottom),
                Truncate(rect.radiusX * 2.0), Truncate(rect.radiusY * 2.0));
}

void CKVXPGraphicsManagerGDI::FillRoundedRectangle(const CKVXPRoundedRect& rect, const CKVXPBrush& brush)
{
    if (!IsDrawing() || brush.IsEmpty() || brush.GetOpacity() == 0.0)
        return;

    // The bevelled fill (gradient type 16) needs the gradient fills, which come with FillRectangle.
    if (brush.GetGradientType() == 16)
        return;

    const int nSaved = m_pDCDraw->SaveDC();
    CKVXPRoundedRectangleGeometry geometry(rect);
    SetClipArea(geometry, RGN_AND);
    FillRectWithBrush(TruncateRect(rect.rect), brush);
    ReleaseClipArea();
    geometry.Destroy(TRUE);
    m_pDCDraw->RestoreDC(nSaved);
}

void CKVXPGraphicsManagerGDI::FillRectWithBrush(const CRect& rect, const CKVXPBrush& brush)
{
    if (rect.left == rect.right || rect.top == rect.bottom || !IsDrawing() || brush.IsEmpty() || brush.GetOpacity() == 0.0)
        return;

    const COLORREF clr1 = static_cast<COLORREF>(brush.GetColor());
    const COLORREF clr2 = static_cast<COLORREF>(brush.GetGradientColor());
    const int nType = brush.GetGradientType();

    // Solid fills; blended and gradient fills come with the brush's gradient picture.
    if (clr1 == clr2 || nType == 0 || nType == 16)
    {
        if (const HBRUSH hbr = static_cast<HBRUSH>(CreateBrush(brush)))
            ::FillRect(m_pDCDraw->m_hDC, &rect, hbr);
    }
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

    LOGFONT lf;
    textFormat.ToLogFont(lf);
    const HFONT hFont = ::CreateFontIndirect(&lf);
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

BOOL CKVXPGraphicsManagerGDI::DestroyBrush(const CKVXPBrush& brush)
{
    for (LPVOID h : {brush.GetNativeHandle(), brush.GetNativeHandle2(), brush.GetNativeHandle3()})
    {
        if (h != NULL)
            ::DeleteObject(static_cast<HGDIOBJ>(h));
    }
    brush.SetPenCacheKey(0, 0);
    brush.ClearNativeHandle();
    return TRUE;
}

LPVOID CKVXPGraphicsManagerGDI::CreateImage(const CKVXPImage& image)
{
    if (image.GetNativeHandle() != NULL)
    {
        const CKVXPGraphicsManager* pOwner = image.GetManager();
        return pOwner != NULL && pOwner->GetRuntimeClass() == GetRuntimeClass() ? image.GetNativeHandle() : NULL;
    }

    CKVXPImageStrip* pStrip = new CKVXPImageStrip;
    pStrip->m_bMapTo3DColors = FALSE;

    // Bitmap and icon sources are drawn by GDI: resource, file and in-memory sources (and their SVG and
    // PNG readers) come with the back end's image decoding.
    if (image.GetBitmap() != NULL)
    {
        pStrip->m_bCheckPremultiplied = TRUE;
        pStrip->AddImage(image.GetBitmap(), TRUE, FALSE, FALSE);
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
    pStrip->SetSingleImage(FALSE);

    image.SetNativeHandle(this, pStrip);
    return pStrip;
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
    if (pStripSrc == NULL || !rectSrc.IsRectEmpty())
        return FALSE;
    imageDest.Destroy(TRUE);
    CKVXPImageStrip* pStripDest = new CKVXPImageStrip;
    if (!pStripSrc->CopyTo(*pStripDest))
    {
        delete pStripDest;
        return FALSE;
    }
    imageDest.SetNativeHandle(this, pStripDest);
    return TRUE;
}

CKVXPSize CKVXPGraphicsManagerGDI::GetImageSize(const CKVXPImage& image)
{
    const CKVXPImageStrip* pStrip = static_cast<CKVXPImageStrip*>(CreateImage(image));
    if (pStrip == NULL)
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

#include "mfc/mfc.h"

#include "graphics/GraphicsResources.h"

#include "graphics/GraphicsManager.h"
#include "themes/ImageStrip.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

IMPLEMENT_DYNAMIC(CKVXPGraphicsResource, CObject)
IMPLEMENT_DYNAMIC(CKVXPGeometry, CKVXPGraphicsResource)
IMPLEMENT_DYNAMIC(CKVXPRectangleGeometry, CKVXPGeometry)
IMPLEMENT_DYNAMIC(CKVXPRoundedRectangleGeometry, CKVXPGeometry)
IMPLEMENT_DYNAMIC(CKVXPEllipseGeometry, CKVXPGeometry)

void CKVXPGraphicsResource::ResetNativeHandle()
{
    CKVXPGraphicsManager* pManager = m_pManager;
    if (pManager == NULL)
        return;
    Destroy(FALSE);
    m_pManager = pManager;
}

void CKVXPGraphicsResource::SetNativeHandle(CKVXPGraphicsManager* pManager, LPVOID hNative, LPVOID hNative2, LPVOID hNative3) const
{
    // Native objects always belong to the on-screen manager, so they outlive its off-screen helpers.
    if (pManager != NULL && pManager->m_pParent != NULL)
        pManager = pManager->m_pParent;

    CKVXPGraphicsResource* pThis = const_cast<CKVXPGraphicsResource*>(this);
    if (m_pManager != NULL && m_pManager != pManager)
        m_pManager->RemoveResource(pThis);

    m_pManager = pManager;
    m_hNative = hNative;
    m_hNative2 = hNative2;
    m_hNative3 = hNative3;

    if (pManager != NULL && !m_bUnlisted && pManager->m_lstResources.Find(pThis) == NULL)
        pManager->m_lstResources.AddTail(pThis);
}

CKVXPImage CKVXPDefaultImage;

// ---------------------------------------------------------------------------------------------------
// Brushes

CKVXPBrush::CKVXPBrush(const CKVXPColor& color, double dblOpacity) : m_dblOpacity(dblOpacity), m_color(color)
{
}

CKVXPBrush::CKVXPBrush(const CKVXPColor& color1, const CKVXPColor& color2, int nGradientType, double dblOpacity)
    : m_dblOpacity(dblOpacity), m_color(color1), m_colorGradient(color2), m_nGradientType(nGradientType)
{
}

CKVXPBrush::CKVXPBrush(const CKVXPColor& color, int nGradientType, double dblOpacity)
    : m_dblOpacity(dblOpacity), m_color(color), m_colorGradient(1.0, 1.0, 1.0, 1.0), m_nGradientType(nGradientType)
{
}

CKVXPBrush::CKVXPBrush(const CKVXPBrush& src)
    : CKVXPGraphicsResource(), m_dblOpacity(src.m_dblOpacity), m_color(src.m_color), m_colorGradient(src.m_colorGradient),
      m_nGradientType(src.m_nGradientType), m_nPenWidth(src.m_nPenWidth), m_nPenStyle(src.m_nPenStyle), m_nBevelSize(src.m_nBevelSize),
      m_bWatermark(src.m_bWatermark), m_arrGradientStops(src.m_arrGradientStops), m_ptGradient1(src.m_ptGradient1),
      m_ptGradient2(src.m_ptGradient2), m_ptGradient3(src.m_ptGradient3), m_arrGradientTransforms(src.m_arrGradientTransforms),
      m_nSpreadMethod(src.m_nSpreadMethod)
{
    m_bUnlisted = src.m_bUnlisted;
    if (src.m_pImage != NULL)
    {
        m_pImage = new CKVXPImage(*src.m_pImage);
        m_pImage->Destroy(TRUE);
    }
}

CKVXPBrush::~CKVXPBrush()
{
    ReleaseImageStrip();
    Destroy(TRUE);
    delete m_pImage;
}

BOOL CKVXPBrush::IsEmpty() const
{
    return m_color.IsEmpty() && m_colorGradient.IsEmpty() && (m_pImage == NULL || m_pImage->IsNull()) && m_arrGradientStops.IsEmpty();
}

void CKVXPBrush::Destroy(BOOL bDetach)
{
    m_bTransformsApplied = FALSE;
    if (m_pManager == NULL)
        return;
    if (bDetach)
        m_pManager->RemoveResource(this);
    m_pManager->DestroyBrush(*this);
}

void CKVXPBrush::SerializeResource(CArchive& ar)
{
    if (ar.IsStoring())
    {
        ar << m_color.r << m_color.g << m_color.b << m_color.a;
        ar << m_colorGradient.r << m_colorGradient.g << m_colorGradient.b << m_colorGradient.a;
        ar << m_dblOpacity << m_nGradientType << m_nPenWidth << m_nPenStyle << m_nBevelSize;
        return;
    }
    ar >> m_color.r >> m_color.g >> m_color.b >> m_color.a;
    ar >> m_colorGradient.r >> m_colorGradient.g >> m_colorGradient.b >> m_colorGradient.a;
    ar >> m_dblOpacity >> m_nGradientType >> m_nPenWidth >> m_nPenStyle >> m_nBevelSize;
    m_bWatermark = FALSE;
}

void CKVXPBrush::SetColors(const CKVXPColor& color1, const CKVXPColor& color2, int nGradientType, double dblOpacity)
{
    if (m_nGradientType == nGradientType && m_dblOpacity == dblOpacity && m_color == color1 && m_colorGradient == color2)
        return;

    if (m_pImage != NULL && !m_pImage->IsNull())
    {
        // An image brush given only a new opacity keeps its image and its native brush.
        if (m_color == color1 && m_colorGradient == color2)
        {
            SetOpacity(dblOpacity);
            return;
        }
        m_pImage->Clear();
    }

    ResetNativeHandle();
    m_nGradientType = nGradientType;
    m_dblOpacity = dblOpacity;
    m_color = color1;
    m_colorGradient = color2;
    m_arrGradientStops.RemoveAll();
    m_bTransformsApplied = FALSE;
}

void CKVXPBrush::SetOpacity(double dblOpacity)
{
    if (m_dblOpacity == dblOpacity)
        return;
    m_dblOpacity = dblOpacity;
    if (m_pManager != NULL)
        m_pManager->SetBrushOpacity(*this);
}

void CKVXPBrush::AssignImage(const CKVXPImage* pImage)
{
    // The picture the GDI back end made of the old image no longer matches.
    ReleaseImageStrip();
    if (m_pImage != NULL)
    {
        if (pImage == NULL || pImage->IsNull())
        {
            delete m_pImage;
            m_pImage = NULL;
            return;
        }
        *m_pImage = *pImage;
    }
    else if (pImage != NULL && !pImage->IsNull())
    {
        m_pImage = new CKVXPImage(*pImage);
    }
    if (m_pImage != NULL)
        m_pImage->Destroy(TRUE);
}

void CKVXPBrush::SetImage(const CKVXPImage& image, const CKVXPColor& color, BOOL bWatermark)
{
    if (m_pImage != NULL && m_pImage->IsEqual(image) && m_color == color && m_bWatermark == bWatermark)
        return;

    ResetNativeHandle();
    m_color = color;
    m_colorGradient = CKVXPColor();
    m_arrGradientStops.RemoveAll();
    m_nGradientType = BRUSH_GRADIENT_NONE;
    AssignImage(&image);
    m_bTransformsApplied = FALSE;
    m_bWatermark = bWatermark;
}

void CKVXPBrush::SetGradientStops(int nGradientType, const CKVXPGradientStopArray& arrStops, const CKVXPTransformArray& arrTransforms,
                                  int nSpreadMethod)
{
    ResetNativeHandle();
    m_nGradientType = nGradientType;
    m_arrGradientStops = arrStops;
    m_arrGradientTransforms = arrTransforms;
    m_bTransformsApplied = FALSE;
    m_nSpreadMethod = nSpreadMethod;
}

void CKVXPBrush::SetLinearGradientStops(const CKVXPGradientStopArray& arrStops, const CKVXPGradientPoint& ptStart,
                                        const CKVXPGradientPoint& ptEnd, const CKVXPTransformArray& arrTransforms, int nSpreadMethod)
{
    SetGradientStops(BRUSH_GRADIENT_HORIZONTAL, arrStops, arrTransforms, nSpreadMethod);
    m_ptGradient1 = ptStart;
    m_ptGradient2 = ptEnd;
}

void CKVXPBrush::SetRadialGradientStops(const CKVXPGradientStopArray& arrStops, const CKVXPGradientPoint& ptCenter,
                                        const CKVXPGradientPoint& ptRadii, const CKVXPGradientPoint& ptFocus,
                                        const CKVXPTransformArray& arrTransforms, int nSpreadMethod)
{
    SetGradientStops(BRUSH_GRADIENT_RADIAL_CENTER, arrStops, arrTransforms, nSpreadMethod);
    m_ptGradient1 = ptCenter;
    m_ptGradient2 = ptFocus;
    m_ptGradient3 = ptRadii;
}

BOOL CKVXPBrush::CopyFrom(const CKVXPBrush& src, BOOL bSkipEmptySource, BOOL bKeepEmptyDestination)
{
    if ((bKeepEmptyDestination && IsEmpty()) || (bSkipEmptySource && src.IsEmpty()))
        return FALSE;
    if (IsEqual(src))
        return TRUE;

    Destroy(TRUE);
    m_nGradientType = src.m_nGradientType;
    m_dblOpacity = src.m_dblOpacity;
    m_color = src.m_color;
    m_colorGradient = src.m_colorGradient;
    m_nPenWidth = src.m_nPenWidth;
    m_nPenStyle = src.m_nPenStyle;
    m_nBevelSize = src.m_nBevelSize;
    AssignImage(src.m_pImage);
    m_bWatermark = src.m_bWatermark;
    m_arrGradientStops = src.m_arrGradientStops;
    m_ptGradient1 = src.m_ptGradient1;
    m_ptGradient2 = src.m_ptGradient2;
    m_ptGradient3 = src.m_ptGradient3;
    m_arrGradientTransforms = src.m_arrGradientTransforms;
    m_bTransformsApplied = FALSE;
    m_nSpreadMethod = src.m_nSpreadMethod;
    return TRUE;
}

BOOL CKVXPBrush::IsEqual(const CKVXPBrush& other) const
{
    // The stops are compared both ways: a brush without stops differs from one with stops, so that
    // CopyFrom never mistakes a stop gradient for a plain one and keeps it from being copied.
    if (m_arrGradientStops.GetSize() != other.m_arrGradientStops.GetSize())
        return FALSE;
    for (INT_PTR i = 0; i < m_arrGradientStops.GetSize(); i++)
    {
        if (!(m_arrGradientStops[i] == other.m_arrGradientStops[i]))
            return FALSE;
    }
    if ((m_pImage == NULL) != (other.m_pImage == NULL))
        return FALSE;
    if (m_pImage != NULL && !m_pImage->IsEqual(*other.m_pImage))
        return FALSE;
    return m_nGradientType == other.m_nGradientType && m_dblOpacity == other.m_dblOpacity && m_color == other.m_color &&
           m_colorGradient == other.m_colorGradient && m_nPenWidth == other.m_nPenWidth && m_nPenStyle == other.m_nPenStyle &&
           m_nBevelSize == other.m_nBevelSize && m_bWatermark == other.m_bWatermark && m_nSpreadMethod == other.m_nSpreadMethod;
}

template <typename TOperation>
BOOL CKVXPBrush::ForEachColor(TOperation operation)
{
    BOOL bChanged = FALSE;
    auto apply = [&](CKVXPColor& color) {
        const CKVXPColor colorBefore = color;
        operation(color);
        bChanged = bChanged || !(color == colorBefore);
    };
    apply(m_color);
    apply(m_colorGradient);
    for (INT_PTR i = 0; i < m_arrGradientStops.GetSize(); i++)
        apply(m_arrGradientStops[i].color);
    return bChanged;
}

void CKVXPBrush::MakeLighter(double dblRatio)
{
    Destroy(TRUE);
    if (m_pImage != NULL)
        m_pImage->SetLighterRatio(dblRatio);
    ForEachColor([dblRatio](CKVXPColor& color) { color.MakeLighter(dblRatio); });
}

void CKVXPBrush::MakeDarker(double dblRatio)
{
    Destroy(TRUE);
    if (m_pImage != NULL)
        m_pImage->SetDarkerRatio(dblRatio);
    ForEachColor([dblRatio](CKVXPColor& color) { color.MakeDarker(dblRatio); });
}

void CKVXPBrush::SetLightness(double dblLightness)
{
    Destroy(TRUE);
    if (m_pImage != NULL)
        m_pImage->SetLightnessRatio(dblLightness);
    ForEachColor([dblLightness](CKVXPColor& color) { color.SetLightness(dblLightness); });
}

void CKVXPBrush::SetLightnessDarkImage(double dblLightness)
{
    Destroy(TRUE);
    if (m_pImage != NULL)
        m_pImage->SetDarkerRatio(dblLightness);
    ForEachColor([dblLightness](CKVXPColor& color) { color.SetLightness(dblLightness); });
}

void CKVXPBrush::MultiplyOpacity(double dblFactor)
{
    Destroy(TRUE);
    ForEachColor([dblFactor](CKVXPColor& color) { color.MultiplyOpacity(dblFactor); });
}

void CKVXPBrush::ShiftHls(COLORREF clrFrom, COLORREF clrTo, BOOL bKeepLightness)
{
    if (ForEachColor([=](CKVXPColor& color) { color.ShiftHls(clrFrom, clrTo, bKeepLightness); }))
        Destroy(TRUE);
}

void CKVXPBrush::ReplaceColor(COLORREF clrFrom, COLORREF clrTo)
{
    if (ForEachColor([=](CKVXPColor& color) { color.ReplaceColor(clrFrom, clrTo); }))
        Destroy(TRUE);
}

void CKVXPBrush::Invert()
{
    if (ForEachColor([](CKVXPColor& color) { color.Invert(); }))
        Destroy(TRUE);
}

void CKVXPBrush::InvertLightness()
{
    if (ForEachColor([](CKVXPColor& color) { color.InvertLightness(); }))
        Destroy(TRUE);
}

void CKVXPBrush::MakeGray(double dblFactor)
{
    if (ForEachColor([dblFactor](CKVXPColor& color) { color.MakeGray(dblFactor); }))
        Destroy(TRUE);
}

void CKVXPBrush::MakeBlackOrWhite()
{
    if (ForEachColor([](CKVXPColor& color) { color.MakeBlackOrWhite(); }))
        Destroy(TRUE);
}

void CKVXPBrush::Mix(const CKVXPBrush& other, double t)
{
    t = std::clamp(t, 0.0, 1.0);
    m_color.Mix(other.m_color, t);
    m_colorGradient.Mix(other.m_colorGradient, t);
    m_dblOpacity = (1.0 - t) * other.m_dblOpacity + t * m_dblOpacity;
}

void CKVXPBrush::MakeOpacityMask(double dblFactor)
{
    if (dblFactor < 0.0)
        dblFactor = m_dblOpacity;
    auto maskOpacity = [dblFactor](double dblOwn) { return dblOwn >= 0.0 && dblOwn < 1.0 ? dblOwn * dblFactor : dblFactor; };

    if (m_arrGradientStops.IsEmpty())
    {
        SetColor(CKVXPColor(1.0, 1.0, 1.0, 1.0), maskOpacity(m_color.a));
        return;
    }
    Destroy(TRUE);
    for (INT_PTR i = 0; i < m_arrGradientStops.GetSize(); i++)
    {
        CKVXPColor& color = m_arrGradientStops[i].color;
        color = CKVXPColor(1.0, 1.0, 1.0, maskOpacity(color.a));
    }
}

CKVXPImageStrip* CKVXPBrush::GetImageStrip() const
{
    if (m_pImageStrip == NULL)
        m_pImageStrip = new CKVXPImageStrip;
    return m_pImageStrip;
}

void CKVXPBrush::ReleaseImageStrip() const
{
    delete m_pImageStrip;
    m_pImageStrip = NULL;
}

// ---------------------------------------------------------------------------------------------------
// Stroke styles

CKVXPStrokeStyle::~CKVXPStrokeStyle()
{
    Destroy(TRUE);
}

void CKVXPStrokeStyle::Destroy(BOOL bDetach)
{
    if (m_pManager == NULL)
        return;
    CKVXPGraphicsManager* pManager = m_pManager;
    if (bDetach)
        pManager->RemoveResource(this);
    if (!pManager->DestroyStrokeStyle(*this))
        ClearNativeHandle();
}

void CKVXPStrokeStyle::SerializeResource(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_nStartCap << m_nEndCap << m_nDashCap << m_nLineJoin << m_fMiterLimit << m_nDashStyle << m_fDashOffset;
    else
        ar >> m_nStartCap >> m_nEndCap >> m_nDashCap >> m_nLineJoin >> m_fMiterLimit >> m_nDashStyle >> m_fDashOffset;
    m_arrDashes.Serialize(ar);
}

void CKVXPStrokeStyle::CopyFrom(const CKVXPStrokeStyle& src)
{
    if (IsEqual(src))
        return;
    Destroy(TRUE);
    m_nStartCap = src.m_nStartCap;
    m_nEndCap = src.m_nEndCap;
    m_nDashCap = src.m_nDashCap;
    m_nLineJoin = src.m_nLineJoin;
    m_fMiterLimit = src.m_fMiterLimit;
    m_nDashStyle = src.m_nDashStyle;
    m_fDashOffset = src.m_fDashOffset;
    m_arrDashes = src.m_arrDashes;
}

BOOL CKVXPStrokeStyle::IsEqual(const CKVXPStrokeStyle& other) const
{
    return m_nStartCap == other.m_nStartCap && m_nEndCap == other.m_nEndCap && m_nDashCap == other.m_nDashCap &&
           m_nLineJoin == other.m_nLineJoin && m_fMiterLimit == other.m_fMiterLimit && m_nDashStyle == other.m_nDashStyle &&
           m_fDashOffset == other.m_fDashOffset && m_arrDashes.GetSize() == other.m_arrDashes.GetSize() &&
           (m_arrDashes.IsEmpty() ||
            std::memcmp(m_arrDashes.GetData(), other.m_arrDashes.GetData(), sizeof(float) * static_cast<size_t>(m_arrDashes.GetSize())) == 0);
}

BOOL CKVXPStrokeStyle::IsDefault() const
{
    return IsEqual(CKVXPStrokeStyle());
}

void CKVXPStrokeStyle::SetStartCap(int nCap)
{
    SetNativeSetting(m_nStartCap, nCap);
}

void CKVXPStrokeStyle::SetEndCap(int nCap)
{
    SetNativeSetting(m_nEndCap, nCap);
}

void CKVXPStrokeStyle::SetDashCap(int nCap)
{
    SetNativeSetting(m_nDashCap, nCap);
}

void CKVXPStrokeStyle::SetLineJoin(int nLineJoin)
{
    SetNativeSetting(m_nLineJoin, nLineJoin);
}

void CKVXPStrokeStyle::SetMiterLimit(float fMiterLimit)
{
    SetNativeSetting(m_fMiterLimit, fMiterLimit);
}

void CKVXPStrokeStyle::SetDashOffset(float fDashOffset)
{
    SetNativeSetting(m_fDashOffset, fDashOffset);
}

void CKVXPStrokeStyle::SetDashStyle(int nDashStyle, float fDashOffset)
{
    if (m_nDashStyle == nDashStyle && m_fDashOffset == fDashOffset)
        return;
    Destroy(TRUE);
    m_nDashStyle = nDashStyle;
    m_fDashOffset = fDashOffset;
}

void CKVXPStrokeStyle::SetDashes(const CKVXPFloatArray& arrDashes)
{
    Destroy(TRUE);
    m_arrDashes = arrDashes;
    m_nDashStyle = DASH_STYLE_CUSTOM;
}

// ---------------------------------------------------------------------------------------------------
// Images

CKVXPImage::CKVXPImage(UINT uiResID, LPCTSTR lpszType, BOOL bScaleByDpi, BOOL bInvertLightness)
    : m_uiResID(uiResID), m_bScaleByDpi(bScaleByDpi), m_bInvertLightness(bInvertLightness)
{
    SetResourceType(lpszType);
}

CKVXPImage::CKVXPImage(HBITMAP hBitmap, BOOL bNoAlpha, BOOL bOwnsHandle)
    : m_hBitmap(hBitmap), m_bNoAlpha(bNoAlpha), m_bOwnsHandles(bOwnsHandle && hBitmap != NULL)
{
}

CKVXPImage::CKVXPImage(HICON hIcon, const CSize& sizeIcon, BOOL bAlpha, BOOL bOwnsHandle)
    : m_hIcon(hIcon), m_sizeIcon(sizeIcon), m_bIconAlpha(bAlpha), m_bOwnsHandles(bOwnsHandle && hIcon != NULL)
{
}

CKVXPImage::CKVXPImage(const CKVXPImage& src) : CKVXPGraphicsResource()
{
    *this = src;
}

CKVXPImage::~CKVXPImage()
{
    Destroy(TRUE);
    FreeOwnedSources();
}

void CKVXPImage::Destroy(BOOL bDetach)
{
    if (m_pManager == NULL)
        return;
    if (bDetach)
        m_pManager->RemoveResource(this);
    m_pManager->DestroyImage(*this);
}

BOOL CKVXPImage::IsNull() const
{
    return m_uiResID == 0 && m_hIcon == NULL && m_hBitmap == NULL && m_strPath.IsEmpty() && m_pData == NULL;
}

void CKVXPImage::SetResourceType(LPCTSTR lpszType)
{
    // Types read from markup live only as long as the markup: a string type is kept as a copy.
    if (lpszType != NULL && !IS_INTRESOURCE(lpszType))
    {
        m_strType = lpszType;
        m_lpszType = m_strType.GetString();
        return;
    }
    m_strType.Empty();
    m_lpszType = lpszType;
}

void CKVXPImage::FreeOwnedSources()
{
    if (m_bOwnsHandles)
    {
        if (m_hIcon != NULL)
            ::DestroyIcon(m_hIcon);
        if (m_hBitmap != NULL)
            ::DeleteObject(m_hBitmap);
        delete[] m_pData;
    }
    m_hIcon = NULL;
    m_hBitmap = NULL;
    m_pData = NULL;
    m_nDataLength = 0;
    m_bOwnsHandles = FALSE;
}

namespace
{
// A copy that stays a DIB section when the source is one, so that 32-bit pixels keep their alpha.
HBITMAP DuplicateImageBitmap(HBITMAP hBitmap)
{
    DIBSECTION ds{};
    const BOOL bDib = ::GetObject(hBitmap, sizeof(ds), &ds) == static_cast<int>(sizeof(ds));
    return static_cast<HBITMAP>(::CopyImage(hBitmap, IMAGE_BITMAP, 0, 0, bDib ? LR_CREATEDIBSECTION : 0));
}
}  // namespace

CKVXPImage& CKVXPImage::operator=(const CKVXPImage& src)
{
    if (this == &src)
        return *this;

    // Detached as well, so that the owner's list never keeps an image that forgot its owner.
    Destroy(TRUE);
    FreeOwnedSources();

    m_uiResID = src.m_uiResID;
    SetResourceType(src.m_lpszType);
    m_strPath = src.m_strPath;
    m_sizeIcon = src.m_sizeIcon;
    m_bIconAlpha = src.m_bIconAlpha;
    m_bNoAlpha = src.m_bNoAlpha;
    m_dblLightRatio = src.m_dblLightRatio;
    m_bLightnessMode = src.m_bLightnessMode;
    m_bMapTo3DColors = src.m_bMapTo3DColors;
    m_colorTheme = src.m_colorTheme;
    m_sizeDest = src.m_sizeDest;
    m_bScaleByDpi = src.m_bScaleByDpi;
    m_bInvertLightness = src.m_bInvertLightness;
    m_nRTLMode = src.m_nRTLMode;
    m_dblGrayFactor = src.m_dblGrayFactor;

    m_nDataLength = src.m_nDataLength;
    if (src.m_bOwnsHandles)
    {
        if (src.m_pData != NULL)
        {
            m_pData = new BYTE[src.m_nDataLength];
            std::memcpy(m_pData, src.m_pData, src.m_nDataLength);
        }
        m_hIcon = src.m_hIcon != NULL ? ::CopyIcon(src.m_hIcon) : NULL;
        m_hBitmap = src.m_hBitmap != NULL ? DuplicateImageBitmap(src.m_hBitmap) : NULL;
    }
    else
    {
        m_pData = src.m_pData;
        m_hIcon = src.m_hIcon;
        m_hBitmap = src.m_hBitmap;
    }
    m_bOwnsHandles = src.m_bOwnsHandles && (m_hIcon != NULL || m_hBitmap != NULL || m_pData != NULL);

    if (src.m_pManager != NULL && src.m_hNative != NULL)
        src.m_pManager->CopyImage(src, *this, CKVXPRect());
    return *this;
}

void CKVXPImage::Load(UINT uiResID, LPCTSTR lpszType, BOOL bInvertLightness)
{
    Destroy(TRUE);
    m_uiResID = uiResID;
    SetResourceType(lpszType);
    m_bInvertLightness = bInvertLightness;
}

void CKVXPImage::SetPath(const CString& strPath, BOOL bInvertLightness)
{
    if (m_strPath == strPath && m_bInvertLightness == bInvertLightness)
        return;
    Destroy(TRUE);
    m_strPath = strPath;
    m_bInvertLightness = bInvertLightness;
}

void CKVXPImage::SetData(const BYTE* pData, UINT nLength, BOOL bCopy, BOOL bInvertLightness)
{
    Destroy(TRUE);
    if (m_bOwnsHandles)
        delete[] m_pData;
    m_pData = NULL;
    m_nDataLength = 0;
    if (pData != NULL && nLength != 0)
    {
        if (bCopy)
        {
            m_pData = new BYTE[nLength];
            std::memcpy(m_pData, pData, nLength);
        }
        else
        {
            m_pData = const_cast<BYTE*>(pData);
        }
        m_nDataLength = nLength;
    }
    m_bOwnsHandles = bCopy && m_pData != NULL;
    m_bInvertLightness = bInvertLightness;
}

BOOL CKVXPImage::IsEqual(const CKVXPImage& other) const
{
    const BOOL bIntType = m_lpszType == NULL || IS_INTRESOURCE(m_lpszType);
    const BOOL bOtherIntType = other.m_lpszType == NULL || IS_INTRESOURCE(other.m_lpszType);
    const BOOL bSameType = bIntType || bOtherIntType ? m_lpszType == other.m_lpszType : m_strType == other.m_strType;
    return bSameType && m_uiResID == other.m_uiResID && m_strPath == other.m_strPath && m_hIcon == other.m_hIcon &&
           m_bIconAlpha == other.m_bIconAlpha && m_hBitmap == other.m_hBitmap && m_bNoAlpha == other.m_bNoAlpha &&
           m_dblLightRatio == other.m_dblLightRatio && m_bLightnessMode == other.m_bLightnessMode &&
           m_dblGrayFactor == other.m_dblGrayFactor && m_colorTheme == other.m_colorTheme && m_sizeDest == other.m_sizeDest &&
           m_pData == other.m_pData && m_nDataLength == other.m_nDataLength && m_bInvertLightness == other.m_bInvertLightness &&
           m_nRTLMode == other.m_nRTLMode;
}

void CKVXPImage::SetLightRatio(double dblRatio, BOOL bLightnessMode)
{
    if (m_dblLightRatio == dblRatio)
        return;
    m_dblLightRatio = dblRatio;
    m_bLightnessMode = bLightnessMode;
}

void CKVXPImage::SetDarkerRatio(double dblRatio, BOOL bLightnessMode)
{
    SetLightRatio(std::clamp(dblRatio, 0.0, 1.0), bLightnessMode);
}

void CKVXPImage::SetLighterRatio(double dblRatio, BOOL bLightnessMode)
{
    SetLightRatio(std::clamp(1.0 + dblRatio, 1.0, 2.0), bLightnessMode);
}

void CKVXPImage::SetLightnessRatio(double dblRatio, BOOL bLightnessMode)
{
    SetLightRatio(std::clamp(2.0 + dblRatio, 2.0, 3.0), bLightnessMode);
}

void CKVXPImage::ClearEffects()
{
    m_dblLightRatio = 1.0;
    m_bLightnessMode = FALSE;
    m_colorTheme = CKVXPColor();
    m_dblGrayFactor = 0.0;
}

void CKVXPImage::SetSize(const CKVXPSize& size)
{
    if (m_sizeDest == size)
        return;
    m_sizeDest = size;
    Destroy(TRUE);
}

CKVXPSize CKVXPImage::GetSize(CKVXPGraphicsManager* pManager) const
{
    if (pManager == NULL)
        pManager = m_pManager;
    return pManager != NULL ? pManager->GetImageSize(*this) : CKVXPSize();
}

// ---------------------------------------------------------------------------------------------------
// Geometries

CKVXPGeometry::~CKVXPGeometry()
{
    Destroy(TRUE);
}

void CKVXPGeometry::Destroy(BOOL bDetach)
{
    if (m_pManager == NULL)
        return;
    if (bDetach)
        m_pManager->RemoveResource(this);
    m_pManager->DestroyGeometry(*this);
}

CKVXPRect CKVXPGeometry::GetBoundingRect() const
{
    CKVXPRect rect;
    if (m_pManager != NULL)
        m_pManager->GetGeometryBoundingRect(*this, rect);
    return rect;
}

void CKVXPGeometry::Scale(double /*dblFactorX*/, double /*dblFactorY*/, const CKVXPPoint& /*ptCenter*/)
{
    Destroy(TRUE);
}

void CKVXPGeometry::GetPoints(CArray<CPoint, CPoint>& arrPoints, CArray<int, int>& arrCounts, BOOL /*bLPtoDP*/, CDC* /*pDC*/) const
{
    arrPoints.RemoveAll();
    arrCounts.RemoveAll();
}

void CKVXPGeometry::Offset(const CKVXPPoint& /*ptOffset*/)
{
}

void AFXAPI CKVXPGeometry::AppendFigure(CArray<CPoint, CPoint>& arrPoints, CArray<int, int>& arrCounts, INT_PTR nFirst, BOOL bLPtoDP, CDC* pDC)
{
    const int nCount = static_cast<int>(arrPoints.GetSize() - nFirst);
    if (bLPtoDP && pDC != NULL && nCount > 0)
        ::LPtoDP(pDC->m_hAttribDC, arrPoints.GetData() + nFirst, nCount);
    arrCounts.Add(nCount);
}

void CKVXPRectangleGeometry::Scale(double dblFactorX, double dblFactorY, const CKVXPPoint& ptCenter)
{
    Destroy(TRUE);
    const double dblWidth = m_rect.Width();
    const double dblHeight = m_rect.Height();
    const CKVXPPoint ptTopLeft = ScalePointAbout(CKVXPPoint(m_rect.left, m_rect.top), dblFactorX, dblFactorY, ptCenter);
    m_rect = CKVXPRect(ptTopLeft.x, ptTopLeft.y, ptTopLeft.x + dblFactorX * dblWidth, ptTopLeft.y + dblFactorY * dblHeight);
}

void CKVXPRectangleGeometry::Offset(const CKVXPPoint& ptOffset)
{
    if (ptOffset == CKVXPPoint())
        return;
    Destroy(TRUE);
    m_rect.OffsetRect(ptOffset.x, ptOffset.y);
}

void CKVXPRoundedRectangleGeometry::Scale(double dblFactorX, double dblFactorY, const CKVXPPoint& ptCenter)
{
    Destroy(TRUE);
    const double dblWidth = m_rect.Width();
    const double dblHeight = m_rect.Height();
    const CKVXPPoint ptTopLeft = ScalePointAbout(CKVXPPoint(m_rect.left, m_rect.top), dblFactorX, dblFactorY, ptCenter);
    m_rect = CKVXPRect(ptTopLeft.x, ptTopLeft.y, ptTopLeft.x + dblFactorX * dblWidth, ptTopLeft.y + dblFactorY * dblHeight);
    m_dblRadiusX *= dblFactorX;
    m_dblRadiusY *= dblFactorY;
}

void CKVXPRoundedRectangleGeometry::Offset(const CKVXPPoint& ptOffset)
{
    if (ptOffset == CKVXPPoint())
        return;
    Destroy(TRUE);
    m_rect.OffsetRect(ptOffset.x, ptOffset.y);
}

void CKVXPEllipseGeometry::Scale(double dblFactorX, double dblFactorY, const CKVXPPoint& ptCenter)
{
    Destroy(TRUE);
    m_ptCenter = ScalePointAbout(m_ptCenter, dblFactorX, dblFactorY, ptCenter);
    m_dblRadiusX *= dblFactorX;
    m_dblRadiusY *= dblFactorY;
}

void CKVXPEllipseGeometry::Offset(const CKVXPPoint& ptOffset)
{
    if (ptOffset == CKVXPPoint())
        return;
    Destroy(TRUE);
    m_ptCenter += ptOffset;
}

CKVXPPoint AFXAPI ScalePointAbout(const CKVXPPoint& pt, double dblFactorX, double dblFactorY, const CKVXPPoint& ptCenter)
{
    return CKVXPPoint(ptCenter.x + (pt.x - ptCenter.x) * dblFactorX, ptCenter.y + (pt.y - ptCenter.y) * dblFactorY, pt.z);
}

int AFXAPI RoundToNearest(double dbl)
{
    return static_cast<int>(std::floor(dbl + 0.5));
}

double AFXAPI GetDirectionAngle(double dy, double dx)
{
    if (dy == 0.0)
        return dx >= 0.0 ? 0.0 : -std::numbers::pi;
    return std::atan2(dy, dx);
}

void AFXAPI FlattenBezier(const CKVXPPoint& pt0, const CKVXPPoint& pt1, const CKVXPPoint& pt2, const CKVXPPoint& pt3,
                          CArray<CPoint, CPoint>& arrPoints)
{
    arrPoints.RemoveAll();
    const CKVXPPoint c3 = pt3 - pt0 + (pt1 - pt2) * 3.0;
    const CKVXPPoint c2 = (pt0 - pt1 * 2.0 + pt2) * 3.0;
    const CKVXPPoint c1 = (pt1 - pt0) * 3.0;

    auto appendNew = [&](const CKVXPPoint& pt) {
        const CPoint ptInt(RoundToNearest(pt.x), RoundToNearest(pt.y));
        if (arrPoints.IsEmpty() || arrPoints[arrPoints.GetSize() - 1] != ptInt)
            arrPoints.Add(ptInt);
    };

    arrPoints.Add(CPoint(RoundToNearest(pt0.x), RoundToNearest(pt0.y)));
    const double dblLength = pt0.DistanceTo(pt1) + pt1.DistanceTo(pt2) + pt2.DistanceTo(pt3);
    if (dblLength > 1.0)
    {
        const double dt = 1.0 / dblLength;
        const int nSteps = static_cast<int>(dblLength);
        for (int k = 1; k < nSteps; k++)
        {
            const double t = k * dt;
            appendNew(c3 * (t * t * t) + c2 * (t * t) + c1 * t + pt0);
        }
    }
    appendNew(pt3);
}

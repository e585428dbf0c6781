#include "mfc/mfc.h"

#include "graphics/GraphicsManager.h"

#include "graphics/BitmapEffects.h"
#include "graphics/FilterEffect.h"
#include "graphics/GraphicsManagerGDI.h"
#include "graphics/GraphicsManagerGdiPlus.h"

#include <cmath>
#include <vector>

IMPLEMENT_DYNAMIC(CKVXPGraphicsManager, CObject)

int CKVXPGraphicsManager::DefaultType = CKVXPGraphicsManager::TypeD2D;
PFN_KVXPCreateGraphicsManager CKVXPGraphicsManager::CreateCallback = NULL;
BOOL CKVXPGraphicsManager::SnapLinesToPixels = TRUE;
BOOL CKVXPGraphicsManager::SnapRectanglesToPixels = TRUE;

namespace
{
constexpr double kTwoPi = 6.283185307179586;
// The single-precision epsilon: angles closer than this are the same.
constexpr double kAngleEpsilon = 1.1920929e-7;

// The Direct2D back end is not part of the library yet: asking for it yields nothing, so a fallback
// goes on to GDI+.
CKVXPGraphicsManager* CreateD2DManager(CKVXPGraphicsManagerParams* /*pParams*/)
{
    return NULL;
}

CKVXPGraphicsManager* CreateGdiPlusManager()
{
    return new CKVXPGraphicsManagerGdiPlus(NULL, TRUE, NULL);
}

CKVXPGraphicsManager* KeepIfAvailable(CKVXPGraphicsManager* pManager)
{
    if (pManager != NULL && !pManager->IsAvailable())
    {
        delete pManager;
        return NULL;
    }
    return pManager;
}
}  // namespace

CKVXPGraphicsManager* AFXAPI CKVXPGraphicsManager::CreateInstance(int nType, BOOL bFallback, CKVXPGraphicsManagerParams* pParams)
{
    if (nType == 0)
        nType = DefaultType;

    if (CreateCallback != NULL)
    {
        if (CKVXPGraphicsManager* pManager = KeepIfAvailable(CreateCallback(nType, bFallback, pParams)))
            return pManager;
    }

    switch (nType)
    {
    case TypeGDI:
        return new CKVXPGraphicsManagerGDI(NULL, TRUE, pParams);

    case TypeD2D:
        if (CKVXPGraphicsManager* pManager = KeepIfAvailable(CreateD2DManager(pParams)))
            return pManager;
        if (!bFallback)
            return NULL;
        [[fallthrough]];

    case TypeGdiPlus:
        if (CKVXPGraphicsManager* pManager = KeepIfAvailable(CreateGdiPlusManager()))
            return pManager;
        if (!bFallback)
            return NULL;
        return new CKVXPGraphicsManagerGDI(NULL, TRUE, pParams);

    default:
        return NULL;
    }
}

CKVXPGraphicsManager::CKVXPGraphicsManager() = default;

CKVXPGraphicsManager::CKVXPGraphicsManager(const CKVXPRect& rectDest, CKVXPImage* pImageDest) : m_pImageDest(pImageDest), m_rectDest(rectDest)
{
}

CKVXPGraphicsManager::CKVXPGraphicsManager(const CKVXPRect& rectDest, CBitmap* pBitmapDest) : m_pBitmapDest(pBitmapDest), m_rectDest(rectDest)
{
}

// The listed resources are left alone: each back end's destructor has released them already.
CKVXPGraphicsManager::~CKVXPGraphicsManager()
{
    RemoveLayers(-1);
    m_brShadow.Destroy(TRUE);
    m_lstResources.RemoveAll();
}

CKVXPGraphicsManager* CKVXPGraphicsManager::CreateBitmapOffScreenManager(const CKVXPRect& /*rect*/, CBitmap* /*pBitmap*/, BOOL /*bNoBackgroundCopy*/)
{
    return NULL;
}

void CKVXPGraphicsManager::DrawLineByCoordinates(double x1, double y1, double x2, double y2, const CKVXPBrush& brush, double dblLineWidth,
                                                 const CKVXPStrokeStyle* pStrokeStyle)
{
    DrawLine(CKVXPPoint(x1, y1), CKVXPPoint(x2, y2), brush, dblLineWidth, pStrokeStyle);
}

void CKVXPGraphicsManager::DrawTextRaw(LPCWSTR lpszText, const CKVXPRect& rect, const CKVXPTextFormat& textFormat, const CKVXPBrush& brush)
{
    if (lpszText != NULL)
        DrawText(CString(lpszText), rect, textFormat, brush);
}

CKVXPSize CKVXPGraphicsManager::GetTextSizeRaw(LPCWSTR lpszText, const CKVXPTextFormat& textFormat, double dblMaxWidth, BOOL bIgnoreTextRotation)
{
    if (lpszText == NULL)
        return CKVXPSize();
    return GetTextSize(CString(lpszText), textFormat, dblMaxWidth, bIgnoreTextRotation);
}

void CKVXPGraphicsManager::ResetTransform()
{
    m_dblScaleX = 1.0;
    m_dblScaleY = 1.0;
}

void CKVXPGraphicsManager::SetScaleTransform(CKVXPSize sizeScale, const CKVXPPoint& /*ptCenter*/)
{
    m_dblScaleX = sizeScale.width;
    m_dblScaleY = sizeScale.height;
}

void CKVXPGraphicsManager::CopyTransformFrom(CKVXPGraphicsManager* pOther)
{
    if (pOther == NULL || !IsAvailable() || !pOther->IsAvailable())
        return;

    CKVXPTransform transform;
    pOther->GetTransform(transform);
    if (transform.m_Matrix.IsEmpty())
        return;

    ResetTransform();
    ApplyTransform(transform);
    m_dblScaleX = pOther->m_dblScaleX;
    m_dblScaleY = pOther->m_dblScaleY;
}

void CKVXPGraphicsManager::InheritSettings(CKVXPGraphicsManager* pParent, BOOL bNoBackgroundCopy)
{
    if (pParent != NULL)
    {
        m_dwFeatures = pParent->m_dwFeatures;
        m_rectMirror = pParent->m_rectMirror;
        EnableAntialiasing(pParent->IsAntialiasingEnabled());
        m_bInheritedSetting = pParent->m_bInheritedSetting;
        m_bRightToLeft = pParent->m_bRightToLeft;
    }
    m_pParent = pParent;
    m_bNoBackgroundCopy = bNoBackgroundCopy;
}

void CKVXPGraphicsManager::DestroyResources(BOOL bDetach)
{
    // Each Destroy may take its resource off the list, so walk a copy.
    CArray<CKVXPGraphicsResource*, CKVXPGraphicsResource*> arr;
    for (POSITION pos = m_lstResources.GetHeadPosition(); pos != NULL;)
        arr.Add(m_lstResources.GetNext(pos));
    m_lstResources.RemoveAll();
    for (INT_PTR i = 0; i < arr.GetSize(); i++)
        arr[i]->Destroy(bDetach);
}

void CKVXPGraphicsManager::RemoveResource(CKVXPGraphicsResource* pResource)
{
    if (pResource == NULL || pResource->IsUnlisted())
        return;
    if (POSITION pos = m_lstResources.Find(pResource))
        m_lstResources.RemoveAt(pos);
}

void CKVXPGraphicsManager::EnableShadow(BOOL bEnable, const CKVXPPoint& ptOffset)
{
    m_bShadow = bEnable;
    if (!bEnable)
        return;

    m_ptShadowOffset = ptOffset;
    if (m_brShadow.IsEmpty())
        m_brShadow.CopyFrom(CKVXPBrush(CKVXPColor(RGB(169, 169, 169)), 0.3));
}

void CKVXPGraphicsManager::SetShadow(BOOL bEnable, COLORREF clrShadow, int nTransparency, int nAngle, int nDistance)
{
    m_bShadow = bEnable;
    if (!bEnable)
        return;

    const CKVXPBrush brShadow(CKVXPColor(clrShadow), (100 - nTransparency) * 0.01);
    if (!m_brShadow.IsEqual(brShadow))
        m_brShadow.CopyFrom(brShadow);

    const double dblAngle = DegreesToRadians(nAngle);
    m_ptShadowOffset = CKVXPPoint(nDistance * std::cos(dblAngle), -nDistance * std::sin(dblAngle));
}

CKVXPGraphicsManager* CKVXPGraphicsManager::BeginOffScreenLayer(CKVXPFilterEffect* pEffect)
{
    if (pEffect == NULL)
        return NULL;
    m_lstLayers.AddTail(pEffect);

    const CKVXPEffectBounds& layer = pEffect->GetLayerBounds();
    const CKVXPRect rectLayer(layer.x1, layer.y1, layer.x2, layer.y2);
    CBitmap* pBitmap = new CBitmap;
    CKVXPGraphicsManager* pRoot = m_pParent != NULL ? m_pParent : this;
    CKVXPGraphicsManager* pLayerManager = pRoot->CreateBitmapOffScreenManager(rectLayer, pBitmap, TRUE);
    if (pLayerManager == NULL)
    {
        delete pBitmap;
        return NULL;
    }

    pEffect->SetLayerManager(pLayerManager);
    pEffect->SetLayerBitmap(pBitmap);
    pLayerManager->CopyTransformFrom(this);
    const CKVXPPoint& ptShift = pEffect->GetLayerShift();
    pLayerManager->SetOriginOffset(ptShift.x + layer.x1, ptShift.y + layer.y1);
    return pLayerManager;
}

void CKVXPGraphicsManager::EndOffScreenLayers(int nCount)
{
    if (m_lstLayers.IsEmpty() || nCount == 0)
        return;

    // The newest nCount layers, composited oldest first.
    std::vector<CKVXPFilterEffect*> arrNewest;
    for (POSITION pos = m_lstLayers.GetTailPosition(); pos != NULL && (nCount < 0 || static_cast<int>(arrNewest.size()) < nCount);)
        arrNewest.push_back(m_lstLayers.GetPrev(pos));
    for (auto it = arrNewest.rbegin(); it != arrNewest.rend(); ++it)
        CompositeLayer(*it);

    RemoveLayers(nCount);
}

void CKVXPGraphicsManager::CompositeLayer(CKVXPFilterEffect* pEffect)
{
    // Deleting the layer manager delivers its drawing into the bitmap.
    delete pEffect->GetLayerManager();
    pEffect->SetLayerManager(NULL);

    CBitmap* pBitmap = pEffect->GetLayerBitmap();
    if (pBitmap != NULL && pBitmap->GetSafeHandle() != NULL)
    {
        CKVXPTransform transform;
        GetTransform(transform);
        pEffect->PrepareForTransform(transform);
        const HBITMAP hResult = pEffect->Apply(static_cast<HBITMAP>(pBitmap->GetSafeHandle()), IsDirect2D());
        if (hResult != NULL)
        {
            const double dblScaleX = m_dblScaleX;
            const double dblScaleY = m_dblScaleY;
            PushTransform();
            ResetTransform();
            {
                const CKVXPImage image(hResult, FALSE, TRUE);
                const CKVXPEffectBounds& layer = pEffect->GetLayerBounds();
                DrawImage(image, CKVXPPoint(layer.x1, layer.y1), CKVXPSize(), 1.0, 1, CKVXPRect());
            }
            PopTransform();
            m_dblScaleX = dblScaleX;
            m_dblScaleY = dblScaleY;
        }
    }
    pEffect->SetLayerBitmap(NULL);
}

void CKVXPGraphicsManager::RemoveLayers(int nCount)
{
    for (int i = 0; (nCount < 0 || i < nCount) && !m_lstLayers.IsEmpty(); i++)
    {
        delete m_lstLayers.RemoveTail();
    }
    if (m_lstLayers.IsEmpty())
        m_lstLayers.RemoveAll();
}

void AFXAPI CKVXPGraphicsManager::GetBevelColors(const CKVXPColor& color, CKVXPColor& colorLight, CKVXPColor& colorDark)
{
    colorLight = color;
    colorLight.SetLightness(0.97);
    colorDark = color;
    colorDark.MakeDarker(0.1);
}

BOOL AFXAPI CKVXPGraphicsManager::ApplyImageEffects(const CKVXPImage& image, HBITMAP hBitmap)
{
    if (image.IsNull() || hBitmap == NULL)
        return FALSE;

    constexpr COLORREF clrNoTransparent = static_cast<COLORREF>(-1);
    const BOOL bNotPremultiplied = image.IsIgnoreAlpha();
    BOOL bApplied = FALSE;

    const CKVXPColor& colorTint = image.GetColorTheme();
    if (!colorTint.IsEmpty())
    {
        CKVXPChannelTables tables;
        tables.Colorize(static_cast<COLORREF>(colorTint), static_cast<int>(colorTint.a * 100));
        if (!CKVXPBitmapEffects::ApplyChannelTables(hBitmap, clrNoTransparent, bNotPremultiplied, tables, TRUE))
            return FALSE;
        bApplied = TRUE;
    }

    // Ratios outside the range of the image's mode are ignored.
    const double dblLightRatio = image.GetLightRatio();
    if (dblLightRatio != 1.0 && image.IsLightnessMode() && dblLightRatio <= 3.0)
    {
        if (!CKVXPBitmapEffects::AdjustLightness(hBitmap, clrNoTransparent, dblLightRatio))
            return FALSE;
        bApplied = TRUE;
    }
    else if (dblLightRatio != 1.0 && !image.IsLightnessMode() && dblLightRatio < 2.0)
    {
        if (!CKVXPBitmapEffects::MixWithBlackOrWhite(hBitmap, clrNoTransparent, bNotPremultiplied, dblLightRatio))
            return FALSE;
        bApplied = TRUE;
    }

    if (image.GetGrayFactor() > 0.0)
    {
        if (!CKVXPBitmapEffects::Grayscale(hBitmap, clrNoTransparent, FALSE, image.GetGrayFactor()))
            return FALSE;
        bApplied = TRUE;
    }
    return bApplied;
}

CKVXPMirrorScope::CKVXPMirrorScope(CKVXPGraphicsManager* pManager, const CKVXPRect& rect, BOOL bEnable) : m_pManager(pManager)
{
    if (!bEnable || pManager == NULL || !pManager->m_rectMirror.IsRectEmpty() || rect.IsRectEmpty() || !pManager->m_bRightToLeft)
        return;

    pManager->PushTransform();
    if (!pManager->SetMirrorTransform(rect))
    {
        pManager->PopTransform();
        return;
    }
    pManager->m_bRightToLeft = FALSE;
    pManager->m_rectMirror = rect;
    m_bActive = TRUE;
}

CKVXPMirrorScope::~CKVXPMirrorScope()
{
    if (!m_bActive)
        return;
    m_pManager->PopTransform();
    m_pManager->m_bRightToLeft = TRUE;
    m_pManager->m_rectMirror.SetRectEmpty();
}

double AFXAPI NormalizeAngleRadians(double dblAngle)
{
    if (std::fabs(dblAngle) >= kTwoPi)
        dblAngle -= std::trunc(dblAngle * 0.15915494309189535) * kTwoPi;
    if (dblAngle < 0.0)
        dblAngle += kTwoPi;
    return dblAngle;
}

double AFXAPI NormalizeAngleDegrees(double dblAngle)
{
    if (std::fabs(dblAngle) >= 360.0)
        dblAngle -= std::trunc(dblAngle * 0.002777777777777778) * 360.0;
    if (dblAngle < 0.0)
        dblAngle += 360.0;
    return dblAngle;
}

BOOL AFXAPI IsFullCircle(double dblStart, double dblFinish, BOOL bClockwise, double dblTolerance)
{
    double dblStartNormal = NormalizeAngleDegrees(dblStart);
    const double dblFinishNormal = NormalizeAngleDegrees(dblFinish);
    if (std::fabs(dblStartNormal - dblFinishNormal) < kAngleEpsilon && std::fabs(dblStart - dblFinish) > kAngleEpsilon)
        return TRUE;
    if (!bClockwise)
        return FALSE;
    if (dblStartNormal < dblFinishNormal)
        dblStartNormal += 360.0;
    return dblStartNormal - dblFinishNormal <= dblTolerance;
}

BOOL AFXAPI IsSameManagerTree(const CKVXPGraphicsManager* pManager, const CKVXPGraphicsManager* pOther)
{
    if (pOther == NULL)
        return TRUE;
    if (pManager == NULL)
        return FALSE;
    while (pManager->GetParent() != NULL)
        pManager = pManager->GetParent();
    while (pOther->GetParent() != NULL)
        pOther = pOther->GetParent();
    return pManager == pOther;
}

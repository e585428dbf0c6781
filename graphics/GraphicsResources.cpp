#include "mfc/mfc.h"

#include "graphics/GraphicsResources.h"

#include "graphics/GraphicsManager.h"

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

CKVXPBrush::CKVXPBrush(const CKVXPColor& color, double dblOpacity) : m_dblOpacity(dblOpacity), m_color(color)
{
}

CKVXPBrush::~CKVXPBrush()
{
    Destroy(TRUE);
    delete m_pImage;
}

BOOL CKVXPBrush::IsEmpty() const
{
    return m_color.IsEmpty() && m_colorGradient.IsEmpty() && (m_pImage == NULL || m_pImage->IsNull());
}

void CKVXPBrush::Destroy(BOOL bDetach)
{
    if (m_pManager == NULL)
        return;
    if (bDetach)
        m_pManager->RemoveResource(this);
    m_pManager->DestroyBrush(*this);
}

void CKVXPBrush::SetColors(const CKVXPColor& color1, const CKVXPColor& color2, int nGradientType, double dblOpacity)
{
    if (m_nGradientType == nGradientType && m_dblOpacity == dblOpacity && m_color == color1 && m_colorGradient == color2)
        return;

    // Image brushes arrive with the rest of the brush's operations; a brush given colours has none.
    ResetNativeHandle();
    m_nGradientType = nGradientType;
    m_dblOpacity = dblOpacity;
    m_color = color1;
    m_colorGradient = color2;
}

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

CKVXPImage::CKVXPImage(UINT uiResID, LPCTSTR lpszType, BOOL bScaleByDpi, BOOL bInvertLightness)
    : m_uiResID(uiResID), m_lpszType(lpszType), m_bScaleByDpi(bScaleByDpi), m_bInvertLightness(bInvertLightness)
{
}

CKVXPImage::CKVXPImage(HBITMAP hBitmap, BOOL bNoAlpha, BOOL bOwnsHandle)
    : m_hBitmap(hBitmap), m_bNoAlpha(bNoAlpha), m_bOwnsHandles(bOwnsHandle && hBitmap != NULL)
{
}

CKVXPImage::~CKVXPImage()
{
    Destroy(TRUE);
    if (m_bOwnsHandles && m_hBitmap != NULL)
        ::DeleteObject(m_hBitmap);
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
    return m_uiResID == 0 && m_hBitmap == NULL;
}

CKVXPSize CKVXPImage::GetSize(CKVXPGraphicsManager* pManager) const
{
    if (pManager == NULL)
        pManager = m_pManager;
    return pManager != NULL ? pManager->GetImageSize(*this) : CKVXPSize();
}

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

#include "mfc/mfc.h"

#include "graphics/GraphicsManager.h"

#include "graphics/GraphicsManagerGDI.h"

#include <cmath>

IMPLEMENT_DYNAMIC(CKVXPGraphicsManager, CObject)

int CKVXPGraphicsManager::DefaultType = CKVXPGraphicsManager::TypeD2D;
PFN_KVXPCreateGraphicsManager CKVXPGraphicsManager::CreateCallback = NULL;

namespace
{
constexpr double kTwoPi = 6.283185307179586;

// The Direct2D and GDI+ back ends are not part of the library yet: asking for them yields nothing,
// so a fallback always ends at GDI.
CKVXPGraphicsManager* CreateD2DManager(CKVXPGraphicsManagerParams* /*pParams*/)
{
    return NULL;
}

CKVXPGraphicsManager* CreateGdiPlusManager()
{
    return NULL;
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
    m_lstResources.RemoveAll();
}

CKVXPGraphicsManager* CKVXPGraphicsManager::CreateBitmapOffScreenManager(const CKVXPRect& /*rect*/, CBitmap* /*pBitmap*/, BOOL /*bNoBackgroundCopy*/)
{
    return NULL;
}

// Tab outlines are paths of arcs and lines (complex geometries), which the library does not have yet.
void CKVXPGraphicsManager::DrawTab(double /*x1*/, double /*x2*/, double /*y1*/, double /*y2*/, const CKVXPSize& /*sizeRadius*/,
                                   const CKVXPBrush& /*brLine*/, const CKVXPBrush& /*brFill*/, double /*dblLineWidth*/, BOOL /*bNoFootAtX1*/,
                                   BOOL /*bNoFootAtX2*/, BOOL /*bClosedEdgeAtY1*/)
{
}

void CKVXPGraphicsManager::SetClipRect(const CKVXPRect& rect, int nCombineMode)
{
    CKVXPRectangleGeometry geometry(rect);
    SetClipArea(geometry, nCombineMode);
    geometry.Destroy(TRUE);
}

void CKVXPGraphicsManager::SetClipEllipse(const CKVXPEllipse& ellipse, int nCombineMode)
{
    CKVXPEllipseGeometry geometry(ellipse);
    SetClipArea(geometry, nCombineMode);
    geometry.Destroy(TRUE);
}

void CKVXPGraphicsManager::InheritSettings(CKVXPGraphicsManager* pParent, BOOL bNoBackgroundCopy)
{
    if (pParent != NULL)
    {
        m_dwFeatures = pParent->m_dwFeatures;
        m_rectMirror = pParent->m_rectMirror;
        EnableAntialiasing(pParent->IsAntialiasingEnabled());
        m_bInheritedSetting = pParent->m_bInheritedSetting;
        m_bAlwaysBlend = pParent->m_bAlwaysBlend;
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

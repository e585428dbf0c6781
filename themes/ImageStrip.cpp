#include "mfc/mfc.h"

#include "themes/ImageStrip.h"

#include "svg/SVGImageList.h"

#include <algorithm>

#include "core/GlobalData.h"
#include "core/Utilities.h"
#include "graphics/BitmapEffects.h"
#include "svg/SVGImageList.h"

#include <cstdlib>
#include "themes/DrawHelper.h"
#include "themes/PngImage.h"
#include "themes/VisualManager.h"

HDC CKVXPImageStrip::s_hdcImage = nullptr;
HDC CKVXPImageStrip::s_hdcMask = nullptr;
HMODULE CKVXPImageStrip::s_hinstBlend = nullptr;
CKVXPImageStrip::PFN_AlphaBlend CKVXPImageStrip::s_pfnAlphaBlend = nullptr;
CKVXPImageStrip::PFN_TransparentBlt CKVXPImageStrip::s_pfnTransparentBlt = nullptr;
BOOL CKVXPImageStrip::s_bStaticsReady = FALSE;
CRITICAL_SECTION CKVXPImageStrip::s_lock;
BOOL CKVXPImageStrip::s_bMultiThreaded = FALSE;
BOOL CKVXPImageStrip::s_bRightToLeft = FALSE;
BOOL CKVXPImageStrip::s_bDrawWithAlpha = FALSE;
BOOL CKVXPImageStrip::s_bAlwaysShadow = FALSE;
BYTE CKVXPImageStrip::s_nDisabledAlpha = 127;
BYTE CKVXPImageStrip::s_nInactiveAlpha = 150;
BOOL CKVXPImageStrip::s_bMapByColorTable = TRUE;

UINT KVXM_ONUPDATESVGICON = ::RegisterWindowMessageW(L"KVXM_ONUPDATESVGICON");

namespace
{
// The lock outlives CleanUp: a later strip may set the shared state up again.
struct CStripLockInit
{
    CStripLockInit() { ::InitializeCriticalSection(&CKVXPImageStrip::s_lock); }
    ~CStripLockInit() { ::DeleteCriticalSection(&CKVXPImageStrip::s_lock); }
} s_lockInit;

// Set while ReloadImages replays the recorded loads: the whole strip is mirrored once afterwards, so the
// appends of the replay must not mirror their images as well.
BOOL s_bReplaying = FALSE;

BOOL GetBitmapInfo(HBITMAP hbm, BITMAP& bmp)
{
    return hbm != nullptr && ::GetObjectW(hbm, sizeof(BITMAP), &bmp) != 0;
}

// A bitmap of the given size in the format of hbmModel (a DIB section of a DIB section).
HBITMAP CreateLikeBitmap(HBITMAP hbmModel, int cx, int cy)
{
    HDC hdc = ::CreateCompatibleDC(nullptr);
    if (hdc == nullptr)
        return nullptr;
    HGDIOBJ hOld = ::SelectObject(hdc, hbmModel);
    HBITMAP hbm = ::CreateCompatibleBitmap(hdc, cx, cy);
    ::SelectObject(hdc, hOld);
    ::DeleteDC(hdc);
    return hbm;
}
} // namespace

CKVXPImageStrip::CKVXPImageStrip()
    : m_sizeImage(16, 15), m_sizeImageOriginal(0, 0), m_sizeImageDest(0, 0), m_hbmImageWell(nullptr),
      m_hbmImageLight(nullptr), m_hbmImageShadow(nullptr), m_hbmImageGray(nullptr), m_hbmImageScaled(nullptr),
      m_bUserImages(FALSE), m_bModified(FALSE), m_nCount(0), m_lstResourceIds(10), m_lstResourceInstances(10),
      m_mapFirstIndex(10), m_nSvgCount(0), m_bSvgKeepAspect(TRUE), m_bSvgRenderToSize(TRUE), m_bStretch(FALSE),
      m_pOldStretchBitmap(nullptr), m_clrTransparent((COLORREF)-1), m_clrTransparentOriginal((COLORREF)-1),
      m_bReadOnly(FALSE), m_bShared(FALSE), m_clrImageShadow(GetGlobalData()->m_clrBtnShadow), m_bFadedPass(FALSE),
      m_nBitsPerPixel(0), m_bGrayRemembered(FALSE), m_nGrayPercentage(0), m_nLightPercentage(130),
      m_bMapTo3DColors(TRUE), m_nImageCategory(0), m_bNoColorMapping(FALSE), m_bAlwaysFade(FALSE),
      m_rectLastImage(0, 0, 0, 0), m_rectSource(0, 0, 0, 0), m_bCheckPremultiplied(FALSE), m_bCreateMask(TRUE),
      m_dblScale(1.0), m_bGrayscaleRemembered(FALSE), m_dblGrayscaleFactor(1.0), m_bKeepSvgSource(FALSE),
      m_bAutoScale(FALSE), m_bScaledPass(FALSE), m_bCountSvg(TRUE), m_bColorsConverted(FALSE),
      m_bNoReloadList(FALSE), m_pConversionOwner(nullptr), m_bAllowMirroring(TRUE), m_bMirrorTransparent(FALSE)
{
    m_mapFirstIndex.InitHashTable(17);
    PrepareSharedState();
    ReloadImages();
}

CKVXPImageStrip::~CKVXPImageStrip()
{
    DeleteSvgImages();
    if (!m_bShared && m_hbmImageWell != nullptr)
        ::DeleteObject(m_hbmImageWell);
    // A view builds its own derived bitmaps in its passes, so it deletes them too.
    DeleteDerivedBitmaps();
}

void AFXAPI CKVXPImageStrip::PrepareSharedState()
{
    if (s_bStaticsReady)
        return;
    if (s_hdcImage == nullptr)
        s_hdcImage = ::CreateCompatibleDC(nullptr);
    if (s_hdcMask == nullptr)
        s_hdcMask = ::CreateCompatibleDC(nullptr);
    if (s_hdcImage == nullptr || s_hdcMask == nullptr)
        AfxThrowResourceException();
    if (IsBlendingSupported())
    {
        s_hinstBlend = GetUtilities()->LoadLibrary(L"msimg32.dll");
        if (s_hinstBlend != nullptr)
        {
            s_pfnAlphaBlend = reinterpret_cast<PFN_AlphaBlend>(::GetProcAddress(s_hinstBlend, "AlphaBlend"));
            if (!GetGlobalData()->m_bIsWin9x)
                s_pfnTransparentBlt =
                    reinterpret_cast<PFN_TransparentBlt>(::GetProcAddress(s_hinstBlend, "TransparentBlt"));
        }
    }
    static const bool s_bCleanUpRegistered = [] {
        std::atexit([] { CleanUp(); });
        return true;
    }();
    (void)s_bCleanUpRegistered;
    s_bStaticsReady = TRUE;
}

BOOL AFXAPI CKVXPImageStrip::IsBlendingSupported()
{
    return GetGlobalData()->m_bOsAlphaBlending;
}

void AFXAPI CKVXPImageStrip::CleanUp()
{
    if (s_hdcImage != nullptr)
        ::DeleteDC(s_hdcImage);
    if (s_hdcMask != nullptr)
        ::DeleteDC(s_hdcMask);
    if (s_hinstBlend != nullptr)
        ::FreeLibrary(s_hinstBlend);
    s_hdcImage = nullptr;
    s_hdcMask = nullptr;
    s_hinstBlend = nullptr;
    s_pfnAlphaBlend = nullptr;
    s_pfnTransparentBlt = nullptr;
    s_bStaticsReady = FALSE;
}

void CKVXPImageStrip::EnterLock()
{
    if (s_bMultiThreaded)
        ::EnterCriticalSection(&s_lock);
}

void CKVXPImageStrip::LeaveLock()
{
    if (s_bMultiThreaded)
        ::LeaveCriticalSection(&s_lock);
}

COLORREF CKVXPImageStrip::GetTransparentOrFace() const
{
    return m_clrTransparent == (COLORREF)-1 ? GetGlobalData()->m_clrBtnFace : m_clrTransparent;
}

BOOL CKVXPImageStrip::IsPerMonitorScaling() const
{
    return m_bAutoScale && GetGlobalData()->IsPerMonitorDpiAwareV2();
}

CSize* CKVXPImageStrip::GetImageSize(CSize* pOut, BOOL bScaled, CWnd* pWnd) const
{
    *pOut = m_sizeImage;
    if (!bScaled)
        return pOut;
    if (m_sizeImageDest.cx > 0 && m_sizeImageDest.cy > 0)
        *pOut = m_sizeImageDest;
    else if (IsPerMonitorScaling())
    {
        CPoint pt;
        GetUtilities()->ScalePointByDpi(&pt, m_sizeImage.cx, m_sizeImage.cy, pWnd);
        *pOut = CSize(pt.x, pt.y);
    }
    return pOut;
}

void CKVXPImageStrip::PadSvgArray()
{
    while (m_arSvgImages.GetSize() < m_nCount)
        m_arSvgImages.Add(nullptr);
}

BOOL CKVXPImageStrip::LoadFromResource(LPCWSTR lpszName, HINSTANCE hinst, BOOL bAdd, LPCWSTR lpszKind)
{
    if (m_bShared || lpszName == nullptr)
        return FALSE;
    const UINT nID = IS_INTRESOURCE(lpszName) ? static_cast<UINT>(reinterpret_cast<ULONG_PTR>(lpszName)) : 0;

    if (!bAdd)
    {
        if (m_hbmImageWell != nullptr)
            ::DeleteObject(m_hbmImageWell);
        m_hbmImageWell = nullptr;
        if (!m_bNoReloadList)
        {
            m_lstResourceIds.RemoveAll();
            m_lstResourceInstances.RemoveAll();
            m_mapFirstIndex.RemoveAll();
        }
        m_nBitsPerPixel = 0;
        DeleteSvgImages();
    }
    else if (!m_bNoReloadList && nID != 0 && m_lstResourceIds.Find(nID) != nullptr)
        return TRUE;

    BOOL bBitmapKind = TRUE;
    BOOL bPngKind = TRUE;
    BOOL bSvgKind = TRUE;
    if (lpszKind != nullptr && !IS_INTRESOURCE(lpszKind))
    {
        const BOOL bBitmapName = ::lstrcmpiW(lpszKind, L"bitmap") == 0;
        const BOOL bSvgName = ::lstrcmpiW(lpszKind, L"svg") == 0;
        const BOOL bPngName = ::lstrcmpiW(lpszKind, L"png") == 0;
        bBitmapKind = bBitmapName || (!bSvgName && !bPngName);
        bPngKind = bPngName || (!bSvgName && !bBitmapName);
        bSvgKind = bSvgName || (!bPngName && !bBitmapName);
    }
    else if (lpszKind != nullptr)
    {
        bBitmapKind = lpszKind == RT_BITMAP;
        bPngKind = FALSE;
        bSvgKind = FALSE;
    }

    HBITMAP hbm = nullptr;
    if (bSvgKind)
        hbm = LoadSvgResource(lpszName, hinst);
    const BOOL bSvgContent = hbm != nullptr;
    if (hbm == nullptr && bPngKind)
    {
        CKVXPPngImage png;
        if (png.LoadFromResource(lpszName, hinst))
            hbm = static_cast<HBITMAP>(png.Detach());
    }
    if (hbm == nullptr && bBitmapKind)
    {
        if (hinst == nullptr)
            hinst = AfxFindResourceHandle(lpszName, RT_BITMAP);
        UINT nFlags = LR_CREATEDIBSECTION;
        if (m_bMapTo3DColors && !GetGlobalData()->m_bBlackHighContrast)
            nFlags |= LR_LOADMAP3DCOLORS;
        hbm = static_cast<HBITMAP>(::LoadImageW(hinst, lpszName, IMAGE_BITMAP, 0, 0, nFlags));
    }
    if (hbm == nullptr)
        return FALSE;
    BITMAP bmp;
    if (!GetBitmapInfo(hbm, bmp))
    {
        ::DeleteObject(hbm);
        return FALSE;
    }

    const int nDepth = bmp.bmBitsPixel;
    if (nDepth >= 32)
        PremultiplyBitmap(hbm);
    else if (((nDepth > 8 && m_bMapTo3DColors) || GetGlobalData()->m_bBlackHighContrast) && !m_bNoColorMapping)
        MapTo3dColors(&hbm, TRUE, (COLORREF)-1, (COLORREF)-1);

    if (bAdd)
    {
        BITMAP bmpWell;
        if (GetBitmapInfo(m_hbmImageWell, bmpWell) && bmpWell.bmBitsPixel < nDepth)
            UpgradeBitDepth(hbm);
        m_nBitsPerPixel = std::max(m_nBitsPerPixel, nDepth);

        const BOOL bRecord = nID != 0 && !m_bNoReloadList;
        if (bRecord)
            m_mapFirstIndex.SetAt(nID, m_nCount);
        AddImage(hbm, FALSE, FALSE, FALSE);
        if (bRecord)
        {
            m_lstResourceIds.AddTail(nID);
            m_lstResourceInstances.AddTail(hinst != nullptr ? hinst : AfxGetResourceHandle());
        }
        ::DeleteObject(hbm);
        if (!bSvgContent)
            m_bCountSvg = FALSE;
    }
    else
    {
        if (NeedsColorConversion(TRUE))
        {
            CKVXPBitmapEffects::InvertColors(hbm, GetTransparentOrFace(), TRUE);
            m_bColorsConverted = TRUE;
        }
        m_hbmImageWell = hbm;
        m_nBitsPerPixel = nDepth;
    }

    UpdateImageCount();
    m_bCountSvg = TRUE;
    DeleteDerivedBitmaps();
    PadSvgArray();
    return TRUE;
}

HBITMAP CKVXPImageStrip::LoadSvgResource(LPCWSTR lpszName, HINSTANCE hinst)
{
    CKVXPSVGImageList list;
    if (!list.Load(lpszName, hinst))
        return nullptr;
    return TakeSvgImages(list);
}

HBITMAP CKVXPImageStrip::TakeSvgImages(const CKVXPSVGImageList& list)
{
    if (list.IsEmpty())
        return nullptr;
    const int nCount = static_cast<int>(list.GetSize());
    LPVOID pBits = nullptr;
    const HBITMAP hbm = CKVXPDrawHelper::CreateDib32(CSize(nCount * m_sizeImage.cx, m_sizeImage.cy), &pBits);
    if (hbm == nullptr)
        return nullptr;
    // A strip with bitmap images before these keeps them in their slots.
    m_arSvgImages.SetSize(m_hbmImageWell != nullptr ? m_nCount : 0);
    for (int i = 0; i < nCount; i++)
    {
        if (list[i] == nullptr)
            m_arSvgImages.Add(nullptr);
        else
            AppendSvgCopy(*list[i]);
    }
    if (NeedsColorConversion(TRUE))
        m_bColorsConverted = TRUE;
    return hbm;
}

void CKVXPImageStrip::UpdateImageCount()
{
    BITMAP bmp;
    if (m_hbmImageWell == nullptr || m_sizeImage.cx == 0 || !GetBitmapInfo(m_hbmImageWell, bmp))
    {
        m_nCount = 0;
        return;
    }
    BOOL bAllSvg = TRUE;
    for (INT_PTR i = 0; i < m_arSvgImages.GetSize(); i++)
        if (m_arSvgImages[i] == nullptr)
            bAllSvg = FALSE;
    if (m_nSvgCount > 0 && m_bCountSvg && bAllSvg)
        m_nCount = m_nSvgCount;
    else
        m_nCount = bmp.bmWidth / m_sizeImage.cx;
}

int CKVXPImageStrip::AddImage(HBITMAP hbm, BOOL bSetBitDepth, BOOL bCentre, BOOL bPremultiply)
{
    if (m_bShared || hbm == nullptr)
        return -1;

    // Every temporary made here is deleted at the end; the caller's bitmap never is.
    HBITMAP hbmMirrored = nullptr;
    HBITMAP hbmScaled = nullptr;
    HBITMAP hbm32 = nullptr;
    auto cleanUp = [&]()
    {
        for (HBITMAP h : {hbmMirrored, hbmScaled, hbm32})
            if (h != nullptr)
                ::DeleteObject(h);
    };

    HBITMAP hbmAdd = hbm;
    if (s_bRightToLeft && m_bAllowMirroring && !s_bReplaying)
    {
        hbmMirrored = static_cast<HBITMAP>(::CopyImage(hbm, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
        if (hbmMirrored != nullptr)
        {
            MirrorBitmap(&hbmMirrored, m_sizeImage.cx);
            hbmAdd = hbmMirrored;
        }
    }

    BITMAP bmp;
    if (!GetBitmapInfo(hbmAdd, bmp))
    {
        cleanUp();
        return -1;
    }

    if (m_dblScale != 1.0 && bmp.bmHeight != m_sizeImage.cy && m_sizeImageOriginal.cx > 0)
    {
        CKVXPImageStrip strip;
        strip.AllowMirroring(m_bAllowMirroring);
        strip.m_hbmImageWell = CopyBitmap(hbmAdd);
        strip.m_nBitsPerPixel = bmp.bmBitsPixel;
        strip.m_sizeImage = m_sizeImageOriginal;
        strip.m_nCount = bmp.bmWidth / m_sizeImageOriginal.cx;
        strip.Scale(m_dblScale, TRUE);
        hbmScaled = strip.DetachBitmap();
        if (hbmScaled != nullptr && GetBitmapInfo(hbmScaled, bmp))
            hbmAdd = hbmScaled;
        else if (!GetBitmapInfo(hbmAdd, bmp))
        {
            cleanUp();
            return -1;
        }
    }

    if (bSetBitDepth)
        m_nBitsPerPixel = bmp.bmBitsPixel;
    else if (m_nBitsPerPixel == 32 && bmp.bmBitsPixel < 32)
    {
        hbm32 = CopyTo32(hbmAdd, m_clrTransparent);
        if (hbm32 == nullptr || !GetBitmapInfo(hbm32, bmp))
        {
            cleanUp();
            return -1;
        }
        hbmAdd = hbm32;
    }
    if (bmp.bmBitsPixel == 32 && bPremultiply)
        PremultiplyAlpha(hbmAdd, FALSE);

    BITMAP bmpWell = {};
    const BOOL bHasWell = GetBitmapInfo(m_hbmImageWell, bmpWell);
    const int cxOld = bHasWell ? bmpWell.bmWidth : 0;
    const int cxAdded = bCentre ? m_sizeImage.cx : bmp.bmWidth;
    const int cyNew = bHasWell ? bmpWell.bmHeight : (bCentre ? m_sizeImage.cy : bmp.bmHeight);

    HBITMAP hbmNew = CreateLikeBitmap(bHasWell ? m_hbmImageWell : hbmAdd, cxOld + cxAdded, cyNew);
    HDC hdcDst = ::CreateCompatibleDC(nullptr);
    HDC hdcSrc = ::CreateCompatibleDC(nullptr);
    BOOL bOk = hbmNew != nullptr && hdcDst != nullptr && hdcSrc != nullptr;
    if (bOk)
    {
        HGDIOBJ hOldDst = ::SelectObject(hdcDst, hbmNew);
        HGDIOBJ hOldSrc = nullptr;
        if (bHasWell)
        {
            hOldSrc = ::SelectObject(hdcSrc, m_hbmImageWell);
            bOk = ::BitBlt(hdcDst, 0, 0, cxOld, cyNew, hdcSrc, 0, 0, SRCCOPY);
            ::SelectObject(hdcSrc, hOldSrc);
        }
        hOldSrc = ::SelectObject(hdcSrc, hbmAdd);
        if (bCentre)
        {
            const int cyCell = bHasWell ? cyNew : m_sizeImage.cy;
            RECT rectCell = {cxOld, 0, cxOld + cxAdded, cyCell};
            HBRUSH hbr = ::CreateSolidBrush(m_nBitsPerPixel < 32 ? GetGlobalData()->m_clrBtnFace : RGB(0, 0, 0));
            ::FillRect(hdcDst, &rectCell, hbr);
            ::DeleteObject(hbr);
            const int x = cxOld + (bmp.bmWidth < cxAdded ? (cxAdded - bmp.bmWidth) / 2 : 0);
            const int y = bmp.bmHeight < cyCell ? (cyCell - bmp.bmHeight) / 2 : 0;
            bOk = bOk && ::BitBlt(hdcDst, x, y, std::min(static_cast<int>(bmp.bmWidth), cxAdded),
                                  std::min(static_cast<int>(bmp.bmHeight), cyCell), hdcSrc, 0, 0, SRCCOPY);
        }
        else
            bOk = bOk && ::BitBlt(hdcDst, cxOld, 0, bmp.bmWidth, std::min(static_cast<int>(bmp.bmHeight), cyNew), hdcSrc,
                                  0, 0, SRCCOPY);
        ::SelectObject(hdcSrc, hOldSrc);
        ::SelectObject(hdcDst, hOldDst);
    }
    if (hdcDst != nullptr)
        ::DeleteDC(hdcDst);
    if (hdcSrc != nullptr)
        ::DeleteDC(hdcSrc);
    cleanUp();
    if (!bOk)
    {
        if (hbmNew != nullptr)
            ::DeleteObject(hbmNew);
        return -1;
    }

    if (m_hbmImageWell != nullptr)
        ::DeleteObject(m_hbmImageWell);
    m_hbmImageWell = hbmNew;
    m_bModified = TRUE;
    m_bCountSvg = FALSE;
    UpdateImageCount();
    DeleteDerivedBitmaps();
    PadSvgArray();
    return m_nCount - 1;
}

int CKVXPImageStrip::AddSvgList(CKVXPSVGImageList* pList)
{
    const int nCount = pList != nullptr ? static_cast<int>(pList->GetSize()) : 0;
    if (nCount <= 0)
        return -1;
    LPVOID pBits = nullptr;
    const HBITMAP hbmCells = CKVXPDrawHelper::CreateDib32(CSize(nCount * m_sizeImage.cx, m_sizeImage.cy), &pBits);
    if (hbmCells == nullptr)
        return -1;
    PadSvgArray();
    m_arSvgImages.SetSize(m_nCount);
    for (int i = 0; i < nCount; i++)
    {
        if (pList->GetAt(i) != nullptr)
            AppendSvgCopy(*pList->GetAt(i));
        else
            m_arSvgImages.Add(nullptr);
    }
    const int nIndex = AddImage(hbmCells, TRUE, FALSE, FALSE);
    ::DeleteObject(hbmCells);
    return nIndex;
}

int CKVXPImageStrip::AddImageFromStrip(CKVXPImageStrip* pSrc, int iImage)
{
    if (pSrc == nullptr || iImage < 0 || iImage >= pSrc->m_nCount || pSrc->m_hbmImageWell == nullptr)
        return -1;
    if (m_dblScale == 1.0)
    {
        m_sizeImage = pSrc->m_sizeImage;
        m_sizeImageDest = pSrc->m_sizeImageDest;
        m_clrTransparent = pSrc->m_clrTransparent;
        m_clrImageShadow = pSrc->m_clrImageShadow;
        m_bFadedPass = pSrc->m_bFadedPass;
        m_nBitsPerPixel = pSrc->m_nBitsPerPixel;
    }
    const CSize size = pSrc->m_sizeImage;
    HBITMAP hbmCell = nullptr;
    DIBSECTION ds;
    const BOOL bDib = m_hbmImageWell != nullptr &&
                      ::GetObjectW(m_hbmImageWell, sizeof(DIBSECTION), &ds) == sizeof(DIBSECTION);
    if (pSrc->m_nBitsPerPixel >= 24 && bDib)
    {
        BITMAPINFO bmi = {};
        bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bmi.bmiHeader.biWidth = size.cx;
        bmi.bmiHeader.biHeight = size.cy;
        bmi.bmiHeader.biPlanes = ds.dsBm.bmPlanes;
        bmi.bmiHeader.biBitCount = ds.dsBm.bmBitsPixel;
        bmi.bmiHeader.biCompression = BI_RGB;
        LPVOID pBits = nullptr;
        hbmCell = ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
    }
    else
    {
        HDC hdcScreen = ::GetDC(nullptr);
        hbmCell = ::CreateCompatibleBitmap(hdcScreen, size.cx, size.cy);
        ::ReleaseDC(nullptr, hdcScreen);
    }
    if (hbmCell == nullptr)
        return -1;
    HDC hdcDst = ::CreateCompatibleDC(nullptr);
    HDC hdcSrc = ::CreateCompatibleDC(nullptr);
    HGDIOBJ hOldDst = ::SelectObject(hdcDst, hbmCell);
    HGDIOBJ hOldSrc = ::SelectObject(hdcSrc, pSrc->m_hbmImageWell);
    ::BitBlt(hdcDst, 0, 0, size.cx, size.cy, hdcSrc, iImage * size.cx, 0, SRCCOPY);
    ::SelectObject(hdcSrc, hOldSrc);
    ::SelectObject(hdcDst, hOldDst);
    ::DeleteDC(hdcSrc);
    ::DeleteDC(hdcDst);

    const int nSvgCount = m_nSvgCount;
    m_nSvgCount = 0;
    const int nIndex = AddImage(hbmCell, m_hbmImageWell == nullptr || m_nCount == 0, FALSE, FALSE);
    m_nSvgCount = nSvgCount;
    ::DeleteObject(hbmCell);
    if (nIndex >= 0 && pSrc->GetSvgImage(iImage) != nullptr)
    {
        PadSvgArray();
        SetSvgImage(nIndex, nullptr);
        m_arSvgImages[nIndex] = new CKVXPSVGImage(*pSrc->GetSvgImage(iImage));
        if (NeedsColorConversion(TRUE))
            m_arSvgImages[nIndex]->InvertLightness();
        m_nSvgCount++;
    }
    return nIndex;
}

BOOL CKVXPImageStrip::SetSvgImage(int iImage, CKVXPSVGImage* pSvg)
{
    if (iImage < 0 || iImage >= m_arSvgImages.GetSize())
        return FALSE;
    if (m_arSvgImages[iImage] != nullptr)
    {
        delete m_arSvgImages[iImage];
        m_nSvgCount--;
    }
    m_arSvgImages[iImage] = pSvg;
    if (pSvg != nullptr)
        m_nSvgCount++;
    return TRUE;
}

void CKVXPImageStrip::AppendSvgCopy(const CKVXPSVGImage& image)
{
    CKVXPSVGImage* pCopy = new CKVXPSVGImage(image);
    if (NeedsColorConversion(TRUE))
        pCopy->InvertLightness();
    m_arSvgImages.Add(pCopy);
    m_nSvgCount++;
}

CKVXPSVGImage* CKVXPImageStrip::GetSvgImage(int iImage) const
{
    if (iImage < 0 || iImage >= m_arSvgImages.GetSize())
        return nullptr;
    return m_arSvgImages[iImage];
}

BOOL CKVXPImageStrip::AttachBitmap(HBITMAP hbm, CSize* pImageSize)
{
    BITMAP bmp;
    if (m_hbmImageWell != nullptr || !GetBitmapInfo(hbm, bmp))
        return FALSE;
    m_hbmImageWell = hbm;
    m_nBitsPerPixel = bmp.bmBitsPixel;
    if (pImageSize != nullptr && *pImageSize != CSize(0, 0))
        m_sizeImage = *pImageSize;
    UpdateImageCount();
    DeleteDerivedBitmaps();
    PadSvgArray();
    return TRUE;
}

HBITMAP CKVXPImageStrip::DetachBitmap()
{
    HBITMAP hbm = m_hbmImageWell;
    m_hbmImageWell = nullptr;
    DeleteDerivedBitmaps();
    return hbm;
}

void CKVXPImageStrip::SetSingleImage(BOOL bUpdateDerived)
{
    BITMAP bmp;
    if (!GetBitmapInfo(m_hbmImageWell, bmp))
        return;
    m_sizeImage = CSize(bmp.bmWidth, bmp.bmHeight);
    m_nCount = 1;
    if (bUpdateDerived)
    {
        CreateStateBitmap(StateFaded);
        CreateStateBitmap(StateShadow);
        for (HBITMAP* phbm : {&m_hbmImageGray, &m_hbmImageScaled})
        {
            if (*phbm != nullptr)
                ::DeleteObject(*phbm);
            *phbm = nullptr;
        }
    }
    DeleteSvgImages();
    m_arSvgImages.Add(nullptr);
}

BOOL CKVXPImageStrip::ReplaceImage(int iImage, HBITMAP hbm, BOOL bCentre, BOOL bPremultiply)
{
    BITMAP bmp;
    if (m_bShared || !m_bUserImages || iImage < 0 || iImage >= m_nCount || !GetBitmapInfo(hbm, bmp) ||
        m_hbmImageWell == nullptr)
        return FALSE;
    if (bmp.bmBitsPixel == 32 && bPremultiply)
        PremultiplyAlpha(hbm, FALSE);

    HDC hdcDst = ::CreateCompatibleDC(nullptr);
    HDC hdcSrc = ::CreateCompatibleDC(nullptr);
    HGDIOBJ hOldDst = ::SelectObject(hdcDst, m_hbmImageWell);
    HGDIOBJ hOldSrc = ::SelectObject(hdcSrc, hbm);
    const int xCell = iImage * m_sizeImage.cx;
    int x = xCell, y = 0;
    if (bCentre && (bmp.bmWidth < m_sizeImage.cx || bmp.bmHeight < m_sizeImage.cy))
    {
        RECT rectCell = {xCell, 0, xCell + m_sizeImage.cx, m_sizeImage.cy};
        HBRUSH hbr = ::CreateSolidBrush(m_nBitsPerPixel < 32 ? GetGlobalData()->m_clrBtnFace : RGB(0, 0, 0));
        ::FillRect(hdcDst, &rectCell, hbr);
        ::DeleteObject(hbr);
        x += std::max<int>(0, (m_sizeImage.cx - static_cast<int>(bmp.bmWidth)) / 2);
        y += std::max<int>(0, (m_sizeImage.cy - static_cast<int>(bmp.bmHeight)) / 2);
    }
    ::BitBlt(hdcDst, x, y, std::min<int>(m_sizeImage.cx, static_cast<int>(bmp.bmWidth)),
             std::min<int>(m_sizeImage.cy, static_cast<int>(bmp.bmHeight)), hdcSrc, 0, 0, SRCCOPY);
    ::SelectObject(hdcSrc, hOldSrc);
    ::SelectObject(hdcDst, hOldDst);
    ::DeleteDC(hdcSrc);
    ::DeleteDC(hdcDst);
    m_bModified = TRUE;
    DeleteDerivedBitmaps();
    return TRUE;
}

BOOL CKVXPImageStrip::DeleteImage(int iImage)
{
    BITMAP bmp;
    if (m_bShared || !m_bUserImages || iImage < 0 || iImage >= m_nCount || !GetBitmapInfo(m_hbmImageWell, bmp))
        return FALSE;
    const int cx = m_sizeImage.cx;
    HBITMAP hbmNew = CreateLikeBitmap(m_hbmImageWell, bmp.bmWidth - cx, bmp.bmHeight);
    if (hbmNew == nullptr)
        return FALSE;
    HDC hdcDst = ::CreateCompatibleDC(nullptr);
    HDC hdcSrc = ::CreateCompatibleDC(nullptr);
    HGDIOBJ hOldDst = ::SelectObject(hdcDst, hbmNew);
    HGDIOBJ hOldSrc = ::SelectObject(hdcSrc, m_hbmImageWell);
    ::BitBlt(hdcDst, 0, 0, iImage * cx, bmp.bmHeight, hdcSrc, 0, 0, SRCCOPY);
    ::BitBlt(hdcDst, iImage * cx, 0, bmp.bmWidth - (iImage + 1) * cx, bmp.bmHeight, hdcSrc, (iImage + 1) * cx, 0,
             SRCCOPY);
    ::SelectObject(hdcSrc, hOldSrc);
    ::SelectObject(hdcDst, hOldDst);
    ::DeleteDC(hdcSrc);
    ::DeleteDC(hdcDst);
    ::DeleteObject(m_hbmImageWell);
    m_hbmImageWell = hbmNew;
    m_bModified = TRUE;
    UpdateImageCount();
    DeleteDerivedBitmaps();
    if (iImage < m_arSvgImages.GetSize())
        m_arSvgImages.RemoveAt(iImage);
    return TRUE;
}

void CKVXPImageStrip::ReloadImages()
{
    if (m_bShared || m_nCount <= 0 || GetGlobalData()->m_bSuppressSysColorChange)
        return;
    if (IsAllSvg() ? !IsColorConversionChanged() : (m_nBitsPerPixel > 24 && !IsColorConversionChanged()))
        return;

    if (m_dblScale != 1.0)
    {
        m_dblScale = 1.0;
        m_nBitsPerPixel = 0;
        if (m_clrTransparentOriginal != (COLORREF)-1)
        {
            m_clrTransparent = m_clrTransparentOriginal;
            m_clrTransparentOriginal = (COLORREF)-1;
        }
        if (m_sizeImageOriginal != CSize(0, 0))
            m_sizeImage = m_sizeImageOriginal;
        m_sizeImageOriginal = CSize(0, 0);
        m_sizeImageDest = CSize(0, 0);
        m_rectLastImage.SetRectEmpty();
        m_rectSource.SetRectEmpty();
    }

    if (m_hbmImageWell != nullptr)
    {
        if (m_bUserImages)
        {
            CString strPath = m_strFilePath;
            LoadFromFile(strPath);
        }
        else
        {
            if (m_lstResourceIds.IsEmpty())
                return;
            m_bColorsConverted = FALSE;
            const BOOL bNoReloadList = m_bNoReloadList;
            const BOOL bReplaying = s_bReplaying;
            m_bNoReloadList = TRUE;
            s_bReplaying = TRUE;
            POSITION posId = m_lstResourceIds.GetHeadPosition();
            POSITION posInst = m_lstResourceInstances.GetHeadPosition();
            BOOL bFirst = TRUE;
            while (posId != nullptr && posInst != nullptr)
            {
                const UINT nID = m_lstResourceIds.GetNext(posId);
                HINSTANCE hinst = m_lstResourceInstances.GetNext(posInst);
                Load(nID, hinst, !bFirst);
                bFirst = FALSE;
            }
            s_bReplaying = bReplaying;
            m_bNoReloadList = bNoReloadList;
        }
        if (m_bGrayscaleRemembered)
            ConvertToGrayscale(m_dblGrayscaleFactor, TRUE);
    }

    if (s_bRightToLeft && m_bAllowMirroring)
        MirrorBitmap(&m_hbmImageWell, m_sizeImage.cx);
    if (m_bGrayRemembered)
        GrayImages(m_nGrayPercentage);
    m_clrImageShadow = GetGlobalData()->m_clrBtnShadow;
}

int CKVXPImageStrip::Clear()
{
    if (m_bShared)
        return 0;
    if (m_hbmImageWell != nullptr)
        ::DeleteObject(m_hbmImageWell);
    m_hbmImageWell = nullptr;
    DeleteDerivedBitmaps();
    m_lstResourceIds.RemoveAll();
    m_mapFirstIndex.RemoveAll();
    m_lstResourceInstances.RemoveAll();
    m_strFilePath.Empty();
    m_bUserImages = FALSE;
    m_nCount = 0;
    m_bModified = FALSE;
    m_bGrayRemembered = FALSE;
    m_nGrayPercentage = 0;
    m_nBitsPerPixel = 0;
    DeleteSvgImages();
    if (m_dblScale != 1.0)
    {
        if (m_sizeImageOriginal != CSize(0, 0))
            m_sizeImage = m_sizeImageOriginal;
        m_sizeImageOriginal = CSize(0, 0);
        m_dblScale = 1.0;
    }
    return 0;
}

void CKVXPImageStrip::DeleteSvgImages()
{
    if (!m_bShared)
    {
        for (INT_PTR i = 0; i < m_arSvgImages.GetSize(); i++)
            delete m_arSvgImages[i];
    }
    m_arSvgImages.RemoveAll();
    m_nSvgCount = 0;
}

void CKVXPImageStrip::DeleteDerivedBitmaps()
{
    for (HBITMAP* phbm : {&m_hbmImageLight, &m_hbmImageShadow, &m_hbmImageGray, &m_hbmImageScaled})
    {
        if (*phbm != nullptr)
            ::DeleteObject(*phbm);
        *phbm = nullptr;
    }
}

BOOL CKVXPImageStrip::CopyTo(CKVXPImageStrip& dst)
{
    if (dst.m_bShared)
        return FALSE;
    if (&dst == this)
        return TRUE;
    if (dst.m_hbmImageWell != nullptr)
        dst.Clear();
    if (!GetGlobalData()->m_bIsVistaOrLater)
    {
        auto copy = [](HBITMAP h)
        { return h == nullptr ? nullptr : static_cast<HBITMAP>(::CopyImage(h, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)); };
        dst.m_hbmImageWell = copy(m_hbmImageWell);
        dst.m_hbmImageLight = copy(m_hbmImageLight);
        dst.m_hbmImageShadow = copy(m_hbmImageShadow);
    }
    else
        dst.m_hbmImageWell = CopyBitmap(m_hbmImageWell);

    dst.m_sizeImage = m_sizeImage;
    dst.m_sizeImageDest = m_sizeImageDest;
    dst.m_bUserImages = m_bUserImages;
    dst.m_strFilePath = m_strFilePath;
    dst.m_bModified = m_bModified;
    dst.m_nCount = m_nCount;
    dst.m_clrTransparent = m_clrTransparent;
    dst.m_bReadOnly = m_bReadOnly;
    dst.m_clrImageShadow = m_clrImageShadow;
    dst.m_bFadedPass = m_bFadedPass;
    dst.m_nBitsPerPixel = m_nBitsPerPixel;
    dst.m_dblScale = m_dblScale;
    dst.m_sizeImageOriginal = m_sizeImageOriginal;
    dst.m_bGrayscaleRemembered = m_bGrayscaleRemembered;
    dst.m_dblGrayscaleFactor = m_dblGrayscaleFactor;
    dst.m_bMirrorTransparent = m_bMirrorTransparent;

    POSITION posId = m_lstResourceIds.GetHeadPosition();
    while (posId != nullptr)
    {
        const UINT nID = m_lstResourceIds.GetNext(posId);
        dst.m_lstResourceIds.AddTail(nID);
        int nFirst = 0;
        if (m_mapFirstIndex.Lookup(nID, nFirst))
            dst.m_mapFirstIndex.SetAt(nID, nFirst);
    }
    POSITION posInst = m_lstResourceInstances.GetHeadPosition();
    while (posInst != nullptr)
        dst.m_lstResourceInstances.AddTail(m_lstResourceInstances.GetNext(posInst));

    dst.DeleteSvgImages();
    for (INT_PTR i = 0; i < m_arSvgImages.GetSize(); i++)
        dst.m_arSvgImages.Add(m_arSvgImages[i] != nullptr ? new CKVXPSVGImage(*m_arSvgImages[i]) : nullptr);
    dst.m_nSvgCount = m_nSvgCount;
    dst.m_bSvgKeepAspect = m_bSvgKeepAspect;
    dst.m_bSvgRenderToSize = m_bSvgRenderToSize;
    dst.m_bKeepSvgSource = m_bKeepSvgSource;
    dst.m_nImageCategory = m_nImageCategory;
    dst.m_bColorsConverted = m_bColorsConverted;
    return TRUE;
}

void CKVXPImageStrip::ShareTo(CKVXPImageStrip* pDst)
{
    if (pDst == nullptr || pDst == this)
        return;
    pDst->Clear();
    pDst->m_bShared = TRUE;
    pDst->m_bReadOnly = TRUE;
    pDst->m_sizeImage = m_sizeImage;
    pDst->m_sizeImageDest = m_sizeImageDest;
    pDst->m_hbmImageWell = m_hbmImageWell;
    pDst->m_bUserImages = m_bUserImages;
    pDst->m_nCount = m_nCount;
    pDst->m_nBitsPerPixel = m_nBitsPerPixel;
    pDst->m_arSvgImages.Append(m_arSvgImages);
    pDst->m_nSvgCount = m_nSvgCount;
}

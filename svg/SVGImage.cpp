#include "svg/SVGImage.h"

#include "dialogs/ResourceData.h"
#include "graphics/GraphicsManager.h"
#include "svg/SVGText.h"
#include "themes/DrawHelper.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

const LPCWSTR CKVXPSVGImage::s_lpszResourceType = L"SVG";
BOOL CKVXPSVGImage::s_bClearErrorsOnLoadDefault = TRUE;
BOOL CKVXPSVGImage::s_bKeepSource = FALSE;

namespace
{
// The manager a rendering draws with: the image's own, or one made for this rendering only.
class CKVXPSVGRenderManager
{
public:
    explicit CKVXPSVGRenderManager(CKVXPGraphicsManager* pGM)
        : m_pGM(pGM != NULL ? pGM : CKVXPGraphicsManager::CreateInstance(0, TRUE, NULL)), m_bOwned(pGM == NULL)
    {
    }
    ~CKVXPSVGRenderManager()
    {
        if (m_bOwned)
            delete m_pGM;
    }
    CKVXPSVGRenderManager(const CKVXPSVGRenderManager&) = delete;
    CKVXPSVGRenderManager& operator=(const CKVXPSVGRenderManager&) = delete;

    CKVXPGraphicsManager* Get() const { return m_pGM; }

private:
    CKVXPGraphicsManager* m_pGM;
    BOOL m_bOwned;
};

// The document's render scales and mask-pass flag for one pass, put back afterwards.
class CKVXPSVGRenderPassScope
{
public:
    CKVXPSVGRenderPassScope(CKVXPSVG& root, double dblScaleX, double dblScaleY, BOOL bMaskPass)
        : m_root(root), m_dblScaleX(root.m_dblRenderScaleX), m_dblScaleY(root.m_dblRenderScaleY)
    {
        root.m_dblRenderScaleX = dblScaleX;
        root.m_dblRenderScaleY = dblScaleY;
        root.m_bMaskPass = bMaskPass;
    }
    ~CKVXPSVGRenderPassScope()
    {
        m_root.m_dblRenderScaleX = m_dblScaleX;
        m_root.m_dblRenderScaleY = m_dblScaleY;
        m_root.m_bMaskPass = FALSE;
    }
    CKVXPSVGRenderPassScope(const CKVXPSVGRenderPassScope&) = delete;
    CKVXPSVGRenderPassScope& operator=(const CKVXPSVGRenderPassScope&) = delete;

private:
    CKVXPSVG& m_root;
    double m_dblScaleX;
    double m_dblScaleY;
};

// The coverage the mask pass recorded in one pixel. Text may be smoothed per colour channel;
// its coverage is then that of the weakest channel.
BYTE GetSVGMaskCoverage(const BYTE* pMaskPixel, BOOL bTextOnly)
{
    if (bTextOnly && (pMaskPixel[0] != pMaskPixel[1] || pMaskPixel[1] != pMaskPixel[2]))
        return std::min({pMaskPixel[0], pMaskPixel[1], pMaskPixel[2]});
    return pMaskPixel[0];
}

// The colour pass's pixels become premultiplied by the coverage the mask pass recorded.
void CombineSVGPasses(DWORD* pColor, const DWORD* pMask, int nPixels, BOOL bMonochrome, BOOL bTextOnly)
{
    for (int i = 0; i < nPixels; i++)
    {
        BYTE* pPixel = reinterpret_cast<BYTE*>(pColor + i);
        BYTE m = GetSVGMaskCoverage(reinterpret_cast<const BYTE*>(pMask + i), bTextOnly);
        if (bMonochrome)
        {
            m = std::max<BYTE>(pPixel[0], 1);
            pPixel[0] = pPixel[1] = pPixel[2] = m;
        }
        else
        {
            for (int c = 0; c < 3; c++)
                pPixel[c] = std::min(pPixel[c], m);
        }
        pPixel[3] = m;
    }
}

// A copy of a premultiplied 32-bit rendering: 24-bit colour for a background, or every channel the
// alpha (at least 1) for a monochrome image. NULL when the rendering has no 32-bit bits.
HBITMAP FinishSVGOffScreenBitmap(HBITMAP hRendered, const CSize& size, BOOL bMonochromeAlpha)
{
    DIBSECTION ds{};
    if (::GetObject(hRendered, sizeof(ds), &ds) != sizeof(ds) || ds.dsBm.bmBits == NULL || ds.dsBm.bmBitsPixel != 32 ||
        ds.dsBm.bmWidth != size.cx || std::abs(ds.dsBm.bmHeight) != size.cy)
        return NULL;
    LPVOID pBits = NULL;
    const HBITMAP hResult = bMonochromeAlpha ? CKVXPDrawHelper::CreateDib32(size, &pBits) : CKVXPDrawHelper::CreateDib24(size, &pBits);
    if (hResult == NULL)
        return NULL;
    ::GdiFlush();
    const int nTargetStride = bMonochromeAlpha ? size.cx * 4 : (size.cx * 3 + 3) & ~3;
    const int nTargetBytes = bMonochromeAlpha ? 4 : 3;
    for (int y = 0; y < size.cy; y++)
    {
        // Both are walked from the top row.
        const int nSourceRow = ds.dsBmih.biHeight > 0 ? size.cy - 1 - y : y;
        const BYTE* pSource = static_cast<const BYTE*>(ds.dsBm.bmBits) + static_cast<ptrdiff_t>(nSourceRow) * ds.dsBm.bmWidthBytes;
        BYTE* pTarget = static_cast<BYTE*>(pBits) + static_cast<ptrdiff_t>(size.cy - 1 - y) * nTargetStride;
        for (int x = 0; x < size.cx; x++, pSource += 4, pTarget += nTargetBytes)
        {
            if (bMonochromeAlpha)
                std::fill(pTarget, pTarget + 4, std::max<BYTE>(pSource[3], 1));
            else
                std::copy(pSource, pSource + 3, pTarget);
        }
    }
    return hResult;
}
} // namespace

BOOL AFXAPI CKVXPSVGImage::HasEntityDeclaration(const BYTE* pData, UINT nSize)
{
    static const char szNarrow[] = "<!ENTITY";
    static const wchar_t szWide[] = L"<!ENTITY";
    const BYTE* pEnd = pData + nSize;
    if (std::search(pData, pEnd, szNarrow, szNarrow + sizeof(szNarrow) - 1) != pEnd)
        return TRUE;
    const BYTE* pWide = reinterpret_cast<const BYTE*>(szWide);
    return std::search(pData, pEnd, pWide, pWide + sizeof(szWide) - sizeof(wchar_t)) != pEnd;
}

BOOL AFXAPI CKVXPSVGImage::ParseDocument(CKVXPXmlDocument& document, const BYTE* pData, UINT nSize, BOOL bAllowDTD)
{
    if (pData == nullptr || nSize == 0 || !document.EnsureCreated())
        return FALSE;
    VARIANT varProhibit{};
    varProhibit.vt = VT_BOOL;
    varProhibit.boolVal = bAllowDTD ? VARIANT_FALSE : VARIANT_TRUE;
    document.SetProperty(L"ProhibitDTD", varProhibit);
    document.SetValidateOnParse(FALSE);
    document.SetResolveExternals(FALSE);
    return document.LoadFromBuffer(pData, nSize);
}

BOOL CKVXPSVGImage::LoadFromElement(const CKVXPXmlElement& element)
{
    Clear();
    m_bLoaded = m_root.ReadFromXml(element, TRUE);
    return m_bLoaded;
}

CKVXPSVGImage::CKVXPSVGImage() : m_bClearErrorsOnLoad(s_bClearErrorsOnLoadDefault)
{
}

CKVXPSVGImage::CKVXPSVGImage(const CKVXPSVGImage& src) : CKVXPSVGImage()
{
    CopyFrom(src);
}

void CKVXPSVGImage::CopyFrom(const CKVXPSVGImage& src)
{
    m_bClearErrorsOnLoad = s_bClearErrorsOnLoadDefault;
    m_pGM = NULL;
    m_bMonochrome = src.m_bMonochrome;
    m_bLoaded = src.m_bLoaded;
    m_root.CopyFrom(src.m_root);
    m_cache.Clear();
}

void CKVXPSVGImage::Clear()
{
    m_cache.Clear();
    const CKVXPSVG fresh;
    m_root.CopyFrom(fresh);
    m_bLoaded = FALSE;
    m_sizeContent = CKVXPSize();
}

BOOL CKVXPSVGImage::Load(LPCWSTR lpszResName, HINSTANCE hInst)
{
    const CKVXPResourceData resource(lpszResName, s_lpszResourceType, hInst);
    if (resource.GetData() == nullptr || resource.GetSize() == 0)
        return FALSE;
    return LoadDocument(static_cast<const BYTE*>(resource.GetData()), resource.GetSize(), TRUE);
}

BOOL CKVXPSVGImage::LoadFromBuffer(const BYTE* pData, UINT nSize)
{
    return LoadDocument(pData, nSize, TRUE);
}

BOOL CKVXPSVGImage::LoadFromFile(LPCTSTR lpszPath)
{
    GetErrorList().RemoveAll();
    CFile file;
    CFileException error;
    if (!file.Open(lpszPath, CFile::modeRead | CFile::typeBinary, &error))
    {
        CString strMessage;
        strMessage.Format(_T("CKVXPSVGImage: Cannot open %s file."), lpszPath);
        TCHAR szReason[512] = {};
        if (error.GetErrorMessage(szReason, 512))
            strMessage.AppendFormat(_T(" Reason: %s"), szReason);
        AddError(strMessage);
        return FALSE;
    }
    const ULONGLONG nLength = file.GetLength();
    std::vector<BYTE> buffer;
    try
    {
        buffer.resize(static_cast<size_t>(nLength));
    }
    catch (const std::bad_alloc&)
    {
        AddError(_T("General memory error."));
        return FALSE;
    }
    if (nLength > 0 && file.Read(buffer.data(), static_cast<UINT>(nLength)) < nLength)
        return FALSE;
    if (HasEntityDeclaration(buffer.data(), static_cast<UINT>(buffer.size())))
    {
        CString strMessage;
        strMessage.Format(_T("CKVXPSVGImage: %s declares entities, which are not read."), lpszPath);
        AddError(strMessage);
        return FALSE;
    }
    // The messages about the file itself stay in the list.
    const BOOL bClearErrors = m_bClearErrorsOnLoad;
    m_bClearErrorsOnLoad = FALSE;
    BOOL bLoaded = FALSE;
    try
    {
        bLoaded = LoadDocument(buffer.data(), static_cast<UINT>(buffer.size()), FALSE);
    }
    catch (...)
    {
        m_bClearErrorsOnLoad = bClearErrors;
        throw;
    }
    m_bClearErrorsOnLoad = bClearErrors;
    return bLoaded;
}

BOOL CKVXPSVGImage::LoadDocument(const BYTE* pData, UINT nSize, BOOL bAllowDTD)
{
    if (m_bClearErrorsOnLoad)
        GetErrorList().RemoveAll();
    Clear();
    CKVXPXmlDocument document;
    if (!ParseDocument(document, pData, nSize, bAllowDTD))
    {
        if (!document.IsEmpty())
            AddError(document.GetParseError().GetReason());
        return FALSE;
    }
    const CKVXPXmlElement element = document.GetDocumentElement();
    if (element.IsEmpty() || element.GetTagName() != L"svg")
        return FALSE;
    return LoadFromElement(element);
}

WCHAR CKVXPSVGImage::GetGlyphChar() const
{
    const CKVXPSVGText* pText = m_root.GetGlyphIconText();
    if (pText == NULL || pText->m_strText.IsEmpty())
        return 0;
    return static_cast<WCHAR>(pText->m_strText[0]);
}

CKVXPSize CKVXPSVGImage::GetDocumentSize(BOOL bApplyDocumentScale)
{
    CKVXPSize size(m_root.m_dblWidth, m_root.m_dblHeight);
    if (size.width == 0.0 || size.height == 0.0)
    {
        CKVXPRect rectBounds;
        m_root.GetBoundingRect(&rectBounds);
        m_sizeContent = CKVXPSize(rectBounds.Width(), rectBounds.Height());
        size = m_sizeContent;
    }
    if (bApplyDocumentScale && m_root.m_dblViewScaleX != 0.0 && m_root.m_dblViewScaleY != 0.0)
    {
        size.width *= m_root.m_dblViewScaleX;
        size.height *= m_root.m_dblViewScaleY;
    }
    return size;
}

HBITMAP CKVXPSVGImage::ExportToBitmap(const CSize& size, COLORREF clrBack, BOOL bKeepAspect, BOOL bApplyDocumentScale, BOOL bPreferOffScreen)
{
    const CKVXPSize sizeDocument = GetDocumentSize(bApplyDocumentScale);
    if (sizeDocument.width <= 0.0 || sizeDocument.height <= 0.0)
    {
        AddError(_T("CKVXPSVGImage::ExportToBitmap: SVG size is not specified."));
        return NULL;
    }
    const double fx = size.cx / sizeDocument.width;
    const double fy = size.cy / sizeDocument.height;
    if (!bKeepAspect)
        return Render(size, CPoint(0, 0), fx, clrBack, fy, bPreferOffScreen);
    const double dblScale = std::min(fx, fy);
    const CPoint ptOffset(static_cast<int>(std::max(0.0, (size.cx - dblScale * sizeDocument.width) / 2.0)),
                          static_cast<int>(std::max(0.0, (size.cy - dblScale * sizeDocument.height) / 2.0)));
    return Render(size, ptOffset, dblScale, clrBack, 0.0, bPreferOffScreen);
}

HBITMAP CKVXPSVGImage::ExportToBitmap(double dblScaleX, COLORREF clrBack, double dblScaleY, BOOL bApplyDocumentScale, BOOL bPreferOffScreen)
{
    const CKVXPSize sizeDocument = GetDocumentSize(bApplyDocumentScale);
    const CSize size(static_cast<int>(std::ceil(sizeDocument.width * dblScaleX)),
                     static_cast<int>(std::ceil(sizeDocument.height * (dblScaleY > 0.0 ? dblScaleY : dblScaleX))));
    if (size.cx <= 0 || size.cy <= 0)
    {
        AddError(_T("CKVXPSVGImage::ExportToBitmap: SVG size is not specified."));
        return NULL;
    }
    return Render(size, CPoint(0, 0), dblScaleX, clrBack, dblScaleY, bPreferOffScreen);
}

HBITMAP CKVXPSVGImage::Render(const CSize& size, const CPoint& ptOffset, double dblScaleX, COLORREF clrBack, double dblScaleY,
                              BOOL bPreferOffScreen)
{
    if (bPreferOffScreen || GetGlyphChar() != 0)
    {
        if (const HBITMAP hOffScreen = RenderOffScreen(size, ptOffset, dblScaleX, clrBack, dblScaleY); hOffScreen != NULL)
            return hOffScreen;
    }
    const BOOL bTransparent = clrBack == (COLORREF)-1;
    const CKVXPRect rectTarget(0.0, 0.0, size.cx, size.cy);
    LPVOID arrBits[2] = {};
    HBITMAP arrDibs[2] = {};
    arrDibs[0] = bTransparent ? CKVXPDrawHelper::CreateDib32(size, &arrBits[0]) : CKVXPDrawHelper::CreateDib24(size, &arrBits[0]);
    if (bTransparent && arrDibs[0] != NULL)
        arrDibs[1] = CKVXPDrawHelper::CreateDib32(size, &arrBits[1]);
    const auto deleteDibs = [&]() {
        for (HBITMAP& hDib : arrDibs)
        {
            if (hDib != NULL)
                ::DeleteObject(hDib);
            hDib = NULL;
        }
    };
    const CKVXPSVGRenderManager manager(m_pGM);
    CKVXPGraphicsManager* pGM = manager.Get();
    if (arrDibs[0] == NULL || (bTransparent && arrDibs[1] == NULL) || pGM == NULL)
    {
        deleteDibs();
        return NULL;
    }
    m_root.PrepareToDraw(pGM);

    CDC dc;
    if (!dc.CreateCompatibleDC(NULL))
    {
        deleteDibs();
        return NULL;
    }
    const int nPasses = bTransparent ? 2 : 1;
    for (int i = 0; i < nPasses; i++)
    {
        CBitmap* pOld = dc.SelectObject(CBitmap::FromHandle(arrDibs[i]));
        pGM->BindDCWithRect(&dc, rectTarget);
        pGM->BeginDraw();
        DrawDocument(pGM, size, ptOffset, dblScaleX, clrBack, dblScaleY, i == 1);
        pGM->EndDraw();
        dc.SelectObject(pOld);
    }
    pGM->BindDC(NULL);

    if (bTransparent)
    {
        ::GdiFlush();
        CombineSVGPasses(static_cast<DWORD*>(arrBits[0]), static_cast<const DWORD*>(arrBits[1]), size.cx * size.cy, m_bMonochrome,
                         m_root.m_bTextOnly);
        ::DeleteObject(arrDibs[1]);
    }
    return arrDibs[0];
}

void CKVXPSVGImage::DrawDocument(CKVXPGraphicsManager* pGM, const CSize& size, const CPoint& ptOffset, double dblScaleX, COLORREF clrBack,
                                 double dblScaleY, BOOL bMaskPass)
{
    if (clrBack != (COLORREF)-1)
        pGM->FillRectangle(CKVXPRect(0.0, 0.0, size.cx, size.cy), CKVXPBrush(CKVXPColor(clrBack)));
    const CKVXPSVGRenderPassScope pass(m_root, dblScaleX, dblScaleY, bMaskPass);
    pGM->PushTransform();
    pGM->SetTranslateTransform(CKVXPSize(ptOffset.x, ptOffset.y));
    m_root.Draw(pGM);
    pGM->PopTransform();
}

HBITMAP CKVXPSVGImage::RenderOffScreen(const CSize& size, const CPoint& ptOffset, double dblScaleX, COLORREF clrBack, double dblScaleY)
{
    const CKVXPSVGRenderManager manager(m_pGM);
    CKVXPGraphicsManager* pGM = manager.Get();
    // GDI draws no alpha of its own.
    if (pGM == NULL || pGM->GetType() == CKVXPGraphicsManager::TypeGDI)
        return NULL;

    CBitmap bitmap;
    {
        // Deleting the off-screen manager delivers its drawing into the bitmap.
        const std::unique_ptr<CKVXPGraphicsManager> pOffScreen(
            pGM->CreateBitmapOffScreenManager(CKVXPRect(0.0, 0.0, size.cx, size.cy), &bitmap));
        if (pOffScreen == nullptr)
            return NULL;
        m_root.PrepareToDraw(pOffScreen.get());
        DrawDocument(pOffScreen.get(), size, ptOffset, dblScaleX, clrBack, dblScaleY, FALSE);
    }
    const HBITMAP hRendered = static_cast<HBITMAP>(bitmap.Detach());
    if (hRendered == NULL || (clrBack == (COLORREF)-1 && !m_bMonochrome))
        return hRendered;
    const HBITMAP hFinished = FinishSVGOffScreenBitmap(hRendered, size, clrBack == (COLORREF)-1);
    ::DeleteObject(hRendered);
    return hFinished;
}

HICON CKVXPSVGImage::ExportToIcon(const CSize& size)
{
    HBITMAP hBitmap = ExportToBitmap(size);
    if (hBitmap == NULL)
        return NULL;
    CKVXPImageStrip::UnpremultiplyAlpha(hBitmap);
    const HIMAGELIST hList = ::ImageList_Create(size.cx, size.cy, ILC_COLOR32, 1, 0);
    if (hList == NULL)
    {
        ::DeleteObject(hBitmap);
        return NULL;
    }
    ::ImageList_Add(hList, hBitmap, NULL);
    ::DeleteObject(hBitmap);
    const HICON hIcon = ::ImageList_GetIcon(hList, 0, ILD_NORMAL);
    ::ImageList_Destroy(hList);
    return hIcon;
}

void CKVXPSVGImage::Draw(CDC* pDC, const CRect& rect, BOOL bGray, int nAlpha, BOOL bKeepCache, BOOL bKeepAspect,
                         BOOL bApplyDocumentScale, BOOL bFitToRect)
{
    const BOOL bMirrored = rect.left > rect.right;
    const BOOL bFlipped = rect.top > rect.bottom;
    CRect rectDest = rect;
    rectDest.NormalizeRect();
    const CSize size = rectDest.Size();

    // The orientation is part of what the cache shows, so a mirrored draw of the same size renders anew.
    const BOOL bCacheValid = m_cache.GetCount() > 0 && m_cache.m_sizeImage == size && m_bCacheMirrored == bMirrored &&
                             m_bCacheFlipped == bFlipped;
    if (!bCacheValid)
    {
        m_cache.Clear();
        m_cache.m_sizeImage = size;
        const HBITMAP hBitmap = bFitToRect ? ExportToBitmap(size, (COLORREF)-1, bKeepAspect, bApplyDocumentScale)
                                           : ExportToBitmap(1.0, (COLORREF)-1, 0.0, FALSE);
        if (hBitmap == NULL)
            return;
        // The empty cache takes the rendering's 32 bits, so the transparent parts are blended, not drawn black.
        m_cache.AddImage(hBitmap, TRUE);
        m_cache.ConvertToGrayscale(1.0, TRUE);
        m_cache.AddImage(hBitmap);
        ::DeleteObject(hBitmap);
        if (bMirrored)
            m_cache.MirrorImages();
        if (bFlipped)
            m_cache.MirrorImagesVert();
        m_bCacheMirrored = bMirrored;
        m_bCacheFlipped = bFlipped;
    }
    m_cache.DrawAligned(pDC, rectDest, bGray ? 0 : 1, 0, 0, CRect(0, 0, 0, 0), static_cast<BYTE>(std::clamp(nAlpha, 0, 255)), FALSE, 0);
    if (!bKeepCache)
        m_cache.Clear();
}

void CKVXPSVGImage::OnColorsChanged(BOOL bMonochrome)
{
    m_bMonochrome = bMonochrome;
    m_cache.Clear();
}

void CKVXPSVGImage::Recolor(COLORREF clrSource, COLORREF clrTarget, BOOL bKeepLightness)
{
    m_root.Recolor(clrSource, clrTarget, bKeepLightness);
    OnColorsChanged(FALSE);
}

void CKVXPSVGImage::InvertColors()
{
    m_root.InvertColors();
    OnColorsChanged(FALSE);
}

void CKVXPSVGImage::InvertLightness()
{
    m_root.InvertLightness();
    OnColorsChanged(FALSE);
}

void CKVXPSVGImage::ConvertToGrayscale(double dblFactor)
{
    m_root.ConvertToGrayscale(dblFactor);
    OnColorsChanged(FALSE);
}

void CKVXPSVGImage::MakeLighter(double dblRatio)
{
    m_root.MakeLighter(dblRatio);
    OnColorsChanged(FALSE);
}

void CKVXPSVGImage::MakeDarker(double dblRatio)
{
    m_root.MakeDarker(dblRatio);
    OnColorsChanged(FALSE);
}

void CKVXPSVGImage::MakeMonochrome()
{
    m_root.MakeMonochrome();
    OnColorsChanged(TRUE);
}

void CKVXPSVGImage::Mirror()
{
    m_root.m_bMirror = !m_root.m_bMirror;
    m_cache.Clear();
}

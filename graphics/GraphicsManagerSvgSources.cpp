#include "mfc/mfc.h"

#include "graphics/GraphicsManager.h"

#include "core/Utilities.h"
#include "svg/SVGImageList.h"

HBITMAP AFXAPI CKVXPGraphicsManager::RenderSvgResource(const CKVXPImage& image, HINSTANCE hinst, double dblScale)
{
    CKVXPSVGImageList list;
    if (!list.Load(image.GetResourceID(), hinst))
        return NULL;
    if (image.IsInvertLightness())
        list.InvertLightness();
    return list.ExportToBitmap(dblScale, (COLORREF)-1, 0.0);
}

namespace
{
// A loaded document as the image asks for it: lightness inverted when asked, rendered at the scale with alpha.
HBITMAP ExportSvgSource(CKVXPSVGImage& svg, const CKVXPImage& image, double dblScale)
{
    if (image.IsInvertLightness())
        svg.InvertLightness();
    return svg.ExportToBitmap(dblScale, (COLORREF)-1, 0.0, FALSE, FALSE);
}
} // namespace

HBITMAP AFXAPI CKVXPGraphicsManager::RenderSvgData(const CKVXPImage& image, double dblScale)
{
    CKVXPSVGImage svg;
    if (image.GetData() == NULL || image.GetDataLength() == 0 || !svg.LoadFromBuffer(image.GetData(), image.GetDataLength()))
        return NULL;
    return ExportSvgSource(svg, image, dblScale);
}

HBITMAP AFXAPI CKVXPGraphicsManager::RenderSvgFile(const CKVXPImage& image, double dblScale)
{
    CKVXPSVGImage svg;
    return svg.LoadFromFile(image.GetPath()) ? ExportSvgSource(svg, image, dblScale) : NULL;
}

BOOL AFXAPI CKVXPGraphicsManager::IsSvgFile(const CString& strPath)
{
    CString strExt;
    CKVXPUtilities::GetFileExtension(strPath, strExt);
    return strExt.CompareNoCase(L".svg") == 0;
}

BOOL AFXAPI CKVXPGraphicsManager::IsSvgResourceType(LPCTSTR lpszType)
{
    return lpszType != NULL && !IS_INTRESOURCE(lpszType) && ::_wcsicmp(lpszType, CKVXPSVGImage::s_lpszResourceType) == 0;
}

HINSTANCE AFXAPI CKVXPGraphicsManager::FindImageResource(const CKVXPImage& image, std::initializer_list<LPCTSTR> candidates, LPCTSTR& lpszType)
{
    const LPCTSTR lpszName = MAKEINTRESOURCE(image.GetResourceID());
    lpszType = image.GetResourceType();
    if (lpszType != NULL)
        return AfxFindResourceHandle(lpszName, lpszType);
    for (const LPCTSTR lpszCandidate : candidates)
    {
        const HINSTANCE hinst = AfxFindResourceHandle(lpszName, lpszCandidate);
        if (hinst != NULL && ::FindResourceW(hinst, lpszName, lpszCandidate) != NULL)
        {
            lpszType = lpszCandidate;
            return hinst;
        }
    }
    return NULL;
}

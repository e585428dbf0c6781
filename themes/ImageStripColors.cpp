#include "mfc/mfc.h"

#include "themes/ImageStrip.h"

#include <algorithm>

#include "core/ColorValues.h"
#include "core/GlobalData.h"
#include "graphics/BitmapEffects.h"
#include "svg/SVGImage.h"
#include "themes/DrawHelper.h"
#include "themes/VisualManager.h"
#include "toolbars/LibraryResourceScope.h"

#include <cmath>

namespace
{
// The classic 3D colours and the system colours they stand for.
struct CClassicColor
{
    COLORREF clrClassic;
    int nSysColor;
};
const CClassicColor s_classicColors[] = {
    {RGB(0x00, 0x00, 0x00), COLOR_BTNTEXT},
    {RGB(0x80, 0x80, 0x80), COLOR_BTNSHADOW},
    {RGB(0xC0, 0xC0, 0xC0), COLOR_BTNFACE},
    {RGB(0xFF, 0xFF, 0xFF), COLOR_BTNHIGHLIGHT},
};

COLORREF SwapRedBlue(COLORREF clr)
{
    return RGB(GetBValue(clr), GetGValue(clr), GetRValue(clr));
}

// The 32-bit DIB section behind hbm, when its bits can be reached.
BOOL GetDib32(HBITMAP hbm, DIBSECTION& ds)
{
    return hbm != nullptr && ::GetObjectW(hbm, sizeof(DIBSECTION), &ds) == sizeof(DIBSECTION) &&
           ds.dsBm.bmBitsPixel == 32 && ds.dsBm.bmBits != nullptr;
}

void ReplaceBitmap(HBITMAP* phbm, HBITMAP hbmNew)
{
    if (*phbm != nullptr)
        ::DeleteObject(*phbm);
    *phbm = hbmNew;
}

} // namespace

HBITMAP AFXAPI CKVXPImageStrip::CopyTo32(HBITMAP hbm, COLORREF clrTransparent)
{
    return CKVXPDrawHelper::CreateDib32FromBitmap(hbm, clrTransparent, FALSE);
}

void CKVXPImageStrip::SetTransparentColor(COLORREF clrTransparent)
{
    if (m_clrTransparent == clrTransparent)
        return;
    m_clrTransparent = clrTransparent;
    CreateStateBitmap(StateFaded);
    CreateStateBitmap(StateShadow);
}

BOOL CKVXPImageStrip::CreateStateBitmap(int nKind)
{
    if (IsAllSvg())
        return TRUE;
    CKVXPGlobalData* pData = GetGlobalData();
    if (nKind == StateFaded && !CKVXPVisualManager::GetCurrent()->m_bFadeInactiveImage)
        return FALSE;
    if (nKind == StateShadow && !CKVXPVisualManager::GetCurrent()->m_bShadowHighlightedImage && !s_bAlwaysShadow)
        return FALSE;
    if (nKind == StateDisabled)
    {
        ReplaceBitmap(&m_hbmImageGray, nullptr);
        if (m_hbmImageWell == nullptr)
            return TRUE;
        m_hbmImageGray = CopyBitmap(m_hbmImageWell);
        if (m_hbmImageGray != nullptr)
            GrayBitmap(&m_hbmImageGray, m_clrTransparent, CKVXPVisualManager::GetCurrent()->GetImageEffectFactor());
        return TRUE;
    }
    if (nKind == StateFaded && (m_nBitsPerPixel == 0 || (m_nBitsPerPixel > 4 && !m_bAlwaysFade)))
        return FALSE;

    HBITMAP* phbmTarget = nKind == StateFaded ? &m_hbmImageLight : &m_hbmImageShadow;
    ReplaceBitmap(phbmTarget, nullptr);
    BITMAP bmp;
    if (m_hbmImageWell == nullptr || pData->m_nBitsPerPixel <= 8 || !pData->m_bIsWin2000OrLater ||
        ::GetObjectW(m_hbmImageWell, sizeof(BITMAP), &bmp) == 0)
        return TRUE;

    LPVOID pBits = nullptr;
    HBITMAP hbmDib = CKVXPDrawHelper::CreateDib32(CSize(bmp.bmWidth, bmp.bmHeight), &pBits);
    if (hbmDib == nullptr)
        return FALSE;
    CDC dcDib, dcSrc;
    if (!dcDib.CreateCompatibleDC(nullptr) || !dcSrc.CreateCompatibleDC(nullptr))
    {
        ::DeleteObject(hbmDib);
        return FALSE;
    }
    HGDIOBJ hOldDib = ::SelectObject(dcDib.GetSafeHdc(), hbmDib);
    HGDIOBJ hOldSrc = ::SelectObject(dcSrc.GetSafeHdc(), m_hbmImageWell);
    if (hOldDib == nullptr || hOldSrc == nullptr)
    {
        if (hOldDib != nullptr)
            ::SelectObject(dcDib.GetSafeHdc(), hOldDib);
        if (hOldSrc != nullptr)
            ::SelectObject(dcSrc.GetSafeHdc(), hOldSrc);
        ::DeleteObject(hbmDib);
        return FALSE;
    }
    ::BitBlt(dcDib.GetSafeHdc(), 0, 0, bmp.bmWidth, bmp.bmHeight, dcSrc.GetSafeHdc(), 0, 0, SRCCOPY);
    ::SelectObject(dcSrc.GetSafeHdc(), hOldSrc);
    ::GdiFlush();

    const BOOL b32 = m_nBitsPerPixel == 32;
    const COLORREF clrTransparent = b32 && s_pfnAlphaBlend != nullptr ? kNoColor : m_clrTransparent;
    if (nKind == StateShadow)
    {
        const COLORREF clrShadow = CKVXPDrawHelper::ScaleColor(pData->m_clrBarFace, 67);
        const COLORREF clrKey = SwapRedBlue(clrTransparent == kNoColor ? pData->m_clrBtnFace : clrTransparent);
        const DWORD dwShadow = SwapRedBlue(clrShadow);
        DWORD* pPixels = static_cast<DWORD*>(pBits);
        const size_t nPixels = static_cast<size_t>(bmp.bmWidth) * static_cast<size_t>(bmp.bmHeight);
        for (size_t i = 0; i < nPixels; i++)
        {
            const DWORD dw = pPixels[i];
            if (b32)
            {
                const DWORD a = dw >> 24;
                if (a == 0)
                    continue;
                DWORD px = dwShadow;
                if (a < 255)
                    px = RGB(GetRValue(px) * a / 255, GetGValue(px) * a / 255, GetBValue(px) * a / 255);
                pPixels[i] = (a << 24) | px;
            }
            else if ((dw & 0x00FFFFFF) != clrKey)
                pPixels[i] = (dw & 0xFF000000) | dwShadow;
        }
    }
    else
    {
        CKVXPDrawHelper helper(dcDib);
        helper.AdjustRectLightness(CRect(0, 0, bmp.bmWidth, bmp.bmHeight), m_nLightPercentage,
                                   clrTransparent == kNoColor ? pData->m_clrBtnFace : clrTransparent, 0);
    }
    ::SelectObject(dcDib.GetSafeHdc(), hOldDib);
    *phbmTarget = hbmDib;
    return TRUE;
}

COLORREF AFXAPI CKVXPImageStrip::MapColorToSystem(COLORREF clr, BOOL bRgbQuad)
{
    for (const CClassicColor& row : s_classicColors)
        if (clr == row.clrClassic)
        {
            const COLORREF clrSys = GetGlobalData()->GetSysColor(row.nSysColor);
            return bRgbQuad ? SwapRedBlue(clrSys) : clrSys;
        }
    return clr;
}

COLORREF AFXAPI CKVXPImageStrip::MapSystemToColor(COLORREF clr, BOOL bRgbQuad)
{
    for (const CClassicColor& row : s_classicColors)
    {
        COLORREF clrSys = GetGlobalData()->GetSysColor(row.nSysColor);
        if (bRgbQuad)
            clrSys = SwapRedBlue(clrSys);
        if (clr == clrSys)
            return bRgbQuad ? SwapRedBlue(row.clrClassic) : row.clrClassic;
    }
    return clr;
}

COLORREF AFXAPI CKVXPImageStrip::TintGrayToFace(COLORREF clr)
{
    const int r = GetRValue(clr), g = GetGValue(clr), b = GetBValue(clr);
    if (abs(r - b) > 10 || abs(r - g) > 10 || abs(b - g) > 10)
        return clr;
    return CKVXPDrawHelper::ScaleColorChannels(GetGlobalData()->m_clrBarFace, 1.0 + (r - 192) / 255.0,
                                               1.0 + (g - 192) / 255.0, 1.0 + (b - 192) / 255.0);
}

BOOL AFXAPI CKVXPImageStrip::MapTo3dColors(HBITMAP* phbm, BOOL bRgbQuad, COLORREF clrSrc, COLORREF clrDst)
{
    if (phbm == nullptr || *phbm == nullptr)
        return FALSE;
    const BOOL bMapAll = clrSrc == kNoColor;
    if (!bMapAll && clrDst == kNoColor)
        return FALSE;

    DIBSECTION ds;
    if (::GetObjectW(*phbm, sizeof(DIBSECTION), &ds) == sizeof(DIBSECTION) && ds.dsBm.bmBitsPixel == 24 &&
        ds.dsBm.bmBits != nullptr)
    {
        ::GdiFlush();
        const int nStride = ((ds.dsBm.bmWidth * 3) + 3) & ~3;
        for (int y = 0; y < ds.dsBm.bmHeight; y++)
        {
            BYTE* p = static_cast<BYTE*>(ds.dsBm.bmBits) + static_cast<size_t>(y) * nStride;
            for (int x = 0; x < ds.dsBm.bmWidth; x++, p += 3)
            {
                const COLORREF clr = p[0] | (p[1] << 8) | (p[2] << 16);
                COLORREF clrNew;
                if (!bMapAll && clr == clrSrc)
                    clrNew = clrDst;
                else if (!bMapAll)
                    continue;
                else
                    clrNew = s_bMapByColorTable ? MapColorToSystem(clr, bRgbQuad) : TintGrayToFace(clr);
                p[0] = static_cast<BYTE>(clrNew);
                p[1] = static_cast<BYTE>(clrNew >> 8);
                p[2] = static_cast<BYTE>(clrNew >> 16);
            }
        }
        return TRUE;
    }

    BITMAP bmp;
    if (::GetObjectW(*phbm, sizeof(BITMAP), &bmp) == 0)
        return FALSE;
    HDC hdcSrc = ::CreateCompatibleDC(nullptr);
    HDC hdcDst = ::CreateCompatibleDC(nullptr);
    HGDIOBJ hOldSrc = hdcSrc != nullptr ? ::SelectObject(hdcSrc, *phbm) : nullptr;
    HBITMAP hbmNew = hOldSrc != nullptr ? ::CreateCompatibleBitmap(hdcSrc, bmp.bmWidth, bmp.bmHeight) : nullptr;
    BOOL bOk = hbmNew != nullptr && hdcDst != nullptr;
    if (bOk)
    {
        HGDIOBJ hOldDst = ::SelectObject(hdcDst, hbmNew);
        ::BitBlt(hdcDst, 0, 0, bmp.bmWidth, bmp.bmHeight, hdcSrc, 0, 0, SRCCOPY);
        for (int y = 0; y < bmp.bmHeight; y++)
            for (int x = 0; x < bmp.bmWidth; x++)
            {
                const COLORREF clr = ::GetPixel(hdcDst, x, y);
                if (bMapAll)
                {
                    // GetPixel answers COLORREF order, so the table is asked without the exchange.
                    const COLORREF clrNew = MapColorToSystem(clr, FALSE);
                    if (clrNew != clr)
                        ::SetPixel(hdcDst, x, y, clrNew);
                }
                else if (clr == clrSrc)
                    ::SetPixel(hdcDst, x, y, clrDst);
            }
        ::SelectObject(hdcDst, hOldDst);
    }
    if (hOldSrc != nullptr)
        ::SelectObject(hdcSrc, hOldSrc);
    if (hdcSrc != nullptr)
        ::DeleteDC(hdcSrc);
    if (hdcDst != nullptr)
        ::DeleteDC(hdcDst);
    if (!bOk)
    {
        if (hbmNew != nullptr)
            ::DeleteObject(hbmNew);
        return FALSE;
    }
    ReplaceBitmap(phbm, hbmNew);
    return TRUE;
}

BOOL CKVXPImageStrip::MapTo3dColors(BOOL bRgbQuad, COLORREF clrSrc, COLORREF clrDst)
{
    if (IsAllSvg())
        return TRUE;
    return MapTo3dColors(&m_hbmImageWell, bRgbQuad, clrSrc, clrDst);
}

BOOL CKVXPImageStrip::NeedsColorConversion(BOOL bAskVisualManager) const
{
    if (!CKVXPVisualManager::s_bInstalled)
        return FALSE;
    int nCategory = m_nImageCategory;
    if (m_pConversionOwner == nullptr)
    {
        // The library's own images keep their colours while they are loaded.
        if (CKVXPLibraryResourceScope::IsActive())
            return FALSE;
        if (nCategory != 1 && (nCategory & GetGlobalData()->m_nDarkThemeImageCategories) == 0)
            return FALSE;
    }
    else if (nCategory == 0)
        nCategory = 1;
    if (!bAskVisualManager)
        return TRUE;
    return CKVXPVisualManager::GetCurrent()->UsesDarkThemeImages(nCategory);
}

BOOL CKVXPImageStrip::IsColorConversionChanged() const
{
    return NeedsColorConversion(FALSE) && NeedsColorConversion(TRUE) != m_bColorsConverted;
}

void CKVXPImageStrip::RecolorImages(COLORREF clrSrc, COLORREF clrDst, BOOL bKeepLightness)
{
    ForEachSvgImage([&](CKVXPSVGImage& image) { image.Recolor(clrSrc, clrDst, bKeepLightness); });
    if (!IsAllSvg() && m_hbmImageWell != nullptr)
        CKVXPDrawHelper::RecolorBitmap(&m_hbmImageWell, clrSrc, clrDst, bKeepLightness, GetTransparentOrFace(),
                                       m_nBitsPerPixel);
    DeleteDerivedBitmaps();
}

void CKVXPImageStrip::InvertColors()
{
    ForEachSvgImage([](CKVXPSVGImage& image) { image.InvertColors(); });
    if (!IsAllSvg() && m_hbmImageWell != nullptr)
        CKVXPBitmapEffects::InvertColors(m_hbmImageWell, GetTransparentOrFace(), FALSE);
    DeleteDerivedBitmaps();
}

void CKVXPImageStrip::InvertLightness()
{
    ForEachSvgImage([](CKVXPSVGImage& image) { image.InvertLightness(); });
    if (!IsAllSvg() && m_hbmImageWell != nullptr)
        CKVXPBitmapEffects::InvertColors(m_hbmImageWell, GetTransparentOrFace(), TRUE);
    DeleteDerivedBitmaps();
}

void CKVXPImageStrip::ConvertToGrayscale(double dblFactor, BOOL bRemember)
{
    ForEachSvgImage([&](CKVXPSVGImage& image) { image.ConvertToGrayscale(dblFactor); });
    if (IsAllSvg())
        return;
    if (m_hbmImageWell != nullptr)
        GrayBitmap(&m_hbmImageWell, m_clrTransparent, dblFactor);
    m_dblGrayscaleFactor = dblFactor;
    m_bGrayscaleRemembered = bRemember;
    DeleteDerivedBitmaps();
}

void CKVXPImageStrip::MakeLighter(double dblRatio)
{
    ForEachSvgImage([&](CKVXPSVGImage& image) { image.MakeLighter(dblRatio); });
    if (!IsAllSvg() && m_hbmImageWell != nullptr)
        CKVXPBitmapEffects::AdjustLightness(m_hbmImageWell, GetTransparentOrFace(), 1.0 + dblRatio);
    DeleteDerivedBitmaps();
}

void CKVXPImageStrip::MakeDarker(double dblRatio)
{
    ForEachSvgImage([&](CKVXPSVGImage& image) { image.MakeDarker(dblRatio); });
    if (!IsAllSvg() && m_hbmImageWell != nullptr)
        CKVXPBitmapEffects::AdjustLightness(m_hbmImageWell, GetTransparentOrFace(), dblRatio);
    DeleteDerivedBitmaps();
}

BOOL AFXAPI CKVXPImageStrip::GrayBitmap(HBITMAP* phbm, COLORREF clrTransparent, double dblLightness)
{
    if (phbm == nullptr || *phbm == nullptr)
        return FALSE;
    if (clrTransparent == kNoColor)
        clrTransparent = GetGlobalData()->m_clrBtnFace;
    return CKVXPBitmapEffects::Grayscale(*phbm, clrTransparent, FALSE, dblLightness);
}

BOOL CKVXPImageStrip::GrayImages(int nLuminancePercentage)
{
    m_nGrayPercentage = nLuminancePercentage;
    m_bGrayRemembered = TRUE;
    CKVXPGlobalData* pData = GetGlobalData();
    BITMAP bmp;
    if (m_hbmImageWell == nullptr || pData->m_nBitsPerPixel <= 8 || !pData->m_bIsWin2000OrLater)
        return TRUE;
    if (IsAllSvg())
        return TRUE;
    if (::GetObjectW(m_hbmImageWell, sizeof(BITMAP), &bmp) == 0)
        return FALSE;
    HBITMAP hbmDib = CopyTo32(m_hbmImageWell, kNoColor);
    DIBSECTION ds;
    if (hbmDib == nullptr || !GetDib32(hbmDib, ds))
    {
        if (hbmDib != nullptr)
            ::DeleteObject(hbmDib);
        return FALSE;
    }
    const int nPercent = nLuminancePercentage <= 0 ? 130 : nLuminancePercentage;
    if (m_nBitsPerPixel == 32 && s_pfnAlphaBlend != nullptr)
    {
        // The copy keeps the strip's own alpha, which the scaled grey is premultiplied with again.
        DWORD* pPixels = static_cast<DWORD*>(ds.dsBm.bmBits);
        const size_t nPixels = static_cast<size_t>(bmp.bmWidth) * static_cast<size_t>(bmp.bmHeight);
        for (size_t i = 0; i < nPixels; i++)
        {
            const DWORD dw = pPixels[i];
            const DWORD a = dw >> 24;
            double h, s, l;
            CKVXPDrawHelper::RgbToHls(RGB((dw >> 16) & 0xFF, (dw >> 8) & 0xFF, dw & 0xFF), &h, &s, &l);
            const double f = nPercent / 100.0;
            const COLORREF clr = CKVXPDrawHelper::ScaleColorChannels(CKVXPDrawHelper::HlsToRgb(h, l, 0.0), f, f, f);
            pPixels[i] = (a << 24) | ((GetRValue(clr) * a / 255) << 16) | ((GetGValue(clr) * a / 255) << 8) |
                         (GetBValue(clr) * a / 255);
        }
    }
    else
    {
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), hbmDib);
        CKVXPDrawHelper helper(dc);
        helper.GrayRect(CRect(0, 0, bmp.bmWidth, bmp.bmHeight), nPercent, GetTransparentOrFace());
        ::SelectObject(dc.GetSafeHdc(), hOld);
    }
    ReplaceBitmap(&m_hbmImageWell, hbmDib);
    return TRUE;
}

BOOL CKVXPImageStrip::MakeMonochrome()
{
    CKVXPGlobalData* pData = GetGlobalData();
    if (pData->m_nBitsPerPixel <= 8 || !pData->m_bIsWin2000OrLater || m_nBitsPerPixel < 32)
        return TRUE;
    if (IsAllSvg())
        return TRUE;
    HBITMAP hbmDib = CopyTo32(m_hbmImageWell, kNoColor);
    DIBSECTION ds;
    if (hbmDib == nullptr || !GetDib32(hbmDib, ds))
    {
        if (hbmDib != nullptr)
            ::DeleteObject(hbmDib);
        return FALSE;
    }
    if (s_pfnAlphaBlend != nullptr)
    {
        DWORD* pPixels = static_cast<DWORD*>(ds.dsBm.bmBits);
        const size_t nPixels = static_cast<size_t>(ds.dsBm.bmWidth) * static_cast<size_t>(ds.dsBm.bmHeight);
        for (size_t i = 0; i < nPixels; i++)
        {
            const DWORD dw = pPixels[i];
            const DWORD a = dw >> 24;
            double h, s, l;
            CKVXPDrawHelper::RgbToHls(RGB((dw >> 16) & 0xFF, (dw >> 8) & 0xFF, dw & 0xFF), &h, &s, &l);
            pPixels[i] = l >= 0.87 ? 0 : ((a << 24) | (a << 16) | (a << 8) | a);
        }
    }
    ReplaceBitmap(&m_hbmImageWell, hbmDib);
    DeleteDerivedBitmaps();
    return TRUE;
}

HICON CKVXPImageStrip::CreateMonochromeImageIcon(int iImage, int cx, int cy)
{
    UNREFERENCED_PARAMETER(cx);
    UNREFERENCED_PARAMETER(cy);
    if (iImage < 0 || iImage >= m_nCount || m_nBitsPerPixel <= 31)
        return nullptr;
    const BOOL bRightToLeft = s_bRightToLeft;
    s_bRightToLeft = s_bRightToLeft && m_bAllowMirroring;
    HICON hIcon = CreateImageIcon(iImage, 0, 0, TRUE);
    HICON hResult = nullptr;
    if (hIcon != nullptr)
    {
        CKVXPImageStrip strip;
        strip.AllowMirroring(m_bAllowMirroring);
        strip.m_sizeImage = m_sizeImageOriginal != CSize(0, 0) && m_dblScale != 1.0 ? m_sizeImageOriginal : m_sizeImage;
        strip.AddIcon(hIcon, TRUE);
        strip.MakeMonochrome();
        hResult = strip.CreateImageIcon(0, 0, 0, TRUE);
        ::DestroyIcon(hIcon);
    }
    s_bRightToLeft = bRightToLeft;
    return hResult;
}

HICON AFXAPI CKVXPImageStrip::CreateMonochromeIcon(HICON hIcon, BOOL bDefaultSize)
{
    if (hIcon == nullptr)
        return nullptr;
    CSize size(16, 16);
    ICONINFO ii = {};
    if (!bDefaultSize && ::GetIconInfo(hIcon, &ii))
    {
        BITMAP bmp;
        if (ii.hbmColor != nullptr && ::GetObjectW(ii.hbmColor, sizeof(BITMAP), &bmp))
            size = CSize(bmp.bmWidth, bmp.bmHeight);
        else if (ii.hbmMask != nullptr && ::GetObjectW(ii.hbmMask, sizeof(BITMAP), &bmp))
            size = CSize(bmp.bmWidth, bmp.bmHeight / 2);
        if (ii.hbmColor != nullptr)
            ::DeleteObject(ii.hbmColor);
        if (ii.hbmMask != nullptr)
            ::DeleteObject(ii.hbmMask);
    }
    CKVXPImageStrip strip;
    strip.AllowMirroring(FALSE);
    strip.m_sizeImage = size;
    strip.AddIcon(hIcon, TRUE);
    strip.MakeMonochrome();
    return strip.CreateImageIcon(0, 0, 0, TRUE);
}

BOOL AFXAPI CKVXPImageStrip::PremultiplyAlpha(HBITMAP hbm, BOOL bCheck)
{
    DIBSECTION ds;
    if (!GetDib32(hbm, ds))
        return FALSE;
    ::GdiFlush();
    BYTE* p = static_cast<BYTE*>(ds.dsBm.bmBits);
    const size_t nPixels = static_cast<size_t>(ds.dsBm.bmWidth) * static_cast<size_t>(ds.dsBm.bmHeight);
    if (bCheck)
    {
        BOOL bPremultiplied = TRUE;
        for (size_t i = 0; i < nPixels && bPremultiplied; i++)
        {
            const BYTE* px = p + i * 4;
            bPremultiplied = px[3] >= px[0] && px[3] >= px[1] && px[3] >= px[2];
        }
        if (bPremultiplied)
            return TRUE;
    }
    for (size_t i = 0; i < nPixels; i++)
    {
        BYTE* px = p + i * 4;
        const int a = px[3];
        for (int c = 0; c < 3; c++)
            px[c] = static_cast<BYTE>(std::min(static_cast<int>(std::lround(px[c] * a / 255.0)), a));
    }
    return TRUE;
}

BOOL AFXAPI CKVXPImageStrip::UnpremultiplyAlpha(HBITMAP hbm)
{
    DIBSECTION ds;
    if (!GetDib32(hbm, ds))
        return FALSE;
    ::GdiFlush();
    BYTE* p = static_cast<BYTE*>(ds.dsBm.bmBits);
    const size_t nPixels = static_cast<size_t>(ds.dsBm.bmWidth) * static_cast<size_t>(ds.dsBm.bmHeight);
    for (size_t i = 0; i < nPixels; i++)
    {
        BYTE* px = p + i * 4;
        const int a = px[3];
        if (a == 0 || a == 255)
            continue;
        for (int c = 0; c < 3; c++)
            px[c] = static_cast<BYTE>(std::min(static_cast<int>(std::lround(px[c] * 255.0 / a)), 255));
    }
    return TRUE;
}

BOOL CKVXPImageStrip::ConvertTo32Bits(COLORREF clrTransparent)
{
    if (m_hbmImageWell == nullptr)
        return FALSE;
    if (m_nBitsPerPixel == 32)
        return TRUE;
    HBITMAP hbm = CopyTo32(m_hbmImageWell, clrTransparent == kNoColor ? m_clrTransparent : clrTransparent);
    if (hbm == nullptr)
        return FALSE;
    ReplaceBitmap(&m_hbmImageWell, hbm);
    m_clrTransparent = kNoColor;
    m_nBitsPerPixel = 32;
    DeleteDerivedBitmaps();
    return TRUE;
}

BOOL CKVXPImageStrip::UpgradeBitDepth(HBITMAP hbmNew)
{
    BITMAP bmpWell, bmpNew;
    if (m_hbmImageWell == nullptr || hbmNew == nullptr ||
        ::GetObjectW(m_hbmImageWell, sizeof(BITMAP), &bmpWell) == 0 ||
        ::GetObjectW(hbmNew, sizeof(BITMAP), &bmpNew) == 0 || bmpWell.bmBitsPixel >= bmpNew.bmBitsPixel)
        return FALSE;
    if (bmpNew.bmBitsPixel == 32)
        return ConvertTo32Bits(kNoColor);

    HDC hdcNew = ::CreateCompatibleDC(nullptr);
    HDC hdcOld = ::CreateCompatibleDC(nullptr);
    HGDIOBJ hOldNew = ::SelectObject(hdcNew, hbmNew);
    HBITMAP hbm = ::CreateCompatibleBitmap(hdcNew, bmpWell.bmWidth, bmpWell.bmHeight);
    ::SelectObject(hdcNew, hOldNew);
    if (hbm != nullptr)
    {
        hOldNew = ::SelectObject(hdcNew, hbm);
        HGDIOBJ hOldOld = ::SelectObject(hdcOld, m_hbmImageWell);
        ::BitBlt(hdcNew, 0, 0, bmpWell.bmWidth, bmpWell.bmHeight, hdcOld, 0, 0, SRCCOPY);
        ::SelectObject(hdcOld, hOldOld);
        ::SelectObject(hdcNew, hOldNew);
    }
    ::DeleteDC(hdcNew);
    ::DeleteDC(hdcOld);
    if (hbm == nullptr)
        return FALSE;
    ReplaceBitmap(&m_hbmImageWell, hbm);
    m_nBitsPerPixel = bmpNew.bmBitsPixel;
    DeleteDerivedBitmaps();
    return TRUE;
}

HBITMAP AFXAPI CKVXPImageStrip::CopyBitmap(HBITMAP hbm)
{
    if (hbm == nullptr)
        return nullptr;
    if (!GetGlobalData()->m_bIsVistaOrLater)
        return static_cast<HBITMAP>(::CopyImage(hbm, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    DIBSECTION ds;
    const int nInfo = ::GetObjectW(hbm, sizeof(DIBSECTION), &ds);
    if (nInfo == 0)
        return nullptr;
    HBITMAP hbmCopy = nullptr;
    HDC hdcSrc = ::CreateCompatibleDC(nullptr);
    HDC hdcDst = ::CreateCompatibleDC(nullptr);
    HGDIOBJ hOldSrc = ::SelectObject(hdcSrc, hbm);
    if (nInfo == sizeof(DIBSECTION) && ds.dsBm.bmBitsPixel >= 24)
    {
        BITMAPINFO bmi = {};
        bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bmi.bmiHeader.biWidth = ds.dsBm.bmWidth;
        bmi.bmiHeader.biHeight = ds.dsBmih.biHeight;
        bmi.bmiHeader.biPlanes = ds.dsBm.bmPlanes;
        bmi.bmiHeader.biBitCount = ds.dsBm.bmBitsPixel;
        bmi.bmiHeader.biCompression = BI_RGB;
        LPVOID pBits = nullptr;
        hbmCopy = ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
    }
    else
        hbmCopy = ::CreateCompatibleBitmap(hdcSrc, ds.dsBm.bmWidth, ds.dsBm.bmHeight);
    if (hbmCopy != nullptr)
    {
        HGDIOBJ hOldDst = ::SelectObject(hdcDst, hbmCopy);
        if (!::BitBlt(hdcDst, 0, 0, ds.dsBm.bmWidth, ds.dsBm.bmHeight, hdcSrc, 0, 0, SRCCOPY))
        {
            ::SelectObject(hdcDst, hOldDst);
            ::DeleteObject(hbmCopy);
            hbmCopy = nullptr;
        }
        else
            ::SelectObject(hdcDst, hOldDst);
    }
    ::SelectObject(hdcSrc, hOldSrc);
    ::DeleteDC(hdcSrc);
    ::DeleteDC(hdcDst);
    return hbmCopy;
}

BOOL AFXAPI CKVXPImageStrip::MirrorBitmap(HBITMAP* phbm, int cxImage)
{
    if (phbm == nullptr || *phbm == nullptr || cxImage <= 0)
        return TRUE;
    DIBSECTION ds;
    const int nInfo = ::GetObjectW(*phbm, sizeof(DIBSECTION), &ds);
    if (nInfo == 0)
        return FALSE;
    const int nCells = ds.dsBm.bmWidth / cxImage;
    if (nInfo == sizeof(DIBSECTION) && ds.dsBm.bmBitsPixel == 32 && ds.dsBm.bmBits != nullptr)
    {
        ::GdiFlush();
        DWORD* pBits = static_cast<DWORD*>(ds.dsBm.bmBits);
        for (int y = 0; y < ds.dsBm.bmHeight; y++)
        {
            DWORD* pRow = pBits + static_cast<size_t>(y) * ds.dsBm.bmWidth;
            for (int i = 0; i < nCells; i++)
                for (int k = 0; k < cxImage / 2; k++)
                    std::swap(pRow[i * cxImage + k], pRow[i * cxImage + cxImage - 1 - k]);
        }
        return TRUE;
    }
    HDC hdc = ::CreateCompatibleDC(nullptr);
    if (hdc == nullptr)
        return FALSE;
    HGDIOBJ hOld = ::SelectObject(hdc, *phbm);
    for (int y = 0; y < ds.dsBm.bmHeight; y++)
        for (int i = 0; i < nCells; i++)
            for (int k = 0; k < cxImage / 2; k++)
            {
                const int x1 = i * cxImage + k, x2 = i * cxImage + cxImage - 1 - k;
                const COLORREF clr1 = ::GetPixel(hdc, x1, y);
                ::SetPixel(hdc, x1, y, ::GetPixel(hdc, x2, y));
                ::SetPixel(hdc, x2, y, clr1);
            }
    ::SelectObject(hdc, hOld);
    ::DeleteDC(hdc);
    return TRUE;
}

BOOL CKVXPImageStrip::MirrorImages()
{
    ForEachSvgImage([](CKVXPSVGImage& image) { image.Mirror(); });
    if (IsAllSvg())
        return TRUE;
    if (!MirrorBitmap(&m_hbmImageWell, m_sizeImage.cx))
        return FALSE;
    MirrorBitmap(&m_hbmImageLight, m_sizeImage.cx);
    MirrorBitmap(&m_hbmImageShadow, m_sizeImage.cx);
    return TRUE;
}

BOOL AFXAPI CKVXPImageStrip::MirrorBitmapVert(HBITMAP* phbm, int cyImage)
{
    if (phbm == nullptr || *phbm == nullptr)
        return TRUE;
    DIBSECTION ds;
    const int nInfo = ::GetObjectW(*phbm, sizeof(DIBSECTION), &ds);
    if (nInfo == 0)
        return FALSE;
    if (cyImage <= 0)
        return TRUE;
    const int nCells = ds.dsBm.bmHeight / cyImage;
    if (ds.dsBm.bmBitsPixel < 16)
    {
        HDC hdc = ::CreateCompatibleDC(nullptr);
        if (hdc == nullptr)
            return FALSE;
        HGDIOBJ hOld = ::SelectObject(hdc, *phbm);
        for (int i = 0; i < nCells; i++)
            for (int r = 0; r < cyImage / 2; r++)
                for (int x = 0; x < ds.dsBm.bmWidth; x++)
                {
                    const int y1 = i * cyImage + r, y2 = i * cyImage + cyImage - 1 - r;
                    const COLORREF clr1 = ::GetPixel(hdc, x, y1);
                    ::SetPixel(hdc, x, y1, ::GetPixel(hdc, x, y2));
                    ::SetPixel(hdc, x, y2, clr1);
                }
        ::SelectObject(hdc, hOld);
        ::DeleteDC(hdc);
        return TRUE;
    }
    if (nInfo != sizeof(DIBSECTION) || ds.dsBm.bmBits == nullptr)
        return FALSE;
    ::GdiFlush();
    const size_t nStride = ((static_cast<size_t>(ds.dsBm.bmWidth) * ds.dsBm.bmBitsPixel + 31) / 32) * 4;
    CArray<BYTE, BYTE> arRow;
    arRow.SetSize(static_cast<INT_PTR>(nStride));
    BYTE* pBits = static_cast<BYTE*>(ds.dsBm.bmBits);
    // Cells line up from either end of the bitmap while its height is a whole number of cells.
    for (int i = 0; i < nCells; i++)
        for (int r = 0; r < cyImage / 2; r++)
        {
            BYTE* p1 = pBits + static_cast<size_t>(i * cyImage + r) * nStride;
            BYTE* p2 = pBits + static_cast<size_t>(i * cyImage + cyImage - 1 - r) * nStride;
            memcpy(arRow.GetData(), p1, nStride);
            memcpy(p1, p2, nStride);
            memcpy(p2, arRow.GetData(), nStride);
        }
    return TRUE;
}

BOOL CKVXPImageStrip::MirrorImagesVert()
{
    if (!MirrorBitmapVert(&m_hbmImageWell, m_sizeImage.cy))
        return FALSE;
    MirrorBitmapVert(&m_hbmImageLight, m_sizeImage.cy);
    MirrorBitmapVert(&m_hbmImageShadow, m_sizeImage.cy);
    return TRUE;
}

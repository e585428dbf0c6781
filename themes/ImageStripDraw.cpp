#include "mfc/mfc.h"

#include "themes/ImageStrip.h"

#include <algorithm>

#include "core/ColorValues.h"
#include "core/GlobalData.h"
#include "core/Utilities.h"
#include "svg/SVGImage.h"
#include "themes/DrawHelper.h"
#include "themes/VisualManager.h"

namespace
{
// Paints the brush where the mask is black and keeps the destination where it is white.
const DWORD ROP_PSDPxax = 0x00B8074A;
// Keeps the destination where the mask is black and paints the brush where it is white.
const DWORD ROP_DSPDxax = 0x00E20746;

CSize ScaledForMainWindow(const CSize& size)
{
    CPoint pt;
    GetUtilities()->ScalePointByDpi(&pt, size.cx, size.cy, AfxGetMainWnd());
    return CSize(pt.x, pt.y);
}
} // namespace

COLORREF CKVXPImageStrip::GetPassTransparentColor() const
{
    return m_nBitsPerPixel == 32 && s_pfnAlphaBlend != nullptr ? kNoColor : m_clrTransparent;
}

BOOL CKVXPImageStrip::BeginDrawing(CKVXPImageDrawState& ds, int cxDest, int cyDest, BOOL bFadeInactive,
                                   BOOL bAllowScaling)
{
    m_bScaledPass = FALSE;
    const BOOL bScaling = bAllowScaling && IsPerMonitorScaling() && m_nBitsPerPixel > 23;
    if (m_hbmImageWell == nullptr)
        return FALSE;
    EnterLock();

    CSize sizeDest = m_sizeImage;
    if (cxDest >= 1 && cyDest >= 1)
        sizeDest = CSize(cxDest, cyDest);
    else if ((bScaling || IsAllSvg()) && IsPerMonitorScaling())
        sizeDest = ScaledForMainWindow(m_sizeImage);
    m_sizeImageDest = sizeDest;
    if (IsAllSvg())
        return TRUE;

    if (bScaling && sizeDest != m_sizeImage)
        m_bScaledPass = CreateScaledBitmap(sizeDest);

    if (!m_bScaledPass)
    {
        if (bFadeInactive && m_nBitsPerPixel < 32 && m_hbmImageLight == nullptr)
            CreateStateBitmap(StateFaded);
        if (ds.bGrayed && m_hbmImageGray == nullptr)
            CreateStateBitmap(StateDisabled);
        CKVXPGlobalData* pData = GetGlobalData();
        if (m_hbmImageShadow == nullptr && (CKVXPVisualManager::GetCurrent()->m_bShadowHighlightedImage || s_bAlwaysShadow) &&
            !pData->m_bBlackHighContrast && !pData->m_bWhiteHighContrast)
            CreateStateBitmap(StateShadow);
    }

    m_bStretch = FALSE;
    m_bFadedPass = bFadeInactive && m_hbmImageLight != nullptr && m_nBitsPerPixel != 0 &&
                   (m_nBitsPerPixel <= 4 || m_bAlwaysFade);

    HBITMAP hbmSelect = m_hbmImageWell;
    if (m_bScaledPass)
        hbmSelect = m_hbmImageScaled;
    else if (ds.bGrayed && m_hbmImageGray != nullptr)
        hbmSelect = m_hbmImageGray;
    else if (m_bFadedPass && m_nBitsPerPixel < 32)
        hbmSelect = m_hbmImageLight;
    ds.hbmOldImage = static_cast<HBITMAP>(::SelectObject(s_hdcImage, hbmSelect));
    if (ds.hbmOldImage == nullptr)
    {
        LeaveLock();
        return FALSE;
    }
    if (m_bScaledPass)
        return TRUE;

    if (m_bCreateMask)
    {
        ds.hbmMono = ::CreateBitmap(m_sizeImage.cx + 2, m_sizeImage.cy + 2, 1, 1, nullptr);
        ds.hbmMonoOld = ds.hbmMono != nullptr ? static_cast<HBITMAP>(::SelectObject(s_hdcMask, ds.hbmMono)) : nullptr;
        if (ds.hbmMonoOld == nullptr)
        {
            if (ds.hbmMono != nullptr)
                ::DeleteObject(ds.hbmMono);
            ds.hbmMono = nullptr;
            ::SelectObject(s_hdcImage, ds.hbmOldImage);
            LeaveLock();
            return FALSE;
        }
    }

    m_bStretch = sizeDest != m_sizeImage;
    if (m_bStretch || GetPassTransparentColor() != kNoColor)
    {
        HDC hdcScreen = ::GetDC(nullptr);
        m_dcStretch.Attach(::CreateCompatibleDC(hdcScreen));
        m_bmpStretch.Attach(::CreateCompatibleBitmap(hdcScreen, m_sizeImage.cx + 2, m_sizeImage.cy + 2));
        ::ReleaseDC(nullptr, hdcScreen);
        m_pOldStretchBitmap = m_dcStretch.SelectObject(&m_bmpStretch);
    }
    return TRUE;
}

void CKVXPImageStrip::EndDrawing(CKVXPImageDrawState& ds)
{
    if (m_bScaledPass || IsAllSvg())
    {
        m_sizeImageDest = CSize(0, 0);
        m_bScaledPass = FALSE;
        m_rectLastImage.SetRectEmpty();
        LeaveLock();
        if (ds.hbmOldImage != nullptr)
            ::SelectObject(s_hdcImage, ds.hbmOldImage);
        return;
    }
    if (m_bCreateMask && ds.hbmMono != nullptr)
    {
        ::SelectObject(s_hdcMask, ds.hbmMonoOld);
        ::DeleteObject(ds.hbmMono);
        ds.hbmMono = nullptr;
    }
    if (ds.hbmOldImage != nullptr)
        ::SelectObject(s_hdcImage, ds.hbmOldImage);
    m_rectLastImage.SetRectEmpty();
    m_sizeImageDest = CSize(0, 0);
    if (m_dcStretch.GetSafeHdc() != nullptr)
    {
        if (m_pOldStretchBitmap != nullptr)
            m_dcStretch.SelectObject(m_pOldStretchBitmap);
        m_pOldStretchBitmap = nullptr;
        m_bmpStretch.DeleteObject();
        m_dcStretch.DeleteDC();
    }
    m_bStretch = FALSE;
    m_bFadedPass = FALSE;
    LeaveLock();
}

void CKVXPImageStrip::DrawSvgSlot(CDC* pDC, CKVXPSVGImage& image, const CRect& rect, int nAlpha, BOOL bDisabled, BOOL bKeepAspect,
                                  BOOL bRenderToSize, int nSvgMode)
{
    // Mirrored layouts draw the picture mirrored when the strip allows it.
    CRect rectDraw = rect;
    if (s_bRightToLeft && m_bAllowMirroring)
        std::swap(rectDraw.left, rectDraw.right);
    if (nSvgMode == 0 || bDisabled)
    {
        image.Draw(pDC, rectDraw, bDisabled, nAlpha, TRUE, bKeepAspect, FALSE, bRenderToSize);
        return;
    }
    // Mode 2 is for dark backgrounds; every other mode draws the monochrome form.
    CKVXPSVGImage converted(image);
    if (nSvgMode == 2)
        converted.InvertLightness();
    else
        converted.MakeMonochrome();
    converted.Draw(pDC, rectDraw, FALSE, nAlpha, FALSE, bKeepAspect, FALSE, bRenderToSize);
}

BOOL CKVXPImageStrip::Draw(CDC* pDC, int x, int y, int iImage, BOOL bHilite, BOOL bDisabled, BOOL bIndeterminate,
                           BOOL bShadow, BOOL bInactive, BYTE alpha, BOOL bIgnoreAlpha, int nSvgMode)
{
    if (iImage < 0 || iImage >= m_nCount)
        return FALSE;
    CKVXPGlobalData* pData = GetGlobalData();
    if (bShadow && pData->m_nBitsPerPixel <= 8)
        return TRUE;
    HDC hdcDest = AfxGetSafeHdc(pDC);
    if (hdcDest == nullptr)
        return FALSE;

    const CSize sizeCell = m_bScaledPass ? m_sizeImageDest : m_sizeImage;
    const int nDepth = m_bScaledPass ? 32 : m_nBitsPerPixel;
    const CSize sizeDest = m_sizeImageDest.cx > 0 && m_sizeImageDest.cy > 0 ? m_sizeImageDest : sizeCell;
    m_rectLastImage.SetRect(x, y, x + sizeDest.cx, y + sizeDest.cy);
    if (m_bStretch)
        bHilite = bIndeterminate = FALSE;
    if (CKVXPSVGImage* pSvg = GetSvgImage(iImage); pSvg != nullptr)
    {
        if (!bShadow)
            DrawSvgSlot(pDC, *pSvg, m_rectLastImage, bDisabled ? 100 : 255, bDisabled, TRUE, TRUE, nSvgMode);
        return TRUE;
    }

    HGDIOBJ hFadedSelected = nullptr;
    if (m_bFadedPass && nDepth < 32 && (!bInactive || bDisabled))
        hFadedSelected = ::SelectObject(s_hdcImage, m_hbmImageWell);

    BOOL bStretch = m_bStretch;
    BOOL bBlendStretches = FALSE;
    COLORREF clrTransparent;
    if (nDepth == 32 && s_pfnAlphaBlend != nullptr && bStretch)
    {
        bStretch = FALSE;
        bBlendStretches = TRUE;
        clrTransparent = kNoColor;
    }
    else if (nDepth != 32 && !s_bDrawWithAlpha)
        clrTransparent = m_clrTransparent;
    else
        clrTransparent = s_pfnAlphaBlend != nullptr ? kNoColor : m_clrTransparent;

    HDC hdcTarget = hdcDest;
    int xOrg = x, yOrg = y;
    if ((bStretch || clrTransparent != kNoColor) && m_dcStretch.GetSafeHdc() != nullptr)
    {
        hdcTarget = m_dcStretch.GetSafeHdc();
        xOrg = yOrg = 0;
    }
    else
    {
        bStretch = FALSE;
        clrTransparent = kNoColor;
    }
    const COLORREF clrOldText = ::GetTextColor(hdcTarget);
    const int xSrc = iImage * sizeCell.cx + m_rectSource.left;
    const int ySrc = m_rectSource.top;
    const CSize sizeSrc = m_rectSource.IsRectEmpty() ? sizeCell : m_rectSource.Size();

    COLORREF clrGrayKey = GetTransparentOrFace();
    if (hdcTarget != hdcDest)
    {
        RECT rectCell = {0, 0, sizeCell.cx, sizeCell.cy};
        if (clrTransparent != kNoColor && clrTransparent != pData->m_clrBtnFace)
        {
            HBRUSH hbr = ::CreateSolidBrush(clrTransparent);
            ::FillRect(hdcTarget, &rectCell, hbr);
            ::DeleteObject(hbr);
        }
        else
            ::FillRect(hdcTarget, &rectCell, static_cast<HBRUSH>(pData->m_brBtnFace.GetSafeHandle()));
        if (bDisabled && pData->m_nBitsPerPixel == 16)
            clrGrayKey = ::GetPixel(hdcTarget, 0, 0);
    }

    const BOOL bGrayAfter = bDisabled && nDepth > 23;
    if (bGrayAfter)
        bDisabled = FALSE;

    BOOL bMaskPath = FALSE;
    if (bShadow)
    {
        if (m_hbmImageShadow != nullptr)
        {
            HGDIOBJ hOld = ::SelectObject(s_hdcImage, m_hbmImageShadow);
            BOOL bDone = FALSE;
            if (nDepth == 32 && s_pfnAlphaBlend != nullptr)
            {
                BLENDFUNCTION bf = {AC_SRC_OVER, 0, alpha, static_cast<BYTE>(bIgnoreAlpha ? 0 : AC_SRC_ALPHA)};
                bDone = s_pfnAlphaBlend(hdcTarget, xOrg, yOrg, sizeSrc.cx, sizeSrc.cy, s_hdcImage, xSrc, ySrc,
                                        sizeSrc.cx, sizeSrc.cy, bf);
            }
            if (!bDone)
                BlitMirrored(hdcTarget, xOrg, yOrg, sizeSrc.cx, sizeSrc.cy, s_hdcImage, xSrc, ySrc, SRCCOPY, nDepth);
            ::SelectObject(s_hdcImage, hOld);
        }
        else
            bMaskPath = TRUE;
    }
    else if (bHilite || bDisabled)
        bMaskPath = TRUE;
    else
    {
        BOOL bBlended = FALSE;
        if ((nDepth == 32 || s_bDrawWithAlpha) && s_pfnAlphaBlend != nullptr)
        {
            BYTE nAlpha = alpha;
            if (bGrayAfter)
                nAlpha = s_nDisabledAlpha;
            if (bInactive && m_bFadedPass)
                nAlpha = s_nInactiveAlpha;
            BLENDFUNCTION bf = {AC_SRC_OVER, 0, nAlpha, static_cast<BYTE>(bIgnoreAlpha ? 0 : AC_SRC_ALPHA)};
            const CSize sizeBlend = bBlendStretches ? m_sizeImageDest : sizeSrc;
            if (nDepth == 32)
            {
                bBlended = s_pfnAlphaBlend(hdcTarget, xOrg, yOrg, sizeBlend.cx, sizeBlend.cy, s_hdcImage, xSrc, ySrc,
                                           sizeSrc.cx, sizeSrc.cy, bf);
                BITMAP bmp;
                if (!bBlended &&
                    ::GetObjectW(::GetCurrentObject(s_hdcImage, OBJ_BITMAP), sizeof(BITMAP), &bmp) != 0)
                    bBlended = s_pfnAlphaBlend(hdcTarget, xOrg, yOrg, sizeBlend.cx, sizeBlend.cy, s_hdcImage, xSrc,
                                               ySrc, sizeSrc.cx, bmp.bmHeight, bf);
            }
            else
            {
                // A copy with alpha: opaque everywhere except the image's transparent colour.
                LPVOID pBits = nullptr;
                HBITMAP hbmTmp = CKVXPDrawHelper::CreateDib32(sizeSrc, &pBits);
                HDC hdcTmp = hbmTmp != nullptr ? ::CreateCompatibleDC(nullptr) : nullptr;
                if (hdcTmp != nullptr)
                {
                    HGDIOBJ hOld = ::SelectObject(hdcTmp, hbmTmp);
                    BlitMirrored(hdcTmp, 0, 0, sizeSrc.cx, sizeSrc.cy, s_hdcImage, xSrc, ySrc, SRCCOPY, nDepth);
                    ::GdiFlush();
                    DWORD* pPixels = static_cast<DWORD*>(pBits);
                    const COLORREF clrKey = m_clrTransparent;
                    const DWORD dwKey = RGB(GetBValue(clrKey), GetGValue(clrKey), GetRValue(clrKey));
                    for (size_t i = 0, n = static_cast<size_t>(sizeSrc.cx) * sizeSrc.cy; i < n; i++)
                    {
                        const DWORD dw = pPixels[i] & 0x00FFFFFF;
                        pPixels[i] = clrKey != kNoColor && dw == dwKey ? 0 : (dw | 0xFF000000);
                    }
                    bBlended = s_pfnAlphaBlend(hdcTarget, xOrg, yOrg, sizeBlend.cx, sizeBlend.cy, hdcTmp, 0, 0,
                                               sizeSrc.cx, sizeSrc.cy, bf);
                    ::SelectObject(hdcTmp, hOld);
                    ::DeleteDC(hdcTmp);
                }
                if (hbmTmp != nullptr)
                    ::DeleteObject(hbmTmp);
            }
        }
        if (!bBlended)
        {
            BlitMirrored(hdcTarget, xOrg, yOrg, sizeSrc.cx, sizeSrc.cy, s_hdcImage, xSrc, ySrc, SRCCOPY, nDepth);
            if (bGrayAfter)
            {
                CDC dc;
                dc.Attach(hdcTarget);
                CKVXPDrawHelper helper(dc);
                // The visual manager's image frame colour is -1 in the base look: the button highlight.
                helper.GrayRect(CRect(xOrg, yOrg, xOrg + sizeSrc.cx + 2, yOrg + sizeSrc.cy + 2), -1, clrGrayKey,
                                pData->m_clrBtnHilite);
                dc.Detach();
            }
        }
    }

    if (bMaskPath)
    {
        const BOOL bDither = bIndeterminate && !bStretch;
        if (bDisabled || bDither || bShadow)
        {
            CreateMask(iImage, TRUE, FALSE);
            ::SetTextColor(hdcTarget, bShadow ? m_clrImageShadow : RGB(0, 0, 0));
            const COLORREF clrOldBk = ::SetBkColor(hdcTarget, RGB(255, 255, 255));
            HBRUSH hbrHilite = ::GetSysColorBrush(COLOR_BTNHIGHLIGHT);
            if (bDisabled && CKVXPVisualManager::GetCurrent()->m_bEmbossDisabledImage && hbrHilite != nullptr)
            {
                HGDIOBJ hOldBrush = ::SelectObject(hdcTarget, hbrHilite);
                BlitMirrored(hdcTarget, xOrg + 1, yOrg + 1, sizeCell.cx + 2, sizeCell.cy + 2, s_hdcMask, 0, 0,
                             ROP_PSDPxax, nDepth);
                ::SelectObject(hdcTarget, hOldBrush);
            }
            HBRUSH hbrShadow = ::GetSysColorBrush(COLOR_BTNSHADOW);
            if (hbrShadow != nullptr)
            {
                HGDIOBJ hOldBrush = ::SelectObject(hdcTarget, hbrShadow);
                BlitMirrored(hdcTarget, xOrg, yOrg, sizeCell.cx + 2, sizeCell.cy + 2, s_hdcMask, 0, 0, ROP_PSDPxax,
                             nDepth);
                ::SelectObject(hdcTarget, hOldBrush);
            }
            ::SetBkColor(hdcTarget, clrOldBk);
        }
        if ((bHilite && !bStretch) || bDither)
        {
            HGDIOBJ hOldBrush = ::SelectObject(hdcTarget, pData->m_brLight.GetSafeHandle());
            CreateMask(iImage, !bDither, bDisabled);
            ::SetTextColor(hdcTarget, RGB(0, 0, 0));
            const COLORREF clrOldBk = ::SetBkColor(hdcTarget, RGB(255, 255, 255));
            BlitMirrored(hdcTarget, xOrg, yOrg, sizeSrc.cx, sizeSrc.cy, s_hdcMask, 0, 0, ROP_DSPDxax, nDepth);
            ::SetBkColor(hdcTarget, clrOldBk);
            ::SelectObject(hdcTarget, hOldBrush);
        }
    }

    if (hdcTarget != hdcDest)
    {
        if (bStretch)
            TransparentBlit(hdcDest, x, y, sizeSrc.cx, sizeSrc.cy, &m_dcStretch, 0, 0,
                            clrTransparent == kNoColor ? pData->m_clrBtnFace : clrTransparent, sizeDest.cx,
                            sizeDest.cy, nDepth);
        else if (clrTransparent != kNoColor)
            TransparentBlit(hdcDest, x, y, sizeSrc.cx, sizeSrc.cy, &m_dcStretch, 0, 0, clrTransparent, -1, -1,
                            m_bMirrorTransparent ? nDepth : 0);
    }
    if (hFadedSelected != nullptr)
        ::SelectObject(s_hdcImage, hFadedSelected);
    ::SetTextColor(hdcTarget, clrOldText);
    return TRUE;
}

void CKVXPImageStrip::CreateMask(int iImage, BOOL bHilite, BOOL bHiliteShadow)
{
    CKVXPGlobalData* pData = GetGlobalData();
    const int cx = m_sizeImage.cx, cy = m_sizeImage.cy;
    ::PatBlt(s_hdcMask, 0, 0, cx + 2, cy + 2, WHITENESS);
    const BOOL bFace = (m_nBitsPerPixel == 32 && s_pfnAlphaBlend != nullptr) || m_clrTransparent == kNoColor;
    const COLORREF clrOldBk = ::SetBkColor(s_hdcImage, bFace ? pData->m_clrBtnFace : m_clrTransparent);
    BlitMirrored(s_hdcMask, 0, 0, cx, cy, s_hdcImage, iImage * cx, 0, SRCCOPY, m_nBitsPerPixel);
    if (bHilite)
    {
        ::SetBkColor(s_hdcImage, pData->m_clrBtnHilite);
        BlitMirrored(s_hdcMask, 0, 0, cx, cy, s_hdcImage, iImage * cx, 0, SRCPAINT, m_nBitsPerPixel);
    }
    if (bHiliteShadow)
        BlitMirrored(s_hdcMask, 1, 1, cx + 1, cy + 1, s_hdcMask, 0, 0, SRCAND, m_nBitsPerPixel);
    ::SetBkColor(s_hdcImage, clrOldBk);
}

void AFXAPI CKVXPImageStrip::TransparentBlit(HDC hdcDest, int x, int y, int cx, int cy, CDC* pSrc, int xSrc,
                                             int ySrc, COLORREF clrTransparent, int cxDest, int cyDest, int nDepth)
{
    HDC hdcSrc = AfxGetSafeHdc(pSrc);
    if (hdcDest == nullptr || hdcSrc == nullptr)
        return;
    const int cxOut = cxDest == -1 ? cx : cxDest;
    const int cyOut = cyDest == -1 ? cy : cyDest;
    if (s_pfnTransparentBlt != nullptr && !s_bRightToLeft && !GetGlobalData()->m_bIsWin9x &&
        s_pfnTransparentBlt(hdcDest, x, y, cxOut, cyOut, hdcSrc, xSrc, ySrc, cx, cy, clrTransparent))
        return;

    HDC hdcImage = ::CreateCompatibleDC(hdcDest);
    HDC hdcMask = ::CreateCompatibleDC(hdcDest);
    HBITMAP hbmImage = ::CreateCompatibleBitmap(hdcDest, cxOut, cyOut);
    HBITMAP hbmMask = ::CreateBitmap(cxOut, cyOut, 1, 1, nullptr);
    if (hdcImage != nullptr && hdcMask != nullptr && hbmImage != nullptr && hbmMask != nullptr)
    {
        HGDIOBJ hOldImage = ::SelectObject(hdcImage, hbmImage);
        HGDIOBJ hOldMask = ::SelectObject(hdcMask, hbmMask);
        if (cxOut == cx && cyOut == cy)
            BlitMirrored(hdcImage, 0, 0, cx, cy, hdcSrc, xSrc, ySrc, SRCCOPY, nDepth);
        else
            ::StretchBlt(hdcImage, 0, 0, cxOut, cyOut, hdcSrc, xSrc, ySrc, cx, cy, SRCCOPY);
        const COLORREF clrOldImageBk = ::SetBkColor(hdcImage, clrTransparent);
        ::BitBlt(hdcMask, 0, 0, cxOut, cyOut, hdcImage, 0, 0, SRCCOPY);
        ::SetBkColor(hdcImage, RGB(0, 0, 0));
        const COLORREF clrOldImageText = ::SetTextColor(hdcImage, RGB(255, 255, 255));
        ::BitBlt(hdcImage, 0, 0, cxOut, cyOut, hdcMask, 0, 0, SRCAND);
        const COLORREF clrOldBk = ::SetBkColor(hdcDest, RGB(255, 255, 255));
        const COLORREF clrOldText = ::SetTextColor(hdcDest, RGB(0, 0, 0));
        ::BitBlt(hdcDest, x, y, cxOut, cyOut, hdcMask, 0, 0, SRCAND);
        ::BitBlt(hdcDest, x, y, cxOut, cyOut, hdcImage, 0, 0, SRCPAINT);
        ::SetBkColor(hdcDest, clrOldBk);
        ::SetTextColor(hdcDest, clrOldText);
        ::SetBkColor(hdcImage, clrOldImageBk);
        ::SetTextColor(hdcImage, clrOldImageText);
        ::SelectObject(hdcImage, hOldImage);
        ::SelectObject(hdcMask, hOldMask);
    }
    for (HBITMAP hbm : {hbmImage, hbmMask})
        if (hbm != nullptr)
            ::DeleteObject(hbm);
    for (HDC hdc : {hdcImage, hdcMask})
        if (hdc != nullptr)
            ::DeleteDC(hdc);
}

void AFXAPI CKVXPImageStrip::BlitMirrored(HDC hdcDest, int x, int y, int cx, int cy, HDC hdcSrc, int xSrc, int ySrc,
                                          DWORD rop, int nDepth)
{
    if (s_bRightToLeft && nDepth == 24)
        ::StretchBlt(hdcDest, x, y, cx, cy, hdcSrc, xSrc + cx - 1, ySrc, -cx, cy, rop);
    else
        ::BitBlt(hdcDest, x, y, cx, cy, hdcSrc, xSrc, ySrc, rop);
}

void AFXAPI CKVXPImageStrip::FillDitheredRect(CDC* pDC, RECT* pRect)
{
    HDC hdc = AfxGetSafeHdc(pDC);
    if (hdc == nullptr || pRect == nullptr)
        return;
    CKVXPGlobalData* pData = GetGlobalData();
    if (s_bDrawWithAlpha)
    {
        // GDI fills leave alpha 0 behind on glass; the helper writes opaque pixels.
        LOGBRUSH lb = {};
        pData->m_brLight.GetLogBrush(&lb);
        CKVXPDrawHelper helper(*pDC);
        helper.DrawRect(CRect(*pRect), lb.lbColor, kNoColor);
        return;
    }
    ::FillRect(hdc, pRect, static_cast<HBRUSH>(pData->m_brLight.GetSafeHandle()));
}

BOOL CKVXPImageStrip::DrawAligned(CDC* pDC, CRect rectDest, int iImage, int nHorzAlign, int nVertAlign,
                                  CRect rectSrc, BYTE alpha, BOOL bIgnoreAlpha, int nSvgMode)
{
    HDC hdc = AfxGetSafeHdc(pDC);
    if (iImage < 0 || hdc == nullptr)
        return FALSE;
    if (CKVXPSVGImage* pSvg = GetSvgImage(iImage); pSvg != nullptr)
    {
        DrawSvgSlot(pDC, *pSvg, rectDest, alpha, alpha <= 128, m_bSvgKeepAspect, m_bSvgRenderToSize, nSvgMode);
        return TRUE;
    }
    const BOOL bScaled = IsPerMonitorScaling();
    const CSize s = bScaled ? ScaledForMainWindow(m_sizeImage) : m_sizeImage;

    if (rectSrc.IsRectEmpty())
        rectSrc.SetRect(0, 0, s.cx, s.cy);
    else if (bScaled)
    {
        CWnd* pMain = AfxGetMainWnd();
        CKVXPUtilities* pUtil = GetUtilities();
        auto scaleAxis = [&](LONG& lo, LONG& hi, int nOld, int nNew)
        {
            if (nOld == nNew || nOld <= 0)
                return;
            const LONG loOld = lo, hiOld = hi;
            lo = loOld % nOld == 0 ? loOld / nOld * nNew : pUtil->ScaleByDpi(loOld, pMain);
            hi = hiOld - loOld == nOld ? lo + nNew : pUtil->ScaleByDpi(hiOld, pMain);
        };
        scaleAxis(rectSrc.left, rectSrc.right, m_sizeImage.cx, s.cx);
        scaleAxis(rectSrc.top, rectSrc.bottom, m_sizeImage.cy, s.cy);
    }
    if (rectSrc.IsRectEmpty())
        return FALSE;

    CRect rect = rectDest;
    auto alignAxis = [](int nAlign, LONG destLo, LONG destHi, LONG& lo, LONG& hi, LONG& srcLo, LONG& srcHi)
    {
        const LONG nExtent = srcHi - srcLo;
        switch (nAlign)
        {
        case 0: lo = destLo; break;
        case 1: lo = destLo + ((destHi - destLo) - nExtent) / 2; break;
        case 2: lo = destHi - nExtent; break;
        default: lo = destLo; hi = destHi; return;
        }
        hi = lo + nExtent;
        if (lo < destLo)
        {
            srcLo += destLo - lo;
            lo = destLo;
        }
        if (hi > destHi)
        {
            srcHi -= hi - destHi;
            hi = destHi;
        }
    };
    alignAxis(nHorzAlign, rectDest.left, rectDest.right, rect.left, rect.right, rectSrc.left, rectSrc.right);
    alignAxis(nVertAlign, rectDest.top, rectDest.bottom, rect.top, rect.bottom, rectSrc.top, rectSrc.bottom);
    if (rectSrc.IsRectEmpty() || rect.IsRectEmpty())
        return FALSE;
    if (iImage >= m_nCount || m_hbmImageWell == nullptr)
        return FALSE;

    if (!GetGlobalData()->m_bIsWin9x)
    {
        EnterLock();
        HBITMAP hbmUse = m_hbmImageWell;
        int cxCell = m_sizeImage.cx;
        int nDepth = m_nBitsPerPixel;
        if (bScaled && m_sizeImage.cx < s.cx && CreateScaledBitmap(s))
        {
            hbmUse = m_hbmImageScaled;
            cxCell = s.cx;
            nDepth = 32;
        }
        HGDIOBJ hOld = ::SelectObject(s_hdcImage, hbmUse);
        BOOL bDrawn = FALSE;
        const int xSrc = iImage * cxCell + rectSrc.left;
        if (s_pfnAlphaBlend != nullptr && ((alpha == 255 && nDepth == 32) || alpha < 255))
        {
            BLENDFUNCTION bf = {AC_SRC_OVER, 0, alpha,
                                static_cast<BYTE>(nDepth == 32 && !bIgnoreAlpha ? AC_SRC_ALPHA : 0)};
            bDrawn = s_pfnAlphaBlend(hdc, rect.left, rect.top, rect.Width(), rect.Height(), s_hdcImage, xSrc,
                                     rectSrc.top, rectSrc.Width(), rectSrc.Height(), bf);
        }
        else if (m_clrTransparent == kNoColor)
            bDrawn = ::StretchBlt(hdc, rect.left, rect.top, rect.Width(), rect.Height(), s_hdcImage, xSrc,
                                  rectSrc.top, rectSrc.Width(), rectSrc.Height(), SRCCOPY);
        ::SelectObject(s_hdcImage, hOld);
        LeaveLock();
        if (bDrawn)
            return TRUE;
    }

    const BOOL bCreateMask = m_bCreateMask;
    m_bCreateMask = FALSE;
    CKVXPImageDrawState ds = {};
    BOOL bResult = FALSE;
    if (BeginDrawing(ds, rect.Width(), rect.Height(), FALSE, FALSE))
    {
        m_rectSource = rectSrc;
        bResult = Draw(pDC, rect.left, rect.top, iImage, FALSE, FALSE, FALSE, FALSE, FALSE, alpha, bIgnoreAlpha, 0);
        m_rectSource.SetRectEmpty();
        EndDrawing(ds);
    }
    m_bCreateMask = bCreateMask;
    return bResult;
}

#include "mfc/mfc.h"

#include "frames/InfoBox.h"

#include <algorithm>

#include "controls/StdImages.h"
#include "core/ColorValues.h"
#include "core/GlobalData.h"
#include "core/LocalizationManager.h"
#include "core/PaintDC.h"
#include "core/TooltipManager.h"
#include "core/Utilities.h"
#include "themes/DrawHelper.h"
#include "themes/VisualManager.h"

const UINT KVXM_INFOBOX_LINK_CLICKED = ::RegisterWindowMessageW(L"KVXM_INFOBOX_LINK_CLICKED");

namespace
{
constexpr COLORREF clrDefault = 0xFF000000;
constexpr UINT kRedrawNow = RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW;

BOOL IsPrinterDC(CDC* pDC)
{
    return pDC->IsPrinting() || pDC->GetDeviceCaps(TECHNOLOGY) == DT_RASPRINTER;
}

// A ratio of two DPIs as a whole factor, rounded half up; 1 when either is unknown.
int RatioRounded(UINT nFrom, UINT nTo)
{
    if (nFrom == 0 || nTo == 0)
        return 1;
    return std::max(1, static_cast<int>(static_cast<double>(nTo) / nFrom + 0.5));
}

void CopyFontWith(CFont& fontOut, CFont* pFont, LONG lWeight, BOOL bUnderline)
{
    LOGFONT lf{};
    if (pFont == nullptr || pFont->GetLogFont(&lf) == 0)
        return;
    if (lWeight != 0)
        lf.lfWeight = lWeight;
    if (bUnderline)
        lf.lfUnderline = TRUE;
    fontOut.CreateFontIndirect(&lf);
}
} // namespace

// ---------------------------------------------------------------------------------------------------------------
// CKVXPInfoBoxImpl

CKVXPInfoBoxImpl::CKVXPInfoBoxImpl(CWnd* pOwner)
    : m_pOwner(pOwner)
{
    m_Images.AllowMirroring(FALSE);
    m_LinkText.SetOwner(pOwner);
}

void CKVXPInfoBoxImpl::ResetFonts()
{
    m_fontPrint.DeleteObject();
    m_fontCaptionBold.DeleteObject();
    m_fontLink.DeleteObject();
    m_fontCaptionLarge.DeleteObject();
    m_nCaptionLineHeight = 0;
}

int CKVXPInfoBoxImpl::ScaleForPrinter(int nValue, BOOL bVert) const
{
    if (!m_bPrinting)
        return nValue;
    return bVert ? CKVXPUtilities::MulDivRounded(nValue, m_nScreenDpiY, m_nPrinterDpiY)
                 : CKVXPUtilities::MulDivRounded(nValue, m_nScreenDpiX, m_nPrinterDpiX);
}

CString CKVXPInfoBoxImpl::BuildMarkup(const CString& strText) const
{
    CString strMarkup = strText;
    if (m_strLinkText.IsEmpty())
        return strMarkup;
    strMarkup += L"\r\n\r\n";
    if (m_strLinkTarget.IsEmpty())
        strMarkup += L"<a>";
    else
        strMarkup += L"<a href=\"" + CKVXPLinkText::EscapeMarkup(m_strLinkTarget) + L"\">";
    strMarkup += CKVXPLinkText::EscapeMarkup(m_strLinkText) + L"</a>";
    return strMarkup;
}

CFont* CKVXPInfoBoxImpl::SelectBodyFont(CDC* pDC, CWnd* pWnd)
{
    if (m_hFont != nullptr && ::GetObjectType(m_hFont) != OBJ_FONT)
    {
        m_hFont = nullptr;
        ResetFonts();
    }
    const BOOL bPrinter = IsPrinterDC(pDC);
    if (bPrinter && !m_bPrinting)
    {
        ResetFonts();
        m_nScreenDpiX = m_nScreenDpiY = GetUtilities()->GetWindowDpi(pWnd);
        m_nPrinterDpiX = static_cast<UINT>(pDC->GetDeviceCaps(LOGPIXELSX));
        m_nPrinterDpiY = static_cast<UINT>(pDC->GetDeviceCaps(LOGPIXELSY));
        m_bPrinting = TRUE;
    }
    else if (!bPrinter && m_bPrinting)
    {
        ResetFonts();
        m_nScreenDpiX = m_nScreenDpiY = m_nPrinterDpiX = m_nPrinterDpiY = 0;
        m_bPrinting = FALSE;
    }
    CFont* pFont = m_hFont != nullptr ? CFont::FromHandle(m_hFont) : GetUtilities()->GetCtrlFont(pWnd, FALSE);
    if (!m_bPrinting || pFont == nullptr)
        return pFont;
    if (m_fontPrint.GetSafeHandle() == nullptr)
    {
        LOGFONT lf{};
        if (pFont->GetLogFont(&lf) == 0)
            return pFont;
        lf.lfHeight = ScaleForPrinter(lf.lfHeight, TRUE);
        lf.lfWidth = ScaleForPrinter(lf.lfWidth, FALSE);
        m_fontPrint.CreateFontIndirect(&lf);
    }
    return &m_fontPrint;
}

CFont* CKVXPInfoBoxImpl::GetCaptionFont(CWnd* pWnd, CFont* pBodyFont)
{
    if (m_nCaptionFontKind == 1)
    {
        if (m_fontCaptionBold.GetSafeHandle() == nullptr)
            CopyFontWith(m_fontCaptionBold, pBodyFont, FW_BOLD, FALSE);
        return m_fontCaptionBold.GetSafeHandle() != nullptr ? &m_fontCaptionBold : pBodyFont;
    }
    if (m_nCaptionFontKind == 2)
    {
        CFont* pLarge = GetUtilities()->GetLargeFont(pWnd);
        if (!m_bPrinting || pLarge == nullptr)
            return pLarge != nullptr ? pLarge : pBodyFont;
        if (m_fontCaptionLarge.GetSafeHandle() == nullptr)
        {
            LOGFONT lf{};
            if (pLarge->GetLogFont(&lf) != 0)
            {
                lf.lfHeight = ScaleForPrinter(lf.lfHeight, TRUE);
                lf.lfWidth = ScaleForPrinter(lf.lfWidth, FALSE);
                m_fontCaptionLarge.CreateFontIndirect(&lf);
            }
        }
        return m_fontCaptionLarge.GetSafeHandle() != nullptr ? &m_fontCaptionLarge : pLarge;
    }
    return pBodyFont;
}

CRect CKVXPInfoBoxImpl::Draw(CDC* pDC, CRect rect, const CString& strText, const CString& strCaptionIn, HICON hIcon,
                             BOOL bMeasureOnly, BOOL bNoClip)
{
    if (pDC == nullptr || pDC->GetSafeHdc() == nullptr)
        return CRect(0, 0, 0, 0);
    CWnd* pWnd = m_pOwner != nullptr ? m_pOwner : AfxGetMainWnd();
    CKVXPUtilities* pUtils = GetUtilities();
    CKVXPVisualManager* pManager = CKVXPVisualManager::GetCurrent();
    const int nSavedDC = pDC->SaveDC();

    CFont* pBodyFont = SelectBodyFont(pDC, pWnd);
    CString strCaption = strCaptionIn;
    strCaption.Trim();
    m_bTruncated = FALSE;
    m_rectMore.SetRectEmpty();
    m_rectLink.SetRectEmpty();

    if (!bMeasureOnly && !bNoClip)
        pDC->IntersectClipRect(rect);

    COLORREF clrBack = m_clrBack;
    COLORREF clrText = m_clrText;
    COLORREF clrBorder = m_clrBorder;
    COLORREF clrLink = m_clrLink;
    if (m_bThemeColors)
        pManager->GetInfoBoxColors(pWnd, clrBack, clrText, clrBorder, clrLink);
    else
        pManager->CKVXPVisualManager::GetInfoBoxColors(pWnd, clrBack, clrText, clrBorder, clrLink);

    const int nMarginLeft = m_rectMargins.left < 0 ? 10 : m_rectMargins.left;
    const int nMarginTop = m_rectMargins.top < 0 ? 10 : m_rectMargins.top;
    const int nMarginRight = m_rectMargins.right < 0 ? 10 : m_rectMargins.right;
    const int nMarginBottom = m_rectMargins.bottom < 0 ? 10 : m_rectMargins.bottom;
    CRect rectMargins;
    if (m_bPrinting)
        rectMargins.SetRect(ScaleForPrinter(nMarginLeft, FALSE), ScaleForPrinter(nMarginTop, TRUE),
                            ScaleForPrinter(nMarginRight, FALSE), ScaleForPrinter(nMarginBottom, TRUE));
    else
        pUtils->ScaleRectByDpiEx(&rectMargins, nMarginLeft, nMarginTop, nMarginRight, nMarginBottom, pWnd, FALSE);
    rectMargins.left = std::max(0, static_cast<int>(rectMargins.left));
    rectMargins.top = std::max(0, static_cast<int>(rectMargins.top));
    rectMargins.right = std::max(0, static_cast<int>(rectMargins.right));
    rectMargins.bottom = std::max(0, static_cast<int>(rectMargins.bottom));

    if (pWnd != nullptr)
    {
        const UINT nDpi = pUtils->GetWindowDpi(pWnd);
        // The strip is filled at the DPI of the first drawing; only a later change makes it stale.
        if (m_nLastDpi != 0 && nDpi != m_nLastDpi && m_nImageIndex >= 0)
            m_Images.Clear();
        m_nLastDpi = nDpi;
    }

    CSize sizeIcon(0, 0);
    if (m_nImageIndex == -1)
    {
        if (hIcon != nullptr)
            pUtils->GetIconSize(&sizeIcon, hIcon);
    }
    else if (m_Images.GetCount() > 0)
    {
        m_Images.GetImageSize(&sizeIcon);
    }
    int nIconGap = sizeIcon.cx > 0 ? sizeIcon.cx + pUtils->ScaleByDpi(10, pWnd) : 0;
    int nAccentWidth =
        (m_clrAccent == kNoColor || m_nAccentWidth < 1) ? 0 : pUtils->ScaleByDpi(m_nAccentWidth, pWnd);
    if (m_bPrinting)
    {
        sizeIcon.cx = ScaleForPrinter(sizeIcon.cx, FALSE);
        sizeIcon.cy = ScaleForPrinter(sizeIcon.cy, TRUE);
        nIconGap = ScaleForPrinter(nIconGap, FALSE);
        nAccentWidth = ScaleForPrinter(nAccentWidth, FALSE);
    }

    pDC->SelectObject(pBodyFont);
    TEXTMETRIC tm{};
    pDC->GetTextMetrics(&tm);
    if (m_nCaptionLineHeight == 0)
        m_nCaptionLineHeight =
            tm.tmHeight + tm.tmInternalLeading + (m_bPrinting ? RatioRounded(m_nScreenDpiY, m_nPrinterDpiY) : 1);

    const int nShadowDepth = (m_bShadow && !m_bPrinting) ? pUtils->ScaleByDpi(3, pWnd) : 0;
    const int nBlockHorz = m_nHorzAlign == -1 ? 6 : m_nHorzAlign;
    const int nBlockVert = m_nVertAlign == -1 ? 6 : m_nVertAlign;
    const int nTextAlign = m_nHorzAlign == -1 ? 0 : m_nHorzAlign;
    const UINT nAlignFlag = nTextAlign == 2 ? DT_RIGHT : (nTextAlign == 6 ? DT_CENTER : DT_LEFT);

    CRect rectBox = rect;
    rectBox.right -= nShadowDepth;
    rectBox.bottom -= nShadowDepth;
    CRect rectInner = rectBox;
    rectInner.DeflateRect(rectMargins);
    CRect rectContent = rectInner;
    rectContent.left += nIconGap;
    if (m_bAccentLeft)
        rectContent.left += nAccentWidth;
    else
        rectContent.right -= nAccentWidth;
    const int nAvailWidth = std::max(0, rectContent.Width());

    if (m_bMarkup)
    {
        m_LinkText.SetMarkup(BuildMarkup(strText));
        const CSize sizeBody = m_LinkText.Draw(pDC, rectContent, TRUE);
        rectContent.right = rectContent.left + sizeBody.cx;
        rectContent.bottom = rectContent.top + sizeBody.cy;
    }
    else
    {
        m_LinkText.SetMarkup(CString());
        CRect rectCalc = rectContent;
        pDC->DrawText(strText, rectCalc, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | nAlignFlag);
        if (strText.IsEmpty())
            rectCalc.SetRect(rectContent.left, rectContent.top, rectContent.left, rectContent.top);
        rectContent.right = rectCalc.right;
        rectContent.bottom = rectCalc.bottom;
    }
    const int nBodyHeight = rectContent.Height();

    CFont* pCaptionFont = GetCaptionFont(pWnd, pBodyFont);
    if (!strCaption.IsEmpty())
    {
        pDC->SelectObject(pCaptionFont);
        const CSize sizeCaption = pDC->GetTextExtent(strCaption);
        pDC->SelectObject(pBodyFont);
        if (rectContent.Width() < sizeCaption.cx)
            rectContent.right = rectContent.left + std::min(static_cast<int>(sizeCaption.cx), nAvailWidth);
    }

    int nCaptionBlock = 0;
    if (!strCaption.IsEmpty())
    {
        int nLine = m_nCaptionLineHeight;
        if (m_nCaptionFontKind == 2)
            nLine = ScaleForPrinter(pUtils->GetLargeTextHeight(pWnd), TRUE);
        nCaptionBlock = nLine + rectMargins.top / 2;
    }

    const BOOL bTrailingLink = !m_bMarkup && !m_strLinkText.IsEmpty() && !m_bPrinting;
    int nLinkGap = 0;
    int nLinkBlock = 0;
    int nLinkWidth = 0;
    if (bTrailingLink)
    {
        nLinkGap = m_bLinkGapIsTopMargin ? rectMargins.top : tm.tmHeight + tm.tmExternalLeading;
        const int nWidth = rectContent.Width() > 0 ? rectContent.Width() : nAvailWidth;
        CRect rectCalc(0, 0, nWidth, 0);
        pDC->DrawText(m_strLinkText, rectCalc, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
        nLinkWidth = rectCalc.Width();
        nLinkBlock = rectCalc.Height() + nLinkGap;
    }

    const int nContentHeight = std::max(nCaptionBlock + nLinkBlock + nBodyHeight, static_cast<int>(sizeIcon.cy));
    const int nContentWidth = rectContent.Width() + nIconGap + nAccentWidth;
    int xOffset = 0;
    if (nBlockHorz == 6)
        xOffset = std::max(0, (rectInner.Width() - nContentWidth) / 2);
    else if (nBlockHorz != 0)
        xOffset = rectInner.Width() - nContentWidth;
    int yOffset = 0;
    if (nBlockVert == 6)
        yOffset = std::max(0, (rectInner.Height() - nContentHeight) / 2);
    else if (nBlockVert != 0)
        yOffset = rectInner.Height() - nContentHeight;
    rectContent = CRect(CPoint(rectInner.left + xOffset, rectInner.top + yOffset), CSize(nContentWidth, nContentHeight));

    CRect rectFrame = rectContent;
    rectFrame.InflateRect(rectMargins);
    if (!bMeasureOnly)
    {
        rectFrame.bottom = std::min(rectFrame.bottom, rectBox.bottom);
        if (m_bStretchWidth)
            rectFrame.right = rectBox.right;
        if (m_bStretchHeight)
            rectFrame.bottom = rectBox.bottom;
    }

    int nCorner = 0;
    if (m_bRoundedCorners)
        nCorner = m_bPrinting ? ScaleForPrinter(11, FALSE) : pUtils->ScaleByDpi(11, pWnd);

    CKVXPDrawHelper dh(*pDC);
    if (!bMeasureOnly && !m_bPrinting && m_bShadow)
    {
        int nDepth = nShadowDepth;
        CRect rectShadow = rectFrame;
        if (nCorner > 0)
        {
            if (clrBack == kNoColor)
                nDepth = 0;
            else
            {
                rectShadow.OffsetRect(-nCorner, -nCorner);
                nDepth += 5 * nCorner / 4;
            }
        }
        if (nDepth >= 1)
            dh.DrawDropShadow(rectShadow, nDepth, 100, 75, nullptr, nullptr, kNoColor, TRUE);
    }

    if (!bMeasureOnly && clrBack != kNoColor)
    {
        if (nCorner == 0)
            pDC->FillSolidRect(rectFrame, clrBack);
        else
            dh.DrawRoundedRect(rectFrame, CSize(nCorner, nCorner), clrBack, kNoColor);
    }

    pDC->SetTextColor(clrText);
    pDC->SetBkMode(TRANSPARENT);

    if (nAccentWidth > 0)
    {
        CRect rectStrip = rectFrame;
        if (m_bAccentLeft)
        {
            rectStrip.right = rectStrip.left + nAccentWidth;
            rectContent.left += nAccentWidth;
        }
        else
        {
            rectStrip.left = rectStrip.right - nAccentWidth;
            rectContent.right -= nAccentWidth;
        }
        if (!bMeasureOnly)
        {
            if (nCorner == 0)
                pDC->FillSolidRect(rectStrip, m_clrAccent);
            else
            {
                CRect rectRound = rectStrip;
                if (m_bAccentLeft)
                    rectRound.right = rectRound.left + 2 * nAccentWidth;
                else
                    rectRound.left = rectRound.right - 2 * nAccentWidth;
                dh.DrawRoundedRect(rectRound, CSize(nCorner, nCorner), m_clrAccent, kNoColor, &rectStrip);
            }
        }
    }

    if (sizeIcon.cx > 0)
    {
        if (!bMeasureOnly)
        {
            const int yIcon = rectContent.top + std::max(0, (m_nCaptionLineHeight - static_cast<int>(sizeIcon.cy)) / 2);
            if (m_nImageIndex == -1)
            {
                CWnd* pParent = pWnd != nullptr ? pWnd->GetParent() : nullptr;
                ::DrawIconEx(pDC->GetSafeHdc(), rectContent.left, yIcon, hIcon, sizeIcon.cx, sizeIcon.cy, 0, nullptr,
                             pUtils->GetDrawIconFlags(pParent));
            }
            else if (m_bPrinting)
            {
                m_Images.DrawAligned(pDC, CRect(CPoint(rectContent.left, yIcon), sizeIcon), m_nImageIndex, 3, 3,
                                     CRect(0, 0, 0, 0), 255);
            }
            else
            {
                m_Images.DrawAligned(pDC, CRect(rectContent.left, yIcon, rectContent.right, rectContent.bottom),
                                     m_nImageIndex, 0, 0, CRect(0, 0, 0, 0), 255);
            }
        }
        rectContent.left += nIconGap;
    }

    if (!bMeasureOnly)
    {
        if (m_bPrinting)
        {
            const int nPenWidth = RatioRounded(m_nScreenDpiY, m_nPrinterDpiY);
            const COLORREF clrLine = nCorner == 0 ? clrBorder : (clrBorder != kNoColor ? clrBorder : clrBack);
            if (clrLine != kNoColor)
            {
                CPen pen(PS_SOLID, nPenWidth, clrLine);
                CPen* pOldPen = pDC->SelectObject(&pen);
                CGdiObject* pOldBrush = pDC->SelectStockObject(HOLLOW_BRUSH);
                if (nCorner == 0)
                    pDC->Rectangle(rectFrame);
                else
                    pDC->RoundRect(rectFrame, CPoint(nCorner, nCorner));
                pDC->SelectObject(pOldPen);
                if (pOldBrush != nullptr)
                    pDC->SelectObject(pOldBrush);
            }
        }
        else if (nCorner > 0)
        {
            const COLORREF clrLine = clrBorder != kNoColor ? clrBorder : clrBack;
            if (clrLine != kNoColor)
                dh.DrawRoundedRect(rectFrame, CSize(nCorner, nCorner), kNoColor, clrLine);
        }
        else if (clrBorder != kNoColor)
        {
            pDC->Draw3dRect(rectFrame, clrBorder, clrBorder);
        }
    }

    const CRect rectCaption(rectContent.left, rectContent.top, rectContent.right, rectContent.top + nCaptionBlock);
    CRect rectBody(rectContent.left, rectCaption.bottom, rectContent.right,
                   std::min(rectContent.bottom, rectBox.bottom - rectMargins.bottom));

    if (bTrailingLink)
    {
        const int nWidth = std::min(rectContent.Width(), nLinkWidth);
        m_rectLink.SetRect(rectContent.left, rectBody.bottom - nLinkBlock + nLinkGap, rectContent.left + nWidth,
                           rectBody.bottom);
        if (nTextAlign == 2)
            m_rectLink.OffsetRect(rectContent.Width() - nWidth, 0);
        else if (nTextAlign == 6)
            m_rectLink.OffsetRect((rectContent.Width() - nWidth) / 2, 0);
        rectBody.bottom -= nLinkBlock;
    }

    if (!bMeasureOnly)
    {
        if (m_bMarkup)
        {
            m_LinkText.m_clrLink = clrLink;
            m_LinkText.Draw(pDC, rectBody);
        }
        else
        {
            pDC->DrawText(strText, rectBody, DT_WORDBREAK | DT_NOPREFIX | DT_END_ELLIPSIS | nAlignFlag);
        }
        if (rectBody.Height() < nBodyHeight)
            m_bTruncated = TRUE;
    }
    m_nTextLeft = rectContent.left;

    if (!strCaption.IsEmpty() && !bMeasureOnly)
    {
        pDC->SelectObject(pCaptionFont);
        if (m_clrCaption != clrDefault)
            pDC->SetTextColor(m_clrCaption);
        CRect rectDraw = rectCaption;
        pDC->DrawText(strCaption, rectDraw, DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX | nAlignFlag);
        pDC->SetTextColor(clrText);
        pDC->SelectObject(pBodyFont);
    }

    if (!bMeasureOnly && m_bShowMoreGlyph && m_bTruncated && !m_bPrinting)
    {
        const int s = pUtils->ScaleByDpi(3, pWnd);
        CRect rectArea = rectFrame;
        if (!m_bAccentLeft)
            rectArea.right -= nAccentWidth;
        rectArea.DeflateRect(s, s);
        const CSize sizeStd = CKVXPStdImages::GetImageSize();
        rectArea.left = rectArea.right - (sizeStd.cx + 2 * s);
        rectArea.top = rectArea.bottom - (sizeStd.cy + s);
        int nScheme = 0;
        if (clrBack != kNoColor)
        {
            pDC->FillSolidRect(rectArea, clrBack);
            nScheme = CKVXPDrawHelper::IsDarkColor(clrBack) ? 3 : (pManager->IsDarkTheme() ? 5 : 0);
        }
        CKVXPStdImages::DrawCentered(pDC, 13, rectArea, nScheme);
        if (nBlockHorz == 2 && !m_rectLink.IsRectEmpty())
            m_rectLink.OffsetRect(-rectArea.Width(), 0);
        m_rectMore = rectArea;
    }

    if (bTrailingLink && !bMeasureOnly)
    {
        CFont* pLinkFont = pBodyFont;
        if (m_bAlwaysUnderlineLink || m_bLinkHot)
        {
            if (m_fontLink.GetSafeHandle() == nullptr)
                CopyFontWith(m_fontLink, pBodyFont, 0, TRUE);
            if (m_fontLink.GetSafeHandle() != nullptr)
                pLinkFont = &m_fontLink;
        }
        pDC->SelectObject(pLinkFont);
        pDC->SetTextColor(clrLink);
        CRect rectDraw = m_rectLink;
        pDC->DrawText(m_strLinkText, rectDraw, DT_WORDBREAK | DT_NOPREFIX);
        if (m_bLinkFocused)
        {
            CRect rectFocus = m_rectLink;
            rectFocus.InflateRect(1, 1);
            pDC->DrawFocusRect(rectFocus);
        }
    }

    pDC->RestoreDC(nSavedDC);
    CRect rectResult = rectFrame;
    rectResult.right += nShadowDepth;
    rectResult.bottom += nShadowDepth;
    return rectResult;
}

void CKVXPInfoBoxImpl::RedrawLinkRect(int nGrow)
{
    if (m_pOwner == nullptr || m_pOwner->GetSafeHwnd() == nullptr || m_rectLink.IsRectEmpty())
        return;
    CRect rect = m_rectLink;
    rect.InflateRect(nGrow, nGrow);
    m_pOwner->RedrawWindow(rect, nullptr, kRedrawNow);
}

BOOL CKVXPInfoBoxImpl::OnSetCursor()
{
    if ((m_rectLink.IsRectEmpty() && m_LinkText.GetLinkCount() == 0) || AfxGetSafeHwnd(m_pOwner) == nullptr)
        return FALSE;
    CPoint point;
    ::GetCursorPos(&point);
    m_pOwner->ScreenToClient(&point);
    HCURSOR hHand = GetGlobalData()->GetHandCursor();
    if (m_LinkText.HitTestLink(point) >= 0)
    {
        ::SetCursor(hHand);
        return TRUE;
    }
    if (!m_rectLink.PtInRect(point))
    {
        if (!m_bAlwaysUnderlineLink && m_bLinkHot)
        {
            m_bLinkHot = FALSE;
            RedrawLinkRect(0);
        }
        return FALSE;
    }
    ::SetCursor(hHand);
    if (!m_bAlwaysUnderlineLink && !m_bLinkHot)
    {
        if (m_nMouseTracked == 0)
        {
            m_nMouseTracked = 1;
            GetUtilities()->TrackMouse(m_pOwner, TME_LEAVE, HOVER_DEFAULT);
        }
        m_bLinkHot = TRUE;
        RedrawLinkRect(0);
    }
    return TRUE;
}

void CKVXPInfoBoxImpl::OnMouseLeave()
{
    m_bLinkHot = FALSE;
    m_nMouseTracked = 0;
    RedrawLinkRect(0);
}

// ---------------------------------------------------------------------------------------------------------------
// CKVXPInfoBoxCtrl

IMPLEMENT_DYNAMIC(CKVXPInfoBoxCtrl, CKVXPStatic)

BEGIN_MESSAGE_MAP(CKVXPInfoBoxCtrl, CKVXPStatic)
    ON_WM_SETCURSOR()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_MESSAGE(WM_SETTEXT, OnSetText)
    ON_MESSAGE(WM_GETTEXT, OnGetText)
    ON_MESSAGE(WM_GETTEXTLENGTH, OnGetTextLength)
    ON_MESSAGE(WM_DPICHANGED_AFTERPARENT, OnDpiChangedAfterParent)
    ON_REGISTERED_MESSAGE(KVXM_UPDATETOOLTIPS, OnUpdateToolTips)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, OnNeedToolTipText)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CKVXPInfoBoxCtrl::CKVXPInfoBoxCtrl()
{
    m_InfoBox.SetOwner(this);
}

CKVXPInfoBoxCtrl::~CKVXPInfoBoxCtrl()
{
    CKVXPTooltipManager::DeleteToolTip(m_pToolTip);
}

BOOL CKVXPInfoBoxCtrl::Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // Without SS_NOTIFY a static is transparent to the mouse and the links could not be clicked.
    return CKVXPStatic::Create(lpszText, dwStyle | SS_NOTIFY, rect, pParentWnd, nID);
}

void CKVXPInfoBoxCtrl::PreSubclassWindow()
{
    CKVXPStatic::PreSubclassWindow();
    if ((GetStyle() & SS_NOTIFY) == 0)
        ModifyStyle(0, SS_NOTIFY);
}

void CKVXPInfoBoxCtrl::SetContent(const CString& strText, BOOL bRedraw)
{
    m_strContent = strText;
    if (bRedraw && m_hWnd != nullptr)
        RedrawWindow(nullptr, nullptr, kRedrawNow);
}

void CKVXPInfoBoxCtrl::SetCaption(const CString& strCaption, BOOL bRedraw)
{
    m_strCaption = strCaption;
    if (bRedraw && m_hWnd != nullptr)
        RedrawWindow(nullptr, nullptr, kRedrawNow);
}

void CKVXPInfoBoxCtrl::SetIcon(HICON hIcon, BOOL bRedraw)
{
    m_hIcon = hIcon;
    if (bRedraw && m_hWnd != nullptr)
        RedrawWindow(nullptr, nullptr, kRedrawNow);
}

void CKVXPInfoBoxCtrl::OnDraw(CDC* pDC)
{
    CRect rect;
    GetClientRect(rect);
    CString strText;
    GetWindowText(strText);
    m_InfoBox.Draw(pDC, rect, strText, m_strCaption, m_hIcon, FALSE, FALSE);
}

BOOL CKVXPInfoBoxCtrl::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (m_InfoBox.OnSetCursor())
        return TRUE;
    return CKVXPStatic::OnSetCursor(pWnd, nHitTest, message);
}

void CKVXPInfoBoxCtrl::OnLButtonDown(UINT nFlags, CPoint point)
{
    SetFocus();
    if (m_InfoBox.m_rectLink.PtInRect(point))
    {
        m_InfoBox.RedrawLinkRect(2);
        return;
    }
    const int nLink = m_InfoBox.m_LinkText.HitTestLink(point, FALSE);
    if (nLink >= 0)
    {
        m_InfoBox.m_LinkText.SetFocusedLink(nLink);
        return;
    }
    CKVXPStatic::OnLButtonDown(nFlags, point);
}

void CKVXPInfoBoxCtrl::OnLButtonUp(UINT nFlags, CPoint point)
{
    CWnd* pOwner = GetOwner();
    if (pOwner == nullptr)
        pOwner = GetParent();
    const CRect& rectLink = m_InfoBox.m_rectLink;
    if (pOwner != nullptr && !rectLink.IsRectEmpty() && rectLink.PtInRect(point))
    {
        SendLinkClicked();
        return;
    }
    CKVXPLinkText& links = m_InfoBox.m_LinkText;
    if (pOwner != nullptr && m_InfoBox.m_bMarkup)
    {
        const int nLink = links.HitTestLink(point, FALSE);
        if (nLink >= 0 && nLink == links.GetFocusedLink())
        {
            SendLinkClicked();
            return;
        }
    }
    CKVXPStatic::OnLButtonUp(nFlags, point);
}

void CKVXPInfoBoxCtrl::SendLinkClicked()
{
    CWnd* pOwner = GetOwner();
    if (pOwner == nullptr)
        pOwner = GetParent();
    HWND hOwner = AfxGetSafeHwnd(pOwner);
    if (hOwner == nullptr)
        return;
    const WPARAM wParam = static_cast<WPARAM>(GetDlgCtrlID());
    if (!m_InfoBox.m_rectLink.IsRectEmpty())
    {
        const CString& strTarget = m_InfoBox.m_strLinkTarget;
        ::SendMessageW(hOwner, KVXM_INFOBOX_LINK_CLICKED, wParam,
                       strTarget.IsEmpty() ? 0 : reinterpret_cast<LPARAM>(strTarget.GetString()));
        return;
    }
    CKVXPLinkText& links = m_InfoBox.m_LinkText;
    const int nLink = links.GetFocusedLink();
    if (nLink < 0)
        return;
    CString strTarget;
    // The trailing link went into the markup escaped; the owner gets the target as it was given.
    if (!m_InfoBox.m_strLinkText.IsEmpty() && nLink == links.GetLinkCount() - 1)
        strTarget = m_InfoBox.m_strLinkTarget;
    else
        links.GetLinkTarget(nLink, strTarget);
    ::SendMessageW(hOwner, KVXM_INFOBOX_LINK_CLICKED, wParam, reinterpret_cast<LPARAM>(strTarget.GetString()));
}

LRESULT CKVXPInfoBoxCtrl::OnMouseLeave(WPARAM, LPARAM)
{
    m_InfoBox.OnMouseLeave();
    return 0;
}

void CKVXPInfoBoxCtrl::OnSetFocus(CWnd* pOldWnd)
{
    CKVXPStatic::OnSetFocus(pOldWnd);
    m_InfoBox.m_bLinkFocused = TRUE;
    m_InfoBox.m_LinkText.SetFocused(TRUE);
    m_InfoBox.RedrawLinkRect(2);
}

void CKVXPInfoBoxCtrl::OnKillFocus(CWnd* pNewWnd)
{
    CKVXPStatic::OnKillFocus(pNewWnd);
    m_InfoBox.m_bLinkFocused = FALSE;
    m_InfoBox.m_LinkText.SetFocused(FALSE);
    m_InfoBox.RedrawLinkRect(2);
}

LRESULT CKVXPInfoBoxCtrl::OnSetText(WPARAM, LPARAM)
{
    m_strContent.Empty();
    const LRESULT lResult = Default();
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
    return lResult;
}

LRESULT CKVXPInfoBoxCtrl::OnGetText(WPARAM wParam, LPARAM lParam)
{
    if (m_strContent.IsEmpty())
        return Default();
    const int nBuffer = static_cast<int>(wParam);
    LPWSTR pBuffer = reinterpret_cast<LPWSTR>(lParam);
    if (nBuffer <= 0 || pBuffer == nullptr)
        return 0;
    const int nCopy = std::min(nBuffer, m_strContent.GetLength() + 1);
    ::lstrcpynW(pBuffer, m_strContent.GetString(), nCopy);
    // The count without the terminating zero, as every reader of WM_GETTEXT expects.
    return nCopy - 1;
}

LRESULT CKVXPInfoBoxCtrl::OnGetTextLength(WPARAM, LPARAM)
{
    if (m_strContent.IsEmpty())
        return Default();
    return m_strContent.GetLength();
}

LRESULT CKVXPInfoBoxCtrl::OnDpiChangedAfterParent(WPARAM, LPARAM)
{
    const LRESULT lResult = Default();
    m_InfoBox.ResetFonts();
    RedrawWindow(nullptr, nullptr, kRedrawNow);
    return lResult;
}

LRESULT CKVXPInfoBoxCtrl::OnUpdateToolTips(WPARAM wParam, LPARAM)
{
    if ((wParam & 1) == 0 || m_InfoBox.m_rectLink.IsRectEmpty())
        return 0;
    CKVXPTooltipManager::CreateToolTip(m_pToolTip, this, 1);
    if (m_pToolTip != nullptr && m_pToolTip->GetSafeHwnd() != nullptr)
        m_pToolTip->AddTool(this, LPSTR_TEXTCALLBACK, m_InfoBox.m_rectLink, 1);
    return 0;
}

BOOL CKVXPInfoBoxCtrl::OnNeedToolTipText(UINT, NMHDR* pNMH, LRESULT* pResult)
{
    if (pNMH == nullptr || m_pToolTip == nullptr || pNMH->hwndFrom != m_pToolTip->GetSafeHwnd())
        return FALSE;
    // The tooltip reads the text after this call returns, so it must outlive the call.
    static CString s_strTipText;
    NMTTDISPINFOW* pInfo = reinterpret_cast<NMTTDISPINFOW*>(pNMH);
    if (m_InfoBox.m_bMarkup)
    {
        s_strTipText = m_InfoBox.m_LinkText.GetPlainText();
        pInfo->lpszText = const_cast<LPWSTR>(s_strTipText.GetString());
    }
    else if (!m_strContent.IsEmpty())
    {
        pInfo->lpszText = const_cast<LPWSTR>(m_strContent.GetString());
    }
    else
    {
        GetWindowText(s_strTipText);
        if (m_bTranslateText)
        {
            if (CKVXPLocalizationManager* pManager = GetLocalizationManager())
            {
                CKVXPLocalizationContext context;
                context.nID = static_cast<UINT>(GetDlgCtrlID());
                context.pOwner = this;
                pManager->TranslateText(s_strTipText, 15, &context, FALSE);
            }
        }
        pInfo->lpszText = const_cast<LPWSTR>(s_strTipText.GetString());
    }
    if (pResult != nullptr)
        *pResult = 0;
    return TRUE;
}

void CKVXPInfoBoxCtrl::OnDestroy()
{
    CKVXPTooltipManager::DeleteToolTip(m_pToolTip);
    CKVXPStatic::OnDestroy();
}

// ---------------------------------------------------------------------------------------------------------------
// CKVXPInfoBoxView

IMPLEMENT_DYNCREATE(CKVXPInfoBoxView, CView)

BEGIN_MESSAGE_MAP(CKVXPInfoBoxView, CView)
    ON_WM_SETCURSOR()
    ON_WM_LBUTTONUP()
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_DPICHANGED_AFTERPARENT, OnDpiChangedAfterParent)
    ON_COMMAND(ID_FILE_PRINT, CView::OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_DIRECT, CView::OnFilePrint)
END_MESSAGE_MAP()

CKVXPInfoBoxView::CKVXPInfoBoxView()
    : m_InfoBox(this)
{
    if (!m_strCaption.LoadString(AFX_IDS_APP_TITLE))
    {
        if (CWinApp* pApp = AfxGetApp(); pApp != nullptr && pApp->m_pszAppName != nullptr)
            m_strCaption = pApp->m_pszAppName;
    }
}

void CKVXPInfoBoxView::SetText(const CString& strText, BOOL bRedraw)
{
    m_strText = strText;
    if (bRedraw && m_hWnd != nullptr)
        RedrawWindow(nullptr, nullptr, kRedrawNow);
}

void CKVXPInfoBoxView::DrawInfoBox(CDC* pDC, CRect rect)
{
    if (pDC == nullptr)
        return;
    const BOOL bPrinting = IsPrinterDC(pDC);
    COLORREF clrBack = RGB(255, 255, 255);
    if (!bPrinting)
        clrBack = m_clrBackground != clrDefault ? m_clrBackground
                                                : CKVXPVisualManager::GetCurrent()->GetInfoBoxBackColor(this);
    pDC->FillSolidRect(rect, clrBack);
    m_InfoBox.m_bThemeColors = !bPrinting;
    m_InfoBox.m_nImageIndex = 5;
    OnBeforeDrawInfoBox();
    const int nMargin = GetUtilities()->ScaleByDpi(m_nHorzMargin, this);
    rect.DeflateRect(nMargin, 0);
    m_InfoBox.Draw(pDC, rect, m_strText, m_strCaption, nullptr, FALSE, FALSE);
}

void CKVXPInfoBoxView::OnDraw(CDC* pDC)
{
    CRect rect;
    GetClientRect(rect);
    if (IsPrinterDC(pDC))
    {
        DrawInfoBox(pDC, rect);
        return;
    }
    CKVXPBufferedDC buffered(*pDC, this, 0, 1.0);
    DrawInfoBox(buffered.GetDC(), rect);
}

BOOL CKVXPInfoBoxView::OnPreparePrinting(CPrintInfo* pInfo)
{
    return DoPreparePrinting(pInfo);
}

void CKVXPInfoBoxView::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    if (pInfo != nullptr)
        DrawInfoBox(pDC, pInfo->m_rectDraw);
}

BOOL CKVXPInfoBoxView::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg != nullptr && pMsg->message == WM_MOUSELEAVE && pMsg->hwnd == m_hWnd)
        m_InfoBox.OnMouseLeave();
    return CView::PreTranslateMessage(pMsg);
}

BOOL CKVXPInfoBoxView::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (m_InfoBox.OnSetCursor())
        return TRUE;
    return CView::OnSetCursor(pWnd, nHitTest, message);
}

void CKVXPInfoBoxView::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (m_InfoBox.GetLinkRect().PtInRect(point))
    {
        OnClickInfoBoxLink(point);
        return;
    }
    CView::OnLButtonUp(nFlags, point);
}

BOOL CKVXPInfoBoxView::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

LRESULT CKVXPInfoBoxView::OnDpiChangedAfterParent(WPARAM, LPARAM)
{
    const LRESULT lResult = Default();
    m_InfoBox.ResetFonts();
    RedrawWindow(nullptr, nullptr, kRedrawNow);
    return lResult;
}

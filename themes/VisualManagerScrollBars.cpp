
// ---- Scroll bars ("scroll") ----
#include "themes/VisualManager.h"
#include "themes/DrawHelper.h"
#include "core/GlobalData.h"
#include "controls/ScrollBar.h"
#include "controls/StdImages.h"

#include <vssym32.h>

namespace
{
int ThemeStateOf(BOOL bHighlighted, BOOL bPressed, BOOL bDisabled)
{
    return bDisabled ? 4 : bPressed ? 3 : bHighlighted ? 2 : 1;
}

BOOL IsRightToLeftBar(CWnd* pScrollBar)
{
    if (CKVXPScrollBar* pBar = DYNAMIC_DOWNCAST(CKVXPScrollBar, pScrollBar))
        return pBar->IsRightToLeft();
    HWND hWnd = AfxGetSafeHwnd(pScrollBar);
    return hWnd != nullptr && (::GetWindowLongW(hWnd, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0;
}

HTHEME ScrollBarTheme(CKVXPWinThemeHelper* pHelper, CWnd* pScrollBar)
{
    if (pHelper->m_pfnDrawThemeBackground == nullptr)
        return nullptr;
    CWnd* pThemeWnd = AfxGetSafeHwnd(pScrollBar) != nullptr ? pScrollBar : nullptr;
    return pHelper->GetThemeHandles(pThemeWnd)->m_hThemeScrollBar;
}
} // namespace

void CKVXPVisualManager::DrawScrollBarThumb(CDC* pDC, CWnd* pScrollBar, CRect rect, BOOL bHorz, BOOL bHighlighted,
                                            BOOL bPressed, BOOL bDisabled)
{
    if (HTHEME hTheme = ScrollBarTheme(this, pScrollBar))
    {
        m_pfnDrawThemeBackground(hTheme, pDC->GetSafeHdc(), bHorz ? SBP_THUMBBTNHORZ : SBP_THUMBBTNVERT,
                                 ThemeStateOf(bHighlighted, bPressed, bDisabled), &rect, nullptr);
        return;
    }
    if (bDisabled)
        return;
    const CKVXPGlobalData* pData = GetGlobalData();
    CKVXPDrawHelper dh(*pDC);
    if (bPressed)
        dh.DrawRect(rect, pData->m_clrBarShadow, pData->m_clrBarDkShadow);
    else
        dh.DrawRect(rect, pData->m_clrBarFace, bHighlighted ? pData->m_clrBarDkShadow : pData->m_clrBarShadow);
}

void CKVXPVisualManager::FillScrollBarArea(CDC* pDC, CWnd* /*pScrollBar*/, CRect rect, BOOL /*bHorz*/, COLORREF clr)
{
    CKVXPDrawHelper dh(*pDC);
    const COLORREF clrFill = clr == static_cast<COLORREF>(-1) ? GetGlobalData()->m_clrBarDkShadow : clr;
    dh.DrawRect(rect, clrFill, static_cast<COLORREF>(-1));
}

void CKVXPVisualManager::DrawScrollBarArrowButton(CDC* pDC, CWnd* pScrollBar, CRect rect, BOOL bHorz,
                                                  BOOL bHighlighted, BOOL bPressed, BOOL bFirst, BOOL bDisabled)
{
    if (bHorz && IsRightToLeftBar(pScrollBar))
        bFirst = !bFirst;

    if (HTHEME hTheme = ScrollBarTheme(this, pScrollBar))
    {
        const int nState = ThemeStateOf(bHighlighted, bPressed, bDisabled) + (bFirst ? 0 : 4) + (bHorz ? 8 : 0);
        m_pfnDrawThemeBackground(hTheme, pDC->GetSafeHdc(), SBP_ARROWBTN, nState, &rect, nullptr);
        return;
    }

    const CKVXPGlobalData* pData = GetGlobalData();
    CKVXPDrawHelper dh(*pDC);
    const COLORREF clrFill = bPressed ? pData->m_clrBarShadow : pData->m_clrBarFace;
    const COLORREF clrBorder = (bPressed || bHighlighted) ? pData->m_clrBarDkShadow : pData->m_clrBarShadow;
    dh.DrawRect(rect, clrFill, clrBorder);

    if (pData->m_nBitsPerPixel >= 16)
    {
        const int nImage = bHorz ? (bFirst ? 21 : 20) : (bFirst ? 24 : 13);
        const int nScheme = bDisabled ? 2 : CKVXPStdImages::GetSchemeForBackground(clrFill, TRUE);
        CKVXPStdImages::DrawCentered(pDC, nImage, rect, nScheme);
    }
    else
    {
        CPen pen(PS_SOLID, 1, pData->m_clrBarText);
        CPen* pOldPen = pDC->SelectObject(&pen);
        pDC->MoveTo(rect.left, rect.top);
        pDC->LineTo(rect.right - 1, rect.bottom - 1);
        pDC->SelectObject(pOldPen);
    }
}

void CKVXPVisualManager::DrawScrollBarTrack(CDC* pDC, CWnd* pScrollBar, CRect rect, BOOL bHorz, BOOL bHighlighted,
                                            BOOL bPressed, BOOL bLower, BOOL bDisabled)
{
    if (HTHEME hTheme = ScrollBarTheme(this, pScrollBar))
    {
        const int nPart = bHorz ? (bLower ? SBP_LOWERTRACKHORZ : SBP_UPPERTRACKHORZ)
                                : (bLower ? SBP_LOWERTRACKVERT : SBP_UPPERTRACKVERT);
        m_pfnDrawThemeBackground(hTheme, pDC->GetSafeHdc(), nPart, ThemeStateOf(bHighlighted, bPressed, bDisabled),
                                 &rect, nullptr);
        return;
    }
    const COLORREF clrFace = GetGlobalData()->m_clrBarFace;
    const COLORREF clrTrack = CKVXPDrawHelper::IsVeryLightColor(clrFace)
                                  ? CKVXPDrawHelper::DarkenColor(clrFace, 0.1, FALSE)
                                  : CKVXPDrawHelper::LightenColor(clrFace, 0.1, FALSE);
    CKVXPDrawHelper dh(*pDC);
    dh.DrawRect(rect, clrTrack, static_cast<COLORREF>(-1));
}

BOOL CKVXPVisualManager::DrawScrollBarSizeBox(CDC* pDC, CRect rect, BOOL bSizeGrip)
{
    if (rect.IsRectEmpty())
        return TRUE;
    if (IsOwnerDrawScrollBar())
    {
        CKVXPScrollBar bar;
        DrawScrollBarTrack(pDC, &bar, rect, FALSE, FALSE, FALSE, FALSE, FALSE);
    }
    else
        pDC->FillRect(rect, &GetGlobalData()->m_brBarFace);
    if (bSizeGrip)
    {
        // The dialog size grip belongs to the dialogs' drawing, which is not part of the library yet.
        pDC->DrawFrameControl(rect, DFC_SCROLL, DFCS_SCROLLSIZEGRIP);
        return TRUE;
    }
    return FALSE;
}

// ---- Tooltips ("scrollctl") ----
#include "controls/ToolTipCtrl.h"
#include "core/TooltipManager.h"

BOOL CKVXPVisualManager::GetToolTipParams(CKVXPToolTipParams& params, UINT /*nKind*/)
{
    params = CKVXPToolTipParams();
    return TRUE;
}

void CKVXPVisualManager::DrawToolTipBackground(CDC* pDC, CToolTipCtrl* pToolTip, CRect rect, COLORREF& clrText,
                                               COLORREF& clrBorder)
{
    if (pDC == nullptr)
        return;
    const HTHEME hTheme = GetThemeHandles(pToolTip)->m_hThemeToolTip;
    if (hTheme != nullptr && m_pfnDrawThemeBackground != nullptr)
    {
        m_pfnDrawThemeBackground(hTheme, pDC->GetSafeHdc(), TTP_STANDARD, 0, &rect, nullptr);
        if (m_pfnGetThemeColor != nullptr)
        {
            COLORREF clr = 0;
            if (SUCCEEDED(m_pfnGetThemeColor(hTheme, TTP_STANDARD, 0, TMT_TEXTCOLOR, &clr)))
                clrText = clr;
            if (SUCCEEDED(m_pfnGetThemeColor(hTheme, TTP_STANDARD, 0, TMT_EDGEDKSHADOWCOLOR, &clr)))
                clrBorder = clr;
        }
        return;
    }
    ::FillRect(pDC->GetSafeHdc(), &rect, ::GetSysColorBrush(COLOR_INFOBK));
}

COLORREF CKVXPVisualManager::GetToolTipBackColor(CToolTipCtrl* pToolTip)
{
    if (auto* pCtrl = DYNAMIC_DOWNCAST(CKVXPToolTipCtrl, pToolTip); pCtrl != nullptr)
    {
        if (pCtrl->GetParams().m_clrFill != static_cast<COLORREF>(-1))
            return pCtrl->GetParams().m_clrFill;
    }
    const HTHEME hTheme = GetThemeHandles(pToolTip)->m_hThemeToolTip;
    if (hTheme != nullptr && m_pfnGetThemeColor != nullptr)
    {
        COLORREF clr = 0;
        if (SUCCEEDED(m_pfnGetThemeColor(hTheme, TTP_STANDARD, 0, TMT_FILLCOLOR, &clr)))
            return clr;
    }
    return ::GetSysColor(COLOR_INFOBK);
}

CSize& CKVXPVisualManager::GetToolTipExtraMargin(CSize& size, CToolTipCtrl* pToolTip)
{
    const HWND hWnd = AfxGetSafeHwnd(pToolTip);
    const BOOL bThemed = hWnd != nullptr && m_pfnGetWindowTheme != nullptr && m_pfnGetWindowTheme(hWnd) != nullptr;
    size = bThemed ? CSize(3, 3) : CSize(0, 0);
    return size;
}

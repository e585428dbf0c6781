// Default drawing of status-bar panes, grips and progress indicators, progress controls, combo and edit boxes,
// and the tear-off caption, resize bar and scroll buttons of popup menus.
#include "themes/VisualManager.h"

#include "controls/ProgressCtrl.h"
#include "controls/StdImages.h"
#include "core/GlobalData.h"
#include "core/Utilities.h"
#include "frames/StatusBar.h"
#include "themes/DrawHelper.h"
#include "themes/GdiScopes.h"
#include "themes/ImageStrip.h"

#include <algorithm>
#include <cmath>

namespace
{
const COLORREF clrNone = static_cast<COLORREF>(-1);

// Rectangles drawn while this is set keep the alpha channel of the glass they land on.
BOOL IsAlphaDrawing()
{
    return CKVXPImageStrip::s_bDrawWithAlpha;
}
} // namespace

void CKVXPVisualManager::DrawStatusBarPaneBorder(CDC* pDC, CKVXPStatusBar* /*pBar*/, CRect rectPane, UINT /*uiID*/,
                                                 UINT nStyle)
{
    if (nStyle & KVXP_SBPS_NOBORDERS)
        return;
    const CKVXPGlobalData* pData = GetGlobalData();
    if (nStyle & KVXP_SBPS_POPOUT)
        pDC->Draw3dRect(rectPane, pData->m_clrBarHilite, pData->m_clrBarShadow);
    else
        pDC->Draw3dRect(rectPane, pData->m_clrBarShadow, pData->m_clrBarHilite);
}

COLORREF CKVXPVisualManager::GetStatusBarPaneTextColor(CKVXPStatusBar* /*pBar*/, CKVXPStatusBarPaneInfo* pPane)
{
    const CKVXPGlobalData* pData = GetGlobalData();
    if (pPane == nullptr)
        return pData->m_clrBtnText;
    if (pPane->nStyle & KVXP_SBPS_DISABLED)
        return pPane->clrTextDisabled == clrNone ? pData->m_clrGrayedText : pPane->clrTextDisabled;
    return pPane->clrText == clrNone ? pData->m_clrBtnText : pPane->clrText;
}

void CKVXPVisualManager::DrawStatusBarProgress(CDC* pDC, CKVXPStatusBar* /*pBar*/, CRect rectProgress,
                                               int nProgressTotal, int nProgressCurr, COLORREF clrBar,
                                               COLORREF clrProgressBarDest, COLORREF clrProgressText,
                                               BOOL bProgressText)
{
    if (nProgressTotal == 0)
        return;

    CRect rectFilled = rectProgress;
    rectFilled.right = rectFilled.left + rectProgress.Width() * nProgressCurr / nProgressTotal;
    if (clrProgressBarDest == clrNone)
    {
        CBrush br(clrBar);
        pDC->FillRect(rectFilled, &br);
    }
    else
    {
        CKVXPDrawHelper dh(*pDC);
        dh.FillGradientRect(rectFilled, clrBar, clrProgressBarDest, FALSE, 0, 0);
    }

    if (!bProgressText)
        return;

    const CKVXPGlobalData* pData = GetGlobalData();
    CString strText;
    strText.Format(_T("%d%%"), nProgressCurr * 100 / nProgressTotal);
    const UINT nFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
    const COLORREF clrOld = pDC->SetTextColor(pData->m_clrBarText);
    pDC->DrawText(strText, rectProgress, nFormat);

    // The part over the filled bar is written again in a colour that reads on the bar.
    const int nSaved = pDC->SaveDC();
    pDC->IntersectClipRect(rectFilled);
    pDC->SetTextColor(clrProgressText == clrNone ? pData->m_clrTextHilite : clrProgressText);
    pDC->DrawText(strText, rectProgress, nFormat);
    pDC->RestoreDC(nSaved);
    pDC->SetTextColor(clrOld);
}

void CKVXPVisualManager::DrawStatusBarSizeGrip(CDC* pDC, CKVXPStatusBar* pBar, CRect rectSizeBox)
{
    CKVXPGlobalData* pData = GetGlobalData();
    // In the symbol font "o" is the grip and "x" its mirror image.
    CFont* pOldFont = pDC->SelectObject(&pData->GetDpiMetrics(pBar)->m_fontMarlett);
    const UINT nOldAlign = pDC->SetTextAlign(TA_BOTTOM | TA_RIGHT);
    const COLORREF clrOld = pDC->SetTextColor(pData->m_clrBarShadow);
    const CString strGlyph(pData->m_bRightToLeft ? _T("x") : _T("o"));
    pDC->ExtTextOut(rectSizeBox.right, rectSizeBox.bottom, ETO_CLIPPED, rectSizeBox, strGlyph, nullptr);
    pDC->SetTextColor(clrOld);
    pDC->SetTextAlign(nOldAlign);
    pDC->SelectObject(pOldFont);
}

void CKVXPVisualManager::DrawDialogSizeGrip(CDC* pDC, CWnd* /*pDialog*/, CRect rectSizeBox)
{
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    DrawStatusBarSizeGrip(pDC, nullptr, rectSizeBox);
    pDC->SetBkMode(nOldMode);
}

void CKVXPVisualManager::DrawProgressCtrl(CDC* pDC, CKVXPProgressCtrl* pCtrl, CRect rectBar, CRect rectChunk,
                                          int /*nLower*/, int /*nUpper*/, int /*nPos*/, BOOL /*bVertical*/,
                                          BOOL /*bMarquee*/)
{
    const CKVXPGlobalData* pData = GetGlobalData();
    const int nState = AfxGetSafeHwnd(pCtrl) != nullptr ? pCtrl->GetBarState() : m_nProgressFillState;
    const COLORREF clrChunk = GetProgressStateColor(nState);
    rectChunk.DeflateRect(1, 1);

    if (IsAlphaDrawing())
    {
        CKVXPDrawHelper dh(*pDC);
        if (!rectChunk.IsRectEmpty())
            dh.DrawRect(rectChunk, clrChunk, clrNone);
        dh.DrawRect(rectBar, clrNone, pData->m_clrBarShadow);
        return;
    }

    if (!rectChunk.IsRectEmpty())
    {
        CBrush br(clrChunk);
        pDC->FillRect(rectChunk, &br);
    }
    pDC->Draw3dRect(rectBar, pData->m_clrBarShadow,
                    IsHighContrast(pData) ? pData->m_clrBarShadow : pData->m_clrBarHilite);
}

void CKVXPVisualManager::FillProgressCtrlChunk(CDC* pDC, CKVXPProgressCtrl* pCtrl, CRect rectChunk, int nIndex)
{
    const CKVXPGlobalData* pData = GetGlobalData();
    COLORREF clr = pCtrl != nullptr ? pCtrl->m_clrMarquee : clrNone;
    if (clr == clrNone)
    {
        const BOOL bSystem = pCtrl != nullptr && !pCtrl->m_bVisualManagerStyle;
        clr = bSystem ? ::GetSysColor(COLOR_HIGHLIGHT) : pData->m_clrHilite;
    }

    const double dblDistance = GetProgressMarqueeDistance(pCtrl, rectChunk, nIndex);
    if (dblDistance > 0.0 && pCtrl != nullptr)
        clr = CKVXPDrawHelper::InterpolateColor(clr, pCtrl->GetBackgroundColor(), std::min(dblDistance, 1.0));

    if (pCtrl != nullptr && pCtrl->m_bOnGlass)
    {
        CKVXPDrawHelper dh(*pDC);
        dh.DrawRect(rectChunk, clr, clrNone);
    }
    else
    {
        pDC->FillSolidRect(rectChunk, clr);
    }
}

double CKVXPVisualManager::GetProgressMarqueeDistance(CKVXPProgressCtrl* pCtrl, CRect rectChunk, int /*nIndex*/)
{
    const CKVXPGlobalData* pData = GetGlobalData();
    if (pData->m_nBitsPerPixel <= 8 || IsHighContrast(pData))
        return -1.0;
    const HWND hWnd = AfxGetSafeHwnd(pCtrl);
    if (hWnd == nullptr || !pCtrl->m_bMarqueeRunning || !pCtrl->m_bVisualManagerStyle)
        return -1.0;

    CRect rectClient;
    ::GetClientRect(hWnd, &rectClient);
    const BOOL bVertical = (::GetWindowLong(hWnd, GWL_STYLE) & PBS_VERTICAL) != 0;
    const int nLength = bVertical ? rectClient.Height() : rectClient.Width();
    if (nLength <= 0)
        return -1.0;
    const CPoint ptChunk = rectChunk.CenterPoint();
    const CPoint ptClient = rectClient.CenterPoint();
    const int nOffset = bVertical ? ptChunk.y - ptClient.y : ptChunk.x - ptClient.x;
    return std::abs(static_cast<double>(nOffset)) / (nLength / 2.0);
}

COLORREF CKVXPVisualManager::GetProgressCtrlStateColor(CKVXPProgressCtrl* pCtrl)
{
    if (AfxGetSafeHwnd(pCtrl) != nullptr)
    {
        const int nState = pCtrl->GetBarState();
        if (nState == PBST_ERROR || nState == PBST_PAUSED)
            return GetProgressStateColor(nState);
    }
    return RGB(0, 128, 0);
}

COLORREF CKVXPVisualManager::GetProgressStateColor(int nState)
{
    switch (nState)
    {
    case PBST_ERROR:
        return RGB(218, 38, 38);
    case PBST_PAUSED:
        return RGB(218, 203, 38);
    default:
        return GetGlobalData()->m_clrHilite;
    }
}

void CKVXPVisualManager::DrawComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped,
                                             BOOL bIsHighlighted, CObject* /*pButton*/)
{
    CKVXPGlobalData* pData = GetGlobalData();
    const COLORREF clrOldText = pDC->GetTextColor();

    if (IsAlphaDrawing())
    {
        CKVXPDrawHelper dh(*pDC);
        dh.DrawRect(rect, pData->m_clrBarFace, pData->m_clrBarHilite);
        if (bIsDropped)
            rect.OffsetRect(1, 1);
        if (bIsDropped || bIsHighlighted)
            dh.DrawRect(rect, clrNone, pData->m_clrBarShadow);
    }
    else
    {
        pDC->FillRect(rect, &pData->m_brBarFace);
        pDC->Draw3dRect(rect, pData->m_clrBarHilite, pData->m_clrBarHilite);
        if (bIsDropped)
        {
            rect.OffsetRect(1, 1);
            pDC->Draw3dRect(rect, pData->m_clrBarShadow, pData->m_clrBarHilite);
        }
        else if (bIsHighlighted || IsHighContrast(pData))
        {
            pDC->Draw3dRect(rect, pData->m_clrBarHilite, pData->m_clrBarShadow);
        }
    }

    CKVXPStdImages::DrawCentered(pDC, GetDropDownArrowImageId(FALSE), rect, bDisabled ? 1 : 0);
    pDC->SetTextColor(clrOldText);
}

void CKVXPVisualManager::DrawComboBorder(CDC* pDC, CRect rect, BOOL /*bDisabled*/, BOOL bIsDropped,
                                         BOOL bIsHighlighted, CObject* /*pButton*/)
{
    const CKVXPGlobalData* pData = GetGlobalData();
    const BOOL bAlpha = IsAlphaDrawing();
    if (!bIsDropped && !bIsHighlighted && !IsHighContrast(pData) && !bAlpha)
        return;

    if (m_bFlatMenuLook)
        rect.DeflateRect(1, 1);

    if (bAlpha)
    {
        CKVXPDrawHelper dh(*pDC);
        dh.DrawRect(rect, clrNone, pData->m_clrBarDkShadow);
    }
    else if (m_bFlatMenuLook)
    {
        pDC->Draw3dRect(rect, pData->m_clrBarDkShadow, pData->m_clrBarDkShadow);
    }
    else
    {
        pDC->Draw3dRect(rect, pData->m_clrBarShadow, pData->m_clrBarHilite);
    }
}

void CKVXPVisualManager::FillComboBackground(CDC* pDC, CRect rect, BOOL bDisabled, BOOL /*bIsDropped*/,
                                             BOOL /*bIsHighlighted*/, CObject* /*pButton*/)
{
    CKVXPGlobalData* pData = GetGlobalData();
    if (IsAlphaDrawing())
    {
        CKVXPDrawHelper dh(*pDC);
        if (bDisabled)
            dh.DrawRect(rect, pData->m_clrBtnFace, pData->m_clrBarHilite);
        else
            dh.DrawRect(rect, pData->m_clrWindow, clrNone);
        return;
    }

    pDC->FillRect(rect, bDisabled ? &pData->m_brBtnFace : &pData->m_brWindow);
    if (bDisabled)
        pDC->Draw3dRect(rect, pData->m_clrBarHilite, pData->m_clrBarHilite);
}

COLORREF CKVXPVisualManager::GetComboTextColor(CObject* /*pCombo*/, BOOL bDisabled, BOOL /*bIsHighlighted*/,
                                               BOOL /*bIsDropped*/)
{
    const CKVXPGlobalData* pData = GetGlobalData();
    return bDisabled ? pData->m_clrGrayedText : pData->m_clrWindowText;
}

void CKVXPVisualManager::DrawEditBoxBorder(CDC* pDC, CRect rect, CKVXPToolbarEditBoxButton* /*pButton*/,
                                           BOOL bIsHighlighted, CObject* /*pEditButton*/)
{
    if (bIsHighlighted)
    {
        pDC->DrawEdge(rect, EDGE_SUNKEN, BF_RECT);
        return;
    }
    const COLORREF clrShadow = GetGlobalData()->m_clrBarShadow;
    pDC->Draw3dRect(rect, clrShadow, clrShadow);
}

void CKVXPVisualManager::DrawTearOffCaption(CDC* pDC, CRect rect, BOOL bIsActive)
{
    CKVXPGlobalData* pData = GetGlobalData();
    pDC->FillRect(rect, &pData->m_brBarFace);
    rect.DeflateRect(2, GetUtilities()->ScaleByDpi(1, nullptr));
    pDC->FillSolidRect(rect, bIsActive ? pData->m_clrActiveCaption : pData->m_clrInactiveCaption);
}

int CKVXPVisualManager::DrawMenuResizeBar(CDC* pDC, CRect rect, int nResizeFlags)
{
    const CKVXPGlobalData* pData = GetGlobalData();
    pDC->FillSolidRect(rect, pData->m_clrInactiveCaption);
    return DrawMenuResizeGripper(pDC, rect, nResizeFlags, pData->m_clrInactiveCaptionText);
}

int CKVXPVisualManager::DrawMenuResizeGripper(CDC* pDC, CRect rect, int nResizeFlags, COLORREF clr)
{
    CKVXPUtilities* pUtils = GetUtilities();
    const int nDot = pUtils->ScaleByDpi(2, nullptr);
    rect.DeflateRect(nDot, nDot);

    CArray<CRect, const CRect&> arCells;
    int nCell = 0;
    if (nResizeFlags == 1 || nResizeFlags == 3)
    {
        const int h = rect.Height();
        nCell = (h + 1) / 2;
        const CPoint ptSquare(rect.right - h, rect.top);
        // Top-left, top-right, bottom-left, bottom-right; one left cell stays empty so the dots form a corner.
        const int nSkip = nResizeFlags == 1 ? 0 : 2;
        for (int i = 0; i < 4; i++)
        {
            if (i == nSkip)
                continue;
            const CPoint pt(ptSquare.x + (i % 2) * nCell, ptSquare.y + (i / 2) * nCell);
            arCells.Add(CRect(pt, CSize(nCell, nCell)));
        }
    }
    else
    {
        nCell = rect.Height();
        const int xCenter = rect.CenterPoint().x;
        for (int i = -3; i <= 3; i++)
            arCells.Add(CRect(CPoint(xCenter + i * nCell, rect.top), CSize(nCell, nCell)));
    }

    const int nSize = std::min(nDot, nCell);
    CKVXPDrawHelper dh(*pDC);
    for (INT_PTR i = 0; i < arCells.GetSize(); i++)
    {
        CRect rectDot;
        pUtils->AlignRectInRect(&rectDot, arCells[i], CSize(nSize, nSize), 6, 6, FALSE);
        dh.DrawRect(rectDot, clr, clrNone);
    }
    return static_cast<int>(arCells.GetSize());
}

void CKVXPVisualManager::DrawMenuScrollButton(CDC* pDC, CRect rect, BOOL bIsScrollDown, BOOL bIsHighlited,
                                              BOOL /*bIsPressed*/, BOOL /*bIsDisabled*/)
{
    CKVXPGlobalData* pData = GetGlobalData();
    CRect rectFill = rect;
    rectFill.top -= 2;
    pDC->FillRect(rectFill, &pData->m_brBarFace);
    CKVXPStdImages::DrawCentered(pDC, bIsScrollDown ? 0 : 7, rect, 0);
    if (bIsHighlited)
        pDC->Draw3dRect(rect, pData->m_clrBarHilite, pData->m_clrBarShadow);
}

HBRUSH CKVXPVisualManager::GetEditColors(CWnd* /*pWnd*/, COLORREF& clrText, COLORREF& clrBack)
{
    CKVXPGlobalData* pData = GetGlobalData();
    clrText = pData->m_clrWindowText;
    clrBack = pData->m_clrWindow;
    return static_cast<HBRUSH>(pData->m_brWindow.GetSafeHandle());
}

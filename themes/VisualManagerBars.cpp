#include "mfc/mfc.h"

#include "controls/StdImages.h"
#include "core/ColorValues.h"
#include "core/GlobalData.h"
#include "docking/BaseControlBar.h"
#include "frames/CaptionButton.h"
#include "resources/library/LibraryResources.h"
#include "themes/DrawHelper.h"
#include "themes/ImageStrip.h"
#include "themes/VisualManager.h"
#include "toolbars/LibraryResourceScope.h"
#include "toolbars/PopupMenuBar.h"
#include "toolbars/ToolBar.h"

namespace
{
constexpr COLORREF kGlassColor = RGB(0, 0, 0);
constexpr UINT kMdiButtonPressed = 0x20000;
constexpr UINT kMdiButtonInactive = 0x40000;

// A bar placed in a dialog that does not take the visual manager's style keeps the dialog's own colours.
BOOL UsesDialogColors(const CKVXPBaseControlBar* pBar)
{
    return pBar != nullptr && pBar->IsDialogControl() && !pBar->m_bVisualManagerStyle;
}

BOOL IsOnGlass(const CKVXPBaseControlBar* pBar)
{
    return pBar != nullptr && pBar->m_bOnGlass;
}

BOOL IsRebarOrInRebar(CWnd* pBar)
{
    if (pBar->IsKindOf(RUNTIME_CLASS(CReBar)))
        return TRUE;
    CWnd* pParent = pBar->GetParent();
    return pParent != nullptr && pParent->IsKindOf(RUNTIME_CLASS(CReBar));
}

// The thin caption glyphs of the standard images.
int GetSystemButtonImage(UINT nCommand)
{
    switch (nCommand)
    {
    case SC_MINIMIZE:
        return 49;
    case SC_MAXIMIZE:
        return 47;
    case SC_CLOSE:
        return 46;
    case SC_RESTORE:
        return 48;
    case SC_CONTEXTHELP:
        return 44;
    default:
        return -1;
    }
}
}  // namespace

int CKVXPVisualManager::DrawExplorerToolBarBackground(CDC* pDC, CRect rect)
{
    if (GetGlobalData()->m_bIsWin8OrLater)
        return TRUE;
    if (pDC == nullptr)
        return FALSE;
    if (m_renderer.GetParams().m_uiBmpResID != IDB_KVXP_EXPLORER_TOOLBAR_BACKGROUND)
    {
        CKVXPLibraryResourceScope scope;
        CKVXPRendererInfo params(IDB_KVXP_EXPLORER_TOOLBAR_BACKGROUND, CRect(0, 0, 15, 15), CRect(7, 7, 7, 7));
        m_renderer.Create(params);
    }
    if (m_renderer.GetImageStrip().GetCount() == 0)
        return FALSE;
    m_renderer.Draw(pDC, rect, 0, 255);
    return TRUE;
}

void CKVXPVisualManager::FillBarBackground(CDC* pDC, CKVXPBaseControlBar* pBar, CRect rectClient, CRect rectClip,
                                           BOOL /*bNCArea*/)
{
    if (pDC == nullptr)
        return;
    CKVXPGlobalData* pData = GetGlobalData();
    if (IsOnGlass(pBar))
    {
        pDC->FillSolidRect(rectClient, kGlassColor);
        return;
    }
    if (AfxGetSafeHwnd(pBar) != nullptr && IsRebarOrInRebar(pBar))
    {
        FillRebarPane(pDC, pBar, rectClient);
        return;
    }
    // Panes of the Outlook bar and caption bars paint their own colours once those classes exist.
    if (pBar != nullptr && pBar->IsKindOf(RUNTIME_CLASS(CKVXPPopupMenuBar)) &&
        static_cast<CKVXPPopupMenuBar*>(pBar)->m_bPaintWindowBackground)
    {
        pDC->FillRect(rectClip, &pData->m_brWindow);
        return;
    }
    if (rectClip.IsRectEmpty())
        rectClip = rectClient;
    pDC->FillRect(rectClip, UsesDialogColors(pBar) ? &pData->m_brBtnFace : &pData->m_brBarFace);
}

BOOL CKVXPVisualManager::DrawParentBarBackground(CWnd* pWnd, CDC* pDC, LPCRECT lpRect, BOOL bUseWindowRect)
{
    HWND hWnd = AfxGetSafeHwnd(pWnd);
    if (hWnd == nullptr || pDC == nullptr)
        return FALSE;
    CWnd* pParent = pWnd->GetParent();
    if (pParent == nullptr || !pParent->IsKindOf(RUNTIME_CLASS(CKVXPBaseControlBar)))
        return FALSE;
    CKVXPBaseControlBar* pBar = static_cast<CKVXPBaseControlBar*>(pParent);

    // Saving the DC puts back both the clipping and the origin however the fill leaves them.
    const int nSavedDC = pDC->SaveDC();
    if (lpRect != nullptr)
        pDC->IntersectClipRect(lpRect);

    CPoint ptOffset(0, 0);
    if (bUseWindowRect)
    {
        CRect rectWindow;
        ::GetWindowRect(hWnd, &rectWindow);
        ::ScreenToClient(hWnd, reinterpret_cast<LPPOINT>(&rectWindow));
        ptOffset = rectWindow.TopLeft();
    }
    pWnd->MapWindowPoints(pParent, &ptOffset, 1);
    pDC->OffsetWindowOrg(ptOffset.x, ptOffset.y);

    CRect rectParent;
    pParent->GetClientRect(rectParent);
    FillBarBackground(pDC, pBar, rectParent, rectParent, FALSE);

    pDC->RestoreDC(nSavedDC);
    return TRUE;
}

void CKVXPVisualManager::DrawBarBorder(CDC* pDC, CKVXPBaseControlBar* pBar, CRect& rect)
{
    if (pDC == nullptr || pBar == nullptr || pBar->IsFloating())
        return;
    const DWORD dwStyle = pBar->GetBarStyle();
    if ((dwStyle & KVXP_CBRS_BORDER_ANY) == 0)
        return;

    CKVXPGlobalData* pData = GetGlobalData();
    const BOOL bDialog = UsesDialogColors(pBar);
    const BOOL bToolBar = pBar->IsKindOf(RUNTIME_CLASS(CKVXPToolBar));
    COLORREF clrLight = bToolBar && m_clrToolbarBorderLight != kNoColor
                            ? m_clrToolbarBorderLight
                            : (bDialog ? pData->m_clrBtnHilite : pData->m_clrBarHilite);
    COLORREF clrDark = bToolBar && m_clrToolbarBorderDark != kNoColor
                           ? m_clrToolbarBorderDark
                           : (bDialog ? pData->m_clrBtnShadow : pData->m_clrBarShadow);
    if (IsOnGlass(pBar))
        clrLight = clrDark = kGlassColor;

    const COLORREF clrOldBk = pDC->GetBkColor();
    const int cx = rect.Width();
    const int cy = rect.Height();
    if (dwStyle & CBRS_BORDER_LEFT)
        pDC->FillSolidRect(0, 0, 1, cy - 1, clrLight);
    if (dwStyle & CBRS_BORDER_TOP)
        pDC->FillSolidRect(0, 0, cx - 1, 1, clrLight);
    if (dwStyle & CBRS_BORDER_RIGHT)
        pDC->FillSolidRect(rect.right, 0, -1, cy, clrDark);
    if (dwStyle & CBRS_BORDER_BOTTOM)
        pDC->FillSolidRect(0, rect.bottom, cx - 1, -1, clrDark);

    // A bar that cannot float sits directly under the menu: an etched line separates the two.
    if (!pBar->CanFloat())
    {
        pDC->FillSolidRect(0, 0, cx, 1, clrDark);
        pDC->FillSolidRect(0, 1, cx, 1, clrLight);
    }

    if (dwStyle & CBRS_BORDER_LEFT)
        ++rect.left;
    if (dwStyle & CBRS_BORDER_TOP)
        ++rect.top;
    if (dwStyle & CBRS_BORDER_RIGHT)
        --rect.right;
    if (dwStyle & CBRS_BORDER_BOTTOM)
        --rect.bottom;
    pDC->SetBkColor(clrOldBk);
}

void CKVXPVisualManager::DrawMenuBorder(CDC* pDC, CKVXPPopupMenu* /*pMenu*/, CRect rect)
{
    if (pDC == nullptr)
        return;
    CKVXPGlobalData* pData = GetGlobalData();
    pDC->Draw3dRect(rect, pData->m_clrBarLight, pData->m_clrBarDkShadow);
    rect.DeflateRect(1, 1);
    pDC->Draw3dRect(rect, pData->m_clrBarHilite, pData->m_clrBarShadow);
}

void CKVXPVisualManager::DrawMenuShadow(CDC* pDC, const CRect& rect, const CRect& /*rectParentButton*/,
                                        int nDepth, int nMinBrightness, int nMaxBrightness, CBitmap* pBmpBottom,
                                        CBitmap* pBmpRight, BOOL bRightToLeft)
{
    if (pDC == nullptr)
        return;
    CKVXPDrawHelper dh(*pDC);
    dh.DrawDropShadow(rect, nDepth, nMinBrightness, nMaxBrightness, pBmpBottom, pBmpRight, kNoColor,
                      !bRightToLeft);
}

void CKVXPVisualManager::DrawBarGripper(CDC* pDC, CRect rect, BOOL bHorz, CKVXPBaseControlBar* pBar)
{
    if (pDC == nullptr)
        return;
    CKVXPGlobalData* pData = GetGlobalData();
    const BOOL bDialog = UsesDialogColors(pBar);
    const COLORREF clrHilite = bDialog ? pData->m_clrBtnHilite : pData->m_clrBarHilite;
    const COLORREF clrShadow = bDialog ? pData->m_clrBtnShadow : pData->m_clrBarShadow;
    const int nMarks = m_bLook2000 ? 1 : 2;
    const int nMarkWidth = 3;
    const int nMarkStep = 4;

    if (bHorz)
    {
        rect.DeflateRect(0, m_bLook2000 ? 3 : 2);
        int x = rect.left + rect.Width() / 2 - (m_bLook2000 ? 1 : 2);
        for (int i = 0; i < nMarks; ++i, x += nMarkStep)
        {
            pDC->Draw3dRect(x, rect.top, nMarkWidth, rect.Height(), clrHilite, clrShadow);
            if (!m_bLook2000)
                pDC->SetPixel(x, rect.bottom - 1, clrHilite);
        }
    }
    else
    {
        if (!m_bLook2000)
            ++rect.top;
        rect.DeflateRect(m_bLook2000 ? 3 : 2, 0);
        int y = rect.top + rect.Height() / 2 - (m_bLook2000 ? 1 : 2);
        for (int i = 0; i < nMarks; ++i, y += nMarkStep)
        {
            pDC->Draw3dRect(rect.left, y, rect.Width(), nMarkWidth, clrHilite, clrShadow);
            if (!m_bLook2000)
                pDC->SetPixel(rect.right - 1, y, clrHilite);
        }
    }
}

void CKVXPVisualManager::DrawSeparator(CDC* pDC, CKVXPBaseControlBar* pBar, CRect rect, BOOL bHorz)
{
    if (pDC == nullptr)
        return;
    CKVXPGlobalData* pData = GetGlobalData();
    const BOOL bDialog = UsesDialogColors(pBar);
    const COLORREF clrHilite = bDialog ? pData->m_clrBtnHilite : pData->m_clrBarHilite;
    const COLORREF clrShadow = bDialog ? pData->m_clrBtnShadow : pData->m_clrBarShadow;

    // A surface that keeps alpha gets a single line drawn through the DIB, which leaves the alpha opaque.
    if (CKVXPImageStrip::s_bDrawWithAlpha)
    {
        CKVXPDrawHelper dh(*pDC);
        if (bHorz)
        {
            const int x = rect.left + rect.Width() / 2;
            dh.DrawLine(x, rect.top, x, rect.bottom - 1, clrShadow);
        }
        else
        {
            const int y = rect.top + rect.Height() / 2;
            dh.DrawLine(rect.left, y, rect.right, y, clrShadow);
        }
        return;
    }

    if (bHorz)
    {
        rect.left += rect.Width() / 2 - 1;
        rect.right = rect.left + 2;
    }
    else
    {
        rect.top += rect.Height() / 2 - 1;
        rect.bottom = rect.top + 2;
    }
    pDC->Draw3dRect(rect, clrShadow, clrHilite);
}

COLORREF CKVXPVisualManager::GetSeparatorColor()
{
    return GetGlobalData()->m_clrBarShadow;
}

COLORREF CKVXPVisualManager::DrawMenuLabel(CDC* pDC, CRect rect)
{
    CKVXPGlobalData* pData = GetGlobalData();
    if (pDC == nullptr)
        return pData->m_clrBtnText;
    pDC->FillRect(rect, &pData->m_brBtnFace);
    const CRect rectLine(rect.left, rect.bottom - 2, rect.right, rect.bottom);
    pDC->Draw3dRect(rectLine, pData->m_clrBtnShadow, pData->m_clrBtnHilite);
    return pData->m_clrBtnText;
}

COLORREF CKVXPVisualManager::DrawDockingPaneCaption(CDC* pDC, CKVXPDockingControlBar* /*pBar*/, BOOL bActive,
                                                    CRect rectCaption, CRect /*rectButtons*/)
{
    CKVXPGlobalData* pData = GetGlobalData();
    if (pDC != nullptr)
    {
        CBrush brush(bActive ? pData->m_clrActiveCaption : pData->m_clrInactiveCaption);
        pDC->FillRect(rectCaption, &brush);
    }
    return bActive ? pData->m_clrCaptionText : pData->m_clrInactiveCaptionText;
}

void CKVXPVisualManager::DrawDockingPaneCaptionText(CDC* pDC, CKVXPDockingControlBar* /*pBar*/, BOOL /*bActive*/,
                                                    const CString& strText, CRect& rect)
{
    if (pDC != nullptr)
        pDC->DrawText(strText, rect, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
}

void CKVXPVisualManager::DrawSystemCommandButton(CDC* pDC, CKVXPToolbarButton* /*pToolbarButton*/,
                                                 CKVXPCaptionButton* pButton, UINT nCommand)
{
    const int nImage = GetSystemButtonImage(nCommand);
    if (pDC == nullptr || pButton == nullptr || nImage < 0)
        return;
    CKVXPGlobalData* pData = GetGlobalData();
    CRect rect;
    pButton->GetRect(rect);
    const BOOL bPushed = pButton->m_bPushed && pButton->m_bFocused;

    pDC->FillRect(rect, &pData->m_brBarFace);
    CRect rectImage = rect;
    if (bPushed)
        rectImage.OffsetRect(1, 1);
    CKVXPStdImages::DrawCentered(pDC, nImage, rectImage, 0);

    if (bPushed)
    {
        pDC->Draw3dRect(rect, pData->m_clrBarDkShadow, pData->m_clrBarLight);
        rect.DeflateRect(1, 1);
        pDC->Draw3dRect(rect, pData->m_clrBarDkShadow, pData->m_clrBarHilite);
    }
    else
    {
        pDC->Draw3dRect(rect, pData->m_clrBarHilite, pData->m_clrBarShadow);
    }
}

void CKVXPVisualManager::DrawCaptionButton(CDC* pDC, CKVXPCaptionButton* pButton, BOOL /*bActive*/, BOOL bHorz,
                                           BOOL bMaximized, BOOL bDisabled, int nImageID)
{
    if (pDC == nullptr || pButton == nullptr)
        return;
    CKVXPGlobalData* pData = GetGlobalData();
    CRect rect;
    pButton->GetRect(rect);

    CRect rectFill = rect;
    rectFill.DeflateRect(1, 1);
    pDC->FillRect(rectFill, &pData->m_brBarFace);

    const BOOL bPushed = pButton->IsPushedAndHot();
    const int nImage = nImageID != -1 ? nImageID : pButton->GetImageId(bHorz, bMaximized);
    CRect rectImage = rect;
    if (bPushed)
        rectImage.OffsetRect(1, 1);
    // The face is a background: a light face takes the dark glyph and a dark face the light one.
    const int nScheme = bDisabled ? 1 : CKVXPStdImages::GetSchemeForBackground(pData->m_clrBarFace, TRUE);
    if (nImage >= 0)
        CKVXPStdImages::DrawCentered(pDC, nImage, rectImage, nScheme);

    if (bDisabled)
        return;
    if (bPushed)
    {
        pDC->Draw3dRect(rect, pData->m_clrBarDkShadow, pData->m_clrBarLight);
        rect.DeflateRect(1, 1);
        pDC->Draw3dRect(rect, pData->m_clrBarDkShadow, pData->m_clrBarHilite);
    }
    else if (!m_bLook2000)
    {
        pDC->Draw3dRect(rect, pData->m_clrBarLight, pData->m_clrBarDkShadow);
        rect.DeflateRect(1, 1);
        pDC->Draw3dRect(rect, pData->m_clrBarHilite, pData->m_clrBarShadow);
    }
    else if (pButton->m_bFocused || pButton->m_bPushed || pButton->m_bDroppedDown)
    {
        pDC->Draw3dRect(rect, pData->m_clrBarHilite, pData->m_clrBarShadow);
    }
}

void CKVXPVisualManager::DrawMenuBarMdiButton(CDC* pDC, CRect rect, UINT nCommand, UINT nState,
                                              CKVXPToolbarButton* /*pButton*/)
{
    if (pDC == nullptr)
        return;
    UINT nFrameState = 0;
    switch (nCommand)
    {
    case SC_MINIMIZE:
        nFrameState = DFCS_CAPTIONMIN;
        break;
    case SC_CLOSE:
        nFrameState = DFCS_CAPTIONCLOSE;
        break;
    case SC_RESTORE:
        nFrameState = DFCS_CAPTIONRESTORE;
        break;
    default:
        return;
    }
    if (nState & kMdiButtonPressed)
        nFrameState |= DFCS_PUSHED;
    if (nState & kMdiButtonInactive)
        nFrameState |= DFCS_INACTIVE;
    pDC->DrawFrameControl(rect, DFC_CAPTION, nFrameState);
}

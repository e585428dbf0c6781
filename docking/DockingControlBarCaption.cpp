// The pane's caption band: its height, the caption and scroll buttons, their tracking and tooltips, and the
// non-client painting.
#include "docking/DockingControlBar.h"

#include "controls/StdImages.h"
#include "core/GlobalData.h"
#include "core/LocalizationManager.h"
#include "core/PaintDC.h"
#include "core/TooltipManager.h"
#include "core/Utilities.h"
#include "docking/MiniFrameWnd.h"
#include "docking/WindowRects.h"
#include "themes/VisualManager.h"
#include "toolbars/LibraryResourceScope.h"
#include "toolbars/PopupMenu.h"

#include <algorithm>

namespace
{
CString LoadPaneString(UINT nID, LPCWSTR lpszDefault)
{
    CString str;
    CKVXPLibraryResourceScope scope;
    if (str.LoadString(nID) && !str.IsEmpty())
        return str;
    return lpszDefault;
}

// The pane buttons keep the caption's text colour for their glyphs in their owner value.
void SetButtonTextColor(CKVXPCaptionButton* pButton, COLORREF clr)
{
    pButton->m_nExtraValue = static_cast<int>(clr);
}
} // namespace

// ---- caption height and border ----

void CKVXPDockingControlBar::EnableGripper(BOOL bEnable)
{
    m_cyGripper = 0;
    if (bEnable && m_bHasGripper)
    {
        CKVXPUtilities* pUtilities = GetUtilities();
        const int nTextHeight = CKVXPVisualManager::GetCurrent()->UsesRegularCaptionFont()
                                    ? pUtilities->GetCaptionHeight(this, FALSE)
                                    : pUtilities->GetTextHeight(this, TRUE);
        m_cyGripper = nTextHeight + 2 * m_nCaptionVertMargin - pUtilities->GetTextMargin(this, TRUE) + 3;
        m_cyGripper = std::max(m_cyGripper, static_cast<int>(CKVXPCaptionButton::GetDefaultSize(this).cy));
    }
    // The frames' hold on recalculation comes with later work: the frame is always recalculated.
    RecalcFrame();
}

int CKVXPDockingControlBar::GetCaptionHeight() const
{
    if (m_cyGripper == 0 || IsFloating() || IsTabbedDocument())
        return 0;
    CKVXPVisualManager* pVisualManager = CKVXPVisualManager::GetCurrent();
    return m_cyGripper + pVisualManager->GetDockingCaptionHeightDelta() +
           pVisualManager->GetCaptionButtonExtraSize().cy;
}

void CKVXPDockingControlBar::RecalcFrame()
{
    if (m_hWnd != nullptr)
        SetWindowPos(nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

COLORREF CKVXPDockingControlBar::GetBorderColor(int nState) const
{
    const BOOL bActive = nState == 2 ? m_bActive : nState == 1;
    return CKVXPVisualManager::GetCurrent()->GetDockingPaneBorderColor(
        const_cast<CKVXPDockingControlBar*>(this), bActive);
}

BOOL CKVXPDockingControlBar::HasBorder() const
{
    // The control bar's maximized state stands for the special state in which no border is drawn.
    if (IsTabbed() || IsFloating() || IsTabbedDocument() || m_bIsMaximized)
        return FALSE;
    return GetBorderColor(1) != static_cast<COLORREF>(-1) || GetBorderColor(0) != static_cast<COLORREF>(-1);
}

void CKVXPDockingControlBar::RedrawCaption()
{
    if (HasBorder())
        RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

// ---- layout ----

void CKVXPDockingControlBar::OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp)
{
    const CRect rectWindow = lpncsp->rgrc[0];
    CKVXPControlBar::OnNcCalcSize(bCalcValidRects, lpncsp);
    CRect rect = lpncsp->rgrc[0];

    if (IsFloating())
    {
        for (INT_PTR i = 0; i < m_arrButtons.GetSize(); i++)
            m_arrButtons[i]->m_bHidden = TRUE;
    }
    else
    {
        if (HasBorder())
            rect.DeflateRect(1, 1);
        const int nCaptionHeight = GetCaptionHeight();
        if (nCaptionHeight > 0)
        {
            CRect rectRelative = rect;
            rectRelative.OffsetRect(-rectWindow.TopLeft());
            LayoutCaptionButtons(rectRelative);
        }
        else
        {
            for (INT_PTR i = 0; i < m_arrButtons.GetSize(); i++)
                m_arrButtons[i]->m_bHidden = TRUE;
        }
        rect.top += nCaptionHeight;
    }

    const CRect rectInsets = LayoutScrollButtons(rectWindow.Size());
    rect.left += rectInsets.left;
    rect.top += rectInsets.top;
    rect.right -= rectInsets.right;
    rect.bottom -= rectInsets.bottom;
    if (rect.right < rect.left)
        rect.right = rect.left;
    if (rect.bottom < rect.top)
        rect.bottom = rect.top;
    lpncsp->rgrc[0] = rect;
    UpdateTooltipRects();
}

void CKVXPDockingControlBar::LayoutCaptionButtons(const CRect& rectWindow)
{
    const CSize sizeButton = CKVXPCaptionButton::GetDefaultSize(this);
    const int nCaptionHeight = GetCaptionHeight();
    int xRight = rectWindow.right - m_nCaptionButtonMargin - sizeButton.cx;
    int xLeft = rectWindow.left + m_nCaptionButtonMargin;
    const int y = rectWindow.top + (nCaptionHeight - sizeButton.cy) / 2 - m_nCaptionOffset;

    for (INT_PTR i = 0; i < m_arrButtons.GetSize(); i++)
    {
        CKVXPPaneCaptionButton* pButton = m_arrButtons[i];
        pButton->m_bPushed = FALSE;
        pButton->m_bFocused = FALSE;
        const UINT nKind = static_cast<UINT>(pButton->GetHit());
        BOOL bHide = FALSE;
        if (m_bHideInapplicableButtons)
        {
            if ((nKind == KVXP_PANE_BUTTON_PIN && !CanAutoHide()) || (nKind == KVXP_PANE_BUTTON_CLOSE && !CanClose()))
                bHide = TRUE;
        }
        if (nKind == KVXP_PANE_BUTTON_MENU && !m_bShowMenuButton)
            bHide = TRUE;

        CPoint ptOrg;
        if (pButton->m_bOwnerFlag)
        {
            ptOrg = CPoint(xLeft, y);
            if (xLeft + sizeButton.cx > xRight + sizeButton.cx)
                bHide = TRUE;
            if (!bHide)
                xLeft += sizeButton.cx + 2;
        }
        else
        {
            ptOrg = CPoint(xRight, y);
            if (!bHide)
                xRight -= sizeButton.cx + 2;
        }
        pButton->Move(ptOrg, bHide);
        pButton->SetRect(bHide ? CRect(ptOrg, CSize(0, 0)) : CRect(ptOrg, sizeButton));
    }
}

CRect CKVXPDockingControlBar::LayoutScrollButtons(CSize sizeWindow)
{
    for (CKVXPPaneCaptionButton* pButton : m_arrScrollButtons)
    {
        pButton->m_bHidden = TRUE;
        pButton->m_bPushed = FALSE;
        pButton->m_bFocused = FALSE;
        pButton->SetRect(CRect(0, 0, 0, 0));
    }
    CRect rectInsets(0, 0, 0, 0);
    const CSize sizeImage = CKVXPStdImages::GetImageSize();
    const int s = std::max(sizeImage.cx, sizeImage.cy) + GetUtilities()->ScaleByDpi(4, this);
    if (sizeWindow.cx < 3 * s || sizeWindow.cy < 3 * s)
        return rectInsets;

    const BOOL bLeft = CanScrollHorizontally(TRUE);
    const int nCaptionHeight = GetCaptionHeight();
    int yContentTop = nCaptionHeight;
    int yContentBottom = sizeWindow.cy;
    if (CanScrollVertically(TRUE))
    {
        CRect rect(0, nCaptionHeight, sizeWindow.cx, nCaptionHeight + s);
        if (bLeft)
            rect.left += s;
        m_arrScrollButtons[0]->SetRect(rect);
        m_arrScrollButtons[0]->m_bHidden = FALSE;
        yContentTop = rect.bottom - 1;
        rectInsets.top = s;
    }
    if (CanScrollVertically(FALSE))
    {
        CRect rect(0, sizeWindow.cy - s, sizeWindow.cx, sizeWindow.cy);
        if (bLeft)
            rect.left += s;
        m_arrScrollButtons[1]->SetRect(rect);
        m_arrScrollButtons[1]->m_bHidden = FALSE;
        yContentBottom = rect.top + 1;
        rectInsets.bottom = s;
    }
    if (bLeft)
    {
        m_arrScrollButtons[2]->SetRect(CRect(0, yContentTop, s, yContentBottom));
        m_arrScrollButtons[2]->m_bHidden = FALSE;
        rectInsets.left = s;
    }
    if (CanScrollHorizontally(FALSE))
    {
        m_arrScrollButtons[3]->SetRect(CRect(sizeWindow.cx - s, yContentTop, sizeWindow.cx, yContentBottom));
        m_arrScrollButtons[3]->m_bHidden = FALSE;
        rectInsets.right = s;
    }
    for (CKVXPPaneCaptionButton* pButton : m_arrScrollButtons)
        pButton->m_ptOrg = pButton->CKVXPCaptionButton::GetRect().TopLeft();
    return rectInsets;
}

// ---- buttons ----

void CKVXPDockingControlBar::CreateCaptionButtons()
{
    for (INT_PTR i = 0; i < m_arrButtons.GetSize(); i++)
        delete m_arrButtons[i];
    m_arrButtons.RemoveAll();
    m_arrButtons.Add(new CKVXPPaneCaptionButton(KVXP_PANE_BUTTON_CLOSE, FALSE, this));
    m_arrButtons.Add(new CKVXPPaneCaptionButton(KVXP_PANE_BUTTON_PIN, FALSE, this));
    m_arrButtons.Add(new CKVXPPaneCaptionButton(KVXP_PANE_BUTTON_MENU, FALSE, this));
    for (INT_PTR i = 0; i < m_arrButtons.GetSize(); i++)
        m_arrButtons[i]->m_bHidden = TRUE;
}

CKVXPPaneCaptionButton* CKVXPDockingControlBar::FindCaptionButton(UINT nKind) const
{
    if (nKind == 0)
        return nullptr;
    for (INT_PTR i = 0; i < m_arrButtons.GetSize(); i++)
    {
        if (static_cast<UINT>(m_arrButtons[i]->GetHit()) == nKind)
            return m_arrButtons[i];
    }
    for (CKVXPPaneCaptionButton* pButton : m_arrScrollButtons)
    {
        if (static_cast<UINT>(pButton->GetHit()) == nKind)
            return pButton;
    }
    return nullptr;
}

CKVXPPaneCaptionButton* CKVXPDockingControlBar::GetCaptionButton(int nIndex) const
{
    if (nIndex < 0 || nIndex >= m_arrButtons.GetSize())
        return nullptr;
    return m_arrButtons[nIndex];
}

void CKVXPDockingControlBar::EnableCaptionButton(UINT nKind, BOOL bEnable)
{
    if (CKVXPPaneCaptionButton* pButton = FindCaptionButton(nKind))
        pButton->m_bEnabled = bEnable;
}

void CKVXPDockingControlBar::RedrawButton(const CKVXPCaptionButton* pButton)
{
    if (pButton == nullptr || !pButton->m_bEnabled || m_hWnd == nullptr)
        return;
    m_rectRedraw = pButton->CKVXPCaptionButton::GetRect();
    SendMessage(WM_NCPAINT);
    m_rectRedraw.SetRectEmpty();
    UpdateWindow();
}

UINT CKVXPDockingControlBar::TrackCaptionButtons(CPoint ptScreen)
{
    if (CKVXPPopupMenu::GetCurrentPopup() != nullptr)
        return 0;

    const CPoint ptWnd = ptScreen - WindowRectOf(this).TopLeft();
    UINT nUnder = 0;
    for (INT_PTR i = 0; i < m_arrButtons.GetSize() && nUnder == 0; i++)
    {
        CKVXPPaneCaptionButton* pButton = m_arrButtons[i];
        if (!pButton->m_bHidden && pButton->CKVXPCaptionButton::GetRect().PtInRect(ptWnd))
            nUnder = static_cast<UINT>(pButton->GetHit());
    }
    for (CKVXPPaneCaptionButton* pButton : m_arrScrollButtons)
    {
        if (nUnder != 0)
            break;
        CRect rect = pButton->CKVXPCaptionButton::GetRect();
        rect.OffsetRect(0, -m_nCaptionOffset);
        if (!pButton->m_bHidden && rect.PtInRect(ptWnd))
            nUnder = static_cast<UINT>(pButton->GetHit());
    }

    const UINT nNewHot = (m_nPressedHit == 0 || nUnder == m_nPressedHit) ? nUnder : 0;
    if (nNewHot != m_nHotHit)
    {
        CKVXPPaneCaptionButton* pOld = FindCaptionButton(m_nHotHit);
        CKVXPPaneCaptionButton* pNew = FindCaptionButton(nNewHot);
        m_nHotHit = nNewHot;
        if (pOld != nullptr)
        {
            pOld->m_bFocused = FALSE;
            RedrawButton(pOld);
        }
        if (pNew != nullptr)
        {
            pNew->m_bFocused = TRUE;
            RedrawButton(pNew);
        }
    }

    if (m_nHotHit != 0 && !m_bCaptionButtonsCaptured)
    {
        SetCapture();
        m_bCaptionButtonsCaptured = TRUE;
    }
    else if (m_nHotHit == 0 && m_nPressedHit == 0 && m_bCaptionButtonsCaptured)
    {
        if (::GetCapture() == m_hWnd)
            ::ReleaseCapture();
        m_bCaptionButtonsCaptured = FALSE;
    }
    return m_nPressedHit != 0 ? m_nPressedHit : m_nHotHit;
}

void CKVXPDockingControlBar::CancelCaptionButtonPress()
{
    if (m_bCaptionButtonsCaptured && ::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    if (CKVXPPaneCaptionButton* pPressed = FindCaptionButton(m_nPressedHit))
    {
        pPressed->m_bPushed = FALSE;
        RedrawButton(pPressed);
    }
    if (m_nPressedHit != 0)
        KillTimer(kTimerScrollRepeat);
    m_nPressedHit = 0;
    if (CKVXPPaneCaptionButton* pHot = FindCaptionButton(m_nHotHit))
    {
        pHot->m_bFocused = FALSE;
        RedrawButton(pHot);
    }
    m_nHotHit = 0;
    m_bCaptionButtonsCaptured = FALSE;
}

void CKVXPDockingControlBar::OnNcMouseMove(UINT nHitTest, CPoint point)
{
    if (!m_bPrepareToFloat)
        TrackCaptionButtons(point);
    CKVXPControlBar::OnNcMouseMove(nHitTest, point);
}

// ---- tooltips ----

void CKVXPDockingControlBar::CreateTooltip()
{
    CKVXPTooltipManager::CreateToolTip(m_pToolTip, this, KVXPTooltipKindDockingBar);
    if (m_pToolTip == nullptr || m_pToolTip->GetSafeHwnd() == nullptr)
        return;
    CKVXPLibraryResourceScope scope;
    for (INT_PTR i = 0; i < m_arrButtons.GetSize(); i++)
        m_pToolTip->AddTool(this, LPSTR_TEXTCALLBACK, CRect(0, 0, 0, 0), static_cast<UINT_PTR>(i + 1));
}

void CKVXPDockingControlBar::UpdateTooltipRects()
{
    if (m_pToolTip == nullptr || m_pToolTip->GetSafeHwnd() == nullptr || m_hWnd == nullptr)
        return;
    CRect rectClient;
    GetClientRect(rectClient);
    ClientToScreen(rectClient);
    const CPoint ptOffset = WindowRectOf(this).TopLeft() - rectClient.TopLeft();
    const int nTools = m_pToolTip->GetToolCount();
    for (int i = 0; i < nTools && i < m_arrButtons.GetSize(); i++)
    {
        CRect rect = m_arrButtons[i]->CKVXPCaptionButton::GetRect();
        rect.OffsetRect(ptOffset);
        m_pToolTip->SetToolRect(this, static_cast<UINT_PTR>(i + 1), rect);
    }
}

BOOL CKVXPDockingControlBar::OnNeedTipText(UINT /*id*/, NMHDR* pNMH, LRESULT* /*pResult*/)
{
    // One string for the process: the control reads the text after this handler returns.
    static CString s_strTipText;
    if (pNMH == nullptr || m_pToolTip == nullptr || pNMH->hwndFrom != m_pToolTip->GetSafeHwnd())
        return FALSE;
    const UINT_PTR nTool = pNMH->idFrom;
    if (nTool < 1 || nTool > static_cast<UINT_PTR>(m_arrButtons.GetSize()))
        return FALSE;
    switch (nTool)
    {
    case 1:
        s_strTipText = LoadPaneString(16032, L"Close");
        break;
    case 2:
        if ((::GetKeyState(VK_CONTROL) & 0x8000) != 0 && IsAutoHideAllEnabled())
            s_strTipText = LoadPaneString(16036, L"Auto Hide All");
        else
            s_strTipText = LoadPaneString(16033, L"Auto Hide");
        break;
    case 3:
        s_strTipText = LoadPaneString(17038, L"Window Position");
        break;
    default:
        return FALSE;
    }
    auto* pInfo = reinterpret_cast<NMTTDISPINFOW*>(pNMH);
    pInfo->lpszText = const_cast<LPWSTR>(static_cast<LPCWSTR>(s_strTipText));
    pInfo->hinst = nullptr;
    return TRUE;
}

LRESULT CKVXPDockingControlBar::OnUpdateToolTips(WPARAM wParam, LPARAM /*lParam*/)
{
    if ((wParam & KVXPTooltipKindDockingBar) != 0)
    {
        CreateTooltip();
        UpdateTooltipRects();
    }
    return 0;
}

// ---- painting ----

void CKVXPDockingControlBar::OnPaint()
{
    CKVXPControlBar::OnPaint();
}

void CKVXPDockingControlBar::OnNcPaint()
{
    CWindowDC dc(this);
    DrawNonClientArea(&dc);
}

void CKVXPDockingControlBar::FillNonClientBackground(CDC* pDC, CRect rect)
{
    CKVXPVisualManager::GetCurrent()->FillBarBackground(pDC, this, rect, rect, TRUE);
}

void CKVXPDockingControlBar::DrawNonClientArea(CDC* pDC)
{
    if (pDC == nullptr || m_hWnd == nullptr)
        return;
    CKVXPGlobalData* pData = GetGlobalData();
    const BOOL bPushed = pData->PushPaintDC(m_hWnd);

    const CRect rectScreen = WindowRectOf(this);
    const CRect rectWindow(CPoint(0, 0), rectScreen.Size());
    CRect rectClient;
    GetClientRect(rectClient);
    ClientToScreen(rectClient);
    rectClient.OffsetRect(-rectScreen.TopLeft());

    pDC->ExcludeClipRect(rectClient);
    if (!m_rectRedraw.IsRectEmpty())
        pDC->IntersectClipRect(m_rectRedraw);

    // The window's picture is drawn into the paint buffer and copied as the buffer ends; alpha 0 copies it as is.
    CKVXPBufferedDC buffer(*pDC, rectWindow, 0, 1.0);
    CDC* pDraw = buffer.GetDC();

    FillNonClientBackground(pDraw, rectWindow);

    const BOOL bBorder = HasBorder();
    const int nCaptionHeight = GetCaptionHeight();
    if (nCaptionHeight > 0)
    {
        const int nBorder = bBorder ? 1 : 0;
        CRect rectCaption(rectClient.left - m_arrScrollButtons[2]->CKVXPCaptionButton::GetRect().Width(), rectWindow.top + nBorder,
            rectWindow.right - nBorder, rectWindow.top + nBorder + nCaptionHeight);
        if (CKVXPVisualManager::GetCurrent()->InsetsDockingPaneCaption(this))
            rectCaption.bottom -= 2;
        DrawCaption(pDraw, rectCaption);
        const BOOL bHorz = IsHorizontalBar();
        for (INT_PTR i = 0; i < m_arrButtons.GetSize(); i++)
        {
            CKVXPPaneCaptionButton* pButton = m_arrButtons[i];
            const UINT nKind = static_cast<UINT>(pButton->GetHit());
            const BOOL bState = nKind == KVXP_PANE_BUTTON_PIN ? m_bAutoHideMode : nKind == KVXP_PANE_BUTTON_MENU;
            pButton->Draw(pDraw, m_bActive, bHorz, bState);
            SetButtonTextColor(pButton, static_cast<COLORREF>(-1));
        }
    }

    for (int nPass = 0; nPass < 2; nPass++)
    {
        for (CKVXPPaneCaptionButton* pButton : m_arrScrollButtons)
        {
            if (!pButton->m_bHidden && (pButton->m_bFocused != FALSE) == (nPass == 1))
                pButton->Draw(pDraw, m_bActive, TRUE, FALSE);
        }
    }

    if (bBorder)
    {
        COLORREF clrBorder = GetBorderColor(m_bActive ? 1 : 0);
        if (m_bActive && clrBorder == static_cast<COLORREF>(-1))
            clrBorder = GetBorderColor(0);
        if (clrBorder == static_cast<COLORREF>(-1))
            clrBorder = pData->m_clrBarShadow;
        pDraw->Draw3dRect(rectWindow, clrBorder, clrBorder);
    }

    if (bPushed)
        pData->PopPaintDC(m_hWnd);
}

void CKVXPDockingControlBar::DrawCaption(CDC* pDC, CRect rectCaption)
{
    CRect rectRightButtons(rectCaption.right, rectCaption.top, rectCaption.right, rectCaption.bottom);
    CRect rectLeftButtons(rectCaption.left, rectCaption.top, rectCaption.left, rectCaption.bottom);
    BOOL bAnyRight = FALSE;
    for (INT_PTR i = 0; i < m_arrButtons.GetSize(); i++)
    {
        const CKVXPPaneCaptionButton* pButton = m_arrButtons[i];
        if (pButton->m_bHidden)
            continue;
        const CRect rect = pButton->CKVXPCaptionButton::GetRect();
        if (pButton->m_bOwnerFlag)
        {
            if (rect.right > rectLeftButtons.right)
                rectLeftButtons = rect;
        }
        else if (!bAnyRight || rect.left < rectRightButtons.left)
        {
            rectRightButtons = rect;
            bAnyRight = TRUE;
        }
    }

    CKVXPVisualManager* pVisualManager = CKVXPVisualManager::GetCurrent();
    const COLORREF clrText =
        pVisualManager->DrawDockingPaneCaption(pDC, this, m_bActive, rectCaption, rectRightButtons);
    for (INT_PTR i = 0; i < m_arrButtons.GetSize(); i++)
        SetButtonTextColor(m_arrButtons[i], clrText);

    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF clrOldText = pDC->SetTextColor(clrText);
    CFont* pFont = pVisualManager->UsesRegularCaptionFont() ? GetUtilities()->GetCaptionFont(this, TRUE)
                                                             : GetUtilities()->GetRegularFont(this, TRUE);
    CFont* pOldFont = pFont != nullptr ? pDC->SelectObject(pFont) : nullptr;

    CString strText;
    GetPaneName(strText, 0);
    if (CKVXPLocalizationManager* pLocalization = GetLocalizationManager())
        pLocalization->TranslateText(strText, 8, reinterpret_cast<void*>(static_cast<UINT_PTR>(GetDlgCtrlID())),
            TRUE);
    CRect rectText(rectLeftButtons.right, rectCaption.top + 1, rectRightButtons.left, rectCaption.bottom);
    rectText.DeflateRect(m_nCaptionButtonMargin, 0);
    pVisualManager->DrawDockingPaneCaptionText(pDC, this, m_bActive, strText, rectText);

    if (pOldFont != nullptr)
        pDC->SelectObject(pOldFont);
    pDC->SetTextColor(clrOldText);
    pDC->SetBkMode(nOldMode);
}

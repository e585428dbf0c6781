// The toolbar's mouse road: hit testing, press, hot tracking and release with the command it sends, the
// command-UI pass, hosted-control notifications, status-bar prompts and the context-help mouse hook.
#include "toolbars/ToolBar.h"

#include "core/GlobalData.h"
#include "core/Utilities.h"
#include "docking/MiniFrameWnd.h"
#include "toolbars/LibraryResourceScope.h"
#include "toolbars/ToolbarButton.h"
#include "toolbars/ToolbarDragDrop.h"
#include "toolbars/ToolbarMenuButton.h"

namespace
{
constexpr UINT kFirstSysCommand = 0xF000;
constexpr UINT kLastSysCommand = 0xF1EF;
constexpr UINT kFirstReservedCommand = 0xFF00;
constexpr UINT kLastReservedPrompt = 0xFF32;
constexpr UINT kReservedPrompt = 0xEF1F;
constexpr UINT_PTR kHoverTimer = 20;
constexpr int kResizeGrip = 6;
constexpr int kMinResizeWidth = 5;
constexpr int kResizeBorder = 2;

// Only one window holds the capture at a time, so one slot serves every bar; kept as a handle because the
// window that held it may be destroyed before the release.
HWND g_hwndCaptureBeforePress = nullptr;

BOOL IsSkippedCommand(UINT nID)
{
    return nID == 0 || (nID >= kFirstSysCommand && nID <= kLastSysCommand) || nID >= kFirstReservedCommand;
}

BOOL AccessibilityEventsOn()
{
    return GetGlobalData()->m_bEnableAccessibility;
}

int ScaleForBar(int nValue, CWnd* pWnd)
{
    return GetUtilities()->ScaleByDpi(nValue, pWnd);
}

void TakeCapture(CKVXPToolBar* pBar)
{
    const HWND hwndPrev = ::SetCapture(pBar->GetSafeHwnd());
    g_hwndCaptureBeforePress = hwndPrev != pBar->GetSafeHwnd() ? hwndPrev : nullptr;
    pBar->m_pWndLastCapture = CWnd::FromHandlePermanent(g_hwndCaptureBeforePress);
}

void GiveCaptureBack(CKVXPToolBar* pBar)
{
    const HWND hwndPrev = g_hwndCaptureBeforePress;
    g_hwndCaptureBeforePress = nullptr;
    pBar->m_pWndLastCapture = nullptr;
    if (::GetCapture() == pBar->GetSafeHwnd())
        ::ReleaseCapture();
    if (hwndPrev != nullptr && ::IsWindow(hwndPrev))
        ::SetCapture(hwndPrev);
}

CKVXPToolbarMenuButton* FindDroppedMenuButton(const CKVXPToolBar* pBar)
{
    for (int i = 0; i < pBar->GetButtonCount(); i++)
    {
        CKVXPToolbarMenuButton* pMenuButton = DYNAMIC_DOWNCAST(CKVXPToolbarMenuButton, pBar->GetButtonAt(i));
        if (pMenuButton != nullptr && pMenuButton->HasOpenPopup())
            return pMenuButton;
    }
    return nullptr;
}

BOOL IsPopupOpen(const CKVXPToolBar* pBar)
{
    return FindDroppedMenuButton(pBar) != nullptr;
}

CString CutAtTab(const CString& str)
{
    const int nTab = str.Find(L'\t');
    return nTab < 0 ? str : str.Left(nTab);
}

// The bar's owner, else its parent: where commands, prompts and posted notifications go.
CWnd* CommandReceiver(const CKVXPToolBar* pBar)
{
    return pBar->GetOwner();
}

void SendIdlePrompt(const CKVXPToolBar* pBar)
{
    if (CKVXPToolBar::s_hookMouse != nullptr)
        return;
    if (CWnd* pOwner = CommandReceiver(pBar); pOwner != nullptr && pOwner->GetSafeHwnd() != nullptr)
        pOwner->SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
}

BOOL IsInResizeGrip(CKVXPToolBar* pBar, const CKVXPToolbarButton* pButton, CPoint point)
{
    return pButton->IsWidthAdjustable() && pButton->m_rect.PtInRect(point) &&
           point.x >= pButton->m_rect.right - ScaleForBar(kResizeGrip, pBar);
}

void RedrawMnemonicButtonsOf(CKVXPToolBar* pBar)
{
    for (int i = 0; i < pBar->GetButtonCount(); i++)
    {
        CKVXPToolbarButton* pButton = pBar->GetButtonAt(i);
        if (pButton != nullptr && pButton->m_strText.Find(L'&') >= 0)
            pBar->InvalidateButton(i);
    }
}

// The command-UI object of one toolbar button.
class CToolbarButtonCmdUI : public CCmdUI
{
public:
    CToolbarButtonCmdUI(CKVXPToolBar* pBar, int iIndex)
    {
        m_pOther = pBar;
        m_nIndex = static_cast<UINT>(iIndex);
        m_nIndexMax = static_cast<UINT>(pBar->GetButtonCount());
    }

    void Enable(BOOL bOn) override
    {
        m_bEnableChanged = TRUE;
        CKVXPToolBar* pBar = Bar();
        const int iIndex = static_cast<int>(m_nIndex);
        UINT nNewStyle = pBar->GetButtonStyleAt(iIndex) & ~TBBS_DISABLED;
        if (!bOn)
            nNewStyle |= TBBS_DISABLED;
        pBar->SetButtonStyleAt(iIndex, nNewStyle);
    }

    void SetCheck(int nCheck) override
    {
        if (nCheck > 2)
            nCheck = 1;
        CKVXPToolBar* pBar = Bar();
        const int iIndex = static_cast<int>(m_nIndex);
        UINT nNewStyle = (pBar->GetButtonStyleAt(iIndex) & ~(TBBS_CHECKED | TBBS_INDETERMINATE)) | TBBS_CHECKBOX;
        if (nCheck == 1)
            nNewStyle |= TBBS_CHECKED;
        else if (nCheck == 2)
            nNewStyle |= TBBS_INDETERMINATE;
        pBar->SetButtonStyleAt(iIndex, nNewStyle);
    }

    void SetRadio(BOOL bOn) override
    {
        SetCheck(bOn ? 1 : 0);
        if (CKVXPToolbarButton* pButton = Bar()->GetButtonAt(static_cast<int>(m_nIndex)); pButton != nullptr)
            pButton->SetRadioState();
    }

    void SetText(LPCTSTR lpszText) override
    {
        CKVXPToolBar* pBar = Bar();
        CKVXPToolbarButton* pButton = pBar->GetButtonAt(static_cast<int>(m_nIndex));
        if (pBar->m_bIgnoreSetText || pButton == nullptr)
            return;
        const CString strText = CutAtTab(CString(lpszText != nullptr ? lpszText : L""));
        if (strText == CutAtTab(pButton->m_strText))
            return;
        pButton->m_strText = strText;
        pBar->UpdateLayout();
    }

private:
    CKVXPToolBar* Bar() const { return static_cast<CKVXPToolBar*>(m_pOther); }
};
} // namespace

// ---------------------------------------------------------------------------------------------
// Queries

int CKVXPToolBar::HitTestButton(CPoint point)
{
    int iIndex = 0;
    for (POSITION pos = m_lstButtons.GetHeadPosition(); pos != nullptr; iIndex++)
    {
        const CKVXPToolbarButton* pButton = static_cast<CKVXPToolbarButton*>(m_lstButtons.GetNext(pos));
        if (pButton == nullptr || !IsCommandPermitted(pButton->m_nID))
            continue;
        CRect rect = pButton->m_rect;
        if (rect.IsRectEmpty())
            continue;
        rect.InflateRect(m_nHorzHitMargin, 0);
        if (rect.PtInRect(point) && !pButton->m_bHiddenByLayout)
            return (pButton->m_nStyle & TBBS_SEPARATOR) != 0 ? -1 : iIndex;
    }
    return -1;
}

CKVXPToolbarButton* CKVXPToolBar::GetHotButton() const
{
    return m_iHot < 0 ? nullptr : GetButtonAt(m_iHot);
}

BOOL CKVXPToolBar::IsButtonHighlighted(int iIndex) const
{
    if (IsBarCustomizing() && !m_bLocked)
        return FALSE;
    if (m_bMenuMode)
        return iIndex == m_iHot;
    if (m_iButtonCapture >= 0)
        return iIndex == m_iButtonCapture;
    return iIndex == m_iHot;
}

// ---------------------------------------------------------------------------------------------
// Status-bar prompts

void CKVXPToolBar::ShowCommandPrompt(UINT nID)
{
    if (s_hookMouse != nullptr)
        return;
    if (nID == 0 || nID == static_cast<UINT>(-1) || nID == static_cast<UINT>(-20))
        nID = AFX_IDS_IDLEMESSAGE;
    else if (nID >= kFirstSysCommand && nID <= kLastSysCommand)
        nID = AFX_IDS_SCFIRST + ((nID - kFirstSysCommand) >> 4);
    else if (nID >= kFirstReservedCommand && nID <= kLastReservedPrompt)
        nID = kReservedPrompt;

    if (CWnd* pOwner = CommandReceiver(this); pOwner != nullptr && pOwner->GetSafeHwnd() != nullptr)
        pOwner->SendMessage(WM_SETMESSAGESTRING, nID);
}

void CKVXPToolBar::GetCommandPrompt(UINT nID, CString& strPrompt)
{
    if (nID == 0 || nID == static_cast<UINT>(-1))
        return;
    CFrameWnd* pFrame = GetParentFrame();
    if (pFrame == nullptr)
        return;
    if (m_nLibraryResources != 1 && m_nLibraryResources != 2)
    {
        pFrame->GetMessageString(nID, strPrompt);
        return;
    }
    {
        CKVXPLibraryResourceScope scope;
        pFrame->GetMessageString(nID, strPrompt);
    }
    if (m_nLibraryResources == 2 && strPrompt.IsEmpty())
        pFrame->GetMessageString(nID, strPrompt);
}

// ---------------------------------------------------------------------------------------------
// Command-UI pass

void CKVXPToolBar::UpdateCommandUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    const HWND hWndSelf = m_hWnd;
    for (int i = 0; i < GetButtonCount(); i++)
    {
        CKVXPToolbarButton* pButton = GetButtonAt(i);
        if (pButton == nullptr)
            return;
        // User tools come with the user-tools manager; their range is not known here yet.
        if ((pButton->m_nStyle & TBBS_SEPARATOR) != 0 || IsSkippedCommand(pButton->m_nID))
            continue;
        CToolbarButtonCmdUI state(this, i);
        state.m_nID = pButton->m_nID;
        state.DoUpdate(pTarget, bDisableIfNoHndler);
        // An update handler may destroy the bar.
        if (!::IsWindow(hWndSelf))
            return;
    }
    UpdateDialogControls(pTarget, bDisableIfNoHndler && m_bDisableControlsIfNoHandler);
}

void CKVXPToolBar::UpdateButtonCommandUI(int iIndex)
{
    CWnd* pTarget = GetOwnerWindow();
    CKVXPToolbarButton* pButton = GetButtonAt(iIndex);
    if (pTarget == nullptr || pButton == nullptr)
        return;
    if ((pButton->m_nStyle & TBBS_SEPARATOR) != 0 || IsSkippedCommand(pButton->m_nID))
        return;
    BOOL bDisableIfNoHndler = FALSE;
    if (pTarget->IsFrameWnd())
        bDisableIfNoHndler = static_cast<CFrameWnd*>(pTarget)->m_bAutoMenuEnable;
    CToolbarButtonCmdUI state(this, iIndex);
    state.m_nID = pButton->m_nID;
    state.DoUpdate(pTarget, bDisableIfNoHndler);
}

// ---------------------------------------------------------------------------------------------
// Hosted-control notifications

BOOL CKVXPToolBar::SendButtonCommand(CKVXPToolbarButton* pButton, BOOL bFromFocus, int nCode, WPARAM /*wParam*/,
                                     LPARAM lParam)
{
    if (pButton == nullptr)
        return FALSE;
    if (!bFromFocus && !pButton->HandleControlNotification(static_cast<UINT>(nCode)))
        return FALSE;
    CWnd* pOwner = CommandReceiver(this);
    if (pOwner == nullptr || pOwner->GetSafeHwnd() == nullptr)
        return FALSE;
    // The button and its twins are updated by now; the frame sees the notification after this message.
    pOwner->PostMessage(WM_COMMAND, MAKEWPARAM(pButton->m_nID, nCode), lParam);
    return TRUE;
}

BOOL CKVXPToolBar::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (IsBarCustomizing() && !m_bLocked)
        return CKVXPBaseToolBar::OnCommand(wParam, lParam);

    HWND hwndControl = reinterpret_cast<HWND>(lParam);
    int nCode = HIWORD(wParam);
    BOOL bFromFocus = FALSE;
    if (hwndControl == nullptr)
    {
        if (wParam == IDCANCEL)
        {
            RestoreSavedFocus();
            return TRUE;
        }
        if (wParam != IDOK)
            return FALSE;
        hwndControl = ::GetFocus();
        nCode = 0;
        bFromFocus = TRUE;
        if (hwndControl == nullptr)
            return FALSE;
    }

    for (int i = 0; i < GetButtonCount(); i++)
    {
        CKVXPToolbarButton* pButton = GetButtonAt(i);
        const HWND hwndHosted = pButton != nullptr ? pButton->GetControlHwnd() : nullptr;
        if (hwndHosted == nullptr)
            continue;
        if (hwndHosted == hwndControl || ::IsChild(hwndHosted, hwndControl))
            return SendButtonCommand(pButton, bFromFocus, nCode, wParam, lParam);
    }
    return FALSE;
}

// ---------------------------------------------------------------------------------------------
// Keyboard-access operations the mouse road relies on

void CKVXPToolBar::RestoreSavedFocus()
{
    const HWND hwndSaved = m_hwndSavedFocus;
    m_hwndSavedFocus = nullptr;
    if (hwndSaved != nullptr && ::IsWindow(hwndSaved))
        ::SetFocus(hwndSaved);

    CKVXPGlobalData* pGlobal = GetGlobalData();
    if (pGlobal->m_bShowKeyboardCues && !pGlobal->m_bSysKeyboardCues && !IsCustomizeMode())
    {
        pGlobal->m_bShowKeyboardCues = FALSE;
        const CObList& lstBars = GetAllToolbars();
        for (POSITION pos = lstBars.GetHeadPosition(); pos != nullptr;)
        {
            CKVXPToolBar* pBar = static_cast<CKVXPToolBar*>(lstBars.GetNext(pos));
            if (IsLiveToolbar(pBar))
                RedrawMnemonicButtonsOf(pBar);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Customization mode: the customize drag of a pressed button

namespace
{
void EndAltDrag(CKVXPToolBar* pBar)
{
    CKVXPToolBar::s_bAltCustomizing = FALSE;
    CKVXPToolBar::SetCustomizeModeAll(FALSE);
    CKVXPToolBar::SetSelToolbar(nullptr);
    if (::IsWindow(pBar->GetSafeHwnd()))
    {
        pBar->m_iSelected = -1;
        pBar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    }
}

void RunCustomizeDrag(CKVXPToolBar* pBar, CKVXPToolbarButton* pButton, CPoint point)
{
    CKVXPToolBar::s_strDragText.Empty();
    pButton->GetAccTestingName(CKVXPToolBar::s_strDragText);
    COleDataSource* pSource = new COleDataSource;
    pButton->PutIntoDataSource(pSource);
    pBar->ShowCommandPrompt(pButton->m_nID);
    pBar->m_ptStartDrag = point;
    if (CKVXPToolBar::IsAltDragging())
    {
        CKVXPToolBar::SetCustomizeModeAll(TRUE);
        pBar->m_iSelected = pBar->IndexOfButton(pButton);
    }

    CKVXPToolbarDropSource* pDropSource = GetToolbarDropSource();
    pDropSource->m_bDragStarted = FALSE;
    pDropSource->m_bEscapePressed = FALSE;
    CRect rectStart = pButton->m_rect;
    pBar->ClientToScreen(rectStart);
    const HWND hWndSelf = pBar->GetSafeHwnd();
    const DROPEFFECT dropEffect = pBar->DoCustomizeDrag(pSource, rectStart);
    if (!::IsWindow(hWndSelf))
    {
        pSource->InternalRelease();
        return;
    }

    CPoint ptCursor;
    ::GetCursorPos(&ptCursor);
    pBar->ScreenToClient(&ptCursor);
    CKVXPToolbarButton* pDragged = pBar->m_pDragButton;
    const int iDragged = pDragged != nullptr ? pBar->IndexOfButton(pDragged) : -1;
    const int iOwn = pBar->IndexOfButton(pButton);
    if (!pDropSource->m_bDragStarted || (iOwn >= 0 && pButton->m_rect.PtInRect(ptCursor)))
    {
        if (iOwn >= 0)
        {
            pBar->m_iHot = iOwn;
            pBar->m_iHighlighted = -1;
            pBar->HighlightButton(iOwn);
        }
    }
    else if (dropEffect != DROPEFFECT_COPY && iDragged >= 0 && !pDropSource->m_bEscapePressed &&
             pBar->AllowsDragRemove(pDragged, dropEffect))
    {
        pBar->RemoveButtonAt(iDragged);
        pBar->m_iSelected = -1;
        pBar->m_iHot = -1;
        pBar->UpdateLayout();
        pBar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
        if (CWnd* pParent = pBar->GetParent(); pParent != nullptr)
            pParent->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
    }
    else if (iOwn >= 0)
    {
        pBar->InvalidateRect(pButton->m_rect);
    }
    pBar->m_ptStartDrag = CPoint(-1, -1);
    pBar->m_pDragButton = nullptr;
    pSource->InternalRelease();
}
} // namespace

// ---------------------------------------------------------------------------------------------
// Press

void CKVXPToolBar::OnLButtonDown(UINT nFlags, CPoint point)
{
    s_strDragText.Empty();
    const int iHit = HitTestButton(point);
    const BOOL bCustomizing = IsBarCustomizing();

    if (!bCustomizing)
    {
        if (CWnd* pParent = GetParent(); pParent != nullptr && pParent->IsKindOf(RUNTIME_CLASS(CKVXPControlBar)))
            pParent->SetFocus();
    }
    else if (s_pSelToolbar != this)
    {
        CKVXPToolBar* pOldBar = s_pSelToolbar;
        s_pSelToolbar = this;
        if (pOldBar != nullptr && IsLiveToolbar(pOldBar))
        {
            const int iOldSelected = pOldBar->m_iSelected;
            pOldBar->m_iSelected = -1;
            pOldBar->InvalidateButton(iOldSelected);
            pOldBar->UpdateWindow();
        }
    }

    if (iHit < 0)
    {
        m_iButtonCapture = -1;
        if (bCustomizing && !m_bLocked)
        {
            const int iOldSelected = m_iSelected;
            m_iSelected = -1;
            InvalidateButton(iOldSelected);
            HighlightButton(-1);
            UpdateWindow();
        }
        if (CanFloat())
            ::SetCursor(::LoadCursor(nullptr, IDC_SIZEALL));
        CKVXPBaseToolBar::OnLButtonDown(nFlags, point);
        return;
    }

    // Customization mode: a press with Alt held picks the button up for an Alt-drag.
    BOOL bAltDrag = FALSE;
    if (!bCustomizing && s_bAltCustomization && AllowsAltCustomization() && !m_bLocked && !m_bDisableCustomize &&
        (::GetKeyState(VK_MENU) & 0x8000) != 0)
    {
        s_bAltCustomizing = TRUE;
        bAltDrag = TRUE;
        s_pSelToolbar = this;
        m_iSelected = iHit;
        m_iHot = -1;
    }

    if ((!bCustomizing && !bAltDrag) || m_bLocked || m_bDisableCustomize)
    {
        const HWND hWndSelf = m_hWnd;
        m_iButtonCapture = iHit;
        UpdateButtonCommandUI(iHit);
        if (!::IsWindow(hWndSelf))
            return;
        CKVXPToolbarButton* pButton = GetButtonAt(iHit);
        if (pButton == nullptr || (pButton->m_nStyle & TBBS_DISABLED) != 0)
        {
            m_iButtonCapture = -1;
            return;
        }

        SetButtonStyleAt(iHit, pButton->m_nStyle | TBBS_PRESSED);
        InvalidateButton(iHit);
        UpdateWindow();
        ShowCommandPrompt(pButton->m_nID);

        if (pButton->ProcessClick(this, FALSE))
        {
            if (!::IsWindow(hWndSelf))
                return;
            const BOOL bStillHere = GetButtonAt(iHit) == pButton;
            if (bStillHere)
                pButton->m_nStyle &= ~TBBS_PRESSED;
            m_iButtonCapture = -1;
            m_iHot = -1;
            HighlightButton(-1);
            if (bStillHere)
            {
                InvalidateButton(iHit);
                UpdateWindow();
            }
            // The accessibility events of an opened popup come with the bar's accessibility children.
            return;
        }
        if (!::IsWindow(hWndSelf))
            return;
        TakeCapture(this);
        return;
    }

    if (m_bAlwaysCustomizing)
        return;

    CKVXPToolbarButton* pButton = GetButtonAt(iHit);
    if (pButton == nullptr)
        return;
    const int iOldSelected = m_iSelected;
    m_iSelected = iHit;
    InvalidateButton(iOldSelected);
    InvalidateButton(iHit);
    m_pDragButton = pButton;
    m_bIsDragCopy = (nFlags & MK_CONTROL) != 0;
    if (!pButton->IsCustomizable())
    {
        m_iSelected = -1;
        m_pDragButton = nullptr;
        InvalidateButton(iHit);
        UpdateWindow();
        if (bAltDrag)
            EndAltDrag(this);
        return;
    }
    UpdateWindow();

    if (!bAltDrag && IsInResizeGrip(this, pButton, point))
    {
        m_bStretchButton = TRUE;
        m_rectTrack = pButton->m_rect;
        if (pButton->GetControlHwnd() != nullptr)
            m_rectTrack.InflateRect(kResizeBorder, kResizeBorder);
        TakeCapture(this);
        ::SetCursor(::LoadCursor(nullptr, IDC_SIZEWE));
        InvalidateRect(m_rectTrack);
        return;
    }
    // Customization mode: any other press starts the customize drag.
    if (pButton->CanDrag() && pButton->BeforeDragStart())
        RunCustomizeDrag(this, pButton, point);
    if (bAltDrag)
        EndAltDrag(this);
}

// ---------------------------------------------------------------------------------------------
// Move

void CKVXPToolBar::OnMouseMove(UINT nFlags, CPoint point)
{
    if (IsCapturing() || IsDragging())
    {
        CKVXPBaseToolBar::OnMouseMove(nFlags, point);
        return;
    }

    if (IsBarCustomizing() && !m_bLocked)
    {
        if (m_bStretchButton && m_pDragButton != nullptr &&
            point.x - m_pDragButton->m_rect.left >= ScaleForBar(kMinResizeWidth, this))
        {
            CRect rectOld = m_rectTrack;
            rectOld.InflateRect(kResizeBorder, kResizeBorder);
            m_rectTrack.right = point.x;
            CRect rectNew = m_rectTrack;
            rectNew.InflateRect(kResizeBorder, kResizeBorder);
            InvalidateRect(rectOld);
            InvalidateRect(rectNew);
            UpdateWindow();
        }
        if (m_bStretchButton)
            ::SetCursor(::LoadCursor(nullptr, IDC_SIZEWE));
        return;
    }

    if (point == m_ptLastMouse)
        return;
    m_ptLastMouse = point;

    const int iHit = HitTestButton(point);
    CKVXPToolbarMenuButton* pDropped = FindDroppedMenuButton(this);
    if (pDropped != nullptr)
    {
        CKVXPToolbarButton* pTarget = GetButtonAt(iHit);
        if (pTarget != nullptr && pTarget != pDropped && !pTarget->IsKindOf(RUNTIME_CLASS(CKVXPToolbarMenuButton)))
            return;
    }

    // The gripper's hot look comes with the non-client painter, which gives the gripper rectangle.

    const HWND hWndSelf = m_hWnd;
    const int iPrevHot = m_iHot;
    m_iHot = iHit;
    if (::GetFocus() == m_hWnd && m_bRememberFocus && iHit < 0)
    {
        m_iHot = iPrevHot;
        return;
    }
    if (CKVXPToolbarButton* pHot = GetButtonAt(m_iHot); pHot != nullptr)
    {
        if ((pHot->m_nStyle & TBBS_SEPARATOR) != 0 ||
            ((pHot->m_nStyle & TBBS_DISABLED) != 0 && !HighlightsDisabledItems()))
        {
            m_iHot = -1;
        }
    }

    if (m_bMenuMode && AccessibilityEventsOn() && iHit >= 0 && m_iHot < 0 && iHit != m_iAccHotItem)
    {
        m_iAccHotItem = iHit;
        SetTimer(kHoverTimer, 500, nullptr);
    }

    if (!m_bTracked)
    {
        m_bTracked = TRUE;
        GetUtilities()->TrackMouse(this, TME_LEAVE);
    }

    if (m_iHot != iPrevHot)
    {
        if (CKVXPToolbarButton* pHot = GetButtonAt(m_iHot); pHot != nullptr)
        {
            if (m_bMenuMode || m_iButtonCapture < 0)
                ShowCommandPrompt(pHot->m_nID);
        }
        else if (m_iButtonCapture < 0 || m_bMenuMode)
        {
            SendIdlePrompt(this);
        }
        if (!::IsWindow(hWndSelf))
            return;

        if (m_iButtonCapture >= 0)
        {
            const UINT nStyle = GetButtonStyleAt(m_iButtonCapture);
            SetButtonStyleAt(m_iButtonCapture, iHit == m_iButtonCapture ? (nStyle | TBBS_PRESSED)
                                                                        : (nStyle & ~TBBS_PRESSED));
        }

        if (m_bMenuMode || m_iButtonCapture < 0 || m_iButtonCapture == iPrevHot)
            InvalidateButton(iPrevHot);
        if (m_bMenuMode || m_iButtonCapture < 0 || m_iButtonCapture == m_iHot)
            InvalidateButton(m_iHot);

        if (m_bMenuMode && AccessibilityEventsOn() && m_iHot >= 0)
        {
            const CKVXPToolbarButton* pHot = GetButtonAt(m_iHot);
            const BOOL bOpenMenu = pHot != nullptr && pHot->HasOpenPopup();
            m_iAccHotItem = m_iHot;
            SetTimer(kHoverTimer, bOpenMenu ? 1300 : 500, nullptr);
        }

        if (m_iHighlighted != m_iHot)
            HighlightButton(m_iHot);
        UpdateWindow();

        if (!IsPopupOpen(this))
        {
            if (CKVXPToolbarButton* pOld = GetButtonAt(iPrevHot); pOld != nullptr)
                pOld->TrackMouseAt(-1, -1);
        }
    }

    if (!IsPopupOpen(this))
    {
        if (CKVXPToolbarButton* pHot = GetHotButton(); pHot != nullptr)
            pHot->TrackMouseAt(point.x, point.y);
    }
    CKVXPBaseToolBar::OnMouseMove(nFlags, point);
}

// ---------------------------------------------------------------------------------------------
// Release

void CKVXPToolBar::OnLButtonUp(UINT nFlags, CPoint point)
{
    if ((!IsBarCustomizing() || m_bLocked) && !IsCapturing())
    {
        int iHit = HitTestButton(point);
        if (m_iButtonCapture < 0)
        {
            if (iHit < 0)
                CKVXPBaseToolBar::OnLButtonUp(nFlags, point);
            return;
        }

        const HWND hWndSelf = m_hWnd;
        GiveCaptureBack(this);
        m_iHot = iHit;

        const int iPressed = m_iButtonCapture;
        CKVXPToolbarButton* pButton = GetButtonAt(iPressed);
        UINT nCmd = 0;
        UINT nNewStyle = 0;
        if (pButton != nullptr && iPressed == m_iHot && iPressed == iHit)
        {
            UpdateButtonCommandUI(iPressed);
            if (!::IsWindow(hWndSelf))
                return;
            pButton = GetButtonAt(iPressed);
            if (pButton != nullptr && (pButton->m_nStyle & TBBS_DISABLED) == 0)
            {
                nCmd = pButton->m_nID;
                nNewStyle = pButton->m_nStyle & ~TBBS_PRESSED;
                if ((nNewStyle & TBBS_CHECKBOX) != 0)
                {
                    if ((nNewStyle & TBBS_INDETERMINATE) != 0)
                        nNewStyle &= ~TBBS_INDETERMINATE;
                    nNewStyle ^= TBBS_CHECKED;
                }
            }
        }

        SendIdlePrompt(this);
        if (!::IsWindow(hWndSelf))
            return;
        m_iButtonCapture = -1;
        m_iHot = -1;
        RestoreSavedFocus();
        if (!::IsWindow(hWndSelf))
            return;

        if (pButton != nullptr && iHit == iPressed && nCmd != 0 && nCmd != static_cast<UINT>(-1) &&
            !HandleButtonClick(pButton))
        {
            if (!::IsWindow(hWndSelf))
                return;
            InvalidateButton(iPressed);
            UpdateWindow();
            AddCommandUsage(nCmd);
            // A command of the user-tools range runs as a tool once the user-tools manager exists.
            if (!pButton->CloseDropDown())
            {
                if (CWnd* pOwner = CommandReceiver(this); pOwner != nullptr && pOwner->GetSafeHwnd() != nullptr)
                    pOwner->SendMessage(WM_COMMAND, nCmd, 0);
            }
        }
        else if (::IsWindow(hWndSelf) && pButton != nullptr && GetButtonAt(iPressed) == pButton)
        {
            pButton->OnClickUp();
        }

        if (!::IsWindow(hWndSelf))
            return;
        CKVXPToolbarButton* pAfter = GetButtonAt(iPressed);
        if (pAfter == nullptr)
            return;
        if (pAfter == pButton)
        {
            if (nCmd == 0)
                nNewStyle = pAfter->m_nStyle & ~TBBS_PRESSED;
            SetButtonStyleAt(iPressed, nNewStyle);
            UpdateButtonCommandUI(iPressed);
            if (!::IsWindow(hWndSelf))
                return;
            InvalidateButton(iPressed);
            UpdateWindow();
        }

        m_ptLastMouse = CPoint(-1, -1);
        OnMouseMove(0, point);
        return;
    }

    if (IsBarCustomizing() && m_bStretchButton)
    {
        if (CKVXPToolbarButton* pButton = m_pDragButton; pButton != nullptr && IndexOfButton(pButton) >= 0)
        {
            const int nWidth = point.x - pButton->m_rect.left;
            if (nWidth >= ScaleForBar(kMinResizeWidth, this) &&
                abs(point.x - pButton->m_rect.right) > ScaleForBar(kResizeGrip, this))
            {
                pButton->m_bWidthDragging = TRUE;
                pButton->SetControlWidth(nWidth);
                pButton->m_bWidthDragging = FALSE;
                UpdateLayout();
            }
        }
        m_bStretchButton = FALSE;
        m_rectTrack.SetRectEmpty();
        m_pDragButton = nullptr;
        Invalidate();
        GiveCaptureBack(this);
        RecalcDockSiteLayout();
    }
    CKVXPBaseToolBar::OnLButtonUp(nFlags, point);
}

// ---------------------------------------------------------------------------------------------
// Double click, cancel mode, leave, cursor, right button, context help

void CKVXPToolBar::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    const int iHit = HitTestButton(point);
    if (iHit < 0)
    {
        if (IsDocked())
        {
            CKVXPBaseToolBar::OnLButtonDblClk(nFlags, point);
        }
        else if (CKVXPMiniFrameWnd* pMiniFrame = GetParentMiniFrame(TRUE); pMiniFrame != nullptr)
        {
            pMiniFrame->DockToRecentPosition();
        }
        return;
    }
    CKVXPToolbarButton* pButton = GetButtonAt(iHit);
    if (pButton == nullptr)
        return;
    const HWND hWndSelf = m_hWnd;
    pButton->HandleDoubleClick(this);
    // The system-menu button of the menu bar takes the double click for itself once it exists.
    if (::IsWindow(hWndSelf))
        OnLButtonDown(nFlags, point);
}

void CKVXPToolBar::OnCancelMode()
{
    CKVXPBaseToolBar::OnCancelMode();

    if (m_bStretchButton)
    {
        m_bStretchButton = FALSE;
        m_rectTrack.SetRectEmpty();
        m_pDragButton = nullptr;
        GiveCaptureBack(this);
    }

    if (m_iButtonCapture >= 0)
    {
        if (CKVXPToolbarButton* pButton = GetButtonAt(m_iButtonCapture); pButton != nullptr)
            SetButtonStyleAt(m_iButtonCapture, pButton->m_nStyle & ~TBBS_PRESSED);
        if (::GetCapture() == m_hWnd)
            GiveCaptureBack(this);
    }
    m_iButtonCapture = -1;
    m_iHot = -1;
    m_iHighlighted = -1;

    for (POSITION pos = m_lstButtons.GetHeadPosition(); pos != nullptr;)
    {
        if (CKVXPToolbarButton* pButton = static_cast<CKVXPToolbarButton*>(m_lstButtons.GetNext(pos)))
            pButton->CancelPopupState();
    }
    m_bGripperHot = FALSE;
    if (::IsWindow(m_hWnd))
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
}

void CKVXPToolBar::OnMouseLeave()
{
    if (s_hookMouse != nullptr)
        return;
    if (m_bMenuMode && !IsBarCustomizing() && IsPopupOpen(this))
        return;

    if (m_bGripperHot)
    {
        m_bGripperHot = FALSE;
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
    }
    m_bTracked = FALSE;
    m_ptLastMouse = CPoint(-1, -1);

    if (m_iHot < 0)
    {
        ShowCommandPrompt(AFX_IDS_IDLEMESSAGE);
        return;
    }

    // Inside a tab window the focus of the tab window keeps the button as well, once tabbed toolbars exist.
    if (::GetFocus() == m_hWnd || KeepsHighlightOnMouseLeave())
        return;

    const int iOldHot = m_iHot;
    m_iHot = -1;
    m_iHighlighted = -1;
    InvalidateButton(iOldHot);
    UpdateWindow();
    const CKVXPToolbarButton* pOld = GetButtonAt(iOldHot);
    if (pOld == nullptr || !pOld->HasOpenPopup())
        SendIdlePrompt(this);
}

BOOL CKVXPToolBar::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (m_bStretchButton)
    {
        ::SetCursor(::LoadCursor(nullptr, IDC_SIZEWE));
        return TRUE;
    }
    if (IsBarCustomizing() && !m_bLocked)
    {
        CPoint point;
        ::GetCursorPos(&point);
        ScreenToClient(&point);
        const CKVXPToolbarButton* pSelected = GetButtonAt(m_iSelected);
        if (pSelected != nullptr && IsInResizeGrip(this, pSelected, point))
        {
            ::SetCursor(::LoadCursor(nullptr, IDC_SIZEWE));
            return TRUE;
        }
    }
    // The move cursor over the gripper comes with the non-client painter.
    return CKVXPBaseToolBar::OnSetCursor(pWnd, nHitTest, message);
}

void CKVXPToolBar::OnRButtonDown(UINT nFlags, CPoint point)
{
    CKVXPBaseToolBar::OnRButtonDown(nFlags, point);
    if (IsBarCustomizing())
        return;
    if (CWnd* pParent = GetParent(); pParent != nullptr && pParent->IsKindOf(RUNTIME_CLASS(CKVXPControlBar)))
        pParent->SetFocus();
}

LRESULT CKVXPToolBar::OnHelpHitTest(WPARAM wParam, LPARAM lParam)
{
    OnCancelMode();
    const int iHit = HitTestButton(CPoint(static_cast<DWORD>(lParam)));
    if (iHit < 0)
    {
        ::MessageBeep(static_cast<UINT>(-1));
        return -1;
    }
    CKVXPToolbarButton* pButton = GetButtonAt(iHit);
    if (pButton == nullptr)
        return -1;
    if (pButton->HandleHelpHitTest(this))
        return -1;

    LRESULT lResult = 0;
    if (pButton->m_nID >= kFirstSysCommand && pButton->m_nID <= kLastSysCommand)
        lResult = 0x1EF00 + ((pButton->m_nID - kFirstSysCommand) >> 4);
    else
        lResult = CKVXPBaseToolBar::OnHelpHitTest(wParam, lParam);
    if (lResult > 0)
        SetMouseHook(FALSE);
    return lResult;
}

// ---------------------------------------------------------------------------------------------
// Context-help mouse hook

void AFXAPI CKVXPToolBar::SetMouseHook(BOOL bOn)
{
    if (bOn)
    {
        if (s_hookMouse == nullptr)
            s_hookMouse = ::SetWindowsHookExW(WH_MOUSE, MouseHookProc, nullptr, ::GetCurrentThreadId());
        return;
    }
    if (s_hookMouse != nullptr)
    {
        ::UnhookWindowsHookEx(s_hookMouse);
        s_hookMouse = nullptr;
    }
    s_pLastHookedToolbar = nullptr;

    const CObList& lstBars = GetAllToolbars();
    for (POSITION pos = lstBars.GetHeadPosition(); pos != nullptr;)
    {
        CKVXPToolBar* pBar = static_cast<CKVXPToolBar*>(lstBars.GetNext(pos));
        if (IsLiveToolbar(pBar))
            pBar->OnCancelMode();
    }
}

LRESULT CALLBACK CKVXPToolBar::MouseHookProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    if (nCode != HC_ACTION)
        return ::CallNextHookEx(s_hookMouse, nCode, wParam, lParam);
    if (wParam != WM_MOUSEMOVE || lParam == 0)
        return 0;

    const MOUSEHOOKSTRUCT* pHook = reinterpret_cast<const MOUSEHOOKSTRUCT*>(lParam);
    CKVXPToolBar* pBar = DYNAMIC_DOWNCAST(CKVXPToolBar, CWnd::FromHandlePermanent(::WindowFromPoint(pHook->pt)));
    if (pBar != nullptr)
    {
        CPoint ptClient = pHook->pt;
        pBar->ScreenToClient(&ptClient);
        pBar->OnMouseMove(0, ptClient);
    }

    CKVXPToolBar* pLast = s_pLastHookedToolbar;
    if (pBar != pLast && pLast != nullptr && IsLiveToolbar(pLast))
    {
        pLast->m_bTracked = FALSE;
        pLast->m_ptLastMouse = CPoint(-1, -1);
        if (pLast->m_iHot >= 0)
        {
            const int iOldHot = pLast->m_iHot;
            pLast->m_iHot = -1;
            // A popup menu opened from the last bar keeps its highlight; popup menus come with their own class.
            pLast->HighlightButton(pLast->m_iHot);
            pLast->InvalidateButton(iOldHot);
            pLast->UpdateWindow();
        }
    }
    s_pLastHookedToolbar = pBar;
    return 0;
}

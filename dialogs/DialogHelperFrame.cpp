// The dialog helper's caption and non-client area: when the visual manager paints window frames, dialogs get the
// frames' caption, caption buttons, region, corners, border colour and shadow windows. The manager paints; the
// helper lays out, hit-tests and tracks.
#include "dialogs/DialogHelper.h"

#include "core/CaptionAccessibleObject.h"
#include "core/GlobalData.h"
#include "core/PaintDC.h"
#include "core/TooltipManager.h"
#include "core/Utilities.h"
#include "dialogs/Dialog.h"
#include "dialogs/PropertySheet.h"
#include "frames/CaptionButton.h"
#include "frames/FrameHelper.h"
#include "frames/FrameShadow.h"
#include "themes/VisualManager.h"
#include "toolbars/PopupMenu.h"
#include "toolbars/ToolBar.h"

namespace
{
constexpr int kMaxCustomButtons = 5;
constexpr int kNoRound = 1;
constexpr int kShadowSize = 6;
constexpr UINT kFrameRedraw = RDW_FRAME | RDW_UPDATENOW | RDW_NOCHILDREN | RDW_INVALIDATE;

CKVXPVisualManager* Manager()
{
    return CKVXPVisualManager::GetCurrent();
}

HWND OwnerHwnd(const CKVXPDialogHelper& helper)
{
    HWND hWnd = AfxGetSafeHwnd(helper.m_pOwner);
    return hWnd != nullptr && ::IsWindow(hWnd) ? hWnd : nullptr;
}

DWORD Style(HWND hWnd)
{
    return static_cast<DWORD>(::GetWindowLongW(hWnd, GWL_STYLE));
}

DWORD ExStyle(HWND hWnd)
{
    return static_cast<DWORD>(::GetWindowLongW(hWnd, GWL_EXSTYLE));
}

BOOL IsToolWindow(HWND hWnd)
{
    return (ExStyle(hWnd) & WS_EX_TOOLWINDOW) != 0;
}

int MetricForOwner(const CKVXPDialogHelper& helper, int nIndex)
{
    CKVXPUtilities* pUtil = GetUtilities();
    return pUtil->GetSystemMetricsForDpi(nIndex, pUtil->GetWindowDpi(helper.m_pOwner));
}

BOOL IsCustomButton(const CKVXPDialogHelper& helper, CObject* pButton)
{
    return helper.m_lstCaptionCustomButtons.Find(pButton) != nullptr;
}

// A screen point in the window's own coordinates, mirrored for a right-to-left window as its window DC is.
CPoint ScreenToWindow(HWND hWnd, CPoint ptScreen)
{
    CRect rectWindow;
    ::GetWindowRect(hWnd, &rectWindow);
    if ((ExStyle(hWnd) & WS_EX_LAYOUTRTL) != 0)
        return CPoint(rectWindow.right - 1 - ptScreen.x, ptScreen.y - rectWindow.top);
    return ptScreen - rectWindow.TopLeft();
}

// Where the client area starts inside the window, in the window's own coordinates.
CPoint ClientOriginInWindow(HWND hWnd)
{
    CPoint ptOrigin(0, 0);
    ::ClientToScreen(hWnd, &ptOrigin);
    if ((ExStyle(hWnd) & WS_EX_LAYOUTRTL) != 0)
        ptOrigin.x -= 1; // the mirrored client origin is the pixel right of the client's first column
    return ScreenToWindow(hWnd, ptOrigin);
}

UINT SystemCommandOf(HWND hWnd, int nHit)
{
    switch (nHit)
    {
    case KVXP_CAPTION_BUTTON_CLOSE:
        return SC_CLOSE;
    case KVXP_CAPTION_BUTTON_MAXIMIZE:
        return ::IsZoomed(hWnd) ? SC_RESTORE : SC_MAXIMIZE;
    case KVXP_CAPTION_BUTTON_MINIMIZE:
        return ::IsIconic(hWnd) ? SC_RESTORE : SC_MINIMIZE;
    case KVXP_CAPTION_BUTTON_HELP:
        return SC_CONTEXTHELP;
    default:
        return 0;
    }
}

// Keeps the owner on the global data's stack of windows being painted, so that sizes use its DPI.
class CPaintWindowScope
{
public:
    explicit CPaintWindowScope(HWND hWnd) : m_hWnd(hWnd) { GetGlobalData()->PushPaintDC(m_hWnd); }
    ~CPaintWindowScope() { GetGlobalData()->PopPaintDC(m_hWnd); }
    CPaintWindowScope(const CPaintWindowScope&) = delete;
    CPaintWindowScope& operator=(const CPaintWindowScope&) = delete;

private:
    HWND m_hWnd;
};
} // namespace

BOOL CKVXPDialogHelper::IsCaptionOwnerDrawn() const
{
    if (m_bBackstageMode || !m_bVisualManagerStyle || !m_bVisualManagerNCArea)
        return FALSE;
    HWND hWnd = OwnerHwnd(*this);
    if (hWnd != nullptr && (Style(hWnd) & WS_CHILD) == 0 && ::GetMenu(hWnd) != nullptr)
        return FALSE;
    return Manager()->IsNcAreaOwnerDrawn();
}

BOOL CKVXPDialogHelper::UsesSystemFrameMetrics() const
{
    // Only dialogs and sheets may keep the system's frame.
    if (CKVXPPropertySheet* pSheet = DYNAMIC_DOWNCAST(CKVXPPropertySheet, m_pOwner))
        return pSheet->UsesSystemFrameMetrics();
    CKVXPDialog* pDialog = DYNAMIC_DOWNCAST(CKVXPDialog, m_pOwner);
    return pDialog != nullptr && pDialog->UsesSystemFrameMetrics();
}

int CKVXPDialogHelper::GetCaptionHeight() const
{
    HWND hWnd = OwnerHwnd(*this);
    if (hWnd == nullptr)
        return 0;
    if ((Style(hWnd) & WS_CAPTION) != WS_CAPTION && (UsesSystemFrameMetrics() || !m_bHadCaption))
        return 0;
    return MetricForOwner(*this, IsToolWindow(hWnd) ? SM_CYSMCAPTION : SM_CYCAPTION);
}

CRect CKVXPDialogHelper::GetCaptionRect() const
{
    const int nCaptionHeight = GetCaptionHeight();
    HWND hWnd = OwnerHwnd(*this);
    if (hWnd == nullptr || nCaptionHeight == 0)
        return CRect(0, 0, 0, 0);

    CSize sizeFrame(0, 0);
    if (!::IsIconic(hWnd) && (!::IsZoomed(hWnd) || UsesSystemFrameMetrics()))
        GetUtilities()->GetWindowFrameSize(&sizeFrame, m_pOwner);
    return KVXPGetCaptionRectInWindow(m_pOwner, sizeFrame, nCaptionHeight);
}

BOOL CKVXPDialogHelper::OnNcCalcSize(LPRECT lpClientRect)
{
    if (lpClientRect == nullptr || UsesSystemFrameMetrics() || !IsCaptionOwnerDrawn())
        return FALSE;
    // WS_BORDER is gone (see OnChangeVisualManager), so the system adds no caption of its own.
    lpClientRect->top += GetCaptionHeight();
    HWND hWnd = OwnerHwnd(*this);
    return hWnd != nullptr && ::IsZoomed(hWnd);
}

LRESULT CKVXPDialogHelper::OnNcHitTest(CPoint ptScreen)
{
    HWND hWnd = OwnerHwnd(*this);
    if (hWnd == nullptr)
        return 0;
    const BOOL bIconic = ::IsIconic(hWnd);
    const BOOL bZoomed = ::IsZoomed(hWnd);
    CPoint ptClient = ptScreen;
    ::ScreenToClient(hWnd, &ptClient);

    if (!m_rectSizeGrip.IsRectEmpty() && !bIconic && !bZoomed && m_rectSizeGrip.PtInRect(ptClient))
        return (ExStyle(hWnd) & WS_EX_LAYOUTRTL) != 0 ? HTBOTTOMLEFT : HTBOTTOMRIGHT;

    if (m_bDragClientArea && (Style(hWnd) & WS_CHILD) == 0 && !bIconic && !bZoomed)
    {
        CRect rectClient;
        ::GetClientRect(hWnd, &rectClient);
        if (rectClient.PtInRect(ptClient) && ::WindowFromPoint(ptScreen) == hWnd && HitTestInfoTip(ptScreen) == nullptr)
            return HTCAPTION;
    }

    if (!IsCaptionOwnerDrawn())
        return 0;

    const CPoint pt = ScreenToWindow(hWnd, ptScreen);
    const BOOL bSnapLayouts = GetGlobalData()->m_bIsWin11OrLater && (Style(hWnd) & WS_CHILD) == 0;
    if (const UINT nButtonHit = KVXPHitTestCaptionButtons(m_lstCaptionSysButtons, pt, bSnapLayouts))
        return nButtonHit;
    const BOOL bHasIcon = (Style(hWnd) & WS_SYSMENU) != 0 && !IsToolWindow(hWnd);
    return KVXPHitTestCaption(m_pOwner, GetCaptionRect(), pt, bHasIcon);
}

BOOL CKVXPDialogHelper::OnNcPaint()
{
    if (OwnerHwnd(*this) == nullptr || GetGlobalData()->m_bSuppressOwnerDrawnNcPaint || !IsCaptionOwnerDrawn())
        return FALSE;
    return Manager()->DrawNcArea(m_pOwner, m_lstCaptionSysButtons, m_rectRedraw);
}

void CKVXPDialogHelper::UpdateCaption(BOOL bRedraw, BOOL bRebuildButtons)
{
    CKVXPTooltipManager::DeleteToolTip(m_pCaptionToolTip);
    HWND hWnd = OwnerHwnd(*this);
    if (hWnd == nullptr || !IsCaptionOwnerDrawn())
        return;
    CPaintWindowScope scope(hWnd);

    if (bRebuildButtons)
        DeleteCaptionButtons();
    const DWORD dwStyle = Style(hWnd);
    if (m_lstCaptionSysButtons.IsEmpty() && (dwStyle & WS_SYSMENU) != 0 && ::GetSystemMenu(hWnd, FALSE) != nullptr)
    {
        auto add = [this](int nKind) {
            m_lstCaptionSysButtons.AddTail(new CKVXPFrameCaptionButton(nKind, FALSE, m_pOwner));
        };
        add(KVXP_CAPTION_BUTTON_CLOSE);
        if (!IsToolWindow(hWnd))
        {
            const BOOL bMaximize = (dwStyle & WS_MAXIMIZEBOX) != 0;
            const BOOL bMinimize = (dwStyle & WS_MINIMIZEBOX) != 0;
            if (bMaximize)
                add(KVXP_CAPTION_BUTTON_MAXIMIZE);
            if (bMinimize)
                add(KVXP_CAPTION_BUTTON_MINIMIZE);
            else if (!bMaximize && (ExStyle(hWnd) & WS_EX_CONTEXTHELP) != 0)
                add(KVXP_CAPTION_BUTTON_HELP); // only where Windows would show it
        }
        for (POSITION pos = m_lstCaptionCustomButtons.GetHeadPosition(); pos != nullptr;)
            m_lstCaptionSysButtons.AddTail(m_lstCaptionCustomButtons.GetNext(pos));
    }

    const CRect rectCaption = GetCaptionRect();
    if (!rectCaption.IsRectEmpty() && !Manager()->DrawNcCaptionButtons(m_pOwner, m_lstCaptionSysButtons, rectCaption))
        LayOutCaptionButtons(rectCaption);

    if (bRebuildButtons)
        UpdateCaptionButtons(FALSE);
    else
        ::SendMessageW(hWnd, KVXM_ONAFTERUPDATECAPTION, 0, 0);
    if (bRedraw)
        ::RedrawWindow(hWnd, nullptr, nullptr, kFrameRedraw);
}

void CKVXPDialogHelper::LayOutCaptionButtons(const CRect& rectCaption)
{
    HWND hWnd = OwnerHwnd(*this);
    if (m_bCaptionButtonTips)
        CKVXPTooltipManager::CreateToolTip(m_pCaptionToolTip, m_pOwner, KVXPTooltipKindDefault);
    // The dialog's tooltip takes its tool rectangles in client coordinates.
    KVXPLayOutCaptionButtons(m_pOwner, m_lstCaptionSysButtons, rectCaption, Manager()->GetCaptionButtonsOffset(m_pOwner),
                             ::IsIconic(hWnd), m_pCaptionToolTip, ClientOriginInWindow(hWnd));
}

void CKVXPDialogHelper::UpdateCaptionButtons(BOOL bRedraw)
{
    HWND hWnd = OwnerHwnd(*this);
    if (hWnd == nullptr)
        return;
    HMENU hSysMenu = ::GetSystemMenu(hWnd, FALSE);
    if ((Style(hWnd) & WS_SYSMENU) != 0 && hSysMenu != nullptr)
    {
        for (POSITION pos = m_lstCaptionSysButtons.GetHeadPosition(); pos != nullptr;)
        {
            CKVXPCaptionButton* pButton = static_cast<CKVXPCaptionButton*>(m_lstCaptionSysButtons.GetNext(pos));
            const int nHit = pButton->GetHit();
            if (nHit == KVXP_CAPTION_BUTTON_CLOSE)
                pButton->m_bEnabled = KVXPIsSysCommandEnabled(hSysMenu, SC_CLOSE);
            else if (nHit == KVXP_CAPTION_BUTTON_MAXIMIZE)
                pButton->m_bEnabled = KVXPIsSysCommandEnabled(hSysMenu, SC_MAXIMIZE);
            else if (nHit == KVXP_CAPTION_BUTTON_MINIMIZE)
                pButton->m_bEnabled = KVXPIsSysCommandEnabled(hSysMenu, ::IsIconic(hWnd) ? SC_RESTORE : SC_MINIMIZE);
            else
                pButton->m_bEnabled = TRUE;
        }
    }
    else
        DeleteCaptionButtons();

    ::SendMessageW(hWnd, KVXM_ONAFTERUPDATECAPTION, 0, 0);
    if (bRedraw)
        ::RedrawWindow(hWnd, nullptr, nullptr, kFrameRedraw);
}

BOOL CKVXPDialogHelper::AddCaptionButton(UINT nCommandId, HICON hIcon, BOOL bFlag)
{
    const int nIndex = static_cast<int>(m_lstCaptionCustomButtons.GetCount());
    if (nIndex >= kMaxCustomButtons)
        return FALSE;
    m_lstCaptionCustomButtons.AddTail(new CKVXPCustomCaptionButton(nIndex, hIcon, bFlag, nCommandId, m_pOwner));
    // The next UpdateCaption builds the caption again with the new button.
    DeleteCaptionButtons();
    return TRUE;
}

void CKVXPDialogHelper::RemoveCaptionButtons()
{
    for (POSITION pos = m_lstCaptionCustomButtons.GetHeadPosition(); pos != nullptr;)
    {
        CObject* pButton = m_lstCaptionCustomButtons.GetNext(pos);
        if (POSITION posInCaption = m_lstCaptionSysButtons.Find(pButton))
            m_lstCaptionSysButtons.RemoveAt(posInCaption);
        delete pButton;
    }
    m_lstCaptionCustomButtons.RemoveAll();
    m_nHotSysButton = 0;
    m_nHitSysButton = 0;
}

void CKVXPDialogHelper::DeleteCaptionButtons()
{
    for (POSITION pos = m_lstCaptionSysButtons.GetHeadPosition(); pos != nullptr;)
    {
        CObject* pButton = m_lstCaptionSysButtons.GetNext(pos);
        if (!IsCustomButton(*this, pButton))
            delete pButton;
    }
    m_lstCaptionSysButtons.RemoveAll();
    m_nHotSysButton = 0;
    m_nHitSysButton = 0;
}

CKVXPCaptionButton* CKVXPDialogHelper::FindCaptionButton(int nHit) const
{
    return KVXPFindCaptionButton(m_lstCaptionSysButtons, nHit);
}

void CKVXPDialogHelper::TrackCaptionButtons(CPoint ptScreen)
{
    HWND hWnd = OwnerHwnd(*this);
    if (hWnd == nullptr || (CKVXPPopupMenu::GetCurrentPopup() != nullptr && !CKVXPToolBar::IsCustomizeMode()))
        return;

    CKVXPCaptionButton* pButton = FindCaptionButton(static_cast<int>(OnNcHitTest(ptScreen)));
    if (pButton != nullptr && !pButton->m_bEnabled)
        pButton = nullptr;
    const int nNewHot = pButton != nullptr ? pButton->GetHit() : 0;
    const int nOldHot = m_nHotSysButton;
    if (nNewHot == nOldHot)
        return;

    if (CKVXPCaptionButton* pOld = FindCaptionButton(nOldHot))
    {
        pOld->m_bFocused = FALSE;
        RedrawCaptionButton(pOld);
    }
    m_nHotSysButton = nNewHot;
    if (pButton != nullptr)
    {
        pButton->m_bFocused = TRUE;
        RedrawCaptionButton(pButton);
    }

    if (nOldHot == 0 && m_nHitSysButton == 0 && nNewHot != 0 && !m_bMouseLeaveTracking)
    {
        TRACKMOUSEEVENT tme = {};
        tme.cbSize = sizeof(tme);
        tme.dwFlags = TME_LEAVE | TME_NONCLIENT;
        tme.hwndTrack = hWnd;
        tme.dwHoverTime = HOVER_DEFAULT;
        m_bMouseLeaveTracking = GetGlobalData()->TrackMouseEvent(&tme);
    }
}

void CKVXPDialogHelper::OnNcMouseMove(UINT /*nHitTest*/, CPoint ptScreen)
{
    if (IsCaptionOwnerDrawn())
        TrackCaptionButtons(ptScreen);
}

void CKVXPDialogHelper::OnMouseMove(CPoint ptClient)
{
    HWND hWnd = OwnerHwnd(*this);
    if (hWnd == nullptr || !IsCaptionOwnerDrawn())
        return;
    ::ClientToScreen(hWnd, &ptClient);
    TrackCaptionButtons(ptClient);
}

void CKVXPDialogHelper::ResetCaptionButtonStates()
{
    CKVXPCaptionButton* pHot = FindCaptionButton(m_nHotSysButton);
    CKVXPCaptionButton* pPressed = FindCaptionButton(m_nHitSysButton);
    m_nHotSysButton = 0;
    m_nHitSysButton = 0;
    for (CKVXPCaptionButton* pButton : {pHot, pPressed})
    {
        if (pButton == nullptr || (!pButton->m_bFocused && !pButton->m_bPushed))
            continue;
        pButton->m_bFocused = FALSE;
        pButton->m_bPushed = FALSE;
        RedrawCaptionButton(pButton);
    }
}

void CKVXPDialogHelper::OnMouseLeave()
{
    ResetCaptionButtonStates();
    m_bMouseLeaveTracking = FALSE;
}

void CKVXPDialogHelper::OnLButtonDown(CPoint /*ptClient*/)
{
    CKVXPCaptionButton* pHot = FindCaptionButton(m_nHotSysButton);
    if (pHot == nullptr)
        return;
    m_nHitSysButton = pHot->GetHit();
    pHot->m_bPushed = TRUE;
    RedrawCaptionButton(pHot);
}

BOOL CKVXPDialogHelper::OnLButtonUp(CPoint ptClient)
{
    if (OnClickInfoTip(ptClient))
        return TRUE;
    HWND hWnd = OwnerHwnd(*this);
    if (hWnd == nullptr || !IsCaptionOwnerDrawn())
        return FALSE;
    CKVXPCaptionButton* pPressed = FindCaptionButton(m_nHitSysButton);
    if (pPressed == nullptr)
        return FALSE;

    // A release away from the pressed button only cancels it.
    const BOOL bStillHot = m_nHotSysButton == m_nHitSysButton;
    const int nHit = pPressed->GetHit();
    ResetCaptionButtonStates();
    if (!bStillHot)
        return TRUE;
    if (const CKVXPCustomCaptionButton* pCustom = dynamic_cast<const CKVXPCustomCaptionButton*>(pPressed))
        ::SendMessageW(hWnd, WM_COMMAND, pCustom->GetCommandID(), 0);
    else if (const UINT nCommand = SystemCommandOf(hWnd, nHit))
        ::PostMessageW(hWnd, WM_SYSCOMMAND, nCommand, 0);
    return TRUE;
}

BOOL CKVXPDialogHelper::ProcessNcButton(CPoint ptScreen, BOOL bUp)
{
    HWND hWnd = OwnerHwnd(*this);
    if (hWnd == nullptr || !IsCaptionOwnerDrawn())
        return FALSE;
    CPoint ptClient = ptScreen;
    ::ScreenToClient(hWnd, &ptClient);
    if (bUp)
        return m_nHitSysButton != 0 && OnLButtonUp(ptClient);
    if (m_nHotSysButton == 0)
        return FALSE;
    OnLButtonDown(ptClient);
    return m_nHitSysButton != 0;
}

void CKVXPDialogHelper::RedrawCaptionButton(CKVXPCaptionButton* pButton)
{
    if (OwnerHwnd(*this) != nullptr)
        KVXPRedrawCaptionButton(m_pOwner, pButton, TRUE, m_rectRedraw);
}

void CKVXPDialogHelper::OnNcActivate(BOOL bActive)
{
    HWND hWnd = OwnerHwnd(*this);
    if (hWnd == nullptr)
        return;
    const UINT nStayActive = m_pOwner->m_nFlags & WF_STAYACTIVE;
    m_pOwner->m_nFlags &= ~WF_STAYACTIVE;
    if (!::IsWindowEnabled(hWnd))
        bActive = FALSE;

    const BOOL bOwnerDrawn = IsCaptionOwnerDrawn();
    if (bOwnerDrawn)
    {
        Manager()->OnNcActivate(m_pOwner, bActive);
        UINT nFlags = ::IsZoomed(hWnd) ? (RDW_FRAME | RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE) : kFrameRedraw;
        if (UsesSystemFrameMetrics() && GetCaptionHeight() > 0 && GetGlobalData()->IsPerMonitorDpiAwareV2() &&
            GetGlobalData()->GetWindowDpi(hWnd) < GetUtilities()->GetWindowDpi(nullptr))
            nFlags = (nFlags & ~RDW_NOCHILDREN) | RDW_ALLCHILDREN;
        ::RedrawWindow(hWnd, nullptr, nullptr, nFlags);
    }
    m_pOwner->m_nFlags |= nStayActive;
    UpdateActiveState(bActive);
    if (bOwnerDrawn)
        RedrawCaptionCorner();
}

void CKVXPDialogHelper::OnActivate(UINT nState, CWnd* pWndOther)
{
    HWND hWnd = OwnerHwnd(*this);
    if (hWnd == nullptr)
        return;
    m_pOwner->m_nFlags &= ~WF_STAYACTIVE;
    const BOOL bActive = nState != WA_INACTIVE;
    HWND hOther = bActive ? hWnd : AfxGetSafeHwnd(pWndOther);
    if (hOther != nullptr)
    {
        if (hOther == hWnd || ::SendMessageW(hOther, WM_FLOATSTATUS, FS_SYNCACTIVE, 0) != 0)
            m_pOwner->m_nFlags |= WF_STAYACTIVE;
    }
    else
        ::SendMessageW(hWnd, WM_NCPAINT, 1, 0);

    const BOOL bOwnerDrawn = IsCaptionOwnerDrawn();
    if (!bActive && bOwnerDrawn)
        ::RedrawWindow(hWnd, nullptr, nullptr,
                       RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_ERASE | RDW_INVALIDATE);
    UpdateActiveState(bActive);
    RepositionInfoTips(FALSE);
    if (!bActive)
        ChangeUnderline(FALSE, 1);
    if (bOwnerDrawn)
        RedrawCaptionCorner();
}

void CKVXPDialogHelper::UpdateActiveState(BOOL bActive)
{
    HWND hWnd = OwnerHwnd(*this);
    if (hWnd == nullptr)
        return;
    if ((m_pOwner->m_nFlags & WF_STAYACTIVE) != 0 && ::IsWindowEnabled(hWnd))
        bActive = TRUE;
    if (m_pFrameShadow != nullptr && m_pFrameShadow->IsEnabled() != bActive)
        m_pFrameShadow->Enable(bActive);
    if (!m_bBorderColorHandled)
        Manager()->SetWindowBorderColor(m_pOwner, bActive);
}

void CKVXPDialogHelper::OnWindowPosChanged(WINDOWPOS* lpwndpos)
{
    HWND hWnd = OwnerHwnd(*this);
    if (hWnd == nullptr || lpwndpos == nullptr || m_bInWindowPosChanged)
        return;
    m_bInWindowPosChanged = TRUE;
    const BOOL bZoomed = ::IsZoomed(hWnd);
    CKVXPGlobalData* pData = GetGlobalData();
    if (bZoomed != m_bWasMaximized && m_bCornerTypeApplied && pData->m_nCornerTypeDialog != kNoRound)
        pData->SetWindowCornerType(hWnd, bZoomed ? kNoRound : pData->m_nCornerTypeDialog);

    const BOOL bResized = (lpwndpos->flags & SWP_NOSIZE) == 0 || (lpwndpos->flags & SWP_FRAMECHANGED) != 0;
    if (bResized && IsCaptionOwnerDrawn())
    {
        if (!UsesSystemFrameMetrics() || !bZoomed)
        {
            CRect rectWindow;
            ::GetWindowRect(hWnd, &rectWindow);
            m_bWindowRgnSet = Manager()->UpdateFrameRegion(m_pOwner, rectWindow.Width(), rectWindow.Height());
        }
        else
        {
            ::SetWindowRgn(hWnd, nullptr, FALSE);
            m_bWindowRgnSet = FALSE;
        }
    }
    m_bWasMaximized = bZoomed;
    m_bInWindowPosChanged = FALSE;
}

void CKVXPDialogHelper::OnChangeVisualManager()
{
    HWND hWnd = OwnerHwnd(*this);
    if (hWnd == nullptr)
        return;
    // A child window only passes the change on.
    if ((Style(hWnd) & WS_CHILD) == 0)
    {
        CKVXPVisualManager* pManager = Manager();
        CKVXPGlobalData* pData = GetGlobalData();
        if (m_bVisualManagerNCArea)
            pData->SetNcRenderingPolicy(hWnd, pManager->IsDwmCompositionEnabled());

        m_bBorderColorHandled = FALSE;
        m_bCornerTypeApplied = pData->SetWindowCornerType(hWnd, pData->m_nCornerTypeDialog);
        if (m_bCornerTypeApplied && ::IsZoomed(hWnd))
            pData->SetWindowCornerType(hWnd, kNoRound);
        pManager->SetWindowBorderColor(m_pOwner, -1);

        UpdateFrameShadow();
        UpdateFrameStyle();
        UpdateCaption(TRUE, TRUE);
    }
    AfxSendMessageToDescendants(hWnd, KVXM_CHANGEVISUALMANAGER, 0, 0, TRUE, TRUE);
}

void CKVXPDialogHelper::UpdateFrameShadow()
{
    if (m_bNoFrameShadow)
        return;
    HWND hWnd = OwnerHwnd(*this);
    const BOOL bShadowsAllowed = GetGlobalData()->m_bShadowsAllowed;
    if (m_bCornerTypeApplied || !Manager()->UsesFrameShadowWindows() || !m_bVisualManagerNCArea ||
        !IsCaptionOwnerDrawn())
    {
        delete m_pFrameShadow;
        m_pFrameShadow = nullptr;
        if (!bShadowsAllowed)
            GetUtilities()->SetClassDropShadow(hWnd, FALSE);
    }
    else if (!bShadowsAllowed)
        GetUtilities()->SetClassDropShadow(hWnd, TRUE);
    else if (m_pFrameShadow != nullptr)
        m_pFrameShadow->UpdateShadow(static_cast<COLORREF>(-1));
    else
    {
        const BOOL bResizable = (Style(hWnd) & WS_THICKFRAME) != 0 || m_pLayout != nullptr;
        const int nSize = GetUtilities()->ScaleByDpi(kShadowSize, m_pOwner);
        m_pFrameShadow = new CKVXPFrameShadow(m_pOwner, bResizable);
        m_pFrameShadow->Create(CSize(nSize, nSize), -1, -1, 0.0, 0.0);
    }
}

void CKVXPDialogHelper::UpdateFrameStyle()
{
    HWND hWnd = OwnerHwnd(*this);
    CKVXPVisualManager* pManager = Manager();
    const BOOL bOwnerDrawn = IsCaptionOwnerDrawn();
    const BOOL bZoomed = ::IsZoomed(hWnd);
    CRect rectWindow;
    ::GetWindowRect(hWnd, &rectWindow);

    if (UsesSystemFrameMetrics())
    {
        if (bOwnerDrawn && !bZoomed)
            m_bWindowRgnSet = pManager->UpdateFrameRegion(m_pOwner, rectWindow.Width(), rectWindow.Height());
        else
        {
            ::SetWindowRgn(hWnd, nullptr, TRUE);
            m_bWindowRgnSet = FALSE;
        }
        return;
    }

    if (bOwnerDrawn)
    {
        BOOL bStyleChanged = FALSE;
        if ((Style(hWnd) & WS_BORDER) != 0 && m_bHadThinBorder)
        {
            m_bInWindowPosChanged = TRUE;
            m_pOwner->ModifyStyle(WS_BORDER, 0, SWP_FRAMECHANGED);
            m_bInWindowPosChanged = FALSE;
            bStyleChanged = TRUE;
        }
        ::GetWindowRect(hWnd, &rectWindow);
        m_bWindowRgnSet = pManager->UpdateFrameRegion(m_pOwner, rectWindow.Width(), rectWindow.Height());
        if (bZoomed && bStyleChanged)
        {
            ::ShowWindow(hWnd, pManager->IsOwnerDrawnCaption() ? SW_RESTORE : SW_MINIMIZE);
            ::ShowWindow(hWnd, SW_MAXIMIZE);
        }
        return;
    }

    BOOL bBorderBack = FALSE;
    if ((Style(hWnd) & WS_BORDER) == 0 && m_bHadThinBorder)
    {
        m_bInWindowPosChanged = TRUE;
        m_pOwner->ModifyStyle(0, WS_BORDER, SWP_FRAMECHANGED);
        m_bInWindowPosChanged = FALSE;
        bBorderBack = TRUE;
    }
    ::SetWindowRgn(hWnd, nullptr, TRUE);
    m_bWindowRgnSet = FALSE;
    if (bZoomed && bBorderBack)
    {
        CRect rect = rectWindow;
        m_pOwner->CalcWindowRect(&rect);
        const int nCaptionHeight = MetricForOwner(*this, SM_CYCAPTION);
        ::SetWindowPos(hWnd, nullptr, rect.left, rect.top + nCaptionHeight, rect.Width(),
                       rect.Height() - nCaptionHeight, SWP_NOACTIVATE | SWP_NOZORDER);
    }
    else if (bBorderBack)
        GetUtilities()->ResizeByOnePixel(hWnd);
}

void CKVXPDialogHelper::OnSysCommand(UINT nID)
{
    if (nID >= SC_MINIMIZE && nID - SC_MINIMIZE <= 15 && m_pFrameShadow != nullptr)
        m_pFrameShadow->Show(FALSE);
}

BOOL CKVXPDialogHelper::DrawNcSpecialArea(CRect rectClient, int nKind)
{
    HWND hWnd = OwnerHwnd(*this);
    CKVXPGlobalData* pData = GetGlobalData();
    if (hWnd == nullptr || rectClient.IsRectEmpty() || nKind < 0 || nKind > 3 || !IsCaptionOwnerDrawn() ||
        !m_bVisualManagerStyle || pData->m_nBitsPerPixel <= 8 || pData->m_bBlackHighContrast ||
        pData->m_bWhiteHighContrast || (nKind == 3 && m_Background.GetCount() > 0 && m_nBackgroundLocation != 0))
        return FALSE;
    const CSize sizeBorder = Manager()->GetDialogNcBorderSize(m_pOwner);
    if (sizeBorder.cx <= 0 || sizeBorder.cy <= 0)
        return FALSE;

    CRect rectOwnerClient;
    ::GetClientRect(hWnd, &rectOwnerClient);
    const BOOL bTop = rectClient.top == rectOwnerClient.top;
    const BOOL bBottom = rectClient.bottom == rectOwnerClient.bottom;
    if (!bTop && !bBottom)
        return FALSE;

    CRect rectWindow;
    ::GetWindowRect(hWnd, &rectWindow);
    const CPoint ptClientOrigin = ClientOriginInWindow(hWnd);
    CRect rectBand(sizeBorder.cx, 0, rectWindow.Width() - sizeBorder.cx, 0);
    if (bTop)
    {
        rectBand.top = m_bHadCaption ? ptClientOrigin.y : sizeBorder.cy;
        rectBand.bottom = nKind == 3 ? rectWindow.Height() - sizeBorder.cy : rectBand.top + rectClient.Height();
    }
    else
    {
        CSize sizeFrame;
        GetUtilities()->GetWindowFrameSize(&sizeFrame, m_pOwner);
        rectBand.top = rectWindow.Height() - rectClient.Height() - sizeFrame.cy;
        rectBand.bottom = rectWindow.Height() - sizeBorder.cy;
    }

    CKVXPWindowDC dc(m_pOwner);
    CDC* pDC = &dc;
    pDC->IntersectClipRect(rectBand);
    pDC->ExcludeClipRect(CRect(ptClientOrigin, rectOwnerClient.Size()));
    switch (nKind)
    {
    case 0:
        ::SendMessageW(hWnd, KVXM_ONDRAWNCSPECIALAREA, reinterpret_cast<WPARAM>(pDC->GetSafeHdc()),
                       reinterpret_cast<LPARAM>(&rectBand));
        break;
    case 1:
        Manager()->FillButtonsArea(pDC, m_pOwner, rectBand);
        break;
    case 2:
        Manager()->DrawDialogButtonsArea(pDC, m_pOwner, rectBand);
        break;
    default:
        if (m_hbrTempBackground != nullptr)
            ::FillRect(pDC->GetSafeHdc(), &rectBand, m_hbrTempBackground);
        else
            DrawBackgroundImage(pDC, rectBand);
        // The client painting continues the picture from where the band left it.
        m_ptBackgroundOffset = rectBand.TopLeft() - ptClientOrigin;
        break;
    }
    return TRUE;
}

LRESULT CKVXPDialogHelper::OnGetObject(WPARAM wParam, LPARAM lParam)
{
    // Only a caption the helper draws lacks the system's title bar object.
    if (static_cast<LONG>(lParam) != OBJID_TITLEBAR || !GetGlobalData()->m_bEnableAccessibility ||
        !IsCaptionOwnerDrawn())
        return 0;
    if (m_pAccessibleTitleBar == nullptr)
    {
        auto* pTitleBar = new CKVXPCaptionAccessibleObject;
        pTitleBar->m_pOwnerWnd = m_pOwner;
        pTitleBar->m_pCaptionButtons = &m_lstCaptionSysButtons;
        pTitleBar->m_rectCaption = GetCaptionRect();
        m_pAccessibleTitleBar = pTitleBar;
    }
    return KVXPLresultFromObject(IID_IAccessible, wParam, m_pAccessibleTitleBar->GetInterface(&IID_IAccessible));
}

void CKVXPDialogHelper::PrepareNcActivate(UINT nMessage, LPARAM& lParam) const
{
    // Keeps Windows 11 from painting its own caption over the owner-drawn one.
    if (nMessage == WM_NCACTIVATE && GetGlobalData()->m_bIsWin11OrLater && IsCaptionOwnerDrawn())
        lParam = -1;
}

void CKVXPDialogHelper::RedrawCaptionCorner()
{
    HWND hWnd = OwnerHwnd(*this);
    if (hWnd == nullptr)
        return;
    const int nCaptionHeight = GetCaptionHeight();
    CRect rectClient;
    ::GetClientRect(hWnd, &rectClient);
    const CRect rect(rectClient.right - 2 * nCaptionHeight, rectClient.top, rectClient.right,
                     rectClient.top + nCaptionHeight / 2);
    ::RedrawWindow(hWnd, rect, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_ERASE | RDW_INVALIDATE);
}

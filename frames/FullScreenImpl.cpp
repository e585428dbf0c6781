#include "mfc/mfc.h"

#include "frames/FullScreenImpl.h"

#include <shellapi.h>

#include "core/GlobalData.h"
#include "core/Utilities.h"
#include "core/Workspace.h"
#include "docking/AutoHideToolBar.h"
#include "docking/DockBar.h"
#include "docking/DockingControlBar.h"
#include "docking/DockManager.h"
#include "docking/MiniFrameWnd.h"
#include "frames/FrameHelper.h"
#include "frames/FrameWnd.h"
#include "toolbars/LibraryResourceScope.h"
#include "toolbars/ToolBar.h"
#include "toolbars/ToolbarButton.h"

namespace
{
constexpr UINT kIdsCloseFullScreen = 17025;
constexpr UINT kIdsFullScreen = 17026;
constexpr LPCWSTR kSeparateProfile = L"FullScreeenState";
constexpr int kToolBarOffset = 100;
constexpr int kAutoHideStrip = 2;
// Where floating bars wait while the frame is in full-screen mode, so that the layout saved meanwhile stays usable.
const CRect kParkedFloatRect(300, 200, 500, 500);

BOOL RedrawLocked()
{
    return !GetGlobalData()->m_bIsWin8OrLater;
}

void ParkFloatingBar(CKVXPBaseControlBar* pBar)
{
    CKVXPMiniFrameWnd* pMiniFrame = pBar->GetParentMiniFrame();
    if (pMiniFrame != nullptr && pBar->IsFloating())
    {
        pMiniFrame->SetWindowPos(nullptr, kParkedFloatRect.left, kParkedFloatRect.top, kParkedFloatRect.Width(),
                                 kParkedFloatRect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

BOOL HasAutoHideBar(UINT uEdge, const RECT& rectMonitor)
{
    APPBARDATA abd = {};
    abd.cbSize = sizeof(abd);
    abd.uEdge = uEdge;
    abd.rc = rectMonitor;
    if (reinterpret_cast<HWND>(::SHAppBarMessage(ABM_GETAUTOHIDEBAR, &abd)) == nullptr)
        return FALSE;
    APPBARDATA state = {};
    state.cbSize = sizeof(state);
    return (::SHAppBarMessage(ABM_GETSTATE, &state) & ABS_AUTOHIDE) != 0;
}
} // namespace

BOOL CKVXPFullScreenImpl::s_bSeparateLayout = FALSE;

CKVXPFullScreenImpl::CKVXPFullScreenImpl(CKVXPFrameHelper* pHelper) : m_pHelper(pHelper)
{
}

CKVXPFullScreenImpl::~CKVXPFullScreenImpl()
{
    // The bar's window goes with the frame; only the object is left here.
    if (m_pToolBar != nullptr && ::IsWindow(m_pToolBar->GetSafeHwnd()))
        DestroyFullScreenBar();
    delete m_pToolBar;
    m_pToolBar = nullptr;
}

CKVXPToolBar* CKVXPFullScreenImpl::GetMenuBar(CFrameWnd* /*pFrame*/)
{
    // The menu bar class joins the helper with its own issue; until then frames keep the Windows menu.
    return nullptr;
}

void CKVXPFullScreenImpl::Toggle()
{
    CFrameWnd* pFrame = m_pHelper != nullptr ? m_pHelper->m_pFrame : nullptr;
    if (m_bFullScreen)
        RestoreState(pFrame);
    else
        ShowFullScreen(pFrame);
}

BOOL CKVXPFullScreenImpl::GetMinMaxInfo(MINMAXINFO* lpMMI)
{
    if (!m_bFullScreen || lpMMI == nullptr)
        return FALSE;
    const CRect rect(m_rectFullScreen);
    lpMMI->ptMaxSize = CPoint(rect.Width(), rect.Height());
    lpMMI->ptMaxTrackSize = lpMMI->ptMaxSize;
    return TRUE;
}

CRect CKVXPFullScreenImpl::ComputeFullScreenRect(CFrameWnd* pFrame, CRect* pMonitor) const
{
    MONITORINFO info = {};
    info.cbSize = sizeof(info);
    CRect rect;
    CRect rectMonitor;
    if (::GetMonitorInfoW(::MonitorFromWindow(pFrame->GetSafeHwnd(), MONITOR_DEFAULTTONEAREST), &info))
    {
        rect = info.rcWork;
        rectMonitor = info.rcMonitor;
    }
    else
    {
        ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rect, 0);
        rectMonitor = rect;
    }
    if (pMonitor != nullptr)
        *pMonitor = rectMonitor;

    if (m_bAvoidAutoHideTaskbars)
    {
        if (HasAutoHideBar(ABE_BOTTOM, rectMonitor))
            rect.bottom -= kAutoHideStrip;
        if (HasAutoHideBar(ABE_TOP, rectMonitor))
            rect.top += kAutoHideStrip;
        if (HasAutoHideBar(ABE_LEFT, rectMonitor))
            rect.left += kAutoHideStrip;
        if (HasAutoHideBar(ABE_RIGHT, rectMonitor))
            rect.right -= kAutoHideStrip;
    }
    return rect;
}

void CKVXPFullScreenImpl::HideAllBars(CFrameWnd* pFrame)
{
    m_lstHiddenBars.RemoveAll();
    CKVXPDockManager* pManager = m_pHelper->m_pDockManager;
    if (pManager == nullptr)
        pManager = CKVXPDockManager::FindForFrame(pFrame);

    // The bars of the dock sites and of the mini frames; the dock sites themselves stay.
    CObList lstBars;
    if (pManager != nullptr)
    {
        CObList lstAll;
        pManager->GetBarList(lstAll, TRUE, nullptr, TRUE);
        for (POSITION pos = lstAll.GetHeadPosition(); pos != nullptr;)
        {
            CObject* pObject = lstAll.GetNext(pos);
            if (!pObject->IsKindOf(RUNTIME_CLASS(CKVXPDockBar)))
                lstBars.AddTail(pObject);
        }
        for (POSITION pos = pManager->GetMiniFrames().GetHeadPosition(); pos != nullptr;)
        {
            auto* pMiniFrame = DYNAMIC_DOWNCAST(CKVXPMiniFrameWnd, pManager->GetMiniFrames().GetNext(pos));
            if (pMiniFrame != nullptr && ::IsWindow(pMiniFrame->GetSafeHwnd()))
            {
                if (CWnd* pBar = pMiniFrame->GetControlBar(); pBar != nullptr && lstBars.Find(pBar) == nullptr)
                    lstBars.AddTail(pBar);
            }
        }
    }

    for (POSITION pos = lstBars.GetHeadPosition(); pos != nullptr;)
    {
        auto* pBar = DYNAMIC_DOWNCAST(CKVXPBaseControlBar, lstBars.GetNext(pos));
        const HWND hBar = AfxGetSafeHwnd(pBar);
        if (hBar == nullptr || !::IsWindow(hBar))
            continue;
        // Auto-hide strips follow their panes; bars inside a tab group go with their group; hidden bars stay.
        if (pBar->IsKindOf(RUNTIME_CLASS(CKVXPAutoHideToolBar)) || pBar->IsTabbed() || !pBar->IsBarVisible())
            continue;
        if (auto* pPane = DYNAMIC_DOWNCAST(CKVXPDockingControlBar, pBar); pPane != nullptr && pPane->IsAutoHideMode())
            pPane->SetAutoHideMode(FALSE, CBRS_ALIGN_ANY);
        ParkFloatingBar(pBar);
        pBar->ShowBar(FALSE, FALSE, FALSE);
        m_lstHiddenBars.AddTail(hBar);
    }

    // Toolbars of this frame that the dock manager does not list: only those on a dock bar or a mini frame.
    CObList lstToolBars;
    for (POSITION pos = CKVXPToolBar::GetAllToolbars().GetHeadPosition(); pos != nullptr;)
        lstToolBars.AddTail(CKVXPToolBar::GetAllToolbars().GetNext(pos));
    for (POSITION pos = lstToolBars.GetHeadPosition(); pos != nullptr;)
    {
        auto* pBar = DYNAMIC_DOWNCAST(CKVXPToolBar, lstToolBars.GetNext(pos));
        if (!CKVXPToolBar::IsLiveToolbar(pBar) || pBar->GetTopLevelFrame() != pFrame || !pBar->IsBarVisible() ||
            pBar == m_pToolBar)
            continue;
        CWnd* pParent = pBar->GetParent();
        if (pParent == nullptr ||
            (!pParent->IsKindOf(RUNTIME_CLASS(CKVXPDockBar)) && !pParent->IsKindOf(RUNTIME_CLASS(CKVXPMiniFrameWnd))))
            continue;
        ParkFloatingBar(pBar);
        pBar->ShowBar(FALSE, FALSE, FALSE);
        m_lstHiddenBars.AddTail(pBar->GetSafeHwnd());
    }
}

void CKVXPFullScreenImpl::ShowHiddenBars(CFrameWnd* pFrame)
{
    while (!m_lstHiddenBars.IsEmpty())
    {
        const HWND hBar = m_lstHiddenBars.RemoveHead();
        auto* pBar = DYNAMIC_DOWNCAST(CKVXPBaseControlBar, CWnd::FromHandlePermanent(hBar));
        if (pBar != nullptr && ::IsWindow(hBar) && !pBar->IsBarVisible())
            pBar->ShowBar(TRUE, FALSE, FALSE);
    }
    if (pFrame != nullptr && pFrame->GetSafeHwnd() != nullptr)
        pFrame->RecalcLayout();
}

BOOL CKVXPFullScreenImpl::CreateFullScreenBar(CFrameWnd* pFrame, const CRect& rectMonitor)
{
    auto* pBar = new CKVXPToolBar;
    if (!pBar->CreateToolbar(pFrame, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_HIDE_INPLACE,
                             AFX_IDW_TOOLBAR))
    {
        if (pBar->GetSafeHwnd() != nullptr)
            pBar->DestroyWindow();
        delete pBar;
        return FALSE;
    }
    m_pToolBar = pBar;
    const int d = GetUtilities()->ScaleByDpi(kToolBarOffset, pBar);

    auto* pButton = new CKVXPToolbarButton(
        m_nCommandId, -1, CKVXPLibraryResourceScope::LoadLibraryString(kIdsCloseFullScreen, L"Close Full Screen"));
    pButton->m_bText = TRUE;
    pButton->m_bImage = FALSE;
    pBar->InsertButtonObject(pButton, -1);
    // The bar floats only: it may not dock anywhere.
    pBar->SetEnabledAlignment(0);
    pBar->SetBarFlags(pBar->GetBarFlags() & ~KVXP_CBRS_FLAG_DOCK);
    pBar->SetWindowPos(nullptr, 0, 0, 0, 0,
                       SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    pBar->SetWindowText(CKVXPLibraryResourceScope::LoadLibraryString(kIdsFullScreen, L"Full Screen"));
    pBar->FloatBar(CRect(rectMonitor.left + d, rectMonitor.top + d, rectMonitor.left + 3 * d, rectMonitor.top + 3 * d),
                   KVXP_DM_SHOW, TRUE);
    return TRUE;
}

void CKVXPFullScreenImpl::DestroyFullScreenBar()
{
    CKVXPToolBar* pBar = m_pToolBar;
    m_pToolBar = nullptr;
    if (pBar == nullptr)
        return;
    if (pBar->GetSafeHwnd() != nullptr)
    {
        CKVXPMiniFrameWnd* pMiniFrame = pBar->GetParentMiniFrame();
        const HWND hMiniFrame = AfxGetSafeHwnd(pMiniFrame);
        if (pMiniFrame != nullptr)
            pMiniFrame->RemoveControlBar(pBar);
        if (CKVXPDockManager* pManager = pBar->GetDockManagerOfSite())
            pManager->RemoveBar(pBar);
        pBar->DestroyWindow();
        if (hMiniFrame != nullptr && ::IsWindow(hMiniFrame))
            ::DestroyWindow(hMiniFrame);
    }
    delete pBar;
}

void CKVXPFullScreenImpl::ShowFullScreen(CFrameWnd* pFrame)
{
    if (!IsEnabled())
        return;
    m_bMenuBarWasVisible = FALSE;
    // Entering twice would save the full-screen layout as the normal one.
    if (m_bFullScreen || pFrame == nullptr || pFrame->GetSafeHwnd() == nullptr)
        return;
    // The MDI frame joins with its own class; any other frame must be the library's SDI frame.
    auto* pSdiFrame = DYNAMIC_DOWNCAST(CKVXPFrameWnd, pFrame);
    if (pSdiFrame == nullptr || pSdiFrame->GetDockManager()->IsPrintPreviewMode())
        return;

    pFrame->GetWindowRect(&m_rectSaved);

    CKVXPWorkspace* pWorkspace = GetWorkspace();
    if (pWorkspace != nullptr)
    {
        m_strProfile = pWorkspace->GetRegistryBase();
        pWorkspace->SaveState(m_strProfile, m_pHelper);
        if (s_bSeparateLayout)
            pWorkspace->CleanState(kSeparateProfile);
    }

    const BOOL bWasZoomed = pFrame->IsZoomed();
    if (RedrawLocked())
        pFrame->SendMessage(WM_SETREDRAW, FALSE, 0);

    HideAllBars(pFrame);

    m_pHelper->RemoveFrameStyles(FALSE, 3);
    CRect rectMonitor;
    m_rectFullScreen = ComputeFullScreenRect(pFrame, &rectMonitor);

    if (m_bShowToolBar && !CreateFullScreenBar(pFrame, rectMonitor))
    {
        // Without its close button the mode would strand the frame: the normal frame comes back instead.
        m_pHelper->RemoveFrameStyles(TRUE, 3);
        if (pWorkspace != nullptr)
        {
            pWorkspace->m_bRestoringFullScreen = TRUE;
            pWorkspace->LoadState(m_strProfile, m_pHelper);
            pWorkspace->m_bRestoringFullScreen = FALSE;
        }
        ShowHiddenBars(pFrame);
        if (RedrawLocked())
            pFrame->SendMessage(WM_SETREDRAW, TRUE, 0);
        pFrame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
        return;
    }

    m_bFullScreen = TRUE;
    if (bWasZoomed)
        pFrame->ShowWindow(SW_SHOWNORMAL);
    const CRect rect(m_rectFullScreen);
    pFrame->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER);

    if (RedrawLocked())
        pFrame->SendMessage(WM_SETREDRAW, TRUE, 0);
    if (bWasZoomed)
        pFrame->ShowWindow(SW_SHOWMAXIMIZED);
    pFrame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    pFrame->SetFocus();
    if (pWorkspace != nullptr)
        pWorkspace->m_bFullScreen = TRUE;
}

void CKVXPFullScreenImpl::RestoreState(CFrameWnd* pFrame)
{
    CKVXPWorkspace* pWorkspace = GetWorkspace();
    if (!IsEnabled())
    {
        if (pWorkspace != nullptr)
            pWorkspace->m_bFullScreen = FALSE;
        return;
    }
    if (!m_bFullScreen || pFrame == nullptr || pFrame->GetSafeHwnd() == nullptr)
        return;

    DestroyFullScreenBar();
    m_bFullScreen = FALSE;

    const CRect rectSaved(m_rectSaved);
    pFrame->SetWindowPos(nullptr, rectSaved.left, rectSaved.top, rectSaved.Width(), rectSaved.Height(),
                         SWP_NOZORDER);
    if (RedrawLocked())
        pFrame->SendMessage(WM_SETREDRAW, FALSE, 0);

    if (pWorkspace != nullptr)
        pWorkspace->m_bRestoringFullScreen = TRUE;
    m_pHelper->RemoveFrameStyles(TRUE, 3);
    if (pWorkspace != nullptr)
        pWorkspace->LoadState(m_strProfile, m_pHelper);
    // The saved docking layout does not bring panes and toolbars back yet; the bars hidden on entering are shown.
    ShowHiddenBars(pFrame);

    if (RedrawLocked())
        pFrame->SendMessage(WM_SETREDRAW, TRUE, 0);
    pFrame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);

    m_pHelper->OnChangeVisualManager();

    if (pWorkspace != nullptr)
    {
        pWorkspace->m_bRestoringFullScreen = FALSE;
        pWorkspace->m_bFullScreen = FALSE;
    }
    pFrame->SetFocus();
}

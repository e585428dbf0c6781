#include "mfc/mfc.h"

#include "frames/FrameHelper.h"

#include <shellapi.h>

#include <vector>

#include "core/CaptionAccessibleObject.h"
#include "core/GlobalData.h"
#include "core/WinApp.h"
#include "customize/KeyboardManager.h"
#include "docking/DockManager.h"
#include "docking/MiniFrameWnd.h"
#include "frames/FrameShadow.h"
#include "themes/VisualManager.h"
#include "toolbars/MenuBar.h"  // Menu bar
#include "toolbars/PopupMenu.h"
#include "toolbars/PopupMenuBar.h"
#include "toolbars/ToolBar.h"
#include "toolbars/ToolbarButton.h"

const UINT KVXM_ONPROCESSKEYBOARDACCELERATOR = ::RegisterWindowMessageW(L"KVXM_ONPROCESSKEYBOARDACCELERATOR");
const UINT KVXM_ONAFTERUPDATECAPTION = ::RegisterWindowMessageW(L"KVXM_ONAFTERUPDATECAPTION");
const UINT KVXM_PRECLOSEFRAME = ::RegisterWindowMessageW(L"KVXM_PRECLOSEFRAME");
const UINT KVXTOOLBAR_CREATE = ::RegisterWindowMessageW(L"KVXTOOLBAR_CREATE");
const UINT KVXTOOLBAR_DELETE = ::RegisterWindowMessageW(L"KVXTOOLBAR_DELETE");

CKVXPFrameHelper::CKVXPFrameHelper(CFrameWnd* pFrame)
    : m_lstUserToolbars(10),
      m_lstTearOffBars(10),
      m_pFrame(pFrame),
      m_pUserToolbarClass(RUNTIME_CLASS(CKVXPToolBar)),
      m_bIsMDIChild(pFrame != nullptr && pFrame->IsKindOf(RUNTIME_CLASS(CMDIChildWnd)))
{
    CKVXPVisualManager* pManager = CKVXPVisualManager::GetCurrent();
    m_bOwnerDrawnNc = pManager->IsNcAreaOwnerDrawn();
    m_bOwnerDrawnCaption = pManager->IsOwnerDrawnCaption();
}

CKVXPFrameHelper::~CKVXPFrameHelper()
{
    while (!m_lstUserToolbars.IsEmpty())
        delete m_lstUserToolbars.RemoveHead();
    while (!m_lstTearOffBars.IsEmpty())
        delete m_lstTearOffBars.RemoveHead();
    RemoveCustomCaptionButtons();
    RemoveCaptionButtons();
    delete m_pFrameShadow;
    m_pFrameShadow = nullptr;
    if (m_hwndNavigator != nullptr && ::IsWindow(m_hwndNavigator))
        ::DestroyWindow(m_hwndNavigator);
}

// ---- creation and life cycle ----

void CKVXPFrameHelper::OnLoadFrame()
{
    UINT nSystemDpi = 96;
    if (HDC hdcScreen = ::GetDC(nullptr))
    {
        nSystemDpi = static_cast<UINT>(::GetDeviceCaps(hdcScreen, LOGPIXELSX));
        ::ReleaseDC(nullptr, hdcScreen);
    }

    if (CKVXPWorkspace* pWorkspace = GetWorkspace(); pWorkspace != nullptr && OwnsSavedState())
        LoadSavedState(*pWorkspace);

    const HWND hWndFrame = AfxGetSafeHwnd(m_pFrame);
    if (hWndFrame == nullptr)
        return;
    CKVXPImageStrip::SetRightToLeft((::GetWindowLongW(hWndFrame, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0);
    if (::GetMenu(hWndFrame) != nullptr)
        m_bHasWin32Menu = TRUE;

    if (GetGlobalData()->GetWindowDpi(hWndFrame) == nSystemDpi)
        NotifyMiniFramesDpiChanged();
    else
        OnDpiChanged(GetGlobalData()->GetWindowDpi(hWndFrame), nullptr);
}

// The theme, the bars and the placement each change the frame's layout; a hidden frame is laid out once, after
// all of them.
void CKVXPFrameHelper::LoadSavedState(CKVXPWorkspace& workspace)
{
    {
        CKVXPDockLayoutLock lock;
        workspace.LoadState(nullptr, this);
    }
    if (m_pFrame != nullptr && m_pFrame->GetSafeHwnd() != nullptr)
        m_pFrame->RecalcLayout();
}

void CKVXPFrameHelper::OnCloseFrame()
{
    delete m_pCaptionToolTip;
    m_pCaptionToolTip = nullptr;
    // The saved state is the bars' own: a menu still open would be saved half torn down.
    CloseOpenPopupMenu();
    if (m_pBackstageView != nullptr && ::IsWindow(m_pBackstageView->GetSafeHwnd()))
    {
        if (CFrameWnd* pTop = m_pBackstageView->GetTopLevelFrame())
            pTop->SetFocus();
        m_pBackstageView->SendMessage(WM_CLOSE);
    }

    CKVXPWorkspace* pWorkspace = GetWorkspace();
    if (pWorkspace != nullptr && OwnsSavedState())
    {
        // Full-screen mode: the normal layout is what gets saved.
        if (m_fullScreen.IsFullScreen() && ::IsWindow(AfxGetSafeHwnd(m_pFrame)))
            m_fullScreen.RestoreState(m_pFrame);
        pWorkspace->SaveState(nullptr, this);
        StoreWindowPlacement();
    }
}

void CKVXPFrameHelper::CloseOpenPopupMenu()
{
    CKVXPPopupMenu* pPopup = CKVXPPopupMenu::GetCurrentPopup();
    if (pPopup == nullptr || pPopup->GetSafeHwnd() == nullptr)
        return;
    // From the deepest popup up: a sub-menu unlinks itself from its parent before the parent goes, whereas a
    // parent destroyed first would destroy its open sub-menu while that one still points into it.
    std::vector<HWND> chain;
    for (; pPopup != nullptr && pPopup->GetSafeHwnd() != nullptr; pPopup = pPopup->GetParentPopup())
        chain.push_back(pPopup->GetSafeHwnd());
    if (CWnd::FromHandle(::GetAncestor(chain.back(), GA_ROOTOWNER)) != m_pFrame)
        return;
    for (const HWND hWndPopup : chain)
    {
        if (::IsWindow(hWndPopup))
            ::SendMessageW(hWndPopup, WM_CLOSE, 0, 0);
    }
}

BOOL CKVXPFrameHelper::OnShowPopupMenu(CKVXPPopupMenu* pPopup)
{
    CKVXPPopupMenuBar* pItems = pPopup != nullptr ? pPopup->GetMenuBar() : nullptr;
    if (pItems == nullptr)
        return TRUE;
    if (m_nToolbarsMenuCmd != 0 && pItems->FindCommandIndex(m_nToolbarsMenuCmd) >= 0 && m_pDockManager != nullptr)
    {
        if (CKVXPToolBar::IsCustomizeMode())
            return FALSE;
        CMenu menuBars;
        if (menuBars.CreatePopupMenu())
        {
            m_pDockManager->BuildBarsMenu(menuBars, m_nToolbarsMenuOption != 0);
            pItems->FillFromMenuHandle(menuBars.GetSafeHmenu(), TRUE);
            m_pDockManager->OnBarsMenuShown();
        }
    }
    if (m_nThemeMenuCmd != 0 && pItems->FindCommandIndex(m_nThemeMenuCmd) >= 0)
    {
        if (CKVXPToolBar::IsCustomizeMode())
            return FALSE;
        auto* pApp = DYNAMIC_DOWNCAST(CKVXPWinApp, AfxGetApp());
        if (const HMENU hThemes = pApp != nullptr ? pApp->GetThemeMenu(nullptr) : nullptr)
            pItems->FillFromMenuHandle(hThemes, TRUE);
    }
    CKVXPPopupMenu::SetCurrentPopup(pPopup);
    return TRUE;
}

void CKVXPFrameHelper::OnDestroyFrame()
{
    delete m_pCaptionToolTip;
    m_pCaptionToolTip = nullptr;
    CKVXPCaptionAccessibleObject::ReleaseForOwner(m_pAccessibleCaption);
}

// ---- message pre-translation ----

BOOL AFXAPI CKVXPFrameHelper::IsPlainF1KeyDown(const MSG* pMsg)
{
    return pMsg != nullptr && pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_F1 &&
           (pMsg->lParam & (1 << 30)) == 0 && ::GetKeyState(VK_SHIFT) >= 0 && ::GetKeyState(VK_CONTROL) >= 0 &&
           ::GetKeyState(VK_MENU) >= 0;
}

namespace
{
void SendKeyToTree(HWND hWnd, UINT nKey)
{
    ::SendMessageW(hWnd, WM_KEYDOWN, nKey, 0);
    for (HWND hChild = ::GetWindow(hWnd, GW_CHILD); hChild != nullptr && ::IsWindow(hWnd);
         hChild = ::GetWindow(hChild, GW_HWNDNEXT))
        SendKeyToTree(hChild, nKey);
}
} // namespace

UINT CKVXPFrameHelper::FindAcceleratorCommand(UINT nKey, BYTE fModifiers) const
{
    if (m_pFrame == nullptr)
        return 0;
    const WORD key = static_cast<WORD>(nKey);
    const BYTE fVirt = static_cast<BYTE>(FVIRTKEY | fModifiers);
    if (const UINT nCmd = CKVXPKeyboardManager::FindCommandForKey(key, fVirt, m_pFrame, TRUE); nCmd != 0)
        return nCmd;
    CFrameWnd* pChild = m_pFrame->GetActiveFrame();
    if (pChild == nullptr || pChild == m_pFrame)
        return 0;
    return CKVXPKeyboardManager::FindCommandForKey(key, fVirt, pChild, FALSE);
}

BOOL CKVXPFrameHelper::ProcessKeyboard(int nKey, BOOL* pbProcessAccel)
{
    if (nKey == 0)
        return FALSE;
    if (m_hwndNavigator != nullptr && ::IsWindow(m_hwndNavigator))
    {
        SendKeyToTree(m_hwndNavigator, static_cast<UINT>(nKey));
        return TRUE;
    }

    const HWND hWndFrame = AfxGetSafeHwnd(m_pFrame);
    if (hWndFrame == nullptr || !::IsWindowEnabled(hWndFrame))
        return FALSE;
    if (pbProcessAccel != nullptr)
        *pbProcessAccel = TRUE;

    if (CKVXPPopupMenu* pPopup = CKVXPPopupMenu::GetCurrentPopup(); pPopup != nullptr && pPopup->GetSafeHwnd() != nullptr)
    {
        if (pbProcessAccel != nullptr)
            *pbProcessAccel = FALSE;
        return SendKeyToPopupMenu(pPopup, nKey);
    }

    if (::IsIconic(hWndFrame))
    {
        // A minimised frame keeps its keys from the library until its main window can take them.
        return TRUE;
    }
    if (CKVXPToolBar::IsCustomizeMode())
        return FALSE;

    BOOL bEditMode = FALSE;
    const CObList& lstToolbars = CKVXPToolBar::GetAllToolbars();
    for (POSITION pos = lstToolbars.GetHeadPosition(); pos != nullptr && !bEditMode;)
    {
        auto* pBar = DYNAMIC_DOWNCAST(CKVXPToolBar, lstToolbars.GetNext(pos));
        if (pBar == nullptr || !CKVXPToolBar::IsLiveToolbar(pBar))
            continue;
        const CObList& lstButtons = pBar->GetButtons();
        for (POSITION posButton = lstButtons.GetHeadPosition(); posButton != nullptr;)
        {
            auto* pButton = DYNAMIC_DOWNCAST(CKVXPToolbarButton, lstButtons.GetNext(posButton));
            if (pButton != nullptr && pButton->ControlHasFocus())
            {
                bEditMode = TRUE;
                break;
            }
        }
    }

    BYTE fModifiers = 0;
    if (::GetAsyncKeyState(VK_CONTROL) & 0x8000)
        fModifiers |= FCONTROL;
    if (::GetAsyncKeyState(VK_MENU) & 0x8000)
        fModifiers |= FALT;
    if (::GetAsyncKeyState(VK_SHIFT) & 0x8000)
        fModifiers |= FSHIFT;

    if (!bEditMode)
    {
        if (const UINT nCmd = FindAcceleratorCommand(static_cast<UINT>(nKey), fModifiers); nCmd != 0)
            return ::SendMessageW(hWndFrame, KVXM_ONPROCESSKEYBOARDACCELERATOR, nCmd, 0) != 0;
    }

    if (m_pBackstageView != nullptr && ::IsWindow(m_pBackstageView->GetSafeHwnd()) && nKey == VK_ESCAPE)
    {
        if (CFrameWnd* pTop = m_pBackstageView->GetTopLevelFrame())
            pTop->SetFocus();
        m_pBackstageView->SendMessage(WM_CLOSE);
        return TRUE;
    }

    // Menu bar: Alt with a character opens the menu bar entry it names.
    if (fModifiers == FALT && nKey != VK_MENU && ProcessMenuBarMnemonic(static_cast<UINT>(nKey)))
        return TRUE;

    if (bEditMode && pbProcessAccel != nullptr)
        *pbProcessAccel = FALSE;
    return FALSE;
}

namespace
{
BOOL IsFocusInPopupMenu(const CKVXPPopupMenu* pPopup)
{
    const HWND hWndPopup = pPopup->GetSafeHwnd();
    const HWND hWndFocus = ::GetFocus();
    return hWndFocus != nullptr && (hWndFocus == hWndPopup || ::IsChild(hWndPopup, hWndFocus));
}
} // namespace

// The keys of an open popup menu are its own while the focus stays outside it.
BOOL CKVXPFrameHelper::SendKeyToPopupMenu(CKVXPPopupMenu* pPopup, int nKey)
{
    const BOOL bFocusInside = IsFocusInPopupMenu(pPopup);
    if (pPopup->IsMiniToolbar())
    {
        if (bFocusInside || nKey == VK_CONTROL || nKey == VK_SHIFT)
            return FALSE;
        pPopup->SendMessage(WM_CLOSE);
        return FALSE;
    }
    if (bFocusInside)
        return FALSE;
    const BOOL bListMode = pPopup->IsDropDownListMode();
    if (!(pPopup->HasEditField() && pPopup->IsFocusInEditField()))
        pPopup->SendMessage(WM_KEYDOWN, static_cast<WPARAM>(nKey));
    if (!bListMode)
        return TRUE;
    CKVXPPopupMenu* pNow = CKVXPPopupMenu::GetCurrentPopup();
    return pNow == nullptr || pNow->GetSafeHwnd() == nullptr || ::GetFocus() != pNow->GetSafeHwnd();
}

BOOL CKVXPFrameHelper::ProcessMouseClick(UINT nMsg, CPoint ptScreen, HWND hWndTarget)
{
    if (CKVXPMenuBar* pMenuBar = m_pMenuBar; pMenuBar != nullptr && pMenuBar->GetSafeHwnd() != nullptr)
    {
        CRect rectBar;
        pMenuBar->GetWindowRect(rectBar);
        if (pMenuBar->GetDroppedMenuButton() == nullptr && (nMsg == WM_NCLBUTTONDOWN || !rectBar.PtInRect(ptScreen)))
            pMenuBar->HideIfShownOnDemand();
        if (hWndTarget != pMenuBar->GetSafeHwnd() && ::GetFocus() == pMenuBar->GetSafeHwnd() &&
            !CKVXPToolBar::IsCustomizeMode() && pMenuBar->GetDroppedMenuButton() == nullptr)
            pMenuBar->DeactivateBar();
    }

    CKVXPPopupMenu* pPopup = CKVXPPopupMenu::GetCurrentPopup();
    if (CKVXPToolBar::IsCustomizeMode() || pPopup == nullptr || pPopup->GetSafeHwnd() == nullptr)
        return FALSE;
    switch (pPopup->HitTestScreen(ptScreen))
    {
    case CKVXPPopupMenu::HIT_RIGHT_SHADOW:
    case CKVXPPopupMenu::HIT_BOTTOM_SHADOW:
        pPopup->SendMessage(WM_CLOSE);
        m_pFrame->SetFocus();
        return TRUE;
    case CKVXPPopupMenu::HIT_OUTSIDE:
        return ClickOutsidePopupMenu(pPopup, ptScreen, hWndTarget);
    default:
        return FALSE;
    }
}

BOOL CKVXPFrameHelper::ClickOutsidePopupMenu(CKVXPPopupMenu* pPopup, CPoint ptScreen, HWND hWndTarget)
{
    CRect rectItem;
    CWnd* pItemBar = pPopup->GetOwnerItemRect(rectItem);
    auto* pItemMenuBar = DYNAMIC_DOWNCAST(CKVXPPopupMenuBar, pItemBar);
    if (pItemBar != nullptr && pItemBar->GetSafeHwnd() != nullptr)
    {
        pItemBar->ClientToScreen(rectItem);
        if (rectItem.PtInRect(ptScreen))
        {
            // A second click on the item that opened the popup closes it.
            if (pItemMenuBar == nullptr || pItemMenuBar->ClosesOnOwnerClick())
                pPopup->SendMessage(WM_CLOSE);
            return TRUE;
        }
        if (pItemMenuBar != nullptr && !pItemMenuBar->ClosesOnOwnerClick())
        {
            pItemMenuBar->CloseDelayedSubMenu();
            if (CKVXPPopupMenu* pHolder = pItemMenuBar->GetHostPopup(); pHolder != nullptr)
            {
                switch (pHolder->HitTestScreen(ptScreen))
                {
                case CKVXPPopupMenu::HIT_OUTSIDE:
                    break;
                case CKVXPPopupMenu::HIT_RIGHT_SHADOW:
                case CKVXPPopupMenu::HIT_BOTTOM_SHADOW:
                    pHolder->SendMessage(WM_CLOSE);
                    m_pFrame->SetFocus();
                    return TRUE;
                default:
                    return FALSE;
                }
            }
        }
    }

    const BOOL bPassesClick = pPopup->PassesClosingClick();
    pPopup->SendMessage(WM_CLOSE);
    if (const HWND hWndFocus = ::GetFocus(); hWndFocus != nullptr &&
                                             DYNAMIC_DOWNCAST(CKVXPToolBar, CWnd::FromHandlePermanent(hWndFocus)) != nullptr)
        m_pFrame->SetFocus();
    if (bPassesClick)
    {
        auto* pTargetBar = DYNAMIC_DOWNCAST(CKVXPPopupMenuBar, CWnd::FromHandlePermanent(hWndTarget));
        return pTargetBar != nullptr && pTargetBar->SwallowsClosingClick();
    }
    return DYNAMIC_DOWNCAST(CView, CWnd::FromHandlePermanent(::WindowFromPoint(ptScreen))) != nullptr;
}

BOOL CKVXPFrameHelper::ProcessMouseMove(CPoint ptScreen)
{
    CKVXPPopupMenu* pPopup = CKVXPPopupMenu::GetCurrentPopup();
    if (pPopup == nullptr || pPopup->GetSafeHwnd() == nullptr || CKVXPToolBar::IsCustomizeMode() ||
        pPopup->IsFocusWithin() || pPopup->IsMiniToolbar())
        return FALSE;
    CRect rect;
    pPopup->GetWindowRect(rect);
    if (rect.PtInRect(ptScreen))
        return FALSE;
    // The bars of the popup chain keep their hover tracking: moving to another menu-bar title switches menus.
    for (CKVXPPopupMenu* pLevel = pPopup; pLevel != nullptr; pLevel = pLevel->GetParentPopup())
    {
        CRect rectItem;
        if (CWnd* pBar = pLevel->GetOwnerItemRect(rectItem); pBar != nullptr && pBar->GetSafeHwnd() != nullptr)
        {
            pBar->GetWindowRect(rect);
            if (rect.PtInRect(ptScreen))
                return FALSE;
        }
        if (pLevel != pPopup && pLevel->GetSafeHwnd() != nullptr)
        {
            pLevel->GetWindowRect(rect);
            if (rect.PtInRect(ptScreen))
                return FALSE;
        }
    }
    return TRUE;
}

BOOL CKVXPFrameHelper::ProcessMouseWheel(WPARAM wParam, LPARAM lParam)
{
    if (CKVXPPopupMenu* pPopup = CKVXPPopupMenu::GetCurrentPopup(); pPopup != nullptr && pPopup->GetSafeHwnd() != nullptr)
    {
        if (pPopup->IsMiniToolbar() && !IsFocusInPopupMenu(pPopup))
            pPopup->SendMessage(WM_CLOSE);
        return TRUE;
    }
    const HWND hWndFrame = AfxGetSafeHwnd(m_pFrame);
    if (hWndFrame == nullptr || !::IsWindowEnabled(hWndFrame))
        return FALSE;
    if (m_pBackstageView != nullptr && ::IsWindow(m_pBackstageView->GetSafeHwnd()))
        return m_pBackstageView->SendMessage(WM_MOUSEWHEEL, wParam, lParam) != 0;
    return FALSE;
}

void CKVXPFrameHelper::RelayToolTipEvent(const MSG* pMsg)
{
    if (pMsg == nullptr || m_pCaptionToolTip == nullptr || !::IsWindow(m_pCaptionToolTip->GetSafeHwnd()))
        return;
    switch (pMsg->message)
    {
    case WM_NCMOUSEMOVE:
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONUP:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONUP:
    case WM_NCMBUTTONDOWN:
    case WM_NCMBUTTONUP:
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_MOUSEMOVE:
        break;
    default:
        return;
    }
    if (m_pFrame == nullptr || !CKVXPVisualManager::GetCurrent()->IsWindowActive(m_pFrame))
        return;
    MSG msg = *pMsg;
    m_pCaptionToolTip->SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&msg));
}

// ---- panes, windows and overlays ----

BOOL CKVXPFrameHelper::CycleFocusPanes(BOOL bPrevious, CFrameWnd* pFrame)
{
    if (m_pBackstageView != nullptr && ::IsWindow(m_pBackstageView->GetSafeHwnd()))
        return TRUE;
    const HWND hWndFocus = ::GetFocus();
    if (m_pDockManager == nullptr || hWndFocus == nullptr || pFrame == nullptr)
        return FALSE;

    CArray<HWND, HWND> cycle;
    CView* pView = pFrame->GetActiveView();
    cycle.Add(pView != nullptr && pView->GetSafeHwnd() != nullptr ? pView->GetSafeHwnd() : pFrame->GetSafeHwnd());

    const CObList& lstBars = m_pDockManager->GetBars();
    for (POSITION pos = lstBars.GetHeadPosition(); pos != nullptr;)
    {
        // Toolbars never keep the keyboard focus; every other bar of the layout does.
        auto* pBar = DYNAMIC_DOWNCAST(CKVXPBaseControlBar, lstBars.GetNext(pos));
        if (pBar != nullptr && !pBar->IsKindOf(RUNTIME_CLASS(CKVXPBaseToolBar)) && pBar->GetSafeHwnd() != nullptr &&
            pBar->IsWindowVisible() && pBar->IsWindowEnabled())
            cycle.Add(pBar->GetSafeHwnd());
    }
    if (cycle.GetSize() <= 1)
        return FALSE;

    INT_PTR iCurrent = 0;
    for (INT_PTR i = 0; i < cycle.GetSize(); ++i)
    {
        if (cycle[i] == hWndFocus || ::IsChild(cycle[i], hWndFocus))
        {
            iCurrent = i;
            break;
        }
    }
    const INT_PTR nCount = cycle.GetSize();
    const INT_PTR iNext = bPrevious ? (iCurrent + nCount - 1) % nCount : (iCurrent + 1) % nCount;
    ::SetFocus(cycle[iNext]);
    return TRUE;
}

void CKVXPFrameHelper::SendToViews(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    if (m_pFrame == nullptr)
        return;
    CView* pActive = m_pFrame->GetActiveView();
    if (pActive == nullptr || pActive->GetSafeHwnd() == nullptr)
        return;
    if (CDocument* pDoc = pActive->GetDocument())
    {
        for (POSITION pos = pDoc->GetFirstViewPosition(); pos != nullptr;)
        {
            CView* pView = pDoc->GetNextView(pos);
            if (pView != pActive && pView != nullptr && pView->GetSafeHwnd() != nullptr)
                pView->SendMessage(nMsg, wParam, lParam);
        }
    }
    if (::IsWindow(pActive->GetSafeHwnd()))
        pActive->SendMessage(nMsg, wParam, lParam);
}

HICON AFXAPI CKVXPFrameHelper::GetFileIcon(const CString& strPath)
{
    SHFILEINFOW info = {};
    if (::SHGetFileInfoW(strPath, 0, &info, sizeof(info), SHGFI_ICON | SHGFI_SHELLICONSIZE) == 0)
        return nullptr;
    return info.hIcon;
}

// Full-screen mode

void CKVXPFrameHelper::RemoveFrameStyles(BOOL bRestore, UINT nFlags)
{
    const HWND hWnd = AfxGetSafeHwnd(m_pFrame);
    if (hWnd == nullptr)
        return;
    constexpr UINT kSwp = SWP_FRAMECHANGED | SWP_SHOWWINDOW;
    if (bRestore)
    {
        if (m_nRemovedStyle != 0)
        {
            m_bStyleRestorePending = TRUE;
            m_pFrame->ModifyStyle(0, static_cast<DWORD>(m_nRemovedStyle), kSwp);
            m_nRemovedStyle = 0;
        }
        return;
    }

    m_nRemovedStyle = 0;
    const DWORD dwStyle = static_cast<DWORD>(::GetWindowLongW(hWnd, GWL_STYLE));
    DWORD dwRemove = 0;
    if ((nFlags & 2) != 0)
    {
        if ((dwStyle & WS_BORDER) != 0 || m_bThickFrame)
            dwRemove |= WS_BORDER;
        if ((dwStyle & WS_THICKFRAME) != 0)
            dwRemove |= WS_THICKFRAME;
    }
    if ((nFlags & 1) != 0)
    {
        if ((dwStyle & WS_CAPTION) == WS_CAPTION || m_bHadCaption)
            dwRemove |= WS_CAPTION;
        if ((dwStyle & WS_SYSMENU) != 0)
            dwRemove |= WS_SYSMENU;
    }
    if (dwRemove == 0)
        return;
    m_nRemovedStyle = static_cast<int>(dwRemove);
    m_bStyleRestorePending = TRUE;
    m_pFrame->ModifyStyle(dwRemove, 0, kSwp);
}

// ---------------------------------------------------------------------------------------------------------------
// Menu bar

void CKVXPFrameHelper::SetMenuBar(CKVXPMenuBar* pMenuBar)
{
    m_pMenuBar = pMenuBar;
    const HWND hWndFrame = AfxGetSafeHwnd(m_pFrame);
    if (pMenuBar == nullptr || hWndFrame == nullptr)
        return;
    HMENU hMenu = ::GetMenu(hWndFrame);
    if (hMenu == nullptr)
        hMenu = m_pFrame->m_hMenuDefault;
    m_hDefaultMenu = hMenu;
    pMenuBar->OnDefaultMenuReloaded(hMenu);
    pMenuBar->CreateFromMenu(hMenu, TRUE, FALSE);
    ::SetMenu(hWndFrame, nullptr);
    m_bHasWin32Menu = FALSE;
    pMenuBar->SetDefaultMenuResId(m_nIDResource);
}

BOOL CKVXPFrameHelper::OnSysKeyUp(UINT nKey, LPARAM /*lParam*/)
{
    const HWND hWndBar = AfxGetSafeHwnd(reinterpret_cast<CWnd*>(m_pMenuBar));
    const BOOL bMenuKey =
        nKey == VK_MENU || (nKey == VK_F10 && ::GetKeyState(VK_SHIFT) >= 0 && ::GetKeyState(VK_CONTROL) >= 0);
    if (hWndBar == nullptr || !bMenuKey || CKVXPToolBar::IsCustomizeMode())
        return CKVXPPopupMenu::GetCurrentPopup() != nullptr;
    // Every supported system counts a released menu key as a keyboard activation.
    if (::IsWindowVisible(hWndBar))
    {
        if (::GetFocus() == hWndBar)
            m_pFrame->SetFocus();
        else
            m_pMenuBar->SetFocus();
        return TRUE;
    }
    if (m_pMenuBar->IsMenuModeActive() && !IsFullScreenMode() &&
        (m_pDockManager == nullptr || !m_pDockManager->IsPrintPreviewMode()))
    {
        m_pMenuBar->ShowBar(TRUE, FALSE, TRUE);
        m_pMenuBar->SetFocus();
        m_pMenuBar->m_bShownOnDemand = TRUE;
        return TRUE;
    }
    return CKVXPPopupMenu::GetCurrentPopup() != nullptr;
}

BOOL CKVXPFrameHelper::ProcessMenuBarMnemonic(UINT nChar)
{
    const HWND hWndBar = AfxGetSafeHwnd(reinterpret_cast<CWnd*>(m_pMenuBar));
    if (hWndBar == nullptr || (m_pDockManager != nullptr && m_pDockManager->IsPrintPreviewMode()))
        return FALSE;
    if (::IsWindowVisible(hWndBar))
        return m_pMenuBar->ProcessMnemonic(nChar);
    if (!m_pMenuBar->IsMenuModeActive() || IsFullScreenMode())
        return FALSE;

    m_pFrame->ActivateFrame(-1);
    CKVXPToolbarButton* pButton = nullptr;
    const UINT uiUpper = static_cast<UINT>(
        reinterpret_cast<UINT_PTR>(::CharUpperW(reinterpret_cast<LPWSTR>(static_cast<UINT_PTR>(nChar & 0xFFFF)))));
    if (m_pMenuBar->m_AcceleratorKeys.Lookup(uiUpper & 0xFFFF, pButton) && pButton != nullptr)
    {
        m_pMenuBar->ShowBar(TRUE, FALSE, TRUE);
        m_pMenuBar->SetFocus();
        m_pMenuBar->m_bShownOnDemand = TRUE;
        m_pMenuBar->ProcessMnemonic(nChar);
    }
    return TRUE;
}

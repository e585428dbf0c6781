#include "mfc/mfc.h"

#include "customize/ContextMenuManager.h"

#include <versionhelpers.h>

#include <utility>
#include <vector>

#include "core/Registry.h"
#include "core/Workspace.h"
#include "dialogs/Dialog.h"
#include "toolbars/MenuHash.h"
#include "toolbars/PopupMenu.h"
#include "toolbars/PopupMenuBar.h"
#include "toolbars/ToolbarButton.h"

namespace
{
CKVXPContextMenuManager* g_pContextMenuManager = nullptr;

constexpr UINT kHashSize = 17;
constexpr INT_PTR kBlockSize = 10;
// The temporary bars that carry a context menu's items to and from the registry.
constexpr DWORD kStateBarStyle = 0x50402808;

using ItemKeys = std::vector<std::pair<UINT, CString>>;

ItemKeys KeysOf(const CObList& lstButtons)
{
    ItemKeys keys;
    for (POSITION pos = lstButtons.GetHeadPosition(); pos != nullptr;)
    {
        const auto* pButton = static_cast<const CKVXPToolbarButton*>(lstButtons.GetNext(pos));
        keys.emplace_back(pButton->m_nID, pButton->m_strText);
    }
    return keys;
}

// A copy made from the button's own run-time class, so that derived buttons keep their kind.
CKVXPToolbarButton* CopyOfButton(const CKVXPToolbarButton& button)
{
    CObject* pObject = button.GetRuntimeClass()->CreateObject();
    auto* pCopy = DYNAMIC_DOWNCAST(CKVXPToolbarButton, pObject);
    if (pCopy == nullptr)
    {
        delete pObject;
        return nullptr;
    }
    pCopy->CopyButtonFrom(button);
    return pCopy;
}

void DeleteButtons(CObList* pList)
{
    while (!pList->IsEmpty())
        delete pList->RemoveHead();
    delete pList;
}

// Commands of a popup owned by a themed dialog must be sent to that window itself.
BOOL IsDialogLike(const CWnd* pWnd)
{
    return pWnd != nullptr && pWnd->IsKindOf(RUNTIME_CLASS(CKVXPDialog));
}

CWnd* FirstNonChildAncestor(CWnd* pWnd)
{
    while (pWnd != nullptr && (pWnd->GetStyle() & WS_CHILD) != 0 && pWnd->GetParent() != nullptr)
        pWnd = pWnd->GetParent();
    return pWnd;
}
} // namespace

CKVXPContextMenuManager* AFXAPI GetContextMenuManager()
{
    return g_pContextMenuManager;
}

CKVXPContextMenuManager::CKVXPContextMenuManager()
    : m_mapMenusById(kBlockSize), m_mapMenusByName(kBlockSize), m_mapCustomizedItems(kBlockSize)
{
    m_mapMenusById.InitHashTable(kHashSize);
    m_mapMenusByName.InitHashTable(kHashSize);
    m_mapCustomizedItems.InitHashTable(kHashSize);
    g_pContextMenuManager = this;
}

CKVXPContextMenuManager::~CKVXPContextMenuManager()
{
    for (POSITION pos = m_mapMenusById.GetStartPosition(); pos != nullptr;)
    {
        UINT nId = 0;
        HMENU hMenu = nullptr;
        m_mapMenusById.GetNextAssoc(pos, nId, hMenu);
        if (hMenu != nullptr)
            ::DestroyMenu(hMenu);
    }
    RemoveAllCustomizedItems();
    if (g_pContextMenuManager == this)
        g_pContextMenuManager = nullptr;
    m_mapMenusById.RemoveAll();
    m_mapMenusByName.RemoveAll();
}

// ---------------------------------------------------------------------------------------------
// The tables

BOOL CKVXPContextMenuManager::AddMenu(LPCTSTR lpszName, UINT nMenuResId)
{
    HMENU hExisting = nullptr;
    if (lpszName == nullptr || *lpszName == 0 || m_mapMenusById.Lookup(nMenuResId, hExisting) ||
        m_mapMenusByName.Lookup(lpszName, hExisting))
        return FALSE;
    const LPCTSTR lpszRes = MAKEINTRESOURCE(LOWORD(nMenuResId));
    const HMENU hMenu = ::LoadMenu(AfxFindResourceHandle(lpszRes, RT_MENU), lpszRes);
    if (hMenu == nullptr)
        return FALSE;
    m_mapMenusById.SetAt(nMenuResId, hMenu);
    m_mapMenusByName.SetAt(lpszName, hMenu);
    return TRUE;
}

void CKVXPContextMenuManager::GetMenuNames(CStringList& names) const
{
    names.RemoveAll();
    for (POSITION pos = m_mapMenusByName.GetStartPosition(); pos != nullptr;)
    {
        CString strName;
        HMENU hMenu = nullptr;
        m_mapMenusByName.GetNextAssoc(pos, strName, hMenu);
        names.AddTail(strName);
    }
}

HMENU CKVXPContextMenuManager::GetMenuByName(LPCTSTR lpszName, UINT* pnMenuResId) const
{
    if (pnMenuResId != nullptr)
        *pnMenuResId = 0;
    HMENU hMenu = nullptr;
    if (lpszName == nullptr || !m_mapMenusByName.Lookup(lpszName, hMenu))
        return nullptr;
    if (pnMenuResId == nullptr)
        return hMenu;
    for (POSITION pos = m_mapMenusById.GetStartPosition(); pos != nullptr;)
    {
        UINT nId = 0;
        HMENU hById = nullptr;
        m_mapMenusById.GetNextAssoc(pos, nId, hById);
        if (hById == hMenu)
        {
            *pnMenuResId = nId;
            break;
        }
    }
    return hMenu;
}

const CObList* CKVXPContextMenuManager::GetCustomizedItems(UINT nMenuResId) const
{
    CObList* pList = nullptr;
    return m_mapCustomizedItems.Lookup(nMenuResId, pList) ? pList : nullptr;
}

void CKVXPContextMenuManager::RemoveCustomizedItems(UINT nMenuResId)
{
    CObList* pList = nullptr;
    if (!m_mapCustomizedItems.Lookup(nMenuResId, pList))
        return;
    m_mapCustomizedItems.RemoveKey(nMenuResId);
    DeleteButtons(pList);
}

void CKVXPContextMenuManager::RemoveAllCustomizedItems()
{
    for (POSITION pos = m_mapCustomizedItems.GetStartPosition(); pos != nullptr;)
    {
        UINT nId = 0;
        CObList* pList = nullptr;
        m_mapCustomizedItems.GetNextAssoc(pos, nId, pList);
        DeleteButtons(pList);
    }
    m_mapCustomizedItems.RemoveAll();
}

// ---------------------------------------------------------------------------------------------
// Showing

CKVXPPopupMenu* CKVXPContextMenuManager::CreatePopupObject() const
{
    if (m_pPopupClass != nullptr && m_pPopupClass->IsDerivedFrom(RUNTIME_CLASS(CKVXPPopupMenu)))
    {
        if (CObject* pObject = m_pPopupClass->CreateObject(); pObject != nullptr)
            return static_cast<CKVXPPopupMenu*>(pObject);
    }
    return new CKVXPPopupMenu;
}

CKVXPPopupMenu* CKVXPContextMenuManager::ShowPopupMenu(HMENU hMenu, int x, int y, CWnd* pOwner, BOOL bOwnMessage,
                                                       BOOL bKeepMenuOnNT4, BOOL bRightAlign)
{
    if (!bOwnMessage && IsDialogLike(pOwner))
        return nullptr;

    if (m_bSynchronous)
        bOwnMessage = TRUE;
    else if (!bOwnMessage)
        pOwner = FirstNonChildAncestor(pOwner);

    CKVXPPopupMenu* pPopup = CreatePopupObject();
    // Windows NT 4.0 and earlier let the popup own the menu unless the caller keeps it.
    pPopup->SetAutoDestroyMenu(!bKeepMenuOnNT4 && !::IsWindowsVersionOrGreater(5, 0, 0));
    pPopup->SetRightAlign(bRightAlign);
    pPopup->SetTracked(m_bSynchronous);
    // (-1, -1) asks the popup to open inside its owner and is no position to move.
    if (x != -1 || y != -1)
        y += m_nVerticalOffset;

    if (!m_bKeepOtherPopups)
    {
        if (CKVXPPopupMenu* pActive = CKVXPPopupMenu::GetCurrentPopup(); pActive != nullptr)
            pActive->SendMessage(WM_CLOSE);
    }

    // A popup that fails to come up deletes itself with its window.
    if (!pPopup->CreatePopupWindow(pOwner, x, y, hMenu, FALSE, bOwnMessage))
        return nullptr;
    return pPopup;
}

BOOL CKVXPContextMenuManager::ShowPopupMenu(UINT nMenuResId, int x, int y, CWnd* pOwner, BOOL bOwnMessage,
                                            BOOL bRightAlign)
{
    HMENU hMenu = nullptr;
    if (!m_mapMenusById.Lookup(nMenuResId, hMenu) || hMenu == nullptr)
        return FALSE;
    if (x == -1 && y == -1 && pOwner != nullptr && pOwner->GetSafeHwnd() != nullptr)
    {
        CPoint pt(0, 0);
        pOwner->ClientToScreen(&pt);
        x = pt.x + 5;
        y = pt.y + 5;
    }
    const HMENU hPopupMenu = ::GetSubMenu(hMenu, 0);
    if (hPopupMenu == nullptr)
        return FALSE;
    return ShowPopupMenu(hPopupMenu, x, y, pOwner, bOwnMessage, TRUE, bRightAlign) != nullptr;
}

// ---------------------------------------------------------------------------------------------
// Synchronous tracking

void CKVXPContextMenuManager::CancelTracking()
{
    if (m_bTracking)
        m_bCancel = TRUE;
}

void CKVXPContextMenuManager::SetDialogTrackedPopup(HWND hwndDialog, CKVXPPopupMenu* pPopup)
{
    if (auto* pDialog = DYNAMIC_DOWNCAST(CKVXPDialog, CWnd::FromHandlePermanent(hwndDialog)); pDialog != nullptr)
        pDialog->SetTrackedPopupMenu(pPopup);
}

void CKVXPContextMenuManager::EndTrackingWithoutCommand(HWND hwndPopup, const MSG* pClosingMsg)
{
    if (::IsWindow(hwndPopup))
        ::DestroyWindow(hwndPopup);
    // The click or key that closed the menu still reaches its target.
    if (pClosingMsg != nullptr)
        ::PostMessage(pClosingMsg->hwnd, pClosingMsg->message, pClosingMsg->wParam, pClosingMsg->lParam);
}

UINT CKVXPContextMenuManager::TrackPopupMenu(HMENU hMenu, int x, int y, CWnd* pOwner, BOOL bRightAlign)
{
    CKVXPPopupMenuBar::SetTrackedCommand(0);
    CWinThread* pThread = AfxGetThread();
    if (pThread == nullptr)
        return 0;

    // Every way out, an exception included, leaves the manager ready for the next tracking.
    struct CTrackingScope
    {
        CKVXPContextMenuManager& manager;
        HWND hwndDialog = nullptr;
        ~CTrackingScope()
        {
            SetDialogTrackedPopup(hwndDialog, nullptr);
            manager.m_bSynchronous = FALSE;
            manager.m_bTracking = FALSE;
            manager.m_bCancel = FALSE;
        }
    } scope{*this};
    m_bSynchronous = TRUE;
    m_bTracking = TRUE;
    m_bCancel = FALSE;
    const HWND hwndWatched = m_bWatchOwner ? AfxGetSafeHwnd(pOwner) : nullptr;

    CKVXPPopupMenu* pPopup = ShowPopupMenu(hMenu, x, y, pOwner, IsDialogLike(pOwner), TRUE, bRightAlign);
    const HWND hwndPopup = pPopup != nullptr ? pPopup->GetSafeHwnd() : nullptr;
    // The dialog that hosts the owner closes the popup when the user clicks elsewhere in it.
    if (hwndPopup != nullptr && pOwner != nullptr && pOwner->GetSafeHwnd() != nullptr)
    {
        scope.hwndDialog = ::GetParent(pOwner->GetSafeHwnd());
        SetDialogTrackedPopup(scope.hwndDialog, pPopup);
    }
    m_bSynchronous = FALSE;

    CKVXPWorkspace* pWorkspace = GetWorkspace();
    if (hwndPopup == nullptr || (pWorkspace != nullptr && pWorkspace->RunPopupMenuLoop(pPopup)))
        return hwndPopup != nullptr ? CKVXPPopupMenuBar::GetTrackedCommand() : 0;

    LONG lIdleCount = 0;
    BOOL bLastWasIdleMessage = FALSE;
    while (::IsWindow(hwndPopup))
    {
        MSG msg;
        while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
        {
            if (msg.message == WM_QUIT)
            {
                // The application is ending: it must still see the request once this menu is gone.
                ::PostThreadMessage(::GetCurrentThreadId(), WM_QUIT, msg.wParam, msg.lParam);
                return 0;
            }
            if (!::IsWindow(hwndPopup))
                break;
            if (m_bCancel || (hwndWatched != nullptr && !::IsWindow(hwndWatched)))
            {
                EndTrackingWithoutCommand(hwndPopup, nullptr);
                return 0;
            }
            const BOOL bClosingMessage = msg.message == WM_NCLBUTTONDOWN ||
                                         (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE && m_bCloseOnEscape) ||
                                         (msg.message == WM_RBUTTONDOWN && m_bCloseOnRightClick);
            if (bClosingMessage)
            {
                EndTrackingWithoutCommand(hwndPopup, &msg);
                return 0;
            }
            if (::IsWindow(hwndPopup) && !pThread->PreTranslateMessage(&msg))
            {
                ::TranslateMessage(&msg);
                ::DispatchMessage(&msg);
            }
            if (::IsWindow(hwndPopup) && pPopup->IsIdle())
                pThread->OnIdle(lIdleCount++);
            bLastWasIdleMessage = pThread->IsIdleMessage(&msg);
        }
        if (bLastWasIdleMessage)
            lIdleCount = 0;
        if (!::IsWindow(hwndPopup))
            break;
        // A cancel asked for by the last message's handler does not wait for further input.
        if (m_bCancel)
        {
            EndTrackingWithoutCommand(hwndPopup, nullptr);
            return 0;
        }
        ::WaitMessage();
    }
    return CKVXPPopupMenuBar::GetTrackedCommand();
}

// ---------------------------------------------------------------------------------------------
// Saved state

BOOL CKVXPContextMenuManager::SaveState(LPCTSTR lpszProfile)
{
    CString strPath;
    BuildRegistryPath(&strPath, kRegistrySection, lpszProfile);

    for (POSITION pos = m_mapMenusById.GetStartPosition(); pos != nullptr;)
    {
        UINT nId = 0;
        HMENU hMenu = nullptr;
        m_mapMenusById.GetNextAssoc(pos, nId, hMenu);
        const HMENU hPopupMenu = ::GetSubMenu(hMenu, 0);
        if (hPopupMenu == nullptr)
            continue;

        CKVXPPopupMenuBar bar;
        if (!bar.CreateToolbar(CWnd::GetDesktopWindow(), kStateBarStyle, AFX_IDW_TOOLBAR))
            return FALSE;
        if (g_menuHash.LoadButtons(hPopupMenu, &bar))
        {
            if (const CObList* pItems = GetCustomizedItems(nId); pItems != nullptr && !pItems->IsEmpty())
            {
                bar.RemoveAllButtons();
                for (POSITION posItem = pItems->GetHeadPosition(); posItem != nullptr;)
                    bar.InsertButtonCopy(*static_cast<const CKVXPToolbarButton*>(pItems->GetNext(posItem)));
            }
            if (!bar.SaveBarState(strPath, 0, nId))
                return FALSE;
        }
        bar.DestroyWindow();
    }
    return TRUE;
}

BOOL CKVXPContextMenuManager::LoadState(LPCTSTR lpszProfile)
{
    CString strPath;
    BuildRegistryPath(&strPath, kRegistrySection, lpszProfile);
    CWnd* pMainWnd = AfxGetMainWnd();
    CWnd* pParent = pMainWnd != nullptr && pMainWnd->GetSafeHwnd() != nullptr ? pMainWnd : CWnd::GetDesktopWindow();

    for (POSITION pos = m_mapMenusById.GetStartPosition(); pos != nullptr;)
    {
        UINT nId = 0;
        HMENU hMenu = nullptr;
        m_mapMenusById.GetNextAssoc(pos, nId, hMenu);
        const HMENU hPopupMenu = ::GetSubMenu(hMenu, 0);

        CKVXPPopupMenuBar bar;
        if (!bar.CreateToolbar(pParent, kStateBarStyle, AFX_IDW_TOOLBAR) || hPopupMenu == nullptr ||
            !bar.FillFromMenuHandle(hPopupMenu))
            return FALSE;
        const ItemKeys resourceItems = KeysOf(bar.GetButtons());
        bar.LoadOriginalItemsFromMenu(nId);
        if (bar.LoadBarState(strPath, 0, nId))
        {
            if (!bar.WereOriginalItemsChanged())
                g_menuHash.SaveButtons(hPopupMenu, &bar);
            RemoveCustomizedItems(nId);
            // Only a menu whose items differ from its resource holds customized items.
            if (KeysOf(bar.GetButtons()) != resourceItems)
            {
                auto* pItems = new CObList;
                for (POSITION posItem = bar.GetButtons().GetHeadPosition(); posItem != nullptr;)
                {
                    const auto* pButton = static_cast<const CKVXPToolbarButton*>(bar.GetButtons().GetNext(posItem));
                    if (CKVXPToolbarButton* pCopy = CopyOfButton(*pButton); pCopy != nullptr)
                        pItems->AddTail(pCopy);
                }
                m_mapCustomizedItems.SetAt(nId, pItems);
            }
        }
        bar.DestroyWindow();
    }
    return TRUE;
}

BOOL CKVXPContextMenuManager::ResetState()
{
    for (POSITION pos = m_mapMenusById.GetStartPosition(); pos != nullptr;)
    {
        UINT nId = 0;
        HMENU hMenu = nullptr;
        m_mapMenusById.GetNextAssoc(pos, nId, hMenu);
        if (const HMENU hPopupMenu = ::GetSubMenu(hMenu, 0); hPopupMenu != nullptr)
            g_menuHash.RemoveMenu(hPopupMenu);
    }
    RemoveAllCustomizedItems();
    return TRUE;
}

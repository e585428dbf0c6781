// The context menu manager: named menus, library popups at a point, synchronous tracking driven by posted
// messages, and customized context menus kept in the registry across a restart.
#include "tests/TestPch.h"

#include <functional>
#include <memory>
#include <vector>

#include "core/Workspace.h"
#include "customize/ContextMenuManager.h"
#include "tests/TestSupport.h"
#include "toolbars/MenuHash.h"
#include "toolbars/PopupMenu.h"
#include "toolbars/PopupMenuBar.h"
#include "toolbars/ToolbarButton.h"

namespace
{
// Menu 28110 of ContextMenuManagerTest.rc: "Cu&t", "&Copy", "&Paste".
constexpr UINT kEditMenu = 28110;
constexpr UINT kCut = 28111;
constexpr UINT kCopy = 28112;
constexpr UINT kPaste = 28113;
constexpr LPCWSTR kContextMenuTestKey = L"SOFTWARE\\Paneforge\\Tests\\ContextMenuManager";
constexpr LPCWSTR kTestPath = L"SOFTWARE\\Paneforge\\Tests\\ContextMenuManager\\";

// A window that records what reaches it; a registered message runs the test's action from inside a tracking loop.
class CRecordingWnd : public CWnd
{
public:
    BOOL Create(CWnd* pParent = nullptr)
    {
        const DWORD dwStyle = pParent != nullptr ? WS_CHILD | WS_VISIBLE : WS_POPUP | WS_VISIBLE;
        return CreateEx(0, AfxRegisterWndClass(0), L"recorder", dwStyle, CRect(20, 20, 220, 220), pParent, 0);
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_COMMAND)
            m_commands.push_back(LOWORD(wParam));
        if (message == WM_NCLBUTTONDOWN || message == WM_KEYDOWN || message == WM_RBUTTONDOWN)
        {
            m_received.push_back(message);
            return 0;
        }
        if (message == kRunAction && m_action)
        {
            m_action();
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
    static inline const UINT kRunAction = ::RegisterWindowMessageW(L"ContextMenuManagerTest.RunAction");
    std::vector<UINT> m_commands;
    std::vector<UINT> m_received;
    std::function<void()> m_action;
};

// The main window: a frame, as the library's popups expect of it, that handles the menu's commands (so that a
// popup updated through it shows them enabled) and records those it receives.
class CRecordingFrame : public CTestStackFrame
{
public:
    BOOL Create() { return CFrameWnd::Create(nullptr, L"Context menus", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300)); }
    std::vector<UINT> m_commands;

protected:
    void OnEditCommand(UINT nID) { m_commands.push_back(nID); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CRecordingFrame, CTestStackFrame)
    ON_COMMAND_RANGE(kCut, kPaste, OnEditCommand)
END_MESSAGE_MAP()

// Popups of the tests: each one that comes up posts the messages the test queued for it, so that they arrive
// through the manager's own tracking loop.
class CScriptedPopup : public CKVXPPopupMenu
{
    DECLARE_DYNCREATE(CScriptedPopup)
public:
    struct Post
    {
        HWND hwnd; // NULL: the popup itself
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    BOOL CreatePopupWindow(CWnd* pWndParent, int x, int y, HMENU hMenu, BOOL bLocked, BOOL bOwnMessage) override
    {
        if (!CKVXPPopupMenu::CreatePopupWindow(pWndParent, x, y, hMenu, bLocked, bOwnMessage))
            return FALSE;
        s_hwndLast = m_hWnd;
        for (const Post& post : s_script)
        {
            if (post.message == WM_QUIT)
                ::PostQuitMessage(static_cast<int>(post.wParam));
            else
                ::PostMessageW(post.hwnd != nullptr ? post.hwnd : m_hWnd, post.message, post.wParam, post.lParam);
        }
        return TRUE;
    }
    static inline std::vector<Post> s_script;
    static inline HWND s_hwndLast = nullptr;
};
IMPLEMENT_DYNCREATE(CScriptedPopup, CKVXPPopupMenu)

void PumpMessages()
{
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
    {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

std::vector<UINT> ItemIds(const CObList& lstButtons)
{
    std::vector<UINT> ids;
    for (POSITION pos = lstButtons.GetHeadPosition(); pos != nullptr;)
        ids.push_back(static_cast<CKVXPToolbarButton*>(lstButtons.GetNext(pos))->m_nID);
    return ids;
}
} // namespace

class ContextMenuManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CKVXPPopupMenu::SetAnimationType(CKVXPPopupMenu::ANIMATION_NONE);
        m_pSavedThread = AfxGetThread();
        AfxSetThread(&m_thread);
        ASSERT_TRUE(m_frame.Create());
        m_thread.m_pMainWnd = &m_frame;
        ASSERT_TRUE(m_sink.Create());
        m_manager = std::make_unique<CKVXPContextMenuManager>();
        m_manager->m_pPopupClass = RUNTIME_CLASS(CScriptedPopup);
        ASSERT_TRUE(m_manager->AddMenu(L"Edit", kEditMenu));
        CScriptedPopup::s_script.clear();
        CScriptedPopup::s_hwndLast = nullptr;
    }
    void TearDown() override
    {
        if (::IsWindow(CScriptedPopup::s_hwndLast))
            ::DestroyWindow(CScriptedPopup::s_hwndLast);
        CScriptedPopup::s_script.clear();
        if (m_manager)
            m_manager->ResetState();
        m_manager.reset();
        m_sink.DestroyWindow();
        if (m_thread.m_pMainWnd == &m_frame)
            m_thread.m_pMainWnd = nullptr;
        m_frame.DestroyWindow();
        // The main frame's end posts the thread's quit request; it belongs to this test only.
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE))
        {
        }
        PumpMessages();
        AfxSetThread(m_pSavedThread);
        ::RegDeleteTreeW(HKEY_CURRENT_USER, kContextMenuTestKey);
        CKVXPPopupMenu::SetAnimationType(CKVXPPopupMenu::ANIMATION_SYSTEM);
    }
    HMENU EditPopupMenu() const { return ::GetSubMenu(m_manager->GetMenuByName(L"Edit"), 0); }
    // The user dropped "Copy" from the menu while customizing (the store keeps what the menu shows); the state is
    // saved and loaded into a new manager with a new menu handle, as at the application's next start.
    void SaveMenuWithoutCopyAndRestart()
    {
        {
            CKVXPPopupMenuBar bar;
            ASSERT_TRUE(bar.CreateToolbar(CWnd::GetDesktopWindow(), WS_CHILD, AFX_IDW_TOOLBAR));
            ASSERT_TRUE(bar.FillFromMenuHandle(EditPopupMenu()));
            ASSERT_TRUE(bar.RemoveButtonAt(1));
            ASSERT_TRUE(g_menuHash.SaveButtons(EditPopupMenu(), &bar));
        }
        ASSERT_TRUE(m_manager->SaveState(kTestPath));
        EXPECT_TRUE(RegKeyExists(L"SOFTWARE\\Paneforge\\Tests\\ContextMenuManager\\KVXToolBar-06dce"));

        m_manager->ResetState();
        EXPECT_EQ(g_menuHash.GetFileHandle(EditPopupMenu()), nullptr);
        m_manager = std::make_unique<CKVXPContextMenuManager>();
        m_manager->m_pPopupClass = RUNTIME_CLASS(CScriptedPopup);
        ASSERT_TRUE(m_manager->AddMenu(L"Edit", kEditMenu));
        ASSERT_TRUE(m_manager->LoadState(kTestPath));
    }
    // The items of the popup that shows the registered menu, which is closed again.
    std::vector<UINT> ItemsShownForEditMenu()
    {
        if (!m_manager->ShowPopupMenu(kEditMenu, 150, 150, &m_sink) || LastPopup() == nullptr)
            return {};
        const std::vector<UINT> ids = ItemIds(LastPopup()->GetMenuBar()->GetButtons());
        LastPopup()->SendMessage(WM_CLOSE);
        return ids;
    }
    CKVXPPopupMenu* LastPopup() const
    {
        return static_cast<CKVXPPopupMenu*>(CWnd::FromHandlePermanent(CScriptedPopup::s_hwndLast));
    }

    CWinThread m_thread;
    CWinThread* m_pSavedThread = nullptr;
    CRecordingFrame m_frame;
    CRecordingWnd m_sink;
    std::unique_ptr<CKVXPContextMenuManager> m_manager;
};

TEST_F(ContextMenuManagerTest, WorkspaceCreatesOneManagerAndDeletesItsOwn)
{
    m_manager.reset();
    {
        CKVXPWorkspace workspace;
        EXPECT_TRUE(workspace.InitContextMenuManager());
        CKVXPContextMenuManager* pCreated = GetContextMenuManager();
        ASSERT_NE(pCreated, nullptr);
        EXPECT_FALSE(workspace.InitContextMenuManager());
        EXPECT_EQ(GetContextMenuManager(), pCreated);
    }
    EXPECT_EQ(GetContextMenuManager(), nullptr);

    // One the application made itself stays the application's.
    auto pOwn = std::make_unique<CKVXPContextMenuManager>();
    {
        CKVXPWorkspace workspace;
        EXPECT_FALSE(workspace.InitContextMenuManager());
    }
    EXPECT_EQ(GetContextMenuManager(), pOwn.get());
    pOwn.reset();
    EXPECT_EQ(GetContextMenuManager(), nullptr);
}

TEST_F(ContextMenuManagerTest, NamedMenusAreFoundByNameAndId)
{
    struct Case
    {
        LPCWSTR lpszName;
        UINT nId;
    };
    const Case refused[] = {{L"Edit", 28120}, {L"Other", kEditMenu}, {L"", 28121}, {L"Missing", 28199}};
    for (const Case& c : refused)
        EXPECT_FALSE(m_manager->AddMenu(c.lpszName, c.nId)) << c.nId;

    CStringList names;
    names.AddTail(L"stale");
    m_manager->GetMenuNames(names);
    ASSERT_EQ(names.GetCount(), 1);
    EXPECT_EQ(names.GetHead(), L"Edit");

    UINT nId = 1;
    const HMENU hMenu = m_manager->GetMenuByName(L"Edit", &nId);
    ASSERT_NE(hMenu, nullptr);
    EXPECT_EQ(nId, kEditMenu);
    EXPECT_EQ(::GetMenuItemID(::GetSubMenu(hMenu, 0), 2), kPaste);
    EXPECT_EQ(m_manager->GetMenuByName(L"Nothing", &nId), nullptr);
    EXPECT_EQ(nId, 0u);
}

TEST_F(ContextMenuManagerTest, ShowsTheFirstSubmenuByIdAtThePoint)
{
    struct Case
    {
        int x, y, nOffset;
        CPoint ptExpected;
    };
    CPoint ptClient(0, 0);
    m_sink.ClientToScreen(&ptClient);
    const Case cases[] = {
        {300, 200, 0, CPoint(300, 200)},
        {300, 200, 7, CPoint(300, 207)},
        {-1, -1, 0, ptClient + CPoint(5, 5)},
    };
    for (const Case& c : cases)
    {
        m_manager->m_nVerticalOffset = c.nOffset;
        ASSERT_TRUE(m_manager->ShowPopupMenu(kEditMenu, c.x, c.y, &m_sink));
        CKVXPPopupMenu* pPopup = LastPopup();
        ASSERT_NE(pPopup, nullptr);
        CRect rect;
        pPopup->GetWindowRect(rect);
        EXPECT_EQ(rect.TopLeft(), c.ptExpected) << c.x << "," << c.nOffset;
        EXPECT_EQ(ItemIds(pPopup->GetMenuBar()->GetButtons()), (std::vector<UINT>{kCut, kCopy, kPaste}));
        pPopup->SendMessage(WM_CLOSE);
    }
    // The menu belongs to the manager: closing the popups left it alive.
    EXPECT_TRUE(::IsMenu(EditPopupMenu()));
    EXPECT_FALSE(m_manager->ShowPopupMenu(28199, 10, 10, &m_sink));
}

TEST_F(ContextMenuManagerTest, TrackingReturnsTheChosenCommandAndSendsNothing)
{
    struct Case
    {
        std::vector<UINT> keys;
        UINT nExpected;
    };
    const Case cases[] = {
        {{VK_HOME, VK_RETURN}, kCut},
        {{VK_HOME, VK_DOWN, VK_DOWN, VK_RETURN}, kPaste},
        {{'C'}, kCopy},
        {{VK_ESCAPE}, 0},
    };
    for (const Case& c : cases)
    {
        CScriptedPopup::s_script.clear();
        for (UINT nKey : c.keys)
            CScriptedPopup::s_script.push_back({nullptr, WM_KEYDOWN, nKey, 0});
        EXPECT_EQ(m_manager->TrackPopupMenu(EditPopupMenu(), 150, 150, &m_sink), c.nExpected) << c.keys.front();
        EXPECT_FALSE(::IsWindow(CScriptedPopup::s_hwndLast));
        EXPECT_FALSE(m_manager->IsTracking());
    }
    PumpMessages();
    EXPECT_TRUE(m_sink.m_commands.empty());
    EXPECT_TRUE(m_frame.m_commands.empty());
}

TEST_F(ContextMenuManagerTest, QuitWhileTrackingAnswersZeroAndIsPostedAgain)
{
    struct Case
    {
        const char* pszName;
        CScriptedPopup::Post post;
        WPARAM nExitCode;
    };
    // Alt+F4 closes the main window, whose end asks the thread to quit.
    constexpr LPARAM kAltDown = 0x20000001;
    const Case cases[] = {
        {"quit message", {nullptr, WM_QUIT, 42, 0}, 42},
        {"Alt+F4", {m_frame.GetSafeHwnd(), WM_SYSKEYDOWN, VK_F4, kAltDown}, 0},
    };
    for (const Case& c : cases)
    {
        CScriptedPopup::s_script = {c.post};
        EXPECT_EQ(m_manager->TrackPopupMenu(EditPopupMenu(), 150, 150, &m_frame), 0u) << c.pszName;
        EXPECT_FALSE(m_manager->IsTracking());
        MSG msg;
        ASSERT_TRUE(::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << c.pszName;
        EXPECT_EQ(msg.wParam, c.nExitCode) << c.pszName;
    }
    EXPECT_FALSE(::IsWindow(m_frame.GetSafeHwnd()));
}

TEST_F(ContextMenuManagerTest, ClosingMessagesEndTheTrackingAndStillReachTheirWindow)
{
    struct Case
    {
        UINT message;
        WPARAM wParam;
        BOOL CKVXPContextMenuManager::*pFlag;
    };
    const Case cases[] = {
        {WM_NCLBUTTONDOWN, HTCAPTION, nullptr},
        {WM_KEYDOWN, VK_ESCAPE, &CKVXPContextMenuManager::m_bCloseOnEscape},
        {WM_RBUTTONDOWN, MK_RBUTTON, &CKVXPContextMenuManager::m_bCloseOnRightClick},
    };
    for (const Case& c : cases)
    {
        m_sink.m_received.clear();
        if (c.pFlag != nullptr)
            (*m_manager).*c.pFlag = TRUE;
        CScriptedPopup::s_script = {{m_sink.GetSafeHwnd(), c.message, c.wParam, 0}};
        EXPECT_EQ(m_manager->TrackPopupMenu(EditPopupMenu(), 150, 150, &m_frame), 0u) << c.message;
        EXPECT_FALSE(::IsWindow(CScriptedPopup::s_hwndLast)) << c.message;
        PumpMessages();
        EXPECT_EQ(m_sink.m_received, std::vector<UINT>{c.message});
        if (c.pFlag != nullptr)
            (*m_manager).*c.pFlag = FALSE;
    }
}

TEST_F(ContextMenuManagerTest, CancelAndAVanishedOwnerEndTheTracking)
{
    CRecordingWnd child;
    ASSERT_TRUE(child.Create(&m_frame));
    struct Case
    {
        const char* pszName;
        BOOL bWatchOwner;
        std::function<void()> action;
    };
    const Case cases[] = {
        {"cancel", FALSE, [this] { m_manager->CancelTracking(); }},
        {"owner destroyed", TRUE, [&child] { child.DestroyWindow(); }},
    };
    for (const Case& c : cases)
    {
        m_manager->m_bWatchOwner = c.bWatchOwner;
        m_sink.m_action = c.action;
        CScriptedPopup::s_script = {{m_sink.GetSafeHwnd(), CRecordingWnd::kRunAction, 0, 0}};
        EXPECT_EQ(m_manager->TrackPopupMenu(EditPopupMenu(), 150, 150, &child), 0u) << c.pszName;
        EXPECT_FALSE(::IsWindow(CScriptedPopup::s_hwndLast)) << c.pszName;
        EXPECT_FALSE(m_manager->IsTracking());
    }
    m_manager->m_bWatchOwner = FALSE;
    // Outside a tracking a cancel is not kept for the next one.
    m_manager->CancelTracking();
    CScriptedPopup::s_script = {{nullptr, WM_KEYDOWN, VK_HOME, 0}, {nullptr, WM_KEYDOWN, VK_RETURN, 0}};
    EXPECT_EQ(m_manager->TrackPopupMenu(EditPopupMenu(), 150, 150, &m_sink), kCut);
}

TEST_F(ContextMenuManagerTest, WithoutAThreadObjectNothingIsTracked)
{
    AfxSetThread(nullptr);
    EXPECT_EQ(m_manager->TrackPopupMenu(EditPopupMenu(), 150, 150, &m_sink), 0u);
    AfxSetThread(&m_thread);
    EXPECT_EQ(CScriptedPopup::s_hwndLast, nullptr);
}

TEST_F(ContextMenuManagerTest, CustomizedItemsSurviveSaveAndARestart)
{
    SaveMenuWithoutCopyAndRestart();
    ASSERT_FALSE(HasFatalFailure());

    const CObList* pItems = m_manager->GetCustomizedItems(kEditMenu);
    ASSERT_NE(pItems, nullptr);
    EXPECT_EQ(ItemIds(*pItems), (std::vector<UINT>{kCut, kPaste}));

    // A reset forgets them.
    EXPECT_TRUE(m_manager->ResetState());
    EXPECT_EQ(m_manager->GetCustomizedItems(kEditMenu), nullptr);
    EXPECT_EQ(g_menuHash.GetFileHandle(EditPopupMenu()), nullptr);
}

TEST_F(ContextMenuManagerTest, AMenuSavedUnchangedHoldsNoCustomizedItems)
{
    {
        CKVXPPopupMenuBar bar;
        ASSERT_TRUE(bar.CreateToolbar(CWnd::GetDesktopWindow(), WS_CHILD, AFX_IDW_TOOLBAR));
        ASSERT_TRUE(bar.FillFromMenuHandle(EditPopupMenu()));
        ASSERT_TRUE(g_menuHash.SaveButtons(EditPopupMenu(), &bar));
    }
    ASSERT_TRUE(m_manager->SaveState(kTestPath));
    m_manager->ResetState();
    ASSERT_TRUE(m_manager->LoadState(kTestPath));
    EXPECT_EQ(m_manager->GetCustomizedItems(kEditMenu), nullptr);
    // Nothing saved under a path: the menus stay as their resources say.
    ::RegDeleteTreeW(HKEY_CURRENT_USER, kContextMenuTestKey);
    m_manager->ResetState();
    EXPECT_TRUE(m_manager->LoadState(kTestPath));
    EXPECT_EQ(g_menuHash.GetFileHandle(EditPopupMenu()), nullptr);
}

TEST_F(ContextMenuManagerTest, CommandsOfANonSynchronousPopupGoToTheOwnersTopLevelFrame)
{
    CRecordingWnd child;
    ASSERT_TRUE(child.Create(&m_frame));
    CKVXPPopupMenu* pPopup = m_manager->ShowPopupMenu(EditPopupMenu(), 150, 150, &child);
    ASSERT_NE(pPopup, nullptr);
    const HWND hwndPopup = pPopup->GetSafeHwnd();
    CKVXPToolbarButton* pCopyItem = pPopup->GetMenuBar()->GetButtonAt(1);
    ASSERT_NE(pCopyItem, nullptr);

    // The application's loop going idle enables the items the frame handles.
    m_thread.OnIdle(0);
    EXPECT_EQ(pCopyItem->m_nStyle & TBBS_DISABLED, 0u);
    for (UINT nKey : {VK_HOME, VK_DOWN, VK_RETURN})
        pPopup->SendMessage(WM_KEYDOWN, nKey);
    PumpMessages();
    EXPECT_FALSE(::IsWindow(hwndPopup));
    EXPECT_EQ(m_frame.m_commands, std::vector<UINT>{kCopy});
    EXPECT_TRUE(child.m_commands.empty());
}

TEST_F(ContextMenuManagerTest, ARestoredCustomizedMenuShowsItsCustomizedItems)
{
    SaveMenuWithoutCopyAndRestart();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(ItemsShownForEditMenu(), (std::vector<UINT>{kCut, kPaste}));

    // Once reset, the menu shows its resource's items again.
    m_manager->ResetState();
    EXPECT_EQ(ItemsShownForEditMenu(), (std::vector<UINT>{kCut, kCopy, kPaste}));
}

// The frame's menu bar: it takes over the frame's Windows menu, the menu keys, its keyboard navigation, the
// customized items of every menu it shows and its saved state.
#include "toolbars/MenuBar.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "docking/DockBar.h"
#include "docking/DockManager.h"
#include "frames/FrameWnd.h"
#include "toolbars/MenuHash.h"
#include "toolbars/ToolbarButton.h"
#include "toolbars/ToolbarMenuButton.h"

namespace
{
constexpr UINT kMenuBarCmdNew = 201;
constexpr UINT kMenuBarCmdOpen = 202;
constexpr UINT kCmdCut = 203;
constexpr UINT kCmdAbout = 204;
constexpr UINT kCmdIndex = 205;
constexpr UINT kCmdZoom = 206;
constexpr UINT kCmdCascade = 207;
constexpr LPCWSTR kCompanyKey = L"Harrowind\\MenuBarTest";
constexpr LPCWSTR kMenuBarProfile = L"Loomfield";
constexpr LPCWSTR kMenuBarTestRoot = L"SOFTWARE\\Harrowind\\MenuBarTest";
constexpr LPCWSTR kMenuBarKey = L"SOFTWARE\\Harrowind\\MenuBarTest\\Loomfield\\KVXMenuBar\\KVXToolBar-0";

HMENU PopupOf(std::initializer_list<std::pair<UINT, LPCWSTR>> items)
{
    HMENU hPopup = ::CreatePopupMenu();
    for (const auto& [nID, lpszText] : items)
        ::AppendMenuW(hPopup, MF_STRING, nID, lpszText);
    return hPopup;
}

// File, Edit, About (a plain command) and Help.
HMENU CreateMainMenu()
{
    HMENU hMenu = ::CreateMenu();
    ::AppendMenuW(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(PopupOf({{kMenuBarCmdNew, L"&New"}, {kMenuBarCmdOpen, L"&Open"}})),
                  L"&File");
    ::AppendMenuW(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(PopupOf({{kCmdCut, L"Cu&t"}})), L"&Edit");
    ::AppendMenuW(hMenu, MF_STRING, kCmdAbout, L"&About");
    ::AppendMenuW(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(PopupOf({{kCmdIndex, L"&Index"}})), L"&Help");
    return hMenu;
}

// The menu of a document type: File, View, Window and Help.
HMENU CreateDocumentMenu()
{
    HMENU hMenu = ::CreateMenu();
    ::AppendMenuW(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(PopupOf({{kMenuBarCmdNew, L"&New"}})), L"&File");
    ::AppendMenuW(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(PopupOf({{kCmdZoom, L"&Zoom"}})), L"&View");
    ::AppendMenuW(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(PopupOf({{kCmdCascade, L"&Cascade"}})), L"&Window");
    ::AppendMenuW(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(PopupOf({{kCmdIndex, L"&Index"}})), L"&Help");
    return hMenu;
}

// Records the commands and the menu reset requests that reach the frame.
class CMenuTestFrame : public CKVXPFrameWnd
{
public:
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        if (nCode == static_cast<int>(CN_COMMAND) && pHandlerInfo == nullptr && nID >= kMenuBarCmdNew && nID <= kCmdCascade)
        {
            m_commands.push_back(nID);
            return TRUE;
        }
        return CKVXPFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == KVXTOOLBAR_RESETMENU)
            m_resetMenus.push_back(static_cast<UINT>(wParam));
        return CKVXPFrameWnd::WindowProc(message, wParam, lParam);
    }
    std::vector<UINT> m_commands;
    std::vector<UINT> m_resetMenus;
};

// Registry settings under the test's own key.
class CMenuBarTestApp : public CWinApp
{
public:
    CMenuBarTestApp()
    {
        free(const_cast<LPTSTR>(m_pszRegistryKey));
        m_pszRegistryKey = _wcsdup(kCompanyKey);
        free(const_cast<LPTSTR>(m_pszProfileName));
        m_pszProfileName = _wcsdup(kMenuBarProfile);
    }
};

std::vector<CString> TextsOf(const CKVXPToolBar& bar)
{
    std::vector<CString> texts;
    for (int i = 0; i < bar.GetButtonCount(); i++)
        texts.push_back(bar.GetButtonTextAt(i));
    return texts;
}

class MenuBarTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ::RegDeleteTreeW(HKEY_CURRENT_USER, kMenuBarTestRoot);
        m_hMainMenu = CreateMainMenu();
        CreateFrameAndBar(m_hMainMenu);
    }

    void TearDown() override
    {
        DestroyFrameAndBar();
        for (HMENU hMenu : {m_hMainMenu, m_hDocumentMenu})
        {
            g_menuHash.RemoveMenu(hMenu);
            if (hMenu != nullptr && ::IsMenu(hMenu))
                ::DestroyMenu(hMenu);
        }
        ::RegDeleteTreeW(HKEY_CURRENT_USER, kMenuBarTestRoot);
    }

    void CreateFrameAndBar(HMENU hMenu)
    {
        m_pFrame = new CMenuTestFrame;
        ASSERT_TRUE(m_pFrame->Create(nullptr, L"Menu bar test", WS_OVERLAPPEDWINDOW, CRect(0, 0, 640, 480)));
        ::SetMenu(m_pFrame->GetSafeHwnd(), hMenu);
        m_pFrame->EnableDocking(CBRS_ALIGN_ANY);
        m_pBar = std::make_unique<CKVXPMenuBar>();
        ASSERT_TRUE(m_pBar->CreateToolbar(m_pFrame, WS_CHILD | WS_VISIBLE | CBRS_TOP, AFX_IDW_MENUBAR));
        m_pFrame->GetDockManager()->DockBarToSite(m_pBar.get(), KVXP_IDW_DOCKBAR_TOP);
        m_pFrame->GetDockManager()->RecalcLayout();
        m_pFrame->ShowWindow(SW_SHOW);
        m_pFrame->SetForegroundWindow();
        m_pFrame->SetFocus();
    }

    // The bar destroys the menu it shows; the frame goes with its window.
    void DestroyFrameAndBar()
    {
        if (m_pBar != nullptr && m_pBar->GetSafeHwnd() != nullptr)
            m_pBar->DestroyWindow();
        m_pBar.reset();
        if (m_pFrame != nullptr && ::IsWindow(m_pFrame->GetSafeHwnd()))
            m_pFrame->DestroyWindow();
        m_pFrame = nullptr;
        PumpMessages();
    }

    static void PumpMessages()
    {
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }

    BOOL SendBarKey(UINT nKey)
    {
        MSG msg = {m_pBar->GetSafeHwnd(), WM_KEYDOWN, nKey, 1, 0, {0, 0}};
        return m_pBar->PreTranslateMessage(&msg);
    }

    HMENU m_hMainMenu = nullptr;
    HMENU m_hDocumentMenu = nullptr;
    CMenuTestFrame* m_pFrame = nullptr;
    std::unique_ptr<CKVXPMenuBar> m_pBar;
};

TEST_F(MenuBarTest, ReplacesTheWindowsMenuOfTheFrame)
{
    EXPECT_EQ(::GetMenu(m_pFrame->GetSafeHwnd()), nullptr);
    EXPECT_EQ(m_pFrame->GetHelper().GetMenuBar(), m_pBar.get());
    EXPECT_EQ(m_pBar->GetHMenu(), m_hMainMenu);
    EXPECT_EQ(m_pBar->GetDefaultMenu(), m_hMainMenu);

    EXPECT_EQ(TextsOf(*m_pBar), (std::vector<CString>{L"&File", L"&Edit", L"&About", L"&Help"}));
    auto* pFile = DYNAMIC_DOWNCAST(CKVXPToolbarMenuButton, m_pBar->GetButtonAt(0));
    ASSERT_NE(pFile, nullptr);
    EXPECT_EQ(pFile->m_nID, 0u);
    // A menu title shows its text and no drop-down arrow.
    EXPECT_FALSE(pFile->IsDrawingDownArrow());
    EXPECT_TRUE(pFile->m_bText);
    EXPECT_FALSE(m_pBar->GetButtonAt(2)->IsKindOf(RUNTIME_CLASS(CKVXPToolbarMenuButton)));
    EXPECT_EQ(m_pBar->GetButtonIdAt(2), kCmdAbout);

    CString strTitle;
    m_pBar->GetWindowText(strTitle);
    EXPECT_EQ(strTitle, CString(L"Menu Bar"));
    EXPECT_NE(m_pBar->GetBarStyle() & CBRS_HIDE_INPLACE, 0u);

    // A docked menu bar claims the whole row.
    CRect rectBar;
    CRect rectFrame;
    m_pBar->GetWindowRect(&rectBar);
    m_pFrame->GetClientRect(&rectFrame);
    EXPECT_GE(rectBar.Width(), rectFrame.Width() - 8);
}

TEST_F(MenuBarTest, AltAndF10TakeTheKeyboardAndGiveItBack)
{
    const HWND hBar = m_pBar->GetSafeHwnd();
    for (const UINT nKey : {static_cast<UINT>(VK_MENU), static_cast<UINT>(VK_F10)})
    {
        SCOPED_TRACE(nKey);
        ASSERT_NE(::GetFocus(), hBar);
        EXPECT_TRUE(m_pFrame->GetHelper().OnSysKeyUp(nKey, 0));
        EXPECT_EQ(::GetFocus(), hBar);
        EXPECT_EQ(m_pBar->m_iHot, 0);

        EXPECT_TRUE(m_pFrame->GetHelper().OnSysKeyUp(nKey, 0));
        EXPECT_NE(::GetFocus(), hBar);
        EXPECT_EQ(m_pBar->m_iHot, -1);
    }

    // F10 with Shift or Ctrl is left to the application.
    for (const int nModifier : {VK_SHIFT, VK_CONTROL})
    {
        BYTE keys[256] = {};
        ::GetKeyboardState(keys);
        const BYTE saved = keys[nModifier];
        keys[nModifier] = 0x80;
        ::SetKeyboardState(keys);
        EXPECT_FALSE(m_pFrame->GetHelper().OnSysKeyUp(VK_F10, 0));
        keys[nModifier] = saved;
        ::SetKeyboardState(keys);
        EXPECT_NE(::GetFocus(), hBar);
    }
}

TEST_F(MenuBarTest, AltMnemonicRunsATopLevelCommand)
{
    EXPECT_TRUE(m_pFrame->GetHelper().ProcessMenuBarMnemonic('A'));
    PumpMessages();
    EXPECT_EQ(m_pFrame->m_commands, (std::vector<UINT>{kCmdAbout}));
    EXPECT_FALSE(m_pFrame->GetHelper().ProcessMenuBarMnemonic('Q'));
}

TEST_F(MenuBarTest, ArrowsAndTabMoveBetweenEntriesAndWrap)
{
    m_pBar->SetFocus();
    ASSERT_EQ(::GetFocus(), m_pBar->GetSafeHwnd());
    struct Case
    {
        int iFrom;
        UINT nKey;
        int iExpected;
    };
    const Case cases[] = {
        {3, VK_RIGHT, 0}, {0, VK_LEFT, 3}, {0, VK_RIGHT, 1}, {1, VK_TAB, 2}, {2, VK_LEFT, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.iFrom << " key " << c.nKey);
        m_pBar->m_iHot = c.iFrom;
        SendBarKey(c.nKey);
        EXPECT_EQ(m_pBar->m_iHot, c.iExpected);
    }

    SendBarKey(VK_ESCAPE);
    EXPECT_EQ(m_pBar->m_iHot, -1);
    EXPECT_NE(::GetFocus(), m_pBar->GetSafeHwnd());
}

TEST_F(MenuBarTest, SwitchingDocumentMenusKeepsTheCustomizedEntriesOfEach)
{
    m_hDocumentMenu = CreateDocumentMenu();
    m_pBar->RemoveButtonAt(2);
    m_pBar->SetButtonTextAt(0, L"&Files");

    m_pBar->CreateFromMenu(m_hDocumentMenu);
    EXPECT_EQ(m_pBar->GetHMenu(), m_hDocumentMenu);
    EXPECT_EQ(m_pBar->GetDefaultMenu(), m_hMainMenu);
    EXPECT_EQ(TextsOf(*m_pBar), (std::vector<CString>{L"&File", L"&View", L"&Window", L"&Help"}));
    m_pBar->RemoveButtonAt(1);

    m_pBar->CreateFromMenu(m_hMainMenu);
    EXPECT_EQ(TextsOf(*m_pBar), (std::vector<CString>{L"&Files", L"&Edit", L"&Help"}));
    m_pBar->CreateFromMenu(m_hDocumentMenu);
    EXPECT_EQ(TextsOf(*m_pBar), (std::vector<CString>{L"&File", L"&Window", L"&Help"}));

    // The same menu again changes nothing; a forced update rebuilds it from the menu.
    m_pBar->RemoveButtonAt(0);
    m_pBar->CreateFromMenu(m_hDocumentMenu);
    EXPECT_EQ(TextsOf(*m_pBar), (std::vector<CString>{L"&Window", L"&Help"}));
    m_pBar->CreateFromMenu(m_hDocumentMenu, FALSE, TRUE);
    EXPECT_EQ(TextsOf(*m_pBar), (std::vector<CString>{L"&File", L"&View", L"&Window", L"&Help"}));
}

TEST_F(MenuBarTest, SavesAndRestoresThroughTheRegistry)
{
    CMenuBarTestApp app;
    m_pBar->RemoveButtonAt(2);
    m_pBar->SetButtonTextAt(0, L"&Files");
    ASSERT_TRUE(m_pBar->SaveBarState());

    HKEY hKey = nullptr;
    ASSERT_EQ(::RegOpenKeyExW(HKEY_CURRENT_USER, kMenuBarKey, 0, KEY_READ, &hKey), ERROR_SUCCESS);
    DWORD dwType = 0;
    DWORD cbButtons = 0;
    EXPECT_EQ(::RegQueryValueExW(hKey, L"Buttons", nullptr, &dwType, nullptr, &cbButtons), ERROR_SUCCESS);
    EXPECT_EQ(dwType, static_cast<DWORD>(REG_BINARY));
    WCHAR szName[64] = {};
    DWORD cbName = sizeof(szName);
    EXPECT_EQ(::RegQueryValueExW(hKey, L"Name", nullptr, &dwType, reinterpret_cast<BYTE*>(szName), &cbName),
              ERROR_SUCCESS);
    EXPECT_STREQ(szName, L"Menu Bar");
    ::RegCloseKey(hKey);

    // A new run: a new frame shows a new copy of the menu, then loads the state.
    DestroyFrameAndBar();
    m_hMainMenu = CreateMainMenu();
    CreateFrameAndBar(m_hMainMenu);
    ASSERT_EQ(m_pBar->GetButtonCount(), 4);
    EXPECT_TRUE(m_pBar->LoadBarState());
    EXPECT_EQ(TextsOf(*m_pBar), (std::vector<CString>{L"&Files", L"&Edit", L"&Help"}));
    EXPECT_TRUE(m_pFrame->m_resetMenus.empty());
}

TEST_F(MenuBarTest, WithoutSavedStateTheMenuIsRebuiltAndTheApplicationTold)
{
    CMenuBarTestApp app;
    m_pBar->RemoveButtonAt(2);
    EXPECT_TRUE(m_pBar->LoadBarState());
    EXPECT_EQ(TextsOf(*m_pBar), (std::vector<CString>{L"&File", L"&Edit", L"&About", L"&Help"}));
    EXPECT_EQ(m_pFrame->m_resetMenus.size(), 1u);
}
} // namespace

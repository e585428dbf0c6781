// Stripwell's start-up and main frame: the frame, its bars and panes, the view types, and the workspace that
// the first close saves and the next start reads.
#include "app/StripwellApp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "app/MainFrame.h"
#include "app/Resource.h"
#include "app/StripwellView.h"
#include "frames/FrameHelper.h"
#include "toolbars/PopupMenu.h"
#include "toolbars/PopupMenuBar.h"
#include "toolbars/ToolbarMenuButton.h"

namespace
{
constexpr LPCWSTR kSampleKey = L"SOFTWARE\\Harrowind\\Tessaline\\Samples\\Stripwell";
constexpr LPCWSTR kSettingsKey = L"SOFTWARE\\Harrowind\\Tessaline\\Samples\\Stripwell\\Settings60";
constexpr LPCWSTR kKeyboardKey = L"SOFTWARE\\Harrowind\\Tessaline\\Samples\\Stripwell\\Settings60\\KVXKeyboard-0";

void Pump()
{
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        ::DispatchMessageW(&msg);
}

// The program's start-up and close, run in the test process with the sample's own registry key, which the
// tests remove before and after.
class StripwellTest : public testing::Test
{
protected:
    void SetUp() override { ::RegDeleteTreeW(HKEY_CURRENT_USER, kSampleKey); }

    void TearDown() override
    {
        Close();
        ::RegDeleteTreeW(HKEY_CURRENT_USER, kSampleKey);
    }

    void Start()
    {
        m_pApp = std::make_unique<CStripwellApp>();
        ASSERT_TRUE(AfxWinInit(::GetModuleHandleW(nullptr), nullptr, const_cast<LPWSTR>(L""), SW_SHOWNORMAL));
        ASSERT_TRUE(m_pApp->InitInstance());
        Pump();
        m_pFrame = DYNAMIC_DOWNCAST(CMainFrame, m_pApp->m_pMainWnd);
        ASSERT_NE(m_pFrame, nullptr);
    }

    // Closes the frame as the user does, which saves the workspace.
    void Close()
    {
        if (m_pFrame != nullptr && ::IsWindow(m_pFrame->GetSafeHwnd()))
            m_pFrame->SendMessage(WM_CLOSE);
        Pump();
        m_pFrame = nullptr;
        m_pApp.reset();
    }

    static BOOL ReadValue(LPCWSTR lpszKey, LPCWSTR lpszValue, DWORD& dwType, std::vector<BYTE>& data)
    {
        DWORD cb = 0;
        if (::RegGetValueW(HKEY_CURRENT_USER, lpszKey, lpszValue, RRF_RT_ANY, &dwType, nullptr, &cb) != ERROR_SUCCESS)
            return FALSE;
        data.resize(cb);
        return ::RegGetValueW(HKEY_CURRENT_USER, lpszKey, lpszValue, RRF_RT_ANY, &dwType, data.data(), &cb) ==
               ERROR_SUCCESS;
    }

    std::unique_ptr<CStripwellApp> m_pApp;
    CMainFrame* m_pFrame = nullptr;
};
} // namespace

TEST_F(StripwellTest, TheFrameShowsItsBarsAndPanes)
{
    Start();
    CString strCaption;
    m_pFrame->GetWindowText(strCaption);
    EXPECT_STREQ(strCaption, L"Stripwell");
    EXPECT_TRUE(m_pFrame->IsWindowVisible());
    EXPECT_NE(m_pFrame->GetStyle() & WS_VISIBLE, 0u);
    EXPECT_NE(::GetClassLongW(m_pFrame->GetSafeHwnd(), GCL_STYLE) & CS_DBLCLKS, 0u);

    EXPECT_TRUE(::IsWindow(m_pFrame->m_wndMenuBar.GetSafeHwnd()));
    CString strToolbar;
    m_pFrame->m_wndToolBar.GetWindowText(strToolbar);
    EXPECT_STREQ(strToolbar, L"Standard");
    EXPECT_TRUE(m_pFrame->m_wndToolBar.IsWindowVisible());
    CRect rectToolBar;
    CRect rectClient;
    m_pFrame->m_wndToolBar.GetWindowRect(rectToolBar);
    m_pFrame->GetClientRect(rectClient);
    m_pFrame->ClientToScreen(rectClient);
    EXPECT_FALSE(rectToolBar.IsRectEmpty());
    EXPECT_TRUE(CRect().IntersectRect(rectToolBar, rectClient))
        << rectToolBar.left << "," << rectToolBar.top << "," << rectToolBar.right << "," << rectToolBar.bottom;
    // The placeholders of toolbar resource 128, from the navigation buttons to About.
    EXPECT_EQ(m_pFrame->m_wndToolBar.FindCommandIndex(ID_PREV_GROUP), 0);
    EXPECT_EQ(m_pFrame->m_wndToolBar.FindCommandIndex(ID_APP_ABOUT), 25);

    const CKVXPStatusBar& status = m_pFrame->m_wndStatusBar;
    ASSERT_EQ(status.GetCount(), 4);
    EXPECT_EQ(status.GetItemID(1), static_cast<UINT>(ID_INDICATOR_CAPS));
    EXPECT_EQ(status.GetItemID(2), static_cast<UINT>(ID_INDICATOR_NUM));
    EXPECT_EQ(status.GetItemID(3), static_cast<UINT>(ID_INDICATOR_SCRL));

    EXPECT_TRUE(m_pFrame->m_wndControls.IsDocked());
    EXPECT_EQ(m_pFrame->m_wndControls.GetCurrentAlignment(), static_cast<DWORD>(CBRS_ALIGN_LEFT));
    EXPECT_TRUE(m_pFrame->m_wndRecentActions.IsDocked());
    EXPECT_EQ(m_pFrame->m_wndRecentActions.GetCurrentAlignment(), static_cast<DWORD>(CBRS_ALIGN_BOTTOM));
    CString strPane;
    m_pFrame->m_wndControls.GetWindowText(strPane);
    EXPECT_STREQ(strPane, L"Controls");
    m_pFrame->m_wndRecentActions.GetWindowText(strPane);
    EXPECT_STREQ(strPane, L"Recent actions");

    // The "Controls" list names the eight view types in order, the first one selected and marked.
    CKVXPListBox& list = m_pFrame->m_wndControls.m_wndList;
    ASSERT_EQ(list.GetCount(), 8);
    CString strFirst;
    CString strLast;
    list.GetText(0, strFirst);
    list.GetText(7, strLast);
    EXPECT_STREQ(strFirst, L"Edit boxes");
    EXPECT_STREQ(strLast, L"Font pickers");
    EXPECT_EQ(list.GetCurSel(), 0);
    EXPECT_NE(list.GetItemColorMark(0), static_cast<COLORREF>(-1));
    EXPECT_EQ(list.GetItemColorMark(1), static_cast<COLORREF>(-1));
}

TEST_F(StripwellTest, TheFirstCloseSavesTheViewTypeAndTheShortcuts)
{
    Start();
    Close();

    DWORD dwType = 0;
    std::vector<BYTE> data;
    ASSERT_TRUE(ReadValue(kSettingsKey, L"ViewType", dwType, data));
    EXPECT_EQ(dwType, static_cast<DWORD>(REG_DWORD));

    // Accelerator table 128: Ctrl+N, Ctrl+O, Ctrl+S, Ctrl+P, F6 and Shift+F6, one ACCEL record of 6 bytes each.
    ASSERT_TRUE(ReadValue(kKeyboardKey, L"Accelerators", dwType, data));
    EXPECT_EQ(dwType, static_cast<DWORD>(REG_BINARY));
    ASSERT_EQ(data.size() % sizeof(ACCEL), 0u);
    EXPECT_EQ(sizeof(ACCEL), 6u);
    std::vector<WORD> commands;
    for (size_t i = 0; i + sizeof(ACCEL) <= data.size(); i += sizeof(ACCEL))
        commands.push_back(reinterpret_cast<const ACCEL*>(data.data() + i)->cmd);
    std::sort(commands.begin(), commands.end());
    EXPECT_EQ(commands, (std::vector<WORD>{57600, 57601, 57603, 57607, 57680, 57681}));
}

TEST_F(StripwellTest, ASavedViewTypeIsActiveAtStart)
{
    HKEY hKey = nullptr;
    ASSERT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, kSettingsKey, 0, nullptr, 0, KEY_WRITE, nullptr, &hKey, nullptr),
              ERROR_SUCCESS);
    const DWORD dwSliders = 3;
    ::RegSetValueExW(hKey, L"ViewType", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dwSliders), sizeof(dwSliders));
    ::RegCloseKey(hKey);

    Start();
    EXPECT_EQ(m_pFrame->GetCurrentViewIndex(), 3);
    auto* pView = DYNAMIC_DOWNCAST(CStripwellView, m_pFrame->GetActiveView());
    ASSERT_NE(pView, nullptr);
    EXPECT_STREQ(pView->GetCaption(), L"Stripwell sample application");
    CString strSliders;
    strSliders.LoadString(IDS_VIEW_SLIDERS);
    EXPECT_NE(pView->GetText().Find(strSliders), -1);

    CKVXPListBox& list = m_pFrame->m_wndControls.m_wndList;
    EXPECT_EQ(list.GetCurSel(), 3);
    EXPECT_NE(list.GetItemColorMark(3), static_cast<COLORREF>(-1));
    EXPECT_EQ(list.GetItemColorMark(0), static_cast<COLORREF>(-1));
}

TEST_F(StripwellTest, ChoosingAViewTypeInThePaneSwitchesAndIsSaved)
{
    Start();
    CKVXPListBox& list = m_pFrame->m_wndControls.m_wndList;
    list.SetCurSel(5);
    m_pFrame->m_wndControls.SendMessage(WM_COMMAND, MAKEWPARAM(1, LBN_SELCHANGE),
                                        reinterpret_cast<LPARAM>(list.GetSafeHwnd()));
    Pump();
    EXPECT_EQ(m_pFrame->GetCurrentViewIndex(), 5);
    EXPECT_NE(list.GetItemColorMark(5), static_cast<COLORREF>(-1));
    EXPECT_EQ(list.GetItemColorMark(0), static_cast<COLORREF>(-1));

    DWORD dwType = 0;
    std::vector<BYTE> data;
    ASSERT_TRUE(ReadValue(kSettingsKey, L"ViewType", dwType, data));
    EXPECT_EQ(*reinterpret_cast<const DWORD*>(data.data()), 5u);

    // Previous and next group walk the view types.
    m_pFrame->SendMessage(WM_COMMAND, ID_NEXT_GROUP);
    Pump();
    EXPECT_EQ(m_pFrame->GetCurrentViewIndex(), 6);
    m_pFrame->SendMessage(WM_COMMAND, ID_PREV_GROUP);
    m_pFrame->SendMessage(WM_COMMAND, ID_PREV_GROUP);
    Pump();
    EXPECT_EQ(m_pFrame->GetCurrentViewIndex(), 4);
}

TEST_F(StripwellTest, AViewTypeOutsideTheTableStartsWithTheFirst)
{
    HKEY hKey = nullptr;
    ASSERT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, kSettingsKey, 0, nullptr, 0, KEY_WRITE, nullptr, &hKey, nullptr),
              ERROR_SUCCESS);
    const DWORD dwBad = 42;
    ::RegSetValueExW(hKey, L"ViewType", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dwBad), sizeof(dwBad));
    ::RegCloseKey(hKey);

    Start();
    EXPECT_EQ(m_pFrame->GetCurrentViewIndex(), 0);
    EXPECT_NE(DYNAMIC_DOWNCAST(CStripwellView, m_pFrame->GetActiveView()), nullptr);
}

TEST(StripwellHiddenCommandsTest, OnlyTheActiveGroupStaysOnTheToolbar)
{
    const struct
    {
        int nViewType;
        std::vector<UINT> shown;
    } cases[] = {
        {0, {ID_EDIT_SIMPLE, ID_EDIT_SPIN, ID_EDIT_CALCULATOR}},
        {2, {ID_DATE, ID_TIME, ID_DATE_TOUCH, ID_CALENDAR}},
        {3, {ID_SLIDER, ID_SLIDER_ADVANCED}},
        {5, {ID_COLOR_SIMPLE, ID_COLOR_ADVANCED, ID_COLOR_COMBO}},
        {6, {ID_MENU_BUTTON, ID_SPLIT_BUTTON}},
        {7, {ID_FONT, ID_FONT_SIZE}},
    };
    // The 21 hosted-control commands; navigation and About are never hidden.
    constexpr int kHostedCommands = 21;
    for (const auto& c : cases)
    {
        CList<UINT, UINT> lstHidden;
        CMainFrame::GetHiddenCommands(c.nViewType, lstHidden);
        EXPECT_EQ(lstHidden.GetCount(), kHostedCommands - static_cast<int>(c.shown.size())) << c.nViewType;
        for (UINT nID : c.shown)
            EXPECT_EQ(lstHidden.Find(nID), nullptr) << c.nViewType << " " << nID;
        for (UINT nID : {ID_PREV_GROUP, ID_NEXT_GROUP, ID_APP_ABOUT})
            EXPECT_EQ(lstHidden.Find(nID), nullptr) << nID;
    }
}

TEST_F(StripwellTest, TheRecentActionsKeepTheLast51Lines)
{
    Start();
    CRecentActionsBar& pane = m_pFrame->m_wndRecentActions;
    for (int i = 1; i <= 51; ++i)
    {
        CString strLine;
        strLine.Format(L"Action %d", i);
        pane.AppendLine(strLine);
    }
    EXPECT_EQ(pane.m_wndList.GetCount(), 51);
    pane.AppendLine(L"Action 52");
    ASSERT_EQ(pane.m_wndList.GetCount(), 51);
    CString strFirst;
    CString strLast;
    pane.m_wndList.GetText(0, strFirst);
    pane.m_wndList.GetText(50, strLast);
    EXPECT_STREQ(strFirst, L"Action 2");
    EXPECT_STREQ(strLast, L"Action 52");
}

namespace
{
// Counts the access violations raised anywhere in the process while it lives: Wine swallows a fault inside a
// window procedure where Windows ends the program, so the test looks for the fault itself.
class CAccessViolationCounter
{
public:
    CAccessViolationCounter() { m_hHandler = ::AddVectoredExceptionHandler(1, &CAccessViolationCounter::OnException); }
    ~CAccessViolationCounter() { ::RemoveVectoredExceptionHandler(m_hHandler); }
    CAccessViolationCounter(const CAccessViolationCounter&) = delete;
    CAccessViolationCounter& operator=(const CAccessViolationCounter&) = delete;

    static LONG Count() { return s_nCount; }

private:
    static LONG CALLBACK OnException(EXCEPTION_POINTERS* pInfo)
    {
        if (pInfo->ExceptionRecord->ExceptionCode == EXCEPTION_ACCESS_VIOLATION)
            ::InterlockedIncrement(&s_nCount);
        return EXCEPTION_CONTINUE_SEARCH;
    }

    static inline LONG s_nCount = 0;
    PVOID m_hHandler = nullptr;
};

CKVXPToolbarMenuButton* FindMenuTitle(CKVXPToolBar& bar, LPCWSTR lpszText)
{
    for (int i = 0; i < bar.GetButtonCount(); ++i)
    {
        auto* pButton = DYNAMIC_DOWNCAST(CKVXPToolbarMenuButton, bar.GetButtonAt(i));
        if (pButton != nullptr && pButton->m_strText == lpszText)
            return pButton;
    }
    return nullptr;
}

// Opens a menu-bar entry as a user does, with the focus where it was left, in the "Controls" list; NULL when
// the entry or its menu is missing.
CKVXPToolbarMenuButton* OpenMenuTitle(CMainFrame* pFrame, LPCWSTR lpszTitle)
{
    pFrame->SetForegroundWindow();
    pFrame->m_wndControls.m_wndList.SetFocus();
    CKVXPToolbarMenuButton* pTitle = FindMenuTitle(pFrame->m_wndMenuBar, lpszTitle);
    if (pTitle == nullptr || !pFrame->m_wndMenuBar.OpenMenuButton(pTitle))
        return nullptr;
    Pump();
    return pTitle->GetPopupMenu() != nullptr ? pTitle : nullptr;
}
} // namespace

TEST_F(StripwellTest, ClosingWithAMenuAndASubMenuOpenSavesTheWholeWorkspace)
{
    CAccessViolationCounter faults;
    const LONG nFaultsBefore = CAccessViolationCounter::Count();
    Start();
    CKVXPToolbarMenuButton* pView = OpenMenuTitle(m_pFrame, L"&View");
    ASSERT_NE(pView, nullptr);
    CKVXPPopupMenu* pPopup = pView->GetPopupMenu();
    CKVXPPopupMenuBar* pItems = pPopup->GetMenuBar();
    CKVXPToolbarMenuButton* pToolbars = FindMenuTitle(*pItems, L"&Toolbars");
    ASSERT_NE(pToolbars, nullptr);
    // The first item, "Toolbars", is selected when the menu opens; Right opens its sub-menu.
    pPopup->SendMessage(WM_KEYDOWN, VK_RIGHT);
    Pump();
    ASSERT_NE(pToolbars->GetPopupMenu(), nullptr);

    m_pFrame->SendMessage(WM_CLOSE);
    Pump();
    m_pFrame = nullptr;
    EXPECT_EQ(CAccessViolationCounter::Count(), nFaultsBefore);

    DWORD dwType = 0;
    std::vector<BYTE> data;
    EXPECT_TRUE(ReadValue(kKeyboardKey, L"Accelerators", dwType, data));
    const CString strPlacement = CString(kSettingsKey) + L"\\WindowPlacement";
    EXPECT_TRUE(ReadValue(strPlacement, L"MainWindowRect", dwType, data));
    EXPECT_TRUE(ReadValue(kSettingsKey, L"ViewType", dwType, data));
}

namespace
{
// Posted input goes through the thread's translation, as the program's message loop does.
void PumpTranslated()
{
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
    {
        if (!AfxGetThread()->PreTranslateMessage(&msg))
        {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
}

void PostKey(UINT nMessage, UINT nKey)
{
    HWND hWnd = ::GetFocus();
    if (hWnd == nullptr)
        hWnd = ::GetActiveWindow();
    ::PostMessageW(hWnd, nMessage, nKey, nMessage == WM_SYSKEYDOWN ? (1 << 29) | 1 : 1);
    PumpTranslated();
}
} // namespace

// The sample's frame with View open and its Toolbars sub-menu open under it.
class StripwellMenuTest : public StripwellTest
{
protected:
    void OpenViewAndToolbars()
    {
        Start();
        m_pView = OpenMenuTitle(m_pFrame, L"&View");
        ASSERT_NE(m_pView, nullptr);
        m_pPopup = m_pView->GetPopupMenu();
        m_pToolbars = FindMenuTitle(*m_pPopup->GetMenuBar(), L"&Toolbars");
        ASSERT_NE(m_pToolbars, nullptr);
        m_pPopup->SendMessage(WM_KEYDOWN, VK_RIGHT);
        Pump();
        ASSERT_NE(m_pToolbars->GetPopupMenu(), nullptr);
    }

    CKVXPToolbarMenuButton* m_pView = nullptr;
    CKVXPPopupMenu* m_pPopup = nullptr;
    CKVXPToolbarMenuButton* m_pToolbars = nullptr;
};

TEST_F(StripwellMenuTest, TheToolbarsSubMenuListsTheStandardToolbar)
{
    ASSERT_NO_FATAL_FAILURE(OpenViewAndToolbars());
    CKVXPPopupMenuBar* pItems = m_pToolbars->GetPopupMenu()->GetMenuBar();
    ASSERT_NE(pItems, nullptr);
    ASSERT_GE(pItems->GetButtonCount(), 1);
    EXPECT_EQ(pItems->GetButtonAt(0)->m_strText, L"Standard");
    EXPECT_EQ(pItems->GetButtonAt(0)->m_nID, static_cast<UINT>(AFX_IDW_TOOLBAR));
    EXPECT_NE(pItems->GetButtonAt(0)->m_nStyle & TBBS_CHECKED, 0u);

    // Choosing it hides the toolbar.
    CKVXPPopupMenu* pSub = m_pToolbars->GetPopupMenu();
    pSub->SendMessage(WM_KEYDOWN, VK_HOME);
    pSub->SendMessage(WM_KEYDOWN, VK_RETURN);
    Pump();
    EXPECT_FALSE(m_pFrame->m_wndToolBar.IsWindowVisible());
}

TEST_F(StripwellMenuTest, EscapeClosesOneLevel)
{
    ASSERT_NO_FATAL_FAILURE(OpenViewAndToolbars());
    PostKey(WM_KEYDOWN, VK_ESCAPE);
    EXPECT_EQ(m_pToolbars->GetPopupMenu(), nullptr);
    ASSERT_EQ(m_pView->GetPopupMenu(), m_pPopup);
    PostKey(WM_KEYDOWN, VK_ESCAPE);
    EXPECT_EQ(m_pView->GetPopupMenu(), nullptr);
}

TEST_F(StripwellMenuTest, APressOutsideClosesTheChain)
{
    ASSERT_NO_FATAL_FAILURE(OpenViewAndToolbars());
    CView* pActiveView = m_pFrame->GetActiveView();
    ASSERT_NE(pActiveView, nullptr);
    CRect rectView;
    pActiveView->GetClientRect(rectView);
    const CPoint ptInside(rectView.right - 10, rectView.bottom - 10);
    pActiveView->PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptInside.x, ptInside.y));
    PumpTranslated();
    Pump();
    EXPECT_EQ(m_pView->GetPopupMenu(), nullptr);
    EXPECT_EQ(CKVXPPopupMenu::GetCurrentPopup(), nullptr);
    EXPECT_EQ(m_pFrame->m_wndMenuBar.GetHotButton(), nullptr);
    EXPECT_NE(::GetFocus(), m_pFrame->m_wndMenuBar.GetSafeHwnd());
}

TEST_F(StripwellTest, AnotherMenuBarEntryReplacesTheOpenMenu)
{
    Start();
    CKVXPToolbarMenuButton* pFile = OpenMenuTitle(m_pFrame, L"&File");
    CKVXPToolbarMenuButton* pView = FindMenuTitle(m_pFrame->m_wndMenuBar, L"&View");
    ASSERT_NE(pFile, nullptr);
    ASSERT_NE(pView, nullptr);

    // Alt+V, as the keyboard delivers it: Alt, then V with Alt held.
    PostKey(WM_SYSKEYDOWN, VK_MENU);
    PostKey(WM_SYSKEYDOWN, 'V');
    Pump();
    EXPECT_EQ(pFile->GetPopupMenu(), nullptr);
    int nOpen = 0;
    for (int i = 0; i < m_pFrame->m_wndMenuBar.GetButtonCount(); ++i)
    {
        auto* pButton = DYNAMIC_DOWNCAST(CKVXPToolbarMenuButton, m_pFrame->m_wndMenuBar.GetButtonAt(i));
        nOpen += pButton != nullptr && pButton->GetPopupMenu() != nullptr ? 1 : 0;
    }
    EXPECT_LE(nOpen, 1);

    // A click on another entry of the menu bar, with a menu open, leaves that entry's menu as the only one.
    ASSERT_TRUE(m_pFrame->m_wndMenuBar.OpenMenuButton(pFile));
    Pump();
    ASSERT_NE(pFile->GetPopupMenu(), nullptr);
    const CPoint ptView = pView->m_rect.CenterPoint();
    m_pFrame->m_wndMenuBar.PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptView.x, ptView.y));
    m_pFrame->m_wndMenuBar.PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(ptView.x, ptView.y));
    PumpTranslated();
    Pump();
    EXPECT_EQ(pFile->GetPopupMenu(), nullptr);
    EXPECT_NE(pView->GetPopupMenu(), nullptr);

    // Moving the pointer onto another entry while a menu is open opens that entry's menu in its place.
    const CPoint ptFile = pFile->m_rect.CenterPoint();
    m_pFrame->m_wndMenuBar.PostMessage(WM_MOUSEMOVE, 0, MAKELPARAM(ptFile.x, ptFile.y));
    PumpTranslated();
    Pump();
    EXPECT_EQ(pView->GetPopupMenu(), nullptr);
    EXPECT_NE(pFile->GetPopupMenu(), nullptr);
}

TEST_F(StripwellTest, AltF4ClosesTheFrameEvenWithAMenuOpen)
{
    Start();
    ASSERT_NE(OpenMenuTitle(m_pFrame, L"&View"), nullptr);
    const HWND hWndFrame = m_pFrame->GetSafeHwnd();
    INPUT keys[4] = {};
    const WORD vks[4] = {VK_MENU, VK_F4, VK_F4, VK_MENU};
    for (int i = 0; i < 4; ++i)
    {
        keys[i].type = INPUT_KEYBOARD;
        keys[i].ki.wVk = vks[i];
        keys[i].ki.dwFlags = i >= 2 ? KEYEVENTF_KEYUP : 0;
    }
    ::SendInput(4, keys, sizeof(INPUT));
    for (int i = 0; i < 20 && ::IsWindow(hWndFrame); ++i)
    {
        ::Sleep(50);
        PumpTranslated();
    }
    EXPECT_FALSE(::IsWindow(hWndFrame));
    if (!::IsWindow(hWndFrame))
        m_pFrame = nullptr;
}

TEST_F(StripwellTest, TheThemeMenuListsTheThemesAndTheChoiceComesBackAtTheNextStart)
{
    Start();
    CKVXPToolbarMenuButton* pView = OpenMenuTitle(m_pFrame, L"&View");
    ASSERT_NE(pView, nullptr);
    CKVXPPopupMenu* pPopup = pView->GetPopupMenu();
    CKVXPToolbarMenuButton* pThemes = FindMenuTitle(*pPopup->GetMenuBar(), L"&Application Theme");
    ASSERT_NE(pThemes, nullptr);
    // Down twice from the first item reaches "Application Theme"; Right opens it.
    pPopup->SendMessage(WM_KEYDOWN, VK_DOWN);
    pPopup->SendMessage(WM_KEYDOWN, VK_DOWN);
    pPopup->SendMessage(WM_KEYDOWN, VK_RIGHT);
    Pump();
    CKVXPPopupMenu* pThemeMenu = pThemes->GetPopupMenu();
    ASSERT_NE(pThemeMenu, nullptr);
    CKVXPPopupMenuBar* pItems = pThemeMenu->GetMenuBar();
    // Windows Native and Visual Studio 2010 first, the groups as sub-menus, "Use System Setting" last.
    ASSERT_GE(pItems->GetButtonCount(), 7);
    EXPECT_EQ(pItems->GetButtonAt(0)->m_nID, 57290u);
    EXPECT_STREQ(pItems->GetButtonAt(0)->m_strText, L"&Windows Native");
    CKVXPToolbarButton* pLast = pItems->GetButtonAt(pItems->GetButtonCount() - 1);
    EXPECT_STREQ(pLast->m_strText, L"Use System Setting");
    EXPECT_EQ(m_pApp->GetThemeOfCommand(pLast->m_nID), CKVXPWinApp::kSystemTheme);
    const UINT nVS2010 = pItems->GetButtonAt(1)->m_nID;
    EXPECT_EQ(m_pApp->GetThemeOfCommand(nVS2010), 11);

    m_pFrame->GetHelper().CloseOpenPopupMenu();
    m_pFrame->SendMessage(WM_COMMAND, nVS2010);
    Pump();
    EXPECT_EQ(m_pApp->m_nTheme, 11);
    Close();

    Start();
    EXPECT_EQ(m_pApp->m_nTheme, 11);
}

TEST_F(StripwellTest, HiddenCommandsTakeNoRoomInTheirMenu)
{
    Start();
    CKVXPToolbarMenuButton* pEdit = OpenMenuTitle(m_pFrame, L"&Edit");
    ASSERT_NE(pEdit, nullptr);
    CKVXPPopupMenu* pPopup = pEdit->GetPopupMenu();
    // The edit-box view shows three of the menu's hosted-control commands; the others are hidden.
    CKVXPPopupMenuBar* pItems = pPopup->GetMenuBar();
    int nVisible = 0;
    int nRowHeight = 0;
    for (int i = 0; i < pItems->GetButtonCount(); ++i)
    {
        CKVXPToolbarButton* pItem = pItems->GetButtonAt(i);
        if (pItem->m_bVisible && !pItem->IsSeparator())
        {
            ++nVisible;
            nRowHeight = std::max(nRowHeight, pItem->m_rect.Height());
        }
    }
    EXPECT_EQ(nVisible, 3);
    CRect rect;
    pItems->GetClientRect(rect);
    EXPECT_LT(rect.Height(), (nVisible + 2) * nRowHeight);
}

TEST_F(StripwellTest, APaneThatAutoHidesGivesItsRoomToTheView)
{
    Start();
    CView* pView = m_pFrame->GetActiveView();
    ASSERT_NE(pView, nullptr);
    CRect rectBefore;
    pView->GetWindowRect(rectBefore);
    CRect rectPane;
    m_pFrame->m_wndRecentActions.GetWindowRect(rectPane);
    ASSERT_NE(m_pFrame->m_wndRecentActions.SetAutoHideMode(TRUE, CBRS_ALIGN_BOTTOM, nullptr, TRUE), nullptr);
    Pump();
    CRect rectAfter;
    pView->GetWindowRect(rectAfter);
    EXPECT_GT(rectAfter.Height(), rectBefore.Height() + rectPane.Height() / 2);
}

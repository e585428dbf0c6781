#include "core/WinApp.h"
#include "tests/TestSupport.h"

#include <gtest/gtest.h>

#include "core/GlobalData.h"
#include "themes/VisualManager.h"
#include "themes/classic/VisualManager2003.h"
#include "themes/classic/VisualManagerVS2005.h"
#include "themes/classic/VisualManagerVS2010.h"
#include "themes/classic/WinXPVisualManager.h"
#include "themes/flat/VisualManager2016.h"
#include "themes/flat/VisualManagerVS2012.h"
#include "themes/flat/VisualManagerVS2026.h"
#include "themes/office/VisualManager2007.h"
#include "themes/office/VisualManager2010.h"
#include "themes/office/VisualManagerScenic.h"

namespace
{
// Records what the theme change hands to each frame.
class CThemeTestApp : public CKVXPWinApp
{
public:
    void OnApplyThemeToFrame(CKVXPThemeFrameOptions& options, CWnd* pFrame) override
    {
        m_optionsSeen.Add(options.nMDITabStyle);
        m_framesSeen.Add(pFrame);
    }
    void OnAfterApplyThemeToFrame(CWnd* pFrame) override { m_framesAfter.Add(pFrame); }

    CArray<int, int> m_optionsSeen;
    CArray<CWnd*, CWnd*> m_framesSeen;
    CArray<CWnd*, CWnd*> m_framesAfter;
};

// A main window that counts the visual-manager change notices it receives.
class CNoticeDialog : public CDialog
{
public:
    BOOL CreateEmpty()
    {
        struct alignas(DWORD) EmptyTemplate
        {
            DLGTEMPLATE dlg;
            WORD wMenu, wClass, wTitle;
        } tmpl = {};
        tmpl.dlg.style = WS_POPUP;
        tmpl.dlg.cx = 40;
        tmpl.dlg.cy = 20;
        return CreateIndirect(&tmpl.dlg);
    }
    int m_nNotices = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == KVXM_CHANGEVISUALMANAGER)
            ++m_nNotices;
        return CDialog::WindowProc(message, wParam, lParam);
    }
};

class WinAppTest : public testing::Test
{
protected:
    void TearDown() override
    {
        GetGlobalData()->ReadAppMode();
        CKVXPVisualManager::SetDefaultManager(nullptr);
        CKVXPVisualManager::DestroyInstance();
    }

    // The application keeps its settings below the tests' own key, in a profile of the test's.
    void UseTestProfile(LPCWSTR lpszProfile)
    {
        free(const_cast<LPTSTR>(m_app.m_pszRegistryKey));
        free(const_cast<LPTSTR>(m_app.m_pszProfileName));
        m_app.m_pszRegistryKey = _wcsdup(L"PaneforgeTests");
        m_app.m_pszProfileName = _wcsdup(lpszProfile);
        m_app.SetRegistryBase(L"State");
    }

    CThemeTestApp m_app;
};

// A theme row as the application object applies it: the manager class and the frame options.
struct ThemeCase
{
    int nTheme;
    CRuntimeClass* pClass;
    int nTabStyle;
    int nCloseMode;
    BOOL bAutoColors;
    BOOL bActiveBold;
    BOOL bLargeFont;
    BOOL bAppButtonAsTab;
    LPCWSTR lpszAppButtonText;
};
}  // namespace

TEST_F(WinAppTest, ThemesSelectTheirManagerClassAndFrameOptions)
{
    const ThemeCase cases[] = {
        {0, RUNTIME_CLASS(CKVXPWinXPVisualManager), 3, 0, FALSE, TRUE, FALSE, FALSE, L""},
        {1, RUNTIME_CLASS(CKVXPVisualManager), 3, 0, FALSE, TRUE, FALSE, FALSE, L""},
        {3, RUNTIME_CLASS(CKVXPVisualManager2003), 4, 1, TRUE, TRUE, FALSE, FALSE, L""},
        {4, RUNTIME_CLASS(CKVXPVisualManagerVS2005), 5, 0, FALSE, TRUE, FALSE, FALSE, L""},
        {7, RUNTIME_CLASS(CKVXPVisualManager2007), 4, 1, TRUE, TRUE, FALSE, FALSE, L""},
        {13, RUNTIME_CLASS(CKVXPVisualManager2010), 4, 1, TRUE, TRUE, FALSE, TRUE, L"File"},
        {14, RUNTIME_CLASS(CKVXPVisualManager2010), 3, 1, FALSE, TRUE, FALSE, TRUE, L"File"},
        {17, RUNTIME_CLASS(CKVXPVisualManagerVS2012), 3, 3, FALSE, FALSE, FALSE, TRUE, L"File"},
        {27, RUNTIME_CLASS(CKVXPVisualManager2016), 3, 1, FALSE, FALSE, TRUE, TRUE, L"File"},
        {44, RUNTIME_CLASS(CKVXPVisualManagerVS2026), 3, 1, FALSE, FALSE, FALSE, TRUE, L"File"},
    };
    for (const ThemeCase& c : cases)
    {
        m_app.ApplyTheme(c.nTheme);
        const CKVXPThemeFrameOptions& options = m_app.m_themeOptions;
        EXPECT_EQ(m_app.m_nTheme, c.nTheme);
        EXPECT_EQ(CKVXPVisualManager::GetDefaultManagerClass(), c.pClass) << c.nTheme;
        EXPECT_EQ(options.nMDITabStyle, c.nTabStyle) << c.nTheme;
        EXPECT_EQ(options.nMDITabCloseButtonMode, c.nCloseMode) << c.nTheme;
        EXPECT_EQ(options.bMDITabAutoColors, c.bAutoColors) << c.nTheme;
        EXPECT_EQ(options.bMDITabActiveBold, c.bActiveBold) << c.nTheme;
        EXPECT_EQ(options.bMDITabLargeFont, c.bLargeFont) << c.nTheme;
        EXPECT_EQ(options.bRibbonAppButtonAsTab, c.bAppButtonAsTab) << c.nTheme;
        EXPECT_EQ(options.bRibbonBackstage, c.bAppButtonAsTab) << c.nTheme;
        EXPECT_STREQ(options.strRibbonAppButtonText, c.lpszAppButtonText) << c.nTheme;
    }
}

TEST_F(WinAppTest, ThemesSetTheirFamilyStyleFirst)
{
    m_app.ApplyTheme(0);
    EXPECT_TRUE(CKVXPWinXPVisualManager::ThemedTabs);
    m_app.ApplyTheme(18);
    EXPECT_EQ(CKVXPVisualManagerVS2012::Style, 2);
    m_app.ApplyTheme(28);
    EXPECT_EQ(CKVXPVisualManager2016::Style, 3);
    m_app.ApplyTheme(45);
    EXPECT_EQ(CKVXPVisualManagerVS2026::Theme, 2);
    m_app.ApplyTheme(15);
    EXPECT_EQ(CKVXPVisualManager2010::Style, 1);
}

TEST_F(WinAppTest, UnknownThemeChangesNoManagerButRefreshesFrames)
{
    CTestStackFrame frame;
    ASSERT_TRUE(frame.Create(nullptr, L"Theme frame", WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 100)));
    m_app.m_pMainWnd = &frame;
    m_app.ApplyTheme(3);
    m_app.m_themeOptions.nMDITabStyle = 9;
    m_app.m_framesSeen.RemoveAll();
    m_app.m_optionsSeen.RemoveAll();

    m_app.ApplyTheme(99);
    EXPECT_EQ(m_app.m_nTheme, 99);
    EXPECT_EQ(CKVXPVisualManager::GetDefaultManagerClass(), RUNTIME_CLASS(CKVXPVisualManager2003));
    ASSERT_EQ(m_app.m_framesSeen.GetSize(), 1);
    EXPECT_EQ(m_app.m_framesSeen[0], &frame);
    EXPECT_EQ(m_app.m_optionsSeen[0], 3);
    EXPECT_EQ(m_app.m_framesAfter.GetSize(), 2);
    m_app.m_pMainWnd = nullptr;
    frame.DestroyWindow();
}

TEST_F(WinAppTest, SystemThemeFollowsTheAppMode)
{
    GetGlobalData()->m_bDarkAppMode = TRUE;
    m_app.SetSystemThemes(43, 44, nullptr, RUNTIME_CLASS(CKVXPVisualManagerScenic));
    m_app.ApplyTheme(CKVXPWinApp::kSystemTheme);
    EXPECT_EQ(m_app.m_nTheme, CKVXPWinApp::kSystemTheme);
    EXPECT_EQ(CKVXPVisualManager::GetDefaultManagerClass(), RUNTIME_CLASS(CKVXPVisualManagerScenic));
    EXPECT_EQ(CKVXPVisualManagerVS2026::Theme, 1);

    // A new pair is applied at once while the theme follows the system.
    m_app.SetSystemThemes(43, 45);
    EXPECT_EQ(CKVXPVisualManager::GetDefaultManagerClass(), RUNTIME_CLASS(CKVXPVisualManagerVS2026));
    EXPECT_EQ(CKVXPVisualManagerVS2026::Theme, 2);

    GetGlobalData()->m_bDarkAppMode = FALSE;
    m_app.ApplyTheme(CKVXPWinApp::kSystemTheme);
    EXPECT_EQ(CKVXPVisualManagerVS2026::Theme, 0);
    EXPECT_EQ(m_app.GetSystemModeTheme(), 43);
}

TEST_F(WinAppTest, ThemeCommandsAreCheckedAndApplied)
{
    m_app.AddThemeCommand(4, 41004);
    m_app.AddThemeCommand(17, 41017, FALSE, RUNTIME_CLASS(CWnd));
    EXPECT_EQ(m_app.GetThemeOfCommand(41017), 17);
    EXPECT_EQ(m_app.GetThemeOfCommand(41099), -1);

    // A class that is no visual manager leaves the row's own class in use.
    ASSERT_TRUE(m_app.OnCmdMsg(41017, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(m_app.m_nTheme, 17);
    EXPECT_EQ(CKVXPVisualManager::GetDefaultManagerClass(), RUNTIME_CLASS(CKVXPVisualManagerVS2012));

    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.AppendMenu(MF_STRING | MF_GRAYED, 41004, L"VS 2005");
    menu.AppendMenu(MF_STRING, 41017, L"VS 2012 dark");
    CCmdUI state;
    state.m_pMenu = &menu;
    state.m_nIndexMax = 2;
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex)
    {
        state.m_nID = menu.GetMenuItemID(static_cast<int>(state.m_nIndex));
        EXPECT_TRUE(state.DoUpdate(&m_app, FALSE));
    }
    EXPECT_EQ(menu.GetMenuState(41004, MF_BYCOMMAND) & (MF_GRAYED | MF_CHECKED), 0u);
    EXPECT_EQ(menu.GetMenuState(41017, MF_BYCOMMAND) & MF_CHECKED, static_cast<UINT>(MF_CHECKED));

    AFX_CMDHANDLERINFO info = {nullptr, nullptr};
    EXPECT_TRUE(m_app.OnCmdMsg(41004, CN_COMMAND, nullptr, &info));
    EXPECT_EQ(info.pTarget, &m_app);
    EXPECT_EQ(m_app.m_nTheme, 17);
}

TEST_F(WinAppTest, ChosenThemeMenuItemSwitchesAndIsChecked)
{
    CNoticeDialog mainWnd;
    ASSERT_TRUE(mainWnd.CreateEmpty());
    m_app.m_pMainWnd = &mainWnd;
    m_app.EnableThemeMenu(32833, 0xF0501);
    CMenu* pMenu = CMenu::FromHandle(m_app.GetThemeMenu());
    ASSERT_NE(pMenu, nullptr);
    // The second top-level item: Visual Studio 2010.
    const UINT nCmd = pMenu->GetMenuItemID(1);
    EXPECT_EQ(m_app.GetThemeOfCommand(nCmd), 11);

    ASSERT_TRUE(m_app.OnCmdMsg(nCmd, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(CKVXPVisualManager::GetDefaultManagerClass(), RUNTIME_CLASS(CKVXPVisualManagerVS2010));
    EXPECT_EQ(mainWnd.m_nNotices, 1);

    CCmdUI state;
    state.m_pMenu = pMenu;
    state.m_nIndexMax = 2;
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex)
    {
        state.m_nID = pMenu->GetMenuItemID(static_cast<int>(state.m_nIndex));
        state.DoUpdate(&m_app, FALSE);
    }
    EXPECT_EQ(pMenu->GetMenuState(0, MF_BYPOSITION) & MF_CHECKED, 0u);
    EXPECT_EQ(pMenu->GetMenuState(1, MF_BYPOSITION) & MF_CHECKED, static_cast<UINT>(MF_CHECKED));
    m_app.m_pMainWnd = nullptr;
    mainWnd.DestroyWindow();
}

TEST_F(WinAppTest, ThemeNamesSplitIntoDescriptionAndMenuText)
{
    m_app.SetThemeName(3, L"Kept description\nKept &text");
    m_app.LoadDefaultThemeNames();
    EXPECT_EQ(m_app.m_mapThemeNames.GetCount(), 54);
    EXPECT_STREQ(m_app.GetThemeMenuText(3), L"Kept &text");
    EXPECT_STREQ(m_app.GetThemeMenuText(5), L"Off&ice 2007 &Blue");
    EXPECT_STREQ(m_app.GetThemeDescription(5), L"Activate Office 2007 application theme (Blue)");
    EXPECT_STREQ(m_app.GetThemeMenuText(CKVXPWinApp::kSystemTheme), L"Use System Setting");
    EXPECT_STREQ(m_app.GetThemeMenuText(55), L"Visua&l Studio 2026 Silky Pin&k");

    m_app.SetThemeName(70, L"Single");
    EXPECT_STREQ(m_app.GetThemeMenuText(70), L"Single");
    EXPECT_STREQ(m_app.GetThemeDescription(70), L"Single");
    // Asking for a theme without text leaves an empty entry behind.
    EXPECT_STREQ(m_app.GetThemeMenuText(16), L"");
    CString strEntry;
    EXPECT_TRUE(m_app.m_mapThemeNames.Lookup(16, strEntry));
}

TEST_F(WinAppTest, ThemeMenuCommandsNeedTheMenuCommand)
{
    EXPECT_FALSE(m_app.IsThemeMenuCommand(57290));
    EXPECT_EQ(m_app.GetThemeMenu(), nullptr);
    m_app.EnableThemeMenu(32833, 0xF0501);
    EXPECT_TRUE(m_app.IsThemeMenuCommand(32833));
    EXPECT_TRUE(m_app.IsThemeMenuCommand(57290));
    EXPECT_TRUE(m_app.IsThemeMenuCommand(57343));
    EXPECT_FALSE(m_app.IsThemeMenuCommand(57344));
    m_app.EnableThemeMenu(0, 0xF0501);
    EXPECT_FALSE(m_app.IsThemeMenuCommand(57290));
}

TEST_F(WinAppTest, RecentThemeIsSavedOnlyWithSeveralThemeCommands)
{
    const LPCWSTR kKey = L"SOFTWARE\\PaneforgeTests\\WinApp";
    UseTestProfile(L"WinApp");

    m_app.AddThemeCommand(4, 41004);
    EXPECT_FALSE(m_app.SaveRecentTheme());
    m_app.AddThemeCommand(17, 41017, TRUE);
    EXPECT_TRUE(m_app.SaveRecentTheme());
    EXPECT_EQ(m_app.GetSectionInt(L"RecentVisualTheme", -1), 17);
    m_app.m_bSaveRecentTheme = FALSE;
    EXPECT_FALSE(m_app.SaveRecentTheme());
    ::RegDeleteTreeW(HKEY_CURRENT_USER, kKey);
}

TEST_F(WinAppTest, LoadingStateKeepsTheLookInPlaceAndAppliesAnotherOne)
{
    const LPCWSTR kKey = L"SOFTWARE\\PaneforgeTests\\WinAppLoadTheme";
    UseTestProfile(L"WinAppLoadTheme");
    m_app.AddThemeCommand(4, 41004);
    m_app.AddThemeCommand(3, 41003, TRUE);
    CTestStackFrame frame;
    ASSERT_TRUE(frame.Create(nullptr, L"Theme frame", WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 100)));
    m_app.m_pMainWnd = &frame;
    // A mark that a manager built again would not carry.
    CKVXPVisualManager::GetCurrent()->m_nMenuShadowDepth = 77;
    m_app.m_framesSeen.RemoveAll();
    m_app.m_optionsSeen.RemoveAll();

    // Nothing saved yet: the theme in place reaches the frame, its look is not built again.
    ASSERT_TRUE(m_app.LoadState());
    EXPECT_EQ(m_app.m_nTheme, 3);
    EXPECT_EQ(CKVXPVisualManager::GetCurrent()->m_nMenuShadowDepth, 77);
    ASSERT_EQ(m_app.m_framesSeen.GetSize(), 1);
    EXPECT_EQ(m_app.m_framesSeen[0], &frame);
    EXPECT_EQ(m_app.m_optionsSeen[0], m_app.m_themeOptions.nMDITabStyle);

    // A saved theme other than the one in place is applied.
    m_app.WriteSectionInt(L"RecentVisualTheme", 4);
    ASSERT_TRUE(m_app.LoadState());
    EXPECT_EQ(m_app.m_nTheme, 4);
    EXPECT_EQ(CKVXPVisualManager::GetDefaultManagerClass(), RUNTIME_CLASS(CKVXPVisualManagerVS2005));
    EXPECT_NE(CKVXPVisualManager::GetCurrent()->m_nMenuShadowDepth, 77);
    EXPECT_EQ(m_app.m_framesSeen.GetSize(), 2);

    // The same class chosen from outside the application leaves nothing in place to keep.
    CKVXPVisualManager::GetCurrent()->m_nMenuShadowDepth = 77;
    CKVXPVisualManager::SetDefaultManager(RUNTIME_CLASS(CKVXPVisualManager2003));
    ASSERT_TRUE(m_app.LoadState());
    EXPECT_EQ(CKVXPVisualManager::GetDefaultManagerClass(), RUNTIME_CLASS(CKVXPVisualManagerVS2005));

    m_app.m_pMainWnd = nullptr;
    frame.DestroyWindow();
    ::RegDeleteTreeW(HKEY_CURRENT_USER, kKey);
}

TEST_F(WinAppTest, RecentFilesWithoutAListAreEmpty)
{
    EXPECT_EQ(GetRecentFileCount(), 0);
    EXPECT_STREQ(GetRecentFileName(0), L"");
    CString strName;
    EXPECT_FALSE(GetRecentFileDisplayName(strName, 0, nullptr, 0, TRUE));

    m_app.m_pRecentFileList = new CRecentFileList(0, L"Recent File List", L"File%d", 4);
    m_app.m_pRecentFileList->Add(L"C:\\Data\\first.txt");
    EXPECT_EQ(GetRecentFileCount(), 4);
    EXPECT_STREQ(GetRecentFileName(0), L"C:\\Data\\first.txt");
    EXPECT_STREQ(GetRecentFileName(4), L"");
    EXPECT_TRUE(GetRecentFileDisplayName(strName, 0, L"C:\\Data", 7, TRUE));
    EXPECT_STREQ(strName, L"first.txt");
}

TEST_F(WinAppTest, OldDialogFontIsReplacedBySameSizedFace)
{
    CKVXPOccManager manager(L"  MS Shell Dlg  ");
    EXPECT_STREQ(manager.GetFontName(), L"MS Shell Dlg");

    struct Case
    {
        LPCWSTR lpszFace;
        LPCWSTR lpszExpected;
    };
    for (const Case& c : {Case{L"MS Sans Serif", L"MS Shell Dlg"}, Case{L"ms sans serif", L"MS Shell Dlg"},
             Case{L"Tahoma", L"Tahoma"}})
    {
        CDialogTemplate source;
        ASSERT_TRUE(source.Load(MAKEINTRESOURCE(AFX_IDD_PREVIEW_TOOLBAR)));
        ASSERT_TRUE(source.SetFont(c.lpszFace, 9));
        auto pSource = static_cast<const DLGTEMPLATE*>(::GlobalLock(source.m_hTemplate));
        _AFX_OCC_DIALOG_INFO info;
        const DLGTEMPLATE* pUsed = manager.PreCreateDialog(&info, pSource);
        CString strFace;
        WORD nSize = 0;
        ASSERT_TRUE(CDialogTemplate::GetFont(pUsed, strFace, nSize));
        EXPECT_STREQ(strFace, c.lpszExpected);
        EXPECT_EQ(nSize, 9);
        manager.PostCreateDialog(&info);
        EXPECT_EQ(info.m_hNewTemplate, nullptr);
        ::GlobalUnlock(source.m_hTemplate);
    }
}

#include "mfc/mfc.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ThemeSelector.h"
#include "core/WinApp.h"
#include "themes/VisualManager.h"

namespace
{
constexpr UINT kFirstCmd = 57290;
constexpr UINT kLastCmd = 57343;
constexpr DWORD kDemoGroups = 0xF0501;
constexpr UINT kComboId = 3001;

// Counts the theme changes that reached the main window.
class CSelectorTestApp : public CKVXPWinApp
{
public:
    void OnAfterApplyThemeToFrame(CWnd*) override { ++m_nApplied; }
    int m_nApplied = 0;
};

class ThemeSelectorTest : public testing::Test
{
protected:
    void TearDown() override
    {
        CKVXPVisualManager::SetDefaultManager(nullptr);
        CKVXPVisualManager::DestroyInstance();
    }

    CSelectorTestApp m_app;
};

// One line per item: "<id> <text>" with " [x]" when checked, "---" for a separator, "> <text>" for a
// popup followed by its items indented by two blanks.
void DumpMenu(HMENU hMenu, std::vector<std::wstring>& lines, const CString& strIndent = CString())
{
    const int nCount = ::GetMenuItemCount(hMenu);
    for (int i = 0; i < nCount; ++i)
    {
        WCHAR szText[128] = {};
        MENUITEMINFOW info = {};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STATE | MIIM_STRING | MIIM_SUBMENU;
        info.dwTypeData = szText;
        info.cch = static_cast<UINT>(std::size(szText));
        ASSERT_TRUE(::GetMenuItemInfoW(hMenu, static_cast<UINT>(i), TRUE, &info));
        CString strLine;
        if ((info.fType & MFT_SEPARATOR) != 0)
            strLine.Format(L"%s---", strIndent.GetString());
        else if (info.hSubMenu != nullptr)
            strLine.Format(L"%s> %s", strIndent.GetString(), szText);
        else
            strLine.Format(L"%s%u %s%s", strIndent.GetString(), info.wID, szText,
                (info.fState & MFS_CHECKED) != 0 ? L" [x]" : L"");
        lines.emplace_back(strLine.GetString());
        if (info.hSubMenu != nullptr)
            DumpMenu(info.hSubMenu, lines, strIndent + L"  ");
    }
}

std::vector<std::wstring> DumpMenu(HMENU hMenu)
{
    std::vector<std::wstring> lines;
    DumpMenu(hMenu, lines);
    return lines;
}

struct MenuCase
{
    const char* pszName;
    DWORD dwGroups;
    BOOL bSubmenus;
    UINT nLastCmd;
    int nCurrentTheme;
    BOOL bBuilt;  // every enabled group found room
    std::vector<std::wstring> expected;
};

TEST_F(ThemeSelectorTest, MenuBuildsGroupsInTableOrder)
{
    const MenuCase cases[] = {
        {"demonstration groups with sub-menus", kDemoGroups, TRUE, kLastCmd, 0, TRUE,
            {L"57290 &Windows Native [x]", L"57291 Visual Studio 20&10",
                L"> Office &2010", L"  57292  &Blue", L"  57293  Blac&k", L"  57294  &Silver",
                L"> &Office 2024", L"  57295  &Colorful", L"  57296  &Dark Gray", L"  57297  &White",
                L"  57298  &Black",
                L"> Visual Stu&dio 2022", L"  57299  &Light", L"  57300  &Dark", L"  57301  &Blue",
                L"> Visua&l Studio 2026", L"  57302  &Light", L"  57303  &Dark", L"  57304  &Juicy Plum",
                L"  57305  &Cool Breeze", L"  57306  &Icy Mint", L"  57307  &Moonlight Glow",
                L"  57308  Spicy &Red", L"  57309  Mango &Paradise", L"  57310  Mystical &Forest",
                L"  57311  Cool &Slate", L"  57312  &Bubblegum", L"  57313  Sunny D&ay",
                L"  57314  Silky Pin&k",
                L"57315 Use System Setting"}},
        {"following the system checks its item", 0x80401, TRUE, kLastCmd, CKVXPWinApp::kSystemTheme, TRUE,
            {L"57290 &Windows Native", L"> Office &2010", L"  57291  &Blue", L"  57292  Blac&k",
                L"  57293  &Silver", L"57294 Use System Setting [x]"}},
        {"without sub-menus: separators and no mnemonics", 0x80501, FALSE, kLastCmd, 14, TRUE,
            {L"57290 Windows Native", L"---", L"57291 Visual Studio 2010", L"---",
                L"57292 Office 2010 Blue", L"57293 Office 2010 Black [x]", L"57294 Office 2010 Silver",
                L"---", L"57295 Use System Setting"}},
        {"single themes stay top-level with their mnemonics", 0x00187, TRUE, kLastCmd, 9, TRUE,
            {L"57290 &Windows Native", L"57291 Office 2&000", L"57292 Office &XP", L"57293 Visual Studio 200&8",
                L"57294 Visual Studio 20&10"}},
        {"Office 2016 comes before Visual Studio 2017", 0x03000, FALSE, kLastCmd, 0, TRUE,
            {L"57290 Office 2016 Colorful", L"57291 Office 2016 Dark Gray", L"57292 Office 2016 White",
                L"57293 Office 2016 Black", L"---", L"57294 Visual Studio 2017 Light",
                L"57295 Visual Studio 2017 Dark", L"57296 Visual Studio 2017 Blue"}},
        {"range ends inside a sub-menu", kDemoGroups, TRUE, 57295, 0, FALSE,
            {L"57290 &Windows Native [x]", L"57291 Visual Studio 20&10",
                L"> Office &2010", L"  57292  &Blue", L"  57293  Blac&k", L"  57294  &Silver",
                L"> &Office 2024", L"  57295  &Colorful"}},
        {"range ends at a group boundary", kDemoGroups, FALSE, 57290, 0, FALSE,
            {L"57290 Windows Native [x]"}},
    };
    for (const MenuCase& test : cases)
    {
        SCOPED_TRACE(test.pszName);
        m_app.m_nTheme = test.nCurrentTheme;
        CKVXPThemeMenuBuilder builder(kFirstCmd, test.nLastCmd, test.dwGroups, test.bSubmenus);
        EXPECT_EQ(builder.Build(), test.bBuilt);
        ASSERT_NE(builder.m_menu.GetSafeHmenu(), nullptr);
        EXPECT_EQ(DumpMenu(builder.m_menu.GetSafeHmenu()), test.expected);
    }
}

TEST_F(ThemeSelectorTest, MenuBindsEveryIdToItsThemeAndRebuildsTheSame)
{
    CKVXPThemeMenuBuilder builder(kFirstCmd, kLastCmd, kDemoGroups, TRUE);
    ASSERT_TRUE(builder.Build());
    EXPECT_EQ(builder.m_nNextCmd, 57316u);
    const std::vector<std::wstring> first = DumpMenu(builder.m_menu.GetSafeHmenu());

    std::vector<int> expectedThemes = {0, 11, 13, 14, 15, 36, 37, 38, 39, 40, 41, 42};
    for (int nTheme = 43; nTheme <= 55; ++nTheme)
        expectedThemes.push_back(nTheme);
    expectedThemes.push_back(CKVXPWinApp::kSystemTheme);
    ASSERT_EQ(expectedThemes.size(), 26u);
    for (size_t i = 0; i < expectedThemes.size(); ++i)
        EXPECT_EQ(m_app.GetThemeOfCommand(kFirstCmd + static_cast<UINT>(i)), expectedThemes[i]) << i;
    EXPECT_EQ(m_app.GetThemeOfCommand(57316), -1);

    // A rebuild replaces the menu and binds the same ids to the same themes again.
    ASSERT_TRUE(builder.Build());
    EXPECT_EQ(DumpMenu(builder.m_menu.GetSafeHmenu()), first);
    EXPECT_EQ(m_app.GetThemeOfCommand(57302), 43);

    builder.Reset();
    EXPECT_EQ(builder.m_menu.GetSafeHmenu(), nullptr);
    EXPECT_EQ(builder.m_nNextCmd, kFirstCmd);
}

// A hidden top-level window holding the combo boxes; it records what reaches it.
class CSelectorHostWnd : public CWnd
{
public:
    int m_nSelEndOk = 0;
    int m_nManagerChanged = 0;

protected:
    afx_msg void OnSelEndOk() { ++m_nSelEndOk; }
    afx_msg LRESULT OnChangeVisualManager(WPARAM, LPARAM)
    {
        ++m_nManagerChanged;
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSelectorHostWnd, CWnd)
    ON_CBN_SELENDOK(kComboId, OnSelEndOk)
    ON_CBN_SELENDOK(kComboId + 1, OnSelEndOk)
    ON_REGISTERED_MESSAGE(KVXM_CHANGEVISUALMANAGER, OnChangeVisualManager)
END_MESSAGE_MAP()

class ThemeSelectorComboTest : public ThemeSelectorTest
{
protected:
    void SetUp() override
    {
        for (CSelectorHostWnd* pWnd : {&m_host, &m_main})
            ASSERT_TRUE(pWnd->CreateEx(0, AfxRegisterWndClass(0), L"Theme host", WS_OVERLAPPEDWINDOW, 0, 0, 400,
                300, nullptr, nullptr));
        ASSERT_TRUE(m_boxA.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | WS_VSCROLL, CRect(0, 0, 200, 300),
            &m_host, kComboId));
        ASSERT_TRUE(m_boxB.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | WS_VSCROLL, CRect(0, 30, 200, 300),
            &m_host, kComboId + 1));
        m_app.m_pMainWnd = &m_main;
    }
    void TearDown() override
    {
        m_app.m_pMainWnd = nullptr;
        m_boxA.DestroyWindow();
        m_boxB.DestroyWindow();
        m_host.DestroyWindow();
        m_main.DestroyWindow();
        ThemeSelectorTest::TearDown();
    }

    // What Windows sends when the user picks the item: the box reflects it before the host sees it.
    void Pick(CKVXPThemeSelectorComboBox& box, int nTheme)
    {
        ASSERT_NE(box.SetCurSel(box.FindTheme(nTheme)), CB_ERR);
        m_host.SendMessage(WM_COMMAND, MAKEWPARAM(box.GetDlgCtrlID(), CBN_SELENDOK),
            reinterpret_cast<LPARAM>(box.m_hWnd));
    }

    CSelectorHostWnd m_host;
    CSelectorHostWnd m_main;
    CKVXPThemeSelectorComboBox m_boxA;
    CKVXPThemeSelectorComboBox m_boxB{0x80501};
};

TEST_F(ThemeSelectorComboTest, ItemsCarryThemeNumbersWithoutMnemonics)
{
    // All groups: themes 0-15, 19-55 and the system setting.
    EXPECT_EQ(m_boxA.GetCount(), 16 + 37 + 1);
    EXPECT_EQ(m_boxB.GetCount(), 6);
    const struct
    {
        int nTheme;
        LPCWSTR lpszText;
    } items[] = {{0, L"Windows Native"}, {7, L"Office 2007 Silver"}, {14, L"Office 2010 Black"},
        {51, L"Mystical Forest"}, {CKVXPWinApp::kSystemTheme, L"Use System Setting"}};
    for (const auto& item : items)
    {
        const int nIndex = m_boxA.FindTheme(item.nTheme);
        ASSERT_GE(nIndex, 0) << item.nTheme;
        CString strText;
        m_boxA.GetLBText(nIndex, strText);
        EXPECT_NE(strText.Find(item.lpszText), -1) << item.nTheme << " " << CStringA(strText).GetString();
        EXPECT_EQ(strText.Find(L'&'), -1);
    }
    for (int nTheme : {16, 17, 18, 56})
        EXPECT_EQ(m_boxA.FindTheme(nTheme), -1) << nTheme;
    EXPECT_EQ(m_boxB.FindTheme(36), -1);
    EXPECT_FALSE(m_boxB.SelectTheme(36));

    // A new box starts on the current theme.
    EXPECT_EQ(m_boxA.GetSelectedTheme(), 0);
    m_boxA.SetCurSel(-1);
    EXPECT_EQ(m_boxA.GetSelectedTheme(), -1);
}

TEST_F(ThemeSelectorComboTest, PickingAppliesOnceAndTheOtherBoxFollows)
{
    Pick(m_boxA, 14);
    EXPECT_EQ(m_app.m_nTheme, 14);
    EXPECT_EQ(m_app.m_nApplied, 1);
    EXPECT_EQ(m_boxB.GetSelectedTheme(), 14);
    EXPECT_TRUE(m_boxB.m_bApplyOnSelect);
    // The parent still saw the notification; the host and the main window were told of the change.
    EXPECT_EQ(m_host.m_nSelEndOk, 1);
    EXPECT_EQ(m_host.m_nManagerChanged, 1);
    EXPECT_EQ(m_main.m_nManagerChanged, 1);

    // Confirming the current theme changes nothing.
    Pick(m_boxB, 14);
    EXPECT_EQ(m_app.m_nApplied, 1);
    EXPECT_EQ(m_host.m_nSelEndOk, 2);
    EXPECT_EQ(m_host.m_nManagerChanged, 1);

    // The system setting, picked in the other box.
    Pick(m_boxB, CKVXPWinApp::kSystemTheme);
    EXPECT_EQ(m_app.m_nTheme, CKVXPWinApp::kSystemTheme);
    EXPECT_EQ(m_app.m_nApplied, 2);
    EXPECT_EQ(m_boxA.GetSelectedTheme(), CKVXPWinApp::kSystemTheme);

    // A theme change from elsewhere reaches both boxes.
    m_app.ApplyTheme(0);
    EXPECT_EQ(m_boxA.GetSelectedTheme(), 0);
    EXPECT_EQ(m_boxB.GetSelectedTheme(), 0);
}

TEST_F(ThemeSelectorComboTest, SelectionIsIgnoredWhenSwitchedOff)
{
    m_boxA.m_bApplyOnSelect = FALSE;
    Pick(m_boxA, 5);
    EXPECT_EQ(m_app.m_nTheme, 0);
    EXPECT_EQ(m_app.m_nApplied, 0);
    EXPECT_EQ(m_host.m_nSelEndOk, 1);
    EXPECT_EQ(m_boxB.GetSelectedTheme(), 0);
}

TEST_F(ThemeSelectorComboTest, DestroyedBoxesLeaveTheList)
{
    EXPECT_TRUE(CKVXPThemeSelectorComboBox::IsListed(m_boxA.m_hWnd));
    EXPECT_TRUE(CKVXPThemeSelectorComboBox::IsListed(m_boxB.m_hWnd));

    const HWND hWndB = m_boxB.m_hWnd;
    m_boxB.DestroyWindow();
    EXPECT_FALSE(CKVXPThemeSelectorComboBox::IsListed(hWndB));
    Pick(m_boxA, 13);
    EXPECT_EQ(m_app.m_nTheme, 13);

    HWND hWndScoped = nullptr;
    {
        CKVXPThemeSelectorComboBox box;
        ASSERT_TRUE(box.Create(WS_CHILD | CBS_DROPDOWNLIST, CRect(0, 60, 200, 300), &m_host, kComboId + 2));
        hWndScoped = box.m_hWnd;
        EXPECT_TRUE(CKVXPThemeSelectorComboBox::IsListed(hWndScoped));
        // A new box starts on the current theme and follows later changes.
        EXPECT_EQ(box.GetSelectedTheme(), 13);
        m_app.ApplyTheme(2);
        EXPECT_EQ(box.GetSelectedTheme(), 2);
        // The object goes while its window is still alive.
    }
    EXPECT_FALSE(::IsWindow(hWndScoped));
    EXPECT_FALSE(CKVXPThemeSelectorComboBox::IsListed(hWndScoped));
    m_app.ApplyTheme(3);
    EXPECT_EQ(m_boxA.GetSelectedTheme(), 3);
}

// The change notice goes to the top-level window above the box, and to the main window when that is
// another window.
TEST_F(ThemeSelectorComboTest, ChangeNoticeClimbsToTheTopLevelWindow)
{
    CWnd panel;
    ASSERT_TRUE(panel.CreateEx(0, AfxRegisterWndClass(0), L"", WS_CHILD | WS_VISIBLE, CRect(0, 100, 300, 300), &m_host,
        kComboId + 10));
    CKVXPThemeSelectorComboBox box;
    ASSERT_TRUE(box.Create(WS_CHILD | CBS_DROPDOWNLIST, CRect(0, 0, 200, 200), &panel, kComboId + 11));

    ASSERT_NE(box.SetCurSel(box.FindTheme(9)), CB_ERR);
    panel.SendMessage(WM_COMMAND, MAKEWPARAM(kComboId + 11, CBN_SELENDOK), reinterpret_cast<LPARAM>(box.m_hWnd));
    EXPECT_EQ(m_app.m_nTheme, 9);
    EXPECT_EQ(m_host.m_nManagerChanged, 1);
    EXPECT_EQ(m_main.m_nManagerChanged, 1);
    EXPECT_EQ(m_boxA.GetSelectedTheme(), 9);

    // The host as the main window hears of it once.
    m_app.m_pMainWnd = &m_host;
    ASSERT_NE(box.SetCurSel(box.FindTheme(10)), CB_ERR);
    panel.SendMessage(WM_COMMAND, MAKEWPARAM(kComboId + 11, CBN_SELENDOK), reinterpret_cast<LPARAM>(box.m_hWnd));
    EXPECT_EQ(m_app.m_nTheme, 10);
    EXPECT_EQ(m_host.m_nManagerChanged, 2);
    EXPECT_EQ(m_main.m_nManagerChanged, 1);

    box.DestroyWindow();
    panel.DestroyWindow();
}
}  // namespace

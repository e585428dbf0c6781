#include "core/Workspace.h"

#include <gtest/gtest.h>

#include "core/Registry.h"
#include "core/TooltipManager.h"
#include "core/WinApp.h"
#include "docking/DockManager.h"
#include "frames/FrameHelper.h"
#include "tests/TestSupport.h"
#include "toolbars/ToolBar.h"
#include "toolbars/ToolbarButton.h"

namespace
{
constexpr LPCWSTR kCompanyKey = L"Harrowind\\Tessaline\\Samples";
constexpr LPCWSTR kWorkspaceProfile = L"Stripwell";
constexpr LPCWSTR kBase = L"Settings60";
constexpr LPCWSTR kProfileKey = L"SOFTWARE\\Harrowind\\Tessaline\\Samples\\Stripwell";
constexpr LPCWSTR kBaseKey = L"SOFTWARE\\Harrowind\\Tessaline\\Samples\\Stripwell\\Settings60";

CString BaseKey(LPCWSTR lpszSection = nullptr)
{
    CString strKey = kBaseKey;
    if (lpszSection != nullptr)
        strKey += CString(L"\\") + lpszSection;
    return strKey;
}

void ReplaceAppString(LPCTSTR& pszField, LPCWSTR lpszValue)
{
    free(const_cast<LPTSTR>(pszField));
    pszField = lpszValue != nullptr ? _wcsdup(lpszValue) : nullptr;
}

// The application object of a program built on the library, with the sample's registry names.
class CWorkspaceTestApp : public CKVXPWinApp
{
public:
    CWorkspaceTestApp()
    {
        ReplaceAppString(m_pszRegistryKey, kCompanyKey);
        ReplaceAppString(m_pszProfileName, kWorkspaceProfile);
        SetRegistryBase(kBase);
    }
    void OnBeforeLoadState() override { m_events.Add(L"BeforeLoad"); }
    void OnAfterLoadState() override { m_events.Add(L"AfterLoad"); }
    void OnAfterSaveState() override { m_events.Add(L"AfterSave"); }

    CStringArray m_events;
};

class WorkspaceTest : public testing::Test
{
protected:
    void SetUp() override { ::RegDeleteTreeW(HKEY_CURRENT_USER, kProfileKey); }
    void TearDown() override
    {
        if (m_frame.GetSafeHwnd() != nullptr)
            m_frame.DestroyWindow();
        ::RegDeleteTreeW(HKEY_CURRENT_USER, kProfileKey);
    }

    CFrameWnd* CreateFrame(const CRect& rect)
    {
        EXPECT_TRUE(m_frame.Create(nullptr, L"Workspace test", WS_OVERLAPPEDWINDOW, rect));
        return &m_frame;
    }

    CRect NormalPosition()
    {
        WINDOWPLACEMENT placement = {};
        placement.length = sizeof(placement);
        m_frame.GetWindowPlacement(&placement);
        return placement.rcNormalPosition;
    }

    void WriteVersion(DWORD dwMajor, DWORD dwMinor)
    {
        ASSERT_TRUE(SetRegValue(BaseKey(L"PaneforgeVersion"), L"Major", REG_DWORD, DWordBytes(dwMajor)));
        ASSERT_TRUE(SetRegValue(BaseKey(L"PaneforgeVersion"), L"Minor", REG_DWORD, DWordBytes(dwMinor)));
    }

    CWorkspaceTestApp m_app;
    CTestStackFrame m_frame;
};

class CFailingSectionRegistry : public CKVXPRegistry
{
    DECLARE_DYNCREATE(CFailingSectionRegistry)
public:
    BOOL CreateKey(LPCWSTR lpszKey) override
    {
        if (CString(lpszKey).Find(L"\\FileDialog") >= 0)
            return FALSE;
        return CKVXPRegistry::CreateKey(lpszKey);
    }
};
IMPLEMENT_DYNCREATE(CFailingSectionRegistry, CKVXPRegistry)
}  // namespace

TEST_F(WorkspaceTest, SaveWritesTheLayoutAndLoadReadsItBack)
{
    CFrameWnd* pFrame = CreateFrame(CRect(40, 50, 440, 350));
    CKVXPFrameHelper helper(pFrame);
    helper.SetInputMode(3);
    m_app.AddThemeCommand(11, 40001);
    m_app.AddThemeCommand(44, 40002);
    m_app.ApplyTheme(11);
    m_app.m_arrPinnedFiles.Add(L"C:\\Docs\\a.txt");

    ASSERT_TRUE(m_app.SaveState(nullptr, &helper));

    const RawRegValue major = QueryRegValue(BaseKey(L"PaneforgeVersion"), L"Major");
    EXPECT_EQ(major.dwType, static_cast<DWORD>(REG_DWORD));
    EXPECT_EQ(major.data, DWordBytes(37));
    EXPECT_EQ(QueryRegValue(BaseKey(L"PaneforgeVersion"), L"Minor").data, DWordBytes(70));

    const CRect rectNormal = NormalPosition();
    const RawRegValue rect = QueryRegValue(BaseKey(L"WindowPlacement"), L"MainWindowRect");
    EXPECT_EQ(rect.dwType, static_cast<DWORD>(REG_BINARY));
    Bytes expectedRect;
    for (LONG n : {rectNormal.left, rectNormal.top, rectNormal.right, rectNormal.bottom})
    {
        const Bytes part = DWordBytes(static_cast<DWORD>(n));
        expectedRect.insert(expectedRect.end(), part.begin(), part.end());
    }
    EXPECT_EQ(rect.data, expectedRect);
    EXPECT_EQ(QueryRegValue(BaseKey(L"WindowPlacement"), L"ShowCmd").data, DWordBytes(SW_SHOWNORMAL));
    EXPECT_EQ(QueryRegValue(BaseKey(), L"InputMode").data, DWordBytes(3));
    EXPECT_EQ(QueryRegValue(BaseKey(), L"RecentVisualTheme").data, DWordBytes(11));
    EXPECT_EQ(QueryRegValue(BaseKey(L"Pinned"), L"PinnedFiles").dwType, static_cast<DWORD>(REG_BINARY));
    EXPECT_EQ(QueryRegValue(BaseKey(L"FileDialog"), L"SplitterOffset").data, DWordBytes(static_cast<DWORD>(-1)));

    // Another frame position and theme, then the saved state comes back.
    pFrame->MoveWindow(5, 6, 205, 106);
    m_app.ApplyTheme(44);
    m_app.m_arrPinnedFiles.RemoveAll();
    m_app.m_events.RemoveAll();
    CKVXPFrameHelper loadHelper(pFrame);
    ASSERT_TRUE(m_app.LoadState(nullptr, &loadHelper));

    EXPECT_EQ(m_app.m_nTheme, 11);
    EXPECT_EQ(loadHelper.GetInputMode(), 3);
    EXPECT_EQ(NormalPosition(), rectNormal);
    ASSERT_EQ(m_app.m_arrPinnedFiles.GetSize(), 1);
    EXPECT_STREQ(m_app.m_arrPinnedFiles[0], L"C:\\Docs\\a.txt");
    EXPECT_EQ(m_app.GetStoredVersion(), 0x250700);
    ASSERT_EQ(m_app.m_events.GetSize(), 2);
    EXPECT_STREQ(m_app.m_events[0], L"BeforeLoad");
    EXPECT_STREQ(m_app.m_events[1], L"AfterLoad");
}

TEST_F(WorkspaceTest, ToolbarsAndTheirSharedParametersAreSavedAndLoadedWithTheWorkspace)
{
    CFrameWnd* pFrame = CreateFrame(CRect(40, 50, 440, 350));
    CKVXPDockManager* pDockManager = CKVXPDockManager::Create(pFrame);
    ASSERT_TRUE(pDockManager->EnableDockSides(CBRS_ALIGN_ANY));
    CKVXPToolBar bar;
    ASSERT_TRUE(bar.CreateToolbar(pFrame, WS_CHILD | WS_VISIBLE | CBRS_TOP, 2100));
    // Floating bars keep their buttons at a load; this one is docked.
    pDockManager->DockBarToSite(&bar);
    bar.SetWindowText(L"Saved bar");
    bar.InsertButtonCopy(CKVXPToolbarButton(301, 0, L"One"));
    bar.InsertButtonCopy(CKVXPToolbarButton(302, 1, L"Two"));
    CKVXPFrameHelper helper(pFrame);

    ASSERT_TRUE(m_app.SaveState(nullptr, &helper));
    EXPECT_EQ(QueryRegValue(BaseKey(L"KVXToolBar-2100"), L"Name").dwType, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(QueryRegValue(BaseKey(L"KVXToolBar-2100"), L"Buttons").dwType, static_cast<DWORD>(REG_BINARY));
    EXPECT_EQ(QueryRegValue(BaseKey(L"KVXToolbarParameters"), L"CommandsUsage").dwType,
              static_cast<DWORD>(REG_BINARY));

    // The saved buttons come back at the next load, also when nothing was loaded before the first save (the
    // archive is then written in the layout of the version the save records).
    bar.RemoveAllButtons();
    ASSERT_TRUE(m_app.LoadState(nullptr, &helper));
    ASSERT_EQ(bar.GetButtonCount(), 2);
    EXPECT_EQ(bar.GetButtonAt(1)->m_nID, 302u);

    bar.DestroyWindow();
    CKVXPDockManager::Destroy(pFrame);
}

TEST_F(WorkspaceTest, FirstStartLeavesDefaultsAndMarksTheCurrentVersion)
{
    EXPECT_EQ(m_app.GetStoredVersion(), -1);
    m_app.m_strFileDialogFolder = L"C:\\Kept";
    ASSERT_TRUE(m_app.LoadState());
    EXPECT_STREQ(m_app.m_strFileDialogFolder, L"C:\\Kept");
    EXPECT_EQ(m_app.m_nFileDialogSplitter, -1);
    EXPECT_EQ(m_app.m_nStoredMajor, 37);
    EXPECT_EQ(m_app.m_nStoredMinor, 70);
}

TEST_F(WorkspaceTest, StoredVersionPacksMinorByDigits)
{
    struct Case
    {
        int nMajor;
        int nMinor;
        int nPacked;
    };
    for (const Case& c : {Case{6, 41, 0x60410}, Case{9, 20, 0x90200}, Case{6, 2, 0x60200}, Case{6, 20, 0x60200},
             Case{37, 70, 0x250700}, Case{-1, 70, -1}, Case{37, -1, -1}})
    {
        m_app.m_nStoredMajor = c.nMajor;
        m_app.m_nStoredMinor = c.nMinor;
        EXPECT_EQ(m_app.GetStoredVersion(), c.nPacked) << c.nMajor << "." << c.nMinor;
    }
}

TEST_F(WorkspaceTest, PinnedListsAreReadOnlyForNewerVersions)
{
    CStringArray pinned;
    pinned.Add(L"C:\\Pinned.txt");
    {
        CKVXPRegistryProvider provider;
        CKVXPRegistry* pRegistry = provider.GetRegistry(FALSE, FALSE);
        ASSERT_TRUE(pRegistry->CreateKey(BaseKey(L"Pinned")));
        ASSERT_TRUE(pRegistry->WriteStringArray(L"PinnedFiles", pinned));
    }
    struct Case
    {
        int nMajor;
        int nMinor;
        bool bRead;
    };
    for (const Case& c : {Case{29, 10, false}, Case{29, 11, true}, Case{30, 0, true}, Case{-1, -1, true}})
    {
        ::RegDeleteTreeW(HKEY_CURRENT_USER, BaseKey(L"PaneforgeVersion"));
        if (c.nMajor >= 0)
            WriteVersion(c.nMajor, c.nMinor);
        m_app.m_arrPinnedFiles.RemoveAll();
        m_app.m_nStoredMajor = m_app.m_nStoredMinor = -1;
        ASSERT_TRUE(m_app.LoadState());
        EXPECT_EQ(m_app.m_arrPinnedFiles.GetSize(), c.bRead ? 1 : 0) << c.nMajor << "." << c.nMinor;
    }
}

TEST_F(WorkspaceTest, PinningIgnoresLetterCase)
{
    m_app.SetPinned(TRUE, L"C:\\Work\\Plan.txt", TRUE);
    m_app.SetPinned(TRUE, L"c:\\work\\PLAN.TXT", TRUE);
    m_app.SetPinned(TRUE, L"", TRUE);
    ASSERT_EQ(m_app.GetPinnedList(TRUE).GetSize(), 1);
    EXPECT_TRUE(m_app.IsPinned(TRUE, L"C:\\WORK\\plan.txt"));
    EXPECT_FALSE(m_app.IsPinned(FALSE, L"C:\\Work\\Plan.txt"));
    m_app.SetPinned(TRUE, L"c:\\Work\\pLan.Txt", FALSE);
    EXPECT_EQ(m_app.GetPinnedList(TRUE).GetSize(), 0);
}

TEST_F(WorkspaceTest, DisabledSavingWritesNothing)
{
    m_app.m_bSaveEnabled = FALSE;
    EXPECT_FALSE(m_app.SaveState());
    EXPECT_FALSE(RegKeyExists(kBaseKey));
}

TEST_F(WorkspaceTest, PathsOutsideTheApplicationKeyAreRefused)
{
    // No profile, and a base without a name: either would put the sections at the root.
    struct Case
    {
        LPCWSTR lpszProfile;
        LPCWSTR lpszBase;
    };
    for (const Case& c : {Case{nullptr, kBase}, Case{kWorkspaceProfile, nullptr}})
    {
        ReplaceAppString(m_app.m_pszProfileName, c.lpszProfile);
        m_app.SetRegistryBase(c.lpszBase);
        EXPECT_TRUE(KVXPIsUsableRegistryPath(L"SOFTWARE\\A\\B\\"));
        EXPECT_FALSE(m_app.SaveState());
        EXPECT_FALSE(m_app.WriteSectionInt(L"InputMode", 1));
        EXPECT_FALSE(m_app.StoreWindowPlacement(CRect(1, 2, 3, 4), 0, SW_SHOWNORMAL));
        EXPECT_FALSE(m_app.CleanState());
        EXPECT_TRUE(m_app.LoadState());
        EXPECT_EQ(m_app.GetSectionInt(L"InputMode", 7), 7);
    }
    EXPECT_EQ(QueryRegValue(L"SOFTWARE", L"InputMode").lResult, ERROR_FILE_NOT_FOUND);
    EXPECT_FALSE(RegKeyExists(L"SOFTWARE\\PaneforgeVersion"));
    EXPECT_FALSE(RegKeyExists(L"WindowPlacement"));
    EXPECT_FALSE(RegKeyExists(L"PaneforgeVersion"));
    EXPECT_FALSE(RegKeyExists(L"SOFTWARE\\Harrowind\\Tessaline\\Samples\\PaneforgeVersion"));
    EXPECT_FALSE(RegKeyExists(L"SOFTWARE\\Harrowind\\Tessaline\\Samples\\Stripwell\\PaneforgeVersion"));
}

TEST_F(WorkspaceTest, AFailedSectionStillSavesTheOthersButReportsFailure)
{
    ASSERT_TRUE(KVXPSetRegistryClass(RUNTIME_CLASS(CFailingSectionRegistry)));
    const BOOL bSaved = m_app.SaveState();
    KVXPSetRegistryClass(nullptr);
    EXPECT_FALSE(bSaved);
    EXPECT_FALSE(RegKeyExists(BaseKey(L"FileDialog")));
    EXPECT_EQ(QueryRegValue(BaseKey(L"PaneforgeVersion"), L"Major").data, DWordBytes(37));
    EXPECT_TRUE(RegKeyExists(BaseKey(L"Pinned")));
}

TEST_F(WorkspaceTest, BadSavedValuesKeepTheirDefaults)
{
    WriteVersion(37, 70);
    ASSERT_TRUE(SetRegValue(BaseKey(L"Pinned"), L"PinnedFiles", REG_BINARY, {0x05, 0x00, 0xFF}));
    ASSERT_TRUE(SetRegValue(BaseKey(L"FileDialog"), L"SplitterOffset", REG_BINARY, {1, 2}));
    ASSERT_TRUE(SetRegValue(BaseKey(L"FileDialog"), L"RecentFolder", REG_DWORD, DWordBytes(5)));
    ASSERT_TRUE(SetRegValue(BaseKey(L"WindowPlacement"), L"MainWindowRect", REG_BINARY, {1, 2, 3}));
    ASSERT_TRUE(SetRegValue(BaseKey(L"WindowPlacement"), L"Flags", REG_DWORD, DWordBytes(0)));
    ASSERT_TRUE(SetRegValue(BaseKey(L"WindowPlacement"), L"ShowCmd", REG_DWORD, DWordBytes(1)));
    ASSERT_TRUE(SetRegValue(BaseKey(), L"InputMode", REG_SZ, {'x', 0}));
    ASSERT_TRUE(SetRegValue(BaseKey(), L"RecentVisualTheme", REG_DWORD, DWordBytes(777)));

    CFrameWnd* pFrame = CreateFrame(CRect(30, 30, 330, 230));
    const CRect rectBefore = NormalPosition();
    CKVXPFrameHelper helper(pFrame);
    m_app.AddThemeCommand(11, 40001);
    m_app.AddThemeCommand(44, 40002);
    m_app.ApplyTheme(44);
    m_app.m_nFileDialogSplitter = 120;
    m_app.m_strFileDialogFolder = L"C:\\Folder";

    ASSERT_TRUE(m_app.LoadState(nullptr, &helper));
    EXPECT_EQ(m_app.m_arrPinnedFiles.GetSize(), 0);
    EXPECT_EQ(m_app.m_nFileDialogSplitter, 120);
    EXPECT_STREQ(m_app.m_strFileDialogFolder, L"C:\\Folder");
    EXPECT_EQ(NormalPosition(), rectBefore);
    EXPECT_EQ(helper.GetInputMode(), 0);
    EXPECT_EQ(m_app.m_nTheme, 44);

    // The next save repairs what was stored.
    ASSERT_TRUE(m_app.SaveState(nullptr, &helper));
    EXPECT_EQ(QueryRegValue(BaseKey(L"WindowPlacement"), L"MainWindowRect").data.size(), 16u);
    EXPECT_EQ(QueryRegValue(BaseKey(), L"RecentVisualTheme").data, DWordBytes(44));
}

TEST_F(WorkspaceTest, CleanStateRemovesTheWholeBase)
{
    ASSERT_TRUE(m_app.SaveState());
    ASSERT_TRUE(m_app.WriteInt(L"Extra\\Deeper", L"Value", 5));
    EXPECT_EQ(m_app.GetInt(L"Extra\\Deeper", L"Value", 0), 5);
    EXPECT_TRUE(m_app.CleanState());
    EXPECT_FALSE(RegKeyExists(kBaseKey));
    EXPECT_TRUE(RegKeyExists(kProfileKey));
}

TEST(WorkspaceManagersTest, TooltipManagerIsCreatedOnceAndDeletedWithTheWorkspace)
{
    ASSERT_EQ(GetTooltipManager(), nullptr);
    {
        CKVXPWorkspace workspace;
        EXPECT_TRUE(workspace.InitTooltipManager());
        EXPECT_NE(GetTooltipManager(), nullptr);
        EXPECT_FALSE(workspace.InitTooltipManager());
        EXPECT_TRUE(workspace.m_bTooltipManagerCreated);
    }
    EXPECT_EQ(GetTooltipManager(), nullptr);
}

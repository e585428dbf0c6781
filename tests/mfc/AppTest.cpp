#include "mfc/mfc.h"

#include <gtest/gtest.h>

#include "tests/TestSupport.h"

#include <vector>

namespace
{
constexpr UINT kIdsPrompt = 3000;
constexpr UINT kIdsRegistryKey = 3001;
constexpr LPCTSTR kRegistryKey = _T("Paneforge Tests App Key");
constexpr LPCTSTR kAppName = _T("Paneforge App Test");

CString ModuleTitle()
{
    TCHAR szPath[MAX_PATH];
    ::GetModuleFileName(nullptr, szPath, MAX_PATH);
    CString strName = CString(szPath).Mid(CString(szPath).ReverseFind(_T('\\')) + 1);
    return strName.Left(strName.ReverseFind(_T('.')));
}

using RegValue = RawRegValue;

// The raw value under HKCU\Software\<kRegistryKey>\<kAppName>\<section>: its type and bytes.
RegValue QueryTestValue(LPCTSTR lpszSection, LPCTSTR lpszEntry)
{
    CString strKey;
    strKey.Format(_T("Software\\%s\\%s\\%s"), kRegistryKey, kAppName, lpszSection);
    return QueryRegValue(strKey, lpszEntry);
}

BOOL TestKeyExists(LPCTSTR lpszSubKey)
{
    HKEY hKey = nullptr;
    if (::RegOpenKeyEx(HKEY_CURRENT_USER, lpszSubKey, 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return FALSE;
    ::RegCloseKey(hKey);
    return TRUE;
}

void DeleteTestKey()
{
    HKEY hSoftware = nullptr;
    if (::RegOpenKeyEx(HKEY_CURRENT_USER, _T("Software"), 0, KEY_ALL_ACCESS, &hSoftware) != ERROR_SUCCESS)
        return;
    CWinApp app(kAppName);
    app.DelRegTree(hSoftware, kRegistryKey);
    ::RegCloseKey(hSoftware);
}

class AppProfileTest : public testing::Test
{
protected:
    void SetUp() override { DeleteTestKey(); }
    void TearDown() override { DeleteTestKey(); }
};

TEST_F(AppProfileTest, RegistryValuesRoundTripWithTheirTypes)
{
    CWinApp app(kAppName);
    app.SetRegistryKey(kRegistryKey);
    EXPECT_STREQ(app.m_pszProfileName, kAppName);

    BYTE data[] = {0x01, 0x00, 0xFF, 0x7E};
    ASSERT_TRUE(app.WriteProfileInt(_T("Settings"), _T("Count"), -5));
    ASSERT_TRUE(app.WriteProfileString(_T("Settings"), _T("Name"), _T("Hello")));
    ASSERT_TRUE(app.WriteProfileBinary(_T("Settings"), _T("Blob"), data, sizeof(data)));

    const RegValue count = QueryTestValue(_T("Settings"), _T("Count"));
    ASSERT_EQ(count.lResult, ERROR_SUCCESS);
    EXPECT_EQ(count.dwType, static_cast<DWORD>(REG_DWORD));
    ASSERT_EQ(count.data.size(), sizeof(DWORD));
    DWORD dwCount = 0;
    memcpy(&dwCount, count.data.data(), sizeof(dwCount));
    EXPECT_EQ(dwCount, 0xFFFFFFFBu);

    const RegValue name = QueryTestValue(_T("Settings"), _T("Name"));
    ASSERT_EQ(name.lResult, ERROR_SUCCESS);
    EXPECT_EQ(name.dwType, static_cast<DWORD>(REG_SZ));
    ASSERT_EQ(name.data.size(), 6 * sizeof(TCHAR));
    EXPECT_STREQ(reinterpret_cast<LPCTSTR>(name.data.data()), _T("Hello"));

    const RegValue blob = QueryTestValue(_T("Settings"), _T("Blob"));
    ASSERT_EQ(blob.lResult, ERROR_SUCCESS);
    EXPECT_EQ(blob.dwType, static_cast<DWORD>(REG_BINARY));
    EXPECT_EQ(blob.data, std::vector<BYTE>(data, data + sizeof(data)));

    EXPECT_EQ(static_cast<int>(app.GetProfileInt(_T("Settings"), _T("Count"), 0)), -5);
    EXPECT_EQ(app.GetProfileString(_T("Settings"), _T("Name")), _T("Hello"));
    LPBYTE pData = nullptr;
    UINT nBytes = 0;
    ASSERT_TRUE(app.GetProfileBinary(_T("Settings"), _T("Blob"), &pData, &nBytes));
    EXPECT_EQ(std::vector<BYTE>(pData, pData + nBytes), std::vector<BYTE>(data, data + sizeof(data)));
    delete[] pData;

    // A value of another type is not taken for the one asked for.
    EXPECT_EQ(app.GetProfileInt(_T("Settings"), _T("Name"), 17), 17u);
    EXPECT_EQ(app.GetProfileString(_T("Settings"), _T("Count"), _T("none")), _T("none"));
}

TEST_F(AppProfileTest, MissingEntriesGiveTheDefaults)
{
    CWinApp app(kAppName);
    app.SetRegistryKey(kRegistryKey);
    EXPECT_EQ(app.GetProfileInt(_T("Settings"), _T("Missing"), 9), 9u);
    EXPECT_EQ(app.GetProfileString(_T("Settings"), _T("Missing"), _T("fallback")), _T("fallback"));
    EXPECT_EQ(app.GetProfileString(_T("Settings"), _T("Missing")), _T(""));
    LPBYTE pData = reinterpret_cast<LPBYTE>(&app);
    UINT nBytes = 99;
    EXPECT_FALSE(app.GetProfileBinary(_T("Settings"), _T("Missing"), &pData, &nBytes));
    EXPECT_EQ(pData, nullptr);
    EXPECT_EQ(nBytes, 0u);
}

TEST_F(AppProfileTest, NullValueDeletesTheEntryAndNullEntryTheSection)
{
    CWinApp app(kAppName);
    app.SetRegistryKey(kRegistryKey);
    ASSERT_TRUE(app.WriteProfileString(_T("Window"), _T("Left"), _T("10")));
    ASSERT_TRUE(app.WriteProfileString(_T("Window"), _T("Top"), _T("20")));

    EXPECT_TRUE(app.WriteProfileString(_T("Window"), _T("Left"), nullptr));
    EXPECT_EQ(QueryTestValue(_T("Window"), _T("Left")).lResult, ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(QueryTestValue(_T("Window"), _T("Top")).lResult, ERROR_SUCCESS);

    EXPECT_TRUE(app.WriteProfileString(_T("Window"), nullptr, nullptr));
    CString strSection;
    strSection.Format(_T("Software\\%s\\%s\\Window"), kRegistryKey, kAppName);
    EXPECT_FALSE(TestKeyExists(strSection));
}

TEST_F(AppProfileTest, RegistryKeyFromStringResource)
{
    CWinApp app(kAppName);
    app.SetRegistryKey(kIdsRegistryKey);
    EXPECT_STREQ(app.m_pszRegistryKey, kRegistryKey);
    EXPECT_STREQ(app.m_pszProfileName, kAppName);
    HKEY hAppKey = app.GetAppRegistryKey();
    ASSERT_NE(hAppKey, nullptr);
    ::RegCloseKey(hAppKey);
    CString strAppKey;
    strAppKey.Format(_T("Software\\%s\\%s"), kRegistryKey, kAppName);
    EXPECT_TRUE(TestKeyExists(strAppKey));
}

TEST(AppIniProfileTest, WithoutRegistryKeyTheSettingsGoToTheIniFile)
{
    CTestFolder folder;
    CWinApp app(kAppName);
    free(const_cast<LPTSTR>(app.m_pszProfileName));
    app.m_pszProfileName = _tcsdup(folder.File(_T("app.ini")));

    BYTE data[] = {0x12, 0xAB};
    ASSERT_TRUE(app.WriteProfileInt(_T("Settings"), _T("Count"), 42));
    ASSERT_TRUE(app.WriteProfileString(_T("Settings"), _T("Name"), _T("Hello")));
    ASSERT_TRUE(app.WriteProfileBinary(_T("Settings"), _T("Blob"), data, sizeof(data)));

    TCHAR szValue[64];
    ::GetPrivateProfileString(_T("Settings"), _T("Count"), _T(""), szValue, 64, app.m_pszProfileName);
    EXPECT_STREQ(szValue, _T("42"));
    // Each byte as two letters from 'A', the low half first.
    ::GetPrivateProfileString(_T("Settings"), _T("Blob"), _T(""), szValue, 64, app.m_pszProfileName);
    EXPECT_STREQ(szValue, _T("CBLK"));

    EXPECT_EQ(app.GetProfileInt(_T("Settings"), _T("Count"), 0), 42u);
    EXPECT_EQ(app.GetProfileString(_T("Settings"), _T("Name")), _T("Hello"));
    LPBYTE pData = nullptr;
    UINT nBytes = 0;
    ASSERT_TRUE(app.GetProfileBinary(_T("Settings"), _T("Blob"), &pData, &nBytes));
    EXPECT_EQ(std::vector<BYTE>(pData, pData + nBytes), std::vector<BYTE>(data, data + sizeof(data)));
    delete[] pData;
    EXPECT_FALSE(app.GetProfileBinary(_T("Settings"), _T("Missing"), &pData, &nBytes));
    EXPECT_EQ(pData, nullptr);

    EXPECT_TRUE(app.WriteProfileString(_T("Settings"), nullptr, nullptr));
    EXPECT_EQ(app.GetProfileInt(_T("Settings"), _T("Count"), 5), 5u);
}

TEST(AppObjectTest, ApplicationObjectIsGlobalForItsLifetime)
{
    ASSERT_EQ(AfxGetApp(), nullptr);
    EXPECT_STREQ(AfxGetAppName(), _T(""));
    EXPECT_EQ(AfxGetModuleState()->m_pCurrentWinApp, nullptr);
    {
        CWinApp outer(_T("Outer"));
        EXPECT_EQ(AfxGetApp(), &outer);
        {
            CWinApp inner(_T("Inner"));
            EXPECT_EQ(AfxGetApp(), &inner);
            EXPECT_STREQ(AfxGetAppName(), _T("Inner"));
        }
        EXPECT_EQ(AfxGetApp(), &outer);
        const AFX_MODULE_STATE* pState = AfxGetModuleState();
        EXPECT_EQ(pState->m_pCurrentWinApp, &outer);
        EXPECT_STREQ(pState->m_lpszCurrentAppName, _T("Outer"));
        EXPECT_EQ(pState->m_hCurrentInstanceHandle, AfxGetInstanceHandle());
    }
    EXPECT_EQ(AfxGetApp(), nullptr);
}

TEST(AppObjectTest, WinInitNamesTheApplicationAfterTheModuleWithoutTitleResource)
{
    CWinApp app;
    const HINSTANCE hInstance = ::GetModuleHandle(nullptr);
    TCHAR szCmdLine[] = _T("doc.txt");
    ASSERT_TRUE(AfxWinInit(hInstance, nullptr, szCmdLine, SW_SHOWMINIMIZED));
    AfxWinTerm();
    EXPECT_EQ(app.m_hInstance, hInstance);
    EXPECT_EQ(app.m_lpCmdLine, szCmdLine);
    EXPECT_EQ(app.m_nCmdShow, SW_SHOWMINIMIZED);
    const CString strTitle = ModuleTitle();
    EXPECT_EQ(CString(app.m_pszAppName), strTitle);
    EXPECT_EQ(CString(app.m_pszExeName), strTitle);
    EXPECT_EQ(CString(app.m_pszProfileName).Right(strTitle.GetLength() + 5), _T("\\") + strTitle + _T(".INI"));
    EXPECT_EQ(CString(app.m_pszHelpFilePath).Right(4), _T(".HLP"));
    EXPECT_STREQ(AfxGetHelpFilePath(), app.m_pszHelpFilePath);
}

TEST(AppObjectTest, StandardIconsAndCursors)
{
    CWinApp app(kAppName);
    EXPECT_NE(app.LoadStandardIcon(IDI_APPLICATION), nullptr);
    EXPECT_EQ(app.LoadStandardCursor(IDC_ARROW), ::LoadCursor(nullptr, IDC_ARROW));
    EXPECT_EQ(app.LoadOEMCursor(32512 /* OCR_NORMAL */), ::LoadCursor(nullptr, IDC_ARROW));
    EXPECT_EQ(app.LoadIcon(3999), nullptr);
}

void ExpectWaitCursorCounts(CCmdTarget& target)
{
    const auto count = [] { return AfxGetModuleState()->m_nWaitCursorCount; };
    const HCURSOR hcurBefore = ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    target.BeginWaitCursor();
    target.BeginWaitCursor();
    EXPECT_EQ(count(), 2);
    EXPECT_EQ(::GetCursor(), ::LoadCursor(nullptr, IDC_WAIT));
    ::SetCursor(::LoadCursor(nullptr, IDC_IBEAM));
    target.RestoreWaitCursor();
    EXPECT_EQ(count(), 2);
    EXPECT_EQ(::GetCursor(), ::LoadCursor(nullptr, IDC_WAIT));
    target.EndWaitCursor();
    EXPECT_EQ(count(), 1);
    target.EndWaitCursor();
    EXPECT_EQ(count(), 0);
    EXPECT_EQ(::GetCursor(), ::LoadCursor(nullptr, IDC_ARROW));
    // An extra end does not leave the count below zero.
    target.EndWaitCursor();
    EXPECT_EQ(count(), 0);
    {
        CWaitCursor wait;
        EXPECT_EQ(count(), 1);
    }
    EXPECT_EQ(count(), 0);
    ::SetCursor(hcurBefore);
}

TEST(AppWaitCursorTest, NestedBeginAndEndAreCounted)
{
    CWinApp app(kAppName);
    CCmdTarget target;
    ExpectWaitCursorCounts(target);
}

TEST(AppWaitCursorTest, WorksWithoutApplicationObject)
{
    ASSERT_EQ(AfxGetApp(), nullptr);
    CCmdTarget target;
    ExpectWaitCursorCounts(target);
}

struct CommandLineCase
{
    std::vector<std::pair<LPCTSTR, BOOL>> params;  // each argument and whether it was a flag
    int nShellCommand;
    BOOL bShowSplash;
    BOOL bRunEmbedded;
    BOOL bRunAutomated;
    LPCTSTR pszFileName;
    LPCTSTR pszPrinterName;
    LPCTSTR pszDriverName;
    LPCTSTR pszPortName;
};

class AppCommandLineTest : public testing::TestWithParam<CommandLineCase>
{
protected:
    // Embedding and automation flags take the program out of the user's control; give it back.
    void TearDown() override { AfxOleSetUserCtrl(TRUE); }
};

TEST_P(AppCommandLineTest, ParsesArguments)
{
    const CommandLineCase& c = GetParam();
    CCommandLineInfo info;
    for (size_t i = 0; i < c.params.size(); i++)
        info.ParseParam(c.params[i].first, c.params[i].second, i + 1 == c.params.size());
    EXPECT_EQ(static_cast<int>(info.m_nShellCommand), c.nShellCommand);
    EXPECT_EQ(info.m_bShowSplash, c.bShowSplash);
    EXPECT_EQ(info.m_bRunEmbedded, c.bRunEmbedded);
    EXPECT_EQ(info.m_bRunAutomated, c.bRunAutomated);
    EXPECT_EQ(info.m_strFileName, c.pszFileName);
    EXPECT_EQ(info.m_strPrinterName, c.pszPrinterName);
    EXPECT_EQ(info.m_strDriverName, c.pszDriverName);
    EXPECT_EQ(info.m_strPortName, c.pszPortName);
    EXPECT_EQ(AfxOleGetUserCtrl(), !(c.bRunEmbedded || c.bRunAutomated || c.nShellCommand == CCommandLineInfo::FileDDE));
}

using CLI = CCommandLineInfo;
INSTANTIATE_TEST_SUITE_P(AppTable, AppCommandLineTest,
    testing::Values(
        CommandLineCase{{{_T("doc.txt"), FALSE}}, CLI::FileOpen, TRUE, FALSE, FALSE, _T("doc.txt"), _T(""), _T(""), _T("")},
        CommandLineCase{{{_T("p"), TRUE}, {_T("doc.txt"), FALSE}}, CLI::FilePrint, TRUE, FALSE, FALSE, _T("doc.txt"),
            _T(""), _T(""), _T("")},
        CommandLineCase{{{_T("PT"), TRUE}, {_T("doc.txt"), FALSE}, {_T("Printer"), FALSE}, {_T("Driver"), FALSE},
                            {_T("Port"), FALSE}},
            CLI::FilePrintTo, TRUE, FALSE, FALSE, _T("doc.txt"), _T("Printer"), _T("Driver"), _T("Port")},
        CommandLineCase{{{_T("Embedding"), TRUE}}, CLI::FileNew, FALSE, TRUE, FALSE, _T(""), _T(""), _T(""), _T("")},
        CommandLineCase{{{_T("embedding"), TRUE}, {_T("doc.txt"), FALSE}}, CLI::FileOpen, FALSE, TRUE, FALSE,
            _T("doc.txt"), _T(""), _T(""), _T("")},
        CommandLineCase{{{_T("AUTOMATION"), TRUE}}, CLI::FileNew, FALSE, FALSE, TRUE, _T(""), _T(""), _T(""), _T("")},
        CommandLineCase{{{_T("dde"), TRUE}}, CLI::FileDDE, TRUE, FALSE, FALSE, _T(""), _T(""), _T(""), _T("")},
        CommandLineCase{{{_T("Register"), TRUE}}, CLI::AppRegister, TRUE, FALSE, FALSE, _T(""), _T(""), _T(""), _T("")},
        CommandLineCase{{{_T("regserver"), TRUE}}, CLI::AppRegister, TRUE, FALSE, FALSE, _T(""), _T(""), _T(""), _T("")},
        CommandLineCase{{{_T("Unregister"), TRUE}}, CLI::AppUnregister, TRUE, FALSE, FALSE, _T(""), _T(""), _T(""),
            _T("")},
        CommandLineCase{{{_T("UNREGSERVER"), TRUE}}, CLI::AppUnregister, TRUE, FALSE, FALSE, _T(""), _T(""), _T(""),
            _T("")},
        // Unknown flags are ignored; a second file name without /pt is too.
        CommandLineCase{{{_T("verbose"), TRUE}, {_T("a.txt"), FALSE}, {_T("b.txt"), FALSE}}, CLI::FileOpen, TRUE,
            FALSE, FALSE, _T("a.txt"), _T(""), _T(""), _T("")}));

// Closes the message box the timer finds on this thread and records what it saw.
struct MessageBoxProbe
{
    HWND hWndBox = nullptr;
    HWND hWndOwner = nullptr;
    CString strCaption;
    CString strText;
    DWORD dwPromptContext = 0;
    BOOL bModelessEnabled = TRUE;
};
MessageBoxProbe g_probe;

BOOL CALLBACK FindMessageBox(HWND hWnd, LPARAM lParam)
{
    TCHAR szClass[16];
    if (::GetClassName(hWnd, szClass, 16) && ::lstrcmp(szClass, _T("#32770")) == 0 && ::IsWindowVisible(hWnd))
    {
        *reinterpret_cast<HWND*>(lParam) = hWnd;
        return FALSE;
    }
    return TRUE;
}

void CALLBACK CloseMessageBoxTimer(HWND, UINT, UINT_PTR nIDEvent, DWORD)
{
    HWND hWndBox = nullptr;
    ::EnumThreadWindows(::GetCurrentThreadId(), FindMessageBox, reinterpret_cast<LPARAM>(&hWndBox));
    if (hWndBox == nullptr)
        return;
    ::KillTimer(nullptr, nIDEvent);
    g_probe.hWndBox = hWndBox;
    g_probe.hWndOwner = ::GetWindow(hWndBox, GW_OWNER);
    CWnd::FromHandle(hWndBox)->GetWindowText(g_probe.strCaption);
    TCHAR szText[256] = {};
    ::GetDlgItemText(hWndBox, 0xFFFF, szText, 256);
    g_probe.strText = szText;
    if (CWinApp* pApp = AfxGetApp())
    {
        g_probe.dwPromptContext = pApp->m_dwPromptContext;
        g_probe.bModelessEnabled = pApp->IsModelessEnabled();
    }
    ::PostMessage(hWndBox, WM_COMMAND, IDOK, 0);
}

class AppMessageBoxTest : public testing::Test
{
protected:
    void SetUp() override
    {
        g_probe = MessageBoxProbe();
        m_nTimer = ::SetTimer(nullptr, 0, 50, CloseMessageBoxTimer);
        ASSERT_NE(m_nTimer, 0u);
    }
    void TearDown() override
    {
        ::KillTimer(nullptr, m_nTimer);
        AfxDeleteTempMaps();
    }
    UINT_PTR m_nTimer = 0;
};

TEST_F(AppMessageBoxTest, PromptFromResourceOwnedByMainWindow)
{
    CWinApp app(kAppName);
    CWnd wndMain;
    ASSERT_TRUE(wndMain.CreateEx(0, AfxRegisterWndClass(0), _T("Main"), WS_OVERLAPPEDWINDOW, 20, 20, 300, 200, nullptr,
        nullptr));
    app.m_pMainWnd = &wndMain;

    EXPECT_EQ(AfxMessageBox(kIdsPrompt, MB_OKCANCEL), IDOK);

    EXPECT_NE(g_probe.hWndBox, nullptr);
    EXPECT_EQ(g_probe.hWndOwner, wndMain.m_hWnd);
    EXPECT_EQ(g_probe.strCaption, kAppName);
    EXPECT_EQ(g_probe.strText, _T("Save the changes to the test document?"));
    EXPECT_EQ(g_probe.dwPromptContext, HID_BASE_PROMPT + kIdsPrompt);
    EXPECT_FALSE(g_probe.bModelessEnabled);
    EXPECT_EQ(app.m_dwPromptContext, 0u);
    EXPECT_TRUE(app.IsModelessEnabled());
    EXPECT_TRUE(wndMain.IsWindowEnabled());
    app.m_pMainWnd = nullptr;
    wndMain.DestroyWindow();
}

TEST_F(AppMessageBoxTest, WithoutApplicationObjectTheCaptionIsTheProgram)
{
    ASSERT_EQ(AfxGetApp(), nullptr);
    EXPECT_EQ(AfxMessageBox(_T("No application here")), IDOK);
    EXPECT_EQ(g_probe.strCaption, ModuleTitle());
    EXPECT_EQ(g_probe.strText, _T("No application here"));
    EXPECT_EQ(g_probe.hWndOwner, nullptr);
}

class CIdleProbeWnd : public CWnd
{
public:
    int m_nIdleUpdates = 0;

protected:
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM, LPARAM)
    {
        ++m_nIdleUpdates;
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CIdleProbeWnd, CWnd)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

class CRunProbeApp : public CWinApp
{
public:
    CRunProbeApp() : CWinApp(kAppName) {}
    int m_nIdleCalls = 0;
    BOOL OnIdle(LONG lCount) override
    {
        // The main window closes once the loop has gone idle.
        if (++m_nIdleCalls == 1 && m_pMainWnd != nullptr)
            m_pMainWnd->PostMessage(WM_CLOSE);
        return CWinApp::OnIdle(lCount);
    }
    int ExitInstance() override
    {
        CWinApp::ExitInstance();
        return 7;
    }
};

TEST(AppIdleTest, CountZeroUpdatesCommandUiCountOneFreesTemporaries)
{
    CWinApp app(kAppName);
    CIdleProbeWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), _T("Idle"), WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 200, 100,
        nullptr, nullptr));
    app.m_pMainWnd = &wnd;

    EXPECT_TRUE(app.OnIdle(0));
    EXPECT_EQ(wnd.m_nIdleUpdates, 1);

    HDC hDC = ::GetDC(wnd.m_hWnd);
    CDC::FromHandle(hDC);
    ASSERT_GT(afxMapHDC()->GetTemporaryCount(), 0);
    EXPECT_FALSE(app.OnIdle(1));
    EXPECT_EQ(afxMapHDC()->GetTemporaryCount(), 0);
    EXPECT_EQ(wnd.m_nIdleUpdates, 1);
    EXPECT_FALSE(app.OnIdle(2));
    ::ReleaseDC(wnd.m_hWnd, hDC);

    app.m_pMainWnd = nullptr;
    wnd.DestroyWindow();
}

TEST(AppRunTest, AppExitCommandClosesTheMainWindow)
{
    CWinApp app(kAppName);
    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), _T("Main"), WS_OVERLAPPEDWINDOW, 20, 20, 200, 100, nullptr,
        nullptr));
    app.m_pMainWnd = &wnd;
    EXPECT_TRUE(app.OnCmdMsg(ID_APP_EXIT, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(wnd.m_hWnd, nullptr);
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    // The main window's end asked the loop to stop; take that request back for the tests that follow.
    MSG msg;
    EXPECT_TRUE(::PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

TEST(AppRunTest, WithoutMainWindowTheLoopEndsAtOnce)
{
    CRunProbeApp app;
    ASSERT_TRUE(AfxOleGetUserCtrl());
    EXPECT_EQ(app.Run(), 7);
}

TEST(AppRunTest, ClosingTheMainWindowEndsTheLoop)
{
    CRunProbeApp app;
    ASSERT_EQ(AfxGetThread(), &app);
    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), _T("Main"), WS_OVERLAPPEDWINDOW, 20, 20, 200, 100, nullptr,
        nullptr));
    app.m_pMainWnd = &wnd;

    EXPECT_EQ(app.Run(), 7);
    EXPECT_EQ(wnd.m_hWnd, nullptr);
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    EXPECT_GT(app.m_nIdleCalls, 0);
}

TEST(AppOleTest, InitRegistersMessageFilterUntilTerm)
{
    ASSERT_EQ(AfxOleGetMessageFilter(), nullptr);
    ASSERT_TRUE(AfxOleInit());
    IMessageFilter* pFilter = AfxOleGetMessageFilter();
    ASSERT_NE(pFilter, nullptr);
    EXPECT_EQ(pFilter->HandleInComingCall(CALLTYPE_TOPLEVEL, nullptr, 0, nullptr), static_cast<DWORD>(SERVERCALL_ISHANDLED));
    AfxOleTerm();
    EXPECT_EQ(AfxOleGetMessageFilter(), nullptr);
}

TEST(AppEntryTest, ProgramRunsItsApplicationObject)
{
    TCHAR szPath[MAX_PATH];
    ::GetModuleFileName(nullptr, szPath, MAX_PATH);
    CString strProgram = szPath;
    strProgram = strProgram.Left(strProgram.ReverseFind(_T('\\')) + 1) + _T("mfc_app_entry.exe");
    CString strCommandLine = _T("\"") + strProgram + _T("\" /p doc.txt");

    STARTUPINFO si = {};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi = {};
    ASSERT_TRUE(::CreateProcess(strProgram, strCommandLine.GetBuffer(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
        &si, &pi));
    strCommandLine.ReleaseBuffer();
    EXPECT_EQ(::WaitForSingleObject(pi.hProcess, 30000), WAIT_OBJECT_0);
    DWORD dwExitCode = 0;
    ::GetExitCodeProcess(pi.hProcess, &dwExitCode);
    EXPECT_EQ(dwExitCode, 42u);
    ::CloseHandle(pi.hThread);
    ::CloseHandle(pi.hProcess);
}

class CPaintProbeWnd : public CWnd
{
public:
    int m_nPaints = 0;
    BOOL m_bPaintRectSet = FALSE;

protected:
    afx_msg void OnPaint()
    {
        CPaintDC dc(this);
        ++m_nPaints;
        m_bPaintRectSet = !::IsRectEmpty(&dc.m_ps.rcPaint);
        CRect rect;
        GetClientRect(&rect);
        dc.FillSolidRect(&rect, RGB(255, 0, 0));
        dc.SetPixel(5, 6, RGB(0, 0, 255));
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPaintProbeWnd, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

TEST(PaintDcTest, PaintHandlerDrawsThroughPaintDc)
{
    CPaintProbeWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(WS_EX_TOPMOST, AfxRegisterWndClass(0), _T("Paint"), WS_POPUP | WS_VISIBLE, 40, 40, 120, 80,
        nullptr, nullptr));
    wnd.Invalidate();
    wnd.UpdateWindow();
    EXPECT_GE(wnd.m_nPaints, 1);
    EXPECT_TRUE(wnd.m_bPaintRectSet);
    // EndPaint validated the window.
    CRect rectUpdate;
    EXPECT_FALSE(wnd.GetUpdateRect(&rectUpdate));
    {
        CClientDC dc(&wnd);
        EXPECT_EQ(dc.GetPixel(5, 6), RGB(0, 0, 255));
        EXPECT_EQ(dc.GetPixel(50, 40), RGB(255, 0, 0));
    }
    {
        // The window DC starts at the window's corner: a popup without frame has the same pixels.
        CWindowDC dc(&wnd);
        EXPECT_EQ(dc.GetPixel(5, 6), RGB(0, 0, 255));
    }
    wnd.DestroyWindow();
}

TEST(PaintDcTest, NullWindowGivesScreenAndDesktopDcs)
{
    CClientDC dcScreen(nullptr);
    EXPECT_NE(dcScreen.m_hDC, nullptr);
    EXPECT_EQ(dcScreen.GetDeviceCaps(HORZRES), ::GetSystemMetrics(SM_CXSCREEN));
    CWindowDC dcDesktop(nullptr);
    EXPECT_NE(dcDesktop.m_hDC, nullptr);
    EXPECT_EQ(CDC::FromHandle(dcDesktop.m_hDC), &dcDesktop);
}
}  // namespace

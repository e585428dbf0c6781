#include "mfc/mfc.h"

#include <cstdlib>
#include <vector>

IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

namespace
{
CWinApp* g_pApp = nullptr;
AFX_MODULE_STATE g_moduleState = {};
// Where the wait cursor returns when no application object keeps it.
HCURSOR g_hcurWaitCursorRestore = nullptr;
BOOL g_bOleUserCtrl = TRUE;
HHOOK g_hHookMsgFilter = nullptr;

thread_local BOOL t_bNeedOleTerm = FALSE;
thread_local IMessageFilter* t_pMessageFilter = nullptr;

void ReplaceString(LPCTSTR& pszMember, LPCTSTR pszValue)
{
    free(const_cast<LPTSTR>(pszMember));
    pszMember = pszValue != nullptr ? _tcsdup(pszValue) : nullptr;
}

void DoWaitCursorCount(int nCode, HCURSOR& hcurRestore)
{
    if (nCode != 0 && nCode != 1 && nCode != -1)
        return;
    LONG& nCount = g_moduleState.m_nWaitCursorCount;
    nCount += nCode;
    if (nCount > 0)
    {
        HCURSOR hcurPrev = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
        if (nCode > 0 && nCount == 1)
            hcurRestore = hcurPrev;
    }
    else
    {
        // An unbalanced end must not leave the count below zero; a restore without a wait cursor keeps the cursor.
        nCount = 0;
        if (nCode != 0)
            ::SetCursor(hcurRestore);
    }
}

void DoWaitCursor(int nCode)
{
    if (CWinApp* pApp = AfxGetApp())
        pApp->DoWaitCursor(nCode);
    else
        DoWaitCursorCount(nCode, g_hcurWaitCursorRestore);
}

CString ModuleFileName(HMODULE hModule)
{
    std::vector<TCHAR> buffer(MAX_PATH);
    for (;;)
    {
        const DWORD nLength = ::GetModuleFileName(hModule, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (nLength < buffer.size())
            return CString(buffer.data(), static_cast<int>(nLength));
        buffer.resize(buffer.size() * 2);
    }
}

// The file's name without folder and extension.
CString FileTitle(const CString& strPath)
{
    CString strName = strPath.Mid(strPath.ReverseFind(_T('\\')) + 1);
    const int nDot = strName.ReverseFind(_T('.'));
    return nDot > 0 ? strName.Left(nDot) : strName;
}

int ShowAppMessageBox(CWinApp* pApp, LPCTSTR lpszPrompt, UINT nType, UINT nIDPrompt)
{
    if (pApp != nullptr)
        pApp->EnableModeless(FALSE);
    HWND hWndTop = nullptr;
    HWND hWnd = CWnd::GetSafeOwner_(nullptr, &hWndTop);
    // The owner itself stays enabled so that the focus comes back to it when the box closes.
    if (hWnd != hWndTop && hWnd != nullptr)
        ::EnableWindow(hWnd, TRUE);

    // A window (a frame in help mode, say) may keep the prompt context itself.
    DWORD* pdwContext = nullptr;
    if (hWnd != nullptr)
        pdwContext = reinterpret_cast<DWORD*>(::SendMessage(hWnd, WM_HELPPROMPTADDR, 0, 0));
    if (pdwContext == nullptr && pApp != nullptr)
        pdwContext = &pApp->m_dwPromptContext;
    DWORD dwOldPromptContext = 0;
    if (pdwContext != nullptr)
    {
        dwOldPromptContext = *pdwContext;
        if (nIDPrompt != 0)
            *pdwContext = HID_BASE_PROMPT + nIDPrompt;
    }

    if ((nType & MB_ICONMASK) == 0)
    {
        switch (nType & MB_TYPEMASK)
        {
        case MB_OK:
        case MB_OKCANCEL:
            nType |= MB_ICONEXCLAMATION;
            break;
        case MB_YESNO:
        case MB_YESNOCANCEL:
            nType |= MB_ICONQUESTION;
            break;
        default:
            break;
        }
    }

    CString strCaption;
    if (pApp != nullptr && pApp->m_pszAppName != nullptr)
        strCaption = pApp->m_pszAppName;
    else
        strCaption = FileTitle(ModuleFileName(nullptr));

    const int nResult = ::MessageBox(hWnd, lpszPrompt, strCaption, nType);

    if (pdwContext != nullptr)
        *pdwContext = dwOldPromptContext;
    if (hWndTop != nullptr)
        ::EnableWindow(hWndTop, TRUE);
    if (pApp != nullptr)
        pApp->EnableModeless(TRUE);
    return nResult;
}

// The profile's binary values in an INI file: two letters 'A'..'P' per byte, low half first.
CString EncodeBinary(const BYTE* pData, UINT nBytes)
{
    CString str;
    LPTSTR psz = str.GetBuffer(static_cast<int>(nBytes * 2));
    for (UINT i = 0; i < nBytes; i++)
    {
        psz[i * 2] = static_cast<TCHAR>((pData[i] & 0x0F) + _T('A'));
        psz[i * 2 + 1] = static_cast<TCHAR>(((pData[i] >> 4) & 0x0F) + _T('A'));
    }
    str.ReleaseBuffer(static_cast<int>(nBytes * 2));
    return str;
}

LRESULT CALLBACK MsgFilterHook(int code, WPARAM wParam, LPARAM lParam)
{
    CWinThread* pThread = AfxGetThread();
    if (code < 0 || pThread == nullptr)
        return ::CallNextHookEx(g_hHookMsgFilter, code, wParam, lParam);
    return pThread->ProcessMessageFilter(code, reinterpret_cast<LPMSG>(lParam));
}

// Incoming calls are taken; a call the server rejects is not retried, and messages that arrive while
// an outgoing call waits get the default treatment, so that painting and input go on meanwhile.
class COleDefaultMessageFilter final : public IMessageFilter
{
public:
    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override
    {
        if (ppv == nullptr)
            return E_POINTER;
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IMessageFilter))
        {
            *ppv = static_cast<IMessageFilter*>(this);
            AddRef();
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return static_cast<ULONG>(::InterlockedIncrement(&m_nRef)); }
    STDMETHODIMP_(ULONG) Release() override
    {
        const LONG nRef = ::InterlockedDecrement(&m_nRef);
        if (nRef == 0)
            delete this;
        return static_cast<ULONG>(nRef);
    }
    STDMETHODIMP_(DWORD) HandleInComingCall(DWORD, HTASK, DWORD, LPINTERFACEINFO) override { return SERVERCALL_ISHANDLED; }
    STDMETHODIMP_(DWORD) RetryRejectedCall(HTASK, DWORD, DWORD) override { return static_cast<DWORD>(-1); }
    STDMETHODIMP_(DWORD) MessagePending(HTASK, DWORD, DWORD) override { return PENDINGMSG_WAITDEFPROCESS; }

private:
    LONG m_nRef = 1;
};
}  // namespace

// CCommandLineInfo

void CCommandLineInfo::ParseParam(LPCTSTR pszParam, BOOL bFlag, BOOL bLast)
{
    if (pszParam != nullptr)
    {
        if (bFlag)
            ParseParamFlag(pszParam);
        else
            ParseParamNotFlag(pszParam);
    }
    ParseLast(bLast);
}

void CCommandLineInfo::ParseParamFlag(LPCTSTR pszParam)
{
    auto is = [pszParam](LPCTSTR pszFlag) { return ::lstrcmpi(pszParam, pszFlag) == 0; };
    if (is(_T("pt")))
        m_nShellCommand = FilePrintTo;
    else if (is(_T("p")))
        m_nShellCommand = FilePrint;
    else if (is(_T("Register")) || is(_T("Regserver")))
        m_nShellCommand = AppRegister;
    else if (is(_T("RegisterPerUser")) || is(_T("RegserverPerUser")))
    {
        m_nShellCommand = AppRegister;
        m_bRegisterPerUser = TRUE;
    }
    else if (is(_T("Unregister")) || is(_T("Unregserver")))
        m_nShellCommand = AppUnregister;
    else if (is(_T("UnregisterPerUser")) || is(_T("UnregserverPerUser")))
    {
        m_nShellCommand = AppUnregister;
        m_bRegisterPerUser = TRUE;
    }
    else if (is(_T("dde")))
    {
        AfxOleSetUserCtrl(FALSE);
        m_nShellCommand = FileDDE;
    }
    else if (is(_T("Embedding")))
    {
        AfxOleSetUserCtrl(FALSE);
        m_bRunEmbedded = TRUE;
        m_bShowSplash = FALSE;
    }
    else if (is(_T("Automation")))
    {
        AfxOleSetUserCtrl(FALSE);
        m_bRunAutomated = TRUE;
        m_bShowSplash = FALSE;
    }
}

void CCommandLineInfo::ParseParamNotFlag(LPCTSTR pszParam)
{
    if (m_strFileName.IsEmpty())
        m_strFileName = pszParam;
    else if (m_nShellCommand == FilePrintTo && m_strPrinterName.IsEmpty())
        m_strPrinterName = pszParam;
    else if (m_nShellCommand == FilePrintTo && m_strDriverName.IsEmpty())
        m_strDriverName = pszParam;
    else if (m_nShellCommand == FilePrintTo && m_strPortName.IsEmpty())
        m_strPortName = pszParam;
}

void CCommandLineInfo::ParseLast(BOOL bLast)
{
    if (!bLast)
        return;
    if (m_nShellCommand == FileNew && !m_strFileName.IsEmpty())
        m_nShellCommand = FileOpen;
    m_bShowSplash = !m_bRunEmbedded && !m_bRunAutomated;
}

// CWinApp

BEGIN_MESSAGE_MAP(CWinApp, CWinThread)
    ON_COMMAND(ID_APP_EXIT, OnAppExit)
    ON_COMMAND_EX_RANGE(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE16, OnOpenRecentFile)
    ON_UPDATE_COMMAND_UI(ID_FILE_MRU_FILE1, OnUpdateRecentFileMenu)
END_MESSAGE_MAP()

CWinApp::CWinApp(LPCTSTR lpszAppName)
{
    if (lpszAppName != nullptr)
        m_pszAppName = _tcsdup(lpszAppName);
    m_hThread = ::GetCurrentThread();
    m_nThreadID = ::GetCurrentThreadId();
    m_pPrevApp = g_pApp;
    g_pApp = this;
}

CWinApp::~CWinApp()
{
    delete m_pDocManager;
    m_pDocManager = nullptr;
    delete m_pRecentFileList;
    m_pRecentFileList = nullptr;
    SelectPrinter(nullptr, nullptr);
    if (g_pApp == this)
        g_pApp = m_pPrevApp;
    ReplaceString(m_pszAppName, nullptr);
    ReplaceString(m_pszExeName, nullptr);
    ReplaceString(m_pszHelpFilePath, nullptr);
    ReplaceString(m_pszRegistryKey, nullptr);
    ReplaceString(m_pszProfileName, nullptr);
}

void CWinApp::SetCurrentHandles()
{
    const CString strModule = ModuleFileName(m_hInstance);
    const CString strTitle = FileTitle(strModule);
    const int nDot = strModule.ReverseFind(_T('.'));
    const CString strBase = nDot > strModule.ReverseFind(_T('\\')) ? strModule.Left(nDot) : strModule;

    if (m_pszExeName == nullptr)
        ReplaceString(m_pszExeName, strTitle);
    if (m_pszAppName == nullptr)
    {
        CString strAppName;
        if (!strAppName.LoadString(AFX_IDS_APP_TITLE) || strAppName.IsEmpty())
            strAppName = strTitle;
        ReplaceString(m_pszAppName, strAppName);
    }
    if (m_pszHelpFilePath == nullptr)
        ReplaceString(m_pszHelpFilePath, strBase + _T(".HLP"));
    // Beside the executable, where a bare file name would put it in the Windows folder.
    if (m_pszProfileName == nullptr)
        ReplaceString(m_pszProfileName, strBase + _T(".INI"));
}

BOOL CWinApp::InitApplication()
{
    return TRUE;
}

BOOL CWinApp::InitInstance()
{
    return TRUE;
}

int CWinApp::ExitInstance()
{
    if (m_pRecentFileList != nullptr)
        SaveStdProfileSettings();
    return CWinThread::ExitInstance();
}

int CWinApp::Run()
{
    if (m_pMainWnd == nullptr && AfxOleGetUserCtrl())
        ::PostQuitMessage(0);
    return CWinThread::Run();
}

BOOL CWinApp::OnIdle(LONG lCount)
{
    if (lCount <= 0 || lCount == 1)
        CWinThread::OnIdle(lCount);
    return lCount < 1;
}

void CWinApp::OnAppExit()
{
    if (m_pMainWnd != nullptr)
        m_pMainWnd->SendMessage(WM_CLOSE);
}

int CWinApp::DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT nIDPrompt)
{
    return ShowAppMessageBox(this, lpszPrompt, nType, nIDPrompt);
}

void CWinApp::EnableModeless(BOOL bEnable)
{
    if (bEnable)
    {
        if (m_nDisableModeless > 0)
            --m_nDisableModeless;
    }
    else
    {
        ++m_nDisableModeless;
    }
}

void CWinApp::DoWaitCursor(int nCode)
{
    DoWaitCursorCount(nCode, m_hcurWaitCursorRestore);
}

// Profile

void CWinApp::SetRegistryKey(LPCTSTR lpszRegistryKey)
{
    ReplaceString(m_pszRegistryKey, lpszRegistryKey);
    ReplaceString(m_pszProfileName, m_pszAppName);
}

void CWinApp::SetRegistryKey(UINT nIDRegistryKey)
{
    CString strKey;
    if (strKey.LoadString(nIDRegistryKey))
        SetRegistryKey(strKey);
}

HKEY CWinApp::GetAppRegistryKey()
{
    if (m_pszRegistryKey == nullptr || m_pszProfileName == nullptr)
        return nullptr;
    HKEY hSoftKey = nullptr;
    HKEY hCompanyKey = nullptr;
    HKEY hAppKey = nullptr;
    DWORD dw;
    if (::RegOpenKeyEx(HKEY_CURRENT_USER, _T("Software"), 0, KEY_WRITE | KEY_READ, &hSoftKey) == ERROR_SUCCESS)
    {
        if (::RegCreateKeyEx(hSoftKey, m_pszRegistryKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE | KEY_READ,
                nullptr, &hCompanyKey, &dw) == ERROR_SUCCESS)
        {
            ::RegCreateKeyEx(hCompanyKey, m_pszProfileName, 0, nullptr, REG_OPTION_NON_VOLATILE,
                KEY_WRITE | KEY_READ, nullptr, &hAppKey, &dw);
            ::RegCloseKey(hCompanyKey);
        }
        ::RegCloseKey(hSoftKey);
    }
    return hAppKey;
}

HKEY CWinApp::GetSectionKey(LPCTSTR lpszSection)
{
    if (lpszSection == nullptr)
        return nullptr;
    HKEY hAppKey = GetAppRegistryKey();
    if (hAppKey == nullptr)
        return nullptr;
    HKEY hSectionKey = nullptr;
    DWORD dw;
    ::RegCreateKeyEx(hAppKey, lpszSection, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE | KEY_READ, nullptr,
        &hSectionKey, &dw);
    ::RegCloseKey(hAppKey);
    return hSectionKey;
}

LONG CWinApp::DelRegTree(HKEY hParentKey, const CString& strKeyName)
{
    HKEY hKey = nullptr;
    LONG lResult = ::RegOpenKeyEx(hParentKey, strKeyName, 0, KEY_READ | KEY_WRITE, &hKey);
    if (lResult != ERROR_SUCCESS)
        return lResult;
    TCHAR szSubKey[256];
    for (;;)
    {
        // Always the first one: each deletion renumbers the rest.
        DWORD nLength = sizeof(szSubKey) / sizeof(szSubKey[0]);
        if (::RegEnumKeyEx(hKey, 0, szSubKey, &nLength, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        lResult = DelRegTree(hKey, CString(szSubKey));
        if (lResult != ERROR_SUCCESS)
            break;
    }
    ::RegCloseKey(hKey);
    if (lResult != ERROR_SUCCESS)
        return lResult;
    return ::RegDeleteKey(hParentKey, strKeyName);
}

UINT CWinApp::GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault)
{
    if (lpszSection == nullptr || lpszEntry == nullptr)
        return static_cast<UINT>(nDefault);
    if (m_pszRegistryKey != nullptr)
    {
        HKEY hSecKey = GetSectionKey(lpszSection);
        if (hSecKey == nullptr)
            return static_cast<UINT>(nDefault);
        DWORD dwValue = 0;
        DWORD dwType = 0;
        DWORD dwCount = sizeof(dwValue);
        const LONG lResult = ::RegQueryValueEx(hSecKey, lpszEntry, nullptr, &dwType, reinterpret_cast<LPBYTE>(&dwValue),
            &dwCount);
        ::RegCloseKey(hSecKey);
        if (lResult == ERROR_SUCCESS && dwType == REG_DWORD && dwCount == sizeof(dwValue))
            return dwValue;
        return static_cast<UINT>(nDefault);
    }
    if (m_pszProfileName == nullptr)
        return static_cast<UINT>(nDefault);
    return ::GetPrivateProfileInt(lpszSection, lpszEntry, nDefault, m_pszProfileName);
}

CString CWinApp::GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault)
{
    const CString strDefault = lpszDefault != nullptr ? lpszDefault : _T("");
    if (lpszSection == nullptr || lpszEntry == nullptr)
        return strDefault;
    if (m_pszRegistryKey != nullptr)
    {
        HKEY hSecKey = GetSectionKey(lpszSection);
        if (hSecKey == nullptr)
            return strDefault;
        CString strValue;
        DWORD dwType = 0;
        DWORD dwCount = 0;
        LONG lResult = ::RegQueryValueEx(hSecKey, lpszEntry, nullptr, &dwType, nullptr, &dwCount);
        if (lResult == ERROR_SUCCESS && dwType == REG_SZ)
        {
            const int nChars = static_cast<int>(dwCount / sizeof(TCHAR));
            LPTSTR psz = strValue.GetBuffer(nChars);
            lResult = ::RegQueryValueEx(hSecKey, lpszEntry, nullptr, &dwType, reinterpret_cast<LPBYTE>(psz), &dwCount);
            // The stored string may or may not carry its terminator.
            strValue.ReleaseBuffer(lResult == ERROR_SUCCESS ? static_cast<int>(::wcsnlen(psz, nChars)) : 0);
        }
        ::RegCloseKey(hSecKey);
        return lResult == ERROR_SUCCESS && dwType == REG_SZ ? strValue : strDefault;
    }
    if (m_pszProfileName == nullptr)
        return strDefault;
    std::vector<TCHAR> buffer(4096);
    for (;;)
    {
        const DWORD nLength = ::GetPrivateProfileString(lpszSection, lpszEntry, strDefault, buffer.data(),
            static_cast<DWORD>(buffer.size()), m_pszProfileName);
        if (nLength + 1 < buffer.size())
            return CString(buffer.data(), static_cast<int>(nLength));
        buffer.resize(buffer.size() * 2);
    }
}

BOOL CWinApp::GetProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE* ppData, UINT* pBytes)
{
    if (ppData == nullptr || pBytes == nullptr)
        return FALSE;
    *ppData = nullptr;
    *pBytes = 0;
    if (lpszSection == nullptr || lpszEntry == nullptr)
        return FALSE;
    if (m_pszRegistryKey != nullptr)
    {
        HKEY hSecKey = GetSectionKey(lpszSection);
        if (hSecKey == nullptr)
            return FALSE;
        DWORD dwType = 0;
        DWORD dwCount = 0;
        LONG lResult = ::RegQueryValueEx(hSecKey, lpszEntry, nullptr, &dwType, nullptr, &dwCount);
        if (lResult == ERROR_SUCCESS && dwType == REG_BINARY)
        {
            *ppData = new BYTE[dwCount > 0 ? dwCount : 1];
            lResult = ::RegQueryValueEx(hSecKey, lpszEntry, nullptr, &dwType, *ppData, &dwCount);
        }
        ::RegCloseKey(hSecKey);
        if (lResult == ERROR_SUCCESS && dwType == REG_BINARY)
        {
            *pBytes = dwCount;
            return TRUE;
        }
        delete[] *ppData;
        *ppData = nullptr;
        return FALSE;
    }
    const CString str = GetProfileString(lpszSection, lpszEntry, nullptr);
    if (str.IsEmpty())
        return FALSE;
    const UINT nBytes = static_cast<UINT>(str.GetLength() / 2);
    *ppData = new BYTE[nBytes > 0 ? nBytes : 1];
    for (UINT i = 0; i < nBytes; i++)
    {
        (*ppData)[i] = static_cast<BYTE>(((str[static_cast<int>(i * 2 + 1)] - _T('A')) << 4) +
            (str[static_cast<int>(i * 2)] - _T('A')));
    }
    *pBytes = nBytes;
    return TRUE;
}

BOOL CWinApp::WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue)
{
    if (lpszSection == nullptr || lpszEntry == nullptr)
        return FALSE;
    if (m_pszRegistryKey != nullptr)
    {
        HKEY hSecKey = GetSectionKey(lpszSection);
        if (hSecKey == nullptr)
            return FALSE;
        const DWORD dwValue = static_cast<DWORD>(nValue);
        const LONG lResult = ::RegSetValueEx(hSecKey, lpszEntry, 0, REG_DWORD,
            reinterpret_cast<const BYTE*>(&dwValue), sizeof(dwValue));
        ::RegCloseKey(hSecKey);
        return lResult == ERROR_SUCCESS;
    }
    if (m_pszProfileName == nullptr)
        return FALSE;
    CString strValue;
    strValue.Format(_T("%d"), nValue);
    return ::WritePrivateProfileString(lpszSection, lpszEntry, strValue, m_pszProfileName);
}

BOOL CWinApp::WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue)
{
    if (lpszSection == nullptr)
        return FALSE;
    if (m_pszRegistryKey != nullptr)
    {
        LONG lResult;
        if (lpszEntry == nullptr)
        {
            HKEY hAppKey = GetAppRegistryKey();
            if (hAppKey == nullptr)
                return FALSE;
            lResult = ::RegDeleteKey(hAppKey, lpszSection);
            ::RegCloseKey(hAppKey);
        }
        else
        {
            HKEY hSecKey = GetSectionKey(lpszSection);
            if (hSecKey == nullptr)
                return FALSE;
            if (lpszValue == nullptr)
            {
                lResult = ::RegDeleteValue(hSecKey, lpszEntry);
            }
            else
            {
                lResult = ::RegSetValueEx(hSecKey, lpszEntry, 0, REG_SZ, reinterpret_cast<const BYTE*>(lpszValue),
                    static_cast<DWORD>((::lstrlen(lpszValue) + 1) * sizeof(TCHAR)));
            }
            ::RegCloseKey(hSecKey);
        }
        return lResult == ERROR_SUCCESS;
    }
    if (m_pszProfileName == nullptr)
        return FALSE;
    return ::WritePrivateProfileString(lpszSection, lpszEntry, lpszValue, m_pszProfileName);
}

BOOL CWinApp::WriteProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE pData, UINT nBytes)
{
    if (lpszSection == nullptr || lpszEntry == nullptr || (pData == nullptr && nBytes != 0))
        return FALSE;
    if (m_pszRegistryKey != nullptr)
    {
        HKEY hSecKey = GetSectionKey(lpszSection);
        if (hSecKey == nullptr)
            return FALSE;
        const LONG lResult = ::RegSetValueEx(hSecKey, lpszEntry, 0, REG_BINARY, pData, nBytes);
        ::RegCloseKey(hSecKey);
        return lResult == ERROR_SUCCESS;
    }
    return WriteProfileString(lpszSection, lpszEntry, EncodeBinary(pData, nBytes));
}

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo)
{
    int nArgs = 0;
    LPWSTR* ppArgs = ::CommandLineToArgvW(::GetCommandLineW(), &nArgs);
    if (ppArgs == nullptr)
        return;
    // The first argument is the program itself.
    for (int i = 1; i < nArgs; i++)
    {
        LPCTSTR pszParam = ppArgs[i];
        BOOL bFlag = FALSE;
        if (pszParam[0] == _T('-') || pszParam[0] == _T('/'))
        {
            bFlag = TRUE;
            ++pszParam;
        }
        rCmdInfo.ParseParam(pszParam, bFlag, i + 1 == nArgs);
    }
    ::LocalFree(ppArgs);
}

// Wait cursor

void CCmdTarget::BeginWaitCursor()
{
    DoWaitCursor(1);
}

void CCmdTarget::EndWaitCursor()
{
    DoWaitCursor(-1);
}

void CCmdTarget::RestoreWaitCursor()
{
    DoWaitCursor(0);
}

CWaitCursor::CWaitCursor()
{
    DoWaitCursor(1);
}

CWaitCursor::~CWaitCursor()
{
    DoWaitCursor(-1);
}

void CWaitCursor::Restore()
{
    DoWaitCursor(0);
}

// Globals

CWinApp* AFXAPI AfxGetApp()
{
    return g_pApp;
}

LPCTSTR AFXAPI AfxGetAppName()
{
    return g_pApp != nullptr && g_pApp->m_pszAppName != nullptr ? g_pApp->m_pszAppName : _T("");
}

LPCTSTR AFXAPI AfxGetHelpFilePath()
{
    return g_pApp != nullptr ? g_pApp->m_pszHelpFilePath : nullptr;
}

AFX_MODULE_STATE* AFXAPI AfxGetModuleState()
{
    g_moduleState.m_hCurrentInstanceHandle = AfxGetInstanceHandle();
    g_moduleState.m_hCurrentResourceHandle = AfxGetResourceHandle();
    g_moduleState.m_pCurrentWinApp = g_pApp;
    g_moduleState.m_lpszCurrentAppName = g_pApp != nullptr ? g_pApp->m_pszAppName : nullptr;
    return &g_moduleState;
}

AFX_MODULE_STATE* AFXAPI AfxGetStaticModuleState()
{
    return AfxGetModuleState();
}

int AFXAPI AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT nIDHelp)
{
    if (CWinApp* pApp = AfxGetApp())
        return pApp->DoMessageBox(lpszText, nType, nIDHelp);
    return ShowAppMessageBox(nullptr, lpszText, nType, nIDHelp);
}

int AFXAPI AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp)
{
    CString strPrompt;
    strPrompt.LoadString(nIDPrompt);
    if (nIDHelp == static_cast<UINT>(-1))
        nIDHelp = nIDPrompt;
    return AfxMessageBox(strPrompt, nType, nIDHelp);
}

// OLE

BOOL AFXAPI AfxOleInit()
{
    if (t_bNeedOleTerm)
        return TRUE;
    if (FAILED(::OleInitialize(nullptr)))
        return FALSE;
    t_bNeedOleTerm = TRUE;
    if (t_pMessageFilter == nullptr)
    {
        IMessageFilter* pFilter = new COleDefaultMessageFilter;
        IMessageFilter* pPrevious = nullptr;
        if (SUCCEEDED(::CoRegisterMessageFilter(pFilter, &pPrevious)))
        {
            t_pMessageFilter = pFilter;
            // The previous filter comes back with a reference of ours; this thread has one filter.
            if (pPrevious != nullptr)
                pPrevious->Release();
        }
        else
        {
            pFilter->Release();
        }
    }
    return TRUE;
}

void AFXAPI AfxOleTerm(BOOL bJustRevoke)
{
    if (t_pMessageFilter != nullptr)
    {
        IMessageFilter* pPrevious = nullptr;
        ::CoRegisterMessageFilter(nullptr, &pPrevious);
        if (pPrevious != nullptr)
            pPrevious->Release();
        t_pMessageFilter->Release();
        t_pMessageFilter = nullptr;
    }
    if (bJustRevoke)
        return;
    if (t_bNeedOleTerm)
    {
        t_bNeedOleTerm = FALSE;
        ::OleUninitialize();
    }
}

IMessageFilter* AFXAPI AfxOleGetMessageFilter()
{
    return t_pMessageFilter;
}

void AFXAPI AfxOleSetUserCtrl(BOOL bUserCtrl)
{
    g_bOleUserCtrl = bUserCtrl;
}

BOOL AFXAPI AfxOleGetUserCtrl()
{
    return g_bOleUserCtrl;
}

// Start and end of the program

BOOL AFXAPI AfxWinInit(HINSTANCE hInstance, HINSTANCE, LPTSTR lpCmdLine, int nCmdShow)
{
    AfxSetInstanceHandle(hInstance);
    AfxSetResourceHandle(hInstance);
    if (CWinApp* pApp = AfxGetApp())
    {
        pApp->m_hInstance = hInstance;
        pApp->m_lpCmdLine = lpCmdLine;
        pApp->m_nCmdShow = nCmdShow;
        pApp->SetCurrentHandles();
    }
    // Modal loops of menus and dialogs show their messages to the thread's ProcessMessageFilter.
    if (g_hHookMsgFilter == nullptr)
        g_hHookMsgFilter = ::SetWindowsHookEx(WH_MSGFILTER, MsgFilterHook, nullptr, ::GetCurrentThreadId());
    return TRUE;
}

void AFXAPI AfxWinTerm()
{
    AfxOleTerm(FALSE);
    if (g_hHookMsgFilter != nullptr)
    {
        ::UnhookWindowsHookEx(g_hHookMsgFilter);
        g_hHookMsgFilter = nullptr;
    }
}

int AFXAPI AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPTSTR lpCmdLine, int nCmdShow)
{
    int nReturnCode = -1;
    CWinThread* pThread = AfxGetThread();
    CWinApp* pApp = AfxGetApp();
    if (AfxWinInit(hInstance, hPrevInstance, lpCmdLine, nCmdShow) && pThread != nullptr &&
        (pApp == nullptr || pApp->InitApplication()))
    {
        if (pThread->InitInstance())
        {
            nReturnCode = pThread->Run();
        }
        else
        {
            if (pThread->m_pMainWnd != nullptr)
                pThread->m_pMainWnd->DestroyWindow();
            nReturnCode = pThread->ExitInstance();
        }
    }
    AfxWinTerm();
    return nReturnCode;
}

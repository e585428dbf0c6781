// The application object: one per program, the main thread's CWinThread.
#pragma once

#include "mfc/thread.h"

// Help contexts of message-box prompts: the prompt's string id above this base.
#define HID_BASE_PROMPT 0x00030000UL

class CWinApp;
class CDocManager;
class CDocTemplate;
class CDocument;
class CRecentFileList;

// The module's record of its handles and application; this layer has one module per program.
struct AFX_MODULE_STATE
{
    HINSTANCE m_hCurrentInstanceHandle;
    HINSTANCE m_hCurrentResourceHandle;
    CWinApp* m_pCurrentWinApp;
    LPCTSTR m_lpszCurrentAppName;
    LONG m_nWaitCursorCount;
};

// The record, its handles and application refreshed from their current values.
AFX_MODULE_STATE* AFXAPI AfxGetModuleState();
AFX_MODULE_STATE* AFXAPI AfxGetStaticModuleState();
// One module per program: there is no state to switch.
#define AFX_MANAGE_STATE(p) ((void)(p))

// What the command line asks the application to do; ParseParam sees one argument at a time.
class CCommandLineInfo : public CObject
{
public:
    CCommandLineInfo() = default;

    // pszParam comes without its leading '/' or '-' when bFlag is set; bLast marks the last argument.
    virtual void ParseParam(LPCTSTR pszParam, BOOL bFlag, BOOL bLast);

    BOOL m_bShowSplash = TRUE;
    BOOL m_bRunEmbedded = FALSE;
    BOOL m_bRunAutomated = FALSE;
    BOOL m_bRegisterPerUser = FALSE;
    enum
    {
        FileNew,
        FileOpen,
        FilePrint,
        FilePrintTo,
        FileDDE,
        AppRegister,
        AppUnregister,
        RestartByRestartManager,
        FileNothing = -1
    } m_nShellCommand = FileNew;
    CString m_strFileName;
    CString m_strPrinterName;
    CString m_strDriverName;
    CString m_strPortName;

protected:
    void ParseParamFlag(LPCTSTR pszParam);
    void ParseParamNotFlag(LPCTSTR pszParam);
    void ParseLast(BOOL bLast);
};

class CWinApp : public CWinThread
{
    DECLARE_DYNAMIC(CWinApp)
public:
    // The name is copied; NULL takes the title from the string resource AFX_IDS_APP_TITLE, else the
    // executable's name, when AfxWinInit sets the application up.
    explicit CWinApp(LPCTSTR lpszAppName = nullptr);
    ~CWinApp() override;

    // The strings are owned by the application and freed with free(): replace them with _tcsdup copies.
    LPCTSTR m_pszAppName = nullptr;
    LPCTSTR m_pszExeName = nullptr;
    LPCTSTR m_pszHelpFilePath = nullptr;
    LPCTSTR m_pszRegistryKey = nullptr;  // the company key under HKCU\Software; NULL keeps settings in an INI file
    LPCTSTR m_pszProfileName = nullptr;  // the application key, or the INI file's path
    HINSTANCE m_hInstance = nullptr;
    LPTSTR m_lpCmdLine = nullptr;
    int m_nCmdShow = SW_SHOWNORMAL;
    DWORD m_dwPromptContext = 0;  // the help context of the message box being shown

    virtual BOOL InitApplication();
    BOOL InitInstance() override;
    int ExitInstance() override;
    // Without a main window the loop ends at once unless the program runs embedded or automated.
    int Run() override;
    // Count 0 updates the command state, 1 frees the temporary objects; nothing is left after that.
    BOOL OnIdle(LONG lCount) override;

    virtual int DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT nIDPrompt);
    // Disables (or enables again, counted) the modeless windows while a modal box is up.
    virtual void EnableModeless(BOOL bEnable);
    BOOL IsModelessEnabled() const { return m_nDisableModeless == 0; }
    // 1 begins the wait cursor, -1 ends it, 0 sets it again after something else changed the cursor.
    virtual void DoWaitCursor(int nCode);

    void SetRegistryKey(LPCTSTR lpszRegistryKey);
    void SetRegistryKey(UINT nIDRegistryKey);
    // HKCU\Software\<registry key>\<profile name>, created when missing; the caller closes it.
    HKEY GetAppRegistryKey();
    HKEY GetSectionKey(LPCTSTR lpszSection);
    // Deletes the key with everything under it.
    LONG DelRegTree(HKEY hParentKey, const CString& strKeyName);

    UINT GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault);
    BOOL WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue);
    CString GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault = nullptr);
    // A NULL entry deletes the section, a NULL value the entry.
    BOOL WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue);
    // *ppData is allocated with new BYTE[] for the caller to delete[]; NULL and FALSE when missing.
    BOOL GetProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE* ppData, UINT* pBytes);
    BOOL WriteProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE pData, UINT nBytes);

    HICON LoadIcon(LPCTSTR lpszResourceName) const
    {
        return ::LoadIcon(AfxFindResourceHandle(lpszResourceName, RT_GROUP_ICON), lpszResourceName);
    }
    HICON LoadIcon(UINT nIDResource) const { return LoadIcon(MAKEINTRESOURCE(nIDResource)); }
    HICON LoadStandardIcon(LPCTSTR lpszIconName) const { return ::LoadIcon(nullptr, lpszIconName); }
    HCURSOR LoadCursor(LPCTSTR lpszResourceName) const
    {
        return ::LoadCursor(AfxFindResourceHandle(lpszResourceName, RT_GROUP_CURSOR), lpszResourceName);
    }
    HCURSOR LoadCursor(UINT nIDResource) const { return LoadCursor(MAKEINTRESOURCE(nIDResource)); }
    HCURSOR LoadStandardCursor(LPCTSTR lpszCursorName) const { return ::LoadCursor(nullptr, lpszCursorName); }
    HCURSOR LoadOEMCursor(UINT nIDCursor) const { return ::LoadCursor(nullptr, MAKEINTRESOURCE(nIDCursor)); }

    // Each argument of the program's command line through rCmdInfo.ParseParam.
    void ParseCommandLine(CCommandLineInfo& rCmdInfo);

    // Fills in the executable's name, the title, the help file and the INI file from the module.
    void SetCurrentHandles();

    // Documents (appdoc.cpp).
    CDocManager* m_pDocManager = nullptr;
    CRecentFileList* m_pRecentFileList = nullptr;
    void AddDocTemplate(CDocTemplate* pTemplate);
    POSITION GetFirstDocTemplatePosition() const;
    CDocTemplate* GetNextDocTemplate(POSITION& pos) const;
    virtual CDocument* OpenDocumentFile(LPCTSTR lpszFileName);
    virtual CDocument* OpenDocumentFile(LPCTSTR lpszFileName, BOOL bAddToMRU);
    virtual void AddToRecentFileList(LPCTSTR lpszPathName);
    // The recent-file list of nMaxMRU entries (0: none) and the preview page count, from the profile.
    void LoadStdProfileSettings(UINT nMaxMRU = 4);
    void SaveStdProfileSettings();
    // Does what the command line asked: new document, open, print, DDE, automation; FALSE when it failed.
    BOOL ProcessShellCommand(CCommandLineInfo& rCmdInfo);
    virtual BOOL SaveAllModified();
    void CloseAllDocuments(BOOL bEndSession);
    int GetOpenDocumentCount();
    BOOL DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
        CDocTemplate* pTemplate);
    UINT m_nNumPreviewPages = 0;  // 0: as the preview decides

    // The printer (appprint.cpp): the application's DEVMODE and DEVNAMES, the default printer's at first.
    HGLOBAL m_hDevMode = nullptr;
    HGLOBAL m_hDevNames = nullptr;
    // Fills hDevMode, hDevNames of the PRINTDLG from the application's printer; FALSE when there is none.
    BOOL GetPrinterDeviceDefaults(PRINTDLG* pPrintDlg);
    void SelectPrinter(HANDLE hDevNames, HANDLE hDevMode, BOOL bFreeOld = TRUE);
    void UpdatePrinterSelection(BOOL bForceDefaults);
    BOOL CreatePrinterDC(CDC& dc);
    virtual void DevModeChange(LPTSTR lpDeviceName);

    afx_msg void OnFileNew();
    afx_msg void OnFileOpen();
    afx_msg void OnFilePrintSetup();
    afx_msg BOOL OnOpenRecentFile(UINT nID);
    afx_msg void OnUpdateRecentFileMenu(CCmdUI* pCmdUI);

protected:
    afx_msg void OnAppExit();

    HCURSOR m_hcurWaitCursorRestore = nullptr;
    int m_nDisableModeless = 0;

private:
    CWinApp* m_pPrevApp = nullptr;

    DECLARE_MESSAGE_MAP()
};

// The wait cursor for the life of the object.
class CWaitCursor
{
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
    void Restore();
};

CWinApp* AFXAPI AfxGetApp();
LPCTSTR AFXAPI AfxGetAppName();
LPCTSTR AFXAPI AfxGetHelpFilePath();

// The box is owned by the main window's last active popup; its caption is the application's name.
int AFXAPI AfxMessageBox(LPCTSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
// The prompt is a string resource, which is also the help context unless nIDHelp says otherwise.
int AFXAPI AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = (UINT)-1);

// OLE for the calling thread with a message filter; undone by AfxOleTerm (AfxWinMain does it at exit).
BOOL AFXAPI AfxOleInit();
void AFXAPI AfxOleTerm(BOOL bJustRevoke = FALSE);
// The filter AfxOleInit registered, else NULL.
IMessageFilter* AFXAPI AfxOleGetMessageFilter();
// FALSE while the program runs for an OLE client (/Embedding, /Automation, /dde) rather than the user.
void AFXAPI AfxOleSetUserCtrl(BOOL bUserCtrl);
BOOL AFXAPI AfxOleGetUserCtrl();

BOOL AFXAPI AfxWinInit(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPTSTR lpCmdLine, int nCmdShow);
void AFXAPI AfxWinTerm();
// Runs the application object: AfxWinInit, InitApplication, InitInstance, then Run (or ExitInstance).
int AFXAPI AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPTSTR lpCmdLine, int nCmdShow);

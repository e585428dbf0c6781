// The library's application object: MFC's application plus the workspace, the visual theme chosen by
// number, the theme commands and menu, the library part of start-up and shutdown, and the toolbar
// customization options handed to each frame.
#pragma once

#include "mfc/mfc.h"
#include "core/Workspace.h"

class CKVXPThemeMenuBuilder;

// Settings handed to every top-level frame when a theme is applied; reset at every theme change.
struct CKVXPThemeFrameOptions
{
    BOOL bRibbonAppButtonAsTab = FALSE;
    BOOL bRibbonBackstage = FALSE;
    BOOL bRibbonFlatBackstage = FALSE;
    BOOL bSetRibbonAppButtonText = TRUE;
    CString strRibbonAppButtonText;
    int nMDITabStyle = 3;
    int nMDITabCloseButtonMode = 0;
    BOOL bMDITabAutoColors = FALSE;
    BOOL bMDITabColorOption = FALSE;
    BOOL bMDITabLargeFont = FALSE;
    BOOL bMDITabActiveBold = TRUE;
    BOOL bMDITabDocumentsButton = TRUE;
    BOOL bApplyMDITabOptions = TRUE;
};

// The toolbar-customization options of the application, read by the frames and their toolbars.
struct CKVXPToolbarOptions
{
    CKVXPToolbarOptions() : menuIds(10) {}
    CKVXPToolbarOptions(const CKVXPToolbarOptions& other) : menuIds(10) { *this = other; }
    CKVXPToolbarOptions& operator=(const CKVXPToolbarOptions& other);

    BOOL bSet = FALSE;
    UINT nToolbarsMenuCmd = 0;
    UINT nCustomizeCmd = 0;
    CString strCustomizeText = L"Customize...";
    BOOL bToolbarCustomizeButton = TRUE;
    BOOL bToolbarGlobalOption = FALSE;
    BOOL bMenuCustomizeEntry = TRUE;
    int nMenuCustomizeOption = 0;
    int nToolbarsMenuOption = 0;
    UINT nFirstUserToolbarId = 0;
    UINT nLastUserToolbarId = 0;
    CString strUserImagesFile;
    int nUserImagesOption = 0;
    UINT nCustomizeSheetOptions = 10;
    int nCustomizeButtonOption = -1;
    BOOL bCustomizeButtonOption = TRUE;
    CList<UINT, UINT> menuIds;
};

class CKVXPWinApp : public CWinApp, public CKVXPWorkspace
{
    DECLARE_DYNAMIC(CKVXPWinApp)
public:
    explicit CKVXPWinApp(BOOL bResourceSmartUpdate = FALSE);
    ~CKVXPWinApp() override;

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    // The library part of start-up; the application's own InitInstance calls it first.
    BOOL InitInstance() override;
    int ExitInstance() override;

    virtual int GetRecentFileCount();
    virtual CString GetRecentFileName(int nIndex);
    virtual BOOL GetRecentFileDisplayName(CString& strName, int nIndex, LPCWSTR lpszCurDir, int nCurDir,
        BOOL bAtLeastName);
    // Lets the application load a system library itself; NULL lets the library call LoadLibraryW.
    virtual HMODULE LoadLibraryOverride(LPCWSTR /*lpszFile*/) { return nullptr; }
    // Called for every top-level frame while a theme is applied, before the frame gets the options.
    virtual void OnApplyThemeToFrame(CKVXPThemeFrameOptions& /*options*/, CWnd* /*pFrame*/) {}
    // Called for every frame after the theme was applied, before it is redrawn.
    virtual void OnAfterApplyThemeToFrame(CWnd* /*pFrame*/) {}

    // Workspace loading re-applies the saved theme first.
    BOOL LoadState(LPCWSTR lpszProfile = nullptr, CKVXPFrameHelper* pHelper = nullptr) override;
    void OnBeforeSaveState() override { SaveRecentTheme(); }

    // Themes.
    void ApplyTheme(int nTheme, CRuntimeClass* pManagerClass = nullptr);
    void SetSystemThemes(int nLight, int nDark, CRuntimeClass* pLightClass = nullptr,
        CRuntimeClass* pDarkClass = nullptr);
    int GetSystemModeTheme() const;
    void AddThemeCommand(int nTheme, UINT nCmdID, BOOL bApplyNow = FALSE, CRuntimeClass* pManagerClass = nullptr);
    int GetThemeOfCommand(UINT nCmdID) const;
    void EnableThemeMenu(UINT nMenuCmdID, DWORD dwThemeGroups, BOOL bSubmenus = TRUE, UINT nFirstCmd = 0,
        UINT nLastCmd = 0);
    HMENU GetThemeMenu(BOOL* pbSubmenus = nullptr);
    BOOL IsThemeMenuCommand(UINT nCmdID) const;
    void SetThemeName(int nTheme, LPCWSTR lpszName);
    void SetThemeName(int nTheme, UINT nStringID);
    void LoadDefaultThemeNames();
    CString GetThemeMenuText(int nTheme);
    CString GetThemeDescription(int nTheme);
    BOOL SaveRecentTheme();

    void SetToolbarOptions(const CKVXPToolbarOptions& options, BOOL bApplyNow = FALSE);

    // The theme numbers: 0 to 56 name the looks, this one follows the Windows app mode.
    static constexpr int kSystemTheme = 10000;
    static constexpr int kLastTheme = 56;
    // The default range of theme-menu command ids.
    static constexpr UINT kFirstThemeMenuCmd = 57290;
    static constexpr UINT kLastThemeMenuCmd = 57343;

    BOOL m_bSetDpiAwareness = TRUE;
    BOOL m_bEnableAccessibilityEvents = TRUE;
    BOOL m_bThemedMessageBox = TRUE;
    BOOL m_bLibraryFileDialog = FALSE;
    BOOL m_bInitTooltipManager = TRUE;
    BOOL m_bTooltipDpiScaling = FALSE;
    BOOL m_bInitKeyboardManager = TRUE;
    BOOL m_bInitContextMenuManager = TRUE;
    BOOL m_bInitShellManager = TRUE;
    int m_nTheme = 0;
    CWnd* m_pThemeFrame = nullptr;
    int m_nLightTheme = 38;
    int m_nDarkTheme = 39;
    CRuntimeClass* m_pLightThemeClass = nullptr;
    CRuntimeClass* m_pDarkThemeClass = nullptr;
    BOOL m_bSaveRecentTheme = TRUE;
    CString m_strRecentThemeEntry = L"RecentVisualTheme";
    CMap<UINT, UINT, int, int> m_mapCommandToTheme;
    CMap<int, int, CRuntimeClass*, CRuntimeClass*> m_mapThemeToClass;
    CMap<int, int, CString, LPCWSTR> m_mapThemeNames;
    CKVXPThemeFrameOptions m_themeOptions;
    CKVXPThemeMenuBuilder* m_pThemeMenu = nullptr;
    UINT m_nThemeMenuCmd = 0;
    CKVXPToolbarOptions m_toolbarOptions;

protected:
    // The frames a theme change reaches: the main frame first, then (with the all-frames option)
    // every other top-level frame.
    void CollectThemeFrames(CArray<CWnd*, CWnd*>& frames);
    void ApplyThemeManager(int nTheme, CRuntimeClass* pManagerClass);
    // ApplyTheme, reaching the frames; with bKeepManagerInPlace a look already applied is not built again: frames
    // created since its application were built with it.
    void ApplyThemeToFrames(int nTheme, CRuntimeClass* pManagerClass, BOOL bKeepManagerInPlace);
    BOOL IsThemeManagerInPlace(int nApplied, CRuntimeClass* pManagerClass) const;

private:
    BOOL m_bLoadingDefaultNames = FALSE;
    // The look the last application chose (a theme number of 0 to 56) and the manager class it set.
    int m_nAppliedTheme = -1;
    CRuntimeClass* m_pAppliedManagerClass = nullptr;
};

// The recent-file list through the application object when it is the library's, else MFC's list.
int AFXAPI GetRecentFileCount();
CString AFXAPI GetRecentFileName(int nIndex);
BOOL AFXAPI GetRecentFileDisplayName(CString& strName, int nIndex, LPCWSTR lpszCurDir, int nCurDir,
    BOOL bAtLeastName);

// Replaces the old dialog font of dialog templates by another face of the same size.
class CKVXPOccManager : public COccManager
{
public:
    explicit CKVXPOccManager(LPCWSTR lpszFontName);
    const DLGTEMPLATE* PreCreateDialog(_AFX_OCC_DIALOG_INFO* pOccDialogInfo, const DLGTEMPLATE* pOrigTemplate) override;

    const CString& GetFontName() const { return m_strFontName; }

private:
    CString m_strFontName;
};

// The saved user-interface state of the application: one registry base under the application's
// settings path, loaded after the main frame is created and saved when it closes.
#pragma once

#include "mfc/mfc.h"

class CKVXPFrameHelper;
class CKVXPPopupMenu;
class CKVXPFrameWnd;
class CKVXPMDIFrameWnd;

class CKVXPWorkspace
{
public:
    explicit CKVXPWorkspace(BOOL bResourceSmartUpdate = FALSE);
    virtual ~CKVXPWorkspace();
    CKVXPWorkspace(const CKVXPWorkspace&) = delete;
    CKVXPWorkspace& operator=(const CKVXPWorkspace&) = delete;

    virtual void Reserved() {}
    // A non-NULL profile replaces the registry base.
    virtual BOOL LoadState(LPCWSTR lpszProfile = nullptr, CKVXPFrameHelper* pHelper = nullptr);
    // Deletes the whole base key.
    virtual BOOL CleanState(LPCWSTR lpszProfile = nullptr);
    virtual BOOL SaveState(LPCWSTR lpszProfile = nullptr, CKVXPFrameHelper* pHelper = nullptr);
    virtual BOOL ReservedQuery() { return FALSE; }
    // "SOFTWARE\<key>\<profile>\<base>\<section>\"; empty when the application keeps no registry settings.
    virtual CString GetRegSectionPath(LPCWSTR lpszSection = L"");
    virtual BOOL ShowContextHelp(CWnd* pWnd, const DWORD* pdwHelpIds);
    // A derived application may run the modal loop of a synchronous popup menu itself and answer TRUE.
    virtual BOOL RunPopupMenuLoop(CKVXPPopupMenu* /*pMenu*/) { return FALSE; }
    virtual BOOL SaveHelperState(CKVXPFrameHelper* pHelper);
    virtual void OnBeforeLoadState() {}
    virtual void OnAfterLoadState() {}
    virtual void OnBeforeSaveState() {}
    virtual void OnAfterSaveState() {}
    virtual BOOL LoadWindowPlacement(CRect& rect, int& nFlags, int& nShowCmd);
    virtual BOOL StoreWindowPlacement(const CRect& rect, int nFlags, int nShowCmd);
    virtual BOOL ReloadWindowPlacement(CWnd* pFrame);

    // FALSE when the manager exists already; the workspace deletes the managers it created.
    BOOL InitContextMenuManager();
    BOOL InitKeyboardManager();
    // Creates the shell manager when none exists; the workspace deletes it at exit.
    BOOL InitShellManager();
    BOOL InitTooltipManager();
    // Shows a registered context menu at the point; FALSE without a context menu manager.
    BOOL ShowPopupMenu(UINT nMenuId, const CPoint& point, CWnd* pWnd);

    void SetRegistryBase(LPCWSTR lpszBase);
    LPCWSTR GetRegistryBase() const { return m_strRegistryBase; }

    // Integers of the base section and of named sections, stored as REG_DWORD.
    int GetSectionInt(LPCWSTR lpszEntry, int nDefault = 0);
    BOOL WriteSectionInt(LPCWSTR lpszEntry, int nValue);
    int GetInt(LPCWSTR lpszSection, LPCWSTR lpszEntry, int nDefault = 0);
    BOOL WriteInt(LPCWSTR lpszSection, LPCWSTR lpszEntry, int nValue);

    // The version that wrote the loaded state, packed for comparison with fixed thresholds; -1 when
    // none was stored.
    int GetStoredVersion() const;
    // The same, and the stored major version, of the process's workspace; -1 without one.
    static int AFXAPI GetCurrentStoredVersion();
    static int AFXAPI GetCurrentStoredMajor();

    CStringArray& GetPinnedList(BOOL bFiles) { return bFiles ? m_arrPinnedFiles : m_arrPinnedFolders; }
    BOOL IsPinned(BOOL bFiles, LPCWSTR lpszPath);
    void SetPinned(BOOL bFiles, LPCWSTR lpszPath, BOOL bPin);

    BOOL m_bLoadUserToolbars = TRUE;
    BOOL m_bSaveWindowRect = FALSE;
    BOOL m_bFullScreen = FALSE;
    BOOL m_bRestoringFullScreen = FALSE;
    UINT m_nMultiFrameCmd = 0;
    CString m_strRegistryBase;
    BOOL m_bKeyboardManagerCreated = FALSE;
    BOOL m_bContextMenuManagerCreated = FALSE;
    BOOL m_bMouseManagerCreated = FALSE;
    BOOL m_bUserToolsManagerCreated = FALSE;
    BOOL m_bTearOffManagerCreated = FALSE;
    BOOL m_bReservedManagerCreated = FALSE;
    BOOL m_bShellManagerCreated = FALSE;
    BOOL m_bTooltipManagerCreated = FALSE;
    int m_nStoredMajor = -1;
    int m_nStoredMinor = -1;
    BOOL m_bForceDockState = FALSE;
    BOOL m_bPerFrameState = FALSE;
    BOOL m_bSaveEnabled = TRUE;
    BOOL m_bDockState = TRUE;
    BOOL m_bResourceSmartUpdate;
    BOOL m_bReloadToolbarImages = FALSE;
    BOOL m_bRestorePlacement = TRUE;
    BOOL m_bRestorePlacementFirst = FALSE;
    BOOL m_bLoadKeyboard = TRUE;
    BOOL m_bMDITaskbarTabs = TRUE;
    BOOL m_bRouteMouseWheel = FALSE;
    CStringArray m_arrPinnedFiles;
    CStringArray m_arrPinnedFolders;
    BOOL m_bCreateMenuBar = FALSE;
    BOOL m_bThemeAllFrames = FALSE;
    int m_nFileDialogSplitter = -1;
    CString m_strFileDialogFolder;
    BOOL m_bSaveFrameStateOnClose = FALSE;

    // The version this library writes.
    static constexpr int kVersionMajor = 37;
    static constexpr int kVersionMinor = 70;

protected:
    // The frame a helper serves, NULL without one.
    static CFrameWnd* HelperFrame(CKVXPFrameHelper* pHelper);

private:
    void LoadVersionAndPinned();
    void LoadFileDialogState();
    void LoadHelperState(CKVXPFrameHelper* pHelper, const CString& strBasePath);
    // The toolbars whose state this workspace keeps for the helper's frame.
    CObList& CollectToolbars(CKVXPFrameHelper* pHelper, CObList& lstBars) const;
    BOOL SaveVersionAndPinned();
    BOOL SaveFileDialogState();
    BOOL SaveHelperSections(CKVXPFrameHelper* pHelper, const CString& strBasePath);
    // The registry path of a section, empty when it would not lie below the application's key.
    CString UsableSectionPath(LPCWSTR lpszSection);
};

// The application's one workspace, NULL before it is constructed and after it is destroyed.
CKVXPWorkspace* AFXAPI GetWorkspace();

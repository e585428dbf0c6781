// The library's single access point to the Windows Shell: item id list arithmetic over the shell's allocator,
// special folders, paths and names, shell verbs, shortcuts, Explorer's view settings, folder groups for the shell
// tree and browsing for a folder. The workspace creates the one manager; GetShellManager answers NULL without it.
#pragma once
#include "mfc/mfc.h"

#include <shlobj.h>

struct CKVXPShellItemInfo;

// Sent to the parent of a window after the default shell command of its item ran: wParam the command id,
// lParam the window's handle.
extern const UINT KVXPM_ON_AFTER_SHELL_COMMAND;
// Posted by the shell to a window registered for change notifications: wParam the lock handle, lParam the process.
extern const UINT KVXPM_ON_SHELL_NOTIFY;

// A node that the shell tree shows above the desktop, with the folders it groups.
struct CKVXPShellFolderGroup
{
    // Every group folder, then (with bAddRecent) the pinned folders and those of the recent files not yet listed.
    void GetFolders(CStringArray& arr) const;
    // The index of the entry that names the same folder, -1 when none does.
    static int AFXAPI FindFolder(const CStringArray& arr, const CString& strPath);

    // Negative: the tree's folder-group image.
    int nImage = -1;
    BOOL bExpanded = FALSE;
    CString strName;
    CStringArray arFolders;
    // Also offer the folders of the recently used files, and with bAddPinned the workspace's pinned folders.
    BOOL bAddRecent = FALSE;
    BOOL bAddPinned = FALSE;

    CKVXPShellFolderGroup() = default;
    CKVXPShellFolderGroup(const CKVXPShellFolderGroup& other) { *this = other; }
    CKVXPShellFolderGroup& operator=(const CKVXPShellFolderGroup& other);
};

class CKVXPShellManager
{
public:
    CKVXPShellManager();
    virtual ~CKVXPShellManager();
    CKVXPShellManager(const CKVXPShellManager&) = delete;
    CKVXPShellManager& operator=(const CKVXPShellManager&) = delete;

    // Loads Shell32 once and looks up the entries that older systems may lack.
    void BindShellFunctions();

    // ---- item id lists (allocated with the shell's allocator; free them with FreeMemory) ----
    LPITEMIDLIST GetNextItem(LPCITEMIDLIST pidl) const;
    int GetItemCount(LPCITEMIDLIST pidl) const;
    UINT GetItemSize(LPCITEMIDLIST pidl) const;
    // Zero-filled.
    void* AllocMemory(UINT cb);
    BOOL FreeMemory(void* pv);
    LPITEMIDLIST CopyItem(LPCITEMIDLIST pidl, BOOL bLastOnly = FALSE);
    LPITEMIDLIST ConcatenateItem(LPCITEMIDLIST pidl1, LPCITEMIDLIST pidl2);
    // The number of ids of the parent, -1 for an empty list; a one-id list's parent is the desktop.
    int GetParentItem(LPCITEMIDLIST pidl, LPITEMIDLIST* ppParent);
    BOOL IsItemEqual(LPCITEMIDLIST pidl1, LPCITEMIDLIST pidl2) const;
    // S_FALSE without asking the shell for NULL or a path longer than MAX_PATH - 1.
    HRESULT ItemFromPath(LPCWSTR lpszPath, LPITEMIDLIST* ppidl);
    DWORD GetItemAttributes(LPCITEMIDLIST pidl) const;

    // ---- special folders, recognised by the class id the shell describes the item with ----
    BOOL IsControlPanel(IShellFolder* pFolder, LPCITEMIDLIST pidl);
    BOOL IsRecycleBin(IShellFolder* pFolder, LPCITEMIDLIST pidl);
    BOOL IsArchiveFolder(IShellFolder* pFolder, LPCITEMIDLIST pidl);
    BOOL IsComputer(IShellFolder* pFolder, LPCITEMIDLIST pidl);
    BOOL IsLibraries(IShellFolder* pFolder, LPCITEMIDLIST pidl);
    // dwAllowed bits: 1 archives, 2 the control panel, 4 the recycle bin, 8 the libraries; 0xFFFF allows all.
    BOOL IsExcludedSpecialFolder(DWORD dwAllowed, IShellFolder* pFolder, LPCITEMIDLIST pidl);

    // ---- paths and names ----
    BOOL IsValidFileName(const CString& strName) const;
    static BOOL AFXAPI IsSamePath(const CString& strPath1, const CString& strPath2);
    // strPath relative to strFolder made absolute; strPath changes only on success.
    BOOL MakeFullPath(CString& strPath, CString strFolder, BOOL bMustExist);
    // The path as the shell shows it below the desktop: "\Folder" inside the Desktop, "\User\Folder" elsewhere in
    // the profile; FALSE and empty outside the profile.
    BOOL GetDesktopRelativePath(const CString& strPath, CString& strOut);
    BOOL ResolveShortcut(const CString& strLink, CString& strTarget, BOOL bResolve, CWnd* pWnd);
    // 0 "IconsOnly", 1 "NavPaneExpandToCurrentFolder", 2 "NavPaneShowAllFolders", 3 "Hidden".
    BOOL GetExplorerSetting(int nSetting);

    // ---- shell commands and browsing ----
    // nCommand 0 the default item, 1 "copy", 2 "cut", 3 "paste". 1 when it ran, 2 for a folder the caller opens
    // itself (without bFoldersToo), else 0.
    int InvokeCommand(CWnd* pWnd, const CKVXPShellItemInfo* pItem, int nCommand, BOOL bFoldersToo);
    BOOL BrowseForFolder(CString& strFolder, CWnd* pWndParent = nullptr, LPCWSTR lpszInitialFolder = nullptr,
                         LPCWSTR lpszTitle = nullptr, UINT ulFlags = BIF_RETURNONLYFSDIRS, int* piImage = nullptr,
                         int nMode = 0);

    // ---- folder groups ----
    CArray<CKVXPShellFolderGroup, const CKVXPShellFolderGroup&>& GetFolderGroups() { return m_arFolderGroups; }
    CKVXPShellFolderGroup GetFolderGroup(int nIndex) const;

    // ---- the bound Shell32 entries (NULL until bound, or where the system lacks them) ----
    using ILFindLastIDFn = LPITEMIDLIST(WINAPI*)(LPCITEMIDLIST);
    using ILIsEqualFn = BOOL(WINAPI*)(LPCITEMIDLIST, LPCITEMIDLIST);
    using SHChangeNotifyRegisterFn = ULONG(WINAPI*)(HWND, int, LONG, UINT, int, const SHChangeNotifyEntry*);
    using SHChangeNotifyDeregisterFn = BOOL(WINAPI*)(ULONG);
    using SHChangeNotificationLockFn = HANDLE(WINAPI*)(HANDLE, DWORD, LPITEMIDLIST**, LONG*);
    using SHChangeNotificationUnlockFn = BOOL(WINAPI*)(HANDLE);
    using SHCreateItemFromIDListFn = HRESULT(WINAPI*)(LPCITEMIDLIST, REFIID, void**);

    SHChangeNotifyRegisterFn GetChangeNotifyRegister() const { return m_pfnSHChangeNotifyRegister; }
    SHChangeNotifyDeregisterFn GetChangeNotifyDeregister() const { return m_pfnSHChangeNotifyDeregister; }
    SHChangeNotificationLockFn GetChangeNotificationLock() const { return m_pfnSHChangeNotificationLock; }
    SHChangeNotificationUnlockFn GetChangeNotificationUnlock() const { return m_pfnSHChangeNotificationUnlock; }
    SHCreateItemFromIDListFn GetCreateItemFromIDList() const { return m_pfnSHCreateItemFromIDList; }

    // Network paths are mapped to drive letters by MakeFullPath and the file dialog while this is on.
    static BOOL s_bMapNetworkPaths;

protected:
    // The class id SHGetDataFromIDList describes the item with; FALSE when the shell has none for it.
    virtual BOOL GetItemClassId(IShellFolder* pFolder, LPCITEMIDLIST pidl, CLSID& clsid);
    BOOL HasClassIdOf(IShellFolder* pFolder, LPCITEMIDLIST pidl, const CLSID* pClassIds, int nCount);

    static int CALLBACK BrowseCallbackProc(HWND hWnd, UINT uMsg, LPARAM lParam, LPARAM lpData);

    IMalloc* m_pMalloc = nullptr;
    // Only while the system browse dialog runs.
    LPCWSTR m_lpszInitialFolder = nullptr;
    HMODULE m_hShell32 = nullptr;
    ILFindLastIDFn m_pfnILFindLastID = nullptr;
    ILIsEqualFn m_pfnILIsEqual = nullptr;
    SHChangeNotifyRegisterFn m_pfnSHChangeNotifyRegister = nullptr;
    SHChangeNotifyDeregisterFn m_pfnSHChangeNotifyDeregister = nullptr;
    SHChangeNotificationLockFn m_pfnSHChangeNotificationLock = nullptr;
    SHChangeNotificationUnlockFn m_pfnSHChangeNotificationUnlock = nullptr;
    SHCreateItemFromIDListFn m_pfnSHCreateItemFromIDList = nullptr;
    CArray<CKVXPShellFolderGroup, const CKVXPShellFolderGroup&> m_arFolderGroups;
};

CKVXPShellManager* AFXAPI GetShellManager();

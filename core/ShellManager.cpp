#include "mfc/mfc.h"

#include "core/ShellManager.h"

#include "core/Registry.h"
#include "core/Utilities.h"
#include "core/WinApp.h"
#include "core/Workspace.h"
#include "dialogs/ShellItemInfo.h"

#include <io.h>
#include <iterator>

const UINT KVXPM_ON_AFTER_SHELL_COMMAND = ::RegisterWindowMessageW(L"KVXPM_ON_AFTER_SHELL_COMMAND");
const UINT KVXPM_ON_SHELL_NOTIFY = ::RegisterWindowMessageW(L"KVXPM_ON_SHELL_NOTIFY");

BOOL CKVXPShellManager::s_bMapNetworkPaths = TRUE;

namespace
{
CKVXPShellManager* g_pShellManager = nullptr;

constexpr CLSID kControlPanelIds[] = {
    {0x26EE0668, 0xA00A, 0x44D7, {0x93, 0x71, 0xBE, 0xB0, 0x64, 0xC9, 0x86, 0x83}},
    {0x21EC2020, 0x3AEA, 0x1069, {0xA2, 0xDD, 0x08, 0x00, 0x2B, 0x30, 0x30, 0x9D}},
};
constexpr CLSID kRecycleBinIds[] = {
    {0x645FF040, 0x5081, 0x101B, {0x9F, 0x08, 0x00, 0xAA, 0x00, 0x2F, 0x95, 0x4E}},
};
constexpr CLSID kArchiveFolderIds[] = {
    {0xE88DCCE0, 0xB7B3, 0x11D1, {0xA9, 0xF0, 0x00, 0xAA, 0x00, 0x60, 0xFA, 0x31}},
    {0x80213E82, 0xBCFD, 0x4C4F, {0x88, 0x17, 0xBB, 0x27, 0x60, 0x12, 0x67, 0xA9}},
    {0x0C1FD748, 0xB888, 0x443D, {0x9E, 0xC3, 0xAD, 0x7E, 0x22, 0xD4, 0x88, 0x08}},
};
constexpr CLSID kComputerIds[] = {
    {0x20D04FE0, 0x3AEA, 0x1069, {0xA2, 0xD8, 0x08, 0x00, 0x2B, 0x30, 0x30, 0x9D}},
    {0x5E5F29CE, 0xE0A8, 0x49D3, {0xAF, 0x32, 0x7A, 0x7B, 0xDC, 0x17, 0x34, 0x78}},
};
constexpr CLSID kLibrariesIds[] = {
    {0x031E4825, 0x7B94, 0x4DC3, {0xB1, 0x31, 0xE9, 0x46, 0xB4, 0x4C, 0x8D, 0xD5}},
    {0xA302545D, 0xDEFF, 0x464B, {0xAB, 0xE8, 0x61, 0xC8, 0x64, 0x8D, 0x93, 0x9B}},
};

constexpr LPCWSTR kExplorerAdvancedKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Advanced";

template <class TFn>
TFn BindShellExport(HMODULE hModule, const char* lpszName)
{
    return reinterpret_cast<TFn>(reinterpret_cast<void*>(::GetProcAddress(hModule, lpszName)));
}

// Releases a COM pointer when the operation leaves, on every path.
template <class TInterface>
struct CKVXPShellComRef
{
    TInterface* p = nullptr;
    CKVXPShellComRef() = default;
    CKVXPShellComRef(const CKVXPShellComRef&) = delete;
    CKVXPShellComRef& operator=(const CKVXPShellComRef&) = delete;
    ~CKVXPShellComRef()
    {
        if (p != nullptr)
            p->Release();
    }
    void** Out() { return reinterpret_cast<void**>(&p); }
};

BOOL IsReservedDeviceName(CString strStem)
{
    strStem.MakeUpper();
    static const LPCWSTR arFixed[] = {L"CON", L"PRN", L"AUX", L"NUL"};
    for (LPCWSTR lpszName : arFixed)
        if (strStem == lpszName)
            return TRUE;
    return strStem.GetLength() == 4 && (strStem.Left(3) == L"COM" || strStem.Left(3) == L"LPT") &&
           strStem[3] >= L'1' && strStem[3] <= L'9';
}

// The verb of a context-menu command: the default item by its offset from the first id, else a named one.
LPCSTR ShellCommandVerb(HMENU hMenu, int nCommand, UINT& nDefaultId)
{
    switch (nCommand)
    {
    case 0:
    {
        const UINT nId = ::GetMenuDefaultItem(hMenu, FALSE, 0);
        if (nId == static_cast<UINT>(-1))
            return nullptr;
        nDefaultId = nId;
        return MAKEINTRESOURCEA(nId - 1);
    }
    case 1:
        return "copy";
    case 2:
        return "cut";
    case 3:
        return "paste";
    default:
        return nullptr;
    }
}
}  // namespace

CKVXPShellManager* AFXAPI GetShellManager()
{
    return g_pShellManager;
}

// ---- CKVXPShellFolderGroup ----

CKVXPShellFolderGroup& CKVXPShellFolderGroup::operator=(const CKVXPShellFolderGroup& other)
{
    if (this != &other)
    {
        nImage = other.nImage;
        bExpanded = other.bExpanded;
        strName = other.strName;
        arFolders.Copy(other.arFolders);
        bAddRecent = other.bAddRecent;
        bAddPinned = other.bAddPinned;
    }
    return *this;
}

int AFXAPI CKVXPShellFolderGroup::FindFolder(const CStringArray& arr, const CString& strPath)
{
    for (INT_PTR i = 0; i < arr.GetSize(); ++i)
        if (CKVXPShellManager::IsSamePath(arr[i], strPath))
            return static_cast<int>(i);
    return -1;
}

void CKVXPShellFolderGroup::GetFolders(CStringArray& arr) const
{
    arr.Copy(arFolders);
    if (!bAddRecent)
        return;
    CKVXPWorkspace* pWorkspace = GetWorkspace();
    if (bAddPinned && pWorkspace != nullptr)
    {
        const CStringArray& arPinned = pWorkspace->GetPinnedList(FALSE);
        for (INT_PTR i = 0; i < arPinned.GetSize(); ++i)
            if (FindFolder(arr, arPinned[i]) < 0)
                arr.Add(arPinned[i]);
    }
    const int nRecent = GetRecentFileCount();
    for (int i = 0; i < nRecent; ++i)
    {
        WCHAR szDrive[_MAX_DRIVE] = {};
        WCHAR szDir[_MAX_DIR] = {};
        CKVXPUtilities::SplitPath(GetRecentFileName(i), szDrive, szDir, nullptr, nullptr);
        WCHAR szFolder[_MAX_PATH] = {};
        CKVXPUtilities::MakePath(szFolder, szDrive, szDir, nullptr, nullptr);
        if (szFolder[0] != 0 && FindFolder(arr, szFolder) < 0)
            arr.Add(szFolder);
    }
}

// ---- construction and binding ----

CKVXPShellManager::CKVXPShellManager()
{
    g_pShellManager = this;
    if (FAILED(::SHGetMalloc(&m_pMalloc)))
        m_pMalloc = nullptr;
}

CKVXPShellManager::~CKVXPShellManager()
{
    if (g_pShellManager == this)
        g_pShellManager = nullptr;
    if (m_pMalloc != nullptr)
        m_pMalloc->Release();
    if (m_hShell32 != nullptr)
        ::FreeLibrary(m_hShell32);
}

void CKVXPShellManager::BindShellFunctions()
{
    if (m_hShell32 != nullptr)
        return;
    m_hShell32 = GetUtilities()->LoadLibrary(L"Shell32.DLL");
    if (m_hShell32 == nullptr)
        return;
    m_pfnILFindLastID = BindShellExport<ILFindLastIDFn>(m_hShell32, "ILFindLastID");
    m_pfnILIsEqual = BindShellExport<ILIsEqualFn>(m_hShell32, "ILIsEqual");
    m_pfnSHChangeNotifyRegister = BindShellExport<SHChangeNotifyRegisterFn>(m_hShell32, "SHChangeNotifyRegister");
    m_pfnSHChangeNotifyDeregister =
        BindShellExport<SHChangeNotifyDeregisterFn>(m_hShell32, "SHChangeNotifyDeregister");
    m_pfnSHChangeNotificationLock =
        BindShellExport<SHChangeNotificationLockFn>(m_hShell32, "SHChangeNotification_Lock");
    m_pfnSHChangeNotificationUnlock =
        BindShellExport<SHChangeNotificationUnlockFn>(m_hShell32, "SHChangeNotification_Unlock");
    m_pfnSHCreateItemFromIDList = BindShellExport<SHCreateItemFromIDListFn>(m_hShell32, "SHCreateItemFromIDList");
}

// ---- item id lists ----

LPITEMIDLIST CKVXPShellManager::GetNextItem(LPCITEMIDLIST pidl) const
{
    if (pidl == nullptr)
        return nullptr;
    return reinterpret_cast<LPITEMIDLIST>(
        const_cast<BYTE*>(reinterpret_cast<const BYTE*>(pidl) + pidl->mkid.cb));
}

int CKVXPShellManager::GetItemCount(LPCITEMIDLIST pidl) const
{
    int nCount = 0;
    for (; pidl != nullptr && pidl->mkid.cb != 0; pidl = GetNextItem(pidl))
        ++nCount;
    return nCount;
}

UINT CKVXPShellManager::GetItemSize(LPCITEMIDLIST pidl) const
{
    if (pidl == nullptr)
        return 0;
    UINT cb = sizeof(USHORT);
    for (; pidl->mkid.cb != 0; pidl = GetNextItem(pidl))
        cb += pidl->mkid.cb;
    return cb;
}

void* CKVXPShellManager::AllocMemory(UINT cb)
{
    if (m_pMalloc == nullptr)
        return nullptr;
    void* pv = m_pMalloc->Alloc(cb);
    if (pv != nullptr)
        ZeroMemory(pv, cb);
    return pv;
}

BOOL CKVXPShellManager::FreeMemory(void* pv)
{
    if (pv == nullptr || m_pMalloc == nullptr)
        return FALSE;
    m_pMalloc->Free(pv);
    return TRUE;
}

LPITEMIDLIST CKVXPShellManager::CopyItem(LPCITEMIDLIST pidl, BOOL bLastOnly)
{
    if (pidl == nullptr)
        return nullptr;
    if (bLastOnly)
    {
        BindShellFunctions();
        if (m_pfnILFindLastID == nullptr)
            return nullptr;
        pidl = m_pfnILFindLastID(pidl);
    }
    const UINT cb = GetItemSize(pidl);
    auto* pCopy = static_cast<LPITEMIDLIST>(AllocMemory(cb));
    if (pCopy != nullptr)
        CopyMemory(pCopy, pidl, cb);
    return pCopy;
}

LPITEMIDLIST CKVXPShellManager::ConcatenateItem(LPCITEMIDLIST pidl1, LPCITEMIDLIST pidl2)
{
    const UINT cb1 = pidl1 != nullptr ? GetItemSize(pidl1) - sizeof(USHORT) : 0;
    const UINT cb2 = GetItemSize(pidl2);
    auto* pNew = static_cast<BYTE*>(AllocMemory(cb1 + (cb2 != 0 ? cb2 : sizeof(USHORT))));
    if (pNew == nullptr)
        return nullptr;
    if (cb1 != 0)
        CopyMemory(pNew, pidl1, cb1);
    if (cb2 != 0)
        CopyMemory(pNew + cb1, pidl2, cb2);
    return reinterpret_cast<LPITEMIDLIST>(pNew);
}

int CKVXPShellManager::GetParentItem(LPCITEMIDLIST pidl, LPITEMIDLIST* ppParent)
{
    const int nCount = GetItemCount(pidl);
    if (nCount == 0 || ppParent == nullptr)
        return -1;
    if (nCount == 1)
    {
        *ppParent = nullptr;
        ::SHGetSpecialFolderLocation(nullptr, CSIDL_DESKTOP, ppParent);
        return 0;
    }
    UINT cbParent = 0;
    LPCITEMIDLIST pItem = pidl;
    for (int i = 0; i < nCount - 1; ++i, pItem = GetNextItem(pItem))
        cbParent += pItem->mkid.cb;
    // Zero-filled, so the terminator is already in place.
    auto* pParent = static_cast<BYTE*>(AllocMemory(cbParent + sizeof(USHORT)));
    if (pParent == nullptr)
        return -1;
    CopyMemory(pParent, pidl, cbParent);
    *ppParent = reinterpret_cast<LPITEMIDLIST>(pParent);
    return nCount - 1;
}

BOOL CKVXPShellManager::IsItemEqual(LPCITEMIDLIST pidl1, LPCITEMIDLIST pidl2) const
{
    return m_pfnILIsEqual != nullptr && pidl1 != nullptr && pidl2 != nullptr && m_pfnILIsEqual(pidl1, pidl2);
}

HRESULT CKVXPShellManager::ItemFromPath(LPCWSTR lpszPath, LPITEMIDLIST* ppidl)
{
    if (lpszPath == nullptr || ::wcslen(lpszPath) >= MAX_PATH)
        return S_FALSE;
    CKVXPShellComRef<IShellFolder> desktop;
    HRESULT hr = ::SHGetDesktopFolder(&desktop.p);
    if (FAILED(hr))
        return hr;
    WCHAR szPath[MAX_PATH] = {};
    ::wcsncpy(szPath, lpszPath, MAX_PATH - 1);
    return desktop.p->ParseDisplayName(nullptr, nullptr, szPath, nullptr, ppidl, nullptr);
}

DWORD CKVXPShellManager::GetItemAttributes(LPCITEMIDLIST pidl) const
{
    if (pidl == nullptr)
        return 0;
    SHFILEINFOW info = {};
    if (!::SHGetFileInfoW(reinterpret_cast<LPCWSTR>(pidl), 0, &info, sizeof(info), SHGFI_PIDL | SHGFI_ATTRIBUTES))
        return 0;
    return info.dwAttributes;
}

// ---- special folders ----

BOOL CKVXPShellManager::GetItemClassId(IShellFolder* pFolder, LPCITEMIDLIST pidl, CLSID& clsid)
{
    SHDESCRIPTIONID description = {};
    if (pFolder == nullptr || pidl == nullptr ||
        FAILED(::SHGetDataFromIDListW(pFolder, pidl, SHGDFIL_DESCRIPTIONID, &description, sizeof(description))))
        return FALSE;
    clsid = description.clsid;
    return TRUE;
}

BOOL CKVXPShellManager::HasClassIdOf(IShellFolder* pFolder, LPCITEMIDLIST pidl, const CLSID* pClassIds, int nCount)
{
    CLSID clsid;
    if (!GetItemClassId(pFolder, pidl, clsid))
        return FALSE;
    for (int i = 0; i < nCount; ++i)
        if (::IsEqualCLSID(clsid, pClassIds[i]))
            return TRUE;
    return FALSE;
}

BOOL CKVXPShellManager::IsControlPanel(IShellFolder* pFolder, LPCITEMIDLIST pidl)
{
    return HasClassIdOf(pFolder, pidl, kControlPanelIds, static_cast<int>(std::size(kControlPanelIds)));
}

BOOL CKVXPShellManager::IsRecycleBin(IShellFolder* pFolder, LPCITEMIDLIST pidl)
{
    return HasClassIdOf(pFolder, pidl, kRecycleBinIds, static_cast<int>(std::size(kRecycleBinIds)));
}

BOOL CKVXPShellManager::IsArchiveFolder(IShellFolder* pFolder, LPCITEMIDLIST pidl)
{
    return HasClassIdOf(pFolder, pidl, kArchiveFolderIds, static_cast<int>(std::size(kArchiveFolderIds)));
}

BOOL CKVXPShellManager::IsComputer(IShellFolder* pFolder, LPCITEMIDLIST pidl)
{
    return HasClassIdOf(pFolder, pidl, kComputerIds, static_cast<int>(std::size(kComputerIds)));
}

BOOL CKVXPShellManager::IsLibraries(IShellFolder* pFolder, LPCITEMIDLIST pidl)
{
    return HasClassIdOf(pFolder, pidl, kLibrariesIds, static_cast<int>(std::size(kLibrariesIds)));
}

BOOL CKVXPShellManager::IsExcludedSpecialFolder(DWORD dwAllowed, IShellFolder* pFolder, LPCITEMIDLIST pidl)
{
    if (dwAllowed == 0xFFFF)
        return FALSE;
    return ((dwAllowed & 1) == 0 && IsArchiveFolder(pFolder, pidl)) ||
           ((dwAllowed & 2) == 0 && IsControlPanel(pFolder, pidl)) ||
           ((dwAllowed & 4) == 0 && IsRecycleBin(pFolder, pidl)) ||
           ((dwAllowed & 8) == 0 && IsLibraries(pFolder, pidl));
}

// ---- paths and names ----

BOOL CKVXPShellManager::IsValidFileName(const CString& strName) const
{
    // Windows cannot create these: it strips a trailing dot or space, and a device name stays one with any
    // extension.
    if (strName.IsEmpty() || strName == L"." || strName == L"..")
        return FALSE;
    const WCHAR chLast = strName[strName.GetLength() - 1];
    if (chLast == L'.' || chLast == L' ')
        return FALSE;
    if (strName.FindOneOf(L"<>:\"/\\|?*") >= 0)
        return FALSE;
    for (int i = 0; i < strName.GetLength(); ++i)
        if (strName[i] >= 1 && strName[i] <= 0x1F)
            return FALSE;
    const int nDot = strName.Find(L'.');
    return !IsReservedDeviceName(nDot >= 0 ? strName.Left(nDot) : strName);
}

BOOL AFXAPI CKVXPShellManager::IsSamePath(const CString& strPath1, const CString& strPath2)
{
    CString str1 = strPath1;
    CString str2 = strPath2;
    str1.Replace(L'/', L'\\');
    str2.Replace(L'/', L'\\');
    CKVXPUtilities::AppendBackslash(str1, FALSE);
    CKVXPUtilities::AppendBackslash(str2, FALSE);
    return str1.CompareNoCase(str2) == 0;
}

BOOL CKVXPShellManager::MakeFullPath(CString& strPath, CString strFolder, BOOL bMustExist)
{
    if (strPath.IsEmpty())
        return FALSE;
    CKVXPUtilities::AppendBackslash(strFolder, TRUE);

    CString strResult;
    const BOOL bAbsolute = (strPath.GetLength() >= 2 && strPath.Find(L':') >= 0 && strPath[0] != L'.') ||
                           strPath.Left(2) == L"\\\\";
    if (bAbsolute)
        strResult = strPath;
    else if (strPath[0] == L'.')
    {
        WCHAR szFull[MAX_PATH] = {};
        if (::GetFullPathNameW(strFolder + strPath, MAX_PATH, szFull, nullptr) != 0)
            strResult = szFull;
    }
    else if (strPath[0] == L'\\' || strPath[0] == L'/')
    {
        const int nColon = strFolder.Find(L':');
        if (nColon > 0)
            strResult = strFolder.Left(nColon + 1) + strPath;
    }
    else
        strResult = strFolder + strPath;

    if (strResult.IsEmpty())
        return FALSE;
    if (s_bMapNetworkPaths)
        CKVXPUtilities::MapUncPathToDrive(strResult);
    if (bMustExist && ::_waccess(strResult, 0) != 0)
        return FALSE;
    strPath = strResult;
    return TRUE;
}

BOOL CKVXPShellManager::GetDesktopRelativePath(const CString& strPath, CString& strOut)
{
    strOut.Empty();
    LPITEMIDLIST pidlDesktop = nullptr;
    if (FAILED(::SHGetSpecialFolderLocation(nullptr, CSIDL_DESKTOP, &pidlDesktop)) || pidlDesktop == nullptr)
        return FALSE;
    WCHAR szDesktop[MAX_PATH] = {};
    const BOOL bHasPath = ::SHGetPathFromIDListW(pidlDesktop, szDesktop);
    FreeMemory(pidlDesktop);
    const CString strDesktop(szDesktop);
    const CString strSuffix(L"\\Desktop");
    const int nSuffix = strSuffix.GetLength();
    if (!bHasPath || strDesktop.GetLength() <= nSuffix || strDesktop.Right(nSuffix) != strSuffix)
        return FALSE;
    const CString strProfile = strDesktop.Left(strDesktop.GetLength() - nSuffix);
    if (strPath.Left(strProfile.GetLength()).CompareNoCase(strProfile) != 0)
        return FALSE;

    const CString strRest = strPath.Mid(strProfile.GetLength());
    if (strRest.Left(nSuffix).CompareNoCase(strSuffix) != 0)
        strOut = L"\\" + strProfile.Mid(strProfile.ReverseFind(L'\\') + 1) + strRest;
    else
        strOut = strRest.Mid(nSuffix);
    if (strOut.GetLength() <= 1)
        strOut.Empty();
    return TRUE;
}

BOOL CKVXPShellManager::ResolveShortcut(const CString& strLink, CString& strTarget, BOOL bResolve, CWnd* pWnd)
{
    strTarget.Empty();
    if (strLink.GetLength() >= MAX_PATH)
        return FALSE;
    CKVXPShellComRef<IShellLinkW> link;
    if (FAILED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW, link.Out())))
        return FALSE;
    CKVXPShellComRef<IPersistFile> file;
    if (FAILED(link.p->QueryInterface(IID_IPersistFile, file.Out())) || FAILED(file.p->Load(strLink, STGM_READ)))
        return FALSE;
    if (bResolve && FAILED(link.p->Resolve(AfxGetSafeHwnd(pWnd), 0)))
        return FALSE;
    WCHAR szTarget[MAX_PATH] = {};
    if (FAILED(link.p->GetPath(szTarget, MAX_PATH, nullptr, 0)))
        return FALSE;
    strTarget = szTarget;
    return !strTarget.IsEmpty();
}

BOOL CKVXPShellManager::GetExplorerSetting(int nSetting)
{
    static const LPCWSTR arNames[] = {L"IconsOnly", L"NavPaneExpandToCurrentFolder", L"NavPaneShowAllFolders",
                                      L"Hidden"};
    if (nSetting < 0 || nSetting >= static_cast<int>(std::size(arNames)))
        return FALSE;
    CKVXPRegistryProvider provider;
    CKVXPRegistry* pRegistry = provider.GetRegistry(FALSE, TRUE, TRUE);
    int nValue = 0;
    if (!pRegistry->Open(kExplorerAdvancedKey) || !pRegistry->ReadInt(arNames[nSetting], nValue))
        return FALSE;
    // "Hidden" stores 2 for "do not show hidden files".
    if (nSetting == 3 && nValue == 2)
        nValue = 0;
    return nValue != 0;
}

// ---- shell commands ----

int CKVXPShellManager::InvokeCommand(CWnd* pWnd, const CKVXPShellItemInfo* pItem, int nCommand, BOOL bFoldersToo)
{
    HWND hWnd = AfxGetSafeHwnd(pWnd);
    if (hWnd == nullptr || pItem == nullptr || pItem->pidlRelative == nullptr || pItem->pParentFolder == nullptr)
        return 0;
    IShellFolder* pFolder = pItem->pParentFolder;
    LPCITEMIDLIST pidl = pItem->pidlRelative;
    SFGAOF attributes = SFGAO_FOLDER;
    if (SUCCEEDED(pFolder->GetAttributesOf(1, &pidl, &attributes)) && (attributes & SFGAO_FOLDER) != 0 &&
        !bFoldersToo)
        return 2;

    CKVXPShellComRef<IContextMenu> menu;
    if (FAILED(pFolder->GetUIObjectOf(hWnd, 1, &pidl, IID_IContextMenu, nullptr, menu.Out())))
        return 0;
    HMENU hMenu = ::CreatePopupMenu();
    if (hMenu == nullptr)
        return 0;
    int nResult = 0;
    UINT nDefaultId = 0;
    if (SUCCEEDED(menu.p->QueryContextMenu(hMenu, 0, 1, 0x7FFF, CMF_DEFAULTONLY | CMF_EXPLORE)))
    {
        if (LPCSTR lpVerb = ShellCommandVerb(hMenu, nCommand, nDefaultId))
        {
            CMINVOKECOMMANDINFO info = {};
            info.cbSize = sizeof(info);
            info.hwnd = ::GetParent(hWnd);
            info.lpVerb = lpVerb;
            info.nShow = SW_SHOWNORMAL;
            if (SUCCEEDED(menu.p->InvokeCommand(&info)))
                nResult = 1;
        }
    }
    ::DestroyMenu(hMenu);
    HWND hParent = ::GetParent(hWnd);
    if (nResult == 1 && nCommand == 0 && hParent != nullptr)
        ::SendMessageW(hParent, KVXPM_ON_AFTER_SHELL_COMMAND, nDefaultId, reinterpret_cast<LPARAM>(hWnd));
    return nResult;
}

// ---- browsing ----

int CALLBACK CKVXPShellManager::BrowseCallbackProc(HWND hWnd, UINT uMsg, LPARAM /*lParam*/, LPARAM lpData)
{
    auto* pManager = reinterpret_cast<CKVXPShellManager*>(lpData);
    if (uMsg == BFFM_INITIALIZED && pManager != nullptr && pManager->m_lpszInitialFolder != nullptr &&
        pManager->m_lpszInitialFolder[0] != 0)
        ::SendMessageW(hWnd, BFFM_SETSELECTIONW, TRUE, reinterpret_cast<LPARAM>(pManager->m_lpszInitialFolder));
    return 0;
}

BOOL CKVXPShellManager::BrowseForFolder(CString& strFolder, CWnd* pWndParent, LPCWSTR lpszInitialFolder,
                                        LPCWSTR lpszTitle, UINT ulFlags, int* piImage, int /*nMode*/)
{
    // The library's own browse dialog (mode 1) and folder picker (mode 2) join here; until then every mode
    // browses with the system dialog.
    WCHAR szDisplayName[MAX_PATH] = {};
    BROWSEINFOW info = {};
    info.hwndOwner = AfxGetSafeHwnd(pWndParent);
    info.pszDisplayName = szDisplayName;
    info.lpszTitle = lpszTitle != nullptr ? lpszTitle : L"";
    info.ulFlags = ulFlags;
    info.lpfn = BrowseCallbackProc;
    info.lParam = reinterpret_cast<LPARAM>(this);
    info.iImage = -1;

    m_lpszInitialFolder = lpszInitialFolder;
    LPITEMIDLIST pidl = ::SHBrowseForFolderW(&info);
    m_lpszInitialFolder = nullptr;
    if (pidl == nullptr)
        return FALSE;
    WCHAR szPath[MAX_PATH] = {};
    const BOOL bResult = ::SHGetPathFromIDListW(pidl, szPath);
    if (bResult)
    {
        strFolder = szPath;
        if (piImage != nullptr)
            *piImage = info.iImage;
    }
    FreeMemory(pidl);
    return bResult;
}

CKVXPShellFolderGroup CKVXPShellManager::GetFolderGroup(int nIndex) const
{
    if (nIndex < 0 || nIndex >= m_arFolderGroups.GetSize())
        return CKVXPShellFolderGroup();
    return m_arFolderGroups[nIndex];
}

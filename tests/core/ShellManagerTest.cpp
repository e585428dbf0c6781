// The shell manager: id-list arithmetic, names and paths, Explorer settings, shell verbs, shortcuts, special
// folders and change notifications, on the test prefix's own shell.
#include "mfc/mfc.h"

#include "core/ShellManager.h"
#include "core/ShellNotifyBase.h"
#include "core/Workspace.h"
#include "dialogs/ShellItemInfo.h"
#include "tests/TestSupport.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace
{
// An id list of the given id sizes, each id filled with its index, in memory the manager frees.
LPITEMIDLIST MakeItemList(CKVXPShellManager& manager, const std::vector<USHORT>& sizes)
{
    UINT cb = sizeof(USHORT);
    for (USHORT n : sizes)
        cb += n;
    auto* pBytes = static_cast<BYTE*>(manager.AllocMemory(cb));
    BYTE* p = pBytes;
    for (size_t i = 0; i < sizes.size(); ++i)
    {
        *reinterpret_cast<USHORT*>(p) = sizes[i];
        FillMemory(p + sizeof(USHORT), sizes[i] - sizeof(USHORT), static_cast<BYTE>(i + 1));
        p += sizes[i];
    }
    return reinterpret_cast<LPITEMIDLIST>(pBytes);
}

class ShellManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (GetShellManager() == nullptr)
            m_pOwned = new CKVXPShellManager;
        m_pManager = GetShellManager();
    }
    void TearDown() override { delete m_pOwned; }

    CKVXPShellManager* m_pOwned = nullptr;
    CKVXPShellManager* m_pManager = nullptr;
};
}  // namespace

TEST_F(ShellManagerTest, ParentOfOneIdIsTheDesktopAndOfThreeIdsATwoIdCopy)
{
    CKVXPShellManager& manager = *m_pManager;
    LPITEMIDLIST pOne = MakeItemList(manager, {6});
    LPITEMIDLIST pParent = reinterpret_cast<LPITEMIDLIST>(0x1);
    EXPECT_EQ(manager.GetParentItem(pOne, &pParent), 0);
    ASSERT_NE(pParent, nullptr);
    EXPECT_EQ(manager.GetItemCount(pParent), 0) << "the desktop's own list is empty";
    manager.FreeMemory(pParent);

    LPITEMIDLIST pThree = MakeItemList(manager, {6, 8, 10});
    EXPECT_EQ(manager.GetItemCount(pThree), 3);
    EXPECT_EQ(manager.GetItemSize(pThree), 26u);
    pParent = nullptr;
    EXPECT_EQ(manager.GetParentItem(pThree, &pParent), 2);
    ASSERT_NE(pParent, nullptr);
    EXPECT_NE(pParent, pThree);
    EXPECT_EQ(manager.GetItemCount(pParent), 2);
    EXPECT_EQ(manager.GetItemSize(pParent), 16u);
    EXPECT_EQ(memcmp(pParent, pThree, 14), 0);

    LPITEMIDLIST pEmpty = MakeItemList(manager, {});
    EXPECT_EQ(manager.GetParentItem(pEmpty, &pParent), -1);
    EXPECT_EQ(manager.GetParentItem(nullptr, &pParent), -1);

    // The last id alone, and two lists joined.
    LPITEMIDLIST pLast = manager.CopyItem(pThree, TRUE);
    ASSERT_NE(pLast, nullptr);
    EXPECT_EQ(manager.GetItemCount(pLast), 1);
    EXPECT_EQ(pLast->mkid.cb, 10);
    LPITEMIDLIST pJoined = manager.ConcatenateItem(pParent, pLast);
    ASSERT_NE(pJoined, nullptr);
    EXPECT_EQ(manager.GetItemSize(pJoined), manager.GetItemSize(pThree));
    EXPECT_EQ(memcmp(pJoined, pThree, manager.GetItemSize(pThree)), 0);

    for (LPITEMIDLIST p : {pOne, pThree, pParent, pEmpty, pLast, pJoined})
        EXPECT_TRUE(manager.FreeMemory(p));
    EXPECT_FALSE(manager.FreeMemory(nullptr));
}

TEST_F(ShellManagerTest, ItemFromPathRefusesOverlongPathsWithoutTheShell)
{
    LPITEMIDLIST pidl = reinterpret_cast<LPITEMIDLIST>(0x1);
    EXPECT_EQ(m_pManager->ItemFromPath(CString(L'a', 300), &pidl), 1);
    EXPECT_EQ(pidl, reinterpret_cast<LPITEMIDLIST>(0x1)) << "the shell was not asked";
    EXPECT_EQ(m_pManager->ItemFromPath(nullptr, &pidl), 1);

    CTestFolder folder;
    pidl = nullptr;
    ASSERT_EQ(m_pManager->ItemFromPath(folder.Path(), &pidl), S_OK);
    WCHAR szPath[MAX_PATH] = {};
    ASSERT_TRUE(::SHGetPathFromIDListW(pidl, szPath));
    EXPECT_TRUE(CKVXPShellManager::IsSamePath(szPath, folder.Path()));
    EXPECT_NE(m_pManager->GetItemAttributes(pidl) & SFGAO_FOLDER, 0u);

    // Two parses of one folder are one item; its last id alone is another.
    LPITEMIDLIST pidlAgain = nullptr;
    ASSERT_EQ(m_pManager->ItemFromPath(folder.Path() + L"\\", &pidlAgain), S_OK);
    LPITEMIDLIST pidlLast = m_pManager->CopyItem(pidl, TRUE);
    EXPECT_TRUE(m_pManager->IsItemEqual(pidl, pidlAgain));
    EXPECT_FALSE(m_pManager->IsItemEqual(pidl, pidlLast));
    EXPECT_FALSE(m_pManager->IsItemEqual(pidl, nullptr));
    for (LPITEMIDLIST p : {pidl, pidlAgain, pidlLast})
        m_pManager->FreeMemory(p);
}

TEST_F(ShellManagerTest, FileNamesThatWindowsCannotCreateAreInvalid)
{
    const struct
    {
        LPCWSTR lpszName;
        BOOL bValid;
    } cases[] = {
        {L"com1", FALSE},   {L"com10", TRUE},    {L"LPT9", FALSE},      {L"Nul", FALSE},     {L"CON.txt", FALSE},
        {L"aux.tar.gz", FALSE}, {L"console", TRUE}, {L"report.", FALSE}, {L"report ", FALSE}, {L".", FALSE},
        {L"..", FALSE},     {L"a:b", FALSE},     {L"a|b", FALSE},       {L"tab\there", FALSE}, {L"", FALSE},
        {L".profile", TRUE}, {L"notes.txt", TRUE}, {L"com0", TRUE},
    };
    for (const auto& c : cases)
        EXPECT_EQ(m_pManager->IsValidFileName(c.lpszName), c.bValid) << CStringA(c.lpszName).GetString();
}

TEST_F(ShellManagerTest, SamePathIgnoresCaseSlashesAndTheTrailingBackslash)
{
    const struct
    {
        LPCWSTR lpsz1;
        LPCWSTR lpsz2;
        BOOL bSame;
    } cases[] = {
        {L"C:/Data", L"c:\\data\\", TRUE},
        {L"C:\\Data\\Sub", L"c:/data/sub/", TRUE},
        {L"C:\\Data", L"C:\\Database", FALSE},
        {L"\\\\server\\share", L"\\\\SERVER\\Share\\", TRUE},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CKVXPShellManager::IsSamePath(c.lpsz1, c.lpsz2), c.bSame)
            << CStringA(c.lpsz1).GetString() << " " << CStringA(c.lpsz2).GetString();

    CStringArray arr;
    arr.Add(L"C:\\One");
    arr.Add(L"d:/two/");
    EXPECT_EQ(CKVXPShellFolderGroup::FindFolder(arr, L"D:\\Two"), 1);
    EXPECT_EQ(CKVXPShellFolderGroup::FindFolder(arr, L"C:\\Three"), -1);
}

TEST_F(ShellManagerTest, MakeFullPathResolvesAgainstTheFolder)
{
    CTestFolder folder;
    ASSERT_TRUE(::CreateDirectoryW(folder.File(L"sub"), nullptr));
    const CString strDrive = folder.Path().Left(2);
    const struct
    {
        LPCWSTR lpszPath;
        CString strFolder;
        BOOL bMustExist;
        BOOL bResult;
        CString strExpected;
    } cases[] = {
        {L"sub", folder.Path(), TRUE, TRUE, folder.File(L"sub")},
        {L".\\sub\\..\\sub", folder.Path() + L"/", TRUE, TRUE, folder.File(L"sub")},
        {L"missing", folder.Path(), TRUE, FALSE, L"missing"},
        {L"missing", folder.Path(), FALSE, TRUE, folder.File(L"missing")},
        {L"\\Windows", folder.Path(), FALSE, TRUE, strDrive + L"\\Windows"},
        {L"\\Windows", L"relative\\folder", FALSE, FALSE, L"\\Windows"},
        {L"Z:\\elsewhere", folder.Path(), FALSE, TRUE, L"Z:\\elsewhere"},
        {L"", folder.Path(), FALSE, FALSE, L""},
    };
    for (const auto& c : cases)
    {
        CString strPath = c.lpszPath;
        EXPECT_EQ(m_pManager->MakeFullPath(strPath, c.strFolder, c.bMustExist), c.bResult)
            << CStringA(c.lpszPath).GetString();
        EXPECT_TRUE(strPath.CompareNoCase(c.strExpected) == 0)
            << CStringA(strPath).GetString() << " for " << CStringA(c.lpszPath).GetString();
    }
}

TEST_F(ShellManagerTest, DesktopRelativePathNamesTheProfileItems)
{
    WCHAR szDesktop[MAX_PATH] = {};
    ASSERT_TRUE(::SHGetSpecialFolderPathW(nullptr, szDesktop, CSIDL_DESKTOPDIRECTORY, FALSE));
    CString strDesktop = szDesktop;
    if (strDesktop.Right(8) != L"\\Desktop")
        GTEST_SKIP() << "the desktop folder is not named Desktop here";
    const CString strProfile = strDesktop.Left(strDesktop.GetLength() - 8);
    const CString strUser = strProfile.Mid(strProfile.ReverseFind(L'\\') + 1);

    const struct
    {
        CString strPath;
        BOOL bResult;
        CString strOut;
    } cases[] = {
        {strDesktop + L"\\Reports", TRUE, L"\\Reports"},
        {strProfile + L"\\Documents", TRUE, L"\\" + strUser + L"\\Documents"},
        {strDesktop, TRUE, L""},
        {L"Q:\\Elsewhere", FALSE, L""},
    };
    for (const auto& c : cases)
    {
        CString strOut = L"old";
        EXPECT_EQ(m_pManager->GetDesktopRelativePath(c.strPath, strOut), c.bResult) << CStringA(c.strPath).GetString();
        EXPECT_STREQ(strOut, c.strOut);
    }
}

TEST_F(ShellManagerTest, ExplorerSettingsReadTheAdvancedKey)
{
    constexpr LPCWSTR kKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Advanced";
    const RawRegValue savedHidden = QueryRegValue(kKey, L"Hidden");
    const RawRegValue savedIcons = QueryRegValue(kKey, L"IconsOnly");
    const struct
    {
        DWORD dwHidden;
        BOOL bShown;
    } cases[] = {{1, TRUE}, {2, FALSE}, {0, FALSE}};
    for (const auto& c : cases)
    {
        ASSERT_TRUE(SetRegValue(kKey, L"Hidden", REG_DWORD, DWordBytes(c.dwHidden)));
        EXPECT_EQ(m_pManager->GetExplorerSetting(3), c.bShown) << c.dwHidden;
    }
    ASSERT_TRUE(SetRegValue(kKey, L"IconsOnly", REG_DWORD, DWordBytes(2)));
    EXPECT_TRUE(m_pManager->GetExplorerSetting(0)) << "only Hidden reads 2 as off";
    EXPECT_FALSE(m_pManager->GetExplorerSetting(4));
    EXPECT_FALSE(m_pManager->GetExplorerSetting(-1));

    for (const auto& [lpszValue, saved] : {std::pair{L"Hidden", savedHidden}, std::pair{L"IconsOnly", savedIcons}})
    {
        if (saved.lResult == ERROR_SUCCESS)
            SetRegValue(kKey, lpszValue, saved.dwType, saved.data);
        else
        {
            HKEY hKey = nullptr;
            if (::RegOpenKeyExW(HKEY_CURRENT_USER, kKey, 0, KEY_SET_VALUE, &hKey) == ERROR_SUCCESS)
            {
                ::RegDeleteValueW(hKey, lpszValue);
                ::RegCloseKey(hKey);
            }
        }
    }
}

namespace
{
// Counts what reaches the parent of a window whose item ran a shell command.
class CShellCommandParent : public CWnd
{
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == KVXPM_ON_AFTER_SHELL_COMMAND)
            ++m_nAfterCommand;
        return CWnd::WindowProc(message, wParam, lParam);
    }
    int m_nAfterCommand = 0;
};
}  // namespace

// A folder is opened by its caller unless it is to be treated as an item; nothing runs.
TEST_F(ShellManagerTest, InvokeCommandLeavesFoldersToTheCaller)
{
    CTestFolder folder;
    CShellCommandParent parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), L"parent", WS_POPUP, CRect(0, 0, 50, 50), nullptr, 0));
    CWnd view;
    ASSERT_TRUE(view.Create(AfxRegisterWndClass(0), L"view", WS_CHILD, CRect(0, 0, 20, 20), &parent, 1));

    IShellFolder* pDesktop = nullptr;
    ASSERT_EQ(::SHGetDesktopFolder(&pDesktop), S_OK);
    CKVXPShellItemInfo item;
    item.pParentFolder = pDesktop;
    ASSERT_EQ(m_pManager->ItemFromPath(folder.Path(), &item.pidlFull), S_OK);
    item.pidlRelative = item.pidlFull;

    EXPECT_EQ(m_pManager->InvokeCommand(&view, &item, 0, FALSE), 2);
    EXPECT_EQ(parent.m_nAfterCommand, 0);

    // Missing pieces answer 0.
    CKVXPShellItemInfo noFolder = item;
    noFolder.pParentFolder = nullptr;
    EXPECT_EQ(m_pManager->InvokeCommand(&view, &noFolder, 0, FALSE), 0);
    EXPECT_EQ(m_pManager->InvokeCommand(&view, nullptr, 0, FALSE), 0);
    CWnd noWindow;
    EXPECT_EQ(m_pManager->InvokeCommand(&noWindow, &item, 0, FALSE), 0);
    EXPECT_EQ(m_pManager->InvokeCommand(&view, &item, 9, TRUE), 0) << "an unknown command runs nothing";

    m_pManager->FreeMemory(item.pidlFull);
    pDesktop->Release();
    parent.DestroyWindow();
}

TEST_F(ShellManagerTest, ResolveShortcutReadsTheTarget)
{
    CTestFolder folder;
    const CString strTarget = folder.File(L"target.txt");
    ASSERT_TRUE(WriteFileBytes(strTarget, Bytes{'x'}));
    const CString strLink = folder.File(L"target.lnk");
    {
        IShellLinkW* pLink = nullptr;
        ASSERT_EQ(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                     reinterpret_cast<void**>(&pLink)),
                  S_OK);
        pLink->SetPath(strTarget);
        IPersistFile* pFile = nullptr;
        ASSERT_EQ(pLink->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&pFile)), S_OK);
        ASSERT_EQ(pFile->Save(strLink, TRUE), S_OK);
        pFile->Release();
        pLink->Release();
    }
    CString strResolved = L"old";
    ASSERT_TRUE(m_pManager->ResolveShortcut(strLink, strResolved, FALSE, nullptr));
    EXPECT_TRUE(CKVXPShellManager::IsSamePath(strResolved, strTarget)) << CStringA(strResolved).GetString();

    EXPECT_FALSE(m_pManager->ResolveShortcut(folder.File(L"none.lnk"), strResolved, FALSE, nullptr));
    EXPECT_TRUE(strResolved.IsEmpty());
    EXPECT_FALSE(m_pManager->ResolveShortcut(CString(L'a', 260), strResolved, FALSE, nullptr));
}

namespace
{
// Describes every item with one chosen class id, as the shell does for special folders.
class CClassIdShellManager : public CKVXPShellManager
{
public:
    CLSID m_clsid = CLSID_NULL;
    BOOL m_bDescribed = TRUE;

protected:
    BOOL GetItemClassId(IShellFolder*, LPCITEMIDLIST, CLSID& clsid) override
    {
        clsid = m_clsid;
        return m_bDescribed;
    }
};

CLSID ClassId(LPCWSTR lpszId)
{
    CLSID clsid = CLSID_NULL;
    ::CLSIDFromString(const_cast<LPWSTR>(lpszId), &clsid);
    return clsid;
}
}  // namespace

TEST(ShellSpecialFolders, ClassIdsNameTheSpecialFoldersAndTheAllowedBitsKeepThem)
{
    ASSERT_EQ(GetShellManager(), nullptr);
    {
        CClassIdShellManager manager;
        const struct
        {
            LPCWSTR lpszId;
            int nKind;  // 0 control panel, 1 recycle bin, 2 archive, 3 computer, 4 libraries, -1 none
            DWORD dwKeepBit;
        } cases[] = {
            {L"{26EE0668-A00A-44D7-9371-BEB064C98683}", 0, 2}, {L"{21EC2020-3AEA-1069-A2DD-08002B30309D}", 0, 2},
            {L"{645FF040-5081-101B-9F08-00AA002F954E}", 1, 4}, {L"{E88DCCE0-B7B3-11D1-A9F0-00AA0060FA31}", 2, 1},
            {L"{80213E82-BCFD-4C4F-8817-BB27601267A9}", 2, 1}, {L"{0C1FD748-B888-443D-9EC3-AD7E22D48808}", 2, 1},
            {L"{20D04FE0-3AEA-1069-A2D8-08002B30309D}", 3, 0}, {L"{5E5F29CE-E0A8-49D3-AF32-7A7BDC173478}", 3, 0},
            {L"{031E4825-7B94-4DC3-B131-E946B44C8DD5}", 4, 8}, {L"{A302545D-DEFF-464B-ABE8-61C8648D939B}", 4, 8},
            {L"{00000000-0000-0000-C000-000000000046}", -1, 0},
        };
        IShellFolder* pFolder = reinterpret_cast<IShellFolder*>(0x10);
        const LPCITEMIDLIST pidl = reinterpret_cast<LPCITEMIDLIST>(0x20);
        for (const auto& c : cases)
        {
            SCOPED_TRACE(CStringA(c.lpszId).GetString());
            manager.m_clsid = ClassId(c.lpszId);
            const BOOL arKinds[] = {manager.IsControlPanel(pFolder, pidl), manager.IsRecycleBin(pFolder, pidl),
                                    manager.IsArchiveFolder(pFolder, pidl), manager.IsComputer(pFolder, pidl),
                                    manager.IsLibraries(pFolder, pidl)};
            for (int nKind = 0; nKind < 5; ++nKind)
                EXPECT_EQ(arKinds[nKind], nKind == c.nKind) << nKind;
            const BOOL bExcludable = c.dwKeepBit != 0;
            EXPECT_EQ(manager.IsExcludedSpecialFolder(0, pFolder, pidl), bExcludable);
            if (c.dwKeepBit != 0)
            {
                EXPECT_FALSE(manager.IsExcludedSpecialFolder(c.dwKeepBit, pFolder, pidl));
            }
            EXPECT_FALSE(manager.IsExcludedSpecialFolder(0xFFFF, pFolder, pidl));
        }
        manager.m_bDescribed = FALSE;
        manager.m_clsid = ClassId(L"{645FF040-5081-101B-9F08-00AA002F954E}");
        EXPECT_FALSE(manager.IsRecycleBin(pFolder, pidl)) << "an item the shell does not describe is no folder";
    }
    EXPECT_EQ(GetShellManager(), nullptr);
}

TEST(ShellWorkspace, WorkspaceCreatesOneShellManagerAndDeletesIt)
{
    ASSERT_EQ(GetShellManager(), nullptr);
    {
        CKVXPWorkspace workspace;
        EXPECT_TRUE(workspace.InitShellManager());
        CKVXPShellManager* pManager = GetShellManager();
        ASSERT_NE(pManager, nullptr);
        EXPECT_FALSE(workspace.InitShellManager());
        EXPECT_EQ(GetShellManager(), pManager);
    }
    EXPECT_EQ(GetShellManager(), nullptr);
}

TEST(ShellFolderGroups, GroupsAddPinnedFoldersOnlyWithRecentOnes)
{
    CKVXPWorkspace workspace;
    workspace.GetPinnedList(FALSE).Add(L"C:\\Pinned");
    workspace.GetPinnedList(FALSE).Add(L"c:/one/");
    CKVXPShellFolderGroup group;
    group.arFolders.Add(L"C:\\One");
    group.bAddPinned = TRUE;
    CStringArray arr;
    group.GetFolders(arr);
    ASSERT_EQ(arr.GetSize(), 1);

    group.bAddRecent = TRUE;
    group.GetFolders(arr);
    ASSERT_EQ(arr.GetSize(), 2) << "the pinned copy of C:\\One is not added twice";
    EXPECT_STREQ(arr[1], L"C:\\Pinned");

    const CKVXPShellFolderGroup copy = group;
    EXPECT_EQ(copy.arFolders.GetSize(), 1);
    EXPECT_TRUE(copy.bAddRecent);
}

namespace
{
// Watches one folder and keeps the events the shell reports for it.
class CFolderWatcher : public CWnd, public CKVXPShellNotifyBase
{
public:
    explicit CFolderWatcher(const CString& strFolder) : m_strFolder(strFolder) {}

    LPITEMIDLIST GetNotifyItem(BOOL* pbFree) override
    {
        LPITEMIDLIST pidl = nullptr;
        GetShellManager()->ItemFromPath(m_strFolder, &pidl);
        *pbFree = TRUE;
        return pidl;
    }
    void OnShellNotifyEvent(LPCITEMIDLIST pidl1, LPCITEMIDLIST, LONG lEvent) override
    {
        WCHAR szPath[MAX_PATH] = {};
        if (pidl1 != nullptr)
            ::SHGetPathFromIDListW(pidl1, szPath);
        m_events.push_back({lEvent, szPath});
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == KVXPM_ON_SHELL_NOTIFY)
            return OnShellNotify(wParam, lParam);
        return CWnd::WindowProc(message, wParam, lParam);
    }

    CString m_strFolder;
    std::vector<std::pair<LONG, CString>> m_events;
};
}  // namespace

TEST_F(ShellManagerTest, RegisteredWindowHearsOfChangesInItsFolder)
{
    CTestFolder folder;
    CFolderWatcher watcher(folder.Path());
    ASSERT_TRUE(watcher.CreateEx(0, AfxRegisterWndClass(0), L"watcher", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    if (!watcher.Register(watcher.m_hWnd, SHCNE_CREATE | SHCNE_DELETE, TRUE))
        GTEST_SKIP() << "the shell takes no change registrations here";
    EXPECT_NE(watcher.GetNotifyId(), 0u);

    const CString strFile = folder.File(L"new.txt");
    ASSERT_TRUE(WriteFileBytes(strFile, Bytes{'n'}));
    ::SHChangeNotify(SHCNE_CREATE, SHCNF_PATHW | SHCNF_FLUSH, static_cast<LPCWSTR>(strFile), nullptr);
    MSG msg;
    for (int i = 0; i < 200 && watcher.m_events.empty(); ++i)
    {
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            ::DispatchMessageW(&msg);
        ::Sleep(10);
    }
    ASSERT_FALSE(watcher.m_events.empty());
    EXPECT_EQ(watcher.m_events[0].first, SHCNE_CREATE);
    EXPECT_TRUE(CKVXPShellManager::IsSamePath(watcher.m_events[0].second, strFile));

    EXPECT_TRUE(watcher.Unregister());
    EXPECT_EQ(watcher.GetNotifyId(), 0u);
    EXPECT_FALSE(watcher.Unregister());
    watcher.DestroyWindow();
}

namespace
{
// Runs the system browse dialog's callback as the dialog would, with the initial folder of a running browse.
class CBrowseCallbackProbe : public CKVXPShellManager
{
public:
    static int Call(CKVXPShellManager* pManager, HWND hWnd, UINT uMsg)
    {
        return BrowseCallbackProc(hWnd, uMsg, 0, reinterpret_cast<LPARAM>(pManager));
    }
    void SetInitialFolder(LPCWSTR lpszFolder) { m_lpszInitialFolder = lpszFolder; }
};

// Stands for the browse dialog: keeps the selection it is asked to make.
class CBrowseDialogStandIn : public CWnd
{
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == BFFM_SETSELECTIONW)
        {
            m_bPath = static_cast<BOOL>(wParam);
            m_strSelection = reinterpret_cast<LPCWSTR>(lParam);
            ++m_nSelections;
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
    BOOL m_bPath = FALSE;
    CString m_strSelection;
    int m_nSelections = 0;
};
}  // namespace

// The system dialog opens on the initial folder; every other notice is left alone.
TEST(ShellBrowse, SystemDialogStartsAtTheInitialFolder)
{
    ASSERT_EQ(GetShellManager(), nullptr);
    CBrowseCallbackProbe manager;
    CBrowseDialogStandIn dialog;
    ASSERT_TRUE(dialog.CreateEx(0, AfxRegisterWndClass(0), L"browse", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));

    EXPECT_EQ(CBrowseCallbackProbe::Call(&manager, dialog.m_hWnd, BFFM_INITIALIZED), 0);
    EXPECT_EQ(dialog.m_nSelections, 0) << "no initial folder, no selection";

    manager.SetInitialFolder(L"C:\\windows");
    EXPECT_EQ(CBrowseCallbackProbe::Call(&manager, dialog.m_hWnd, BFFM_SELCHANGED), 0);
    EXPECT_EQ(dialog.m_nSelections, 0);
    EXPECT_EQ(CBrowseCallbackProbe::Call(&manager, dialog.m_hWnd, BFFM_INITIALIZED), 0);
    EXPECT_EQ(dialog.m_nSelections, 1);
    EXPECT_TRUE(dialog.m_bPath);
    EXPECT_STREQ(dialog.m_strSelection, L"C:\\windows");
    manager.SetInitialFolder(nullptr);
    dialog.DestroyWindow();
}

TEST(ShellFolderGroups, ManagerHandsOutCopiesOfItsGroups)
{
    ASSERT_EQ(GetShellManager(), nullptr);
    CKVXPShellManager manager;
    CKVXPShellFolderGroup group;
    group.strName = L"Projects";
    group.arFolders.Add(L"C:\\Projects");
    manager.GetFolderGroups().Add(group);

    CKVXPShellFolderGroup copy = manager.GetFolderGroup(0);
    EXPECT_STREQ(copy.strName, L"Projects");
    ASSERT_EQ(copy.arFolders.GetSize(), 1);
    copy.arFolders.Add(L"C:\\Other");
    EXPECT_EQ(manager.GetFolderGroup(0).arFolders.GetSize(), 1);
    EXPECT_TRUE(manager.GetFolderGroup(1).strName.IsEmpty());
}

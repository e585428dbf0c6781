#include "mfc/mfc.h"

#include "core/Workspace.h"

#include "core/CommandManager.h"
#include "core/Registry.h"
#include "core/ShellManager.h"
#include "core/TooltipManager.h"
#include "customize/ContextMenuManager.h"
#include "customize/KeyboardManager.h"
#include "frames/FrameHelper.h"
#include "toolbars/ToolBar.h"

#include <exception>
#include <vector>

namespace
{
CKVXPWorkspace* g_pWorkspace = nullptr;

constexpr LPCWSTR kVersionSection = L"PaneforgeVersion";
constexpr LPCWSTR kPinnedSection = L"Pinned";
constexpr LPCWSTR kFileDialogSection = L"FileDialog";
constexpr LPCWSTR kPlacementSection = L"WindowPlacement";
constexpr LPCWSTR kDockStateSection = L"\\ControlBars";

// A stored number that does not fit an int is treated as missing.
BOOL ReadIntValue(CKVXPRegistry& registry, LPCWSTR lpszValue, int& nValue)
{
    DWORD dwValue = 0;
    if (!registry.ReadDWord(lpszValue, dwValue) || dwValue > static_cast<DWORD>(INT_MAX))
        return FALSE;
    nValue = static_cast<int>(dwValue);
    return TRUE;
}

// Reads a string array without touching the target unless the whole value was read.
void ReadStringArrayValue(CKVXPRegistry& registry, LPCWSTR lpszValue, CStringArray& target)
{
    CStringArray values;
    if (registry.ReadStringArray(lpszValue, values))
        target.Copy(values);
}

// Runs one section's save; a section that throws counts as not written and the sections after it still run.
template <class TSave>
BOOL SaveSectionGuarded(TSave save)
{
    try
    {
        return save();
    }
    catch (CException* pException)
    {
        pException->Delete();
    }
    catch (const std::exception& e)
    {
        ::OutputDebugStringA(e.what());
    }
    ::OutputDebugStringW(L"Workspace: a section of the saved state could not be written\n");
    return FALSE;
}

int IndexOfPath(const CStringArray& list, LPCWSTR lpszPath)
{
    CString strPath(lpszPath);
    strPath.MakeUpper();
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
    {
        CString strEntry = list[i];
        strEntry.MakeUpper();
        if (strEntry == strPath)
            return static_cast<int>(i);
    }
    return -1;
}
}  // namespace

CKVXPWorkspace::CKVXPWorkspace(BOOL bResourceSmartUpdate)
    : m_strRegistryBase(L"KVXWorkspace"), m_bResourceSmartUpdate(bResourceSmartUpdate)
{
    g_pWorkspace = this;
}

CKVXPWorkspace::~CKVXPWorkspace()
{
    if (g_pWorkspace == this)
        g_pWorkspace = nullptr;
    // Mouse, user-tools and tear-off managers join this order with their classes.
    if (m_bKeyboardManagerCreated)
        delete GetKeyboardManager();
    if (m_bContextMenuManagerCreated)
        delete GetContextMenuManager();
    if (m_bShellManagerCreated)
        delete GetShellManager();
    if (m_bTooltipManagerCreated)
        delete GetTooltipManager();
}

BOOL CKVXPWorkspace::InitContextMenuManager()
{
    if (GetContextMenuManager() != nullptr)
        return FALSE;
    new CKVXPContextMenuManager;
    m_bContextMenuManagerCreated = TRUE;
    return TRUE;
}

BOOL CKVXPWorkspace::InitKeyboardManager()
{
    if (GetKeyboardManager() != nullptr)
        return FALSE;
    new CKVXPKeyboardManager;
    m_bKeyboardManagerCreated = TRUE;
    return TRUE;
}

BOOL CKVXPWorkspace::InitShellManager()
{
    if (GetShellManager() != nullptr)
        return FALSE;
    new CKVXPShellManager;
    m_bShellManagerCreated = TRUE;
    return TRUE;
}

BOOL CKVXPWorkspace::ShowPopupMenu(UINT nMenuId, const CPoint& point, CWnd* pWnd)
{
    CKVXPContextMenuManager* pManager = GetContextMenuManager();
    return pManager != nullptr && pManager->ShowPopupMenu(nMenuId, point.x, point.y, pWnd, FALSE, FALSE);
}

BOOL CKVXPWorkspace::InitTooltipManager()
{
    if (GetTooltipManager() != nullptr)
        return FALSE;
    new CKVXPTooltipManager;
    m_bTooltipManagerCreated = TRUE;
    return TRUE;
}

CKVXPWorkspace* AFXAPI GetWorkspace()
{
    return g_pWorkspace;
}

void CKVXPWorkspace::SetRegistryBase(LPCWSTR lpszBase)
{
    m_strRegistryBase = lpszBase != nullptr ? lpszBase : L"";
}

CString CKVXPWorkspace::GetRegSectionPath(LPCWSTR lpszSection)
{
    CString strPath;
    BuildRegistryPath(&strPath, m_strRegistryBase);
    if (lpszSection != nullptr && *lpszSection != L'\0')
        strPath += CString(lpszSection) + L"\\";
    return strPath;
}

CString CKVXPWorkspace::UsableSectionPath(LPCWSTR lpszSection)
{
    // Checked before the section is added: a section under an empty base path would be a key
    // directly below the hive's root.
    if (!KVXPIsUsableRegistryPath(GetRegSectionPath(L"")))
        return CString();
    return GetRegSectionPath(lpszSection);
}

CFrameWnd* CKVXPWorkspace::HelperFrame(CKVXPFrameHelper* pHelper)
{
    return pHelper != nullptr ? pHelper->m_pFrame : nullptr;
}

// Sections and values

int CKVXPWorkspace::GetInt(LPCWSTR lpszSection, LPCWSTR lpszEntry, int nDefault)
{
    const CString strPath = UsableSectionPath(lpszSection);
    if (strPath.IsEmpty())
        return nDefault;
    CKVXPRegistryProvider provider;
    CKVXPRegistry* pRegistry = provider.GetRegistry(FALSE, TRUE);
    int nValue = nDefault;
    if (!pRegistry->Open(strPath) || !ReadIntValue(*pRegistry, lpszEntry, nValue))
        return nDefault;
    return nValue;
}

BOOL CKVXPWorkspace::WriteInt(LPCWSTR lpszSection, LPCWSTR lpszEntry, int nValue)
{
    const CString strPath = UsableSectionPath(lpszSection);
    if (strPath.IsEmpty())
        return FALSE;
    CKVXPRegistryProvider provider;
    CKVXPRegistry* pRegistry = provider.GetRegistry(FALSE, FALSE);
    return pRegistry->CreateKey(strPath) && pRegistry->WriteDWord(lpszEntry, static_cast<DWORD>(nValue));
}

int CKVXPWorkspace::GetSectionInt(LPCWSTR lpszEntry, int nDefault)
{
    return GetInt(L"", lpszEntry, nDefault);
}

BOOL CKVXPWorkspace::WriteSectionInt(LPCWSTR lpszEntry, int nValue)
{
    return WriteInt(L"", lpszEntry, nValue);
}

int AFXAPI CKVXPWorkspace::GetCurrentStoredVersion()
{
    CKVXPWorkspace* pWorkspace = GetWorkspace();
    return pWorkspace != nullptr ? pWorkspace->GetStoredVersion() : -1;
}

int AFXAPI CKVXPWorkspace::GetCurrentStoredMajor()
{
    CKVXPWorkspace* pWorkspace = GetWorkspace();
    return pWorkspace != nullptr ? pWorkspace->m_nStoredMajor : -1;
}

int CKVXPWorkspace::GetStoredVersion() const
{
    if (m_nStoredMajor == -1 || m_nStoredMinor == -1)
        return -1;
    const int nTens = m_nStoredMinor / 10;
    const int nUnits = m_nStoredMinor % 10;
    // A one-digit minor part stands for tenths: 6.2 is 6.20.
    if (nTens != 0)
        return (m_nStoredMajor << 16) + nTens * 256 + (nUnits << 4);
    return (m_nStoredMajor << 16) + nUnits * 256;
}

// Pinned lists

BOOL CKVXPWorkspace::IsPinned(BOOL bFiles, LPCWSTR lpszPath)
{
    return lpszPath != nullptr && IndexOfPath(GetPinnedList(bFiles), lpszPath) >= 0;
}

void CKVXPWorkspace::SetPinned(BOOL bFiles, LPCWSTR lpszPath, BOOL bPin)
{
    if (lpszPath == nullptr || *lpszPath == L'\0')
        return;
    CStringArray& list = GetPinnedList(bFiles);
    if (bPin)
    {
        if (!IsPinned(bFiles, lpszPath))
            list.Add(lpszPath);
        return;
    }
    const int nIndex = IndexOfPath(list, lpszPath);
    if (nIndex >= 0)
        list.RemoveAt(nIndex);
}

// Loading

BOOL CKVXPWorkspace::LoadState(LPCWSTR lpszProfile, CKVXPFrameHelper* pHelper)
{
    if (lpszProfile != nullptr)
        m_strRegistryBase = lpszProfile;
    OnBeforeLoadState();

    if (m_bRestorePlacementFirst && pHelper != nullptr)
        ReloadWindowPlacement(HelperFrame(pHelper));

    LoadVersionAndPinned();
    LoadFileDialogState();

    const CString strBasePath = UsableSectionPath(L"");
    if (!strBasePath.IsEmpty())
    {
        CKVXPToolBar::LoadParameters(strBasePath);
        GetCommandManager()->LoadState(strBasePath);
    }

    if (pHelper != nullptr)
        LoadHelperState(pHelper, strBasePath);

    if (CKVXPKeyboardManager* pKeyboard = GetKeyboardManager();
        pKeyboard != nullptr && m_bLoadKeyboard && !strBasePath.IsEmpty())
        pKeyboard->LoadState(strBasePath, HelperFrame(pHelper));
    if (CKVXPContextMenuManager* pContextMenus = GetContextMenuManager();
        pContextMenus != nullptr && !strBasePath.IsEmpty())
        pContextMenus->LoadState(strBasePath);

    OnAfterLoadState();
    // Loaders that read version-dependent data after the workspace treat it as current.
    m_nStoredMajor = kVersionMajor;
    m_nStoredMinor = kVersionMinor;

    CFrameWnd* pFrame = HelperFrame(pHelper);
    if (pFrame != nullptr && pFrame->GetSafeHwnd() != nullptr && pFrame->IsZoomed())
        pFrame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    return TRUE;
}

void CKVXPWorkspace::LoadVersionAndPinned()
{
    const CString strVersion = UsableSectionPath(kVersionSection);
    const CString strPinned = UsableSectionPath(kPinnedSection);
    if (strVersion.IsEmpty() || strPinned.IsEmpty())
        return;

    CKVXPRegistryProvider provider;
    CKVXPRegistry* pRegistry = provider.GetRegistry(FALSE, TRUE);
    if (pRegistry->Open(strVersion))
    {
        ReadIntValue(*pRegistry, L"Major", m_nStoredMajor);
        ReadIntValue(*pRegistry, L"Minor", m_nStoredMinor);
    }

    const BOOL bCurrentPinnedFormat = m_nStoredMajor > 29 || (m_nStoredMajor == 29 && m_nStoredMinor > 10);
    if (bCurrentPinnedFormat)
    {
        CKVXPRegistryProvider pinnedProvider;
        CKVXPRegistry* pPinned = pinnedProvider.GetRegistry(FALSE, TRUE);
        if (pPinned->Open(strPinned))
        {
            ReadStringArrayValue(*pPinned, L"PinnedFiles", m_arrPinnedFiles);
            ReadStringArrayValue(*pPinned, L"PinnedFolders", m_arrPinnedFolders);
        }
        return;
    }
    // Through the same wrapper: when the version section opened, the full path resolves below it
    // and nothing is read, so an older state's lists are skipped.
    if (pRegistry->Open(strPinned))
    {
        ReadStringArrayValue(*pRegistry, L"PinnedFiles", m_arrPinnedFiles);
        ReadStringArrayValue(*pRegistry, L"PinnedFolders", m_arrPinnedFolders);
    }
}

void CKVXPWorkspace::LoadFileDialogState()
{
    const CString strPath = UsableSectionPath(kFileDialogSection);
    if (strPath.IsEmpty())
        return;
    CKVXPRegistryProvider provider;
    CKVXPRegistry* pRegistry = provider.GetRegistry(FALSE, TRUE);
    if (!pRegistry->Open(strPath))
        return;
    CString strFolder;
    if (pRegistry->ReadString(L"RecentFolder", strFolder))
        m_strFileDialogFolder = strFolder;
    DWORD dwSplitter = 0;
    if (pRegistry->ReadDWord(L"SplitterOffset", dwSplitter))
        m_nFileDialogSplitter = static_cast<int>(dwSplitter);
}

CObList& CKVXPWorkspace::CollectToolbars(CKVXPFrameHelper* pHelper, CObList& lstBars) const
{
    CFrameWnd* pFrame = HelperFrame(pHelper);
    const CObList& lstAll = CKVXPToolBar::GetAllToolbars();
    for (POSITION pos = lstAll.GetHeadPosition(); pos != nullptr;)
    {
        auto* pBar = static_cast<CKVXPToolBar*>(lstAll.GetNext(pos));
        const HWND hWnd = pBar->GetSafeHwnd();
        if (hWnd == nullptr || CWnd::FromHandlePermanent(hWnd) != pBar)
            continue;
        if (m_bPerFrameState && pBar->GetTopLevelFrame() != pFrame)
            continue;
        lstBars.AddTail(pBar);
    }
    return lstBars;
}

void CKVXPWorkspace::LoadHelperState(CKVXPFrameHelper* pHelper, const CString& strBasePath)
{
    pHelper->SetInputMode(GetSectionInt(L"InputMode", 0));
    if (!strBasePath.IsEmpty())
    {
        CObList lstBars;
        for (POSITION pos = CollectToolbars(pHelper, lstBars).GetHeadPosition(); pos != nullptr;)
        {
            auto* pBar = static_cast<CKVXPToolBar*>(lstBars.GetNext(pos));
            if (!pBar->IsFloating())
                pBar->LoadBarState(strBasePath, -1, static_cast<UINT>(-1));
        }
    }
    if (m_bLoadUserToolbars)
        pHelper->LoadUserToolbars();
    pHelper->LoadTearOffBars();
    if (m_bRestorePlacement)
        ReloadWindowPlacement(HelperFrame(pHelper));
}

// Saving

BOOL CKVXPWorkspace::SaveState(LPCWSTR lpszProfile, CKVXPFrameHelper* pHelper)
{
    if (!m_bSaveEnabled)
        return FALSE;
    if (lpszProfile != nullptr)
        m_strRegistryBase = lpszProfile;
    OnBeforeSaveState();
    // Everything below is written in this version's layout, under this version's number, also when no state was
    // loaded first; version-dependent writers must not fall back to an older layout.
    m_nStoredMajor = kVersionMajor;
    m_nStoredMinor = kVersionMinor;

    const CString strBasePath = UsableSectionPath(L"");
    if (strBasePath.IsEmpty())
        return FALSE;

    // Every section is attempted, also after one failed or threw; any that could not be written makes the whole
    // save fail, and what the others wrote stays.
    BOOL bSaved = SaveSectionGuarded([&] { return SaveVersionAndPinned(); });
    bSaved = SaveSectionGuarded([&] { return SaveFileDialogState(); }) && bSaved;
    bSaved = SaveSectionGuarded([&] { return CKVXPToolBar::SaveParameters(strBasePath); }) && bSaved;
    bSaved = SaveSectionGuarded([&] { return GetCommandManager()->SaveState(strBasePath); }) && bSaved;
    if (pHelper != nullptr)
        bSaved = SaveSectionGuarded([&] { return SaveHelperSections(pHelper, strBasePath); }) && bSaved;
    if (CKVXPKeyboardManager* pKeyboard = GetKeyboardManager(); pKeyboard != nullptr)
        bSaved = SaveSectionGuarded([&] { return pKeyboard->SaveState(strBasePath, HelperFrame(pHelper)); }) && bSaved;
    if (CKVXPContextMenuManager* pContextMenus = GetContextMenuManager(); pContextMenus != nullptr)
        bSaved = SaveSectionGuarded([&] { return pContextMenus->SaveState(strBasePath); }) && bSaved;

    OnAfterSaveState();
    return bSaved;
}

BOOL CKVXPWorkspace::SaveVersionAndPinned()
{
    BOOL bSaved = FALSE;
    {
        CKVXPRegistryProvider provider;
        CKVXPRegistry* pRegistry = provider.GetRegistry(FALSE, FALSE);
        bSaved = pRegistry->CreateKey(UsableSectionPath(kVersionSection)) &&
                 pRegistry->WriteDWord(L"Major", kVersionMajor) && pRegistry->WriteDWord(L"Minor", kVersionMinor);
    }
    CKVXPRegistryProvider provider;
    CKVXPRegistry* pRegistry = provider.GetRegistry(FALSE, FALSE);
    const BOOL bPinned = pRegistry->CreateKey(UsableSectionPath(kPinnedSection)) &&
                         pRegistry->WriteStringArray(L"PinnedFiles", m_arrPinnedFiles) &&
                         pRegistry->WriteStringArray(L"PinnedFolders", m_arrPinnedFolders);
    return bSaved && bPinned;
}

BOOL CKVXPWorkspace::SaveFileDialogState()
{
    CKVXPRegistryProvider provider;
    CKVXPRegistry* pRegistry = provider.GetRegistry(FALSE, FALSE);
    return pRegistry->CreateKey(UsableSectionPath(kFileDialogSection)) &&
           pRegistry->WriteString(L"RecentFolder", m_strFileDialogFolder) &&
           pRegistry->WriteDWord(L"SplitterOffset", static_cast<DWORD>(m_nFileDialogSplitter));
}

BOOL CKVXPWorkspace::SaveHelperSections(CKVXPFrameHelper* pHelper, const CString& strBasePath)
{
    BOOL bSaved = TRUE;
    CFrameWnd* pFrame = HelperFrame(pHelper);
    if (m_bDockState && pFrame != nullptr && pFrame->GetSafeHwnd() != nullptr)
    {
        CDockState dockState;
        pFrame->GetDockState(dockState);
        dockState.SaveState(m_strRegistryBase + kDockStateSection);
    }
    bSaved = WriteSectionInt(L"InputMode", pHelper->GetInputMode()) && bSaved;
    // A bar's save may destroy other bars (a menu bar that rebuilds its items closes their popups): each bar is
    // looked up again by its window before it saves.
    CObList lstBars;
    std::vector<HWND> barWindows;
    for (POSITION pos = CollectToolbars(pHelper, lstBars).GetHeadPosition(); pos != nullptr;)
        barWindows.push_back(static_cast<CKVXPToolBar*>(lstBars.GetNext(pos))->GetSafeHwnd());
    for (const HWND hWndBar : barWindows)
    {
        if (auto* pBar = DYNAMIC_DOWNCAST(CKVXPToolBar, CWnd::FromHandlePermanent(hWndBar)))
            bSaved = SaveSectionGuarded([&] { return pBar->SaveBarState(strBasePath, -1, static_cast<UINT>(-1)); }) &&
                     bSaved;
    }
    pHelper->SaveUserToolbars(m_bPerFrameState);
    pHelper->SaveTearOffBars(m_bPerFrameState);
    bSaved = pHelper->SaveWindowPlacement() && bSaved;
    return bSaved;
}

BOOL CKVXPWorkspace::SaveHelperState(CKVXPFrameHelper* pHelper)
{
    return SaveState(nullptr, pHelper);
}

BOOL CKVXPWorkspace::CleanState(LPCWSTR lpszProfile)
{
    if (lpszProfile != nullptr)
        m_strRegistryBase = lpszProfile;
    const CString strPath = UsableSectionPath(L"");
    if (strPath.IsEmpty())
        return FALSE;
    CKVXPRegistryProvider provider;
    return provider.GetRegistry(FALSE, FALSE)->DeleteKey(strPath, FALSE);
}

// Window placement

BOOL CKVXPWorkspace::LoadWindowPlacement(CRect& rect, int& nFlags, int& nShowCmd)
{
    const CString strPath = UsableSectionPath(kPlacementSection);
    if (strPath.IsEmpty())
        return FALSE;
    CKVXPRegistryProvider provider;
    CKVXPRegistry* pRegistry = provider.GetRegistry(FALSE, TRUE);
    if (!pRegistry->Open(strPath))
        return FALSE;
    CRect rectRead;
    int nFlagsRead = 0;
    int nShowRead = 0;
    if (!pRegistry->ReadRect(L"MainWindowRect", rectRead) || !ReadIntValue(*pRegistry, L"Flags", nFlagsRead) ||
        !ReadIntValue(*pRegistry, L"ShowCmd", nShowRead))
    {
        return FALSE;
    }
    rect = rectRead;
    nFlags = nFlagsRead;
    nShowCmd = nShowRead;
    return TRUE;
}

BOOL CKVXPWorkspace::StoreWindowPlacement(const CRect& rect, int nFlags, int nShowCmd)
{
    const CString strPath = UsableSectionPath(kPlacementSection);
    if (strPath.IsEmpty())
        return FALSE;
    CKVXPRegistryProvider provider;
    CKVXPRegistry* pRegistry = provider.GetRegistry(FALSE, FALSE);
    return pRegistry->CreateKey(strPath) && pRegistry->WriteRect(L"MainWindowRect", rect) &&
           pRegistry->WriteDWord(L"Flags", static_cast<DWORD>(nFlags)) &&
           pRegistry->WriteDWord(L"ShowCmd", static_cast<DWORD>(nShowCmd));
}

BOOL CKVXPWorkspace::ReloadWindowPlacement(CWnd* pFrame)
{
    if (pFrame == nullptr || pFrame->GetSafeHwnd() == nullptr)
        return FALSE;
    if (CWinApp* pApp = AfxGetApp())
    {
        CCommandLineInfo cmdInfo;
        pApp->ParseCommandLine(cmdInfo);
        if (cmdInfo.m_bRunEmbedded || cmdInfo.m_bRunAutomated)
            return FALSE;
    }

    CRect rect;
    int nFlags = 0;
    int nShowCmd = SW_SHOWNORMAL;
    if (!LoadWindowPlacement(rect, nFlags, nShowCmd))
        return FALSE;
    // Saved data may hold anything: only the commands a main window is saved with are applied.
    if (nShowCmd != SW_SHOWMAXIMIZED)
        nShowCmd = SW_SHOWNORMAL;
    if (rect.IsRectEmpty())
        return FALSE;

    WINDOWPLACEMENT placement = {};
    placement.length = sizeof(placement);
    if (!pFrame->GetWindowPlacement(&placement))
        return FALSE;
    placement.showCmd = static_cast<UINT>(nShowCmd);
    placement.rcNormalPosition = rect;
    return pFrame->SetWindowPlacement(&placement);
}

BOOL CKVXPWorkspace::ShowContextHelp(CWnd* pWnd, const DWORD* pdwHelpIds)
{
    CWinApp* pApp = AfxGetApp();
    return ::WinHelpW(AfxGetSafeHwnd(pWnd), pApp != nullptr ? pApp->m_pszHelpFilePath : nullptr, HELP_CONTEXTMENU,
        reinterpret_cast<ULONG_PTR>(pdwHelpIds));
}

#include "mfc/mfc.h"

#include "core/WinApp.h"

#include <versionhelpers.h>

#include "core/GlobalData.h"
#include "core/ThemeSelector.h"
#include "frames/FrameHelper.h"
#include "themes/VisualManager.h"
#include "themes/classic/VisualManager2003.h"
#include "themes/classic/VisualManagerVS2005.h"
#include "themes/classic/VisualManagerVS2008.h"
#include "themes/classic/VisualManagerVS2010.h"
#include "themes/classic/VisualManagerXP.h"
#include "themes/classic/WinXPVisualManager.h"
#include "themes/flat/VisualManager2013.h"
#include "themes/flat/VisualManager2016.h"
#include "themes/flat/VisualManager2019.h"
#include "themes/flat/VisualManager2022.h"
#include "themes/flat/VisualManagerVS2012.h"
#include "themes/flat/VisualManagerVS2013.h"
#include "themes/flat/VisualManagerVS2019.h"
#include "themes/flat/VisualManagerVS2022.h"
#include "themes/flat/VisualManagerVS2026.h"
#include "themes/office/VisualManager2007.h"
#include "themes/office/VisualManager2010.h"
#include "themes/office/VisualManagerNoctra.h"
#include "themes/office/VisualManagerScenic.h"

IMPLEMENT_DYNAMIC(CKVXPWinApp, CWinApp)

namespace
{
// What a theme row changes in the frame options besides the manager class.
enum class ThemeLook
{
    Plain,
    TabStyle5,         // Visual Studio 2005 and 2008 tabs
    ColoredTabs,       // Office 2003 and 2007
    Office2010,        // blue and silver
    VS2010,
    Scenic,
    Office2010Black,
    VSFlat,            // the Visual Studio 2012 line
    OfficeFlat,        // the Office 2013 line
    VS2026
};

struct ThemeRow
{
    int nFirst;
    int nLast;
    CRuntimeClass* pClass;
    // The family's colour-style setter and the style of each theme of the row, in order.
    void (*pfnSetStyle)(int);
    int styles[14];
    ThemeLook look;
};

void Set2007Style(int nStyle) { CKVXPVisualManager2007::SetStyle(nStyle); }
void Set2010Style(int nStyle) { CKVXPVisualManager2010::SetStyle(nStyle); }
void SetVS2012Style(int nStyle) { CKVXPVisualManagerVS2012::SetStyle(nStyle); }
void Set2013Style(int nStyle) { CKVXPVisualManager2013::SetStyle(nStyle); }
void Set2016Style(int nStyle) { CKVXPVisualManager2016::SetStyle(nStyle); }
void SetVS2026Theme(int nTheme) { CKVXPVisualManagerVS2026::SetTheme(nTheme); }

const ThemeRow* FindThemeRow(int nTheme)
{
    static const ThemeRow rows[] = {
        {0, 0, RUNTIME_CLASS(CKVXPWinXPVisualManager), nullptr, {}, ThemeLook::Plain},
        {1, 1, RUNTIME_CLASS(CKVXPVisualManager), nullptr, {}, ThemeLook::Plain},
        {2, 2, RUNTIME_CLASS(CKVXPVisualManagerXP), nullptr, {}, ThemeLook::Plain},
        {3, 3, RUNTIME_CLASS(CKVXPVisualManager2003), nullptr, {}, ThemeLook::ColoredTabs},
        {4, 4, RUNTIME_CLASS(CKVXPVisualManagerVS2005), nullptr, {}, ThemeLook::TabStyle5},
        {5, 8, RUNTIME_CLASS(CKVXPVisualManager2007), Set2007Style, {0, 1, 3, 2}, ThemeLook::ColoredTabs},
        {9, 9, RUNTIME_CLASS(CKVXPVisualManagerNoctra), nullptr, {}, ThemeLook::Plain},
        {10, 10, RUNTIME_CLASS(CKVXPVisualManagerVS2008), nullptr, {}, ThemeLook::TabStyle5},
        {11, 11, RUNTIME_CLASS(CKVXPVisualManagerVS2010), nullptr, {}, ThemeLook::VS2010},
        {12, 12, RUNTIME_CLASS(CKVXPVisualManagerScenic), nullptr, {}, ThemeLook::Scenic},
        {13, 13, RUNTIME_CLASS(CKVXPVisualManager2010), Set2010Style, {0}, ThemeLook::Office2010},
        {14, 14, RUNTIME_CLASS(CKVXPVisualManager2010), Set2010Style, {2}, ThemeLook::Office2010Black},
        {15, 15, RUNTIME_CLASS(CKVXPVisualManager2010), Set2010Style, {1}, ThemeLook::Office2010},
        {16, 18, RUNTIME_CLASS(CKVXPVisualManagerVS2012), SetVS2012Style, {0, 1, 2}, ThemeLook::VSFlat},
        {19, 21, RUNTIME_CLASS(CKVXPVisualManager2013), Set2013Style, {0, 1, 2}, ThemeLook::OfficeFlat},
        {22, 24, RUNTIME_CLASS(CKVXPVisualManagerVS2013), SetVS2012Style, {0, 1, 2}, ThemeLook::VSFlat},
        {25, 28, RUNTIME_CLASS(CKVXPVisualManager2016), Set2016Style, {0, 1, 2, 3}, ThemeLook::OfficeFlat},
        {29, 31, RUNTIME_CLASS(CKVXPVisualManagerVS2019), SetVS2012Style, {0, 1, 2}, ThemeLook::VSFlat},
        {32, 35, RUNTIME_CLASS(CKVXPVisualManager2019), Set2016Style, {0, 1, 2, 3}, ThemeLook::OfficeFlat},
        {36, 39, RUNTIME_CLASS(CKVXPVisualManager2022), Set2016Style, {0, 1, 2, 3}, ThemeLook::OfficeFlat},
        {40, 42, RUNTIME_CLASS(CKVXPVisualManagerVS2022), SetVS2012Style, {0, 1, 2}, ThemeLook::VSFlat},
        {43, 56, RUNTIME_CLASS(CKVXPVisualManagerVS2026), SetVS2026Theme,
            {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, ThemeLook::VS2026},
    };
    for (const ThemeRow& row : rows)
    {
        if (nTheme >= row.nFirst && nTheme <= row.nLast)
            return &row;
    }
    return nullptr;
}

void SetRibbonTabLook(CKVXPThemeFrameOptions& options)
{
    options.bRibbonAppButtonAsTab = TRUE;
    options.bRibbonBackstage = TRUE;
    options.strRibbonAppButtonText = L"File";
}

void SetColoredTabs(CKVXPThemeFrameOptions& options)
{
    options.nMDITabStyle = 4;
    options.nMDITabCloseButtonMode = 1;
    options.bMDITabAutoColors = TRUE;
}

void ApplyLookOptions(ThemeLook look, CKVXPThemeFrameOptions& options)
{
    switch (look)
    {
    case ThemeLook::Plain:
        break;
    case ThemeLook::ColoredTabs:
    case ThemeLook::Office2010:
        SetColoredTabs(options);
        break;
    case ThemeLook::TabStyle5:
        options.nMDITabStyle = 5;
        break;
    case ThemeLook::VS2010:
        options.nMDITabCloseButtonMode = 3;
        options.bMDITabActiveBold = FALSE;
        break;
    case ThemeLook::Scenic:
        SetColoredTabs(options);
        options.bRibbonAppButtonAsTab = TRUE;
        if (IsWindows8OrGreater())
        {
            options.bRibbonBackstage = TRUE;
            options.strRibbonAppButtonText = L"File";
        }
        break;
    case ThemeLook::Office2010Black:
        options.nMDITabCloseButtonMode = 1;
        break;
    case ThemeLook::VSFlat:
        options.nMDITabCloseButtonMode = 3;
        options.bMDITabActiveBold = FALSE;
        break;
    case ThemeLook::OfficeFlat:
        options.nMDITabCloseButtonMode = 1;
        options.bMDITabActiveBold = FALSE;
        options.bMDITabLargeFont = TRUE;
        break;
    case ThemeLook::VS2026:
        options.nMDITabCloseButtonMode = 1;
        options.bMDITabActiveBold = FALSE;
        break;
    }
    // The Office 2010 looks and every flat look show the ribbon's application button as a tab.
    if (look == ThemeLook::Office2010 || look == ThemeLook::Office2010Black || look == ThemeLook::VSFlat || look == ThemeLook::OfficeFlat ||
        look == ThemeLook::VS2026)
    {
        SetRibbonTabLook(options);
    }
}

// String resources of the theme names ("description\nmenu text"), by theme number.
UINT ThemeNameStringId(int nTheme)
{
    if (nTheme >= 0 && nTheme <= 15)
        return 17348 + nTheme;
    if (nTheme >= 19 && nTheme <= 35)
        return 17364 + (nTheme - 19);
    if (nTheme >= 36 && nTheme <= 39)
        return 17416 + (nTheme - 36);
    if (nTheme >= 40 && nTheme <= 42)
        return 17430 + (nTheme - 40);
    if (nTheme >= 43 && nTheme <= 55)
        return 17467 + (nTheme - 43);
    if (nTheme == CKVXPWinApp::kSystemTheme)
        return 17504;
    return 0;
}

BOOL IsValidTheme(int nTheme)
{
    return (nTheme >= 0 && nTheme <= CKVXPWinApp::kLastTheme) || nTheme == CKVXPWinApp::kSystemTheme;
}
}  // namespace

CKVXPToolbarOptions& CKVXPToolbarOptions::operator=(const CKVXPToolbarOptions& other)
{
    if (this == &other)
        return *this;
    bSet = other.bSet;
    nToolbarsMenuCmd = other.nToolbarsMenuCmd;
    nCustomizeCmd = other.nCustomizeCmd;
    strCustomizeText = other.strCustomizeText;
    bToolbarCustomizeButton = other.bToolbarCustomizeButton;
    bToolbarGlobalOption = other.bToolbarGlobalOption;
    bMenuCustomizeEntry = other.bMenuCustomizeEntry;
    nMenuCustomizeOption = other.nMenuCustomizeOption;
    nToolbarsMenuOption = other.nToolbarsMenuOption;
    nFirstUserToolbarId = other.nFirstUserToolbarId;
    nLastUserToolbarId = other.nLastUserToolbarId;
    strUserImagesFile = other.strUserImagesFile;
    nUserImagesOption = other.nUserImagesOption;
    nCustomizeSheetOptions = other.nCustomizeSheetOptions;
    nCustomizeButtonOption = other.nCustomizeButtonOption;
    bCustomizeButtonOption = other.bCustomizeButtonOption;
    menuIds.RemoveAll();
    menuIds.AddTail(const_cast<CList<UINT, UINT>*>(&other.menuIds));
    return *this;
}

CKVXPWinApp::CKVXPWinApp(BOOL bResourceSmartUpdate)
    : CWinApp(nullptr), CKVXPWorkspace(bResourceSmartUpdate), m_mapCommandToTheme(10), m_mapThemeToClass(10),
      m_mapThemeNames(10)
{
    m_mapCommandToTheme.InitHashTable(17);
    m_mapThemeToClass.InitHashTable(17);
    m_mapThemeNames.InitHashTable(17);
    ApplyTheme(0, nullptr);
}

CKVXPWinApp::~CKVXPWinApp()
{
    delete m_pThemeMenu;
}

// Themes

int CKVXPWinApp::GetSystemModeTheme() const
{
    return GetGlobalData()->m_bDarkAppMode ? m_nDarkTheme : m_nLightTheme;
}

void CKVXPWinApp::SetSystemThemes(int nLight, int nDark, CRuntimeClass* pLightClass, CRuntimeClass* pDarkClass)
{
    const BOOL bChanged = nLight != m_nLightTheme || nDark != m_nDarkTheme || pLightClass != m_pLightThemeClass ||
                          pDarkClass != m_pDarkThemeClass;
    m_nLightTheme = nLight;
    m_nDarkTheme = nDark;
    m_pLightThemeClass = pLightClass;
    m_pDarkThemeClass = pDarkClass;
    if (bChanged && m_nTheme == kSystemTheme)
        ApplyTheme(kSystemTheme);
}

void CKVXPWinApp::CollectThemeFrames(CArray<CWnd*, CWnd*>& frames)
{
    CWnd* pMainFrame = m_pThemeFrame != nullptr && m_pThemeFrame->GetSafeHwnd() != nullptr ? m_pThemeFrame
                                                                                         : m_pMainWnd;
    if (pMainFrame != nullptr)
        frames.Add(pMainFrame);
}

void CKVXPWinApp::ApplyThemeManager(int nTheme, CRuntimeClass* pManagerClass)
{
    const ThemeRow* pRow = FindThemeRow(nTheme);
    if (pRow == nullptr)
        return;
    if (pRow->pfnSetStyle != nullptr)
        pRow->pfnSetStyle(pRow->styles[nTheme - pRow->nFirst]);
    m_pAppliedManagerClass = pManagerClass != nullptr ? pManagerClass : pRow->pClass;
    m_nAppliedTheme = nTheme;
    CKVXPVisualManager::SetDefaultManager(m_pAppliedManagerClass);
    ApplyLookOptions(pRow->look, m_themeOptions);
    if (nTheme == 0)
        CKVXPWinXPVisualManager::ThemedTabs = TRUE;
}

void CKVXPWinApp::ApplyTheme(int nTheme, CRuntimeClass* pManagerClass)
{
    ApplyThemeToFrames(nTheme, pManagerClass, FALSE);
}

BOOL CKVXPWinApp::IsThemeManagerInPlace(int nApplied, CRuntimeClass* pManagerClass) const
{
    const ThemeRow* pRow = FindThemeRow(nApplied);
    if (pRow == nullptr || nApplied != m_nAppliedTheme)
        return FALSE;
    CRuntimeClass* pClass = pManagerClass != nullptr ? pManagerClass : pRow->pClass;
    return pClass == m_pAppliedManagerClass && pClass == CKVXPVisualManager::GetDefaultManagerClass();
}

void CKVXPWinApp::ApplyThemeToFrames(int nTheme, CRuntimeClass* pManagerClass, BOOL bKeepManagerInPlace)
{
    const BOOL bOwnWaitCursor = AfxGetModuleState()->m_nWaitCursorCount == 0;
    if (bOwnWaitCursor)
        DoWaitCursor(1);

    m_nTheme = nTheme;
    int nApplied = nTheme;
    if (nTheme == kSystemTheme)
    {
        nApplied = GetSystemModeTheme();
        pManagerClass = GetGlobalData()->m_bDarkAppMode ? m_pDarkThemeClass : m_pLightThemeClass;
    }

    CArray<CWnd*, CWnd*> frames;
    CollectThemeFrames(frames);
    for (INT_PTR i = 0; i < frames.GetSize(); ++i)
    {
        if (frames[i]->GetSafeHwnd() != nullptr)
            frames[i]->LockWindowUpdate();
    }

    if (pManagerClass == nullptr)
    {
        if (!m_mapThemeToClass.Lookup(nApplied, pManagerClass))
            m_mapThemeToClass[nApplied] = nullptr;
    }
    if (!bKeepManagerInPlace || !IsThemeManagerInPlace(nApplied, pManagerClass))
    {
        m_themeOptions = CKVXPThemeFrameOptions();
        ApplyThemeManager(nApplied, pManagerClass);
    }

    for (INT_PTR i = 0; i < frames.GetSize(); ++i)
        OnApplyThemeToFrame(m_themeOptions, frames[i]);

    for (INT_PTR i = 0; i < frames.GetSize(); ++i)
    {
        CWnd* pFrame = frames[i];
        OnAfterApplyThemeToFrame(pFrame);
        if (pFrame->GetSafeHwnd() == nullptr)
            continue;
        pFrame->UnlockWindowUpdate();
        if (CFrameWnd* pFrameWnd = DYNAMIC_DOWNCAST(CFrameWnd, pFrame))
            pFrameWnd->RecalcLayout();
        pFrame->RedrawWindow(nullptr, nullptr,
            RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
    }

    CKVXPThemeSelectorComboBox::SyncAll(this);

    if (bOwnWaitCursor)
        DoWaitCursor(-1);
}

void CKVXPWinApp::AddThemeCommand(int nTheme, UINT nCmdID, BOOL bApplyNow, CRuntimeClass* pManagerClass)
{
    m_mapCommandToTheme[nCmdID] = nTheme;
    const BOOL bManager = pManagerClass != nullptr && pManagerClass->IsDerivedFrom(RUNTIME_CLASS(CKVXPVisualManager));
    m_mapThemeToClass[nTheme] = bManager ? pManagerClass : nullptr;
    if (bApplyNow)
        ApplyTheme(nTheme);
}

int CKVXPWinApp::GetThemeOfCommand(UINT nCmdID) const
{
    int nTheme = -1;
    return m_mapCommandToTheme.Lookup(nCmdID, nTheme) ? nTheme : -1;
}

// Theme menu and names

void CKVXPWinApp::EnableThemeMenu(UINT nMenuCmdID, DWORD dwThemeGroups, BOOL bSubmenus, UINT nFirstCmd, UINT nLastCmd)
{
    if (m_pThemeMenu == nullptr)
        m_pThemeMenu = new CKVXPThemeMenuBuilder(0, 0, 0xFFFFF, TRUE);
    else
        m_pThemeMenu->Reset();
    if (nFirstCmd == 0 || nLastCmd == 0)
    {
        nFirstCmd = kFirstThemeMenuCmd;
        nLastCmd = kLastThemeMenuCmd;
    }
    m_pThemeMenu->m_dwThemeGroups = dwThemeGroups;
    m_pThemeMenu->m_bSubmenus = bSubmenus;
    m_pThemeMenu->m_nFirstCmd = nFirstCmd;
    m_pThemeMenu->m_nLastCmd = nLastCmd;
    m_nThemeMenuCmd = nMenuCmdID;
}

HMENU CKVXPWinApp::GetThemeMenu(BOOL* pbSubmenus)
{
    if (m_pThemeMenu == nullptr)
        return nullptr;
    if (m_pThemeMenu->m_menu.GetSafeHmenu() == nullptr)
        m_pThemeMenu->Build();
    if (pbSubmenus != nullptr)
        *pbSubmenus = m_pThemeMenu->m_bSubmenus;
    return m_pThemeMenu->m_menu.GetSafeHmenu();
}

BOOL CKVXPWinApp::IsThemeMenuCommand(UINT nCmdID) const
{
    if (m_nThemeMenuCmd == 0)
        return FALSE;
    if (nCmdID == m_nThemeMenuCmd)
        return TRUE;
    return m_pThemeMenu != nullptr && nCmdID >= m_pThemeMenu->m_nFirstCmd && nCmdID <= m_pThemeMenu->m_nLastCmd;
}

void CKVXPWinApp::SetThemeName(int nTheme, LPCWSTR lpszName)
{
    CString strExisting;
    if (m_bLoadingDefaultNames && m_mapThemeNames.Lookup(nTheme, strExisting))
        return;
    m_mapThemeNames[nTheme] = lpszName != nullptr ? lpszName : L"";
}

void CKVXPWinApp::SetThemeName(int nTheme, UINT nStringID)
{
    CString strName;
    strName.LoadString(nStringID);
    SetThemeName(nTheme, strName);
}

void CKVXPWinApp::LoadDefaultThemeNames()
{
    if (m_mapThemeNames.GetCount() == 54)
        return;
    m_bLoadingDefaultNames = TRUE;
    for (int nTheme = 0; nTheme <= 55; ++nTheme)
    {
        if (const UINT nID = ThemeNameStringId(nTheme))
            SetThemeName(nTheme, nID);
    }
    SetThemeName(kSystemTheme, ThemeNameStringId(kSystemTheme));
    m_bLoadingDefaultNames = FALSE;
}

CString CKVXPWinApp::GetThemeMenuText(int nTheme)
{
    const CString& strText = m_mapThemeNames[nTheme];
    const int nBreak = strText.Find(L'\n');
    return nBreak < 0 ? strText : strText.Mid(nBreak + 1);
}

CString CKVXPWinApp::GetThemeDescription(int nTheme)
{
    const CString& strText = m_mapThemeNames[nTheme];
    const int nBreak = strText.Find(L'\n');
    return nBreak < 0 ? strText : strText.Left(nBreak);
}

BOOL CKVXPWinApp::SaveRecentTheme()
{
    if (!m_bSaveRecentTheme || m_mapCommandToTheme.GetCount() <= 1)
        return FALSE;
    return WriteSectionInt(m_strRecentThemeEntry, m_nTheme);
}

void CKVXPWinApp::SetToolbarOptions(const CKVXPToolbarOptions& options, BOOL /*bApplyNow*/)
{
    m_toolbarOptions = options;
    m_toolbarOptions.bSet = TRUE;
}

// Commands

BOOL CKVXPWinApp::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    const int nTheme = nID != 0 ? GetThemeOfCommand(nID) : -1;
    if (nTheme == -1)
        return CWinApp::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);

    if (nCode == static_cast<int>(CN_UPDATE_COMMAND_UI))
    {
        if (auto pCmdUI = static_cast<CCmdUI*>(pExtra))
        {
            pCmdUI->Enable(TRUE);
            pCmdUI->SetCheck(nTheme == m_nTheme);
        }
        return TRUE;
    }
    if (nCode == CN_COMMAND)
    {
        if (pHandlerInfo != nullptr)
        {
            // Only asked whether the command is handled.
            pHandlerInfo->pTarget = this;
            pHandlerInfo->pEntry = nullptr;
            return TRUE;
        }
        CWaitCursor wait;
        ApplyTheme(nTheme);
        return TRUE;
    }
    return CWinApp::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CKVXPWinApp::InitInstance()
{
    if (!CWinApp::InitInstance())
        return FALSE;
    if (m_bSetDpiAwareness)
        GetGlobalData()->SetDpiAwareness();
    if (m_bEnableAccessibilityEvents)
        GetGlobalData()->EnableAccessibility(TRUE);
    if (m_bInitContextMenuManager)
        InitContextMenuManager();
    if (m_bInitKeyboardManager)
        InitKeyboardManager();
    if (m_bInitShellManager)
        InitShellManager();
    if (m_bInitTooltipManager)
        InitTooltipManager();
    return TRUE;
}

int CKVXPWinApp::ExitInstance()
{
    SaveRecentTheme();
    m_mapCommandToTheme.RemoveAll();
    CleanUpLibraryGlobals();
    return CWinApp::ExitInstance();
}

// Workspace

BOOL CKVXPWinApp::LoadState(LPCWSTR lpszProfile, CKVXPFrameHelper* pHelper)
{
    if (pHelper != nullptr && m_toolbarOptions.nFirstUserToolbarId != 0 && m_toolbarOptions.nLastUserToolbarId != 0)
    {
        pHelper->SetUserToolbarRange(nullptr, m_toolbarOptions.nFirstUserToolbarId,
            m_toolbarOptions.nLastUserToolbarId);
    }
    if (lpszProfile != nullptr)
        m_strRegistryBase = lpszProfile;

    m_pThemeFrame = pHelper != nullptr ? pHelper->m_pFrame : nullptr;
    if (!m_bRestoringFullScreen)
    {
        if (m_bSaveRecentTheme && (m_mapCommandToTheme.GetCount() > 1 || m_pThemeMenu != nullptr))
        {
            const int nSaved = GetSectionInt(m_strRecentThemeEntry, m_nTheme);
            // A stored number that names no theme is ignored; the next save repairs it.
            ApplyThemeToFrames(IsValidTheme(nSaved) ? nSaved : m_nTheme, nullptr, TRUE);
        }
        else if (CKVXPVisualManager::GetDefaultManagerClass() == RUNTIME_CLASS(CKVXPWinXPVisualManager) &&
                 m_nTheme == 0)
        {
            ApplyThemeToFrames(0, nullptr, TRUE);
        }
    }
    m_pThemeFrame = nullptr;

    if (!CKVXPWorkspace::LoadState(lpszProfile, pHelper))
        return FALSE;

    if (pHelper != nullptr)
    {
        if (m_toolbarOptions.bSet)
            pHelper->SetToolbarOptions(m_toolbarOptions);
        pHelper->m_nThemeMenuCmd = m_nThemeMenuCmd;
    }
    return TRUE;
}

// Recent files

int CKVXPWinApp::GetRecentFileCount()
{
    return m_pRecentFileList != nullptr ? m_pRecentFileList->GetSize() : 0;
}

CString CKVXPWinApp::GetRecentFileName(int nIndex)
{
    if (m_pRecentFileList == nullptr || nIndex < 0 || nIndex >= m_pRecentFileList->GetSize())
        return CString();
    return (*m_pRecentFileList)[nIndex];
}

BOOL CKVXPWinApp::GetRecentFileDisplayName(CString& strName, int nIndex, LPCWSTR lpszCurDir, int nCurDir,
    BOOL bAtLeastName)
{
    if (m_pRecentFileList == nullptr || nIndex < 0 || nIndex >= m_pRecentFileList->GetSize())
        return FALSE;
    return m_pRecentFileList->GetDisplayName(strName, nIndex, lpszCurDir, nCurDir, bAtLeastName);
}

int AFXAPI GetRecentFileCount()
{
    CWinApp* pApp = AfxGetApp();
    if (auto pLibraryApp = DYNAMIC_DOWNCAST(CKVXPWinApp, pApp))
        return pLibraryApp->GetRecentFileCount();
    return pApp != nullptr && pApp->m_pRecentFileList != nullptr ? pApp->m_pRecentFileList->GetSize() : 0;
}

CString AFXAPI GetRecentFileName(int nIndex)
{
    CWinApp* pApp = AfxGetApp();
    if (auto pLibraryApp = DYNAMIC_DOWNCAST(CKVXPWinApp, pApp))
        return pLibraryApp->GetRecentFileName(nIndex);
    if (pApp == nullptr || pApp->m_pRecentFileList == nullptr || nIndex < 0 ||
        nIndex >= pApp->m_pRecentFileList->GetSize())
    {
        return CString();
    }
    return (*pApp->m_pRecentFileList)[nIndex];
}

BOOL AFXAPI GetRecentFileDisplayName(CString& strName, int nIndex, LPCWSTR lpszCurDir, int nCurDir,
    BOOL bAtLeastName)
{
    CWinApp* pApp = AfxGetApp();
    if (auto pLibraryApp = DYNAMIC_DOWNCAST(CKVXPWinApp, pApp))
        return pLibraryApp->GetRecentFileDisplayName(strName, nIndex, lpszCurDir, nCurDir, bAtLeastName);
    if (pApp == nullptr || pApp->m_pRecentFileList == nullptr || nIndex < 0 ||
        nIndex >= pApp->m_pRecentFileList->GetSize())
    {
        return FALSE;
    }
    return pApp->m_pRecentFileList->GetDisplayName(strName, nIndex, lpszCurDir, nCurDir, bAtLeastName);
}

// Dialog font

CKVXPOccManager::CKVXPOccManager(LPCWSTR lpszFontName) : m_strFontName(lpszFontName != nullptr ? lpszFontName : L"")
{
    m_strFontName.Trim();
}

const DLGTEMPLATE* CKVXPOccManager::PreCreateDialog(_AFX_OCC_DIALOG_INFO* pOccDialogInfo,
    const DLGTEMPLATE* pOrigTemplate)
{
    CString strFace;
    WORD nSize = 0;
    if (m_strFontName.IsEmpty() || !CDialogTemplate::GetFont(pOrigTemplate, strFace, nSize) || nSize == 0 ||
        strFace.CompareNoCase(L"MS Sans Serif") != 0)
    {
        return COccManager::PreCreateDialog(pOccDialogInfo, pOrigTemplate);
    }

    CDialogTemplate copy(pOrigTemplate);
    if (!copy.SetFont(m_strFontName, nSize))
        return COccManager::PreCreateDialog(pOccDialogInfo, pOrigTemplate);
    HGLOBAL hTemplate = copy.Detach();
    auto pTemplate = static_cast<const DLGTEMPLATE*>(::GlobalLock(hTemplate));
    const DLGTEMPLATE* pResult = COccManager::PreCreateDialog(pOccDialogInfo, pTemplate);
    // Freed by PostCreateDialog once the dialog exists.
    pOccDialogInfo->m_hNewTemplate = hTemplate;
    pOccDialogInfo->m_pNewTemplate = pTemplate;
    return pResult;
}

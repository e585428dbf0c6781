#include "mfc/mfc.h"

#include "core/LocalizationManager.h"

#include <clocale>

const UINT KVXM_AFTER_CHANGE_UI_LANGUAGE = ::RegisterWindowMessageW(L"KVXM_AFTER_CHANGE_UI_LANGUAGE");

namespace
{

const LPCTSTR g_lpszSectionNames[CKVXPLocalizationManager::nSectionCount] = {
    _T("commandLabels"), _T("ribbonPanels"), _T("ribbonCategories"), _T("ribbonContexts"), _T("ribbonOptions"),
    _T("messageStrings"), _T("controlBars"), _T("toolboxPages"), _T("toolboxItems"), _T("propertyGridItems"),
    _T("propertyGridDescriptions"), _T("propertyGridOptions"), _T("propertyGridCommands"), _T("controlValues"),
    _T("gaugeLabels"), _T("taskPaneGroups"), _T("taskPaneItems"), _T("outlookBarPages"), _T("dialogCaptions"),
    _T("contextMenuNames"), _T("winUITileNames"), _T("winUITileHeaders"), _T("winUITileDescriptions"),
    _T("customItems")};

// The section of each text kind, by index into g_lpszSectionNames.
const int g_nSectionOfKind[KVXPLocalizedKindCount] = {
    0,  // command labels
    0,  // ribbon labels share the command labels
    1, 2, 3, 4,
    5,  // messages
    5,  // status-bar panes share the messages
    6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16,
    0,  // outlook-bar buttons share the command labels
    17, 18, 19, 20, 21, 22, 23};

BOOL CALLBACK SendLanguageChange(HWND hWnd, LPARAM)
{
    ::SendMessageW(hWnd, KVXM_AFTER_CHANGE_UI_LANGUAGE, 0, 0);
    return TRUE;
}

void AnnounceToTree(HWND hWnd)
{
    SendLanguageChange(hWnd, 0);
    // EnumChildWindows already walks every level below hWnd.
    ::EnumChildWindows(hWnd, SendLanguageChange, 0);
}

BOOL CALLBACK AnnounceToTopLevel(HWND hWnd, LPARAM)
{
    AnnounceToTree(hWnd);
    return TRUE;
}

// Made while the other statics start, and reached through a function so that a static of another file
// that translates during its own start-up still finds it constructed.
CKVXPLocalizationManager& TheManager()
{
    static CKVXPLocalizationManager manager;
    return manager;
}

[[maybe_unused]] CKVXPLocalizationManager* const g_pManagerAtStart = &TheManager();

}  // namespace

CKVXPLocalizationManager* GetLocalizationManager()
{
    return &TheManager();
}

CKVXPLocalizationManager::CKVXPLocalizationManager()
{
    m_mapSections.InitHashTable(17);
    for (int i = 0; i < nSectionCount; ++i)
        m_mapSections.SetAt(g_lpszSectionNames[i], &m_mapSection[i]);
}

CKVXPLocalizationManager::~CKVXPLocalizationManager()
{
    // Virtual calls from a destructor reach this class's own Reset, which is what is wanted here.
    CKVXPLocalizationManager::Reset();
    if (m_pSavedLocale != nullptr)
    {
        if (!m_pSavedLocale->strLocale.IsEmpty())
            _wsetlocale(m_pSavedLocale->nCategory, m_pSavedLocale->strLocale);
        delete m_pSavedLocale;
        m_pSavedLocale = nullptr;
    }
}

CMapStringToString* CKVXPLocalizationManager::GetSectionMap(int nKind)
{
    if (nKind < 0 || nKind >= KVXPLocalizedKindCount)
        return nullptr;
    return FindSectionMap(g_lpszSectionNames[g_nSectionOfKind[nKind]]);
}

CMapStringToString* CKVXPLocalizationManager::FindSectionMap(LPCTSTR lpszSection)
{
    void* pMap = nullptr;
    if (lpszSection == nullptr || !m_mapSections.Lookup(lpszSection, pMap))
        return nullptr;
    return static_cast<CMapStringToString*>(pMap);
}

BOOL CKVXPLocalizationManager::TranslateText(CString& strText, int nKind, void* pContext, BOOL bOnlyWhenEnabled)
{
    if (bOnlyWhenEnabled && !m_bEnabled)
        return FALSE;
    if (strText.IsEmpty())
        return FALSE;
    // Until something is cached and with no callback there is nothing to find: spare the lookup.
    if (m_bNothingCached && m_pfnTranslate == nullptr)
        return FALSE;

    CMapStringToString* pMap = GetSectionMap(nKind);
    if (pMap != nullptr)
    {
        CString strTranslation;
        if (pMap->Lookup(strText, strTranslation))
        {
            strText = strTranslation;
            return TRUE;
        }
    }
    if (m_pfnTranslate == nullptr)
        return FALSE;

    BOOL bCache = TRUE;
    LPCWSTR lpszAnswer = m_pfnTranslate(strText, nKind, pContext, bOnlyWhenEnabled, &bCache);
    if (lpszAnswer == nullptr)
        return FALSE;
    // Copied before strText changes: the answer may point into strText or into the table itself.
    const CString strTranslation(lpszAnswer);
    if (bCache && pMap != nullptr)
    {
        pMap->SetAt(strText, strTranslation);
        m_bNothingCached = FALSE;
    }
    strText = strTranslation;
    return TRUE;
}

BOOL CKVXPLocalizationManager::LoadText(UINT nID, CString& strOut, const CString& strDefault)
{
    CString strLoaded;
    if (m_bEnabled && strLoaded.LoadString(nID))
        strOut = strLoaded;
    else
        strOut = strDefault;
    return TRUE;
}

BOOL CKVXPLocalizationManager::AddTranslation(int nKind, const CString& strText, const CString& strTranslation)
{
    CMapStringToString* pMap = GetSectionMap(nKind);
    if (pMap == nullptr || strText.IsEmpty())
        return FALSE;
    pMap->SetAt(strText, strTranslation);
    m_bNothingCached = FALSE;
    return TRUE;
}

void CKVXPLocalizationManager::RemoveAllTranslations()
{
    for (CMapStringToString& map : m_mapSection)
        map.RemoveAll();
    m_bNothingCached = TRUE;
}

BOOL CKVXPLocalizationManager::SetRunTimeLocale(int nCategory, LPCWSTR lpszLocale)
{
    if (lpszLocale == nullptr)
        return FALSE;
    // The query's answer lives in a run-time buffer that the next call overwrites: copy it first.
    const wchar_t* lpszCurrent = _wsetlocale(nCategory, nullptr);
    if (lpszCurrent == nullptr)
        return FALSE;
    const CString strPrevious(lpszCurrent);
    if (_wsetlocale(nCategory, lpszLocale) == nullptr)
        return FALSE;
    if (m_pSavedLocale == nullptr)
    {
        m_pSavedLocale = new CSavedLocale;
        m_pSavedLocale->nCategory = nCategory;
        m_pSavedLocale->strLocale = strPrevious;
    }
    return TRUE;
}

void CKVXPLocalizationManager::AnnounceLanguageChange(CWnd* pWnd)
{
    HWND hWnd = AfxGetSafeHwnd(pWnd);
    if (hWnd != nullptr)
        AnnounceToTree(hWnd);
    else if (pWnd == nullptr)
        ::EnumThreadWindows(::GetCurrentThreadId(), AnnounceToTopLevel, 0);
}

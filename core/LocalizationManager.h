// The process-wide table through which every user-interface text of the library passes before it
// is shown, so that an application can present the library in another language.
#pragma once

#include "mfc/mfc.h"

// The kind of a text, as every caller passes it; several kinds share one section.
enum CKVXPLocalizedTextKind : int
{
    KVXPLocalizedCommandLabel = 0,
    KVXPLocalizedRibbonLabel = 1,
    KVXPLocalizedRibbonPanel = 2,
    KVXPLocalizedRibbonCategory = 3,
    KVXPLocalizedRibbonContext = 4,
    KVXPLocalizedRibbonOption = 5,
    KVXPLocalizedMessage = 6,
    KVXPLocalizedStatusPane = 7,
    KVXPLocalizedPaneCaption = 8,
    KVXPLocalizedToolboxPage = 9,
    KVXPLocalizedToolboxItem = 10,
    KVXPLocalizedPropertyName = 11,
    KVXPLocalizedPropertyDescription = 12,
    KVXPLocalizedPropertyOption = 13,
    KVXPLocalizedPropertyCommand = 14,
    KVXPLocalizedControlValue = 15,
    KVXPLocalizedGaugeLabel = 16,
    KVXPLocalizedTaskPaneGroup = 17,
    KVXPLocalizedTaskPaneItem = 18,
    KVXPLocalizedOutlookBarButton = 19,
    KVXPLocalizedOutlookBarPage = 20,
    KVXPLocalizedDialogCaption = 21,
    KVXPLocalizedContextMenuName = 22,
    KVXPLocalizedTileName = 23,
    KVXPLocalizedTileHeader = 24,
    KVXPLocalizedTileDescription = 25,
    KVXPLocalizedCustomItem = 26,
    KVXPLocalizedKindCount = 27
};

// Where a text is shown; handed untouched to the application's callback.
struct CKVXPLocalizationContext
{
    UINT nID = 0;             // the text's command or resource id
    void* pOwner = nullptr;   // the object that shows the text
    int nIndex = -1;          // -1 when none
};

// Answers the translation of strText or NULL. Clearing *pbCache keeps the answer out of the table,
// so the callback is asked again next time.
typedef LPCWSTR (*KVXP_TRANSLATE_TEXT_PROC)(
    const CString& strText, int nKind, void* pContext, BOOL bOnlyWhenEnabled, BOOL* pbCache);

// Registered at start-up; the library's windows re-read their texts when they receive it.
extern const UINT KVXM_AFTER_CHANGE_UI_LANGUAGE;

class CKVXPLocalizationManager
{
public:
    enum { nSectionCount = 24 };

    CKVXPLocalizationManager();
    virtual ~CKVXPLocalizationManager();
    CKVXPLocalizationManager(const CKVXPLocalizationManager&) = delete;
    CKVXPLocalizationManager& operator=(const CKVXPLocalizationManager&) = delete;

    // Replaces strText by its translation; with bOnlyWhenEnabled nothing happens while localisation is off.
    virtual BOOL TranslateText(CString& strText, int nKind, void* pContext, BOOL bOnlyWhenEnabled);
    // The string resource nID while localisation is on and the resource exists, else strDefault. Always TRUE.
    virtual BOOL LoadText(UINT nID, CString& strOut, const CString& strDefault);
    // NULL for a kind outside the table. Pairs added here directly apply only once something has been
    // cached or a callback is set; AddTranslation has no such condition.
    CMapStringToString* GetSectionMap(int nKind);
    // The section by its name ("commandLabels", ...); NULL when there is no such section.
    CMapStringToString* FindSectionMap(LPCTSTR lpszSection);
    BOOL IsEnabled() const { return m_bEnabled; }
    virtual void Reset() {}

    // How an application switches language: set a callback and/or add translations, enable, then announce.
    void SetTranslateCallback(KVXP_TRANSLATE_TEXT_PROC pfnTranslate) { m_pfnTranslate = pfnTranslate; }
    KVXP_TRANSLATE_TEXT_PROC GetTranslateCallback() const { return m_pfnTranslate; }
    void EnableLocalization(BOOL bEnable = TRUE) { m_bEnabled = bEnable; }
    // FALSE for an empty text or a kind without a section.
    BOOL AddTranslation(int nKind, const CString& strText, const CString& strTranslation);
    // Empties every section, so the next texts are looked up afresh (as at start).
    void RemoveAllTranslations();
    // Sets the C run-time locale of nCategory; the first call remembers the locale it replaced, which is
    // put back when the manager is destroyed. FALSE when the run-time rejects the locale.
    BOOL SetRunTimeLocale(int nCategory, LPCWSTR lpszLocale);
    // Sends KVXM_AFTER_CHANGE_UI_LANGUAGE to pWnd and all its descendants; with NULL, to every
    // top-level window of the calling thread and all their descendants.
    static void AnnounceLanguageChange(CWnd* pWnd = nullptr);

protected:
    struct CSavedLocale
    {
        int nCategory = 0;
        CString strLocale;
    };

    int m_nReserved = 0;
    KVXP_TRANSLATE_TEXT_PROC m_pfnTranslate = nullptr;
    CMapStringToString m_mapSection[nSectionCount];
    CMapStringToPtr m_mapSections;
    BOOL m_bNothingCached = TRUE;
    BOOL m_bEnabled = FALSE;
    CString m_strReserved1;
    CString m_strReserved2;
    CString m_strReserved3;
    CSavedLocale* m_pSavedLocale = nullptr;
};

CKVXPLocalizationManager* GetLocalizationManager();

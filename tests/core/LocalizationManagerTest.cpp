#include "mfc/mfc.h"

#include "core/LocalizationManager.h"

#include <gtest/gtest.h>

#include <clocale>
#include <set>

namespace
{

// What the test callback was asked and how it answers.
struct CCallbackScript
{
    int nCalls = 0;
    CString strLastText;
    int nLastKind = -100;
    void* pLastContext = nullptr;
    BOOL bLastOnlyWhenEnabled = -1;
    BOOL bCacheOnEntry = -1;
    BOOL bForbidCache = FALSE;
    BOOL bAnswerNull = FALSE;
    BOOL bAnswerSameText = FALSE;
    CString strAnswer;
};

CCallbackScript g_script;

LPCWSTR ScriptedTranslate(const CString& strText, int nKind, void* pContext, BOOL bOnlyWhenEnabled, BOOL* pbCache)
{
    ++g_script.nCalls;
    g_script.strLastText = strText;
    g_script.nLastKind = nKind;
    g_script.pLastContext = pContext;
    g_script.bLastOnlyWhenEnabled = bOnlyWhenEnabled;
    g_script.bCacheOnEntry = *pbCache;
    if (g_script.bForbidCache)
        *pbCache = FALSE;
    if (g_script.bAnswerNull)
        return nullptr;
    if (g_script.bAnswerSameText)
        return strText.GetString();
    return g_script.strAnswer.GetString();
}

class LocalizationManagerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_pManager = GetLocalizationManager();
        ASSERT_NE(m_pManager, nullptr);
        g_script = CCallbackScript();
    }
    void TearDown() override
    {
        m_pManager->SetTranslateCallback(nullptr);
        m_pManager->EnableLocalization(FALSE);
        m_pManager->RemoveAllTranslations();
        g_script = CCallbackScript();
    }

    // Translates a copy of the text; returns the text as it came back.
    CString Translate(LPCTSTR lpszText, int nKind, BOOL* pbReplaced = nullptr, BOOL bOnlyWhenEnabled = FALSE)
    {
        CString strText(lpszText);
        const BOOL bReplaced = m_pManager->TranslateText(strText, nKind, nullptr, bOnlyWhenEnabled);
        if (pbReplaced != nullptr)
            *pbReplaced = bReplaced;
        return strText;
    }

    CKVXPLocalizationManager* m_pManager = nullptr;
};

TEST_F(LocalizationManagerTest, GetLocalizationManagerAnswersOneInstance)
{
    EXPECT_EQ(GetLocalizationManager(), m_pManager);
    EXPECT_FALSE(m_pManager->IsEnabled());
    EXPECT_EQ(m_pManager->GetTranslateCallback(), nullptr);
}

TEST_F(LocalizationManagerTest, EveryKindUsesItsSection)
{
    const struct
    {
        int nKind;
        LPCTSTR lpszSection;
    } cases[] = {
        {0, _T("commandLabels")}, {1, _T("commandLabels")}, {2, _T("ribbonPanels")}, {3, _T("ribbonCategories")},
        {4, _T("ribbonContexts")}, {5, _T("ribbonOptions")}, {6, _T("messageStrings")}, {7, _T("messageStrings")},
        {8, _T("controlBars")}, {9, _T("toolboxPages")}, {10, _T("toolboxItems")}, {11, _T("propertyGridItems")},
        {12, _T("propertyGridDescriptions")}, {13, _T("propertyGridOptions")}, {14, _T("propertyGridCommands")},
        {15, _T("controlValues")}, {16, _T("gaugeLabels")}, {17, _T("taskPaneGroups")}, {18, _T("taskPaneItems")},
        {19, _T("commandLabels")}, {20, _T("outlookBarPages")}, {21, _T("dialogCaptions")},
        {22, _T("contextMenuNames")}, {23, _T("winUITileNames")}, {24, _T("winUITileHeaders")},
        {25, _T("winUITileDescriptions")}, {26, _T("customItems")},
    };
    std::set<CMapStringToString*> maps;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.nKind);
        CMapStringToString* pMap = m_pManager->GetSectionMap(c.nKind);
        ASSERT_NE(pMap, nullptr);
        EXPECT_EQ(pMap, m_pManager->FindSectionMap(c.lpszSection));
        maps.insert(pMap);
    }
    // 27 kinds, of which three share the command labels and two the messages.
    EXPECT_EQ(maps.size(), static_cast<size_t>(CKVXPLocalizationManager::nSectionCount));
}

TEST_F(LocalizationManagerTest, KindsOutsideTheTableAndUnknownNamesHaveNoMap)
{
    for (int nKind : {-1, 27, 28, 1000})
    {
        SCOPED_TRACE(nKind);
        EXPECT_EQ(m_pManager->GetSectionMap(nKind), nullptr);
        EXPECT_FALSE(m_pManager->AddTranslation(nKind, _T("Open"), _T("Öffnen")));
    }
    EXPECT_EQ(m_pManager->FindSectionMap(_T("CommandLabels")), nullptr);
    EXPECT_EQ(m_pManager->FindSectionMap(_T("")), nullptr);
    EXPECT_EQ(m_pManager->FindSectionMap(nullptr), nullptr);
}

TEST_F(LocalizationManagerTest, WithoutCallbackAndNothingCachedTextsStayAsTheyAre)
{
    for (int nKind = 0; nKind < KVXPLocalizedKindCount; ++nKind)
        m_pManager->GetSectionMap(nKind)->SetAt(_T("Close"), _T("Schließen"));
    for (int nKind = 0; nKind < KVXPLocalizedKindCount; ++nKind)
    {
        SCOPED_TRACE(nKind);
        BOOL bReplaced = TRUE;
        EXPECT_EQ(Translate(_T("Close"), nKind, &bReplaced), CString(_T("Close")));
        EXPECT_FALSE(bReplaced);
    }
}

TEST_F(LocalizationManagerTest, AddedTranslationReplacesTextsOfItsSectionOnly)
{
    ASSERT_TRUE(m_pManager->AddTranslation(KVXPLocalizedRibbonLabel, _T("Paste"), _T("Einfügen")));
    ASSERT_TRUE(m_pManager->AddTranslation(KVXPLocalizedStatusPane, _T("Ready"), _T("Bereit")));
    const struct
    {
        int nKind;
        LPCTSTR lpszText;
        BOOL bReplaced;
        LPCTSTR lpszResult;
    } cases[] = {
        {KVXPLocalizedCommandLabel, _T("Paste"), TRUE, _T("Einfügen")},
        {KVXPLocalizedRibbonLabel, _T("Paste"), TRUE, _T("Einfügen")},
        {KVXPLocalizedOutlookBarButton, _T("Paste"), TRUE, _T("Einfügen")},
        {KVXPLocalizedRibbonPanel, _T("Paste"), FALSE, _T("Paste")},
        {KVXPLocalizedCommandLabel, _T("paste"), FALSE, _T("paste")},
        {KVXPLocalizedMessage, _T("Ready"), TRUE, _T("Bereit")},
        {KVXPLocalizedPaneCaption, _T("Ready"), FALSE, _T("Ready")},
        {27, _T("Paste"), FALSE, _T("Paste")},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.nKind << " " << CStringA(c.lpszText).GetString());
        BOOL bReplaced = !c.bReplaced;
        EXPECT_EQ(Translate(c.lpszText, c.nKind, &bReplaced), CString(c.lpszResult));
        EXPECT_EQ(bReplaced, c.bReplaced);
    }
}

TEST_F(LocalizationManagerTest, RemoveAllTranslationsEmptiesEverySection)
{
    ASSERT_TRUE(m_pManager->AddTranslation(KVXPLocalizedTileName, _T("Mail"), _T("Post")));
    ASSERT_EQ(Translate(_T("Mail"), KVXPLocalizedTileName), CString(_T("Post")));
    m_pManager->RemoveAllTranslations();
    for (int nKind = 0; nKind < KVXPLocalizedKindCount; ++nKind)
        EXPECT_EQ(m_pManager->GetSectionMap(nKind)->GetCount(), 0);
    EXPECT_EQ(Translate(_T("Mail"), KVXPLocalizedTileName), CString(_T("Mail")));
}

TEST_F(LocalizationManagerTest, CallbackIsAskedWithTheCallersArguments)
{
    m_pManager->SetTranslateCallback(ScriptedTranslate);
    m_pManager->EnableLocalization(TRUE);
    g_script.strAnswer = _T("Eigenschaften");
    CKVXPLocalizationContext context;
    context.nID = 32771;
    CString strText(_T("Properties"));
    EXPECT_TRUE(m_pManager->TranslateText(strText, KVXPLocalizedPaneCaption, &context, TRUE));
    EXPECT_EQ(strText, CString(_T("Eigenschaften")));
    EXPECT_EQ(g_script.nCalls, 1);
    EXPECT_EQ(g_script.strLastText, CString(_T("Properties")));
    EXPECT_EQ(g_script.nLastKind, KVXPLocalizedPaneCaption);
    EXPECT_EQ(g_script.pLastContext, &context);
    EXPECT_TRUE(g_script.bLastOnlyWhenEnabled);
    EXPECT_TRUE(g_script.bCacheOnEntry);
}

TEST_F(LocalizationManagerTest, CachedAnswerServesEveryKindOfTheSection)
{
    m_pManager->SetTranslateCallback(ScriptedTranslate);
    g_script.strAnswer = _T("Kopieren");
    EXPECT_EQ(Translate(_T("Copy"), KVXPLocalizedRibbonLabel), CString(_T("Kopieren")));
    ASSERT_EQ(g_script.nCalls, 1);
    CString strCached;
    EXPECT_TRUE(m_pManager->GetSectionMap(KVXPLocalizedCommandLabel)->Lookup(_T("Copy"), strCached));
    EXPECT_EQ(strCached, CString(_T("Kopieren")));

    g_script.strAnswer = _T("not asked");
    for (int nKind : {KVXPLocalizedCommandLabel, KVXPLocalizedRibbonLabel, KVXPLocalizedOutlookBarButton})
    {
        SCOPED_TRACE(nKind);
        BOOL bReplaced = FALSE;
        EXPECT_EQ(Translate(_T("Copy"), nKind, &bReplaced), CString(_T("Kopieren")));
        EXPECT_TRUE(bReplaced);
    }
    EXPECT_EQ(g_script.nCalls, 1);

    // Once something is cached the table is searched even without a callback.
    m_pManager->SetTranslateCallback(nullptr);
    EXPECT_EQ(Translate(_T("Copy"), KVXPLocalizedCommandLabel), CString(_T("Kopieren")));
}

TEST_F(LocalizationManagerTest, AnswersKeptOutOfTheTableAreAskedForAgain)
{
    m_pManager->SetTranslateCallback(ScriptedTranslate);
    g_script.strAnswer = _T("Suchen");
    const struct
    {
        int nKind;
        BOOL bForbidCache;
    } cases[] = {
        {KVXPLocalizedCommandLabel, TRUE},  // the callback clears the cache flag
        {KVXPLocalizedKindCount, FALSE},    // no section to cache in
        {100, FALSE},
        {-1, FALSE},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.nKind);
        g_script.nCalls = 0;
        g_script.bForbidCache = c.bForbidCache;
        for (int nPass = 0; nPass < 2; ++nPass)
        {
            BOOL bReplaced = FALSE;
            EXPECT_EQ(Translate(_T("Find"), c.nKind, &bReplaced), CString(_T("Suchen")));
            EXPECT_TRUE(bReplaced);
        }
        EXPECT_EQ(g_script.nCalls, 2);
        EXPECT_EQ(g_script.nLastKind, c.nKind);
    }
    for (int nKind = 0; nKind < KVXPLocalizedKindCount; ++nKind)
        EXPECT_EQ(m_pManager->GetSectionMap(nKind)->GetCount(), 0);
}

TEST_F(LocalizationManagerTest, NullAnswerLeavesTheTextAndCachesNothing)
{
    m_pManager->SetTranslateCallback(ScriptedTranslate);
    g_script.bAnswerNull = TRUE;
    BOOL bReplaced = TRUE;
    EXPECT_EQ(Translate(_T("Help"), KVXPLocalizedMessage, &bReplaced), CString(_T("Help")));
    EXPECT_FALSE(bReplaced);
    EXPECT_EQ(m_pManager->GetSectionMap(KVXPLocalizedMessage)->GetCount(), 0);
    EXPECT_EQ(Translate(_T("Help"), KVXPLocalizedMessage), CString(_T("Help")));
    EXPECT_EQ(g_script.nCalls, 2);
}

TEST_F(LocalizationManagerTest, AnswerPointingIntoTheTextItselfIsKept)
{
    m_pManager->SetTranslateCallback(ScriptedTranslate);
    g_script.bAnswerSameText = TRUE;
    BOOL bReplaced = FALSE;
    EXPECT_EQ(Translate(_T("Zoom"), KVXPLocalizedControlValue, &bReplaced), CString(_T("Zoom")));
    EXPECT_TRUE(bReplaced);
    CString strCached;
    EXPECT_TRUE(m_pManager->GetSectionMap(KVXPLocalizedControlValue)->Lookup(_T("Zoom"), strCached));
    EXPECT_EQ(strCached, CString(_T("Zoom")));
}

TEST_F(LocalizationManagerTest, EmptyTextIsNeverOffered)
{
    m_pManager->SetTranslateCallback(ScriptedTranslate);
    m_pManager->EnableLocalization(TRUE);
    g_script.strAnswer = _T("something");
    BOOL bReplaced = TRUE;
    EXPECT_EQ(Translate(_T(""), KVXPLocalizedCommandLabel, &bReplaced), CString());
    EXPECT_FALSE(bReplaced);
    EXPECT_EQ(g_script.nCalls, 0);
}

TEST_F(LocalizationManagerTest, OnlyWhenEnabledFollowsTheSwitch)
{
    m_pManager->SetTranslateCallback(ScriptedTranslate);
    g_script.strAnswer = _T("Ansicht");
    g_script.bForbidCache = TRUE;
    const struct
    {
        BOOL bEnabled;
        BOOL bOnlyWhenEnabled;
        BOOL bReplaced;
    } cases[] = {
        {FALSE, FALSE, TRUE},
        {FALSE, TRUE, FALSE},
        {TRUE, FALSE, TRUE},
        {TRUE, TRUE, TRUE},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.bEnabled << " " << c.bOnlyWhenEnabled);
        m_pManager->EnableLocalization(c.bEnabled);
        EXPECT_EQ(m_pManager->IsEnabled(), c.bEnabled);
        g_script.nCalls = 0;
        BOOL bReplaced = !c.bReplaced;
        EXPECT_EQ(Translate(_T("View"), KVXPLocalizedRibbonCategory, &bReplaced, c.bOnlyWhenEnabled),
            CString(c.bReplaced ? _T("Ansicht") : _T("View")));
        EXPECT_EQ(bReplaced, c.bReplaced);
        EXPECT_EQ(g_script.nCalls, c.bReplaced ? 1 : 0);
    }
}

BOOL CALLBACK FirstStringBlock(HMODULE, LPCWSTR, LPWSTR lpszName, LONG_PTR lParam)
{
    if (!IS_INTRESOURCE(lpszName))
        return TRUE;
    *reinterpret_cast<UINT*>(lParam) = static_cast<UINT>(reinterpret_cast<UINT_PTR>(lpszName));
    return FALSE;
}

// The first non-empty string of a module that every process has loaded.
BOOL FindSystemString(HINSTANCE& hModule, UINT& nID, CString& strText)
{
    hModule = ::GetModuleHandleW(L"user32.dll");
    if (hModule == nullptr)
        return FALSE;
    UINT nBlock = 0;
    ::EnumResourceNamesW(hModule, RT_STRING, FirstStringBlock,
        reinterpret_cast<LONG_PTR>(&nBlock));
    if (nBlock == 0)
        return FALSE;
    for (UINT nCandidate = (nBlock - 1) * 16; nCandidate < nBlock * 16; ++nCandidate)
    {
        if (strText.LoadString(hModule, nCandidate) && !strText.IsEmpty())
        {
            nID = nCandidate;
            return TRUE;
        }
    }
    return FALSE;
}

TEST_F(LocalizationManagerTest, LoadTextReadsResourcesOnlyWhenEnabled)
{
    HINSTANCE hModule = nullptr;
    UINT nID = 0;
    CString strResource;
    ASSERT_TRUE(FindSystemString(hModule, nID, strResource));
    const HINSTANCE hPrevious = AfxGetResourceHandle();
    AfxSetResourceHandle(hModule);

    const CString strDefault(_T("default text"));
    const struct
    {
        BOOL bEnabled;
        BOOL bExisting;
        BOOL bGetsResource;
    } cases[] = {
        {FALSE, TRUE, FALSE},
        {FALSE, FALSE, FALSE},
        {TRUE, TRUE, TRUE},
        {TRUE, FALSE, FALSE},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.bEnabled << " " << c.bExisting);
        m_pManager->EnableLocalization(c.bEnabled);
        CString strOut(_T("previous"));
        EXPECT_TRUE(m_pManager->LoadText(c.bExisting ? nID : 0xFFF0, strOut, strDefault));
        EXPECT_EQ(strOut, c.bGetsResource ? strResource : strDefault);
    }

    // The default may be the output string itself.
    CString strBoth(_T("kept"));
    EXPECT_TRUE(m_pManager->LoadText(0xFFF0, strBoth, strBoth));
    EXPECT_EQ(strBoth, CString(_T("kept")));

    AfxSetResourceHandle(hPrevious);
}

TEST(LocalizationManagerInstanceTest, FreshManagerHoldsEverySectionEmpty)
{
    CKVXPLocalizationManager manager;
    EXPECT_FALSE(manager.IsEnabled());
    EXPECT_EQ(manager.GetTranslateCallback(), nullptr);
    for (int nKind = 0; nKind < KVXPLocalizedKindCount; ++nKind)
    {
        ASSERT_NE(manager.GetSectionMap(nKind), nullptr);
        EXPECT_EQ(manager.GetSectionMap(nKind)->GetCount(), 0);
        EXPECT_NE(manager.GetSectionMap(nKind), GetLocalizationManager()->GetSectionMap(nKind));
    }
}

TEST(LocalizationManagerInstanceTest, DestructionPutsBackTheReplacedRunTimeLocale)
{
    const CString strBefore(_wsetlocale(LC_COLLATE, nullptr));
    CString strDuring;
    {
        CKVXPLocalizationManager manager;
        EXPECT_FALSE(manager.SetRunTimeLocale(LC_COLLATE, L"no such locale at all"));
        EXPECT_FALSE(manager.SetRunTimeLocale(LC_COLLATE, nullptr));
        EXPECT_EQ(CString(_wsetlocale(LC_COLLATE, nullptr)), strBefore);
        ASSERT_TRUE(manager.SetRunTimeLocale(LC_COLLATE, strBefore == _T("C") ? L"" : L"C"));
        ASSERT_TRUE(manager.SetRunTimeLocale(LC_COLLATE, L"C"));
        strDuring = _wsetlocale(LC_COLLATE, nullptr);
    }
    EXPECT_EQ(strDuring, CString(_T("C")));
    EXPECT_EQ(CString(_wsetlocale(LC_COLLATE, nullptr)), strBefore);
}

TEST(LocalizationManagerMessageTest, MessageIsRegisteredByItsName)
{
    EXPECT_GE(KVXM_AFTER_CHANGE_UI_LANGUAGE, 0xC000u);
    EXPECT_EQ(KVXM_AFTER_CHANGE_UI_LANGUAGE, ::RegisterWindowMessageW(L"KVXM_AFTER_CHANGE_UI_LANGUAGE"));
}

// Re-reads its caption through the table when the language changes, as the library's windows do.
class CLanguageProbeWnd : public CWnd
{
public:
    int m_nChanges = 0;
    CString m_strSource;

protected:
    afx_msg LRESULT OnAfterChangeLanguage(WPARAM, LPARAM)
    {
        ++m_nChanges;
        CString strText = m_strSource;
        GetLocalizationManager()->TranslateText(strText, KVXPLocalizedPaneCaption, nullptr, TRUE);
        SetWindowText(strText);
        return 0;
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CLanguageProbeWnd, CWnd)
    ON_REGISTERED_MESSAGE(KVXM_AFTER_CHANGE_UI_LANGUAGE, OnAfterChangeLanguage)
END_MESSAGE_MAP()

class LocalizationAnnounceTest : public testing::Test
{
protected:
    void SetUp() override
    {
        for (CLanguageProbeWnd* pTop : {&m_top, &m_otherTop})
        {
            pTop->m_strSource = _T("Output");
            ASSERT_TRUE(pTop->CreateEx(0, AfxRegisterWndClass(0), _T("Output"), WS_OVERLAPPEDWINDOW, 10, 10, 300,
                200, nullptr, nullptr));
        }
        m_child.m_strSource = _T("Output");
        m_grandChild.m_strSource = _T("Output");
        ASSERT_TRUE(m_child.Create(nullptr, _T("Output"), WS_CHILD, CRect(0, 0, 50, 50), &m_top, 11));
        ASSERT_TRUE(m_grandChild.Create(nullptr, _T("Output"), WS_CHILD, CRect(0, 0, 10, 10), &m_child, 12));
    }
    void TearDown() override
    {
        for (CLanguageProbeWnd* pWnd : {&m_grandChild, &m_child, &m_top, &m_otherTop})
        {
            if (pWnd->m_hWnd != nullptr)
                pWnd->DestroyWindow();
        }
        AfxDeleteTempMaps();
        CKVXPLocalizationManager* pManager = GetLocalizationManager();
        pManager->EnableLocalization(FALSE);
        pManager->RemoveAllTranslations();
    }

    static CString TextOf(CWnd& wnd)
    {
        CString strText;
        wnd.GetWindowText(strText);
        return strText;
    }

    CLanguageProbeWnd m_top;
    CLanguageProbeWnd m_otherTop;
    CLanguageProbeWnd m_child;
    CLanguageProbeWnd m_grandChild;
};

TEST_F(LocalizationAnnounceTest, WindowAndAllItsDescendantsRereadTheirTexts)
{
    CKVXPLocalizationManager* pManager = GetLocalizationManager();
    ASSERT_TRUE(pManager->AddTranslation(KVXPLocalizedPaneCaption, _T("Output"), _T("Ausgabe")));
    pManager->EnableLocalization(TRUE);

    CKVXPLocalizationManager::AnnounceLanguageChange(&m_top);

    for (CLanguageProbeWnd* pWnd : {&m_top, &m_child, &m_grandChild})
    {
        EXPECT_EQ(pWnd->m_nChanges, 1);
        EXPECT_EQ(TextOf(*pWnd), CString(_T("Ausgabe")));
    }
    EXPECT_EQ(m_otherTop.m_nChanges, 0);
    EXPECT_EQ(TextOf(m_otherTop), CString(_T("Output")));
}

TEST_F(LocalizationAnnounceTest, WithoutWindowEveryWindowOfTheThreadHearsIt)
{
    CKVXPLocalizationManager::AnnounceLanguageChange();
    for (CLanguageProbeWnd* pWnd : {&m_top, &m_otherTop, &m_child, &m_grandChild})
    {
        EXPECT_EQ(pWnd->m_nChanges, 1);
        // Localisation is off, so the windows keep their source texts.
        EXPECT_EQ(TextOf(*pWnd), CString(_T("Output")));
    }
}

TEST_F(LocalizationAnnounceTest, WindowWithoutHandleHearsNothing)
{
    CLanguageProbeWnd unattached;
    CKVXPLocalizationManager::AnnounceLanguageChange(&unattached);
    for (CLanguageProbeWnd* pWnd : {&m_top, &m_otherTop, &m_child, &m_grandChild, &unattached})
        EXPECT_EQ(pWnd->m_nChanges, 0);
}

}  // namespace

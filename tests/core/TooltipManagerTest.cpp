#include "mfc/mfc.h"
#include <gtest/gtest.h>

#include "core/GlobalData.h"
#include "core/TooltipManager.h"

#include <memory>
#include <vector>

namespace
{
// A tooltip control class an application registers for a kind.
// It records the titles its window is given.
class CTestTipCtrl : public CToolTipCtrl
{
    DECLARE_DYNCREATE(CTestTipCtrl)
public:
    struct Title
    {
        WPARAM nIcon;
        CString strText;
        bool operator==(const Title&) const = default;
    };
    std::vector<Title> m_titles;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == TTM_SETTITLEW)
            m_titles.push_back({wParam, reinterpret_cast<LPCWSTR>(lParam)});
        return CToolTipCtrl::WindowProc(message, wParam, lParam);
    }
};
IMPLEMENT_DYNCREATE(CTestTipCtrl, CToolTipCtrl)

// A creatable class that is no tooltip control.
class CTestNotATip : public CObject
{
    DECLARE_DYNCREATE(CTestNotATip)
};
IMPLEMENT_DYNCREATE(CTestNotATip, CObject)

// The windows that received an announcement, in the order they received it.
std::vector<HWND> g_updateLog;

// Owns tooltips as the library's windows do and records the update announcements it receives.
class CTipOwnerWnd : public CWnd
{
public:
    std::vector<WPARAM> m_updates;
    // When set, the window answers its first announcement by dropping its tooltip.
    CToolTipCtrl** m_ppTipToDrop = nullptr;

protected:
    afx_msg LRESULT OnUpdateToolTips(WPARAM wParam, LPARAM lParam)
    {
        EXPECT_EQ(lParam, 0);
        m_updates.push_back(wParam);
        g_updateLog.push_back(m_hWnd);
        if (m_ppTipToDrop != nullptr)
        {
            CKVXPTooltipManager::DeleteToolTip(*m_ppTipToDrop);
            m_ppTipToDrop = nullptr;
        }
        return 0;
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTipOwnerWnd, CWnd)
    ON_REGISTERED_MESSAGE(KVXM_UPDATETOOLTIPS, OnUpdateToolTips)
END_MESSAGE_MAP()

class TooltipManagerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(GetTooltipManager(), nullptr);
        for (CTipOwnerWnd* pWnd : {&m_owner, &m_other})
        {
            ASSERT_TRUE(pWnd->CreateEx(0, AfxRegisterWndClass(0), _T("Owner"), WS_OVERLAPPEDWINDOW, 10, 10, 300,
                200, nullptr, nullptr));
        }
    }
    void TearDown() override
    {
        for (CToolTipCtrl*& pTip : m_tips)
            CKVXPTooltipManager::DeleteToolTip(pTip);
        for (CTipOwnerWnd* pWnd : {&m_owner, &m_other})
        {
            if (pWnd->m_hWnd != nullptr)
                pWnd->DestroyWindow();
        }
        m_pManager.reset();
        AfxDeleteTempMaps();
    }

    void MakeManager() { m_pManager = std::make_unique<CKVXPTooltipManager>(); }

    // Runs SetTooltipText and returns the text it handed over, freeing the buffer as callers do.
    static CString TextFor(CToolTipCtrl* pTip, UINT nKind, LPCWSTR lpszLabel, LPCWSTR lpszDescription)
    {
        TOOLINFO info = {};
        info.cbSize = sizeof(info);
        CKVXPTooltipManager::SetTooltipText(&info, pTip, nKind, lpszLabel, lpszDescription);
        const CString strText = info.lpszText != nullptr ? info.lpszText : L"<none>";
        delete[] info.lpszText;
        return strText;
    }

    std::unique_ptr<CKVXPTooltipManager> m_pManager;
    CTipOwnerWnd m_owner;
    CTipOwnerWnd m_other;
    CToolTipCtrl* m_tips[3] = {};
};

TEST(TooltipManagerMessageTest, MessageIsRegisteredByItsName)
{
    EXPECT_GE(KVXM_UPDATETOOLTIPS, 0xC000u);
    EXPECT_EQ(KVXM_UPDATETOOLTIPS, ::RegisterWindowMessageW(L"KVXM_UPDATETOOLTIPS"));
}

TEST(TooltipManagerParamsTest, RecordDefaultsAndBaseThemeLook)
{
    const CKVXPToolTipParams params;
    EXPECT_FALSE(params.m_bBalloonTooltip);
    EXPECT_TRUE(params.m_bDrawIcon);
    EXPECT_TRUE(params.m_bDrawDescription);
    EXPECT_EQ(params.m_nMaxDescrWidth, 200);
    EXPECT_TRUE(params.m_bBoldLabel);
    EXPECT_EQ(params.m_clrFill, static_cast<COLORREF>(-1));
    EXPECT_EQ(params.m_nGradientAngle, -1);
    EXPECT_FALSE(params.m_bVisualManagerStyle);
    EXPECT_FALSE(params.m_bDpiScaling);

    CKVXPToolTipParams look;
    look.m_bBalloonTooltip = TRUE;
    look.m_bDpiScaling = TRUE;
    CKVXPToolTipParams::GetVisualManagerParams(look, KVXPTooltipKindToolbar);
    EXPECT_FALSE(look.m_bBalloonTooltip);
    EXPECT_TRUE(look.m_bDrawIcon);
    EXPECT_TRUE(look.m_bDrawDescription);
    EXPECT_EQ(look.m_nMaxDescrWidth, 200);
    EXPECT_FALSE(look.m_bBoldLabel);
    EXPECT_EQ(look.m_clrText, static_cast<COLORREF>(-1));
    EXPECT_FALSE(look.m_bDpiScaling);
}

TEST(TooltipManagerKindTest, OnlySingleKindsHaveAnIndex)
{
    const struct
    {
        UINT nKind;
        int nIndex;
    } cases[] = {{0x0001, 0}, {0x0002, 1}, {0x0800, 11}, {0x2000, 13}, {0, -1}, {3, -1}, {0x4000, -1},
        {0xFFFF, -1}, {0x80000000, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(CKVXPTooltipManager::KindToIndex(c.nKind), c.nIndex) << std::hex << c.nKind;
}

TEST_F(TooltipManagerTest, ManagerIsTheGlobalOneForItsLifetime)
{
    MakeManager();
    EXPECT_EQ(GetTooltipManager(), m_pManager.get());
    m_pManager.reset();
    EXPECT_EQ(GetTooltipManager(), nullptr);
}

TEST_F(TooltipManagerTest, WithoutManagerCreatesActivePlainControlForTheOwner)
{
    ASSERT_TRUE(CKVXPTooltipManager::CreateToolTip(m_tips[0], &m_owner, KVXPTooltipKindToolbar));
    ASSERT_NE(m_tips[0], nullptr);
    EXPECT_EQ(m_tips[0]->GetRuntimeClass(), RUNTIME_CLASS(CToolTipCtrl));
    ASSERT_TRUE(::IsWindow(m_tips[0]->GetSafeHwnd()));
    const DWORD dwStyle = m_tips[0]->GetStyle();
    EXPECT_EQ(dwStyle & (TTS_ALWAYSTIP | TTS_NOPREFIX), static_cast<DWORD>(TTS_ALWAYSTIP | TTS_NOPREFIX));
    EXPECT_EQ(::GetWindow(m_tips[0]->GetSafeHwnd(), GW_OWNER), m_owner.m_hWnd);
    EXPECT_EQ(m_tips[0]->GetOwner(), &m_owner);
    EXPECT_EQ(m_tips[0]->GetExStyle() & WS_EX_LAYOUTRTL, 0u);

    // A tool of an active control shows on demand.
    CRect rcClient;
    m_owner.GetClientRect(rcClient);
    ASSERT_TRUE(m_tips[0]->AddTool(&m_owner, _T("Tip"), rcClient, 1));
    EXPECT_EQ(m_tips[0]->GetToolCount(), 1);
}

TEST_F(TooltipManagerTest, ValueThatIsNotOneKindLeavesTheControlInPlace)
{
    for (BOOL bManager : {FALSE, TRUE})
    {
        if (bManager)
            MakeManager();
        CKVXPTooltipManager::DeleteToolTip(m_tips[0]);
        ASSERT_TRUE(CKVXPTooltipManager::CreateToolTip(m_tips[0], &m_owner, KVXPTooltipKindDefault));
        CToolTipCtrl* const pOld = m_tips[0];
        const HWND hWndOld = pOld->GetSafeHwnd();
        for (UINT nKind : {0u, 3u, 0x4000u, 0x2001u, 0xFFFFu})
        {
            EXPECT_FALSE(CKVXPTooltipManager::CreateToolTip(m_tips[0], &m_owner, nKind)) << nKind;
            EXPECT_EQ(m_tips[0], pOld);
            EXPECT_TRUE(::IsWindow(hWndOld));
        }
    }
}

TEST_F(TooltipManagerTest, NewRequestReplacesTheOldControl)
{
    ASSERT_TRUE(CKVXPTooltipManager::CreateToolTip(m_tips[0], &m_owner, KVXPTooltipKindTab));
    const HWND hWndOld = m_tips[0]->GetSafeHwnd();
    ASSERT_TRUE(CKVXPTooltipManager::CreateToolTip(m_tips[0], &m_owner, KVXPTooltipKindTab));
    EXPECT_FALSE(::IsWindow(hWndOld));
    EXPECT_TRUE(::IsWindow(m_tips[0]->GetSafeHwnd()));
}

TEST_F(TooltipManagerTest, RegisteredClassIsCreatedForItsKindsOnly)
{
    MakeManager();
    m_pManager->SetTooltipParams(KVXPTooltipKindToolbar | KVXPTooltipKindCustom, RUNTIME_CLASS(CTestTipCtrl));
    EXPECT_EQ(m_pManager->GetKindClass(KVXPTooltipKindCustom), RUNTIME_CLASS(CTestTipCtrl));

    const struct
    {
        UINT nKind;
        CRuntimeClass* pExpected;
    } cases[] = {{KVXPTooltipKindToolbar, RUNTIME_CLASS(CTestTipCtrl)},
        {KVXPTooltipKindCustom, RUNTIME_CLASS(CTestTipCtrl)}, {KVXPTooltipKindGrid, RUNTIME_CLASS(CToolTipCtrl)}};
    for (const auto& c : cases)
    {
        ASSERT_TRUE(CKVXPTooltipManager::CreateToolTip(m_tips[0], &m_owner, c.nKind)) << c.nKind;
        EXPECT_EQ(m_tips[0]->GetRuntimeClass(), c.pExpected) << c.nKind;
        EXPECT_TRUE(::IsWindow(m_tips[0]->GetSafeHwnd()));
    }

    // Without a manager the registration no longer applies.
    CKVXPTooltipManager::DeleteToolTip(m_tips[0]);
    m_pManager.reset();
    ASSERT_TRUE(CKVXPTooltipManager::CreateToolTip(m_tips[0], &m_owner, KVXPTooltipKindToolbar));
    EXPECT_EQ(m_tips[0]->GetRuntimeClass(), RUNTIME_CLASS(CToolTipCtrl));
}

TEST_F(TooltipManagerTest, ClassThatIsNoTooltipMakesItsKindFail)
{
    MakeManager();
    m_pManager->SetTooltipParams(KVXPTooltipKindGantt, RUNTIME_CLASS(CTestNotATip));
    ASSERT_TRUE(CKVXPTooltipManager::CreateToolTip(m_tips[0], &m_owner, KVXPTooltipKindDefault));
    const HWND hWndOld = m_tips[0]->GetSafeHwnd();

    EXPECT_FALSE(CKVXPTooltipManager::CreateToolTip(m_tips[0], &m_owner, KVXPTooltipKindGantt));
    EXPECT_EQ(m_tips[0], nullptr);
    EXPECT_FALSE(::IsWindow(hWndOld));

    CToolTipCtrl sentinel;
    CToolTipCtrl* pObject = &sentinel;
    EXPECT_FALSE(m_pManager->CreateToolTipObject(&pObject, 12));
    EXPECT_EQ(pObject, nullptr);
}

TEST_F(TooltipManagerTest, ObjectIndexOutsideTheKindsFails)
{
    MakeManager();
    for (int nIndex : {-1, 14, 100})
    {
        CToolTipCtrl* pObject = nullptr;
        EXPECT_FALSE(m_pManager->CreateToolTipObject(&pObject, nIndex)) << nIndex;
        EXPECT_EQ(pObject, nullptr);
    }
    CToolTipCtrl* pObject = nullptr;
    ASSERT_TRUE(m_pManager->CreateToolTipObject(&pObject, 13));
    ASSERT_NE(pObject, nullptr);
    EXPECT_EQ(pObject->GetSafeHwnd(), nullptr);
    delete pObject;
}

TEST_F(TooltipManagerTest, RegisteredOwnersReceiveUpdatesOnceInOrder)
{
    MakeManager();
    ASSERT_TRUE(CKVXPTooltipManager::CreateToolTip(m_tips[0], &m_other, KVXPTooltipKindToolbar));
    ASSERT_TRUE(CKVXPTooltipManager::CreateToolTip(m_tips[1], &m_owner, KVXPTooltipKindToolbar));
    // A second request from the same owner, for another control, registers nothing new.
    ASSERT_TRUE(CKVXPTooltipManager::CreateToolTip(m_tips[2], &m_owner, KVXPTooltipKindRibbon));

    g_updateLog.clear();
    m_pManager->UpdateTooltips(KVXPTooltipKindToolbar);
    EXPECT_EQ(g_updateLog, (std::vector<HWND>{m_other.m_hWnd, m_owner.m_hWnd}));
    EXPECT_EQ(m_owner.m_updates, std::vector<WPARAM>{KVXPTooltipKindToolbar});
    EXPECT_EQ(m_other.m_updates, std::vector<WPARAM>{KVXPTooltipKindToolbar});

    // Configuring kinds announces exactly those kinds.
    m_pManager->SetTooltipParams(KVXPTooltipKindAll, RUNTIME_CLASS(CTestTipCtrl));
    EXPECT_EQ(m_owner.m_updates, (std::vector<WPARAM>{KVXPTooltipKindToolbar, KVXPTooltipKindAll}));
    EXPECT_EQ(m_other.m_updates, (std::vector<WPARAM>{KVXPTooltipKindToolbar, KVXPTooltipKindAll}));
}

TEST_F(TooltipManagerTest, UpdatesSkipDestroyedAndDroppedOwners)
{
    MakeManager();
    ASSERT_TRUE(CKVXPTooltipManager::CreateToolTip(m_tips[0], &m_owner, KVXPTooltipKindDefault));
    ASSERT_TRUE(CKVXPTooltipManager::CreateToolTip(m_tips[1], &m_other, KVXPTooltipKindDefault));

    // The first owner drops its tooltip while it answers: the walk still reaches the second.
    m_owner.m_ppTipToDrop = &m_tips[0];
    m_pManager->UpdateTooltips(KVXPTooltipKindDefault);
    EXPECT_EQ(m_tips[0], nullptr);
    EXPECT_EQ(m_owner.m_updates.size(), 1u);
    EXPECT_EQ(m_other.m_updates.size(), 1u);

    m_pManager->UpdateTooltips(KVXPTooltipKindDefault);
    EXPECT_EQ(m_owner.m_updates.size(), 1u);
    EXPECT_EQ(m_other.m_updates.size(), 2u);

    // A destroyed owner is skipped (its tooltip went with it).
    const HWND hWndTip = m_tips[1]->GetSafeHwnd();
    m_other.DestroyWindow();
    EXPECT_FALSE(::IsWindow(hWndTip));
    m_pManager->UpdateTooltips(KVXPTooltipKindDefault);
    EXPECT_EQ(m_other.m_updates.size(), 2u);
}

TEST_F(TooltipManagerTest, ControlFollowsRightToLeftOwnerAndMaximumWidth)
{
    CKVXPGlobalData* pGlobal = GetGlobalData();
    const int nOldWidth = pGlobal->m_nMaxToolTipWidth;
    m_other.ModifyStyleEx(0, WS_EX_LAYOUTRTL);

    pGlobal->m_nMaxToolTipWidth = 321;
    ASSERT_TRUE(CKVXPTooltipManager::CreateToolTip(m_tips[0], &m_other, KVXPTooltipKindGrid));
    EXPECT_NE(m_tips[0]->GetExStyle() & WS_EX_LAYOUTRTL, 0u);
    EXPECT_EQ(m_tips[0]->GetMaxTipWidth(), 321);

    pGlobal->m_nMaxToolTipWidth = -1;
    ASSERT_TRUE(CKVXPTooltipManager::CreateToolTip(m_tips[1], &m_owner, KVXPTooltipKindGrid));
    EXPECT_EQ(m_tips[1]->GetExStyle() & WS_EX_LAYOUTRTL, 0u);
    EXPECT_EQ(m_tips[1]->GetMaxTipWidth(), -1);
    pGlobal->m_nMaxToolTipWidth = nOldWidth;
}

TEST_F(TooltipManagerTest, ParamsNeedAClassAndAreKeptPerKind)
{
    MakeManager();
    CKVXPToolTipParams params;
    params.m_bBalloonTooltip = TRUE;
    params.m_nMaxDescrWidth = 321;
    params.m_dwControlValues[3] = 7;

    m_pManager->SetTooltipParams(KVXPTooltipKindToolbar, RUNTIME_CLASS(CTestTipCtrl), &params);
    m_pManager->SetTooltipParams(KVXPTooltipKindTab, nullptr, &params);
    m_pManager->SetTooltipParams(KVXPTooltipKindPlanner, RUNTIME_CLASS(CTestTipCtrl), nullptr);

    const struct
    {
        UINT nKind;
        int nMaxWidth;
        DWORD dwValue;
    } cases[] = {{KVXPTooltipKindToolbar, 321, 7}, {KVXPTooltipKindTab, 200, 0}, {KVXPTooltipKindPlanner, 200, 0},
        {KVXPTooltipKindGrid, 200, 0}, {3, 200, 0}};
    for (const auto& c : cases)
    {
        const CKVXPToolTipParams& stored = m_pManager->GetKindParams(c.nKind);
        EXPECT_EQ(stored.m_nMaxDescrWidth, c.nMaxWidth) << c.nKind;
        EXPECT_EQ(stored.m_dwControlValues[3], c.dwValue) << c.nKind;
    }
    EXPECT_EQ(m_pManager->GetKindClass(KVXPTooltipKindTab), nullptr);
}

TEST_F(TooltipManagerTest, BalloonKindsShowTheLabelAsTitle)
{
    CKVXPToolTipParams balloon;
    balloon.m_bBalloonTooltip = TRUE;
    CKVXPToolTipParams themed = balloon;
    themed.m_bVisualManagerStyle = TRUE;

    using Titles = std::vector<CTestTipCtrl::Title>;
    const struct
    {
        const CKVXPToolTipParams* pParams;
        LPCWSTR lpszDescription;
        LPCWSTR lpszText;
        Titles titles;
    } cases[] = {
        {&balloon, L"Saves the file", L"Saves the file", Titles{{TTI_INFO, L"Save"}}},
        {&balloon, L"", L"Save", Titles{{TTI_NONE, L""}}},
        {&balloon, nullptr, L"Save", Titles{{TTI_NONE, L""}}},
        {nullptr, L"Saves the file", L"Save", Titles{}},
        // The base theme shows no balloons.
        {&themed, L"Saves the file", L"Save", Titles{}},
    };
    MakeManager();
    for (const auto& c : cases)
    {
        m_pManager->SetTooltipParams(KVXPTooltipKindToolbar, RUNTIME_CLASS(CTestTipCtrl), c.pParams);
        ASSERT_TRUE(CKVXPTooltipManager::CreateToolTip(m_tips[0], &m_owner, KVXPTooltipKindToolbar));
        auto* pTip = dynamic_cast<CTestTipCtrl*>(m_tips[0]);
        ASSERT_NE(pTip, nullptr);

        EXPECT_EQ(TextFor(pTip, KVXPTooltipKindToolbar, L"Save", c.lpszDescription), c.lpszText);
        EXPECT_TRUE(pTip->m_titles == c.titles) << static_cast<LPCWSTR>(c.lpszText);
    }

    // Without a manager no kind asks for balloons.
    CKVXPTooltipManager::DeleteToolTip(m_tips[0]);
    m_pManager.reset();
    ASSERT_TRUE(CKVXPTooltipManager::CreateToolTip(m_tips[0], &m_owner, KVXPTooltipKindToolbar));
    EXPECT_EQ(TextFor(m_tips[0], KVXPTooltipKindToolbar, L"Save", L"Saves the file"), L"Save");
}

TEST_F(TooltipManagerTest, TextForNoSingleKindIsNotTouched)
{
    TOOLINFO info = {};
    info.cbSize = sizeof(info);
    CKVXPTooltipManager::SetTooltipText(&info, nullptr, 3, L"Save", L"Saves");
    EXPECT_EQ(info.lpszText, nullptr);
    EXPECT_EQ(TextFor(nullptr, KVXPTooltipKindDefault, L"", nullptr), L"");
}
} // namespace

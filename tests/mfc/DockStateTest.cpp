#include "mfc/mfc.h"

#include <gtest/gtest.h>

#include <map>

namespace
{
constexpr UINT kDockStateToolBar = 6800;
constexpr LPCTSTR kDockStateCompanyKey = _T("Paneforge Tests");
constexpr LPCTSTR kDockStateAppName = _T("Paneforge Dock State Test");
constexpr LPCTSTR kProfile = _T("Settings60\\ControlBars");

const UINT kDockStateIndicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS};

// The values of one section of the test application's registry key: name to (type, DWORD value).
using Values = std::map<CString, std::pair<DWORD, DWORD>>;

CString SectionKey(LPCTSTR lpszSection)
{
    CString strKey;
    strKey.Format(_T("Software\\%s\\%s\\%s"), kDockStateCompanyKey, kDockStateAppName, lpszSection);
    return strKey;
}

BOOL SectionExists(LPCTSTR lpszSection)
{
    HKEY hKey = nullptr;
    if (::RegOpenKeyEx(HKEY_CURRENT_USER, SectionKey(lpszSection), 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return FALSE;
    ::RegCloseKey(hKey);
    return TRUE;
}

Values ReadSection(LPCTSTR lpszSection)
{
    Values values;
    HKEY hKey = nullptr;
    if (::RegOpenKeyEx(HKEY_CURRENT_USER, SectionKey(lpszSection), 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return values;
    for (DWORD i = 0;; i++)
    {
        TCHAR szName[256];
        DWORD cchName = _countof(szName);
        DWORD dwType = 0;
        BYTE data[256] = {};
        DWORD cbData = sizeof(data);
        if (::RegEnumValue(hKey, i, szName, &cchName, nullptr, &dwType, data, &cbData) != ERROR_SUCCESS)
            break;
        DWORD dwValue = 0;
        if (dwType == REG_DWORD)
            memcpy(&dwValue, data, sizeof(dwValue));
        values[CString(szName)] = {dwType, dwValue};
    }
    ::RegCloseKey(hKey);
    return values;
}

CString BarSection(int nIndex)
{
    CString strSection;
    strSection.Format(_T("%s-Bar%d"), kProfile, nIndex);
    return strSection;
}

void DeleteDockStateKey()
{
    HKEY hCompany = nullptr;
    if (::RegOpenKeyEx(HKEY_CURRENT_USER, CString(_T("Software\\")) + kDockStateCompanyKey, 0, KEY_ALL_ACCESS, &hCompany) !=
        ERROR_SUCCESS)
        return;
    CWinApp app(_T("Paneforge Dock State Cleanup"));
    app.DelRegTree(hCompany, kDockStateAppName);
    ::RegCloseKey(hCompany);
    // The company key goes too when no other test keeps settings under it.
    ::RegDeleteKey(HKEY_CURRENT_USER, CString(_T("Software\\")) + kDockStateCompanyKey);
}

class CDockFrame : public CFrameWnd
{
public:
    CToolBar m_wndToolBar;
    CStatusBar m_wndStatusBar;
};

class DockStateTest : public testing::Test
{
protected:
    CWinApp* m_pApp = nullptr;
    CDockFrame* m_pFrame = nullptr;

    void SetUp() override
    {
        DeleteDockStateKey();
        m_pApp = new CWinApp(kDockStateAppName);
        m_pApp->SetRegistryKey(kDockStateCompanyKey);
        m_pFrame = CreateFrame();
        ASSERT_NE(m_pFrame, nullptr);
    }
    void TearDown() override
    {
        if (m_pFrame != nullptr && ::IsWindow(m_pFrame->m_hWnd))
            m_pFrame->DestroyWindow();
        delete m_pApp;
        DeleteDockStateKey();
    }
    // A frame with a toolbar docked at the top and a status bar, made in that order.
    static CDockFrame* CreateFrame()
    {
        auto pFrame = new CDockFrame;
        if (!pFrame->Create(nullptr, _T("Dock state"), WS_OVERLAPPEDWINDOW, CRect(30, 30, 630, 430)))
            return nullptr;
        if (!pFrame->m_wndToolBar.Create(pFrame) || !pFrame->m_wndToolBar.LoadToolBar(kDockStateToolBar) ||
            !pFrame->m_wndStatusBar.Create(pFrame) || !pFrame->m_wndStatusBar.SetIndicators(kDockStateIndicators, 2))
        {
            pFrame->DestroyWindow();
            return nullptr;
        }
        pFrame->m_wndToolBar.EnableDocking(CBRS_ALIGN_ANY);
        pFrame->EnableDocking(CBRS_ALIGN_ANY);
        pFrame->DockControlBar(&pFrame->m_wndToolBar);
        pFrame->RecalcLayout();
        return pFrame;
    }
    CDockBar* DockBar(CFrameWnd* pFrame, UINT nID)
    {
        return DYNAMIC_DOWNCAST(CDockBar, pFrame->GetControlBar(nID));
    }
};

TEST_F(DockStateTest, SaveBarStateWritesOneSectionPerBarWithTheChangedEntries)
{
    m_pFrame->SaveBarState(kProfile);

    // The toolbar, the status bar and the top dock bar; the empty dock bars say nothing.
    const Values summary = ReadSection(CString(kProfile) + _T("-Summary"));
    const Values expectedSummary = {
        {_T("Bars"), {REG_DWORD, 3}},
        {_T("ScreenCX"), {REG_DWORD, static_cast<DWORD>(::GetSystemMetrics(SM_CXSCREEN))}},
        {_T("ScreenCY"), {REG_DWORD, static_cast<DWORD>(::GetSystemMetrics(SM_CYSCREEN))}},
    };
    EXPECT_EQ(summary, expectedSummary);

    const Values toolBar = ReadSection(BarSection(0));
    const Values expectedToolBar = {
        {_T("BarID"), {REG_DWORD, AFX_IDW_TOOLBAR}},
        {_T("XPos"), {REG_DWORD, 0}},
        {_T("YPos"), {REG_DWORD, 0}},
        {_T("Docking"), {REG_DWORD, 1}},
        {_T("MRUDockID"), {REG_DWORD, AFX_IDW_DOCKBAR_TOP}},
        {_T("MRUDockLeftPos"), {REG_DWORD, 0}},
        {_T("MRUDockTopPos"), {REG_DWORD, 0}},
        {_T("MRUDockRightPos"), {REG_DWORD, static_cast<DWORD>(m_pFrame->m_wndToolBar.m_rectMRUDockPos.right)}},
        {_T("MRUDockBottomPos"), {REG_DWORD, static_cast<DWORD>(m_pFrame->m_wndToolBar.m_rectMRUDockPos.bottom)}},
        {_T("MRUFloatStyle"), {REG_DWORD, 0}},
        {_T("MRUFloatXPos"), {REG_DWORD, 0}},
        {_T("MRUFloatYPos"), {REG_DWORD, 0}},
    };
    EXPECT_EQ(toolBar, expectedToolBar);

    const Values statusBar = ReadSection(BarSection(1));
    const Values expectedStatusBar = {{_T("BarID"), {REG_DWORD, AFX_IDW_STATUS_BAR}}};
    EXPECT_EQ(statusBar, expectedStatusBar);

    const Values dockBar = ReadSection(BarSection(2));
    const Values expectedDockBar = {
        {_T("BarID"), {REG_DWORD, AFX_IDW_DOCKBAR_TOP}},
        {_T("Bars"), {REG_DWORD, 3}},
        {_T("Bar#0"), {REG_DWORD, 0}},
        {_T("Bar#1"), {REG_DWORD, AFX_IDW_TOOLBAR}},
        {_T("Bar#2"), {REG_DWORD, 0}},
    };
    EXPECT_EQ(dockBar, expectedDockBar);
    EXPECT_FALSE(SectionExists(BarSection(3)));
}

TEST_F(DockStateTest, HiddenAndFloatingBarsWriteTheirEntries)
{
    m_pFrame->ShowControlBar(&m_pFrame->m_wndStatusBar, FALSE, FALSE);
    m_pFrame->FloatControlBar(&m_pFrame->m_wndToolBar, CPoint(250, 220));
    m_pFrame->SaveBarState(kProfile);

    const Values statusBar = ReadSection(BarSection(1));
    const Values expectedStatusBar = {{_T("BarID"), {REG_DWORD, AFX_IDW_STATUS_BAR}}, {_T("Visible"), {REG_DWORD, 0}}};
    EXPECT_EQ(statusBar, expectedStatusBar);

    // The floating dock bar comes last: it joined the frame's bars when the toolbar floated.
    const Values summary = ReadSection(CString(kProfile) + _T("-Summary"));
    ASSERT_EQ(summary.at(_T("Bars")).second, 3u);
    const Values floating = ReadSection(BarSection(2));
    const Values expectedFloating = {
        {_T("BarID"), {REG_DWORD, AFX_IDW_DOCKBAR_FLOAT}},
        {_T("Horz"), {REG_DWORD, 1}},
        {_T("Floating"), {REG_DWORD, 1}},
        {_T("XPos"), {REG_DWORD, 250}},
        {_T("YPos"), {REG_DWORD, 220}},
        {_T("Bars"), {REG_DWORD, 3}},
        {_T("Bar#0"), {REG_DWORD, 0}},
        {_T("Bar#1"), {REG_DWORD, AFX_IDW_TOOLBAR}},
        {_T("Bar#2"), {REG_DWORD, 0}},
    };
    EXPECT_EQ(floating, expectedFloating);
    EXPECT_EQ(ReadSection(BarSection(0)).at(_T("MRUFloatXPos")).second, 250u);
}

TEST_F(DockStateTest, LoadBarStatePutsTheBarsBack)
{
    // Saved: toolbar on the left, status bar hidden.
    m_pFrame->DockControlBar(&m_pFrame->m_wndToolBar, AFX_IDW_DOCKBAR_LEFT);
    m_pFrame->ShowControlBar(&m_pFrame->m_wndStatusBar, FALSE, FALSE);
    m_pFrame->SaveBarState(kProfile);
    m_pFrame->DestroyWindow();

    m_pFrame = CreateFrame();
    ASSERT_NE(m_pFrame, nullptr);
    ASSERT_EQ(m_pFrame->m_wndToolBar.m_pDockBar, DockBar(m_pFrame, AFX_IDW_DOCKBAR_TOP));
    m_pFrame->LoadBarState(kProfile);
    m_pFrame->RecalcLayout();
    EXPECT_EQ(m_pFrame->m_wndToolBar.m_pDockBar, DockBar(m_pFrame, AFX_IDW_DOCKBAR_LEFT));
    EXPECT_EQ(m_pFrame->m_wndToolBar.GetParent(), DockBar(m_pFrame, AFX_IDW_DOCKBAR_LEFT));
    EXPECT_EQ(m_pFrame->m_wndToolBar.GetBarStyle() & CBRS_ALIGN_ANY, static_cast<DWORD>(CBRS_ALIGN_LEFT));
    EXPECT_EQ(DockBar(m_pFrame, AFX_IDW_DOCKBAR_TOP)->GetDockedCount(), 0);
    EXPECT_FALSE(m_pFrame->m_wndStatusBar.GetStyle() & WS_VISIBLE);
    EXPECT_TRUE(m_pFrame->m_wndToolBar.GetStyle() & WS_VISIBLE);
}

TEST_F(DockStateTest, FloatingBarComesBackFloatingWhereItWas)
{
    m_pFrame->FloatControlBar(&m_pFrame->m_wndToolBar, CPoint(260, 230));
    m_pFrame->SaveBarState(kProfile);
    m_pFrame->DockControlBar(&m_pFrame->m_wndToolBar, AFX_IDW_DOCKBAR_TOP);
    ASSERT_FALSE(m_pFrame->m_wndToolBar.IsFloating());

    m_pFrame->LoadBarState(kProfile);
    ASSERT_TRUE(m_pFrame->m_wndToolBar.IsFloating());
    CFrameWnd* pMiniFrame = m_pFrame->m_wndToolBar.GetDockingFrame();
    ASSERT_NE(pMiniFrame, nullptr);
    EXPECT_TRUE(pMiniFrame->IsKindOf(RUNTIME_CLASS(CMiniDockFrameWnd)));
    EXPECT_TRUE(pMiniFrame->IsWindowVisible());
    CRect rect;
    pMiniFrame->GetWindowRect(&rect);
    EXPECT_EQ(rect.TopLeft(), CPoint(260, 230));
    EXPECT_EQ(DockBar(m_pFrame, AFX_IDW_DOCKBAR_TOP)->GetDockedCount(), 0);
}

TEST_F(DockStateTest, StateRoundTripsThroughTheProfileAndSectionsLeftOverGo)
{
    CDockState state;
    m_pFrame->GetDockState(state);
    ASSERT_EQ(state.m_arrBarInfo.GetSize(), 6);  // toolbar, status bar, four dock bars
    EXPECT_EQ(state.GetVersion(), 2u);
    state.SaveState(kProfile);

    CDockState loaded;
    ASSERT_TRUE(loaded.LoadState(kProfile));
    ASSERT_EQ(loaded.m_arrBarInfo.GetSize(), 3);
    auto pDockInfo = static_cast<CControlBarInfo*>(loaded.m_arrBarInfo[2]);
    EXPECT_EQ(pDockInfo->m_nBarID, static_cast<UINT>(AFX_IDW_DOCKBAR_TOP));
    EXPECT_TRUE(pDockInfo->m_bVisible);
    EXPECT_FALSE(pDockInfo->m_bFloating);
    EXPECT_EQ(pDockInfo->m_pointPos, CPoint(-1, -1));
    EXPECT_EQ(pDockInfo->m_nMRUWidth, 32767u);
    ASSERT_EQ(pDockInfo->m_arrBarID.GetSize(), 3);
    EXPECT_EQ(reinterpret_cast<UINT_PTR>(pDockInfo->m_arrBarID[1]), static_cast<UINT_PTR>(AFX_IDW_TOOLBAR));
    auto pToolInfo = static_cast<CControlBarInfo*>(loaded.m_arrBarInfo[0]);
    EXPECT_TRUE(pToolInfo->m_bDocking);
    EXPECT_EQ(pToolInfo->m_uMRUDockID, static_cast<UINT>(AFX_IDW_DOCKBAR_TOP));
    EXPECT_EQ(loaded.GetScreenSize(), CSize(::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)));

    // A smaller state deletes the sections the larger one left.
    ASSERT_TRUE(SectionExists(BarSection(2)));
    loaded.Clear();
    loaded.SaveState(kProfile);
    EXPECT_FALSE(SectionExists(BarSection(0)));
    EXPECT_FALSE(SectionExists(BarSection(2)));
    EXPECT_EQ(ReadSection(CString(kProfile) + _T("-Summary")).at(_T("Bars")).second, 0u);
}

TEST_F(DockStateTest, MissingOrDamagedProfilesLoadNothing)
{
    struct DamageCase
    {
        LPCTSTR lpszName;
        int nSummaryBars;   // -1: no summary
        int nBarID;         // 0: the bar section has no id
        int nBarEntries;
    };
    const DamageCase cases[] = {
        {_T("no profile"), -1, 0, 0},
        {_T("absurd bar count"), 100000, AFX_IDW_TOOLBAR, 0},
        {_T("section without an id"), 1, 0, 0},
        {_T("absurd dock bar contents"), 1, AFX_IDW_DOCKBAR_TOP, 999999},
        {_T("more bars than sections"), 4, AFX_IDW_TOOLBAR, 0},
    };
    for (const auto& c : cases)
    {
        DeleteDockStateKey();
        if (c.nSummaryBars >= 0)
            m_pApp->WriteProfileInt(CString(kProfile) + _T("-Summary"), _T("Bars"), c.nSummaryBars);
        if (c.nBarID != 0)
            m_pApp->WriteProfileInt(BarSection(0), _T("BarID"), c.nBarID);
        if (c.nBarEntries != 0)
            m_pApp->WriteProfileInt(BarSection(0), _T("Bars"), c.nBarEntries);

        CDockState state;
        EXPECT_FALSE(state.LoadState(kProfile)) << CStringA(c.lpszName).GetString();
        EXPECT_EQ(state.m_arrBarInfo.GetSize(), 0) << CStringA(c.lpszName).GetString();
        // The frame leaves its bars as they are.
        m_pFrame->LoadBarState(kProfile);
        EXPECT_EQ(m_pFrame->m_wndToolBar.m_pDockBar, DockBar(m_pFrame, AFX_IDW_DOCKBAR_TOP));
        EXPECT_TRUE(m_pFrame->m_wndStatusBar.GetStyle() & WS_VISIBLE);
    }
}

TEST_F(DockStateTest, StateRoundTripsThroughAnArchive)
{
    m_pFrame->FloatControlBar(&m_pFrame->m_wndToolBar, CPoint(210, 200));
    CDockState state;
    m_pFrame->GetDockState(state);
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        state.Serialize(ar);
    }
    file.SeekToBegin();
    CDockState loaded;
    {
        CArchive ar(&file, CArchive::load);
        loaded.Serialize(ar);
    }
    ASSERT_EQ(loaded.m_arrBarInfo.GetSize(), state.m_arrBarInfo.GetSize());
    for (INT_PTR i = 0; i < state.m_arrBarInfo.GetSize(); i++)
    {
        auto pSaved = static_cast<CControlBarInfo*>(state.m_arrBarInfo[i]);
        auto pLoaded = static_cast<CControlBarInfo*>(loaded.m_arrBarInfo[i]);
        EXPECT_EQ(pLoaded->m_nBarID, pSaved->m_nBarID);
        EXPECT_EQ(pLoaded->m_bFloating, pSaved->m_bFloating);
        EXPECT_EQ(pLoaded->m_pointPos, pSaved->m_pointPos);
        EXPECT_EQ(pLoaded->m_arrBarID.GetSize(), pSaved->m_arrBarID.GetSize());
    }
}
}  // namespace

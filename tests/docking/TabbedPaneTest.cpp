#include "mfc/mfc.h"

#include "core/GlobalData.h"
#include "docking/DockingControlBar.h"
#include "docking/TabWnd.h"
#include "docking/TabbedControlBar.h"
#include "themes/VisualManager.h"
#include "tests/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
constexpr DWORD kTabbedPaneStyle = WS_CHILD | WS_VISIBLE | CBRS_LEFT | WS_CAPTION;

// Records the tab notifications that reach the frame.
class CTabTestFrame : public CTestStackFrame
{
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == KVXM_ONCHANGE_ACTIVE_TAB)
        {
            m_changed.push_back(static_cast<int>(wParam));
            return 0;
        }
        if (message == KVXM_ON_CHANGING_ACTIVE_TAB)
        {
            m_changing.push_back(static_cast<int>(wParam));
            return static_cast<int>(wParam) == m_nVetoIndex ? 1 : 0;
        }
        if (message == KVXM_ON_SWAP_TABS)
            return m_lSwapAnswer;
        return CTestStackFrame::WindowProc(message, wParam, lParam);
    }

    std::vector<int> m_changed;
    std::vector<int> m_changing;
    int m_nVetoIndex = -2;
    LRESULT m_lSwapAnswer = 0;
};

CPoint Centre(const CRect& rect)
{
    return rect.CenterPoint();
}

LPARAM TabPointParam(CPoint pt)
{
    return MAKELPARAM(pt.x, pt.y);
}

// A frame holding a bare tab window with plain child windows as tabs.
class TabWndTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_frame.Create(nullptr, L"Tabs", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 500, 400)));
        ASSERT_TRUE(m_tabs.CreateTabWindow(CKVXPTabWnd::TabStyle3D, CRect(0, 0, 400, 300), &m_frame, 1000,
                                           CKVXPTabWnd::LocationBottom));
    }

    void TearDown() override
    {
        if (m_tabs.GetSafeHwnd() != nullptr)
            m_tabs.DestroyWindow();
        for (auto& pWnd : m_children)
        {
            if (pWnd->GetSafeHwnd() != nullptr)
                pWnd->DestroyWindow();
        }
        m_children.clear();
        if (m_frame.GetSafeHwnd() != nullptr)
            m_frame.DestroyWindow();
    }

    CWnd* AddChild(LPCWSTR lpszLabel, UINT nID)
    {
        m_children.push_back(std::make_unique<CWnd>());
        CWnd* pWnd = m_children.back().get();
        EXPECT_TRUE(pWnd->Create(L"STATIC", lpszLabel, WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &m_tabs, nID));
        m_tabs.AddTab(pWnd, lpszLabel, -1, FALSE);
        return pWnd;
    }

    void AddTabs(int nCount)
    {
        static const LPCWSTR s_labels[] = {L"A", L"B", L"C", L"D", L"E"};
        for (int i = 0; i < nCount; i++)
            AddChild(s_labels[i], 2000 + i);
    }

    CString LabelOf(int iTab)
    {
        CString str;
        m_tabs.GetTabLabel(iTab, str);
        return str;
    }

    CTabTestFrame m_frame;
    CKVXPTabWnd m_tabs;
    std::vector<std::unique_ptr<CWnd>> m_children;
};

TEST_F(TabWndTest, InsertingActivatesFirstTabAndShowsOnlyTheActiveWindow)
{
    CWnd* pA = AddChild(L"A", 2000);
    EXPECT_EQ(m_tabs.GetActiveTabIndex(), 0);
    EXPECT_TRUE(pA->IsWindowVisible());

    CWnd* pB = AddChild(L"B", 2001);
    EXPECT_EQ(m_tabs.GetActiveTabIndex(), 0);
    EXPECT_TRUE(pA->IsWindowVisible());
    EXPECT_FALSE(pB->IsWindowVisible());

    // Inserting at the active position makes the new tab active and remembers the old one after it.
    m_children.push_back(std::make_unique<CWnd>());
    CWnd* pC = m_children.back().get();
    ASSERT_TRUE(pC->Create(L"STATIC", L"C", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &m_tabs, 2002));
    m_tabs.InsertTab(pC, L"C", 0, -1, FALSE);
    EXPECT_EQ(m_tabs.GetActiveTabIndex(), 0);
    EXPECT_EQ(m_tabs.GetPreviousActiveTab(), 1);
    EXPECT_EQ(m_tabs.GetTabWindowRaw(0), pC);
    EXPECT_TRUE(pC->IsWindowVisible());
    EXPECT_FALSE(pA->IsWindowVisible());

    // A window that is not a docking pane is never detachable; a control id of -1 adds nothing.
    EXPECT_FALSE(m_tabs.IsTabDetachable(0));
    CWnd wndNoId;
    ASSERT_TRUE(wndNoId.Create(L"STATIC", L"x", WS_CHILD, CRect(0, 0, 1, 1), &m_tabs, static_cast<UINT>(-1)));
    EXPECT_EQ(m_tabs.AddTab(&wndNoId, L"x", -1, TRUE), -1);
    EXPECT_EQ(m_tabs.GetTabCount(), 3);
    wndNoId.DestroyWindow();
}

TEST_F(TabWndTest, RemovingMovesActivationAsDocumented)
{
    struct Case
    {
        int nTabs;
        int iActive;
        int iRemove;
        LPCWSTR lpszActiveAfter;
    };
    const Case cases[] = {
        {3, 1, 1, L"C"},   // A B C, B active: the tab moving into its place
        {3, 2, 2, L"B"},   // C active and removed: the one before it
        {4, 2, 0, L"B"},   // A B C D, C active, A removed: the tab now at the removed position
        {3, 0, 2, L"A"},   // an inactive tab after the active one leaves the activation alone
    };
    for (const Case& c : cases)
    {
        m_tabs.RemoveAllTabs();
        for (auto& pWnd : m_children)
            pWnd->DestroyWindow();
        m_children.clear();
        AddTabs(c.nTabs);
        ASSERT_TRUE(m_tabs.ActivateTab(c.iActive));
        ASSERT_TRUE(m_tabs.RemoveTab(c.iRemove, TRUE));
        EXPECT_EQ(m_tabs.GetTabCount(), c.nTabs - 1);
        EXPECT_EQ(LabelOf(m_tabs.GetActiveTabIndex()), CString(c.lpszActiveAfter))
            << c.nTabs << " tabs, active " << c.iActive << ", removed " << c.iRemove;
        CWnd* pActive = m_tabs.GetActiveTabWindow();
        ASSERT_NE(pActive, nullptr);
        EXPECT_TRUE(pActive->IsWindowVisible());
    }

    // Without the layout the active index stays cleared; removing the only tab empties the window.
    ASSERT_TRUE(m_tabs.ActivateTab(0));
    ASSERT_TRUE(m_tabs.RemoveTab(0, FALSE));
    EXPECT_EQ(m_tabs.GetActiveTabIndex(), -1);
    while (m_tabs.GetTabCount() > 0)
        ASSERT_TRUE(m_tabs.RemoveTab(0, TRUE));
    EXPECT_EQ(m_tabs.GetActiveTabIndex(), -1);
    EXPECT_FALSE(m_tabs.RemoveTab(0, TRUE));
}

TEST_F(TabWndTest, ReturnToPreviousActivatesTheTabActiveBefore)
{
    AddTabs(4);
    m_tabs.SetReturnToPrevious(TRUE);
    ASSERT_TRUE(m_tabs.ActivateTab(3));
    // A click records the previously active tab.
    CRect rect;
    ASSERT_TRUE(m_tabs.GetTabRect(1, rect));
    m_tabs.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, TabPointParam(Centre(rect)));
    ASSERT_EQ(m_tabs.GetActiveTabIndex(), 1);
    ASSERT_TRUE(m_tabs.RemoveTab(1, TRUE));
    EXPECT_EQ(LabelOf(m_tabs.GetActiveTabIndex()), CString(L"D"));
}

TEST_F(TabWndTest, ShowTabHidesAndReactivates)
{
    AddTabs(3);
    ASSERT_TRUE(m_tabs.ActivateTab(1));
    ASSERT_TRUE(m_tabs.ShowTab(1, FALSE, TRUE, FALSE));
    EXPECT_EQ(m_tabs.GetVisibleTabCount(), 2);
    EXPECT_EQ(m_tabs.GetActiveTabIndex(), 2);
    EXPECT_FALSE(m_children[1]->IsWindowVisible());
    CRect rect;
    EXPECT_FALSE(m_tabs.GetTabRect(1, rect));
    EXPECT_TRUE(rect.IsRectEmpty());

    ASSERT_TRUE(m_tabs.ShowTab(0, FALSE, TRUE, FALSE));
    ASSERT_TRUE(m_tabs.ShowTab(2, FALSE, TRUE, FALSE));
    EXPECT_EQ(m_tabs.GetActiveTabIndex(), -1);
    // Showing a tab in a window without visible tabs activates it.
    ASSERT_TRUE(m_tabs.ShowTab(1, TRUE, TRUE, FALSE));
    EXPECT_EQ(m_tabs.GetActiveTabIndex(), 1);
    EXPECT_TRUE(m_children[1]->IsWindowVisible());
}

TEST_F(TabWndTest, ClickActivatesAndNotifiesOwnersWithVeto)
{
    AddTabs(3);
    m_frame.m_changed.clear();
    CRect rect;
    ASSERT_TRUE(m_tabs.GetTabRect(2, rect));
    m_tabs.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, TabPointParam(Centre(rect)));
    EXPECT_EQ(m_tabs.GetActiveTabIndex(), 2);
    EXPECT_TRUE(m_children[2]->IsWindowVisible());
    EXPECT_FALSE(m_children[0]->IsWindowVisible());
    ASSERT_FALSE(m_frame.m_changed.empty());
    EXPECT_EQ(m_frame.m_changed.back(), 2);

    m_frame.m_nVetoIndex = 0;
    ASSERT_TRUE(m_tabs.GetTabRect(0, rect));
    m_tabs.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, TabPointParam(Centre(rect)));
    EXPECT_EQ(m_tabs.GetActiveTabIndex(), 2);
    EXPECT_EQ(m_frame.m_changing.back(), 0);

    // A press outside every tab changes nothing.
    CRect rectPage = m_tabs.GetPageRect();
    m_tabs.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, TabPointParam(Centre(rectPage)));
    EXPECT_EQ(m_tabs.GetActiveTabIndex(), 2);
}

TEST_F(TabWndTest, LayoutPutsStripAtItsSideAndTabWindowsInThePage)
{
    AddTabs(2);
    CRect rectClient;
    m_tabs.GetClientRect(rectClient);
    const int S = m_tabs.GetTabStripHeight();
    ASSERT_GT(S, 0);

    struct Case
    {
        int nLocation;
    };
    for (const Case& c : {Case{CKVXPTabWnd::LocationBottom}, Case{CKVXPTabWnd::LocationTop}})
    {
        m_tabs.SetLocation(c.nLocation);
        CRect rectStrip;
        m_tabs.GetTabStripRect(rectStrip);
        EXPECT_EQ(rectStrip.Height(), S);
        const CRect& rectPage = m_tabs.GetPageRect();
        const int B = m_tabs.GetTabBorderSize();
        if (c.nLocation == CKVXPTabWnd::LocationBottom)
        {
            EXPECT_EQ(rectStrip.bottom, rectClient.bottom);
            EXPECT_EQ(rectPage.bottom, rectStrip.top - B);
            EXPECT_EQ(rectPage.top, B + 1);
        }
        else
        {
            EXPECT_EQ(rectStrip.top, rectClient.top);
            EXPECT_EQ(rectPage.top, rectStrip.bottom + B);
        }
        CRect rectActive;
        m_tabs.GetActiveTabWindow()->GetWindowRect(rectActive);
        m_tabs.ScreenToClient(rectActive);
        EXPECT_EQ(rectActive, rectPage);

        // Tabs lie in the strip, side by side, the label measured with its margins.
        CRect rect0;
        CRect rect1;
        ASSERT_TRUE(m_tabs.GetTabRect(0, rect0));
        ASSERT_TRUE(m_tabs.GetTabRect(1, rect1));
        EXPECT_EQ(rect0.left, rectStrip.left);
        EXPECT_EQ(rect1.left, rect0.right + 1);
        EXPECT_TRUE(rectStrip.PtInRect(rect0.CenterPoint()));
        EXPECT_EQ(m_tabs.GetTabFromPoint(rect1.CenterPoint()), 1);
    }

    // Too narrow for the labels: every tab shrinks into the strip.
    m_tabs.SetTabLabel(0, CString(L'W', 80));
    m_tabs.SetTabLabel(1, CString(L'W', 80));
    CRect rectStrip;
    m_tabs.GetTabStripRect(rectStrip);
    CRect rect1;
    ASSERT_TRUE(m_tabs.GetTabRect(1, rect1));
    EXPECT_LE(rect1.right, rectStrip.right);

    // With the single-tab option the strip goes when one tab is left.
    m_tabs.SetHideSingleTab(TRUE);
    m_tabs.ShowTab(1, FALSE, TRUE, FALSE);
    m_tabs.GetTabStripRect(rectStrip);
    EXPECT_EQ(rectStrip.Height(), 0);
}

TEST_F(TabWndTest, StripIsPaintedThroughTheVisualManager)
{
    AddTabs(2);
    CRect rectClient;
    m_tabs.GetClientRect(rectClient);
    CTestSurface surface(rectClient.Width(), rectClient.Height(), RGB(1, 2, 3));
    m_tabs.DrawTabWindow(&surface.m_dc);
    CRect rectStrip;
    m_tabs.GetTabStripRect(rectStrip);
    CRect rect1;
    ASSERT_TRUE(m_tabs.GetTabRect(1, rect1));
    // Right of the last tab the strip shows the bar face; the page itself is left to the tab's window.
    EXPECT_EQ(surface.Pixel(rectStrip.right - 3, rectStrip.CenterPoint().y), GetGlobalData()->m_clrBarFace);
    EXPECT_EQ(surface.Pixel(rectClient.CenterPoint().x, rectClient.CenterPoint().y), RGB(1, 2, 3));
    // The active tab's outline is drawn.
    CRect rect0;
    ASSERT_TRUE(m_tabs.GetTabRect(0, rect0));
    EXPECT_NE(surface.Pixel(rect0.left, rect0.CenterPoint().y), GetGlobalData()->m_clrBarFace);
}

TEST_F(TabWndTest, SwapAndMoveKeepTheActiveEntry)
{
    AddTabs(3);
    ASSERT_TRUE(m_tabs.ActivateTab(0));
    m_tabs.SwapTabs(0, 2);
    EXPECT_EQ(LabelOf(0), CString(L"C"));
    EXPECT_TRUE(m_tabs.IsSwapAccepted());

    m_frame.m_lSwapAnswer = 1;
    m_tabs.SwapTabs(0, 1);
    EXPECT_EQ(LabelOf(0), CString(L"C"));
    EXPECT_FALSE(m_tabs.IsSwapAccepted());

    // MoveTab carries the active entry with it; moving onto its own place is refused.
    EXPECT_FALSE(m_tabs.MoveTab(1, 1));
    ASSERT_TRUE(m_tabs.ActivateTab(2));
    EXPECT_TRUE(m_tabs.MoveTab(2, 0));
    EXPECT_EQ(LabelOf(0), CString(L"A"));
    EXPECT_EQ(m_tabs.GetActiveTabIndex(), 0);
}

// ---------------------------------------------------------------------------------------------------------------
// Tabbed panes

class TabbedPaneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_frame.Create(nullptr, L"Tabbed panes", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                   CRect(0, 0, 640, 480)));
    }

    void TearDown() override
    {
        if (m_pTabbed != nullptr && ::IsWindow(m_hTabbed))
            m_pTabbed->DestroyWindow();
        for (auto& pPane : m_panes)
        {
            if (pPane->GetSafeHwnd() != nullptr)
                pPane->DestroyWindow();
        }
        m_panes.clear();
        if (m_frame.GetSafeHwnd() != nullptr)
            m_frame.DestroyWindow();
    }

    CKVXPDockingControlBar* AddPane(LPCWSTR lpszCaption, UINT nID)
    {
        m_panes.push_back(std::make_unique<CKVXPDockingControlBar>());
        CKVXPDockingControlBar* pPane = m_panes.back().get();
        EXPECT_TRUE(pPane->CreatePane(lpszCaption, &m_frame, CRect(0, 0, 150, 200), TRUE, nID, kTabbedPaneStyle));
        return pPane;
    }

    // Created the way the panes create it: through its run-time class.
    CKVXPTabbedControlBar* CreateTabbedPane()
    {
        CObject* pObject = RUNTIME_CLASS(CKVXPTabbedControlBar)->CreateObject();
        EXPECT_NE(pObject, nullptr);
        EXPECT_TRUE(pObject->IsKindOf(RUNTIME_CLASS(CKVXPTabbedControlBar)));
        m_pTabbed = static_cast<CKVXPTabbedControlBar*>(pObject);
        m_pTabbed->SetAutoDestroy(TRUE);
        EXPECT_TRUE(m_pTabbed->CreatePane(L"", &m_frame, CRect(0, 0, 200, 300), TRUE, static_cast<UINT>(-1),
                                          kTabbedPaneStyle | 0x40, KVXP_CBRS_TABBED_REGULAR, 15));
        m_hTabbed = m_pTabbed->GetSafeHwnd();
        return m_pTabbed;
    }

    static CString TextOf(CWnd* pWnd)
    {
        CString str;
        pWnd->GetWindowText(str);
        return str;
    }

    CTabTestFrame m_frame;
    std::vector<std::unique_ptr<CKVXPDockingControlBar>> m_panes;
    CKVXPTabbedControlBar* m_pTabbed = nullptr;
    HWND m_hTabbed = nullptr;
};

TEST_F(TabbedPaneTest, CreatedThroughRunTimeClassAndListedWhileItsWindowExists)
{
    CRuntimeClass* pClass = RUNTIME_CLASS(CKVXPTabbedControlBar);
    EXPECT_EQ(pClass->m_wSchema, static_cast<UINT>(VERSIONABLE_SCHEMA | 2));
    EXPECT_TRUE(pClass->IsDerivedFrom(RUNTIME_CLASS(CKVXPDockingControlBar)));

    CKVXPTabbedControlBar* pTabbed = CreateTabbedPane();
    ASSERT_NE(m_hTabbed, nullptr);
    EXPECT_NE(CKVXPTabbedControlBar::s_tabbedBars.Find(m_hTabbed), nullptr);
    CKVXPTabWnd* pTabWnd = pTabbed->GetTabWnd();
    ASSERT_NE(pTabWnd, nullptr);
    EXPECT_EQ(pTabWnd->GetDlgCtrlID(), 101);
    EXPECT_TRUE(pTabbed->IsTabStripAtBottom());
    EXPECT_TRUE(pTabWnd->IsHideSingleTab());
    EXPECT_TRUE(pTabWnd->IsRightClickActivates());
    EXPECT_EQ(pTabbed->GetEnabledAlignment(), KVXP_CBRS_ALIGN_ANY);

    pTabbed->DestroyWindow();
    EXPECT_EQ(CKVXPTabbedControlBar::s_tabbedBars.Find(m_hTabbed), nullptr);
    m_pTabbed = nullptr;
}

TEST_F(TabbedPaneTest, ShowsActiveTabsPaneAndCaptionFollowsClicks)
{
    CKVXPDockingControlBar* pOne = AddPane(L"One", 3001);
    CKVXPDockingControlBar* pTwo = AddPane(L"Two", 3002);
    CKVXPTabbedControlBar* pTabbed = CreateTabbedPane();
    ASSERT_TRUE(pTabbed->AddTab(pOne));
    ASSERT_TRUE(pTabbed->AddTab(pTwo));

    CKVXPTabWnd* pTabWnd = pTabbed->GetTabWnd();
    EXPECT_EQ(pTabbed->GetTabCount(), 2);
    EXPECT_EQ(pOne->GetParent(), pTabWnd);
    EXPECT_EQ(pTwo->GetParent(), pTabWnd);
    EXPECT_EQ(pOne->GetCaptionHeight(), 0);
    EXPECT_EQ(pTabWnd->GetActiveTabIndex(), 1);
    EXPECT_TRUE(pTwo->IsWindowVisible());
    EXPECT_FALSE(pOne->IsWindowVisible());
    EXPECT_EQ(TextOf(pTabbed), CString(L"Two"));

    // Clicking the first tab switches pane and caption.
    CRect rect;
    ASSERT_TRUE(pTabWnd->GetTabRect(0, rect));
    pTabWnd->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, TabPointParam(Centre(rect)));
    EXPECT_EQ(pTabWnd->GetActiveTabIndex(), 0);
    EXPECT_TRUE(pOne->IsWindowVisible());
    EXPECT_FALSE(pTwo->IsWindowVisible());
    EXPECT_EQ(TextOf(pTabbed), CString(L"One"));

    // The tab window fills the pane's client area, and the strip acts as caption (strip at the bottom).
    CRect rectClient;
    pTabbed->GetClientRect(rectClient);
    CRect rectTabs;
    pTabWnd->GetWindowRect(rectTabs);
    EXPECT_EQ(rectTabs.Size(), rectClient.Size());
    CRect rectFirst;
    CRect rectSecond;
    pTabbed->GetExtraCaptionRects(rectFirst, rectSecond);
    EXPECT_TRUE(rectFirst.IsRectEmpty());
    EXPECT_FALSE(rectSecond.IsRectEmpty());

    // Renaming the active tab renames the pane.
    ASSERT_TRUE(pTabWnd->SetTabLabel(0, CString(L"First")));
    EXPECT_EQ(TextOf(pTabbed), CString(L"First"));
}

TEST_F(TabbedPaneTest, RemovingTabsDissolvesThePaneAtTheLast)
{
    CKVXPDockingControlBar* pOne = AddPane(L"One", 3001);
    CKVXPDockingControlBar* pTwo = AddPane(L"Two", 3002);
    CKVXPTabbedControlBar* pTabbed = CreateTabbedPane();
    ASSERT_TRUE(pTabbed->AddTab(pOne));
    ASSERT_TRUE(pTabbed->AddTab(pTwo));

    // Removing the last-but-one tab leaves the other active and shown, without a strip.
    EXPECT_TRUE(pTabbed->RemoveTabBar(pTwo));
    EXPECT_EQ(pTabbed->GetTabCount(), 1);
    EXPECT_EQ(pTabbed->GetTabWnd()->GetActiveTabIndex(), 0);
    EXPECT_TRUE(pOne->IsWindowVisible());
    CRect rectStrip;
    pTabbed->GetTabWnd()->GetTabStripRect(rectStrip);
    EXPECT_EQ(rectStrip.Height(), 0);
    EXPECT_FALSE(pTabbed->RemoveTabBar(pTwo));

    // Removing the last one destroys the pane (it deletes itself).
    EXPECT_FALSE(pTabbed->RemoveTabBar(pOne));
    EXPECT_FALSE(::IsWindow(m_hTabbed));
    EXPECT_EQ(CKVXPTabbedControlBar::s_tabbedBars.Find(m_hTabbed), nullptr);
    m_pTabbed = nullptr;
}

TEST_F(TabbedPaneTest, HiddenTabsAndCloseOfTheActiveTab)
{
    CKVXPDockingControlBar* pOne = AddPane(L"One", 3001);
    CKVXPDockingControlBar* pTwo = AddPane(L"Two", 3002);
    CKVXPDockingControlBar* pThree = AddPane(L"Three", 3003);
    CKVXPTabbedControlBar* pTabbed = CreateTabbedPane();
    ASSERT_TRUE(pTabbed->AddTab(pOne));
    ASSERT_TRUE(pTabbed->AddTab(pTwo));
    // A hidden bar makes a hidden tab and leaves the active tab alone.
    ASSERT_TRUE(pTabbed->AddTab(pThree, FALSE, FALSE));
    CKVXPTabWnd* pTabWnd = pTabbed->GetTabWnd();
    EXPECT_EQ(pTabWnd->GetActiveTabIndex(), 1);
    EXPECT_FALSE(pTabWnd->IsTabVisible(2));
    EXPECT_EQ(pTabbed->GetVisibleTabCount(), 2);

    // With two visible tabs closing hides only the active one.
    pTabbed->CloseBar();
    EXPECT_FALSE(pTabWnd->IsTabVisible(1));
    EXPECT_EQ(pTabWnd->GetActiveTabIndex(), 0);
    EXPECT_TRUE(pOne->IsWindowVisible());

    CObList lstBars;
    EXPECT_EQ(pTabbed->GetTabBars(lstBars), 3);
    EXPECT_EQ(lstBars.GetCount(), 3);
    EXPECT_EQ(pTabbed->FindBarById(3003), pThree);
    EXPECT_EQ(pTabbed->GetTabBar(5), nullptr);
}

TEST_F(TabbedPaneTest, TabBarIdsRoundTripThroughAnArchive)
{
    CKVXPDockingControlBar* pOne = AddPane(L"One", 3001);
    CKVXPDockingControlBar* pTwo = AddPane(L"Two", 3002);
    CKVXPTabbedControlBar* pTabbed = CreateTabbedPane();
    ASSERT_TRUE(pTabbed->AddTab(pOne));
    ASSERT_TRUE(pTabbed->AddTab(pTwo));

    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        pTabbed->SaveTabBarIds(ar);
    }
    file.SeekToBegin();
    CList<UINT, UINT> lstIds;
    {
        CArchive ar(&file, CArchive::load);
        CKVXPBaseTabbedBar::LoadTabBarIds(ar, lstIds);
    }
    ASSERT_EQ(lstIds.GetCount(), 2);
    EXPECT_EQ(lstIds.GetHead(), 3001u);
    EXPECT_EQ(lstIds.GetTail(), 3002u);
}
} // namespace

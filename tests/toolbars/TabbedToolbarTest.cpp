// Tabbed toolbars under Wine: one bar per tab, switching, sizing for the largest tab and docking only at the
// top or bottom.
#include "mfc/mfc.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "ToolbarTestSupport.h"
#include "docking/BaseTabWnd.h"
#include "docking/TabWnd.h"
#include "toolbars/TabbedToolbar.h"

namespace
{
constexpr UINT kTabbedId = 0xE890;
constexpr UINT kFirstBarId = 0xE891;
constexpr UINT kTabbedCmdFirst = 42200;

// The test frame is never shown: visibility is read from each bar's own style.
class TabbedToolbarTest : public ToolbarFrameTest
{
protected:
    CKVXPTabbedToolbar* CreateTabbed(DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP,
                                     DWORD dwCtrlStyle = KVXP_CBRS_FLAG_FLOAT | KVXP_CBRS_FLAG_DOCK)
    {
        auto pOwned = std::make_unique<CKVXPTabbedToolbar>();
        CKVXPTabbedToolbar* pBar = pOwned.get();
        m_toolbars.push_back(std::move(pOwned));
        EXPECT_TRUE(pBar->Create(m_pFrame, dwStyle, kTabbedId, dwCtrlStyle));
        return pBar;
    }

    // A bar of nButtons buttons, labelled for its tab; it is made a tab by the caller.
    CKVXPToolBar* CreateTabBar(LPCWSTR lpszLabel, int nButtons)
    {
        std::vector<ToolbarButtonDef> defs;
        for (int i = 0; i < nButtons; i++)
            defs.push_back({kTabbedCmdFirst + m_nNextCmd++, i, L"Cmd"});
        CKVXPToolBar* pBar = AddToolbar<CKVXPToolBar>(kFirstBarId + m_nNextBar++, defs, FALSE);
        pBar->SetWindowText(lpszLabel);
        return pBar;
    }

    UINT m_nNextCmd = 0;
    UINT m_nNextBar = 0;
};
} // namespace

TEST_F(TabbedToolbarTest, ShowsOneToolbarPerTabAndSwitches)
{
    CKVXPTabbedToolbar* pTabbed = CreateTabbed(WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER);
    CKVXPTabWnd* pTabs = pTabbed->GetTabWnd();
    ASSERT_NE(pTabs, nullptr);
    EXPECT_EQ(pTabs->GetParent(), pTabbed);
    EXPECT_EQ(pTabs->GetDlgCtrlID(), static_cast<int>(CKVXPTabbedToolbar::kTabWndId));
    EXPECT_NE(CKVXPToolBar::GetAllToolbars().Find(pTabbed), nullptr);

    CKVXPToolBar* pStandard = CreateTabBar(L"Standard", 3);
    CKVXPToolBar* pFormat = CreateTabBar(L"Format", 5);
    ASSERT_TRUE(pTabbed->AddTab(pStandard));
    ASSERT_TRUE(pTabbed->AddTab(pFormat));

    ASSERT_EQ(pTabs->GetTabCount(), 2);
    // A single tab would still show its strip; two certainly do.
    EXPECT_FALSE(pTabs->IsHideSingleTab());
    EXPECT_FALSE(pTabs->IsTabSwapEnabled());
    const CKVXPToolBar* bars[] = {pStandard, pFormat};
    const LPCWSTR labels[] = {L"Standard", L"Format"};
    for (int i = 0; i < 2; i++)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(pTabs->GetTabWindow(i), bars[i]);
        CString strLabel;
        EXPECT_TRUE(pTabs->GetTabLabel(i, strLabel));
        EXPECT_EQ(strLabel, CString(labels[i]));
        EXPECT_EQ(bars[i]->GetParent(), pTabs);
        EXPECT_EQ(bars[i]->GetOwner(), m_pFrame);
        EXPECT_EQ(bars[i]->GetControlBarStyle() & CBRS_GRIPPER, 0u);
    }

    // The bar added last was made active.
    EXPECT_EQ(pTabs->GetActiveTabIndex(), 1);
    EXPECT_TRUE((pFormat->GetStyle() & WS_VISIBLE) != 0);
    EXPECT_FALSE((pStandard->GetStyle() & WS_VISIBLE) != 0);

    ASSERT_TRUE(pTabs->ActivateTab(0));
    EXPECT_EQ(pTabs->GetActiveTabIndex(), 0);
    EXPECT_TRUE((pStandard->GetStyle() & WS_VISIBLE) != 0);
    EXPECT_FALSE((pFormat->GetStyle() & WS_VISIBLE) != 0);

    // Tab changes stay inside the bar.
    EXPECT_EQ(pTabbed->SendMessage(KVXM_ONCHANGE_ACTIVE_TAB, 1, reinterpret_cast<LPARAM>(pTabs)), 0);

    // The bars stay the application's: destroying the tabbed bar leaves their objects alone.
    const HWND hWndStandard = pStandard->GetSafeHwnd();
    pTabbed->DestroyWindow();
    EXPECT_EQ(pTabbed->GetTabWnd(), nullptr);
    EXPECT_FALSE(::IsWindow(hWndStandard));
    EXPECT_EQ(pStandard->GetButtonCount(), 3);
}

TEST_F(TabbedToolbarTest, SizesForTheLargestTabEvenWhenHidden)
{
    CKVXPTabbedToolbar* pTabbed = CreateTabbed();
    CKVXPTabWnd* pTabs = pTabbed->GetTabWnd();
    ASSERT_NE(pTabs, nullptr);
    CKVXPToolBar* pSmall = CreateTabBar(L"Small", 2);
    CKVXPToolBar* pLarge = CreateTabBar(L"Large", 9);
    ASSERT_TRUE(pTabbed->AddTab(pSmall));
    ASSERT_TRUE(pTabbed->AddTab(pLarge, FALSE, FALSE));

    EXPECT_FALSE(pTabs->IsTabVisible(1));
    const CSize sizeSmall = pSmall->ComputeStretchSize(FALSE, TRUE);
    const CSize sizeLarge = pLarge->ComputeStretchSize(FALSE, TRUE);
    ASSERT_GT(sizeLarge.cx, sizeSmall.cx);

    const int nBorder = pTabs->GetTabBorderSize();
    CRect rectTabs;
    pTabs->GetWindowRect(rectTabs);
    EXPECT_EQ(rectTabs.Width(), std::max(sizeSmall.cx, sizeLarge.cx) + 2 * nBorder);
    EXPECT_EQ(rectTabs.Height(),
              std::max(sizeSmall.cy, sizeLarge.cy) + pTabs->GetTabStripHeight() + 2 * nBorder + 2);

    const CSize sizeBar = pTabbed->ComputeStretchSize(FALSE, TRUE);
    EXPECT_GE(sizeBar.cx, rectTabs.Width());
    EXPECT_GE(sizeBar.cy, rectTabs.Height());
}

TEST_F(TabbedToolbarTest, DocksOnlyAtTopOrBottomWhateverTheStyle)
{
    struct Case
    {
        DWORD dwStyle;
        DWORD dwCtrlStyle;
        bool bGripper;
    };
    const Case cases[] = {
        {CBRS_ALIGN_LEFT | CBRS_BORDER_LEFT, KVXP_CBRS_FLAG_FLOAT | KVXP_CBRS_FLAG_DOCK, true},
        {CBRS_ALIGN_RIGHT | CBRS_BORDER_RIGHT | CBRS_TOP, KVXP_CBRS_FLAG_DOCK, false},
        {CBRS_ALIGN_ANY | CBRS_BORDER_ANY, 0, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.dwStyle);
        CKVXPTabbedToolbar* pTabbed = CreateTabbed(WS_CHILD | WS_VISIBLE | c.dwStyle, c.dwCtrlStyle);
        EXPECT_EQ(pTabbed->GetStyle() & 0x5500, 0u);
        EXPECT_EQ(pTabbed->GetControlBarStyle() & 0x5500, 0u);
        EXPECT_EQ((pTabbed->GetControlBarStyle() & CBRS_GRIPPER) != 0, c.bGripper);
        EXPECT_EQ(pTabbed->GetBarFlags(), c.dwCtrlStyle);
        DestroyToolbar(pTabbed);
    }
}

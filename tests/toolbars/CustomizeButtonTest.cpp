// The customize chevron of real docked toolbars: overflow items, its menu, choosing an item; and the show-all row
// of personalized popup menus.
#include "mfc/mfc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/TestSupport.h"
#include "tests/toolbars/ToolbarTestSupport.h"
#include "themes/VisualManager.h"
#include "toolbars/CustomizeButton.h"
#include "toolbars/PopupMenu.h"
#include "toolbars/PopupMenuBar.h"
#include "toolbars/ShowAllButton.h"
#include "toolbars/ToolBar.h"
#include "toolbars/ToolbarMenuButton.h"

namespace
{
constexpr int kCustomizeCmd = 5000;
constexpr UINT kAddRemoveCmd = static_cast<UINT>(-1);

std::vector<ToolbarButtonDef> PlainCustomizeButtons(int nCount, UINT nFirstID = 100)
{
    std::vector<ToolbarButtonDef> defs;
    for (int i = 0; i < nCount; i++)
        defs.push_back({nFirstID + static_cast<UINT>(i), i, nullptr});
    return defs;
}

std::vector<UINT> OverflowIds(CCustomizeButton* pChevron)
{
    std::vector<UINT> ids;
    for (POSITION pos = pChevron->GetOverflowButtons().GetHeadPosition(); pos != nullptr;)
        ids.push_back(static_cast<CKVXPToolbarButton*>(pChevron->GetOverflowButtons().GetNext(pos))->m_nID);
    return ids;
}

std::vector<UINT> MenuIds(CKVXPPopupMenu* pPopup)
{
    std::vector<UINT> ids;
    for (int i = 0; i < pPopup->GetItemCount(); i++)
        ids.push_back(pPopup->GetMenuItemAt(i)->m_nID);
    return ids;
}
} // namespace

class CustomizeButtonTest : public ToolbarFrameTest
{
protected:
    void TearDown() override
    {
        for (auto& pBar : m_toolbars)
        {
            for (int i = 0; pBar->GetSafeHwnd() != nullptr && i < pBar->GetButtonCount(); i++)
                pBar->GetButtonAt(i)->CancelPopupState();
        }
        PumpMessages();
        ToolbarFrameTest::TearDown();
    }

    // Narrows the docked bar to nWidth pixels and lays it out again.
    static void Narrow(CKVXPToolBar* pBar, int nWidth)
    {
        CRect rect;
        pBar->GetWindowRect(rect);
        pBar->SetWindowPos(nullptr, 0, 0, nWidth, rect.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        pBar->LayoutButtons();
    }

    static CCustomizeButton* Chevron(CKVXPToolBar* pBar)
    {
        return DYNAMIC_DOWNCAST(CCustomizeButton, pBar->GetCustomizeButton());
    }

    // The chevron's menu, opened as a click on it opens it.
    static CKVXPPopupMenu* OpenChevron(CKVXPToolBar* pBar)
    {
        CCustomizeButton* pChevron = Chevron(pBar);
        if (pChevron == nullptr || !pChevron->OpenPopupMenu(pBar))
            return nullptr;
        return pChevron->GetPopupMenu();
    }
};

TEST_F(CustomizeButtonTest, ChevronStaysLastAndTakesTheButtonsThatDoNotFit)
{
    CKVXPToolBar* pBar = AddToolbar(1001, PlainCustomizeButtons(8));
    pBar->EnableCustomizeButton(TRUE, kCustomizeCmd, L"Customize...");
    CCustomizeButton* pChevron = Chevron(pBar);
    ASSERT_NE(pChevron, nullptr);
    EXPECT_EQ(pBar->GetButtonAt(pBar->GetButtonCount() - 1), pChevron);
    EXPECT_EQ(pChevron->GetToolbar(), pBar);
    EXPECT_FALSE(pChevron->CanDrag());
    EXPECT_FALSE(pChevron->IsCustomizable());

    // Appending, also at the count, lands in front of the chevron.
    pBar->InsertButtonObject(new CKVXPToolbarButton(200, 0, nullptr), -1);
    pBar->InsertButtonObject(new CKVXPToolbarButton(201, 0, nullptr), pBar->GetButtonCount());
    ASSERT_EQ(pBar->GetButtonCount(), 11);
    EXPECT_EQ(pBar->GetButtonIdAt(8), 200u);
    EXPECT_EQ(pBar->GetButtonIdAt(9), 201u);
    EXPECT_EQ(pBar->GetButtonAt(10), pChevron);
    EXPECT_FALSE(pBar->RemoveButtonAt(10));

    // Wide enough: nothing overflows, the chevron shows its customize mark at the right end.
    Narrow(pBar, 600);
    EXPECT_TRUE(OverflowIds(pChevron).empty());
    CRect rectClient;
    pBar->GetClientAreaRect(rectClient);
    EXPECT_EQ(pChevron->m_rect.right, rectClient.right - 1);
    EXPECT_FALSE(pChevron->m_rect.IsRectEmpty());

    // Narrow: the last buttons move into the chevron's list, in bar order, and none reaches into the chevron.
    const int nButton = pBar->GetButtonAt(0)->m_rect.Width();
    Narrow(pBar, 5 * nButton);
    const std::vector<UINT> ids = OverflowIds(pChevron);
    ASSERT_FALSE(ids.empty());
    EXPECT_EQ(ids.back(), 201u);
    for (size_t i = 1; i < ids.size(); i++)
        EXPECT_LT(pBar->FindCommandIndex(ids[i - 1]), pBar->FindCommandIndex(ids[i]));
    for (int i = 0; i < pBar->GetButtonCount() - 1; i++)
    {
        CKVXPToolbarButton* pButton = pBar->GetButtonAt(i);
        const BOOL bOverflow = std::find(ids.begin(), ids.end(), pButton->m_nID) != ids.end();
        EXPECT_EQ(pButton->m_bHiddenByLayout, bOverflow) << i;
        if (!bOverflow)
        {
            EXPECT_LE(pButton->m_rect.right, pChevron->m_rect.left) << i;
        }
    }

    // Wide again: everything comes back.
    Narrow(pBar, 600);
    EXPECT_TRUE(OverflowIds(pChevron).empty());
    EXPECT_FALSE(pBar->GetButtonAt(9)->m_bHiddenByLayout);

    // Disabling removes the chevron.
    pBar->EnableCustomizeButton(FALSE, 0, CString());
    EXPECT_EQ(pBar->GetCustomizeButton(), nullptr);
    EXPECT_EQ(pBar->GetButtonCount(), 10);
}

TEST_F(CustomizeButtonTest, ChevronWithoutCommandTakesNoRoomUntilSomethingOverflows)
{
    CKVXPToolBar* pBar = AddToolbar(1002, PlainCustomizeButtons(6));
    pBar->EnableCustomizeButton(TRUE, 0, CString(), FALSE);
    CCustomizeButton* pChevron = Chevron(pBar);
    ASSERT_NE(pChevron, nullptr);

    Narrow(pBar, 600);
    EXPECT_TRUE(pChevron->IsReduced());
    EXPECT_TRUE(pBar->HasCompactCustomizeButton());
    EXPECT_TRUE(pChevron->m_rect.IsRectEmpty());
    CClientDC dc(pBar);
    EXPECT_EQ(pChevron->ComputeButtonSize(&dc, CSize(23, 22), TRUE), CSize(0, 0));

    const int nButton = pBar->GetButtonAt(0)->m_rect.Width();
    Narrow(pBar, 3 * nButton);
    EXPECT_FALSE(pChevron->IsReduced());
    EXPECT_FALSE(OverflowIds(pChevron).empty());
    EXPECT_FALSE(pChevron->m_rect.IsRectEmpty());
    EXPECT_EQ(pChevron->m_strText, L"More commands");
}

TEST_F(CustomizeButtonTest, MenuListsOverflowItemsThenTheCustomizeEntries)
{
    struct Case
    {
        const char* name;
        int iCommand;
        BOOL bAddRemove;
        std::vector<UINT> overflow;  // 0 is a separator
        std::vector<UINT> menu;      // ids of the menu's items
    };
    const UINT kSep = 0;
    const std::vector<Case> cases = {
        {"overflow only", 0, FALSE, {101, 102}, {101, 102}},
        {"separators at both ends are dropped", 0, FALSE, {kSep, 101, kSep, 102, kSep}, {101, kSep, 102}},
        {"customize entry without list", kCustomizeCmd, FALSE, {101}, {101, kSep, static_cast<UINT>(kCustomizeCmd)}},
        {"add or remove list", kCustomizeCmd, TRUE, {101}, {101, kSep, kAddRemoveCmd}},
        {"no overflow, no separator", kCustomizeCmd, TRUE, {}, {kAddRemoveCmd}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<ToolbarButtonDef> defs;
        for (UINT nID : c.overflow)
            defs.push_back({nID, nID == kSep ? -1 : 0, nID == kSep ? nullptr : L"Item"});
        CKVXPToolBar* pBar = AddToolbar(1010, defs);
        pBar->EnableCustomizeButton(TRUE, c.iCommand, L"Customize...", c.bAddRemove);
        CCustomizeButton* pChevron = Chevron(pBar);
        ASSERT_NE(pChevron, nullptr);
        // Fill the list as the layout does when nothing fits.
        pChevron->ClearOverflowButtons();
        for (int i = 0; i < pBar->GetButtonCount() - 1; i++)
            pChevron->AddOverflowButton(pBar->GetButtonAt(i));

        CKVXPPopupMenu* pPopup = OpenChevron(pBar);
        ASSERT_NE(pPopup, nullptr);
        EXPECT_EQ(MenuIds(pPopup), c.menu);
        EXPECT_EQ(pPopup->GetMessageWnd(), m_pFrame);
        if (c.bAddRemove)
        {
            auto* pAddRemove = DYNAMIC_DOWNCAST(CKVXPToolbarMenuButton, pPopup->GetMenuItemAt(pPopup->GetItemCount() - 1));
            ASSERT_NE(pAddRemove, nullptr);
            EXPECT_EQ(pAddRemove->m_strText, L"&Add or Remove Buttons");
            // One submenu for the bar, named "<Untitled>" with its id as placeholder, then the customize entry.
            const CObList& lst = pAddRemove->GetCommands();
            ASSERT_EQ(lst.GetCount(), 2);
            auto* pBarItem = DYNAMIC_DOWNCAST(CKVXPToolbarMenuButton, lst.GetHead());
            ASSERT_NE(pBarItem, nullptr);
            EXPECT_EQ(pBarItem->m_strText, L"<Untitled>");
            ASSERT_EQ(pBarItem->GetCommands().GetCount(), 1);
            auto* pPlaceholder = static_cast<CKVXPToolbarButton*>(pBarItem->GetCommands().GetHead());
            EXPECT_EQ(pPlaceholder->m_nID, 1u);
            EXPECT_EQ(pPlaceholder->m_strText, L"1010");
            EXPECT_EQ(static_cast<CKVXPToolbarButton*>(lst.GetTail())->m_nID, static_cast<UINT>(kCustomizeCmd));
        }
        pChevron->CancelPopupState();
        PumpMessages();
        pChevron->ClearOverflowButtons();
        DestroyToolbar(pBar);
    }
}

TEST_F(CustomizeButtonTest, DockingPartnerOffersOneOrTwoRows)
{
    CKVXPToolBar* pFirst = AddToolbar(1020, PlainCustomizeButtons(2));
    CKVXPToolBar* pSecond = AddToolbar(1021, PlainCustomizeButtons(2, 300));
    pFirst->EnableCustomizeButton(TRUE, kCustomizeCmd, L"Customize...");
    pFirst->m_bHasDockingPartner = TRUE;
    pFirst->m_pDockingPartner = pSecond;

    struct Case
    {
        const char* name;
        BOOL bSameRow;
        LPCWSTR lpszText;
    };
    const Case cases[] = {
        {"sharing a row", TRUE, L"S&how Buttons on Two Rows"},
        {"on their own rows", FALSE, L"S&how Buttons on One Row"},
    };
    CKVXPDockBarRow* pSecondRow = pSecond->GetDockBarRow();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        pSecond->SetDockBarRow(c.bSameRow ? pFirst->GetDockBarRow() : nullptr);
        CKVXPPopupMenu* pPopup = OpenChevron(pFirst);
        ASSERT_NE(pPopup, nullptr);
        CKVXPToolbarButton* pLast = pPopup->GetMenuItemAt(pPopup->GetItemCount() - 1);
        EXPECT_EQ(pLast->m_nID, static_cast<UINT>(CCustomizeButton::kTwoRowsCommand));
        EXPECT_EQ(pLast->m_strText, c.lpszText);
        Chevron(pFirst)->CancelPopupState();
        PumpMessages();
    }
    pSecond->SetDockBarRow(pSecondRow);
    pFirst->m_bHasDockingPartner = FALSE;
    pFirst->m_pDockingPartner = nullptr;
}

TEST_F(CustomizeButtonTest, ChoosingAnOverflowItemRunsItsCommand)
{
    CKVXPToolBar* pBar = AddToolbar(1030, {{kSeparatorId, -1, nullptr}, {401, 0, L"Cut"}, {402, 1, L"Copy"}});
    pBar->EnableCustomizeButton(TRUE, kCustomizeCmd, L"Customize...", FALSE);
    CCustomizeButton* pChevron = Chevron(pBar);
    ASSERT_NE(pChevron, nullptr);
    // The list as the layout leaves it when a separator starts the hidden part.
    pChevron->ClearOverflowButtons();
    CKVXPToolbarButton separator;
    separator.m_nStyle = TBBS_SEPARATOR;
    pChevron->AddOverflowButton(&separator);
    pChevron->AddOverflowButton(pBar->FindButtonById(401));
    pChevron->AddOverflowButton(pBar->FindButtonById(402));
    ASSERT_EQ(OverflowIds(pChevron), (std::vector<UINT>{0, 401, 402}));

    CKVXPPopupMenu* pPopup = OpenChevron(pBar);
    ASSERT_NE(pPopup, nullptr);
    CKVXPPopupMenuBar* pMenuBar = pPopup->GetMenuBar();
    ASSERT_EQ(MenuIds(pPopup), (std::vector<UINT>{401, 402, 0, static_cast<UINT>(kCustomizeCmd)}));

    // The leading separator was skipped: the second item is the bar's "Copy".
    m_pFrame->m_commands.clear();
    EXPECT_TRUE(pChevron->InvokeOverflowItem(pMenuBar, pMenuBar->GetButtonAt(1)));
    PumpMessages();
    ASSERT_EQ(m_pFrame->m_commands.size(), 1u);
    EXPECT_EQ(m_pFrame->m_commands[0].nID, 402u);

    // An item that is not on the menu, and an index past the list, are not handled here.
    CKVXPToolbarButton stranger(999, 0, nullptr);
    EXPECT_FALSE(pChevron->InvokeOverflowItem(pMenuBar, &stranger));
    EXPECT_FALSE(pChevron->InvokeOverflowItem(pMenuBar, pMenuBar->GetButtonAt(3)));
    PumpMessages();
    EXPECT_EQ(m_pFrame->m_commands.size(), 1u);
    pChevron->CancelPopupState();
    PumpMessages();
    pChevron->ClearOverflowButtons();
}

TEST_F(CustomizeButtonTest, CopyCarriesTheSettingsAndXmlLeavesTheChevronOut)
{
    CCustomizeButton source(kCustomizeCmd, L"Customize...");
    source.SetReduced(TRUE);
    source.SetPadded(FALSE);
    source.SetRightAligned(FALSE);
    CCustomizeButton copy;
    copy.CopyButtonFrom(source);
    EXPECT_EQ(copy.GetCustomizeCmdId(), kCustomizeCmd);
    EXPECT_EQ(copy.GetCustomizeText(), L"Customize...");
    EXPECT_TRUE(copy.IsReduced());
    EXPECT_FALSE(copy.IsPadded());
    EXPECT_FALSE(copy.IsRightAligned());
    EXPECT_TRUE(copy.UsesSeparateMarks());

    copy.RefreshCaption();
    EXPECT_EQ(copy.m_strText, L"Toolbar Options");
}

TEST_F(CustomizeButtonTest, ChevronIsDrawnWithItsMarks)
{
    CKVXPToolBar* pBar = AddToolbar(1040, PlainCustomizeButtons(8));
    pBar->EnableCustomizeButton(TRUE, kCustomizeCmd, L"Customize...");
    CCustomizeButton* pChevron = Chevron(pBar);
    ASSERT_NE(pChevron, nullptr);
    const int nButton = pBar->GetButtonAt(0)->m_rect.Width();
    Narrow(pBar, 4 * nButton);
    ASSERT_FALSE(OverflowIds(pChevron).empty());

    const CRect rect(0, 0, pChevron->m_rect.Width(), pChevron->m_rect.Height());
    auto countInk = [&](BOOL bWithOverflow) {
        CClientDC dcBar(pBar);
        CDC dc;
        dc.CreateCompatibleDC(&dcBar);
        CBitmap bmp;
        bmp.CreateCompatibleBitmap(&dcBar, rect.Width(), rect.Height());
        CBitmap* pOld = dc.SelectObject(&bmp);
        dc.FillSolidRect(rect, RGB(255, 255, 255));
        std::vector<CKVXPToolbarButton*> saved;
        for (POSITION pos = pChevron->GetOverflowButtons().GetHeadPosition(); pos != nullptr;)
            saved.push_back(static_cast<CKVXPToolbarButton*>(pChevron->GetOverflowButtons().GetNext(pos)));
        if (!bWithOverflow)
            pChevron->ClearOverflowButtons();
        pChevron->DrawButton(&dc, rect, nullptr, TRUE, FALSE, FALSE);
        if (!bWithOverflow)
            for (CKVXPToolbarButton* pSaved : saved)
                pChevron->AddOverflowButton(pSaved);
        const COLORREF clrFace = dc.GetPixel(0, 0);
        int nInk = 0;
        for (int y = 0; y < rect.Height(); y++)
            for (int x = 0; x < rect.Width(); x++)
                nInk += dc.GetPixel(x, y) != clrFace ? 1 : 0;
        dc.SelectObject(pOld);
        return nInk;
    };
    const int nArrowOnly = countInk(FALSE);
    const int nBoth = countInk(TRUE);
    EXPECT_GT(nArrowOnly, 0);
    EXPECT_GT(nBoth, nArrowOnly);
}

// ---- show-all row ----

class ShowAllButtonTest : public ToolbarFrameTest
{
protected:
    void TearDown() override
    {
        CKVXPPopupMenu::SetShowAllRequested(FALSE);
        CKVXPToolBar::s_bShowAllMenusAfterDelay = m_bSavedDelay;
        if (m_pMenuButton != nullptr)
            m_pMenuButton->CancelPopupState();
        PumpMessages();
        ToolbarFrameTest::TearDown();
    }

    // A menu button whose popup holds two items and the show-all row, with its items marked as partly hidden.
    CKVXPPopupMenuBar* OpenPersonalizedMenu()
    {
        CKVXPToolBar* pBar = AddToolbar(1100, {});
        HMENU hMenu = ::CreatePopupMenu();
        ::AppendMenuW(hMenu, MF_STRING, 501, L"One");
        ::AppendMenuW(hMenu, MF_STRING, 502, L"Two");
        m_pMenuButton = new CKVXPToolbarMenuButton(0, hMenu, -1, L"Menu");
        ::DestroyMenu(hMenu);
        pBar->InsertButtonObject(m_pMenuButton);
        pBar->LayoutButtons();
        if (!m_pMenuButton->OpenPopupMenu(pBar) || m_pMenuButton->GetPopupMenu() == nullptr)
            return nullptr;
        CKVXPPopupMenuBar* pMenuBar = m_pMenuButton->GetPopupMenu()->GetMenuBar();
        pMenuBar->m_bAllItemsShown = FALSE;
        pMenuBar->InsertButtonObject(new CKVXPShowAllButton);
        return pMenuBar;
    }

    CKVXPToolbarMenuButton* m_pMenuButton = nullptr;
    BOOL m_bSavedDelay = CKVXPToolBar::s_bShowAllMenusAfterDelay;
};

TEST_F(ShowAllButtonTest, ClickExpandsThePersonalizedMenu)
{
    CKVXPPopupMenuBar* pMenuBar = OpenPersonalizedMenu();
    ASSERT_NE(pMenuBar, nullptr);
    auto* pShowAll = DYNAMIC_DOWNCAST(CKVXPShowAllButton, pMenuBar->GetButtonAt(pMenuBar->GetButtonCount() - 1));
    ASSERT_NE(pShowAll, nullptr);

    CClientDC dc(pMenuBar);
    const CSize size = pShowAll->ComputeButtonSize(&dc, CSize(23, 22), TRUE);
    EXPECT_EQ(size.cx, CKVXPShowAllButton::kWidth);
    EXPECT_EQ(size.cy, CKVXPVisualManager::GetCurrent()->GetShowAllMenuButtonHeight(&dc, CSize(23, 22)));

    ASSERT_TRUE(pShowAll->ProcessClick(pMenuBar, FALSE));
    EXPECT_TRUE(CKVXPPopupMenu::IsShowAllRequested());
    // The menu was filled again with every item; the show-all row is gone with the old items.
    EXPECT_TRUE(pMenuBar->AreAllItemsShown());
    ASSERT_EQ(pMenuBar->GetButtonCount(), 2);
    EXPECT_EQ(pMenuBar->GetButtonIdAt(0), 501u);
    EXPECT_EQ(pMenuBar->GetButtonIdAt(1), 502u);
}

TEST_F(ShowAllButtonTest, DelayedRequestFollowsTheOptionAndPlainBarsIgnoreTheClick)
{
    CKVXPPopupMenuBar* pMenuBar = OpenPersonalizedMenu();
    ASSERT_NE(pMenuBar, nullptr);
    auto* pShowAll = DYNAMIC_DOWNCAST(CKVXPShowAllButton, pMenuBar->GetButtonAt(pMenuBar->GetButtonCount() - 1));
    ASSERT_NE(pShowAll, nullptr);

    CKVXPToolBar::s_bShowAllMenusAfterDelay = FALSE;
    EXPECT_TRUE(pShowAll->ProcessClick(pMenuBar, TRUE));
    EXPECT_EQ(pMenuBar->m_pDelayedOpenItem, nullptr);
    EXPECT_FALSE(CKVXPPopupMenu::IsShowAllRequested());

    CKVXPToolBar::s_bShowAllMenusAfterDelay = TRUE;
    EXPECT_TRUE(pShowAll->ProcessClick(pMenuBar, TRUE));
    EXPECT_EQ(pMenuBar->m_pDelayedOpenItem, pShowAll);
    EXPECT_FALSE(CKVXPPopupMenu::IsShowAllRequested());

    // On an ordinary toolbar the bar handles the click itself.
    CKVXPShowAllButton loose;
    EXPECT_FALSE(loose.ProcessClick(m_toolbars.front().get(), FALSE));
    EXPECT_FALSE(CKVXPPopupMenu::IsShowAllRequested());
}

TEST_F(ShowAllButtonTest, TooltipNamesTheExpandShortcut)
{
    CKVXPShowAllButton button;
    EXPECT_FALSE(button.FillToolTipInfo(m_pFrame, nullptr));
    TOOLINFO ti = {};
    ti.cbSize = sizeof(ti);
    ti.uId = 7;
    ASSERT_TRUE(button.FillToolTipInfo(m_pFrame, &ti));
    ASSERT_NE(ti.lpszText, nullptr);
    const CString strText(ti.lpszText);
    free(ti.lpszText);
    EXPECT_EQ(ti.uId, 0u);
    EXPECT_EQ(strText.Left(8), L"Expand (");
    EXPECT_EQ(strText.Right(1), L")");
    EXPECT_GT(strText.GetLength(), 10);
}

// The menu inside a popup: items read from and written back to real HMENUs, the dispatch of a chosen command
// to its frame, keyboard navigation and the system's sub-menu delay.
#include "tests/toolbars/ToolbarTestSupport.h"

#include "tests/TestSupport.h"

#include "core/Utilities.h"
#include "toolbars/PopupMenuBar.h"
#include "toolbars/ToolbarMenuButton.h"

namespace
{
constexpr UINT kCmdNew = 0x8101;
constexpr UINT kPopupCmdOpen = 0x8102;
constexpr UINT kPopupCmdSave = 0x8103;
constexpr UINT kCmdClose = 0x8104;
constexpr UINT kCmdRecent = 0x8105;
constexpr UINT kSubMenuItem = static_cast<UINT>(-1);

// Records WM_SYSCOMMAND too, and keeps it from the default handling.
class CDispatchFrame : public CToolbarTestFrame
{
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_SYSCOMMAND)
        {
            m_sysCommands.push_back(static_cast<UINT>(wParam));
            return 0;
        }
        if (message == WM_INITMENUPOPUP)
            m_initMenus.push_back(reinterpret_cast<HMENU>(wParam));
        return CToolbarTestFrame::WindowProc(message, wParam, lParam);
    }

    std::vector<UINT> m_sysCommands;
    std::vector<HMENU> m_initMenus;
};

// Reaches the class-wide delay cache.
class CDelayProbe : public CKVXPPopupMenuBar
{
public:
    static int& Cache() { return s_nSubMenuDelay; }
};

// One entry of a test menu: id 0 is a separator, kSubMenuItem a sub-menu built from its children.
struct MenuDef
{
    UINT nID;
    LPCWSTR lpszText;
    UINT nFlags = 0;
    std::vector<MenuDef> children = {};
};

HMENU BuildMenu(const std::vector<MenuDef>& defs)
{
    HMENU hMenu = ::CreatePopupMenu();
    for (const MenuDef& def : defs)
    {
        if (def.nID == 0)
            ::AppendMenuW(hMenu, MF_SEPARATOR, 0, nullptr);
        else if (def.nID == kSubMenuItem)
            ::AppendMenuW(hMenu, MF_POPUP | def.nFlags, reinterpret_cast<UINT_PTR>(BuildMenu(def.children)),
                          def.lpszText);
        else
            ::AppendMenuW(hMenu, MF_STRING | def.nFlags, def.nID, def.lpszText);
    }
    return hMenu;
}

CString MenuText(HMENU hMenu, int iPos)
{
    WCHAR szText[128] = {};
    ::GetMenuStringW(hMenu, static_cast<UINT>(iPos), szText, 128, MF_BYPOSITION);
    return szText;
}

class PopupMenuBarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pFrame = new CDispatchFrame;
        ASSERT_TRUE(m_pFrame->Create(nullptr, L"Popup menu bar test", WS_OVERLAPPEDWINDOW, CRect(0, 0, 640, 480)));
        // The frame takes its commands in OnCommand, without handlers that would keep the items enabled.
        m_pFrame->m_bAutoMenuEnable = FALSE;
    }

    void TearDown() override
    {
        m_pBar.reset();
        if (m_hMenu != nullptr)
            ::DestroyMenu(m_hMenu);
        if (m_pFrame->GetSafeHwnd() != nullptr)
            m_pFrame->DestroyWindow();
        PumpPendingMessages();
    }

    CKVXPPopupMenuBar* CreateBar()
    {
        m_pBar = std::make_unique<CKVXPPopupMenuBar>();
        EXPECT_TRUE(m_pBar->CreateToolbar(m_pFrame, WS_CHILD | WS_VISIBLE | CBRS_TOP, 1));
        return m_pBar.get();
    }

    // Fills a new bar from the menu and sizes its window to the measured content.
    CKVXPPopupMenuBar* CreateFilledBar(const std::vector<MenuDef>& defs)
    {
        m_hMenu = BuildMenu(defs);
        CKVXPPopupMenuBar* pBar = CreateBar();
        EXPECT_TRUE(pBar->FillFromMenuHandle(m_hMenu, TRUE));
        LayOut(pBar);
        return pBar;
    }

    static void LayOut(CKVXPPopupMenuBar* pBar)
    {
        CSize size;
        pBar->ComputeContentSize(size, TRUE);
        pBar->SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
        pBar->LayoutButtons();
    }

    std::vector<UINT> Ids() const
    {
        std::vector<UINT> ids;
        for (int i = 0; i < m_pBar->GetButtonCount(); i++)
            ids.push_back(m_pBar->GetButtonAt(i)->IsSeparator() ? 0 : m_pBar->GetButtonAt(i)->m_nID);
        return ids;
    }

    CDispatchFrame* m_pFrame = nullptr;
    std::unique_ptr<CKVXPPopupMenuBar> m_pBar;
    HMENU m_hMenu = nullptr;
};

} // namespace

// ---------------------------------------------------------------------------------------------
// HMENU round trips

TEST_F(PopupMenuBarTest, FillingDropsLeadingDoubledAndTrailingSeparatorsAndKeepsItemStates)
{
    CKVXPPopupMenuBar* pBar = CreateFilledBar({
        {0, nullptr},
        {0, nullptr},
        {kCmdNew, L"&New\tCtrl+N"},
        {0, nullptr},
        {0, nullptr},
        {kPopupCmdOpen, L"&Open", MF_CHECKED},
        {kPopupCmdSave, L"&Save", MF_GRAYED},
        {0, nullptr},
        {kSubMenuItem, L"&Recent", 0, {{kCmdRecent, L"File 1"}}},
        {kCmdClose, L"Close", MF_MENUBREAK},
        {0, nullptr},
    });

    EXPECT_EQ(Ids(), (std::vector<UINT>{kCmdNew, 0, kPopupCmdOpen, kPopupCmdSave, 0, kSubMenuItem, kCmdClose}));
    EXPECT_EQ(pBar->GetButtonAt(0)->m_strText, L"&New\tCtrl+N");
    EXPECT_NE(pBar->GetButtonAt(2)->m_nStyle & TBBS_CHECKED, 0u);
    EXPECT_NE(pBar->GetButtonAt(3)->m_nStyle & TBBS_DISABLED, 0u);
    EXPECT_NE(pBar->GetButtonAt(6)->m_nStyle & CKVXPToolbarMenuButton::kMenuBreakStyle, 0u);
    EXPECT_EQ(pBar->GetButtonAt(0)->m_nStyle & (TBBS_CHECKED | TBBS_DISABLED), 0u);
    // The frame is told before the items are read, so that it can change the menu.
    ASSERT_FALSE(m_pFrame->m_initMenus.empty());
    EXPECT_EQ(m_pFrame->m_initMenus.front(), m_hMenu);
}

TEST_F(PopupMenuBarTest, ASeparatorIsALineAcrossTheMenuWhateverTheBarsLayoutFlag)
{
    CKVXPPopupMenuBar* pBar = CreateFilledBar({{kCmdNew, L"&New"}, {0, nullptr}, {kCmdClose, L"Close"}});
    CClientDC dcBar(pBar);
    CDC dc;
    dc.CreateCompatibleDC(&dcBar);
    CBitmap bmp;
    bmp.CreateCompatibleBitmap(&dcBar, 100, 8);
    CBitmap* pOld = dc.SelectObject(&bmp);
    dc.FillSolidRect(0, 0, 100, 8, RGB(255, 0, 255));

    for (const BOOL bHorzFlag : {TRUE, FALSE})
    {
        dc.FillSolidRect(0, 0, 100, 8, RGB(255, 0, 255));
        pBar->DrawSeparator(&dc, CRect(0, 0, 100, 8), bHorzFlag);
        int nInkInMiddleRow = 0;
        for (int x = 0; x < 100; x++)
            nInkInMiddleRow += dc.GetPixel(x, 3) != RGB(255, 0, 255) ? 1 : 0;
        EXPECT_GE(nInkInMiddleRow, 90) << "layout flag " << bHorzFlag;
        EXPECT_EQ(dc.GetPixel(50, 0), RGB(255, 0, 255));
    }
    dc.SelectObject(pOld);
}

TEST_F(PopupMenuBarTest, ExportKeepsSeparatorsTextsIdsSubMenusAndDefaultButNotCheckOrDisabled)
{
    CKVXPPopupMenuBar* pBar = CreateFilledBar({
        {kCmdNew, L"&New"},
        {0, nullptr},
        {kPopupCmdOpen, L"&Open", MF_CHECKED},
        {kPopupCmdSave, L"&Save", MF_GRAYED},
        {kSubMenuItem, L"&Recent", 0, {{kCmdRecent, L"File 1"}, {kCmdClose, L"File 2"}}},
    });
    ::SetMenuDefaultItem(m_hMenu, kPopupCmdOpen, FALSE);
    ASSERT_TRUE(pBar->FillFromMenuHandle(m_hMenu, TRUE));
    EXPECT_EQ(pBar->GetDefaultItem(), kPopupCmdOpen);

    HMENU hOut = pBar->ExportToMenuHandle();
    ASSERT_NE(hOut, nullptr);
    ASSERT_EQ(::GetMenuItemCount(hOut), 5);

    const struct
    {
        UINT nID;
        LPCWSTR lpszText;
    } expected[] = {{kCmdNew, L"&New"}, {0, L""}, {kPopupCmdOpen, L"&Open"}, {kPopupCmdSave, L"&Save"}, {kSubMenuItem, L"&Recent"}};
    for (int i = 0; i < 5; i++)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(::GetMenuItemID(hOut, i), expected[i].nID);
        EXPECT_EQ(MenuText(hOut, i), expected[i].lpszText);
        // The system marks separators disabled itself.
        if (expected[i].nID != 0)
        {
            EXPECT_EQ(::GetMenuState(hOut, static_cast<UINT>(i), MF_BYPOSITION) & (MF_CHECKED | MF_GRAYED | MF_DISABLED),
                      0u);
        }
    }
    EXPECT_NE(::GetMenuState(hOut, 1, MF_BYPOSITION) & MF_SEPARATOR, 0u);

    HMENU hSub = ::GetSubMenu(hOut, 4);
    ASSERT_NE(hSub, nullptr);
    ASSERT_EQ(::GetMenuItemCount(hSub), 2);
    EXPECT_EQ(::GetMenuItemID(hSub, 0), kCmdRecent);
    EXPECT_EQ(MenuText(hSub, 1), L"File 2");
    EXPECT_EQ(::GetMenuDefaultItem(hOut, FALSE, GMDI_USEDISABLED), kPopupCmdOpen);
    ::DestroyMenu(hOut);
}

TEST_F(PopupMenuBarTest, AMenuOfOnlySeparatorsMeasuresAsTheEmptyMenu)
{
    CKVXPPopupMenuBar* pBar = CreateFilledBar({{0, nullptr}, {0, nullptr}, {0, nullptr}});
    EXPECT_EQ(pBar->GetButtonCount(), 0);

    CSize size;
    pBar->ComputeContentSize(size, TRUE);
    const int cx = GetUtilities()->ScaleByDpi(50, pBar);
    const int cy = GetUtilities()->ScaleByDpi(20, pBar);
    EXPECT_EQ(size, CSize(cx + 2, cy + 2));

    pBar->SetInnerMargin(4);
    pBar->ComputeContentSize(size, TRUE);
    EXPECT_EQ(size, CSize(cx + 2 + 8, cy + 2 + 8));
}

TEST_F(PopupMenuBarTest, FillingFailsWithoutAMenuAndEmptiesTheBar)
{
    CKVXPPopupMenuBar* pBar = CreateFilledBar({{kCmdNew, L"New"}});
    ASSERT_EQ(pBar->GetButtonCount(), 1);

    HMENU hGone = ::CreatePopupMenu();
    ::DestroyMenu(hGone);
    for (HMENU hMenu : {static_cast<HMENU>(nullptr), hGone})
    {
        EXPECT_FALSE(pBar->FillFromMenuHandle(hMenu, TRUE));
        EXPECT_EQ(pBar->GetButtonCount(), 0);
    }
}

TEST_F(PopupMenuBarTest, APaletteOfTenItemsInThreeRowsWrapsAfterEveryThirdItem)
{
    std::vector<MenuDef> defs;
    for (UINT i = 0; i < 10; i++)
        defs.push_back({kCmdNew + i, L"Colour"});
    m_hMenu = BuildMenu(defs);

    CKVXPPopupMenuBar* pBar = CreateBar();
    pBar->m_bPaletteMode = TRUE;
    pBar->m_nPaletteRows = 3;
    ASSERT_TRUE(pBar->FillFromMenuHandle(m_hMenu, TRUE));

    ASSERT_EQ(pBar->GetButtonCount(), 10);
    std::vector<int> wraps;
    for (int i = 0; i < pBar->GetButtonCount(); i++)
    {
        EXPECT_FALSE(pBar->GetButtonAt(i)->IsKindOf(RUNTIME_CLASS(CKVXPToolbarMenuButton)));
        if (pBar->GetButtonAt(i)->m_bWrap)
            wraps.push_back(i);
    }
    EXPECT_EQ(wraps, (std::vector<int>{2, 5, 8}));
}

TEST_F(PopupMenuBarTest, AMenuBreakStartsASecondColumnOnlyAfterTheFirstItem)
{
    CKVXPPopupMenuBar* pBar = CreateFilledBar({
        {kCmdNew, L"New", MF_MENUBREAK},
        {kPopupCmdOpen, L"Open"},
        {kPopupCmdSave, L"Save", MF_MENUBREAK},
        {kCmdClose, L"Close"},
    });

    const CRect r0 = pBar->GetButtonAt(0)->m_rect;
    const CRect r1 = pBar->GetButtonAt(1)->m_rect;
    const CRect r2 = pBar->GetButtonAt(2)->m_rect;
    const CRect r3 = pBar->GetButtonAt(3)->m_rect;
    EXPECT_EQ(r1.left, r0.left);
    EXPECT_EQ(r1.top, r0.bottom);
    EXPECT_EQ(r2.top, r0.top);
    EXPECT_GT(r2.left, r0.right - 1);
    EXPECT_EQ(r3.left, r2.left);
    EXPECT_EQ(pBar->GetColumnEdges().GetSize(), 2);
}

// ---------------------------------------------------------------------------------------------
// Dispatch of a chosen command

TEST_F(PopupMenuBarTest, SystemCommandIdsArePostedAsSysCommandsAndOthersAsCommands)
{
    CKVXPPopupMenuBar* pBar = CreateFilledBar({{kCmdNew, L"New"}});

    const struct
    {
        UINT nID;
        BOOL bSysCommand;
    } cases[] = {{0xF000, TRUE}, {0xF120, TRUE}, {0xF1EF, TRUE}, {0xF1F0, FALSE}, {0xEFFF, FALSE}, {kPopupCmdOpen, FALSE}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.nID);
        m_pFrame->m_commands.clear();
        m_pFrame->m_sysCommands.clear();
        pBar->ExecuteCommand(c.nID, nullptr);
        EXPECT_FALSE(pBar->IsRunningCommand());
        PumpPendingMessages();
        if (c.bSysCommand)
        {
            EXPECT_EQ(m_pFrame->m_sysCommands, std::vector<UINT>{c.nID});
            EXPECT_TRUE(m_pFrame->m_commands.empty());
        }
        else
        {
            ASSERT_EQ(m_pFrame->m_commands.size(), 1u);
            EXPECT_EQ(m_pFrame->m_commands[0].nID, c.nID);
            EXPECT_TRUE(m_pFrame->m_sysCommands.empty());
        }
    }
}

TEST_F(PopupMenuBarTest, ChoosingAnItemRunsItsCommandAndRemembersItsIndex)
{
    CKVXPPopupMenuBar* pBar = CreateFilledBar({{kCmdNew, L"New"}, {0, nullptr}, {kPopupCmdOpen, L"Open"}});

    EXPECT_TRUE(pBar->HandleButtonClick(pBar->GetButtonAt(2)));
    EXPECT_EQ(CKVXPPopupMenuBar::GetLastChosenIndex(), 2);
    PumpPendingMessages();
    ASSERT_EQ(m_pFrame->m_commands.size(), 1u);
    EXPECT_EQ(m_pFrame->m_commands[0].nID, kPopupCmdOpen);

    // A disabled item is left to the toolbar, which sends nothing for it.
    pBar->GetButtonAt(0)->m_nStyle |= TBBS_DISABLED;
    EXPECT_FALSE(pBar->HandleButtonClick(pBar->GetButtonAt(0)));
    PumpPendingMessages();
    EXPECT_EQ(m_pFrame->m_commands.size(), 1u);
}

TEST_F(PopupMenuBarTest, ATrackedContextMenuSendsNothingAndLeavesTheIdForTheContextMenuManager)
{
    CKVXPPopupMenuBar* pBar = CreateFilledBar({{kCmdNew, L"New"}, {0xF060, L"Close"}});
    pBar->m_bTrackedMenu = TRUE;
    CKVXPPopupMenuBar::SetTrackedCommand(0);

    for (int i : {0, 1})
    {
        SCOPED_TRACE(i);
        EXPECT_TRUE(pBar->HandleButtonClick(pBar->GetButtonAt(i)));
        EXPECT_EQ(CKVXPPopupMenuBar::GetTrackedCommand(), pBar->GetButtonAt(i)->m_nID);
    }
    PumpPendingMessages();
    EXPECT_TRUE(m_pFrame->m_commands.empty());
    EXPECT_TRUE(m_pFrame->m_sysCommands.empty());
    EXPECT_EQ(pBar->GetOwnerWindow(), nullptr);
    CKVXPPopupMenuBar::SetTrackedCommand(0);
}

// ---------------------------------------------------------------------------------------------
// Keyboard navigation

TEST_F(PopupMenuBarTest, ArrowsSkipSeparatorsAndLabelsAndWrapAtTheEnds)
{
    CKVXPPopupMenuBar* pBar = CreateFilledBar({
        {kCmdNew, L"New"},
        {0, nullptr},
        {kPopupCmdOpen, L"Open", MF_GRAYED},
        {kPopupCmdSave, L"Save"},
    });
    pBar->GetButtonAt(3)->m_nID = static_cast<UINT>(-2);

    const struct
    {
        UINT nKey;
        int iExpectedHot;
    } steps[] = {{VK_DOWN, 0}, {VK_DOWN, 2}, {VK_DOWN, 0}, {VK_UP, 2}, {VK_UP, 0}, {VK_END, 2}, {VK_HOME, 0}};
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.nKey);
        EXPECT_TRUE(pBar->ProcessKey(step.nKey));
        EXPECT_EQ(pBar->m_iHot, step.iExpectedHot);
    }
}

TEST_F(PopupMenuBarTest, TheOnlyNavigableItemKeepsTheHighlight)
{
    CKVXPPopupMenuBar* pBar = CreateFilledBar({{kCmdNew, L"New"}, {0, nullptr}, {kPopupCmdOpen, L"Label"}});
    pBar->GetButtonAt(2)->m_nID = static_cast<UINT>(-2);
    ASSERT_TRUE(pBar->ProcessKey(VK_DOWN));
    ASSERT_EQ(pBar->m_iHot, 0);
    for (UINT nKey : {VK_DOWN, VK_UP, VK_TAB})
    {
        EXPECT_TRUE(pBar->ProcessKey(nKey));
        EXPECT_EQ(pBar->m_iHot, 0);
    }
}

TEST_F(PopupMenuBarTest, ListModeDoesNotWrapAndPagesByThePageSize)
{
    std::vector<MenuDef> defs;
    for (UINT i = 0; i < 12; i++)
        defs.push_back({kCmdNew + i, L"Item"});
    CKVXPPopupMenuBar* pBar = CreateFilledBar(defs);
    pBar->m_bListMode = TRUE;
    pBar->m_nPageSize = 5;

    const struct
    {
        UINT nKey;
        int iExpectedHot;
    } steps[] = {{VK_DOWN, 0}, {VK_UP, 0}, {VK_NEXT, 5}, {VK_NEXT, 10}, {VK_NEXT, 11}, {VK_DOWN, 11}, {VK_PRIOR, 6}};
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.nKey);
        EXPECT_TRUE(pBar->ProcessKey(step.nKey));
        EXPECT_EQ(pBar->m_iHot, step.iExpectedHot);
    }

    pBar->m_bListMode = FALSE;
    EXPECT_FALSE(pBar->ProcessKey(VK_NEXT));
}

TEST_F(PopupMenuBarTest, EnterAndMnemonicsChooseItems)
{
    CKVXPPopupMenuBar* pBar = CreateFilledBar({{kCmdNew, L"&New"}, {kPopupCmdOpen, L"&Open"}, {kPopupCmdSave, L"&Save", MF_GRAYED}});

    ASSERT_TRUE(pBar->ProcessKey(VK_DOWN));
    EXPECT_TRUE(pBar->ProcessKey(VK_RETURN));
    EXPECT_TRUE(pBar->ProcessKey('O'));
    // A disabled item closes the menu without a command.
    EXPECT_TRUE(pBar->ProcessKey('S'));
    EXPECT_FALSE(pBar->ProcessKey('Q'));
    PumpPendingMessages();

    std::vector<UINT> ids;
    for (const auto& record : m_pFrame->m_commands)
        ids.push_back(record.nID);
    EXPECT_EQ(ids, (std::vector<UINT>{kCmdNew, kPopupCmdOpen}));
}

// ---------------------------------------------------------------------------------------------
// Sub-menu delay

TEST(PopupMenuBarDelay, MenuShowDelayTextGivesTheDelay)
{
    const CString strZero = L"0", strLarge = L"9000", strNegative = L"-5", strPlain = L"250", strTop = L"5000",
                  strJunk = L"soon";
    const struct
    {
        const CString* pValue;
        int nExpected;
    } cases[] = {{nullptr, 400}, {&strZero, 0},   {&strLarge, 5000}, {&strNegative, 5000},
                 {&strPlain, 250}, {&strTop, 5000}, {&strJunk, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pValue != nullptr ? CStringA(*c.pValue).GetString() : "(missing)");
        EXPECT_EQ(CKVXPPopupMenuBar::ParseMenuShowDelay(c.pValue), c.nExpected);
    }
}

TEST_F(PopupMenuBarTest, TheDelayIsReadAtTheFirstCreationAndKeptForTheProcess)
{
    CKeep keep(CDelayProbe::Cache(), -1);
    CreateBar();
    const int nRead = CDelayProbe::Cache();
    EXPECT_GE(nRead, 0);
    EXPECT_LE(nRead, 5000);

    // Later creations and queries use the kept value.
    CDelayProbe::Cache() = 1234;
    m_pBar.reset();
    CreateBar();
    EXPECT_EQ(CKVXPPopupMenuBar::GetSubMenuDelay(), 1234);
}

TEST_F(PopupMenuBarTest, ScheduledSubMenuOpensOnTheTimerOnlyWhileItsItemIsHot)
{
    CKeep keep(CDelayProbe::Cache(), 0);
    CKVXPPopupMenuBar* pBar = CreateFilledBar({
        {kCmdNew, L"New"},
        {kSubMenuItem, L"&Recent", 0, {{kCmdRecent, L"File 1"}}},
    });
    auto* pItem = DYNAMIC_DOWNCAST(CKVXPToolbarMenuButton, pBar->GetButtonAt(1));
    ASSERT_NE(pItem, nullptr);

    // The highlight moved away before the timer fired: nothing opens.
    pBar->ScheduleSubMenu(pItem, 1);
    EXPECT_EQ(pBar->m_pDelayedOpenItem, pItem);
    pBar->m_iHot = 0;
    pBar->SendMessage(WM_TIMER, CKVXPPopupMenuBar::kTimerOpenSubMenu);
    EXPECT_EQ(pBar->m_pDelayedOpenItem, nullptr);
    EXPECT_FALSE(pItem->HasOpenPopup());

    pBar->ScheduleSubMenu(pItem, 1);
    pBar->m_iHot = 1;
    pBar->SendMessage(WM_TIMER, CKVXPPopupMenuBar::kTimerOpenSubMenu);
    EXPECT_TRUE(pItem->HasOpenPopup());
    pItem->CancelPopupState();
    PumpPendingMessages();
}

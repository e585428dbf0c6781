// Toolbar keyboard access, tooltips and accessibility: mnemonics that open menus or post commands, moving the
// open menu along the bar, Escape, tooltip texts with shortcuts, the common-control queries and MSAA children.
#include "mfc/mfc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/Accessibility.h"
#include "core/GlobalData.h"
#include "tests/toolbars/ToolbarTestSupport.h"
#include "toolbars/PopupMenu.h"
#include "toolbars/ToolBar.h"
#include "toolbars/ToolbarButton.h"
#include "toolbars/ToolbarMenuButton.h"

namespace
{
constexpr UINT kCmdRun = 43101;
constexpr UINT kCmdStop = 43102;
constexpr UINT kKeyboardCmdSave = 43103;
constexpr UINT kCmdItem = 43110;

HMENU SmallMenu()
{
    HMENU hMenu = ::CreatePopupMenu();
    ::AppendMenuW(hMenu, MF_STRING, kCmdItem, L"Item");
    ::AppendMenuW(hMenu, MF_STRING, kCmdItem + 1, L"Other");
    return hMenu;
}

// A button whose shortcut is known, as the keyboard manager will tell it.
class CShortcutButton : public CKVXPToolbarButton
{
public:
    CShortcutButton(UINT nID, LPCWSTR lpszText, LPCWSTR lpszShortcut)
        : CKVXPToolbarButton(nID, -1, lpszText), m_strShortcut(lpszShortcut)
    {
    }
    BOOL GetShortcutText(CString& strText) override
    {
        strText = m_strShortcut;
        return !m_strShortcut.IsEmpty();
    }
    CString m_strShortcut;
};

// A bar whose frame supplies the button texts.
class CTextBar : public CKVXPToolBar
{
public:
    BOOL QueryButtonText(CKVXPToolbarButton* pButton, CString& strText) override
    {
        if (pButton->m_nID != kKeyboardCmdSave)
            return FALSE;
        strText = L"Save the file";
        return TRUE;
    }
};

class ToolBarKeyboardTest : public ToolbarFrameTest
{
protected:
    void SetUp() override
    {
        ToolbarFrameTest::SetUp();
        m_nSavedAnimation = CKVXPPopupMenu::GetAnimationType(TRUE);
        CKVXPPopupMenu::SetAnimationType(CKVXPPopupMenu::ANIMATION_NONE);
    }
    void TearDown() override
    {
        for (auto& pBar : m_toolbars)
        {
            for (int i = 0; i < pBar->GetButtonCount(); i++)
                pBar->GetButtonAt(i)->CancelPopupState();
        }
        ToolbarFrameTest::TearDown();
        CKVXPPopupMenu::SetAnimationType(m_nSavedAnimation);
    }

    CKVXPToolbarMenuButton* AddMenuButton(CKVXPToolBar* pBar, LPCWSTR lpszText)
    {
        HMENU hMenu = SmallMenu();
        auto* pButton = new CKVXPToolbarMenuButton(0, hMenu, -1, lpszText);
        ::DestroyMenu(hMenu);
        pButton->m_bText = TRUE;
        pBar->InsertButtonObject(pButton);
        return pButton;
    }

    CKVXPToolbarButton* AddTextButton(CKVXPToolBar* pBar, UINT nID, LPCWSTR lpszText)
    {
        auto* pButton = new CKVXPToolbarButton(nID, -1, lpszText);
        pButton->m_bText = TRUE;
        pBar->InsertButtonObject(pButton);
        return pButton;
    }

    void Layout(CKVXPToolBar* pBar)
    {
        pBar->AdjustSize();
        m_pDockManager->RecalcLayout();
        pBar->RebuildMnemonicMap();
    }

    size_t CommandCount(UINT nID) const
    {
        return static_cast<size_t>(std::count_if(m_pFrame->m_commands.begin(), m_pFrame->m_commands.end(),
                                                 [nID](const auto& r) { return r.nID == nID; }));
    }

    int m_nSavedAnimation = 0;
};
} // namespace

TEST_F(ToolBarKeyboardTest, MnemonicsOpenMenusOrPostCommandsAndTheLaterButtonWins)
{
    CKVXPToolBar* pBar = AddToolbar(AFX_IDW_TOOLBAR + 11, {});
    CKVXPToolbarMenuButton* pFile = AddMenuButton(pBar, L"&File");
    AddTextButton(pBar, kCmdRun, L"&Run");
    AddTextButton(pBar, kCmdStop, L"&Stop");
    AddTextButton(pBar, kKeyboardCmdSave, L"&Save");
    Layout(pBar);

    struct Case
    {
        const char* name;
        UINT nChar;
        BOOL bHandled;
        UINT nPosted;
    };
    const Case cases[] = {
        {"plain button, lower case", L'r', TRUE, kCmdRun},
        {"same letter: the later button", L'S', TRUE, kKeyboardCmdSave},
        {"no such mnemonic", L'q', FALSE, 0},
        {"not printable", VK_RETURN, FALSE, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_pFrame->m_commands.clear();
        EXPECT_EQ(pBar->ProcessMnemonic(c.nChar), c.bHandled);
        PumpMessages();
        if (c.nPosted != 0)
        {
            EXPECT_EQ(CommandCount(c.nPosted), 1u);
            EXPECT_EQ(m_pFrame->m_commands.size(), 1u);
        }
        else
        {
            EXPECT_TRUE(m_pFrame->m_commands.empty());
        }
    }
    EXPECT_EQ(CommandCount(kCmdStop), 0u);

    // A menu button's mnemonic opens its menu, nothing is posted, and the button becomes the highlighted one.
    m_pFrame->m_commands.clear();
    EXPECT_TRUE(pBar->ProcessMnemonic(L'f'));
    ASSERT_NE(pFile->GetPopupMenu(), nullptr);
    EXPECT_TRUE(::IsWindow(pFile->GetPopupMenu()->GetSafeHwnd()));
    EXPECT_EQ(pBar->m_iHighlighted, 0);
    int iDropped = -2;
    EXPECT_EQ(pBar->GetDroppedMenuButton(&iDropped), pFile);
    EXPECT_EQ(iDropped, 0);
    PumpMessages();
    EXPECT_TRUE(m_pFrame->m_commands.empty());
}

TEST_F(ToolBarKeyboardTest, ArrowsMoveTheOpenMenuAroundTheBarSkippingDisabledButtons)
{
    CKVXPToolBar* pBar = AddToolbar(AFX_IDW_TOOLBAR + 12, {});
    CKVXPToolbarMenuButton* pFirst = AddMenuButton(pBar, L"&File");
    AddTextButton(pBar, kCmdRun, L"&Run");
    CKVXPToolbarMenuButton* pDisabled = AddMenuButton(pBar, L"&Edit");
    pDisabled->m_nStyle |= TBBS_DISABLED;
    CKVXPToolbarMenuButton* pLast = AddMenuButton(pBar, L"&View");
    Layout(pBar);

    // Nothing is open: the arrows do nothing.
    EXPECT_FALSE(pBar->HighlightNextButton());
    EXPECT_FALSE(pBar->HighlightPreviousButton());

    ASSERT_TRUE(pBar->OpenMenuButton(pFirst));
    struct Step
    {
        const char* name;
        BOOL bNext;
        CKVXPToolbarMenuButton* pExpected;
    };
    const Step steps[] = {
        {"next skips the plain and the disabled button", TRUE, pLast},
        {"next wraps to the first", TRUE, pFirst},
        {"previous wraps to the last", FALSE, pLast},
        {"previous back to the first", FALSE, pFirst},
    };
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.name);
        EXPECT_TRUE(s.bNext ? pBar->HighlightNextButton() : pBar->HighlightPreviousButton());
        EXPECT_EQ(pBar->GetDroppedMenuButton(), s.pExpected);
        EXPECT_NE(s.pExpected->GetPopupMenu(), nullptr);
        EXPECT_EQ(pBar->GetButtonAt(pBar->m_iHighlighted), s.pExpected);
        for (CKVXPToolbarMenuButton* pOther : {pFirst, pDisabled, pLast})
        {
            if (pOther != s.pExpected)
            {
                EXPECT_EQ(pOther->GetPopupMenu(), nullptr);
            }
        }
    }
}

TEST_F(ToolBarKeyboardTest, EscapeIsHandledAndDeactivatesTheBar)
{
    CKVXPToolBar* pBar = AddToolbar(AFX_IDW_TOOLBAR + 13, {{kCmdRun, -1, L"Run"}, {kCmdStop, -1, L"Stop"}});
    Layout(pBar);
    pBar->m_iHot = 1;
    pBar->m_iHighlighted = 1;
    MSG msg = {};
    msg.hwnd = pBar->GetSafeHwnd();
    msg.message = WM_KEYDOWN;
    msg.wParam = VK_ESCAPE;
    EXPECT_TRUE(pBar->PreTranslateMessage(&msg));
    EXPECT_EQ(pBar->m_iHot, -1);
    EXPECT_EQ(pBar->m_iHighlighted, -1);
}

TEST_F(ToolBarKeyboardTest, TooltipTextCarriesTheShortcutInParentheses)
{
    CTextBar* pBar = AddToolbar<CTextBar>(AFX_IDW_TOOLBAR + 14, {});
    pBar->InsertButtonObject(new CShortcutButton(kKeyboardCmdSave, L"Save", L"Ctrl+S"));
    auto* pUser = new CShortcutButton(kCmdRun, L"&Run it", L"F5");
    pUser->m_bUserButton = TRUE;
    pBar->InsertButtonObject(pUser);
    pBar->InsertButtonObject(new CShortcutButton(kCmdStop, L"Stop", L"Shift+F5"));
    Layout(pBar);

    const BOOL bSavedTips = CKVXPToolBar::s_bShowTooltips;
    const BOOL bSavedKeys = CKVXPToolBar::s_bShowShortcutKeys;
    CKVXPToolBar::s_bShowTooltips = TRUE;
    struct Case
    {
        const char* name;
        int iButton;
        BOOL bShortcuts;
        INT_PTR nResult;
        const wchar_t* text;
    };
    const Case cases[] = {
        {"frame text and shortcut", 0, TRUE, kKeyboardCmdSave, L"Save the file (Ctrl+S)"},
        {"shortcuts off", 0, FALSE, kKeyboardCmdSave, L"Save the file"},
        {"user button: its text without the mnemonic", 1, TRUE, kCmdRun, L"Run it (F5)"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CKVXPToolBar::s_bShowShortcutKeys = c.bShortcuts;
        CKVXPToolbarButton* pButton = pBar->GetButtonAt(c.iButton);
        TOOLINFO ti = {};
        ti.cbSize = sizeof(ti);
        const INT_PTR nResult = pBar->OnToolHitTest(pButton->m_rect.CenterPoint(), &ti);
        EXPECT_EQ(nResult, c.nResult);
        if (c.text != nullptr)
        {
            ASSERT_NE(ti.lpszText, nullptr);
            EXPECT_STREQ(ti.lpszText, c.text);
            EXPECT_EQ(CRect(ti.rect), pButton->m_rect);
            EXPECT_EQ(ti.hwnd, pBar->GetSafeHwnd());
            delete[] ti.lpszText;
        }
    }

    // With tooltips off nothing is found.
    CKVXPToolBar::s_bShowTooltips = FALSE;
    TOOLINFO ti = {};
    ti.cbSize = sizeof(ti);
    EXPECT_EQ(pBar->OnToolHitTest(pBar->GetButtonAt(0)->m_rect.CenterPoint(), &ti), -1);
    CKVXPToolBar::s_bShowTooltips = bSavedTips;
    CKVXPToolBar::s_bShowShortcutKeys = bSavedKeys;
}

TEST_F(ToolBarKeyboardTest, AnswersTheCommonControlToolbarQueries)
{
    CKVXPToolBar* pBar = AddToolbar(AFX_IDW_TOOLBAR + 15, {{kCmdRun, -1, L"Run"}, {kSeparatorId, 0, nullptr},
                                                            {kCmdStop, -1, L"Stop"}});
    Layout(pBar);
    pBar->GetButtonAt(2)->m_nStyle |= TBBS_CHECKED;

    EXPECT_EQ(pBar->SendMessage(TB_BUTTONCOUNT), 3);
    CRect rect;
    EXPECT_TRUE(pBar->SendMessage(TB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&rect)));
    EXPECT_EQ(rect, pBar->GetButtonAt(2)->m_rect);

    TBBUTTON tb = {};
    EXPECT_TRUE(pBar->SendMessage(TB_GETBUTTON, 2, reinterpret_cast<LPARAM>(&tb)));
    EXPECT_EQ(tb.idCommand, static_cast<int>(kCmdStop));
    EXPECT_EQ(tb.fsState, static_cast<BYTE>(TBBS_CHECKED >> 16));
    EXPECT_EQ(tb.iBitmap, 0);
    EXPECT_TRUE(pBar->SendMessage(TB_GETBUTTON, 1, reinterpret_cast<LPARAM>(&tb)));
    EXPECT_EQ(tb.fsStyle, static_cast<BYTE>(TBBS_SEPARATOR));

    WCHAR szText[32] = {};
    EXPECT_EQ(pBar->SendMessage(TB_GETBUTTONTEXTW, kCmdRun, reinterpret_cast<LPARAM>(szText)), 3);
    EXPECT_STREQ(szText, L"Run");
    EXPECT_EQ(pBar->SendMessage(TB_GETBUTTONTEXTW, kCmdRun, 0), 3);
    EXPECT_EQ(pBar->SendMessage(TB_GETBUTTONTEXTW, 1, reinterpret_cast<LPARAM>(szText)), 0);
    EXPECT_STREQ(szText, L"");
}

TEST_F(ToolBarKeyboardTest, ExposesVisibleButtonsAsAccessibleChildren)
{
    CKVXPToolBar* pBar = AddToolbar(AFX_IDW_TOOLBAR + 16, {{kCmdRun, -1, L"Run"}, {kSeparatorId, 0, nullptr},
                                                            {kCmdStop, -1, L"Stop"}, {kKeyboardCmdSave, -1, L"Save"}});
    Layout(pBar);
    pBar->GetButtonAt(2)->m_nStyle |= TBBS_DISABLED;

    long nCount = 0;
    ASSERT_EQ(pBar->AccGetChildCount(&nCount), S_OK);
    EXPECT_EQ(nCount, 3);
    EXPECT_EQ(pBar->GetAccChildId(0), 1);
    EXPECT_EQ(pBar->GetAccChildId(1), 0);
    EXPECT_EQ(pBar->GetAccChildId(3), 3);
    EXPECT_EQ(pBar->GetAccChildId(9), 0);

    VARIANT varSelf;
    varSelf.vt = VT_I4;
    varSelf.lVal = CHILDID_SELF;
    VARIANT var;
    ASSERT_EQ(pBar->AccGetRole(varSelf, &var), S_OK);
    EXPECT_EQ(var.lVal, ROLE_SYSTEM_CLIENT);
    ASSERT_EQ(pBar->AccGetState(varSelf, &var), S_OK);
    EXPECT_EQ(var.lVal, pBar->IsWindowVisible() ? 0 : STATE_SYSTEM_INVISIBLE);
    VARIANT varChild;
    varChild.vt = VT_I4;
    varChild.lVal = 2;
    ASSERT_EQ(pBar->AccGetRole(varChild, &var), S_OK);
    EXPECT_EQ(var.lVal, ROLE_SYSTEM_PUSHBUTTON);
    ASSERT_EQ(pBar->AccGetState(varChild, &var), S_OK);
    EXPECT_NE(var.lVal & STATE_SYSTEM_UNAVAILABLE, 0);

    struct Nav
    {
        const char* name;
        long navDir;
        long nStart;
        HRESULT hr;
        long nEnd;
    };
    const Nav navs[] = {
        {"previous from 1", NAVDIR_PREVIOUS, 1, S_FALSE, 0},
        {"left from 2", NAVDIR_LEFT, 2, S_OK, 1},
        {"next from 2", NAVDIR_NEXT, 2, S_OK, 3},
        {"right from the last", NAVDIR_RIGHT, 3, S_FALSE, 0},
        {"first child", NAVDIR_FIRSTCHILD, CHILDID_SELF, S_OK, 1},
        {"last child", NAVDIR_LASTCHILD, CHILDID_SELF, S_OK, 3},
        {"up is not a toolbar direction", NAVDIR_UP, 2, S_FALSE, 0},
        {"outside the directions", 9, 2, S_FALSE, 0},
    };
    for (const Nav& n : navs)
    {
        SCOPED_TRACE(n.name);
        VARIANT varStart;
        varStart.vt = VT_I4;
        varStart.lVal = n.nStart;
        VARIANT varEnd;
        EXPECT_EQ(pBar->AccNavigate(n.navDir, varStart, &varEnd), n.hr);
        if (n.hr == S_OK)
        {
            EXPECT_EQ(varEnd.vt, VT_I4);
            EXPECT_EQ(varEnd.lVal, n.nEnd);
        }
    }

    CPoint pt = pBar->GetButtonAt(3)->m_rect.CenterPoint();
    pBar->ClientToScreen(&pt);
    ASSERT_EQ(pBar->AccHitTest(pt.x, pt.y, &var), S_OK);
    EXPECT_EQ(var.vt, VT_I4);
    EXPECT_EQ(var.lVal, 3);

    // The default action of a command button sends its command to the owner at once.
    m_pFrame->m_commands.clear();
    varChild.lVal = 3;
    EXPECT_EQ(pBar->AccDoDefaultAction(varChild), S_OK);
    EXPECT_EQ(CommandCount(kKeyboardCmdSave), 1u);
}

TEST_F(ToolBarKeyboardTest, AccessibleHitOnAnOpenMenuButtonAndItsDefaultActionOpenTheMenu)
{
    CKVXPToolBar* pBar = AddToolbar(AFX_IDW_TOOLBAR + 17, {{kCmdRun, -1, L"Run"}});
    CKVXPToolbarMenuButton* pMenu = AddMenuButton(pBar, L"&File");
    Layout(pBar);

    VARIANT varChild;
    varChild.vt = VT_I4;
    varChild.lVal = 2;
    EXPECT_EQ(pBar->AccDoDefaultAction(varChild), S_OK);
    ASSERT_NE(pMenu->GetPopupMenu(), nullptr);

    VARIANT var;
    ASSERT_EQ(pBar->AccGetRole(varChild, &var), S_OK);
    EXPECT_EQ(var.lVal, ROLE_SYSTEM_MENUITEM);
}

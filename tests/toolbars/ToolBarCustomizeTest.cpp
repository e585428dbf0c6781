// Customize mode of real toolbars in a frame: selection, dropping dragged buttons, group separators, the
// customize menu's commands, locked bars, the registered messages and the reset prompt.
#include "mfc/mfc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "core/GlobalData.h"
#include "tests/TestSupport.h"
#include "tests/toolbars/ToolbarResourceModule.h"
#include "tests/toolbars/ToolbarTestSupport.h"
#include "toolbars/ToolBar.h"
#include "toolbars/ToolbarButton.h"
#include "toolbars/ToolbarDragDrop.h"

namespace
{
constexpr UINT kBarA = AFX_IDW_TOOLBAR + 21;
constexpr UINT kBarB = AFX_IDW_TOOLBAR + 22;

LPDATAOBJECT CustomizeDataObjectOf(COleDataSource* pSource)
{
    return static_cast<LPDATAOBJECT>(static_cast<void*>(pSource->GetInterface(&IID_IDataObject)));
}

// A bar whose OLE drag is played by the test and whose reset question is answered by it.
class CCustomizeTestBar : public CKVXPToolBar
{
public:
    DROPEFFECT DoCustomizeDrag(COleDataSource* pDataSource, const CRect& /*rectStartDrag*/) override
    {
        m_bModeDuringDrag = IsCustomizeMode();
        m_bAltDuringDrag = IsAltDragging();
        return m_onDrag ? m_onDrag(pDataSource) : DROPEFFECT_NONE;
    }
    int AskResetQuestion(const CString& strText) override
    {
        m_questions.Add(strText);
        return m_nAnswer;
    }

    std::function<DROPEFFECT(COleDataSource*)> m_onDrag;
    BOOL m_bModeDuringDrag = FALSE;
    BOOL m_bAltDuringDrag = FALSE;
    CStringArray m_questions;
    int m_nAnswer = IDNO;
};

CPoint CenterOf(const CRect& rect)
{
    return rect.CenterPoint();
}

std::vector<UINT> IdsOf(const CKVXPToolBar* pBar)
{
    std::vector<UINT> ids;
    for (int i = 0; i < pBar->GetButtonCount(); i++)
        ids.push_back(pBar->GetButtonAt(i)->IsSeparator() ? 0u : pBar->GetButtonAt(i)->m_nID);
    return ids;
}

void PaintCustomizedInto(CKVXPToolBar* pBar, CTestSurface& surface)
{
    surface.Fill(RGB(255, 0, 255));
    pBar->SendMessageW(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(surface.m_dc.GetSafeHdc()), PRF_CLIENT);
}
} // namespace

class ToolBarCustomizeTest : public ToolbarFrameTest
{
protected:
    void SetUp() override
    {
        ToolbarFrameTest::SetUp();
        m_pBar = AddToolbar<CCustomizeTestBar>(kBarA, {{101, 0, L"One"}, {102, 1, L"Two"}, {103, 2, L"Three"}});
        m_pFrame->m_handled = {101, 102, 103};
    }
    void TearDown() override
    {
        CKVXPToolBar::SetCustomizeModeAll(FALSE);
        CKVXPToolBar::SetCustomizeMode(FALSE);
        CKVXPToolBar::AllowAltCustomize(FALSE);
        ToolbarFrameTest::TearDown();
    }

    void Press(CKVXPToolBar* pBar, CPoint point, UINT nFlags = MK_LBUTTON)
    {
        pBar->SendMessageW(WM_LBUTTONDOWN, nFlags, MAKELPARAM(point.x, point.y));
    }

    // A drag whose drop lands on pTarget at ptDrop (client coordinates of the target) with the key state given.
    std::function<DROPEFFECT(COleDataSource*)> DropOn(CKVXPToolBar* pTarget, CPoint ptDrop, DWORD dwKeyState = 0)
    {
        return [pTarget, ptDrop, dwKeyState](COleDataSource* pSource) {
            GetToolbarDropSource()->m_bDragStarted = TRUE;
            COleDataObject data;
            data.Attach(CustomizeDataObjectOf(pSource), FALSE);
            DROPEFFECT effect = pTarget->OnDragEnterButton(&data, dwKeyState, ptDrop);
            effect = pTarget->OnDragOverButton(&data, dwKeyState, ptDrop);
            if (effect == DROPEFFECT_NONE)
            {
                pTarget->OnDragLeaveButton();
                return effect;
            }
            CPoint ptScreen = ptDrop;
            pTarget->ClientToScreen(&ptScreen);
            SetCursorPosAndWait(ptScreen.x, ptScreen.y);
            return pTarget->OnDropButton(&data, effect, ptDrop) ? effect : DROPEFFECT_NONE;
        };
    }

    CCustomizeTestBar* m_pBar = nullptr;
};

TEST_F(ToolBarCustomizeTest, AltDragTurnsCustomizeModeOnForTheDragAndMovesTheButton)
{
    CKVXPToolBar* pOther = AddToolbar(kBarB, {{201, 0, L"Other"}});
    CKVXPToolBar::AllowAltCustomize(TRUE);
    const CRect rectOther = pOther->GetButtonAt(0)->m_rect;
    m_pBar->m_onDrag = DropOn(pOther, CPoint(rectOther.right - 1, rectOther.CenterPoint().y));

    BYTE keys[256] = {};
    ASSERT_TRUE(::GetKeyboardState(keys));
    BYTE keysAlt[256];
    memcpy(keysAlt, keys, sizeof(keys));
    keysAlt[VK_MENU] = 0x80;
    ::SetKeyboardState(keysAlt);
    Press(m_pBar, CenterOf(m_pBar->GetButtonAt(1)->m_rect));
    ::SetKeyboardState(keys);

    EXPECT_TRUE(m_pBar->m_bModeDuringDrag);
    EXPECT_TRUE(m_pBar->m_bAltDuringDrag);
    EXPECT_FALSE(CKVXPToolBar::IsCustomizeMode());
    EXPECT_FALSE(CKVXPToolBar::IsAltDragging());
    EXPECT_EQ(CKVXPToolBar::GetSelToolbar(), nullptr);
    EXPECT_EQ(IdsOf(m_pBar), (std::vector<UINT>{101, 103}));
    EXPECT_EQ(IdsOf(pOther), (std::vector<UINT>{201, 102}));
}

TEST_F(ToolBarCustomizeTest, WithoutAltOrPermissionAPressRunsTheCommand)
{
    const CPoint pt = CenterOf(m_pBar->GetButtonAt(0)->m_rect);
    Press(m_pBar, pt);
    m_pBar->SendMessageW(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    EXPECT_FALSE(CKVXPToolBar::IsCustomizeMode());
    ASSERT_EQ(m_pFrame->m_commands.size(), 1u);
    EXPECT_EQ(m_pFrame->m_commands[0].nID, 101u);
}

TEST_F(ToolBarCustomizeTest, ClickSelectsWithTwoPixelFrameAndEmptySpaceClears)
{
    ASSERT_TRUE(CKVXPToolBar::SetCustomizeModeAll(TRUE));
    EXPECT_FALSE(CKVXPToolBar::SetCustomizeModeAll(TRUE));
    const CRect rect = m_pBar->GetButtonAt(1)->m_rect;
    CRect rectClient;
    m_pBar->GetClientRect(rectClient);
    CTestSurface before(rectClient.Width(), rectClient.Height());
    PaintCustomizedInto(m_pBar, before);

    Press(m_pBar, CenterOf(rect));
    EXPECT_EQ(m_pBar->m_iSelected, 1);
    EXPECT_EQ(CKVXPToolBar::GetSelToolbar(), m_pBar);
    EXPECT_TRUE(m_pFrame->m_commands.empty());

    CTestSurface after(rectClient.Width(), rectClient.Height());
    PaintCustomizedInto(m_pBar, after);
    const COLORREF clrFrame = GetGlobalData()->m_clrBarText;
    const int y = rect.CenterPoint().y;
    EXPECT_EQ(after.Pixel(rect.left, y), clrFrame);
    EXPECT_EQ(after.Pixel(rect.left + 1, y), clrFrame);
    EXPECT_EQ(after.Pixel(rect.left + 2, y), before.Pixel(rect.left + 2, y));
    EXPECT_EQ(after.Pixel(rect.right - 2, y), clrFrame);

    Press(m_pBar, CPoint(rectClient.right - 2, rectClient.bottom - 2));
    EXPECT_EQ(m_pBar->m_iSelected, -1);

    Press(m_pBar, CenterOf(rect));
    EXPECT_TRUE(CKVXPToolBar::SetCustomizeModeAll(FALSE));
    EXPECT_EQ(m_pBar->m_iSelected, -1);
    EXPECT_EQ(CKVXPToolBar::GetSelToolbar(), nullptr);
}

TEST_F(ToolBarCustomizeTest, DragAlongTheBarAdjustsTheGroupSeparator)
{
    CKVXPToolBar::SetCustomizeModeAll(TRUE);
    const struct
    {
        int nMoveInHalfWidths;
        int nMovePixels;
        std::vector<UINT> expected;
    } cases[] = {
        {0, 4, {101, 102, 103}},       // under 6 pixels: nothing
        {1, 0, {101, 0, 102, 103}},    // half a width forward and back onto itself: a separator
        {1, 0, {101, 0, 102, 103}},    // a separator is there already
        {-1, 0, {101, 102, 103}},      // half a width back: the separator goes
        {0, -4, {101, 102, 103}},
    };
    for (const auto& c : cases)
    {
        const int iIndex = m_pBar->FindCommandIndex(102);
        const CRect rect = m_pBar->GetButtonAt(iIndex)->m_rect;
        const CPoint ptStart = CenterOf(rect);
        CPoint ptDrop = ptStart;
        ptDrop.x += c.nMoveInHalfWidths * rect.Width() / 2 + c.nMovePixels;
        if (c.nMoveInHalfWidths < 0)
            ptDrop.x += 1;
        m_pBar->m_onDrag = DropOn(m_pBar, ptDrop);
        Press(m_pBar, ptStart);
        EXPECT_EQ(IdsOf(m_pBar), c.expected) << c.nMoveInHalfWidths << " " << c.nMovePixels;
    }
}

TEST_F(ToolBarCustomizeTest, MoveAndCtrlCopyWithinTheBar)
{
    CKVXPToolBar::SetCustomizeModeAll(TRUE);
    const CRect rectLast = m_pBar->GetButtonAt(2)->m_rect;
    const CPoint ptEnd(rectLast.right - 1, rectLast.CenterPoint().y);

    m_pBar->m_onDrag = DropOn(m_pBar, ptEnd, MK_CONTROL);
    Press(m_pBar, CenterOf(m_pBar->GetButtonAt(0)->m_rect), MK_LBUTTON | MK_CONTROL);
    EXPECT_EQ(IdsOf(m_pBar), (std::vector<UINT>{101, 102, 103, 101}));

    const CRect rectNewLast = m_pBar->GetButtonAt(3)->m_rect;
    m_pBar->m_onDrag = DropOn(m_pBar, CPoint(rectNewLast.right - 1, rectNewLast.CenterPoint().y));
    Press(m_pBar, CenterOf(m_pBar->GetButtonAt(1)->m_rect));
    EXPECT_EQ(IdsOf(m_pBar), (std::vector<UINT>{101, 103, 101, 102}));
}

TEST_F(ToolBarCustomizeTest, DragOntoNoBarRemovesAndEscapeKeeps)
{
    CKVXPToolBar::SetCustomizeModeAll(TRUE);
    const struct
    {
        BOOL bEscape;
        std::vector<UINT> expected;
    } cases[] = {{TRUE, {101, 102, 103}}, {FALSE, {101, 103}}};
    for (const auto& c : cases)
    {
        const BOOL bEscape = c.bEscape;
        m_pBar->m_onDrag = [bEscape](COleDataSource*) {
            GetToolbarDropSource()->m_bDragStarted = TRUE;
            GetToolbarDropSource()->m_bEscapePressed = bEscape;
            SetCursorPosAndWait(2, 2);
            return DROPEFFECT_NONE;
        };
        Press(m_pBar, CenterOf(m_pBar->GetButtonAt(1)->m_rect));
        EXPECT_EQ(IdsOf(m_pBar), c.expected);
    }
}

TEST_F(ToolBarCustomizeTest, DropBehindTheCustomizeButtonLandsBeforeIt)
{
    CKVXPToolBar* pTarget = AddToolbar(kBarB, {{201, 0, L"Other"}});
    pTarget->EnableCustomizeButton(TRUE, 5000, L"Options");
    ASSERT_NE(pTarget->GetCustomizeButton(), nullptr);
    ASSERT_EQ(pTarget->GetButtonCount(), 2);
    CKVXPToolBar::SetCustomizeModeAll(TRUE);
    const CRect rectLast = pTarget->GetButtonAt(0)->m_rect;
    const CPoint ptBehind(rectLast.right + 40, rectLast.CenterPoint().y);
    CRect rectMark;
    EXPECT_EQ(pTarget->FindDropPosition(ptBehind, rectMark), 1);

    m_pBar->m_onDrag = DropOn(pTarget, ptBehind);
    Press(m_pBar, CenterOf(m_pBar->GetButtonAt(0)->m_rect));
    ASSERT_EQ(pTarget->GetButtonCount(), 3);
    EXPECT_EQ(pTarget->GetButtonAt(1)->m_nID, 101u);
    EXPECT_EQ(pTarget->GetButtonAt(2), pTarget->GetCustomizeButton());
}

TEST_F(ToolBarCustomizeTest, DropPositionsOnAHorizontalBar)
{
    const CRect r0 = m_pBar->GetButtonAt(0)->m_rect;
    const CRect r1 = m_pBar->GetButtonAt(1)->m_rect;
    const CRect r2 = m_pBar->GetButtonAt(2)->m_rect;
    const int y = r0.CenterPoint().y;
    const int d = 3;
    const struct
    {
        CPoint point;
        int iExpected;
        int nMarkCenter;
    } cases[] = {
        {CPoint(r0.left + 1, y), 0, std::max<int>(r0.left, d)},  // kept inside the client area
        {CPoint(r1.left + 2, y), 1, r1.left},
        {CPoint(r1.right - 2, y), 2, r1.right},
        {CPoint(r2.right + 30, y), 3, r2.right},
        {CPoint(r1.left + 2, -5), 1, r1.left},
        {CPoint(r1.left + 2, r0.bottom + 2 * r0.Height() + 5), -1, 0},
    };
    for (const auto& c : cases)
    {
        CRect rectMark;
        EXPECT_EQ(m_pBar->FindDropPosition(c.point, rectMark), c.iExpected) << c.point.x << "," << c.point.y;
        if (c.iExpected >= 0)
        {
            EXPECT_EQ(rectMark.Width(), 2 * d);
            EXPECT_EQ(rectMark.CenterPoint().x, c.nMarkCenter);
        }
        else
        {
            EXPECT_TRUE(rectMark.IsRectEmpty());
        }
    }
}

TEST_F(ToolBarCustomizeTest, LockedBarRunsCommandsAndIgnoresCustomizing)
{
    CKVXPToolBar::SetCustomizeModeAll(TRUE);
    m_pBar->SetLocked(TRUE);
    const CPoint pt = CenterOf(m_pBar->GetButtonAt(2)->m_rect);
    Press(m_pBar, pt);
    m_pBar->SendMessageW(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    ASSERT_EQ(m_pFrame->m_commands.size(), 1u);
    EXPECT_EQ(m_pFrame->m_commands[0].nID, 103u);

    CPoint ptScreen = pt;
    m_pBar->ClientToScreen(&ptScreen);
    // A right click only beeps: no customize menu is tracked, so the message returns at once.
    const int iSelectedBefore = m_pBar->m_iSelected;
    m_pBar->SendMessageW(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_pBar->GetSafeHwnd()),
                         MAKELPARAM(ptScreen.x, ptScreen.y));
    EXPECT_EQ(m_pBar->m_iSelected, iSelectedBefore);

    m_pBar->m_onDrag = DropOn(m_pBar, CPoint(pt.x + 40, pt.y));
    CPoint ptInto = CenterOf(m_pBar->GetButtonAt(0)->m_rect);
    CRect rectMark;
    EXPECT_EQ(m_pBar->FindDropPosition(ptInto, rectMark), 0);
    COleDataSource* pSource = new COleDataSource;
    ASSERT_TRUE(CKVXPToolbarButton(300, 0, L"New").PutIntoDataSource(pSource));
    COleDataObject data;
    data.Attach(CustomizeDataObjectOf(pSource), FALSE);
    EXPECT_EQ(m_pBar->OnDragEnterButton(&data, 0, ptInto), DROPEFFECT_NONE);
    EXPECT_FALSE(m_pBar->OnDropButton(&data, DROPEFFECT_MOVE, ptInto));
    data.Release();
    pSource->InternalRelease();
    EXPECT_EQ(IdsOf(m_pBar), (std::vector<UINT>{101, 102, 103}));
}

TEST_F(ToolBarCustomizeTest, CustomizeMenuCommandsOnTheSelectedButton)
{
    CKVXPToolBar::SetCustomizeModeAll(TRUE);
    Press(m_pBar, CenterOf(m_pBar->GetButtonAt(1)->m_rect));
    ASSERT_EQ(m_pBar->m_iSelected, 1);

    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    for (UINT nID = 16910; nID <= 16917; nID++)
        menu.AppendMenu(MF_STRING, nID, L"x");
    ASSERT_TRUE(m_pBar->PrepareCustomizeMenu(m_pBar->GetButtonAt(1), &menu));
    EXPECT_EQ(menu.GetMenuState(16914, MF_BYCOMMAND) & MF_CHECKED, static_cast<UINT>(MF_CHECKED));
    EXPECT_EQ(menu.GetMenuState(16917, MF_BYCOMMAND) & (MF_CHECKED | MF_GRAYED), 0u);

    // "&Start Group" twice: the separator comes and goes, the selection stays on the button.
    m_pBar->SendMessageW(WM_COMMAND, 16917, 0);
    EXPECT_EQ(IdsOf(m_pBar), (std::vector<UINT>{101, 0, 102, 103}));
    EXPECT_EQ(m_pBar->m_iSelected, 2);
    m_pBar->SendMessageW(WM_COMMAND, 16917, 0);
    EXPECT_EQ(IdsOf(m_pBar), (std::vector<UINT>{101, 102, 103}));

    // "&Text" for a command without a string resource beeps and keeps the image.
    m_pBar->GetButtonAt(1)->m_strText.Empty();
    m_pBar->SendMessageW(WM_COMMAND, 16915, 0);
    EXPECT_TRUE(m_pBar->GetButtonAt(1)->m_bImage);
    EXPECT_FALSE(m_pBar->GetButtonAt(1)->m_bText);

    m_pBar->SendMessageW(WM_COMMAND, 16912, 0);
    EXPECT_EQ(IdsOf(m_pBar), (std::vector<UINT>{101, 103}));
    EXPECT_EQ(m_pBar->m_iSelected, -1);
}

TEST_F(ToolBarCustomizeTest, NonPermittedCommandIsRefusedUnlessKeptHidden)
{
    CKVXPToolBar::SetCustomizeModeAll(TRUE);
    CList<UINT, UINT> lst;
    lst.AddTail(300);
    const CPoint pt = CenterOf(m_pBar->GetButtonAt(0)->m_rect);
    for (BOOL bKeepHidden : {FALSE, TRUE})
    {
        CKVXPToolBar::SetNonPermittedCommands(lst, bKeepHidden, FALSE);
        COleDataSource* pSource = new COleDataSource;
        ASSERT_TRUE(CKVXPToolbarButton(300, 0, L"New").PutIntoDataSource(pSource));
        COleDataObject data;
        data.Attach(CustomizeDataObjectOf(pSource), FALSE);
        EXPECT_EQ(m_pBar->OnDragEnterButton(&data, 0, pt), bKeepHidden ? DROPEFFECT_MOVE : DROPEFFECT_NONE);
        m_pBar->OnDragLeaveButton();
        data.Release();
        pSource->InternalRelease();
    }
    CKVXPToolBar::SetNonPermittedCommands(CList<UINT, UINT>(), FALSE, FALSE);
}

TEST_F(ToolBarCustomizeTest, BasicCommandsDecideRarelyUsed)
{
    CKVXPToolBar::s_lstBasicCommands.RemoveAll();
    EXPECT_FALSE(CKVXPToolBar::IsCommandRarelyUsed(5000));
    CKVXPToolBar::AddBasicCommand(5001);
    CKVXPToolBar::AddBasicCommand(5001);
    EXPECT_EQ(CKVXPToolBar::GetBasicCommands().GetCount(), 1);
    EXPECT_FALSE(CKVXPToolBar::IsCommandRarelyUsed(5001));
    EXPECT_TRUE(CKVXPToolBar::IsCommandRarelyUsed(5000));
    EXPECT_FALSE(CKVXPToolBar::IsCommandRarelyUsed(17020));
    CKVXPToolBar::SetCustomizeModeAll(TRUE);
    EXPECT_FALSE(CKVXPToolBar::IsCommandRarelyUsed(5000));
    CKVXPToolBar::s_lstBasicCommands.RemoveAll();
}

// --- Notifications ---

TEST(ToolBarNotify, MessagesAreRegisteredByTheirNames)
{
    const struct
    {
        const UINT* pMessage;
        LPCWSTR lpszName;
    } cases[] = {
        {&KVXTOOLBAR_CUSTOMIZE, L"KVXTOOLBAR_CUSTOMIZE"},
        {&KVXTOOLBAR_CUSTOMIZEHELP, L"KVXTOOLBAR_CUSTOMIZEHELP"},
        {&KVXTOOLBAR_RESETTOOLBAR, L"KVXTOOLBAR_RESETTOOLBAR"},
        {&KVXTOOLBAR_RESETMENU, L"KVXTOOLBAR_RESETMENU"},
        {&KVXTOOLBAR_SHOWREGULARMENU, L"KVXTOOLBAR_SHOWREGULARMENU"},
        {&KVXTOOLBAR_RESETCONTEXTMENU, L"KVXTOOLBAR_RESETCONTEXTMENU"},
        {&KVXTOOLBAR_RESETKEYBAORD, L"KVXTOOLBAR_RESETKEYBAORD"},
        {&KVXTOOLBAR_RESETRPROMPT, L"KVXTOOLBAR_RESETRPROMPT"},
    };
    for (const auto& c : cases)
    {
        EXPECT_GE(*c.pMessage, 0xC000u);
        EXPECT_EQ(*c.pMessage, ::RegisterWindowMessageW(c.lpszName)) << CStringA(c.lpszName).GetString();
    }
}

class ToolBarNotifyTest : public ToolBarCustomizeTest
{
};

TEST_F(ToolBarNotifyTest, ResetPromptNamesTheBarAndNoLeavesItUnchanged)
{
    const struct
    {
        LPCWSTR lpszWindowText;
        LPCWSTR lpszExpected;
    } cases[] = {
        {L"", L"All your changes will be lost! Do you really want to reset the toolbar '<Untitled>'?"},
        {L"  Standard ", L"All your changes will be lost! Do you really want to reset the toolbar 'Standard'?"},
    };
    for (const auto& c : cases)
    {
        m_pBar->SetWindowText(c.lpszWindowText);
        m_pBar->m_questions.RemoveAll();
        m_pBar->m_nAnswer = IDNO;
        m_pBar->PostMessageW(KVXTOOLBAR_RESETRPROMPT);
        PumpMessages();
        ASSERT_EQ(m_pBar->m_questions.GetSize(), 1);
        EXPECT_EQ(m_pBar->m_questions[0], CString(c.lpszExpected));
        EXPECT_EQ(IdsOf(m_pBar), (std::vector<UINT>{101, 102, 103}));
    }

    // Yes on a bar that was not loaded from a resource has nothing to reset to.
    EXPECT_FALSE(m_pBar->HasResetState());
    m_pBar->m_nAnswer = IDYES;
    MSG msg = {m_pBar->GetSafeHwnd(), KVXTOOLBAR_RESETRPROMPT, 0, 0, 0, {0, 0}};
    EXPECT_TRUE(m_pBar->PreTranslateMessage(&msg));
    EXPECT_EQ(m_pBar->m_questions.GetSize(), 2);
    EXPECT_EQ(IdsOf(m_pBar), (std::vector<UINT>{101, 102, 103}));
}

TEST_F(ToolBarNotifyTest, ResetPromptYesReloadsTheResourceAndNotifiesOnce)
{
    constexpr UINT kResBar = 4711;
    CToolbarResourceModule module;
    module.AddToolbar(kResBar, 16, 15, {101, 102, 0, 103});
    module.AddBitmap(kResBar, 3, 16, 15);
    ASSERT_TRUE(module.Activate());
    module.Use();

    // The frame counts the reset notifications it is sent.
    static int s_nResetNotifications = 0;
    s_nResetNotifications = 0;
    const WNDPROC pfnOld = reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(m_pFrame->GetSafeHwnd(), GWLP_WNDPROC));
    static WNDPROC s_pfnOld = nullptr;
    s_pfnOld = pfnOld;
    ::SetWindowLongPtrW(m_pFrame->GetSafeHwnd(), GWLP_WNDPROC,
                        reinterpret_cast<LONG_PTR>(+[](HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
                            if (message == KVXTOOLBAR_RESETTOOLBAR)
                                s_nResetNotifications++;
                            return ::CallWindowProcW(s_pfnOld, hWnd, message, wParam, lParam);
                        }));

    // Locked: the images stay the bar's own, so the shared collections of later tests are untouched.
    ASSERT_TRUE(m_pBar->LoadToolbarResource(kResBar, 0, 0, TRUE));
    EXPECT_EQ(s_nResetNotifications, 1);
    EXPECT_TRUE(m_pBar->HasResetState());
    m_pBar->RemoveButtonAt(0);
    EXPECT_EQ(IdsOf(m_pBar), (std::vector<UINT>{102, 0, 103}));

    m_pBar->m_nAnswer = IDYES;
    m_pBar->PostMessageW(KVXTOOLBAR_RESETRPROMPT);
    PumpMessages();
    EXPECT_EQ(m_pBar->m_questions.GetSize(), 1);
    EXPECT_EQ(IdsOf(m_pBar), (std::vector<UINT>{101, 102, 0, 103}));

    ::SetWindowLongPtrW(m_pFrame->GetSafeHwnd(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(pfnOld));
    module.Unuse();
}

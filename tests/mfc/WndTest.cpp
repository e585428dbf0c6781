#include "mfc/mfc.h"

#include <gtest/gtest.h>

namespace
{
UINT g_nPingMessage = ::RegisterWindowMessage(_T("PANEFORGE_TEST_PING"));
constexpr UINT kButtonId = 101;
constexpr UINT kCommandHandled = 40001;
constexpr UINT kCommandUnhandled = 40002;
constexpr UINT kCommandDisabled = 40003;

class CProbeWnd : public CWnd
{
public:
    BOOL m_bAttachedAtNcCreate = FALSE;
    int m_nCreates = 0;
    int m_nPings = 0;
    int m_nCommands = 0;
    int m_nDisabledCommands = 0;
    int m_nButtonClicks = 0;
    int m_nSizes = 0;
    CSize m_sizeLast;
    LRESULT m_lPingResult = 0;

protected:
    afx_msg BOOL OnNcCreate(LPCREATESTRUCT lpCreateStruct)
    {
        m_bAttachedAtNcCreate = CWnd::FromHandlePermanent(m_hWnd) == this;
        return CWnd::OnNcCreate(lpCreateStruct);
    }
    afx_msg int OnCreate(LPCREATESTRUCT)
    {
        ++m_nCreates;
        return 0;
    }
    afx_msg void OnSize(UINT, int cx, int cy)
    {
        ++m_nSizes;
        m_sizeLast = CSize(cx, cy);
    }
    afx_msg LRESULT OnPing(WPARAM wParam, LPARAM lParam)
    {
        ++m_nPings;
        return static_cast<LRESULT>(wParam + lParam);
    }
    afx_msg void OnHandledCommand() { ++m_nCommands; }
    afx_msg void OnDisabledCommand() { ++m_nDisabledCommands; }
    afx_msg void OnUpdateDisabledCommand(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
    afx_msg void OnButtonClicked() { ++m_nButtonClicks; }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CProbeWnd, CWnd)
    ON_WM_NCCREATE()
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_REGISTERED_MESSAGE(g_nPingMessage, OnPing)
    ON_COMMAND(kCommandHandled, OnHandledCommand)
    ON_COMMAND(kCommandDisabled, OnDisabledCommand)
    ON_UPDATE_COMMAND_UI(kCommandDisabled, OnUpdateDisabledCommand)
    ON_BN_CLICKED(kButtonId, OnButtonClicked)
END_MESSAGE_MAP()

// A button that handles its own click; FALSE from the handler lets the parent see it too.
class CReflectingButton : public CWnd
{
public:
    BOOL m_bLetParentSee = FALSE;
    int m_nReflectedClicks = 0;

protected:
    afx_msg BOOL OnReflectedClick()
    {
        ++m_nReflectedClicks;
        return !m_bLetParentSee;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CReflectingButton, CWnd)
    ON_CONTROL_REFLECT_EX(BN_CLICKED, OnReflectedClick)
END_MESSAGE_MAP()

class CRecordingCmdUI : public CCmdUI
{
public:
    int m_nEnableCalls = 0;
    BOOL m_bEnabled = TRUE;
    void Enable(BOOL bOn) override
    {
        ++m_nEnableCalls;
        m_bEnabled = bOn;
        m_bEnableChanged = TRUE;
    }
};

class WndTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_wnd.CreateEx(0, AfxRegisterWndClass(0), _T("Probe"), WS_OVERLAPPEDWINDOW, 10, 10, 300, 200,
            nullptr, nullptr));
    }
    void TearDown() override
    {
        if (m_wnd.m_hWnd != nullptr)
            m_wnd.DestroyWindow();
        AfxDeleteTempMaps();
    }

    static void PumpPending()
    {
        MSG msg;
        while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
        {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
    }

    CProbeWnd m_wnd;
};
}

TEST_F(WndTest, ObjectIsAttachedBeforeNcCreate)
{
    EXPECT_TRUE(m_wnd.m_bAttachedAtNcCreate);
    EXPECT_EQ(1, m_wnd.m_nCreates);
    EXPECT_EQ(&m_wnd, CWnd::FromHandlePermanent(m_wnd.m_hWnd));
    EXPECT_EQ(&m_wnd, CWnd::FromHandle(m_wnd.m_hWnd));
}

TEST_F(WndTest, MessagesReachTheirHandlersWithCrackedArguments)
{
    m_wnd.SetWindowPos(nullptr, 0, 0, 250, 150, SWP_NOZORDER | SWP_NOMOVE);
    EXPECT_GE(m_wnd.m_nSizes, 1);
    CRect rcClient;
    m_wnd.GetClientRect(&rcClient);
    EXPECT_EQ(rcClient.Size(), m_wnd.m_sizeLast);

    EXPECT_EQ(7, m_wnd.SendMessage(g_nPingMessage, 3, 4));
    EXPECT_EQ(1, m_wnd.m_nPings);
    // Messages without an entry go to the default procedure.
    m_wnd.SetWindowText(_T("Renamed"));
    CString strText;
    m_wnd.GetWindowText(strText);
    EXPECT_STREQ(_T("Renamed"), strText);
}

TEST_F(WndTest, ForeignWindowsGetTemporaryObjectsUntilIdleCleanUp)
{
    HWND hWndForeign = ::CreateWindowEx(0, _T("STATIC"), _T("foreign"), WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
        AfxGetInstanceHandle(), nullptr);
    ASSERT_NE(nullptr, hWndForeign);
    CWnd* pTemp = CWnd::FromHandle(hWndForeign);
    ASSERT_NE(nullptr, pTemp);
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hWndForeign));
    EXPECT_EQ(pTemp, CWnd::FromHandle(hWndForeign));

    // The idle clean-up of a message loop frees the temporary objects.
    CWinThread thread;
    thread.OnIdle(1);
    CWnd* pAfter = CWnd::FromHandle(hWndForeign);
    EXPECT_EQ(hWndForeign, pAfter->m_hWnd);
    AfxDeleteTempMaps();
    ::DestroyWindow(hWndForeign);
}

TEST_F(WndTest, CommandsRouteAndDisabledOnesAreDropped)
{
    m_wnd.PostMessage(WM_COMMAND, MAKEWPARAM(kCommandHandled, 0), 0);
    m_wnd.PostMessage(WM_COMMAND, MAKEWPARAM(kCommandDisabled, 0), 0);
    m_wnd.PostMessage(WM_COMMAND, MAKEWPARAM(kCommandUnhandled, 0), 0);
    PumpPending();
    EXPECT_EQ(1, m_wnd.m_nCommands);
    EXPECT_EQ(0, m_wnd.m_nDisabledCommands);
}

TEST_F(WndTest, UpdateDisablesItemsWithoutHandlers)
{
    struct Case
    {
        UINT nID;
        BOOL bDisableIfNoHandler;
        BOOL bExpectedEnabled;
        int nExpectedCalls;
    } cases[] = {
        {kCommandHandled, TRUE, TRUE, 1},
        {kCommandUnhandled, TRUE, FALSE, 1},
        {kCommandUnhandled, FALSE, TRUE, 0},
        {kCommandDisabled, TRUE, FALSE, 1},
    };
    for (const Case& c : cases)
    {
        CRecordingCmdUI state;
        state.m_nID = c.nID;
        state.DoUpdate(&m_wnd, c.bDisableIfNoHandler);
        EXPECT_EQ(c.bExpectedEnabled, state.m_bEnabled) << c.nID;
        EXPECT_EQ(c.nExpectedCalls, state.m_nEnableCalls) << c.nID;
    }
}

TEST_F(WndTest, ReflectedNotificationsAndTheParentsTurn)
{
    CReflectingButton button;
    ASSERT_TRUE(button.Create(_T("BUTTON"), _T("Push"), WS_VISIBLE | BS_PUSHBUTTON, CRect(5, 5, 80, 30), &m_wnd,
        kButtonId));
    EXPECT_EQ(&m_wnd, button.GetParent());

    // Handled by the button alone.
    button.SendMessage(BM_CLICK);
    EXPECT_EQ(1, button.m_nReflectedClicks);
    EXPECT_EQ(0, m_wnd.m_nButtonClicks);

    // FALSE from the reflected handler: the parent's ON_CONTROL entry runs as well.
    button.m_bLetParentSee = TRUE;
    button.SendMessage(BM_CLICK);
    EXPECT_EQ(2, button.m_nReflectedClicks);
    EXPECT_EQ(1, m_wnd.m_nButtonClicks);
    button.DestroyWindow();
}

TEST_F(WndTest, SubclassingAndDestructionDetach)
{
    HWND hWndEdit = ::CreateWindowEx(0, _T("EDIT"), _T("text"), WS_CHILD, 0, 0, 50, 20, m_wnd.m_hWnd,
        reinterpret_cast<HMENU>(7), AfxGetInstanceHandle(), nullptr);
    ASSERT_NE(nullptr, hWndEdit);
    CWnd edit;
    ASSERT_TRUE(edit.SubclassDlgItem(7, &m_wnd));
    EXPECT_EQ(&edit, CWnd::FromHandlePermanent(hWndEdit));
    CString strText;
    edit.GetWindowText(strText);
    EXPECT_STREQ(_T("text"), strText);  // the edit control's own procedure still answers
    EXPECT_EQ(hWndEdit, edit.UnsubclassWindow());
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hWndEdit));

    ASSERT_TRUE(edit.SubclassWindow(hWndEdit));
    ::DestroyWindow(hWndEdit);
    EXPECT_EQ(nullptr, edit.m_hWnd);
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hWndEdit));
}

namespace
{
// A bar that takes a strip of the given height at the top of its parent's layout.
class CStripBar : public CWnd
{
public:
    int m_nHeight = 20;

protected:
    afx_msg LRESULT OnSizeParent(WPARAM, LPARAM lParam)
    {
        auto pLayout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
        CRect rect(pLayout->rect.left, pLayout->rect.top, pLayout->rect.right, pLayout->rect.top + m_nHeight);
        pLayout->rect.top += m_nHeight;
        pLayout->sizeTotal.cy += m_nHeight;
        if (pLayout->hDWP != nullptr)
            AfxRepositionWindow(pLayout, m_hWnd, &rect);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CStripBar, CWnd)
    ON_MESSAGE(WM_SIZEPARENT, OnSizeParent)
END_MESSAGE_MAP()

class CCountingWnd : public CWnd
{
public:
    int m_nPings = 0;

protected:
    afx_msg LRESULT OnPing(WPARAM, LPARAM)
    {
        ++m_nPings;
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCountingWnd, CWnd)
    ON_REGISTERED_MESSAGE(g_nPingMessage, OnPing)
END_MESSAGE_MAP()
}

TEST_F(WndTest, RepositionBarsGivesTheRestToTheLeftOverWindow)
{
    CStripBar top;
    CStripBar second;
    second.m_nHeight = 30;
    CWnd leftOver;
    ASSERT_TRUE(top.Create(nullptr, nullptr, WS_VISIBLE, CRect(0, 0, 1, 1), &m_wnd, AFX_IDW_CONTROLBAR_FIRST));
    ASSERT_TRUE(second.Create(nullptr, nullptr, WS_VISIBLE, CRect(0, 0, 1, 1), &m_wnd, AFX_IDW_CONTROLBAR_FIRST + 1));
    ASSERT_TRUE(leftOver.Create(nullptr, nullptr, WS_VISIBLE, CRect(0, 0, 1, 1), &m_wnd, AFX_IDW_PANE_FIRST));

    CRect rcQuery;
    m_wnd.RepositionBars(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, 0, reposQuery, &rcQuery);
    CRect rcClient;
    m_wnd.GetClientRect(&rcClient);
    EXPECT_EQ(CRect(0, 50, rcClient.right, rcClient.bottom), rcQuery);

    m_wnd.RepositionBars(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, AFX_IDW_PANE_FIRST);
    auto rectInParent = [this](const CWnd& wnd) {
        CRect rect;
        wnd.GetWindowRect(&rect);
        m_wnd.ScreenToClient(&rect);
        return rect;
    };
    EXPECT_EQ(CRect(0, 0, rcClient.right, 20), rectInParent(top));
    EXPECT_EQ(CRect(0, 20, rcClient.right, 50), rectInParent(second));
    EXPECT_EQ(CRect(0, 50, rcClient.right, rcClient.bottom), rectInParent(leftOver));
}

TEST_F(WndTest, DescendantsAreFoundAndMessagedDeep)
{
    CCountingWnd child;
    CCountingWnd grandChild;
    ASSERT_TRUE(child.Create(nullptr, nullptr, WS_VISIBLE, CRect(0, 0, 50, 50), &m_wnd, 11));
    ASSERT_TRUE(grandChild.Create(nullptr, nullptr, WS_VISIBLE, CRect(0, 0, 10, 10), &child, 12));
    HWND hWndForeign = ::CreateWindowEx(0, _T("STATIC"), nullptr, WS_CHILD, 0, 0, 5, 5, child.m_hWnd,
        reinterpret_cast<HMENU>(13), AfxGetInstanceHandle(), nullptr);

    EXPECT_EQ(&grandChild, m_wnd.GetDescendantWindow(12));
    EXPECT_EQ(nullptr, m_wnd.GetDescendantWindow(13, TRUE));
    CWnd* pForeign = m_wnd.GetDescendantWindow(13);
    ASSERT_NE(nullptr, pForeign);
    EXPECT_EQ(hWndForeign, pForeign->m_hWnd);
    EXPECT_EQ(nullptr, m_wnd.GetDescendantWindow(99));

    m_wnd.SendMessageToDescendants(g_nPingMessage, 0, 0, TRUE, TRUE);
    EXPECT_EQ(1, child.m_nPings);
    EXPECT_EQ(1, grandChild.m_nPings);
    m_wnd.SendMessageToDescendants(g_nPingMessage, 0, 0, FALSE, TRUE);
    EXPECT_EQ(2, child.m_nPings);
    EXPECT_EQ(1, grandChild.m_nPings);
    ::DestroyWindow(hWndForeign);
}

TEST_F(WndTest, ChildIsCentredInItsParent)
{
    CWnd child;
    ASSERT_TRUE(child.Create(nullptr, nullptr, WS_VISIBLE, CRect(0, 0, 40, 20), &m_wnd, 21));
    child.CenterWindow();
    CRect rcClient;
    m_wnd.GetClientRect(&rcClient);
    CRect rcChild;
    child.GetWindowRect(&rcChild);
    m_wnd.ScreenToClient(&rcChild);
    EXPECT_EQ(rcClient.CenterPoint().x - 20, rcChild.left);
    EXPECT_EQ(rcClient.CenterPoint().y - 10, rcChild.top);
}

TEST(Menu, ItemsSubmenusAndTemporaryObjects)
{
    CMenu menu;
    ASSERT_TRUE(menu.CreateMenu());
    CMenu popup;
    ASSERT_TRUE(popup.CreatePopupMenu());
    popup.AppendMenu(MF_STRING, 100, _T("&Open"));
    popup.AppendMenu(MF_SEPARATOR);
    popup.AppendMenu(MF_STRING | MF_GRAYED, 101, _T("&Close"));
    const HMENU hPopup = popup.Detach();  // the menu bar owns the popup from now on
    ASSERT_TRUE(menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(hPopup), _T("&File")));

    EXPECT_EQ(1u, menu.GetMenuItemCount());
    CMenu* pSub = menu.GetSubMenu(0);
    ASSERT_NE(nullptr, pSub);
    EXPECT_EQ(hPopup, pSub->m_hMenu);
    EXPECT_EQ(pSub, menu.GetSubMenu(0));  // one temporary object per handle
    EXPECT_EQ(nullptr, CMenu::FromHandlePermanent(hPopup));
    EXPECT_EQ(3u, pSub->GetMenuItemCount());
    EXPECT_EQ(101u, pSub->GetMenuItemID(2));
    CString strText;
    EXPECT_EQ(6, pSub->GetMenuString(101, strText, MF_BYCOMMAND));
    EXPECT_STREQ(_T("&Close"), strText);
    EXPECT_TRUE(pSub->GetMenuState(101, MF_BYCOMMAND) & MF_GRAYED);
    pSub->CheckMenuItem(100, MF_BYCOMMAND | MF_CHECKED);
    EXPECT_TRUE(pSub->GetMenuState(100, MF_BYCOMMAND) & MF_CHECKED);

    // Deleting a command item leaves the temporary objects in use alone.
    EXPECT_TRUE(pSub->DeleteMenu(101, MF_BYCOMMAND));
    EXPECT_EQ(pSub, menu.GetSubMenu(0));
    EXPECT_EQ(2u, pSub->GetMenuItemCount());

    // Deleting the popup's item destroys the popup and forgets its temporary object.
    EXPECT_TRUE(menu.DeleteMenu(0, MF_BYPOSITION));
    EXPECT_FALSE(::IsMenu(hPopup));
    EXPECT_EQ(0u, menu.GetMenuItemCount());
    AfxDeleteTempMaps();
}

#include "mfc/mfc.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
constexpr UINT kIdrFrame = 7400;        // menu, accelerators, icon and title
constexpr UINT kIdrStringOnly = 7401;   // a title and nothing else
constexpr UINT kIdOpen = 7410;          // has a prompt string
constexpr UINT kIdAccel = 7411;         // Ctrl+O
constexpr UINT kIdChildHelp = 7420;     // the help context the test child answers

class CFrameTestFrame : public CFrameWnd
{
public:
    int m_nAccel = 0;
    int m_nOpen = 0;
    std::vector<DWORD_PTR> m_helpAsked;

    void WinHelp(DWORD_PTR dwData, UINT = HELP_CONTEXT) override { m_helpAsked.push_back(dwData); }

    using CFrameWnd::m_bInRecalcLayout;
    using CFrameWnd::m_nIDTracking;

protected:
    afx_msg void OnAccel() { ++m_nAccel; }
    afx_msg void OnOpen() { ++m_nOpen; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CFrameTestFrame, CFrameWnd)
    ON_COMMAND(ID_CONTEXT_HELP, OnContextHelp)
    ON_COMMAND(kIdAccel, OnAccel)
    ON_COMMAND(kIdOpen, OnOpen)
END_MESSAGE_MAP()

// A child that answers WM_HELPHITTEST with its own help context.
class CHelpChild : public CWnd
{
protected:
    afx_msg LRESULT OnHelpHitTest(WPARAM, LPARAM) { return HID_BASE_CONTROL + kIdChildHelp; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CHelpChild, CWnd)
    ON_MESSAGE(WM_HELPHITTEST, OnHelpHitTest)
END_MESSAGE_MAP()

// A bar that asks its frame for a new layout while being laid out.
class CGreedyBar : public CWnd
{
public:
    int m_nSizeParent = 0;

protected:
    afx_msg LRESULT OnSizeParent(WPARAM, LPARAM lParam)
    {
        ++m_nSizeParent;
        GetParentFrame()->RecalcLayout();
        auto pLayout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
        pLayout->rect.top += 20;  // takes a 20-pixel strip at the top
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CGreedyBar, CWnd)
    ON_MESSAGE(WM_SIZEPARENT, OnSizeParent)
END_MESSAGE_MAP()

// A floating window that records what its frame tells it.
class CFloatingProbe : public CWnd
{
public:
    std::vector<WPARAM> m_status;

protected:
    afx_msg LRESULT OnFloatStatus(WPARAM wParam, LPARAM)
    {
        m_status.push_back(wParam);
        return 0;
    }
    void PostNcDestroy() override {}
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CFloatingProbe, CWnd)
    ON_MESSAGE(WM_FLOATSTATUS, OnFloatStatus)
END_MESSAGE_MAP()

CString WindowText(HWND hWnd)
{
    TCHAR szText[256] = {};
    ::GetWindowText(hWnd, szText, _countof(szText));
    return szText;
}

CRect ChildRect(CWnd* pParent, HWND hWndChild)
{
    CRect rect;
    ::GetWindowRect(hWndChild, &rect);
    pParent->ScreenToClient(&rect);
    return rect;
}

class FrameTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_pFrame = new CFrameTestFrame;
        ASSERT_TRUE(m_pFrame->LoadFrame(kIdrFrame));
        m_hWndFrame = m_pFrame->m_hWnd;
    }

    void TearDown() override
    {
        if (m_messageBar.m_hWnd != nullptr)
            m_messageBar.DestroyWindow();
        if (::IsWindow(m_hWndFrame))
            ::DestroyWindow(m_hWndFrame);
    }

    // A STATIC child with the status bar's id shows the frame's prompts.
    HWND CreateMessageBar()
    {
        m_messageBar.Create(_T("STATIC"), _T(""), WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 20), m_pFrame,
            AFX_IDW_STATUS_BAR);
        return m_messageBar.m_hWnd;
    }

    CWnd m_messageBar;
    CFrameTestFrame* m_pFrame = nullptr;
    HWND m_hWndFrame = nullptr;
};

TEST_F(FrameTest, LoadFrameTakesMenuAcceleratorsIconAndTitleFromOneId)
{
    EXPECT_EQ(m_pFrame->GetTitle(), CString(_T("Frame App")));
    EXPECT_EQ(WindowText(m_hWndFrame), CString(_T("Frame App")));
    HMENU hMenu = ::GetMenu(m_hWndFrame);
    ASSERT_NE(hMenu, nullptr);
    EXPECT_EQ(hMenu, m_pFrame->m_hMenuDefault);
    EXPECT_EQ(::GetMenuItemID(::GetSubMenu(hMenu, 0), 0), kIdOpen);
    EXPECT_NE(m_pFrame->m_hAccelTable, nullptr);
    EXPECT_EQ(m_pFrame->GetDefaultAccelerator(), m_pFrame->m_hAccelTable);
    EXPECT_NE(::GetClassLongPtr(m_hWndFrame, GCLP_HICON), 0);
    // FWS_ADDTOTITLE is the default; the document's name then comes first.
    EXPECT_TRUE(m_pFrame->GetStyle() & FWS_ADDTOTITLE);
    EXPECT_TRUE(m_pFrame->GetStyle() & FWS_PREFIXTITLE);
}

TEST(FrameLoadTest, WithoutMenuResourceLoadFrameFailsAndFreesTheFrame)
{
    auto pFrame = new CFrameWnd;
    EXPECT_FALSE(pFrame->LoadFrame(kIdrStringOnly));
    // The frame deleted itself; a frame created without menu still takes its title from the string.
    auto pPlain = new CFrameWnd;
    ASSERT_TRUE(pPlain->Create(nullptr, _T("Plain")));
    EXPECT_EQ(pPlain->GetTitle(), CString(_T("Plain")));
    pPlain->DestroyWindow();
}

TEST_F(FrameTest, AcceleratorIsTranslatedToTheFrameCommand)
{
    MSG msg = {m_hWndFrame, WM_KEYDOWN, 'O', 0, 0, {0, 0}};
    // TranslateAccelerator reads the key state of the modifier.
    BYTE keys[256] = {};
    ::GetKeyboardState(keys);
    const BYTE saved = keys[VK_CONTROL];
    keys[VK_CONTROL] = 0x80;
    ::SetKeyboardState(keys);
    const BOOL bTranslated = m_pFrame->PreTranslateMessage(&msg);
    keys[VK_CONTROL] = saved;
    ::SetKeyboardState(keys);

    EXPECT_TRUE(bTranslated);
    EXPECT_EQ(m_pFrame->m_nAccel, 1);
    // Without Ctrl the key is not a command.
    EXPECT_FALSE(m_pFrame->PreTranslateMessage(&msg));
    EXPECT_EQ(m_pFrame->m_nAccel, 1);
}

TEST_F(FrameTest, TitleShowsTheDocumentNameAndWindowNumber)
{
    struct Case
    {
        BOOL bPrefix;
        int nWindow;
        LPCTSTR lpszDoc;
        LPCTSTR lpszExpected;
    };
    const Case cases[] = {
        {TRUE, -1, _T("Untitled"), _T("Untitled - Frame App")},
        {TRUE, 2, _T("Report.txt"), _T("Report.txt:2 - Frame App")},
        {FALSE, -1, _T("Report.txt"), _T("Frame App - Report.txt")},
        {TRUE, -1, nullptr, _T("Frame App")},
    };
    for (const Case& c : cases)
    {
        m_pFrame->ModifyStyle(c.bPrefix ? 0 : FWS_PREFIXTITLE, c.bPrefix ? FWS_PREFIXTITLE : 0);
        m_pFrame->m_nWindow = c.nWindow;
        m_pFrame->UpdateFrameTitleForDocument(c.lpszDoc);
        EXPECT_EQ(WindowText(m_hWndFrame), CString(c.lpszExpected));
    }
    // Without a document the title update shows the frame's own title.
    m_pFrame->OnUpdateFrameTitle(TRUE);
    EXPECT_EQ(WindowText(m_hWndFrame), CString(_T("Frame App")));
}

TEST_F(FrameTest, PromptsGoToTheMessageBar)
{
    HWND hWndBar = CreateMessageBar();
    ASSERT_NE(m_pFrame->GetMessageBar(), nullptr);

    m_pFrame->SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
    EXPECT_EQ(WindowText(hWndBar), CString(_T("Ready")));

    // A command's prompt is its string up to the newline.
    m_pFrame->SendMessage(WM_SETMESSAGESTRING, kIdOpen);
    EXPECT_EQ(WindowText(hWndBar), CString(_T("Open a test file")));
    m_pFrame->SetMessageText(_T("Any text"));
    EXPECT_EQ(WindowText(hWndBar), CString(_T("Any text")));

    // The answer is the prompt shown before.
    EXPECT_EQ(m_pFrame->SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE), 0);
    EXPECT_EQ(m_pFrame->SendMessage(WM_SETMESSAGESTRING, kIdOpen), AFX_IDS_IDLEMESSAGE);
}

TEST_F(FrameTest, MenuSelectionShowsPromptsWhenTheMenuGoesIdle)
{
    HWND hWndBar = CreateMessageBar();
    struct Case
    {
        UINT nItem;
        UINT nFlags;
        LPCTSTR lpszExpected;
    };
    const Case cases[] = {
        {kIdOpen, MF_STRING, _T("Open a test file")},
        {SC_CLOSE, MF_STRING | MF_SYSMENU, _T("Close the active window and prompt to save the documents")},
        {SC_RESTORE, MF_STRING | MF_SYSMENU, _T("Restore the window to normal size")},
        {AFX_IDM_FIRST_MDICHILD + 1, MF_STRING, _T("Activate this window")},
    };
    for (const Case& c : cases)
    {
        m_pFrame->SendMessage(WM_MENUSELECT, MAKEWPARAM(c.nItem, c.nFlags),
            reinterpret_cast<LPARAM>(::GetMenu(m_hWndFrame)));
        m_pFrame->SendMessage(WM_ENTERIDLE, MSGF_MENU, 0);
        EXPECT_EQ(WindowText(hWndBar), CString(c.lpszExpected));
        EXPECT_TRUE(m_pFrame->IsTracking());
    }
    // While the menu is open, popping the message string is blocked.
    m_pFrame->SendMessage(WM_POPMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
    EXPECT_EQ(WindowText(hWndBar), CString(_T("Activate this window")));

    // Closing the menu brings "Ready" back.
    m_pFrame->SendMessage(WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    EXPECT_EQ(WindowText(hWndBar), CString(_T("Ready")));
    EXPECT_FALSE(m_pFrame->IsTracking());
}

TEST_F(FrameTest, IdleUpdateAppliesTheDelayedMenuTitleAndLayout)
{
    CMenu other;
    ASSERT_TRUE(other.CreateMenu());
    other.AppendMenu(MF_STRING, kIdOpen, _T("Other"));
    m_pFrame->DelayUpdateFrameMenu(other.m_hMenu);
    EXPECT_EQ(::GetMenu(m_hWndFrame), m_pFrame->m_hMenuDefault);
    m_pFrame->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    EXPECT_EQ(::GetMenu(m_hWndFrame), other.m_hMenu);

    // NULL goes back to the frame's own menu.
    m_pFrame->DelayUpdateFrameMenu(nullptr);
    m_pFrame->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    EXPECT_EQ(::GetMenu(m_hWndFrame), m_pFrame->m_hMenuDefault);

    CWnd pane;
    ASSERT_TRUE(pane.Create(_T("STATIC"), nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 1, 1), m_pFrame,
        AFX_IDW_PANE_FIRST));
    m_pFrame->DelayRecalcLayout();
    m_pFrame->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    CRect client;
    m_pFrame->GetClientRect(&client);
    EXPECT_EQ(ChildRect(m_pFrame, pane.m_hWnd), client);
    pane.DestroyWindow();
}

TEST_F(FrameTest, LayoutGivesBarsTheirStripsAndThePaneTheRestInsideTheBorder)
{
    CGreedyBar bar;
    ASSERT_TRUE(bar.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 1, 1), m_pFrame, AFX_IDW_TOOLBAR));
    CWnd pane;
    ASSERT_TRUE(pane.Create(_T("STATIC"), nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 1, 1), m_pFrame,
        AFX_IDW_PANE_FIRST));

    const CRect border(5, 6, 7, 8);
    EXPECT_TRUE(m_pFrame->NegotiateBorderSpace(borderSet, const_cast<CRect*>(&border)));
    EXPECT_FALSE(m_pFrame->NegotiateBorderSpace(borderSet, const_cast<CRect*>(&border)));  // no change
    bar.m_nSizeParent = 0;
    m_pFrame->RecalcLayout();
    // The bar asked for a layout while being laid out: it was not laid out twice.
    EXPECT_EQ(bar.m_nSizeParent, 1);
    EXPECT_FALSE(m_pFrame->m_bInRecalcLayout);

    CRect client;
    m_pFrame->GetClientRect(&client);
    const CRect expected(client.left + 5, client.top + 20 + 6, client.right - 7, client.bottom - 8);
    EXPECT_EQ(ChildRect(m_pFrame, pane.m_hWnd), expected);

    // borderGet: what the bars leave.
    CRect available;
    EXPECT_TRUE(m_pFrame->NegotiateBorderSpace(borderGet, &available));
    EXPECT_EQ(available, CRect(client.left, client.top + 20, client.right, client.bottom));
    EXPECT_TRUE(m_pFrame->NegotiateBorderSpace(borderSet, nullptr));
    EXPECT_TRUE(m_pFrame->m_rectBorder.IsRectNull());

    pane.DestroyWindow();
    bar.DestroyWindow();
}

TEST_F(FrameTest, HelpMessagesAnswerThePromptContextAndAskWinHelp)
{
    auto pdwContext = reinterpret_cast<DWORD*>(m_pFrame->SendMessage(WM_HELPPROMPTADDR));
    EXPECT_EQ(pdwContext, &m_pFrame->m_dwPromptContext);

    EXPECT_EQ(m_pFrame->SendMessage(WM_HELPHITTEST), static_cast<LRESULT>(HID_BASE_RESOURCE + kIdrFrame));

    // F1 with nothing tracked asks for the frame; with a menu prompt showing, for that command.
    m_pFrame->SendMessage(WM_COMMANDHELP);
    m_pFrame->m_nIDTracking = kIdOpen;
    m_pFrame->SendMessage(WM_COMMANDHELP);
    m_pFrame->SendMessage(WM_COMMANDHELP, 0, 0x1234);
    const std::vector<DWORD_PTR> expected = {HID_BASE_RESOURCE + kIdrFrame, HID_BASE_COMMAND + kIdOpen, 0x1234};
    EXPECT_EQ(m_pFrame->m_helpAsked, expected);
}

TEST_F(FrameTest, InHelpModeAMenuCommandAsksForItsHelpInsteadOfRunning)
{
    m_pFrame->m_bHelpMode = TRUE;
    m_pFrame->SendMessage(WM_COMMAND, kIdOpen);
    m_pFrame->m_bHelpMode = FALSE;
    EXPECT_EQ(m_pFrame->m_nOpen, 0);
    ASSERT_EQ(m_pFrame->m_helpAsked.size(), 1u);
    EXPECT_EQ(m_pFrame->m_helpAsked[0], HID_BASE_COMMAND + kIdOpen);

    m_pFrame->SendMessage(WM_COMMAND, kIdOpen);
    EXPECT_EQ(m_pFrame->m_nOpen, 1);
}

TEST_F(FrameTest, ContextHelpModeAsksTheWindowUnderTheClick)
{
    m_pFrame->SetWindowPos(nullptr, 0, 0, 400, 300, SWP_NOZORDER | SWP_SHOWWINDOW);
    CHelpChild child;
    ASSERT_TRUE(child.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(10, 10, 110, 110), m_pFrame, 1));
    m_pFrame->UpdateWindow();

    // The click waits in the queue for the help-mode loop.
    m_pFrame->PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(50, 50));
    m_pFrame->SendMessage(WM_COMMAND, ID_CONTEXT_HELP);
    EXPECT_FALSE(m_pFrame->m_bHelpMode);
    ASSERT_EQ(m_pFrame->m_helpAsked.size(), 1u);
    EXPECT_EQ(m_pFrame->m_helpAsked[0], HID_BASE_CONTROL + kIdChildHelp);

    // Escape leaves help mode without asking.
    m_pFrame->PostMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    m_pFrame->SendMessage(WM_COMMAND, ID_CONTEXT_HELP);
    EXPECT_EQ(m_pFrame->m_helpAsked.size(), 1u);
    EXPECT_EQ(::GetCapture(), nullptr);
    child.DestroyWindow();
}

TEST_F(FrameTest, PreviewModeHidesMenuBarsAndPaneThenPutsThemBack)
{
    CWnd bar;
    ASSERT_TRUE(bar.Create(_T("STATIC"), nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), m_pFrame,
        AFX_IDW_STATUS_BAR));
    CWnd hiddenBar;
    ASSERT_TRUE(hiddenBar.Create(_T("STATIC"), nullptr, WS_CHILD, CRect(0, 0, 10, 10), m_pFrame, AFX_IDW_TOOLBAR));
    CWnd pane;
    ASSERT_TRUE(pane.Create(_T("STATIC"), nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), m_pFrame,
        AFX_IDW_PANE_FIRST));
    const HMENU hMenu = ::GetMenu(m_hWndFrame);
    const HACCEL hAccel = m_pFrame->m_hAccelTable;

    CPrintPreviewState state;
    m_pFrame->OnSetPreviewMode(TRUE, &state);
    EXPECT_EQ(::GetMenu(m_hWndFrame), nullptr);
    EXPECT_EQ(m_pFrame->m_hAccelTable, nullptr);
    EXPECT_FALSE(bar.GetStyle() & WS_VISIBLE);
    EXPECT_FALSE(pane.GetStyle() & WS_VISIBLE);
    EXPECT_EQ(pane.GetDlgCtrlID(), AFX_IDW_PANE_SAVE);
    EXPECT_EQ(state.dwStates, 1UL << (AFX_IDW_STATUS_BAR - AFX_IDW_CONTROLBAR_FIRST));

    // The preview's own pane takes the main pane's place meanwhile.
    CWnd preview;
    ASSERT_TRUE(preview.Create(_T("STATIC"), nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), m_pFrame,
        AFX_IDW_PANE_FIRST));
    m_pFrame->OnSetPreviewMode(FALSE, &state);
    EXPECT_EQ(::GetMenu(m_hWndFrame), hMenu);
    EXPECT_EQ(m_pFrame->m_hAccelTable, hAccel);
    EXPECT_TRUE(bar.GetStyle() & WS_VISIBLE);
    EXPECT_FALSE(hiddenBar.GetStyle() & WS_VISIBLE);  // hidden before, hidden after
    EXPECT_TRUE(pane.GetStyle() & WS_VISIBLE);
    EXPECT_EQ(pane.GetDlgCtrlID(), AFX_IDW_PANE_FIRST);
    EXPECT_EQ(preview.GetDlgCtrlID(), AFX_IDW_PANE_SAVE);

    preview.DestroyWindow();
    pane.DestroyWindow();
    hiddenBar.DestroyWindow();
    bar.DestroyWindow();
}

TEST_F(FrameTest, FloatingWindowsHearOfActivationAndEnabling)
{
    CFloatingProbe popup;
    ASSERT_TRUE(popup.CreateEx(WS_EX_TOOLWINDOW, AfxRegisterWndClass(0), _T("Floating"), WS_POPUP | WS_CAPTION,
        CRect(0, 0, 100, 50), m_pFrame, 0));
    m_pFrame->NotifyFloatingWindows(FS_ACTIVATE);
    m_pFrame->NotifyFloatingWindows(FS_DEACTIVATE);
    m_pFrame->EnableWindow(FALSE);
    m_pFrame->EnableWindow(TRUE);
    const std::vector<WPARAM> expected = {FS_ACTIVATE, FS_DEACTIVATE, FS_DISABLE, FS_ENABLE};
    EXPECT_EQ(popup.m_status, expected);
    popup.DestroyWindow();
}

TEST_F(FrameTest, ModalStateDisablesTheFrameAndItsPopupsUntilTheLastEnd)
{
    CFloatingProbe popup;
    ASSERT_TRUE(popup.CreateEx(0, AfxRegisterWndClass(0), _T("Owned"), WS_POPUP, CRect(0, 0, 10, 10), m_pFrame, 0));
    m_pFrame->BeginModalState();
    m_pFrame->BeginModalState();
    EXPECT_TRUE(m_pFrame->InModalState());
    EXPECT_FALSE(m_pFrame->IsWindowEnabled());
    EXPECT_FALSE(popup.IsWindowEnabled());
    m_pFrame->EndModalState();
    EXPECT_FALSE(m_pFrame->IsWindowEnabled());
    m_pFrame->EndModalState();
    EXPECT_FALSE(m_pFrame->InModalState());
    EXPECT_TRUE(m_pFrame->IsWindowEnabled());
    EXPECT_TRUE(popup.IsWindowEnabled());
    m_pFrame->EndModalState();  // unbalanced: nothing happens
    EXPECT_TRUE(m_pFrame->IsWindowEnabled());
    popup.DestroyWindow();
}

// An exception without a message of its own.
class CSilentFailure : public CException
{
};

class CFailingFrame : public CFrameWnd
{
protected:
    afx_msg void OnFail() { throw new CSilentFailure; }
    afx_msg void OnUserFail() { AfxThrowUserException(); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CFailingFrame, CFrameWnd)
    ON_COMMAND(kIdOpen, OnFail)
    ON_COMMAND(kIdAccel, OnUserFail)
END_MESSAGE_MAP()

class CPromptRecordingApp : public CWinApp
{
public:
    CPromptRecordingApp() : CWinApp(_T("Paneforge Frame Prompt Test")) {}
    std::vector<UINT> m_prompts;
    int DoMessageBox(LPCTSTR, UINT, UINT nIDPrompt) override
    {
        m_prompts.push_back(nIDPrompt);
        return IDOK;
    }
};

TEST(FrameCommandFailureTest, FailedMenuCommandReportsCommandFailure)
{
    CPromptRecordingApp app;
    auto pFrame = new CFailingFrame;
    ASSERT_TRUE(pFrame->Create(nullptr, _T("Failing")));
    pFrame->SendMessage(WM_COMMAND, kIdOpen);
    // The user was told already when a handler throws a user exception.
    pFrame->SendMessage(WM_COMMAND, kIdAccel);
    pFrame->DestroyWindow();
    ASSERT_EQ(app.m_prompts.size(), 1u);
    EXPECT_EQ(app.m_prompts[0], static_cast<UINT>(AFX_IDP_COMMAND_FAILURE));
}
}

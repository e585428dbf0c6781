// The click road of a toolbar under real windows: press, move and release messages sent to a docked bar,
// the WM_COMMANDs and prompts its frame receives, the command-UI pass and hosted-control notifications.
#include "tests/toolbars/ToolbarTestSupport.h"

#include "toolbars/ToolbarButton.h"

namespace
{
constexpr UINT kCmdOpen = 0x8001;
constexpr UINT kCmdSave = 0x8002;
constexpr UINT kCmdBold = 0x8003;
constexpr UINT kCmdEdit = 0x8004;
constexpr UINT kEditCtrlId = 0x7001;

// Also records the prompts the status bar is asked to show.
class CPromptFrame : public CToolbarTestFrame
{
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_SETMESSAGESTRING)
            m_prompts.push_back(static_cast<UINT>(wParam));
        return CToolbarTestFrame::WindowProc(message, wParam, lParam);
    }

    std::vector<UINT> m_prompts;
};

// A button that hosts an edit window and accepts the notifications it is told to.
class CHostingButton : public CKVXPToolbarButton
{
public:
    CHostingButton(UINT nID, UINT nAccepted) : CKVXPToolbarButton(nID, -1, L"Edit"), m_nAccepted(nAccepted) {}

    HWND GetControlHwnd() const override { return m_edit.GetSafeHwnd(); }
    BOOL HandleControlNotification(UINT uiNotifyCode) override
    {
        m_received.push_back(uiNotifyCode);
        return uiNotifyCode == m_nAccepted;
    }

    CEdit m_edit;
    UINT m_nAccepted;
    std::vector<UINT> m_received;
};

// A button that handles its own click (as a menu button opens its popup) or whose width can be dragged.
class CSelfClickButton : public CKVXPToolbarButton
{
public:
    explicit CSelfClickButton(UINT nID) : CKVXPToolbarButton(nID, -1, L"Self") {}

    BOOL ProcessClick(CWnd* pWnd, BOOL bDelay) override
    {
        m_clicks.push_back({pWnd, bDelay});
        return m_bHandlesClick;
    }
    BOOL IsWidthAdjustable() const override { return TRUE; }
    void SetControlWidth(int nWidth) override
    {
        m_widths.push_back(nWidth);
        m_bUserWidthDuringCall = m_bWidthDragging;
    }

    BOOL m_bHandlesClick = TRUE;
    std::vector<std::pair<CWnd*, BOOL>> m_clicks;
    std::vector<int> m_widths;
    BOOL m_bUserWidthDuringCall = FALSE;
};

// Customize mode is process-wide: it must end with the test, whichever way the test ends.
class CCustomizeModeScope
{
public:
    CCustomizeModeScope() { CKVXPToolBar::SetCustomizeMode(TRUE); }
    ~CCustomizeModeScope() { CKVXPToolBar::SetCustomizeMode(FALSE); }
    CCustomizeModeScope(const CCustomizeModeScope&) = delete;
    CCustomizeModeScope& operator=(const CCustomizeModeScope&) = delete;
};

class ToolBarMouseTest : public ToolbarFrameTest
{
protected:
    void SetUp() override
    {
        m_pPromptFrame = new CPromptFrame;
        m_pFrame = m_pPromptFrame;
        ASSERT_TRUE(m_pFrame->Create(nullptr, L"Toolbar mouse test", WS_OVERLAPPEDWINDOW, CRect(0, 0, 640, 480)));
        m_pDockManager = CKVXPDockManager::Create(m_pFrame);
        ASSERT_NE(m_pDockManager, nullptr);
        ASSERT_TRUE(m_pDockManager->EnableDockSides(CBRS_ALIGN_ANY));
        m_pFrame->m_handled = {kCmdOpen, kCmdSave, kCmdBold, kCmdEdit};
    }

    CKVXPToolBar* AddStandardBar()
    {
        CKVXPToolBar* pBar = AddToolbar(0xE800, {{kCmdOpen, 0, L"Open"},
                                                 {kCmdSave, 1, L"Save"},
                                                 {kSeparatorId, 0, nullptr},
                                                 {kCmdBold, 2, L"Bold"}});
        PumpMessages();
        return pBar;
    }

    // The centre of the button, after checking the layout gave it a place.
    static CPoint CentreOf(CKVXPToolBar* pBar, int iIndex)
    {
        const CRect rect = pBar->GetButtonRectAt(iIndex);
        EXPECT_FALSE(rect.IsRectEmpty()) << "button " << iIndex;
        return rect.CenterPoint();
    }

    static void Press(CKVXPToolBar* pBar, CPoint pt)
    {
        pBar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, PointParam(pt));
    }
    static void Move(CKVXPToolBar* pBar, CPoint pt, WPARAM wFlags = MK_LBUTTON)
    {
        pBar->SendMessage(WM_MOUSEMOVE, wFlags, PointParam(pt));
    }
    static void Release(CKVXPToolBar* pBar, CPoint pt)
    {
        pBar->SendMessage(WM_LBUTTONUP, 0, PointParam(pt));
    }

    std::vector<CToolbarTestFrame::CommandRecord> Commands() const { return m_pFrame->m_commands; }

    CPromptFrame* m_pPromptFrame = nullptr;
};

// ---------------------------------------------------------------------------------------------
// The click road

struct ClickCase
{
    const char* name;
    int iReleaseOn;           // button index; -1: a point beside every button
    bool bDisableBeforeUp;    // the frame's handler disables the command before the release
    bool bMoveOffAndBack;     // the pointer leaves the button and comes back while held
    bool bCommandExpected;
};

TEST_F(ToolBarMouseTest, ClickRoadSendsOneCommandOnlyForAReleaseOnTheEnabledPressedButton)
{
    const ClickCase cases[] = {
        {"release on the pressed button", 0, false, false, true},
        {"release on another button", 1, false, false, false},
        {"release beside every button", -1, false, false, false},
        {"disabled by a fresh update before the release", 0, true, false, false},
        {"dragged off and back on", 0, false, true, true},
    };
    CKVXPToolBar* pBar = AddStandardBar();
    ASSERT_EQ(pBar->GetButtonCount(), 4);
    const CPoint ptOpen = CentreOf(pBar, 0);
    const CPoint ptSave = CentreOf(pBar, 1);
    CRect rectClient;
    pBar->GetClientRect(&rectClient);
    const CPoint ptBeside(rectClient.right + 40, rectClient.bottom + 40);

    for (const ClickCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_pFrame->m_commands.clear();
        m_pFrame->m_disabled.clear();

        Press(pBar, ptOpen);
        EXPECT_NE(pBar->GetButtonStyleAt(0) & TBBS_PRESSED, 0u);
        EXPECT_EQ(CWnd::GetCapture(), pBar);
        EXPECT_TRUE(pBar->IsButtonHighlighted(0));
        EXPECT_FALSE(pBar->IsButtonHighlighted(1));

        if (c.bMoveOffAndBack)
        {
            Move(pBar, ptSave);
            EXPECT_EQ(pBar->GetButtonStyleAt(0) & TBBS_PRESSED, 0u);
            Move(pBar, ptOpen);
            EXPECT_NE(pBar->GetButtonStyleAt(0) & TBBS_PRESSED, 0u);
        }
        if (c.bDisableBeforeUp)
            m_pFrame->m_disabled.insert(kCmdOpen);

        Release(pBar, c.iReleaseOn < 0 ? ptBeside : (c.iReleaseOn == 0 ? ptOpen : ptSave));
        PumpMessages();

        const std::vector<CToolbarTestFrame::CommandRecord> expected =
            c.bCommandExpected ? std::vector<CToolbarTestFrame::CommandRecord>{{kCmdOpen, 0, 0}}
                               : std::vector<CToolbarTestFrame::CommandRecord>{};
        EXPECT_EQ(Commands(), expected);
        if (c.bCommandExpected && !m_pFrame->m_commands.empty())
        {
            EXPECT_EQ(m_pFrame->m_commands[0].lParam, 0);
        }
        EXPECT_EQ(pBar->GetButtonStyleAt(0) & TBBS_PRESSED, 0u);
        EXPECT_NE(CWnd::GetCapture(), pBar);
        EXPECT_EQ((pBar->GetButtonStyleAt(0) & TBBS_DISABLED) != 0, c.bDisableBeforeUp);
    }
}

TEST_F(ToolBarMouseTest, PressOnADisabledButtonNeitherPressesNorCaptures)
{
    CKVXPToolBar* pBar = AddStandardBar();
    m_pFrame->m_disabled.insert(kCmdSave);
    const CPoint ptSave = CentreOf(pBar, 1);

    Press(pBar, ptSave);
    EXPECT_NE(pBar->GetButtonStyleAt(1) & TBBS_DISABLED, 0u);
    EXPECT_EQ(pBar->GetButtonStyleAt(1) & TBBS_PRESSED, 0u);
    EXPECT_NE(CWnd::GetCapture(), pBar);
    Release(pBar, ptSave);
    PumpMessages();
    EXPECT_TRUE(Commands().empty());
}

struct CheckCase
{
    const char* name;
    UINT nStyleBefore;
    UINT nStyleAfter;  // of the check bits
};

TEST_F(ToolBarMouseTest, ReleasingACheckButtonTogglesItsCheckedState)
{
    const CheckCase cases[] = {
        {"unchecked becomes checked", TBBS_CHECKBOX, TBBS_CHECKED},
        {"checked becomes unchecked", TBBS_CHECKBOX | TBBS_CHECKED, 0},
        {"indeterminate becomes checked", TBBS_CHECKBOX | TBBS_INDETERMINATE, TBBS_CHECKED},
    };
    CKVXPToolBar* pBar = AddStandardBar();
    const CPoint ptBold = CentreOf(pBar, 3);
    CKVXPToolbarButton* pBold = pBar->GetButtonAt(3);
    ASSERT_NE(pBold, nullptr);

    for (const CheckCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_pFrame->m_commands.clear();
        pBold->m_nStyle = c.nStyleBefore;
        Press(pBar, ptBold);
        Release(pBar, ptBold);
        PumpMessages();
        EXPECT_EQ(pBar->GetButtonStyleAt(3) & (TBBS_CHECKED | TBBS_INDETERMINATE), c.nStyleAfter);
        EXPECT_EQ(Commands(), (std::vector<CToolbarTestFrame::CommandRecord>{{kCmdBold, 0, 0}}));
    }
}

TEST_F(ToolBarMouseTest, CancelModeDuringAPressDropsThePress)
{
    CKVXPToolBar* pBar = AddStandardBar();
    const CPoint ptOpen = CentreOf(pBar, 0);
    Press(pBar, ptOpen);
    ASSERT_EQ(CWnd::GetCapture(), pBar);

    pBar->SendMessage(WM_CANCELMODE);
    EXPECT_EQ(pBar->GetButtonStyleAt(0) & TBBS_PRESSED, 0u);
    EXPECT_NE(CWnd::GetCapture(), pBar);
    EXPECT_EQ(pBar->GetHotButton(), nullptr);

    Release(pBar, ptOpen);
    PumpMessages();
    EXPECT_TRUE(Commands().empty());
}

TEST_F(ToolBarMouseTest, AClickTheButtonHandlesItselfLeavesTheBarIdle)
{
    CKVXPToolBar* pBar = AddStandardBar();
    auto* pButton = new CSelfClickButton(kCmdEdit);
    const int iIndex = pBar->InsertButtonObject(pButton, -1);
    ASSERT_GE(iIndex, 0);
    pBar->UpdateLayout();
    PumpMessages();
    const CPoint pt = CentreOf(pBar, iIndex);

    Press(pBar, pt);
    EXPECT_EQ(pButton->m_clicks, (std::vector<std::pair<CWnd*, BOOL>>{{pBar, FALSE}}));
    EXPECT_EQ(pBar->GetButtonStyleAt(iIndex) & TBBS_PRESSED, 0u);
    EXPECT_NE(CWnd::GetCapture(), pBar);
    EXPECT_EQ(pBar->GetHotButton(), nullptr);
    Release(pBar, pt);
    PumpMessages();
    EXPECT_TRUE(Commands().empty());

    // The same button, leaving the click to the bar, sends its command.
    pButton->m_bHandlesClick = FALSE;
    Press(pBar, pt);
    EXPECT_EQ(CWnd::GetCapture(), pBar);
    Release(pBar, pt);
    PumpMessages();
    EXPECT_EQ(Commands(), (std::vector<CToolbarTestFrame::CommandRecord>{{kCmdEdit, 0, 0}}));
}

struct ResizeCase
{
    const char* name;
    int nReleaseOffset;  // from the button's right edge
    bool bWidthSet;
};

TEST_F(ToolBarMouseTest, CustomizeModeDragsTheWidthOfAnAdjustableButton)
{
    const ResizeCase cases[] = {
        {"dragged well to the right", 30, true},
        {"released within the grip", 3, false},
    };
    CKVXPToolBar* pBar = AddStandardBar();
    auto* pButton = new CSelfClickButton(kCmdEdit);
    const int iIndex = pBar->InsertButtonObject(pButton, -1);
    ASSERT_GE(iIndex, 0);
    pBar->UpdateLayout();
    PumpMessages();

    CCustomizeModeScope customizing;
    for (const ResizeCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        pButton->m_widths.clear();
        const CRect rect = pBar->GetButtonRectAt(iIndex);
        ASSERT_FALSE(rect.IsRectEmpty());
        const CPoint ptGrip(rect.right - 2, rect.CenterPoint().y);
        const CPoint ptRelease(rect.right + c.nReleaseOffset, ptGrip.y);

        Press(pBar, ptGrip);
        EXPECT_TRUE(pBar->m_bStretchButton);
        EXPECT_EQ(CWnd::GetCapture(), pBar);
        EXPECT_EQ(pBar->m_iSelected, iIndex);
        EXPECT_FALSE(pBar->IsButtonHighlighted(iIndex));
        Move(pBar, ptRelease);
        Release(pBar, ptRelease);
        PumpMessages();

        EXPECT_FALSE(pBar->m_bStretchButton);
        EXPECT_NE(CWnd::GetCapture(), pBar);
        if (c.bWidthSet)
        {
            EXPECT_EQ(pButton->m_widths, std::vector<int>{ptRelease.x - rect.left});
            EXPECT_TRUE(pButton->m_bUserWidthDuringCall);
        }
        else
        {
            EXPECT_TRUE(pButton->m_widths.empty());
        }
        EXPECT_FALSE(pButton->m_bWidthDragging);
    }
    EXPECT_TRUE(pButton->m_clicks.empty());
    EXPECT_TRUE(Commands().empty());
}

// ---------------------------------------------------------------------------------------------
// The command-UI pass

TEST_F(ToolBarMouseTest, CommandUiPassSkipsIdZeroSystemCommandsAndReservedIds)
{
    const UINT asked[] = {kCmdOpen, 0xEFFF, 0xF1F0, 0xFEFF};
    const UINT skipped[] = {0xF000, 0xF100, 0xF1EF, 0xFF00, 0xFFFF};
    std::vector<ToolbarButtonDef> defs;
    for (UINT nID : asked)
        defs.push_back({nID, 0, nullptr});
    for (UINT nID : skipped)
        defs.push_back({nID, 0, nullptr});
    defs.push_back({kSeparatorId, 0, nullptr});
    CKVXPToolBar* pBar = AddToolbar(0xE801, defs);
    // A plain button whose command is 0 is not a separator and still is never asked about.
    pBar->InsertButtonObject(new CKVXPToolbarButton(0, 0, L"Zero"), 0);
    for (UINT nID : asked)
        m_pFrame->m_handled.insert(nID);
    for (UINT nID : skipped)
        m_pFrame->m_handled.insert(nID);
    m_pFrame->m_handled.insert(0);
    m_pFrame->m_updated.clear();

    pBar->UpdateCommandUI(m_pFrame, TRUE);
    EXPECT_EQ(m_pFrame->m_updated, std::vector<UINT>(std::begin(asked), std::end(asked)));

    // One button at a time: the same ids stay untouched.
    m_pFrame->m_updated.clear();
    for (int i = 0; i < pBar->GetButtonCount(); i++)
        pBar->UpdateButtonCommandUI(i);
    EXPECT_EQ(m_pFrame->m_updated, std::vector<UINT>(std::begin(asked), std::end(asked)));
}

struct UpdateCase
{
    const char* name;
    bool bHandled;
    bool bDisabled;
    int nCheck;  // -1: the handler does not check
    BOOL bDisableIfNoHandler;
    UINT nExpectedBits;  // of disabled, check box, checked, indeterminate
};

TEST_F(ToolBarMouseTest, IdleUpdateEnablesAndChecksButtons)
{
    const UINT kMask = TBBS_DISABLED | TBBS_CHECKBOX | TBBS_CHECKED | TBBS_INDETERMINATE;
    const UpdateCase cases[] = {
        {"enabled by its handler", true, false, -1, TRUE, 0},
        {"disabled by its handler", true, true, -1, TRUE, TBBS_DISABLED},
        {"checked", true, false, 1, TRUE, TBBS_CHECKBOX | TBBS_CHECKED},
        {"indeterminate", true, false, 2, TRUE, TBBS_CHECKBOX | TBBS_INDETERMINATE},
        {"a check state above 2 counts as checked", true, false, 7, TRUE, TBBS_CHECKBOX | TBBS_CHECKED},
        {"unchecked", true, false, 0, TRUE, TBBS_CHECKBOX},
        {"no handler, disabling on", false, false, -1, TRUE, TBBS_DISABLED},
        {"no handler, disabling off", false, false, -1, FALSE, 0},
    };
    CKVXPToolBar* pBar = AddStandardBar();
    for (const UpdateCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        pBar->GetButtonAt(1)->m_nStyle = 0;
        m_pFrame->m_handled = {kCmdOpen, kCmdBold};
        if (c.bHandled)
            m_pFrame->m_handled.insert(kCmdSave);
        m_pFrame->m_disabled.clear();
        if (c.bDisabled)
            m_pFrame->m_disabled.insert(kCmdSave);
        m_pFrame->m_checks.clear();
        if (c.nCheck >= 0)
            m_pFrame->m_checks[kCmdSave] = c.nCheck;

        pBar->SendMessage(WM_IDLEUPDATECMDUI, static_cast<WPARAM>(c.bDisableIfNoHandler));
        EXPECT_EQ(pBar->GetButtonStyleAt(1) & kMask, c.nExpectedBits);
    }
}

// ---------------------------------------------------------------------------------------------
// Hot tracking and status-bar prompts

TEST_F(ToolBarMouseTest, HotTrackingFollowsThePointerAndShowsPrompts)
{
    CKVXPToolBar* pBar = AddStandardBar();
    const CPoint ptOpen = CentreOf(pBar, 0);
    const CPoint ptSave = CentreOf(pBar, 1);
    const CPoint ptSeparator = CentreOf(pBar, 2);
    m_pPromptFrame->m_prompts.clear();

    Move(pBar, ptOpen, 0);
    EXPECT_EQ(pBar->GetHotButton(), pBar->GetButtonAt(0));
    EXPECT_TRUE(pBar->IsButtonHighlighted(0));
    Move(pBar, ptSave, 0);
    EXPECT_EQ(pBar->GetHotButton(), pBar->GetButtonAt(1));
    EXPECT_FALSE(pBar->IsButtonHighlighted(0));
    Move(pBar, ptSeparator, 0);
    EXPECT_EQ(pBar->GetHotButton(), nullptr);
    EXPECT_EQ(m_pPromptFrame->m_prompts, (std::vector<UINT>{kCmdOpen, kCmdSave, AFX_IDS_IDLEMESSAGE}));

    // The same position twice is handled once.
    Move(pBar, ptOpen, 0);
    pBar->m_iHot = -1;
    Move(pBar, ptOpen, 0);
    EXPECT_EQ(pBar->GetHotButton(), nullptr);

    // Leaving the bar drops the hot button and shows the idle prompt.
    Move(pBar, ptSave, 0);
    m_pPromptFrame->m_prompts.clear();
    pBar->SendMessage(WM_MOUSELEAVE);
    EXPECT_EQ(pBar->GetHotButton(), nullptr);
    EXPECT_EQ(m_pPromptFrame->m_prompts, (std::vector<UINT>{AFX_IDS_IDLEMESSAGE}));
}

TEST_F(ToolBarMouseTest, CommandPromptsMapSystemAndReservedIds)
{
    const std::pair<UINT, UINT> cases[] = {
        {0, AFX_IDS_IDLEMESSAGE},
        {static_cast<UINT>(-1), AFX_IDS_IDLEMESSAGE},
        {static_cast<UINT>(-20), AFX_IDS_IDLEMESSAGE},
        {0xF000, 0xEF00},
        {0xF120, 0xEF12},
        {0xF1EF, 0xEF1E},
        {0xFF00, 0xEF1F},
        {0xFF32, 0xEF1F},
        {0xFF33, 0xFF33},
        {kCmdOpen, kCmdOpen},
    };
    CKVXPToolBar* pBar = AddStandardBar();
    for (const auto& [nID, nPrompt] : cases)
    {
        m_pPromptFrame->m_prompts.clear();
        pBar->ShowCommandPrompt(nID);
        EXPECT_EQ(m_pPromptFrame->m_prompts, std::vector<UINT>{nPrompt}) << std::hex << nID;
    }

    // While the context-help hook runs, the status bar is left alone.
    CKVXPToolBar::SetMouseHook(TRUE);
    m_pPromptFrame->m_prompts.clear();
    pBar->ShowCommandPrompt(kCmdOpen);
    CKVXPToolBar::SetMouseHook(FALSE);
    EXPECT_TRUE(m_pPromptFrame->m_prompts.empty());
}

TEST_F(ToolBarMouseTest, RemovingTheMouseHookCancelsAPressOnEveryToolbar)
{
    CKVXPToolBar* pBar = AddStandardBar();
    const CPoint ptOpen = CentreOf(pBar, 0);
    CKVXPToolBar::SetMouseHook(TRUE);
    EXPECT_NE(CKVXPToolBar::s_hookMouse, nullptr);
    Press(pBar, ptOpen);
    ASSERT_NE(pBar->GetButtonStyleAt(0) & TBBS_PRESSED, 0u);

    CKVXPToolBar::SetMouseHook(FALSE);
    EXPECT_EQ(CKVXPToolBar::s_hookMouse, nullptr);
    EXPECT_EQ(pBar->GetButtonStyleAt(0) & TBBS_PRESSED, 0u);
    EXPECT_NE(CWnd::GetCapture(), pBar);
}

TEST_F(ToolBarMouseTest, HelpHitTestAnswersSystemCommandsAndBeepsBesideButtons)
{
    CKVXPToolBar* pBar = AddToolbar(0xE801, {{0xF020, 0, L"Minimize"}, {kCmdOpen, 0, L"Open"}});
    PumpMessages();
    const CPoint ptMinimize = CentreOf(pBar, 0);
    CRect rectClient;
    pBar->GetClientRect(&rectClient);

    EXPECT_EQ(pBar->SendMessage(WM_HELPHITTEST, 0, PointParam(ptMinimize)), 0x1EF02);
    EXPECT_EQ(pBar->SendMessage(WM_HELPHITTEST, 0, PointParam(CPoint(rectClient.right + 30, 1))), -1);
}

// ---------------------------------------------------------------------------------------------
// Hosted-control notifications

TEST_F(ToolBarMouseTest, AcceptedControlNotificationsArePostedToTheFrameAndRefusedOnesSentAsTheyAre)
{
    CKVXPToolBar* pBar = AddStandardBar();
    auto* pButton = new CHostingButton(kCmdEdit, EN_CHANGE);
    ASSERT_GE(pBar->InsertButtonObject(pButton, -1), 0);
    ASSERT_TRUE(pButton->m_edit.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 40, 16), pBar, kEditCtrlId));
    const HWND hwndEdit = pButton->m_edit.GetSafeHwnd();
    const LPARAM lEdit = reinterpret_cast<LPARAM>(hwndEdit);
    m_pFrame->m_commands.clear();

    // Accepted: posted, so the frame sees it only after the queue runs, with the button's command.
    pBar->SendMessage(WM_COMMAND, MAKEWPARAM(kEditCtrlId, EN_CHANGE), lEdit);
    EXPECT_TRUE(Commands().empty());
    PumpMessages();
    ASSERT_EQ(Commands(), (std::vector<CToolbarTestFrame::CommandRecord>{{kCmdEdit, EN_CHANGE, 0}}));
    EXPECT_EQ(m_pFrame->m_commands[0].lParam, lEdit);

    // Refused: the frame gets the control's own notification at once.
    m_pFrame->m_commands.clear();
    pBar->SendMessage(WM_COMMAND, MAKEWPARAM(kEditCtrlId, EN_KILLFOCUS), lEdit);
    EXPECT_EQ(Commands(), (std::vector<CToolbarTestFrame::CommandRecord>{{kEditCtrlId, EN_KILLFOCUS, 0}}));
    PumpMessages();
    EXPECT_EQ(Commands().size(), 1u);
    EXPECT_EQ(pButton->m_received, (std::vector<UINT>{EN_CHANGE, EN_KILLFOCUS}));

    // Enter in the control: its button's command with code 0, whatever the button accepts.
    pButton->m_edit.SetFocus();
    PumpMessages();
    m_pFrame->m_commands.clear();
    ASSERT_EQ(::GetFocus(), hwndEdit);
    pBar->SendMessage(WM_COMMAND, IDOK, 0);
    PumpMessages();
    EXPECT_EQ(Commands(), (std::vector<CToolbarTestFrame::CommandRecord>{{kCmdEdit, 0, 0}}));
}
} // namespace

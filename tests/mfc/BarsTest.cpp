#include "mfc/mfc.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
constexpr UINT kIdrToolBar = 6800;
constexpr UINT kIdrShortToolBar = 6801;
constexpr UINT kIddDialogBar = 6802;
constexpr UINT kBarsIdOpen = 6810;
constexpr UINT kIdSave = 6811;
constexpr UINT kIdPrint = 6812;
constexpr UINT kIdGo = 6820;
constexpr UINT kIdNoHandler = 6821;

const UINT kIndicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};

// A frame that answers some of the toolbar's commands and records the prompts it is asked to show.
class CBarsFrame : public CFrameWnd
{
public:
    CToolBar m_wndToolBar;
    CStatusBar m_wndStatusBar;
    CDialogBar m_wndDialogBar;
    CReBar m_wndReBar;
    CWnd m_wndPane;

    std::vector<UINT> m_prompts;
    int m_nOpens = 0;
    int m_nGos = 0;
    BOOL m_bGoEnabled = TRUE;

    // The window that stands in for a view: what the bars leave of the client.
    BOOL CreatePane()
    {
        return m_wndPane.Create(AfxRegisterWndClass(0), nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), this,
            AFX_IDW_PANE_FIRST);
    }
    // The child's rectangle in this frame's client.
    CRect ChildRect(const CWnd& wnd) const
    {
        CRect rect;
        wnd.GetWindowRect(&rect);
        ScreenToClient(&rect);
        return rect;
    }

protected:
    afx_msg LRESULT OnSetMessageString(WPARAM wParam, LPARAM lParam)
    {
        m_prompts.push_back(static_cast<UINT>(wParam));
        return CFrameWnd::OnSetMessageString(wParam, lParam);
    }
    afx_msg void OnOpen() { ++m_nOpens; }
    afx_msg void OnPrint() {}
    afx_msg void OnGo() { ++m_nGos; }
    afx_msg void OnUpdateOpen(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
    afx_msg void OnUpdateSave(CCmdUI* pCmdUI) { pCmdUI->SetCheck(1); }
    afx_msg void OnUpdateGo(CCmdUI* pCmdUI) { pCmdUI->Enable(m_bGoEnabled); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBarsFrame, CFrameWnd)
    ON_MESSAGE(WM_SETMESSAGESTRING, OnSetMessageString)
    ON_COMMAND(kBarsIdOpen, OnOpen)
    ON_COMMAND(kIdPrint, OnPrint)
    ON_COMMAND(kIdGo, OnGo)
    ON_UPDATE_COMMAND_UI(kBarsIdOpen, OnUpdateOpen)
    ON_UPDATE_COMMAND_UI(kIdSave, OnUpdateSave)
    ON_UPDATE_COMMAND_UI(kIdGo, OnUpdateGo)
END_MESSAGE_MAP()

// Records what a command's update handler says of it.
class CProbeCmdUI : public CCmdUI
{
public:
    int m_nCheck = -1;
    BOOL m_bEnabled = TRUE;
    void Enable(BOOL bOn) override
    {
        m_bEnabled = bOn;
        m_bEnableChanged = TRUE;
    }
    void SetCheck(int nCheck) override { m_nCheck = nCheck; }
};

class BarsFixture : public testing::Test
{
protected:
    CBarsFrame* m_pFrame = nullptr;

    void SetUp() override
    {
        m_pFrame = new CBarsFrame;
        ASSERT_TRUE(m_pFrame->Create(nullptr, _T("Bars"), WS_OVERLAPPEDWINDOW, CRect(40, 40, 640, 440)));
    }
    void TearDown() override
    {
        if (m_pFrame != nullptr && ::IsWindow(m_pFrame->m_hWnd))
            m_pFrame->DestroyWindow();
    }
    CToolBar& ToolBar() { return m_pFrame->m_wndToolBar; }
    CStatusBar& StatusBar() { return m_pFrame->m_wndStatusBar; }
    void CreateToolBar(DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP)
    {
        ASSERT_TRUE(ToolBar().Create(m_pFrame, dwStyle));
        ASSERT_TRUE(ToolBar().LoadToolBar(kIdrToolBar));
    }
    void CreateStatusBar()
    {
        ASSERT_TRUE(StatusBar().Create(m_pFrame));
        ASSERT_TRUE(StatusBar().SetIndicators(kIndicators, static_cast<int>(std::size(kIndicators))));
    }
    CString ShownPaneText(int nIndex)
    {
        return StatusBar().GetStatusBarCtrl().GetText(nIndex);
    }
    CDockBar* DockBar(UINT nID) { return DYNAMIC_DOWNCAST(CDockBar, m_pFrame->GetControlBar(nID)); }
};

// Toolbars

using ToolBarTest = BarsFixture;

TEST_F(ToolBarTest, LoadToolBarMakesTheResourcesButtonsAndImages)
{
    CreateToolBar();
    EXPECT_TRUE(ToolBar().IsKindOf(RUNTIME_CLASS(CControlBar)));
    EXPECT_EQ(m_pFrame->GetControlBar(AFX_IDW_TOOLBAR), &ToolBar());
    ASSERT_EQ(ToolBar().GetCount(), 4);
    const UINT expected[] = {kBarsIdOpen, kIdSave, ID_SEPARATOR, kIdPrint};
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(ToolBar().GetItemID(i), expected[i]) << i;
    EXPECT_EQ(ToolBar().CommandToIndex(kIdPrint), 3);
    EXPECT_EQ(ToolBar().CommandToIndex(12345), -1);
    EXPECT_TRUE(ToolBar().GetButtonStyle(2) & TBBS_SEPARATOR);
    EXPECT_EQ(ToolBar().GetButtonStyle(0) & TBBS_DISABLED, 0u);
    EXPECT_EQ(ToolBar().m_sizeImage, CSize(16, 15));
    EXPECT_EQ(ToolBar().m_sizeButton, CSize(23, 22));
    EXPECT_EQ(ToolBar().GetToolBarCtrl().GetButtonCount(), 4);
    // The bitmap holds one image per button.
    auto hImages = reinterpret_cast<HIMAGELIST>(ToolBar().SendMessage(TB_GETIMAGELIST));
    ASSERT_NE(hImages, nullptr);
    EXPECT_EQ(::ImageList_GetImageCount(hImages), 3);
    // Three buttons and a separator, between the borders.
    const CSize size = ToolBar().CalcFixedLayout(FALSE, TRUE);
    CRect rectLast;
    ToolBar().GetItemRect(3, &rectLast);
    EXPECT_EQ(size.cx, rectLast.right + ToolBar().m_cxLeftBorder + ToolBar().m_cxRightBorder);
    EXPECT_GE(size.cy, 22);
    EXPECT_EQ(ToolBar().CalcFixedLayout(TRUE, TRUE).cx, 32767);
}

TEST_F(ToolBarTest, ToolBarResourcesThatCannotBeReadAreRefused)
{
    ASSERT_TRUE(ToolBar().Create(m_pFrame));
    EXPECT_FALSE(ToolBar().LoadToolBar(kIdrShortToolBar));  // claims more items than it holds
    EXPECT_FALSE(ToolBar().LoadToolBar(6899));               // not there
    EXPECT_FALSE(ToolBar().LoadBitmap(6899));
}

TEST_F(ToolBarTest, ButtonsFromIdsWithImagesMadeInCode)
{
    ASSERT_TRUE(ToolBar().CreateEx(m_pFrame, TBSTYLE_FLAT));
    CImageList images;
    ASSERT_TRUE(images.Create(16, 15, ILC_COLOR24, 2, 0));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateBitmap(32, 15, 1, 32, nullptr));
    images.Add(&bitmap, static_cast<CBitmap*>(nullptr));
    ToolBar().GetToolBarCtrl().SetImageList(&images);

    const UINT ids[] = {kBarsIdOpen, ID_SEPARATOR, kIdSave};
    ASSERT_TRUE(ToolBar().SetButtons(ids, 3));
    ToolBar().SetSizes(CSize(24, 23), CSize(16, 15));
    EXPECT_EQ(ToolBar().GetCount(), 3);
    UINT nID = 0;
    UINT nStyle = 0;
    int iImage = -1;
    ToolBar().GetButtonInfo(2, nID, nStyle, iImage);
    EXPECT_EQ(nID, kIdSave);
    EXPECT_EQ(iImage, 1);  // separators take no image

    struct StyleCase
    {
        UINT nStyle;
        BOOL bEnabled;
        BOOL bChecked;
    };
    const StyleCase cases[] = {
        {TBBS_BUTTON, TRUE, FALSE},
        {TBBS_BUTTON | TBBS_DISABLED, FALSE, FALSE},
        {TBBS_CHECKBOX | TBBS_CHECKED, TRUE, TRUE},
        {TBBS_CHECKBOX | TBBS_CHECKED | TBBS_DISABLED, FALSE, TRUE},
    };
    for (const auto& c : cases)
    {
        ToolBar().SetButtonStyle(0, c.nStyle);
        EXPECT_EQ(ToolBar().GetButtonStyle(0), c.nStyle);
        EXPECT_EQ(ToolBar().GetToolBarCtrl().IsButtonEnabled(kBarsIdOpen) != 0, c.bEnabled != 0) << c.nStyle;
        EXPECT_EQ(ToolBar().GetToolBarCtrl().IsButtonChecked(kBarsIdOpen) != 0, c.bChecked != 0) << c.nStyle;
    }

    ToolBar().SetButtonInfo(0, kIdPrint, TBBS_BUTTON, 1);
    EXPECT_EQ(ToolBar().GetItemID(0), kIdPrint);
    EXPECT_EQ(ToolBar().CommandToIndex(kBarsIdOpen), -1);

    EXPECT_TRUE(ToolBar().SetButtonText(2, _T("Save")));
    EXPECT_EQ(ToolBar().GetButtonText(2), CString(_T("Save")));
    ToolBar().GetToolBarCtrl().SetImageList(nullptr);
}

TEST_F(ToolBarTest, IdleUpdateAsksTheFrameForEachButton)
{
    CreateToolBar();
    const UINT ids[] = {kBarsIdOpen, kIdSave, ID_SEPARATOR, kIdPrint, kIdNoHandler};
    ASSERT_TRUE(ToolBar().SetButtons(ids, 5));
    // With bDisableIfNoHndler, a button no one handles is disabled; one with a command handler stays enabled.
    ToolBar().SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    CToolBarCtrl& ctrl = ToolBar().GetToolBarCtrl();
    EXPECT_FALSE(ctrl.IsButtonEnabled(kBarsIdOpen));
    EXPECT_TRUE(ctrl.IsButtonChecked(kIdSave));
    EXPECT_TRUE(ToolBar().GetButtonStyle(1) & TBBS_CHECKBOX);
    EXPECT_TRUE(ctrl.IsButtonEnabled(kIdPrint));
    EXPECT_FALSE(ctrl.IsButtonEnabled(kIdNoHandler));

    // A hidden bar is not updated.
    ToolBar().SetButtonStyle(0, TBBS_BUTTON);
    ToolBar().ShowWindow(SW_HIDE);
    ToolBar().SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    EXPECT_TRUE(ctrl.IsButtonEnabled(kBarsIdOpen));
}

TEST_F(ToolBarTest, ClickingAButtonSendsItsCommandToTheFrame)
{
    CreateToolBar();
    m_pFrame->ShowWindow(SW_SHOWNOACTIVATE);
    m_pFrame->RecalcLayout();
    CRect rect;
    ToolBar().GetItemRect(0, &rect);
    const LPARAM lPoint = MAKELPARAM(rect.CenterPoint().x, rect.CenterPoint().y);
    ToolBar().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, lPoint);
    ToolBar().SendMessage(WM_LBUTTONUP, 0, lPoint);
    EXPECT_EQ(m_pFrame->m_nOpens, 1);
}

TEST_F(ToolBarTest, FlyByPromptsFollowTheMouse)
{
    CreateToolBar(WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_FLYBY);
    m_pFrame->RecalcLayout();
    CRect rect;
    ToolBar().GetItemRect(3, &rect);
    MSG msg = {};
    msg.hwnd = ToolBar().m_hWnd;
    msg.message = WM_MOUSEMOVE;
    msg.pt = rect.CenterPoint();
    ToolBar().ClientToScreen(&msg.pt);
    ToolBar().PreTranslateMessage(&msg);
    ASSERT_EQ(m_pFrame->m_prompts.size(), 1u);
    EXPECT_EQ(m_pFrame->m_prompts[0], kIdPrint);
    // Moving within the button says nothing new; leaving the buttons puts the idle prompt back.
    msg.pt.x += 1;
    ToolBar().PreTranslateMessage(&msg);
    EXPECT_EQ(m_pFrame->m_prompts.size(), 1u);
    ToolBar().GetItemRect(2, &rect);  // the separator
    msg.pt = rect.CenterPoint();
    ToolBar().ClientToScreen(&msg.pt);
    ToolBar().PreTranslateMessage(&msg);
    ASSERT_EQ(m_pFrame->m_prompts.size(), 2u);
    EXPECT_EQ(m_pFrame->m_prompts[1], static_cast<UINT>(AFX_IDS_IDLEMESSAGE));
}

// Status bars

using StatusBarTest = BarsFixture;

TEST_F(StatusBarTest, IndicatorsTakeTheirTextFromTheirStrings)
{
    CreateStatusBar();
    EXPECT_TRUE(StatusBar().IsKindOf(RUNTIME_CLASS(CControlBar)));
    EXPECT_EQ(m_pFrame->GetMessageBar(), &StatusBar());
    ASSERT_EQ(StatusBar().GetCount(), 4);
    EXPECT_EQ(StatusBar().GetPaneText(1), CString(_T("CAP")));
    EXPECT_EQ(StatusBar().GetPaneText(2), CString(_T("NUM")));
    EXPECT_EQ(StatusBar().GetPaneText(3), CString(_T("SCRL")));
    EXPECT_EQ(StatusBar().GetItemID(2), static_cast<UINT>(ID_INDICATOR_NUM));
    EXPECT_EQ(StatusBar().CommandToIndex(ID_INDICATOR_SCRL), 3);
    EXPECT_EQ(StatusBar().CommandToIndex(kBarsIdOpen), -1);
    // The message pane stretches; an indicator is as wide as its text.
    EXPECT_EQ(StatusBar().GetPaneStyle(0), static_cast<UINT>(SBPS_STRETCH | SBPS_NOBORDERS));
    UINT nID = 0;
    UINT nStyle = 0;
    int cxCaps = 0;
    int cxScrl = 0;
    StatusBar().GetPaneInfo(1, nID, nStyle, cxCaps);
    StatusBar().GetPaneInfo(3, nID, nStyle, cxScrl);
    EXPECT_GT(cxCaps, 0);
    EXPECT_GT(cxScrl, cxCaps / 2);

    m_pFrame->RecalcLayout();
    CRect rectMessage;
    CRect rectCaps;
    StatusBar().GetItemRect(0, &rectMessage);
    StatusBar().GetItemRect(1, &rectCaps);
    EXPECT_GT(rectMessage.Width(), rectCaps.Width());
    EXPECT_GE(rectCaps.Width(), cxCaps);
    EXPECT_EQ(StatusBar().GetStatusBarCtrl().GetParts(0, nullptr), 4);
}

TEST_F(StatusBarTest, WindowTextIsTheMessagePane)
{
    CreateStatusBar();
    StatusBar().SetWindowText(_T("Ready"));
    EXPECT_EQ(StatusBar().GetPaneText(0), CString(_T("Ready")));
    EXPECT_EQ(ShownPaneText(0), CString(_T("Ready")));
    CString strText;
    StatusBar().GetWindowText(strText);
    EXPECT_EQ(strText, CString(_T("Ready")));
    EXPECT_EQ(StatusBar().GetWindowTextLength(), 5);

    // The frame's prompts arrive the same way.
    m_pFrame->SetMessageText(_T("Working"));
    EXPECT_EQ(ShownPaneText(0), CString(_T("Working")));
    EXPECT_TRUE(StatusBar().SetPaneText(2, _T("x")));
    EXPECT_EQ(ShownPaneText(2), CString(_T("x")));
    EXPECT_FALSE(StatusBar().SetPaneText(9, _T("x")));
}

TEST_F(StatusBarTest, KeyIndicatorShowsOnlyWhileItsKeyIsOn)
{
    CreateStatusBar();
    BYTE keys[256] = {};
    ASSERT_TRUE(::GetKeyboardState(keys));
    const BYTE bCapsSaved = keys[VK_CAPITAL];
    for (const BOOL bOn : {FALSE, TRUE, FALSE})
    {
        keys[VK_CAPITAL] = bOn ? 0x01 : 0x00;
        ASSERT_TRUE(::SetKeyboardState(keys));
        StatusBar().SendMessage(WM_IDLEUPDATECMDUI, TRUE);
        EXPECT_EQ(ShownPaneText(1), CString(bOn ? _T("CAP") : _T(""))) << bOn;
        EXPECT_EQ((StatusBar().GetPaneStyle(1) & SBPS_DISABLED) == 0, bOn != 0);
        // The pane keeps its text while it shows none.
        EXPECT_EQ(StatusBar().GetPaneText(1), CString(_T("CAP")));
    }
    keys[VK_CAPITAL] = bCapsSaved;
    ::SetKeyboardState(keys);
}

TEST_F(StatusBarTest, PaneStylesReachTheControl)
{
    CreateStatusBar();
    struct PaneCase
    {
        UINT nStyle;
        int nType;
        LPCTSTR lpszShown;
    };
    const PaneCase cases[] = {
        {SBPS_NORMAL, 0, _T("NUM")},
        {SBPS_POPOUT, SBT_POPOUT, _T("NUM")},
        {SBPS_NOBORDERS, SBT_NOBORDERS, _T("NUM")},
        {SBPS_DISABLED, 0, _T("")},
    };
    for (const auto& c : cases)
    {
        StatusBar().SetPaneInfo(2, ID_INDICATOR_NUM, c.nStyle, 40);
        UINT nID = 0;
        UINT nStyle = 0;
        int cxWidth = 0;
        StatusBar().GetPaneInfo(2, nID, nStyle, cxWidth);
        EXPECT_EQ(nID, static_cast<UINT>(ID_INDICATOR_NUM));
        EXPECT_EQ(nStyle, c.nStyle);
        EXPECT_EQ(cxWidth, 40);
        int nType = -1;
        EXPECT_EQ(StatusBar().GetStatusBarCtrl().GetText(2, &nType), CString(c.lpszShown)) << c.nStyle;
        EXPECT_EQ(nType & (SBT_POPOUT | SBT_NOBORDERS), c.nType) << c.nStyle;
    }
    // A checked pane pops out.
    StatusBar().SetPaneStyle(2, SBPS_NORMAL);
    CStatusCmdUI state;
    state.m_pOther = &StatusBar();
    state.m_nIndex = 2;
    state.SetCheck(1);
    EXPECT_EQ(StatusBar().GetPaneStyle(2), static_cast<UINT>(SBPS_POPOUT));
    state.SetText(_T("42"));
    EXPECT_EQ(ShownPaneText(2), CString(_T("42")));
}

// Layout

using BarLayoutTest = BarsFixture;

TEST_F(BarLayoutTest, ToolBarAtTheTopStatusBarAtTheBottomPaneBetween)
{
    CreateToolBar();
    CreateStatusBar();
    ASSERT_TRUE(m_pFrame->CreatePane());
    m_pFrame->RecalcLayout();
    CRect rectClient;
    m_pFrame->GetClientRect(&rectClient);
    const CRect rectTool = m_pFrame->ChildRect(ToolBar());
    const CRect rectStatus = m_pFrame->ChildRect(StatusBar());
    const CRect rectPane = m_pFrame->ChildRect(m_pFrame->m_wndPane);
    EXPECT_EQ(rectTool.TopLeft(), CPoint(0, 0));
    EXPECT_EQ(rectTool.Width(), rectClient.Width());
    EXPECT_EQ(rectTool.Height(), ToolBar().CalcFixedLayout(FALSE, TRUE).cy);
    EXPECT_EQ(rectStatus.bottom, rectClient.bottom);
    EXPECT_EQ(rectStatus.Width(), rectClient.Width());
    EXPECT_GT(rectStatus.Height(), 10);
    EXPECT_EQ(rectPane.top, rectTool.bottom);
    EXPECT_EQ(rectPane.bottom, rectStatus.top);
}

TEST_F(BarLayoutTest, ViewStatusBarCommandTogglesTheBar)
{
    CreateStatusBar();
    ASSERT_TRUE(m_pFrame->CreatePane());
    m_pFrame->RecalcLayout();
    CRect rectClient;
    m_pFrame->GetClientRect(&rectClient);

    CProbeCmdUI state;
    state.m_nID = ID_VIEW_STATUS_BAR;
    state.DoUpdate(m_pFrame, TRUE);
    EXPECT_EQ(state.m_nCheck, 1);

    m_pFrame->SendMessage(WM_COMMAND, ID_VIEW_STATUS_BAR);
    EXPECT_FALSE(StatusBar().GetStyle() & WS_VISIBLE);
    EXPECT_EQ(m_pFrame->ChildRect(m_pFrame->m_wndPane).bottom, rectClient.bottom);
    state.DoUpdate(m_pFrame, TRUE);
    EXPECT_EQ(state.m_nCheck, 0);

    m_pFrame->SendMessage(WM_COMMAND, ID_VIEW_STATUS_BAR);
    EXPECT_TRUE(StatusBar().GetStyle() & WS_VISIBLE);
    EXPECT_EQ(m_pFrame->ChildRect(m_pFrame->m_wndPane).bottom, m_pFrame->ChildRect(StatusBar()).top);
}

TEST_F(BarLayoutTest, DelayedShowingWaitsForTheLayout)
{
    CreateToolBar();
    m_pFrame->ShowControlBar(&ToolBar(), FALSE, TRUE);
    EXPECT_FALSE(ToolBar().IsVisible());
    EXPECT_TRUE(ToolBar().GetStyle() & WS_VISIBLE);
    m_pFrame->RecalcLayout();
    EXPECT_FALSE(ToolBar().GetStyle() & WS_VISIBLE);

    m_pFrame->ShowControlBar(&ToolBar(), TRUE, TRUE);
    EXPECT_TRUE(ToolBar().IsVisible());
    // Idle time applies it too.
    ToolBar().SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    EXPECT_TRUE(ToolBar().GetStyle() & WS_VISIBLE);
}

// Docking

using DockBarTest = BarsFixture;

TEST_F(DockBarTest, EnableDockingMakesADockBarPerSide)
{
    m_pFrame->EnableDocking(CBRS_ALIGN_TOP | CBRS_ALIGN_LEFT);
    ASSERT_NE(DockBar(AFX_IDW_DOCKBAR_TOP), nullptr);
    ASSERT_NE(DockBar(AFX_IDW_DOCKBAR_LEFT), nullptr);
    EXPECT_EQ(DockBar(AFX_IDW_DOCKBAR_BOTTOM), nullptr);
    EXPECT_TRUE(DockBar(AFX_IDW_DOCKBAR_TOP)->IsDockBar());
    EXPECT_EQ(DockBar(AFX_IDW_DOCKBAR_LEFT)->GetBarStyle() & CBRS_ALIGN_ANY, static_cast<DWORD>(CBRS_ALIGN_LEFT));
    m_pFrame->EnableDocking(CBRS_ALIGN_ANY);
    EXPECT_NE(DockBar(AFX_IDW_DOCKBAR_BOTTOM), nullptr);
    EXPECT_NE(DockBar(AFX_IDW_DOCKBAR_RIGHT), nullptr);
    EXPECT_EQ(DockBar(AFX_IDW_DOCKBAR_TOP)->GetDockedCount(), 0);
}

TEST_F(DockBarTest, DockedToolBarMovesIntoTheDockBarOfItsSide)
{
    CreateToolBar();
    ToolBar().EnableDocking(CBRS_ALIGN_ANY);
    m_pFrame->EnableDocking(CBRS_ALIGN_ANY);
    m_pFrame->DockControlBar(&ToolBar());
    CDockBar* pTop = DockBar(AFX_IDW_DOCKBAR_TOP);
    ASSERT_NE(pTop, nullptr);
    EXPECT_EQ(ToolBar().m_pDockBar, pTop);
    EXPECT_EQ(ToolBar().GetParent(), pTop);
    EXPECT_FALSE(ToolBar().IsFloating());
    ASSERT_EQ(pTop->m_arrBars.GetSize(), 3);
    EXPECT_EQ(pTop->m_arrBars[0], nullptr);
    EXPECT_EQ(pTop->m_arrBars[1], &ToolBar());
    EXPECT_EQ(pTop->m_arrBars[2], nullptr);
    EXPECT_EQ(pTop->FindBar(&ToolBar()), 1);

    m_pFrame->RecalcLayout();
    const CSize sizeBar = ToolBar().CalcFixedLayout(FALSE, TRUE);
    EXPECT_EQ(m_pFrame->ChildRect(*pTop).Height(), sizeBar.cy);
    CRect rectInDock;
    ToolBar().GetWindowRect(&rectInDock);
    pTop->ScreenToClient(&rectInDock);
    EXPECT_EQ(rectInDock, CRect(CPoint(0, 0), sizeBar));

    // To the left side: it stands on end there, and the top is empty again.
    m_pFrame->DockControlBar(&ToolBar(), AFX_IDW_DOCKBAR_LEFT);
    CDockBar* pLeft = DockBar(AFX_IDW_DOCKBAR_LEFT);
    EXPECT_EQ(ToolBar().m_pDockBar, pLeft);
    EXPECT_EQ(ToolBar().GetBarStyle() & CBRS_ALIGN_ANY, static_cast<DWORD>(CBRS_ALIGN_LEFT));
    EXPECT_EQ(pTop->GetDockedCount(), 0);
    EXPECT_EQ(pTop->m_arrBars.GetSize(), 1);
    m_pFrame->RecalcLayout();
    EXPECT_EQ(m_pFrame->ChildRect(*pTop).Height(), 0);
    EXPECT_EQ(m_pFrame->ChildRect(*pLeft).Width(), ToolBar().CalcFixedLayout(FALSE, FALSE).cx);
}

TEST_F(DockBarTest, FloatingPutsTheBarInAMiniFrameAndDockingBringsItBack)
{
    CreateToolBar();
    ToolBar().EnableDocking(CBRS_ALIGN_ANY);
    m_pFrame->EnableDocking(CBRS_ALIGN_ANY);
    m_pFrame->DockControlBar(&ToolBar());
    m_pFrame->FloatControlBar(&ToolBar(), CPoint(220, 180));

    EXPECT_TRUE(ToolBar().IsFloating());
    EXPECT_TRUE(ToolBar().GetBarStyle() & CBRS_FLOATING);
    CDockBar* pFloatBar = ToolBar().m_pDockBar;
    ASSERT_NE(pFloatBar, nullptr);
    EXPECT_EQ(pFloatBar->GetDlgCtrlID(), AFX_IDW_DOCKBAR_FLOAT);
    EXPECT_TRUE(pFloatBar->m_bFloating);
    CFrameWnd* pMiniFrame = ToolBar().GetDockingFrame();
    ASSERT_NE(pMiniFrame, nullptr);
    EXPECT_TRUE(pMiniFrame->IsKindOf(RUNTIME_CLASS(CMiniDockFrameWnd)));
    EXPECT_TRUE(pMiniFrame->IsKindOf(RUNTIME_CLASS(CMiniFrameWnd)));
    EXPECT_EQ(pMiniFrame->GetParentFrame(), m_pFrame);  // owned by the frame
    EXPECT_TRUE(pMiniFrame->IsWindowVisible());
    CRect rectMini;
    pMiniFrame->GetWindowRect(&rectMini);
    EXPECT_EQ(rectMini.TopLeft(), CPoint(220, 180));
    CRect rectClient;
    pMiniFrame->GetClientRect(&rectClient);
    // As high as the bar; a captioned window may not get as narrow as it.
    EXPECT_EQ(rectClient.Height(), ToolBar().CalcFixedLayout(FALSE, TRUE).cy);
    EXPECT_GE(rectClient.Width(), ToolBar().CalcFixedLayout(FALSE, TRUE).cx);
    // The frame still counts the bar, and the floating dock bar, among its own.
    EXPECT_EQ(m_pFrame->GetControlBar(AFX_IDW_TOOLBAR), &ToolBar());
    EXPECT_EQ(m_pFrame->GetControlBar(AFX_IDW_DOCKBAR_FLOAT), pFloatBar);
    EXPECT_EQ(DockBar(AFX_IDW_DOCKBAR_TOP)->GetDockedCount(), 0);

    // Floating again just moves the frame.
    m_pFrame->FloatControlBar(&ToolBar(), CPoint(240, 190));
    EXPECT_EQ(ToolBar().GetDockingFrame(), pMiniFrame);
    pMiniFrame->GetWindowRect(&rectMini);
    EXPECT_EQ(rectMini.TopLeft(), CPoint(240, 190));

    const HWND hWndMini = pMiniFrame->m_hWnd;
    m_pFrame->DockControlBar(&ToolBar(), AFX_IDW_DOCKBAR_BOTTOM);
    EXPECT_FALSE(::IsWindow(hWndMini));  // an empty floating frame goes
    EXPECT_EQ(ToolBar().m_pDockBar, DockBar(AFX_IDW_DOCKBAR_BOTTOM));
    EXPECT_FALSE(ToolBar().IsFloating());
    EXPECT_FALSE(ToolBar().GetBarStyle() & CBRS_FLOATING);
    EXPECT_EQ(m_pFrame->GetControlBar(AFX_IDW_DOCKBAR_FLOAT), nullptr);
    EXPECT_EQ(ToolBar().m_uMRUDockID, static_cast<UINT>(AFX_IDW_DOCKBAR_BOTTOM));
    EXPECT_EQ(ToolBar().m_ptMRUFloatPos, CPoint(240, 190));
}

TEST_F(DockBarTest, ClosingTheFloatingFrameHidesItsBar)
{
    CreateToolBar();
    ToolBar().EnableDocking(CBRS_ALIGN_ANY);
    m_pFrame->EnableDocking(CBRS_ALIGN_ANY);
    m_pFrame->FloatControlBar(&ToolBar(), CPoint(200, 200));
    CFrameWnd* pMiniFrame = ToolBar().GetDockingFrame();
    ASSERT_TRUE(pMiniFrame != nullptr && pMiniFrame != m_pFrame);
    const HWND hWndMini = pMiniFrame->m_hWnd;

    ::SendMessage(hWndMini, WM_CLOSE, 0, 0);
    ASSERT_TRUE(::IsWindow(hWndMini));
    EXPECT_FALSE(ToolBar().GetStyle() & WS_VISIBLE);
    EXPECT_FALSE(::IsWindowVisible(hWndMini));

    // The toolbar command brings it back, frame and all.
    m_pFrame->SendMessage(WM_COMMAND, ID_VIEW_TOOLBAR);
    EXPECT_TRUE(ToolBar().GetStyle() & WS_VISIBLE);
    EXPECT_TRUE(::IsWindowVisible(hWndMini));
}

TEST_F(DockBarTest, BarsDockedSideBySideShareARow)
{
    CreateToolBar();
    CToolBar* pSecond = new CToolBar;
    pSecond->m_bAutoDelete = TRUE;
    ASSERT_TRUE(pSecond->Create(m_pFrame, WS_CHILD | WS_VISIBLE | CBRS_TOP, AFX_IDW_TOOLBAR + 1));
    ASSERT_TRUE(pSecond->LoadToolBar(kIdrToolBar));
    m_pFrame->EnableDocking(CBRS_ALIGN_ANY);
    m_pFrame->DockControlBar(&ToolBar());
    m_pFrame->RecalcLayout();
    // Docked at a rectangle on the first row, to the right of the first bar.
    CRect rect;
    ToolBar().GetWindowRect(&rect);
    rect.OffsetRect(rect.Width() + 10, 0);
    m_pFrame->DockControlBar(pSecond, AFX_IDW_DOCKBAR_TOP, &rect);
    CDockBar* pTop = DockBar(AFX_IDW_DOCKBAR_TOP);
    ASSERT_EQ(pTop->m_arrBars.GetSize(), 4);
    EXPECT_EQ(pTop->m_arrBars[1], &ToolBar());
    EXPECT_EQ(pTop->m_arrBars[2], pSecond);
    m_pFrame->RecalcLayout();
    EXPECT_EQ(m_pFrame->ChildRect(*pTop).Height(), ToolBar().CalcFixedLayout(FALSE, TRUE).cy);

    // Docked again without a rectangle, it stays; coming from another side, it gets a row of its own.
    m_pFrame->DockControlBar(pSecond, AFX_IDW_DOCKBAR_TOP);
    EXPECT_EQ(pTop->m_arrBars.GetSize(), 4);
    m_pFrame->DockControlBar(pSecond, AFX_IDW_DOCKBAR_BOTTOM);
    m_pFrame->DockControlBar(pSecond, AFX_IDW_DOCKBAR_TOP);
    ASSERT_EQ(pTop->m_arrBars.GetSize(), 5);
    EXPECT_EQ(pTop->m_arrBars[3], pSecond);
    m_pFrame->RecalcLayout();
    EXPECT_EQ(m_pFrame->ChildRect(*pTop).Height(), 2 * ToolBar().CalcFixedLayout(FALSE, TRUE).cy);
    pSecond->DestroyWindow();
    EXPECT_EQ(pTop->GetDockedCount(), 1);
    EXPECT_EQ(m_pFrame->GetControlBar(AFX_IDW_TOOLBAR + 1), nullptr);
}

// Dialog bars and rebars

using DialogBarTest = BarsFixture;

TEST_F(DialogBarTest, TemplateBarLaysOutAndRoutesItsCommands)
{
    CDialogBar& bar = m_pFrame->m_wndDialogBar;
    ASSERT_TRUE(bar.Create(m_pFrame, kIddDialogBar, CBRS_TOP, AFX_IDW_DIALOGBAR));
    EXPECT_TRUE(bar.IsKindOf(RUNTIME_CLASS(CControlBar)));
    EXPECT_EQ(bar.GetDlgCtrlID(), AFX_IDW_DIALOGBAR);
    EXPECT_GT(bar.m_sizeDefault.cx, 0);
    EXPECT_GT(bar.m_sizeDefault.cy, 0);
    m_pFrame->RecalcLayout();
    CRect rectClient;
    m_pFrame->GetClientRect(&rectClient);
    EXPECT_EQ(m_pFrame->ChildRect(bar), CRect(0, 0, rectClient.Width(), bar.m_sizeDefault.cy));

    CWnd* pButton = bar.GetDlgItem(kIdGo);
    ASSERT_NE(pButton, nullptr);
    pButton->SendMessage(BM_CLICK);
    EXPECT_EQ(m_pFrame->m_nGos, 1);

    m_pFrame->m_bGoEnabled = FALSE;
    bar.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    EXPECT_FALSE(pButton->IsWindowEnabled());
    EXPECT_FALSE(DYNAMIC_DOWNCAST(CControlBar, m_pFrame->GetControlBar(AFX_IDW_DIALOGBAR)) == nullptr);
}

using ReBarTest = BarsFixture;

TEST_F(ReBarTest, BandsHoldBarsAndTheRebarTakesTheirHeight)
{
    CReBar& rebar = m_pFrame->m_wndReBar;
    ASSERT_TRUE(rebar.Create(m_pFrame));
    CreateToolBar(WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_FLYBY);
    ASSERT_TRUE(rebar.AddBar(&ToolBar(), _T("Tools")));
    EXPECT_TRUE(rebar.IsKindOf(RUNTIME_CLASS(CReBar)));
    EXPECT_EQ(rebar.GetReBarCtrl().GetBandCount(), 1u);
    EXPECT_EQ(ToolBar().GetParent(), &rebar);
    ASSERT_TRUE(m_pFrame->CreatePane());
    m_pFrame->RecalcLayout();
    const CRect rectReBar = m_pFrame->ChildRect(rebar);
    EXPECT_EQ(rectReBar.top, 0);
    EXPECT_GE(rectReBar.Height(), ToolBar().CalcFixedLayout(FALSE, TRUE).cy);
    EXPECT_EQ(rectReBar.Height(), static_cast<int>(rebar.GetReBarCtrl().GetBarHeight()));
    EXPECT_EQ(m_pFrame->ChildRect(m_pFrame->m_wndPane).top, rectReBar.bottom);

    // ID_VIEW_REBAR hides it.
    m_pFrame->SendMessage(WM_COMMAND, ID_VIEW_REBAR);
    EXPECT_FALSE(rebar.GetStyle() & WS_VISIBLE);
}
}  // namespace

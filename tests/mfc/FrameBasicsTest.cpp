#include "mfc/mfc.h"

#include <gtest/gtest.h>

namespace
{
constexpr UINT kCmdHandled = 6001;        // ON_COMMAND only
constexpr UINT kCmdNoHandler = 6002;      // nothing
constexpr UINT kCmdChecked = 6003;        // ON_COMMAND, update handler checks it
constexpr UINT kCmdUpdateDisabled = 6004; // ON_COMMAND, update handler disables it
constexpr UINT kCmdUpdateEnabled = 6005;  // update handler enables it, no command handler
constexpr UINT kCmdApp = 6006;            // handled by the application
constexpr UINT kMissingMenu = 6099;       // no such menu resource

int g_nFramesAlive = 0;

class CTestFrame : public CFrameWnd
{
public:
    CTestFrame() { ++g_nFramesAlive; }
    ~CTestFrame() override { --g_nFramesAlive; }

    int m_nHandled = 0;
    int m_nChecked = 0;
    int m_nUpdateDisabled = 0;
    using CFrameWnd::m_hMenuDefault;

protected:
    afx_msg void OnHandled() { ++m_nHandled; }
    afx_msg void OnChecked() { ++m_nChecked; }
    afx_msg void OnUpdateChecked(CCmdUI* pCmdUI) { pCmdUI->SetCheck(1); }
    afx_msg void OnUpdateDisabled() { ++m_nUpdateDisabled; }
    afx_msg void OnUpdateUpdateDisabled(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
    afx_msg void OnUpdateUpdateEnabled(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTestFrame, CFrameWnd)
    ON_COMMAND(kCmdHandled, OnHandled)
    ON_COMMAND(kCmdChecked, OnChecked)
    ON_UPDATE_COMMAND_UI(kCmdChecked, OnUpdateChecked)
    ON_COMMAND(kCmdUpdateDisabled, OnUpdateDisabled)
    ON_UPDATE_COMMAND_UI(kCmdUpdateDisabled, OnUpdateUpdateDisabled)
    ON_UPDATE_COMMAND_UI(kCmdUpdateEnabled, OnUpdateUpdateEnabled)
END_MESSAGE_MAP()

class CTestApp : public CWinApp
{
public:
    CTestApp() : CWinApp(_T("Paneforge Frame Test")) {}
    int m_nAppCommands = 0;

protected:
    afx_msg void OnAppCommand() { ++m_nAppCommands; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTestApp, CWinApp)
    ON_COMMAND(kCmdApp, OnAppCommand)
END_MESSAGE_MAP()

class FrameBasicsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        g_nFramesAlive = 0;
        m_pFrame = new CTestFrame;
        ASSERT_TRUE(m_pFrame->Create(nullptr, _T("Frame"), WS_OVERLAPPEDWINDOW, CRect(10, 10, 410, 310)));
        m_hWndFrame = m_pFrame->m_hWnd;

        CMenu popup;
        ASSERT_TRUE(popup.CreatePopupMenu());
        const UINT ids[] = {kCmdHandled, kCmdNoHandler, kCmdChecked, kCmdUpdateDisabled, kCmdUpdateEnabled, kCmdApp};
        for (UINT nID : ids)
        {
            CString strItem;
            strItem.Format(_T("Item %u"), nID);
            popup.AppendMenu(MF_STRING, nID, strItem);
        }
        popup.AppendMenu(MF_SEPARATOR);
        CMenu bar;
        ASSERT_TRUE(bar.CreateMenu());
        bar.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(popup.Detach()), _T("&File"));
        ASSERT_TRUE(m_pFrame->SetMenu(&bar));
        bar.Detach();  // the window owns it now
        m_hPopup = ::GetSubMenu(::GetMenu(m_hWndFrame), 0);
    }

    void TearDown() override
    {
        if (::IsWindow(m_hWndFrame))
            ::DestroyWindow(m_hWndFrame);
        // The frame deletes itself with its window.
        EXPECT_EQ(g_nFramesAlive, 0);
    }

    void InitPopup(BOOL bSysMenu = FALSE)
    {
        ::SendMessage(m_hWndFrame, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(m_hPopup), MAKELPARAM(0, bSysMenu));
    }
    BOOL IsGrayed(UINT nID) const { return (::GetMenuState(m_hPopup, nID, MF_BYCOMMAND) & MF_GRAYED) != 0; }
    BOOL IsChecked(UINT nID) const { return (::GetMenuState(m_hPopup, nID, MF_BYCOMMAND) & MF_CHECKED) != 0; }

    CTestFrame* m_pFrame = nullptr;
    HWND m_hWndFrame = nullptr;
    HMENU m_hPopup = nullptr;
};

TEST_F(FrameBasicsTest, IsAFrameWithoutViews)
{
    EXPECT_TRUE(m_pFrame->IsFrameWnd());
    EXPECT_TRUE(m_pFrame->IsKindOf(RUNTIME_CLASS(CFrameWnd)));
    EXPECT_EQ(m_pFrame->GetActiveView(), nullptr);
    EXPECT_EQ(m_pFrame->GetActiveFrame(), m_pFrame);
    EXPECT_TRUE(m_pFrame->m_bAutoMenuEnable);
    EXPECT_EQ(m_pFrame->GetParentFrame(), nullptr);
    EXPECT_EQ(m_pFrame->GetTopLevelFrame(), m_pFrame);

    const ULONG_PTR nClassStyle = ::GetClassLongPtr(m_hWndFrame, GCL_STYLE);
    EXPECT_EQ(nClassStyle & (CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW),
        static_cast<ULONG_PTR>(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW));
    EXPECT_EQ(reinterpret_cast<HBRUSH>(::GetClassLongPtr(m_hWndFrame, GCLP_HBRBACKGROUND)),
        reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1)));
}

TEST_F(FrameBasicsTest, InitMenuPopupAsksTheHandlers)
{
    struct
    {
        UINT nID;
        BOOL bGrayed;
        BOOL bChecked;
    } const cases[] = {
        {kCmdHandled, FALSE, FALSE},
        {kCmdNoHandler, TRUE, FALSE},
        {kCmdChecked, FALSE, TRUE},
        {kCmdUpdateDisabled, TRUE, FALSE},
        {kCmdUpdateEnabled, FALSE, FALSE},
        {kCmdApp, TRUE, FALSE},  // no application yet
    };
    InitPopup();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.nID);
        EXPECT_EQ(IsGrayed(c.nID), c.bGrayed);
        EXPECT_EQ(IsChecked(c.nID), c.bChecked);
    }
    EXPECT_EQ(m_pFrame->m_nUpdateDisabled, 0);  // updating never runs the commands
}

TEST_F(FrameBasicsTest, WithoutAutoMenuEnableOnlyUpdateHandlersChangeItems)
{
    m_pFrame->m_bAutoMenuEnable = FALSE;
    InitPopup();
    EXPECT_FALSE(IsGrayed(kCmdNoHandler));
    EXPECT_TRUE(IsGrayed(kCmdUpdateDisabled));
    EXPECT_TRUE(IsChecked(kCmdChecked));
}

TEST_F(FrameBasicsTest, SystemMenuIsLeftAlone)
{
    InitPopup(TRUE);
    EXPECT_FALSE(IsGrayed(kCmdNoHandler));
    EXPECT_FALSE(IsGrayed(kCmdUpdateDisabled));
    EXPECT_FALSE(IsChecked(kCmdChecked));
}

TEST_F(FrameBasicsTest, MenuCommandsReachTheFrameThenTheApplication)
{
    CTestApp app;
    InitPopup();
    EXPECT_FALSE(IsGrayed(kCmdApp));

    ::SendMessage(m_hWndFrame, WM_COMMAND, MAKEWPARAM(kCmdHandled, 0), 0);
    ::SendMessage(m_hWndFrame, WM_COMMAND, MAKEWPARAM(kCmdChecked, 0), 0);
    ::SendMessage(m_hWndFrame, WM_COMMAND, MAKEWPARAM(kCmdApp, 0), 0);
    // A command its update handler disables is not carried out.
    ::SendMessage(m_hWndFrame, WM_COMMAND, MAKEWPARAM(kCmdUpdateDisabled, 0), 0);
    EXPECT_EQ(m_pFrame->m_nHandled, 1);
    EXPECT_EQ(m_pFrame->m_nChecked, 1);
    EXPECT_EQ(app.m_nAppCommands, 1);
    EXPECT_EQ(m_pFrame->m_nUpdateDisabled, 0);
    EXPECT_FALSE(m_pFrame->OnCmdMsg(kCmdNoHandler, CN_COMMAND, nullptr, nullptr));
}

TEST_F(FrameBasicsTest, ChildrenFindTheirFrames)
{
    CWnd child;
    ASSERT_TRUE(child.Create(nullptr, _T("child"), WS_VISIBLE, CRect(0, 0, 100, 100), m_pFrame, 1));
    // A window without a C++ object between the frame and the grandchild does not stop the search.
    HWND hWndPlain = ::CreateWindowEx(0, _T("STATIC"), _T("plain"), WS_CHILD, 0, 0, 50, 50, child.m_hWnd, nullptr,
        AfxGetInstanceHandle(), nullptr);
    ASSERT_NE(hWndPlain, nullptr);
    CWnd grandchild;
    ASSERT_TRUE(grandchild.CreateEx(0, AfxRegisterWndClass(0), _T("grandchild"), WS_CHILD, 0, 0, 10, 10, hWndPlain,
        nullptr));

    // A frame inside the frame: the nearest one is the parent frame, the outermost the top-level one.
    auto pInnerFrame = new CTestFrame;
    ASSERT_TRUE(pInnerFrame->Create(nullptr, _T("inner"), WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 200), m_pFrame));
    CWnd innerChild;
    ASSERT_TRUE(innerChild.Create(nullptr, _T("inner child"), 0, CRect(0, 0, 10, 10), pInnerFrame, 2));

    struct
    {
        CWnd* pWnd;
        CFrameWnd* pParentFrame;
        CFrameWnd* pTopLevelFrame;
    } const cases[] = {
        {&child, m_pFrame, m_pFrame},
        {&grandchild, m_pFrame, m_pFrame},
        {pInnerFrame, m_pFrame, m_pFrame},
        {&innerChild, pInnerFrame, m_pFrame},
    };
    for (const auto& c : cases)
    {
        CString strName;
        c.pWnd->GetWindowText(strName);
        SCOPED_TRACE(CStringA(strName).GetString());
        EXPECT_EQ(c.pWnd->GetParentFrame(), c.pParentFrame);
        EXPECT_EQ(c.pWnd->GetTopLevelFrame(), c.pTopLevelFrame);
    }

    CWnd unattached;
    EXPECT_EQ(unattached.GetParentFrame(), nullptr);
    EXPECT_EQ(unattached.GetTopLevelFrame(), nullptr);

    innerChild.DestroyWindow();
    pInnerFrame->DestroyWindow();
    grandchild.DestroyWindow();
    child.DestroyWindow();
}

TEST(FrameBasicsCreateTest, DefaultRectAndMissingMenu)
{
    g_nFramesAlive = 0;
    EXPECT_EQ(CFrameWnd::rectDefault, CRect(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0));

    auto pFrame = new CTestFrame;
    ASSERT_TRUE(pFrame->Create(nullptr, _T("default placement")));
    CRect rect;
    pFrame->GetWindowRect(&rect);
    EXPECT_GT(rect.Width(), 0);
    EXPECT_GT(rect.Height(), 0);
    EXPECT_EQ(pFrame->m_hMenuDefault, nullptr);
    pFrame->DestroyWindow();
    EXPECT_EQ(g_nFramesAlive, 0);

    // A menu that cannot be loaded fails the creation, and the frame goes as it would with its window.
    pFrame = new CTestFrame;
    EXPECT_FALSE(pFrame->Create(nullptr, _T("no menu"), WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault, nullptr,
        MAKEINTRESOURCE(kMissingMenu)));
    EXPECT_EQ(g_nFramesAlive, 0);

    CObject* pObject = RUNTIME_CLASS(CFrameWnd)->CreateObject();
    ASSERT_NE(pObject, nullptr);
    EXPECT_TRUE(pObject->IsKindOf(RUNTIME_CLASS(CFrameWnd)));
    delete pObject;
}
} // namespace

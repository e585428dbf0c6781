// Whole programs on the document/view architecture: an SDI and an MDI application started and run
// the way a real one is.
#include "mfc/mfc.h"

#include <gtest/gtest.h>

namespace
{
constexpr UINT kIdrSdi = 7500;
constexpr UINT kIdrMdiFrame = 7501;
constexpr UINT kIdrMdiDoc = 7502;
constexpr UINT kIdBoth = 7510;        // handled by the view and the frame
constexpr UINT kIdFrameOnly = 7511;   // handled by the frame
constexpr UINT kIdViewUpdate = 7512;  // the view's update handler checks it
constexpr UINT kProgramIdAccel = 7513;       // F5

int g_nDocuments = 0;

class CDvpDoc : public CDocument
{
    DECLARE_DYNCREATE(CDvpDoc)
public:
    CDvpDoc() { ++g_nDocuments; }
    ~CDvpDoc() override { --g_nDocuments; }
};
IMPLEMENT_DYNCREATE(CDvpDoc, CDocument)

class CDvpView : public CView
{
    DECLARE_DYNCREATE(CDvpView)
public:
    int m_nBoth = 0;
    void OnDraw(CDC*) override {}

protected:
    afx_msg void OnBoth() { ++m_nBoth; }
    afx_msg void OnUpdateViewUpdate(CCmdUI* pCmdUI)
    {
        pCmdUI->Enable(TRUE);
        pCmdUI->SetCheck(1);
    }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CDvpView, CView)

BEGIN_MESSAGE_MAP(CDvpView, CView)
    ON_COMMAND(kIdBoth, OnBoth)
    ON_UPDATE_COMMAND_UI(kIdViewUpdate, OnUpdateViewUpdate)
END_MESSAGE_MAP()

class CDvpMainFrame : public CFrameWnd
{
    DECLARE_DYNCREATE(CDvpMainFrame)
public:
    int m_nBoth = 0;
    int m_nFrameOnly = 0;
    int m_nAccel = 0;
    CStatusBar m_wndStatusBar;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs)
    {
        if (CFrameWnd::OnCreate(lpcs) == -1)
            return -1;
        static const UINT indicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM};
        if (!m_wndStatusBar.Create(this) || !m_wndStatusBar.SetIndicators(indicators, _countof(indicators)))
            return -1;
        return 0;
    }
    afx_msg void OnBoth() { ++m_nBoth; }
    afx_msg void OnFrameOnly() { ++m_nFrameOnly; }
    afx_msg void OnAccel() { ++m_nAccel; }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CDvpMainFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(CDvpMainFrame, CFrameWnd)
    ON_WM_CREATE()
    ON_COMMAND(kIdBoth, OnBoth)
    ON_COMMAND(kIdFrameOnly, OnFrameOnly)
    ON_COMMAND(kProgramIdAccel, OnAccel)
END_MESSAGE_MAP()

class CDvpApp : public CWinApp
{
public:
    CDvpApp() : CWinApp(_T("Paneforge DocView Test")) {}

protected:
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDvpApp, CWinApp)
    ON_COMMAND(ID_FILE_NEW, OnFileNew)
END_MESSAGE_MAP()

CString ProgramWindowText(HWND hWnd)
{
    TCHAR szText[256] = {};
    ::GetWindowText(hWnd, szText, _countof(szText));
    return szText;
}

// Runs the posted messages, as the program's loop would between events.
void PumpPending()
{
    MSG msg;
    while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
    {
        if (msg.message == WM_QUIT)
            continue;  // the test's own loop does not end
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
    }
}

// Whether a WM_QUIT waits in the queue (it is removed).
bool TakeQuitMessage()
{
    MSG msg;
    return ::PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != FALSE;
}

TEST(DocViewSdiProgramTest, StartsRoutesUpdatesTranslatesShowsReadyAndClosesCleanly)
{
    g_nDocuments = 0;
    CDvpApp app;
    app.m_nCmdShow = SW_SHOWNORMAL;
    app.AddDocTemplate(new CSingleDocTemplate(kIdrSdi, RUNTIME_CLASS(CDvpDoc), RUNTIME_CLASS(CDvpMainFrame),
        RUNTIME_CLASS(CDvpView)));

    CCommandLineInfo cmdInfo;
    ASSERT_EQ(cmdInfo.m_nShellCommand, CCommandLineInfo::FileNew);
    ASSERT_TRUE(app.ProcessShellCommand(cmdInfo));
    auto pFrame = dynamic_cast<CDvpMainFrame*>(app.m_pMainWnd);
    ASSERT_NE(pFrame, nullptr);
    const HWND hWndFrame = pFrame->m_hWnd;
    EXPECT_TRUE(::IsWindowVisible(hWndFrame));
    EXPECT_EQ(ProgramWindowText(hWndFrame), CString(_T("Untitled - App")));
    EXPECT_EQ(g_nDocuments, 1);

    auto pView = dynamic_cast<CDvpView*>(pFrame->GetActiveView());
    ASSERT_NE(pView, nullptr);
    EXPECT_EQ(pView->GetDlgCtrlID(), AFX_IDW_PANE_FIRST);
    ASSERT_NE(pFrame->GetActiveDocument(), nullptr);
    EXPECT_EQ(pFrame->GetActiveDocument()->GetTitle(), CString(_T("Untitled")));

    // The view is asked first; the frame only gets what the view leaves.
    pFrame->SendMessage(WM_COMMAND, kIdBoth);
    pFrame->SendMessage(WM_COMMAND, kIdFrameOnly);
    EXPECT_EQ(pView->m_nBoth, 1);
    EXPECT_EQ(pFrame->m_nBoth, 0);
    EXPECT_EQ(pFrame->m_nFrameOnly, 1);

    // The view's update handler checks its menu item as the popup opens.
    HMENU hFileMenu = ::GetSubMenu(::GetMenu(hWndFrame), 0);
    pFrame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hFileMenu), 0);
    EXPECT_TRUE(::GetMenuState(hFileMenu, kIdViewUpdate, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_FALSE(::GetMenuState(hFileMenu, kIdFrameOnly, MF_BYCOMMAND) & MF_GRAYED);

    // F5 is the frame's accelerator.
    MSG msg = {pView->m_hWnd, WM_KEYDOWN, VK_F5, 0, 0, {0, 0}};
    EXPECT_TRUE(pFrame->PreTranslateMessage(&msg));
    EXPECT_EQ(pFrame->m_nAccel, 1);

    // The frame posts the idle prompt once it exists.
    PumpPending();
    EXPECT_EQ(pFrame->m_wndStatusBar.GetPaneText(0), CString(_T("Ready")));

    // The status bar command toggles the bar.
    pFrame->SendMessage(WM_COMMAND, ID_VIEW_STATUS_BAR);
    EXPECT_FALSE(pFrame->m_wndStatusBar.IsWindowVisible());
    pFrame->SendMessage(WM_COMMAND, ID_VIEW_STATUS_BAR);
    EXPECT_TRUE(pFrame->m_wndStatusBar.IsWindowVisible());

    pFrame->SendMessage(WM_CLOSE);
    EXPECT_FALSE(::IsWindow(hWndFrame));
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    EXPECT_EQ(g_nDocuments, 0);
    EXPECT_TRUE(TakeQuitMessage());
}

class CDvpMdiFrame : public CMDIFrameWnd
{
    DECLARE_DYNCREATE(CDvpMdiFrame)
};
IMPLEMENT_DYNCREATE(CDvpMdiFrame, CMDIFrameWnd)

TEST(DocViewMdiProgramTest, TwoChildrenActivateCascadeAndTile)
{
    g_nDocuments = 0;
    CDvpApp app;
    app.AddDocTemplate(new CMultiDocTemplate(kIdrMdiDoc, RUNTIME_CLASS(CDvpDoc), RUNTIME_CLASS(CMDIChildWnd),
        RUNTIME_CLASS(CDvpView)));
    auto pMainFrame = new CDvpMdiFrame;
    ASSERT_TRUE(pMainFrame->LoadFrame(kIdrMdiFrame));
    app.m_pMainWnd = pMainFrame;
    const HWND hWndMain = pMainFrame->m_hWnd;
    pMainFrame->ShowWindow(SW_SHOWNORMAL);
    pMainFrame->SetWindowPos(nullptr, 0, 0, 640, 480, SWP_NOZORDER);

    app.OnFileNew();
    CMDIChildWnd* pChild1 = pMainFrame->MDIGetActive();
    app.OnFileNew();
    CMDIChildWnd* pChild2 = pMainFrame->MDIGetActive();
    ASSERT_NE(pChild1, nullptr);
    ASSERT_NE(pChild2, nullptr);
    ASSERT_NE(pChild1, pChild2);
    EXPECT_EQ(g_nDocuments, 2);

    CDocument* pDoc1 = pChild1->GetActiveDocument();
    CDocument* pDoc2 = pChild2->GetActiveDocument();
    ASSERT_NE(pDoc1, nullptr);
    ASSERT_NE(pDoc2, nullptr);
    EXPECT_EQ(pDoc1->GetTitle(), CString(_T("Sheet1")));
    EXPECT_EQ(pDoc2->GetTitle(), CString(_T("Sheet2")));

    // Each child in turn: the active frame, its view and its document follow.
    struct Step
    {
        CMDIChildWnd* pChild;
        CDocument* pDoc;
    };
    for (const Step& step : {Step{pChild1, pDoc1}, Step{pChild2, pDoc2}, Step{pChild1, pDoc1}})
    {
        pMainFrame->MDIActivate(step.pChild);
        EXPECT_EQ(pMainFrame->MDIGetActive(), step.pChild);
        EXPECT_EQ(pMainFrame->GetActiveFrame(), step.pChild);
        CView* pView = pMainFrame->GetActiveFrame()->GetActiveView();
        ASSERT_NE(pView, nullptr);
        EXPECT_EQ(pView->GetDocument(), step.pDoc);
        EXPECT_EQ(pMainFrame->GetActiveFrame()->GetActiveDocument(), step.pDoc);
    }

    // Commands reach the active child's view first.
    pMainFrame->SendMessage(WM_COMMAND, kIdBoth);
    EXPECT_EQ(static_cast<CDvpView*>(pChild1->GetActiveView())->m_nBoth, 1);
    EXPECT_EQ(static_cast<CDvpView*>(pChild2->GetActiveView())->m_nBoth, 0);

    auto childRect = [pMainFrame](CWnd* pChild) {
        CRect rect;
        pChild->GetWindowRect(&rect);
        ::MapWindowPoints(nullptr, pMainFrame->m_hWndMDIClient, reinterpret_cast<LPPOINT>(&rect), 2);
        return rect;
    };
    pMainFrame->MDICascade();
    const CRect cascade1 = childRect(pChild1);
    const CRect cascade2 = childRect(pChild2);
    EXPECT_NE(cascade1.TopLeft(), cascade2.TopLeft());
    EXPECT_EQ(cascade1.Size(), cascade2.Size());

    pMainFrame->MDITile(MDITILE_HORIZONTAL);
    const CRect tile1 = childRect(pChild1);
    const CRect tile2 = childRect(pChild2);
    CRect client;  // after cascading the client may have had scroll bars; tiled, it has none
    ::GetClientRect(pMainFrame->m_hWndMDIClient, &client);
    // Tiled horizontally: each spans the width, together the height, without overlapping.
    EXPECT_EQ(tile1.Width(), client.Width());
    EXPECT_EQ(tile2.Width(), client.Width());
    EXPECT_EQ(tile1.Height() + tile2.Height(), client.Height());
    CRect overlap;
    EXPECT_FALSE(overlap.IntersectRect(&tile1, &tile2));

    pMainFrame->SendMessage(WM_CLOSE);
    EXPECT_FALSE(::IsWindow(hWndMain));
    EXPECT_EQ(g_nDocuments, 0);
    TakeQuitMessage();
}
}

#include "mfc/mfc.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
constexpr UINT kMdiIdrFrame = 6400;
constexpr UINT kIdrChild = 6401;
constexpr UINT kIdrNoWindowMenu = 6402;
constexpr UINT kIdChildCmd = 6410;
constexpr UINT kIdFrameCmd = 6411;
constexpr UINT kIdBothCmd = 6412;
constexpr UINT kIdViewCmd = 6413;

class CMdiTestView : public CView
{
    DECLARE_DYNCREATE(CMdiTestView)
public:
    int m_nViewCommands = 0;
    void OnDraw(CDC*) override {}

protected:
    afx_msg void OnViewCommand() { ++m_nViewCommands; }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CMdiTestView, CView)
BEGIN_MESSAGE_MAP(CMdiTestView, CView)
    ON_COMMAND(kIdViewCmd, OnViewCommand)
END_MESSAGE_MAP()

class CMdiTestChild : public CMDIChildWnd
{
    DECLARE_DYNCREATE(CMdiTestChild)
public:
    int m_nChildCommands = 0;
    int m_nBothCommands = 0;

protected:
    afx_msg void OnChildCommand() { ++m_nChildCommands; }
    afx_msg void OnBothCommand() { ++m_nBothCommands; }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CMdiTestChild, CMDIChildWnd)
BEGIN_MESSAGE_MAP(CMdiTestChild, CMDIChildWnd)
    ON_COMMAND(kIdChildCmd, OnChildCommand)
    ON_COMMAND(kIdBothCmd, OnBothCommand)
END_MESSAGE_MAP()

class CMdiTestFrame : public CMDIFrameWnd
{
public:
    int m_nFrameCommands = 0;
    int m_nBothCommands = 0;

protected:
    afx_msg void OnFrameCommand() { ++m_nFrameCommands; }
    afx_msg void OnBothCommand() { ++m_nBothCommands; }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CMdiTestFrame, CMDIFrameWnd)
    ON_COMMAND(kIdFrameCmd, OnFrameCommand)
    ON_COMMAND(kIdBothCmd, OnBothCommand)
END_MESSAGE_MAP()

// Records whether an update handler enabled the command.
class CEnableProbe : public CCmdUI
{
public:
    void Enable(BOOL bOn) override
    {
        m_bEnabled = bOn;
        m_bEnableChanged = TRUE;
    }
    void SetCheck(int) override {}
    void SetRadio(BOOL) override {}
    void SetText(LPCTSTR) override {}
    BOOL m_bEnabled = FALSE;
};

CRect RectInParent(HWND hWnd)
{
    CRect rect;
    ::GetWindowRect(hWnd, &rect);
    ::MapWindowPoints(nullptr, ::GetParent(hWnd), reinterpret_cast<LPPOINT>(&rect), 2);
    return rect;
}

std::wstring MdiWindowText(HWND hWnd)
{
    WCHAR szText[256] = {};
    ::GetWindowTextW(hWnd, szText, 256);
    return szText;
}

class MdiTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_pFrame = new CMdiTestFrame;
        ASSERT_TRUE(m_pFrame->LoadFrame(kMdiIdrFrame));
        m_hWndFrame = m_pFrame->m_hWnd;
        m_pFrame->MoveWindow(0, 0, 640, 480);
        // The client arranges only the children that are visible, which needs a visible frame.
        m_pFrame->ShowWindow(SW_SHOWNOACTIVATE);
    }

    void TearDown() override
    {
        if (::IsWindow(m_hWndFrame))
            ::DestroyWindow(m_hWndFrame);
    }

    CMdiTestChild* NewChild(LPCTSTR lpszTitle, DWORD dwExtraStyle = WS_VISIBLE, CCreateContext* pContext = nullptr)
    {
        auto pChild = new CMdiTestChild;
        if (!pChild->Create(nullptr, lpszTitle, WS_CHILD | WS_OVERLAPPEDWINDOW | dwExtraStyle, CFrameWnd::rectDefault,
                m_pFrame, pContext))
        {
            return nullptr;
        }
        return pChild;
    }

    // The frame's caption with the active document's name, in the order its style asks for.
    std::wstring FrameTitleWith(const std::wstring& strDoc) const
    {
        if (m_pFrame->GetStyle() & FWS_PREFIXTITLE)
            return strDoc + L" - Mdi Test";
        return L"Mdi Test - " + strDoc;
    }

    HMENU WindowPopup() const { return ::GetSubMenu(m_pFrame->m_hMenuDefault, 1); }

    CMdiTestFrame* m_pFrame = nullptr;
    HWND m_hWndFrame = nullptr;
};

TEST_F(MdiTest, ClientIsTheFramePaneWithTheWindowListInTheWindowMenu)
{
    HWND hWndClient = m_pFrame->m_hWndMDIClient;
    ASSERT_NE(hWndClient, nullptr);
    TCHAR szClass[32] = {};
    ::GetClassName(hWndClient, szClass, 32);
    EXPECT_EQ(lstrcmpi(szClass, _T("MDICLIENT")), 0);
    EXPECT_EQ(::GetParent(hWndClient), m_hWndFrame);
    EXPECT_EQ(::GetDlgCtrlID(hWndClient), static_cast<int>(AFX_IDW_PANE_FIRST));
    EXPECT_TRUE(::GetWindowLongPtr(hWndClient, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
    EXPECT_TRUE(::GetWindowLongPtr(hWndClient, GWL_STYLE) & WS_CLIPCHILDREN);

    // The layout gives the client the whole client area, after the frame was resized.
    CRect rectFrameClient;
    m_pFrame->GetClientRect(&rectFrameClient);
    EXPECT_EQ(RectInParent(hWndClient), rectFrameClient);

    // The Window menu is the popup with the window commands, not the last one.
    EXPECT_EQ(m_pFrame->GetWindowMenuPopup(m_pFrame->m_hMenuDefault), WindowPopup());
    CMenu noWindowMenu;
    ASSERT_TRUE(noWindowMenu.LoadMenu(kIdrNoWindowMenu));
    EXPECT_EQ(m_pFrame->GetWindowMenuPopup(noWindowMenu), nullptr);
    EXPECT_EQ(m_pFrame->GetWindowMenuPopup(nullptr), nullptr);

    // Each child gets an item in the Window menu, from AFX_IDM_FIRST_MDICHILD on.
    const int nItemsBefore = ::GetMenuItemCount(WindowPopup());
    ASSERT_NE(NewChild(_T("Alpha")), nullptr);
    ASSERT_NE(NewChild(_T("Beta")), nullptr);
    HMENU hWindowMenu = WindowPopup();
    const int nItems = ::GetMenuItemCount(hWindowMenu);
    EXPECT_GT(nItems, nItemsBefore + 1);
    EXPECT_EQ(::GetMenuItemID(hWindowMenu, nItems - 2), AFX_IDM_FIRST_MDICHILD);
    EXPECT_EQ(::GetMenuItemID(hWindowMenu, nItems - 1), AFX_IDM_FIRST_MDICHILD + 1);
}

TEST_F(MdiTest, ActiveChildFollowsActivationNextPreviousAndTheWindowList)
{
    CMdiTestChild* pAlpha = NewChild(_T("Alpha"));
    CMdiTestChild* pBeta = NewChild(_T("Beta"));
    ASSERT_NE(pAlpha, nullptr);
    ASSERT_NE(pBeta, nullptr);
    EXPECT_EQ(pAlpha->GetMDIFrame(), m_pFrame);
    EXPECT_EQ(::GetParent(pAlpha->m_hWnd), m_pFrame->m_hWndMDIClient);

    // The newest visible child is the active one.
    EXPECT_EQ(m_pFrame->MDIGetActive(), pBeta);
    EXPECT_EQ(m_pFrame->GetActiveFrame(), pBeta);

    m_pFrame->MDIActivate(pAlpha);
    EXPECT_EQ(m_pFrame->MDIGetActive(), pAlpha);
    EXPECT_EQ(m_pFrame->GetActiveFrame(), pAlpha);

    m_pFrame->MDINext();
    EXPECT_EQ(m_pFrame->MDIGetActive(), pBeta);
    m_pFrame->MDIPrev();
    EXPECT_EQ(m_pFrame->MDIGetActive(), pAlpha);

    pBeta->MDIActivate();
    EXPECT_EQ(m_pFrame->MDIGetActive(), pBeta);

    // Choosing the first window in the Window menu activates the first child.
    m_pFrame->SendMessage(WM_COMMAND, AFX_IDM_FIRST_MDICHILD);
    EXPECT_EQ(m_pFrame->MDIGetActive(), pAlpha);
}

TEST_F(MdiTest, WithoutChildrenTheFrameIsItsOwnActiveFrameAndWindowCommandsAreDisabled)
{
    BOOL bMaximized = TRUE;
    EXPECT_EQ(m_pFrame->MDIGetActive(&bMaximized), nullptr);
    EXPECT_FALSE(bMaximized);
    EXPECT_EQ(m_pFrame->GetActiveFrame(), m_pFrame);

    const UINT windowCommands[] = {ID_WINDOW_ARRANGE, ID_WINDOW_CASCADE, ID_WINDOW_TILE_HORZ, ID_WINDOW_TILE_VERT,
        ID_WINDOW_NEW};
    for (UINT nID : windowCommands)
    {
        CEnableProbe probe;
        probe.m_nID = nID;
        EXPECT_TRUE(m_pFrame->OnCmdMsg(nID, static_cast<int>(CN_UPDATE_COMMAND_UI), &probe, nullptr)) << nID;
        EXPECT_FALSE(probe.m_bEnabled) << nID;
    }

    ASSERT_NE(NewChild(_T("Alpha")), nullptr);
    for (UINT nID : windowCommands)
    {
        CEnableProbe probe;
        probe.m_nID = nID;
        m_pFrame->OnCmdMsg(nID, static_cast<int>(CN_UPDATE_COMMAND_UI), &probe, nullptr);
        // A new window needs a document to show; a child without one cannot have another window.
        EXPECT_EQ(probe.m_bEnabled, nID != ID_WINDOW_NEW) << nID;
    }
}

TEST_F(MdiTest, WindowCommandsCascadeAndTileTheChildren)
{
    CMdiTestChild* pAlpha = NewChild(_T("Alpha"));
    CMdiTestChild* pBeta = NewChild(_T("Beta"));
    ASSERT_NE(pAlpha, nullptr);
    ASSERT_NE(pBeta, nullptr);
    CRect rectClient;
    ::GetClientRect(m_pFrame->m_hWndMDIClient, &rectClient);

    struct Case
    {
        UINT nID;
        const char* pszArrangement;
    };
    const Case cases[] = {
        {ID_WINDOW_TILE_HORZ, "stacked"},
        {ID_WINDOW_TILE_VERT, "side by side"},
        {ID_WINDOW_CASCADE, "cascaded"},
    };
    for (const Case& c : cases)
    {
        // Scramble them first so that each command visibly moves them.
        pAlpha->MoveWindow(5, 7, 50, 40);
        pBeta->MoveWindow(5, 7, 50, 40);
        m_pFrame->SendMessage(WM_COMMAND, c.nID);
        // Arranged children need no scroll bars, so the client area is whole again.
        ::GetClientRect(m_pFrame->m_hWndMDIClient, &rectClient);
        const CRect rectA = RectInParent(pAlpha->m_hWnd);
        const CRect rectB = RectInParent(pBeta->m_hWnd);
        const CString strArrangement(c.pszArrangement);
        if (strArrangement == _T("stacked"))
        {
            EXPECT_EQ(rectA.left, rectB.left) << c.pszArrangement;
            EXPECT_EQ(rectA.Width(), rectClient.Width()) << c.pszArrangement;
            EXPECT_NE(rectA.top, rectB.top) << c.pszArrangement;
            EXPECT_FALSE(CRect().IntersectRect(&rectA, &rectB)) << c.pszArrangement;
        }
        else if (strArrangement == _T("side by side"))
        {
            EXPECT_EQ(rectA.top, rectB.top) << c.pszArrangement;
            EXPECT_EQ(rectA.Height(), rectClient.Height()) << c.pszArrangement;
            EXPECT_NE(rectA.left, rectB.left) << c.pszArrangement;
            EXPECT_FALSE(CRect().IntersectRect(&rectA, &rectB)) << c.pszArrangement;
        }
        else
        {
            // Same size, each one down and to the right of the one before.
            EXPECT_EQ(rectA.Size(), rectB.Size()) << c.pszArrangement;
            EXPECT_NE(rectA.left, rectB.left) << c.pszArrangement;
            EXPECT_NE(rectA.top, rectB.top) << c.pszArrangement;
            EXPECT_EQ(rectA.left - rectB.left > 0, rectA.top - rectB.top > 0) << c.pszArrangement;
            EXPECT_GT(rectA.Width(), 50) << c.pszArrangement;
        }
    }
}

TEST_F(MdiTest, MaximizedChildMakesTheNextShownChildMaximizedUntilRestored)
{
    CMdiTestChild* pAlpha = NewChild(_T("Alpha"));
    ASSERT_NE(pAlpha, nullptr);
    m_pFrame->MDIMaximize(pAlpha);
    EXPECT_TRUE(pAlpha->IsZoomed());
    BOOL bMaximized = FALSE;
    EXPECT_EQ(m_pFrame->MDIGetActive(&bMaximized), pAlpha);
    EXPECT_TRUE(bMaximized);

    // Created hidden, then shown by the framework: it follows the maximized active child.
    CMdiTestChild* pBeta = NewChild(_T("Beta"), 0);
    ASSERT_NE(pBeta, nullptr);
    EXPECT_FALSE(pBeta->IsWindowVisible());
    EXPECT_EQ(m_pFrame->MDIGetActive(), pAlpha);
    pBeta->ActivateFrame();
    EXPECT_TRUE(pBeta->IsWindowVisible());
    EXPECT_TRUE(pBeta->IsZoomed());
    EXPECT_EQ(m_pFrame->MDIGetActive(), pBeta);

    m_pFrame->MDIRestore(pBeta);
    EXPECT_FALSE(pBeta->IsZoomed());
    EXPECT_EQ(m_pFrame->MDIGetActive(&bMaximized), pBeta);
    EXPECT_FALSE(bMaximized);
}

TEST_F(MdiTest, CommandsReachTheActiveChildBeforeTheFrame)
{
    // Without a child, the frame handles its commands.
    m_pFrame->SendMessage(WM_COMMAND, kIdBothCmd);
    EXPECT_EQ(m_pFrame->m_nBothCommands, 1);

    CMdiTestChild* pAlpha = NewChild(_T("Alpha"));
    CMdiTestChild* pBeta = NewChild(_T("Beta"));
    ASSERT_NE(pAlpha, nullptr);
    ASSERT_NE(pBeta, nullptr);
    m_pFrame->MDIActivate(pAlpha);

    m_pFrame->SendMessage(WM_COMMAND, kIdBothCmd);
    m_pFrame->SendMessage(WM_COMMAND, kIdChildCmd);
    m_pFrame->SendMessage(WM_COMMAND, kIdFrameCmd);
    EXPECT_EQ(pAlpha->m_nBothCommands, 1);
    EXPECT_EQ(pAlpha->m_nChildCommands, 1);
    EXPECT_EQ(pBeta->m_nBothCommands + pBeta->m_nChildCommands, 0);
    EXPECT_EQ(m_pFrame->m_nBothCommands, 1);
    EXPECT_EQ(m_pFrame->m_nFrameCommands, 1);

    m_pFrame->MDIActivate(pBeta);
    m_pFrame->SendMessage(WM_COMMAND, kIdChildCmd);
    EXPECT_EQ(pBeta->m_nChildCommands, 1);
    EXPECT_EQ(pAlpha->m_nChildCommands, 1);
}

TEST_F(MdiTest, ActiveChildPutsItsMenuOnTheFrameAndTheLastOneGoingPutsTheFramesBack)
{
    CMenu childMenu;
    ASSERT_TRUE(childMenu.LoadMenu(kIdrChild));
    HMENU hMenuDefault = m_pFrame->m_hMenuDefault;
    ASSERT_NE(hMenuDefault, nullptr);
    EXPECT_EQ(::GetMenu(m_hWndFrame), hMenuDefault);

    CMdiTestChild* pSheet = NewChild(_T("Sheet"), 0);
    ASSERT_NE(pSheet, nullptr);
    pSheet->SetHandles(childMenu, nullptr);
    pSheet->ActivateFrame();
    EXPECT_EQ(::GetMenu(m_hWndFrame), childMenu.m_hMenu);
    // The window list moved to the child menu's Window popup.
    HMENU hChildWindowMenu = ::GetSubMenu(childMenu, 2);
    EXPECT_EQ(::GetMenuItemID(hChildWindowMenu, ::GetMenuItemCount(hChildWindowMenu) - 1), AFX_IDM_FIRST_MDICHILD);

    // A child with no menu of its own shows the frame's.
    CMdiTestChild* pPlain = NewChild(_T("Plain"));
    ASSERT_NE(pPlain, nullptr);
    EXPECT_EQ(::GetMenu(m_hWndFrame), hMenuDefault);
    pSheet->MDIActivate();
    EXPECT_EQ(::GetMenu(m_hWndFrame), childMenu.m_hMenu);

    // Closing the children: the survivor becomes active, then the frame's menu comes back.
    HWND hWndSheet = pSheet->m_hWnd;
    pSheet->SendMessage(WM_CLOSE);
    EXPECT_FALSE(::IsWindow(hWndSheet));
    EXPECT_EQ(m_pFrame->MDIGetActive(), pPlain);
    EXPECT_EQ(::GetMenu(m_hWndFrame), hMenuDefault);
    HWND hWndPlain = pPlain->m_hWnd;
    EXPECT_TRUE(pPlain->DestroyWindow());
    EXPECT_FALSE(::IsWindow(hWndPlain));
    EXPECT_EQ(m_pFrame->MDIGetActive(), nullptr);
    EXPECT_EQ(::GetMenu(m_hWndFrame), hMenuDefault);
    EXPECT_EQ(::GetMenuItemID(WindowPopup(), ::GetMenuItemCount(WindowPopup()) - 1),
        static_cast<UINT>(ID_WINDOW_ARRANGE));
}

TEST_F(MdiTest, TitlesNameTheActiveChildAndItsWindowNumber)
{
    EXPECT_EQ(MdiWindowText(m_hWndFrame), std::wstring(L"Mdi Test"));

    CMenu childMenu;
    ASSERT_TRUE(childMenu.LoadMenu(kIdrChild));
    CMDIChildWnd* pSheet = m_pFrame->CreateNewChild(RUNTIME_CLASS(CMdiTestChild), kIdrChild, childMenu);
    ASSERT_NE(pSheet, nullptr);
    EXPECT_EQ(m_pFrame->MDIGetActive(), pSheet);
    EXPECT_EQ(::GetMenu(m_hWndFrame), childMenu.m_hMenu);
    EXPECT_EQ(MdiWindowText(pSheet->m_hWnd), std::wstring(L"Sheet"));
    EXPECT_EQ(MdiWindowText(m_hWndFrame), FrameTitleWith(L"Sheet"));

    pSheet->m_nWindow = 2;
    pSheet->OnUpdateFrameTitle(TRUE);
    EXPECT_EQ(MdiWindowText(pSheet->m_hWnd), std::wstring(L"Sheet:2"));

    HWND hWndSheet = pSheet->m_hWnd;
    pSheet->DestroyWindow();
    EXPECT_FALSE(::IsWindow(hWndSheet));
    EXPECT_EQ(MdiWindowText(m_hWndFrame), std::wstring(L"Mdi Test"));
}

TEST_F(MdiTest, ActiveViewFollowsTheActiveChildAndTakesCommandsFirst)
{
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CMdiTestView);
    CMdiTestChild* pAlpha = NewChild(_T("Alpha"), 0, &context);
    ASSERT_NE(pAlpha, nullptr);
    pAlpha->InitialUpdateFrame(nullptr, TRUE);
    CMdiTestChild* pBeta = NewChild(_T("Beta"), 0, &context);
    ASSERT_NE(pBeta, nullptr);
    pBeta->InitialUpdateFrame(nullptr, TRUE);

    auto pViewAlpha = DYNAMIC_DOWNCAST(CMdiTestView, pAlpha->GetActiveView());
    auto pViewBeta = DYNAMIC_DOWNCAST(CMdiTestView, pBeta->GetActiveView());
    ASSERT_NE(pViewAlpha, nullptr);
    ASSERT_NE(pViewBeta, nullptr);
    EXPECT_EQ(pViewAlpha->GetParent(), pAlpha);
    EXPECT_EQ(m_pFrame->GetActiveFrame()->GetActiveView(), pViewBeta);

    m_pFrame->MDIActivate(pAlpha);
    EXPECT_EQ(m_pFrame->GetActiveFrame()->GetActiveView(), pViewAlpha);
    m_pFrame->SendMessage(WM_COMMAND, kIdViewCmd);
    EXPECT_EQ(pViewAlpha->m_nViewCommands, 1);
    EXPECT_EQ(pViewBeta->m_nViewCommands, 0);

    // The view fills the child's client area.
    CRect rectChildClient;
    pAlpha->GetClientRect(&rectChildClient);
    EXPECT_EQ(RectInParent(pViewAlpha->m_hWnd), rectChildClient);
}

// The full path through a document template: a new document, a second window on it, and closing.
class CMdiTestDoc : public CDocument
{
    DECLARE_DYNCREATE(CMdiTestDoc)
};
IMPLEMENT_DYNCREATE(CMdiTestDoc, CDocument)

TEST_F(MdiTest, NewWindowCommandOpensASecondNumberedWindowOnTheDocument)
{
    // The template's windows go into the main window.
    CWinApp app(_T("Mdi Test App"));
    app.m_pMainWnd = m_pFrame;

    auto pTemplate = new CMultiDocTemplate(kIdrChild, RUNTIME_CLASS(CMdiTestDoc), RUNTIME_CLASS(CMdiTestChild),
        RUNTIME_CLASS(CMdiTestView));
    pTemplate->LoadTemplate();
    CDocument* pDoc = pTemplate->OpenDocumentFile(nullptr);
    ASSERT_NE(pDoc, nullptr);
    CMDIChildWnd* pFirst = m_pFrame->MDIGetActive();
    ASSERT_NE(pFirst, nullptr);
    EXPECT_EQ(pFirst->GetActiveDocument(), pDoc);
    EXPECT_EQ(::GetMenu(m_hWndFrame), pTemplate->m_hMenuShared);

    m_pFrame->SendMessage(WM_COMMAND, ID_WINDOW_NEW);
    CMDIChildWnd* pSecond = m_pFrame->MDIGetActive();
    ASSERT_NE(pSecond, nullptr);
    EXPECT_NE(pSecond, pFirst);
    EXPECT_EQ(pSecond->GetActiveDocument(), pDoc);
    const CString strTitle = pDoc->GetTitle();
    EXPECT_EQ(MdiWindowText(pFirst->m_hWnd), std::wstring(strTitle) + L":1");
    EXPECT_EQ(MdiWindowText(pSecond->m_hWnd), std::wstring(strTitle) + L":2");
    // The frame names the document; the numbers are the children's.
    EXPECT_EQ(MdiWindowText(m_hWndFrame), FrameTitleWith(std::wstring(strTitle)));

    pTemplate->CloseAllDocuments(FALSE);
    EXPECT_EQ(m_pFrame->MDIGetActive(), nullptr);
    EXPECT_EQ(::GetMenu(m_hWndFrame), m_pFrame->m_hMenuDefault);
    delete pTemplate;
    // The main window's destruction would post a quit message to the test's thread.
    app.m_pMainWnd = nullptr;
}

// Mini frames

// Records what reaches the default procedure; system commands stop here so no menu or move loop starts.
class CMiniProbe : public CMiniFrameWnd
{
public:
    std::vector<WPARAM> m_ncActivates;
    int m_nSysCommands = 0;

    LRESULT DefWindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override
    {
        if (nMsg == WM_SYSCOMMAND)
        {
            ++m_nSysCommands;
            return 0;
        }
        if (nMsg == WM_NCACTIVATE)
            m_ncActivates.push_back(wParam);
        return CMiniFrameWnd::DefWindowProc(nMsg, wParam, lParam);
    }
};

class MiniFrameTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_pOwner = new CFrameWnd;
        ASSERT_TRUE(m_pOwner->Create(nullptr, _T("Owner")));
        m_hWndOwner = m_pOwner->m_hWnd;
    }

    void TearDown() override
    {
        for (HWND hWnd : m_miniFrames)
        {
            if (::IsWindow(hWnd))
                ::DestroyWindow(hWnd);
        }
        if (::IsWindow(m_hWndOwner))
            ::DestroyWindow(m_hWndOwner);
    }

    CMiniProbe* NewMiniFrame(DWORD dwMiniStyle, const RECT& rect = CRect(100, 100, 300, 250))
    {
        auto pMini = new CMiniProbe;
        if (!pMini->Create(nullptr, _T("Palette"), WS_POPUP | WS_CAPTION | WS_SYSMENU | dwMiniStyle, rect, m_pOwner))
            return nullptr;
        m_miniFrames.push_back(pMini->m_hWnd);
        return pMini;
    }

    CFrameWnd* m_pOwner = nullptr;
    HWND m_hWndOwner = nullptr;
    std::vector<HWND> m_miniFrames;
};

TEST_F(MiniFrameTest, SmallCaptionOwnedPopupWhoseBordersMatchCalcWindowRect)
{
    const DWORD styles[] = {0, MFS_THICKFRAME, MFS_4THICKFRAME, MFS_MOVEFRAME | MFS_THICKFRAME};
    for (DWORD dwMiniStyle : styles)
    {
        CMiniProbe* pMini = NewMiniFrame(dwMiniStyle);
        ASSERT_NE(pMini, nullptr);
        EXPECT_TRUE(pMini->GetExStyle() & WS_EX_TOOLWINDOW) << dwMiniStyle;
        EXPECT_EQ(::GetWindow(pMini->m_hWnd, GW_OWNER), m_hWndOwner) << dwMiniStyle;
        EXPECT_EQ((pMini->GetStyle() & WS_THICKFRAME) != 0, (dwMiniStyle & (MFS_THICKFRAME | MFS_4THICKFRAME)) != 0)
            << dwMiniStyle;
        EXPECT_EQ(pMini->GetStyle() & dwMiniStyle, dwMiniStyle);

        CRect rectWindow;
        pMini->GetWindowRect(&rectWindow);
        CRect rect;
        pMini->GetClientRect(&rect);
        pMini->ClientToScreen(&rect);
        pMini->CalcWindowRect(&rect);
        EXPECT_EQ(rect, rectWindow) << dwMiniStyle;
    }
}

TEST_F(MiniFrameTest, HitTestsFollowTheFrameStyles)
{
    const CRect rect(100, 100, 300, 250);
    struct Case
    {
        DWORD dwMiniStyle;
        LRESULT nTopLeftCorner;
        LRESULT nLeftEdge;
        LRESULT nBottomRightCorner;
    };
    const Case cases[] = {
        {MFS_THICKFRAME, HTTOPLEFT, HTLEFT, HTBOTTOMRIGHT},
        {MFS_4THICKFRAME, HTLEFT, HTLEFT, HTRIGHT},
        {MFS_THICKFRAME | MFS_MOVEFRAME, HTCAPTION, HTCAPTION, HTCAPTION},
    };
    for (const Case& c : cases)
    {
        CMiniProbe* pMini = NewMiniFrame(c.dwMiniStyle, rect);
        ASSERT_NE(pMini, nullptr);
        CRect rectWindow;
        pMini->GetWindowRect(&rectWindow);
        auto hitTest = [pMini](int x, int y) { return pMini->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(x, y)); };
        EXPECT_EQ(hitTest(rectWindow.left + 1, rectWindow.top + 1), c.nTopLeftCorner) << c.dwMiniStyle;
        EXPECT_EQ(hitTest(rectWindow.left + 1, rectWindow.CenterPoint().y), c.nLeftEdge) << c.dwMiniStyle;
        EXPECT_EQ(hitTest(rectWindow.right - 2, rectWindow.bottom - 2), c.nBottomRightCorner) << c.dwMiniStyle;
        // The client area stays the client whatever the style.
        EXPECT_EQ(hitTest(rectWindow.CenterPoint().x, rectWindow.CenterPoint().y), HTCLIENT) << c.dwMiniStyle;
    }
}

TEST_F(MiniFrameTest, SyncActiveCaptionFollowsTheOwnersFloatStatusOnly)
{
    CMiniProbe* pSync = NewMiniFrame(MFS_SYNCACTIVE);
    CMiniProbe* pPlain = NewMiniFrame(0);
    ASSERT_NE(pSync, nullptr);
    ASSERT_NE(pPlain, nullptr);
    EXPECT_EQ(pSync->SendMessage(WM_FLOATSTATUS, FS_SYNCACTIVE), 1);
    EXPECT_EQ(pPlain->SendMessage(WM_FLOATSTATUS, FS_SYNCACTIVE), 0);

    // The owner's activation draws the caption, and the style survives it.
    pSync->m_ncActivates.clear();
    pSync->SendMessage(WM_FLOATSTATUS, FS_ACTIVATE);
    pSync->SendMessage(WM_FLOATSTATUS, FS_DEACTIVATE);
    EXPECT_EQ(pSync->m_ncActivates, (std::vector<WPARAM>{TRUE, FALSE}));
    EXPECT_TRUE(pSync->GetStyle() & MFS_SYNCACTIVE);

    // Its own activation changes leave the caption alone; a plain mini frame draws them.
    pSync->m_ncActivates.clear();
    EXPECT_TRUE(pSync->SendMessage(WM_NCACTIVATE, FALSE));
    EXPECT_TRUE(pSync->m_ncActivates.empty());
    pPlain->m_ncActivates.clear();
    pPlain->SendMessage(WM_NCACTIVATE, FALSE);
    EXPECT_EQ(pPlain->m_ncActivates, (std::vector<WPARAM>{FALSE}));
    pPlain->m_ncActivates.clear();
    pPlain->SendMessage(WM_FLOATSTATUS, FS_ACTIVATE);
    EXPECT_TRUE(pPlain->m_ncActivates.empty());

    // The owner tells its popups as it is enabled and disabled.
    m_pOwner->EnableWindow(FALSE);
    EXPECT_FALSE(pSync->IsWindowEnabled());
    EXPECT_FALSE(pPlain->IsWindowEnabled());
    m_pOwner->EnableWindow(TRUE);
    EXPECT_TRUE(pSync->IsWindowEnabled());
    EXPECT_TRUE(pPlain->IsWindowEnabled());
}

TEST_F(MiniFrameTest, HideAndShowStatusBringBackOnlyWhatItHid)
{
    CMiniProbe* pShown = NewMiniFrame(0);
    CMiniProbe* pClosed = NewMiniFrame(0);
    ASSERT_NE(pShown, nullptr);
    ASSERT_NE(pClosed, nullptr);
    pShown->ShowWindow(SW_SHOWNOACTIVATE);

    for (CMiniProbe* pMini : {pShown, pClosed})
        pMini->SendMessage(WM_FLOATSTATUS, FS_HIDE);
    EXPECT_FALSE(pShown->IsWindowVisible());
    for (CMiniProbe* pMini : {pShown, pClosed})
        pMini->SendMessage(WM_FLOATSTATUS, FS_SHOW);
    EXPECT_TRUE(pShown->IsWindowVisible());
    EXPECT_FALSE(pClosed->IsWindowVisible());
}

TEST_F(MiniFrameTest, BlockSysMenuStopsTheSystemMenuCommandsOnly)
{
    CMiniProbe* pBlocked = NewMiniFrame(MFS_BLOCKSYSMENU);
    CMiniProbe* pPlain = NewMiniFrame(0);
    ASSERT_NE(pBlocked, nullptr);
    ASSERT_NE(pPlain, nullptr);
    struct Case
    {
        UINT nID;
        LPARAM lParam;
        bool bBlocked;
    };
    const Case cases[] = {
        {SC_KEYMENU, _T(' '), true},
        {SC_KEYMENU, 0, true},
        {SC_MOUSEMENU, 0, true},
        {SC_KEYMENU, _T('x'), false},
        {SC_CLOSE, 0, false},
    };
    for (const Case& c : cases)
    {
        pBlocked->m_nSysCommands = 0;
        pPlain->m_nSysCommands = 0;
        pBlocked->SendMessage(WM_SYSCOMMAND, c.nID, c.lParam);
        pPlain->SendMessage(WM_SYSCOMMAND, c.nID, c.lParam);
        EXPECT_EQ(pBlocked->m_nSysCommands, c.bBlocked ? 0 : 1) << c.nID << " " << c.lParam;
        EXPECT_EQ(pPlain->m_nSysCommands, 1) << c.nID << " " << c.lParam;
    }
}
}

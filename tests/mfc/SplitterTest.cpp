#include "mfc/mfc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
constexpr COLORREF kTestBarColor = RGB(255, 0, 0);

// A view pane that records what the splitter asks of it.
class CSplitterTestView : public CView
{
    DECLARE_DYNCREATE(CSplitterTestView)
public:
    std::vector<UINT> m_scrollCodes;
    std::vector<CSize> m_scrollBys;
    int m_nInitialUpdates = 0;

    void OnDraw(CDC*) override {}
    void OnInitialUpdate() override { ++m_nInitialUpdates; }
    BOOL OnScroll(UINT nScrollCode, UINT, BOOL bDoScroll) override
    {
        if (bDoScroll)
            m_scrollCodes.push_back(nScrollCode);
        return TRUE;
    }
    BOOL OnScrollBy(CSize sizeScroll, BOOL bDoScroll) override
    {
        if (bDoScroll)
            m_scrollBys.push_back(sizeScroll);
        return TRUE;
    }
};
IMPLEMENT_DYNCREATE(CSplitterTestView, CView)

// A pane that is a plain window: it only gets the focus and window messages.
class CSplitterTestPane : public CWnd
{
    DECLARE_DYNCREATE(CSplitterTestPane)
public:
    std::vector<UINT> m_hscrollCodes;

protected:
    afx_msg void OnHScroll(UINT nSBCode, UINT, CScrollBar*) { m_hscrollCodes.push_back(nSBCode); }
    void PostNcDestroy() override { delete this; }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CSplitterTestPane, CWnd)

BEGIN_MESSAGE_MAP(CSplitterTestPane, CWnd)
    ON_WM_HSCROLL()
END_MESSAGE_MAP()

class CProbeSplitter : public CSplitterWnd
{
public:
    using CSplitterWnd::HitTest;

    struct DrawCall
    {
        ESplitType nType;
        CRect rect;
    };
    std::vector<DrawCall> m_draws;
    BOOL m_bPaintBarsInTestColor = FALSE;

    void OnDrawSplitter(CDC* pDC, ESplitType nType, const CRect& rect) override
    {
        if (pDC != nullptr)
            m_draws.push_back({nType, rect});
        if (pDC != nullptr && nType == splitBar && m_bPaintBarsInTestColor)
            pDC->FillSolidRect(&rect, kTestBarColor);
        else
            CSplitterWnd::OnDrawSplitter(pDC, nType, rect);
    }
};

enum class Layout
{
    staticViews,   // 2x2 of views
    staticPanes,   // 2x2 of plain windows with shared scroll bars
    dynamic        // up to 2x2 of views, one at first
};

class CSplitterTestFrame : public CFrameWnd
{
public:
    explicit CSplitterTestFrame(Layout layout) : m_layout(layout) {}

    CProbeSplitter m_wndSplitter;
    Layout m_layout;

protected:
    BOOL OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext) override
    {
        switch (m_layout)
        {
        case Layout::staticViews:
        case Layout::staticPanes:
        {
            const BOOL bViews = m_layout == Layout::staticViews;
            const DWORD dwStyle = WS_CHILD | WS_VISIBLE | (bViews ? 0 : WS_HSCROLL | WS_VSCROLL);
            if (!m_wndSplitter.CreateStatic(this, 2, 2, dwStyle))
                return FALSE;
            CRuntimeClass* pClass = bViews ? RUNTIME_CLASS(CSplitterTestView) : RUNTIME_CLASS(CSplitterTestPane);
            for (int row = 0; row < 2; ++row)
            {
                for (int col = 0; col < 2; ++col)
                {
                    if (!m_wndSplitter.CreateView(row, col, pClass, CSize(150, 100), pContext))
                        return FALSE;
                }
            }
            return TRUE;
        }
        case Layout::dynamic:
        {
            CCreateContext context;
            context.m_pNewViewClass = RUNTIME_CLASS(CSplitterTestView);
            context.m_pCurrentFrame = this;
            return m_wndSplitter.Create(this, 2, 2, CSize(30, 30), &context);
        }
        }
        return FALSE;
    }
};

class SplitterTest : public testing::Test
{
protected:
    void TearDown() override
    {
        if (::IsWindow(m_hWndFrame))
            ::DestroyWindow(m_hWndFrame);
        AfxDeleteTempMaps();
    }

    void CreateFrame(Layout layout)
    {
        m_pFrame = new CSplitterTestFrame(layout);
        ASSERT_TRUE(m_pFrame->Create(nullptr, _T("Splitter"), WS_OVERLAPPEDWINDOW, CRect(0, 0, 480, 360)));
        m_hWndFrame = m_pFrame->m_hWnd;
        m_pFrame->ShowWindow(SW_SHOW);
        m_pFrame->RecalcLayout();
        m_pFrame->UpdateWindow();
        Pump();
    }

    CProbeSplitter& Splitter() { return m_pFrame->m_wndSplitter; }

    // A pane's place in the splitter's client area.
    CRect PaneRect(int row, int col)
    {
        CWnd* pPane = Splitter().GetPane(row, col);
        CRect rect;
        if (pPane != nullptr)
        {
            pPane->GetWindowRect(&rect);
            Splitter().ScreenToClient(&rect);
        }
        return rect;
    }
    CRect ChildRect(UINT nID)
    {
        CRect rect;
        HWND hWnd = ::GetDlgItem(Splitter().m_hWnd, static_cast<int>(nID));
        ::GetWindowRect(hWnd, &rect);
        Splitter().ScreenToClient(&rect);
        return rect;
    }
    int ColumnSize(int col) const
    {
        int cx = 0, cxMin = 0;
        m_pFrame->m_wndSplitter.GetColumnInfo(col, cx, cxMin);
        return cx;
    }
    int RowSize(int row) const
    {
        int cy = 0, cyMin = 0;
        m_pFrame->m_wndSplitter.GetRowInfo(row, cy, cyMin);
        return cy;
    }

    static void Pump()
    {
        MSG msg;
        while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
        {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
    }

    void PostMouse(UINT message, CPoint pt)
    {
        Splitter().PostMessage(message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    }

    CSplitterTestFrame* m_pFrame = nullptr;
    HWND m_hWndFrame = nullptr;
};

TEST_F(SplitterTest, StaticPanesHaveRowColumnIdsAndNoBorderOfTheirOwn)
{
    CreateFrame(Layout::staticViews);
    CProbeSplitter& splitter = Splitter();
    EXPECT_EQ(splitter.GetDlgCtrlID(), AFX_IDW_PANE_FIRST);
    EXPECT_EQ(splitter.GetRowCount(), 2);
    EXPECT_EQ(splitter.GetColumnCount(), 2);
    for (int row = 0; row < 2; ++row)
    {
        for (int col = 0; col < 2; ++col)
        {
            CWnd* pPane = splitter.GetPane(row, col);
            ASSERT_NE(pPane, nullptr);
            EXPECT_EQ(pPane->GetDlgCtrlID(), AFX_IDW_PANE_FIRST + row * 16 + col);
            EXPECT_EQ(splitter.IdFromRowCol(row, col), AFX_IDW_PANE_FIRST + row * 16 + col);
            EXPECT_TRUE(pPane->IsKindOf(RUNTIME_CLASS(CSplitterTestView)));
            EXPECT_EQ(pPane->GetStyle() & (WS_CHILD | WS_VISIBLE | WS_BORDER), DWORD(WS_CHILD | WS_VISIBLE));
            int nRow = -1, nCol = -1;
            EXPECT_TRUE(splitter.IsChildPane(pPane, &nRow, &nCol));
            EXPECT_EQ(nRow, row);
            EXPECT_EQ(nCol, col);
            // Created without a context, each view had its first update at once.
            EXPECT_EQ(static_cast<CSplitterTestView*>(pPane)->m_nInitialUpdates, 1);
        }
    }
    // The frame itself is no pane; neither is the splitter.
    int nRow = 0, nCol = 0;
    EXPECT_FALSE(splitter.IsChildPane(m_pFrame, &nRow, &nCol));
    EXPECT_EQ(nRow, -1);
    EXPECT_EQ(nCol, -1);
    // The splitter fills the frame's client area.
    CRect rectFrame, rectSplitter;
    m_pFrame->GetClientRect(&rectFrame);
    splitter.GetClientRect(&rectSplitter);
    EXPECT_EQ(rectSplitter.Size(), rectFrame.Size());
}

TEST_F(SplitterTest, RecalcLayoutPlacesPanesByIdealSizesAndCollapsesWhatDoesNotFit)
{
    CreateFrame(Layout::staticViews);
    CProbeSplitter& splitter = Splitter();
    CRect rectClient;
    splitter.GetClientRect(&rectClient);
    const int nBorder = splitter.m_cxBorder;
    const int nGap = splitter.m_cxSplitterGap;
    const int cxInside = rectClient.Width() - 2 * nBorder;
    const int cyInside = rectClient.Height() - 2 * splitter.m_cyBorder;

    struct Case
    {
        int cxIdeal, cxMin, cyIdeal, cyMin;
        int cxFirst, cyFirst;  // expected; -1: all the room there is
    };
    const Case cases[] = {
        {120, 10, 90, 10, 120, 90},
        {60, 0, 200, 50, 60, 200},
        {5, 10, 90, 10, 0, 90},     // below its minimum, the first column collapses
        {2000, 10, 90, 10, -1, 90}, // wider than the splitter: the second column gets nothing
    };
    for (const Case& c : cases)
    {
        splitter.SetColumnInfo(0, c.cxIdeal, c.cxMin);
        splitter.SetRowInfo(0, c.cyIdeal, c.cyMin);
        splitter.RecalcLayout();

        const int cxFirst = c.cxFirst < 0 ? cxInside : c.cxFirst;
        const int cxSecond = std::max(cxInside - cxFirst - nGap, 0);
        const int cySecond = cyInside - c.cyFirst - splitter.m_cySplitterGap;
        EXPECT_EQ(ColumnSize(0), cxFirst) << c.cxIdeal;
        EXPECT_EQ(ColumnSize(1), cxSecond) << c.cxIdeal;
        EXPECT_EQ(RowSize(0), c.cyFirst) << c.cxIdeal;
        EXPECT_EQ(RowSize(1), cySecond) << c.cxIdeal;
        int cxCur = 0, cxMin = 0;
        splitter.GetColumnInfo(0, cxCur, cxMin);
        EXPECT_EQ(cxMin, c.cxMin);

        EXPECT_EQ(PaneRect(0, 0), CRect(nBorder, nBorder, nBorder + cxFirst, nBorder + c.cyFirst)) << c.cxIdeal;
        if (cxSecond > 0)
        {
            const int x = nBorder + cxFirst + nGap;
            const int y = nBorder + c.cyFirst + splitter.m_cySplitterGap;
            EXPECT_EQ(PaneRect(1, 1), CRect(x, y, x + cxSecond, y + cySecond)) << c.cxIdeal;
        }
        else
            EXPECT_EQ(PaneRect(1, 1).Width(), 0) << c.cxIdeal;
    }
}

TEST_F(SplitterTest, SharedScrollBarsRunAlongTheEdgesAndScrollTheirColumn)
{
    CreateFrame(Layout::staticPanes);
    CProbeSplitter& splitter = Splitter();
    EXPECT_EQ(splitter.GetScrollStyle(), DWORD(WS_HSCROLL | WS_VSCROLL));
    EXPECT_FALSE(splitter.GetStyle() & (WS_HSCROLL | WS_VSCROLL));
    splitter.SetColumnInfo(0, 140, 10);
    splitter.SetRowInfo(0, 100, 10);
    splitter.RecalcLayout();

    // Under each column its horizontal bar, right of each row its vertical one, and the size box.
    for (int col = 0; col < 2; ++col)
    {
        const CRect rectPane = PaneRect(0, col);
        const CRect rectBar = ChildRect(AFX_IDW_HSCROLL_FIRST + col);
        EXPECT_EQ(rectBar.left, rectPane.left);
        EXPECT_EQ(rectBar.right, rectPane.right);
        EXPECT_EQ(rectBar.top, PaneRect(1, col).bottom);
        EXPECT_EQ(rectBar.Height(), ::GetSystemMetrics(SM_CYHSCROLL));
    }
    for (int row = 0; row < 2; ++row)
    {
        const CRect rectBar = ChildRect(AFX_IDW_VSCROLL_FIRST + row);
        EXPECT_EQ(rectBar.top, PaneRect(row, 0).top);
        EXPECT_EQ(rectBar.bottom, PaneRect(row, 0).bottom);
        EXPECT_EQ(rectBar.left, PaneRect(row, 1).right);
    }
    EXPECT_NE(::GetDlgItem(splitter.m_hWnd, AFX_IDW_SIZE_BOX), nullptr);

    // A bar's scroll reaches every pane of its column, and only those.
    HWND hWndBar = ::GetDlgItem(splitter.m_hWnd, AFX_IDW_HSCROLL_FIRST + 1);
    splitter.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), reinterpret_cast<LPARAM>(hWndBar));
    for (int row = 0; row < 2; ++row)
    {
        EXPECT_EQ(static_cast<CSplitterTestPane*>(splitter.GetPane(row, 1))->m_hscrollCodes,
            std::vector<UINT>{SB_LINEDOWN});
        EXPECT_TRUE(static_cast<CSplitterTestPane*>(splitter.GetPane(row, 0))->m_hscrollCodes.empty());
    }

    // Without the style the bars hide and the panes take their room.
    splitter.SetScrollStyle(0);
    splitter.RecalcLayout();
    EXPECT_FALSE(::IsWindowVisible(hWndBar));
    CRect rectClient;
    splitter.GetClientRect(&rectClient);
    EXPECT_EQ(PaneRect(1, 1).right, rectClient.right - splitter.m_cxBorder);
    EXPECT_EQ(PaneRect(1, 1).bottom, rectClient.bottom - splitter.m_cyBorder);
}

TEST_F(SplitterTest, ViewPanesAreScrolledThroughOnScroll)
{
    CreateFrame(Layout::staticViews);
    CProbeSplitter& splitter = Splitter();
    splitter.SetScrollStyle(WS_VSCROLL);
    splitter.RecalcLayout();
    HWND hWndBar = ::GetDlgItem(splitter.m_hWnd, AFX_IDW_VSCROLL_FIRST + 1);
    ASSERT_NE(hWndBar, nullptr);
    splitter.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_PAGEUP, 0), reinterpret_cast<LPARAM>(hWndBar));
    auto pView = [&](int row, int col) { return static_cast<CSplitterTestView*>(splitter.GetPane(row, col)); };
    for (int col = 0; col < 2; ++col)
    {
        EXPECT_EQ(pView(1, col)->m_scrollCodes, std::vector<UINT>{MAKEWORD(0xFF, SB_PAGEUP)});
        EXPECT_TRUE(pView(0, col)->m_scrollCodes.empty());
    }

    // Scrolling one view by an amount moves its row along vertically and its column horizontally.
    EXPECT_TRUE(splitter.DoScrollBy(pView(0, 0), CSize(5, 7)));
    EXPECT_EQ(pView(0, 0)->m_scrollBys, std::vector<CSize>{CSize(5, 7)});
    EXPECT_EQ(pView(0, 1)->m_scrollBys, std::vector<CSize>{CSize(0, 7)});
    EXPECT_EQ(pView(1, 0)->m_scrollBys, std::vector<CSize>{CSize(5, 0)});
    EXPECT_TRUE(pView(1, 1)->m_scrollBys.empty());
}

TEST_F(SplitterTest, ActivateNextCyclesThroughThePanesBothWays)
{
    CreateFrame(Layout::staticViews);
    CProbeSplitter& splitter = Splitter();
    EXPECT_TRUE(splitter.CanActivateNext());
    splitter.SetActivePane(0, 0);
    ASSERT_EQ(m_pFrame->GetActiveView(), splitter.GetPane(0, 0));

    auto ActivePane = [&] {
        int row = -1, col = -1;
        splitter.GetActivePane(&row, &col);
        return CPoint(col, row);
    };
    const CPoint forward[] = {CPoint(1, 0), CPoint(0, 1), CPoint(1, 1), CPoint(0, 0)};
    for (const CPoint& expected : forward)
    {
        splitter.ActivateNext();
        EXPECT_EQ(ActivePane(), expected);
    }
    const CPoint backward[] = {CPoint(1, 1), CPoint(0, 1), CPoint(1, 0), CPoint(0, 0)};
    for (const CPoint& expected : backward)
    {
        splitter.ActivateNext(TRUE);
        EXPECT_EQ(ActivePane(), expected);
    }
    EXPECT_EQ(m_pFrame->GetActiveView(), splitter.GetPane(0, 0));

    // The pane commands, as sent to the splitter, do the same.
    splitter.SendMessage(WM_COMMAND, ID_NEXT_PANE);
    EXPECT_EQ(ActivePane(), CPoint(1, 0));
    splitter.SendMessage(WM_COMMAND, ID_PREV_PANE);
    splitter.SendMessage(WM_COMMAND, ID_PREV_PANE);
    EXPECT_EQ(ActivePane(), CPoint(1, 1));
    EXPECT_EQ(m_pFrame->GetActiveView(), splitter.GetPane(1, 1));

    // From the frame's menu or accelerator they reach the splitter through the active view.
    m_pFrame->SendMessage(WM_COMMAND, ID_NEXT_PANE);
    EXPECT_EQ(ActivePane(), CPoint(0, 0));
    CCmdUI state;
    state.m_nID = ID_PREV_PANE;
    EXPECT_TRUE(m_pFrame->OnCmdMsg(ID_PREV_PANE, CN_UPDATE_COMMAND_UI, &state, nullptr));
}

TEST_F(SplitterTest, DraggingABarChangesTheSizesAndEscapeCancels)
{
    CreateFrame(Layout::staticViews);
    CProbeSplitter& splitter = Splitter();
    splitter.SetColumnInfo(0, 150, 10);
    splitter.SetRowInfo(0, 100, 10);
    splitter.RecalcLayout();
    // The middle of each bar.
    const int xBar = splitter.m_cxBorder + 150 + splitter.m_cxSplitterGap / 2;
    const int yBar = splitter.m_cyBorder + 100 + splitter.m_cySplitterGap / 2;

    struct Case
    {
        CPoint ptDown;
        CSize sizeMove;
        int cxExpected, cyExpected;
    };
    const Case cases[] = {
        {CPoint(xBar, 40), CSize(40, 0), 190, 100},         // the vertical bar
        {CPoint(40, yBar), CSize(0, -30), 190, 70},         // the horizontal bar
        {CPoint(xBar + 40, yBar - 30), CSize(-60, 25), 130, 95}, // where they cross
    };
    for (const Case& c : cases)
    {
        PostMouse(WM_LBUTTONDOWN, c.ptDown);
        Pump();
        EXPECT_TRUE(splitter.IsTracking());
        EXPECT_EQ(::GetCapture(), splitter.m_hWnd);
        PostMouse(WM_MOUSEMOVE, c.ptDown + CSize(c.sizeMove.cx / 2, c.sizeMove.cy / 2));
        PostMouse(WM_MOUSEMOVE, c.ptDown + c.sizeMove);
        PostMouse(WM_LBUTTONUP, c.ptDown + c.sizeMove);
        Pump();
        EXPECT_FALSE(splitter.IsTracking());
        EXPECT_EQ(ColumnSize(0), c.cxExpected);
        EXPECT_EQ(RowSize(0), c.cyExpected);
        EXPECT_EQ(PaneRect(0, 0).Width(), c.cxExpected);
        EXPECT_EQ(PaneRect(0, 0).Height(), c.cyExpected);
    }

    // Escape ends the drag and leaves the sizes as they were.
    const CPoint ptDown(splitter.m_cxBorder + 130 + splitter.m_cxSplitterGap / 2, 40);
    PostMouse(WM_LBUTTONDOWN, ptDown);
    PostMouse(WM_MOUSEMOVE, ptDown + CSize(50, 0));
    Pump();
    ASSERT_TRUE(splitter.IsTracking());
    splitter.SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_FALSE(splitter.IsTracking());
    EXPECT_NE(::GetCapture(), splitter.m_hWnd);
    PostMouse(WM_LBUTTONUP, ptDown + CSize(50, 0));
    Pump();
    EXPECT_EQ(ColumnSize(0), 130);
}

TEST_F(SplitterTest, HitTestFindsBarsAndTheirCrossing)
{
    CreateFrame(Layout::staticViews);
    CProbeSplitter& splitter = Splitter();
    splitter.SetColumnInfo(0, 150, 10);
    splitter.SetRowInfo(0, 100, 10);
    splitter.RecalcLayout();
    const int xGap = splitter.m_cxBorder + 150;
    const int yGap = splitter.m_cyBorder + 100;
    struct Case
    {
        CPoint pt;
        int nExpected;
    };
    const Case cases[] = {
        {CPoint(xGap, 20), CSplitterWnd::hSplitterBar1},
        {CPoint(xGap + splitter.m_cxSplitterGap - 1, 200), CSplitterWnd::hSplitterBar1},
        {CPoint(30, yGap + 3), CSplitterWnd::vSplitterBar1},
        {CPoint(xGap + 3, yGap + 3), CSplitterWnd::splitterIntersection1},
        {CPoint(xGap - 1, 20), CSplitterWnd::noHit},
        {CPoint(xGap + splitter.m_cxSplitterGap, 20), CSplitterWnd::noHit},
    };
    for (const Case& c : cases)
        EXPECT_EQ(splitter.HitTest(c.pt), c.nExpected) << c.pt.x << "," << c.pt.y;
}

TEST_F(SplitterTest, OnDrawSplitterUsesTheSystemThreeDColours)
{
    CreateFrame(Layout::staticViews);
    CClientDC dcScreen(nullptr);
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(&dcScreen));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&dcScreen, 40, 40));
    CBitmap* pOldBitmap = dc.SelectObject(&bitmap);

    const COLORREF clrPaper = RGB(1, 2, 3);
    struct Case
    {
        CSplitterWnd::ESplitType nType;
        CRect rect;
        CPoint pt;
        COLORREF clrExpected;
    };
    const Case cases[] = {
        {CSplitterWnd::splitBar, CRect(10, 0, 17, 40), CPoint(13, 20), ::GetSysColor(COLOR_3DFACE)},
        {CSplitterWnd::splitBar, CRect(10, 0, 17, 40), CPoint(17, 20), clrPaper},
        {CSplitterWnd::splitBorder, CRect(0, 0, 30, 30), CPoint(0, 10), ::GetSysColor(COLOR_3DSHADOW)},
        {CSplitterWnd::splitBorder, CRect(0, 0, 30, 30), CPoint(29, 10), ::GetSysColor(COLOR_3DHILIGHT)},
        {CSplitterWnd::splitBorder, CRect(0, 0, 30, 30), CPoint(10, 10), clrPaper},
        {CSplitterWnd::splitBox, CRect(0, 0, 20, 8), CPoint(10, 4), ::GetSysColor(COLOR_3DFACE)},
    };
    for (const Case& c : cases)
    {
        dc.FillSolidRect(0, 0, 40, 40, clrPaper);
        Splitter().CSplitterWnd::OnDrawSplitter(&dc, c.nType, c.rect);
        EXPECT_EQ(dc.GetPixel(c.pt), c.clrExpected) << c.nType << " at " << c.pt.x << "," << c.pt.y;
    }
    dc.SelectObject(pOldBitmap);
}

TEST_F(SplitterTest, PaintingDrawsTheBarsThroughOnDrawSplitter)
{
    CreateFrame(Layout::staticViews);
    CProbeSplitter& splitter = Splitter();
    splitter.SetColumnInfo(0, 150, 10);
    splitter.RecalcLayout();
    splitter.m_bPaintBarsInTestColor = TRUE;
    splitter.m_draws.clear();
    splitter.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);

    CRect rectClient;
    splitter.GetClientRect(&rectClient);
    const int xBar = splitter.m_cxBorder + 150;
    CRect rectBorder = PaneRect(1, 1);
    rectBorder.InflateRect(splitter.m_cxBorder, splitter.m_cyBorder);
    bool bVerticalBarDrawn = false;
    bool bBorderDrawn = false;
    for (const auto& draw : splitter.m_draws)
    {
        if (draw.nType == CSplitterWnd::splitBar &&
            draw.rect == CRect(xBar, 0, xBar + splitter.m_cxSplitter, rectClient.bottom))
            bVerticalBarDrawn = true;
        if (draw.nType == CSplitterWnd::splitBorder && draw.rect == rectBorder)
            bBorderDrawn = true;
    }
    EXPECT_TRUE(bVerticalBarDrawn);
    EXPECT_TRUE(bBorderDrawn);

    // On screen: the bar's middle shows what OnDrawSplitter painted, the pane borders its edges.
    CClientDC dc(&splitter);
    EXPECT_EQ(dc.GetPixel(xBar + splitter.m_cxSplitter / 2, 50), kTestBarColor);
    EXPECT_EQ(dc.GetPixel(xBar + 1, 50), ::GetSysColor(COLOR_3DHILIGHT));
}

TEST_F(SplitterTest, DynamicSplitterSplitsAndJoinsRows)
{
    CreateFrame(Layout::dynamic);
    CProbeSplitter& splitter = Splitter();
    EXPECT_EQ(splitter.GetRowCount(), 1);
    EXPECT_EQ(splitter.GetColumnCount(), 1);
    EXPECT_EQ(splitter.GetMaxRows(), 2);
    EXPECT_TRUE(splitter.GetStyle() & SPLS_DYNAMIC_SPLIT);
    CWnd* pFirst = splitter.GetPane(0, 0);
    ASSERT_NE(pFirst, nullptr);
    EXPECT_TRUE(pFirst->IsKindOf(RUNTIME_CLASS(CSplitterTestView)));
    EXPECT_EQ(splitter.GetPane(1, 0), nullptr);
    splitter.SetActivePane(0, 0);

    // Too close to the top for the first row's minimum: nothing happens.
    EXPECT_FALSE(splitter.SplitRow(splitter.m_cyBorder + 10));
    EXPECT_EQ(splitter.GetRowCount(), 1);

    ASSERT_TRUE(splitter.SplitRow(splitter.m_cyBorder + 100));
    EXPECT_EQ(splitter.GetRowCount(), 2);
    EXPECT_EQ(RowSize(0), 100);
    CWnd* pSecond = splitter.GetPane(1, 0);
    ASSERT_NE(pSecond, nullptr);
    EXPECT_TRUE(pSecond->IsKindOf(RUNTIME_CLASS(CSplitterTestView)));
    EXPECT_EQ(pSecond->GetDlgCtrlID(), AFX_IDW_PANE_FIRST + 16);
    EXPECT_EQ(static_cast<CSplitterTestView*>(pSecond)->m_nInitialUpdates, 1);
    EXPECT_EQ(PaneRect(1, 0).top, splitter.m_cyBorder + 100 + splitter.m_cySplitterGap);
    HWND hWndBar = ::GetDlgItem(splitter.m_hWnd, AFX_IDW_VSCROLL_FIRST + 1);
    EXPECT_NE(hWndBar, nullptr);
    EXPECT_FALSE(splitter.SplitRow(splitter.m_cyBorder + 50));  // no third row

    // Deleting the active row leaves the other one, renumbered, active.
    const HWND hWndFirstBar = ::GetDlgItem(splitter.m_hWnd, AFX_IDW_VSCROLL_FIRST);
    const HWND hWndFirst = pFirst->m_hWnd;
    const HWND hWndSecond = pSecond->m_hWnd;
    splitter.DeleteRow(0);
    EXPECT_EQ(splitter.GetRowCount(), 1);
    EXPECT_FALSE(::IsWindow(hWndFirst));
    // The deleted row's scroll bar goes; the other one moves up with its row.
    EXPECT_FALSE(::IsWindow(hWndFirstBar));
    EXPECT_EQ(::GetDlgCtrlID(hWndBar), AFX_IDW_VSCROLL_FIRST);
    EXPECT_EQ(::GetDlgItem(splitter.m_hWnd, AFX_IDW_VSCROLL_FIRST + 1), nullptr);
    EXPECT_EQ(AfxGetSafeHwnd(splitter.GetPane(0, 0)), hWndSecond);
    EXPECT_EQ(::GetDlgCtrlID(hWndSecond), AFX_IDW_PANE_FIRST);
    EXPECT_EQ(AfxGetSafeHwnd(m_pFrame->GetActiveView()), hWndSecond);
    CRect rectClient;
    splitter.GetClientRect(&rectClient);
    EXPECT_EQ(PaneRect(0, 0).bottom, rectClient.bottom - splitter.m_cyBorder - ::GetSystemMetrics(SM_CYHSCROLL));
}

TEST_F(SplitterTest, DraggingTheSplitBoxAddsAColumn)
{
    CreateFrame(Layout::dynamic);
    CProbeSplitter& splitter = Splitter();
    CRect rectClient;
    splitter.GetClientRect(&rectClient);
    // The box sits left of the horizontal scroll bar.
    const CPoint ptBox(splitter.m_cxBorder + 3, rectClient.bottom - splitter.m_cyBorder - 3);
    ASSERT_EQ(splitter.HitTest(ptBox), CSplitterWnd::hSplitterBox);
    PostMouse(WM_LBUTTONDOWN, ptBox);
    PostMouse(WM_MOUSEMOVE, CPoint(160, ptBox.y));
    PostMouse(WM_LBUTTONUP, CPoint(160, ptBox.y));
    Pump();
    ASSERT_EQ(splitter.GetColumnCount(), 2);
    EXPECT_NE(splitter.GetPane(0, 1), nullptr);
    EXPECT_NE(::GetDlgItem(splitter.m_hWnd, AFX_IDW_HSCROLL_FIRST + 1), nullptr);
    // The new bar is where the tracker was let go: its middle under the mouse.
    EXPECT_EQ(splitter.HitTest(CPoint(160, 40)), CSplitterWnd::hSplitterBar1);

    // Dragging the bar almost to the left edge takes the first column away.
    const int xBar = splitter.m_cxBorder + ColumnSize(0) + splitter.m_cxSplitterGap / 2;
    PostMouse(WM_LBUTTONDOWN, CPoint(xBar, 40));
    PostMouse(WM_LBUTTONUP, CPoint(splitter.m_cxBorder + 5, 40));
    Pump();
    EXPECT_EQ(splitter.GetColumnCount(), 1);
}

TEST_F(SplitterTest, CreateViewFailsForAClassThatCannotBeCreated)
{
    CreateFrame(Layout::staticViews);
    CProbeSplitter& splitter = Splitter();
    // The pane is taken already.
    EXPECT_FALSE(splitter.CreateView(0, 0, RUNTIME_CLASS(CSplitterTestView), CSize(10, 10), nullptr));
    // A free cell of a new splitter, with a class that has no creator.
    CSplitterWnd* pOther = new CSplitterWnd;
    ASSERT_TRUE(pOther->CreateStatic(m_pFrame, 1, 2, WS_CHILD, AFX_IDW_PANE_FIRST + 1));
    EXPECT_FALSE(pOther->CreateView(0, 0, RUNTIME_CLASS(CSplitterWnd), CSize(10, 10), nullptr));
    EXPECT_EQ(pOther->GetPane(0, 0), nullptr);
    EXPECT_TRUE(pOther->CreateView(0, 1, RUNTIME_CLASS(CSplitterTestPane), CSize(10, 10), nullptr));
    // 1x1 and oversized static splitters are refused.
    CSplitterWnd wndBad;
    EXPECT_FALSE(wndBad.CreateStatic(m_pFrame, 1, 1));
    EXPECT_FALSE(wndBad.CreateStatic(m_pFrame, 17, 1));
    pOther->DestroyWindow();
    delete pOther;
}

TEST_F(SplitterTest, ViewsFindTheirSplitterUnlessItsWindowIsMinimized)
{
    CreateFrame(Layout::staticViews);
    CProbeSplitter& splitter = Splitter();
    auto pView = static_cast<CView*>(splitter.GetPane(1, 0));
    EXPECT_EQ(pView->GetParentSplitter(), &splitter);
    EXPECT_EQ(CView::GetParentSplitter(pView, TRUE), &splitter);
    // A window that is not a pane has no splitter.
    EXPECT_EQ(CView::GetParentSplitter(&splitter, TRUE), nullptr);

    m_pFrame->ShowWindow(SW_MINIMIZE);
    EXPECT_EQ(pView->GetParentSplitter(FALSE), nullptr);
    EXPECT_EQ(pView->GetParentSplitter(TRUE), &splitter);
    m_pFrame->ShowWindow(SW_RESTORE);
}
}  // namespace

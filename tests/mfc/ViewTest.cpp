#include "mfc/mfc.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
// The ids of ViewTest.rc.
constexpr UINT IDD_VIEWTEST_FORM = 6200;
constexpr UINT IDC_VIEWTEST_NAME = 6201;
constexpr UINT IDC_VIEWTEST_CHECK = 6202;
constexpr UINT IDC_VIEWTEST_BUTTON = 6203;

// Commands: one the view handles, one the document handles, one both do (the view wins), one nobody does.
constexpr UINT kCmdView = 6300;
constexpr UINT kCmdDoc = 6301;
constexpr UINT kCmdBoth = 6302;
constexpr UINT kCmdNone = 6303;

constexpr COLORREF kDrawColor = RGB(255, 0, 0);

class CTestDoc : public CDocument
{
public:
    CTestDoc() { m_bAutoDelete = FALSE; }
    int m_nDocCommands = 0;
    int m_nBothCommands = 0;

protected:
    afx_msg void OnDocCommand() { ++m_nDocCommands; }
    afx_msg void OnBothCommand() { ++m_nBothCommands; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTestDoc, CDocument)
    ON_COMMAND(kCmdDoc, OnDocCommand)
    ON_COMMAND(kCmdBoth, OnBothCommand)
END_MESSAGE_MAP()

// Paints a red square at logical (10, 10)-(30, 30), and records what the framework tells it.
class CTestView : public CView
{
    DECLARE_DYNCREATE(CTestView)
public:
    static int s_nDestroyed;
    int m_nDraws = 0;
    int m_nViewCommands = 0;
    int m_nBothCommands = 0;
    int m_nInitialUpdates = 0;
    int m_nUpdates = 0;
    CView* m_pLastSender = reinterpret_cast<CView*>(1);

    ~CTestView() override { ++s_nDestroyed; }
    void OnDraw(CDC* pDC) override
    {
        ++m_nDraws;
        CBrush brush(kDrawColor);
        pDC->FillRect(CRect(10, 10, 30, 30), &brush);
    }
    void OnInitialUpdate() override
    {
        ++m_nInitialUpdates;
        CView::OnInitialUpdate();
    }
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override
    {
        ++m_nUpdates;
        m_pLastSender = pSender;
        CView::OnUpdate(pSender, lHint, pHint);
    }

protected:
    afx_msg void OnViewCommand() { ++m_nViewCommands; }
    afx_msg void OnBothCommand() { ++m_nBothCommands; }
    DECLARE_MESSAGE_MAP()
};

int CTestView::s_nDestroyed = 0;
IMPLEMENT_DYNCREATE(CTestView, CView)

BEGIN_MESSAGE_MAP(CTestView, CView)
    ON_COMMAND(kCmdView, OnViewCommand)
    ON_COMMAND(kCmdBoth, OnBothCommand)
END_MESSAGE_MAP()

class CTestScrollView : public CScrollView
{
    DECLARE_DYNCREATE(CTestScrollView)
public:
    void OnDraw(CDC*) override {}
    using CScrollView::OnScroll;
    CSize GetPageDev() const { return m_pageDev; }
    CSize GetLineDev() const { return m_lineDev; }
};
IMPLEMENT_DYNCREATE(CTestScrollView, CScrollView)

class CTestFormView : public CFormView
{
    DECLARE_DYNCREATE(CTestFormView)
public:
    CTestFormView() : CFormView(IDD_VIEWTEST_FORM) {}
    CString m_strName = _T("Ada");
    BOOL m_bEnabled = TRUE;
    int m_nApplies = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Text(pDX, IDC_VIEWTEST_NAME, m_strName);
        DDX_Check(pDX, IDC_VIEWTEST_CHECK, m_bEnabled);
    }
    afx_msg void OnApply() { ++m_nApplies; }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CTestFormView, CFormView)

BEGIN_MESSAGE_MAP(CTestFormView, CFormView)
    ON_BN_CLICKED(IDC_VIEWTEST_BUTTON, OnApply)
END_MESSAGE_MAP()

CString ClassNameOf(HWND hWnd)
{
    TCHAR szClass[64] = {};
    ::GetClassName(hWnd, szClass, static_cast<int>(std::size(szClass)));
    return szClass;
}

// A shown frame with a document; views are made as the frame's children from a context naming the document.
class ViewFixture : public ::testing::Test
{
protected:
    CTestDoc* m_pDoc = nullptr;
    CFrameWnd* m_pFrame = nullptr;

    void SetUp() override
    {
        m_pDoc = new CTestDoc;
        m_pFrame = new CFrameWnd;
        ASSERT_TRUE(m_pFrame->Create(nullptr, _T("View test"), WS_OVERLAPPEDWINDOW, CRect(40, 40, 440, 340)));
        m_pFrame->ShowWindow(SW_SHOW);
        m_pFrame->UpdateWindow();
    }
    void TearDown() override
    {
        if (m_pFrame != nullptr && ::IsWindow(m_pFrame->m_hWnd))
            m_pFrame->DestroyWindow();
        delete m_pDoc;
    }

    template <class TView>
    TView* CreateView(const CRect& rect, UINT nID = AFX_IDW_PANE_FIRST)
    {
        CCreateContext context;
        context.m_pCurrentDoc = m_pDoc;
        context.m_pCurrentFrame = m_pFrame;
        auto pView = new TView;
        if (!pView->Create(nullptr, nullptr, AFX_WS_DEFAULT_VIEW, rect, m_pFrame, nID, &context))
            return nullptr;
        return pView;
    }
};

using ViewTest = ViewFixture;

TEST_F(ViewTest, JoinsTheDocumentAndLeavesItWithItsWindow)
{
    const int nDestroyedBefore = CTestView::s_nDestroyed;
    CTestView* pView = CreateView<CTestView>(CRect(0, 0, 200, 150));
    ASSERT_NE(pView, nullptr);
    EXPECT_EQ(pView->GetDocument(), m_pDoc);
    POSITION pos = m_pDoc->GetFirstViewPosition();
    EXPECT_EQ(m_pDoc->GetNextView(pos), pView);
    EXPECT_EQ(pos, nullptr);

    // The class the view registers, and the sunken edge in place of the border.
    const UINT nClassStyle = static_cast<UINT>(::GetClassLongPtr(pView->m_hWnd, GCL_STYLE));
    EXPECT_EQ(nClassStyle & (CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW), UINT(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW));
    EXPECT_EQ(pView->GetStyle() & WS_BORDER, 0u);
    EXPECT_NE(pView->GetExStyle() & WS_EX_CLIENTEDGE, 0u);
    EXPECT_EQ(pView->GetDlgCtrlID(), int(AFX_IDW_PANE_FIRST));

    // The window's end deletes the object, which leaves the document.
    pView->DestroyWindow();
    EXPECT_EQ(CTestView::s_nDestroyed, nDestroyedBefore + 1);
    EXPECT_EQ(m_pDoc->GetFirstViewPosition(), nullptr);
}

TEST_F(ViewTest, ViewWithoutContextHasNoDocument)
{
    auto pView = static_cast<CTestView*>(RUNTIME_CLASS(CTestView)->CreateObject());
    ASSERT_TRUE(pView->Create(nullptr, nullptr, AFX_WS_DEFAULT_VIEW, CRect(0, 0, 100, 100), m_pFrame,
        AFX_IDW_PANE_FIRST, nullptr));
    EXPECT_EQ(pView->GetDocument(), nullptr);
    // Commands it does not handle stop there.
    EXPECT_FALSE(pView->OnCmdMsg(kCmdDoc, CN_COMMAND, nullptr, nullptr));
    pView->DestroyWindow();
}

TEST_F(ViewTest, FrameCreatesTheContextsViewClass)
{
    m_pFrame->DestroyWindow();
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CTestView);
    context.m_pCurrentDoc = m_pDoc;
    m_pFrame = new CFrameWnd;
    ASSERT_TRUE(m_pFrame->Create(nullptr, _T("View test"), WS_OVERLAPPEDWINDOW, CRect(40, 40, 440, 340), nullptr,
        nullptr, 0, &context));
    auto pView = DYNAMIC_DOWNCAST(CTestView, m_pFrame->GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE));
    ASSERT_NE(pView, nullptr);
    EXPECT_EQ(pView->GetDocument(), m_pDoc);
    EXPECT_EQ(pView->GetParentFrame(), m_pFrame);
}

TEST_F(ViewTest, PaintingDrawsThroughOnDraw)
{
    CTestView* pView = CreateView<CTestView>(CRect(0, 0, 200, 150));
    ASSERT_NE(pView, nullptr);
    pView->Invalidate();
    pView->UpdateWindow();
    EXPECT_GE(pView->m_nDraws, 1);

    CClientDC dc(pView);
    EXPECT_EQ(dc.GetPixel(20, 20), kDrawColor);
    EXPECT_NE(dc.GetPixel(50, 50), kDrawColor);
    pView->DestroyWindow();
}

TEST_F(ViewTest, CommandsGoToTheViewThenItsDocument)
{
    CTestView* pView = CreateView<CTestView>(CRect(0, 0, 200, 150));
    ASSERT_NE(pView, nullptr);
    struct Case
    {
        UINT nID;
        BOOL bHandled;
        int nView;
        int nDoc;
        int nViewBoth;
        int nDocBoth;
    };
    const Case cases[] = {
        {kCmdView, TRUE, 1, 0, 0, 0},
        {kCmdDoc, TRUE, 0, 1, 0, 0},
        {kCmdBoth, TRUE, 0, 0, 1, 0},
        {kCmdNone, FALSE, 0, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        pView->m_nViewCommands = pView->m_nBothCommands = 0;
        m_pDoc->m_nDocCommands = m_pDoc->m_nBothCommands = 0;
        EXPECT_EQ(pView->OnCmdMsg(c.nID, CN_COMMAND, nullptr, nullptr), c.bHandled) << c.nID;
        EXPECT_EQ(pView->m_nViewCommands, c.nView) << c.nID;
        EXPECT_EQ(m_pDoc->m_nDocCommands, c.nDoc) << c.nID;
        EXPECT_EQ(pView->m_nBothCommands, c.nViewBoth) << c.nID;
        EXPECT_EQ(m_pDoc->m_nBothCommands, c.nDocBoth) << c.nID;
    }

    // Through the frame's WM_COMMAND, once the view is the active one.
    m_pFrame->SetActiveView(pView);
    m_pDoc->m_nDocCommands = 0;
    m_pFrame->SendMessage(WM_COMMAND, kCmdDoc, 0);
    EXPECT_EQ(m_pDoc->m_nDocCommands, 1);
    pView->DestroyWindow();
}

TEST_F(ViewTest, MouseActivationMakesTheViewActive)
{
    CTestView* pFirst = CreateView<CTestView>(CRect(0, 0, 200, 150));
    CTestView* pSecond = CreateView<CTestView>(CRect(200, 0, 400, 150), AFX_IDW_PANE_FIRST + 1);
    ASSERT_NE(pFirst, nullptr);
    ASSERT_NE(pSecond, nullptr);
    m_pFrame->SetActiveView(pFirst);

    const LRESULT lResult = pSecond->SendMessage(WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(m_pFrame->m_hWnd),
        MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
    EXPECT_EQ(lResult, MA_ACTIVATE);
    EXPECT_EQ(m_pFrame->GetActiveView(), pSecond);

    // The active view's end leaves the frame without one.
    pSecond->DestroyWindow();
    EXPECT_EQ(m_pFrame->GetActiveView(), nullptr);
    pFirst->DestroyWindow();
}

TEST_F(ViewTest, InitialUpdateAndDocumentUpdatesRepaint)
{
    CTestView* pView = CreateView<CTestView>(CRect(0, 0, 200, 150));
    ASSERT_NE(pView, nullptr);
    pView->ValidateRect(nullptr);

    pView->SendMessage(WM_INITIALUPDATE);
    EXPECT_EQ(pView->m_nInitialUpdates, 1);
    EXPECT_EQ(pView->m_nUpdates, 1);
    EXPECT_EQ(pView->m_pLastSender, nullptr);
    CRect rectUpdate;
    EXPECT_TRUE(pView->GetUpdateRect(&rectUpdate));

    // The view that made a change is not told of it.
    pView->ValidateRect(nullptr);
    m_pDoc->UpdateAllViews(pView);
    EXPECT_EQ(pView->m_nUpdates, 1);
    m_pDoc->UpdateAllViews(nullptr);
    EXPECT_EQ(pView->m_nUpdates, 2);
    EXPECT_TRUE(pView->GetUpdateRect(&rectUpdate));
    pView->DestroyWindow();
}

// Scroll views

class ViewScrollTest : public ViewFixture
{
protected:
    CTestScrollView* m_pView = nullptr;
    CRect m_rectView{0, 0, 200, 150};

    void SetUp() override
    {
        ViewFixture::SetUp();
        m_pView = CreateView<CTestScrollView>(m_rectView);
        ASSERT_NE(m_pView, nullptr);
        m_pView->SetScrollSizes(MM_TEXT, CSize(1000, 800), CSize(100, 80), CSize(10, 8));
    }
    void TearDown() override
    {
        if (m_pView != nullptr && ::IsWindow(m_pView->m_hWnd))
            m_pView->DestroyWindow();
        ViewFixture::TearDown();
    }
    CSize ClientSize() const
    {
        CRect rect;
        m_pView->GetClientRect(&rect);
        return rect.Size();
    }
    CPoint MaxPosition() const { return CPoint(1000 - ClientSize().cx, 800 - ClientSize().cy); }
};

TEST_F(ViewScrollTest, BarsShowOnlyWhenTheDocumentIsLarger)
{
    EXPECT_NE(m_pView->GetStyle() & WS_HSCROLL, 0u);
    EXPECT_NE(m_pView->GetStyle() & WS_VSCROLL, 0u);
    EXPECT_EQ(m_pView->GetTotalSize(), CSize(1000, 800));

    // Wider than the document but not as tall: only the vertical bar stays.
    m_pView->SetScrollSizes(MM_TEXT, CSize(100, 800));
    EXPECT_EQ(m_pView->GetStyle() & WS_HSCROLL, 0u);
    EXPECT_NE(m_pView->GetStyle() & WS_VSCROLL, 0u);

    m_pView->SetScrollSizes(MM_TEXT, CSize(100, 100));
    EXPECT_EQ(m_pView->GetStyle() & (WS_HSCROLL | WS_VSCROLL), 0u);

    // Growing the window past the document hides the bars too.
    m_pView->SetScrollSizes(MM_TEXT, CSize(300, 250));
    EXPECT_NE(m_pView->GetStyle() & (WS_HSCROLL | WS_VSCROLL), 0u);
    m_pView->MoveWindow(0, 0, 380, 280);
    EXPECT_EQ(m_pView->GetStyle() & (WS_HSCROLL | WS_VSCROLL), 0u);
    EXPECT_EQ(m_pView->GetScrollPosition(), CPoint(0, 0));
}

TEST_F(ViewScrollTest, ScrollToPositionClampsToTheRange)
{
    m_pView->ScrollToPosition(CPoint(300, 200));
    EXPECT_EQ(m_pView->GetScrollPosition(), CPoint(300, 200));
    EXPECT_EQ(m_pView->GetDeviceScrollPosition(), CPoint(300, 200));

    m_pView->ScrollToPosition(CPoint(5000, 5000));
    EXPECT_EQ(m_pView->GetScrollPosition(), MaxPosition());
    m_pView->ScrollToPosition(CPoint(-10, -10));
    EXPECT_EQ(m_pView->GetScrollPosition(), CPoint(0, 0));

    // Shrinking the document moves the position back into the new range.
    m_pView->ScrollToPosition(CPoint(900, 700));
    m_pView->SetScrollSizes(MM_TEXT, CSize(400, 300));
    const CSize sizeClient = ClientSize();
    EXPECT_EQ(m_pView->GetScrollPosition(), CPoint(400 - sizeClient.cx, 300 - sizeClient.cy));
}

TEST_F(ViewScrollTest, ScrollByIsClampedAndSaysWhetherItMoved)
{
    EXPECT_TRUE(m_pView->OnScrollBy(CSize(50, 40)));
    EXPECT_EQ(m_pView->GetScrollPosition(), CPoint(50, 40));
    EXPECT_TRUE(m_pView->OnScrollBy(CSize(-100, 100000)));
    EXPECT_EQ(m_pView->GetScrollPosition(), CPoint(0, MaxPosition().y));
    EXPECT_FALSE(m_pView->OnScrollBy(CSize(-1, 1)));
    // Only asking: the position stays.
    EXPECT_TRUE(m_pView->OnScrollBy(CSize(10, 0), FALSE));
    EXPECT_EQ(m_pView->GetScrollPosition(), CPoint(0, MaxPosition().y));
}

TEST_F(ViewScrollTest, ScrollCodesMoveByLinesPagesAndEnds)
{
    struct Case
    {
        UINT nMessage;
        UINT nCode;
        UINT nPos;
        CPoint ptStart;
        CPoint ptExpected;  // x or y of -1: the limit
    };
    const Case cases[] = {
        {WM_HSCROLL, SB_LINEDOWN, 0, {100, 100}, {110, 100}},
        {WM_HSCROLL, SB_LINEUP, 0, {100, 100}, {90, 100}},
        {WM_HSCROLL, SB_PAGEDOWN, 0, {100, 100}, {200, 100}},
        {WM_HSCROLL, SB_PAGEUP, 0, {100, 100}, {0, 100}},
        {WM_HSCROLL, SB_THUMBTRACK, 321, {100, 100}, {321, 100}},
        {WM_HSCROLL, SB_TOP, 0, {100, 100}, {0, 100}},
        {WM_HSCROLL, SB_BOTTOM, 0, {100, 100}, {-1, 100}},
        {WM_VSCROLL, SB_LINEDOWN, 0, {100, 100}, {100, 108}},
        {WM_VSCROLL, SB_PAGEUP, 0, {100, 100}, {100, 20}},
        {WM_VSCROLL, SB_BOTTOM, 0, {100, 100}, {100, -1}},
        {WM_VSCROLL, SB_ENDSCROLL, 0, {100, 100}, {100, 100}},
    };
    for (const Case& c : cases)
    {
        m_pView->ScrollToPosition(c.ptStart);
        m_pView->SendMessage(c.nMessage, MAKEWPARAM(c.nCode, c.nPos), 0);
        const CPoint ptExpected(c.ptExpected.x == -1 ? MaxPosition().x : c.ptExpected.x,
            c.ptExpected.y == -1 ? MaxPosition().y : c.ptExpected.y);
        EXPECT_EQ(m_pView->GetScrollPosition(), ptExpected) << c.nMessage << " " << c.nCode;
    }
}

TEST_F(ViewScrollTest, DefaultStepsAreTenthsOfTheTotal)
{
    m_pView->SetScrollSizes(MM_TEXT, CSize(2000, 1000));
    EXPECT_EQ(m_pView->GetPageDev(), CSize(200, 100));
    EXPECT_EQ(m_pView->GetLineDev(), CSize(20, 10));
}

TEST_F(ViewScrollTest, PreparedDCIsOffsetByThePosition)
{
    m_pView->ScrollToPosition(CPoint(300, 200));
    CClientDC dc(m_pView);
    m_pView->OnPrepareDC(&dc);
    EXPECT_EQ(dc.GetMapMode(), MM_TEXT);
    CPoint ptOrg;
    ::GetViewportOrgEx(dc.m_hDC, &ptOrg);
    EXPECT_EQ(ptOrg, CPoint(-300, -200));
}

TEST_F(ViewScrollTest, LogicalPositionsInAnUpwardMode)
{
    // Ten inches square in hundredths of an inch: y grows upwards, so positions below the top are negative.
    m_pView->SetScrollSizes(MM_LOENGLISH, CSize(1000, 1000));
    EXPECT_EQ(m_pView->GetTotalSize(), CSize(1000, 1000));
    m_pView->ScrollToPosition(CPoint(100, -200));
    const CPoint pt = m_pView->GetScrollPosition();
    EXPECT_NEAR(pt.x, 100, 2);
    EXPECT_NEAR(pt.y, -200, 2);
    EXPECT_GT(m_pView->GetDeviceScrollPosition().y, 0);

    CClientDC dc(m_pView);
    m_pView->OnPrepareDC(&dc);
    EXPECT_EQ(dc.GetMapMode(), MM_LOENGLISH);
}

TEST_F(ViewScrollTest, WheelScrollsVerticallyByLinesWithinAPage)
{
    UINT nLines = 3;
    ::SystemParametersInfo(SPI_GETWHEELSCROLLLINES, 0, &nLines, 0);
    const int nExpected = nLines == WHEEL_PAGESCROLL ? 80 : std::min(static_cast<int>(nLines) * 8, 80);
    CPoint ptScreen(10, 10);
    m_pView->ClientToScreen(&ptScreen);
    m_pView->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)),
        MAKELPARAM(ptScreen.x, ptScreen.y));
    EXPECT_EQ(m_pView->GetScrollPosition(), CPoint(0, nExpected));
    // With Control the wheel zooms, which a scroll view leaves alone.
    m_pView->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, static_cast<WORD>(-WHEEL_DELTA)),
        MAKELPARAM(ptScreen.x, ptScreen.y));
    EXPECT_EQ(m_pView->GetScrollPosition(), CPoint(0, nExpected));
}

TEST_F(ViewScrollTest, ScaleToFitHasNoBarsAndStretches)
{
    m_pView->ScrollToPosition(CPoint(100, 100));
    m_pView->SetScaleToFitSize(CSize(50, 25));
    EXPECT_EQ(m_pView->GetStyle() & (WS_HSCROLL | WS_VSCROLL), 0u);
    EXPECT_EQ(m_pView->GetScrollPosition(), CPoint(0, 0));

    CClientDC dc(m_pView);
    m_pView->OnPrepareDC(&dc);
    CPoint pt(50, 25);
    dc.LPtoDP(&pt);
    EXPECT_EQ(CSize(pt.x, pt.y), ClientSize());
}

TEST_F(ViewScrollTest, FillOutsideRectPaintsOnlyBeyondTheDocument)
{
    m_pView->SetScrollSizes(MM_TEXT, CSize(60, 40));
    const CSize sizeClient = ClientSize();
    CClientDC dcView(m_pView);
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(&dcView));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&dcView, sizeClient.cx, sizeClient.cy));
    CBitmap* pOld = dc.SelectObject(&bitmap);
    CBrush white(RGB(255, 255, 255));
    CBrush red(kDrawColor);
    dc.FillRect(CRect(CPoint(0, 0), sizeClient), &white);
    m_pView->FillOutsideRect(&dc, &red);
    EXPECT_EQ(dc.GetPixel(30, 20), RGB(255, 255, 255));
    EXPECT_EQ(dc.GetPixel(70, 20), kDrawColor);
    EXPECT_EQ(dc.GetPixel(30, 50), kDrawColor);
    EXPECT_EQ(dc.GetPixel(70, 50), kDrawColor);
    dc.SelectObject(pOld);
}

TEST_F(ViewScrollTest, ResizeParentToFitShrinksTheFrame)
{
    m_pView->SetScrollSizes(MM_TEXT, CSize(120, 90));
    CRect rectFrameBefore;
    m_pFrame->GetWindowRect(&rectFrameBefore);
    const CSize sizeClient = ClientSize();
    m_pView->ResizeParentToFit();
    CRect rectFrame;
    m_pFrame->GetWindowRect(&rectFrame);
    EXPECT_EQ(rectFrame.Width(), rectFrameBefore.Width() - (sizeClient.cx - 120));
    EXPECT_EQ(rectFrame.Height(), rectFrameBefore.Height() - (sizeClient.cy - 90));
}

// Form views

using ViewFormTest = ViewFixture;

TEST_F(ViewFormTest, CreatesTheTemplatesControlsAsAView)
{
    CTestFormView* pView = CreateView<CTestFormView>(CRect(0, 0, 150, 100));
    ASSERT_NE(pView, nullptr);
    EXPECT_EQ(pView->m_lpszTemplateName, MAKEINTRESOURCE(IDD_VIEWTEST_FORM));
    EXPECT_EQ(pView->GetDlgCtrlID(), int(AFX_IDW_PANE_FIRST));
    EXPECT_EQ(pView->GetParent(), m_pFrame);
    EXPECT_EQ(pView->GetDocument(), m_pDoc);
    EXPECT_NE(::GetDlgItem(pView->m_hWnd, IDC_VIEWTEST_NAME), nullptr);
    EXPECT_NE(::GetDlgItem(pView->m_hWnd, IDC_VIEWTEST_CHECK), nullptr);
    EXPECT_NE(pView->GetExStyle() & WS_EX_CLIENTEDGE, 0u);

    // The requested rectangle, and the template's size as the extent, so a smaller view scrolls.
    CRect rect;
    pView->GetWindowRect(&rect);
    m_pFrame->ScreenToClient(&rect);
    EXPECT_EQ(rect, CRect(0, 0, 150, 100));
    const CSize sizeTotal = pView->GetTotalSize();
    EXPECT_GT(sizeTotal.cx, 150);
    EXPECT_GT(sizeTotal.cy, 100);
    EXPECT_NE(pView->GetStyle() & (WS_HSCROLL | WS_VSCROLL), 0u);
    pView->DestroyWindow();
}

TEST_F(ViewFormTest, InitialUpdateFillsTheControlsAndButtonsReachTheView)
{
    CTestFormView* pView = CreateView<CTestFormView>(CRect(0, 0, 400, 300));
    ASSERT_NE(pView, nullptr);
    pView->SendMessage(WM_INITIALUPDATE);
    CString strName;
    pView->GetDlgItemText(IDC_VIEWTEST_NAME, strName);
    EXPECT_EQ(strName, CString(_T("Ada")));
    EXPECT_EQ(pView->IsDlgButtonChecked(IDC_VIEWTEST_CHECK), UINT(BST_CHECKED));

    pView->SetDlgItemText(IDC_VIEWTEST_NAME, _T("Grace"));
    EXPECT_TRUE(pView->UpdateData(TRUE));
    EXPECT_EQ(pView->m_strName, CString(_T("Grace")));

    ::SendMessage(::GetDlgItem(pView->m_hWnd, IDC_VIEWTEST_BUTTON), BM_CLICK, 0, 0);
    EXPECT_EQ(pView->m_nApplies, 1);
    pView->DestroyWindow();
}

TEST_F(ViewFormTest, TabMovesBetweenTheFormsControls)
{
    CTestFormView* pView = CreateView<CTestFormView>(CRect(0, 0, 400, 300));
    ASSERT_NE(pView, nullptr);
    m_pFrame->SetForegroundWindow();
    HWND hWndName = ::GetDlgItem(pView->m_hWnd, IDC_VIEWTEST_NAME);
    ::SetFocus(hWndName);
    ASSERT_EQ(::GetFocus(), hWndName);
    MSG msg = {hWndName, WM_KEYDOWN, VK_TAB, 0, 0, {0, 0}};
    EXPECT_TRUE(pView->PreTranslateMessage(&msg));
    EXPECT_EQ(::GetFocus(), ::GetDlgItem(pView->m_hWnd, IDC_VIEWTEST_CHECK));
    pView->DestroyWindow();
}

TEST_F(ViewFormTest, MissingTemplateFailsAndLeavesNothing)
{
    class CNoTemplateView : public CFormView
    {
    public:
        CNoTemplateView() : CFormView(6399u) {}
        void OnDraw(CDC*) override {}
    };
    const int nViewsBefore = static_cast<int>(m_pDoc->GetFirstViewPosition() != nullptr);
    auto pView = new CNoTemplateView;
    CCreateContext context;
    context.m_pCurrentDoc = m_pDoc;
    // A failed creation deletes the view, as after a destroyed window.
    EXPECT_FALSE(pView->Create(nullptr, nullptr, AFX_WS_DEFAULT_VIEW, CRect(0, 0, 10, 10), m_pFrame,
        AFX_IDW_PANE_FIRST, &context));
    EXPECT_EQ(static_cast<int>(m_pDoc->GetFirstViewPosition() != nullptr), nViewsBefore);
}

// Control views

using ViewCtrlTest = ViewFixture;

TEST_F(ViewCtrlTest, EachViewIsItsControl)
{
    struct Case
    {
        CRuntimeClass* pClass;
        LPCTSTR lpszClass;
    };
    const Case cases[] = {
        {RUNTIME_CLASS(CEditView), _T("Edit")},
        {RUNTIME_CLASS(CListView), WC_LISTVIEW},
        {RUNTIME_CLASS(CTreeView), WC_TREEVIEW},
        {RUNTIME_CLASS(CRichEditView), RICHEDIT_CLASS},
    };
    for (const Case& c : cases)
    {
        CCreateContext context;
        context.m_pCurrentDoc = m_pDoc;
        auto pView = static_cast<CView*>(c.pClass->CreateObject());
        ASSERT_TRUE(pView->Create(nullptr, nullptr, AFX_WS_DEFAULT_VIEW, CRect(0, 0, 200, 150), m_pFrame,
            AFX_IDW_PANE_FIRST, &context)) << c.pClass->m_lpszClassName;
        EXPECT_EQ(ClassNameOf(pView->m_hWnd).CompareNoCase(c.lpszClass), 0) << c.pClass->m_lpszClassName;
        EXPECT_EQ(pView->GetDocument(), m_pDoc);
        EXPECT_EQ(pView->GetStyle() & WS_BORDER, 0u);
        EXPECT_NE(pView->GetExStyle() & WS_EX_CLIENTEDGE, 0u);
        EXPECT_EQ(CWnd::FromHandlePermanent(pView->m_hWnd), pView);
        pView->DestroyWindow();
    }
    EXPECT_EQ(m_pDoc->GetFirstViewPosition(), nullptr);
}

TEST_F(ViewCtrlTest, ControlWrappersWorkOnTheView)
{
    auto pEdit = CreateView<CEditView>(CRect(0, 0, 200, 150));
    ASSERT_NE(pEdit, nullptr);
    EXPECT_NE(pEdit->GetStyle() & ES_MULTILINE, 0u);
    pEdit->GetEditCtrl().SetWindowText(_T("hello"));
    pEdit->GetEditCtrl().SetSel(1, 3);
    CString strSel;
    pEdit->GetSelectedText(strSel);
    EXPECT_EQ(strSel, CString(_T("el")));
    EXPECT_EQ(pEdit->GetBufferLength(), 5u);
    pEdit->DestroyWindow();

    auto pList = CreateView<CListView>(CRect(0, 0, 200, 150));
    ASSERT_NE(pList, nullptr);
    EXPECT_EQ(static_cast<CWnd*>(&pList->GetListCtrl()), static_cast<CWnd*>(pList));
    pList->GetListCtrl().InsertItem(0, _T("a"));
    pList->GetListCtrl().InsertItem(1, _T("b"));
    EXPECT_EQ(pList->GetListCtrl().GetItemCount(), 2);
    pList->DestroyWindow();

    auto pTree = CreateView<CTreeView>(CRect(0, 0, 200, 150));
    ASSERT_NE(pTree, nullptr);
    HTREEITEM hRoot = pTree->GetTreeCtrl().InsertItem(_T("root"));
    pTree->GetTreeCtrl().InsertItem(_T("leaf"), hRoot);
    EXPECT_EQ(pTree->GetTreeCtrl().GetCount(), 2u);
    EXPECT_EQ(pTree->GetTreeCtrl().GetItemText(hRoot), CString(_T("root")));
    pTree->DestroyWindow();

    auto pRich = CreateView<CRichEditView>(CRect(0, 0, 200, 150));
    ASSERT_NE(pRich, nullptr);
    pRich->GetRichEditCtrl().SetWindowText(_T("rich text"));
    EXPECT_EQ(pRich->GetTextLength(), 9);
    pRich->DestroyWindow();
}

TEST_F(ViewCtrlTest, EditViewTypingMarksTheDocumentModified)
{
    auto pEdit = CreateView<CEditView>(CRect(0, 0, 200, 150));
    ASSERT_NE(pEdit, nullptr);
    m_pDoc->SetModifiedFlag(FALSE);
    pEdit->GetEditCtrl().ReplaceSel(_T("typed"));
    EXPECT_TRUE(m_pDoc->IsModified());
    pEdit->DestroyWindow();
}

TEST_F(ViewCtrlTest, EditViewCommandsAndTheirStates)
{
    auto pEdit = CreateView<CEditView>(CRect(0, 0, 200, 150));
    ASSERT_NE(pEdit, nullptr);
    pEdit->SetWindowText(_T("abc"));
    pEdit->GetEditCtrl().SetSel(0, 0);

    auto isEnabled = [&](UINT nID) {
        class CStateCmdUI : public CCmdUI
        {
        public:
            BOOL m_bEnabled = TRUE;
            void Enable(BOOL bOn) override
            {
                m_bEnabled = bOn;
                m_bEnableChanged = TRUE;
            }
        };
        CStateCmdUI state;
        state.m_nID = nID;
        state.DoUpdate(pEdit, FALSE);
        return state.m_bEnabled;
    };
    EXPECT_FALSE(isEnabled(ID_EDIT_CUT));
    EXPECT_TRUE(isEnabled(ID_EDIT_SELECT_ALL));
    EXPECT_TRUE(pEdit->OnCmdMsg(ID_EDIT_SELECT_ALL, CN_COMMAND, nullptr, nullptr));
    EXPECT_TRUE(isEnabled(ID_EDIT_CUT));
    EXPECT_TRUE(pEdit->OnCmdMsg(ID_EDIT_CLEAR, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(pEdit->GetBufferLength(), 0u);
    EXPECT_FALSE(isEnabled(ID_EDIT_SELECT_ALL));
    pEdit->DestroyWindow();
}

TEST_F(ViewCtrlTest, EditViewFindsTextBothWays)
{
    auto pEdit = CreateView<CEditView>(CRect(0, 0, 200, 150));
    ASSERT_NE(pEdit, nullptr);
    pEdit->SetWindowText(_T("one two One"));
    pEdit->GetEditCtrl().SetSel(0, 0);
    struct Case
    {
        LPCTSTR lpszFind;
        BOOL bNext;
        BOOL bCase;
        BOOL bFound;
        int nStart;
    };
    const Case cases[] = {
        {_T("one"), TRUE, TRUE, TRUE, 0},
        {_T("one"), TRUE, TRUE, FALSE, 0},  // "One" differs in case: the selection stays
        {_T("one"), TRUE, FALSE, TRUE, 8},
        {_T("two"), FALSE, TRUE, TRUE, 4},
        {_T("one"), FALSE, TRUE, TRUE, 0},
        {_T("zzz"), TRUE, FALSE, FALSE, 0},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(pEdit->FindText(c.lpszFind, c.bNext, c.bCase), c.bFound) << c.lpszFind;
        int nStart = -1;
        int nEnd = -1;
        pEdit->GetEditCtrl().GetSel(nStart, nEnd);
        EXPECT_EQ(nStart, c.nStart) << c.lpszFind;
    }
    pEdit->DestroyWindow();
}

TEST_F(ViewCtrlTest, EditViewSerializesItsTextRaw)
{
    auto pEdit = CreateView<CEditView>(CRect(0, 0, 200, 150));
    ASSERT_NE(pEdit, nullptr);
    pEdit->SetWindowText(_T("line one\r\nline two"));
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        pEdit->SerializeRaw(ar);
    }
    EXPECT_EQ(file.GetLength(), 18 * sizeof(TCHAR));
    pEdit->SetWindowText(_T(""));
    file.SeekToBegin();
    {
        CArchive ar(&file, CArchive::load);
        pEdit->SerializeRaw(ar);
    }
    CString strText;
    pEdit->GetWindowText(strText);
    EXPECT_EQ(strText, CString(_T("line one\r\nline two")));
    pEdit->DestroyWindow();
}
}

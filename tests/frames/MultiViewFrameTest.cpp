// The multi-view frame: views made from its table (at start or on first use), switched in the view pane,
// back and forward, the navigator's list, and the frame's bars around them.
#include "frames/MultiViewFrameWnd.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "docking/DockBar.h"
#include "docking/DockManager.h"
#include "toolbars/ToolBar.h"

namespace
{
class CPaneView : public CView
{
    DECLARE_DYNCREATE(CPaneView)
public:
    void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(CPaneView, CView)

class CListedView : public CView
{
    DECLARE_DYNCREATE(CListedView)
public:
    void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(CListedView, CView)

class CNotAView : public CObject
{
    DECLARE_DYNCREATE(CNotAView)
};
IMPLEMENT_DYNCREATE(CNotAView, CObject)

class CTestViewTypes : public CKVXPViewTypes
{
public:
    BOOL IsViewAvailable(int nIndex) const override { return nIndex != m_nUnavailable; }
    BOOL IsPageAvailable(int nIndex) const override { return nIndex != m_nUnavailable; }
    int m_nUnavailable = -1;
};

const CKVXPViewTypeEntry kDefaultEntry = {L"Start", -1, 0, RUNTIME_CLASS(CListedView), FALSE};
const CKVXPViewTypeEntry kViewEntries[] = {
    {L"Buttons", 0, 0, RUNTIME_CLASS(CListedView), FALSE},
    {L"Edits", -1, 0, RUNTIME_CLASS(CListedView), FALSE},
    {L"Lists", -1, 0, RUNTIME_CLASS(CListedView), FALSE},
    {L"Trees", -1, 0, RUNTIME_CLASS(CListedView), FALSE},
};
const CKVXPViewTypeEntry kPageEntries[] = {
    {L"Home", -1, 0, RUNTIME_CLASS(CListedView), FALSE},
    {L"Settings", -1, 0, RUNTIME_CLASS(CListedView), FALSE},
};

// Builds a toolbar in its OnCreate as an application's frame does, and records the creation hooks.
class CTestMultiViewFrame : public CKVXPMultiViewFrameWnd
{
public:
    const CKVXPViewTypes& GetViewTypes() override { return m_types; }
    void OnAfterCreateView(int nIndex, CView*) override { m_created.push_back(nIndex); }
    void OnCreateViewFailed(int nIndex, CView*, BOOL) override { m_failed.push_back(nIndex); }
    void OnViewsCreated() override { m_nViewsCreated++; }
    // A frame may choose its first view before the views are made (from a saved setting, for example).
    void SetStartView(int nIndex) { m_nCurrentView = nIndex; }

    int OnCreate(LPCREATESTRUCT lpcs)
    {
        if (CKVXPMultiViewFrameWnd::OnCreate(lpcs) == -1)
            return -1;
        GetDockManager()->EnableDockSides(CBRS_ALIGN_ANY);
        if (!m_toolBar.CreateToolbar(this, WS_CHILD | WS_VISIBLE | CBRS_TOP, AFX_IDW_TOOLBAR))
            return -1;
        DockControlBar(&m_toolBar, KVXP_IDW_DOCKBAR_TOP);
        return 0;
    }
    void OnDestroy()
    {
        if (m_toolBar.GetSafeHwnd() != nullptr)
            m_toolBar.DestroyWindow();
        CKVXPMultiViewFrameWnd::OnDestroy();
    }

    CTestViewTypes m_types;
    CKVXPToolBar m_toolBar;
    std::vector<int> m_created;
    std::vector<int> m_failed;
    int m_nViewsCreated = 0;

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTestMultiViewFrame, CKVXPMultiViewFrameWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

class MultiViewFrameTest : public testing::Test
{
protected:
    void SetUp() override { m_document.m_bAutoDelete = FALSE; }

    void TearDown() override
    {
        if (m_pFrame != nullptr && ::IsWindow(m_pFrame->GetSafeHwnd()))
            m_pFrame->DestroyWindow();
        m_pFrame = nullptr;
        Pump();
    }

    static void Pump()
    {
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            ::DispatchMessageW(&msg);
    }

    // The frame starts with a pane view of its own, as a document template gives it; the table's views follow
    // through the posted creation message.
    void CreateFrame(BOOL bOnDemand, BOOL bDefault, BOOL bPages, int nCurrentView = -1)
    {
        CreateFrameWindow(bOnDemand, bDefault, bPages, nCurrentView, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
        Pump();
    }

    void CreateFrameWindow(BOOL bOnDemand, BOOL bDefault, BOOL bPages, int nCurrentView, DWORD dwStyle)
    {
        m_pFrame = new CTestMultiViewFrame;
        m_pFrame->m_types.m_bCreateOnDemand = bOnDemand;
        m_pFrame->m_types.m_pDefault = bDefault ? &kDefaultEntry : nullptr;
        m_pFrame->m_types.m_pViews = kViewEntries;
        m_pFrame->m_types.m_nViewCount = static_cast<int>(std::size(kViewEntries));
        if (bPages)
        {
            m_pFrame->m_types.m_pPages = kPageEntries;
            m_pFrame->m_types.m_nPageCount = static_cast<int>(std::size(kPageEntries));
        }
        m_pFrame->SetStartView(nCurrentView);
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(CPaneView);
        context.m_pCurrentDoc = &m_document;
        ASSERT_TRUE(m_pFrame->Create(nullptr, L"Multi-view test", dwStyle, CRect(40, 40, 640, 480), nullptr, nullptr,
                                     0, &context));
        auto* pPane = DYNAMIC_DOWNCAST(CView, m_pFrame->GetDlgItem(AFX_IDW_PANE_FIRST));
        ASSERT_NE(pPane, nullptr);
        m_pFrame->SetActiveView(pPane, FALSE);
    }

    // The views of the table that show, and which one carries the pane id.
    std::vector<CView*> VisibleViews() const
    {
        std::vector<CView*> views;
        for (CWnd* pChild = m_pFrame->GetWindow(GW_CHILD); pChild != nullptr; pChild = pChild->GetWindow(GW_HWNDNEXT))
        {
            auto* pView = DYNAMIC_DOWNCAST(CView, CWnd::FromHandlePermanent(pChild->GetSafeHwnd()));
            if (pView != nullptr && pView->IsWindowVisible())
                views.push_back(pView);
        }
        return views;
    }

    void ExpectShowing(CView* pView)
    {
        ASSERT_NE(pView, nullptr);
        EXPECT_EQ(VisibleViews(), std::vector<CView*>{pView});
        EXPECT_EQ(m_pFrame->GetActiveView(), pView);
        EXPECT_EQ(pView->GetDlgCtrlID(), static_cast<int>(AFX_IDW_PANE_FIRST));
    }

    CDocument m_document;
    CTestMultiViewFrame* m_pFrame = nullptr;
};

} // namespace

TEST_F(MultiViewFrameTest, ViewsAreMadeAtStartOrOnFirstUse)
{
    CreateFrame(FALSE, TRUE, FALSE);
    EXPECT_EQ(m_pFrame->m_created, (std::vector<int>{-1, 0, 1, 2, 3}));
    EXPECT_EQ(m_pFrame->m_nViewsCreated, 1);
    ExpectShowing(m_pFrame->GetDefaultView());
    m_pFrame->DestroyWindow();
    m_pFrame = nullptr;

    CreateFrame(TRUE, FALSE, FALSE);
    EXPECT_TRUE(m_pFrame->m_created.empty());
    EXPECT_EQ(m_pFrame->m_nViewsCreated, 1);
    m_pFrame->ActivateView(2);
    EXPECT_EQ(m_pFrame->m_created, std::vector<int>{2});
    ExpectShowing(m_pFrame->GetView(2));
    EXPECT_EQ(m_pFrame->m_created, std::vector<int>{2});
    EXPECT_EQ(m_pFrame->GetView(7), nullptr);
}

TEST_F(MultiViewFrameTest, TheFirstActivationMakesTheViewsBeforeTheFrameShows)
{
    // Hidden or already shown (a restored placement shows a frame early), the frame that a template activates
    // for the first time shows its start view at once; the creation message that follows makes nothing again.
    constexpr DWORD kHidden = WS_OVERLAPPEDWINDOW;
    constexpr DWORD kShown = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
    for (const DWORD dwStyle : {kHidden, kShown})
    {
        SCOPED_TRACE(testing::Message() << "visible " << ((dwStyle & WS_VISIBLE) != 0));
        CreateFrameWindow(FALSE, FALSE, FALSE, 2, dwStyle);
        ASSERT_TRUE(m_pFrame->m_created.empty());
        m_pFrame->ActivateFrame(SW_SHOWNORMAL);
        EXPECT_TRUE(m_pFrame->IsWindowVisible());
        EXPECT_EQ(m_pFrame->m_created, (std::vector<int>{0, 1, 2, 3}));
        ExpectShowing(m_pFrame->GetView(2));
        Pump();
        EXPECT_EQ(m_pFrame->m_created, (std::vector<int>{0, 1, 2, 3}));
        EXPECT_EQ(m_pFrame->m_nViewsCreated, 1);
        ExpectShowing(m_pFrame->GetView(2));
        m_pFrame->DestroyWindow();
        m_pFrame = nullptr;
    }
}

TEST_F(MultiViewFrameTest, SwitchingKeepsOneViewInThePane)
{
    CreateFrame(FALSE, FALSE, FALSE, 1);
    ExpectShowing(m_pFrame->GetView(1));
    EXPECT_EQ(m_pFrame->GetCurrentViewIndex(), 1);

    struct Step
    {
        int nActivate;
        int nCurrent;
        int nPrevious;
        BOOL bBack;
        BOOL bForward;
    };
    const Step steps[] = {
        {3, 3, 1, TRUE, FALSE},
        {0, 0, 3, FALSE, TRUE},
        // The view already active at this index: nothing changes, not even the previous index.
        {0, 0, 3, FALSE, TRUE},
        {2, 2, 0, TRUE, TRUE},
    };
    for (const Step& step : steps)
    {
        m_pFrame->ActivateView(step.nActivate);
        EXPECT_EQ(m_pFrame->GetCurrentViewIndex(), step.nCurrent) << step.nActivate;
        EXPECT_EQ(m_pFrame->GetPreviousViewIndex(), step.nPrevious) << step.nActivate;
        EXPECT_EQ(m_pFrame->CanGoBack(), step.bBack) << step.nActivate;
        EXPECT_EQ(m_pFrame->CanGoForward(), step.bForward) << step.nActivate;
        ExpectShowing(m_pFrame->GetView(step.nCurrent));
    }
    Pump();
    ExpectShowing(m_pFrame->GetView(2));
}

TEST_F(MultiViewFrameTest, BackAndForwardSkipUnavailableEntries)
{
    CreateFrame(FALSE, TRUE, TRUE);
    m_pFrame->m_types.m_nUnavailable = 1;
    m_pFrame->EnableNavigation();

    m_pFrame->ActivateView(0);
    EXPECT_TRUE(m_pFrame->IsLinked());
    m_pFrame->SendMessage(WM_COMMAND, ID_NEXT_PANE, 0);
    EXPECT_EQ(m_pFrame->GetCurrentViewIndex(), 2);
    EXPECT_FALSE(m_pFrame->IsLinked());
    m_pFrame->GoForward();
    EXPECT_EQ(m_pFrame->GetCurrentViewIndex(), 3);
    m_pFrame->SendMessage(WM_COMMAND, ID_PREV_PANE, 0);
    m_pFrame->SendMessage(WM_COMMAND, ID_PREV_PANE, 0);
    EXPECT_EQ(m_pFrame->GetCurrentViewIndex(), 0);
    ExpectShowing(m_pFrame->GetView(0));

    struct Probe : CCmdUI
    {
        void Enable(BOOL bOn) override { nEnabled = bOn ? 1 : 0; }
        int nEnabled = -1;
    };
    Probe back;
    back.m_nID = ID_PREV_PANE;
    Probe forward;
    forward.m_nID = ID_NEXT_PANE;
    EXPECT_TRUE(m_pFrame->OnCmdMsg(ID_PREV_PANE, static_cast<int>(CN_UPDATE_COMMAND_UI), &back, nullptr));
    EXPECT_TRUE(m_pFrame->OnCmdMsg(ID_NEXT_PANE, static_cast<int>(CN_UPDATE_COMMAND_UI), &forward, nullptr));
    EXPECT_EQ(back.nEnabled, 0);
    EXPECT_EQ(forward.nEnabled, 1);

    // Pages: the second is unavailable, so the first has nothing after it.
    m_pFrame->ActivatePage(0);
    EXPECT_EQ(m_pFrame->GetCurrentViewIndex(), -1);
    EXPECT_EQ(m_pFrame->GetPreviousViewIndex(), 0);
    EXPECT_FALSE(m_pFrame->CanGoForward());
    EXPECT_TRUE(m_pFrame->IsLinked());
    ExpectShowing(m_pFrame->GetPageView(0));

    m_pFrame->ActivateDefaultView();
    ExpectShowing(m_pFrame->GetDefaultView());
    EXPECT_EQ(m_pFrame->GetCurrentPageIndex(), -1);
}

TEST_F(MultiViewFrameTest, NavigatorListsCurrentThenPreviousThenTheRest)
{
    CreateFrame(FALSE, FALSE, FALSE, 2);
    m_pFrame->ActivateView(3);

    CKVXPWindowRecordList records;
    m_pFrame->GetWindowsList(records);
    std::vector<CString> labels;
    std::vector<HWND> windows;
    for (POSITION pos = records.GetHeadPosition(); pos != nullptr;)
    {
        CKVXPWindowRecord* pRecord = records.GetNext(pos);
        labels.push_back(pRecord->strLabel);
        windows.push_back(pRecord->hWnd);
        EXPECT_TRUE(pRecord->strToolTip.IsEmpty());
        EXPECT_EQ(pRecord->hIcon, nullptr);
        delete pRecord;
    }
    EXPECT_EQ(labels, (std::vector<CString>{L"Trees", L"Lists", L"Buttons", L"Edits"}));
    ASSERT_EQ(windows.size(), 4u);

    m_pFrame->ActivateNavigatorItem(CWnd::FromHandle(windows[3]));
    EXPECT_EQ(m_pFrame->GetCurrentViewIndex(), 1);
}

TEST_F(MultiViewFrameTest, ViewsSitBelowTheFramesToolbar)
{
    CreateFrame(FALSE, FALSE, FALSE, 0);
    CKVXPDockManager* pManager = CKVXPDockManager::FindForFrame(m_pFrame);
    ASSERT_EQ(pManager, m_pFrame->GetDockManager());
    EXPECT_EQ(m_pFrame->m_toolBar.GetDockManagerOfSite(), pManager);
    ASSERT_TRUE(m_pFrame->m_toolBar.IsWindowVisible());

    m_pFrame->ActivateView(1);
    Pump();
    CRect rectBar;
    m_pFrame->m_toolBar.GetWindowRect(rectBar);
    CRect rectView;
    m_pFrame->GetView(1)->GetWindowRect(rectView);
    EXPECT_GE(rectView.top, rectBar.bottom);
    EXPECT_GT(rectView.Height(), 0);
}

TEST_F(MultiViewFrameTest, AViewThatCannotBeMadeStaysEmpty)
{
    const CKVXPViewTypeEntry entries[] = {
        {L"Good", -1, 0, RUNTIME_CLASS(CListedView), FALSE},
        {L"Object", -1, 0, RUNTIME_CLASS(CNotAView), FALSE},
    };
    m_pFrame = new CTestMultiViewFrame;
    m_pFrame->m_types.m_bCreateOnDemand = TRUE;
    m_pFrame->m_types.m_pViews = entries;
    m_pFrame->m_types.m_nViewCount = 2;
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CPaneView);
    context.m_pCurrentDoc = &m_document;
    ASSERT_TRUE(m_pFrame->Create(nullptr, L"Multi-view test", WS_OVERLAPPEDWINDOW, CRect(40, 40, 640, 480), nullptr,
                                 nullptr, 0, &context));
    m_pFrame->SetActiveView(DYNAMIC_DOWNCAST(CView, m_pFrame->GetDlgItem(AFX_IDW_PANE_FIRST)), FALSE);
    Pump();

    m_pFrame->ActivateView(1);
    EXPECT_EQ(m_pFrame->GetView(1), nullptr);
    EXPECT_EQ(m_pFrame->GetCurrentViewIndex(), -1);
    m_pFrame->ActivateView(0);
    EXPECT_EQ(m_pFrame->GetCurrentViewIndex(), 0);
}

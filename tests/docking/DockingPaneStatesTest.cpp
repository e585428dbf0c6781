// Docking panes moving between states: docked at a frame side and beside each other, tabbed, shown and closed,
// and collapsed into auto-hide strips.
#include "mfc/mfc.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

#include "docking/AutoHideToolBar.h"
#include "docking/BarContainerManager.h"
#include "docking/BaseTabbedBar.h"
#include "docking/DockManager.h"
#include "docking/DockingControlBar.h"
#include "docking/Slider.h"
#include "docking/TabbedControlBar.h"
#include "tests/TestSupport.h"

namespace
{
constexpr DWORD kPaneFlags =
    KVXP_CBRS_FLAG_FLOAT | KVXP_CBRS_FLAG_AUTOHIDE | KVXP_CBRS_FLAG_DOCK | KVXP_CBRS_FLAG_CLOSE;

// Answers "KVXM_ON_PRESS_CLOSE_BUTTON" as the test says and remembers who asked.
class CPaneStatesFrame : public CFrameWnd
{
public:
    LRESULT m_lCloseAnswer = 0;
    LPARAM m_lClosingPane = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == KVXM_ON_PRESS_CLOSE_BUTTON)
        {
            m_lClosingPane = lParam;
            return m_lCloseAnswer;
        }
        return CFrameWnd::WindowProc(message, wParam, lParam);
    }
};

BOOL IsListed(const CObList& list, const CObject* pObject)
{
    return list.Find(const_cast<CObject*>(pObject)) != nullptr;
}

CRect ScreenRect(CWnd* pWnd)
{
    CRect rect;
    pWnd->GetWindowRect(&rect);
    return rect;
}

// Holds Ctrl down for the thread's key-state queries while it lives.
class CCtrlHeld
{
public:
    explicit CCtrlHeld(BOOL bHeld)
    {
        ::GetKeyboardState(m_saved);
        BYTE keys[256];
        memcpy(keys, m_saved, sizeof(keys));
        keys[VK_CONTROL] = bHeld ? 0x80 : 0;
        keys[VK_LCONTROL] = keys[VK_CONTROL];
        ::SetKeyboardState(keys);
    }
    ~CCtrlHeld() { ::SetKeyboardState(m_saved); }
    CCtrlHeld(const CCtrlHeld&) = delete;
    CCtrlHeld& operator=(const CCtrlHeld&) = delete;

private:
    BYTE m_saved[256] = {};
};

enum class DropSpot
{
    Caption,
    Border,
    Middle
};

struct DropCase
{
    DropSpot spot;
    BOOL bCtrl;
    BOOL bDocked;
    BOOL bTabbed;
};

class DockingPaneStatesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_bAnimationOff = CKVXPDockingControlBar::m_bDisableAnimation;
        m_pFrame = new CPaneStatesFrame;
        ASSERT_TRUE(m_pFrame->Create(nullptr, L"Pane states", WS_OVERLAPPEDWINDOW, CRect(20, 20, 820, 620)));
        m_pFrame->ShowWindow(SW_SHOWNORMAL);
        m_pDockManager = CKVXPDockManager::Create(m_pFrame);
        ASSERT_NE(m_pDockManager, nullptr);
        ASSERT_TRUE(m_pDockManager->EnableDockSides(CBRS_ALIGN_ANY));
    }

    void TearDown() override
    {
        CKVXPDockingControlBar::m_bDisableAnimation = m_bAnimationOff;
        CKVXPDockManager::Destroy(m_pFrame);
        if (m_pFrame->GetSafeHwnd() != nullptr)
            m_pFrame->DestroyWindow();
        m_panes.clear();
    }

    CKVXPDockingControlBar* AddPane(UINT nID, CSize size = CSize(200, 150))
    {
        m_panes.push_back(std::make_unique<CKVXPDockingControlBar>());
        CKVXPDockingControlBar* pPane = m_panes.back().get();
        CString strName;
        strName.Format(L"Pane %u", nID);
        EXPECT_TRUE(pPane->CreatePane(strName, m_pFrame, CRect(CPoint(0, 0), size), TRUE, nID,
            WS_CHILD | WS_VISIBLE | CBRS_LEFT, KVXP_CBRS_TABBED_REGULAR, kPaneFlags));
        pPane->SetEnabledAlignment(CBRS_ALIGN_ANY);
        return pPane;
    }

    CKVXPDockingControlBar* AddDockedPane(UINT nID, DWORD dwSide, CSize size = CSize(200, 150))
    {
        CKVXPDockingControlBar* pPane = AddPane(nID, size);
        EXPECT_TRUE(pPane->MoveToNewMiniFrame(dwSide, nullptr, TRUE, 0, 0, nullptr));
        return pPane;
    }

    // Ends a drag of a pane docked at the right over a pane docked at the left, the cursor at the case's spot.
    void CheckDrops(std::initializer_list<DropCase> cases, UINT nID)
    {
        for (const DropCase& c : cases)
        {
            SCOPED_TRACE(testing::Message() << "spot " << static_cast<int>(c.spot) << " ctrl " << c.bCtrl);
            CKVXPDockingControlBar* pTarget = AddDockedPane(nID++, CBRS_ALIGN_LEFT, CSize(260, 400));
            CKVXPDockingControlBar* pDragged = AddDockedPane(nID++, CBRS_ALIGN_RIGHT);
            CKVXPSlider* pDraggedSlider = pDragged->GetDefaultSlider();
            // Placed by hand: the hit test reads the windows where they are.
            pTarget->SetWindowPos(nullptr, 0, 0, 260, 400, SWP_NOZORDER | SWP_NOACTIVATE);
            pDragged->SetWindowPos(nullptr, 400, 0, 200, 300, SWP_NOZORDER | SWP_NOACTIVATE);

            const CRect rect = ScreenRect(pTarget);
            CPoint pt = rect.CenterPoint();
            if (c.spot == DropSpot::Caption)
                pt.y = rect.top + 1 + pTarget->GetCaptionHeight() / 2;
            else if (c.spot == DropSpot::Border)
                pt.x = rect.left + 4;
            ASSERT_TRUE(SetCursorPosAndWait(pt.x, pt.y));

            BOOL bDocked = -1;
            {
                CCtrlHeld ctrl(c.bCtrl);
                pDragged->EndDockingDrag(bDocked);
            }
            EXPECT_EQ(bDocked, c.bDocked);
            const HWND hHolder = ::GetParent(::GetParent(pDragged->GetSafeHwnd()));
            CKVXPBaseTabbedBar* pTabbed =
                hHolder != nullptr ? DYNAMIC_DOWNCAST(CKVXPBaseTabbedBar, CWnd::FromHandlePermanent(hHolder)) : nullptr;
            EXPECT_EQ(pTabbed != nullptr, c.bTabbed);
            if (c.bDocked && !c.bTabbed)
            {
                EXPECT_EQ(pDragged->GetDefaultSlider(), pTarget->GetDefaultSlider());
            }
            if (!c.bDocked)
            {
                // Nothing moved: the dragged pane keeps its own group at the right side.
                EXPECT_EQ(pDragged->GetDefaultSlider(), pDraggedSlider);
                EXPECT_EQ(pTarget->GetParent(), m_pFrame);
            }
            pTarget->ShowBar(FALSE, FALSE, FALSE);
            if (pTabbed != nullptr)
                pTabbed->ShowBar(FALSE, FALSE, FALSE);
            pDragged->ShowBar(FALSE, FALSE, FALSE);
        }
    }

    // Sends slide ticks until the slide ends; answers how many it took (limit + 1 when it never ended).
    static int RunSlide(CKVXPDockingControlBar* pPane, UINT_PTR nTimer, int nLimit = 100)
    {
        for (int i = 1; i <= nLimit; i++)
        {
            pPane->SendMessage(WM_TIMER, nTimer, 0);
            if (!pPane->IsSliding())
                return i;
        }
        return nLimit + 1;
    }

    CPaneStatesFrame* m_pFrame = nullptr;
    CKVXPDockManager* m_pDockManager = nullptr;
    std::vector<std::unique_ptr<CKVXPDockingControlBar>> m_panes;
    BOOL m_bAnimationOff = FALSE;
};

TEST_F(DockingPaneStatesTest, DockingAtFrameSideCreatesDefaultSlider)
{
    struct Case
    {
        DWORD dwSide;
        BOOL bHorzSlider;
    };
    const Case cases[] = {{CBRS_ALIGN_LEFT, FALSE}, {CBRS_ALIGN_RIGHT, FALSE}, {CBRS_ALIGN_TOP, TRUE},
        {CBRS_ALIGN_BOTTOM, TRUE}};
    UINT nID = 100;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "side " << std::hex << c.dwSide);
        CKVXPDockingControlBar* pPane = AddDockedPane(nID++, c.dwSide);
        CKVXPSlider* pSlider = pPane->GetDefaultSlider();
        ASSERT_NE(pSlider, nullptr);
        EXPECT_TRUE(pSlider->IsDefault());
        EXPECT_FALSE(pSlider->IsAutoHideMode());
        EXPECT_EQ(pSlider->IsHorizontalBar(), c.bHorzSlider);
        EXPECT_EQ(pSlider->GetWidth(), CKVXPSlider::m_nDefaultWidth);
        EXPECT_EQ(pSlider->GetDlgCtrlID(), -1);
        EXPECT_EQ(pSlider->GetCurrentAlignment(), c.dwSide);
        EXPECT_EQ(pPane->GetCurrentAlignment(), c.dwSide);
        EXPECT_EQ(pPane->GetRecentDockInfo().m_dwRecentAlignmentToFrame, c.dwSide);
        EXPECT_EQ(pSlider->GetFirstPane(), pPane);
        EXPECT_TRUE(IsListed(m_pDockManager->GetBars(), pSlider));
        EXPECT_TRUE(IsListed(m_pDockManager->GetBars(), pPane));
        EXPECT_GT(pPane->GetCaptionHeight(), 0);
        EXPECT_EQ(pPane->GetParent(), m_pFrame);
    }
}

TEST_F(DockingPaneStatesTest, DockingBesideAPaneJoinsItsGroup)
{
    CKVXPDockingControlBar* pFirst = AddDockedPane(200, CBRS_ALIGN_LEFT, CSize(220, 300));
    CKVXPDockingControlBar* pSecond = AddPane(201);
    CKVXPSlider* pSlider = pFirst->GetDefaultSlider();
    ASSERT_NE(pSlider, nullptr);

    ASSERT_TRUE(pSecond->DockBesidePane(pFirst, CBRS_ALIGN_BOTTOM, nullptr));
    EXPECT_EQ(pSecond->GetDefaultSlider(), pSlider);
    EXPECT_EQ(pSecond->GetCurrentAlignment(), static_cast<DWORD>(CBRS_ALIGN_LEFT));
    const CObList& lstPanes = pSlider->GetContainerManager()->GetPaneList();
    EXPECT_TRUE(IsListed(lstPanes, pFirst));
    EXPECT_TRUE(IsListed(lstPanes, pSecond));
    // The dock manager lists the new pane right after its neighbour.
    const CObList& lstBars = m_pDockManager->GetBars();
    POSITION pos = lstBars.Find(pFirst);
    ASSERT_NE(pos, nullptr);
    lstBars.GetNext(pos);
    ASSERT_NE(pos, nullptr);
    EXPECT_EQ(lstBars.GetAt(pos), pSecond);

    // A pane without a default slider takes nobody beside it; the refused pane is shown.
    CKVXPDockingControlBar* pLoose = AddPane(202);
    CKVXPDockingControlBar* pThird = AddPane(203);
    pThird->ShowWindow(SW_HIDE);
    EXPECT_FALSE(pThird->DockBesidePane(pLoose, CBRS_ALIGN_RIGHT, nullptr));
    EXPECT_EQ(pThird->GetDefaultSlider(), nullptr);
    EXPECT_TRUE(pThird->GetStyle() & WS_VISIBLE);
}

TEST_F(DockingPaneStatesTest, DroppingOnAPaneMakesATabbedPaneInItsPlace)
{
    CKVXPDockingControlBar* pTarget = AddDockedPane(300, CBRS_ALIGN_LEFT, CSize(220, 300));
    CKVXPDockingControlBar* pDropped = AddDockedPane(301, CBRS_ALIGN_RIGHT);
    CKVXPSlider* pSlider = pTarget->GetDefaultSlider();
    ASSERT_NE(pSlider, nullptr);
    // The element listed before the target, which the tabbed pane must follow in its place.
    const CObList& lstBars = m_pDockManager->GetBars();
    POSITION posTarget = lstBars.Find(pTarget);
    ASSERT_NE(posTarget, nullptr);
    lstBars.GetPrev(posTarget);
    ASSERT_NE(posTarget, nullptr);
    const CObject* pBefore = lstBars.GetAt(posTarget);

    pDropped->UndockBar(FALSE);
    CKVXPDockingControlBar* pTabbedPane = nullptr;
    EXPECT_EQ(pDropped->AttachToTabbedPane(pTarget, 5, TRUE, pTabbedPane), pDropped);
    CKVXPTabbedControlBar* pTabbed = DYNAMIC_DOWNCAST(CKVXPTabbedControlBar, pTabbedPane);
    ASSERT_NE(pTabbed, nullptr);
    ASSERT_EQ(pTabbed->GetTabCount(), 2);
    EXPECT_EQ(pTabbed->GetTabBar(0), pTarget);
    EXPECT_EQ(pTabbed->GetTabBar(1), pDropped);
    EXPECT_EQ(pTarget->GetCaptionHeight(), 0);
    EXPECT_EQ(pDropped->GetCaptionHeight(), 0);
    // The tabbed pane stands where the target stood: in its group, its dock-manager place and its rectangle.
    EXPECT_EQ(pTabbed->GetDefaultSlider(), pSlider);
    EXPECT_EQ(pTarget->GetDefaultSlider(), nullptr);
    const CObList& lstPanes = pSlider->GetContainerManager()->GetPaneList();
    EXPECT_TRUE(IsListed(lstPanes, pTabbed));
    EXPECT_FALSE(IsListed(lstPanes, pTarget));
    EXPECT_FALSE(IsListed(lstBars, pTarget));
    EXPECT_FALSE(IsListed(lstBars, pDropped));
    POSITION posTabbed = lstBars.Find(pTabbed);
    ASSERT_NE(posTabbed, nullptr);
    lstBars.GetPrev(posTabbed);
    ASSERT_NE(posTabbed, nullptr);
    EXPECT_EQ(lstBars.GetAt(posTabbed), pBefore);
    EXPECT_EQ(pTabbed->GetCurrentAlignment(), static_cast<DWORD>(CBRS_ALIGN_LEFT));

    // Dropping on a tab (or on the tabbed pane itself) adds a tab to that tabbed pane.
    CKVXPDockingControlBar* pThird = AddPane(302);
    CKVXPDockingControlBar* pHolder = nullptr;
    EXPECT_EQ(pThird->AttachToTabbedPane(pTarget, 5, TRUE, pHolder), pThird);
    EXPECT_EQ(pHolder, pTabbed);
    CKVXPDockingControlBar* pFourth = AddPane(303);
    EXPECT_EQ(pFourth->AttachToTabbedPane(pTabbed, 5, FALSE, pHolder), pFourth);
    EXPECT_EQ(pHolder, pTabbed);
    ASSERT_EQ(pTabbed->GetTabCount(), 4);
    EXPECT_EQ(pTabbed->GetTabBar(2), pThird);
    EXPECT_EQ(pTabbed->GetTabBar(3), pFourth);
}

TEST_F(DockingPaneStatesTest, DropOnCaptionTabsAndOnBorderDocksBeside)
{
    CheckDrops({{DropSpot::Caption, FALSE, TRUE, TRUE}, {DropSpot::Border, FALSE, TRUE, FALSE},
                   {DropSpot::Middle, FALSE, FALSE, FALSE}},
        400);
}

TEST_F(DockingPaneStatesTest, DropWithCtrlHeldNeverDocks)
{
    CheckDrops({{DropSpot::Caption, TRUE, FALSE, FALSE}, {DropSpot::Border, TRUE, FALSE, FALSE}}, 420);
}

TEST_F(DockingPaneStatesTest, ClosingAsksTheFrameFirst)
{
    struct Case
    {
        LRESULT lAnswer;
        BOOL bStaysVisible;
    };
    const Case cases[] = {{1, TRUE}, {0, FALSE}};
    UINT nID = 500;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "answer " << c.lAnswer);
        CKVXPDockingControlBar* pPane = AddDockedPane(nID++, CBRS_ALIGN_LEFT);
        m_pFrame->m_lCloseAnswer = c.lAnswer;
        m_pFrame->m_lClosingPane = 0;
        pPane->CloseBar();
        EXPECT_EQ(m_pFrame->m_lClosingPane, reinterpret_cast<LPARAM>(pPane));
        EXPECT_EQ((pPane->GetStyle() & WS_VISIBLE) != 0, c.bStaysVisible);
        EXPECT_NE(pPane->GetDefaultSlider(), nullptr);
    }
}

TEST_F(DockingPaneStatesTest, ReshowingADockedPaneRaisesItsShareUpToFifty)
{
    struct Case
    {
        int nShare;
        int nAfter;
    };
    const Case cases[] = {{10, 11}, {49, 50}, {50, 50}, {80, 50}};
    CKVXPDockingControlBar* pPane = AddDockedPane(600, CBRS_ALIGN_LEFT);
    AddPane(601)->DockBesidePane(pPane, CBRS_ALIGN_BOTTOM, nullptr);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "share " << c.nShare);
        pPane->ShowBar(FALSE, FALSE, FALSE);
        EXPECT_FALSE(pPane->GetStyle() & WS_VISIBLE);
        pPane->SetContainerShare(c.nShare);
        pPane->ShowBar(TRUE, FALSE, FALSE);
        EXPECT_TRUE(pPane->GetStyle() & WS_VISIBLE);
        EXPECT_EQ(pPane->GetContainerShare(), c.nAfter);
        // Showing a shown pane changes nothing.
        pPane->ShowBar(TRUE, FALSE, FALSE);
        EXPECT_EQ(pPane->GetContainerShare(), c.nAfter);
    }
}

class DockingPaneStatesAutoHideTest : public DockingPaneStatesTest
{
protected:
    void SetUp() override
    {
        DockingPaneStatesTest::SetUp();
        ASSERT_TRUE(m_pDockManager->EnableAutoHideSides(CBRS_ALIGN_ANY));
    }

    CKVXPDockingControlBar* AddLaidOutPane(UINT nID, DWORD dwSide, CSize size = CSize(200, 200))
    {
        CKVXPDockingControlBar* pPane = AddDockedPane(nID, dwSide, size);
        m_pDockManager->RecalcLayout();
        return pPane;
    }
};

TEST_F(DockingPaneStatesAutoHideTest, PinButtonEntersAndLeavesAutoHide)
{
    CKVXPDockingControlBar* pPane = AddLaidOutPane(700, CBRS_ALIGN_LEFT);
    CKVXPSlider* pDockedSlider = pPane->GetDefaultSlider();
    ASSERT_NE(pDockedSlider, nullptr);
    ASSERT_TRUE(pPane->CanAutoHide());

    pPane->ToggleAutoHide();
    ASSERT_TRUE(pPane->IsAutoHideMode());
    CKVXPSlider* pAutoHideSlider = pPane->GetDefaultSlider();
    ASSERT_NE(pAutoHideSlider, nullptr);
    EXPECT_TRUE(pAutoHideSlider->IsAutoHideMode());
    ASSERT_NE(pPane->GetAutoHideToolBar(), nullptr);
    EXPECT_NE(pPane->GetAutoHideToolBar()->FindButtonOfPane(pPane), nullptr);
    EXPECT_FALSE(IsListed(m_pDockManager->GetBars(), pPane));
    // Collapsing is animated: the pane stays up until the slide timer has run its steps.
    EXPECT_TRUE(pPane->IsSliding());
    EXPECT_TRUE(pPane->IsWindowVisible());
    const int nTicks = RunSlide(pPane, CKVXPDockingControlBar::kTimerSlideHide);
    EXPECT_GT(nTicks, 1);
    EXPECT_LE(nTicks, CKVXPDockingControlBar::m_nSlideSteps + 1);
    EXPECT_FALSE(pPane->GetStyle() & WS_VISIBLE);
    EXPECT_FALSE(pAutoHideSlider->GetStyle() & WS_VISIBLE);

    pPane->ToggleAutoHide();
    EXPECT_FALSE(pPane->IsAutoHideMode());
    EXPECT_EQ(pPane->GetAutoHideToolBar(), nullptr);
    EXPECT_EQ(pPane->GetDefaultSlider(), pDockedSlider);
    EXPECT_TRUE(pPane->GetStyle() & WS_VISIBLE);
    EXPECT_TRUE(IsListed(m_pDockManager->GetBars(), pPane));
}

TEST_F(DockingPaneStatesAutoHideTest, EnteringWithoutShowHidesAtOnce)
{
    CKVXPDockingControlBar* pPane = AddLaidOutPane(710, CBRS_ALIGN_RIGHT);
    CKVXPAutoHideToolBar* pStrip = pPane->SetAutoHideMode(TRUE, CBRS_ALIGN_RIGHT, nullptr, FALSE);
    ASSERT_NE(pStrip, nullptr);
    EXPECT_EQ(pPane->GetAutoHideToolBar(), pStrip);
    EXPECT_TRUE(pPane->IsAutoHideMode());
    EXPECT_FALSE(pPane->IsSliding());
    EXPECT_FALSE(pPane->GetStyle() & WS_VISIBLE);
    // Asking for the mode it already has hands the strip back unchanged.
    EXPECT_EQ(pPane->SetAutoHideMode(TRUE, CBRS_ALIGN_RIGHT, pStrip, TRUE), pStrip);
    EXPECT_FALSE(pPane->IsSliding());
}

TEST_F(DockingPaneStatesAutoHideTest, SlideStepFollowsExtentAndAnimationSetting)
{
    struct Case
    {
        BOOL bAnimationOff;
        int nWidth;
        int nStep;
    };
    const Case cases[] = {{FALSE, 240, 240 / 12}, {FALSE, 10, 1}, {TRUE, 240, 240}, {TRUE, 10, 10}};
    UINT nID = 720;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "animation off " << c.bAnimationOff << " width " << c.nWidth);
        CKVXPDockingControlBar::m_bDisableAnimation = c.bAnimationOff;
        CKVXPDockingControlBar* pPane = AddLaidOutPane(nID++, CBRS_ALIGN_LEFT);
        ASSERT_NE(pPane->SetAutoHideMode(TRUE, CBRS_ALIGN_LEFT, nullptr, FALSE), nullptr);
        pPane->SetWindowPos(nullptr, 0, 0, c.nWidth, 200, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        EXPECT_EQ(pPane->StartSliding(FALSE, TRUE), c.nStep);
        EXPECT_TRUE(pPane->IsSliding());
        EXPECT_FALSE(pPane->IsHiding() && !pPane->IsSliding());
        // A slide of the whole extent in one step ends with the first tick.
        if (c.bAnimationOff)
        {
            EXPECT_EQ(RunSlide(pPane, CKVXPDockingControlBar::kTimerSlideHide), 1);
        }
        pPane->ShowBar(FALSE, FALSE, FALSE);
        pPane->SetAutoHideMode(FALSE, CBRS_ALIGN_LEFT, nullptr, FALSE);
        EXPECT_FALSE(pPane->IsAutoHideMode());
    }
    // Outside auto-hide mode nothing slides.
    CKVXPDockingControlBar::m_bDisableAnimation = FALSE;
    CKVXPDockingControlBar* pDocked = AddLaidOutPane(nID++, CBRS_ALIGN_LEFT);
    EXPECT_EQ(pDocked->StartSliding(FALSE, TRUE), 0);
    EXPECT_FALSE(pDocked->IsSliding());
}

TEST_F(DockingPaneStatesAutoHideTest, ClosingAnAutoHidePaneLeavesTheMode)
{
    CKVXPDockingControlBar* pPane = AddLaidOutPane(730, CBRS_ALIGN_BOTTOM);
    ASSERT_NE(pPane->SetAutoHideMode(TRUE, CBRS_ALIGN_BOTTOM, nullptr, FALSE), nullptr);
    m_pFrame->m_lCloseAnswer = 1;
    pPane->CloseBar();
    EXPECT_TRUE(pPane->IsAutoHideMode());
    m_pFrame->m_lCloseAnswer = 0;
    pPane->CloseBar();
    EXPECT_FALSE(pPane->IsAutoHideMode());
    EXPECT_EQ(pPane->GetAutoHideToolBar(), nullptr);
    EXPECT_FALSE(pPane->GetStyle() & WS_VISIBLE);
    EXPECT_NE(pPane->GetDefaultSlider(), nullptr);
}
} // namespace

#include "mfc/mfc.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "docking/BarContainer.h"
#include "docking/BarContainerManager.h"
#include "docking/DockingControlBar.h"
#include "docking/Slider.h"
#include "tests/docking/DockingTestSupport.h"

namespace
{
// A pane whose object the test owns, so that it outlives its window.
class CTestPane : public CKVXPDockingControlBar
{
protected:
    void PostNcDestroy() override {}
};

class BarContainerTest : public DockingFrameTest
{
protected:
    void TearDown() override
    {
        m_pManager.reset();
        for (auto& pPane : m_panes)
        {
            if (pPane->GetSafeHwnd() != nullptr)
                pPane->DestroyWindow();
        }
        DockingFrameTest::TearDown();
        m_panes.clear();
    }

    // A pane without caption at a rectangle of the frame's client area.
    CTestPane* AddPane(UINT nID, const CRect& rect, CSize sizeMin = CSize(50, 50))
    {
        m_panes.push_back(std::make_unique<CTestPane>());
        CTestPane* pPane = m_panes.back().get();
        EXPECT_TRUE(pPane->CreatePane(L"Pane", m_pFrame, rect, FALSE, nID, WS_CHILD | WS_VISIBLE | CBRS_LEFT));
        pPane->MoveWindow(rect, FALSE);
        pPane->SetMinimumSize(sizeMin);
        return pPane;
    }

    CKVXPBarContainerManager* CreateManager()
    {
        m_pManager = std::make_unique<CKVXPBarContainerManager>();
        EXPECT_TRUE(m_pManager->Create(m_pFrame, nullptr, nullptr));
        return m_pManager.get();
    }

    CRect ClientRectOf(CWnd* pWnd) const
    {
        CRect rect;
        pWnd->GetWindowRect(&rect);
        m_pFrame->ScreenToClient(&rect);
        return rect;
    }

    CKVXPSlider* OnlySlider(CKVXPBarContainerManager* pManager) const
    {
        EXPECT_EQ(pManager->GetSliderList().GetCount(), 1);
        return pManager->GetSliderList().IsEmpty() ? nullptr
                                                   : static_cast<CKVXPSlider*>(pManager->GetSliderList().GetHead());
    }

    std::unique_ptr<CKVXPBarContainerManager> m_pManager;
    std::vector<std::unique_ptr<CTestPane>> m_panes;
};
} // namespace

TEST_F(BarContainerTest, InsertingBesideAPaneSplitsItsRectangle)
{
    // The present pane is 300 wide (or high) with a minimum of 50; the new one is 200 on its own.
    const struct
    {
        DWORD dwSide;
        CRect rectPresent;
        CRect rectNew;
        CRect rectSlider;
        BOOL bNewFirst;
    } cases[] = {
        {CBRS_ALIGN_RIGHT, CRect(10, 10, 154, 110), CRect(160, 10, 310, 110), CRect(154, 10, 160, 110), FALSE},
        {CBRS_ALIGN_LEFT, CRect(166, 10, 310, 110), CRect(10, 10, 160, 110), CRect(160, 10, 166, 110), TRUE},
        {CBRS_ALIGN_BOTTOM, CRect(10, 10, 110, 154), CRect(10, 160, 110, 310), CRect(10, 154, 110, 160), FALSE},
        {CBRS_ALIGN_TOP, CRect(10, 166, 110, 310), CRect(10, 10, 110, 160), CRect(10, 160, 110, 166), TRUE},
    };
    UINT nID = 100;
    for (const auto& c : cases)
    {
        const BOOL bVert = c.dwSide == CBRS_ALIGN_LEFT || c.dwSide == CBRS_ALIGN_RIGHT;
        CTestPane* pPresent = AddPane(nID++, bVert ? CRect(10, 10, 310, 110) : CRect(10, 10, 110, 310));
        CTestPane* pNew = AddPane(nID++, bVert ? CRect(0, 0, 200, 100) : CRect(0, 0, 100, 200));
        CKVXPBarContainerManager* pManager = CreateManager();
        pManager->AddFirstPane(pPresent);
        ASSERT_TRUE(pManager->AddPaneNextTo(pNew, pPresent, c.dwSide));

        EXPECT_EQ(ClientRectOf(pPresent), c.rectPresent) << c.dwSide;
        EXPECT_EQ(ClientRectOf(pNew), c.rectNew) << c.dwSide;
        CKVXPSlider* pSlider = OnlySlider(pManager);
        ASSERT_NE(pSlider, nullptr);
        EXPECT_EQ(ClientRectOf(pSlider), c.rectSlider) << c.dwSide;
        EXPECT_EQ(pSlider->IsHorizontalBar(), !bVert);
        EXPECT_TRUE(pSlider->GetStyle() & WS_VISIBLE);

        BOOL bFirst = FALSE;
        CKVXPBarContainer* pNode = pManager->FindNode(pNew, bFirst);
        ASSERT_NE(pNode, nullptr);
        EXPECT_EQ(bFirst, c.bNewFirst);
        EXPECT_EQ(pNode->GetSlider(), pSlider);
        EXPECT_EQ(pNode->GetParent(), pManager->GetRoot());
        EXPECT_EQ(pManager->GetNodeCount(), 2);
        // The pane list keeps display order.
        EXPECT_EQ(pManager->GetFirstPane(), c.bNewFirst ? static_cast<CKVXPDockingControlBar*>(pNew) : pPresent);
        EXPECT_EQ(pManager->GetPaneList().GetCount(), 2);
        m_pManager.reset();
    }
}

TEST_F(BarContainerTest, InsertingASmallPaneRaisesItToItsMinimumFirst)
{
    CTestPane* pPresent = AddPane(100, CRect(0, 0, 300, 100));
    CTestPane* pNew = AddPane(101, CRect(0, 0, 20, 20), CSize(80, 50));
    CKVXPBarContainerManager* pManager = CreateManager();
    pManager->AddFirstPane(pPresent);
    ASSERT_TRUE(pManager->AddPaneNextTo(pNew, pPresent, CBRS_ALIGN_RIGHT));
    EXPECT_EQ(ClientRectOf(pNew), CRect(220, 0, 300, 100));
    EXPECT_EQ(ClientRectOf(pPresent), CRect(0, 0, 214, 100));

    // A pane that is not in the group has nothing to be inserted beside.
    CTestPane* pStranger = AddPane(102, CRect(0, 0, 100, 100));
    EXPECT_FALSE(pManager->AddPaneNextTo(pNew, pStranger, CBRS_ALIGN_RIGHT));
    EXPECT_FALSE(pManager->AddPaneNextTo(pStranger, pPresent, 0));
}

TEST_F(BarContainerTest, ResizingANodeSharesTheChangeByThePartsShares)
{
    // A node 300 high: first part 100, slider 6, second part 194, laid out again at other heights.
    const struct
    {
        int nHeight;
        int nFirstEnd;
        int nSecondStart;
    } cases[] = {
        {400, 166, 172},
        {200, 67, 73},
        {300, 100, 106},
    };
    for (const auto& c : cases)
    {
        CTestPane* pTop = AddPane(100, CRect(0, 0, 200, 300));
        CTestPane* pBottom = AddPane(101, CRect(0, 0, 200, 150));
        CKVXPBarContainerManager* pManager = CreateManager();
        pManager->AddFirstPane(pTop);
        ASSERT_TRUE(pManager->AddPaneNextTo(pBottom, pTop, CBRS_ALIGN_BOTTOM));
        CKVXPSlider* pSlider = OnlySlider(pManager);
        ASSERT_NE(pSlider, nullptr);
        pTop->MoveWindow(0, 0, 200, 100);
        pSlider->MoveWindow(0, 100, 200, 6);
        pBottom->MoveWindow(0, 106, 200, 194);

        pManager->ResizeGroup(0, 0, 200, c.nHeight, nullptr);
        EXPECT_EQ(ClientRectOf(pTop), CRect(0, 0, 200, c.nFirstEnd)) << c.nHeight;
        EXPECT_EQ(ClientRectOf(pSlider), CRect(0, c.nFirstEnd, 200, c.nSecondStart)) << c.nHeight;
        EXPECT_EQ(ClientRectOf(pBottom), CRect(0, c.nSecondStart, 200, c.nHeight)) << c.nHeight;
        EXPECT_EQ(pTop->GetContainerShare(), 33);
        EXPECT_EQ(pBottom->GetContainerShare(), 67);
        CRect rectGroup;
        pManager->GetGroupRect(rectGroup);
        m_pFrame->ScreenToClient(&rectGroup);
        EXPECT_EQ(rectGroup, CRect(0, 0, 200, c.nHeight));

        m_pManager.reset();
        pTop->DestroyWindow();
        pBottom->DestroyWindow();
    }
}

TEST_F(BarContainerTest, ResizeKeepsMinimumSizesWhenEnforced)
{
    CTestPane* pLeft = AddPane(100, CRect(0, 0, 300, 100), CSize(50, 50));
    CTestPane* pRight = AddPane(101, CRect(0, 0, 200, 100), CSize(120, 50));
    CKVXPBarContainerManager* pManager = CreateManager();
    pManager->AddFirstPane(pLeft);
    ASSERT_TRUE(pManager->AddPaneNextTo(pRight, pLeft, CBRS_ALIGN_RIGHT));

    const BOOL bSaved = CKVXPControlBar::m_bHandleMinSize;
    CKVXPControlBar::m_bHandleMinSize = TRUE;
    pManager->ResizeGroup(0, 0, 200, 100, nullptr);
    CKVXPControlBar::m_bHandleMinSize = bSaved;
    EXPECT_EQ(ClientRectOf(pRight), CRect(80, 0, 200, 100));
    EXPECT_EQ(ClientRectOf(pLeft), CRect(0, 0, 74, 100));
    EXPECT_EQ(pLeft->GetContainerShare() + pRight->GetContainerShare(), 100);
}

TEST_F(BarContainerTest, ClampDeltaKeepsTheMinimumSize)
{
    CTestPane* pPane = AddPane(100, CRect(0, 0, 100, 100), CSize(80, 80));
    CKVXPBarContainerManager* pManager = CreateManager();
    pManager->AddFirstPane(pPane);
    const struct
    {
        int dx, dy;
        BOOL bSecondSide;
        CSize sizeExpected;
    } cases[] = {
        {-50, 0, TRUE, CSize(-20, 0)},
        {50, 0, TRUE, CSize(50, 0)},
        {0, -50, TRUE, CSize(0, -20)},
        {0, 50, TRUE, CSize(0, 50)},
        {50, 50, FALSE, CSize(20, 20)},
        {-50, -30, FALSE, CSize(-50, -30)},
    };
    for (const auto& c : cases)
    {
        CSize size;
        pManager->GetRoot()->ClampDelta(size, c.dx, c.dy, c.bSecondSide);
        EXPECT_EQ(size, c.sizeExpected) << c.dx << "," << c.dy << "," << c.bSecondSide;
    }

    // Growing the group at an edge follows the same limit.
    pManager->ResizeGroupEdge(1, FALSE, 50, nullptr);
    EXPECT_EQ(ClientRectOf(pPane), CRect(0, 0, 80, 100));
}

TEST_F(BarContainerTest, EmptiedNodesCollapseIntoTheirParent)
{
    CTestPane* pA = AddPane(100, CRect(0, 0, 400, 300));
    CTestPane* pB = AddPane(101, CRect(0, 0, 200, 300));
    CTestPane* pC = AddPane(102, CRect(0, 0, 200, 100));
    CKVXPBarContainerManager* pManager = CreateManager();
    pManager->AddFirstPane(pA);
    ASSERT_TRUE(pManager->AddPaneNextTo(pB, pA, CBRS_ALIGN_RIGHT));
    ASSERT_TRUE(pManager->AddPaneNextTo(pC, pB, CBRS_ALIGN_BOTTOM));
    ASSERT_EQ(pManager->GetNodeCount(), 3);
    ASSERT_EQ(pManager->GetSliderList().GetCount(), 2);

    BOOL bFirst = FALSE;
    CKVXPBarContainer* pInner = pManager->FindNode(pC, bFirst);
    ASSERT_NE(pInner, nullptr);
    CKVXPBarContainer* pOuter = pInner->GetParent();
    ASSERT_NE(pOuter, nullptr);
    // C remembers its node: the node may not go while that reference lasts.
    pManager->StorePaneRecentNode(pC);
    EXPECT_EQ(pInner->GetRefCount(), 1);
    EXPECT_EQ(pC->GetRecentDockInfo().m_recentDockedInfo.m_pRecentBarContainer, pInner);

    ASSERT_TRUE(pManager->RemovePane(pC));
    EXPECT_FALSE(pManager->GetPaneList().Find(pC));
    EXPECT_EQ(ClientRectOf(pB), CRect(200, 0, 400, 300)) << "the sibling takes the node's rectangle";
    EXPECT_FALSE(pInner->GetSlider()->GetStyle() & WS_VISIBLE);
    pManager->GetRoot()->CollapseEmptyNodes();
    EXPECT_EQ(pManager->GetNodeCount(), 3) << "a referenced node stays";
    EXPECT_FALSE(pInner->IsDetached());

    EXPECT_EQ(pInner->Release(), 0);
    EXPECT_TRUE(pInner->IsDetached());
    EXPECT_EQ(pManager->GetNodeCount(), 2);
    EXPECT_EQ(pOuter->GetSecondPane(), pB);
    EXPECT_EQ(pOuter->GetSecondChild(), nullptr);
    EXPECT_EQ(pManager->GetSliderList().GetCount(), 1);
    EXPECT_NE(CKVXPBarContainer::m_lstParkedNodes.Find(pInner), nullptr);

    // The neighbours at removal let the pane come back into the list after its left neighbour.
    const CList<HWND, HWND>& lstNeighbours = pC->GetRecentDockInfo().m_recentDockedInfo.m_lstRecentPaneHandles;
    ASSERT_EQ(lstNeighbours.GetCount(), 3);
    EXPECT_EQ(lstNeighbours.GetTail(), pC->GetSafeHwnd());
}

TEST_F(BarContainerTest, RemovingTheLastPaneOfANodeHandsItsSpaceToTheSibling)
{
    CTestPane* pA = AddPane(100, CRect(0, 0, 300, 200));
    CTestPane* pB = AddPane(101, CRect(0, 0, 300, 200));
    CKVXPBarContainerManager* pManager = CreateManager();
    pManager->AddFirstPane(pA);
    ASSERT_TRUE(pManager->AddPaneNextTo(pB, pA, CBRS_ALIGN_LEFT));
    CKVXPSlider* pSlider = OnlySlider(pManager);
    ASSERT_NE(pSlider, nullptr);

    ASSERT_TRUE(pManager->RemovePane(pB));
    EXPECT_EQ(ClientRectOf(pA), CRect(0, 0, 300, 200));
    EXPECT_FALSE(pSlider->GetStyle() & WS_VISIBLE);
    EXPECT_EQ(pManager->GetPaneList().GetCount(), 1);
    EXPECT_FALSE(pManager->RemovePane(pB)) << "a pane that left the group is not found again";
}

TEST_F(BarContainerTest, SliderIdsSkipTheIdsInUse)
{
    CTestPane* pPane = AddPane(100, CRect(0, 0, 300, 200));
    CKVXPBarContainerManager* pManager = CreateManager();
    pManager->AddFirstPane(pPane);

    CKVXPBarContainerManager::m_nNextSliderID = 3;
    CKVXPSlider* pSeven = pManager->CreateSlider(CRect(0, 0, 6, 100), KVXP_SLIDER_VERT, 7);
    ASSERT_NE(pSeven, nullptr);
    EXPECT_EQ(pSeven->GetDlgCtrlID(), 7);
    EXPECT_EQ(CKVXPBarContainerManager::m_nNextSliderID, 8);
    EXPECT_EQ(pSeven->GetContainerManager(), pManager);

    // The wanted id is taken: the next free counter value is used.
    CKVXPSlider* pOther = pManager->CreateSlider(CRect(0, 0, 100, 6), KVXP_SLIDER_HORZ, 7);
    ASSERT_NE(pOther, nullptr);
    EXPECT_EQ(pOther->GetDlgCtrlID(), 8);
    EXPECT_EQ(CKVXPBarContainerManager::m_nNextSliderID, 9);
    EXPECT_EQ(pOther->GetWidth(), 6);
    EXPECT_TRUE(pOther->IsHorizontalBar());

    // A destroyed slider leaves the manager's list.
    pOther->DestroyWindow();
    EXPECT_EQ(pManager->GetSliderList().GetCount(), 1);
}

TEST_F(BarContainerTest, SliderRangeAndMoveKeepTheMinimumSizes)
{
    CTestPane* pTop = AddPane(100, CRect(0, 0, 200, 300), CSize(50, 40));
    CTestPane* pBottom = AddPane(101, CRect(0, 0, 200, 200), CSize(50, 60));
    CKVXPBarContainerManager* pManager = CreateManager();
    pManager->AddFirstPane(pTop);
    ASSERT_TRUE(pManager->AddPaneNextTo(pBottom, pTop, CBRS_ALIGN_BOTTOM));
    CKVXPSlider* pSlider = OnlySlider(pManager);
    ASSERT_NE(pSlider, nullptr);
    ASSERT_EQ(ClientRectOf(pSlider), CRect(0, 144, 200, 150));

    int nMin = 0, nMax = 0, nStep = 0;
    pManager->GetSliderRange(pSlider, nMin, nMax, nStep);
    EXPECT_EQ(nMin, 40 - 144 + 1);
    EXPECT_EQ(nMax, 300 - 60 - 150 - 1);
    EXPECT_EQ(nStep, -1);

    const struct
    {
        int nOffset;
        int nTopEnd;
        int nBottomStart;
    } moves[] = {
        {-20, 124, 130},
        {-120, 40, 30},
        {120, 264, 240},
    };
    for (const auto& m : moves)
    {
        pTop->MoveWindow(0, 0, 200, 144);
        pSlider->MoveWindow(0, 144, 200, 6);
        pBottom->MoveWindow(0, 150, 200, 150);
        EXPECT_EQ(pManager->MoveSlider(pSlider, 0, m.nOffset, nullptr), m.nOffset);
        EXPECT_EQ(ClientRectOf(pTop).bottom, m.nTopEnd) << m.nOffset;
        EXPECT_EQ(ClientRectOf(pBottom).top, m.nBottomStart) << m.nOffset;
        EXPECT_EQ(ClientRectOf(pBottom).bottom, 300) << m.nOffset;
    }
}

TEST_F(BarContainerTest, PaneFromPointHonoursTheSensitivity)
{
    CTestPane* pLeft = AddPane(100, CRect(0, 0, 300, 200));
    CTestPane* pRight = AddPane(101, CRect(0, 0, 300, 200));
    CKVXPBarContainerManager* pManager = CreateManager();
    pManager->AddFirstPane(pLeft);
    ASSERT_TRUE(pManager->AddPaneNextTo(pRight, pLeft, CBRS_ALIGN_RIGHT));

    CRect rectLeft;
    pLeft->GetWindowRect(&rectLeft);
    const CPoint ptEdge(rectLeft.left + 5, rectLeft.CenterPoint().y);
    const CPoint ptDeep = rectLeft.CenterPoint();
    const struct
    {
        CPoint pt;
        int nSensitivity;
        BOOL bExactOnly;
        CKVXPDockingControlBar* pExpected;
    } cases[] = {
        {ptDeep, 0, TRUE, pLeft},
        {ptEdge, 15, TRUE, pLeft},
        {ptDeep, 15, TRUE, nullptr},
        {ptDeep, 15, FALSE, pLeft},
        {CPoint(rectLeft.left - 10, ptDeep.y), 15, FALSE, pLeft},
        {CPoint(rectLeft.left - 30, ptDeep.y), 15, FALSE, nullptr},
    };
    for (const auto& c : cases)
    {
        BOOL bOnExtraCaption = TRUE;
        BOOL bAsTab = FALSE;
        EXPECT_EQ(pManager->PaneFromPoint(c.pt, c.nSensitivity, c.bExactOnly, bOnExtraCaption, bAsTab), c.pExpected)
            << c.pt.x << "," << c.nSensitivity << "," << c.bExactOnly;
        EXPECT_FALSE(bOnExtraCaption);
        EXPECT_FALSE(bAsTab);
    }
}

TEST_F(BarContainerTest, OnePaneGroupWritesItsRecord)
{
    CTestPane* pPane = AddPane(123, CRect(0, 0, 200, 200));
    CKVXPBarContainerManager* pManager = CreateManager();
    pManager->AddFirstPane(pPane);

    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        pManager->Serialize(ar);
    }
    const int expected[] = {123, 0, 0, 0, 0, 1, 123};
    ASSERT_EQ(file.GetLength(), sizeof(expected));
    std::vector<int> actual(std::size(expected));
    file.SeekToBegin();
    file.Read(actual.data(), static_cast<UINT>(sizeof(expected)));
    EXPECT_EQ(actual, std::vector<int>(std::begin(expected), std::end(expected)));

    // Without a default slider or a mini frame no dock manager can be reached to find the panes.
    file.SeekToBegin();
    CKVXPBarContainerManager loaded;
    ASSERT_TRUE(loaded.Create(m_pFrame, nullptr, nullptr));
    CArchive ar(&file, CArchive::load);
    BOOL bThrown = FALSE;
    try
    {
        loaded.Serialize(ar);
    }
    catch (CArchiveException* e)
    {
        bThrown = e->m_cause == CArchiveException::none;
        e->Delete();
    }
    EXPECT_TRUE(bThrown);
}

TEST_F(BarContainerTest, TreeSurvivesAnArchiveRoundTrip)
{
    CTestPane* pA = AddPane(201, CRect(0, 0, 400, 300));
    CTestPane* pB = AddPane(202, CRect(0, 0, 200, 300));
    CTestPane* pC = AddPane(203, CRect(0, 0, 200, 100));
    for (CTestPane* pPane : {pA, pB, pC})
        m_pDockManager->AddBar(pPane);

    // Default sliders own the managers, as for a group docked at a frame side.
    CKVXPSlider* pSaving = new CKVXPSlider(TRUE, m_pFrame);
    ASSERT_TRUE(pSaving->CreateSlider(WS_VISIBLE | KVXP_SLIDER_VERT, CRect(400, 0, 406, 300), m_pFrame, 301));
    CKVXPBarContainerManager* pManager = pSaving->GetContainerManager();
    ASSERT_NE(pManager, nullptr);
    pManager->AddFirstPane(pA);
    ASSERT_TRUE(pManager->AddPaneNextTo(pB, pA, CBRS_ALIGN_RIGHT));
    ASSERT_TRUE(pManager->AddPaneNextTo(pC, pB, CBRS_ALIGN_BOTTOM));

    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        pManager->Serialize(ar);
    }
    const ULONGLONG nLength = file.GetLength();

    CKVXPSlider* pLoading = new CKVXPSlider(TRUE, m_pFrame);
    ASSERT_TRUE(pLoading->CreateSlider(WS_VISIBLE | KVXP_SLIDER_VERT, CRect(400, 0, 406, 300), m_pFrame, 302));
    CKVXPBarContainerManager* pLoaded = pLoading->GetContainerManager();
    ASSERT_NE(pLoaded, nullptr);
    file.SeekToBegin();
    {
        CArchive ar(&file, CArchive::load);
        pLoaded->Serialize(ar);
    }

    EXPECT_EQ(pLoaded->GetNodeCount(), pManager->GetNodeCount());
    EXPECT_EQ(pLoaded->GetSliderList().GetCount(), 2);
    ASSERT_EQ(pLoaded->GetPaneList().GetCount(), 3);
    for (CTestPane* pPane : {pA, pB, pC})
    {
        BOOL bFirstSaved = FALSE, bFirstLoaded = FALSE;
        CKVXPBarContainer* pSavedNode = pManager->FindNode(pPane, bFirstSaved);
        CKVXPBarContainer* pLoadedNode = pLoaded->FindNode(pPane, bFirstLoaded);
        ASSERT_NE(pLoadedNode, nullptr) << pPane->GetDlgCtrlID();
        EXPECT_EQ(bFirstLoaded, bFirstSaved) << pPane->GetDlgCtrlID();
        EXPECT_EQ(pLoadedNode->GetSlider() != nullptr, pSavedNode->GetSlider() != nullptr);
        if (pLoadedNode->GetSlider() != nullptr)
        {
            EXPECT_EQ(pLoadedNode->GetSlider()->IsHorizontalBar(), pSavedNode->GetSlider()->IsHorizontalBar());
        }
    }
    EXPECT_EQ(pLoaded->GetFirstPane(), pA);

    // Written again, the loaded tree gives the same record.
    CMemFile fileAgain;
    {
        CArchive ar(&fileAgain, CArchive::store);
        pLoaded->Serialize(ar);
    }
    EXPECT_EQ(fileAgain.GetLength(), nLength);

    pLoading->DestroyWindow();
    pSaving->DestroyWindow();
}

// Auto-hide strips: the auto-hide dock bars of the frame sides, one button per auto-hidden pane, hover and click
// sliding the pane in, the strip's visibility and lifetime, its accessibility and the buttons' borders.
#include "mfc/mfc.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/GlobalData.h"
#include "docking/AutoHideButton.h"
#include "docking/AutoHideDockBar.h"
#include "docking/AutoHideToolBar.h"
#include "docking/DockManager.h"
#include "docking/DockingControlBar.h"
#include "tests/TestSupport.h"

namespace
{
constexpr DWORD kAutoHidePaneFlags = KVXP_CBRS_FLAG_FLOAT | KVXP_CBRS_FLAG_AUTOHIDE | KVXP_CBRS_FLAG_DOCK | KVXP_CBRS_FLAG_CLOSE;

// Records the slides the strip asks for instead of running them.
class CSlideRecordingPane : public CKVXPDockingControlBar
{
public:
    int StartSliding(BOOL bShow, BOOL bAnimate) override
    {
        if (!m_bRecord)
            return CKVXPDockingControlBar::StartSliding(bShow, bAnimate);
        m_slides.push_back(bShow);
        return 0;
    }

    BOOL m_bRecord = FALSE;
    std::vector<BOOL> m_slides;
};

class AutoHideTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pFrame = new CFrameWnd;
        ASSERT_TRUE(m_pFrame->Create(nullptr, L"Auto-hide", WS_OVERLAPPEDWINDOW, CRect(30, 30, 730, 530)));
        m_pFrame->ShowWindow(SW_SHOWNORMAL);
        m_pDockManager = CKVXPDockManager::Create(m_pFrame);
        ASSERT_NE(m_pDockManager, nullptr);
    }

    void TearDown() override
    {
        for (auto& pPane : m_panes)
        {
            if (!pPane->IsAutoHideMode())
                pPane->SetAutoHideParents(nullptr, nullptr);
        }
        if (::IsWindow(m_hStrip))
            ::DestroyWindow(m_hStrip);
        CKVXPDockManager::Destroy(m_pFrame);
        if (m_pFrame->GetSafeHwnd() != nullptr)
            m_pFrame->DestroyWindow();
        m_panes.clear();
    }

    CSlideRecordingPane* AddPane(UINT nID, BOOL bVisible)
    {
        m_panes.push_back(std::make_unique<CSlideRecordingPane>());
        CSlideRecordingPane* pPane = m_panes.back().get();
        CString strName;
        strName.Format(L"Pane %u", nID);
        EXPECT_TRUE(pPane->CreatePane(strName, m_pFrame, CRect(0, 0, 200, 150), TRUE, nID,
                                      WS_CHILD | (bVisible ? WS_VISIBLE : 0) | CBRS_LEFT, KVXP_CBRS_TABBED_REGULAR,
                                      kAutoHidePaneFlags));
        pPane->SetEnabledAlignment(CBRS_ALIGN_ANY);
        return pPane;
    }

    // A strip docked in the left auto-hide dock bar with a button for each given pane.
    CKVXPAutoHideToolBar* CreateLeftStrip(std::initializer_list<CKVXPDockingControlBar*> panes)
    {
        EXPECT_TRUE(m_pDockManager->EnableAutoHideSides(CBRS_ALIGN_LEFT));
        CKVXPAutoHideDockBar* pDockBar =
            DYNAMIC_DOWNCAST(CKVXPAutoHideDockBar, m_pDockManager->FindDockBar(CBRS_ALIGN_LEFT, FALSE));
        EXPECT_NE(pDockBar, nullptr);
        CKVXPAutoHideToolBar* pStrip = new CKVXPAutoHideToolBar;
        EXPECT_TRUE(pStrip->CreateBar(nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), m_pFrame, 1, 0));
        m_hStrip = pStrip->GetSafeHwnd();
        pStrip->SetEnabledAlignment(CBRS_ALIGN_ANY);
        for (CKVXPDockingControlBar* pPane : panes)
        {
            EXPECT_NE(pStrip->AddAutoHideWindow(pPane, CBRS_ALIGN_LEFT), nullptr);
        }
        if (pDockBar != nullptr)
        {
            EXPECT_TRUE(pStrip->DockIntoBar(pDockBar, nullptr, KVXP_DM_RECT));
        }
        m_pDockManager->LayoutDockSites();
        return pStrip;
    }

    static CPoint ScreenCenterOf(CKVXPAutoHideToolBar* pStrip, CKVXPAutoHideButton* pButton)
    {
        CPoint pt = pButton->GetRect().CenterPoint();
        pStrip->ClientToScreen(&pt);
        return pt;
    }

    static LPARAM ClientPoint(CPoint pt) { return MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y)); }

    CFrameWnd* m_pFrame = nullptr;
    CKVXPDockManager* m_pDockManager = nullptr;
    std::vector<std::unique_ptr<CSlideRecordingPane>> m_panes;
    HWND m_hStrip = nullptr;
};

TEST_F(AutoHideTest, EnablingAutoHideCreatesTheDockBarFirstAndEachSideOnce)
{
    ASSERT_TRUE(m_pDockManager->EnableAutoHideSides(CBRS_ALIGN_LEFT, TRUE));
    ASSERT_TRUE(m_pDockManager->EnableAutoHideSides(CBRS_ALIGN_LEFT));
    EXPECT_FALSE(m_pDockManager->IsClickToShow());
    EXPECT_EQ(m_pDockManager->GetEnabledAutoHideSides(), static_cast<DWORD>(CBRS_ALIGN_LEFT));
    EXPECT_EQ(m_pDockManager->GetEnabledDockSides(), static_cast<DWORD>(CBRS_ALIGN_LEFT));

    const CObList& bars = m_pDockManager->GetBars();
    ASSERT_EQ(bars.GetCount(), 2);
    CObject* pFirst = bars.GetHead();
    CObject* pSecond = bars.GetTail();
    EXPECT_FALSE(pFirst->IsKindOf(RUNTIME_CLASS(CKVXPAutoHideDockBar)));
    EXPECT_TRUE(pFirst->IsKindOf(RUNTIME_CLASS(CKVXPDockBar)));
    ASSERT_TRUE(pSecond->IsKindOf(RUNTIME_CLASS(CKVXPAutoHideDockBar)));
    EXPECT_EQ(static_cast<CKVXPAutoHideDockBar*>(pSecond)->GetCurrentAlignment(), static_cast<DWORD>(CBRS_ALIGN_LEFT));
    EXPECT_EQ(m_pDockManager->FindDockBar(CBRS_ALIGN_LEFT, FALSE), pSecond);
    CKVXPAutoHideToolBar strip;
    EXPECT_TRUE(static_cast<CKVXPAutoHideDockBar*>(pSecond)->CanAttachTo(&strip));
    EXPECT_FALSE(static_cast<CKVXPAutoHideDockBar*>(pSecond)->CanAttachTo(static_cast<CKVXPDockBar*>(pFirst)));
}

TEST_F(AutoHideTest, EachAutoHiddenPaneGetsOneButtonOnAStripAtTheFrameSide)
{
    ASSERT_TRUE(m_pDockManager->EnableDockSides(CBRS_ALIGN_ANY));
    ASSERT_TRUE(m_pDockManager->EnableAutoHideSides(CBRS_ALIGN_ANY));
    CSlideRecordingPane* pFirst = AddPane(801, TRUE);
    CSlideRecordingPane* pSecond = AddPane(802, TRUE);
    for (CSlideRecordingPane* pPane : {pFirst, pSecond})
    {
        ASSERT_TRUE(pPane->MoveToNewMiniFrame(CBRS_ALIGN_LEFT, nullptr, TRUE, 0, 0, nullptr));
        m_pDockManager->RecalcLayout();
        ASSERT_NE(pPane->SetAutoHideMode(TRUE, CBRS_ALIGN_LEFT, nullptr, FALSE), nullptr);
    }
    m_pDockManager->RecalcLayout();

    CKVXPAutoHideDockBar* pDockBar =
        DYNAMIC_DOWNCAST(CKVXPAutoHideDockBar, m_pDockManager->FindDockBar(CBRS_ALIGN_LEFT, FALSE));
    ASSERT_NE(pDockBar, nullptr);
    EXPECT_TRUE(pDockBar->IsWindowVisible());
    CRect rectClient;
    m_pFrame->GetClientRect(&rectClient);
    m_pFrame->ClientToScreen(&rectClient);

    for (CSlideRecordingPane* pPane : {pFirst, pSecond})
    {
        CKVXPAutoHideToolBar* pStrip = pPane->GetAutoHideToolBar();
        ASSERT_NE(pStrip, nullptr);
        EXPECT_EQ(pStrip->GetButtons().GetCount(), 1);
        CKVXPAutoHideButton* pButton = pStrip->FindButtonOfPane(pPane);
        ASSERT_NE(pButton, nullptr);
        EXPECT_EQ(pButton, pPane->GetAutoHideButton());
        EXPECT_EQ(pButton->GetAlignment(), static_cast<DWORD>(CBRS_ALIGN_LEFT));
        EXPECT_FALSE(pButton->IsHorizontal());
        EXPECT_EQ(pStrip->GetFirstPane(), pPane);
        EXPECT_EQ(pStrip->GetParent(), pDockBar);
        EXPECT_TRUE(pStrip->IsWindowVisible());
        CRect rectStrip;
        pStrip->GetWindowRect(&rectStrip);
        EXPECT_FALSE(rectStrip.IsRectEmpty());
        EXPECT_LE(rectStrip.left - rectClient.left, CKVXPAutoHideDockBar::m_nExtraSpace);
    }
    EXPECT_NE(pFirst->GetAutoHideToolBar(), pSecond->GetAutoHideToolBar());
    EXPECT_EQ(pDockBar->GetControlBarList().GetCount(), 2);
}

TEST_F(AutoHideTest, RestingOnAButtonSlidesTheHiddenPaneInAfterTheDelay)
{
    EXPECT_EQ(CKVXPAutoHideToolBar::m_nShowAHWndDelay, 400u);
    CSlideRecordingPane* pPane = AddPane(810, FALSE);
    pPane->m_bRecord = TRUE;
    CKVXPAutoHideToolBar* pStrip = CreateLeftStrip({pPane});
    CKVXPAutoHideButton* pButton = pStrip->FindButtonOfPane(pPane);
    ASSERT_NE(pButton, nullptr);
    const CPoint ptButton = pButton->GetRect().CenterPoint();
    const CPoint ptOutside(pButton->GetRect().right + 50, pButton->GetRect().bottom + 50);

    struct Case
    {
        BOOL bCursorOnButton;
        size_t nSlides;
    };
    const Case cases[] = {{TRUE, 1}, {FALSE, 0}};
    for (const Case& c : cases)
    {
        pPane->m_slides.clear();
        pStrip->SendMessage(WM_MOUSEMOVE, 0, ClientPoint(ptButton));
        EXPECT_TRUE(pStrip->IsHoverPending());
        EXPECT_EQ(pStrip->GetHoverTimer(), CKVXPAutoHideToolBar::kHoverTimerId);
        EXPECT_EQ(pStrip->GetHighlightedButton(), pButton);
        EXPECT_TRUE(pButton->IsHighlighted());
        // While the delay runs, moves change nothing.
        pStrip->SendMessage(WM_MOUSEMOVE, 0, ClientPoint(ptButton));
        EXPECT_TRUE(pPane->m_slides.empty());

        CPoint ptCursor = c.bCursorOnButton ? ptButton : ptOutside;
        pStrip->ClientToScreen(&ptCursor);
        ASSERT_TRUE(SetCursorPosAndWait(ptCursor.x, ptCursor.y));
        pStrip->SendMessage(WM_TIMER, CKVXPAutoHideToolBar::kHoverTimerId, 0);
        EXPECT_FALSE(pStrip->IsHoverPending());
        EXPECT_EQ(pStrip->GetHoverTimer(), 0u);
        ASSERT_EQ(pPane->m_slides.size(), c.nSlides) << c.bCursorOnButton;
        if (c.nSlides > 0)
        {
            EXPECT_TRUE(pPane->m_slides.front());
        }
        pStrip->SendMessage(WM_MOUSELEAVE, 0, 0);
        EXPECT_FALSE(pButton->IsHighlighted());
    }
}

TEST_F(AutoHideTest, ClickToShowTogglesThePaneAndHoveringNeverSlides)
{
    struct Case
    {
        BOOL bClickToShow;
        size_t nSlidesAfterClick;
    };
    const Case cases[] = {{TRUE, 1}, {FALSE, 0}};
    CSlideRecordingPane* pPane = AddPane(820, FALSE);
    pPane->m_bRecord = TRUE;
    CKVXPAutoHideToolBar* pStrip = CreateLeftStrip({pPane});
    CKVXPAutoHideButton* pButton = pStrip->FindButtonOfPane(pPane);
    ASSERT_NE(pButton, nullptr);
    const CPoint ptButton = pButton->GetRect().CenterPoint();
    for (const Case& c : cases)
    {
        m_pDockManager->SetClickToShow(c.bClickToShow);
        pPane->m_slides.clear();
        pStrip->SendMessage(WM_MOUSEMOVE, 0, ClientPoint(ptButton));
        EXPECT_EQ(pStrip->IsHoverPending(), !c.bClickToShow);
        pStrip->SendMessage(WM_TIMER, CKVXPAutoHideToolBar::kHoverTimerId, 0);

        pPane->m_slides.clear();
        pStrip->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, ClientPoint(ptButton));
        pStrip->SendMessage(WM_LBUTTONUP, 0, ClientPoint(ptButton));
        ASSERT_EQ(pPane->m_slides.size(), c.nSlidesAfterClick) << c.bClickToShow;
        if (c.nSlidesAfterClick > 0)
        {
            EXPECT_TRUE(pPane->m_slides.front());
        }
        pStrip->SendMessage(WM_MOUSELEAVE, 0, 0);
    }

    // A shown pane slides out on the click.
    m_pDockManager->SetClickToShow(TRUE);
    pPane->ShowWindow(SW_SHOWNOACTIVATE);
    pPane->m_slides.clear();
    pStrip->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, ClientPoint(ptButton));
    pStrip->SendMessage(WM_LBUTTONUP, 0, ClientPoint(ptButton));
    ASSERT_EQ(pPane->m_slides.size(), 1u);
    EXPECT_FALSE(pPane->m_slides.front());
}

TEST_F(AutoHideTest, StripStaysWhileAButtonIsVisibleAndGoesWithTheLastButton)
{
    CSlideRecordingPane* pFirst = AddPane(830, FALSE);
    CSlideRecordingPane* pSecond = AddPane(831, FALSE);
    CKVXPAutoHideToolBar* pStrip = CreateLeftStrip({pFirst, pSecond});
    ASSERT_EQ(pStrip->GetButtons().GetCount(), 2);
    EXPECT_EQ(pStrip->CountVisibleButtons(), 2);
    CKVXPAutoHideDockBar* pDockBar = DYNAMIC_DOWNCAST(CKVXPAutoHideDockBar, pStrip->GetParentDockBar());
    ASSERT_NE(pDockBar, nullptr);

    EXPECT_TRUE(pStrip->ShowAutoHideButton(pFirst, FALSE));
    EXPECT_EQ(pStrip->CountVisibleButtons(), 1);
    EXPECT_TRUE(pStrip->GetStyle() & WS_VISIBLE);
    // The hidden button is no longer hit.
    EXPECT_EQ(pStrip->HitTestButton(pStrip->FindButtonOfPane(pFirst)->GetRect().TopLeft()),
              pStrip->FindButtonOfPane(pSecond));
    EXPECT_TRUE(pStrip->ShowAutoHideButton(pSecond, FALSE));
    EXPECT_FALSE(pStrip->GetStyle() & WS_VISIBLE);
    EXPECT_TRUE(pStrip->ShowAutoHideButton(pSecond, TRUE));
    EXPECT_TRUE(pStrip->GetStyle() & WS_VISIBLE);
    EXPECT_FALSE(pStrip->ShowAutoHideButton(AddPane(832, FALSE), TRUE));

    EXPECT_TRUE(pStrip->RemoveAutoHideWindow(pFirst));
    EXPECT_TRUE(::IsWindow(m_hStrip));
    EXPECT_EQ(pStrip->FindButtonOfPane(pFirst), nullptr);
    EXPECT_FALSE(pStrip->RemoveAutoHideWindow(pFirst));
    EXPECT_TRUE(pStrip->RemoveAutoHideWindow(pSecond));
    EXPECT_FALSE(::IsWindow(m_hStrip));
    EXPECT_EQ(pDockBar->GetControlBarList().GetCount(), 0);
}

TEST_F(AutoHideTest, AccessibilityHitTestAnswersTheButtonIndex)
{
    CSlideRecordingPane* pPane = AddPane(840, FALSE);
    CKVXPAutoHideToolBar* pStrip = CreateLeftStrip({pPane});
    CKVXPAutoHideButton* pButton = pStrip->FindButtonOfPane(pPane);
    ASSERT_NE(pButton, nullptr);

    long nChildren = 0;
    ASSERT_EQ(pStrip->AccGetChildCount(&nChildren), S_OK);
    EXPECT_EQ(nChildren, 1);
    VARIANT varSelf;
    varSelf.vt = VT_I4;
    varSelf.lVal = CHILDID_SELF;
    VARIANT varRole;
    ASSERT_EQ(pStrip->AccGetRole(varSelf, &varRole), S_OK);
    EXPECT_EQ(varRole.lVal, ROLE_SYSTEM_TOOLBAR);

    struct Case
    {
        CPoint ptScreen;
        long nChild;
    };
    CRect rectStrip;
    pStrip->GetWindowRect(&rectStrip);
    const Case cases[] = {{ScreenCenterOf(pStrip, pButton), 1}, {CPoint(rectStrip.right + 5, rectStrip.bottom + 5), 0}};
    for (const Case& c : cases)
    {
        VARIANT varChild;
        ASSERT_EQ(pStrip->AccHitTest(c.ptScreen.x, c.ptScreen.y, &varChild), S_OK);
        EXPECT_EQ(varChild.vt, VT_I4);
        EXPECT_EQ(varChild.lVal, c.nChild);
    }
    EXPECT_TRUE(pStrip->FillAccChildData(1));
    EXPECT_EQ(pStrip->m_AccData.m_strItemName, CString(L"Pane 840"));
    EXPECT_EQ(pStrip->m_AccData.m_nItemRole, ROLE_SYSTEM_PUSHBUTTON);
    EXPECT_EQ(pStrip->m_AccData.m_strItemAction, CString(L"Press"));
    EXPECT_FALSE(pStrip->FillAccChildData(2));
}

TEST(AutoHideButtonTest, TheEdgeTouchingTheFrameHasNoBorder)
{
    struct Case
    {
        DWORD dwSide;
        CPoint ptFace;    // on the frame-side edge
        CPoint ptBorder;  // on the opposite edge
    };
    // Without a pane the button is the 4 x 4 start size: margin 2 and a border of 1 on each side.
    const Case cases[] = {
        {CBRS_ALIGN_LEFT, CPoint(0, 2), CPoint(3, 2)},
        {CBRS_ALIGN_RIGHT, CPoint(3, 2), CPoint(0, 2)},
        {CBRS_ALIGN_TOP, CPoint(2, 0), CPoint(2, 3)},
        {CBRS_ALIGN_BOTTOM, CPoint(2, 3), CPoint(2, 0)},
    };
    CKVXPGlobalData* pData = GetGlobalData();
    for (const Case& c : cases)
    {
        CKVXPAutoHideButton button;
        ASSERT_TRUE(button.Create(nullptr, nullptr, c.dwSide));
        EXPECT_EQ(button.GetRect(), CRect(0, 0, 4, 4));
        CTestSurface surface(8, 8, RGB(1, 2, 3));
        button.OnDraw(&surface.m_dc);
        EXPECT_EQ(surface.Pixel(c.ptFace.x, c.ptFace.y), pData->m_clrBarFace) << c.dwSide;
        EXPECT_EQ(surface.Pixel(c.ptBorder.x, c.ptBorder.y), pData->m_clrBarShadow) << c.dwSide;
        EXPECT_EQ(surface.Pixel(2, 2), pData->m_clrBarFace);
        EXPECT_EQ(surface.Pixel(5, 5), RGB(1, 2, 3));
    }
}
} // namespace

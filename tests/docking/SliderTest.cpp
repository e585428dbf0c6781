// Sliders: creation, dragging with the feedback bar, cancelling, moving the group edge, placing the group and the
// archive record.
#include "mfc/mfc.h"

#include <gtest/gtest.h>

#include "core/Utilities.h"
#include "docking/BarContainerManager.h"
#include "docking/DockingControlBar.h"
#include "tests/docking/DockingTestSupport.h"
#include "docking/DragFrameImpl.h"
#include "docking/Slider.h"
#include "tests/TestSupport.h"

#include <memory>

namespace
{
// A group whose range and moves are fixed by the test, so that the slider alone is exercised.
class CRecordingManager : public CKVXPBarContainerManager
{
public:
    void GetSliderRange(CKVXPSlider* /*pSlider*/, int& nMinOffset, int& nMaxOffset, int& nStep) const override
    {
        nMinOffset = m_nMin;
        nMaxOffset = m_nMax;
        nStep = 7;
    }
    int MoveSlider(CKVXPSlider* /*pSlider*/, UINT /*uUnused*/, int nOffset, HDWP* /*phdwp*/) override
    {
        m_nMoves++;
        m_nLastOffset = nOffset;
        return 0;
    }
    void SetPanesKeepShown(BOOL bKeep) override { m_bKeepShown = bKeep; }
    void ResizeGroup(int nLeft, int nTop, int nRight, int nBottom, HDWP* /*phdwp*/) override
    {
        m_rectGroup.SetRect(nLeft, nTop, nRight, nBottom);
    }
    void GetMinSize(CSize& size) const override { size = CSize(0, 0); }
    void RemoveSlider(CKVXPSlider* /*pSlider*/) override {}

    int m_nMin = -30;
    int m_nMax = 40;
    int m_nMoves = 0;
    int m_nLastOffset = 0;
    BOOL m_bKeepShown = FALSE;
    CRect m_rectGroup;
};

class SliderTest : public DockingFrameTest
{
protected:
    void TearDown() override
    {
        if (m_pSlider != nullptr && ::IsWindow(m_hSlider))
        {
            ::DestroyWindow(m_hSlider);
        }
        DockingFrameTest::TearDown();
    }

    // An inner slider at x 200..206 of the frame's client area, driven by the recording manager.
    CKVXPSlider* CreateVerticalSlider(const CRect& rect = CRect(200, 0, 206, 300))
    {
        m_pSlider = new CKVXPSlider;
        EXPECT_TRUE(m_pSlider->CreateSlider(WS_VISIBLE | KVXP_SLIDER_VERT, rect, m_pFrame, 1234));
        m_hSlider = m_pSlider->GetSafeHwnd();
        m_pSlider->SetContainerManager(&m_manager);
        return m_pSlider;
    }

    CRect SliderScreenRect() const
    {
        CRect rect;
        ::GetWindowRect(m_hSlider, &rect);
        return rect;
    }

    static LPARAM Point(int x, int y) { return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)); }

    CRecordingManager m_manager;
    CKVXPSlider* m_pSlider = nullptr;
    HWND m_hSlider = nullptr;
};

TEST_F(SliderTest, DefaultSliderIsSixPixelsThickAndOwnsAGroup)
{
    EXPECT_EQ(CKVXPSlider::m_nDefaultWidth, 6);
    CKVXPSlider* pSlider = new CKVXPSlider(TRUE, m_pFrame);
    const int w = CKVXPSlider::m_nDefaultWidth;
    ASSERT_TRUE(pSlider->CreateSlider(WS_VISIBLE | KVXP_SLIDER_VERT, CRect(0, 0, w, w), m_pFrame, (UINT)-1));
    const HWND hWnd = pSlider->GetSafeHwnd();

    EXPECT_EQ(pSlider->GetWidth(), 6);
    EXPECT_TRUE(pSlider->IsDefault());
    EXPECT_FALSE(pSlider->IsHorizontalBar());
    ASSERT_NE(pSlider->GetContainerManager(), nullptr);
    EXPECT_EQ(pSlider->GetContainerManager()->GetDefaultSlider(), pSlider);
    wchar_t szClass[64] = {};
    ::GetClassNameW(hWnd, szClass, 64);
    EXPECT_EQ(CString(szClass).Left(10), CString(L"KVXPSlider"));
    EXPECT_EQ(::GetWindowLongPtrW(hWnd, GWL_STYLE) & (WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN),
              static_cast<LONG_PTR>(WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN));

    // The window owns the object and the object its manager.
    ::DestroyWindow(hWnd);
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
}

TEST_F(SliderTest, HorizontalSliderTakesItsThicknessFromTheHeight)
{
    m_pSlider = new CKVXPSlider;
    ASSERT_TRUE(m_pSlider->CreateSlider(WS_VISIBLE | KVXP_SLIDER_HORZ, CRect(0, 100, 300, 109), m_pFrame, 5));
    m_hSlider = m_pSlider->GetSafeHwnd();
    EXPECT_EQ(m_pSlider->GetWidth(), 9);
    EXPECT_TRUE(m_pSlider->IsHorizontalBar());
    EXPECT_EQ(m_pSlider->GetContainerManager(), nullptr);
    EXPECT_EQ(m_pSlider->GetDlgCtrlID(), 5);
}

TEST_F(SliderTest, DragStopsTheFeedbackBarInsideTheLimitAndAppliesTheOffset)
{
    CreateVerticalSlider();
    const CRect rectWnd = SliderScreenRect();
    const int nMargin = m_pSlider->GetDragMargin();
    EXPECT_EQ(nMargin, GetUtilities()->ScaleByDpi(25, m_pSlider));

    m_pSlider->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, Point(3, 10));
    ASSERT_TRUE(m_pSlider->IsTracking());
    EXPECT_EQ(::GetCapture(), m_hSlider);
    EXPECT_TRUE(m_manager.m_bKeepShown);
    CKVXPTranslucentWnd* pFeedback = m_pSlider->GetFeedbackWnd();
    ASSERT_NE(pFeedback, nullptr);
    const HWND hFeedback = pFeedback->GetSafeHwnd();
    ASSERT_TRUE(::IsWindowVisible(hFeedback));
    CRect rectFeedback;
    ::GetWindowRect(hFeedback, &rectFeedback);
    EXPECT_EQ(rectFeedback, rectWnd);
    EXPECT_EQ(m_pSlider->GetLimitRect(), CRect(rectWnd.left - 30, rectWnd.top, rectWnd.right + 40, rectWnd.bottom));

    struct Case
    {
        int xClient;
        int nExpectedLeft;  // relative to the slider's screen left
    };
    const Case cases[] = {
        {-500, -30 + nMargin},           // far left: held at the shrunk limit
        {600, 40 - nMargin},              // far right: right edge at the shrunk limit
        {13, 10},                        // inside: centred on the cursor
    };
    for (const Case& c : cases)
    {
        m_pSlider->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, Point(c.xClient, 10));
        const CRect rectDrag = m_pSlider->GetDragRect();
        EXPECT_EQ(rectDrag.left - rectWnd.left, c.nExpectedLeft) << c.xClient;
        EXPECT_EQ(rectDrag.Width(), 6) << c.xClient;
        EXPECT_EQ(rectDrag.top, rectWnd.top);
        ::GetWindowRect(hFeedback, &rectFeedback);
        EXPECT_EQ(rectFeedback, rectDrag) << c.xClient;
    }

    m_pSlider->SendMessage(WM_LBUTTONUP, 0, Point(13, 10));
    EXPECT_FALSE(m_pSlider->IsTracking());
    EXPECT_FALSE(::IsWindow(hFeedback));
    EXPECT_EQ(m_pSlider->GetFeedbackWnd(), nullptr);
    EXPECT_NE(::GetCapture(), m_hSlider);
    EXPECT_FALSE(m_manager.m_bKeepShown);
    EXPECT_EQ(m_manager.m_nMoves, 1);
    EXPECT_EQ(m_manager.m_nLastOffset, 10);
    EXPECT_EQ(SliderScreenRect(), CRect(rectWnd.left + 10, rectWnd.top, rectWnd.right + 10, rectWnd.bottom));
}

TEST_F(SliderTest, CancellingADragRemovesTheFeedbackBarAndMovesNothing)
{
    struct Case
    {
        UINT message;
        WPARAM wParam;
    };
    const Case cases[] = {{WM_CANCELMODE, 0}, {WM_KEYDOWN, VK_ESCAPE}};
    for (const Case& c : cases)
    {
        CreateVerticalSlider();
        m_manager.m_nMoves = 0;
        const CRect rectWnd = SliderScreenRect();
        m_pSlider->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, Point(3, 10));
        ASSERT_NE(m_pSlider->GetFeedbackWnd(), nullptr);
        const HWND hFeedback = m_pSlider->GetFeedbackWnd()->GetSafeHwnd();
        m_pSlider->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, Point(20, 10));
        EXPECT_NE(m_pSlider->GetDragRect().left, rectWnd.left);

        m_pSlider->SendMessage(c.message, c.wParam, 0);
        EXPECT_FALSE(::IsWindow(hFeedback)) << c.message;
        EXPECT_EQ(m_pSlider->GetFeedbackWnd(), nullptr);
        EXPECT_FALSE(m_pSlider->IsTracking());
        EXPECT_NE(::GetCapture(), m_hSlider);
        EXPECT_FALSE(m_manager.m_bKeepShown);
        EXPECT_EQ(m_manager.m_nMoves, 0);
        EXPECT_EQ(SliderScreenRect(), rectWnd);

        // A release after the cancel applies nothing either.
        m_pSlider->SendMessage(WM_LBUTTONUP, 0, Point(20, 10));
        EXPECT_EQ(m_manager.m_nMoves, 0);
        ::DestroyWindow(m_hSlider);
    }
}

TEST_F(SliderTest, MoveSliderByFollowsTheOrientationAndRightToLeftLayout)
{
    struct Case
    {
        DWORD dwStyle;
        BOOL bRTL;
        CPoint ptOffset;
        int nExpected;
    };
    const Case cases[] = {
        {KVXP_SLIDER_VERT, FALSE, CPoint(20, 5), 20},
        {KVXP_SLIDER_VERT, TRUE, CPoint(20, 5), -20},
        {KVXP_SLIDER_HORZ, FALSE, CPoint(20, -15), -15},
        {KVXP_SLIDER_HORZ, TRUE, CPoint(20, -15), -15},
    };
    for (const Case& c : cases)
    {
        m_pFrame->ModifyStyleEx(c.bRTL ? 0 : WS_EX_LAYOUTRTL, c.bRTL ? WS_EX_LAYOUTRTL : 0);
        m_pSlider = new CKVXPSlider;
        ASSERT_TRUE(m_pSlider->CreateSlider(WS_VISIBLE | c.dwStyle, CRect(100, 100, 106, 106), m_pFrame, 9));
        m_hSlider = m_pSlider->GetSafeHwnd();
        m_pSlider->SetContainerManager(&m_manager);
        m_manager.m_nMoves = 0;
        m_pSlider->MoveSliderBy(c.ptOffset);
        EXPECT_EQ(m_manager.m_nMoves, 1);
        EXPECT_EQ(m_manager.m_nLastOffset, c.nExpected) << c.dwStyle << " " << c.bRTL;
        ::DestroyWindow(m_hSlider);
    }
    m_pFrame->ModifyStyleEx(WS_EX_LAYOUTRTL, 0);
}

TEST_F(SliderTest, RepositionInRectPutsTheSliderAtTheGroupsInnerEdge)
{
    struct Case
    {
        DWORD dwAlignment;
        CRect rectSlider;  // frame client coordinates
        CRect rectGroup;
    };
    const CRect rect(10, 20, 210, 320);
    const Case cases[] = {
        {CBRS_ALIGN_LEFT, CRect(204, 20, 210, 320), CRect(10, 20, 204, 320)},
        {CBRS_ALIGN_TOP, CRect(10, 314, 210, 320), CRect(10, 20, 210, 314)},
        {CBRS_ALIGN_RIGHT, CRect(10, 20, 16, 320), CRect(16, 20, 210, 320)},
        {CBRS_ALIGN_BOTTOM, CRect(10, 20, 210, 26), CRect(10, 26, 210, 320)},
    };
    for (const Case& c : cases)
    {
        const BOOL bHorz = (c.dwAlignment & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)) != 0;
        m_pSlider = new CKVXPSlider;
        ASSERT_TRUE(m_pSlider->CreateSlider(WS_VISIBLE | (bHorz ? KVXP_SLIDER_HORZ : KVXP_SLIDER_VERT),
                                            CRect(0, 0, 6, 6), m_pFrame, 9));
        m_hSlider = m_pSlider->GetSafeHwnd();
        m_pSlider->SetContainerManager(&m_manager);
        m_pSlider->SetBarStyle(c.dwAlignment);

        CRect rectScreen = rect;
        m_pFrame->ClientToScreen(&rectScreen);
        m_pSlider->RepositionInRect(rectScreen, nullptr);

        CRect rectSlider = SliderScreenRect();
        m_pFrame->ScreenToClient(&rectSlider);
        EXPECT_EQ(rectSlider, c.rectSlider) << c.dwAlignment;
        EXPECT_EQ(m_manager.m_rectGroup, c.rectGroup) << c.dwAlignment;
        ::DestroyWindow(m_hSlider);
    }
}

TEST_F(SliderTest, ArchiveRecordKeepsTheFieldsAndTheVisibility)
{
    CreateVerticalSlider(CRect(40, 10, 46, 210));
    m_pSlider->ShowWindow(SW_HIDE);

    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        m_pSlider->Serialize(ar);
    }
    file.SeekToBegin();

    CKVXPSlider* pLoaded = new CKVXPSlider(FALSE, m_pFrame);
    {
        CArchive ar(&file, CArchive::load);
        pLoaded->Serialize(ar);
    }
    const HWND hLoaded = pLoaded->GetSafeHwnd();
    ASSERT_NE(hLoaded, nullptr);
    EXPECT_FALSE(::IsWindowVisible(hLoaded));
    EXPECT_EQ(pLoaded->GetDlgCtrlID(), 1234);
    EXPECT_EQ(pLoaded->GetWidth(), 6);
    EXPECT_FALSE(pLoaded->IsDefault());
    EXPECT_EQ(pLoaded->GetSliderStyle() & KVXP_SLIDER_VERT, static_cast<DWORD>(KVXP_SLIDER_VERT));
    CRect rectLoaded;
    ::GetWindowRect(hLoaded, &rectLoaded);
    m_pFrame->ScreenToClient(&rectLoaded);
    EXPECT_EQ(rectLoaded, CRect(40, 10, 46, 210));
    ::DestroyWindow(hLoaded);
}

TEST_F(SliderTest, AccessibilityNamesTheSlider)
{
    CreateVerticalSlider();
    VARIANT varSelf;
    varSelf.vt = VT_I4;
    varSelf.lVal = CHILDID_SELF;
    BSTR bstrName = nullptr;
    ASSERT_EQ(m_pSlider->AccGetName(varSelf, &bstrName), S_OK);
    EXPECT_STREQ(bstrName, L"Slider");
    ::SysFreeString(bstrName);

    VARIANT varRole;
    ASSERT_EQ(m_pSlider->AccGetRole(varSelf, &varRole), S_OK);
    EXPECT_EQ(varRole.vt, VT_I4);
    EXPECT_EQ(varRole.lVal, ROLE_SYSTEM_SLIDER);
    EXPECT_EQ(m_pSlider->AccGetRole(varSelf, nullptr), E_INVALIDARG);

    VARIANT varChild;
    varChild.vt = VT_I4;
    varChild.lVal = 2;
    EXPECT_EQ(m_pSlider->AccGetName(varChild, &bstrName), S_FALSE);
}

TEST_F(SliderTest, CursorOverTheSliderIsTheSplitterCursor)
{
    CreateVerticalSlider();
    EXPECT_TRUE(m_pSlider->SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(m_hSlider),
                                       MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)));
    EXPECT_EQ(::GetCursor(), GetUtilities()->GetSplitterCursor(TRUE, m_pSlider));
}

// A pane whose object the test owns, so that it outlives its window.
class CSliderTestPane : public CKVXPDockingControlBar
{
protected:
    void PostNcDestroy() override {}
};

TEST_F(SliderTest, DraggingAnInnerSliderResizesThePanesBesideIt)
{
    auto MakePane = [this](UINT nID, const CRect& rect) {
        auto pPane = std::make_unique<CSliderTestPane>();
        EXPECT_TRUE(pPane->CreatePane(L"Pane", m_pFrame, rect, FALSE, nID, WS_CHILD | WS_VISIBLE | CBRS_LEFT));
        pPane->MoveWindow(rect, FALSE);
        pPane->SetMinimumSize(CSize(50, 50));
        return pPane;
    };
    auto pLeft = MakePane(300, CRect(10, 10, 310, 110));
    auto pRight = MakePane(301, CRect(0, 0, 200, 100));
    auto pManager = std::make_unique<CKVXPBarContainerManager>();
    ASSERT_TRUE(pManager->Create(m_pFrame, nullptr, nullptr));
    pManager->AddFirstPane(pLeft.get());
    ASSERT_TRUE(pManager->AddPaneNextTo(pRight.get(), pLeft.get(), CBRS_ALIGN_RIGHT));
    ASSERT_EQ(pManager->GetSliderList().GetCount(), 1);
    CKVXPSlider* pSlider = static_cast<CKVXPSlider*>(pManager->GetSliderList().GetHead());

    auto ClientRectOf = [this](CWnd* pWnd) {
        CRect rect;
        pWnd->GetWindowRect(&rect);
        m_pFrame->ScreenToClient(&rect);
        return rect;
    };
    const CRect rectLeft = ClientRectOf(pLeft.get());
    const CRect rectRight = ClientRectOf(pRight.get());
    const CRect rectSlider = ClientRectOf(pSlider);
    EXPECT_EQ(rectSlider.left, rectLeft.right);
    EXPECT_EQ(rectSlider.right, rectRight.left);

    pSlider->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, Point(3, 10));
    pSlider->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, Point(23, 10));
    pSlider->SendMessage(WM_LBUTTONUP, 0, Point(23, 10));

    EXPECT_EQ(ClientRectOf(pLeft.get()), CRect(rectLeft.left, rectLeft.top, rectLeft.right + 20, rectLeft.bottom));
    EXPECT_EQ(ClientRectOf(pRight.get()),
              CRect(rectRight.left + 20, rectRight.top, rectRight.right, rectRight.bottom));
    EXPECT_EQ(ClientRectOf(pSlider).left, rectSlider.left + 20);

    pManager.reset();
    pLeft->DestroyWindow();
    pRight->DestroyWindow();
}
} // namespace

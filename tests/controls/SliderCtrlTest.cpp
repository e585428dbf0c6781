// The library's slider: when it paints itself, the filled range, the reversed direction with its keys, wheel and
// channel paging, its own thumb tracking with the owner's scroll notifications, and a few painted pixels.
#include "mfc/mfc.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "controls/extended/SliderCtrl.h"
#include "core/GlobalData.h"
#include "core/Wnd.h"
#include "themes/ImageStrip.h"
#include "themes/VisualManager.h"
#include "tests/TestSupport.h"

namespace
{
constexpr UINT kSliderId = 1601;

// Records the scroll notifications its child sliders send.
class CScrollRecorderFrame : public CFrameWnd
{
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_HSCROLL || message == WM_VSCROLL)
            m_scrolls.push_back({message, wParam});
        return CFrameWnd::WindowProc(message, wParam, lParam);
    }
    std::vector<std::pair<UINT, WPARAM>> m_scrolls;
};

// Counts the position changes the control reports to itself.
class CProbeSlider : public CKVXPSliderCtrl
{
public:
    void OnPosChanged(int nOldPos, int nNewPos) override { m_changes.push_back({nOldPos, nNewPos}); }
    using CKVXPSliderCtrl::IsReversed;
    std::vector<std::pair<int, int>> m_changes;
};

class SliderCtrlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pFrame = new CScrollRecorderFrame;
        ASSERT_TRUE(m_pFrame->Create(nullptr, L"Slider", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 400, 200)));
    }

    void TearDown() override
    {
        if (m_slider.GetSafeHwnd() != nullptr)
            m_slider.DestroyWindow();
        if (m_pFrame != nullptr && m_pFrame->GetSafeHwnd() != nullptr)
            m_pFrame->DestroyWindow();
        m_pFrame = nullptr;
        PumpPendingMessages();
    }

    void CreateSlider(DWORD dwStyle = 0, int nMin = 0, int nMax = 100)
    {
        ASSERT_TRUE(m_slider.Create(WS_CHILD | WS_VISIBLE | dwStyle, CRect(10, 10, 310, 40), m_pFrame, kSliderId));
        m_slider.SetRange(nMin, nMax, TRUE);
        PumpPendingMessages();
        m_pFrame->m_scrolls.clear();
    }

    void SendMouse(UINT message, CPoint pt, UINT nFlags = MK_LBUTTON)
    {
        m_slider.SendMessage(message, nFlags, MAKELPARAM(pt.x, pt.y));
    }

    // The along-axis track the thumb centre travels, as the trackbar reports its channel and thumb.
    std::pair<int, int> Track()
    {
        CRect rectChannel;
        m_slider.GetChannelRect(&rectChannel);
        CRect rectThumb;
        m_slider.GetThumbRect(&rectThumb);
        const int nHalf = (rectThumb.Width() + 1) / 2;
        return {rectChannel.left + nHalf, rectChannel.right - nHalf};
    }

    BOOL TakeFocus()
    {
        m_pFrame->SetActiveWindow();
        m_slider.SetFocus();
        return ::GetFocus() == m_slider.GetSafeHwnd();
    }

    BOOL PressKey(UINT nKey)
    {
        MSG msg{};
        msg.hwnd = m_slider.GetSafeHwnd();
        msg.message = WM_KEYDOWN;
        msg.wParam = nKey;
        return m_slider.PreTranslateMessage(&msg);
    }

    // The client area as the slider paints it for WM_PRINTCLIENT.
    COLORREF PixelOfPrint(CPoint pt)
    {
        CRect rectClient;
        m_slider.GetClientRect(&rectClient);
        CClientDC dcScreen(&m_slider);
        CDC dcMem;
        dcMem.CreateCompatibleDC(&dcScreen);
        CBitmap bmp;
        bmp.CreateCompatibleBitmap(&dcScreen, rectClient.Width(), rectClient.Height());
        CBitmap* pOld = dcMem.SelectObject(&bmp);
        dcMem.FillSolidRect(rectClient, RGB(1, 2, 3));
        m_slider.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dcMem.GetSafeHdc()), PRF_CLIENT);
        const COLORREF clr = dcMem.GetPixel(pt.x, pt.y);
        dcMem.SelectObject(pOld);
        return clr;
    }

    CScrollRecorderFrame* m_pFrame = nullptr;
    CProbeSlider m_slider;
};
} // namespace

TEST_F(SliderCtrlTest, OnlyASliderWithACustomFeaturePaintsItself)
{
    CreateSlider();
    m_slider.SendMessage(KVXM_ONSETCONTROLVMMODE, FALSE);
    EXPECT_FALSE(m_slider.IsCustomDrawn());

    struct Case
    {
        const char* name;
        void (*apply)(CKVXPSliderCtrl&);
    } cases[] = {
        {"manager style", [](CKVXPSliderCtrl& s) { s.SendMessage(KVXM_ONSETCONTROLVMMODE, TRUE); }},
        {"progress mode", [](CKVXPSliderCtrl& s) { s.EnableSelRange(TRUE, (COLORREF)-1, FALSE); }},
        {"reversed", [](CKVXPSliderCtrl& s) { s.SetReverseOrder(CKVXPSliderCtrl::kReverseHorizontal, FALSE); }},
        {"snap to ticks", [](CKVXPSliderCtrl& s) { s.m_bSnapRangeToTicks = TRUE; }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        c.apply(m_slider);
        EXPECT_TRUE(m_slider.IsCustomDrawn());
        m_slider.SendMessage(KVXM_ONSETCONTROLVMMODE, FALSE);
        m_slider.EnableSelRange(FALSE, (COLORREF)-1, FALSE);
        m_slider.SetReverseOrder(0, FALSE);
        m_slider.m_bSnapRangeToTicks = FALSE;
        EXPECT_FALSE(m_slider.IsCustomDrawn());
    }
    // Vertical reversing does not reverse a horizontal slider.
    m_slider.SetReverseOrder(CKVXPSliderCtrl::kReverseVertical, FALSE);
    EXPECT_FALSE(m_slider.IsReversed());
}

TEST_F(SliderCtrlTest, ProgressFillRunsFromTheChannelStartToThePosition)
{
    CreateSlider();
    m_slider.EnableSelRange(TRUE, RGB(255, 0, 0), FALSE);
    m_slider.SetPos(50);
    CRect rectChannel;
    m_slider.GetChannelRect(&rectChannel);
    CRect rectThumb;
    m_slider.GetThumbRect(&rectThumb);

    const CRect rectFill = m_slider.GetSelectionRect();
    const double s = static_cast<double>(rectChannel.Width() - rectThumb.Width() / 2) / 100.0;
    EXPECT_EQ(rectFill.left, rectChannel.left);
    EXPECT_EQ(rectFill.right, rectChannel.left + static_cast<int>(50 * s + 0.5));
    EXPECT_EQ(rectFill.top, rectChannel.top);
    EXPECT_EQ(rectFill.bottom, rectChannel.bottom);

    // At the minimum, or with an empty range, nothing is filled.
    m_slider.SetPos(0);
    EXPECT_TRUE(m_slider.GetSelectionRect().IsRectEmpty());
    m_slider.SetRange(5, 5, TRUE);
    EXPECT_TRUE(m_slider.GetSelectionRect().IsRectEmpty());
}

TEST_F(SliderCtrlTest, SelectionRangeIsClampedAndNarrowedOutsideProgressMode)
{
    CreateSlider(TBS_ENABLESELRANGE);
    m_slider.SetSelection(-50, 40);
    const CRect rectSel = m_slider.GetSelectionRect();
    CRect rectChannel;
    m_slider.GetChannelRect(&rectChannel);
    CRect rectThumb;
    m_slider.GetThumbRect(&rectThumb);
    const int h = rectThumb.Width() / 2;
    const double s = static_cast<double>(rectChannel.Width() - h) / 100.0;
    // The start below the minimum counts as the minimum.
    EXPECT_EQ(rectSel.left, rectChannel.left + static_cast<int>(0 * s + h + 0.5));
    EXPECT_EQ(rectSel.right, rectChannel.left + static_cast<int>(40 * s + 0.5));
    EXPECT_EQ(rectSel.top, rectChannel.top + 1);
    EXPECT_EQ(rectSel.bottom, rectChannel.bottom - 1);

    m_slider.SetSelection(60, 40);
    EXPECT_TRUE(m_slider.GetSelectionRect().IsRectEmpty());
}

TEST_F(SliderCtrlTest, ReversedSliderShowsTheThumbMirrored)
{
    CreateSlider();
    m_slider.SetPos(0);
    CRect rectPlain;
    m_slider.GetThumbRect(&rectPlain);
    m_slider.SetReverseOrder(CKVXPSliderCtrl::kReverseHorizontal, TRUE);
    CRect rectMirrored;
    m_slider.GetThumbRect(&rectMirrored);
    CRect rectChannel;
    m_slider.GetChannelRect(&rectChannel);
    EXPECT_EQ(rectMirrored.left, rectChannel.left + rectChannel.right - rectPlain.right);
    EXPECT_EQ(rectMirrored.right, rectChannel.left + rectChannel.right - rectPlain.left);
    EXPECT_EQ(rectMirrored.top, rectPlain.top);
    EXPECT_GT(rectMirrored.left, rectPlain.left);
}

TEST_F(SliderCtrlTest, ReversedKeysStepTowardsTheLeftAndNotifyTheOwner)
{
    CreateSlider();
    m_slider.SetReverseOrder(CKVXPSliderCtrl::kReverseHorizontal, FALSE);
    m_slider.SetPos(50);
    if (!TakeFocus())
        GTEST_SKIP() << "the slider could not take the focus";

    struct Case
    {
        UINT nKey;
        int nExpected;
    } cases[] = {{VK_LEFT, 51}, {VK_UP, 52}, {VK_RIGHT, 51}, {VK_PRIOR, 71}, {VK_NEXT, 51}, {VK_END, 100},
                 {VK_PRIOR, 100}, {VK_HOME, 0}, {VK_DOWN, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.nKey);
        EXPECT_TRUE(PressKey(c.nKey));
        EXPECT_EQ(m_slider.GetPos(), c.nExpected);
    }
    // Keys the reversed slider does not use go on to the trackbar.
    EXPECT_FALSE(PressKey('A'));

    PumpPendingMessages();
    // One notification per change; the clamped presses at either end send none.
    ASSERT_EQ(m_pFrame->m_scrolls.size(), 7u);
    EXPECT_EQ(m_pFrame->m_scrolls.front(), std::make_pair((UINT)WM_HSCROLL, (WPARAM)MAKEWPARAM(TB_THUMBPOSITION, 51)));
    EXPECT_EQ(m_slider.m_changes.size(), 7u);
}

TEST_F(SliderCtrlTest, ReversedWheelStepsByFourPercentPerNotch)
{
    CreateSlider(0, 0, 200);
    m_slider.SetReverseOrder(CKVXPSliderCtrl::kReverseHorizontal, FALSE);
    m_slider.SetPos(100);
    m_slider.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA * 2), 0);
    EXPECT_EQ(m_slider.GetPos(), 116);
    // Less than a notch still counts as one.
    m_slider.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-10)), 0);
    EXPECT_EQ(m_slider.GetPos(), 108);
    m_slider.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA * 100), 0);
    EXPECT_EQ(m_slider.GetPos(), 200);
}

TEST_F(SliderCtrlTest, OwnTrackingFollowsThePointerAndReportsTrackThenPosition)
{
    CreateSlider();
    m_slider.m_bOwnTracking = TRUE;
    const auto [nStart, nEnd] = Track();
    CRect rectThumb;
    m_slider.GetThumbRect(&rectThumb);
    const int y = rectThumb.CenterPoint().y;

    const int xQuarter = nStart + (nEnd - nStart) / 4;
    SendMouse(WM_LBUTTONDOWN, CPoint(xQuarter, y));
    EXPECT_EQ(::GetCapture(), m_slider.GetSafeHwnd());
    EXPECT_EQ(m_slider.GetPos(), (xQuarter - nStart) * 100 / (nEnd - nStart));
    EXPECT_NE(m_slider.GetPos(), 0);

    // Beyond the channel the trackbar keeps the maximum.
    SendMouse(WM_MOUSEMOVE, CPoint(nEnd + 50, y));
    EXPECT_EQ(m_slider.GetPos(), 100);
    SendMouse(WM_LBUTTONUP, CPoint(nStart, y), 0);
    EXPECT_EQ(m_slider.GetPos(), 0);
    EXPECT_NE(::GetCapture(), m_slider.GetSafeHwnd());

    PumpPendingMessages();
    // The trackbar itself reports the end of tracking when the capture changes hands; the moves are the slider's.
    std::vector<WPARAM> moves;
    for (const auto& rec : m_pFrame->m_scrolls)
    {
        EXPECT_EQ(rec.first, (UINT)WM_HSCROLL);
        if (LOWORD(rec.second) != TB_ENDTRACK)
            moves.push_back(rec.second);
    }
    const int nQuarter = (xQuarter - nStart) * 100 / (nEnd - nStart);
    EXPECT_EQ(moves, (std::vector<WPARAM>{MAKEWPARAM(TB_THUMBTRACK, nQuarter), MAKEWPARAM(TB_THUMBTRACK, 100),
                                          MAKEWPARAM(TB_THUMBPOSITION, 0)}));
    EXPECT_EQ(m_slider.m_changes.back(), std::make_pair(100, 0));
}

TEST_F(SliderCtrlTest, ClickOnTheChannelOfAReversedSliderPagesUntilRelease)
{
    CreateSlider();
    m_slider.SetReverseOrder(CKVXPSliderCtrl::kReverseHorizontal, TRUE);
    m_slider.SetPos(50);
    CRect rectThumb;
    m_slider.GetThumbRect(&rectThumb);

    // Left of the thumb lies the maximum's side: a page up.
    SendMouse(WM_LBUTTONDOWN, CPoint(rectThumb.left - 20, rectThumb.CenterPoint().y));
    EXPECT_EQ(m_slider.GetPos(), 70);
    EXPECT_EQ(::GetCapture(), m_slider.GetSafeHwnd());
    SendMouse(WM_LBUTTONUP, CPoint(rectThumb.left - 20, rectThumb.CenterPoint().y), 0);
    EXPECT_NE(::GetCapture(), m_slider.GetSafeHwnd());

    m_slider.GetThumbRect(&rectThumb);
    SendMouse(WM_LBUTTONDOWN, CPoint(rectThumb.right + 20, rectThumb.CenterPoint().y));
    EXPECT_EQ(m_slider.GetPos(), 50);
    m_slider.SendMessage(WM_CANCELMODE);
    EXPECT_NE(::GetCapture(), m_slider.GetSafeHwnd());
}

TEST_F(SliderCtrlTest, PaintsTheFillInItsColourAndTheProgressThumbInTheHighlight)
{
    CreateSlider();
    m_slider.EnableSelRange(TRUE, RGB(255, 0, 0), FALSE);
    m_slider.SetPos(50);
    CRect rectChannel;
    m_slider.GetChannelRect(&rectChannel);
    CRect rectThumb;
    m_slider.GetThumbRect(&rectThumb);
    const int yMid = rectChannel.CenterPoint().y;
    EXPECT_EQ(PixelOfPrint(CPoint(rectChannel.left + 3, yMid)), RGB(255, 0, 0));
    EXPECT_NE(PixelOfPrint(CPoint(rectChannel.right - 3, yMid)), RGB(255, 0, 0));
    // The parent's background is painted behind the control, not left as it was.
    EXPECT_NE(PixelOfPrint(CPoint(1, 1)), RGB(1, 2, 3));
    // In progress mode the thumb is the manager's own flat thumb, in the highlight colour, in every look.
    EXPECT_EQ(PixelOfPrint(rectThumb.CenterPoint()), GetGlobalData()->m_clrHilite);
}

TEST_F(SliderCtrlTest, ClassicLookDrawsASunkenChannelAndAHighlightThumb)
{
    CreateSlider();
    // Without the theme's drawing entry point the manager draws its classic look.
    CKVXPVisualManager* pVM = CKVXPVisualManager::GetCurrent();
    CKeep keepTheme(pVM->m_pfnDrawThemeBackground, static_cast<CKVXPWinThemeHelper::PFN_DrawThemeBackground>(nullptr));
    m_slider.SendMessage(KVXM_ONSETCONTROLVMMODE, TRUE);
    m_slider.SetPos(50);
    // A focused thumb would be drawn highlighted.
    m_pFrame->SetFocus();
    CRect rectChannel;
    m_slider.GetChannelRect(&rectChannel);
    CRect rectThumb;
    m_slider.GetThumbRect(&rectThumb);
    EXPECT_EQ(PixelOfPrint(rectThumb.CenterPoint()), GetGlobalData()->m_clrHilite);
    // The channel's sunken edge, away from the thumb: shadow above, light below.
    EXPECT_EQ(PixelOfPrint(CPoint(rectChannel.left + 2, rectChannel.top)), GetGlobalData()->m_clrBarShadow);
    EXPECT_EQ(PixelOfPrint(CPoint(rectChannel.left + 2, rectChannel.bottom - 1)), GetGlobalData()->m_clrBarHilite);
}

TEST_F(SliderCtrlTest, TicksStandBelowTheThumbIncludingBothEnds)
{
    CreateSlider(TBS_AUTOTICKS | TBS_BOTTOM, 0, 4);
    m_slider.SendMessage(KVXM_ONSETCONTROLVMMODE, TRUE);
    m_slider.SetTicFreq(1);
    m_slider.SetPos(2);
    m_pFrame->SetFocus();
    CRect rectChannel;
    m_slider.GetChannelRect(&rectChannel);
    CRect rectThumb;
    m_slider.GetThumbRect(&rectThumb);
    ASSERT_EQ(m_slider.GetNumTics(), 5u);

    // The inner ticks where the trackbar puts them, the two end ticks half a thumb inside the channel.
    std::vector<int> positions = {m_slider.GetTicPos(0), m_slider.GetTicPos(1), m_slider.GetTicPos(2),
                                  rectChannel.left + rectThumb.Width() / 2,
                                  rectChannel.right - rectThumb.Width() / 2 - 1};
    const COLORREF clrTick = CKVXPVisualManager::GetCurrent()->m_clrSliderTick;
    const int y = rectThumb.bottom + 2;
    for (int x : positions)
    {
        SCOPED_TRACE(x);
        EXPECT_EQ(PixelOfPrint(CPoint(x, y)), clrTick);
    }
    EXPECT_NE(PixelOfPrint(CPoint((positions[0] + positions[1]) / 2, y)), clrTick);
}

TEST(ImageFlagScopeTest, SetsTheGlassFlagForItsLifetime)
{
    const BOOL bBefore = CKVXPImageStrip::s_bDrawWithAlpha;
    {
        CKVXPImageFlagScope scope(!bBefore);
        EXPECT_EQ(CKVXPImageStrip::s_bDrawWithAlpha, !bBefore);
    }
    EXPECT_EQ(CKVXPImageStrip::s_bDrawWithAlpha, bBefore);
}

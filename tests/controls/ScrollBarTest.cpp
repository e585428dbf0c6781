#include "mfc/mfc.h"

#include "controls/ScrollBar.h"
#include "core/Wnd.h"
#include "tests/TestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
constexpr UINT kBarId = 101;
constexpr COLORREF kBarTrack = RGB(40, 40, 40);
constexpr COLORREF kBarThumb = RGB(200, 120, 0);

// Records what the bar tells its parent and answers the owner-draw messages.
class CBarParent : public CWnd
{
public:
    struct Scroll
    {
        int nCode;
        int nPos;
    };
    std::vector<Scroll> m_scrolls;
    std::vector<CKVXPScrollBarDrawInfo> m_draws;
    LRESULT m_lEraseAnswer = 0;
    COLORREF m_clrCompactThumb = RGB(1, 2, 3);
    int m_nEraseRequests = 0;

    BOOL Create()
    {
        return CreateEx(0, AfxRegisterWndClass(0), L"BarParent", WS_POPUP | WS_VISIBLE, 0, 0, 300, 300, nullptr,
                        nullptr);
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_VSCROLL || message == WM_HSCROLL)
        {
            m_scrolls.push_back({LOWORD(wParam), static_cast<short>(HIWORD(wParam))});
            return 0;
        }
        if (message == KVXM_ON_DRAW_SCROLLBAR && wParam == kBarId)
        {
            m_draws.push_back(*reinterpret_cast<CKVXPScrollBarDrawInfo*>(lParam));
            return 1;
        }
        if (message == KVXM_ON_ERASE_COMPACT_SCROLLBAR && wParam == kBarId)
        {
            ++m_nEraseRequests;
            reinterpret_cast<CKVXPScrollBarDrawInfo*>(lParam)->clrCompactThumb = m_clrCompactThumb;
            return m_lEraseAnswer;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Counts the paints, which is how the redraw rules show.
class CCountingBar : public CKVXPScrollBar
{
public:
    int m_nDraws = 0;
    void OnDraw(CDC* pDC) override
    {
        ++m_nDraws;
        CKVXPScrollBar::OnDraw(pDC);
    }
};

class ScrollBarCtrlTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_parent.Create()); }
    void TearDown() override
    {
        if (m_bar.GetSafeHwnd() != nullptr)
            m_bar.DestroyWindow();
        m_parent.DestroyWindow();
    }

    // A vertical bar 17 x 200: range 0-99, page 10, position 45.
    void CreateBar(int nStyle, DWORD dwBarStyle = SBS_VERT)
    {
        m_bar.m_nVisualStyle = nStyle;
        ASSERT_TRUE(m_bar.Create(WS_CHILD | WS_VISIBLE | dwBarStyle, CRect(10, 10, 27, 210), &m_parent, kBarId));
        SetInfo(0, 99, 10, 45);
        m_bar.UpdateWindow();
    }

    void SetInfo(int nMin, int nMax, UINT nPage, int nPos, WPARAM bRedraw = TRUE)
    {
        SCROLLINFO si = {sizeof(si), SIF_RANGE | SIF_PAGE | SIF_POS, nMin, nMax, nPage, nPos, 0};
        m_bar.SendMessage(SBM_SETSCROLLINFO, bRedraw, reinterpret_cast<LPARAM>(&si));
    }

    SCROLLINFO GetInfo(UINT nMask = SIF_ALL)
    {
        SCROLLINFO si = {};
        si.cbSize = sizeof(si);
        si.fMask = nMask;
        m_bar.SendMessage(SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(&si));
        return si;
    }

    void Print(CTestSurface& surface)
    {
        m_bar.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(surface.m_dc.GetSafeHdc()), PRF_CLIENT);
    }

    void UseCustomColors()
    {
        m_bar.m_colors.m_clrTrack = kBarTrack;
        m_bar.m_colors.m_clrThumb = kBarThumb;
        m_bar.UpdateCustomColors();
    }

    CBarParent m_parent;
    CCountingBar m_bar;
};
} // namespace

TEST_F(ScrollBarCtrlTest, StyleSelectsWhoDraws)
{
    // The base look leaves scroll bars to the system; custom colours draw anyway, style 0 never.
    const struct
    {
        int nStyle;
        BOOL bSystem;
    } cases[] = {{CKVXPScrollBar::styleSystem, TRUE},
                 {CKVXPScrollBar::styleVisualManager, TRUE},
                 {CKVXPScrollBar::styleOwnerDraw, TRUE},
                 {CKVXPScrollBar::styleCustomColors, FALSE}};
    for (const auto& c : cases)
    {
        m_bar.m_nVisualStyle = c.nStyle;
        EXPECT_EQ(m_bar.UsesSystemDrawing(), c.bSystem) << c.nStyle;
    }
}

TEST_F(ScrollBarCtrlTest, ScrollInfoRoundTripsInEveryStyle)
{
    for (int nStyle : {CKVXPScrollBar::styleSystem, CKVXPScrollBar::styleCustomColors})
    {
        CreateBar(nStyle);
        const SCROLLINFO si = GetInfo();
        EXPECT_EQ(si.nMin, 0);
        EXPECT_EQ(si.nMax, 99);
        EXPECT_EQ(si.nPage, 10u);
        EXPECT_EQ(si.nPos, 45);
        EXPECT_EQ(m_bar.SendMessage(SBM_SETPOS, 200, TRUE), 45);
        EXPECT_EQ(m_bar.SendMessage(SBM_GETPOS), 90) << "clamped to max - page + 1";
        m_bar.DestroyWindow();
    }
}

TEST_F(ScrollBarCtrlTest, RedrawsOnlyForVisibleChanges)
{
    CreateBar(CKVXPScrollBar::styleCustomColors);
    const struct
    {
        UINT nMessage;
        WPARAM wParam;
        LPARAM lParam;
        BOOL bRedraw;
    } cases[] = {
        {SBM_SETPOS, 50, 1, TRUE},
        {SBM_SETPOS, 50, 1, FALSE},  // same position
        {SBM_SETPOS, 60, 2, FALSE},  // redraw flag not exactly TRUE
        {SBM_SETPOS, 70, 0, FALSE},
        {SBM_SETRANGE, 0, 200, FALSE},
        {SBM_SETRANGEREDRAW, 0, 150, TRUE},
        {SBM_SETRANGEREDRAW, 0, 150, FALSE},
    };
    for (const auto& c : cases)
    {
        m_bar.m_nDraws = 0;
        m_bar.SendMessage(c.nMessage, c.wParam, c.lParam);
        EXPECT_EQ(m_bar.m_nDraws > 0, c.bRedraw) << c.nMessage << " " << c.wParam << " " << c.lParam;
    }
    EXPECT_EQ(GetInfo().nMax, 150);

    const struct
    {
        UINT nPage;
        int nPos;
        WPARAM bRedraw;
        BOOL bExpected;
    } infoCases[] = {{20, 10, 1, TRUE}, {20, 10, 1, FALSE}, {30, 10, 2, FALSE}, {30, 10, 0, FALSE}, {30, 40, 1, TRUE}};
    for (const auto& c : infoCases)
    {
        m_bar.m_nDraws = 0;
        SetInfo(0, 150, c.nPage, c.nPos, c.bRedraw);
        EXPECT_EQ(m_bar.m_nDraws > 0, c.bExpected) << c.nPage << " " << c.nPos << " " << c.bRedraw;
        EXPECT_EQ(GetInfo().nPage, c.nPage);
    }
}

TEST_F(ScrollBarCtrlTest, CustomColorsPaintTrackAndThumb)
{
    UseCustomColors();
    CreateBar(CKVXPScrollBar::styleCustomColors);
    CTestSurface surface(17, 200, RGB(255, 255, 255));
    Print(surface);

    const CRect rectThumb = m_bar.GetThumbRect(TRUE, GetInfo());
    ASSERT_FALSE(rectThumb.IsRectEmpty());
    EXPECT_EQ(surface.Pixel(rectThumb.CenterPoint().x, rectThumb.CenterPoint().y), kBarThumb);
    // Track above and below the thumb.
    EXPECT_EQ(surface.Pixel(8, rectThumb.top - 3), kBarTrack);
    EXPECT_EQ(surface.Pixel(8, rectThumb.bottom + 3), kBarTrack);
    // Arrow faces use the thumb colour with a light glyph on the dark face; nothing else is left unpainted.
    CRect rectFirst;
    CRect rectSecond;
    m_bar.GetArrowRects(&m_bar, rectFirst, rectSecond);
    EXPECT_GT(surface.Count(rectFirst, kBarThumb), 0);
    EXPECT_GT(surface.Count(rectFirst, RGB(255, 255, 255)), 0);
    EXPECT_EQ(surface.Count(CRect(0, rectFirst.bottom, 17, rectSecond.top), RGB(255, 255, 255)), 0);

    // The derived thumb of a dark track is the track lightened.
    m_bar.m_colors = CKVXPScrollBarColors();
    m_bar.m_colors.m_clrTrack = kBarTrack;
    m_bar.m_colors.m_bHotThumb = TRUE;
    m_bar.m_colors.m_bGradientThumb = TRUE;
    m_bar.UpdateCustomColors();
    EXPECT_NE(m_bar.m_colors.m_clrThumb, static_cast<COLORREF>(-1));
    EXPECT_GT(GetRValue(m_bar.m_colors.m_clrThumb), GetRValue(kBarTrack));
    EXPECT_NE(m_bar.m_colors.m_clrThumbHot, static_cast<COLORREF>(-1));
    EXPECT_NE(m_bar.m_colors.m_clrGradientEnd, static_cast<COLORREF>(-1));
    EXPECT_NE(m_bar.m_colors.m_clrGradientEndHot, static_cast<COLORREF>(-1));
    EXPECT_NE(m_bar.m_colors.m_clrGradientEndPressed, static_cast<COLORREF>(-1));
}

TEST_F(ScrollBarCtrlTest, PrintClientNeedsTheClientFlag)
{
    UseCustomColors();
    CreateBar(CKVXPScrollBar::styleCustomColors);
    CTestSurface surface(17, 200, RGB(255, 255, 255));
    m_bar.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(surface.m_dc.GetSafeHdc()), PRF_NONCLIENT);
    EXPECT_EQ(surface.CountAll(RGB(255, 255, 255)), 17 * 200);
}

TEST_F(ScrollBarCtrlTest, OwnerDrawAsksTheParentForEveryPart)
{
    UseCustomColors();
    CreateBar(CKVXPScrollBar::styleCustomColors);
    m_bar.m_nVisualStyle = CKVXPScrollBar::styleOwnerDraw;
    // Owner drawing rides on the library's drawing, which this look switches on only for custom colours; the
    // draw operations are called directly here.
    CTestSurface surface(17, 200);
    m_parent.m_draws.clear();
    m_bar.DrawThumb(&surface.m_dc, CRect(0, 50, 17, 80), FALSE, TRUE, FALSE, FALSE);
    m_bar.DrawArrowButton(&surface.m_dc, CRect(0, 0, 17, 17), FALSE, FALSE, TRUE, TRUE, FALSE);
    m_bar.DrawTrack(&surface.m_dc, CRect(0, 17, 17, 50), FALSE, FALSE, FALSE, TRUE, TRUE);
    m_bar.FillArea(&surface.m_dc, CRect(0, 17, 17, 183), FALSE);
    ASSERT_EQ(m_parent.m_draws.size(), 4u);

    const struct
    {
        int nPart;
        BOOL bFirst;
        BOOL bHighlighted;
        BOOL bPressed;
        BOOL bDisabled;
        BOOL bCompact;
    } expected[] = {{2, FALSE, TRUE, FALSE, FALSE, FALSE},
                    {1, TRUE, FALSE, TRUE, FALSE, FALSE},
                    {0, TRUE, FALSE, FALSE, TRUE, FALSE},
                    {2, FALSE, FALSE, FALSE, FALSE, TRUE}};
    for (size_t i = 0; i < std::size(expected); ++i)
    {
        const CKVXPScrollBarDrawInfo& info = m_parent.m_draws[i];
        EXPECT_EQ(info.pScrollBar, &m_bar);
        EXPECT_EQ(info.pDC, &surface.m_dc);
        EXPECT_EQ(info.nPart, expected[i].nPart) << i;
        EXPECT_EQ(info.bFirst, expected[i].bFirst) << i;
        EXPECT_EQ(info.bHighlighted, expected[i].bHighlighted) << i;
        EXPECT_EQ(info.bPressed, expected[i].bPressed) << i;
        EXPECT_EQ(info.bDisabled, expected[i].bDisabled) << i;
        EXPECT_EQ(info.bCompact, expected[i].bCompact) << i;
        EXPECT_EQ(info.clrCompactThumb, static_cast<COLORREF>(-1)) << i;
    }
    EXPECT_EQ(CRect(m_parent.m_draws[0].rect), CRect(0, 50, 17, 80));
}

TEST_F(ScrollBarCtrlTest, CollapsedTrackIsErasedByTheOwnerOrCompactModeEnds)
{
    CreateBar(CKVXPScrollBar::styleVisualManager);
    CTestSurface surface(17, 200);

    m_bar.m_bCompactNow = TRUE;
    m_bar.m_bCompactWanted = TRUE;
    m_parent.m_lEraseAnswer = 1;
    m_bar.DrawTrack(&surface.m_dc, CRect(0, 0, 17, 200), FALSE, FALSE, FALSE, TRUE, FALSE);
    EXPECT_EQ(m_parent.m_nEraseRequests, 1);
    EXPECT_EQ(m_bar.m_clrCompactFill, m_parent.m_clrCompactThumb);
    EXPECT_TRUE(m_bar.m_bCompactNow);

    m_parent.m_lEraseAnswer = 0;
    m_bar.DrawTrack(&surface.m_dc, CRect(0, 0, 17, 200), FALSE, FALSE, FALSE, TRUE, FALSE);
    EXPECT_EQ(m_parent.m_nEraseRequests, 2);
    EXPECT_FALSE(m_bar.m_bCompactNow);
    EXPECT_FALSE(m_bar.m_bCompactWanted);
    EXPECT_FALSE(m_bar.m_bFollowGlobalDefault);
}

TEST_F(ScrollBarCtrlTest, ArrowAndPageClicksNotifyTheParent)
{
    UseCustomColors();
    CreateBar(CKVXPScrollBar::styleCustomColors);
    const CRect rectThumb = m_bar.GetThumbRect(TRUE, GetInfo());

    const struct
    {
        CPoint pt;
        int nCode;
    } cases[] = {{CPoint(8, 3), SB_LINEUP},
                 {CPoint(8, 197), SB_LINEDOWN},
                 {CPoint(8, rectThumb.top - 4), SB_PAGEUP},
                 {CPoint(8, rectThumb.bottom + 4), SB_PAGEDOWN}};
    for (const auto& c : cases)
    {
        m_parent.m_scrolls.clear();
        // The pointer reaches the part before it presses it, as with a real mouse.
        m_bar.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(c.pt.x, c.pt.y));
        m_bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(c.pt.x, c.pt.y));
        m_bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(c.pt.x, c.pt.y));
        ASSERT_FALSE(m_parent.m_scrolls.empty()) << c.nCode;
        EXPECT_EQ(m_parent.m_scrolls.front().nCode, c.nCode);
        EXPECT_EQ(m_parent.m_scrolls.back().nCode, SB_ENDSCROLL);
    }
}

TEST_F(ScrollBarCtrlTest, DragReportsTheTrackPositionWithoutRedrawing)
{
    UseCustomColors();
    CreateBar(CKVXPScrollBar::styleCustomColors);
    const CRect rectThumb = m_bar.GetThumbRect(TRUE, GetInfo());
    const CPoint ptStart = rectThumb.CenterPoint();

    m_bar.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(ptStart.x, ptStart.y));
    m_bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptStart.x, ptStart.y));
    m_bar.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(ptStart.x, ptStart.y + 30));
    ASSERT_EQ(m_bar.m_nPressedPart, CKVXPScrollBarImpl::partThumb);

    const SCROLLINFO si = GetInfo(SIF_TRACKPOS | SIF_POS);
    EXPECT_EQ(si.nTrackPos, m_bar.m_nDragPos);
    EXPECT_GT(si.nTrackPos, 45);

    // The owner moving the position meanwhile does not repaint the dragged bar.
    m_bar.m_nDraws = 0;
    m_bar.SendMessage(SBM_SETPOS, 10, TRUE);
    EXPECT_EQ(m_bar.m_nDraws, 0);

    m_bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(ptStart.x, ptStart.y + 30));
    EXPECT_EQ(m_bar.m_nPressedPart, CKVXPScrollBarImpl::partNone);
}

TEST_F(ScrollBarCtrlTest, SimulatedDragMovesTheThumbAlongTheBarOnly)
{
    UseCustomColors();
    CreateBar(CKVXPScrollBar::styleCustomColors);
    const CRect rectThumb = m_bar.GetThumbRect(TRUE, GetInfo());
    CPoint ptFrom = rectThumb.CenterPoint();
    m_bar.ClientToScreen(&ptFrom);

    m_parent.m_scrolls.clear();
    EXPECT_TRUE(m_bar.SimulateDrag(ptFrom, ptFrom + CSize(5, 0)));
    EXPECT_TRUE(m_parent.m_scrolls.empty()) << "no movement along a vertical bar";

    EXPECT_TRUE(m_bar.SimulateDrag(ptFrom, ptFrom + CSize(0, 40)));
    bool bTracked = false;
    for (const auto& s : m_parent.m_scrolls)
        bTracked = bTracked || s.nCode == SB_THUMBTRACK || s.nCode == SB_THUMBPOSITION;
    EXPECT_TRUE(bTracked);
    EXPECT_EQ(m_bar.m_nPressedPart, CKVXPScrollBarImpl::partNone);

    EXPECT_FALSE(m_bar.SimulateDrag(CPoint(-5000, -5000), CPoint(-5000, -4000)));
}

TEST_F(ScrollBarCtrlTest, GlassRightToLeftAndAutoDelete)
{
    CKVXPScrollBar bar;
    bar.m_bRightToLeft = TRUE;
    EXPECT_TRUE(bar.IsRightToLeft());

    CreateBar(CKVXPScrollBar::styleCustomColors, SBS_HORZ);
    EXPECT_FALSE(m_bar.IsRightToLeft());
    EXPECT_EQ(m_bar.SendMessage(KVXM_ONSETCONTROLAERO, TRUE), 0);
    EXPECT_TRUE(m_bar.m_bOnGlass);
    m_bar.ModifyStyleEx(0, WS_EX_LAYOUTRTL);
    EXPECT_TRUE(m_bar.IsRightToLeft());

    CKVXPScrollBar* pBar = new CKVXPScrollBar;
    pBar->m_bAutoDelete = TRUE;
    ASSERT_TRUE(pBar->Create(WS_CHILD | SBS_VERT, CRect(0, 0, 17, 100), &m_parent, kBarId + 1));
    const HWND hWnd = pBar->GetSafeHwnd();
    ::DestroyWindow(hWnd);
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
}

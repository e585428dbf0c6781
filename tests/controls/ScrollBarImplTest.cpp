#include <gtest/gtest.h>

#include "controls/ScrollBarImpl.h"
#include "core/GlobalData.h"
#include "themes/VisualManager.h"
#include "tests/TestSupport.h"

#include <vector>

namespace
{
const COLORREF kThumb = RGB(255, 0, 0);
const COLORREF kTrack = RGB(0, 0, 255);
const COLORREF kArrow = RGB(0, 128, 0);
const COLORREF kHostBack = RGB(255, 255, 0);
const COLORREF kCompactLine = RGB(128, 0, 128);

// A look that draws scroll bars itself in flat, distinct colours, so that tests can read the parts back.
class CScrollTestManager : public CKVXPVisualManager
{
    DECLARE_DYNCREATE(CScrollTestManager)
public:
    BOOL IsOwnerDrawScrollBar() override { return s_bOwnerDraw; }
    BOOL CanScrollBarCollapse() override { return s_bCollapse; }
    void DrawScrollBarThumb(CDC* pDC, CWnd*, CRect rect, BOOL, BOOL, BOOL, BOOL) override
    {
        pDC->FillSolidRect(rect, kThumb);
    }
    void DrawScrollBarArrowButton(CDC* pDC, CWnd*, CRect rect, BOOL, BOOL, BOOL, BOOL, BOOL) override
    {
        pDC->FillSolidRect(rect, kArrow);
    }
    void DrawScrollBarTrack(CDC* pDC, CWnd*, CRect rect, BOOL, BOOL, BOOL, BOOL, BOOL) override
    {
        pDC->FillSolidRect(rect, kTrack);
    }

    static BOOL s_bOwnerDraw;
    static BOOL s_bCollapse;
};
IMPLEMENT_DYNCREATE(CScrollTestManager, CKVXPVisualManager)
BOOL CScrollTestManager::s_bOwnerDraw = TRUE;
BOOL CScrollTestManager::s_bCollapse = FALSE;

struct ScrollNote
{
    UINT nMsg;
    int nCode;
    int nPos;
};

// A plain window carrying the host mix-in, as every library window that draws its own scroll bars does.
class CHostWnd : public CWnd, public CKVXPScrollBarsHost
{
public:
    CHostWnd() : CKVXPScrollBarsHost(this) {}

    BOOL Create(DWORD dwStyle, DWORD dwExStyle = 0)
    {
        return CreateEx(dwExStyle, AfxRegisterWndClass(0), _T("Host"), WS_POPUP | WS_VISIBLE | dwStyle, 50, 50, 200,
                        200, nullptr, nullptr);
    }
    LRESULT HostWindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        return CWnd::WindowProc(msg, wParam, lParam);
    }
    BOOL FillScrollBarBackground(CDC* pDC, RECT rect, BOOL, COLORREF* pColor) override
    {
        if (!m_bFillsBackground)
            return FALSE;
        pDC->FillSolidRect(&rect, kHostBack);
        *pColor = kCompactLine;
        return TRUE;
    }

    // Screen point at the given window coordinates.
    CPoint Screen(CPoint ptWindow) const
    {
        CRect rect;
        GetWindowRect(&rect);
        return ptWindow + rect.TopLeft();
    }
    void SendNc(UINT msg, UINT nHit, CPoint ptWindow)
    {
        const CPoint pt = Screen(ptWindow);
        SendMessage(msg, nHit, MAKELPARAM(pt.x, pt.y));
    }
    // Client-coordinate messages (what a window holding the capture receives).
    void SendClient(UINT msg, WPARAM wParam, CPoint ptWindow)
    {
        CPoint pt = Screen(ptWindow);
        ScreenToClient(&pt);
        SendMessage(msg, wParam, MAKELPARAM(pt.x, pt.y));
    }
    void SetVertInfo(int nMin, int nMax, int nPage, int nPos)
    {
        SCROLLINFO si = {};
        si.cbSize = sizeof(si);
        // Without SIF_DISABLENOSCROLL the system would hide a bar whose page covers the range.
        si.fMask = SIF_ALL | SIF_DISABLENOSCROLL;
        si.nMin = nMin;
        si.nMax = nMax;
        si.nPage = static_cast<UINT>(nPage);
        si.nPos = nPos;
        ::SetScrollInfo(m_hWnd, SB_VERT, &si, FALSE);
    }
    void Paint(CTestSurface& surface)
    {
        SendMessage(KVXM_REDRAW_SCROLLBAR, static_cast<WPARAM>(-1),
                    reinterpret_cast<LPARAM>(surface.m_dc.GetSafeHdc()));
    }

    std::vector<ScrollNote> m_notes;
    BOOL m_bFillsBackground = FALSE;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        BOOL bHandled = FALSE;
        const LRESULT lResult = HandleHostMessage(msg, wParam, lParam, &bHandled);
        if (bHandled)
            return lResult;
        if (msg == WM_VSCROLL || msg == WM_HSCROLL)
            m_notes.push_back({msg, LOWORD(wParam), static_cast<short>(HIWORD(wParam))});
        return HostWindowProc(msg, wParam, lParam);
    }
};

class ScrollBarImplTest : public testing::Test
{
protected:
    void SetUp() override
    {
        CScrollTestManager::s_bOwnerDraw = TRUE;
        CScrollTestManager::s_bCollapse = FALSE;
        CKVXPVisualManager::SetDefaultManager(RUNTIME_CLASS(CScrollTestManager));
    }
    void TearDown() override
    {
        CKVXPVisualManager::SetDefaultManager(nullptr);
        CKVXPVisualManager::DestroyInstance(FALSE);
    }

    static int Arrow() { return ::GetSystemMetrics(SM_CYVSCROLL); }
};

using ScrollBarsHostTest = ScrollBarImplTest;

void PumpFor(DWORD dwMs)
{
    const DWORD dwStart = ::GetTickCount();
    MSG msg;
    while (::GetTickCount() - dwStart < dwMs)
    {
        while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
        {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
        ::Sleep(5);
    }
}
} // namespace

// ---- Geometry of one bar ----

// Expected places are given as a multiple of the arrow length A plus pixels.
struct ThumbCase
{
    int nBarLength;
    int nMin, nMax, nPage, nPos;
    BOOL bThumb;
    int nTopArrows, nTopPixels;
    int nLengthArrows, nLengthPixels;
};

TEST_F(ScrollBarImplTest, ThumbGeometryFollowsRangePageAndPosition)
{
    CKeep keepWin8(GetGlobalData()->m_bIsWin8OrLater, TRUE);
    const int A = Arrow();
    const ThumbCase cases[] = {
        // The bar of 200 px, range 0-99, page 10, position 45.
        {200, 0, 99, 10, 45, TRUE, 0, 92, 0, 17},
        {200, 0, 99, 10, 0, TRUE, 1, 0, 0, 17},
        {200, 0, 99, 10, 90, TRUE, -1, 200 - 17, 0, 17},
        // Page 0: the thumb is an arrow long.
        {200, 0, 99, 0, 0, TRUE, 1, 0, 1, 0},
        // Page larger than the range: no thumb.
        {200, 0, 9, 20, 0, FALSE, 0, 0, 0, 0},
        // Shorter than two arrows: no thumb.
        {20, 0, 99, 10, 45, FALSE, 0, 0, 0, 0},
    };
    for (const ThumbCase& c : cases)
    {
        CKVXPScrollBarImpl bar(FALSE);
        bar.m_rectBar.SetRect(0, 0, A, c.nBarLength);
        SCROLLINFO si = {};
        si.nMin = c.nMin;
        si.nMax = c.nMax;
        si.nPage = static_cast<UINT>(c.nPage);
        si.nPos = c.nPos;
        const CRect rect = bar.GetThumbRect(TRUE, si);
        SCOPED_TRACE(testing::Message() << "page " << c.nPage << " pos " << c.nPos << " bar " << c.nBarLength);
        if (!c.bThumb)
        {
            EXPECT_TRUE(rect.IsRectEmpty());
            continue;
        }
        EXPECT_EQ(rect.top, c.nTopArrows * A + c.nTopPixels);
        EXPECT_EQ(rect.Height(), c.nLengthArrows * A + c.nLengthPixels);
        EXPECT_EQ(rect.left, 0);
        EXPECT_EQ(rect.right, A);
    }
}

TEST_F(ScrollBarImplTest, DisabledBarOrBothArrowsDisabledHasNoThumb)
{
    CKVXPScrollBarImpl bar(TRUE);
    bar.m_rectBar.SetRect(0, 0, 200, Arrow());
    SCROLLINFO si = {};
    si.nMax = 99;
    si.nPage = 10;
    EXPECT_FALSE(bar.GetThumbRect(TRUE, si).IsRectEmpty());
    EXPECT_TRUE(bar.GetThumbRect(FALSE, si).IsRectEmpty());
    bar.m_nDisabledArrows = ESB_DISABLE_BOTH;
    EXPECT_TRUE(bar.GetThumbRect(TRUE, si).IsRectEmpty());
}

TEST_F(ScrollBarImplTest, PosFromThumbMapsTheTrackOntoTheLastPosition)
{
    CKVXPScrollBarImpl bar;
    SCROLLINFO si = {};
    si.nMin = 0;
    si.nMax = 99;
    si.nPage = 10;
    const struct
    {
        int nOffset;
        int nExpected;
    } cases[] = {{0, 0}, {100, 90}, {50, 45}, {-10, 0}, {150, 90}, {1, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(bar.PosFromThumb(c.nOffset, 0, 100, si), c.nExpected) << c.nOffset;
}

TEST_F(ScrollBarImplTest, RepeatIntervalsFollowTheDoubleClickTime)
{
    const UINT nSaved = ::GetDoubleClickTime();
    const struct
    {
        UINT nDoubleClick;
        UINT nFirst;
        UINT nRepeat;
    } cases[] = {{100, 200, 50}, {500, 500, 62}, {800, 800, 100}};
    for (const auto& c : cases)
    {
        ::SetDoubleClickTime(c.nDoubleClick);
        EXPECT_EQ(CKVXPScrollBarImpl::GetFirstRepeatDelay(), c.nFirst) << c.nDoubleClick;
        EXPECT_EQ(CKVXPScrollBarImpl::GetRepeatDelay(), c.nRepeat) << c.nDoubleClick;
    }
    ::SetDoubleClickTime(nSaved);
}

// ---- The host on a real window ----

TEST_F(ScrollBarsHostTest, TakesTheScrollBarAreaOverAndPaintsThroughTheVisualManager)
{
    CHostWnd wnd;
    ASSERT_TRUE(wnd.Create(WS_VSCROLL | WS_HSCROLL));
    wnd.SetVertInfo(0, 99, 10, 45);
    const int cx = ::GetSystemMetrics(SM_CXVSCROLL);
    const int cy = ::GetSystemMetrics(SM_CYHSCROLL);

    EXPECT_EQ(wnd.m_dwScrollStyles, static_cast<DWORD>(WS_VSCROLL | WS_HSCROLL));
    CRect rectClient;
    wnd.GetClientRect(&rectClient);
    EXPECT_EQ(rectClient, CRect(0, 0, 200 - cx, 200 - cy));

    CTestSurface surface(200, 200, RGB(255, 255, 255));
    wnd.Paint(surface);
    EXPECT_EQ(wnd.m_vertBar.m_rectBar, CRect(200 - cx, 0, 200, 200 - cy));
    EXPECT_EQ(wnd.m_horzBar.m_rectBar, CRect(0, 200 - cy, 200 - cx, 200));
    EXPECT_EQ(wnd.m_rectSizeBox, CRect(200 - cx, 200 - cy, 200, 200));

    const CRect rectThumb = wnd.m_vertBar.GetThumbRect(TRUE, [&] {
        SCROLLINFO si = {};
        wnd.m_vertBar.GetScrollInfo(&wnd, &si);
        return si;
    }());
    ASSERT_FALSE(rectThumb.IsRectEmpty());
    EXPECT_EQ(surface.Pixel(rectThumb.CenterPoint().x, rectThumb.CenterPoint().y), kThumb);
    EXPECT_EQ(surface.Pixel(200 - cx / 2, cx / 2), kArrow);
    EXPECT_EQ(surface.Pixel(200 - cx / 2, rectThumb.top - 3), kTrack);
    // The client area is left alone.
    EXPECT_EQ(surface.Pixel(50, 50), RGB(255, 255, 255));

    const CPoint ptOnBar = wnd.Screen(CPoint(200 - cx / 2, 100));
    EXPECT_EQ(wnd.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(ptOnBar.x, ptOnBar.y)), HTVSCROLL);
    wnd.DestroyWindow();
}

TEST_F(ScrollBarsHostTest, HoldingAnArrowStepsAtOnceThenOnEachRepeatTimer)
{
    CHostWnd wnd;
    ASSERT_TRUE(wnd.Create(WS_VSCROLL));
    wnd.SetVertInfo(0, 99, 10, 0);
    CTestSurface surface(200, 200);
    wnd.Paint(surface);
    const CRect& rectBar = wnd.m_vertBar.m_rectBar;
    const CPoint ptDown(rectBar.CenterPoint().x, rectBar.bottom - 3);
    // Keep the pointer on the arrow: the repeat timer checks where it is.
    ASSERT_TRUE(SetCursorPosAndWait(wnd.Screen(ptDown).x, wnd.Screen(ptDown).y));

    wnd.SendNc(WM_NCMOUSEMOVE, HTVSCROLL, ptDown);
    EXPECT_EQ(wnd.m_vertBar.m_nHotPart, CKVXPScrollBarImpl::partSecondArrow);
    wnd.SendNc(WM_NCLBUTTONDOWN, HTVSCROLL, ptDown);
    ASSERT_EQ(wnd.m_notes.size(), 1u);
    EXPECT_EQ(wnd.m_notes[0].nCode, SB_LINEDOWN);
    EXPECT_EQ(::GetCapture(), wnd.m_hWnd);
    EXPECT_EQ(wnd.m_vertBar.m_nFirstRepeatTimer, static_cast<UINT_PTR>(CKVXPScrollBarImpl::idFirstRepeatTimer));
    EXPECT_EQ(wnd.m_vertBar.m_nRepeatTimer, 0u);

    wnd.SendMessage(WM_TIMER, CKVXPScrollBarImpl::idFirstRepeatTimer);
    EXPECT_EQ(wnd.m_notes.size(), 2u);
    EXPECT_EQ(wnd.m_vertBar.m_nFirstRepeatTimer, 0u);
    EXPECT_EQ(wnd.m_vertBar.m_nRepeatTimer, static_cast<UINT_PTR>(CKVXPScrollBarImpl::idRepeatTimer));
    for (int i = 0; i < 3; i++)
        wnd.SendMessage(WM_TIMER, CKVXPScrollBarImpl::idRepeatTimer);
    ASSERT_EQ(wnd.m_notes.size(), 5u);
    for (const ScrollNote& note : wnd.m_notes)
        EXPECT_EQ(note.nCode, SB_LINEDOWN);

    // Off the arrow the steps stop, the press goes on.
    const CPoint ptAway = wnd.Screen(CPoint(50, 50));
    ASSERT_TRUE(SetCursorPosAndWait(ptAway.x, ptAway.y));
    wnd.SendMessage(WM_TIMER, CKVXPScrollBarImpl::idRepeatTimer);
    EXPECT_EQ(wnd.m_notes.size(), 5u);
    EXPECT_EQ(wnd.m_vertBar.m_nPressedPart, CKVXPScrollBarImpl::partSecondArrow);

    wnd.SendClient(WM_LBUTTONUP, 0, CPoint(50, 50));
    ASSERT_EQ(wnd.m_notes.size(), 6u);
    EXPECT_EQ(wnd.m_notes.back().nCode, SB_ENDSCROLL);
    EXPECT_EQ(wnd.m_vertBar.m_nPressedPart, CKVXPScrollBarImpl::partNone);
    EXPECT_EQ(wnd.m_vertBar.m_nRepeatTimer, 0u);
    EXPECT_NE(::GetCapture(), wnd.m_hWnd);
    wnd.DestroyWindow();
}

TEST_F(ScrollBarsHostTest, TrackClicksPageAndTheThumbDragsWithSnapBack)
{
    CHostWnd wnd;
    ASSERT_TRUE(wnd.Create(WS_VSCROLL));
    wnd.SetVertInfo(0, 99, 10, 0);
    CTestSurface surface(200, 200);
    wnd.Paint(surface);
    SCROLLINFO si = {};
    wnd.m_vertBar.GetScrollInfo(&wnd, &si);
    const CRect rectThumb = wnd.m_vertBar.GetThumbRect(TRUE, si);
    ASSERT_FALSE(rectThumb.IsRectEmpty());

    // The track after the thumb pages down.
    const CPoint ptTrack(rectThumb.CenterPoint().x, rectThumb.bottom + 20);
    wnd.SendNc(WM_NCMOUSEMOVE, HTVSCROLL, ptTrack);
    wnd.SendNc(WM_NCLBUTTONDOWN, HTVSCROLL, ptTrack);
    wnd.SendClient(WM_LBUTTONUP, 0, ptTrack);
    ASSERT_EQ(wnd.m_notes.size(), 2u);
    EXPECT_EQ(wnd.m_notes[0].nCode, SB_PAGEDOWN);
    EXPECT_EQ(wnd.m_notes[1].nCode, SB_ENDSCROLL);
    wnd.m_notes.clear();

    const CPoint ptThumb = rectThumb.CenterPoint();
    wnd.SendNc(WM_NCMOUSEMOVE, HTVSCROLL, ptThumb);
    wnd.SendNc(WM_NCLBUTTONDOWN, HTVSCROLL, ptThumb);
    ASSERT_EQ(wnd.m_notes.size(), 1u);
    EXPECT_EQ(wnd.m_notes[0].nCode, SB_THUMBTRACK);
    EXPECT_EQ(wnd.m_notes[0].nPos, 0);

    wnd.SendClient(WM_MOUSEMOVE, MK_LBUTTON, ptThumb + CPoint(0, 40));
    ASSERT_EQ(wnd.m_notes.size(), 2u);
    const int nDragged = wnd.m_notes[1].nPos;
    EXPECT_GT(nDragged, 0);
    EXPECT_EQ(wnd.m_vertBar.m_rectDragThumb.top, rectThumb.top + 40);
    // The scroll position itself waits for the release.
    EXPECT_EQ(::GetScrollPos(wnd.m_hWnd, SB_VERT), 0);

    // 150 px across the bar puts the thumb back where it started.
    wnd.SendClient(WM_MOUSEMOVE, MK_LBUTTON, ptThumb + CPoint(-150, 40));
    ASSERT_EQ(wnd.m_notes.size(), 3u);
    EXPECT_EQ(wnd.m_notes[2].nPos, 0);
    EXPECT_EQ(wnd.m_vertBar.m_rectDragThumb, rectThumb);
    // Back within reach the drag resumes.
    wnd.SendClient(WM_MOUSEMOVE, MK_LBUTTON, ptThumb + CPoint(-20, 40));
    ASSERT_EQ(wnd.m_notes.size(), 4u);
    EXPECT_EQ(wnd.m_notes[3].nPos, nDragged);

    wnd.SendClient(WM_LBUTTONUP, 0, ptThumb + CPoint(-20, 40));
    ASSERT_EQ(wnd.m_notes.size(), 6u);
    EXPECT_EQ(wnd.m_notes[4].nCode, SB_THUMBPOSITION);
    EXPECT_EQ(wnd.m_notes[4].nPos, nDragged);
    EXPECT_EQ(wnd.m_notes[5].nCode, SB_ENDSCROLL);
    EXPECT_EQ(::GetScrollPos(wnd.m_hWnd, SB_VERT), nDragged);
    wnd.DestroyWindow();
}

TEST_F(ScrollBarsHostTest, ABarWithoutRoomForItsThumbSendsNothingFromTheTrack)
{
    CHostWnd wnd;
    ASSERT_TRUE(wnd.Create(WS_VSCROLL));
    wnd.SetVertInfo(0, 9, 20, 0);
    CTestSurface surface(200, 200);
    wnd.Paint(surface);
    const CPoint pt = wnd.m_vertBar.m_rectBar.CenterPoint();
    wnd.SendNc(WM_NCMOUSEMOVE, HTVSCROLL, pt);
    EXPECT_EQ(wnd.m_vertBar.m_nHotPart, CKVXPScrollBarImpl::partTrackNoThumb);
    wnd.SendNc(WM_NCLBUTTONDOWN, HTVSCROLL, pt);
    EXPECT_TRUE(wnd.m_notes.empty());
    wnd.SendClient(WM_LBUTTONUP, 0, pt);
    ASSERT_EQ(wnd.m_notes.size(), 1u);
    EXPECT_EQ(wnd.m_notes[0].nCode, SB_ENDSCROLL);
    EXPECT_EQ(surface.Count(wnd.m_vertBar.m_rectBar, kThumb), 0);
    wnd.DestroyWindow();
}

TEST_F(ScrollBarsHostTest, ACompactBarCollapsesToALineAndExpandsAfterHovering)
{
    CScrollTestManager::s_bCollapse = TRUE;
    CHostWnd wnd;
    wnd.m_bFillsBackground = TRUE;
    ASSERT_TRUE(wnd.Create(WS_VSCROLL));
    wnd.SetVertInfo(0, 99, 10, 45);
    EXPECT_TRUE(wnd.m_vertBar.SetCompact(TRUE));

    CTestSurface surface(200, 200);
    wnd.Paint(surface);
    const CRect rectBar = wnd.m_vertBar.m_rectBar;
    SCROLLINFO si = {};
    wnd.m_vertBar.GetScrollInfo(&wnd, &si);
    const CRect rectThumb = wnd.m_vertBar.GetThumbRect(TRUE, si);
    // Collapsed: the host's background, a two-pixel line one pixel in from the right edge of the thumb.
    EXPECT_EQ(surface.Count(rectBar, kThumb), 0);
    EXPECT_EQ(surface.Count(rectBar, kArrow), 0);
    EXPECT_EQ(surface.Pixel(rectBar.left + 1, rectThumb.CenterPoint().y), kHostBack);
    EXPECT_EQ(surface.Pixel(rectBar.right - 2, rectThumb.CenterPoint().y), kCompactLine);
    EXPECT_EQ(surface.Pixel(rectBar.right - 1, rectThumb.CenterPoint().y), kHostBack);

    const CPoint pt(rectBar.CenterPoint().x, rectThumb.CenterPoint().y);
    // The pointer really is there, or the leave tracking would end the hover at once.
    ASSERT_TRUE(SetCursorPosAndWait(wnd.Screen(pt).x, wnd.Screen(pt).y));
    wnd.SendNc(WM_NCMOUSEMOVE, HTVSCROLL, pt);
    EXPECT_TRUE(wnd.m_vertBar.IsCompactTimerRunning());
    EXPECT_TRUE(wnd.m_vertBar.m_bCompactNow);
    // Not before 500 ms.
    const DWORD dwStart = ::GetTickCount();
    PumpFor(300);
    EXPECT_TRUE(wnd.m_vertBar.m_bCompactNow);
    while (wnd.m_vertBar.m_bCompactNow && ::GetTickCount() - dwStart < 5000)
        PumpFor(10);
    EXPECT_FALSE(wnd.m_vertBar.m_bCompactNow);
    EXPECT_GE(::GetTickCount() - dwStart, 480u);
    EXPECT_FALSE(wnd.m_vertBar.IsCompactTimerRunning());

    wnd.DestroyWindow();
}

TEST_F(ScrollBarsHostTest, APressOnACollapsedBarExpandsItAtOnce)
{
    CScrollTestManager::s_bCollapse = TRUE;
    CHostWnd wnd;
    wnd.m_bFillsBackground = TRUE;
    ASSERT_TRUE(wnd.Create(WS_VSCROLL));
    wnd.SetVertInfo(0, 99, 10, 0);
    wnd.m_vertBar.SetCompact(TRUE);
    CTestSurface surface(200, 200);
    wnd.Paint(surface);
    const CPoint pt(wnd.m_vertBar.m_rectBar.CenterPoint().x, wnd.m_vertBar.m_rectBar.bottom - 3);
    wnd.SendNc(WM_NCMOUSEMOVE, HTVSCROLL, pt);
    ASSERT_TRUE(wnd.m_vertBar.m_bCompactNow);
    wnd.SendNc(WM_NCLBUTTONDOWN, HTVSCROLL, pt);
    EXPECT_FALSE(wnd.m_vertBar.m_bCompactNow);
    EXPECT_FALSE(wnd.m_vertBar.IsCompactTimerRunning());
    wnd.SendClient(WM_LBUTTONUP, 0, pt);
    wnd.DestroyWindow();
}

TEST_F(ScrollBarsHostTest, ABackgroundTheHostCannotEraseTurnsCompactModeOffForGood)
{
    CScrollTestManager::s_bCollapse = TRUE;
    CHostWnd wnd;
    ASSERT_TRUE(wnd.Create(WS_VSCROLL));
    wnd.SetVertInfo(0, 99, 10, 0);
    wnd.m_vertBar.SetCompact(TRUE);
    CTestSurface surface(200, 200);
    wnd.Paint(surface);
    EXPECT_FALSE(wnd.m_vertBar.m_bCompactNow);
    EXPECT_FALSE(wnd.m_vertBar.m_bCompactWanted);
    EXPECT_GT(surface.Count(wnd.m_vertBar.m_rectBar, kArrow), 0);
    wnd.DestroyWindow();
}

TEST_F(ScrollBarsHostTest, LeavesTheWindowAloneWhenCustomBarsAreOff)
{
    const struct
    {
        BOOL bOwnerDraw;
        UINT nMask;
    } cases[] = {{FALSE, 0xFFFF}, {TRUE, 0}};
    for (const auto& c : cases)
    {
        CScrollTestManager::s_bOwnerDraw = c.bOwnerDraw;
        CKeep keepMask(CKVXPScrollBarImpl::s_nCustomScrollBarMask, c.nMask);
        CHostWnd wnd;
        ASSERT_TRUE(wnd.Create(WS_VSCROLL));
        EXPECT_EQ(wnd.m_dwScrollStyles, 0u);
        BOOL bHandled = TRUE;
        wnd.HandleHostMessage(WM_NCHITTEST, 0, 0, &bHandled);
        EXPECT_FALSE(bHandled);
        wnd.DestroyWindow();
    }
}

TEST_F(ScrollBarsHostTest, AThemeChangeToSystemBarsClearsTheBarsAndBack)
{
    CHostWnd wnd;
    ASSERT_TRUE(wnd.Create(WS_VSCROLL | WS_HSCROLL));
    CTestSurface surface(200, 200);
    wnd.Paint(surface);
    ASSERT_FALSE(wnd.m_vertBar.m_rectBar.IsRectEmpty());

    CScrollTestManager::s_bOwnerDraw = FALSE;
    wnd.SendMessage(KVXM_CHANGEVISUALMANAGER);
    EXPECT_EQ(wnd.m_dwScrollStyles, 0u);
    EXPECT_TRUE(wnd.m_vertBar.m_rectBar.IsRectEmpty());
    EXPECT_TRUE(wnd.m_rectSizeBox.IsRectEmpty());

    CScrollTestManager::s_bOwnerDraw = TRUE;
    wnd.SendMessage(KVXM_CHANGEVISUALMANAGER);
    EXPECT_EQ(wnd.m_dwScrollStyles, static_cast<DWORD>(WS_VSCROLL | WS_HSCROLL));
    wnd.DestroyWindow();
}

TEST_F(ScrollBarsHostTest, AWindowWithoutScrollStylesGetsNoBars)
{
    CHostWnd wnd;
    ASSERT_TRUE(wnd.Create(0));
    CRect rectClient;
    wnd.GetClientRect(&rectClient);
    EXPECT_EQ(rectClient, CRect(0, 0, 200, 200));
    CTestSurface surface(200, 200);
    wnd.Paint(surface);
    EXPECT_TRUE(wnd.m_vertBar.m_rectBar.IsRectEmpty());
    EXPECT_TRUE(wnd.m_horzBar.m_rectBar.IsRectEmpty());
    EXPECT_EQ(surface.CountAll(RGB(255, 255, 255)), 200 * 200);
    wnd.DestroyWindow();
}

TEST_F(ScrollBarsHostTest, RightToLeftPutsTheVerticalBarOnTheLeft)
{
    CHostWnd wnd;
    ASSERT_TRUE(wnd.Create(WS_VSCROLL, WS_EX_LAYOUTRTL));
    CTestSurface surface(200, 200);
    wnd.Paint(surface);
    const int cx = ::GetSystemMetrics(SM_CXVSCROLL);
    CRect rectClient;
    wnd.GetClientRect(&rectClient);
    EXPECT_EQ(rectClient.Width(), 200 - cx);
    // Window coordinates of a mirrored window count from its right edge.
    EXPECT_EQ(wnd.m_vertBar.m_rectBar.Width(), cx);
    EXPECT_EQ(wnd.m_vertBar.m_rectBar.Height(), 200);
    wnd.DestroyWindow();
}

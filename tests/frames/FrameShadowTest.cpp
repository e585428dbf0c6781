// The four layered side windows of a frame's shadow: class, placement, visibility, sizing codes and clicks.
#include "frames/FrameShadow.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/GlobalData.h"
#include "core/Utilities.h"
#include "tests/TestSupport.h"

namespace
{
const CSize kShadowSize(9, 7);

// Records the clicks the shadow passes on; swallowing them keeps the system's sizing loop from starting.
class CShadowTestFrame : public CFrameWnd
{
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_NCLBUTTONDOWN || message == WM_NCLBUTTONDBLCLK)
        {
            m_clicks.push_back({message, static_cast<UINT>(wParam), CPoint(static_cast<short>(LOWORD(lParam)),
                                                                             static_cast<short>(HIWORD(lParam)))});
            return 0;
        }
        return CFrameWnd::WindowProc(message, wParam, lParam);
    }
    void PostNcDestroy() override {}

    struct Click
    {
        UINT message;
        UINT nHit;
        CPoint pt;
    };
    std::vector<Click> m_clicks;
};

void PumpMessages()
{
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
    {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

class FrameShadowTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (GetGlobalData()->m_nBitsPerPixel <= 8)
            GTEST_SKIP() << "no shadow on a palette display";
        m_pFrame = std::make_unique<CShadowTestFrame>();
        ASSERT_TRUE(m_pFrame->Create(nullptr, L"Shadow test", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                     CRect(100, 100, 500, 400)));
    }

    void TearDown() override
    {
        m_pShadow.reset();
        if (m_pFrame != nullptr && m_pFrame->GetSafeHwnd() != nullptr)
            m_pFrame->DestroyWindow();
        m_pFrame.reset();
    }

    CKVXPFrameShadow* CreateShadow(BOOL bResizable, CSize size = kShadowSize)
    {
        m_pShadow = std::make_unique<CKVXPFrameShadow>(m_pFrame.get(), bResizable);
        EXPECT_TRUE(m_pShadow->Create(size, -1, -1, 0.0, 0.0));
        m_pShadow->UpdatePosition();
        return m_pShadow.get();
    }

    CRect SideRect(int nSide) const
    {
        CRect rect;
        m_pShadow->GetSideWnd(nSide)->GetWindowRect(&rect);
        return rect;
    }

    BOOL AnySideVisible() const
    {
        for (int nSide = 0; nSide < 4; nSide++)
        {
            if (m_pShadow->GetSideWnd(nSide)->IsWindowVisible())
                return TRUE;
        }
        return FALSE;
    }

    std::unique_ptr<CShadowTestFrame> m_pFrame;
    std::unique_ptr<CKVXPFrameShadow> m_pShadow;
};

TEST_F(FrameShadowTest, FourLayeredSidesSurroundTheFrame)
{
    CreateShadow(TRUE);
    CRect r;
    m_pFrame->GetWindowRect(&r);
    const int cx = kShadowSize.cx;
    const int cy = kShadowSize.cy;
    const CRect expected[4] = {
        CRect(r.left - cx, r.top, r.left, r.bottom),
        CRect(r.left - cx, r.top - cy, r.right + cx, r.top),
        CRect(r.right, r.top, r.right + cx, r.bottom),
        CRect(r.left - cx, r.bottom, r.right + cx, r.bottom + cy),
    };
    for (int nSide = 0; nSide < 4; nSide++)
    {
        SCOPED_TRACE(nSide);
        CKVXPShadowSideWnd* pSide = m_pShadow->GetSideWnd(nSide);
        ASSERT_NE(pSide, nullptr);
        WCHAR szClass[64] = {};
        ::GetClassNameW(pSide->GetSafeHwnd(), szClass, static_cast<int>(std::size(szClass)));
        EXPECT_STREQ(szClass, L"KVXPShadowSideWnd");
        const DWORD dwExStyle = pSide->GetExStyle();
        EXPECT_EQ(dwExStyle & (WS_EX_NOACTIVATE | WS_EX_LAYERED | WS_EX_TOOLWINDOW),
                  static_cast<DWORD>(WS_EX_NOACTIVATE | WS_EX_LAYERED | WS_EX_TOOLWINDOW));
        EXPECT_EQ(pSide->GetStyle() & WS_POPUP, static_cast<DWORD>(WS_POPUP));
        EXPECT_EQ(::GetWindow(pSide->GetSafeHwnd(), GW_OWNER), m_pFrame->GetSafeHwnd());
        EXPECT_TRUE(pSide->IsWindowVisible());
        EXPECT_EQ(SideRect(nSide), expected[nSide]);
        EXPECT_EQ(pSide->SendMessage(WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(m_pFrame->GetSafeHwnd()),
                                     MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN)),
                  MA_NOACTIVATE);
    }
    EXPECT_EQ(m_pShadow->GetRenderer().GetDepth(), 2 * std::max(kShadowSize.cx, kShadowSize.cy));

    // The sides follow a move of the frame.
    m_pFrame->SetWindowPos(nullptr, 150, 120, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_pShadow->UpdatePosition();
    m_pFrame->GetWindowRect(&r);
    EXPECT_EQ(SideRect(2), CRect(r.right, r.top, r.right + cx, r.bottom));
}

TEST_F(FrameShadowTest, MaximizedMinimizedOrDisabledShadowIsHidden)
{
    CreateShadow(TRUE);
    ASSERT_TRUE(AnySideVisible());
    struct Case
    {
        int nShowCmd;
        BOOL bVisible;
    };
    const Case cases[] = {{SW_MAXIMIZE, FALSE}, {SW_RESTORE, TRUE}, {SW_MINIMIZE, FALSE}, {SW_RESTORE, TRUE}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.nShowCmd);
        m_pFrame->ShowWindow(c.nShowCmd);
        m_pShadow->UpdatePosition();
        EXPECT_EQ(AnySideVisible(), c.bVisible);
    }
    CRect r;
    m_pFrame->GetWindowRect(&r);
    EXPECT_EQ(SideRect(0).right, r.left) << "restored at the frame's new position";

    m_pShadow->Enable(FALSE);
    EXPECT_FALSE(AnySideVisible());
    m_pShadow->UpdatePosition();
    EXPECT_FALSE(AnySideVisible()) << "a disabled shadow does not follow the frame";
    m_pShadow->Enable(TRUE);
    EXPECT_TRUE(AnySideVisible());
}

TEST_F(FrameShadowTest, SidesAnswerSizingCodesOfTheFrameBorder)
{
    CreateShadow(TRUE);
    CKVXPUtilities* pUtil = GetUtilities();
    const UINT nDpi = pUtil->GetWindowDpi(m_pFrame.get());
    const int nCornerX =
        pUtil->GetSystemMetricsForDpi(SM_CXSIZE, nDpi) + pUtil->GetSystemMetricsForDpi(SM_CXFRAME, nDpi) +
        kShadowSize.cx;
    const int nCornerY =
        pUtil->GetSystemMetricsForDpi(SM_CYSIZE, nDpi) + pUtil->GetSystemMetricsForDpi(SM_CYFRAME, nDpi);
    const CRect top = SideRect(1);
    const CRect bottom = SideRect(3);
    const CRect left = SideRect(0);
    const CRect right = SideRect(2);
    struct Case
    {
        int nSide;
        CPoint pt;
        UINT nHit;
    };
    const Case cases[] = {
        {1, CPoint(top.left + 1, top.top + 1), HTTOPLEFT},
        {1, CPoint(top.CenterPoint().x, top.top + 1), HTTOP},
        {1, CPoint(top.right - nCornerX, top.top + 1), HTTOPRIGHT},
        {3, CPoint(bottom.right - 2, bottom.top + 1), HTBOTTOMRIGHT},
        {3, CPoint(bottom.left + nCornerX, bottom.top + 1), HTBOTTOM},
        {3, CPoint(bottom.left + nCornerX - 1, bottom.top + 1), HTBOTTOMLEFT},
        {0, CPoint(left.left + 1, left.top + 1), HTTOPLEFT},
        {0, CPoint(left.left + 1, left.CenterPoint().y), HTLEFT},
        {0, CPoint(left.left + 1, left.bottom - nCornerY), HTBOTTOMLEFT},
        {2, CPoint(right.left + 1, right.top + nCornerY), HTRIGHT},
        {2, CPoint(right.left + 1, right.bottom - 1), HTBOTTOMRIGHT},
        {2, CPoint(right.right + 5, right.CenterPoint().y), HTNOWHERE},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.nSide << " at " << c.pt.x << "," << c.pt.y);
        EXPECT_EQ(m_pShadow->GetSideWnd(c.nSide)->HitTest(c.pt), c.nHit);
    }

    // A frame that cannot be resized only has a border.
    CreateShadow(FALSE);
    EXPECT_EQ(m_pShadow->GetSideWnd(3)->HitTest(SideRect(3).BottomRight() - CSize(2, 2)),
              static_cast<UINT>(HTBORDER));
}

TEST_F(FrameShadowTest, ClicksOnASideReachTheFrameAsBorderClicks)
{
    CreateShadow(TRUE);
    CKVXPShadowSideWnd* pBottom = m_pShadow->GetSideWnd(3);
    const CRect rect = SideRect(3);
    const CPoint ptClient(rect.Width() - 2, 1);
    pBottom->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptClient.x, ptClient.y));
    pBottom->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(ptClient.x, ptClient.y));
    PumpMessages();
    ASSERT_EQ(m_pFrame->m_clicks.size(), 2u);
    EXPECT_EQ(m_pFrame->m_clicks[0].message, static_cast<UINT>(WM_NCLBUTTONDOWN));
    EXPECT_EQ(m_pFrame->m_clicks[1].message, static_cast<UINT>(WM_NCLBUTTONDBLCLK));
    for (const auto& click : m_pFrame->m_clicks)
    {
        EXPECT_EQ(click.nHit, static_cast<UINT>(HTBOTTOMRIGHT));
        EXPECT_EQ(click.pt, rect.TopLeft() + ptClient);
    }
}

TEST_F(FrameShadowTest, DefaultsComeFromTheFrameBorder)
{
    m_pShadow = std::make_unique<CKVXPFrameShadow>(m_pFrame.get(), TRUE);
    ASSERT_TRUE(m_pShadow->Create(CSize(0, 0), -1, -1, 0.0, 0.0));
    EXPECT_TRUE(m_pShadow->IsEnabled());
    EXPECT_EQ(m_pShadow->GetAlpha(), 255);
    CKVXPUtilities* pUtil = GetUtilities();
    CSize sizeBorder;
    pUtil->GetFrameSizeForStyle(&sizeBorder, m_pFrame->GetStyle(), pUtil->GetWindowDpi(m_pFrame.get()));
    EXPECT_EQ(m_pShadow->GetShadowSize(), sizeBorder);
}

TEST_F(FrameShadowTest, PaletteDisplayGetsNoSideWindows)
{
    CKeep keepBits(GetGlobalData()->m_nBitsPerPixel, 8);
    m_pShadow = std::make_unique<CKVXPFrameShadow>(m_pFrame.get(), TRUE);
    EXPECT_FALSE(m_pShadow->Create(kShadowSize, 0, 100, 0.0, 0.0));
    EXPECT_FALSE(m_pShadow->IsEnabled());
    EXPECT_EQ(m_pShadow->GetSideWnd(0), nullptr);
    EXPECT_FALSE(m_pShadow->UpdatePosition());
}
}  // namespace

// The library's up-down control: which half is hot or pressed under the mouse, the buddy edit it joins, and the
// library's control messages.
#include "mfc/mfc.h"

#include <gtest/gtest.h>

#include "controls/Edit.h"
#include "controls/extended/SpinButtonCtrl.h"
#include "core/Wnd.h"
#include "docking/BaseControlBar.h"
#include "tests/TestSupport.h"

namespace
{
constexpr UINT kBuddyEditId = 1501;
constexpr UINT kSpinId = 1502;

// Counts the frame recomputations the spin asks of it.
class CBuddyProbeEdit : public CKVXPEdit
{
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_NCCALCSIZE)
            m_nFrameChanges++;
        return CKVXPEdit::WindowProc(message, wParam, lParam);
    }
    HWND JoinedSpin() const { return m_bHasSpinBuddy ? m_hWndSpinBuddy : nullptr; }
    int m_nFrameChanges = 0;
};

class SpinButtonCtrlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The frame deletes itself when its window is destroyed.
        m_pFrame = new CFrameWnd;
        ASSERT_TRUE(m_pFrame->Create(nullptr, L"Spin", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 320, 200)));
    }

    void TearDown() override
    {
        if (m_spin.GetSafeHwnd() != nullptr)
            m_spin.DestroyWindow();
        if (m_edit.GetSafeHwnd() != nullptr)
            m_edit.DestroyWindow();
        if (m_pFrame != nullptr && m_pFrame->GetSafeHwnd() != nullptr)
            m_pFrame->DestroyWindow();
        m_pFrame = nullptr;
        PumpPendingMessages();
    }

    void CreateSpin(DWORD dwStyle, CRect rect = CRect(10, 10, 30, 50))
    {
        ASSERT_TRUE(m_spin.Create(WS_CHILD | WS_VISIBLE | dwStyle, rect, m_pFrame, kSpinId));
    }

    void SendMouse(UINT message, UINT nFlags, CPoint pt)
    {
        m_spin.SendMessage(message, nFlags, MAKELPARAM(pt.x, pt.y));
    }

    CFrameWnd* m_pFrame = nullptr;
    CKVXPSpinButtonCtrl m_spin;
    CBuddyProbeEdit m_edit;
};
} // namespace

TEST_F(SpinButtonCtrlTest, PressAndHotFollowTheHalvesOfEachOrientation)
{
    struct Case
    {
        DWORD dwStyle;
        CRect rect;
        CPoint ptUp;
        CPoint ptDown;
    };
    // Up increases the value: the top half, or the right half of a horizontal control.
    const Case cases[] = {{0, CRect(10, 10, 30, 50), CPoint(10, 5), CPoint(10, 35)},
                          {UDS_HORZ, CRect(10, 10, 50, 30), CPoint(35, 10), CPoint(5, 10)}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.dwStyle);
        CreateSpin(c.dwStyle, c.rect);
        m_spin.SetVisualManagerStyle(TRUE);

        SendMouse(WM_LBUTTONDOWN, MK_LBUTTON, c.ptUp);
        EXPECT_TRUE(m_spin.IsUpPressed());
        EXPECT_FALSE(m_spin.IsDownPressed());
        // Moving with the button held moves the pressed look with the hot half.
        SendMouse(WM_MOUSEMOVE, MK_LBUTTON, c.ptDown);
        EXPECT_TRUE(m_spin.IsDownHot());
        EXPECT_TRUE(m_spin.IsDownPressed());
        EXPECT_FALSE(m_spin.IsUpPressed());
        // Leaving keeps the pressed look until the release.
        m_spin.SendMessage(WM_MOUSELEAVE);
        EXPECT_FALSE(m_spin.IsDownHot());
        EXPECT_TRUE(m_spin.IsDownPressed());
        SendMouse(WM_LBUTTONUP, 0, c.ptDown);
        EXPECT_FALSE(m_spin.IsDownPressed() || m_spin.IsUpPressed() || m_spin.IsUpHot() || m_spin.IsDownHot());

        // Without the visual manager's look the control is left to the system.
        m_spin.SetVisualManagerStyle(FALSE);
        SendMouse(WM_LBUTTONDOWN, MK_LBUTTON, c.ptUp);
        SendMouse(WM_MOUSEMOVE, MK_LBUTTON, c.ptUp);
        EXPECT_FALSE(m_spin.IsUpPressed() || m_spin.IsUpHot());
        SendMouse(WM_LBUTTONUP, 0, c.ptUp);
        m_spin.DestroyWindow();
    }
}

TEST_F(SpinButtonCtrlTest, AlignedSpinJoinsItsEditOnceOnTheFirstErase)
{
    ASSERT_TRUE(m_edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(10, 10, 110, 34), m_pFrame, kBuddyEditId));
    CreateSpin(UDS_ALIGNRIGHT | UDS_SETBUDDYINT);
    m_spin.SetVisualManagerStyle(TRUE);
    m_spin.SetBuddy(&m_edit);
    EXPECT_EQ(m_spin.GetBuddyEdit(), &m_edit);
    ASSERT_EQ(m_edit.JoinedSpin(), nullptr);
    m_edit.m_nFrameChanges = 0;

    CClientDC dc(&m_spin);
    m_spin.SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()));
    EXPECT_EQ(m_edit.JoinedSpin(), m_spin.GetSafeHwnd());
    const int nAfterFirst = m_edit.m_nFrameChanges;
    EXPECT_GT(nAfterFirst, 0);
    m_spin.SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()));
    EXPECT_EQ(m_edit.m_nFrameChanges, nAfterFirst);

    // A spin not aligned to its buddy has no buddy edit.
    m_spin.ModifyStyle(UDS_ALIGNRIGHT, 0);
    EXPECT_EQ(m_spin.GetBuddyEdit(), nullptr);
}

TEST_F(SpinButtonCtrlTest, LibraryControlMessagesSetTheLookAndGlass)
{
    CreateSpin(0);
    m_spin.SetVisualManagerStyle(FALSE);
    m_spin.SendMessage(KVXM_ONSETCONTROLVMMODE, TRUE);
    EXPECT_TRUE(m_spin.IsVisualManagerStyle());
    EXPECT_TRUE(m_spin.IsVisualManagerStyleSet());
    m_spin.SendMessage(KVXM_ONSETCONTROLAERO, TRUE);
    EXPECT_TRUE(m_spin.IsOnGlass());
    EXPECT_EQ(m_spin.SendMessage(KVXM_ROUNDED_CORNERS_ALLOWED), 0);
    EXPECT_EQ(m_spin.SendMessage(CKVXPSpinButtonCtrl::s_nRedrawMessage), 0);

    EXPECT_FALSE(m_spin.IsDisabled());
    m_spin.EnableWindow(FALSE);
    EXPECT_TRUE(m_spin.IsDisabled());
    EXPECT_EQ(m_spin.GetToolbarButton(), nullptr);
    EXPECT_FALSE(m_spin.IsOnRibbon());
    EXPECT_FALSE(m_spin.IsTabCtrlSpin());
}

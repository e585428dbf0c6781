#include "controls/Edit.h"
#include "core/GlobalData.h"
#include "core/Utilities.h"
#include "docking/BaseControlBar.h"
#include "mfc/mfc.h"
#include "tests/TestSupport.h"
#include "themes/VisualManager.h"

#include <gtest/gtest.h>

namespace
{
const UINT kEditId = 1301;
const COLORREF kPromptColor = RGB(255, 0, 0);

// Counts the browse actions and opens the text offsets.
class CProbeEdit : public CKVXPEdit
{
public:
    void OnBrowse() override { m_nBrowse++; }
    int TopOffset() const { return m_nTopTextOffset; }
    int BottomOffset() const { return m_nBottomTextOffset; }
    int m_nBrowse = 0;
};

class EditFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The frame deletes itself when its window is destroyed.
        m_pFrame = new CFrameWnd;
        ASSERT_TRUE(m_pFrame->Create(nullptr, L"Edit", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 420, 320)));
        ASSERT_TRUE(m_other.Create(L"EDIT", L"", WS_CHILD | WS_VISIBLE, CRect(10, 200, 200, 224), m_pFrame, 1399));
    }

    void TearDown() override
    {
        if (m_edit.GetSafeHwnd() != nullptr)
            m_edit.DestroyWindow();
        if (m_other.GetSafeHwnd() != nullptr)
            m_other.DestroyWindow();
        if (m_pFrame != nullptr && m_pFrame->GetSafeHwnd() != nullptr)
            m_pFrame->DestroyWindow();
        m_pFrame = nullptr;
        PumpPendingMessages();
    }

    void CreateEdit(DWORD dwStyle = 0, CRect rect = CRect(10, 10, 300, 34))
    {
        ASSERT_TRUE(m_edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | dwStyle, rect, m_pFrame, kEditId));
        PumpPendingMessages();
    }

    // Paints the frame so that the button rectangle is measured as drawn.
    void PaintFrame()
    {
        m_edit.RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
        PumpPendingMessages();
    }

    CPoint ButtonCentreScreen()
    {
        CPoint pt = m_edit.GetBrowseButtonRect().CenterPoint();
        m_edit.ClientToScreen(&pt);
        return pt;
    }

    // A pixel of the window as painted on screen, in window coordinates.
    COLORREF ScreenPixel(int x, int y)
    {
        HDC hdc = ::GetWindowDC(m_edit.GetSafeHwnd());
        const COLORREF clr = ::GetPixel(hdc, x, y);
        ::ReleaseDC(m_edit.GetSafeHwnd(), hdc);
        return clr;
    }

    CSize WindowSize()
    {
        CRect rect;
        m_edit.GetWindowRect(rect);
        return rect.Size();
    }

    CFrameWnd* m_pFrame = nullptr;
    CWnd m_other;
    CProbeEdit m_edit;
};

class EditTest : public EditFixture
{
};

class EditDraw : public EditFixture
{
};

} // namespace

// --- Prompt and message text ---

TEST_F(EditTest, PromptIsDueOnlyWhileEmptyAndUnfocusedUnlessAskedForWhenFocused)
{
    CreateEdit();
    struct Case
    {
        LPCWSTR lpszText;
        BOOL bFocused;
        BOOL bShowWhenFocused;
        BOOL bExpected;
    };
    const Case cases[] = {
        {L"", FALSE, FALSE, TRUE},   {L"", TRUE, FALSE, FALSE},    {L"", TRUE, TRUE, TRUE},
        {L"abc", FALSE, FALSE, FALSE}, {L"abc", TRUE, TRUE, FALSE},
    };
    for (const Case& c : cases)
    {
        m_edit.SetWindowText(c.lpszText);
        m_edit.SetPrompt(L"Find", kPromptColor, TRUE, c.bShowWhenFocused);
        if (c.bFocused)
            m_edit.SetFocus();
        else
            m_other.SetFocus();
        PumpPendingMessages();
        EXPECT_EQ(c.bExpected, m_edit.HasPromptToDraw()) << c.lpszText << " focused " << c.bFocused;
    }
}

TEST_F(EditTest, TypingHidesThePromptAndAMessageGoesAtTheNextChange)
{
    CreateEdit();
    m_other.SetFocus();
    m_edit.SetPrompt(L"Find", kPromptColor);
    EXPECT_TRUE(m_edit.HasPromptToDraw());
    m_edit.SendMessage(WM_CHAR, 'x', 1);
    PumpPendingMessages();
    EXPECT_FALSE(m_edit.HasPromptToDraw());

    m_edit.SetMessageText(L"Not found", kPromptColor);
    EXPECT_TRUE(m_edit.HasPromptToDraw());
    m_edit.SendMessage(WM_CHAR, 'y', 1);
    PumpPendingMessages();
    EXPECT_TRUE(m_edit.GetMessageText().IsEmpty());
    EXPECT_FALSE(m_edit.HasPromptToDraw());
    EXPECT_EQ(L"Find", m_edit.GetPrompt());
}

TEST_F(EditTest, CueBannerMessagesSetAndReadThePrompt)
{
    CreateEdit();
    EXPECT_TRUE(m_edit.SendMessage(EM_SETCUEBANNER, TRUE, reinterpret_cast<LPARAM>(L"Search here")));
    EXPECT_EQ(L"Search here", m_edit.GetPrompt());

    struct Case
    {
        int nSize;
        LPCWSTR lpszExpected;
        BOOL bResult;
    };
    const Case cases[] = {{64, L"Search here", TRUE}, {7, L"Search", TRUE}, {1, L"", FALSE}};
    for (const Case& c : cases)
    {
        WCHAR sz[64] = L"?";
        EXPECT_EQ(c.bResult, static_cast<BOOL>(m_edit.SendMessage(EM_GETCUEBANNER, reinterpret_cast<WPARAM>(sz),
                                                                   c.nSize)))
            << c.nSize;
        EXPECT_STREQ(c.lpszExpected, sz) << c.nSize;
    }
}

// --- Browse button area and hit test ---

TEST_F(EditTest, BrowseButtonTakesTheRightStripOutsideTheClientArea)
{
    CreateEdit();
    CRect rectClientBefore;
    m_edit.GetClientRect(rectClientBefore);
    m_edit.EnableBrowseButton(TRUE, L"...");
    PaintFrame();

    const int nWidth = GetUtilities()->ScaleByDpi(20, &m_edit);
    CRect rectClient;
    m_edit.GetClientRect(rectClient);
    const CRect rectButton = m_edit.GetBrowseButtonRect();
    EXPECT_EQ(nWidth, m_edit.GetBrowseButtonWidth());
    EXPECT_EQ(rectClientBefore.Width() - nWidth, rectClient.Width());
    EXPECT_EQ(rectClient.right, rectButton.left);
    EXPECT_EQ(nWidth, rectButton.Width());
    EXPECT_EQ(rectClient.Height(), rectButton.Height());
    EXPECT_EQ(rectButton, m_edit.GetBrowseButtonArea());

    const CPoint ptButton = ButtonCentreScreen();
    CPoint ptText = rectClient.CenterPoint();
    m_edit.ClientToScreen(&ptText);
    EXPECT_EQ(HTBORDER, m_edit.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(ptButton.x, ptButton.y)));
    EXPECT_EQ(HTCLIENT, m_edit.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(ptText.x, ptText.y)));

    m_edit.EnableBrowseButton(FALSE);
    PaintFrame();
    EXPECT_TRUE(m_edit.GetBrowseButtonRect().IsRectEmpty());
    m_edit.GetClientRect(rectClient);
    EXPECT_EQ(rectClientBefore, rectClient);
    EXPECT_EQ(HTCLIENT, m_edit.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(ptButton.x, ptButton.y)));
}

TEST_F(EditTest, MultiLineButtonIsASquareAtTheTopLeftOfTheScrollBar)
{
    CreateEdit(ES_MULTILINE | WS_VSCROLL, CRect(10, 10, 300, 150));
    m_edit.EnableBrowseButton();
    PaintFrame();
    const CRect rectButton = m_edit.GetBrowseButtonRect();
    CRect rectClient;
    m_edit.GetClientRect(rectClient);
    EXPECT_EQ(rectButton.Width(), rectButton.Height());
    EXPECT_EQ(rectClient.top, rectButton.top);

    CRect rectWindow;
    m_edit.GetWindowRect(rectWindow);
    m_edit.ScreenToClient(rectWindow);
    const int cxScroll = ::GetSystemMetrics(SM_CXVSCROLL);
    EXPECT_LE(rectButton.right, rectWindow.right - cxScroll);
}

TEST_F(EditTest, PressRunsTheActionOnlyWhenReleasedOverTheButton)
{
    CreateEdit();
    m_edit.EnableBrowseButton();
    PaintFrame();
    const CPoint ptInside = m_edit.GetBrowseButtonRect().CenterPoint();
    const CPoint ptOutside(2, 2);
    struct Case
    {
        CPoint ptRelease;
        int nExpected;
    };
    const Case cases[] = {{ptInside, 1}, {ptOutside, 0}};
    for (const Case& c : cases)
    {
        m_edit.m_nBrowse = 0;
        const CPoint ptScreen = ButtonCentreScreen();
        m_edit.SendMessage(WM_NCMOUSEMOVE, HTBORDER, MAKELPARAM(ptScreen.x, ptScreen.y));
        EXPECT_TRUE(m_edit.IsButtonHot());
        EXPECT_EQ(m_edit.GetSafeHwnd(), ::GetCapture());

        m_edit.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptInside.x, ptInside.y));
        EXPECT_TRUE(m_edit.IsButtonPressed());
        EXPECT_TRUE(m_edit.IsButtonTracking());
        EXPECT_EQ(m_edit.GetSafeHwnd(), ::GetFocus());

        m_edit.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(c.ptRelease.x, c.ptRelease.y));
        EXPECT_EQ(c.ptRelease == ptInside, m_edit.IsButtonPressed());

        m_edit.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(c.ptRelease.x, c.ptRelease.y));
        EXPECT_EQ(c.nExpected, m_edit.m_nBrowse);
        EXPECT_FALSE(m_edit.IsButtonPressed() || m_edit.IsButtonTracking() || m_edit.IsButtonHot());
        EXPECT_NE(m_edit.GetSafeHwnd(), ::GetCapture());
    }
}

TEST_F(EditTest, CancelModeResetsTheButton)
{
    CreateEdit();
    m_edit.EnableBrowseButton();
    PaintFrame();
    const CPoint ptInside = m_edit.GetBrowseButtonRect().CenterPoint();
    m_edit.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptInside.x, ptInside.y));
    ASSERT_TRUE(m_edit.IsButtonTracking());
    m_edit.SendMessage(WM_CANCELMODE);
    EXPECT_FALSE(m_edit.IsButtonPressed() || m_edit.IsButtonTracking() || m_edit.IsButtonHot());
    EXPECT_NE(m_edit.GetSafeHwnd(), ::GetCapture());
    m_edit.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(ptInside.x, ptInside.y));
    EXPECT_EQ(0, m_edit.m_nBrowse);
}

TEST_F(EditTest, AltDownRunsTheActionForModesOneToFive)
{
    CreateEdit();
    struct Case
    {
        int nMode;
        WPARAM nKey;
        int nExpected;
    };
    const Case cases[] = {{1, VK_DOWN, 1}, {1, VK_RIGHT, 1}, {1, VK_UP, 0}, {6, VK_DOWN, 0}, {0, VK_DOWN, 0}};
    for (const Case& c : cases)
    {
        if (c.nMode == 6)
            m_edit.EnablePasswordPreview(TRUE);
        else
            m_edit.EnableBrowseButton(c.nMode == 1);
        m_edit.m_nBrowse = 0;
        MSG msg = {m_edit.GetSafeHwnd(), WM_SYSKEYDOWN, c.nKey, 0x20000001, 0, {0, 0}};
        EXPECT_EQ(c.nExpected != 0, m_edit.PreTranslateMessage(&msg) != FALSE) << c.nMode << " " << c.nKey;
        EXPECT_EQ(c.nExpected, m_edit.m_nBrowse) << c.nMode << " " << c.nKey;
    }
}

TEST_F(EditTest, ReadOnlyButtonStaysEnabledUnlessAskedOtherwise)
{
    struct Case
    {
        DWORD dwStyle;
        BOOL bOffWhenReadOnly;
        BOOL bDisabled;
        BOOL bExpected;
    };
    const Case cases[] = {
        {0, FALSE, FALSE, TRUE},          {ES_READONLY, FALSE, FALSE, TRUE}, {ES_READONLY, TRUE, FALSE, FALSE},
        {0, TRUE, FALSE, TRUE},           {0, FALSE, TRUE, FALSE},
    };
    for (const Case& c : cases)
    {
        CreateEdit(c.dwStyle);
        m_edit.EnableBrowseButton();
        m_edit.SetBrowseButtonOffWhenReadOnly(c.bOffWhenReadOnly);
        m_edit.EnableWindow(!c.bDisabled);
        EXPECT_EQ(c.bExpected, m_edit.IsBrowseButtonEnabled()) << c.dwStyle << c.bOffWhenReadOnly << c.bDisabled;
        m_edit.m_nBrowse = 0;
        PaintFrame();
        const CPoint ptInside = m_edit.GetBrowseButtonRect().CenterPoint();
        m_edit.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptInside.x, ptInside.y));
        m_edit.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(ptInside.x, ptInside.y));
        EXPECT_EQ(c.bExpected ? 1 : 0, m_edit.m_nBrowse);
        m_edit.DestroyWindow();
    }
}

// --- Vertical text placement ---

TEST_F(EditTest, VerticalAlignmentSplitsTheGapOfASingleLineEdit)
{
    struct Case
    {
        DWORD dwStyle;
        int nAlign;
    };
    const Case cases[] = {{0, 6}, {0, 1}, {ES_MULTILINE, 6}};
    for (const Case& c : cases)
    {
        CreateEdit(c.dwStyle, CRect(10, 10, 300, 70));
        CRect rectBefore;
        m_edit.GetClientRect(rectBefore);
        m_edit.SetVerticalTextAlignment(c.nAlign);
        CRect rectClient;
        m_edit.GetClientRect(rectClient);
        const int nGap = m_edit.TopOffset() + m_edit.BottomOffset();
        if (c.dwStyle & ES_MULTILINE)
        {
            EXPECT_EQ(0, nGap);
            EXPECT_EQ(rectBefore.Height(), rectClient.Height());
        }
        else
        {
            EXPECT_GT(nGap, 0) << c.nAlign;
            EXPECT_EQ(rectBefore.Height() - nGap, rectClient.Height()) << c.nAlign;
            if (c.nAlign == 6)
                EXPECT_EQ(m_edit.TopOffset(), m_edit.BottomOffset());
            else
                EXPECT_EQ(0, m_edit.BottomOffset());
        }
        m_edit.DestroyWindow();
    }
}

// --- Registered questions ---

TEST_F(EditTest, RoundedCornersOnlyForSingleLineEditsThatAllowThem)
{
    struct Case
    {
        DWORD dwStyle;
        BOOL bNoRounded;
        BOOL bExpected;
    };
    const Case cases[] = {{0, FALSE, TRUE}, {ES_MULTILINE, FALSE, FALSE}, {0, TRUE, FALSE}};
    for (const Case& c : cases)
    {
        CreateEdit(c.dwStyle);
        m_edit.SetNoRoundedCorners(c.bNoRounded);
        EXPECT_EQ(c.bExpected, static_cast<BOOL>(m_edit.SendMessage(KVXM_ROUNDED_CORNERS_ALLOWED)));
        EXPECT_FALSE(m_edit.SendMessage(KVXM_IS_CONTROL_ACTIVE));
        m_edit.DestroyWindow();
    }
}

TEST_F(EditTest, VisualManagerModeMessageSwitchesTheStyle)
{
    CreateEdit();
    m_edit.SendMessage(KVXM_ONSETCONTROLVMMODE, TRUE);
    EXPECT_TRUE(m_edit.IsVisualManagerStyle());
    m_edit.SendMessage(KVXM_ONSETCONTROLVMMODE, FALSE);
    EXPECT_FALSE(m_edit.IsVisualManagerStyle());
}

// --- Pixels ---

TEST_F(EditDraw, PromptIsPaintedWhileDueAndNotOtherwise)
{
    CreateEdit();
    m_other.SetFocus();
    m_edit.SetPrompt(L"Find", kPromptColor);
    struct Case
    {
        LPCWSTR lpszText;
        BOOL bExpectPrompt;
    };
    const Case cases[] = {{L"", TRUE}, {L"abc", FALSE}};
    for (const Case& c : cases)
    {
        m_edit.SetWindowText(c.lpszText);
        PumpPendingMessages();
        const CSize size = WindowSize();
        CTestSurface surface(size.cx, size.cy, RGB(0, 255, 0));
        m_edit.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(surface.m_dc.GetSafeHdc()), PRF_CLIENT);
        EXPECT_EQ(c.bExpectPrompt, surface.CountAll(kPromptColor) > 0) << c.lpszText;
        EXPECT_EQ(0, surface.CountAll(RGB(0, 255, 0))) << c.lpszText;
    }
}

TEST_F(EditDraw, ReadOnlyBackgroundInTheManagersStyle)
{
    CreateEdit(ES_READONLY);
    m_edit.SetVisualManagerStyle(TRUE);
    const CSize size = WindowSize();
    // Read-only in the manager's style: the dialog background, not the window colour.
    CTestSurface client(size.cx, size.cy, RGB(0, 255, 0));
    CDC* pDC = &client.m_dc;
    const HBRUSH hbr = reinterpret_cast<HBRUSH>(
        m_pFrame->SendMessage(WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(pDC->GetSafeHdc()),
                              reinterpret_cast<LPARAM>(m_edit.GetSafeHwnd())));
    EXPECT_EQ(CKVXPVisualManager::GetCurrent()->GetDialogBackgroundBrush(m_pFrame)->GetSafeHandle(), hbr);
    EXPECT_EQ(GetGlobalData()->m_clrBarFace, pDC->GetBkColor());
}

TEST_F(EditDraw, BrowseButtonFaceIsDrawnInTheFrame)
{
    CreateEdit();
    m_edit.EnableBrowseButton(TRUE, L"");
    PaintFrame();

    CRect rectButton = m_edit.GetBrowseButtonRect();
    CRect rectWindow;
    m_edit.GetWindowRect(rectWindow);
    m_edit.ScreenToClient(rectWindow);
    // Into window coordinates.
    rectButton.OffsetRect(-rectWindow.left, -rectWindow.top);
    const CPoint pt = rectButton.CenterPoint();
    EXPECT_EQ(GetGlobalData()->m_clrBtnFace, ScreenPixel(pt.x, pt.y));
    EXPECT_EQ(GetGlobalData()->m_clrBtnDkShadow, ScreenPixel(rectButton.left, pt.y));
}

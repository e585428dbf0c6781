#include "mfc/mfc.h"

#include "core/GlobalData.h"
#include "core/TooltipManager.h"
#include "core/Utilities.h"
#include "docking/DockManager.h"
#include "docking/DockingControlBar.h"
#include "docking/MiniFrameWnd.h"
#include "controls/StdImages.h"
#include "themes/VisualManager.h"
#include "tests/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
constexpr DWORD kPaneStyle = WS_CHILD | WS_VISIBLE | CBRS_LEFT | WS_CAPTION;
constexpr DWORD kFloatDockClose = KVXP_CBRS_FLAG_FLOAT | KVXP_CBRS_FLAG_DOCK | KVXP_CBRS_FLAG_CLOSE;

// A look whose caption metrics and pane border the tests choose.
class CPaneTestManager : public CKVXPVisualManager
{
    DECLARE_DYNCREATE(CPaneTestManager)
public:
    int GetDockingCaptionHeightDelta() override { return s_nDelta; }
    CSize GetCaptionButtonExtraSize() override { return s_sizeExtra; }
    COLORREF GetDockingPaneBorderColor(CKVXPDockingControlBar* /*pBar*/, BOOL bActive) override
    {
        return bActive ? s_clrActiveBorder : s_clrBorder;
    }

    static int s_nDelta;
    static CSize s_sizeExtra;
    static COLORREF s_clrBorder;
    static COLORREF s_clrActiveBorder;
};
IMPLEMENT_DYNCREATE(CPaneTestManager, CKVXPVisualManager)
int CPaneTestManager::s_nDelta = 0;
CSize CPaneTestManager::s_sizeExtra(0, 0);
COLORREF CPaneTestManager::s_clrBorder = static_cast<COLORREF>(-1);
COLORREF CPaneTestManager::s_clrActiveBorder = static_cast<COLORREF>(-1);

// Records what the panes tell their frame and answers the close request as the test says.
class CPaneTestFrame : public CTestStackFrame
{
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == KVXM_ON_PRESS_CLOSE_BUTTON)
        {
            m_closeRequests.push_back(lParam);
            return m_lCloseAnswer;
        }
        if (message == KVXM_ON_CONTROLBAR_DPI_CHANGED)
        {
            m_dpiNotes.push_back({wParam, lParam});
            return 0;
        }
        return CTestStackFrame::WindowProc(message, wParam, lParam);
    }

    LRESULT m_lCloseAnswer = 0;
    std::vector<LPARAM> m_closeRequests;
    std::vector<std::pair<WPARAM, LPARAM>> m_dpiNotes;
};

// A pane with content that scrolls: m_nPos runs from 0 to m_nMax, one line per scroll code.
class CScrollingPane : public CKVXPDockingControlBar
{
public:
    BOOL CanScrollVertically(BOOL bUp) const override { return bUp ? m_nPos > 0 : m_nPos < m_nMax; }
    BOOL CanScrollHorizontally(BOOL /*bLeft*/) const override { return FALSE; }
    void ScrollContent(UINT nScrollCode) override
    {
        m_codes.push_back(nScrollCode);
        switch (nScrollCode)
        {
        case KVXP_PANE_SCROLL_LINEUP:
            m_nPos = std::max(0, m_nPos - 1);
            break;
        case KVXP_PANE_SCROLL_LINEDOWN:
            m_nPos = std::min(m_nMax, m_nPos + 1);
            break;
        case KVXP_PANE_SCROLL_TOP:
            m_nPos = 0;
            break;
        case KVXP_PANE_SCROLL_BOTTOM:
            m_nPos = m_nMax;
            break;
        default:
            break;
        }
    }

    int m_nPos = 0;
    int m_nMax = 3;
    std::vector<UINT> m_codes;
};

CRect WindowRect(const CWnd* pWnd)
{
    CRect rect;
    ::GetWindowRect(pWnd->GetSafeHwnd(), &rect);
    return rect;
}

// The client position of a window-relative point of the pane.
CPoint ClientPointOf(CWnd* pWnd, CPoint ptWindow)
{
    CPoint pt = ptWindow + WindowRect(pWnd).TopLeft();
    pWnd->ScreenToClient(&pt);
    return pt;
}

LPARAM PointParam(CPoint pt)
{
    return MAKELPARAM(static_cast<short>(pt.x), static_cast<short>(pt.y));
}

void SetControlKey(BOOL bDown)
{
    BYTE keys[256] = {};
    ::GetKeyboardState(keys);
    keys[VK_CONTROL] = bDown ? 0x80 : 0;
    keys[VK_LCONTROL] = bDown ? 0x80 : 0;
    ::SetKeyboardState(keys);
}

class DockingControlBarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CKVXPVisualManager::SetDefaultManager(RUNTIME_CLASS(CPaneTestManager));
        CKVXPVisualManager::DestroyInstance(FALSE);
        m_frame = std::make_unique<CPaneTestFrame>();
        ASSERT_TRUE(m_frame->Create(nullptr, L"Pane test", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 640, 480)));
        m_pDockManager = CKVXPDockManager::Create(m_frame.get());
        ASSERT_NE(m_pDockManager, nullptr);
    }

    void TearDown() override
    {
        SetControlKey(FALSE);
        for (auto& pPane : m_panes)
        {
            if (pPane->GetSafeHwnd() != nullptr)
                pPane->DestroyWindow();
        }
        CKVXPDockManager::Destroy(m_frame.get());
        if (m_frame->GetSafeHwnd() != nullptr)
            m_frame->DestroyWindow();
        m_panes.clear();
        CKVXPVisualManager::SetDefaultManager(nullptr);
        CKVXPVisualManager::DestroyInstance(FALSE);
    }

    template <class T = CKVXPDockingControlBar>
    T* AddPane(DWORD dwStyle = kPaneStyle, BOOL bGripper = FALSE, DWORD dwFlags = kFloatDockClose,
        CRect rect = CRect(20, 20, 220, 320))
    {
        auto pPane = std::make_unique<T>();
        T* pRaw = pPane.get();
        m_panes.push_back(std::move(pPane));
        EXPECT_TRUE(pRaw->CreatePane(L"Pane", m_frame.get(), rect, bGripper, 100, dwStyle, KVXP_CBRS_TABBED_REGULAR,
            dwFlags));
        return pRaw;
    }

    std::unique_ptr<CPaneTestFrame> m_frame;
    CKVXPDockManager* m_pDockManager = nullptr;
    std::vector<std::unique_ptr<CKVXPDockingControlBar>> m_panes;
};

// ---- creation and the caption ----

TEST_F(DockingControlBarTest, CaptionComesFromTheCaptionStyleOrTheGripperFlag)
{
    struct Case
    {
        DWORD dwStyle;
        BOOL bGripper;
        BOOL bCaption;
    };
    const Case cases[] = {
        {kPaneStyle, FALSE, TRUE},
        {WS_CHILD | WS_VISIBLE | CBRS_LEFT, TRUE, TRUE},
        {WS_CHILD | WS_VISIBLE | CBRS_LEFT, FALSE, FALSE},
    };
    for (const Case& c : cases)
    {
        CKVXPDockingControlBar* pPane = AddPane(c.dwStyle, c.bGripper);
        ASSERT_NE(pPane->GetSafeHwnd(), nullptr);
        EXPECT_EQ(pPane->GetStyle() & WS_CAPTION, 0u);
        EXPECT_EQ(pPane->HasCaption(), c.bCaption);
        EXPECT_EQ(pPane->GetCurrentAlignment(), static_cast<DWORD>(CBRS_ALIGN_LEFT));

        const CRect rectWindow = WindowRect(pPane);
        CRect rectClient;
        pPane->GetClientRect(rectClient);
        pPane->ClientToScreen(rectClient);
        EXPECT_EQ(rectClient.top - rectWindow.top, pPane->GetCaptionHeight());
        EXPECT_EQ(rectClient.Width(), rectWindow.Width());
        if (c.bCaption)
        {
            EXPECT_GE(pPane->GetCaptionHeight(), CKVXPCaptionButton::GetDefaultSize(pPane).cy);
        }
        else
        {
            EXPECT_EQ(pPane->GetCaptionHeight(), 0);
            for (int i = 0; i < pPane->GetCaptionButtonCount(); i++)
                EXPECT_TRUE(pPane->GetCaptionButton(i)->m_bHidden);
        }
    }
}

TEST_F(DockingControlBarTest, IsASerializableClassOfSchemaTwo)
{
    CRuntimeClass* pClass = RUNTIME_CLASS(CKVXPDockingControlBar);
    EXPECT_EQ(pClass->m_wSchema, static_cast<UINT>(VERSIONABLE_SCHEMA | 2));
    std::unique_ptr<CObject> pObject(pClass->CreateObject());
    ASSERT_NE(pObject, nullptr);
    EXPECT_TRUE(pObject->IsKindOf(RUNTIME_CLASS(CKVXPControlBar)));
}

TEST_F(DockingControlBarTest, CaptionFollowsTheLookAndNeverLiesBelowAButton)
{
    CKVXPDockingControlBar* pPane = AddPane();
    const int nPlain = pPane->GetCaptionHeight();

    // A look with larger caption buttons and a taller docking caption.
    CPaneTestManager::s_sizeExtra = CSize(4, 30);
    CPaneTestManager::s_nDelta = 3;
    pPane->SendMessage(KVXM_CHANGEVISUALMANAGER);
    const int nButton = CKVXPCaptionButton::GetDefaultSize(pPane).cy;
    EXPECT_EQ(pPane->GetCaptionHeight(), std::max(nPlain, nButton) + 3 + 30);
    const CRect rectClose = pPane->FindCaptionButton(KVXP_PANE_BUTTON_CLOSE)->CKVXPCaptionButton::GetRect();
    EXPECT_EQ(rectClose.top, (pPane->GetCaptionHeight() - nButton) / 2);

    CPaneTestManager::s_sizeExtra = CSize(0, 0);
    CPaneTestManager::s_nDelta = 0;
    pPane->SendMessage(KVXM_CHANGEVISUALMANAGER);
    EXPECT_EQ(pPane->GetCaptionHeight(), nPlain);
}

UINT WINAPI DoubleDpi(HWND)
{
    return 192;
}

TEST_F(DockingControlBarTest, CaptionAndScrollButtonsScaleWithThePaneDpi)
{
    CKVXPGlobalData* pData = GetGlobalData();
    CScrollingPane* pPane = AddPane<CScrollingPane>();
    const int nCaption96 = pPane->GetCaptionHeight();
    const int nText96 = GetUtilities()->GetTextHeight(pPane);
    {
        CKeep state(pData->m_nPerMonitorV2State, -4);
        CKeep dpi(pData->m_pfnGetDpiForWindow, &DoubleDpi);
        pPane->SendMessage(KVXM_CHANGEVISUALMANAGER);
        pPane->SetWindowPos(nullptr, 0, 0, 200, 301, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        const int nText192 = GetUtilities()->GetTextHeight(pPane);
        EXPECT_GT(nText192, nText96);
        EXPECT_GT(pPane->GetCaptionHeight(), nCaption96);
        const CSize sizeImage = CKVXPStdImages::GetImageSize();
        const int s192 = std::max(sizeImage.cx, sizeImage.cy) + 8;
        EXPECT_EQ(pPane->FindCaptionButton(KVXP_PANE_BUTTON_SCROLL_DOWN)->CKVXPCaptionButton::GetRect().Height(),
            s192);
    }
    pPane->SendMessage(KVXM_CHANGEVISUALMANAGER);
    EXPECT_EQ(pPane->GetCaptionHeight(), nCaption96);
    POSITION pos = pData->m_mapDpiMetrics.GetStartPosition();
    while (pos != nullptr)
    {
        UINT nDpi = 0;
        CKVXPDpiMetrics* pMetrics = nullptr;
        pData->m_mapDpiMetrics.GetNextAssoc(pos, nDpi, pMetrics);
        delete pMetrics;
    }
    pData->m_mapDpiMetrics.RemoveAll();
}

TEST_F(DockingControlBarTest, CaptionButtonsStandAtTheRightAndHideWhenInapplicable)
{
    struct Case
    {
        DWORD dwFlags;
        BOOL bHideInapplicable;
        BOOL bShowMenu;
        std::vector<UINT> visible; // from the right end
    };
    const Case cases[] = {
        {kFloatDockClose, TRUE, FALSE, {KVXP_PANE_BUTTON_CLOSE}},
        {KVXP_CBRS_FLAG_FLOAT | KVXP_CBRS_FLAG_DOCK, TRUE, FALSE, {}},
        {kFloatDockClose, TRUE, TRUE, {KVXP_PANE_BUTTON_CLOSE, KVXP_PANE_BUTTON_MENU}},
        // Without a default slider the pin button cannot act, yet it shows when nothing is hidden.
        {KVXP_CBRS_FLAG_FLOAT, FALSE, FALSE, {KVXP_PANE_BUTTON_CLOSE, KVXP_PANE_BUTTON_PIN}},
    };
    for (const Case& c : cases)
    {
        CKeep hide(CKVXPDockingControlBar::m_bHideInapplicableButtons, c.bHideInapplicable);
        CKeep menu(CKVXPDockingControlBar::m_bShowMenuButton, c.bShowMenu);
        CKVXPDockingControlBar* pPane = AddPane(kPaneStyle, FALSE, c.dwFlags);
        ASSERT_EQ(pPane->GetCaptionButtonCount(), 3);
        EXPECT_EQ(pPane->GetCaptionButton(0)->GetHit(), KVXP_CAPTION_BUTTON_CLOSE);
        EXPECT_EQ(pPane->GetCaptionButton(1)->GetHit(), 9);
        EXPECT_EQ(pPane->GetCaptionButton(2)->GetHit(), 8);

        const CSize sizeButton = CKVXPCaptionButton::GetDefaultSize(pPane);
        int xRight = WindowRect(pPane).Width() - CKVXPDockingControlBar::m_nCaptionButtonMargin;
        int nVisible = 0;
        for (UINT nKind : c.visible)
        {
            const CKVXPPaneCaptionButton* pButton = pPane->FindCaptionButton(nKind);
            EXPECT_FALSE(pButton->m_bHidden) << nKind;
            EXPECT_EQ(pButton->CKVXPCaptionButton::GetRect(),
                CRect(CPoint(xRight - sizeButton.cx, (pPane->GetCaptionHeight() - sizeButton.cy) / 2), sizeButton))
                << nKind;
            xRight -= sizeButton.cx + 2;
        }
        for (int i = 0; i < 3; i++)
            nVisible += pPane->GetCaptionButton(i)->m_bHidden ? 0 : 1;
        EXPECT_EQ(nVisible, static_cast<int>(c.visible.size()));
    }
}

TEST_F(DockingControlBarTest, BorderTakesAPixelOnEachSideAndTakesTheActiveColour)
{
    CKeep border(CPaneTestManager::s_clrBorder, RGB(255, 0, 0));
    CKeep active(CPaneTestManager::s_clrActiveBorder, RGB(0, 0, 255));
    CKVXPDockingControlBar* pPane = AddPane();
    CWnd child;
    ASSERT_TRUE(child.Create(L"STATIC", L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 20, 20), pPane, 1));

    const CRect rectWindow = WindowRect(pPane);
    CRect rectClient;
    pPane->GetClientRect(rectClient);
    pPane->ClientToScreen(rectClient);
    EXPECT_EQ(rectClient.left - rectWindow.left, 1);
    EXPECT_EQ(rectClient.top - rectWindow.top, 1 + pPane->GetCaptionHeight());
    EXPECT_EQ(rectWindow.bottom - rectClient.bottom, 1);

    CTestSurface surface(rectWindow.Width(), rectWindow.Height(), RGB(1, 2, 3));
    struct Step
    {
        CWnd* pFocus;
        BOOL bActive;
        COLORREF clrBorder;
        COLORREF clrCaption;
    };
    const Step steps[] = {
        {m_frame.get(), FALSE, RGB(255, 0, 0), GetGlobalData()->m_clrInactiveCaption},
        {&child, TRUE, RGB(0, 0, 255), GetGlobalData()->m_clrActiveCaption},
    };
    for (const Step& step : steps)
    {
        step.pFocus->SetFocus();
        pPane->UpdateCommandUI(m_frame.get(), FALSE);
        EXPECT_EQ(pPane->IsActive(), step.bActive);
        pPane->DrawNonClientArea(&surface.m_dc);
        EXPECT_EQ(surface.Pixel(0, rectWindow.Height() / 2), step.clrBorder);
        EXPECT_EQ(surface.Pixel(rectWindow.Width() - 1, 0), step.clrBorder);
        // The caption band between the title and the buttons.
        EXPECT_EQ(surface.Pixel(rectWindow.Width() / 2, 2), step.clrCaption);
    }
    child.DestroyWindow();
}

// ---- hit testing ----

TEST_F(DockingControlBarTest, HitTestingNamesCaptionButtonsCaptionAndClient)
{
    CKVXPDockingControlBar* pPane = AddPane();
    const CRect rectWindow = WindowRect(pPane);
    const CRect rectClose = pPane->FindCaptionButton(KVXP_PANE_BUTTON_CLOSE)->CKVXPCaptionButton::GetRect() +
                            rectWindow.TopLeft();
    const CPoint ptCaption(rectWindow.left + 10, rectWindow.top + pPane->GetCaptionHeight() / 2);
    struct Case
    {
        CPoint pt;
        BOOL bForBar;
        int nHit;
        LRESULT lNcHit;
    };
    const Case cases[] = {
        {rectClose.CenterPoint(), FALSE, KVXP_CAPTION_BUTTON_CLOSE, KVXP_CAPTION_BUTTON_CLOSE},
        {ptCaption, TRUE, HTCAPTION, HTCLIENT},
        {ptCaption, FALSE, HTCLIENT, HTCLIENT},
        {rectWindow.CenterPoint(), TRUE, HTCLIENT, HTCLIENT},
        {CPoint(rectWindow.right + 5, rectWindow.top + 5), TRUE, HTNOWHERE, HTNOWHERE},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(pPane->HitTestNonClient(c.pt, c.bForBar), c.nHit) << c.pt.x << "," << c.pt.y;
        if (c.bForBar)
        {
            EXPECT_EQ(pPane->SendMessage(WM_NCHITTEST, 0, PointParam(c.pt)), c.lNcHit);
        }
    }

    // Dragged over: the caption attaches as a tab, the border band docks beside, the middle does neither.
    const int nSens = CKVXPDockingControlBar::m_nDockSensitivity;
    const CRect rectBody(rectWindow.left, rectWindow.top + pPane->GetCaptionHeight(), rectWindow.right,
        rectWindow.bottom);
    EXPECT_EQ(pPane->HitTestBar(ptCaption, nSens), 3);
    EXPECT_EQ(pPane->HitTestBar(CPoint(rectBody.left + nSens - 1, rectBody.CenterPoint().y), nSens), 2);
    EXPECT_EQ(pPane->HitTestBar(CPoint(rectBody.CenterPoint().x, rectBody.bottom - nSens + 1), nSens), 2);
    EXPECT_EQ(pPane->HitTestBar(rectBody.CenterPoint(), nSens), 0);
    EXPECT_EQ(pPane->HitTestBar(rectBody.CenterPoint(), -1), 2);
    EXPECT_EQ(pPane->HitTestBar(CPoint(rectWindow.right + 40, rectWindow.top), -1), 0);
}

// ---- tooltips ----

TEST_F(DockingControlBarTest, CaptionTooltipsNameTheButtons)
{
    CKVXPDockingControlBar* pPane = AddPane();
    CToolTipCtrl* pToolTip = pPane->GetToolTip();
    ASSERT_NE(pToolTip, nullptr);
    ASSERT_EQ(pToolTip->GetToolCount(), 3);

    // Tool rectangles are the buttons' rectangles relative to the client area.
    CRect rectClient;
    pPane->GetClientRect(rectClient);
    pPane->ClientToScreen(rectClient);
    TOOLINFOW info = {};
    info.cbSize = sizeof(info);
    info.hwnd = pPane->GetSafeHwnd();
    info.uId = 1;
    ASSERT_TRUE(pToolTip->SendMessage(TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&info)));
    EXPECT_EQ(CRect(info.rect), pPane->FindCaptionButton(KVXP_PANE_BUTTON_CLOSE)->CKVXPCaptionButton::GetRect() +
                                    (WindowRect(pPane).TopLeft() - rectClient.TopLeft()));

    auto textOf = [&](UINT_PTR nTool) {
        NMTTDISPINFOW info = {};
        info.hdr.hwndFrom = pToolTip->GetSafeHwnd();
        info.hdr.idFrom = nTool;
        info.hdr.code = TTN_NEEDTEXTW;
        pPane->SendMessage(WM_NOTIFY, nTool, reinterpret_cast<LPARAM>(&info));
        return CString(info.lpszText != nullptr ? info.lpszText : info.szText);
    };
    struct Case
    {
        BOOL bCtrl;
        BOOL bAutoHideAll;
        LPCWSTR lpszPin;
    };
    const Case cases[] = {
        {FALSE, TRUE, L"Auto Hide"},
        {TRUE, TRUE, L"Auto Hide All"},
        {TRUE, FALSE, L"Auto Hide"},
    };
    for (const Case& c : cases)
    {
        SetControlKey(c.bCtrl);
        pPane->EnableAutoHideAll(c.bAutoHideAll);
        EXPECT_EQ(textOf(1), CString(L"Close"));
        EXPECT_EQ(textOf(2), CString(c.lpszPin));
        EXPECT_EQ(textOf(3), CString(L"Window Position"));
    }
    SetControlKey(FALSE);

    // A change of the docking-bar tooltips brings a new control with the same tools.
    pPane->SendMessage(KVXM_UPDATETOOLTIPS, KVXPTooltipKindDockingBar);
    ASSERT_NE(pPane->GetToolTip(), nullptr);
    EXPECT_EQ(pPane->GetToolTip()->GetToolCount(), 3);
}

// ---- caption buttons ----

class DockingControlBarPressTest : public DockingControlBarTest
{
protected:
    // Hovers, presses and releases the close button as the mouse would; with bLeave the pointer leaves the button
    // before the release.
    void ClickClose(CKVXPDockingControlBar* pPane, BOOL bLeave)
    {
        const CRect rectClose = pPane->FindCaptionButton(KVXP_PANE_BUTTON_CLOSE)->CKVXPCaptionButton::GetRect();
        const LPARAM lOver = PointParam(ClientPointOf(pPane, rectClose.CenterPoint()));
        pPane->SendMessage(WM_MOUSEMOVE, 0, lOver);
        EXPECT_EQ(pPane->GetHoveredButton(), KVXP_PANE_BUTTON_CLOSE);
        EXPECT_EQ(::GetCapture(), pPane->GetSafeHwnd());
        pPane->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, lOver);
        EXPECT_EQ(pPane->GetPressedButton(), KVXP_PANE_BUTTON_CLOSE);
        EXPECT_TRUE(pPane->FindCaptionButton(KVXP_PANE_BUTTON_CLOSE)->m_bPushed);
        LPARAM lUp = lOver;
        if (bLeave)
        {
            lUp = PointParam(ClientPointOf(pPane, CPoint(8, pPane->GetCaptionHeight() / 2)));
            pPane->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, lUp);
            EXPECT_EQ(pPane->GetHoveredButton(), 0u);
        }
        pPane->SendMessage(WM_LBUTTONUP, 0, lUp);
        EXPECT_EQ(pPane->GetPressedButton(), 0u);
        EXPECT_FALSE(pPane->FindCaptionButton(KVXP_PANE_BUTTON_CLOSE)->m_bPushed);
    }
};

TEST_F(DockingControlBarPressTest, ANonzeroAnswerToTheCloseRequestKeepsThePaneOpen)
{
    CKVXPDockingControlBar* pPane = AddPane();
    m_frame->m_lCloseAnswer = 1;
    ClickClose(pPane, FALSE);
    ASSERT_EQ(m_frame->m_closeRequests.size(), 1u);
    EXPECT_EQ(m_frame->m_closeRequests[0], reinterpret_cast<LPARAM>(pPane));
    EXPECT_TRUE(pPane->IsWindowVisible());
    EXPECT_NE(::GetCapture(), pPane->GetSafeHwnd());
}

TEST_F(DockingControlBarPressTest, AReleaseAwayFromThePressedButtonRunsNothing)
{
    CKVXPDockingControlBar* pPane = AddPane();
    ClickClose(pPane, TRUE);
    EXPECT_TRUE(m_frame->m_closeRequests.empty());
    EXPECT_TRUE(pPane->IsWindowVisible());
}

TEST_F(DockingControlBarPressTest, CancelModeDropsThePressAndTheCapture)
{
    CKVXPDockingControlBar* pPane = AddPane();
    const CRect rectClose = pPane->FindCaptionButton(KVXP_PANE_BUTTON_CLOSE)->CKVXPCaptionButton::GetRect();
    const LPARAM lOver = PointParam(ClientPointOf(pPane, rectClose.CenterPoint()));
    pPane->SendMessage(WM_MOUSEMOVE, 0, lOver);
    pPane->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, lOver);
    pPane->SendMessage(WM_CANCELMODE);
    EXPECT_EQ(pPane->GetPressedButton(), 0u);
    EXPECT_EQ(pPane->GetHoveredButton(), 0u);
    EXPECT_NE(::GetCapture(), pPane->GetSafeHwnd());
    pPane->SendMessage(WM_LBUTTONUP, 0, lOver);
    EXPECT_TRUE(m_frame->m_closeRequests.empty());
}

TEST_F(DockingControlBarPressTest, PinButtonShowsWhereTheFrameAutoHidesAndPutsThePaneIntoAutoHide)
{
    for (const BOOL bSides : {FALSE, TRUE})
    {
        m_pDockManager->EnableAutoHideSides(bSides ? CBRS_ALIGN_ANY : 0);
        CKVXPDockingControlBar* pPane = AddPane(kPaneStyle, FALSE, kFloatDockClose | KVXP_CBRS_FLAG_AUTOHIDE);
        ASSERT_TRUE(pPane->MoveToNewMiniFrame(CBRS_ALIGN_LEFT, nullptr, TRUE, 0, 0, nullptr));
        pPane->SetWindowPos(nullptr, 0, 0, 0, 0,
            SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        const CKVXPPaneCaptionButton* pPin = pPane->FindCaptionButton(KVXP_PANE_BUTTON_PIN);
        EXPECT_EQ(pPane->CanAutoHide(), bSides);
        EXPECT_EQ(!pPin->m_bHidden, bSides);
        if (!bSides)
        {
            pPane->DestroyWindow();
            continue;
        }
        const CRect rectClose = pPane->FindCaptionButton(KVXP_PANE_BUTTON_CLOSE)->CKVXPCaptionButton::GetRect();
        EXPECT_EQ(pPin->CKVXPCaptionButton::GetRect().right, rectClose.left - 2);

        const LPARAM lOver = PointParam(ClientPointOf(pPane, pPin->CKVXPCaptionButton::GetRect().CenterPoint()));
        pPane->SendMessage(WM_MOUSEMOVE, 0, lOver);
        pPane->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, lOver);
        pPane->SendMessage(WM_LBUTTONUP, 0, lOver);
        EXPECT_TRUE(pPane->IsAutoHideMode());
        EXPECT_NE(pPane->GetAutoHideToolBar(), nullptr);
    }
}

// ---- dragging by the caption ----

TEST_F(DockingControlBarTest, APressOnTheCaptionAndASmallMoveNeitherFloatNorMove)
{
    const CSize sizeDrag(::GetSystemMetrics(SM_CXDRAG), ::GetSystemMetrics(SM_CYDRAG));
    const CSize moves[] = {CSize(sizeDrag.cx, 0), CSize(0, sizeDrag.cy), sizeDrag, CSize(-sizeDrag.cx, -sizeDrag.cy)};
    for (const CSize& move : moves)
    {
        CKVXPDockingControlBar* pPane = AddPane();
        const CRect rectBefore = WindowRect(pPane);
        const CPoint ptPress = ClientPointOf(pPane, CPoint(30, pPane->GetCaptionHeight() / 2));
        CPoint ptScreen = ptPress;
        pPane->ClientToScreen(&ptScreen);
        SetCursorPosAndWait(ptScreen.x, ptScreen.y);

        pPane->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, PointParam(ptPress));
        EXPECT_TRUE(pPane->IsCaptionDragPending());
        pPane->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, PointParam(ptPress + move));
        EXPECT_TRUE(pPane->IsCaptionDragPending());
        EXPECT_EQ(pPane->GetParent(), m_frame.get());
        EXPECT_EQ(pPane->GetParentMiniFrame(), nullptr);
        EXPECT_EQ(WindowRect(pPane), rectBefore);

        pPane->SendMessage(WM_CANCELMODE);
        EXPECT_FALSE(pPane->IsCaptionDragPending());
        EXPECT_NE(::GetCapture(), pPane->GetSafeHwnd());
        pPane->DestroyWindow();
    }
}

TEST_F(DockingControlBarTest, AMoveBeyondTheDragThresholdFloatsThePane)
{
    CKVXPDockingControlBar* pPane = AddPane();
    const CRect rectBefore = WindowRect(pPane);
    const CPoint ptPress = ClientPointOf(pPane, CPoint(30, pPane->GetCaptionHeight() / 2));
    CPoint ptScreen = ptPress;
    pPane->ClientToScreen(&ptScreen);
    SetCursorPosAndWait(ptScreen.x + 40, ptScreen.y + 30);

    pPane->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, PointParam(ptPress));
    pPane->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, PointParam(ptPress + CSize(40, 30)));
    EXPECT_FALSE(pPane->IsCaptionDragPending());
    CKVXPMiniFrameWnd* pMiniFrame = pPane->GetParentMiniFrame();
    ASSERT_NE(pMiniFrame, nullptr);
    EXPECT_TRUE(pPane->IsFloating());
    // The floating frame holds the pane at about its size.
    EXPECT_GE(WindowRect(pMiniFrame).Width(), rectBefore.Width());
    const HWND hMiniFrame = pMiniFrame->GetSafeHwnd();
    pPane->SendMessage(WM_CANCELMODE);
    pMiniFrame->SendMessage(WM_CANCELMODE);
    ::ReleaseCapture();
    pPane->DestroyWindow();
    if (::IsWindow(hMiniFrame))
        ::DestroyWindow(hMiniFrame);
}

// ---- scrolling content ----

TEST_F(DockingControlBarTest, ScrollButtonsAppearWhereTheContentCanScroll)
{
    CScrollingPane* pPane = AddPane<CScrollingPane>();
    pPane->SetWindowPos(nullptr, 0, 0, 200, 301, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    const CSize sizeImage = CKVXPStdImages::GetImageSize();
    const int s = std::max(sizeImage.cx, sizeImage.cy) + GetUtilities()->ScaleByDpi(4, pPane);

    auto check = [&](BOOL bUp, BOOL bDown) {
        const CKVXPPaneCaptionButton* pUp = pPane->FindCaptionButton(KVXP_PANE_BUTTON_SCROLL_UP);
        const CKVXPPaneCaptionButton* pDown = pPane->FindCaptionButton(KVXP_PANE_BUTTON_SCROLL_DOWN);
        EXPECT_EQ(!pUp->m_bHidden, bUp);
        EXPECT_EQ(!pDown->m_bHidden, bDown);
        const CRect rectWindow = WindowRect(pPane);
        CRect rectClient;
        pPane->GetClientRect(rectClient);
        pPane->ClientToScreen(rectClient);
        EXPECT_EQ(rectClient.top - rectWindow.top, pPane->GetCaptionHeight() + (bUp ? s : 0));
        EXPECT_EQ(rectWindow.bottom - rectClient.bottom, bDown ? s : 0);
        if (bDown)
        {
            EXPECT_EQ(pDown->CKVXPCaptionButton::GetRect(),
                CRect(0, rectWindow.Height() - s, rectWindow.Width(), rectWindow.Height()));
        }
    };
    check(FALSE, TRUE);

    // The wheel scrolls a line; reaching either end lays the buttons out again at once.
    pPane->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0);
    EXPECT_EQ(pPane->m_nPos, 1);
    check(TRUE, TRUE);

    // A double-click on the down button scrolls to the end.
    const CRect rectDown = pPane->FindCaptionButton(KVXP_PANE_BUTTON_SCROLL_DOWN)->CKVXPCaptionButton::GetRect();
    pPane->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, PointParam(ClientPointOf(pPane, rectDown.CenterPoint())));
    EXPECT_EQ(pPane->m_codes.back(), KVXP_PANE_SCROLL_BOTTOM);
    EXPECT_EQ(pPane->m_nPos, pPane->m_nMax);
    check(TRUE, FALSE);

    // Held, the up button repeats a line scroll on each tick of its timer.
    const CRect rectUp = pPane->FindCaptionButton(KVXP_PANE_BUTTON_SCROLL_UP)->CKVXPCaptionButton::GetRect();
    const LPARAM lUp = PointParam(ClientPointOf(pPane, rectUp.CenterPoint()));
    pPane->SendMessage(WM_MOUSEMOVE, 0, lUp);
    pPane->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, lUp);
    EXPECT_EQ(pPane->GetPressedButton(), KVXP_PANE_BUTTON_SCROLL_UP);
    pPane->SendMessage(WM_TIMER, CKVXPDockingControlBar::kTimerScrollRepeat);
    EXPECT_EQ(pPane->m_codes.back(), KVXP_PANE_SCROLL_LINEUP);
    EXPECT_EQ(pPane->m_nPos, pPane->m_nMax - 1);
    pPane->SendMessage(WM_LBUTTONUP, 0, lUp);
    pPane->SendMessage(WM_TIMER, CKVXPDockingControlBar::kTimerScrollRepeat);
    EXPECT_EQ(pPane->m_nPos, pPane->m_nMax - 1);
    check(TRUE, TRUE);
}

TEST_F(DockingControlBarTest, ASmallPaneShowsNoScrollButtons)
{
    CScrollingPane* pPane = AddPane<CScrollingPane>();
    const CSize sizeImage = CKVXPStdImages::GetImageSize();
    const int s = std::max(sizeImage.cx, sizeImage.cy) + GetUtilities()->ScaleByDpi(4, pPane);
    pPane->SetWindowPos(nullptr, 0, 0, 200, 3 * s - 1, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_TRUE(pPane->FindCaptionButton(KVXP_PANE_BUTTON_SCROLL_DOWN)->m_bHidden);
    pPane->SetWindowPos(nullptr, 0, 0, 200, 3 * s, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_FALSE(pPane->FindCaptionButton(KVXP_PANE_BUTTON_SCROLL_DOWN)->m_bHidden);
}

// ---- archive record and notifications ----

TEST_F(DockingControlBarTest, ArchiveRecordHoldsTheRecentRectanglesAndTheFloatingState)
{
    CKVXPDockingControlBar* pPane = AddPane();
    const CRect rectFloat(100, 110, 400, 500);
    pPane->GetRecentDockInfo().m_rectRecentFloatingRect = rectFloat;

    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        pPane->Serialize(ar);
    }
    const ULONGLONG nLength = file.GetLength();
    ASSERT_GE(nLength, 36u);
    std::vector<BYTE> bytes(static_cast<size_t>(nLength));
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(nLength));
    const BYTE* pTail = bytes.data() + bytes.size() - 36;
    RECT rectStored[2];
    memcpy(rectStored, pTail, sizeof(rectStored));
    LONG nFloating = -1;
    memcpy(&nFloating, pTail + 32, sizeof(LONG));
    EXPECT_EQ(CRect(rectStored[0]), rectFloat);
    EXPECT_EQ(CRect(rectStored[1]), pPane->GetRecentDockInfo().m_recentDockedInfo.m_rectDockedRect);
    EXPECT_EQ(nFloating, 0);

    // Loaded into another pane: the rectangles and the floating flag as written.
    LONG nOne = 1;
    const RECT rectDocked = {1, 2, 3, 4};
    memcpy(bytes.data() + bytes.size() - 20, &rectDocked, sizeof(RECT));
    memcpy(bytes.data() + bytes.size() - 4, &nOne, sizeof(LONG));
    CMemFile fileIn;
    fileIn.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    fileIn.SeekToBegin();
    CKVXPDockingControlBar* pOther = AddPane();
    {
        CArchive ar(&fileIn, CArchive::load);
        pOther->Serialize(ar);
    }
    EXPECT_EQ(pOther->GetRecentDockInfo().m_rectRecentFloatingRect, rectFloat);
    EXPECT_EQ(pOther->GetRecentDockInfo().m_recentDockedInfo.m_rectDockedRect, CRect(rectDocked));
    EXPECT_TRUE(pOther->IsLoadedFloating());
}

TEST_F(DockingControlBarTest, DpiChangeIsReportedToTheFrame)
{
    CKVXPDockingControlBar* pPane = AddPane();
    pPane->SendMessage(WM_DPICHANGED_AFTERPARENT);
    ASSERT_EQ(m_frame->m_dpiNotes.size(), 1u);
    EXPECT_EQ(m_frame->m_dpiNotes[0].first, static_cast<WPARAM>(GetGlobalData()->GetDpi(pPane)));
    EXPECT_EQ(m_frame->m_dpiNotes[0].second, reinterpret_cast<LPARAM>(pPane));
}
} // namespace

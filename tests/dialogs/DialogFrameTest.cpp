// The dialog helper's owner-drawn caption: buttons, hit testing, clicks, size grip and the way back to the
// system's frame, in a popup window that routes its non-client messages to the helper as the dialogs do.
#include "dialogs/DialogHelper.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/Accessibility.h"
#include "core/CaptionAccessibleObject.h"
#include "core/GlobalData.h"
#include "core/Utilities.h"
#include "frames/CaptionButton.h"
#include "frames/FrameHelper.h"
#include "tests/TestSupport.h"
#include "tests/frames/NcAreaTestSupport.h"
#include "themes/VisualManager.h"

namespace
{
constexpr UINT kCustomCommand = 41001;
constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE;

// A popup that hands its non-client messages to the helper and records what reaches it; system commands and
// non-client clicks stop here so that no move or size loop starts.
class CFrameTestDialog : public CWnd
{
public:
    CFrameTestDialog() : m_helper(this) {}

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        const CPoint pt(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        if (message == KVXM_ONAFTERUPDATECAPTION)
        {
            m_nAfterUpdateCaption++;
            return 0;
        }
        if (message == KVXM_ONDRAWNCSPECIALAREA)
        {
            m_rectSpecialArea = *reinterpret_cast<const RECT*>(lParam);
            return 0;
        }
        switch (message)
        {
        case WM_NCCALCSIZE:
            if (wParam != 0 && m_helper.OnNcCalcSize(&reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0]))
                return 0;
            break;
        case WM_NCHITTEST:
            if (const LRESULT nHit = m_helper.OnNcHitTest(pt))
                return nHit;
            break;
        case WM_NCPAINT:
            if (m_helper.OnNcPaint())
                return 0;
            break;
        case WM_NCMOUSEMOVE:
            m_helper.OnNcMouseMove(static_cast<UINT>(wParam), pt);
            return 0;
        case WM_NCLBUTTONDOWN:
        case WM_NCLBUTTONUP:
            m_helper.ProcessNcButton(pt, message == WM_NCLBUTTONUP);
            return 0;
        case WM_NCMOUSELEAVE:
        case WM_MOUSELEAVE:
            m_helper.OnMouseLeave();
            return 0;
        case WM_SYSCOMMAND:
            m_sysCommands.push_back(static_cast<UINT>(wParam & 0xFFF0));
            return 0;
        case WM_GETOBJECT:
            if (const LRESULT lResult = m_helper.OnGetObject(wParam, lParam))
                return lResult;
            break;
        case WM_COMMAND:
            m_commands.push_back(LOWORD(wParam));
            return 0;
        default:
            break;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }

    // The owner's part of switching the themed frame on: the look flags, then the visual-manager refresh.
    void ThemeFrame(BOOL bOn)
    {
        m_helper.m_bVisualManagerStyle = bOn;
        m_helper.m_bVisualManagerNCArea = bOn;
        m_helper.OnChangeVisualManager();
    }

    CKVXPDialogHelper m_helper;
    int m_nAfterUpdateCaption = 0;
    CRect m_rectSpecialArea;
    std::vector<UINT> m_sysCommands;
    std::vector<UINT> m_commands;
};

class DialogFrameTest : public NcAreaTest
{
protected:
    void DestroyHost() override
    {
        if (m_pDialog != nullptr && m_pDialog->GetSafeHwnd() != nullptr)
            m_pDialog->DestroyWindow();
        m_pDialog.reset();
    }

    CFrameTestDialog* CreateHost(DWORD dwStyle = kDialogStyle, DWORD dwExStyle = 0, BOOL bThemed = TRUE)
    {
        m_pDialog = std::make_unique<CFrameTestDialog>();
        EXPECT_TRUE(m_pDialog->CreateEx(dwExStyle, AfxRegisterWndClass(CS_DBLCLKS), L"Dialog frame test", dwStyle,
                                        CRect(60, 60, 420, 320), nullptr, 0));
        // What the dialog records at initialisation, before the look takes the border away.
        m_pDialog->m_helper.m_bHadThinBorder = (dwStyle & WS_BORDER) != 0;
        m_pDialog->m_helper.m_bHadCaption = (dwStyle & WS_CAPTION) == WS_CAPTION;
        if (bThemed)
            m_pDialog->ThemeFrame(TRUE);
        PumpMessages();
        return m_pDialog.get();
    }

    std::vector<int> ButtonKinds() const { return NcAreaTest::ButtonKinds(m_pDialog->m_helper.m_lstCaptionSysButtons); }

    LPARAM ScreenParam(CPoint ptWindow) const { return NcAreaTest::ScreenParam(m_pDialog.get(), ptWindow); }

    CPoint ButtonCenter(int nHit) const
    {
        const CKVXPCaptionButton* pButton = m_pDialog->m_helper.FindCaptionButton(nHit);
        EXPECT_NE(pButton, nullptr);
        return pButton != nullptr ? pButton->GetRect().CenterPoint() : CPoint(0, 0);
    }

    LRESULT HitAt(CPoint ptWindow) const
    {
        return m_pDialog->SendMessage(WM_NCHITTEST, 0, ScreenParam(ptWindow));
    }

    // Moves over the point, then presses there and releases at ptRelease, as the pointer would.
    void Click(CPoint ptPress, CPoint ptRelease)
    {
        m_pDialog->SendMessage(WM_NCMOUSEMOVE, HitAt(ptPress), ScreenParam(ptPress));
        m_pDialog->SendMessage(WM_NCLBUTTONDOWN, HitAt(ptPress), ScreenParam(ptPress));
        m_pDialog->SendMessage(WM_NCMOUSEMOVE, HitAt(ptRelease), ScreenParam(ptRelease));
        m_pDialog->SendMessage(WM_NCLBUTTONUP, HitAt(ptRelease), ScreenParam(ptRelease));
        PumpMessages();
    }

    std::unique_ptr<CFrameTestDialog> m_pDialog;
};

struct ButtonCase
{
    DWORD dwStyle;
    DWORD dwExStyle;
    std::vector<int> kinds;
};

// The system buttons follow the window's styles; help shows only where Windows would show it.
TEST_F(DialogFrameTest, CaptionButtonsFollowTheStyles)
{
    const ButtonCase cases[] = {
        {kDialogStyle, 0, {KVXP_CAPTION_BUTTON_CLOSE}},
        {kDialogStyle, WS_EX_CONTEXTHELP, {KVXP_CAPTION_BUTTON_CLOSE, KVXP_CAPTION_BUTTON_HELP}},
        {kDialogStyle | WS_MAXIMIZEBOX, WS_EX_CONTEXTHELP, {KVXP_CAPTION_BUTTON_CLOSE, KVXP_CAPTION_BUTTON_MAXIMIZE}},
        {kDialogStyle | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, 0,
         {KVXP_CAPTION_BUTTON_CLOSE, KVXP_CAPTION_BUTTON_MAXIMIZE, KVXP_CAPTION_BUTTON_MINIMIZE}},
        {kDialogStyle | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, WS_EX_TOOLWINDOW, {KVXP_CAPTION_BUTTON_CLOSE}},
        {WS_POPUP | WS_CAPTION | WS_VISIBLE, WS_EX_CONTEXTHELP, {}},
    };
    for (const ButtonCase& c : cases)
    {
        CreateHost(c.dwStyle, c.dwExStyle);
        EXPECT_EQ(ButtonKinds(), c.kinds) << std::hex << c.dwStyle << " " << c.dwExStyle;
        m_pDialog->DestroyWindow();
    }
}

// The buttons sit in the caption from its right edge leftwards, each inside the caption's height.
TEST_F(DialogFrameTest, ButtonsAreLaidOutFromTheRightEdgeOfTheCaption)
{
    CFrameTestDialog* pDialog = CreateHost(kDialogStyle | WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
    const CRect rectCaption = pDialog->m_helper.GetCaptionRect();
    ASSERT_FALSE(rectCaption.IsRectEmpty());
    EXPECT_EQ(rectCaption.Height(), pDialog->m_helper.GetCaptionHeight());

    const CRect rectClose = pDialog->m_helper.FindCaptionButton(KVXP_CAPTION_BUTTON_CLOSE)->GetRect();
    const CRect rectMax = pDialog->m_helper.FindCaptionButton(KVXP_CAPTION_BUTTON_MAXIMIZE)->GetRect();
    const CRect rectMin = pDialog->m_helper.FindCaptionButton(KVXP_CAPTION_BUTTON_MINIMIZE)->GetRect();
    EXPECT_EQ(rectClose.right, rectCaption.right);
    EXPECT_EQ(rectMax.right, rectClose.left);
    EXPECT_EQ(rectMin.right, rectMax.left);
    EXPECT_GE(rectClose.top, rectCaption.top);
    EXPECT_LE(rectClose.bottom, rectCaption.bottom);
    EXPECT_LE(rectClose.Height(), rectCaption.Height() - 2);
    EXPECT_GT(pDialog->m_nAfterUpdateCaption, 0);
}

// With the look on, the border is gone and the client area starts below the helper's own caption.
TEST_F(DialogFrameTest, ClientAreaStartsBelowTheOwnerDrawnCaption)
{
    CFrameTestDialog* pDialog = CreateHost(kDialogStyle | WS_THICKFRAME);
    EXPECT_EQ(pDialog->GetStyle() & WS_BORDER, 0u);
    EXPECT_TRUE(pDialog->m_helper.IsCaptionOwnerDrawn());

    CSize sizeFrame;
    GetUtilities()->GetWindowFrameSize(&sizeFrame, pDialog);
    CRect rectWindow;
    pDialog->GetWindowRect(&rectWindow);
    CPoint ptClient(0, 0);
    pDialog->ClientToScreen(&ptClient);
    EXPECT_EQ(ptClient.y - rectWindow.top, sizeFrame.cy + pDialog->m_helper.GetCaptionHeight());
    EXPECT_EQ(pDialog->m_helper.GetCaptionRect().top, sizeFrame.cy);
}

// Switching the look off gives the border back and leaves the caption to the system.
TEST_F(DialogFrameTest, TurningTheLookOffRestoresTheSystemFrame)
{
    CFrameTestDialog* pDialog = CreateHost();
    ASSERT_EQ(pDialog->GetStyle() & WS_BORDER, 0u);
    pDialog->ThemeFrame(FALSE);
    EXPECT_EQ(pDialog->GetStyle() & WS_BORDER, static_cast<DWORD>(WS_BORDER));
    EXPECT_FALSE(pDialog->m_helper.IsCaptionOwnerDrawn());
    EXPECT_FALSE(pDialog->m_helper.OnNcPaint());

    CRect rectWindow;
    pDialog->GetWindowRect(&rectWindow);
    EXPECT_EQ(pDialog->m_helper.OnNcHitTest(rectWindow.TopLeft() + CPoint(60, 10)), 0);
}

// A window with a menu keeps the system's caption whatever the visual manager says.
TEST_F(DialogFrameTest, WindowWithMenuIsNotOwnerDrawn)
{
    CFrameTestDialog* pDialog = CreateHost(kDialogStyle, 0, FALSE);
    HMENU hMenu = ::CreateMenu();
    ::AppendMenuW(hMenu, MF_STRING, 1, L"File");
    ::SetMenu(pDialog->GetSafeHwnd(), hMenu);
    pDialog->ThemeFrame(TRUE);
    EXPECT_FALSE(pDialog->m_helper.IsCaptionOwnerDrawn());
    EXPECT_TRUE(ButtonKinds().empty());
}

// A sixth application button is refused; the five made have the codes 33 to 37 after the system buttons.
TEST_F(DialogFrameTest, SixthCustomButtonIsRefused)
{
    CFrameTestDialog* pDialog = CreateHost();
    for (UINT i = 0; i < 5; i++)
        EXPECT_TRUE(pDialog->m_helper.AddCaptionButton(kCustomCommand + i, nullptr));
    EXPECT_FALSE(pDialog->m_helper.AddCaptionButton(kCustomCommand + 5, nullptr));
    EXPECT_EQ(pDialog->m_helper.m_lstCaptionCustomButtons.GetCount(), 5);

    pDialog->m_helper.UpdateCaption(TRUE, FALSE);
    EXPECT_EQ(ButtonKinds(), (std::vector<int>{KVXP_CAPTION_BUTTON_CLOSE, 33, 34, 35, 36, 37}));

    pDialog->m_helper.RemoveCaptionButtons();
    EXPECT_EQ(ButtonKinds(), (std::vector<int>{KVXP_CAPTION_BUTTON_CLOSE}));
    EXPECT_TRUE(pDialog->m_helper.AddCaptionButton(kCustomCommand, nullptr));
}

// Hit codes over the caption: system-menu icon, caption, each button, the client area and beyond the caption.
TEST_F(DialogFrameTest, HitTestsOfTheCaption)
{
    CFrameTestDialog* pDialog = CreateHost(kDialogStyle | WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
    const CRect rectCaption = pDialog->m_helper.GetCaptionRect();
    const int y = rectCaption.CenterPoint().y;
    EXPECT_EQ(HitAt(CPoint(rectCaption.left + 2, y)), HTSYSMENU);
    EXPECT_EQ(HitAt(CPoint(rectCaption.left + 80, y)), HTCAPTION);
    EXPECT_EQ(HitAt(ButtonCenter(KVXP_CAPTION_BUTTON_CLOSE)), KVXP_CAPTION_BUTTON_CLOSE);
    EXPECT_EQ(HitAt(ButtonCenter(KVXP_CAPTION_BUTTON_MAXIMIZE)), KVXP_CAPTION_BUTTON_MAXIMIZE);
    EXPECT_EQ(HitAt(ButtonCenter(KVXP_CAPTION_BUTTON_MINIMIZE)), KVXP_CAPTION_BUTTON_MINIMIZE);

    CRect rectClient;
    pDialog->GetClientRect(&rectClient);
    const CPoint ptClient = rectClient.CenterPoint();
    CPoint ptScreen = ptClient;
    pDialog->ClientToScreen(&ptScreen);
    EXPECT_EQ(pDialog->m_helper.OnNcHitTest(ptScreen), 0);
    EXPECT_EQ(pDialog->SendMessage(WM_NCHITTEST, 0, PackPoint(ptScreen)), HTCLIENT);

    // Dragging by the client area makes the same point a caption.
    pDialog->m_helper.m_bDragClientArea = TRUE;
    EXPECT_EQ(pDialog->m_helper.OnNcHitTest(ptScreen), HTCAPTION);
}

// Without a system menu the whole caption moves the window: no icon area.
TEST_F(DialogFrameTest, CaptionWithoutSystemMenuHasNoIconArea)
{
    CFrameTestDialog* pDialog = CreateHost(WS_POPUP | WS_CAPTION | WS_VISIBLE);
    const CRect rectCaption = pDialog->m_helper.GetCaptionRect();
    EXPECT_EQ(HitAt(CPoint(rectCaption.left + 2, rectCaption.CenterPoint().y)), HTCAPTION);
}

// On Windows 11 the maximize button answers the system's own code so that the snap layouts show.
TEST_F(DialogFrameTest, MaximizeButtonAnswersHtMaxButtonOnWindows11)
{
    CFrameTestDialog* pDialog = CreateHost(kDialogStyle | WS_MAXIMIZEBOX);
    CKVXPGlobalData* pData = GetGlobalData();
    const BOOL bWin11 = pData->m_bIsWin11OrLater;
    pData->m_bIsWin11OrLater = TRUE;
    const LRESULT nHit = HitAt(ButtonCenter(KVXP_CAPTION_BUTTON_MAXIMIZE));
    pData->m_bIsWin11OrLater = bWin11;
    EXPECT_EQ(nHit, HTMAXBUTTON);
    EXPECT_EQ(pDialog->m_helper.FindCaptionButton(HTMAXBUTTON),
              pDialog->m_helper.FindCaptionButton(KVXP_CAPTION_BUTTON_MAXIMIZE));
}

struct GripCase
{
    DWORD dwExStyle;
    LRESULT nExpected;
};

// The size grip sizes from the corner it sits in: bottom-left in a right-to-left window.
TEST_F(DialogFrameTest, SizeGripAnswersItsCorner)
{
    const GripCase cases[] = {{0, HTBOTTOMRIGHT}, {WS_EX_LAYOUTRTL, HTBOTTOMLEFT}};
    for (const GripCase& c : cases)
    {
        CFrameTestDialog* pDialog = CreateHost(kDialogStyle | WS_THICKFRAME, c.dwExStyle);
        CRect rectClient;
        pDialog->GetClientRect(&rectClient);
        pDialog->m_helper.m_rectSizeGrip = CRect(rectClient.right - 16, rectClient.bottom - 16, rectClient.right,
                                                 rectClient.bottom);
        CPoint ptScreen(rectClient.right - 4, rectClient.bottom - 4);
        pDialog->ClientToScreen(&ptScreen);
        EXPECT_EQ(pDialog->m_helper.OnNcHitTest(ptScreen), c.nExpected) << std::hex << c.dwExStyle;
        pDialog->DestroyWindow();
    }
}

// A click on close posts SC_CLOSE once; pressing it and releasing elsewhere posts nothing.
TEST_F(DialogFrameTest, CloseRunsOnlyWhenReleasedOnTheButton)
{
    CFrameTestDialog* pDialog = CreateHost();
    const CPoint ptClose = ButtonCenter(KVXP_CAPTION_BUTTON_CLOSE);
    const CRect rectCaption = pDialog->m_helper.GetCaptionRect();
    const CPoint ptElsewhere(rectCaption.left + 80, rectCaption.CenterPoint().y);

    Click(ptClose, ptElsewhere);
    EXPECT_TRUE(pDialog->m_sysCommands.empty());
    EXPECT_EQ(pDialog->m_helper.m_nHitSysButton, 0);
    EXPECT_FALSE(pDialog->m_helper.FindCaptionButton(KVXP_CAPTION_BUTTON_CLOSE)->m_bPushed);

    Click(ptClose, ptClose);
    EXPECT_EQ(pDialog->m_sysCommands, (std::vector<UINT>{SC_CLOSE}));
}

// The other buttons send their own commands: help its system command, an application button WM_COMMAND.
TEST_F(DialogFrameTest, HelpAndCustomButtonsSendTheirCommands)
{
    CFrameTestDialog* pDialog = CreateHost(kDialogStyle, WS_EX_CONTEXTHELP);
    ASSERT_TRUE(pDialog->m_helper.AddCaptionButton(kCustomCommand, nullptr));
    pDialog->m_helper.UpdateCaption(TRUE, FALSE);

    Click(ButtonCenter(KVXP_CAPTION_BUTTON_HELP), ButtonCenter(KVXP_CAPTION_BUTTON_HELP));
    EXPECT_EQ(pDialog->m_sysCommands, (std::vector<UINT>{SC_CONTEXTHELP}));

    Click(ButtonCenter(KVXP_CAPTION_BUTTON_CUSTOM), ButtonCenter(KVXP_CAPTION_BUTTON_CUSTOM));
    EXPECT_EQ(pDialog->m_commands, (std::vector<UINT>{kCustomCommand}));
    EXPECT_EQ(pDialog->m_sysCommands.size(), 1u);
}

// A close command greyed in the system menu disables the button: hovering it makes nothing hot.
TEST_F(DialogFrameTest, DisabledCloseIsNeitherHotNorClickable)
{
    CFrameTestDialog* pDialog = CreateHost();
    ::EnableMenuItem(::GetSystemMenu(pDialog->GetSafeHwnd(), FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
    pDialog->m_helper.UpdateCaptionButtons();
    EXPECT_FALSE(pDialog->m_helper.FindCaptionButton(KVXP_CAPTION_BUTTON_CLOSE)->m_bEnabled);

    const CPoint ptClose = ButtonCenter(KVXP_CAPTION_BUTTON_CLOSE);
    Click(ptClose, ptClose);
    EXPECT_EQ(pDialog->m_helper.m_nHotSysButton, 0);
    EXPECT_TRUE(pDialog->m_sysCommands.empty());
}

// Hovering highlights a button; leaving the window takes the highlight away.
TEST_F(DialogFrameTest, MouseLeaveClearsTheHotButton)
{
    CFrameTestDialog* pDialog = CreateHost();
    const CPoint ptClose = ButtonCenter(KVXP_CAPTION_BUTTON_CLOSE);
    pDialog->SendMessage(WM_NCMOUSEMOVE, HitAt(ptClose), ScreenParam(ptClose));
    EXPECT_EQ(pDialog->m_helper.m_nHotSysButton, KVXP_CAPTION_BUTTON_CLOSE);
    EXPECT_TRUE(pDialog->m_helper.FindCaptionButton(KVXP_CAPTION_BUTTON_CLOSE)->m_bFocused);

    pDialog->SendMessage(WM_NCMOUSELEAVE);
    EXPECT_EQ(pDialog->m_helper.m_nHotSysButton, 0);
    EXPECT_FALSE(pDialog->m_helper.FindCaptionButton(KVXP_CAPTION_BUTTON_CLOSE)->m_bFocused);
    EXPECT_FALSE(pDialog->m_helper.m_bMouseLeaveTracking);
}

// The caption and its buttons on screen are what the visual manager painted.
TEST_F(DialogFrameTest, CaptionPixelsComeFromTheVisualManager)
{
    CFrameTestDialog* pDialog = CreateHost();
    pDialog->SendMessage(WM_NCPAINT, 1);
    const CRect rectCaption = pDialog->m_helper.GetCaptionRect();
    CDC* pDC = pDialog->GetWindowDC();
    ASSERT_NE(pDC, nullptr);
    EXPECT_EQ(pDC->GetPixel(rectCaption.left + 60, rectCaption.CenterPoint().y), kNcColor);
    EXPECT_EQ(pDC->GetPixel(ButtonCenter(KVXP_CAPTION_BUTTON_CLOSE)), kButtonColor);
    pDialog->ReleaseDC(pDC);
}

// The visual manager records the caption's state; a disabled dialog counts as inactive.
TEST_F(DialogFrameTest, ActivationReachesTheVisualManager)
{
    CFrameTestDialog* pDialog = CreateHost();
    CKVXPVisualManager* pManager = CKVXPVisualManager::GetCurrent();
    pDialog->m_helper.OnNcActivate(FALSE);
    EXPECT_FALSE(pManager->IsWindowActive(pDialog));
    pDialog->m_helper.OnNcActivate(TRUE);
    EXPECT_TRUE(pManager->IsWindowActive(pDialog));

    pDialog->EnableWindow(FALSE);
    pDialog->m_helper.OnNcActivate(TRUE);
    EXPECT_FALSE(pManager->IsWindowActive(pDialog));
    pDialog->EnableWindow(TRUE);
}
// In a right-to-left dialog the buttons sit at the caption's screen-left end and the system-menu icon at its
// screen-right end; hit testing finds them there.
TEST_F(DialogFrameTest, RightToLeftCaptionIsMirrored)
{
    CFrameTestDialog* pDialog = CreateHost(kDialogStyle | WS_MAXIMIZEBOX, WS_EX_LAYOUTRTL);
    CRect rectWindow;
    pDialog->GetWindowRect(&rectWindow);
    const CPoint ptClose = ButtonCenter(KVXP_CAPTION_BUTTON_CLOSE);
    const CPoint ptScreen(rectWindow.right - 1 - ptClose.x, rectWindow.top + ptClose.y);
    EXPECT_LT(ptScreen.x, rectWindow.CenterPoint().x);
    EXPECT_EQ(pDialog->m_helper.OnNcHitTest(ptScreen), KVXP_CAPTION_BUTTON_CLOSE);
    EXPECT_EQ(pDialog->m_helper.OnNcHitTest(CPoint(rectWindow.left + ptClose.x, ptScreen.y)), HTSYSMENU);
}

struct SpecialAreaCase
{
    const char* pszName;
    int nKind;
    int nTop;    // from the client bottom when negative
    int nHeight; // 0: an empty band
    BOOL bExpected;
};

// The border beside a band of the client area is painted only for a band on the client's top or bottom edge.
TEST_F(DialogFrameTest, SpecialAreaOnlyBesideTopOrBottomBands)
{
    CFrameTestDialog* pDialog = CreateHost(kDialogStyle | WS_THICKFRAME);
    CRect rectClient;
    pDialog->GetClientRect(&rectClient);
    const SpecialAreaCase cases[] = {
        {"bottom band, buttons area", 1, -40, 40, TRUE},
        {"top band, owner paints", 0, 0, 30, TRUE},
        {"band in the middle", 1, 50, 30, FALSE},
        {"empty band", 1, -40, 0, FALSE},
        {"unknown kind", 7, 0, 30, FALSE},
    };
    for (const SpecialAreaCase& c : cases)
    {
        const int nTop = c.nTop < 0 ? rectClient.bottom + c.nTop : c.nTop;
        const CRect rectBand(rectClient.left, nTop, rectClient.right, nTop + c.nHeight);
        EXPECT_EQ(pDialog->m_helper.DrawNcSpecialArea(rectBand, c.nKind), c.bExpected) << c.pszName;
    }
    // The owner painting kind 0 gets the band beside the client area, inside the visual manager's border.
    EXPECT_EQ(pDialog->m_rectSpecialArea.left, 4);
    EXPECT_GT(pDialog->m_rectSpecialArea.Height(), 0);
}
} // namespace

// A themed dialog hands screen readers its drawn title bar: names, states and hit tests of its buttons.
TEST_F(DialogFrameTest, ScreenReadersFindTheDrawnTitleBar)
{
    CKeep<BOOL> keepSwitch(GetGlobalData()->m_bEnableAccessibility, TRUE);
    CFrameTestDialog* pDialog = CreateHost(kDialogStyle | WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
    IAccessible* pAcc = nullptr;
    ASSERT_EQ(KVXPAccessibleObjectFromWindow(pDialog->m_hWnd, static_cast<DWORD>(OBJID_TITLEBAR), IID_IAccessible,
                                             reinterpret_cast<void**>(&pAcc)),
              S_OK);
    ASSERT_NE(pAcc, nullptr);
    ASSERT_NE(pDialog->m_helper.m_pAccessibleTitleBar, nullptr);

    long nChildren = 0;
    ASSERT_EQ(pAcc->get_accChildCount(&nChildren), S_OK);
    EXPECT_EQ(nChildren, 3);
    VARIANT child;
    ::VariantInit(&child);
    child.vt = VT_I4;
    child.lVal = 1;
    BSTR bstrName = nullptr;
    ASSERT_EQ(pAcc->get_accName(child, &bstrName), S_OK);
    EXPECT_STREQ(bstrName, L"Close");
    ::SysFreeString(bstrName);

    CRect rectWindow;
    pDialog->GetWindowRect(&rectWindow);
    const CPoint ptClose = ButtonCenter(KVXP_CAPTION_BUTTON_CLOSE) + rectWindow.TopLeft();
    VARIANT hit;
    ::VariantInit(&hit);
    ASSERT_EQ(pAcc->accHitTest(ptClose.x, ptClose.y, &hit), S_OK);
    EXPECT_EQ(hit.lVal, 1);

    pDialog->EnableWindow(FALSE);
    VARIANT state;
    ::VariantInit(&state);
    ASSERT_EQ(pAcc->get_accState(child, &state), S_OK);
    EXPECT_EQ(state.lVal & STATE_SYSTEM_UNAVAILABLE, STATE_SYSTEM_UNAVAILABLE);
    pDialog->EnableWindow(TRUE);

    // Without the drawn caption the system's title bar answers.
    pDialog->ThemeFrame(FALSE);
    EXPECT_EQ(pDialog->m_helper.OnGetObject(0, static_cast<LPARAM>(OBJID_TITLEBAR)), 0);
    pAcc->Release();
    pDialog->m_helper.OnDestroy();
    EXPECT_EQ(pDialog->m_helper.m_pAccessibleTitleBar, nullptr);
}

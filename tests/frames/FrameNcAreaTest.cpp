// The frame helper's caption and non-client area, in a frame that routes its non-client messages to the helper.
#include "frames/FrameHelper.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/Accessibility.h"
#include "core/GlobalData.h"
#include "core/Utilities.h"
#include "core/CaptionAccessibleObject.h"
#include "frames/CaptionButton.h"
#include "frames/FrameShadow.h"
#include "tests/TestSupport.h"
#include "tests/frames/NcAreaTestSupport.h"
#include "themes/VisualManager.h"

namespace
{
constexpr UINT kCustomCommand = 40123;

// Routes the non-client messages to the helper as the library's frames do and records what reaches the frame;
// system commands and sizing clicks are swallowed so that no modal loop starts.
class CNcTestFrame : public CFrameWnd
{
public:
    CNcTestFrame() : m_helper(this) {}

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        const CPoint pt(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        if (message == KVXM_CHANGEVISUALMANAGER)
        {
            m_helper.OnChangeVisualManager();
            return 0;
        }
        if (message == KVXM_PRECLOSEFRAME)
        {
            m_nPreClose++;
            return 0;
        }
        if (message == KVXM_ONAFTERUPDATECAPTION)
        {
            m_nAfterUpdateCaption++;
            return 0;
        }
        switch (message)
        {
        case WM_CREATE:
        {
            const LRESULT lResult = CFrameWnd::WindowProc(message, wParam, lParam);
            m_helper.OnChangeVisualManager();
            return lResult;
        }
        case WM_NCCALCSIZE:
            if (m_helper.OnNcCalcSize(static_cast<BOOL>(wParam), reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)))
                return 0;
            break;
        case WM_NCHITTEST:
            if (const UINT nHit = m_helper.NcHitTest(pt))
                return nHit;
            break;
        case WM_NCPAINT:
            if (m_helper.OnNcPaint())
                return 0;
            break;
        case WM_NCACTIVATE:
            if (m_helper.OnNcActivate(static_cast<BOOL>(wParam)))
                return TRUE;
            break;
        case WM_NCMOUSEMOVE:
            m_helper.OnNcMouseMove(static_cast<UINT>(wParam), pt);
            return 0;
        case WM_NCLBUTTONDOWN:
        case WM_NCLBUTTONUP:
            m_nNcButtonMessages++;
            m_helper.OnNcLButton(pt, message == WM_NCLBUTTONUP);
            return 0;
        case WM_NCMOUSELEAVE:
            m_helper.OnMouseLeave();
            return 0;
        case WM_SIZE:
        {
            const LRESULT lResult = CFrameWnd::WindowProc(message, wParam, lParam);
            m_helper.UpdateCaptionButtons();
            return lResult;
        }
        case WM_WINDOWPOSCHANGED:
        {
            const WINDOWPOS* pPos = reinterpret_cast<WINDOWPOS*>(lParam);
            if ((pPos->flags & SWP_FRAMECHANGED) != 0)
                m_helper.OnWindowPosChanged(reinterpret_cast<WINDOWPOS*>(lParam));
            const LRESULT lResult = CFrameWnd::WindowProc(message, wParam, lParam);
            if (m_helper.m_pFrameShadow != nullptr)
                m_helper.m_pFrameShadow->UpdatePosition();
            return lResult;
        }
        case WM_STYLECHANGING:
            m_bPostChange |= m_helper.OnStyleChanging(static_cast<int>(wParam), reinterpret_cast<STYLESTRUCT*>(lParam));
            break;
        case WM_STYLECHANGED:
        {
            const BOOL bPost =
                m_helper.OnStyleChanged(static_cast<int>(wParam), reinterpret_cast<STYLESTRUCT*>(lParam));
            const LRESULT lResult = CFrameWnd::WindowProc(message, wParam, lParam);
            if (bPost || m_bPostChange)
                PostMessage(KVXM_CHANGEVISUALMANAGER);
            m_bPostChange = FALSE;
            return lResult;
        }
        case WM_SYSCOMMAND:
            m_sysCommands.push_back(static_cast<UINT>(wParam & 0xFFF0));
            m_helper.OnSysCommand(static_cast<UINT>(wParam));
            return 0;
        case WM_GETOBJECT:
            if (const LRESULT lResult = m_helper.OnGetObject(wParam, lParam))
                return lResult;
            break;
        case WM_DESTROY:
            m_helper.OnDestroyFrame();
            break;
        case WM_COMMAND:
            m_commands.push_back(LOWORD(wParam));
            return 0;
        default:
            break;
        }
        return CFrameWnd::WindowProc(message, wParam, lParam);
    }

    // The test owns the object.
    void PostNcDestroy() override {}

    CKVXPFrameHelper m_helper;
    int m_nPreClose = 0;
    int m_nAfterUpdateCaption = 0;
    int m_nNcButtonMessages = 0;
    BOOL m_bPostChange = FALSE;
    std::vector<UINT> m_sysCommands;
    std::vector<UINT> m_commands;
};

// Counts the close notice that reaches the frame's children.
class CPreCloseChild : public CWnd
{
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == KVXM_PRECLOSEFRAME)
            m_nPreClose++;
        return CWnd::WindowProc(message, wParam, lParam);
    }
    int m_nPreClose = 0;
};

class FrameNcAreaTest : public NcAreaTest
{
protected:
    void DestroyHost() override { DestroyFrame(); }

    CNcTestFrame* CreateFrame(DWORD dwStyle = WS_OVERLAPPEDWINDOW | WS_VISIBLE)
    {
        m_pFrame = std::make_unique<CNcTestFrame>();
        EXPECT_TRUE(m_pFrame->Create(nullptr, L"Caption test", dwStyle, CRect(40, 40, 440, 340)));
        PumpMessages();
        return m_pFrame.get();
    }

    void DestroyFrame()
    {
        if (m_pFrame != nullptr && m_pFrame->GetSafeHwnd() != nullptr)
            m_pFrame->DestroyWindow();
        m_pFrame.reset();
    }

    CKVXPCaptionButton* Button(int nHit) const
    {
        return KVXPFindCaptionButton(m_pFrame->m_helper.m_lstCaptionButtons, nHit);
    }

    std::vector<int> ButtonKinds() const { return NcAreaTest::ButtonKinds(m_pFrame->m_helper.m_lstCaptionButtons); }

    LPARAM ScreenParam(CPoint ptWindow) const { return NcAreaTest::ScreenParam(m_pFrame.get(), ptWindow); }

    CPoint ButtonCenter(int nHit) const { return Button(nHit)->GetRect().CenterPoint(); }

    UINT HitAt(CPoint ptWindow) const
    {
        return static_cast<UINT>(m_pFrame->SendMessage(WM_NCHITTEST, 0, ScreenParam(ptWindow)));
    }

    UINT ExpectedMaximizeHit() const
    {
        return GetGlobalData()->m_bIsWin11OrLater ? HTMAXBUTTON : static_cast<UINT>(KVXP_CAPTION_BUTTON_MAXIMIZE);
    }

    std::unique_ptr<CNcTestFrame> m_pFrame;
};

// The client area starts below the caption the manager draws, inside the sizing frame Windows still keeps.
TEST_F(FrameNcAreaTest, ClientAreaLeavesRoomForTheDrawnCaption)
{
    CNcTestFrame* pFrame = CreateFrame();
    const DWORD dwStyle = pFrame->GetStyle();
    EXPECT_EQ(dwStyle & WS_BORDER, 0u) << "the simulated caption replaces the system's";
    EXPECT_NE(dwStyle & WS_THICKFRAME, 0u);

    CRect rectFrame(0, 0, 0, 0);
    ::AdjustWindowRectEx(&rectFrame, dwStyle, FALSE, pFrame->GetExStyle());
    CRect rectWindow;
    pFrame->GetWindowRect(&rectWindow);
    CPoint ptClient(0, 0);
    pFrame->ClientToScreen(&ptClient);
    EXPECT_EQ(ptClient.y - rectWindow.top, -rectFrame.top + ::GetSystemMetrics(SM_CYCAPTION));
    EXPECT_EQ(ptClient.x - rectWindow.left, -rectFrame.left);

    CRect rectCaption;
    pFrame->m_helper.GetCaptionRect(&rectCaption);
    CSize sizeBorder;
    GetUtilities()->GetWindowFrameSize(&sizeBorder, pFrame);
    EXPECT_EQ(rectCaption, CRect(sizeBorder.cx, sizeBorder.cy, rectWindow.Width() - sizeBorder.cx,
                                 sizeBorder.cy + ::GetSystemMetrics(SM_CYCAPTION)));

    // Back to a manager that leaves the frame to the system: the border and the system caption return.
    CKVXPVisualManager::SetDefaultManager(nullptr);
    pFrame->SendMessage(KVXM_CHANGEVISUALMANAGER);
    EXPECT_EQ(pFrame->GetStyle() & WS_CAPTION, static_cast<DWORD>(WS_CAPTION));
    CRect rectSystem(0, 0, 0, 0);
    ::AdjustWindowRectEx(&rectSystem, pFrame->GetStyle(), FALSE, pFrame->GetExStyle());
    pFrame->GetWindowRect(&rectWindow);
    ptClient = CPoint(0, 0);
    pFrame->ClientToScreen(&ptClient);
    EXPECT_EQ(ptClient.y - rectWindow.top, -rectSystem.top);
    EXPECT_EQ(pFrame->m_helper.NcHitTest(rectWindow.TopLeft() + CPoint(60, rectSystem.top / -2)), 0u);
}

// The buttons follow the frame's style, are placed from the right and answer their hit codes.
TEST_F(FrameNcAreaTest, CaptionButtonsFollowTheStyleAndAnswerTheirHitCodes)
{
    struct Case
    {
        DWORD dwStyle;
        std::vector<int> kinds;
    };
    const Case cases[] = {
        {WS_OVERLAPPEDWINDOW,
         {KVXP_CAPTION_BUTTON_CLOSE, KVXP_CAPTION_BUTTON_MAXIMIZE, KVXP_CAPTION_BUTTON_MINIMIZE}},
        {WS_OVERLAPPEDWINDOW & ~WS_MAXIMIZEBOX, {KVXP_CAPTION_BUTTON_CLOSE, KVXP_CAPTION_BUTTON_MINIMIZE}},
        {WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, {KVXP_CAPTION_BUTTON_CLOSE}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << std::hex << c.dwStyle);
        CNcTestFrame* pFrame = CreateFrame(c.dwStyle | WS_VISIBLE);
        ASSERT_EQ(ButtonKinds(), c.kinds);
        EXPECT_GT(pFrame->m_nAfterUpdateCaption, 0);

        CRect rectCaption;
        pFrame->m_helper.GetCaptionRect(&rectCaption);
        int nRight = rectCaption.right;
        for (int nKind : c.kinds)
        {
            const CRect rect = Button(nKind)->GetRect();
            EXPECT_EQ(rect.right, nRight);
            EXPECT_GE(rect.top, rectCaption.top);
            EXPECT_LE(rect.bottom, rectCaption.bottom);
            nRight = rect.left;
            const UINT nExpected =
                nKind == KVXP_CAPTION_BUTTON_MAXIMIZE ? ExpectedMaximizeHit() : static_cast<UINT>(nKind);
            EXPECT_EQ(HitAt(rect.CenterPoint()), nExpected);
        }
        const int yMiddle = rectCaption.CenterPoint().y;
        EXPECT_EQ(HitAt(CPoint(rectCaption.left + 1, yMiddle)), static_cast<UINT>(HTSYSMENU));
        EXPECT_EQ(HitAt(CPoint(rectCaption.left + ::GetSystemMetrics(SM_CXSMICON) + 3, yMiddle)),
                  static_cast<UINT>(HTCAPTION));
        EXPECT_EQ(HitAt(CPoint(rectCaption.CenterPoint().x, rectCaption.bottom + 40)), static_cast<UINT>(HTCLIENT));
        DestroyFrame();
    }
}

// A press and release over the same button runs it; a release elsewhere runs nothing.
TEST_F(FrameNcAreaTest, ButtonClicksRunOnlyWhenReleasedOverThePressedButton)
{
    struct Case
    {
        int nButton;
        BOOL bReleaseOnButton;
        std::vector<UINT> sysCommands;
        int nPreClose;
    };
    const Case cases[] = {
        {KVXP_CAPTION_BUTTON_CLOSE, TRUE, {SC_CLOSE}, 1},
        {KVXP_CAPTION_BUTTON_CLOSE, FALSE, {}, 0},
        {KVXP_CAPTION_BUTTON_MAXIMIZE, TRUE, {SC_MAXIMIZE}, 0},
        {KVXP_CAPTION_BUTTON_MINIMIZE, TRUE, {SC_MINIMIZE}, 0},
        {KVXP_CAPTION_BUTTON_MINIMIZE, FALSE, {}, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.nButton << (c.bReleaseOnButton ? " released on it" : " released away"));
        CNcTestFrame* pFrame = CreateFrame();
        CPreCloseChild child;
        ASSERT_TRUE(child.Create(AfxRegisterWndClass(0), L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 20, 20), pFrame, 1));

        const CPoint ptButton = ButtonCenter(c.nButton);
        CRect rectCaption;
        pFrame->m_helper.GetCaptionRect(&rectCaption);
        const CPoint ptAway(rectCaption.CenterPoint().x - 60, rectCaption.CenterPoint().y);

        pFrame->SendMessage(WM_NCMOUSEMOVE, HitAt(ptButton), ScreenParam(ptButton));
        EXPECT_TRUE(Button(c.nButton)->m_bFocused);
        pFrame->SendMessage(WM_NCLBUTTONDOWN, HitAt(ptButton), ScreenParam(ptButton));
        EXPECT_TRUE(Button(c.nButton)->m_bPushed);
        const CPoint ptRelease = c.bReleaseOnButton ? ptButton : ptAway;
        pFrame->SendMessage(WM_NCLBUTTONUP, HitAt(ptRelease), ScreenParam(ptRelease));
        PumpMessages();

        EXPECT_FALSE(Button(c.nButton)->m_bPushed);
        EXPECT_EQ(pFrame->m_helper.m_nPressedCaptionButton, 0);
        EXPECT_EQ(pFrame->m_sysCommands, c.sysCommands);
        EXPECT_EQ(pFrame->m_nPreClose, c.nPreClose);
        EXPECT_EQ(child.m_nPreClose, c.nPreClose);
        child.DestroyWindow();
        DestroyFrame();
    }
}

// Custom buttons join the caption after the system ones and send their command.
TEST_F(FrameNcAreaTest, CustomCaptionButtonSendsItsCommand)
{
    CNcTestFrame* pFrame = CreateFrame();
    pFrame->m_helper.RemoveCaptionButtons();
    pFrame->m_helper.m_lstCustomCaptionButtons.AddTail(
        new CKVXPCustomCaptionButton(0, nullptr, FALSE, kCustomCommand, pFrame));
    pFrame->m_helper.UpdateCaptionButtons();
    ASSERT_EQ(ButtonKinds().back(), KVXP_CAPTION_BUTTON_CUSTOM);

    const CPoint pt = ButtonCenter(KVXP_CAPTION_BUTTON_CUSTOM);
    EXPECT_EQ(HitAt(pt), static_cast<UINT>(KVXP_CAPTION_BUTTON_CUSTOM));
    pFrame->SendMessage(WM_NCMOUSEMOVE, HitAt(pt), ScreenParam(pt));
    pFrame->SendMessage(WM_NCLBUTTONDOWN, HitAt(pt), ScreenParam(pt));
    pFrame->SendMessage(WM_NCLBUTTONUP, HitAt(pt), ScreenParam(pt));
    EXPECT_EQ(pFrame->m_commands, std::vector<UINT>{kCustomCommand});
}

// Leaving the non-client area drops the hot and pressed states; a disabled close button never becomes hot.
TEST_F(FrameNcAreaTest, HotStateFollowsThePointerAndTheSystemMenu)
{
    CNcTestFrame* pFrame = CreateFrame();
    const CPoint ptMin = ButtonCenter(KVXP_CAPTION_BUTTON_MINIMIZE);
    pFrame->SendMessage(WM_NCMOUSEMOVE, HitAt(ptMin), ScreenParam(ptMin));
    pFrame->SendMessage(WM_NCLBUTTONDOWN, HitAt(ptMin), ScreenParam(ptMin));
    EXPECT_EQ(pFrame->m_helper.m_nHotCaptionButton, KVXP_CAPTION_BUTTON_MINIMIZE);
    pFrame->SendMessage(WM_NCMOUSELEAVE);
    EXPECT_EQ(pFrame->m_helper.m_nHotCaptionButton, 0);
    EXPECT_EQ(pFrame->m_helper.m_nPressedCaptionButton, 0);
    EXPECT_FALSE(Button(KVXP_CAPTION_BUTTON_MINIMIZE)->m_bFocused);
    EXPECT_FALSE(Button(KVXP_CAPTION_BUTTON_MINIMIZE)->m_bPushed);

    ::EnableMenuItem(::GetSystemMenu(pFrame->GetSafeHwnd(), FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
    pFrame->m_helper.UpdateCaptionButtons();
    EXPECT_FALSE(Button(KVXP_CAPTION_BUTTON_CLOSE)->m_bEnabled);
    const CPoint ptClose = ButtonCenter(KVXP_CAPTION_BUTTON_CLOSE);
    pFrame->SendMessage(WM_NCMOUSEMOVE, HitAt(ptClose), ScreenParam(ptClose));
    EXPECT_EQ(pFrame->m_helper.m_nHotCaptionButton, 0);
}

// Taking the maximize box away at run time rebuilds the buttons without it.
TEST_F(FrameNcAreaTest, ChangingTheMaximizeBoxRebuildsTheButtons)
{
    CNcTestFrame* pFrame = CreateFrame();
    ASSERT_NE(Button(KVXP_CAPTION_BUTTON_MAXIMIZE), nullptr);
    pFrame->ModifyStyle(WS_MAXIMIZEBOX, 0);
    PumpMessages();
    EXPECT_EQ(ButtonKinds(), (std::vector<int>{KVXP_CAPTION_BUTTON_CLOSE, KVXP_CAPTION_BUTTON_MINIMIZE}));
}

// The manager paints the caption; a button is repainted alone through the redraw rectangle.
TEST_F(FrameNcAreaTest, CaptionPixelsComeFromTheVisualManager)
{
    CNcTestFrame* pFrame = CreateFrame();
    pFrame->SendMessage(WM_NCPAINT);
    CRect rectCaption;
    pFrame->m_helper.GetCaptionRect(&rectCaption);
    const CPoint ptClose = ButtonCenter(KVXP_CAPTION_BUTTON_CLOSE);

    CDC* pDC = pFrame->GetWindowDC();
    ASSERT_NE(pDC, nullptr);
    EXPECT_EQ(pDC->GetPixel(rectCaption.left + 40, rectCaption.CenterPoint().y), kNcColor);
    EXPECT_EQ(pDC->GetPixel(ptClose), kButtonColor);
    pFrame->ReleaseDC(pDC);

    const CPoint ptMax = ButtonCenter(KVXP_CAPTION_BUTTON_MAXIMIZE);
    pFrame->SendMessage(WM_NCMOUSEMOVE, HitAt(ptMax), ScreenParam(ptMax));
    EXPECT_EQ(CNcTestManager::s_rectLastRedraw, Button(KVXP_CAPTION_BUTTON_MAXIMIZE)->GetRect());
    EXPECT_TRUE(CRect(pFrame->m_helper.m_rectRedraw).IsRectEmpty());
}

// Frames whose caption the system draws are not limited; a simulated caption keeps the frame in the work area.
TEST_F(FrameNcAreaTest, WorkAreaLimitsOnlyFramesWithoutTheSystemCaption)
{
    CNcTestFrame* pFrame = CreateFrame();
    CRect rectWork;
    pFrame->m_helper.GetWorkArea(&rectWork);
    int cx = rectWork.Width() + 500;
    int cy = rectWork.Height() + 500;
    EXPECT_TRUE(pFrame->m_helper.LimitToWorkArea(&cx, &cy));
    EXPECT_EQ(CSize(cx, cy), rectWork.Size());

    MINMAXINFO mmi = {};
    pFrame->m_helper.OnGetMinMaxInfo(&mmi);
    EXPECT_EQ(CPoint(mmi.ptMaxPosition), rectWork.TopLeft());
    EXPECT_EQ(CPoint(mmi.ptMaxSize), CPoint(rectWork.Width(), rectWork.Height()));

    CKVXPVisualManager::SetDefaultManager(nullptr);
    pFrame->SendMessage(KVXM_CHANGEVISUALMANAGER);
    cx = rectWork.Width() + 500;
    EXPECT_FALSE(pFrame->m_helper.LimitToWorkArea(&cx, &cy));
    EXPECT_EQ(cx, rectWork.Width() + 500);
}

// The shadow exists while the manager asks for it, and follows activation and minimising.
TEST_F(FrameNcAreaTest, FrameShadowFollowsTheManagerAndTheActivation)
{
    CKeep<BOOL> keepAllowed(GetGlobalData()->m_bShadowsAllowed, TRUE);
    CNcTestManager::s_bShadows = TRUE;
    CNcTestFrame* pFrame = CreateFrame();
    CKVXPFrameShadow* pShadow = pFrame->m_helper.m_pFrameShadow;
    if (GetGlobalData()->m_nBitsPerPixel <= 8)
        GTEST_SKIP() << "no shadow on a palette display";
    ASSERT_NE(pShadow, nullptr);
    EXPECT_TRUE(pShadow->IsResizable());
    pShadow->UpdatePosition();
    EXPECT_TRUE(pShadow->GetSideWnd(0)->IsWindowVisible());

    pFrame->m_helper.OnActivateStateChanged(FALSE);
    EXPECT_FALSE(pShadow->IsEnabled());
    EXPECT_FALSE(pShadow->GetSideWnd(0)->IsWindowVisible());
    pFrame->m_helper.OnActivateStateChanged(TRUE);
    EXPECT_TRUE(pShadow->GetSideWnd(0)->IsWindowVisible());
    pFrame->m_helper.OnSysCommand(SC_MINIMIZE);
    EXPECT_FALSE(pShadow->GetSideWnd(0)->IsWindowVisible());

    CNcTestManager::s_bShadows = FALSE;
    pFrame->SendMessage(KVXM_CHANGEVISUALMANAGER);
    EXPECT_EQ(pFrame->m_helper.m_pFrameShadow, nullptr);
}

// The base look keeps per-window active states but paints no frame that has no caption ribbon.
TEST(FrameNcAreaManager, BaseLookKeepsActiveStatesWithoutPaintingPlainFrames)
{
    CKVXPVisualManager manager(TRUE);
    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, CRect(0, 0, 50, 50), nullptr, 0));
    EXPECT_FALSE(manager.IsNcAreaOwnerDrawn());
    EXPECT_FALSE(manager.OnNcActivate(&wnd, FALSE));
    EXPECT_FALSE(manager.DrawNcArea(&wnd, CObList(), CRect()));
    EXPECT_FALSE(manager.UpdateFrameRegion(&wnd, 50, 50));
    EXPECT_EQ(manager.OnActivateFrame(&wnd, FALSE), 0);
    EXPECT_TRUE(manager.IsWindowActive(&wnd)) << "a window never recorded counts as active";
    EXPECT_FALSE(manager.IsWindowActive(nullptr));

    manager.SetWindowActiveState(&wnd, TRUE);
    manager.OnFrameDeactivated(&wnd);
    EXPECT_FALSE(manager.IsWindowActive(&wnd));
    manager.OnFrameDestroyed(&wnd);
    EXPECT_TRUE(manager.IsWindowActive(&wnd));

    CSize size(5, 5);
    EXPECT_EQ(manager.GetNcButtonSize(size, FALSE), CSize(0, 0));
    EXPECT_EQ(manager.GetFrameShadowColor(TRUE), static_cast<COLORREF>(-1));
    wnd.DestroyWindow();
}
}  // namespace

// A screen reader finds the drawn title bar and its buttons where the system's title bar would be.
TEST_F(FrameNcAreaTest, ScreenReadersFindTheDrawnTitleBar)
{
    CKeep<BOOL> keepSwitch(GetGlobalData()->m_bEnableAccessibility, TRUE);
    CNcTestFrame* pFrame = CreateFrame();
    IAccessible* pAcc = nullptr;
    ASSERT_EQ(KVXPAccessibleObjectFromWindow(pFrame->m_hWnd, static_cast<DWORD>(OBJID_TITLEBAR), IID_IAccessible,
                                             reinterpret_cast<void**>(&pAcc)),
              S_OK);
    ASSERT_NE(pAcc, nullptr);
    ASSERT_NE(pFrame->m_helper.m_pAccessibleCaption, nullptr);

    VARIANT self;
    ::VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR bstrName = nullptr;
    ASSERT_EQ(pAcc->get_accName(self, &bstrName), S_OK);
    EXPECT_STREQ(bstrName, L"Title bar");
    ::SysFreeString(bstrName);
    long nChildren = 0;
    ASSERT_EQ(pAcc->get_accChildCount(&nChildren), S_OK);
    EXPECT_EQ(nChildren, 3);

    CRect rectWindow;
    pFrame->GetWindowRect(&rectWindow);
    const int arKinds[] = {KVXP_CAPTION_BUTTON_CLOSE, KVXP_CAPTION_BUTTON_MAXIMIZE, KVXP_CAPTION_BUTTON_MINIMIZE};
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i + 1);
        const CRect rectButton = Button(arKinds[i])->GetRect() + rectWindow.TopLeft();
        VARIANT hit;
        ::VariantInit(&hit);
        ASSERT_EQ(pAcc->accHitTest(rectButton.CenterPoint().x, rectButton.CenterPoint().y, &hit), S_OK);
        EXPECT_EQ(hit.vt, VT_I4);
        EXPECT_EQ(hit.lVal, i + 1);
        long x = 0, y = 0, cx = 0, cy = 0;
        ASSERT_EQ(pAcc->accLocation(&x, &y, &cx, &cy, hit), S_OK);
        EXPECT_EQ(CRect(x, y, x + cx, y + cy), rectButton);
        VARIANT role;
        ::VariantInit(&role);
        ASSERT_EQ(pAcc->get_accRole(hit, &role), S_OK);
        EXPECT_EQ(role.lVal, ROLE_SYSTEM_PUSHBUTTON);
    }

    // The frame keeps one object for every request.
    CKVXPCaptionAccessibleObject* pKept = pFrame->m_helper.m_pAccessibleCaption;
    EXPECT_NE(pFrame->SendMessage(WM_GETOBJECT, 0, static_cast<LPARAM>(OBJID_TITLEBAR)), 0);
    EXPECT_EQ(pFrame->m_helper.m_pAccessibleCaption, pKept);
    // The client area and a switched-off MSAA are left to the system.
    EXPECT_EQ(pFrame->m_helper.OnGetObject(0, static_cast<LPARAM>(OBJID_CLIENT)), 0);
    GetGlobalData()->m_bEnableAccessibility = FALSE;
    EXPECT_EQ(pFrame->m_helper.OnGetObject(0, static_cast<LPARAM>(OBJID_TITLEBAR)), 0);
    GetGlobalData()->m_bEnableAccessibility = TRUE;

    // The client keeps its reference past the frame and finds no window then.
    DestroyFrame();
    VARIANT state;
    ::VariantInit(&state);
    EXPECT_EQ(pAcc->get_accState(self, &state), E_FAIL);
    pAcc->Release();
}

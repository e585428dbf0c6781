// Popup menu windows opened for real from HMENUs: placement on the monitor, the chain of sub-menus, command
// routing, self-deletion, the opening animation, shadows and scroll buttons.
#include "tests/toolbars/ToolbarTestSupport.h"

#include "core/GlobalData.h"
#include "core/Utilities.h"
#include "tests/TestSupport.h"
#include "themes/VisualManager.h"
#include "toolbars/PopupMenu.h"
#include "toolbars/ToolbarMenuButton.h"

namespace
{
// A window that records the commands and system commands posted to it.
class CCommandRecorder : public CWnd
{
public:
    BOOL Create()
    {
        return CreateEx(0, AfxRegisterWndClass(0), L"recorder", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0);
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_COMMAND || message == WM_SYSCOMMAND)
        {
            m_received.push_back({message, static_cast<UINT>(LOWORD(wParam))});
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
    std::vector<std::pair<UINT, UINT>> m_received;
};

// A popup menu of nItems commands from 1000 on; nSubAt >= 0 makes that item open hSub.
HMENU MakeMenu(int nItems, int nSubAt = -1, HMENU hSub = nullptr)
{
    HMENU hMenu = ::CreatePopupMenu();
    for (int i = 0; i < nItems; ++i)
    {
        CString strText;
        strText.Format(L"Command number %d", i + 1);
        if (i == nSubAt)
            ::AppendMenuW(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(hSub), strText);
        else
            ::AppendMenuW(hMenu, MF_STRING, 1000 + i, strText);
    }
    return hMenu;
}

CRect WorkArea(CPoint pt)
{
    CRect rect;
    GetUtilities()->GetMonitorRect(&rect, pt, TRUE);
    return rect;
}

CRect WindowRect(CWnd* pWnd)
{
    CRect rect;
    pWnd->GetWindowRect(rect);
    return rect;
}
} // namespace

class PopupMenuTest : public ToolbarFrameTest
{
protected:
    void SetUp() override
    {
        ToolbarFrameTest::SetUp();
        CKVXPPopupMenu::SetAnimationType(CKVXPPopupMenu::ANIMATION_NONE);
    }
    void TearDown() override
    {
        for (HWND hwnd : m_popups)
        {
            if (::IsWindow(hwnd))
                ::SendMessageW(hwnd, WM_CLOSE, 0, 0);
        }
        CKVXPPopupMenu::SetAnimationType(CKVXPPopupMenu::ANIMATION_SYSTEM);
        ToolbarFrameTest::TearDown();
    }

    CKVXPPopupMenu* Open(CWnd* pParent, CPoint pt, HMENU hMenu, CKVXPToolbarMenuButton* pParentBtn = nullptr,
                         int iDirection = CKVXPPopupMenu::DROP_FREE)
    {
        auto* pPopup = new CKVXPPopupMenu;
        if (pParentBtn != nullptr)
        {
            pPopup->SetParentButton(pParentBtn);
            pParentBtn->m_pPopupMenu = pPopup;
        }
        pPopup->m_iDropDirection = iDirection;
        EXPECT_TRUE(pPopup->CreatePopupWindow(pParent, pt.x, pt.y, hMenu, FALSE, pParentBtn == nullptr));
        m_popups.insert(m_popups.begin(), pPopup->GetSafeHwnd());
        return pPopup;
    }

    // Opens the sub-menu of the first item of pParent at that item's right edge, as its menu button does.
    CKVXPPopupMenu* OpenSubMenu(CKVXPPopupMenu* pParent, HMENU hSub)
    {
        auto* pItem = DYNAMIC_DOWNCAST(CKVXPToolbarMenuButton, pParent->GetMenuItemAt(0));
        EXPECT_NE(pItem, nullptr);
        CRect rectItem = pItem->m_rect;
        pParent->GetMenuBar()->ClientToScreen(rectItem);
        return Open(pParent->GetMenuBar(), CPoint(rectItem.right, rectItem.top), hSub, pItem,
                    CKVXPPopupMenu::DROP_RIGHT);
    }

    std::vector<HWND> m_popups;
};

TEST_F(PopupMenuTest, OpensFromMenuAtPositionClippedToMonitor)
{
    const CRect rectWork = WorkArea(CPoint(0, 0));
    struct Case
    {
        CPoint pt;
        const char* what;
    };
    const Case cases[] = {
        {CPoint(rectWork.left + 100, rectWork.top + 80), "inside"},
        {CPoint(rectWork.right + 300, rectWork.top + 80), "right of the monitor"},
        {CPoint(rectWork.left - 300, rectWork.top - 300), "above and left of the monitor"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CKVXPPopupMenu* pPopup = Open(m_pFrame, c.pt, MakeMenu(5));
        ASSERT_NE(pPopup->GetSafeHwnd(), nullptr);
        EXPECT_EQ(pPopup->GetItemCount(), 5);
        EXPECT_EQ(pPopup->GetMenuItemAt(2)->m_nID, 1002u);
        const CRect rect = WindowRect(pPopup);
        EXPECT_TRUE(pPopup->IsWindowVisible());
        EXPECT_GE(rect.left, rectWork.left);
        EXPECT_GE(rect.top, rectWork.top);
        EXPECT_LE(rect.right - pPopup->GetShadowDepth(), rectWork.right);
        EXPECT_LE(rect.bottom - pPopup->GetShadowDepth(), rectWork.bottom);
        if (rectWork.PtInRect(c.pt))
        {
            EXPECT_EQ(rect.TopLeft(), c.pt);
        }
        const HWND hwnd = pPopup->GetSafeHwnd();
        pPopup->SendMessage(WM_CLOSE);
        EXPECT_FALSE(::IsWindow(hwnd));
    }
}

TEST_F(PopupMenuTest, SubMenuNearRightEdgeOpensLeftAndItsChildrenContinueLeft)
{
    const CRect rectWork = WorkArea(CPoint(0, 0));
    HMENU hGrandChild = MakeMenu(3);
    HMENU hChild = MakeMenu(3, 0, hGrandChild);
    CKVXPPopupMenu* pTop = Open(m_pFrame, CPoint(rectWork.left + 10, rectWork.top + 50), MakeMenu(4, 0, hChild));
    // Move the top-level menu against the right edge, where it still fits.
    const CSize sizeTop = pTop->GetFinalSize();
    pTop->m_ptLocation = CPoint(rectWork.right - sizeTop.cx - pTop->GetShadowDepth() - 5, rectWork.top + 50);
    pTop->RecalcLayout();
    EXPECT_FALSE(pTop->IsFlipped());

    CKVXPPopupMenu* pChild = OpenSubMenu(pTop, hChild);
    EXPECT_EQ(pChild->GetParentPopup(), pTop);
    EXPECT_EQ(pChild->GetDropDirection(), CKVXPPopupMenu::DROP_LEFT);
    EXPECT_TRUE(pChild->IsFlipped());
    EXPECT_EQ(WindowRect(pChild).right - pChild->GetShadowDepth(), WindowRect(pTop).left);

    CKVXPPopupMenu* pGrandChild = OpenSubMenu(pChild, hGrandChild);
    EXPECT_EQ(pGrandChild->GetDropDirection(), CKVXPPopupMenu::DROP_LEFT);
    EXPECT_LT(WindowRect(pGrandChild).left, WindowRect(pChild).left);

    // Closing the deepest menu closes the whole chain.
    const HWND hwndTop = pTop->GetSafeHwnd();
    pGrandChild->SendMessage(WM_CLOSE);
    PumpMessages();
    EXPECT_FALSE(::IsWindow(hwndTop));
}

TEST_F(PopupMenuTest, CloseMenuOfSubMenuKeepsItsParentOpen)
{
    HMENU hChild = MakeMenu(2);
    CKVXPPopupMenu* pTop = Open(m_pFrame, CPoint(100, 100), MakeMenu(3, 0, hChild));
    CKVXPPopupMenu* pChild = OpenSubMenu(pTop, hChild);
    auto* pItem = DYNAMIC_DOWNCAST(CKVXPToolbarMenuButton, pTop->GetMenuItemAt(0));
    ASSERT_EQ(pItem->m_pPopupMenu, pChild);
    const HWND hwndChild = pChild->GetSafeHwnd();
    pChild->CloseMenu(FALSE);
    EXPECT_FALSE(::IsWindow(hwndChild));
    EXPECT_EQ(CWnd::FromHandlePermanent(hwndChild), nullptr);
    EXPECT_EQ(pItem->m_pPopupMenu, nullptr);
    EXPECT_TRUE(::IsWindow(pTop->GetSafeHwnd()));
}

TEST_F(PopupMenuTest, ChosenCommandIsPostedToTheMessageWindow)
{
    CCommandRecorder recorder;
    ASSERT_TRUE(recorder.Create());
    CKVXPPopupMenu* pPopup = Open(&recorder, CPoint(100, 100), MakeMenu(2));
    const std::vector<std::pair<UINT, UINT>> cases = {
        {WM_COMMAND, 1000}, {WM_COMMAND, 0xEFFF}, {WM_SYSCOMMAND, 0xF000},
        {WM_SYSCOMMAND, 0xF1EF}, {WM_COMMAND, 0xF1F0},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(pPopup->PostCommand(c.second));
    PumpMessages();
    EXPECT_EQ(recorder.m_received, cases);

    pPopup->SetMessageWnd(nullptr);
    EXPECT_FALSE(pPopup->PostCommand(1000));
    pPopup->SendMessage(WM_CLOSE);
    recorder.DestroyWindow();
}

TEST_F(PopupMenuTest, TrackedPopupIsCurrentUntilItsWindowIsGone)
{
    auto* pPopup = new CKVXPPopupMenu;
    pPopup->SetTracked(TRUE);
    ASSERT_TRUE(pPopup->CreatePopupWindow(m_pFrame, 120, 120, MakeMenu(2), FALSE, TRUE));
    EXPECT_EQ(CKVXPPopupMenu::GetCurrentPopup(), pPopup);
    EXPECT_EQ(pPopup->SendMessage(WM_MOUSEACTIVATE), MA_NOACTIVATE);
    pPopup->SendMessage(WM_CLOSE);
    EXPECT_EQ(CKVXPPopupMenu::GetCurrentPopup(), nullptr);
}

TEST_F(PopupMenuTest, ToolbarMenuNearTheBottomOpensAbove)
{
    CKVXPToolBar* pBar = AddToolbar(100, {{ID_FILE_NEW, 0, L"New"}});
    auto* pButton = new CKVXPToolbarMenuButton;
    pButton->m_nID = 2000;
    pButton->m_strText = L"Menu";
    pButton->m_bText = TRUE;
    pButton->m_bHorzMenu = TRUE;
    pBar->InsertButtonObject(pButton);
    pBar->AdjustSize();

    const CRect rectWork = WorkArea(CPoint(0, 0));
    m_pFrame->SetWindowPos(nullptr, rectWork.left + 20, rectWork.bottom - 150, 640, 480,
                           SWP_NOZORDER | SWP_NOACTIVATE);
    m_pDockManager->RecalcLayout();
    CRect rectButton = pButton->m_rect;
    pBar->ClientToScreen(rectButton);
    ASSERT_LT(rectButton.bottom, rectWork.bottom);

    CKVXPPopupMenu* pPopup = Open(m_pFrame, CPoint(rectButton.left, rectButton.bottom), MakeMenu(12), pButton,
                                  CKVXPPopupMenu::DROP_BELOW);
    pPopup->SetMessageWnd(m_pFrame);
    const CRect rect = WindowRect(pPopup);
    EXPECT_EQ(pPopup->GetDropDirection(), CKVXPPopupMenu::DROP_ABOVE);
    EXPECT_EQ(rect.top + pPopup->GetFinalSize().cy, rectButton.top);
    EXPECT_FALSE(pPopup->IsScrollable());

    const HWND hwnd = pPopup->GetSafeHwnd();
    pPopup->SendMessage(WM_CLOSE);
    EXPECT_FALSE(::IsWindow(hwnd));
    EXPECT_EQ(pButton->m_pPopupMenu, nullptr);
}

TEST_F(PopupMenuTest, MenuTallerThanTheWorkAreaScrolls)
{
    const CRect rectWork = WorkArea(CPoint(0, 0));
    CKVXPPopupMenu* pPopup = Open(m_pFrame, CPoint(rectWork.left + 50, rectWork.top + 20), MakeMenu(150));
    EXPECT_TRUE(pPopup->IsScrollable());
    const CRect rect = WindowRect(pPopup);
    EXPECT_LE(rect.bottom - pPopup->GetShadowDepth(), rectWork.bottom);
    EXPECT_TRUE(pPopup->GetScrollUpRect().IsRectEmpty());
    const CRect rectDown = pPopup->GetScrollDownRect();
    ASSERT_FALSE(rectDown.IsRectEmpty());

    // Resting on the down button scrolls one row per tick of the 80 ms timer; the up button then appears.
    CPoint ptDown = rectDown.CenterPoint();
    CPoint ptScreen = ptDown;
    pPopup->ClientToScreen(&ptScreen);
    ASSERT_TRUE(SetCursorPosAndWait(ptScreen.x, ptScreen.y));
    pPopup->SendMessage(WM_MOUSEMOVE, 0, PointParam(ptDown));
    EXPECT_EQ(pPopup->GetHeldScrollDirection(), 1);
    pPopup->SendMessage(WM_TIMER, CKVXPPopupMenu::kScrollTimerId);
    pPopup->SendMessage(WM_TIMER, CKVXPPopupMenu::kScrollTimerId);
    EXPECT_EQ(pPopup->GetMenuBar()->m_iFirstVisibleRow, 2);
    EXPECT_FALSE(pPopup->GetScrollUpRect().IsRectEmpty());

    // Leaving the button stops the scrolling.
    SetCursorPosAndWait(rectWork.left, rectWork.top);
    pPopup->SendMessage(WM_TIMER, CKVXPPopupMenu::kScrollTimerId);
    EXPECT_EQ(pPopup->GetHeldScrollDirection(), 0);
    EXPECT_EQ(pPopup->GetMenuBar()->m_iFirstVisibleRow, 2);
}

TEST_F(PopupMenuTest, ColorDepthDecidesFadeAndShadow)
{
    struct Case
    {
        int nBits;
        BOOL bFade;
        BOOL bShadow;
    };
    const Case cases[] = {{32, TRUE, TRUE}, {16, TRUE, TRUE}, {8, FALSE, FALSE}};
    const int nDepth = CKVXPVisualManager::GetCurrent()->m_nMenuShadowDepth;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.nBits);
        CKeep keepBits(GetGlobalData()->m_nBitsPerPixel, c.nBits);
        CKeep keepRemote(GetGlobalData()->m_bRemoteSession, FALSE);
        CKVXPPopupMenu::SetAnimationType(CKVXPPopupMenu::ANIMATION_FADE);
        EXPECT_EQ(CKVXPPopupMenu::GetAnimationType(), c.bFade ? CKVXPPopupMenu::ANIMATION_FADE : 0);
        CKVXPPopupMenu* pPopup = Open(m_pFrame, CPoint(100, 100), MakeMenu(3));
        EXPECT_EQ(pPopup->IsAnimationFinished(), !c.bFade);
        EXPECT_EQ(pPopup->GetShadowDepth(), c.bShadow ? nDepth : 0);
        const CSize sizeFinal = pPopup->GetFinalSize();
        EXPECT_EQ(WindowRect(pPopup).Size(), sizeFinal + CSize(pPopup->GetShadowDepth(), pPopup->GetShadowDepth()));
        pPopup->SendMessage(WM_CLOSE);
    }
}

TEST_F(PopupMenuTest, FadeEndsOnTheEleventhTick)
{
    CKeep keepBits(GetGlobalData()->m_nBitsPerPixel, 32);
    CKeep keepRemote(GetGlobalData()->m_bRemoteSession, FALSE);
    CKVXPPopupMenu::SetAnimationType(CKVXPPopupMenu::ANIMATION_FADE);
    CKVXPPopupMenu* pPopup = Open(m_pFrame, CPoint(100, 100), MakeMenu(3));
    EXPECT_FALSE(pPopup->GetMenuBar()->IsWindowVisible());
    for (int i = 1; i <= 10; ++i)
    {
        pPopup->SendMessage(WM_TIMER, CKVXPPopupMenu::kAnimationTimerId);
        EXPECT_FALSE(pPopup->IsAnimationFinished()) << i;
    }
    EXPECT_EQ(pPopup->GetFadePercent(), 100);
    pPopup->SendMessage(WM_TIMER, CKVXPPopupMenu::kAnimationTimerId);
    EXPECT_TRUE(pPopup->IsAnimationFinished());
    EXPECT_TRUE(pPopup->GetMenuBar()->IsWindowVisible());
}

TEST_F(PopupMenuTest, SlideAndUnfoldGrowToTheFinalSize)
{
    CKeep keepBits(GetGlobalData()->m_nBitsPerPixel, 32);
    for (int nType : {CKVXPPopupMenu::ANIMATION_SLIDE, CKVXPPopupMenu::ANIMATION_UNFOLD})
    {
        SCOPED_TRACE(nType);
        CKVXPPopupMenu::SetAnimationType(nType);
        CKVXPPopupMenu* pPopup = Open(m_pFrame, CPoint(100, 100), MakeMenu(6));
        const int nRow = pPopup->GetMenuBar()->GetRowHeight();
        EXPECT_EQ(pPopup->GetAnimationSize().cy, nRow);
        int nLast = pPopup->GetAnimationSize().cy;
        for (int i = 0; i < 50 && !pPopup->IsAnimationFinished(); ++i)
        {
            pPopup->SendMessage(WM_TIMER, CKVXPPopupMenu::kAnimationTimerId);
            EXPECT_GT(pPopup->GetAnimationSize().cy, nLast);
            nLast = pPopup->GetAnimationSize().cy;
        }
        EXPECT_TRUE(pPopup->IsAnimationFinished());
        const int nShadow = pPopup->GetShadowDepth();
        EXPECT_EQ(pPopup->GetAnimationSize(), pPopup->GetFinalSize() + CSize(nShadow, nShadow));
        pPopup->SendMessage(WM_CLOSE);
    }
}

TEST_F(PopupMenuTest, FrameIsDrawnByTheVisualManager)
{
    CKeep keepBits(GetGlobalData()->m_nBitsPerPixel, 8);
    CKVXPPopupMenu* pPopup = Open(m_pFrame, CPoint(100, 100), MakeMenu(3));
    CRect rectClient;
    pPopup->GetClientRect(rectClient);
    CTestSurface surface(rectClient.Width(), rectClient.Height(), RGB(1, 2, 3));
    pPopup->DrawMenuWindow(&surface.m_dc);
    CKVXPGlobalData* pData = GetGlobalData();
    EXPECT_EQ(surface.Pixel(0, 0), pData->m_clrBarLight);
    EXPECT_EQ(surface.Pixel(rectClient.right - 1, rectClient.bottom - 1), pData->m_clrBarDkShadow);
    EXPECT_EQ(surface.Pixel(rectClient.Width() / 2, rectClient.Height() / 2), RGB(1, 2, 3));
}

TEST_F(PopupMenuTest, TheShadowIsBlendedOverWhatLiesBehindThePopup)
{
    // A red window under the popup: its shadow darkens the red a little; it never paints a dark or grey band
    // taken from the popup's own unpainted window.
    CWnd back;
    CBrush brushRed(RGB(255, 0, 0));
    LPCTSTR lpszClass = AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW), brushRed);
    ASSERT_TRUE(back.CreateEx(0, lpszClass, L"Red", WS_POPUP | WS_VISIBLE, CRect(80, 80, 480, 400), nullptr, 0));
    back.UpdateWindow();
    PumpMessages();

    // Unfolding, as menus do by default: the window shows before its first full paint.
    CKVXPPopupMenu::SetAnimationType(CKVXPPopupMenu::ANIMATION_UNFOLD);
    CKVXPPopupMenu* pPopup = Open(&back, CPoint(120, 120), MakeMenu(3));
    for (int i = 0; i < 40 && !pPopup->IsIdle(); ++i)
    {
        ::Sleep(20);
        PumpMessages();
    }
    pPopup->UpdateWindow();
    PumpMessages();
    ASSERT_GT(pPopup->GetShadowDepth(), 0);

    CRect rect;
    pPopup->GetWindowRect(rect);
    CClientDC dcScreen(nullptr);
    for (const CPoint pt : {CPoint(rect.right - 2, rect.CenterPoint().y), CPoint(rect.CenterPoint().x, rect.bottom - 2),
                            CPoint(rect.right - 3, rect.bottom - 3)})
    {
        const COLORREF clr = dcScreen.GetPixel(pt);
        SCOPED_TRACE(testing::Message() << pt.x << "," << pt.y << " " << std::hex << clr);
        EXPECT_GT(GetRValue(clr), 100);
        EXPECT_GT(GetRValue(clr), GetGValue(clr) + 60);
        EXPECT_GT(GetRValue(clr), GetBValue(clr) + 60);
    }
    pPopup->SendMessage(WM_CLOSE);
    back.DestroyWindow();
}

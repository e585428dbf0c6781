// Popup menus answering keys, MSAA queries and the search highlight, opened for real from HMENUs.
#include "tests/toolbars/ToolbarTestSupport.h"

#include "frames/FrameWnd.h"
#include "tests/TestSupport.h"
#include "toolbars/PopupMenu.h"
#include "toolbars/TearOffManager.h"
#include "toolbars/ToolbarMenuButton.h"

namespace
{
class CCommandSink : public CWnd
{
public:
    BOOL Create()
    {
        return CreateEx(0, AfxRegisterWndClass(0), L"sink", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0);
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_COMMAND)
        {
            m_commands.push_back(LOWORD(wParam));
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
    std::vector<UINT> m_commands;
};

// "&Alpha" 1000, "&Beta" 1001, "&Gamma" 1002.
HMENU MakeKeyboardMenu()
{
    HMENU hMenu = ::CreatePopupMenu();
    ::AppendMenuW(hMenu, MF_STRING, 1000, L"&Alpha");
    ::AppendMenuW(hMenu, MF_STRING, 1001, L"&Beta");
    ::AppendMenuW(hMenu, MF_STRING, 1002, L"&Gamma");
    return hMenu;
}
} // namespace

class PopupMenuKeyboardTest : public ToolbarFrameTest
{
protected:
    void SetUp() override
    {
        ToolbarFrameTest::SetUp();
        CKVXPPopupMenu::SetAnimationType(CKVXPPopupMenu::ANIMATION_NONE);
        ASSERT_TRUE(m_sink.Create());
    }
    void TearDown() override
    {
        if (::IsWindow(m_hwndPopup))
            ::SendMessageW(m_hwndPopup, WM_CLOSE, 0, 0);
        m_sink.DestroyWindow();
        CKVXPPopupMenu::SetAnimationType(CKVXPPopupMenu::ANIMATION_SYSTEM);
        ToolbarFrameTest::TearDown();
    }
    CKVXPPopupMenu* Open(HMENU hMenu)
    {
        auto* pPopup = new CKVXPPopupMenu;
        EXPECT_TRUE(pPopup->CreatePopupWindow(&m_sink, 100, 100, hMenu, FALSE, TRUE));
        m_hwndPopup = pPopup->GetSafeHwnd();
        return pPopup;
    }
    CCommandSink m_sink;
    HWND m_hwndPopup = nullptr;
};

TEST_F(PopupMenuKeyboardTest, ArrowsMoveTheHighlightAndEnterRunsIt)
{
    CKVXPPopupMenu* pPopup = Open(MakeKeyboardMenu());
    CKVXPPopupMenuBar* pBar = pPopup->GetMenuBar();
    struct Step
    {
        UINT nKey;
        int iHot;
    };
    const Step steps[] = {{VK_HOME, 0}, {VK_DOWN, 1}, {VK_DOWN, 2}, {VK_DOWN, 0}, {VK_UP, 2}, {VK_END, 2},
                          {VK_UP, 1}};
    for (const Step& s : steps)
    {
        pPopup->SendMessage(WM_KEYDOWN, s.nKey);
        EXPECT_EQ(pBar->m_iHot, s.iHot) << "key " << s.nKey;
    }
    pPopup->SendMessage(WM_KEYDOWN, VK_RETURN);
    PumpMessages();
    EXPECT_EQ(m_sink.m_commands, std::vector<UINT>{1001});
}

TEST_F(PopupMenuKeyboardTest, MnemonicRunsItsCommand)
{
    CKVXPPopupMenu* pPopup = Open(MakeKeyboardMenu());
    pPopup->SendMessage(WM_KEYDOWN, 'G');
    PumpMessages();
    EXPECT_EQ(m_sink.m_commands, std::vector<UINT>{1002});
}

TEST_F(PopupMenuKeyboardTest, EscapeClosesTheMenuWithoutACommand)
{
    CKVXPPopupMenu* pPopup = Open(MakeKeyboardMenu());
    pPopup->SendMessage(WM_KEYDOWN, VK_ESCAPE);
    EXPECT_FALSE(::IsWindow(m_hwndPopup));
    PumpMessages();
    EXPECT_TRUE(m_sink.m_commands.empty());
}

TEST_F(PopupMenuKeyboardTest, RightArrowOpensSubMenuAndLeftClosesIt)
{
    HMENU hSub = ::CreatePopupMenu();
    ::AppendMenuW(hSub, MF_STRING, 2000, L"Inner");
    HMENU hMenu = ::CreatePopupMenu();
    ::AppendMenuW(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(hSub), L"&More");
    ::AppendMenuW(hMenu, MF_STRING, 1000, L"&Alpha");
    CKVXPPopupMenu* pPopup = Open(hMenu);
    pPopup->SendMessage(WM_KEYDOWN, VK_HOME);
    pPopup->SendMessage(WM_KEYDOWN, VK_RIGHT);
    auto* pItem = DYNAMIC_DOWNCAST(CKVXPToolbarMenuButton, pPopup->GetMenuItemAt(0));
    ASSERT_NE(pItem, nullptr);
    CKVXPPopupMenu* pSub = pItem->GetPopupMenu();
    ASSERT_NE(pSub, nullptr);
    EXPECT_EQ(pSub->GetMenuBar()->m_iHot, 0);
    const HWND hwndSub = pSub->GetSafeHwnd();
    pSub->SendMessage(WM_KEYDOWN, VK_LEFT);
    PumpMessages();
    EXPECT_FALSE(::IsWindow(hwndSub));
    EXPECT_TRUE(::IsWindow(m_hwndPopup));
    // The parent's highlight went to the previous item, wrapping round.
    EXPECT_EQ(pPopup->GetMenuBar()->m_iHot, 1);
}

TEST_F(PopupMenuKeyboardTest, AnswersMsaaForItself)
{
    CKVXPPopupMenu* pPopup = Open(MakeKeyboardMenu());
    VARIANT varSelf;
    ::VariantInit(&varSelf);
    varSelf.vt = VT_I4;
    varSelf.lVal = CHILDID_SELF;

    BSTR bstrName = nullptr;
    ASSERT_EQ(pPopup->AccGetName(varSelf, &bstrName), S_OK);
    EXPECT_STREQ(bstrName, L"PopupMenu");
    ::SysFreeString(bstrName);

    VARIANT var;
    ASSERT_EQ(pPopup->AccGetRole(varSelf, &var), S_OK);
    EXPECT_EQ(var.lVal, ROLE_SYSTEM_MENUPOPUP);
    ASSERT_EQ(pPopup->AccGetState(varSelf, &var), S_OK);
    EXPECT_EQ(var.lVal, 0x100004);

    long nCount = 0;
    EXPECT_EQ(pPopup->AccGetChildCount(&nCount), S_OK);
    EXPECT_EQ(nCount, 1);
    EXPECT_EQ(pPopup->AccGetParent(nullptr), E_INVALIDARG);

    // Items are the bar's.
    VARIANT varItem = varSelf;
    varItem.lVal = 2;
    ASSERT_EQ(pPopup->AccGetName(varItem, &bstrName), S_OK);
    ASSERT_NE(bstrName, nullptr);
    EXPECT_NE(CString(bstrName).Find(L"Beta"), -1);
    ::SysFreeString(bstrName);
}

TEST_F(PopupMenuKeyboardTest, SearchHighlightPaintsOnlyTheFirstMatchingWord)
{
    CStringArray arWords;
    arWords.Add(L"zzz");
    arWords.Add(L"FILE");
    arWords.Add(L"open");
    CKVXPPopupMenu::SetSearchHighlight(arWords, RGB(255, 0, 0), RGB(0, 0, 255));

    CClientDC dcScreen(nullptr);
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(&dcScreen));
    CBitmap bmp;
    ASSERT_TRUE(bmp.CreateCompatibleBitmap(&dcScreen, 200, 20));
    CBitmap* pOld = dc.SelectObject(&bmp);
    dc.FillSolidRect(0, 0, 200, 20, RGB(255, 255, 255));
    dc.SetBkMode(TRANSPARENT);
    const CString strText = L"Open file file";
    CKVXPPopupMenu::DrawItemText(&dc, strText, CRect(0, 0, 200, 20), DT_SINGLELINE | DT_LEFT | DT_TOP);

    auto reds = [&](int xFrom, int xTo) {
        int n = 0;
        for (int x = xFrom; x < xTo; x++)
            for (int y = 0; y < 20; y++)
                n += dc.GetPixel(x, y) == RGB(255, 0, 0) ? 1 : 0;
        return n;
    };
    const int xFirst = dc.GetTextExtent(L"Open ").cx;
    const int xSecond = dc.GetTextExtent(L"Open file ").cx;
    const int xEnd = dc.GetTextExtent(strText).cx;
    EXPECT_EQ(reds(0, xFirst - 1), 0);
    EXPECT_GT(reds(xFirst + 1, xSecond - 2), 0);
    EXPECT_EQ(reds(xSecond + 1, xEnd), 0);
    dc.SelectObject(pOld);

    CKVXPPopupMenu::SetSearchHighlight(CStringArray(), static_cast<COLORREF>(-1), 0);
}

TEST_F(PopupMenuKeyboardTest, TearOffCaptionBuildsAToolbarOfTheSubMenu)
{
    auto* pManager = new CKVXPTearOffManager(700, 710);
    SetTearOffManager(pManager);

    HMENU hSub = ::CreatePopupMenu();
    ::AppendMenuW(hSub, MF_STRING, 3000, L"Red\tCtrl+R");
    ::AppendMenuW(hSub, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuW(hSub, MF_STRING, 3001, L"Green");
    ::AppendMenuW(hSub, MF_SEPARATOR, 0, nullptr);
    HMENU hMenu = ::CreatePopupMenu();
    ::AppendMenuW(hMenu, MF_POPUP | MF_MENUBARBREAK, reinterpret_cast<UINT_PTR>(hSub), L"&Colors");
    pManager->AssignMenuIds(hMenu);

    CKVXPPopupMenu* pPopup = Open(hMenu);
    auto* pItem = DYNAMIC_DOWNCAST(CKVXPToolbarMenuButton, pPopup->GetMenuItemAt(0));
    ASSERT_NE(pItem, nullptr);
    EXPECT_EQ(pItem->GetTearOffBarId(), 700u);
    EXPECT_EQ(pItem->m_strText, CString(L"&Colors"));
    pPopup->SendMessage(WM_KEYDOWN, VK_HOME);
    pPopup->SendMessage(WM_KEYDOWN, VK_RIGHT);
    CKVXPPopupMenu* pSub = pItem->GetPopupMenu();
    ASSERT_NE(pSub, nullptr);

    // The caption lies on top; pressing it arms the drag and captures the mouse, releasing disarms.
    const CRect rectCaption = pSub->m_rectTearOffCaption;
    ASSERT_FALSE(rectCaption.IsRectEmpty());
    const CPoint ptCaption = rectCaption.CenterPoint();
    pSub->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptCaption.x, ptCaption.y));
    EXPECT_TRUE(pSub->m_bTearOffTracking);
    EXPECT_EQ(::GetCapture(), pSub->GetSafeHwnd());
    pSub->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(ptCaption.x + 1, ptCaption.y));
    EXPECT_TRUE(pSub->m_bTearOffTracking);
    pSub->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(ptCaption.x, ptCaption.y));
    EXPECT_FALSE(pSub->m_bTearOffTracking);
    EXPECT_EQ(::GetCapture(), nullptr);

    CWnd* pWnd = pSub->CreateTearOffBar(m_pFrame, 700, L"Colors");
    auto* pBar = DYNAMIC_DOWNCAST(CKVXPToolBar, pWnd);
    ASSERT_NE(pBar, nullptr);
    EXPECT_EQ(pBar->GetDlgCtrlID(), 700);
    CString strTitle;
    pBar->GetWindowText(strTitle);
    EXPECT_EQ(strTitle, CString(L"Colors"));
    // Red, a separator, Green; the trailing separator is dropped.
    ASSERT_EQ(pBar->GetButtonCount(), 3);
    EXPECT_EQ(pBar->GetButtonAt(0)->m_nID, 3000u);
    EXPECT_TRUE(pBar->GetButtonAt(1)->IsSeparator());
    EXPECT_EQ(pBar->GetButtonAt(2)->m_nID, 3001u);
    EXPECT_NE(pBar->GetBarStyle() & CBRS_SIZE_DYNAMIC, 0u);
    pBar->DestroyWindow();
    delete pBar;

    ::SendMessageW(m_hwndPopup, WM_CLOSE, 0, 0);
    SetTearOffManager(nullptr);
    delete pManager;
}

namespace
{
// The library's frame without a menu resource.
class CTearOffFrame : public CKVXPFrameWnd
{
public:
    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                LPCTSTR /*lpszMenuName*/, DWORD dwExStyle, CCreateContext* pContext) override
    {
        return CKVXPFrameWnd::Create(lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, nullptr, dwExStyle,
                                     pContext);
    }
};
} // namespace

TEST_F(PopupMenuKeyboardTest, DraggingTheCaptionOffFloatsOneBarPerId)
{
    auto* pFrame = new CTearOffFrame;
    ASSERT_TRUE(pFrame->LoadFrame(40100, WS_OVERLAPPEDWINDOW));
    pFrame->EnableDocking(CBRS_ALIGN_ANY);
    const HWND hwndFrame = pFrame->GetSafeHwnd();

    auto* pManager = new CKVXPTearOffManager(700, 710);
    SetTearOffManager(pManager);
    HMENU hSub = ::CreatePopupMenu();
    ::AppendMenuW(hSub, MF_STRING, 3000, L"Red");
    ::AppendMenuW(hSub, MF_STRING, 3001, L"Green");
    HMENU hMenu = ::CreatePopupMenu();
    ::AppendMenuW(hMenu, MF_POPUP | MF_MENUBARBREAK, reinterpret_cast<UINT_PTR>(hSub), L"&Colors");
    pManager->AssignMenuIds(hMenu);

    auto* pPopup = new CKVXPPopupMenu;
    ASSERT_TRUE(pPopup->CreatePopupWindow(pFrame, 100, 100, hMenu, FALSE, TRUE));
    const HWND hwndPopup = pPopup->GetSafeHwnd();
    pPopup->SendMessage(WM_KEYDOWN, VK_HOME);
    pPopup->SendMessage(WM_KEYDOWN, VK_RIGHT);
    auto* pItem = DYNAMIC_DOWNCAST(CKVXPToolbarMenuButton, pPopup->GetMenuItemAt(0));
    ASSERT_NE(pItem, nullptr);
    CKVXPPopupMenu* pSub = pItem->GetPopupMenu();
    ASSERT_NE(pSub, nullptr);

    const CRect rectCaption = pSub->m_rectTearOffCaption;
    const CPoint ptIn = rectCaption.CenterPoint();
    const CPoint ptOut(ptIn.x, rectCaption.bottom + 40);
    for (int nDrag = 0; nDrag < 2; ++nDrag)
    {
        SCOPED_TRACE(nDrag);
        EXPECT_TRUE(pSub->TearOff(ptOut));
        const CObList& lstBars = pFrame->GetHelper().GetTearOffBars();
        ASSERT_EQ(lstBars.GetCount(), 1);
        auto* pBar = DYNAMIC_DOWNCAST(CKVXPToolBar, lstBars.GetHead());
        ASSERT_NE(pBar, nullptr);
        EXPECT_EQ(pBar->GetDlgCtrlID(), 700);
        EXPECT_EQ(pBar->GetButtonCount(), 2);
        EXPECT_TRUE(pBar->IsWindowVisible());
        EXPECT_NE(pBar->GetParentMiniFrame(TRUE), nullptr);
    }

    if (::IsWindow(hwndPopup))
        ::SendMessageW(hwndPopup, WM_CLOSE, 0, 0);
    if (::IsWindow(hwndFrame))
        ::DestroyWindow(hwndFrame);
    PumpMessages();
    SetTearOffManager(nullptr);
    delete pManager;
}

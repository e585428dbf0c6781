// The menu bar in the frame caption (icon, title, caption buttons and the caption's mouse behaviour) and the
// buttons a menu bar shows for a maximized MDI child.
#include "mfc/mfc.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/Accessibility.h"
#include "core/GlobalData.h"
#include "core/Utilities.h"
#include "frames/CaptionButton.h"
#include "frames/FrameWnd.h"
#include "tests/TestSupport.h"
#include "themes/VisualManager.h"
#include "toolbars/FrameMenuBar.h"
#include "toolbars/ToolbarMenuButtonsButton.h"
#include "toolbars/ToolbarSystemMenuButton.h"

namespace
{
constexpr UINT kFrameCmdNew = 40201;
constexpr UINT kFrameCmdOpen = 40202;
constexpr UINT kCmdCopy = 40203;

// A two-entry menu: File (New, Open) and Edit (Copy).
HMENU MakeMenu()
{
    HMENU hFile = ::CreatePopupMenu();
    ::AppendMenuW(hFile, MF_STRING, kFrameCmdNew, L"&New");
    ::AppendMenuW(hFile, MF_STRING, kFrameCmdOpen, L"&Open");
    HMENU hEdit = ::CreatePopupMenu();
    ::AppendMenuW(hEdit, MF_STRING, kCmdCopy, L"&Copy");
    HMENU hMenu = ::CreateMenu();
    ::AppendMenuW(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(hFile), L"&File");
    ::AppendMenuW(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(hEdit), L"&Edit");
    return hMenu;
}

// A 16x16 icon of one colour.
HICON MakeSolidIcon(COLORREF clr)
{
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(bmi.bmiHeader);
    bmi.bmiHeader.biWidth = 16;
    bmi.bmiHeader.biHeight = 16;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    void* pBits = nullptr;
    HBITMAP hColor = ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
    auto* pPixels = static_cast<DWORD*>(pBits);
    for (int i = 0; i < 16 * 16; i++)
        pPixels[i] = 0xFF000000 | (GetRValue(clr) << 16) | (GetGValue(clr) << 8) | GetBValue(clr);
    HBITMAP hMask = ::CreateBitmap(16, 16, 1, 1, nullptr);
    ICONINFO info = {TRUE, 0, 0, hMask, hColor};
    HICON hIcon = ::CreateIconIndirect(&info);
    ::DeleteObject(hColor);
    ::DeleteObject(hMask);
    return hIcon;
}

LPARAM PointParam(CPoint point)
{
    return MAKELPARAM(point.x, point.y);
}

// A library frame that records the system commands and the caption clicks it is handed, without acting on them.
class CCaptionTestFrame : public CKVXPFrameWnd
{
public:
    struct Record
    {
        UINT nMessage;
        WPARAM wParam;
    };

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_SYSCOMMAND || message == WM_NCLBUTTONDOWN || message == WM_NCLBUTTONDBLCLK)
        {
            m_records.push_back({message, message == WM_SYSCOMMAND ? (wParam & 0xFFF0) : wParam});
            return 0;
        }
        return CKVXPFrameWnd::WindowProc(message, wParam, lParam);
    }

    std::vector<Record> m_records;
};

class FrameMenuBarTest : public testing::Test
{
protected:
    void TearDown() override
    {
        DestroyAll();
        PumpPendingMessages();
    }

    void DestroyAll()
    {
        if (m_pBar != nullptr && m_pBar->GetSafeHwnd() != nullptr)
            m_pBar->DestroyWindow();
        m_pBar.reset();
        // Frames delete themselves with their window.
        if (m_pFrame != nullptr && ::IsWindow(m_pFrame->GetSafeHwnd()))
            m_pFrame->DestroyWindow();
        m_pFrame = nullptr;
        if (m_hIcon != nullptr)
            ::DestroyIcon(m_hIcon);
        m_hIcon = nullptr;
    }

    // A frame of the style with the test menu and a frame menu bar of the title, laid out across the frame.
    void MakeFrame(DWORD dwStyle, LPCWSTR lpszTitle = L"Quillmere", int cx = 640)
    {
        m_pFrame = new CCaptionTestFrame;
        ASSERT_TRUE(m_pFrame->Create(nullptr, L"Frame", dwStyle, CRect(20, 20, 20 + cx, 420)));
        ::SetMenu(m_pFrame->GetSafeHwnd(), MakeMenu());
        m_hIcon = MakeSolidIcon(RGB(0, 160, 0));
        m_pFrame->SendMessageW(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_hIcon));
        m_pFrame->ShowWindow(SW_SHOWNA);

        m_pBar = std::make_unique<CKVXPFrameMenuBar>();
        m_pBar->SetTitle(lpszTitle);
        ASSERT_TRUE(m_pBar->CreateToolbar(m_pFrame));
        LayOut();
    }

    void LayOut()
    {
        CRect rectClient;
        m_pFrame->GetClientRect(rectClient);
        m_pBar->SetWindowPos(nullptr, 0, 0, rectClient.Width(), 32, SWP_NOZORDER | SWP_NOACTIVATE);
        m_pBar->LayoutButtons();
    }

    std::vector<int> CaptionKinds() const
    {
        std::vector<int> kinds;
        for (POSITION pos = m_pBar->GetCaptionButtons().GetHeadPosition(); pos != nullptr;)
            kinds.push_back(static_cast<CKVXPCaptionButton*>(m_pBar->GetCaptionButtons().GetNext(pos))->m_nHit);
        return kinds;
    }

    CRect CaptionRect(int nKind) const
    {
        for (POSITION pos = m_pBar->GetCaptionButtons().GetHeadPosition(); pos != nullptr;)
        {
            auto* pButton = static_cast<CKVXPCaptionButton*>(m_pBar->GetCaptionButtons().GetNext(pos));
            if (pButton->m_nHit == nKind)
                return pButton->GetRect();
        }
        return CRect(0, 0, 0, 0);
    }

    void Click(CPoint point)
    {
        m_pBar->SendMessageW(WM_LBUTTONDOWN, MK_LBUTTON, PointParam(point));
        m_pBar->SendMessageW(WM_LBUTTONUP, 0, PointParam(point));
        PumpPendingMessages();
    }

    // A point of the bar's client area right of every entry and left of the title and the caption buttons.
    CPoint EmptyPoint() const
    {
        CKVXPToolbarButton* pLast = m_pBar->GetButtonAt(m_pBar->GetButtonCount() - 1);
        return CPoint(pLast->m_rect.right + 4, pLast->m_rect.CenterPoint().y);
    }

    CCaptionTestFrame* m_pFrame = nullptr;
    std::unique_ptr<CKVXPFrameMenuBar> m_pBar;
    HICON m_hIcon = nullptr;
};
} // namespace

TEST_F(FrameMenuBarTest, TakesOverTheCaptionAndTheWindowsMenu)
{
    MakeFrame(WS_OVERLAPPEDWINDOW);

    WCHAR szClass[64] = {};
    ::GetClassNameW(m_pBar->GetSafeHwnd(), szClass, 64);
    // The global data registers the class under the name with its style suffix.
    EXPECT_EQ(CString(szClass).Find(L"KVXPFrameMenuBar"), 0) << szClass;
    EXPECT_EQ(::GetMenu(m_pFrame->GetSafeHwnd()), nullptr);
    EXPECT_NE(m_pBar->GetDefaultMenu(), nullptr);
    EXPECT_EQ(m_pFrame->GetStyle() & WS_CAPTION, 0u);
    EXPECT_TRUE(m_pBar->IsInCaption());
    ASSERT_GE(m_pBar->GetButtonCount(), 2);
    EXPECT_EQ(m_pBar->GetButtonAt(0)->m_strText, L"&File");

    // The entries start after the caption icon and end before the caption buttons.
    const CSize sizeIcon = m_pBar->GetCaptionIconSize();
    EXPECT_EQ(sizeIcon, CSize(GetUtilities()->ScaleByDpi(20, m_pBar.get()), GetUtilities()->ScaleByDpi(20, m_pBar.get())));
    EXPECT_GE(m_pBar->GetButtonAt(0)->m_rect.left, sizeIcon.cx);
    EXPECT_LE(m_pBar->GetButtonAt(1)->m_rect.right, CaptionRect(KVXP_CAPTION_BUTTON_MINIMIZE).left);
}

TEST_F(FrameMenuBarTest, CaptionButtonsFollowTheFrameStyle)
{
    struct Case
    {
        DWORD dwStyle;
        std::vector<int> kinds;
    };
    const Case cases[] = {
        {WS_OVERLAPPEDWINDOW,
         {KVXP_CAPTION_BUTTON_CLOSE, KVXP_CAPTION_BUTTON_MAXIMIZE, KVXP_CAPTION_BUTTON_MINIMIZE}},
        {WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, {KVXP_CAPTION_BUTTON_CLOSE}},
        {WS_OVERLAPPED | WS_CAPTION | WS_THICKFRAME, {}},
    };
    for (const Case& c : cases)
    {
        MakeFrame(c.dwStyle);
        EXPECT_EQ(CaptionKinds(), c.kinds) << std::hex << c.dwStyle;

        // The close button is outermost; the others follow leftwards, edge to edge, at the client top.
        CRect rectClient;
        m_pBar->GetClientRect(rectClient);
        int nRight = rectClient.right;
        for (int nKind : c.kinds)
        {
            const CRect rect = CaptionRect(nKind);
            EXPECT_EQ(rect.right, nRight);
            EXPECT_EQ(rect.top, rectClient.top);
            nRight = rect.left;
        }
        const CSize sizeButtons = m_pBar->GetCaptionButtonsSize();
        EXPECT_EQ(sizeButtons.cx == 0, c.kinds.empty());
        DestroyAll();
    }
}

TEST_F(FrameMenuBarTest, CaptionButtonsPostTheirSystemCommands)
{
    MakeFrame(WS_OVERLAPPEDWINDOW);
    const std::pair<int, UINT> cases[] = {
        {KVXP_CAPTION_BUTTON_CLOSE, SC_CLOSE},
        {KVXP_CAPTION_BUTTON_MAXIMIZE, SC_MAXIMIZE},
        {KVXP_CAPTION_BUTTON_MINIMIZE, SC_MINIMIZE},
    };
    for (const auto& [nKind, nCommand] : cases)
    {
        m_pFrame->m_records.clear();
        Click(CaptionRect(nKind).CenterPoint());
        ASSERT_EQ(m_pFrame->m_records.size(), 1u) << nKind;
        EXPECT_EQ(m_pFrame->m_records[0].nMessage, static_cast<UINT>(WM_SYSCOMMAND));
        EXPECT_EQ(m_pFrame->m_records[0].wParam, nCommand);
        EXPECT_EQ(::GetCapture(), nullptr);
    }

    // A press released away from the button sends nothing.
    m_pFrame->m_records.clear();
    const CRect rectClose = CaptionRect(KVXP_CAPTION_BUTTON_CLOSE);
    m_pBar->SendMessageW(WM_LBUTTONDOWN, MK_LBUTTON, PointParam(rectClose.CenterPoint()));
    m_pBar->SendMessageW(WM_LBUTTONUP, 0, PointParam(EmptyPoint()));
    PumpPendingMessages();
    EXPECT_TRUE(m_pFrame->m_records.empty());
}

TEST_F(FrameMenuBarTest, ClicksOnEmptyPartsActAsTheCaption)
{
    MakeFrame(WS_OVERLAPPEDWINDOW);
    struct Case
    {
        UINT nMessage;
        CPoint point;
        std::vector<std::pair<UINT, WPARAM>> expected;
    };
    const CPoint ptIcon = m_pBar->GetIconRect().CenterPoint();
    ASSERT_FALSE(m_pBar->GetIconRect().IsRectEmpty());
    const Case cases[] = {
        // Moving the frame by its empty part, maximizing or restoring it by a double click.
        {WM_LBUTTONDOWN, EmptyPoint(), {{WM_NCLBUTTONDOWN, HTCAPTION}}},
        {WM_LBUTTONDBLCLK, EmptyPoint(), {{WM_NCLBUTTONDBLCLK, HTCAPTION}}},
        // Double-clicking the icon closes the frame; double-clicking a caption button does nothing.
        {WM_LBUTTONDBLCLK, ptIcon, {{WM_SYSCOMMAND, SC_CLOSE}}},
        {WM_LBUTTONDBLCLK, CaptionRect(KVXP_CAPTION_BUTTON_MAXIMIZE).CenterPoint(), {}},
    };
    for (const Case& c : cases)
    {
        m_pFrame->m_records.clear();
        m_pBar->SendMessageW(c.nMessage, MK_LBUTTON, PointParam(c.point));
        PumpPendingMessages();
        std::vector<std::pair<UINT, WPARAM>> got;
        for (const auto& record : m_pFrame->m_records)
            got.emplace_back(record.nMessage, record.wParam);
        EXPECT_EQ(got, c.expected) << c.nMessage << " at " << c.point.x;
    }
    m_pBar->SendMessageW(WM_LBUTTONUP, 0, PointParam(EmptyPoint()));
}

TEST_F(FrameMenuBarTest, FullScreenShowsNoCaptionParts)
{
    MakeFrame(WS_OVERLAPPEDWINDOW);
    ASSERT_FALSE(m_pBar->GetCaptionButtons().IsEmpty());
    EXPECT_NE(m_pBar->GetCaptionTextSize(), CSize(0, 0));

    m_pBar->SetFullScreenMode(TRUE, 0);
    LayOut();
    EXPECT_TRUE(m_pBar->IsFullScreen());
    EXPECT_TRUE(m_pBar->GetCaptionButtons().IsEmpty());
    EXPECT_EQ(m_pBar->GetCaptionIconSize(), CSize(0, 0));
    EXPECT_EQ(m_pBar->GetCaptionTextSize(), CSize(0, 0));
    EXPECT_EQ(m_pBar->GetCaptionButtonsSize(), CSize(0, 0));

    // A press on the empty part no longer moves the frame.
    m_pFrame->m_records.clear();
    Click(EmptyPoint());
    EXPECT_TRUE(m_pFrame->m_records.empty());
}

TEST_F(FrameMenuBarTest, NarrowFrameHidesCaptionButtonsBeforeEntries)
{
    MakeFrame(WS_OVERLAPPEDWINDOW, L"");
    const int nEntriesEnd = m_pBar->GetButtonAt(1)->m_rect.right;
    const int nButtonsWidth = m_pBar->GetCaptionButtonsSize().cx;

    // Just wide enough for the entries and one caption button.
    CRect rectClient;
    m_pBar->GetClientRect(rectClient);
    m_pBar->SetWindowPos(nullptr, 0, 0, nEntriesEnd + nButtonsWidth / 3 + 2, 32, SWP_NOZORDER | SWP_NOACTIVATE);
    m_pBar->LayoutButtons();

    EXPECT_FALSE(CaptionRect(KVXP_CAPTION_BUTTON_CLOSE).IsRectEmpty());
    EXPECT_TRUE(CaptionRect(KVXP_CAPTION_BUTTON_MINIMIZE).IsRectEmpty());
    for (int i = 0; i < 2; i++)
        EXPECT_FALSE(m_pBar->GetButtonAt(i)->m_rect.IsRectEmpty()) << i;
}

TEST_F(FrameMenuBarTest, PaintsIconTitleAndCaptionButtons)
{
    MakeFrame(WS_OVERLAPPEDWINDOW);
    CRect rectClient;
    m_pBar->GetClientRect(rectClient);
    CTestSurface surface(rectClient.Width(), rectClient.Height(), RGB(255, 0, 255));
    m_pBar->FillBarBackground(&surface.m_dc);

    // The frame's icon sits centred in the icon rectangle.
    const CPoint ptIcon = m_pBar->GetIconRect().CenterPoint();
    EXPECT_EQ(surface.Pixel(ptIcon.x, ptIcon.y), RGB(0, 160, 0));

    // The title area is filled by the visual manager, inset by 2 pixels at top and bottom.
    const CRect rectText = m_pBar->GetCaptionTextRect();
    ASSERT_FALSE(rectText.IsRectEmpty());
    CTestSurface fill(4, 12, RGB(255, 0, 255));
    const COLORREF clrText =
        CKVXPVisualManager::GetCurrent()->FillFrameMenuBar(&fill.m_dc, m_pBar.get(), CRect(0, 0, 4, 12));
    EXPECT_EQ(clrText, GetGlobalData()->m_clrBarText);
    EXPECT_EQ(fill.Pixel(1, 1), RGB(255, 0, 255));
    const COLORREF clrFill = fill.Pixel(1, 5);
    EXPECT_NE(clrFill, RGB(255, 0, 255));
    EXPECT_EQ(surface.Pixel(rectText.left + 1, rectText.CenterPoint().y), clrFill);

    // Each caption button is drawn over its rectangle.
    const CRect rectClose = CaptionRect(KVXP_CAPTION_BUTTON_CLOSE);
    EXPECT_EQ(surface.Count(rectClose, RGB(255, 0, 255)), 0);
}

TEST_F(FrameMenuBarTest, RedrawLockSuspendsOnlyVisibleWindows)
{
    MakeFrame(WS_OVERLAPPEDWINDOW);
    {
        CKVXPRedrawLock lock(m_pBar.get());
        EXPECT_TRUE(lock.IsLocked());
        // WM_SETREDRAW FALSE takes the visible bit away until drawing is allowed again.
        EXPECT_FALSE(::IsWindowVisible(m_pBar->GetSafeHwnd()));
    }
    EXPECT_TRUE(::IsWindowVisible(m_pBar->GetSafeHwnd()));

    m_pBar->ShowWindow(SW_HIDE);
    CKVXPRedrawLock hidden(m_pBar.get());
    EXPECT_FALSE(hidden.IsLocked());
    hidden.Unlock(TRUE);
    EXPECT_FALSE(::IsWindowVisible(m_pBar->GetSafeHwnd()));
}

TEST_F(FrameMenuBarTest, CreationNeedsALibraryFrame)
{
    auto* pPlain = new CFrameWnd;
    ASSERT_TRUE(pPlain->Create(nullptr, L"Plain", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200)));
    CKVXPFrameMenuBar bar;
    EXPECT_FALSE(bar.CreateToolbar(pPlain));
    EXPECT_EQ(bar.GetSafeHwnd(), nullptr);
    pPlain->DestroyWindow();
}

// ---------------------------------------------------------------------------------------------------------------
// MDI child buttons

namespace
{
// A document window that records the system commands it is sent.
class CRecordingChild : public CMDIChildWnd
{
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_SYSCOMMAND && m_bRecord)
        {
            m_commands.push_back(static_cast<UINT>(wParam & 0xFFF0));
            return 0;
        }
        return CMDIChildWnd::WindowProc(message, wParam, lParam);
    }
    BOOL m_bRecord = TRUE;
    std::vector<UINT> m_commands;
};

class MdiChildButtonsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_pFrame = new CMDIFrameWnd;
        ASSERT_TRUE(m_pFrame->Create(nullptr, L"Documents", WS_OVERLAPPEDWINDOW, CRect(0, 0, 700, 500)));
        m_pBar = std::make_unique<CKVXPMenuBar>();
        ASSERT_TRUE(m_pBar->CreateToolbar(m_pFrame));
        m_hMenu = MakeMenu();
        m_pBar->CreateFromMenu(m_hMenu, TRUE, TRUE);
        m_pBar->SetWindowPos(nullptr, 0, 0, 680, 30, SWP_NOZORDER | SWP_NOACTIVATE);
    }

    void TearDown() override
    {
        if (m_pBar->GetSafeHwnd() != nullptr)
            m_pBar->DestroyWindow();
        m_pBar.reset();
        // Frames and children delete themselves with their windows.
        if (::IsWindow(m_pFrame->GetSafeHwnd()))
            m_pFrame->DestroyWindow();
        if (m_hMenu != nullptr && ::IsMenu(m_hMenu))
            ::DestroyMenu(m_hMenu);
        PumpPendingMessages();
    }

    CRecordingChild* AddChild(DWORD dwStyle)
    {
        auto* pChild = new CRecordingChild;
        if (!pChild->Create(nullptr, L"Doc", WS_CHILD | WS_VISIBLE | dwStyle, CRect(10, 10, 300, 200), m_pFrame))
            return nullptr;
        return pChild;
    }

    // The class name of each item, with the system command of the window buttons.
    std::vector<CString> Items() const
    {
        std::vector<CString> items;
        for (int i = 0; i < m_pBar->GetButtonCount(); i++)
        {
            CKVXPToolbarButton* pButton = m_pBar->GetButtonAt(i);
            if (auto* pWindowButton = DYNAMIC_DOWNCAST(CKVXPToolbarMenuButtonsButton, pButton))
            {
                CString str;
                str.Format(L"%X", pWindowButton->GetSystemCommand());
                items.push_back(str);
            }
            else if (DYNAMIC_DOWNCAST(CKVXPToolbarSystemMenuButton, pButton) != nullptr)
                items.push_back(L"sys");
            else
                items.push_back(pButton->m_strText);
        }
        return items;
    }

    CMDIFrameWnd* m_pFrame = nullptr;
    std::unique_ptr<CKVXPMenuBar> m_pBar;
    HMENU m_hMenu = nullptr;
};
} // namespace

TEST_F(MdiChildButtonsTest, MaximizedChildAddsButtonsByItsStyles)
{
    struct Case
    {
        DWORD dwStyle;
        std::vector<CString> items;
    };
    const Case cases[] = {
        {WS_OVERLAPPEDWINDOW, {L"sys", L"&File", L"&Edit", L"F020", L"F120", L"F060"}},
        {WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, {L"sys", L"&File", L"&Edit", L"F060"}},
        // Without a system menu nothing is added, though the bar is in maximized mode.
        {WS_CAPTION | WS_THICKFRAME, {L"&File", L"&Edit"}},
    };
    for (const Case& c : cases)
    {
        CRecordingChild* pChild = AddChild(c.dwStyle);
        ASSERT_NE(pChild, nullptr);
        m_pBar->SetMaximizeMode(TRUE, pChild, TRUE);
        EXPECT_TRUE(m_pBar->IsMaximizeMode());
        EXPECT_EQ(Items(), c.items) << std::hex << c.dwStyle;
        EXPECT_EQ(m_pBar->GetSystemMenuButton() != nullptr, c.items.front() == L"sys");

        // Restoring the child takes every added item away again.
        m_pBar->SetMaximizeMode(FALSE, nullptr, TRUE);
        EXPECT_FALSE(m_pBar->IsMaximizeMode());
        EXPECT_EQ(Items(), (std::vector<CString>{L"&File", L"&Edit"}));
        pChild->m_bRecord = FALSE;
        pChild->MDIDestroy();
    }
}

TEST_F(MdiChildButtonsTest, WindowButtonsSendSystemCommandsToTheActiveChild)
{
    CRecordingChild* pChild = AddChild(WS_OVERLAPPEDWINDOW);
    ASSERT_NE(pChild, nullptr);
    pChild->MDIActivate();
    m_pBar->SetMaximizeMode(TRUE, pChild, TRUE);

    std::vector<UINT> expected;
    for (int i = 0; i < m_pBar->GetButtonCount(); i++)
    {
        if (auto* pButton = DYNAMIC_DOWNCAST(CKVXPToolbarMenuButtonsButton, m_pBar->GetButtonAt(i)))
        {
            EXPECT_TRUE(pButton->SendToActiveChild(m_pBar.get()));
            expected.push_back(pButton->GetSystemCommand());
        }
    }
    EXPECT_EQ(expected, (std::vector<UINT>{SC_MINIMIZE, SC_RESTORE, SC_CLOSE}));
    EXPECT_EQ(pChild->m_commands, expected);

    // Double-clicking the system-menu button closes the child.
    pChild->m_commands.clear();
    m_pBar->GetSystemMenuButton()->HandleDoubleClick(m_pBar.get());
    EXPECT_EQ(pChild->m_commands, (std::vector<UINT>{SC_CLOSE}));

    // Without an MDI frame a window button only beeps.
    CKVXPToolbarMenuButtonsButton loose(SC_CLOSE);
    pChild->m_commands.clear();
    EXPECT_TRUE(loose.SendToActiveChild(nullptr));
    EXPECT_TRUE(pChild->m_commands.empty());
}

TEST_F(MdiChildButtonsTest, GrayedCloseDisablesTheCloseButtonAndTheDoubleClick)
{
    CRecordingChild* pChild = AddChild(WS_OVERLAPPEDWINDOW);
    ASSERT_NE(pChild, nullptr);
    pChild->MDIActivate();
    HMENU hSysMenu = ::GetSystemMenu(pChild->GetSafeHwnd(), FALSE);
    ASSERT_NE(hSysMenu, nullptr);
    ::EnableMenuItem(hSysMenu, SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);

    m_pBar->SetMaximizeMode(TRUE, pChild, TRUE);
    CKVXPToolbarButton* pClose = m_pBar->GetButtonAt(m_pBar->GetButtonCount() - 1);
    ASSERT_NE(DYNAMIC_DOWNCAST(CKVXPToolbarMenuButtonsButton, pClose), nullptr);
    EXPECT_NE(pClose->m_nStyle & TBBS_DISABLED, 0u);
    EXPECT_EQ(m_pBar->GetButtonAt(m_pBar->GetButtonCount() - 2)->m_nStyle & TBBS_DISABLED, 0u);

    m_pBar->GetSystemMenuButton()->HandleDoubleClick(m_pBar.get());
    EXPECT_TRUE(pChild->m_commands.empty());

    // The popup copies the live states of the system menu.
    HMENU hPopup = m_pBar->GetSystemMenuButton()->BuildPopupMenuHandle();
    ASSERT_NE(hPopup, nullptr);
    EXPECT_EQ(::GetMenuItemCount(hPopup), ::GetMenuItemCount(hSysMenu));
    EXPECT_NE(::GetMenuState(hPopup, SC_CLOSE, MF_BYCOMMAND) & MF_GRAYED, 0u);
    EXPECT_EQ(::GetMenuState(hPopup, SC_MINIMIZE, MF_BYCOMMAND) & MF_GRAYED, 0u);
    ::DestroyMenu(hPopup);
}

TEST_F(MdiChildButtonsTest, RestoreMaximizeModeBringsTheButtonsBack)
{
    CRecordingChild* pChild = AddChild(WS_OVERLAPPEDWINDOW);
    ASSERT_NE(pChild, nullptr);
    pChild->MDIActivate();
    m_pBar->SetMaximizeMode(TRUE, pChild, FALSE);
    const std::vector<CString> maximized = Items();

    m_pBar->SetMaximizeMode(FALSE, nullptr, FALSE);
    m_pBar->RestoreMaximizeMode(FALSE);
    EXPECT_TRUE(m_pBar->IsMaximizeMode());
    EXPECT_EQ(Items(), maximized);

    // Already in maximized mode: nothing more is added.
    m_pBar->RestoreMaximizeMode(FALSE);
    EXPECT_EQ(Items(), maximized);
}

TEST_F(MdiChildButtonsTest, SystemMenuButtonShowsTheChildIcon)
{
    HICON hIcon = MakeSolidIcon(RGB(200, 0, 0));
    CRecordingChild* pChild = AddChild(WS_OVERLAPPEDWINDOW);
    ASSERT_NE(pChild, nullptr);
    pChild->SendMessageW(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(hIcon));
    m_pBar->SetMaximizeMode(TRUE, pChild, TRUE);
    ASSERT_NE(m_pBar->GetSystemMenuButton(), nullptr);
    EXPECT_EQ(m_pBar->GetSystemMenuButton()->GetIcon(), hIcon);
    EXPECT_EQ(m_pBar->GetSystemMenuButton()->GetSysMenu(), ::GetSystemMenu(pChild->GetSafeHwnd(), FALSE));
    m_pBar->SetMaximizeMode(FALSE, nullptr, TRUE);
    pChild->SendMessageW(WM_SETICON, ICON_SMALL, 0);
    ::DestroyIcon(hIcon);

    // A child without a small icon of its own (and a class without one) shows the default application icon.
    CKVXPToolbarSystemMenuButton plain(::GetSystemMenu(pChild->GetSafeHwnd(), FALSE), nullptr);
    EXPECT_EQ(plain.GetIcon(), ::LoadIconW(nullptr, IDI_APPLICATION));
    EXPECT_EQ(plain.m_nID, 0u);
    EXPECT_FALSE(plain.IsOrdinaryMenuButton());
    EXPECT_FALSE(plain.CanDrag());
}

TEST(MdiChildButtons, ButtonsSizeAndDraw)
{
    CKVXPToolbarMenuButtonsButton close(SC_CLOSE);
    CTestSurface surface(40, 40, RGB(255, 0, 255));
    const CSize size = close.ComputeButtonSize(&surface.m_dc, CSize(23, 22), TRUE);
    EXPECT_EQ(size, CSize(::GetSystemMetrics(SM_CXMENUSIZE), ::GetSystemMetrics(SM_CYMENUSIZE)));
    EXPECT_FALSE(close.CanDrag());
    EXPECT_FALSE(close.ShowsHighlightBorder());
    close.DrawButton(&surface.m_dc, CRect(0, 0, size.cx, size.cy), nullptr);
    EXPECT_EQ(surface.Count(CRect(0, 0, size.cx, size.cy), RGB(255, 0, 255)), 0);

    // Without an icon the system-menu button shows a red square; its width is that of a menu button.
    CKVXPToolbarSystemMenuButton system;
    EXPECT_EQ(system.ComputeButtonSize(&surface.m_dc, CSize(23, 19), TRUE),
              CSize(::GetSystemMetrics(SM_CXMENUSIZE), 19));
    surface.Fill(RGB(255, 255, 255));
    system.DrawButton(&surface.m_dc, CRect(0, 0, 10, 10), nullptr);
    EXPECT_EQ(surface.Count(CRect(0, 0, 10, 10), RGB(255, 0, 0)), 100);
}

TEST(MdiChildButtons, AccessibleNames)
{
    const std::pair<UINT, LPCWSTR> cases[] = {
        {SC_MINIMIZE, L"Minimize"}, {SC_MAXIMIZE, L"Maximize"}, {SC_RESTORE, L"Restore"}, {SC_CLOSE, L"Close"}};
    for (const auto& [nCommand, lpszName] : cases)
    {
        CKVXPToolbarMenuButtonsButton button(nCommand);
        CKVXPAccessibilityData data;
        ASSERT_TRUE(button.FillAccessibilityInfo(nullptr, data));
        EXPECT_EQ(data.m_strItemName, lpszName);
    }
    CKVXPToolbarSystemMenuButton system;
    CKVXPAccessibilityData data;
    ASSERT_TRUE(system.FillAccessibilityInfo(nullptr, data));
    EXPECT_EQ(data.m_strItemName, L"Document Window");
}

TEST(MdiChildButtons, CopyAndArchiveRoundTrips)
{
    HMENU hMenu = MakeMenu();
    HICON hIcon = ::LoadIconW(nullptr, IDI_WARNING);

    // Copies carry the system command, the icon and the system menu.
    CKVXPToolbarMenuButtonsButton restore(SC_RESTORE);
    restore.m_nStyle |= TBBS_DISABLED;
    CKVXPToolbarMenuButtonsButton restoreCopy;
    restoreCopy.CopyButtonFrom(restore);
    EXPECT_EQ(restoreCopy.GetSystemCommand(), static_cast<UINT>(SC_RESTORE));
    EXPECT_EQ(restoreCopy.m_nStyle, restore.m_nStyle);

    CKVXPToolbarSystemMenuButton system(hMenu, hIcon);
    system.m_strText = L"Doc";
    CKVXPToolbarSystemMenuButton systemCopy;
    systemCopy.CopyButtonFrom(system);
    EXPECT_EQ(systemCopy.GetIcon(), hIcon);
    EXPECT_EQ(systemCopy.GetSysMenu(), hMenu);

    // The system-menu button is stored as an object of its own class; the handles stay with the child.
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar << static_cast<CObject*>(&system);
        restore.Serialize(ar);
    }
    file.SeekToBegin();
    {
        CArchive ar(&file, CArchive::load);
        CObject* pObject = nullptr;
        ar >> pObject;
        std::unique_ptr<CObject> pOwned(pObject);
        auto* pLoaded = DYNAMIC_DOWNCAST(CKVXPToolbarSystemMenuButton, pObject);
        ASSERT_NE(pLoaded, nullptr);
        EXPECT_EQ(pLoaded->m_strText, L"Doc");
        EXPECT_EQ(pLoaded->m_nID, 0u);
        EXPECT_EQ(pLoaded->GetIcon(), nullptr);

        // The window button is not serializable as an object; its state travels through its own Serialize.
        CKVXPToolbarMenuButtonsButton loaded;
        loaded.Serialize(ar);
        EXPECT_EQ(loaded.m_nStyle, restore.m_nStyle);
        EXPECT_EQ(loaded.m_nID, 0u);
    }
    EXPECT_EQ(RUNTIME_CLASS(CKVXPToolbarMenuButtonsButton)->m_wSchema, 0xFFFFu);
    std::unique_ptr<CObject> pCreated(RUNTIME_CLASS(CKVXPToolbarMenuButtonsButton)->CreateObject());
    EXPECT_NE(DYNAMIC_DOWNCAST(CKVXPToolbarMenuButtonsButton, pCreated.get()), nullptr);
    ::DestroyMenu(hMenu);
}

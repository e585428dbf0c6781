// Full-screen mode of the SDI frame: the frame covers its monitor's work area without caption and borders, its
// bars hide, a floating bar offers the way back, and Escape, the command and closing the frame all leave again.
#include "frames/FullScreenImpl.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/Utilities.h"
#include "core/WinApp.h"
#include "core/Workspace.h"
#include "docking/DockBar.h"
#include "docking/DockManager.h"
#include "docking/MiniFrameWnd.h"
#include "frames/FrameWnd.h"
#include "tests/TestSupport.h"
#include "toolbars/ToolBar.h"
#include "toolbars/ToolbarButton.h"

namespace
{
constexpr UINT kCmdFullScreen = 40201;
constexpr UINT kFullScreenResource = 40200;
constexpr LPCWSTR kFullScreenCompanyKey = L"Harrowind\\FullScreenTest";
constexpr LPCWSTR kFullScreenProfile = L"Brackenmoor";
constexpr LPCWSTR kFullScreenProfileKey = L"SOFTWARE\\Harrowind\\FullScreenTest\\Brackenmoor";
constexpr DWORD kFrameStyles = WS_CAPTION | WS_THICKFRAME | WS_SYSMENU;

void ReplaceFullScreenAppString(LPCTSTR& pszField, LPCWSTR lpszValue)
{
    free(const_cast<LPTSTR>(pszField));
    pszField = lpszValue != nullptr ? _wcsdup(lpszValue) : nullptr;
}

class CFullScreenTestApp : public CKVXPWinApp
{
public:
    CFullScreenTestApp()
    {
        ReplaceFullScreenAppString(m_pszRegistryKey, kFullScreenCompanyKey);
        ReplaceFullScreenAppString(m_pszProfileName, kFullScreenProfile);
        SetRegistryBase(L"Workspace");
    }
    int DoMessageBox(LPCTSTR, UINT, UINT) override { return IDOK; }
};

// The application's side of the mode: its command toggles it.
class CFullScreenFrame : public CKVXPFrameWnd
{
public:
    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                LPCTSTR /*lpszMenuName*/, DWORD dwExStyle, CCreateContext* pContext) override
    {
        return CKVXPFrameWnd::Create(lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, nullptr, dwExStyle,
                                     pContext);
    }
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        if (nID == kCmdFullScreen && nCode == static_cast<int>(CN_COMMAND))
        {
            if (pHandlerInfo == nullptr)
            {
                ++m_nToggles;
                ShowFullScreen();
            }
            return TRUE;
        }
        return CKVXPFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }
    int m_nToggles = 0;
};

// Refuses the creation of every toolbar window of the thread while it lives.
class CToolBarCreationBlocker
{
public:
    CToolBarCreationBlocker()
    {
        m_hHook = ::SetWindowsHookExW(WH_CBT, &Hook, nullptr, ::GetCurrentThreadId());
    }
    ~CToolBarCreationBlocker() { ::UnhookWindowsHookEx(m_hHook); }
    CToolBarCreationBlocker(const CToolBarCreationBlocker&) = delete;
    CToolBarCreationBlocker& operator=(const CToolBarCreationBlocker&) = delete;

private:
    static LRESULT CALLBACK Hook(int nCode, WPARAM wParam, LPARAM lParam)
    {
        if (nCode == HCBT_CREATEWND)
        {
            wchar_t szClass[128] = {};
            ::GetClassNameW(reinterpret_cast<HWND>(wParam), szClass, static_cast<int>(std::size(szClass)));
            if (wcsstr(szClass, L"KVXPToolBar") != nullptr)
                return 1;
        }
        return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
    }
    HHOOK m_hHook = nullptr;
};

CRect WindowRectOf(const CWnd* pWnd)
{
    CRect rect;
    ::GetWindowRect(pWnd->GetSafeHwnd(), &rect);
    return rect;
}

class FullScreenTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ::RegDeleteTreeW(HKEY_CURRENT_USER, kFullScreenProfileKey);
        m_pFrame = NewFrame();
        ASSERT_NE(m_pFrame, nullptr);
    }

    void TearDown() override
    {
        for (auto& pBar : m_toolbars)
        {
            if (pBar->GetSafeHwnd() != nullptr)
                pBar->DestroyWindow();
        }
        m_toolbars.clear();
        if (m_pFrame != nullptr && ::IsWindow(m_pFrame->GetSafeHwnd()))
            m_pFrame->DestroyWindow();
        m_pFrame = nullptr;
        ::RegDeleteTreeW(HKEY_CURRENT_USER, kFullScreenProfileKey);
    }

    // Frames delete themselves with their window.
    CFullScreenFrame* NewFrame()
    {
        auto* pFrame = new CFullScreenFrame;
        if (!pFrame->LoadFrame(kFullScreenResource, WS_OVERLAPPEDWINDOW))
            return nullptr;
        pFrame->EnableFullScreenMode(kCmdFullScreen);
        pFrame->SetWindowPos(nullptr, m_rectNormal.left, m_rectNormal.top, m_rectNormal.Width(),
                             m_rectNormal.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
        pFrame->ShowWindow(SW_SHOWNORMAL);
        return pFrame;
    }

    CKVXPToolBar* AddToolBar(UINT nID, BOOL bFloat)
    {
        m_toolbars.push_back(std::make_unique<CKVXPToolBar>());
        CKVXPToolBar* pBar = m_toolbars.back().get();
        EXPECT_TRUE(pBar->CreateToolbar(m_pFrame, WS_CHILD | WS_VISIBLE | CBRS_TOP, nID));
        pBar->SetEnabledAlignment(CBRS_ALIGN_ANY);
        pBar->InsertButtonObject(new CKVXPToolbarButton(nID + 1, -1, L"Go"), -1);
        m_pFrame->DockControlBar(pBar);
        if (bFloat)
        {
            EXPECT_TRUE(pBar->FloatBar(CRect(420, 300, 520, 340), 0, TRUE));
        }
        return pBar;
    }

    BOOL PreTranslateKey(UINT nKey)
    {
        MSG msg = {m_pFrame->GetSafeHwnd(), WM_KEYDOWN, nKey, 1, 0, {0, 0}};
        return m_pFrame->PreTranslateMessage(&msg);
    }

    static MONITORINFO MonitorOf(CWnd* pWnd)
    {
        MONITORINFO info = {};
        info.cbSize = sizeof(info);
        ::GetMonitorInfoW(::MonitorFromWindow(pWnd->GetSafeHwnd(), MONITOR_DEFAULTTONEAREST), &info);
        return info;
    }

    CFullScreenTestApp m_app;
    const CRect m_rectNormal{120, 90, 720, 510};
    CFullScreenFrame* m_pFrame = nullptr;
    std::vector<std::unique_ptr<CKVXPToolBar>> m_toolbars;
};
} // namespace

TEST_F(FullScreenTest, FrameCoversTheWorkAreaWithACloseBarAndEscapeLeaves)
{
    m_pFrame->ShowFullScreen();
    ASSERT_TRUE(m_pFrame->IsFullScreen());
    const MONITORINFO monitor = MonitorOf(m_pFrame);
    EXPECT_EQ(m_pFrame->GetStyle() & (kFrameStyles | WS_BORDER), 0u);
    EXPECT_EQ(WindowRectOf(m_pFrame), CRect(monitor.rcWork));
    EXPECT_EQ(m_pFrame->GetHelper().GetFullScreen().GetFullScreenRect(), CRect(monitor.rcWork));

    // The way back: a floating bar with the command as its only button.
    CKVXPToolBar* pBar = m_pFrame->GetHelper().GetFullScreen().GetFullScreenBar();
    ASSERT_NE(pBar, nullptr);
    CString strTitle;
    pBar->GetWindowText(strTitle);
    EXPECT_EQ(strTitle, L"Full Screen");
    ASSERT_EQ(pBar->GetButtonCount(), 1);
    EXPECT_EQ(pBar->GetButtonIdAt(0), kCmdFullScreen);
    EXPECT_EQ(pBar->GetButtonTextAt(0), L"Close Full Screen");
    EXPECT_TRUE(pBar->IsFloating());
    EXPECT_TRUE(pBar->IsBarVisible());
    CKVXPMiniFrameWnd* pMiniFrame = pBar->GetParentMiniFrame();
    ASSERT_NE(pMiniFrame, nullptr);
    const HWND hMiniFrame = pMiniFrame->GetSafeHwnd();
    const int d = GetUtilities()->ScaleByDpi(100, pBar);
    EXPECT_EQ(WindowRectOf(pMiniFrame).TopLeft(), CPoint(monitor.rcMonitor.left + d, monitor.rcMonitor.top + d));

    // The command comes back the Escape road and the frame is as before.
    EXPECT_TRUE(PreTranslateKey(VK_ESCAPE));
    EXPECT_EQ(m_pFrame->m_nToggles, 1);
    EXPECT_FALSE(m_pFrame->IsFullScreen());
    EXPECT_EQ(m_pFrame->GetHelper().GetFullScreen().GetFullScreenBar(), nullptr);
    EXPECT_FALSE(::IsWindow(hMiniFrame));
    EXPECT_EQ(m_pFrame->GetStyle() & kFrameStyles, kFrameStyles);
    EXPECT_EQ(WindowRectOf(m_pFrame), m_rectNormal);
    // Outside the mode Escape is not the mode's.
    PreTranslateKey(VK_ESCAPE);
    EXPECT_EQ(m_pFrame->m_nToggles, 1);
}

TEST_F(FullScreenTest, MaximisedFrameIsMaximisedAgainInsideAndAfter)
{
    m_pFrame->ShowWindow(SW_SHOWMAXIMIZED);
    ASSERT_TRUE(m_pFrame->IsZoomed());

    m_pFrame->SendMessage(WM_COMMAND, kCmdFullScreen, 0);
    ASSERT_TRUE(m_pFrame->IsFullScreen());
    EXPECT_TRUE(m_pFrame->IsZoomed());
    const CRect rectFull = m_pFrame->GetHelper().GetFullScreen().GetFullScreenRect();
    EXPECT_EQ(WindowRectOf(m_pFrame).Size(), rectFull.Size());
    MINMAXINFO mmi = {};
    m_pFrame->SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
    EXPECT_EQ(CSize(mmi.ptMaxSize), rectFull.Size());
    EXPECT_EQ(CSize(mmi.ptMaxTrackSize), rectFull.Size());

    m_pFrame->SendMessage(WM_COMMAND, kCmdFullScreen, 0);
    EXPECT_FALSE(m_pFrame->IsFullScreen());
    EXPECT_TRUE(m_pFrame->IsZoomed());
    EXPECT_EQ(m_pFrame->GetStyle() & kFrameStyles, kFrameStyles);
    WINDOWPLACEMENT placement = {};
    placement.length = sizeof(placement);
    ASSERT_TRUE(m_pFrame->GetWindowPlacement(&placement));
    EXPECT_EQ(CRect(placement.rcNormalPosition), m_rectNormal);
}

TEST_F(FullScreenTest, BarsHideInsideAndComeBackAfter)
{
    ASSERT_TRUE(m_pFrame->EnableDocking(CBRS_ALIGN_ANY));
    CKVXPToolBar* pDocked = AddToolBar(AFX_IDW_TOOLBAR + 1, FALSE);
    CKVXPToolBar* pFloating = AddToolBar(AFX_IDW_TOOLBAR + 2, TRUE);
    CKVXPToolBar* pHidden = AddToolBar(AFX_IDW_TOOLBAR + 3, FALSE);
    pHidden->ShowBar(FALSE, FALSE, FALSE);
    ASSERT_TRUE(pFloating->IsFloating());
    ASSERT_TRUE(pDocked->IsBarVisible());

    m_pFrame->ShowFullScreen();
    ASSERT_TRUE(m_pFrame->IsFullScreen());
    for (CKVXPToolBar* pBar : {pDocked, pFloating, pHidden})
        EXPECT_FALSE(pBar->IsBarVisible()) << pBar->GetDlgCtrlID();
    EXPECT_FALSE(::IsWindowVisible(pFloating->GetParentMiniFrame()->GetSafeHwnd()));

    m_pFrame->ShowFullScreen();
    ASSERT_FALSE(m_pFrame->IsFullScreen());
    EXPECT_TRUE(pDocked->IsBarVisible());
    EXPECT_TRUE(pFloating->IsBarVisible());
    EXPECT_TRUE(pFloating->IsFloating());
    // A bar hidden before stays hidden.
    EXPECT_FALSE(pHidden->IsBarVisible());
}

TEST_F(FullScreenTest, WithoutACommandOrCloseBarTheFrameIsNeverStranded)
{
    ASSERT_TRUE(m_pFrame->EnableDocking(CBRS_ALIGN_ANY));
    CKVXPToolBar* pDocked = AddToolBar(AFX_IDW_TOOLBAR + 1, FALSE);

    // No command: the mode never starts.
    m_pFrame->EnableFullScreenMode(static_cast<UINT>(-1));
    m_pFrame->ShowFullScreen();
    EXPECT_FALSE(m_pFrame->IsFullScreen());
    EXPECT_EQ(WindowRectOf(m_pFrame), m_rectNormal);

    // The close bar cannot be made: the frame keeps its caption, borders, place and bars.
    m_pFrame->EnableFullScreenMode(kCmdFullScreen);
    {
        CToolBarCreationBlocker blocker;
        m_pFrame->ShowFullScreen();
    }
    EXPECT_FALSE(m_pFrame->IsFullScreen());
    EXPECT_EQ(m_pFrame->GetHelper().GetFullScreen().GetFullScreenBar(), nullptr);
    EXPECT_EQ(m_pFrame->GetStyle() & kFrameStyles, kFrameStyles);
    EXPECT_EQ(WindowRectOf(m_pFrame), m_rectNormal);
    EXPECT_TRUE(pDocked->IsBarVisible());
    MINMAXINFO mmi = {};
    mmi.ptMaxTrackSize = CPoint(1, 1);
    m_pFrame->SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
    EXPECT_NE(CSize(mmi.ptMaxTrackSize), m_pFrame->GetHelper().GetFullScreen().GetFullScreenRect().Size());
}

TEST_F(FullScreenTest, ClosingInsideSavesTheNormalPlacement)
{
    m_pFrame->ShowFullScreen();
    ASSERT_TRUE(m_pFrame->IsFullScreen());
    const HWND hFrame = m_pFrame->GetSafeHwnd();
    m_pFrame->SendMessage(WM_CLOSE);
    ASSERT_FALSE(::IsWindow(hFrame));
    m_pFrame = nullptr;
    EXPECT_FALSE(GetWorkspace()->m_bFullScreen);

    CRect rectSaved;
    int nFlags = 0;
    int nShowCmd = 0;
    ASSERT_TRUE(GetWorkspace()->LoadWindowPlacement(rectSaved, nFlags, nShowCmd));
    EXPECT_EQ(rectSaved, m_rectNormal);
    EXPECT_EQ(nShowCmd, SW_SHOWNORMAL);
}

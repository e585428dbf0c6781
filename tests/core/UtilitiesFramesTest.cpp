#include "mfc/mfc.h"

#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <vector>

#include "core/DpiMetrics.h"
#include "core/GlobalData.h"
#include "core/Utilities.h"
#include "core/Workspace.h"
#include "frames/FrameHelper.h"

namespace
{
// Records the sizes and frame-change requests a frame receives.
class CRecordingFrame : public CFrameWnd
{
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_WINDOWPOSCHANGING)
        {
            const WINDOWPOS* pPos = reinterpret_cast<const WINDOWPOS*>(lParam);
            if ((pPos->flags & SWP_NOSIZE) == 0)
                m_sizes.push_back(CSize(pPos->cx, pPos->cy));
            if ((pPos->flags & SWP_FRAMECHANGED) != 0)
                ++m_nFrameChanges;
        }
        return CFrameWnd::WindowProc(message, wParam, lParam);
    }

    std::vector<CSize> m_sizes;
    int m_nFrameChanges = 0;
};

HWND CreateTopLevel(DWORD dwStyle, const CRect& rect = CRect(100, 100, 400, 300))
{
    return ::CreateWindowExW(0, L"STATIC", L"Frames test", dwStyle, rect.left, rect.top, rect.Width(),
                             rect.Height(), nullptr, nullptr, AfxGetInstanceHandle(), nullptr);
}

HWND CreateChild(HWND hParent, DWORD dwStyle, const CRect& rect)
{
    return ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD | dwStyle, rect.left, rect.top, rect.Width(),
                             rect.Height(), hParent, nullptr, AfxGetInstanceHandle(), nullptr);
}

// Saves and restores the utilities object's frame flags that the tests change.
class UtilitiesFramesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_bDialogApp = GetUtilities()->m_bDialogApp;
        m_bDragging = GetUtilities()->m_bMiniFrameDragging;
    }
    void TearDown() override
    {
        GetUtilities()->m_bDialogApp = m_bDialogApp;
        GetUtilities()->m_bMiniFrameDragging = m_bDragging;
    }

    BOOL m_bDialogApp = FALSE;
    BOOL m_bDragging = FALSE;
};
}  // namespace

TEST(UtilitiesFramesRotate, RectSidesByAngle)
{
    const struct
    {
        int nAngle;
        CRect expected;
    } cases[] = {
        {90, CRect(4, 1, 2, 3)},
        {180, CRect(1, 4, 3, 2)},
        {-90, CRect(2, 3, 4, 1)},
        {270, CRect(2, 3, 4, 1)},
        {45, CRect(1, 2, 3, 4)},
        {0, CRect(1, 2, 3, 4)},
        {360, CRect(1, 2, 3, 4)},
    };
    for (const auto& c : cases)
    {
        CRect rect(1, 2, 3, 4);
        CRect& result = CKVXPUtilities::RotateRectSides(rect, c.nAngle);
        EXPECT_EQ(&result, &rect);
        EXPECT_EQ(rect, c.expected) << c.nAngle;
    }
}

TEST(UtilitiesFramesDock, AlignmentZonesAroundARectangle)
{
    const CRect rect(100, 100, 200, 200);
    const DWORD dwAll = CBRS_ALIGN_ANY;
    const struct
    {
        CPoint pt;
        BOOL bOuter;
        DWORD dwEnabled;
        BOOL bResult;
        DWORD dwAlignment;
    } cases[] = {
        // Outside the rectangle, within the sensitivity.
        {CPoint(150, 90), TRUE, dwAll, TRUE, CBRS_ALIGN_TOP},
        {CPoint(90, 150), TRUE, dwAll, TRUE, CBRS_ALIGN_LEFT},
        {CPoint(150, 210), TRUE, dwAll, TRUE, CBRS_ALIGN_BOTTOM},
        {CPoint(210, 150), TRUE, dwAll, TRUE, CBRS_ALIGN_RIGHT},
        // The top-left corner square belongs to top first, to left when top is not enabled.
        {CPoint(90, 90), TRUE, dwAll, TRUE, CBRS_ALIGN_TOP},
        {CPoint(90, 90), TRUE, CBRS_ALIGN_LEFT, TRUE, CBRS_ALIGN_LEFT},
        {CPoint(90, 90), TRUE, CBRS_ALIGN_RIGHT | CBRS_ALIGN_BOTTOM, FALSE, 0},
        {CPoint(150, 150), TRUE, dwAll, FALSE, 0},
        {CPoint(150, 80), TRUE, dwAll, FALSE, 0},
        {CPoint(150, 90), TRUE, CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT, FALSE, 0},
        // Inside edges.
        {CPoint(150, 110), FALSE, dwAll, TRUE, CBRS_ALIGN_TOP},
        {CPoint(110, 150), FALSE, dwAll, TRUE, CBRS_ALIGN_LEFT},
        {CPoint(150, 190), FALSE, dwAll, TRUE, CBRS_ALIGN_BOTTOM},
        {CPoint(190, 150), FALSE, dwAll, TRUE, CBRS_ALIGN_RIGHT},
        {CPoint(150, 150), FALSE, dwAll, FALSE, 0},
        {CPoint(150, 116), FALSE, dwAll, FALSE, 0},
    };
    CKVXPUtilities* pUtil = GetUtilities();
    for (const auto& c : cases)
    {
        DWORD dwAlignment = 0;
        EXPECT_EQ(pUtil->CheckDockAlignment(c.pt, nullptr, 15, nullptr, c.bOuter, dwAlignment, c.dwEnabled, &rect),
                  c.bResult)
            << c.pt.x << "," << c.pt.y << " outer " << c.bOuter;
        EXPECT_EQ(dwAlignment, c.dwAlignment) << c.pt.x << "," << c.pt.y << " outer " << c.bOuter;
    }

    DWORD dwAlignment = 0;
    EXPECT_FALSE(pUtil->CheckDockAlignment(CPoint(150, 90), nullptr, 15, nullptr, TRUE, dwAlignment, dwAll, nullptr));
}

TEST_F(UtilitiesFramesTest, FitRectToWorkAreaMovesOnlyUnreachableRects)
{
    CKVXPUtilities* pUtil = GetUtilities();
    pUtil->m_bMiniFrameDragging = FALSE;
    CRect work;
    pUtil->GetMonitorRect(&work, CPoint(0, 0), TRUE);
    ASSERT_FALSE(work.IsRectEmpty());
    // Every rectangle starts near the work area so that the nearest monitor is the same one.
    const CRect margins(10, 20, 30, 40);
    const struct
    {
        CRect rect;
        const CRect* pMargins;
        CRect expected;
    } cases[] = {
        {CRect(work.left - 99, work.top + 10, work.left + 1, work.top + 60), nullptr,
         CRect(work.left - 99, work.top + 10, work.left + 1, work.top + 60)},
        {CRect(work.left - 150, work.top + 10, work.left - 50, work.top + 60), nullptr,
         CRect(work.left - 100, work.top + 10, work.left, work.top + 60)},
        {CRect(work.right, work.top + 10, work.right + 100, work.top + 60), nullptr,
         CRect(work.right, work.top + 10, work.right + 100, work.top + 60)},
        {CRect(work.right + 5, work.top + 10, work.right + 105, work.top + 60), nullptr,
         CRect(work.right, work.top + 10, work.right + 100, work.top + 60)},
        {CRect(work.left + 10, work.bottom + 5, work.left + 110, work.bottom + 55), nullptr,
         CRect(work.left + 10, work.bottom, work.left + 110, work.bottom + 50)},
        {CRect(work.left + 10, work.top - 60, work.left + 110, work.top - 10), nullptr,
         CRect(work.left + 10, work.top - 50, work.left + 110, work.top)},
        {CRect(work.left - 95, work.top + 30, work.left + 5, work.top + 80), &margins,
         CRect(work.left - 90, work.top + 30, work.left + 10, work.top + 80)},
        {CRect(work.right - 10, work.top + 30, work.right + 90, work.top + 80), &margins,
         CRect(work.right - 30, work.top + 30, work.right + 70, work.top + 80)},
        {CRect(work.left + 10, work.top - 45, work.left + 110, work.top + 5), &margins,
         CRect(work.left + 10, work.top - 30, work.left + 110, work.top + 20)},
        {CRect(work.left + 10, work.bottom - 20, work.left + 110, work.bottom + 30), &margins,
         CRect(work.left + 10, work.bottom - 40, work.left + 110, work.bottom + 10)},
        {CRect(work.left + 10, work.top + 10, work.left + 110, work.top + 60), &margins,
         CRect(work.left + 10, work.top + 10, work.left + 110, work.top + 60)},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        CRect rect = cases[i].rect;
        pUtil->FitRectToWorkArea(rect, cases[i].pMargins);
        EXPECT_EQ(rect, cases[i].expected) << "case " << i;
    }
}

TEST(UtilitiesFramesSize, FrameSizeForStyle)
{
    CKVXPUtilities* pUtil = GetUtilities();
    const UINT nDpi = 96;
    auto metric = [&](int nIndex) { return pUtil->GetSystemMetricsForDpi(nIndex, nDpi); };
    const CSize dlg(metric(SM_CXDLGFRAME), metric(SM_CYDLGFRAME));
    const CSize frame(metric(SM_CXFRAME), metric(SM_CYFRAME));
    const CSize border(metric(SM_CXBORDER), metric(SM_CYBORDER));
    const int nPad = metric(SM_CXPADDEDBORDER);
    auto padded = [&](CSize size) { return size.cx != 0 && size.cy != 0 ? size + CSize(nPad, nPad) : size; };

    const struct
    {
        DWORD dwStyle;
        CSize expected;
    } cases[] = {
        {WS_POPUP, CSize(0, 0)},
        {WS_CHILD, CSize(0, 0)},
        {WS_POPUP | WS_CAPTION, dlg},
        {WS_POPUP | WS_DLGFRAME, dlg},
        {WS_CHILD | WS_BORDER, dlg},
        {WS_POPUP | DS_MODALFRAME, dlg},
        {WS_CHILD | WS_THICKFRAME, dlg},
        {WS_OVERLAPPEDWINDOW | WS_MINIMIZE, dlg},
        {WS_OVERLAPPEDWINDOW, padded(frame)},
        {WS_POPUP | WS_THICKFRAME, padded(frame - border)},
    };
    for (const auto& c : cases)
    {
        CSize size(-1, -1);
        EXPECT_EQ(pUtil->GetFrameSizeForStyle(&size, c.dwStyle, nDpi), &size);
        EXPECT_EQ(size, c.expected) << std::hex << c.dwStyle;
    }
}

TEST(UtilitiesFramesSize, WindowFrameSizeFollowsTheWindowStyle)
{
    CKVXPUtilities* pUtil = GetUtilities();
    CSize size(-1, -1);
    EXPECT_EQ(*pUtil->GetWindowFrameSize(&size, nullptr), CSize(0, 0));

    for (DWORD dwStyle : {DWORD(WS_OVERLAPPEDWINDOW), DWORD(WS_POPUP | WS_CAPTION), DWORD(WS_POPUP)})
    {
        HWND hWnd = CreateTopLevel(dwStyle);
        ASSERT_NE(hWnd, nullptr);
        CWnd* pWnd = CWnd::FromHandle(hWnd);
        CSize expected;
        pUtil->GetFrameSizeForStyle(&expected, static_cast<DWORD>(::GetWindowLong(hWnd, GWL_STYLE)),
                                    pUtil->GetWindowDpi(pWnd));
        EXPECT_EQ(*pUtil->GetWindowFrameSize(&size, pWnd), expected) << std::hex << dwStyle;
        ::DestroyWindow(hWnd);
    }
}

TEST(UtilitiesFramesSize, CaptionButtonWithoutAButtonKeepsTheMetricsSize)
{
    CKVXPUtilities* pUtil = GetUtilities();
    NONCLIENTMETRICSW ncm{};
    ncm.cbSize = sizeof(ncm);
    ASSERT_TRUE(pUtil->GetDpiMetrics(nullptr)->GetNonClientMetrics(&ncm));
    const CSize metrics(ncm.iCaptionWidth, ncm.iCaptionHeight);

    CSize size;
    EXPECT_EQ(*pUtil->GetCaptionButtonSize(&size, nullptr, SC_CLOSE), metrics);

    HWND hWnd = CreateTopLevel(WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_VISIBLE);
    ASSERT_NE(hWnd, nullptr);
    EXPECT_EQ(*pUtil->GetCaptionButtonSize(&size, CWnd::FromHandle(hWnd), SC_MAXIMIZE), metrics);
    EXPECT_EQ(*pUtil->GetCaptionButtonSize(&size, CWnd::FromHandle(hWnd), SC_MINIMIZE), metrics);
    // The close button is measured when the system reports its rectangle, else the metrics size stays.
    TITLEBARINFOEX info{};
    info.cbSize = sizeof(info);
    ::SendMessage(hWnd, WM_GETTITLEBARINFOEX, 0, reinterpret_cast<LPARAM>(&info));
    const CRect rectClose(info.rgrect[5]);
    EXPECT_EQ(*pUtil->GetCaptionButtonSize(&size, CWnd::FromHandle(hWnd), SC_CLOSE),
              rectClose.IsRectEmpty() ? metrics : rectClose.Size());
    ::DestroyWindow(hWnd);
}

TEST_F(UtilitiesFramesTest, FrameHelperOfDialogsMarksADialogApplication)
{
    CKVXPUtilities* pUtil = GetUtilities();
    CWinApp app(L"Paneforge Frames Test");
    CDialog dlgMain;
    CDialog dlgOther;
    CPropertySheet sheet;
    CFrameWnd frame;

    EXPECT_EQ(pUtil->GetFrameHelper(nullptr), nullptr);

    pUtil->m_bDialogApp = FALSE;
    app.m_pMainWnd = &dlgMain;
    EXPECT_EQ(pUtil->GetFrameHelper(&dlgOther), nullptr);
    EXPECT_EQ(pUtil->GetFrameHelper(&frame), nullptr);
    EXPECT_FALSE(pUtil->m_bDialogApp);
    EXPECT_EQ(pUtil->GetFrameHelper(&dlgMain), nullptr);
    EXPECT_TRUE(pUtil->m_bDialogApp);

    pUtil->m_bDialogApp = FALSE;
    app.m_pMainWnd = &sheet;
    EXPECT_EQ(pUtil->GetFrameHelper(&sheet), nullptr);
    EXPECT_TRUE(pUtil->m_bDialogApp);
    // The flag never returns to FALSE.
    app.m_pMainWnd = &frame;
    EXPECT_EQ(pUtil->GetFrameHelper(&frame), nullptr);
    EXPECT_TRUE(pUtil->m_bDialogApp);
    app.m_pMainWnd = nullptr;
}

TEST(UtilitiesFramesRedraw, ResizesByOnePixelAndBack)
{
    CKVXPUtilities* pUtil = GetUtilities();
    pUtil->RedrawFrame(nullptr, TRUE, TRUE, TRUE);

    CRecordingFrame* pFrame = new CRecordingFrame;
    ASSERT_TRUE(pFrame->Create(nullptr, L"Frames test", WS_OVERLAPPEDWINDOW, CRect(50, 50, 350, 250)));
    CKVXPFrameHelper helper(pFrame);
    const CSize size(300, 200);

    const struct
    {
        BOOL bVisible, bForce, bEvenHidden, bFrameChanged;
        BOOL bRelaid;
        int nFrameChanges;
    } cases[] = {
        {TRUE, FALSE, FALSE, FALSE, FALSE, 0},
        {FALSE, TRUE, FALSE, FALSE, FALSE, 0},
        {FALSE, TRUE, TRUE, FALSE, TRUE, 0},
        {TRUE, TRUE, FALSE, FALSE, TRUE, 0},
        {TRUE, TRUE, FALSE, TRUE, TRUE, 1},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        const auto& c = cases[i];
        pFrame->ShowWindow(c.bVisible ? SW_SHOWNA : SW_HIDE);
        pFrame->m_sizes.clear();
        pFrame->m_nFrameChanges = 0;
        pUtil->RedrawFrame(&helper, c.bForce, c.bEvenHidden, c.bFrameChanged);

        const std::vector<CSize> expected =
            c.bRelaid ? std::vector<CSize>{size + CSize(1, 1), size} : std::vector<CSize>{};
        EXPECT_EQ(pFrame->m_sizes, expected) << "case " << i;
        EXPECT_EQ(pFrame->m_nFrameChanges, c.nFrameChanges) << "case " << i;
        EXPECT_FALSE(pUtil->m_bFrameMaximizedOnRedraw);
        CRect rect;
        pFrame->GetWindowRect(&rect);
        EXPECT_EQ(rect.Size(), size) << "case " << i;
    }
    pFrame->DestroyWindow();
}

TEST(UtilitiesFramesApp, MultiFrameNeedsAWorkspaceCommand)
{
    if (GetWorkspace() != nullptr)
        GTEST_SKIP() << "a workspace already exists";
    CKVXPUtilities* pUtil = GetUtilities();
    EXPECT_FALSE(pUtil->IsMultiFrameApp());
    {
        CKVXPWorkspace workspace;
        EXPECT_FALSE(pUtil->IsMultiFrameApp());
        workspace.m_nMultiFrameCmd = 32771;
        EXPECT_TRUE(pUtil->IsMultiFrameApp());
    }
    EXPECT_FALSE(pUtil->IsMultiFrameApp());
}

namespace
{
BOOL HasCommand(HMENU hMenu, UINT nCmd)
{
    return ::GetMenuState(hMenu, nCmd, MF_BYCOMMAND) != static_cast<UINT>(-1);
}

BOOL IsGrayed(HMENU hMenu, UINT nCmd)
{
    return (::GetMenuState(hMenu, nCmd, MF_BYCOMMAND) & MF_GRAYED) != 0;
}

void CALLBACK EndMenuTimer(HWND, UINT, UINT_PTR nId, DWORD)
{
    ::KillTimer(nullptr, nId);
    ::EndMenu();
}

// The system refreshes a system menu from its owner's style once it is shown, so the states are read
// when the owner is told that the menu opens.
class CMenuOwnerWnd : public CWnd
{
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_INITMENUPOPUP && !m_bSeen)
        {
            m_bSeen = TRUE;
            HMENU hMenu = reinterpret_cast<HMENU>(wParam);
            for (size_t i = 0; i < std::size(m_commands); ++i)
            {
                m_bPresent[i] = HasCommand(hMenu, m_commands[i]);
                m_bGrayed[i] = IsGrayed(hMenu, m_commands[i]);
            }
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }

    static constexpr UINT m_commands[] = {SC_SIZE, SC_MOVE, SC_RESTORE, SC_MAXIMIZE, SC_MINIMIZE};
    BOOL m_bSeen = FALSE;
    BOOL m_bPresent[std::size(m_commands)] = {};
    BOOL m_bGrayed[std::size(m_commands)] = {};
};
}  // namespace

TEST(UtilitiesFramesMenu, RemoveSizingFromSystemMenu)
{
    CKVXPUtilities* pUtil = GetUtilities();
    pUtil->RemoveSizingFromSystemMenu(nullptr);

    HWND hWnd = CreateTopLevel(WS_OVERLAPPEDWINDOW);
    ASSERT_NE(hWnd, nullptr);
    pUtil->RemoveSizingFromSystemMenu(CWnd::FromHandle(hWnd));

    EXPECT_EQ(static_cast<DWORD>(::GetWindowLong(hWnd, GWL_STYLE)) & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX), 0u);
    HMENU hMenu = ::GetSystemMenu(hWnd, FALSE);
    ASSERT_NE(hMenu, nullptr);
    for (UINT nCmd : {SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, SC_RESTORE})
        EXPECT_FALSE(HasCommand(hMenu, nCmd)) << std::hex << nCmd;
    EXPECT_TRUE(HasCommand(hMenu, SC_MOVE));
    EXPECT_TRUE(HasCommand(hMenu, SC_CLOSE));
    EXPECT_EQ(::GetMenuState(hMenu, 1, MF_BYPOSITION) & MF_SEPARATOR, 0u);
    ::DestroyWindow(hWnd);
}

TEST(UtilitiesFramesMenu, SystemMenuFollowsTheFrameState)
{
    CKVXPUtilities* pUtil = GetUtilities();
    EXPECT_FALSE(pUtil->ShowSystemMenu(nullptr, 0, 0, FALSE));

    HWND hLone = CreateTopLevel(WS_OVERLAPPEDWINDOW);
    ASSERT_NE(hLone, nullptr);
    EXPECT_FALSE(pUtil->ShowSystemMenu(CWnd::FromHandle(hLone), 0, 0, FALSE));
    ::DestroyWindow(hLone);

    const struct
    {
        DWORD dwStyle;
        BOOL bZoomed;
        BOOL bSizeGrayed, bMoveGrayed, bRestoreGrayed;
        BOOL bMaximize, bMinimize;
    } cases[] = {
        {WS_OVERLAPPEDWINDOW, FALSE, FALSE, FALSE, TRUE, TRUE, TRUE},
        {WS_OVERLAPPEDWINDOW, TRUE, TRUE, TRUE, FALSE, TRUE, TRUE},
        {WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, FALSE, TRUE, FALSE, TRUE, FALSE, FALSE},
        {WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_THICKFRAME, FALSE, FALSE, FALSE, TRUE,
         FALSE, TRUE},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        const auto& c = cases[i];
        HWND hFrame = CreateTopLevel(c.dwStyle | WS_VISIBLE);
        ASSERT_NE(hFrame, nullptr);
        if (c.bZoomed)
            ::ShowWindow(hFrame, SW_MAXIMIZE);
        CMenuOwnerWnd caption;
        ASSERT_TRUE(caption.CreateEx(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 20),
                                     CWnd::FromHandle(hFrame), 0));

        ::SetTimer(nullptr, 0, 50, EndMenuTimer);
        EXPECT_TRUE(pUtil->ShowSystemMenu(&caption, 120, 120, FALSE)) << "case " << i;
        ASSERT_TRUE(caption.m_bSeen) << "case " << i;

        HMENU hMenu = ::GetSystemMenu(hFrame, FALSE);
        ASSERT_NE(hMenu, nullptr);
        EXPECT_EQ(::GetMenuDefaultItem(hMenu, FALSE, 0), static_cast<UINT>(SC_CLOSE)) << "case " << i;
        // SC_SIZE, SC_MOVE, SC_RESTORE, SC_MAXIMIZE, SC_MINIMIZE.
        const BOOL bPresent[] = {TRUE, TRUE, c.bMaximize, c.bMaximize, c.bMinimize};
        const BOOL bGrayed[] = {c.bSizeGrayed, c.bMoveGrayed, c.bRestoreGrayed, c.bZoomed, FALSE};
        for (size_t n = 0; n < std::size(bPresent); ++n)
        {
            EXPECT_EQ(caption.m_bPresent[n], bPresent[n]) << "case " << i << " command " << n;
            if (bPresent[n])
            {
                EXPECT_EQ(caption.m_bGrayed[n], bGrayed[n]) << "case " << i << " command " << n;
            }
        }
        caption.DestroyWindow();
        ::DestroyWindow(hFrame);
    }
}

namespace
{
// Chooses the last item of the open menu from the keyboard.
void CALLBACK ChooseLastItemTimer(HWND, UINT, UINT_PTR nId, DWORD)
{
    ::KillTimer(nullptr, nId);
    HWND hFocus = ::GetFocus();
    ::PostMessage(hFocus, WM_KEYDOWN, VK_UP, 0);
    ::PostMessage(hFocus, WM_KEYDOWN, VK_RETURN, 0);
}

class CSysCommandFrame : public CWnd
{
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_SYSCOMMAND)
        {
            m_nCommand = static_cast<UINT>(wParam & 0xFFF0);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }

    UINT m_nCommand = 0;
};
}  // namespace

TEST(UtilitiesFramesMenu, ChosenCommandGoesToTheFrame)
{
    CSysCommandFrame frame;
    ASSERT_TRUE(frame.CreateEx(0, L"STATIC", L"Frames test", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                               CRect(100, 100, 400, 300), nullptr, 0));
    CWnd caption;
    ASSERT_TRUE(caption.CreateEx(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 20), &frame, 0));

    ::SetTimer(nullptr, 0, 50, ChooseLastItemTimer);
    EXPECT_TRUE(GetUtilities()->ShowSystemMenu(&caption, 120, 120, FALSE));
    HMENU hMenu = ::GetSystemMenu(frame.m_hWnd, FALSE);
    ASSERT_NE(hMenu, nullptr);
    const UINT nLast = ::GetMenuItemID(hMenu, ::GetMenuItemCount(hMenu) - 1);
    EXPECT_NE(frame.m_nCommand, 0u);
    EXPECT_EQ(frame.m_nCommand, nLast & 0xFFF0);
    caption.DestroyWindow();
    frame.DestroyWindow();
}

TEST(UtilitiesFramesBars, ReparentBarsParksThemAboveTheClientArea)
{
    HWND hOld = CreateTopLevel(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND hNew = CreateTopLevel(WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(300, 300, 700, 600));
    ASSERT_NE(hOld, nullptr);
    ASSERT_NE(hNew, nullptr);

    for (BOOL bVisibleOnly : {TRUE, FALSE})
    {
        HWND hShown = CreateChild(hOld, WS_VISIBLE, CRect(10, 10, 60, 40));
        HWND hHidden = CreateChild(hOld, 0, CRect(20, 20, 90, 45));
        CObList bars;
        bars.AddTail(CWnd::FromHandle(hShown));
        bars.AddTail(CWnd::FromHandle(hHidden));
        GetUtilities()->ReparentBars(bars, CWnd::FromHandle(hNew), bVisibleOnly);

        const struct
        {
            HWND hWnd;
            CSize size;
            BOOL bMoved;
        } expectations[] = {{hShown, CSize(50, 30), TRUE}, {hHidden, CSize(70, 25), !bVisibleOnly}};
        for (const auto& b : expectations)
        {
            EXPECT_EQ(::GetParent(b.hWnd), b.bMoved ? hNew : hOld) << "visible only " << bVisibleOnly;
            EXPECT_EQ(::IsWindowVisible(b.hWnd) != FALSE, b.bMoved != FALSE) << "visible only " << bVisibleOnly;
            CRect rect;
            ::GetWindowRect(b.hWnd, &rect);
            ::MapWindowPoints(nullptr, ::GetParent(b.hWnd), reinterpret_cast<LPPOINT>(&rect), 2);
            if (b.bMoved)
            {
                EXPECT_EQ(rect, CRect(CPoint(-b.size.cx, -b.size.cy), b.size)) << "visible only " << bVisibleOnly;
            }
            EXPECT_EQ(rect.Size(), b.size);
        }
        ::DestroyWindow(hShown);
        ::DestroyWindow(hHidden);
    }
    ::DestroyWindow(hOld);
    ::DestroyWindow(hNew);
}

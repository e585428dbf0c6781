#include "mfc/mfc.h"

#include <gtest/gtest.h>

#include "core/GlobalData.h"
#include "core/Utilities.h"
#include "graphics/BitmapEffects.h"
#include "graphics/GraphicsTypes.h"
#include "tests/TestSupport.h"
#include "themes/DrawHelper.h"

namespace
{
CKVXPUtilities* Util()
{
    return GetUtilities();
}

// A plain top-level or child window of a system class, destroyed with the fixture.
class UtilitiesWindowsTest : public testing::Test
{
protected:
    void TearDown() override
    {
        for (INT_PTR i = m_arrWindows.GetSize() - 1; i >= 0; --i)
        {
            if (::IsWindow(m_arrWindows[i]))
                ::DestroyWindow(m_arrWindows[i]);
        }
    }

    HWND Make(LPCWSTR lpszClass, DWORD dwStyle, DWORD dwExStyle = 0, HWND hParent = nullptr, int nId = 0)
    {
        HWND hWnd = ::CreateWindowExW(dwExStyle, lpszClass, L"Probe", dwStyle, 20, 20, 200, 120, hParent,
                                      hParent != nullptr ? reinterpret_cast<HMENU>(static_cast<INT_PTR>(nId)) : nullptr,
                                      AfxGetInstanceHandle(), nullptr);
        EXPECT_NE(hWnd, nullptr);
        m_arrWindows.Add(hWnd);
        return hWnd;
    }

    CArray<HWND, HWND> m_arrWindows;
};

void PumpFor(DWORD dwMilliseconds, HWND hWnd, UINT nWanted, BOOL* pbSeen)
{
    const DWORD dwStart = ::GetTickCount();
    MSG msg;
    while (!*pbSeen && ::GetTickCount() - dwStart < dwMilliseconds)
    {
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        {
            if (msg.hwnd == hWnd && msg.message == nWanted)
                *pbSeen = TRUE;
            ::DispatchMessageW(&msg);
        }
        ::Sleep(10);
    }
}

// The parent side of notifications: remembers the last WM_NOTIFY.
NMHDR g_nmhLast;
LRESULT CALLBACK NotifyParentProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NOTIFY)
        g_nmhLast = *reinterpret_cast<NMHDR*>(lParam);
    return ::DefWindowProcW(hWnd, message, wParam, lParam);
}
}  // namespace

TEST(UtilitiesWindowsInput, WheelDeltasBecomeWholeNotches)
{
    const struct
    {
        int nDelta;
        BOOL bNotches;
        int nResult;
    } cases[] = {{0, FALSE, 120}, {-30, TRUE, -1}, {240, TRUE, 2}, {-250, TRUE, -2}, {119, FALSE, 120},
        {-119, FALSE, -120}, {-120, FALSE, -120}, {360, FALSE, 360}, {130, TRUE, 1}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(CKVXPUtilities::NormalizeWheelDelta(c.nDelta, c.bNotches), c.nResult) << c.nDelta;
        EXPECT_FLOAT_EQ(CKVXPUtilities::NormalizeWheelDeltaFloat(static_cast<float>(c.nDelta), FALSE),
                        static_cast<float>(CKVXPUtilities::NormalizeWheelDelta(c.nDelta, FALSE)));
    }
    EXPECT_FLOAT_EQ(CKVXPUtilities::NormalizeWheelDeltaFloat(-119.5f, FALSE), -120.0f);
    EXPECT_FLOAT_EQ(CKVXPUtilities::NormalizeWheelDeltaFloat(180.0f, TRUE), 1.5f);
    EXPECT_DOUBLE_EQ(CKVXPUtilities::NormalizeWheelDeltaDouble(0.0, TRUE), 1.0);
    EXPECT_DOUBLE_EQ(CKVXPUtilities::NormalizeWheelDeltaDouble(-300.0, TRUE), -2.5);
}

TEST(UtilitiesWindowsInput, DragThresholdIsAtLeastTwoPixels)
{
    const int cxDrag = std::max(::GetSystemMetrics(SM_CXDRAG), 2);
    const int cyDrag = std::max(::GetSystemMetrics(SM_CYDRAG), 2);
    const CPoint pt(100, 100);
    EXPECT_FALSE(Util()->IsDragThresholdExceeded(pt, CPoint(100 + cxDrag, 100 - cyDrag)));
    EXPECT_TRUE(Util()->IsDragThresholdExceeded(pt, CPoint(100 + cxDrag + 1, 100)));
    EXPECT_TRUE(Util()->IsDragThresholdExceeded(pt, CPoint(100, 100 - cyDrag - 1)));
    EXPECT_FALSE(Util()->IsDragThresholdExceeded(pt, CPoint(102, 98)));
}

TEST(UtilitiesWindowsInput, WheelScrollLinesMatchTheSystemSetting)
{
    UINT nLines = 0;
    ASSERT_TRUE(::SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &nLines, 0));
    EXPECT_EQ(Util()->GetWheelScrollLines(TRUE, -7), static_cast<int>(nLines));
}

TEST(UtilitiesWindowsRects, AlignRectInRect)
{
    const CRect rect(0, 0, 10, 10);
    const struct
    {
        CSize size;
        int nHorz, nVert;
        BOOL bRoundUp;
        CRect result;
    } cases[] = {
        {CSize(5, 5), 6, 6, FALSE, CRect(2, 2, 7, 7)},
        {CSize(5, 5), 6, 6, TRUE, CRect(3, 3, 8, 8)},
        {CSize(4, 3), 2, 8, FALSE, CRect(6, 7, 10, 10)},
        {CSize(4, 3), 0, 0, FALSE, CRect(0, 0, 4, 3)},
        {CSize(4, 3), 1, 7, TRUE, CRect(0, 0, 4, 3)},
        // An axis that already fits is left alone, whatever its alignment.
        {CSize(10, 4), 6, 8, FALSE, CRect(0, 6, 10, 10)},
        {CSize(14, 10), 6, 6, FALSE, CRect(-2, 0, 12, 10)},
    };
    for (const auto& c : cases)
    {
        CRect out;
        EXPECT_EQ(*Util()->AlignRectInRect(&out, rect, c.size, c.nHorz, c.nVert, c.bRoundUp), c.result)
            << c.size.cx << "x" << c.size.cy << " " << c.nHorz << "/" << c.nVert << " " << c.bRoundUp;
    }
}

TEST(UtilitiesWindowsRects, AlignDoubleRectInRectDoesNotRound)
{
    const CKVXPRect rect(0.0, 0.0, 10.0, 10.0);
    CKVXPRect out;
    Util()->AlignDoubleRectInRect(&out, rect, CKVXPSize(5.0, 3.0), 6, 8);
    EXPECT_DOUBLE_EQ(out.left, 2.5);
    EXPECT_DOUBLE_EQ(out.right, 7.5);
    EXPECT_DOUBLE_EQ(out.top, 7.0);
    EXPECT_DOUBLE_EQ(out.bottom, 10.0);
    Util()->AlignDoubleRectInRect(&out, rect, CKVXPSize(10.0, 3.0), 2, 0);
    EXPECT_DOUBLE_EQ(out.left, 0.0);
    EXPECT_DOUBLE_EQ(out.right, 10.0);
    EXPECT_DOUBLE_EQ(out.top, 0.0);
    EXPECT_DOUBLE_EQ(out.bottom, 3.0);
}

TEST(UtilitiesWindowsRects, InterpolateRect)
{
    const CRect rectFrom(0, 0, 10, 10);
    const CRect rectTo(20, 40, 60, 60);
    const struct
    {
        double dRatio;
        CRect result;
    } cases[] = {{0.0, rectFrom}, {1.0, rectTo}, {0.5, CRect(10, 20, 35, 35)}};
    for (const auto& c : cases)
    {
        CRect out;
        EXPECT_EQ(*Util()->InterpolateRect(&out, rectFrom, rectTo, c.dRatio), c.result) << c.dRatio;
    }
    // Edges that do not move stay exactly where they are while the size changes.
    CRect out;
    EXPECT_EQ(*Util()->InterpolateRect(&out, CRect(5, 5, 15, 15), CRect(5, 5, 25, 35), 0.5), CRect(5, 5, 20, 25));
}

TEST(UtilitiesWindowsRects, CalcProgressRect)
{
    const struct
    {
        CRect rect;
        int nMin, nMax, nPos;
        BOOL bVertical;
        int nMarquee;
        CRect result;
    } cases[] = {
        {CRect(0, 0, 100, 10), 0, 100, 0, FALSE, 0, CRect()},
        {CRect(0, 0, 100, 10), 0, 100, 50, FALSE, 0, CRect(0, 0, 50, 10)},
        {CRect(0, 0, 100, 10), 0, 100, 150, FALSE, 0, CRect(0, 0, 100, 10)},
        {CRect(0, 0, 10, 100), 0, 100, 25, TRUE, 0, CRect(0, 75, 10, 100)},
        {CRect(0, 0, 100, 10), 100, 0, 50, FALSE, 0, CRect()},
        {CRect(0, 0, 0, 10), 0, 100, 50, FALSE, 0, CRect()},
        // The block is max(100 / 6, 3 * 10) = 30 long: at the middle x = 130 * 0.5 + 0.5 - 30 = 35.
        {CRect(0, 0, 100, 10), 0, 100, 50, FALSE, 1, CRect(35, 0, 65, 10)},
        // 2 * 100 / 3 = 66 long; near the start it is cut by the bar's left edge.
        {CRect(0, 0, 100, 10), 0, 100, 10, FALSE, 2, CRect(0, 0, 18, 10)},
        {CRect(0, 0, 10, 100), 0, 100, 50, TRUE, 1, CRect(0, 35, 10, 65)},
    };
    for (const auto& c : cases)
    {
        CRect out;
        EXPECT_EQ(*Util()->CalcProgressRect(&out, c.rect, c.nMin, c.nMax, c.nPos, c.bVertical, c.nMarquee),
                  c.result)
            << c.nPos << " " << c.bVertical << " " << c.nMarquee;
    }
}

TEST_F(UtilitiesWindowsTest, ClassRtlAndBorderOfRealWindows)
{
    EXPECT_FALSE(Util()->IsWindowClass(nullptr, L"Static"));
    EXPECT_FALSE(Util()->IsWindowRTL(nullptr));
    EXPECT_EQ(Util()->GetWindowBorderKind(nullptr), 0);

    const struct
    {
        DWORD dwStyle, dwExStyle;
        BOOL bRTL;
        int nBorder;
    } cases[] = {
        {WS_POPUP, 0, FALSE, 0},
        {WS_POPUP | WS_BORDER, 0, FALSE, 2},
        {WS_POPUP, WS_EX_CLIENTEDGE, FALSE, 2},
        {WS_POPUP | WS_BORDER, WS_EX_STATICEDGE, FALSE, 1},
        {WS_POPUP, WS_EX_LAYOUTRTL, TRUE, 0},
        {WS_POPUP, WS_EX_NOINHERITLAYOUT, TRUE, 0},
    };
    for (const auto& c : cases)
    {
        CWnd* pWnd = CWnd::FromHandle(Make(L"Static", c.dwStyle, c.dwExStyle));
        EXPECT_TRUE(Util()->IsWindowClass(pWnd, L"STATIC"));
        EXPECT_TRUE(Util()->IsWindowClass(pWnd, L"Edit", L"static"));
        EXPECT_FALSE(Util()->IsWindowClass(pWnd, L"Edit", L"Button"));
        EXPECT_FALSE(Util()->IsWindowClass(pWnd, nullptr, L"Static"));
        EXPECT_EQ(Util()->IsWindowRTL(pWnd), c.bRTL) << std::hex << c.dwExStyle;
        EXPECT_EQ(Util()->GetWindowBorderKind(pWnd), c.nBorder) << std::hex << c.dwStyle << " " << c.dwExStyle;
        EXPECT_EQ(Util()->GetDrawIconFlags(pWnd), c.bRTL ? 19u : 3u);
    }
}

TEST_F(UtilitiesWindowsTest, DrawIconFlagsOfNullFollowTheMainWindow)
{
    CWinApp app(L"Paneforge Utilities Windows Test");
    CWinThread* pThread = &app;
    CWnd wndMain;
    wndMain.Attach(Make(L"Static", WS_POPUP, WS_EX_LAYOUTRTL));
    pThread->m_pMainWnd = &wndMain;
    EXPECT_EQ(Util()->GetDrawIconFlags(nullptr), 19u);
    ::SetWindowLongPtrW(wndMain.m_hWnd, GWL_EXSTYLE, 0);
    EXPECT_EQ(Util()->GetDrawIconFlags(nullptr), 3u);
    pThread->m_pMainWnd = nullptr;
    wndMain.Detach();
}

TEST_F(UtilitiesWindowsTest, EnableMainWindowKeepsTheNamedWindowEnabled)
{
    CWinApp app(L"Paneforge Utilities Windows Test");
    CWinThread* pThread = &app;
    EXPECT_FALSE(Util()->EnableMainWindow(nullptr, FALSE, nullptr));

    CWnd wndMain;
    wndMain.Attach(Make(L"Static", WS_POPUP));
    HWND hKeep = Make(L"Static", WS_POPUP);
    ::EnableWindow(hKeep, FALSE);
    pThread->m_pMainWnd = &wndMain;
    EXPECT_TRUE(Util()->EnableMainWindow(nullptr, FALSE, CWnd::FromHandle(hKeep)));
    EXPECT_FALSE(::IsWindowEnabled(wndMain.m_hWnd));
    EXPECT_TRUE(::IsWindowEnabled(hKeep));
    EXPECT_TRUE(Util()->EnableMainWindow(nullptr, TRUE, nullptr));
    EXPECT_TRUE(::IsWindowEnabled(wndMain.m_hWnd));
    pThread->m_pMainWnd = nullptr;
    wndMain.Detach();
}

TEST_F(UtilitiesWindowsTest, NotifyReleasedCaptureReachesTheParent)
{
    WNDCLASSW wc = {};
    wc.lpfnWndProc = NotifyParentProc;
    wc.hInstance = AfxGetInstanceHandle();
    wc.lpszClassName = L"KVXUtilWinNotifyParent";
    ::RegisterClassW(&wc);
    HWND hParent = Make(L"KVXUtilWinNotifyParent", WS_POPUP);
    HWND hChild = Make(L"Static", WS_CHILD, 0, hParent, 321);
    g_nmhLast = NMHDR{};
    Util()->NotifyReleasedCapture(CWnd::FromHandle(hChild));
    EXPECT_EQ(g_nmhLast.hwndFrom, hChild);
    EXPECT_EQ(g_nmhLast.idFrom, 321u);
    EXPECT_EQ(static_cast<int>(g_nmhLast.code), -16);
    Util()->NotifyReleasedCapture(nullptr);
    ::DestroyWindow(hParent);
    ::UnregisterClassW(L"KVXUtilWinNotifyParent", AfxGetInstanceHandle());
}

TEST_F(UtilitiesWindowsTest, RedrawWindowTreeOnlyForVisibleWindows)
{
    HWND hParent = Make(L"Static", WS_POPUP);
    Make(L"Static", WS_CHILD | WS_VISIBLE, 0, hParent, 1);
    EXPECT_FALSE(Util()->RedrawWindowTree(CWnd::FromHandle(hParent), RDW_INVALIDATE, FALSE));
    ::ShowWindow(hParent, SW_SHOWNOACTIVATE);
    EXPECT_TRUE(Util()->RedrawWindowTree(CWnd::FromHandle(hParent), RDW_INVALIDATE, FALSE));
    EXPECT_FALSE(Util()->RedrawWindowTree(CWnd::FromHandle(hParent), RDW_INVALIDATE, TRUE));
    EXPECT_FALSE(Util()->RedrawWindowTree(nullptr, RDW_INVALIDATE, FALSE));
}

TEST_F(UtilitiesWindowsTest, NonClientRectStartsAtTheOrigin)
{
    HWND hWnd = Make(L"Static", WS_POPUP | WS_CAPTION | WS_THICKFRAME);
    CRect rectWindow;
    ::GetWindowRect(hWnd, &rectWindow);
    CRect out;
    EXPECT_EQ(*Util()->GetNonClientRect(&out, CWnd::FromHandle(hWnd), nullptr),
              CRect(0, 0, rectWindow.Width(), rectWindow.Height()));
    EXPECT_TRUE(Util()->GetNonClientRect(&out, nullptr, nullptr)->IsRectEmpty());
}

TEST_F(UtilitiesWindowsTest, WindowIconPrefersSmallThenShrinksBig)
{
    HWND hWnd = Make(L"Static", WS_POPUP);
    CWnd* pWnd = CWnd::FromHandle(hWnd);
    BOOL bDestroy = TRUE;
    // The system class has no icon: the default answers unless it is refused.
    EXPECT_EQ(Util()->GetWindowIcon(pWnd, &bDestroy, TRUE), nullptr);
    EXPECT_FALSE(bDestroy);
    EXPECT_NE(Util()->GetWindowIcon(pWnd, &bDestroy, FALSE), nullptr);
    EXPECT_FALSE(bDestroy);

    HICON hBig = ::LoadIconW(nullptr, IDI_WARNING);
    ::SendMessageW(hWnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(hBig));
    HICON hShrunk = Util()->GetWindowIcon(pWnd, &bDestroy, TRUE);
    ASSERT_NE(hShrunk, nullptr);
    EXPECT_TRUE(bDestroy);
    CSize size;
    EXPECT_EQ(*Util()->GetIconSize(&size, hShrunk), CSize(::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON)));
    ::DestroyIcon(hShrunk);

    HICON hSmall = ::LoadIconW(nullptr, IDI_INFORMATION);
    ::SendMessageW(hWnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(hSmall));
    EXPECT_EQ(Util()->GetWindowIcon(pWnd, &bDestroy, TRUE), hSmall);
    EXPECT_FALSE(bDestroy);
    EXPECT_EQ(Util()->GetWindowIcon(nullptr, &bDestroy, FALSE), nullptr);
}

TEST_F(UtilitiesWindowsTest, DialogWithoutIconHasNoDefault)
{
    CDialog dlg;
    ASSERT_TRUE(dlg.CreateEx(0, L"#32770", L"Dlg", WS_POPUP, CRect(0, 0, 100, 100), nullptr, 0));
    BOOL bDestroy = TRUE;
    EXPECT_EQ(Util()->GetWindowIcon(&dlg, &bDestroy, FALSE), nullptr);
    EXPECT_FALSE(bDestroy);
    dlg.DestroyWindow();
}

TEST_F(UtilitiesWindowsTest, IconSizeAndAlignedDrawing)
{
    HICON hIcon = ::LoadIconW(nullptr, IDI_APPLICATION);
    CSize size;
    const CSize sizeIcon(::GetSystemMetrics(SM_CXICON), ::GetSystemMetrics(SM_CYICON));
    EXPECT_EQ(*Util()->GetIconSize(&size, hIcon), sizeIcon);
    EXPECT_EQ(*Util()->GetIconSize(&size, nullptr), CSize(0, 0));

    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CBitmap bmp;
    ASSERT_TRUE(bmp.CreateBitmap(200, 200, 1, 32, nullptr));
    CBitmap* pOld = dc.SelectObject(&bmp);
    CRect out;
    const CRect rect(10, 10, 110, 60);
    Util()->DrawIconAligned(&out, &dc, hIcon, rect, 6, 8, nullptr, FALSE);
    EXPECT_EQ(out.Size(), sizeIcon);
    EXPECT_EQ(out.bottom, rect.bottom);
    EXPECT_EQ(out.CenterPoint().x, rect.CenterPoint().x);
    // A rectangle smaller than the icon limits the drawn size.
    Util()->DrawIconAligned(&out, &dc, hIcon, CRect(0, 0, 16, 16), 0, 0, nullptr, TRUE);
    EXPECT_EQ(out, CRect(0, 0, 16, 16));
    Util()->DrawIconAligned(&out, &dc, hIcon, CRect(5, 7, 5, 40), 0, 0, nullptr, FALSE);
    EXPECT_EQ(out, CRect(5, 7, 5, 7));
    dc.SelectObject(pOld);
}

TEST_F(UtilitiesWindowsTest, ImageListIconValidity)
{
    HIMAGELIST hList = ::ImageList_Create(16, 16, ILC_COLOR32 | ILC_MASK, 2, 1);
    ASSERT_NE(hList, nullptr);
    ::ImageList_ReplaceIcon(hList, -1, ::LoadIconW(nullptr, IDI_APPLICATION));
    ::ImageList_ReplaceIcon(hList, -1, ::LoadIconW(nullptr, IDI_WARNING));
    EXPECT_EQ(Util()->IsImageListIconValid(hList, 1), 1);
    EXPECT_EQ(Util()->IsImageListIconValid(hList, 5), 0);
    EXPECT_EQ(Util()->IsImageListIconValid(nullptr, 1), 0);
    ::ImageList_Destroy(hList);
}

TEST_F(UtilitiesWindowsTest, MonitorAreas)
{
    RECT rcWork = {};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rcWork, 0);
    CRect out;
    EXPECT_EQ(*Util()->GetWindowMonitorRect(&out, nullptr, TRUE), CRect(rcWork));
    EXPECT_EQ(*Util()->GetWindowMonitorRect(&out, nullptr, FALSE),
              CRect(0, 0, ::GetSystemMetrics(SM_CXFULLSCREEN), ::GetSystemMetrics(SM_CYFULLSCREEN)));

    MONITORINFO mi = {};
    mi.cbSize = sizeof(mi);
    ASSERT_TRUE(::GetMonitorInfoW(::MonitorFromPoint(CPoint(0, 0), MONITOR_DEFAULTTOPRIMARY), &mi));
    CWnd* pWnd = CWnd::FromHandle(Make(L"Static", WS_POPUP));
    EXPECT_EQ(*Util()->GetWindowMonitorRect(&out, pWnd, FALSE), CRect(mi.rcMonitor));
    EXPECT_EQ(*Util()->GetWindowMonitorRect(&out, pWnd, TRUE), CRect(mi.rcWork));
    // Far outside every monitor, the nearest one answers.
    EXPECT_EQ(*Util()->GetMonitorRect(&out, CPoint(-30000, -30000), FALSE), CRect(mi.rcMonitor));
    EXPECT_EQ(*Util()->GetRectMonitorRect(&out, CRect(10, 10, 50, 50), TRUE), CRect(mi.rcWork));
}

TEST_F(UtilitiesWindowsTest, WorkspaceRectRoundTripAndRescue)
{
    RECT rcWork = {};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rcWork, 0);
    CRect rect(40, 50, 140, 100);
    Util()->ConvertWorkspaceRect(rect, FALSE);
    EXPECT_EQ(rect, CRect(40 + rcWork.left, 50 + rcWork.top, 140 + rcWork.left, 100 + rcWork.top));
    Util()->ConvertWorkspaceRect(rect, TRUE);
    EXPECT_EQ(rect, CRect(40, 50, 140, 100));

    // A rectangle off every monitor comes back to the work area's corner with its size.
    CRect rectLost(-20000 + rcWork.left, -20000 + rcWork.top, -19900 + rcWork.left, -19950 + rcWork.top);
    Util()->ConvertWorkspaceRect(rectLost, TRUE);
    CRect rectArea;
    Util()->GetRectMonitorRect(&rectArea, rectLost, TRUE);
    EXPECT_EQ(rectLost.TopLeft(), rectArea.TopLeft());
    EXPECT_EQ(rectLost.Size(), CSize(100, 50));
}

TEST_F(UtilitiesWindowsTest, CaptureOfAChildIsOpaque)
{
    HWND hParent = Make(L"Static", WS_POPUP | WS_VISIBLE);
    HWND hChild = Make(L"Button", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 0, hParent, 5);
    ::MoveWindow(hChild, 5, 5, 40, 20, TRUE);
    CBitmap bmp;
    ASSERT_TRUE(Util()->CaptureWindowBitmap(bmp, CWnd::FromHandle(hChild)));
    DIBSECTION ds = {};
    ASSERT_EQ(::GetObjectW(bmp.GetSafeHandle(), sizeof(ds), &ds), static_cast<int>(sizeof(ds)));
    EXPECT_EQ(ds.dsBm.bmWidth, 40);
    EXPECT_EQ(ds.dsBm.bmHeight, 20);
    EXPECT_EQ(ds.dsBm.bmBitsPixel, 32);
    const auto* pPixels = static_cast<const RGBQUAD*>(ds.dsBm.bmBits);
    int nTranslucent = 0;
    for (int i = 0; i < 40 * 20; ++i)
        nTranslucent += pPixels[i].rgbReserved != 255 ? 1 : 0;
    EXPECT_EQ(nTranslucent, 0);

    CWinApp app(L"Paneforge Utilities Windows Test");
    EXPECT_FALSE(Util()->CaptureWindowBitmap(bmp, nullptr));
    EXPECT_EQ(bmp.GetSafeHandle(), nullptr);
}

TEST_F(UtilitiesWindowsTest, FillComboFromStringResource)
{
    HWND hDlg = Make(L"Static", WS_POPUP);
    HWND hCombo = Make(L"ComboBox", WS_CHILD | CBS_DROPDOWNLIST, 0, hDlg, 17348);
    ::SendMessageW(hCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"old 1"));
    ::SendMessageW(hCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"old 2"));
    ::SendMessageW(hCombo, CB_SETCURSEL, 1, 0);
    // The string id defaults to the control id.
    EXPECT_TRUE(Util()->FillDlgComboFromResource(CWnd::FromHandle(hDlg), 17348, L"\n"));
    ASSERT_EQ(::SendMessageW(hCombo, CB_GETCOUNT, 0, 0), 2);
    WCHAR szItem[128] = {};
    ::SendMessageW(hCombo, CB_GETLBTEXT, 1, reinterpret_cast<LPARAM>(szItem));
    EXPECT_STREQ(szItem, L"&Windows Native");
    EXPECT_EQ(::SendMessageW(hCombo, CB_GETCURSEL, 0, 0), 1);
    // Only combo boxes are filled; a missing string leaves the items alone.
    EXPECT_FALSE(Util()->FillComboFromResource(CWnd::FromHandle(hDlg), 17348, L"\n"));
    EXPECT_TRUE(Util()->FillComboFromResource(CWnd::FromHandle(hCombo), 1, L"\n"));
    EXPECT_EQ(::SendMessageW(hCombo, CB_GETCOUNT, 0, 0), 2);
}

TEST_F(UtilitiesWindowsTest, EditShortcutsMoveAndDelete)
{
    HWND hEdit = Make(L"Edit", WS_POPUP | ES_AUTOHSCROLL);
    ::SetWindowTextW(hEdit, L"abcdef");
    ::SendMessageW(hEdit, EM_SETSEL, 3, 3);
    CWnd* pEdit = CWnd::FromHandle(hEdit);
    BOOL bChanged = FALSE;
    // An edit wants its arrows, so navigation keys go through without any modifier.
    EXPECT_TRUE(Util()->ProcessEditShortcut(pEdit, VK_HOME, FALSE, &bChanged));
    EXPECT_FALSE(bChanged);
    DWORD dwStart = 0, dwEnd = 0;
    ::SendMessageW(hEdit, EM_GETSEL, reinterpret_cast<WPARAM>(&dwStart), reinterpret_cast<LPARAM>(&dwEnd));
    EXPECT_EQ(dwStart, 0u);
    EXPECT_EQ(dwEnd, 0u);
    // Up is a navigation key for multi-line controls only.
    EXPECT_FALSE(Util()->ProcessEditShortcut(pEdit, VK_UP, TRUE, &bChanged));

    EXPECT_FALSE(Util()->ProcessEditShortcut(pEdit, VK_DELETE, FALSE, &bChanged));
    EXPECT_TRUE(Util()->ProcessEditShortcut(pEdit, VK_DELETE, TRUE, &bChanged));
    EXPECT_TRUE(bChanged);
    WCHAR szText[32] = {};
    ::GetWindowTextW(hEdit, szText, 32);
    EXPECT_STREQ(szText, L"bcdef");
    EXPECT_FALSE(Util()->ProcessEditShortcut(nullptr, VK_DELETE, TRUE, nullptr));
}

TEST_F(UtilitiesWindowsTest, EmulatedMouseLeaveTracking)
{
    HWND hWnd = Make(L"Static", WS_POPUP | WS_VISIBLE);
    ::MoveWindow(hWnd, 0, 0, 10, 10, FALSE);
    SetCursorPosAndWait(500, 500);
    CWnd* pWnd = CWnd::FromHandle(hWnd);
    EXPECT_FALSE(Util()->TrackMouse(pWnd, TME_HOVER, HOVER_DEFAULT, FALSE));
    EXPECT_FALSE(Util()->TrackMouse(nullptr, TME_LEAVE, HOVER_DEFAULT, FALSE));
    ASSERT_TRUE(Util()->TrackMouse(pWnd, TME_LEAVE, HOVER_DEFAULT, FALSE));
    BOOL bLeft = FALSE;
    PumpFor(2000, hWnd, WM_MOUSELEAVE, &bLeft);
    EXPECT_TRUE(bLeft);
}

TEST_F(UtilitiesWindowsTest, FocusRectNeedsTheFocus)
{
    HWND hEdit = Make(L"Edit", WS_POPUP | WS_VISIBLE);
    HWND hOther = Make(L"Edit", WS_POPUP | WS_VISIBLE);
    ::SetForegroundWindow(hOther);
    ::SetFocus(hOther);
    EXPECT_FALSE(Util()->IsFocusRectVisible(CWnd::FromHandle(hEdit)));
    EXPECT_FALSE(Util()->IsFocusRectVisible(nullptr));
    ::SetForegroundWindow(hEdit);
    ::SetFocus(hEdit);
    if (::GetFocus() == hEdit)
    {
        const BOOL bHidden = (::SendMessageW(hEdit, WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS) != 0;
        EXPECT_EQ(Util()->IsFocusRectVisible(CWnd::FromHandle(hEdit)),
                  !(bHidden && GetGlobalData()->m_bIsWin10OrLater));
    }
}

TEST_F(UtilitiesWindowsTest, LoadLibraryAndAutoComplete)
{
    EXPECT_EQ(Util()->LoadLibrary(nullptr), nullptr);
    HMODULE hModule = Util()->LoadLibrary(L"shlwapi.dll");
    ASSERT_NE(hModule, nullptr);
    ::FreeLibrary(hModule);

    HWND hEdit = Make(L"Edit", WS_POPUP);
    EXPECT_FALSE(Util()->SetAutoComplete(nullptr, TRUE, nullptr, 0, nullptr));
    EXPECT_TRUE(Util()->SetAutoComplete(hEdit, TRUE, nullptr, 0, nullptr));
    HWND hEditFiles = Make(L"Edit", WS_POPUP);
    EXPECT_TRUE(Util()->SetAutoComplete(hEditFiles, FALSE, L"C:\\", 0, L"txt"));
}

namespace
{
// Presses or releases keys through the input queue so that GetAsyncKeyState sees them.
void SendKeys(std::initializer_list<WORD> keys, BOOL bUp)
{
    for (WORD wKey : keys)
    {
        INPUT input = {};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = wKey;
        input.ki.dwFlags = bUp ? KEYEVENTF_KEYUP : 0;
        ::SendInput(1, &input, sizeof(INPUT));
    }
}
}  // namespace

TEST_F(UtilitiesWindowsTest, CtrlShortcutsButNotAltGr)
{
    HWND hEdit = Make(L"Edit", WS_POPUP | ES_AUTOHSCROLL);
    ::SetWindowTextW(hEdit, L"abcdef");
    ::SendMessageW(hEdit, EM_SETSEL, 2, 2);
    CWnd* pEdit = CWnd::FromHandle(hEdit);
    DWORD dwStart = 0, dwEnd = 0;

    SendKeys({VK_CONTROL}, FALSE);
    const BOOL bSeen = ::GetAsyncKeyState(VK_CONTROL) < 0;
    if (bSeen)
    {
        EXPECT_TRUE(Util()->ProcessEditShortcut(pEdit, 'A', FALSE, nullptr));
        ::SendMessageW(hEdit, EM_GETSEL, reinterpret_cast<WPARAM>(&dwStart), reinterpret_cast<LPARAM>(&dwEnd));
        EXPECT_EQ(dwStart, 0u);
        EXPECT_EQ(dwEnd, 6u);
        BOOL bChanged = FALSE;
        // Undo is a change and needs the caller's consent.
        EXPECT_FALSE(Util()->ProcessEditShortcut(pEdit, 'Z', FALSE, &bChanged));
        EXPECT_TRUE(Util()->ProcessEditShortcut(pEdit, 'Z', TRUE, &bChanged));
        EXPECT_TRUE(bChanged);
        // A plain edit has no redo.
        EXPECT_FALSE(Util()->ProcessEditShortcut(pEdit, 'Y', TRUE, nullptr));

        ::SendMessageW(hEdit, EM_SETSEL, 2, 2);
        SendKeys({VK_RMENU}, FALSE);
        EXPECT_FALSE(Util()->ProcessEditShortcut(pEdit, 'A', FALSE, nullptr));
        ::SendMessageW(hEdit, EM_GETSEL, reinterpret_cast<WPARAM>(&dwStart), reinterpret_cast<LPARAM>(&dwEnd));
        EXPECT_EQ(dwStart, 2u);
        EXPECT_EQ(dwEnd, 2u);
        SendKeys({VK_RMENU}, TRUE);
    }
    SendKeys({VK_CONTROL}, TRUE);
    if (!bSeen)
        GTEST_SKIP() << "injected keys do not reach the asynchronous key state here";
}

namespace
{
// A 2 x 2 icon with alpha: the top row opaque in clrTop, the bottom row transparent.
HICON CreateAlphaIcon(COLORREF clrTop)
{
    void* pv = nullptr;
    HBITMAP hbmColor = CKVXPDrawHelper::CreateDib32(CSize(2, 2), &pv);
    DWORD* p = static_cast<DWORD*>(pv);
    const DWORD dwTop = 0xFF000000u | GetRValue(clrTop) << 16 | GetGValue(clrTop) << 8 | GetBValue(clrTop);
    // Bottom-up: the top displayed row is stored last.
    p[0] = p[1] = 0;
    p[2] = p[3] = dwTop;
    HBITMAP hbmMask = ::CreateBitmap(2, 2, 1, 1, nullptr);
    ICONINFO ii{TRUE, 0, 0, hbmMask, hbmColor};
    HICON hIcon = ::CreateIconIndirect(&ii);
    ::DeleteObject(hbmColor);
    ::DeleteObject(hbmMask);
    return hIcon;
}

// The displayed top-left and bottom-left pixels of the icon as premultiplied BGRA.
void ReadIconPixels(HICON hIcon, DWORD* pdwTop, DWORD* pdwBottom)
{
    HBITMAP hbm = CKVXPBitmapEffects::IconToBitmap32(hIcon);
    ASSERT_NE(hbm, nullptr);
    DIBSECTION ds{};
    ASSERT_EQ(::GetObjectW(hbm, sizeof(ds), &ds), static_cast<int>(sizeof(ds)));
    const DWORD* p = static_cast<const DWORD*>(ds.dsBm.bmBits);
    const int cx = ds.dsBm.bmWidth;
    const int cy = ds.dsBm.bmHeight;
    *pdwTop = p[(cy - 1) * cx];
    *pdwBottom = p[0];
    ::DeleteObject(hbm);
}
}  // namespace

TEST(UtilitiesWindowsIcons, GrayAndInvertedIcons)
{
    struct Case
    {
        const char* pszName;
        HICON (CKVXPUtilities::*pfnCreate)(HICON);
        COLORREF clrIn;
        COLORREF clrOut;
    };
    const Case cases[] = {
        {"grey", &CKVXPUtilities::CreateGrayIcon, RGB(255, 0, 0), RGB(76, 76, 76)},
        {"inverted", &CKVXPUtilities::CreateInvertedIcon, RGB(32, 32, 32),
         CKVXPDrawHelper::InvertLightness(RGB(32, 32, 32), FALSE)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        HICON hIcon = CreateAlphaIcon(c.clrIn);
        ASSERT_NE(hIcon, nullptr);
        HICON hNew = (Util()->*c.pfnCreate)(hIcon);
        ASSERT_NE(hNew, nullptr);
        CSize size;
        EXPECT_EQ(*Util()->GetIconSize(&size, hNew), CSize(2, 2));
        DWORD dwTop = 0;
        DWORD dwBottom = 0;
        ReadIconPixels(hNew, &dwTop, &dwBottom);
        EXPECT_EQ(dwTop >> 24, 0xFFu);
        EXPECT_EQ(RGB((dwTop >> 16) & 0xFF, (dwTop >> 8) & 0xFF, dwTop & 0xFF), c.clrOut);
        EXPECT_EQ(dwBottom >> 24, 0u);
        ::DestroyIcon(hNew);
        ::DestroyIcon(hIcon);
        EXPECT_EQ((Util()->*c.pfnCreate)(nullptr), nullptr);
    }
}

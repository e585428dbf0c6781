#include "mfc/mfc.h"

#include <gtest/gtest.h>

#include "tests/TestSupport.h"

#include "core/GlobalData.h"
#include "themes/DrawHelper.h"
#include "core/DpiMetrics.h"

#include <vector>

namespace
{

CKVXPGlobalData* G()
{
    return GetGlobalData();
}

// A top-level window of a registered class, destroyed with the object.
class CProbeWnd : public CWnd
{
public:
    BOOL CreateTop(int x = 0, int y = 0, int cx = 200, int cy = 150)
    {
        return CreateEx(0, AfxRegisterWndClass(0), L"Probe", WS_POPUP, x, y, cx, cy, nullptr, nullptr);
    }
    BOOL CreateChild(CWnd* pParent, const CRect& rect, DWORD dwStyle = WS_CHILD | WS_VISIBLE)
    {
        return CWnd::Create(AfxRegisterWndClass(0), L"", dwStyle, rect, pParent, 1);
    }
    ~CProbeWnd() override
    {
        if (GetSafeHwnd() != nullptr)
            DestroyWindow();
    }
};

// Fakes of the bound functions, each recording what it was given.
UINT g_nFakeDpi = 0;
UINT WINAPI FakeGetDpiForWindow(HWND)
{
    return g_nFakeDpi;
}

UINT WINAPI FakeDpiByProp(HWND hWnd)
{
    return ::GetPropW(hWnd, L"TestDpi") != nullptr ? 192u : 144u;
}

int WINAPI FakeGetSystemMetricsForDpi(int nIndex, UINT nDpi)
{
    return nIndex == SM_CXICON ? static_cast<int>(nDpi) / 3 : 0;
}

int g_nContextCalls = 0;
HANDLE WINAPI FakeThreadContextV2()
{
    ++g_nContextCalls;
    return reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-4));
}

BOOL WINAPI FakeContextsEqual(HANDLE h1, HANDLE h2)
{
    return h1 == h2;
}

CString g_strNetLocal;
DWORD WINAPI FakeWNetGetConnection(LPCWSTR lpLocal, LPWSTR lpRemote, LPDWORD pcch)
{
    g_strNetLocal = lpLocal;
    wcsncpy(lpRemote, L"\\\\server\\share", *pcch);
    return NO_ERROR;
}

class GlobalDataDpiTest : public testing::Test
{
protected:
    void SetUp() override
    {
        g_nFakeDpi = 144;
        g_nContextCalls = 0;
    }
    void TearDown() override
    {
        // The sets made for the test's DPIs go, so that other tests see the process as it was.
        POSITION pos = G()->m_mapDpiMetrics.GetStartPosition();
        while (pos != nullptr)
        {
            UINT nDpi = 0;
            CKVXPDpiMetrics* pMetrics = nullptr;
            G()->m_mapDpiMetrics.GetNextAssoc(pos, nDpi, pMetrics);
            delete pMetrics;
        }
        G()->m_mapDpiMetrics.RemoveAll();
    }

    CKeep<int> m_state{G()->m_nPerMonitorV2State, -4};
    CKeep<CKVXPGlobalData::PFN_GetDpiForWindow> m_dpiForWindow{G()->m_pfnGetDpiForWindow, FakeGetDpiForWindow};
};
}  // namespace

TEST(GlobalDataTest, OsVersionFlagsAgreeWithTheKernel)
{
    typedef LONG(WINAPI * PFN_RtlGetVersion)(OSVERSIONINFOW*);
    HMODULE hNtdll = ::GetModuleHandleW(L"ntdll.dll");
    auto pfn = reinterpret_cast<PFN_RtlGetVersion>(reinterpret_cast<void*>(::GetProcAddress(hNtdll, "RtlGetVersion")));
    ASSERT_NE(pfn, nullptr);
    OSVERSIONINFOW info = {};
    info.dwOSVersionInfoSize = sizeof(info);
    ASSERT_EQ(pfn(&info), 0);

    OSVERSIONINFOW reported = {};
    reported.dwOSVersionInfoSize = sizeof(reported);
    ASSERT_TRUE(::GetVersionExW(&reported));
    const BOOL bWin8 = reported.dwMajorVersion > 6 || (reported.dwMajorVersion == 6 && reported.dwMinorVersion >= 2);

    EXPECT_EQ(G()->m_bIsWin8OrLater, bWin8);
    EXPECT_EQ(G()->m_bIsVistaOrLater, reported.dwMajorVersion >= 6);
    EXPECT_EQ(G()->m_bIsWin10OrLater, bWin8 && info.dwMajorVersion >= 10);
    EXPECT_EQ(G()->m_bIsWin11OrLater,
              bWin8 && (info.dwMajorVersion >= 11 || (info.dwMajorVersion >= 10 && info.dwBuildNumber >= 22000)));
    EXPECT_TRUE(G()->m_bIsWin2000OrLater);
    EXPECT_FALSE(G()->m_bIsWin9x);
    EXPECT_FALSE(G()->m_bIsWinNT4);
    EXPECT_TRUE(G()->m_bOsAlphaBlending);
    EXPECT_EQ(G()->m_bShadowsAllowed, TRUE);
    EXPECT_EQ(G()->m_dwVistaFeatures, G()->m_bIsVistaOrLater ? 0xFFFFu : 0u);
    EXPECT_EQ(G()->m_bLoadCursorsForDpi, !G()->m_bIsWin10OrLater);
}

TEST(GlobalDataTest, KeptSystemColorsAndBrushesFollowTheSystem)
{
    G()->UpdateSysColors();
    const int indexes[] = {COLOR_ACTIVECAPTION, COLOR_INACTIVECAPTION, COLOR_WINDOW,     COLOR_WINDOWFRAME,
                           COLOR_MENUTEXT,      COLOR_WINDOWTEXT,      COLOR_CAPTIONTEXT, COLOR_ACTIVEBORDER,
                           COLOR_INACTIVEBORDER, COLOR_HIGHLIGHT,      COLOR_HIGHLIGHTTEXT, COLOR_BTNFACE,
                           COLOR_BTNSHADOW,     COLOR_GRAYTEXT,        COLOR_BTNTEXT,     COLOR_INACTIVECAPTIONTEXT,
                           COLOR_BTNHIGHLIGHT,  COLOR_3DDKSHADOW,      COLOR_3DLIGHT,     COLOR_HOTLIGHT};
    for (int nIndex : indexes)
        EXPECT_EQ(G()->GetSysColor(nIndex), ::GetSysColor(nIndex)) << nIndex;

    // The bar colours start as the system's; the global's own answer keeps what a look overwrote.
    EXPECT_EQ(G()->m_clrBarFace, ::GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(G()->m_clrBarText, ::GetSysColor(COLOR_BTNTEXT));
    EXPECT_EQ(G()->m_clrBarWindow, ::GetSysColor(COLOR_WINDOW));
    {
        CKeep<COLORREF> face(G()->m_clrBtnFace, RGB(1, 2, 3));
        EXPECT_EQ(G()->GetSysColor(COLOR_BTNFACE), RGB(1, 2, 3));
    }

    auto brushColor = [](const CBrush& brush) {
        LOGBRUSH lb = {};
        ::GetObjectW(brush.m_hObject, sizeof(lb), &lb);
        return lb.lbColor;
    };
    EXPECT_EQ(brushColor(G()->m_brWindow), G()->m_clrWindow);
    EXPECT_EQ(brushColor(G()->m_brBtnFace), G()->m_clrBtnFace);
    EXPECT_EQ(brushColor(G()->m_brBarFace), G()->m_clrBarFace);
    EXPECT_EQ(G()->m_hbrWindow, ::GetSysColorBrush(COLOR_WINDOW));
    LOGPEN lp = {};
    ::GetObjectW(G()->m_penBarShadow.m_hObject, sizeof(lp), &lp);
    EXPECT_EQ(lp.lopnColor, G()->m_clrBarShadow);

    ASSERT_GT(G()->m_nBitsPerPixel, 8);
    const COLORREF a = G()->m_clrBtnFace, b = G()->m_clrBtnHilite;
    EXPECT_EQ(brushColor(G()->m_brLight),
              RGB(GetRValue(a) + (GetRValue(b) - GetRValue(a)) / 2, GetGValue(a) + (GetGValue(b) - GetGValue(a)) / 2,
                  GetBValue(a) + (GetBValue(b) - GetBValue(a)) / 2));
}

TEST(GlobalDataTest, LightBrushIsADitherAtEightBitsPerPixel)
{
    {
        CKeep<int> bits(G()->m_nBitsPerPixel, 8);
        G()->CreateLightBrush();
        LOGBRUSH lb = {};
        ASSERT_NE(::GetObjectW(G()->m_brLight.m_hObject, sizeof(lb), &lb), 0);
        EXPECT_EQ(lb.lbStyle, static_cast<UINT>(BS_PATTERN));
    }
    G()->CreateLightBrush();
    LOGBRUSH lb = {};
    ::GetObjectW(G()->m_brLight.m_hObject, sizeof(lb), &lb);
    EXPECT_EQ(lb.lbStyle, static_cast<UINT>(BS_SOLID));
}

TEST(GlobalDataTest, HotLightDarkIsTheHotLightWithLessLightnessAndSaturation)
{
    double h, s, l, hd, sd, ld;
    CKVXPDrawHelper::RgbToHls(G()->m_clrHotLight, &h, &s, &l);
    CKVXPDrawHelper::RgbToHls(G()->m_clrHotLightDark, &hd, &sd, &ld);
    EXPECT_NEAR(ld, l * 0.84, 0.01);
    EXPECT_NEAR(sd, s * 0.84, 0.02);
    EXPECT_EQ(G()->m_clrHotLight, ::GetSysColor(COLOR_HOTLIGHT));
}

TEST(GlobalDataTest, WrappersAnswerTheirFallbackWhenTheFunctionIsMissing)
{
    CProbeWnd wnd;
    ASSERT_TRUE(wnd.CreateTop());
    const HWND hWnd = wnd.GetSafeHwnd();
    CKVXPGlobalData* g = G();

    CKeep<HMODULE> theme(g->m_hThemeLib);
    CKeep p1(g->m_pfnSetWindowTheme, nullptr);
    CKeep p2(g->m_pfnGetThemeBitmap, nullptr);
    CKeep p3(g->m_pfnNotifyWinEvent, nullptr);
    CKeep p4(g->m_pfnGetComboBoxInfo, nullptr);
    CKeep p5(g->m_pfnTrackMouseEvent, nullptr);
    CKeep p6(g->m_pfnPrintWindow, nullptr);
    CKeep p7(g->m_pfnSetDialogDpiChangeBehavior, nullptr);
    CKeep p8(g->m_pfnSHCreateMemStream, nullptr);
    CKeep p9(g->m_pfnPathMatchSpecW, nullptr);
    CKeep p10(g->m_pfnPathStripToRootW, nullptr);
    CKeep p11(g->m_pfnWNetGetConnectionW, nullptr);
    CKeep p12(g->m_pfnGetDpiForWindow, nullptr);
    CKeep p13(g->m_pfnGetSystemMetricsForDpi, nullptr);
    CKeep p14(g->m_pfnAdjustWindowRectExForDpi, nullptr);
    CKeep p15(g->m_pfnBeginBufferedPaint, nullptr);
    CKeep p16(g->m_pfnEndBufferedPaint, nullptr);
    CKeep p17(g->m_pfnBufferedPaintSetAlpha, nullptr);
    CKeep p18(g->m_pfnSetLayeredWindowAttributes, nullptr);
    CKeep p19(g->m_pfnDrawThemeParentBackground, nullptr);

    EXPECT_FALSE(g->SetWindowTheme(&wnd, L"Explorer", nullptr));
    EXPECT_EQ(g->GetThemeBitmap(reinterpret_cast<HTHEME>(1), 0, 0, 0, 0), nullptr);
    EXPECT_FALSE(g->NotifyWinEvent(EVENT_OBJECT_FOCUS, hWnd, OBJID_CLIENT, CHILDID_SELF));
    COMBOBOXINFO cbi = {};
    cbi.cbSize = sizeof(cbi);
    EXPECT_FALSE(g->GetComboBoxInfo(hWnd, &cbi));
    TRACKMOUSEEVENT tme = {};
    tme.cbSize = sizeof(tme);
    tme.dwFlags = TME_LEAVE;
    tme.hwndTrack = hWnd;
    EXPECT_FALSE(g->TrackMouseEvent(&tme));
    EXPECT_FALSE(g->PrintWindow(hWnd, nullptr, 0));
    EXPECT_FALSE(g->SetDialogDpiChangeBehavior(hWnd, 1, 1));
    const BYTE bytes[4] = {1, 2, 3, 4};
    EXPECT_EQ(g->CreateMemStream(bytes, sizeof(bytes)), nullptr);
    EXPECT_TRUE(g->PathMatchSpec(L"a.txt", L"*.doc"));
    CString strPath = L"C:\\dir\\file.txt";
    EXPECT_FALSE(g->PathStripToRoot(strPath));
    EXPECT_EQ(strPath, L"C:\\dir\\file.txt");
    CString strRemote = L"old";
    EXPECT_EQ(g->GetNetworkConnection(L"Z:\\", strRemote), 1u);
    EXPECT_TRUE(strRemote.IsEmpty());
    EXPECT_EQ(g->GetWindowDpi(hWnd), static_cast<UINT>(g->m_nSystemDpi));
    EXPECT_EQ(g->GetSystemMetricsForDpi(SM_CXICON, 192), ::GetSystemMetrics(SM_CXICON));
    RECT rect = {0, 0, 100, 100}, expected = rect;
    ::AdjustWindowRectEx(&expected, WS_OVERLAPPEDWINDOW, FALSE, 0);
    EXPECT_TRUE(g->AdjustWindowRectExForDpi(&rect, WS_OVERLAPPEDWINDOW, FALSE, 0, 192));
    EXPECT_TRUE(::EqualRect(&rect, &expected));
    EXPECT_FALSE(g->IsBufferedPaintAvailable());
    HDC hdcBuffer = reinterpret_cast<HDC>(1);
    EXPECT_EQ(g->BeginBufferedPaint(nullptr, &rect, BPBF_TOPDOWNDIB, nullptr, &hdcBuffer), nullptr);
    EXPECT_EQ(hdcBuffer, nullptr);
    EXPECT_EQ(g->EndBufferedPaint(nullptr, TRUE), E_NOTIMPL);
    EXPECT_EQ(g->BufferedPaintSetAlpha(nullptr, nullptr, 255), E_NOTIMPL);
    g->SetLayeredWindowAttributes(hWnd, 0, 128, LWA_ALPHA);
    EXPECT_EQ(wnd.GetExStyle() & WS_EX_LAYERED, 0u);
}

TEST(GlobalDataTest, WrappersCallTheBoundFunctions)
{
    CKVXPGlobalData* g = G();
    ASSERT_NE(g->m_hUser32Lib, nullptr);
    ASSERT_NE(g->m_hShlwapiLib, nullptr);

    CProbeWnd wnd;
    ASSERT_TRUE(wnd.CreateTop());
    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, CRect(0, 0, 100, 120), &wnd, 2));
    COMBOBOXINFO cbi = {};
    cbi.cbSize = sizeof(cbi);
    EXPECT_TRUE(g->GetComboBoxInfo(combo.GetSafeHwnd(), &cbi));
    EXPECT_EQ(cbi.hwndCombo, combo.GetSafeHwnd());

    EXPECT_TRUE(g->PathMatchSpec(L"report.txt", L"*.txt"));
    EXPECT_FALSE(g->PathMatchSpec(L"report.txt", L"*.doc"));

    const BYTE bytes[4] = {1, 2, 3, 4};
    IStream* pStream = g->CreateMemStream(bytes, sizeof(bytes));
    ASSERT_NE(pStream, nullptr);
    BYTE read[4] = {};
    ULONG cbRead = 0;
    EXPECT_EQ(pStream->Read(read, sizeof(read), &cbRead), S_OK);
    EXPECT_EQ(cbRead, 4u);
    EXPECT_EQ(read[3], 4);
    pStream->Release();

    // The fake records what the wrapper hands on: one trailing separator is dropped.
    {
        CKeep fake(g->m_pfnWNetGetConnectionW, &FakeWNetGetConnection);
        CString strRemote;
        EXPECT_EQ(g->GetNetworkConnection(L"Z:\\", strRemote), static_cast<DWORD>(NO_ERROR));
        EXPECT_EQ(g_strNetLocal, L"Z:");
        EXPECT_EQ(strRemote, L"\\\\server\\share");
        g->GetNetworkConnection(L"Y:/", strRemote);
        EXPECT_EQ(g_strNetLocal, L"Y:");
    }

    {
        CKeep fake(g->m_pfnGetSystemMetricsForDpi, &FakeGetSystemMetricsForDpi);
        EXPECT_EQ(g->GetSystemMetricsForDpi(SM_CXICON, 144), 48);
        // A zero answer and a zero DPI both fall back to the plain call.
        EXPECT_EQ(g->GetSystemMetricsForDpi(SM_CYICON, 144), ::GetSystemMetrics(SM_CYICON));
        EXPECT_EQ(g->GetSystemMetricsForDpi(SM_CXICON, 0), ::GetSystemMetrics(SM_CXICON));
    }

    if (g->m_pfnSetLayeredWindowAttributes != nullptr)
    {
        wnd.ModifyStyleEx(0, WS_EX_LAYERED);
        g->SetLayeredWindowAttributes(wnd.GetSafeHwnd(), 0, 128, LWA_ALPHA);
        BYTE bAlpha = 0;
        DWORD dwFlags = 0;
        EXPECT_TRUE(::GetLayeredWindowAttributes(wnd.GetSafeHwnd(), nullptr, &bAlpha, &dwFlags));
        EXPECT_EQ(bAlpha, 128);
    }
}

TEST(GlobalDataTest, PathStripToRootRefusesLongAndPrefixedPaths)
{
    ASSERT_NE(G()->m_pfnPathStripToRootW, nullptr);
    const CString strLong = L"C:\\" + CString(L'a', 300);
    const struct
    {
        CString strIn;
        BOOL bResult;
        LPCWSTR lpszOut;
    } cases[] = {
        {L"C:\\dir\\file.txt", TRUE, L"C:\\"},
        {L"\\\\server\\share\\dir\\file", TRUE, L"\\\\server\\share"},
        {strLong, FALSE, strLong.GetString()},
        {L"\\\\?\\C:\\dir\\file.txt", FALSE, L"\\\\?\\C:\\dir\\file.txt"},
        {L"C:\\" + CString(L'b', MAX_PATH - 4), TRUE, L"C:\\"},
    };
    for (const auto& c : cases)
    {
        CString strPath = c.strIn;
        EXPECT_EQ(G()->PathStripToRoot(strPath), c.bResult) << c.strIn.GetString();
        EXPECT_EQ(strPath, c.lpszOut);
    }
}

TEST(GlobalDataTest, PaintWindowStackKeepsNestedPainting)
{
    CKVXPGlobalData* g = G();
    ASSERT_EQ(g->GetPaintWindow(), nullptr);
    const HWND hOuter = reinterpret_cast<HWND>(0x1010), hInner = reinterpret_cast<HWND>(0x2020);

    EXPECT_FALSE(g->PushPaintDC(nullptr));
    EXPECT_TRUE(g->PushPaintDC(hOuter));
    EXPECT_TRUE(g->PushPaintDC(hInner));
    EXPECT_EQ(g->GetPaintWindow(), hInner);
    // Only the innermost window may leave.
    EXPECT_FALSE(g->PopPaintDC(hOuter));
    EXPECT_EQ(g->m_lstPaintWindows.GetCount(), 2);
    EXPECT_FALSE(g->PopPaintDC(nullptr));
    EXPECT_TRUE(g->PopPaintDC(hInner));
    EXPECT_EQ(g->GetPaintWindow(), hOuter);
    EXPECT_TRUE(g->PopPaintDC(hOuter));
    EXPECT_EQ(g->GetPaintWindow(), nullptr);
    EXPECT_FALSE(g->PopPaintDC(hOuter));
}

TEST_F(GlobalDataDpiTest, PerMonitorWindowsShareTheSetOfTheirDpi)
{
    CProbeWnd first, second;
    ASSERT_TRUE(first.CreateTop());
    ASSERT_TRUE(second.CreateTop());

    CKVXPDpiMetrics* pFirst = G()->GetDpiMetrics(&first);
    ASSERT_NE(pFirst, G());
    EXPECT_EQ(pFirst->m_nDpi, 144);
    EXPECT_DOUBLE_EQ(G()->GetDpiScale(&first), 1.5);
    EXPECT_EQ(G()->GetDpi(&first), 144u);
    EXPECT_EQ(G()->GetDpiMetrics(&second), pFirst);
    EXPECT_EQ(G()->m_mapDpiMetrics.GetCount(), 1);

    // The system DPI, no window and a process that is not per-monitor aware: the global set.
    g_nFakeDpi = static_cast<UINT>(G()->m_nSystemDpi);
    EXPECT_EQ(G()->GetDpiMetrics(&first), G());
    EXPECT_EQ(G()->GetDpiMetrics(static_cast<CWnd*>(nullptr)), G());
    g_nFakeDpi = 144;
    {
        CKeep<int> state(G()->m_nPerMonitorV2State, -1);
        EXPECT_EQ(G()->GetDpiMetrics(&first), G());
        G()->AddDpiMetrics(192);
        EXPECT_EQ(G()->m_mapDpiMetrics.GetCount(), 1);
    }
    G()->AddDpiMetrics(192);
    EXPECT_EQ(G()->m_mapDpiMetrics.GetCount(), 2);
    CKVXPDpiMetrics* p192 = G()->GetDpiMetrics(192u);
    G()->AddDpiMetrics(192);
    EXPECT_EQ(G()->GetDpiMetrics(192u), p192);
    EXPECT_EQ(p192->m_nDpi, 192);
}

TEST_F(GlobalDataDpiTest, TopPlaceholderMeansTheWindowBeingPainted)
{
    CWnd* pTop = const_cast<CWnd*>(&CWnd::wndTop);
    EXPECT_EQ(G()->GetDpiMetrics(pTop), G());

    CProbeWnd outer, inner;
    ASSERT_TRUE(outer.CreateTop());
    ASSERT_TRUE(inner.CreateTop());
    G()->m_pfnGetDpiForWindow = FakeDpiByProp;
    ::SetPropW(inner.GetSafeHwnd(), L"TestDpi", reinterpret_cast<HANDLE>(1));

    G()->PushPaintDC(outer.GetSafeHwnd());
    EXPECT_EQ(G()->GetDpiMetrics(pTop)->m_nDpi, 144);
    G()->PushPaintDC(inner.GetSafeHwnd());
    EXPECT_EQ(G()->GetDpiMetrics(pTop)->m_nDpi, 192);
    G()->PopPaintDC(inner.GetSafeHwnd());
    EXPECT_EQ(G()->GetDpiMetrics(pTop)->m_nDpi, 144);
    G()->PopPaintDC(outer.GetSafeHwnd());
    EXPECT_EQ(G()->GetDpiMetrics(pTop), G());
    ::RemovePropW(inner.GetSafeHwnd(), L"TestDpi");
}

TEST_F(GlobalDataDpiTest, PerMonitorAwarenessIsAskedOnce)
{
    CKeep fake1(G()->m_pfnGetThreadDpiAwarenessContext, &FakeThreadContextV2);
    CKeep fake2(G()->m_pfnAreDpiAwarenessContextsEqual, &FakeContextsEqual);
    G()->m_nPerMonitorV2State = 0;
    EXPECT_TRUE(G()->IsPerMonitorDpiAwareV2());
    EXPECT_TRUE(G()->IsPerMonitorDpiAwareV2());
    EXPECT_EQ(g_nContextCalls, 1);

    // Without the two functions the answer is "not per-monitor aware".
    CKeep missing(G()->m_pfnAreDpiAwarenessContextsEqual, nullptr);
    G()->m_nPerMonitorV2State = 0;
    EXPECT_FALSE(G()->IsPerMonitorDpiAwareV2());
    EXPECT_EQ(G()->m_nPerMonitorV2State, -1);

    // Before Windows 10 the state is never asked.
    G()->m_nPerMonitorV2State = -2;
    EXPECT_FALSE(G()->IsPerMonitorDpiAwareV2());
}

TEST(GlobalDataTest, AccessibilityBindsNotifyWinEventFromUser32)
{
    CKVXPGlobalData* g = G();
    CKeep<BOOL> enabled(g->m_bEnableAccessibility);
    CKeep pfn(g->m_pfnNotifyWinEvent);

    g->EnableAccessibility(TRUE);
    EXPECT_TRUE(g->m_bEnableAccessibility);
    EXPECT_NE(g->m_pfnNotifyWinEvent, nullptr);
    CProbeWnd wnd;
    ASSERT_TRUE(wnd.CreateTop());
    EXPECT_TRUE(g->NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, wnd.GetSafeHwnd(), OBJID_CLIENT, CHILDID_SELF));

    g->EnableAccessibility(FALSE);
    EXPECT_FALSE(g->m_bEnableAccessibility);

    // Without USER32 the switch stays as it was.
    CKeep<HMODULE> user32(g->m_hUser32Lib, nullptr);
    g->EnableAccessibility(TRUE);
    EXPECT_FALSE(g->m_bEnableAccessibility);
    EXPECT_EQ(g->m_pfnNotifyWinEvent, nullptr);
}

TEST(GlobalDataTest, WindowClassIsNamedByItsAttributesAndRegisteredOnce)
{
    CString strName;
    EXPECT_EQ(G()->RegisterWindowClass(&strName, L"KVXPTest"), &strName);
    CString strExpected;
    strExpected.Format(L"KVXPTest:%llx:%x:%llx:%x",
                       static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(AfxGetInstanceHandle())), 8,
                       static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(::LoadCursorW(nullptr, IDC_ARROW))),
                       16);
    EXPECT_EQ(strName, strExpected);

    WNDCLASSW wc = {};
    ASSERT_TRUE(::GetClassInfoW(AfxGetInstanceHandle(), strName, &wc));
    EXPECT_EQ(wc.style, static_cast<UINT>(CS_DBLCLKS));
    EXPECT_EQ(wc.hbrBackground, reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1)));
    EXPECT_EQ(wc.hCursor, ::LoadCursorW(nullptr, IDC_ARROW));

    // A second request finds the class instead of registering it again.
    CString strAgain;
    EXPECT_NO_THROW(G()->RegisterWindowClass(&strAgain, L"KVXPTest"));
    EXPECT_EQ(strAgain, strName);

    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, strName, L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    wnd.DestroyWindow();
}

namespace
{
// A parent that records how its children's backgrounds are asked for.
class CBackgroundParent : public CProbeWnd
{
public:
    BOOL m_bAnswerCustom = FALSE;
    int m_nCustom = 0;
    int m_nErase = 0;
    CPoint m_ptOrgSeen;
    int m_nClipSeen = -1;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == KVXM_ONERASECHILDCONTROLBACKGROUND)
        {
            ++m_nCustom;
            return m_bAnswerCustom;
        }
        if (message == WM_ERASEBKGND)
        {
            ++m_nErase;
            const HDC hDC = reinterpret_cast<HDC>(wParam);
            ::GetWindowOrgEx(hDC, &m_ptOrgSeen);
            HRGN hrgn = ::CreateRectRgn(0, 0, 0, 0);
            m_nClipSeen = ::GetClipRgn(hDC, hrgn);
            ::DeleteObject(hrgn);
            return 1;
        }
        return CProbeWnd::WindowProc(message, wParam, lParam);
    }
};
}  // namespace

TEST(GlobalDataTest, ParentBackgroundAsksTheParentAndRestoresTheDC)
{
    CBackgroundParent parent;
    ASSERT_TRUE(parent.CreateTop(0, 0, 300, 200));
    CProbeWnd child;
    ASSERT_TRUE(child.CreateChild(&parent, CRect(30, 20, 130, 80)));
    CKeep themed(G()->m_pfnDrawThemeParentBackground, nullptr);

    CClientDC dc(&child);
    EXPECT_FALSE(G()->DrawParentBackground(nullptr, &dc));

    // The parent's own answer ends the search.
    parent.m_bAnswerCustom = TRUE;
    EXPECT_TRUE(G()->DrawParentBackground(&child, &dc));
    EXPECT_EQ(parent.m_nCustom, 1);
    EXPECT_EQ(parent.m_nErase, 0);

    // Else the parent erases through the child's DC, moved into the parent's coordinates.
    parent.m_bAnswerCustom = FALSE;
    CRect rectPart(0, 0, 50, 30);
    EXPECT_TRUE(G()->DrawParentBackground(&child, &dc, rectPart));
    EXPECT_EQ(parent.m_nErase, 1);
    EXPECT_EQ(parent.m_ptOrgSeen, CPoint(30, 20));
    EXPECT_EQ(parent.m_nClipSeen, 1);
    EXPECT_EQ(dc.GetWindowOrg(), CPoint(0, 0));
    HRGN hrgn = ::CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(::GetClipRgn(dc.GetSafeHdc(), hrgn), 0);

    // A clip region the caller set survives the call.
    CRgn rgnCaller;
    rgnCaller.CreateRectRgn(5, 6, 40, 50);
    dc.SelectClipRgn(&rgnCaller);
    EXPECT_TRUE(G()->DrawParentBackground(&child, &dc, rectPart));
    ASSERT_EQ(::GetClipRgn(dc.GetSafeHdc(), hrgn), 1);
    RECT box = {};
    ::GetRgnBox(hrgn, &box);
    EXPECT_EQ(CRect(box), CRect(5, 6, 40, 50));
    ::DeleteObject(hrgn);
}

TEST(GlobalDataTest, SmallServices)
{
    CKVXPGlobalData* g = G();

    HCURSOR hHand = g->GetHandCursor();
    EXPECT_NE(hHand, nullptr);
    EXPECT_EQ(g->GetHandCursor(), hHand);

    const DWORD dwVersion = g->GetComCtlVersion();
    EXPECT_GE(dwVersion, 0x40000u);
    EXPECT_EQ(g->m_nComCtlVersion, dwVersion);
    EXPECT_EQ(g->GetRebarBandInfoSize(), static_cast<UINT>(CCSIZEOF_STRUCT(REBARBANDINFOW, cxHeader)));

    g->m_mapStrings[L"key"] = L"value";
    CString str = L"stale";
    EXPECT_EQ(*g->LookupString(&str, L"key"), L"value");
    EXPECT_TRUE(g->LookupString(&str, L"other")->IsEmpty());
    g->m_mapStrings.RemoveAll();

    const BOOL bOwn = g->EnsureComInitialized();
    EXPECT_EQ(bOwn, g->m_bComInitialized);
    g->UninitializeCom();
    EXPECT_FALSE(g->m_bComInitialized);

    RECT area = {};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    EXPECT_FALSE(::IsRectEmpty(&g->m_rectWorkArea));
    RECT both = {};
    ::IntersectRect(&both, &area, &g->m_rectWorkArea);
    EXPECT_TRUE(::EqualRect(&both, &area));
    EXPECT_EQ(g->m_hiconApplication, ::LoadIconW(nullptr, IDI_APPLICATION));
}

TEST(GlobalDataTest, IsStandardCommandCoversTheReservedRanges)
{
    const struct
    {
        UINT nID;
        BOOL bStandard;
    } cases[] = {{57616, TRUE}, {57631, TRUE}, {57632, FALSE}, {57872, TRUE}, {57887, TRUE}, {0xF000, TRUE},
                 {0xF1EF, TRUE}, {0xF1F0, FALSE}, {0xFF00, TRUE}, {0xFEFF, FALSE}, {100, FALSE}, {57615, FALSE}};
    for (const auto& c : cases)
        EXPECT_EQ(IsStandardCommand(c.nID), c.bStandard) << c.nID;
}

TEST(GlobalDataTest, TopLevelParentFrameSkipsTheStartAndNonFrames)
{
    CFrameWnd* pFrame = new CFrameWnd;
    ASSERT_TRUE(pFrame->Create(nullptr, L"Frame", WS_OVERLAPPEDWINDOW));
    CProbeWnd pane, inner;
    ASSERT_TRUE(pane.CreateChild(pFrame, CRect(0, 0, 100, 100)));
    ASSERT_TRUE(inner.CreateChild(&pane, CRect(0, 0, 50, 50)));

    EXPECT_EQ(GetTopLevelParentFrame(&inner), pFrame);
    EXPECT_EQ(GetTopLevelParentFrame(&inner, TRUE), pFrame);
    EXPECT_EQ(GetTopLevelParentFrame(pFrame), nullptr);
    EXPECT_EQ(GetTopLevelParentFrame(nullptr), nullptr);

    // A popup owned by the frame reaches it, but not through children only.
    CProbeWnd popup;
    ASSERT_TRUE(popup.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, 0, 0, 10, 10, pFrame->GetSafeHwnd(), nullptr));
    EXPECT_EQ(GetTopLevelParentFrame(&popup), pFrame);
    EXPECT_EQ(GetTopLevelParentFrame(&popup, TRUE), nullptr);
    popup.DestroyWindow();

    inner.DestroyWindow();
    pane.DestroyWindow();
    pFrame->DestroyWindow();
}

TEST(GlobalDataTest, DpiAwarenessIsDeclaredAndTheFontsRebuilt)
{
    EXPECT_TRUE(G()->SetDpiAwareness());
    EXPECT_NE(G()->m_fontRegular.m_hObject, nullptr);
    EXPECT_GT(G()->m_nSystemDpi, 0);
}

TEST(GlobalDataTest, ResumeRebindsTheSystemFunctions)
{
    CKVXPGlobalData* g = G();
    CKeep<BOOL> enabled(g->m_bEnableAccessibility, TRUE);
    EXPECT_TRUE(g->OnResume());
    EXPECT_NE(g->m_hUser32Lib, nullptr);
    EXPECT_NE(g->m_pfnNotifyWinEvent, nullptr);
    EXPECT_NE(g->m_pfnPathStripToRootW, nullptr);
    const FARPROC proc = ::GetProcAddress(::GetModuleHandleW(L"user32.dll"), "GetComboBoxInfo");
    EXPECT_EQ(g->m_pfnGetComboBoxInfo != nullptr, proc != nullptr);
    CString strPath = L"D:\\a\\b";
    EXPECT_TRUE(g->PathStripToRoot(strPath));
    EXPECT_EQ(strPath, L"D:\\");
}

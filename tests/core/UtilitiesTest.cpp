#include "mfc/mfc.h"

#include <gtest/gtest.h>

#include "core/DpiMetrics.h"
#include "core/GlobalData.h"
#include "core/Utilities.h"

namespace
{
// Forces the scale factor of the system-DPI set, which answers for windows at the system DPI and for
// NULL windows.
class UtilitiesScaleTest : public testing::Test
{
protected:
    void SetUp() override { m_dblSaved = GetGlobalData()->m_dblScale; }
    void TearDown() override { GetGlobalData()->m_dblScale = m_dblSaved; }
    void ForceScale(double dblScale) { GetGlobalData()->m_dblScale = dblScale; }

    double m_dblSaved = 1.0;
};
}  // namespace

TEST_F(UtilitiesScaleTest, ScaleByDpiRoundsHalfAwayFromZero)
{
    const struct
    {
        double dblScale;
        int nValue, nResult;
    } cases[] = {{1.5, 3, 5}, {1.5, -3, -5}, {1.5, 0, 0}, {1.5, 1, 2}, {1.5, -1, -2}, {1.5, 10, 15},
        {1.25, 3, 4}, {1.25, 4, 5}, {1.25, -6, -8}, {2.0, 7, 14}, {0.75, 3, 2}, {1.0, 7, 7}, {1.0, -3, -3}};
    CKVXPUtilities* pUtil = GetUtilities();
    for (const auto& c : cases)
    {
        ForceScale(c.dblScale);
        EXPECT_EQ(pUtil->ScaleByDpi(c.nValue, nullptr), c.nResult) << c.dblScale << " x " << c.nValue;
    }
}

TEST_F(UtilitiesScaleTest, PointsRectsAndFloatingValues)
{
    CKVXPUtilities* pUtil = GetUtilities();
    ForceScale(1.5);
    CPoint pt;
    EXPECT_EQ(*pUtil->ScalePointByDpi(&pt, 3, -3, nullptr), CPoint(5, -5));

    CRect rect;
    EXPECT_EQ(*pUtil->ScaleRectByDpiEx(&rect, 0, 0, 15, 15, nullptr, TRUE), CRect(-4, -4, 18, 18));
    EXPECT_EQ(*pUtil->ScaleRectByDpiEx(&rect, 0, 0, 15, 15, nullptr, FALSE), CRect(0, 0, 23, 23));
    // Keeping the centre always gives an even size.
    EXPECT_EQ(*pUtil->ScaleRectByDpiEx(&rect, 10, 20, 20, 26, nullptr, TRUE), CRect(7, 18, 23, 28));

    EXPECT_DOUBLE_EQ(pUtil->ScaleDoubleByDpi(3.0, nullptr), 4.5);
    EXPECT_FLOAT_EQ(pUtil->ScaleFloatByDpi(-3.0f, nullptr), -4.5f);

    ForceScale(1.0);
    EXPECT_EQ(*pUtil->ScaleRectByDpiEx(&rect, 0, 0, 15, 15, nullptr, TRUE), CRect(0, 0, 15, 15));
    EXPECT_DOUBLE_EQ(pUtil->ScaleDoubleByDpi(3.3, nullptr), 3.3);
}

TEST_F(UtilitiesScaleTest, WindowAtTheSystemDpiUsesTheGlobalScale)
{
    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), L"Scaled", WS_POPUP, 0, 0, 40, 40, nullptr, nullptr));
    ForceScale(1.25);
    EXPECT_DOUBLE_EQ(GetUtilities()->GetDpiScale(&wnd), 1.25);
    EXPECT_EQ(GetUtilities()->ScaleByDpi(8, &wnd), 10);
    wnd.DestroyWindow();
}

TEST(UtilitiesRatio, MulDivRoundedAndFriends)
{
    const struct
    {
        int nValue;
        UINT nFrom, nTo;
        int nResult;
    } cases[] = {{10, 96, 144, 15}, {10, 0, 144, 10}, {10, 96, 0, 10}, {10, 96, 96, 10}, {-10, 96, 144, -15},
        {3, 96, 144, 5}, {-3, 96, 144, -5}, {16, 96, 120, 20}, {15, 144, 96, 10}};
    for (const auto& c : cases)
        EXPECT_EQ(CKVXPUtilities::MulDivRounded(c.nValue, c.nFrom, c.nTo), c.nResult) << c.nValue << " " << c.nTo;

    CSize size;
    EXPECT_EQ(*CKVXPUtilities::ScaleSizeByRatio(&size, 16, 3, 96, 144), CSize(24, 5));
    EXPECT_DOUBLE_EQ(CKVXPUtilities::ScaleDoubleByRatio(3.0, 96, 144), 4.5);
    EXPECT_DOUBLE_EQ(CKVXPUtilities::ScaleDoubleByRatio(3.0, 0, 144), 3.0);
}

TEST(UtilitiesDpi, PointsAndPixelsWithoutAWindowUse96)
{
    CKVXPUtilities* pUtil = GetUtilities();
    const struct
    {
        int nIn, nPixels, nPoints;
    } cases[] = {{9, 12, 7}, {-9, -12, -7}, {0, 0, 0}, {10, 13, 8}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(pUtil->PointsToPixels(c.nIn, nullptr), c.nPixels) << c.nIn;
        EXPECT_EQ(pUtil->PixelsToPoints(c.nIn, nullptr), c.nPoints) << c.nIn;
    }
    EXPECT_EQ(pUtil->PixelsToPoints(12, nullptr), 9);
}

TEST(UtilitiesDpi, SystemValuesComeFromTheGlobalData)
{
    CKVXPUtilities* pUtil = GetUtilities();
    CKVXPGlobalData* pGlobal = GetGlobalData();
    EXPECT_EQ(pUtil->GetSystemDpi(), static_cast<UINT>(pGlobal->m_nSystemDpi));
    EXPECT_EQ(pUtil->GetDpiMetrics(nullptr), pGlobal);
    EXPECT_EQ(pUtil->GetSystemMetricsForWnd(nullptr, SM_CXVSCROLL), ::GetSystemMetrics(SM_CXVSCROLL));
    EXPECT_EQ(pUtil->GetSystemMetricsForDpi(SM_CYCAPTION, 0), ::GetSystemMetrics(SM_CYCAPTION));
    // Nothing is being painted: wndTop has no window and the system values answer.
    EXPECT_EQ(pUtil->GetWindowDpi(const_cast<CWnd*>(&CWnd::wndTop)), pGlobal->GetWindowDpi(nullptr));
}

// ---------------------------------------------------------------------------------------------------
// Fonts

TEST(UtilitiesFonts, KindsMapToTheMetricsFonts)
{
    CKVXPUtilities* pUtil = GetUtilities();
    CKVXPDpiMetrics* pMetrics = GetGlobalData();
    CFont* const expected[] = {&pMetrics->m_fontRegular, &pMetrics->m_fontBold, &pMetrics->m_fontUnderline,
        &pMetrics->m_fontSmall, &pMetrics->m_fontLarge, &pMetrics->m_fontLight, &pMetrics->m_fontCaption,
        &pMetrics->m_fontDialog, &pMetrics->m_fontDialogUnderline, &pMetrics->m_fontDialogBold};
    for (UINT nKind = 0; nKind < 10; ++nKind)
        EXPECT_EQ(CKVXPUtilities::GetMetricsFontOfKind(pMetrics, nKind), expected[nKind]) << nKind;
    EXPECT_EQ(CKVXPUtilities::GetMetricsFontOfKind(pMetrics, 10), nullptr);

    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), L"Fonts", WS_POPUP, 0, 0, 40, 40, nullptr, nullptr));
    // A window outside any dialog gets the metrics fonts, with or without asking for its own.
    for (BOOL bWindowFont : {FALSE, TRUE})
    {
        EXPECT_EQ(pUtil->GetRegularFont(&wnd, bWindowFont), &pMetrics->m_fontRegular);
        EXPECT_EQ(pUtil->GetBoldFont(&wnd, bWindowFont), &pMetrics->m_fontBold);
        EXPECT_EQ(pUtil->GetCaptionFont(&wnd, bWindowFont), &pMetrics->m_fontCaption);
        EXPECT_EQ(pUtil->GetDialogBoldFont(&wnd, bWindowFont), &pMetrics->m_fontDialogBold);
    }
    EXPECT_EQ(pUtil->GetStatusFont(&wnd), &pMetrics->m_fontStatus);
    EXPECT_EQ(pUtil->GetVerticalFont(&wnd), &pMetrics->m_fontVertical);
    EXPECT_EQ(pUtil->GetVerticalFontBottomToTop(&wnd), &pMetrics->m_fontVerticalBottomToTop);
    EXPECT_EQ(pUtil->GetMarlettFont(nullptr), &pMetrics->m_fontMarlett);
    EXPECT_EQ(pUtil->GetMediumFont(nullptr), &pMetrics->m_fontMedium);
    EXPECT_EQ(pUtil->GetMediumBoldFont(nullptr), &pMetrics->m_fontMediumBold);

    EXPECT_EQ(pUtil->GetWindowFontOfKind(&wnd, 10), nullptr);
    EXPECT_EQ(pUtil->GetWindowFontOfKind(nullptr, 0), nullptr);
    EXPECT_EQ(pUtil->GetWindowFontOfKind(const_cast<CWnd*>(&CWnd::wndTop), 0), nullptr);
    wnd.DestroyWindow();
}

TEST(UtilitiesFonts, TextAndImageMetricsOfTheWindowsSet)
{
    CKVXPUtilities* pUtil = GetUtilities();
    CKVXPDpiMetrics* pMetrics = GetGlobalData();
    EXPECT_EQ(pUtil->GetTextHeight(nullptr, TRUE), pMetrics->m_nTextHeightHorz);
    EXPECT_EQ(pUtil->GetTextHeight(nullptr, FALSE), pMetrics->m_nTextHeightVert);
    EXPECT_EQ(pUtil->GetTextMargin(nullptr, TRUE), pMetrics->m_nTextMarginHorz);
    EXPECT_EQ(pUtil->GetTextWidth(nullptr, FALSE), pMetrics->m_nTextWidthVert);
    EXPECT_EQ(pUtil->GetLargeTextHeight(nullptr, TRUE), pMetrics->m_nTextHeightLarge);
    EXPECT_EQ(pUtil->GetCaptionHeight(nullptr, FALSE), pMetrics->m_nTextHeightCaption);
    EXPECT_EQ(pUtil->GetDefaultImageSize(nullptr),
        CSize(::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON)));
    EXPECT_EQ(pUtil->GetLargeImageSize(nullptr), CSize(::GetSystemMetrics(SM_CXICON), ::GetSystemMetrics(SM_CYICON)));
}

TEST(UtilitiesFonts, ValidateFontHandle)
{
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(90, L"Arial"));
    HFONT hFont = static_cast<HFONT>(font.GetSafeHandle());
    EXPECT_TRUE(CKVXPUtilities::ValidateFontHandle(&hFont));
    EXPECT_EQ(hFont, font.GetSafeHandle());

    HFONT hNull = nullptr;
    EXPECT_TRUE(CKVXPUtilities::ValidateFontHandle(&hNull));

    CBrush brush(RGB(1, 2, 3));
    HFONT hNotFont = reinterpret_cast<HFONT>(brush.GetSafeHandle());
    EXPECT_FALSE(CKVXPUtilities::ValidateFontHandle(&hNotFont));
    EXPECT_EQ(hNotFont, nullptr);
}

namespace
{
// A dialog with its own font and a child control.
class UtilitiesDialogFontTest : public testing::Test
{
protected:
    void SetUp() override
    {
        CKVXPGlobalData* pGlobal = GetGlobalData();
        m_nPerMonitorState = pGlobal->m_nPerMonitorV2State;
        m_bValidate = pGlobal->m_bValidateFontHandles;

        struct alignas(DWORD) FontTemplate
        {
            DLGTEMPLATE dlg;
            WORD wMenu, wClass, wTitle;
            WORD wPointSize;
            WCHAR szFace[14];
        } tmpl = {};
        tmpl.dlg.style = WS_POPUP | DS_SETFONT;
        tmpl.dlg.cx = 80;
        tmpl.dlg.cy = 40;
        tmpl.wPointSize = 9;
        wcscpy_s(tmpl.szFace, L"Arial");
        ASSERT_TRUE(m_dlg.CreateIndirect(&tmpl.dlg));
        ASSERT_TRUE(m_child.Create(L"x", WS_CHILD, CRect(0, 0, 20, 10), &m_dlg, 100));
        m_hDialogFont = reinterpret_cast<HFONT>(m_dlg.SendMessage(WM_GETFONT));
        ASSERT_NE(m_hDialogFont, nullptr);
    }
    void TearDown() override
    {
        CKVXPGlobalData* pGlobal = GetGlobalData();
        pGlobal->m_nPerMonitorV2State = m_nPerMonitorState;
        pGlobal->m_bValidateFontHandles = m_bValidate;
        m_child.DestroyWindow();
        m_dlg.DestroyWindow();
    }

    CDialog m_dlg;
    CStatic m_child;
    HFONT m_hDialogFont = nullptr;
    int m_nPerMonitorState = 0;
    BOOL m_bValidate = FALSE;
};
}  // namespace

TEST_F(UtilitiesDialogFontTest, ControlFontComesFromTheDialogOnlyWhenPerMonitorAware)
{
    CKVXPGlobalData* pGlobal = GetGlobalData();
    CKVXPUtilities* pUtil = GetUtilities();

    pGlobal->m_nPerMonitorV2State = -1;
    EXPECT_EQ(pUtil->GetCtrlFont(&m_child, TRUE), &pGlobal->m_fontRegular);
    EXPECT_EQ(pUtil->GetCtrlFont(&m_child, FALSE), &pGlobal->m_fontDialog);

    pGlobal->m_nPerMonitorV2State = -4;
    pGlobal->m_bValidateFontHandles = FALSE;
    CFont* pFont = pUtil->GetCtrlFont(&m_child, TRUE);
    ASSERT_NE(pFont, nullptr);
    EXPECT_EQ(pFont->GetSafeHandle(), m_hDialogFont);
    // The validation flag is raised only for the lookup.
    EXPECT_FALSE(pGlobal->m_bValidateFontHandles);
}

TEST_F(UtilitiesDialogFontTest, DialogFontOfParentNeedsTheFlagAndReportsAChange)
{
    CKVXPGlobalData* pGlobal = GetGlobalData();
    CKVXPUtilities* pUtil = GetUtilities();
    HFONT hFont = nullptr;
    pGlobal->m_bValidateFontHandles = FALSE;
    EXPECT_FALSE(pUtil->GetDialogFontOfParent(m_child.m_hWnd, &hFont, FALSE));
    EXPECT_EQ(hFont, nullptr);

    pGlobal->m_bValidateFontHandles = TRUE;
    EXPECT_TRUE(pUtil->GetDialogFontOfParent(m_child.m_hWnd, &hFont, FALSE));
    EXPECT_EQ(hFont, m_hDialogFont);
    // A live font is kept as it is.
    EXPECT_FALSE(pUtil->GetDialogFontOfParent(m_child.m_hWnd, &hFont, FALSE));
    EXPECT_EQ(hFont, m_hDialogFont);
    // A handle that is no font is dropped and looked up again.
    CBrush brush(RGB(1, 2, 3));
    hFont = reinterpret_cast<HFONT>(brush.GetSafeHandle());
    EXPECT_TRUE(pUtil->GetDialogFontOfParent(m_child.m_hWnd, &hFont, FALSE));
    EXPECT_EQ(hFont, m_hDialogFont);
    // The dialog itself has no dialog-like parent.
    hFont = nullptr;
    EXPECT_FALSE(pUtil->GetDialogFontOfParent(m_dlg.m_hWnd, &hFont, TRUE));
}

TEST(UtilitiesFonts, GlyphFontNameFollowsTheWindowsVersion)
{
    CKVXPGlobalData* pGlobal = GetGlobalData();
    const BOOL bWin11 = pGlobal->m_bIsWin11OrLater;
    const struct
    {
        BOOL bWin11;
        LPCWSTR lpszIn, lpszOut;
    } cases[] = {{TRUE, L"segoe mdl2 assets", L"Segoe Fluent Icons"}, {TRUE, L"Segoe Fluent Icons", L"Segoe Fluent Icons"},
        {TRUE, L"Arial", L"Arial"}, {FALSE, L"segoe mdl2 assets", L"segoe mdl2 assets"},
        {FALSE, L"SEGOE FLUENT ICONS", L"Segoe MDL2 Assets"}, {FALSE, L"Arial", L"Arial"}};
    for (const auto& c : cases)
    {
        pGlobal->m_bIsWin11OrLater = c.bWin11;
        CString strOut;
        EXPECT_STREQ(GetUtilities()->GetGlyphFontName(&strOut, c.lpszIn)->GetString(), c.lpszOut);
    }
    pGlobal->m_bIsWin11OrLater = bWin11;
}

// ---------------------------------------------------------------------------------------------------
// Cursors and icons

TEST(UtilitiesCursors, SplitterFallsBackToTheSharedSystemCursor)
{
    CKVXPDpiMetrics* pMetrics = GetGlobalData();
    const HCURSOR hHorz = pMetrics->m_hcurSplitterHorz;
    const HCURSOR hVert = pMetrics->m_hcurSplitterVert;
    const BOOL bShared = pMetrics->m_bSplitterCursorsShared;
    pMetrics->m_hcurSplitterHorz = nullptr;
    pMetrics->m_hcurSplitterVert = nullptr;
    pMetrics->m_bSplitterCursorsShared = FALSE;

    CKVXPUtilities* pUtil = GetUtilities();
    EXPECT_EQ(pUtil->GetSplitterCursor(TRUE, nullptr), ::LoadCursorW(nullptr, IDC_SIZEWE));
    EXPECT_EQ(pUtil->GetSplitterCursor(FALSE, nullptr), ::LoadCursorW(nullptr, IDC_SIZENS));
    EXPECT_TRUE(pMetrics->m_bSplitterCursorsShared);
    // Kept: the second call answers the same handle.
    EXPECT_EQ(pUtil->GetSplitterCursor(TRUE, nullptr), pMetrics->m_hcurSplitterHorz);

    pMetrics->m_hcurSplitterHorz = hHorz;
    pMetrics->m_hcurSplitterVert = hVert;
    pMetrics->m_bSplitterCursorsShared = bShared;
}

TEST(UtilitiesCursors, OtherCursorsAndStandardIcons)
{
    CKVXPUtilities* pUtil = GetUtilities();
    CKVXPDpiMetrics* pMetrics = GetGlobalData();
    EXPECT_EQ(pUtil->GetMoveCursor(nullptr), ::LoadCursorW(nullptr, IDC_SIZEALL));
    EXPECT_EQ(pMetrics->m_hcurMove, ::LoadCursorW(nullptr, IDC_SIZEALL));
    // Without the library's cursor resources these stay empty and are tried again later.
    EXPECT_EQ(pUtil->LoadCursorForDpi(9199, nullptr), nullptr);
    EXPECT_EQ(pUtil->GetZoomCursor(nullptr), nullptr);
    EXPECT_EQ(pMetrics->m_hcurZoom, nullptr);
    EXPECT_EQ(pUtil->GetStandardIcon(nullptr, static_cast<UINT>(reinterpret_cast<ULONG_PTR>(IDI_APPLICATION)), TRUE),
        nullptr);
}

TEST(Utilities, InitialState)
{
    CKVXPUtilities* pUtil = GetUtilities();
    EXPECT_EQ(pUtil, GetUtilities());
    EXPECT_TRUE(pUtil->m_bHandleMnemonics);
    EXPECT_FALSE(pUtil->m_bMiniFrameOwnerByHandle);
    EXPECT_EQ(pUtil->m_dtNull.GetStatus(), COleDateTime::null);
    EXPECT_EQ(static_cast<DATE>(pUtil->m_dtNull), 0.0);
    EXPECT_TRUE(CKVXPUtilities::IsClassicFrameMetrics());
}

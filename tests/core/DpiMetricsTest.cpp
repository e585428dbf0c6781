#include "mfc/mfc.h"

#include <gtest/gtest.h>

#include "core/DpiMetrics.h"
#include "core/GlobalData.h"
#include "core/PaintDC.h"
#include "core/Utilities.h"
#include "themes/VisualManager.h"

#include <functional>
#include <vector>

namespace
{
// A metrics set whose font build is fed with given system settings.
class CTestMetrics : public CKVXPDpiMetrics
{
public:
    CTestMetrics()
    {
        m_nDpi = 96;
        m_nSystemDpi = 96;
    }
    using CKVXPDpiMetrics::BuildFonts;
    using CKVXPDpiMetrics::ScaleForDpi;
};

LONG FontHeight(CFont& font)
{
    LOGFONTW lf = {};
    EXPECT_NE(font.GetLogFont(&lf), 0);
    return lf.lfHeight;
}

LOGFONTW LogFontOf(CFont& font)
{
    LOGFONTW lf = {};
    font.GetLogFont(&lf);
    return lf;
}

NONCLIENTMETRICSW MenuMetrics(LONG lHeight, LPCWSTR lpszFace, BYTE nCharSet)
{
    NONCLIENTMETRICSW ncm = {};
    ncm.cbSize = sizeof(ncm);
    ncm.lfMenuFont.lfHeight = lHeight;
    ncm.lfMenuFont.lfWeight = FW_NORMAL;
    ncm.lfMenuFont.lfCharSet = nCharSet;
    wcscpy_s(ncm.lfMenuFont.lfFaceName, lpszFace);
    ncm.lfStatusFont = ncm.lfMenuFont;
    ncm.lfStatusFont.lfItalic = TRUE;
    ncm.lfCaptionFont = ncm.lfMenuFont;
    ncm.lfCaptionFont.lfWeight = FW_BOLD;
    return ncm;
}

LOGFONTW StockGuiFont()
{
    LOGFONTW lf = {};
    ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf);
    return lf;
}

CString ExpectedLibraryFace()
{
    if (CKVXPDpiMetrics::IsFontInstalled(L"Segoe UI"))
        return L"Segoe UI";
    return CKVXPDpiMetrics::IsFontInstalled(L"Tahoma") ? L"Tahoma" : L"MS Sans Serif";
}

HICON OwnedIcon()
{
    return ::CopyIcon(::LoadIconW(nullptr, IDI_APPLICATION));
}

BOOL IsLiveIcon(HICON hIcon)
{
    ICONINFO info = {};
    if (!::GetIconInfo(hIcon, &info))
        return FALSE;
    if (info.hbmColor != nullptr)
        ::DeleteObject(info.hbmColor);
    if (info.hbmMask != nullptr)
        ::DeleteObject(info.hbmMask);
    return TRUE;
}
}  // namespace

// ---------------------------------------------------------------------------------------------------
// Fonts

TEST(DpiMetricsFonts, HeightsFromTheMenuFontFollowTheLibraryRules)
{
    struct Case
    {
        LONG lMenu, lRegular, lSmall, lLarge, lCaption, lLight, lMedium;
    };
    const Case cases[] = {
        {-12, -11, -8, -19, -16, -39, -13},
        {-11, -11, -8, -19, -16, -39, -13},  // never below 11 pixels once adjusted
        {-8, -11, -8, -19, -16, -39, -13},
        {-13, -12, -8, -21, -17, -42, -15},
        {-20, -19, -13, -31, -26, -63, -23},
        {12, 11, 8, 19, 16, 39, 13},  // a cell height keeps its sign
    };
    const LOGFONTW lfGui = StockGuiFont();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.lMenu);
        CTestMetrics metrics;
        const NONCLIENTMETRICSW ncm = MenuMetrics(c.lMenu, L"Segoe UI", ANSI_CHARSET);
        CWindowDC dc(nullptr);
        metrics.BuildFonts(dc, ncm, ncm, &lfGui);
        EXPECT_EQ(FontHeight(metrics.m_fontRegular), c.lRegular);
        EXPECT_EQ(FontHeight(metrics.m_fontSmall), c.lSmall);
        EXPECT_EQ(FontHeight(metrics.m_fontLarge), c.lLarge);
        EXPECT_EQ(FontHeight(metrics.m_fontCaption), c.lCaption);
        EXPECT_EQ(FontHeight(metrics.m_fontLight), c.lLight);
        EXPECT_EQ(FontHeight(metrics.m_fontMedium), c.lMedium);
        EXPECT_EQ(FontHeight(metrics.m_fontMediumBold), c.lMedium);
        EXPECT_EQ(FontHeight(metrics.m_fontBold), c.lRegular);
        EXPECT_EQ(FontHeight(metrics.m_fontDialog), c.lRegular);
        EXPECT_EQ(FontHeight(metrics.m_fontVertical), c.lMenu);
    }
}

TEST(DpiMetricsFonts, FaceFallsBackWhenSegoeUIIsMissing)
{
    CTestMetrics metrics;
    const NONCLIENTMETRICSW ncm = MenuMetrics(-12, L"Segoe UI", ANSI_CHARSET);
    const LOGFONTW lfGui = StockGuiFont();
    CWindowDC dc(nullptr);
    metrics.BuildFonts(dc, ncm, ncm, &lfGui);

    const CString strFace = ExpectedLibraryFace();
    const LOGFONTW lfRegular = LogFontOf(metrics.m_fontRegular);
    EXPECT_STREQ(lfRegular.lfFaceName, strFace.GetString());
    EXPECT_EQ(lfRegular.lfQuality, strFace == L"Segoe UI" ? CLEARTYPE_QUALITY : DEFAULT_QUALITY);
    const CString strLightFace =
        CKVXPDpiMetrics::IsFontInstalled(L"Segoe UI Light") ? CString(L"Segoe UI Light") : strFace;
    EXPECT_STREQ(LogFontOf(metrics.m_fontLight).lfFaceName, strLightFace.GetString());
    EXPECT_STREQ(LogFontOf(metrics.m_fontMedium).lfFaceName, strFace.GetString());
}

TEST(DpiMetricsFonts, StyledFontsTakeTheirAttributes)
{
    CTestMetrics metrics;
    const NONCLIENTMETRICSW ncm = MenuMetrics(-12, L"Segoe UI", ANSI_CHARSET);
    const LOGFONTW lfGui = StockGuiFont();
    CWindowDC dc(nullptr);
    metrics.BuildFonts(dc, ncm, ncm, &lfGui);

    EXPECT_EQ(LogFontOf(metrics.m_fontBold).lfWeight, FW_BOLD);
    EXPECT_FALSE(LogFontOf(metrics.m_fontBold).lfUnderline);
    EXPECT_TRUE(LogFontOf(metrics.m_fontUnderline).lfUnderline);
    EXPECT_EQ(LogFontOf(metrics.m_fontUnderline).lfWeight, FW_NORMAL);
    EXPECT_EQ(LogFontOf(metrics.m_fontMediumBold).lfWeight, FW_BOLD);
    // The status font takes the italic flag of the system status font.
    EXPECT_TRUE(LogFontOf(metrics.m_fontStatus).lfItalic);
    EXPECT_FALSE(LogFontOf(metrics.m_fontRegular).lfItalic);

    const LOGFONTW lfVert = LogFontOf(metrics.m_fontVertical);
    EXPECT_STREQ(lfVert.lfFaceName, L"Arial");
    EXPECT_EQ(lfVert.lfEscapement, 2700);
    EXPECT_EQ(lfVert.lfOrientation, 900);
    EXPECT_EQ(LogFontOf(metrics.m_fontVerticalBottomToTop).lfEscapement, 900);

    EXPECT_STREQ(LogFontOf(metrics.m_fontDialog).lfFaceName, lfGui.lfFaceName);
    EXPECT_TRUE(LogFontOf(metrics.m_fontDialogUnderline).lfUnderline);
    EXPECT_EQ(LogFontOf(metrics.m_fontDialogBold).lfWeight, FW_BOLD);
    EXPECT_FALSE(LogFontOf(metrics.m_fontDialogBold).lfUnderline);

    const LOGFONTW lfMarlett = LogFontOf(metrics.m_fontMarlett);
    EXPECT_STREQ(lfMarlett.lfFaceName, L"Marlett");
    EXPECT_EQ(lfMarlett.lfCharSet, SYMBOL_CHARSET);
    EXPECT_EQ(lfMarlett.lfHeight, GetGlobalData()->GetSystemMetricsForDpi(SM_CYMENUCHECK, 96) - 1);
    EXPECT_STREQ(LogFontOf(metrics.m_fontWingdings).lfFaceName, L"Wingdings");

    const LOGFONTW lfCaption = LogFontOf(metrics.m_fontWindowCaption);
    EXPECT_EQ(lfCaption.lfWeight, FW_BOLD);
    EXPECT_EQ(lfCaption.lfHeight, -12);
}

TEST(DpiMetricsFonts, MenuFaceIsKeptForChineseLocaleAndOtherCharacterSets)
{
    CKVXPGlobalData* pGlobal = GetGlobalData();
    const BOOL bChinese = pGlobal->m_bChineseSystemLocale;
    struct Case
    {
        BOOL bChinese;
        BYTE nCharSet;
    };
    for (const Case& c : {Case{TRUE, ANSI_CHARSET}, Case{FALSE, SHIFTJIS_CHARSET}})
    {
        pGlobal->m_bChineseSystemLocale = c.bChinese;
        CTestMetrics metrics;
        const NONCLIENTMETRICSW ncm = MenuMetrics(-12, L"Arial", c.nCharSet);
        CWindowDC dc(nullptr);
        metrics.BuildFonts(dc, ncm, ncm, nullptr);
        const LOGFONTW lf = LogFontOf(metrics.m_fontRegular);
        EXPECT_STREQ(lf.lfFaceName, L"Arial");
        EXPECT_EQ(lf.lfHeight, -12);
    }
    pGlobal->m_bChineseSystemLocale = bChinese;
}

TEST(DpiMetricsFonts, NoStockGuiFontLeavesTheDialogAndVerticalFontsEmpty)
{
    CTestMetrics metrics;
    const NONCLIENTMETRICSW ncm = MenuMetrics(-12, L"Segoe UI", ANSI_CHARSET);
    CWindowDC dc(nullptr);
    metrics.BuildFonts(dc, ncm, ncm, nullptr);
    for (CFont* pFont : {&metrics.m_fontVertical, &metrics.m_fontVerticalBottomToTop, &metrics.m_fontDialog,
             &metrics.m_fontDialogUnderline, &metrics.m_fontDialogBold})
    {
        EXPECT_EQ(pFont->GetSafeHandle(), nullptr);
    }
    EXPECT_NE(metrics.m_fontRegular.GetSafeHandle(), nullptr);
}

TEST(DpiMetricsFonts, FamilyLookupIgnoresCase)
{
    EXPECT_TRUE(CKVXPDpiMetrics::IsFontInstalled(L"MARLETT"));
    EXPECT_TRUE(CKVXPDpiMetrics::IsFontInstalled(L"marlett"));
    EXPECT_FALSE(CKVXPDpiMetrics::IsFontInstalled(L"No Such Family 4711"));
}

// ---------------------------------------------------------------------------------------------------
// Scale and metrics

TEST(DpiMetricsScale, FactorOfADpi)
{
    const struct
    {
        int nDpi;
        double dblScale;
    } cases[] = {{96, 1.0}, {97, 1.0}, {100, 1.0}, {105, 1.0}, {106, 106 / 96.0}, {120, 1.25}, {144, 1.5},
        {192, 2.0}, {72, 0.75}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(CTestMetrics::ScaleForDpi(c.nDpi), c.dblScale) << c.nDpi;
}

TEST(DpiMetricsScale, MetricRescaledHalfAwayFromZero)
{
    const struct
    {
        int nValue, nFrom, nTo, nResult;
    } cases[] = {{3, 96, 144, 5}, {-3, 96, 144, -5}, {10, 96, 120, 13}, {-12, 96, 192, -24}, {7, 0, 144, 7},
        {7, 96, 0, 7}, {7, 144, 144, 7}, {15, 144, 96, 10}};
    for (const auto& c : cases)
        EXPECT_EQ(CKVXPDpiMetrics::ScaleMetric(c.nValue, c.nFrom, c.nTo), c.nResult) << c.nValue << " " << c.nTo;
}

TEST(DpiMetrics, SetForTheSystemDpi)
{
    CKVXPDpiMetrics metrics(0);
    CWindowDC dc(nullptr);
    const int nSystemDpi = dc.GetDeviceCaps(LOGPIXELSX);
    EXPECT_EQ(metrics.m_nSystemDpi, nSystemDpi);
    EXPECT_EQ(metrics.m_nDpi, nSystemDpi);
    EXPECT_NE(metrics.m_fontRegular.GetSafeHandle(), nullptr);
    EXPECT_EQ(metrics.m_sizeSmallIcon.cx, ::GetSystemMetrics(SM_CXSMICON));
    EXPECT_EQ(metrics.m_sizeLargeIcon.cy, ::GetSystemMetrics(SM_CYICON));
    EXPECT_EQ(metrics.m_sizeMediumIcon.cx, static_cast<LONG>(::GetSystemMetrics(SM_CXSMICON) * 1.25));

    // The text heights are the fonts' own heights plus the margin their size calls for.
    TEXTMETRICW tm = {};
    CFont* pOld = dc.SelectObject(&metrics.m_fontRegular);
    dc.GetTextMetrics(&tm);
    dc.SelectObject(pOld);
    EXPECT_EQ(metrics.m_nTextMarginHorz, tm.tmHeight < 15 ? 2 : 5);
    EXPECT_EQ(metrics.m_nTextHeightHorz, tm.tmHeight + metrics.m_nTextMarginHorz);
    EXPECT_EQ(metrics.m_nTextWidthHorz, tm.tmMaxCharWidth + metrics.m_nTextMarginHorz);
    EXPECT_GT(metrics.m_nTextHeightLarge, metrics.m_nTextHeightHorz);
    EXPECT_GT(metrics.m_nTextHeightVert, 0);
}

TEST(DpiMetrics, OtherDpiOnlyForAPerMonitorAwareProcess)
{
    CKVXPGlobalData* pGlobal = GetGlobalData();
    const int nState = pGlobal->m_nPerMonitorV2State;
    const int nSystemDpi = pGlobal->m_nSystemDpi;

    pGlobal->m_nPerMonitorV2State = -1;
    {
        CKVXPDpiMetrics metrics(nSystemDpi * 3 / 2);
        EXPECT_EQ(metrics.m_nDpi, nSystemDpi);
    }

    pGlobal->m_nPerMonitorV2State = -4;
    {
        CKVXPDpiMetrics metrics(nSystemDpi * 3 / 2);
        EXPECT_EQ(metrics.m_nDpi, nSystemDpi * 3 / 2);
        EXPECT_DOUBLE_EQ(metrics.m_dblScale, nSystemDpi * 1.5 / 96);

        // The non-client sizes and font heights come rescaled to the set's DPI.
        NONCLIENTMETRICSW ncmSystem = {};
        ncmSystem.cbSize = offsetof(NONCLIENTMETRICSW, iPaddedBorderWidth);
        ASSERT_TRUE(::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, ncmSystem.cbSize, &ncmSystem, 0));
        NONCLIENTMETRICSW ncm;
        ASSERT_TRUE(metrics.GetNonClientMetrics(&ncm));
        const int nTo = nSystemDpi * 3 / 2;
        EXPECT_EQ(ncm.iCaptionHeight, CKVXPDpiMetrics::ScaleMetric(ncmSystem.iCaptionHeight, nSystemDpi, nTo));
        EXPECT_EQ(ncm.iScrollWidth, CKVXPDpiMetrics::ScaleMetric(ncmSystem.iScrollWidth, nSystemDpi, nTo));
        EXPECT_EQ(ncm.lfMenuFont.lfHeight,
            CKVXPDpiMetrics::ScaleMetric(ncmSystem.lfMenuFont.lfHeight, nSystemDpi, nTo));
        EXPECT_EQ(ncm.lfMessageFont.lfHeight,
            CKVXPDpiMetrics::ScaleMetric(ncmSystem.lfMessageFont.lfHeight, nSystemDpi, nTo));
    }
    pGlobal->m_nPerMonitorV2State = nState;
}

namespace
{
// A main window that records the notices of a font rebuild.
class CNoticeWnd : public CWnd
{
public:
    int m_nScaleNotices = 0;
    int m_nFontNotices = 0;
    double m_dblScaleSeen = 0;

protected:
    LRESULT OnSetImageScale(WPARAM, LPARAM lParam)
    {
        ++m_nScaleNotices;
        m_dblScaleSeen = *reinterpret_cast<const double*>(lParam);
        return 0;
    }
    LRESULT OnFontsChanged(WPARAM, LPARAM)
    {
        ++m_nFontNotices;
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CNoticeWnd, CWnd)
    ON_REGISTERED_MESSAGE(KVXM_ONSETRIBBONIMAGESCALE, OnSetImageScale)
    ON_REGISTERED_MESSAGE(KVXM_ONGLOBALFONTSCHANGED, OnFontsChanged)
END_MESSAGE_MAP()
}  // namespace

TEST(DpiMetrics, RebuildNotifiesTheMainWindow)
{
    CWinApp app(L"Paneforge DPI Metrics Test");
    CNoticeWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), L"Main", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));
    app.m_pMainWnd = &wnd;
    {
        CKVXPDpiMetrics metrics(0);
        EXPECT_EQ(wnd.m_nScaleNotices, 1);
        EXPECT_EQ(wnd.m_nFontNotices, 1);
        EXPECT_DOUBLE_EQ(wnd.m_dblScaleSeen, metrics.m_dblScale);
        metrics.UpdateFonts();
        EXPECT_EQ(wnd.m_nFontNotices, 2);
    }
    app.m_pMainWnd = nullptr;
    wnd.DestroyWindow();
}

// ---------------------------------------------------------------------------------------------------
// Icons and cursors

TEST(DpiMetricsIcons, StandardIconsByIdentifier)
{
    CTestMetrics metrics;
    HICON hFake[10];
    for (int i = 0; i < 10; ++i)
    {
        hFake[i] = reinterpret_cast<HICON>(static_cast<INT_PTR>(0x1000 + i));
        metrics.m_hiconStandard[i] = hFake[i];
    }
    const struct
    {
        LPCWSTR id;
        int nSlot;
    } cases[] = {{IDI_EXCLAMATION, 0}, {IDI_QUESTION, 2}, {IDI_HAND, 4}, {IDI_ASTERISK, 6}, {IDI_SHIELD, 8}};
    for (const auto& c : cases)
    {
        const UINT nId = static_cast<UINT>(reinterpret_cast<ULONG_PTR>(c.id));
        EXPECT_EQ(metrics.GetStandardIcon(nId, TRUE), hFake[c.nSlot]) << nId;
        EXPECT_EQ(metrics.GetStandardIcon(nId, FALSE), hFake[c.nSlot + 1]) << nId;
    }
    EXPECT_EQ(metrics.GetStandardIcon(static_cast<UINT>(reinterpret_cast<ULONG_PTR>(IDI_APPLICATION)), TRUE),
        nullptr);
    for (HICON& hIcon : metrics.m_hiconStandard)
        hIcon = nullptr;
}

TEST(DpiMetricsIcons, ReleaseKeepsSearchIconsOnlyWhenBothAsk)
{
    CTestMetrics metrics;
    metrics.m_hiconSearch1[0] = OwnedIcon();
    metrics.m_hiconLink[0] = OwnedIcon();
    metrics.m_bKeepSearchIcons = TRUE;
    HICON hLink = metrics.m_hiconLink[0];

    metrics.ReleaseIcons(TRUE);
    EXPECT_NE(metrics.m_hiconSearch1[0], nullptr);
    EXPECT_EQ(metrics.m_hiconLink[0], nullptr);
    EXPECT_FALSE(IsLiveIcon(hLink));

    metrics.ReleaseIcons(FALSE);
    EXPECT_EQ(metrics.m_hiconSearch1[0], nullptr);
}

TEST(DpiMetricsIcons, ReleaseDestroysOwnedCursorsAndForgetsSharedOnes)
{
    CTestMetrics metrics;
    HCURSOR hOwned = static_cast<HCURSOR>(::CopyIcon(::LoadCursorW(nullptr, IDC_CROSS)));
    ASSERT_NE(hOwned, nullptr);
    metrics.m_hcurCalendar = hOwned;
    metrics.m_hcurSplitterHorz = ::LoadCursorW(nullptr, IDC_SIZEWE);
    metrics.m_hcurSplitterVert = ::LoadCursorW(nullptr, IDC_SIZENS);
    metrics.m_bSplitterCursorsShared = TRUE;
    metrics.m_hiconSearch2[1] = OwnedIcon();
    metrics.m_bKeepSearchIcons = TRUE;

    metrics.ReleaseResources();
    EXPECT_EQ(metrics.m_hcurCalendar, nullptr);
    EXPECT_FALSE(IsLiveIcon(hOwned));
    EXPECT_EQ(metrics.m_hcurSplitterHorz, nullptr);
    EXPECT_EQ(metrics.m_hcurSplitterVert, nullptr);
    EXPECT_TRUE(IsLiveIcon(::LoadCursorW(nullptr, IDC_SIZEWE)));
    EXPECT_EQ(metrics.m_hiconSearch2[1], nullptr);
    EXPECT_FALSE(metrics.m_bKeepSearchIcons);
}

namespace
{
// A look whose bars have green text, so that recoloured icons show it.
class CGreenBarTextManager : public CKVXPVisualManager
{
    DECLARE_DYNCREATE(CGreenBarTextManager)
public:
    COLORREF GetBarTextColor() override { return kGreenBarText; }
    static constexpr COLORREF kGreenBarText = RGB(0, 128, 0);
};
IMPLEMENT_DYNCREATE(CGreenBarTextManager, CKVXPVisualManager)

class DpiMetricsSvgIcons : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CKVXPVisualManager::SetDefaultManager(RUNTIME_CLASS(CGreenBarTextManager));
        m_metrics.m_sizeSmallIcon = {16, 16};
        m_metrics.m_sizeLargeIcon = {32, 32};
        m_metrics.m_sizeMediumIcon = {20, 20};
    }
    void TearDown() override
    {
        m_metrics.ReleaseResources();
        CKVXPVisualManager::SetDefaultManager(nullptr);
        CKVXPVisualManager::DestroyInstance(FALSE);
    }
    CTestMetrics m_metrics;
};

// The icon's colour pixels, top row first, as 0xAARRGGBB; its size in cx and cy.
std::vector<DWORD> IconPixels(HICON hIcon, int& cx, int& cy)
{
    std::vector<DWORD> pixels;
    ICONINFO info = {};
    if (!::GetIconInfo(hIcon, &info))
        return pixels;
    BITMAP bm = {};
    if (info.hbmColor != nullptr && ::GetObjectW(info.hbmColor, sizeof(bm), &bm))
    {
        cx = bm.bmWidth;
        cy = bm.bmHeight;
        BITMAPINFO bmi = {};
        bmi.bmiHeader.biSize = sizeof(bmi.bmiHeader);
        bmi.bmiHeader.biWidth = cx;
        bmi.bmiHeader.biHeight = -cy;
        bmi.bmiHeader.biPlanes = 1;
        bmi.bmiHeader.biBitCount = 32;
        pixels.resize(static_cast<size_t>(cx) * cy);
        HDC hdc = ::GetDC(nullptr);
        ::GetDIBits(hdc, info.hbmColor, 0, cy, pixels.data(), &bmi, DIB_RGB_COLORS);
        ::ReleaseDC(nullptr, hdc);
    }
    if (info.hbmColor != nullptr)
        ::DeleteObject(info.hbmColor);
    if (info.hbmMask != nullptr)
        ::DeleteObject(info.hbmMask);
    return pixels;
}

// Opaque pixels of the icon; the colour of the last one in clrOpaque.
int CountOpaque(const std::vector<DWORD>& pixels, COLORREF& clrOpaque)
{
    int nOpaque = 0;
    for (DWORD dw : pixels)
    {
        if ((dw >> 24) == 0xFF)
        {
            nOpaque++;
            clrOpaque = RGB((dw >> 16) & 0xFF, (dw >> 8) & 0xFF, dw & 0xFF);
        }
    }
    return nOpaque;
}
} // namespace

TEST_F(DpiMetricsSvgIcons, BarIconsComeInTheirSizesAndTheBarTextColour)
{
    const struct
    {
        const char* pszName;
        std::function<HICON()> get;
        int nSize;
    } cases[] = {
        {"link small", [&] { return m_metrics.GetLinkIcon(0); }, 16},
        {"link large", [&] { return m_metrics.GetLinkIcon(1); }, 32},
        {"link medium", [&] { return m_metrics.GetLinkIcon(2); }, 20},
        {"user small", [&] { return m_metrics.GetUserIcon(FALSE); }, 16},
        {"user large", [&] { return m_metrics.GetUserIcon(TRUE); }, 32},
        {"pencil small", [&] { return m_metrics.GetPencilIcon(FALSE); }, 16},
        {"pencil large", [&] { return m_metrics.GetPencilIcon(TRUE); }, 32},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        const HICON hIcon = c.get();
        ASSERT_NE(hIcon, nullptr);
        // Kept until released.
        EXPECT_EQ(c.get(), hIcon);
        int cx = 0, cy = 0;
        const std::vector<DWORD> pixels = IconPixels(hIcon, cx, cy);
        EXPECT_EQ(cx, c.nSize);
        EXPECT_EQ(cy, c.nSize);
        COLORREF clrOpaque = 0;
        EXPECT_GT(CountOpaque(pixels, clrOpaque), c.nSize * c.nSize / 10);
        EXPECT_LT(CountOpaque(pixels, clrOpaque), c.nSize * c.nSize * 3 / 4);
        EXPECT_EQ(clrOpaque, CGreenBarTextManager::kGreenBarText);
    }
    EXPECT_EQ(m_metrics.GetLinkIcon(3), nullptr);
    EXPECT_EQ(m_metrics.GetLinkIcon(-1), nullptr);

    const HICON hOld = m_metrics.GetUserIcon(TRUE);
    m_metrics.ReleaseIcons(FALSE);
    EXPECT_FALSE(IsLiveIcon(hOld));
    EXPECT_TRUE(IsLiveIcon(m_metrics.GetUserIcon(TRUE)));
}

TEST_F(DpiMetricsSvgIcons, MessageIconsComeFromTheLibraryList)
{
    // The main colour of each message image, in the slot order of the identifiers.
    const struct
    {
        LPCWSTR id;
        COLORREF clrMain;
    } cases[] = {{IDI_EXCLAMATION, RGB(0xF2, 0xB9, 0x0C)},
                 {IDI_QUESTION, RGB(0x1E, 0x6F, 0xC8)},
                 {IDI_HAND, RGB(0xD1, 0x34, 0x38)},
                 {IDI_ASTERISK, RGB(0x1E, 0x6F, 0xC8)},
                 {IDI_SHIELD, RGB(0x1E, 0x6F, 0xC8)}};
    for (BOOL bLarge : {TRUE, FALSE})
    {
        const int nSize = bLarge ? ::GetSystemMetrics(SM_CXICON) : ::GetSystemMetrics(SM_CXSMICON);
        for (const auto& c : cases)
        {
            const UINT nId = static_cast<UINT>(reinterpret_cast<ULONG_PTR>(c.id));
            SCOPED_TRACE(testing::Message() << nId << (bLarge ? " large" : " small"));
            const HICON hIcon = m_metrics.GetStandardIcon(nId, bLarge);
            ASSERT_NE(hIcon, nullptr);
            EXPECT_EQ(m_metrics.GetStandardIcon(nId, bLarge), hIcon);
            int cx = 0, cy = 0;
            const std::vector<DWORD> pixels = IconPixels(hIcon, cx, cy);
            ASSERT_EQ(cx, nSize);
            ASSERT_EQ(cy, nSize);
            // A point left of the centre on the middle row, inside each image's main shape.
            const DWORD dw = pixels[static_cast<size_t>(nSize / 2) * nSize + nSize * 5 / 16];
            EXPECT_EQ(dw >> 24, 0xFFu);
            EXPECT_EQ(RGB((dw >> 16) & 0xFF, (dw >> 8) & 0xFF, dw & 0xFF), c.clrMain) << std::hex << dw;
        }
    }
    EXPECT_NE(m_metrics.GetStandardIcon(32515, TRUE), m_metrics.GetStandardIcon(32515, FALSE));
    EXPECT_EQ(m_metrics.GetStandardIcon(static_cast<UINT>(reinterpret_cast<ULONG_PTR>(IDI_APPLICATION)), TRUE),
        nullptr);
    EXPECT_EQ(m_metrics.GetSearchIcon(TRUE, nullptr, TRUE), nullptr);
}

// ---------------------------------------------------------------------------------------------------
// Device contexts on the paint-window stack

namespace
{
// Records the window on top of the paint stack while it paints.
class CPaintProbeWnd : public CWnd
{
public:
    HWND m_hWndPainting = nullptr;
    HWND m_hWndPaintingAfter = reinterpret_cast<HWND>(1);
    CWnd* m_pUtilitiesPainting = nullptr;

protected:
    afx_msg void OnPaint()
    {
        {
            CKVXPPaintDC dc(this);
            m_hWndPainting = GetGlobalData()->GetPaintWindow();
            m_pUtilitiesPainting = GetUtilities()->GetPaintingWnd();
        }
        m_hWndPaintingAfter = GetGlobalData()->GetPaintWindow();
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPaintProbeWnd, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

class PaintDCTest : public testing::Test
{
protected:
    void SetUp() override
    {
        for (CPaintProbeWnd* pWnd : {&m_wndA, &m_wndB})
            ASSERT_TRUE(pWnd->CreateEx(0, AfxRegisterWndClass(0), L"Paint", WS_POPUP, 0, 0, 100, 60,
                nullptr, nullptr));
    }
    void TearDown() override
    {
        m_wndA.DestroyWindow();
        m_wndB.DestroyWindow();
    }
    CPaintProbeWnd m_wndA;
    CPaintProbeWnd m_wndB;
};
}  // namespace

TEST_F(PaintDCTest, PaintDCKeepsItsWindowOnTheStackWhilePainting)
{
    ASSERT_EQ(GetGlobalData()->GetPaintWindow(), nullptr);
    // Hidden windows paint when asked directly, which keeps the test away from the display.
    m_wndA.Invalidate();
    m_wndA.SendMessage(WM_PAINT);
    EXPECT_EQ(m_wndA.m_hWndPainting, m_wndA.m_hWnd);
    EXPECT_EQ(m_wndA.m_pUtilitiesPainting, &m_wndA);
    EXPECT_EQ(m_wndA.m_hWndPaintingAfter, nullptr);
}

TEST_F(PaintDCTest, NestedDCsStackTheirWindows)
{
    CKVXPGlobalData* pGlobal = GetGlobalData();
    {
        CKVXPClientDC dcA(&m_wndA);
        EXPECT_EQ(pGlobal->GetPaintWindow(), m_wndA.m_hWnd);
        {
            CKVXPWindowDC dcB(&m_wndB);
            EXPECT_EQ(pGlobal->GetPaintWindow(), m_wndB.m_hWnd);
            EXPECT_EQ(GetUtilities()->GetPaintingWndHandle(), m_wndB.m_hWnd);
            // The window being painted stands in for wndTop in the utilities.
            EXPECT_EQ(GetUtilities()->GetWindowDpi(const_cast<CWnd*>(&CWnd::wndTop)),
                pGlobal->GetWindowDpi(m_wndB.m_hWnd));
        }
        EXPECT_EQ(pGlobal->GetPaintWindow(), m_wndA.m_hWnd);
    }
    EXPECT_EQ(pGlobal->GetPaintWindow(), nullptr);
    EXPECT_EQ(GetUtilities()->GetPaintingWnd(), nullptr);
}

TEST_F(PaintDCTest, DCsWithoutAWindowLeaveTheStackAlone)
{
    {
        CKVXPClientDC dc(nullptr);
        EXPECT_NE(dc.GetSafeHdc(), nullptr);
        EXPECT_EQ(GetGlobalData()->GetPaintWindow(), nullptr);
    }
    EXPECT_EQ(GetGlobalData()->GetPaintWindow(), nullptr);
}

// ---------------------------------------------------------------------------------------------------
// Buffered DC

namespace
{
constexpr COLORREF kTargetColor = RGB(0, 0, 0);
constexpr COLORREF kDrawColor = RGB(255, 0, 0);

// A 100 x 60 bitmap target filled with black.
class CBitmapTarget
{
public:
    CBitmapTarget()
    {
        CWindowDC dcScreen(nullptr);
        m_dc.CreateCompatibleDC(&dcScreen);
        m_bmp.CreateCompatibleBitmap(&dcScreen, 100, 60);
        m_pOld = m_dc.SelectObject(&m_bmp);
        CBrush br(kTargetColor);
        m_dc.FillRect(CRect(0, 0, 100, 60), &br);
    }
    ~CBitmapTarget() { m_dc.SelectObject(m_pOld); }
    CBitmapTarget(const CBitmapTarget&) = delete;
    CBitmapTarget& operator=(const CBitmapTarget&) = delete;

    COLORREF Pixel(int x, int y) { return m_dc.GetPixel(x, y); }

    CDC m_dc;
    CBitmap m_bmp;
    CBitmap* m_pOld = nullptr;
};

void FillBuffer(CKVXPBufferedDC& dcBuffer, const CRect& rect)
{
    CBrush br(kDrawColor);
    dcBuffer.GetDC()->FillRect(&rect, &br);
}

// What the fake system buffered-paint functions saw.
struct FakeBufferedPaint
{
    static inline int s_nBegins = 0;
    static inline int s_nEnds = 0;
    static inline int s_nInits = 0;
    static inline BYTE s_nAlpha = 0;
    static inline int s_nAlphaCalls = 0;
    static inline HDC s_hdcBuffer = nullptr;

    static HPAINTBUFFER WINAPI Begin(HDC, const RECT*, BP_BUFFERFORMAT, BP_PAINTPARAMS*, HDC* phdc)
    {
        ++s_nBegins;
        *phdc = s_hdcBuffer;
        return reinterpret_cast<HPAINTBUFFER>(static_cast<INT_PTR>(0x4711));
    }
    static HRESULT WINAPI End(HPAINTBUFFER, BOOL)
    {
        ++s_nEnds;
        return S_OK;
    }
    static HRESULT WINAPI Init()
    {
        ++s_nInits;
        return S_OK;
    }
    static HRESULT WINAPI SetAlpha(HPAINTBUFFER, const RECT*, BYTE nAlpha)
    {
        ++s_nAlphaCalls;
        s_nAlpha = nAlpha;
        return S_OK;
    }
};

class BufferedDCTest : public testing::Test
{
protected:
    void SetUp() override
    {
        CKVXPGlobalData* pGlobal = GetGlobalData();
        m_pfnBegin = pGlobal->m_pfnBeginBufferedPaint;
        m_pfnEnd = pGlobal->m_pfnEndBufferedPaint;
        m_pfnInit = pGlobal->m_pfnBufferedPaintInit;
        m_pfnSetAlpha = pGlobal->m_pfnBufferedPaintSetAlpha;
        m_bInitialized = pGlobal->m_bBufferedPaintInitialized;
        ASSERT_TRUE(m_wnd.CreateEx(0, AfxRegisterWndClass(0), L"Buffered", WS_POPUP, 0, 0, 100, 60, nullptr,
            nullptr));
    }
    void TearDown() override
    {
        CKVXPGlobalData* pGlobal = GetGlobalData();
        pGlobal->m_pfnBeginBufferedPaint = m_pfnBegin;
        pGlobal->m_pfnEndBufferedPaint = m_pfnEnd;
        pGlobal->m_pfnBufferedPaintInit = m_pfnInit;
        pGlobal->m_pfnBufferedPaintSetAlpha = m_pfnSetAlpha;
        pGlobal->m_bBufferedPaintInitialized = m_bInitialized;
        m_wnd.DestroyWindow();
    }
    void InstallFakes()
    {
        CKVXPGlobalData* pGlobal = GetGlobalData();
        pGlobal->m_pfnBeginBufferedPaint = &FakeBufferedPaint::Begin;
        pGlobal->m_pfnEndBufferedPaint = &FakeBufferedPaint::End;
        pGlobal->m_pfnBufferedPaintInit = &FakeBufferedPaint::Init;
        pGlobal->m_pfnBufferedPaintSetAlpha = &FakeBufferedPaint::SetAlpha;
        pGlobal->m_bBufferedPaintInitialized = FALSE;
        FakeBufferedPaint::s_nBegins = FakeBufferedPaint::s_nEnds = FakeBufferedPaint::s_nInits = 0;
        FakeBufferedPaint::s_nAlphaCalls = 0;
        FakeBufferedPaint::s_nAlpha = 0;
    }

    CWnd m_wnd;
    CKVXPGlobalData::PFN_BeginBufferedPaint m_pfnBegin = nullptr;
    CKVXPGlobalData::PFN_EndBufferedPaint m_pfnEnd = nullptr;
    CKVXPGlobalData::PFN_BufferedPaintInit m_pfnInit = nullptr;
    CKVXPGlobalData::PFN_BufferedPaintSetAlpha m_pfnSetAlpha = nullptr;
    BOOL m_bInitialized = FALSE;
};
}  // namespace

TEST_F(BufferedDCTest, HalfScaleFillsTheUncoveredStripsWithTheWindowBrush)
{
    CRect rectClient;
    m_wnd.GetClientRect(&rectClient);
    ASSERT_EQ(rectClient, CRect(0, 0, 100, 60));
    CBitmapTarget target;
    {
        CKVXPBufferedDC dcBuffer(target.m_dc, &m_wnd, 255, 0.5);
        ASSERT_TRUE(dcBuffer.IsValid());
        EXPECT_NE(dcBuffer.GetDC(), &target.m_dc);
        FillBuffer(dcBuffer, rectClient);
    }
    const COLORREF clrWindow = GetGlobalData()->m_clrWindow;
    const struct
    {
        int x, y;
        COLORREF clr;
    } probes[] = {{0, 0, kDrawColor}, {25, 15, kDrawColor}, {49, 29, kDrawColor}, {50, 10, clrWindow},
        {99, 0, clrWindow}, {10, 30, clrWindow}, {49, 59, clrWindow}, {99, 59, clrWindow}};
    for (const auto& p : probes)
        EXPECT_EQ(target.Pixel(p.x, p.y), p.clr) << p.x << "," << p.y;
}

TEST_F(BufferedDCTest, UnscaledBufferWithoutSystemBufferingCopiesOnDestruction)
{
    CKVXPGlobalData* pGlobal = GetGlobalData();
    pGlobal->m_pfnBeginBufferedPaint = nullptr;
    CBitmapTarget target;
    {
        CKVXPBufferedDC dcBuffer(target.m_dc, CRect(10, 10, 40, 30), 255, 1.0);
        ASSERT_TRUE(dcBuffer.IsValid());
        EXPECT_FALSE(dcBuffer.IsSystemBuffer());
        FillBuffer(dcBuffer, CRect(0, 0, 100, 60));
        // Nothing reaches the target before the buffer is destroyed.
        EXPECT_EQ(target.Pixel(20, 20), kTargetColor);
    }
    EXPECT_EQ(target.Pixel(20, 20), kDrawColor);
    EXPECT_EQ(target.Pixel(39, 29), kDrawColor);
    // Nothing outside the buffered rectangle is touched.
    EXPECT_EQ(target.Pixel(5, 5), kTargetColor);
    EXPECT_EQ(target.Pixel(40, 30), kTargetColor);
}

TEST_F(BufferedDCTest, NonPositiveScaleMeansUnscaled)
{
    CKVXPGlobalData* pGlobal = GetGlobalData();
    pGlobal->m_pfnBeginBufferedPaint = nullptr;
    CBitmapTarget target;
    {
        CKVXPBufferedDC dcBuffer(target.m_dc, CRect(0, 0, 100, 60), 255, 0.0);
        FillBuffer(dcBuffer, CRect(0, 0, 100, 60));
    }
    EXPECT_EQ(target.Pixel(99, 59), kDrawColor);
}

TEST_F(BufferedDCTest, SystemBufferingIsUsedAtScaleOneAndInitialisedOnce)
{
    InstallFakes();
    CBitmapTarget target;
    // The buffer kept between paints is taken: a paint inside another one asks the system for its buffer.
    CKVXPBufferedDC dcOuter(target.m_dc, &m_wnd);
    ASSERT_TRUE(dcOuter.IsSharedBuffer());
    CDC dcFakeBuffer;
    dcFakeBuffer.CreateCompatibleDC(&target.m_dc);
    FakeBufferedPaint::s_hdcBuffer = dcFakeBuffer.GetSafeHdc();
    for (int i = 0; i < 2; ++i)
    {
        CKVXPBufferedDC dcBuffer(target.m_dc, &m_wnd, 128);
        ASSERT_TRUE(dcBuffer.IsValid());
        EXPECT_TRUE(dcBuffer.IsSystemBuffer());
        EXPECT_EQ(dcBuffer.GetDC()->GetSafeHdc(), dcFakeBuffer.GetSafeHdc());
    }
    EXPECT_EQ(FakeBufferedPaint::s_nInits, 1);
    EXPECT_EQ(FakeBufferedPaint::s_nBegins, 2);
    EXPECT_EQ(FakeBufferedPaint::s_nEnds, 2);
    EXPECT_EQ(FakeBufferedPaint::s_nAlphaCalls, 2);
    EXPECT_EQ(FakeBufferedPaint::s_nAlpha, 128);
    // The system owns its buffer DC: it is still alive after the buffered DCs are gone.
    EXPECT_NE(::GetObjectType(dcFakeBuffer.GetSafeHdc()), 0u);
}

TEST_F(BufferedDCTest, SystemBufferingIsNotUsedForPrintingScaledOrZeroAlpha)
{
    InstallFakes();
    CBitmapTarget target;
    CKVXPBufferedDC dcOuter(target.m_dc, &m_wnd);
    ASSERT_TRUE(dcOuter.IsSharedBuffer());
    target.m_dc.m_bPrinting = TRUE;
    {
        CKVXPBufferedDC dcBuffer(target.m_dc, &m_wnd);
        EXPECT_TRUE(dcBuffer.IsValid());
        EXPECT_FALSE(dcBuffer.IsSystemBuffer());
    }
    target.m_dc.m_bPrinting = FALSE;
    {
        CKVXPBufferedDC dcBuffer(target.m_dc, &m_wnd, 255, 2.0);
        EXPECT_FALSE(dcBuffer.IsSystemBuffer());
    }
    EXPECT_EQ(FakeBufferedPaint::s_nBegins, 0);

    CDC dcFakeBuffer;
    dcFakeBuffer.CreateCompatibleDC(&target.m_dc);
    FakeBufferedPaint::s_hdcBuffer = dcFakeBuffer.GetSafeHdc();
    {
        CKVXPBufferedDC dcBuffer(target.m_dc, &m_wnd, 0);
        EXPECT_TRUE(dcBuffer.IsSystemBuffer());
    }
    EXPECT_EQ(FakeBufferedPaint::s_nAlphaCalls, 0);
    EXPECT_EQ(FakeBufferedPaint::s_nEnds, 1);
}

TEST_F(BufferedDCTest, FailedSystemBufferFallsBackToTheTarget)
{
    InstallFakes();
    FakeBufferedPaint::s_hdcBuffer = nullptr;
    CBitmapTarget target;
    CKVXPBufferedDC dcOuter(target.m_dc, &m_wnd);
    ASSERT_TRUE(dcOuter.IsSharedBuffer());
    CKVXPBufferedDC dcBuffer(target.m_dc, &m_wnd);
    EXPECT_FALSE(dcBuffer.IsValid());
    EXPECT_EQ(dcBuffer.GetDC(), &target.m_dc);
}

TEST_F(BufferedDCTest, ScaleOneKeepsOneBufferBetweenPaintsAndShowsOnlyTheRectangle)
{
    InstallFakes();
    CBitmapTarget target;
    HGDIOBJ hFirstBitmap = nullptr;
    {
        CKVXPBufferedDC dcBuffer(target.m_dc, CRect(10, 10, 40, 30), 255, 1.0);
        ASSERT_TRUE(dcBuffer.IsValid());
        EXPECT_TRUE(dcBuffer.IsSharedBuffer());
        EXPECT_FALSE(dcBuffer.IsSystemBuffer());
        hFirstBitmap = ::GetCurrentObject(dcBuffer.GetDC()->GetSafeHdc(), OBJ_BITMAP);
        CRect rectClip;
        dcBuffer.GetDC()->GetClipBox(&rectClip);
        EXPECT_EQ(rectClip, CRect(10, 10, 40, 30));
        FillBuffer(dcBuffer, CRect(0, 0, 100, 60));
        EXPECT_EQ(target.Pixel(20, 20), kTargetColor);
    }
    EXPECT_EQ(target.Pixel(10, 10), kDrawColor);
    EXPECT_EQ(target.Pixel(39, 29), kDrawColor);
    EXPECT_EQ(target.Pixel(9, 9), kTargetColor);
    EXPECT_EQ(target.Pixel(40, 30), kTargetColor);
    {
        // A smaller area later takes the same buffer; what the first paint left in it stays out of the target.
        CKVXPBufferedDC dcBuffer(target.m_dc, CRect(50, 40, 60, 50), 255, 1.0);
        ASSERT_TRUE(dcBuffer.IsSharedBuffer());
        EXPECT_EQ(::GetCurrentObject(dcBuffer.GetDC()->GetSafeHdc(), OBJ_BITMAP), hFirstBitmap);
        CBrush br(RGB(0, 0, 255));
        dcBuffer.GetDC()->FillRect(CRect(50, 40, 60, 50), &br);
    }
    EXPECT_EQ(target.Pixel(55, 45), RGB(0, 0, 255));
    EXPECT_EQ(target.Pixel(49, 39), kTargetColor);
    EXPECT_EQ(FakeBufferedPaint::s_nBegins, 0);
}

TEST_F(BufferedDCTest, SharedBufferGrowsToALargerArea)
{
    CBitmapTarget target;
    {
        CKVXPBufferedDC dcSmall(target.m_dc, CRect(0, 0, 5, 5), 255, 1.0);
        ASSERT_TRUE(dcSmall.IsSharedBuffer());
    }
    {
        CKVXPBufferedDC dcBuffer(target.m_dc, &m_wnd, 255, 1.0);
        ASSERT_TRUE(dcBuffer.IsSharedBuffer());
        FillBuffer(dcBuffer, CRect(0, 0, 100, 60));
    }
    EXPECT_EQ(target.Pixel(0, 0), kDrawColor);
    EXPECT_EQ(target.Pixel(99, 59), kDrawColor);
}

TEST_F(BufferedDCTest, SharedBufferSetsTheAlphaOfAThirtyTwoBitTarget)
{
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(bmi.bmiHeader);
    bmi.bmiHeader.biWidth = 20;
    bmi.bmiHeader.biHeight = -10;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    void* pvBits = nullptr;
    HBITMAP hTarget = ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pvBits, nullptr, 0);
    ASSERT_NE(hTarget, nullptr);
    const auto* pPixels = static_cast<const DWORD*>(pvBits);
    CDC dcTarget;
    dcTarget.CreateCompatibleDC(nullptr);
    HGDIOBJ hOld = ::SelectObject(dcTarget.GetSafeHdc(), hTarget);
    const struct
    {
        BYTE nAlpha;
        DWORD dwExpectedAlpha;
    } cases[] = {{255, 0xFF000000}, {128, 0x80000000}, {0, 0}};
    for (const auto& c : cases)
    {
        ::memset(pvBits, 0, 20 * 10 * 4);
        {
            CKVXPBufferedDC dcBuffer(dcTarget, CRect(0, 0, 10, 10), c.nAlpha, 1.0);
            ASSERT_TRUE(dcBuffer.IsSharedBuffer());
            FillBuffer(dcBuffer, CRect(0, 0, 10, 10));
        }
        ::GdiFlush();
        EXPECT_EQ(pPixels[5 * 20 + 5] & 0xFF000000, c.dwExpectedAlpha) << int(c.nAlpha);
        EXPECT_EQ(pPixels[5 * 20 + 5] & 0x00FFFFFF, 0x00FF0000u) << int(c.nAlpha);
        // Outside the buffered rectangle nothing changes.
        EXPECT_EQ(pPixels[5 * 20 + 15], 0u) << int(c.nAlpha);
    }
    ::SelectObject(dcTarget.GetSafeHdc(), hOld);
    ::DeleteObject(hTarget);
}

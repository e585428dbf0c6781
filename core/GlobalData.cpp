#include "mfc/mfc.h"

#include "core/GlobalData.h"
#include "core/CommandManager.h"
#include "core/PaintDC.h"
#include "core/Registry.h"
#include "core/WinApp.h"
#include "controls/StdImages.h"
#include "graphics/GraphicsManagerGdiPlus.h"
#include "themes/DrawHelper.h"
#include "themes/VisualManager.h"

#include <cmath>
#include <cstdlib>
#include <cwchar>

const UINT KVXM_ONSETRIBBONIMAGESCALE = ::RegisterWindowMessageW(L"KVXM_ONSETRIBBONIMAGESCALE");
const UINT KVXM_ONGLOBALFONTSCHANGED = ::RegisterWindowMessageW(L"KVXM_ONGLOBALFONTSCHANGED");
const UINT KVXM_ONWINDOWSAPPMODECHANGED = ::RegisterWindowMessageW(L"KVXM_ONWINDOWSAPPMODECHANGED");
const UINT KVXM_GETWINDOWCORNERTYPE = ::RegisterWindowMessageW(L"KVXM_GETWINDOWCORNERTYPE");
const UINT KVXM_GET_ROUNDED_CORNERS_BORDER_COLOR = ::RegisterWindowMessageW(L"KVXM_GET_ROUNDED_CORNERS_BORDER_COLOR");
const UINT KVXM_ONERASECHILDCONTROLBACKGROUND = ::RegisterWindowMessageW(L"KVXM_ONERASECHILDCONTROLBACKGROUND");

namespace
{
template <class PFN>
void BindProc(HMODULE hModule, PFN& pfn, const char* pszName)
{
    const FARPROC proc = hModule != nullptr ? ::GetProcAddress(hModule, pszName) : nullptr;
    pfn = reinterpret_cast<PFN>(reinterpret_cast<void*>(proc));
}

void UnloadModule(HMODULE& hModule)
{
    if (hModule != nullptr)
        ::FreeLibrary(hModule);
    hModule = nullptr;
}

BOOL CALLBACK UniteWorkArea(HMONITOR hMonitor, HDC, LPRECT, LPARAM lParam)
{
    MONITORINFO info = {};
    info.cbSize = sizeof(info);
    if (::GetMonitorInfoW(hMonitor, &info))
    {
        RECT* pArea = reinterpret_cast<RECT*>(lParam);
        if (::IsRectEmpty(pArea))
            *pArea = info.rcWork;
        else
            ::UnionRect(pArea, pArea, &info.rcWork);
    }
    return TRUE;
}
}  // namespace

CKVXPGlobalData::CKVXPGlobalData()
{
    m_mapDpiMetrics.InitHashTable(17, FALSE);

    ReadOsVersion();
    m_bRemoteSession = m_bIsWin2000OrLater && ::GetSystemMetrics(SM_REMOTESESSION) != 0;

    m_bLargeImagesForRibbon = TRUE;
    m_hbrBtnHilite = m_hbrBtnShadow = m_hbrWindow = nullptr;
    UpdateSysColors();
    BindLibraries();

    const LANGID langSystem = LANGIDFROMLCID(::GetSystemDefaultLCID());
    m_bChineseSystemLocale = m_bIsVistaOrLater &&
        (langSystem == 0x0404 || langSystem == 0x0804 || langSystem == 0x0C04 || langSystem == 0x1004 ||
         langSystem == 0x1404);

    m_bUpdatingMetrics = FALSE;
    m_bAccKeyboardShortcuts = FALSE;
    UpdateFonts();
    UpdateMetrics();

    m_bShadowsAllowed = !m_bIsWin9x && !m_bIsWinNT4;
    m_dwVistaFeatures = m_bIsVistaOrLater ? 0xFFFF : 0;
    m_bLoadCursorsForDpi = !m_bIsWin10OrLater;
    m_bModernImageScaling = m_bIsWin10OrLater;
    m_bLargeShellIcons48 = m_bIsWin10OrLater;
    EnableAccessibility(TRUE);
    m_nComCtlVersion = static_cast<DWORD>(-1);
    ResetAccentInfo();
    ReadAppMode();
    m_nPerMonitorV2State = m_bIsWin10OrLater ? 0 : -2;
}

CKVXPGlobalData::~CKVXPGlobalData()
{
    CleanUp();
}

void CKVXPGlobalData::ReadOsVersion()
{
    OSVERSIONINFOW info = {};
    info.dwOSVersionInfoSize = sizeof(info);
    ::GetVersionExW(&info);

    const DWORD dwMajor = info.dwMajorVersion, dwMinor = info.dwMinorVersion;
    m_bIsWinNT4 = info.dwPlatformId == VER_PLATFORM_WIN32_NT && dwMajor < 5;
    m_bIsWin9x = info.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS;
    m_bOsAlphaBlending = (dwMajor > 4 || (dwMajor == 4 && dwMinor > 0)) && !m_bIsWinNT4;
    m_bIsWin2000OrLater = info.dwPlatformId == VER_PLATFORM_WIN32_NT && dwMajor >= 5;
    m_bIsXPOrLater = dwMajor > 5 || (dwMajor == 5 && dwMinor >= 1);
    m_bIsVistaOrLater = dwMajor >= 6;
    m_bIsWin7OrLater = dwMajor > 6 || (dwMajor == 6 && dwMinor >= 1);
    m_bIsWin8OrLater = dwMajor > 6 || (dwMajor == 6 && dwMinor >= 2);
    m_bIsWin10OrLater = m_bIsWin11OrLater = FALSE;
    if (!m_bIsWin8OrLater)
        return;

    // Without a manifest GetVersionExW stops at Windows 8; the kernel tells the truth.
    typedef LONG(WINAPI * PFN_RtlGetVersion)(OSVERSIONINFOW*);
    HMODULE hNtdll = ::LoadLibraryW(L"ntdll.DLL");
    PFN_RtlGetVersion pfnRtlGetVersion = nullptr;
    BindProc(hNtdll, pfnRtlGetVersion, "RtlGetVersion");
    if (pfnRtlGetVersion != nullptr)
    {
        OSVERSIONINFOW trueInfo = {};
        trueInfo.dwOSVersionInfoSize = sizeof(trueInfo);
        if (pfnRtlGetVersion(&trueInfo) == 0)
        {
            m_bIsWin10OrLater = trueInfo.dwMajorVersion >= 10;
            m_bIsWin11OrLater = trueInfo.dwMajorVersion >= 11 ||
                (trueInfo.dwMajorVersion >= 10 && trueInfo.dwBuildNumber >= 22000);
        }
    }
    UnloadModule(hNtdll);
}

HMODULE CKVXPGlobalData::LoadSystemModule(LPCWSTR lpszModule)
{
    // The application object may supply the module (a private copy, a side-by-side version).
    if (CKVXPWinApp* pApp = dynamic_cast<CKVXPWinApp*>(AfxGetApp()))
    {
        if (HMODULE hModule = pApp->LoadLibraryOverride(lpszModule))
            return hModule;
    }
    return ::LoadLibraryW(lpszModule);
}

void CKVXPGlobalData::BindLibraries()
{
    m_hThemeLib = LoadSystemModule(L"UxTheme.dll");
    BindProc(m_hThemeLib, m_pfnDrawThemeParentBackground, "DrawThemeParentBackground");
    BindProc(m_hThemeLib, m_pfnDrawThemeTextEx, "DrawThemeTextEx");
    BindProc(m_hThemeLib, m_pfnDrawThemeIcon, "DrawThemeIcon");
    BindProc(m_hThemeLib, m_pfnBeginBufferedPaint, "BeginBufferedPaint");
    BindProc(m_hThemeLib, m_pfnBufferedPaintSetAlpha, "BufferedPaintSetAlpha");
    BindProc(m_hThemeLib, m_pfnEndBufferedPaint, "EndBufferedPaint");
    BindProc(m_hThemeLib, m_pfnBufferedPaintInit, "BufferedPaintInit");
    BindProc(m_hThemeLib, m_pfnBufferedPaintUnInit, "BufferedPaintUnInit");
    BindProc(m_hThemeLib, m_pfnSetWindowTheme, "SetWindowTheme");
    BindProc(m_hThemeLib, m_pfnGetThemeBitmap, "GetThemeBitmap");

    m_hUser32Lib = LoadSystemModule(L"USER32.DLL");
    BindProc(m_hUser32Lib, m_pfnChangeWindowMessageFilter, "ChangeWindowMessageFilter");
    BindProc(m_bOsAlphaBlending ? m_hUser32Lib : nullptr, m_pfnSetLayeredWindowAttributes,
             "SetLayeredWindowAttributes");
    BindProc(m_bOsAlphaBlending ? m_hUser32Lib : nullptr, m_pfnUpdateLayeredWindow, "UpdateLayeredWindow");
    BindProc(m_hUser32Lib, m_pfnGetComboBoxInfo, "GetComboBoxInfo");
    BindProc(m_hUser32Lib, m_pfnPrintWindow, "PrintWindow");
    BindProc(m_hUser32Lib, m_pfnGetDpiForWindow, "GetDpiForWindow");
    BindProc(m_hUser32Lib, m_pfnGetSystemMetricsForDpi, "GetSystemMetricsForDpi");
    BindProc(m_hUser32Lib, m_pfnAdjustWindowRectExForDpi, "AdjustWindowRectExForDpi");
    BindProc(m_hUser32Lib, m_pfnGetThreadDpiAwarenessContext, "GetThreadDpiAwarenessContext");
    BindProc(m_hUser32Lib, m_pfnAreDpiAwarenessContextsEqual, "AreDpiAwarenessContextsEqual");
    BindProc(m_hUser32Lib, m_pfnSetDialogDpiChangeBehavior, "SetDialogDpiChangeBehavior");
    BindProc(m_hUser32Lib, m_pfnTrackMouseEvent, "TrackMouseEvent");

    m_hDwmLib = LoadSystemModule(L"dwmapi.dll");
    BindProc(m_hDwmLib, m_pfnDwmExtendFrameIntoClientArea, "DwmExtendFrameIntoClientArea");
    BindProc(m_hDwmLib, m_pfnDwmDefWindowProc, "DwmDefWindowProc");
    BindProc(m_hDwmLib, m_pfnDwmIsCompositionEnabled, "DwmIsCompositionEnabled");
    BindProc(m_hDwmLib, m_pfnDwmSetIconicThumbnail, "DwmSetIconicThumbnail");
    BindProc(m_hDwmLib, m_pfnDwmGetWindowAttribute, "DwmGetWindowAttribute");
    BindProc(m_hDwmLib, m_pfnDwmSetWindowAttribute, "DwmSetWindowAttribute");
    BindProc(m_hDwmLib, m_pfnDwmSetIconicLivePreviewBitmap, "DwmSetIconicLivePreviewBitmap");
    BindProc(m_hDwmLib, m_pfnDwmInvalidateIconicBitmaps, "DwmInvalidateIconicBitmaps");
    BindProc(m_hDwmLib, m_pfnDwmGetColorizationColor, "DwmGetColorizationColor");

    m_hShlwapiLib = LoadSystemModule(L"shlwapi.dll");
    BindProc(m_hShlwapiLib, m_pfnSHCreateMemStream, "SHCreateMemStream");
    BindProc(m_hShlwapiLib, m_pfnPathMatchSpecA, "PathMatchSpecA");
    BindProc(m_hShlwapiLib, m_pfnPathMatchSpecW, "PathMatchSpecW");
    BindProc(m_hShlwapiLib, m_pfnPathStripToRootA, "PathStripToRootA");
    BindProc(m_hShlwapiLib, m_pfnPathStripToRootW, "PathStripToRootW");

    m_hShcoreLib = LoadSystemModule(L"shcore.dll");
    BindProc(m_hShcoreLib, m_pfnGetDpiForMonitor, "GetDpiForMonitor");

    m_hMprLib = LoadSystemModule(L"Mpr.dll");
    BindProc(m_hMprLib, m_pfnWNetGetConnectionA, "WNetGetConnectionA");
    BindProc(m_hMprLib, m_pfnWNetGetConnectionW, "WNetGetConnectionW");
}

void CKVXPGlobalData::BindNotifyWinEvent()
{
    BindProc(m_hUser32Lib, m_pfnNotifyWinEvent, "NotifyWinEvent");
}

void CKVXPGlobalData::FreeLibraries()
{
    UnloadModule(m_hThemeLib);
    m_pfnDrawThemeParentBackground = nullptr;
    m_pfnDrawThemeTextEx = nullptr;
    m_pfnDrawThemeIcon = nullptr;
    m_pfnBeginBufferedPaint = nullptr;
    m_pfnBufferedPaintSetAlpha = nullptr;
    m_pfnEndBufferedPaint = nullptr;
    m_pfnBufferedPaintInit = nullptr;
    m_pfnBufferedPaintUnInit = nullptr;
    m_pfnSetWindowTheme = nullptr;
    m_pfnGetThemeBitmap = nullptr;

    UnloadModule(m_hUser32Lib);
    m_pfnChangeWindowMessageFilter = nullptr;
    m_pfnSetLayeredWindowAttributes = nullptr;
    m_pfnUpdateLayeredWindow = nullptr;
    m_pfnGetComboBoxInfo = nullptr;
    m_pfnPrintWindow = nullptr;
    m_pfnGetDpiForWindow = nullptr;
    m_pfnGetSystemMetricsForDpi = nullptr;
    m_pfnAdjustWindowRectExForDpi = nullptr;
    m_pfnGetThreadDpiAwarenessContext = nullptr;
    m_pfnAreDpiAwarenessContextsEqual = nullptr;
    m_pfnSetDialogDpiChangeBehavior = nullptr;
    m_pfnTrackMouseEvent = nullptr;
    m_pfnNotifyWinEvent = nullptr;

    UnloadModule(m_hDwmLib);
    m_pfnDwmExtendFrameIntoClientArea = nullptr;
    m_pfnDwmDefWindowProc = nullptr;
    m_pfnDwmIsCompositionEnabled = nullptr;
    m_pfnDwmSetIconicThumbnail = nullptr;
    m_pfnDwmGetWindowAttribute = nullptr;
    m_pfnDwmSetWindowAttribute = nullptr;
    m_pfnDwmSetIconicLivePreviewBitmap = nullptr;
    m_pfnDwmInvalidateIconicBitmaps = nullptr;
    m_pfnDwmGetColorizationColor = nullptr;

    UnloadModule(m_hShlwapiLib);
    m_pfnSHCreateMemStream = nullptr;
    m_pfnPathMatchSpecA = nullptr;
    m_pfnPathMatchSpecW = nullptr;
    m_pfnPathStripToRootA = nullptr;
    m_pfnPathStripToRootW = nullptr;

    UnloadModule(m_hShcoreLib);
    m_pfnGetDpiForMonitor = nullptr;

    UnloadModule(m_hMprLib);
    m_pfnWNetGetConnectionA = nullptr;
    m_pfnWNetGetConnectionW = nullptr;
}

void CKVXPGlobalData::UpdateSysColors()
{
    BOOL bHighContrastKnown = FALSE;
    if (m_bIsWin10OrLater)
    {
        m_bBlackHighContrast = m_bWhiteHighContrast = FALSE;
        HIGHCONTRASTW hc = {};
        hc.cbSize = sizeof(hc);
        if (::SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof(hc), &hc, 0))
        {
            bHighContrastKnown = TRUE;
            if (hc.dwFlags & HCF_HIGHCONTRASTON)
            {
                if (CKVXPDrawHelper::IsLightColor(::GetSysColor(COLOR_WINDOW)))
                    m_bWhiteHighContrast = TRUE;
                else
                    m_bBlackHighContrast = TRUE;
            }
        }
    }
    if (!bHighContrastKnown)
    {
        m_bBlackHighContrast = ::GetSysColor(COLOR_3DLIGHT) == RGB(255, 255, 255) &&
            ::GetSysColor(COLOR_BTNFACE) == RGB(0, 0, 0);
        m_bWhiteHighContrast = ::GetSysColor(COLOR_3DDKSHADOW) == RGB(0, 0, 0) &&
            ::GetSysColor(COLOR_BTNFACE) == RGB(255, 255, 255);
    }

    {
        CWindowDC dc(nullptr);
        m_nBitsPerPixel = dc.GetDeviceCaps(BITSPIXEL);
    }

    m_clrBtnFace = ::GetSysColor(COLOR_BTNFACE);
    m_clrBtnShadow = ::GetSysColor(COLOR_BTNSHADOW);
    m_clrBtnHilite = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    m_clrBtnText = ::GetSysColor(COLOR_BTNTEXT);
    m_clrWindowFrame = ::GetSysColor(COLOR_WINDOWFRAME);
    m_clrBtnDkShadow = ::GetSysColor(COLOR_3DDKSHADOW);
    m_clrBtnLight = ::GetSysColor(COLOR_3DLIGHT);
    m_clrGrayedText = ::GetSysColor(COLOR_GRAYTEXT);
    m_clrHilite = ::GetSysColor(COLOR_HIGHLIGHT);
    m_clrTextHilite = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
    m_clrBarWindow = ::GetSysColor(COLOR_WINDOW);
    m_clrBarFace = ::GetSysColor(COLOR_BTNFACE);
    m_clrBarShadow = ::GetSysColor(COLOR_BTNSHADOW);
    m_clrBarHilite = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    m_clrBarDkShadow = ::GetSysColor(COLOR_3DDKSHADOW);
    m_clrBarLight = ::GetSysColor(COLOR_3DLIGHT);
    m_clrBarText = ::GetSysColor(COLOR_BTNTEXT);
    m_clrWindow = ::GetSysColor(COLOR_WINDOW);
    m_clrWindowText = ::GetSysColor(COLOR_WINDOWTEXT);
    m_clrCaptionText = ::GetSysColor(COLOR_CAPTIONTEXT);
    m_clrMenuText = ::GetSysColor(COLOR_MENUTEXT);
    m_clrActiveCaption = ::GetSysColor(COLOR_ACTIVECAPTION);
    m_clrInactiveCaption = ::GetSysColor(COLOR_INACTIVECAPTION);
    m_clrInactiveCaptionText = ::GetSysColor(COLOR_INACTIVECAPTIONTEXT);
    m_clrActiveBorder = ::GetSysColor(COLOR_ACTIVEBORDER);
    m_clrInactiveBorder = ::GetSysColor(COLOR_INACTIVEBORDER);

    m_clrSoftText = m_nBitsPerPixel <= 8 ? m_clrGrayedText : CKVXPDrawHelper::LightenColor(m_clrWindowText, 0.45, FALSE);

    if (m_bIsWinNT4 || m_bIsWin9x)
    {
        m_clrActiveCaptionGradient = m_clrActiveCaption;
        m_clrInactiveCaptionGradient = m_clrInactiveCaption;
    }
    else
    {
        m_clrActiveCaptionGradient = ::GetSysColor(COLOR_GRADIENTACTIVECAPTION);
        m_clrInactiveCaptionGradient = ::GetSysColor(COLOR_GRADIENTINACTIVECAPTION);
    }

    if (m_bBlackHighContrast && !m_bIsWin10OrLater)
    {
        m_clrHotLight = m_clrHotLightDark = m_clrWindowText;
    }
    else if (m_bIsWin2000OrLater)
    {
        m_clrHotLight = ::GetSysColor(COLOR_HOTLIGHT);
        double h, s, l;
        CKVXPDrawHelper::RgbToHls(m_clrHotLight, &h, &s, &l);
        m_clrHotLightDark = CKVXPDrawHelper::HlsToRgb(h, l * 0.84, s * 0.84);
    }
    else
    {
        m_clrHotLight = RGB(0, 0, 255);
        m_clrHotLightDark = RGB(255, 0, 255);
    }

    CreateBrushes();
    // The standard glyphs reload in the new colours when next drawn.
    CKVXPStdImages::CleanUp(FALSE);
    // Left out until their subsystems exist: the custom scroll bars' shared images are not cleared
    // and the docking markers are not rebuilt here.
}

void CKVXPGlobalData::CreateBrushes()
{
    m_hbrBtnHilite = ::GetSysColorBrush(COLOR_BTNHIGHLIGHT);
    m_hbrBtnShadow = ::GetSysColorBrush(COLOR_BTNSHADOW);
    m_hbrWindow = ::GetSysColorBrush(COLOR_WINDOW);

    auto solid = [](CBrush& brush, COLORREF clr) {
        brush.DeleteObject();
        brush.CreateSolidBrush(clr);
    };
    auto pen = [](CPen& penObj, COLORREF clr) {
        penObj.DeleteObject();
        penObj.CreatePen(PS_SOLID, 1, clr);
    };
    solid(m_brBtnFace, m_clrBtnFace);
    solid(m_brHilite, m_clrHilite);
    solid(m_brBtnDkShadow, m_clrBtnDkShadow);
    solid(m_brActiveCaption, m_clrActiveCaption);
    solid(m_brInactiveCaption, m_clrInactiveCaption);
    solid(m_brWindow, m_clrWindow);
    solid(m_brBarFace, m_clrBarFace);
    pen(m_penHilite, m_clrHilite);
    pen(m_penBarFace, m_clrBarFace);
    pen(m_penBarShadow, m_clrBarShadow);
    CreateLightBrush();
}

void CKVXPGlobalData::CreateLightBrush()
{
    m_brLight.DeleteObject();
    if (m_nBitsPerPixel > 8)
    {
        const COLORREF a = m_clrBtnFace, b = m_clrBtnHilite;
        auto half = [](int from, int to) { return static_cast<BYTE>(from + (to - from) / 2); };
        m_brLight.CreateSolidBrush(RGB(half(GetRValue(a), GetRValue(b)), half(GetGValue(a), GetGValue(b)),
                                       half(GetBValue(a), GetBValue(b))));
        return;
    }

    // Few colours: a dither of the face and highlight colours reads as the colour between them.
    struct
    {
        BITMAPINFOHEADER header;
        RGBQUAD colors[2];
    } info = {};
    info.header.biSize = sizeof(BITMAPINFOHEADER);
    info.header.biWidth = 8;
    info.header.biHeight = 8;
    info.header.biPlanes = 1;
    info.header.biBitCount = 1;
    info.header.biCompression = BI_RGB;
    const COLORREF clrHilite = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    info.colors[0] = {GetBValue(m_clrBtnFace), GetGValue(m_clrBtnFace), GetRValue(m_clrBtnFace), 0};
    info.colors[1] = {GetBValue(clrHilite), GetGValue(clrHilite), GetRValue(clrHilite), 0};
    DWORD patterns[8];
    for (int i = 0; i < 8; i++)
        patterns[i] = (i % 2 == 0) ? 0x5555AAAA : 0xAAAA5555;

    CWindowDC dc(nullptr);
    HBITMAP hbm = ::CreateDIBitmap(dc.GetSafeHdc(), &info.header, CBM_INIT, patterns,
                                   reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS);
    if (hbm != nullptr)
    {
        m_brLight.Attach(::CreatePatternBrush(hbm));
        ::DeleteObject(hbm);
    }
}

void CKVXPGlobalData::UpdateFonts()
{
    CKVXPDpiMetrics::UpdateFonts();
    // The toolbars re-apply their fonts here once the toolbar subsystem exists.
}

void CKVXPGlobalData::UpdateMetrics()
{
    m_bUpdatingMetrics = TRUE;
    CKVXPDpiMetrics::UpdateMetrics();
    m_bAutoHideTaskbarEdgesKnown = FALSE;

    ::SetRectEmpty(&m_rectWorkArea);
    if (!::EnumDisplayMonitors(nullptr, nullptr, UniteWorkArea, reinterpret_cast<LPARAM>(&m_rectWorkArea)))
        ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &m_rectWorkArea, 0);

    m_hiconApplication = ::LoadIconW(nullptr, IDI_APPLICATION);

    m_bMenuAnimation = m_bMenuFade = FALSE;
    if (!m_bRemoteSession && m_bIsWin2000OrLater)
    {
        ::SystemParametersInfoW(SPI_GETMENUANIMATION, 0, &m_bMenuAnimation, 0);
        if (m_bMenuAnimation)
            ::SystemParametersInfoW(SPI_GETMENUFADE, 0, &m_bMenuFade, 0);
    }

    m_bSysKeyboardCues = TRUE;
    if (!m_bIsWin9x)
        ::SystemParametersInfoW(SPI_GETKEYBOARDCUES, 0, &m_bSysKeyboardCues, 0);
    m_bShowKeyboardCues = m_bSysKeyboardCues;

    ReleaseShellImageLists();
    m_bUpdatingMetrics = FALSE;
}

COLORREF CKVXPGlobalData::GetSysColor(int nIndex) const
{
    switch (nIndex)
    {
    case COLOR_ACTIVECAPTION: return m_clrActiveCaption;
    case COLOR_INACTIVECAPTION: return m_clrInactiveCaption;
    case COLOR_WINDOW: return m_clrWindow;
    case COLOR_WINDOWFRAME: return m_clrWindowFrame;
    case COLOR_MENUTEXT: return m_clrMenuText;
    case COLOR_WINDOWTEXT: return m_clrWindowText;
    case COLOR_CAPTIONTEXT: return m_clrCaptionText;
    case COLOR_ACTIVEBORDER: return m_clrActiveBorder;
    case COLOR_INACTIVEBORDER: return m_clrInactiveBorder;
    case COLOR_HIGHLIGHT: return m_clrHilite;
    case COLOR_HIGHLIGHTTEXT: return m_clrTextHilite;
    case COLOR_BTNFACE: return m_clrBtnFace;
    case COLOR_BTNSHADOW: return m_clrBtnShadow;
    case COLOR_GRAYTEXT: return m_clrGrayedText;
    case COLOR_BTNTEXT: return m_clrBtnText;
    case COLOR_INACTIVECAPTIONTEXT: return m_clrInactiveCaptionText;
    case COLOR_BTNHIGHLIGHT: return m_clrBtnHilite;
    case COLOR_3DDKSHADOW: return m_clrBtnDkShadow;
    case COLOR_3DLIGHT: return m_clrBtnLight;
    default: return ::GetSysColor(nIndex);
    }
}

// --- DPI -------------------------------------------------------------------------------------

CKVXPDpiMetrics* CKVXPGlobalData::GetDpiMetrics(CWnd* pWnd)
{
    HWND hWnd = nullptr;
    if (pWnd == &CWnd::wndTop)
    {
        // The placeholder stands for the window being painted now.
        if (m_lstPaintWindows.IsEmpty())
            return this;
        hWnd = m_lstPaintWindows.GetTail();
    }
    else
    {
        hWnd = AfxGetSafeHwnd(pWnd);
    }
    return GetDpiMetricsForWindow(hWnd);
}

CKVXPDpiMetrics* CKVXPGlobalData::GetDpiMetricsForWindow(HWND hWnd)
{
    if (hWnd == nullptr || !IsPerMonitorDpiAwareV2())
        return this;
    return GetDpiMetrics(GetWindowDpi(hWnd));
}

CKVXPDpiMetrics* CKVXPGlobalData::GetDpiMetrics(UINT nDpi)
{
    if (nDpi == 0 || nDpi == static_cast<UINT>(m_nSystemDpi) || !IsPerMonitorDpiAwareV2())
        return this;
    CKVXPDpiMetrics* pMetrics = nullptr;
    if (!m_mapDpiMetrics.Lookup(nDpi, pMetrics))
    {
        pMetrics = new (std::nothrow) CKVXPDpiMetrics(nDpi);
        m_mapDpiMetrics.SetAt(nDpi, pMetrics);
    }
    return pMetrics != nullptr ? pMetrics : this;
}

void CKVXPGlobalData::AddDpiMetrics(UINT nDpi)
{
    CKVXPDpiMetrics* pMetrics = nullptr;
    if (!m_mapDpiMetrics.Lookup(nDpi, pMetrics))
        GetDpiMetrics(nDpi);
}

UINT CKVXPGlobalData::GetWindowDpi(HWND hWnd)
{
    if (m_pfnGetDpiForWindow != nullptr && hWnd != nullptr)
    {
        if (const UINT nDpi = m_pfnGetDpiForWindow(hWnd))
            return nDpi;
    }
    return static_cast<UINT>(m_nSystemDpi);
}

int CKVXPGlobalData::GetSystemMetricsForDpi(int nIndex, UINT nDpi)
{
    if (m_pfnGetSystemMetricsForDpi != nullptr && nDpi != 0)
    {
        if (const int nValue = m_pfnGetSystemMetricsForDpi(nIndex, nDpi))
            return nValue;
    }
    return ::GetSystemMetrics(nIndex);
}

BOOL CKVXPGlobalData::AdjustWindowRectExForDpi(RECT* pRect, DWORD dwStyle, BOOL bMenu, DWORD dwExStyle, UINT nDpi)
{
    if (m_pfnAdjustWindowRectExForDpi != nullptr && nDpi != 0)
    {
        RECT rect = *pRect;
        if (m_pfnAdjustWindowRectExForDpi(&rect, dwStyle, bMenu, dwExStyle, nDpi))
        {
            *pRect = rect;
            return TRUE;
        }
    }
    return ::AdjustWindowRectEx(pRect, dwStyle, bMenu, dwExStyle);
}

BOOL CKVXPGlobalData::IsPerMonitorDpiAwareV2()
{
    if (m_nPerMonitorV2State == 0)
    {
        m_nPerMonitorV2State = -1;
        if (m_pfnGetThreadDpiAwarenessContext != nullptr && m_pfnAreDpiAwarenessContextsEqual != nullptr &&
            m_pfnAreDpiAwarenessContextsEqual(m_pfnGetThreadDpiAwarenessContext(),
                                              reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-4))))
        {
            m_nPerMonitorV2State = -4;
        }
    }
    return m_nPerMonitorV2State == -4;
}

BOOL CKVXPGlobalData::SetDpiAwareness()
{
    if (m_hUser32Lib == nullptr)
        return FALSE;

    BOOL bDone = FALSE;
    typedef BOOL(WINAPI * PFN_SetProcessDpiAwarenessContext)(HANDLE);
    typedef BOOL(WINAPI * PFN_IsValidDpiAwarenessContext)(HANDLE);
    PFN_SetProcessDpiAwarenessContext pfnSetContext = nullptr;
    PFN_IsValidDpiAwarenessContext pfnIsValid = nullptr;
    BindProc(m_hUser32Lib, pfnSetContext, "SetProcessDpiAwarenessContext");
    BindProc(m_hUser32Lib, pfnIsValid, "IsValidDpiAwarenessContext");
    const HANDLE hSystemAware = reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-2));
    if (pfnSetContext != nullptr && pfnIsValid != nullptr && pfnIsValid(hSystemAware))
        bDone = pfnSetContext(hSystemAware);

    if (!bDone)
    {
        HMODULE hShcore = LoadSystemModule(L"Shcore.dll");
        typedef HRESULT(WINAPI * PFN_SetProcessDpiAwareness)(int);
        PFN_SetProcessDpiAwareness pfnSetAwareness = nullptr;
        BindProc(hShcore, pfnSetAwareness, "SetProcessDpiAwareness");
        if (pfnSetAwareness != nullptr)
            bDone = SUCCEEDED(pfnSetAwareness(1));
        UnloadModule(hShcore);
    }

    if (!bDone)
    {
        typedef BOOL(WINAPI * PFN_SetProcessDPIAware)();
        PFN_SetProcessDPIAware pfnSetAware = nullptr;
        BindProc(m_hUser32Lib, pfnSetAware, "SetProcessDPIAware");
        if (pfnSetAware != nullptr)
            bDone = pfnSetAware();
    }

    if (bDone)
    {
        // The DPI read by the fonts is the real one only now.
        UpdateSysColors();
        UpdateFonts();
        UpdateMetrics();
    }
    return bDone;
}

// --- Paint-window stack ----------------------------------------------------------------------

BOOL CKVXPGlobalData::PushPaintDC(HWND hWnd)
{
    if (hWnd == nullptr)
        return FALSE;
    m_lstPaintWindows.AddTail(hWnd);
    return TRUE;
}

BOOL CKVXPGlobalData::PopPaintDC(HWND hWnd)
{
    if (hWnd == nullptr || m_lstPaintWindows.IsEmpty() || m_lstPaintWindows.GetTail() != hWnd)
        return FALSE;
    m_lstPaintWindows.RemoveTail();
    if (m_lstPaintWindows.IsEmpty())
        m_lstPaintWindows.RemoveAll();
    return TRUE;
}

// --- Icons and cursors -----------------------------------------------------------------------

HCURSOR CKVXPGlobalData::GetHandCursor()
{
    if (m_hcurHand == nullptr)
    {
        m_hcurHand = ::LoadCursorW(nullptr, IDC_HAND);
        if (m_hcurHand == nullptr)
        {
            LPCWSTR lpszId = MAKEINTRESOURCEW(16919);
            if (HINSTANCE hInst = AfxFindResourceHandle(lpszId, RT_GROUP_CURSOR))
                m_hcurHand = ::LoadCursorW(hInst, lpszId);
        }
    }
    return m_hcurHand;
}

void CKVXPGlobalData::ReleaseIcons(BOOL bKeepSearchIcons)
{
    CKVXPDpiMetrics::ReleaseIcons(bKeepSearchIcons);
    POSITION pos = m_mapDpiMetrics.GetStartPosition();
    while (pos != nullptr)
    {
        UINT nDpi = 0;
        CKVXPDpiMetrics* pMetrics = nullptr;
        m_mapDpiMetrics.GetNextAssoc(pos, nDpi, pMetrics);
        if (pMetrics != nullptr)
            pMetrics->ReleaseIcons(bKeepSearchIcons);
    }
}

// --- Late-bound wrappers ---------------------------------------------------------------------

void CKVXPGlobalData::EnableAccessibility(BOOL bEnable)
{
    if (!m_bIsWin2000OrLater)
        return;
    if (bEnable)
    {
        if (m_hUser32Lib == nullptr)
        {
            m_pfnNotifyWinEvent = nullptr;
            return;
        }
        BindNotifyWinEvent();
    }
    m_bEnableAccessibility = bEnable;
}

BOOL CKVXPGlobalData::NotifyWinEvent(DWORD dwEvent, HWND hWnd, LONG idObject, LONG idChild)
{
    if (m_pfnNotifyWinEvent == nullptr)
        return FALSE;
    m_pfnNotifyWinEvent(dwEvent, hWnd, idObject, idChild);
    return TRUE;
}

void CKVXPGlobalData::SetLayeredWindowAttributes(HWND hWnd, COLORREF crKey, BYTE bAlpha, DWORD dwFlags)
{
    if (m_pfnSetLayeredWindowAttributes != nullptr)
        m_pfnSetLayeredWindowAttributes(hWnd, crKey, bAlpha, dwFlags);
}

void CKVXPGlobalData::UpdateLayeredWindow(HWND hWnd, HDC hdcDst, POINT* pptDst, SIZE* psize, HDC hdcSrc,
                                          POINT* pptSrc, COLORREF crKey, BLENDFUNCTION* pBlend, DWORD dwFlags)
{
    if (m_pfnUpdateLayeredWindow != nullptr)
        m_pfnUpdateLayeredWindow(hWnd, hdcDst, pptDst, psize, hdcSrc, pptSrc, crKey, pBlend, dwFlags);
}

BOOL CKVXPGlobalData::SetWindowTheme(CWnd* pWnd, LPCWSTR pszSubAppName, LPCWSTR pszSubIdList)
{
    const HWND hWnd = AfxGetSafeHwnd(pWnd);
    if (hWnd == nullptr || m_pfnSetWindowTheme == nullptr)
        return FALSE;
    return SUCCEEDED(m_pfnSetWindowTheme(hWnd, pszSubAppName, pszSubIdList));
}

HBITMAP CKVXPGlobalData::GetThemeBitmap(HTHEME hTheme, int iPart, int iState, int iProp, ULONG dwFlags)
{
    if (hTheme == nullptr || m_pfnGetThemeBitmap == nullptr)
        return nullptr;
    HBITMAP hBitmap = nullptr;
    if (FAILED(m_pfnGetThemeBitmap(hTheme, iPart, iState, iProp, dwFlags, &hBitmap)))
        return nullptr;
    return hBitmap;
}

void CKVXPGlobalData::ChangeWindowMessageFilter(UINT message, DWORD dwFlag)
{
    if (m_pfnChangeWindowMessageFilter != nullptr)
        m_pfnChangeWindowMessageFilter(message, dwFlag);
}

BOOL CKVXPGlobalData::GetComboBoxInfo(HWND hWnd, COMBOBOXINFO* pInfo)
{
    return m_pfnGetComboBoxInfo != nullptr ? m_pfnGetComboBoxInfo(hWnd, pInfo) : FALSE;
}

BOOL CKVXPGlobalData::TrackMouseEvent(TRACKMOUSEEVENT* pEvent)
{
    return m_pfnTrackMouseEvent != nullptr ? m_pfnTrackMouseEvent(pEvent) : FALSE;
}

BOOL CKVXPGlobalData::PrintWindow(HWND hWnd, HDC hDC, UINT nFlags)
{
    return m_pfnPrintWindow != nullptr ? m_pfnPrintWindow(hWnd, hDC, nFlags) : FALSE;
}

BOOL CKVXPGlobalData::SetDialogDpiChangeBehavior(HWND hWnd, DWORD dwMask, DWORD dwValues)
{
    return m_pfnSetDialogDpiChangeBehavior != nullptr ? m_pfnSetDialogDpiChangeBehavior(hWnd, dwMask, dwValues)
                                                      : FALSE;
}

IStream* CKVXPGlobalData::CreateMemStream(const BYTE* pData, UINT cb)
{
    return m_pfnSHCreateMemStream != nullptr ? m_pfnSHCreateMemStream(pData, cb) : nullptr;
}

BOOL CKVXPGlobalData::PathMatchSpec(const CString& strPath, const CString& strSpec)
{
    if (m_pfnPathMatchSpecW == nullptr)
        return TRUE;
    return m_pfnPathMatchSpecW(strPath.GetString(), strSpec.GetString());
}

BOOL CKVXPGlobalData::PathStripToRoot(CString& strPath)
{
    if (m_pfnPathStripToRootW == nullptr)
        return FALSE;
    // The system call works in place on a MAX_PATH buffer and does not understand the long-path
    // prefix: such paths are refused rather than truncated or overrun.
    const int nLength = strPath.GetLength();
    if (nLength >= MAX_PATH || wcsncmp(strPath.GetString(), L"\\\\?\\", 4) == 0)
        return FALSE;
    WCHAR szPath[MAX_PATH] = {};
    wmemcpy(szPath, strPath.GetString(), static_cast<size_t>(nLength));
    const BOOL bResult = m_pfnPathStripToRootW(szPath);
    szPath[MAX_PATH - 1] = L'\0';
    strPath = szPath;
    return bResult;
}

DWORD CKVXPGlobalData::GetNetworkConnection(CString strLocal, CString& strRemote)
{
    const int nLength = strLocal.GetLength();
    if (nLength > 0 && (strLocal[nLength - 1] == L'\\' || strLocal[nLength - 1] == L'/'))
        strLocal.Truncate(nLength - 1);
    strRemote.Empty();
    if (m_pfnWNetGetConnectionW == nullptr)
        return 1;
    WCHAR szRemote[MAX_PATH] = {};
    DWORD cchRemote = MAX_PATH;
    const DWORD dwResult = m_pfnWNetGetConnectionW(strLocal.GetString(), szRemote, &cchRemote);
    if (dwResult == NO_ERROR)
    {
        szRemote[MAX_PATH - 1] = L'\0';
        strRemote = szRemote;
    }
    return dwResult;
}

BOOL CKVXPGlobalData::EnsureBufferedPaintInit()
{
    if (!m_bBufferedPaintInitialized && m_pfnBufferedPaintInit != nullptr)
        m_bBufferedPaintInitialized = SUCCEEDED(m_pfnBufferedPaintInit());
    return m_bBufferedPaintInitialized;
}

HPAINTBUFFER CKVXPGlobalData::BeginBufferedPaint(HDC hdcTarget, const RECT* prcTarget, BP_BUFFERFORMAT dwFormat,
                                                 BP_PAINTPARAMS* pParams, HDC* phdc)
{
    if (phdc != nullptr)
        *phdc = nullptr;
    if (m_pfnBeginBufferedPaint == nullptr)
        return nullptr;
    return m_pfnBeginBufferedPaint(hdcTarget, prcTarget, dwFormat, pParams, phdc);
}

HRESULT CKVXPGlobalData::EndBufferedPaint(HPAINTBUFFER hBufferedPaint, BOOL bUpdateTarget)
{
    if (m_pfnEndBufferedPaint == nullptr)
        return E_NOTIMPL;
    return m_pfnEndBufferedPaint(hBufferedPaint, bUpdateTarget);
}

HRESULT CKVXPGlobalData::BufferedPaintSetAlpha(HPAINTBUFFER hBufferedPaint, const RECT* prc, BYTE alpha)
{
    if (m_pfnBufferedPaintSetAlpha == nullptr)
        return E_NOTIMPL;
    return m_pfnBufferedPaintSetAlpha(hBufferedPaint, prc, alpha);
}

// --- Support ---------------------------------------------------------------------------------

CString* CKVXPGlobalData::LookupString(CString* pOut, LPCWSTR lpszKey) const
{
    pOut->Empty();
    if (lpszKey != nullptr)
        m_mapStrings.Lookup(lpszKey, *pOut);
    return pOut;
}

BOOL CKVXPGlobalData::EnsureComInitialized()
{
    if (!m_bComInitialized)
        m_bComInitialized = SUCCEEDED(::CoInitialize(nullptr));
    return m_bComInitialized;
}

void CKVXPGlobalData::UninitializeCom()
{
    if (m_bComInitialized)
    {
        ::CoUninitialize();
        m_bComInitialized = FALSE;
    }
}

UINT CKVXPGlobalData::GetRebarBandInfoSize()
{
    GetComCtlVersion();
    // The band record up to the header width: what every common-controls version accepts.
    return CCSIZEOF_STRUCT(REBARBANDINFOW, cxHeader);
}

BOOL CKVXPGlobalData::OnResume()
{
    m_hiconApplication = ::LoadIconW(nullptr, IDI_APPLICATION);
    // The new references are taken before the old ones go, so that no module unloads in between.
    HMODULE oldModules[] = {m_hThemeLib, m_hUser32Lib, m_hDwmLib, m_hShlwapiLib, m_hShcoreLib, m_hMprLib};
    BindLibraries();
    for (HMODULE& hModule : oldModules)
        UnloadModule(hModule);
    if (m_bEnableAccessibility)
        BindNotifyWinEvent();
    // The image strip's blending functions, the Office colour styles, the default visual manager
    // and the gesture functions are rebound here once those subsystems exist.
    return TRUE;
}

void CKVXPGlobalData::CleanUp()
{
    CKVXPStdImages::CleanUp(TRUE);
    CKVXPDrawHelper::DestroySharedGraphicsManager();
    CKVXPGraphicsManagerGdiPlus::ShutdownGdiPlus();
    ReleaseResources();
    ReleaseShellImageLists();
    m_brLight.DeleteObject();

    POSITION pos = m_mapDpiMetrics.GetStartPosition();
    while (pos != nullptr)
    {
        UINT nDpi = 0;
        CKVXPDpiMetrics* pMetrics = nullptr;
        m_mapDpiMetrics.GetNextAssoc(pos, nDpi, pMetrics);
        delete pMetrics;
    }
    m_mapDpiMetrics.RemoveAll();

    CKVXPBufferedDC::ReleaseSharedBuffer();
    // Buffered painting is shut down while UxTheme is still loaded.
    if (m_bBufferedPaintInitialized)
    {
        if (m_pfnBufferedPaintUnInit != nullptr)
            m_pfnBufferedPaintUnInit();
        m_bBufferedPaintInitialized = FALSE;
    }
    FreeLibraries();
    m_mapStrings.RemoveAll();
    ReleaseTaskbarList();
    UninitializeCom();
}

// --- The global object -----------------------------------------------------------------------

CKVXPGlobalData* AFXAPI GetGlobalData()
{
    // The object's own construction asks for it (its DPI base reads the options), so the address
    // is known before the constructor returns; the storage is zero-filled until then.
    alignas(CKVXPGlobalData) static unsigned char s_storage[sizeof(CKVXPGlobalData)];
    static CKVXPGlobalData* s_pGlobalData = nullptr;
    static bool s_bConstructing = false;
    CKVXPGlobalData* pStorage = reinterpret_cast<CKVXPGlobalData*>(s_storage);
    if (s_pGlobalData == nullptr && !s_bConstructing)
    {
        s_bConstructing = true;
        s_pGlobalData = new (s_storage) CKVXPGlobalData;
        s_bConstructing = false;
        std::atexit([] { GetGlobalData()->~CKVXPGlobalData(); });
    }
    return s_pGlobalData != nullptr ? s_pGlobalData : pStorage;
}

void AFXAPI CleanUpLibraryGlobals()
{
    GetGlobalData()->CleanUp();
    // Left out until their subsystems exist: the menu-state hash, the toolbars' and custom scroll
    // bars' shared images, the keyboard manager's tables and the Office style module.
    GetCommandManager()->CleanUp();
    // A manager the application created itself stays for the application to delete.
    CKVXPVisualManager::DestroyInstance(TRUE);
}

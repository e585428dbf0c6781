// The library's global data: what every window asks about the system, the system functions newer
// than the oldest supported Windows (bound by name, each with a fixed fallback), the per-DPI
// metrics sets, the stack of windows being painted, the accent colour and app mode, and the
// library-wide options the application sets before it creates its windows.
#pragma once

#include "mfc/mfc.h"

#include <uxtheme.h>
#include <shobjidl.h>

#include "core/DpiMetrics.h"

struct IImageList;

// Registered messages of the global data (each registered once, at static initialisation).
// Sent to the main window when a DPI metrics set computes its scale: wParam 0, lParam double*.
extern const UINT KVXM_ONSETRIBBONIMAGESCALE;
// Sent to the main window after a metrics set rebuilt its fonts: wParam 0, lParam 0.
extern const UINT KVXM_ONGLOBALFONTSCHANGED;
// Sent to the main window on a change of the Windows app mode: wParam the new dark-mode flag.
extern const UINT KVXM_ONWINDOWSAPPMODECHANGED;
// Asks a window for its corner type: wParam the requested type; 0 = no opinion, 1..3 = the type.
extern const UINT KVXM_GETWINDOWCORNERTYPE;
// Asks a window for its rounded-corner border colour: lParam COLORREF* preset to -1.
extern const UINT KVXM_GET_ROUNDED_CORNERS_BORDER_COLOR;
// Asks a parent to paint a child's background: wParam the HDC, lParam the child's HWND.
extern const UINT KVXM_ONERASECHILDCONTROLBACKGROUND;

class CKVXPGlobalData : public CKVXPDpiMetrics
{
public:
    CKVXPGlobalData();
    ~CKVXPGlobalData() override;
    CKVXPGlobalData(const CKVXPGlobalData&) = delete;
    CKVXPGlobalData& operator=(const CKVXPGlobalData&) = delete;

    // Signatures of the functions bound by name.
    typedef HRESULT(WINAPI* PFN_DrawThemeParentBackground)(HWND, HDC, const RECT*);
    typedef HRESULT(WINAPI* PFN_DrawThemeTextEx)(HTHEME, HDC, int, int, LPCWSTR, int, DWORD, LPRECT,
                                                 const DTTOPTS*);
    typedef HRESULT(WINAPI* PFN_DrawThemeIcon)(HTHEME, HDC, int, int, const RECT*, HIMAGELIST, int);
    typedef HPAINTBUFFER(WINAPI* PFN_BeginBufferedPaint)(HDC, const RECT*, BP_BUFFERFORMAT, BP_PAINTPARAMS*,
                                                         HDC*);
    typedef HRESULT(WINAPI* PFN_BufferedPaintSetAlpha)(HPAINTBUFFER, const RECT*, BYTE);
    typedef HRESULT(WINAPI* PFN_EndBufferedPaint)(HPAINTBUFFER, BOOL);
    typedef HRESULT(WINAPI* PFN_BufferedPaintInit)();
    typedef HRESULT(WINAPI* PFN_BufferedPaintUnInit)();
    typedef HRESULT(WINAPI* PFN_SetWindowTheme)(HWND, LPCWSTR, LPCWSTR);
    typedef HRESULT(WINAPI* PFN_GetThemeBitmap)(HTHEME, int, int, int, ULONG, HBITMAP*);

    typedef BOOL(WINAPI* PFN_ChangeWindowMessageFilter)(UINT, DWORD);
    typedef BOOL(WINAPI* PFN_SetLayeredWindowAttributes)(HWND, COLORREF, BYTE, DWORD);
    typedef BOOL(WINAPI* PFN_UpdateLayeredWindow)(HWND, HDC, POINT*, SIZE*, HDC, POINT*, COLORREF,
                                                  BLENDFUNCTION*, DWORD);
    typedef BOOL(WINAPI* PFN_GetComboBoxInfo)(HWND, PCOMBOBOXINFO);
    typedef BOOL(WINAPI* PFN_PrintWindow)(HWND, HDC, UINT);
    typedef UINT(WINAPI* PFN_GetDpiForWindow)(HWND);
    typedef int(WINAPI* PFN_GetSystemMetricsForDpi)(int, UINT);
    typedef BOOL(WINAPI* PFN_AdjustWindowRectExForDpi)(LPRECT, DWORD, BOOL, DWORD, UINT);
    typedef HANDLE(WINAPI* PFN_GetThreadDpiAwarenessContext)();
    typedef BOOL(WINAPI* PFN_AreDpiAwarenessContextsEqual)(HANDLE, HANDLE);
    typedef BOOL(WINAPI* PFN_SetDialogDpiChangeBehavior)(HWND, DWORD, DWORD);
    typedef BOOL(WINAPI* PFN_TrackMouseEvent)(LPTRACKMOUSEEVENT);
    typedef void(WINAPI* PFN_NotifyWinEvent)(DWORD, HWND, LONG, LONG);

    typedef HRESULT(WINAPI* PFN_DwmExtendFrameIntoClientArea)(HWND, const MARGINS*);
    typedef BOOL(WINAPI* PFN_DwmDefWindowProc)(HWND, UINT, WPARAM, LPARAM, LRESULT*);
    typedef HRESULT(WINAPI* PFN_DwmIsCompositionEnabled)(BOOL*);
    typedef HRESULT(WINAPI* PFN_DwmSetIconicThumbnail)(HWND, HBITMAP, DWORD);
    typedef HRESULT(WINAPI* PFN_DwmGetWindowAttribute)(HWND, DWORD, PVOID, DWORD);
    typedef HRESULT(WINAPI* PFN_DwmSetWindowAttribute)(HWND, DWORD, LPCVOID, DWORD);
    typedef HRESULT(WINAPI* PFN_DwmSetIconicLivePreviewBitmap)(HWND, HBITMAP, POINT*, DWORD);
    typedef HRESULT(WINAPI* PFN_DwmInvalidateIconicBitmaps)(HWND);
    typedef HRESULT(WINAPI* PFN_DwmGetColorizationColor)(DWORD*, BOOL*);

    typedef IStream*(WINAPI* PFN_SHCreateMemStream)(const BYTE*, UINT);
    typedef BOOL(WINAPI* PFN_PathMatchSpecA)(LPCSTR, LPCSTR);
    typedef BOOL(WINAPI* PFN_PathMatchSpecW)(LPCWSTR, LPCWSTR);
    typedef BOOL(WINAPI* PFN_PathStripToRootA)(LPSTR);
    typedef BOOL(WINAPI* PFN_PathStripToRootW)(LPWSTR);

    typedef HRESULT(WINAPI* PFN_GetDpiForMonitor)(HMONITOR, int, UINT*, UINT*);

    typedef DWORD(WINAPI* PFN_WNetGetConnectionA)(LPCSTR, LPSTR, LPDWORD);
    typedef DWORD(WINAPI* PFN_WNetGetConnectionW)(LPCWSTR, LPWSTR, LPDWORD);

    // Life cycle and system state.
    void UpdateSysColors();
    // Rebuilds m_brLight for the colour depth in m_nBitsPerPixel (a dither at 8 bits or less).
    void CreateLightBrush();
    void UpdateFonts() override;
    void UpdateMetrics() override;
    COLORREF GetSysColor(int nIndex) const;
    BOOL OnResume();
    void CleanUp();
    UINT GetRebarBandInfoSize();
    CString* LookupString(CString* pOut, LPCWSTR lpszKey) const;
    BOOL EnsureComInitialized();
    void UninitializeCom();

    // DPI.
    // wndTop stands for the window being painted now; the answer is never NULL.
    CKVXPDpiMetrics* GetDpiMetrics(CWnd* pWnd);
    // The set of a DPI: the global object for 0, the system DPI, or a process that is not
    // per-monitor-aware v2.
    CKVXPDpiMetrics* GetDpiMetrics(UINT nDpi);
    CKVXPDpiMetrics* GetDpiMetricsForWindow(HWND hWnd);
    void AddDpiMetrics(UINT nDpi);
    UINT GetDpi(CWnd* pWnd) { return static_cast<UINT>(GetDpiMetrics(pWnd)->m_nDpi); }
    double GetDpiScale(CWnd* pWnd) { return GetDpiMetrics(pWnd)->m_dblScale; }
    UINT GetWindowDpi(HWND hWnd);
    int GetSystemMetricsForDpi(int nIndex, UINT nDpi);
    BOOL AdjustWindowRectExForDpi(RECT* pRect, DWORD dwStyle, BOOL bMenu, DWORD dwExStyle, UINT nDpi);
    BOOL IsPerMonitorDpiAwareV2();
    BOOL SetDpiAwareness();

    // The paint-window stack; the tail is the window painted innermost.
    BOOL PushPaintDC(HWND hWnd);
    BOOL PopPaintDC(HWND hWnd);
    // NULL while no window is being painted.
    HWND GetPaintWindow() const { return m_lstPaintWindows.IsEmpty() ? nullptr : m_lstPaintWindows.GetTail(); }

    // Icons and cursors of the set of the window's DPI.
    HICON GetLinkIcon(int nSize, CWnd* pWnd) { return GetDpiMetrics(pWnd)->GetLinkIcon(nSize); }
    HICON GetUserIcon(BOOL bLarge, CWnd* pWnd) { return GetDpiMetrics(pWnd)->GetUserIcon(bLarge); }
    HICON GetPencilIcon(BOOL bLarge, CWnd* pWnd) { return GetDpiMetrics(pWnd)->GetPencilIcon(bLarge); }
    HICON GetSearchIcon(BOOL bFirst, CWnd* pWnd, BOOL bVariant1)
    {
        return GetDpiMetrics(pWnd)->GetSearchIcon(bFirst, pWnd, bVariant1);
    }
    HCURSOR GetHandCursor();
    void ReleaseIcons(BOOL bKeepSearchIcons);

    // Wrappers of the functions bound by name; each answers its fallback when the function is missing.
    void EnableAccessibility(BOOL bEnable);
    BOOL NotifyWinEvent(DWORD dwEvent, HWND hWnd, LONG idObject, LONG idChild);
    void SetLayeredWindowAttributes(HWND hWnd, COLORREF crKey, BYTE bAlpha, DWORD dwFlags);
    void UpdateLayeredWindow(HWND hWnd, HDC hdcDst, POINT* pptDst, SIZE* psize, HDC hdcSrc, POINT* pptSrc,
                             COLORREF crKey, BLENDFUNCTION* pBlend, DWORD dwFlags);
    BOOL SetWindowTheme(CWnd* pWnd, LPCWSTR pszSubAppName, LPCWSTR pszSubIdList);
    HBITMAP GetThemeBitmap(HTHEME hTheme, int iPart, int iState, int iProp, ULONG dwFlags);
    void ChangeWindowMessageFilter(UINT message, DWORD dwFlag);
    BOOL GetComboBoxInfo(HWND hWnd, COMBOBOXINFO* pInfo);
    BOOL TrackMouseEvent(TRACKMOUSEEVENT* pEvent);
    BOOL PrintWindow(HWND hWnd, HDC hDC, UINT nFlags);
    BOOL SetDialogDpiChangeBehavior(HWND hWnd, DWORD dwMask, DWORD dwValues);
    IStream* CreateMemStream(const BYTE* pData, UINT cb);
    BOOL PathMatchSpec(const CString& strPath, const CString& strSpec);
    // FALSE for a path that does not fit MAX_PATH or uses the "\\?\" prefix; the path is then left alone.
    BOOL PathStripToRoot(CString& strPath);
    DWORD GetNetworkConnection(CString strLocal, CString& strRemote);

    // The buffered-paint group of UxTheme, used by the buffered DC.
    BOOL IsBufferedPaintAvailable() const
    {
        return m_pfnBeginBufferedPaint != nullptr && m_pfnEndBufferedPaint != nullptr;
    }
    // Calls BufferedPaintInit once per process.
    BOOL EnsureBufferedPaintInit();
    HPAINTBUFFER BeginBufferedPaint(HDC hdcTarget, const RECT* prcTarget, BP_BUFFERFORMAT dwFormat,
                                    BP_PAINTPARAMS* pParams, HDC* phdc);
    HRESULT EndBufferedPaint(HPAINTBUFFER hBufferedPaint, BOOL bUpdateTarget);
    HRESULT BufferedPaintSetAlpha(HPAINTBUFFER hBufferedPaint, const RECT* prc, BYTE alpha);

    // Accent colour, app mode, desktop composition and shell services.
    void ReadAppMode();
    COLORREF ReadSystemAccentColor();
    COLORREF GetSystemAccentColor();
    BOOL IsAccentColorOnTitleBars();
    void UpdateAccentInfo();
    void ResetAccentInfo();
    COLORREF GetAccentCaptionTextColor(BOOL bAccent, BOOL bLightBackground, int* pnAlpha, BOOL bInactive);
    COLORREF GetAccentCaptionColor(BOOL bAccent, BOOL bLightBackground);
    void OnSettingChange(LPCWSTR lpszSection, CWnd* pMainWnd);
    BOOL IsDwmCompositionEnabled();
    BOOL DwmExtendFrameIntoClientArea(HWND hWnd, const MARGINS* pMargins, int nBackdrop);
    LRESULT DwmDefWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    BOOL DwmGetWindowAttribute(HWND hWnd, DWORD dwAttribute, void* pvData, DWORD cbData);
    BOOL DwmSetWindowAttribute(HWND hWnd, DWORD dwAttribute, void* pvData, DWORD cbData);
    BOOL DwmSetIconicThumbnail(HWND hWnd, HBITMAP hbmp, DWORD dwFlags);
    BOOL DwmSetIconicLivePreviewBitmap(HWND hWnd, HBITMAP hbmp, POINT* pptClient, DWORD dwFlags);
    BOOL DwmInvalidateIconicBitmaps(HWND hWnd);
    BOOL DwmGetColorizationColor(DWORD* pColor, BOOL* pOpaque);
    BOOL SetNcRenderingPolicy(HWND hWnd, BOOL bEnable);
    int GetWindowCornerType(HWND hWnd);
    BOOL SetWindowCornerType(HWND hWnd, int nType);
    BOOL SetWindowBorderColor(HWND hWnd, COLORREF clr);
    BOOL DrawThemeTextEx(HTHEME hTheme, CDC* pDC, int iPart, int iState, CString strText, CRect rect, UINT dwFlags,
                         int nGlowSize, COLORREF clrText);
    BOOL DrawThemeIcon(HTHEME hTheme, CDC* pDC, HICON hIcon, CRect rect);
    BOOL DrawParentBackground(CWnd* pWnd, CDC* pDC, LPRECT pRect = nullptr);
    ITaskbarList3* GetTaskbarList();
    void ReleaseTaskbarList();
    BOOL RegisterTab(HWND hwndTab, HWND hwndMDI);
    BOOL UnregisterTab(HWND hwndTab);
    BOOL SetTabOrder(HWND hwndTab, HWND hwndInsertBefore);
    BOOL SetTabActive(HWND hwndTab, HWND hwndMDI, DWORD dwReserved);
    BOOL SetThumbnailClip(HWND hWnd, RECT* prcClip);
    BOOL SetTabProperties(HWND hwndTab, STPFLAG stpFlags);
    HIMAGELIST GetShellImageList(CWnd* pWnd, BOOL bLarge);
    void LoadShellImageLists();
    void ReleaseShellImageLists();
    void UpdateAutoHideTaskbarEdges();
    // The edges with an auto-hide taskbar (1 left, 2 right, 4 top, 8 bottom), found once until the metrics change.
    DWORD GetAutoHideTaskbarEdges();
    DWORD GetComCtlVersion();
    CString* RegisterWindowClass(CString* pOut, LPCWSTR lpszPrefix);
    UINT GetThemeMenuCommandId();

    // Operating system (set once by the constructor).
    BOOL m_bChineseSystemLocale = FALSE;
    BOOL m_bIsWinNT4 = FALSE;
    BOOL m_bIsWin9x = FALSE;
    BOOL m_bIsWin2000OrLater = FALSE;
    BOOL m_bIsXPOrLater = FALSE;
    BOOL m_bIsVistaOrLater = FALSE;
    BOOL m_bIsWin7OrLater = FALSE;
    BOOL m_bIsWin8OrLater = FALSE;
    BOOL m_bIsWin10OrLater = FALSE;
    BOOL m_bIsWin11OrLater = FALSE;
    BOOL m_bOsAlphaBlending = FALSE;
    BOOL m_bRemoteSession = FALSE;

    // Screen state.
    int m_nBitsPerPixel = 0;
    BOOL m_bBlackHighContrast = FALSE;
    BOOL m_bWhiteHighContrast = FALSE;
    RECT m_rectWorkArea = {};
    BOOL m_bMenuAnimation = FALSE;
    BOOL m_bMenuFade = FALSE;
    BOOL m_bShowKeyboardCues = FALSE;
    BOOL m_bSysKeyboardCues = FALSE;
    BOOL m_bUpdatingMetrics = FALSE;
    BOOL m_bRightToLeft = FALSE;

    // Base colour of soft shadows, set by the visual managers for their look; -1 gives a neutral grey.
    COLORREF m_clrShadowBase = static_cast<COLORREF>(-1);
    // System colours; the bar colours start as copies and the visual managers overwrite them.
    COLORREF m_clrBtnFace = 0;
    COLORREF m_clrBtnShadow = 0;
    COLORREF m_clrBtnHilite = 0;
    COLORREF m_clrBtnText = 0;
    COLORREF m_clrWindowFrame = 0;
    COLORREF m_clrBtnDkShadow = 0;
    COLORREF m_clrBtnLight = 0;
    COLORREF m_clrGrayedText = 0;
    COLORREF m_clrSoftText = 0;
    COLORREF m_clrHilite = 0;
    COLORREF m_clrTextHilite = 0;
    COLORREF m_clrHotLight = 0;
    COLORREF m_clrHotLightDark = 0;
    COLORREF m_clrBarWindow = 0;
    COLORREF m_clrBarFace = 0;
    COLORREF m_clrBarShadow = 0;
    COLORREF m_clrBarHilite = 0;
    COLORREF m_clrBarDkShadow = 0;
    COLORREF m_clrBarLight = 0;
    COLORREF m_clrBarText = 0;
    COLORREF m_clrWindow = 0;
    COLORREF m_clrWindowText = 0;
    COLORREF m_clrCaptionText = 0;
    COLORREF m_clrMenuText = 0;
    COLORREF m_clrActiveCaption = 0;
    COLORREF m_clrInactiveCaption = 0;
    COLORREF m_clrActiveCaptionGradient = 0;
    COLORREF m_clrInactiveCaptionGradient = 0;
    COLORREF m_clrInactiveCaptionText = 0;
    COLORREF m_clrActiveBorder = 0;
    COLORREF m_clrInactiveBorder = 0;

    // Brushes and pens; the three handles are the system's own.
    HBRUSH m_hbrBtnHilite = nullptr;
    HBRUSH m_hbrBtnShadow = nullptr;
    HBRUSH m_hbrWindow = nullptr;
    CBrush m_brBtnFace;
    CBrush m_brHilite;
    CBrush m_brLight;
    CBrush m_brBtnDkShadow;
    CBrush m_brActiveCaption;
    CBrush m_brInactiveCaption;
    CBrush m_brWindow;
    CBrush m_brBarFace;
    CPen m_penHilite;
    CPen m_penBarFace;
    CPen m_penBarShadow;

    // Late-bound modules and entry points; NULL when the module or export is missing.
    HMODULE m_hThemeLib = nullptr;
    PFN_DrawThemeParentBackground m_pfnDrawThemeParentBackground = nullptr;
    PFN_DrawThemeTextEx m_pfnDrawThemeTextEx = nullptr;
    PFN_DrawThemeIcon m_pfnDrawThemeIcon = nullptr;
    PFN_BeginBufferedPaint m_pfnBeginBufferedPaint = nullptr;
    PFN_BufferedPaintSetAlpha m_pfnBufferedPaintSetAlpha = nullptr;
    PFN_EndBufferedPaint m_pfnEndBufferedPaint = nullptr;
    PFN_BufferedPaintInit m_pfnBufferedPaintInit = nullptr;
    PFN_BufferedPaintUnInit m_pfnBufferedPaintUnInit = nullptr;
    PFN_SetWindowTheme m_pfnSetWindowTheme = nullptr;
    PFN_GetThemeBitmap m_pfnGetThemeBitmap = nullptr;

    HMODULE m_hUser32Lib = nullptr;
    PFN_ChangeWindowMessageFilter m_pfnChangeWindowMessageFilter = nullptr;
    PFN_SetLayeredWindowAttributes m_pfnSetLayeredWindowAttributes = nullptr;
    PFN_UpdateLayeredWindow m_pfnUpdateLayeredWindow = nullptr;
    PFN_GetComboBoxInfo m_pfnGetComboBoxInfo = nullptr;
    PFN_PrintWindow m_pfnPrintWindow = nullptr;
    PFN_GetDpiForWindow m_pfnGetDpiForWindow = nullptr;
    PFN_GetSystemMetricsForDpi m_pfnGetSystemMetricsForDpi = nullptr;
    PFN_AdjustWindowRectExForDpi m_pfnAdjustWindowRectExForDpi = nullptr;
    PFN_GetThreadDpiAwarenessContext m_pfnGetThreadDpiAwarenessContext = nullptr;
    PFN_AreDpiAwarenessContextsEqual m_pfnAreDpiAwarenessContextsEqual = nullptr;
    PFN_SetDialogDpiChangeBehavior m_pfnSetDialogDpiChangeBehavior = nullptr;
    PFN_TrackMouseEvent m_pfnTrackMouseEvent = nullptr;
    PFN_NotifyWinEvent m_pfnNotifyWinEvent = nullptr;

    HMODULE m_hDwmLib = nullptr;
    PFN_DwmExtendFrameIntoClientArea m_pfnDwmExtendFrameIntoClientArea = nullptr;
    PFN_DwmDefWindowProc m_pfnDwmDefWindowProc = nullptr;
    PFN_DwmIsCompositionEnabled m_pfnDwmIsCompositionEnabled = nullptr;
    PFN_DwmSetIconicThumbnail m_pfnDwmSetIconicThumbnail = nullptr;
    PFN_DwmGetWindowAttribute m_pfnDwmGetWindowAttribute = nullptr;
    PFN_DwmSetWindowAttribute m_pfnDwmSetWindowAttribute = nullptr;
    PFN_DwmSetIconicLivePreviewBitmap m_pfnDwmSetIconicLivePreviewBitmap = nullptr;
    PFN_DwmInvalidateIconicBitmaps m_pfnDwmInvalidateIconicBitmaps = nullptr;
    PFN_DwmGetColorizationColor m_pfnDwmGetColorizationColor = nullptr;

    HMODULE m_hShlwapiLib = nullptr;
    PFN_SHCreateMemStream m_pfnSHCreateMemStream = nullptr;
    PFN_PathMatchSpecA m_pfnPathMatchSpecA = nullptr;
    PFN_PathMatchSpecW m_pfnPathMatchSpecW = nullptr;
    PFN_PathStripToRootA m_pfnPathStripToRootA = nullptr;
    PFN_PathStripToRootW m_pfnPathStripToRootW = nullptr;

    HMODULE m_hShcoreLib = nullptr;
    PFN_GetDpiForMonitor m_pfnGetDpiForMonitor = nullptr;

    HMODULE m_hMprLib = nullptr;
    PFN_WNetGetConnectionA m_pfnWNetGetConnectionA = nullptr;
    PFN_WNetGetConnectionW m_pfnWNetGetConnectionW = nullptr;

    // DPI state: sets for DPIs other than the system DPI, owned here.
    CMap<UINT, UINT, CKVXPDpiMetrics*, CKVXPDpiMetrics*> m_mapDpiMetrics;
    // -2 before Windows 10, 0 until first asked, -4 per-monitor-aware v2, -1 otherwise.
    int m_nPerMonitorV2State = -2;

    CList<HWND, HWND> m_lstPaintWindows;

    // Accessibility and support state.
    BOOL m_bEnableAccessibility = FALSE;
    int m_nAccTestingFlags = 0;
    BOOL m_bComInitialized = FALSE;
    BOOL m_bBufferedPaintInitialized = FALSE;
    BOOL m_bInParentBackground = FALSE;
    DWORD m_nComCtlVersion = static_cast<DWORD>(-1);
    CMapStringToString m_mapStrings;

    // Options the application sets before it creates its windows; the library only reads them.
    BOOL m_bStandardMDIClient = FALSE;
    int m_nDockingPercent = 50;
    int m_nMaxToolTipWidth = -1;
    BOOL m_bDisableDwm = FALSE;
    BOOL m_bUseHighColorImages = TRUE;
    BOOL m_bDialogsUseVisualManager = FALSE;
    BOOL m_bControlsUseVisualManager = FALSE;
    BOOL m_bValidateFontHandles = FALSE;
    int m_nPageDefault = 0;
    DWORD m_dwDialogItemMask = 0xF8FF;
    BOOL m_bRibbonToolTips = TRUE;
    BOOL m_bRibbonTrimText = TRUE;
    int m_nRibbonSpacing1 = 2;
    int m_nRibbonSpacing2 = 4;
    int m_nRibbonSpacing3 = 4;
    int m_nRibbonSpacing4 = 2;
    BOOL m_bShadowsAllowed = FALSE;
    int m_nControlDefault = 0;
    DWORD m_dwAppOptions = 0;
    BOOL m_bUseSvgImages = TRUE;
    // Image categories (bits of CKVXPImageStrip's category) whose images follow dark themes besides toolbars.
    int m_nDarkThemeImageCategories = 0;
    DWORD m_dwVistaFeatures = 0;
    BOOL m_bFrameOption = TRUE;
    BOOL m_bDialogOption = FALSE;
    // Themed dialogs keep the system's frame metrics (the sample switches it on at start-up).
    BOOL m_bDialogSystemFrameMetrics = FALSE;
    // Themed dialogs owner-draw their combo and list boxes.
    BOOL m_bDialogOwnerDrawComboAndListBoxes = FALSE;
    BOOL m_bMiniFrameOption = FALSE;
    BOOL m_bBalloonTips = TRUE;
    BOOL m_bEditDefault = FALSE;
    int m_nFlatStyleOption = 2;
    int m_nCornerTypeFrame = 0;
    int m_nCornerTypeDialog = 0;
    int m_nCornerTypePopup = 0;
    int m_nCornerTypeMenu = 0;
    BOOL m_bAccKeyboardShortcuts = FALSE;
    BOOL m_bLoadCursorsForDpi = FALSE;
    BOOL m_bThreadLocaleResources = FALSE;
    BOOL m_bGesturePressAndHold = TRUE;
    BOOL m_bSameMonitorPlacement = TRUE;
    BOOL m_bAttachSplitters = TRUE;
    // While set, windows ignore WM_SYSCOLORCHANGE (a change that concerned only the accent colour).
    BOOL m_bSuppressSysColorChange = FALSE;
    // While set, dialogs leave their owner-drawn non-client area to the system's painting.
    BOOL m_bSuppressOwnerDrawnNcPaint = FALSE;
    BOOL m_bRecalcRibbonPending = FALSE;
    BOOL m_bCheckClassBackground = TRUE;
    BOOL m_bModernImageScaling = FALSE;
    BOOL m_bShellOverlayImages = FALSE;
    BOOL m_bLargeShellIcons48 = FALSE;
    BOOL m_bLargeImagesForRibbon = TRUE;

    // Accent colour and app mode; -1 colours are "not known".
    COLORREF m_clrAccentCaptionText = static_cast<COLORREF>(-1);
    COLORREF m_clrAccentCaption = static_cast<COLORREF>(-1);
    COLORREF m_clrSystemAccent = static_cast<COLORREF>(-1);
    BOOL m_bAccentInfoValid = FALSE;
    BOOL m_bDarkAppMode = FALSE;

    // Taskbar and shell.
    ITaskbarList3* m_pTaskbarList = nullptr;
    // Sorted by icon width, ascending.
    CArray<IImageList*, IImageList*> m_arrShellImageLists;
    // Bits: 8 bottom, 4 top, 1 left, 2 right.
    DWORD m_dwAutoHideTaskbarEdges = 0;
    BOOL m_bAutoHideTaskbarEdgesKnown = FALSE;

private:
    void ReadOsVersion();
    void BindLibraries();
    void BindNotifyWinEvent();
    void FreeLibraries();
    void CreateBrushes();
    // Loads a system module by name: the application object may supply it first.
    static HMODULE LoadSystemModule(LPCWSTR lpszModule);

};

// The process's one global data object.
CKVXPGlobalData* AFXAPI GetGlobalData();

// Either high-contrast scheme, black or white, is on.
inline BOOL IsHighContrast(const CKVXPGlobalData* pData = GetGlobalData())
{
    return pData->m_bBlackHighContrast || pData->m_bWhiteHighContrast;
}

// Releases the library's shared objects at exit (the application object's ExitInstance calls it).
void AFXAPI CleanUpLibraryGlobals();

// Extends the frame through the global data (see CKVXPGlobalData::DwmExtendFrameIntoClientArea).
BOOL AFXAPI ExtendFrameIntoClientArea(HWND hWnd, const MARGINS* pMargins, int nBackdrop);
// The nearest frame above the window, never the window itself; NULL for none. With
// bOnlyThroughChildren a window without WS_CHILD on the way answers NULL.
CWnd* AFXAPI GetTopLevelParentFrame(CWnd* pWnd, BOOL bOnlyThroughChildren = FALSE);
// TRUE for commands that are never counted or customised.
BOOL AFXAPI IsStandardCommand(UINT nCmdID);
void AFXAPI EndAppWaitCursor();

// The theme part of every visual manager: UxTheme bound by name, the theme classes opened for the main
// window and for each further monitor DPI, and the themed drawing operations with their classic fallbacks.
#pragma once
#include "mfc/mfc.h"

#include <uxtheme.h>

class CKVXPControlRenderer;

// One set of theme handles, opened for one DPI.
class CKVXPThemeHandleSet : public CObject
{
public:
    typedef HTHEME(WINAPI* PFN_OpenThemeData)(HWND, LPCWSTR);
    typedef HTHEME(WINAPI* PFN_OpenThemeDataForDpi)(HWND, LPCWSTR, UINT);
    typedef HRESULT(WINAPI* PFN_CloseThemeData)(HTHEME);

    // Without a module every entry point stays NULL and nothing is opened.
    CKVXPThemeHandleSet(HMODULE hThemeDLL, UINT nDpi);
    ~CKVXPThemeHandleSet() override;
    CKVXPThemeHandleSet(const CKVXPThemeHandleSet&) = delete;
    CKVXPThemeHandleSet& operator=(const CKVXPThemeHandleSet&) = delete;

    // nDpi 0 opens through OpenThemeData, any other DPI only through OpenThemeDataForDpi.
    void OpenThemeClasses(UINT nDpi);
    HTHEME OpenThemeClass(LPCWSTR lpszClassList, UINT nDpi);
    void CloseThemeHandle(HTHEME& hTheme);
    void CloseThemeClasses();

    // NULL for every class the current theme lacks.
    HTHEME m_hThemeWindow = nullptr;
    HTHEME m_hThemeToolBar = nullptr;
    HTHEME m_hThemeRebar = nullptr;
    HTHEME m_hThemeButton = nullptr;
    HTHEME m_hThemeStatusBar = nullptr;
    HTHEME m_hThemeComboBox = nullptr;
    HTHEME m_hThemeEdit = nullptr;
    HTHEME m_hThemeListBox = nullptr;
    HTHEME m_hThemeProgress = nullptr;
    HTHEME m_hThemeHeader = nullptr;
    HTHEME m_hThemeScrollBar = nullptr;
    HTHEME m_hThemeExplorerBar = nullptr;
    HTHEME m_hThemeTree = nullptr;
    HTHEME m_hThemeStartPanel = nullptr;
    HTHEME m_hThemeTaskBand = nullptr;
    HTHEME m_hThemeTaskBar = nullptr;
    HTHEME m_hThemeTaskDialog = nullptr;
    HTHEME m_hThemeTextStyle = nullptr;
    HTHEME m_hThemeSpin = nullptr;
    HTHEME m_hThemeTab = nullptr;
    HTHEME m_hThemeToolTip = nullptr;
    HTHEME m_hThemeTrack = nullptr;
    HTHEME m_hThemeMenu = nullptr;
    HTHEME m_hThemeNavigation = nullptr;

    // Owned by the helper, never by a per-DPI set.
    HMODULE m_hThemeDLL;
    PFN_OpenThemeData m_pfnOpenThemeData = nullptr;
    // Resolved for per-DPI sets only.
    PFN_OpenThemeDataForDpi m_pfnOpenThemeDataForDpi = nullptr;
    PFN_CloseThemeData m_pfnCloseThemeData = nullptr;
    UINT m_nDpi;
};

class CKVXPWinThemeHelper : public CKVXPThemeHandleSet
{
public:
    typedef HRESULT(WINAPI* PFN_DrawThemeBackground)(HTHEME, HDC, int, int, const RECT*, const RECT*);
    typedef HRESULT(WINAPI* PFN_GetThemeColor)(HTHEME, int, int, int, COLORREF*);
    typedef COLORREF(WINAPI* PFN_GetThemeSysColor)(HTHEME, int);
    typedef HRESULT(WINAPI* PFN_GetCurrentThemeName)(LPWSTR, int, LPWSTR, int, LPWSTR, int);
    typedef HTHEME(WINAPI* PFN_GetWindowTheme)(HWND);
    typedef HRESULT(WINAPI* PFN_GetThemePartSize)(HTHEME, HDC, int, int, const RECT*, THEMESIZE, SIZE*);
    typedef HRESULT(WINAPI* PFN_GetThemeBackgroundRegion)(HTHEME, HDC, int, int, const RECT*, HRGN*);

    CKVXPWinThemeHelper();
    ~CKVXPWinThemeHelper() override;

    // The themed operations answer FALSE when they drew nothing; the caller then draws the classic look.
    virtual BOOL DrawThemedButtonFace(CDC* pDC, CRect rect, BOOL bPressed, BOOL bHighlighted, BOOL bChecked,
                                      BOOL bEnabled);
    // pButton may be NULL (a normal face); its state comes from the button window itself.
    virtual BOOL DrawThemedPushButton(CDC* pDC, CRect rect, UINT nReserved, CWnd* pButton);
    virtual BOOL DrawThemedProgressIndicator(CDC* pDC, CWnd* pOwner, CRect rect, int nTotal, int nCurrent,
                                             COLORREF clrBar, COLORREF clrBarDest, COLORREF clrText,
                                             BOOL bShowPercent);
    virtual BOOL DrawThemedComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bPressed, BOOL bHighlighted);
    virtual BOOL DrawThemedComboBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bPressed, BOOL bHighlighted);
    virtual BOOL FillRebarPane(CDC* pDC, CWnd* pBar, CRect rect);
    // nCheck: 0 unchecked, 1 checked, 2 mixed; other values are clamped.
    virtual BOOL DrawCheckBox(CDC* pDC, CRect rect, BOOL bHighlighted, int nCheck, BOOL bEnabled, BOOL bPressed);
    virtual BOOL DrawRadioButton(CDC* pDC, CRect rect, BOOL bHighlighted, BOOL bChecked, BOOL bEnabled,
                                 BOOL bPressed);
    virtual BOOL DrawProgressBar(CDC* pDC, CRect rectBar, CRect rectFilled, BOOL bInfinite, BOOL bVertical,
                                 int nPos, int nLower, int nUpper);
    // -1 unknown, 0 none, 1 blue, 2 olive green, 3 silver.
    virtual int GetStandardWindowsTheme();

    // Corner sizes other than (0, 0) give a rounded rectangle.
    void FillAndFrameRect(CDC* pDC, CRect rect, COLORREF clrBorder, COLORREF clrFill, CWnd* pWnd,
                          CSize sizeCorners = CSize(0, 0));
    // 1, or 2 from a scale of 1.5 up.
    static int AFXAPI GetScaledBorderWidth(CWnd* pWnd);
    virtual int GetDropDownArrowImageId(BOOL bFlag) { return bFlag ? 13 : 0; }
    void RedrawMDIChildFrames(CMDIFrameWnd* pFrame);

    void ReopenThemes();
    // The helper itself for DPI 0, its own DPI or a set whose WINDOW class did not open.
    CKVXPThemeHandleSet* GetThemeHandlesForDpi(UINT nDpi);
    // NULL means the main window.
    CKVXPThemeHandleSet* GetThemeHandles(const CWnd* pWnd);

    BOOL IsClassicMode() const;

    PFN_DrawThemeBackground m_pfnDrawThemeBackground = nullptr;
    PFN_GetThemeColor m_pfnGetThemeColor = nullptr;
    PFN_GetThemeSysColor m_pfnGetThemeSysColor = nullptr;
    PFN_GetCurrentThemeName m_pfnGetCurrentThemeName = nullptr;
    PFN_GetWindowTheme m_pfnGetWindowTheme = nullptr;
    PFN_GetThemePartSize m_pfnGetThemePartSize = nullptr;
    PFN_GetThemeBackgroundRegion m_pfnGetThemeBackgroundRegion = nullptr;

    CKVXPControlRenderer* m_pButtonFaceRenderer = nullptr;
    BOOL m_bOwnCheckDrawing = FALSE;
    double m_dblScale = 1.0;
    CMap<UINT, UINT, CKVXPThemeHandleSet*, CKVXPThemeHandleSet*> m_mapDpiSets;
    // 2 and 3 are used unchanged, any other value means 1.
    int m_nProgressFillState = 1;

    // On: the whole MDI client is invalidated; off: each restored child frame is redrawn.
    static BOOL s_bRedrawMDIClient;

private:
    void DeleteDpiSets();
    // FALSE without the WINDOW class, the caption button bitmap or an image cut from it.
    BOOL CreateButtonFaceRenderer();
    // A square of the smaller side, centred; the check box and radio button of the own drawing.
    static CRect AFXAPI MakeSquare(const CRect& rect);
};

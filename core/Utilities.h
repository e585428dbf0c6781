// The library's global utilities: DPI arithmetic, fonts, text metrics and cursors for a window.
// Operations on text, paths, windows, icons, monitors, input and frames join this class as well.
#pragma once

#include "mfc/mfc.h"

class CKVXPDpiMetrics;

// Window arguments may be NULL. &CWnd::wndTop stands for the window being painted now (the top of the
// global data's paint-window stack) wherever an operation says so.
class CKVXPUtilities
{
public:
    CKVXPUtilities();
    virtual ~CKVXPUtilities() = default;
    CKVXPUtilities(const CKVXPUtilities&) = delete;
    CKVXPUtilities& operator=(const CKVXPUtilities&) = delete;

    // The selection of the classic frame metrics; fixed on.
    static BOOL IsClassicFrameMetrics() { return TRUE; }

    // --- DPI values and system metrics ---
    double GetDpiScale(CWnd* pWnd);
    UINT GetWindowDpi(CWnd* pWnd);
    UINT GetSystemDpi();
    int GetSystemMetricsForDpi(int nIndex, UINT nDpi);
    // A NULL window means the window being painted now.
    int GetSystemMetricsForWnd(CWnd* pWnd, int nIndex);
    CKVXPDpiMetrics* GetDpiMetrics(CWnd* pWnd);
    int PointsToPixels(int nPoints, CWnd* pWnd);
    int PixelsToPoints(int nPixels, CWnd* pWnd);

    // --- Scaling by the window's scale factor; the input is returned untouched at 1.0 ---
    int ScaleByDpi(int nValue, CWnd* pWnd = nullptr);
    CPoint* ScalePointByDpi(CPoint* pOut, int x, int y, CWnd* pWnd = nullptr);
    // With bKeepCentre the centre stays and the scaled size is always even.
    CRect* ScaleRectByDpiEx(CRect* pOut, int left, int top, int right, int bottom, CWnd* pWnd, BOOL bKeepCentre);
    double ScaleDoubleByDpi(double dValue, CWnd* pWnd = nullptr);
    float ScaleFloatByDpi(float fValue, CWnd* pWnd = nullptr);

    // --- Scaling by the ratio of two DPIs; unchanged when either is 0 or both are equal ---
    static int MulDivRounded(int nValue, UINT nFrom, UINT nTo);
    static CSize* ScaleSizeByRatio(CSize* pOut, int cx, int cy, UINT nFrom, UINT nTo);
    static double ScaleDoubleByRatio(double dValue, UINT nFrom, UINT nTo);

    // --- Fonts of a window, owned by the library (never deleted by the caller) ---
    // With bWindowFont the dialog the window lives in may supply its own font of the kind.
    CFont* GetRegularFont(CWnd* pWnd, BOOL bWindowFont = FALSE) { return GetFontOfKind(pWnd, 0, bWindowFont); }
    CFont* GetBoldFont(CWnd* pWnd, BOOL bWindowFont = FALSE) { return GetFontOfKind(pWnd, 1, bWindowFont); }
    CFont* GetUnderlineFont(CWnd* pWnd, BOOL bWindowFont = FALSE) { return GetFontOfKind(pWnd, 2, bWindowFont); }
    CFont* GetSmallFont(CWnd* pWnd, BOOL bWindowFont = FALSE) { return GetFontOfKind(pWnd, 3, bWindowFont); }
    CFont* GetLargeFont(CWnd* pWnd, BOOL bWindowFont = FALSE) { return GetFontOfKind(pWnd, 4, bWindowFont); }
    CFont* GetLightFont(CWnd* pWnd, BOOL bWindowFont = FALSE) { return GetFontOfKind(pWnd, 5, bWindowFont); }
    CFont* GetCaptionFont(CWnd* pWnd, BOOL bWindowFont = FALSE) { return GetFontOfKind(pWnd, 6, bWindowFont); }
    CFont* GetDialogFont(CWnd* pWnd, BOOL bWindowFont = FALSE) { return GetFontOfKind(pWnd, 7, bWindowFont); }
    CFont* GetDialogUnderlineFont(CWnd* pWnd, BOOL bWindowFont = FALSE)
    {
        return GetFontOfKind(pWnd, 8, bWindowFont);
    }
    CFont* GetDialogBoldFont(CWnd* pWnd, BOOL bWindowFont = FALSE) { return GetFontOfKind(pWnd, 9, bWindowFont); }
    CFont* GetStatusFont(CWnd* pWnd);
    CFont* GetVerticalFont(CWnd* pWnd);
    CFont* GetVerticalFontBottomToTop(CWnd* pWnd);
    CFont* GetMarlettFont(CWnd* pWnd);
    CFont* GetMediumFont(CWnd* pWnd);
    CFont* GetMediumBoldFont(CWnd* pWnd);
    // The metrics font of a kind (0 regular .. 9 dialog bold); NULL above 9.
    static CFont* GetMetricsFontOfKind(CKVXPDpiMetrics* pMetrics, UINT nKind);
    // The font of a kind that the dialog around the window supplies; NULL when there is none.
    CFont* GetWindowFontOfKind(CWnd* pWnd, UINT nKind);
    // The font a library control should use.
    CFont* GetCtrlFont(CWnd* pWnd, BOOL bRegular);
    // Only while the global data's font-validation flag is raised: the font of the dialog-like parent
    // (or grandparent) of the window; TRUE when it differs from *phFont.
    BOOL GetDialogFontOfParent(HWND hWnd, HFONT* phFont, BOOL bGrandParent);
    // FALSE, clearing the handle, when *phFont is neither NULL nor a font.
    static BOOL ValidateFontHandle(HFONT* phFont);
    // The icon-glyph font name that the running Windows version has.
    CString* GetGlyphFontName(CString* pOut, const CString& strFace);

    // --- Text and image metrics of the window's DPI ---
    int GetTextHeight(CWnd* pWnd, BOOL bHorz = TRUE);
    int GetTextMargin(CWnd* pWnd, BOOL bHorz = TRUE);
    int GetTextWidth(CWnd* pWnd, BOOL bHorz = TRUE);
    int GetLargeTextHeight(CWnd* pWnd, BOOL bWindowFont = FALSE);
    int GetCaptionHeight(CWnd* pWnd, BOOL bWindowFont = FALSE);
    CSize GetDefaultImageSize(CWnd* pWnd);
    CSize GetLargeImageSize(CWnd* pWnd);

    // --- Cursors and standard icons, kept by the window's DPI metrics (never destroyed by the caller) ---
    HCURSOR GetSplitterCursor(BOOL bHorz, CWnd* pWnd);
    HCURSOR GetMoveCursor(CWnd* pWnd);
    HCURSOR GetMDITabDragCursor(CWnd* pWnd);
    HCURSOR GetMDITabDragOutCursor(CWnd* pWnd);
    HCURSOR GetCalendarCursor(CWnd* pWnd);
    HCURSOR GetZoomCursor(CWnd* pWnd);
    // A cursor of the library's resources at the cursor size of the window's DPI; the caller owns it.
    HCURSOR LoadCursorForDpi(UINT nResId, CWnd* pWnd);
    HICON GetStandardIcon(CWnd* pWnd, UINT nIconId, BOOL bLarge);

    // --- The window being painted now ---
    HWND GetPaintingWndHandle();
    CWnd* GetPaintingWnd() { return CWnd::FromHandle(GetPaintingWndHandle()); }

    BOOL m_bDialogApp = FALSE;
    BOOL m_bMiniFrameDragging = FALSE;
    BOOL m_bMiniFrameOwnerByHandle = FALSE;
    BOOL m_bHandleMnemonics = TRUE;
    BOOL m_bFrameMaximizedOnRedraw = FALSE;
    // The shared null date the date and time controls compare with.
    COleDateTime m_dtNull;

protected:
    // &CWnd::wndTop becomes the window being painted now (NULL while nothing is painted).
    CWnd* ResolvePaintingWnd(CWnd* pWnd);
    CFont* GetFontOfKind(CWnd* pWnd, UINT nKind, BOOL bWindowFont);
    // The text height of a dialog font of the kind plus its margin; 0 when the dialog has none.
    int GetWindowFontTextHeight(CWnd* pWnd, UINT nKind);
    // A cursor of the framework's resources, searched in every resource module; the caller owns it.
    HCURSOR LoadFrameworkCursor(UINT nResId);
};

// The process's one utilities object.
CKVXPUtilities* AFXAPI GetUtilities();

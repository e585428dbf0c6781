// The library's global utilities: DPI arithmetic, fonts, text metrics and cursors for a window.
// Operations on text, paths, windows, icons, monitors, input and frames join this class as well.
#pragma once

#include "mfc/mfc.h"

class CKVXPBaseControlBar;
class CKVXPDpiMetrics;
class CKVXPFrameHelper;
class CKVXPRect;
class CKVXPSize;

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

    // --- Text, paths, colour text and values (UtilitiesText.cpp) ---
    // Labels: "&" marks the mnemonic, "&&" is a literal ampersand. Unchanged while m_bHandleMnemonics is off.
    void RemoveMnemonic(CString& str, BOOL bToDisplay);
    // The upper-cased mnemonic character of a label; 0 when it has none.
    WCHAR GetMnemonicChar(CString strLabel);
    // The tooltip part (after the first newline) of a command's string resource.
    CString* GetCommandTooltipText(CString* pOut, UINT nID);

    // Copies at most nDestSize - 1 characters and always terminates a buffer of at least one character.
    static void CopyString(LPWSTR pDest, int nDestSize, LPCWSTR pSrc);
    // The number of characters copied, cut to fit the buffer with its terminator.
    static int CopyToBuffer(const CString& str, LPWSTR pBuffer, int nBufferSize);
    // nCase > 0 upper-cases the items, < 0 lower-cases them; the result is the number of items.
    static int SplitString(CString str, CStringArray& arr, CString strDelimiters, int nCase = 0,
                           BOOL bKeepEmpty = FALSE);
    static int SplitStringToList(CString str, CString strDelimiters, CStringList& list, int nCase = 0,
                                 BOOL bKeepEmpty = FALSE);
    // Adds a value to a separated list, quoting it when it is empty or holds the separator or the quote.
    static void AppendCsvValue(CString& strList, CString strValue, BOOL bInsertFirst = FALSE,
                               WCHAR chSeparator = L',', WCHAR chQuote = L'"');
    // The token at nIndex, which moves past the delimiter that ends it. A quoted token loses its quotes and
    // its doubled quotes become single, so a value added by AppendCsvValue reads back unchanged.
    static CString* ExtractCsvToken(CString* pOut, const CString& str, LPCWSTR lpszDelimiters, int& nIndex,
                                    WCHAR chQuote = L'"');
    // Decimal text with an optional exponent and type suffix (s, l, b, f); *pvt receives the VARTYPE it
    // reads as, VT_ERROR for malformed text, 0 for empty text (which returns dDefault).
    static double ParseNumber(CString strText, VARTYPE* pvt = nullptr, double dDefault = 0.0,
                              CString strDecimalSeparators = L".");
    // The decimal separator of the C library's locale.
    static WCHAR GetDecimalSeparator();
    // A string resource of one language (0: the thread's language when the global data asks for it,
    // else neutral), falling back to the neutral language; the number of characters copied.
    static int LoadStringInLanguage(HINSTANCE hInstance, UINT nID, LPWSTR pBuffer, int nBufferMax, LANGID wLang);
    // DrawText that paints characters nStart .. nStart + nLength - 1 in other colours (-1: unchanged).
    int DrawTextWithHighlight(CDC* pDC, const CString& str, CRect rect, UINT nFormat, int nStart, int nLength,
                              COLORREF clrHighlightBack, COLORREF clrHighlightText);

    // Paths and file names.
    static BOOL AppendBackslash(CString& strPath, BOOL bAcceptSlash = FALSE);
    static void SplitPath(LPCWSTR lpszPath, LPWSTR drive, LPWSTR dir, LPWSTR fname, LPWSTR ext);
    static void MakePath(LPWSTR lpszResult, LPCWSTR drive, LPCWSTR dir, LPCWSTR fname, LPCWSTR ext);
    // The extension with its dot.
    static void GetFileExtension(const CString& strPath, CString& strExt);
    // TRUE when surrounding quotes were removed or environment variables expanded.
    static BOOL UnquoteAndExpandPath(CString& strPath);
    // Replaces the UNC root of a path by the mapped network drive that connects to it.
    static BOOL MapUncPathToDrive(CString& strPath);
    // Adds the template's filter to a file dialog's filter text; ofn.nMaxCustFilter counts the filters.
    static void AppendFilterSuffix(CString& strFilter, OPENFILENAME& ofn, CDocTemplate* pTemplate,
                                   CString* pstrDefaultExt);
    static void AppendAllFilesFilter(CString& strFilter);
    static void GetURLPrefixes(CStringList& list);
    static BOOL IsURL(CString str);

    // Colours as text.
    // "rrggbb".
    static CString* ColorToHexText(CString* pOut, COLORREF clr, BOOL bUpper = FALSE);
    // "rrggbb" (or "rgb" with bValidate); with bValidate malformed text gives clrDefault.
    static COLORREF ParseColorText(CString strText, BOOL bValidate = TRUE, COLORREF clrDefault = 0);
    // The display name of a colour; the main window may rename it through "KVXM_GETCOLORTOOLTIP".
    static CString* GetColorName(CString* pOut, COLORREF clr);

    // VARIANT values.
    static BOOL CurrencyToText(CString& str, const CY& cy);
    static BOOL TextToCurrency(CY& cy, LPCWSTR lpsz);
    static BOOL DecimalToText(CString& str, const DECIMAL& dec);
    static BOOL TextToDecimal(DECIMAL& dec, LPCWSTR lpsz);
    // lpszFormat: the scan format of VT_R4 and VT_R8 (used only when it holds exactly one floating
    // conversion of the value's width) or the true text of VT_BOOL. Throws COleException when a copy fails.
    static VARIANT* TextToVariant(VARIANT* pOut, CString strText, VARTYPE vt, LPCWSTR lpszFormat = nullptr);
    static VARIANT* VariantFromValue(VARIANT* pOut, DWORD dwValue, VARTYPE vt);
    // Both with a decimal point whatever the locale; the text has six decimals, as "%f" in the C locale.
    static BOOL TextToDouble(const CString& str, double& d);
    static CString DoubleToText(double d);

    // Calendar; the first day of the week is 0 (Sunday) .. 6.
    static BOOL IsLeapYear(int nYear);
    static int GetDaysInMonth(int nMonth, int nYear);
    static COleDateTime* GetFirstDayOfWeek(COleDateTime* pOut, const COleDateTime& date, int nFirstDay);
    // nRule: 0 the week of 1 January is week 1, 1 the first full week, 2 the first week of four days or more.
    static int GetWeekNumber(const COleDateTime& date, int nFirstDay, int nRule);

    // Run-time classes by exact name; NULL when none.
    static CRuntimeClass* FindRuntimeClass(LPCSTR lpszClassName);
    static CRuntimeClass* FindRuntimeClassW(LPCWSTR lpszClassName);

    // --- Windows, icons, monitors and input (UtilitiesWindows.cpp) ---
    // Class names compare without case; the second name is optional.
    BOOL IsWindowClass(CWnd* pWnd, LPCWSTR lpszClass1, LPCWSTR lpszClass2 = nullptr);
    BOOL IsWindowRTL(CWnd* pWnd);
    // 1 static edge, 2 client edge or border, 0 none.
    int GetWindowBorderKind(CWnd* pWnd);
    BOOL IsFocusRectVisible(CWnd* pWnd);
    // The window rectangle at (0, 0); with a DC, its client area is clipped out of the DC.
    CRect* GetNonClientRect(CRect* pOut, CWnd* pWnd, CDC* pDC);
    // With bChildren every descendant is redrawn too and the result is FALSE.
    BOOL RedrawWindowTree(CWnd* pWnd, UINT nFlags, BOOL bChildren);
    BOOL DrawParentBackground(CWnd* pWnd, CDC* pDC, const CRect* pClip = nullptr);
    void NotifyReleasedCapture(CWnd* pWnd);
    // Black or white class brush following the darkness of the bar face; TRUE when changed.
    BOOL UpdateClassBackground(CWnd* pWnd);
    // Sets or clears CS_DROPSHADOW and makes a visible window show the change.
    void EnableWindowShadow(CWnd* pWnd, BOOL bEnable);
    // Disabling keeps pWndKeep enabled; FALSE when the popup belongs to a dialog or there is no main window.
    BOOL EnableMainWindow(CWnd* pPopup, BOOL bEnable, CWnd* pWndKeep);
    // Replaces a combo box's items by the parts of a string resource, keeping the selection index.
    BOOL FillComboFromResource(CWnd* pCombo, UINT nStringID, LPCWSTR lpszSeparator);
    // A string id of 0 means the control id.
    BOOL FillDlgComboFromResource(CWnd* pDlg, int nIDCombo, LPCWSTR lpszSeparator, UINT nStringID = 0);
    // File-system completion for an edit; nMode 2 takes the global data's default.
    BOOL SetAutoComplete(HWND hEdit, BOOL bFoldersOnly, LPCWSTR lpszFolder, int nMode, LPCWSTR lpszExtensions);
    // The application object may supply the module first.
    HMODULE LoadLibrary(LPCWSTR lpszFile);
    // A 32-bit picture of the window with its frame; a NULL window means the main window.
    BOOL CaptureWindowBitmap(CBitmap& bmp, CWnd* pWnd);

    // *pbDestroy tells whether the caller must destroy the icon.
    HICON GetWindowIcon(CWnd* pWnd, BOOL* pbDestroy, BOOL bNoDefault);
    CSize* GetIconSize(CSize* pOut, HICON hIcon);
    // New icons the caller destroys, or NULL: a grey copy, and one with the lightness inverted for dark
    // backgrounds.
    HICON CreateGrayIcon(HICON hIcon);
    HICON CreateInvertedIcon(HICON hIcon);
    // DI_NORMAL, plus DI_NOMIRROR for a right-to-left window (a NULL window means the main window).
    UINT GetDrawIconFlags(CWnd* pWnd);
    // nIndex when the list can make an icon of the image, else 0.
    int IsImageListIconValid(HIMAGELIST hImageList, int nIndex);
    // Alignment codes: horizontal 2 right, 6 centre, else left; vertical 8 bottom, 6 centre, else top.
    CRect* DrawIconAligned(CRect* pOut, CDC* pDC, HICON hIcon, const CRect& rect, int nHorzAlign, int nVertAlign,
                           CWnd* pWnd, BOOL bDisabled);
    // Draws the normal or disabled search icon that the window's DPI metrics keep; FALSE when there is none.
    BOOL DrawSearchIcon(CDC* pDC, CRect rect, BOOL bNormal, CWnd* pWnd, BOOL bFit, BOOL bAccent);

    CRect* AlignRectInRect(CRect* pOut, const CRect& rect, const CSize& size, int nHorzAlign, int nVertAlign,
                           BOOL bRoundUp);
    // The graphics value types are named with their class key: this header does not include graphics/.
    CKVXPRect* AlignDoubleRectInRect(CKVXPRect* pOut, const CKVXPRect& rect,
                                           const CKVXPSize& size, int nHorzAlign, int nVertAlign);
    // The rectangle dRatio of the way from one rectangle to the other, size and centre interpolated.
    CRect* InterpolateRect(CRect* pOut, const CRect& rectFrom, const CRect& rectTo, double dRatio);
    // The filled part of a progress bar, or with nMarquee the moving block.
    CRect* CalcProgressRect(CRect* pOut, const CRect& rect, int nMin, int nMax, int nPos, BOOL bVertical,
                            int nMarquee);

    // Monitor areas (the work area with bWorkArea) nearest a window, point or rectangle.
    CRect* GetWindowMonitorRect(CRect* pOut, CWnd* pWnd, BOOL bWorkArea);
    CRect* GetMonitorRect(CRect* pOut, CPoint pt, BOOL bWorkArea);
    CRect* GetRectMonitorRect(CRect* pOut, const CRect& rect, BOOL bWorkArea);
    // Between screen coordinates and those relative to the primary work area.
    void ConvertWorkspaceRect(CRect& rect, BOOL bToWorkspace);

    // Mouse-leave tracking, emulated with a timer where the system's cannot be used.
    BOOL TrackMouse(CWnd* pWnd, DWORD dwFlags, DWORD dwHoverTime = HOVER_DEFAULT, BOOL bUseSystem = TRUE);
    // Hands a wheel message to the window under the cursor; TRUE when it was taken care of.
    BOOL ForwardMouseWheel(WPARAM wParam, LPARAM lParam);
    int GetWheelScrollLines(BOOL bLines, int nDefault);
    // Small deltas count as a whole notch; with bNotches the result is in notches.
    static int NormalizeWheelDelta(int nDelta, BOOL bNotches);
    static float NormalizeWheelDeltaFloat(float fDelta, BOOL bNotches);
    static double NormalizeWheelDeltaDouble(double dDelta, BOOL bNotches);
    BOOL IsPrimaryMouseButtonDown();
    BOOL IsDragThresholdExceeded(const CPoint& pt1, const CPoint& pt2);
    // Clipboard, undo and navigation keys for an edit hosted in a bar; TRUE when the key was handled.
    BOOL ProcessEditShortcut(CWnd* pEdit, UINT nChar, BOOL bAllowChange, BOOL* pbChanged = nullptr);


    // --- Frames, system menus and docking tests (UtilitiesFrames.cpp) ---
    // The CKVXPFrameHelper a frame embeds (a mini frame: that of its dock site); NULL for anything else.
    // Asked for the thread's main window that is a dialog or property sheet, it sets m_bDialogApp.
    CKVXPFrameHelper* GetFrameHelper(CWnd* pFrame);
    // Relays the frame out by resizing it one pixel and back; only with bForce for now.
    void RedrawFrame(CKVXPFrameHelper* pFrameHelper, BOOL bForce = FALSE, BOOL bEvenHidden = FALSE,
                     BOOL bFrameChanged = FALSE);
    // Moves (never sizes) the rectangle so that at least pMargins of it stays inside the work area.
    void FitRectToWorkArea(CRect& rect, const CRect* pMargins = nullptr);
    CSize* GetWindowFrameSize(CSize* pOut, CWnd* pWnd);
    // Makes the system compute the window's non-client area again: one pixel wider and back.
    void ResizeByOnePixel(HWND hWnd);
    // Sets or clears CS_DROPSHADOW of the window's class.
    void SetClassDropShadow(HWND hWnd, BOOL bOn);
    CSize* GetFrameSizeForStyle(CSize* pOut, DWORD dwStyle, UINT nDpi);
    // nSysCmd: SC_MINIMIZE, SC_MAXIMIZE, anything else means the close button.
    CSize* GetCaptionButtonSize(CSize* pOut, CWnd* pWnd, UINT nSysCmd);
    BOOL IsMultiFrameApp();
    BOOL GetFrameViewBorderState(CWnd* pWnd, BOOL* pbActive = nullptr);
    void RemoveSizingFromSystemMenu(CWnd* pWnd);
    // The system menu of pCaption's parent frame, adjusted to the frame's state; FALSE without one.
    BOOL ShowSystemMenu(CWnd* pCaption, int x, int y, BOOL bLibraryMenu = TRUE);

    // --- Docking hit tests; alignments are the CBRS_ALIGN_ bits ---
    BOOL CheckDockAlignment(CPoint pt, CKVXPBaseControlBar* pBar, int nSensitivity,
                            CKVXPFrameHelper* pFrameHelper, BOOL bOuterEdge, DWORD& dwAlignment,
                            DWORD dwEnabledAlignment = CBRS_ALIGN_ANY, const CRect* pRect = nullptr);
    // 90: (l, t, r, b) -> (b, l, t, r); 180: top and bottom exchanged; -90 or 270: (t, r, b, l).
    static CRect& RotateRectSides(CRect& rect, int nAngle);
    // Moves the bars (CWnd objects) under the new parent, parked just above and left of its client area.
    void ReparentBars(CObList& bars, CWnd* pNewParent, BOOL bVisibleOnly);

    BOOL m_bDialogApp = FALSE;
    BOOL m_bMiniFrameDragging = FALSE;
    BOOL m_bMiniFrameOwnerByHandle = FALSE;
    BOOL m_bHandleMnemonics = TRUE;
    BOOL m_bFrameMaximizedOnRedraw = FALSE;
    // The shared null date the date and time controls compare with.
    COleDateTime m_dtNull;
    const COleDateTime& GetNullDate() const { return m_dtNull; }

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

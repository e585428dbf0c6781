// The library's month calendar: one or more consecutive months as grids of days under a title, with optional week
// numbers and a Today button; one date or, with multiple selection, any set of dates can be selected. It serves as
// a plain child control, inside the calendar bar of a popup menu, and as a drop-down popup window.
#pragma once
#include "mfc/mfc.h"

#include <map>
#include <set>

#include "controls/Button.h"
#include "core/Wnd.h"
#include "themes/VisualManager.h"
#include "toolbars/controls/ControlCreator.h"

class CKVXPDateTimeCtrl;
class CKVXPShadowWnd;

// Sent to the owner (else the parent) with wParam the control id and lParam the window.
extern const UINT KVXM_CALENDAR_ON_SELCHANGED;
extern const UINT KVXM_CALENDAR_ON_MONTHCHANGED;

class CKVXPCalendar : public CKVXPWnd, public CKVXPControlCreator
{
    DECLARE_DYNCREATE(CKVXPCalendar)
public:
    CKVXPCalendar();
    ~CKVXPCalendar() override;

    static constexpr UINT kTodayButtonId = 101;

    // Virtual operations, in slot order.
    virtual BOOL IsDateMarked(const COleDateTime& date) const;
    virtual BOOL IsDayMarked(int nYear, int nMonth, int nDay) const;
    // -1 when the date has no colour of its own.
    virtual COLORREF GetDateColor(const COleDateTime& date) const;
    virtual CString GetDayName(int nColumn) const;
    virtual void OnDraw(CDC* pDC);
    virtual void PassDateToOwner(const COleDateTime& date);
    virtual void OnTodayButton();
    // WS_POPUP creates a top-level drop-down that deletes itself when its window is gone.
    virtual BOOL Create(DWORD dwStyle, const CRect& rect, CWnd* pParentWnd, UINT nID);
    virtual void DrawMonth(CDC* pDC, CRect rect, int nMonthIndex);
    virtual void OnSelectionChanged();

    CWnd* CreateControl(CWnd* pParent, UINT nID, DWORD dwStyle, const CRect& rect, CPalette* pPalette) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    HRESULT AccGetName(VARIANT varChild, BSTR* pszName) override;
    HRESULT AccGetValue(VARIANT varChild, BSTR* pszValue) override;
    HRESULT AccGetRole(VARIANT varChild, VARIANT* pvarRole) override;
    HRESULT AccGetHelp(VARIANT varChild, BSTR* pszHelp) override;

    // Selection; every stored date is a day at midnight.
    void SetDate(const COleDateTime& date) { SelectDate(date, FALSE, TRUE, TRUE); }
    // The earliest selected date, or the null date.
    COleDateTime GetDate() const;
    BOOL SelectDate(const COleDateTime& date, BOOL bAdd = FALSE, BOOL bNotify = TRUE, BOOL bRedraw = TRUE);
    BOOL UnselectDate(const COleDateTime& date, BOOL bNotify = TRUE, BOOL bRedraw = TRUE);
    void ClearSelection(BOOL bNotify = TRUE, BOOL bRedraw = TRUE);
    // FALSE without multiple selection or when the list is over the limit; the selection then stays.
    BOOL SetSelectedDates(const CList<COleDateTime, const COleDateTime&>& lstDates, BOOL bNotify = TRUE,
                          BOOL bRedraw = TRUE);
    BOOL SelectRange(const COleDateTime& dateFrom, const COleDateTime& dateTo, BOOL bNotify = TRUE,
                     BOOL bRedraw = TRUE);
    void GetSelectedDates(CList<COleDateTime, const COleDateTime&>& lstDates, BOOL bSorted = TRUE) const;
    COleDateTime GetSelectionEdge(BOOL bFirst) const;
    BOOL IsDateSelected(const COleDateTime& date) const;
    int GetSelectedCount() const { return static_cast<int>(m_setSelected.size()); }
    // nMaxSelDates 0 or less: no limit.
    void EnableMultipleSelection(BOOL bEnable = TRUE, int nMaxSelDates = -1, BOOL bWeeksMode = FALSE);
    BOOL IsMultipleSelection() const { return m_bMultipleSelection; }
    BOOL IsWeeksMode() const { return m_bWeeksMode; }
    int GetMaxSelectedDates() const { return m_nMaxSelDates; }
    void ShiftSelection(COleDateTimeSpan span);

    // View and range.
    // A negative value takes the user locale's setting.
    void SetFirstDayOfWeek(int nDay);
    int GetFirstDayOfWeek() const { return m_nFirstDayOfWeek; }
    void SetFirstWeekOfYear(int nRule);
    int GetFirstWeekOfYear() const { return m_nFirstWeekRule; }
    void ShowWeekNumbers(BOOL bShow = TRUE);
    BOOL IsWeekNumbersShown() const { return m_bShowWeekNumbers; }
    void ShowTodayButton(BOOL bShow = TRUE);
    BOOL IsTodayButtonShown() const { return m_bShowTodayButton; }
    void SetVisualManagerMode(BOOL bOn);
    // The zero date restores the widest bound.
    void SetMinDate(const COleDateTime& date);
    void SetMaxDate(const COleDateTime& date);
    const COleDateTime& GetMinDate() const { return m_dateMin; }
    const COleDateTime& GetMaxDate() const { return m_dateMax; }
    BOOL EnsureVisible(const COleDateTime& date, BOOL bRedraw = TRUE);
    const COleDateTime& GetFirstVisibleDate() const { return m_dateFirstVisible; }
    const COleDateTime& GetLastVisibleDate() const { return m_dateLastVisible; }
    void SetMarkedDates(const CArray<COleDateTime, const COleDateTime&>& arDates, BOOL bRedraw = TRUE);
    const COleDateTime& GetCursorDate() const { return m_dateCursor; }
    int GetFirstMonth() const { return m_nFirstMonth; }
    int GetFirstYear() const { return m_nFirstYear; }

    // Layout (CalendarLayout.cpp).
    void RecalcLayout(BOOL bRedraw = TRUE);
    BOOL GetMonthRect(int nIndex, CRect& rect) const;
    COleDateTime GetMonthDate(int nIndex) const;
    int GetMonthIndex(int nYear, int nMonth) const;
    BOOL GetDayRect(int nYear, int nMonth, int nDay, CRect& rect) const;
    // Fills 42 cells; an empty cell shows no day. The previous month's length is given for month 0 only.
    void GetDayCellRects(int nIndex, CRect* pCells, int& nLeadingCells, int& nPrevMonthDays) const;
    void RedrawDate(const COleDateTime& date);
    CFont* SelectCalendarFont(CDC* pDC, BOOL bBold = FALSE);
    void AdjustPaddingToFont();
    int GetMonthsShown() const { return m_nMonthsShown; }
    int GetColumns() const { return m_nColumns; }
    CSize GetMonthSize() const { return CSize(m_nMonthWidth, m_nMonthHeight); }
    CSize GetCellSize() const { return CSize(m_nCellWidth, m_nCellHeight); }
    const CRect& GetPrevButtonRect() const { return m_rectPrevButton; }
    const CRect& GetNextButtonRect() const { return m_rectNextButton; }
    CKVXPButton& GetTodayButton() { return m_wndTodayButton; }
    // The colour record as set when custom colours are on, else as the look (or the default look) fills it.
    CKVXPCalendarColors GetCurrentColors() const;

    // Hit tests answer the null date where nothing applies (CalendarInput.cpp).
    // nPart: 0 a day of the month itself, -1 of the previous month, 1 of the next month.
    COleDateTime HitTest(CPoint point, int* pnPart = nullptr, CRect* pRectCell = nullptr) const;
    COleDateTime HitTestDate(CPoint point) const;
    COleDateTime HitTestWeek(CPoint point, BOOL bWeekColumn) const;
    int HitTestMonthTitle(CPoint point, CRect* pRectTitle = nullptr) const;
    void ScrollToPrevMonth();
    void ScrollToNextMonth();
    void ScrollByMonths(int nMonths);
    void ExtendSelection(int nDays);

    // Shows months from (nMonth, nYear) on; the month picker moves the view this way, carrying the selection.
    void SetFirstMonth(int nMonth, int nYear, BOOL bScrolling);

    static BOOL IsNullDate(const COleDateTime& date)
    {
        return date.GetStatus() == COleDateTime::null && static_cast<DATE>(date) == 0;
    }
    static COleDateTime DateAtMidnight(const COleDateTime& date);

    // Settings read by layout and drawing.
    int m_nHorzPadding;
    int m_nVertPadding;
    BOOL m_bFillMode;
    BOOL m_bGradientTitle;
    BOOL m_bVisualManagerColors;
    int m_nDayNameLength;
    BOOL m_bCustomColors;
    CKVXPCalendarColors m_Colors;
    BOOL m_bKeepProgramLocale;
    BOOL m_bSelectionFollowsScrolling;
    int m_nOuterMarginHeight;
    int m_nOuterMarginWidth;
    HWND m_hwndMonthPicker;

protected:
    BOOL InsertSelected(const COleDateTime& date);
    BOOL IsInRange(const COleDateTime& date) const { return date >= m_dateMin && date <= m_dateMax; }
    BOOL IsVisible(const COleDateTime& date) const
    {
        return date >= m_dateFirstVisible && date <= m_dateLastVisible;
    }
    void MoveCursorTo(const COleDateTime& date);
    void ShowMonthOf(const COleDateTime& date);
    void SendToOwner(UINT nMessage);
    void RedrawMonthsArea(BOOL bErase = FALSE);
    void RedrawMonthOf(const COleDateTime& date);
    void CarrySelectionAlong();
    COleDateTime FirstDayOfWeek(const COleDateTime& date) const;
    void WidenToWholeWeeks(COleDateTime& dateFrom, COleDateTime& dateTo) const;
    void DrawWeekNumbers(CDC* pDC, const CRect& rectWeeks, int yLine, int nLastRowBottom, const COleDateTime& dateMonth);
    void DrawArrows(CDC* pDC, const CKVXPCalendarColors& colors);
    void PlaceTodayButton(CDC* pDC, CRect& rectClient);
    void PlacePopup();
    BOOL IsPopup() const { return (GetStyle() & WS_POPUP) != 0; }
    void TakeOwnerFont();
    BOOL RouteOwnerButtonDown(const MSG* pMsg);
    class CKVXPCalendarBar* GetParentCalendarBar() const;

    void PostNcDestroy() override;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnNcDestroy();
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPrint(WPARAM wParam, LPARAM lParam);
    afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    afx_msg void OnNcPaint();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetFont(WPARAM wParam, LPARAM lParam);
    afx_msg void OnEnable(BOOL bEnable);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnCancelMode();
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg UINT OnGetDlgCode();
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnTodayButtonClicked();
    afx_msg LRESULT OnSetControlVMMode(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetRoundedCornersBorderColor(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    std::set<DATE> m_setSelected;
    std::set<DATE> m_setMarked;
    std::map<DATE, COLORREF> m_mapDateColors;
    COleDateTime m_dateCursor;
    BOOL m_bCursorFollowsSelection;
    HFONT m_hCalendarFont;
    CFont m_fontBold;
    // A normal-weight copy of a bold owner font, for an owner that asks for one.
    CFont m_fontNormalWeight;
    BOOL m_bShowWeekNumbers;
    int m_nMonthWidth;
    int m_nMonthHeight;
    int m_nMonthsShown;
    int m_nColumns;
    int m_nCellWidth;
    int m_nCellHeight;
    int m_nFirstMonth;
    int m_nFirstYear;
    int m_nFirstDayOfWeek;
    int m_nFirstWeekRule;
    CString m_strDayNames[7];
    CRect m_rectPrevButton;
    CRect m_rectNextButton;
    BOOL m_bRepeatSlowPhase;
    int m_nRepeatCount;
    BOOL m_bRepeatForward;
    CRect m_rectPressedArrow;
    BOOL m_bShowTodayButton;
    CKVXPButton m_wndTodayButton;
    COleDateTime m_dateFirstVisible;
    COleDateTime m_dateLastVisible;
    COleDateTime m_dateMin;
    COleDateTime m_dateMax;
    BOOL m_bMultipleSelection;
    BOOL m_bWeeksMode;
    int m_nMaxSelDates;
    COleDateTime m_dateDragEnd;
    COleDateTime m_dateDragStart;
    BOOL m_bWeekNumberDrag;
    BOOL m_bLastRangeWholeWeeks;
    BOOL m_bSelectionChanged;
    int m_nLeftMargin;
    int m_nRightMargin;
    CRect m_rectMonths;
    BOOL m_bScrolling;
    BOOL m_bAutoDelete;
    // The date/time control that dropped this calendar down, which takes the chosen date.
    CKVXPDateTimeCtrl* m_pOwnerDateTime = nullptr;
    CKVXPShadowWnd* m_pShadow;
};

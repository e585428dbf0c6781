// One date and time shown as side-by-side scrolling wheel columns (day, month, year, hour, minute, AM/PM, or one
// compact date or time column): each column shows its value in bold in a band across the middle with the
// neighbouring values faded above and below. Date and time may share one page or sit on two pages under a tab row;
// inside its popup the list adds a row of OK, Cancel and optional Today buttons.
#pragma once
#include "mfc/mfc.h"

#include <utility>
#include <vector>

#include "toolbars/PopupMenuBar.h"
#include "toolbars/controls/ControlCreator.h"

class CKVXPDateTimeList : public CKVXPPopupMenuBar, public CKVXPControlCreator
{
    DECLARE_DYNAMIC(CKVXPDateTimeList)
public:
    CKVXPDateTimeList();
    ~CKVXPDateTimeList() override;

    // Column kinds.
    enum
    {
        kColumnDay = 0,
        kColumnMonth = 1,
        kColumnYear = 2,
        kColumnCompactDate = 3,
        kColumnHour = 4,
        kColumnMinute = 5,
        kColumnAmPm = 6,
        kColumnCompactTime = 7
    };
    // Page modes.
    enum
    {
        kDateOnly = 0,
        kTimeOnly = 1,
        kSideBySide = 2,
        kTwoPages = 3
    };
    // Buttons of the popup's button row.
    enum
    {
        kButtonOK = 0,
        kButtonCancel = 1,
        kButtonToday = 2
    };
    static constexpr int kMaxColumns = 6;

    // Virtual operations, in slot order.
    virtual BOOL Create(CWnd* pParent, const RECT& rect, UINT nID);
    // WM_COMMAND (id, BN_CLICKED) to the parent, unless the list sits in its popup.
    virtual void NotifyOwner();
    virtual void DrawBorder(CDC* pDC);
    virtual void FormatDate(const COleDateTime& date, CString& strText);
    virtual void FormatTime(const COleDateTime& date, CString& strText);
    virtual void GetMonthName(int nMonth, CString& strName);
    // Hands the value to the running popup as its result.
    virtual void CommitSelection();
    virtual int MeasureRowHeight(CDC* pDC);

    CWnd* CreateControl(CWnd* pParent, UINT nID, DWORD dwStyle, const CRect& rect, CPalette* pPalette) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void FillBarBackground(CDC* pDC) override;
    void ComputeContentSize(CSize& size, BOOL bVert) override;
    int GetRowHeight() const override;
    BOOL FillAccChildData(long lChild) override;
    HRESULT AccGetChildCount(long* pcountChildren) override;
    HRESULT AccGetChild(VARIANT varChild, IDispatch** ppdispChild) override;
    HRESULT AccGetName(VARIANT varChild, BSTR* pszName) override;
    HRESULT AccGetValue(VARIANT varChild, BSTR* pszValue) override;
    HRESULT AccGetRole(VARIANT varChild, VARIANT* pvarRole) override;
    HRESULT AccGetState(VARIANT varChild, VARIANT* pvarState) override;
    HRESULT AccGetHelp(VARIANT varChild, BSTR* pszHelp) override;
    HRESULT AccGetDefaultAction(VARIANT varChild, BSTR* pszDefaultAction) override;
    HRESULT AccHitTest(long xLeft, long yTop, VARIANT* pvarChild) override;

    void SetValue(const COleDateTime& date, BOOL bRedraw = TRUE);
    void SetPageMode(int nMode, BOOL bRedraw = TRUE, BOOL bTimePage = FALSE);
    void SetCompactDate(BOOL bCompact, BOOL bRedraw = TRUE);
    void SetCompactTime(BOOL bCompact, BOOL bRedraw = TRUE);
    void SetMonthFormat(int nFormat, BOOL bRedraw = TRUE);
    void SetDateOrder(int nOrder, BOOL bRedraw = TRUE);
    void SetTwelveHourClock(int nTwelveHour, BOOL bRedraw = TRUE);
    // Negative bounds are the widest range; a last year below the first is refused.
    void SetYearRange(int nFirst, int nLast);
    void SetButtonTexts(const CString& strOK, const CString& strCancel, const CString& strToday);
    void SetShowTodayButton(BOOL bShow) { m_bShowTodayButton = bShow; }
    void SetTodayKey(int nKey) { m_nTodayKey = nKey; }
    void SetVisualManagerMode(BOOL bOn);

    const COleDateTime& GetValue() const { return m_date; }
    int GetPageMode() const { return m_nPageMode; }
    int GetCurrentPage() const { return m_nCurrentPage; }
    int GetColumnCount() const { return m_nColumnCount; }
    int GetColumnKind(int nIndex) const { return m_arColumnKinds[nIndex]; }
    int GetFocusedColumn() const { return m_nFocusedColumn; }
    int GetFirstYear() const { return m_nFirstYear; }
    int GetLastYear() const { return m_nLastYear; }
    BOOL IsTwelveHourClock() const { return m_nTwelveHour == TRUE; }
    BOOL IsInPopup() const;

    // The value a column of that kind shows n rows below the centre; -1 where it shows nothing.
    int GetColumnValue(int nKind, int nRow) const;
    // Moves the value so that the row -nDelta of the column comes to the centre; TRUE when it changed.
    BOOL StepColumn(int nIndex, int nDelta);
    // TRUE when the key was used up.
    BOOL HandleKey(UINT nKey);
    // Scrolls the column under the screen point by the wheel's notches.
    void ScrollWithWheel(short zDelta, CPoint ptScreen);
    int GetListColumnWidth(int nIndex);
    CRect GetColumnRect(int nIndex);
    // The rows' area: below the tab row and above the button row.
    CRect GetColumnArea();
    CRect GetTabRowRect();
    CRect GetButtonRowRect();
    CRect GetListButtonRect(int nButton);
    int GetListButtonCount() const { return m_bShowTodayButton ? 3 : 2; }
    int GetListRowHeight();

    BOOL m_bTranslationEnabled;
    BOOL m_bKeepProgramLocale;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnCancelMode();
    afx_msg LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetFont(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetControlVMMode(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnChangeVisualManager(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnEnableControlTranslation(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void BuildColumns();
    void EnsureColumns();
    void ChangeSetting(BOOL bRedraw);
    int GetMonthColumnWidth(CDC& dc);
    BOOL ShowsDateColumns() const;
    BOOL IsDateKind(int nKind) const { return nKind >= kColumnDay && nKind <= kColumnCompactDate; }
    BOOL IsTimeKind(int nKind) const
    {
        return nKind == kColumnHour || nKind == kColumnMinute || nKind == kColumnCompactTime;
    }
    int GetColumnAt(int x);
    int HitTestListButton(CPoint point);
    int GetVisibleRowCount();
    // The rows the accessible items stand for: below the tab row and above the button row.
    CRect GetAccessibleRowArea();
    void RebuildAccessibleItems();
    // The value a row of the shown page stands for: every column moved by the offset.
    COleDateTime GetRowDate(int nOffset) const;
    CString FormatRowDate(int nOffset);
    CString GetColumnText(int nKind, int nRow);
    CString GetCaption(int nButton) const;
    CFont* GetListFont();
    CFont* GetBoldListFont();
    COLORREF GetFadedTextColor(COLORREF clrText);
    void SelectToday();
    void FlipPage(int nPage);
    void EndDrag();

    void DrawTabRow(CDC& dc, const CRect& rectClient);
    void DrawColumns(CDC& dc, const CRect& rectArea, COLORREF clrText, COLORREF clrFaded);
    void DrawColumn(CDC& dc, int nIndex, const CRect& rectColumn, int nBandTop, COLORREF clrText, COLORREF clrFaded);
    void DrawAmPmColumn(CDC& dc, int nIndex, const CRect& rectColumn, int nBandTop, COLORREF clrText,
                        COLORREF clrFaded);
    void DrawFocusCue(CDC& dc, const CRect& rectColumn, int nBandTop, const CString& strText);
    void DrawButtonRow(CDC& dc, const CRect& rectClient);

    BOOL OnListButtonDown(CPoint point);
    BOOL OnListMouseMove(CPoint point);
    BOOL OnListButtonUp(CPoint point);
    void OnListMouseLeave();

    int m_nFirstYear;
    int m_nLastYear;
    int m_nPageMode;
    BOOL m_bCompactDate;
    BOOL m_bCompactTime;
    int m_nRequestedMonthFormat;
    int m_nMonthFormat;
    int m_nRequestedDateOrder;
    int m_nDateOrder;
    int m_nRequestedTwelveHour;
    int m_nTwelveHour;
    CString m_strAM;
    CString m_strPM;
    CFont m_fontBold;
    COleDateTime m_date;
    int m_arColumnKinds[kMaxColumns];
    int m_nColumnCount;
    int m_nDraggedColumn;
    int m_nFocusedColumn;
    double m_dblDragOffset;
    int m_nDragStartY;
    CRect m_rectDragRepaint;
    BOOL m_bDraggedBeyondThreshold;
    int m_nRowHeight;
    BOOL m_bPM;
    CString m_strDateSeparator;
    CString m_strTimeSeparator;
    COLORREF m_clrFaded;
    int m_nCurrentPage;
    BOOL m_bKeyboardCues;
    int m_nPressedButton;
    int m_nHotButton;
    BOOL m_bMouseTracking;
    CString m_strOKText;
    CString m_strCancelText;
    CString m_strTodayText;
    int m_nTodayKey;
    BOOL m_bShowTodayButton;
    int m_nMonthColumnWidth;
    CStringArray m_arMonthNames;
    // (kind, index): kind 1 a tab (0 date, 1 time), 2 a visible row (0 the top one), 3 a button.
    std::vector<std::pair<int, int>> m_arAccItems;
};

// The small list of seven months that opens on a calendar's month title: it follows the pointer while the button
// is held, scrolls when the pointer is dragged above or below it, and on release shows the chosen month in the
// calendar where the title was pressed.
#pragma once
#include "mfc/mfc.h"

#include <set>

class CKVXPCalendar;
class CKVXPShadowWnd;

class CKVXPMonthPickerWnd : public CMiniFrameWnd
{
    DECLARE_DYNAMIC(CKVXPMonthPickerWnd)
public:
    // nMonthIndex: the calendar's month block whose title was pressed.
    CKVXPMonthPickerWnd(CKVXPCalendar* pCalendar, int nMonthIndex);
    ~CKVXPMonthPickerWnd() override;

    // Centred on the screen point.
    virtual BOOL Create(int x, int y);
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // bClamp keeps the rows within the calendar's date range.
    void ScrollUp(BOOL bClamp);
    void ScrollDown(BOOL bClamp);

    int GetFirstMonth() const { return m_nFirstMonth; }
    int GetFirstYear() const { return m_nFirstYear; }
    int GetHotRow() const { return m_nHotRow; }
    int GetRowHeight() const { return m_nRowHeight; }
    BOOL IsRowDisabled(int nRow) const { return m_setDisabledRows.count(nRow) != 0; }

    static constexpr int kRows = 7;

protected:
    void Close();
    void StopTracking();

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnCancelMode();
    afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnNcDestroy();
    afx_msg LRESULT OnGetRoundedCornersBorderColor(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    CKVXPCalendar* m_pCalendar;
    int m_nFirstMonth;
    int m_nFirstYear;
    int m_nRowHeight;
    int m_nHotRow;
    int m_nMonthIndex;
    CString m_strMonthNames[12];
    int m_nTimerInterval;
    UINT_PTR m_nTimerId;
    int m_nLastPointerY;
    CKVXPShadowWnd* m_pShadow;
    std::set<int> m_setDisabledRows;
};

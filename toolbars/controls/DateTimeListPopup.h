// The drop-down window that carries a date/time list with its OK, Cancel and Today buttons, and the modal run that
// opens it under an owner window and answers the date the user confirmed.
#pragma once
#include "mfc/mfc.h"

#include "toolbars/PopupMenu.h"
#include "toolbars/controls/DateTimeList.h"

// What the caller asks of the list; the defaults apply when no record is given.
struct CKVXPDateTimeListOptions
{
    BOOL bVisualManagerStyle = TRUE;
    // The owner is in list-only mode: the list uses the owner's large font.
    BOOL bListOnly = TRUE;
    int nPageMode = CKVXPDateTimeList::kTwoPages;
    int nMonthFormat = 0;
    int nDateOrder = -1;
    int nTwelveHourClock = -1;
    BOOL bStartOnTimePage = FALSE;
    BOOL bCompactDate = FALSE;
    BOOL bCompactTime = FALSE;
    int nFirstYear = -1;
    int nLastYear = -1;
    CString strOKText = L"OK";
    CString strCancelText = L"Cancel";
    CString strTodayText = L"&Today";
    BOOL bCaptureMouse = FALSE;
    // 0 no font for the list, 1 the owner's font, 2 the owner's font in normal weight.
    int nFontMode = 1;
    BOOL bShowTodayButton = FALSE;
    BOOL bTranslation = FALSE;
    BOOL bKeepProgramLocale = FALSE;
};

class CKVXPDateTimeListPopup : public CKVXPPopupMenu
{
    DECLARE_DYNAMIC(CKVXPDateTimeListPopup)
public:
    CKVXPDateTimeListPopup(const COleDateTime& date, const CKVXPDateTimeListOptions* pOptions, HFONT hFont);
    ~CKVXPDateTimeListPopup() override;

    CKVXPPopupMenuBar* GetMenuBar() override { return &m_wndList; }
    CKVXPDateTimeList& GetList() { return m_wndList; }

    // The list's committed value ends the run as its answer.
    static void AFXAPI SetListResult(const COleDateTime& date);

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    DECLARE_MESSAGE_MAP()

private:
    CKVXPDateTimeList m_wndList;
    HFONT m_hFont;
    BOOL m_bCaptureMouse;
};

// Opens the list at the screen point (x, y) under pOwner and runs it until it closes. TRUE with dateChosen set when
// the user confirmed a date; FALSE for no choice (Cancel, Escape, a click outside, WM_QUIT, a vanished owner), so
// that every date, 1899-12-30 00:00:00 included, can be chosen.
BOOL AFXAPI RunDateTimeList(CWnd* pOwner, const COleDateTime& date, int x, int y,
                            const CKVXPDateTimeListOptions* pOptions, COleDateTime& dateChosen);

#include "mfc/mfc.h"

#include "toolbars/controls/Calendar.h"
#include "toolbars/controls/DateTimeCtrl.h"

#include <algorithm>
#include <vector>

#include "core/GlobalData.h"
#include "core/Utilities.h"
#include "toolbars/controls/CalendarBar.h"
#include "toolbars/controls/CrtLocaleScope.h"

const UINT KVXM_CALENDAR_ON_SELCHANGED = ::RegisterWindowMessageW(L"KVXM_CALENDAR_ON_SELCHANGED");
const UINT KVXM_CALENDAR_ON_MONTHCHANGED = ::RegisterWindowMessageW(L"KVXM_CALENDAR_ON_MONTHCHANGED");

IMPLEMENT_DYNCREATE(CKVXPCalendar, CWnd)

namespace
{
const COleDateTime kCalendarLowestDate(101, 1, 1, 0, 0, 0);
const COleDateTime kCalendarHighestDate(9997, 12, 31, 23, 59, 59);

BOOL IsZeroDate(const COleDateTime& date)
{
    return date.GetStatus() == COleDateTime::valid && static_cast<DATE>(date) == 0;
}

int ReadLocaleDigit(LCTYPE nType)
{
    wchar_t szValue[8] = {};
    ::GetLocaleInfoW(LOCALE_USER_DEFAULT, nType, szValue, _countof(szValue));
    return szValue[0] >= L'0' && szValue[0] <= L'9' ? szValue[0] - L'0' : 0;
}
} // namespace

CKVXPCalendar::CKVXPCalendar()
    : m_nHorzPadding(5), m_nVertPadding(2), m_bFillMode(FALSE), m_bGradientTitle(FALSE),
      m_bVisualManagerColors(GetGlobalData()->m_bControlsUseVisualManager), m_nDayNameLength(2),
      m_bCustomColors(FALSE), m_bKeepProgramLocale(FALSE), m_bSelectionFollowsScrolling(TRUE),
      m_nOuterMarginHeight(2), m_nOuterMarginWidth(2), m_hwndMonthPicker(nullptr),
      m_dateCursor(GetUtilities()->GetNullDate()), m_bCursorFollowsSelection(TRUE), m_hCalendarFont(nullptr),
      m_bShowWeekNumbers(FALSE), m_nMonthWidth(0), m_nMonthHeight(0), m_nMonthsShown(0), m_nColumns(0),
      m_nCellWidth(0), m_nCellHeight(0), m_nFirstDayOfWeek(0), m_nFirstWeekRule(0), m_bRepeatSlowPhase(FALSE),
      m_nRepeatCount(0), m_bRepeatForward(FALSE), m_bShowTodayButton(FALSE),
      m_dateFirstVisible(GetUtilities()->GetNullDate()), m_dateLastVisible(GetUtilities()->GetNullDate()),
      m_dateMin(kCalendarLowestDate), m_dateMax(kCalendarHighestDate), m_bMultipleSelection(FALSE),
      m_bWeeksMode(FALSE), m_nMaxSelDates(-1), m_dateDragEnd(GetUtilities()->GetNullDate()),
      m_dateDragStart(GetUtilities()->GetNullDate()), m_bWeekNumberDrag(FALSE), m_bLastRangeWholeWeeks(FALSE),
      m_bSelectionChanged(FALSE), m_nLeftMargin(0), m_nRightMargin(0), m_bScrolling(FALSE), m_bAutoDelete(FALSE),
      m_pShadow(nullptr)
{
    const COleDateTime today = COleDateTime::GetCurrentTime();
    m_nFirstMonth = today.GetMonth();
    m_nFirstYear = today.GetYear();
    SetFirstDayOfWeek(-1);
    SetFirstWeekOfYear(-1);
    m_bSelectionChanged = FALSE;
    InsertSelected(today);
}

CKVXPCalendar::~CKVXPCalendar() = default;

COleDateTime CKVXPCalendar::DateAtMidnight(const COleDateTime& date)
{
    if (date.GetStatus() != COleDateTime::valid)
        return date;
    return COleDateTime(date.GetYear(), date.GetMonth(), date.GetDay(), 0, 0, 0);
}

CWnd* CKVXPCalendar::CreateControl(CWnd* pParent, UINT nID, DWORD dwStyle, const CRect& rect, CPalette* /*pPalette*/)
{
    return Create(dwStyle, rect, pParent, nID) ? this : nullptr;
}

// ---- Marks, colours and names ----

BOOL CKVXPCalendar::IsDateMarked(const COleDateTime& date) const
{
    return m_setMarked.count(static_cast<DATE>(DateAtMidnight(date))) != 0;
}

BOOL CKVXPCalendar::IsDayMarked(int nYear, int nMonth, int nDay) const
{
    return IsDateMarked(COleDateTime(nYear, nMonth, nDay, 0, 0, 0));
}

COLORREF CKVXPCalendar::GetDateColor(const COleDateTime& date) const
{
    const auto it = m_mapDateColors.find(static_cast<DATE>(DateAtMidnight(date)));
    return it == m_mapDateColors.end() ? (COLORREF)-1 : it->second;
}

CString CKVXPCalendar::GetDayName(int nColumn) const
{
    COleDateTime date = COleDateTime::GetCurrentTime();
    const int nWeekday = (nColumn + m_nFirstDayOfWeek) % 7 + 1;
    while (date.GetDayOfWeek() != nWeekday)
        date += COleDateTimeSpan(1, 0, 0, 0);
    CString strName;
    {
        CKVXPCrtLocaleScope scope(m_bKeepProgramLocale);
        strName = date.Format(L"%a");
    }
    if (strName.GetLength() > m_nDayNameLength)
        strName = strName.Left(m_nDayNameLength);
    return strName;
}

void CKVXPCalendar::SetMarkedDates(const CArray<COleDateTime, const COleDateTime&>& arDates, BOOL bRedraw)
{
    m_setMarked.clear();
    for (INT_PTR i = 0; i < arDates.GetSize(); i++)
    {
        if (IsVisible(arDates[i]))
            m_setMarked.insert(static_cast<DATE>(DateAtMidnight(arDates[i])));
    }
    if (bRedraw)
        RedrawMonthsArea();
}

// ---- Selection ----

COleDateTime CKVXPCalendar::GetDate() const
{
    return m_setSelected.empty() ? GetUtilities()->GetNullDate() : COleDateTime(*m_setSelected.begin());
}

BOOL CKVXPCalendar::IsDateSelected(const COleDateTime& date) const
{
    return m_setSelected.count(static_cast<DATE>(DateAtMidnight(date))) != 0;
}

COleDateTime CKVXPCalendar::GetSelectionEdge(BOOL bFirst) const
{
    if (m_setSelected.empty())
        return GetUtilities()->GetNullDate();
    return COleDateTime(bFirst ? *m_setSelected.begin() : *m_setSelected.rbegin());
}

void CKVXPCalendar::GetSelectedDates(CList<COleDateTime, const COleDateTime&>& lstDates, BOOL bSorted) const
{
    for (const DATE dt : m_setSelected)
    {
        const COleDateTime date(dt);
        if (!bSorted)
        {
            lstDates.AddTail(date);
            continue;
        }
        POSITION pos = lstDates.GetHeadPosition();
        while (pos != nullptr && lstDates.GetAt(pos) < date)
            lstDates.GetNext(pos);
        if (pos == nullptr)
            lstDates.AddTail(date);
        else
            lstDates.InsertBefore(pos, date);
    }
}

BOOL CKVXPCalendar::InsertSelected(const COleDateTime& date)
{
    return m_setSelected.insert(static_cast<DATE>(DateAtMidnight(date))).second;
}

void CKVXPCalendar::MoveCursorTo(const COleDateTime& date)
{
    const COleDateTime dateOld = m_dateCursor;
    m_dateCursor = date;
    m_bCursorFollowsSelection = FALSE;
    if (GetSafeHwnd() != nullptr)
        RedrawDate(dateOld);
}

void CKVXPCalendar::ShowMonthOf(const COleDateTime& date)
{
    m_nFirstMonth = date.GetMonth();
    m_nFirstYear = date.GetYear();
}

BOOL CKVXPCalendar::SelectDate(const COleDateTime& date, BOOL bAdd, BOOL bNotify, BOOL bRedraw)
{
    if (!IsInRange(date))
        return FALSE;
    if (IsNullDate(m_dateCursor) || m_bCursorFollowsSelection)
        MoveCursorTo(date);

    const COleDateTime datePrev = GetDate();
    const COleDateTime dateDay = DateAtMidnight(date);
    if (m_setSelected.size() == 1 && datePrev == dateDay)
        return TRUE;
    const BOOL bReplace = !m_bMultipleSelection || !bAdd;
    if (!bReplace && IsDateSelected(dateDay))
        return TRUE;
    BOOL bManyBefore = FALSE;
    if (bReplace)
    {
        bManyBefore = m_setSelected.size() > 1;
        m_setSelected.clear();
    }
    if (m_nMaxSelDates > 0 && static_cast<int>(m_setSelected.size()) >= m_nMaxSelDates)
        return FALSE;
    InsertSelected(dateDay);

    if (!IsVisible(dateDay))
    {
        ShowMonthOf(dateDay);
        RecalcLayout(TRUE);
    }
    else if (bRedraw && GetSafeHwnd() != nullptr)
    {
        if (bManyBefore)
            RedrawMonthsArea();
        else
        {
            if (bReplace)
                RedrawDate(datePrev);
            RedrawDate(dateDay);
        }
    }
    if (bNotify)
        OnSelectionChanged();
    m_bSelectionChanged = TRUE;
    return TRUE;
}

BOOL CKVXPCalendar::UnselectDate(const COleDateTime& date, BOOL bNotify, BOOL bRedraw)
{
    if (m_setSelected.erase(static_cast<DATE>(DateAtMidnight(date))) == 0)
        return FALSE;
    m_bSelectionChanged = TRUE;
    if (bRedraw && GetSafeHwnd() != nullptr)
        RedrawDate(date);
    if (bNotify)
        OnSelectionChanged();
    return TRUE;
}

void CKVXPCalendar::ClearSelection(BOOL bNotify, BOOL bRedraw)
{
    if (m_setSelected.empty())
        return;
    m_setSelected.clear();
    m_bSelectionChanged = TRUE;
    if (bRedraw)
        RedrawMonthsArea();
    if (bNotify)
        OnSelectionChanged();
}

BOOL CKVXPCalendar::SetSelectedDates(const CList<COleDateTime, const COleDateTime&>& lstDates, BOOL bNotify,
                                     BOOL bRedraw)
{
    if (!m_bMultipleSelection || (m_nMaxSelDates > 0 && m_nMaxSelDates < lstDates.GetCount()))
        return FALSE;

    std::set<int> setMonths;
    for (const DATE dt : m_setSelected)
    {
        const COleDateTime date(dt);
        const int nIndex = GetMonthIndex(date.GetYear(), date.GetMonth());
        if (nIndex >= 0)
            setMonths.insert(nIndex);
    }
    m_setSelected.clear();

    BOOL bRelayout = FALSE;
    BOOL bFirst = TRUE;
    for (POSITION pos = lstDates.GetHeadPosition(); pos != nullptr;)
    {
        const COleDateTime date = DateAtMidnight(lstDates.GetNext(pos));
        if (bFirst && !IsVisible(date))
        {
            ShowMonthOf(date);
            bRelayout = TRUE;
        }
        bFirst = FALSE;
        if (IsNullDate(m_dateCursor) || m_bCursorFollowsSelection)
            MoveCursorTo(date);
        InsertSelected(date);
        const int nIndex = GetMonthIndex(date.GetYear(), date.GetMonth());
        if (nIndex >= 0)
            setMonths.insert(nIndex);
    }

    m_bSelectionChanged = TRUE;
    if (bRelayout)
        RecalcLayout(bRedraw);
    else if (bRedraw && GetSafeHwnd() != nullptr)
    {
        if (static_cast<int>(setMonths.size()) > m_nMonthsShown / 2)
            RedrawMonthsArea();
        else
        {
            for (const int nIndex : setMonths)
            {
                CRect rectMonth;
                if (GetMonthRect(nIndex, rectMonth))
                    InvalidateRect(rectMonth);
            }
            UpdateWindow();
        }
    }
    if (bNotify)
        OnSelectionChanged();
    return TRUE;
}

BOOL CKVXPCalendar::SelectRange(const COleDateTime& dateFrom, const COleDateTime& dateTo, BOOL bNotify, BOOL bRedraw)
{
    COleDateTime date = DateAtMidnight(std::min(dateFrom, dateTo));
    const COleDateTime dateLast = DateAtMidnight(std::max(dateFrom, dateTo));
    CList<COleDateTime, const COleDateTime&> lstDates;
    for (; date <= dateLast; date += COleDateTimeSpan(1, 0, 0, 0))
        lstDates.AddTail(date);
    return SetSelectedDates(lstDates, bNotify, bRedraw);
}

void CKVXPCalendar::ShiftSelection(COleDateTimeSpan span)
{
    if (m_setSelected.empty())
        return;
    const std::vector<DATE> arDates(m_setSelected.begin(), m_setSelected.end());
    m_setSelected.clear();
    BOOL bCursorMoved = FALSE;
    for (const DATE dt : arDates)
    {
        const COleDateTime date(dt);
        if (date == m_dateCursor)
        {
            m_dateCursor += span;
            bCursorMoved = TRUE;
        }
        InsertSelected(date + span);
    }
    m_bSelectionChanged = TRUE;
    OnSelectionChanged();
    if (bCursorMoved && GetSafeHwnd() != nullptr)
        RedrawWindow();
}

void CKVXPCalendar::EnableMultipleSelection(BOOL bEnable, int nMaxSelDates, BOOL bWeeksMode)
{
    m_bMultipleSelection = bEnable;
    m_nMaxSelDates = nMaxSelDates;
    m_bWeeksMode = bWeeksMode;
    if (!bEnable && m_setSelected.size() > 1)
    {
        m_setSelected.clear();
        if (GetSafeHwnd() != nullptr)
            RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
}

// ---- View and range ----

void CKVXPCalendar::SetFirstDayOfWeek(int nDay)
{
    if (nDay < 0)
    {
        // The locale counts from Monday (0) to Sunday (6).
        nDay = (ReadLocaleDigit(LOCALE_IFIRSTDAYOFWEEK) + 1) % 7;
    }
    m_nFirstDayOfWeek = nDay % 7;
    RecalcLayout(TRUE);
}

void CKVXPCalendar::SetFirstWeekOfYear(int nRule)
{
    m_nFirstWeekRule = nRule < 0 ? ReadLocaleDigit(LOCALE_IFIRSTWEEKOFYEAR) : nRule;
    RecalcLayout(TRUE);
}

void CKVXPCalendar::ShowWeekNumbers(BOOL bShow)
{
    m_bShowWeekNumbers = bShow;
    RecalcLayout(TRUE);
}

void CKVXPCalendar::ShowTodayButton(BOOL bShow)
{
    m_bShowTodayButton = bShow;
    RecalcLayout(TRUE);
}

void CKVXPCalendar::SetVisualManagerMode(BOOL bOn)
{
    m_bVisualManagerColors = bOn;
    m_wndTodayButton.m_bVisualManagerStyle = bOn;
    if (GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_FRAME | RDW_ALLCHILDREN);
}

LRESULT CKVXPCalendar::OnSetControlVMMode(WPARAM wParam, LPARAM /*lParam*/)
{
    SetVisualManagerMode(static_cast<BOOL>(wParam));
    return 0;
}

LRESULT CKVXPCalendar::OnGetRoundedCornersBorderColor(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    return IsHighContrast() ? 1 : 0;
}

void CKVXPCalendar::SetMinDate(const COleDateTime& date)
{
    m_dateMin = IsZeroDate(date) ? kCalendarLowestDate : DateAtMidnight(date);
    m_dateFirstVisible = std::max(m_dateFirstVisible, m_dateMin);
    m_dateLastVisible = std::max(m_dateLastVisible, m_dateMin);
    if (m_dateCursor.GetStatus() == COleDateTime::valid && m_dateCursor < m_dateMin)
        m_dateCursor = m_dateMin;
    if (GetSafeHwnd() != nullptr)
        RedrawWindow();
}

void CKVXPCalendar::SetMaxDate(const COleDateTime& date)
{
    m_dateMax = IsZeroDate(date) ? kCalendarHighestDate
                                 : COleDateTime(date.GetYear(), date.GetMonth(), date.GetDay(), 23, 59, 59);
    if (!IsNullDate(m_dateFirstVisible))
    {
        m_dateFirstVisible = std::min(m_dateFirstVisible, m_dateMax);
        m_dateLastVisible = std::min(m_dateLastVisible, m_dateMax);
    }
    if (m_dateCursor.GetStatus() == COleDateTime::valid && m_dateCursor > m_dateMax)
        m_dateCursor = m_dateMax;
    if (GetSafeHwnd() != nullptr)
        RedrawWindow();
}

BOOL CKVXPCalendar::EnsureVisible(const COleDateTime& date, BOOL bRedraw)
{
    if (!IsInRange(date))
        return FALSE;
    if (IsVisible(date))
        return TRUE;
    ShowMonthOf(date);
    if (bRedraw)
        RecalcLayout(TRUE);
    return TRUE;
}

void CKVXPCalendar::SetFirstMonth(int nMonth, int nYear, BOOL bScrolling)
{
    m_nFirstMonth = nMonth;
    m_nFirstYear = nYear;
    m_bScrolling = bScrolling;
    RecalcLayout(TRUE);
    m_bScrolling = FALSE;
}

// ---- Notifications ----

CKVXPCalendarBar* CKVXPCalendar::GetParentCalendarBar() const
{
    return DYNAMIC_DOWNCAST(CKVXPCalendarBar, GetParent());
}

void CKVXPCalendar::SendToOwner(UINT nMessage)
{
    CWnd* pTarget = GetOwner();
    if (pTarget == nullptr)
        pTarget = GetParent();
    if (pTarget != nullptr)
        pTarget->SendMessage(nMessage, GetDlgCtrlID(), reinterpret_cast<LPARAM>(GetSafeHwnd()));
}

void CKVXPCalendar::OnSelectionChanged()
{
    if (GetSafeHwnd() == nullptr)
        return;
    if (CKVXPCalendarBar* pBar = GetParentCalendarBar())
        pBar->OnSelectionChanged();
    else
        SendToOwner(KVXM_CALENDAR_ON_SELCHANGED);
}

// A drop-down hands its chosen date (or the null date) to the control that opened it; a plain calendar keeps it.
void CKVXPCalendar::PassDateToOwner(const COleDateTime& date)
{
    if (m_pOwnerDateTime != nullptr)
        m_pOwnerDateTime->CloseCalendar(date);
}

void CKVXPCalendar::PostNcDestroy()
{
    CKVXPWnd::PostNcDestroy();
    if (m_bAutoDelete)
        delete this;
}

#include "mfc/mfc.h"

#include "toolbars/controls/Calendar.h"
#include "toolbars/controls/DateTimeCtrl.h"

#include <algorithm>
#include <climits>

#include "core/GlobalData.h"
#include "core/Utilities.h"
#include "resources/library/LibraryResources.h"
#include "toolbars/LibraryResourceScope.h"
#include "toolbars/PopupMenu.h"
#include "toolbars/controls/CalendarBar.h"
#include "toolbars/controls/MonthPickerWnd.h"

BEGIN_MESSAGE_MAP(CKVXPCalendar, CKVXPWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_NCDESTROY()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
    ON_MESSAGE(WM_PRINT, OnPrint)
    ON_WM_NCCALCSIZE()
    ON_WM_NCPAINT()
    ON_WM_SIZE()
    ON_MESSAGE(WM_SETFONT, OnSetFont)
    ON_MESSAGE(WM_GETFONT, OnGetFont)
    ON_WM_ENABLE()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_TIMER()
    ON_WM_CANCELMODE()
    ON_WM_MOUSEWHEEL()
    ON_WM_KEYDOWN()
    ON_WM_GETDLGCODE()
    ON_WM_SETCURSOR()
    ON_COMMAND(CKVXPCalendar::kTodayButtonId, OnTodayButtonClicked)
    ON_REGISTERED_MESSAGE(KVXM_ONSETCONTROLVMMODE, OnSetControlVMMode)
    ON_REGISTERED_MESSAGE(KVXM_GET_ROUNDED_CORNERS_BORDER_COLOR, OnGetRoundedCornersBorderColor)
END_MESSAGE_MAP()

namespace
{
constexpr UINT_PTR kCalendarRepeatTimer = 1;
constexpr UINT kCalendarRepeatSlow = 300;
constexpr UINT kCalendarRepeatFast = 100;
constexpr int kCalendarSlowRepeats = 10;

const COleDateTimeSpan kCalendarOneDay(1, 0, 0, 0);

BOOL IsCalendarKeyDown(int nKey)
{
    return (::GetKeyState(nKey) & 0x8000) != 0;
}

// The calendar answers for itself only, not for parts.
BOOL IsCalendarSelf(const VARIANT& varChild)
{
    return varChild.vt == VT_I4 && varChild.lVal == CHILDID_SELF;
}
} // namespace

// ---- Creation ----

BOOL CKVXPCalendar::Create(DWORD dwStyle, const CRect& rect, CWnd* pParentWnd, UINT nID)
{
    CString strClass;
    GetGlobalData()->RegisterWindowClass(&strClass, L"KVXPCalendar");
    if ((dwStyle & WS_POPUP) == 0)
        return CWnd::Create(strClass, L"", dwStyle, rect, pParentWnd, nID);

    m_bAutoDelete = TRUE;
    m_pOwnerDateTime = DYNAMIC_DOWNCAST(CKVXPDateTimeCtrl, pParentWnd);
    DWORD dwExStyle = WS_EX_PALETTEWINDOW;
    if (pParentWnd != nullptr && GetUtilities()->IsWindowRTL(pParentWnd))
        dwExStyle |= WS_EX_LAYOUTRTL;
    return CreateEx(dwExStyle, strClass, L"", dwStyle | WS_BORDER, rect, nullptr, 0);
}

int CKVXPCalendar::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CKVXPWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    const CString strToday = CKVXPLibraryResourceScope::LoadLibraryString(IDS_KVXP_CALENDAR_TODAY, L"Today");
    m_wndTodayButton.Create(strToday, WS_CHILD, CRect(), this, kTodayButtonId);
    m_wndTodayButton.m_bVisualManagerStyle = m_bVisualManagerColors;
    if (m_pOwnerDateTime != nullptr)
        TakeOwnerFont();

    if (!IsPopup())
    {
        HFONT hDialogFont = nullptr;
        if (GetUtilities()->GetDialogFontOfParent(GetSafeHwnd(), &hDialogFont, FALSE) && hDialogFont != nullptr)
            SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(hDialogFont), FALSE);
        return 0;
    }
    PlacePopup();
    return 0;
}

// A drop-down shows its dates in the font of the control it belongs to.
void CKVXPCalendar::TakeOwnerFont()
{
    auto hFont = reinterpret_cast<HFONT>(m_pOwnerDateTime->SendMessage(WM_GETFONT));
    LOGFONT lf = {};
    if (m_pOwnerDateTime->m_bNormalWeightDropDownFont && hFont != nullptr &&
        ::GetObjectW(hFont, sizeof(lf), &lf) != 0 && lf.lfWeight == FW_BOLD)
    {
        lf.lfWeight = FW_NORMAL;
        m_fontNormalWeight.DeleteObject();
        if (m_fontNormalWeight.CreateFontIndirect(&lf))
            hFont = static_cast<HFONT>(m_fontNormalWeight.GetSafeHandle());
    }
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(hFont), TRUE);
}

// A drop-down keeps its whole month on the monitor it opens on, with a shadow where the system draws none.
void CKVXPCalendar::PlacePopup()
{
    if (m_nMonthWidth == 0)
        RecalcLayout(FALSE);
    CRect rectWindow;
    GetWindowRect(rectWindow);
    int nHeight = m_nMonthHeight + 2 * m_nOuterMarginHeight;
    if (m_bShowTodayButton && m_wndTodayButton.GetSafeHwnd() != nullptr)
    {
        CRect rectButton;
        m_wndTodayButton.GetWindowRect(rectButton);
        nHeight += rectButton.Height() + 10;
    }
    const int nWidth = m_nMonthWidth + 2 * m_nOuterMarginWidth;
    if (m_pOwnerDateTime != nullptr && m_pOwnerDateTime->GetSafeHwnd() != nullptr)
    {
        // Right-aligned under the owner, whatever point it was created at.
        CRect rectOwner;
        m_pOwnerDateTime->GetWindowRect(rectOwner);
        rectWindow.left = rectOwner.right - nWidth;
        rectWindow.top = rectOwner.bottom;
        rectWindow.OffsetRect(m_pOwnerDateTime->GetDropDownOffset());
    }
    rectWindow.right = rectWindow.left + nWidth;
    rectWindow.bottom = rectWindow.top + nHeight;

    CRect rectWork;
    GetUtilities()->GetMonitorRect(&rectWork, rectWindow.TopLeft(), TRUE);
    if (rectWindow.left < rectWork.left)
        rectWindow.OffsetRect(rectWork.left - rectWindow.left, 0);
    else if (rectWindow.right > rectWork.right)
        rectWindow.OffsetRect(rectWork.right - rectWindow.right, 0);
    if (rectWindow.top < rectWork.top)
        rectWindow.OffsetRect(0, rectWork.top - rectWindow.top);
    else if (rectWindow.bottom > rectWork.bottom)
        rectWindow.OffsetRect(0, rectWork.bottom - rectWindow.bottom);

    if (!GetGlobalData()->SetWindowCornerType(GetSafeHwnd(), GetGlobalData()->m_nCornerTypeMenu))
    {
        m_pShadow = new CKVXPShadowWnd(this, GetUtilities()->ScaleByDpi(5, this));
        m_pShadow->Create();
        m_pShadow->Reposition();
    }
    SetWindowPos(&wndTop, rectWindow.left, rectWindow.top, rectWindow.Width(), rectWindow.Height(),
                 SWP_SHOWWINDOW);
    SetFocus();
}

void CKVXPCalendar::OnDestroy()
{
    if (m_hwndMonthPicker != nullptr)
        ::SendMessageW(m_hwndMonthPicker, WM_CLOSE, 0, 0);
    m_fontBold.DeleteObject();
    m_fontNormalWeight.DeleteObject();
    CKVXPWnd::OnDestroy();
}

void CKVXPCalendar::OnNcDestroy()
{
    if (m_pShadow != nullptr)
    {
        m_pShadow->ShowWindow(SW_HIDE);
        m_pShadow->DestroyWindow();
        m_pShadow = nullptr;
    }
    CKVXPWnd::OnNcDestroy();
}

// ---- Hit tests ----

COleDateTime CKVXPCalendar::HitTest(CPoint point, int* pnPart, CRect* pRectCell) const
{
    const COleDateTime& dateNull = GetUtilities()->GetNullDate();
    for (int nIndex = 0; nIndex < m_nMonthsShown; nIndex++)
    {
        CRect rectMonth;
        if (!GetMonthRect(nIndex, rectMonth) || !rectMonth.PtInRect(point))
            continue;
        CRect rectCells[42];
        int nLeading = 0;
        int nPrevDays = 0;
        GetDayCellRects(nIndex, rectCells, nLeading, nPrevDays);
        for (int i = 0; i < 42; i++)
        {
            if (!rectCells[i].PtInRect(point))
                continue;
            const COleDateTime dateMonth = GetMonthDate(nIndex);
            const COleDateTime date = dateMonth + COleDateTimeSpan(i - nLeading, 0, 0, 0);
            if (!IsInRange(date))
                return dateNull;
            if (pnPart != nullptr)
                *pnPart = date < dateMonth ? -1 : (date.GetMonth() != dateMonth.GetMonth() ? 1 : 0);
            if (pRectCell != nullptr)
                *pRectCell = rectCells[i];
            return date;
        }
    }
    return dateNull;
}

COleDateTime CKVXPCalendar::HitTestDate(CPoint point) const
{
    int nPart = 0;
    const COleDateTime date = HitTest(point, &nPart);
    return nPart == 0 ? date : GetUtilities()->GetNullDate();
}

COleDateTime CKVXPCalendar::HitTestWeek(CPoint point, BOOL bWeekColumn) const
{
    for (int nIndex = 0; nIndex < m_nMonthsShown; nIndex++)
    {
        CRect rectMonth;
        if (!GetMonthRect(nIndex, rectMonth) || !rectMonth.PtInRect(point))
            continue;
        const int nTop = rectMonth.top + 2 * (m_nVertPadding + m_nCellHeight);
        if (bWeekColumn && (point.x < rectMonth.left || point.x >= rectMonth.left + m_nLeftMargin))
            continue;
        if (point.y < nTop || m_nCellHeight <= 0)
            continue;
        const int nRow = (point.y - nTop) / m_nCellHeight;
        if (nRow > 5)
            continue;
        const COleDateTime dateMonth = GetMonthDate(nIndex);
        const COleDateTime date = FirstDayOfWeek(dateMonth + COleDateTimeSpan(7 * nRow, 0, 0, 0));
        if (nRow == 5 && date.GetMonth() != dateMonth.GetMonth())
            break;
        return date;
    }
    return GetUtilities()->GetNullDate();
}

int CKVXPCalendar::HitTestMonthTitle(CPoint point, CRect* pRectTitle) const
{
    for (int nIndex = 0; nIndex < m_nMonthsShown; nIndex++)
    {
        CRect rectMonth;
        if (!GetMonthRect(nIndex, rectMonth))
            continue;
        CRect rectTitle(rectMonth.left, rectMonth.top, rectMonth.right, rectMonth.top + m_nVertPadding + m_nCellHeight);
        rectTitle.DeflateRect(m_nVertPadding + m_nCellWidth, 0);
        if (!rectTitle.PtInRect(point))
            continue;
        if (pRectTitle != nullptr)
            *pRectTitle = rectTitle;
        return nIndex;
    }
    return -1;
}

// ---- Scrolling ----

void CKVXPCalendar::ScrollToPrevMonth()
{
    if (m_nFirstMonth == 1)
    {
        if (m_dateMin.GetYear() < m_nFirstYear)
        {
            m_nFirstMonth = 12;
            m_nFirstYear--;
        }
        else
            ShowMonthOf(m_dateMin);
    }
    else
    {
        m_nFirstMonth--;
        if (m_dateMin.GetYear() == m_nFirstYear)
            m_nFirstMonth = std::max(m_nFirstMonth, m_dateMin.GetMonth());
    }
    SetFirstMonth(m_nFirstMonth, m_nFirstYear, TRUE);
    SendToOwner(KVXM_CALENDAR_ON_MONTHCHANGED);
}

void CKVXPCalendar::ScrollToNextMonth()
{
    if (m_nFirstMonth == 12)
    {
        if (m_dateMax.GetYear() > m_nFirstYear)
        {
            m_nFirstMonth = 1;
            m_nFirstYear++;
        }
        else
            ShowMonthOf(m_dateMax);
    }
    else
    {
        m_nFirstMonth++;
        if (m_dateMax.GetYear() == m_nFirstYear)
            m_nFirstMonth = std::min(m_nFirstMonth, m_dateMax.GetMonth());
    }
    SetFirstMonth(m_nFirstMonth, m_nFirstYear, TRUE);
    SendToOwner(KVXM_CALENDAR_ON_MONTHCHANGED);
}

void CKVXPCalendar::ScrollByMonths(int nMonths)
{
    for (int i = 0; i < std::abs(nMonths); i++)
    {
        if (nMonths < 0)
            ScrollToPrevMonth();
        else
            ScrollToNextMonth();
    }
}

BOOL CKVXPCalendar::OnMouseWheel(UINT /*nFlags*/, short zDelta, CPoint /*pt*/)
{
    if (m_hwndMonthPicker != nullptr)
        return FALSE;
    const int nMonths = CKVXPUtilities::NormalizeWheelDelta(zDelta, TRUE);
    ScrollByMonths(nMonths);
    return nMonths != 0;
}

// ---- Mouse ----

void CKVXPCalendar::OnLButtonDown(UINT nFlags, CPoint point)
{
    CKVXPWnd::OnLButtonDown(nFlags, point);
    m_bSelectionChanged = FALSE;
    SetFocus();
    SetCapture();

    if (m_rectPrevButton.PtInRect(point) || m_rectNextButton.PtInRect(point))
    {
        m_bRepeatForward = m_rectNextButton.PtInRect(point);
        if (m_bRepeatForward)
            ScrollToNextMonth();
        else
            ScrollToPrevMonth();
        m_bRepeatSlowPhase = TRUE;
        m_nRepeatCount = 0;
        m_rectPressedArrow = m_bRepeatForward ? m_rectNextButton : m_rectPrevButton;
        SetTimer(kCalendarRepeatTimer, kCalendarRepeatSlow, nullptr);
        return;
    }
    CRect rectTitle;
    const int nTitle = HitTestMonthTitle(point, &rectTitle);
    if (nTitle >= 0)
    {
        ReleaseCapture();
        CPoint ptCenter = rectTitle.CenterPoint();
        ClientToScreen(&ptCenter);
        // The picker is a frame: it deletes itself once its window is gone.
        (new CKVXPMonthPickerWnd(this, nTitle))->Create(ptCenter.x, ptCenter.y);
        return;
    }

    m_bWeekNumberDrag = FALSE;
    m_bLastRangeWholeWeeks = FALSE;
    const COleDateTime dateWeek =
        m_bShowWeekNumbers && m_bMultipleSelection ? HitTestWeek(point, TRUE) : GetUtilities()->GetNullDate();
    if (!IsNullDate(dateWeek))
    {
        m_dateDragStart = m_dateDragEnd = dateWeek;
        m_bWeekNumberDrag = TRUE;
        if ((nFlags & MK_CONTROL) == 0)
            ClearSelection(FALSE, TRUE);
    }
    else
    {
        int nPart = 0;
        const COleDateTime date = HitTest(point, &nPart);
        if (IsNullDate(date))
            return;
        m_dateDragStart = m_dateDragEnd = date;
        if (!m_bMultipleSelection || nPart != 0)
        {
            if (nPart < 0)
                ScrollToPrevMonth();
            else if (nPart > 0)
                ScrollToNextMonth();
            if (m_bMultipleSelection)
                m_dateDragStart = m_dateDragEnd = GetUtilities()->GetNullDate();
            SelectDate(date, FALSE, TRUE, TRUE);
            if (m_bMultipleSelection)
                return;
        }
        if ((nFlags & MK_CONTROL) == 0)
        {
            m_bSelectionChanged = TRUE;
            ClearSelection(FALSE, TRUE);
        }
    }
    OnMouseMove(nFlags | MK_LBUTTON, point);
}

void CKVXPCalendar::OnMouseMove(UINT nFlags, CPoint point)
{
    CKVXPWnd::OnMouseMove(nFlags, point);
    if ((nFlags & MK_LBUTTON) == 0 || IsNullDate(m_dateDragStart) || !m_bMultipleSelection)
        return;
    const COleDateTime dateEnd = m_bWeekNumberDrag ? HitTestWeek(point, FALSE) : HitTestDate(point);
    if (IsNullDate(dateEnd))
        return;
    const COleDateTime dateOldEnd = m_dateDragEnd;
    m_dateDragEnd = dateEnd;
    if (m_bWeekNumberDrag || IsNullDate(dateOldEnd) || dateEnd.GetMonth() != dateOldEnd.GetMonth() ||
        dateEnd.GetYear() != dateOldEnd.GetYear())
    {
        RedrawMonthsArea();
        return;
    }
    RedrawMonthOf(dateEnd);
    if (!m_bWeeksMode)
        return;
    COleDateTime dateFrom = std::min({dateOldEnd, dateEnd, m_dateDragStart});
    COleDateTime dateTo = std::max({dateOldEnd, dateEnd, m_dateDragStart});
    if ((dateTo - dateFrom).GetTotalDays() > 6)
    {
        WidenToWholeWeeks(dateFrom, dateTo);
        RedrawMonthOf(dateFrom);
        RedrawMonthOf(dateTo);
    }
}

void CKVXPCalendar::OnLButtonUp(UINT nFlags, CPoint point)
{
    CKVXPWnd::OnLButtonUp(nFlags, point);
    ReleaseCapture();
    KillTimer(kCalendarRepeatTimer);
    const COleDateTime dateOldCursor = m_dateCursor;
    const COleDateTime& dateNull = GetUtilities()->GetNullDate();

    if (!IsNullDate(m_dateDragStart))
    {
        m_dateCursor = HitTestDate(point);
        if (m_bMultipleSelection)
        {
            COleDateTime dateFrom = std::min(m_dateDragStart, m_dateDragEnd);
            COleDateTime dateTo = std::max(m_dateDragStart, m_dateDragEnd);
            m_bLastRangeWholeWeeks = m_bWeekNumberDrag || (m_bWeeksMode && (dateTo - dateFrom).GetTotalDays() > 6);
            if (m_bLastRangeWholeWeeks)
                WidenToWholeWeeks(dateFrom, dateTo);
            for (COleDateTime date = dateFrom; date <= dateTo; date += kCalendarOneDay)
            {
                if ((nFlags & MK_CONTROL) != 0 && IsDateSelected(date))
                    UnselectDate(date, FALSE, FALSE);
                else
                    SelectDate(date, TRUE, FALSE, FALSE);
                m_bSelectionChanged = TRUE;
            }
        }
        else
            SelectDate(m_dateDragStart, TRUE, FALSE, FALSE);
    }
    if (!IsNullDate(m_dateCursor))
        m_bCursorFollowsSelection = FALSE;
    else if (!m_setSelected.empty())
    {
        m_dateCursor = GetSelectionEdge(TRUE);
        m_bCursorFollowsSelection = FALSE;
    }

    const COleDateTime dateClicked = m_dateDragStart == m_dateDragEnd ? m_dateDragStart : dateNull;
    m_dateDragStart = m_dateDragEnd = dateNull;
    m_bWeekNumberDrag = FALSE;
    if (m_bSelectionChanged)
    {
        m_bSelectionChanged = FALSE;
        if (m_bMultipleSelection)
            OnSelectionChanged();
    }
    if (m_dateCursor != dateOldCursor)
    {
        RedrawDate(dateOldCursor);
        RedrawDate(m_dateCursor);
    }
    RedrawMonthsArea();

    CKVXPCalendarBar* pBar = GetParentCalendarBar();
    if (pBar != nullptr && !IsNullDate(dateClicked))
    {
        pBar->OnDateClicked(dateClicked);
        return;
    }
    if (!IsNullDate(dateClicked))
        PassDateToOwner(dateClicked);
    else if (m_pOwnerDateTime != nullptr && m_bMultipleSelection && GetSelectedCount() > 1 &&
             m_dateCursor.GetStatus() == COleDateTime::valid)
        PassDateToOwner(GetDate());
}

void CKVXPCalendar::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kCalendarRepeatTimer)
        return;
    CPoint ptCursor;
    ::GetCursorPos(&ptCursor);
    ScreenToClient(&ptCursor);
    if (!m_rectPressedArrow.PtInRect(ptCursor))
        return;
    if (m_bRepeatForward)
        ScrollToNextMonth();
    else
        ScrollToPrevMonth();
    if (m_bRepeatSlowPhase && m_nRepeatCount++ >= kCalendarSlowRepeats)
    {
        m_bRepeatSlowPhase = FALSE;
        SetTimer(kCalendarRepeatTimer, kCalendarRepeatFast, nullptr);
    }
}

void CKVXPCalendar::OnCancelMode()
{
    CKVXPWnd::OnCancelMode();
    if (GetCapture() == this)
        ReleaseCapture();
    KillTimer(kCalendarRepeatTimer);
}

BOOL CKVXPCalendar::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (m_bShowWeekNumbers && m_bMultipleSelection)
    {
        CPoint ptCursor;
        ::GetCursorPos(&ptCursor);
        ScreenToClient(&ptCursor);
        if (!IsNullDate(HitTestWeek(ptCursor, TRUE)))
        {
            ::SetCursor(GetUtilities()->GetCalendarCursor(this));
            return TRUE;
        }
    }
    return CKVXPWnd::OnSetCursor(pWnd, nHitTest, message);
}

// ---- Keyboard ----

UINT CKVXPCalendar::OnGetDlgCode()
{
    return DLGC_WANTARROWS;
}

void CKVXPCalendar::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    const COleDateTime current = IsNullDate(m_dateCursor) ? GetDate() : m_dateCursor;
    if (m_hwndMonthPicker != nullptr || (IsNullDate(current) && (nChar < VK_PRIOR || nChar > VK_DOWN)))
    {
        CKVXPWnd::OnKeyDown(nChar, nRepCnt, nFlags);
        return;
    }
    COleDateTime candidate = current;
    if (IsNullDate(current))
    {
        const COleDateTime now = COleDateTime::GetCurrentTime();
        candidate = COleDateTime(now.GetYear(), now.GetMonth(), 1, now.GetHour(), now.GetMinute(), now.GetSecond());
    }
    else
    {
        if (GetUtilities()->IsWindowRTL(this) && (nChar == VK_LEFT || nChar == VK_RIGHT))
            nChar = nChar == VK_LEFT ? VK_RIGHT : VK_LEFT;
        const BOOL bCtrl = IsCalendarKeyDown(VK_CONTROL);
        if (bCtrl && nChar == VK_LEFT)
            nChar = VK_PRIOR;
        else if (bCtrl && nChar == VK_RIGHT)
            nChar = VK_NEXT;
        const BOOL bShiftRange = IsCalendarKeyDown(VK_SHIFT) && m_bMultipleSelection;
        const int nDaysInMonth = CKVXPUtilities::GetDaysInMonth(current.GetMonth(), current.GetYear());
        const auto dayOfMonth = [&current](int nDay)
        {
            return COleDateTime(current.GetYear(), current.GetMonth(), nDay, current.GetHour(), current.GetMinute(),
                                current.GetSecond());
        };
        int nExtend = 0;
        switch (nChar)
        {
        case VK_END:
            nExtend = INT_MAX;
            candidate = dayOfMonth(nDaysInMonth);
            break;
        case VK_HOME:
            nExtend = INT_MIN;
            candidate = dayOfMonth(1);
            break;
        case VK_LEFT:
            nExtend = -1;
            candidate = current - kCalendarOneDay;
            break;
        case VK_RIGHT:
            nExtend = 1;
            candidate = current + kCalendarOneDay;
            break;
        case VK_UP:
            nExtend = -7;
            candidate = current - COleDateTimeSpan(7, 0, 0, 0);
            break;
        case VK_DOWN:
            nExtend = 7;
            candidate = current + COleDateTimeSpan(7, 0, 0, 0);
            break;
        case VK_PRIOR:
            ScrollToPrevMonth();
            return;
        case VK_NEXT:
            ScrollToNextMonth();
            return;
        default:
            break;
        }
        if (bShiftRange && nExtend != 0)
        {
            ExtendSelection(nExtend);
            return;
        }
    }
    if (candidate == current || candidate.GetStatus() != COleDateTime::valid)
    {
        CKVXPWnd::OnKeyDown(nChar, nRepCnt, nFlags);
        return;
    }
    const COleDateTime dateOldCursor = m_dateCursor;
    m_dateCursor = candidate;
    SetDate(candidate);
    if (m_dateCursor != dateOldCursor)
    {
        RedrawDate(dateOldCursor);
        RedrawDate(m_dateCursor);
    }
}

void CKVXPCalendar::ExtendSelection(int nDays)
{
    if (IsNullDate(m_dateCursor) || m_setSelected.empty())
        return;
    const int nCursorDay = m_dateCursor.GetDay();
    if (nDays == INT_MIN)
        nDays = 1 - nCursorDay;
    else if (nDays == INT_MAX)
        nDays = CKVXPUtilities::GetDaysInMonth(m_dateCursor.GetMonth(), m_dateCursor.GetYear()) - nCursorDay;
    if (nDays == 0)
        return;
    const BOOL bForward = nDays > 0;
    const COleDateTimeSpan step = bForward ? kCalendarOneDay : -kCalendarOneDay;
    int nSteps = std::abs(nDays);
    COleDateTime dateProbe = m_dateCursor;
    if (m_setSelected.size() > 1 && DateAtMidnight(m_dateCursor) == GetSelectionEdge(bForward))
    {
        UnselectDate(m_dateCursor, FALSE, FALSE);
        m_dateCursor += step;
        nSteps--;
    }
    for (int i = 0; i < nSteps; i++)
    {
        dateProbe += step;
        if (IsDateSelected(dateProbe))
        {
            UnselectDate(dateProbe, TRUE, FALSE);
            m_dateCursor = dateProbe + step;
        }
        else
        {
            if (!SelectDate(dateProbe, TRUE, FALSE, FALSE))
                break;
            m_dateCursor = dateProbe;
        }
    }
    m_bCursorFollowsSelection = FALSE;
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    OnSelectionChanged();
}

void CKVXPCalendar::OnTodayButton()
{
    SetFocus();
    const COleDateTime now = COleDateTime::GetCurrentTime();
    if (EnsureVisible(now, TRUE) && !m_bMultipleSelection)
        PassDateToOwner(now);
}

void CKVXPCalendar::OnTodayButtonClicked()
{
    OnTodayButton();
}

void CKVXPCalendar::OnKillFocus(CWnd* pNewWnd)
{
    CKVXPWnd::OnKillFocus(pNewWnd);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ERASE | RDW_UPDATENOW);
    if (pNewWnd != &m_wndTodayButton && m_hwndMonthPicker == nullptr)
        PassDateToOwner(GetUtilities()->GetNullDate());
}

BOOL CKVXPCalendar::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && IsPopup() && (pMsg->wParam == VK_ESCAPE || pMsg->wParam == VK_RETURN))
    {
        PassDateToOwner(pMsg->wParam == VK_RETURN ? GetDate() : GetUtilities()->GetNullDate());
        return TRUE;
    }
    if (pMsg->message == WM_LBUTTONDOWN && m_pOwnerDateTime != nullptr && RouteOwnerButtonDown(pMsg))
        return TRUE;
    if (pMsg->message == WM_LBUTTONUP && pMsg->hwnd == m_wndTodayButton.GetSafeHwnd())
    {
        CPoint ptCursor;
        ::GetCursorPos(&ptCursor);
        CRect rectButton;
        m_wndTodayButton.GetWindowRect(rectButton);
        if (!rectButton.PtInRect(ptCursor))
            SetFocus();
    }
    return CKVXPWnd::PreTranslateMessage(pMsg);
}

BOOL CKVXPCalendar::RouteOwnerButtonDown(const MSG* pMsg)
{
    if (pMsg->hwnd == m_hWnd)
    {
        OnLButtonDown(static_cast<UINT>(pMsg->wParam),
                      CPoint(static_cast<short>(LOWORD(pMsg->lParam)), static_cast<short>(HIWORD(pMsg->lParam))));
        return TRUE;
    }
    if (pMsg->hwnd == m_wndTodayButton.GetSafeHwnd())
    {
        m_wndTodayButton.SendMessage(pMsg->message, pMsg->wParam, pMsg->lParam);
        return TRUE;
    }
    return FALSE;
}

// ---- Accessibility ----

HRESULT CKVXPCalendar::AccGetName(VARIANT varChild, BSTR* pszName)
{
    if (pszName == nullptr)
        return E_INVALIDARG;
    if (!IsCalendarSelf(varChild))
        return S_FALSE;
    CString strName;
    GetWindowText(strName);
    *pszName = (strName.IsEmpty() ? CString(L"CalendarCtrl") : strName).AllocSysString();
    return S_OK;
}

HRESULT CKVXPCalendar::AccGetValue(VARIANT varChild, BSTR* pszValue)
{
    if (pszValue == nullptr)
        return E_INVALIDARG;
    if (!IsCalendarSelf(varChild) || m_setSelected.empty())
        return S_FALSE;
    CString strValue;
    if (m_bMultipleSelection && m_setSelected.size() > 1)
    {
        const CString strFirst = GetSelectionEdge(TRUE).Format(L"%d.%m.%Y");
        const CString strLast = GetSelectionEdge(FALSE).Format(L"%d.%m.%Y");
        strValue = strFirst + (m_setSelected.size() == 2 ? L", " : L" - ") + strLast;
    }
    else
    {
        const COleDateTime date = GetDate();
        if (static_cast<DATE>(date) == 0)
            return S_FALSE;
        strValue = date.Format(L"%d.%m.%Y");
    }
    *pszValue = strValue.AllocSysString();
    return S_OK;
}

HRESULT CKVXPCalendar::AccGetRole(VARIANT varChild, VARIANT* pvarRole)
{
    if (pvarRole == nullptr)
        return E_INVALIDARG;
    if (!IsCalendarSelf(varChild))
        return S_FALSE;
    pvarRole->vt = VT_I4;
    pvarRole->lVal = ROLE_SYSTEM_CLIENT;
    return S_OK;
}

HRESULT CKVXPCalendar::AccGetHelp(VARIANT varChild, BSTR* pszHelp)
{
    if (pszHelp == nullptr)
        return E_INVALIDARG;
    if (!IsCalendarSelf(varChild))
        return S_FALSE;
    *pszHelp = CString(L"KVXPCalendar").AllocSysString();
    return S_OK;
}

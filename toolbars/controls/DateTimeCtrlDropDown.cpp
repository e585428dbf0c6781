#include "toolbars/controls/DateTimeCtrl.h"

#include "core/Utilities.h"
#include "toolbars/controls/Calendar.h"
#include "toolbars/controls/DateTimeListPopup.h"

BOOL CKVXPDateTimeCtrl::OnDropDown(BOOL bByMouse)
{
    if (!IsWindowEnabled() || IsDropDownOpen() || !m_bDropDownOption || !m_bChecked ||
        !(m_bDateOption || m_bDropDownListOption))
        return FALSE;
    if (m_bDropDownListOption || m_bListOnly)
    {
        ShowDateTimeList(m_nCurrentKind >= kPartHour && m_nCurrentKind <= kPartSecond);
        return TRUE;
    }
    m_bDropButtonPressed = bByMouse;
    SetCapture();
    if (m_bDropButtonPressed)
        RedrawDropButton();
    DropDownCalendar();
    if (GetCapture() == this)
        ReleaseCapture();
    if (m_pCalendar != nullptr)
        m_pCalendar->SetFocus();
    return TRUE;
}

CKVXPCalendar* CKVXPDateTimeCtrl::DropDownCalendar()
{
    if (!m_bDropDownOption)
        return nullptr;
    if (m_pCalendar != nullptr)
        CloseCalendar(GetUtilities()->GetNullDate());

    auto* pCalendar = new CKVXPCalendar;
    pCalendar->m_bKeepProgramLocale = m_bKeepProgramLocale;
    pCalendar->SetDate(m_date);
    pCalendar->SetFirstDayOfWeek(-1);
    pCalendar->ShowTodayButton(m_bShowTodayButton);
    pCalendar->SetVisualManagerMode(m_bVisualManagerStyle);
    pCalendar->m_nDayNameLength = 2;
    pCalendar->SetMinDate(m_dateMin);
    pCalendar->SetMaxDate(m_dateMax);

    CRect rectWindow;
    GetWindowRect(rectWindow);
    const CPoint pt(rectWindow.left + m_ptDropDownOffset.x, rectWindow.bottom + m_ptDropDownOffset.y);
    if (!pCalendar->Create(WS_POPUP | WS_VISIBLE, CRect(pt, CSize(0, 0)), this, 0))
    {
        // A popup that never got its window does not delete itself.
        delete pCalendar;
        return nullptr;
    }
    m_pCalendar = pCalendar;
    return m_pCalendar;
}

void CKVXPDateTimeCtrl::CloseCalendar(const COleDateTime& date)
{
    if (m_pCalendar == nullptr)
        return;
    BOOL bChanged = FALSE;
    if (!CKVXPCalendar::IsNullDate(date))
    {
        const COleDateTime dateCurrent(GetDate());
        if (dateCurrent.GetYear() != date.GetYear() || dateCurrent.GetMonth() != date.GetMonth() ||
            dateCurrent.GetDay() != date.GetDay())
        {
            SetDate(COleDateTime(date.GetYear(), date.GetMonth(), date.GetDay(), m_date.GetHour(),
                                 m_date.GetMinute(), m_date.GetSecond()));
            bChanged = TRUE;
        }
    }
    // Posted: the calendar calls here from its own handlers and must not be destroyed under them.
    m_pCalendar->PostMessage(WM_CLOSE);
    m_pCalendar = nullptr;
    if (GetSafeHwnd() == nullptr)
        return;
    if (GetUtilities()->IsPrimaryMouseButtonDown())
    {
        CPoint pt;
        ::GetCursorPos(&pt);
        ScreenToClient(&pt);
        m_bSwallowNextClick = m_rectDropButton.PtInRect(pt);
    }
    SetFocus();
    if (bChanged)
        OnValueChanged();
}

void CKVXPDateTimeCtrl::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (m_bDropButtonPressed)
    {
        ReleaseDropButton();
        if (GetCapture() == this)
            ReleaseCapture();
        if (m_pCalendar != nullptr)
            m_pCalendar->SetFocus();
    }
    m_bSwallowNextClick = FALSE;
    CButton::OnLButtonUp(nFlags, point);
}

void CKVXPDateTimeCtrl::OnMouseMove(UINT nFlags, CPoint point)
{
    CButton::OnMouseMove(nFlags, point);
    if (!IsWindowEnabled())
        return;
    const BOOL bButtonHot = m_rectDropButton.PtInRect(point);
    const BOOL bCheckHot = m_bHasCheckBox && m_rectCheckBox.PtInRect(point);
    const BOOL bChanged = bButtonHot != m_bDropButtonHot || bCheckHot != m_bCheckBoxHot;
    if (bButtonHot != m_bDropButtonHot)
    {
        m_bDropButtonHot = bButtonHot;
        RedrawDropButton();
    }
    if (bCheckHot != m_bCheckBoxHot)
    {
        m_bCheckBoxHot = bCheckHot;
        InvalidateRect(m_rectCheckBox);
    }
    if (bChanged && !m_bMouseTracking)
        m_bMouseTracking = GetUtilities()->TrackMouse(this, TME_LEAVE);
}

void CKVXPDateTimeCtrl::OnMouseLeave()
{
    m_bMouseTracking = FALSE;
    m_bDropButtonHot = FALSE;
    m_bCheckBoxHot = FALSE;
    InvalidateRect(m_rectCheckBox);
    RedrawDropButton();
}

void CKVXPDateTimeCtrl::OnCancelMode()
{
    CButton::OnCancelMode();
    m_bSwallowNextClick = FALSE;
    if (m_bMouseTracking)
        OnMouseLeave();
}

BOOL CKVXPDateTimeCtrl::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (m_bChecked && !m_bListOnly && !IsDropDownOpen())
    {
        CPoint pt;
        ::GetCursorPos(&pt);
        ScreenToClient(&pt);
        if (m_rectEdit.PtInRect(pt) && !m_rectDropButton.PtInRect(pt) && !m_rectSpin.PtInRect(pt))
        {
            ::SetCursor(::LoadCursorW(nullptr, IDC_IBEAM));
            return TRUE;
        }
    }
    return CButton::OnSetCursor(pWnd, nHitTest, message);
}

BOOL CKVXPDateTimeCtrl::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_SYSKEYDOWN && GetFocus() == this)
    {
        if (m_hListWnd != nullptr)
            ::SendMessageW(m_hListWnd, WM_CLOSE, 0, 0);
        else if (pMsg->wParam == VK_DOWN)
            OnDropDown(FALSE);
        // No system key reaches the frame while the control has the focus.
        return TRUE;
    }
    if (pMsg->message == WM_KEYDOWN && m_hListWnd != nullptr &&
        (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE))
    {
        auto* pPopup = DYNAMIC_DOWNCAST(CKVXPDateTimeListPopup, CWnd::FromHandlePermanent(m_hListWnd));
        if (pPopup != nullptr && pMsg->wParam == VK_RETURN)
            pPopup->GetList().CommitSelection();
        ::SendMessageW(m_hListWnd, WM_CLOSE, 0, 0);
        return TRUE;
    }
    return CButton::PreTranslateMessage(pMsg);
}

void CKVXPDateTimeCtrl::ShowDateTimeList(BOOL bTimePage)
{
    CKVXPDateTimeListOptions options;
    options.bVisualManagerStyle = m_bVisualManagerStyle;
    options.bListOnly = m_bListOnly;
    options.nPageMode = !m_bTimeOption   ? CKVXPDateTimeList::kDateOnly
                        : !m_bDateOption ? CKVXPDateTimeList::kTimeOnly
                                         : CKVXPDateTimeList::kTwoPages;
    options.nMonthFormat = m_nMonthFormat;
    options.nDateOrder = m_nDateOrder;
    options.nTwelveHourClock = !m_b24Hour;
    options.bStartOnTimePage = bTimePage;
    options.nFirstYear = m_dateMin.GetYear();
    options.nLastYear = m_dateMax.GetYear();
    options.bCaptureMouse = TRUE;
    options.nFontMode = 1;
    options.bShowTodayButton = m_bShowTodayButton;
    options.bTranslation = m_bTranslationEnabled;
    options.bKeepProgramLocale = m_bKeepProgramLocale;

    CRect rectWindow;
    GetWindowRect(rectWindow);
    if (!CanShowDateTimeList(rectWindow.left, rectWindow.bottom, options))
        return;
    const int x = GetUtilities()->IsWindowRTL(this) ? rectWindow.right - m_ptDropDownOffset.x
                                                    : rectWindow.left + m_ptDropDownOffset.x;
    COleDateTime dateChosen;
    const BOOL bChosen = RunDateTimeList(this, m_date, x, rectWindow.bottom + m_ptDropDownOffset.y, &options,
                                         dateChosen);
    if (GetSafeHwnd() == nullptr || !bChosen)
        return;
    // The list's days and times are not bounded by the range; a choice past a bound lands on it.
    if (!CKVXPCalendar::IsNullDate(m_dateMin) && dateChosen < m_dateMin)
        dateChosen = m_dateMin;
    if (!CKVXPCalendar::IsNullDate(m_dateMax) && dateChosen > m_dateMax)
        dateChosen = m_dateMax;
    m_date = dateChosen;
    InvalidateRect(m_rectEdit);
    OnValueChanged();
}

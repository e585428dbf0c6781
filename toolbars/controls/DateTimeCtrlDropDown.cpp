#include "toolbars/controls/DateTimeCtrl.h"

#include "core/Utilities.h"
#include "toolbars/controls/Calendar.h"

BOOL CKVXPDateTimeCtrl::OnDropDown(BOOL bByMouse)
{
    if (!IsWindowEnabled() || IsDropDownOpen() || !m_bDropDownOption || !m_bChecked || !m_bDateOption)
        return FALSE;
    // The drop-down list is not available; such a control has no drop-down to open.
    if (m_bDropDownListOption || m_bListOnly)
        return FALSE;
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
    return CButton::PreTranslateMessage(pMsg);
}

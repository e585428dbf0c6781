#include "toolbars/controls/DateTimeCtrl.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cwctype>

#include "core/Utilities.h"
#include "toolbars/controls/Calendar.h"
#include "toolbars/controls/CrtLocaleScope.h"

namespace
{
// The value's fields, edited one at a time and put back together.
struct CDateTimeFields
{
    explicit CDateTimeFields(const COleDateTime& date)
        : nYear(date.GetYear()), nMonth(date.GetMonth()), nDay(date.GetDay()), nHour(date.GetHour()),
          nMinute(date.GetMinute()), nSecond(date.GetSecond())
    {
    }

    COleDateTime ToDate() const { return COleDateTime(nYear, nMonth, nDay, nHour, nMinute, nSecond); }
    int MonthLength() const { return CKVXPUtilities::GetDaysInMonth(nMonth, nYear); }
    // Keeps a day that was the month's last day on the last day of the new month, else cuts it to its length.
    void MoveToMonth(int nNewMonth)
    {
        const BOOL bWasLastDay = nDay == MonthLength();
        nMonth = nNewMonth;
        nDay = bWasLastDay ? MonthLength() : std::min(nDay, MonthLength());
    }

    int nYear;
    int nMonth;
    int nDay;
    int nHour;
    int nMinute;
    int nSecond;
};

int WrapDateTimeField(int nValue, int nFirst, int nLast)
{
    if (nValue < nFirst)
        return nLast;
    if (nValue > nLast)
        return nFirst;
    return nValue;
}
}  // namespace

BOOL CKVXPDateTimeCtrl::StoreEdit(const COleDateTime& date)
{
    if (!IsInRange(date))
        return FALSE;
    m_date = date;
    if (GetSafeHwnd() != nullptr)
    {
        InvalidateRect(m_rectEdit);
        UpdateWindow();
    }
    OnValueChanged();
    return TRUE;
}

void CKVXPDateTimeCtrl::Step(int nDelta)
{
    if (IsUncheckedWithCheckBox())
        return;
    CDateTimeFields fields(m_date);
    switch (m_nCurrentKind)
    {
    case kPartDay:
        fields.nDay = WrapDateTimeField(fields.nDay + nDelta, 1, fields.MonthLength());
        break;
    case kPartMonth:
        fields.MoveToMonth(WrapDateTimeField(fields.nMonth + nDelta, 1, 12));
        break;
    case kPartYear:
        fields.nYear = std::clamp(fields.nYear + nDelta, 100, 9998);
        fields.nDay = std::min(fields.nDay, fields.MonthLength());
        break;
    case kPartHour:
        fields.nHour = WrapDateTimeField(fields.nHour + nDelta, 0, 23);
        break;
    case kPartMinute:
        fields.nMinute = WrapDateTimeField(fields.nMinute + nDelta, 0, 59);
        break;
    case kPartSecond:
        fields.nSecond = WrapDateTimeField(fields.nSecond + nDelta, 0, 59);
        break;
    case kPartAmPm:
        fields.nHour += fields.nHour > 11 ? -12 : 12;
        break;
    default:
        return;
    }
    COleDateTime dateNew = fields.ToDate();
    if (nDelta > 0 && dateNew > m_dateMax && !CKVXPCalendar::IsNullDate(m_dateMax))
        dateNew = m_dateMax;
    else if (nDelta < 0 && dateNew < m_dateMin && !CKVXPCalendar::IsNullDate(m_dateMin))
        dateNew = m_dateMin;
    if (dateNew != m_date)
        StoreEdit(dateNew);
}

void CKVXPDateTimeCtrl::SetToLimit(BOOL bFirst)
{
    if (IsUncheckedWithCheckBox())
        return;
    CDateTimeFields fields(m_date);
    switch (m_nCurrentKind)
    {
    case kPartDay:
        fields.nDay = bFirst ? 1 : fields.MonthLength();
        break;
    case kPartMonth:
        fields.nMonth = bFirst ? 1 : 12;
        fields.nDay = std::min(fields.nDay, fields.MonthLength());
        break;
    case kPartHour:
        fields.nHour = bFirst ? 0 : 23;
        break;
    case kPartMinute:
        fields.nMinute = bFirst ? 0 : 59;
        break;
    case kPartSecond:
        fields.nSecond = bFirst ? 0 : 59;
        break;
    default:
        return;
    }
    const COleDateTime dateNew = fields.ToDate();
    if (dateNew != m_date)
        StoreEdit(dateNew);
}

void CKVXPDateTimeCtrl::TypeDigit(int nDigit)
{
    if (m_nCurrentKind == kPartCheckBox || m_nCurrentKind == kPartAmPm || m_nCurrentKind == kPartNone)
        return;
    const BOOL bFirstDigit = m_nPendingDigit < 0;
    if (bFirstDigit)
        m_nYearDigits = 0;
    const int nNumber = bFirstDigit ? nDigit : m_nPendingDigit * 10 + nDigit;
    int nNextPending = nDigit;
    BOOL bCompleteAtOnce = FALSE;

    CDateTimeFields fields(m_date);
    switch (m_nCurrentKind)
    {
    case kPartMonth:
        if (m_nMonthFormat == 2 && nNumber >= 1 && nNumber <= 12)
        {
            fields.nMonth = nNumber;
            // No month starts with a digit above 1, so that digit is the whole entry.
            bCompleteAtOnce = bFirstDigit && nDigit > 1;
            fields.nDay = std::min(fields.nDay, fields.MonthLength());
        }
        break;
    case kPartDay:
        fields.nDay = nNumber;
        break;
    case kPartYear:
        if (m_bTwoDigitYear)
        {
            int nYear = nNumber + fields.nYear / 100 * 100;
            if (nYear < m_nCenturyWindowEnd - 99)
                nYear = nNumber + m_nCenturyWindowEnd / 100 * 100;
            else if (nYear > m_nCenturyWindowEnd)
                nYear = nNumber + (m_nCenturyWindowEnd / 100 - 1) * 100;
            fields.nYear = nYear;
        }
        else
        {
            static constexpr int kPlaces[4] = {1000, 100, 10, 1};
            const int nPlace = kPlaces[std::min(m_nYearDigits, 3)];
            const int nOldDigit = fields.nYear / nPlace % 10;
            fields.nYear = std::min(9998, fields.nYear + (nDigit - nOldDigit) * nPlace);
        }
        m_nYearDigits++;
        break;
    case kPartHour:
        if (m_b24Hour)
            fields.nHour = nNumber;
        else
        {
            const BOOL bAfternoon = fields.nHour > 11;
            fields.nHour = nNumber > 12 ? nDigit : nNumber;
            if (bAfternoon)
                fields.nHour += 12;
            if (fields.nHour == 24)
                fields.nHour = 0;
            if (nDigit != 1)
                nNextPending = -1;
        }
        break;
    case kPartMinute:
        fields.nMinute = nNumber;
        break;
    case kPartSecond:
        fields.nSecond = nNumber;
        break;
    default:
        return;
    }

    const BOOL bStored = StoreEdit(fields.ToDate());
    if (bCompleteAtOnce)
    {
        m_nPendingDigit = -1;
        if (bStored && m_nCurrentPart + 1 < m_nPartCount)
            NextPart();
        return;
    }
    if (bFirstDigit)
    {
        m_nPendingDigit = nNextPending;
        return;
    }
    const int nDigitsNeeded = m_bTwoDigitYear ? 2 : 4;
    const BOOL bYearIncomplete = m_nCurrentKind == kPartYear && m_nYearDigits < nDigitsNeeded;
    if (bStored && m_nCurrentPart + 1 < m_nPartCount)
    {
        if (!bYearIncomplete)
        {
            m_nPendingDigit = -1;
            NextPart();
        }
    }
    else if (m_nCurrentKind == kPartYear && !bYearIncomplete)
    {
        m_nPendingDigit = -1;
        m_nYearDigits = 0;
    }
}

void CKVXPDateTimeCtrl::TypeMonthLetter(UINT nKey)
{
    CDateTimeFields fields(m_date);
    int nFound = 0;
    {
        CKVXPCrtLocaleScope scope(m_bKeepProgramLocale);
        for (int nStep = 1; nStep < 12 && nFound == 0; nStep++)
        {
            const int nMonth = (fields.nMonth - 1 + nStep) % 12 + 1;
            const CString strName =
                COleDateTime(fields.nYear, nMonth, 1, 0, 0, 0).Format(m_nMonthFormat == 1 ? L"%B" : L"%b");
            if (strName.GetLength() > 1 && strName[0] == static_cast<WCHAR>(nKey))
                nFound = nMonth;
        }
    }
    if (nFound == 0)
        return;
    fields.MoveToMonth(nFound);
    StoreEdit(fields.ToDate());
}

void CKVXPDateTimeCtrl::TypeDesignatorLetter(UINT nKey)
{
    const WCHAR chKey = static_cast<WCHAR>(::towupper(static_cast<wint_t>(nKey)));
    CDateTimeFields fields(m_date);
    if (!m_strPM.IsEmpty() && chKey == m_strPM[0] && fields.nHour < 12)
        fields.nHour += 12;
    else if (!m_strAM.IsEmpty() && chKey == m_strAM[0] && fields.nHour > 11)
        fields.nHour -= 12;
    const COleDateTime dateNew = fields.ToDate();
    if (dateNew != m_date)
        StoreEdit(dateNew);
}

void CKVXPDateTimeCtrl::RedrawPart(int nIndex)
{
    if (GetSafeHwnd() == nullptr || nIndex < 0 || nIndex >= m_nPartCount)
        return;
    CRect rect = m_arPartRects[nIndex];
    rect.InflateRect(1, 1);
    InvalidateRect(rect);
}

void CKVXPDateTimeCtrl::MoveToPart(int nIndex)
{
    const int nOld = m_nCurrentPart;
    m_nCurrentPart = nIndex;
    m_nCurrentKind = m_arPartKinds[nIndex];
    RedrawPart(nOld);
    RedrawPart(nIndex);
}

void CKVXPDateTimeCtrl::NextPart()
{
    if (IsUncheckedWithCheckBox() || m_nCurrentKind == kPartNone || m_nPartCount == 0)
        return;
    MoveToPart((m_nCurrentPart + 1) % m_nPartCount);
}

void CKVXPDateTimeCtrl::PreviousPart()
{
    if (IsUncheckedWithCheckBox() || m_nCurrentKind == kPartNone || m_nPartCount == 0)
        return;
    MoveToPart((m_nCurrentPart + m_nPartCount - 1) % m_nPartCount);
}

void CKVXPDateTimeCtrl::ToggleCheck()
{
    m_bChecked = !m_bChecked;
    EnableSpinToMatch();
    // DATE 0 is what an unchecked control was left holding (the null date included): checking it starts from now.
    if (m_bChecked && m_date.GetStatus() != COleDateTime::invalid && static_cast<DATE>(m_date) == 0)
        m_date = COleDateTime::GetCurrentTime();
    if (GetSafeHwnd() != nullptr)
        RedrawWindow();
    OnValueChanged();
}

// Messages

UINT CKVXPDateTimeCtrl::OnGetDlgCode()
{
    return DLGC_WANTARROWS | DLGC_WANTCHARS;
}

void CKVXPDateTimeCtrl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (!IsWindowEnabled())
        return;
    if (m_hListWnd != nullptr)
    {
        ::SendMessageW(m_hListWnd, WM_KEYDOWN, nChar, 0);
        return;
    }
    if (IsUncheckedWithCheckBox())
    {
        if (nChar == VK_SPACE)
            ToggleCheck();
        return;
    }
    if (m_bListOnly)
    {
        if (nChar == VK_SPACE && m_bHasCheckBox)
            ToggleCheck();
        else if (nChar == VK_SPACE || ((nChar == VK_UP || nChar == VK_DOWN) && m_bChecked))
            ShowDateTimeList(FALSE);
        return;
    }
    if ((nChar >= '0' && nChar <= '9') || (nChar >= VK_NUMPAD0 && nChar <= VK_NUMPAD9))
    {
        TypeDigit(static_cast<int>(nChar >= VK_NUMPAD0 ? nChar - VK_NUMPAD0 : nChar - '0'));
        return;
    }
    if (nChar < 0x80 && std::isalpha(static_cast<int>(nChar)))
    {
        if (m_nCurrentKind == kPartMonth && m_nMonthFormat != 2)
            TypeMonthLetter(nChar);
        else if (m_nCurrentKind == kPartAmPm)
            TypeDesignatorLetter(nChar);
        return;
    }
    m_nPendingDigit = -1;
    switch (nChar)
    {
    case VK_SPACE:
        if (m_nCurrentKind == kPartCheckBox)
            ToggleCheck();
        else if (m_nCurrentKind == kPartAmPm)
            Step(1);
        break;
    case VK_UP:
        Step(1);
        break;
    case VK_DOWN:
        Step(-1);
        break;
    case VK_HOME:
        SetToLimit(TRUE);
        break;
    case VK_END:
        SetToLimit(FALSE);
        break;
    case VK_LEFT:
        PreviousPart();
        break;
    case VK_RIGHT:
        NextPart();
        break;
    default:
        break;
    }
    CButton::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CKVXPDateTimeCtrl::OnLButtonDown(UINT, CPoint point)
{
    // The click that closed the calendar over the drop button must not open it again.
    if (m_bSwallowNextClick)
        return;
    m_nPendingDigit = -1;
    SetFocus();
    if (m_bListOnly && !(m_bHasCheckBox && m_rectCheckBox.PtInRect(point)))
    {
        if (IsWindowEnabled() && m_bChecked)
            ShowDateTimeList(FALSE);
        return;
    }
    if (m_rectDropButton.PtInRect(point) && OnDropDown(TRUE))
        return;
    int nHit = -1;
    for (int i = 0; i < m_nPartCount && nHit < 0; i++)
    {
        if (m_arPartRects[i].PtInRect(point))
            nHit = i;
    }
    if (nHit < 0)
    {
        m_nCurrentKind = kPartNone;
        if (!m_rectEdit.PtInRect(point))
            return;
        for (CPoint pt = point; pt.x < m_rectEdit.right && nHit < 0; pt.x++)
        {
            for (int i = 0; i < m_nPartCount && nHit < 0; i++)
            {
                if (m_arPartRects[i].PtInRect(pt))
                    nHit = i;
            }
        }
        if (nHit < 0)
            return;
    }
    if (IsUncheckedWithCheckBox() && m_arPartKinds[nHit] != kPartCheckBox)
        return;
    const int nOld = m_nCurrentPart;
    m_nCurrentPart = nHit;
    m_nCurrentKind = m_arPartKinds[nHit];
    if (m_nCurrentKind == kPartCheckBox)
        ToggleCheck();
    if (nOld != nHit)
    {
        RedrawPart(nOld);
        RedrawPart(nHit);
    }
}

BOOL CKVXPDateTimeCtrl::OnMouseWheel(UINT, short zDelta, CPoint)
{
    if (!IsWindowEnabled())
        return TRUE;
    const HWND hDropDown = m_pCalendar != nullptr ? m_pCalendar->GetSafeHwnd() : m_hListWnd;
    if (hDropDown != nullptr)
    {
        const MSG* pMsg = GetCurrentMessage();
        ::SendMessageW(hDropDown, WM_MOUSEWHEEL, pMsg->wParam, pMsg->lParam);
        return TRUE;
    }
    if (m_bListOnly)
        return TRUE;
    const int nNotches = CKVXPUtilities::NormalizeWheelDelta(zDelta, TRUE);
    for (int i = 0; i < std::abs(nNotches); i++)
        Step(nNotches < 0 ? 1 : -1);
    return TRUE;
}

BOOL CKVXPDateTimeCtrl::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* pHeader = reinterpret_cast<const NMHDR*>(lParam);
    if (pHeader->idFrom == kSpinId)
    {
        if (pHeader->code == UDN_DELTAPOS)
            Step(reinterpret_cast<const NMUPDOWN*>(lParam)->iDelta < 0 ? 1 : -1);
        SetFocus();
    }
    return CButton::OnNotify(wParam, lParam, pResult);
}

void CKVXPDateTimeCtrl::OnSetFocus(CWnd* pOldWnd)
{
    CButton::OnSetFocus(pOldWnd);
    if (!m_bListOnly)
    {
        if (IsUncheckedWithCheckBox())
            m_nCurrentKind = kPartCheckBox;
        else if (m_nCurrentPart >= 0 && m_nCurrentPart < m_nPartCount)
            m_nCurrentKind = m_arPartKinds[m_nCurrentPart];
    }
    m_bFocused = TRUE;
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
}

void CKVXPDateTimeCtrl::OnKillFocus(CWnd* pNewWnd)
{
    m_bFocused = FALSE;
    m_nPendingDigit = -1;
    CButton::OnKillFocus(pNewWnd);
    if (GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
}

void CKVXPDateTimeCtrl::OnEnable(BOOL bEnable)
{
    CButton::OnEnable(bEnable);
    if (m_wndSpin.GetSafeHwnd() != nullptr)
    {
        m_wndSpin.EnableWindow(bEnable && !IsUncheckedWithCheckBox());
        m_wndSpin.RedrawWindow();
    }
}

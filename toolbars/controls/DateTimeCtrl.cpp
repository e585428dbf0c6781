#include "toolbars/controls/DateTimeCtrl.h"

#include <algorithm>

#include "controls/ControlMessages.h"
#include "core/GlobalData.h"
#include "core/PaintDC.h"
#include "core/Utilities.h"
#include "core/Wnd.h"
#include "docking/BaseControlBar.h"
#include "themes/VisualManager.h"
#include "toolbars/ToolBar.h"
#include "toolbars/controls/Calendar.h"
#include "toolbars/controls/CrtLocaleScope.h"
#include "toolbars/controls/UserLocale.h"

IMPLEMENT_DYNAMIC(CKVXPDateTimeCtrl, CButton)

namespace
{
const COleDateTime kDateTimeLowest(100, 1, 1, 0, 0, 0);
const COleDateTime kDateTimeHighest(9998, 12, 31, 23, 59, 59);

BOOL IsDateTimeDatePart(int nKind)
{
    return nKind >= CKVXPDateTimeCtrl::kPartDay && nKind <= CKVXPDateTimeCtrl::kPartYear;
}

BOOL IsDateTimeTimePart(int nKind)
{
    return nKind == CKVXPDateTimeCtrl::kPartHour || nKind == CKVXPDateTimeCtrl::kPartMinute ||
           nKind == CKVXPDateTimeCtrl::kPartSecond;
}
}  // namespace

CKVXPDateTimeCtrl::CKVXPDateTimeCtrl()
    : m_bStretchCheckBox(FALSE), m_nMonthFormat(0), m_nDateOrder(-1), m_bTwoDigitYear(TRUE),
      m_nCenturyWindowEnd(2090), m_bKeepProgramLocale(FALSE), m_bCheckBoxOption(TRUE), m_bDropDownOption(TRUE),
      m_bDropDownListOption(FALSE), m_bDateOption(TRUE), m_bTimeOption(TRUE), m_bSpinOption(TRUE),
      m_bAutoSize(TRUE), m_bVisualManagerStyle(GetGlobalData()->m_bControlsUseVisualManager), m_hFont(nullptr),
      m_bListOnly(FALSE), m_hListWnd(nullptr), m_date(COleDateTime::GetCurrentTime()), m_dateMin(kDateTimeLowest),
      m_dateMax(kDateTimeHighest), m_nCurrentKind(0), m_nCurrentPart(0), m_bHasCheckBox(FALSE), m_bChecked(TRUE),
      m_arPartKinds{}, m_nPartCount(0), m_b24Hour(FALSE), m_b24HourByLocale(TRUE), m_bSeconds(FALSE),
      m_bFocused(FALSE), m_nPendingDigit(-1), m_pCalendar(nullptr), m_bDropButtonPressed(FALSE), m_bDropButtonHot(FALSE),
      m_bCheckBoxHot(FALSE), m_nContentWidth(0), m_nContentHeight(0), m_nYearDigits(0), m_bCreatedByControl(FALSE),
      m_clrText(static_cast<COLORREF>(-1)), m_clrBackground(static_cast<COLORREF>(-1)), m_bShowTodayButton(TRUE),
      m_bSpinParentBackground(FALSE), m_ptDropDownOffset(0, 0), m_bSwallowNextClick(FALSE),
      m_bMouseTracking(FALSE), m_bTranslationEnabled(FALSE)
{
}

// Options

void CKVXPDateTimeCtrl::SetState(WORD wOptions, WORD wMask)
{
    if ((wOptions & (kDate | kTime)) == 0)
        wOptions |= kDate | kTime;
    const auto take = [&](WORD wBit, BOOL& bField) {
        if (wMask & wBit)
            bField = (wOptions & wBit) != 0;
    };
    take(kSpin, m_bSpinOption);
    take(kDate, m_bDateOption);
    take(kTime, m_bTimeOption);
    take(kCheckBox, m_bCheckBoxOption);
    take(kDropDown, m_bDropDownOption);
    take(k24Hour, m_b24Hour);
    take(kChecked, m_bChecked);
    take(k24HourByLocale, m_b24HourByLocale);
    take(kSeconds, m_bSeconds);
    take(kDropDownList, m_bDropDownListOption);
    if ((wOptions & wMask & kDropDownList) != 0)
        m_bDropDownOption = TRUE;
    Relayout();
}

WORD CKVXPDateTimeCtrl::GetState() const
{
    WORD wState = 0;
    const auto put = [&](WORD wBit, BOOL bField) {
        if (bField)
            wState |= wBit;
    };
    put(kSpin, m_bSpinOption);
    put(kDate, m_bDateOption);
    put(kTime, m_bTimeOption);
    put(kCheckBox, m_bCheckBoxOption);
    put(kDropDown, m_bDropDownOption);
    put(k24Hour, m_b24Hour);
    put(kChecked, m_bChecked);
    put(k24HourByLocale, m_b24HourByLocale);
    put(kSeconds, m_bSeconds);
    put(kDropDownList, m_bDropDownListOption);
    return wState;
}

// Value and range

void CKVXPDateTimeCtrl::SetDate(const COleDateTime& date)
{
    m_date = date;
    if (m_bHasCheckBox)
    {
        m_bChecked = !CKVXPCalendar::IsNullDate(date);
        EnableSpinToMatch();
    }
    if (GetSafeHwnd() != nullptr)
        RedrawWindow();
}

DATE CKVXPDateTimeCtrl::GetDate() const
{
    if (!m_bChecked)
        return 0;
    const COleDateTime dateSource = m_bDateOption ? m_date : COleDateTime::GetCurrentTime();
    const int nHour = m_bTimeOption ? m_date.GetHour() : 0;
    const int nMinute = m_bTimeOption ? m_date.GetMinute() : 0;
    const int nSecond = m_bTimeOption && m_bSeconds ? m_date.GetSecond() : 0;
    return COleDateTime(dateSource.GetYear(), dateSource.GetMonth(), dateSource.GetDay(), nHour, nMinute, nSecond);
}

BOOL CKVXPDateTimeCtrl::SetMinDate(DATE date)
{
    const COleDateTime dateMin(date);
    if (!CKVXPCalendar::IsNullDate(m_dateMax) && dateMin >= m_dateMax)
        return FALSE;
    m_dateMin = dateMin;
    if (m_date < m_dateMin)
    {
        m_date = m_dateMin;
        OnValueChanged();
    }
    if (GetSafeHwnd() != nullptr)
        RedrawWindow();
    return TRUE;
}

BOOL CKVXPDateTimeCtrl::SetMaxDate(DATE date)
{
    COleDateTime dateMax(date);
    if (dateMax <= m_dateMin)
        return FALSE;
    if (dateMax.GetHour() == 0 && dateMax.GetMinute() == 0)
        dateMax -= COleDateTimeSpan(0, 0, 1, 0);
    m_dateMax = dateMax;
    if (m_date > m_dateMax)
    {
        m_date = m_dateMax;
        OnValueChanged();
    }
    if (GetSafeHwnd() != nullptr)
        RedrawWindow();
    return TRUE;
}

BOOL CKVXPDateTimeCtrl::IsInRange(const COleDateTime& date) const
{
    if (date.GetStatus() == COleDateTime::invalid)
        return FALSE;
    return (CKVXPCalendar::IsNullDate(m_dateMin) || date >= m_dateMin) && (CKVXPCalendar::IsNullDate(m_dateMax) || date <= m_dateMax);
}

void CKVXPDateTimeCtrl::NormalizeRange()
{
    if (m_dateMin < kDateTimeLowest)
        m_dateMin = kDateTimeLowest;
    if (m_dateMax.GetStatus() == COleDateTime::valid && static_cast<DATE>(m_dateMax) == 0)
        m_dateMax = kDateTimeHighest;
    else if (m_dateMax > kDateTimeHighest)
        m_dateMax = kDateTimeHighest;
}

void CKVXPDateTimeCtrl::OnValueChanged()
{
    CWnd* pParent = GetParent();
    if (pParent != nullptr && GetSafeHwnd() != nullptr)
        pParent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), BN_CLICKED), reinterpret_cast<LPARAM>(m_hWnd));
}

// Settings

void CKVXPDateTimeCtrl::SetAutoSize(BOOL bAutoSize)
{
    m_bAutoSize = bAutoSize;
    if (GetSafeHwnd() != nullptr)
    {
        Relayout();
        RedrawWindow();
    }
}

void CKVXPDateTimeCtrl::SetListOnlyMode(BOOL bOn)
{
    m_bListOnly = bOn;
    Relayout();
}

void CKVXPDateTimeCtrl::SetTextColor(COLORREF clr, BOOL bRedraw)
{
    m_clrText = clr;
    if (bRedraw && GetSafeHwnd() != nullptr)
        RedrawWindow();
}

void CKVXPDateTimeCtrl::SetBackgroundColor(COLORREF clr, BOOL bRedraw)
{
    m_clrBackground = clr;
    m_wndSpin.SetBackgroundColor(clr);
    if (bRedraw && GetSafeHwnd() != nullptr)
        RedrawWindow();
}

void CKVXPDateTimeCtrl::SetEmptyText(const CString& strText, BOOL bRedraw)
{
    m_strEmptyText = strText;
    if (bRedraw && GetSafeHwnd() != nullptr)
        RedrawWindow();
}

void CKVXPDateTimeCtrl::SetSpinParentBackground(BOOL bOn)
{
    m_bSpinParentBackground = bOn;
    m_wndSpin.SetParentBackground(bOn);
    if (GetSafeHwnd() == nullptr)
        return;
    RedrawDropButton();
    if (m_wndSpin.GetSafeHwnd() != nullptr)
        m_wndSpin.RedrawWindow();
}

void CKVXPDateTimeCtrl::SetVisualManagerMode(BOOL bOn)
{
    m_bVisualManagerStyle = bOn;
    m_wndSpin.SetVisualManagerStyle(bOn);
    if (GetSafeHwnd() != nullptr)
        RedrawWindow();
}

// Parts

void CKVXPDateTimeCtrl::BuildParts()
{
    int nCount = 0;
    m_bHasCheckBox = m_bCheckBoxOption;
    if (m_bHasCheckBox)
        m_arPartKinds[nCount++] = kPartCheckBox;

    m_strDateSeparator = CKVXPUserLocale::GetText(LOCALE_SDATE);
    m_strTimeSeparator = CKVXPUserLocale::GetText(LOCALE_STIME);

    if (m_bDateOption)
    {
        CString strOrder = CKVXPUserLocale::GetText(LOCALE_IDATE).Left(1);
        if (m_nDateOrder != -1)
            strOrder.Format(L"%d", m_nDateOrder);
        static constexpr int kMonthDayYear[3] = {kPartMonth, kPartDay, kPartYear};
        static constexpr int kDayMonthYear[3] = {kPartDay, kPartMonth, kPartYear};
        static constexpr int kYearMonthDay[3] = {kPartYear, kPartMonth, kPartDay};
        const int nOrder = CKVXPUserLocale::DateOrderFromDigit(strOrder);
        const int* pOrder = nOrder == 1 ? kDayMonthYear : nOrder == 2 ? kYearMonthDay : kMonthDayYear;
        for (int i = 0; i < 3; i++)
            m_arPartKinds[nCount++] = pOrder[i];
    }
    if (m_bTimeOption)
    {
        m_arPartKinds[nCount++] = kPartHour;
        m_arPartKinds[nCount++] = kPartMinute;
        if (m_bSeconds)
            m_arPartKinds[nCount++] = kPartSecond;
        if (m_b24HourByLocale)
            m_b24Hour = CKVXPUserLocale::Uses24HourClock();
        if (!m_b24Hour)
            m_arPartKinds[nCount++] = kPartAmPm;
    }
    for (int i = nCount; i < kMaxParts; i++)
        m_arPartKinds[i] = kPartNone;
    m_nPartCount = nCount;

    CKVXPUserLocale::GetDesignators(m_strAM, m_strPM);
}

CString CKVXPDateTimeCtrl::FormatKind(int nKind, const COleDateTime& date) const
{
    switch (nKind)
    {
    case kPartDay:
        return date.Format(L"%d");
    case kPartMonth:
        return date.Format(m_nMonthFormat == 1 ? L"%B" : m_nMonthFormat == 2 ? L"%m" : L"%b");
    case kPartYear:
    {
        CString strYear;
        strYear.Format(L"%04d", m_date.GetYear());
        return strYear;
    }
    case kPartHour:
        return date.Format(m_b24Hour ? L"%H" : L"%I");
    case kPartMinute:
        return date.Format(L"%M");
    case kPartSecond:
        return date.Format(L"%S");
    case kPartAmPm:
    {
        CString strDesignator = date.Format(L"%p");
        if (strDesignator.IsEmpty())
            strDesignator = date.GetHour() > 11 ? m_strPM : m_strAM;
        return strDesignator;
    }
    default:
        return CString();
    }
}

CString CKVXPDateTimeCtrl::FormatPart(int nIndex) const
{
    if (nIndex < 0 || nIndex >= m_nPartCount)
        return CString();
    return FormatKind(m_arPartKinds[nIndex], m_date);
}

// The separator between part nIndex and the next one; one blank after the last part.
CString CKVXPDateTimeCtrl::SeparatorAfter(int nIndex) const
{
    if (nIndex + 1 < m_nPartCount)
    {
        const int nKind = m_arPartKinds[nIndex];
        const int nNextKind = m_arPartKinds[nIndex + 1];
        if (IsDateTimeDatePart(nKind) && IsDateTimeDatePart(nNextKind))
            return m_strDateSeparator;
        if (IsDateTimeTimePart(nKind) && IsDateTimeTimePart(nNextKind))
            return m_strTimeSeparator;
    }
    return L" ";
}

void CKVXPDateTimeCtrl::GetDisplayText(CString& strText)
{
    strText.Empty();
    const int nFirst = m_bHasCheckBox ? 1 : 0;
    for (int i = nFirst; i < m_nPartCount; i++)
    {
        strText += FormatPart(i);
        if (i + 1 < m_nPartCount)
            strText += SeparatorAfter(i);
    }
}

// Messages

BEGIN_MESSAGE_MAP(CKVXPDateTimeCtrl, CButton)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_DESTROY()
    ON_WM_KEYDOWN()
    ON_WM_GETDLGCODE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
    ON_WM_CANCELMODE()
    ON_WM_SETCURSOR()
    ON_WM_MOUSEWHEEL()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_ENABLE()
    ON_WM_SETTINGCHANGE()
    ON_WM_NCCALCSIZE()
    ON_WM_NCPAINT()
    ON_MESSAGE(WM_PRINT, OnPrint)
    ON_MESSAGE(WM_SETFONT, OnSetFont)
    ON_MESSAGE(WM_GETFONT, OnGetFont)
    ON_MESSAGE(WM_GETTEXT, OnGetText)
    ON_MESSAGE(WM_GETTEXTLENGTH, OnGetTextLength)
    ON_REGISTERED_MESSAGE(KVXM_ONSETCONTROLVMMODE, OnSetControlVMMode)
    ON_REGISTERED_MESSAGE(KVXM_ROUNDED_CORNERS_ALLOWED, OnRoundedCornersAllowed)
    ON_REGISTERED_MESSAGE(KVXM_IS_CONTROL_ACTIVE, OnIsControlActive)
    ON_REGISTERED_MESSAGE(s_msgEnableTranslation, OnEnableControlTranslation)
END_MESSAGE_MAP()

int CKVXPDateTimeCtrl::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CButton::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (m_wndSpin.GetSafeHwnd() == nullptr &&
        !m_wndSpin.Create(WS_CHILD | WS_VISIBLE | UDS_AUTOBUDDY | UDS_ALIGNRIGHT, CRect(0, 0, 1, 1), this, kSpinId))
        return -1;
    ModifyStyle(0, WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
    m_wndSpin.SetDateTimeOwned(TRUE);
    CRect rectClient;
    GetClientRect(rectClient);
    Layout(rectClient.left, rectClient.top, rectClient.right, rectClient.bottom);
    RedrawWindow();
    return 0;
}

void CKVXPDateTimeCtrl::OnSize(UINT nType, int cx, int cy)
{
    CButton::OnSize(nType, cx, cy);
    CRect rectClient;
    GetClientRect(rectClient);
    Layout(rectClient.left, rectClient.top, rectClient.right, rectClient.bottom);
    RedrawWindow();
}

void CKVXPDateTimeCtrl::OnDestroy()
{
    m_hFont = nullptr;
    CloseCalendar(GetUtilities()->GetNullDate());
    CButton::OnDestroy();
}

void CKVXPDateTimeCtrl::OnSettingChange(UINT uFlags, LPCTSTR lpszSection)
{
    CButton::OnSettingChange(uFlags, lpszSection);
    CRect rectClient;
    GetClientRect(rectClient);
    Layout(rectClient.left, rectClient.top, rectClient.right, rectClient.bottom);
    RedrawWindow();
}

LRESULT CKVXPDateTimeCtrl::OnSetFont(WPARAM wParam, LPARAM lParam)
{
    m_hFont = reinterpret_cast<HFONT>(wParam);
    if (LOWORD(lParam) != 0)
    {
        Invalidate();
        UpdateWindow();
    }
    return 0;
}

LRESULT CKVXPDateTimeCtrl::OnGetFont(WPARAM, LPARAM)
{
    return reinterpret_cast<LRESULT>(m_hFont);
}

LRESULT CKVXPDateTimeCtrl::OnGetText(WPARAM wParam, LPARAM lParam)
{
    auto* pszBuffer = reinterpret_cast<LPWSTR>(lParam);
    const int nBufferLength = static_cast<int>(wParam);
    if (pszBuffer == nullptr || nBufferLength <= 0)
        return 0;
    CString strText;
    GetDisplayText(strText);
    const int nCopied = std::min(strText.GetLength(), nBufferLength - 1);
    wmemcpy(pszBuffer, strText.GetString(), nCopied);
    pszBuffer[nCopied] = L'\0';
    return nCopied;
}

LRESULT CKVXPDateTimeCtrl::OnGetTextLength(WPARAM, LPARAM)
{
    CString strText;
    GetDisplayText(strText);
    return strText.GetLength();
}

LRESULT CKVXPDateTimeCtrl::OnSetControlVMMode(WPARAM wParam, LPARAM)
{
    SetVisualManagerMode(static_cast<BOOL>(wParam));
    return 0;
}

LRESULT CKVXPDateTimeCtrl::OnRoundedCornersAllowed(WPARAM, LPARAM)
{
    return DYNAMIC_DOWNCAST(CKVXPToolBar, GetParent()) == nullptr;
}

LRESULT CKVXPDateTimeCtrl::OnIsControlActive(WPARAM, LPARAM)
{
    return IsDropDownOpen();
}

LRESULT CKVXPDateTimeCtrl::OnEnableControlTranslation(WPARAM wParam, LPARAM)
{
    m_bTranslationEnabled = static_cast<BOOL>(wParam);
    RedrawWindow();
    return 0;
}

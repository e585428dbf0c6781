#include "mfc/mfc.h"

#include "toolbars/controls/DateTimeList.h"

#include <algorithm>

#include "controls/ControlMessages.h"
#include "core/LocalizationManager.h"
#include "core/Utilities.h"
#include "core/Wnd.h"
#include "themes/VisualManager.h"
#include "toolbars/PopupMenu.h"
#include "toolbars/controls/CrtLocaleScope.h"
#include "toolbars/controls/DateTimeListPopup.h"
#include "toolbars/controls/UserLocale.h"

IMPLEMENT_DYNAMIC(CKVXPDateTimeList, CKVXPPopupMenuBar)

BEGIN_MESSAGE_MAP(CKVXPDateTimeList, CKVXPPopupMenuBar)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_CANCELMODE()
    ON_MESSAGE(WM_SETFONT, OnSetFont)
    ON_MESSAGE(WM_GETFONT, OnGetFont)
    ON_REGISTERED_MESSAGE(KVXM_ONSETCONTROLVMMODE, OnSetControlVMMode)
    ON_REGISTERED_MESSAGE(KVXM_CHANGEVISUALMANAGER, OnChangeVisualManager)
    ON_REGISTERED_MESSAGE(s_msgEnableTranslation, OnEnableControlTranslation)
END_MESSAGE_MAP()

namespace
{
constexpr int kListFirstYear = 100;
constexpr int kListLastYear = 9998;

// nValue brought into nFirst..nLast by whole turns of the range.
int WrapIntoRange(int nValue, int nFirst, int nLast)
{
    const int nRange = nLast - nFirst + 1;
    return nFirst + ((nValue - nFirst) % nRange + nRange) % nRange;
}

int HourOnTwelveHourDial(int nHour)
{
    return nHour % 12 == 0 ? 12 : nHour % 12;
}

int DaysInMonthOf(const COleDateTime& date)
{
    return CKVXPUtilities::GetDaysInMonth(date.GetMonth(), date.GetYear());
}
}  // namespace

CKVXPDateTimeList::CKVXPDateTimeList()
    : m_bTranslationEnabled(FALSE), m_bKeepProgramLocale(FALSE), m_nFirstYear(kListFirstYear),
      m_nLastYear(kListLastYear), m_nPageMode(kSideBySide), m_bCompactDate(FALSE), m_bCompactTime(FALSE),
      m_nRequestedMonthFormat(0), m_nMonthFormat(0), m_nRequestedDateOrder(-1), m_nDateOrder(-1),
      m_nRequestedTwelveHour(-1), m_nTwelveHour(-1), m_date(COleDateTime::GetCurrentTime()),
      m_arColumnKinds{kColumnDay, kColumnMonth, kColumnYear, 0, 0, 0}, m_nColumnCount(-1), m_nDraggedColumn(-1),
      m_nFocusedColumn(0), m_dblDragOffset(0), m_nDragStartY(-1), m_bDraggedBeyondThreshold(FALSE),
      m_nRowHeight(-1), m_bPM(m_date.GetHour() > 11), m_clrFaded(static_cast<COLORREF>(-1)), m_nCurrentPage(0),
      m_bKeyboardCues(FALSE), m_nPressedButton(-1), m_nHotButton(-1), m_bMouseTracking(FALSE), m_nTodayKey(0),
      m_bShowTodayButton(FALSE), m_nMonthColumnWidth(-1)
{
    m_bVisualManagerStyle = TRUE;
}

CKVXPDateTimeList::~CKVXPDateTimeList() = default;

// ---- Columns ----

void CKVXPDateTimeList::BuildColumns()
{
    m_nMonthFormat = m_nRequestedMonthFormat == -1 ? CKVXPUserLocale::GetMonthFormat() : m_nRequestedMonthFormat;
    m_strDateSeparator = CKVXPUserLocale::GetText(LOCALE_SDATE);
    m_strTimeSeparator = CKVXPUserLocale::GetText(LOCALE_STIME);
    m_nDateOrder = m_nRequestedDateOrder == -1 ? CKVXPUserLocale::GetDateOrder() : m_nRequestedDateOrder;
    m_nTwelveHour = m_nRequestedTwelveHour == -1 ? !CKVXPUserLocale::Uses24HourClock() : m_nRequestedTwelveHour;

    int nCount = 0;
    if (ShowsDateColumns())
    {
        static constexpr int kMonthDayYear[3] = {kColumnMonth, kColumnDay, kColumnYear};
        static constexpr int kDayMonthYear[3] = {kColumnDay, kColumnMonth, kColumnYear};
        static constexpr int kYearMonthDay[3] = {kColumnYear, kColumnMonth, kColumnDay};
        const int* pOrder = m_nDateOrder == 1 ? kDayMonthYear : m_nDateOrder == 2 ? kYearMonthDay : kMonthDayYear;
        if (m_bCompactDate)
            m_arColumnKinds[nCount++] = kColumnCompactDate;
        else
        {
            for (int i = 0; i < 3; i++)
                m_arColumnKinds[nCount++] = pOrder[i];
        }
    }
    const BOOL bTimePage = m_nPageMode == kTimeOnly || m_nPageMode == kSideBySide ||
                           (m_nPageMode == kTwoPages && m_nCurrentPage == 1);
    if (bTimePage)
    {
        if (m_bCompactTime)
            m_arColumnKinds[nCount++] = kColumnCompactTime;
        else
        {
            m_arColumnKinds[nCount++] = kColumnHour;
            m_arColumnKinds[nCount++] = kColumnMinute;
            if (IsTwelveHourClock())
                m_arColumnKinds[nCount++] = kColumnAmPm;
        }
    }
    m_nColumnCount = nCount;
    CKVXPUserLocale::GetDesignators(m_strAM, m_strPM);
    m_nFocusedColumn = 0;
}

void CKVXPDateTimeList::EnsureColumns()
{
    if (m_nColumnCount < 0)
        BuildColumns();
}

BOOL CKVXPDateTimeList::ShowsDateColumns() const
{
    return m_nPageMode == kDateOnly || m_nPageMode == kSideBySide || (m_nPageMode == kTwoPages && m_nCurrentPage == 0);
}

void CKVXPDateTimeList::ChangeSetting(BOOL bRedraw)
{
    BuildColumns();
    if (bRedraw && GetSafeHwnd() != nullptr)
        RedrawWindow();
}

int CKVXPDateTimeList::GetColumnValue(int nKind, int nRow) const
{
    switch (nKind)
    {
    case kColumnDay:
        return WrapIntoRange(m_date.GetDay() + nRow, 1, DaysInMonthOf(m_date));
    case kColumnMonth:
        return WrapIntoRange(m_date.GetMonth() + nRow, 1, 12);
    case kColumnYear:
    {
        const int nYear = m_date.GetYear() + nRow;
        return nYear < m_nFirstYear || nYear > m_nLastYear ? -1 : nYear;
    }
    case kColumnHour:
        if (m_nTwelveHour == TRUE)
            return WrapIntoRange(HourOnTwelveHourDial(m_date.GetHour()) + nRow, 1, 12);
        return WrapIntoRange(m_date.GetHour() + nRow, 0, 23);
    case kColumnMinute:
        return WrapIntoRange(m_date.GetMinute() + nRow, 0, 59);
    default:
        return -1;
    }
}

BOOL CKVXPDateTimeList::StepColumn(int nIndex, int nDelta)
{
    if (nIndex < 0 || nIndex >= m_nColumnCount)
        return FALSE;
    const int nKind = m_arColumnKinds[nIndex];
    const int nRowValue = GetColumnValue(nKind, -nDelta);
    int nYear = m_date.GetYear();
    int nMonth = m_date.GetMonth();
    int nDay = m_date.GetDay();
    int nHour = m_date.GetHour();
    int nMinute = m_date.GetMinute();
    const int nSecond = m_date.GetSecond();
    COleDateTime dateNew = m_date;
    switch (nKind)
    {
    case kColumnDay:
        nDay = nRowValue;
        break;
    case kColumnMonth:
        nMonth = nRowValue;
        nDay = std::min(nDay, CKVXPUtilities::GetDaysInMonth(nMonth, nYear));
        break;
    case kColumnYear:
        if (nRowValue < 0)
            return FALSE;
        nYear = nRowValue;
        nDay = std::min(nDay, CKVXPUtilities::GetDaysInMonth(nMonth, nYear));
        break;
    case kColumnCompactDate:
        dateNew -= COleDateTimeSpan(nDelta, 0, 0, 0);
        break;
    case kColumnCompactTime:
        dateNew -= COleDateTimeSpan(0, 0, nDelta, 0);
        break;
    case kColumnHour:
        nHour = nRowValue;
        // On the 12-hour dial "12" is midnight in the morning and noon in the afternoon.
        if (IsTwelveHourClock())
            nHour = nRowValue % 12 + (m_bPM ? 12 : 0);
        break;
    case kColumnMinute:
        nMinute = nRowValue;
        break;
    case kColumnAmPm:
        // Row 0 is the designator already shown; the other one lies below in the morning, above in the afternoon.
        if (nDelta < 0 && nHour < 12)
            nHour += 12;
        else if (nDelta > 0 && nHour > 11)
            nHour -= 12;
        break;
    default:
        return FALSE;
    }
    if (nKind != kColumnCompactDate && nKind != kColumnCompactTime)
        dateNew = COleDateTime(nYear, nMonth, nDay, nHour, nMinute, nSecond);
    if (dateNew.GetStatus() != COleDateTime::valid || dateNew == m_date)
        return FALSE;
    m_date = dateNew;
    m_bPM = m_date.GetHour() > 11;
    NotifyOwner();
    if (GetSafeHwnd() != nullptr)
        RedrawWindow();
    return TRUE;
}

// ---- Setters ----

void CKVXPDateTimeList::SetValue(const COleDateTime& date, BOOL bRedraw)
{
    m_date = date;
    m_bPM = m_date.GetHour() > 11;
    ChangeSetting(bRedraw);
}

void CKVXPDateTimeList::SetPageMode(int nMode, BOOL bRedraw, BOOL bTimePage)
{
    m_nPageMode = nMode;
    m_nCurrentPage = bTimePage ? 1 : 0;
    ChangeSetting(bRedraw);
}

void CKVXPDateTimeList::SetCompactDate(BOOL bCompact, BOOL bRedraw)
{
    m_bCompactDate = bCompact;
    ChangeSetting(bRedraw);
}

void CKVXPDateTimeList::SetCompactTime(BOOL bCompact, BOOL bRedraw)
{
    m_bCompactTime = bCompact;
    ChangeSetting(bRedraw);
}

void CKVXPDateTimeList::SetMonthFormat(int nFormat, BOOL bRedraw)
{
    m_nRequestedMonthFormat = nFormat;
    m_nMonthFormat = nFormat;
    m_nMonthColumnWidth = -1;
    m_arMonthNames.RemoveAll();
    ChangeSetting(bRedraw);
}

void CKVXPDateTimeList::SetDateOrder(int nOrder, BOOL bRedraw)
{
    m_nRequestedDateOrder = nOrder;
    m_nDateOrder = nOrder;
    ChangeSetting(bRedraw);
}

void CKVXPDateTimeList::SetTwelveHourClock(int nTwelveHour, BOOL bRedraw)
{
    m_nRequestedTwelveHour = nTwelveHour;
    m_nTwelveHour = nTwelveHour;
    ChangeSetting(bRedraw);
}

void CKVXPDateTimeList::SetYearRange(int nFirst, int nLast)
{
    nFirst = nFirst < 0 ? kListFirstYear : nFirst;
    nLast = nLast < 0 ? kListLastYear : nLast;
    if (nLast < nFirst)
        return;
    m_nFirstYear = std::max(nFirst, kListFirstYear);
    m_nLastYear = std::min(nLast, kListLastYear);
    const int nYear = std::clamp(m_date.GetYear(), m_nFirstYear, m_nLastYear);
    if (nYear != m_date.GetYear())
    {
        const int nDay = std::min(m_date.GetDay(), CKVXPUtilities::GetDaysInMonth(m_date.GetMonth(), nYear));
        m_date = COleDateTime(nYear, m_date.GetMonth(), nDay, m_date.GetHour(), m_date.GetMinute(),
                              m_date.GetSecond());
    }
    if (GetSafeHwnd() != nullptr)
        RedrawWindow();
    NotifyOwner();
}

void CKVXPDateTimeList::SetButtonTexts(const CString& strOK, const CString& strCancel, const CString& strToday)
{
    m_strOKText = strOK;
    m_strCancelText = strCancel;
    m_strTodayText = strToday;
}

void CKVXPDateTimeList::SetVisualManagerMode(BOOL bOn)
{
    m_bVisualManagerStyle = bOn;
    m_clrFaded = static_cast<COLORREF>(-1);
    if (GetSafeHwnd() != nullptr)
        RedrawWindow();
}

void CKVXPDateTimeList::SelectToday()
{
    m_date = COleDateTime::GetCurrentTime();
    m_bPM = m_date.GetHour() > 11;
    NotifyOwner();
    if (GetSafeHwnd() != nullptr)
        RedrawWindow();
}

void CKVXPDateTimeList::FlipPage(int nPage)
{
    m_nCurrentPage = nPage;
    BuildColumns();
    if (GetSafeHwnd() != nullptr)
        RedrawWindow();
}

// ---- Texts ----

void CKVXPDateTimeList::GetMonthName(int nMonth, CString& strName)
{
    if (m_arMonthNames.GetSize() != 12)
    {
        m_arMonthNames.RemoveAll();
        CKVXPCrtLocaleScope scope(m_bKeepProgramLocale);
        const LPCWSTR pszFormat = m_nMonthFormat == 1 ? L"%B" : m_nMonthFormat == 2 ? L"%m" : L"%b";
        for (int nEach = 1; nEach <= 12; nEach++)
            m_arMonthNames.Add(COleDateTime(m_date.GetYear(), nEach, 1, 0, 0, 0).Format(pszFormat));
    }
    strName = nMonth >= 1 && nMonth <= 12 ? m_arMonthNames[nMonth - 1] : CString();
}

void CKVXPDateTimeList::FormatDate(const COleDateTime& date, CString& strText)
{
    CString strMonth;
    GetMonthName(date.GetMonth(), strMonth);
    const CString& strSep = m_strDateSeparator;
    if (m_nDateOrder == 1)
        strText.Format(L"%02d%s%s%s%04d", date.GetDay(), strSep.GetString(), strMonth.GetString(), strSep.GetString(),
                       date.GetYear());
    else if (m_nDateOrder == 2)
        strText.Format(L"%04d%s%s%s%02d", date.GetYear(), strSep.GetString(), strMonth.GetString(),
                       strSep.GetString(), date.GetDay());
    else
        strText.Format(L"%s%s%02d%s%04d", strMonth.GetString(), strSep.GetString(), date.GetDay(), strSep.GetString(),
                       date.GetYear());
}

void CKVXPDateTimeList::FormatTime(const COleDateTime& date, CString& strText)
{
    if (IsTwelveHourClock())
        strText.Format(L"%02d%s%02d %s", HourOnTwelveHourDial(date.GetHour()), m_strTimeSeparator.GetString(),
                       date.GetMinute(), (date.GetHour() > 11 ? m_strPM : m_strAM).GetString());
    else
        strText.Format(L"%02d%s%02d", date.GetHour(), m_strTimeSeparator.GetString(), date.GetMinute());
}

CString CKVXPDateTimeList::GetColumnText(int nKind, int nRow)
{
    CString strText;
    switch (nKind)
    {
    case kColumnCompactDate:
        FormatDate(m_date + COleDateTimeSpan(nRow, 0, 0, 0), strText);
        return strText;
    case kColumnCompactTime:
        FormatTime(m_date + COleDateTimeSpan(0, 0, nRow, 0), strText);
        return strText;
    case kColumnAmPm:
        return nRow == 0 ? (m_bPM ? m_strPM : m_strAM) : (m_bPM ? m_strAM : m_strPM);
    default:
        break;
    }
    const int nValue = GetColumnValue(nKind, nRow);
    if (nValue < 0)
        return strText;
    if (nKind == kColumnMonth && m_nMonthFormat != 2)
        GetMonthName(nValue, strText);
    else
        strText.Format(L"%02d", nValue);
    return strText;
}

CString CKVXPDateTimeList::GetCaption(int nButton) const
{
    CString strCaption = nButton == kButtonOK       ? m_strOKText
                         : nButton == kButtonCancel ? m_strCancelText
                                                    : m_strTodayText;
    if (m_bTranslationEnabled)
        GetLocalizationManager()->TranslateText(strCaption, KVXPLocalizedControlValue, nullptr, FALSE);
    return strCaption;
}

// ---- Owner and result ----

BOOL CKVXPDateTimeList::IsInPopup() const
{
    return DYNAMIC_DOWNCAST(CKVXPPopupMenu, GetParent()) != nullptr;
}

void CKVXPDateTimeList::NotifyOwner()
{
    CWnd* pParent = GetParent();
    if (GetSafeHwnd() == nullptr || pParent == nullptr || IsInPopup())
        return;
    pParent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), BN_CLICKED), reinterpret_cast<LPARAM>(m_hWnd));
}

void CKVXPDateTimeList::CommitSelection()
{
    CKVXPDateTimeListPopup::SetListResult(m_date);
}

// ---- Window ----

BOOL CKVXPDateTimeList::Create(CWnd* pParent, const RECT& rect, UINT nID)
{
    if (!CreateToolbar(pParent, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, nID))
        return FALSE;
    HFONT hDialogFont = nullptr;
    if (GetUtilities()->GetDialogFontOfParent(m_hWnd, &hDialogFont, FALSE))
        m_hFont = hDialogFont;
    SetBarStyleWord(GetBarStyle() & ~(CBRS_BORDER_ANY | CBRS_GRIPPER));
    MoveWindow(&rect);
    SetWindowPos(&wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SetOwner(pParent);
    m_clrFaded = static_cast<COLORREF>(-1);
    return TRUE;
}

CWnd* CKVXPDateTimeList::CreateControl(CWnd* pParent, UINT nID, DWORD dwStyle, const CRect& rect,
                                       CPalette* /*pPalette*/)
{
    if (!Create(pParent, rect, nID))
        return nullptr;
    ModifyStyle(0, dwStyle);
    return this;
}

int CKVXPDateTimeList::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CKVXPPopupMenuBar::OnCreate(lpCreateStruct) == -1)
        return -1;
    SetVisualManagerMode(m_bVisualManagerStyle);
    return 0;
}

void CKVXPDateTimeList::OnDestroy()
{
    m_hFont = nullptr;
    m_fontBold.DeleteObject();
    m_nRowHeight = -1;
    CKVXPPopupMenuBar::OnDestroy();
}

void CKVXPDateTimeList::OnSetFocus(CWnd* pOldWnd)
{
    CKVXPPopupMenuBar::OnSetFocus(pOldWnd);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
}

void CKVXPDateTimeList::OnKillFocus(CWnd* pNewWnd)
{
    CKVXPPopupMenuBar::OnKillFocus(pNewWnd);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
}

LRESULT CKVXPDateTimeList::OnSetFont(WPARAM wParam, LPARAM lParam)
{
    m_hFont = reinterpret_cast<HFONT>(wParam);
    m_fontBold.DeleteObject();
    m_nRowHeight = -1;
    m_nMonthColumnWidth = -1;
    if (LOWORD(lParam) != 0)
        RedrawWindow();
    return 0;
}

LRESULT CKVXPDateTimeList::OnGetFont(WPARAM, LPARAM)
{
    return reinterpret_cast<LRESULT>(m_hFont);
}

LRESULT CKVXPDateTimeList::OnSetControlVMMode(WPARAM wParam, LPARAM)
{
    SetVisualManagerMode(static_cast<BOOL>(wParam));
    return 0;
}

LRESULT CKVXPDateTimeList::OnChangeVisualManager(WPARAM, LPARAM)
{
    m_clrFaded = static_cast<COLORREF>(-1);
    return 0;
}

LRESULT CKVXPDateTimeList::OnEnableControlTranslation(WPARAM wParam, LPARAM)
{
    m_bTranslationEnabled = static_cast<BOOL>(wParam);
    RedrawWindow();
    return 0;
}

#include "mfc/mfc.h"

#include <cmath>
#include <algorithm>
#include <cwchar>
#include <string>

namespace
{

constexpr LONGLONG kSecondsPerDay = 24 * 60 * 60;
constexpr LONGLONG kMillisecondsPerDay = kSecondsPerDay * 1000;
// Days from 1 January 1970 back to day 0 of the OLE calendar, 30 December 1899.
constexpr LONGLONG kOleEpochFrom1970 = -25569;
// Day numbers of 1 January 100 and 31 December 9999, the ends of the OLE calendar.
constexpr LONGLONG kMinOleDay = -657434;
constexpr LONGLONG kMaxOleDay = 2958465;

const TCHAR kInvalidDateTime[] = _T("Invalid DateTime");
const TCHAR kInvalidDateTimeSpan[] = _T("Invalid DateTimeSpan");

// Proleptic Gregorian date to days since 1 January 1970.
LONGLONG DaysFromCivil(LONGLONG y, int m, int d)
{
    y -= m <= 2;
    const LONGLONG era = (y >= 0 ? y : y - 399) / 400;
    const LONGLONG yoe = y - era * 400;
    const LONGLONG doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const LONGLONG doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void CivilFromDays(LONGLONG z, int& year, int& month, int& day)
{
    z += 719468;
    const LONGLONG era = (z >= 0 ? z : z - 146096) / 146097;
    const LONGLONG doe = z - era * 146097;
    const LONGLONG yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const LONGLONG doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const LONGLONG mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

bool IsLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month)
{
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

struct OleDateParts
{
    int year;
    int month;
    int day;
    int hour;
    int minute;
    int second;
    int dayOfWeek;  // 1 = Sunday
    int dayOfYear;  // 1 = 1 January
};

// The day number counts from 30 December 1899 and the time of day is a positive fraction
// whatever the sign of the day, so -1.25 is 29 December 1899 06:00.
DATE MakeOleDate(LONGLONG days, LONGLONG msOfDay)
{
    const double time = static_cast<double>(msOfDay) / static_cast<double>(kMillisecondsPerDay);
    return days >= 0 ? static_cast<double>(days) + time : static_cast<double>(days) - time;
}

// Breaks a DATE down, rounded to the nearest second; false outside the calendar.
bool SplitOleDate(DATE dt, OleDateParts& parts)
{
    if (!std::isfinite(dt) || dt < kMinOleDay - 1.0 || dt > kMaxOleDay + 1.0)
        return false;
    const double dayPart = std::trunc(dt);
    // Exact: dt and its integral part are close enough for the subtraction not to round.
    const double fraction = std::fabs(dt - dayPart);
    LONGLONG days = static_cast<LONGLONG>(dayPart);
    // Through whole milliseconds, so that a value made from them (x.500 seconds among them)
    // rounds the same whatever the last bits of the double.
    LONGLONG ms = (std::llround(fraction * static_cast<double>(kMillisecondsPerDay)) + 500) / 1000 * 1000;
    if (ms >= kMillisecondsPerDay)
    {
        ms -= kMillisecondsPerDay;
        ++days;
    }
    if (days < kMinOleDay || days > kMaxOleDay)
        return false;

    CivilFromDays(days + kOleEpochFrom1970, parts.year, parts.month, parts.day);
    parts.hour = static_cast<int>(ms / 3600000);
    parts.minute = static_cast<int>(ms / 60000 % 60);
    parts.second = static_cast<int>(ms / 1000 % 60);
    // Day 0 was a Saturday.
    parts.dayOfWeek = static_cast<int>(((days % 7) + 7 + 6) % 7) + 1;
    parts.dayOfYear = static_cast<int>(days + kOleEpochFrom1970 - DaysFromCivil(parts.year, 1, 1)) + 1;
    return true;
}

bool IsValidOleDate(DATE dt)
{
    OleDateParts parts;
    return SplitOleDate(dt, parts);
}

// A DATE as a count of days that runs straight through 30 December 1899, for arithmetic.
double LinearFromOleDate(DATE dt)
{
    if (dt >= 0)
        return dt;
    const double day = std::trunc(dt);
    return day + (day - dt);
}

DATE OleDateFromLinear(double value)
{
    if (value >= 0)
        return value;
    const double day = std::floor(value);
    return day - (value - day);
}

bool OleDateFromParts(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nMilli, DATE& dt)
{
    if (nYear < 100 || nYear > 9999 || nMonth < 1 || nMonth > 12 || nDay < 1 || nDay > DaysInMonth(nYear, nMonth) ||
        nHour < 0 || nHour > 23 || nMin < 0 || nMin > 59 || nSec < 0 || nSec > 59 || nMilli < 0 || nMilli > 999)
        return false;
    const LONGLONG days = DaysFromCivil(nYear, nMonth, nDay) - kOleEpochFrom1970;
    const LONGLONG ms = ((nHour * 60LL + nMin) * 60 + nSec) * 1000 + nMilli;
    dt = MakeOleDate(days, ms);
    return true;
}

// strftime into a buffer that grows until the text fits.
CString FormatTm(LPCTSTR pszFormat, const struct tm& tmValue)
{
    CString result;
    if (pszFormat == nullptr || *pszFormat == 0)
        return result;
    for (int size = 256; size <= 65536; size *= 4)
    {
        LPTSTR buffer = result.GetBuffer(size);
        const size_t length = wcsftime(buffer, static_cast<size_t>(size), pszFormat, &tmValue);
        // Some C libraries return a truncated text rather than 0 when the buffer is too small,
        // so a full buffer is tried again larger too.
        const bool bFull = length == 0 || length >= static_cast<size_t>(size - 1);
        result.ReleaseBuffer(static_cast<int>(std::min(length, static_cast<size_t>(size - 1))));
        if (!bFull)
            break;
    }
    return result;
}

// A format from the string table; a missing string formats as empty text.
CString LoadFormat(UINT nFormatID)
{
    CString strFormat;
    VERIFY(strFormat.LoadString(nFormatID));
    return strFormat;
}

}  // namespace

/////////////////////////////////////////////////////////////////////////////
// CTimeSpan

CTimeSpan::CTimeSpan(LONG lDays, int nHours, int nMins, int nSecs) noexcept
    : m_timeSpan(nSecs + 60 * (nMins + 60 * (nHours + 24LL * lDays)))
{
}

CString CTimeSpan::Format(LPCTSTR pFormat) const
{
    CString result;
    if (pFormat == nullptr)
        return result;
    for (LPCTSTR p = pFormat; *p != 0; ++p)
    {
        if (*p != _T('%') || p[1] == 0)
        {
            result += *p;
            continue;
        }
        switch (*++p)
        {
        case _T('D'):
            result += std::to_wstring(GetDays()).c_str();
            break;
        case _T('H'):
            result.AppendFormat(_T("%02ld"), GetHours());
            break;
        case _T('M'):
            result.AppendFormat(_T("%02ld"), GetMinutes());
            break;
        case _T('S'):
            result.AppendFormat(_T("%02ld"), GetSeconds());
            break;
        default:
            // "%%" gives "%"; an unknown code is kept as its letter.
            result += *p;
            break;
        }
    }
    return result;
}

CString CTimeSpan::Format(UINT nFormatID) const
{
    return Format(LoadFormat(nFormatID));
}

/////////////////////////////////////////////////////////////////////////////
// CTime

CTime::CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST)
{
    struct tm atm = {};
    atm.tm_sec = nSec;
    atm.tm_min = nMin;
    atm.tm_hour = nHour;
    atm.tm_mday = nDay;
    atm.tm_mon = nMonth - 1;
    atm.tm_year = nYear - 1900;
    atm.tm_isdst = nDST;
    m_time = _mktime64(&atm);
    if (m_time == -1)
        AfxThrowInvalidArgException();
}

CTime::CTime(WORD wDosDate, WORD wDosTime, int nDST)
{
    struct tm atm = {};
    atm.tm_sec = (wDosTime & 0x1F) * 2;
    atm.tm_min = (wDosTime >> 5) & 0x3F;
    atm.tm_hour = wDosTime >> 11;
    atm.tm_mday = wDosDate & 0x1F;
    atm.tm_mon = ((wDosDate >> 5) & 0x0F) - 1;
    atm.tm_year = (wDosDate >> 9) + 80;
    atm.tm_isdst = nDST;
    m_time = _mktime64(&atm);
    if (m_time == -1)
        AfxThrowInvalidArgException();
}

CTime::CTime(const SYSTEMTIME& st, int nDST) : m_time(0)
{
    if (st.wYear >= 1900)
        *this = CTime(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond, nDST);
}

CTime::CTime(const FILETIME& ft, int nDST) : m_time(0)
{
    FILETIME localTime;
    SYSTEMTIME sysTime;
    if (!::FileTimeToLocalFileTime(&ft, &localTime) || !::FileTimeToSystemTime(&localTime, &sysTime))
        AfxThrowInvalidArgException();
    *this = CTime(sysTime, nDST);
}

CTime WINAPI CTime::GetCurrentTime() noexcept
{
    return CTime(_time64(nullptr));
}

BOOL WINAPI CTime::IsValidFILETIME(const FILETIME& ft) noexcept
{
    FILETIME localTime;
    SYSTEMTIME sysTime;
    return ::FileTimeToLocalFileTime(&ft, &localTime) && ::FileTimeToSystemTime(&localTime, &sysTime);
}

struct tm* CTime::GetGmtTm(struct tm* ptm) const
{
    ENSURE(ptm != nullptr);
    return _gmtime64_s(ptm, &m_time) == 0 ? ptm : nullptr;
}

struct tm* CTime::GetLocalTm(struct tm* ptm) const
{
    ENSURE(ptm != nullptr);
    return _localtime64_s(ptm, &m_time) == 0 ? ptm : nullptr;
}

BOOL CTime::GetAsSystemTime(SYSTEMTIME& timeDest) const noexcept
{
    struct tm ttm;
    if (_localtime64_s(&ttm, &m_time) != 0)
        return FALSE;
    timeDest.wYear = static_cast<WORD>(1900 + ttm.tm_year);
    timeDest.wMonth = static_cast<WORD>(1 + ttm.tm_mon);
    timeDest.wDayOfWeek = static_cast<WORD>(ttm.tm_wday);
    timeDest.wDay = static_cast<WORD>(ttm.tm_mday);
    timeDest.wHour = static_cast<WORD>(ttm.tm_hour);
    timeDest.wMinute = static_cast<WORD>(ttm.tm_min);
    timeDest.wSecond = static_cast<WORD>(ttm.tm_sec);
    timeDest.wMilliseconds = 0;
    return TRUE;
}

int CTime::GetYear() const noexcept
{
    struct tm ttm;
    return _localtime64_s(&ttm, &m_time) == 0 ? ttm.tm_year + 1900 : 0;
}

int CTime::GetMonth() const noexcept
{
    struct tm ttm;
    return _localtime64_s(&ttm, &m_time) == 0 ? ttm.tm_mon + 1 : 0;
}

int CTime::GetDay() const noexcept
{
    struct tm ttm;
    return _localtime64_s(&ttm, &m_time) == 0 ? ttm.tm_mday : 0;
}

int CTime::GetHour() const noexcept
{
    struct tm ttm;
    return _localtime64_s(&ttm, &m_time) == 0 ? ttm.tm_hour : -1;
}

int CTime::GetMinute() const noexcept
{
    struct tm ttm;
    return _localtime64_s(&ttm, &m_time) == 0 ? ttm.tm_min : -1;
}

int CTime::GetSecond() const noexcept
{
    struct tm ttm;
    return _localtime64_s(&ttm, &m_time) == 0 ? ttm.tm_sec : -1;
}

int CTime::GetDayOfWeek() const noexcept
{
    struct tm ttm;
    return _localtime64_s(&ttm, &m_time) == 0 ? ttm.tm_wday + 1 : 0;
}

CString CTime::Format(LPCTSTR pszFormat) const
{
    struct tm ttm;
    if (_localtime64_s(&ttm, &m_time) != 0)
        return CString();
    return FormatTm(pszFormat, ttm);
}

CString CTime::FormatGmt(LPCTSTR pszFormat) const
{
    struct tm ttm;
    if (_gmtime64_s(&ttm, &m_time) != 0)
        return CString();
    return FormatTm(pszFormat, ttm);
}

CString CTime::Format(UINT nFormatID) const
{
    return Format(LoadFormat(nFormatID));
}

CString CTime::FormatGmt(UINT nFormatID) const
{
    return FormatGmt(LoadFormat(nFormatID));
}

/////////////////////////////////////////////////////////////////////////////
// COleDateTimeSpan

namespace
{

// The span in whole seconds, rounded to the nearest (through milliseconds, as dates are);
// 0 for values no calendar could hold.
LONGLONG SpanSeconds(double span)
{
    const double ms = span * static_cast<double>(kMillisecondsPerDay);
    if (!std::isfinite(ms) || std::fabs(ms) > 9.0e18)
        return 0;
    const LONGLONG rounded = std::llround(ms);
    return rounded >= 0 ? (rounded + 500) / 1000 : -((-rounded + 500) / 1000);
}

}  // namespace

COleDateTimeSpan::COleDateTimeSpan(LONG lDays, int nHours, int nMins, int nSecs) noexcept
{
    SetDateTimeSpan(lDays, nHours, nMins, nSecs);
}

void COleDateTimeSpan::SetDateTimeSpan(LONG lDays, int nHours, int nMins, int nSecs) noexcept
{
    const LONGLONG seconds = ((lDays * 24LL + nHours) * 60 + nMins) * 60 + nSecs;
    m_span = static_cast<double>(seconds) / static_cast<double>(kSecondsPerDay);
    m_status = valid;
}

double COleDateTimeSpan::GetTotalDays() const noexcept
{
    return static_cast<double>(SpanSeconds(m_span) / kSecondsPerDay);
}

double COleDateTimeSpan::GetTotalHours() const noexcept
{
    return static_cast<double>(SpanSeconds(m_span) / 3600);
}

double COleDateTimeSpan::GetTotalMinutes() const noexcept
{
    return static_cast<double>(SpanSeconds(m_span) / 60);
}

double COleDateTimeSpan::GetTotalSeconds() const noexcept
{
    return static_cast<double>(SpanSeconds(m_span));
}

LONG COleDateTimeSpan::GetDays() const noexcept
{
    return static_cast<LONG>(SpanSeconds(m_span) / kSecondsPerDay);
}

LONG COleDateTimeSpan::GetHours() const noexcept
{
    return static_cast<LONG>(SpanSeconds(m_span) / 3600 % 24);
}

LONG COleDateTimeSpan::GetMinutes() const noexcept
{
    return static_cast<LONG>(SpanSeconds(m_span) / 60 % 60);
}

LONG COleDateTimeSpan::GetSeconds() const noexcept
{
    return static_cast<LONG>(SpanSeconds(m_span) % 60);
}

COleDateTimeSpan COleDateTimeSpan::operator+(const COleDateTimeSpan& dateSpan) const noexcept
{
    COleDateTimeSpan result(m_span + dateSpan.m_span);
    if (m_status == null || dateSpan.m_status == null)
        result.SetStatus(null);
    else if (m_status == invalid || dateSpan.m_status == invalid)
        result.SetStatus(invalid);
    return result;
}

COleDateTimeSpan COleDateTimeSpan::operator-(const COleDateTimeSpan& dateSpan) const noexcept
{
    return *this + -dateSpan;
}

COleDateTimeSpan COleDateTimeSpan::operator-() const noexcept
{
    COleDateTimeSpan result(-m_span);
    result.SetStatus(m_status);
    return result;
}

CString COleDateTimeSpan::Format(LPCTSTR pFormat) const
{
    if (m_status == null)
        return CString();
    if (m_status == invalid)
        return CString(kInvalidDateTimeSpan);
    return CTimeSpan(GetDays(), GetHours(), GetMinutes(), GetSeconds()).Format(pFormat);
}

CString COleDateTimeSpan::Format(UINT nID) const
{
    return Format(LoadFormat(nID));
}

/////////////////////////////////////////////////////////////////////////////
// COleDateTime

COleDateTime::COleDateTime(const VARIANT& varSrc) noexcept : m_dt(0), m_status(valid)
{
    *this = varSrc;
}

COleDateTime::COleDateTime(__time64_t timeSrc) noexcept : m_dt(0), m_status(valid)
{
    *this = timeSrc;
}

COleDateTime::COleDateTime(const SYSTEMTIME& systimeSrc) noexcept : m_dt(0), m_status(valid)
{
    *this = systimeSrc;
}

COleDateTime::COleDateTime(const FILETIME& filetimeSrc) noexcept : m_dt(0), m_status(valid)
{
    *this = filetimeSrc;
}

COleDateTime::COleDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec) noexcept
    : m_dt(0), m_status(valid)
{
    SetDateTime(nYear, nMonth, nDay, nHour, nMin, nSec);
}

COleDateTime::COleDateTime(WORD wDosDate, WORD wDosTime) noexcept : m_dt(0)
{
    m_status = ::DosDateTimeToVariantTime(wDosDate, wDosTime, &m_dt) ? valid : invalid;
}

COleDateTime& COleDateTime::operator=(DATE dtSrc) noexcept
{
    m_dt = dtSrc;
    m_status = valid;
    return *this;
}

COleDateTime& COleDateTime::operator=(const VARIANT& varSrc) noexcept
{
    if (varSrc.vt == VT_DATE)
    {
        m_dt = varSrc.date;
        m_status = valid;
        return *this;
    }
    VARIANT varDate;
    ::VariantInit(&varDate);
    if (SUCCEEDED(::VariantChangeType(&varDate, const_cast<VARIANT*>(&varSrc), 0, VT_DATE)))
    {
        m_dt = varDate.date;
        m_status = valid;
    }
    else
    {
        m_dt = 0;
        m_status = invalid;
    }
    ::VariantClear(&varDate);
    return *this;
}

COleDateTime& COleDateTime::operator=(__time64_t timeSrc) noexcept
{
    struct tm ttm;
    if (_localtime64_s(&ttm, &timeSrc) != 0)
        m_status = invalid;
    else
        SetDateTime(ttm.tm_year + 1900, ttm.tm_mon + 1, ttm.tm_mday, ttm.tm_hour, ttm.tm_min, ttm.tm_sec);
    return *this;
}

COleDateTime& COleDateTime::operator=(const SYSTEMTIME& systimeSrc) noexcept
{
    m_status = OleDateFromParts(systimeSrc.wYear, systimeSrc.wMonth, systimeSrc.wDay, systimeSrc.wHour,
                   systimeSrc.wMinute, systimeSrc.wSecond, systimeSrc.wMilliseconds, m_dt)
        ? valid
        : invalid;
    return *this;
}

COleDateTime& COleDateTime::operator=(const FILETIME& filetimeSrc) noexcept
{
    FILETIME localTime;
    SYSTEMTIME sysTime;
    if (::FileTimeToLocalFileTime(&filetimeSrc, &localTime) && ::FileTimeToSystemTime(&localTime, &sysTime))
        *this = sysTime;
    else
        m_status = invalid;
    return *this;
}

COleDateTime WINAPI COleDateTime::GetCurrentTime() noexcept
{
    return COleDateTime(_time64(nullptr));
}

int COleDateTime::SetDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec) noexcept
{
    m_status = OleDateFromParts(nYear, nMonth, nDay, nHour, nMin, nSec, 0, m_dt) ? valid : invalid;
    return m_status;
}

namespace
{

int OleDatePart(const COleDateTime& date, int OleDateParts::*pPart)
{
    OleDateParts parts;
    if (date.GetStatus() != COleDateTime::valid || !SplitOleDate(date.m_dt, parts))
        return AFX_OLE_DATETIME_ERROR;
    return parts.*pPart;
}

}  // namespace

int COleDateTime::GetYear() const noexcept { return OleDatePart(*this, &OleDateParts::year); }
int COleDateTime::GetMonth() const noexcept { return OleDatePart(*this, &OleDateParts::month); }
int COleDateTime::GetDay() const noexcept { return OleDatePart(*this, &OleDateParts::day); }
int COleDateTime::GetHour() const noexcept { return OleDatePart(*this, &OleDateParts::hour); }
int COleDateTime::GetMinute() const noexcept { return OleDatePart(*this, &OleDateParts::minute); }
int COleDateTime::GetSecond() const noexcept { return OleDatePart(*this, &OleDateParts::second); }
int COleDateTime::GetDayOfWeek() const noexcept { return OleDatePart(*this, &OleDateParts::dayOfWeek); }
int COleDateTime::GetDayOfYear() const noexcept { return OleDatePart(*this, &OleDateParts::dayOfYear); }

bool COleDateTime::GetAsSystemTime(SYSTEMTIME& sysTime) const noexcept
{
    OleDateParts parts;
    if (m_status != valid || !SplitOleDate(m_dt, parts))
        return false;
    sysTime.wYear = static_cast<WORD>(parts.year);
    sysTime.wMonth = static_cast<WORD>(parts.month);
    sysTime.wDayOfWeek = static_cast<WORD>(parts.dayOfWeek - 1);
    sysTime.wDay = static_cast<WORD>(parts.day);
    sysTime.wHour = static_cast<WORD>(parts.hour);
    sysTime.wMinute = static_cast<WORD>(parts.minute);
    sysTime.wSecond = static_cast<WORD>(parts.second);
    sysTime.wMilliseconds = 0;
    return true;
}

bool COleDateTime::GetAsUDATE(UDATE& udate) const noexcept
{
    if (!GetAsSystemTime(udate.st))
        return false;
    udate.wDayOfYear = static_cast<USHORT>(GetDayOfYear());
    return true;
}

COleDateTime COleDateTime::operator+(COleDateTimeSpan dateSpan) const noexcept
{
    COleDateTime result;
    if (m_status == null || dateSpan.GetStatus() == COleDateTimeSpan::null)
        result.SetStatus(null);
    else if (m_status == invalid || dateSpan.GetStatus() == COleDateTimeSpan::invalid)
        result.SetStatus(invalid);
    else
    {
        result.m_dt = OleDateFromLinear(LinearFromOleDate(m_dt) + dateSpan.m_span);
        if (!IsValidOleDate(result.m_dt))
            result.SetStatus(invalid);
    }
    return result;
}

COleDateTime COleDateTime::operator-(COleDateTimeSpan dateSpan) const noexcept
{
    return *this + -dateSpan;
}

COleDateTimeSpan COleDateTime::operator-(const COleDateTime& date) const noexcept
{
    COleDateTimeSpan result;
    if (m_status == null || date.m_status == null)
        result.SetStatus(COleDateTimeSpan::null);
    else if (m_status == invalid || date.m_status == invalid)
        result.SetStatus(COleDateTimeSpan::invalid);
    else
        result.m_span = LinearFromOleDate(m_dt) - LinearFromOleDate(date.m_dt);
    return result;
}

bool COleDateTime::operator<(const COleDateTime& date) const noexcept
{
    return LinearFromOleDate(m_dt) < LinearFromOleDate(date.m_dt);
}

CString COleDateTime::Format(DWORD dwFlags, LCID lcid) const
{
    if (m_status == null)
        return CString();
    if (m_status != valid || !IsValidOleDate(m_dt))
        return CString(kInvalidDateTime);
    BSTR bstr = nullptr;
    const HRESULT hr = ::VarBstrFromDate(m_dt, lcid, dwFlags, &bstr);
    if (hr == E_OUTOFMEMORY)
        AfxThrowMemoryException();
    if (FAILED(hr))
        return CString(kInvalidDateTime);
    CString result(bstr, static_cast<int>(::SysStringLen(bstr)));
    ::SysFreeString(bstr);
    return result;
}

CString COleDateTime::Format(LPCTSTR lpszFormat) const
{
    if (m_status == null)
        return CString();
    OleDateParts parts;
    if (m_status != valid || !SplitOleDate(m_dt, parts))
        return CString(kInvalidDateTime);
    struct tm ttm = {};
    ttm.tm_year = parts.year - 1900;
    ttm.tm_mon = parts.month - 1;
    ttm.tm_mday = parts.day;
    ttm.tm_hour = parts.hour;
    ttm.tm_min = parts.minute;
    ttm.tm_sec = parts.second;
    ttm.tm_wday = parts.dayOfWeek - 1;
    ttm.tm_yday = parts.dayOfYear - 1;
    return FormatTm(lpszFormat, ttm);
}

CString COleDateTime::Format(UINT nFormatID) const
{
    return Format(static_cast<LPCTSTR>(LoadFormat(nFormatID)));
}

bool COleDateTime::ParseDateTime(LPCTSTR lpszDate, DWORD dwFlags, LCID lcid) noexcept
{
    if (lpszDate == nullptr)
    {
        m_dt = 0;
        m_status = invalid;
        return false;
    }
    DATE dt = 0;
    const HRESULT hr = ::VarDateFromStr(const_cast<LPOLESTR>(lpszDate), lcid, dwFlags, &dt);
    if (FAILED(hr))
    {
        // Text that is no date leaves 0, a date out of range -1.
        m_dt = hr == DISP_E_OVERFLOW ? -1 : 0;
        m_status = invalid;
        return false;
    }
    m_dt = dt;
    m_status = valid;
    return true;
}

// ---------------------------------------------------------------------------------------------
// Archive forms

CArchive& AFXAPI operator<<(CArchive& ar, CTime time)
{
    return ar << static_cast<LONGLONG>(time.GetTime());
}

CArchive& AFXAPI operator>>(CArchive& ar, CTime& time)
{
    LONGLONG nTime = 0;
    ar >> nTime;
    time = CTime(static_cast<__time64_t>(nTime));
    return ar;
}

CArchive& AFXAPI operator<<(CArchive& ar, const COleDateTime& date)
{
    return ar << static_cast<LONG>(date.m_status) << date.m_dt;
}

CArchive& AFXAPI operator>>(CArchive& ar, COleDateTime& date)
{
    LONG nStatus = 0;
    ar >> nStatus >> date.m_dt;
    date.m_status = static_cast<COleDateTime::DateTimeStatus>(nStatus);
    return ar;
}

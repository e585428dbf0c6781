#include "mfc/mfc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace
{

struct DateParts
{
    int year;
    int month;
    int day;
    int hour;
    int minute;
    int second;
};

void ExpectParts(const COleDateTime& date, const DateParts& p)
{
    EXPECT_EQ(date.GetYear(), p.year);
    EXPECT_EQ(date.GetMonth(), p.month);
    EXPECT_EQ(date.GetDay(), p.day);
    EXPECT_EQ(date.GetHour(), p.hour);
    EXPECT_EQ(date.GetMinute(), p.minute);
    EXPECT_EQ(date.GetSecond(), p.second);
}

void ExpectParts(const CTime& time, const DateParts& p)
{
    EXPECT_EQ(time.GetYear(), p.year);
    EXPECT_EQ(time.GetMonth(), p.month);
    EXPECT_EQ(time.GetDay(), p.day);
    EXPECT_EQ(time.GetHour(), p.hour);
    EXPECT_EQ(time.GetMinute(), p.minute);
    EXPECT_EQ(time.GetSecond(), p.second);
}

// A local wall-clock time as the UTC file time the system would convert back to it.
FILETIME LocalToUtcFileTime(const SYSTEMTIME& local)
{
    FILETIME localFt;
    FILETIME utcFt;
    EXPECT_TRUE(::SystemTimeToFileTime(&local, &localFt));
    EXPECT_TRUE(::LocalFileTimeToFileTime(&localFt, &utcFt));
    return utcFt;
}

SYSTEMTIME MakeSystemTime(WORD y, WORD mo, WORD d, WORD h, WORD mi, WORD s, WORD ms = 0)
{
    SYSTEMTIME st = {};
    st.wYear = y;
    st.wMonth = mo;
    st.wDay = d;
    st.wHour = h;
    st.wMinute = mi;
    st.wSecond = s;
    st.wMilliseconds = ms;
    return st;
}

CString VarText(DATE dt, DWORD dwFlags)
{
    BSTR bstr = nullptr;
    EXPECT_EQ(::VarBstrFromDate(dt, LANG_USER_DEFAULT, dwFlags, &bstr), S_OK);
    CString text(bstr);
    ::SysFreeString(bstr);
    return text;
}

}  // namespace

/////////////////////////////////////////////////////////////////////////////
// CTimeSpan

TEST(TimeSpanTest, PartsCarryTheSignOfTheSpan)
{
    const struct
    {
        CTimeSpan span;
        LONGLONG days;
        LONG hours;
        LONG minutes;
        LONG seconds;
        LONGLONG totalHours;
        LONGLONG totalMinutes;
        LONGLONG totalSeconds;
    } cases[] = {
        {CTimeSpan(3, 1, 5, 12), 3, 1, 5, 12, 73, 4385, 263112},
        {CTimeSpan(0, 25, 61, 61), 1, 2, 2, 1, 26, 1562, 93721},
        {CTimeSpan(-1, -2, -3, -4), -1, -2, -3, -4, -26, -1563, -93784},
        {CTimeSpan(-59), 0, 0, 0, -59, 0, 0, -59},
        {CTimeSpan(100000, 0, 0, 0), 100000, 0, 0, 0, 2400000, 144000000, 8640000000LL},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.totalSeconds);
        EXPECT_EQ(c.span.GetDays(), c.days);
        EXPECT_EQ(c.span.GetHours(), c.hours);
        EXPECT_EQ(c.span.GetMinutes(), c.minutes);
        EXPECT_EQ(c.span.GetSeconds(), c.seconds);
        EXPECT_EQ(c.span.GetTotalHours(), c.totalHours);
        EXPECT_EQ(c.span.GetTotalMinutes(), c.totalMinutes);
        EXPECT_EQ(c.span.GetTotalSeconds(), c.totalSeconds);
        EXPECT_EQ(c.span.GetTimeSpan(), c.totalSeconds);
    }
}

TEST(TimeSpanTest, Format)
{
    const struct
    {
        CTimeSpan span;
        const wchar_t* format;
        const wchar_t* expected;
    } cases[] = {
        {CTimeSpan(3, 1, 5, 12), L"%D days %H:%M:%S", L"3 days 01:05:12"},
        {CTimeSpan(0, 0, 0, 7), L"%S%%", L"07%"},
        {CTimeSpan(123456, 23, 59, 59), L"%D/%H/%M/%S", L"123456/23/59/59"},
        {CTimeSpan(-1, -2, -3, -4), L"%D %H %M %S", L"-1 -2 -3 -4"},
        {CTimeSpan(1, 0, 0, 0), L"no codes", L"no codes"},
        {CTimeSpan(1, 0, 0, 0), L"", L""},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(c.span.Format(c.format), c.expected) << c.format;
}

TEST(TimeSpanTest, ArithmeticAndComparison)
{
    CTimeSpan span(0, 1, 0, 0);
    EXPECT_EQ(span + CTimeSpan(60), CTimeSpan(0, 1, 1, 0));
    EXPECT_EQ(span - CTimeSpan(0, 2, 0, 0), CTimeSpan(-3600));
    EXPECT_EQ(-span, CTimeSpan(-3600));
    span += CTimeSpan(1);
    span -= CTimeSpan(2);
    EXPECT_EQ(span.GetTotalSeconds(), 3599);
    EXPECT_TRUE(CTimeSpan(1) < CTimeSpan(2));
    EXPECT_TRUE(CTimeSpan(2) > CTimeSpan(-2));
    EXPECT_TRUE(CTimeSpan(2) <= CTimeSpan(2));
    EXPECT_TRUE(CTimeSpan(2) >= CTimeSpan(2));
    EXPECT_TRUE(CTimeSpan(2) != CTimeSpan(3));
}

/////////////////////////////////////////////////////////////////////////////
// CTime

TEST(TimeTest, LocalComponentsRoundTrip)
{
    const DateParts cases[] = {
        {2024, 3, 15, 14, 5, 9},
        {2000, 2, 29, 0, 0, 0},
        {1999, 12, 31, 23, 59, 59},
        {2038, 1, 19, 12, 0, 0},  // past the end of 32-bit time
        {2100, 7, 4, 6, 30, 0},
    };
    for (const DateParts& p : cases)
    {
        SCOPED_TRACE(p.year);
        const CTime time(p.year, p.month, p.day, p.hour, p.minute, p.second);
        ExpectParts(time, p);

        SYSTEMTIME st;
        ASSERT_TRUE(time.GetAsSystemTime(st));
        EXPECT_EQ(CTime(st), time);
        EXPECT_EQ(st.wMilliseconds, 0);

        struct tm ttm;
        ASSERT_EQ(time.GetLocalTm(&ttm), &ttm);
        EXPECT_EQ(ttm.tm_year, p.year - 1900);
        EXPECT_EQ(time.GetDayOfWeek(), ttm.tm_wday + 1);
        EXPECT_EQ(st.wDayOfWeek, ttm.tm_wday);
    }
    EXPECT_EQ(CTime(2024, 3, 15, 12, 0, 0).GetDayOfWeek(), 6);  // a Friday
    EXPECT_EQ(CTime(2024, 3, 17, 12, 0, 0).GetDayOfWeek(), 1);  // a Sunday
}

TEST(TimeTest, UtcViewsOfAFixedInstant)
{
    const CTime time(static_cast<__time64_t>(1710511509));  // 2024-03-15 14:05:09 UTC
    struct tm ttm;
    ASSERT_EQ(time.GetGmtTm(&ttm), &ttm);
    EXPECT_EQ(ttm.tm_year, 124);
    EXPECT_EQ(ttm.tm_mon, 2);
    EXPECT_EQ(ttm.tm_mday, 15);
    EXPECT_EQ(ttm.tm_hour, 14);
    EXPECT_EQ(ttm.tm_wday, 5);
    EXPECT_STREQ(time.FormatGmt(_T("%Y-%m-%d %H:%M:%S %A %B %j %%")), L"2024-03-15 14:05:09 Friday March 075 %");
    EXPECT_STREQ(CTime(static_cast<__time64_t>(0)).FormatGmt(_T("%d.%m.%Y %H:%M")), L"01.01.1970 00:00");
    EXPECT_STREQ(time.FormatGmt(_T("")), L"");
}

TEST(TimeTest, FormatUsesLocalTime)
{
    const CTime time(2024, 3, 15, 14, 5, 9);
    EXPECT_STREQ(time.Format(_T("%Y-%m-%d %H:%M:%S %a")), L"2024-03-15 14:05:09 Fri");
    // Long output grows past the first buffer.
    CString longFormat;
    for (int i = 0; i < 100; ++i)
        longFormat += _T("%Y-%m-%d ");
    EXPECT_EQ(time.Format(longFormat).GetLength(), 1100);
}

TEST(TimeTest, ArithmeticWithSpans)
{
    const CTime start(2024, 2, 28, 12, 0, 0);
    const CTime later = start + CTimeSpan(1, 0, 0, 1);
    ExpectParts(later, {2024, 2, 29, 12, 0, 1});
    EXPECT_EQ(later - start, CTimeSpan(86401));
    EXPECT_EQ(later - CTimeSpan(86401), start);

    CTime moving = start;
    moving += CTimeSpan(0, 0, 0, 30);
    moving -= CTimeSpan(0, 0, 1, 0);
    EXPECT_EQ(moving.GetTime(), start.GetTime() - 30);
    EXPECT_TRUE(moving < start);
    EXPECT_TRUE(later > start);
    EXPECT_TRUE(start <= start);
    EXPECT_TRUE(start >= moving);
    EXPECT_TRUE(start != later);
}

TEST(TimeTest, SystemFileAndDosTimes)
{
    const SYSTEMTIME st = MakeSystemTime(2024, 3, 15, 14, 5, 9, 750);
    ExpectParts(CTime(st), {2024, 3, 15, 14, 5, 9});
    // Years the C library cannot hold give the zero time instead of failing.
    EXPECT_EQ(CTime(MakeSystemTime(1800, 1, 1, 0, 0, 0)).GetTime(), 0);

    const FILETIME ft = LocalToUtcFileTime(st);
    EXPECT_TRUE(CTime::IsValidFILETIME(ft));
    ExpectParts(CTime(ft), {2024, 3, 15, 14, 5, 9});

    const WORD dosDate = ((2024 - 1980) << 9) | (3 << 5) | 15;
    const WORD dosTime = (14 << 11) | (5 << 5) | (8 / 2);
    ExpectParts(CTime(dosDate, dosTime), {2024, 3, 15, 14, 5, 8});
}

TEST(TimeTest, UnrepresentableTimeThrowsInvalidArg)
{
    bool thrown = false;
    try
    {
        CTime time(1900, 1, 1, 0, 0, 0);
    }
    catch (CInvalidArgException* e)
    {
        thrown = true;
        e->Delete();
    }
    EXPECT_TRUE(thrown);
}

TEST(TimeTest, CurrentTimeIsNow)
{
    const __time64_t before = _time64(nullptr);
    const CTime now = CTime::GetCurrentTime();
    const __time64_t after = _time64(nullptr);
    EXPECT_GE(now.GetTime(), before);
    EXPECT_LE(now.GetTime(), after);
}

/////////////////////////////////////////////////////////////////////////////
// COleDateTimeSpan

TEST(OleDateTimeSpanTest, PartsAndTotalsRoundToTheSecond)
{
    const struct
    {
        double span;
        LONG days;
        LONG hours;
        LONG minutes;
        LONG seconds;
        double totalHours;
        double totalSeconds;
    } cases[] = {
        {COleDateTimeSpan(3, 1, 5, 12), 3, 1, 5, 12, 73, 263112},
        {COleDateTimeSpan(-1, -2, -3, -4), -1, -2, -3, -4, -26, -93784},
        {1.5, 1, 12, 0, 0, 36, 129600},
        {1.6 / 86400, 0, 0, 0, 2, 0, 2},
        {-1.4 / 86400, 0, 0, 0, -1, 0, -1},
        // Half seconds round away from zero.
        {2.5 / 86400, 0, 0, 0, 3, 0, 3},
        {-2.5 / 86400, 0, 0, 0, -3, 0, -3},
        // 23:59:59.6 rounds up into a whole day.
        {(86400 - 0.4) / 86400, 1, 0, 0, 0, 24, 86400},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.span);
        const COleDateTimeSpan span(c.span);
        EXPECT_EQ(span.GetDays(), c.days);
        EXPECT_EQ(span.GetHours(), c.hours);
        EXPECT_EQ(span.GetMinutes(), c.minutes);
        EXPECT_EQ(span.GetSeconds(), c.seconds);
        EXPECT_EQ(span.GetTotalDays(), c.days);
        EXPECT_EQ(span.GetTotalHours(), c.totalHours);
        EXPECT_EQ(span.GetTotalMinutes(), std::trunc(c.totalSeconds / 60));
        EXPECT_EQ(span.GetTotalSeconds(), c.totalSeconds);
    }
}

TEST(OleDateTimeSpanTest, StatusFollowsTheOperands)
{
    COleDateTimeSpan nullSpan;
    nullSpan.SetStatus(COleDateTimeSpan::null);
    COleDateTimeSpan invalidSpan;
    invalidSpan.SetStatus(COleDateTimeSpan::invalid);
    const COleDateTimeSpan day(1.0);

    EXPECT_EQ((day + day).GetStatus(), COleDateTimeSpan::valid);
    EXPECT_EQ((day + nullSpan).GetStatus(), COleDateTimeSpan::null);
    EXPECT_EQ((invalidSpan - day).GetStatus(), COleDateTimeSpan::invalid);
    EXPECT_EQ((invalidSpan + nullSpan).GetStatus(), COleDateTimeSpan::null);
    EXPECT_EQ((-invalidSpan).GetStatus(), COleDateTimeSpan::invalid);

    EXPECT_STREQ(nullSpan.Format(_T("%D")), L"");
    EXPECT_STREQ(invalidSpan.Format(_T("%D")), L"Invalid DateTimeSpan");

    COleDateTimeSpan span = day;
    span += COleDateTimeSpan(0, 12, 0, 0);
    span -= COleDateTimeSpan(0, 6, 0, 0);
    EXPECT_DOUBLE_EQ(span.m_span, 1.25);
    EXPECT_TRUE(span > day);
    EXPECT_TRUE(day < span);
    EXPECT_TRUE(span == COleDateTimeSpan(1, 6, 0, 0));
    EXPECT_TRUE(span != day);
    span.SetDateTimeSpan(0, 0, 0, 30);
    EXPECT_EQ(span.GetTotalSeconds(), 30);
}

TEST(OleDateTimeSpanTest, Format)
{
    EXPECT_STREQ(COleDateTimeSpan(3, 1, 5, 12).Format(_T("%D days %H:%M:%S %%")), L"3 days 01:05:12 %");
    // Formatted from the span rounded to the second.
    EXPECT_STREQ(COleDateTimeSpan(59.6 / 86400).Format(_T("%H:%M:%S")), L"00:01:00");
    EXPECT_STREQ(COleDateTimeSpan(0.75).Format(_T("%D/%H")), L"0/18");
}

/////////////////////////////////////////////////////////////////////////////
// COleDateTime

TEST(OleDateTimeTest, DecodesDateValues)
{
    const struct
    {
        DATE dt;
        DateParts parts;
        int dayOfWeek;
        int dayOfYear;
    } cases[] = {
        {0.0, {1899, 12, 30, 0, 0, 0}, 7, 364},
        {1.0, {1899, 12, 31, 0, 0, 0}, 1, 365},
        {2.0, {1900, 1, 1, 0, 0, 0}, 2, 1},
        // 1900 is not a leap year.
        {61.0, {1900, 3, 1, 0, 0, 0}, 5, 60},
        // Before day 0 the fraction still counts forwards from the day.
        {-1.25, {1899, 12, 29, 6, 0, 0}, 6, 363},
        {-1.75, {1899, 12, 29, 18, 0, 0}, 6, 363},
        {-0.5, {1899, 12, 30, 12, 0, 0}, 7, 364},
        {36526.0, {2000, 1, 1, 0, 0, 0}, 7, 1},
        {45366.5, {2024, 3, 15, 12, 0, 0}, 6, 75},
        {-36357.0 - 13.0 / 24, {1800, 6, 15, 13, 0, 0}, 1, 166},
        {-657434.0, {100, 1, 1, 0, 0, 0}, 6, 1},
        {2958465.0, {9999, 12, 31, 0, 0, 0}, 6, 365},
        {2958465.0 + 86399.0 / 86400, {9999, 12, 31, 23, 59, 59}, 6, 365},
        // Rounded to the nearest second, carrying into the next day.
        {0.5 + 0.4 / 86400, {1899, 12, 30, 12, 0, 0}, 7, 364},
        {0.5 + 0.6 / 86400, {1899, 12, 30, 12, 0, 1}, 7, 364},
        {1.0 - 0.4 / 86400, {1899, 12, 31, 0, 0, 0}, 1, 365},
        {-1.0 - (1.0 - 0.4 / 86400), {1899, 12, 30, 0, 0, 0}, 7, 364},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.dt);
        const COleDateTime date(c.dt);
        EXPECT_EQ(date.GetStatus(), COleDateTime::valid);
        ExpectParts(date, c.parts);
        EXPECT_EQ(date.GetDayOfWeek(), c.dayOfWeek);
        EXPECT_EQ(date.GetDayOfYear(), c.dayOfYear);
    }
}

TEST(OleDateTimeTest, AgreesWithTheSystemConversions)
{
    // Whole seconds spread over the calendar, on both sides of day 0.
    for (double day = -657434; day <= 2958465; day += 7919.3)
    {
        for (const LONGLONG second : {0LL, 1LL, 43199LL, 43201LL, 86399LL})
        {
            const LONGLONG whole = static_cast<LONGLONG>(std::floor(day));
            SYSTEMTIME expected;
            DATE dt = whole >= 0 ? whole + second / 86400.0 : whole - second / 86400.0;
            ASSERT_TRUE(::VariantTimeToSystemTime(dt, &expected)) << dt;
            SYSTEMTIME actual;
            ASSERT_TRUE(COleDateTime(dt).GetAsSystemTime(actual)) << dt;
            EXPECT_EQ(actual.wYear, expected.wYear) << dt;
            EXPECT_EQ(actual.wMonth, expected.wMonth) << dt;
            EXPECT_EQ(actual.wDay, expected.wDay) << dt;
            EXPECT_EQ(actual.wDayOfWeek, expected.wDayOfWeek) << dt;
            EXPECT_EQ(actual.wHour, expected.wHour) << dt;
            EXPECT_EQ(actual.wMinute, expected.wMinute) << dt;
            EXPECT_EQ(actual.wSecond, expected.wSecond) << dt;

            // Encoding the components gives back the system's value exactly.
            DATE systemDt = 0;
            ASSERT_TRUE(::SystemTimeToVariantTime(&expected, &systemDt));
            const COleDateTime encoded(actual.wYear, actual.wMonth, actual.wDay, actual.wHour, actual.wMinute,
                actual.wSecond);
            EXPECT_DOUBLE_EQ(encoded.m_dt, systemDt) << dt;
        }
    }
}

TEST(OleDateTimeTest, SetDateTimeRejectsImpossibleValues)
{
    const struct
    {
        DateParts parts;
        bool valid;
    } cases[] = {
        {{2024, 2, 29, 0, 0, 0}, true},
        {{2000, 2, 29, 0, 0, 0}, true},
        {{100, 1, 1, 0, 0, 0}, true},
        {{9999, 12, 31, 23, 59, 59}, true},
        {{1800, 6, 15, 13, 45, 10}, true},
        {{2023, 2, 29, 0, 0, 0}, false},
        {{1900, 2, 29, 0, 0, 0}, false},
        {{2024, 2, 30, 0, 0, 0}, false},
        {{2024, 4, 31, 0, 0, 0}, false},
        {{2024, 13, 1, 0, 0, 0}, false},
        {{2024, 0, 1, 0, 0, 0}, false},
        {{2024, 1, 0, 0, 0, 0}, false},
        {{2024, 1, 1, 24, 0, 0}, false},
        {{2024, 1, 1, 0, 60, 0}, false},
        {{2024, 1, 1, 0, 0, 60}, false},
        {{2024, 1, 1, -1, 0, 0}, false},
        {{99, 12, 31, 0, 0, 0}, false},
        {{10000, 1, 1, 0, 0, 0}, false},
    };
    for (const auto& c : cases)
    {
        const DateParts& p = c.parts;
        SCOPED_TRACE(testing::Message() << p.year << "-" << p.month << "-" << p.day << " " << p.hour << ":"
                                        << p.minute << ":" << p.second);
        COleDateTime date;
        const int result = date.SetDateTime(p.year, p.month, p.day, p.hour, p.minute, p.second);
        EXPECT_EQ(result, c.valid ? COleDateTime::valid : COleDateTime::invalid);
        EXPECT_EQ(date.GetStatus(), c.valid ? COleDateTime::valid : COleDateTime::invalid);
        if (c.valid)
            ExpectParts(date, p);
        else
            EXPECT_EQ(date.GetYear(), AFX_OLE_DATETIME_ERROR);

        const COleDateTime constructed(p.year, p.month, p.day, p.hour, p.minute, p.second);
        EXPECT_EQ(constructed.GetStatus(), date.GetStatus());
    }
}

TEST(OleDateTimeTest, SetDateAndSetTime)
{
    COleDateTime date;
    EXPECT_EQ(date.SetDate(1899, 12, 29), 0);
    EXPECT_EQ(date.m_dt, -1.0);
    EXPECT_EQ(date.SetDateTime(1899, 12, 29, 6, 0, 0), 0);
    EXPECT_EQ(date.m_dt, -1.25);
    EXPECT_EQ(date.SetTime(18, 0, 0), 0);
    EXPECT_EQ(date.m_dt, 0.75);
    EXPECT_EQ(date.SetDate(2024, 2, 30), 1);
    EXPECT_EQ(date.GetStatus(), COleDateTime::invalid);
    // A good value makes the object valid again.
    EXPECT_EQ(date.SetTime(0, 0, 1), 0);
    EXPECT_EQ(date.GetStatus(), COleDateTime::valid);
}

TEST(OleDateTimeTest, ArithmeticCountsRealTimeAcrossDayZero)
{
    const COleDateTime evening(1899, 12, 29, 18, 0, 0);  // -1.75
    const COleDateTime morning(1899, 12, 30, 6, 0, 0);   // 0.25
    EXPECT_DOUBLE_EQ((morning - evening).m_span, 0.5);
    EXPECT_DOUBLE_EQ((evening - morning).m_span, -0.5);
    EXPECT_EQ((evening + COleDateTimeSpan(0, 12, 0, 0)).m_dt, 0.25);
    EXPECT_EQ((morning - COleDateTimeSpan(0, 12, 0, 0)).m_dt, -1.75);
    EXPECT_EQ((COleDateTime(1899, 12, 29, 6, 0, 0) + COleDateTimeSpan(0, 12, 0, 0)).m_dt, -1.75);

    // Compared by time, not by the raw values (-1.75 is later than -1.25).
    const COleDateTime earlyMorning(1899, 12, 29, 6, 0, 0);
    EXPECT_TRUE(earlyMorning < evening);
    EXPECT_TRUE(evening > earlyMorning);
    EXPECT_TRUE(evening <= morning);
    EXPECT_TRUE(morning >= evening);
    EXPECT_TRUE(evening != morning);
    EXPECT_TRUE(evening == COleDateTime(-1.75));

    COleDateTime date(1800, 2, 28, 23, 0, 0);
    date += COleDateTimeSpan(1, 2, 0, 0);  // 1800 is not a leap year
    ExpectParts(date, {1800, 3, 2, 1, 0, 0});
    date -= COleDateTimeSpan(366, 0, 0, 0);
    ExpectParts(date, {1799, 3, 1, 1, 0, 0});
    EXPECT_DOUBLE_EQ((COleDateTime(2024, 3, 15, 0, 0, 0) - COleDateTime(1800, 3, 15, 0, 0, 0)).GetTotalDays(),
        81815.0);
}

TEST(OleDateTimeTest, ArithmeticStatus)
{
    COleDateTime nullDate;
    nullDate.SetStatus(COleDateTime::null);
    COleDateTime invalidDate;
    invalidDate.SetStatus(COleDateTime::invalid);
    const COleDateTime date(2024, 3, 15, 0, 0, 0);
    const COleDateTimeSpan day(1.0);

    EXPECT_EQ((nullDate + day).GetStatus(), COleDateTime::null);
    EXPECT_EQ((invalidDate - day).GetStatus(), COleDateTime::invalid);
    EXPECT_EQ((date - nullDate).GetStatus(), COleDateTimeSpan::null);
    EXPECT_EQ((invalidDate - date).GetStatus(), COleDateTimeSpan::invalid);
    // Leaving the calendar makes the result invalid.
    EXPECT_EQ((COleDateTime(9999, 12, 31, 0, 0, 0) + day).GetStatus(), COleDateTime::invalid);
    EXPECT_EQ((COleDateTime(100, 1, 1, 0, 0, 0) - COleDateTimeSpan(0, 0, 0, 1)).GetStatus(), COleDateTime::invalid);
    EXPECT_EQ(COleDateTime(1.0e7).GetYear(), AFX_OLE_DATETIME_ERROR);
}

TEST(OleDateTimeTest, ConstructsFromSystemTypes)
{
    // Milliseconds are kept in the value; the components round them.
    const COleDateTime fromSt(MakeSystemTime(2024, 3, 15, 14, 5, 9, 500));
    EXPECT_EQ(fromSt.GetStatus(), COleDateTime::valid);
    EXPECT_NEAR(fromSt.m_dt, 45366.0 + (14 * 3600 + 5 * 60 + 9.5) / 86400, 1e-9);
    ExpectParts(fromSt, {2024, 3, 15, 14, 5, 10});
    EXPECT_EQ(COleDateTime(MakeSystemTime(2024, 2, 30, 0, 0, 0)).GetStatus(), COleDateTime::invalid);

    const FILETIME ft = LocalToUtcFileTime(MakeSystemTime(1850, 7, 4, 9, 30, 15));
    ExpectParts(COleDateTime(ft), {1850, 7, 4, 9, 30, 15});

    const CTime local(2024, 3, 15, 14, 5, 9);
    ExpectParts(COleDateTime(local.GetTime()), {2024, 3, 15, 14, 5, 9});

    const WORD dosDate = ((2024 - 1980) << 9) | (3 << 5) | 15;
    const WORD dosTime = (14 << 11) | (5 << 5) | (8 / 2);
    ExpectParts(COleDateTime(dosDate, dosTime), {2024, 3, 15, 14, 5, 8});

    SYSTEMTIME st;
    EXPECT_TRUE(COleDateTime(-1.25).GetAsSystemTime(st));
    EXPECT_EQ(st.wDay, 29);
    EXPECT_EQ(st.wHour, 6);
    EXPECT_EQ(st.wDayOfWeek, 5);
    EXPECT_FALSE(COleDateTime(2024, 2, 30, 0, 0, 0).GetAsSystemTime(st));

    UDATE udate;
    EXPECT_TRUE(COleDateTime(2024, 12, 31, 0, 0, 0).GetAsUDATE(udate));
    EXPECT_EQ(udate.wDayOfYear, 366);
}

TEST(OleDateTimeTest, ConstructsFromVariants)
{
    VARIANT var;
    ::VariantInit(&var);
    var.vt = VT_DATE;
    var.date = -1.25;
    EXPECT_EQ(COleDateTime(var).m_dt, -1.25);

    var.vt = VT_R8;
    var.dblVal = 45366.5;
    EXPECT_EQ(COleDateTime(var).m_dt, 45366.5);

    var.vt = VT_BSTR;
    var.bstrVal = ::SysAllocString(L"3/15/2024");
    COleDateTime fromText(var);
    EXPECT_EQ(fromText.GetStatus(), COleDateTime::valid);
    EXPECT_EQ(fromText.m_dt, 45366.0);
    ::VariantClear(&var);

    var.vt = VT_BSTR;
    var.bstrVal = ::SysAllocString(L"not a date");
    fromText = var;
    EXPECT_EQ(fromText.GetStatus(), COleDateTime::invalid);
    ::VariantClear(&var);
}

TEST(OleDateTimeTest, FormatWithStrftimeCodes)
{
    const struct
    {
        COleDateTime date;
        const wchar_t* format;
        const wchar_t* expected;
    } cases[] = {
        {COleDateTime(2024, 3, 15, 14, 5, 9), L"%Y-%m-%d %H:%M:%S", L"2024-03-15 14:05:09"},
        {COleDateTime(2024, 3, 15, 14, 5, 9), L"%A %a %B %b %j %I%p %%", L"Friday Fri March Mar 075 02PM %"},
        {COleDateTime(1850, 7, 4, 9, 30, 15), L"%Y-%m-%d %H:%M:%S %A", L"1850-07-04 09:30:15 Thursday"},
        {COleDateTime(-1.25), L"%d %H:%M", L"29 06:00"},
        {COleDateTime(100, 1, 1, 0, 0, 0), L"%Y/%m/%d", L"0100/01/01"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(c.date.Format(c.format), c.expected) << c.format;

    COleDateTime nullDate;
    nullDate.SetStatus(COleDateTime::null);
    EXPECT_STREQ(nullDate.Format(_T("%Y")), L"");
    EXPECT_STREQ(COleDateTime(2024, 2, 30, 0, 0, 0).Format(_T("%Y")), L"Invalid DateTime");
}

TEST(OleDateTimeTest, FormatWithLocaleFlags)
{
    const COleDateTime date(2024, 3, 15, 14, 5, 9);
    EXPECT_STREQ(date.Format(), L"3/15/2024 2:05:09 PM");
    EXPECT_STREQ(date.Format(VAR_DATEVALUEONLY), L"3/15/2024");
    EXPECT_STREQ(date.Format(VAR_TIMEVALUEONLY), L"2:05:09 PM");
    // Midnight shows as the date alone, time on day 0 as the time alone.
    EXPECT_STREQ(COleDateTime(2024, 3, 15, 0, 0, 0).Format(), L"3/15/2024");

    for (const DATE dt : {45366.5, -1.25, 0.75, -657434.0})
    {
        for (const DWORD flags : {DWORD{0}, VAR_DATEVALUEONLY, VAR_TIMEVALUEONLY})
            EXPECT_STREQ(COleDateTime(dt).Format(flags), VarText(dt, flags)) << dt << " " << flags;
    }

    COleDateTime nullDate;
    nullDate.SetStatus(COleDateTime::null);
    EXPECT_STREQ(nullDate.Format(), L"");
    COleDateTime invalidDate(2024, 13, 1, 0, 0, 0);
    EXPECT_STREQ(invalidDate.Format(), L"Invalid DateTime");
    EXPECT_STREQ(COleDateTime(1.0e7).Format(), L"Invalid DateTime");
}

TEST(OleDateTimeTest, ParseDateTime)
{
    const struct
    {
        const wchar_t* text;
        DWORD flags;
        DateParts parts;
    } cases[] = {
        {L"3/15/2024 2:05:09 PM", 0, {2024, 3, 15, 14, 5, 9}},
        {L"3/15/2024", 0, {2024, 3, 15, 0, 0, 0}},
        {L"14:05:09", 0, {1899, 12, 30, 14, 5, 9}},
        {L"7/4/1850 9:30", 0, {1850, 7, 4, 9, 30, 0}},
        {L"3/15/2024 2:05:09 PM", VAR_DATEVALUEONLY, {2024, 3, 15, 0, 0, 0}},
        {L"3/15/2024 2:05:09 PM", VAR_TIMEVALUEONLY, {1899, 12, 30, 14, 5, 9}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.text << " flags " << c.flags);
        COleDateTime date;
        date.SetStatus(COleDateTime::invalid);
        EXPECT_TRUE(date.ParseDateTime(c.text, c.flags));
        EXPECT_EQ(date.GetStatus(), COleDateTime::valid);
        ExpectParts(date, c.parts);
        // The text read back is the value the system gives for it.
        DATE systemDt = 0;
        ASSERT_EQ(::VarDateFromStr(const_cast<LPOLESTR>(c.text), LANG_USER_DEFAULT, c.flags, &systemDt), S_OK);
        EXPECT_EQ(date.m_dt, systemDt);
    }

    COleDateTime date(2024, 3, 15, 0, 0, 0);
    EXPECT_FALSE(date.ParseDateTime(_T("not a date")));
    EXPECT_EQ(date.GetStatus(), COleDateTime::invalid);
    EXPECT_EQ(date.m_dt, 0.0);
    EXPECT_FALSE(date.ParseDateTime(nullptr));
    EXPECT_EQ(date.GetStatus(), COleDateTime::invalid);

    // Round trip through the locale's text.
    const COleDateTime original(1999, 12, 31, 23, 59, 58);
    COleDateTime parsed;
    EXPECT_TRUE(parsed.ParseDateTime(original.Format()));
    ExpectParts(parsed, {1999, 12, 31, 23, 59, 58});
}

TEST(DateTimeTest, FormatsFromTheStringTable)
{
    // String 102 of the test resources is "Value: %d".
    const UINT nFormatID = 102;
    EXPECT_STREQ(COleDateTime(2024, 3, 15, 0, 0, 0).Format(nFormatID), L"Value: 15");
    EXPECT_STREQ(CTime(2024, 3, 7, 12, 0, 0).Format(nFormatID), L"Value: 07");
    EXPECT_STREQ(CTime(static_cast<__time64_t>(0)).FormatGmt(nFormatID), L"Value: 01");
    EXPECT_STREQ(COleDateTimeSpan(2, 0, 0, 0).Format(nFormatID), L"Value: d");
    EXPECT_STREQ(CTimeSpan(2, 0, 0, 0).Format(nFormatID), L"Value: d");
    EXPECT_STREQ(COleDateTime(2024, 3, 15, 0, 0, 0).Format(static_cast<UINT>(0xFFF0)), L"");
}

TEST(OleDateTimeTest, CurrentTimeIsNow)
{
    const COleDateTime before(CTime::GetCurrentTime().GetTime());
    const COleDateTime now = COleDateTime::GetCurrentTime();
    const COleDateTime after(CTime::GetCurrentTime().GetTime());
    EXPECT_EQ(now.GetStatus(), COleDateTime::valid);
    EXPECT_TRUE(before <= now);
    EXPECT_TRUE(now <= after);
}

TEST(DateTimeArchiveTest, TimesAndDatesKeepTheirValueAndStatusInTheirByteForm)
{
    const CTime time(2031, 7, 14, 9, 26, 53);
    COleDateTime dateNull;
    dateNull.SetStatus(COleDateTime::null);
    const COleDateTime dates[] = {COleDateTime(2026, 2, 28, 17, 5, 0), COleDateTime(), dateNull};

    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar << time;
        for (const COleDateTime& date : dates)
            ar << date;
    }
    // 8 bytes of time, then status and DATE of each date.
    ASSERT_EQ(8u + 3u * 12u, static_cast<unsigned>(file.GetLength()));
    file.SeekToBegin();
    BYTE bytes[20] = {};
    ASSERT_EQ(20u, file.Read(bytes, sizeof(bytes)));
    LONGLONG nStoredTime = 0;
    std::memcpy(&nStoredTime, bytes, sizeof(nStoredTime));
    EXPECT_EQ(time.GetTime(), nStoredTime);
    LONG nStatus = -1;
    std::memcpy(&nStatus, bytes + 8, sizeof(nStatus));
    EXPECT_EQ(0, nStatus);
    double dStored = 0;
    std::memcpy(&dStored, bytes + 12, sizeof(dStored));
    EXPECT_EQ(static_cast<DATE>(dates[0]), dStored);

    file.SeekToBegin();
    CTime timeLoaded;
    COleDateTime loaded[3];
    {
        CArchive ar(&file, CArchive::load);
        ar >> timeLoaded;
        for (COleDateTime& date : loaded)
            ar >> date;
    }
    EXPECT_EQ(time, timeLoaded);
    for (int i = 0; i < 3; i++)
    {
        EXPECT_EQ(dates[i].GetStatus(), loaded[i].GetStatus()) << i;
        EXPECT_EQ(static_cast<DATE>(dates[i]), static_cast<DATE>(loaded[i])) << i;
    }
}

// The user's locale settings that the date and time controls follow: separators, date order, clock kind, month
// format and the AM/PM designators.
#pragma once
#include "mfc/mfc.h"

class CKVXPUserLocale
{
public:
    // Empty when the locale has no such entry.
    static CString GetText(LCTYPE nType);
    // 0 month-day-year, 1 day-month-year, 2 year-month-day, from the first character of LOCALE_IDATE.
    static int GetDateOrder();
    static int DateOrderFromDigit(const CString& strDigit);
    static BOOL Uses24HourClock();
    // From the short-date pattern: 1 full names ("MMMM"), 0 abbreviated names ("MMM"), else 2 numbers.
    static int GetMonthFormat();
    // In capitals; "AM" and "PM" where the locale has none.
    static void GetDesignators(CString& strAM, CString& strPM);
};

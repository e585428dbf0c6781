#include "mfc/mfc.h"

#include "toolbars/controls/UserLocale.h"

CString CKVXPUserLocale::GetText(LCTYPE nType)
{
    WCHAR szBuffer[100] = {};
    if (::GetLocaleInfoW(LOCALE_USER_DEFAULT, nType, szBuffer, _countof(szBuffer)) == 0)
        return CString();
    return CString(szBuffer);
}

int CKVXPUserLocale::DateOrderFromDigit(const CString& strDigit)
{
    if (strDigit == L"1")
        return 1;
    return strDigit == L"2" ? 2 : 0;
}

int CKVXPUserLocale::GetDateOrder()
{
    return DateOrderFromDigit(GetText(LOCALE_IDATE).Left(1));
}

BOOL CKVXPUserLocale::Uses24HourClock()
{
    return GetText(LOCALE_ITIME).Left(1) == L"1";
}

int CKVXPUserLocale::GetMonthFormat()
{
    CString strPattern = GetText(LOCALE_SSHORTDATE);
    strPattern.MakeUpper();
    if (strPattern.Find(L"MMMM") >= 0)
        return 1;
    return strPattern.Find(L"MMM") >= 0 ? 0 : 2;
}

void CKVXPUserLocale::GetDesignators(CString& strAM, CString& strPM)
{
    strAM = GetText(LOCALE_S1159);
    strAM.MakeUpper();
    if (strAM.IsEmpty())
        strAM = L"AM";
    strPM = GetText(LOCALE_S2359);
    strPM.MakeUpper();
    if (strPM.IsEmpty())
        strPM = L"PM";
}

#include "mfc/mfc.h"

#include "toolbars/controls/CrtLocaleScope.h"

#include <clocale>

namespace
{
CString GetUserLocaleInfo(LCTYPE nType)
{
    wchar_t szInfo[128] = {};
    ::GetLocaleInfoW(LOCALE_USER_DEFAULT, nType, szInfo, _countof(szInfo));
    return szInfo;
}
} // namespace

CKVXPCrtLocaleScope::CKVXPCrtLocaleScope(BOOL bKeepProgramLocale) : m_bSwitched(FALSE)
{
    if (bKeepProgramLocale)
        return;
    const wchar_t* pszCurrent = ::_wsetlocale(LC_ALL, nullptr);
    m_strSavedLocale = pszCurrent != nullptr ? pszCurrent : L"C";
    const CString strUserLocale = GetUserLocaleInfo(LOCALE_SENGLANGUAGE) + L"_" + GetUserLocaleInfo(LOCALE_SENGCOUNTRY);
    ::_wsetlocale(LC_ALL, strUserLocale);
    m_bSwitched = TRUE;
}

CKVXPCrtLocaleScope::~CKVXPCrtLocaleScope()
{
    if (m_bSwitched)
        ::_wsetlocale(LC_ALL, m_strSavedLocale);
}

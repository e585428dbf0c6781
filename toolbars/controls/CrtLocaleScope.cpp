#include "mfc/mfc.h"

#include "toolbars/controls/CrtLocaleScope.h"

#include <clocale>

#include "toolbars/controls/UserLocale.h"

CKVXPCrtLocaleScope::CKVXPCrtLocaleScope(BOOL bKeepProgramLocale) : m_bSwitched(FALSE)
{
    if (bKeepProgramLocale)
        return;
    const wchar_t* pszCurrent = ::_wsetlocale(LC_ALL, nullptr);
    m_strSavedLocale = pszCurrent != nullptr ? pszCurrent : L"C";
    const CString strUserLocale =
        CKVXPUserLocale::GetText(LOCALE_SENGLANGUAGE) + L"_" + CKVXPUserLocale::GetText(LOCALE_SENGCOUNTRY);
    ::_wsetlocale(LC_ALL, strUserLocale);
    m_bSwitched = TRUE;
}

CKVXPCrtLocaleScope::~CKVXPCrtLocaleScope()
{
    if (m_bSwitched)
        ::_wsetlocale(LC_ALL, m_strSavedLocale);
}

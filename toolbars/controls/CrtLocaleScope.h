// Month and weekday names come from the C run-time's strftime codes, which follow the run-time locale rather than
// the user's; this scope switches the run-time to the user's locale while such names are formatted.
#pragma once
#include "mfc/mfc.h"

class CKVXPCrtLocaleScope
{
public:
    // bKeepProgramLocale TRUE leaves the run-time locale as the program set it.
    explicit CKVXPCrtLocaleScope(BOOL bKeepProgramLocale);
    ~CKVXPCrtLocaleScope();
    CKVXPCrtLocaleScope(const CKVXPCrtLocaleScope&) = delete;
    CKVXPCrtLocaleScope& operator=(const CKVXPCrtLocaleScope&) = delete;

private:
    BOOL m_bSwitched;
    CString m_strSavedLocale;
};

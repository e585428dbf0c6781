// The library's global data: what every window asks about the system.
#pragma once

#include "mfc/mfc.h"

class CKVXPGlobalData
{
public:
    CKVXPGlobalData();
    virtual ~CKVXPGlobalData() = default;

    // Re-reads whether Windows apps use the dark mode ("AppsUseLightTheme" is 0).
    void ReadAppMode();

    BOOL m_bDarkAppMode = FALSE;
};

// The process's one global data object.
CKVXPGlobalData* AFXAPI GetGlobalData();

// Releases the library's shared objects at exit (the application object's ExitInstance calls it).
void AFXAPI CleanUpLibraryGlobals();

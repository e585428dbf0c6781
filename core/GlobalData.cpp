#include "mfc/mfc.h"

#include "core/GlobalData.h"
#include "core/CommandManager.h"
#include "core/Registry.h"
#include "themes/VisualManager.h"

CKVXPGlobalData::CKVXPGlobalData()
{
    ReadAppMode();
}

void CKVXPGlobalData::ReadAppMode()
{
    m_bDarkAppMode = FALSE;
    CKVXPRegistryProvider provider;
    CKVXPRegistry* pRegistry = provider.GetRegistry(FALSE, TRUE);
    DWORD dwLight = 1;
    if (pRegistry->Open(L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize") &&
        pRegistry->ReadDWord(L"AppsUseLightTheme", dwLight))
    {
        m_bDarkAppMode = dwLight == 0;
    }
}

CKVXPGlobalData* AFXAPI GetGlobalData()
{
    static CKVXPGlobalData globalData;
    return &globalData;
}

void AFXAPI CleanUpLibraryGlobals()
{
    GetCommandManager()->CleanUp();
    // A manager the application created itself stays for the application to delete.
    CKVXPVisualManager::DestroyInstance(TRUE);
}

#include "mfc/mfc.h"

#include "core/ShellNotifyBase.h"

#include "core/ShellManager.h"

BOOL CKVXPShellNotifyBase::Register(HWND hWnd, LONG lEvents, BOOL bRecursive)
{
    CKVXPShellManager* pManager = GetShellManager();
    if (pManager == nullptr)
        return FALSE;
    pManager->BindShellFunctions();
    const auto pfnRegister = pManager->GetChangeNotifyRegister();
    if (pfnRegister == nullptr)
        return FALSE;
    Unregister();
    BOOL bFree = FALSE;
    LPITEMIDLIST pidl = GetNotifyItem(&bFree);
    if (pidl == nullptr)
        return FALSE;
    const SHChangeNotifyEntry entry = {pidl, bRecursive};
    m_nNotifyId = pfnRegister(hWnd, SHCNRF_InterruptLevel | SHCNRF_ShellLevel | SHCNRF_NewDelivery, lEvents,
                              KVXPM_ON_SHELL_NOTIFY, 1, &entry);
    if (bFree)
        pManager->FreeMemory(pidl);
    return m_nNotifyId != 0;
}

BOOL CKVXPShellNotifyBase::Unregister()
{
    CKVXPShellManager* pManager = GetShellManager();
    if (m_nNotifyId == 0 || pManager == nullptr || pManager->GetChangeNotifyDeregister() == nullptr)
        return FALSE;
    const BOOL bResult = pManager->GetChangeNotifyDeregister()(m_nNotifyId);
    m_nNotifyId = 0;
    return bResult;
}

LRESULT CKVXPShellNotifyBase::OnShellNotify(WPARAM wParam, LPARAM lParam)
{
    CKVXPShellManager* pManager = GetShellManager();
    if (pManager == nullptr || pManager->GetChangeNotificationLock() == nullptr ||
        pManager->GetChangeNotificationUnlock() == nullptr)
        return 0;
    LPITEMIDLIST* ppidl = nullptr;
    LONG lEvent = 0;
    HANDLE hLock = pManager->GetChangeNotificationLock()(reinterpret_cast<HANDLE>(wParam),
                                                          static_cast<DWORD>(lParam), &ppidl, &lEvent);
    if (hLock == nullptr)
        return 0;
    OnShellNotifyEvent(ppidl != nullptr ? ppidl[0] : nullptr, ppidl != nullptr ? ppidl[1] : nullptr, lEvent);
    pManager->GetChangeNotificationUnlock()(hLock);
    return 0;
}

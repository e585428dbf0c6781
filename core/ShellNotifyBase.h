// The part through which a shell view (list, tree) hears of changes to the folder it shows: it registers a window
// for the shell's change notifications and turns each delivered one into a call of OnShellNotifyEvent.
#pragma once
#include "mfc/mfc.h"

#include <shlobj.h>

class CKVXPShellNotifyBase
{
public:
    CKVXPShellNotifyBase() = default;
    virtual ~CKVXPShellNotifyBase() = default;
    CKVXPShellNotifyBase(const CKVXPShellNotifyBase&) = delete;
    CKVXPShellNotifyBase& operator=(const CKVXPShellNotifyBase&) = delete;

    // The item to watch; *pbFree tells whether the caller frees it with the shell manager.
    virtual LPITEMIDLIST GetNotifyItem(BOOL* pbFree) = 0;
    virtual void OnShellNotifyEvent(LPCITEMIDLIST pidl1, LPCITEMIDLIST pidl2, LONG lEvent) = 0;

    // hWnd receives "KVXPM_ON_SHELL_NOTIFY" and hands it to OnShellNotify; an earlier registration is dropped.
    BOOL Register(HWND hWnd, LONG lEvents, BOOL bRecursive);
    BOOL Unregister();
    LRESULT OnShellNotify(WPARAM wParam, LPARAM lParam);

    ULONG GetNotifyId() const { return m_nNotifyId; }

protected:
    ULONG m_nNotifyId = 0;
};

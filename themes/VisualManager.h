// The process-wide visual manager: the object every themed window asks how to look, and the switch between looks.
#pragma once
#include "mfc/mfc.h"

#include "themes/WinThemeHelper.h"

// Registered message (wParam 0, lParam 0) telling frames and the main dialog that the visual manager changed.
extern const UINT KVXM_CHANGEVISUALMANAGER;

class CKVXPVisualManager : public CKVXPWinThemeHelper
{
    DECLARE_DYNCREATE(CKVXPVisualManager)
public:
    // A temporary manager never installs itself nor touches the process-wide state.
    explicit CKVXPVisualManager(BOOL bTemporary = FALSE);
    ~CKVXPVisualManager() override;

    // Never NULL: creates the manager of the default class on first use.
    static CKVXPVisualManager* GetCurrent()
    {
        if (s_pCurrent != nullptr)
            return s_pCurrent;
        return CreateCurrent();
    }

    // pClass NULL selects the base class; a class that is not a visual manager is ignored.
    static void AFXAPI SetDefaultManager(CRuntimeClass* pClass);
    static CRuntimeClass* GetDefaultManagerClass() { return s_pDefaultClass; }
    static void AFXAPI DestroyInstance(BOOL bAutoCreatedOnly = FALSE);
    static void AFXAPI RedrawAll(BOOL bChildren = FALSE);

    virtual void RefreshSystemColors();

    BOOL m_bTemporary;
    BOOL m_bAutoCreated;

    // Set by the first non-temporary manager and never cleared.
    static BOOL s_bInstalled;

protected:
    static CKVXPVisualManager* s_pCurrent;
    static CRuntimeClass* s_pDefaultClass;

private:
    static CKVXPVisualManager* AFXAPI CreateCurrent();
};

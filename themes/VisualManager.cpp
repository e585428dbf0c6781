#include "mfc/mfc.h"

#include "themes/VisualManager.h"

#include "core/GlobalData.h"
#include "core/TooltipManager.h"

const UINT KVXM_CHANGEVISUALMANAGER = ::RegisterWindowMessageW(L"KVXM_CHANGEVISUALMANAGER");

CKVXPVisualManager* CKVXPVisualManager::s_pCurrent = nullptr;
CRuntimeClass* CKVXPVisualManager::s_pDefaultClass = nullptr;
BOOL CKVXPVisualManager::s_bInstalled = FALSE;

IMPLEMENT_DYNCREATE(CKVXPVisualManager, CObject)

namespace
{
constexpr UINT kRedrawAllFlags = RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME;

void RedrawWindowTree(HWND hWnd, UINT nFlags, BOOL bChildren)
{
    if (hWnd == nullptr || !::IsWindowVisible(hWnd))
        return;
    ::RedrawWindow(hWnd, nullptr, nullptr, nFlags);
    if (!bChildren)
        return;
    for (HWND hChild = ::GetWindow(hWnd, GW_CHILD); hChild != nullptr; hChild = ::GetWindow(hChild, GW_HWNDNEXT))
        RedrawWindowTree(hChild, nFlags, bChildren);
}

// The thread's main window when it has a handle that belongs to a permanent window object.
CWnd* GetPermanentMainWnd()
{
    HWND hWndMain = AfxGetSafeHwnd(AfxGetMainWnd());
    return hWndMain != nullptr ? CWnd::FromHandlePermanent(hWndMain) : nullptr;
}
}  // namespace

CKVXPVisualManager::CKVXPVisualManager(BOOL bTemporary) : m_bTemporary(bTemporary), m_bAutoCreated(FALSE)
{
    if (!bTemporary && s_pCurrent == nullptr)
    {
        s_pCurrent = this;
        s_bInstalled = TRUE;
    }
}

CKVXPVisualManager::~CKVXPVisualManager()
{
    // Only the installed manager clears the pointer; deleting a second non-temporary one leaves the current alone.
    if (!m_bTemporary && s_pCurrent == this)
        s_pCurrent = nullptr;
}

CKVXPVisualManager* AFXAPI CKVXPVisualManager::CreateCurrent()
{
    CKVXPVisualManager* pManager = nullptr;
    if (s_pDefaultClass != nullptr)
        pManager = static_cast<CKVXPVisualManager*>(s_pDefaultClass->CreateObject());
    if (pManager == nullptr)
        pManager = new CKVXPVisualManager(FALSE);
    s_pCurrent = pManager;
    pManager->m_bAutoCreated = TRUE;
    pManager->RefreshSystemColors();
    return pManager;
}

void AFXAPI CKVXPVisualManager::SetDefaultManager(CRuntimeClass* pClass)
{
    if (pClass != nullptr && !pClass->IsDerivedFrom(RUNTIME_CLASS(CKVXPVisualManager)))
        return;

    s_pDefaultClass = pClass;
    // The same class chosen again still gets a fresh object, built for the current settings.
    delete s_pCurrent;
    s_pCurrent = nullptr;
    GetGlobalData()->UpdateSysColors();

    if (CWnd* pMainWnd = GetPermanentMainWnd())
    {
        if (pMainWnd->IsKindOf(RUNTIME_CLASS(CDialog)) || pMainWnd->IsKindOf(RUNTIME_CLASS(CPropertySheet)))
            pMainWnd->SendMessage(KVXM_CHANGEVISUALMANAGER, 0, 0);
    }

    RedrawAll(FALSE);
    if (CKVXPTooltipManager* pTooltipManager = GetTooltipManager())
        pTooltipManager->UpdateTooltips(KVXPTooltipKindAll);
}

void AFXAPI CKVXPVisualManager::DestroyInstance(BOOL bAutoCreatedOnly)
{
    if (s_pCurrent == nullptr || (bAutoCreatedOnly && !s_pCurrent->m_bAutoCreated))
        return;
    delete s_pCurrent;
    s_pCurrent = nullptr;
}

void AFXAPI CKVXPVisualManager::RedrawAll(BOOL bChildren)
{
    if (CWnd* pMainWnd = GetPermanentMainWnd())
        RedrawWindowTree(pMainWnd->m_hWnd, kRedrawAllFlags, bChildren);
}

void CKVXPVisualManager::RefreshSystemColors()
{
}

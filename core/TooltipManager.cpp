#include "mfc/mfc.h"

#include "core/TooltipManager.h"

#include "core/GlobalData.h"
#include "core/Utilities.h"

const UINT KVXM_UPDATETOOLTIPS = ::RegisterWindowMessageW(L"KVXM_UPDATETOOLTIPS");

namespace
{
CKVXPTooltipManager* g_pTooltipManager = nullptr;
}

CKVXPTooltipManager* AFXAPI GetTooltipManager()
{
    return g_pTooltipManager;
}

void CKVXPToolTipParams::GetVisualManagerParams(CKVXPToolTipParams& params, UINT /*nKind*/)
{
    params = CKVXPToolTipParams();
    params.m_bBoldLabel = FALSE;
    params.m_nGradientAngle = 0;
}

CKVXPTooltipManager::CKVXPTooltipManager()
{
    g_pTooltipManager = this;
}

CKVXPTooltipManager::~CKVXPTooltipManager()
{
    if (g_pTooltipManager == this)
        g_pTooltipManager = nullptr;
}

int CKVXPTooltipManager::KindToIndex(UINT nKind)
{
    for (int i = 0; i < nKindCount; ++i)
    {
        if (nKind == (1u << i))
            return i;
    }
    return -1;
}

const CKVXPToolTipParams& CKVXPTooltipManager::GetKindParams(UINT nKind) const
{
    static const CKVXPToolTipParams defaults;
    const int nIndex = KindToIndex(nKind);
    return nIndex < 0 ? defaults : m_params[nIndex];
}

CRuntimeClass* CKVXPTooltipManager::GetKindClass(UINT nKind) const
{
    const int nIndex = KindToIndex(nKind);
    return nIndex < 0 ? nullptr : m_pClasses[nIndex];
}

BOOL CKVXPTooltipManager::CreateToolTip(CToolTipCtrl*& pToolTip, CWnd* pOwner, UINT nKind)
{
    const int nIndex = KindToIndex(nKind);
    if (nIndex < 0)
        return FALSE;

    DeleteToolTip(pToolTip);

    CKVXPTooltipManager* pManager = GetTooltipManager();
    if (pManager != nullptr)
    {
        if (!pManager->CreateToolTipObject(&pToolTip, nIndex))
            return FALSE;
    }
    else
    {
        pToolTip = new CToolTipCtrl;
    }

    if (!pToolTip->Create(pOwner, TTS_ALWAYSTIP | TTS_NOPREFIX))
    {
        delete pToolTip;
        pToolTip = nullptr;
        return FALSE;
    }

    if (GetUtilities()->IsWindowRTL(pOwner))
        pToolTip->ModifyStyleEx(0, WS_EX_LAYOUTRTL);

    pToolTip->Activate(TRUE);
    const int nMaxWidth = GetGlobalData()->m_nMaxToolTipWidth;
    if (nMaxWidth != -1)
        pToolTip->SetMaxTipWidth(nMaxWidth);

    const HWND hWndOwner = AfxGetSafeHwnd(pOwner);
    if (pManager != nullptr && hWndOwner != nullptr && pManager->m_lstOwners.Find(hWndOwner) == nullptr)
        pManager->m_lstOwners.AddTail(hWndOwner);
    return TRUE;
}

BOOL CKVXPTooltipManager::CreateToolTipObject(CToolTipCtrl** ppOut, int nIndex)
{
    if (ppOut == nullptr)
        return FALSE;
    *ppOut = nullptr;
    // Negative indexes are refused as well: they would read before the tables.
    if (nIndex < 0 || nIndex >= nKindCount)
        return FALSE;

    CRuntimeClass* pClass = m_pClasses[nIndex];
    if (pClass == nullptr)
    {
        *ppOut = new CToolTipCtrl;
        return TRUE;
    }

    // Only a class that is a tooltip control is created at all, so no foreign object's constructor runs.
    if (!pClass->IsDerivedFrom(RUNTIME_CLASS(CToolTipCtrl)))
        return FALSE;
    CObject* pObject = pClass->CreateObject();
    if (pObject == nullptr)
        return FALSE;
    *ppOut = static_cast<CToolTipCtrl*>(pObject);
    // The library's tooltip control, once it exists, receives m_params[nIndex] here.
    return TRUE;
}

void CKVXPTooltipManager::DeleteToolTip(CToolTipCtrl*& pToolTip)
{
    if (pToolTip == nullptr)
        return;

    const HWND hWnd = pToolTip->GetSafeHwnd();
    if (hWnd != nullptr)
    {
        CKVXPTooltipManager* pManager = GetTooltipManager();
        const HWND hWndOwner = AfxGetSafeHwnd(pToolTip->GetOwner());
        if (pManager != nullptr && hWndOwner != nullptr)
        {
            if (POSITION pos = pManager->m_lstOwners.Find(hWndOwner); pos != nullptr)
                pManager->m_lstOwners.RemoveAt(pos);
            if (pManager->m_lstOwners.IsEmpty())
                pManager->m_lstOwners.RemoveAll();
        }
        if (::IsWindow(hWnd))
            pToolTip->DestroyWindow();
    }

    delete pToolTip;
    pToolTip = nullptr;
}

void CKVXPTooltipManager::SetTooltipText(TOOLINFO* pInfo, CToolTipCtrl* pToolTip, UINT nKind, CString strLabel,
    LPCWSTR lpszDescription)
{
    if (KindToIndex(nKind) < 0)
        return;

    CString strText = strLabel;
    const CString strDescription = lpszDescription != nullptr ? lpszDescription : L"";

    CKVXPTooltipManager* pManager = GetTooltipManager();
    if (pManager != nullptr)
    {
        // A kind that takes its look from the visual manager shows balloons when the theme says so.
        CKVXPToolTipParams params = pManager->GetKindParams(nKind);
        if (params.m_bVisualManagerStyle)
            CKVXPToolTipParams::GetVisualManagerParams(params, nKind);

        if (params.m_bBalloonTooltip)
        {
            const HWND hWndTip = AfxGetSafeHwnd(pToolTip);
            if (strDescription.IsEmpty())
            {
                if (hWndTip != nullptr)
                    ::SendMessageW(hWndTip, TTM_SETTITLEW, TTI_NONE, reinterpret_cast<LPARAM>(L""));
            }
            else
            {
                if (hWndTip != nullptr)
                {
                    ::SendMessageW(hWndTip, TTM_SETTITLEW, TTI_INFO,
                        reinterpret_cast<LPARAM>(static_cast<LPCWSTR>(strLabel)));
                }
                strText = strDescription;
            }
        }
    }

    if (pInfo != nullptr)
    {
        const int nLength = strText.GetLength();
        WCHAR* pszBuffer = new WCHAR[nLength + 1]();
        wmemcpy(pszBuffer, static_cast<LPCWSTR>(strText), nLength);
        pInfo->lpszText = pszBuffer;
    }
    // The library's tooltip control, once it exists, also receives the description here.
}

void CKVXPTooltipManager::SetTooltipParams(UINT nKindMask, CRuntimeClass* pClass, const CKVXPToolTipParams* pParams)
{
    // A kind without a class makes plain controls, which cannot show a look, so it keeps the default one.
    // (Accepting a look only for the library's own tooltip control waits for that class to exist.)
    const CKVXPToolTipParams defaults;
    const CKVXPToolTipParams& params = pClass != nullptr && pParams != nullptr ? *pParams : defaults;
    for (int i = 0; i < nKindCount; ++i)
    {
        if ((nKindMask & (1u << i)) != 0)
        {
            m_pClasses[i] = pClass;
            m_params[i] = params;
        }
    }
    UpdateTooltips(nKindMask);
}

void CKVXPTooltipManager::UpdateTooltips(UINT nKinds)
{
    // A window's answer may change the list, so the walk goes over a copy.
    CArray<HWND, HWND> arrOwners;
    for (POSITION pos = m_lstOwners.GetHeadPosition(); pos != nullptr;)
        arrOwners.Add(m_lstOwners.GetNext(pos));

    for (INT_PTR i = 0; i < arrOwners.GetSize(); ++i)
    {
        if (::IsWindow(arrOwners[i]))
            ::SendMessageW(arrOwners[i], KVXM_UPDATETOOLTIPS, nKinds, 0);
    }
}

void CKVXPTooltipManager::RelayBarEvent(CToolTipCtrl* pToolTip, MSG* pMsg)
{
    switch (pMsg->message)
    {
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONUP:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONUP:
    case WM_NCMBUTTONDOWN:
    case WM_NCMBUTTONUP:
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
        if (pToolTip != nullptr && pToolTip->GetSafeHwnd() != nullptr)
            pToolTip->RelayEvent(pMsg);
        break;
    default:
        break;
    }
}

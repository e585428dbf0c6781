#include "core/Wnd.h"

#include "core/GlobalData.h"
#include "core/LocalizationManager.h"
#include "core/Utilities.h"
#include "dialogs/Dialog.h"
#include "dialogs/PropertyPage.h"
#include "dialogs/PropertySheet.h"
#include "toolbars/controls/ControlCreator.h"

#include <new>

const UINT KVXM_ONSETCONTROLVMMODE = ::RegisterWindowMessageW(L"KVXM_ONSETCONTROLVMMODE");
const UINT KVXM_ONSETCONTROLAERO = ::RegisterWindowMessageW(L"KVXM_ONSETCONTROLAERO");

#ifndef WM_TABLET_QUERYSYSTEMGESTURESTATUS
#define WM_TABLET_QUERYSYSTEMGESTURESTATUS 0x02CC
#endif

namespace
{
HRESULT AnswerText(const CString& str, BSTR* psz)
{
    if (str.IsEmpty())
        return S_FALSE;
    *psz = ::SysAllocString(str);
    return S_OK;
}
}  // namespace

IMPLEMENT_DYNCREATE(CKVXPWnd, CWnd)

BEGIN_INTERFACE_MAP(CKVXPWnd, CWnd)
    INTERFACE_PART(CKVXPWnd, IID_IAccessible, Accessible)
    INTERFACE_PART(CKVXPWnd, IID_IKVXPAccessibleServer, AccessibleServer)
END_INTERFACE_MAP()

BEGIN_MESSAGE_MAP(CKVXPWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_STYLECHANGED()
    ON_MESSAGE(WM_GETOBJECT, OnGetObject)
    ON_MESSAGE(WM_SETFONT, OnSetFont)
    ON_MESSAGE(WM_GETFONT, OnGetFont)
    ON_REGISTERED_MESSAGE(KVXM_ONSETCONTROLVMMODE, OnSetControlVMMode)
    ON_REGISTERED_MESSAGE(KVXM_ONSETCONTROLAERO, OnSetControlAero)
    ON_MESSAGE(WM_TABLET_QUERYSYSTEMGESTURESTATUS, OnTabletQuerySystemGestureStatus)
    ON_MESSAGE(WM_GESTURE, OnGesture)
END_MESSAGE_MAP()

CKVXPWnd::CKVXPWnd()
    : m_bVisualManagerStyle(GetGlobalData()->m_bControlsUseVisualManager), m_bOnGlass(FALSE), m_hFont(nullptr),
      m_nCreateState(0), m_pStdAccessible(nullptr), m_pAccessibleProxy(nullptr)
{
    EnableAutomation();
}

CKVXPWnd::~CKVXPWnd()
{
    // A window object destroyed without WM_DESTROY (never created, or detached) still cuts its clients off.
    if (m_pAccessibleProxy != nullptr)
        static_cast<IKVXPAccessibleProxy*>(m_pAccessibleProxy)->SetServer(nullptr, nullptr);
    if (m_pStdAccessible != nullptr)
        m_pStdAccessible->Release();
}

void CKVXPWnd::CopyOwnerSetting(CWnd* pOwner)
{
    if (AfxGetSafeHwnd(pOwner) == nullptr)
        return;
    // The dialog bar and the form view join this list with their classes.
    if (auto* pDialog = DYNAMIC_DOWNCAST(CKVXPDialog, pOwner))
        m_bVisualManagerStyle = pDialog->IsVisualManagerLook();
    else if (auto* pPage = DYNAMIC_DOWNCAST(CKVXPPropertyPage, pOwner))
        m_bVisualManagerStyle = pPage->IsVisualManagerLook();
    else if (auto* pSheet = DYNAMIC_DOWNCAST(CKVXPPropertySheet, pOwner))
        m_bVisualManagerStyle = pSheet->IsVisualManagerLook();
}

BOOL AFXAPI ReplaceDialogItemWithControl(CKVXPControlCreator* pCreator, CWnd* pParent, UINT nItemId, UINT nNewId,
                                         DWORD dwStyle, BOOL bDestroyItem, LPARAM lParam)
{
    HWND hParent = AfxGetSafeHwnd(pParent);
    if (pCreator == nullptr || hParent == nullptr)
        return FALSE;
    HWND hItem = ::GetDlgItem(hParent, static_cast<int>(nItemId));
    if (hItem == nullptr)
        return FALSE;
    CRect rect;
    ::GetWindowRect(hItem, &rect);
    pParent->ScreenToClient(&rect);
    CWnd* pControl = pCreator->CreateControl(pParent, nNewId != 0 ? nNewId : nItemId, dwStyle, rect,
                                             reinterpret_cast<CPalette*>(lParam));
    HWND hControl = AfxGetSafeHwnd(pControl);
    if (hControl == nullptr)
        return FALSE;
    if (::GetWindowLongW(hControl, GWL_STYLE) & WS_TABSTOP)
        ::SetWindowPos(hControl, hItem, 0, 0, 0, 0, SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE);
    if (bDestroyItem)
        ::DestroyWindow(hItem);
    else
    {
        ::ShowWindow(hItem, SW_HIDE);
        ::EnableWindow(hItem, FALSE);
    }
    return TRUE;
}

// --- Messages -----------------------------------------------------------------------------------

int CKVXPWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_nCreateState = 0;
    return 0;
}

void CKVXPWnd::OnDestroy()
{
    if (m_pAccessibleProxy != nullptr)
    {
        static_cast<IKVXPAccessibleProxy*>(m_pAccessibleProxy)->SetServer(nullptr, nullptr);
        // The proxy no longer reaches this window, so it cannot clear the pointer when it goes.
        m_pAccessibleProxy = nullptr;
    }
    if (m_pStdAccessible != nullptr)
    {
        m_pStdAccessible->Release();
        m_pStdAccessible = nullptr;
    }
    CWnd::OnDestroy();
}

void CKVXPWnd::OnStyleChanged(int nStyleType, LPSTYLESTRUCT lpStyleStruct)
{
    CWnd::OnStyleChanged(nStyleType, lpStyleStruct);
    if (nStyleType == GWL_EXSTYLE && lpStyleStruct != nullptr &&
        ((lpStyleStruct->styleOld ^ lpStyleStruct->styleNew) & WS_EX_LAYOUTRTL) != 0)
        OnLayoutRTLChanged((lpStyleStruct->styleNew & WS_EX_LAYOUTRTL) != 0);
}

LRESULT CKVXPWnd::OnGetObject(WPARAM wParam, LPARAM lParam)
{
    if (GetGlobalData()->m_bEnableAccessibility && SupportsAccessibility())
    {
        LRESULT lResult = 0;
        if (SUCCEEDED(HandleGetObject(wParam, lParam, &lResult)))
            return lResult;
    }
    return Default();
}

LRESULT CKVXPWnd::OnSetFont(WPARAM wParam, LPARAM lParam)
{
    m_hFont = reinterpret_cast<HFONT>(wParam);
    if (LOWORD(lParam) != 0)
    {
        InvalidateRect(nullptr, TRUE);
        UpdateWindow();
    }
    return 0;
}

LRESULT CKVXPWnd::OnGetFont(WPARAM, LPARAM)
{
    return reinterpret_cast<LRESULT>(m_hFont);
}

LRESULT CKVXPWnd::OnSetControlVMMode(WPARAM wParam, LPARAM)
{
    m_bVisualManagerStyle = static_cast<BOOL>(wParam);
    return 0;
}

LRESULT CKVXPWnd::OnSetControlAero(WPARAM wParam, LPARAM)
{
    m_bOnGlass = static_cast<BOOL>(wParam);
    return 0;
}

LRESULT CKVXPWnd::OnTabletQuerySystemGestureStatus(WPARAM, LPARAM)
{
    return GetGlobalData()->m_bGesturePressAndHold ? 1 : 0;
}

LRESULT CKVXPWnd::OnGesture(WPARAM wParam, LPARAM lParam)
{
    return ProcessGestureEvent(this, wParam, lParam) ? Default() : 0;
}

// --- Accessibility ------------------------------------------------------------------------------

HRESULT CKVXPWnd::CreateStdAccessibleProxy()
{
    if (m_pStdAccessible != nullptr)
        return S_OK;
    const CKVXPOleaccEntries& entries = KVXPGetOleaccEntries();
    if (entries.pfnCreateStdAccessibleObject == nullptr)
        return E_NOTIMPL;
    IAccessible* pAccessible = nullptr;
    const HRESULT hr = entries.pfnCreateStdAccessibleObject(
        m_hWnd, OBJID_CLIENT, IID_IAccessible, reinterpret_cast<void**>(&pAccessible));
    if (FAILED(hr))
        return hr;
    m_pStdAccessible = pAccessible;
    return m_pStdAccessible != nullptr ? S_OK : E_FAIL;
}

HRESULT CKVXPWnd::HandleGetObject(WPARAM wParam, LPARAM lObjectId, LRESULT* pResult)
{
    // The object id travels as a 32-bit value, sign-extended or not depending on the sender.
    if (static_cast<LONG>(static_cast<DWORD>(lObjectId)) != OBJID_CLIENT)
        return E_FAIL;
    HRESULT hr = CreateStdAccessibleProxy();
    if (FAILED(hr))
        return hr;
    const CKVXPOleaccEntries& entries = KVXPGetOleaccEntries();
    if (entries.pfnLresultFromObject == nullptr || pResult == nullptr)
        return E_FAIL;

    if (m_pAccessibleProxy != nullptr)
    {
        *pResult = entries.pfnLresultFromObject(IID_IAccessible, wParam, m_pAccessibleProxy);
        return S_OK;
    }

    CKVXPAccessibleProxy* pNew = new (std::nothrow) CKVXPAccessibleProxy;
    if (pNew == nullptr)
        return E_OUTOFMEMORY;
    IKVXPAccessibleProxy* pProxy = nullptr;
    hr = pNew->QueryInterface(IID_IKVXPAccessibleProxy, reinterpret_cast<void**>(&pProxy));
    if (SUCCEEDED(hr))
    {
        m_pAccessibleProxy = pProxy;
        pProxy->SetServer(&m_xAccessible, &m_xAccessibleServer);
        *pResult = entries.pfnLresultFromObject(IID_IAccessible, wParam, pProxy);
        // From here on the clients' references alone keep the proxy alive.
        pProxy->Release();
    }
    else
        delete pNew;
    return S_OK;
}

BOOL CKVXPWnd::FillRecord(long lChild)
{
    // The base filler writes nothing, so nothing of an earlier item may be left in the record.
    m_AccData.Clear();
    return FillAccChildData(lChild);
}

HRESULT CKVXPWnd::AccGetParent(IDispatch** ppdispParent)
{
    if (ppdispParent == nullptr)
        return E_INVALIDARG;
    HWND hParent = ::GetParent(m_hWnd);
    if (hParent == nullptr)
        return E_INVALIDARG;
    *ppdispParent = nullptr;
    const CKVXPOleaccEntries& entries = KVXPGetOleaccEntries();
    if (entries.pfnAccessibleObjectFromWindow != nullptr)
        entries.pfnAccessibleObjectFromWindow(
            hParent, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible, reinterpret_cast<void**>(ppdispParent));
    return *ppdispParent == nullptr ? S_FALSE : S_OK;
}

HRESULT CKVXPWnd::AccGetChildCount(long* pcountChildren)
{
    if (pcountChildren == nullptr)
        return E_INVALIDARG;
    *pcountChildren = 0;
    return S_OK;
}

HRESULT CKVXPWnd::AccGetChild(VARIANT varChild, IDispatch** ppdispChild)
{
    if (ppdispChild == nullptr || (varChild.vt == VT_I4 && varChild.lVal == CHILDID_SELF))
        return E_INVALIDARG;
    *ppdispChild = m_pStdAccessible;
    if (m_pStdAccessible == nullptr)
        return S_FALSE;
    m_pStdAccessible->AddRef();
    return S_OK;
}

HRESULT CKVXPWnd::AccGetName(VARIANT varChild, BSTR* pszName)
{
    if (pszName == nullptr)
        return E_INVALIDARG;
    // Clients free what they get back: a result never stays as the caller passed it.
    *pszName = nullptr;
    if (varChild.vt != VT_I4 || varChild.lVal < 0)
        return E_INVALIDARG;
    if (varChild.lVal == CHILDID_SELF)
    {
        CString strText;
        GetWindowText(strText);
        *pszName = ::SysAllocString(strText);
        return S_OK;
    }
    FillRecord(varChild.lVal);
    return AnswerText(m_AccData.m_strItemName, pszName);
}

HRESULT CKVXPWnd::AccGetValue(VARIANT varChild, BSTR* pszValue)
{
    if (pszValue == nullptr)
        return E_INVALIDARG;
    *pszValue = nullptr;
    if (varChild.vt != VT_I4 || varChild.lVal <= 0)
        return S_FALSE;
    FillRecord(varChild.lVal);
    return AnswerText(m_AccData.m_strItemValue, pszValue);
}

HRESULT CKVXPWnd::AccGetDescription(VARIANT varChild, BSTR* pszDescription)
{
    if (pszDescription == nullptr)
        return E_INVALIDARG;
    *pszDescription = nullptr;
    if (varChild.vt != VT_I4 || varChild.lVal < 0)
        return S_FALSE;
    if (varChild.lVal == CHILDID_SELF)
    {
        CString strText;
        GetWindowText(strText);
        CKVXPLocalizationContext context;
        context.nID = static_cast<UINT>(GetDlgCtrlID());
        context.pOwner = this;
        GetLocalizationManager()->TranslateText(strText, KVXPLocalizedPaneCaption, &context, TRUE);
        *pszDescription = ::SysAllocString(strText);
        return S_OK;
    }
    FillRecord(varChild.lVal);
    return AnswerText(m_AccData.m_strItemDescription, pszDescription);
}

HRESULT CKVXPWnd::AccGetRole(VARIANT varChild, VARIANT* pvarRole)
{
    if (pvarRole == nullptr)
        return E_INVALIDARG;
    ::VariantInit(pvarRole);
    LONG nRole;
    if (varChild.vt == VT_I4)
    {
        if (varChild.lVal == CHILDID_SELF)
            nRole = ROLE_SYSTEM_TOOLBAR;
        else if (varChild.lVal > 0)
        {
            FillRecord(varChild.lVal);
            nRole = m_AccData.m_nItemRole;
        }
        else
            nRole = ROLE_SYSTEM_PUSHBUTTON;
    }
    else if (varChild.lVal == 0)
        nRole = ROLE_SYSTEM_PUSHBUTTON;
    else
        return E_INVALIDARG;
    pvarRole->vt = VT_I4;
    pvarRole->lVal = nRole;
    return S_OK;
}

HRESULT CKVXPWnd::AccGetState(VARIANT varChild, VARIANT* pvarState)
{
    if (pvarState == nullptr)
        return E_INVALIDARG;
    ::VariantInit(pvarState);
    if (varChild.vt != VT_I4 || varChild.lVal < 0)
        return E_INVALIDARG;
    LONG nState = STATE_SYSTEM_DEFAULT;
    if (varChild.lVal != CHILDID_SELF)
    {
        FillRecord(varChild.lVal);
        nState = static_cast<LONG>(m_AccData.m_dwItemState);
    }
    pvarState->vt = VT_I4;
    pvarState->lVal = nState;
    return S_OK;
}

HRESULT CKVXPWnd::AccGetHelp(VARIANT varChild, BSTR* pszHelp)
{
    if (pszHelp == nullptr)
        return E_INVALIDARG;
    *pszHelp = nullptr;
    if (varChild.vt != VT_I4 && varChild.lVal != 0)
        return E_INVALIDARG;
    if (varChild.vt == VT_I4 && varChild.lVal == CHILDID_SELF)
    {
        *pszHelp = ::SysAllocString(L"ControlPane");
        return S_OK;
    }
    FillRecord(varChild.lVal);
    return AnswerText(m_AccData.m_strItemHelp, pszHelp);
}

HRESULT CKVXPWnd::AccGetKeyboardShortcut(VARIANT varChild, BSTR* pszKeyboardShortcut)
{
    if (pszKeyboardShortcut == nullptr)
        return E_INVALIDARG;
    *pszKeyboardShortcut = nullptr;
    if (varChild.vt != VT_I4)
        return varChild.lVal != 0 ? E_INVALIDARG : S_FALSE;
    if (varChild.lVal == CHILDID_SELF)
    {
        *pszKeyboardShortcut = ::SysAllocString(L"");
        return S_OK;
    }
    if (varChild.lVal < 0)
        return S_FALSE;
    FillRecord(varChild.lVal);
    return AnswerText(m_AccData.m_strItemShortcut, pszKeyboardShortcut);
}

HRESULT CKVXPWnd::AccGetDefaultAction(VARIANT varChild, BSTR* pszDefaultAction)
{
    if (pszDefaultAction == nullptr)
        return E_INVALIDARG;
    *pszDefaultAction = nullptr;
    if (varChild.vt == VT_I4 && varChild.lVal == CHILDID_SELF)
        return S_FALSE;
    if (varChild.vt != VT_I4 && varChild.lVal != 0)
        return E_INVALIDARG;
    FillRecord(varChild.lVal);
    return AnswerText(m_AccData.m_strItemAction, pszDefaultAction);
}

HRESULT CKVXPWnd::AccLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight, VARIANT varChild)
{
    if (pxLeft == nullptr || pyTop == nullptr || pcxWidth == nullptr || pcyHeight == nullptr)
        return E_INVALIDARG;
    *pxLeft = *pyTop = *pcxWidth = *pcyHeight = 0;
    if (varChild.vt != VT_I4 || varChild.lVal < 0)
        return S_OK;
    CRect rect;
    if (varChild.lVal == CHILDID_SELF)
        GetWindowRect(&rect);
    else
    {
        FillRecord(varChild.lVal);
        rect = m_AccData.m_rectItem;
    }
    *pxLeft = rect.left;
    *pyTop = rect.top;
    *pcxWidth = rect.Width();
    *pcyHeight = rect.Height();
    return S_OK;
}

HRESULT CKVXPWnd::AccHitTest(long xLeft, long yTop, VARIANT* pvarChild)
{
    if (pvarChild == nullptr)
        return E_INVALIDARG;
    const LONG lPoint = static_cast<LONG>(MAKELONG(xLeft, yTop));
    FillRecord(lPoint);
    pvarChild->vt = VT_I4;
    pvarChild->lVal = m_AccData.m_bItemFound ? lPoint : CHILDID_SELF;
    return S_OK;
}

// --- The accessible part ------------------------------------------------------------------------

IMPLEMENT_IUNKNOWN_PART(CKVXPWnd, Accessible)

#define KVXP_WND_PART_CALL(call)                \
    METHOD_MANAGE_STATE(CKVXPWnd, Accessible) \
    return pThis->call;

STDMETHODIMP CKVXPWnd::XAccessible::GetTypeInfoCount(UINT* pctinfo)
{
    METHOD_MANAGE_STATE(CKVXPWnd, Accessible)
    return AfxKVXPForwardGetTypeInfoCount(pThis, pctinfo);
}

STDMETHODIMP CKVXPWnd::XAccessible::GetTypeInfo(UINT iTInfo, LCID lcid, ITypeInfo** ppTInfo)
{
    METHOD_MANAGE_STATE(CKVXPWnd, Accessible)
    return AfxKVXPForwardGetTypeInfo(pThis, iTInfo, lcid, ppTInfo);
}

STDMETHODIMP CKVXPWnd::XAccessible::GetIDsOfNames(
    REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID lcid, DISPID* rgDispId)
{
    METHOD_MANAGE_STATE(CKVXPWnd, Accessible)
    return AfxKVXPForwardGetIDsOfNames(pThis, riid, rgszNames, cNames, lcid, rgDispId);
}

STDMETHODIMP CKVXPWnd::XAccessible::Invoke(DISPID dispIdMember, REFIID riid, LCID lcid, WORD wFlags,
    DISPPARAMS* pDispParams, VARIANT* pVarResult, EXCEPINFO* pExcepInfo, UINT* puArgErr)
{
    METHOD_MANAGE_STATE(CKVXPWnd, Accessible)
    return AfxKVXPForwardInvoke(
        pThis, dispIdMember, riid, lcid, wFlags, pDispParams, pVarResult, pExcepInfo, puArgErr);
}

STDMETHODIMP CKVXPWnd::XAccessible::get_accParent(IDispatch** ppdispParent)
{
    KVXP_WND_PART_CALL(AccGetParent(ppdispParent))
}

STDMETHODIMP CKVXPWnd::XAccessible::get_accChildCount(long* pcountChildren)
{
    KVXP_WND_PART_CALL(AccGetChildCount(pcountChildren))
}

STDMETHODIMP CKVXPWnd::XAccessible::get_accChild(VARIANT varChild, IDispatch** ppdispChild)
{
    KVXP_WND_PART_CALL(AccGetChild(varChild, ppdispChild))
}

STDMETHODIMP CKVXPWnd::XAccessible::get_accName(VARIANT varChild, BSTR* pszName)
{
    KVXP_WND_PART_CALL(AccGetName(varChild, pszName))
}

STDMETHODIMP CKVXPWnd::XAccessible::get_accValue(VARIANT varChild, BSTR* pszValue)
{
    KVXP_WND_PART_CALL(AccGetValue(varChild, pszValue))
}

STDMETHODIMP CKVXPWnd::XAccessible::get_accDescription(VARIANT varChild, BSTR* pszDescription)
{
    KVXP_WND_PART_CALL(AccGetDescription(varChild, pszDescription))
}

STDMETHODIMP CKVXPWnd::XAccessible::get_accRole(VARIANT varChild, VARIANT* pvarRole)
{
    KVXP_WND_PART_CALL(AccGetRole(varChild, pvarRole))
}

STDMETHODIMP CKVXPWnd::XAccessible::get_accState(VARIANT varChild, VARIANT* pvarState)
{
    KVXP_WND_PART_CALL(AccGetState(varChild, pvarState))
}

STDMETHODIMP CKVXPWnd::XAccessible::get_accHelp(VARIANT varChild, BSTR* pszHelp)
{
    KVXP_WND_PART_CALL(AccGetHelp(varChild, pszHelp))
}

STDMETHODIMP CKVXPWnd::XAccessible::get_accHelpTopic(BSTR* pszHelpFile, VARIANT varChild, long* pidTopic)
{
    KVXP_WND_PART_CALL(AccGetHelpTopic(pszHelpFile, varChild, pidTopic))
}

STDMETHODIMP CKVXPWnd::XAccessible::get_accKeyboardShortcut(VARIANT varChild, BSTR* pszKeyboardShortcut)
{
    KVXP_WND_PART_CALL(AccGetKeyboardShortcut(varChild, pszKeyboardShortcut))
}

STDMETHODIMP CKVXPWnd::XAccessible::get_accFocus(VARIANT* pvarChild)
{
    KVXP_WND_PART_CALL(AccGetFocus(pvarChild))
}

STDMETHODIMP CKVXPWnd::XAccessible::get_accSelection(VARIANT* pvarChildren)
{
    KVXP_WND_PART_CALL(AccGetSelection(pvarChildren))
}

STDMETHODIMP CKVXPWnd::XAccessible::get_accDefaultAction(VARIANT varChild, BSTR* pszDefaultAction)
{
    KVXP_WND_PART_CALL(AccGetDefaultAction(varChild, pszDefaultAction))
}

STDMETHODIMP CKVXPWnd::XAccessible::accSelect(long flagsSelect, VARIANT varChild)
{
    KVXP_WND_PART_CALL(AccSelect(flagsSelect, varChild))
}

STDMETHODIMP CKVXPWnd::XAccessible::accLocation(
    long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight, VARIANT varChild)
{
    KVXP_WND_PART_CALL(AccLocation(pxLeft, pyTop, pcxWidth, pcyHeight, varChild))
}

STDMETHODIMP CKVXPWnd::XAccessible::accNavigate(long navDir, VARIANT varStart, VARIANT* pvarEndUpAt)
{
    KVXP_WND_PART_CALL(AccNavigate(navDir, varStart, pvarEndUpAt))
}

STDMETHODIMP CKVXPWnd::XAccessible::accHitTest(long xLeft, long yTop, VARIANT* pvarChild)
{
    KVXP_WND_PART_CALL(AccHitTest(xLeft, yTop, pvarChild))
}

STDMETHODIMP CKVXPWnd::XAccessible::accDoDefaultAction(VARIANT varChild)
{
    KVXP_WND_PART_CALL(AccDoDefaultAction(varChild))
}

STDMETHODIMP CKVXPWnd::XAccessible::put_accName(VARIANT varChild, BSTR szName)
{
    KVXP_WND_PART_CALL(AccPutName(varChild, szName))
}

STDMETHODIMP CKVXPWnd::XAccessible::put_accValue(VARIANT varChild, BSTR szValue)
{
    KVXP_WND_PART_CALL(AccPutValue(varChild, szValue))
}

#undef KVXP_WND_PART_CALL

// --- The server part ----------------------------------------------------------------------------

IMPLEMENT_IUNKNOWN_PART(CKVXPWnd, AccessibleServer)

STDMETHODIMP CKVXPWnd::XAccessibleServer::SetProxy(IUnknown* pProxy)
{
    METHOD_MANAGE_STATE(CKVXPWnd, AccessibleServer)
    return pThis->SetAccessibleProxy(pProxy);
}

STDMETHODIMP CKVXPWnd::XAccessibleServer::GetHWND(HWND* phWnd)
{
    METHOD_MANAGE_STATE(CKVXPWnd, AccessibleServer)
    if (phWnd == nullptr)
        return E_POINTER;
    *phWnd = pThis->m_hWnd;
    return S_OK;
}

STDMETHODIMP CKVXPWnd::XAccessibleServer::GetEnumVariant(IEnumVARIANT** ppEnum)
{
    if (ppEnum == nullptr)
        return E_POINTER;
    *ppEnum = nullptr;
    return E_NOTIMPL;
}

#include "core/Accessibility.h"

#include "core/GlobalData.h"
#include "core/Utilities.h"

const IID IID_IKVXPAccessibleServer = {
    0x5c3e2b6a, 0x41d7, 0x4f0b, {0x9e, 0x58, 0x7b, 0x1d, 0x26, 0xc4, 0xa9, 0x13}};
const IID IID_IKVXPAccessibleProxy = {
    0x7a7d9dcf, 0xb7a1, 0x4019, {0x90, 0x31, 0x25, 0x82, 0x68, 0x84, 0x69, 0x80}};

void CKVXPAccessibilityData::Clear()
{
    m_strItemName.Empty();
    m_strItemValue.Empty();
    m_bItemFound = 0;
    m_strItemDescription.Empty();
    m_nItemRole = 0;
    m_dwItemState = 0;
    m_strItemShortcut.Empty();
    m_strItemHelp.Empty();
    m_strItemAction.Empty();
    ::SetRectEmpty(&m_rectItem);
    m_nItemExtra1 = 0;
    m_nItemExtra2 = 0;
    m_nItemExtra3 = 0;
}

// --- The oleacc entries --------------------------------------------------------------------------

namespace
{
template <class TFn>
void BindOleaccEntry(HMODULE hModule, const char* lpszName, TFn& pfn)
{
    pfn = reinterpret_cast<TFn>(reinterpret_cast<void*>(::GetProcAddress(hModule, lpszName)));
}
}  // namespace

const CKVXPOleaccEntries& AFXAPI KVXPGetOleaccEntries()
{
    static const CKVXPOleaccEntries entries = [] {
        CKVXPOleaccEntries bound;
        if (HMODULE hModule = GetUtilities()->LoadLibrary(L"oleacc.dll"))
        {
            BindOleaccEntry(hModule, "CreateStdAccessibleObject", bound.pfnCreateStdAccessibleObject);
            BindOleaccEntry(hModule, "LresultFromObject", bound.pfnLresultFromObject);
            BindOleaccEntry(hModule, "AccessibleObjectFromWindow", bound.pfnAccessibleObjectFromWindow);
        }
        return bound;
    }();
    return entries;
}

HRESULT AFXAPI KVXPAccessibleObjectFromWindow(HWND hWnd, DWORD dwObjectId, REFIID riid, void** ppvObject)
{
    const CKVXPOleaccEntries& entries = KVXPGetOleaccEntries();
    return entries.pfnAccessibleObjectFromWindow != nullptr
        ? entries.pfnAccessibleObjectFromWindow(hWnd, dwObjectId, riid, ppvObject)
        : E_NOTIMPL;
}

LRESULT AFXAPI KVXPLresultFromObject(REFIID riid, WPARAM wParam, LPUNKNOWN pUnknown)
{
    const CKVXPOleaccEntries& entries = KVXPGetOleaccEntries();
    return entries.pfnLresultFromObject != nullptr ? entries.pfnLresultFromObject(riid, wParam, pUnknown) : 0;
}

// --- Forwarding of the IDispatch methods --------------------------------------------------------

HRESULT AfxKVXPForwardGetTypeInfoCount(CCmdTarget* pTarget, UINT* pctinfo)
{
    LPDISPATCH pDispatch = pTarget->GetIDispatch(FALSE);
    return pDispatch == nullptr ? E_NOTIMPL : pDispatch->GetTypeInfoCount(pctinfo);
}

HRESULT AfxKVXPForwardGetTypeInfo(CCmdTarget* pTarget, UINT iTInfo, LCID lcid, ITypeInfo** ppTInfo)
{
    LPDISPATCH pDispatch = pTarget->GetIDispatch(FALSE);
    return pDispatch == nullptr ? E_NOTIMPL : pDispatch->GetTypeInfo(iTInfo, lcid, ppTInfo);
}

HRESULT AfxKVXPForwardGetIDsOfNames(
    CCmdTarget* pTarget, REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID lcid, DISPID* rgDispId)
{
    LPDISPATCH pDispatch = pTarget->GetIDispatch(FALSE);
    return pDispatch == nullptr ? E_NOTIMPL : pDispatch->GetIDsOfNames(riid, rgszNames, cNames, lcid, rgDispId);
}

HRESULT AfxKVXPForwardInvoke(CCmdTarget* pTarget, DISPID dispIdMember, REFIID riid, LCID lcid, WORD wFlags,
    DISPPARAMS* pDispParams, VARIANT* pVarResult, EXCEPINFO* pExcepInfo, UINT* puArgErr)
{
    LPDISPATCH pDispatch = pTarget->GetIDispatch(FALSE);
    return pDispatch == nullptr
        ? E_NOTIMPL
        : pDispatch->Invoke(dispIdMember, riid, lcid, wFlags, pDispParams, pVarResult, pExcepInfo, puArgErr);
}

// --- The forwarding object ----------------------------------------------------------------------

CKVXPAccessibleProxy::CKVXPAccessibleProxy() : m_pAccessible(nullptr), m_pServer(nullptr), m_nRef(0)
{
}

CKVXPAccessibleProxy::~CKVXPAccessibleProxy()
{
    // The server may call back into this object while it forgets it.
    m_nRef = 1;
    if (m_pServer != nullptr)
        m_pServer->SetProxy(nullptr);
}

STDMETHODIMP CKVXPAccessibleProxy::QueryInterface(REFIID riid, void** ppvObject)
{
    if (ppvObject == nullptr)
        return E_POINTER;
    if (::IsEqualIID(riid, IID_IKVXPAccessibleProxy) || ::IsEqualIID(riid, IID_IUnknown))
        *ppvObject = static_cast<IKVXPAccessibleProxy*>(this);
    else if (::IsEqualIID(riid, IID_IAccessible) || ::IsEqualIID(riid, IID_IDispatch))
        *ppvObject = static_cast<IAccessible*>(this);
    else if (::IsEqualIID(riid, IID_IOleWindow))
        *ppvObject = &m_xOleWindow;
    else
    {
        *ppvObject = nullptr;
        return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
}

STDMETHODIMP_(ULONG) CKVXPAccessibleProxy::AddRef()
{
    return static_cast<ULONG>(::InterlockedIncrement(&m_nRef));
}

STDMETHODIMP_(ULONG) CKVXPAccessibleProxy::Release()
{
    const LONG nRef = ::InterlockedDecrement(&m_nRef);
    if (nRef == 0)
        delete this;
    return static_cast<ULONG>(nRef);
}

STDMETHODIMP CKVXPAccessibleProxy::SetServer(IAccessible* pAccessible, IKVXPAccessibleServer* pServer)
{
    m_pAccessible = pAccessible;
    m_pServer = pServer;
    return S_OK;
}

STDMETHODIMP CKVXPAccessibleProxy::GetTypeInfoCount(UINT* pctinfo)
{
    return m_pAccessible == nullptr ? RPC_E_DISCONNECTED : m_pAccessible->GetTypeInfoCount(pctinfo);
}

STDMETHODIMP CKVXPAccessibleProxy::GetTypeInfo(UINT iTInfo, LCID lcid, ITypeInfo** ppTInfo)
{
    return m_pAccessible == nullptr ? RPC_E_DISCONNECTED : m_pAccessible->GetTypeInfo(iTInfo, lcid, ppTInfo);
}

STDMETHODIMP CKVXPAccessibleProxy::GetIDsOfNames(
    REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID lcid, DISPID* rgDispId)
{
    return m_pAccessible == nullptr ? RPC_E_DISCONNECTED
                                    : m_pAccessible->GetIDsOfNames(riid, rgszNames, cNames, lcid, rgDispId);
}

STDMETHODIMP CKVXPAccessibleProxy::Invoke(DISPID dispIdMember, REFIID riid, LCID lcid, WORD wFlags,
    DISPPARAMS* pDispParams, VARIANT* pVarResult, EXCEPINFO* pExcepInfo, UINT* puArgErr)
{
    if (m_pAccessible == nullptr)
        return RPC_E_DISCONNECTED;
    return m_pAccessible->Invoke(dispIdMember, riid, lcid, wFlags, pDispParams, pVarResult, pExcepInfo, puArgErr);
}

// The disconnection test comes first: a client that kept the proxy learns the window is gone whatever it
// passes.
#define KVXP_PROXY_FORWARD(pointerCheck, call)   \
    if (m_pAccessible == nullptr)                \
        return RPC_E_DISCONNECTED;               \
    if (pointerCheck)                            \
        return E_POINTER;                        \
    return m_pAccessible->call;

STDMETHODIMP CKVXPAccessibleProxy::get_accParent(IDispatch** ppdispParent)
{
    KVXP_PROXY_FORWARD(ppdispParent == nullptr, get_accParent(ppdispParent))
}

STDMETHODIMP CKVXPAccessibleProxy::get_accChildCount(long* pcountChildren)
{
    KVXP_PROXY_FORWARD(pcountChildren == nullptr, get_accChildCount(pcountChildren))
}

STDMETHODIMP CKVXPAccessibleProxy::get_accChild(VARIANT varChild, IDispatch** ppdispChild)
{
    KVXP_PROXY_FORWARD(ppdispChild == nullptr, get_accChild(varChild, ppdispChild))
}

STDMETHODIMP CKVXPAccessibleProxy::get_accName(VARIANT varChild, BSTR* pszName)
{
    KVXP_PROXY_FORWARD(pszName == nullptr, get_accName(varChild, pszName))
}

STDMETHODIMP CKVXPAccessibleProxy::get_accValue(VARIANT varChild, BSTR* pszValue)
{
    KVXP_PROXY_FORWARD(pszValue == nullptr, get_accValue(varChild, pszValue))
}

STDMETHODIMP CKVXPAccessibleProxy::get_accDescription(VARIANT varChild, BSTR* pszDescription)
{
    KVXP_PROXY_FORWARD(pszDescription == nullptr, get_accDescription(varChild, pszDescription))
}

STDMETHODIMP CKVXPAccessibleProxy::get_accRole(VARIANT varChild, VARIANT* pvarRole)
{
    KVXP_PROXY_FORWARD(pvarRole == nullptr, get_accRole(varChild, pvarRole))
}

STDMETHODIMP CKVXPAccessibleProxy::get_accState(VARIANT varChild, VARIANT* pvarState)
{
    KVXP_PROXY_FORWARD(pvarState == nullptr, get_accState(varChild, pvarState))
}

STDMETHODIMP CKVXPAccessibleProxy::get_accHelp(VARIANT varChild, BSTR* pszHelp)
{
    KVXP_PROXY_FORWARD(pszHelp == nullptr, get_accHelp(varChild, pszHelp))
}

STDMETHODIMP CKVXPAccessibleProxy::get_accHelpTopic(BSTR* pszHelpFile, VARIANT varChild, long* pidTopic)
{
    KVXP_PROXY_FORWARD(pszHelpFile == nullptr || pidTopic == nullptr, get_accHelpTopic(pszHelpFile, varChild, pidTopic))
}

STDMETHODIMP CKVXPAccessibleProxy::get_accKeyboardShortcut(VARIANT varChild, BSTR* pszKeyboardShortcut)
{
    KVXP_PROXY_FORWARD(pszKeyboardShortcut == nullptr, get_accKeyboardShortcut(varChild, pszKeyboardShortcut))
}

STDMETHODIMP CKVXPAccessibleProxy::get_accFocus(VARIANT* pvarChild)
{
    KVXP_PROXY_FORWARD(pvarChild == nullptr, get_accFocus(pvarChild))
}

STDMETHODIMP CKVXPAccessibleProxy::get_accSelection(VARIANT* pvarChildren)
{
    KVXP_PROXY_FORWARD(pvarChildren == nullptr, get_accSelection(pvarChildren))
}

STDMETHODIMP CKVXPAccessibleProxy::get_accDefaultAction(VARIANT varChild, BSTR* pszDefaultAction)
{
    KVXP_PROXY_FORWARD(pszDefaultAction == nullptr, get_accDefaultAction(varChild, pszDefaultAction))
}

STDMETHODIMP CKVXPAccessibleProxy::accSelect(long flagsSelect, VARIANT varChild)
{
    KVXP_PROXY_FORWARD(false, accSelect(flagsSelect, varChild))
}

STDMETHODIMP CKVXPAccessibleProxy::accLocation(
    long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight, VARIANT varChild)
{
    KVXP_PROXY_FORWARD(pxLeft == nullptr || pyTop == nullptr || pcxWidth == nullptr || pcyHeight == nullptr,
        accLocation(pxLeft, pyTop, pcxWidth, pcyHeight, varChild))
}

STDMETHODIMP CKVXPAccessibleProxy::accNavigate(long navDir, VARIANT varStart, VARIANT* pvarEndUpAt)
{
    KVXP_PROXY_FORWARD(pvarEndUpAt == nullptr, accNavigate(navDir, varStart, pvarEndUpAt))
}

STDMETHODIMP CKVXPAccessibleProxy::accHitTest(long xLeft, long yTop, VARIANT* pvarChild)
{
    KVXP_PROXY_FORWARD(pvarChild == nullptr, accHitTest(xLeft, yTop, pvarChild))
}

STDMETHODIMP CKVXPAccessibleProxy::accDoDefaultAction(VARIANT varChild)
{
    KVXP_PROXY_FORWARD(false, accDoDefaultAction(varChild))
}

#undef KVXP_PROXY_FORWARD

STDMETHODIMP CKVXPAccessibleProxy::put_accName(VARIANT /*varChild*/, BSTR /*szName*/)
{
    return m_pAccessible == nullptr ? RPC_E_DISCONNECTED : E_NOTIMPL;
}

STDMETHODIMP CKVXPAccessibleProxy::put_accValue(VARIANT /*varChild*/, BSTR /*szValue*/)
{
    return m_pAccessible == nullptr ? RPC_E_DISCONNECTED : E_NOTIMPL;
}

#define KVXP_PROXY_OF_OLEWINDOW()                                                                   \
    CKVXPAccessibleProxy* pThis = reinterpret_cast<CKVXPAccessibleProxy*>(                          \
        reinterpret_cast<BYTE*>(this) - AFX_PART_OFFSET(CKVXPAccessibleProxy, m_xOleWindow));

STDMETHODIMP CKVXPAccessibleProxy::XOleWindow::QueryInterface(REFIID riid, void** ppvObject)
{
    KVXP_PROXY_OF_OLEWINDOW()
    return pThis->QueryInterface(riid, ppvObject);
}

STDMETHODIMP_(ULONG) CKVXPAccessibleProxy::XOleWindow::AddRef()
{
    KVXP_PROXY_OF_OLEWINDOW()
    return pThis->AddRef();
}

STDMETHODIMP_(ULONG) CKVXPAccessibleProxy::XOleWindow::Release()
{
    KVXP_PROXY_OF_OLEWINDOW()
    return pThis->Release();
}

STDMETHODIMP CKVXPAccessibleProxy::XOleWindow::GetWindow(HWND* phwnd)
{
    KVXP_PROXY_OF_OLEWINDOW()
    if (phwnd == nullptr)
        return E_POINTER;
    *phwnd = nullptr;
    if (pThis->m_pServer != nullptr)
        pThis->m_pServer->GetHWND(phwnd);
    return S_OK;
}

STDMETHODIMP CKVXPAccessibleProxy::XOleWindow::ContextSensitiveHelp(BOOL /*fEnterMode*/)
{
    return E_NOTIMPL;
}

#undef KVXP_PROXY_OF_OLEWINDOW

// --- The windowless accessible element ----------------------------------------------------------

IMPLEMENT_DYNAMIC(CKVXPBaseAccessibleObject, CCmdTarget)

BEGIN_INTERFACE_MAP(CKVXPBaseAccessibleObject, CCmdTarget)
    INTERFACE_PART(CKVXPBaseAccessibleObject, IID_IAccessible, Accessible)
END_INTERFACE_MAP()

CKVXPBaseAccessibleObject::CKVXPBaseAccessibleObject() : m_bKeepOnFinalRelease(FALSE)
{
    if (GetGlobalData()->m_bEnableAccessibility)
        EnableAutomation();
}

CKVXPBaseAccessibleObject::~CKVXPBaseAccessibleObject()
{
    if (GetGlobalData()->m_bEnableAccessibility)
        ExternalDisconnect();
}

int CKVXPBaseAccessibleObject::ReleaseObject(CKVXPBaseAccessibleObject* pObject)
{
    if (pObject == nullptr)
        return 0;
    if (GetGlobalData()->m_bEnableAccessibility)
        return static_cast<int>(pObject->ExternalRelease());
    delete pObject;
    return 0;
}

void CKVXPBaseAccessibleObject::OnFinalRelease()
{
    // A container that owns the element deletes it itself.
    if (m_bKeepOnFinalRelease)
        return;
    CCmdTarget::OnFinalRelease();
}

BOOL CKVXPBaseAccessibleObject::GetAccTestingName(CString& strName)
{
    if ((GetGlobalData()->m_nAccTestingFlags & 1) == 0 || m_strTestingName.IsEmpty())
        return FALSE;
    strName = m_strTestingName;
    return TRUE;
}

BOOL CKVXPBaseAccessibleObject::FillRecordFor(const VARIANT& varChild)
{
    if (varChild.vt != VT_I4 || varChild.lVal < 0)
        return FALSE;
    if (varChild.lVal == CHILDID_SELF)
    {
        CWnd* pHost = GetAccHostWnd();
        if (AfxGetSafeHwnd(pHost) == nullptr)
            return FALSE;
        FillAccData(pHost, &m_AccData);
        return TRUE;
    }
    FillAccChildData(varChild.lVal);
    return TRUE;
}

namespace
{
// A new BSTR for the text; S_FALSE without writing when the text is empty and bEmptyIsFalse.
HRESULT AnswerText(const CString& str, BSTR* psz, BOOL bEmptyIsFalse)
{
    if (str.IsEmpty() && bEmptyIsFalse)
        return S_FALSE;
    *psz = ::SysAllocString(str);
    return S_OK;
}

BOOL IsSelf(const VARIANT& varChild)
{
    return varChild.vt == VT_I4 && varChild.lVal == CHILDID_SELF;
}
}  // namespace

HRESULT CKVXPBaseAccessibleObject::AccGetParent(IDispatch** ppdispParent)
{
    if (ppdispParent == nullptr)
        return E_INVALIDARG;
    *ppdispParent = nullptr;
    return S_OK;
}

HRESULT CKVXPBaseAccessibleObject::AccGetChildCount(long* pcountChildren)
{
    if (pcountChildren == nullptr)
        return E_INVALIDARG;
    *pcountChildren = 0;
    return S_OK;
}

HRESULT CKVXPBaseAccessibleObject::AccGetChild(VARIANT varChild, IDispatch** ppdispChild)
{
    if (ppdispChild == nullptr)
        return E_INVALIDARG;
    *ppdispChild = nullptr;
    return varChild.vt == VT_I4 ? S_FALSE : E_INVALIDARG;
}

HRESULT CKVXPBaseAccessibleObject::AccGetName(VARIANT varChild, BSTR* pszName)
{
    if (pszName == nullptr)
        return E_INVALIDARG;
    // Clients free what they get back: a result never stays as the caller passed it.
    *pszName = nullptr;
    if (varChild.vt != VT_I4 || varChild.lVal < 0)
        return E_INVALIDARG;
    if (!FillRecordFor(varChild))
        return S_FALSE;
    return AnswerText(m_AccData.m_strItemName, pszName, !IsSelf(varChild));
}

HRESULT CKVXPBaseAccessibleObject::AccGetValue(VARIANT varChild, BSTR* pszValue)
{
    if (pszValue == nullptr)
        return E_INVALIDARG;
    *pszValue = nullptr;
    if (!FillRecordFor(varChild))
        return S_FALSE;
    return AnswerText(m_AccData.m_strItemValue, pszValue, TRUE);
}

HRESULT CKVXPBaseAccessibleObject::AccGetDescription(VARIANT varChild, BSTR* pszDescription)
{
    if (pszDescription == nullptr)
        return E_INVALIDARG;
    *pszDescription = nullptr;
    if (!FillRecordFor(varChild))
        return S_FALSE;
    return AnswerText(m_AccData.m_strItemDescription, pszDescription, !IsSelf(varChild));
}

HRESULT CKVXPBaseAccessibleObject::AccGetRole(VARIANT varChild, VARIANT* pvarRole)
{
    if (pvarRole == nullptr)
        return E_INVALIDARG;
    ::VariantInit(pvarRole);
    if (varChild.vt != VT_I4)
        return varChild.lVal != 0 ? E_INVALIDARG : S_FALSE;
    if (varChild.lVal < 0)
        return E_INVALIDARG;
    if (!FillRecordFor(varChild))
        return S_FALSE;
    pvarRole->vt = VT_I4;
    pvarRole->lVal = m_AccData.m_nItemRole;
    return S_OK;
}

HRESULT CKVXPBaseAccessibleObject::AccGetState(VARIANT varChild, VARIANT* pvarState)
{
    if (pvarState == nullptr)
        return E_INVALIDARG;
    ::VariantInit(pvarState);
    if (varChild.vt != VT_I4)
        return E_INVALIDARG;
    if (!FillRecordFor(varChild))
        return E_INVALIDARG;
    pvarState->vt = VT_I4;
    pvarState->lVal = static_cast<LONG>(m_AccData.m_dwItemState);
    return S_OK;
}

HRESULT CKVXPBaseAccessibleObject::AccGetHelp(VARIANT varChild, BSTR* pszHelp)
{
    if (pszHelp != nullptr)
        *pszHelp = nullptr;
    if (varChild.vt != VT_I4)
        return E_INVALIDARG;
    if (varChild.lVal == CHILDID_SELF)
        return S_FALSE;
    if (pszHelp == nullptr || varChild.lVal < 0)
        return E_INVALIDARG;
    FillRecordFor(varChild);
    return AnswerText(m_AccData.m_strItemHelp, pszHelp, FALSE);
}

HRESULT CKVXPBaseAccessibleObject::AccGetKeyboardShortcut(VARIANT varChild, BSTR* pszKeyboardShortcut)
{
    if (pszKeyboardShortcut == nullptr)
        return E_INVALIDARG;
    *pszKeyboardShortcut = nullptr;
    if (varChild.vt != VT_I4)
        return varChild.lVal != 0 ? E_INVALIDARG : S_FALSE;
    if (!FillRecordFor(varChild))
        return S_FALSE;
    return AnswerText(m_AccData.m_strItemShortcut, pszKeyboardShortcut, FALSE);
}

HRESULT CKVXPBaseAccessibleObject::AccGetDefaultAction(VARIANT varChild, BSTR* pszDefaultAction)
{
    if (pszDefaultAction == nullptr)
        return E_INVALIDARG;
    *pszDefaultAction = nullptr;
    if (varChild.vt != VT_I4 && varChild.lVal != 0)
        return E_INVALIDARG;
    VARIANT varRecord;
    varRecord.vt = VT_I4;
    varRecord.lVal = varChild.lVal;
    if (!FillRecordFor(varRecord))
        return S_FALSE;
    return AnswerText(m_AccData.m_strItemAction, pszDefaultAction, !IsSelf(varRecord));
}

// --- Its IAccessible part -----------------------------------------------------------------------

IMPLEMENT_IUNKNOWN_PART(CKVXPBaseAccessibleObject, Accessible)

#define KVXP_OBJECT_PART_CALL(call)                            \
    METHOD_MANAGE_STATE(CKVXPBaseAccessibleObject, Accessible) \
    return pThis->call;

STDMETHODIMP CKVXPBaseAccessibleObject::XAccessible::GetTypeInfoCount(UINT* pctinfo)
{
    METHOD_MANAGE_STATE(CKVXPBaseAccessibleObject, Accessible)
    return AfxKVXPForwardGetTypeInfoCount(pThis, pctinfo);
}

STDMETHODIMP CKVXPBaseAccessibleObject::XAccessible::GetTypeInfo(UINT iTInfo, LCID lcid, ITypeInfo** ppTInfo)
{
    METHOD_MANAGE_STATE(CKVXPBaseAccessibleObject, Accessible)
    return AfxKVXPForwardGetTypeInfo(pThis, iTInfo, lcid, ppTInfo);
}

STDMETHODIMP CKVXPBaseAccessibleObject::XAccessible::GetIDsOfNames(
    REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID lcid, DISPID* rgDispId)
{
    METHOD_MANAGE_STATE(CKVXPBaseAccessibleObject, Accessible)
    return AfxKVXPForwardGetIDsOfNames(pThis, riid, rgszNames, cNames, lcid, rgDispId);
}

STDMETHODIMP CKVXPBaseAccessibleObject::XAccessible::Invoke(DISPID dispIdMember, REFIID riid, LCID lcid,
    WORD wFlags, DISPPARAMS* pDispParams, VARIANT* pVarResult, EXCEPINFO* pExcepInfo, UINT* puArgErr)
{
    METHOD_MANAGE_STATE(CKVXPBaseAccessibleObject, Accessible)
    return AfxKVXPForwardInvoke(
        pThis, dispIdMember, riid, lcid, wFlags, pDispParams, pVarResult, pExcepInfo, puArgErr);
}

STDMETHODIMP CKVXPBaseAccessibleObject::XAccessible::get_accParent(IDispatch** ppdispParent)
{
    KVXP_OBJECT_PART_CALL(AccGetParent(ppdispParent))
}

STDMETHODIMP CKVXPBaseAccessibleObject::XAccessible::get_accChildCount(long* pcountChildren)
{
    KVXP_OBJECT_PART_CALL(AccGetChildCount(pcountChildren))
}

STDMETHODIMP CKVXPBaseAccessibleObject::XAccessible::get_accChild(VARIANT varChild, IDispatch** ppdispChild)
{
    KVXP_OBJECT_PART_CALL(AccGetChild(varChild, ppdispChild))
}

STDMETHODIMP CKVXPBaseAccessibleObject::XAccessible::get_accName(VARIANT varChild, BSTR* pszName)
{
    KVXP_OBJECT_PART_CALL(AccGetName(varChild, pszName))
}

STDMETHODIMP CKVXPBaseAccessibleObject::XAccessible::get_accValue(VARIANT varChild, BSTR* pszValue)
{
    KVXP_OBJECT_PART_CALL(AccGetValue(varChild, pszValue))
}

STDMETHODIMP CKVXPBaseAccessibleObject::XAccessible::get_accDescription(VARIANT varChild, BSTR* pszDescription)
{
    KVXP_OBJECT_PART_CALL(AccGetDescription(varChild, pszDescription))
}

STDMETHODIMP CKVXPBaseAccessibleObject::XAccessible::get_accRole(VARIANT varChild, VARIANT* pvarRole)
{
    KVXP_OBJECT_PART_CALL(AccGetRole(varChild, pvarRole))
}

STDMETHODIMP CKVXPBaseAccessibleObject::XAccessible::get_accState(VARIANT varChild, VARIANT* pvarState)
{
    KVXP_OBJECT_PART_CALL(AccGetState(varChild, pvarState))
}

STDMETHODIMP CKVXPBaseAccessibleObject::XAccessible::get_accHelp(VARIANT varChild, BSTR* pszHelp)
{
    KVXP_OBJECT_PART_CALL(AccGetHelp(varChild, pszHelp))
}

STDMETHODIMP CKVXPBaseAccessibleObject::XAccessible::get_accHelpTopic(
    BSTR* pszHelpFile, VARIANT varChild, long* pidTopic)
{
    KVXP_OBJECT_PART_CALL(AccGetHelpTopic(pszHelpFile, varChild, pidTopic))
}

STDMETHODIMP CKVXPBaseAccessibleObject::XAccessible::get_accKeyboardShortcut(
    VARIANT varChild, BSTR* pszKeyboardShortcut)
{
    KVXP_OBJECT_PART_CALL(AccGetKeyboardShortcut(varChild, pszKeyboardShortcut))
}

STDMETHODIMP CKVXPBaseAccessibleObject::XAccessible::get_accFocus(VARIANT* pvarChild)
{
    KVXP_OBJECT_PART_CALL(AccGetFocus(pvarChild))
}

STDMETHODIMP CKVXPBaseAccessibleObject::XAccessible::get_accSelection(VARIANT* pvarChildren)
{
    KVXP_OBJECT_PART_CALL(AccGetSelection(pvarChildren))
}

STDMETHODIMP CKVXPBaseAccessibleObject::XAccessible::get_accDefaultAction(VARIANT varChild, BSTR* pszDefaultAction)
{
    KVXP_OBJECT_PART_CALL(AccGetDefaultAction(varChild, pszDefaultAction))
}

STDMETHODIMP CKVXPBaseAccessibleObject::XAccessible::accSelect(long flagsSelect, VARIANT varChild)
{
    KVXP_OBJECT_PART_CALL(AccSelect(flagsSelect, varChild))
}

STDMETHODIMP CKVXPBaseAccessibleObject::XAccessible::accLocation(
    long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight, VARIANT varChild)
{
    KVXP_OBJECT_PART_CALL(AccLocation(pxLeft, pyTop, pcxWidth, pcyHeight, varChild))
}

STDMETHODIMP CKVXPBaseAccessibleObject::XAccessible::accNavigate(long navDir, VARIANT varStart, VARIANT* pvarEndUpAt)
{
    KVXP_OBJECT_PART_CALL(AccNavigate(navDir, varStart, pvarEndUpAt))
}

STDMETHODIMP CKVXPBaseAccessibleObject::XAccessible::accHitTest(long xLeft, long yTop, VARIANT* pvarChild)
{
    KVXP_OBJECT_PART_CALL(AccHitTest(xLeft, yTop, pvarChild))
}

STDMETHODIMP CKVXPBaseAccessibleObject::XAccessible::accDoDefaultAction(VARIANT varChild)
{
    KVXP_OBJECT_PART_CALL(AccDoDefaultAction(varChild))
}

STDMETHODIMP CKVXPBaseAccessibleObject::XAccessible::put_accName(VARIANT varChild, BSTR szName)
{
    KVXP_OBJECT_PART_CALL(AccPutName(varChild, szName))
}

STDMETHODIMP CKVXPBaseAccessibleObject::XAccessible::put_accValue(VARIANT varChild, BSTR szValue)
{
    KVXP_OBJECT_PART_CALL(AccPutValue(varChild, szValue))
}

#undef KVXP_OBJECT_PART_CALL

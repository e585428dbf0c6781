// The COM side of command targets: reference counting, interface lookup, aggregation and the IDispatch part.
#include "mfc/mfc.h"

const AFX_INTERFACEMAP* PASCAL CCmdTarget::GetThisInterfaceMap()
{
    static const AFX_INTERFACEMAP_ENTRY entries[] = {{nullptr, static_cast<size_t>(-1)}};
    static const AFX_INTERFACEMAP interfaceMap = {nullptr, &entries[0]};
    return &interfaceMap;
}

const AFX_INTERFACEMAP* CCmdTarget::GetInterfaceMap() const
{
    return GetThisInterfaceMap();
}

LPUNKNOWN CCmdTarget::GetInterfaceHook(const void*)
{
    return nullptr;
}

void CCmdTarget::EnableAutomation()
{
    m_bAutomationEnabled = TRUE;
}

LPDISPATCH CCmdTarget::GetIDispatch(BOOL bAddRef)
{
    if (!m_bAutomationEnabled)
        return nullptr;
    if (bAddRef)
        ExternalAddRef();
    return &m_xDispatch;
}

CCmdTarget* PASCAL CCmdTarget::FromIDispatch(LPDISPATCH lpDispatch)
{
    if (lpDispatch == nullptr)
        return nullptr;
    // Every IDispatch part of this framework shares one vtable; any other is somebody else's object.
    static XDispatch probe;
    void* pVtbl = nullptr;
    void* pProbeVtbl = nullptr;
    std::memcpy(&pVtbl, static_cast<void*>(lpDispatch), sizeof(pVtbl));
    std::memcpy(&pProbeVtbl, static_cast<void*>(&probe), sizeof(pProbeVtbl));
    if (pVtbl != pProbeVtbl)
        return nullptr;
    return reinterpret_cast<CCmdTarget*>(reinterpret_cast<BYTE*>(lpDispatch) - AFX_PART_OFFSET(CCmdTarget, m_xDispatch));
}

LPUNKNOWN CCmdTarget::GetInterface(const void* iid)
{
    if (LPUNKNOWN lpUnk = GetInterfaceHook(iid))
        return lpUnk;

    const IID& riid = *static_cast<const IID*>(iid);
    // Any part answers for IUnknown, as they all delegate to the object: the first one found is its identity.
    const bool bUnknown = IsEqualIID(riid, IID_IUnknown) != FALSE;
    for (const AFX_INTERFACEMAP* pMap = GetInterfaceMap(); pMap != nullptr;
         pMap = pMap->pfnGetBaseMap != nullptr ? pMap->pfnGetBaseMap() : nullptr)
    {
        for (const AFX_INTERFACEMAP_ENTRY* pEntry = pMap->pEntry; pEntry->nOffset != static_cast<size_t>(-1); ++pEntry)
        {
            if (pEntry->piid == nullptr)
                continue;  // an aggregate: asked in QueryAggregates
            if (!bUnknown && !IsEqualIID(riid, *static_cast<const IID*>(pEntry->piid)))
                continue;
            auto lpPart = reinterpret_cast<LPUNKNOWN>(reinterpret_cast<BYTE*>(this) + pEntry->nOffset);
            // A map may name the IDispatch part for a dual interface; it exists only once automation is on.
            if (lpPart == static_cast<LPUNKNOWN>(&m_xDispatch) && !m_bAutomationEnabled)
                continue;
            return lpPart;
        }
    }

    if (m_bAutomationEnabled && (bUnknown || IsEqualIID(riid, IID_IDispatch)))
        return &m_xDispatch;
    if (bUnknown)
        return &m_xInnerUnknown;
    return nullptr;
}

LPUNKNOWN CCmdTarget::QueryAggregates(const void* iid)
{
    const IID& riid = *static_cast<const IID*>(iid);
    for (const AFX_INTERFACEMAP* pMap = GetInterfaceMap(); pMap != nullptr;
         pMap = pMap->pfnGetBaseMap != nullptr ? pMap->pfnGetBaseMap() : nullptr)
    {
        for (const AFX_INTERFACEMAP_ENTRY* pEntry = pMap->pEntry; pEntry->nOffset != static_cast<size_t>(-1); ++pEntry)
        {
            if (pEntry->piid != nullptr)
                continue;
            LPUNKNOWN lpInner = nullptr;
            std::memcpy(&lpInner, reinterpret_cast<BYTE*>(this) + pEntry->nOffset, sizeof(lpInner));
            LPUNKNOWN lpUnk = nullptr;
            if (lpInner != nullptr && SUCCEEDED(lpInner->QueryInterface(riid, reinterpret_cast<void**>(&lpUnk))) &&
                lpUnk != nullptr)
            {
                return lpUnk;
            }
        }
    }
    return nullptr;
}

LPUNKNOWN CCmdTarget::GetControllingUnknown()
{
    if (m_pOuterUnknown != nullptr)
        return m_pOuterUnknown;
    return GetInterface(&IID_IUnknown);
}

DWORD CCmdTarget::InternalAddRef()
{
    return static_cast<DWORD>(::InterlockedIncrement(&m_dwRef));
}

DWORD CCmdTarget::InternalRelease()
{
    // A disconnected object has no count left to release; its owner deletes it.
    if (m_dwRef == 0)
        return 0;
    const LONG lResult = ::InterlockedDecrement(&m_dwRef);
    if (lResult == 0)
        OnFinalRelease();
    return static_cast<DWORD>(lResult);
}

DWORD CCmdTarget::InternalQueryInterface(const void* iid, LPVOID* ppvObj)
{
    if (ppvObj == nullptr)
        return static_cast<DWORD>(E_POINTER);
    if ((*ppvObj = GetInterface(iid)) != nullptr)
    {
        ExternalAddRef();
        return S_OK;
    }
    if ((*ppvObj = QueryAggregates(iid)) != nullptr)
        return S_OK;
    return static_cast<DWORD>(E_NOINTERFACE);
}

DWORD CCmdTarget::ExternalAddRef()
{
    if (m_pOuterUnknown != nullptr)
        return m_pOuterUnknown->AddRef();
    return InternalAddRef();
}

DWORD CCmdTarget::ExternalRelease()
{
    if (m_pOuterUnknown != nullptr)
        return m_pOuterUnknown->Release();
    return InternalRelease();
}

DWORD CCmdTarget::ExternalQueryInterface(const void* iid, LPVOID* ppvObj)
{
    if (m_pOuterUnknown != nullptr)
        return static_cast<DWORD>(m_pOuterUnknown->QueryInterface(*static_cast<const IID*>(iid), ppvObj));
    return InternalQueryInterface(iid, ppvObj);
}

void CCmdTarget::ExternalDisconnect()
{
    if (m_dwRef == 0)
        return;  // already disconnected
    LPUNKNOWN lpUnknown = GetControllingUnknown();
    // The stubs release their references while disconnecting: the extra one keeps the object alive meanwhile.
    ::InterlockedIncrement(&m_dwRef);
    if (lpUnknown != nullptr)
        ::CoDisconnectObject(lpUnknown, 0);
    m_dwRef = 0;
}

void CCmdTarget::OnFinalRelease()
{
    delete this;
}

// The inner unknown is what an outer object holds: it answers for this object alone, never delegating.
STDMETHODIMP_(ULONG) CCmdTarget::XInnerUnknown::AddRef()
{
    METHOD_PROLOGUE_EX_(CCmdTarget, InnerUnknown)
    return pThis->InternalAddRef();
}

STDMETHODIMP_(ULONG) CCmdTarget::XInnerUnknown::Release()
{
    METHOD_PROLOGUE_EX_(CCmdTarget, InnerUnknown)
    return pThis->InternalRelease();
}

STDMETHODIMP CCmdTarget::XInnerUnknown::QueryInterface(REFIID iid, LPVOID* ppvObj)
{
    METHOD_PROLOGUE_EX_(CCmdTarget, InnerUnknown)
    if (ppvObj == nullptr)
        return E_POINTER;
    // When aggregated, the inner unknown is the inner object's own identity, distinct from the outer's.
    if (pThis->m_pOuterUnknown != nullptr && IsEqualIID(iid, IID_IUnknown))
    {
        *ppvObj = this;
        pThis->InternalAddRef();
        return S_OK;
    }
    return static_cast<HRESULT>(pThis->InternalQueryInterface(&iid, ppvObj));
}

IMPLEMENT_IUNKNOWN_PART(CCmdTarget, Dispatch)

STDMETHODIMP CCmdTarget::XDispatch::GetTypeInfoCount(UINT* pctinfo)
{
    METHOD_PROLOGUE_EX_(CCmdTarget, Dispatch)
    if (pctinfo == nullptr)
        return E_POINTER;
    *pctinfo = pThis->GetTypeInfoCount();
    return S_OK;
}

STDMETHODIMP CCmdTarget::XDispatch::GetTypeInfo(UINT, LCID, ITypeInfo** pptinfo)
{
    if (pptinfo == nullptr)
        return E_POINTER;
    *pptinfo = nullptr;
    return DISP_E_BADINDEX;
}

STDMETHODIMP CCmdTarget::XDispatch::GetIDsOfNames(REFIID riid, LPOLESTR*, UINT cNames, LCID, DISPID* rgdispid)
{
    if (!IsEqualIID(riid, IID_NULL))
        return DISP_E_UNKNOWNINTERFACE;
    if (rgdispid != nullptr)
    {
        for (UINT i = 0; i < cNames; i++)
            rgdispid[i] = DISPID_UNKNOWN;
    }
    return DISP_E_UNKNOWNNAME;
}

STDMETHODIMP CCmdTarget::XDispatch::Invoke(DISPID, REFIID riid, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*)
{
    if (!IsEqualIID(riid, IID_NULL))
        return DISP_E_UNKNOWNINTERFACE;
    return DISP_E_MEMBERNOTFOUND;
}

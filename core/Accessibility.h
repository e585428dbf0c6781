// Microsoft Active Accessibility for what the library draws itself: the record that windows and windowless
// elements fill on request, the accessible-object base of windowless elements, and the forwarding object
// that stands between MSAA clients and a window.
#pragma once
#include "mfc/mfc.h"

#include <oleacc.h>

// One item as MSAA sees it. Fillers clear it first, then set what they know.
struct CKVXPAccessibilityData
{
    CKVXPAccessibilityData() { Clear(); }
    void Clear();

    CString m_strItemName;
    CString m_strItemValue;
    int m_bItemFound;  // the record describes an existing item
    CString m_strItemDescription;
    int m_nItemRole;     // ROLE_SYSTEM_*
    DWORD m_dwItemState;  // STATE_SYSTEM_* bits
    CString m_strItemShortcut;
    CString m_strItemHelp;
    CString m_strItemAction;
    RECT m_rectItem;  // screen coordinates
    int m_nItemExtra1;
    int m_nItemExtra2;
    int m_nItemExtra3;
};

// How the forwarding object reaches its window.
struct IKVXPAccessibleServer : public IUnknown
{
    STDMETHOD(SetProxy)(IUnknown* pProxy) = 0;
    STDMETHOD(GetHWND)(HWND* phWnd) = 0;
    STDMETHOD(GetEnumVariant)(IEnumVARIANT** ppEnum) = 0;
};

struct IKVXPAccessibleProxy : public IUnknown
{
    STDMETHOD(SetServer)(IAccessible* pAccessible, IKVXPAccessibleServer* pServer) = 0;
};

// {5C3E2B6A-41D7-4F0B-9E58-7B1D26C4A913}
extern const IID IID_IKVXPAccessibleServer;
// {7A7D9DCF-B7A1-4019-9031-258268846980}
extern const IID IID_IKVXPAccessibleProxy;

// The COM object handed to MSAA for a window. It lives as long as its clients hold it and answers
// RPC_E_DISCONNECTED once the window has cut it off, so no client can reach a destroyed window.
class CKVXPAccessibleProxy : public IAccessible, public IKVXPAccessibleProxy
{
public:
    CKVXPAccessibleProxy();
    virtual ~CKVXPAccessibleProxy();
    CKVXPAccessibleProxy(const CKVXPAccessibleProxy&) = delete;
    CKVXPAccessibleProxy& operator=(const CKVXPAccessibleProxy&) = delete;

    // IUnknown
    STDMETHOD(QueryInterface)(REFIID riid, void** ppvObject) override;
    STDMETHOD_(ULONG, AddRef)() override;
    STDMETHOD_(ULONG, Release)() override;

    // IDispatch
    STDMETHOD(GetTypeInfoCount)(UINT* pctinfo) override;
    STDMETHOD(GetTypeInfo)(UINT iTInfo, LCID lcid, ITypeInfo** ppTInfo) override;
    STDMETHOD(GetIDsOfNames)(REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID lcid, DISPID* rgDispId) override;
    STDMETHOD(Invoke)(DISPID dispIdMember, REFIID riid, LCID lcid, WORD wFlags, DISPPARAMS* pDispParams,
        VARIANT* pVarResult, EXCEPINFO* pExcepInfo, UINT* puArgErr) override;

    // IAccessible
    STDMETHOD(get_accParent)(IDispatch** ppdispParent) override;
    STDMETHOD(get_accChildCount)(long* pcountChildren) override;
    STDMETHOD(get_accChild)(VARIANT varChild, IDispatch** ppdispChild) override;
    STDMETHOD(get_accName)(VARIANT varChild, BSTR* pszName) override;
    STDMETHOD(get_accValue)(VARIANT varChild, BSTR* pszValue) override;
    STDMETHOD(get_accDescription)(VARIANT varChild, BSTR* pszDescription) override;
    STDMETHOD(get_accRole)(VARIANT varChild, VARIANT* pvarRole) override;
    STDMETHOD(get_accState)(VARIANT varChild, VARIANT* pvarState) override;
    STDMETHOD(get_accHelp)(VARIANT varChild, BSTR* pszHelp) override;
    STDMETHOD(get_accHelpTopic)(BSTR* pszHelpFile, VARIANT varChild, long* pidTopic) override;
    STDMETHOD(get_accKeyboardShortcut)(VARIANT varChild, BSTR* pszKeyboardShortcut) override;
    STDMETHOD(get_accFocus)(VARIANT* pvarChild) override;
    STDMETHOD(get_accSelection)(VARIANT* pvarChildren) override;
    STDMETHOD(get_accDefaultAction)(VARIANT varChild, BSTR* pszDefaultAction) override;
    STDMETHOD(accSelect)(long flagsSelect, VARIANT varChild) override;
    STDMETHOD(accLocation)(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight, VARIANT varChild) override;
    STDMETHOD(accNavigate)(long navDir, VARIANT varStart, VARIANT* pvarEndUpAt) override;
    STDMETHOD(accHitTest)(long xLeft, long yTop, VARIANT* pvarChild) override;
    STDMETHOD(accDoDefaultAction)(VARIANT varChild) override;
    STDMETHOD(put_accName)(VARIANT varChild, BSTR szName) override;
    STDMETHOD(put_accValue)(VARIANT varChild, BSTR szValue) override;

    // IKVXPAccessibleProxy
    STDMETHOD(SetServer)(IAccessible* pAccessible, IKVXPAccessibleServer* pServer) override;

protected:
    // Neither is counted: the window cuts the proxy off before it goes away.
    IAccessible* m_pAccessible;
    IKVXPAccessibleServer* m_pServer;

    class XOleWindow : public IOleWindow
    {
    public:
        STDMETHOD(QueryInterface)(REFIID riid, void** ppvObject) override;
        STDMETHOD_(ULONG, AddRef)() override;
        STDMETHOD_(ULONG, Release)() override;
        STDMETHOD(GetWindow)(HWND* phwnd) override;
        STDMETHOD(ContextSensitiveHelp)(BOOL fEnterMode) override;
    } m_xOleWindow;
    friend class XOleWindow;

    LONG m_nRef;
};

// A windowless accessible element. Containers release it with ReleaseObject, never with delete, so an
// element still held by an MSAA client dies when the client lets go.
class CKVXPBaseAccessibleObject : public CCmdTarget
{
    DECLARE_DYNAMIC(CKVXPBaseAccessibleObject)
public:
    CKVXPBaseAccessibleObject();
    ~CKVXPBaseAccessibleObject() override;

    // The count left; with accessibility off the object is deleted at once and 0 answered.
    static int ReleaseObject(CKVXPBaseAccessibleObject* pObject);

    virtual BOOL GetAccTestingName(CString& strName);
    virtual void SetAccTestingName(const CString& strName) { m_strTestingName = strName; }

    virtual HRESULT AccGetParent(IDispatch** ppdispParent);
    virtual HRESULT AccGetChildCount(long* pcountChildren);
    virtual HRESULT AccGetChild(VARIANT varChild, IDispatch** ppdispChild);
    virtual HRESULT AccGetName(VARIANT varChild, BSTR* pszName);
    virtual HRESULT AccGetValue(VARIANT varChild, BSTR* pszValue);
    virtual HRESULT AccGetDescription(VARIANT varChild, BSTR* pszDescription);
    virtual HRESULT AccGetRole(VARIANT varChild, VARIANT* pvarRole);
    virtual HRESULT AccGetState(VARIANT varChild, VARIANT* pvarState);
    virtual HRESULT AccGetHelp(VARIANT varChild, BSTR* pszHelp);
    virtual HRESULT AccGetHelpTopic(BSTR* /*pszHelpFile*/, VARIANT /*varChild*/, long* /*pidTopic*/) { return E_NOTIMPL; }
    virtual HRESULT AccGetKeyboardShortcut(VARIANT varChild, BSTR* pszKeyboardShortcut);
    virtual HRESULT AccGetFocus(VARIANT* pvarChild) { return pvarChild == nullptr ? E_INVALIDARG : E_NOTIMPL; }
    virtual HRESULT AccGetSelection(VARIANT* pvarChildren) { return pvarChildren == nullptr ? E_INVALIDARG : E_NOTIMPL; }
    virtual HRESULT AccGetDefaultAction(VARIANT varChild, BSTR* pszDefaultAction);
    virtual HRESULT AccSelect(long /*flagsSelect*/, VARIANT /*varChild*/) { return S_FALSE; }
    virtual HRESULT AccLocation(long* /*pxLeft*/, long* /*pyTop*/, long* /*pcxWidth*/, long* /*pcyHeight*/,
        VARIANT /*varChild*/)
    {
        return S_FALSE;
    }
    virtual HRESULT AccNavigate(long /*navDir*/, VARIANT /*varStart*/, VARIANT* /*pvarEndUpAt*/) { return S_FALSE; }
    virtual HRESULT AccHitTest(long /*xLeft*/, long /*yTop*/, VARIANT* /*pvarChild*/) { return S_FALSE; }
    virtual HRESULT AccDoDefaultAction(VARIANT /*varChild*/) { return S_FALSE; }
    virtual HRESULT AccPutName(VARIANT /*varChild*/, BSTR /*szName*/) { return S_FALSE; }
    virtual HRESULT AccPutValue(VARIANT /*varChild*/, BSTR /*szValue*/) { return S_FALSE; }

    // The window that shows the element; self queries describe nothing without one.
    virtual CWnd* GetAccHostWnd() { return nullptr; }
    virtual BOOL FillAccChildData(long /*lChild*/) { return FALSE; }
    virtual BOOL FillAccData(CWnd* /*pHost*/, CKVXPAccessibilityData* /*pData*/) { return FALSE; }
    virtual BOOL SupportsAccessibility() { return TRUE; }
    virtual void SetAccessibleInterface(IAccessible* /*pAccessible*/) {}

    void OnFinalRelease() override;

    CKVXPAccessibilityData m_AccData;
    CString m_strTestingName;
    // Set by elements that a container owns: the last COM release then leaves the object alive.
    BOOL m_bKeepOnFinalRelease;

    BEGIN_INTERFACE_PART(Accessible, IAccessible)
        STDMETHOD(GetTypeInfoCount)(UINT* pctinfo) override;
        STDMETHOD(GetTypeInfo)(UINT iTInfo, LCID lcid, ITypeInfo** ppTInfo) override;
        STDMETHOD(GetIDsOfNames)(REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID lcid, DISPID* rgDispId) override;
        STDMETHOD(Invoke)(DISPID dispIdMember, REFIID riid, LCID lcid, WORD wFlags, DISPPARAMS* pDispParams,
            VARIANT* pVarResult, EXCEPINFO* pExcepInfo, UINT* puArgErr) override;
        STDMETHOD(get_accParent)(IDispatch** ppdispParent) override;
        STDMETHOD(get_accChildCount)(long* pcountChildren) override;
        STDMETHOD(get_accChild)(VARIANT varChild, IDispatch** ppdispChild) override;
        STDMETHOD(get_accName)(VARIANT varChild, BSTR* pszName) override;
        STDMETHOD(get_accValue)(VARIANT varChild, BSTR* pszValue) override;
        STDMETHOD(get_accDescription)(VARIANT varChild, BSTR* pszDescription) override;
        STDMETHOD(get_accRole)(VARIANT varChild, VARIANT* pvarRole) override;
        STDMETHOD(get_accState)(VARIANT varChild, VARIANT* pvarState) override;
        STDMETHOD(get_accHelp)(VARIANT varChild, BSTR* pszHelp) override;
        STDMETHOD(get_accHelpTopic)(BSTR* pszHelpFile, VARIANT varChild, long* pidTopic) override;
        STDMETHOD(get_accKeyboardShortcut)(VARIANT varChild, BSTR* pszKeyboardShortcut) override;
        STDMETHOD(get_accFocus)(VARIANT* pvarChild) override;
        STDMETHOD(get_accSelection)(VARIANT* pvarChildren) override;
        STDMETHOD(get_accDefaultAction)(VARIANT varChild, BSTR* pszDefaultAction) override;
        STDMETHOD(accSelect)(long flagsSelect, VARIANT varChild) override;
        STDMETHOD(accLocation)(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight, VARIANT varChild) override;
        STDMETHOD(accNavigate)(long navDir, VARIANT varStart, VARIANT* pvarEndUpAt) override;
        STDMETHOD(accHitTest)(long xLeft, long yTop, VARIANT* pvarChild) override;
        STDMETHOD(accDoDefaultAction)(VARIANT varChild) override;
        STDMETHOD(put_accName)(VARIANT varChild, BSTR szName) override;
        STDMETHOD(put_accValue)(VARIANT varChild, BSTR szValue) override;
    END_INTERFACE_PART(Accessible)

    DECLARE_INTERFACE_MAP()

protected:
    // Fills m_AccData for self (through the host window) or for a child; FALSE when nothing describes it.
    BOOL FillRecordFor(const VARIANT& varChild);
};

// Forwards the IDispatch methods of an accessible interface part to the owner's automation IDispatch.
HRESULT AfxKVXPForwardGetTypeInfoCount(CCmdTarget* pTarget, UINT* pctinfo);
HRESULT AfxKVXPForwardGetTypeInfo(CCmdTarget* pTarget, UINT iTInfo, LCID lcid, ITypeInfo** ppTInfo);
HRESULT AfxKVXPForwardGetIDsOfNames(
    CCmdTarget* pTarget, REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID lcid, DISPID* rgDispId);
HRESULT AfxKVXPForwardInvoke(CCmdTarget* pTarget, DISPID dispIdMember, REFIID riid, LCID lcid, WORD wFlags,
    DISPPARAMS* pDispParams, VARIANT* pVarResult, EXCEPINFO* pExcepInfo, UINT* puArgErr);

// The oleacc entries the library calls, bound by name on first use as every system module of the library is;
// each NULL where the module or the export is missing.
struct CKVXPOleaccEntries
{
    HRESULT(WINAPI* pfnCreateStdAccessibleObject)(HWND, LONG, REFIID, void**) = nullptr;
    LRESULT(WINAPI* pfnLresultFromObject)(REFIID, WPARAM, LPUNKNOWN) = nullptr;
    HRESULT(WINAPI* pfnAccessibleObjectFromWindow)(HWND, DWORD, REFIID, void**) = nullptr;
};
const CKVXPOleaccEntries& AFXAPI KVXPGetOleaccEntries();
// Without the entry KVXPAccessibleObjectFromWindow answers E_NOTIMPL and KVXPLresultFromObject 0.
HRESULT AFXAPI KVXPAccessibleObjectFromWindow(HWND hWnd, DWORD dwObjectId, REFIID riid, void** ppvObject);
LRESULT AFXAPI KVXPLresultFromObject(REFIID riid, WPARAM wParam, LPUNKNOWN pUnknown);

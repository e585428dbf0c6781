// The base window of the library's controls and bars: the per-window visual-manager and glass modes, the kept
// font, the window's accessibility and its touch gestures.
#pragma once
#include "mfc/mfc.h"

#include "core/Accessibility.h"
#include "core/GestureBase.h"

class CKVXPControlCreator;

// wParam: the new m_bVisualManagerStyle.
extern const UINT KVXM_ONSETCONTROLVMMODE;
// wParam: the new m_bOnGlass.
extern const UINT KVXM_ONSETCONTROLAERO;

class CKVXPWnd : public CWnd, public CKVXPGestureBase
{
    DECLARE_DYNCREATE(CKVXPWnd)
public:
    CKVXPWnd();
    ~CKVXPWnd() override;

    // Takes the visual-manager style of a library dialog, property page or property sheet that owns the window.
    void CopyOwnerSetting(CWnd* pOwner);

    // Fills m_AccData for item lChild (1-based), or for the packed screen point the default hit test passes.
    virtual BOOL FillAccChildData(long /*lChild*/) { return TRUE; }
    // FALSE leaves WM_GETOBJECT to the system.
    virtual BOOL SupportsAccessibility() { return TRUE; }
    // Raises the MSAA focus event for an item.
    virtual void NotifyAccFocus(int /*nIndex*/) {}
    virtual void OnLayoutRTLChanged(BOOL /*bRightToLeft*/) {}

    virtual HRESULT AccGetParent(IDispatch** ppdispParent);
    virtual HRESULT AccGetChildCount(long* pcountChildren);
    virtual HRESULT AccGetChild(VARIANT varChild, IDispatch** ppdispChild);
    virtual HRESULT AccGetName(VARIANT varChild, BSTR* pszName);
    virtual HRESULT AccGetValue(VARIANT varChild, BSTR* pszValue);
    virtual HRESULT AccGetDescription(VARIANT varChild, BSTR* pszDescription);
    virtual HRESULT AccGetRole(VARIANT varChild, VARIANT* pvarRole);
    virtual HRESULT AccGetState(VARIANT varChild, VARIANT* pvarState);
    virtual HRESULT AccGetHelp(VARIANT varChild, BSTR* pszHelp);
    virtual HRESULT AccGetHelpTopic(BSTR* /*pszHelpFile*/, VARIANT /*varChild*/, long* /*pidTopic*/) { return S_FALSE; }
    virtual HRESULT AccGetKeyboardShortcut(VARIANT varChild, BSTR* pszKeyboardShortcut);
    virtual HRESULT AccGetFocus(VARIANT* pvarChild) { return pvarChild == nullptr ? E_INVALIDARG : DISP_E_MEMBERNOTFOUND; }
    virtual HRESULT AccGetSelection(VARIANT* pvarChildren)
    {
        return pvarChildren == nullptr ? E_INVALIDARG : DISP_E_MEMBERNOTFOUND;
    }
    virtual HRESULT AccGetDefaultAction(VARIANT varChild, BSTR* pszDefaultAction);
    virtual HRESULT AccSelect(long /*flagsSelect*/, VARIANT /*varChild*/) { return E_FAIL; }
    virtual HRESULT AccLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight, VARIANT varChild);
    virtual HRESULT AccNavigate(long /*navDir*/, VARIANT /*varStart*/, VARIANT* /*pvarEndUpAt*/) { return S_FALSE; }
    virtual HRESULT AccHitTest(long xLeft, long yTop, VARIANT* pvarChild);
    virtual HRESULT AccDoDefaultAction(VARIANT /*varChild*/) { return S_FALSE; }
    virtual HRESULT AccPutName(VARIANT /*varChild*/, BSTR /*szName*/) { return S_FALSE; }
    virtual HRESULT AccPutValue(VARIANT /*varChild*/, BSTR /*szValue*/) { return S_FALSE; }

    // The system's client accessible object, made once.
    virtual HRESULT CreateStdAccessibleProxy();
    virtual HRESULT SetAccessibleProxy(IUnknown* pProxy)
    {
        m_pAccessibleProxy = pProxy;
        return S_OK;
    }
    // Answers OBJID_CLIENT with the window's forwarding object.
    virtual HRESULT HandleGetObject(WPARAM wParam, LPARAM lObjectId, LRESULT* pResult);

    CKVXPAccessibilityData m_AccData;
    // The control draws with the visual manager's style instead of the system's.
    BOOL m_bVisualManagerStyle;
    // The control is drawn on a glass (composited) background.
    BOOL m_bOnGlass;
    // The font set by WM_SETFONT.
    HFONT m_hFont;
    int m_nCreateState;
    IAccessible* m_pStdAccessible;
    // Not counted: the forwarding object clears it when it goes.
    IUnknown* m_pAccessibleProxy;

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

    BEGIN_INTERFACE_PART(AccessibleServer, IKVXPAccessibleServer)
        STDMETHOD(SetProxy)(IUnknown* pProxy) override;
        STDMETHOD(GetHWND)(HWND* phWnd) override;
        STDMETHOD(GetEnumVariant)(IEnumVARIANT** ppEnum) override;
    END_INTERFACE_PART(AccessibleServer)

    DECLARE_INTERFACE_MAP()

public:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnStyleChanged(int nStyleType, LPSTYLESTRUCT lpStyleStruct);
    afx_msg LRESULT OnGetObject(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetFont(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetControlVMMode(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetControlAero(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnTabletQuerySystemGestureStatus(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGesture(WPARAM wParam, LPARAM lParam);

protected:
    // Clears m_AccData and lets the derived window describe lChild.
    BOOL FillRecord(long lChild);

    DECLARE_MESSAGE_MAP()
};

// Puts a control that pCreator makes in place of a dialog item: same rectangle, next in the tab order when it has
// WS_TABSTOP; the item is destroyed, or hidden and disabled. nNewId 0 keeps the item's id; lParam reaches the
// creator as its palette. FALSE when the parent, the item or the new control is missing.
BOOL AFXAPI ReplaceDialogItemWithControl(CKVXPControlCreator* pCreator, CWnd* pParent, UINT nItemId, UINT nNewId,
                                         DWORD dwStyle, BOOL bDestroyItem, LPARAM lParam);

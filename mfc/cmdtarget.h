// Command targets: objects that answer commands and messages through their message maps.
#pragma once

#include "mfc/msgmap.h"
#include "mfc/oleauto.h"

class CCmdUI;
class CMenu;
class CWnd;

// Filled instead of calling the handler when the caller only asks whether one exists.
struct AFX_CMDHANDLERINFO
{
    CCmdTarget* pTarget;
    const AFX_MSGMAP_ENTRY* pEntry;
};

class CCmdTarget : public CObject
{
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget() = default;

    // Routes a command (nCode CN_COMMAND, CN_UPDATE_COMMAND_UI or a control code; a notification
    // carries its message in the high word: MAKELONG(code, WM_NOTIFY)) through the message map.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

    void BeginWaitCursor();
    void EndWaitCursor();
    void RestoreWaitCursor();

    // The first entry of this object's maps (walking up to the base classes) for the message.
    const AFX_MSGMAP_ENTRY* FindMessageEntry(UINT nMessage, UINT nCode, UINT nID) const;
    // Calls the entry's handler; FALSE when it declined the message.
    BOOL InvokeMessageEntry(const AFX_MSGMAP_ENTRY* pEntry, AFX_MSG_CALL& call);

    // COM: the object's reference count and interfaces (see oleauto.cpp).
    void EnableAutomation();
    void EnableAggregation() { m_bAggregationEnabled = TRUE; }
    // Whether a class factory may hand this object's inner unknown to an outer object.
    BOOL IsAggregationEnabled() const { return m_bAggregationEnabled; }
    // The IDispatch part, NULL until automation is enabled.
    LPDISPATCH GetIDispatch(BOOL bAddRef);
    // The object behind an IDispatch that GetIDispatch handed out; NULL for any other IDispatch.
    static CCmdTarget* PASCAL FromIDispatch(LPDISPATCH lpDispatch);
    // The part for the IID (not AddRef'd): the interface maps first, then IUnknown and IDispatch.
    LPUNKNOWN GetInterface(const void* iid);
    // The outer object's IUnknown when aggregated, else this object's own.
    LPUNKNOWN GetControllingUnknown();
    BOOL IsResultExpected()
    {
        const BOOL bResult = m_bResultExpected;
        m_bResultExpected = TRUE;
        return bResult;
    }

    // Through the outer object when aggregated.
    DWORD ExternalAddRef();
    DWORD ExternalRelease();
    DWORD ExternalQueryInterface(const void* iid, LPVOID* ppvObj);
    // This object's own count and interfaces.
    DWORD InternalAddRef();
    DWORD InternalRelease();
    DWORD InternalQueryInterface(const void* iid, LPVOID* ppvObj);
    // Cuts the object off its remote clients; the object stays alive, with no references counted.
    void ExternalDisconnect();

    // Called when the last reference goes; deletes the object.
    virtual void OnFinalRelease();
    virtual BOOL OnCreateAggregates() { return TRUE; }
    virtual UINT GetTypeInfoCount() { return 0; }

    // The non-delegating IUnknown an outer object holds when this object is aggregated.
    class XInnerUnknown : public IUnknown
    {
    public:
        STDMETHOD_(ULONG, AddRef)() override;
        STDMETHOD_(ULONG, Release)() override;
        STDMETHOD(QueryInterface)(REFIID iid, LPVOID* ppvObj) override;
    };
    // The IDispatch part: no dispatch map, so every name and member is unknown.
    class XDispatch : public IDispatch
    {
    public:
        STDMETHOD_(ULONG, AddRef)() override;
        STDMETHOD_(ULONG, Release)() override;
        STDMETHOD(QueryInterface)(REFIID iid, LPVOID* ppvObj) override;
        STDMETHOD(GetTypeInfoCount)(UINT* pctinfo) override;
        STDMETHOD(GetTypeInfo)(UINT itinfo, LCID lcid, ITypeInfo** pptinfo) override;
        STDMETHOD(GetIDsOfNames)(REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID lcid, DISPID* rgdispid) override;
        STDMETHOD(Invoke)(DISPID dispidMember, REFIID riid, LCID lcid, WORD wFlags, DISPPARAMS* pdispparams,
            VARIANT* pvarResult, EXCEPINFO* pexcepinfo, UINT* puArgErr) override;
    };

    LONG m_dwRef = 1;
    LPUNKNOWN m_pOuterUnknown = nullptr;
    XInnerUnknown m_xInnerUnknown;
    XDispatch m_xDispatch;
    BOOL m_bResultExpected = TRUE;

protected:
    static const AFX_MSGMAP* PASCAL GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;

    static const AFX_INTERFACEMAP* PASCAL GetThisInterfaceMap();
    virtual const AFX_INTERFACEMAP* GetInterfaceMap() const;
    // A first chance to answer GetInterface before the maps are searched.
    virtual LPUNKNOWN GetInterfaceHook(const void* iid);
    // The interface from the first aggregated inner object that has it, AddRef'd.
    LPUNKNOWN QueryAggregates(const void* iid);

private:
    BOOL m_bAutomationEnabled = FALSE;
    BOOL m_bAggregationEnabled = FALSE;
};

// Finds the entry for a message in one table: id ranges, codes and registered messages included.
const AFX_MSGMAP_ENTRY* AFXAPI AfxFindMessageEntry(const AFX_MSGMAP_ENTRY* lpEntry, UINT nMessage, UINT nCode, UINT nID);

// The state of one user-interface item (menu item, button, pane) asked of its command handler.
class CCmdUI
{
public:
    CCmdUI() = default;
    virtual ~CCmdUI() = default;

    virtual void Enable(BOOL bOn = TRUE);
    virtual void SetCheck(int nCheck = 1);
    virtual void SetRadio(BOOL bOn = TRUE);
    virtual void SetText(LPCTSTR lpszText);

    void ContinueRouting() { m_bContinueRouting = TRUE; }
    // Asks the target; when nobody answers and bDisableIfNoHndler is set, the item is enabled only if a
    // command handler exists.
    BOOL DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);

    UINT m_nID = 0;
    UINT m_nIndex = 0;
    CMenu* m_pMenu = nullptr;     // the menu of a menu item
    CMenu* m_pSubMenu = nullptr;  // the popup that a menu item opens
    CMenu* m_pParentMenu = nullptr;
    CWnd* m_pOther = nullptr;     // the window of any other item (a button, a bar)
    BOOL m_bEnableChanged = FALSE;
    BOOL m_bContinueRouting = FALSE;
    UINT m_nIndexMax = 0;
};

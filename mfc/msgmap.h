// Message maps: tables that route window messages, commands and notifications to member functions.
#pragma once

#include "mfc/runtime.h"

class CCmdTarget;

// The message being dispatched, as a handler's invoker sees it.
struct AFX_MSG_CALL
{
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    UINT nID;       // command or control id
    int nCode;      // command, control or notification code
    void* pExtra;   // CCmdUI* for updates, AFX_NOTIFY* for notifications
    LRESULT lResult;
};

struct AFX_MSGMAP_ENTRY;

// Calls the handler of one entry with the arguments cracked from the call; FALSE passes the message on.
typedef BOOL (*AFX_MSG_INVOKER)(CCmdTarget* pTarget, const AFX_MSGMAP_ENTRY* pEntry, AFX_MSG_CALL& call);

struct AFX_MSGMAP_ENTRY
{
    UINT nMessage;             // window message; WM_COMMAND or WM_NOTIFY for commands and notifications
    UINT nCode;                // control or notification code
    UINT nID;                  // first control id
    UINT nLastID;              // last control id of a range entry
    const UINT* pnRegistered;  // message number of a registered-message entry, kept in a global
    AFX_MSG_INVOKER pfnInvoke; // NULL ends the table
};

struct AFX_MSGMAP
{
    const AFX_MSGMAP*(PASCAL* pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// WM_NOTIFY's extra data for ON_NOTIFY handlers.
struct AFX_NOTIFY
{
    LRESULT* pResult;
    NMHDR* pNMHDR;
};

// Command routing codes.
#define afx_msg

#define CN_COMMAND 0
#define CN_UPDATE_COMMAND_UI ((UINT)(-1))
#define CN_EVENT ((UINT)(-2))
#define CN_OLEEVENT ((UINT)(-3))
#define CN_OLECOMMAND ((UINT)(-4))

// Messages reflected from a parent back to the control that sent them.
#define WM_REFLECT_BASE 0xBC00

#define DECLARE_MESSAGE_MAP()                               \
protected:                                                  \
    static const AFX_MSGMAP* PASCAL GetThisMessageMap();    \
    virtual const AFX_MSGMAP* GetMessageMap() const;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                           \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); }   \
    const AFX_MSGMAP* PASCAL theClass::GetThisMessageMap()                              \
    {                                                                                    \
        using ThisClass = theClass;                                                      \
        using TheBaseClass = baseClass;                                                  \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

#define END_MESSAGE_MAP()                                                                  \
            {0, 0, 0, 0, nullptr, nullptr}};                                               \
        static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]}; \
        return &messageMap;                                                                \
    }

// The invoker of an entry: a captureless lambda with the handler call as its body.
#define AFX_INVOKER(body)                                                                        \
    [](CCmdTarget* _pTarget, const AFX_MSGMAP_ENTRY* _pEntry, AFX_MSG_CALL& _call) -> BOOL {     \
        (void)_pEntry;                                                                           \
        (void)_call;                                                                             \
        ThisClass* _pThis = static_cast<ThisClass*>(_pTarget);                                   \
        (void)_pThis;                                                                            \
        body                                                                                     \
    }

// A window message whose handler takes nothing and returns nothing.
#define AFX_ON_VOID(msg, fn) {msg, 0, 0, 0, nullptr, AFX_INVOKER(_pThis->fn(); return TRUE;)},
// A window message answered with the handler's result.
#define AFX_ON_RESULT(msg, expr) {msg, 0, 0, 0, nullptr, AFX_INVOKER(_call.lResult = (LRESULT)(expr); return TRUE;)},
#define AFX_ON_STMT(msg, stmt) {msg, 0, 0, 0, nullptr, AFX_INVOKER(stmt; return TRUE;)},

#define ON_MESSAGE(message, memberFxn) \
    AFX_ON_RESULT(message, _pThis->memberFxn(_call.wParam, _call.lParam))
#define ON_REGISTERED_MESSAGE(nMessageVariable, memberFxn) \
    {0xC000, 0, 0, 0, &nMessageVariable,                  \
        AFX_INVOKER(_call.lResult = _pThis->memberFxn(_call.wParam, _call.lParam); return TRUE;)},
#define ON_THREAD_MESSAGE(message, memberFxn) \
    AFX_ON_STMT(message, _pThis->memberFxn(_call.wParam, _call.lParam))
#define ON_REGISTERED_THREAD_MESSAGE(nMessageVariable, memberFxn) \
    {0xC000, 0, 0, 0, &nMessageVariable, AFX_INVOKER(_pThis->memberFxn(_call.wParam, _call.lParam); return TRUE;)},

// Commands: nCode CN_COMMAND with a void handler, or the _EX form whose FALSE lets routing go on.
#define ON_COMMAND(id, memberFxn) \
    {WM_COMMAND, CN_COMMAND, (UINT)(id), (UINT)(id), nullptr, AFX_INVOKER(_pThis->memberFxn(); return TRUE;)},
#define ON_COMMAND_EX(id, memberFxn) \
    {WM_COMMAND, CN_COMMAND, (UINT)(id), (UINT)(id), nullptr, AFX_INVOKER(return _pThis->memberFxn(_call.nID);)},
#define ON_COMMAND_RANGE(id, idLast, memberFxn) \
    {WM_COMMAND, CN_COMMAND, (UINT)(id), (UINT)(idLast), nullptr, AFX_INVOKER(_pThis->memberFxn(_call.nID); return TRUE;)},
#define ON_COMMAND_EX_RANGE(id, idLast, memberFxn) \
    {WM_COMMAND, CN_COMMAND, (UINT)(id), (UINT)(idLast), nullptr, AFX_INVOKER(return _pThis->memberFxn(_call.nID);)},
#define ON_UPDATE_COMMAND_UI(id, memberFxn)                                      \
    {WM_COMMAND, CN_UPDATE_COMMAND_UI, (UINT)(id), (UINT)(id), nullptr,         \
        AFX_INVOKER(_pThis->memberFxn(static_cast<CCmdUI*>(_call.pExtra)); return TRUE;)},
#define ON_UPDATE_COMMAND_UI_RANGE(id, idLast, memberFxn)                        \
    {WM_COMMAND, CN_UPDATE_COMMAND_UI, (UINT)(id), (UINT)(idLast), nullptr,     \
        AFX_INVOKER(_pThis->memberFxn(static_cast<CCmdUI*>(_call.pExtra)); return TRUE;)},

// Control notifications that arrive through WM_COMMAND.
#define ON_CONTROL(wNotifyCode, id, memberFxn) \
    {WM_COMMAND, (UINT)(wNotifyCode), (UINT)(id), (UINT)(id), nullptr, AFX_INVOKER(_pThis->memberFxn(); return TRUE;)},
#define ON_CONTROL_RANGE(wNotifyCode, id, idLast, memberFxn)                     \
    {WM_COMMAND, (UINT)(wNotifyCode), (UINT)(id), (UINT)(idLast), nullptr,      \
        AFX_INVOKER(_pThis->memberFxn(_call.nID); return TRUE;)},
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
#define ON_BN_SETFOCUS(id, memberFxn) ON_CONTROL(BN_SETFOCUS, id, memberFxn)
#define ON_BN_KILLFOCUS(id, memberFxn) ON_CONTROL(BN_KILLFOCUS, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_UPDATE(id, memberFxn) ON_CONTROL(EN_UPDATE, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_EN_MAXTEXT(id, memberFxn) ON_CONTROL(EN_MAXTEXT, id, memberFxn)
#define ON_EN_HSCROLL(id, memberFxn) ON_CONTROL(EN_HSCROLL, id, memberFxn)
#define ON_EN_VSCROLL(id, memberFxn) ON_CONTROL(EN_VSCROLL, id, memberFxn)
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(LBN_DBLCLK, id, memberFxn)
#define ON_LBN_SELCANCEL(id, memberFxn) ON_CONTROL(LBN_SELCANCEL, id, memberFxn)
#define ON_LBN_SETFOCUS(id, memberFxn) ON_CONTROL(LBN_SETFOCUS, id, memberFxn)
#define ON_LBN_KILLFOCUS(id, memberFxn) ON_CONTROL(LBN_KILLFOCUS, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_DBLCLK(id, memberFxn) ON_CONTROL(CBN_DBLCLK, id, memberFxn)
#define ON_CBN_SETFOCUS(id, memberFxn) ON_CONTROL(CBN_SETFOCUS, id, memberFxn)
#define ON_CBN_KILLFOCUS(id, memberFxn) ON_CONTROL(CBN_KILLFOCUS, id, memberFxn)
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
#define ON_CBN_EDITUPDATE(id, memberFxn) ON_CONTROL(CBN_EDITUPDATE, id, memberFxn)
#define ON_CBN_DROPDOWN(id, memberFxn) ON_CONTROL(CBN_DROPDOWN, id, memberFxn)
#define ON_CBN_CLOSEUP(id, memberFxn) ON_CONTROL(CBN_CLOSEUP, id, memberFxn)
#define ON_CBN_SELENDOK(id, memberFxn) ON_CONTROL(CBN_SELENDOK, id, memberFxn)
#define ON_CBN_SELENDCANCEL(id, memberFxn) ON_CONTROL(CBN_SELENDCANCEL, id, memberFxn)
#define ON_STN_CLICKED(id, memberFxn) ON_CONTROL(STN_CLICKED, id, memberFxn)
#define ON_STN_DBLCLK(id, memberFxn) ON_CONTROL(STN_DBLCLK, id, memberFxn)

// Notifications that arrive through WM_NOTIFY; their codes are kept as 16-bit values, as routing passes
// them in the low word of MAKELONG(code, WM_NOTIFY).
#define ON_NOTIFY(wNotifyCode, id, memberFxn)                                                  \
    {WM_NOTIFY, (UINT)(WORD)(wNotifyCode), (UINT)(id), (UINT)(id), nullptr,                         \
        AFX_INVOKER(auto _pNotify = static_cast<AFX_NOTIFY*>(_call.pExtra);                    \
            _pThis->memberFxn(_pNotify->pNMHDR, _pNotify->pResult); return TRUE;)},
#define ON_NOTIFY_RANGE(wNotifyCode, id, idLast, memberFxn)                                    \
    {WM_NOTIFY, (UINT)(WORD)(wNotifyCode), (UINT)(id), (UINT)(idLast), nullptr,                     \
        AFX_INVOKER(auto _pNotify = static_cast<AFX_NOTIFY*>(_call.pExtra);                    \
            _pThis->memberFxn(_call.nID, _pNotify->pNMHDR, _pNotify->pResult); return TRUE;)},
#define ON_NOTIFY_EX(wNotifyCode, id, memberFxn)                                               \
    {WM_NOTIFY, (UINT)(WORD)(wNotifyCode), (UINT)(id), (UINT)(id), nullptr,                         \
        AFX_INVOKER(auto _pNotify = static_cast<AFX_NOTIFY*>(_call.pExtra);                    \
            return _pThis->memberFxn(_call.nID, _pNotify->pNMHDR, _pNotify->pResult);)},
#define ON_NOTIFY_EX_RANGE(wNotifyCode, id, idLast, memberFxn)                                 \
    {WM_NOTIFY, (UINT)(WORD)(wNotifyCode), (UINT)(id), (UINT)(idLast), nullptr,                     \
        AFX_INVOKER(auto _pNotify = static_cast<AFX_NOTIFY*>(_call.pExtra);                    \
            return _pThis->memberFxn(_call.nID, _pNotify->pNMHDR, _pNotify->pResult);)},

// Reflected notifications, handled by the control that sent them. The _EX forms answer whether the
// parent should not see the notification too (FALSE lets the parent's handler run as well).
#define ON_CONTROL_REFLECT(wNotifyCode, memberFxn) \
    {WM_COMMAND + WM_REFLECT_BASE, (UINT)(wNotifyCode), 0, 0, nullptr, AFX_INVOKER(_pThis->memberFxn(); return TRUE;)},
#define ON_CONTROL_REFLECT_EX(wNotifyCode, memberFxn) \
    {WM_COMMAND + WM_REFLECT_BASE, (UINT)(wNotifyCode), 0, 0, nullptr, AFX_INVOKER(return _pThis->memberFxn();)},
#define ON_NOTIFY_REFLECT(wNotifyCode, memberFxn)                                              \
    {WM_NOTIFY + WM_REFLECT_BASE, (UINT)(WORD)(wNotifyCode), 0, 0, nullptr,                         \
        AFX_INVOKER(auto _pNotify = static_cast<AFX_NOTIFY*>(_call.pExtra);                    \
            _pThis->memberFxn(_pNotify->pNMHDR, _pNotify->pResult); return TRUE;)},
#define ON_NOTIFY_REFLECT_EX(wNotifyCode, memberFxn)                                           \
    {WM_NOTIFY + WM_REFLECT_BASE, (UINT)(WORD)(wNotifyCode), 0, 0, nullptr,                         \
        AFX_INVOKER(auto _pNotify = static_cast<AFX_NOTIFY*>(_call.pExtra);                    \
            return _pThis->memberFxn(_pNotify->pNMHDR, _pNotify->pResult);)},

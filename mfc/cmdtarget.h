// Command targets: objects that answer commands and messages through their message maps.
#pragma once

#include "mfc/msgmap.h"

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

protected:
    static const AFX_MSGMAP* PASCAL GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;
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

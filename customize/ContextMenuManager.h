// Shows menus as the library's popup menus, tracks them synchronously for controls that want the chosen command
// back, and keeps the user's customized copies of named context menus.
#pragma once
#include "mfc/mfc.h"

class CKVXPPopupMenu;

class CKVXPContextMenuManager : public CObject
{
public:
    // The process has one manager: the constructor makes it the one GetContextMenuManager answers.
    CKVXPContextMenuManager();
    ~CKVXPContextMenuManager() override;
    CKVXPContextMenuManager(const CKVXPContextMenuManager&) = delete;
    CKVXPContextMenuManager& operator=(const CKVXPContextMenuManager&) = delete;

    // The popup showing hMenu at (x, y), or NULL. Without bOwnMessage the commands go to the owner's top-level
    // window, which is why a dialog or property page owner needs bOwnMessage.
    virtual CKVXPPopupMenu* ShowPopupMenu(HMENU hMenu, int x, int y, CWnd* pOwner, BOOL bOwnMessage = FALSE,
                                          BOOL bKeepMenuOnNT4 = TRUE, BOOL bRightAlign = FALSE);
    // The first submenu of a registered menu; x and y both -1 open it just inside the owner's client area.
    virtual BOOL ShowPopupMenu(UINT nMenuResId, int x, int y, CWnd* pOwner, BOOL bOwnMessage = FALSE,
                               BOOL bRightAlign = FALSE);
    // Runs a message loop until the popup closes; the chosen command, 0 when none.
    virtual UINT TrackPopupMenu(HMENU hMenu, int x, int y, CWnd* pOwner, BOOL bRightAlign = FALSE);
    // A non-empty profile is the registry path itself; an empty one names the application's own section.
    virtual BOOL LoadState(LPCTSTR lpszProfile = nullptr);
    virtual BOOL SaveState(LPCTSTR lpszProfile = nullptr);
    virtual BOOL ResetState();

    // Loads the menu resource and enters it under its name and id; FALSE when the id or the name is taken or
    // the resource cannot be loaded.
    BOOL AddMenu(LPCTSTR lpszName, UINT nMenuResId);
    // Ends the running tracking without a command.
    void CancelTracking();
    void GetMenuNames(CStringList& names) const;
    // pnMenuResId receives the id the same menu is registered under, 0 when none.
    HMENU GetMenuByName(LPCTSTR lpszName, UINT* pnMenuResId = nullptr) const;
    // The user's customized items of a menu, or NULL when it has none.
    const CObList* GetCustomizedItems(UINT nMenuResId) const;
    BOOL IsTracking() const { return m_bTracking; }

    static constexpr LPCTSTR kRegistrySection = _T("KVXContextMenuManager");

    // Callers set these around one tracking and clear them afterwards.
    BOOL m_bKeepOtherPopups = FALSE;
    BOOL m_bWatchOwner = FALSE;
    // Added to the vertical position of every popup.
    int m_nVerticalOffset = 0;
    BOOL m_bCloseOnRightClick = FALSE;
    BOOL m_bCloseOnEscape = FALSE;
    // Popups are created from this class when it is a popup-menu class.
    CRuntimeClass* m_pPopupClass = nullptr;

protected:
    CKVXPPopupMenu* CreatePopupObject() const;
    // Destroys the popup and hands a message that closed it to its own window.
    static void EndTrackingWithoutCommand(HWND hwndPopup, const MSG* pClosingMsg);
    // Registers the tracked popup with a themed dialog (NULL: unregisters); other windows are left alone.
    static void SetDialogTrackedPopup(HWND hwndDialog, CKVXPPopupMenu* pPopup);
    void RemoveCustomizedItems(UINT nMenuResId);
    void RemoveAllCustomizedItems();

    CMap<UINT, UINT, HMENU, HMENU> m_mapMenusById;
    CMap<CString, LPCTSTR, HMENU, HMENU> m_mapMenusByName;
    CMap<UINT, UINT, CObList*, CObList*> m_mapCustomizedItems;
    BOOL m_bSynchronous = FALSE;
    BOOL m_bTracking = FALSE;
    BOOL m_bCancel = FALSE;
};

CKVXPContextMenuManager* AFXAPI GetContextMenuManager();

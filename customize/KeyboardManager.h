// The user's keyboard shortcuts: the accelerator tables of the main frame and of the multiple-document
// templates, replaced when the user customizes them, saved in the registry and restored from the resources.
#pragma once

#include "mfc/mfc.h"

class CKVXPKeyboardManager : public CObject
{
public:
    // The process has one manager: the constructor makes it the one GetKeyboardManager answers and the
    // destructor clears it again.
    CKVXPKeyboardManager();
    ~CKVXPKeyboardManager() override;
    CKVXPKeyboardManager(const CKVXPKeyboardManager&) = delete;
    CKVXPKeyboardManager& operator=(const CKVXPKeyboardManager&) = delete;

    virtual void ResetAll();

    // Replaces the template's table, or with no template the default table of pDefaultFrame (the main
    // frame when NULL), by the given entries. No entries leave the owner without accelerators.
    BOOL UpdateAcceleratorTable(CMultiDocTemplate* pTemplate, const ACCEL* pEntries, int nEntries,
                                CFrameWnd* pDefaultFrame = nullptr);

    // The profile is a registry path ending with a backslash; an empty one gives the application's own
    // section. Both always succeed: a table that cannot be read or written stays as it is.
    BOOL LoadState(LPCWSTR lpszProfile = nullptr, CFrameWnd* pDefaultFrame = nullptr);
    BOOL SaveState(LPCWSTR lpszProfile = nullptr, CFrameWnd* pDefaultFrame = nullptr);

    // The text of the first shortcut of a command in the frame's default table.
    static BOOL AFXAPI GetShortcutText(UINT nCmdID, CString& strText, CFrameWnd* pFrame, BOOL bDefaultFrame,
                                       ACCEL* pFound = nullptr);
    // The command of a key with exactly these modifiers, 0 when the frame's default table has none.
    static UINT AFXAPI FindCommandForKey(WORD key, BYTE fVirt, CFrameWnd* pFrame, BOOL bDefaultFrame);
    static void AFXAPI CleanUp();

    static BOOL AFXAPI IsPrintableKey(UINT nVirtKey, BOOL bExcludeEnterEscape = FALSE);
    // The character(s) the key types in the current keyboard state and layout.
    static BOOL AFXAPI GetKeyCharacter(UINT nVirtKey, CString& strChar, BOOL bExcludeEnterEscape = FALSE);
    // nMode 0 asks the layout only for keypad digits, 2 when the toolbars translate by layout, any other
    // value always.
    static UINT AFXAPI TranslateCharToUpper(UINT nChar, int nMode = 0);

    // Read by the keyboard page: may a key that has a command be given to another, and may a printable
    // key without Ctrl or Alt become a shortcut.
    static BOOL AFXAPI IsReassignAllowed() { return s_bAllowReassign; }
    static void AFXAPI SetReassignAllowed(BOOL bAllow) { s_bAllowReassign = bAllow; }
    static BOOL AFXAPI ArePrintableKeysAllowed() { return s_bAllowPrintableKeys; }
    static void AFXAPI SetPrintableKeysAllowed(BOOL bAllow) { s_bAllowPrintableKeys = bAllow; }

protected:
    // Gives the owner the table and destroys the one it replaces; hAccel NULL means no accelerators.
    BOOL InstallTable(CMultiDocTemplate* pTemplate, HACCEL hAccel, CFrameWnd* pDefaultFrame);
    void InstallInTemplate(CMultiDocTemplate* pTemplate, HACCEL hAccel);
    void InstallInAllFrames(HACCEL hAccel);
    BOOL SaveTable(const CString& strProfilePath, UINT nTableID, HACCEL hAccel);
    // TRUE when a saved table was found: hAccel is then the new table, or NULL for a saved empty one.
    BOOL LoadTable(const CString& strProfilePath, UINT nTableID, HACCEL& hAccel);
    // The owner's number in the registry: 0 for the default frame, else the template's resource id.
    static UINT TableID(const CMultiDocTemplate* pTemplate);
    BOOL HasTable(CMultiDocTemplate* pTemplate, CFrameWnd* pFrame) const;
    void SetEmptied(UINT nTableID, BOOL bEmptied);

    // Owners whose last shortcut the user removed: they have no table, yet keep, save and reset their
    // (empty) set of shortcuts like any other.
    CMap<UINT, UINT, BOOL, BOOL> m_mapEmptiedTables;

    static BOOL s_bAllowReassign;
    static BOOL s_bAllowPrintableKeys;
};

// The process's keyboard manager, NULL when none exists.
CKVXPKeyboardManager* AFXAPI GetKeyboardManager();

// Command ids for sub-menus that can be torn off into floating toolbars, and the code that carries such an id
// inside a menu item's text while the menu exists only as an HMENU.
#pragma once
#include "mfc/mfc.h"

class CKVXPTearOffManager
{
public:
    // The ids from uiFirstID to uiLastID (inclusive) are reserved by the application for tear-off bars.
    CKVXPTearOffManager(UINT uiFirstID = 0, UINT uiLastID = 0);
    virtual ~CKVXPTearOffManager();
    CKVXPTearOffManager(const CKVXPTearOffManager&) = delete;
    CKVXPTearOffManager& operator=(const CKVXPTearOffManager&) = delete;

    // Resets the range; every id becomes free.
    BOOL Initialize(UINT uiFirstID, UINT uiLastID);

    // The lowest free id of the range, now counted once; 0 when there is none.
    UINT AllocateId();
    void ChangeIdUse(UINT uiID, BOOL bAdd);
    // Gives every marked (MF_MENUBARBREAK) sub-menu of the tree an id and codes it into the item text.
    void AssignMenuIds(HMENU hMenu);
    // NULL frees every id of the range; a menu frees the ids coded anywhere in its tree.
    void ReleaseMenuIds(HMENU hMenu);
    // The id coded in front of strText, which keeps only its visible part; 0 for an uncoded text.
    UINT DecodeText(CString& strText);
    void EncodeText(UINT uiID, CString& strText);

    UINT GetFirstId() const { return m_uiFirstID; }
    UINT GetLastId() const { return m_uiLastID; }
    // How many holders the id has; 0 for a free id or one outside the range.
    int GetIdUse(UINT uiID) const;

    static BOOL AFXAPI IsCodedText(const CString& strText) { return !strText.IsEmpty() && strText[0] == 1; }

protected:
    BOOL IsInRange(UINT uiID) const;

public:
    UINT m_uiFirstID;
    UINT m_uiLastID;
    CArray<int, int> m_arIdUse;
};

// The process-wide manager; NULL while tear-off menus are off.
CKVXPTearOffManager* AFXAPI GetTearOffManager();
// Publishes the manager (or NULL); the one who creates it deletes it.
void AFXAPI SetTearOffManager(CKVXPTearOffManager* pManager);

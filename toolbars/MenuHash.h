// The per-menu state store: the items of the bar that last showed a menu, kept in one delete-on-close temporary
// file per menu handle.
#pragma once
#include "mfc/mfc.h"

class CKVXPToolBar;

class CKVXPMenuHash
{
public:
    CKVXPMenuHash();
    ~CKVXPMenuHash();
    CKVXPMenuHash(const CKVXPMenuHash&) = delete;
    CKVXPMenuHash& operator=(const CKVXPMenuHash&) = delete;

    // A bar without items stores nothing and keeps the menu's previous file.
    BOOL SaveButtons(HMENU hMenu, CKVXPToolBar* pBar);
    BOOL LoadButtons(HMENU hMenu, CKVXPToolBar* pBar);
    BOOL RemoveMenu(HMENU hMenu);
    void CleanUp();
    // TRUE while an archive of the store is written or read.
    BOOL IsInUse() const { return m_bIsActive; }
    // The file that holds the menu's items, or NULL.
    HANDLE GetFileHandle(HMENU hMenu) const;
    int GetCount() const { return static_cast<int>(m_StoredMenues.GetCount()); }

protected:
    CMap<HMENU, HMENU, HANDLE, HANDLE> m_StoredMenues;
    BOOL m_bIsActive;
};

// The store of the process.
extern CKVXPMenuHash g_menuHash;

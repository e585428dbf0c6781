// The process-wide facts about commands that every toolbar, menu and ribbon shares: the toolbar
// image of a command, how its menu items show an image, its badge, and the value of the control it
// is bound to.
#pragma once

#include "mfc/mfc.h"

class CKVXPCommandManager
{
public:
    CKVXPCommandManager();
    virtual ~CKVXPCommandManager();
    CKVXPCommandManager(const CKVXPCommandManager&) = delete;
    CKVXPCommandManager& operator=(const CKVXPCommandManager&) = delete;

    // A command holds at most one of the two kinds of toolbar image: the kind registered first
    // wins. Commands 0 and (UINT)-1 never get an image.
    void SetCmdImage(UINT nCmdID, int nImage, BOOL bUserImage);
    // -1 when the command has no image of that kind.
    int GetCmdImage(UINT nCmdID, BOOL bUserImage) const;
    void ClearUserCmdImage(UINT nCmdID);

    // FALSE: the command's menu items show no image. TRUE: they show one again, the user image
    // nUserImage when it is not negative.
    void EnableMenuItemImage(UINT nCmdID, BOOL bEnable = TRUE, int nUserImage = -1);
    BOOL IsMenuItemWithoutImage(UINT nCmdID) const;
    // The user image the command's menu items show; -1 when none was chosen.
    int GetMenuItemUserImage(UINT nCmdID) const;

    // The value of the first control bound to the command, as type vt; VT_EMPTY when no control
    // has it. pOut must hold a valid VARIANT, which is cleared first. The flags only pass through
    // to the controls asked.
    VARIANT* GetCommandValue(VARIANT* pOut, UINT nCmdID, VARTYPE vt, DWORD dwFlags);

    // The menu image settings under "<profile>KVXCommandManager"; with no profile, under the
    // application's toolbar settings.
    BOOL LoadState(LPCWSTR lpszProfile = nullptr);
    BOOL SaveState(LPCWSTR lpszProfile = nullptr);

    void CleanUp();

protected:
    CMap<UINT, UINT, int, int> m_mapStdImages;
    CMap<UINT, UINT, int, int> m_mapUserImages;
    CList<UINT, UINT> m_lstCommandsWithoutImages;
    CMap<UINT, UINT, int, int> m_mapMenuUserImages;

public:
    // Read by toolbar buttons, status-bar panes and the visual manager when they draw badges.
    CMap<UINT, UINT, int, int> m_mapBadgeNumbers;
    // Handed by buttons and panes to their frame, which answers the badge size.
    CMap<UINT, UINT, DWORD_PTR, DWORD_PTR> m_mapBadgeExtras;
    // The largest number a badge draws in full, when it fits.
    int m_nMaxBadgeNumber;
};

CKVXPCommandManager* GetCommandManager();
// The toolbar image of a command, from the process-wide manager.
int GetCmdImage(UINT nCmdID, BOOL bUserImage);

// Values and small helpers that several sources of the toolbar library share.
#pragma once

#include "mfc/mfc.h"

class CKVXPToolbarMenuButton;
class CKVXPXmlElement;

// The states in which the visual manager draws a button.
constexpr int kStateNormal = 0;
constexpr int kStatePressed = 1;
constexpr int kStateHighlighted = 2;

// Menu item ids with a meaning of their own: the entry of a sub-menu, and a label row.
constexpr UINT kSubMenuId = static_cast<UINT>(-1);
constexpr UINT kLabelRowId = static_cast<UINT>(-2);

// The library's "<Untitled>" string.
constexpr UINT kIdsUntitled = 16104;
// The buffer of the archives that carry buttons and bar states.
constexpr UINT kArchiveBufferSize = 4096;

// Archive versions of the buttons that host a control: the context menu id is stored from 6.41 on, the prompt
// after this major version.
constexpr int kVersionWithMenuId = 0x6040F;
constexpr int kMajorWithPrompt = 20;

// Neither no command nor the sub-menu entry.
inline BOOL IsRealCommand(UINT nID)
{
    return nID != 0 && nID != kSubMenuId;
}

// One of the ids that menus give the window menu's system commands.
BOOL IsSysCommandId(UINT nID);

inline CSize ScaleSize(CSize size, double dblScale)
{
    return CSize(static_cast<int>(size.cx * dblScale + 0.5), static_cast<int>(size.cy * dblScale + 0.5));
}

// The label without its mnemonic: single '&' removed, "&&" kept as one ampersand.
CString WithoutMnemonic(CString str);

// The element's own text: the DOM's text of an element also holds the texts of its children (nested items).
CString OwnTextOf(const CKVXPXmlElement& elem);

// The text as the localization manager translates it for a button; nKind 0 for the label, 6 for the prompt.
CString Translated(const CString& strText, int nKind, UINT nID, void* pOwner);

// A control button shown in a menu is named by its command's tooltip text, when the command has one.
void GiveCommandTooltipText(CKVXPToolbarMenuButton& menuButton, UINT nID);

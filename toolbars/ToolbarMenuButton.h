// A toolbar button that owns a list of sub-items and opens a popup menu built from them: the item type of menu
// bars and popup menus, and the drop-down or split button of ordinary toolbars.
#pragma once
#include "toolbars/ToolbarButton.h"

class CKVXPPopupMenu;

class CKVXPToolbarMenuButton : public CKVXPToolbarButton
{
    DECLARE_SERIAL(CKVXPToolbarMenuButton)
public:
    CKVXPToolbarMenuButton();
    ~CKVXPToolbarMenuButton() override;

    BOOL HasOpenPopup() const override { return m_pPopupMenu != nullptr; }

    CKVXPPopupMenu* GetPopupMenu() const { return m_pPopupMenu; }
    BOOL IsRadio() const { return m_bIsRadio; }

    // Owned: each a CKVXPToolbarButton or a derived object.
    CObList m_listCommands;
    BOOL m_bDrawDownArrow;
    // Not owned: the popup window deletes itself and clears this pointer on its way out.
    CKVXPPopupMenu* m_pPopupMenu;
    BOOL m_bDefault;
    BOOL m_bClickedOnMenu;
    BOOL m_bMenuPaneClicked;
    BOOL m_bHorzMenu;
    // The popup menu bar has scheduled the closing of the sub-menu: not drawn as open meanwhile.
    BOOL m_bClosePending;
    BOOL m_bMenuOnly;
    UINT m_uiTearOffBarID;
    BOOL m_bIsRadio;
    // NULL: the message window of the popup that holds the button.
    CWnd* m_pWndMessage;
    BOOL m_bMenuPaletteMode;
    int m_nPaletteRows;
    BOOL m_bDropDownItem;
    BOOL m_bOpenBeside;
    CRect m_rectArrow;
    CRect m_rectArrowHot;
    CRect m_rectSplit;
    BOOL m_bArrowHot;
    int m_nReservedRightWidth;
    // "..." is cut off before the label is translated and put back afterwards.
    BOOL m_bTrailingDots;
};

#include "mfc/mfc.h"

#include "toolbars/ToolbarMenuButton.h"

IMPLEMENT_SERIAL(CKVXPToolbarMenuButton, CKVXPToolbarButton, VERSIONABLE_SCHEMA | 1)

CKVXPToolbarMenuButton::CKVXPToolbarMenuButton()
    : m_listCommands(10), m_bDrawDownArrow(FALSE), m_pPopupMenu(nullptr), m_bDefault(FALSE),
      m_bClickedOnMenu(FALSE), m_bMenuPaneClicked(FALSE), m_bHorzMenu(TRUE), m_bClosePending(FALSE),
      m_bMenuOnly(FALSE), m_uiTearOffBarID(0), m_bIsRadio(FALSE), m_pWndMessage(nullptr), m_bMenuPaletteMode(FALSE),
      m_nPaletteRows(1), m_bDropDownItem(FALSE), m_bOpenBeside(FALSE), m_rectArrow(0, 0, 0, 0),
      m_rectArrowHot(0, 0, 0, 0), m_rectSplit(0, 0, 0, 0), m_bArrowHot(FALSE), m_nReservedRightWidth(0),
      m_bTrailingDots(FALSE)
{
}

CKVXPToolbarMenuButton::~CKVXPToolbarMenuButton()
{
    while (!m_listCommands.IsEmpty())
        delete m_listCommands.RemoveHead();
}

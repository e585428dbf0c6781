// The toolbar inside every popup menu window: it holds the menu's items and lays them out as rows.
#pragma once
#include "toolbars/ToolBar.h"

class CKVXPPopupMenuBar : public CKVXPToolBar
{
    DECLARE_SERIAL(CKVXPPopupMenuBar)
public:
    CKVXPPopupMenuBar();
    ~CKVXPPopupMenuBar() override;

    // The menu is painted in the window colour instead of the bar face.
    BOOL m_bPaintWindowBackground;
};

// The last row of a popup menu whose rarely used commands are hidden: a double chevron that expands the menu.
#pragma once
#include "toolbars/ToolbarMenuButton.h"

class CKVXPShowAllButton : public CKVXPToolbarMenuButton
{
    DECLARE_DYNCREATE(CKVXPShowAllButton)
public:
    CKVXPShowAllButton();
    ~CKVXPShowAllButton() override;
};

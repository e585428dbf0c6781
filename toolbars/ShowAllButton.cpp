#include "mfc/mfc.h"

#include "toolbars/ShowAllButton.h"

IMPLEMENT_DYNCREATE(CKVXPShowAllButton, CKVXPToolbarMenuButton)

CKVXPShowAllButton::CKVXPShowAllButton() = default;

CKVXPShowAllButton::~CKVXPShowAllButton() = default;

#include "toolbars/ToolBar.h"

IMPLEMENT_DYNCREATE(CKVXPToolBar, CKVXPBaseToolBar)

BOOL CKVXPToolBar::s_bCustomizeMode = FALSE;
COLORREF CKVXPToolBar::s_clrTextPressed = static_cast<COLORREF>(-1);

CKVXPToolBar::CKVXPToolBar() = default;

CKVXPToolBar::~CKVXPToolBar() = default;

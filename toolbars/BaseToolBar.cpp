#include "toolbars/BaseToolBar.h"

IMPLEMENT_DYNCREATE(CKVXPBaseToolBar, CKVXPControlBar)

CKVXPBaseToolBar::CKVXPBaseToolBar() = default;

CKVXPBaseToolBar::~CKVXPBaseToolBar() = default;

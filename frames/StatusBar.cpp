#include "frames/StatusBar.h"

IMPLEMENT_DYNAMIC(CKVXPStatusBar, CKVXPControlBar)

CKVXPStatusBar::CKVXPStatusBar()
{
}

CKVXPStatusBar::~CKVXPStatusBar()
{
}

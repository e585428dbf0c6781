#include "toolbars/PopupMenuBar.h"

IMPLEMENT_SERIAL(CKVXPPopupMenuBar, CKVXPToolBar, 1)

CKVXPPopupMenuBar::CKVXPPopupMenuBar() : m_bPaintWindowBackground(FALSE)
{
}

CKVXPPopupMenuBar::~CKVXPPopupMenuBar() = default;

#include "themes/VisualManager.h"

// Popup menus.
COLORREF CKVXPVisualManager::GetMenuShadowColor()
{
    return m_clrMenuShadow;
}

int CKVXPVisualManager::GetMenuImageMargin()
{
    return m_nMenuImageMargin;
}

BOOL CKVXPVisualManager::AlignsDropDownSubMenus()
{
    return FALSE;
}

// Popup menu bar.
int CKVXPVisualManager::GetMenuButtonPadding()
{
    return 2;
}

// Menu buttons.
#include "core/Utilities.h"

CRect* CKVXPVisualManager::GetMenuImageAreaMargins(CRect* pRect)
{
    return GetUtilities()->ScaleRectByDpiEx(pRect, 2, 1, 0, 2, AfxGetMainWnd(), FALSE);
}

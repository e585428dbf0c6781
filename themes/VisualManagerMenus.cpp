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

// Drop-down list: find highlights.
COLORREF CKVXPVisualManager::GetFindHighlightColor(BOOL bBackground)
{
    return bBackground ? RGB(0xFD, 0xFB, 0xAC) : RGB(0x1E, 0x1E, 0x1E);
}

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

// Customize (chevron) and show-all buttons.
#include "controls/StdImages.h"

int CKVXPVisualManager::GetToolbarCustomizeButtonMargin()
{
    return GetUtilities()->ScaleByDpi(2, AfxGetMainWnd());
}

int CKVXPVisualManager::GetShowAllMenuButtonHeight(CDC* /*pDC*/, CSize /*sizeDefault*/)
{
    return CKVXPStdImages::GetImageSize().cy + 2 * GetUtilities()->ScaleByDpi(3, AfxGetMainWnd());
}

void CKVXPVisualManager::DrawShowAllMenuButton(CDC* pDC, CRect rect, int /*nState*/)
{
    CKVXPStdImages::DrawCentered(pDC, 8, rect, 0);
}

// Frame menu bar.
#include "core/GlobalData.h"
#include "themes/DrawHelper.h"
#include "toolbars/ToolBar.h"

COLORREF CKVXPVisualManager::GetFrameMenuBarBackColor(CKVXPToolBar* /*pMenuBar*/)
{
    return GetGlobalData()->m_clrBarFace;
}

COLORREF CKVXPVisualManager::GetFrameMenuBarTextColor(CKVXPToolBar* /*pMenuBar*/)
{
    return GetGlobalData()->m_clrBarText;
}

COLORREF CKVXPVisualManager::FillFrameMenuBar(CDC* pDC, CKVXPToolBar* pMenuBar, CRect rect)
{
    const COLORREF clrBase = GetFrameMenuBarBackColor(pMenuBar);
    COLORREF clrFill = clrBase;
    if (CKVXPDrawHelper::IsDarkColor(clrBase))
        clrFill = CKVXPDrawHelper::LightenColor(clrBase, 0.35, FALSE);
    else
        clrFill = CKVXPDrawHelper::DarkenColor(clrBase, CKVXPDrawHelper::IsVeryLightColor(clrBase) ? 0.07 : 0.05, FALSE);
    if (pDC != nullptr)
    {
        const int nInset = GetUtilities()->ScaleByDpi(2, pMenuBar);
        rect.DeflateRect(0, nInset);
        pDC->FillSolidRect(rect, clrFill);
    }
    return GetFrameMenuBarTextColor(pMenuBar);
}

#include "mfc/mfc.h"

#include "toolbars/ShowAllButton.h"

#include <cstdlib>

#include "customize/KeyHelper.h"
#include "themes/VisualManager.h"
#include "toolbars/LibraryResourceScope.h"
#include "toolbars/PopupMenu.h"
#include "toolbars/PopupMenuBar.h"
#include "toolbars/ToolBar.h"

IMPLEMENT_DYNCREATE(CKVXPShowAllButton, CKVXPToolbarMenuButton)

namespace
{
constexpr UINT kIdsExpand = 16025;
} // namespace

CKVXPShowAllButton::CKVXPShowAllButton() = default;

CKVXPShowAllButton::~CKVXPShowAllButton() = default;

CSize CKVXPShowAllButton::ComputeButtonSize(CDC* pDC, const CSize& sizeDefault, BOOL /*bHorz*/)
{
    return CSize(kWidth, CKVXPVisualManager::GetCurrent()->GetShowAllMenuButtonHeight(pDC, sizeDefault));
}

void CKVXPShowAllButton::DrawButton(CDC* pDC, const CRect& rect, CKVXPImageStrip* /*pImages*/, BOOL /*bHorz*/,
                                    BOOL /*bCustomizeMode*/, BOOL bHighlight, BOOL /*bDrawBorder*/,
                                    BOOL /*bGrayDisabledButtons*/)
{
    FillButtonFace(pDC, rect, bHighlight, FALSE);

    const BOOL bPressed = (m_nStyle & (TBBS_CHECKED | TBBS_PRESSED)) != 0;
    CRect rectInner = rect;
    rectInner.DeflateRect(1, 1);
    CKVXPVisualManager* pManager = CKVXPVisualManager::GetCurrent();
    pManager->DrawShowAllMenuButton(pDC, rectInner, bHighlight ? 2 : (bPressed ? 1 : 0));
    if (bPressed)
        pManager->DrawButtonBorder(pDC, this, rectInner, 1);
    else if (bHighlight)
        pManager->DrawButtonBorder(pDC, this, rectInner, 2);
}

BOOL CKVXPShowAllButton::ProcessClick(CWnd* pWnd, BOOL bDelay)
{
    auto* pMenuBar = DYNAMIC_DOWNCAST(CKVXPPopupMenuBar, pWnd);
    if (pMenuBar == nullptr)
        return FALSE;

    if (!bDelay)
    {
        auto* pPopup = DYNAMIC_DOWNCAST(CKVXPPopupMenu, pMenuBar->GetParent());
        if (pPopup == nullptr)
            return FALSE;
        pPopup->ShowAllItems();
    }
    else if (CKVXPToolBar::s_bShowAllMenusAfterDelay)
    {
        pMenuBar->ScheduleSubMenu(this, 2);
    }
    return TRUE;
}

BOOL CKVXPShowAllButton::OpenPopupMenu(CWnd* pWnd)
{
    return ProcessClick(pWnd, FALSE);
}

BOOL CKVXPShowAllButton::FillToolTipInfo(CWnd* /*pWnd*/, TOOLINFO* pTI)
{
    if (pTI == nullptr)
        return FALSE;

    // Ctrl+Down expands a personalized menu.
    const ACCEL accelExpand = {FVIRTKEY | FCONTROL, VK_DOWN, 0};
    CString strKey;
    CKVXPKeyHelper(&accelExpand).Format(strKey);

    CString strFormat;
    {
        CKVXPLibraryResourceScope scope;
        if (!strFormat.LoadString(kIdsExpand))
            strFormat = L"Expand (%s)";
    }
    CString strText;
    strText.Format(strFormat, static_cast<LPCWSTR>(strKey));

    auto* pszText = static_cast<LPWSTR>(calloc(static_cast<size_t>(strText.GetLength()) + 1, sizeof(WCHAR)));
    if (pszText == nullptr)
        return FALSE;
    wcscpy_s(pszText, static_cast<size_t>(strText.GetLength()) + 1, strText);
    pTI->lpszText = pszText;
    pTI->uId = 0;
    return TRUE;
}

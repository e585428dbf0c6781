#include "mfc/mfc.h"

#include "toolbars/ToolbarMenuButtonsButton.h"

#include "core/Accessibility.h"
#include "core/Utilities.h"
#include "themes/VisualManager.h"
#include "toolbars/LibraryResourceScope.h"
#include "toolbars/MenuBar.h"
#include "toolbars/ToolbarSystemMenuButton.h"

IMPLEMENT_DYNCREATE(CKVXPToolbarMenuButtonsButton, CKVXPToolbarButton)

void CKVXPToolbarMenuButtonsButton::CopyButtonFrom(const CKVXPToolbarButton& src)
{
    CKVXPToolbarButton::CopyButtonFrom(src);
    const auto* pSrc = DYNAMIC_DOWNCAST(CKVXPToolbarMenuButtonsButton, const_cast<CKVXPToolbarButton*>(&src));
    if (pSrc != nullptr)
        m_uiSystemCommand = pSrc->m_uiSystemCommand;
}

CSize CKVXPToolbarMenuButtonsButton::ComputeButtonSize(CDC* /*pDC*/, const CSize& /*sizeDefault*/, BOOL /*bHorz*/)
{
    CKVXPUtilities* pUtil = GetUtilities();
    return CSize(pUtil->GetSystemMetricsForWnd(m_pWndParent, SM_CXMENUSIZE),
                 pUtil->GetSystemMetricsForWnd(m_pWndParent, SM_CYMENUSIZE));
}

void CKVXPToolbarMenuButtonsButton::DrawButton(CDC* pDC, const CRect& rect, CKVXPImageStrip* /*pImages*/,
                                               BOOL /*bHorz*/, BOOL /*bCustomizeMode*/, BOOL /*bHighlight*/,
                                               BOOL /*bDrawBorder*/, BOOL /*bGrayDisabledButtons*/)
{
    CKVXPVisualManager::GetCurrent()->DrawMenuBarMdiButton(pDC, rect, m_uiSystemCommand, m_nStyle, this);
}

BOOL CKVXPToolbarMenuButtonsButton::FillAccessibilityInfo(CWnd* pWnd, CKVXPAccessibilityData& data)
{
    if (!CKVXPToolbarButton::FillAccessibilityInfo(pWnd, data))
        return FALSE;

    UINT nStringID = 0;
    LPCWSTR lpszDefault = nullptr;
    switch (m_uiSystemCommand)
    {
    case SC_MINIMIZE:
        nStringID = 17487;
        lpszDefault = L"Minimize";
        break;
    case SC_MAXIMIZE:
        nStringID = 17489;
        lpszDefault = L"Maximize";
        break;
    case SC_CLOSE:
        nStringID = 16105;
        lpszDefault = L"Close";
        break;
    case SC_RESTORE:
        nStringID = 17488;
        lpszDefault = L"Restore";
        break;
    default:
        return TRUE;
    }

    CKVXPLibraryResourceScope scope;
    CString strName;
    // A program without the library's strings still names the button.
    if (!strName.LoadString(nStringID) || strName.IsEmpty())
        strName = lpszDefault;
    data.m_strItemName = strName;
    return TRUE;
}

BOOL CKVXPToolbarMenuButtonsButton::SendToActiveChild(CWnd* pBar) const
{
    CMDIFrameWnd* pFrame = KVXPGetMdiFrameOfBar(pBar);
    HWND hChild = pFrame != nullptr ? AfxGetSafeHwnd(pFrame->MDIGetActive()) : nullptr;
    if (hChild == nullptr)
    {
        ::MessageBeep(static_cast<UINT>(-1));
        return TRUE;
    }
    ::SendMessageW(hChild, WM_SYSCOMMAND, m_uiSystemCommand, 0);
    return TRUE;
}

// ---------------------------------------------------------------------------------------------------------------
// The menu bar's side: adding and removing the buttons of a maximized MDI child.


namespace
{
BOOL IsCloseDisabled(HMENU hSysMenu)
{
    MENUITEMINFOW info = {};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_STATE;
    if (hSysMenu == nullptr || !::GetMenuItemInfoW(hSysMenu, SC_CLOSE, FALSE, &info))
        return TRUE;
    return (info.fState & (MFS_GRAYED | MFS_DISABLED)) != 0;
}

// The window buttons for the child's current styles, appended in the order minimize, restore, close.
int AppendWindowButtons(CKVXPMenuBar* pBar, HWND hChild, HMENU hSysMenu)
{
    const DWORD dwStyle = static_cast<DWORD>(::GetWindowLongPtrW(hChild, GWL_STYLE));
    int nCount = 0;
    // The customize button stays last.
    auto append = [&](UINT uiCmd, BOOL bDisabled) {
        CKVXPToolbarMenuButtonsButton button(uiCmd);
        if (bDisabled)
            button.m_nStyle |= TBBS_DISABLED;
        int iAt = -1;
        if (CKVXPToolbarButton* pCustomize = pBar->GetCustomizeButton(); pCustomize != nullptr)
            iAt = pBar->IndexOfButton(pCustomize);
        if (pBar->InsertButtonCopy(button, iAt) >= 0)
            nCount++;
    };
    if ((dwStyle & WS_MINIMIZEBOX) != 0)
        append(SC_MINIMIZE, FALSE);
    if ((dwStyle & WS_MAXIMIZEBOX) != 0)
        append(SC_RESTORE, FALSE);
    append(SC_CLOSE, IsCloseDisabled(hSysMenu));
    return nCount;
}

HICON GetChildSmallIcon(HWND hChild)
{
    auto hIcon = reinterpret_cast<HICON>(::SendMessageW(hChild, WM_GETICON, ICON_SMALL, 0));
    if (hIcon == nullptr)
        hIcon = reinterpret_cast<HICON>(::GetClassLongPtrW(hChild, GCLP_HICONSM));
    return hIcon;
}
} // namespace

void CKVXPMenuBar::SetMaximizeMode(BOOL bMax, CWnd* pWnd, BOOL bRecalcLayout)
{
    if ((bMax != FALSE) == (m_bMaximizeMode != FALSE) || IsInCaption())
        return;

    if (!bMax)
    {
        m_nSavedSystemButtonsCount = m_nSystemButtonsCount;
        if (m_hSysMenu != nullptr && GetSystemMenuButton() != nullptr)
            RemoveButtonAt(0);
        for (int i = 0; i < m_nSystemButtonsCount; i++)
        {
            int iLast = GetButtonCount() - 1;
            if (m_pCustomizeButton != nullptr && GetButtonAt(iLast) == m_pCustomizeButton)
                --iLast;
            if (DYNAMIC_DOWNCAST(CKVXPToolbarMenuButtonsButton, GetButtonAt(iLast)) == nullptr)
                break;
            RemoveButtonAt(iLast);
        }
        m_nSystemButtonsCount = 0;
    }
    else if (HWND hChild = AfxGetSafeHwnd(pWnd); hChild != nullptr)
    {
        m_hSysMenu = nullptr;
        HMENU hSysMenu = ::GetSystemMenu(hChild, FALSE);
        const BOOL bSysMenuStyle = (::GetWindowLongPtrW(hChild, GWL_STYLE) & WS_SYSMENU) != 0;
        if (hSysMenu != nullptr && ::IsMenu(hSysMenu) && bSysMenuStyle)
            m_hSysMenu = hSysMenu;

        m_nSystemButtonsCount = 0;
        if (m_hSysMenu != nullptr)
        {
            m_hSysIcon = GetChildSmallIcon(hChild);
            CKVXPToolbarSystemMenuButton button(m_hSysMenu, m_hSysIcon);
            InsertButtonCopy(button, 0);
            m_nSystemButtonsCount = AppendWindowButtons(this, hChild, m_hSysMenu);
        }
    }
    else
    {
        bMax = FALSE;
    }

    m_bMaximizeMode = bMax;
    if (bRecalcLayout)
    {
        UpdateLayout();
        if (!GetExclusiveRow())
            RecalcDockSiteLayout();
    }
}

void CKVXPMenuBar::RestoreMaximizeMode(BOOL bRecalcLayout)
{
    if (m_bMaximizeMode)
        return;

    if (m_hSysMenu != nullptr)
    {
        CMDIFrameWnd* pFrame = DYNAMIC_DOWNCAST(CMDIFrameWnd, m_pParentWnd);
        HWND hChild = pFrame != nullptr ? AfxGetSafeHwnd(pFrame->MDIGetActive()) : nullptr;
        if (hChild != nullptr)
        {
            CKVXPToolbarSystemMenuButton button(m_hSysMenu, m_hSysIcon);
            InsertButtonCopy(button, 0);
            AppendWindowButtons(this, hChild, m_hSysMenu);
        }
    }

    m_bMaximizeMode = TRUE;
    m_nSystemButtonsCount = m_nSavedSystemButtonsCount;
    if (bRecalcLayout)
    {
        if (CFrameWnd* pParentFrame = GetParentFrame(); pParentFrame != nullptr)
            pParentFrame->RecalcLayout();
        if (m_hWnd != nullptr)
            RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_FRAME);
    }
}

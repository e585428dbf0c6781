#include "mfc/mfc.h"

#include "toolbars/ToolbarSystemMenuButton.h"

#include "core/Accessibility.h"
#include "core/Utilities.h"
#include "docking/MiniFrameWnd.h"
#include "toolbars/LibraryResourceScope.h"
#include "toolbars/PopupMenu.h"
#include "toolbars/ToolBar.h"

#include <algorithm>

IMPLEMENT_SERIAL(CKVXPToolbarSystemMenuButton, CKVXPToolbarMenuButton, VERSIONABLE_SCHEMA | 1)

CMDIFrameWnd* AFXAPI KVXPGetMdiFrameOfBar(CWnd* pBar)
{
    HWND hWnd = AfxGetSafeHwnd(pBar);
    if (hWnd == nullptr)
        return nullptr;
    HWND hRoot = ::GetAncestor(hWnd, GA_ROOT);
    // A floating bar lives in a mini frame owned by the frame it serves.
    if (DYNAMIC_DOWNCAST(CKVXPMiniFrameWnd, CWnd::FromHandlePermanent(hRoot)) != nullptr)
        hRoot = ::GetWindow(hRoot, GW_OWNER);
    return DYNAMIC_DOWNCAST(CMDIFrameWnd, CWnd::FromHandlePermanent(hRoot));
}

CKVXPToolbarSystemMenuButton::CKVXPToolbarSystemMenuButton() : m_hIcon(nullptr), m_hSysMenu(nullptr)
{
}

CKVXPToolbarSystemMenuButton::CKVXPToolbarSystemMenuButton(HMENU hSystemMenu, HICON hIcon)
    : CKVXPToolbarMenuButton(0, hSystemMenu, -1), m_hIcon(hIcon), m_hSysMenu(hSystemMenu)
{
    if (m_hIcon == nullptr)
        m_hIcon = ::LoadIconW(nullptr, IDI_APPLICATION);
}

void CKVXPToolbarSystemMenuButton::CopyButtonFrom(const CKVXPToolbarButton& src)
{
    CKVXPToolbarMenuButton::CopyButtonFrom(src);
    const auto* pSrc = DYNAMIC_DOWNCAST(CKVXPToolbarSystemMenuButton, const_cast<CKVXPToolbarButton*>(&src));
    if (pSrc == nullptr)
        return;
    m_hIcon = pSrc->m_hIcon;
    m_hSysMenu = pSrc->m_hSysMenu;
}

void CKVXPToolbarSystemMenuButton::CreateItemsFromMenu(HMENU hMenu)
{
    // The items are read from the live system menu each time the popup opens.
    m_hSysMenu = hMenu;
}

CSize CKVXPToolbarSystemMenuButton::ComputeButtonSize(CDC* /*pDC*/, const CSize& sizeDefault, BOOL /*bHorz*/)
{
    return CSize(GetUtilities()->GetSystemMetricsForWnd(m_pWndParent, SM_CXMENUSIZE), sizeDefault.cy);
}

void CKVXPToolbarSystemMenuButton::DrawButton(CDC* pDC, const CRect& rect, CKVXPImageStrip* /*pImages*/,
                                              BOOL /*bHorz*/, BOOL /*bCustomizeMode*/, BOOL /*bHighlight*/,
                                              BOOL /*bDrawBorder*/, BOOL /*bGrayDisabledButtons*/)
{
    if (pDC == nullptr)
        return;
    if (m_hIcon == nullptr)
    {
        pDC->FillSolidRect(rect, RGB(255, 0, 0));
        return;
    }

    CKVXPUtilities* pUtil = GetUtilities();
    const int cx = std::min(pUtil->GetSystemMetricsForWnd(m_pWndParent, SM_CXSMICON),
                            pUtil->GetSystemMetricsForWnd(m_pWndParent, SM_CXMENUSIZE));
    const int cy = std::min(pUtil->GetSystemMetricsForWnd(m_pWndParent, SM_CYSMICON),
                            pUtil->GetSystemMetricsForWnd(m_pWndParent, SM_CYMENUSIZE));
    ::DrawIconEx(pDC->GetSafeHdc(), rect.left, rect.top + (rect.Height() - cy) / 2, m_hIcon, cx, cy, 0, nullptr,
                 pUtil->GetDrawIconFlags(m_pWndParent));
}

void CKVXPToolbarSystemMenuButton::HandleDoubleClick(CWnd* /*pWnd*/)
{
    if (CKVXPToolBar::IsCustomizeMode())
        return;
    CancelPopupState();

    CMDIFrameWnd* pFrame = KVXPGetMdiFrameOfBar(m_pWndParent);
    if (pFrame == nullptr)
        return;
    HWND hChild = AfxGetSafeHwnd(pFrame->MDIGetActive());
    if (hChild == nullptr)
        return;

    HMENU hSysMenu = ::GetSystemMenu(hChild, FALSE);
    if (hSysMenu == nullptr)
        return;
    const UINT uiState = ::GetMenuState(hSysMenu, SC_CLOSE, MF_BYCOMMAND);
    if (uiState == static_cast<UINT>(-1) || (uiState & (MF_GRAYED | MF_DISABLED)) != 0)
        return;
    ::SendMessageW(hChild, WM_SYSCOMMAND, SC_CLOSE, 0);
}

void CKVXPToolbarSystemMenuButton::CancelPopupState()
{
    if (m_pPopupMenu != nullptr && ::IsWindow(m_pPopupMenu->GetSafeHwnd()))
    {
        // A popup that is running its command closes by itself.
        if (!m_pPopupMenu->IsRunningCommand())
        {
            CKVXPPopupMenu* pPopup = m_pPopupMenu;
            pPopup->UpdateParentButtonItems();
            pPopup->SetCloseParentOnDestroy(FALSE);
            pPopup->CloseMenu(FALSE);
        }
    }
    m_pPopupMenu = nullptr;
    m_bClosePending = FALSE;
}

HMENU CKVXPToolbarSystemMenuButton::BuildPopupMenuHandle()
{
    HMENU hMenu = CKVXPToolbarMenuButton::BuildPopupMenuHandle();
    if (hMenu == nullptr || m_hSysMenu == nullptr || !::IsMenu(m_hSysMenu))
        return hMenu;

    // The items were read when the child was maximized; its system menu may have changed states since.
    const int nCount = ::GetMenuItemCount(m_hSysMenu);
    for (int i = 0; i < nCount; i++)
    {
        const UINT uiID = ::GetMenuItemID(m_hSysMenu, i);
        if (uiID == 0 || uiID == static_cast<UINT>(-1))
            continue;
        const UINT uiState = ::GetMenuState(m_hSysMenu, static_cast<UINT>(i), MF_BYPOSITION);
        ::CheckMenuItem(hMenu, uiID, MF_BYCOMMAND | ((uiState & MF_CHECKED) != 0 ? MF_CHECKED : MF_UNCHECKED));
        ::EnableMenuItem(hMenu, uiID, MF_BYCOMMAND | (uiState & (MF_DISABLED | MF_GRAYED)));
    }
    return hMenu;
}

void CKVXPToolbarSystemMenuButton::PreparePopupTarget()
{
    if (m_pPopupMenu == nullptr || !::IsWindow(m_pPopupMenu->GetSafeHwnd()))
        return;
    CMDIFrameWnd* pFrame = KVXPGetMdiFrameOfBar(m_pWndParent);
    if (pFrame == nullptr)
        return;
    // The system commands must reach the child, not the frame.
    if (CMDIChildWnd* pChild = pFrame->MDIGetActive(); pChild != nullptr)
        m_pPopupMenu->SetMessageWnd(pChild);
}

BOOL CKVXPToolbarSystemMenuButton::FillAccessibilityInfo(CWnd* pWnd, CKVXPAccessibilityData& data)
{
    if (!CKVXPToolbarMenuButton::FillAccessibilityInfo(pWnd, data))
        return FALSE;
    CKVXPLibraryResourceScope scope;
    CString strName;
    if (!strName.LoadString(17502) || strName.IsEmpty())
        strName = L"Document Window";
    data.m_strItemName = strName;
    return TRUE;
}

#include "toolbars/TabbedToolbar.h"

#include <algorithm>

#include "core/GlobalData.h"
#include "docking/DockBarRow.h"
#include "docking/MiniFrameWnd.h"
#include "docking/TabWnd.h"

IMPLEMENT_SERIAL(CKVXPTabbedToolbar, CKVXPToolBar, VERSIONABLE_SCHEMA | 2)

BEGIN_MESSAGE_MAP(CKVXPTabbedToolbar, CKVXPToolBar)
    ON_WM_CREATE()
    ON_WM_NCDESTROY()
    // Tab changes inside the bar are its own business.
    ON_REGISTERED_MESSAGE(KVXM_ONCHANGE_ACTIVE_TAB, OnChangeActiveTab)
    ON_MESSAGE(WM_DPICHANGED_AFTERPARENT, OnDpiChangedAfterParentTabbed)
END_MESSAGE_MAP()

namespace
{
// The bar docks only at the top or bottom: the side borders and side alignments are never passed on.
constexpr DWORD kSideBits = 0x0100 | 0x0400 | 0x1000 | 0x4000;
} // namespace

CKVXPTabbedToolbar::CKVXPTabbedToolbar() : m_pTabWnd(nullptr)
{
}

CKVXPTabbedToolbar::~CKVXPTabbedToolbar()
{
    delete m_pTabWnd;
    m_pTabWnd = nullptr;
}

BOOL CKVXPTabbedToolbar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID, DWORD dwCtrlStyle)
{
    AfxInitCommonControls(ICC_BAR_CLASSES);
    CString strClass;
    GetGlobalData()->RegisterWindowClass(&strClass, L"KVXPTabbedToolBar");

    DWORD dwWndStyle = dwStyle;
    if ((dwCtrlStyle & 0x1) != 0)
        dwWndStyle |= CBRS_GRIPPER;
    dwWndStyle &= ~kSideBits;
    return CreateBar(strClass, dwWndStyle, CRect(0, 0, 0, 0), pParentWnd, nID, dwCtrlStyle);
}

int CKVXPTabbedToolbar::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // The toolbar's creation also enters the bar in the list of all toolbars.
    if (CKVXPToolBar::OnCreate(lpCreateStruct) == -1)
        return -1;

    m_pTabWnd = new CKVXPTabWnd;
    const CRect rectTabs(0, 0, lpCreateStruct->cx, lpCreateStruct->cy);
    if (!m_pTabWnd->CreateTabWindow(CKVXPTabWnd::TabStyle3D, rectTabs, this, kTabWndId, CKVXPTabWnd::LocationTop,
                                    FALSE))
    {
        delete m_pTabWnd;
        m_pTabWnd = nullptr;
        return -1;
    }

    // The bars added as tabs stay the application's.
    m_pTabWnd->SetDestroyWindows(FALSE, FALSE);
    m_pTabWnd->SetHideSingleTab(FALSE);
    m_pTabWnd->SetAutoWrap(FALSE);
    m_pTabWnd->EnableTabSwap(FALSE);
    return 0;
}

void CKVXPTabbedToolbar::OnNcDestroy()
{
    CKVXPToolBar::OnNcDestroy();
    delete m_pTabWnd;
    m_pTabWnd = nullptr;
}

LRESULT CKVXPTabbedToolbar::OnChangeActiveTab(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    return 0;
}

LRESULT CKVXPTabbedToolbar::OnDpiChangedAfterParentTabbed(WPARAM wParam, LPARAM lParam)
{
    const LRESULT lResult = OnDpiChangedAfterParent(wParam, lParam);
    UpdateDockingLayout();
    return lResult;
}

BOOL CKVXPTabbedToolbar::AddTab(CKVXPControlBar* pNewBar, BOOL bVisible, BOOL bSetActive, BOOL bDetachable)
{
    if (m_pTabWnd == nullptr || m_pTabWnd->GetSafeHwnd() == nullptr || AfxGetSafeHwnd(pNewBar) == nullptr)
        return FALSE;

    pNewBar->SetParent(m_pTabWnd);
    pNewBar->SetOwner(GetTopLevelFrame());
    pNewBar->SetControlBarStyle(pNewBar->GetControlBarStyle() & ~static_cast<DWORD>(CBRS_GRIPPER));

    CString strLabel;
    pNewBar->GetWindowText(strLabel);
    m_pTabWnd->AddTab(pNewBar, strLabel, -1, bDetachable);

    const int iLast = m_pTabWnd->GetTabCount() - 1;
    if (bSetActive)
        m_pTabWnd->ActivateTab(iLast);
    m_pTabWnd->ShowTab(iLast, bVisible, TRUE, FALSE);

    UpdateDockingLayout();
    return TRUE;
}

void CKVXPTabbedToolbar::UpdateDockingLayout()
{
    if (m_pTabWnd != nullptr && m_pTabWnd->GetSafeHwnd() != nullptr)
    {
        const CSize sizeMax = m_pTabWnd->GetMaxTabWindowSize();
        CRect rectOld;
        m_pTabWnd->GetWindowRect(rectOld);

        const int nBorder = m_pTabWnd->GetTabBorderSize();
        const int cx = sizeMax.cx + 2 * nBorder;
        const int cy = sizeMax.cy + m_pTabWnd->GetTabStripHeight() + 2 * nBorder + 2;
        m_pTabWnd->SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
        m_pTabWnd->RecalcLayout();

        ResizeByDelta(cx - rectOld.Width());

        if (m_pDockBarRow != nullptr)
            m_pDockBarRow->RepositionBars(this);
        if (CKVXPMiniFrameWnd* pMiniFrame = GetParentMiniFrame(); pMiniFrame != nullptr)
            pMiniFrame->AdjustLayout();
        else if (CFrameWnd* pFrame = GetTopLevelFrame(); pFrame != nullptr)
            pFrame->RecalcLayout();
    }
    CKVXPToolBar::UpdateDockingLayout();
}

CSize CKVXPTabbedToolbar::ComputeStretchSize(BOOL bStretch, BOOL bHorz)
{
    if (m_pTabWnd == nullptr || m_pTabWnd->GetSafeHwnd() == nullptr)
        return CKVXPToolBar::ComputeStretchSize(bStretch, bHorz);

    CRect rectTabs;
    m_pTabWnd->GetWindowRect(rectTabs);

    // The borders a docked bar keeps around its content: the border lines of its style and the bar margins.
    const DWORD dwStyle = GetControlBarStyle();
    const int cx = ((dwStyle & 0x0100) != 0 ? 1 : 0) + ((dwStyle & 0x0400) != 0 ? 1 : 0) + m_cxLeftBorder +
                   m_cxRightBorder;
    const int cy = ((dwStyle & 0x0200) != 0 ? 1 : 0) + ((dwStyle & 0x0800) != 0 ? 1 : 0) + m_cyTopBorder +
                   m_cyBottomBorder;
    return CSize(rectTabs.Width() + cx, rectTabs.Height() + cy);
}

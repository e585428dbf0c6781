#include "docking/BaseTabbedBar.h"

#include "docking/BaseTabWnd.h"
#include "docking/MiniFrameWnd.h"
#include "themes/VisualManager.h"

IMPLEMENT_DYNAMIC(CKVXPBaseTabbedBar, CKVXPDockingControlBar)

BEGIN_MESSAGE_MAP(CKVXPBaseTabbedBar, CKVXPDockingControlBar)
    ON_WM_SIZE()
    ON_WM_NCDESTROY()
    ON_WM_ERASEBKGND()
    ON_WM_SETFOCUS()
    ON_REGISTERED_MESSAGE(KVXM_ONCHANGE_ACTIVE_TAB, OnChangeActiveTab)
END_MESSAGE_MAP()

CKVXPBaseTabbedBar::CKVXPBaseTabbedBar(BOOL bAutoDestroy)
    : m_bAutoDestroy(bAutoDestroy), m_pTabWnd(nullptr), m_bCaptionFromTab(TRUE)
{
    m_dwEnabledAlignment = KVXP_CBRS_ALIGN_ANY;
}

CKVXPBaseTabbedBar::~CKVXPBaseTabbedBar() = default;

int CKVXPBaseTabbedBar::GetTabCount() const
{
    return m_pTabWnd != nullptr ? m_pTabWnd->GetTabCount() : 0;
}

int CKVXPBaseTabbedBar::GetVisibleTabCount() const
{
    return m_pTabWnd != nullptr ? m_pTabWnd->GetVisibleTabCount() : 0;
}

BOOL CKVXPBaseTabbedBar::IsHideSingleTab() const
{
    return m_pTabWnd != nullptr ? m_pTabWnd->IsHideSingleTab() : FALSE;
}

// Tabs -------------------------------------------------------------------------------------------------------------

BOOL CKVXPBaseTabbedBar::AddTab(CWnd* pNewBar, BOOL bVisible, BOOL bSetActive, BOOL bDetachable)
{
    if (m_pTabWnd == nullptr || AfxGetSafeHwnd(pNewBar) == nullptr)
        return FALSE;

    if (pNewBar->IsKindOf(RUNTIME_CLASS(CKVXPBaseTabbedBar)))
    {
        // Every tab of the other tabbed pane moves over, in its order; the emptied pane goes away.
        auto* pOther = static_cast<CKVXPBaseTabbedBar*>(pNewBar);
        CKVXPBaseTabWnd* pOtherTabs = pOther->GetTabControlWnd();
        const int nCount = pOtherTabs != nullptr ? pOtherTabs->GetTabCount() : 0;
        for (int i = 0; i < nCount; i++)
        {
            CWnd* pTabBar = pOtherTabs->GetTabWindowRaw(i);
            if (pTabBar == nullptr || !pTabBar->IsKindOf(RUNTIME_CLASS(CKVXPBaseControlBar)))
                continue;
            const BOOL bTabVisible = pOtherTabs->IsTabVisible(i);
            const BOOL bTabDetachable = pOtherTabs->IsTabDetachable(i);
            static_cast<CKVXPBaseControlBar*>(pTabBar)->EnableGripper(FALSE);
            AddTab(pTabBar, bTabVisible, bTabVisible, bTabDetachable);
            if (pTabBar->IsKindOf(RUNTIME_CLASS(CKVXPDockingControlBar)))
            {
                auto* pPane = static_cast<CKVXPDockingControlBar*>(pTabBar);
                const BOOL bFloating = GetParentMiniFrame() != nullptr;
                CKVXPRecentDockInfo& info = pPane->GetRecentDockInfo();
                const CKVXPRecentDockInfo& infoOther = pOther->GetRecentDockInfo();
                if (bFloating)
                    info.m_recentFloatingInfo = infoOther.m_recentFloatingInfo;
                else
                    info.m_recentDockedInfo = infoOther.m_recentDockedInfo;
            }
        }
        if (pOtherTabs != nullptr)
            pOtherTabs->RemoveAllTabs();
        pOther->DestroyWindow();
        return FALSE;
    }

    if (pNewBar->IsKindOf(RUNTIME_CLASS(CKVXPControlBar)))
    {
        auto* pBar = static_cast<CKVXPControlBar*>(pNewBar);
        CWnd* pOldParent = pBar->GetParent();
        pBar->AfterParentChange(m_pTabWnd, 1);
        pBar->SetParent(m_pTabWnd);
        pBar->RemoveFromDockSite(pOldParent);
        if (pBar->IsKindOf(RUNTIME_CLASS(CKVXPDockingControlBar)))
            pBar->EnableGripper(FALSE);
    }

    CString strLabel;
    if (pNewBar->IsKindOf(RUNTIME_CLASS(CKVXPDockingControlBar)))
        static_cast<CKVXPDockingControlBar*>(pNewBar)->GetPaneName(strLabel, 2);
    else
        pNewBar->GetWindowText(strLabel);

    const BOOL bManage = m_pTabWnd->IsManagingVisibility();
    if (bSetActive && bVisible)
        m_pTabWnd->SetManageVisibility(FALSE);
    m_pTabWnd->AddTab(pNewBar, strLabel, -1, bDetachable);
    m_pTabWnd->SetManageVisibility(bManage);

    const int iTab = m_pTabWnd->GetTabCount() - 1;
    m_pTabWnd->SetTabIcon(iTab, reinterpret_cast<HICON>(pNewBar->SendMessage(WM_GETICON, ICON_SMALL)));
    m_pTabWnd->SetTabDetachable(iTab, bDetachable);

    if (!bVisible)
        m_pTabWnd->ShowTab(iTab, FALSE, TRUE, FALSE);
    else if (bSetActive)
        m_pTabWnd->ActivateTab(iTab);
    return TRUE;
}

BOOL CKVXPBaseTabbedBar::RemoveTabBar(CKVXPBaseControlBar* pBar)
{
    if (m_pTabWnd == nullptr)
        return FALSE;
    const int iTab = m_pTabWnd->FindTabByHwnd(AfxGetSafeHwnd(pBar));
    if (iTab < 0)
        return FALSE;
    m_pTabWnd->RemoveTab(iTab, TRUE);
    if (m_pTabWnd->GetTabCount() > 0)
        return TRUE;
    if (!DestroysWhenEmpty())
    {
        m_pTabWnd->ShowWindow(SW_HIDE);
        return TRUE;
    }
    CKVXPMiniFrameWnd* pMiniFrame = GetParentMiniFrame();
    if (pMiniFrame != nullptr)
        pMiniFrame->RemoveControlBar(this, FALSE, FALSE);
    else
        UndockBar(FALSE);
    DestroyWindow();
    return FALSE;
}

BOOL CKVXPBaseTabbedBar::ShowTabBar(CWnd* pBar, BOOL bShow, BOOL bDelay, BOOL bActivate)
{
    if (m_pTabWnd == nullptr)
        return FALSE;
    const int iTab = m_pTabWnd->FindTabByHwnd(AfxGetSafeHwnd(pBar));
    if (iTab < 0)
        return FALSE;
    const BOOL bResult = m_pTabWnd->ShowTab(iTab, bShow, !bDelay, bActivate);
    const BOOL bAnyVisible = m_pTabWnd->GetVisibleTabCount() > 0;
    if (bAnyVisible && !m_pTabWnd->IsWindowVisible())
        m_pTabWnd->ShowWindow(SW_SHOW);
    ShowBar(bAnyVisible, bDelay, bActivate);
    return bResult;
}

BOOL CKVXPBaseTabbedBar::FloatTab(CWnd* pBar, int nTabID, int nMethod, BOOL bHide)
{
    if (m_pTabWnd == nullptr || pBar == nullptr)
        return FALSE;
    if (pBar->IsKindOf(RUNTIME_CLASS(CKVXPDockingControlBar)))
    {
        CString strName;
        static_cast<CKVXPDockingControlBar*>(pBar)->GetPaneName(strName, 1);
        if (strName.IsEmpty())
        {
            CString strLabel;
            m_pTabWnd->GetTabLabel(nTabID, strLabel);
            pBar->SetWindowText(strLabel);
        }
    }
    m_pTabWnd->RemoveTab(nTabID, TRUE);
    if (nMethod == 1)
        m_pTabWnd->SendMessage(WM_LBUTTONUP, 0, 0);
    if (pBar->IsKindOf(RUNTIME_CLASS(CKVXPDockingControlBar)))
        static_cast<CKVXPDockingControlBar*>(pBar)->RestoreDockSite();
    if (!pBar->IsKindOf(RUNTIME_CLASS(CKVXPControlBar)))
        return FALSE;

    // Multi-pane mini frames come with their own issue: a double click floats the tab on its own.
    auto* pControlBar = static_cast<CKVXPControlBar*>(pBar);
    CRect rectFloat = pControlBar->GetRecentDockInfo().m_rectRecentFloatingRect;
    if (nMethod == 1 && CKVXPDockingControlBar::m_bFloatAtCurrentRect)
    {
        GetWindowRect(rectFloat);
        if (pBar->IsKindOf(RUNTIME_CLASS(CKVXPDockingControlBar)))
        {
            const int nOffset = static_cast<CKVXPDockingControlBar*>(pBar)->GetCaptionOffset();
            rectFloat.InflateRect(nOffset, nOffset);
        }
    }
    pControlBar->FloatBar(rectFloat, nMethod, !bHide);
    return TRUE;
}

BOOL CKVXPBaseTabbedBar::DetachBar(CWnd* pBar, BOOL bFlag)
{
    if (m_pTabWnd == nullptr)
        return FALSE;
    const int iTab = m_pTabWnd->FindTabByHwnd(AfxGetSafeHwnd(pBar));
    if (iTab < 0)
        return FALSE;
    m_pTabWnd->DetachTab(0, iTab, bFlag);
    return TRUE;
}

CWnd* CKVXPBaseTabbedBar::FindBarById(UINT uBarID)
{
    const int nCount = GetTabCount();
    for (int i = 0; i < nCount; i++)
    {
        CWnd* pWnd = m_pTabWnd->GetTabWindowRaw(i);
        if (AfxGetSafeHwnd(pWnd) != nullptr && static_cast<UINT>(pWnd->GetDlgCtrlID()) == uBarID)
            return pWnd;
    }
    return nullptr;
}

CWnd* CKVXPBaseTabbedBar::GetTabBar(int nTabNum, BOOL bGetWrappedBar) const
{
    if (m_pTabWnd == nullptr || nTabNum < 0 || nTabNum >= m_pTabWnd->GetTabCount())
        return nullptr;
    return bGetWrappedBar ? m_pTabWnd->GetTabWindow(nTabNum) : m_pTabWnd->GetTabWindowRaw(nTabNum);
}

CWnd* CKVXPBaseTabbedBar::GetFirstVisibleTab(int& iTabNum)
{
    iTabNum = -1;
    return m_pTabWnd != nullptr ? m_pTabWnd->GetFirstVisibleTabWindow(iTabNum) : nullptr;
}

void CKVXPBaseTabbedBar::RestoreTabsState(BOOL bReorder)
{
    if (m_pTabWnd != nullptr)
        m_pTabWnd->RestoreTabsState(bReorder);
}

void CKVXPBaseTabbedBar::SerializeTabWnd(CArchive& ar)
{
    if (m_pTabWnd != nullptr)
        m_pTabWnd->Serialize(ar);
}

void CKVXPBaseTabbedBar::SaveTabBarIds(CArchive& ar)
{
    if (!ar.IsStoring() || m_pTabWnd == nullptr || m_pTabWnd->GetTabCount() < 1)
        return;
    const int nCount = m_pTabWnd->GetTabCount();
    ar << nCount;
    for (int i = 0; i < nCount; i++)
    {
        CWnd* pWnd = m_pTabWnd->GetTabWindowRaw(i);
        const int nId = AfxGetSafeHwnd(pWnd) != nullptr ? pWnd->GetDlgCtrlID() : 0;
        ar << nId;
    }
}

void AFXAPI CKVXPBaseTabbedBar::LoadTabBarIds(CArchive& ar, CList<UINT, UINT>& lstIds)
{
    if (ar.IsStoring())
        return;
    int nCount = 0;
    ar >> nCount;
    for (int i = 0; i < nCount; i++)
    {
        int nId = 0;
        ar >> nId;
        lstIds.AddTail(static_cast<UINT>(nId));
    }
}

int CKVXPBaseTabbedBar::GetTabBars(CObList& lstBars, CRuntimeClass* pRTC)
{
    const int nCount = GetTabCount();
    for (int i = 0; i < nCount; i++)
    {
        CWnd* pWnd = m_pTabWnd->GetTabWindow(i);
        if (pWnd == nullptr || !pWnd->IsKindOf(RUNTIME_CLASS(CKVXPDockingControlBar)))
            continue;
        if (pRTC == nullptr || pWnd->GetRuntimeClass() == pRTC)
            lstBars.AddTail(pWnd);
    }
    return nCount;
}

// Overrides of the pane --------------------------------------------------------------------------------------------

HICON CKVXPBaseTabbedBar::GetBarIcon(BOOL bLarge)
{
    HICON hIcon = reinterpret_cast<HICON>(SendMessage(WM_GETICON, bLarge ? ICON_BIG : ICON_SMALL));
    if (hIcon != nullptr || m_pTabWnd == nullptr)
        return hIcon;
    CWnd* pActive = m_pTabWnd->GetActiveTabWindow();
    return AfxGetSafeHwnd(pActive) != nullptr
               ? reinterpret_cast<HICON>(pActive->SendMessage(WM_GETICON, bLarge ? ICON_BIG : ICON_SMALL))
               : nullptr;
}

BOOL CKVXPBaseTabbedBar::CanFloat() const
{
    return CKVXPBaseControlBar::CanFloat();
}

BOOL CKVXPBaseTabbedBar::FloatBar(CRect rectFloat, int nMethod, BOOL bShow)
{
    const BOOL bResult = CKVXPDockingControlBar::FloatBar(rectFloat, nMethod, bShow);
    CKVXPMiniFrameWnd* pMiniFrame = GetParentMiniFrame();
    if (bResult && pMiniFrame != nullptr && m_pTabWnd != nullptr)
        pMiniFrame->SendMessage(WM_SETICON, ICON_SMALL,
                                reinterpret_cast<LPARAM>(m_pTabWnd->GetTabIcon(m_pTabWnd->GetActiveTabIndex())));
    return bResult;
}

void CKVXPBaseTabbedBar::UpdateDockingLayout()
{
    CKVXPDockingControlBar::UpdateDockingLayout();
    if (m_pTabWnd != nullptr)
        m_pTabWnd->RecalcLayout();
}

BOOL CKVXPBaseTabbedBar::SaveBarState(LPCWSTR lpszProfileName, int nIndex, UINT uiID)
{
    CKVXPDockingControlBar::SaveBarState(lpszProfileName, nIndex, uiID);
    if (SavesTabBarsState())
    {
        const int nCount = GetTabCount();
        for (int i = 0; i < nCount; i++)
        {
            CWnd* pWnd = m_pTabWnd->GetTabWindowRaw(i);
            if (pWnd != nullptr && pWnd->IsKindOf(RUNTIME_CLASS(CKVXPBaseControlBar)))
                static_cast<CKVXPBaseControlBar*>(pWnd)->SaveBarState(lpszProfileName, nIndex, uiID);
        }
    }
    return TRUE;
}

BOOL CKVXPBaseTabbedBar::LoadBarState(LPCWSTR lpszProfileName, int nIndex, UINT uiID)
{
    CKVXPDockingControlBar::LoadBarState(lpszProfileName, nIndex, uiID);
    const int nCount = GetTabCount();
    for (int i = 0; i < nCount; i++)
    {
        CWnd* pWnd = m_pTabWnd->GetTabWindowRaw(i);
        if (pWnd != nullptr && pWnd->IsKindOf(RUNTIME_CLASS(CKVXPBaseControlBar)) &&
            !static_cast<CKVXPBaseControlBar*>(pWnd)->LoadBarState(lpszProfileName, nIndex, uiID))
            return FALSE;
    }
    return TRUE;
}

void CKVXPBaseTabbedBar::GetMinimumSize(CSize& size) const
{
    if (CKVXPControlBar::m_bHandleMinSize && m_pTabWnd != nullptr)
    {
        CWnd* pActive = m_pTabWnd->GetActiveTabWindow();
        if (pActive != nullptr && pActive->IsKindOf(RUNTIME_CLASS(CKVXPDockingControlBar)))
        {
            static_cast<CKVXPDockingControlBar*>(pActive)->GetMinimumSize(size);
            return;
        }
    }
    CKVXPDockingControlBar::GetMinimumSize(size);
}

void CKVXPBaseTabbedBar::ConvertToTabbedDocument(BOOL /*bActiveTabOnly*/)
{
    // Tabbed documents need the MDI frames, which come with their own issue.
}

BOOL CKVXPBaseTabbedBar::DockToDockBar(CKVXPBaseControlBar* pDockBar, LPCRECT lpRect, int nMethod)
{
    return CKVXPDockingControlBar::DockToDockBar(pDockBar, lpRect, nMethod);
}

void CKVXPBaseTabbedBar::SaveDockPosition()
{
    const int nCount = GetTabCount();
    for (int i = 0; i < nCount; i++)
    {
        CWnd* pWnd = m_pTabWnd->GetTabWindow(i);
        if (pWnd != nullptr && pWnd->IsKindOf(RUNTIME_CLASS(CKVXPDockingControlBar)))
            static_cast<CKVXPDockingControlBar*>(pWnd)->RestoreDockSite();
    }
    CKVXPDockingControlBar::SaveDockPosition();
}

CKVXPAutoHideToolBar* CKVXPBaseTabbedBar::SetAutoHideMode(BOOL bMode, DWORD dwAlignment,
                                                          CKVXPAutoHideToolBar* pCurrAutoHideBar, BOOL bUseTimer)
{
    // Splitting the tabs into one strip each comes with the auto-hide strips' grouping; the pane as a whole
    // enters the mode meanwhile.
    return CKVXPDockingControlBar::SetAutoHideMode(bMode, dwAlignment, pCurrAutoHideBar, bUseTimer);
}

void CKVXPBaseTabbedBar::RedrawCaption()
{
    if (m_pTabWnd == nullptr)
        return;
    m_pTabWnd->SetPaneActive(IsActive());
    if (CKVXPVisualManager::GetCurrent()->RedrawsTabbedBarOnActivate() && AfxGetSafeHwnd(m_pTabWnd) != nullptr)
    {
        m_pTabWnd->Invalidate();
        m_pTabWnd->UpdateWindow();
    }
}

void CKVXPBaseTabbedBar::Serialize(CArchive& ar)
{
    CKVXPDockingControlBar::Serialize(ar);
    if (ar.IsStoring())
    {
        ar << static_cast<int>(m_bAutoDestroy);
    }
    else
    {
        int nAutoDestroy = 0;
        ar >> nAutoDestroy;
        m_bAutoDestroy = nAutoDestroy != 0;
    }
}

// Messages ---------------------------------------------------------------------------------------------------------

void CKVXPBaseTabbedBar::OnSize(UINT nType, int cx, int cy)
{
    CKVXPDockingControlBar::OnSize(nType, cx, cy);
    if (AfxGetSafeHwnd(m_pTabWnd) != nullptr)
    {
        CRect rectClient;
        GetClientRect(rectClient);
        m_pTabWnd->SetWindowPos(nullptr, 0, 0, rectClient.Width(), rectClient.Height(),
                                SWP_NOACTIVATE | SWP_NOREDRAW | SWP_NOZORDER);
    }
}

void CKVXPBaseTabbedBar::OnNcDestroy()
{
    delete m_pTabWnd;
    m_pTabWnd = nullptr;
    const BOOL bAutoDestroy = m_bAutoDestroy;
    CKVXPDockingControlBar::OnNcDestroy();
    if (bAutoDestroy)
        delete this;
}

BOOL CKVXPBaseTabbedBar::OnEraseBkgnd(CDC* /*pDC*/)
{
    return TRUE;
}

void CKVXPBaseTabbedBar::OnSetFocus(CWnd* pOldWnd)
{
    CKVXPDockingControlBar::OnSetFocus(pOldWnd);
    if (AfxGetSafeHwnd(m_pTabWnd) != nullptr)
        m_pTabWnd->SetFocus();
}

LRESULT CKVXPBaseTabbedBar::OnChangeActiveTab(WPARAM wParam, LPARAM /*lParam*/)
{
    const int iTab = static_cast<int>(wParam);
    CString strLabel;
    if (m_pTabWnd != nullptr && m_pTabWnd->GetTabLabel(iTab, strLabel) && m_bCaptionFromTab)
    {
        CWnd* pActive = m_pTabWnd->GetTabWindow(iTab);
        if (pActive != nullptr && pActive->IsKindOf(RUNTIME_CLASS(CKVXPDockingControlBar)))
        {
            CString strCaption;
            pActive->GetWindowText(strCaption);
            if (!strCaption.IsEmpty())
                static_cast<CKVXPDockingControlBar*>(pActive)->GetPaneName(strLabel, 2);
        }
        SetWindowText(strLabel);
    }
    OnActiveTabChanged(iTab);
    if (CKVXPControlBar::m_bHandleMinSize)
    {
        CKVXPMiniFrameWnd* pMiniFrame = GetParentMiniFrame();
        if (pMiniFrame != nullptr)
            pMiniFrame->OnFrameSized();
        else
            RecalcDockSiteLayout();
    }
    return 0;
}

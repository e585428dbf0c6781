// The state changes of a docking pane: docking at a frame side and beside other panes through the default
// slider, tabbing, showing and closing, and auto-hide mode with its sliding animation.
#include "mfc/mfc.h"

#include "docking/DockingControlBar.h"

#include <algorithm>
#include <cstdlib>

#include "core/GlobalData.h"
#include "docking/AutoHideButton.h"
#include "docking/AutoHideDockBar.h"
#include "docking/AutoHideToolBar.h"
#include "docking/BarContainer.h"
#include "docking/BarContainerManager.h"
#include "docking/BaseTabWnd.h"
#include "docking/BaseTabbedBar.h"
#include "docking/DockManager.h"
#include "docking/MiniFrameWnd.h"
#include "docking/Slider.h"
#include "docking/TabbedControlBar.h"
#include "toolbars/PopupMenu.h"

namespace
{
BOOL IsCtrlDown()
{
    return (::GetKeyState(VK_CONTROL) & 0x8000) != 0;
}

BOOL IsSideHorizontal(DWORD dwAlignment)
{
    return (dwAlignment & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)) != 0;
}

// The window rectangle in the client coordinates of pRef (screen coordinates without one).
CRect WindowRectIn(const CWnd* pWnd, const CWnd* pRef)
{
    CRect rect;
    if (AfxGetSafeHwnd(pWnd) == nullptr)
        return rect;
    ::GetWindowRect(pWnd->GetSafeHwnd(), &rect);
    if (AfxGetSafeHwnd(pRef) != nullptr)
        ::MapWindowPoints(nullptr, pRef->GetSafeHwnd(), reinterpret_cast<LPPOINT>(&rect), 2);
    return rect;
}

BOOL IsLayoutRTL(const CWnd* pWnd)
{
    return AfxGetSafeHwnd(pWnd) != nullptr &&
        (::GetWindowLongW(pWnd->GetSafeHwnd(), GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0;
}

// Under right-to-left layout the docking code exchanges left and right.
DWORD MirrorSide(DWORD dwAlignment, BOOL bRTL)
{
    if (!bRTL)
        return dwAlignment;
    if (dwAlignment & CBRS_ALIGN_LEFT)
        return CBRS_ALIGN_RIGHT;
    if (dwAlignment & CBRS_ALIGN_RIGHT)
        return CBRS_ALIGN_LEFT;
    return dwAlignment;
}

// The side of the rectangle nearest to the point, tested in the order top, left, bottom, right.
DWORD NearestSide(const CRect& rect, CPoint pt)
{
    const int nDist[4] = {pt.y - rect.top, pt.x - rect.left, rect.bottom - pt.y, rect.right - pt.x};
    static const DWORD dwSides[4] = {CBRS_ALIGN_TOP, CBRS_ALIGN_LEFT, CBRS_ALIGN_BOTTOM, CBRS_ALIGN_RIGHT};
    int nBest = 0;
    for (int i = 1; i < 4; i++)
    {
        if (nDist[i] < nDist[nBest])
            nBest = i;
    }
    return dwSides[nBest];
}

// The side of the target at which a rectangle dropped there lies, by the offset of its centre.
DWORD SideOfRect(const CRect& rectTarget, const CRect& rect)
{
    const CPoint ptOffset = rect.CenterPoint() - rectTarget.CenterPoint();
    const int nHorz = rectTarget.Width() != 0 ? ptOffset.x * 1000 / rectTarget.Width() : 0;
    const int nVert = rectTarget.Height() != 0 ? ptOffset.y * 1000 / rectTarget.Height() : 0;
    if (abs(nHorz) >= abs(nVert))
        return nHorz < 0 ? CBRS_ALIGN_LEFT : CBRS_ALIGN_RIGHT;
    return nVert < 0 ? CBRS_ALIGN_TOP : CBRS_ALIGN_BOTTOM;
}

// The tabbed pane whose tab window holds the bar, or NULL.
CKVXPBaseTabbedBar* TabbedBarOf(const CWnd* pBar)
{
    if (AfxGetSafeHwnd(pBar) == nullptr)
        return nullptr;
    const HWND hParent = ::GetParent(pBar->GetSafeHwnd());
    CWnd* pTabWnd = hParent != nullptr ? CWnd::FromHandlePermanent(hParent) : nullptr;
    if (pTabWnd == nullptr || !pTabWnd->IsKindOf(RUNTIME_CLASS(CKVXPBaseTabWnd)))
        return nullptr;
    const HWND hTabbed = ::GetParent(hParent);
    return hTabbed != nullptr ? DYNAMIC_DOWNCAST(CKVXPBaseTabbedBar, CWnd::FromHandlePermanent(hTabbed)) : nullptr;
}

void KillPaneTimer(CWnd* pWnd, UINT_PTR& nTimer)
{
    if (nTimer != 0 && pWnd->GetSafeHwnd() != nullptr)
        pWnd->KillTimer(nTimer);
    nTimer = 0;
}

void MoveWindowTo(CWnd* pWnd, const CRect& rect)
{
    if (AfxGetSafeHwnd(pWnd) != nullptr)
        pWnd->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}
} // namespace

// ---- default slider ----

CKVXPSlider* AFXAPI CKVXPDockingControlBar::CreateDefaultSlider(DWORD dwAlignment, CWnd* pDockSite,
    CRuntimeClass* pSliderRTC)
{
    if (AfxGetSafeHwnd(pDockSite) == nullptr)
        return nullptr;
    CRuntimeClass* pRTC = pSliderRTC != nullptr ? pSliderRTC : CKVXPSlider::m_pSliderRTC;
    if (pRTC == nullptr)
        pRTC = RUNTIME_CLASS(CKVXPSlider);
    CObject* pObject = pRTC->CreateObject();
    CKVXPSlider* pSlider = DYNAMIC_DOWNCAST(CKVXPSlider, pObject);
    if (pSlider == nullptr)
    {
        delete pObject;
        return nullptr;
    }
    pSlider->Init(TRUE, pDockSite);
    const DWORD dwOrientation =
        (dwAlignment & (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)) != 0 ? KVXP_SLIDER_VERT : KVXP_SLIDER_HORZ;
    const int nWidth = CKVXPSlider::m_nDefaultWidth;
    if (!pSlider->CreateSlider(WS_VISIBLE | dwOrientation, CRect(0, 0, nWidth, nWidth), pDockSite, (UINT)-1))
    {
        delete pSlider;
        return nullptr;
    }
    pSlider->SetBarStyle(dwAlignment & CBRS_ALIGN_ANY);
    return pSlider;
}

void CKVXPDockingControlBar::SetDefaultSlider(HWND hSlider)
{
    if (hSlider == m_hDefaultSlider)
        return;
    CKVXPSlider* pOld = GetDefaultSlider(m_hDefaultSlider);
    m_hDefaultSlider = nullptr;
    if (pOld != nullptr)
        pOld->RemovePane(this);
    m_hDefaultSlider = hSlider;
}

// ---- docking ----

BOOL CKVXPDockingControlBar::CanAttachTo(CKVXPBaseControlBar* pBar) const
{
    if (pBar == nullptr || pBar == this || !pBar->IsKindOf(RUNTIME_CLASS(CKVXPDockingControlBar)))
        return FALSE;
    return IsDocked() || IsInMultiMiniFrame();
}

BOOL CKVXPDockingControlBar::MoveToNewMiniFrame(DWORD dwAlignment, LPCRECT lpRect, BOOL /*bShow*/,
    DWORD /*dwReserved1*/, DWORD /*dwReserved2*/, CKVXPBaseControlBar* pBarInsertBefore)
{
    if (m_hWnd == nullptr)
        return FALSE;
    dwAlignment &= CBRS_ALIGN_ANY;
    CFrameWnd* pSite = GetDockSiteFrame();
    if (pSite == nullptr)
        return FALSE;

    AttachToDockSite(pSite, 0);
    if (GetDefaultSlider() != nullptr)
        UndockBar(FALSE);

    CKVXPSlider* pSlider = CreateDefaultSlider(dwAlignment, pSite);
    if (pSlider == nullptr)
    {
        ShowWindow(SW_SHOW);
        return FALSE;
    }

    CRect rectWnd = WindowRectIn(this, pSite);
    CSize sizeMin;
    GetMinimumSize(sizeMin);
    BOOL bResize = FALSE;
    if (rectWnd.Width() < sizeMin.cx)
    {
        rectWnd.right = rectWnd.left + sizeMin.cx;
        bResize = TRUE;
    }
    if (rectWnd.Height() < sizeMin.cy)
    {
        rectWnd.bottom = rectWnd.top + sizeMin.cy;
        bResize = TRUE;
    }
    CKVXPDockManager* pManager = GetDockManagerOfSite();
    if (pManager != nullptr && pManager->LimitDockedRect(rectWnd, dwAlignment))
        bResize = TRUE;
    if (bResize)
        SetWindowPos(nullptr, 0, 0, rectWnd.Width(), rectWnd.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

    pSlider->AddFirstPane(this);
    m_hDefaultSlider = pSlider->GetSafeHwnd();
    if (pManager != nullptr)
    {
        if (pBarInsertBefore != nullptr && pManager->InsertBar(pSlider, pBarInsertBefore, FALSE))
        {
            pManager->InsertBar(this, pBarInsertBefore, FALSE);
        }
        else
        {
            pManager->AddBar(pSlider);
            pManager->AddBar(this);
        }
    }
    SetBarStyle(dwAlignment);
    pSlider->SetBarStyle(dwAlignment);
    m_recentDockInfo.m_dwRecentAlignmentToFrame = dwAlignment;
    EnableGripper(TRUE);

    if (lpRect != nullptr && !::IsRectEmpty(lpRect))
    {
        SetWindowPos(nullptr, 0, 0, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top,
            SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
    RecalcDockSiteLayout();
    AfterDock(pSlider, lpRect, 0);
    return TRUE;
}

BOOL CKVXPDockingControlBar::DockToDockBar(CKVXPBaseControlBar* pDockBar, LPCRECT lpRect, int nMethod)
{
    if (pDockBar != nullptr && pDockBar != this && !pDockBar->CanAttachTo(this))
        return FALSE;
    if (nMethod == 4 && lpRect == nullptr)
        return FALSE;
    m_bPrepareToFloat = FALSE;
    if (m_hWnd == nullptr)
        return FALSE;

    if (nMethod == 2 || nMethod == 3)
    {
        CKVXPRecentPlaceInfo& info = m_recentDockInfo.m_recentDockedInfo;
        CKVXPBarContainer* pNode = info.m_pRecentBarContainer;
        CFrameWnd* pSite = GetDockSiteFrame();
        ShowWindow(SW_HIDE);
        AttachToDockSite(pSite, nMethod);
        const DWORD dwAlignment = m_recentDockInfo.m_dwRecentAlignmentToFrame & CBRS_ALIGN_ANY;
        SetBarStyle(dwAlignment);

        CKVXPBarContainerManager* pNodeManager = pNode != nullptr ? pNode->GetManager() : nullptr;
        CKVXPSlider* pSlider = pNodeManager != nullptr ? pNodeManager->GetDefaultSlider() : nullptr;
        if (AfxGetSafeHwnd(pSlider) == nullptr)
            pSlider = nullptr;
        if (pSlider != nullptr)
            SetDefaultSlider(pSlider->GetSafeHwnd());

        if (pNode != nullptr)
        {
            CKVXPDockingControlBar* pHolder = info.m_bIsRecentLeftBar ? pNode->GetFirstPane() : pNode->GetSecondPane();
            if (pHolder != nullptr && pHolder != this && pHolder->GetSafeHwnd() != nullptr)
            {
                CKVXPDockingControlBar* pTabbed = nullptr;
                const BOOL bAttached = AttachToTabbedPane(pHolder, 2, TRUE, pTabbed) != nullptr;
                if (bAttached)
                    ShowWindow(SW_SHOW);
                RecalcDockSiteLayout();
                return bAttached;
            }
        }

        if (pSlider == nullptr)
        {
            ShowWindow(SW_SHOW);
            const CRect rectRecent = lpRect != nullptr ? CRect(*lpRect) : info.m_rectDockedRect;
            return MoveToNewMiniFrame(dwAlignment != 0 ? dwAlignment : CBRS_ALIGN_LEFT, rectRecent, TRUE, 0, 0,
                nullptr);
        }

        EnableGripper(TRUE);
        FitIntoContainerRect(pSlider);
        CKVXPDockManager* pManager = GetDockManagerOfSite();
        if (pManager != nullptr)
            pManager->InsertBar(this, pSlider, TRUE);
        ShowWindow(SW_SHOW);
        CKVXPDockingControlBar* pRestored = pSlider->RestorePane(this);
        if (pRestored == this)
        {
            RecalcDockSiteLayout();
            return TRUE;
        }
        if (pRestored != nullptr)
            pRestored->RecalcDockSiteLayout();
        return FALSE;
    }

    CKVXPDockingControlBar* pTarget = DYNAMIC_DOWNCAST(CKVXPDockingControlBar, pDockBar);
    if (nMethod == 1 || nMethod == 5)
    {
        // Docking at the frame edge under the cursor needs the dock manager's drag hit tests.
        if (pTarget == nullptr || pTarget == this)
            return FALSE;
        CPoint pt;
        ::GetCursorPos(&pt);
        return DockBesidePane(pTarget, NearestSide(WindowRectIn(pTarget, nullptr), pt), nullptr);
    }
    if (pTarget != nullptr && pTarget != this && lpRect != nullptr)
        return DockBesidePane(pTarget, SideOfRect(WindowRectIn(pTarget, nullptr), CRect(*lpRect)), lpRect);
    return FALSE;
}

BOOL CKVXPDockingControlBar::DockBesidePane(CKVXPDockingControlBar* pTargetBar, DWORD dwAlignment, LPCRECT lpRect)
{
    if (m_hWnd == nullptr)
        return FALSE;
    CKVXPSlider* pSlider = pTargetBar != nullptr ? pTargetBar->GetDefaultSlider() : nullptr;
    if (pSlider == nullptr || pTargetBar == this)
    {
        ShowWindow(SW_SHOW);
        return FALSE;
    }
    if (GetDefaultSlider() != nullptr)
        UndockBar(TRUE);
    AttachToDockSite(GetDockSiteFrame(), 0);

    if (!pSlider->AddPaneNextTo(this, pTargetBar, dwAlignment & CBRS_ALIGN_ANY, lpRect))
    {
        ShowWindow(SW_SHOW);
        return FALSE;
    }
    CKVXPDockManager* pManager = GetDockManagerOfSite();
    if (pManager != nullptr)
        pManager->InsertBar(this, pTargetBar, TRUE);
    m_hDefaultSlider = pSlider->GetSafeHwnd();
    SetBarStyle(pSlider->GetCurrentAlignment());
    EnableGripper(TRUE);
    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    RecalcDockSiteLayout();
    AfterDock(pTargetBar, lpRect, 0);
    return TRUE;
}

BOOL CKVXPDockingControlBar::DockContainerBeside(CKVXPBarContainerManager& barContainerManager, DWORD dwAlignment)
{
    CKVXPSlider* pSlider = GetDefaultSlider();
    if (pSlider == nullptr)
        return FALSE;
    CObList lstPanes;
    barContainerManager.CollectVisible(&lstPanes, nullptr);
    CKVXPDockManager* pManager = GetDockManagerOfSite();
    for (POSITION pos = lstPanes.GetTailPosition(); pos != nullptr;)
    {
        CKVXPDockingControlBar* pBar = DYNAMIC_DOWNCAST(CKVXPDockingControlBar, lstPanes.GetPrev(pos));
        if (pBar == nullptr)
            continue;
        if (pManager != nullptr)
            pManager->InsertBar(pBar, this, TRUE);
        pBar->m_hDefaultSlider = pSlider->GetSafeHwnd();
        pBar->SetBarStyle(GetCurrentAlignment());
    }
    return pSlider->AddManagerNextToBar(this, &barContainerManager, dwAlignment & CBRS_ALIGN_ANY);
}

void CKVXPDockingControlBar::UndockBar(BOOL bDelay)
{
    CKVXPMiniFrameWnd* pMiniFrame = GetParentMiniFrame();
    if (pMiniFrame != nullptr && pMiniFrame->GetControlBar() == this)
    {
        pMiniFrame->RemoveControlBar(this);
        return;
    }
    SetDefaultSlider(nullptr);
    RemoveFromDockManager(this, FALSE, FALSE, FALSE);
    if (!bDelay && pMiniFrame == nullptr)
        RecalcDockSiteLayout();
}

void CKVXPDockingControlBar::AfterParentChange(CWnd* pNewParent, UINT nFlags)
{
    if (pNewParent != nullptr && (pNewParent->IsKindOf(RUNTIME_CLASS(CKVXPMiniFrameWnd)) ||
                                     pNewParent->IsKindOf(RUNTIME_CLASS(CKVXPBaseTabWnd))))
    {
        UndockBar(FALSE);
    }
    CKVXPControlBar::AfterParentChange(pNewParent, nFlags);
}

void CKVXPDockingControlBar::RemoveFromDockSite(CWnd* pOldParent)
{
    CKVXPControlBar::RemoveFromDockSite(pOldParent);
    CKVXPMiniFrameWnd* pMiniFrame = GetParentMiniFrame();
    if (pMiniFrame != nullptr)
    {
        pMiniFrame->SetWindowPos(nullptr, 0, 0, 0, 0,
            SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
}

void CKVXPDockingControlBar::SaveDockPosition()
{
    if (CKVXPBaseTabbedBar* pTabbed = TabbedBarOf(this))
    {
        pTabbed->SaveDockPosition();
        return;
    }
    if (GetParentMiniFrame() != nullptr)
        return;
    CFrameWnd* pSite = GetDockSiteFrame();
    if (pSite != nullptr && m_hWnd != nullptr && !m_bAutoHideMode)
        m_recentDockInfo.m_recentDockedInfo.m_rectDockedRect = WindowRectIn(this, pSite);
    if (CKVXPSlider* pSlider = GetDefaultSlider())
    {
        if (!m_bAutoHideMode)
            m_recentDockInfo.m_dwRecentAlignmentToFrame = pSlider->GetCurrentAlignment();
        pSlider->StorePaneRecentNode(this);
    }
}

void CKVXPDockingControlBar::RestoreDockSite()
{
    CKVXPBaseTabbedBar* pTabbed = TabbedBarOf(this);
    if (pTabbed == nullptr)
        return;
    if (CKVXPSlider* pSlider = pTabbed->GetDefaultSlider())
        pSlider->RestoreTabbedPaneNode(this, pTabbed);
}

void CKVXPDockingControlBar::AfterDock(CKVXPBaseControlBar* /*pDockBar*/, LPCRECT /*lpRect*/, int /*nMethod*/)
{
    if (m_hWnd == nullptr)
        return;
    if (!m_bNoFocusOnDock)
        SetFocus();
    if ((GetDragMode() & KVXP_DT_IMMEDIATE) != 0)
    {
        CPoint pt;
        ::GetCursorPos(&pt);
        ScreenToClient(&pt);
        m_ptClientHotSpot = pt;
    }
    OnAfterLayout();
    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

// ---- dragging over other panes ----

BOOL CKVXPDockingControlBar::TrackDockingMove(int nSensitivity, CKVXPBaseControlBar*& pDockBar)
{
    pDockBar = nullptr;
    CKVXPDockManager* pManager = GetDockManagerOfSite();
    if (pManager == nullptr)
        return 0;
    CPoint pt;
    ::GetCursorPos(&pt);
    CKVXPDockingControlBar* pTarget = DYNAMIC_DOWNCAST(CKVXPDockingControlBar,
        pManager->FindBarAtPoint(pt, nSensitivity < 0 ? 0 : nSensitivity, TRUE, RUNTIME_CLASS(CKVXPDockingControlBar),
            TRUE, this));
    // Targets in mini frames take part once the multi-pane mini frame exists.
    if (pTarget == nullptr || pTarget->GetParentMiniFrame() != nullptr)
        return 0;
    if ((pTarget->GetCurrentAlignment() & GetEnabledAlignment()) == 0)
        return 0;
    pDockBar = pTarget;
    return pTarget->HitTestBar(pt, nSensitivity);
}

CKVXPBaseControlBar* CKVXPDockingControlBar::EndDockingDrag(BOOL& bDocked)
{
    bDocked = FALSE;
    const int nSensitivity = (GetDragMode() & KVXP_DT_SMART) != 0 ? -1 : m_nDockSensitivity;
    CKVXPBaseControlBar* pBar = nullptr;
    const int nHit = TrackDockingMove(nSensitivity, pBar);
    CKVXPDockingControlBar* pTarget = DYNAMIC_DOWNCAST(CKVXPDockingControlBar, pBar);
    if (IsCtrlDown() || pTarget == nullptr || pTarget == this)
        return this;

    if (nHit == 2)
    {
        if (pTarget->IsInMultiMiniFrame())
            return this;
        bDocked = DockIntoBar(pTarget, nullptr, 5);
        return this;
    }
    if (nHit == 3 && pTarget->CanAttachTo(this) && CanBeTabbed())
    {
        UndockBar(FALSE);
        CKVXPDockingControlBar* pTabbed = nullptr;
        bDocked = AttachToTabbedPane(pTarget, 5, TRUE, pTabbed) != nullptr;
        return pTabbed != nullptr ? pTabbed : this;
    }
    return this;
}

// ---- tabbing ----

CKVXPDockingControlBar* CKVXPDockingControlBar::CreateTabbedPane()
{
    CRuntimeClass* pRTC = m_pTabbedControlBarRTC != nullptr ? m_pTabbedControlBarRTC
                                                            : RUNTIME_CLASS(CKVXPTabbedControlBar);
    CObject* pObject = pRTC->CreateObject();
    CKVXPBaseTabbedBar* pTabbed = DYNAMIC_DOWNCAST(CKVXPBaseTabbedBar, pObject);
    if (pTabbed == nullptr)
    {
        delete pObject;
        return nullptr;
    }
    const CRect rect = WindowRectIn(this, GetParent());
    if (!pTabbed->CreatePane(L"", GetParent(), rect, TRUE, (UINT)-1, GetStyle() | 0x40, KVXP_CBRS_TABBED_REGULAR,
            KVXP_CBRS_FLAG_FLOAT | KVXP_CBRS_FLAG_AUTOHIDE | KVXP_CBRS_FLAG_DOCK | KVXP_CBRS_FLAG_CLOSE))
    {
        delete pTabbed;
        return nullptr;
    }
    // Marked only now: a window that failed to come up must not delete the object behind this delete.
    pTabbed->SetAutoDestroy(TRUE);
    CKVXPRecentDockInfo& info = pTabbed->GetRecentDockInfo();
    info.m_rectRecentFloatingRect = m_recentDockInfo.m_rectRecentFloatingRect;
    info.m_recentDockedInfo.m_rectDockedRect = m_recentDockInfo.m_recentDockedInfo.m_rectDockedRect;
    return pTabbed;
}

CWnd* CKVXPDockingControlBar::AttachToTabbedPane(CKVXPDockingControlBar* pTargetBar, int nMethod, BOOL bActivate,
    CKVXPDockingControlBar*& pTabbedBar)
{
    pTabbedBar = nullptr;
    if (pTargetBar == nullptr || pTargetBar == this || m_hWnd == nullptr)
        return nullptr;
    if (!CanBeTabbed() || !pTargetBar->CanBeTabbed() || !pTargetBar->CanAttachTo(this))
        return nullptr;

    CKVXPBaseTabbedBar* pTabbed = DYNAMIC_DOWNCAST(CKVXPBaseTabbedBar, pTargetBar);
    if (pTabbed == nullptr)
        pTabbed = TabbedBarOf(pTargetBar);

    BOOL bNew = FALSE;
    CRect rectTarget;
    if (pTabbed == nullptr)
    {
        pTargetBar->SaveDockPosition();
        rectTarget = WindowRectIn(pTargetBar, pTargetBar->GetParent());
        pTabbed = DYNAMIC_DOWNCAST(CKVXPBaseTabbedBar, pTargetBar->CreateTabbedPane());
        if (pTabbed == nullptr)
            return nullptr;
        bNew = TRUE;

        CKVXPDockManager* pManager = pTargetBar->GetDockManagerOfSite();
        const BOOL bFloating = pTargetBar->GetParentMiniFrame() != nullptr;
        if (pManager != nullptr && !bFloating)
            pManager->RemoveBar(pTargetBar, FALSE, FALSE, FALSE, pTabbed);
        // A single-bar mini frame cannot take a second bar; that waits for the multi-pane mini frame.
        CKVXPSlider* pSlider = pTargetBar->GetDefaultSlider();
        const BOOL bReplaced = pSlider != nullptr && !bFloating && pSlider->ReplacePane(pTargetBar, pTabbed);
        if (!bReplaced)
        {
            if (pManager != nullptr && !bFloating)
            {
                pManager->RemoveBar(pTabbed);
                pManager->InsertBar(pTargetBar, pTabbed, TRUE);
            }
            pTabbed->DestroyWindow();
            return nullptr;
        }
        pTabbed->m_hDefaultSlider = pSlider->GetSafeHwnd();
        pTabbed->SetEnabledAlignment(pTargetBar->GetEnabledAlignment());
        pTabbed->SetBarStyle(pTargetBar->GetCurrentAlignment());
        // The node already holds the tabbed pane: the target leaves without touching the group.
        pTargetBar->m_hDefaultSlider = nullptr;
        pTargetBar->UndockBar(TRUE);
        pTabbed->AddTab(pTargetBar, TRUE, TRUE, TRUE);
        pTargetBar->EnableGripper(FALSE);
    }

    EnableGripper(FALSE);
    CKVXPBaseControlBar* pDockTo = pTabbed;
    BeforeDock(&pDockTo, nullptr, nMethod);
    CWnd* pOldParent = GetParent();
    AfterParentChange(pTabbed, 0);
    SetParent(pTabbed);
    const BOOL bAdded = pTabbed->AddTab(this, TRUE, bActivate, TRUE);
    if (bAdded)
    {
        RemoveFromDockSite(pOldParent);
        AfterDock(pTabbed, nullptr, nMethod);
    }

    if (bNew)
        MoveWindowTo(pTabbed, rectTarget);
    pTabbed->RecalcDockSiteLayout();
    pTabbed->UpdateDockingLayout();
    pTabbedBar = pTabbed;
    return bAdded ? static_cast<CWnd*>(this) : static_cast<CWnd*>(pTabbed);
}

// ---- showing, hiding and closing ----

void CKVXPDockingControlBar::ShowBar(BOOL bShow, BOOL bDelay, BOOL bActivate)
{
    if (m_hWnd == nullptr)
        return;

    if (m_bAutoHideMode)
    {
        if (m_bHidingAllBars)
        {
            if (!bShow && IsWindowVisible() && m_pAutoHideButton != nullptr)
                m_pAutoHideButton->ShowAttachedWindow(FALSE);
            if (m_pAutoHideBar != nullptr)
                m_pAutoHideBar->ShowAutoHideButton(this, bShow);
            return;
        }
        if (m_pAutoHideButton != nullptr)
            m_pAutoHideButton->ShowAttachedWindow(TRUE);
        if (bShow && bActivate)
        {
            SetFocus();
            m_bActive = TRUE;
            RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
        }
        return;
    }

    CKVXPBaseTabbedBar* pTabbed = TabbedBarOf(this);
    CKVXPMiniFrameWnd* pMiniFrame = GetParentMiniFrame();
    if (pTabbed != nullptr || (pMiniFrame != nullptr && IsFloating()))
    {
        CKVXPBaseControlBar::ShowBar(bShow, bDelay, bActivate);
        if (pTabbed != nullptr && bDelay)
            pTabbed->UpdateDockingLayout();
    }
    else
    {
        const BOOL bVisible = (GetStyle() & WS_VISIBLE) != 0;
        if (bVisible != bShow)
        {
            ShowWindow(bShow ? SW_SHOW : SW_HIDE);
            CKVXPSlider* pSlider = GetDefaultSlider();
            if (bShow && pSlider != nullptr)
            {
                if (m_bFitWithoutShownPane && !m_bLeavingAutoHide)
                    m_bShowFlag = TRUE;
                FitIntoContainerRect(pSlider);
                m_bShowFlag = FALSE;
            }
            if (pMiniFrame != nullptr)
            {
                pMiniFrame->OnFrameSized();
            }
            else if (pSlider != nullptr)
            {
                if (bShow)
                    m_nContainerShare = m_nContainerShare >= 50 ? 50 : m_nContainerShare + 1;
                pSlider->ShowPane(this, bShow);
            }
            if (!bDelay)
                RecalcDockSiteLayout();
        }
    }

    if (bShow && bActivate && pTabbed != nullptr)
    {
        CKVXPBaseTabWnd* pTabWnd = pTabbed->GetTabControlWnd();
        const int nTab = pTabWnd != nullptr ? pTabWnd->FindTabByHwnd(m_hWnd) : -1;
        if (nTab >= 0)
            pTabWnd->ActivateTab(nTab);
    }
}

void CKVXPDockingControlBar::FitIntoContainerRect(CKVXPSlider* pSlider)
{
    if (pSlider == nullptr || m_hWnd == nullptr)
        return;
    CRect rectGroup = pSlider->GetGroupRect();
    if (rectGroup.IsRectEmpty() && m_bShowFlag)
    {
        m_bShowFlag = FALSE;
        rectGroup = pSlider->GetGroupRect();
    }
    if (rectGroup.IsRectEmpty())
        return;
    CWnd* pSite = GetDockSiteFrame();
    if (pSite == nullptr)
        return;
    pSite->ScreenToClient(&rectGroup);
    const CRect rectWnd = WindowRectIn(this, pSite);
    if (rectWnd.left >= rectGroup.left && rectWnd.top >= rectGroup.top && rectWnd.right <= rectGroup.right &&
        rectWnd.bottom <= rectGroup.bottom)
        return;
    CRect rectNew = rectGroup;
    CWnd* pParent = GetParent();
    if (pParent != nullptr && pParent != pSite)
    {
        pSite->ClientToScreen(&rectNew);
        pParent->ScreenToClient(&rectNew);
    }
    MoveWindowTo(this, rectNew);
}

void CKVXPDockingControlBar::CloseBar()
{
    CWnd* pFrame = GetDockSiteFrame();
    if (pFrame == nullptr)
        pFrame = GetTopLevelParentFrame(this);
    if (pFrame != nullptr &&
        pFrame->SendMessage(KVXM_ON_PRESS_CLOSE_BUTTON, 0, reinterpret_cast<LPARAM>(this)) != 0)
        return;
    if (m_bAutoHideMode)
        SetAutoHideMode(FALSE, GetCurrentAlignment(), nullptr, TRUE);
    ShowBar(FALSE, FALSE, FALSE);
    RecalcDockSiteLayout();
}

// Tabbed documents need the library's MDI frame; until it exists no pane is converted.
void CKVXPDockingControlBar::ConvertToTabbedDocument(BOOL /*bActiveTabOnly*/)
{
}

// ---- auto-hide ----

void CKVXPDockingControlBar::ToggleAutoHide()
{
    if (!CanAutoHide())
        return;
    if (CKVXPSlider* pSlider = GetDefaultSlider())
        SetAutoHideMode(!m_bAutoHideMode, pSlider->GetCurrentAlignment(), nullptr, TRUE);
}

CKVXPAutoHideToolBar* CKVXPDockingControlBar::SetAutoHideMode(BOOL bMode, DWORD dwAlignment,
    CKVXPAutoHideToolBar* pCurrAutoHideBar, BOOL bShow)
{
    bMode = bMode != FALSE;
    if (bMode == (m_bAutoHideMode != FALSE) || m_hWnd == nullptr)
        return pCurrAutoHideBar;

    if (!bMode)
    {
        CKVXPAutoHideToolBar* pStrip = m_pAutoHideBar;
        CKVXPAutoHideDockBar* pDockBar =
            AfxGetSafeHwnd(pStrip) != nullptr ? DYNAMIC_DOWNCAST(CKVXPAutoHideDockBar, pStrip->GetParent()) : nullptr;
        if (pDockBar != nullptr)
            pDockBar->UnsetAutoHideMode(pStrip);
        else
            UnsetAutoHideMode(nullptr);
        return nullptr;
    }

    dwAlignment &= CBRS_ALIGN_ANY;
    CFrameWnd* pSite = GetDockSiteFrame();
    CKVXPDockManager* pManager = GetDockManagerOfSite();
    if (pSite == nullptr || pManager == nullptr)
        return nullptr;

    m_bAutoHideMode = TRUE;
    const CRect rectOld = WindowRectIn(this, pSite);
    SaveDockPosition();
    UndockBar(FALSE);

    CKVXPSlider* pSlider = CreateDefaultSlider(dwAlignment, pSite);
    if (pSlider == nullptr)
    {
        m_bAutoHideMode = FALSE;
        DockToDockBar(nullptr, nullptr, 2);
        return nullptr;
    }
    pSlider->SetAutoHideMode(TRUE);
    pSlider->AddFirstPane(this);
    m_hDefaultSlider = pSlider->GetSafeHwnd();
    SetBarStyle(dwAlignment);
    pSlider->SetBarStyle(dwAlignment);

    CKVXPAutoHideToolBar* pStrip = pManager->CreateAutoHideStrip(this, pCurrAutoHideBar);
    if (pStrip == nullptr)
    {
        // Without a strip the pane could never be brought back: it returns to its place.
        m_bAutoHideMode = FALSE;
        SetDefaultSlider(nullptr);
        DockToDockBar(nullptr, nullptr, 2);
        return nullptr;
    }

    // The view and the other panes take the room the pane gave up, before that area is repainted.
    pSite->RecalcLayout();
    if (IsWindowVisible())
    {
        pSlider->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
        pSite->RedrawWindow(rectOld, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    }
    else
    {
        ShowWindow(SW_SHOWNOACTIVATE);
    }

    if (bShow)
    {
        m_nAutoHideConditionTimerID = SetTimer(kTimerHideCheck, m_nHideCheckInterval, nullptr);
        StartSliding(FALSE, TRUE);
        pSite->SetFocus();
    }
    else
    {
        ShowWindow(SW_HIDE);
        pSlider->ShowWindow(SW_HIDE);
    }
    SetWindowPos(nullptr, 0, 0, 0, 0,
        SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED | SWP_NOREDRAW);
    return pStrip;
}

BOOL CKVXPDockingControlBar::UnsetAutoHideMode(CKVXPDockingControlBar* pFirstBarInGroup)
{
    m_bAutoHideMode = FALSE;
    KillPaneTimer(this, m_nAutoHideConditionTimerID);
    KillPaneTimer(this, m_nSlideTimer);
    m_bIsSliding = FALSE;
    m_nSlideStepsDone = 0;

    CKVXPAutoHideToolBar* pStrip = m_pAutoHideBar;
    const BOOL bActive = AfxGetSafeHwnd(pStrip) != nullptr && pStrip->IsActiveInGroup();
    SetAutoHideParents(nullptr, nullptr);
    if (AfxGetSafeHwnd(pStrip) != nullptr)
        pStrip->RemoveAutoHideWindow(this);
    SetDefaultSlider(nullptr);

    if (pFirstBarInGroup != nullptr)
    {
        CKVXPDockingControlBar* pTabbed = nullptr;
        AttachToTabbedPane(pFirstBarInGroup, 3, bActive, pTabbed);
    }
    else if (!DockToDockBar(nullptr, nullptr, 2))
    {
        return FALSE;
    }

    m_bLeavingAutoHide = TRUE;
    ShowBar(TRUE, FALSE, bActive);
    m_bLeavingAutoHide = FALSE;
    RecalcDockSiteLayout();
    return TRUE;
}

int CKVXPDockingControlBar::StartSliding(BOOL bShow, BOOL bAnimate)
{
    if (!m_bAutoHideMode || m_hWnd == nullptr)
        return 0;
    KillPaneTimer(this, m_nSlideTimer);
    KillPaneTimer(this, m_nAutoHideConditionTimerID);

    CKVXPSlider* pSlider = GetDefaultSlider();
    CFrameWnd* pSite = GetDockSiteFrame();
    CKVXPDockManager* pManager = GetDockManagerOfSite();
    const BOOL bHorzSide = IsSideHorizontal(GetCurrentAlignment());
    const BOOL bAnimationOff = !bAnimate || m_bDisableAnimation || GetGlobalData()->m_bRemoteSession;

    const CRect rectWnd = WindowRectIn(this, pSite);
    if (bAnimationOff)
        m_nSlideStep = bHorzSide ? rectWnd.Height() : rectWnd.Width();

    if (!bAnimate)
    {
        m_rectRestored = rectWnd;
        SlideOneStep(FALSE);
        ShowWindow(SW_HIDE);
        if (pSlider != nullptr)
            pSlider->ShowWindow(SW_HIDE);
        return m_nSlideStep;
    }

    if (bShow)
    {
        if (pManager != nullptr)
        {
            pManager->HideAutoHidePanes(this, FALSE);
            if (pSlider != nullptr)
                pManager->AlignAutoHidePane(pSlider, FALSE);
        }
        ShowWindow(SW_SHOWNOACTIVATE);
        if (pSlider != nullptr)
            pSlider->ShowWindow(SW_SHOWNOACTIVATE);
    }
    SetWindowPos(&wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (pSlider != nullptr)
        pSlider->SetWindowPos(&wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (m_nSlideStyle == 1 && pManager != nullptr)
        pManager->BringDockSitesToTop();
    m_nSlideTimer = SetTimer(bShow ? kTimerSlideShow : kTimerSlideHide, m_nSlideTimerInterval, nullptr);

    if (!bAnimationOff)
    {
        const int nSteps = m_nSlideSteps > 0 ? m_nSlideSteps : 12;
        const CRect rectNow = WindowRectIn(this, pSite);
        if (m_nSlideStyle == 2)
        {
            if (!bShow && !m_bIsSliding)
                m_rectRestored = rectNow;
            m_nSlideStep = (bHorzSide ? m_rectRestored.Height() : m_rectRestored.Width()) / nSteps;
        }
        else
        {
            m_nSlideStep = (bHorzSide ? rectNow.Height() : rectNow.Width()) / nSteps;
        }
        if (m_nSlideStep < 1)
            m_nSlideStep = 1;
    }
    m_bIsSliding = TRUE;
    m_nSlideStepsDone = 0;
    return m_nSlideStep;
}

BOOL CKVXPDockingControlBar::SlideOneStep(BOOL bShow)
{
    CKVXPSlider* pSlider = GetDefaultSlider();
    if (m_hWnd == nullptr || (!m_bAutoHideMode && pSlider == nullptr))
        return FALSE;
    m_nSlideStepsDone++;

    CFrameWnd* pSite = GetDockSiteFrame();
    CRect rectPane = WindowRectIn(this, pSite);
    CRect rectSlider = WindowRectIn(pSlider, pSite);
    const DWORD dwSide = MirrorSide(GetCurrentAlignment(), IsLayoutRTL(pSite));
    const int nStep = m_nSlideStep;

    if (m_nSlideStyle == 2)
    {
        const int nThickness = IsSideHorizontal(dwSide) ? rectSlider.Height() : rectSlider.Width();
        if (dwSide & CBRS_ALIGN_LEFT)
        {
            rectPane.right = bShow ? std::min<LONG>(rectPane.right + nStep, rectPane.left + m_rectRestored.Width())
                                   : std::max<LONG>(rectPane.right - nStep, rectPane.left);
            rectSlider = CRect(rectPane.right, rectSlider.top, rectPane.right + nThickness, rectSlider.bottom);
        }
        else if (dwSide & CBRS_ALIGN_RIGHT)
        {
            rectPane.left = bShow ? std::max<LONG>(rectPane.left - nStep, rectPane.right - m_rectRestored.Width())
                                  : std::min<LONG>(rectPane.left + nStep, rectPane.right);
            rectSlider = CRect(rectPane.left - nThickness, rectSlider.top, rectPane.left, rectSlider.bottom);
        }
        else if (dwSide & CBRS_ALIGN_TOP)
        {
            rectPane.bottom = bShow ? std::min<LONG>(rectPane.bottom + nStep, rectPane.top + m_rectRestored.Height())
                                    : std::max<LONG>(rectPane.bottom - nStep, rectPane.top);
            rectSlider = CRect(rectSlider.left, rectPane.bottom, rectSlider.right, rectPane.bottom + nThickness);
        }
        else
        {
            rectPane.top = bShow ? std::max<LONG>(rectPane.top - nStep, rectPane.bottom - m_rectRestored.Height())
                                 : std::min<LONG>(rectPane.top + nStep, rectPane.bottom);
            rectSlider = CRect(rectSlider.left, rectPane.top - nThickness, rectSlider.right, rectPane.top);
        }
    }
    else
    {
        int dx = 0;
        int dy = 0;
        const int nDir = bShow ? 1 : -1;
        if (dwSide & CBRS_ALIGN_LEFT)
            dx = nStep * nDir;
        else if (dwSide & CBRS_ALIGN_RIGHT)
            dx = -nStep * nDir;
        else if (dwSide & CBRS_ALIGN_TOP)
            dy = nStep * nDir;
        else
            dy = -nStep * nDir;

        CWnd* pDockBar = AfxGetSafeHwnd(m_pAutoHideBar) != nullptr ? m_pAutoHideBar->GetParent() : nullptr;
        if (bShow && pDockBar != nullptr)
        {
            const CRect rectBar = WindowRectIn(pDockBar, pSite);
            if (dwSide & CBRS_ALIGN_LEFT)
                dx = std::min<LONG>(dx, rectBar.right - rectPane.left);
            else if (dwSide & CBRS_ALIGN_RIGHT)
                dx = std::max<LONG>(dx, rectBar.left - rectPane.right);
            else if (dwSide & CBRS_ALIGN_TOP)
                dy = std::min<LONG>(dy, rectBar.bottom - rectPane.top);
            else
                dy = std::max<LONG>(dy, rectBar.top - rectPane.bottom);
        }
        rectPane.OffsetRect(dx, dy);
        rectSlider.OffsetRect(dx, dy);
    }

    MoveWindowTo(this, rectPane);
    if (pSlider != nullptr)
        MoveWindowTo(pSlider, rectSlider);
    return TRUE;
}

BOOL CKVXPDockingControlBar::IsSlideFinished(BOOL bShow)
{
    if (!m_bAutoHideMode || m_hWnd == nullptr)
        return TRUE;
    CFrameWnd* pSite = GetDockSiteFrame();
    const CRect rectPane = WindowRectIn(this, pSite);
    const DWORD dwSide = MirrorSide(GetCurrentAlignment(), IsLayoutRTL(pSite));

    if (m_nSlideStyle == 2)
    {
        const BOOL bHorzSide = IsSideHorizontal(dwSide);
        const int nExtent = bHorzSide ? rectPane.Height() : rectPane.Width();
        const int nRestored = bHorzSide ? m_rectRestored.Height() : m_rectRestored.Width();
        return bShow ? nExtent >= nRestored : nExtent <= 0;
    }

    CWnd* pDockBar = AfxGetSafeHwnd(m_pAutoHideBar) != nullptr ? m_pAutoHideBar->GetParent() : nullptr;
    if (pDockBar == nullptr)
        return TRUE;
    const CRect rectBar = WindowRectIn(pDockBar, pSite);
    if (dwSide & CBRS_ALIGN_LEFT)
        return bShow ? rectPane.left >= rectBar.right : rectBar.right >= rectPane.right;
    if (dwSide & CBRS_ALIGN_TOP)
        return bShow ? rectPane.top >= rectBar.bottom : rectBar.bottom >= rectPane.bottom;
    if (dwSide & CBRS_ALIGN_RIGHT)
        return bShow ? rectBar.left >= rectPane.right : rectPane.left >= rectBar.left;
    return bShow ? rectBar.top >= rectPane.bottom : rectPane.top >= rectBar.top;
}

BOOL CKVXPDockingControlBar::ShouldCollapseAutoHide()
{
    if (m_bActive || m_bKeepShown || !m_bAutoHideMode || CKVXPPopupMenu::GetCurrentPopup() != nullptr)
        return FALSE;
    if (AfxGetSafeHwnd(m_pToolTip) != nullptr && m_pToolTip->IsWindowVisible())
        return FALSE;

    CRect rectButton;
    if (m_pAutoHideButton != nullptr && AfxGetSafeHwnd(m_pAutoHideBar) != nullptr)
    {
        rectButton = m_pAutoHideButton->GetRect();
        m_pAutoHideBar->ClientToScreen(&rectButton);
    }
    CPoint pt;
    ::GetCursorPos(&pt);

    CKVXPSlider* pSlider = GetDefaultSlider();
    const HWND hSlider = AfxGetSafeHwnd(pSlider);
    for (HWND hWnd = ::WindowFromPoint(pt); hWnd != nullptr; hWnd = ::GetParent(hWnd))
    {
        if (hWnd == m_hWnd || (hSlider != nullptr && hWnd == hSlider))
            return FALSE;
    }
    CRect rectUnion = WindowRectIn(this, nullptr);
    if (hSlider != nullptr)
        rectUnion.UnionRect(rectUnion, WindowRectIn(pSlider, nullptr));
    if (rectUnion.PtInRect(pt) || rectButton.PtInRect(pt))
        return FALSE;

    StartSliding(FALSE, TRUE);
    return TRUE;
}

void CKVXPDockingControlBar::UpdateAutoHideButton(BOOL bRelayout)
{
    CKVXPAutoHideToolBar* pStrip = m_pAutoHideBar;
    if (AfxGetSafeHwnd(pStrip) == nullptr || !pStrip->IsWindowVisible())
        return;
    CKVXPAutoHideDockBar* pDockBar = DYNAMIC_DOWNCAST(CKVXPAutoHideDockBar, pStrip->GetParent());
    if (pDockBar == nullptr)
        return;
    if (bRelayout)
    {
        CRect rectEmpty;
        pDockBar->RepositionBars(rectEmpty);
    }
    pStrip->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
}

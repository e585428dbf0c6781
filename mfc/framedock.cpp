// The frame's side of control bars: finding and showing them, docking and floating them, their menu commands
// and key indicators, and saving and restoring where they are.
#include "mfc/mfc.h"

const DWORD CFrameWnd::dwDockBarMap[4][2] = {
    {AFX_IDW_DOCKBAR_TOP, CBRS_TOP},
    {AFX_IDW_DOCKBAR_BOTTOM, CBRS_BOTTOM},
    {AFX_IDW_DOCKBAR_LEFT, CBRS_LEFT},
    {AFX_IDW_DOCKBAR_RIGHT, CBRS_RIGHT},
};

void CFrameWnd::AddControlBar(CControlBar* pBar)
{
    if (pBar != nullptr && m_listControlBars.Find(pBar) == nullptr)
        m_listControlBars.AddTail(pBar);
}

void CFrameWnd::RemoveControlBar(CControlBar* pBar)
{
    POSITION pos = m_listControlBars.Find(pBar);
    if (pos != nullptr)
        m_listControlBars.RemoveAt(pos);
}

CControlBar* CFrameWnd::GetControlBar(UINT nID)
{
    if (nID == 0)
        return nullptr;
    for (POSITION pos = m_listControlBars.GetHeadPosition(); pos != nullptr;)
    {
        auto pBar = static_cast<CControlBar*>(m_listControlBars.GetNext(pos));
        if (pBar->m_hWnd != nullptr && static_cast<UINT>(::GetDlgCtrlID(pBar->m_hWnd)) == nID)
            return pBar;
    }
    return nullptr;
}

void CFrameWnd::ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay)
{
    if (pBar == nullptr || pBar->m_hWnd == nullptr)
        return;
    CFrameWnd* pParentFrame = pBar->GetDockingFrame();
    if (pParentFrame == nullptr)
        return;
    if (bDelay)
    {
        pBar->DelayShow(bShow);
        pParentFrame->DelayRecalcLayout();
    }
    else
    {
        ::SetWindowPos(pBar->m_hWnd, nullptr, 0, 0, 0, 0,
            SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | (bShow ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
        // Clears any delayed change that says otherwise.
        pBar->DelayShow(bShow);
        if (bShow || !pBar->IsFloating())
            pParentFrame->RecalcLayout(FALSE);
    }

    // A floating frame shows while it has a bar to show.
    if (pBar->IsFloating())
    {
        const int nVisible = pBar->m_pDockBar != nullptr ? pBar->m_pDockBar->GetDockedVisibleCount() : (bShow ? 1 : 0);
        if (nVisible == 1 && bShow)
        {
            pParentFrame->m_nShowDelay = -1;
            if (bDelay)
            {
                pParentFrame->m_nShowDelay = SW_SHOWNA;
                pParentFrame->RecalcLayout(FALSE);
            }
            else
                pParentFrame->ShowWindow(SW_SHOWNA);
        }
        else if (nVisible == 0)
        {
            pParentFrame->m_nShowDelay = -1;
            if (bDelay)
                pParentFrame->m_nShowDelay = SW_HIDE;
            else
                pParentFrame->ShowWindow(SW_HIDE);
        }
        else if (!bDelay)
            pParentFrame->RecalcLayout(FALSE);
    }
}

void CFrameWnd::EnableDocking(DWORD dwDockStyle)
{
    m_pFloatingFrameClass = RUNTIME_CLASS(CMiniDockFrameWnd);
    m_dwDockStyle |= dwDockStyle & CBRS_ALIGN_ANY;
    for (const auto& entry : dwDockBarMap)
    {
        if (!(entry[1] & dwDockStyle & CBRS_ALIGN_ANY) || GetControlBar(entry[0]) != nullptr)
            continue;
        auto pDock = new CDockBar;
        // A dock bar that fails to appear deleted itself; the side stays closed.
        if (!pDock->Create(this, WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_CHILD | WS_VISIBLE | entry[1], entry[0]))
            TRACE("Warning: could not create the dock bar %u.\n", static_cast<UINT>(entry[0]));
    }
}

void CFrameWnd::DockControlBar(CControlBar* pBar, UINT nDockBarID, LPCRECT lpRect)
{
    CDockBar* pDockBar = nullptr;
    if (nDockBarID != 0)
    {
        pDockBar = DYNAMIC_DOWNCAST(CDockBar, GetControlBar(nDockBarID));
        if (pDockBar == nullptr)
            return;  // that side was not opened by EnableDocking
    }
    DockControlBar(pBar, pDockBar, lpRect);
}

void CFrameWnd::DockControlBar(CControlBar* pBar, CDockBar* pDockBar, LPCRECT lpRect)
{
    if (pBar == nullptr || pBar->m_hWnd == nullptr)
        return;
    if (pDockBar == nullptr)
    {
        // The side the bar is aligned to; else the first side both the bar and the frame allow.
        for (const auto& entry : dwDockBarMap)
        {
            if ((entry[1] & CBRS_ALIGN_ANY) == (pBar->m_dwStyle & CBRS_ALIGN_ANY))
            {
                pDockBar = DYNAMIC_DOWNCAST(CDockBar, GetControlBar(entry[0]));
                break;
            }
        }
        for (const auto& entry : dwDockBarMap)
        {
            if (pDockBar != nullptr)
                break;
            if (entry[1] & pBar->m_dwDockStyle & CBRS_ALIGN_ANY)
                pDockBar = DYNAMIC_DOWNCAST(CDockBar, GetControlBar(entry[0]));
        }
    }
    if (pDockBar == nullptr)
    {
        TRACE("Warning: no dock bar for control bar %d: call EnableDocking first.\n", pBar->GetDlgCtrlID());
        return;
    }
    pDockBar->DockControlBar(pBar, lpRect);
}

void CFrameWnd::ReDockControlBar(CControlBar* pBar, CDockBar* pDockBar, LPCRECT lpRect)
{
    if (pBar == nullptr || pBar->m_hWnd == nullptr)
        return;
    if (pDockBar == nullptr && pBar->m_uMRUDockID != 0)
        pDockBar = DYNAMIC_DOWNCAST(CDockBar, GetControlBar(pBar->m_uMRUDockID));
    if (pDockBar == nullptr)
    {
        DockControlBar(pBar, static_cast<CDockBar*>(nullptr), lpRect);
        return;
    }
    pDockBar->ReDockControlBar(pBar, lpRect);
}

CMiniDockFrameWnd* CFrameWnd::CreateFloatingFrame(DWORD dwStyle)
{
    CRuntimeClass* pClass = m_pFloatingFrameClass != nullptr ? m_pFloatingFrameClass : RUNTIME_CLASS(CMiniDockFrameWnd);
    auto pFrame = DYNAMIC_DOWNCAST(CMiniDockFrameWnd, pClass->CreateObject());
    if (pFrame == nullptr)
        return nullptr;
    // A frame whose window fails has deleted itself.
    if (!pFrame->Create(this, dwStyle))
        return nullptr;
    return pFrame;
}

void CFrameWnd::FloatControlBar(CControlBar* pBar, CPoint point, DWORD dwStyle)
{
    if (pBar == nullptr || pBar->m_hWnd == nullptr)
        return;
    pBar->m_dwMRUFloatStyle = dwStyle;
    pBar->m_ptMRUFloatPos = point;

    // A bar alone in a floating frame of the same orientation just moves it.
    if (pBar->m_pDockSite != nullptr && pBar->m_pDockBar != nullptr)
    {
        CDockBar* pDockBar = pBar->m_pDockBar;
        if (pDockBar->m_bFloating && pDockBar->GetDockedCount() == 1 && (dwStyle & pDockBar->m_dwStyle & CBRS_ALIGN_ANY) != 0)
        {
            if (auto pDockFrame = DYNAMIC_DOWNCAST(CMiniDockFrameWnd, pDockBar->GetParentFrame()))
            {
                pDockFrame->SetWindowPos(nullptr, point.x, point.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
                pDockFrame->RecalcLayout(TRUE);
                pDockFrame->UpdateWindow();
                return;
            }
        }
    }

    if (pBar->m_dwStyle & CBRS_SIZE_DYNAMIC)
    {
        dwStyle |= CBRS_SIZE_DYNAMIC;
        if (dwStyle & CBRS_ORIENT_VERT)
            dwStyle = (dwStyle & ~CBRS_ALIGN_ANY) | CBRS_ALIGN_TOP;
    }
    CMiniDockFrameWnd* pDockFrame = CreateFloatingFrame(dwStyle);
    if (pDockFrame == nullptr)
        return;
    pDockFrame->SetWindowPos(nullptr, point.x, point.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    pDockFrame->m_wndDockBar.DockControlBar(pBar);
    pDockFrame->RecalcLayout(TRUE);
    if (pBar->GetStyle() & WS_VISIBLE)
    {
        pDockFrame->ShowWindow(SW_SHOWNA);
        pDockFrame->UpdateWindow();
    }
}

void CFrameWnd::GetDockState(CDockState& state) const
{
    state.Clear();
    for (POSITION pos = m_listControlBars.GetHeadPosition(); pos != nullptr;)
    {
        auto pBar = static_cast<CControlBar*>(m_listControlBars.GetNext(pos));
        if (pBar->m_hWnd == nullptr)
            continue;
        auto pInfo = new CControlBarInfo;
        pBar->GetBarInfo(pInfo);
        state.m_arrBarInfo.Add(pInfo);
    }
}

void CFrameWnd::SetDockState(const CDockState& state)
{
    // First the bars the state names, with floating frames made for the floating dock bars.
    for (INT_PTR i = 0; i < state.m_arrBarInfo.GetSize(); i++)
    {
        auto pInfo = static_cast<CControlBarInfo*>(state.m_arrBarInfo[i]);
        pInfo->m_pBar = nullptr;
        if (pInfo->m_bFloating)
        {
            // Only dock bars float; the bars inside come with them.
            CMiniDockFrameWnd* pDockFrame = CreateFloatingFrame(pInfo->m_bHorz ? CBRS_ALIGN_TOP : CBRS_ALIGN_LEFT);
            if (pDockFrame == nullptr)
                continue;
            CRect rect(pInfo->m_pointPos, CSize(10, 10));
            pDockFrame->SetWindowPos(nullptr, rect.left, rect.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            pInfo->m_pBar = &pDockFrame->m_wndDockBar;
        }
        else
        {
            pInfo->m_pBar = GetControlBar(pInfo->m_nBarID);
            // A bar the program no longer makes is skipped.
            if (pInfo->m_pBar == nullptr)
                continue;
        }
        pInfo->m_pBar->m_nMRUWidth = pInfo->m_nMRUWidth;
    }

    // Then each dock bar takes its bars, and each bar its visibility and place.
    for (INT_PTR i = 0; i < state.m_arrBarInfo.GetSize(); i++)
    {
        auto pInfo = static_cast<CControlBarInfo*>(state.m_arrBarInfo[i]);
        if (pInfo->m_pBar != nullptr && pInfo->m_pBar->IsDockBar())
            pInfo->m_pBar->SetBarInfo(pInfo, this);
    }
    for (INT_PTR i = 0; i < state.m_arrBarInfo.GetSize(); i++)
    {
        auto pInfo = static_cast<CControlBarInfo*>(state.m_arrBarInfo[i]);
        if (pInfo->m_pBar != nullptr && !pInfo->m_pBar->IsDockBar())
            pInfo->m_pBar->SetBarInfo(pInfo, this);
    }

    // Last, the floating frames with something to show appear; empty ones go.
    for (INT_PTR i = 0; i < state.m_arrBarInfo.GetSize(); i++)
    {
        auto pInfo = static_cast<CControlBarInfo*>(state.m_arrBarInfo[i]);
        if (pInfo->m_pBar == nullptr || !pInfo->m_bFloating)
            continue;
        auto pDockBar = static_cast<CDockBar*>(pInfo->m_pBar);
        CFrameWnd* pDockFrame = pDockBar->GetParentFrame();
        if (pDockFrame == nullptr)
            continue;
        if (pDockBar->GetDockedCount() == 0)
            pDockFrame->DestroyWindow();
        else
        {
            pDockFrame->RecalcLayout();
            if (pDockBar->GetDockedVisibleCount() > 0)
                pDockFrame->ShowWindow(SW_SHOWNA);
        }
    }
    DelayRecalcLayout();
}

void CFrameWnd::LoadBarState(LPCTSTR lpszProfileName)
{
    CDockState state;
    if (state.LoadState(lpszProfileName))
        SetDockState(state);
}

void CFrameWnd::SaveBarState(LPCTSTR lpszProfileName) const
{
    CDockState state;
    GetDockState(state);
    state.SaveState(lpszProfileName);
}

void CFrameWnd::OnUpdateControlBarMenu(CCmdUI* pCmdUI)
{
    CControlBar* pBar = GetControlBar(pCmdUI->m_nID);
    if (pBar != nullptr)
    {
        pCmdUI->SetCheck((pBar->GetStyle() & WS_VISIBLE) != 0);
        return;
    }
    pCmdUI->ContinueRouting();
}

BOOL CFrameWnd::OnBarCheck(UINT nID)
{
    CControlBar* pBar = GetControlBar(nID);
    if (pBar == nullptr)
        return FALSE;
    ShowControlBar(pBar, (pBar->GetStyle() & WS_VISIBLE) == 0, FALSE);
    return TRUE;
}

void CFrameWnd::OnUpdateKeyIndicator(CCmdUI* pCmdUI)
{
    int nVK;
    switch (pCmdUI->m_nID)
    {
    case ID_INDICATOR_CAPS:
        nVK = VK_CAPITAL;
        break;
    case ID_INDICATOR_NUM:
        nVK = VK_NUMLOCK;
        break;
    case ID_INDICATOR_SCRL:
        nVK = VK_SCROLL;
        break;
    case ID_INDICATOR_KANA:
        nVK = VK_KANA;
        break;
    default:
        return;
    }
    // The indicator shows while its key is toggled on.
    pCmdUI->Enable(::GetKeyState(nVK) & 0x0001);
}

// The dock manager's auto-hide strips: the auto-hide dock bars of the frame sides, the strips of auto-hidden
// panes, and the places of the panes that slide in beside them.
#include "docking/AutoHideDockBar.h"
#include "docking/AutoHideToolBar.h"
#include "docking/DockManager.h"
#include "docking/DockingControlBar.h"
#include "docking/Slider.h"

BOOL CKVXPDockManager::EnableAutoHideSides(DWORD dwSides, BOOL bClickToShow)
{
    m_bClickToShow = bClickToShow;
    static const DWORD kSides[] = {CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM, CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT};
    for (DWORD dwSide : kSides)
    {
        if ((dwSides & dwSide) == 0 || (m_dwEnabledAutoHideSides & dwSide) != 0)
        {
            continue;
        }
        if ((m_dwEnabledDockSides & dwSide) == 0 && !EnableDockSides(dwSide))
        {
            return FALSE;
        }
        if (!CreateDockSite(dwSide, RUNTIME_CLASS(CKVXPAutoHideDockBar)))
        {
            return FALSE;
        }
        m_dwEnabledAutoHideSides |= dwSide;
    }
    LayoutDockSites(nullptr);
    return TRUE;
}

CKVXPAutoHideToolBar* CKVXPDockManager::CreateAutoHideStrip(CKVXPDockingControlBar* pBar,
                                                            CKVXPAutoHideToolBar* pStrip)
{
    if (pBar == nullptr)
    {
        return nullptr;
    }
    const DWORD dwAlignment = pBar->GetCurrentAlignment();
    CKVXPAutoHideDockBar* pAutoHideDockBar = DYNAMIC_DOWNCAST(CKVXPAutoHideDockBar, FindDockBar(dwAlignment, FALSE));
    if (pAutoHideDockBar == nullptr)
    {
        return nullptr;
    }

    const BOOL bNewStrip = pStrip == nullptr;
    if (bNewStrip)
    {
        CRuntimeClass* pClass =
            m_pAutoHideToolbarRTC != nullptr ? m_pAutoHideToolbarRTC : RUNTIME_CLASS(CKVXPAutoHideToolBar);
        CObject* pObject = pClass->CreateObject();
        pStrip = dynamic_cast<CKVXPAutoHideToolBar*>(pObject);
        if (pStrip == nullptr)
        {
            delete pObject;
            return nullptr;
        }
        if (!pStrip->CreateBar(nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), m_pParentWnd, 1, 0))
        {
            delete pStrip;
            return nullptr;
        }
    }
    pStrip->SetEnabledAlignment(CBRS_ALIGN_ANY);
    pStrip->AddAutoHideWindow(pBar, dwAlignment);
    if (bNewStrip)
    {
        if ((pAutoHideDockBar->GetStyle() & WS_VISIBLE) == 0)
        {
            pAutoHideDockBar->ShowWindow(SW_SHOW);
        }
        pStrip->DockIntoBar(pAutoHideDockBar, nullptr, KVXP_DM_RECT);
    }
    LayoutDockSites(nullptr);

    CKVXPSlider* pSlider = pBar->GetDefaultSlider();
    if (pSlider != nullptr)
    {
        AddBar(pSlider, TRUE, TRUE);
        AlignAutoHidePane(pSlider, TRUE);
    }
    pBar->BringWindowToTop();
    if (pSlider != nullptr)
    {
        pSlider->BringWindowToTop();
    }
    return pStrip;
}

void CKVXPDockManager::HideAutoHidePanes(CKVXPDockingControlBar* pBarToExclude, BOOL bImmediately)
{
    for (POSITION pos = m_lstAutoHideBars.GetHeadPosition(); pos != nullptr;)
    {
        CKVXPSlider* pSlider = DYNAMIC_DOWNCAST(CKVXPSlider, m_lstAutoHideBars.GetNext(pos));
        CKVXPDockingControlBar* pBar = pSlider != nullptr ? pSlider->GetFirstPane() : nullptr;
        if (pBar != nullptr && pBar != pBarToExclude && pBar->GetSafeHwnd() != nullptr &&
            (pBar->GetStyle() & WS_VISIBLE) != 0)
        {
            pBar->StartSliding(FALSE, !bImmediately);
        }
    }
}

void CKVXPDockManager::AlignAutoHidePane(CKVXPSlider* pDefaultSlider, BOOL bIsVisible)
{
    if (AfxGetSafeHwnd(pDefaultSlider) == nullptr || AfxGetSafeHwnd(m_pParentWnd) == nullptr)
    {
        return;
    }
    const DWORD dwAlignment = pDefaultSlider->GetCurrentAlignment() & CBRS_ALIGN_ANY;
    const BOOL bHorz = (dwAlignment & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)) != 0;
    const BOOL bRTL = (m_pParentWnd->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    CRect rectInner = m_rectInnerDock;
    m_pParentWnd->ClientToScreen(&rectInner);

    if (bIsVisible)
    {
        CRect rect;
        pDefaultSlider->GetWindowRect(rect);
        const CSize size = pDefaultSlider->ComputeStretchSize(FALSE, bHorz);
        switch (dwAlignment)
        {
        case CBRS_ALIGN_TOP:
            rect.bottom = rect.top + size.cy;
            break;
        case CBRS_ALIGN_BOTTOM:
            rect.top = rect.bottom - size.cy;
            break;
        case CBRS_ALIGN_LEFT:
            rect.right = rect.left + size.cx;
            break;
        case CBRS_ALIGN_RIGHT:
            rect.left = rect.right - size.cx;
            break;
        default:
            break;
        }
        AlignRectInside(rectInner, rect, dwAlignment, bHorz, TRUE);
        pDefaultSlider->RepositionInRect(rect, nullptr);
        return;
    }

    CKVXPDockingControlBar* pBar = pDefaultSlider->GetFirstPane();
    CWnd* pParent = pDefaultSlider->GetParent();
    if (AfxGetSafeHwnd(pBar) == nullptr || pParent == nullptr)
    {
        return;
    }
    CRect rectSlider;
    CRect rectBar;
    pDefaultSlider->GetWindowRect(rectSlider);
    pBar->GetWindowRect(rectBar);
    pParent->ScreenToClient(&rectSlider);
    pParent->ScreenToClient(&rectBar);
    pParent->ScreenToClient(&rectInner);

    if (bHorz)
    {
        rectSlider.left = rectBar.left = rectInner.left;
        rectSlider.right = rectBar.right = rectInner.right;
    }
    else
    {
        rectSlider.top = rectBar.top = rectInner.top;
        rectSlider.bottom = rectBar.bottom = rectInner.bottom;
    }
    int dx = 0;
    int dy = 0;
    switch (dwAlignment)
    {
    case CBRS_ALIGN_LEFT:
        dx = bRTL ? rectInner.right - rectSlider.right : rectInner.left - rectSlider.left;
        break;
    case CBRS_ALIGN_RIGHT:
        dx = bRTL ? rectInner.left - rectSlider.left : rectInner.right - rectSlider.right;
        break;
    case CBRS_ALIGN_TOP:
        dy = rectInner.top - rectSlider.top;
        break;
    case CBRS_ALIGN_BOTTOM:
        dy = rectInner.bottom - rectSlider.bottom;
        break;
    default:
        break;
    }
    rectSlider.OffsetRect(dx, dy);
    rectBar.OffsetRect(dx, dy);
    pDefaultSlider->SetWindowPos(nullptr, rectSlider.left, rectSlider.top, rectSlider.Width(), rectSlider.Height(),
                                 SWP_NOZORDER | SWP_NOACTIVATE);
    pBar->SetWindowPos(nullptr, rectBar.left, rectBar.top, rectBar.Width(), rectBar.Height(),
                       SWP_NOZORDER | SWP_NOACTIVATE);
    pBar->UpdateDockingLayout();
}

void CKVXPDockManager::AlignAutoHideDockBars(CKVXPAutoHideDockBar* pDockBar)
{
    if (AfxGetSafeHwnd(pDockBar) == nullptr)
    {
        return;
    }
    CRect rectGiven;
    pDockBar->GetWindowRect(rectGiven);
    const DWORD dwGiven = pDockBar->GetCurrentAlignment() & CBRS_ALIGN_ANY;
    const BOOL bGivenHorz = (dwGiven & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)) != 0;
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != nullptr;)
    {
        CKVXPAutoHideDockBar* pOther = DYNAMIC_DOWNCAST(CKVXPAutoHideDockBar, m_lstControlBars.GetNext(pos));
        if (pOther == nullptr || pOther == pDockBar || pOther->GetSafeHwnd() == nullptr)
        {
            continue;
        }
        const DWORD dwOther = pOther->GetCurrentAlignment() & CBRS_ALIGN_ANY;
        const BOOL bOtherHorz = (dwOther & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)) != 0;
        CRect rectOther;
        pOther->GetWindowRect(rectOther);
        if (bOtherHorz == bGivenHorz || rectOther.IsRectEmpty())
        {
            continue;
        }
        if (dwGiven == CBRS_ALIGN_LEFT && dwOther == CBRS_ALIGN_TOP)
        {
            if (rectOther.bottom == rectGiven.top)
            {
                pOther->SetOffset(rectGiven.Width());
            }
            if (rectGiven.right == rectOther.left)
            {
                pDockBar->SetOffset(rectOther.Height());
            }
        }
        else if (dwGiven == CBRS_ALIGN_TOP && dwOther == CBRS_ALIGN_RIGHT)
        {
            if (rectGiven.right == rectOther.left)
            {
                pOther->SetOffset(rectGiven.Height());
            }
        }
        else if (dwGiven == CBRS_ALIGN_LEFT && dwOther == CBRS_ALIGN_BOTTOM)
        {
            if (rectGiven.bottom == rectOther.top)
            {
                pOther->SetOffset(rectGiven.Width());
            }
        }
    }
}

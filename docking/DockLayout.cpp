#include "core/GlobalData.h"
#include "docking/AutoHideDockBar.h"
#include "docking/ControlBar.h"
#include "docking/DockBar.h"
#include "docking/DockManager.h"
#include "docking/DockingControlBar.h"
#include "docking/Slider.h"

namespace
{
// Hidden control bars take no share; hidden dock bars keep theirs unless the frame shows no bars.
BOOL IsSkippedWhenHidden(CObject* pObject)
{
    return pObject->IsKindOf(RUNTIME_CLASS(CKVXPControlBar)) || pObject->IsKindOf(RUNTIME_CLASS(CKVXPSlider));
}

// A pane in a group docked at a frame side is placed by its group's slider.
BOOL IsPlacedBySlider(CObject* pObject)
{
    const CKVXPDockingControlBar* pPane = DYNAMIC_DOWNCAST(CKVXPDockingControlBar, pObject);
    return pPane != nullptr && pPane->GetDefaultSliderHandle() != nullptr;
}
} // namespace

void CKVXPDockManager::LayoutDockSites(HDWP* phdwp)
{
    if (m_bLockLayout || m_bLayoutBusy || AfxGetSafeHwnd(m_pParentWnd) == nullptr)
    {
        return;
    }
    CRect rectFrameClient;
    m_pParentWnd->GetClientRect(&rectFrameClient);
    const CRect rectArea = m_rectCustomClient.IsRectEmpty() ? rectFrameClient : m_rectCustomClient;
    m_rectClientAreaBounds = rectArea;
    if (!m_bEnabled || m_lstControlBars.IsEmpty())
    {
        return;
    }
    CFrameWnd* pTopFrame = m_pParentWnd->GetTopLevelFrame();
    if (::IsIconic(AfxGetSafeHwnd(pTopFrame != nullptr ? pTopFrame : m_pParentWnd)))
    {
        return;
    }

    m_bLayoutBusy = TRUE;
    const CRect rectInnerBefore = m_rectInnerDock;
    CRect rectInnerScreen;
    BOOL bInnerCaptured = FALSE;
    HDWP hdwpOwn = nullptr;
    HDWP* phdwpUsed = phdwp;
    if (phdwp == nullptr && !m_bPrintPreviewMode)
    {
        hdwpOwn = ::BeginDeferWindowPos(static_cast<int>(m_lstControlBars.GetCount()));
        phdwpUsed = &hdwpOwn;
    }
    HDWP hdwpNone = nullptr;
    HDWP& hdwp = phdwpUsed != nullptr ? *phdwpUsed : hdwpNone;

    CRect rectWork = rectArea;
    m_pParentWnd->ClientToScreen(&rectWork);

    // The inner docking rectangle is what is left right after the last dock bar of the list.
    POSITION posMarker = nullptr;
    {
        POSITION pos = m_lstControlBars.GetTailPosition();
        while (pos != nullptr)
        {
            POSITION posCur = pos;
            CObject* pObject = m_lstControlBars.GetPrev(pos);
            if (pObject->IsKindOf(RUNTIME_CLASS(CKVXPDockBar)))
            {
                if (posCur != m_lstControlBars.GetHeadPosition())
                {
                    posMarker = posCur;
                    m_lstControlBars.GetNext(posMarker);
                }
                break;
            }
        }
    }

    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != nullptr;)
    {
        CKVXPBaseControlBar* pBar = static_cast<CKVXPBaseControlBar*>(m_lstControlBars.GetNext(pos));
        const BOOL bHidden = (pBar->GetStyle() & WS_VISIBLE) == 0;
        if (bHidden && IsSkippedWhenHidden(pBar))
        {
            continue;
        }
        const BOOL bIsDockBar = pBar->IsKindOf(RUNTIME_CLASS(CKVXPDockBar));
        if (bHidden && bIsDockBar && (m_bPrintPreviewMode || m_bAllBarsHidden))
        {
            continue;
        }
        if (IsPlacedBySlider(pBar))
        {
            continue;
        }
        CRect rect;
        pBar->GetWindowRect(&rect);
        const CPoint ptBefore = rect.TopLeft();
        const DWORD dwAlignment = pBar->GetCurrentAlignment();
        const BOOL bHorz = pBar->IsHorizontalBar();
        const BOOL bResizable = pBar->IsResizable();

        const CSize size = pBar->ComputeStretchSize(FALSE, bHorz);
        if (bHorz)
        {
            if (dwAlignment & CBRS_ALIGN_TOP)
            {
                rect.bottom = rect.top + size.cy;
            }
            else
            {
                rect.top = rect.bottom - size.cy;
            }
        }
        else
        {
            if (dwAlignment & CBRS_ALIGN_LEFT)
            {
                rect.right = rect.left + size.cx;
            }
            else
            {
                rect.left = rect.right - size.cx;
            }
        }
        AlignRectInside(rectWork, rect, dwAlignment, bHorz, bResizable);

        if (bIsDockBar && (bHorz ? rect.Width() : rect.Height()) > 0)
        {
            CRect rectClient(0, 0, rect.Width(), rect.Height());
            static_cast<CKVXPDockBar*>(pBar)->RepositionBars(rectClient);
        }

        if (CKVXPSlider* pSlider = DYNAMIC_DOWNCAST(CKVXPSlider, pBar))
        {
            pSlider->RepositionInRect(rect, &hdwp);
        }
        else
        {
            CSize sizeOffset(ptBefore.x - rect.left, ptBefore.y - rect.top);
            CRect rectParent = rect;
            CWnd* pParent = pBar->GetParent();
            if (AfxGetSafeHwnd(pParent) != nullptr)
            {
                pParent->ScreenToClient(&rectParent);
            }
            hdwp = pBar->SetWindowPosDeferred(nullptr, rectParent.left, rectParent.top, rectParent.Width(),
                                              rectParent.Height(), SWP_NOZORDER | SWP_NOACTIVATE, hdwp);
            if (bIsDockBar)
            {
                m_pParentWnd->SendMessage(KVXM_ON_MOVE_DOCK_BAR, reinterpret_cast<WPARAM>(pBar),
                                          reinterpret_cast<LPARAM>(&sizeOffset));
            }
        }

        switch (dwAlignment & CBRS_ALIGN_ANY)
        {
        case CBRS_ALIGN_TOP:
            rectWork.top += rect.Height();
            break;
        case CBRS_ALIGN_BOTTOM:
            rectWork.bottom -= rect.Height();
            break;
        case CBRS_ALIGN_LEFT:
            rectWork.left += rect.Width();
            break;
        default:
            rectWork.right -= rect.Width();
            break;
        }
        if (pos == posMarker)
        {
            rectInnerScreen = rectWork;
            bInnerCaptured = TRUE;
        }
    }

    m_rectClientAreaBounds = rectWork;
    m_pParentWnd->ScreenToClient(&m_rectClientAreaBounds);
    if (bInnerCaptured)
    {
        m_pParentWnd->ScreenToClient(&rectInnerScreen);
        m_rectInnerDock = rectInnerScreen;
    }
    if (m_rectInnerDock.IsRectEmpty())
    {
        m_rectInnerDock = m_rectClientAreaBounds;
    }
    if (m_rectInnerDock != rectInnerBefore)
    {
        HideAutoHidePanes(nullptr, TRUE);
    }
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != nullptr;)
    {
        if (CKVXPAutoHideDockBar* pAutoHideBar = DYNAMIC_DOWNCAST(CKVXPAutoHideDockBar, m_lstControlBars.GetNext(pos)))
        {
            pAutoHideBar->SetOffset(0);
            AlignAutoHideDockBars(pAutoHideBar);
        }
    }

    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != nullptr;)
    {
        CKVXPDockBar* pDockBar = DYNAMIC_DOWNCAST(CKVXPDockBar, m_lstControlBars.GetNext(pos));
        if (pDockBar != nullptr && pDockBar->GetCurrentAlignment() == CBRS_ALIGN_RIGHT)
        {
            pDockBar->RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_INVALIDATE);
        }
    }
    if (hdwpOwn != nullptr)
    {
        ::EndDeferWindowPos(hdwpOwn);
    }
    m_bLayoutBusy = FALSE;
}

void CKVXPDockManager::RecalcLayout(BOOL /*bNotify*/)
{
    if (m_bLockLayout || m_bRecalcBusy || m_bSizing || !m_bEnabled)
    {
        return;
    }
    m_bRecalcBusy = TRUE;
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != nullptr;)
    {
        static_cast<CKVXPBaseControlBar*>(m_lstControlBars.GetNext(pos))->UpdateLayout();
    }
    LayoutDockSites();
    m_bRecalcBusy = FALSE;
}

void CKVXPDockManager::AlignRectInside(const CRect& rectArea, CRect& rect, DWORD dwAlignment, BOOL bHorz,
                                       BOOL bResizable)
{
    const int nWidth = rect.Width();
    const int nHeight = rect.Height();
    switch (dwAlignment & CBRS_ALIGN_ANY)
    {
    case CBRS_ALIGN_TOP:
        rect.SetRect(rectArea.left, rectArea.top, rectArea.right, rectArea.top + nHeight);
        break;
    case CBRS_ALIGN_LEFT:
        rect.SetRect(rectArea.left, rectArea.top, rectArea.left + nWidth, rectArea.bottom);
        break;
    case CBRS_ALIGN_RIGHT:
        rect.SetRect(rectArea.right - nWidth, rectArea.top, rectArea.right, rectArea.bottom);
        break;
    case CBRS_ALIGN_BOTTOM:
        rect.SetRect(rectArea.left, rectArea.bottom - nHeight, rectArea.right, rectArea.bottom);
        break;
    default:
        return;
    }
    if (!bResizable)
    {
        return;
    }
    if (bHorz && rect.Height() > rectArea.Height())
    {
        const int nExcess = rect.Height() - rectArea.Height();
        if (dwAlignment & CBRS_ALIGN_TOP)
        {
            rect.bottom -= nExcess;
        }
        else if (dwAlignment & CBRS_ALIGN_BOTTOM)
        {
            rect.top += nExcess;
        }
    }
    else if (!bHorz && rect.Width() > rectArea.Width())
    {
        const int nExcess = rect.Width() - rectArea.Width();
        if (dwAlignment & CBRS_ALIGN_LEFT)
        {
            rect.right -= nExcess;
        }
        else if (dwAlignment & CBRS_ALIGN_RIGHT)
        {
            rect.left += nExcess;
        }
    }
}

BOOL CKVXPDockManager::LimitDockedRect(CRect& rect, DWORD dwAlignment)
{
    const int nPercent = GetGlobalData()->m_nDockingPercent;
    const BOOL bRTL = AfxGetSafeHwnd(m_pParentWnd) != nullptr &&
                      (m_pParentWnd->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    switch (dwAlignment & CBRS_ALIGN_ANY)
    {
    case CBRS_ALIGN_TOP:
    case CBRS_ALIGN_BOTTOM:
    {
        const int nLimit = nPercent * m_rectClientAreaBounds.Height() / 100;
        if (rect.Height() < nLimit)
        {
            return FALSE;
        }
        if (dwAlignment & CBRS_ALIGN_TOP)
        {
            rect.bottom = rect.top + nLimit;
        }
        else
        {
            rect.top = rect.bottom - nLimit;
        }
        return TRUE;
    }
    case CBRS_ALIGN_LEFT:
    case CBRS_ALIGN_RIGHT:
    {
        const int nLimit = m_rectClientAreaBounds.Width() * nPercent / 100;
        if (rect.Width() < nLimit)
        {
            return FALSE;
        }
        const BOOL bFromLeft = ((dwAlignment & CBRS_ALIGN_LEFT) != 0) != bRTL;
        if (bFromLeft)
        {
            rect.right = rect.left + nLimit;
        }
        else
        {
            rect.left = rect.right - nLimit;
        }
        return TRUE;
    }
    default:
        return FALSE;
    }
}

#include "docking/BarContainer.h"

#include <algorithm>
#include <cstdlib>

#include "docking/BaseTabbedBar.h"
#include "docking/DockingControlBar.h"
#include "docking/MiniFrameWnd.h"
#include "docking/Slider.h"
#include "docking/WindowRects.h"
#include "themes/VisualManager.h"

IMPLEMENT_DYNAMIC(CKVXPBarContainer, CObject)

CObList CKVXPBarContainer::m_lstParkedNodes;
BOOL CKVXPBarContainer::m_bProportionalResize = FALSE;
BOOL CKVXPBarContainer::m_bKeepFirstPart = FALSE;

namespace
{
// Parked nodes stay valid for stale recent-docking references until the process ends.
struct CParkedNodesCleaner
{
    ~CParkedNodesCleaner()
    {
        while (!CKVXPBarContainer::m_lstParkedNodes.IsEmpty())
            delete CKVXPBarContainer::m_lstParkedNodes.RemoveHead();
    }
} g_parkedNodesCleaner;

// Rectangle sides along the split (y for a horizontal node) and across it.
LONG& Lo(CRect& rect, BOOL bHorz) { return bHorz ? rect.top : rect.left; }
LONG& Hi(CRect& rect, BOOL bHorz) { return bHorz ? rect.bottom : rect.right; }
LONG& LoX(CRect& rect, BOOL bHorz) { return bHorz ? rect.left : rect.top; }
LONG& HiX(CRect& rect, BOOL bHorz) { return bHorz ? rect.right : rect.bottom; }
int Ext(const CRect& rect, BOOL bHorz) { return bHorz ? rect.Height() : rect.Width(); }
int ExtX(const CRect& rect, BOOL bHorz) { return bHorz ? rect.Width() : rect.Height(); }
int Along(const CSize& size, BOOL bHorz) { return bHorz ? size.cy : size.cx; }
int Across(const CSize& size, BOOL bHorz) { return bHorz ? size.cx : size.cy; }

void ScreenToParent(const CWnd* pWnd, CRect& rect)
{
    HWND hWnd = AfxGetSafeHwnd(pWnd);
    HWND hParent = hWnd != nullptr ? ::GetParent(hWnd) : nullptr;
    if (hParent != nullptr)
        ::MapWindowPoints(nullptr, hParent, reinterpret_cast<LPPOINT>(&rect), 2);
}

// A stored share of 100 or 0 means nothing was recorded.
int UsableShare(int nShare) { return (nShare == 100 || nShare == 0) ? 50 : nShare; }

HDWP MoveBar(CKVXPBaseControlBar* pBar, CRect rect, BOOL bRepaint, HDWP* phdwp)
{
    HDWP hdwp = pBar->MoveWindowDeferred(rect, bRepaint, phdwp != nullptr ? *phdwp : nullptr);
    if (phdwp != nullptr)
        *phdwp = hdwp;
    return hdwp;
}

int Sign(int n) { return n < 0 ? -1 : 1; }
} // namespace

CKVXPBarContainer::CKVXPBarContainer(CKVXPBarContainerManager* pManager, CKVXPDockingControlBar* pFirstBar,
    CKVXPDockingControlBar* pSecondBar, CKVXPSlider* pSlider)
    : m_pFirstBar(pFirstBar), m_pSecondBar(pSecondBar), m_pSlider(pSlider), m_pFirstChild(nullptr),
      m_pSecondChild(nullptr), m_pParent(nullptr), m_pManager(pManager), m_nShare(50), m_bSavedHorz(FALSE),
      m_nRefCount(0), m_nSavedOrientation(0), m_nSavedFirstID(-1), m_nSavedSecondID(-1), m_nSavedSliderID(-1),
      m_lstFirstTabIds(10), m_lstSecondTabIds(10), m_bDetached(FALSE)
{
}

CKVXPBarContainer::~CKVXPBarContainer()
{
    m_bDetached = TRUE;
    CKVXPBarContainer* pChild = m_pFirstChild;
    m_pFirstChild = nullptr;
    delete pChild;
    pChild = m_pSecondChild;
    m_pSecondChild = nullptr;
    delete pChild;

    CKVXPSlider* pSlider = m_pSlider;
    m_pSlider = nullptr;
    if (pSlider != nullptr && !pSlider->IsDefault() && pSlider->GetSafeHwnd() != nullptr)
        pSlider->DestroyWindow();
}

BOOL CKVXPBarContainer::IsGroupAutoHidden() const
{
    CKVXPSlider* pDefault = m_pManager != nullptr ? m_pManager->GetDefaultSlider() : nullptr;
    return pDefault != nullptr && pDefault->IsAutoHideMode();
}

BOOL CKVXPBarContainer::IsBarCounted(CKVXPDockingControlBar* pBar) const
{
    return pBar != nullptr && (IsWndVisible(pBar) || IsGroupAutoHidden());
}

BOOL CKVXPBarContainer::IsChildCounted(CKVXPBarContainer* pChild) const
{
    return pChild != nullptr && (pChild->HasVisiblePanes() || IsGroupAutoHidden());
}

CWnd* CKVXPBarContainer::GetDockSite() const
{
    return m_pManager != nullptr ? m_pManager->GetDockSite() : nullptr;
}

int CKVXPBarContainer::GetSliderThickness() const
{
    return m_pSlider != nullptr ? m_pSlider->GetWidth() : 0;
}

void CKVXPBarContainer::GetContainerRect(CRect& rect, BOOL bIncludeHidden) const
{
    rect.SetRectEmpty();
    const BOOL bAutoHidden = IsGroupAutoHidden();
    for (int i = 0; i < 2; i++)
    {
        CKVXPDockingControlBar* pBar = i == 0 ? m_pFirstBar : m_pSecondBar;
        if (pBar == nullptr || !(IsWndVisible(pBar) || bIncludeHidden || bAutoHidden))
            continue;
        CRect rectBar = WindowRectOf(pBar);
        if (rectBar.IsRectEmpty())
        {
            CSize sizeMin;
            pBar->GetMinimumSize(sizeMin);
            if (rectBar.Width() == 0)
                rectBar.right = rectBar.left + sizeMin.cx;
            if (rectBar.Height() == 0)
                rectBar.bottom = rectBar.top + sizeMin.cy;
        }
        else if (CKVXPDockingControlBar::m_bFloatAtCurrentRect && pBar->IsFloating())
        {
            // A floating pane is measured with the caption its mini frame will draw.
            CKVXPVisualManager* pVM = CKVXPVisualManager::GetCurrent();
            const int nExtra = pVM->GetCaptionButtonExtraSize().cy + pVM->GetDockingCaptionHeightDelta() +
                pBar->GetCaptionHeight() + 2 * pBar->GetCaptionOffset();
            if (i == 0)
                rectBar.bottom += nExtra;
            else
                rectBar.top -= nExtra;
        }
        if (!bAutoHidden && pBar->IsShowFlagRaised())
            rectBar.SetRectEmpty();
        if (!rectBar.IsRectEmpty())
            rect.UnionRect(rect, rectBar);
    }
    for (CKVXPBarContainer* pChild : {m_pFirstChild, m_pSecondChild})
    {
        if (pChild == nullptr || !(pChild->HasVisiblePanes() || bIncludeHidden || bAutoHidden))
            continue;
        CRect rectChild;
        pChild->GetContainerRect(rectChild);
        if (!rectChild.IsRectEmpty())
            rect.UnionRect(rect, rectChild);
    }
}

void CKVXPBarContainer::GetMinSize(CSize& size) const
{
    size = CSize(0, 0);
    CSize sizes[4] = {CSize(0, 0), CSize(0, 0), CSize(0, 0), CSize(0, 0)};
    if (IsBarCounted(m_pFirstBar))
        m_pFirstBar->GetMinimumSize(sizes[0]);
    if (IsBarCounted(m_pSecondBar))
        m_pSecondBar->GetMinimumSize(sizes[1]);
    if (IsChildCounted(m_pFirstChild))
        m_pFirstChild->GetMinSize(sizes[2]);
    if (IsChildCounted(m_pSecondChild))
        m_pSecondChild->GetMinSize(sizes[3]);

    if (m_pSlider == nullptr || (!IsWndVisible(m_pSlider) && !IsGroupAutoHidden()))
    {
        size.cx = std::max(sizes[0].cx, sizes[1].cx);
        size.cy = std::max(sizes[0].cy, sizes[1].cy);
        if (m_pFirstChild != nullptr && m_pFirstChild->HasVisiblePanes())
            size = sizes[2];
        if (m_pSecondChild != nullptr && m_pSecondChild->HasVisiblePanes())
            size = sizes[3];
        return;
    }
    const BOOL bHorz = IsHorizontal();
    int nAcross = 0;
    int nAlong = GetSliderThickness();
    for (const CSize& s : sizes)
    {
        nAcross = std::max(nAcross, Across(s, bHorz));
        nAlong += Along(s, bHorz);
    }
    size = bHorz ? CSize(nAcross, nAlong) : CSize(nAlong, nAcross);
}

void CKVXPBarContainer::GetFirstMinSize(CSize& size) const
{
    size = CSize(0, 0);
    CSize sizeBar(0, 0), sizeChild(0, 0);
    if (IsBarCounted(m_pFirstBar))
        m_pFirstBar->GetMinimumSize(sizeBar);
    if (IsChildCounted(m_pFirstChild))
        m_pFirstChild->GetMinSize(sizeChild);
    size = CSize(std::max(sizeBar.cx, sizeChild.cx), std::max(sizeBar.cy, sizeChild.cy));
}

void CKVXPBarContainer::GetSecondMinSize(CSize& size) const
{
    size = CSize(0, 0);
    CSize sizeBar(0, 0), sizeChild(0, 0);
    if (IsBarCounted(m_pSecondBar))
        m_pSecondBar->GetMinimumSize(sizeBar);
    if (IsChildCounted(m_pSecondChild))
        m_pSecondChild->GetMinSize(sizeChild);
    size = CSize(std::max(sizeBar.cx, sizeChild.cx), std::max(sizeBar.cy, sizeChild.cy));
}

int CKVXPBarContainer::GetResizeStep() const
{
    // Panes have no resize step of their own: only child nodes can report one.
    int nFirst = -1;
    int nSecond = -1;
    if (m_pFirstBar == nullptr && m_pFirstChild != nullptr)
        nFirst = m_pFirstChild->GetResizeStep();
    if (m_pSecondBar == nullptr && m_pSecondChild != nullptr)
        nSecond = m_pSecondChild->GetResizeStep();
    return std::max(nFirst, nSecond);
}

int CKVXPBarContainer::GiveRectToOtherPart(CKVXPDockingControlBar* pBarExcluded, int nSkip)
{
    if (nSkip != 0)
        return nSkip;
    CRect rect;
    GetContainerRect(rect, TRUE);
    ScreenToSite(GetDockSite(), rect);
    for (CKVXPDockingControlBar* pBar : {m_pFirstBar, m_pSecondBar})
    {
        if (pBar != nullptr && pBar != pBarExcluded)
        {
            pBar->SetWindowPosDeferred(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                SWP_NOZORDER | SWP_NOACTIVATE);
            return 0;
        }
    }
    for (CKVXPBarContainer* pChild : {m_pFirstChild, m_pSecondChild})
    {
        if (pChild != nullptr)
        {
            pChild->Resize(rect.left, rect.top, rect.right, rect.bottom, nullptr, TRUE);
            return 0;
        }
    }
    return 0;
}

CKVXPBarContainer* CKVXPBarContainer::RemovePaneFromTree(CKVXPDockingControlBar* pBar)
{
    CKVXPBarContainer* pNode = Find(pBar, findFirstPane);
    BOOL bSecond = FALSE;
    if (pNode == nullptr)
    {
        pNode = Find(pBar, findSecondPane);
        bSecond = TRUE;
    }
    if (pNode != nullptr)
        pNode->RemovePane(pBar, bSecond);
    return pNode;
}

void CKVXPBarContainer::FindNonEmptyAncestor(CKVXPBarContainer*& pAncestor) const
{
    pAncestor = m_pParent;
    while (pAncestor != nullptr && pAncestor->IsEmpty())
        pAncestor = pAncestor->m_pParent;
}

void CKVXPBarContainer::RemovePane(CKVXPDockingControlBar* pBar, BOOL bSecondPlace)
{
    CRect rectNode;
    GetContainerRect(rectNode);
    const CRect rectBar = WindowRectOf(pBar);
    HDWP hdwp = ::BeginDeferWindowPos(10);

    CKVXPDockingControlBar*& pPlace = bSecondPlace ? m_pSecondBar : m_pFirstBar;
    if (pBar != nullptr && pPlace == pBar)
    {
        pPlace = nullptr;
        CKVXPDockingControlBar* pOtherBar = bSecondPlace ? m_pFirstBar : m_pSecondBar;
        CKVXPBarContainer* pOtherChild = bSecondPlace ? m_pFirstChild : m_pSecondChild;
        if (pOtherBar != nullptr)
        {
            CSize sizeChange;
            pOtherBar->ResizeToRect(sizeChange, rectNode, FALSE, hdwp);
        }
        else if (pOtherChild != nullptr && !pOtherChild->IsEmpty())
        {
            CRect rect(rectNode);
            ScreenToSite(GetDockSite(), rect);
            Resize(rect.left, rect.top, rect.right, rect.bottom, &hdwp, FALSE);
        }
        else
        {
            CKVXPBarContainer* pAncestor = nullptr;
            FindNonEmptyAncestor(pAncestor);
            if (pAncestor != nullptr && pAncestor->m_pSlider != nullptr)
            {
                const BOOL bSliderHorz = pAncestor->m_pSlider->IsHorizontalBar();
                const int nExtent = bSliderHorz ? rectBar.Height() : rectBar.Width();
                const int nAmount = pAncestor->m_pSlider->GetWidth() + 2 * nExtent + 2;
                if (pAncestor->IsFirstPartEmpty(FALSE))
                    pAncestor->ResizeAtEdge(-nAmount, !bSliderHorz, FALSE, TRUE, &hdwp);
                else if (pAncestor->IsSecondPartEmpty(FALSE))
                    pAncestor->ResizeAtEdge(nAmount, !bSliderHorz, TRUE, TRUE, &hdwp);
            }
        }
    }
    if (hdwp != nullptr)
        ::EndDeferWindowPos(hdwp);

    if (m_pSlider == nullptr)
    {
        m_pFirstBar = nullptr;
        m_pSecondBar = nullptr;
        // Children let go here are parked, never freed, like collapsed nodes.
        for (CKVXPBarContainer** ppChild : {&m_pFirstChild, &m_pSecondChild})
        {
            if (*ppChild != nullptr)
            {
                (*ppChild)->m_bDetached = TRUE;
                (*ppChild)->m_pParent = nullptr;
                m_lstParkedNodes.AddTail(*ppChild);
                *ppChild = nullptr;
            }
        }
    }
}

void CKVXPBarContainer::StoreRecentNode(CKVXPDockingControlBar* pBar)
{
    if (pBar == nullptr)
        return;
    CKVXPSlider* pDefault = pBar->GetDefaultSlider();
    const BOOL bInMiniFrame = pBar->GetParentMiniFrame() != nullptr;
    if (pDefault != nullptr && pDefault->IsAutoHideMode() && !bInMiniFrame)
        return;

    CKVXPRecentDockInfo& info = pBar->GetRecentDockInfo();
    CKVXPRecentPlaceInfo& place = bInMiniFrame ? info.m_recentFloatingInfo : info.m_recentDockedInfo;
    if (place.m_pRecentBarContainer != this)
    {
        CKVXPBarContainer* pOld = place.m_pRecentBarContainer;
        place.m_pRecentBarContainer = this;
        AddRef();
        if (pOld != nullptr && !pOld->IsDetached())
            pOld->Release();
    }
    place.m_bIsRecentLeftBar = IsFirstPane(pBar);
    place.m_nShare = pBar->GetContainerShare();
    CRect rect = WindowRectOf(pBar);
    ScreenToSite(GetDockSite(), rect);
    place.m_rectDockedRect = rect;
}

void CKVXPBarContainer::MoveTo(int x, int y)
{
    const UINT nFlags = SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE;
    CRect rectFirst;
    if (m_pFirstBar != nullptr)
    {
        m_pFirstBar->SetWindowPosDeferred(nullptr, x, y, 0, 0, nFlags);
        rectFirst = WindowRectOf(m_pFirstBar);
    }
    else if (m_pFirstChild != nullptr)
    {
        m_pFirstChild->MoveTo(x, y);
        m_pFirstChild->GetContainerRect(rectFirst);
    }
    const int w = rectFirst.Width();
    const int h = rectFirst.Height();
    int xSecond = x + w;
    int ySecond = y + h;
    if (m_pSlider != nullptr)
    {
        const int t = GetSliderThickness();
        if (m_pSlider->IsHorizontalBar())
        {
            m_pSlider->SetWindowPosDeferred(nullptr, x, y + h, 0, 0, nFlags);
            xSecond = x;
            ySecond = y + h + t;
        }
        else
        {
            m_pSlider->SetWindowPosDeferred(nullptr, x + w, y, 0, 0, nFlags);
            xSecond = x + w + t;
            ySecond = y;
        }
    }
    if (m_pSecondBar != nullptr)
        m_pSecondBar->SetWindowPosDeferred(nullptr, xSecond, ySecond, 0, 0, nFlags);
    else if (m_pSecondChild != nullptr)
        m_pSecondChild->MoveTo(xSecond, ySecond);
}

CSize& CKVXPBarContainer::ClampDelta(CSize& size, int dx, int dy, BOOL bSecondSide) const
{
    CRect rect;
    GetContainerRect(rect);
    CSize sizeMin;
    GetMinSize(sizeMin);
    CRect rectNew(rect);
    if (bSecondSide)
    {
        rectNew.right += dx;
        rectNew.bottom += dy;
    }
    else
    {
        rectNew.left += dx;
        rectNew.top += dy;
    }
    if (rectNew.Width() < sizeMin.cx)
        dx = Sign(dx) * std::max(0, static_cast<int>(rect.Width() - sizeMin.cx));
    if (rectNew.Height() < sizeMin.cy)
        dy = Sign(dy) * std::max(0, static_cast<int>(rect.Height() - sizeMin.cy));
    size = CSize(dx, dy);
    return size;
}

int CKVXPBarContainer::CalcChildResize(int nDelta, CKVXPDockingControlBar* pBar, CKVXPBarContainer* pChild,
    BOOL bSecondSide) const
{
    const BOOL bHorz = IsHorizontal();
    if (pBar != nullptr)
    {
        CRect rect = WindowRectOf(pBar);
        if (bSecondSide)
            Hi(rect, bHorz) += nDelta;
        else
            Lo(rect, bHorz) += nDelta;
        CSize sizeChange;
        pBar->CalcSizeChange(sizeChange, rect);
        return Along(sizeChange, bHorz);
    }
    if (pChild != nullptr)
    {
        CSize size;
        pChild->ClampDelta(size, bHorz ? 0 : nDelta, bHorz ? nDelta : 0, bSecondSide);
        return Along(size, bHorz);
    }
    return nDelta;
}

void CKVXPBarContainer::ResizeChild(int nDelta, CKVXPDockingControlBar* pBar, CKVXPBarContainer* pChild, BOOL bHorz,
    BOOL bSecondSide, HDWP* phdwp)
{
    if (pBar != nullptr)
    {
        // bHorz: the edge moves along x, as in ResizeAtEdge.
        CRect rect = WindowRectOf(pBar);
        if (bHorz)
            (bSecondSide ? rect.right : rect.left) += nDelta;
        else
            (bSecondSide ? rect.bottom : rect.top) += nDelta;
        CSize sizeChange;
        pBar->ResizeToRect(sizeChange, rect, FALSE, phdwp != nullptr ? *phdwp : nullptr);
    }
    else if (pChild != nullptr)
    {
        pChild->ResizeAtEdge(nDelta, bHorz, bSecondSide, TRUE, phdwp);
    }
}

int CKVXPBarContainer::ResizeAtEdge(int nDelta, BOOL bHorz, BOOL bSecondSide, BOOL bMoveSlider, HDWP* phdwp)
{
    CWnd* pMainWnd = AfxGetMainWnd();
    if (bHorz && pMainWnd != nullptr && pMainWnd->GetSafeHwnd() != nullptr &&
        (pMainWnd->GetExStyle() & WS_EX_LAYOUTRTL) != 0)
        nDelta = -nDelta;

    CSize sizeLimit;
    ClampDelta(sizeLimit, bHorz ? nDelta : 0, bHorz ? 0 : nDelta, bSecondSide);
    const int nLimit = bHorz ? sizeLimit.cx : sizeLimit.cy;
    const int nApplied = Sign(nDelta) * std::min(std::abs(nDelta), std::abs(nLimit));
    if (nApplied == 0)
        return 0;

    const BOOL bSliderParallel = m_pSlider != nullptr && (bHorz ? !m_pSlider->IsHorizontalBar()
                                                                : m_pSlider->IsHorizontalBar());
    if (bSliderParallel)
    {
        // Only the part at the moved edge changes; the slider between the parts stays where it is.
        if (bSecondSide)
            ResizeChild(nDelta, m_pSecondBar, m_pSecondChild, bHorz, bSecondSide, phdwp);
        else
            ResizeChild(nDelta, m_pFirstBar, m_pFirstChild, bHorz, bSecondSide, phdwp);
        return nApplied;
    }

    ResizeChild(nApplied, m_pFirstBar, m_pFirstChild, bHorz, bSecondSide, phdwp);
    ResizeChild(nApplied, m_pSecondBar, m_pSecondChild, bHorz, bSecondSide, phdwp);
    if (bMoveSlider && m_pSlider != nullptr)
    {
        CRect rect = WindowRectOf(m_pSlider);
        if (m_pSlider->IsHorizontalBar())
            (bSecondSide ? rect.right : rect.left) += nApplied;
        else
            (bSecondSide ? rect.bottom : rect.top) += nApplied;
        if (IsWndVisible(m_pSlider))
        {
            ScreenToParent(m_pSlider, rect);
            MoveBar(m_pSlider, rect, TRUE, phdwp);
        }
    }
    return nApplied;
}

BOOL CKVXPBarContainer::GetPartGeometry(BOOL bFirst, CRect& rect, CSize& sizeMin) const
{
    CKVXPDockingControlBar* pBar = bFirst ? m_pFirstBar : m_pSecondBar;
    CKVXPBarContainer* pChild = bFirst ? m_pFirstChild : m_pSecondChild;
    rect.SetRectEmpty();
    sizeMin = CSize(0, 0);
    if (IsBarCounted(pBar))
    {
        rect = WindowRectOf(pBar);
        pBar->GetMinimumSize(sizeMin);
        return TRUE;
    }
    if (IsChildCounted(pChild))
    {
        pChild->GetContainerRect(rect);
        pChild->GetMinSize(sizeMin);
        return TRUE;
    }
    return FALSE;
}

int CKVXPBarContainer::Resize(int nLeft, int nTop, int nRight, int nBottom, HDWP* phdwp, BOOL bFlag)
{
    CRect rectNew(nLeft, nTop, nRight, nBottom);
    const BOOL bAutoHidden = IsGroupAutoHidden();
    const BOOL bHandleMin = CKVXPControlBar::m_bHandleMinSize;

    CRect rectNode;
    GetContainerRect(rectNode);
    CRect rectFirst, rectSecond;
    CSize sizeMinFirst, sizeMinSecond;
    GetPartGeometry(TRUE, rectFirst, sizeMinFirst);
    GetPartGeometry(FALSE, rectSecond, sizeMinSecond);
    const BOOL bFirstEmpty = IsFirstPartEmpty(!bAutoHidden);
    const BOOL bSecondEmpty = IsSecondPartEmpty(!bAutoHidden);

    if (bFirstEmpty && bSecondEmpty)
        return 1;
    if (bFirstEmpty || bSecondEmpty)
    {
        CKVXPDockingControlBar* pBar = bSecondEmpty ? m_pFirstBar : m_pSecondBar;
        CKVXPBarContainer* pChild = bSecondEmpty ? m_pFirstChild : m_pSecondChild;
        const CSize sizeMin = bSecondEmpty ? sizeMinFirst : sizeMinSecond;
        int nResult = 0;
        if (pBar != nullptr)
        {
            CRect rect(rectNew);
            if (bHandleMin)
            {
                if (rect.Width() < sizeMin.cx)
                    rect.right = rect.left + sizeMin.cx;
                if (rect.Height() < sizeMin.cy)
                    rect.bottom = rect.top + sizeMin.cy;
            }
            MoveBar(pBar, rect, bFlag, phdwp);
        }
        if (pChild != nullptr)
            nResult = pChild->Resize(rectNew.left, rectNew.top, rectNew.right, rectNew.bottom, phdwp, bFlag);
        return nResult;
    }

    const BOOL bHorz = IsHorizontal();
    const int nTotal = Ext(rectNode, bHorz);
    int nFirst = Ext(rectFirst, bHorz);
    const int nSecond = Ext(rectSecond, bHorz);
    const int nChange = Ext(rectNew, bHorz) - nTotal;

    int nFromShare = -1;
    if (!(nTotal >= nFirst + nSecond && !rectFirst.IsRectEmpty() && !rectSecond.IsRectEmpty()))
    {
        nFromShare = 50;
        if (nFirst == nTotal)
        {
            const int q = UsableShare(m_pSecondBar != nullptr ? m_pSecondBar->GetContainerShare()
                                      : m_pSecondChild != nullptr ? m_pSecondChild->m_nShare : 50);
            nFirst = nTotal - nTotal * q / 100;
            nFromShare = 100 - q;
        }
        else if (nSecond == nTotal)
        {
            nFromShare = UsableShare(m_pFirstBar != nullptr ? m_pFirstBar->GetContainerShare()
                                     : m_pFirstChild != nullptr ? m_pFirstChild->m_nShare : 50);
            nFirst = nTotal * nFromShare / 100;
        }
    }

    // A node without extent yet is split in halves.
    double w = nTotal != 0 ? static_cast<double>(nFirst) / nTotal * 100.0 : 50.0;
    if (w == 100.0 || w == 0.0)
        w = 50.0;

    const int t = (m_pSlider != nullptr && (IsWndVisible(m_pSlider) || bAutoHidden)) ? GetSliderThickness() : 0;
    int nExtent = nFirst;
    if (m_bProportionalResize)
    {
        if (nChange != 0)
            nExtent = nFirst + static_cast<int>(nChange * w / 100.0);
        else if (nFromShare != -1)
            w = nFromShare;
    }
    else if (m_bKeepFirstPart)
    {
        if (m_pSlider != nullptr && ::GetCapture() != m_pSlider->GetSafeHwnd())
        {
            CRect rectSlider = WindowRectOf(m_pSlider);
            ScreenToSite(GetDockSite(), rectSlider);
            nExtent = Lo(rectSlider, bHorz) - Lo(rectNew, bHorz);
        }
        w = nTotal != 0 ? static_cast<double>(nExtent) / nTotal * 100.0 : 50.0;
    }
    else if (nChange > 0)
        nExtent = nFirst + static_cast<int>(nChange * (100.0 - w) / 100.0);
    else if (nChange < 0)
        nExtent = nFirst + static_cast<int>(nChange * w / 100.0);
    else if (nFromShare != -1)
        w = nFromShare;

    const int s = Lo(rectNew, bHorz);
    const int n = Hi(rectNew, bHorz);
    CRect rect1(rectNew), rectSlider(rectNew), rect2(rectNew);
    Hi(rect1, bHorz) = s + nExtent;
    Lo(rectSlider, bHorz) = s + nExtent;
    Hi(rectSlider, bHorz) = s + nExtent + t;
    Lo(rect2, bHorz) = s + nExtent + t;
    Hi(rect2, bHorz) = n;

    if (bHandleMin)
    {
        const int m1 = Along(sizeMinFirst, bHorz);
        const int m2 = Along(sizeMinSecond, bHorz);
        auto placeFirstAtMin = [&]() {
            Hi(rect1, bHorz) = s + m1;
            Lo(rectSlider, bHorz) = s + m1;
            Hi(rectSlider, bHorz) = s + m1 + t;
            Lo(rect2, bHorz) = s + m1 + t;
            if (Ext(rect2, bHorz) < m2)
                Hi(rect2, bHorz) = Lo(rect2, bHorz) + m2;
        };
        if (s + nExtent < s + m1)
            placeFirstAtMin();
        else if (n - (s + nExtent + t) < m2)
        {
            const int nEnd = n - t - m2;
            if (nEnd - s < m1)
                placeFirstAtMin();
            else
            {
                Hi(rect1, bHorz) = nEnd;
                Lo(rectSlider, bHorz) = nEnd;
                Hi(rectSlider, bHorz) = nEnd + t;
                Lo(rect2, bHorz) = nEnd + t;
                Hi(rect2, bHorz) = n;
            }
        }
        w = nTotal != 0 ? static_cast<double>(Ext(rect1, bHorz)) / nTotal * 100.0 : 50.0;
        const int nMinAcross = Across(sizeMinFirst, bHorz);
        if (ExtX(rect1, bHorz) < nMinAcross)
        {
            HiX(rect1, bHorz) = LoX(rect1, bHorz) + nMinAcross;
            HiX(rect2, bHorz) = LoX(rect2, bHorz) + nMinAcross;
        }
    }

    const int nShareFirst = static_cast<int>(w);
    if (m_pFirstBar != nullptr)
    {
        MoveBar(m_pFirstBar, rect1, bFlag, phdwp);
        m_pFirstBar->SetContainerShare(nShareFirst);
    }
    if (m_pFirstChild != nullptr)
    {
        m_pFirstChild->Resize(rect1.left, rect1.top, rect1.right, rect1.bottom, phdwp, bFlag);
        m_pFirstChild->m_nShare = nShareFirst;
    }
    if (m_pSecondBar != nullptr)
    {
        MoveBar(m_pSecondBar, rect2, bFlag, phdwp);
        m_pSecondBar->SetContainerShare(100 - nShareFirst);
    }
    if (m_pSecondChild != nullptr)
    {
        m_pSecondChild->Resize(rect2.left, rect2.top, rect2.right, rect2.bottom, phdwp, bFlag);
        m_pSecondChild->m_nShare = 100 - nShareFirst;
    }
    if (IsWndVisible(m_pSlider))
        MoveBar(m_pSlider, rectSlider, TRUE, phdwp);
    return 0;
}

int CKVXPBarContainer::MoveSplit(int nOffset, HDWP* phdwp)
{
    const BOOL bHorz = IsHorizontal();
    CWnd* pSite = m_pSlider != nullptr ? m_pSlider->GetParent() : GetDockSite();
    CRect rects[2];
    CSize sizesMin[2];
    for (int i = 0; i < 2; i++)
    {
        CKVXPDockingControlBar* pBar = i == 0 ? m_pFirstBar : m_pSecondBar;
        CKVXPBarContainer* pChild = i == 0 ? m_pFirstChild : m_pSecondChild;
        sizesMin[i] = CSize(0, 0);
        if (pBar != nullptr)
        {
            rects[i] = WindowRectOf(pBar);
            pBar->GetMinimumSize(sizesMin[i]);
        }
        else if (pChild != nullptr)
        {
            pChild->GetContainerRect(rects[i]);
            pChild->GetMinSize(sizesMin[i]);
        }
        ScreenToSite(pSite, rects[i]);
    }
    if (!rects[0].IsRectEmpty())
    {
        Hi(rects[0], bHorz) += nOffset;
        if (Ext(rects[0], bHorz) < Along(sizesMin[0], bHorz))
            Hi(rects[0], bHorz) = Lo(rects[0], bHorz) + Along(sizesMin[0], bHorz);
    }
    if (!rects[1].IsRectEmpty())
    {
        Lo(rects[1], bHorz) += nOffset;
        if (Ext(rects[1], bHorz) < Along(sizesMin[1], bHorz))
            Lo(rects[1], bHorz) = Hi(rects[1], bHorz) - Along(sizesMin[1], bHorz);
    }
    for (int i = 0; i < 2; i++)
    {
        CKVXPDockingControlBar* pBar = i == 0 ? m_pFirstBar : m_pSecondBar;
        CKVXPBarContainer* pChild = i == 0 ? m_pFirstChild : m_pSecondChild;
        if (pBar != nullptr)
            MoveBar(pBar, rects[i], TRUE, phdwp);
        else if (pChild != nullptr)
            pChild->Resize(rects[i].left, rects[i].top, rects[i].right, rects[i].bottom, phdwp, FALSE);
    }
    return nOffset;
}

void CKVXPBarContainer::ResizeSide(int nDelta, BOOL bFirstPart, HDWP* phdwp)
{
    if (m_pSlider == nullptr)
        return;
    const BOOL bHorz = IsHorizontal();
    CKVXPDockingControlBar* pBar = bFirstPart ? m_pFirstBar : m_pSecondBar;
    CKVXPBarContainer* pChild = bFirstPart ? m_pFirstChild : m_pSecondChild;
    CRect rect;
    CSize sizeMin(0, 0);
    if (pChild != nullptr)
    {
        pChild->GetContainerRect(rect);
        pChild->GetMinSize(sizeMin);
    }
    else if (pBar != nullptr)
    {
        rect = WindowRectOf(pBar);
        pBar->GetMinimumSize(sizeMin);
    }
    else
        return;
    const int nMin = Along(sizeMin, bHorz);
    const int nLo = Lo(rect, bHorz);
    const int nHi = Hi(rect, bHorz);
    if (bFirstPart)
        Hi(rect, bHorz) = std::max(nHi + nDelta, nLo + nMin);
    else
        Lo(rect, bHorz) = std::min(nLo + nDelta, nHi - nMin);
    ScreenToSite(GetDockSite(), rect);
    if (pChild != nullptr)
        pChild->Resize(rect.left, rect.top, rect.right, rect.bottom, phdwp, FALSE);
    else
        MoveBar(pBar, rect, FALSE, phdwp);
}

CKVXPBarContainer* CKVXPBarContainer::SplitOffVisible(CKVXPBarContainer* pParent)
{
    CKVXPBarContainer* pCopy = m_pManager != nullptr ? m_pManager->CreateContainer() : new CKVXPBarContainer;
    pCopy->m_pParent = pParent;
    if (IsWndVisible(m_pFirstBar))
    {
        pCopy->m_pFirstBar = m_pFirstBar;
        m_pFirstBar = nullptr;
    }
    if (IsWndVisible(m_pSecondBar))
    {
        pCopy->m_pSecondBar = m_pSecondBar;
        m_pSecondBar = nullptr;
    }
    if (m_pFirstChild != nullptr)
        pCopy->SetChild(m_pFirstChild->SplitOffVisible(pCopy), TRUE);
    if (m_pSecondChild != nullptr)
        pCopy->SetChild(m_pSecondChild->SplitOffVisible(pCopy), FALSE);
    if (IsWndVisible(m_pSlider))
    {
        m_bSavedHorz = m_pSlider->IsHorizontalBar();
        m_nSavedOrientation = m_bSavedHorz ? KVXP_SLIDER_HORZ : KVXP_SLIDER_VERT;
        CRect rect;
        m_pSlider->GetClientRect(&rect);
        m_rectSavedSlider = rect;
        pCopy->m_pSlider = m_pSlider;
        m_pSlider = nullptr;
    }
    return pCopy;
}

CKVXPDockingControlBar* CKVXPBarContainer::InsertPaneAtNode(CKVXPDockingControlBar* pBar)
{
    if (pBar == nullptr)
        return nullptr;
    CWnd* pSite = GetDockSite();
    const BOOL bFloating = pSite != nullptr && pSite->IsKindOf(RUNTIME_CLASS(CKVXPMiniFrameWnd));
    CKVXPRecentDockInfo& info = pBar->GetRecentDockInfo();
    const CKVXPRecentPlaceInfo& place = bFloating ? info.m_recentFloatingInfo : info.m_recentDockedInfo;
    const CRect rectRecent = place.m_rectDockedRect;
    const BOOL bFirstPlace = place.m_bIsRecentLeftBar;

    const BOOL bWasEmpty = IsEmpty();
    CRect rectNode;
    GetContainerRect(rectNode);
    if (!rectNode.IsRectEmpty())
        ScreenToSite(pSite, rectNode);
    CKVXPBarContainer* pAncestor = nullptr;
    FindNonEmptyAncestor(pAncestor);
    CRect rectAncestor;
    if (pAncestor != nullptr)
    {
        pAncestor->GetContainerRect(rectAncestor);
        ScreenToSite(pSite, rectAncestor);
    }

    CSize sizeMin;
    pBar->GetMinimumSize(sizeMin);
    int cx = rectNode.Width() > 0 ? rectNode.Width() : rectAncestor.Width();
    int cy = rectNode.Height() > 0 ? rectNode.Height() : rectAncestor.Height();
    if (cx == 0)
        cx = rectRecent.Width();
    if (cy == 0)
        cy = rectRecent.Height();
    cx = std::max(cx, static_cast<int>(sizeMin.cx));
    cy = std::max(cy, static_cast<int>(sizeMin.cy));
    const CPoint ptTopLeft = !rectNode.IsRectEmpty() ? rectNode.TopLeft()
                             : !rectAncestor.IsRectEmpty() ? rectAncestor.TopLeft() : rectRecent.TopLeft();
    CRect rectBar(ptTopLeft, CSize(cx, cy));

    const BOOL bHorz = IsHorizontal();
    const int t = GetSliderThickness();
    const int g = UsableShare(place.m_nShare);
    if (!bWasEmpty && m_pSlider != nullptr)
    {
        const int nExt = Ext(rectNode, bHorz);
        if (bFirstPlace)
        {
            Lo(rectBar, bHorz) = Lo(rectNode, bHorz);
            Hi(rectBar, bHorz) = Lo(rectNode, bHorz) + g * nExt / 100;
        }
        else
        {
            const int nBarExt = Hi(rectNode, bHorz) - nExt * (100 - g) / 100 - t - Lo(rectNode, bHorz);
            Hi(rectBar, bHorz) = Hi(rectNode, bHorz);
            Lo(rectBar, bHorz) = Hi(rectNode, bHorz) - nBarExt;
        }
    }

    HDWP hdwp = ::BeginDeferWindowPos(10);
    MoveBar(pBar, rectBar, FALSE, &hdwp);

    CKVXPDockingControlBar* pResult = pBar;
    CKVXPDockingControlBar*& pOwnPlace = bFirstPlace ? m_pFirstBar : m_pSecondBar;
    CKVXPBarContainer* pOwnChild = bFirstPlace ? m_pFirstChild : m_pSecondChild;
    CKVXPDockingControlBar* pOtherBar = bFirstPlace ? m_pSecondBar : m_pFirstBar;
    CKVXPBarContainer* pOtherChild = bFirstPlace ? m_pSecondChild : m_pFirstChild;
    if (pOwnChild != nullptr)
    {
        if (hdwp != nullptr)
            ::EndDeferWindowPos(hdwp);
        return pOwnChild->InsertPaneAtNode(pBar);
    }
    if (pOwnPlace != nullptr)
    {
        CKVXPDockingControlBar* pPresent = pOwnPlace;
        CKVXPDockingControlBar* pTabbed = nullptr;
        pBar->AttachToTabbedPane(pPresent, 2, TRUE, pTabbed);
        if (pTabbed != nullptr && m_pManager != nullptr)
            m_pManager->ReplacePane(pPresent, pTabbed);
        pResult = pTabbed;
    }
    else
    {
        pOwnPlace = pBar;
        CRect rectSlider(rectBar);
        if (pOtherBar != nullptr || pOtherChild != nullptr)
        {
            CRect rectOther;
            if (pOtherBar != nullptr)
                rectOther = WindowRectOf(pOtherBar);
            else
                pOtherChild->GetContainerRect(rectOther, TRUE);
            ScreenToSite(pSite, rectOther);
            if (bFirstPlace)
            {
                Lo(rectSlider, bHorz) = Hi(rectBar, bHorz);
                Hi(rectSlider, bHorz) = Hi(rectBar, bHorz) + t;
                Lo(rectOther, bHorz) = Hi(rectSlider, bHorz);
            }
            else
            {
                Hi(rectSlider, bHorz) = Lo(rectBar, bHorz);
                Lo(rectSlider, bHorz) = Lo(rectBar, bHorz) - t;
                Hi(rectOther, bHorz) = Lo(rectSlider, bHorz);
            }
            if (pOtherBar != nullptr)
                MoveBar(pOtherBar, rectOther, FALSE, &hdwp);
            else
                pOtherChild->Resize(rectOther.left, rectOther.top, rectOther.right, rectOther.bottom, &hdwp, FALSE);
            if (m_pSlider != nullptr)
            {
                MoveBar(m_pSlider, rectSlider, TRUE, &hdwp);
                m_pSlider->ShowWindow(SW_SHOW);
            }
        }
        else if (m_pSlider != nullptr)
            m_pSlider->ShowWindow(SW_HIDE);

        if (bWasEmpty && pAncestor != nullptr && pAncestor->m_pSlider != nullptr)
        {
            const BOOL bAncHorz = pAncestor->IsHorizontal();
            const int tA = pAncestor->GetSliderThickness();
            const int nAmount = Ext(rectBar, bAncHorz) + tA;
            CRect rectAncSlider = rectBar;
            if (pAncestor->m_pFirstChild != nullptr && pAncestor->m_pFirstChild->Find(this, findNode) != nullptr)
            {
                Lo(rectAncSlider, bAncHorz) = Hi(rectBar, bAncHorz);
                Hi(rectAncSlider, bAncHorz) = Hi(rectBar, bAncHorz) + tA;
                MoveBar(pAncestor->m_pSlider, rectAncSlider, TRUE, &hdwp);
                pAncestor->ResizeSide(nAmount, FALSE, &hdwp);
            }
            else if (pAncestor->m_pSecondChild != nullptr &&
                     pAncestor->m_pSecondChild->Find(this, findNode) != nullptr)
            {
                Hi(rectAncSlider, bAncHorz) = Lo(rectBar, bAncHorz);
                Lo(rectAncSlider, bAncHorz) = Lo(rectBar, bAncHorz) - tA;
                MoveBar(pAncestor->m_pSlider, rectAncSlider, TRUE, &hdwp);
                pAncestor->ResizeSide(-nAmount, TRUE, &hdwp);
            }
        }
    }
    if (hdwp != nullptr)
        ::EndDeferWindowPos(hdwp);
    return pResult;
}

BOOL CKVXPBarContainer::ReplacePaneWithNode(CKVXPBarContainer* pNode, BOOL bFirst)
{
    if (pNode == nullptr)
        return FALSE;
    CKVXPDockingControlBar* pBar = bFirst ? pNode->m_pFirstBar : pNode->m_pSecondBar;
    if (pBar == nullptr)
        return FALSE;
    CKVXPBarContainer* pHolder = Find(pBar, findFirstPane);
    if (pHolder == nullptr)
        pHolder = Find(pBar, findSecondPane);
    if (pHolder == nullptr)
        return FALSE;
    const BOOL bHolderFirst = pHolder->m_pFirstBar != nullptr &&
        (pHolder->m_pFirstBar == pNode->m_pFirstBar || pHolder->m_pFirstBar == pNode->m_pSecondBar);
    if (bHolderFirst)
    {
        pHolder->m_pFirstBar = nullptr;
        pHolder->m_pFirstChild = pNode;
    }
    else
    {
        pHolder->m_pSecondBar = nullptr;
        pHolder->m_pSecondChild = pNode;
    }
    pNode->m_pParent = pHolder;
    return TRUE;
}

int CKVXPBarContainer::Release()
{
    m_nRefCount--;
    if (m_nRefCount <= 0)
    {
        m_nRefCount = 0;
        CollapseIfEmpty();
        return 0;
    }
    return m_nRefCount;
}

void CKVXPBarContainer::CollapseIfEmpty()
{
    const int nOccupied = (m_pFirstBar != nullptr) + (m_pSecondBar != nullptr) + (m_pFirstChild != nullptr) +
        (m_pSecondChild != nullptr);
    if (nOccupied >= 2 || m_nRefCount > 0 || m_bDetached)
        return;
    if ((m_pSlider != nullptr && m_pSlider->IsDefault()) || m_pParent == nullptr ||
        (m_pManager != nullptr && m_pParent == m_pManager->GetRoot()))
    {
        if (m_pManager != nullptr)
            m_pManager->CheckDefaultSlider();
        return;
    }

    CKVXPBarContainer* pParent = m_pParent;
    const BOOL bFirstInParent = pParent->m_pFirstChild == this;
    (bFirstInParent ? pParent->m_pFirstChild : pParent->m_pSecondChild) = nullptr;
    if (m_pFirstBar != nullptr)
        pParent->SetPane(m_pFirstBar, bFirstInParent);
    else if (m_pSecondBar != nullptr)
        pParent->SetPane(m_pSecondBar, bFirstInParent);
    else if (m_pFirstChild != nullptr)
        pParent->SetChild(m_pFirstChild, bFirstInParent);
    else if (m_pSecondChild != nullptr)
        pParent->SetChild(m_pSecondChild, bFirstInParent);
    m_pFirstBar = m_pSecondBar = nullptr;
    m_pFirstChild = m_pSecondChild = nullptr;

    CKVXPSlider* pSlider = m_pSlider;
    m_pSlider = nullptr;
    if (pSlider != nullptr)
    {
        if (m_pManager != nullptr)
            m_pManager->RemoveSlider(pSlider);
        if (pSlider->GetSafeHwnd() != nullptr)
            pSlider->DestroyWindow();
    }
    m_bDetached = TRUE;
    m_pParent = nullptr;
    m_lstParkedNodes.AddTail(this);
}

void CKVXPBarContainer::CollapseEmptyNodes()
{
    if (m_pFirstChild != nullptr)
        m_pFirstChild->CollapseEmptyNodes();
    if (m_pSecondChild != nullptr)
        m_pSecondChild->CollapseEmptyNodes();
    if (m_pManager == nullptr || m_pParent != m_pManager->GetRoot())
        CollapseIfEmpty();
}

void CKVXPBarContainer::SetPane(CKVXPDockingControlBar* pBar, BOOL bFirst)
{
    (bFirst ? m_pFirstBar : m_pSecondBar) = pBar;
}

void CKVXPBarContainer::SetChild(CKVXPBarContainer* pNode, BOOL bFirst)
{
    (bFirst ? m_pFirstChild : m_pSecondChild) = pNode;
    if (pNode != nullptr)
        pNode->m_pParent = this;
}

CKVXPBarContainer* CKVXPBarContainer::Find(const CObject* pObject, int nKind)
{
    if (pObject == nullptr)
        return nullptr;
    switch (nKind)
    {
    case findFirstPane:
        if (static_cast<const CObject*>(m_pFirstBar) == pObject)
            return this;
        break;
    case findSecondPane:
        if (static_cast<const CObject*>(m_pSecondBar) == pObject)
            return this;
        break;
    case findSlider:
        if (static_cast<const CObject*>(m_pSlider) == pObject)
            return this;
        break;
    case findNode:
        if (static_cast<const CObject*>(this) == pObject)
            return this;
        break;
    default:
        return nullptr;
    }
    for (CKVXPBarContainer* pChild : {m_pFirstChild, m_pSecondChild})
    {
        if (pChild != nullptr)
        {
            CKVXPBarContainer* pFound = pChild->Find(pObject, nKind);
            if (pFound != nullptr)
                return pFound;
        }
    }
    return nullptr;
}

void CKVXPBarContainer::StoreProportions()
{
    const BOOL bFirstHas = m_pFirstBar != nullptr || m_pFirstChild != nullptr;
    const BOOL bSecondHas = m_pSecondBar != nullptr || m_pSecondChild != nullptr;
    if (bFirstHas != bSecondHas)
    {
        CKVXPDockingControlBar* pBar = bFirstHas ? m_pFirstBar : m_pSecondBar;
        CKVXPBarContainer* pChild = bFirstHas ? m_pFirstChild : m_pSecondChild;
        if (pBar != nullptr)
            pBar->SetContainerShare(100);
        if (pChild != nullptr)
        {
            pChild->StoreProportions();
            pChild->m_nShare = 100;
        }
        return;
    }
    if (!bFirstHas)
        return;

    const BOOL bHorz = IsHorizontal();
    CRect rectNode, rectFirst, rectSecond;
    CSize sizeMin;
    GetContainerRect(rectNode);
    GetPartGeometry(TRUE, rectFirst, sizeMin);
    GetPartGeometry(FALSE, rectSecond, sizeMin);
    const int nTotal = Ext(rectNode, bHorz);
    int nFirst = Ext(rectFirst, bHorz);
    const int nSecond = Ext(rectSecond, bHorz);
    int p = -1;
    if (nFirst + nSecond > nTotal)
    {
        p = 50;
        if (nFirst == nTotal)
        {
            const int q = m_pSecondBar != nullptr ? m_pSecondBar->GetContainerShare()
                          : m_pSecondChild != nullptr ? m_pSecondChild->m_nShare : 50;
            nFirst = nTotal - nTotal * q / 100;
            p = 100 - q;
        }
        else if (nSecond == nTotal)
        {
            p = m_pFirstBar != nullptr ? m_pFirstBar->GetContainerShare()
                : m_pFirstChild != nullptr ? m_pFirstChild->m_nShare : 50;
            nFirst = nTotal * p / 100;
        }
    }
    const int w = p != -1 ? p : (nTotal != 0 ? static_cast<int>(static_cast<double>(nFirst) / nTotal * 100.0) : 50);
    if (m_pFirstBar != nullptr)
        m_pFirstBar->SetContainerShare(w);
    if (m_pFirstChild != nullptr)
    {
        m_pFirstChild->StoreProportions();
        m_pFirstChild->m_nShare = w;
    }
    if (m_pSecondBar != nullptr)
        m_pSecondBar->SetContainerShare(100 - w);
    if (m_pSecondChild != nullptr)
    {
        m_pSecondChild->StoreProportions();
        m_pSecondChild->m_nShare = 100 - w;
    }
}

BOOL CKVXPBarContainer::IsEmpty() const
{
    return m_pFirstBar == nullptr && m_pSecondBar == nullptr &&
        (m_pFirstChild == nullptr || m_pFirstChild->IsEmpty()) &&
        (m_pSecondChild == nullptr || m_pSecondChild->IsEmpty());
}

BOOL CKVXPBarContainer::IsFirstPartEmpty(BOOL bVisibleOnly) const
{
    if (m_pFirstBar != nullptr && (!bVisibleOnly || IsWndVisible(m_pFirstBar)))
        return FALSE;
    return m_pFirstChild == nullptr || m_pFirstChild->IsEmpty() ||
        (bVisibleOnly && !m_pFirstChild->HasVisiblePanes());
}

BOOL CKVXPBarContainer::IsSecondPartEmpty(BOOL bVisibleOnly) const
{
    if (m_pSecondBar != nullptr && (!bVisibleOnly || IsWndVisible(m_pSecondBar)))
        return FALSE;
    return m_pSecondChild == nullptr || m_pSecondChild->IsEmpty() ||
        (bVisibleOnly && !m_pSecondChild->HasVisiblePanes());
}

BOOL CKVXPBarContainer::HasVisiblePanes() const
{
    return IsWndVisible(m_pFirstBar) || IsWndVisible(m_pSecondBar) ||
        (m_pFirstChild != nullptr && m_pFirstChild->HasVisiblePanes()) ||
        (m_pSecondChild != nullptr && m_pSecondChild->HasVisiblePanes());
}

void CKVXPBarContainer::UpdateSliderVisibility()
{
    if (m_pFirstChild != nullptr)
        m_pFirstChild->UpdateSliderVisibility();
    if (m_pSecondChild != nullptr)
        m_pSecondChild->UpdateSliderVisibility();
    if (m_pSlider == nullptr || m_pSlider->GetSafeHwnd() == nullptr)
        return;
    const BOOL bFirst = IsWndVisible(m_pFirstBar) || (m_pFirstChild != nullptr && m_pFirstChild->HasVisiblePanes());
    const BOOL bSecond =
        IsWndVisible(m_pSecondBar) || (m_pSecondChild != nullptr && m_pSecondChild->HasVisiblePanes());
    m_pSlider->ShowWindow(bFirst && bSecond ? SW_SHOW : SW_HIDE);
}

BOOL CKVXPBarContainer::AttachLoadedPane(UINT nID, CKVXPDockingControlBar* pBar)
{
    if (m_nSavedFirstID == static_cast<int>(nID))
    {
        m_pFirstBar = pBar;
        return TRUE;
    }
    if (m_nSavedSecondID == static_cast<int>(nID))
    {
        m_pSecondBar = pBar;
        return TRUE;
    }
    for (CKVXPBarContainer* pChild : {m_pFirstChild, m_pSecondChild})
    {
        if (pChild != nullptr && pChild->AttachLoadedPane(nID, pBar))
            return TRUE;
    }
    return FALSE;
}

CKVXPDockingControlBar* CKVXPBarContainer::FindTabbedPaneByTabId(UINT nID) const
{
    if (m_lstFirstTabIds.Find(nID) != nullptr)
        return m_pFirstBar;
    if (m_lstSecondTabIds.Find(nID) != nullptr)
        return m_pSecondBar;
    for (CKVXPBarContainer* pChild : {m_pFirstChild, m_pSecondChild})
    {
        if (pChild != nullptr)
        {
            CKVXPDockingControlBar* pFound = pChild->FindTabbedPaneByTabId(nID);
            if (pFound != nullptr)
                return pFound;
        }
    }
    return nullptr;
}

CList<UINT, UINT>* CKVXPBarContainer::GetTabIdList(const CKVXPDockingControlBar* pBar)
{
    if (pBar == nullptr)
        return nullptr;
    if (pBar == m_pFirstBar)
        return &m_lstFirstTabIds;
    if (pBar == m_pSecondBar)
        return &m_lstSecondTabIds;
    return nullptr;
}

void CKVXPBarContainer::SetManager(CKVXPBarContainerManager* pManager, BOOL bRecursive)
{
    m_pManager = pManager;
    if (!bRecursive)
        return;
    for (CKVXPBarContainer* pChild : {m_pFirstChild, m_pSecondChild})
    {
        if (pChild != nullptr)
            pChild->SetManager(pManager, TRUE);
    }
}

int CKVXPBarContainer::GetNodeCount() const
{
    return 1 + (m_pFirstChild != nullptr ? m_pFirstChild->GetNodeCount() : 0) +
        (m_pSecondChild != nullptr ? m_pSecondChild->GetNodeCount() : 0);
}

BOOL CKVXPBarContainer::IsHorizontal() const
{
    return m_pSlider != nullptr ? m_pSlider->IsHorizontalBar() : m_bSavedHorz;
}

int CKVXPBarContainer::GetTreeRefCount() const
{
    return m_nRefCount + (m_pFirstChild != nullptr ? m_pFirstChild->GetTreeRefCount() : 0) +
        (m_pSecondChild != nullptr ? m_pSecondChild->GetTreeRefCount() : 0);
}

void CKVXPBarContainer::RemoveDeadPanes()
{
    if (m_pManager == nullptr)
        return;
    if (m_pFirstBar != nullptr && !m_pManager->IsPaneAlive(m_pFirstBar))
        m_pFirstBar = nullptr;
    if (m_pFirstChild != nullptr)
        m_pFirstChild->RemoveDeadPanes();
    if (m_pSecondBar != nullptr && !m_pManager->IsPaneAlive(m_pSecondBar))
        m_pSecondBar = nullptr;
    if (m_pSecondChild != nullptr)
        m_pSecondChild->RemoveDeadPanes();
}

void CKVXPBarContainer::SaveTabbedPane(CArchive& ar, CKVXPDockingControlBar* pBar)
{
    CKVXPBaseTabbedBar* pTabbed = DYNAMIC_DOWNCAST(CKVXPBaseTabbedBar, pBar);
    ar << static_cast<int>(-1);
    pTabbed->SaveTabBarIds(ar);
    ar.WriteObject(pTabbed);
    ar << static_cast<DWORD>(pTabbed->GetStyle());
    pTabbed->SerializeTabWnd(ar);
}

void CKVXPBarContainer::WritePaneField(CArchive& ar, CKVXPDockingControlBar* pBar)
{
    if (pBar == nullptr)
    {
        ar << static_cast<int>(0);
        return;
    }
    const int nID = pBar->GetDlgCtrlID();
    if (nID != -1)
    {
        ar << nID;
        return;
    }
    // A tabbed pane without tabs has nothing to restore: its place is saved empty.
    CKVXPBaseTabbedBar* pTabbed = DYNAMIC_DOWNCAST(CKVXPBaseTabbedBar, pBar);
    if (pTabbed != nullptr && pTabbed->GetTabCount() > 0)
        SaveTabbedPane(ar, pBar);
    else
        ar << static_cast<int>(0);
}

CKVXPDockingControlBar* CKVXPBarContainer::LoadTabbedPane(CArchive& ar, CList<UINT, UINT>& lstTabIds)
{
    CKVXPBaseTabbedBar::LoadTabBarIds(ar, lstTabIds);
    CKVXPBaseTabbedBar* pTabbed =
        static_cast<CKVXPBaseTabbedBar*>(ar.ReadObject(RUNTIME_CLASS(CKVXPBaseTabbedBar)));
    DWORD dwStyle = 0;
    ar >> dwStyle;
    if (pTabbed == nullptr)
    {
        lstTabIds.RemoveAll();
        return nullptr;
    }
    const CRect rect = pTabbed->GetRecentDockInfo().m_recentDockedInfo.m_rectDockedRect;
    if (!pTabbed->CreatePane(L"", GetDockSite(), rect, TRUE, static_cast<UINT>(-1), dwStyle,
            pTabbed->GetBarFlags(), 15, nullptr))
    {
        lstTabIds.RemoveAll();
        delete pTabbed;
        return nullptr;
    }
    pTabbed->SerializeTabWnd(ar);
    return pTabbed;
}

void CKVXPBarContainer::ReadPaneField(CArchive& ar, BOOL bFirst)
{
    int nID = 0;
    ar >> nID;
    (bFirst ? m_nSavedFirstID : m_nSavedSecondID) = nID;
    if (nID == -1)
        (bFirst ? m_pFirstBar : m_pSecondBar) = LoadTabbedPane(ar, bFirst ? m_lstFirstTabIds : m_lstSecondTabIds);
}

void CKVXPBarContainer::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        WritePaneField(ar, m_pFirstBar);
        WritePaneField(ar, m_pSecondBar);
        if (m_pSlider != nullptr)
        {
            ar << static_cast<int>(m_pSlider->GetDlgCtrlID());
            m_pSlider->Serialize(ar);
        }
        else
            ar << static_cast<int>(0);
        for (CKVXPBarContainer* pChild : {m_pFirstChild, m_pSecondChild})
        {
            ar << static_cast<int>(pChild != nullptr ? 1 : 0);
            if (pChild != nullptr)
                pChild->Serialize(ar);
        }
        return;
    }

    ReadPaneField(ar, TRUE);
    ReadPaneField(ar, FALSE);
    ar >> m_nSavedSliderID;
    if (m_nSavedSliderID != 0)
    {
        CObject* pObject = CKVXPSlider::m_pSliderRTC != nullptr ? CKVXPSlider::m_pSliderRTC->CreateObject()
                                                                 : RUNTIME_CLASS(CKVXPSlider)->CreateObject();
        CKVXPSlider* pSlider = DYNAMIC_DOWNCAST(CKVXPSlider, pObject);
        if (pSlider == nullptr)
        {
            delete pObject;
            AfxThrowArchiveException(CArchiveException::badClass);
        }
        pSlider->Init(FALSE, GetDockSite());
        pSlider->Serialize(ar);
        pSlider->SetContainerManager(m_pManager);
        if (m_pManager != nullptr)
            m_pManager->m_lstSliders.AddTail(pSlider);
        m_pSlider = pSlider;
    }
    for (int i = 0; i < 2; i++)
    {
        int nHasChild = 0;
        ar >> nHasChild;
        if (nHasChild == 0)
            continue;
        CKVXPBarContainer* pChild = m_pManager != nullptr ? m_pManager->CreateContainer() : new CKVXPBarContainer;
        SetChild(pChild, i == 0);
        pChild->Serialize(ar);
    }
}

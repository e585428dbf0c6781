#include "docking/BarContainerManager.h"

#include <algorithm>

#include "core/Utilities.h"
#include "docking/BarContainer.h"
#include "docking/BaseTabbedBar.h"
#include "docking/DockManager.h"
#include "docking/DockingControlBar.h"
#include "docking/MiniFrameWnd.h"
#include "docking/Slider.h"
#include "docking/WindowRects.h"

IMPLEMENT_DYNCREATE(CKVXPBarContainerManager, CObject)

int CKVXPBarContainerManager::m_nNextSliderID = 1;
int CKVXPBarContainerManager::m_nFreeAreaMargin = 4;

namespace
{
CKVXPDockingControlBar* PaneAt(const CObList& list, POSITION pos)
{
    return static_cast<CKVXPDockingControlBar*>(list.GetAt(pos));
}

// Gives the first nBand pixels at the side of rectRest to rectBand and the next nSlider pixels to rectSlider;
// rectRest keeps the remainder. Only the coordinates across the side change; an unknown side changes nothing.
void CutBandAndSliderFromSide(CRect& rectRest, CRect& rectBand, CRect& rectSlider, DWORD dwSide, int nBand,
    int nSlider)
{
    struct Side
    {
        DWORD dwSide;
        LONG RECT::*pNear; // the edge on the side
        LONG RECT::*pFar;  // the edge opposite it
        int nInwards;
    };
    static const Side sides[] = {
        {CBRS_ALIGN_TOP, &RECT::top, &RECT::bottom, 1},
        {CBRS_ALIGN_LEFT, &RECT::left, &RECT::right, 1},
        {CBRS_ALIGN_RIGHT, &RECT::right, &RECT::left, -1},
        {CBRS_ALIGN_BOTTOM, &RECT::bottom, &RECT::top, -1},
    };
    for (const Side& side : sides)
    {
        if (side.dwSide != dwSide)
            continue;
        rectBand.*side.pNear = rectRest.*side.pNear;
        rectBand.*side.pFar = rectBand.*side.pNear + side.nInwards * nBand;
        rectSlider.*side.pNear = rectBand.*side.pFar;
        rectSlider.*side.pFar = rectSlider.*side.pNear + side.nInwards * nSlider;
        rectRest.*side.pNear = rectSlider.*side.pFar;
    }
}
} // namespace

CKVXPBarContainerManager::CKVXPBarContainerManager()
    : m_lstPanes(10), m_lstSliders(10), m_pRoot(nullptr), m_pContainerRTC(nullptr), m_pDefaultSlider(nullptr),
      m_bOwnsTree(TRUE), m_pDockSite(nullptr)
{
}

CKVXPBarContainerManager::~CKVXPBarContainerManager()
{
    if (!m_bOwnsTree)
        return;
    for (POSITION pos = m_lstSliders.GetHeadPosition(); pos != nullptr;)
    {
        CKVXPSlider* pSlider = static_cast<CKVXPSlider*>(m_lstSliders.GetNext(pos));
        pSlider->SetContainerManager(nullptr);
    }
    m_lstSliders.RemoveAll();
    CKVXPBarContainer* pRoot = m_pRoot;
    m_pRoot = nullptr;
    delete pRoot;
}

BOOL CKVXPBarContainerManager::Create(CWnd* pDockSite, CKVXPSlider* pDefaultSlider, CRuntimeClass* pContainerRTC)
{
    m_pDockSite = pDockSite;
    m_pContainerRTC = pContainerRTC;
    m_pRoot = CreateContainer();
    m_pDefaultSlider = pDefaultSlider;
    return TRUE;
}

CKVXPBarContainer* CKVXPBarContainerManager::CreateContainer()
{
    if (m_pContainerRTC != nullptr)
    {
        CObject* pObject = m_pContainerRTC->CreateObject();
        CKVXPBarContainer* pNode = DYNAMIC_DOWNCAST(CKVXPBarContainer, pObject);
        if (pNode != nullptr)
        {
            pNode->SetManager(this, FALSE);
            return pNode;
        }
        delete pObject;
    }
    return new CKVXPBarContainer(this);
}

void CKVXPBarContainerManager::AppendPane(CKVXPDockingControlBar* pBar)
{
    m_lstPanes.AddTail(pBar);
}

BOOL CKVXPBarContainerManager::IsPaneInList(CKVXPDockingControlBar* pBar) const
{
    return pBar != nullptr && m_lstPanes.Find(pBar) != nullptr;
}

BOOL CKVXPBarContainerManager::IsDockSiteRTL() const
{
    return m_pDockSite != nullptr && m_pDockSite->GetSafeHwnd() != nullptr &&
        (m_pDockSite->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
}

BOOL CKVXPBarContainerManager::IsFloatingSite() const
{
    return m_pDockSite != nullptr && m_pDockSite->IsKindOf(RUNTIME_CLASS(CKVXPMiniFrameWnd));
}

void CKVXPBarContainerManager::ReparentCollected(CObList& lstBars, CWnd* pNewParent)
{
    if (pNewParent != nullptr && pNewParent->GetSafeHwnd() != nullptr)
        GetUtilities()->ReparentBars(lstBars, pNewParent, FALSE);
}

CKVXPSlider* CKVXPBarContainerManager::CreateSlider(CRect rect, int nOrientation, int nWantedID)
{
    CRuntimeClass* pRTC = CKVXPSlider::m_pSliderRTC != nullptr ? CKVXPSlider::m_pSliderRTC : RUNTIME_CLASS(CKVXPSlider);
    CObject* pObject = pRTC->CreateObject();
    CKVXPSlider* pSlider = DYNAMIC_DOWNCAST(CKVXPSlider, pObject);
    if (pSlider == nullptr)
    {
        delete pObject;
        return nullptr;
    }
    pSlider->Init(FALSE, nullptr);

    int nID = nWantedID;
    if (nID == -1)
        nID = m_nNextSliderID++;
    if (nID >= m_nNextSliderID)
        m_nNextSliderID = nID + 1;
    for (POSITION pos = m_lstSliders.GetHeadPosition(); pos != nullptr;)
    {
        CKVXPSlider* pOther = static_cast<CKVXPSlider*>(m_lstSliders.GetNext(pos));
        if (pOther->GetSafeHwnd() != nullptr && pOther->GetDlgCtrlID() == nID)
            nID = m_nNextSliderID++;
    }

    if (!pSlider->CreateSlider(static_cast<DWORD>(nOrientation), rect, m_pDockSite, static_cast<UINT>(nID)))
    {
        delete pSlider;
        return nullptr;
    }
    pSlider->ShowWindow(SW_SHOW);
    pSlider->SetContainerManager(this);
    m_lstSliders.AddTail(pSlider);
    return pSlider;
}

void CKVXPBarContainerManager::CalcSplitRects(CRect& rectPane, CRect& rectGroup, CRect& rectSlider,
    int& nOrientation, DWORD dwAlignment, CSize /*sizeMinPane*/, CSize sizeMinGroup) const
{
    if (rectGroup.Width() < sizeMinGroup.cx)
        rectGroup.right = rectGroup.left + sizeMinGroup.cx;
    if (rectGroup.Height() < sizeMinGroup.cy)
        rectGroup.bottom = rectGroup.top + sizeMinGroup.cy;

    const int w = CKVXPSlider::m_nDefaultWidth;
    int s = 0;
    if ((dwAlignment & 0xA000) != 0)
    {
        rectGroup.left = rectSlider.left = rectPane.left;
        rectGroup.right = rectSlider.right = rectPane.right;
        s = std::min(static_cast<int>(rectGroup.Height()), static_cast<int>(rectPane.Height() / 2));
        nOrientation = KVXP_SLIDER_HORZ;
    }
    else
    {
        rectGroup.top = rectSlider.top = rectPane.top;
        rectGroup.bottom = rectSlider.bottom = rectPane.bottom;
        s = std::min(static_cast<int>(rectGroup.Width()), static_cast<int>(rectPane.Width() / 2));
        nOrientation = KVXP_SLIDER_VERT;
    }

    CutBandAndSliderFromSide(rectPane, rectGroup, rectSlider, dwAlignment & 0xF000, s, w);
}

BOOL CKVXPBarContainerManager::InsertPaneNextToPane(CKVXPDockingControlBar* pBarPresent,
    CKVXPDockingControlBar* pBarNew, POSITION posPresent, DWORD dwAlignment)
{
    if (m_pRoot == nullptr || pBarPresent == nullptr || pBarNew == nullptr)
        return FALSE;
    DWORD dwSide = dwAlignment & 0xF000;
    if (dwSide == CBRS_ALIGN_LEFT || dwSide == CBRS_ALIGN_TOP)
        m_lstPanes.InsertBefore(posPresent, pBarNew);
    else if (dwSide == CBRS_ALIGN_RIGHT || dwSide == CBRS_ALIGN_BOTTOM)
        m_lstPanes.InsertAfter(posPresent, pBarNew);
    else
        return FALSE;

    CSize sizeMinPresent, sizeMinNew;
    pBarPresent->GetMinimumSize(sizeMinPresent);
    pBarNew->GetMinimumSize(sizeMinNew);
    CRect rectP = WindowRectOf(pBarPresent);
    CRect rectN = WindowRectOf(pBarNew);
    if (rectN.Width() < sizeMinNew.cx)
        rectN.right = rectN.left + sizeMinNew.cx;
    if (rectN.Height() < sizeMinNew.cy)
        rectN.bottom = rectN.top + sizeMinNew.cy;

    CRect rectSlider;
    int nOrientation = 0;
    int s = 0;
    if (dwSide == CBRS_ALIGN_TOP || dwSide == CBRS_ALIGN_BOTTOM)
    {
        rectN.left = rectSlider.left = rectP.left;
        rectN.right = rectSlider.right = rectP.right;
        s = std::min(static_cast<int>(rectP.Height() / 2), static_cast<int>(rectN.Height()));
        nOrientation = KVXP_SLIDER_HORZ;
    }
    else
    {
        rectN.top = rectSlider.top = rectP.top;
        rectN.bottom = rectSlider.bottom = rectP.bottom;
        s = std::min(static_cast<int>(rectP.Width() / 2), static_cast<int>(rectN.Width()));
        nOrientation = KVXP_SLIDER_VERT;
    }
    ScreenToSite(m_pDockSite, rectP);
    ScreenToSite(m_pDockSite, rectN);
    ScreenToSite(m_pDockSite, rectSlider);

    const int w = CKVXPSlider::m_nDefaultWidth;
    if (IsDockSiteRTL() && (dwSide == CBRS_ALIGN_LEFT || dwSide == CBRS_ALIGN_RIGHT))
        dwSide = dwSide == CBRS_ALIGN_LEFT ? CBRS_ALIGN_RIGHT : CBRS_ALIGN_LEFT;
    const BOOL bNewFirst = dwSide == CBRS_ALIGN_TOP || dwSide == CBRS_ALIGN_LEFT;
    CutBandAndSliderFromSide(rectP, rectN, rectSlider, dwSide, s, w);

    const UINT nFlags = SWP_NOZORDER | SWP_NOACTIVATE;
    pBarPresent->SetWindowPosDeferred(nullptr, rectP.left, rectP.top, rectP.Width(), rectP.Height(), nFlags);
    pBarNew->SetWindowPosDeferred(nullptr, rectN.left, rectN.top, rectN.Width(), rectN.Height(), nFlags);

    CKVXPSlider* pSlider = CreateSlider(rectSlider, nOrientation, -1);
    if (pSlider == nullptr)
        return FALSE;

    CKVXPBarContainer* pNode = CreateContainer();
    pNode->SetPane(bNewFirst ? pBarNew : pBarPresent, TRUE);
    pNode->SetPane(bNewFirst ? pBarPresent : pBarNew, FALSE);
    pNode->SetSlider(pSlider);

    BOOL bFirst = FALSE;
    CKVXPBarContainer* pHolder = FindNode(pBarPresent, bFirst);
    if (pHolder == nullptr)
    {
        delete pNode;
        return FALSE;
    }
    pHolder->SetPane(nullptr, bFirst);
    pHolder->SetChild(pNode, bFirst);
    return TRUE;
}

BOOL CKVXPBarContainerManager::InsertManagerTreeNextToPane(CKVXPDockingControlBar* pBar, CKVXPBarContainer* pTree,
    DWORD dwAlignment)
{
    if (m_pRoot == nullptr || pBar == nullptr || pTree == nullptr)
        return FALSE;
    CSize sizeMinPane, sizeMinTree;
    pBar->GetMinimumSize(sizeMinPane);
    pTree->GetMinSize(sizeMinTree);
    CRect rectPane = WindowRectOf(pBar);
    CRect rectTree;
    pTree->GetContainerRect(rectTree);
    CRect rectSlider;
    ScreenToSite(m_pDockSite, rectPane);
    ScreenToSite(m_pDockSite, rectTree);
    int nOrientation = 0;
    CalcSplitRects(rectPane, rectTree, rectSlider, nOrientation, dwAlignment, sizeMinPane, sizeMinTree);

    pBar->MoveWindowDeferred(rectPane, TRUE, nullptr);
    pTree->Resize(rectTree.left, rectTree.top, rectTree.right, rectTree.bottom, nullptr, FALSE);
    pTree->MoveTo(rectTree.left, rectTree.top);

    CKVXPSlider* pSlider = CreateSlider(rectSlider, nOrientation, -1);
    if (pSlider == nullptr)
        return FALSE;

    CKVXPBarContainer* pNode = CreateContainer();
    pNode->SetSlider(pSlider);
    const DWORD dwSide = dwAlignment & 0xF000;
    BOOL bPaneFirst = (dwAlignment & 0xC000) != 0;
    if (IsDockSiteRTL() && (dwSide == CBRS_ALIGN_LEFT || dwSide == CBRS_ALIGN_RIGHT))
        bPaneFirst = dwSide == CBRS_ALIGN_LEFT;

    BOOL bFirst = FALSE;
    CKVXPBarContainer* pHolder = FindNode(pBar, bFirst);
    pNode->SetPane(pBar, bPaneFirst);
    pNode->SetChild(pTree, !bPaneFirst);
    pSlider->BringWindowToTop();
    if (pHolder == nullptr)
    {
        pNode->SetChild(nullptr, !bPaneFirst);
        delete pNode;
        return FALSE;
    }
    pHolder->SetPane(nullptr, bFirst);
    pHolder->SetChild(pNode, bFirst);
    return TRUE;
}

BOOL CKVXPBarContainerManager::AddManagerNextToBar(CKVXPDockingControlBar* pTargetBar, DWORD dwAlignment,
    CKVXPBarContainerManager* pOther, BOOL bSplitOff)
{
    if (pOther == nullptr || pOther->m_pRoot == nullptr || m_pRoot == nullptr)
        return FALSE;
    CObList lstPanes, lstSliders;
    pOther->CollectVisible(&lstPanes, &lstSliders);
    BOOL bFirst = FALSE;
    if (FindNode(pTargetBar, bFirst) == nullptr || !IsPaneInList(pTargetBar))
        return FALSE;

    CKVXPBarContainer* pTree = pOther->m_pRoot;
    if (bSplitOff)
    {
        pTree = pOther->m_pRoot->SplitOffVisible(m_pRoot);
        pTree->SetManager(this, TRUE);
        pOther->ForgetVisible();
    }

    CObList lstWindows;
    lstWindows.AddTail(&lstPanes);
    lstWindows.AddTail(&lstSliders);
    ReparentCollected(lstWindows, m_pDockSite);

    if (!InsertManagerTreeNextToPane(pTargetBar, pTree, dwAlignment))
    {
        ReparentCollected(lstWindows, pOther->m_pDockSite);
        return FALSE;
    }

    POSITION posTarget = m_lstPanes.Find(pTargetBar);
    if ((dwAlignment & 0x3000) != 0)
    {
        for (POSITION pos = lstPanes.GetHeadPosition(); pos != nullptr;)
            m_lstPanes.InsertBefore(posTarget, lstPanes.GetNext(pos));
    }
    else
    {
        for (POSITION pos = lstPanes.GetTailPosition(); pos != nullptr;)
            m_lstPanes.InsertAfter(posTarget, lstPanes.GetPrev(pos));
    }
    for (POSITION pos = lstSliders.GetHeadPosition(); pos != nullptr;)
    {
        CKVXPSlider* pSlider = static_cast<CKVXPSlider*>(lstSliders.GetNext(pos));
        m_lstSliders.AddTail(pSlider);
        pSlider->SetContainerManager(this);
    }

    if (!bSplitOff)
    {
        pOther->m_bOwnsTree = FALSE;
        pOther->m_pRoot->SetManager(this, TRUE);
    }

    for (POSITION pos = m_lstPanes.GetHeadPosition(); pos != nullptr;)
    {
        CKVXPDockingControlBar* pBar = static_cast<CKVXPDockingControlBar*>(m_lstPanes.GetNext(pos));
        pBar->EnableGripper(TRUE);
        pBar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
    m_pRoot->UpdateSliderVisibility();
    m_pRoot->StoreProportions();
    return TRUE;
}

BOOL CKVXPBarContainerManager::TakeOverManager(CKVXPBarContainerManager* pOther, BOOL bInsertEarly)
{
    if (pOther == nullptr || pOther->m_pRoot == nullptr || m_pRoot == nullptr || !m_pRoot->IsEmpty())
        return FALSE;
    CKVXPDockManager* pDockManager = nullptr;
    if (IsFloatingSite())
        pDockManager = static_cast<CKVXPMiniFrameWnd*>(m_pDockSite)->GetDockManager();
    else if (m_pDockSite != nullptr)
        pDockManager = CKVXPDockManager::FindForFrame(m_pDockSite);
    if (pDockManager == nullptr)
        return FALSE;

    m_lstPanes.RemoveAll();
    m_lstSliders.RemoveAll();
    pOther->CollectVisible(&m_lstPanes, &m_lstSliders);
    pOther->ForgetVisible();

    CKVXPBarContainer* pCopy = pOther->m_pRoot->SplitOffVisible(m_pRoot);
    m_pRoot->SetChild(pCopy, TRUE);
    pCopy->SetManager(this, TRUE);

    CObList lstWindows;
    lstWindows.AddTail(&m_lstPanes);
    lstWindows.AddTail(&m_lstSliders);
    ReparentCollected(lstWindows, m_pDockSite);
    for (POSITION pos = m_lstSliders.GetHeadPosition(); pos != nullptr;)
        static_cast<CKVXPSlider*>(m_lstSliders.GetNext(pos))->SetContainerManager(this);

    for (POSITION pos = m_lstPanes.GetHeadPosition(); pos != nullptr;)
    {
        CKVXPDockingControlBar* pBar = static_cast<CKVXPDockingControlBar*>(m_lstPanes.GetNext(pos));
        if (m_pDefaultSlider != nullptr)
        {
            pBar->SetDefaultSlider(m_pDefaultSlider->GetSafeHwnd());
            pBar->SetBarStyle(m_pDefaultSlider->GetCurrentAlignment());
        }
        CKVXPBaseControlBar* pBefore = nullptr;
        if (bInsertEarly)
        {
            const CObList& lstBars = pDockManager->GetBars();
            for (POSITION posBar = lstBars.GetHeadPosition(); posBar != nullptr && pBefore == nullptr;)
            {
                CKVXPBaseControlBar* pOtherBar = DYNAMIC_DOWNCAST(CKVXPBaseControlBar, lstBars.GetNext(posBar));
                if (pOtherBar != nullptr && pOtherBar != pBar && pOtherBar->AllowsInsertBefore())
                    pBefore = pOtherBar;
            }
        }
        if (pBefore != nullptr)
            pDockManager->InsertBar(pBar, pBefore, FALSE);
        else
            pDockManager->AddBar(pBar, TRUE);
        pBar->EnableGripper(TRUE);
    }
    m_pRoot->UpdateSliderVisibility();
    m_pRoot->StoreProportions();
    return TRUE;
}

BOOL CKVXPBarContainerManager::AttachManagerAsTabs(CKVXPDockingControlBar* pTargetBar,
    CKVXPBarContainerManager* pOther)
{
    if (pOther == nullptr)
        return FALSE;
    CObList lstPanes;
    pOther->CollectVisible(&lstPanes, nullptr);
    BOOL bFirst = FALSE;
    if (FindNode(pTargetBar, bFirst) == nullptr || !IsPaneInList(pTargetBar))
        return FALSE;
    CKVXPDockingControlBar* pTarget = pTargetBar;
    for (POSITION pos = lstPanes.GetHeadPosition(); pos != nullptr;)
    {
        CKVXPDockingControlBar* pBar = DYNAMIC_DOWNCAST(CKVXPDockingControlBar, lstPanes.GetNext(pos));
        if (pBar == nullptr)
            continue;
        CKVXPDockingControlBar* pTabbed = nullptr;
        pBar->AttachToTabbedPane(pTarget, 1, TRUE, pTabbed);
        // The first attachment turns a plain target into a tabbed pane: the others join that one.
        if (pTabbed != nullptr)
            pTarget = pTabbed;
    }
    return TRUE;
}

void CKVXPBarContainerManager::AddFirstPane(CKVXPDockingControlBar* pBar)
{
    if (m_pRoot == nullptr || pBar == nullptr)
        return;
    m_pRoot->SetPane(pBar, TRUE);
    AppendPane(pBar);
}

CKVXPDockingControlBar* CKVXPBarContainerManager::RestorePane(CKVXPDockingControlBar* pBar,
    CKVXPBarContainer* pRecentNode)
{
    if (m_pRoot == nullptr || pBar == nullptr || m_pRoot->Find(pRecentNode, CKVXPBarContainer::findNode) == nullptr)
        return nullptr;

    // A node whose slider went away with its panes gets one back where it was.
    const BOOL bNodeEmpty = pRecentNode->IsEmpty();
    if (bNodeEmpty && pRecentNode->GetSlider() == nullptr && pRecentNode->GetRememberedOrientation() != 0)
    {
        pRecentNode->SetSlider(CreateSlider(pRecentNode->GetRememberedSliderRect(),
            pRecentNode->GetRememberedOrientation(), -1));
        for (CKVXPBarContainer* pNode = pRecentNode->GetParent(); pNode != nullptr && pNode != m_pRoot;
             pNode = pNode->GetParent())
        {
            if (pNode->GetSlider() == nullptr && pNode->GetRememberedOrientation() != 0)
                pNode->SetSlider(
                    CreateSlider(pNode->GetRememberedSliderRect(), pNode->GetRememberedOrientation(), -1));
        }
    }

    CKVXPRecentDockInfo& info = pBar->GetRecentDockInfo();
    const CList<HWND, HWND>& lstNeighbours = (IsFloatingSite() ? info.m_recentFloatingInfo
                                                               : info.m_recentDockedInfo).m_lstRecentPaneHandles;
    POSITION posSelf = lstNeighbours.Find(pBar->GetSafeHwnd());

    CKVXPDockingControlBar* pResult = pRecentNode->InsertPaneAtNode(pBar);
    if (pResult != pBar)
        return pResult;

    m_pRoot->UpdateSliderVisibility();
    if (IsPaneInList(pBar))
        return pResult;
    POSITION posAfter = nullptr;
    if (posSelf != nullptr)
    {
        POSITION pos = posSelf;
        lstNeighbours.GetPrev(pos);
        while (pos != nullptr && posAfter == nullptr)
        {
            CWnd* pWnd = CWnd::FromHandlePermanent(lstNeighbours.GetPrev(pos));
            CKVXPDockingControlBar* pNeighbour = DYNAMIC_DOWNCAST(CKVXPDockingControlBar, pWnd);
            if (pNeighbour != nullptr)
                posAfter = m_lstPanes.Find(pNeighbour);
        }
    }
    if (posAfter != nullptr)
        m_lstPanes.InsertAfter(posAfter, pBar);
    else
        m_lstPanes.AddHead(pBar);
    return pResult;
}

BOOL CKVXPBarContainerManager::AddPaneNextTo(CKVXPDockingControlBar* pBarNew, CKVXPDockingControlBar* pBarPresent,
    DWORD dwAlignment)
{
    if (pBarPresent == nullptr)
        return FALSE;
    POSITION pos = m_lstPanes.Find(pBarPresent);
    if (pos == nullptr)
        return FALSE;
    return InsertPaneNextToPane(pBarPresent, pBarNew, pos, dwAlignment);
}

int CKVXPBarContainerManager::MoveSlider(CKVXPSlider* pSlider, UINT /*uUnused*/, int nOffset, HDWP* phdwp)
{
    if (m_pRoot == nullptr || pSlider == nullptr)
        return 0;
    CRect rectGroup;
    m_pRoot->GetContainerRect(rectGroup);
    CSize sizeMin;
    m_pRoot->GetMinSize(sizeMin);

    if (pSlider != m_pDefaultSlider)
    {
        CKVXPBarContainer* pNode = m_pRoot->Find(pSlider, CKVXPBarContainer::findSlider);
        return pNode != nullptr ? pNode->MoveSplit(nOffset, phdwp) : 0;
    }

    ScreenToSite(m_pDockSite, rectGroup);
    const BOOL bRTL = IsDockSiteRTL();
    switch (pSlider->GetCurrentAlignment())
    {
    case CBRS_ALIGN_LEFT:
        (bRTL ? rectGroup.left : rectGroup.right) += nOffset;
        if (rectGroup.Width() < sizeMin.cx)
            rectGroup.right = rectGroup.left + sizeMin.cx;
        break;
    case CBRS_ALIGN_TOP:
        rectGroup.bottom += nOffset;
        if (rectGroup.Height() < sizeMin.cy)
            rectGroup.bottom = rectGroup.top + sizeMin.cy;
        break;
    case CBRS_ALIGN_RIGHT:
        (bRTL ? rectGroup.right : rectGroup.left) += nOffset;
        if (rectGroup.Width() < sizeMin.cx)
            rectGroup.left = rectGroup.right - sizeMin.cx;
        break;
    case CBRS_ALIGN_BOTTOM:
        rectGroup.top += nOffset;
        if (rectGroup.Height() < sizeMin.cy)
            rectGroup.top = rectGroup.bottom - sizeMin.cy;
        break;
    default:
        break;
    }
    ResizeGroup(rectGroup.left, rectGroup.top, rectGroup.right, rectGroup.bottom, phdwp);
    return 0;
}

void CKVXPBarContainerManager::GetGroupRect(CRect& rect) const
{
    rect.SetRectEmpty();
    if (m_pRoot != nullptr)
        m_pRoot->GetContainerRect(rect);
}

BOOL CKVXPBarContainerManager::GetUncoveredRect(CRect& rect) const
{
    CRect rectGroup;
    GetGroupRect(rectGroup);
    CRect rectCovered;
    for (const CObList* pList : {&m_lstPanes, &m_lstSliders})
    {
        for (POSITION pos = pList->GetHeadPosition(); pos != nullptr;)
        {
            const CRect rectWnd = WindowRectOf(static_cast<CWnd*>(pList->GetNext(pos)));
            if (!rectWnd.IsRectEmpty())
                rectCovered.UnionRect(rectCovered, rectWnd);
        }
    }
    return ::SubtractRect(&rect, &rectGroup, &rectCovered);
}

BOOL CKVXPBarContainerManager::RemovePane(CKVXPDockingControlBar* pBar)
{
    BOOL bFirst = FALSE;
    CKVXPBarContainer* pNode = FindNode(pBar, bFirst);
    if (pNode == nullptr)
        return FALSE;
    pNode->RemovePane(pBar, !bFirst);
    m_pRoot->UpdateSliderVisibility();
    if (pNode->GetSlider() != nullptr && pNode->GetSlider()->GetSafeHwnd() != nullptr)
        pNode->GetSlider()->ShowWindow(SW_HIDE);

    POSITION pos = m_lstPanes.Find(pBar);
    if (pos != nullptr)
    {
        CKVXPRecentDockInfo& info = pBar->GetRecentDockInfo();
        CList<HWND, HWND>& lstHandles =
            (IsFloatingSite() ? info.m_recentFloatingInfo : info.m_recentDockedInfo).m_lstRecentPaneHandles;
        lstHandles.RemoveAll();
        for (POSITION posPane = m_lstPanes.GetHeadPosition(); posPane != nullptr;)
            lstHandles.AddTail(static_cast<CWnd*>(m_lstPanes.GetNext(posPane))->GetSafeHwnd());
        m_lstPanes.RemoveAt(pos);
    }
    return TRUE;
}

void CKVXPBarContainerManager::ResizeGroup(int nLeft, int nTop, int nRight, int nBottom, HDWP* phdwp)
{
    if (m_pRoot != nullptr)
        m_pRoot->Resize(nLeft, nTop, nRight, nBottom, phdwp, FALSE);
}

void CKVXPBarContainerManager::ResizeGroupEdge(int nEdge, BOOL bGrow, int nAmount, HDWP* phdwp)
{
    if (m_pRoot != nullptr)
        m_pRoot->ResizeAtEdge(bGrow ? nAmount : -nAmount, nEdge == 1 || nEdge == 2, TRUE, TRUE, phdwp);
}

BOOL CKVXPBarContainerManager::ReplacePane(CKVXPDockingControlBar* pBarOld, CKVXPDockingControlBar* pBarNew)
{
    POSITION pos = pBarOld != nullptr ? m_lstPanes.Find(pBarOld) : nullptr;
    if (pos == nullptr)
    {
        m_lstPanes.AddTail(pBarNew);
        return TRUE;
    }
    BOOL bFirst = FALSE;
    CKVXPBarContainer* pNode = FindNode(pBarOld, bFirst);
    if (pNode != nullptr)
        pNode->SetPane(pBarNew, bFirst);
    m_lstPanes.SetAt(pos, pBarNew);
    return TRUE;
}

void CKVXPBarContainerManager::GetSliderRange(CKVXPSlider* pSlider, int& nMinOffset, int& nMaxOffset,
    int& nStep) const
{
    nMinOffset = 0;
    nMaxOffset = 0;
    nStep = -1;
    if (pSlider == nullptr || m_pRoot == nullptr)
        return;
    const CRect rectSlider = WindowRectOf(pSlider);

    if (!pSlider->IsDefault())
    {
        CKVXPBarContainer* pNode = m_pRoot->Find(pSlider, CKVXPBarContainer::findSlider);
        if (pNode == nullptr)
            return;
        CRect rectNode;
        pNode->GetContainerRect(rectNode);
        CSize sizeFirst, sizeSecond;
        pNode->GetFirstMinSize(sizeFirst);
        pNode->GetSecondMinSize(sizeSecond);
        if (pSlider->IsHorizontalBar())
        {
            nMinOffset = sizeFirst.cy + rectNode.top - rectSlider.top + 1;
            nMaxOffset = rectNode.bottom - sizeSecond.cy - rectSlider.bottom - 1;
        }
        else
        {
            nMinOffset = sizeFirst.cx + rectNode.left - rectSlider.left;
            nMaxOffset = rectNode.right - sizeSecond.cx - rectSlider.right - 1;
        }
        nStep = pNode->GetResizeStep();
        return;
    }

    CFrameWnd* pFrame = pSlider->GetDockSiteFrame();
    CKVXPDockManager* pDockManager = pFrame != nullptr ? CKVXPDockManager::FindForFrame(pFrame) : nullptr;
    if (pDockManager == nullptr)
        return;
    CRect rectFree = pDockManager->GetClientAreaBounds();
    ::MapWindowPoints(pFrame->GetSafeHwnd(), nullptr, reinterpret_cast<LPPOINT>(&rectFree), 2);
    rectFree.DeflateRect(m_nFreeAreaMargin, m_nFreeAreaMargin);
    CRect rectGroup;
    GetGroupRect(rectGroup);
    CSize sizeMin;
    GetMinSize(sizeMin);
    rectGroup.InflateRect(-sizeMin.cx, -sizeMin.cy);
    switch (pSlider->GetCurrentAlignment())
    {
    case CBRS_ALIGN_LEFT:
        nMinOffset = rectGroup.left - rectSlider.left + 1;
        nMaxOffset = rectFree.right - rectSlider.right - 1;
        break;
    case CBRS_ALIGN_TOP:
        nMinOffset = rectGroup.top - rectSlider.top + 1;
        nMaxOffset = rectFree.bottom - rectSlider.bottom - 1;
        break;
    case CBRS_ALIGN_RIGHT:
        nMinOffset = rectFree.left - rectSlider.left + 1;
        nMaxOffset = rectGroup.right - rectSlider.right - 1;
        break;
    case CBRS_ALIGN_BOTTOM:
        nMinOffset = rectFree.top - rectSlider.top + 1;
        nMaxOffset = rectGroup.bottom - rectSlider.bottom - 1;
        break;
    default:
        break;
    }
    nStep = m_pRoot->GetResizeStep();
}

BOOL CKVXPBarContainerManager::RefreshSliders()
{
    if (m_pRoot == nullptr)
        return FALSE;
    m_pRoot->UpdateSliderVisibility();
    return HasVisiblePanes();
}

BOOL CKVXPBarContainerManager::HasVisiblePanes() const
{
    return m_pRoot != nullptr && m_pRoot->HasVisiblePanes();
}

void CKVXPBarContainerManager::GetMinSize(CSize& size) const
{
    size = CSize(0, 0);
    if (m_pRoot != nullptr)
        m_pRoot->GetMinSize(size);
}

int CKVXPBarContainerManager::GetVisiblePaneCount() const
{
    int nCount = 0;
    for (POSITION pos = m_lstPanes.GetHeadPosition(); pos != nullptr;)
        nCount += IsWndVisible(static_cast<CWnd*>(m_lstPanes.GetNext(pos))) ? 1 : 0;
    return nCount;
}

void CKVXPBarContainerManager::EnableGrippers(BOOL bEnable)
{
    for (POSITION pos = m_lstPanes.GetHeadPosition(); pos != nullptr;)
    {
        CKVXPDockingControlBar* pBar = DYNAMIC_DOWNCAST(CKVXPDockingControlBar, m_lstPanes.GetNext(pos));
        if (pBar != nullptr)
            pBar->EnableGripper(bEnable);
    }
}

void CKVXPBarContainerManager::HideAll()
{
    for (const CObList* pList : {&m_lstPanes, &m_lstSliders})
    {
        for (POSITION pos = pList->GetHeadPosition(); pos != nullptr;)
        {
            HWND hWnd = AfxGetSafeHwnd(static_cast<CWnd*>(pList->GetNext(pos)));
            if (hWnd != nullptr)
                ::ShowWindow(hWnd, SW_HIDE);
        }
    }
}

BOOL CKVXPBarContainerManager::CanAnyPaneFloat() const
{
    for (POSITION pos = m_lstPanes.GetHeadPosition(); pos != nullptr;)
    {
        if (PaneAt(m_lstPanes, pos)->CanFloat())
            return TRUE;
        m_lstPanes.GetNext(pos);
    }
    return FALSE;
}

BOOL CKVXPBarContainerManager::AnyPaneAllowsInsertBefore() const
{
    for (POSITION pos = m_lstPanes.GetHeadPosition(); pos != nullptr;)
    {
        if (PaneAt(m_lstPanes, pos)->AllowsInsertBefore())
            return TRUE;
        m_lstPanes.GetNext(pos);
    }
    return FALSE;
}

CKVXPDockingControlBar* CKVXPBarContainerManager::PaneFromPoint(CPoint point, int nSensitivity, BOOL bExactOnly,
    BOOL& bOnExtraCaption, BOOL& bAsTab) const
{
    bOnExtraCaption = FALSE;
    for (POSITION pos = m_lstPanes.GetHeadPosition(); pos != nullptr;)
    {
        CKVXPDockingControlBar* pBar = DYNAMIC_DOWNCAST(CKVXPDockingControlBar, m_lstPanes.GetNext(pos));
        if (pBar == nullptr || !IsWndVisible(pBar))
            continue;
        CRect rectExtra1, rectExtra2;
        pBar->GetExtraCaptionRects(rectExtra1, rectExtra2);
        if (rectExtra1.PtInRect(point) || rectExtra2.PtInRect(point))
        {
            bOnExtraCaption = TRUE;
            return pBar;
        }
        if (pBar->HitTestNonClient(point, TRUE) == HTCAPTION)
        {
            bAsTab = TRUE;
            return pBar;
        }
        CRect rect = WindowRectOf(pBar);
        rect.top += pBar->GetCaptionHeight();
        rect.bottom -= rectExtra2.Height();
        if (rect.PtInRect(point))
        {
            rect.DeflateRect(nSensitivity, nSensitivity);
            if (!rect.PtInRect(point) || nSensitivity == 0)
                return pBar;
        }
    }
    if (!bExactOnly)
    {
        for (POSITION pos = m_lstPanes.GetHeadPosition(); pos != nullptr;)
        {
            CKVXPDockingControlBar* pBar = DYNAMIC_DOWNCAST(CKVXPDockingControlBar, m_lstPanes.GetNext(pos));
            if (pBar == nullptr)
                continue;
            CRect rect = WindowRectOf(pBar);
            rect.InflateRect(nSensitivity, nSensitivity);
            if (rect.PtInRect(point))
                return pBar;
        }
    }
    return nullptr;
}

BOOL CKVXPBarContainerManager::CaptionPaneFromPoint(CPoint /*point*/, CKVXPDockingControlBar*& pBar) const
{
    // Only a multi-pane mini frame shows the caption of its single visible pane itself.
    pBar = nullptr;
    return FALSE;
}

CKVXPDockingControlBar* CKVXPBarContainerManager::GetFirstPane() const
{
    return m_lstPanes.IsEmpty() ? nullptr : static_cast<CKVXPDockingControlBar*>(m_lstPanes.GetHead());
}

CKVXPDockingControlBar* CKVXPBarContainerManager::GetFirstVisiblePane() const
{
    for (POSITION pos = m_lstPanes.GetHeadPosition(); pos != nullptr;)
    {
        CKVXPDockingControlBar* pBar = static_cast<CKVXPDockingControlBar*>(m_lstPanes.GetNext(pos));
        if (IsWndVisible(pBar))
            return pBar;
    }
    return nullptr;
}

BOOL CKVXPBarContainerManager::CanAllBeTabbed() const
{
    for (POSITION pos = m_lstPanes.GetHeadPosition(); pos != nullptr;)
    {
        if (!static_cast<CKVXPDockingControlBar*>(m_lstPanes.GetNext(pos))->CanBeTabbed())
            return FALSE;
    }
    return TRUE;
}

void CKVXPBarContainerManager::SetPanesKeepShown(BOOL bKeep)
{
    for (POSITION pos = m_lstPanes.GetHeadPosition(); pos != nullptr;)
        static_cast<CKVXPDockingControlBar*>(m_lstPanes.GetNext(pos))->SetKeepShown(bKeep);
}

void CKVXPBarContainerManager::RemoveSlider(CKVXPSlider* pSlider)
{
    if (pSlider == nullptr)
        return;
    POSITION pos = m_lstSliders.Find(pSlider);
    if (pos != nullptr)
        m_lstSliders.RemoveAt(pos);
    pSlider->SetContainerManager(nullptr);
    CKVXPBarContainer* pNode =
        m_pRoot != nullptr ? m_pRoot->Find(pSlider, CKVXPBarContainer::findSlider) : nullptr;
    if (pNode != nullptr)
        pNode->SetSlider(nullptr);
}

void CKVXPBarContainerManager::StorePaneRecentNode(CKVXPDockingControlBar* pBar)
{
    BOOL bFirst = FALSE;
    CKVXPBarContainer* pNode = FindNode(pBar, bFirst);
    if (pNode != nullptr)
        pNode->StoreRecentNode(pBar);
}

CKVXPBarContainer* CKVXPBarContainerManager::FindNode(CKVXPDockingControlBar* pBar, BOOL& bFirstPlace) const
{
    if (m_pRoot == nullptr || pBar == nullptr)
        return nullptr;
    CKVXPBarContainer* pNode = m_pRoot->Find(pBar, CKVXPBarContainer::findFirstPane);
    if (pNode != nullptr)
    {
        bFirstPlace = TRUE;
        return pNode;
    }
    pNode = m_pRoot->Find(pBar, CKVXPBarContainer::findSecondPane);
    if (pNode != nullptr)
        bFirstPlace = FALSE;
    return pNode;
}

CKVXPBaseTabbedBar* CKVXPBarContainerManager::FindTabbedPaneByTabId(UINT nID) const
{
    if (m_pRoot == nullptr)
        return nullptr;
    return DYNAMIC_DOWNCAST(CKVXPBaseTabbedBar, m_pRoot->FindTabbedPaneByTabId(nID));
}

int CKVXPBarContainerManager::GetNodeCount() const
{
    return m_pRoot != nullptr ? m_pRoot->GetNodeCount() : 0;
}

int CKVXPBarContainerManager::GetTreeRefCount() const
{
    return m_pRoot != nullptr ? m_pRoot->GetTreeRefCount() : 0;
}

void CKVXPBarContainerManager::CollectVisible(CObList* pPanes, CObList* pSliders) const
{
    if (pPanes != nullptr)
    {
        for (POSITION pos = m_lstPanes.GetHeadPosition(); pos != nullptr;)
        {
            CObject* pBar = m_lstPanes.GetNext(pos);
            if (IsWndVisible(static_cast<CWnd*>(pBar)))
                pPanes->AddTail(pBar);
        }
    }
    if (pSliders != nullptr)
    {
        for (POSITION pos = m_lstSliders.GetHeadPosition(); pos != nullptr;)
        {
            CObject* pSlider = m_lstSliders.GetNext(pos);
            if (IsWndVisible(static_cast<CWnd*>(pSlider)))
                pSliders->AddTail(pSlider);
        }
    }
}

void CKVXPBarContainerManager::ForgetVisible()
{
    for (CObList* pList : {&m_lstPanes, &m_lstSliders})
    {
        for (POSITION pos = pList->GetHeadPosition(); pos != nullptr;)
        {
            POSITION posCur = pos;
            if (IsWndVisible(static_cast<CWnd*>(pList->GetNext(pos))))
                pList->RemoveAt(posCur);
        }
    }
}

void CKVXPBarContainerManager::CheckDefaultSlider()
{
    if (m_pDefaultSlider != nullptr)
        m_pDefaultSlider->CheckEmpty();
}

void CKVXPBarContainerManager::RemoveDeadPanes()
{
    if (m_pRoot != nullptr)
        m_pRoot->RemoveDeadPanes();
}

BOOL CKVXPBarContainerManager::HasPaneWithBorderColor() const
{
    for (POSITION pos = m_lstPanes.GetHeadPosition(); pos != nullptr;)
    {
        CKVXPDockingControlBar* pBar = DYNAMIC_DOWNCAST(CKVXPDockingControlBar, m_lstPanes.GetNext(pos));
        if (pBar != nullptr && pBar->GetBorderColor(2) != static_cast<COLORREF>(-1))
            return TRUE;
    }
    return FALSE;
}

BOOL CKVXPBarContainerManager::IsPaneAlive(CKVXPDockingControlBar* pBar)
{
    if (pBar == nullptr)
        return FALSE;
    HWND hWnd = pBar->GetSafeHwnd();
    if (hWnd != nullptr && ::IsWindow(hWnd) && pBar->GetDlgCtrlID() != -1)
        return TRUE;
    CKVXPBaseTabbedBar* pTabbed = DYNAMIC_DOWNCAST(CKVXPBaseTabbedBar, pBar);
    if (pTabbed != nullptr && hWnd != nullptr && pTabbed->GetTabCount() > 0)
        return TRUE;
    POSITION pos = m_lstPanes.Find(pBar);
    if (pos != nullptr)
        m_lstPanes.RemoveAt(pos);
    return FALSE;
}

void CKVXPBarContainerManager::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        if (m_pRoot == nullptr)
            m_pRoot = CreateContainer();
        m_pRoot->CollapseEmptyNodes();
        m_pRoot->Serialize(ar);
        ar << static_cast<int>(m_lstPanes.GetCount());
        for (POSITION pos = m_lstPanes.GetHeadPosition(); pos != nullptr;)
        {
            CKVXPDockingControlBar* pBar = static_cast<CKVXPDockingControlBar*>(m_lstPanes.GetNext(pos));
            const int nID = pBar->GetDlgCtrlID();
            if (nID != -1)
            {
                ar << nID;
                continue;
            }
            // A tabbed pane is found again through the pane of its first tab; without one, by nothing.
            CKVXPBaseTabbedBar* pTabbed = DYNAMIC_DOWNCAST(CKVXPBaseTabbedBar, pBar);
            CWnd* pFirstTab = pTabbed != nullptr && pTabbed->GetTabCount() > 0 ? pTabbed->GetTabBar(0, FALSE) : nullptr;
            ar << static_cast<int>(-1);
            ar << static_cast<int>(pFirstTab != nullptr ? pFirstTab->GetDlgCtrlID() : 0);
        }
        return;
    }

    if (m_pRoot == nullptr)
        m_pRoot = CreateContainer();
    m_pRoot->Serialize(ar);

    CKVXPDockManager* pDockManager = nullptr;
    if (m_pDefaultSlider != nullptr)
    {
        CFrameWnd* pFrame = m_pDefaultSlider->GetDockSiteFrame();
        pDockManager = pFrame != nullptr ? CKVXPDockManager::FindForFrame(pFrame) : nullptr;
    }
    else if (IsFloatingSite())
        pDockManager = static_cast<CKVXPMiniFrameWnd*>(m_pDockSite)->GetDockManager();
    if (pDockManager == nullptr)
        AfxThrowArchiveException(CArchiveException::none);

    int nCount = 0;
    ar >> nCount;
    for (int i = 0; i < nCount; i++)
    {
        int nID = 0;
        ar >> nID;
        if (nID != -1)
        {
            CKVXPDockingControlBar* pBar =
                DYNAMIC_DOWNCAST(CKVXPDockingControlBar, pDockManager->FindBarById(static_cast<UINT>(nID)));
            if (pBar != nullptr)
            {
                m_lstPanes.AddTail(pBar);
                m_pRoot->AttachLoadedPane(static_cast<UINT>(nID), pBar);
            }
            continue;
        }
        int nTabID = 0;
        ar >> nTabID;
        CKVXPBaseTabbedBar* pTabbed = FindTabbedPaneByTabId(static_cast<UINT>(nTabID));
        if (pTabbed != nullptr)
            m_lstPanes.AddTail(pTabbed);
    }
}

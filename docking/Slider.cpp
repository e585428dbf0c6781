#include "docking/Slider.h"

#include <algorithm>

#include "core/GlobalData.h"
#include "core/PaintDC.h"
#include "core/Utilities.h"
#include "docking/BarContainer.h"
#include "docking/BarContainerManager.h"
#include "docking/DockManager.h"
#include "docking/DockingControlBar.h"
#include "docking/DragFrameImpl.h"
#include "themes/VisualManager.h"

IMPLEMENT_DYNCREATE(CKVXPSlider, CKVXPBaseControlBar)

int CKVXPSlider::m_nDefaultWidth = 6;
CRuntimeClass* CKVXPSlider::m_pSliderRTC = RUNTIME_CLASS(CKVXPSlider);
CRuntimeClass* CKVXPSlider::m_pContainerManagerRTC = RUNTIME_CLASS(CKVXPBarContainerManager);
int CKVXPSlider::m_nDragMargin = 25;
BOOL CKVXPSlider::m_bLiveLayout = FALSE;

BEGIN_MESSAGE_MAP(CKVXPSlider, CKVXPBaseControlBar)
    ON_WM_CREATE()
    ON_WM_SETCURSOR()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_CANCELMODE()
    ON_WM_KEYDOWN()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_DESTROY()
    ON_WM_NCDESTROY()
END_MESSAGE_MAP()

CKVXPSlider::CKVXPSlider()
{
    Init(FALSE, nullptr);
}

CKVXPSlider::CKVXPSlider(BOOL bDefaultSlider, CWnd* pDockSite)
{
    Init(bDefaultSlider, pDockSite);
}

CKVXPSlider::~CKVXPSlider() = default;

void CKVXPSlider::Init(BOOL bDefaultSlider, CWnd* pDockSite)
{
    m_nID = static_cast<UINT>(-1);
    m_dwSliderStyle = 0;
    m_nWidth = 0;
    m_bCaptured = false;
    m_bDefaultSlider = bDefaultSlider;
    m_bAutoHideMode = FALSE;
    m_nMinOffset = 0;
    m_nMaxOffset = 0;
    m_nStep = -1;
    m_rectDragBounds.SetRectEmpty();
    m_rectLimit.SetRectEmpty();
    m_pWndTrack = nullptr;
    m_pContainerManager = nullptr;
    m_pDockSiteWnd = pDockSite;
    m_hwndFocusBeforeDrag = nullptr;
}

BOOL CKVXPSlider::IsHorizontalBar() const
{
    return (m_dwSliderStyle & KVXP_SLIDER_HORZ) != 0;
}

BOOL CKVXPSlider::CreateSlider(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID, CCreateContext* pContext)
{
    return CreateSliderEx(0, dwStyle, rect, pParentWnd, nID, pContext);
}

BOOL CKVXPSlider::CreateSliderEx(DWORD dwStyleEx, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                                 CCreateContext* pContext)
{
    m_nID = nID;
    m_dwSliderStyle = dwStyle;
    if (dwStyle & KVXP_SLIDER_VERT)
    {
        m_nWidth = rect.right - rect.left;
    }
    else if (dwStyle & KVXP_SLIDER_HORZ)
    {
        m_nWidth = rect.bottom - rect.top;
    }

    if (m_bDefaultSlider && m_pContainerManager == nullptr && m_pContainerManagerRTC != nullptr)
    {
        m_pContainerManager = static_cast<CKVXPBarContainerManager*>(m_pContainerManagerRTC->CreateObject());
        if (m_pContainerManager != nullptr)
        {
            m_pContainerManager->Create(pParentWnd, this, nullptr);
        }
    }

    if (pParentWnd != nullptr)
    {
        m_pDockSite = pParentWnd->IsKindOf(RUNTIME_CLASS(CFrameWnd)) ? static_cast<CFrameWnd*>(pParentWnd)
                                                                     : pParentWnd->GetTopLevelFrame();
    }

    CString strClass;
    GetGlobalData()->RegisterWindowClass(&strClass, L"KVXPSlider");
    return CWnd::CreateEx(dwStyleEx, strClass, L"", dwStyle | WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, rect,
                          pParentWnd, nID, pContext);
}

int CKVXPSlider::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    return CWnd::OnCreate(lpCreateStruct) == -1 ? -1 : 0;
}

CWnd* CKVXPSlider::GetDockSiteWnd() const
{
    if (m_pDockSiteWnd != nullptr)
    {
        return m_pDockSiteWnd;
    }
    return m_hWnd != nullptr ? GetParent() : nullptr;
}

int CKVXPSlider::GetDragMargin() const
{
    const int nMargin = GetUtilities()->ScaleByDpi(m_nDragMargin, const_cast<CKVXPSlider*>(this));
    return nMargin < 0 ? 0 : nMargin;
}

// ---------------------------------------------------------------------------------------------------------------
// Group operations: all go through the container manager.

void CKVXPSlider::AddFirstPane(CKVXPDockingControlBar* pBar)
{
    if (m_pContainerManager == nullptr)
    {
        return;
    }
    m_pContainerManager->AddFirstPane(pBar);
    UpdateVisibility();
}

CKVXPDockingControlBar* CKVXPSlider::RestorePane(CKVXPDockingControlBar* pBar)
{
    if (m_pContainerManager == nullptr || pBar == nullptr)
    {
        return nullptr;
    }
    CKVXPRecentDockInfo& info = pBar->GetRecentDockInfo();
    CKVXPBarContainer* pNode = info.m_recentDockedInfo.m_pRecentBarContainer;
    if (pNode == nullptr)
    {
        pNode = info.m_recentFloatingInfo.m_pRecentBarContainer;
    }
    if (pNode == nullptr)
    {
        return nullptr;
    }
    CKVXPDockingControlBar* pResult = m_pContainerManager->RestorePane(pBar, pNode);
    UpdateVisibility();
    return pResult;
}

BOOL CKVXPSlider::AddPaneNextTo(CKVXPDockingControlBar* pBarToAdd, CKVXPDockingControlBar* pTargetBar,
                                DWORD dwAlignment, LPCRECT /*lpRect*/)
{
    if (m_pContainerManager == nullptr)
    {
        return FALSE;
    }
    const BOOL bResult = m_pContainerManager->AddPaneNextTo(pBarToAdd, pTargetBar, dwAlignment);
    UpdateVisibility();
    return bResult;
}

BOOL CKVXPSlider::ReplacePane(CKVXPDockingControlBar* pBarOld, CKVXPDockingControlBar* pBarNew)
{
    if (m_pContainerManager == nullptr || pBarNew == nullptr)
    {
        return FALSE;
    }
    pBarNew->SetDefaultSlider(m_hWnd);
    const BOOL bResult = m_pContainerManager->ReplacePane(pBarOld, pBarNew);
    UpdateVisibility();
    return bResult;
}

BOOL CKVXPSlider::AddManagerNextToBar(CKVXPDockingControlBar* pBar, CKVXPBarContainerManager* pManager,
                                      DWORD dwAlignment)
{
    if (m_pContainerManager == nullptr)
    {
        return FALSE;
    }
    const BOOL bResult = m_pContainerManager->AddManagerNextToBar(pBar, dwAlignment, pManager, TRUE);
    UpdateVisibility();
    return bResult;
}

BOOL CKVXPSlider::TakeOverManager(CKVXPBarContainerManager* pManager, BOOL bInsertEarly)
{
    if (m_pContainerManager == nullptr)
    {
        return FALSE;
    }
    const BOOL bResult = m_pContainerManager->TakeOverManager(pManager, bInsertEarly);
    UpdateVisibility();
    return bResult;
}

BOOL CKVXPSlider::UpdateVisibility()
{
    if (!m_bDefaultSlider || m_bAutoHideMode || m_pContainerManager == nullptr)
    {
        return FALSE;
    }
    const BOOL bVisible = m_pContainerManager->HasVisiblePanes();
    if (m_hWnd != nullptr)
    {
        ShowWindow(bVisible ? SW_SHOW : SW_HIDE);
    }
    return bVisible;
}

void CKVXPSlider::RemovePane(CKVXPDockingControlBar* pBar)
{
    if (m_pContainerManager != nullptr)
    {
        m_pContainerManager->RemovePane(pBar);
    }
    CKVXPDockManager* pDockManager = GetDockManagerOfSite();
    if (pDockManager != nullptr && pBar != nullptr)
    {
        pDockManager->RemoveBar(pBar, FALSE, FALSE, m_bAutoHideMode);
    }

    const BOOL bRemembered = pBar != nullptr && pBar->GetRestoredSliderHandle() == m_hWnd && m_hWnd != nullptr;
    const BOOL bKeep = m_pContainerManager != nullptr &&
                       (!m_pContainerManager->IsEmpty() || m_pContainerManager->GetTreeRefCount() > 0);
    if (bKeep || bRemembered)
    {
        if (!UpdateVisibility() && m_hWnd != nullptr)
        {
            ShowWindow(SW_HIDE);
        }
        return;
    }
    DestroyUnlisted(pDockManager);
}

void CKVXPSlider::DestroyUnlisted(CKVXPDockManager* pDockManager)
{
    // A slider the dock manager does not list is destroyed all the same: its window owns the object.
    const HWND hWnd = m_hWnd;
    if (pDockManager != nullptr)
    {
        pDockManager->RemoveBar(this, TRUE, FALSE, m_bAutoHideMode);
    }
    if (::IsWindow(hWnd) && CWnd::FromHandlePermanent(hWnd) == this)
    {
        DestroyWindow();
    }
}

void CKVXPSlider::CheckEmpty()
{
    if (m_pContainerManager == nullptr || !m_pContainerManager->IsEmpty() ||
        m_pContainerManager->GetTreeRefCount() > 0)
    {
        return;
    }
    DestroyUnlisted(GetDockManagerOfSite());
}

void CKVXPSlider::ShowPane(CKVXPDockingControlBar* pBar, BOOL bShow)
{
    if (m_pContainerManager == nullptr || m_bAutoHideMode)
    {
        return;
    }
    const BOOL bAnyVisible = m_pContainerManager->RefreshSliders();
    if (bShow)
    {
        ShowWindow(SW_SHOW);
        return;
    }
    ShowWindow(bAnyVisible ? SW_SHOW : SW_HIDE);
    BOOL bFirst = FALSE;
    CKVXPBarContainer* pNode = m_pContainerManager->FindNode(pBar, bFirst);
    if (pNode != nullptr)
    {
        pNode->GiveRectToOtherPart(pBar, 0);
    }
}

BOOL CKVXPSlider::CanAnyPaneFloat() const
{
    return m_pContainerManager != nullptr && m_pContainerManager->CanAnyPaneFloat();
}

CKVXPDockingControlBar* CKVXPSlider::PaneFromPoint(CPoint point, int nSensitivity, BOOL bExactBar,
                                                   BOOL& bOnExtraCaption, BOOL& bAsTab) const
{
    if (m_pContainerManager == nullptr)
    {
        return nullptr;
    }
    return m_pContainerManager->PaneFromPoint(point, nSensitivity, bExactBar, bOnExtraCaption, bAsTab);
}

CRect CKVXPSlider::GetGroupRect() const
{
    CRect rect;
    if (m_pContainerManager != nullptr)
    {
        m_pContainerManager->GetGroupRect(rect);
    }
    return rect;
}

CKVXPBaseTabbedBar* CKVXPSlider::FindTabbedPaneByTabId(UINT nID) const
{
    return m_pContainerManager != nullptr ? m_pContainerManager->FindTabbedPaneByTabId(nID) : nullptr;
}

void CKVXPSlider::StorePaneRecentNode(CKVXPDockingControlBar* pBar)
{
    if (m_pContainerManager != nullptr)
    {
        m_pContainerManager->StorePaneRecentNode(pBar);
    }
}

CKVXPBarContainer* CKVXPSlider::FindNode(CKVXPDockingControlBar* pBar) const
{
    BOOL bFirst = FALSE;
    return m_pContainerManager != nullptr ? m_pContainerManager->FindNode(pBar, bFirst) : nullptr;
}

void CKVXPSlider::CollectVisiblePanes(CObList& lstBars) const
{
    if (m_pContainerManager != nullptr)
    {
        m_pContainerManager->CollectVisible(&lstBars, nullptr);
    }
}

void CKVXPSlider::RestoreTabbedPaneNode(CKVXPDockingControlBar* pBar, CKVXPBaseTabbedBar* pTabbedBar)
{
    CKVXPBarContainer* pNode = FindNode(reinterpret_cast<CKVXPDockingControlBar*>(pTabbedBar));
    if (pNode != nullptr && pBar != nullptr)
    {
        pNode->StoreRecentNode(pBar);
    }
}

BOOL CKVXPSlider::HasPaneWithBorder() const
{
    return m_pContainerManager != nullptr && m_pContainerManager->HasPaneWithBorderColor();
}

CKVXPDockingControlBar* CKVXPSlider::GetFirstPane() const
{
    return m_pContainerManager != nullptr ? m_pContainerManager->GetFirstPane() : nullptr;
}

CSize CKVXPSlider::ComputeStretchSize(BOOL /*bStretch*/, BOOL /*bHorz*/)
{
    CRect rectWnd;
    if (m_hWnd != nullptr)
    {
        GetWindowRect(rectWnd);
    }
    const CRect rectGroup = GetGroupRect();
    return CSize(rectWnd.Width() + rectGroup.Width(), rectWnd.Height() + rectGroup.Height());
}

BOOL CKVXPSlider::AllowsInsertBefore() const
{
    return m_pContainerManager == nullptr || m_pContainerManager->AnyPaneAllowsInsertBefore();
}

// ---------------------------------------------------------------------------------------------------------------
// Layout

void CKVXPSlider::RepositionInRect(CRect rectScreen, HDWP* phdwp)
{
    CRect rectSlider = rectScreen;
    CRect rectGroup = rectScreen;
    switch (GetCurrentAlignment() & CBRS_ALIGN_ANY)
    {
    case CBRS_ALIGN_LEFT:
        rectSlider.left = rectScreen.right - m_nWidth;
        rectGroup.right = rectSlider.left;
        break;
    case CBRS_ALIGN_TOP:
        rectSlider.top = rectScreen.bottom - m_nWidth;
        rectGroup.bottom = rectSlider.top;
        break;
    case CBRS_ALIGN_RIGHT:
        rectSlider.right = rectScreen.left + m_nWidth;
        rectGroup.left = rectSlider.right;
        break;
    case CBRS_ALIGN_BOTTOM:
        rectSlider.bottom = rectScreen.top + m_nWidth;
        rectGroup.top = rectSlider.bottom;
        break;
    default:
        break;
    }

    CWnd* pParent = GetParent();
    if (pParent != nullptr)
    {
        pParent->ScreenToClient(&rectSlider);
        pParent->ScreenToClient(&rectGroup);
    }
    HDWP hdwpLocal = nullptr;
    HDWP* phdwpUsed = phdwp != nullptr ? phdwp : &hdwpLocal;
    *phdwpUsed = MoveWindowDeferred(rectSlider, TRUE, *phdwpUsed);

    if (m_pContainerManager == nullptr)
    {
        return;
    }
    m_pContainerManager->ResizeGroup(rectGroup.left, rectGroup.top, rectGroup.right, rectGroup.bottom, phdwpUsed);
    CSize sizeMin;
    m_pContainerManager->GetMinSize(sizeMin);
    if (!m_bLiveLayout)
    {
        return;
    }

    // While a tabbed pane changes its auto-hide mode the group may be squeezed below its minimum: panes are
    // clipped to the group instead of spilling over their neighbours.
    CObList lstPanes;
    CObList lstSliders;
    m_pContainerManager->CollectVisible(&lstPanes, &lstSliders);
    const BOOL bTooSmall = rectGroup.Width() < sizeMin.cx || rectGroup.Height() < sizeMin.cy;
    for (POSITION pos = lstPanes.GetHeadPosition(); pos != nullptr;)
    {
        CWnd* pPane = static_cast<CWnd*>(lstPanes.GetNext(pos));
        if (AfxGetSafeHwnd(pPane) == nullptr)
        {
            continue;
        }
        if (!bTooSmall)
        {
            pPane->SetWindowRgn(nullptr, FALSE);
            continue;
        }
        CRect rectPane;
        pPane->GetWindowRect(rectPane);
        if (pParent != nullptr)
        {
            pParent->ScreenToClient(&rectPane);
        }
        const int cx = std::max<int>(0, std::min<int>(rectPane.Width(), rectGroup.right - rectPane.left));
        const int cy = std::max<int>(0, std::min<int>(rectPane.Height(), rectGroup.bottom - rectPane.top));
        pPane->SetWindowRgn(::CreateRectRgn(0, 0, cx, cy), FALSE);
    }
    if (bTooSmall)
    {
        for (POSITION pos = lstSliders.GetHeadPosition(); pos != nullptr;)
        {
            CWnd* pSlider = static_cast<CWnd*>(lstSliders.GetNext(pos));
            if (AfxGetSafeHwnd(pSlider) != nullptr)
            {
                pSlider->SetWindowPos(&CWnd::wndBottom, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            }
        }
    }
}

void CKVXPSlider::MoveSliderBy(CPoint ptOffset)
{
    CWnd* pParent = GetParent();
    CRect rect;
    GetWindowRect(rect);
    if (pParent != nullptr)
    {
        pParent->ScreenToClient(&rect);
    }

    int nOffset = 0;
    CRect rectNew = rect;
    if (m_dwSliderStyle & KVXP_SLIDER_VERT)
    {
        nOffset = ptOffset.x;
        if (pParent != nullptr && (pParent->GetExStyle() & WS_EX_LAYOUTRTL) != 0)
        {
            nOffset = -nOffset;
        }
        rectNew.OffsetRect(nOffset, 0);
    }
    else if (m_dwSliderStyle & KVXP_SLIDER_HORZ)
    {
        nOffset = ptOffset.y;
        rectNew.OffsetRect(0, nOffset);
    }
    else
    {
        return;
    }

    HDWP hdwp = ::BeginDeferWindowPos(50);
    if (m_pContainerManager != nullptr)
    {
        m_pContainerManager->MoveSlider(this, 0, nOffset, &hdwp);
    }
    if (hdwp != nullptr)
    {
        ::EndDeferWindowPos(hdwp);
    }
    RecalcDockSiteLayout();

    // The site layout may already have placed a default slider at the group's clamped edge: that place wins.
    CRect rectAfter;
    GetWindowRect(rectAfter);
    if (pParent != nullptr)
    {
        pParent->ScreenToClient(&rectAfter);
    }
    if (rectAfter == rect)
    {
        SetWindowPos(nullptr, rectNew.left, rectNew.top, rectNew.Width(), rectNew.Height(),
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Dragging

BOOL CKVXPSlider::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (nHitTest == HTCLIENT && (m_dwSliderStyle & (KVXP_SLIDER_HORZ | KVXP_SLIDER_VERT)) != 0)
    {
        const BOOL bVert = (m_dwSliderStyle & KVXP_SLIDER_VERT) != 0;
        HCURSOR hCursor = GetUtilities()->GetSplitterCursor(bVert, this);
        if (hCursor != nullptr)
        {
            ::SetCursor(hCursor);
        }
        return TRUE;
    }
    return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

void CKVXPSlider::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (!m_bCaptured)
    {
        m_bCaptured = true;
        SetCapture();
        // Escape reaches the window with the focus; the slider holds it for the drag and gives it back after.
        CWnd* pFocus = CWnd::GetFocus();
        m_hwndFocusBeforeDrag = AfxGetSafeHwnd(pFocus);
        SetFocus();

        CRect rectWnd;
        GetWindowRect(rectWnd);
        m_pWndTrack = new CKVXPTranslucentWnd(0, GetGlobalData()->m_clrHilite, 255);
        if (!m_pWndTrack->Create(rectWnd, this, TRUE))
        {
            delete m_pWndTrack;
            m_pWndTrack = nullptr;
        }
        m_rectDragBounds = rectWnd;
        m_rectLimit = rectWnd;
        if (m_pContainerManager != nullptr)
        {
            m_pContainerManager->GetSliderRange(this, m_nMinOffset, m_nMaxOffset, m_nStep);
            if (IsHorizontalBar())
            {
                m_rectLimit.top += m_nMinOffset;
                m_rectLimit.bottom += m_nMaxOffset;
            }
            else
            {
                m_rectLimit.left += m_nMinOffset;
                m_rectLimit.right += m_nMaxOffset;
            }
            m_pContainerManager->SetPanesKeepShown(TRUE);
        }
    }
    CWnd::OnLButtonDown(nFlags, point);
}

void CKVXPSlider::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_bCaptured)
    {
        // The margin keeps the bar clear of the limit; it applies to this move only, the range itself stays.
        CRect rectLimit = m_rectLimit;
        const int nMargin = GetDragMargin();
        rectLimit.DeflateRect(nMargin, nMargin);

        CPoint ptScreen = point;
        ClientToScreen(&ptScreen);
        CRect rectDrag = m_rectDragBounds;
        if (m_dwSliderStyle & KVXP_SLIDER_VERT)
        {
            const int nPrevWidth = m_rectDragBounds.Width();
            rectDrag.left = ptScreen.x - m_nWidth / 2;
            rectDrag.right = rectDrag.left + m_nWidth;
            if (rectDrag.left < rectLimit.left)
            {
                rectDrag.left = rectLimit.left;
                rectDrag.right = rectDrag.left + nPrevWidth;
            }
            if (rectDrag.right > rectLimit.right)
            {
                rectDrag.right = rectLimit.right;
                rectDrag.left = rectDrag.right - nPrevWidth;
            }
        }
        else
        {
            const int nPrevHeight = m_rectDragBounds.Height();
            rectDrag.top = ptScreen.y - m_nWidth / 2;
            rectDrag.bottom = rectDrag.top + m_nWidth;
            if (rectDrag.top < rectLimit.top)
            {
                rectDrag.top = rectLimit.top;
                rectDrag.bottom = rectDrag.top + nPrevHeight;
            }
            if (rectDrag.bottom > rectLimit.bottom)
            {
                rectDrag.bottom = rectLimit.bottom;
                rectDrag.top = rectDrag.bottom - nPrevHeight;
            }
        }
        if (m_pWndTrack != nullptr && m_pWndTrack->GetSafeHwnd() != nullptr)
        {
            m_pWndTrack->SetWindowPos(&CWnd::wndTopMost, rectDrag.left, rectDrag.top, 0, 0,
                                      SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
        }
        m_rectDragBounds = rectDrag;
    }
    CWnd::OnMouseMove(nFlags, point);
}

void CKVXPSlider::OnLButtonUp(UINT nFlags, CPoint point)
{
    StopTracking(TRUE);
    ::Sleep(20);
    CWnd::OnLButtonUp(nFlags, point);
    if (m_hWnd != nullptr)
    {
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
}

void CKVXPSlider::OnCancelMode()
{
    StopTracking(FALSE);
    CWnd::OnCancelMode();
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CKVXPSlider::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar == VK_ESCAPE && m_bCaptured)
    {
        StopTracking(FALSE);
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        return;
    }
    CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CKVXPSlider::StopTracking(BOOL bApply)
{
    if (!m_bCaptured)
    {
        return;
    }
    CRect rectWnd;
    GetWindowRect(rectWnd);
    const CPoint ptOffset = m_rectDragBounds.TopLeft() - rectWnd.TopLeft();
    if (m_pWndTrack != nullptr)
    {
        CKVXPTranslucentWnd* pWndTrack = m_pWndTrack;
        m_pWndTrack = nullptr;
        pWndTrack->DestroyWindow();
    }
    if (bApply)
    {
        MoveSliderBy(ptOffset);
    }
    m_rectDragBounds.SetRectEmpty();
    m_bCaptured = false;
    if (::GetCapture() == m_hWnd)
    {
        ::ReleaseCapture();
    }
    const HWND hwndFocus = m_hwndFocusBeforeDrag;
    m_hwndFocusBeforeDrag = nullptr;
    if (::GetFocus() == m_hWnd && hwndFocus != nullptr && ::IsWindow(hwndFocus))
    {
        ::SetFocus(hwndFocus);
    }
    if (m_pContainerManager != nullptr)
    {
        m_pContainerManager->SetPanesKeepShown(FALSE);
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Painting and lifetime

void CKVXPSlider::OnPaint()
{
    CKVXPPaintDC dc(this);
    CKVXPBufferedDC dcBuffer(dc, this, 255, 1.0);
    CRect rectClient;
    GetClientRect(rectClient);
    CKVXPVisualManager::GetCurrent()->DrawDockingSlider(dcBuffer.GetDC(), this, rectClient, m_bAutoHideMode);
}

BOOL CKVXPSlider::OnEraseBkgnd(CDC* /*pDC*/)
{
    return TRUE;
}

void CKVXPSlider::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
}

void CKVXPSlider::OnDestroy()
{
    if (m_pWndTrack != nullptr)
    {
        CKVXPTranslucentWnd* pWndTrack = m_pWndTrack;
        m_pWndTrack = nullptr;
        pWndTrack->DestroyWindow();
    }
    CKVXPWnd::OnDestroy();
}

void CKVXPSlider::OnNcDestroy()
{
    if (m_pContainerManager != nullptr)
    {
        m_pContainerManager->RemoveSlider(this);
        if (m_bDefaultSlider)
        {
            delete m_pContainerManager;
        }
        m_pContainerManager = nullptr;
    }
    CWnd::OnNcDestroy();
}

void CKVXPSlider::PostNcDestroy()
{
    delete this;
}

// ---------------------------------------------------------------------------------------------------------------
// Accessibility

HRESULT CKVXPSlider::AccGetName(VARIANT varChild, BSTR* pszName)
{
    if (varChild.vt != VT_I4 || varChild.lVal != CHILDID_SELF || pszName == nullptr)
    {
        return S_FALSE;
    }
    *pszName = ::SysAllocString(L"Slider");
    return S_OK;
}

HRESULT CKVXPSlider::AccGetRole(VARIANT varChild, VARIANT* pvarRole)
{
    if (pvarRole == nullptr || (varChild.vt != VT_I4 && varChild.lVal != CHILDID_SELF))
    {
        return E_INVALIDARG;
    }
    pvarRole->vt = VT_I4;
    pvarRole->lVal = ROLE_SYSTEM_SLIDER;
    return S_OK;
}

HRESULT CKVXPSlider::AccGetValue(VARIANT varChild, BSTR* pszValue)
{
    if (pszValue == nullptr || (varChild.vt != VT_I4 && varChild.lVal != CHILDID_SELF))
    {
        return E_INVALIDARG;
    }
    *pszValue = ::SysAllocString(L"");
    return S_OK;
}

// ---------------------------------------------------------------------------------------------------------------
// Archive record

void CKVXPSlider::Serialize(CArchive& ar)
{
    CKVXPBaseControlBar::Serialize(ar);
    if (ar.IsStoring())
    {
        CRect rect;
        GetWindowRect(rect);
        CWnd* pParent = GetParent();
        if (pParent != nullptr)
        {
            pParent->ScreenToClient(&rect);
        }
        const BOOL bVisible = (GetStyle() & WS_VISIBLE) != 0;
        ar << static_cast<int>(m_nID) << m_nStep << rect.left << rect.top << rect.right << rect.bottom
           << static_cast<DWORD>(bVisible ? 1 : 0) << m_dwSliderStyle << m_nWidth
           << static_cast<DWORD>(m_bDefaultSlider) << m_nMinOffset << m_nMaxOffset;
        if (m_pContainerManager != nullptr && m_bDefaultSlider)
        {
            m_pContainerManager->Serialize(ar);
        }
        return;
    }

    int nID = -1;
    CRect rect;
    DWORD dwVisible = 0;
    DWORD dwDefault = 0;
    DWORD dwStyle = 0;
    ar >> nID >> m_nStep >> rect.left >> rect.top >> rect.right >> rect.bottom >> dwVisible >> dwStyle >> m_nWidth >>
        dwDefault >> m_nMinOffset >> m_nMaxOffset;
    m_bDefaultSlider = dwDefault != 0;
    dwStyle = dwVisible != 0 ? (dwStyle | WS_VISIBLE) : (dwStyle & ~WS_VISIBLE);
    if (!CreateSliderEx(0, dwStyle, rect, m_pDockSiteWnd, static_cast<UINT>(nID), nullptr))
    {
        return;
    }
    if (m_bDefaultSlider && m_pContainerManager != nullptr)
    {
        m_pContainerManager->Serialize(ar);
    }
}

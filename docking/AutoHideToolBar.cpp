#include "docking/AutoHideToolBar.h"

#include "core/Accessibility.h"
#include "core/PaintDC.h"
#include "core/Utilities.h"
#include "docking/AutoHideButton.h"
#include "docking/DockBar.h"
#include "docking/DockManager.h"
#include "docking/DockingControlBar.h"
#include "themes/VisualManager.h"

IMPLEMENT_DYNCREATE(CKVXPAutoHideToolBar, CKVXPControlBar)

UINT CKVXPAutoHideToolBar::m_nShowAHWndDelay = 400;
int CKVXPAutoHideToolBar::m_nRowStartOffset = 0;
int CKVXPAutoHideToolBar::m_nRowSpacing = 0;
CRuntimeClass* CKVXPAutoHideToolBar::m_pAutoHideButtonRTC = RUNTIME_CLASS(CKVXPAutoHideButton);

BEGIN_MESSAGE_MAP(CKVXPAutoHideToolBar, CKVXPControlBar)
    ON_WM_MOUSEMOVE()
    ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
    ON_WM_LBUTTONDOWN()
    ON_WM_TIMER()
    ON_WM_NCDESTROY()
    ON_REGISTERED_MESSAGE(KVXM_CHANGEVISUALMANAGER, OnChangeVisualManager)
    ON_MESSAGE(WM_DPICHANGED_AFTERPARENT, OnDpiChangedAfterParent)
    ON_MESSAGE(CKVXPAutoHideToolBar::kMsgRedrawAfterDpi, OnRedrawAfterDpi)
END_MESSAGE_MAP()

CKVXPAutoHideToolBar::CKVXPAutoHideToolBar()
    : m_pHighlightedButton(nullptr), m_bReadyToDisplayAHWnd(FALSE), m_nDisplayAHWndTimerID(0), m_bResetSizes(FALSE),
      m_bTracked(FALSE)
{
    m_bFirstInGroup = TRUE;
    m_bLastInGroup = TRUE;
    m_bActiveInGroup = TRUE;
}

CKVXPAutoHideToolBar::~CKVXPAutoHideToolBar()
{
    KillHoverTimer();
    while (!m_lstButtons.IsEmpty())
    {
        delete static_cast<CKVXPAutoHideButton*>(m_lstButtons.RemoveHead());
    }
}

void CKVXPAutoHideToolBar::KillHoverTimer()
{
    if (m_nDisplayAHWndTimerID != 0)
    {
        if (m_hWnd != nullptr)
        {
            KillTimer(m_nDisplayAHWndTimerID);
        }
        m_nDisplayAHWndTimerID = 0;
    }
}

CKVXPAutoHideButton* CKVXPAutoHideToolBar::AddAutoHideWindow(CKVXPDockingControlBar* pAutoHideWnd,
                                                             DWORD dwAlignment)
{
    if (pAutoHideWnd == nullptr || !pAutoHideWnd->IsKindOf(RUNTIME_CLASS(CKVXPDockingControlBar)) ||
        m_pAutoHideButtonRTC == nullptr)
    {
        return nullptr;
    }
    CObject* pObject = m_pAutoHideButtonRTC->CreateObject();
    CKVXPAutoHideButton* pButton = dynamic_cast<CKVXPAutoHideButton*>(pObject);
    if (pButton == nullptr)
    {
        delete pObject;
        return nullptr;
    }
    if (!pButton->Create(this, pAutoHideWnd, dwAlignment))
    {
        delete pButton;
        return nullptr;
    }
    if (m_lstButtons.IsEmpty() && m_hWnd != nullptr)
    {
        CRect rectWnd;
        GetWindowRect(rectWnd);
        const CSize sizeButton = pButton->GetSize();
        SetWindowPos(nullptr, 0, 0, rectWnd.Width() + sizeButton.cx, rectWnd.Height() + sizeButton.cy,
                     SWP_NOMOVE | SWP_NOZORDER);
    }
    m_lstButtons.AddTail(pButton);
    return pButton;
}

BOOL CKVXPAutoHideToolBar::RemoveAutoHideWindow(CKVXPDockingControlBar* pAutoHideWnd)
{
    KillHoverTimer();
    m_bReadyToDisplayAHWnd = FALSE;
    POSITION posFound = nullptr;
    for (POSITION pos = m_lstButtons.GetHeadPosition(); pos != nullptr;)
    {
        POSITION posCur = pos;
        CKVXPAutoHideButton* pButton = static_cast<CKVXPAutoHideButton*>(m_lstButtons.GetNext(pos));
        if (pButton->GetAutoHideWindow() == pAutoHideWnd)
        {
            posFound = posCur;
            break;
        }
    }
    if (posFound == nullptr)
    {
        return FALSE;
    }
    CKVXPAutoHideButton* pButton = static_cast<CKVXPAutoHideButton*>(m_lstButtons.GetAt(posFound));
    m_lstButtons.RemoveAt(posFound);
    if (pButton == m_pHighlightedButton)
    {
        m_pHighlightedButton = nullptr;
    }
    delete pButton;

    if (m_lstButtons.IsEmpty())
    {
        CKVXPDockBar* pDockBar = GetParentDockBar();
        if (AfxGetSafeHwnd(pDockBar) != nullptr)
        {
            pDockBar->RemoveControlBar(this);
            CRect rectClient;
            pDockBar->GetClientRect(rectClient);
            pDockBar->RepositionBars(rectClient);
        }
        if (m_hWnd != nullptr)
        {
            DestroyWindow();
        }
    }
    return TRUE;
}

BOOL CKVXPAutoHideToolBar::ShowAutoHideButton(CKVXPDockingControlBar* pAutoHideWnd, BOOL bShow)
{
    CKVXPAutoHideButton* pButton = FindButtonOfPane(pAutoHideWnd);
    if (pButton == nullptr)
    {
        return FALSE;
    }
    pButton->ShowButton(bShow);
    UpdateStripVisibility();
    return TRUE;
}

void CKVXPAutoHideToolBar::UpdateStripVisibility()
{
    CKVXPDockBar* pDockBar = GetParentDockBar();
    if (AfxGetSafeHwnd(pDockBar) == nullptr || m_hWnd == nullptr)
    {
        return;
    }
    if (CountVisibleButtons() > 0)
    {
        if ((GetStyle() & WS_VISIBLE) == 0)
        {
            pDockBar->ShowControlBar(this, TRUE, FALSE, TRUE);
        }
    }
    else
    {
        pDockBar->ShowControlBar(this, FALSE, FALSE, FALSE);
    }
}

void CKVXPAutoHideToolBar::UnsetAutoHideMode(CKVXPDockingControlBar* pFirstBarInGroup)
{
    // A pane that leaves auto-hide mode removes its button, and the last one takes the strip with it.
    CArray<HWND, HWND> arrPanes;
    for (POSITION pos = m_lstButtons.GetHeadPosition(); pos != nullptr;)
    {
        CKVXPAutoHideButton* pButton = static_cast<CKVXPAutoHideButton*>(m_lstButtons.GetNext(pos));
        arrPanes.Add(AfxGetSafeHwnd(pButton->GetAutoHideWindow()));
    }
    for (INT_PTR i = 0; i < arrPanes.GetSize(); i++)
    {
        CKVXPDockingControlBar* pPane = DYNAMIC_DOWNCAST(CKVXPDockingControlBar, CWnd::FromHandlePermanent(arrPanes[i]));
        if (pPane != nullptr)
        {
            pPane->UnsetAutoHideMode(pFirstBarInGroup);
        }
    }
}

int CKVXPAutoHideToolBar::CountVisibleButtons() const
{
    int nCount = 0;
    for (POSITION pos = m_lstButtons.GetHeadPosition(); pos != nullptr;)
    {
        if (static_cast<CKVXPAutoHideButton*>(m_lstButtons.GetNext(pos))->IsButtonVisible())
        {
            nCount++;
        }
    }
    return nCount;
}

CKVXPAutoHideButton* CKVXPAutoHideToolBar::FindButtonOfPane(CKVXPDockingControlBar* pAutoHideWnd) const
{
    for (POSITION pos = m_lstButtons.GetHeadPosition(); pos != nullptr;)
    {
        CKVXPAutoHideButton* pButton = static_cast<CKVXPAutoHideButton*>(m_lstButtons.GetNext(pos));
        if (pButton->GetAutoHideWindow() == pAutoHideWnd)
        {
            return pButton;
        }
    }
    return nullptr;
}

CKVXPAutoHideButton* CKVXPAutoHideToolBar::HitTestButton(CPoint point, int* pnIndex) const
{
    int nIndex = 0;
    for (POSITION pos = m_lstButtons.GetHeadPosition(); pos != nullptr; nIndex++)
    {
        CKVXPAutoHideButton* pButton = static_cast<CKVXPAutoHideButton*>(m_lstButtons.GetNext(pos));
        if (pButton->IsButtonVisible() && pButton->GetRect().PtInRect(point))
        {
            if (pnIndex != nullptr)
            {
                *pnIndex = nIndex;
            }
            return pButton;
        }
    }
    if (pnIndex != nullptr)
    {
        *pnIndex = -1;
    }
    return nullptr;
}

CKVXPDockingControlBar* CKVXPAutoHideToolBar::GetFirstPane() const
{
    if (m_lstButtons.IsEmpty())
    {
        return nullptr;
    }
    return static_cast<CKVXPAutoHideButton*>(m_lstButtons.GetHead())->GetAutoHideWindow();
}

void CKVXPAutoHideToolBar::SetActiveInGroup(BOOL bActive)
{
    CKVXPControlBar::SetActiveInGroup(bActive);
    if (!bActive)
    {
        return;
    }
    // Each strip is its own group until the dock bar rows know groups of strips.
    CKVXPDockBar* pDockBar = GetParentDockBar();
    if (AfxGetSafeHwnd(pDockBar) != nullptr)
    {
        CRect rectEmpty;
        pDockBar->RepositionBars(rectEmpty);
    }
}

CSize CKVXPAutoHideToolBar::ComputeStretchSize(BOOL /*bStretch*/, BOOL /*bHorz*/)
{
    CRect rectWnd;
    if (m_hWnd != nullptr)
    {
        GetWindowRect(rectWnd);
    }
    return rectWnd.Size();
}

CSize CKVXPAutoHideToolBar::ComputeFixedLayout(BOOL /*bStretch*/, BOOL /*bHorz*/)
{
    if (m_lstButtons.IsEmpty())
    {
        return CSize(0, 0);
    }
    CSize size(0, 0);
    for (POSITION pos = m_lstButtons.GetHeadPosition(); pos != nullptr;)
    {
        CKVXPAutoHideButton* pButton = static_cast<CKVXPAutoHideButton*>(m_lstButtons.GetNext(pos));
        size = pButton->GetSize(m_bResetSizes);
        pButton->SetRect(CRect(CPoint(0, 0), size));
    }
    if (m_hWnd != nullptr)
    {
        SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
    }
    m_bResetSizes = FALSE;
    return size;
}

void CKVXPAutoHideToolBar::FillBarBackground(CDC* pDC)
{
    CRect rectClient;
    GetClientRect(rectClient);
    CKVXPBufferedDC dcBuffer(*pDC, this, 255, 1.0);
    CDC* pDCDraw = dcBuffer.GetDC();
    CKVXPVisualManager::GetCurrent()->FillBarBackground(pDCDraw, this, rectClient, rectClient);
    for (POSITION pos = m_lstButtons.GetHeadPosition(); pos != nullptr;)
    {
        CKVXPAutoHideButton* pButton = static_cast<CKVXPAutoHideButton*>(m_lstButtons.GetNext(pos));
        if (pButton->IsButtonVisible())
        {
            pButton->OnDraw(pDCDraw);
        }
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Hover and click

void CKVXPAutoHideToolBar::OnMouseMove(UINT nFlags, CPoint point)
{
    CKVXPAutoHideButton* pButton = HitTestButton(point);
    if (!m_bTracked)
    {
        m_bTracked = GetUtilities()->TrackMouse(this, TME_LEAVE);
    }
    if (pButton == nullptr || m_bReadyToDisplayAHWnd)
    {
        CWnd::OnMouseMove(nFlags, point);
        return;
    }

    CKVXPDockingControlBar* pPane = pButton->GetAutoHideWindow();
    if (AfxGetSafeHwnd(pPane) != nullptr && (pPane->GetStyle() & WS_VISIBLE) == 0)
    {
        KillHoverTimer();
        CKVXPDockManager* pManager = CKVXPDockManager::FindForFrame(GetDockSiteFrame());
        if (pManager == nullptr || !pManager->IsClickToShow())
        {
            m_bReadyToDisplayAHWnd = TRUE;
            m_nDisplayAHWndTimerID = SetTimer(kHoverTimerId, m_nShowAHWndDelay, nullptr);
        }
    }

    if (m_pHighlightedButton != nullptr && m_pHighlightedButton != pButton)
    {
        m_pHighlightedButton->HighlightButton(FALSE);
    }
    if (pButton != m_pHighlightedButton)
    {
        pButton->HighlightButton(TRUE);
        m_pHighlightedButton = pButton;
        UpdateWindow();
        Invalidate();
    }
    CWnd::OnMouseMove(nFlags, point);
}

LRESULT CKVXPAutoHideToolBar::OnMouseLeave(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    if (m_pHighlightedButton != nullptr)
    {
        m_pHighlightedButton->HighlightButton(FALSE);
        m_pHighlightedButton = nullptr;
    }
    UpdateWindow();
    Invalidate();
    m_bTracked = FALSE;
    return 0;
}

void CKVXPAutoHideToolBar::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kHoverTimerId)
    {
        CPoint point;
        ::GetCursorPos(&point);
        ScreenToClient(&point);
        CKVXPAutoHideButton* pButton = HitTestButton(point);
        KillHoverTimer();
        const BOOL bPending = m_bReadyToDisplayAHWnd;
        m_bReadyToDisplayAHWnd = FALSE;
        if (pButton != nullptr && bPending)
        {
            CKVXPDockingControlBar* pPane = pButton->GetAutoHideWindow();
            if (AfxGetSafeHwnd(pPane) != nullptr && (pPane->GetStyle() & WS_VISIBLE) == 0)
            {
                pButton->ShowAttachedWindow(TRUE);
            }
        }
    }
    CWnd::OnTimer(nIDEvent);
}

void CKVXPAutoHideToolBar::OnLButtonDown(UINT nFlags, CPoint point)
{
    CKVXPAutoHideButton* pButton = HitTestButton(point);
    CKVXPDockingControlBar* pPane = pButton != nullptr ? pButton->GetAutoHideWindow() : nullptr;
    if (AfxGetSafeHwnd(pPane) != nullptr)
    {
        CKVXPDockManager* pManager = CKVXPDockManager::FindForFrame(GetDockSiteFrame());
        if (pManager != nullptr && pManager->IsClickToShow())
        {
            pButton->ShowAttachedWindow((pPane->GetStyle() & WS_VISIBLE) == 0);
        }
        pPane->SetFocus();
    }
    CKVXPControlBar::OnLButtonDown(nFlags, point);
}

void CKVXPAutoHideToolBar::OnNcDestroy()
{
    KillHoverTimer();
    CKVXPControlBar::OnNcDestroy();
}

void CKVXPAutoHideToolBar::PostNcDestroy()
{
    delete this;
}

LRESULT CKVXPAutoHideToolBar::OnChangeVisualManager(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    m_bResetSizes = TRUE;
    return 0;
}

LRESULT CKVXPAutoHideToolBar::OnDpiChangedAfterParent(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    const LRESULT lResult = Default();
    PostMessage(kMsgRedrawAfterDpi);
    return lResult;
}

LRESULT CKVXPAutoHideToolBar::OnRedrawAfterDpi(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_ERASE | RDW_INVALIDATE);
    return 0;
}

// ---------------------------------------------------------------------------------------------------------------
// Accessibility

HRESULT CKVXPAutoHideToolBar::AccGetChildCount(long* pcountChildren)
{
    if (pcountChildren == nullptr)
    {
        return E_INVALIDARG;
    }
    *pcountChildren = static_cast<long>(m_lstButtons.GetCount());
    return S_OK;
}

HRESULT CKVXPAutoHideToolBar::AccGetRole(VARIANT varChild, VARIANT* pvarRole)
{
    if (pvarRole != nullptr && varChild.vt == VT_I4 && varChild.lVal == CHILDID_SELF)
    {
        pvarRole->vt = VT_I4;
        pvarRole->lVal = ROLE_SYSTEM_TOOLBAR;
        return S_OK;
    }
    return CKVXPControlBar::AccGetRole(varChild, pvarRole);
}

HRESULT CKVXPAutoHideToolBar::AccGetState(VARIANT varChild, VARIANT* pvarState)
{
    if (pvarState != nullptr && varChild.vt == VT_I4 && varChild.lVal == CHILDID_SELF)
    {
        pvarState->vt = VT_I4;
        pvarState->lVal = (GetStyle() & WS_VISIBLE) != 0 ? 0 : STATE_SYSTEM_INVISIBLE;
        return S_OK;
    }
    return CKVXPControlBar::AccGetState(varChild, pvarState);
}

HRESULT CKVXPAutoHideToolBar::AccHitTest(long xLeft, long yTop, VARIANT* pvarChild)
{
    if (pvarChild == nullptr)
    {
        return E_INVALIDARG;
    }
    CPoint point(xLeft, yTop);
    ScreenToClient(&point);
    int nIndex = -1;
    CKVXPAutoHideButton* pButton = HitTestButton(point, &nIndex);
    pvarChild->vt = VT_I4;
    pvarChild->lVal = CHILDID_SELF;
    if (pButton != nullptr)
    {
        pButton->SetAccessibilityData(m_AccData);
        pvarChild->lVal = nIndex + 1;
    }
    return S_OK;
}

BOOL CKVXPAutoHideToolBar::FillAccChildData(long lChild)
{
    m_AccData.Clear();
    POSITION pos = lChild >= 1 ? m_lstButtons.FindIndex(lChild - 1) : nullptr;
    if (pos == nullptr)
    {
        return FALSE;
    }
    static_cast<CKVXPAutoHideButton*>(m_lstButtons.GetAt(pos))->SetAccessibilityData(m_AccData);
    return TRUE;
}

#include "docking/DockBar.h"

#include <algorithm>
#include <cstdlib>

#include "core/GlobalData.h"
#include "docking/ControlBar.h"
#include "docking/DockBarRow.h"
#include "docking/DockManager.h"
#include "docking/WindowRects.h"
#include "themes/VisualManager.h"

IMPLEMENT_DYNCREATE(CKVXPDockBar, CKVXPBaseControlBar)

BEGIN_MESSAGE_MAP(CKVXPDockBar, CKVXPBaseControlBar)
    ON_WM_ERASEBKGND()
    ON_WM_CONTEXTMENU()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace
{
CKVXPDockBarRow* RowAt(const CObList& list, POSITION pos)
{
    return static_cast<CKVXPDockBarRow*>(list.GetAt(pos));
}
} // namespace

CKVXPDockBar::CKVXPDockBar() : m_lstControlBars(10), m_lstDockBarRows(10), m_nDockBarID(0)
{
}

CKVXPDockBar::~CKVXPDockBar()
{
    while (!m_lstDockBarRows.IsEmpty())
    {
        delete m_lstDockBarRows.RemoveHead();
    }
}

BOOL CKVXPDockBar::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, DWORD dwBarFlags,
                          CCreateContext* pContext)
{
    return CreateEx(0, dwStyle, rect, pParentWnd, dwBarFlags, pContext);
}

BOOL CKVXPDockBar::CreateEx(DWORD /*dwStyleEx*/, DWORD dwStyle, const RECT& /*rect*/, CWnd* pParentWnd,
                            DWORD dwBarFlags, CCreateContext* /*pContext*/)
{
    if (AfxGetSafeHwnd(pParentWnd) == nullptr)
    {
        return FALSE;
    }
    m_dwEnabledAlignment |= dwStyle & KVXP_CBRS_ALIGN_ANY;
    SetBarStyle(dwStyle & KVXP_CBRS_ALIGN_ANY);

    // The dock bar starts with no thickness at its side and grows with its rows.
    CRect rectWnd;
    pParentWnd->GetClientRect(&rectWnd);
    switch (dwStyle & KVXP_CBRS_ALIGN_ANY)
    {
    case CBRS_ALIGN_LEFT:
        rectWnd.right = 0;
        m_nDockBarID = KVXP_IDW_DOCKBAR_LEFT;
        break;
    case CBRS_ALIGN_TOP:
        rectWnd.bottom = rectWnd.top;
        m_nDockBarID = KVXP_IDW_DOCKBAR_TOP;
        break;
    case CBRS_ALIGN_RIGHT:
        rectWnd.left = rectWnd.right;
        m_nDockBarID = KVXP_IDW_DOCKBAR_RIGHT;
        break;
    case CBRS_ALIGN_BOTTOM:
        rectWnd.top = rectWnd.bottom;
        m_nDockBarID = KVXP_IDW_DOCKBAR_BOTTOM;
        break;
    default:
        return FALSE;
    }
    m_dwBarFlags = dwBarFlags;
    m_pDockSite = DYNAMIC_DOWNCAST(CFrameWnd, pParentWnd);

    CString strClassName;
    GetGlobalData()->RegisterWindowClass(&strClassName, L"KVXPDockBar");
    return CWnd::CreateEx(0, strClassName, nullptr, dwStyle | WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, rectWnd,
                          pParentWnd, m_nDockBarID, nullptr);
}

BOOL CKVXPDockBar::IsBarDragged()
{
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != nullptr;)
    {
        if (static_cast<CKVXPControlBar*>(m_lstControlBars.GetNext(pos))->IsDragging())
        {
            return TRUE;
        }
    }
    return FALSE;
}

CKVXPDockBarRow* CKVXPDockBar::CreateRow(CKVXPDockBar* pDockBar, int nOffset, int nRowHeight)
{
    CKVXPDockBarRow* pRow = new CKVXPDockBarRow(pDockBar, nOffset, nRowHeight);
    if (!pRow->Create())
    {
        delete pRow;
        return nullptr;
    }
    return pRow;
}

int CKVXPDockBar::BarThickness(CKVXPBaseControlBar* pBar) const
{
    const CSize size = pBar->ComputeStretchSize(FALSE, IsDockBarHorizontal());
    return IsDockBarHorizontal() ? size.cy : size.cx;
}

CKVXPDockBarRow* CKVXPDockBar::AddRowForBar(POSITION posBefore, CKVXPControlBar* pBar)
{
    return AddRow(posBefore, BarThickness(pBar));
}

BOOL CKVXPDockBar::DockControlBar(CKVXPControlBar* pControlBar, DWORD dwDockMethod, LPCRECT lpRect)
{
    if (pControlBar == nullptr)
    {
        return FALSE;
    }
    CRect rectTarget = lpRect != nullptr ? CRect(lpRect) : CRect();
    const int nThicknessBefore = BarThickness(pControlBar);
    if (m_lstControlBars.Find(pControlBar) != nullptr)
    {
        return TRUE;
    }

    CKVXPDockBarRow* pRow = nullptr;
    BOOL bBeforeFirst = FALSE;
    const int nRecentRow = pControlBar->GetRecentRowIndex();
    const CRect rectRecent = pControlBar->GetRecentDockedRectScreen();
    DWORD dwMethod = dwDockMethod;
    if (dwMethod == KVXP_DM_DBL_CLICK)
    {
        CKVXPDockBarRow* pRecentRow = pControlBar->GetRecentDockBarRow();
        if (pRecentRow != nullptr && m_lstDockBarRows.Find(pRecentRow) != nullptr)
        {
            pRow = pRecentRow;
            rectTarget = rectRecent;
            dwMethod = KVXP_DM_UNKNOWN;
        }
    }
    if (dwMethod == KVXP_DM_MOUSE)
    {
        CPoint ptCursor;
        ::GetCursorPos(&ptCursor);
        pRow = RowFromPoint(ptCursor, bBeforeFirst);
    }
    else if (dwMethod == KVXP_DM_DBL_CLICK || dwMethod == KVXP_DM_RECT)
    {
        const int nRows = static_cast<int>(m_lstDockBarRows.GetCount());
        if (CKVXPDockManager::m_bRestoringDockState && nRecentRow >= 0)
        {
            // A saved row index only ever asks for the rows the saved layout had: one more than there are now
            // at most per bar, so a corrupt index cannot make the restore add rows without end.
            if (nRecentRow >= nRows)
            {
                AddRowForBar(nullptr, pControlBar);
            }
            POSITION pos = m_lstDockBarRows.FindIndex(std::min(nRecentRow, static_cast<int>(m_lstDockBarRows.GetCount()) - 1));
            pRow = pos != nullptr ? RowAt(m_lstDockBarRows, pos) : nullptr;
        }
        else
        {
            if (nRecentRow >= 0 && nRecentRow < nRows)
            {
                if (dwMethod == KVXP_DM_DBL_CLICK)
                {
                    pRow = RowAt(m_lstDockBarRows, m_lstDockBarRows.FindIndex(nRecentRow));
                    bBeforeFirst = TRUE;
                }
                else
                {
                    pRow = RowFromPoint(rectTarget.TopLeft(), bBeforeFirst);
                }
            }
            else if (dwMethod == KVXP_DM_DBL_CLICK)
            {
                if (!rectRecent.IsRectEmpty())
                {
                    pRow = RowFromPoint(rectRecent.TopLeft(), bBeforeFirst);
                }
            }
            else
            {
                pRow = RowFromPoint(rectTarget.TopLeft(), bBeforeFirst);
            }
            if (pRow == nullptr)
            {
                pRow = AddRowForBar(nullptr, pControlBar);
            }
        }
        if (dwMethod == KVXP_DM_DBL_CLICK && !rectRecent.IsRectEmpty())
        {
            rectTarget = rectRecent;
        }
    }
    else if (pRow == nullptr)
    {
        pRow = AddRowForBar(nullptr, pControlBar);
    }

    if (pRow != nullptr && (pRow->IsExclusiveRow() || (!pControlBar->AllowsSiblingBars() && !pRow->IsEmpty())))
    {
        POSITION pos = m_lstDockBarRows.Find(pRow);
        if (!bBeforeFirst)
        {
            m_lstDockBarRows.GetNext(pos);
        }
        pRow = AddRowForBar(pos, pControlBar);
    }
    else if (pRow == nullptr)
    {
        pRow = AddRowForBar(bBeforeFirst ? m_lstDockBarRows.GetHeadPosition() : nullptr, pControlBar);
    }
    if (pRow == nullptr)
    {
        return FALSE;
    }

    pRow->AddControlBar(pControlBar, dwDockMethod, rectTarget.IsRectEmpty() ? nullptr : &rectTarget, TRUE);
    const int nThicknessAfter = BarThickness(pControlBar);
    if (nThicknessAfter != nThicknessBefore && m_lstDockBarRows.Find(pRow) != nullptr)
    {
        ResizeRowBy(pRow, nThicknessAfter, TRUE);
    }
    m_lstControlBars.AddTail(pControlBar);
    AdjustDockingLayout();
    ShowWindow(SW_SHOW);
    return TRUE;
}

BOOL CKVXPDockBar::DockControlBarLeftOf(CKVXPControlBar* pBarToDock, CKVXPControlBar* pTargetBar)
{
    CKVXPDockBarRow* pRow = RowFromBar(pTargetBar);
    if (pRow == nullptr || pBarToDock == nullptr)
    {
        return FALSE;
    }
    CRect rectOther = WindowRectOf(pTargetBar);
    ScreenToClient(&rectOther);
    const CSize size = pBarToDock->ComputeStretchSize(FALSE, IsDockBarHorizontal());
    CRect rectTarget = IsDockBarHorizontal()
                           ? CRect(rectOther.left - size.cx - 10, rectOther.top, rectOther.left - 10, rectOther.bottom)
                           : CRect(rectOther.left, rectOther.top - size.cy - 10, rectOther.right, rectOther.top - 10);
    pBarToDock->MoveToDockBar(this, KVXP_DM_RECT);
    ClientToScreen(&rectTarget);
    pRow->IncludeHiddenBars(TRUE);
    pRow->AddControlBar(pBarToDock, KVXP_DM_RECT, &rectTarget, FALSE);
    pRow->IncludeHiddenBars(FALSE);
    POSITION pos = m_lstControlBars.Find(pTargetBar);
    if (pos != nullptr)
    {
        m_lstControlBars.InsertBefore(pos, pBarToDock);
    }
    else
    {
        m_lstControlBars.AddTail(pBarToDock);
    }
    AdjustDockingLayout();
    UpdateVirtualRects();
    return TRUE;
}

void CKVXPDockBar::RemoveControlBar(CKVXPControlBar* pControlBar, DWORD /*dwReserved*/)
{
    POSITION pos = m_lstControlBars.Find(pControlBar);
    if (pos == nullptr)
    {
        return;
    }
    m_lstControlBars.RemoveAt(pos);
    CKVXPDockBarRow* pRow = RowFromBar(pControlBar);
    if (pRow != nullptr)
    {
        pRow->RemoveControlBar(pControlBar);
    }
}

BOOL CKVXPDockBar::MoveControlBar(CKVXPControlBar* pControlBar, UINT nFlags, int dx, int dy)
{
    CKVXPDockBarRow* pRow = RowFromBar(pControlBar);
    if (pRow == nullptr)
    {
        return FALSE;
    }
    CRect rectVirtual;
    pControlBar->GetVirtualRect(rectVirtual);
    rectVirtual.OffsetRect(dx, dy);
    CRect rectRow;
    pRow->GetWindowRect(rectRow);

    CKVXPBaseControlBar* pDockTarget = nullptr;
    if (pControlBar->TrackDockingMove(15, pDockTarget))
    {
        pControlBar->OffsetVirtualRect(dx, dy);
        pControlBar->FloatBar(rectVirtual, KVXP_DM_MOUSE, TRUE);
        return TRUE;
    }

    const BOOL bHorz = IsDockBarHorizontal();
    BOOL bBeforeFirst = FALSE;
    CKVXPDockBarRow* pRowUnder = RowFromPoint(rectVirtual.CenterPoint(), bBeforeFirst);
    const int nDistance = bHorz ? std::min(rectRow.bottom - rectVirtual.bottom, rectRow.top - rectVirtual.top)
                                : std::min(rectRow.right - rectVirtual.right, rectRow.left - rectVirtual.left);
    const int nThreshold = 2 * (bHorz ? rectVirtual.Height() : rectVirtual.Width()) / 3;

    if (std::abs(nDistance) > nThreshold)
    {
        if (pRow->GetBarCount() > 1 && nDistance < pRow->GetRowHeight())
        {
            pRow->RemoveControlBar(pControlBar);
            POSITION pos = m_lstDockBarRows.Find(pRow);
            if (nDistance < 0 && pos != nullptr)
            {
                m_lstDockBarRows.GetNext(pos);
                FindNextVisibleRow(pos, TRUE);
            }
            CSize sizeMargin;
            int nMode = 0;
            pRow->GetBarMargins(sizeMargin, pControlBar, nMode);
            CKVXPDockBarRow* pNewRow =
                AddRow(pos, (bHorz ? rectVirtual.Height() : rectVirtual.Width()) + (bHorz ? sizeMargin.cy : sizeMargin.cx));
            if (pNewRow != nullptr)
            {
                pNewRow->AddControlBarFromRow(pControlBar, KVXP_DM_MOUSE);
            }
            return FALSE;
        }
        if (pRowUnder != nullptr && pRowUnder != pRow)
        {
            SetRedraw(FALSE);
            if (pRow->IsExclusiveRow())
            {
                SwapRows(pRowUnder, pRow);
            }
            else if (pRowUnder->IsExclusiveRow())
            {
                SwapRows(pRow, pRowUnder);
            }
            else
            {
                pRow->RemoveControlBar(pControlBar);
                pRowUnder->AddControlBarFromRow(pControlBar, KVXP_DM_MOUSE);
            }
            pControlBar->SetRowChanged(TRUE);
            SetRedraw(TRUE);
            RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
            return FALSE;
        }
    }
    // A sideways move across the row's own band does not slide the bar along it.
    if (std::abs(nDistance) < rectRow.Height())
    {
        HDWP hdwp = nullptr;
        pRow->MoveControlBar(pControlBar, dx, dy, (nFlags & MK_CONTROL) == 0, hdwp);
    }
    return FALSE;
}

void CKVXPDockBar::OnInsertRow(POSITION pos)
{
    if (pos == nullptr)
    {
        return;
    }
    const int nHeight = RowAt(m_lstDockBarRows, pos)->GetRowHeight();
    m_lstDockBarRows.GetNext(pos);
    while (pos != nullptr)
    {
        static_cast<CKVXPDockBarRow*>(m_lstDockBarRows.GetNext(pos))->Move(nHeight);
    }
}

void CKVXPDockBar::OnRemoveRow(POSITION pos, BOOL bForce)
{
    if (pos == nullptr)
    {
        return;
    }
    CKVXPDockBarRow* pRow = RowAt(m_lstDockBarRows, pos);
    if (!pRow->IsVisible() && !bForce)
    {
        return;
    }
    const int nHeight = pRow->GetRowHeight();
    m_lstDockBarRows.GetNext(pos);
    while (pos != nullptr)
    {
        static_cast<CKVXPDockBarRow*>(m_lstDockBarRows.GetNext(pos))->Move(-nHeight);
    }
}

int CKVXPDockBar::ResizeRow(CKVXPDockBarRow* pRow, int nDelta)
{
    POSITION pos = m_lstDockBarRows.Find(pRow);
    if (pos == nullptr)
    {
        return 0;
    }
    const int nChange = pRow->Resize(nDelta);
    if (!pRow->IsVisible())
    {
        return 0;
    }
    m_lstDockBarRows.GetNext(pos);
    while (pos != nullptr)
    {
        static_cast<CKVXPDockBarRow*>(m_lstDockBarRows.GetNext(pos))->Move(nChange);
    }
    return nChange;
}

void CKVXPDockBar::OnShowRow(POSITION pos, BOOL bShow)
{
    if (bShow)
    {
        OnInsertRow(pos);
    }
    else
    {
        OnRemoveRow(pos, TRUE);
    }
}

void CKVXPDockBar::RepositionBars(CRect& rectNewClientArea)
{
    CRect rectClient;
    GetClientRect(&rectClient);
    const int dw = rectNewClientArea.Width() - rectClient.Width();
    const int dh = rectNewClientArea.Height() - rectClient.Height();
    for (POSITION pos = m_lstDockBarRows.GetHeadPosition(); pos != nullptr;)
    {
        CKVXPDockBarRow* pRow = static_cast<CKVXPDockBarRow*>(m_lstDockBarRows.GetNext(pos));
        if (dw == 0 && dh == 0)
        {
            pRow->ExpandStretchedBarsVirtual();
            continue;
        }
        if (dw != 0)
        {
            pRow->OnDockBarResized(rectNewClientArea, WMSZ_RIGHT, dw > 0, std::abs(dw));
        }
        if (dh != 0)
        {
            pRow->OnDockBarResized(rectNewClientArea, WMSZ_BOTTOM, dh > 0, std::abs(dh));
        }
    }
}

void CKVXPDockBar::UpdateVirtualRects()
{
    for (POSITION pos = m_lstDockBarRows.GetHeadPosition(); pos != nullptr;)
    {
        static_cast<CKVXPDockBarRow*>(m_lstDockBarRows.GetNext(pos))->RestoreRecordedPositions(FALSE, nullptr);
    }
}

BOOL CKVXPDockBar::ShowControlBar(CKVXPBaseControlBar* pBar, BOOL bShow, BOOL bDelay, BOOL /*bActivate*/)
{
    CKVXPDockBarRow* pRow = RowFromBar(pBar);
    if (pRow == nullptr)
    {
        return FALSE;
    }
    return pRow->ShowControlBar(static_cast<CKVXPControlBar*>(pBar), bShow, bDelay);
}

CKVXPControlBar* CKVXPDockBar::ControlBarFromPoint(CPoint pt)
{
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != nullptr;)
    {
        CKVXPControlBar* pBar = static_cast<CKVXPControlBar*>(m_lstControlBars.GetNext(pos));
        if (WindowRectOf(pBar).PtInRect(pt))
        {
            return pBar;
        }
    }
    return nullptr;
}

void CKVXPDockBar::AdjustDockingLayout()
{
    CWnd* pParent = GetParent();
    if (AfxGetSafeHwnd(pParent) == nullptr)
    {
        return;
    }
    // The library's frames relayout through their embedded dock manager; a frame here reaches it by lookup.
    if (pParent->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
    {
        CKVXPDockManager* pDockManager = CKVXPDockManager::FindForFrame(pParent);
        if (pDockManager != nullptr)
        {
            pDockManager->LayoutDockSites();
        }
    }
}

void CKVXPDockBar::MoveToRect(const CWnd* pWndInsertAfter, const CRect& rect, UINT nFlags)
{
    SetWindowPosDeferred(pWndInsertAfter, rect.left, rect.top, rect.Width(), rect.Height(), nFlags | SWP_NOACTIVATE,
                         nullptr);
}

void CKVXPDockBar::UpdateLayout()
{
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != nullptr;)
    {
        static_cast<CKVXPBaseControlBar*>(m_lstControlBars.GetNext(pos))->UpdateLayout();
    }
}

CSize CKVXPDockBar::ComputeStretchSize(BOOL bStretch, BOOL bHorz)
{
    for (POSITION pos = m_lstDockBarRows.GetHeadPosition(); pos != nullptr;)
    {
        CKVXPDockBarRow* pRow = static_cast<CKVXPDockBarRow*>(m_lstDockBarRows.GetNext(pos));
        if (!pRow->IsVisible())
        {
            continue;
        }
        const CSize size = pRow->CalcFixedLayout(bStretch, bHorz);
        const int nNeed = IsDockBarHorizontal() ? size.cy : size.cx;
        if (nNeed > 0 && nNeed != pRow->GetRowHeight())
        {
            ResizeRowBy(pRow, nNeed, FALSE);
        }
    }
    const CRect rect = WindowRectOf(this);
    return rect.Size();
}

CKVXPDockBarRow* CKVXPDockBar::AddRow(POSITION posBefore, int nRowHeight)
{
    int nOffset = 0;
    for (POSITION pos = m_lstDockBarRows.GetHeadPosition(); pos != nullptr && pos != posBefore;)
    {
        CKVXPDockBarRow* pRow = static_cast<CKVXPDockBarRow*>(m_lstDockBarRows.GetNext(pos));
        if (pRow->IsVisible())
        {
            nOffset += pRow->GetRowHeight();
        }
    }
    ResizeDockBar(nRowHeight, TRUE);
    CKVXPDockBarRow* pRow = CreateRow(this, nOffset, nRowHeight);
    if (pRow == nullptr)
    {
        return nullptr;
    }
    if (posBefore != nullptr)
    {
        OnInsertRow(m_lstDockBarRows.InsertBefore(posBefore, pRow));
    }
    else
    {
        m_lstDockBarRows.AddTail(pRow);
    }
    return pRow;
}

void CKVXPDockBar::RemoveRow(CKVXPDockBarRow* pRow)
{
    POSITION pos = m_lstDockBarRows.Find(pRow);
    if (pos == nullptr)
    {
        return;
    }
    if (pRow->IsVisible())
    {
        ResizeDockBar(-pRow->GetRowHeight(), TRUE);
    }
    OnRemoveRow(pos, FALSE);
    m_lstDockBarRows.RemoveAt(pos);
    delete pRow;
}

int CKVXPDockBar::ResizeRowBy(CKVXPDockBarRow* pRow, int nNewSize, BOOL bAdjustLayout)
{
    const int nOld = pRow->GetRowHeight();
    if (nNewSize < nOld && !pRow->IsEmpty())
    {
        const CSize sizeNeed = pRow->CalcFixedLayout(TRUE, IsDockBarHorizontal());
        if (nNewSize < (IsDockBarHorizontal() ? sizeNeed.cy : sizeNeed.cx))
        {
            return 0;
        }
    }
    const int nChange = ResizeRow(pRow, nNewSize - nOld);
    ResizeDockBar(nChange, bAdjustLayout);
    return nChange;
}

void CKVXPDockBar::ShowRow(CKVXPDockBarRow* pRow, BOOL bShow, BOOL bAdjustLayout)
{
    POSITION pos = m_lstDockBarRows.Find(pRow);
    if (pos == nullptr)
    {
        return;
    }
    OnShowRow(pos, bShow);
    ResizeDockBar(bShow ? pRow->GetRowHeight() : -pRow->GetRowHeight(), bAdjustLayout);
}

void CKVXPDockBar::SwapRows(CKVXPDockBarRow* pFirstRow, CKVXPDockBarRow* pSecondRow)
{
    POSITION posFirst = m_lstDockBarRows.Find(pFirstRow);
    POSITION posSecond = m_lstDockBarRows.Find(pSecondRow);
    if (posFirst == nullptr || posSecond == nullptr || posFirst == posSecond)
    {
        return;
    }
    POSITION posNext = posFirst;
    m_lstDockBarRows.GetNext(posNext);
    CKVXPDockBarRow* pNextVisible = FindNextVisibleRow(posNext, TRUE);
    POSITION posPrev = posFirst;
    m_lstDockBarRows.GetPrev(posPrev);
    CKVXPDockBarRow* pPrevVisible = FindNextVisibleRow(posPrev, FALSE);

    CKVXPDockBarRow* pEarlier = nullptr;
    CKVXPDockBarRow* pLater = nullptr;
    if (pNextVisible == pSecondRow)
    {
        pEarlier = pFirstRow;
        pLater = pSecondRow;
    }
    else if (pPrevVisible == pSecondRow)
    {
        pEarlier = pSecondRow;
        pLater = pFirstRow;
    }
    else
    {
        return;
    }
    const int nEarlierHeight = pEarlier->GetRowHeight();
    const int nLaterHeight = pLater->GetRowHeight();
    POSITION posEarlier = m_lstDockBarRows.Find(pEarlier);
    POSITION posLater = m_lstDockBarRows.Find(pLater);
    m_lstDockBarRows.SetAt(posEarlier, pLater);
    m_lstDockBarRows.SetAt(posLater, pEarlier);
    pLater->Move(-nEarlierHeight);
    pEarlier->Move(nLaterHeight);
    UpdateVirtualRects();
}

CKVXPDockBarRow* CKVXPDockBar::RowFromPoint(CPoint pt, BOOL& bBeforeFirstRow)
{
    bBeforeFirstRow = FALSE;
    for (POSITION pos = m_lstDockBarRows.GetHeadPosition(); pos != nullptr;)
    {
        CKVXPDockBarRow* pRow = static_cast<CKVXPDockBarRow*>(m_lstDockBarRows.GetNext(pos));
        if (!pRow->IsVisible())
        {
            continue;
        }
        CRect rectRow;
        pRow->GetWindowRect(rectRow);
        if (rectRow.PtInRect(pt))
        {
            return pRow;
        }
    }
    const CRect rect = WindowRectOf(this);
    bBeforeFirstRow = IsDockBarHorizontal() ? pt.y < rect.top : pt.x < rect.left;
    return nullptr;
}

CKVXPDockBarRow* CKVXPDockBar::RowFromBar(CKVXPBaseControlBar* pBar)
{
    for (POSITION pos = m_lstDockBarRows.GetHeadPosition(); pos != nullptr;)
    {
        CKVXPDockBarRow* pRow = static_cast<CKVXPDockBarRow*>(m_lstDockBarRows.GetNext(pos));
        if (pRow->GetControlBarList().Find(pBar) != nullptr)
        {
            return pRow;
        }
    }
    return nullptr;
}

CKVXPDockBarRow* CKVXPDockBar::FindNextVisibleRow(POSITION& pos, BOOL bForward)
{
    if (pos == nullptr)
    {
        pos = bForward ? m_lstDockBarRows.GetHeadPosition() : m_lstDockBarRows.GetTailPosition();
    }
    while (pos != nullptr)
    {
        POSITION posCur = pos;
        CKVXPDockBarRow* pRow =
            static_cast<CKVXPDockBarRow*>(bForward ? m_lstDockBarRows.GetNext(pos) : m_lstDockBarRows.GetPrev(pos));
        if (pRow->IsVisible())
        {
            pos = posCur;
            return pRow;
        }
    }
    return nullptr;
}

void CKVXPDockBar::ResizeDockBar(int nNewSize, BOOL bAdjustLayout)
{
    if (GetSafeHwnd() == nullptr)
    {
        return;
    }
    CRect rect = WindowRectOf(this);
    CWnd* pParent = GetParent();
    if (AfxGetSafeHwnd(pParent) != nullptr)
    {
        pParent->ScreenToClient(&rect);
    }
    switch (GetCurrentAlignment())
    {
    case CBRS_ALIGN_LEFT:
        rect.right += nNewSize;
        break;
    case CBRS_ALIGN_TOP:
        rect.bottom += nNewSize;
        break;
    case CBRS_ALIGN_RIGHT:
        rect.left -= nNewSize;
        break;
    case CBRS_ALIGN_BOTTOM:
        rect.top -= nNewSize;
        break;
    default:
        break;
    }
    ::MoveWindow(GetSafeHwnd(), rect.left, rect.top, rect.Width(), rect.Height(), TRUE);
    if (bAdjustLayout)
    {
        AdjustDockingLayout();
    }
}

int CKVXPDockBar::GetRowIndex(CKVXPDockBarRow* pRow)
{
    int nIndex = 0;
    for (POSITION pos = m_lstDockBarRows.GetHeadPosition(); pos != nullptr; nIndex++)
    {
        if (m_lstDockBarRows.GetNext(pos) == pRow)
        {
            return nIndex;
        }
    }
    return 0;
}

CKVXPControlBar* CKVXPDockBar::FindBarByID(UINT nID)
{
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != nullptr;)
    {
        CKVXPControlBar* pBar = static_cast<CKVXPControlBar*>(m_lstControlBars.GetNext(pos));
        if (AfxGetSafeHwnd(pBar) != nullptr && static_cast<UINT>(pBar->GetDlgCtrlID()) == nID)
        {
            return pBar;
        }
    }
    return nullptr;
}

BOOL CKVXPDockBar::OnEraseBkgnd(CDC* pDC)
{
    CRect rectClient;
    GetClientRect(&rectClient);
    CKVXPVisualManager::GetCurrent()->FillBarBackground(pDC, this, rectClient, rectClient, FALSE);
    return TRUE;
}

void CKVXPDockBar::OnContextMenu(CWnd* /*pWnd*/, CPoint point)
{
    if (IsBarDragged())
    {
        return;
    }
    CFrameWnd* pFrame = GetTopLevelFrame();
    if (pFrame != nullptr)
    {
        ShowBarContextMenu(pFrame, point.x, point.y);
    }
}

void CKVXPDockBar::OnDestroy()
{
    CKVXPDockManager* pDockManager = CKVXPDockManager::FindForFrame(GetParent());
    if (pDockManager != nullptr)
    {
        pDockManager->RemoveBar(this, FALSE, FALSE, FALSE, nullptr);
    }
    CKVXPBaseControlBar::OnDestroy();
}

#include "docking/DockBarRow.h"

#include <algorithm>
#include <cstdlib>

#include "docking/ControlBar.h"
#include "docking/DockBar.h"
#include "docking/WindowRects.h"

IMPLEMENT_DYNAMIC(CKVXPDockBarRow, CObject)

int CKVXPDockBarRow::m_nGapAfterLastBar = 0;
int CKVXPDockBarRow::m_nAutoHideButtonOverlap = 1;

namespace
{
CKVXPControlBar* BarAt(const CObList& list, POSITION pos)
{
    return static_cast<CKVXPControlBar*>(list.GetAt(pos));
}

CRect VirtualRectOf(CKVXPControlBar* pBar)
{
    CRect rect;
    pBar->GetVirtualRect(rect);
    return rect;
}
} // namespace

CKVXPDockBarRow::CKVXPDockBarRow(CKVXPDockBar* pParentDockBar, int nOffset, int nHeight)
    : m_bIncludeHidden(FALSE), m_bVisible(TRUE), m_nRowHeight(nHeight), m_nRowOffset(nOffset),
      m_lstControlBars(10), m_dwRowAlignment(pParentDockBar != nullptr ? pParentDockBar->GetCurrentAlignment() : 0),
      m_pParentDockBar(pParentDockBar), m_nFixedMargin(0), m_dwFixedMarginMode(0)
{
}

CKVXPDockBarRow::~CKVXPDockBarRow() = default;

BOOL CKVXPDockBarRow::HasControlBar(CKVXPControlBar* pBar) const
{
    return m_lstControlBars.Find(pBar) != nullptr;
}

BOOL CKVXPDockBarRow::IsBarCounted(CKVXPControlBar* pBar) const
{
    return m_bIncludeHidden || pBar->IsBarVisible();
}

void CKVXPDockBarRow::GetWindowRect(CRect& rect) const
{
    rect.SetRectEmpty();
    if (AfxGetSafeHwnd(m_pParentDockBar) == nullptr)
    {
        return;
    }
    rect = WindowRectOf(m_pParentDockBar);
    if (IsHorizontal())
    {
        rect.top += m_nRowOffset;
        rect.bottom = rect.top + m_nRowHeight;
    }
    else
    {
        rect.left += m_nRowOffset;
        rect.right = rect.left + m_nRowHeight;
    }
}

void CKVXPDockBarRow::GetClientRect(CRect& rect) const
{
    GetWindowRect(rect);
    if (AfxGetSafeHwnd(m_pParentDockBar) != nullptr)
    {
        m_pParentDockBar->ScreenToClient(&rect);
    }
    if (IsHorizontal())
    {
        rect.OffsetRect(0, -rect.top);
    }
    else
    {
        rect.OffsetRect(-rect.left, 0);
    }
}

void CKVXPDockBarRow::GetFreeSpaceRect(CRect& rect)
{
    GetWindowRect(rect);
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != nullptr;)
    {
        CKVXPControlBar* pBar = static_cast<CKVXPControlBar*>(m_lstControlBars.GetNext(pos));
        if (!IsBarCounted(pBar))
        {
            continue;
        }
        const int nLength = LengthOf(WindowRectOf(pBar));
        if (IsHorizontal())
        {
            rect.InflateRect(-nLength, 0);
        }
        else
        {
            rect.InflateRect(0, -nLength);
        }
    }
}

int CKVXPDockBarRow::GetVisibleBarCount()
{
    int nCount = 0;
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != nullptr;)
    {
        if (IsBarCounted(static_cast<CKVXPControlBar*>(m_lstControlBars.GetNext(pos))))
        {
            nCount++;
        }
    }
    return nCount;
}

void CKVXPDockBarRow::GetBarMargins(CSize& size, CKVXPControlBar* pBar, int& nMode) const
{
    if (m_nFixedMargin != 0)
    {
        size = CSize(m_nFixedMargin, m_nFixedMargin);
        nMode = static_cast<int>(m_dwFixedMarginMode);
        return;
    }
    size = CSize(0, 0);
    nMode = 0;
    if (pBar != nullptr)
    {
        pBar->GetDockedMargins(size, nMode);
    }
}

CSize CKVXPDockBarRow::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    if (!m_bVisible)
    {
        return IsHorizontal() ? CSize(32767, 0) : CSize(0, 32767);
    }
    int nSum = 0;
    int nMax = 0;
    CKVXPControlBar* pFirst = nullptr;
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != nullptr;)
    {
        CKVXPControlBar* pBar = static_cast<CKVXPControlBar*>(m_lstControlBars.GetNext(pos));
        if (!IsBarCounted(pBar))
        {
            continue;
        }
        if (pFirst == nullptr)
        {
            pFirst = pBar;
        }
        const CSize size = pBar->ComputeStretchSize(bStretch, bHorz);
        nSum += IsHorizontal() ? size.cx : size.cy;
        nMax = std::max<int>(nMax, IsHorizontal() ? size.cy : size.cx);
    }
    CSize sizeMargin;
    int nMode = 0;
    GetBarMargins(sizeMargin, pFirst, nMode);
    if (IsHorizontal())
    {
        return CSize(nSum, nMax > 0 && sizeMargin.cy > 0 ? nMax + sizeMargin.cy : nMax);
    }
    return CSize(nMax > 0 && sizeMargin.cx > 0 ? nMax + sizeMargin.cx : nMax, nSum);
}

void CKVXPDockBarRow::MoveBarWindow(CKVXPControlBar* pBar, const CRect& rectScreen, UINT nFlags)
{
    CRect rect = rectScreen;
    CWnd* pParent = pBar->GetParent();
    if (AfxGetSafeHwnd(pParent) != nullptr)
    {
        pParent->ScreenToClient(&rect);
    }
    pBar->SetWindowPosDeferred(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                               nFlags | SWP_NOZORDER | SWP_NOACTIVATE, nullptr);
}

void CKVXPDockBarRow::AddControlBar(CKVXPControlBar* pControlBar, DWORD /*dwMethod*/, LPCRECT lpRect, BOOL bAddLast)
{
    if (pControlBar == nullptr || AfxGetSafeHwnd(m_pParentDockBar) == nullptr)
    {
        return;
    }
    CRect rectBand;
    GetWindowRect(rectBand);
    const CSize size = pControlBar->ComputeStretchSize(FALSE, IsHorizontal());
    CPoint ptStart;
    if (lpRect == nullptr || ::IsRectEmpty(lpRect))
    {
        int nStart = 0;
        if (bAddLast)
        {
            const int nEnd = GetLastBarEnd();
            if (nEnd > 0)
            {
                nStart = nEnd + m_nGapAfterLastBar;
            }
        }
        CSize sizeMargin;
        int nMode = 0;
        GetBarMargins(sizeMargin, pControlBar, nMode);
        const int nMarginAcross = IsHorizontal() ? sizeMargin.cy : sizeMargin.cx;
        const int nAcross = nMode == 1 ? nMarginAcross : (nMode == 2 ? nMarginAcross / 2 : 0);
        ptStart = IsHorizontal() ? CPoint(rectBand.left + nStart, rectBand.top + nAcross)
                                 : CPoint(rectBand.left + nAcross, rectBand.top + nStart);
    }
    else
    {
        ptStart = IsHorizontal() ? CPoint(lpRect->left, rectBand.top) : CPoint(rectBand.left, lpRect->top);
    }
    MoveBarWindow(pControlBar, CRect(ptStart, size), SWP_FRAMECHANGED);
    InsertControlBar(pControlBar);
    pControlBar->UpdateVirtualRect();
}

void CKVXPDockBarRow::AddControlBarFromRow(CKVXPControlBar* pControlBar, DWORD dwMethod)
{
    if (pControlBar == nullptr || AfxGetSafeHwnd(m_pParentDockBar) == nullptr)
    {
        return;
    }
    CRect rectBand;
    GetWindowRect(rectBand);
    CRect rectBar = WindowRectOf(pControlBar);
    int nStart = StartOf(rectBar);
    if (dwMethod == KVXP_DM_MOUSE)
    {
        CPoint ptCursor;
        ::GetCursorPos(&ptCursor);
        CPoint ptClientOrigin(0, 0);
        pControlBar->ClientToScreen(&ptClientOrigin);
        const CPoint ptGrab = pControlBar->GetGrabPoint();
        nStart = IsHorizontal() ? ptCursor.x - ptGrab.x - (ptClientOrigin.x - rectBar.left)
                                : ptCursor.y - ptGrab.y - (ptClientOrigin.y - rectBar.top);
    }
    if (IsHorizontal())
    {
        rectBar.OffsetRect(nStart - rectBar.left, rectBand.top - rectBar.top);
    }
    else
    {
        rectBar.OffsetRect(rectBand.left - rectBar.left, nStart - rectBar.top);
    }
    MoveBarWindow(pControlBar, rectBar, SWP_NOSIZE);
    InsertControlBar(pControlBar);
    pControlBar->UpdateVirtualRect();
}

void CKVXPDockBarRow::InsertControlBar(CKVXPControlBar* pControlBar)
{
    const CRect rectBar = WindowRectOf(pControlBar);
    POSITION posBefore = nullptr;
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != nullptr; m_lstControlBars.GetNext(pos))
    {
        if (BarAt(m_lstControlBars, pos)->IsLeftOf(rectBar, TRUE))
        {
            posBefore = pos;
            break;
        }
    }
    if (posBefore != nullptr)
    {
        m_lstControlBars.InsertBefore(posBefore, pControlBar);
    }
    else
    {
        m_lstControlBars.AddTail(pControlBar);
    }
    UpdateVisibleState(TRUE);

    if (ThicknessOf(rectBar) > m_nRowHeight && m_pParentDockBar != nullptr)
    {
        CSize sizeMargin;
        int nMode = 0;
        GetBarMargins(sizeMargin, pControlBar, nMode);
        m_pParentDockBar->ResizeRowBy(this, ThicknessOf(rectBar) + (IsHorizontal() ? sizeMargin.cy : sizeMargin.cx),
                                      TRUE);
    }
    pControlBar->SetDockBarRow(this);
    RepositionBars(pControlBar);
}

void CKVXPDockBarRow::RemoveControlBar(CKVXPControlBar* pControlBar)
{
    POSITION pos = m_lstControlBars.Find(pControlBar);
    if (pos == nullptr)
    {
        return;
    }
    pControlBar->ResizeByDelta(65535);
    m_lstControlBars.RemoveAt(pos);
    pControlBar->SetDockBarRow(nullptr);

    if (m_lstControlBars.IsEmpty())
    {
        // Deletes this row: nothing may touch it afterwards.
        if (m_pParentDockBar != nullptr)
        {
            m_pParentDockBar->RemoveRow(this);
        }
        return;
    }
    RestoreRecordedPositions(TRUE, pControlBar);
    ExpandStretchedBars();
    UpdateVisibleState(FALSE);
    const int nExtent = GetMaxBarExtent(FALSE);
    if (nExtent > 0 && nExtent < m_nRowHeight && m_pParentDockBar != nullptr)
    {
        m_pParentDockBar->ResizeRowBy(this, nExtent, TRUE);
    }
}

BOOL CKVXPDockBarRow::ReplaceControlBar(CKVXPControlBar* pBarOld, CKVXPControlBar* pBarNew)
{
    POSITION pos = m_lstControlBars.Find(pBarOld);
    if (pos == nullptr)
    {
        return FALSE;
    }
    m_lstControlBars.SetAt(pos, pBarNew);
    return TRUE;
}

void CKVXPDockBarRow::ArrangeBars(int nMargin, int nSpacing)
{
    CRect rectBand;
    GetWindowRect(rectBand);
    int nStart = StartOf(rectBand) + nMargin;
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != nullptr;)
    {
        CKVXPControlBar* pBar = static_cast<CKVXPControlBar*>(m_lstControlBars.GetNext(pos));
        CRect rect = WindowRectOf(pBar);
        if (IsHorizontal())
        {
            rect.OffsetRect(nStart - rect.left, 0);
        }
        else
        {
            rect.OffsetRect(0, nStart - rect.top);
        }
        MoveBarWindow(pBar, rect, SWP_NOSIZE);
        nStart = EndOf(WindowRectOf(pBar)) + nSpacing;
    }
}

int CKVXPDockBarRow::Resize(int nOffset)
{
    m_nRowHeight += nOffset;
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != nullptr;)
    {
        static_cast<CKVXPControlBar*>(m_lstControlBars.GetNext(pos))->UpdateDockingLayout();
    }
    return nOffset;
}

int CKVXPDockBarRow::Move(int nOffset)
{
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != nullptr;)
    {
        static_cast<CKVXPControlBar*>(m_lstControlBars.GetNext(pos))->MoveByAlignment(m_dwRowAlignment, nOffset);
    }
    m_nRowOffset += nOffset;
    return m_nRowOffset;
}

int CKVXPDockBarRow::GetAvailableLength(BOOL bUseVirtualRect)
{
    CRect rectBand;
    GetWindowRect(rectBand);
    int nFree = LengthOf(rectBand);
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != nullptr;)
    {
        CKVXPControlBar* pBar = static_cast<CKVXPControlBar*>(m_lstControlBars.GetNext(pos));
        if (IsBarCounted(pBar))
        {
            nFree -= LengthOf(bUseVirtualRect ? VirtualRectOf(pBar) : WindowRectOf(pBar));
        }
    }
    return nFree;
}

BOOL CKVXPDockBarRow::IsExclusiveRow() const
{
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != nullptr;)
    {
        if (!static_cast<CKVXPControlBar*>(m_lstControlBars.GetNext(pos))->AllowsSiblingBars())
        {
            return TRUE;
        }
    }
    return FALSE;
}

CKVXPControlBar* CKVXPDockBarRow::GetFirstVisibleBar(BOOL bFromStart) const
{
    POSITION pos = bFromStart ? m_lstControlBars.GetHeadPosition() : m_lstControlBars.GetTailPosition();
    while (pos != nullptr)
    {
        CKVXPControlBar* pBar = static_cast<CKVXPControlBar*>(bFromStart ? m_lstControlBars.GetNext(pos)
                                                                           : m_lstControlBars.GetPrev(pos));
        if (IsBarCounted(pBar))
        {
            return pBar;
        }
    }
    return nullptr;
}

int CKVXPDockBarRow::GetOutsideLength(CKVXPControlBar* pBar, BOOL bAtStart) const
{
    if (pBar == nullptr)
    {
        pBar = GetFirstVisibleBar(bAtStart);
    }
    if (pBar == nullptr)
    {
        return 0;
    }
    CRect rectBand;
    GetWindowRect(rectBand);
    const CRect rectBar = WindowRectOf(pBar);
    return bAtStart ? StartOf(rectBand) - StartOf(rectBar) : EndOf(rectBar) - EndOf(rectBand);
}

int CKVXPDockBarRow::GetLastBarEnd() const
{
    if (m_lstControlBars.IsEmpty() || AfxGetSafeHwnd(m_pParentDockBar) == nullptr)
    {
        return 0;
    }
    CRect rect = WindowRectOf(BarAt(m_lstControlBars, m_lstControlBars.GetTailPosition()));
    m_pParentDockBar->ScreenToClient(&rect);
    return EndOf(rect);
}

int CKVXPDockBarRow::GetMaxBarExtent(BOOL bVisibleOnly)
{
    int nMax = 0;
    CKVXPControlBar* pFirst = nullptr;
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != nullptr;)
    {
        CKVXPControlBar* pBar = static_cast<CKVXPControlBar*>(m_lstControlBars.GetNext(pos));
        if (bVisibleOnly && !IsBarCounted(pBar))
        {
            continue;
        }
        if (pFirst == nullptr)
        {
            pFirst = pBar;
        }
        nMax = std::max(nMax, ThicknessOf(WindowRectOf(pBar)));
    }
    if (pFirst == nullptr)
    {
        return 0;
    }
    CSize sizeMargin;
    int nMode = 0;
    GetBarMargins(sizeMargin, pFirst, nMode);
    return nMax + (IsHorizontal() ? sizeMargin.cy : sizeMargin.cx);
}

void CKVXPDockBarRow::OffsetBar(CKVXPControlBar* pBar, int nAmount, BOOL bForward, HDWP& /*hdwp*/)
{
    if (nAmount == 0)
    {
        return;
    }
    CRect rect = WindowRectOf(pBar);
    const int nDelta = bForward ? nAmount : -nAmount;
    rect.OffsetRect(IsHorizontal() ? nDelta : 0, IsHorizontal() ? 0 : nDelta);
    MoveBarWindow(pBar, rect, 0);
}

void CKVXPDockBarRow::MoveBarToExtent(CKVXPControlBar* pBar, int nLeft, int nTop, int nRight, int nBottom,
                                      HDWP& /*hdwp*/)
{
    CRect rect = WindowRectOf(pBar);
    if (IsHorizontal())
    {
        rect.left = nLeft;
        rect.right = nRight;
    }
    else
    {
        rect.top = nTop;
        rect.bottom = nBottom;
    }
    MoveBarWindow(pBar, rect, 0);
}

void CKVXPDockBarRow::MoveBarToOffset(CKVXPControlBar* pBar, int nOffset, HDWP& /*hdwp*/)
{
    CRect rectBand;
    GetWindowRect(rectBand);
    CRect rect = WindowRectOf(pBar);
    if (IsHorizontal())
    {
        rect.OffsetRect(rectBand.left + nOffset - rect.left, 0);
    }
    else
    {
        rect.OffsetRect(0, rectBand.top + nOffset - rect.top);
    }
    MoveBarWindow(pBar, rect, SWP_NOSIZE);
}

void CKVXPDockBarRow::MoveBarInside(CKVXPControlBar* pBar, const CRect& rect, HDWP& hdwp)
{
    if (pBar == nullptr)
    {
        return;
    }
    const CRect rectBar = WindowRectOf(pBar);
    if (StartOf(rectBar) < StartOf(rect))
    {
        const int nDelta = StartOf(rect) - StartOf(rectBar);
        MoveControlBar(pBar, IsHorizontal() ? nDelta : 0, IsHorizontal() ? 0 : nDelta, FALSE, hdwp);
    }
    else if (EndOf(rectBar) > EndOf(rect))
    {
        const int nDelta = EndOf(rect) - EndOf(rectBar);
        MoveControlBar(pBar, IsHorizontal() ? nDelta : 0, IsHorizontal() ? 0 : nDelta, FALSE, hdwp);
    }
}

void CKVXPDockBarRow::RestoreRecordedPositions(BOOL bMove, CKVXPControlBar* pBarToSkip)
{
    HDWP hdwp = nullptr;
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != nullptr;)
    {
        CKVXPControlBar* pBar = static_cast<CKVXPControlBar*>(m_lstControlBars.GetNext(pos));
        if (pBar == pBarToSkip || !IsBarCounted(pBar))
        {
            continue;
        }
        if (!bMove)
        {
            pBar->UpdateVirtualRect();
            continue;
        }
        const CRect rectVirtual = VirtualRectOf(pBar);
        if (rectVirtual != WindowRectOf(pBar))
        {
            MoveBarToExtent(pBar, rectVirtual.left, rectVirtual.top, rectVirtual.right, rectVirtual.bottom, hdwp);
        }
    }
}

void CKVXPDockBarRow::RepositionBars(CKVXPControlBar* pBar)
{
    CRect rectBand;
    GetWindowRect(rectBand);
    if (m_lstControlBars.IsEmpty() || rectBand.IsRectEmpty())
    {
        return;
    }
    HDWP hdwp = nullptr;
    const int nFree = GetAvailableLength(FALSE);
    if (m_lstControlBars.GetCount() == 1 && nFree < 0)
    {
        CKVXPControlBar* pOnly = BarAt(m_lstControlBars, m_lstControlBars.GetHeadPosition());
        pOnly->ResizeByDelta(nFree);
        CRect rect = WindowRectOf(pOnly);
        rect.OffsetRect(rectBand.left - rect.left, rectBand.top - rect.top);
        MoveBarWindow(pOnly, rect, SWP_NOSIZE);
        return;
    }
    if (pBar != nullptr)
    {
        ResolveOverlaps(pBar, FALSE);
    }
    CKVXPControlBar* pFrom = pBar != nullptr ? pBar : GetFirstVisibleBar(TRUE);
    if (pFrom != nullptr)
    {
        ResolveOverlaps(pFrom, TRUE);
    }

    CKVXPControlBar* pFirst = GetFirstVisibleBar(TRUE);
    if (pFirst == nullptr)
    {
        return;
    }
    const int nOutStart = GetOutsideLength(pFirst, TRUE);
    if (nOutStart > 0)
    {
        ShiftBars(pFirst, nOutStart, TRUE);
    }
    CKVXPControlBar* pLast = GetFirstVisibleBar(FALSE);
    const int nOutEnd = GetOutsideLength(pLast, FALSE);
    if (nOutEnd <= 0)
    {
        return;
    }
    if (nFree >= 1)
    {
        ShiftBars(pLast, -nOutEnd, FALSE);
        return;
    }
    ShiftBars(pLast, std::abs(nFree) - nOutEnd, FALSE);
    // The shortage is taken from the last bar first, then from the ones before it.
    int nRemaining = nFree;
    POSITION pos = m_lstControlBars.Find(pLast);
    while (pos != nullptr && nRemaining < 0)
    {
        CKVXPControlBar* pCur = static_cast<CKVXPControlBar*>(m_lstControlBars.GetPrev(pos));
        if (!IsBarCounted(pCur))
        {
            continue;
        }
        const int nShrunk = pCur->ResizeByDelta(nRemaining);
        OffsetBar(pCur, std::abs(nRemaining) - std::abs(nShrunk), FALSE, hdwp);
        nRemaining -= nShrunk;
    }
}

void CKVXPDockBarRow::ResolveOverlaps(CKVXPControlBar* pBar, BOOL bForward)
{
    POSITION pos = m_lstControlBars.Find(pBar);
    if (pos == nullptr)
    {
        return;
    }
    HDWP hdwp = nullptr;
    CKVXPControlBar* pCurrent = pBar;
    bForward ? m_lstControlBars.GetNext(pos) : m_lstControlBars.GetPrev(pos);
    while (pos != nullptr)
    {
        CKVXPControlBar* pNext =
            static_cast<CKVXPControlBar*>(bForward ? m_lstControlBars.GetNext(pos) : m_lstControlBars.GetPrev(pos));
        if (!IsBarCounted(pNext))
        {
            continue;
        }
        const CRect rectCur = WindowRectOf(pCurrent);
        const CRect rectNext = WindowRectOf(pNext);
        const int nOverlap = bForward ? EndOf(rectCur) - StartOf(rectNext) : EndOf(rectNext) - StartOf(rectCur);
        if (nOverlap > 0)
        {
            OffsetBar(pNext, nOverlap, bForward, hdwp);
        }
        pCurrent = pNext;
    }
}

void CKVXPDockBarRow::ShiftBars(CKVXPControlBar* pStartBar, int nDelta, BOOL bForward)
{
    if (nDelta == 0)
    {
        return;
    }
    POSITION pos = pStartBar != nullptr ? m_lstControlBars.Find(pStartBar)
                                        : (bForward ? m_lstControlBars.GetHeadPosition()
                                                    : m_lstControlBars.GetTailPosition());
    HDWP hdwp = nullptr;
    BOOL bHavePrev = FALSE;
    CRect rectPrev;
    while (pos != nullptr)
    {
        CKVXPControlBar* pBar =
            static_cast<CKVXPControlBar*>(bForward ? m_lstControlBars.GetNext(pos) : m_lstControlBars.GetPrev(pos));
        if (!IsBarCounted(pBar))
        {
            continue;
        }
        const CRect rect = WindowRectOf(pBar);
        if (bHavePrev)
        {
            nDelta += bForward ? EndOf(rectPrev) - StartOf(rect) : StartOf(rectPrev) - EndOf(rect);
        }
        if ((bForward && nDelta <= 0) || (!bForward && nDelta >= 0))
        {
            break;
        }
        OffsetBar(pBar, std::abs(nDelta), bForward, hdwp);
        rectPrev = rect;
        bHavePrev = TRUE;
    }
}

void CKVXPDockBarRow::ExpandStretchedBars()
{
    if (m_lstControlBars.IsEmpty())
    {
        return;
    }
    int nFree = GetAvailableLength(FALSE);
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != nullptr && nFree >= 1;)
    {
        CKVXPControlBar* pBar = static_cast<CKVXPControlBar*>(m_lstControlBars.GetNext(pos));
        if (IsBarCounted(pBar))
        {
            nFree -= pBar->ResizeByDelta(nFree);
        }
    }
    RepositionBars(nullptr);
}

void CKVXPDockBarRow::ExpandStretchedBarsVirtual()
{
    ExpandStretchedBars();
}

void CKVXPDockBarRow::UpdateVisibleState(BOOL bDelay)
{
    CWnd* pFrame = m_pParentDockBar != nullptr ? m_pParentDockBar->GetParent() : nullptr;
    const BOOL bFrameVisible = AfxGetSafeHwnd(pFrame) != nullptr && ::IsWindowVisible(pFrame->GetSafeHwnd());
    BOOL bVisible = FALSE;
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != nullptr && !bVisible;)
    {
        CKVXPControlBar* pBar = static_cast<CKVXPControlBar*>(m_lstControlBars.GetNext(pos));
        if (!bFrameVisible && pBar->IsRestoredFromRegistry())
        {
            bVisible = pBar->GetRecentVisibleState();
        }
        else
        {
            bVisible = (pBar->GetStyle() & WS_VISIBLE) != 0;
        }
    }
    if (bVisible != m_bVisible)
    {
        ShowDockBarRow(bVisible, bDelay);
    }
    m_bVisible = bVisible;
}

void CKVXPDockBarRow::ShowDockBarRow(BOOL bShow, BOOL bDelay)
{
    m_bVisible = bShow;
    if (m_pParentDockBar != nullptr)
    {
        m_pParentDockBar->ShowRow(this, bShow, !bDelay);
    }
}

BOOL CKVXPDockBarRow::ShowControlBar(CKVXPControlBar* pControlBar, BOOL bShow, BOOL bDelay)
{
    if (!HasControlBar(pControlBar))
    {
        return FALSE;
    }
    pControlBar->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
    UpdateVisibleState(bDelay);
    if (bShow)
    {
        if (!bDelay)
        {
            pControlBar->UpdateLayout();
            RepositionBars(pControlBar);
        }
    }
    else
    {
        ExpandStretchedBars();
    }
    if (!bDelay && m_pParentDockBar != nullptr)
    {
        CRect rect;
        GetClientRect(rect);
        m_pParentDockBar->RepositionBars(rect);
        OnDockBarResized(rect, -1, FALSE, 0);
    }
    return TRUE;
}

void CKVXPDockBarRow::OnDockBarResized(const CRect& rectNew, int nSide, BOOL bGrow, int nAmount)
{
    CRect rectBand;
    GetWindowRect(rectBand);
    if (GetVisibleBarCount() == 0 || rectBand.IsRectEmpty())
    {
        return;
    }
    HDWP hdwp = nullptr;
    int nChange = LengthOf(rectNew) - LengthOf(rectBand);
    if (IsExclusiveRow())
    {
        CKVXPControlBar* pBar = BarAt(m_lstControlBars, m_lstControlBars.GetHeadPosition());
        const CRect rect = WindowRectOf(pBar);
        pBar->SetWindowPosDeferred(nullptr, 0, 0, IsHorizontal() ? LengthOf(rectNew) : rect.Width(),
                                   IsHorizontal() ? rect.Height() : LengthOf(rectNew),
                                   SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE, nullptr);
        pBar->RedrawWindow();
        return;
    }
    const int nFree = GetAvailableLength(TRUE);
    if (nFree < 0 && nChange > 0)
    {
        for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != nullptr && nChange >= 1;)
        {
            CKVXPControlBar* pBar = static_cast<CKVXPControlBar*>(m_lstControlBars.GetNext(pos));
            if (!IsBarCounted(pBar))
            {
                continue;
            }
            const int nGrown = pBar->ResizeByDelta(nChange);
            for (POSITION posAfter = pos; posAfter != nullptr;)
            {
                CKVXPControlBar* pAfter = static_cast<CKVXPControlBar*>(m_lstControlBars.GetNext(posAfter));
                if (IsBarCounted(pAfter))
                {
                    OffsetBar(pAfter, nGrown, TRUE, hdwp);
                }
            }
            nChange -= nGrown;
        }
    }
    else if (nChange < 0 && (nFree < 0 || nFree < std::abs(nChange)))
    {
        const BOOL bAtStart = nSide == WMSZ_LEFT || nSide == WMSZ_TOP;
        if (nFree >= 0)
        {
            const int nOutside = GetOutsideLength(nullptr, bAtStart);
            ShiftBars(nullptr, -(nFree - std::abs(nOutside)), bAtStart);
            nChange = -(std::abs(nChange) - nFree);
        }
        for (POSITION pos = m_lstControlBars.GetTailPosition(); pos != nullptr && nChange < 0;)
        {
            CKVXPControlBar* pBar = static_cast<CKVXPControlBar*>(m_lstControlBars.GetPrev(pos));
            if (!IsBarCounted(pBar))
            {
                continue;
            }
            const int nShrunk = pBar->ResizeByDelta(nChange);
            OffsetBar(pBar, std::abs(nChange) - std::abs(nShrunk), bAtStart, hdwp);
            nChange -= nShrunk;
        }
        return;
    }

    CRect rectInside = rectBand;
    if (IsHorizontal())
    {
        rectInside.right = rectInside.left + LengthOf(rectNew);
    }
    else
    {
        rectInside.bottom = rectInside.top + LengthOf(rectNew);
    }
    MoveBarInside(GetFirstVisibleBar(TRUE), rectInside, hdwp);
    MoveBarInside(GetFirstVisibleBar(FALSE), rectInside, hdwp);
    if (nSide == -1 || !bGrow || nChange + GetAvailableLength(TRUE) <= 0)
    {
        return;
    }
    const BOOL bAlongMatches = IsHorizontal() ? (nSide == WMSZ_LEFT || nSide == WMSZ_RIGHT)
                                              : (nSide == WMSZ_TOP || nSide == WMSZ_BOTTOM);
    if (!bAlongMatches)
    {
        return;
    }
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != nullptr;)
    {
        CKVXPControlBar* pBar = static_cast<CKVXPControlBar*>(m_lstControlBars.GetNext(pos));
        if (!IsBarCounted(pBar))
        {
            continue;
        }
        const CRect rectVirtual = VirtualRectOf(pBar);
        const CRect rectBar = WindowRectOf(pBar);
        const int nDistance = StartOf(rectVirtual) - StartOf(rectBar);
        if (rectVirtual == rectBar || nDistance == 0)
        {
            continue;
        }
        const BOOL bForward = nDistance > 0;
        const int nLimit = CheckMoveBounds(pBar, bForward);
        if ((bForward && nLimit <= 0) || (!bForward && nLimit >= 0))
        {
            continue;
        }
        int nMove = std::min(std::abs(nDistance), std::abs(nAmount));
        nMove = std::min(nMove, std::abs(nLimit));
        OffsetBar(pBar, nMove, bForward, hdwp);
    }
}

int CKVXPDockBarRow::CheckMoveBounds(CKVXPControlBar* pBar, BOOL bForward)
{
    CRect rectBand;
    GetWindowRect(rectBand);
    const CRect rectBar = WindowRectOf(pBar);
    int nLimit = bForward ? EndOf(rectBand) - EndOf(rectBar) : StartOf(rectBand) - StartOf(rectBar);
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != nullptr;)
    {
        CKVXPControlBar* pOther = static_cast<CKVXPControlBar*>(m_lstControlBars.GetNext(pos));
        if (pOther == pBar || !IsBarCounted(pOther))
        {
            continue;
        }
        const CRect rectOther = WindowRectOf(pOther);
        const BOOL bOtherAfter = StartOf(rectOther) > StartOf(rectBar);
        if (bForward && bOtherAfter)
        {
            nLimit -= LengthOf(rectOther);
        }
        else if (!bForward && !bOtherAfter)
        {
            nLimit += LengthOf(rectOther);
        }
    }
    return nLimit;
}

void CKVXPDockBarRow::MoveControlBar(CKVXPControlBar* pBar, int dx, int dy, BOOL bSwapByKey, HDWP& /*hdwp*/)
{
    int nDelta = IsHorizontal() ? dx : dy;
    const BOOL bForward = nDelta >= 0;
    const int nLimit = CheckMoveBounds(pBar, bForward);
    const BOOL bCanMove = bForward ? nLimit > 0 : nLimit < 0;
    if (bCanMove)
    {
        if (std::abs(nLimit) < std::abs(nDelta))
        {
            nDelta = nLimit;
        }
        CRect rectNew = WindowRectOf(pBar);
        rectNew.OffsetRect(IsHorizontal() ? nDelta : 0, IsHorizontal() ? 0 : nDelta);
        if (ResolveCollision(rectNew, pBar, bForward, IsHorizontal() ? nDelta : 0, IsHorizontal() ? 0 : nDelta,
                             bSwapByKey))
        {
            MoveBarWindow(pBar, rectNew, SWP_NOSIZE);
        }
    }
    RepositionBars(pBar);
}

BOOL CKVXPDockBarRow::ResolveCollision(CRect& rectNew, CKVXPControlBar* pBar, BOOL bForward, int dx, int dy,
                                       BOOL bSwapByKey)
{
    if (m_lstControlBars.GetCount() < 2 || GetVisibleBarCount() < 2)
    {
        return TRUE;
    }
    HDWP hdwp = nullptr;
    CKVXPControlBar* pHit = nullptr;
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != nullptr;)
    {
        CKVXPControlBar* pOther = static_cast<CKVXPControlBar*>(m_lstControlBars.GetNext(pos));
        CRect rectCommon;
        if (pOther != pBar && IsBarCounted(pOther) && rectCommon.IntersectRect(WindowRectOf(pOther), rectNew))
        {
            pHit = pOther;
            break;
        }
    }
    if (pHit == nullptr)
    {
        ShiftBarsFrom(pBar, dx, dy, bForward);
        return TRUE;
    }
    const CRect rectHitVirtual = VirtualRectOf(pHit);
    const CRect rectHit = WindowRectOf(pHit);
    CRect rectCommon;
    if (bSwapByKey && rectCommon.IntersectRect(rectHitVirtual, rectNew) &&
        pBar->IsLeftOf(rectHitVirtual, TRUE) == bForward)
    {
        const int nLength = LengthOf(rectHit);
        CRect rectSwap = rectHit;
        if (IsHorizontal())
        {
            rectSwap.left = bForward ? rectNew.left - nLength : rectNew.right;
            rectSwap.right = rectSwap.left + nLength;
        }
        else
        {
            rectSwap.top = bForward ? rectNew.top - nLength : rectNew.bottom;
            rectSwap.bottom = rectSwap.top + nLength;
        }
        MoveBarToExtent(pHit, rectSwap.left, rectSwap.top, rectSwap.right, rectSwap.bottom, hdwp);
        m_lstControlBars.RemoveAt(m_lstControlBars.Find(pHit));
        POSITION posBar = m_lstControlBars.Find(pBar);
        if (bForward)
        {
            m_lstControlBars.InsertBefore(posBar, pHit);
        }
        else
        {
            m_lstControlBars.InsertAfter(posBar, pHit);
        }
        ResolveOverlaps(pHit, bForward);
        const int nShift = nLength - std::abs(IsHorizontal() ? dx : dy);
        POSITION pos = m_lstControlBars.Find(pHit);
        bForward ? m_lstControlBars.GetNext(pos) : m_lstControlBars.GetPrev(pos);
        while (pos != nullptr)
        {
            CKVXPControlBar* pFurther =
                static_cast<CKVXPControlBar*>(bForward ? m_lstControlBars.GetNext(pos) : m_lstControlBars.GetPrev(pos));
            if (pFurther != pBar && WindowRectOf(pFurther) != VirtualRectOf(pFurther))
            {
                OffsetBar(pFurther, nShift, bForward, hdwp);
            }
        }
        return TRUE;
    }
    CRect rectOverlap;
    rectOverlap.IntersectRect(rectHit, rectNew);
    OffsetBar(pHit, LengthOf(rectOverlap), bForward, hdwp);
    ResolveOverlaps(pHit, bForward);
    ShiftBarsFrom(pBar, dx, dy, bForward);
    return TRUE;
}

void CKVXPDockBarRow::ShiftBarsFrom(CKVXPControlBar* pBar, int dx, int dy, BOOL bForward)
{
    POSITION pos = m_lstControlBars.Find(pBar);
    if (pos == nullptr)
    {
        return;
    }
    HDWP hdwp = nullptr;
    const int nDelta = std::abs(IsHorizontal() ? dx : dy);
    // The bars behind the moved one follow it back to their recorded places.
    bForward ? m_lstControlBars.GetPrev(pos) : m_lstControlBars.GetNext(pos);
    while (pos != nullptr)
    {
        CKVXPControlBar* pOther =
            static_cast<CKVXPControlBar*>(bForward ? m_lstControlBars.GetPrev(pos) : m_lstControlBars.GetNext(pos));
        if (!IsBarCounted(pOther))
        {
            continue;
        }
        const CRect rectVirtual = VirtualRectOf(pOther);
        const CRect rect = WindowRectOf(pOther);
        if (rectVirtual == rect)
        {
            continue;
        }
        const BOOL bVirtualBefore = StartOf(rectVirtual) < StartOf(rect);
        const int nDistance = std::abs(StartOf(rectVirtual) - StartOf(rect));
        int nMove = 0;
        if (bForward)
        {
            nMove = bVirtualBefore ? nDelta : std::min(nDelta, nDistance);
        }
        else
        {
            nMove = bVirtualBefore ? std::min(nDelta, nDistance) : nDelta;
        }
        OffsetBar(pOther, nMove, bForward, hdwp);
        ResolveOverlaps(pOther, !bForward);
    }
}

void CKVXPDockBarRow::RedrawBarFrames()
{
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != nullptr;)
    {
        CKVXPControlBar* pBar = static_cast<CKVXPControlBar*>(m_lstControlBars.GetNext(pos));
        if (AfxGetSafeHwnd(pBar) != nullptr)
        {
            pBar->RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
        }
    }
}

#include "mfc/mfc.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/Utilities.h"
#include "toolbars/controls/DateTimeList.h"

namespace
{
int RoundRowsHalfUp(double dblRows)
{
    return static_cast<int>(std::floor(dblRows + 0.5));
}

BOOL IsDateTimeListKeyDown(int nKey)
{
    return ::GetKeyState(nKey) < 0;
}
}  // namespace

int CKVXPDateTimeList::GetColumnAt(int x)
{
    for (int i = 0; i < m_nColumnCount; i++)
    {
        const CRect rect = GetColumnRect(i);
        if (x >= rect.left && x <= rect.right)
            return i;
    }
    return -1;
}

int CKVXPDateTimeList::HitTestListButton(CPoint point)
{
    if (!IsInPopup() || !GetButtonRowRect().PtInRect(point))
        return -1;
    for (int i = 0; i < GetListButtonCount(); i++)
    {
        if (GetListButtonRect(i).PtInRect(point))
            return i;
    }
    return -1;
}

// ---- Mouse ----

BOOL CKVXPDateTimeList::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->hwnd == m_hWnd)
    {
        const CPoint point(static_cast<short>(LOWORD(pMsg->lParam)), static_cast<short>(HIWORD(pMsg->lParam)));
        switch (pMsg->message)
        {
        case WM_LBUTTONDOWN:
            if (OnListButtonDown(point))
                return TRUE;
            break;
        case WM_MOUSEMOVE:
            if (OnListMouseMove(point))
                return TRUE;
            break;
        case WM_LBUTTONUP:
            if (OnListButtonUp(point))
                return TRUE;
            break;
        case WM_MOUSEWHEEL:
            ScrollWithWheel(static_cast<short>(HIWORD(pMsg->wParam)), point);
            return TRUE;
        case WM_MOUSELEAVE:
            OnListMouseLeave();
            break;
        case WM_KEYDOWN:
            // Inside the popup, Return and Escape belong to the popup.
            if (IsInPopup())
            {
                GetParent()->SendMessage(WM_KEYDOWN, pMsg->wParam, pMsg->lParam);
                return TRUE;
            }
            if (HandleKey(static_cast<UINT>(pMsg->wParam)))
                return TRUE;
            break;
        default:
            break;
        }
    }
    return CKVXPPopupMenuBar::PreTranslateMessage(pMsg);
}

BOOL CKVXPDateTimeList::OnListButtonDown(CPoint point)
{
    const BOOL bHadFocus = GetFocus() == this;
    if (!IsInPopup())
        SetFocus();
    EnsureColumns();
    BOOL bHandled = FALSE;
    const CRect rectTabs = GetTabRowRect();
    if (m_nPageMode == kTwoPages && rectTabs.PtInRect(point))
    {
        // The underline moves at once; the page change is the end state of its slide.
        const int nPage = point.x < rectTabs.CenterPoint().x ? 0 : 1;
        if (nPage != m_nCurrentPage)
            FlipPage(nPage);
        bHandled = TRUE;
    }
    else if (const int nButton = HitTestListButton(point); nButton >= 0)
    {
        m_nPressedButton = m_nHotButton = nButton;
        SetCapture();
        RedrawWindow(GetButtonRowRect());
        bHandled = TRUE;
    }
    else if (GetColumnArea().PtInRect(point) || (!IsInPopup() && GetColumnAt(point.x) >= 0))
    {
        const int nColumn = GetColumnAt(point.x);
        if (nColumn >= 0)
        {
            m_nDraggedColumn = nColumn;
            m_dblDragOffset = 0;
            m_bDraggedBeyondThreshold = FALSE;
            m_nDragStartY = point.y;
            m_rectDragRepaint = GetColumnRect(nColumn);
            SetCapture();
            bHandled = TRUE;
        }
    }
    return bHandled && (IsInPopup() || bHadFocus);
}

BOOL CKVXPDateTimeList::OnListMouseMove(CPoint point)
{
    const int nHot = HitTestListButton(point);
    if (nHot != m_nHotButton)
    {
        m_nHotButton = nHot;
        if (nHot >= 0 && !m_bMouseTracking)
            m_bMouseTracking = GetUtilities()->TrackMouse(this, TME_LEAVE);
        RedrawWindow(GetButtonRowRect());
    }
    if (m_nDraggedColumn < 0 || m_nPressedButton >= 0)
        return FALSE;
    m_dblDragOffset = point.y - m_nDragStartY;
    if (std::abs(m_dblDragOffset) >= GetUtilities()->GetSystemMetricsForWnd(this, SM_CYDRAG))
        m_bDraggedBeyondThreshold = TRUE;
    RedrawWindow(m_rectDragRepaint);
    return TRUE;
}

BOOL CKVXPDateTimeList::OnListButtonUp(CPoint point)
{
    if (m_nPressedButton >= 0)
    {
        const int nButton = m_nPressedButton;
        m_nPressedButton = -1;
        if (GetCapture() == this)
            ReleaseCapture();
        RedrawWindow(GetButtonRowRect());
        if (HitTestListButton(point) != nButton)
            return TRUE;
        if (nButton == kButtonToday)
            SelectToday();
        if (nButton == kButtonOK)
            CommitSelection();
        if (nButton != kButtonToday)
            GetParent()->SendMessage(WM_CLOSE);
        return TRUE;
    }
    if (m_nDraggedColumn < 0)
        return FALSE;
    const int nColumn = m_nDraggedColumn;
    const int nRowHeight = GetListRowHeight();
    double dblOffset = m_dblDragOffset;
    if (!m_bDraggedBeyondThreshold)
    {
        // A click brings the clicked row to the band, as the end of its slide would.
        const CRect rectArea = GetColumnArea();
        dblOffset = rectArea.top + rectArea.Height() / 2 - m_nDragStartY;
    }
    const BOOL bClickOnly = m_bDraggedBeyondThreshold && std::abs(dblOffset) * 2 <= nRowHeight;
    EndDrag();
    m_nFocusedColumn = nColumn;
    if (!bClickOnly && nRowHeight > 0)
        StepColumn(nColumn, RoundRowsHalfUp(dblOffset / nRowHeight));
    RedrawWindow();
    return TRUE;
}

void CKVXPDateTimeList::EndDrag()
{
    const CRect rectStrip = m_rectDragRepaint;
    m_nDraggedColumn = -1;
    m_dblDragOffset = 0;
    m_bDraggedBeyondThreshold = FALSE;
    m_nDragStartY = -1;
    m_rectDragRepaint.SetRectEmpty();
    if (GetCapture() == this)
        ReleaseCapture();
    if (GetSafeHwnd() != nullptr)
        RedrawWindow(rectStrip);
}

void CKVXPDateTimeList::ScrollWithWheel(short zDelta, CPoint ptScreen)
{
    ScreenToClient(&ptScreen);
    EnsureColumns();
    const int nColumn = GetColumnAt(ptScreen.x);
    const int nNotches = CKVXPUtilities::NormalizeWheelDelta(zDelta, TRUE);
    if (nColumn >= 0 && nNotches != 0)
        StepColumn(nColumn, nNotches);
}

void CKVXPDateTimeList::OnListMouseLeave()
{
    m_bMouseTracking = FALSE;
    if (m_nHotButton < 0)
        return;
    m_nHotButton = -1;
    RedrawWindow(GetButtonRowRect());
}

void CKVXPDateTimeList::OnCancelMode()
{
    CKVXPPopupMenuBar::OnCancelMode();
    if (m_nDraggedColumn >= 0)
        EndDrag();
}

// ---- Keyboard ----

BOOL CKVXPDateTimeList::HandleKey(UINT nKey)
{
    EnsureColumns();
    if (m_nTodayKey != 0 && nKey == static_cast<UINT>(m_nTodayKey))
    {
        SelectToday();
        return TRUE;
    }
    BOOL bUsed = TRUE;
    switch (nKey)
    {
    case VK_TAB:
        if (m_nPageMode == kTwoPages && (IsInPopup() || IsDateTimeListKeyDown(VK_CONTROL)))
        {
            FlipPage(1 - m_nCurrentPage);
            break;
        }
        if (!IsInPopup() && GetParent() != nullptr)
        {
            if (CWnd* pNext = GetParent()->GetNextDlgTabItem(this, IsDateTimeListKeyDown(VK_SHIFT)))
                pNext->SetFocus();
        }
        return FALSE;
    case VK_PRIOR:
    case VK_NEXT:
    {
        const int nRowHeight = GetListRowHeight();
        const int nPage = nRowHeight > 0 ? std::max(1, static_cast<int>(GetColumnArea().Height() / nRowHeight)) : 1;
        StepColumn(m_nFocusedColumn, nKey == VK_PRIOR ? nPage : -nPage);
        break;
    }
    case VK_HOME:
        m_nFocusedColumn = 0;
        bUsed = FALSE;
        break;
    case VK_END:
        m_nFocusedColumn = std::max(0, m_nColumnCount - 1);
        break;
    case VK_LEFT:
        m_nFocusedColumn = m_nColumnCount > 0 ? (m_nFocusedColumn + m_nColumnCount - 1) % m_nColumnCount : 0;
        break;
    case VK_RIGHT:
        m_nFocusedColumn = m_nColumnCount > 0 ? (m_nFocusedColumn + 1) % m_nColumnCount : 0;
        break;
    case VK_UP:
        StepColumn(m_nFocusedColumn, 1);
        break;
    case VK_DOWN:
        StepColumn(m_nFocusedColumn, -1);
        break;
    default:
        return FALSE;
    }
    m_bKeyboardCues = TRUE;
    if (GetSafeHwnd() != nullptr)
        RedrawWindow();
    return bUsed;
}

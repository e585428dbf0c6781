#include "controls/ScrollBarImpl.h"

#include "controls/ComboListBox.h"
#include "controls/ScrollBar.h"
#include "core/GlobalData.h"
#include "core/PaintDC.h"
#include "core/Utilities.h"
#include "themes/VisualManager.h"

#include <algorithm>
#include <cstdlib>

const UINT KVXM_ON_DRAW_SCROLLBAR = ::RegisterWindowMessageW(L"KVXM_ON_DRAW_SCROLLBAR");
const UINT KVXM_REDRAW_SCROLLBAR = ::RegisterWindowMessageW(L"KVXM_REDRAW_SCROLLBAR");
const UINT KVXM_ON_ERASE_COMPACT_SCROLLBAR = ::RegisterWindowMessageW(L"KVXM_ON_ERASE_COMPACT_SCROLLBAR");

BOOL CKVXPScrollBarImpl::s_bCompactDefault = FALSE;
UINT CKVXPScrollBarImpl::s_nCustomScrollBarMask = [] {
    OSVERSIONINFOW info = {};
    info.dwOSVersionInfoSize = sizeof(info);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    const BOOL bKnown = ::GetVersionExW(&info);
#pragma GCC diagnostic pop
    return (bKnown && info.dwMajorVersion > 5) ? 0xFFFFu : 0u;
}();

namespace
{
// The thread timers of collapsed bars: a thread timer carries no window, so its callback finds its bar here.
class CCompactTimerMap
{
public:
    CCompactTimerMap() : m_map(10)
    {
        ::InitializeCriticalSection(&m_cs);
    }
    ~CCompactTimerMap()
    {
        ::DeleteCriticalSection(&m_cs);
    }
    CCompactTimerMap(const CCompactTimerMap&) = delete;
    CCompactTimerMap& operator=(const CCompactTimerMap&) = delete;

    void Add(UINT_PTR nId, CKVXPScrollBarImpl* pBar)
    {
        ::EnterCriticalSection(&m_cs);
        if (m_map.IsEmpty())
            m_map.InitHashTable(17);
        m_map.SetAt(nId, pBar);
        ::LeaveCriticalSection(&m_cs);
    }
    void Remove(UINT_PTR nId)
    {
        ::EnterCriticalSection(&m_cs);
        m_map.RemoveKey(nId);
        if (m_map.IsEmpty())
            m_map.RemoveAll();
        ::LeaveCriticalSection(&m_cs);
    }
    CKVXPScrollBarImpl* Find(UINT_PTR nId)
    {
        CKVXPScrollBarImpl* pBar = nullptr;
        ::EnterCriticalSection(&m_cs);
        if (!m_map.Lookup(nId, pBar))
            pBar = nullptr;
        ::LeaveCriticalSection(&m_cs);
        return pBar;
    }

private:
    CRITICAL_SECTION m_cs;
    CMap<UINT_PTR, UINT_PTR, CKVXPScrollBarImpl*, CKVXPScrollBarImpl*> m_map;
};

CCompactTimerMap& CompactTimers()
{
    static CCompactTimerMap s_map;
    return s_map;
}

int Along(const CRect& rect, BOOL bHorz)
{
    return bHorz ? rect.Width() : rect.Height();
}

int StartOf(const CRect& rect, BOOL bHorz)
{
    return bHorz ? rect.left : rect.top;
}

int EndOf(const CRect& rect, BOOL bHorz)
{
    return bHorz ? rect.right : rect.bottom;
}

// The part of rect from nStart to nEnd along the bar, across it the whole extent.
CRect Span(const CRect& rect, BOOL bHorz, int nStart, int nEnd)
{
    return bHorz ? CRect(nStart, rect.top, nEnd, rect.bottom) : CRect(rect.left, nStart, rect.right, nEnd);
}

BOOL Overlaps(const CRect& a, const CRect& b)
{
    CRect rectCommon;
    return !a.IsRectEmpty() && !b.IsRectEmpty() && rectCommon.IntersectRect(a, b);
}

CKVXPVisualManager* VisualManager()
{
    return CKVXPVisualManager::GetCurrent();
}
} // namespace

// ---- One bar ----

CKVXPScrollBarImpl::CKVXPScrollBarImpl(BOOL bHorz)
    : m_bWindowBar(TRUE),
      m_rectBar(0, 0, 0, 0),
      m_bHorz(bHorz),
      m_nHotPart(partNone),
      m_nPressedPart(partNone),
      m_rectDragThumb(0, 0, 0, 0),
      m_rectDragStartThumb(0, 0, 0, 0),
      m_ptDragStart(0, 0),
      m_nDragPos(-1),
      m_bTracking(FALSE),
      m_bCompactNow(s_bCompactDefault),
      m_nDisabledArrows(0),
      m_bCompactWanted(s_bCompactDefault),
      m_bFollowGlobalDefault(TRUE),
      m_nFirstRepeatTimer(0),
      m_nRepeatTimer(0),
      m_nCompactTimer(0),
      m_hWndPrevCapture(nullptr),
      m_bSetPosOnRelease(TRUE),
      m_clrCompactFill(static_cast<COLORREF>(-1)),
      m_hWndHost(nullptr),
      m_bNcLeaveTracking(TRUE)
{
}

CKVXPScrollBarImpl::~CKVXPScrollBarImpl()
{
    StopCompactTimer();
}

BOOL CKVXPScrollBarImpl::SetCompact(BOOL bCompact)
{
    m_bCompactWanted = bCompact;
    m_bCompactNow = IsCompactAllowed();
    m_bFollowGlobalDefault = FALSE;
    return m_bCompactNow;
}

BOOL CKVXPScrollBarImpl::IsCompactAllowed() const
{
    return m_bCompactWanted && VisualManager()->CanScrollBarCollapse();
}

void CKVXPScrollBarImpl::SyncCompactWithDefault()
{
    if (m_bFollowGlobalDefault && m_bCompactWanted != s_bCompactDefault)
    {
        m_bCompactNow = s_bCompactDefault;
        m_bCompactWanted = s_bCompactDefault;
        StopCompactTimer();
    }
}

BOOL CKVXPScrollBarImpl::GetScrollInfo(CWnd* pWnd, SCROLLINFO* pInfo) const
{
    pInfo->cbSize = sizeof(SCROLLINFO);
    pInfo->fMask = SIF_ALL;
    HWND hWnd = AfxGetSafeHwnd(pWnd);
    return hWnd != nullptr && ::GetScrollInfo(hWnd, GetBarIndex(), pInfo);
}

int CKVXPScrollBarImpl::GetScrollPos(CWnd* pWnd) const
{
    HWND hWnd = AfxGetSafeHwnd(pWnd);
    return hWnd != nullptr ? ::GetScrollPos(hWnd, GetBarIndex()) : 0;
}

int CKVXPScrollBarImpl::SetScrollPos(CWnd* pWnd, int nPos, BOOL bRedraw)
{
    HWND hWnd = AfxGetSafeHwnd(pWnd);
    return hWnd != nullptr ? ::SetScrollPos(hWnd, GetBarIndex(), nPos, bRedraw) : 0;
}

void CKVXPScrollBarImpl::Redraw(CWnd* pWnd, const RECT* pRect)
{
    HWND hWnd = AfxGetSafeHwnd(pWnd);
    if (hWnd == nullptr)
        return;
    if (m_bWindowBar)
        ::SendMessageW(hWnd, KVXM_REDRAW_SCROLLBAR, m_bHorz ? 0 : 1, 0);
    else
        ::RedrawWindow(hWnd, pRect, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
}

int CKVXPScrollBarImpl::GetArrowLength(CWnd* pWnd) const
{
    CWnd* pMetricsWnd = m_hWndHost != nullptr ? CWnd::FromHandle(m_hWndHost) : pWnd;
    return GetUtilities()->GetSystemMetricsForWnd(pMetricsWnd, m_bHorz ? SM_CXHSCROLL : SM_CYVSCROLL);
}

void CKVXPScrollBarImpl::GetArrowRects(CWnd* pWnd, CRect& rectFirst, CRect& rectSecond) const
{
    const int nLength = Along(m_rectBar, m_bHorz);
    int nArrow = GetArrowLength(pWnd);
    if (nLength < 2 * nArrow)
        nArrow = nLength / 2;
    const int nStart = StartOf(m_rectBar, m_bHorz);
    const int nEnd = EndOf(m_rectBar, m_bHorz);
    rectFirst = Span(m_rectBar, m_bHorz, nStart, nStart + nArrow);
    rectSecond = Span(m_rectBar, m_bHorz, nEnd - nArrow, nEnd);
}

CRect CKVXPScrollBarImpl::GetThumbRect(BOOL bEnabled, const SCROLLINFO& si) const
{
    if (m_nPressedPart == partThumb)
        return m_rectDragThumb;
    const CRect rectEmpty(0, 0, 0, 0);
    if (!bEnabled || (m_nDisabledArrows & ESB_DISABLE_BOTH) == ESB_DISABLE_BOTH)
        return rectEmpty;

    const int nArrow = GetArrowLength(nullptr);
    const int nTrack = Along(m_rectBar, m_bHorz) - 2 * nArrow;
    CWnd* pHost = m_hWndHost != nullptr ? CWnd::FromHandle(m_hWndHost) : nullptr;
    const int nMinThumb = GetGlobalData()->m_bIsWin8OrLater ? nArrow : GetUtilities()->ScaleByDpi(8, pHost);
    if (nTrack <= nMinThumb / 2)
        return rectEmpty;

    const int nPage = static_cast<int>(si.nPage);
    int nOffset = (si.nMax - si.nMin < nPage) ? 0 : nArrow;
    int nThumb = (si.nMin <= si.nMax && nPage > 0) ? ::MulDiv(nTrack, nPage, si.nMax - si.nMin + 1) : nOffset;
    nThumb = std::max(nThumb, nMinThumb);
    if (nTrack < nThumb || nThumb == 0)
        return rectEmpty;

    const int nLast = nPage <= 1 ? si.nMax : si.nMax - (nPage - 1);
    if (si.nMin < nLast)
        nOffset += ::MulDiv(nTrack - nThumb, si.nPos - si.nMin, nLast - si.nMin);

    const int nStart = StartOf(m_rectBar, m_bHorz) + nOffset;
    return Span(m_rectBar, m_bHorz, nStart, nStart + nThumb);
}

CPoint CKVXPScrollBarImpl::ToHitPoint(CWnd* pWnd, int x, int y) const
{
    CPoint pt(x, y);
    HWND hWnd = AfxGetSafeHwnd(pWnd);
    if (!m_bWindowBar && hWnd != nullptr)
        ::ClientToScreen(hWnd, &pt);
    return pt;
}

int CKVXPScrollBarImpl::HitTest(CWnd* pWnd, POINT pt) const
{
    HWND hWnd = AfxGetSafeHwnd(pWnd);
    if (!m_bWindowBar && hWnd != nullptr)
        ::ScreenToClient(hWnd, &pt);
    if (!m_rectBar.PtInRect(pt))
        return partNone;

    CRect rectFirst, rectSecond;
    GetArrowRects(pWnd, rectFirst, rectSecond);
    SCROLLINFO si = {};
    GetScrollInfo(pWnd, &si);
    CRect rectThumb = GetThumbRect(hWnd != nullptr && ::IsWindowEnabled(hWnd), si);
    if (Overlaps(rectThumb, rectFirst) || Overlaps(rectThumb, rectSecond))
        rectThumb.SetRectEmpty();

    if (rectFirst.PtInRect(pt))
        return partFirstArrow;
    if (rectSecond.PtInRect(pt))
        return partSecondArrow;
    if (rectThumb.IsRectEmpty())
        return partTrackNoThumb;
    if (rectThumb.PtInRect(pt))
        return partThumb;
    return (m_bHorz ? pt.x : pt.y) < StartOf(rectThumb, m_bHorz) ? partTrackBefore : partTrackAfter;
}

void CKVXPScrollBarImpl::DrawBar(CDC* pDC, BOOL bEnabled, const SCROLLINFO& si, POINT ptOffset,
                                 BOOL bDrawBackground)
{
    if (m_rectBar.IsRectEmpty())
        return;
    CKVXPPaintWindowScope scope(m_hWndHost);

    SyncCompactWithDefault();
    if (!VisualManager()->CanScrollBarCollapse())
    {
        m_bCompactNow = FALSE;
        StopCompactTimer();
    }
    else if (m_bCompactWanted && m_nHotPart == partNone && m_nPressedPart == partNone && m_nCompactTimer == 0)
    {
        m_bCompactNow = TRUE;
    }

    CRect rectBar = m_rectBar;
    rectBar.OffsetRect(ptOffset);
    const BOOL bDisabled = !bEnabled || (m_nDisabledArrows & ESB_DISABLE_BOTH) == ESB_DISABLE_BOTH ||
                           si.nMax <= si.nMin || si.nMax - si.nMin < static_cast<int>(si.nPage);
    CRect rectThumb(0, 0, 0, 0);
    if (!bDisabled)
    {
        rectThumb = GetThumbRect(bEnabled, si);
        if (!rectThumb.IsRectEmpty())
            rectThumb.OffsetRect(ptOffset);
    }

    if (m_bCompactNow)
    {
        if (bDrawBackground)
            DrawTrack(pDC, rectBar, m_bHorz, FALSE, FALSE, TRUE, FALSE);
        if (bDisabled || rectThumb.IsRectEmpty())
            return;
        const int nThickness = m_bHorz ? rectThumb.Height() : rectThumb.Width();
        const int nLine = std::min(nThickness - 1, GetUtilities()->ScaleByDpi(2, nullptr));
        CRect rectLine = rectThumb;
        if (m_bHorz)
        {
            rectLine.top = rectLine.bottom - nLine;
            rectLine.OffsetRect(0, -1);
        }
        else if (m_hWndHost != nullptr && (::GetWindowLongW(m_hWndHost, GWL_EXSTYLE) & WS_EX_LEFTSCROLLBAR) != 0)
        {
            rectLine.right = rectLine.left + nLine;
            rectLine.OffsetRect(1, 0);
        }
        else
        {
            rectLine.left = rectLine.right - nLine;
            rectLine.OffsetRect(-1, 0);
        }
        FillArea(pDC, rectLine, m_bHorz);
        return;
    }

    CRect rectFirst, rectSecond;
    GetArrowRects(nullptr, rectFirst, rectSecond);
    rectFirst.OffsetRect(ptOffset);
    rectSecond.OffsetRect(ptOffset);
    if (Overlaps(rectThumb, rectFirst) || Overlaps(rectThumb, rectSecond))
        rectThumb.SetRectEmpty();

    DrawArrowButton(pDC, rectFirst, m_bHorz, m_nHotPart == partFirstArrow || m_nPressedPart == partFirstArrow,
                    m_nHotPart == partFirstArrow && m_nPressedPart == partFirstArrow, TRUE,
                    bDisabled || (m_nDisabledArrows & ESB_DISABLE_LTUP) != 0);
    DrawArrowButton(pDC, rectSecond, m_bHorz, m_nHotPart == partSecondArrow || m_nPressedPart == partSecondArrow,
                    m_nHotPart == partSecondArrow && m_nPressedPart == partSecondArrow, FALSE,
                    bDisabled || (m_nDisabledArrows & ESB_DISABLE_RTDN) != 0);

    const CRect rectTrack = Span(rectBar, m_bHorz, EndOf(rectFirst, m_bHorz), StartOf(rectSecond, m_bHorz));
    if (bDisabled || rectThumb.IsRectEmpty())
    {
        if (bDrawBackground && Along(rectTrack, m_bHorz) > 0)
            DrawTrack(pDC, rectTrack, m_bHorz, FALSE, FALSE, TRUE, bDisabled);
        return;
    }

    DrawThumb(pDC, rectThumb, m_bHorz, m_nHotPart == partThumb || m_nPressedPart == partThumb,
              m_nPressedPart == partThumb, FALSE);
    if (!bDrawBackground)
        return;
    const CRect rectBefore = Span(rectBar, m_bHorz, StartOf(rectTrack, m_bHorz), StartOf(rectThumb, m_bHorz));
    const CRect rectAfter = Span(rectBar, m_bHorz, EndOf(rectThumb, m_bHorz), EndOf(rectTrack, m_bHorz));
    if (Along(rectBefore, m_bHorz) > 0)
        DrawTrack(pDC, rectBefore, m_bHorz, m_nHotPart == partTrackBefore || m_nPressedPart == partTrackBefore,
                  m_nHotPart == partTrackBefore && m_nPressedPart == partTrackBefore, TRUE, FALSE);
    if (Along(rectAfter, m_bHorz) > 0)
        DrawTrack(pDC, rectAfter, m_bHorz, m_nHotPart == partTrackAfter || m_nPressedPart == partTrackAfter,
                  m_nHotPart == partTrackAfter && m_nPressedPart == partTrackAfter, FALSE, FALSE);
}

// ---- Drawing through the visual manager ----

namespace
{
// Hands the visual manager the bar's own window, or else a window-less scroll-bar control that carries the
// bar's state, so that every look can ask the bar it draws for its hot part.
class CDrawingBar
{
public:
    CDrawingBar(CKVXPScrollBarImpl& bar, BOOL bPressedFirst) : m_pWnd(bar.GetDrawingWnd())
    {
        if (m_pWnd != nullptr)
            return;
        m_temp.m_bHorz = bar.m_bHorz;
        m_temp.m_hWndHost = bar.m_hWndHost;
        m_temp.m_nHotPart = (bPressedFirst || bar.m_nHotPart == CKVXPScrollBarImpl::partNone) ? bar.m_nPressedPart
                                                                                             : bar.m_nHotPart;
        m_temp.m_clrCompactFill = bar.m_clrCompactFill;
        m_pWnd = &m_temp;
    }
    CDrawingBar(const CDrawingBar&) = delete;
    CDrawingBar& operator=(const CDrawingBar&) = delete;
    CWnd* Get() const { return m_pWnd; }

private:
    CKVXPScrollBar m_temp;
    CWnd* m_pWnd;
};
} // namespace

void CKVXPScrollBarImpl::DrawThumb(CDC* pDC, CRect rect, BOOL bHorz, BOOL bHighlighted, BOOL bPressed,
                                   BOOL bDisabled)
{
    CDrawingBar wnd(*this, FALSE);
    VisualManager()->DrawScrollBarThumb(pDC, wnd.Get(), rect, bHorz, bHighlighted, bPressed, bDisabled);
}

void CKVXPScrollBarImpl::FillArea(CDC* pDC, CRect rect, BOOL bHorz)
{
    CDrawingBar wnd(*this, TRUE);
    VisualManager()->FillScrollBarArea(pDC, wnd.Get(), rect, bHorz, m_clrCompactFill);
}

void CKVXPScrollBarImpl::DrawArrowButton(CDC* pDC, CRect rect, BOOL bHorz, BOOL bHighlighted, BOOL bPressed,
                                         BOOL bFirst, BOOL bDisabled)
{
    CDrawingBar wnd(*this, FALSE);
    VisualManager()->DrawScrollBarArrowButton(pDC, wnd.Get(), rect, bHorz, bHighlighted, bPressed, bFirst,
                                              bDisabled);
}

void CKVXPScrollBarImpl::DrawTrack(CDC* pDC, CRect rect, BOOL bHorz, BOOL bHighlighted, BOOL bPressed, BOOL bFirst,
                                   BOOL bDisabled)
{
    CDrawingBar wnd(*this, FALSE);
    VisualManager()->DrawScrollBarTrack(pDC, wnd.Get(), rect, bHorz, bHighlighted, bPressed, bFirst, bDisabled);
}

// ---- Press, repeat and release ----

BOOL CKVXPScrollBarImpl::IsDropDownList(CWnd* pWnd) const
{
    CKVXPDropDownListBox* pList = DYNAMIC_DOWNCAST(CKVXPDropDownListBox, pWnd);
    return pList != nullptr && !pList->IsSimpleComboList();
}

BOOL CKVXPScrollBarImpl::IsUnarmedDropDownList(CWnd* pWnd, BOOL bArm)
{
    CKVXPDropDownListBox* pList = DYNAMIC_DOWNCAST(CKVXPDropDownListBox, pWnd);
    if (pList == nullptr || pList->IsSimpleComboList() || pList->IsScrollArmed())
        return FALSE;
    if (bArm)
        pList->ArmScroll();
    return TRUE;
}

CWnd* CKVXPScrollBarImpl::GetNotifyTarget(CWnd* pWnd) const
{
    HWND hWnd = AfxGetSafeHwnd(pWnd);
    if (hWnd == nullptr)
        return nullptr;
    if (m_bWindowBar)
        return pWnd;
    HWND hParent = ::GetParent(hWnd);
    return hParent != nullptr ? CWnd::FromHandle(hParent) : nullptr;
}

void CKVXPScrollBarImpl::SendScrollMessage(CWnd* pWnd, int nCode, int nPos)
{
    HWND hTarget = AfxGetSafeHwnd(GetNotifyTarget(pWnd));
    if (hTarget == nullptr)
        return;
    const WORD wPos = (nCode == SB_THUMBTRACK || nCode == SB_THUMBPOSITION) ? static_cast<WORD>(nPos) : 0;
    const LPARAM lParam = m_bWindowBar ? 0 : reinterpret_cast<LPARAM>(AfxGetSafeHwnd(pWnd));
    ::SendMessageW(hTarget, m_bHorz ? WM_HSCROLL : WM_VSCROLL, MAKEWPARAM(nCode, wPos), lParam);
}

BOOL CKVXPScrollBarImpl::OnLButtonDown(CWnd* pWnd, int x, int y)
{
    m_hWndPrevCapture = nullptr;
    if (IsUnarmedDropDownList(pWnd, TRUE))
        return FALSE;

    BOOL bExpanded = FALSE;
    if (m_nCompactTimer != 0)
    {
        StopCompactTimer();
        if (m_bCompactNow && IsCompactAllowed())
        {
            m_bCompactNow = FALSE;
            bExpanded = TRUE;
        }
    }

    const int nPart = HitTest(pWnd, ToHitPoint(pWnd, x, y));
    if (nPart == partNone)
    {
        if (bExpanded)
            Redraw(pWnd);
        return TRUE;
    }

    HWND hWnd = AfxGetSafeHwnd(pWnd);
    if (!IsDropDownList(pWnd) && hWnd != nullptr)
        m_hWndPrevCapture = ::SetCapture(hWnd);
    Redraw(pWnd);

    if (nPart == partThumb)
    {
        SCROLLINFO si = {};
        GetScrollInfo(pWnd, &si);
        m_ptDragStart = CPoint(x, y);
        m_rectDragThumb = GetThumbRect(hWnd != nullptr && ::IsWindowEnabled(hWnd), si);
        m_rectDragStartThumb = m_rectDragThumb;
        m_nDragPos = si.nPos;
        m_nPressedPart = partThumb;
        Redraw(pWnd, m_rectDragThumb);
        SendScrollMessage(pWnd, SB_THUMBTRACK, m_nDragPos);
        return TRUE;
    }

    m_nPressedPart = nPart;
    ScrollByPart(pWnd);
    if (m_nFirstRepeatTimer == 0 && hWnd != nullptr)
        m_nFirstRepeatTimer = ::SetTimer(hWnd, idFirstRepeatTimer, GetFirstRepeatDelay(), nullptr);
    return TRUE;
}

BOOL CKVXPScrollBarImpl::ScrollByPart(CWnd* pWnd)
{
    if (m_nPressedPart != m_nHotPart)
        return FALSE;
    switch (m_nPressedPart)
    {
    case partFirstArrow:
        SendScrollMessage(pWnd, SB_LINEUP, 0);
        return TRUE;
    case partSecondArrow:
        SendScrollMessage(pWnd, SB_LINEDOWN, 0);
        return TRUE;
    case partTrackBefore:
        SendScrollMessage(pWnd, SB_PAGEUP, 0);
        return TRUE;
    case partTrackAfter:
        SendScrollMessage(pWnd, SB_PAGEDOWN, 0);
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL CKVXPScrollBarImpl::OnTimer(CWnd* pWnd, UINT_PTR nIDEvent)
{
    HWND hWnd = AfxGetSafeHwnd(pWnd);
    if (nIDEvent == idFirstRepeatTimer && m_nFirstRepeatTimer != 0)
    {
        if (hWnd != nullptr)
            ::KillTimer(hWnd, m_nFirstRepeatTimer);
        m_nFirstRepeatTimer = 0;
        ScrollByPart(pWnd);
        if (hWnd != nullptr)
            m_nRepeatTimer = ::SetTimer(hWnd, idRepeatTimer, GetRepeatDelay(), nullptr);
        return TRUE;
    }
    if (nIDEvent == idRepeatTimer && m_nRepeatTimer != 0)
    {
        ScrollByPart(pWnd);
        return TRUE;
    }
    return FALSE;
}

BOOL CKVXPScrollBarImpl::OnLButtonUp(CWnd* pWnd, int x, int y)
{
    if (IsUnarmedDropDownList(pWnd, FALSE))
        return FALSE;

    const int nPressed = m_nPressedPart;
    const int nDragPos = m_nDragPos;
    StopCompactTimer();
    if (IsCompactAllowed() && !m_bCompactNow && m_nHotPart == partNone)
    {
        m_bCompactNow = TRUE;
        Redraw(pWnd);
    }

    EndTracking(pWnd, x, y);

    if (nPressed == partNone || GetNotifyTarget(pWnd) == nullptr)
        return TRUE;
    if (nPressed == partThumb)
    {
        int nPos = nDragPos;
        if (m_bSetPosOnRelease && nDragPos != GetScrollPos(pWnd))
        {
            SetScrollPos(pWnd, nDragPos, FALSE);
            nPos = GetScrollPos(pWnd);
        }
        SendScrollMessage(pWnd, SB_THUMBPOSITION, nPos);
    }
    SendScrollMessage(pWnd, SB_ENDSCROLL, 0);
    return TRUE;
}

BOOL CKVXPScrollBarImpl::EndTracking(CWnd* pWnd, int x, int y)
{
    HWND hWnd = AfxGetSafeHwnd(pWnd);
    if (hWnd != nullptr && ::GetCapture() == hWnd && !IsDropDownList(pWnd))
    {
        ::ReleaseCapture();
        if (m_hWndPrevCapture != nullptr && ::IsWindow(m_hWndPrevCapture))
            ::SetCapture(m_hWndPrevCapture);
    }
    m_hWndPrevCapture = nullptr;
    if (m_nFirstRepeatTimer != 0)
    {
        if (hWnd != nullptr)
            ::KillTimer(hWnd, m_nFirstRepeatTimer);
        m_nFirstRepeatTimer = 0;
    }
    if (m_nRepeatTimer != 0)
    {
        if (hWnd != nullptr)
            ::KillTimer(hWnd, m_nRepeatTimer);
        m_nRepeatTimer = 0;
    }
    m_ptDragStart = CPoint(0, 0);

    const int nHot = HitTest(pWnd, ToHitPoint(pWnd, x, y));
    if (m_nPressedPart == partNone && nHot == m_nHotPart)
        return TRUE;
    m_nHotPart = nHot;
    m_nPressedPart = partNone;
    if (IsCompactAllowed() && m_nHotPart == partNone)
        m_bCompactNow = TRUE;
    Redraw(pWnd);
    return TRUE;
}

// ---- Hover, drag and compact mode ----

int CKVXPScrollBarImpl::PosFromThumb(int nOffset, int nTrackStart, int nTrackEnd, const SCROLLINFO& si) const
{
    const int nLast = si.nPage > 0 ? si.nMax - (static_cast<int>(si.nPage) - 1) : si.nMax;
    if (nLast < si.nMin)
        return 0;
    const int nSpan = nTrackEnd - nTrackStart;
    if (nSpan <= 0)
        return si.nMin;
    const int nPos = si.nMin + static_cast<int>(static_cast<double>(nLast - si.nMin) * nOffset / nSpan + 0.5);
    return std::clamp(nPos, si.nMin, nLast);
}

BOOL CKVXPScrollBarImpl::OnMouseMove(CWnd* pWnd, BOOL bButtonDown, int x, int y)
{
    if (!bButtonDown && !m_bTracking)
    {
        m_bTracking = TRUE;
        if (m_nCompactTimer == 0 && m_bCompactNow && IsCompactAllowed())
            StartCompactTimer();
        DWORD dwFlags = TME_LEAVE;
        if (m_bWindowBar && m_bNcLeaveTracking)
            dwFlags |= TME_NONCLIENT;
        GetUtilities()->TrackMouse(pWnd, dwFlags, HOVER_DEFAULT, TRUE);
    }

    const int nHot = HitTest(pWnd, ToHitPoint(pWnd, x, y));
    if (nHot != m_nHotPart)
    {
        m_nHotPart = nHot;
        Redraw(pWnd);
    }

    if (!bButtonDown || m_nPressedPart != partThumb)
        return TRUE;

    const int nArrow = GetArrowLength(pWnd);
    const int nThumb = Along(m_rectDragStartThumb, m_bHorz);
    const int nMinStart = StartOf(m_rectBar, m_bHorz) + nArrow;
    const int nMaxStart = EndOf(m_rectBar, m_bHorz) - nArrow - nThumb;
    const int nAlong = m_bHorz ? x - m_ptDragStart.x : y - m_ptDragStart.y;
    const int nAcross = m_bHorz ? y - m_ptDragStart.y : x - m_ptDragStart.x;

    CRect rectNew = m_rectDragStartThumb;
    if (std::abs(nAcross) < nDragSnapBackDistance)
    {
        const int nStart = std::max(nMinStart, std::min(StartOf(rectNew, m_bHorz) + nAlong, nMaxStart));
        rectNew = Span(m_rectDragStartThumb, m_bHorz, nStart, nStart + nThumb);
    }
    if (rectNew == m_rectDragThumb)
        return TRUE;
    m_rectDragThumb = rectNew;

    SCROLLINFO si = {};
    GetScrollInfo(pWnd, &si);
    const int nPos = PosFromThumb(StartOf(rectNew, m_bHorz) - nMinStart, nMinStart, nMaxStart, si);
    if (nPos != m_nDragPos)
    {
        m_nDragPos = nPos;
        SendScrollMessage(pWnd, SB_THUMBTRACK, nPos);
    }
    Redraw(pWnd);
    return TRUE;
}

void CKVXPScrollBarImpl::OnMouseLeave(CWnd* pWnd)
{
    if (!m_bTracking)
        return;
    m_bTracking = FALSE;
    if (IsCompactAllowed() && m_nPressedPart == partNone && m_nCompactTimer == 0 && !m_bCompactNow)
        StartCompactTimer();
    m_nHotPart = partNone;
    Redraw(pWnd);
}

void CKVXPScrollBarImpl::StartCompactTimer()
{
    const UINT_PTR nId = ::SetTimer(nullptr, 0, nCompactDelay, CompactTimerProc);
    if (nId == 0)
        return;
    m_nCompactTimer = nId;
    CompactTimers().Add(nId, this);
}

void CKVXPScrollBarImpl::StopCompactTimer()
{
    if (m_nCompactTimer == 0)
        return;
    ::KillTimer(nullptr, m_nCompactTimer);
    CompactTimers().Remove(m_nCompactTimer);
    m_nCompactTimer = 0;
}

void CALLBACK CKVXPScrollBarImpl::CompactTimerProc(HWND /*hWnd*/, UINT /*nMsg*/, UINT_PTR nIDEvent, DWORD /*dwTime*/)
{
    if (CKVXPScrollBarImpl* pBar = CompactTimers().Find(nIDEvent))
        pBar->OnCompactTimer();
}

void CKVXPScrollBarImpl::OnCompactTimer()
{
    StopCompactTimer();
    if (m_bCompactNow && m_nHotPart != partNone)
        m_bCompactNow = FALSE;
    else if (!m_bCompactNow && m_nHotPart == partNone)
        m_bCompactNow = TRUE;
    else
        return;
    if (m_hWndHost != nullptr && ::IsWindow(m_hWndHost))
        Redraw(CWnd::FromHandle(m_hWndHost));
}

// ---- The host mix-in ----

CKVXPScrollBarsHost::CKVXPScrollBarsHost(CWnd* pHostWnd)
    : m_pHostWnd(pHostWnd),
      m_dwScrollStyles(0),
      m_dwScrollExStyles(0),
      m_bInStyleChange(FALSE),
      m_vertBar(FALSE),
      m_horzBar(TRUE),
      m_rectSizeBox(0, 0, 0, 0),
      m_siCache{},
      m_bIsView(FALSE)
{
}

void CKVXPScrollBarsHost::ReadScrollStyles()
{
    HWND hWnd = AfxGetSafeHwnd(m_pHostWnd);
    if (hWnd == nullptr)
        return;
    m_dwScrollStyles = static_cast<DWORD>(::GetWindowLongW(hWnd, GWL_STYLE)) & (WS_HSCROLL | WS_VSCROLL);
    m_dwScrollExStyles =
        static_cast<DWORD>(::GetWindowLongW(hWnd, GWL_EXSTYLE)) & (WS_EX_LEFTSCROLLBAR | WS_EX_LAYOUTRTL);
}

CPoint CKVXPScrollBarsHost::ScreenToWindowPoint(POINT ptScreen) const
{
    HWND hWnd = AfxGetSafeHwnd(m_pHostWnd);
    if (hWnd == nullptr)
        return CPoint(ptScreen);
    CRect rectWindow;
    ::GetWindowRect(hWnd, &rectWindow);
    if ((::GetWindowLongW(hWnd, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0)
        return CPoint(rectWindow.right - ptScreen.x, ptScreen.y - rectWindow.top);
    return CPoint(ptScreen.x - rectWindow.left, ptScreen.y - rectWindow.top);
}

namespace
{
// Style bits some system classes need to keep while their scroll styles are hidden from the system.
DWORD SubstituteStyleBits(HWND hWnd)
{
    WCHAR szClass[64] = {};
    ::GetClassNameW(hWnd, szClass, static_cast<int>(sizeof(szClass) / sizeof(szClass[0])));
    if (::lstrcmpiW(szClass, L"SysTreeView32") == 0 || ::lstrcmpiW(szClass, L"SysListView32") == 0)
        return 0x2000;
    if (::lstrcmpiW(szClass, L"Edit") == 0)
        return ES_AUTOVSCROLL | ES_AUTOHSCROLL;
    return 0;
}

BOOL ScrollInfoDiffers(const SCROLLINFO& a, const SCROLLINFO& b)
{
    return a.nMin != b.nMin || a.nMax != b.nMax || a.nPage != b.nPage || a.nPos != b.nPos ||
           a.nTrackPos != b.nTrackPos;
}

// Hides the window's scroll styles from the system for the duration, so that its own frame processing leaves
// the scroll-bar area alone.
class CHiddenScrollStyles
{
public:
    CHiddenScrollStyles(CKVXPScrollBarsHost* pHost, HWND hWnd) : m_pHost(pHost), m_hWnd(hWnd)
    {
        m_pHost->m_bInStyleChange = TRUE;
        m_dwStyle = static_cast<DWORD>(::GetWindowLongW(hWnd, GWL_STYLE));
        const DWORD dwHidden = (m_dwStyle & ~(WS_HSCROLL | WS_VSCROLL)) | SubstituteStyleBits(hWnd);
        ::SetWindowLongW(hWnd, GWL_STYLE, static_cast<LONG>(dwHidden));
    }
    ~CHiddenScrollStyles()
    {
        if (::IsWindow(m_hWnd))
            ::SetWindowLongW(m_hWnd, GWL_STYLE, static_cast<LONG>(m_dwStyle));
        m_pHost->m_bInStyleChange = FALSE;
    }
    CHiddenScrollStyles(const CHiddenScrollStyles&) = delete;
    CHiddenScrollStyles& operator=(const CHiddenScrollStyles&) = delete;

private:
    CKVXPScrollBarsHost* m_pHost;
    HWND m_hWnd;
    DWORD m_dwStyle;
};
} // namespace

LRESULT AFXAPI CKVXPScrollBarImpl::HandleHostMessage(CKVXPScrollBarsHost* pHost, UINT msg, WPARAM wParam,
                                                     LPARAM lParam, BOOL* pbHandled)
{
    *pbHandled = FALSE;
    HWND hWnd = AfxGetSafeHwnd(pHost->m_pHostWnd);
    if (s_nCustomScrollBarMask == 0 || !pHost->IsCustomScrollBarsEnabled() || hWnd == nullptr ||
        !::IsWindow(hWnd))
        return 0;
    CWnd* pWnd = pHost->m_pHostWnd;
    CKVXPVisualManager* pManager = VisualManager();

    if (msg == KVXM_CHANGEVISUALMANAGER)
    {
        if (pHost->m_bInStyleChange)
            return 0;
        const DWORD dwOldStyles = pHost->m_dwScrollStyles;
        if (pManager->IsOwnerDrawScrollBar())
        {
            pHost->ReadScrollStyles();
        }
        else
        {
            pHost->m_dwScrollStyles = 0;
            pHost->m_dwScrollExStyles = 0;
            pHost->m_vertBar.m_rectBar.SetRectEmpty();
            pHost->m_horzBar.m_rectBar.SetRectEmpty();
            pHost->m_rectSizeBox.SetRectEmpty();
            pHost->m_siCache[0] = SCROLLINFO{};
            pHost->m_siCache[1] = SCROLLINFO{};
        }
        if (pHost->m_dwScrollStyles != dwOldStyles)
            ::SetWindowPos(hWnd, nullptr, 0, 0, 0, 0,
                           SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER);
        return 0;
    }

    if (!pManager->IsOwnerDrawScrollBar())
        return 0;

    // A window holding the capture gets presses on its frame as client messages: treat them as non-client.
    if (msg == WM_LBUTTONDOWN || msg == WM_LBUTTONDBLCLK || msg == WM_RBUTTONDOWN || msg == WM_RBUTTONDBLCLK ||
        msg == WM_MBUTTONDOWN || msg == WM_MBUTTONDBLCLK)
    {
        CPoint ptScreen(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        ::ClientToScreen(hWnd, &ptScreen);
        CRect rectWindow, rectClient;
        ::GetWindowRect(hWnd, &rectWindow);
        ::GetClientRect(hWnd, &rectClient);
        ::MapWindowPoints(hWnd, nullptr, reinterpret_cast<POINT*>(&rectClient), 2);
        if (rectWindow.PtInRect(ptScreen) && !rectClient.PtInRect(ptScreen))
        {
            const CPoint ptWindow = pHost->ScreenToWindowPoint(ptScreen);
            LRESULT nHit = HTNOWHERE;
            if (pHost->m_vertBar.m_rectBar.PtInRect(ptWindow))
                nHit = HTVSCROLL;
            else if (pHost->m_horzBar.m_rectBar.PtInRect(ptWindow))
                nHit = HTHSCROLL;
            else
                nHit = ::SendMessageW(hWnd, WM_NCHITTEST, 0, MAKELPARAM(ptScreen.x, ptScreen.y));
            if (nHit == HTVSCROLL || nHit == HTHSCROLL)
            {
                msg -= WM_LBUTTONDOWN - WM_NCLBUTTONDOWN;
                wParam = static_cast<WPARAM>(nHit);
                lParam = MAKELPARAM(ptScreen.x, ptScreen.y);
            }
        }
    }

    CKVXPScrollBarImpl& vert = pHost->m_vertBar;
    CKVXPScrollBarImpl& horz = pHost->m_horzBar;

    if (msg == WM_CREATE)
    {
        const LRESULT lResult = pHost->HostWindowProc(msg, wParam, lParam);
        if (lResult != -1 && ::IsWindow(hWnd))
            pHost->ReadScrollStyles();
        *pbHandled = TRUE;
        return lResult;
    }
    if (msg == WM_DESTROY)
    {
        pHost->m_dwScrollStyles = 0;
        pHost->m_dwScrollExStyles = 0;
        return 0;
    }
    if (pHost->m_dwScrollStyles != 0 && pHost->IsScrollInfoMessage(msg, wParam, lParam))
    {
        const LRESULT lResult = pHost->HostWindowProc(msg, wParam, lParam);
        *pbHandled = TRUE;
        if (!::IsWindow(hWnd))
            return lResult;
        for (int nBar = SB_HORZ; nBar <= SB_VERT; nBar++)
        {
            SCROLLINFO si = {};
            si.cbSize = sizeof(si);
            si.fMask = SIF_ALL;
            ::GetScrollInfo(hWnd, nBar, &si);
            if (ScrollInfoDiffers(si, pHost->m_siCache[nBar]))
            {
                pHost->m_siCache[nBar] = si;
                pHost->PaintNonClientBars(nullptr, -1, nullptr);
                break;
            }
        }
        return lResult;
    }
    if (msg == KVXM_REDRAW_SCROLLBAR)
    {
        pHost->PaintNonClientBars(nullptr, static_cast<int>(wParam), reinterpret_cast<HDC>(lParam));
        *pbHandled = TRUE;
        return 0;
    }

    switch (msg)
    {
    case WM_SIZE:
    {
        const LRESULT lResult = pHost->HostWindowProc(msg, wParam, lParam);
        *pbHandled = TRUE;
        if (!::IsWindow(hWnd))
            return lResult;
        const DWORD dwOldStyles = pHost->m_dwScrollStyles;
        pHost->ReadScrollStyles();
        if (pHost->m_dwScrollStyles != dwOldStyles)
            ::PostMessageW(hWnd, KVXM_REDRAW_SCROLLBAR, static_cast<WPARAM>(-1), 0);
        return lResult;
    }
    case WM_STYLECHANGING:
    case WM_STYLECHANGED:
        if (!pHost->m_bInStyleChange && lParam != 0)
        {
            const STYLESTRUCT* pStyle = reinterpret_cast<const STYLESTRUCT*>(lParam);
            if (static_cast<int>(wParam) == GWL_STYLE)
                pHost->m_dwScrollStyles = pStyle->styleNew & (WS_HSCROLL | WS_VSCROLL);
            else if (static_cast<int>(wParam) == GWL_EXSTYLE)
                pHost->m_dwScrollExStyles = pStyle->styleNew & (WS_EX_LEFTSCROLLBAR | WS_EX_LAYOUTRTL);
        }
        return 0;
    case WM_CANCELMODE:
    {
        CPoint ptCursor;
        ::GetCursorPos(&ptCursor);
        const CPoint pt = pHost->ScreenToWindowPoint(ptCursor);
        vert.EndTracking(pWnd, pt.x, pt.y);
        horz.EndTracking(pWnd, pt.x, pt.y);
        return 0;
    }
    case WM_TIMER:
    {
        const UINT_PTR nId = static_cast<UINT_PTR>(wParam);
        auto runs = [nId](const CKVXPScrollBarImpl& bar) {
            return (bar.m_nFirstRepeatTimer != 0 && bar.m_nFirstRepeatTimer == nId) ||
                   (bar.m_nRepeatTimer != 0 && bar.m_nRepeatTimer == nId);
        };
        if (!runs(horz) && !runs(vert))
            return 0;
        CKVXPScrollBarImpl& bar = (horz.m_nFirstRepeatTimer != 0 || horz.m_nRepeatTimer != 0) ? horz : vert;
        const int nOldHot = bar.m_nHotPart;
        if (bar.m_nRepeatTimer != 0)
        {
            CPoint ptCursor;
            ::GetCursorPos(&ptCursor);
            bar.m_nHotPart = bar.HitTest(pWnd, pHost->ScreenToWindowPoint(ptCursor));
        }
        bar.OnTimer(pWnd, nId);
        if (bar.m_nHotPart != nOldHot)
            pHost->PaintNonClientBars(nullptr, bar.m_bHorz ? 0 : 1, nullptr);
        *pbHandled = TRUE;
        return 0;
    }
    case WM_HSCROLL:
    case WM_VSCROLL:
        if (lParam == 0 && LOWORD(wParam) == SB_THUMBTRACK)
        {
            const BOOL bVert = msg == WM_VSCROLL;
            *pbHandled = pHost->OnScrollThumbTrack(bVert, bVert ? vert.m_nDragPos : horz.m_nDragPos);
        }
        return 0;
    case WM_MOUSEMOVE:
    {
        CPoint ptScreen(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        ::ClientToScreen(hWnd, &ptScreen);
        const CPoint pt = pHost->ScreenToWindowPoint(ptScreen);
        for (CKVXPScrollBarImpl* pBar : {&vert, &horz})
        {
            if (pBar->m_rectBar.PtInRect(pt) || pBar->m_nPressedPart != partNone)
                pBar->OnMouseMove(pWnd, pBar->m_nPressedPart != partNone, pt.x, pt.y);
            else
                pBar->OnMouseLeave(pWnd);
        }
        return 0;
    }
    case WM_NCMOUSELEAVE:
    case WM_MOUSELEAVE:
        vert.OnMouseLeave(pWnd);
        horz.OnMouseLeave(pWnd);
        return 0;
    case WM_NCCALCSIZE:
    {
        if (!pHost->m_bInStyleChange)
            pHost->ReadScrollStyles();
        if (pHost->m_dwScrollStyles == 0 || pHost->m_bInStyleChange)
            return 0;
        LRESULT lResult = 0;
        {
            CHiddenScrollStyles hidden(pHost, hWnd);
            lResult = pHost->HostWindowProc(msg, wParam, lParam);
        }
        *pbHandled = TRUE;
        if (!::IsWindow(hWnd) || lParam == 0)
            return lResult;
        // Both forms of the message start with the proposed client rectangle.
        RECT* pRect = reinterpret_cast<RECT*>(lParam);
        if (pHost->m_dwScrollStyles & WS_VSCROLL)
        {
            const int cx = GetUtilities()->GetSystemMetricsForWnd(pWnd, SM_CXVSCROLL);
            const BOOL bLeft = ((pHost->m_dwScrollExStyles & WS_EX_LEFTSCROLLBAR) != 0) !=
                               ((pHost->m_dwScrollExStyles & WS_EX_LAYOUTRTL) != 0);
            if (bLeft)
                pRect->left = std::min(pRect->left + cx, static_cast<LONG>(pRect->right));
            else
                pRect->right = std::max(pRect->right - cx, static_cast<LONG>(pRect->left));
        }
        if (pHost->m_dwScrollStyles & WS_HSCROLL)
        {
            const int cy = GetUtilities()->GetSystemMetricsForWnd(pWnd, SM_CYHSCROLL);
            pRect->bottom = std::max(pRect->bottom - cy, static_cast<LONG>(pRect->top));
        }
        return lResult;
    }
    case WM_NCHITTEST:
    {
        if (pHost->m_bInStyleChange)
            return 0;
        LRESULT lResult = pHost->HostWindowProc(msg, wParam, lParam);
        *pbHandled = TRUE;
        if (lResult != HTNOWHERE || !::IsWindow(hWnd))
            return lResult;
        const CPoint pt(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        CRect rectWindow, rectClient;
        ::GetWindowRect(hWnd, &rectWindow);
        ::GetClientRect(hWnd, &rectClient);
        ::MapWindowPoints(hWnd, nullptr, reinterpret_cast<POINT*>(&rectClient), 2);
        rectClient.NormalizeRect();
        const DWORD dwStyle = static_cast<DWORD>(::GetWindowLongW(hWnd, GWL_STYLE));
        const DWORD dwExStyle = static_cast<DWORD>(::GetWindowLongW(hWnd, GWL_EXSTYLE));
        const BOOL bInRows = pt.y >= rectClient.top && pt.y < rectClient.bottom;
        if ((dwStyle & WS_VSCROLL) && bInRows)
        {
            if (pt.x >= rectClient.right && pt.x < rectWindow.right)
                return HTVSCROLL;
            if ((dwExStyle & (WS_EX_LEFTSCROLLBAR | WS_EX_LAYOUTRTL)) && pt.x >= rectWindow.left &&
                pt.x < rectClient.left)
                return HTVSCROLL;
        }
        if ((dwStyle & WS_HSCROLL) && pt.y >= rectClient.bottom && pt.y < rectWindow.bottom &&
            pt.x >= rectWindow.left && pt.x < rectWindow.right)
            return HTHSCROLL;
        return lResult;
    }
    case WM_NCPAINT:
    {
        if (pHost->m_bInStyleChange)
            return 0;
        // The view border of hosts that are views belongs to the visual manager's view drawing, which comes
        // with the views; until then the window paints its own frame.
        if (pHost->m_dwScrollStyles != 0 && pHost->HandlesNcPaint())
        {
            {
                CHiddenScrollStyles hidden(pHost, hWnd);
                pHost->HostWindowProc(msg, wParam, lParam);
            }
            if (::IsWindow(hWnd))
                pHost->PaintNonClientBars(nullptr, -1, nullptr);
            *pbHandled = TRUE;
        }
        return 0;
    }
    case WM_NCMOUSEMOVE:
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONUP:
    case WM_NCLBUTTONDBLCLK:
    {
        if (wParam != HTHSCROLL && wParam != HTVSCROLL)
            return 0;
        CKVXPScrollBarImpl& bar = wParam == HTHSCROLL ? horz : vert;
        const CPoint pt = pHost->ScreenToWindowPoint(
            CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))));
        if (msg == WM_NCMOUSEMOVE)
        {
            bar.OnMouseMove(pWnd, bar.m_nPressedPart != partNone, pt.x, pt.y);
            *pbHandled = TRUE;
        }
        else if (msg == WM_NCLBUTTONDOWN)
        {
            *pbHandled = bar.OnLButtonDown(pWnd, pt.x, pt.y);
        }
        else if (msg == WM_NCLBUTTONUP)
        {
            *pbHandled = bar.OnLButtonUp(pWnd, pt.x, pt.y);
        }
        else
        {
            bar.OnLButtonDblClk(pWnd, pt.x, pt.y);
            *pbHandled = TRUE;
        }
        return 0;
    }
    case WM_LBUTTONUP:
    {
        CKVXPScrollBarImpl* pBar =
            vert.m_nPressedPart != partNone ? &vert : horz.m_nPressedPart != partNone ? &horz : nullptr;
        if (pBar == nullptr)
            return 0;
        CPoint ptScreen(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        ::ClientToScreen(hWnd, &ptScreen);
        const CPoint pt = pHost->ScreenToWindowPoint(ptScreen);
        pBar->OnLButtonUp(pWnd, pt.x, pt.y);
        *pbHandled = TRUE;
        return 0;
    }
    case WM_PRINT:
    {
        if (pHost->m_bInStyleChange || pHost->m_dwScrollStyles == 0)
            return 0;
        const LRESULT lResult = pHost->HostWindowProc(msg, wParam, lParam);
        *pbHandled = TRUE;
        if (!(lParam & PRF_NONCLIENT) || !::IsWindow(hWnd) || wParam == 0)
            return lResult;
        CDC* pDC = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
        COLORREF clrBox = static_cast<COLORREF>(-1);
        if (!(horz.IsCompactAllowed() && pHost->FillScrollBarBackground(pDC, pHost->m_rectSizeBox, TRUE, &clrBox)))
        {
            CBrush* pBrush = pManager->GetDialogBackgroundBrush(nullptr);
            if (pBrush != nullptr)
                pDC->FillRect(pHost->m_rectSizeBox, pBrush);
        }
        for (CKVXPScrollBarImpl* pBar : {&horz, &vert})
        {
            BOOL bErased = FALSE;
            if (pBar->m_bCompactNow)
                bErased = pHost->FillScrollBarBackground(pDC, pBar->m_rectBar, pBar->m_bHorz, &pBar->m_clrCompactFill);
            SCROLLINFO si = {};
            pBar->GetScrollInfo(pWnd, &si);
            pBar->DrawBar(pDC, ::IsWindowEnabled(hWnd), si, CPoint(0, 0), !bErased);
        }
        return lResult;
    }
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
        if (vert.m_bTracking || horz.m_bTracking || vert.m_nPressedPart != partNone ||
            horz.m_nPressedPart != partNone)
            *pbHandled = TRUE;
        return 0;
    default:
        return 0;
    }
}

void CKVXPScrollBarsHost::PaintNonClientBars(HRGN hClip, int nWhich, HDC hDC)
{
    HWND hWnd = AfxGetSafeHwnd(m_pHostWnd);
    if (hWnd == nullptr)
        return;
    m_vertBar.m_hWndHost = hWnd;
    m_horzBar.m_hWndHost = hWnd;
    if (nWhich == -1)
    {
        m_vertBar.m_rectBar.SetRectEmpty();
        m_horzBar.m_rectBar.SetRectEmpty();
        m_rectSizeBox.SetRectEmpty();
    }
    else if (nWhich == 0)
    {
        m_horzBar.m_rectBar.SetRectEmpty();
    }
    else if (nWhich == 1)
    {
        m_vertBar.m_rectBar.SetRectEmpty();
    }

    CRect rectWindow, rectClient;
    ::GetWindowRect(hWnd, &rectWindow);
    ::GetClientRect(hWnd, &rectClient);
    ::MapWindowPoints(hWnd, nullptr, reinterpret_cast<POINT*>(&rectClient), 2);
    rectClient.NormalizeRect();
    const BOOL bLayoutRtl = (m_dwScrollExStyles & WS_EX_LAYOUTRTL) != 0;
    const BOOL bLeftBar = (m_dwScrollExStyles & WS_EX_LEFTSCROLLBAR) != 0;
    const int cxVScroll = GetUtilities()->GetSystemMetricsForWnd(m_pHostWnd, SM_CXVSCROLL);
    const int cyHScroll = GetUtilities()->GetSystemMetricsForWnd(m_pHostWnd, SM_CYHSCROLL);
    if (bLayoutRtl)
    {
        rectClient.OffsetRect(rectWindow.right - rectClient.right - rectClient.left, -rectWindow.top);
        rectClient.OffsetRect(bLeftBar ? cxVScroll : -cxVScroll, 0);
    }
    else
    {
        rectClient.OffsetRect(-rectWindow.left, -rectWindow.top);
    }

    if ((m_dwScrollStyles & WS_HSCROLL) && nWhich != 1)
        m_horzBar.m_rectBar.SetRect(rectClient.left, rectClient.bottom, rectClient.right, rectClient.bottom + cyHScroll);
    if ((m_dwScrollStyles & WS_VSCROLL) && nWhich != 0)
    {
        if (bLeftBar)
            m_vertBar.m_rectBar.SetRect(rectClient.left - cxVScroll, rectClient.top, rectClient.left, rectClient.bottom);
        else
            m_vertBar.m_rectBar.SetRect(rectClient.right, rectClient.top, rectClient.right + cxVScroll, rectClient.bottom);
    }
    if ((m_dwScrollStyles & (WS_HSCROLL | WS_VSCROLL)) == (WS_HSCROLL | WS_VSCROLL) && nWhich == -1)
    {
        const int x = bLeftBar ? rectClient.left - cxVScroll : rectClient.right;
        m_rectSizeBox.SetRect(x, rectClient.bottom, x + cxVScroll, rectClient.bottom + cyHScroll);
    }

    CRect rectBounds(0, 0, 0, 0);
    for (const CRect* pRect : {&m_horzBar.m_rectBar, &m_vertBar.m_rectBar, &m_rectSizeBox})
    {
        if (!pRect->IsRectEmpty())
            rectBounds.UnionRect(rectBounds, *pRect);
    }
    if (rectBounds.IsRectEmpty())
        return;

    CRgn rgnPaint;
    rgnPaint.CreateRectRgn(0, 0, 0, 0);
    for (const CRect* pRect : {&m_horzBar.m_rectBar, &m_vertBar.m_rectBar, &m_rectSizeBox})
    {
        if (pRect->IsRectEmpty())
            continue;
        CRgn rgnPart;
        rgnPart.CreateRectRgnIndirect(pRect);
        rgnPaint.CombineRgn(&rgnPaint, &rgnPart, RGN_OR);
    }
    if (hClip != nullptr && hClip != reinterpret_cast<HRGN>(1))
    {
        CRgn rgnClip;
        rgnClip.CreateRectRgn(0, 0, 0, 0);
        ::CombineRgn(static_cast<HRGN>(rgnClip.GetSafeHandle()), hClip, nullptr, RGN_COPY);
        rgnClip.OffsetRgn(-rectWindow.left, -rectWindow.top);
        if (rgnPaint.CombineRgn(&rgnPaint, &rgnClip, RGN_AND) == NULLREGION)
            return;
    }

    const BOOL bOwnDC = hDC == nullptr;
    if (bOwnDC)
    {
        hDC = ::GetWindowDC(hWnd);
        if (hDC == nullptr)
            return;
        ::SelectClipRgn(hDC, static_cast<HRGN>(rgnPaint.GetSafeHandle()));
    }
    CDC* pDC = CDC::FromHandle(hDC);
    const BOOL bEnabled = ::IsWindowEnabled(hWnd);

    for (CKVXPScrollBarImpl* pBar : {&m_horzBar, &m_vertBar})
    {
        if (pBar->m_rectBar.IsRectEmpty())
            continue;
        SCROLLINFO si = {};
        pBar->GetScrollInfo(m_pHostWnd, &si);
        const CRect rectBar = pBar->m_rectBar;
        CDC dcMem;
        CBitmap bmp;
        if (!dcMem.CreateCompatibleDC(pDC) || !bmp.CreateCompatibleBitmap(pDC, rectBar.Width(), rectBar.Height()))
            continue;
        CBitmap* pOldBitmap = dcMem.SelectObject(&bmp);
        pBar->SyncCompactWithDefault();
        BOOL bDrawBackground = TRUE;
        if (pBar->m_bCompactNow)
        {
            if (FillScrollBarBackground(&dcMem, CRect(CPoint(0, 0), rectBar.Size()), pBar->m_bHorz,
                                        &pBar->m_clrCompactFill))
            {
                bDrawBackground = FALSE;
            }
            else if (IsCustomScrollBarsEnabled())
            {
                pBar->m_bCompactWanted = FALSE;
                pBar->m_bCompactNow = FALSE;
                pBar->m_bFollowGlobalDefault = FALSE;
            }
            else
            {
                pBar->m_bCompactNow = FALSE;
            }
        }
        pBar->DrawBar(&dcMem, bEnabled, si, CPoint(-rectBar.left, -rectBar.top), bDrawBackground);
        pDC->BitBlt(rectBar.left, rectBar.top, rectBar.Width(), rectBar.Height(), &dcMem, 0, 0, SRCCOPY);
        dcMem.SelectObject(pOldBitmap);
    }

    if (!m_rectSizeBox.IsRectEmpty())
    {
        COLORREF clrBox = static_cast<COLORREF>(-1);
        if (!(m_vertBar.IsCompactAllowed() && FillScrollBarBackground(pDC, m_rectSizeBox, TRUE, &clrBox)))
        {
            VisualManager()->DrawScrollBarSizeBox(pDC, m_rectSizeBox, FALSE);
        }
    }

    if (bOwnDC)
    {
        ::SelectClipRgn(hDC, nullptr);
        ::ReleaseDC(hWnd, hDC);
    }
    else
    {
        pDC->ExcludeClipRect(rectBounds);
    }
}

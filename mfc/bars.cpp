// Control bars: what every bar shares — layout against the frame, delayed showing, command updates, borders
// and fly-by prompts.
#include "mfc/mfc.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CControlBar, CWnd)

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_MESSAGE(WM_SIZEPARENT, OnSizeParent)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
    ON_MESSAGE(WM_HELPHITTEST, OnHelpHitTest)
END_MESSAGE_MAP()

namespace
{
// The width of a plain border line; 3-D borders take two.
constexpr int kBorder = 1;
constexpr int kGripper = 3;
constexpr int kGripperGap = 2;

int BorderWidth(DWORD dwStyle)
{
    return (dwStyle & CBRS_BORDER_3D) ? 2 * kBorder : kBorder;
}
}  // namespace

CControlBar::CControlBar()
{
}

CControlBar::~CControlBar()
{
    // The window goes while this is still a control bar, so that OnDestroy takes it off its frame and dock bar.
    if (m_hWnd != nullptr && ::IsWindow(m_hWnd))
        DestroyWindow();
}

void CControlBar::SetBorders(int cxLeft, int cyTop, int cxRight, int cyBottom)
{
    m_cxLeftBorder = cxLeft;
    m_cyTopBorder = cyTop;
    m_cxRightBorder = cxRight;
    m_cyBottomBorder = cyBottom;
}

void CControlBar::SetBarStyle(DWORD dwStyle)
{
    if (m_dwStyle == dwStyle)
        return;
    const DWORD dwOldStyle = m_dwStyle;
    m_dwStyle = dwStyle;
    OnBarStyleChange(dwOldStyle, dwStyle);
}

void CControlBar::OnBarStyleChange(DWORD dwOldStyle, DWORD dwNewStyle)
{
    if (m_hWnd == nullptr)
        return;
    if ((dwOldStyle ^ dwNewStyle) & CBRS_TOOLTIPS)
        EnableToolTips((dwNewStyle & CBRS_TOOLTIPS) != 0);
    // Borders and grippers live in the non-client area of some bars: have it measured again.
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
        SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void CControlBar::EnableDocking(DWORD dwDockStyle)
{
    m_dwDockStyle = dwDockStyle;
}

CFrameWnd* CControlBar::GetDockingFrame() const
{
    CFrameWnd* pFrameWnd = GetParentFrame();
    return pFrameWnd != nullptr ? pFrameWnd : m_pDockSite;
}

BOOL CControlBar::IsFloating() const
{
    if (IsDockBar())
        return static_cast<const CDockBar*>(this)->m_bFloating;
    return m_pDockBar != nullptr && m_pDockBar->m_bFloating;
}

BOOL CControlBar::IsVisible() const
{
    if (m_nStateFlags & delayHide)
        return FALSE;
    return (m_nStateFlags & delayShow) || (m_hWnd != nullptr && (GetStyle() & WS_VISIBLE));
}

CSize CControlBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    return CSize(bStretch && bHorz ? 32767 : 0, bStretch && !bHorz ? 32767 : 0);
}

CSize CControlBar::CalcDynamicLayout(int nLength, DWORD nMode)
{
    if (nLength == -1 && !(nMode & (LM_MRUWIDTH | LM_COMMIT)) && (nMode & (LM_HORZDOCK | LM_VERTDOCK)))
        return CalcFixedLayout(nMode & LM_STRETCH, nMode & LM_HORZDOCK);
    return CalcFixedLayout(nMode & LM_STRETCH, nMode & LM_HORZ);
}

void CControlBar::CalcInsideRect(CRect& rect, BOOL bHorz) const
{
    const int nBorder = BorderWidth(m_dwStyle);
    if (m_dwStyle & CBRS_BORDER_LEFT)
        rect.left += nBorder;
    if (m_dwStyle & CBRS_BORDER_TOP)
        rect.top += nBorder;
    if (m_dwStyle & CBRS_BORDER_RIGHT)
        rect.right -= nBorder;
    if (m_dwStyle & CBRS_BORDER_BOTTOM)
        rect.bottom -= nBorder;

    // The borders run along the bar: a vertical bar turns them.
    const BOOL bGripper = (m_dwStyle & (CBRS_GRIPPER | CBRS_FLOATING)) == CBRS_GRIPPER;
    if (bHorz)
    {
        rect.left += m_cxLeftBorder;
        rect.top += m_cyTopBorder;
        rect.right -= m_cxRightBorder;
        rect.bottom -= m_cyBottomBorder;
        if (bGripper)
            rect.left += kGripper + 2 * kGripperGap;
    }
    else
    {
        rect.left += m_cyTopBorder;
        rect.top += m_cxLeftBorder;
        rect.right -= m_cyBottomBorder;
        rect.bottom -= m_cxRightBorder;
        if (bGripper)
            rect.top += kGripper + 2 * kGripperGap;
    }
}

void CControlBar::DrawBorders(CDC* pDC, CRect& rect)
{
    const HDC hDC = AfxGetSafeHdc(pDC);
    if (hDC == nullptr)
        return;
    const DWORD dwStyle = m_dwStyle;
    if (!(dwStyle & CBRS_BORDER_ANY))
        return;
    const COLORREF clrShadow = ::GetSysColor(COLOR_BTNSHADOW);
    const COLORREF clrHilite = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF clrFrame = ::GetSysColor(COLOR_WINDOWFRAME);
    auto fill = [hDC](int x, int y, int cx, int cy, COLORREF clr) {
        const RECT rc = {x, y, x + cx, y + cy};
        ::SetBkColor(hDC, clr);
        ::ExtTextOut(hDC, 0, 0, ETO_OPAQUE, &rc, nullptr, 0, nullptr);
    };
    // The outer line: shadow for 3-D borders, the frame colour for flat ones; 3-D borders add a highlight.
    const COLORREF clrOuter = (dwStyle & CBRS_BORDER_3D) ? clrShadow : clrFrame;
    if (dwStyle & CBRS_BORDER_LEFT)
        fill(rect.left, rect.top, 1, rect.Height(), clrOuter);
    if (dwStyle & CBRS_BORDER_TOP)
        fill(rect.left, rect.top, rect.Width(), 1, clrOuter);
    if (dwStyle & CBRS_BORDER_RIGHT)
        fill(rect.right - 1, rect.top, 1, rect.Height(), clrOuter);
    if (dwStyle & CBRS_BORDER_BOTTOM)
        fill(rect.left, rect.bottom - 1, rect.Width(), 1, clrOuter);
    if (dwStyle & CBRS_BORDER_3D)
    {
        if (dwStyle & CBRS_BORDER_LEFT)
            fill(rect.left + 1, rect.top, 1, rect.Height(), clrHilite);
        if (dwStyle & CBRS_BORDER_TOP)
            fill(rect.left, rect.top + 1, rect.Width(), 1, clrHilite);
        if (dwStyle & CBRS_BORDER_RIGHT)
            fill(rect.right - 2, rect.top, 1, rect.Height(), clrShadow);
        if (dwStyle & CBRS_BORDER_BOTTOM)
            fill(rect.left, rect.bottom - 2, rect.Width(), 1, clrShadow);
    }
    const int nBorder = BorderWidth(dwStyle);
    if (dwStyle & CBRS_BORDER_LEFT)
        rect.left += nBorder;
    if (dwStyle & CBRS_BORDER_TOP)
        rect.top += nBorder;
    if (dwStyle & CBRS_BORDER_RIGHT)
        rect.right -= nBorder;
    if (dwStyle & CBRS_BORDER_BOTTOM)
        rect.bottom -= nBorder;
}

void CControlBar::DrawGripper(CDC* pDC, const CRect& rect)
{
    const HDC hDC = AfxGetSafeHdc(pDC);
    if (hDC == nullptr || (m_dwStyle & (CBRS_GRIPPER | CBRS_FLOATING)) != CBRS_GRIPPER)
        return;
    CRect rectGrip;
    if (m_dwStyle & CBRS_ORIENT_HORZ)
    {
        rectGrip.SetRect(rect.left + m_cxLeftBorder + kGripperGap, rect.top + m_cyTopBorder, 0,
            rect.bottom - m_cyBottomBorder);
        rectGrip.right = rectGrip.left + kGripper;
    }
    else
    {
        rectGrip.SetRect(rect.left + m_cyTopBorder, rect.top + m_cxLeftBorder + kGripperGap,
            rect.right - m_cyBottomBorder, 0);
        rectGrip.bottom = rectGrip.top + kGripper;
    }
    ::DrawEdge(hDC, &rectGrip, BDR_RAISEDINNER, BF_RECT);
}

void CControlBar::DoPaint(CDC* pDC)
{
    CRect rect;
    GetClientRect(&rect);
    DrawBorders(pDC, rect);
    DrawGripper(pDC, rect);
}

void CControlBar::OnPaint()
{
    CPaintDC dc(this);
    if (IsVisible())
        DoPaint(&dc);
}

void CControlBar::DelayShow(BOOL bShow)
{
    m_nStateFlags &= ~(delayHide | delayShow);
    const BOOL bVisible = (GetStyle() & WS_VISIBLE) != 0;
    if (bShow && !bVisible)
        m_nStateFlags |= delayShow;
    else if (!bShow && bVisible)
        m_nStateFlags |= delayHide;
}

DWORD CControlBar::RecalcDelayShow(AFX_SIZEPARENTPARAMS* lpLayout)
{
    DWORD dwStyle = (m_dwStyle & (CBRS_ALIGN_ANY | CBRS_BORDER_ANY)) | (GetStyle() & WS_VISIBLE);
    if (m_nStateFlags & (delayHide | delayShow))
    {
        if (m_nStateFlags & delayShow)
            dwStyle |= WS_VISIBLE;
        else
            dwStyle &= ~WS_VISIBLE;
        // Only a real layout applies the change; a query just sees it.
        if (lpLayout != nullptr && lpLayout->hDWP != nullptr)
        {
            m_nStateFlags &= ~(delayHide | delayShow);
            lpLayout->hDWP = ::DeferWindowPos(lpLayout->hDWP, m_hWnd, nullptr, 0, 0, 0, 0,
                SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE |
                    ((dwStyle & WS_VISIBLE) ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
        }
    }
    return dwStyle;
}

LRESULT CControlBar::OnSizeParent(WPARAM, LPARAM lParam)
{
    auto lpLayout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
    if (lpLayout == nullptr)
        return 0;
    const DWORD dwStyle = RecalcDelayShow(lpLayout);
    if (!(dwStyle & WS_VISIBLE) || !(dwStyle & CBRS_ALIGN_ANY))
        return 0;

    CRect rect(lpLayout->rect);
    const CSize sizeAvail = rect.Size();
    DWORD dwMode = lpLayout->bStretch ? LM_STRETCH : 0;
    if ((m_dwStyle & CBRS_SIZE_DYNAMIC) && (m_dwStyle & CBRS_FLOATING))
        dwMode |= LM_HORZ | LM_MRUWIDTH;
    else if (dwStyle & CBRS_ORIENT_HORZ)
        dwMode |= LM_HORZ | LM_HORZDOCK;
    else
        dwMode |= LM_VERTDOCK;

    CSize size = CalcDynamicLayout(-1, dwMode);
    size.cx = std::min(size.cx, std::max(sizeAvail.cx, 0L));
    size.cy = std::min(size.cy, std::max(sizeAvail.cy, 0L));

    if (dwStyle & CBRS_ORIENT_HORZ)
    {
        lpLayout->sizeTotal.cy += size.cy;
        lpLayout->sizeTotal.cx = std::max(lpLayout->sizeTotal.cx, size.cx);
        if (dwStyle & CBRS_ALIGN_TOP)
            lpLayout->rect.top += size.cy;
        else if (dwStyle & CBRS_ALIGN_BOTTOM)
        {
            rect.top = rect.bottom - size.cy;
            lpLayout->rect.bottom -= size.cy;
        }
    }
    else if (dwStyle & CBRS_ORIENT_VERT)
    {
        lpLayout->sizeTotal.cx += size.cx;
        lpLayout->sizeTotal.cy = std::max(lpLayout->sizeTotal.cy, size.cy);
        if (dwStyle & CBRS_ALIGN_LEFT)
            lpLayout->rect.left += size.cx;
        else if (dwStyle & CBRS_ALIGN_RIGHT)
        {
            rect.left = rect.right - size.cx;
            lpLayout->rect.right -= size.cx;
        }
    }
    rect.right = rect.left + size.cx;
    rect.bottom = rect.top + size.cy;
    if (lpLayout->hDWP != nullptr)
        AfxRepositionWindow(lpLayout, m_hWnd, &rect);
    return 0;
}

LRESULT CControlBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM)
{
    // A delayed show or hide that no layout has applied yet happens now.
    const BOOL bVisible = (GetStyle() & WS_VISIBLE) != 0;
    UINT swpFlags = 0;
    if ((m_nStateFlags & delayHide) && bVisible)
        swpFlags = SWP_HIDEWINDOW;
    else if ((m_nStateFlags & delayShow) && !bVisible)
        swpFlags = SWP_SHOWWINDOW;
    m_nStateFlags &= ~(delayShow | delayHide);
    if (swpFlags != 0)
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, swpFlags | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);

    // Only a bar that shows (and whose dock bar shows) is worth updating.
    if ((GetStyle() & WS_VISIBLE) && (m_pDockBar == nullptr || (m_pDockBar->GetStyle() & WS_VISIBLE)))
    {
        CWnd* pOwner = GetOwner();
        CFrameWnd* pTarget = pOwner != nullptr && pOwner->IsFrameWnd() ? static_cast<CFrameWnd*>(pOwner) : nullptr;
        if (pTarget == nullptr)
            pTarget = GetParentFrame();
        if (pTarget != nullptr)
            OnUpdateCmdUI(pTarget, static_cast<BOOL>(wParam));
    }
    return 0;
}

LRESULT CControlBar::OnHelpHitTest(WPARAM, LPARAM lParam)
{
    const INT_PTR nID = OnToolHitTest(CPoint(static_cast<DWORD>(lParam)), nullptr);
    return nID > 0 ? static_cast<LRESULT>(HID_BASE_COMMAND + nID) : 0;
}

INT_PTR CControlBar::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    return CWnd::OnToolHitTest(point, pTI);
}

int CControlBar::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CWnd::OnCreate(lpcs) == -1)
        return -1;
    if (m_dwStyle & CBRS_TOOLTIPS)
        EnableToolTips();
    // A bar is created as a child of its frame; it keeps the frame as its owner through later re-parenting into
    // dock bars and floating frames, so that its commands and updates still reach the frame.
    CWnd* pParent = CWnd::FromHandlePermanent(::GetParent(m_hWnd));
    if (pParent != nullptr && pParent->IsFrameWnd())
    {
        m_pDockSite = static_cast<CFrameWnd*>(pParent);
        if (m_hWndOwner == nullptr)
            m_hWndOwner = pParent->m_hWnd;
        m_pDockSite->AddControlBar(this);
    }
    return 0;
}

void CControlBar::OnDestroy()
{
    if (m_pDockBar != nullptr)
    {
        const int nPos = m_pDockBar->FindBar(this);
        if (nPos > 0)
            m_pDockBar->RemoveBarEntry(nPos);
        m_pDockBar = nullptr;
    }
    if (m_pDockSite != nullptr)
    {
        m_pDockSite->RemoveControlBar(this);
        m_pDockSite = nullptr;
    }
    CWnd::OnDestroy();
}

void CControlBar::PostNcDestroy()
{
    if (m_bAutoDelete)
        delete this;
}

LRESULT CControlBar::WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    switch (nMsg)
    {
    case WM_NOTIFY:
    case WM_COMMAND:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_DELETEITEM:
    case WM_COMPAREITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    {
        // What the bar's children tell it goes on to its owner when the bar has no use for it.
        LRESULT lResult = 0;
        if (OnWndMsg(nMsg, wParam, lParam, &lResult))
            return lResult;
        const HWND hWndOwner = AfxGetSafeHwnd(GetOwner());
        if (hWndOwner != nullptr && hWndOwner != m_hWnd)
            return ::SendMessage(hWndOwner, nMsg, wParam, lParam);
        return DefWindowProc(nMsg, wParam, lParam);
    }
    default:
        break;
    }
    return CWnd::WindowProc(nMsg, wParam, lParam);
}

BOOL CControlBar::PreTranslateMessage(MSG* pMsg)
{
    // Fly-by: the prompt of the item under the mouse shows in the frame's status bar.
    if ((m_dwStyle & CBRS_FLYBY) && pMsg->message == WM_MOUSEMOVE &&
        (pMsg->hwnd == m_hWnd || ::IsChild(m_hWnd, pMsg->hwnd)))
    {
        CPoint point(pMsg->pt);
        ScreenToClient(&point);
        CRect rectClient;
        GetClientRect(&rectClient);
        const INT_PTR nHit = rectClient.PtInRect(point) ? OnToolHitTest(point, nullptr) : -1;
        if (nHit != m_nHitLast)
        {
            const HWND hWndOwner = AfxGetSafeHwnd(GetOwner());
            if (nHit > 0)
            {
                ::SendMessage(hWndOwner, WM_SETMESSAGESTRING, static_cast<WPARAM>(nHit), 0);
                m_nStateFlags |= statusSet;
            }
            else if (m_nStateFlags & statusSet)
            {
                ::SendMessage(hWndOwner, WM_POPMESSAGESTRING, AFX_IDS_IDLEMESSAGE, 0);
                m_nStateFlags &= ~statusSet;
            }
            m_nHitLast = nHit;
        }
    }
    return CWnd::PreTranslateMessage(pMsg);
}

void CControlBar::GetBarInfo(CControlBarInfo* pInfo)
{
    pInfo->m_nBarID = static_cast<UINT>(::GetDlgCtrlID(m_hWnd));
    pInfo->m_pBar = this;
    pInfo->m_bVisible = IsVisible();
    pInfo->m_nMRUWidth = m_nMRUWidth;
    if (m_pDockBar != nullptr)
    {
        CRect rect;
        GetWindowRect(&rect);
        m_pDockBar->ScreenToClient(&rect);
        pInfo->m_pointPos = rect.TopLeft();
        pInfo->m_bDocking = TRUE;
        pInfo->m_uMRUDockID = m_uMRUDockID;
        pInfo->m_rectMRUDockPos = m_rectMRUDockPos;
        pInfo->m_dwMRUFloatStyle = m_dwMRUFloatStyle;
        pInfo->m_ptMRUFloatPos = m_ptMRUFloatPos;
    }
}

void CControlBar::SetBarInfo(CControlBarInfo* pInfo, CFrameWnd*)
{
    UINT nFlags = SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | (pInfo->m_bVisible ? SWP_SHOWWINDOW : SWP_HIDEWINDOW);
    if (m_pDockBar == nullptr || pInfo->m_pointPos.x == -1 || pInfo->m_pointPos.y == -1)
        nFlags |= SWP_NOMOVE;
    ::SetWindowPos(m_hWnd, nullptr, pInfo->m_pointPos.x, pInfo->m_pointPos.y, 0, 0, nFlags);
    m_nStateFlags &= ~(delayHide | delayShow);
    m_nMRUWidth = pInfo->m_nMRUWidth;
    if (pInfo->m_bDocking)
    {
        m_uMRUDockID = pInfo->m_uMRUDockID;
        m_rectMRUDockPos = pInfo->m_rectMRUDockPos;
        m_dwMRUFloatStyle = pInfo->m_dwMRUFloatStyle;
        m_ptMRUFloatPos = pInfo->m_ptMRUFloatPos;
    }
}

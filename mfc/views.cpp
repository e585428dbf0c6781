#include "mfc/mfc.h"

#include <algorithm>
#include <climits>

// CScrollView

IMPLEMENT_DYNAMIC(CScrollView, CView)

const SIZE CScrollView::sizeDefault = {0, 0};

BEGIN_MESSAGE_MAP(CScrollView, CView)
    ON_WM_SIZE()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

namespace
{
// A screen information context in nMapMode, to convert between logical and device units.
class CMappingDC : public CWindowDC
{
public:
    explicit CMappingDC(int nMapMode) : CWindowDC(nullptr) { SetMapMode(nMapMode); }
};

CSize AbsSize(CSize size)
{
    return CSize(size.cx < 0 ? -size.cx : size.cx, size.cy < 0 ? -size.cy : size.cy);
}
}

void CScrollView::SetScrollSizes(int nMapMode, SIZE sizeTotal, const SIZE& sizePage, const SIZE& sizeLine)
{
    if (nMapMode <= 0)
        AfxThrowInvalidArgException();
    const int nOldMapMode = m_nMapMode;
    m_nMapMode = nMapMode;
    m_totalLog = sizeTotal;
    {
        CMappingDC dc(m_nMapMode);
        m_totalDev = m_totalLog;
        dc.LPtoDP(&m_totalDev);
        m_pageDev = sizePage;
        dc.LPtoDP(&m_pageDev);
        m_lineDev = sizeLine;
        dc.LPtoDP(&m_lineDev);
    }
    // The modes whose y axis points up give negative device heights.
    m_totalDev = AbsSize(m_totalDev);
    m_pageDev = AbsSize(m_pageDev);
    m_lineDev = AbsSize(m_lineDev);
    if (m_pageDev.cx == 0)
        m_pageDev.cx = m_totalDev.cx / 10;
    if (m_pageDev.cy == 0)
        m_pageDev.cy = m_totalDev.cy / 10;
    if (m_lineDev.cx == 0)
        m_lineDev.cx = m_pageDev.cx / 10;
    if (m_lineDev.cy == 0)
        m_lineDev.cy = m_pageDev.cy / 10;

    if (m_hWnd != nullptr)
    {
        UpdateBars();
        if (nOldMapMode != m_nMapMode)
            Invalidate(TRUE);
    }
}

void CScrollView::SetScaleToFitSize(SIZE sizeTotal)
{
    m_nMapMode = MM_SCALETOFIT;
    m_totalLog = sizeTotal;
    if (m_hWnd == nullptr)
        return;
    if (GetStyle() & (WS_HSCROLL | WS_VSCROLL))
    {
        SetScrollPos(SB_HORZ, 0);
        SetScrollPos(SB_VERT, 0);
        EnableScrollBarCtrl(SB_BOTH, FALSE);
    }
    CRect rect;
    GetClientRect(&rect);
    m_totalDev = rect.Size();
    m_pageDev = m_lineDev = CSize(0, 0);
    Invalidate(TRUE);
}

CPoint CScrollView::GetDeviceScrollPosition() const
{
    return CPoint(GetScrollPos(SB_HORZ), GetScrollPos(SB_VERT));
}

CPoint CScrollView::GetScrollPosition() const
{
    if (m_nMapMode == MM_SCALETOFIT)
        return CPoint(0, 0);
    CPoint pt = GetDeviceScrollPosition();
    if (m_nMapMode != MM_TEXT && m_nMapMode != MM_NONE)
    {
        CMappingDC dc(m_nMapMode);
        dc.DPtoLP(&pt);
    }
    return pt;
}

void CScrollView::ScrollToPosition(POINT pt)
{
    if (m_nMapMode == MM_SCALETOFIT)
        return;
    if (m_nMapMode != MM_TEXT && m_nMapMode != MM_NONE)
    {
        CMappingDC dc(m_nMapMode);
        dc.LPtoDP(&pt);
    }
    const int xMax = (GetStyle() & WS_HSCROLL) ? GetScrollLimit(SB_HORZ) : 0;
    const int yMax = (GetStyle() & WS_VSCROLL) ? GetScrollLimit(SB_VERT) : 0;
    pt.x = std::clamp(static_cast<int>(pt.x), 0, std::max(xMax, 0));
    pt.y = std::clamp(static_cast<int>(pt.y), 0, std::max(yMax, 0));
    ScrollToDevicePosition(pt);
}

void CScrollView::ScrollToDevicePosition(POINT ptDev)
{
    const int xOrig = GetScrollPos(SB_HORZ);
    SetScrollPos(SB_HORZ, ptDev.x);
    const int yOrig = GetScrollPos(SB_VERT);
    SetScrollPos(SB_VERT, ptDev.y);
    ScrollWindow(xOrig - ptDev.x, yOrig - ptDev.y);
}

void CScrollView::GetDeviceScrollSizes(int& nMapMode, SIZE& sizeTotal, SIZE& sizePage, SIZE& sizeLine) const
{
    nMapMode = m_nMapMode;
    sizeTotal = m_totalDev;
    sizePage = m_pageDev;
    sizeLine = m_lineDev;
}

void CScrollView::GetScrollBarSizes(CSize& sizeSb)
{
    sizeSb = CSize(0, 0);
    const DWORD dwStyle = GetStyle();
    // A bordered window's scroll bar overlaps the border by a pixel.
    if (GetScrollBarCtrl(SB_VERT) == nullptr)
        sizeSb.cx = ::GetSystemMetrics(SM_CXVSCROLL) - ((dwStyle & WS_BORDER) ? 1 : 0);
    if (GetScrollBarCtrl(SB_HORZ) == nullptr)
        sizeSb.cy = ::GetSystemMetrics(SM_CYHSCROLL) - ((dwStyle & WS_BORDER) ? 1 : 0);
}

BOOL CScrollView::GetTrueClientSize(CSize& size, CSize& sizeSb)
{
    CRect rect;
    GetClientRect(&rect);
    size = rect.Size();
    const DWORD dwStyle = GetStyle();
    GetScrollBarSizes(sizeSb);
    if (sizeSb.cx != 0 && (dwStyle & WS_VSCROLL))
        size.cx += sizeSb.cx;
    if (sizeSb.cy != 0 && (dwStyle & WS_HSCROLL))
        size.cy += sizeSb.cy;
    return size.cx > sizeSb.cx && size.cy > sizeSb.cy;
}

void CScrollView::GetScrollBarState(CSize sizeClient, CSize& needSb, CSize& sizeRange, CPoint& ptMove,
    BOOL bInsideClient)
{
    CSize sizeSb;
    GetScrollBarSizes(sizeSb);
    // Positive where the document is larger than the client.
    sizeRange = m_totalDev - sizeClient;
    ptMove = GetDeviceScrollPosition();

    // Each bar takes room from the other direction, which may then need a bar too.
    BOOL bNeedH = sizeRange.cx > 0;
    if (!bNeedH)
        ptMove.x = 0;
    else if (bInsideClient)
        sizeRange.cy += sizeSb.cy;
    BOOL bNeedV = sizeRange.cy > 0;
    if (!bNeedV)
        ptMove.y = 0;
    else if (bInsideClient)
        sizeRange.cx += sizeSb.cx;
    if (bNeedV && !bNeedH && sizeRange.cx > 0)
    {
        bNeedH = TRUE;
        sizeRange.cy += sizeSb.cy;
    }
    if (sizeRange.cx > 0 && ptMove.x >= sizeRange.cx)
        ptMove.x = sizeRange.cx;
    if (sizeRange.cy > 0 && ptMove.y >= sizeRange.cy)
        ptMove.y = sizeRange.cy;
    needSb.cx = bNeedH;
    needSb.cy = bNeedV;
}

void CScrollView::UpdateBars()
{
    // Showing or hiding a bar resizes the client, which comes back here through OnSize.
    if (m_bInsideUpdate || m_nMapMode == MM_NONE || m_nMapMode == MM_SCALETOFIT)
        return;
    m_bInsideUpdate = TRUE;

    CSize sizeClient;
    CSize sizeSb;
    if (!GetTrueClientSize(sizeClient, sizeSb))
    {
        // Too small for scroll bars: none at all.
        CRect rect;
        GetClientRect(&rect);
        if (rect.right > 0 && rect.bottom > 0)
            EnableScrollBarCtrl(SB_BOTH, FALSE);
        m_bInsideUpdate = FALSE;
        return;
    }

    CSize needSb;
    CSize sizeRange;
    CPoint ptMove;
    GetScrollBarState(sizeClient, needSb, sizeRange, ptMove, TRUE);
    if (ptMove != GetDeviceScrollPosition())
        ScrollToDevicePosition(ptMove);

    SCROLLINFO info = {};
    info.cbSize = sizeof(info);
    info.fMask = SIF_PAGE | SIF_RANGE;
    info.nMin = 0;

    EnableScrollBarCtrl(SB_HORZ, needSb.cx);
    if (needSb.cx)
    {
        info.nPage = static_cast<UINT>(sizeClient.cx - (needSb.cy ? sizeSb.cx : 0));
        info.nMax = m_totalDev.cx - 1;
        if (!SetScrollInfo(SB_HORZ, &info, TRUE))
            SetScrollRange(SB_HORZ, 0, sizeRange.cx, TRUE);
    }
    EnableScrollBarCtrl(SB_VERT, needSb.cy);
    if (needSb.cy)
    {
        info.nPage = static_cast<UINT>(sizeClient.cy - (needSb.cx ? sizeSb.cy : 0));
        info.nMax = m_totalDev.cy - 1;
        if (!SetScrollInfo(SB_VERT, &info, TRUE))
            SetScrollRange(SB_VERT, 0, sizeRange.cy, TRUE);
    }
    m_bInsideUpdate = FALSE;
}

void CScrollView::CheckScrollBars(BOOL& bHasHorzBar, BOOL& bHasVertBar) const
{
    const DWORD dwStyle = GetStyle();
    CScrollBar* pBar = GetScrollBarCtrl(SB_VERT);
    bHasVertBar = (pBar != nullptr && ::IsWindowEnabled(pBar->m_hWnd)) || (dwStyle & WS_VSCROLL) != 0;
    pBar = GetScrollBarCtrl(SB_HORZ);
    bHasHorzBar = (pBar != nullptr && ::IsWindowEnabled(pBar->m_hWnd)) || (dwStyle & WS_HSCROLL) != 0;
}

void CScrollView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo)
{
    if (m_nMapMode == MM_SCALETOFIT)
    {
        pDC->SetMapMode(MM_ANISOTROPIC);
        pDC->SetWindowExt(m_totalLog);
        pDC->SetViewportExt(m_totalDev);
    }
    else if (m_nMapMode != MM_NONE)
    {
        pDC->SetMapMode(m_nMapMode);
    }

    // Printing lays out pages itself; on the screen the document moves by the scroll position.
    CPoint ptVpOrg(0, 0);
    if (!pDC->IsPrinting())
    {
        ptVpOrg = -GetDeviceScrollPosition();
        if (m_bCenter)
        {
            CRect rect;
            GetClientRect(&rect);
            if (m_totalDev.cx < rect.Width())
                ptVpOrg.x = (rect.Width() - m_totalDev.cx) / 2;
            if (m_totalDev.cy < rect.Height())
                ptVpOrg.y = (rect.Height() - m_totalDev.cy) / 2;
        }
    }
    pDC->SetViewportOrg(ptVpOrg);
    CView::OnPrepareDC(pDC, pInfo);
}

BOOL CScrollView::OnScroll(UINT nScrollCode, UINT nPos, BOOL bDoScroll)
{
    auto step = [](UINT nCode, int nCur, int nLine, int nPage, UINT nThumb) {
        switch (nCode)
        {
        case SB_TOP:
            return 0;
        case SB_BOTTOM:
            return INT_MAX;
        case SB_LINEUP:
            return nCur - nLine;
        case SB_LINEDOWN:
            return nCur + nLine;
        case SB_PAGEUP:
            return nCur - nPage;
        case SB_PAGEDOWN:
            return nCur + nPage;
        case SB_THUMBTRACK:
            return static_cast<int>(nThumb);
        default:
            return nCur;
        }
    };
    const int xOrig = GetScrollPos(SB_HORZ);
    const int yOrig = GetScrollPos(SB_VERT);
    const int x = step(LOBYTE(nScrollCode), xOrig, m_lineDev.cx, m_pageDev.cx, nPos);
    const int y = step(HIBYTE(nScrollCode), yOrig, m_lineDev.cy, m_pageDev.cy, nPos);
    // INT_MAX - xOrig cannot overflow; OnScrollBy clamps to the range.
    const BOOL bResult = OnScrollBy(CSize(x == INT_MAX ? INT_MAX - std::max(xOrig, 0) : x - xOrig,
                                        y == INT_MAX ? INT_MAX - std::max(yOrig, 0) : y - yOrig),
        bDoScroll);
    if (bResult && bDoScroll)
        UpdateWindow();
    return bResult;
}

BOOL CScrollView::OnScrollBy(CSize sizeScroll, BOOL bDoScroll)
{
    // No range without the bar: nothing scrolls that way.
    const DWORD dwStyle = GetStyle();
    CScrollBar* pBar = GetScrollBarCtrl(SB_VERT);
    if ((pBar != nullptr && !::IsWindowEnabled(pBar->m_hWnd)) || (pBar == nullptr && !(dwStyle & WS_VSCROLL)))
        sizeScroll.cy = 0;
    pBar = GetScrollBarCtrl(SB_HORZ);
    if ((pBar != nullptr && !::IsWindowEnabled(pBar->m_hWnd)) || (pBar == nullptr && !(dwStyle & WS_HSCROLL)))
        sizeScroll.cx = 0;

    const int xOrig = GetScrollPos(SB_HORZ);
    const int yOrig = GetScrollPos(SB_VERT);
    const int xMax = sizeScroll.cx != 0 ? std::max(GetScrollLimit(SB_HORZ), 0) : 0;
    const int yMax = sizeScroll.cy != 0 ? std::max(GetScrollLimit(SB_VERT), 0) : 0;
    const auto clampAdd = [](int nOrig, LONG nDelta, int nMax) {
        const long long n = static_cast<long long>(nOrig) + nDelta;
        return static_cast<int>(std::clamp<long long>(n, 0, nMax));
    };
    const int x = sizeScroll.cx != 0 ? clampAdd(xOrig, sizeScroll.cx, xMax) : xOrig;
    const int y = sizeScroll.cy != 0 ? clampAdd(yOrig, sizeScroll.cy, yMax) : yOrig;
    if (x == xOrig && y == yOrig)
        return FALSE;
    if (bDoScroll)
    {
        ScrollWindow(-(x - xOrig), -(y - yOrig));
        if (x != xOrig)
            SetScrollPos(SB_HORZ, x);
        if (y != yOrig)
            SetScrollPos(SB_VERT, y);
    }
    return TRUE;
}

void CScrollView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    if (m_nMapMode == MM_SCALETOFIT)
        SetScaleToFitSize(m_totalLog);
    else
        UpdateBars();
}

void CScrollView::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    // A scroll-bar control of the view's own handles its messages; other controls' are not ours.
    if (pScrollBar != nullptr && pScrollBar->SendChildNotifyLastMsg())
        return;
    if (pScrollBar != GetScrollBarCtrl(SB_HORZ))
        return;
    OnScroll(MAKEWORD(nSBCode, 0xFF), nPos);
}

void CScrollView::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    if (pScrollBar != nullptr && pScrollBar->SendChildNotifyLastMsg())
        return;
    if (pScrollBar != GetScrollBarCtrl(SB_VERT))
        return;
    OnScroll(MAKEWORD(0xFF, nSBCode), nPos);
}

BOOL CScrollView::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
{
    if (m_nMapMode == MM_SCALETOFIT || m_nMapMode == MM_NONE)
        return CView::OnMouseWheel(nFlags, zDelta, pt);
    return DoMouseWheel(nFlags, zDelta, pt);
}

BOOL CScrollView::DoMouseWheel(UINT fFlags, short zDelta, CPoint)
{
    // Shift and Control with the wheel mean zooming, which is not scrolling.
    if (fFlags & (MK_SHIFT | MK_CONTROL))
        return FALSE;
    BOOL bHasHorzBar = FALSE;
    BOOL bHasVertBar = FALSE;
    CheckScrollBars(bHasHorzBar, bHasVertBar);
    if (!bHasVertBar && !bHasHorzBar)
        return FALSE;

    UINT uWheelScrollLines = 3;
    ::SystemParametersInfo(SPI_GETWHEELSCROLLLINES, 0, &uWheelScrollLines, 0);
    const int nPage = bHasVertBar ? m_pageDev.cy : m_pageDev.cx;
    const int nLine = bHasVertBar ? m_lineDev.cy : m_lineDev.cx;
    int nDisplacement = 0;
    if (uWheelScrollLines == WHEEL_PAGESCROLL)
        nDisplacement = zDelta > 0 ? -nPage : nPage;
    else
        nDisplacement = std::clamp(::MulDiv(-zDelta, static_cast<int>(uWheelScrollLines), WHEEL_DELTA) * nLine, -nPage, nPage);

    const BOOL bResult = OnScrollBy(bHasVertBar ? CSize(0, nDisplacement) : CSize(nDisplacement, 0), TRUE);
    if (bResult)
        UpdateWindow();
    return bResult;
}

void CScrollView::FillOutsideRect(CDC* pDC, CBrush* pBrush)
{
    CRect rectClient;
    GetClientRect(&rectClient);
    const CPoint ptPos = GetDeviceScrollPosition();
    const int xRight = m_totalDev.cx - ptPos.x;
    const int yBottom = m_totalDev.cy - ptPos.y;
    // The strip right of the document, full height, then the one below it.
    CRect rect = rectClient;
    rect.left = std::max(xRight, 0);
    if (!rect.IsRectEmpty())
        pDC->FillRect(&rect, pBrush);
    rect = rectClient;
    rect.right = std::min(xRight, static_cast<int>(rectClient.right));
    rect.top = std::max(yBottom, 0);
    if (!rect.IsRectEmpty())
        pDC->FillRect(&rect, pBrush);
}

void CScrollView::ResizeParentToFit(BOOL bShrinkOnly)
{
    CFrameWnd* pFrame = GetParentFrame();
    if (pFrame == nullptr || m_nMapMode == MM_NONE)
        return;
    CSize sizeClient;
    CSize sizeSb;
    GetTrueClientSize(sizeClient, sizeSb);
    CSize sizeView = m_totalDev;
    if (bShrinkOnly)
    {
        sizeView.cx = std::min(sizeView.cx, sizeClient.cx);
        sizeView.cy = std::min(sizeView.cy, sizeClient.cy);
    }
    CRect rectFrame;
    pFrame->GetWindowRect(&rectFrame);
    const CSize size(rectFrame.Width() + sizeView.cx - sizeClient.cx, rectFrame.Height() + sizeView.cy - sizeClient.cy);
    pFrame->SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// CFormView

IMPLEMENT_DYNAMIC(CFormView, CScrollView)

BEGIN_MESSAGE_MAP(CFormView, CScrollView)
    ON_WM_CREATE()
    ON_WM_SETFOCUS()
END_MESSAGE_MAP()

BOOL CFormView::Create(LPCTSTR, LPCTSTR, DWORD dwRequestedStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
    CCreateContext* pContext)
{
    if (dwRequestedStyle == 0)
        dwRequestedStyle = AFX_WS_DEFAULT_VIEW;
    // PreCreateWindow says only which border the view wants; the window itself is the template's.
    CREATESTRUCT cs = {};
    cs.style = dwRequestedStyle;
    if (!PreCreateWindow(cs))
    {
        PostNcDestroy();
        return FALSE;
    }

    HINSTANCE hInst = AfxFindResourceHandle(m_lpszTemplateName, RT_DIALOG);
    HRSRC hResource = ::FindResource(hInst, m_lpszTemplateName, RT_DIALOG);
    auto lpTemplate = hResource != nullptr ? static_cast<LPCDLGTEMPLATE>(::LockResource(::LoadResource(hInst, hResource)))
                                           : nullptr;
    if (lpTemplate == nullptr)
    {
        PostNcDestroy();
        return FALSE;
    }

    // The dialog manager passes no creation parameter of ours; OnCreate takes the context from here.
    m_pCreateContext = pContext;
    if (!CreateDlgIndirect(lpTemplate, pParentWnd, hInst))
        return FALSE;  // a window that failed was destroyed, and the view with it
    m_pCreateContext = nullptr;

    // The template's style, with the border the caller asked for.
    ModifyStyle(WS_BORDER | WS_CAPTION, cs.style & (WS_BORDER | WS_CAPTION), SWP_FRAMECHANGED);
    ModifyStyleEx(WS_EX_CLIENTEDGE, cs.dwExStyle & WS_EX_CLIENTEDGE, SWP_FRAMECHANGED);
    SetDlgCtrlID(static_cast<int>(nID));

    CRect rectTemplate;
    GetWindowRect(&rectTemplate);
    SetScrollSizes(MM_TEXT, rectTemplate.Size());

    if (!ExecuteDlgInit(m_lpszTemplateName))
    {
        DestroyWindow();
        return FALSE;
    }
    SetWindowPos(nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
        SWP_NOZORDER | SWP_NOACTIVATE);
    if (dwRequestedStyle & WS_VISIBLE)
        ShowWindow(SW_SHOWNORMAL);
    return TRUE;
}

int CFormView::OnCreate(LPCREATESTRUCT lpcs)
{
    // A copy: the dialog manager's own creation parameter stays as it was for the default processing.
    CREATESTRUCT cs = *lpcs;
    cs.lpCreateParams = m_pCreateContext;
    return CScrollView::OnCreate(&cs);
}

void CFormView::OnDraw(CDC*)
{
}

void CFormView::OnInitialUpdate()
{
    UpdateData(FALSE);
    CScrollView::OnInitialUpdate();
}

BOOL CFormView::SaveFocusControl()
{
    HWND hWndFocus = ::GetFocus();
    if (hWndFocus != nullptr && ::IsChild(m_hWnd, hWndFocus))
    {
        m_hWndFocus = hWndFocus;
        return TRUE;
    }
    return FALSE;
}

void CFormView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView)
{
    // A control of the form already has the focus: leave it there.
    if (SaveFocusControl())
        return;
    CScrollView::OnActivateView(bActivate, pActivateView, pDeactiveView);
}

void CFormView::OnActivateFrame(UINT nState, CFrameWnd*)
{
    if (nState == WA_INACTIVE)
        SaveFocusControl();
}

void CFormView::OnSetFocus(CWnd*)
{
    if (!::IsWindow(m_hWndFocus) || !::IsChild(m_hWnd, m_hWndFocus))
    {
        // No control to go back to: the dialog manager picks the first one.
        m_hWndFocus = nullptr;
        Default();
        return;
    }
    ::SetFocus(m_hWndFocus);
}

BOOL CFormView::PreTranslateMessage(MSG* pMsg)
{
    if (CScrollView::PreTranslateMessage(pMsg))
        return TRUE;
    // In help mode the click is the frame's.
    if (CFrameWnd* pTopFrame = GetTopLevelFrame(); pTopFrame != nullptr && pTopFrame->m_bHelpMode)
        return FALSE;
    // The dialog manager would eat the frames' accelerators: they go first.
    for (CFrameWnd* pFrame = GetParentFrame(); pFrame != nullptr; pFrame = pFrame->GetParentFrame())
    {
        if (pFrame->PreTranslateMessage(pMsg))
            return TRUE;
    }
    if (::GetWindow(m_hWnd, GW_CHILD) == nullptr)
        return FALSE;
    const BOOL bInput = (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST) ||
        (pMsg->message >= WM_MOUSEFIRST && pMsg->message <= WM_MOUSELAST);
    if (!bInput || (pMsg->hwnd != m_hWnd && !::IsChild(m_hWnd, pMsg->hwnd)))
        return FALSE;
    return ::IsDialogMessage(m_hWnd, pMsg);
}

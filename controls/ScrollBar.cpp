#include "mfc/mfc.h"

#include "controls/ScrollBar.h"

#include "controls/StdImages.h"
#include "core/ColorValues.h"
#include "core/PaintDC.h"
#include "core/Wnd.h"
#include "themes/DrawHelper.h"
#include "themes/VisualManager.h"

namespace
{
COLORREF Either(COLORREF clr, COLORREF clrFallback)
{
    return clr != kNoColor ? clr : clrFallback;
}
} // namespace

IMPLEMENT_DYNAMIC(CKVXPScrollBar, CScrollBar)

BEGIN_MESSAGE_MAP(CKVXPScrollBar, CScrollBar)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
    ON_WM_RBUTTONUP()
    ON_WM_TIMER()
    ON_WM_CANCELMODE()
    ON_WM_NCDESTROY()
    ON_REGISTERED_MESSAGE(KVXM_ONSETCONTROLAERO, OnSetControlAero)
END_MESSAGE_MAP()

CKVXPScrollBar::CKVXPScrollBar()
    : CKVXPScrollBarImpl(FALSE), m_bAutoDelete(FALSE), m_bOnGlass(FALSE), m_nVisualStyle(styleVisualManager),
      m_bRightToLeft(FALSE)
{
    m_bWindowBar = FALSE;
}

BOOL CKVXPScrollBar::UsesSystemDrawing() const
{
    const BOOL bLibraryDrawing =
        CKVXPVisualManager::GetCurrent()->IsOwnerDrawScrollBar() || m_nVisualStyle == styleCustomColors;
    return !(bLibraryDrawing && m_nVisualStyle != styleSystem);
}

BOOL CKVXPScrollBar::IsRightToLeft() const
{
    if (m_hWnd == nullptr)
        return m_bRightToLeft;
    return (GetExStyle() & WS_EX_LAYOUTRTL) != 0;
}

BOOL CKVXPScrollBar::IsLayoutRTL() const
{
    return m_hWnd != nullptr && (GetExStyle() & WS_EX_LAYOUTRTL) != 0;
}

int CKVXPScrollBar::HitTest(CPoint ptScreen)
{
    return CKVXPScrollBarImpl::HitTest(this, ptScreen);
}

void CKVXPScrollBar::UpdateCustomColors()
{
    CKVXPScrollBarColors& c = m_colors;
    c.m_clrThumbHot = kNoColor;
    c.m_clrGradientEnd = kNoColor;
    c.m_clrGradientEndHot = kNoColor;
    c.m_clrGradientEndPressed = kNoColor;

    if (c.m_clrThumb == kNoColor && c.m_clrTrack != kNoColor)
    {
        c.m_clrThumb = CKVXPDrawHelper::IsDarkColor(c.m_clrTrack)
                           ? CKVXPDrawHelper::LightenColor(c.m_clrTrack, 0.3, FALSE)
                           : CKVXPDrawHelper::DarkenColor(c.m_clrTrack, 0.2, FALSE);
    }
    // Without any thumb colour there is nothing to derive from.
    if (c.m_clrThumb == kNoColor)
        return;

    if (c.m_bHotThumb)
    {
        c.m_clrThumbHot = CKVXPDrawHelper::IsDarkColor(c.m_clrThumb)
                              ? CKVXPDrawHelper::LightenColor(c.m_clrThumb, 0.1, FALSE)
                              : CKVXPDrawHelper::DarkenColor(c.m_clrThumb, 0.1, FALSE);
        if (c.m_bGradientThumb)
            c.m_clrGradientEndHot = CKVXPDrawHelper::LightenColor(c.m_clrThumbHot, 0.5, FALSE);
    }
    if (c.m_bGradientThumb)
    {
        c.m_clrGradientEnd = CKVXPDrawHelper::LightenColor(c.m_clrThumb, 0.5, FALSE);
        c.m_clrGradientEndPressed =
            CKVXPDrawHelper::LightenColor(Either(c.m_clrThumbPressed, c.m_clrThumb), 0.5, FALSE);
    }
}

HWND CKVXPScrollBar::GetNotifyWnd() const
{
    if (m_hWnd == nullptr)
        return nullptr;
    const HWND hWndOwner = ::GetWindow(m_hWnd, GW_OWNER);
    return hWndOwner != nullptr ? hWndOwner : ::GetParent(m_hWnd);
}

CKVXPScrollBarDrawInfo CKVXPScrollBar::MakeDrawInfo(CDC* pDC, int nPart, const CRect& rect, BOOL bFirst, BOOL bHorz,
                                                    BOOL bHighlighted, BOOL bPressed, BOOL bDisabled, BOOL bCompact)
{
    CKVXPScrollBarDrawInfo info = {};
    info.pDC = pDC;
    info.pScrollBar = this;
    info.nPart = nPart;
    info.rect = rect;
    info.bFirst = bFirst;
    info.bHorz = bHorz;
    info.bHighlighted = bHighlighted;
    info.bPressed = bPressed;
    info.bDisabled = bDisabled;
    info.bCompact = bCompact;
    info.clrCompactThumb = kNoColor;
    return info;
}

LRESULT CKVXPScrollBar::SendDrawInfo(UINT nMessage, CKVXPScrollBarDrawInfo& info)
{
    const HWND hWndTarget = GetNotifyWnd();
    if (hWndTarget == nullptr)
        return 0;
    return ::SendMessageW(hWndTarget, nMessage, static_cast<WPARAM>(GetDlgCtrlID()),
                          reinterpret_cast<LPARAM>(&info));
}

COLORREF CKVXPScrollBar::DrawCustomPart(CDC* pDC, CRect rect, BOOL bHorz, BOOL bHighlighted, BOOL bPressed,
                                        BOOL bDisabled)
{
    const CKVXPScrollBarColors& c = m_colors;
    COLORREF clrFill = kNoColor;
    COLORREF clrGradientEnd = kNoColor;
    COLORREF clrBorder = kNoColor;

    if (m_bCompactNow)
    {
        clrFill = c.m_clrThumbCollapsed;
        if (clrFill == kNoColor)
        {
            const COLORREF clrBack = Either(c.m_clrTrackCollapsed, c.m_clrTrack);
            clrFill = CKVXPDrawHelper::GrayForBackground(clrBack, clrBack, 0.4);
        }
    }
    else if (bDisabled)
    {
        clrFill = c.m_clrTrack;
    }
    else if (bPressed)
    {
        clrFill = Either(c.m_clrThumbPressed, c.m_clrThumb);
        clrGradientEnd = c.m_clrGradientEndPressed;
        clrBorder = Either(c.m_clrThumbBorderPressed, c.m_clrThumbBorder);
    }
    else
    {
        clrFill = bHighlighted && c.m_clrThumbHot != kNoColor ? c.m_clrThumbHot : c.m_clrThumb;
        clrGradientEnd =
            bHighlighted && c.m_clrGradientEndHot != kNoColor ? c.m_clrGradientEndHot : c.m_clrGradientEnd;
        clrBorder = c.m_clrThumbBorder;
    }

    CKVXPDrawHelper dh(*pDC);
    if (clrGradientEnd != kNoColor && clrFill != kNoColor)
    {
        if (bHorz)
            dh.FillGradientRect(rect, clrFill, clrGradientEnd, FALSE);
        else
            dh.FillGradientRect(rect, clrGradientEnd, clrFill, TRUE);
        dh.DrawRect(rect, kNoColor, clrBorder);
    }
    else
    {
        dh.DrawRect(rect, clrFill, clrBorder);
    }
    return clrFill;
}

void CKVXPScrollBar::DrawThumb(CDC* pDC, CRect rect, BOOL bHorz, BOOL bHighlighted, BOOL bPressed, BOOL bDisabled)
{
    if (m_nVisualStyle == styleOwnerDraw)
    {
        CKVXPScrollBarDrawInfo info =
            MakeDrawInfo(pDC, 2, rect, FALSE, bHorz, bHighlighted, bPressed, bDisabled, FALSE);
        SendDrawInfo(KVXM_ON_DRAW_SCROLLBAR, info);
        return;
    }
    if (m_nVisualStyle == styleCustomColors)
    {
        DrawCustomPart(pDC, rect, bHorz, bHighlighted, bPressed, bDisabled);
        return;
    }
    CKVXPScrollBarImpl::DrawThumb(pDC, rect, bHorz, bHighlighted, bPressed, bDisabled);
}

void CKVXPScrollBar::FillArea(CDC* pDC, CRect rect, BOOL bHorz)
{
    if (m_nVisualStyle == styleOwnerDraw)
    {
        CKVXPScrollBarDrawInfo info = MakeDrawInfo(pDC, 2, rect, FALSE, bHorz, FALSE, FALSE, FALSE, TRUE);
        SendDrawInfo(KVXM_ON_DRAW_SCROLLBAR, info);
        return;
    }
    if (m_nVisualStyle == styleCustomColors)
    {
        DrawCustomPart(pDC, rect, bHorz, FALSE, FALSE, FALSE);
        return;
    }
    CKVXPScrollBarImpl::FillArea(pDC, rect, bHorz);
}

void CKVXPScrollBar::DrawArrowButton(CDC* pDC, CRect rect, BOOL bHorz, BOOL bHighlighted, BOOL bPressed,
                                     BOOL bFirst, BOOL bDisabled)
{
    if (m_nVisualStyle == styleOwnerDraw)
    {
        CKVXPScrollBarDrawInfo info =
            MakeDrawInfo(pDC, 1, rect, bFirst, bHorz, bHighlighted, bPressed, bDisabled, FALSE);
        SendDrawInfo(KVXM_ON_DRAW_SCROLLBAR, info);
        return;
    }

    // A mirrored window shows its first horizontal arrow on the right.
    const BOOL bFirstShown = bHorz && IsLayoutRTL() ? !bFirst : bFirst;
    if (m_nVisualStyle == styleCustomColors)
    {
        const COLORREF clrFace = DrawCustomPart(pDC, rect, bHorz, bHighlighted, bPressed, bDisabled);
        const int nImage = bHorz ? (bFirstShown ? 21 : 20) : (bFirstShown ? 24 : 13);
        int nScheme = 0;
        if (bDisabled)
            nScheme = clrFace != kNoColor && CKVXPDrawHelper::IsDarkColor(clrFace) ? 4 : 2;
        else
            nScheme = CKVXPStdImages::GetSchemeForBackground(clrFace, TRUE);
        CKVXPStdImages::DrawCentered(pDC, nImage, rect, nScheme);
        return;
    }
    CKVXPScrollBarImpl::DrawArrowButton(pDC, rect, bHorz, bHighlighted, bPressed, bFirstShown, bDisabled);
}

void CKVXPScrollBar::DrawTrack(CDC* pDC, CRect rect, BOOL bHorz, BOOL bHighlighted, BOOL bPressed, BOOL bFirst,
                               BOOL bDisabled)
{
    if (m_nVisualStyle == styleOwnerDraw)
    {
        CKVXPScrollBarDrawInfo info =
            MakeDrawInfo(pDC, 0, rect, bFirst, bHorz, bHighlighted, bPressed, bDisabled, m_bCompactNow);
        SendDrawInfo(KVXM_ON_DRAW_SCROLLBAR, info);
        return;
    }

    if (m_nVisualStyle == styleCustomColors)
    {
        const CKVXPScrollBarColors& c = m_colors;
        COLORREF clr = bPressed && c.m_clrTrackPressed != kNoColor ? c.m_clrTrackPressed : c.m_clrTrack;
        if (m_bCompactNow)
            clr = c.m_clrTrackCollapsed;
        if (clr != kNoColor)
        {
            CKVXPDrawHelper dh(*pDC);
            dh.DrawRect(rect, clr, bDisabled ? kNoColor : c.m_clrTrackBorder);
            return;
        }
    }

    if (m_bCompactNow)
    {
        CKVXPScrollBarDrawInfo info = MakeDrawInfo(pDC, 0, rect, FALSE, bHorz, FALSE, FALSE, bDisabled, TRUE);
        if (SendDrawInfo(KVXM_ON_ERASE_COMPACT_SCROLLBAR, info) != 0)
        {
            m_clrCompactFill = info.clrCompactThumb;
            return;
        }
        // An owner that cannot erase behind a collapsed bar gets the full bar from now on.
        m_bCompactWanted = FALSE;
        m_bCompactNow = FALSE;
        m_bFollowGlobalDefault = FALSE;
    }
    CKVXPScrollBarImpl::DrawTrack(pDC, rect, bHorz, bHighlighted, bPressed, bFirst, bDisabled);
}

void CKVXPScrollBar::OnDraw(CDC* pDC)
{
    m_hWndHost = m_hWnd;
    GetClientRect(m_rectBar);

    if ((GetStyle() & SBS_SIZEBOX) != 0)
    {
        CKVXPVisualManager::GetCurrent()->DrawScrollBarSizeBox(pDC, m_rectBar, TRUE);
        return;
    }

    m_bHorz = (GetStyle() & SBS_VERT) == 0;
    SCROLLINFO si = {};
    si.cbSize = sizeof(si);
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    CScrollBar::WindowProc(SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(&si));
    DrawBar(pDC, IsWindowEnabled(), si, CPoint(0, 0), TRUE);
}

BOOL CKVXPScrollBar::SimulateDrag(CPoint ptFrom, CPoint ptTo)
{
    ScreenToClient(&ptFrom);
    ScreenToClient(&ptTo);
    CRect rectClient;
    GetClientRect(rectClient);
    if (!rectClient.PtInRect(ptFrom))
        return FALSE;

    const BOOL bSavedHorz = m_bHorz;
    m_bHorz = (GetStyle() & SBS_VERT) == 0;
    if ((m_bHorz && ptFrom.x == ptTo.x) || (!m_bHorz && ptFrom.y == ptTo.y))
    {
        m_bHorz = bSavedHorz;
        return TRUE;
    }

    const CRect rectSavedBar = m_rectBar;
    if (m_rectBar.IsRectEmpty())
        m_rectBar = rectClient;

    CKVXPScrollBarImpl::OnMouseMove(this, FALSE, ptFrom.x, ptFrom.y);
    CKVXPScrollBarImpl::OnLButtonDown(this, ptFrom.x, ptFrom.y);
    CKVXPScrollBarImpl::OnMouseMove(this, TRUE, ptTo.x, ptTo.y);
    CKVXPScrollBarImpl::OnLButtonUp(this, ptTo.x, ptTo.y);

    m_rectBar = rectSavedBar;
    m_bHorz = bSavedHorz;
    return TRUE;
}

BOOL CKVXPScrollBar::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_MOUSEMOVE && pMsg->hwnd == m_hWnd && !UsesSystemDrawing() &&
        m_nPressedPart != partNone)
    {
        OnMouseMove(static_cast<UINT>(pMsg->wParam), CPoint(pMsg->lParam));
        return TRUE;
    }
    return CScrollBar::PreTranslateMessage(pMsg);
}

LRESULT CKVXPScrollBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_hWnd == nullptr)
        return 0;
    if (UsesSystemDrawing())
        return CScrollBar::WindowProc(message, wParam, lParam);

    // The system control keeps the state but never paints: redraw requests are taken off and the control
    // repaints itself only when something visible changed.
    switch (message)
    {
    case SBM_SETPOS:
    {
        const LRESULT nOldPos = CScrollBar::WindowProc(SBM_GETPOS, 0, 0);
        const LRESULT lResult = CScrollBar::WindowProc(SBM_SETPOS, wParam, 0);
        if (lParam == 1 && !IsThumbDragged() && CScrollBar::WindowProc(SBM_GETPOS, 0, 0) != nOldPos)
            RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        return lResult;
    }
    case SBM_SETRANGE:
        return CScrollBar::WindowProc(SBM_SETRANGE, wParam, lParam);
    case SBM_SETRANGEREDRAW:
    {
        int nOldMin = 0;
        int nOldMax = 0;
        CScrollBar::WindowProc(SBM_GETRANGE, reinterpret_cast<WPARAM>(&nOldMin), reinterpret_cast<LPARAM>(&nOldMax));
        const LRESULT lResult = CScrollBar::WindowProc(SBM_SETRANGE, wParam, lParam);
        if (!IsThumbDragged() && (static_cast<int>(wParam) != nOldMin || static_cast<int>(lParam) != nOldMax))
            RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        return lResult;
    }
    case SBM_SETSCROLLINFO:
    {
        const SCROLLINFO* pInfo = reinterpret_cast<const SCROLLINFO*>(lParam);
        BOOL bChanged = FALSE;
        if (wParam == 1 && pInfo != nullptr)
        {
            SCROLLINFO si = {};
            si.cbSize = sizeof(si);
            si.fMask = SIF_ALL;
            CScrollBar::WindowProc(SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(&si));
            const UINT nMask = pInfo->fMask;
            bChanged = (nMask & SIF_DISABLENOSCROLL) != 0 || ((nMask & SIF_PAGE) != 0 && pInfo->nPage != si.nPage) ||
                       ((nMask & SIF_POS) != 0 && pInfo->nPos != si.nPos) ||
                       ((nMask & SIF_RANGE) != 0 && (pInfo->nMin != si.nMin || pInfo->nMax != si.nMax)) ||
                       ((nMask & SIF_TRACKPOS) != 0 && pInfo->nTrackPos != si.nTrackPos);
        }
        const LRESULT lResult = CScrollBar::WindowProc(SBM_SETSCROLLINFO, 0, lParam);
        if (bChanged && !IsThumbDragged())
            RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        return lResult;
    }
    case SBM_ENABLE_ARROWS:
    {
        const LRESULT lResult = CScrollBar::WindowProc(message, wParam, lParam);
        if (lResult != 0 && static_cast<UINT>(wParam) != m_nDisabledArrows)
        {
            m_nDisabledArrows = static_cast<UINT>(wParam);
            RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        }
        return lResult;
    }
    case SBM_GETSCROLLINFO:
    {
        const LRESULT lResult = CScrollBar::WindowProc(message, wParam, lParam);
        SCROLLINFO* pInfo = reinterpret_cast<SCROLLINFO*>(lParam);
        if (IsThumbDragged() && lResult != 0 && pInfo != nullptr && (pInfo->fMask & SIF_TRACKPOS) != 0)
            pInfo->nTrackPos = m_nDragPos;
        return lResult;
    }
    default:
        return CScrollBar::WindowProc(message, wParam, lParam);
    }
}

int CKVXPScrollBar::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    return CScrollBar::OnCreate(lpCreateStruct) == -1 ? -1 : 0;
}

void CKVXPScrollBar::OnPaint()
{
    if (UsesSystemDrawing())
    {
        Default();
        return;
    }
    CKVXPPaintDC dcPaint(this);
    CKVXPBufferedDC dcBuffer(dcPaint, this);
    OnDraw(dcBuffer.GetDC());
}

BOOL CKVXPScrollBar::OnEraseBkgnd(CDC* /*pDC*/)
{
    if (UsesSystemDrawing())
        return static_cast<BOOL>(Default());
    return TRUE;
}

LRESULT CKVXPScrollBar::OnPrintClient(WPARAM wParam, LPARAM lParam)
{
    if ((lParam & PRF_CLIENT) == 0)
        return 0;
    if (UsesSystemDrawing())
        return Default();
    CDC* pDC = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
    if (pDC != nullptr)
        OnDraw(pDC);
    return 0;
}

void CKVXPScrollBar::OnLButtonDown(UINT /*nFlags*/, CPoint point)
{
    if (UsesSystemDrawing())
    {
        Default();
        return;
    }
    CKVXPScrollBarImpl::OnLButtonDown(this, point.x, point.y);
}

void CKVXPScrollBar::OnLButtonDblClk(UINT /*nFlags*/, CPoint point)
{
    if (UsesSystemDrawing())
    {
        Default();
        return;
    }
    CKVXPScrollBarImpl::OnLButtonDblClk(this, point.x, point.y);
}

void CKVXPScrollBar::OnLButtonUp(UINT /*nFlags*/, CPoint point)
{
    if (UsesSystemDrawing())
    {
        Default();
        return;
    }
    CKVXPScrollBarImpl::OnLButtonUp(this, point.x, point.y);
}

void CKVXPScrollBar::OnMouseMove(UINT nFlags, CPoint point)
{
    if (UsesSystemDrawing())
    {
        Default();
        return;
    }
    CKVXPScrollBarImpl::OnMouseMove(this, (nFlags & MK_LBUTTON) != 0, point.x, point.y);
}

void CKVXPScrollBar::OnMouseLeave()
{
    if (UsesSystemDrawing())
    {
        Default();
        return;
    }
    CKVXPScrollBarImpl::OnMouseLeave(this);
}

void CKVXPScrollBar::OnRButtonUp(UINT /*nFlags*/, CPoint /*point*/)
{
    // Under the library's drawing the system's scroll context menu would not match the bar.
    if (UsesSystemDrawing())
        Default();
}

void CKVXPScrollBar::OnTimer(UINT_PTR nIDEvent)
{
    if (UsesSystemDrawing() || !CKVXPScrollBarImpl::OnTimer(this, nIDEvent))
        Default();
}

void CKVXPScrollBar::OnCancelMode()
{
    Default();
    CPoint pt;
    ::GetCursorPos(&pt);
    ScreenToClient(&pt);
    EndTracking(this, pt.x, pt.y);
}

void CKVXPScrollBar::OnNcDestroy()
{
    CScrollBar::OnNcDestroy();
    if (m_bAutoDelete)
        delete this;
}

LRESULT CKVXPScrollBar::OnSetControlAero(WPARAM wParam, LPARAM /*lParam*/)
{
    m_bOnGlass = static_cast<BOOL>(wParam);
    return 0;
}

#include "toolbars/PopupMenu.h"

#include "core/GlobalData.h"
#include "core/Utilities.h"
#include "themes/DrawHelper.h"
#include "themes/VisualManager.h"
#include "toolbars/ToolbarMenuButton.h"

#include <algorithm>
#include <cmath>
#include <ctime>

namespace
{
// A top-down 32-bit DIB section; pBits receives its pixels.
HBITMAP CreateDib32(int cx, int cy, COLORREF** ppBits)
{
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = cx;
    bi.bmiHeader.biHeight = -cy;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void* pBits = nullptr;
    HBITMAP hbmp = ::CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &pBits, nullptr, 0);
    *ppBits = static_cast<COLORREF*>(pBits);
    return hbmp;
}
} // namespace

void CKVXPPopupMenu::OnPaint()
{
    CPaintDC dc(this);
    if (m_bAnimationFinished || CKVXPToolBar::IsCustomizeMode())
        DrawMenuWindow(&dc);
    else
        DrawAnimationFrame(&dc);
}

BOOL CKVXPPopupMenu::OnEraseBkgnd(CDC* /*pDC*/)
{
    return TRUE;
}

BOOL CKVXPPopupMenu::DrawSideStrip(CDC* /*pDC*/, const CRect& /*rect*/)
{
    // The library's frames paint no side strip of their own yet: the face colour is used.
    return FALSE;
}

void CKVXPPopupMenu::DrawMenuWindow(CDC* pDC)
{
    CKVXPVisualManager* pManager = CKVXPVisualManager::GetCurrent();
    CKVXPPopupMenuBar* pBar = GetMenuBar();
    const BOOL bRtl = (GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    CRect rect;
    GetClientRect(rect);

    if (m_iShadowSize > 0 && !CKVXPToolBar::IsCustomizeMode())
    {
        rect.right -= m_iShadowSize;
        rect.bottom -= m_iShadowSize;
        CRect rectItem;
        if (m_pParentBtn != nullptr && GetParentPopup() == nullptr && m_pParentBtn->GetParentWnd() != nullptr)
        {
            rectItem = m_pParentBtn->m_rect;
            m_pParentBtn->GetParentWnd()->MapWindowPoints(this, rectItem);
        }
        if (GetGlobalData()->m_bIsVistaOrLater)
            DrawScreenBehind(pDC, bRtl);
        pManager->DrawMenuShadow(pDC, rect, rectItem, m_iShadowSize, 100, 65, &m_bmpShadowBottom,
                                 &m_bmpShadowRight, bRtl);
    }

    pManager->DrawMenuBorder(pDC, this, rect);
    const int nBorder = GetBorderSize();
    rect.DeflateRect(nBorder, nBorder);

    if (m_nSideStripWidth > 0)
    {
        CRect rectStrip = rect;
        const int nStrip = m_nSideStripWidth + nBorder;
        switch (m_nSideStripSide)
        {
        case STRIP_RIGHT:
            rectStrip.left = rectStrip.right - nStrip;
            break;
        case STRIP_TOP:
            rectStrip.bottom = rectStrip.top + nStrip;
            break;
        case STRIP_BOTTOM:
            rectStrip.top = rectStrip.bottom - nStrip;
            break;
        default:
            rectStrip.right = rectStrip.left + nStrip;
            break;
        }
        if (m_bSideStripImageColumn && pBar != nullptr &&
            (m_nSideStripSide == STRIP_TOP || m_nSideStripSide == STRIP_BOTTOM))
        {
            CRect rectColumn = rectStrip;
            rectColumn.right = rectColumn.left + pBar->GetImageColumnWidth();
            rectColumn.InflateRect(0, 1);
            pManager->FillBarBackground(pDC, pBar, rectColumn, rectColumn);
            rectStrip.left = rectColumn.right;
        }
        if (!DrawSideStrip(pDC, rectStrip))
            pDC->FillRect(rectStrip, &GetGlobalData()->m_brBtnFace);
    }

    if (!m_rectTearOffCaption.IsRectEmpty())
        pManager->DrawTearOffCaption(pDC, m_rectTearOffCaption, m_bTearOffTracking || m_bIsTearOffCaptionActive);

    if (!m_bListMode)
    {
        if (CanScrollUp() && !m_rectScrollUp.IsRectEmpty())
            pManager->DrawMenuScrollButton(pDC, m_rectScrollUp, FALSE, m_iScrollHeld == -1, FALSE, FALSE);
        if (CanScrollDown() && !m_rectScrollDn.IsRectEmpty())
        {
            CRect rectBand = m_rectScrollDn;
            rectBand.bottom = rectBand.top;
            rectBand.top -= nBorder + 1;
            if (pBar != nullptr)
                pManager->FillBarBackground(pDC, pBar, rectBand, rectBand);
            pManager->DrawMenuScrollButton(pDC, m_rectScrollDn, TRUE, m_iScrollHeld == 1, FALSE, FALSE);
        }
    }
    if (!m_rectResize.IsRectEmpty())
        pManager->DrawMenuResizeBar(pDC, m_rectResize, (m_nResizeKind > 0 ? 1 : 0) | (m_bResizeBarAtTop ? 2 : 0));
    m_bDrawn = TRUE;
}

void CKVXPPopupMenu::DrawAnimationFrame(CDC* pDC)
{
    const int cx = m_FinalSize.cx + m_iShadowSize;
    const int cy = m_FinalSize.cy + m_iShadowSize;
    if (cx <= 0 || cy <= 0)
        return;
    const BOOL bFade = m_nAnimationType == ANIMATION_FADE;
    CDC dcMem;
    if (!dcMem.CreateCompatibleDC(pDC))
        return;

    if (m_bmpScreenDst.GetSafeHandle() == nullptr)
    {
        CRect rectWindow;
        GetWindowRect(rectWindow);
        if (bFade || GetColorDepth() > 8)
        {
            m_bmpScreenSrc.Attach(CreateDib32(cx, cy, &m_cFadeSrcBits));
            m_bmpScreenDst.Attach(CreateDib32(cx, cy, &m_cFadeDstBits));
            m_bmpScreenTmp.Attach(CreateDib32(cx, cy, &m_cFadeTmpBits));
            if (m_bmpScreenSrc.GetSafeHandle() == nullptr || m_bmpScreenDst.GetSafeHandle() == nullptr ||
                m_bmpScreenTmp.GetSafeHandle() == nullptr)
            {
                ReleaseAnimationBitmaps();
                return;
            }
            CClientDC dcScreen(nullptr);
            CBitmap* pOld = dcMem.SelectObject(&m_bmpScreenSrc);
            dcMem.BitBlt(0, 0, cx, cy, &dcScreen, rectWindow.left, rectWindow.top, SRCCOPY);
            dcMem.SelectObject(pOld);
            ::GdiFlush();
            memcpy(m_cFadeDstBits, m_cFadeSrcBits, sizeof(COLORREF) * static_cast<size_t>(cx) * cy);
        }
        else
            m_bmpScreenDst.CreateCompatibleBitmap(pDC, cx, cy);

        // The finished image: the frame, then the items at the bar's place.
        CBitmap* pOld = dcMem.SelectObject(&m_bmpScreenDst);
        DrawMenuWindow(&dcMem);
        CKVXPPopupMenuBar* pBar = GetMenuBar();
        if (pBar != nullptr && pBar->GetSafeHwnd() != nullptr)
        {
            CRect rectBar;
            pBar->GetWindowRect(rectBar);
            ScreenToClient(rectBar);
            const CPoint ptOld = dcMem.SetViewportOrg(rectBar.TopLeft());
            pBar->FillBarBackground(&dcMem);
            dcMem.SetViewportOrg(ptOld);
        }
        dcMem.SelectObject(pOld);
        ::GdiFlush();
    }

    if (!bFade)
    {
        CBitmap* pOld = dcMem.SelectObject(&m_bmpScreenDst);
        const int w = std::min(m_nAnimationWidth, cx);
        const int h = std::min(m_nAnimationHeight, cy);
        const int xDest = m_bGrowFromLeft ? 0 : cx - w;
        const int yDest = m_bGrowDownward ? 0 : cy - h;
        pDC->BitBlt(xDest, yDest, w, h, &dcMem, 0, 0, SRCCOPY);
        dcMem.SelectObject(pOld);
        return;
    }

    if (m_cFadeSrcBits == nullptr || m_cFadeDstBits == nullptr || m_cFadeTmpBits == nullptr)
        return;
    BITMAP bm = {};
    m_bmpScreenTmp.GetBitmap(&bm);
    const int w = std::min<int>(cx, bm.bmWidth);
    const int h = std::min<int>(cy, std::abs(bm.bmHeight));
    const int nPercent = 100 - std::min(m_iFadePercent, 100);
    for (int row = 0; row < h; ++row)
    {
        const size_t nOffset = static_cast<size_t>(row) * cx;
        for (int col = 0; col < w; ++col)
        {
            // The DIB holds BGR; the mix works per channel, so the order needs no swapping.
            m_cFadeTmpBits[nOffset + col] = CKVXPDrawHelper::MixColorsByPercent(
                m_cFadeSrcBits[nOffset + col], m_cFadeDstBits[nOffset + col], nPercent);
        }
    }
    CBitmap* pOld = dcMem.SelectObject(&m_bmpScreenTmp);
    pDC->BitBlt(0, 0, w, h, &dcMem, 0, 0, SRCCOPY);
    dcMem.SelectObject(pOld);
}

void CKVXPPopupMenu::ReleaseAnimationBitmaps()
{
    m_bmpScreenSrc.DeleteObject();
    m_bmpScreenDst.DeleteObject();
    m_bmpScreenTmp.DeleteObject();
    m_cFadeSrcBits = m_cFadeDstBits = m_cFadeTmpBits = nullptr;
}

BOOL CKVXPPopupMenu::StepAnimation()
{
    if (m_bAnimationFinished)
        return FALSE;
    const long lNow = static_cast<long>(clock());
    const double dblPeriodTicks = static_cast<double>(s_nAnimationPeriod) * CLOCKS_PER_SEC / 1000.0;
    int nSteps = static_cast<int>(std::lround((lNow - m_lAnimLastTick) / std::max(1.0, dblPeriodTicks)));
    CKVXPPopupMenuBar* pBar = GetMenuBar();
    BOOL bEnd = FALSE;
    if (m_nAnimationType == ANIMATION_FADE)
    {
        m_iFadePercent += 10;
        if (m_iFadePercent > 100 + 10 * nSteps)
            m_iFadePercent = 101;
        bEnd = m_iFadePercent > 100;
    }
    else
    {
        // Ticks that come early still move the animation on by one step.
        nSteps = std::max(nSteps, 1);
        if (m_nAnimationType == ANIMATION_UNFOLD)
            m_nAnimationWidth += nSteps * pBar->GetColumnWidth();
        m_nAnimationHeight += nSteps * pBar->GetRowHeight();
        bEnd = m_nAnimationHeight - m_iShadowSize >= m_FinalSize.cy &&
               (m_nAnimationType != ANIMATION_UNFOLD || m_nAnimationWidth - m_iShadowSize >= m_FinalSize.cx);
    }
    if (bEnd)
        FinishAnimation();
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    m_lAnimLastTick = lNow;
    return bEnd;
}

void CKVXPPopupMenu::FinishAnimation()
{
    m_nAnimationWidth = m_FinalSize.cx + m_iShadowSize;
    m_nAnimationHeight = m_FinalSize.cy + m_iShadowSize;
    KillTimer(kAnimationTimerId);
    CKVXPPopupMenuBar* pBar = GetMenuBar();
    if (pBar != nullptr && pBar->GetSafeHwnd() != nullptr)
    {
        pBar->SetWindowPos(nullptr, 0, 0, 0, 0,
                           SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOREDRAW | SWP_NOMOVE | SWP_NOSIZE |
                               SWP_NOZORDER);
        pBar->ValidateRect(nullptr);
    }
    m_bAnimationFinished = TRUE;
    if (m_bDeferredShadow && m_pWndShadow != nullptr)
    {
        m_bDeferredShadow = FALSE;
        m_pWndShadow->Reposition();
    }
    if (m_iShadowSize > 0 && m_iDropDirection == DROP_ABOVE && m_nAnimationType != ANIMATION_FADE)
        RefreshShadow();
    ReleaseAnimationBitmaps();
}

void CKVXPPopupMenu::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kAnimationTimerId)
        StepAnimation();
    else if (nIDEvent == kScrollTimerId)
        StepScroll();
    else
        CMiniFrameWnd::OnTimer(nIDEvent);
}

BOOL CKVXPPopupMenu::CanScrollUp()
{
    CKVXPPopupMenuBar* pBar = GetMenuBar();
    return pBar != nullptr && pBar->m_iFirstVisibleRow > 0;
}

BOOL CKVXPPopupMenu::CanScrollDown()
{
    if (m_wndScrollBar.GetSafeHwnd() != nullptr && m_wndScrollBar.IsWindowVisible())
    {
        SCROLLINFO si = {};
        si.cbSize = sizeof(si);
        si.fMask = SIF_ALL;
        m_wndScrollBar.GetScrollInfo(&si);
        return si.nPos < si.nMax;
    }
    CKVXPPopupMenuBar* pBar = GetMenuBar();
    if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr || pBar->GetButtonCount() == 0)
        return FALSE;
    CRect rectClient;
    pBar->GetClientRect(rectClient);
    return pBar->GetButtonAt(pBar->GetButtonCount() - 1)->m_rect.bottom > rectClient.bottom;
}

void CKVXPPopupMenu::GetItemAreaRect(CRect& rect)
{
    GetClientRect(rect);
    if (!CKVXPToolBar::IsCustomizeMode())
    {
        rect.right -= m_iShadowSize;
        rect.bottom -= m_iShadowSize;
    }
    const int nBorder = GetBorderSize();
    rect.DeflateRect(nBorder, nBorder);
    switch (m_nSideStripSide)
    {
    case STRIP_RIGHT:
        rect.right -= m_nSideStripWidth;
        break;
    case STRIP_TOP:
        rect.top += m_nSideStripWidth;
        break;
    case STRIP_BOTTOM:
        rect.bottom -= m_nSideStripWidth;
        break;
    default:
        rect.left += m_nSideStripWidth;
        break;
    }
    if (!m_rectTearOffCaption.IsRectEmpty())
        rect.top += m_rectTearOffCaption.Height();
    m_rectResize.SetRectEmpty();
    if (m_bResizeEnabled)
    {
        const int nBar = GetUtilities()->ScaleByDpi(m_nResizeKind == 0 ? 9 : 12, this);
        m_rectResize = rect;
        if (m_bResizeBarAtTop)
        {
            m_rectResize.bottom = m_rectResize.top + nBar;
            rect.top += nBar;
        }
        else
        {
            m_rectResize.top = m_rectResize.bottom - nBar;
            rect.bottom -= nBar;
        }
    }
}

BOOL CKVXPPopupMenu::UpdateScrollArea(BOOL bForce)
{
    CKVXPPopupMenuBar* pBar = GetMenuBar();
    if (m_hWnd == nullptr || pBar == nullptr || pBar->GetSafeHwnd() == nullptr)
        return FALSE;
    const int nBorder = GetBorderSize();
    CRect rect;
    GetItemAreaRect(rect);
    const UINT nRedraw = m_bAnimationFinished ? 0 : SWP_NOREDRAW;
    CRect rectUp, rectDown;
    if (m_bScrollable)
    {
        if (m_bListMode)
            rect.right -= ::GetSystemMetrics(SM_CXVSCROLL);
        else
        {
            // The items are measured against the whole area before the buttons take their share of it.
            pBar->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                               SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
            pBar->LayoutButtons();
            const BOOL bUp = CanScrollUp();
            if (bUp)
            {
                rectUp = rect;
                rectUp.bottom = rectUp.top + m_iScrollBtnHeight;
                rect.top = rectUp.bottom + nBorder;
            }
            CRect rectProbe = rect;
            pBar->SetWindowPos(nullptr, rectProbe.left, rectProbe.top, rectProbe.Width(), rectProbe.Height(),
                               SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
            pBar->LayoutButtons();
            if (CanScrollDown())
            {
                rectDown = rect;
                rectDown.top = rectDown.bottom - m_iScrollBtnHeight;
                rect.bottom = rectDown.top - nBorder;
            }
        }
    }
    else if (!m_bAnimationFinished)
    {
        KillTimer(kScrollTimerId);
        m_iScrollHeld = 0;
    }

    const BOOL bChanged = rectUp != m_rectScrollUp || rectDown != m_rectScrollDn;
    CRect rectBar;
    pBar->GetWindowRect(rectBar);
    ScreenToClient(rectBar);
    if (!bChanged && !bForce && rectBar == rect)
        pBar->LayoutButtons();
    else
    {
        pBar->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                           SWP_NOZORDER | SWP_NOACTIVATE | nRedraw);
        pBar->LayoutButtons();
        m_nMenuBarHeight = rect.Height();
    }
    if (bChanged)
    {
        const CRect rectOldUp = m_rectScrollUp;
        const CRect rectOldDown = m_rectScrollDn;
        m_rectScrollUp = rectUp;
        m_rectScrollDn = rectDown;
        InvalidateScrollButtons(rectOldUp, rectOldDown);
        InvalidateScrollButtons(rectUp, rectDown);
        UpdateWindow();
    }
    return bChanged;
}

void CKVXPPopupMenu::InvalidateScrollButtons(const CRect& rectUp, const CRect& rectDown)
{
    const int nBorder = GetBorderSize();
    if (!rectUp.IsRectEmpty())
        InvalidateRect(rectUp);
    if (!rectDown.IsRectEmpty())
    {
        CRect rect = rectDown;
        rect.top -= nBorder + 1;
        InvalidateRect(rect);
    }
}

void CKVXPPopupMenu::UpdateScrollBar()
{
    CKVXPPopupMenuBar* pBar = GetMenuBar();
    if (!m_bListMode || !m_bScrollable || pBar == nullptr || pBar->GetSafeHwnd() == nullptr)
        return;
    CRect rect;
    GetItemAreaRect(rect);
    const int nWidth = ::GetSystemMetrics(SM_CXVSCROLL);
    CRect rectScroll(rect.right - nWidth, rect.top, rect.right, rect.bottom);
    if (m_wndScrollBar.GetSafeHwnd() == nullptr)
        m_wndScrollBar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, rectScroll, this, 1);
    else
        m_wndScrollBar.SetWindowPos(nullptr, rectScroll.left, rectScroll.top, rectScroll.Width(),
                                    rectScroll.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    const int nRow = std::max(1, pBar->GetRowHeight());
    int nTotal = 0;
    for (int i = 0; i < pBar->GetButtonCount(); ++i)
    {
        CKVXPToolbarButton* pItem = pBar->GetButtonAt(i);
        CRect rectSep;
        if (pItem->IsSeparator())
        {
            pBar->GetSeparatorRect(pItem, rectSep, FALSE);
            nTotal += rectSep.Height();
        }
        else
            nTotal += nRow;
    }
    SCROLLINFO si = {};
    si.cbSize = sizeof(si);
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    si.nMin = 0;
    si.nMax = std::max(0, (nTotal - m_nMenuBarHeight) / nRow + 1);
    si.nPage = 1;
    si.nPos = pBar->m_iFirstVisibleRow;
    m_wndScrollBar.SetScrollInfo(&si, TRUE);
    pBar->m_nPageSize = std::max(1, rect.Height() / nRow);
    m_wndScrollBar.EnableScrollBar(si.nMax < 1 ? ESB_DISABLE_BOTH : ESB_ENABLE_BOTH);
}

void CKVXPPopupMenu::OnSize(UINT nType, int cx, int cy)
{
    // The frame base would lay the popup out again from its own size change.
    CWnd::OnSize(nType, cx, cy);
    CKVXPPopupMenuBar* pBar = GetMenuBar();
    if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr || m_bShadowMoving)
        return;
    UpdateScrollArea();
    UpdateScrollBar();
    if (m_nSideStripWidth > 0)
        Invalidate(FALSE);
}

int CKVXPPopupMenu::ScrollButtonAt(CPoint ptClient) const
{
    if (!m_rectScrollUp.IsRectEmpty() && m_rectScrollUp.PtInRect(ptClient))
        return -1;
    if (!m_rectScrollDn.IsRectEmpty() && m_rectScrollDn.PtInRect(ptClient))
        return 1;
    return 0;
}

void CKVXPPopupMenu::OnMouseMove(UINT nFlags, CPoint point)
{
    // Keyboard, tear-off and accessibility: a drag of the tear-off caption takes the move.
    if (TrackTearOffCaption(point))
        return;
    CMiniFrameWnd::OnMouseMove(nFlags, point);
    if (!m_bScrollable || m_bListMode)
        return;
    const int iButton = ScrollButtonAt(point);
    if (iButton != 0 && m_iScrollHeld != iButton)
    {
        m_iScrollHeld = iButton;
        InvalidateScrollButtons(m_rectScrollUp, m_rectScrollDn);
        UpdateWindow();
        SetTimer(kScrollTimerId, kScrollPeriod, nullptr);
    }
}

void CKVXPPopupMenu::StepScroll()
{
    CKVXPPopupMenuBar* pBar = GetMenuBar();
    if (pBar == nullptr)
        return;
    if (CKVXPToolbarMenuButton* pHot = GetSelectedMenuButton())
        pHot->CancelPopupState();
    CPoint pt;
    ::GetCursorPos(&pt);
    ScreenToClient(&pt);
    const int iOver = ScrollButtonAt(pt);
    const BOOL bCanMove = m_iScrollHeld < 0 ? CanScrollUp() : CanScrollDown();
    if (m_iScrollHeld != 0 && iOver == m_iScrollHeld && bCanMove)
    {
        pBar->m_iFirstVisibleRow += m_iScrollHeld;
        pBar->LayoutButtons();
        UpdateScrollArea();
        pBar->RedrawWindow();
        return;
    }
    KillTimer(kScrollTimerId);
    m_iScrollHeld = 0;
    InvalidateScrollButtons(m_rectScrollUp, m_rectScrollDn);
    UpdateWindow();
}

void CKVXPPopupMenu::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    CKVXPPopupMenuBar* pBar = GetMenuBar();
    if (pBar == nullptr || pScrollBar == nullptr || pScrollBar->GetSafeHwnd() != m_wndScrollBar.GetSafeHwnd())
    {
        CMiniFrameWnd::OnVScroll(nSBCode, nPos, pScrollBar);
        return;
    }
    SCROLLINFO si = {};
    si.cbSize = sizeof(si);
    si.fMask = SIF_ALL;
    m_wndScrollBar.GetScrollInfo(&si);
    const int nPage = static_cast<int>(si.nPage);
    const int nMax = std::max(0, si.nMax + 1 - nPage);
    int nNew = pBar->m_iFirstVisibleRow;
    switch (nSBCode)
    {
    case SB_LINEUP:
        --nNew;
        break;
    case SB_LINEDOWN:
        ++nNew;
        break;
    case SB_PAGEUP:
        nNew -= nPage;
        break;
    case SB_PAGEDOWN:
        nNew += nPage;
        break;
    case SB_TOP:
        nNew = 0;
        break;
    case SB_BOTTOM:
        nNew = nMax;
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        nNew = static_cast<int>(nPos);
        break;
    default:
        return;
    }
    nNew = std::clamp(nNew, 0, nMax);
    if (nNew == pBar->m_iFirstVisibleRow)
        return;
    pBar->m_iFirstVisibleRow = nNew;
    pBar->LayoutButtons();
    m_wndScrollBar.SetScrollPos(nNew);
    UpdateScrollArea();
    pBar->RedrawWindow();
}

BOOL CKVXPPopupMenu::OnMouseWheel(UINT /*nFlags*/, short zDelta, CPoint /*pt*/)
{
    if (GetCurrentPopup() != this || !m_bScrollable)
        return TRUE;
    const int nLines = std::abs(CKVXPUtilities::NormalizeWheelDelta(zDelta, FALSE));
    for (int i = 0; i < nLines; ++i)
    {
        if (zDelta < 0 && CanScrollDown())
            ++GetMenuBar()->m_iFirstVisibleRow;
        else if (zDelta > 0 && CanScrollUp())
            --GetMenuBar()->m_iFirstVisibleRow;
        else
            break;
        GetMenuBar()->LayoutButtons();
        UpdateScrollArea();
    }
    GetMenuBar()->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    return TRUE;
}

LRESULT CKVXPPopupMenu::OnNcHitTest(CPoint point)
{
    if (m_bResizeEnabled && !m_rectResize.IsRectEmpty())
    {
        CPoint pt = point;
        ScreenToClient(&pt);
        if (m_rectResize.PtInRect(pt))
        {
            if (m_nResizeKind > 0)
            {
                CRect rectGrip = m_rectResize;
                rectGrip.left = rectGrip.right - m_rectResize.Height();
                if (rectGrip.PtInRect(pt))
                    return m_bResizeBarAtTop ? HTTOPRIGHT : HTBOTTOMRIGHT;
            }
            else
                return m_bResizeBarAtTop ? HTTOP : HTBOTTOM;
        }
    }
    return CMiniFrameWnd::OnNcHitTest(point);
}

void CKVXPPopupMenu::OnNcLButtonDown(UINT nHitTest, CPoint point)
{
    if (m_bResizeEnabled && (nHitTest == HTBOTTOM || nHitTest == HTTOP || nHitTest == HTBOTTOMRIGHT ||
                             nHitTest == HTTOPRIGHT || nHitTest == HTBOTTOMLEFT || nHitTest == HTTOPLEFT))
    {
        TrackResize();
        return;
    }
    CMiniFrameWnd::OnNcLButtonDown(nHitTest, point);
}

void CKVXPPopupMenu::OnWindowPosChanged(WINDOWPOS* lpwndpos)
{
    CMiniFrameWnd::OnWindowPosChanged(lpwndpos);
    if (m_pWndShadow == nullptr || m_bResizing || m_pWndShadow->GetSafeHwnd() == nullptr)
        return;
    if ((lpwndpos->flags & SWP_HIDEWINDOW) != 0)
        m_pWndShadow->ShowWindow(SW_HIDE);
    else if ((lpwndpos->flags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE) && !m_bDeferredShadow)
    {
        m_pWndShadow->Reposition();
        RedrawWindow();
    }
}

LRESULT CKVXPPopupMenu::OnEraseCompactScrollBar(WPARAM /*wParam*/, LPARAM lParam)
{
    const auto* pInfo = reinterpret_cast<const CKVXPScrollBarDrawInfo*>(lParam);
    if (pInfo == nullptr || pInfo->pDC == nullptr)
        return 0;
    const CRect rect(pInfo->rect);
    CKVXPVisualManager::GetCurrent()->FillBarBackground(pInfo->pDC, GetMenuBar(), rect, rect);
    return 1;
}

void CKVXPPopupMenu::CheckShadowFits(BOOL bNoResize)
{
    if (m_iShadowSize <= 0 || m_hWnd == nullptr)
        return;
    CWnd* pTop = GetTopLevelParent();
    if (pTop == nullptr || pTop == this)
        return;
    if (!s_bShadowsMayLeaveParent)
    {
        CRect rectParent, rectWindow;
        pTop->GetWindowRect(rectParent);
        GetWindowRect(rectWindow);
        CRect rectWithShadow = rectWindow;
        if ((GetExStyle() & WS_EX_LAYOUTRTL) != 0)
            rectWithShadow.OffsetRect(-(m_iShadowSize + rectWindow.Width()), 0);
        CRect rectInter;
        rectInter.IntersectRect(rectParent, rectWithShadow);
        if (rectInter != rectWithShadow)
        {
            m_iShadowSize = 0;
            if (!bNoResize)
                SetWindowPos(nullptr, 0, 0, m_FinalSize.cx, m_FinalSize.cy,
                             SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            return;
        }
    }
    pTop->UpdateWindow();
}

void CKVXPPopupMenu::CaptureScreenBehind(const CRect& rectWindow)
{
    m_bmpScreenBehind.DeleteObject();
    if (m_iShadowSize <= 0 || m_hWnd == nullptr)
        return;
    CClientDC dcScreen(nullptr);
    CDC dcMem;
    if (rectWindow.IsRectEmpty() || !dcMem.CreateCompatibleDC(&dcScreen) ||
        !m_bmpScreenBehind.CreateCompatibleBitmap(&dcScreen, rectWindow.Width(), rectWindow.Height()))
        return;
    CBitmap* pOld = dcMem.SelectObject(&m_bmpScreenBehind);
    dcMem.BitBlt(0, 0, rectWindow.Width(), rectWindow.Height(), &dcScreen, rectWindow.left, rectWindow.top, SRCCOPY);
    dcMem.SelectObject(pOld);
}

// The shadow is blended over what lies behind the popup: the screen as it was before the popup covered it, or,
// when the popup has changed its size since, the screen as it is now.
void CKVXPPopupMenu::DrawScreenBehind(CDC* pDC, BOOL bRtl)
{
    CRect rectWindow;
    GetWindowRect(rectWindow);
    BITMAP info = {};
    CDC dcBehind;
    CDC* pSource = nullptr;
    CPoint ptSource = rectWindow.TopLeft();
    CClientDC dcScreen(nullptr);
    if (m_bmpScreenBehind.GetSafeHandle() != nullptr && m_bmpScreenBehind.GetBitmap(&info) != 0 &&
        info.bmWidth == rectWindow.Width() && info.bmHeight == rectWindow.Height() &&
        dcBehind.CreateCompatibleDC(pDC))
    {
        dcBehind.SelectObject(&m_bmpScreenBehind);
        pSource = &dcBehind;
        ptSource = CPoint(0, 0);
    }
    else
    {
        pSource = &dcScreen;
    }
    if (bRtl)
        pDC->StretchBlt(rectWindow.Width() - 1, 0, -rectWindow.Width(), rectWindow.Height(), pSource, ptSource.x,
                        ptSource.y, rectWindow.Width(), rectWindow.Height(), SRCCOPY);
    else
        pDC->BitBlt(0, 0, rectWindow.Width(), rectWindow.Height(), pSource, ptSource.x, ptSource.y, SRCCOPY);
}

void CKVXPPopupMenu::RefreshShadow(const CRect* pRectScreen)
{
    if (m_iShadowSize <= 0 || m_hWnd == nullptr)
        return;
    CRect rectWindow;
    GetWindowRect(rectWindow);
    if (pRectScreen != nullptr)
    {
        CRect rectRight(rectWindow.right - m_iShadowSize - 1, rectWindow.top, rectWindow.right, rectWindow.bottom);
        CRect rectBottom(rectWindow.left, rectWindow.bottom - m_iShadowSize - 1, rectWindow.right,
                         rectWindow.bottom);
        CRect r1, r2;
        if (!r1.IntersectRect(rectRight, pRectScreen) && !r2.IntersectRect(rectBottom, pRectScreen))
            return;
    }
    CWnd* pTop = GetTopLevelParent();
    if (!s_bShadowsMayLeaveParent && pTop != nullptr)
    {
        CRect rectParent, rectInter;
        pTop->GetWindowRect(rectParent);
        rectInter.IntersectRect(rectParent, rectWindow);
        if (rectInter != rectWindow)
            return;
    }
    m_bmpShadowRight.DeleteObject();
    m_bmpShadowBottom.DeleteObject();
    CKVXPPopupMenuBar* pBar = GetMenuBar();
    m_bShadowMoving = TRUE;
    if (pBar != nullptr)
        pBar->m_bResizing = TRUE;
    const CSize sizeFull = rectWindow.Size();
    SetWindowPos(nullptr, 0, 0, sizeFull.cx - m_iShadowSize, sizeFull.cy - m_iShadowSize,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
    if (pTop != nullptr && pTop != this)
    {
        CRect rectRight(rectWindow.right - m_iShadowSize, rectWindow.top, rectWindow.right, rectWindow.bottom);
        CRect rectBottom(rectWindow.left, rectWindow.bottom - m_iShadowSize, rectWindow.right, rectWindow.bottom);
        pTop->ScreenToClient(rectRight);
        pTop->ScreenToClient(rectBottom);
        const UINT nFlags = RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW;
        pTop->RedrawWindow(rectRight, nullptr, nFlags);
        pTop->RedrawWindow(rectBottom, nullptr, nFlags);
        pTop->UpdateWindow();
    }
    // What the shrunk popup uncovered is what its shadow lies over now.
    CaptureScreenBehind(rectWindow);
    SetWindowPos(nullptr, 0, 0, sizeFull.cx, sizeFull.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
    CRect rectClient;
    GetClientRect(rectClient);
    InvalidateRect(CRect(rectClient.right - m_iShadowSize - 1, 0, rectClient.right, rectClient.bottom));
    InvalidateRect(CRect(0, rectClient.bottom - m_iShadowSize - 1, rectClient.right, rectClient.bottom));
    UpdateWindow();
    m_bShadowMoving = FALSE;
    if (pBar != nullptr)
        pBar->m_bResizing = FALSE;
}

void AFXAPI CKVXPPopupMenu::RefreshAllShadows(const CRect* pRectScreen)
{
    for (CKVXPPopupMenu* pPopup = GetCurrentPopup(); pPopup != nullptr;)
    {
        pPopup->RefreshShadow(pRectScreen);
        CKVXPPopupMenu* pParent = pPopup->GetParentPopup();
        if (pParent == nullptr || pParent->m_hWnd == nullptr ||
            CWnd::FromHandlePermanent(pParent->m_hWnd) != pParent)
            break;
        pPopup = pParent;
    }
}

void CKVXPPopupMenu::SetShadowAlpha(BYTE nAlpha)
{
    if (m_pWndShadow != nullptr)
        m_pWndShadow->SetAlpha(nAlpha);
}

void CKVXPPopupMenu::EnableResize(int nMinWidth, int nMinHeight)
{
    m_bResizeEnabled = nMinWidth != 0 || nMinHeight != 0;
    if (!m_bResizeEnabled)
        return;
    m_bScrollable = TRUE;
    m_nResizeKind = nMinWidth <= 0 ? 0 : 1;
    m_nMinResizeWidth = nMinWidth;
    m_nMinResizeHeight = nMinHeight + GetUtilities()->ScaleByDpi(nMinWidth <= 0 ? 9 : 12, this);
}

void CKVXPPopupMenu::EnableVerticalResize(int nMinHeight)
{
    m_bResizeEnabled = nMinHeight > 0;
    if (!m_bResizeEnabled)
        return;
    m_nResizeKind = 0;
    m_nMinResizeHeight = nMinHeight;
    m_bScrollable = TRUE;
}

BOOL CKVXPPopupMenu::TrackResize()
{
    MSG msgPaint;
    while (::PeekMessageW(&msgPaint, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE))
        ::DispatchMessageW(&msgPaint);
    if (::GetCapture() != nullptr)
        return FALSE;
    SetCapture();
    CKVXPPopupMenuBar* pBar = GetMenuBar();
    m_bResizing = TRUE;
    pBar->m_bResizing = TRUE;
    if (m_pWndShadow != nullptr && m_pWndShadow->GetSafeHwnd() != nullptr)
        m_pWndShadow->ShowWindow(SW_HIDE);
    const int nShadow = m_iShadowSize;
    m_iShadowSize = 0;
    const BOOL bRtl = (GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    const int nBorder = GetBorderSize();
    BOOL bChanged = FALSE;
    while (::GetCapture() == m_hWnd)
    {
        MSG msg;
        if (!::GetMessageW(&msg, nullptr, 0, 0))
        {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (msg.message == WM_MOUSEMOVE)
        {
            CPoint pt;
            ::GetCursorPos(&pt);
            CRect rectWindow;
            GetWindowRect(rectWindow);
            int cy = m_bResizeBarAtTop ? rectWindow.bottom - pt.y : pt.y - rectWindow.top;
            cy = std::max(cy, m_nMinResizeHeight);
            int cx = rectWindow.Width();
            if (m_nResizeKind > 0)
                cx = std::max<int>((bRtl ? rectWindow.right - pt.x : pt.x - rectWindow.left) + 2 * nBorder,
                                   m_nMinResizeWidth);
            if (cx != rectWindow.Width() || cy != rectWindow.Height())
            {
                m_sizeUser = CSize(cx, cy);
                m_bUserSized = TRUE;
                if (m_bResizeBarAtTop)
                    m_ptLocation.y = rectWindow.bottom - cy;
                RecalcLayout();
                pBar->LayoutButtons();
                UpdateScrollBar();
                RedrawWindow();
                bChanged = TRUE;
            }
        }
        else if (msg.message == WM_LBUTTONUP)
        {
            m_iShadowSize = nShadow;
            if (bChanged)
            {
                m_bmpShadowRight.DeleteObject();
                m_bmpShadowBottom.DeleteObject();
                RecalcLayout();
                if (m_pWndShadow != nullptr)
                    m_pWndShadow->Reposition();
                ShowWindow(SW_SHOWNOACTIVATE);
            }
            break;
        }
        else
        {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
    m_iShadowSize = nShadow;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    m_bResizing = FALSE;
    pBar->m_bResizing = FALSE;
    return TRUE;
}

void CKVXPPopupMenu::RelayoutAfterResize()
{
    CKVXPPopupMenuBar* pBar = GetMenuBar();
    m_bResizing = TRUE;
    pBar->m_bResizing = TRUE;
    pBar->LayoutButtons();
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
    CheckShadowFits();
    m_bResizing = FALSE;
    pBar->m_bResizing = FALSE;
}

// The layered shadow window.

BEGIN_MESSAGE_MAP(CKVXPShadowWnd, CMiniFrameWnd)
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_WM_MOUSEACTIVATE()
END_MESSAGE_MAP()

CKVXPShadowWnd::CKVXPShadowWnd(CWnd* pOwner, int nDepth)
    : m_pOwner(pOwner), m_nDepth(nDepth), m_nCornerWidth(0), m_nCornerHeight(0), m_bRightToLeft(FALSE),
      m_nAlpha(255)
{
}

CKVXPShadowWnd::~CKVXPShadowWnd() = default;

BOOL CKVXPShadowWnd::Create()
{
    if (CKVXPPopupMenu::GetColorDepth() <= 8 || m_pOwner == nullptr || m_pOwner->GetSafeHwnd() == nullptr)
        return FALSE;
    LPCTSTR lpszClass = AfxRegisterWndClass(CS_SAVEBITS, ::LoadCursor(nullptr, IDC_ARROW),
                                            reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1)));
    m_bRightToLeft = (m_pOwner->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    DWORD dwExStyle = WS_EX_LAYERED | WS_EX_TOOLWINDOW;
    if (m_bRightToLeft)
        dwExStyle |= WS_EX_LAYOUTRTL;
    if (!CMiniFrameWnd::CreateEx(dwExStyle, lpszClass, L"", WS_POPUP, CRect(0, 0, 0, 0), m_pOwner->GetParent(), 0))
        return FALSE;
    m_nAlpha = 255;
    m_Shadow.CreateShadow(m_nDepth, CKVXPVisualManager::GetCurrent()->GetMenuShadowColor(), 0, 35, FALSE, 1.0,
                          0.25);
    return TRUE;
}

void CKVXPShadowWnd::UpdateShadow()
{
    if (m_hWnd == nullptr)
        return;
    CRect rect;
    GetWindowRect(rect);
    const CSize size = rect.Size();
    if (size.cx <= 0 || size.cy <= 0)
        return;
    COLORREF* pBits = nullptr;
    HBITMAP hbmp = CreateDib32(size.cx, size.cy, &pBits);
    if (hbmp == nullptr)
        return;
    CClientDC dcScreen(nullptr);
    CDC dcMem;
    dcMem.CreateCompatibleDC(&dcScreen);
    HGDIOBJ hOld = ::SelectObject(dcMem.GetSafeHdc(), hbmp);
    CRect rectLocal(CPoint(0, 0), size);
    CRgn rgnClip;
    rgnClip.CreateRectRgnIndirect(rectLocal);
    if (m_nCornerWidth > 0 && m_nCornerHeight > 0)
    {
        CRect rectOwner = rectLocal;
        rectOwner.OffsetRect(m_bRightToLeft ? m_nDepth : -m_nDepth, -m_nDepth);
        CRgn rgnOwner;
        rgnOwner.CreateRoundRectRgn(rectOwner.left, rectOwner.top, rectOwner.right, rectOwner.bottom,
                                    m_nCornerWidth, m_nCornerHeight);
        rgnClip.CombineRgn(&rgnClip, &rgnOwner, RGN_DIFF);
    }
    if (m_rgnExclude.GetSafeHandle() != nullptr)
        rgnClip.CombineRgn(&rgnClip, &m_rgnExclude, RGN_DIFF);
    dcMem.SelectClipRgn(&rgnClip);
    m_Shadow.Draw(&dcMem, rectLocal, 0, m_nAlpha);
    dcMem.SelectClipRgn(nullptr);
    POINT ptSrc = {0, 0};
    SIZE sizeWnd = {size.cx, size.cy};
    BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    GetGlobalData()->UpdateLayeredWindow(m_hWnd, nullptr, nullptr, &sizeWnd, dcMem.GetSafeHdc(), &ptSrc, 0, &blend,
                                         ULW_ALPHA);
    ::SelectObject(dcMem.GetSafeHdc(), hOld);
    ::DeleteObject(hbmp);
}

void CKVXPShadowWnd::SetAlpha(BYTE nAlpha)
{
    if (nAlpha == m_nAlpha)
        return;
    m_nAlpha = nAlpha;
    UpdateShadow();
}

void CKVXPShadowWnd::SetPolygonRegion(const POINT* pPoints, int nCount, BOOL bFlag)
{
    m_rgnExclude.DeleteObject();
    if (pPoints == nullptr || nCount < 3)
        return;
    m_rgnExclude.CreatePolygonRgn(const_cast<POINT*>(pPoints), nCount, WINDING);
    const int dx = m_bRightToLeft ? (bFlag ? m_nDepth + 2 : m_nDepth) : (bFlag ? -m_nDepth : -m_nDepth - 2);
    const int dy = bFlag ? -m_nDepth : -m_nDepth - 2;
    m_rgnExclude.OffsetRgn(dx, dy);
}

void CKVXPShadowWnd::Reposition()
{
    if (m_hWnd == nullptr || m_pOwner == nullptr || m_pOwner->GetSafeHwnd() == nullptr)
        return;
    CRect rect;
    m_pOwner->GetWindowRect(rect);
    rect.DeflateRect(m_rectMargins.left, m_rectMargins.top, m_rectMargins.right, m_rectMargins.bottom);
    rect.OffsetRect(m_bRightToLeft ? -m_nDepth : m_nDepth, m_nDepth);
    const BOOL bVisible = IsWindowVisible();
    if (bVisible)
    {
        SetRedraw(FALSE);
        SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOACTIVATE | SWP_NOZORDER);
    }
    else
    {
        ShowWindow(SW_SHOWNOACTIVATE);
        SetWindowPos(&CWnd::wndTop, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOACTIVATE);
        m_pOwner->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    SetRedraw(TRUE);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void CKVXPShadowWnd::OnPaint()
{
    Default();
}

void CKVXPShadowWnd::OnSize(UINT nType, int cx, int cy)
{
    CMiniFrameWnd::OnSize(nType, cx, cy);
    if (cx > 0 && cy > 0)
        UpdateShadow();
}

BOOL CKVXPShadowWnd::OnEraseBkgnd(CDC* /*pDC*/)
{
    return TRUE;
}

int CKVXPShadowWnd::OnMouseActivate(CWnd* /*pDesktopWnd*/, UINT /*nHitTest*/, UINT /*message*/)
{
    return MA_NOACTIVATE;
}

void CKVXPShadowWnd::PostNcDestroy()
{
    // The frame base deletes the object once its window is gone.
    CMiniFrameWnd::PostNcDestroy();
}

#include "mfc/mfc.h"

#include "controls/extended/SliderCtrl.h"

#include <algorithm>

#include "core/GlobalData.h"
#include "core/PaintDC.h"
#include "core/Utilities.h"
#include "core/Wnd.h"
#include "themes/DrawHelper.h"
#include "themes/ImageStrip.h"
#include "themes/VisualManager.h"

CKVXPImageFlagScope::CKVXPImageFlagScope(BOOL bDrawWithAlpha) : m_bSaved(CKVXPImageStrip::s_bDrawWithAlpha)
{
    CKVXPImageStrip::s_bDrawWithAlpha = bDrawWithAlpha;
}

CKVXPImageFlagScope::~CKVXPImageFlagScope()
{
    CKVXPImageStrip::s_bDrawWithAlpha = m_bSaved;
}

IMPLEMENT_DYNAMIC(CKVXPSliderCtrl, CSliderCtrl)

BEGIN_MESSAGE_MAP(CKVXPSliderCtrl, CSliderCtrl)
    ON_WM_CREATE()
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_CANCELMODE()
    ON_WM_TIMER()
    ON_WM_KEYDOWN()
    ON_WM_MOUSEWHEEL()
    ON_WM_ENABLE()
    ON_MESSAGE(CKVXPSliderCtrl::s_nFrameChangeMessage, OnApplyFrameChange)
    ON_REGISTERED_MESSAGE(KVXM_ONSETCONTROLVMMODE, OnSetControlVMMode)
    ON_REGISTERED_MESSAGE(KVXM_ONSETCONTROLAERO, OnSetControlAero)
END_MESSAGE_MAP()

namespace
{
constexpr int kDefaultEndButtonSize = 20;
constexpr UINT kPagingPeriod = 500;

int RoundHalfUp(double d)
{
    return static_cast<int>(d + 0.5);
}
} // namespace

CKVXPSliderCtrl::CKVXPSliderCtrl()
    : m_bOnGlass(FALSE), m_bVisualManagerStyle(GetGlobalData()->m_bControlsUseVisualManager), m_nFocusRectMode(2),
      m_bSnapRangeToTicks(FALSE), m_bOwnTracking(FALSE), m_bThumbHot(FALSE), m_bThumbPressed(FALSE),
      m_bDragging(FALSE), m_bLeaveTracking(FALSE), m_nTickFreq(1), m_clrFill((COLORREF)-1), m_nEndButtonsMode(0),
      m_nEndButtonStep(0), m_nEndButtonSize(kDefaultEndButtonSize), m_nRepeatDelay(200),
      m_bFrameChangePending(FALSE), m_bProgressMode(FALSE), m_nLastFilledPos(-1), m_bPainting(FALSE),
      m_dwReverseFlags(0), m_nChannelPaging(0), m_bLabelAfter(TRUE)
{
}

// --- Settings ---

void CKVXPSliderCtrl::EnableSelRange(BOOL bEnable, COLORREF clrFill, BOOL bRedraw)
{
    m_bProgressMode = bEnable;
    if (bEnable)
        m_clrFill = clrFill;
    if (bRedraw && GetSafeHwnd() != nullptr)
        FullRedraw();
}

BOOL CKVXPSliderCtrl::IsSelRangeEnabled() const
{
    return m_bProgressMode || (GetSafeHwnd() != nullptr && (GetStyle() & TBS_ENABLESELRANGE) != 0);
}

void CKVXPSliderCtrl::SetReverseOrder(DWORD dwFlags, BOOL bRedraw)
{
    m_dwReverseFlags = dwFlags;
    if (bRedraw && GetSafeHwnd() != nullptr)
        FullRedraw();
}

BOOL CKVXPSliderCtrl::IsReversed() const
{
    if (m_dwReverseFlags == 0 || GetSafeHwnd() == nullptr)
        return FALSE;
    const BOOL bVert = (GetStyle() & TBS_VERT) != 0;
    return (m_dwReverseFlags & (bVert ? kReverseVertical : kReverseHorizontal)) != 0;
}

BOOL CKVXPSliderCtrl::IsCustomDrawn() const
{
    return m_bVisualManagerStyle || m_bProgressMode || IsReversed() || m_clrFill != (COLORREF)-1 ||
           m_bSnapRangeToTicks;
}

void CKVXPSliderCtrl::SetEndButtons(int nMode, UINT nRepeatDelay, int nStep, BOOL bRedraw)
{
    m_nEndButtonsMode = nMode;
    m_nRepeatDelay = nRepeatDelay;
    m_nEndButtonStep = nStep;
    if (GetSafeHwnd() == nullptr)
    {
        m_bFrameChangePending = TRUE;
        return;
    }
    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (bRedraw)
        FullRedraw();
}

void CKVXPSliderCtrl::SetLabel(LPCWSTR lpszFormat, BOOL bAfter)
{
    m_strLabelFormat = lpszFormat == nullptr ? L"" : lpszFormat;
    m_bLabelAfter = bAfter;
    if (GetSafeHwnd() == nullptr)
    {
        m_bFrameChangePending = TRUE;
        return;
    }
    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    FullRedraw();
}

BOOL CKVXPSliderCtrl::IsCtrlDisabled() const
{
    return GetSafeHwnd() != nullptr && !IsWindowEnabled();
}

void CKVXPSliderCtrl::FormatLabel(int nValue, CString& strOut)
{
    strOut.Empty();
    if (!m_strLabelFormat.IsEmpty())
        strOut.Format(m_strLabelFormat, nValue);
}

// --- Common steps ---

void CKVXPSliderCtrl::FullRedraw()
{
    RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CKVXPSliderCtrl::RedrawClient()
{
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CKVXPSliderCtrl::NotifyPosChanged(int nOldPos)
{
    const int nNewPos = GetPos();
    if (nNewPos == nOldPos)
        return;
    OnPosChanged(nOldPos, nNewPos);
    if (HasLabel())
        FullRedraw();
}

void CKVXPSliderCtrl::RefreshProgressFill(int nPos)
{
    if (!m_bProgressMode || m_bPainting || nPos == m_nLastFilledPos)
        return;
    m_nLastFilledPos = nPos;
    RedrawClient();
}

void CKVXPSliderCtrl::MirrorRect(CRect& rect) const
{
    CRect rectChannel;
    GetChannelRect(&rectChannel);
    const int s = rectChannel.left + rectChannel.right;
    if ((GetStyle() & TBS_VERT) != 0)
        rect = CRect(rect.left, s - rect.bottom, rect.right, s - rect.top);
    else
        rect = CRect(s - rect.right, rect.top, s - rect.left, rect.bottom);
}

CRect CKVXPSliderCtrl::GetChannelRectOriented() const
{
    CRect rect;
    GetChannelRect(&rect);
    // The trackbar reports a vertical channel transposed.
    if ((GetStyle() & TBS_VERT) != 0)
        rect = CRect(rect.top, rect.left, rect.bottom, rect.right);
    return rect;
}

void CKVXPSliderCtrl::PostScrollNotification(UINT nCode)
{
    CWnd* pTarget = GetOwner();
    if (pTarget == nullptr)
        pTarget = GetParent();
    if (AfxGetSafeHwnd(pTarget) == nullptr)
        return;
    const UINT nMessage = (GetStyle() & TBS_VERT) != 0 ? WM_VSCROLL : WM_HSCROLL;
    pTarget->PostMessage(nMessage, MAKEWPARAM(nCode, GetPos()), reinterpret_cast<LPARAM>(m_hWnd));
}

void CKVXPSliderCtrl::StopChannelPaging()
{
    if (m_nChannelPaging == 0)
        return;
    m_nChannelPaging = 0;
    KillTimer(kPagingTimer);
    if (::GetCapture() == m_hWnd)
        ReleaseCapture();
}

void CKVXPSliderCtrl::ScaleEndButtonSize()
{
    m_nEndButtonSize = GetUtilities()->ScaleByDpi(kDefaultEndButtonSize, this);
}

int CKVXPSliderCtrl::GetEndButtonStepValue() const
{
    if (m_nEndButtonStep > 0)
        return m_nEndButtonStep;
    const int nLine = GetLineSize();
    return nLine > 0 ? nLine : 1;
}

void CKVXPSliderCtrl::CollectTickPositions(CArray<int, int>& arPositions, const CRect& rectChannel,
                                           const CRect& rectThumb) const
{
    const BOOL bVert = (GetStyle() & TBS_VERT) != 0;
    const BOOL bAutoTicks = (GetStyle() & TBS_AUTOTICKS) != 0;
    int nCount = static_cast<int>(GetNumTics());
    const int nChannelLength = bVert ? rectChannel.Height() : rectChannel.Width();
    if (nChannelLength < nCount)
        nCount = 0;
    const int nStep = (nCount == 2 && !bAutoTicks) ? GetRangeMax() - GetRangeMin() : m_nTickFreq;
    const int nThumbExtent = bVert ? rectThumb.Height() : rectThumb.Width();
    const int nStart = bVert ? rectChannel.top : rectChannel.left;
    const int nEnd = bVert ? rectChannel.bottom : rectChannel.right;
    for (int i = 0; i < nCount; ++i)
    {
        int p = GetTicPos(bAutoTicks ? (i + 1) * nStep - 1 : i);
        if (p < 0)
        {
            // The two end ticks have no index of their own.
            if (i == nCount - 2)
                p = nStart + nThumbExtent / 2;
            else if (i == nCount - 1)
                p = nEnd - nThumbExtent / 2 - 1;
            else
                continue;
        }
        arPositions.Add(p);
    }
}

// --- Painting ---

BOOL CKVXPSliderCtrl::OnEraseBkgnd(CDC* pDC)
{
    if (IsCustomDrawn())
        return TRUE;
    return CSliderCtrl::OnEraseBkgnd(pDC);
}

void CKVXPSliderCtrl::OnPaint()
{
    if (!IsCustomDrawn())
    {
        Default();
        return;
    }
    CKVXPPaintDC dc(this);
    OnDraw(&dc);
}

LRESULT CKVXPSliderCtrl::OnPrintClient(WPARAM wParam, LPARAM lParam)
{
    if (!IsCustomDrawn())
        return Default();
    if ((lParam & PRF_CLIENT) != 0)
        OnDraw(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
    return 0;
}

void CKVXPSliderCtrl::OnDraw(CDC* pDCPaint)
{
    const BOOL bWasPainting = m_bPainting;
    m_bPainting = TRUE;
    {
        CKVXPBufferedDC buffer(*pDCPaint, this, 0, 1.0);
        CDC* pDC = buffer.GetDC();
        CKVXPVisualManager* pVM = CKVXPVisualManager::GetCurrent();
        if (!pVM->DrawParentBarBackground(this, pDC, nullptr, FALSE))
            GetUtilities()->DrawParentBackground(this, pDC);

        const DWORD dwStyle = GetStyle();
        const BOOL bVert = (dwStyle & TBS_VERT) != 0;
        const BOOL bTicksBefore = (dwStyle & (TBS_BOTH | TBS_TOP)) != 0;
        const BOOL bTicksAfter = (dwStyle & TBS_BOTH) != 0 || (dwStyle & TBS_TOP) == 0;
        const BOOL bFocused = ::GetFocus() == m_hWnd;

        const CRect rectChannel = GetChannelRectOriented();
        const CRect rectSel = GetSelectionRect();
        CKVXPImageFlagScope scope(m_bOnGlass);
        OnDrawChannel(pDC, bVert, rectChannel, m_bOnGlass);

        CRect rectThumb;
        GetThumbRect(&rectThumb);
        const int L = std::max(3, (bVert ? rectThumb.Height() : rectThumb.Width()) / 3);

        CArray<int, int> arTicks;
        if ((dwStyle & TBS_NOTICKS) == 0)
            CollectTickPositions(arTicks, rectChannel, rectThumb);
        const BOOL bReversed = IsReversed();
        for (int i = 0; i < arTicks.GetSize(); ++i)
        {
            const int p = arTicks[i];
            for (BOOL bBefore : {TRUE, FALSE})
            {
                if (bBefore ? !bTicksBefore : !bTicksAfter)
                    continue;
                CRect rectTick;
                if (bVert)
                    rectTick = bBefore ? CRect(rectThumb.left - 1 - L, p, rectThumb.left - 1, p + 1)
                                       : CRect(rectThumb.right + 1, p, rectThumb.right + 1 + L, p + 1);
                else
                    rectTick = bBefore ? CRect(p, rectThumb.top - 1 - L, p + 1, rectThumb.top - 1)
                                       : CRect(p, rectThumb.bottom + 1, p + 1, rectThumb.bottom + 1 + L);
                if (rectTick.IsRectEmpty())
                    continue;
                if (bReversed)
                    MirrorRect(rectTick);
                pVM->DrawSliderTick(pDC, this, rectTick, bVert, bBefore, m_bOnGlass);
            }
        }

        if (!rectSel.IsRectEmpty() && GetNumTics() >= 2 && !m_bProgressMode && (dwStyle & TBS_NOTICKS) == 0 &&
            !arTicks.IsEmpty())
        {
            for (int k = 0; k < 2; ++k)
            {
                const int c = bVert ? (k == 0 ? rectSel.top : rectSel.bottom) : (k == 0 ? rectSel.left : rectSel.right);
                for (BOOL bBefore : {TRUE, FALSE})
                {
                    if (bBefore ? !bTicksBefore : !bTicksAfter)
                        continue;
                    CRect rectMarker;
                    if (bVert)
                        rectMarker = bBefore ? CRect(rectThumb.left - 1 - L, c, rectThumb.left - 1, c + 1)
                                             : CRect(rectThumb.right + 1, c, rectThumb.right + 1 + L, c + 1);
                    else
                        rectMarker = bBefore
                                         ? CRect(c - L / 2 - 2, rectThumb.top - 1 - L, c + L / 2 - 1, rectThumb.top - 1)
                                         : CRect(c - L / 2 - 2, rectThumb.bottom + 1, c + L / 2 - 1,
                                                 rectThumb.bottom + 1 + L);
                    if (k == 1)
                        rectMarker.OffsetRect(bVert ? 0 : L, bVert ? L : 0);
                    if (!rectMarker.IsRectEmpty())
                        pVM->DrawSliderSelectionMarker(pDC, this, rectMarker, k == 0, bVert, bBefore, m_bOnGlass);
                }
            }
        }

        if ((dwStyle & TBS_NOTHUMB) == 0)
        {
            const BOOL bHighlighted = m_bThumbHot || (bFocused && !m_bProgressMode);
            OnDrawThumb(pDC, rectThumb, bHighlighted, m_bThumbPressed, IsCtrlDisabled(), bVert, bTicksBefore,
                        bTicksAfter, m_bOnGlass);
        }

        const int nFocusMode = m_nFocusRectMode == 2 ? GetUtilities()->IsFocusRectVisible(this) : m_nFocusRectMode;
        if (bFocused && nFocusMode != 0)
        {
            CRect rectClient;
            GetClientRect(&rectClient);
            if (m_bOnGlass)
                CKVXPDrawHelper(*pDC).DrawDottedRect(rectClient, RGB(127, 127, 127));
            else
                pDC->DrawFocusRect(rectClient);
        }
    }
    m_bPainting = bWasPainting;
}

void CKVXPSliderCtrl::OnDrawChannel(CDC* pDC, BOOL bVert, CRect rectChannel, BOOL bGlass)
{
    CKVXPVisualManager::GetCurrent()->DrawSliderChannel(pDC, this, bVert, rectChannel, bGlass);
}

void CKVXPSliderCtrl::OnDrawThumb(CDC* pDC, CRect rectThumb, BOOL bHighlighted, BOOL bPressed, BOOL bDisabled,
                                  BOOL bVert, BOOL bLeftTop, BOOL bRightBottom, BOOL bGlass)
{
    CKVXPVisualManager::GetCurrent()->DrawSliderThumb(pDC, this, rectThumb, bHighlighted, bPressed, bDisabled, bVert,
                                                      bLeftTop, bRightBottom, bGlass);
}

CRect CKVXPSliderCtrl::GetSelectionRect()
{
    CRect rectResult(0, 0, 0, 0);
    const int nMin = GetRangeMin();
    const int nMax = GetRangeMax();
    if (GetSafeHwnd() == nullptr || !IsSelRangeEnabled() || nMin >= nMax)
        return rectResult;

    int nStart = nMin;
    int nEnd = GetPos();
    if (!m_bProgressMode)
        GetSelection(nStart, nEnd);
    nStart = std::clamp(nStart, nMin, nMax);
    nEnd = std::clamp(nEnd, nMin, nMax);
    if (nStart >= nEnd)
        return rectResult;

    const BOOL bVert = (GetStyle() & TBS_VERT) != 0;
    const CRect rectChannel = GetChannelRectOriented();
    CRect rectThumb(0, 0, 0, 0);
    if ((GetStyle() & TBS_NOTHUMB) == 0)
        GetThumbRect(&rectThumb);
    const int h = (bVert ? rectThumb.Height() : rectThumb.Width()) / 2;
    const int nChannelStart = bVert ? rectChannel.top : rectChannel.left;
    const int nChannelLength = bVert ? rectChannel.Height() : rectChannel.Width();
    const double s = static_cast<double>(nChannelLength - h) / (nMax - nMin);

    rectResult = rectChannel;
    int nStartEdge = nChannelStart;
    if (!m_bProgressMode)
    {
        if (bVert)
            rectResult.DeflateRect(1, 0);
        else
            rectResult.DeflateRect(0, 1);
        nStartEdge = nChannelStart + RoundHalfUp((nStart - nMin) * s + h);
    }
    int nEndEdge = nChannelStart + RoundHalfUp((nEnd - nMin) * s);

    if (!m_bProgressMode && m_bSnapRangeToTicks)
    {
        CArray<int, int> arTicks;
        CollectTickPositions(arTicks, rectChannel, rectThumb);
        BOOL bStartDecided = FALSE;
        for (int i = 0; i < arTicks.GetSize(); ++i)
        {
            const int p = arTicks[i];
            if (!bStartDecided && p >= nStartEdge)
            {
                bStartDecided = TRUE;
                if (p > nStartEdge && i > 0)
                    nStartEdge = arTicks[i - 1] + 1;
            }
            if (p > nEndEdge)
            {
                nEndEdge = p;
                break;
            }
        }
    }

    if (bVert)
    {
        rectResult.top = nStartEdge;
        rectResult.bottom = nEndEdge;
    }
    else
    {
        rectResult.left = nStartEdge;
        rectResult.right = nEndEdge;
    }
    if (IsReversed())
        MirrorRect(rectResult);
    return rectResult;
}

// --- Trackbar messages ---

LRESULT CKVXPSliderCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case TBM_SETTICFREQ:
        m_nTickFreq = static_cast<int>(wParam);
        break;
    case TBM_GETPOS:
    {
        const LRESULT lPos = CSliderCtrl::WindowProc(message, wParam, lParam);
        // The fill follows moves the trackbar made on its own.
        RefreshProgressFill(static_cast<int>(lPos));
        return lPos;
    }
    case TBM_SETPOS:
    {
        const LRESULT lResult = CSliderCtrl::WindowProc(message, wParam, lParam);
        if (wParam != 0)
        {
            if (IsReversed())
                FullRedraw();
            else
                RefreshProgressFill(static_cast<int>(CSliderCtrl::WindowProc(TBM_GETPOS, 0, 0)));
        }
        return lResult;
    }
    default:
        break;
    }
    const LRESULT lResult = CSliderCtrl::WindowProc(message, wParam, lParam);
    // Every caller sees the thumb where it is drawn.
    if (message == TBM_GETTHUMBRECT && lParam != 0 && IsReversed())
        MirrorRect(*reinterpret_cast<CRect*>(lParam));
    return lResult;
}

// --- Position ---

BOOL CKVXPSliderCtrl::SetPosFromPoint(CPoint pt, BOOL bFinal)
{
    const int nOldPos = GetPos();
    const int nMin = GetRangeMin();
    const long long nSpan = static_cast<long long>(GetRangeMax()) - nMin;
    const BOOL bVert = (GetStyle() & TBS_VERT) != 0;
    CRect rectChannel;
    GetChannelRect(&rectChannel);
    CRect rectThumb;
    GetThumbRect(&rectThumb);

    int nCoord = bVert ? pt.y : pt.x;
    if (IsReversed())
        nCoord = rectChannel.left + rectChannel.right - nCoord;
    const int nHalfThumb = ((bVert ? rectThumb.Height() : rectThumb.Width()) + 1) / 2;
    const int nTrackStart = rectChannel.left + nHalfThumb;
    const int nTrackLength = rectChannel.right - nHalfThumb - nTrackStart;
    if (nTrackLength > 0)
    {
        const long long nNewPos = nMin + (static_cast<long long>(nCoord) - nTrackStart) * nSpan / nTrackLength;
        const long long nClamped = std::clamp<long long>(nNewPos, INT_MIN, INT_MAX);
        SendMessage(TBM_SETPOS, TRUE, static_cast<LPARAM>(nClamped));
    }
    if (GetPos() == nOldPos)
        return FALSE;
    NotifyPosChanged(nOldPos);
    PostScrollNotification(bFinal ? TB_THUMBPOSITION : TB_THUMBTRACK);
    return TRUE;
}

BOOL CKVXPSliderCtrl::OnKeyStep(UINT nChar)
{
    const int nMin = GetRangeMin();
    const int nMax = GetRangeMax();
    const int nPos = GetPos();
    const int nPage = std::max(1, RoundHalfUp((static_cast<double>(nMax) - nMin) * 0.2));
    long long nNew = nPos;
    switch (nChar)
    {
    case VK_PRIOR:
        nNew = static_cast<long long>(nPos) + nPage;
        break;
    case VK_NEXT:
        nNew = static_cast<long long>(nPos) - nPage;
        break;
    case VK_END:
        nNew = nMax;
        break;
    case VK_HOME:
        nNew = nMin;
        break;
    case VK_LEFT:
    case VK_UP:
        nNew = static_cast<long long>(nPos) + 1;
        break;
    case VK_RIGHT:
    case VK_DOWN:
        nNew = static_cast<long long>(nPos) - 1;
        break;
    default:
        return FALSE;
    }
    const int nClamped = static_cast<int>(std::clamp<long long>(nNew, nMin, nMax));
    if (nClamped != nPos)
    {
        SendMessage(TBM_SETPOS, TRUE, nClamped);
        NotifyPosChanged(nPos);
        PostScrollNotification(TB_THUMBPOSITION);
    }
    return TRUE;
}

void CKVXPSliderCtrl::OnClickEndButton(BOOL bMinus)
{
    const BOOL bRtl = (GetStyle() & TBS_VERT) == 0 && (GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    if (bRtl)
        bMinus = !bMinus;
    const int nStep = GetEndButtonStepValue();
    const int nPos = GetPos();
    const int nNew = bMinus ? std::max(GetRangeMin(), nPos - nStep) : std::min(GetRangeMax(), nPos + nStep);
    if (nNew == nPos)
        return;
    SendMessage(TBM_SETPOS, TRUE, nNew);
    FullRedraw();
    PostScrollNotification(TB_THUMBPOSITION);
    NotifyPosChanged(nPos);
}

// --- Mouse ---

void CKVXPSliderCtrl::OnMouseMove(UINT nFlags, CPoint point)
{
    const BOOL bWasHot = m_bThumbHot;
    const int nOldPos = GetPos();
    if ((GetStyle() & TBS_NOTHUMB) != 0)
    {
        m_bThumbHot = FALSE;
        CSliderCtrl::OnMouseMove(nFlags, point);
        NotifyPosChanged(nOldPos);
        return;
    }
    CRect rectThumb;
    GetThumbRect(&rectThumb);
    m_bThumbHot = rectThumb.PtInRect(point);
    // Moves made here are reported by SetPosFromPoint itself.
    if (m_bDragging)
        SetPosFromPoint(point, FALSE);
    else if (!IsReversed())
        CSliderCtrl::OnMouseMove(nFlags, point);
    if (!m_bDragging)
        NotifyPosChanged(nOldPos);
    if (bWasHot != m_bThumbHot)
        RedrawClient();
    if (!m_bLeaveTracking)
    {
        m_bLeaveTracking = TRUE;
        GetUtilities()->TrackMouse(this, TME_LEAVE, HOVER_DEFAULT, TRUE);
    }
}

void CKVXPSliderCtrl::OnMouseLeave()
{
    m_bLeaveTracking = FALSE;
    if (m_bThumbHot)
    {
        m_bThumbHot = FALSE;
        RedrawClient();
    }
}

void CKVXPSliderCtrl::OnLButtonDown(UINT nFlags, CPoint point)
{
    m_bDragging = FALSE;
    m_nChannelPaging = 0;
    CRect rectThumb;
    GetThumbRect(&rectThumb);
    if ((GetStyle() & TBS_NOTHUMB) == 0)
    {
        m_bThumbPressed = rectThumb.PtInRect(point);
        if (m_bThumbPressed)
            RedrawClient();
    }
    const int nOldPos = GetPos();
    const BOOL bReversed = IsReversed();
    if (m_bOwnTracking || (bReversed && m_bThumbPressed))
    {
        m_bThumbHot = TRUE;
        m_bThumbPressed = TRUE;
        m_bDragging = TRUE;
        SetCapture();
        SetFocus();
        SetPosFromPoint(point, FALSE);
        return;
    }
    else if (bReversed)
    {
        const BOOL bBefore = (GetStyle() & TBS_VERT) != 0 ? point.y < rectThumb.top : point.x < rectThumb.left;
        m_nChannelPaging = bBefore ? -1 : 1;
        OnKeyStep(bBefore ? VK_PRIOR : VK_NEXT);
        SetFocus();
        SetCapture();
        SetTimer(kPagingTimer, kPagingPeriod, nullptr);
        return;
    }
    CSliderCtrl::OnLButtonDown(nFlags, point);
    NotifyPosChanged(nOldPos);
}

void CKVXPSliderCtrl::OnLButtonUp(UINT nFlags, CPoint point)
{
    StopChannelPaging();
    if (m_bThumbPressed)
    {
        m_bThumbPressed = FALSE;
        RedrawClient();
    }
    const int nOldPos = GetPos();
    if (m_bDragging)
    {
        m_bDragging = FALSE;
        if (::GetCapture() == m_hWnd)
            ReleaseCapture();
        SetPosFromPoint(point, TRUE);
        return;
    }
    CSliderCtrl::OnLButtonUp(nFlags, point);
    NotifyPosChanged(nOldPos);
}

void CKVXPSliderCtrl::OnCancelMode()
{
    CSliderCtrl::OnCancelMode();
    m_bThumbHot = FALSE;
    m_bThumbPressed = FALSE;
    if ((m_nEndButtonsMode != 0 || m_bDragging) && ::GetCapture() == m_hWnd)
    {
        ReleaseCapture();
        if (m_nRepeatDelay != 0)
            KillTimer(kRepeatTimer);
    }
    StopChannelPaging();
    m_bDragging = FALSE;
    FullRedraw();
}

void CKVXPSliderCtrl::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kPagingTimer && m_nChannelPaging != 0)
    {
        CPoint pt;
        ::GetCursorPos(&pt);
        ScreenToClient(&pt);
        CRect rectClient;
        GetClientRect(&rectClient);
        if (!rectClient.PtInRect(pt))
            return;
        const int nOldPos = GetPos();
        OnKeyStep(m_nChannelPaging < 0 ? VK_PRIOR : VK_NEXT);
        if (GetPos() == nOldPos)
            StopChannelPaging();
        return;
    }
    const int nOldPos = GetPos();
    CSliderCtrl::OnTimer(nIDEvent);
    RefreshProgressFill(GetPos());
    NotifyPosChanged(nOldPos);
}

// --- Keyboard and wheel ---

BOOL CKVXPSliderCtrl::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message != WM_KEYDOWN || ::GetFocus() != m_hWnd)
        return CSliderCtrl::PreTranslateMessage(pMsg);
    const UINT nChar = static_cast<UINT>(pMsg->wParam);
    if (m_nEndButtonsMode != 0 && (nChar == VK_ADD || nChar == VK_SUBTRACT))
    {
        BOOL bUp = nChar == VK_ADD;
        if ((GetStyle() & TBS_VERT) == 0 && (GetExStyle() & WS_EX_LAYOUTRTL) != 0)
            bUp = !bUp;
        const int nStep = GetEndButtonStepValue();
        const int nPos = GetPos();
        // The trackbar's own key handling makes the last unit of the move, with its usual notifications; it is
        // reported here once, from the position before the key.
        if (bUp && static_cast<long long>(nPos) + nStep < GetRangeMax())
        {
            SendMessage(TBM_SETPOS, TRUE, nPos + nStep - 1);
            DefWindowProc(WM_KEYDOWN, VK_RIGHT, 0);
        }
        else if (bUp)
        {
            DefWindowProc(WM_KEYDOWN, VK_END, 0);
        }
        else if (GetRangeMin() < static_cast<long long>(nPos) - nStep)
        {
            SendMessage(TBM_SETPOS, TRUE, nPos - nStep + 1);
            DefWindowProc(WM_KEYDOWN, VK_LEFT, 0);
        }
        else
        {
            DefWindowProc(WM_KEYDOWN, VK_HOME, 0);
        }
        if (GetPos() != nPos)
        {
            NotifyPosChanged(nPos);
            if (IsReversed() && !m_bProgressMode)
                FullRedraw();
        }
        return TRUE;
    }
    if (IsReversed() && OnKeyStep(nChar))
        return TRUE;
    return CSliderCtrl::PreTranslateMessage(pMsg);
}

void CKVXPSliderCtrl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    const int nOldPos = GetPos();
    CSliderCtrl::OnKeyDown(nChar, nRepCnt, nFlags);
    NotifyPosChanged(nOldPos);
}

BOOL CKVXPSliderCtrl::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
{
    const int nOldPos = GetPos();
    const BOOL bRtl = (GetStyle() & TBS_VERT) == 0 && (GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    if (!IsReversed() || bRtl)
    {
        const BOOL bResult = CSliderCtrl::OnMouseWheel(nFlags, zDelta, pt);
        NotifyPosChanged(nOldPos);
        return bResult;
    }
    const int nMin = GetRangeMin();
    const int nMax = GetRangeMax();
    const int nStep = std::max(1, RoundHalfUp((static_cast<double>(nMax) - nMin) * 0.04));
    const long long nNew =
        static_cast<long long>(nOldPos) + static_cast<long long>(nStep) * CKVXPUtilities::NormalizeWheelDelta(zDelta, TRUE);
    SendMessage(TBM_SETPOS, TRUE, static_cast<int>(std::clamp<long long>(nNew, nMin, nMax)));
    if (GetPos() != nOldPos)
    {
        FullRedraw();
        PostScrollNotification(TB_THUMBPOSITION);
    }
    NotifyPosChanged(nOldPos);
    return TRUE;
}

// --- Window life ---

int CKVXPSliderCtrl::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CSliderCtrl::OnCreate(lpCreateStruct) == -1)
        return -1;
    ScaleEndButtonSize();
    if (m_bFrameChangePending)
        PostMessage(s_nFrameChangeMessage);
    return 0;
}

void CKVXPSliderCtrl::PreSubclassWindow()
{
    CSliderCtrl::PreSubclassWindow();
    ScaleEndButtonSize();
    if (m_bFrameChangePending)
        PostMessage(s_nFrameChangeMessage);
}

void CKVXPSliderCtrl::OnEnable(BOOL bEnable)
{
    CSliderCtrl::OnEnable(bEnable);
    FullRedraw();
}

LRESULT CKVXPSliderCtrl::OnApplyFrameChange(WPARAM, LPARAM)
{
    m_bFrameChangePending = FALSE;
    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    FullRedraw();
    return 0;
}

LRESULT CKVXPSliderCtrl::OnSetControlVMMode(WPARAM wParam, LPARAM)
{
    m_bVisualManagerStyle = static_cast<BOOL>(wParam);
    if (GetSafeHwnd() != nullptr)
        FullRedraw();
    return 0;
}

LRESULT CKVXPSliderCtrl::OnSetControlAero(WPARAM wParam, LPARAM)
{
    m_bOnGlass = static_cast<BOOL>(wParam);
    return 0;
}

// Custom-drawn scroll bars: one bar (CKVXPScrollBarImpl), used both for a window's own non-client bars and
// by the scroll-bar control, and the host mix-in (CKVXPScrollBarsHost) that takes a window's scroll-bar area
// over while the visual manager draws scroll bars.
#pragma once

#include "mfc/mfc.h"

#include <algorithm>

// Sent by an owner-drawn scroll-bar control to its owner: wParam the control id, lParam the draw record.
extern const UINT KVXM_ON_DRAW_SCROLLBAR;
// Asks a host to repaint its bars: wParam -1 both bars and the size box, 0 horizontal, 1 vertical;
// lParam the HDC to paint into, or 0.
extern const UINT KVXM_REDRAW_SCROLLBAR;
// Sent by a scroll-bar control to its owner to erase a collapsed bar: wParam the control id, lParam the
// draw record.
extern const UINT KVXM_ON_ERASE_COMPACT_SCROLLBAR;

class CKVXPScrollBarsHost;

class CKVXPScrollBarImpl
{
public:
    // Part codes of hit testing and of the hot and pressed parts.
    enum
    {
        partNone = 0,
        partFirstArrow = 1,
        partSecondArrow = 2,
        partThumb = 3,
        partTrackBefore = 4,
        partTrackAfter = 5,
        partTrackNoThumb = 6
    };
    enum
    {
        idFirstRepeatTimer = 1111,
        idRepeatTimer = 2222
    };
    // Dragging this far across the bar snaps the thumb back; not DPI-scaled on purpose.
    static constexpr int nDragSnapBackDistance = 150;
    static constexpr UINT nCompactDelay = 500;
    // Auto-repeat intervals of a held arrow or track: the first step after the press, then each next one.
    static UINT AFXAPI GetFirstRepeatDelay() { return std::max<UINT>(::GetDoubleClickTime(), 200); }
    static UINT AFXAPI GetRepeatDelay() { return std::max<UINT>(::GetDoubleClickTime() / 8, 50); }

    explicit CKVXPScrollBarImpl(BOOL bHorz = FALSE);
    virtual ~CKVXPScrollBarImpl();
    CKVXPScrollBarImpl(const CKVXPScrollBarImpl&) = delete;
    CKVXPScrollBarImpl& operator=(const CKVXPScrollBarImpl&) = delete;

    BOOL SetCompact(BOOL bCompact);
    BOOL IsCompactAllowed() const;
    void SyncCompactWithDefault();

    int GetBarIndex() const { return m_bWindowBar ? (m_bHorz ? SB_HORZ : SB_VERT) : SB_CTL; }
    BOOL GetScrollInfo(CWnd* pWnd, SCROLLINFO* pInfo) const;
    int GetScrollPos(CWnd* pWnd) const;
    int SetScrollPos(CWnd* pWnd, int nPos, BOOL bRedraw = TRUE);
    void Redraw(CWnd* pWnd, const RECT* pRect = nullptr);

    CRect GetThumbRect(BOOL bEnabled, const SCROLLINFO& si) const;
    int HitTest(CWnd* pWnd, POINT pt) const;
    void DrawBar(CDC* pDC, BOOL bEnabled, const SCROLLINFO& si, POINT ptOffset, BOOL bDrawBackground);

    BOOL OnLButtonDown(CWnd* pWnd, int x, int y);
    BOOL OnLButtonDblClk(CWnd* pWnd, int x, int y) { return OnLButtonDown(pWnd, x, y); }
    BOOL OnLButtonUp(CWnd* pWnd, int x, int y);
    BOOL OnMouseMove(CWnd* pWnd, BOOL bButtonDown, int x, int y);
    void OnMouseLeave(CWnd* pWnd);
    BOOL EndTracking(CWnd* pWnd, int x, int y);
    BOOL OnTimer(CWnd* pWnd, UINT_PTR nIDEvent);
    BOOL ScrollByPart(CWnd* pWnd);
    int PosFromThumb(int nOffset, int nTrackStart, int nTrackEnd, const SCROLLINFO& si) const;

    // Drawing customization points; the base draws through the current visual manager.
    virtual void DrawThumb(CDC* pDC, CRect rect, BOOL bHorz, BOOL bHighlighted, BOOL bPressed, BOOL bDisabled);
    virtual void FillArea(CDC* pDC, CRect rect, BOOL bHorz);
    virtual void DrawArrowButton(CDC* pDC, CRect rect, BOOL bHorz, BOOL bHighlighted, BOOL bPressed, BOOL bFirst,
                                 BOOL bDisabled);
    virtual void DrawTrack(CDC* pDC, CRect rect, BOOL bHorz, BOOL bHighlighted, BOOL bPressed, BOOL bFirst,
                           BOOL bDisabled);
    virtual CWnd* GetDrawingWnd() { return nullptr; }

    // The message filter of a host window; the host's own HandleHostMessage forwards here.
    static LRESULT AFXAPI HandleHostMessage(CKVXPScrollBarsHost* pHost, UINT msg, WPARAM wParam, LPARAM lParam,
                                            BOOL* pbHandled);

    // The full arrow length (system metric for the host window's DPI).
    int GetArrowLength(CWnd* pWnd) const;
    // The two arrow rectangles as drawn and hit-tested (halved in a bar shorter than two arrows).
    void GetArrowRects(CWnd* pWnd, CRect& rectFirst, CRect& rectSecond) const;
    BOOL IsCompactTimerRunning() const { return m_nCompactTimer != 0; }

    BOOL m_bWindowBar;
    CRect m_rectBar;
    BOOL m_bHorz;
    int m_nHotPart;
    int m_nPressedPart;
    CRect m_rectDragThumb;
    CRect m_rectDragStartThumb;
    CPoint m_ptDragStart;
    int m_nDragPos;
    BOOL m_bTracking;
    BOOL m_bCompactNow;
    UINT m_nDisabledArrows;
    BOOL m_bCompactWanted;
    BOOL m_bFollowGlobalDefault;
    UINT_PTR m_nFirstRepeatTimer;
    UINT_PTR m_nRepeatTimer;
    UINT_PTR m_nCompactTimer;
    // A handle, not a CWnd*: a temporary window object may not outlive the press.
    HWND m_hWndPrevCapture;
    BOOL m_bSetPosOnRelease;
    COLORREF m_clrCompactFill;
    HWND m_hWndHost;
    BOOL m_bNcLeaveTracking;

    // Library-wide: whether bars start collapsed, and one bit per kind of host window that may use custom
    // bars (0 turns the host filter off).
    static BOOL s_bCompactDefault;
    static UINT s_nCustomScrollBarMask;

protected:
    void StartCompactTimer();
    void StopCompactTimer();
    // The window that drawing hands to the visual manager and the notification target.
    CWnd* GetNotifyTarget(CWnd* pWnd) const;
    void SendScrollMessage(CWnd* pWnd, int nCode, int nPos);
    BOOL IsUnarmedDropDownList(CWnd* pWnd, BOOL bArm);
    BOOL IsDropDownList(CWnd* pWnd) const;
    CPoint ToHitPoint(CWnd* pWnd, int x, int y) const;

private:
    static void CALLBACK CompactTimerProc(HWND hWnd, UINT nMsg, UINT_PTR nIDEvent, DWORD dwTime);
    void OnCompactTimer();
};

// The mix-in of windows whose own scroll bars the library draws. The window derives from its window class
// first and from this second, routes every message through HandleHostMessage from its WindowProc and calls
// HostWindowProc for what the filter did not handle.
class CKVXPScrollBarsHost
{
public:
    explicit CKVXPScrollBarsHost(CWnd* pHostWnd);
    virtual ~CKVXPScrollBarsHost() {}
    CKVXPScrollBarsHost(const CKVXPScrollBarsHost&) = delete;
    CKVXPScrollBarsHost& operator=(const CKVXPScrollBarsHost&) = delete;

    // The host window's own processing (CWnd::WindowProc of the window class).
    virtual LRESULT HostWindowProc(UINT msg, WPARAM wParam, LPARAM lParam) = 0;
    virtual BOOL IsCustomScrollBarsEnabled() { return TRUE; }
    // Whether WM_NCPAINT is painted by the filter around the window's own frame painting.
    virtual BOOL HandlesNcPaint() { return TRUE; }
    // TRUE swallows the bar's own SB_THUMBTRACK notification.
    virtual BOOL OnScrollThumbTrack(BOOL /*bVert*/, int /*nTrackPos*/) { return FALSE; }
    // Messages after which the scroll state is compared with the cache.
    virtual BOOL IsScrollInfoMessage(UINT msg, WPARAM /*wParam*/, LPARAM /*lParam*/)
    {
        return msg == WM_PAINT || msg == WM_MOUSEWHEEL;
    }
    // Fills the area of a collapsed bar (or the size box) with the window's background; TRUE when done,
    // with the thumb colour stored through pColor.
    virtual BOOL FillScrollBarBackground(CDC* /*pDC*/, RECT /*rect*/, BOOL /*bHorz*/, COLORREF* /*pColor*/)
    {
        return FALSE;
    }

    LRESULT HandleHostMessage(UINT msg, WPARAM wParam, LPARAM lParam, BOOL* pbHandled)
    {
        return CKVXPScrollBarImpl::HandleHostMessage(this, msg, wParam, lParam, pbHandled);
    }
    // nWhich: -1 both bars and the size box, 0 horizontal, 1 vertical.
    void PaintNonClientBars(HRGN hClip, int nWhich, HDC hDC);

    // Reads the window's scroll styles and ex-styles into the cache.
    void ReadScrollStyles();
    // Window coordinates of a screen point (mirrored in a right-to-left window).
    CPoint ScreenToWindowPoint(POINT ptScreen) const;

    CWnd* m_pHostWnd;
    DWORD m_dwScrollStyles;
    DWORD m_dwScrollExStyles;
    BOOL m_bInStyleChange;
    CKVXPScrollBarImpl m_vertBar;
    CKVXPScrollBarImpl m_horzBar;
    CRect m_rectSizeBox;
    SCROLLINFO m_siCache[2];
    BOOL m_bIsView;
};

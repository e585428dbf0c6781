// Scrolling views and form views: a view larger than its window, and a view made from a dialog template.
#pragma once

#include "mfc/view.h"

// The mapping mode of a scroll view that stretches its whole extent over the client area (no scroll bars).
#define MM_SCALETOFIT (-1)
// No mapping mode yet: SetScrollSizes has not been called.
#define MM_NONE 0

class CScrollView : public CView
{
    DECLARE_DYNAMIC(CScrollView)
protected:
    CScrollView() = default;

public:
    // sizeDefault as the page or line size asks for a tenth of the total (of the page, for the line).
    static const SIZE sizeDefault;

    // The document's extent in logical units of nMapMode (any fixed mode: MM_TEXT, MM_LOMETRIC, ...);
    // the page and line steps are logical too. The scroll bars show only when the window is smaller.
    void SetScrollSizes(int nMapMode, SIZE sizeTotal, const SIZE& sizePage = sizeDefault,
        const SIZE& sizeLine = sizeDefault);
    // Stretches the logical extent sizeTotal over the client area instead of scrolling.
    void SetScaleToFitSize(SIZE sizeTotal);

    // The position in logical units (y negative in the modes whose y axis points up).
    CPoint GetScrollPosition() const;
    CPoint GetDeviceScrollPosition() const;
    // Scrolls so that the logical point pt is the top left of the client, within the scroll range.
    void ScrollToPosition(POINT pt);
    CSize GetTotalSize() const { return m_totalLog; }
    void GetDeviceScrollSizes(int& nMapMode, SIZE& sizeTotal, SIZE& sizePage, SIZE& sizeLine) const;

    // Paints the client area right of and below the document's extent; pDC is in device units (not prepared).
    void FillOutsideRect(CDC* pDC, CBrush* pBrush);
    // Resizes the parent frame so that the view's client fits the document (only ever smaller with bShrinkOnly).
    void ResizeParentToFit(BOOL bShrinkOnly = TRUE);
    void CheckScrollBars(BOOL& bHasHorzBar, BOOL& bHasVertBar) const;

    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;
    // nScrollCode: the horizontal SB_ code in the low byte, the vertical one in the high byte, 0xFF for none.
    BOOL OnScroll(UINT nScrollCode, UINT nPos, BOOL bDoScroll = TRUE) override;
    // Scrolls by a device offset, clamped to the range: FALSE when nothing moves.
    BOOL OnScrollBy(CSize sizeScroll, BOOL bDoScroll = TRUE) override;

protected:
    int m_nMapMode = MM_NONE;
    CSize m_totalLog;   // the extent in logical units
    CSize m_totalDev;   // the extent in device units (the client size when scaling to fit)
    CSize m_pageDev;    // the page step in device units
    CSize m_lineDev;    // the line step in device units
    BOOL m_bCenter = FALSE;  // a document smaller than the client is centred in it
    BOOL m_bInsideUpdate = FALSE;

    void ScrollToDevicePosition(POINT ptDev);
    // Shows, hides and ranges the scroll bars for the client size; moves the position into range.
    void UpdateBars();
    // The client size the window would have without its scroll bars; FALSE when there is no room for them.
    BOOL GetTrueClientSize(CSize& size, CSize& sizeSb);
    void GetScrollBarSizes(CSize& sizeSb);
    void GetScrollBarState(CSize sizeClient, CSize& needSb, CSize& sizeRange, CPoint& ptMove, BOOL bInsideClient);
    BOOL DoMouseWheel(UINT fFlags, short zDelta, CPoint point);

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);

    DECLARE_MESSAGE_MAP()
};

// A view whose window is a modeless child dialog made from a template; its controls exchange data with
// the view's members through DoDataExchange.
class CFormView : public CScrollView
{
    DECLARE_DYNAMIC(CFormView)
protected:
    explicit CFormView(LPCTSTR lpszTemplateName) : m_lpszTemplateName(lpszTemplateName) {}
    explicit CFormView(UINT nIDTemplate) : m_lpszTemplateName(MAKEINTRESOURCE(nIDTemplate)) {}

public:
    // The template's window, given the requested id, position, size and border; the scroll extent is the
    // template's size.
    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
        CWnd* pParentWnd, UINT nID, CCreateContext* pContext = nullptr) override;
    // The frames' accelerators first, then the dialog keys (tab, arrows, mnemonics).
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // Fills the controls from the members (UpdateData(FALSE)).
    void OnInitialUpdate() override;

    LPCTSTR m_lpszTemplateName;

protected:
    CCreateContext* m_pCreateContext = nullptr;  // for OnCreate, which the dialog manager gives no parameter
    HWND m_hWndFocus = nullptr;                  // the control that gets the focus back

    // The controls draw themselves.
    void OnDraw(CDC* pDC) override;
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;
    void OnActivateFrame(UINT nState, CFrameWnd* pDeactivateFrame) override;
    // Remembers the focused control when it is one of the form's.
    BOOL SaveFocusControl();

    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnSetFocus(CWnd* pOldWnd);

    DECLARE_MESSAGE_MAP()
};

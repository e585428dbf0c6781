// Splitter windows: a grid of panes separated by bars the user drags, with shared scroll bars.
#pragma once

#include "mfc/view.h"

// Splitter styles, in the low bits of the window style a plain child window does not use.
#define SPLS_DYNAMIC_SPLIT 0x0001L  // the user adds and removes rows and columns with the split boxes
#define SPLS_INVERT_TRACKER 0x0002L // the tracker is drawn by inverting the screen

class CSplitterWnd : public CWnd
{
    DECLARE_DYNAMIC(CSplitterWnd)
public:
    CSplitterWnd();
    ~CSplitterWnd() override;

    // A splitter of up to nMaxRows x nMaxCols (each 1 or 2) panes of the context's view class, one pane
    // at first; panes come and go as the user splits. Panes keep at least sizeMin.
    BOOL Create(CWnd* pParentWnd, int nMaxRows, int nMaxCols, SIZE sizeMin, CCreateContext* pContext,
        DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL | SPLS_DYNAMIC_SPLIT,
        UINT nID = AFX_IDW_PANE_FIRST);
    // A fixed grid of nRows x nCols (up to 16 each); every pane is then made with CreateView.
    BOOL CreateStatic(CWnd* pParentWnd, int nRows, int nCols, DWORD dwStyle = WS_CHILD | WS_VISIBLE,
        UINT nID = AFX_IDW_PANE_FIRST);
    // The pane (row, col) of class pViewClass, sizeInit its ideal size. Without a context the new view
    // shows the document of the active pane and gets its initial update at once.
    virtual BOOL CreateView(int row, int col, CRuntimeClass* pViewClass, SIZE sizeInit, CCreateContext* pContext);

    int GetRowCount() const { return m_nRows; }
    int GetColumnCount() const { return m_nCols; }
    int GetMaxRows() const { return m_nMaxRows; }
    int GetMaxColumns() const { return m_nMaxCols; }
    // The current size (as last laid out) and the minimum; SetRowInfo/SetColumnInfo take the ideal size,
    // which shows after RecalcLayout.
    void GetRowInfo(int row, int& cyCur, int& cyMin) const;
    void SetRowInfo(int row, int cyIdeal, int cyMin);
    void GetColumnInfo(int col, int& cxCur, int& cxMin) const;
    void SetColumnInfo(int col, int cxIdeal, int cxMin);

    // WS_HSCROLL and WS_VSCROLL: whether the panes share scroll bars along the edges.
    DWORD GetScrollStyle() const;
    void SetScrollStyle(DWORD dwStyle);

    CWnd* GetPane(int row, int col) const;
    // Whether pWnd is one of this splitter's panes; its row and column (else -1) when asked.
    BOOL IsChildPane(CWnd* pWnd, int* pRow, int* pCol);
    int IdFromRowCol(int row, int col) const { return AFX_IDW_PANE_FIRST + row * 16 + col; }
    BOOL IsTracking() const { return m_bTracking; }

    // Places the panes, bars and scroll bars in the client area.
    virtual void RecalcLayout();

    enum ESplitType
    {
        splitBox,
        splitBar,
        splitIntersection,
        splitBorder
    };
    // Draws one part of the splitter; with pDC NULL the part is only invalidated.
    virtual void OnDrawSplitter(CDC* pDC, ESplitType nType, const CRect& rect);
    // Shows or hides the tracker the user drags, by inverting it.
    virtual void OnInvertTracker(const CRect& rect);

    // A shared scroll bar (SBS_HORZ or SBS_VERT) of id nID.
    virtual BOOL CreateScrollBarCtrl(DWORD dwStyle, UINT nID);
    // Destroys the pane; the view deletes itself as its window goes.
    virtual void DeleteView(int row, int col);

    // Dynamic splitters only: a new row (column) below (right of) the last, the old one keeping
    // cyBefore (cxBefore) pixels measured from the splitter's top (left); FALSE when there is no room.
    virtual BOOL SplitRow(int cyBefore);
    virtual BOOL SplitColumn(int cxBefore);
    virtual void DeleteRow(int rowDelete);
    virtual void DeleteColumn(int colDelete);

    // The frame's active view if it is one of our panes, else the focus window if it is; NULL otherwise.
    virtual CWnd* GetActivePane(int* pRow = nullptr, int* pCol = nullptr);
    // Makes pWnd (or the pane at row, col) the frame's active view, or gives it the focus.
    virtual void SetActivePane(int row, int col, CWnd* pWnd = nullptr);
    virtual BOOL CanActivateNext(BOOL bPrev = FALSE);
    // Activates the next (previous) pane, row by row, wrapping around.
    virtual void ActivateNext(BOOL bPrev = FALSE);
    // Starts tracking from the keyboard, as ID_WINDOW_SPLIT does; the arrows move the tracker.
    virtual BOOL DoKeyboardSplit();

    // Scrolls the panes that share a scroll bar with pViewFrom; nScrollCode as CView::OnScroll takes it.
    virtual BOOL DoScroll(CView* pViewFrom, UINT nScrollCode, BOOL bDoScroll = TRUE);
    virtual BOOL DoScrollBy(CView* pViewFrom, CSize sizeScroll, BOOL bDoScroll = TRUE);

    // The window the size box resizes: the thick-framed window whose client corner is ours, else NULL.
    virtual CWnd* GetSizingParent();

    // ID_NEXT_PANE, ID_PREV_PANE and ID_WINDOW_SPLIT reach the splitter as WM_COMMAND sent to it, or
    // from a pane that passes them on; every other command goes through the message map as usual.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    // What the mouse is over, in splitter client coordinates.
    enum HitTestValue
    {
        noHit = 0,
        vSplitterBox = 1,   // the box atop the vertical scroll bar: drags a new row out
        hSplitterBox = 2,   // the box left of the horizontal scroll bar: drags a new column out
        bothSplitterBox = 3,
        vSplitterBar1 = 101, // + row: the bar below that row, moved up and down
        vSplitterBar15 = 115,
        hSplitterBar1 = 201, // + col: the bar right of that column, moved left and right
        hSplitterBar15 = 215,
        splitterIntersection1 = 301, // + row * 15 + col: where those bars cross
        splitterIntersection225 = 525
    };
    virtual int HitTest(CPoint pt) const;

    // Sizes, in pixels: the bar, the gap between panes (bar and pane borders), the 3D border
    // drawn round each pane, and the overlap of the bar with a pane's own border.
    int m_cxSplitter, m_cySplitter;
    int m_cxBorderShare, m_cyBorderShare;
    int m_cxSplitterGap, m_cySplitterGap;
    int m_cxBorder, m_cyBorder;

protected:
    struct CRowColInfo
    {
        int nMinSize;   // below this the pane is not shown
        int nIdealSize; // what the user or the program asked for
        int nCurSize;   // as laid out: 0 when collapsed, -1 before the first layout
    };

    BOOL CreateCommon(CWnd* pParentWnd, SIZE sizeMin, DWORD dwStyle, UINT nID);
    // The client less the outer border and the shared scroll bars: where panes and bars go.
    virtual void GetInsideRect(CRect& rect) const;
    // The tracker's first rectangle for ht, and the limits it moves in (m_rectLimit, m_ptTrackOffset).
    virtual void GetHitRect(int ht, CRect& rect);
    virtual void StartTracking(int ht);
    virtual void StopTracking(BOOL bAccept);
    // Sets the ideal size of the row (column) whose bottom (right) goes to y (x); too small collapses it.
    virtual void TrackRowSize(int y, int row);
    virtual void TrackColumnSize(int x, int col);
    virtual void DrawAllSplitBars(CDC* pDC, int cxInside, int cyInside);
    virtual void SetSplitCursor(int ht);

    CRuntimeClass* m_pDynamicViewClass = nullptr;
    int m_nMaxRows = 0, m_nMaxCols = 0;
    int m_nRows = 0, m_nCols = 0;
    BOOL m_bHasHScroll = FALSE, m_bHasVScroll = FALSE;
    CRowColInfo* m_pColInfo = nullptr;
    CRowColInfo* m_pRowInfo = nullptr;

    BOOL m_bTracking = FALSE, m_bTracking2 = FALSE;
    CPoint m_ptTrackOffset;
    CRect m_rectLimit;
    CRect m_rectTracker, m_rectTracker2;
    int m_htTrack = noHit;

    afx_msg void OnPaint();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnMouseMove(UINT nFlags, CPoint pt);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint pt);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint pt);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint pt);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnCancelMode();
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
    afx_msg LRESULT OnDisplayChange(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    // Where a column (row) starts, in client coordinates, with the sizes as last laid out.
    int ColumnLeft(int col) const;
    int RowTop(int row) const;
    // Scrolls every pane of the column (horizontal) or row (vertical) that shares the bar.
    void ScrollPanes(BOOL bHorz, int nIndex, UINT nSBCode, UINT nPos, HWND hWndScrollBar);
};

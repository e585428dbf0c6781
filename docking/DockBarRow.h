// One row of a dock bar: a band across the dock bar, at an offset from the frame edge, in which control bars stand
// one after another along the dock bar's length.
#pragma once
#include "mfc/mfc.h"

class CKVXPDockBar;
class CKVXPControlBar;
class CKVXPBaseControlBar;

class CKVXPDockBarRow : public CObject
{
    DECLARE_DYNAMIC(CKVXPDockBarRow)
public:
    CKVXPDockBarRow(CKVXPDockBar* pParentDockBar, int nOffset, int nHeight);
    ~CKVXPDockBarRow() override;

    virtual BOOL Create() { return TRUE; }
    virtual void GetFreeSpaceRect(CRect& rect);
    virtual int GetVisibleBarCount();
    virtual CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz);
    virtual void AddControlBar(CKVXPControlBar* pControlBar, DWORD dwMethod, LPCRECT lpRect = nullptr,
                               BOOL bAddLast = TRUE);
    virtual void AddControlBarFromRow(CKVXPControlBar* pControlBar, DWORD dwMethod);
    virtual void RemoveControlBar(CKVXPControlBar* pControlBar);
    virtual void ArrangeBars(int nMargin, int nSpacing);
    virtual BOOL ReservedQuery(int /*nArg*/) { return FALSE; }
    virtual int Resize(int nOffset);
    virtual int Move(int nOffset);
    virtual void RepositionBars(CKVXPControlBar* pBar = nullptr);
    virtual void OnDockBarResized(const CRect& rectNew, int nSide, BOOL bGrow, int nAmount);
    virtual BOOL IsEmpty() const { return m_lstControlBars.IsEmpty(); }
    virtual void UpdateVisibleState(BOOL bDelay);
    virtual void ShowDockBarRow(BOOL bShow, BOOL bDelay);
    virtual BOOL ReplaceControlBar(CKVXPControlBar* pBarOld, CKVXPControlBar* pBarNew);
    virtual BOOL ShowControlBar(CKVXPControlBar* pControlBar, BOOL bShow, BOOL bDelay);
    virtual void OnBarSized(CKVXPBaseControlBar* /*pBar*/) {}
    virtual BOOL IsVisible() const { return m_bVisible; }
    virtual int GetAvailableLength(BOOL bUseVirtualRect = FALSE);
    virtual BOOL IsExclusiveRow() const;
    virtual void InsertControlBar(CKVXPControlBar* pControlBar);

    // The band in screen coordinates.
    void GetWindowRect(CRect& rect) const;
    // The band in dock bar coordinates, starting at 0 across.
    void GetClientRect(CRect& rect) const;
    CKVXPControlBar* GetFirstVisibleBar(BOOL bFromStart) const;
    int GetOutsideLength(CKVXPControlBar* pBar, BOOL bAtStart) const;
    int GetLastBarEnd() const;
    int GetMaxBarExtent(BOOL bVisibleOnly = TRUE);
    void OffsetBar(CKVXPControlBar* pBar, int nAmount, BOOL bForward, HDWP& hdwp);
    void MoveBarToExtent(CKVXPControlBar* pBar, int nLeft, int nTop, int nRight, int nBottom, HDWP& hdwp);
    void MoveBarToOffset(CKVXPControlBar* pBar, int nOffset, HDWP& hdwp);
    void MoveBarInside(CKVXPControlBar* pBar, const CRect& rect, HDWP& hdwp);
    void RestoreRecordedPositions(BOOL bMove, CKVXPControlBar* pBarToSkip);
    void ExpandStretchedBars();
    void ExpandStretchedBarsVirtual();
    // Moves a bar along while it is dragged.
    void MoveControlBar(CKVXPControlBar* pBar, int dx, int dy, BOOL bSwapByKey, HDWP& hdwp);
    void GetBarMargins(CSize& size, CKVXPControlBar* pBar, int& nMode) const;
    void RedrawBarFrames();

    BOOL IsHorizontal() const { return (m_dwRowAlignment & 0xA000) != 0; }
    int GetRowHeight() const { return m_nRowHeight; }
    int GetRowOffset() const { return m_nRowOffset; }
    DWORD GetRowAlignment() const { return m_dwRowAlignment; }
    CKVXPDockBar* GetDockBar() const { return m_pParentDockBar; }
    const CObList& GetControlBarList() const { return m_lstControlBars; }
    int GetBarCount() const { return static_cast<int>(m_lstControlBars.GetCount()); }
    BOOL HasControlBar(CKVXPControlBar* pBar) const;
    void SetExtra(int nFixedMargin, DWORD dwMode)
    {
        m_nFixedMargin = nFixedMargin;
        m_dwFixedMarginMode = dwMode;
    }
    void IncludeHiddenBars(BOOL bInclude) { m_bIncludeHidden = bInclude; }

    // Added after the last bar when a bar is appended at the end.
    static int m_nGapAfterLastBar;
    // Overlap between the auto-hide buttons of one group.
    static int m_nAutoHideButtonOverlap;

protected:
    BOOL IsBarCounted(CKVXPControlBar* pBar) const;
    int StartOf(const CRect& rect) const { return IsHorizontal() ? rect.left : rect.top; }
    int EndOf(const CRect& rect) const { return IsHorizontal() ? rect.right : rect.bottom; }
    int LengthOf(const CRect& rect) const { return IsHorizontal() ? rect.Width() : rect.Height(); }
    int ThicknessOf(const CRect& rect) const { return IsHorizontal() ? rect.Height() : rect.Width(); }
    void ResolveOverlaps(CKVXPControlBar* pBar, BOOL bForward);
    void ShiftBars(CKVXPControlBar* pStartBar, int nDelta, BOOL bForward);
    int CheckMoveBounds(CKVXPControlBar* pBar, BOOL bForward);
    BOOL ResolveCollision(CRect& rectNew, CKVXPControlBar* pBar, BOOL bForward, int dx, int dy, BOOL bSwapByKey);
    void ShiftBarsFrom(CKVXPControlBar* pBar, int dx, int dy, BOOL bForward);
    void MoveBarWindow(CKVXPControlBar* pBar, const CRect& rectScreen, UINT nFlags);

    BOOL m_bIncludeHidden;
    BOOL m_bVisible;
    int m_nRowHeight;
    int m_nRowOffset;
    CObList m_lstControlBars;
    DWORD m_dwRowAlignment;
    CKVXPDockBar* m_pParentDockBar;
    int m_nFixedMargin;
    DWORD m_dwFixedMarginMode;
};

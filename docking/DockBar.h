// The window that lines one edge of a frame's client area and holds the docked control bars of that edge in rows.
#pragma once
#include "docking/BaseControlBar.h"

class CKVXPDockBarRow;
class CKVXPControlBar;

// Control ids of the four dock bars.
constexpr UINT KVXP_IDW_DOCKBAR_TOP = 59419;
constexpr UINT KVXP_IDW_DOCKBAR_LEFT = 59420;
constexpr UINT KVXP_IDW_DOCKBAR_RIGHT = 59421;
constexpr UINT KVXP_IDW_DOCKBAR_BOTTOM = 59422;

// Dock methods.
constexpr DWORD KVXP_DM_UNKNOWN = 0;
constexpr DWORD KVXP_DM_MOUSE = 1;
constexpr DWORD KVXP_DM_DBL_CLICK = 2;
constexpr DWORD KVXP_DM_SHOW = 3;
constexpr DWORD KVXP_DM_RECT = 4;
constexpr DWORD KVXP_DM_STANDARD = 5;

class CKVXPDockBar : public CKVXPBaseControlBar
{
    DECLARE_DYNCREATE(CKVXPDockBar)
public:
    CKVXPDockBar();
    ~CKVXPDockBar() override;

    using CKVXPBaseControlBar::Create;
    using CKVXPBaseControlBar::CreateEx;

    virtual BOOL IsBarDragged();
    virtual CKVXPDockBarRow* CreateRow(CKVXPDockBar* pDockBar, int nOffset, int nRowHeight);
    virtual BOOL DockControlBar(CKVXPControlBar* pControlBar, DWORD dwDockMethod, LPCRECT lpRect = nullptr);
    virtual BOOL DockControlBarLeftOf(CKVXPControlBar* pBarToDock, CKVXPControlBar* pTargetBar);
    virtual void RemoveControlBar(CKVXPControlBar* pControlBar, DWORD dwReserved = 0);
    virtual BOOL MoveControlBar(CKVXPControlBar* pControlBar, UINT nFlags, int dx, int dy);
    virtual void OnInsertRow(POSITION pos);
    virtual void OnRemoveRow(POSITION pos, BOOL bForce = FALSE);
    // Changes the row's thickness by nDelta; ResizeRowBy sets a new thickness and resizes the dock bar with it.
    virtual int ResizeRow(CKVXPDockBarRow* pRow, int nDelta);
    virtual void OnShowRow(POSITION pos, BOOL bShow);
    virtual void ReservedRowNotify(int /*nArg1*/, int /*nArg2*/, int /*nArg3*/) {}
    virtual void RepositionBars(CRect& rectNewClientArea);
    virtual void UpdateVirtualRects();
    virtual BOOL ShowControlBar(CKVXPBaseControlBar* pBar, BOOL bShow, BOOL bDelay, BOOL bActivate);
    virtual CKVXPControlBar* ControlBarFromPoint(CPoint pt);
    virtual void AdjustDockingLayout();
    virtual UINT GetDockBarID() const { return m_nDockBarID; }
    virtual void MoveToRect(const CWnd* pWndInsertAfter, const CRect& rect, UINT nFlags);
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, DWORD dwBarFlags,
                        CCreateContext* pContext = nullptr);
    virtual BOOL CreateEx(DWORD dwStyleEx, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, DWORD dwBarFlags,
                          CCreateContext* pContext = nullptr);

    BOOL SupportsAccessibility() override { return FALSE; }
    BOOL IsResizable() const override { return FALSE; }
    BOOL AllowsInsertBefore() const override { return FALSE; }
    BOOL CanAttachTo(CKVXPBaseControlBar* pBar) const override { return pBar != nullptr; }
    void UpdateLayout() override;
    CSize ComputeStretchSize(BOOL bStretch, BOOL bHorz) override;

    CKVXPDockBarRow* AddRow(POSITION posBefore, int nRowHeight);
    void RemoveRow(CKVXPDockBarRow* pRow);
    int ResizeRowBy(CKVXPDockBarRow* pRow, int nNewSize, BOOL bAdjustLayout = TRUE);
    void ShowRow(CKVXPDockBarRow* pRow, BOOL bShow, BOOL bAdjustLayout);
    void SwapRows(CKVXPDockBarRow* pFirstRow, CKVXPDockBarRow* pSecondRow);
    CKVXPDockBarRow* RowFromPoint(CPoint pt, BOOL& bBeforeFirstRow);
    CKVXPDockBarRow* RowFromBar(CKVXPBaseControlBar* pBar);
    CKVXPDockBarRow* FindNextVisibleRow(POSITION& pos, BOOL bForward = TRUE);
    void ResizeDockBar(int nNewSize, BOOL bAdjustLayout = TRUE);
    int GetRowIndex(CKVXPDockBarRow* pRow);
    CKVXPControlBar* FindBarByID(UINT nID);

    const CObList& GetControlBarList() const { return m_lstControlBars; }
    const CObList& GetDockBarRows() const { return m_lstDockBarRows; }
    BOOL IsDockBarHorizontal() const { return (GetCurrentAlignment() & 0xA000) != 0; }

protected:
    void CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType = 0) override
    {
        CWnd::CalcWindowRect(lpClientRect, nAdjustType);
    }
    // Created with new by the dock manager: the window owns the object.
    void PostNcDestroy() override { delete this; }
    // Thickness across the dock bar of a bar's non-stretched size.
    int BarThickness(CKVXPBaseControlBar* pBar) const;
    CKVXPDockBarRow* AddRowForBar(POSITION posBefore, CKVXPControlBar* pBar);

    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

    CObList m_lstControlBars;
    CObList m_lstDockBarRows;
    UINT m_nDockBarID;
};

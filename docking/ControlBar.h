// A bar that docks into the rows of the frame's dock bars: toolbars, menu bars and status bars derive from it.
#pragma once
#include "docking/BaseControlBar.h"
#include "docking/DragFrameImpl.h"
#include "docking/RecentDockInfo.h"

class CKVXPControlBar : public CKVXPBaseControlBar
{
    DECLARE_DYNCREATE(CKVXPControlBar)
public:
    CKVXPControlBar();
    ~CKVXPControlBar() override;

    virtual BOOL IsDragging() const { return m_bDragging; }
    virtual void GetMinimumSize(CSize& size) const { size = m_sizeMin; }
    virtual int GetDefaultStep() const { return 10; }
    virtual int GetOrderHint() const { return -1; }
    virtual int GetAvailableExpandSize() const;
    virtual int GetAvailableShrinkSize() const;
    virtual BOOL AllowsSiblingBars() const { return !m_bExclusiveRow; }
    virtual void CopyDockStateFrom(CKVXPControlBar* pOther);
    virtual BOOL ReservedFlagQuery() const { return TRUE; }
    virtual void GetBarName(CString& strName) const;
    virtual void SetActiveInGroup(BOOL bActive) { m_bActiveInGroup = bActive; }
    virtual void SetExclusiveRow(BOOL bExclusive = TRUE) { m_bExclusiveRow = bExclusive; }
    virtual BOOL GetExclusiveRow() const { return m_bExclusiveRow; }
    virtual BOOL ReservedQueryFalse() const { return FALSE; }
    virtual void MoveToDockBar(CKVXPBaseControlBar* pDockBar, int nMethod);
    virtual BOOL DockIntoRow(CKVXPBaseControlBar* pDockBar);
    virtual void ComputeContentSize(CSize& size, BOOL /*bVert*/) { size = CSize(0, 0); }
    virtual void ResizeToRect(CSize& sizeChange, const CRect& rectScreen, BOOL bKeep = FALSE, HDWP hdwp = nullptr);
    virtual int ResizeByDelta(int nDelta, HDWP hdwp = nullptr);
    // Reports whether the bar docked and answers the bar that was dragged.
    virtual CKVXPBaseControlBar* EndDockingDrag(BOOL& bDocked) { bDocked = FALSE; return this; }
    virtual BOOL TrackDockingMove(int nSensitivity, CKVXPBaseControlBar*& pDockBar);
    virtual void RestoreDockPosition(CKVXPDockManager* pDockManager);
    virtual void StopDrag();
    virtual BOOL BeforeFloat(CRect& /*rectFloat*/, int /*nMethod*/) { return TRUE; }
    virtual void AfterFloat();
    virtual BOOL CreateBar(LPCWSTR lpszClassName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
        DWORD dwBarFlags = KVXP_CBRS_FLAG_FLOAT | KVXP_CBRS_FLAG_DOCK, CCreateContext* pContext = nullptr);
    virtual BOOL CreateBarEx(DWORD dwStyleEx, LPCWSTR lpszClassName, DWORD dwStyle, const RECT& rect,
        CWnd* pParentWnd, UINT nID, DWORD dwBarFlags = KVXP_CBRS_FLAG_FLOAT | KVXP_CBRS_FLAG_DOCK,
        CCreateContext* pContext = nullptr);
    virtual void CalcSizeChange(CSize& sizeChange, const CRect& rect) const;
    virtual void AdjustSizeImmediate(BOOL bRelayout = TRUE);
    virtual void ToggleAutoHide() {}
    virtual void CloseBar();
    virtual void ConvertToTabbedDocument(BOOL /*bActiveTabOnly*/ = TRUE) {}
    virtual BOOL ShowDockingContextMenu(int x, int y);
    virtual void GetDockedMargins(CSize& size, int& nMode) const { size = CSize(0, 0); nMode = 0; }
    virtual BOOL BeforeShowContextMenu(CMenu& /*menu*/) { return TRUE; }
    virtual BOOL AllowContextMenuCommand(UINT /*nCommand*/) { return TRUE; }
    virtual BOOL LoadBarString(UINT nID, CString& str);
    virtual void DragFromCurrentPos() { BeginDrag(FALSE); }
    virtual void DrawDragFrame(LPCRECT /*lpRect*/, SIZE /*size*/) {}
    virtual BOOL BeforeDock(CKVXPBaseControlBar** ppDockBar, LPCRECT lpRect, int nMethod);
    virtual void AfterDock(CKVXPBaseControlBar* /*pDockBar*/, LPCRECT /*lpRect*/, int /*nMethod*/) {}
    virtual void OnBeforeChangeSize(CRect& /*rectWindow*/) {}
    virtual void OnAfterChangeSize(int /*nDelta*/) {}
    virtual void AttachToDockSite(CWnd* pNewParent, int nMethod);
    virtual void SetDragging(BOOL bDragging) { m_bDragging = bDragging; }
    virtual BOOL DockToDockBar(CKVXPBaseControlBar* pDockBar, LPCRECT lpRect, int nMethod);
    virtual void BeginDrag(BOOL bKeepGrabPoint = TRUE);
    virtual void SaveDockPosition();

    BOOL IsTabbed() const override;
    BOOL CanDockOnDockBar(CKVXPBaseControlBar* pDockBar) const override;
    BOOL CanBeTabbedDocument() const override;
    BOOL IsResizable() const override { return FALSE; }
    BOOL DockIntoBar(CKVXPBaseControlBar* pDockBar, LPCRECT lpRect, int nMethod) override;
    BOOL FloatBar(CRect rectFloat, int nMethod, BOOL bShow) override;
    void UpdateDockingLayout() override;
    CKVXPMiniFrameWnd* CreateMiniFrame(CRect rect) override;
    void AfterParentChange(CWnd* pNewParent, UINT nFlags) override;
    void RemoveFromDockSite(CWnd* pOldParent) override;
    BOOL SaveBarState(LPCWSTR lpszProfileName = nullptr, int nIndex = -1, UINT uiID = (UINT)-1) override;
    BOOL LoadBarState(LPCWSTR lpszProfileName = nullptr, int nIndex = -1, UINT uiID = (UINT)-1) override;
    void UndockBar(BOOL bDelay = FALSE) override;
    void OnLayoutRTLChanged(BOOL bRightToLeft) override;
    HRESULT AccGetName(VARIANT varChild, BSTR* pszName) override;

    void UpdateVirtualRect();
    void SetVirtualRectSize(int cx, int cy);
    void GetVirtualRect(CRect& rect) const;
    void OffsetVirtualRect(int dx, int dy);
    HDWP MoveByAlignment(DWORD dwAlignment, int nDelta, HDWP hdwp = nullptr);
    // Only the rectangle's left (horizontal dock bar) or top (vertical) is compared; dock bar coordinates unless bScreen.
    BOOL IsLeftOf(CRect rect, BOOL bScreen = FALSE) const;
    void UpdateRecentDockedRect();
    void AdjustRectForBorders(CRect& rect, BOOL bHorz) const;
    BOOL AllocElements(int nCount, int nSize);
    void SetBorders(int cxLeft = 0, int cyTop = 0, int cxRight = 0, int cyBottom = 0, int nSpacing = 0);
    void SetBorders(LPCRECT lpRect, int nSpacing = 0);
    void SetMinimumSize(CSize size) { m_sizeMin = size; }
    void SetMiniFrameClass(CRuntimeClass* pClass) { m_pMiniFrameRTC = pClass; }
    BOOL IsCapturing() const { return m_bCaptured; }
    BOOL GetRowChanged() const { return m_bRowChanged; }
    void SetRowChanged(BOOL bChanged) { m_bRowChanged = bChanged != FALSE; }
    BOOL IsLoadedFloating() const { return m_bRecentFloatingState; }
    int GetMRUWidth() const { return m_nMRUWidth; }
    void SetMRUWidth(int nWidth) { m_nMRUWidth = nWidth; }
    UINT GetCreationID() const { return m_nID; }
    CKVXPRecentDockInfo& GetRecentDockInfo() { return m_recentDockInfo; }
    int GetRecentRowIndex() const { return m_recentDockInfo.m_nRecentRowIndex; }
    CKVXPDockBarRow* GetRecentDockBarRow() const { return m_recentDockInfo.m_pRecentDockBarRow; }
    CKVXPDockBar* GetRecentDockBar() const { return m_recentDockInfo.m_pRecentDockBar; }
    // The recent docked rectangle in screen coordinates, through the recent (else the current) dock bar.
    CRect GetRecentDockedRectScreen() const;
    // Where the bar was grabbed, in its client coordinates.
    CPoint GetGrabPoint() const { return m_ptClientHotSpot; }
    // Removes or grays a context-menu command, as m_bDeleteMenuItems says.
    static void RemoveMenuItem(CMenu& menu, UINT nCommand);

    // Context-menu commands of a bar.
    static constexpr UINT kCmdFloating = (UINT)-102;
    static constexpr UINT kCmdDocking = (UINT)-103;
    static constexpr UINT kCmdAutoHide = (UINT)-104;
    static constexpr UINT kCmdHide = (UINT)-105;
    static constexpr UINT kCmdTabbedDocument = (UINT)-106;

    static BOOL m_bHandleMinSize;
    static BOOL m_bDeleteMenuItems;
    static LPCWSTR m_lpszControlBarsSection;

protected:
    // Builds the context menu with every command removed or checked as the bar's state says.
    BOOL BuildDockingContextMenu(CMenu& menu);
    void EndCapture(BOOL bDestroyLeftMiniFrame);

    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnNcDestroy();
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    afx_msg void OnCancelMode();
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

    BOOL m_bRowChanged;
    BOOL m_bFirstInGroup;
    BOOL m_bLastInGroup;
    BOOL m_bActiveInGroup;
    int m_nCount;
    void* m_pData;
    int m_cxLeftBorder;
    int m_cxRightBorder;
    int m_cyTopBorder;
    int m_cyBottomBorder;
    int m_cxDefaultGap;
    int m_nSpacing;
    int m_nMRUWidth;
    CRect m_rectVirtual;
    CRect m_rectDragStart;
    BOOL m_bCaptured;
    UINT m_nID;
    CPoint m_ptClientHotSpot;
    BOOL m_bDerivedFlag;
    BOOL m_bDblClick;
    BOOL m_bDragging;
    CRuntimeClass* m_pMiniFrameRTC;
    CKVXPDragFrameImpl m_dragFrameImpl;
    HWND m_hwndMiniFrameToBeClosed;
    BOOL m_bExclusiveRow;
    BOOL m_bPinState;
    BOOL m_bIsMaximized;
    CSize m_sizeMin;
    CKVXPRecentDockInfo m_recentDockInfo;
    CRect m_rectSavedDockedRect;
    BOOL m_bRecentFloatingState;
    BOOL m_bMiniFrameTookPress;
};

// The thin bar between docked panes: as a default slider it lies along the inner edge of a group docked at a frame
// side and owns the group's container manager; as an inner slider it splits one container node.
#pragma once
#include "docking/BaseControlBar.h"

class CKVXPBarContainerManager;
class CKVXPBarContainer;
class CKVXPDockingControlBar;
class CKVXPBaseTabbedBar;
class CKVXPTranslucentWnd;

class CKVXPSlider : public CKVXPBaseControlBar
{
    DECLARE_DYNCREATE(CKVXPSlider)
public:
    // A slider made from the class record is an inner slider without a dock site.
    CKVXPSlider();
    explicit CKVXPSlider(BOOL bDefaultSlider, CWnd* pDockSite = nullptr);
    ~CKVXPSlider() override;

    virtual void MoveSliderBy(CPoint ptOffset);
    virtual void AddFirstPane(CKVXPDockingControlBar* pBar);
    virtual CKVXPDockingControlBar* RestorePane(CKVXPDockingControlBar* pBar);
    virtual BOOL AddPaneNextTo(CKVXPDockingControlBar* pBarToAdd, CKVXPDockingControlBar* pTargetBar,
                               DWORD dwAlignment, LPCRECT lpRect = nullptr);
    virtual BOOL ReplacePane(CKVXPDockingControlBar* pBarOld, CKVXPDockingControlBar* pBarNew);
    virtual void RemovePane(CKVXPDockingControlBar* pBar);
    virtual void RepositionInRect(CRect rectScreen, HDWP* phdwp);
    virtual BOOL AddManagerNextToBar(CKVXPDockingControlBar* pBar, CKVXPBarContainerManager* pManager,
                                     DWORD dwAlignment);
    virtual BOOL TakeOverManager(CKVXPBarContainerManager* pManager, BOOL bInsertEarly);
    virtual BOOL UpdateVisibility();
    virtual void ShowPane(CKVXPDockingControlBar* pBar, BOOL bShow);
    virtual BOOL CanAnyPaneFloat() const;
    virtual CKVXPDockingControlBar* PaneFromPoint(CPoint point, int nSensitivity, BOOL bExactBar,
                                                  BOOL& bOnExtraCaption, BOOL& bAsTab) const;
    virtual void CheckEmpty();
    virtual BOOL CreateSlider(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                              CCreateContext* pContext = nullptr);
    virtual BOOL CreateSliderEx(DWORD dwStyleEx, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                                CCreateContext* pContext = nullptr);
    virtual void StopTracking(BOOL bApply);

    void Serialize(CArchive& ar) override;
    // Style bit 1 (KVXP_SLIDER_HORZ).
    BOOL IsHorizontalBar() const override;
    BOOL IsAutoHideMode() const override { return m_bAutoHideMode; }
    CSize ComputeStretchSize(BOOL bStretch, BOOL bHorz) override;
    BOOL AllowsInsertBefore() const override;
    HRESULT AccGetName(VARIANT varChild, BSTR* pszName) override;
    HRESULT AccGetRole(VARIANT varChild, VARIANT* pvarRole) override;
    HRESULT AccGetValue(VARIANT varChild, BSTR* pszValue) override;

    void Init(BOOL bDefaultSlider, CWnd* pDockSite);
    CRect GetGroupRect() const;
    CKVXPBaseTabbedBar* FindTabbedPaneByTabId(UINT nID) const;
    void StorePaneRecentNode(CKVXPDockingControlBar* pBar);
    CKVXPBarContainer* FindNode(CKVXPDockingControlBar* pBar) const;
    void CollectVisiblePanes(CObList& lstBars) const;
    void RestoreTabbedPaneNode(CKVXPDockingControlBar* pBar, CKVXPBaseTabbedBar* pTabbedBar);
    BOOL HasPaneWithBorder() const;
    CKVXPDockingControlBar* GetFirstPane() const;

    UINT GetSliderID() const { return m_nID; }
    DWORD GetSliderStyle() const { return m_dwSliderStyle; }
    int GetWidth() const { return m_nWidth; }
    void SetWidth(int nWidth) { m_nWidth = nWidth; }
    BOOL IsDefault() const { return m_bDefaultSlider; }
    BOOL IsTracking() const { return m_bCaptured; }
    void SetAutoHideMode(BOOL bMode) { m_bAutoHideMode = bMode; }
    CKVXPBarContainerManager* GetContainerManager() const { return m_pContainerManager; }
    void SetContainerManager(CKVXPBarContainerManager* pManager) { m_pContainerManager = pManager; }
    CWnd* GetSliderDockSite() const { return m_pDockSiteWnd; }
    int GetResizeStep() const { return m_nStep; }
    // Screen coordinates; empty unless a drag is under way.
    CRect GetDragRect() const { return m_rectDragBounds; }
    CRect GetLimitRect() const { return m_rectLimit; }
    CKVXPTranslucentWnd* GetFeedbackWnd() const { return m_pWndTrack; }
    // The drag margin scaled for this slider's DPI.
    int GetDragMargin() const;

    static int m_nDefaultWidth;
    static CRuntimeClass* m_pSliderRTC;
    static CRuntimeClass* m_pContainerManagerRTC;
    static int m_nDragMargin;
    static BOOL m_bLiveLayout;

protected:
    void PostNcDestroy() override;
    CWnd* GetDockSiteWnd() const;
    void DestroyUnlisted(CKVXPDockManager* pDockManager);

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnCancelMode();
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnDestroy();
    afx_msg void OnNcDestroy();
    DECLARE_MESSAGE_MAP()

    UINT m_nID;
    DWORD m_dwSliderStyle;
    int m_nWidth;
    bool m_bCaptured;
    BOOL m_bDefaultSlider;
    BOOL m_bAutoHideMode;
    int m_nMinOffset;
    int m_nMaxOffset;
    int m_nStep;
    CRect m_rectDragBounds;
    CRect m_rectLimit;
    CKVXPTranslucentWnd* m_pWndTrack;
    CKVXPBarContainerManager* m_pContainerManager;
    CWnd* m_pDockSiteWnd;
    HWND m_hwndFocusBeforeDrag;
};

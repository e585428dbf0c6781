// A strip of an auto-hide dock bar: one group of buttons, each standing for an auto-hidden pane.
#pragma once
#include "docking/ControlBar.h"

class CKVXPAutoHideButton;
class CKVXPDockingControlBar;
class CKVXPBaseTabbedBar;

class CKVXPAutoHideToolBar : public CKVXPControlBar
{
    DECLARE_DYNCREATE(CKVXPAutoHideToolBar)
public:
    CKVXPAutoHideToolBar();
    ~CKVXPAutoHideToolBar() override;

    CKVXPAutoHideButton* AddAutoHideWindow(CKVXPDockingControlBar* pAutoHideWnd, DWORD dwAlignment);
    BOOL RemoveAutoHideWindow(CKVXPDockingControlBar* pAutoHideWnd);
    BOOL ShowAutoHideButton(CKVXPDockingControlBar* pAutoHideWnd, BOOL bShow);
    void UpdateStripVisibility();
    void UnsetAutoHideMode(CKVXPDockingControlBar* pFirstBarInGroup);
    int CountVisibleButtons() const;
    CKVXPAutoHideButton* FindButtonOfPane(CKVXPDockingControlBar* pAutoHideWnd) const;
    CKVXPAutoHideButton* HitTestButton(CPoint point, int* pnIndex = nullptr) const;
    CKVXPDockingControlBar* GetFirstPane() const;
    const CObList& GetButtons() const { return m_lstButtons; }
    CKVXPAutoHideButton* GetHighlightedButton() const { return m_pHighlightedButton; }
    BOOL IsHoverPending() const { return m_bReadyToDisplayAHWnd; }
    UINT_PTR GetHoverTimer() const { return m_nDisplayAHWndTimerID; }
    BOOL IsFirstInGroup() const { return m_bFirstInGroup; }
    BOOL IsLastInGroup() const { return m_bLastInGroup; }
    BOOL IsActiveInGroup() const { return m_bActiveInGroup; }

    void SetActiveInGroup(BOOL bActive) override;
    CSize ComputeStretchSize(BOOL bStretch, BOOL bHorz) override;
    CSize ComputeFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void FillBarBackground(CDC* pDC) override;
    HRESULT AccGetChildCount(long* pcountChildren) override;
    HRESULT AccGetRole(VARIANT varChild, VARIANT* pvarRole) override;
    HRESULT AccGetState(VARIANT varChild, VARIANT* pvarState) override;
    HRESULT AccHitTest(long xLeft, long yTop, VARIANT* pvarChild) override;
    BOOL FillAccChildData(long lChild) override;

    static UINT m_nShowAHWndDelay;
    static int m_nRowStartOffset;
    static int m_nRowSpacing;
    static CRuntimeClass* m_pAutoHideButtonRTC;

    static constexpr UINT_PTR kHoverTimerId = 1;
    static constexpr UINT kMsgRedrawAfterDpi = WM_USER + 1001;

protected:
    void PostNcDestroy() override;
    void KillHoverTimer();

    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnNcDestroy();
    afx_msg LRESULT OnChangeVisualManager(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnDpiChangedAfterParent(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnRedrawAfterDpi(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    CObList m_lstButtons;
    CKVXPAutoHideButton* m_pHighlightedButton;
    BOOL m_bReadyToDisplayAHWnd;
    UINT_PTR m_nDisplayAHWndTimerID;
    BOOL m_bResetSizes;
    BOOL m_bTracked;
};

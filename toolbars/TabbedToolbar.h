// A toolbar whose client area is a tab window: the application adds other bars to it, one per tab.
#pragma once
#include "mfc/mfc.h"
#include "toolbars/ToolBar.h"

class CKVXPTabWnd;

class CKVXPTabbedToolbar : public CKVXPToolBar
{
    DECLARE_SERIAL(CKVXPTabbedToolbar)
public:
    CKVXPTabbedToolbar();
    ~CKVXPTabbedToolbar() override;

    void UpdateDockingLayout() override;
    CSize ComputeStretchSize(BOOL bStretch, BOOL bHorz) override;

    // dwCtrlStyle bit 0 adds the gripper; the bar never docks at the left or right.
    virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER,
                        UINT nID = AFX_IDW_TOOLBAR, DWORD dwCtrlStyle = 0);
    virtual BOOL AddTab(CKVXPControlBar* pNewBar, BOOL bVisible = TRUE, BOOL bSetActive = TRUE,
                        BOOL bDetachable = TRUE);
    virtual CKVXPTabWnd* GetTabWnd() const { return m_pTabWnd; }

    static constexpr UINT kTabWndId = 101;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnNcDestroy();
    afx_msg LRESULT OnChangeActiveTab(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnDpiChangedAfterParentTabbed(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    CKVXPTabWnd* m_pTabWnd;
};

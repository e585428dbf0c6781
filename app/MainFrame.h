// Stripwell's main frame: a multi-view frame with the menu bar, the "Standard" toolbar, the status bar and
// the "Controls" and "Recent actions" panes; it shows one group of hosted controls at a time.
#pragma once
#include "mfc/mfc.h"

#include "app/ControlsBar.h"
#include "app/RecentActionsBar.h"
#include "frames/MultiViewFrameWnd.h"
#include "frames/StatusBar.h"
#include "toolbars/FrameMenuBar.h"
#include "toolbars/ToolBar.h"

class CMainFrame : public CKVXPMultiViewFrameWnd
{
    DECLARE_DYNCREATE(CMainFrame)
protected:
    CMainFrame();

public:
    ~CMainFrame() override;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    const CKVXPViewTypes& GetViewTypes() override { return m_wndControls.GetViewTypes(); }
    // The view of a new view type gets its description; the toolbar shows only that type's controls.
    void OnViewActivated(int nIndex) override;

    // The commands of hosted controls that the toolbars hide while view type nViewType is active.
    static void GetHiddenCommands(int nViewType, CList<UINT, UINT>& lstCommands);

    CKVXPFrameMenuBar m_wndMenuBar;
    CKVXPStatusBar m_wndStatusBar;
    CControlsBar m_wndControls;
    CRecentActionsBar m_wndRecentActions;
    CKVXPToolBar m_wndToolBar;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnPrevGroup();
    afx_msg void OnUpdatePrevGroup(CCmdUI* pCmdUI);
    afx_msg void OnNextGroup();
    afx_msg void OnUpdateNextGroup(CCmdUI* pCmdUI);

    DECLARE_MESSAGE_MAP()
};

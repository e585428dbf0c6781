// The toolbar class of a drop-down button's source bar and of the copy shown in its popup frame.
#pragma once
#include "mfc/mfc.h"
#include "toolbars/ToolBar.h"

class CKVXPDropDownToolBar : public CKVXPToolBar
{
    DECLARE_DYNCREATE(CKVXPDropDownToolBar)
public:
    CKVXPDropDownToolBar();
    ~CKVXPDropDownToolBar() override;

    void UpdateCommandUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    // The bar keeps its own images: both loads lock it whatever the caller asks.
    BOOL LoadImages(UINT uiResID, UINT uiColdResID = 0, UINT uiMenuResID = 0, BOOL bLocked = FALSE,
                    UINT uiDisabledResID = 0, UINT uiMenuDisabledResID = 0) override;
    BOOL LoadToolbarResource(UINT uiResID, UINT uiColdResID = 0, UINT uiMenuResID = 0, BOOL bLocked = FALSE,
                             UINT uiDisabledResID = 0, UINT uiMenuDisabledResID = 0, UINT uiHotResID = 0) override;
    void GetCommandPrompt(UINT nID, CString& strPrompt) override;
    BOOL HandleButtonClick(CKVXPToolbarButton* pButton) override;

protected:
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()
};

// The dock bar along one frame side that holds the auto-hide strips of that side in one row.
#pragma once
#include "docking/DockBar.h"

class CKVXPAutoHideToolBar;

class CKVXPAutoHideDockBar : public CKVXPDockBar
{
    DECLARE_DYNCREATE(CKVXPAutoHideDockBar)
public:
    CKVXPAutoHideDockBar();
    ~CKVXPAutoHideDockBar() override;

    BOOL DockControlBar(CKVXPControlBar* pControlBar, DWORD dwDockMethod, LPCRECT lpRect = nullptr) override;
    void RepositionBars(CRect& rectNewClientArea) override;
    BOOL CanAttachTo(CKVXPBaseControlBar* pBar) const override;

    void UnsetAutoHideMode(CKVXPAutoHideToolBar* pAutoHideToolbar);
    // Where the strips start past a perpendicular auto-hide dock bar in the corner.
    int GetOffset() const { return m_nOffset; }
    void SetOffset(int nOffset) { m_nOffset = nOffset; }

    static int m_nExtraSpace;

protected:
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

    int m_nOffset;
};

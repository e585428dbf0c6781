// The "Controls" pane: lists the eight groups of hosted controls (the view types); choosing one makes the
// main frame show that group.
#pragma once
#include "mfc/mfc.h"

#include "controls/extended/ListBox.h"
#include "docking/DockingControlBar.h"
#include "frames/MultiViewFrameWnd.h"

class CControlsBar : public CKVXPDockingControlBar
{
public:
    CControlsBar();

    const CKVXPViewTypes& GetViewTypes() const { return m_viewTypes; }
    // Selects the entry of a view type and marks it.
    void Select(int nIndex);
    // Marks the selected entry in the visual manager's accent colour and no other; answers the entry count.
    int RecolorMarkers();

    CKVXPListBox m_wndList;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnSelChange();

    CKVXPViewTypes m_viewTypes;

    DECLARE_MESSAGE_MAP()
};

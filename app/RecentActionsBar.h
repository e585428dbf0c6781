// The "Recent actions" pane: a list of the latest actions of the hosted controls, newest at the bottom.
#pragma once
#include "mfc/mfc.h"

#include "controls/extended/ListBox.h"
#include "docking/DockingControlBar.h"

class CRecentActionsBar : public CKVXPDockingControlBar
{
public:
    // Appends the line, keeping the last 51 lines, and scrolls it into view.
    void AppendLine(const CString& strLine);

    CKVXPListBox m_wndList;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);

    DECLARE_MESSAGE_MAP()
};

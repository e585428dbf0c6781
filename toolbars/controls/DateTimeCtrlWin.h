// The system date-time picker as a toolbar button hosts it: each change reaches the picker's owner as a
// WM_COMMAND with the picker's id, and changes made in its drop-down calendar only once, when the calendar closes.
#pragma once
#include "mfc/mfc.h"

class CKVXPDateTimeCtrlWin : public CDateTimeCtrl
{
    DECLARE_DYNAMIC(CKVXPDateTimeCtrlWin)
public:
    CKVXPDateTimeCtrlWin() = default;
    ~CKVXPDateTimeCtrlWin() override = default;

    BOOL IsDroppedDown() const { return m_bDroppedDown; }

protected:
    afx_msg void OnDateTimeChange(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnDropDown(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnCloseUp(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

    void PostChangeToOwner();

    BOOL m_bDroppedDown = FALSE;
};

#include "mfc/mfc.h"

#include "toolbars/controls/DateTimeCtrlWin.h"

IMPLEMENT_DYNAMIC(CKVXPDateTimeCtrlWin, CDateTimeCtrl)

BEGIN_MESSAGE_MAP(CKVXPDateTimeCtrlWin, CDateTimeCtrl)
    ON_NOTIFY_REFLECT(DTN_DATETIMECHANGE, OnDateTimeChange)
    ON_NOTIFY_REFLECT(DTN_DROPDOWN, OnDropDown)
    ON_NOTIFY_REFLECT(DTN_CLOSEUP, OnCloseUp)
END_MESSAGE_MAP()

void CKVXPDateTimeCtrlWin::PostChangeToOwner()
{
    CWnd* pTarget = GetOwner();
    if (pTarget == nullptr)
        pTarget = GetParent();
    if (AfxGetSafeHwnd(pTarget) != nullptr)
        pTarget->PostMessage(WM_COMMAND, GetDlgCtrlID(), reinterpret_cast<LPARAM>(m_hWnd));
}

void CKVXPDateTimeCtrlWin::OnDateTimeChange(NMHDR* /*pNMHDR*/, LRESULT* pResult)
{
    // Browsing the drop-down calendar changes the value with every day passed; the owner hears of it on close.
    if (!m_bDroppedDown)
        PostChangeToOwner();
    *pResult = 0;
}

void CKVXPDateTimeCtrlWin::OnDropDown(NMHDR* /*pNMHDR*/, LRESULT* pResult)
{
    m_bDroppedDown = TRUE;
    *pResult = 0;
}

void CKVXPDateTimeCtrlWin::OnCloseUp(NMHDR* /*pNMHDR*/, LRESULT* pResult)
{
    m_bDroppedDown = FALSE;
    PostChangeToOwner();
    *pResult = 0;
}

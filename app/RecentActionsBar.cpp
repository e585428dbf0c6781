#include "mfc/mfc.h"

#include "app/RecentActionsBar.h"

#include "core/Utilities.h"

namespace
{
constexpr UINT kActionListId = 1;
// Lines kept before an append; the append makes it one more.
constexpr int kKeptBeforeAppend = 50;
} // namespace

BEGIN_MESSAGE_MAP(CRecentActionsBar, CKVXPDockingControlBar)
    ON_WM_CREATE()
    ON_WM_SIZE()
END_MESSAGE_MAP()

int CRecentActionsBar::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CKVXPDockingControlBar::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_wndList.m_bVisualManagerStyle = TRUE;
    constexpr DWORD kStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | LBS_NOSEL | LBS_NOINTEGRALHEIGHT |
                             LBS_HASSTRINGS | LBS_OWNERDRAWFIXED;
    if (!m_wndList.Create(kStyle, CRect(0, 0, 0, 0), this, kActionListId))
        return -1;
    m_wndList.SetItemPadding(GetUtilities()->ScaleByDpi(4));
    return 0;
}

void CRecentActionsBar::OnSize(UINT nType, int cx, int cy)
{
    CKVXPDockingControlBar::OnSize(nType, cx, cy);
    if (m_wndList.GetSafeHwnd() == nullptr)
        return;
    m_wndList.SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_wndList.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CRecentActionsBar::AppendLine(const CString& strLine)
{
    while (m_wndList.GetCount() > kKeptBeforeAppend)
        m_wndList.DeleteString(0);
    const int nIndex = m_wndList.AddString(strLine);
    if (nIndex >= 0)
        m_wndList.SetTopIndex(nIndex);
}

#include "mfc/mfc.h"

#include "controls/ComboListBox.h"

#include <algorithm>

#include "controls/ComboBox.h"
#include "core/GlobalData.h"
#include "core/Utilities.h"
#include "themes/VisualManager.h"

IMPLEMENT_DYNAMIC(CKVXPDropDownListBox, CListBox)

BEGIN_MESSAGE_MAP(CKVXPDropDownListBox, CListBox)
    ON_WM_NCPAINT()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_CONTEXTMENU()
    ON_WM_HSCROLL()
    ON_WM_WINDOWPOSCHANGING()
END_MESSAGE_MAP()

BOOL CKVXPDropDownListBox::IsComboThemed() const
{
    return m_pCombo != nullptr && (m_pCombo->IsVisualManagerStyle() || m_pCombo->IsOnGlass());
}

BOOL CKVXPDropDownListBox::IsSimpleComboList() const
{
    return AfxGetSafeHwnd(m_pCombo) != nullptr && (m_pCombo->GetStyle() & 0x3) == CBS_SIMPLE;
}

void CKVXPDropDownListBox::ToggleItemCheck(int nIndex)
{
    if (nIndex < 0 || AfxGetSafeHwnd(m_pCombo) == nullptr)
        return;
    const int nState = m_pCombo->GetCheck(nIndex, TRUE);
    m_pCombo->SetCheck(nIndex, nState == 0 ? 1 : 0);
    m_pCombo->OnCheckChanged();
}

int CKVXPDropDownListBox::ItemFromClientPoint(CPoint pt) const
{
    CRect rectClient;
    GetClientRect(&rectClient);
    const int nCount = GetCount();
    // Rows above the top index can still reach into the client area of a variable-height list.
    for (int i = std::max(0, GetTopIndex() - 1); i < nCount; i++)
    {
        CRect rectItem;
        if (GetItemRect(i, &rectItem) == LB_ERR)
            break;
        if (rectItem.top >= rectClient.bottom)
            break;
        if (rectItem.PtInRect(pt))
            return i;
    }
    return -1;
}

void CKVXPDropDownListBox::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    if (AfxGetSafeHwnd(m_pCombo) == nullptr)
        return;
    DRAWITEMSTRUCT dis = *lpDIS;
    dis.CtlType = ODT_COMBOBOX;
    if (m_pCombo->GetAutoDropWidth() != 0)
    {
        const int nInset = GetUtilities()->ScaleByDpi(2, this);
        dis.rcItem.left += nInset;
        dis.rcItem.right -= nInset;
    }
    else if (GetUtilities()->IsWindowRTL(m_pCombo))
    {
        ::OffsetRect(&dis.rcItem, 2, 0);
    }
    const BOOL bOld = m_pCombo->IsDrawingListItem();
    m_pCombo->SetDrawingListItem(TRUE);
    m_pCombo->DrawItem(&dis);
    m_pCombo->SetDrawingListItem(bOld);
}

void CKVXPDropDownListBox::MeasureItem(LPMEASUREITEMSTRUCT lpMIS)
{
    if (AfxGetSafeHwnd(m_pCombo) == nullptr)
        return;
    lpMIS->CtlType = ODT_COMBOBOX;
    m_pCombo->MeasureItem(lpMIS);
}

void CKVXPDropDownListBox::FillEmptyRow(CDC* pDC, const CRect& rect)
{
    if (IsComboThemed())
    {
        const BOOL bOld = m_pCombo->IsDrawingListItem();
        m_pCombo->SetDrawingListItem(TRUE);
        CKVXPVisualManager::GetCurrent()->DrawDropDownListItem(pDC, m_pCombo, -1, rect, FALSE, FALSE);
        m_pCombo->SetDrawingListItem(bOld);
    }
    else
    {
        pDC->FillRect(rect, &GetGlobalData()->m_brWindow);
    }
}

void CKVXPDropDownListBox::OnNcPaint()
{
    if (!(IsSimpleComboList() && m_pCombo->IsOwnerDrawScrollRemoved()))
        Default();
    if ((GetStyle() & WS_BORDER) == 0 || !IsComboThemed())
        return;
    CWindowDC dc(this);
    CRect rectWindow;
    GetWindowRect(&rectWindow);
    rectWindow.OffsetRect(-rectWindow.left, -rectWindow.top);
    if (!IsSimpleComboList())
    {
        CRect rectInner = rectWindow;
        rectInner.DeflateRect(1, 1);
        dc.ExcludeClipRect(rectInner);
    }
    CKVXPVisualManager::GetCurrent()->DrawControlBorder(&dc, rectWindow, this, m_pCombo->IsOnGlass());
}

void CKVXPDropDownListBox::OnPaint()
{
    if (GetCount() == 0 && IsOwnerDrawList() && m_pCombo != nullptr && m_pCombo->IsVisualManagerStyle())
    {
        CPaintDC dc(this);
        CRect rect;
        GetClientRect(&rect);
        FillEmptyRow(&dc, rect);
        return;
    }
    Default();
}

BOOL CKVXPDropDownListBox::OnEraseBkgnd(CDC* pDC)
{
    if (!IsOwnerDrawList())
        return (BOOL)Default();
    CRect rect;
    GetClientRect(&rect);
    FillEmptyRow(pDC, rect);
    return TRUE;
}

LRESULT CKVXPDropDownListBox::OnPrintClient(WPARAM wParam, LPARAM lParam)
{
    if ((lParam & PRF_ERASEBKGND) != 0 && GetCount() == 0 && m_pCombo != nullptr && m_pCombo->IsVisualManagerStyle())
    {
        CRect rect;
        GetClientRect(&rect);
        FillEmptyRow(CDC::FromHandle(reinterpret_cast<HDC>(wParam)), rect);
        return 0;
    }
    return Default();
}

void CKVXPDropDownListBox::OnLButtonUp(UINT /*nFlags*/, CPoint point)
{
    if (m_pCombo != nullptr && m_pCombo->HasCheckItems())
    {
        const int nIndex = ItemFromClientPoint(point);
        if (nIndex >= 0)
        {
            ToggleItemCheck(nIndex);
            // A drop-down list stays open so that more items can be checked.
            if (!IsSimpleComboList())
                return;
        }
    }
    Default();
}

void CKVXPDropDownListBox::OnLButtonDown(UINT /*nFlags*/, CPoint point)
{
    if (m_pCombo != nullptr && m_pCombo->HasCheckItems() && !IsSimpleComboList() && ItemFromClientPoint(point) >= 0)
        return;
    Default();
}

void CKVXPDropDownListBox::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    OnLButtonDown(nFlags, point);
}

void CKVXPDropDownListBox::OnContextMenu(CWnd* /*pWnd*/, CPoint point)
{
    if (m_pCombo != nullptr)
    {
        CPoint ptClient = point;
        ScreenToClient(&ptClient);
        if (m_pCombo->OnItemContextMenu(ItemFromClientPoint(ptClient), ptClient.x, ptClient.y))
            return;
    }
    Default();
}

void CKVXPDropDownListBox::OnHScroll(UINT /*nSBCode*/, UINT /*nPos*/, CScrollBar* /*pScrollBar*/)
{
    Default();
    RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_INVALIDATE);
}

void CKVXPDropDownListBox::OnWindowPosChanging(WINDOWPOS* lpwndpos)
{
    Default();
    if (m_pCombo == nullptr || m_pCombo->GetItemSpacing() <= 0 || (lpwndpos->flags & SWP_NOSIZE) != 0)
        return;
    CRect rectWork;
    GetUtilities()->GetWindowMonitorRect(&rectWork, this, TRUE);
    if (!rectWork.IsRectEmpty() && lpwndpos->cy > rectWork.Height())
        lpwndpos->cy = rectWork.Height();
}

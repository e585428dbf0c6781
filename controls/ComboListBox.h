// The list part of the library's combo box: hands item drawing back to the combo, paints its border and empty
// state in the visual manager's look and toggles check-box items on click.
#pragma once

#include "mfc/mfc.h"

class CKVXPComboBox;

class CKVXPDropDownListBox : public CListBox
{
    DECLARE_DYNAMIC(CKVXPDropDownListBox)
public:
    CKVXPDropDownListBox() = default;

    void SetOwnerCombo(CKVXPComboBox* pCombo) { m_pCombo = pCombo; }
    CKVXPComboBox* GetOwnerCombo() const { return m_pCombo; }
    void ResetPending() { m_bPending = FALSE; }
    // Scroll bars (scroll): the first press on a bar of an open drop-down only arms it.
    BOOL IsScrollArmed() const { return m_bPending; }
    void ArmScroll() { m_bPending = TRUE; }

    void ToggleItemCheck(int nIndex);
    BOOL IsSimpleComboList() const;
    // The item whose row contains the client point, -1 when none does.
    int ItemFromClientPoint(CPoint pt) const;

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;

protected:
    BOOL IsComboThemed() const;
    BOOL IsOwnerDrawList() const { return (GetStyle() & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0; }
    // Fills rect like an empty, unselected row of the combo's list.
    void FillEmptyRow(CDC* pDC, const CRect& rect);

    afx_msg void OnNcPaint();
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnWindowPosChanging(WINDOWPOS* lpwndpos);
    DECLARE_MESSAGE_MAP()

    CKVXPComboBox* m_pCombo = nullptr;
    BOOL m_bPending = FALSE;
};

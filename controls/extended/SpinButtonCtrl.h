// The system up-down control observed by the library: it keeps the value, the buddy and the auto-repeat, and this
// class follows the mouse to know which half is hot or pressed, joins a CKVXPEdit buddy and answers the library's
// control messages.
#pragma once
#include "mfc/mfc.h"

class CKVXPEdit;
class CKVXPToolbarButton;

class CKVXPSpinButtonCtrl : public CSpinButtonCtrl
{
    DECLARE_DYNCREATE(CKVXPSpinButtonCtrl)
public:
    CKVXPSpinButtonCtrl();
    ~CKVXPSpinButtonCtrl() override = default;

    // Hooks that the visual managers query.
    virtual BOOL IsOnRibbon() const { return FALSE; }
    virtual CKVXPToolbarButton* GetToolbarButton() const { return m_pToolbarButton; }
    virtual BOOL IsTabCtrlSpin() const { return FALSE; }
    virtual BOOL IsDisabled() const { return GetSafeHwnd() != nullptr && !IsWindowEnabled(); }
    virtual BOOL IsOwnerHighlighted() const { return FALSE; }

    // The buddy as a CKVXPEdit while the control is aligned to it, else NULL.
    CKVXPEdit* GetBuddyEdit() const;
    void PostRedraw();

    void SetToolbarButton(CKVXPToolbarButton* pButton) { m_pToolbarButton = pButton; }
    // An embedded spin has no border of its own and takes its host's background.
    void SetEmbedded(BOOL bEmbedded = TRUE) { m_bEmbedded = bEmbedded; }
    BOOL IsEmbedded() const { return m_bEmbedded; }
    void SetDarkModeRefresh(BOOL bOn = TRUE) { m_bDarkModeRefresh = bOn; }
    void SetBackgroundColor(COLORREF clr) { m_clrBackground = clr; }
    COLORREF GetBackgroundColor() const { return m_clrBackground; }
    void SetVisualManagerStyle(BOOL bOn) { m_bVisualManagerStyle = bOn; }
    BOOL IsVisualManagerStyle() const { return m_bVisualManagerStyle; }
    BOOL IsVisualManagerStyleSet() const { return m_bVisualManagerStyleSet; }
    BOOL IsOnGlass() const { return m_bOnGlass; }
    // Set by a date/time control for the spin button it owns.
    void SetDateTimeOwned(BOOL bOn) { m_bDateTimeOwned = bOn; }
    BOOL IsDateTimeOwned() const { return m_bDateTimeOwned; }
    // The parent's background is painted behind the buttons.
    void SetParentBackground(BOOL bOn) { m_bParentBackground = bOn; }
    BOOL IsParentBackground() const { return m_bParentBackground; }

    BOOL IsUpPressed() const { return m_bUpPressed; }
    BOOL IsDownPressed() const { return m_bDownPressed; }
    BOOL IsUpHot() const { return m_bUpHot; }
    BOOL IsDownHot() const { return m_bDownHot; }

    // The private message that redraws the control; posted by a joined edit whose frame changed.
    static const UINT s_nRedrawMessage = 0x7E9;

protected:
    // Which halves contain the point: up increases the value (top, or right with UDS_HORZ).
    void HitHalves(CPoint point, BOOL& bUp, BOOL& bDown) const;
    void Redraw();

    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnCancelMode();
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg void OnSettingChange(UINT uFlags, LPCTSTR lpszSection);
    afx_msg LRESULT OnRedraw(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetControlAero(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetControlVMMode(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnRoundedCornersAllowed(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    BOOL m_bOnGlass;
    BOOL m_bVisualManagerStyle;
    BOOL m_bDarkModeRefresh;
    COLORREF m_clrBackground;
    BOOL m_bEmbedded;
    BOOL m_bUpPressed;
    BOOL m_bDownPressed;
    BOOL m_bUpHot;
    BOOL m_bDownHot;
    BOOL m_bTracked;
    BOOL m_bVisualManagerStyleSet;
    CKVXPToolbarButton* m_pToolbarButton;
    // The edit already joined, so that it recomputes its frame only once.
    HWND m_hWndJoinedEdit = nullptr;
    BOOL m_bDateTimeOwned = FALSE;
    BOOL m_bParentBackground = FALSE;
};

// The library's themed combo box. It carries the state a hosting toolbar combo button hands it (item drawer,
// prompt, drop-width and selection-bar options); the themed face drawing comes on top of it.
#pragma once

#include "mfc/mfc.h"

class CKVXPToolbarComboBoxButton;

class CKVXPComboBox : public CComboBox
{
    DECLARE_DYNAMIC(CKVXPComboBox)
public:
    CKVXPComboBox() = default;

    // 0 off, 1 on, 2 the library-wide default.
    void SetAutoDropWidth(int nAutoDropWidth) { m_nAutoDropWidth = nAutoDropWidth; }
    void EnableAutoDropWidth() { m_nAutoDropWidth = 1; }
    int GetAutoDropWidth() const { return m_nAutoDropWidth == 2 ? s_nDefaultAutoDropWidth : m_nAutoDropWidth; }
    // 0 off, 1 on, 2 the library-wide default.
    void SetSelectionBar(int nSelectionBar) { m_nSelectionBar = nSelectionBar; }
    int GetSelectionBar() const { return m_nSelectionBar; }

    void SetPrompt(LPCWSTR lpszPrompt, COLORREF clrPrompt = (COLORREF)-1, BOOL bRedraw = TRUE);
    const CString& GetPrompt() const { return m_strPrompt; }
    COLORREF GetPromptColor() const { return m_clrPrompt; }

    // A toolbar combo button asked first to draw and measure every item; not owned.
    void SetItemDrawer(CKVXPToolbarComboBoxButton* pButton, BOOL bForDialog)
    {
        m_pItemDrawer = pButton;
        m_bItemDrawerForDialog = bForDialog;
    }
    CKVXPToolbarComboBoxButton* GetItemDrawer() const { return m_pItemDrawer; }

    void SetVisualManagerStyle(BOOL bOn) { m_bVisualManagerStyle = bOn; }
    BOOL IsVisualManagerStyle() const { return m_bVisualManagerStyle; }
    void SetRestoreSelectionOnCancel(BOOL bOn) { m_bRestoreSelectionOnCancel = bOn; }
    void SetHostedByButton(BOOL bHosted, BOOL bForDialog)
    {
        m_bHostedByButton = bHosted;
        m_bButtonForDialog = bForDialog;
    }
    BOOL IsHostedByButton() const { return m_bHostedByButton; }
    // Set by a hosting button around its own drawing of the selected item on the closed face.
    void SetButtonDraws(BOOL bDraws, BOOL bHighlighted)
    {
        m_bButtonDraws = bDraws;
        m_bButtonHighlighted = bHighlighted;
    }
    BOOL IsButtonDrawing() const { return m_bButtonDraws; }
    void SetAccessibleName(LPCWSTR lpszName) { m_strAccName = lpszName == nullptr ? L"" : lpszName; }
    const CString& GetAccessibleName() const { return m_strAccName; }
    void RememberSelection() { m_nSelectionAtDropDown = GetSafeHwnd() != nullptr ? GetCurSel() : -1; }
    BOOL IsDropped() const { return m_bDropped; }

    // Widens the drop-down list to the widest item, never beyond the monitor's work area.
    void AdjustDroppedWidth();
    virtual int GetMaxItemWidth();
    virtual int GetDefaultItemHeight();
    virtual void RecalcItemHeight(CWnd* pWndPaint = nullptr);

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;

    // Widest-item measuring is skipped for lists of this many items or more.
    static int s_nItemCountLimit;
    static int s_nDefaultAutoDropWidth;

protected:
    // Derived classes call these first.
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg BOOL OnDropDown();
    afx_msg BOOL OnCloseUp();
    afx_msg BOOL OnSelEndCancel();

    DECLARE_MESSAGE_MAP()

    BOOL m_bVisualManagerStyle = FALSE;
    BOOL m_bRestoreSelectionOnCancel = FALSE;
    BOOL m_bDropped = FALSE;
    CString m_strPrompt;
    COLORREF m_clrPrompt = (COLORREF)-1;
    int m_nItemHeight = -1;
    int m_nTextMargin = 2;
    int m_nSelectionAtDropDown = -1;
    int m_nAutoDropWidth = 2;
    int m_nSelectionBar = 2;
    int m_nInitialDroppedWidth = 0;
    CKVXPToolbarComboBoxButton* m_pItemDrawer = nullptr;
    BOOL m_bItemDrawerForDialog = FALSE;
    BOOL m_bHostedByButton = FALSE;
    BOOL m_bButtonForDialog = FALSE;
    BOOL m_bButtonDraws = FALSE;
    BOOL m_bButtonHighlighted = FALSE;
    CString m_strAccName;
};

// The library's themed combo box: draws its face, prompt, drop-down button and border in the current visual
// manager's look, keeps per-item images, indents and separators, widens its list to the widest item and completes
// typed text from its items. A hosting toolbar combo button hands it an item drawer and its options.
#pragma once

#include <commctrl.h>

#include <vector>

#include "mfc/mfc.h"
#include "controls/ComboListBox.h"
#include "controls/Edit.h"

class CKVXPToolbarComboBoxButton;

class CKVXPComboBox : public CComboBox
{
    DECLARE_DYNAMIC(CKVXPComboBox)
public:
    CKVXPComboBox();
    ~CKVXPComboBox() override;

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

    // 0 off, 1 on, 2 the library-wide default (ask the visual manager).
    void SetFocusUnderline(int nFocusUnderline) { m_nSelectionBar = nFocusUnderline; }
    void SetMessageText(LPCWSTR lpszText, COLORREF clrText = (COLORREF)-1, BOOL bRedraw = TRUE);
    const CString& GetMessageText() const { return m_strMessage; }
    void SetOnGlass(BOOL bOn) { m_bOnGlass = bOn; }
    BOOL IsOnGlass() const { return m_bOnGlass; }
    void EnableAutoComplete(BOOL bEnable = TRUE)
    {
        m_bAutoComplete = bEnable;
        SetupParts();
    }
    BOOL IsAutoCompleteEnabled() const { return m_bAutoComplete; }
    void SetItemSpacing(int nSpacing) { m_nItemSpacing = nSpacing; }
    int GetItemSpacing() const { return m_nItemSpacing; }
    // Item images come from a system image list; nMargin is added above and below the image in a row.
    void SetImageList(HIMAGELIST hImageList, int nMargin = 0);
    void SetItemImage(int nIndex, int nImage);
    void SetItemIndent(int nIndex, int nIndent);
    void SetItemSeparator(int nIndex, BOOL bSeparator);
    int GetItemImage(int nIndex) const;
    int GetItemIndent(int nIndex) const;
    BOOL HasItemSeparator(int nIndex) const;
    BOOL IsOnToolbar() const;
    int GetImageGap() { return ScaleByDpi(2); }
    int GetFocusUnderlineIndent() { return ScaleByDpi(6); }
    BOOL IsButtonHighlighted() const { return m_bHighlighted; }
    CRect GetDropButtonRect() const { return m_rectBtn; }
    BOOL IsDrawingListItem() const { return m_bDrawingListItem; }
    void SetDrawingListItem(BOOL bOn) { m_bDrawingListItem = bOn; }
    BOOL HasCheckItems() const { return m_bCheckItems; }
    CKVXPDropDownListBox& GetListPart() { return m_wndList; }
    BOOL IsOwnerDrawScrollRemoved() const { return m_bListScrollOwned; }
    virtual CKVXPEdit* GetEditCtrl() { return &m_wndEdit; }

    virtual BOOL IsCustomDrawn();
    virtual void SetCheck(int /*nIndex*/, int /*nState*/) {}
    virtual int GetCheck(int /*nIndex*/, BOOL /*bFlag*/) { return 0; }
    virtual int GetCheckedItemsText(CString& /*strText*/) { return 0; }
    virtual void OnEditTextUpdated() {}
    virtual void OnDraw(CDC* pDC, BOOL bDrawPrompt);
    // Fills the row and answers its text colour.
    virtual COLORREF OnFillItem(CDC* pDC, int nIndex, CRect rect, BOOL bSelected, BOOL bHighlighted, BOOL bFace);
    virtual void OnDrawItemContent(CDC* pDC, CRect rect, int nIndex, COLORREF clrText, BOOL bSelected, BOOL bFace);
    virtual BOOL OnDrawItemImage(CDC* pDC, CRect rect, int nIndex, BOOL bDisabled);
    // The first item that starts with strTyped (case-insensitive), -1 when none; strCompleted gets its text.
    virtual int FindAutoCompleteString(const CString& strTyped, CString& strCompleted);
    virtual CSize GetItemSize(CDC* pDC, int nIndex);
    virtual DWORD_PTR QueryItemData(int nIndex) { return GetItemData(nIndex); }
    virtual void OnAfterRecreate() {}
    virtual BOOL OnItemContextMenu(int /*nIndex*/, int /*x*/, int /*y*/) { return FALSE; }
    virtual void UpdateItemHeight();
    virtual void EnsureItemData(int nIndex);
    virtual void RemoveAllItemData() { m_arItemData.clear(); }
    virtual CSize GetImageSize() { return CSize(m_nImageWidth, m_nImageHeight); }
    virtual void OnCheckChanged() {}
    virtual BOOL UsesFocusUnderline();

    // Widest-item measuring is skipped for lists of this many items or more.
    static int s_nItemCountLimit;
    static int s_nDefaultAutoDropWidth;
    static int s_nDefaultFocusUnderline;
    // On: CB_SETCURSEL with the current index does nothing.
    static BOOL s_bSkipSameSelection;

protected:
    struct CItemRecord
    {
        int nImage = -1;
        int nIndent = 0;
        BOOL bSeparator = FALSE;
        int nReserved = 0;
    };

    int ScaleByDpi(int nValue);
    BOOL IsSimple() const { return (GetStyle() & 0x3) == CBS_SIMPLE; }
    BOOL IsOwnerDraw() const { return (GetStyle() & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0; }
    BOOL IsTrailingLeft() const { return (GetExStyle() & (WS_EX_RIGHT | WS_EX_LEFTSCROLLBAR)) != 0; }
    // The message text, or the prompt while the combo is empty; empty when neither shows.
    CString GetShownPrompt();
    void SetupParts();
    void SetButtonHighlight(BOOL bHighlight);
    void RedrawAll();
    void RefreshEditImage();
    void ItemsChanged();

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PreSubclassWindow() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // Derived classes call these first.
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg BOOL OnDropDown();
    afx_msg BOOL OnCloseUp();
    afx_msg BOOL OnSelEndCancel();
    afx_msg BOOL OnSelChange();
    afx_msg BOOL OnEditUpdate();
    afx_msg void OnNcPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnCancelMode();
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);

    DECLARE_MESSAGE_MAP()

    BOOL m_bOnGlass = FALSE;
    CKVXPEdit m_wndEdit;
    CKVXPDropDownListBox m_wndList;
    BOOL m_bListScrollOwned = FALSE;
    CRect m_rectBtn;
    BOOL m_bHighlighted = FALSE;
    BOOL m_bCaptured = FALSE;
    CString m_strMessage;
    COLORREF m_clrMessage = (COLORREF)-1;
    BOOL m_bPrintingSelf = FALSE;
    BOOL m_bAutoComplete = FALSE;
    int m_nItemSpacing = 0;
    HIMAGELIST m_hImageList = nullptr;
    int m_nImageWidth = 0;
    int m_nImageHeight = 0;
    int m_nImageMargin = 0;
    BOOL m_bDrawingListItem = FALSE;
    int m_nEditImageIndex = -1;
    BOOL m_bCheckItems = FALSE;
    int m_nMaxItemWidth = -1;
    std::vector<CItemRecord> m_arItemData;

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

// The drop-down list of edit-like controls: a popup menu of plain text rows under its owner control, measured
// and drawn by the list itself, with keyboard type-ahead and highlighted words.
#pragma once

#include "mfc/mfc.h"
#include "toolbars/PopupMenu.h"

class CKVXPToolbarButton;
class CKVXPToolbarMenuButton;
class CKVXPRibbonComboBox;

// Command ids of the rows: text items count down from the first item id, labels share one id, separators are 0.
constexpr UINT KVXP_DROPDOWN_FIRST_ITEM_ID = static_cast<UINT>(-200);
constexpr UINT KVXP_DROPDOWN_LABEL_ID = static_cast<UINT>(-2);

class CKVXPDropDownList : public CKVXPPopupMenu
{
    DECLARE_DYNAMIC(CKVXPDropDownList)
public:
    // A list owned by an edit window: keys the list does not use go to it, and it keeps the focus.
    explicit CKVXPDropDownList(CWnd* pEditWnd);
    ~CKVXPDropDownList() override;

    void AddString(LPCTSTR lpszItem);
    // Nothing while the list is empty.
    void AddSeparator();
    // A caption row that cannot be selected.
    void AddLabel(LPCTSTR lpszLabel);
    // All rows, separators and labels included.
    int GetCount() const;

    // Indexes count the selectable rows only.
    int GetCurSel();
    // The previous selection, or -1 when nIndex is negative or not found.
    int SetCurSel(int nIndex);
    // str is left alone when there is no such item.
    void GetItemText(int nIndex, CString& str) const;

    // 0xFF000000 for either colour stands for the visual manager's find-highlight colour.
    void SetHighlightedWords(const CStringArray& arWords, COLORREF clrBack, COLORREF clrText);
    const CStringArray& GetHighlightedWords() const { return m_arHighlightWords; }
    COLORREF GetHighlightBackColor() const { return m_clrHighlightBack; }
    COLORREF GetHighlightTextColor() const { return m_clrHighlightText; }

    // Set before Track; -1 for none.
    void SetMinWidth(int nWidth) { m_nMinWidth = nWidth; }
    int GetMinWidth() const { return m_nMinWidth; }
    BOOL HasSeparators() const { return m_bHasSeparators; }
    CWnd* GetOwnerEdit() const { return m_pOwnerEdit; }

    // Shows the list with its top-left corner at the screen point. FALSE when the window could not be created:
    // the list has then deleted itself, as it does whenever its window goes.
    BOOL Track(int x, int y, CWnd* pWndOwner);

    // Popup-menu customization points.
    void GetMessageString(UINT nID, CString& rMessage) const override;
    BOOL PassesClosingClick() override;
    int GetItemRowHeight() override;
    BOOL IsFocusInEditField() override;
    void NotifyItemChosen(UINT nID) override;
    void NotifyHighlightChanged(int iIndex) override;
    CFont* GetMenuFont() override;
    CFont* GetItemFont() override;

    // Called by the popup menu bar for every row while it is in drop-down mode.
    virtual void OnDrawItem(CDC* pDC, CKVXPToolbarMenuButton* pItem, BOOL bHighlight);
    virtual CSize OnGetItemSize(CDC* pDC, CKVXPToolbarMenuButton* pItem, CSize sizeDefault);

    // The bar button of the nIndex-th selectable row, or NULL.
    CKVXPToolbarButton* GetItemButton(int nIndex);
    // The item index of a row's command id, -1 for a row that is not selectable or does not exist.
    int IndexFromCommand(UINT nID) const;
    static BOOL AFXAPI IsNotSelectable(CKVXPToolbarButton* pButton);
    // The first selectable item after nAfter whose text starts with the prefix (no case), or -1.
    int FindItemByPrefix(int nAfter, LPCTSTR lpszPrefix) const;

protected:
    void HighlightRow(int nRow);
    // The bar row of the nIndex-th selectable item, or -1.
    int RowFromIndex(int nIndex);
    BOOL IsRowSelectable(int nRow) const;
    void RedrawMenuBar();

    void PostNcDestroy() override;
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    DECLARE_MESSAGE_MAP()

public:
    CMenu m_menu;
    int m_nCurSel;
    CWnd* m_pOwnerEdit;
    // Set by the ribbon's combo box, which is built later; always NULL until then.
    CKVXPRibbonComboBox* m_pOwnerCombo;
    int m_nMinWidth;
    CString m_strTypeAhead;
    int m_nLastTypeAheadTime;
    int m_nRowHeight;
    CStringArray m_arHighlightWords;
    COLORREF m_clrHighlightBack;
    COLORREF m_clrHighlightText;
    BOOL m_bHasSeparators;

private:
    // Set while Track creates the window.
    BOOL* m_pbGoneFlag = nullptr;
};

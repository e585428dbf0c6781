// The library's list box: an owner-drawn list keeps a record of properties per item (here its colour mark)
// and paints itself, through the visual manager when its visual-manager style is on.
#pragma once
#include "mfc/mfc.h"

// The properties of one item of an owner-drawn list of strings, kept as the system's item data; the caller's own item
// data lives inside it.
struct CKVXPListBoxItem
{
    DWORD_PTR dwData = 0;
    COLORREF clrMark = static_cast<COLORREF>(-1);
};

class CKVXPListBox : public CListBox
{
    DECLARE_DYNAMIC(CKVXPListBox)
public:
    CKVXPListBox();
    ~CKVXPListBox() override;

    // A bar of the colour at the item's left edge; -1 removes it. The mark column stays once a mark was set.
    void SetItemColorMark(int nIndex, COLORREF clrMark);
    COLORREF GetItemColorMark(int nIndex) const;
    // Pixels added above and below the text of every item; may be set before the window exists.
    void SetItemPadding(int nPadding);
    int GetItemPadding() const { return m_nItemPadding; }

    // 0 without colour marks, else the mark column's width (6 pixels scaled by DPI unless set).
    virtual int GetColorMarkWidth();
    virtual COLORREF OnFillBackground(CDC* pDC, CRect rect);
    virtual COLORREF OnFillSelectedItem(CDC* pDC, int nIndex, CRect rect, BOOL bHighlighted, BOOL bSelected);
    virtual void OnDrawItemText(CDC* pDC, CRect rect, int nIndex, const CString& strText);
    virtual void OnFillColorMark(CDC* pDC, CRect rect, int nIndex, COLORREF clrMark);

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;
    void DeleteItem(LPDELETEITEMSTRUCT lpDeleteItemStruct) override;

    // Items, background and border are drawn by the visual manager (also set by KVXM_ONSETCONTROLVMMODE).
    BOOL m_bVisualManagerStyle;
    BOOL m_bHasColorMarks = FALSE;
    int m_nColorMarkWidth = 0;

protected:
    BOOL IsOwnerDrawn() const;
    // Owner-drawn lists of strings keep a record per item (made on the first property set).
    BOOL UsesItemRecords() const;
    CKVXPListBoxItem* GetItemRecord(int nIndex) const;
    CKVXPListBoxItem* GetOrCreateItemRecord(int nIndex);
    int CalcItemHeight();
    void UpdateItemHeight();
    void OnDraw(CDC* pDC);

    void PreSubclassWindow() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg LRESULT OnSetControlVMMode(WPARAM wParam, LPARAM lParam);

    int m_nItemPadding = 0;

    DECLARE_MESSAGE_MAP()
};

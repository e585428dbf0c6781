// The completion popup of the syntax edit control: a small frame at the caret holding one owner-drawn list that
// follows typing, inserts the chosen item into the edit control and closes itself.
#pragma once
#include "mfc/mfc.h"

#include "controls/ScrollBarImpl.h"

class CKVXPEditCtrl;

class CKVXPBaseIntelliSenseLB : public CListBox, public CKVXPScrollBarsHost
{
    DECLARE_DYNCREATE(CKVXPBaseIntelliSenseLB)
public:
    CKVXPBaseIntelliSenseLB();
    ~CKVXPBaseIntelliSenseLB() override = default;

    virtual CSize GetMaxItemSize() const { return m_largestItemSize; }
    virtual CSize GetImageSize(int nImage);
    virtual CSize GetTextSize(const CString& text);
    virtual void SelectBestMatch() {}
    virtual void InsertSelected() {}

    BOOL PreTranslateMessage(MSG* pMsg) override;
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;
    int CompareItem(LPCOMPAREITEMSTRUCT lpCompareItemStruct) override;
    void DeleteItem(LPDELETEITEMSTRUCT lpDeleteItemStruct) override;
    LRESULT HostWindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    BOOL FillScrollBarBackground(CDC* pDC, RECT rect, BOOL bHorz, COLORREF* pColor) override;

    CKVXPEditCtrl* GetEditCtrl() const;
    void PostCloseToPopup();
    int GetListHeight() const { return m_listHeight; }

    static int s_maxVisibleItems;
    static int s_defaultImageGap;
    static int s_defaultTextGap;
    static int s_defaultLeftGap;
    static int s_defaultRightGap;
    static COLORREF s_selectedBackColor;
    static COLORREF s_selectedTextColor;
    static COLORREF s_listBackColor;
    static COLORREF s_listTextColor;
    static BOOL s_searchActive;

    CFont* m_listFont = nullptr;
    CSize m_largestItemSize;
    int m_listHeight = 0;
    BOOL m_ctrlCloses = TRUE;
    BOOL m_shiftCloses = TRUE;
    BOOL m_altCloses = TRUE;
    CImageList* m_itemImages = nullptr;
    int m_imageGap = -1;
    int m_textGap = -1;
    int m_leftGap = -1;
    int m_rightGap = -1;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnDblClk();
    afx_msg void OnKillFocus();
    DECLARE_MESSAGE_MAP()
};

// Completes the word at the caret.
class CKVXPIntelliSenseLB : public CKVXPBaseIntelliSenseLB
{
    DECLARE_DYNCREATE(CKVXPIntelliSenseLB)
public:
    void SelectBestMatch() override;
    void InsertSelected() override;
    int CompareItem(LPCOMPAREITEMSTRUCT lpCompareItemStruct) override;

    int m_wordStartOffset = -1;
    int m_caretLineIndex = -1;

protected:
    // The end of the word that starts at the word start, at least the word start.
    int GetWordEnd(CKVXPEditCtrl* pEdit) const;
    // The first item whose text begins with the prefix, ignoring case while the search is active.
    int FindFirstMatch(int nStart, const CString& prefix);

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    DECLARE_MESSAGE_MAP()
};

// Chooses a symbol character to insert.
class CKVXPSymImagesLB : public CKVXPBaseIntelliSenseLB
{
    DECLARE_DYNCREATE(CKVXPSymImagesLB)
public:
    void InsertSelected() override;

protected:
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    DECLARE_MESSAGE_MAP()
};

class CKVXPIntelliSenseWnd : public CMiniFrameWnd
{
    DECLARE_DYNCREATE(CKVXPIntelliSenseWnd)
public:
    CKVXPIntelliSenseWnd() = default;
    ~CKVXPIntelliSenseWnd() override = default;

    using CMiniFrameWnd::Create;
    virtual BOOL Create(CObList& items, DWORD dwStyle, int x, int y, CWnd* pEdit, CFont* pFont, CImageList* pImages,
                        CRuntimeClass* pListBoxClass);

    static HWND s_openPopupWindow;

    CKVXPBaseIntelliSenseLB* m_completionList = nullptr;
    CFont m_textFont;
    CKVXPEditCtrl* m_ownerEdit = nullptr;

protected:
    void PostNcDestroy() override;

    afx_msg void OnDestroy();
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnNcPaint();
    afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    afx_msg LRESULT OnDeleteItemMessage(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};

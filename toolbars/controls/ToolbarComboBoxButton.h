// The toolbar item that hosts a combo box. The button owns the items, the selection and the text, so they
// survive while its windows do not; every button with the same command on any toolbar is kept in step.
#pragma once
#include "mfc/mfc.h"

#include "toolbars/ToolbarButton.h"

class CKVXPComboBox;
class CKVXPToolBar;
class CKVXPToolbarComboBoxButton;

// The edit laid over the text part of a flat drop-down combo.
class CKVXPToolbarComboEdit : public CEdit
{
public:
    explicit CKVXPToolbarComboEdit(CKVXPToolbarComboBoxButton& combo) : m_combo(combo) {}
    ~CKVXPToolbarComboEdit() override = default;

    BOOL PreTranslateMessage(MSG* pMsg) override;

    void SetPrompt(LPCWSTR lpszPrompt, COLORREF clrPrompt, BOOL bRedraw);
    void SetGlass(BOOL bGlass) { m_bGlass = bGlass; }
    BOOL IsGlass() const { return m_bGlass; }

protected:
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg BOOL OnChange();
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

    CKVXPToolbarComboBoxButton& m_combo;
    BOOL m_bTracked = FALSE;
    BOOL m_bGlass = FALSE;
    CString m_strPrompt;
    COLORREF m_clrPrompt = (COLORREF)-1;
};

class CKVXPToolbarComboBoxButton : public CKVXPToolbarButton
{
    friend class CKVXPToolbarComboEdit;
    DECLARE_SERIAL(CKVXPToolbarComboBoxButton)
public:
    CKVXPToolbarComboBoxButton();
    // dwStyle is or-ed with WS_CHILD, WS_VISIBLE and WS_VSCROLL; iWidth 0 gives the default width.
    CKVXPToolbarComboBoxButton(UINT uiID, int iImage, DWORD dwStyle = CBS_DROPDOWNLIST, int iWidth = 0);
    ~CKVXPToolbarComboBoxButton() override;

    // --- Items ---
    virtual int AddItem(LPCWSTR lpszItem, DWORD_PTR dwData = 0);
    virtual int AddSortedItem(LPCWSTR lpszItem, DWORD_PTR dwData = 0);
    int FindItem(LPCWSTR lpszText) const;
    int FindItemByData(DWORD_PTR dwData) const;
    // iIndex -1 is the current selection; NULL when there is none.
    LPCWSTR GetItem(int iIndex = -1) const;
    DWORD_PTR GetItemData(int iIndex = -1) const;
    int GetCount() const { return (int)m_lstItems.GetCount(); }
    int GetCurSel() const { return m_iSelIndex; }
    void RemoveAllItems();
    BOOL SelectItem(int iIndex, BOOL bNotify = TRUE);
    BOOL SelectItemByData(DWORD_PTR dwData);
    BOOL SelectItemByText(LPCWSTR lpszText);
    void SetText(LPCWSTR lpszText);
    LPCWSTR GetText() const { return m_strEdit; }
    // lpszPrompt NULL empties it; clrText -1 uses the visual manager's prompt colour.
    void SetPrompt(LPCWSTR lpszPrompt, COLORREF clrText = (COLORREF)-1);
    virtual CString GetPrompt() const { return m_strPrompt; }
    void SetContextMenuID(UINT uiResID) { m_uiMenuResID = uiResID; }
    UINT GetContextMenuID() const { return m_uiMenuResID; }
    void SetDropDownHeight(int nHeight) { m_nDropDownHeight = nHeight; }
    int GetWidth() const { return m_iWidth; }
    DWORD GetComboStyle() const { return m_dwStyle; }
    void SetFont(CFont* pFont) { m_pFont = pFont; }
    // 0 off, 1 on, 2 the library default.
    void SetSelectionBarMode(int nMode) { m_nSelectionBarMode = nMode; }
    void SetDropDownAutoWidth(int nMode) { m_nDropDownAutoWidth = nMode; }

    static CKVXPToolbarComboBoxButton* AFXAPI GetByCmd(UINT uiCmd, BOOL bIsFocus = FALSE);
    CKVXPToolBar* GetParentToolBar() const;

    CKVXPComboBox* GetComboBox() const { return m_pWndCombo; }
    BOOL IsHot() const { return m_bHot; }
    BOOL IsOwnerDraw() const { return m_bOwnerDraw; }
    const CRect& GetComboRect() const { return m_rectCombo; }
    const CRect& GetDropButtonRect() const { return m_rectButton; }

    // --- Windows, layout and drawing ---
    virtual CKVXPComboBox* CreateCombo(CWnd* pWndParent, const CRect& rect);
    virtual CKVXPToolbarComboEdit* CreateEdit(CWnd* pWndParent, const CRect& rect, DWORD dwEditStyle);
    virtual CEdit* GetEditCtrl() { return m_pWndEdit; }
    virtual void OnItemsLoaded() {}
    virtual void OnClearItemData() {}
    virtual int CompareItems(const CString& str1, const CString& str2) const;
    virtual BOOL OnDrawDropDownItem(CDC* /*pDC*/, int /*iIndex*/, const CRect& /*rect*/, BOOL /*bIsHighlighted*/)
    {
        return FALSE;
    }
    virtual BOOL OnMeasureDropDownItem(CDC* /*pDC*/, int /*iIndex*/, CSize& /*size*/, BOOL /*bAddImageMargin*/)
    {
        return FALSE;
    }

    int GetComboHeight();
    void AdjustRect();
    int GetComboMargin() const;
    void SetHot(BOOL bHot);
    void FillComboWindow(CComboBox* pCombo);

    // --- Overrides of the button ---
    void Serialize(CArchive& ar) override;
    VARIANT* GetValueAsVariant(VARIANT* pOut, VARTYPE vt) override;
    void CopyButtonFrom(const CKVXPToolbarButton& src) override;
    void DrawButton(CDC* pDC, const CRect& rect, CKVXPImageStrip* pImages, BOOL bHorz, BOOL bCustomizeMode,
                    BOOL bHighlight, BOOL bDrawBorder, BOOL bGrayDisabledButtons) override;
    CSize ComputeButtonSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) override;
    BOOL ProcessClick(CWnd* pWnd, BOOL bDelay) override;
    void AttachToParent(CWnd* pWnd) override;
    BOOL CopyToMenuButton(CKVXPToolbarMenuButton& menuButton) override;
    void RepositionControl() override;
    void SetControlWidth(int iWidth) override;
    HWND GetControlHwnd() const override;
    BOOL IsWidthAdjustable() const override { return m_bComboHorz; }
    BOOL HandleControlNotification(UINT uiNotifyCode) override;
    void SyncFromTwinButtons() override;
    HBRUSH HandleCtlColor(CDC* pDC, UINT nCtlColor) override;
    void CancelPopupState() override;
    void ApplyFonts() override;
    BOOL IsListDropped() const override;
    void ShowControl(BOOL bShow) override;
    void ReleaseFocus() override;
    void SetStyleFlags(UINT nStyle) override;
    void EnableControl(BOOL bEnable = TRUE) override;
    BOOL IsControlVisible() const override;
    BOOL OwnsWindow(HWND hWnd) const override;
    BOOL ControlHasFocus() const override;
    BOOL UpdateControlToolTip(CWnd* pWndParent, int nToolId, CToolTipCtrl* pToolTip, LPCWSTR lpszText) override;
    BOOL FillAccessibilityInfo(CWnd* pWnd, CKVXPAccessibilityData& data) override;
    BOOL HasBadge() override { return FALSE; }
    BOOL RecreateControl(CDC* pDC, LPARAM lParam) override;
    void WriteXmlAttributes(CKVXPXmlElement& elem) override;
    void WriteXmlChildren(CKVXPXmlDocument& doc, CKVXPXmlElement& elem) override;
    void ReadXmlAttributes(CKVXPXmlElement& elem) override;
    CString GetXmlText() override;
    void ReadXmlChild(CKVXPXmlElement& elem) override;
    void RedrawControl() override;
    BOOL CanShowInContentDialog() const override { return TRUE; }
    void GetContentSize(CSize& size, CWnd* pDialog, DWORD_PTR dwFlags) override;
    CWnd* CreateContentControl(CWnd* pDialog, const CRect& rect) override;
    BOOL AcceptContentValue(CWnd* pControl) override;
    void InitContentControl(CWnd* pDialog, CWnd* pControl) override;
    void SetControlAeroMode(BOOL bOn) override;
    BOOL IsShownAsPlainButton() const override;
    BOOL KeepsTextColorOnGlass() const override { return TRUE; }

    // --- Class-wide settings ---
    static BOOL s_bFlat;
    static BOOL s_bOwnerDrawnLists;
    static BOOL s_bCenterVert;
    static BOOL s_bThemedEdit;

protected:
    void Initialize();
    void TakeFirstItemAsText(const CString& strItem);
    CString GetWindowTextOf(const CWnd* pWnd) const;
    void RebuildListsFromWindow();
    void RepaintComboArea();
    void DestroyWindows();
    CKVXPToolbarComboEdit* GetComboEdit() const { return m_pWndEdit; }

    DWORD m_dwStyle;
    CKVXPComboBox* m_pWndCombo;
    CKVXPToolbarComboEdit* m_pWndEdit;
    CStringList m_lstItems;
    CList<DWORD_PTR, DWORD_PTR> m_lstItemData;
    int m_iWidth;
    int m_iSelIndex;
    BOOL m_bComboHorz;
    CString m_strEdit;
    CRect m_rectCombo;
    CRect m_rectButton;
    int m_nDropDownHeight;
    BOOL m_bHot;
    UINT m_uiMenuResID;
    int m_nSelectionBarMode;
    int m_nDropDownAutoWidth;
    CString m_strPrompt;
    COLORREF m_clrPrompt;
    CFont* m_pFont;
    int m_nEditTextHeight;
    BOOL m_bRecreating;
    BOOL m_bRecreated;
    BOOL m_bNotifying;
    BOOL m_bOwnerDraw;
};

// The small help-search combo: not customizable, and copies and stores its prompt itself.
class CKVXPHelpComboBoxButton : public CKVXPToolbarComboBoxButton
{
    DECLARE_SERIAL(CKVXPHelpComboBoxButton)
public:
    CKVXPHelpComboBoxButton();
    explicit CKVXPHelpComboBoxButton(LPCWSTR lpszPrompt);

    BOOL IsCustomizable() const override { return FALSE; }
    void CopyButtonFrom(const CKVXPToolbarButton& src) override;
    void Serialize(CArchive& ar) override;
};

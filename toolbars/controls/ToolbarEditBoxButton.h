// The toolbar item that hosts a single-line edit. The button owns the text, so it survives while the window does
// not; every edit box with the same command on any toolbar shows the same text.
#pragma once
#include "mfc/mfc.h"

#include "controls/Edit.h"
#include "toolbars/ToolbarButton.h"

class CKVXPToolbarEditBoxButton;

// The edit window of an edit box on a toolbar.
class CKVXPToolbarEditBoxCtrl : public CKVXPEdit
{
public:
    explicit CKVXPToolbarEditBoxCtrl(CKVXPToolbarEditBoxButton& button) : m_button(button) {}
    ~CKVXPToolbarEditBoxCtrl() override = default;

    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnFillBackground(CDC* pDC, CRect rect) override;

    CKVXPToolbarEditBoxButton& GetOwnerButton() const { return m_button; }

protected:
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    afx_msg void OnMouseLeave();
    DECLARE_MESSAGE_MAP()

    CKVXPToolbarEditBoxButton& m_button;
    BOOL m_bTracked = FALSE;
};

class CKVXPToolbarEditBoxButton : public CKVXPToolbarButton
{
    friend class CKVXPToolbarEditBoxCtrl;
    DECLARE_SERIAL(CKVXPToolbarEditBoxButton)
public:
    CKVXPToolbarEditBoxButton();
    // dwStyle is or-ed with WS_CHILD and WS_VISIBLE; iWidth 0 gives the default width.
    CKVXPToolbarEditBoxButton(UINT uiID, int iImage, DWORD dwStyle = ES_AUTOHSCROLL, int iWidth = 0);
    ~CKVXPToolbarEditBoxButton() override;

    // Introduced virtual operations.
    virtual CKVXPEdit* CreateEdit(CWnd* pWndParent, const CRect& rect);
    // bFromTwin: the text comes from a twin and is copied on to this button's own twins.
    virtual void SetContents(const CString& strText, BOOL bFromTwin = FALSE);
    virtual void GetBorderRect(CRect& rect) const;
    virtual void ShowCompanionWindows(BOOL bShow);

    const CString& GetContents() const { return m_strContents; }
    CKVXPEdit* GetEditBox() const { return m_pWndEdit; }
    // lpszPrompt NULL empties it; clrPrompt -1 is the default colour.
    void SetPrompt(LPCWSTR lpszPrompt, COLORREF clrPrompt = (COLORREF)-1);
    const CString& GetPrompt() const { return m_strPrompt; }
    COLORREF GetPromptColor() const { return m_clrPrompt; }
    void SetHot(BOOL bHot);
    BOOL IsHot() const { return m_bHot; }
    void SetContextMenuID(UINT uiResID) { m_uiMenuResID = uiResID; }
    UINT GetContextMenuID() const { return m_uiMenuResID; }
    void EnableCalculator(BOOL bEnable = TRUE) { m_bCalculator = bEnable; }
    BOOL IsCalculator() const { return m_bCalculator; }
    // 6 centres the text, -1 leaves the edit's default.
    void SetVerticalAlignment(int nAlignment) { m_nVertAlign = nAlignment; }
    int GetVerticalAlignment() const { return m_nVertAlign; }
    int GetWidth() const { return m_iWidth; }
    DWORD GetEditStyle() const { return m_dwStyle; }

    static int AFXAPI GetEditMargin(CWnd* pWnd);
    static int AFXAPI GetEditVertMargin(CWnd* pWnd);

    // Overrides of the button.
    void Serialize(CArchive& ar) override;
    VARIANT* GetValueAsVariant(VARIANT* pOut, VARTYPE vt) override;
    void CopyButtonFrom(const CKVXPToolbarButton& src) override;
    void DrawButton(CDC* pDC, const CRect& rect, CKVXPImageStrip* pImages, BOOL bHorz, BOOL bCustomizeMode,
                    BOOL bHighlight, BOOL bDrawBorder, BOOL bGrayDisabledButtons) override;
    CSize ComputeButtonSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) override;
    BOOL ProcessClick(CWnd* pWnd, BOOL bDelay) override;
    void AttachToParent(CWnd* pWndParent) override;
    void RepositionControl() override;
    void SetControlWidth(int iWidth) override;
    HWND GetControlHwnd() const override { return AfxGetSafeHwnd(m_pWndEdit); }
    BOOL IsWidthAdjustable() const override { return m_bEditHorz; }
    BOOL HandleControlNotification(UINT uiNotifyCode) override;
    void SyncFromTwinButtons() override;
    HBRUSH HandleCtlColor(CDC* pDC, UINT nCtlColor) override;
    BOOL ShowsHighlightBorder() const override { return !IsEditVisible(); }
    void ApplyFonts() override;
    int DrawInCommandList(CDC* pDC, const CRect& rect, BOOL bSelected) override;
    void ShowControl(BOOL bShow) override;
    CRect GetInvalidateRect() const override;
    void SetStyleFlags(UINT nStyle) override;
    void EnableControl(BOOL bEnable = TRUE) override;
    BOOL IsControlVisible() const override { return IsEditVisible(); }
    BOOL UpdateControlToolTip(CWnd* pWndParent, int nToolId, CToolTipCtrl* pToolTip, LPCWSTR lpszText) override;
    BOOL FillAccessibilityInfo(CWnd* pWnd, CKVXPAccessibilityData& data) override;
    BOOL HasBadge() override { return FALSE; }
    BOOL RecreateControl(CDC* pDC, LPARAM lParam) override;
    void WriteXmlAttributes(CKVXPXmlElement& elem) override;
    void ReadXmlAttributes(CKVXPXmlElement& elem) override;
    CString GetXmlText() override { return m_strContents; }
    BOOL CanShowInContentDialog() const override { return TRUE; }
    CWnd* CreateContentControl(CWnd* pDialog, const CRect& rect) override;
    BOOL AcceptContentValue(CWnd* pControl) override;
    void SetControlAeroMode(BOOL bOnGlass) override;
    BOOL IsShownAsPlainButton() const override { return !IsEditVisible(); }
    BOOL KeepsTextColorOnGlass() const override { return TRUE; }

    // Class-wide setting: the border is highlighted only while hot, and the edit is only 2 pixels taller than
    // its text (below 1.1 DPI scale); off, the border is always highlighted and the edit 4 pixels taller.
    static BOOL s_bFlat;

protected:
    void Initialize();
    BOOL IsEditVisible() const;
    void DestroyEdit();
    CString GetEditText() const;
    // Puts the text into the window with the setting-text flag on.
    void PutTextIntoEdit(const CString& strText);
    BOOL IsControlEnabledNow() const;

    DWORD m_dwStyle;
    CKVXPEdit* m_pWndEdit;
    CString m_strContents;
    BOOL m_bChangingText;
    int m_iWidth;
    BOOL m_bEditHorz;
    BOOL m_bHot;
    UINT m_uiMenuResID;
    BOOL m_bCalculator;
    CString m_strPrompt;
    COLORREF m_clrPrompt;
    int m_nVertAlign;
    BOOL m_bNoTwinCopy;
};

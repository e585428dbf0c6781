// The library's button: one owner-drawn CButton class for push buttons, check boxes, radio buttons,
// three-state boxes and command links, painted through the current visual manager or in the classic look.
#pragma once

#include "mfc/mfc.h"

#include "themes/ImageStrip.h"

// Sent to the parent when a temporary disable ends: wParam the control id, lParam the button's window.
extern const UINT KVXM_ENABLE_TEMP_DISABLED_BTN;

class CKVXPButton : public CButton
{
    DECLARE_DYNCREATE(CKVXPButton)
public:
    CKVXPButton();
    ~CKVXPButton() override;
    CKVXPButton(const CKVXPButton&) = delete;
    CKVXPButton& operator=(const CKVXPButton&) = delete;

    // Indexes of m_arImages: the unchecked set, then the checked set.
    enum
    {
        ImageNormal = 0,
        ImageHot = 1,
        ImageDisabled = 2,
        ImagePressed = 3,
        ImageChecked = 4,
        ImageCount = 8
    };

    // --- Images ---
    // Each fills the unchecked set (or the checked one); without a normal image the set is only emptied.
    BOOL SetImage(HICON hIcon, BOOL bAutoDestroy = TRUE, HICON hIconHot = nullptr, BOOL bChecked = FALSE,
        HICON hIconDisabled = nullptr, BOOL bAlpha = FALSE, HICON hIconPressed = nullptr);
    BOOL SetImage(HBITMAP hBitmap, BOOL bAutoDestroy = TRUE, HBITMAP hBitmapHot = nullptr,
        BOOL bMap3dColors = TRUE, BOOL bChecked = FALSE, HBITMAP hBitmapDisabled = nullptr,
        HBITMAP hBitmapPressed = nullptr);
    BOOL SetImage(UINT uiBmpResId, UINT uiBmpHotResId = 0, BOOL bChecked = FALSE, UINT uiBmpDsblResID = 0,
        UINT uiBmpPressedResId = 0);
    BOOL SetCheckedImage(HICON hIcon, BOOL bAutoDestroy = TRUE, HICON hIconHot = nullptr,
        HICON hIconDisabled = nullptr, BOOL bAlpha = FALSE, HICON hIconPressed = nullptr)
    {
        return SetImage(hIcon, bAutoDestroy, hIconHot, TRUE, hIconDisabled, bAlpha, hIconPressed);
    }
    void SetStdImage(int nID, int nScheme = 0, int nIDDisabled = -1, int nSchemeDisabled = 0, int nSchemeHot = -1,
        int nSchemePressed = -1);
    void SetStdIcon(int nIconID, BOOL bLarge = FALSE);
    void ScaleImagesForDpi();

    // --- Tool tip, note, cursor, caption ---
    void SetTooltipText(LPCTSTR lpszToolTipText, LPCTSTR lpszDescription = nullptr, BOOL bImageInToolTip = FALSE);
    void SetTooltip(LPCTSTR lpszToolTipText) { SetTooltipText(lpszToolTipText); }
    CToolTipCtrl* GetToolTipCtrl() const { return m_pToolTip; }
    void SetNote(LPCTSTR lpszNote);
    const CString& GetNote() const { return m_strNote; }
    void SetMouseCursor(HCURSOR hCursor) { m_hCursor = hCursor; }
    void SetMouseCursorHand();
    void SetDrawCaption(BOOL bDrawCaption = TRUE, BOOL bRedraw = TRUE);

    // --- Behaviour ---
    void SetAutoRepeatMode(int nDelay = 500, int nStep = 0)
    {
        m_nRepeatDelay = nDelay;
        m_nRepeatStep = nStep;
    }
    BOOL IsAutoRepeatCommandMode() const { return m_nRepeatDelay > 0; }
    int GetContentHeight();
    void EnableWindowMovingFocus(BOOL bEnable = TRUE);
    // Disables the button for nSeconds, optionally showing the seconds left through lpszFormat ("%d").
    void DisableTemporarily(int nSeconds, LPCTSTR lpszFormat = nullptr, BOOL bAppend = TRUE, BOOL bHide = FALSE);
    int GetDisabledSecondsLeft() const { return m_nDisabledSeconds; }

    BOOL IsPressed() const { return m_bPushed && m_bHighlighted; }
    BOOL IsPushed() const { return m_bPushed; }
    BOOL IsHighlighted() const { return m_bHighlighted; }
    BOOL IsChecked() const { return m_bChecked; }
    BOOL IsIndeterminate() const { return m_bIndeterminate; }
    BOOL IsCheckBox() const { return m_bCheckBox; }
    BOOL IsRadioButton() const { return m_bRadioButton; }
    BOOL IsThreeState() const { return m_bThreeState; }
    BOOL IsAutoCheck() const { return m_bAutoCheck; }
    BOOL IsCommandLink() const { return m_bCommandLink; }

    // --- Virtual customization points, in slot order after DrawItem ---
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;
    // With bCheckFocus, FALSE while another push button of this class has the focus.
    virtual BOOL IsDefaultButton(BOOL bCheckFocus = FALSE);
    virtual void SetDefaultButton(BOOL bIsDefault = TRUE);
    virtual BOOL IsAlternateLook() { return FALSE; }
    virtual BOOL UsesCaptionFontForLink() { return FALSE; }
    virtual void CleanUp();
    virtual CSize SizeToContent(BOOL bCalcOnly = FALSE);
    virtual void OnDrawParentBackground(CDC* pDC, CRect rectClip);
    virtual BOOL IsPushButton() { return !m_bCheckBox && !m_bRadioButton; }
    virtual void DoDrawItem(CDC* pDCPaint, CRect rectClient, UINT itemState);
    virtual void OnFillBackground(CDC* pDC, CRect rectClient);
    virtual void OnDrawBorder(CDC* pDC, CRect& rectClient, UINT uiState);
    virtual void OnDrawFocusRect(CDC* pDC, CRect rectClient);
    virtual void OnDraw(CDC* pDC, CRect rect, UINT uiState);
    virtual void OnDrawText(CDC* pDC, CRect rect, CString strText, UINT uiDTFlags, UINT uiState);
    virtual void OnDrawImage(CDC* pDC, CRect rectImage, UINT uiState);
    virtual void OnDrawBadge(CDC* pDC, CRect rectBadge, int nNumber, COLORREF clrBadge);
    virtual CFont* SelectFont(CDC* pDC);
    virtual void OnFontChanged() {}
    virtual int GetImageHorzMargin();
    virtual int GetVertMargin();
    virtual BOOL ClampsImageOffsetVert() { return TRUE; }
    virtual BOOL ClampsImageOffsetHorz() { return FALSE; }
    virtual void StopMouseTracking();
    virtual BOOL ResetsStateOnMouseLeave() { return TRUE; }
    virtual BOOL GetToolTipImageSize(CSize* pSize);
    virtual BOOL DrawToolTipImage(CDC* pDC, CRect rect);
    virtual void InitStyle(DWORD dwStyle);
    virtual CSize* GetImageSize(CSize* pSize);

    BOOL PreTranslateMessage(MSG* pMsg) override;

    // --- Settings (see the class description for each) ---
    int m_nBorderStyle = 0; // 0 3-D, 1 flat, 2 semi-flat, 3 none
    int m_nTextAlign = 2;   // 0 left, 1 right, 2 centre
    BOOL m_bImageOnRight = FALSE;
    BOOL m_bImageOnTop = FALSE;
    BOOL m_bTransparent = FALSE;
    BOOL m_bDrawFocus = TRUE;
    BOOL m_bHighlightChecked = TRUE;
    BOOL m_bGrayDisabled = TRUE;
    BOOL m_bClickOnPress = FALSE;
    BOOL m_bNoWindowsTheme = FALSE;
    BOOL m_bVisualManagerStyle;
    BOOL m_bOnGlass = FALSE;
    BOOL m_bBackstageMode = FALSE;
    BOOL m_bNoAccentImage = FALSE;
    BOOL m_bExpandoStyle = FALSE;
    BOOL m_bDoubleClickAsClick = TRUE;
    BOOL m_bDoubleClickPending = FALSE;
    BOOL m_bNoRoundedCorners = FALSE;
    BOOL m_bKeepToolTipOnRelease = FALSE;
    BOOL m_bAskImageContrast = TRUE;
    BOOL m_bTranslateText = FALSE;
    BOOL m_bThemeImages = FALSE;
    BOOL m_bDarkImages = FALSE;
    BOOL m_bPushed = FALSE;
    BOOL m_bClickedInside = FALSE;
    BOOL m_bHighlighted = FALSE;
    BOOL m_bCaptured = FALSE;
    BOOL m_bPointerInside = FALSE;
    BOOL m_bChecked = FALSE;
    BOOL m_bIndeterminate = FALSE;
    BOOL m_bCheckBox = FALSE;
    BOOL m_bThreeState = FALSE;
    BOOL m_bRadioButton = FALSE;
    BOOL m_bCommandLink = FALSE;
    BOOL m_bShield = FALSE;
    BOOL m_bOwnLinkImage = FALSE;
    BOOL m_bNoLinkImage = FALSE;
    BOOL m_bAutoCheck = FALSE;
    BOOL m_bDefaultButton = FALSE;
    BOOL m_bTextOnLeft = FALSE;
    BOOL m_bDrawCaption = TRUE;
    CString m_strNote;
    BOOL m_bImagesScaled = FALSE;
    CSize m_sizeImage{0, 0};
    // Normal, hot, disabled, pressed; then the same for the checked state.
    CKVXPImageStrip m_arImages[ImageCount];
    BOOL m_bAutoTextToolTip = FALSE;
    BOOL m_bCheckTextFit = FALSE;
    BOOL m_bShowAccessKeys = TRUE;
    int m_nStdImage = -1;
    int m_nStdImageDisabled = -1;
    int m_nStdScheme = 0;
    int m_nStdSchemeDisabled = 0;
    int m_nStdSchemeHot = -1;
    int m_nStdSchemePressed = -1;
    int m_nStdIcon = 0;
    BOOL m_bStdIconLarge = FALSE;
    CToolTipCtrl* m_pToolTip = nullptr;
    CString m_strToolTip;
    CString m_strToolTipDescription;
    BOOL m_bImageInToolTip = FALSE;
    HCURSOR m_hCursor = nullptr;
    CSize m_sizePushOffset{2, 2};
    COLORREF m_clrText = (COLORREF)-1;
    COLORREF m_clrTextHot = (COLORREF)-1;
    COLORREF m_clrFace = (COLORREF)-1;
    BOOL m_bFaceTint = TRUE;
    COLORREF m_clrTextCurrent = (COLORREF)-1;
    COLORREF m_clrTextPainted = (COLORREF)-1;
    HFONT m_hFont = nullptr;
    int m_nRepeatDelay = 0;
    int m_nRepeatCount = 0;
    int m_nRepeatStep = 0;
    int m_nBadge = 0;
    COLORREF m_clrBadge = 0xFF000000;
    int m_nContentBottom = -1;
    BOOL m_bMeasuring = FALSE;
    int m_nDisabledSeconds = 0;
    BOOL m_bHideWhileDisabled = FALSE;
    BOOL m_bAppendCountdown = TRUE;
    CString m_strCountdownFormat;
    BOOL m_bRestoreFocus = FALSE;
    // Internal: the interval the auto-repeat timer runs with now.
    UINT m_nRepeatInterval = 0;

    // TRUE when the application carries a manifest; decided at the first style decoding.
    static BOOL s_bThemesAvailable;
    static BOOL s_bThemesDecided;

    // Timer ids.
    static constexpr UINT_PTR TimerAutoRepeat = 1;
    static constexpr UINT_PTR TimerDisable = 2;

protected:
    // Internal: the style was decoded in PreCreateWindow, so PreSubclassWindow does not decode it again.
    BOOL m_bStyleFromCreate = FALSE;

    void PreSubclassWindow() override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    // Empties one set (unchecked or checked) and forgets the standard image, icon and image size.
    void ClearImageSet(BOOL bChecked);
    BOOL NeedsImageScaling();
    void ScaleLoadedImage(CKVXPImageStrip& strip, BOOL bFirst);
    // Toggles an automatic button as a click or the space key does.
    void ToggleCheck();
    // Clears the other radio buttons of the dialog group.
    void UncheckRadioGroup();
    // Checks, focuses and notifies the next (or previous) radio button of the group.
    BOOL MoveToRadio(BOOL bNext);
    // Repaints the default button of the dialog this button lives in.
    void RedrawDefaultButton();
    void BuildCommandLinkImage();
    void StartTemporaryDisable();
    void EndTemporaryDisable(BOOL bReEnable);
    void NotifyParentClicked();
    void Repaint();
    BOOL IsPopupMenuOfOtherWindowOpen();
    // The caption as drawn: translated, countdown added, "&" removed when access keys are hidden.
    CString GetDisplayText(BOOL bKeepDoubleAmpersand = FALSE);

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnPaint();
    afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
    afx_msg void OnCancelMode();
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnEnable(BOOL bEnable);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetFont(WPARAM wParam, LPARAM lParam);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnSysColorChange();
    afx_msg void OnDestroy();
    afx_msg LRESULT OnGetCheck(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetCheck(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetImage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetImage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetNote(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetNote(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetNoteLength(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetShield(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnDpiChangedAfterParent(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnUpdateToolTips(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetControlVMMode(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetControlAero(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetControlBackstageMode(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnChangeUnderline(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnChangeVisualManager(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnRoundedCornersAllowed(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnEnableControlTranslation(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()
};

// The library's themed edit: its own border, prompt and message texts, search mode, an optional browse button at
// the right end and image at the left end, vertical text placement and drawing on glass.
#pragma once

#include "mfc/mfc.h"
#include "themes/ImageStrip.h"

#include <shlobj.h>

class CKVXPComboBox;
class CKVXPCalculator;
class CKVXPCalculatorPopup;
class CKVXPPopupDlg;
class CKVXPEditDropDownList;

// The browse actions, calculator input, password preview and balloon tip live in EditBrowse.cpp (the mode setters
// for file, folder, popup dialog and password preview, CloseBalloon, OnBeforeShowPopupDialog, ClosePopupDialog,
// OnBrowse, OnAfterUpdate, IsCalculatorChar, OnIllegalFileName, Begin/EndPasswordPreview, WriteBrowseResult,
// CanUpdateFromBrowse, OnShowBalloonTip); the auto-complete list in AutoComplete.cpp
// (EnableFileSystemAutoComplete, Show/Close/UpdateAutoComplete..., FillAutoCompleteList, OnKeyDown and
// OnEditChange, which ends with UpdatePromptOnTextChange). Everything else is in Edit.cpp.
class CKVXPEdit : public CEdit
{
    DECLARE_DYNAMIC(CKVXPEdit)
public:
    CKVXPEdit();
    ~CKVXPEdit() override;

    // Browse modes.
    enum
    {
        BrowseModeNone = 0,
        BrowseModeCustom = 1,
        BrowseModeCalculator = 2,
        BrowseModeFile = 3,
        BrowseModeFolder = 4,
        BrowseModePopupDialog = 5,
        BrowseModePasswordPreview = 6
    };

    void EnableBrowseButton(BOOL bEnable = TRUE, LPCTSTR lpszLabel = L"...");
    void EnableCalculatorButton(const CStringList* plstAdditionalCommands = nullptr,
                                const CList<UINT, UINT>* plstExtendedCommands = nullptr,
                                LPCTSTR lpszDisplayFormat = nullptr);
    void EnableFileBrowseButton(LPCTSTR lpszDefExt = nullptr, LPCTSTR lpszFilter = nullptr,
                                LPCTSTR lpszInitialFolder = nullptr,
                                DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, BOOL bOpenDialog = TRUE,
                                BOOL bUseLibraryDialog = FALSE);
    // nDialogKind: 0 the system folder browser, 1 the library's browse-folder dialog, 2 the library's picker.
    void EnableFolderBrowseButton(LPCTSTR lpszTitle = nullptr, UINT nFlags = BIF_RETURNONLYFSDIRS,
                                  LPCTSTR lpszInitialFolder = nullptr, int nDialogKind = 0);
    void EnablePopupDialog(CRuntimeClass* pDlgClass, UINT nIDTemplate, int nSetting1 = 0, int nRightAlign = 0,
                           int nSetting3 = 0, BOOL bWholeFieldIsButton = FALSE);
    void EnablePasswordPreview(BOOL bEnable = TRUE);
    int GetBrowseMode() const { return m_nBrowseMode; }

    void SetBrowseButtonImage(UINT nResId);
    void SetBrowseButtonToolTip(LPCTSTR lpszText, LPCTSTR lpszDescription = nullptr);
    void SetLeftImage(UINT nResId, CSize sizeImage);
    void SetLeftImageSize(CSize sizeImage);

    void SetPrompt(LPCTSTR lpszPrompt, COLORREF clrPrompt = (COLORREF)-1, BOOL bRedraw = TRUE,
                   BOOL bShowWhenFocused = FALSE);
    const CString& GetPrompt() const { return m_strPrompt; }
    void SetMessageText(LPCTSTR lpszMessage, COLORREF clrMessage = (COLORREF)-1, BOOL bRedraw = TRUE,
                        BOOL bShowWhenFocused = FALSE);
    const CString& GetMessageText() const { return m_strMessage; }
    void EnableSearchMode(BOOL bEnable = TRUE, LPCTSTR lpszPrompt = nullptr, COLORREF clrPrompt = (COLORREF)-1,
                          BOOL bRedraw = TRUE, BOOL bShowWhenFocused = FALSE);
    BOOL IsSearchMode() const { return m_bSearchMode; }

    // Background, text, prompt/glyph, border, focused border, hot glyph; -1 each for the default.
    void SetColorTheme(COLORREF clrBackground, COLORREF clrText, COLORREF clrPrompt, COLORREF clrBorder,
                       COLORREF clrFocusedBorder, COLORREF clrHotGlyph, BOOL bRedraw = TRUE);
    // 0 top, 6 centred, any other value bottom; single-line edits only.
    void SetVerticalTextAlignment(int nAlignment);
    int GetVerticalTextAlignment() const { return m_nVertAlign; }
    void SetMonochromeBrowseImages(BOOL bOn = TRUE);

    void SetVisualManagerStyle(BOOL bOn) { m_bVisualManagerStyle = bOn; }
    BOOL IsVisualManagerStyle() const { return m_bVisualManagerStyle; }
    void SetGlass(BOOL bOn) { m_bOnGlass = bOn; }
    BOOL IsOnGlass() const { return m_bOnGlass; }
    void SetNoRoundedCorners(BOOL bOn = TRUE) { m_bNoRoundedCorners = bOn; }
    void SetWholeFieldIsButton(BOOL bOn = TRUE) { m_bWholeFieldIsButton = bOn; }
    BOOL IsWholeFieldButton() const { return m_bWholeFieldIsButton; }
    void SetBrowseButtonOffWhenReadOnly(BOOL bOn = TRUE) { m_bButtonOffWhenReadOnly = bOn; }
    void EnableSuspendFrameAccelerators(BOOL bOn = TRUE) { m_bSuspendFrameAccel = bOn; }
    // A read-only edit keeps its text against browse, calculator and popup results unless this is on.
    void AllowReadOnlyUpdate(BOOL bAllow = TRUE) { m_bAllowReadOnlyUpdate = bAllow; }
    BOOL IsReadOnlyUpdateAllowed() const { return m_bAllowReadOnlyUpdate; }
    // Whether a browse result may be written into the text now.
    BOOL CanUpdateFromBrowse() const;
    // -1 each: no highlight of the typed text in auto-complete items; 0xFF000000 the find-highlight colours.
    void SetAutoCompleteHighlightColors(COLORREF clrText, COLORREF clrBack)
    {
        m_clrHighlightText = clrText;
        m_clrHighlightBack = clrBack;
    }

    // Set by a spin button that takes the edit as its buddy.
    void SetSpinBuddy(HWND hWndSpin)
    {
        m_hWndSpinBuddy = hWndSpin;
        m_bHasSpinBuddy = hWndSpin != nullptr;
    }
    void SetOwningComboBox(CKVXPComboBox* pCombo) { m_pOwningCombo = pCombo; }
    CKVXPComboBox* GetOwningComboBox() const { return m_pOwningCombo; }

    BOOL IsButtonPressed() const { return m_bButtonPressed; }
    BOOL IsButtonHot() const { return m_bButtonHot; }
    BOOL IsButtonTracking() const { return m_bButtonTracking; }
    // Client coordinates.
    CRect GetBrowseButtonRect() const { return m_rectButton; }
    CRect GetBrowseButtonArea() const { return m_rectButtonArea; }
    int GetBrowseButtonWidth() const { return m_nButtonWidth; }

    // File-system candidates for the auto-complete list: folders only, or files and folders.
    void EnableFileSystemAutoComplete(BOOL bFoldersOnly = FALSE, LPCTSTR lpszBaseFolder = nullptr,
                                      LPCTSTR lpszFilter = nullptr);
    void ShowAutoCompleteList(const CStringList& lstItems);
    // bApplySelection writes the list's selected item into the text before closing.
    void CloseAutoCompleteList(BOOL bApplySelection = FALSE);
    BOOL UpdateAutoCompleteHighlight();
    BOOL IsAutoCompleteListOpen() const { return m_pAutoCompleteList != nullptr; }
    void CloseBalloon();
    // --- editx: browse and auto-complete queries ---
    // The number the calculator starts with: ',' and '.' both read as the decimal separator; 0.0 for an empty
    // text or one that is not a number.
    double GetCalculatorValue() const;
    // The calculator's "=" result becomes the text, with the change announced to the owner.
    void ApplyCalculatorResult(const CString& strResult);
    // The calculator this edit opened is going away: the edit takes the focus back.
    void OnCalculatorClosed();
    CKVXPCalculatorPopup* GetCalculatorPopup() const { return m_pCalcPopup; }
    // The folder and name the file dialog starts with; FALSE when the text is refused as a file name.
    BOOL PrepareFileDialog(CString& strFolder, CString& strName);
    // 0 the owner, 1 folders, 2 files and folders.
    int GetAutoCompleteSource() const { return m_nAutoCompleteSource; }
    // --- end editx ---

    virtual void OnBeforeShowPopupDialog(CKVXPPopupDlg* pDlg);
    virtual void ClosePopupDialog();
    virtual BOOL QueryHook(UINT /*nQuery*/) { return FALSE; }
    virtual void OnBrowse();
    virtual void OnDrawBrowseButton(CDC* pDC, CRect rect, BOOL bIsButtonPressed, BOOL bIsButtonHot);
    virtual void OnDrawLeftImage(CDC* pDC, CRect rect);
    virtual void OnChangeLayout();
    virtual void OnAfterUpdate();
    virtual BOOL IsCalculatorChar(UINT nChar);
    // An additional command key of the calculator this edit opened; the base edit does nothing.
    virtual void OnCalculatorUserCommand(CKVXPCalculator* /*pCalculator*/, UINT /*uiCmd*/) {}
    virtual void NotifyHook(void* /*pData*/) {}
    virtual BOOL OnIllegalFileName(CString& strFileName);
    virtual BOOL HasPromptToDraw();
    virtual void DoPaintClient(CDC* pDC, BOOL bDrawPrompt, BOOL bPrinting);
    virtual void OnDrawNonClientParts(CDC* pDC, BOOL bPrinting);
    virtual void OnFillBrowseButton(CDC* pDC, CRect rect);
    virtual BOOL FillAutoCompleteList(const CString& strText, CStringList& lstItems);
    virtual BOOL IsBrowseButtonEnabled();
    virtual void OnFillBackground(CDC* pDC, CRect rect);

    void PreSubclassWindow() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Library images of the browse button: folder, file, calculator, password eye.
    static const UINT s_nBrowseImagesPng = 17049;
    static const UINT s_nBrowseImagesBmp = 17032;
    static const UINT s_nBrowseImagesMono = 17323;
    static const UINT s_nClearImagePng = 17139;
    static const UINT s_nClearImageBmp = 17138;

protected:
    void InitControl();
    void LoadLibraryImages();
    void BuildMonochromeImages();
    void BuildClearImages();
    void RefreshTextEmpty();
    void ApplyPromptChange(BOOL bChanged, BOOL bRedraw, BOOL bShowWhenFocused);
    void RedrawFrameAndClient();
    void RedrawFrame();
    void UpdatePromptOnTextChange();
    void RedrawSpinBuddy();
    void RepaintFocusFrame();
    void BeginPasswordPreview();
    void EndPasswordPreview();
    // Writes a browse result into the text: SetWindowText, EM_SETMODIFY and OnAfterUpdate.
    void WriteBrowseResult(const CString& strResult);
    void OpenCalculator();
    COLORREF GetBackgroundColor() const;
    CRect GetLeftImageArea() const;
    int GetSpinBuddyAlignment() const;
    CToolTipCtrl* EnsureToolTip();
    void DrawBorder(CDC* pDC, BOOL bMergeSpin);

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnNcPaint();
    afx_msg void OnPaint();
    afx_msg void OnNcMouseMove(UINT nHitTest, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnCancelMode();
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnDestroy();
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
    afx_msg BOOL OnEditChange();
    afx_msg BOOL OnNeedToolTipText(UINT nId, NMHDR* pNMH, LRESULT* pResult);
    afx_msg LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPrint(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetCueBanner(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetCueBanner(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnShowBalloonTip(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnDpiChangedAfterParent(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnRecalcFrame(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetControlVMMode(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetControlAero(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnChangeVisualManager(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnRoundedCornersAllowed(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnIsControlActive(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

public:
    BOOL m_bVisualManagerStyle;
    BOOL m_bOnGlass = FALSE;
    BOOL m_bNoRoundedCorners = FALSE;
    COLORREF m_clrBackground = (COLORREF)-1;
    COLORREF m_clrText = (COLORREF)-1;
    COLORREF m_clrPromptGlyph = (COLORREF)-1;
    COLORREF m_clrBorder = (COLORREF)-1;
    COLORREF m_clrFocusedBorder = (COLORREF)-1;
    COLORREF m_clrHotGlyph = (COLORREF)-1;
    int m_nVertAlign = 0;

protected:
    CBrush m_brBackground;
    CBrush m_brPressedButton;
    CRect m_rectButton;
    int m_nLeftNcWidth = -1;
    int m_nTopNcWidth = -1;
    BOOL m_bButtonPressed = FALSE;
    BOOL m_bButtonHot = FALSE;
    BOOL m_bButtonTracking = FALSE;
    int m_nBrowseMode = BrowseModeNone;
    CKVXPImageStrip m_ImageBrowse;
    CKVXPImageStrip m_ImageBrowseMono;
    CKVXPImageStrip m_ImageBrowseMonoHot;
    int m_nFolderDialogKind = 0;
    BOOL m_bUseLibraryFileDialog = FALSE;
    BOOL m_bLibraryImages = FALSE;
    CSize m_sizeImage;
    CString m_strLabel;
    CString m_strDefExt;
    CString m_strFilter;
    CString m_strInitialFolder;
    DWORD m_dwFileDialogFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
    BOOL m_bOpenDialog = TRUE;
    CString m_strFolderTitle;
    UINT m_nFolderFlags = BIF_RETURNONLYFSDIRS;
    int m_nButtonWidth = 20;
    BOOL m_bSearchMode = FALSE;
    BOOL m_bHasPrompt = FALSE;
    CString m_strPrompt;
    COLORREF m_clrPrompt = (COLORREF)-1;
    CString m_strMessage;
    COLORREF m_clrMessage = (COLORREF)-1;
    BOOL m_bShowPromptWhenFocused = FALSE;
    CKVXPImageStrip m_ImageClear;
    CKVXPImageStrip m_ImageClearMono;
    CKVXPImageStrip m_ImageClearMonoHot;
    BOOL m_bTextIsEmpty = TRUE;
    CToolTipCtrl* m_pToolTip = nullptr;
    BOOL m_bPromptToolTipOn = FALSE;
    CString m_strButtonToolTip;
    CString m_strButtonDescription;
    BOOL m_bPrintingClient = FALSE;
    BOOL m_bButtonOffWhenReadOnly = FALSE;
    BOOL m_bLastKeyPrintable = FALSE;
    BOOL m_bLayoutPending = FALSE;
    BOOL m_bMonochromeImages = FALSE;
    CKVXPCalculatorPopup* m_pCalcPopup = nullptr;
    CStringList m_lstCalcAdditionalCommands;
    CList<UINT, UINT> m_lstCalcExtendedCommands;
    CString m_strCalcDisplayFormat;
    CRuntimeClass* m_pPopupDlgClass = nullptr;
    UINT m_nPopupDlgId = 0;
    CKVXPPopupDlg* m_pPopupDlg = nullptr;
    int m_nPopupSetting1 = 0;
    int m_nPopupRightAlign = 0;
    int m_nPopupSetting3 = 0;
    BOOL m_bWholeFieldIsButton = FALSE;
    CRect m_rectButtonArea;
    BOOL m_bHasSpinBuddy = FALSE;
    HWND m_hWndSpinBuddy = nullptr;
    BOOL m_bSuspendFrameAccel = FALSE;
    HACCEL m_hFrameAccel = nullptr;
    BOOL m_bHasPasswordChar = FALSE;
    WCHAR m_chPassword = L'*';
    CKVXPComboBox* m_pOwningCombo = nullptr;
    BOOL m_bInSetText = FALSE;
    CKVXPEditDropDownList* m_pAutoCompleteList = nullptr;
    BOOL m_bSettingTextFromList = FALSE;
    COLORREF m_clrHighlightText = (COLORREF)-1;
    COLORREF m_clrHighlightBack = (COLORREF)-1;
    int m_nAutoCompleteSource = 0;
    CString m_strBaseFolder;
    CStringList m_lstFilters;
    int m_nTopTextOffset = 0;
    int m_nBottomTextOffset = 0;
    BOOL m_bInContextMenu = FALSE;
    BOOL m_bKeyboardMessage = FALSE;
    CKVXPImageStrip m_ImageLeft;
    CSize m_sizeLeftImage;
    HWND m_hWndBalloon = nullptr;
    int m_nMergedBorderSide = 0;
    BOOL m_bAllowReadOnlyUpdate = FALSE;
    // The caret is hidden while the password preview paints the text itself.
    BOOL m_bPreviewHidesCaret = FALSE;
    // The frame recalculation of OnChangeLayout can resize the client area and come back through WM_SIZE.
    BOOL m_bInChangeLayout = FALSE;

    friend class CKVXPEditDropDownList;
};

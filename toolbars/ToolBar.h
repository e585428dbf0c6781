// The dockable bar that owns an ordered list of toolbar buttons and the images they are drawn from.
#pragma once
#include "toolbars/BaseToolBar.h"
#include "themes/ImageStrip.h"


class CKVXPToolbarButton;
class CKVXPToolbarDropTarget;
class CKVXPToolbarMenuButton;  // Keyboard access, tooltips and accessibility
class CToolTipCtrl;
class CKVXPXmlElement;      // Resources, XML and saved state
class CKVXPRegistry;        // Resources, XML and saved state

// Resources, XML and saved state: the image resources a bar is loaded from (0: none).
struct CKVXPToolBarInfo
{
    UINT m_uiColdResID = 0;
    UINT m_uiHotResID = 0;
    UINT m_uiDisabledResID = 0;
    UINT m_uiLargeColdResID = 0;
    UINT m_uiLargeHotResID = 0;
    UINT m_uiLargeDisabledResID = 0;
    UINT m_uiMenuResID = 0;
    UINT m_uiMenuDisabledResID = 0;
    HINSTANCE m_hInstance = nullptr;
};

// Customization mode and notifications: the registered messages of the toolbar unit.
// Sent by the Customize dialog to its owner frame: wParam TRUE when customize mode starts.
extern const UINT KVXTOOLBAR_CUSTOMIZE;
// Sent by the Customize dialog when help is asked: wParam the active page, lParam the dialog.
extern const UINT KVXTOOLBAR_CUSTOMIZEHELP;
// Sent by a toolbar whose buttons were set from a resource: wParam the resource id, lParam the toolbar.
extern const UINT KVXTOOLBAR_RESETTOOLBAR;
// Sent to the frame for a menu reset: wParam the menu resource id; non-zero when the application handled it.
extern const UINT KVXTOOLBAR_RESETMENU;
extern const UINT KVXTOOLBAR_SHOWREGULARMENU;
// Sent after a context menu was reset: wParam its resource id, lParam the popup menu that shows it.
extern const UINT KVXTOOLBAR_RESETCONTEXTMENU;
// Sent to the frame after the keyboard shortcuts were reset.
extern const UINT KVXTOOLBAR_RESETKEYBAORD;
// Posted to a toolbar: asks the user, then resets the bar to its resource.
extern const UINT KVXTOOLBAR_RESETRPROMPT;

class CKVXPToolBar : public CKVXPBaseToolBar
{
    DECLARE_DYNCREATE(CKVXPToolBar)
public:
    CKVXPToolBar();
    ~CKVXPToolBar() override;
    CKVXPToolBar(const CKVXPToolBar&) = delete;
    CKVXPToolBar& operator=(const CKVXPToolBar&) = delete;

    // Creation.
    virtual BOOL CreateToolbar(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP,
                               UINT nID = AFX_IDW_TOOLBAR);
    virtual BOOL CreateToolbarEx(CWnd* pParentWnd, DWORD dwCtrlStyle = 0x0800,
                                 DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect rcBorders = CRect(1, 1, 1, 1),
                                 UINT nID = AFX_IDW_TOOLBAR);
    virtual void ReloadButtonImages();

    // The button list.
    virtual int InsertButtonObject(CKVXPToolbarButton* pButton, int iInsertAt = -1);
    virtual int InsertButtonCopy(const CKVXPToolbarButton& button, int iInsertAt = -1);
    virtual int InsertSeparator(int iInsertAt = -1);
    virtual BOOL RemoveButtonAt(int iIndex);
    virtual void RemoveAllButtons();

    // Layout.
    virtual int GetRowHeight() const;
    virtual int GetColumnWidth() const;
    virtual CSize GetButtonSize() const;

    virtual BOOL UsesButtonPadding() const { return TRUE; }
    // Called on every bar after the large-icons option changed.
    virtual void OnAfterSizesChanged() {}
    virtual BOOL WereOriginalItemsChanged() const { return m_bOriginalItemsChanged; }

    virtual CRect GetButtonRectAt(int iIndex) const;
    // Drawing and image collections.
    virtual CRect GetButtonPaintRectAt(int iIndex) const;
    virtual void SetButtonStyleAt(int iIndex, UINT nStyle);

    // The text-labels flag is restored from saved state.
    virtual BOOL AllowsTextLabels() const { return TRUE; }
    // A button dragged off the bar is removed.
    virtual BOOL AllowsDragRemove(CKVXPToolbarButton* /*pButton*/, DROPEFFECT /*dropEffect*/) { return TRUE; }
    // Called after the buttons were set from a resource.
    virtual void OnButtonsLoaded() {}

    // Customize drag and drop: the bar's drop target calls these only in customize mode and only for data that
    // carries a toolbar button.
    virtual DROPEFFECT OnDragEnterButton(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual DROPEFFECT OnDragOverButton(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual void OnDragLeaveButton();
    // TRUE: the button was taken.
    virtual BOOL OnDropButton(COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point);

    // Mouse interaction and command dispatch.
    virtual int HitTestButton(CPoint point);
    virtual void GetCommandPrompt(UINT nID, CString& strPrompt);

    // The command's label from its string resource, after the first newline, without its mnemonic.
    virtual BOOL LoadButtonText(CKVXPToolbarButton* pButton);
    virtual void DrawRarelyUsedBands(CDC* /*pDC*/, const CRect& /*rectClient*/) {}
    virtual void ApplyFontsToButtons();

    // Layout.
    virtual void LayoutButtons();

    // Asked by the frame about its menu bar.
    virtual BOOL IsMenuModeActive() const { return FALSE; }
    // Buttons at the end of the bar that drops cannot pass.
    virtual int GetFixedTrailingCount() const { return 0; }

    // Drawing and image collections.
    virtual void ApplyVisualTheme();
    // Layout.
    virtual CSize ComputeLayoutSize(DWORD dwMode, int nLength = -1);
    // Drawing and image collections.
    virtual BOOL DrawButtonOnBar(CDC* pDC, CKVXPToolbarButton* pButton, CKVXPImageStrip* pImages, BOOL bHighlighted,
                                 BOOL bDisabledImagesUsed);
    // Lets a derived bar change the image collection chosen for a button before it is drawn.
    virtual void AdjustButtonImages(CKVXPToolbarButton* /*pButton*/, CKVXPImageStrip*& /*pImages*/) {}
    virtual void DrawInsertionMark(CDC* pDC);

    virtual void RebuildMnemonicMap();
    virtual CWnd* GetOwnerWindow() const;
    virtual BOOL GetButtonShortcutText(CKVXPToolbarButton* pButton, CString& strText);

    // Mouse interaction and command dispatch.
    virtual BOOL SendButtonCommand(CKVXPToolbarButton* pButton, BOOL bFromFocus, int nCode, WPARAM wParam,
                                   LPARAM lParam);

    // TRUE when the button opened its content dialog instead of sending its command.
    virtual BOOL HandleButtonClick(CKVXPToolbarButton* pButton);
    virtual BOOL HighlightsDisabledItems() const { return FALSE; }
    virtual BOOL IsListedInCustomizeDialog() const { return !m_bMenuMode; }
    virtual BOOL KeepsHighlightOnMouseLeave() const { return FALSE; }
    // Drawing and image collections.
    virtual void DrawSeparator(CDC* pDC, const CRect& rect, BOOL bHorz);
    virtual BOOL ProcessKey(UINT /*nChar*/) { return FALSE; }
    virtual BOOL IsMenuMode() const { return m_bMenuMode; }
    // Drawing and image collections.
    virtual void GetSeparatorRect(CKVXPToolbarButton* pButton, CRect& rect, BOOL bHorz) const;
    // Mouse interaction and command dispatch.
    virtual void ShowCommandPrompt(UINT nID);
    // Layout.
    virtual int ComputeTextLabelHeight();
    virtual BOOL AllowsAltCustomization() const { return TRUE; }
    virtual void AdjustAfterChange();
    virtual void GetClientAreaRect(CRect& rect) const;
    virtual int CountVisibleButtons() const;

    // Button list, read side.
    int GetButtonCount() const { return static_cast<int>(m_lstButtons.GetCount()); }
    CKVXPToolbarButton* GetButtonAt(int iIndex) const;
    int IndexOfButton(const CKVXPToolbarButton* pButton) const;
    int FindCommandIndex(UINT nID, int iStart = 0) const;
    CKVXPToolbarButton* FindButtonById(UINT nID) const;
    UINT GetButtonIdAt(int iIndex) const;
    UINT GetButtonStyleAt(int iIndex) const;
    CString GetButtonTextAt(int iIndex) const;
    BOOL SetButtonTextAt(int iIndex, LPCWSTR lpszText);
    void SetButtonInfo(int iIndex, LPCWSTR lpszText, BOOL bShowText, BOOL bShowImage);
    int ReplaceButton(UINT nID, const CKVXPToolbarButton& button, BOOL bAll = FALSE);
    const CObList& GetButtons() const { return m_lstButtons; }
    COLORREF GetButtonTextColor() const;
    // -1: the system button-text colour.
    static void AFXAPI SetToolbarTextColor(COLORREF clr) { s_clrToolbarText = clr; }
    CToolTipCtrl* GetToolTip() const { return m_pToolTip; }
    CKVXPToolbarButton* GetCustomizeButton() const { return m_pCustomizeButton; }
    BOOL IsLocked() const { return m_bLocked; }
    void SetLocked(BOOL bLocked) { m_bLocked = bLocked; }
    BOOL IsFloatingNow() const { return m_bFloating; }
    void SetHiddenFromToolbarList(BOOL bHidden) { m_bHiddenFromToolbarList = bHidden; }
    BOOL IsHiddenFromToolbarList() const { return m_bHiddenFromToolbarList; }
    void SetCannotClose(BOOL bCannotClose) { m_bCannotClose = bCannotClose; }
    BOOL CanClose() const override { return !m_bCannotClose && CKVXPBaseToolBar::CanClose(); }
    void SetLibraryResources(int nMode) { m_nLibraryResources = nMode; }
    int GetLibraryResources() const { return m_nLibraryResources; }

    // Every toolbar button with the command on every toolbar whose window still exists.
    static int AFXAPI FindButtonsInAllToolbars(UINT nID, CObList& lstButtons);
    // The same, kept to the buttons of one class and leaving one button out.
    template <class TButton>
    static CList<TButton*, TButton*>& FindButtonsOfClass(UINT nID, CList<TButton*, TButton*>& lstButtons,
                                                         const TButton* pExcept = nullptr)
    {
        CObList lstAll;
        FindButtonsInAllToolbars(nID, lstAll);
        for (POSITION pos = lstAll.GetHeadPosition(); pos != nullptr;)
        {
            auto* pButton = dynamic_cast<TButton*>(lstAll.GetNext(pos));
            if (pButton != nullptr && pButton != pExcept)
                lstButtons.AddTail(pButton);
        }
        return lstButtons;
    }
    // flags: 1 skips buttons hidden by the layout, 2 keeps only a focused control, 4 only the current message's.
    static void AFXAPI GetCommandValue(VARIANT* pvarOut, UINT nID, VARTYPE vt, DWORD dwFlags);

    // Customize mode of every toolbar of the process.
    static BOOL AFXAPI IsCustomizeMode() { return s_bCustomizeMode; }
    static void AFXAPI SetCustomizeMode(BOOL bCustomizeMode) { s_bCustomizeMode = bCustomizeMode; }
    // The bar's own customize state: the global flag or its always-customizing flag.
    BOOL IsBarCustomizing() const { return m_bAlwaysCustomizing || s_bCustomizeMode; }

    // Text colour of a pressed button; -1 uses the button text colour.
    static COLORREF AFXAPI GetPressedTextColor() { return s_clrTextPressed; }
    static void AFXAPI SetPressedTextColor(COLORREF clr) { s_clrTextPressed = clr; }

    // Every toolbar whose window exists, in the order of creation.
    static const CObList& AFXAPI GetAllToolbars();
    // TRUE while the bar of the list still has a window of this thread.
    static BOOL AFXAPI IsLiveToolbar(const CKVXPToolBar* pBar);

    static void AFXAPI CleanUpStatics();
    static void AFXAPI AddCommandUsage(UINT nCommand);
    static void AFXAPI EnableContentDialogs(BOOL bEnable, int nOption, const CList<UINT, UINT>* pExcluded);
    static BOOL AFXAPI ShowContentDialog(UINT nID, CWnd* pParent);
    static BOOL AFXAPI AreContentDialogsEnabled() { return s_bContentDialogs; }
    static int AFXAPI GetContentDialogOption() { return s_nContentDialogOption; }
    // Buttons attached while the feature is on offer their command.
    static void AFXAPI AddContentDialogCommand(UINT nID);
    static BOOL AFXAPI IsContentDialogCommand(UINT nID);

    // Button model: the default image a loaded button falls back on.
    static BOOL AFXAPI LookupDefaultImage(UINT nID, int& iImage) { return s_DefaultImages.Lookup(nID, iImage); }
    // Set while ShowContentDialog runs: the dialog opens even when the button's control is visible.
    static BOOL AFXAPI IsContentDialogForced() { return s_bForceContentDialog; }
    // The window that asked for the dialog while ShowContentDialog runs, else NULL.
    static CWnd* AFXAPI GetContentDialogParent() { return s_pContentDialogParent; }

    // Commands that may not appear on a bar unless they are kept hidden there.
    static BOOL AFXAPI IsCommandPermitted(UINT nID);
    static BOOL AFXAPI KeepsNonPermittedHidden() { return s_bKeepNonPermittedHidden; }
    static CList<UINT, UINT>& AFXAPI GetNonPermittedCommands() { return s_lstNonPermittedCommands; }
    static void AFXAPI SetKeepNonPermittedHidden(BOOL bKeep) { s_bKeepNonPermittedHidden = bKeep; }

    static CKVXPToolBar* AFXAPI GetSelToolbar() { return s_pSelToolbar; }
    static void AFXAPI SetSelToolbar(CKVXPToolBar* pBar) { s_pSelToolbar = pBar; }
    static BOOL AFXAPI IsAltCustomizeAllowed() { return s_bAltCustomization; }
    static void AFXAPI AllowAltCustomize(BOOL bAllow) { s_bAltCustomization = bAllow; }
    static BOOL AFXAPI IsAltDragging() { return s_bAltCustomizing; }

    // Option values shared by every bar.
    static BOOL AFXAPI AreLargeIcons() { return s_bLargeIcons; }
    static BOOL AFXAPI ShowsTooltips() { return s_bShowTooltips; }
    static BOOL AFXAPI ShowsShortcutKeys() { return s_bShowShortcutKeys; }

    // Mouse interaction and command dispatch.
    BOOL IsButtonHighlighted(int iIndex) const;
    CKVXPToolbarButton* GetHotButton() const;
    void UpdateButtonCommandUI(int iIndex);
    static void AFXAPI SetMouseHook(BOOL bOn = TRUE);
    void UpdateCommandUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // Mouse interaction: the keyboard-access operations that a click relies on.
    virtual void HighlightButton(int iIndex);
    // Closes the popup that the menu button has open, if any.
    void ClosePopupOf(CKVXPToolbarMenuButton* pButton);
    virtual void RestoreSavedFocus();
    // Given the focus back by RestoreSavedFocus; NULL when the bar took the focus from nobody.
    HWND m_hwndSavedFocus = nullptr;

    // Keyboard access, tooltips and accessibility
    // TRUE when a menu opened or a command was posted for the character.
    virtual BOOL ProcessMnemonic(UINT nChar);
    // Opens a menu button's popup with its first item selected.
    virtual BOOL OpenMenuButton(CKVXPToolbarButton* pButton);
    virtual BOOL InvokeButtonCommand(CKVXPToolbarButton* pButton);
    // NULL clears the highlight; FALSE when the button is not on the bar.
    BOOL HighlightButtonObject(CKVXPToolbarButton* pButton);
    // Move the open menu to the previous or next enabled menu button, wrapping around.
    virtual BOOL HighlightPreviousButton();
    virtual BOOL HighlightNextButton();
    // The first menu button whose popup is open, or NULL (index -1).
    CKVXPToolbarMenuButton* GetDroppedMenuButton(int* piIndex = nullptr) const;
    virtual void DeactivateBar();
    // Repaints the buttons of the bar whose text holds a mnemonic.
    void RedrawMnemonicButtons();
    virtual void UpdateToolTips(BOOL bRebuild);
    // The top-level frame's text for the button; FALSE when no frame supplies one.
    virtual BOOL QueryButtonText(CKVXPToolbarButton* pButton, CString& strText);
    // 0 when the index is invalid or the button is not visible.
    int GetAccChildId(int iIndex) const;
    // The buttons MSAA sees: those visible on the bar.
    long CountAccChildren() const;
    void NotifyAccFocus(int iIndex) override;
    // Closes the open menu of the button at iFrom and opens the next enabled menu button nStep away.
    BOOL MoveDroppedMenu(int iFrom, int nStep);
    BOOL FillAccChildData(long lChild) override;
    HRESULT AccGetChildCount(long* pcountChildren) override;
    HRESULT AccGetChild(VARIANT varChild, IDispatch** ppdispChild) override;
    HRESULT AccGetRole(VARIANT varChild, VARIANT* pvarRole) override;
    HRESULT AccGetState(VARIANT varChild, VARIANT* pvarState) override;
    HRESULT AccNavigate(long navDir, VARIANT varStart, VARIANT* pvarEndUpAt) override;
    HRESULT AccHitTest(long xLeft, long yTop, VARIANT* pvarChild) override;
    HRESULT AccDoDefaultAction(VARIANT varChild) override;
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // The text last handed to the tooltip control.
    static CString s_strToolTipText;

    // Layout.
    CSize GetBaseButtonSize(BOOL bLarge) const;
    CSize ScaleForDpi(CSize size) const;
    static CSize AFXAPI GetMenuImageSizeFor(CWnd* pWnd);
    static CSize AFXAPI GetMenuButtonSize();
    static void AFXAPI SetSizes(SIZE sizeButton, SIZE sizeImage);
    void SetLockedSizes(SIZE sizeButton, SIZE sizeImage, BOOL bNoDpiScaling = FALSE);
    static void AFXAPI SetLargeIcons(BOOL bLargeIcons = TRUE);
    // Whether the option and the current button and image sizes already are what SetLargeIcons would set.
    static BOOL AFXAPI AreLargeIconsApplied(BOOL bLargeIcons);
    void SetFollowsLargeIcons(BOOL bFollows = TRUE) { m_bFollowsLargeIcons = bFollows; }
    void EnableTextLabels(BOOL bEnable = TRUE);
    void UseDefaultMenuButtonSize(BOOL bUse = TRUE) { m_bUseDefaultMenuButtonSize = bUse; }
    int WrapButtons(int nWidth, int nHeightLimit, CDC* pDC = nullptr, int nColumnWidth = -1, int nRowHeight = -1);
    void SizeToolBar(int nLength, BOOL bByHeight = FALSE);
    void ComputeContentSize(CSize& size, BOOL bVert) override;
    CSize ComputeFixedSize(BOOL bStretch, BOOL bHorz);
    CSize ComputeStretchSize(BOOL bStretch, BOOL bHorz) override;
    void UpdateLayout() override;
    void AdjustSize();
    CSize ComputeFixedLayout(BOOL bStretch, BOOL bHorz) override { return ComputeFixedSize(bStretch, bHorz); }
    void GetDockedMargins(CSize& size, int& nMode) const override;
    void AfterFloat() override;
    void AfterDock(CKVXPBaseControlBar* pDockBar, LPCRECT lpRect, int nMethod) override;
    void AfterParentChange(CWnd* pNewParent, UINT nFlags) override;
    afx_msg LRESULT OnDpiChangedAfterParent(WPARAM wParam, LPARAM lParam);
    static CSize AFXAPI GetDefaultButtonSize() { return s_sizeButton; }
    static CSize AFXAPI GetDefaultImageSize() { return s_sizeImage; }
    static CSize AFXAPI GetCurrentButtonSize() { return s_sizeCurButton; }
    static CSize AFXAPI GetCurrentImageSize() { return s_sizeCurImage; }

    // Drawing and image collections.
    CKVXPToolbarButton* InvalidateButton(int iIndex);
    void UpdateWindowRegion();
    void RedrawCustomizeButton();
    void ReloadImages();
    static void AFXAPI SetAutoDisabledImages(BOOL bAuto = TRUE) { s_bAutoDisabledImages = bAuto; }
    static BOOL AFXAPI HasAutoDisabledImages() { return s_bAutoDisabledImages; }
    static BOOL AFXAPI SetUserImages(CKVXPImageStrip* pUserImages, BOOL bAdaptSize = FALSE);
    static CKVXPImageStrip* AFXAPI GetUserImages() { return s_pUserImages; }
    void FillBarBackground(CDC* pDC) override;

    // Customize button
    // Enabling keeps the chevron as the bar's last button; iOption -1 leaves its glyph style to the look.
    virtual void EnableCustomizeButton(BOOL bEnable, int iCustomizeCmdId, const CString& strCustomizeText,
                                       BOOL bAddRemoveList = TRUE, int iOption = -1);
    // TRUE when the bar has a chevron that takes no room.
    BOOL HasCompactCustomizeButton() const;
    // The layout's last step: hides what passes the bar's edge into the chevron's list and places the chevron.
    void ArrangeCustomizeButton();

    // Resources, XML and saved state
    virtual BOOL LoadToolbarResource(UINT uiResID, UINT uiColdResID = 0, UINT uiMenuResID = 0, BOOL bLocked = FALSE,
                                     UINT uiDisabledResID = 0, UINT uiMenuDisabledResID = 0, UINT uiHotResID = 0);
    virtual BOOL LoadToolbarButtons(UINT uiResID, const CKVXPToolBarInfo& params, BOOL bLocked = FALSE);
    virtual BOOL LoadImages(UINT uiResID, UINT uiColdResID = 0, UINT uiMenuResID = 0, BOOL bLocked = FALSE,
                            UINT uiDisabledResID = 0, UINT uiMenuDisabledResID = 0);
    virtual BOOL LoadImagesEx(const CKVXPToolBarInfo& params, BOOL bLocked = FALSE);
    virtual BOOL SetButtonsFromIds(const UINT* lpIDArray, int nIDCount, BOOL bRemapImages = TRUE);
    virtual BOOL LoadFromXmlResource(UINT uiResID = 0);
    // nLength -1: the text ends at its terminating zero.
    virtual BOOL LoadFromXml(LPCWSTR lpszXml, int nLength = -1);
    virtual CKVXPToolbarButton* CreateButtonFromXml(CKVXPXmlElement& elem);
    // The bytes of a type-241 toolbar resource: image size and command ids; FALSE when they are malformed.
    static BOOL AFXAPI ParseToolbarResource(const void* pData, DWORD cbData, CSize& sizeImage, CArray<UINT, UINT>& ids);
    // The part of LoadToolbarButtons after the resource was found.
    BOOL LoadToolbarButtonsFromData(UINT uiResID, const void* pData, DWORD cbData, const CKVXPToolBarInfo& params,
                                    BOOL bLocked);
    // Image resources come from the current resource handle instead of the record's instance (default on).
    static void AFXAPI SetUseAppResourceHandle(BOOL bUse = TRUE) { s_bUseAppResourceHandle = bUse; }
    void Serialize(CArchive& ar) override;
    BOOL SaveBarState(LPCWSTR lpszProfileName = nullptr, int nIndex = -1, UINT uiID = (UINT)-1) override;
    BOOL LoadBarState(LPCWSTR lpszProfileName = nullptr, int nIndex = -1, UINT uiID = (UINT)-1) override;
    virtual BOOL RemoveSavedState(LPCWSTR lpszProfileName = nullptr, int nIndex = -1, UINT uiID = (UINT)-1);
    virtual BOOL WriteOriginalItems(CKVXPRegistry& reg);
    virtual BOOL ReadOriginalItems(CKVXPRegistry& reg);
    virtual BOOL WriteResetItems(CKVXPRegistry& reg);
    virtual BOOL ReadResetItems(CKVXPRegistry& reg);
    // Takes over the objects of the list, which is emptied.
    void SetOriginalItems(CObList& lst);
    // Merges the saved original items with the current ones; TRUE when they differ.
    virtual BOOL SetButtonsFromList(CObList& lstSavedOriginal);
    static BOOL AFXAPI SaveParameters(LPCWSTR lpszProfileName = nullptr);
    static BOOL AFXAPI LoadParameters(LPCWSTR lpszProfileName = nullptr);
    static BOOL AFXAPI LoadLargeIconsParameter(LPCWSTR lpszProfileName = nullptr);
    static BOOL s_bUseAppResourceHandle;
    // Set while a saved "Buttons" value is read: a corrupt one leaves the bar as it was.
    BOOL m_bStateLoadFailed = FALSE;

    // Customization mode and notifications
    // FALSE when the mode does not change.
    static BOOL AFXAPI SetCustomizeModeAll(BOOL bCustomize);
    // The bar's side of a change of the global mode.
    virtual void SetBarCustomizeMode(BOOL bCustomize);
    virtual BOOL PrepareCustomizeMenu(CKVXPToolbarButton* pButton, CMenu* pMenu);
    // The insertion index, or -1 when the point gives no drop position; rectMark is the insertion mark.
    virtual int FindDropPosition(CPoint point, CRect& rectMark);
    virtual CKVXPToolbarButton* CreateButtonFromDropData(COleDataObject* pDataObject);
    virtual void AdjustGroupSeparator(CKVXPToolbarButton* pButton, CPoint ptDragStart, CPoint ptDrop);
    BOOL HasResetState() const { return m_uiOriginalResID != 0; }
    virtual void ResetToDefault();
    static void AFXAPI SetNonPermittedCommands(const CList<UINT, UINT>& lstCommands, BOOL bKeepHidden = FALSE,
                                               BOOL bOnlyIfChanged = TRUE);
    static void AFXAPI AddBasicCommand(UINT nID);
    static const CList<UINT, UINT>& AFXAPI GetBasicCommands() { return s_lstBasicCommands; }
    static BOOL AFXAPI IsCommandRarelyUsed(UINT nID);
    // Asks the user and resets the bar to its resource on Yes.
    void OnResetPrompt();
    // Shows the reset question (Yes/No warning); the answer is IDYES or IDNO.
    virtual int AskResetQuestion(const CString& strText);
    // Runs the OLE drag of a button picked up in customize mode; the drop effect.
    virtual DROPEFFECT DoCustomizeDrag(COleDataSource* pDataSource, const CRect& rectStartDrag);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
    afx_msg LRESULT OnResetPromptMessage(WPARAM wParam, LPARAM lParam);
    afx_msg void OnCustomizeMenuCommand(UINT nID);

protected:
    // Keyboard access, tooltips and accessibility: focus, tooltip text, the common-control toolbar queries.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Frees the buttons of a list and empties it.
    static void AFXAPI DeleteButtonList(CObList& lst);
    // Deletes one button and moves the pressed, hot and selected indexes with the list.
    void DeleteButtonAtIndex(int iIndex);

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    // Mouse interaction and command dispatch.
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnCancelMode();
    afx_msg void OnMouseLeave();
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg LRESULT OnHelpHitTest(WPARAM wParam, LPARAM lParam);
    // Keeps the toolbars hot-tracking while context-help mode holds the mouse.
    static LRESULT CALLBACK MouseHookProc(int nCode, WPARAM wParam, LPARAM lParam);
    // Layout.
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnWindowPosChanging(WINDOWPOS* lpwndpos);
    afx_msg void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnSettingChange(UINT uFlags, LPCTSTR lpszSection);
    afx_msg LRESULT OnPostDpiChanged(WPARAM wParam, LPARAM lParam);
    // Layout helpers.
    CSize MeasureButton(CKVXPToolbarButton* pButton, CDC* pDC, CSize sizeDefault, BOOL bHorz, BOOL& bHidden);
    void UpdateRebarBand(CWnd* pRebar);
    void RedrawParentUnderBar();
    // Drawing and image collections.
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg void OnSysColorChange();
    DECLARE_MESSAGE_MAP()

public:
    // The bar's data, in the order of its model.
    CKVXPImageStrip m_Images;
    CKVXPImageStrip m_ColdImages;
    CKVXPImageStrip m_DisabledImages;
    CKVXPImageStrip m_LargeImages;
    CKVXPImageStrip m_LargeColdImages;
    CKVXPImageStrip m_LargeDisabledImages;
    CKVXPImageStrip m_MenuImages;
    CKVXPImageStrip m_DisabledMenuImages;
    BOOL m_bLocked;
    BOOL m_bFollowsLargeIcons;
    BOOL m_bHiddenFromToolbarList;
    BOOL m_bCannotClose;
    BOOL m_bTextLabels;
    BOOL m_bLabelsTaller;
    int m_nLabelHeight;
    CSize m_sizeButtonLocked;
    CSize m_sizeImageLocked;
    CSize m_sizeCurButtonLocked;
    CSize m_sizeCurImageLocked;
    BOOL m_bNoDpiScaling;
    BOOL m_bDpiChangePending;
    int m_iButtonCapture;
    int m_iHighlighted;
    int m_iSelected;
    int m_iHot;
    BOOL m_bGripperHot;
    CObList m_lstButtons;
    CObList m_lstOrigButtons;
    CObList m_lstResetButtons;
    BOOL m_bOriginalItemsChanged;
    BOOL m_bRememberFocus;
    BOOL m_bFloating;
    // Registered for customize drags when OLE is initialised; owned.
    CKVXPToolbarDropTarget* m_pDropTarget;
    CToolTipCtrl* m_pToolTip;
    int m_nTooltipsCount;
    int m_iDragIndex;
    CRect m_rectDrag;
    CPen m_penDrag;
    CKVXPToolbarButton* m_pDragButton;
    CPoint m_ptStartDrag;
    BOOL m_bIsDragCopy;
    BOOL m_bStretchButton;
    CRect m_rectTrack;
    int m_iImagesOffset;
    UINT m_uiOriginalResID;
    BOOL m_bTracked;
    CPoint m_ptLastMouse;
    BOOL m_bMenuMode;
    CWnd* m_pWndLastCapture;
    BOOL m_bDisableControlsIfNoHandler;
    BOOL m_bRouteCommandsViaFrame;
    BOOL m_bDisableCustomize;
    CSize m_sizeLast;
    CMap<UINT, UINT, CKVXPToolbarButton*, CKVXPToolbarButton*> m_AcceleratorKeys;
    BOOL m_bDrawBorder;
    BOOL m_bGrayDisabledButtons;
    BOOL m_bIgnoreSetText;
    int m_nMaxLen;
    // The chevron button, kept as the last button; its own class comes with customization.
    CKVXPToolbarButton* m_pCustomizeButton;
    int m_iCustomizeCmdId;
    BOOL m_bAddRemoveList;
    BOOL m_bHasDockingPartner;
    BOOL m_bDockingPartnerFirst;
    CKVXPToolBar* m_pDockingPartner;
    int m_iAccHotItem;
    BOOL m_bRoundedCorners;
    BOOL m_bSuspendLayout;
    int m_nLibraryResources;
    BOOL m_bUseDefaultMenuButtonSize;
    BOOL m_bHideForbiddenMenus;
    int m_nHorzHitMargin;
    BOOL m_bAlwaysCustomizing;
    BOOL m_bDerivedImageOption;
    BOOL m_bLargeMenuImages;
    int m_nFirstRowEnd;
    int m_nAccChildCounter;

    // Shared by every bar.
    static CKVXPImageStrip s_Images;
    static CKVXPImageStrip s_ColdImages;
    static CKVXPImageStrip s_DisabledImages;
    static CKVXPImageStrip s_LargeImages;
    static CKVXPImageStrip s_LargeColdImages;
    static CKVXPImageStrip s_LargeDisabledImages;
    static CKVXPImageStrip s_MenuImages;
    static CKVXPImageStrip s_DisabledMenuImages;
    static CKVXPImageStrip* s_pUserImages;
    static CKVXPImageStrip s_UserImagesScaled;
    static CSize s_sizeButton;
    static CSize s_sizeImage;
    static CSize s_sizeCurButton;
    static CSize s_sizeCurImage;
    static CSize s_sizeMenuImage;
    static CSize s_sizeMenuButton;
    static BOOL s_bForceMenuImages20;
    static BOOL s_bNoDpiScaling;
    static BOOL s_bSizesFrozen;
    static BOOL s_bAutoDisabledImages;
    static CKVXPToolBar* s_pSelToolbar;
    static BOOL s_bAltCustomization;
    static BOOL s_bAltCustomizing;
    static CList<UINT, UINT> s_lstNonPermittedCommands;
    static BOOL s_bKeepNonPermittedHidden;
    static CList<UINT, UINT> s_lstBasicCommands;
    static CMap<UINT, UINT, int, int> s_DefaultImages;
    static BOOL s_bShowTooltips;
    static BOOL s_bShowShortcutKeys;
    static BOOL s_bLargeIcons;
    static BOOL s_bMenuAnimation;
    static BOOL s_bRecentlyUsedMenus;
    static BOOL s_bMenuShadows;
    static BOOL s_bShowAllMenusAfterDelay;
    static HHOOK s_hookMouse;
    static CKVXPToolBar* s_pLastHookedToolbar;
    static CString s_strDragText;
    static BOOL s_bContentDialogs;
    static int s_nContentDialogOption;
    static CMap<UINT, UINT, BOOL, BOOL> s_ContentDialogCommands;
    static CMap<UINT, UINT, BOOL, BOOL> s_ContentDialogExcluded;
    static BOOL s_bForceContentDialog;
    static CWnd* s_pContentDialogParent;
    static COLORREF s_clrToolbarText;

    static constexpr double kLargeIconScale = 2.0;

private:
    static BOOL s_bCustomizeMode;
    static COLORREF s_clrTextPressed;
};

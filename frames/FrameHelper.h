// The object every library frame embeds: it gives an MFC frame the library's behaviour and carries
// the per-frame state the workspace saves.
#pragma once

#include "mfc/mfc.h"
#include "themes/ImageStrip.h"
#include "frames/FullScreenImpl.h"

class CKVXPRibbonBar;
class CKVXPRibbonStatusBar;
class CKVXPRibbonFrameCaptionBar;
class CKVXPMenuBar;
class CKVXPLightBoxDialog;
class CKVXPFrameShadow;
class CKVXPDockManager;
class CKVXPWorkspace;
class CKVXPToolBar;
class CKVXPBaseControlBar;
class CKVXPPopupMenu;
class CKVXPCaptionButton;
class CKVXPCaptionAccessibleObject;
class CToolTipCtrl;
struct CKVXPToolbarOptions;

// Sent to the frame when a key maps to a command: wParam the command; non-zero answers consume the key.
extern const UINT KVXM_ONPROCESSKEYBOARDACCELERATOR;
// Sent to the frame after its caption buttons were laid out.
extern const UINT KVXM_ONAFTERUPDATECAPTION;
// Sent to the frame and every descendant before a caption close button closes the frame.
extern const UINT KVXM_PRECLOSEFRAME;
// Asked of a frame to create a user-defined toolbar: lParam the name; answers the bar.
extern const UINT KVXTOOLBAR_CREATE;
// Asked of a frame to delete a user-defined toolbar: lParam the bar; answers non-zero when it did.
extern const UINT KVXTOOLBAR_DELETE;

class CKVXPFrameHelper
{
public:
    explicit CKVXPFrameHelper(CFrameWnd* pFrame);
    virtual ~CKVXPFrameHelper();
    CKVXPFrameHelper(const CKVXPFrameHelper&) = delete;
    CKVXPFrameHelper& operator=(const CKVXPFrameHelper&) = delete;

    // ---- creation and life cycle ----
    void OnLoadFrame();
    void OnCloseFrame();
    BOOL SendKeyToPopupMenu(CKVXPPopupMenu* pPopup, int nKey);
    BOOL ClickOutsidePopupMenu(CKVXPPopupMenu* pPopup, CPoint ptScreen, HWND hWndTarget);
    // Closes the chain of popup menus open over this frame, from its first popup down.
    void CloseOpenPopupMenu();
    // Asked before a popup menu of this frame opens: fills the toolbar list and the theme menu in place of their
    // placeholder commands; FALSE keeps the popup from showing.
    BOOL OnShowPopupMenu(CKVXPPopupMenu* pPopup);
    void OnDestroyFrame();
    // The frame owns the saved state: neither a secondary frame nor one that skips saving.
    BOOL OwnsSavedState() const { return !m_bSecondaryFrame && m_bSavesState; }

    // ---- message pre-translation ----
    // TRUE: the key was consumed; *pbProcessAccel says whether MFC may still translate accelerators.
    BOOL ProcessKeyboard(int nKey, BOOL* pbProcessAccel);
    BOOL ProcessMouseWheel(WPARAM wParam, LPARAM lParam);
    // A click (screen point) while a popup menu is open: TRUE when the click is used up.
    BOOL ProcessMouseClick(UINT nMsg, CPoint ptScreen, HWND hWndTarget);
    // TRUE swallows a move outside an open popup menu and the bars it belongs to.
    BOOL ProcessMouseMove(CPoint ptScreen);
    static BOOL AFXAPI IsPlainF1KeyDown(const MSG* pMsg);
    void RelayToolTipEvent(const MSG* pMsg);
    // The command of the key with the given FCONTROL/FALT/FSHIFT modifiers in the frame's accelerators, then in
    // its active child frame's; 0 when none maps it.
    UINT FindAcceleratorCommand(UINT nKey, BYTE fModifiers) const;

    // ---- panes, windows and overlays ----
    BOOL CycleFocusPanes(BOOL bPrevious, CFrameWnd* pFrame);
    void SendToViews(UINT nMsg, WPARAM wParam, LPARAM lParam);
    static HICON AFXAPI GetFileIcon(const CString& strPath);

    // ---- saved state: user-defined and tear-off toolbars, placement ----
    // Ignored when either id is -1; a NULL section takes the workspace's section path.
    void InitUserToolbars(LPCWSTR lpszSection, UINT nFirst, UINT nLast);
    void SetUserToolbarRange(LPCWSTR lpszRegPath, UINT nFirst, UINT nLast)
    {
        InitUserToolbars(lpszRegPath, nFirst, nLast);
    }
    void LoadUserToolbars();
    void SaveUserToolbars(BOOL bFrameOnly);
    CKVXPToolBar* CreateUserToolbar(LPCWSTR lpszName);
    BOOL DeleteUserToolbar(CKVXPToolBar* pBar);
    BOOL IsUserToolbar(const CWnd* pBar) const;
    static UINT AFXAPI GetFreeUserToolbarId(UINT nFirst, UINT nLast, const CObList& lstBars);
    const CObList& GetUserToolbars() const { return m_lstUserToolbars; }

    void AddTearOffBar(CKVXPToolBar* pBar);
    void RemoveTearOffBar(CKVXPToolBar* pBar);
    void LoadTearOffBars();
    void SaveTearOffBars(BOOL bFrameOnly);
    const CObList& GetTearOffBars() const { return m_lstTearOffBars; }
    // The registry section the tear-off bars are numbered under.
    CString GetTearOffSection() const;

    // Hands the frame's placement to the workspace; FALSE when it could not be stored.
    BOOL StoreWindowPlacement();
    BOOL SaveWindowPlacement() { return StoreWindowPlacement(); }
    void RestoreWindowPlacement(CREATESTRUCT& cs);

    void SetBarMenuOptions(const CKVXPToolbarOptions& options);
    void SetToolbarOptions(const CKVXPToolbarOptions& options) { SetBarMenuOptions(options); }
    // Nothing when the mode is unchanged.
    void SetInputMode(int nMode);
    int GetInputMode() const { return m_nInputMode; }
    // Every dock state is accepted.
    BOOL IsDockStateValid(const CDockState& /*state*/) { return TRUE; }

    // The process-wide list of created library frames, compared by window handle.
    static void AFXAPI AddFrame(CFrameWnd* pFrame);
    static void AFXAPI RemoveFrame(CFrameWnd* pFrame);
    static const CList<CFrameWnd*, CFrameWnd*>& AFXAPI GetFrameList();
    static void AFXAPI EnableOtherFrames(CFrameWnd* pFrame, BOOL bEnable);
    static void AFXAPI ClosePrintPreviewEverywhere();

    // ---- caption and non-client area (frames/FrameNcArea.cpp) ----
    // TRUE when it set the client rectangle.
    BOOL OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    // The hit code, 0 when not decided here.
    UINT NcHitTest(CPoint point);
    BOOL OnNcPaint();
    BOOL OnNcActivate(BOOL bActive);
    void OnNcMouseMove(UINT nHitTest, CPoint point);
    // TRUE when a caption button took it.
    BOOL OnNcLButton(CPoint point, BOOL bUp);
    void OnMouseLeave();
    void UpdateCaptionButtons();
    // In window coordinates.
    void GetCaptionRect(RECT* pRect);
    void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    // TRUE when limited.
    BOOL LimitToWorkArea(int* pcx, int* pcy);
    void GetWorkArea(RECT* pRect);
    // TRUE: post "KVXM_CHANGEVISUALMANAGER".
    BOOL OnStyleChanging(int nStyleType, STYLESTRUCT* lpStyleStruct);
    BOOL OnStyleChanged(int nStyleType, STYLESTRUCT* lpStyleStruct);
    void OnSetText();
    void OnActivateApp(BOOL bActive);
    void OnActivateStateChanged(BOOL bActive);
    void OnChangeVisualManager();
    void OnDwmCompositionChanged();
    void OnDpiChanged(UINT nDpi, const RECT* pRect);
    void NotifyMiniFramesDpiChanged();
    void OnSysCommand(UINT nID);
    // TRUE: answer 0 without default processing.
    BOOL SkipsThemeNcMessages();
    void EnableCaptionBar(BOOL bEnable, int nOption1 = 0, int nOption2 = 1, int nOption3 = 0);
    void CreateCaptionBarWindow();
    CCmdTarget* GetAccessibleCaption();
    LRESULT OnGetObject(WPARAM wParam, LPARAM lParam);
    BOOL IsCaptionRibbonVisible();
    BOOL IsMenuBarInCaption();
    void RemoveCaptionButtons();
    void RemoveCustomCaptionButtons();

    // Full-screen mode
    // bRestore FALSE removes the caption and system menu (flag 1) and the borders (flag 2) and keeps what it
    // removed; TRUE gives back what was kept.
    void RemoveFrameStyles(BOOL bRestore, UINT nFlags);
    BOOL IsFullScreenMode() const { return m_fullScreen.IsFullScreen(); }
    // The command that toggles the mode; -1 disables it.
    void EnableFullScreenMode(UINT nCmd) { m_fullScreen.SetCommandId(nCmd); }
    BOOL IsFullScreenEnabled() const { return m_fullScreen.IsEnabled(); }
    void ShowFullScreen() { m_fullScreen.Toggle(); }
    void EnableFullScreenMainMenu(BOOL bKeep) { m_fullScreen.SetKeepMenuBar(bKeep); }
    CKVXPFullScreenImpl& GetFullScreen() { return m_fullScreen; }

    // Menu bar
    // Takes the frame's Win32 menu as the bar's default menu and removes it from the window.
    void SetMenuBar(CKVXPMenuBar* pMenuBar);
    CKVXPMenuBar* GetMenuBar() const { return m_pMenuBar; }
    // Alt or F10 released: TRUE when the menu bar took or gave back the keyboard.
    BOOL OnSysKeyUp(UINT nKey, LPARAM lParam);
    // Alt with a character: TRUE when the menu bar took it as a mnemonic.
    BOOL ProcessMenuBarMnemonic(UINT nChar);

    // ---- the helper's record ----
    UINT m_nFirstUserToolbarId = static_cast<UINT>(-1);
    UINT m_nLastUserToolbarId = static_cast<UINT>(-1);
    // Both own their bars.
    CObList m_lstUserToolbars;
    CObList m_lstTearOffBars;
    CString m_strUserToolbarSection;
    CKVXPMenuBar* m_pMenuBar = nullptr;
    BOOL m_bMenuBarOwned = FALSE;
    HMENU m_hDefaultMenu = nullptr;
    CFrameWnd* m_pFrame;
    BOOL m_bSecondaryFrame = FALSE;
    BOOL m_bSavesState = TRUE;
    // Set by the frame before creation; never owned.
    CKVXPDockManager* m_pDockManager = nullptr;
    UINT m_nIDResource = 0;
    BOOL m_bDockStateEnabled = TRUE;
    BOOL m_bLoadingFrame = FALSE;
    CRuntimeClass* m_pUserToolbarClass;
    UINT m_nToolbarsMenuCmd = 0;
    UINT m_nToolbarsMenuOption = 0;
    UINT m_nUserToolsCmd = 0;
    CKVXPRibbonBar* m_pRibbonBar = nullptr;
    CKVXPRibbonStatusBar* m_pRibbonStatusBar = nullptr;
    CKVXPRibbonFrameCaptionBar* m_pCaptionBar = nullptr;
    CRuntimeClass* m_pCaptionBarClass = nullptr;
    int m_nCaptionBarOption1 = 0;
    int m_nCaptionBarOption2 = 1;
    int m_nCaptionBarOption3 = 0;
    CObList m_lstCaptionButtons;
    CObList m_lstCustomCaptionButtons;
    int m_nCaptionButtonTimer = 0;
    int m_nHotCaptionButton = 0;
    int m_nPressedCaptionButton = 0;
    RECT m_rectRedraw = {};
    int m_bRegionSet = 0;
    int m_bThickFrame = 0;
    int m_bHadCaption = TRUE;
    int m_bWasZoomed = 0;
    int m_nCornerResult = 0;
    BOOL m_bIsMDIChild;
    BOOL m_bOleInPlaceActive = FALSE;
    BOOL m_bCaptionBeforeInPlace = TRUE;
    BOOL m_bInStyleChange = FALSE;
    BOOL m_bHasWin32Menu = FALSE;
    BOOL m_bOwnerDrawnNc;
    BOOL m_bOwnerDrawnCaption;
    CWnd* m_pBackstageView = nullptr;
    HWND m_hwndNavigator = nullptr;
    int m_nNavigatorEnabled = 0;
    int m_nNavigatorShowCmd = 0;
    int m_nNavigatorReverseCmd = 0;
    int m_bNavigatorReverse = 0;
    CString m_strDerived1;
    CString m_strDerived2;
    BOOL m_bDerived1 = TRUE;
    BOOL m_bDerived2 = TRUE;
    // Caption tracking, maximised-frame work area and style-change guards.
    int m_nMouseLeaveTrackId = 0;
    int m_bInVisualManagerChange = 0;
    RECT m_rectKeptWorkArea = {};
    int m_bStyleRestorePending = 0;
    int m_nRemovedStyle = 0;
    int m_nWorkAreaState1 = 0;
    int m_nWorkAreaState2 = 0;
    CKVXPLightBoxDialog* m_pLightBox = nullptr;
    CKVXPImageStrip m_paneIcons;
    UINT m_nPaneIconDpi = 0;
    SIZE m_sizePaneIcon = {16, 16};
    UINT m_nPaneIconResId = 0;
    COLORREF m_clrPaneIconTransparent = RGB(255, 0, 255);
    BOOL m_bPaneIconScale = TRUE;
    BOOL m_bPaneIconInvert = FALSE;
    CKVXPCaptionAccessibleObject* m_pAccessibleCaption = nullptr;
    CToolTipCtrl* m_pCaptionToolTip = nullptr;
    BOOL m_bCaptionToolTips = TRUE;
    int m_nInputMode = 0;
    // Owned.
    CKVXPFrameShadow* m_pFrameShadow = nullptr;
    // The command whose menu item the frame's menus replace by the application-theme menu.
    UINT m_nThemeMenuCmd = 0;
    // Full-screen mode
    CKVXPFullScreenImpl m_fullScreen{this};

protected:
    // Loads the workspace's saved state of the frame and lays the frame out once.
    void LoadSavedState(CKVXPWorkspace& workspace);
    // Creates a window of the user-toolbar class as the helper's bars are created; NULL on failure.
    CKVXPToolBar* CreateBarOfUserClass(UINT nID);
    // Removes the bar from its mini frame or dock bar, destroys its window and deletes it.
    void DestroyBar(CKVXPToolBar* pBar);
    // Shown when no user-toolbar id is left; the application's message-box path.
    void ShowTooManyUserToolbars();
};

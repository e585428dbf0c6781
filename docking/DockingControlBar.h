// The resizable docking pane: a bar with a caption band (title, close, pin and window-position buttons) that docks
// beside other panes, floats, becomes a tab or collapses into an auto-hide strip.
#pragma once
#include "docking/ControlBar.h"
#include "frames/CaptionButton.h"

class CKVXPAutoHideButton;
class CKVXPAutoHideToolBar;
class CKVXPBarContainerManager;
class CKVXPBaseTabbedBar;
class CKVXPSlider;
class CKVXPMDIChildWnd;

// Sent to the pane's top-level frame before the pane closes (wParam 0, lParam the pane); nonzero keeps it open.
extern const UINT KVXM_ON_PRESS_CLOSE_BUTTON;
// Sent to the top-level frame after the pane's DPI changed: wParam the new DPI, lParam the pane.
extern const UINT KVXM_ON_CONTROLBAR_DPI_CHANGED;

// Caption-button kinds of a pane.
constexpr UINT KVXP_PANE_BUTTON_MENU = 8;
constexpr UINT KVXP_PANE_BUTTON_PIN = 9;
constexpr UINT KVXP_PANE_BUTTON_CLOSE = 19;
constexpr UINT KVXP_PANE_BUTTON_SCROLL_UP = 29;
constexpr UINT KVXP_PANE_BUTTON_SCROLL_DOWN = 30;
constexpr UINT KVXP_PANE_BUTTON_SCROLL_LEFT = 31;
constexpr UINT KVXP_PANE_BUTTON_SCROLL_RIGHT = 32;

// Scroll codes: the horizontal scroll-bar code in the low byte, the vertical one in the high byte, 0xFF for none.
constexpr UINT KVXP_PANE_SCROLL_LINEUP = 0x00FF;
constexpr UINT KVXP_PANE_SCROLL_LINEDOWN = 0x01FF;
constexpr UINT KVXP_PANE_SCROLL_TOP = 0x06FF;
constexpr UINT KVXP_PANE_SCROLL_BOTTOM = 0x07FF;
constexpr UINT KVXP_PANE_SCROLL_LINELEFT = 0xFF00;
constexpr UINT KVXP_PANE_SCROLL_LINERIGHT = 0xFF01;
constexpr UINT KVXP_PANE_SCROLL_FARLEFT = 0xFF06;
constexpr UINT KVXP_PANE_SCROLL_FARRIGHT = 0xFF07;

// Tabbed styles of CreatePane.
constexpr DWORD KVXP_CBRS_TABBED_REGULAR = 0x0020;
constexpr DWORD KVXP_CBRS_TABBED_OUTLOOK = 0x0040;
// Bar flag: the pane floats in a multi-pane mini frame.
constexpr DWORD KVXP_CBRS_FLAG_MULTI_MINIFRAME = 0x0040;

class CKVXPDockingControlBar : public CKVXPControlBar
{
    DECLARE_SERIAL(CKVXPDockingControlBar)
public:
    CKVXPDockingControlBar();
    ~CKVXPDockingControlBar() override;

    // Creation and the caption.
    virtual BOOL CreatePaneSized(LPCWSTR lpszCaption, CWnd* pParentWnd, int nWidth, int nHeight, BOOL bHasGripper,
        UINT nID, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_LEFT | CBRS_HIDE_INPLACE | WS_CAPTION,
        DWORD dwTabbedStyle = KVXP_CBRS_TABBED_REGULAR,
        DWORD dwBarFlags = KVXP_CBRS_FLAG_FLOAT | KVXP_CBRS_FLAG_AUTOHIDE | KVXP_CBRS_FLAG_DOCK | KVXP_CBRS_FLAG_CLOSE);
    virtual BOOL CreatePane(LPCWSTR lpszCaption, CWnd* pParentWnd, const RECT& rect, BOOL bHasGripper, UINT nID,
        DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_LEFT | CBRS_HIDE_INPLACE | WS_CAPTION,
        DWORD dwTabbedStyle = KVXP_CBRS_TABBED_REGULAR,
        DWORD dwBarFlags = KVXP_CBRS_FLAG_FLOAT | KVXP_CBRS_FLAG_AUTOHIDE | KVXP_CBRS_FLAG_DOCK | KVXP_CBRS_FLAG_CLOSE,
        CCreateContext* pContext = nullptr);
    virtual BOOL CreatePaneEx(DWORD dwStyleEx, LPCWSTR lpszCaption, CWnd* pParentWnd, const RECT& rect,
        BOOL bHasGripper, UINT nID, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_LEFT | CBRS_HIDE_INPLACE | WS_CAPTION,
        DWORD dwTabbedStyle = KVXP_CBRS_TABBED_REGULAR,
        DWORD dwBarFlags = KVXP_CBRS_FLAG_FLOAT | KVXP_CBRS_FLAG_AUTOHIDE | KVXP_CBRS_FLAG_DOCK | KVXP_CBRS_FLAG_CLOSE,
        CCreateContext* pContext = nullptr);
    // Two more rectangles (screen coordinates) that count as caption; empty in the base.
    virtual void GetExtraCaptionRects(CRect& rectFirst, CRect& rectSecond) const;
    virtual BOOL ReservedExtraCaptionQuery() const { return TRUE; }
    // nState: 1 active, 0 inactive, 2 the current state; (COLORREF)-1 for no border.
    virtual COLORREF GetBorderColor(int nState) const;
    // Answers a hit code, a button kind, or -2 to let the system decide.
    virtual int HitTestNonClient(CPoint ptScreen, BOOL bForBarHitTest = FALSE);
    virtual BOOL ReservedHitTestQuery() const { return TRUE; }
    virtual BOOL IsAutoHideAllEnabled() const { return m_bEnableAutoHideAll; }
    virtual int StartSliding(BOOL bShow, BOOL bAnimate);
    // 0 nowhere, 2 the border band (dock beside), 3 the caption (attach as a tab).
    virtual int HitTestBar(CPoint ptScreen, int nSensitivity);
    virtual CWnd* AttachToTabbedPane(CKVXPDockingControlBar* pTargetBar, int nMethod, BOOL bActivate,
        CKVXPDockingControlBar*& pTabbedBar);
    virtual CKVXPDockingControlBar* CreateTabbedPane();
    virtual BOOL DockBesidePane(CKVXPDockingControlBar* pTargetBar, DWORD dwAlignment, LPCRECT lpRect);
    virtual BOOL DockContainerBeside(CKVXPBarContainerManager& barContainerManager, DWORD dwAlignment);
    virtual void NotifyDockedInContainer() { AfterDock(this, nullptr, 0); }
    virtual BOOL UnsetAutoHideMode(CKVXPDockingControlBar* pFirstBarInGroup);
    virtual void RedockAtRecentPlace() { DockToDockBar(nullptr, nullptr, 3); }
    virtual CKVXPAutoHideToolBar* SetAutoHideMode(BOOL bMode, DWORD dwAlignment,
        CKVXPAutoHideToolBar* pCurrAutoHideBar = nullptr, BOOL bShow = TRUE);
    virtual BOOL IsStripFollowingVisibility() const { return m_bHidingAllBars; }
    virtual BOOL CanResizeChild() const { return !(m_bIsSliding && m_bIsHiding); }
    virtual int GetSlideStyle() const { return m_nSlideStyle; }
    virtual void CopyPaneStateFrom(CKVXPDockingControlBar* pOther);
    virtual void GetTabInfo(CString& strLabel, CString& strTooltip, HICON& hIcon, UINT& nImageIndex);
    virtual CKVXPMDIChildWnd* CreateDocumentFrame();
    // nKind says where the name is shown (0 caption, 2 tab label, 4 tab info); the base answers the window text.
    virtual void GetPaneName(CString& strName, int nKind) const;
    virtual BOOL ReservedNameQuery() const { return TRUE; }
    // Hands the pane to the target's notification.
    virtual void NotifyReserved(CKVXPBaseControlBar* pTarget);
    virtual void GetPaneClientRect(CRect& rect) const { GetClientRect(rect); }
    virtual void RedrawCaption();
    virtual void RestoreDockSite();
    // Called for a caption button of any kind other than menu, pin, close and the scroll buttons.
    virtual void OnOtherCaptionButton(UINT /*nKind*/) {}
    virtual void FillNonClientBackground(CDC* pDC, CRect rect);
    virtual void DrawCaption(CDC* pDC, CRect rectCaption);
    virtual void FitIntoContainerRect(CKVXPSlider* pSlider);
    // Derived panes re-arrange their content here.
    virtual void OnAfterLayout() {}
    virtual BOOL CanScrollHorizontally(BOOL /*bLeft*/) const { return FALSE; }
    virtual BOOL CanScrollVertically(BOOL /*bUp*/) const { return FALSE; }
    virtual void ScrollContent(UINT /*nScrollCode*/) {}
    virtual CSize GetReservedScrollSize() const { return CSize(0, 0); }
    // Answers the hovered button kind, or the pressed one while a button is pressed.
    virtual UINT TrackCaptionButtons(CPoint ptScreen);
    virtual void CancelCaptionButtonPress();
    virtual void CreateCaptionButtons();
    virtual BOOL ShouldCollapseAutoHide();
    virtual BOOL IsSlideFinished(BOOL bShow);
    virtual BOOL SlideOneStep(BOOL bShow);

    // Docking at a frame side with a new default slider.
    BOOL MoveToNewMiniFrame(DWORD dwAlignment, LPCRECT lpRect, BOOL bShow, DWORD dwReserved1, DWORD dwReserved2,
                            CKVXPBaseControlBar* pBarInsertBefore) override;

    // Overrides of the bars.
    BOOL IsDocked() const override;
    BOOL IsInMultiMiniFrame() const override;
    BOOL IsAutoHideMode() const override { return m_bAutoHideMode; }
    BOOL CanAutoHide() const override;
    BOOL IsBarVisible() const override;
    BOOL IsResizable() const override { return TRUE; }
    void EnableGripper(BOOL bEnable) override;
    int GetCaptionHeight() const override;
    CSize ComputeStretchSize(BOOL bStretch, BOOL bHorz) override;
    void DrawNonClientArea(CDC* pDC) override;
    BOOL DockToDockBar(CKVXPBaseControlBar* pDockBar, LPCRECT lpRect, int nMethod) override;
    void BeginDrag(BOOL bKeepGrabPoint = TRUE) override;
    BOOL BeforeFloat(CRect& rectFloat, int nMethod) override;
    void AfterDock(CKVXPBaseControlBar* pDockBar, LPCRECT lpRect, int nMethod) override;
    void AfterParentChange(CWnd* pNewParent, UINT nFlags) override;
    void RemoveFromDockSite(CWnd* pOldParent) override;
    void ShowBar(BOOL bShow, BOOL bDelay, BOOL bActivate) override;
    void CloseBar() override;
    void ToggleAutoHide() override;
    void ConvertToTabbedDocument(BOOL bActiveTabOnly = TRUE) override;
    void SaveDockPosition() override;
    void UndockBar(BOOL bDelay = FALSE) override;
    CKVXPBaseControlBar* EndDockingDrag(BOOL& bDocked) override;
    BOOL TrackDockingMove(int nSensitivity, CKVXPBaseControlBar*& pDockBar) override;
    void UpdateCommandUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    void DrawDragFrame(LPCRECT lpRect, SIZE size) override;
    BOOL SaveBarState(LPCWSTR lpszProfileName = nullptr, int nIndex = -1, UINT uiID = (UINT)-1) override;
    BOOL LoadBarState(LPCWSTR lpszProfileName = nullptr, int nIndex = -1, UINT uiID = (UINT)-1) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void Serialize(CArchive& ar) override;

    // Docking pane states
    // A docking pane accepts a docking pane that is docked or floats in a multi-pane mini frame.
    BOOL CanAttachTo(CKVXPBaseControlBar* pBar) const override;
    BOOL CanBeTabbed() const override { return TRUE; }
    // Redraws the pane's auto-hide strip; bRelayout first re-lays out the strips of its dock bar.
    void UpdateAutoHideButton(BOOL bRelayout) override;

    // Plain access.
    void SetKeepShown(BOOL bKeep) { m_bKeepShown = bKeep; }
    BOOL IsKeepShown() const { return m_bKeepShown; }
    void SetAutoHideParents(CKVXPAutoHideToolBar* pToolBar, CKVXPAutoHideButton* pButton)
    {
        m_pAutoHideBar = pToolBar;
        m_pAutoHideButton = pButton;
    }
    CKVXPAutoHideToolBar* GetAutoHideToolBar() const { return m_pAutoHideBar; }
    CKVXPAutoHideButton* GetAutoHideButton() const { return m_pAutoHideButton; }
    int GetContainerShare() const { return m_nContainerShare; }
    void SetContainerShare(int nShare) { m_nContainerShare = nShare; }
    void EnableAutoHideAll(BOOL bEnable = TRUE) { m_bEnableAutoHideAll = bEnable; }
    BOOL IsActive() const { return m_bActive; }
    BOOL IsSliding() const { return m_bIsSliding; }
    BOOL IsHiding() const { return m_bIsHiding; }
    BOOL IsShowFlagRaised() const { return m_bShowFlag; }
    BOOL IsLeavingAutoHide() const { return m_bLeavingAutoHide; }
    BOOL HasCaption() const { return m_bHasGripper; }
    int GetCaptionOffset() const { return m_nCaptionOffset; }
    CRect GetRestoredRect() const { return m_rectRestored; }
    void SetRestoredRect(const CRect& rect) { m_rectRestored = rect; }
    void SetSlideStyle(int nStyle) { m_nSlideStyle = nStyle; }
    CRuntimeClass* GetTabbedPaneClass() const { return m_pTabbedControlBarRTC; }
    void SetTabbedPaneClass(CRuntimeClass* pRTC) { m_pTabbedControlBarRTC = pRTC; }
    HWND GetDefaultSliderHandle() const { return m_hDefaultSlider; }
    // Setting a different slider (or none) first takes the pane out of the current slider's group (pane states).
    void SetDefaultSlider(HWND hSlider);
    HWND GetRestoredSliderHandle() const { return m_hRestoredDefaultSlider; }
    void SetRestoredSlider(HWND hSlider) { m_hRestoredDefaultSlider = hSlider; }
    CKVXPSlider* GetDefaultSlider() const { return GetDefaultSlider(m_hDefaultSlider); }
    const CString& GetTabCaption() const { return m_strTabCaption; }
    void SetTabCaption(const CString& strCaption) { m_strTabCaption = strCaption; }
    int GetIconIndex() const { return m_nIconIndex; }
    void SetIconIndex(int nIndex);
    CWnd* GetDefaultChild() const { return m_pDefaultChild; }
    void SetDefaultChild(CWnd* pChild) { m_pDefaultChild = pChild; }
    UINT GetHoveredButton() const { return m_nHotHit; }
    UINT GetPressedButton() const { return m_nPressedHit; }
    BOOL IsCaptionDragPending() const { return m_bPrepareToFloat; }
    CToolTipCtrl* GetToolTip() const { return m_pToolTip; }
    // The caption or scroll button of a kind; NULL when the pane has none.
    CKVXPPaneCaptionButton* FindCaptionButton(UINT nKind) const;
    int GetCaptionButtonCount() const { return static_cast<int>(m_arrButtons.GetSize()); }
    CKVXPPaneCaptionButton* GetCaptionButton(int nIndex) const;
    // A disabled button draws disabled and is never repainted on its own.
    void EnableCaptionButton(UINT nKind, BOOL bEnable = TRUE);
    // Repaints one button's rectangle only.
    void RedrawButton(const CKVXPCaptionButton* pButton);
    void SetAutoHideMember(BOOL bMode) { m_bAutoHideMode = bMode; }

    // The default slider behind a handle among the permanent windows; NULL when none.
    static CKVXPSlider* AFXAPI GetDefaultSlider(HWND hSlider);
    // The display name of any window: the pane name of a docking pane, else the window text.
    static CString AFXAPI GetWindowName(CWnd* pWnd, int nKind = 0);
    // Sets the tab label of a pane that is a tab from its tab caption (or its pane name) and redraws the tabs.
    static void AFXAPI UpdateTabLabel(CKVXPDockingControlBar* pBar, BOOL bUsePaneName = FALSE);
    // A default slider of the class (NULL: the slider's default class) for a frame side; NULL on failure (pane
    // states).
    static CKVXPSlider* AFXAPI CreateDefaultSlider(DWORD dwAlignment, CWnd* pDockSite,
        CRuntimeClass* pSliderRTC = nullptr);

    // Class-wide settings.
    static int m_nCaptionVertMargin;
    static int m_nCaptionButtonMargin;
    static BOOL m_bHideInapplicableButtons;
    static BOOL m_bShowMenuButton;
    static UINT m_nHideCheckInterval;
    static UINT m_nSlideTimerInterval;
    static int m_nSlideSteps;
    static BOOL m_bDisableAnimation;
    static UINT m_nScrollRepeatInterval;
    static int m_nDefaultSlideStyle;
    static BOOL m_bFloatAtCurrentRect;
    static int m_nDockSensitivity;
    static CSize m_sizeDragThreshold;
    static BOOL m_bFitWithoutShownPane;
    static BOOL m_bHidingAllBars;
    static BOOL m_bNoFocusOnDock;

    // Timer ids of the pane.
    static constexpr UINT_PTR kTimerSlideHide = 1;
    static constexpr UINT_PTR kTimerSlideShow = 2;
    static constexpr UINT_PTR kTimerHideCheck = 3;
    static constexpr UINT_PTR kTimerScrollRepeat = 6;
    // Posted to redraw the frame later.
    static constexpr UINT kMsgRedrawFrame = WM_USER + 1001;

protected:
    void LayoutCaptionButtons(const CRect& rectWindow);
    // Places the scroll buttons (window-relative) and answers the room they take on each side.
    CRect LayoutScrollButtons(CSize sizeWindow);
    void UpdateTooltipRects();
    void CreateTooltip();
    BOOL HasBorder() const;
    void RecalcFrame();
    void OnPressCaptionButton(CKVXPPaneCaptionButton* pButton);
    void OnPinButton();
    // Scrolls and tells whether the scroll possibilities changed.
    BOOL ScrollAndCompare(UINT nScrollCode);
    UINT ScrollPossibilities() const;
    void SlideTimerTick(BOOL bShow);

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    afx_msg void OnNcPaint();
    afx_msg void OnPaint();
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnNcLButtonDown(UINT nHitTest, CPoint point);
    afx_msg void OnNcMouseMove(UINT nHitTest, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg void OnCancelMode();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    afx_msg void OnSettingChange(UINT uFlags, LPCTSTR lpszSection);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    afx_msg void OnClose();
    afx_msg BOOL OnNeedTipText(UINT id, NMHDR* pNMH, LRESULT* pResult);
    afx_msg LRESULT OnDpiChangedAfterParent(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnChangeVisualManager(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnUpdateToolTips(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnRedrawFrame(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    BYTE m_bPrepareToFloat;
    BYTE m_bReadyToFloat;
    int m_cyGripper;
    BOOL m_bHasGripper;
    int m_nCaptionOffset;
    BOOL m_bActive;
    CRect m_rectRedraw;
    int m_nContainerShare;
    BOOL m_bEnableAutoHideAll;
    BOOL m_bAutoHideMode;
    UINT_PTR m_nAutoHideConditionTimerID;
    UINT_PTR m_nSlideTimer;
    UINT m_nSlideStepsDone;
    int m_nSlideStep;
    CRect m_rectRestored;
    BOOL m_bIsSliding;
    BOOL m_bKeepShown;
    BOOL m_bIsHiding;
    int m_nSlideStyle;
    CKVXPAutoHideButton* m_pAutoHideButton;
    CKVXPAutoHideToolBar* m_pAutoHideBar;
    CArray<CKVXPPaneCaptionButton*, CKVXPPaneCaptionButton*> m_arrButtons;
    CKVXPPaneCaptionButton* m_arrScrollButtons[4];
    CRuntimeClass* m_pTabbedControlBarRTC;
    HWND m_hDefaultSlider;
    HWND m_hRestoredDefaultSlider;
    UINT m_nHotHit;
    UINT m_nPressedHit;
    BOOL m_bCaptionButtonsCaptured;
    CToolTipCtrl* m_pToolTip;
    BOOL m_bShowFlag;
    BOOL m_bLeavingAutoHide;
    CString m_strTabCaption;
    int m_nIconIndex;
    CWnd* m_pDefaultChild;
};

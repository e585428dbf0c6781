// The library's property sheet: themed by the embedded dialog helper, with page-navigation and wizard looks,
// page header bands, a controls layout, page badges and animated (or immediate) page changes.
#pragma once
#include "mfc/mfc.h"
#include "dialogs/DialogHelper.h"
#include "dialogs/PageTransition.h"

class CKVXPPopupMenu;

class CKVXPPropertySheet : public CPropertySheet, public CKVXPPageTransition
{
    DECLARE_DYNAMIC(CKVXPPropertySheet)
public:
    // Navigation looks given to SetNavigationLook.
    enum Look
    {
        LookTabs = 0,
        LookOutlookPane = 1,
        LookTree = 2,
        LookTabWindowStyle4 = 3,
        LookList = 4,
        LookWizard = 5,
        LookAeroWizard = 6,
        LookTabWindowStyle8 = 7,
        LookTabWindowStyle9 = 8,
        LookTabWindowStyle10 = 9
    };

    // The sheet's private messages.
    static constexpr UINT WM_KVXP_NAVIGATION_REFRESH = WM_USER + 1001;
    static constexpr UINT WM_KVXP_WIZARD_BUTTONS_REFRESH = WM_USER + 1002;
    static constexpr UINT WM_KVXP_WIZARD_PAGE_RESIZE = WM_USER + 1003;
    static constexpr UINT WM_KVXP_OPENING_TRANSITION = WM_USER + 1004;

    static constexpr UINT ID_APPLY_NOW = 0x3021;
    static constexpr UINT ID_WIZARD_DIVIDER = 0x3026;

    explicit CKVXPPropertySheet(LPCTSTR pszCaption = nullptr, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    explicit CKVXPPropertySheet(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    ~CKVXPPropertySheet() override;
    CKVXPPropertySheet(const CKVXPPropertySheet&) = delete;
    CKVXPPropertySheet& operator=(const CKVXPPropertySheet&) = delete;

    // Before the window is created.
    void SetNavigationLook(int nLook, int nNavigationWidth = 100, BOOL bGlassAllowed = TRUE,
                           BOOL bStandardBackImage = TRUE);
    int GetLook() const { return m_nLook; }
    void AddPage(CPropertyPage* pPage);
    void AddPageGroup(LPCTSTR lpszCaption);
    void UseVisualManagerLook(BOOL bEnable = TRUE, BOOL bNonClientArea = FALSE);
    BOOL IsVisualManagerLook() const { return m_Impl.m_bVisualManagerStyle; }
    void EnableControlsLayout(BOOL bEnable = TRUE, CRuntimeClass* pLayoutClass = nullptr, BOOL bSizeGrip = TRUE,
                              BOOL bFromResource = FALSE);
    // pEasing: four doubles, kept when NULL.
    void SetPageTransition(int nEffect, int nDuration = 300, int nOption = 0, const void* pEasing = nullptr,
                           BOOL bAnimateStartPage = FALSE);
    void EnableSavePlacement(BOOL bEnable = TRUE) { m_Impl.EnableSavePlacement(bEnable); }
    void SetPageHeaderHeight(int nHeight) { m_nPageHeaderHeight = nHeight; }
    int GetPageHeaderHeight() const { return m_nPageHeaderHeight; }
    void SetHeaderFromListItem(BOOL bSet = TRUE) { m_bHeaderFromListItem = bSet; }
    void SetPageHeaderInWizardBand(BOOL bSet = TRUE, BOOL bFixedOffset = FALSE)
    {
        m_bPageHeaderInWizardBand = bSet;
        m_bFixedHeaderOffset = bFixedOffset;
    }
    void SetKeepFocusOnRelayout(BOOL bKeep = TRUE) { m_bKeepFocusOnRelayout = bKeep; }
    void SetTabStyle3ForTabsLook(BOOL bSet = TRUE) { m_bTabStyle3ForLook0 = bSet; }
    void EnableSwipeNavigation(BOOL bEnable = TRUE) { m_bSwipeNavigation = bEnable; }
    void EnablePageTextTranslation(BOOL bEnable = TRUE) { m_bPageTextTranslation = bEnable; }
    void SetClientAreaDrag(BOOL bDrag = TRUE) { m_Impl.m_bDragClientArea = bDrag; }

    CWnd* GetNavigationControl() const;
    int GetNavigationWidth() const;
    void DrawPageImage(CDC* pDC, CWnd* pWnd);
    void UpdatePageBadge(CPropertyPage* pPage, int nNumber, COLORREF clr);
    void ResetLayoutSize();
    BOOL SetTrackedPopupMenu(CKVXPPopupMenu* pMenu);
    // Asks for the wizard buttons to be refreshed once the current message is done.
    void PostButtonsRefresh();
    BOOL IsInitialized() const { return m_bInitialized; }
    // Swipes between neighbouring pages, driven by the pages' pan gestures.
    void BeginPageSwipe();
    // TRUE when the pages moved.
    BOOL UpdatePageSwipe(CPoint ptPrevious, CPoint ptCurrent);
    void EndPageSwipe();
    CKVXPDialogHelper& GetHelper() { return m_Impl; }

    // --- Customization points ---
    virtual void AdjustLayout();
    virtual BOOL ActivatePageWithTransition(int nPage);
    virtual BOOL IsBackwardTransition(int nFromPage, int nToPage) { return nToPage < nFromPage; }
    virtual void OnPageActivated(CPropertyPage* pPage);
    virtual CWnd* CreateNavigationControl();
    virtual BOOL OnTreePageRemoved(CPropertyPage* pPage);
    virtual void OnPaintPageHeader(CDC* /*pDC*/, int /*nPage*/, CRect /*rect*/) {}
    virtual BOOL ActivateAdjacentPage(CPropertyPage* pPage, BOOL bNext);
    virtual void OnDrawPageBadge(CDC* pDC, CRect rect, int nPage, int nNumber, COLORREF clr);
    virtual CSize* GetPageBadgeSize(CSize* pOut, int nPage, int nNumber, CSize sizeProposed);
    virtual BOOL UsesSystemFrameMetrics();
    virtual BOOL OwnerDrawsComboAndListBoxes();
    virtual BOOL UseVisualManagerForNavigation();
    virtual void OnLayoutRTLChanged(BOOL bRTL);
    virtual int RepositionButtons(BOOL bRedraw);
    virtual int CalcNavigationWidth() { return m_nNavigationWidth; }
    virtual BOOL ApplySavedPlacement(const WINDOWPLACEMENT* pwp);
    virtual void UpdateNavigationFont();

    // --- Fields ---
    BOOL m_bClipChildren = TRUE;
    int m_nLook = LookTabs;
    CFont m_fontList;
    int m_nNavigationWidth = 100;
    int m_nActivePaneButton = -1;
    CImageList m_Icons;
    BOOL m_bIcons32Bit = FALSE;
    // A band at the top of every page drawn by OnPaintPageHeader; 1 is a one-pixel separator.
    int m_nPageHeaderHeight = 0;
    BOOL m_bHeaderFromListItem = FALSE;
    int m_nWizardHeaderHeight = 0;
    BOOL m_bPageHeaderInWizardBand = FALSE;
    BOOL m_bFixedHeaderOffset = FALSE;
    int m_nBackAreaWidth = 0;
    BOOL m_bKeepFocusOnRelayout = FALSE;
    BOOL m_bWasMaximized = FALSE;
    BOOL m_bSeparatorUnderPage = FALSE;
    CKVXPImageStrip m_BackImages;
    CKVXPImageStrip m_BackImagesLowColor;
    BOOL m_bGlassHeader = FALSE;
    BOOL m_bGlassAllowed = TRUE;
    BOOL m_bStandardBackImage = TRUE;
    BOOL m_bInitialized = FALSE;
    int m_nLastClientWidth = 0, m_nLastClientHeight = 0;
    int m_nInitialClientWidth = 0, m_nInitialClientHeight = 0;
    BOOL m_bNavigationSyncSuppressed = FALSE;
    BOOL m_bBackstageMode = FALSE;
    BOOL m_bTabStyle3ForLook0 = FALSE;
    int m_nPendingPage = -1;
    BOOL m_bNoFrameShadow = FALSE;
    BOOL m_bSwipeNavigation = FALSE;
    BOOL m_bSelectingInTree = FALSE;
    CKVXPDialogHelper m_Impl;
    CStringArray m_arGroupCaptions;
    CArray<int, int> m_arGroupStarts;
    UINT m_nDpi = 0;
    BOOL m_bInDpiChange = FALSE;
    BOOL m_bSystemResizesOnDpiChange = TRUE;
    BOOL m_bIgnoreWizardBandOnPlacement = FALSE;
    int m_nButtonRowTop = -1;
    BOOL m_bCustomImageOrder = FALSE;
    CFont m_fontDpi;
    BOOL m_bPageTextTranslation = FALSE;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // Exceptions of any kind stop here instead of unwinding through the system's frames.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnFinished() override;

    BOOL IsMainWindow() const;
    BOOL HasLayout() const { return m_Impl.GetControlsLayout() != nullptr; }
    BOOL IsChildSheet() const { return (GetStyle() & WS_CHILD) != 0; }
    void SetClipStyles(BOOL bSet);
    void RescaleButtons(UINT nOldDpi);
    BOOL FillSheetBackground(CDC* pDC, const CRect& rect);
    void DrawWizardDecorations(CDC* pDC);
    int FindPageByTemplate(LRESULT nTemplateId) const;

    afx_msg LRESULT OnCreateMsg(WPARAM wParam, LPARAM lParam);
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg LRESULT OnShowWindowMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetMinMaxInfoMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnWindowPosChangedMsg(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg void OnNcPaint();
    afx_msg LRESULT OnNcCalcSizeMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnNcHitTestMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnNcMouseMoveMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnMouseMoveMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnLButtonUpMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnLButtonDownMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnMouseLeaveMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnNcActivateMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnActivateMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnEnableMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetTextMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSysCommandMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnStyleChangedMsg(WPARAM wParam, LPARAM lParam);
    afx_msg void OnSysColorChange();
    afx_msg void OnSettingChange(UINT uFlags, LPCTSTR lpszSection);
    afx_msg LRESULT OnThemeChangedMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnDwmCompositionChangedMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnThemedNcPaintMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetObjectMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnDpiChangedMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnOpeningTransition(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnChangeVisualManager(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnBackstageMode(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnUpdateCaption(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()
};

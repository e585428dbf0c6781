// The tab control of the library: a strip of tabs above or below a page area holding one window per tab.
#pragma once
#include "docking/BaseTabWnd.h"
#include "controls/Button.h"
#include "controls/ScrollBar.h"

class CKVXPTabWnd;
class CKVXPTranslucentWnd;

// A button of the tab strip (scroll, close); the visual manager fills and frames it for its tab window.
class CKVXPTabButton : public CKVXPButton
{
public:
    CKVXPTabButton() = default;

protected:
    void OnFillBackground(CDC* pDC, CRect rectClient) override;
    void OnDrawBorder(CDC* pDC, CRect& rectClient, UINT uiState) override;
    CKVXPBaseTabWnd* GetOwnerTabWnd() const;
};

class CKVXPTabWnd : public CKVXPBaseTabWnd
{
    DECLARE_DYNCREATE(CKVXPTabWnd)
public:
    enum
    {
        TabStyle3D = 0,
        TabStyleFlat = 1,
        TabStyleFlatSharedScroll = 2,
        TabStyle3DScrolled = 3,
        TabStyleSlantedThemed = 4,
        TabStyleSlanted = 5,
        TabStyleOverlapped = 6,
        TabStyleOverlappedScrolled = 7,
        TabStylePointer = 8,
        TabStyleDots = 9,
        TabStyleUnderline = 10
    };
    enum
    {
        LocationBottom = 0,
        LocationTop = 1
    };
    static const int TabImageMargin;
    static const int TabTextMargin;
    static BOOL m_bFocusActiveTabWindow;

    CKVXPTabWnd();
    ~CKVXPTabWnd() override;

    BOOL CreateTabWindow(int nStyle, const RECT& rect, CWnd* pParent, UINT nID, int nLocation = LocationTop,
                         BOOL bCloseButtonOnStrip = FALSE);
    BOOL ModifyTabStyle(int nStyle, BOOL bRecreateButtons);

    virtual void DrawTabWindow(CDC* pDC);
    virtual void RecalcTabWidths();
    virtual void AdjustTabsScroll();
    virtual void LayoutSharedScrollBar();
    virtual void CalcTabCloseButtonRect(CKVXPTabEntry* pEntry, int iTab);
    virtual int GetButtonImageScheme(CWnd* pButton);
    virtual BOOL QueryTabOption() const { return TRUE; }
    virtual void ShowTabsMenu(int x, int y);
    virtual BOOL IsTabShownInMenu(int /*iTab*/) const { return TRUE; }
    virtual BOOL IsTabMenuItemDisabled(int /*iTab*/) const { return FALSE; }
    virtual void DrawRegularTab(CDC* pDC, CKVXPTabEntry* pEntry, BOOL bActive);
    virtual void DrawFlatTab(CDC* pDC, CKVXPTabEntry* pEntry, BOOL bActive);
    virtual void DrawTabDot(CDC* pDC, CKVXPTabEntry* pEntry, BOOL bActive);
    virtual void MoveDragTracker(const RECT* pNewRect, const RECT* pOldRect);

    // CKVXPBaseTabWnd
    BOOL IsPointInTabStrip(int x, int y) const override { return m_rectTabStrip.PtInRect(CPoint(x, y)); }
    void GetTabStripRects(CRect& rectTop, CRect& rectBottom) const override;
    void RecalcTabStripHeight() override;
    void GetTabStripRect(CRect& rect) const override { rect = m_rectTabStrip; }
    void RecalcLayout() override;
    void EnableTabRename(BOOL bEnable) override { m_bRenameEnabled = bEnable; }
    void AdjustRenameEditRect(CRect& rect) override;
    CWnd* GetDragWindowAtPoint(CPoint pt) override;
    BOOL IsTabStyle1Or2() const override { return m_bFlat; }
    BOOL IsTabStyle0Or3() const override;
    BOOL IsTabStyle4() const override { return m_bStyle4; }
    BOOL IsTabStyle5() const override { return m_bStyle5; }
    BOOL IsTabStyle6Or7() const override { return m_bStyle6Or7; }
    BOOL IsTabStyle8() const override { return m_bStyle8; }
    BOOL IsTabStyle9() const override { return m_bStyle9; }
    BOOL IsTabStyle10() const override { return m_bStyle10; }
    BOOL DrawsTabSeparators() const override;
    BOOL IsCloseOnActiveTabOnly() const override { return m_nCloseButtonMode == 1 && !m_bStyle9; }
    BOOL HasTabCloseButtons() const override { return m_nCloseButtonMode != 0 && !m_bStyle9; }
    BOOL IsClientFrameDrawn() const override { return m_bDrawClientFrame; }
    int GetStretchedTabIndex() const override { return m_nStretchedTab; }
    int GetFirstVisibleTab() const override;
    BOOL IsTabImageBesideText() const override { return m_nImagePosition == 0 || m_nImagePosition == 1; }
    void SetHideSingleTab(BOOL bHide) override;
    void CleanUpTabs() override;

    // CKVXPTabInterface
    BOOL ActivateTab(int iTab) override;
    BOOL EnsureTabVisible(int iTab) override;
    void FocusTabWindow(CWnd* pWnd) override;

    void SetStretchLastTabMode(int nMode);
    void SetPaintBorderOnly(BOOL bSet) { m_bPaintBorderOnly = bSet; }
    void SetTabCloseButtonMode(int nMode);
    void SetBoldActiveTab(BOOL bSet);
    int GetTabOverlap() const;
    CRect GetTabTextBounds(int iTab);
    int GetIndicatorHeight() const { return 0; }
    const CRect& GetPageRect() const { return m_rectPage; }
    BOOL IsScrollMode() const { return m_bScrollMode; }

    // Options that the MDI client area sets directly.
    BOOL m_bCloseButtonOnStrip;
    BOOL m_bButtonsFillStripHeight;
    BOOL m_bDrawClientFrame;
    BOOL m_bResizeTabWindows;
    BOOL m_bNoEraseBackground;
    BOOL m_bDrawTopEdge;

protected:
    void SetStyleFlags(int nStyle);
    void CreateTabButtons();

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

    BOOL m_bFlat;
    BOOL m_bStyle4;
    BOOL m_bStyle5;
    BOOL m_bStyle6Or7;
    BOOL m_bStyle8;
    BOOL m_bStyle9;
    BOOL m_bStyle10;
    BOOL m_bSharedScrollBar;
    BOOL m_bScrollMode;
    BOOL m_bDrawClippedTabs;
    int m_nSharedScrollBarRight;
    CRect m_rectTabStrip;
    CRect m_rectPage;
    CKVXPScrollBar m_wndScrollBar;
    CKVXPTabButton m_btnScrollLeft;
    CKVXPTabButton m_btnScrollRight;
    CKVXPTabButton m_btnScrollHome;
    CKVXPTabButton m_btnScrollEnd;
    CKVXPTabButton m_btnClose;
    BOOL m_bAutoHideScrollButtons;
    int m_nScrollStep;
    CList<HWND, HWND> m_lstButtons;
    BOOL m_bShowScrollButtons;
    int m_nScrollOffset;
    int m_nMaxScrollOffset;
    int m_nTabsTotalWidth;
    int m_nFirstVisibleTab;
    int m_nSharedScrollBarWidth;
    CRect m_rectSplitter;
    BOOL m_bSplitterTracking;
    BOOL m_bPaintBorderOnly;
    int m_nStretchLastTabMode;
    int m_nStretchedTab;
    BOOL m_bWheelSwitchesTabs;
    BOOL m_bHideStripWhenEmpty;
    BOOL m_bBoldActiveTab;
    int m_nCloseButtonMode;
    CRect m_rectClip;
    BOOL m_bTabsMenuButton;
    int m_nTabsMenuButtonStyle;
    BOOL m_bHiddenTabs;
    BOOL m_bNewTabButton;
    CString m_strNewTabLabel;
    int m_nMaxTabWidth;
    int m_nMinTabWidth;
    int m_nGroupResizeMode;
    CRect m_rectResizeBar;
    CRect m_rectDragTracker;
    CRect m_rectDragBounds;
    BOOL m_bResizeBarTracking;
    BOOL m_bIsActiveGroup;
    BOOL m_bHighlightActiveTab;
    BOOL m_bAnimateIndicator;
    BOOL m_bActivatedByMouse;
    double m_dIndicatorAnimationTime;
    CRect m_rectAnimationFrom;
    BOOL m_bHandCursorOverTabs;
    int m_nBulletShape;
    int m_nAnimatedTabs;
    int m_nTabAnimationInterval;
    int m_nImagePosition;
    int m_nActiveTabRaise;
    CKVXPTranslucentWnd* m_pDragTracker;
};

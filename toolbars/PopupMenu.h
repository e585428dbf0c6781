// The borderless, never-activated window of every popup menu: it hosts a popup menu bar, places itself on the
// monitor, chains its sub-menus, routes the chosen command and draws its frame, shadow and scroll buttons.
#pragma once
#include "mfc/mfc.h"
#include "toolbars/PopupMenuBar.h"
#include "controls/ScrollBar.h"
#include "controls/ToolTipCtrl.h"
#include "themes/ControlRenderer.h"

class CKVXPToolbarMenuButton;
class CKVXPMenuPage;
class CKVXPBaseRibbonElement;

// Command ids that go out as WM_SYSCOMMAND instead of WM_COMMAND.
constexpr UINT KVXP_FIRST_SYSCOMMAND_ID = 0xF000;
constexpr UINT KVXP_LAST_SYSCOMMAND_ID = 0xF1EF;

class CKVXPPopupMenu : public CMiniFrameWnd
{
    DECLARE_SERIAL(CKVXPPopupMenu)
public:
    // Where the popup opens relative to its parent item.
    enum DropDirection
    {
        DROP_FREE = 0,
        DROP_BELOW = 1,
        DROP_ABOVE = 2,
        DROP_RIGHT = 3,
        DROP_LEFT = 4,
    };
    enum AnimationType
    {
        ANIMATION_NONE = 0,
        ANIMATION_UNFOLD = 1,
        ANIMATION_SLIDE = 2,
        ANIMATION_FADE = 3,
        ANIMATION_SYSTEM = 999,
    };
    enum SideStripSide
    {
        STRIP_LEFT = 0,
        STRIP_RIGHT = 1,
        STRIP_TOP = 2,
        STRIP_BOTTOM = 3,
    };
    static constexpr UINT_PTR kAnimationTimerId = 1;
    static constexpr UINT_PTR kScrollTimerId = 2;
    static constexpr UINT kScrollPeriod = 80;

    CKVXPPopupMenu();
    CKVXPPopupMenu(CKVXPMenuPage* pMenuPage, LPCWSTR lpszCaption);
    ~CKVXPPopupMenu() override;
    CKVXPPopupMenu(const CKVXPPopupMenu&) = delete;
    CKVXPPopupMenu& operator=(const CKVXPPopupMenu&) = delete;

    // Introduced customization points, in slot order.
    virtual CKVXPPopupMenuBar* GetMenuBar() { return &m_wndMenuBar; }
    virtual BOOL IsRunningCommand();
    virtual BOOL IsIdle() { return m_bAnimationFinished && m_iScrollHeld == 0; }
    virtual CWnd* GetOwnerItemRect(CRect& rect);
    virtual BOOL ClosesWithSubMenu() { return FALSE; }
    virtual BOOL PassesClosingClick() { return TRUE; }
    virtual int GetItemRowHeight();
    virtual BOOL IsFocusWithin() { return FALSE; }
    virtual BOOL IsDropDownListMode();
    virtual BOOL IsFocusInEditField() { return FALSE; }
    virtual BOOL StaysOpenOnMenuKey() { return FALSE; }
    virtual BOOL HasEditField() { return FALSE; }
    virtual int GetCornerType() { return s_nCornerType; }
    virtual void UpdateParentButtonItems();
    virtual BOOL UsesRecentlyUsedItems();
    virtual BOOL IsMiniToolbar() { return FALSE; }
    virtual BOOL CanScrollUp();
    virtual BOOL CanScrollDown();
    virtual void DrawMenuWindow(CDC* pDC);
    virtual void DrawAnimationFrame(CDC* pDC);
    virtual BOOL DrawSideStrip(CDC* pDC, const CRect& rect);
    virtual BOOL InitMenuBar();
    virtual CWnd* GetCommandOwner();
    // Keyboard, tear-off and accessibility (defined with the keyboard handling).
    virtual BOOL TearOff(CPoint point);
    virtual CWnd* CreateTearOffBar(CFrameWnd* pWndMain, UINT uiID, LPCWSTR lpszName);
    virtual void NotifyItemChosen(UINT /*nID*/) {}
    virtual void NotifyHighlightChanged(int /*iIndex*/) {}
    virtual CFont* GetMenuFont() { return nullptr; }
    virtual CFont* GetItemFont() { return nullptr; }
    virtual int GetBorderSize();
    virtual BOOL CreatePopupWindow(CWnd* pWndParent, int x, int y, HMENU hMenu, BOOL bLocked = FALSE,
                                   BOOL bOwnMessage = FALSE);
    // Keyboard, tear-off and accessibility: the popup window's own MSAA answers; items are the bar's.
    virtual HRESULT AccGetName(VARIANT varChild, BSTR* pszName);
    virtual HRESULT AccGetParent(IDispatch** ppdispParent);
    virtual HRESULT AccGetChildCount(long* pcountChildren);
    virtual HRESULT AccGetChild(VARIANT varChild, IDispatch** ppdispChild);
    virtual HRESULT AccGetRole(VARIANT varChild, VARIANT* pvarRole);
    virtual HRESULT AccGetState(VARIANT varChild, VARIANT* pvarState);

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void RecalcLayout(BOOL bNotify = TRUE) override;

    // The tracked popup shown last, while its window exists in this thread.
    static CKVXPPopupMenu* AFXAPI GetCurrentPopup();
    static void AFXAPI SetCurrentPopup(CKVXPPopupMenu* pPopup) { s_pCurrentPopup = pPopup; }
    // FALSE when the frame refused the popup (it is then closed).
    static BOOL AFXAPI PrepareBeforeShow(CWnd* pWndFrame, CKVXPPopupMenu* pPopup);
    static void AFXAPI SetTrackedInDialog(CKVXPPopupMenu* pPopup, BOOL bSet);
    static void AFXAPI RefreshAllShadows(const CRect* pRectScreen = nullptr);

    CKVXPPopupMenu* GetParentPopup() const;
    CKVXPToolBar* GetOwnerToolbar() const;
    CKVXPToolbarMenuButton* GetParentButton() const { return m_pParentBtn; }
    void SetParentButton(CKVXPToolbarMenuButton* pButton) { m_pParentBtn = pButton; }
    CKVXPToolbarMenuButton* GetSelectedMenuButton();
    CKVXPToolbarMenuButton* FindMenuButton(UINT nID);
    int GetItemCount();
    CKVXPToolbarButton* GetMenuItemAt(int iIndex);
    BOOL InsertItemCopy(const CKVXPToolbarButton& button, int iInsertAt = -1);
    BOOL InsertSeparatorAt(int iInsertAt = -1);
    BOOL RemoveItemAt(int iIndex);
    void RemoveAllItems();
    void CancelItemPopups();
    // FALSE without a message window: the bar then posts to its owner.
    BOOL PostCommand(UINT nID);
    void CloseMenu(BOOL bRestoreFocus = TRUE);
    void SetSideStripWidth(int nWidth, int nSide = STRIP_LEFT, BOOL bImageColumn = FALSE);
    void SetParentRibbonElement(CKVXPBaseRibbonElement* pElement) { m_pParentRibbonElement = pElement; }
    CKVXPBaseRibbonElement* GetParentRibbonElement() const { return m_pParentRibbonElement; }
    void OpenWithFullMenus(BOOL bFull = TRUE) { m_bFullMenus = bFull; }
    // Keyboard, tear-off and accessibility: where a screen point lies for the frame's click handling.
    enum ScreenHit
    {
        HIT_ITEMS = 0,
        HIT_RIGHT_SHADOW = 1,
        HIT_BOTTOM_SHADOW = 2,
        HIT_SIDE_STRIP = 3,
        HIT_OUTSIDE = 4,
        HIT_SCROLL_UP = 5,
    };
    int HitTestScreen(CPoint ptScreen);
    // Re-opens the popup with the items that personalized menus hid.
    void ShowAllItems();
    // The popup (this chain's current one or its nearest parent) shown together with a ribbon mini toolbar.
    static CKVXPPopupMenu* AFXAPI GetMenuWithMiniToolbar();
    // clrBack -1 switches highlighting off; 0xFF000000 takes either colour from the visual manager.
    static void AFXAPI SetSearchHighlight(const CStringArray& arWords, COLORREF clrBack, COLORREF clrText);
    // Draws an item text with the first search word found in it highlighted.
    static int AFXAPI DrawItemText(CDC* pDC, const CString& strText, CRect rect, UINT nFormat);
    static BOOL AFXAPI IsShowAllRequested() { return s_bShowAllRequested; }
    static void AFXAPI SetShowAllRequested(BOOL bRequested) { s_bShowAllRequested = bRequested; }
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    // Painting, animation, shadow and scrolling.
    BOOL UpdateScrollArea(BOOL bForce = FALSE);
    void UpdateScrollBar();
    // Keeps the screen under the window rectangle, before the popup covers it, for its shadow to blend over.
    void CaptureScreenBehind(const CRect& rectWindow);
    void DrawScreenBehind(CDC* pDC, BOOL bRtl);
    void RefreshShadow(const CRect* pRectScreen = nullptr);
    void CheckShadowFits(BOOL bNoResize = FALSE);
    void SetShadowAlpha(BYTE nAlpha);
    void EnableResize(int nMinWidth, int nMinHeight);
    void EnableVerticalResize(int nMinHeight);
    BOOL TrackResize();
    void RelayoutAfterResize();
    // One step of the opening animation; answers TRUE when the animation ended with it.
    BOOL StepAnimation();
    // One step of a held scroll button.
    void StepScroll();

    // Small accessors.
    void SetMessageWnd(CWnd* pWnd) { m_pMessageWnd = pWnd; }
    CWnd* GetMessageWnd() const { return m_pMessageWnd; }
    int GetDropDirection() const { return m_iDropDirection; }
    BOOL IsFlipped() const { return m_bFlipped; }
    HMENU GetHMenu() const { return m_hMenu; }
    void SetAutoDestroyMenu(BOOL bAuto) { m_bAutoDestroyMenu = bAuto; }
    BOOL IsTracked() const { return m_bTrackMode; }
    void SetTracked(BOOL bTracked) { m_bTrackMode = bTracked; }
    void SetRightAlign(BOOL bRight = TRUE) { m_bRightAlign = bRight; }
    BOOL IsRightAlign() const { return m_bRightAlign; }
    void SetMaxWidth(int nWidth) { m_nMaxWidth = nWidth; }
    int GetMaxWidth() const { return m_nMaxWidth; }
    void SetMaxHeight(int nHeight) { m_nMaxHeight = nHeight; }
    void SetKeepInsideMonitor(BOOL bKeep) { m_bKeepInsideMonitor = bKeep; }
    void SetWorkAreaTopOffset(int nOffset) { m_nWorkAreaTopOffset = nOffset; }
    void DisableAnimation(BOOL bDisable = TRUE);
    BOOL IsAnimationFinished() const { return m_bAnimationFinished; }
    int GetFadePercent() const { return m_iFadePercent; }
    CSize GetAnimationSize() const { return CSize(m_nAnimationWidth, m_nAnimationHeight); }
    int GetShadowDepth() const { return m_iShadowSize; }
    BOOL IsScrollable() const { return m_bScrollable; }
    void SetScrollable(BOOL bScrollable) { m_bScrollable = bScrollable; }
    void SetListMode(BOOL bListMode) { m_bListMode = bListMode; }
    CRect GetScrollUpRect() const { return m_rectScrollUp; }
    CRect GetScrollDownRect() const { return m_rectScrollDn; }
    int GetHeldScrollDirection() const { return m_iScrollHeld; }
    BOOL IsClosing() const { return m_bClosing; }
    BOOL IsEscapeClose() const { return m_bEscapeClose; }
    void SetEscapeClose(BOOL bEscape) { m_bEscapeClose = bEscape; }
    void SetClosedByMenuKey(BOOL bClosed) { m_bClosedByMenuKey = bClosed; }
    void SetChevronMenuKind(int nKind) { m_iChevronMenuKind = nKind; }
    int GetChevronMenuKind() const { return m_iChevronMenuKind; }
    int GetLayoutCount() const { return m_nLayoutCount; }
    CSize GetFinalSize() const { return CSize(m_FinalSize.cx, m_FinalSize.cy); }
    void SetCloseParentOnDestroy(BOOL bClose) { m_bCloseParentOnDestroy = bClose; }

    // Shared options.
    static int AFXAPI GetAnimationType(BOOL bNoSystem = FALSE);
    static void AFXAPI SetAnimationType(int nType) { s_nAnimationType = nType; }
    static UINT AFXAPI GetAnimationSpeed() { return s_nAnimationPeriod; }
    static void AFXAPI SetAnimationSpeed(UINT nPeriod) { s_nAnimationPeriod = nPeriod == 0 ? 1 : nPeriod; }
    static BOOL AFXAPI AreMenuShadows() { return s_bMenuShadows; }
    static void AFXAPI EnableMenuShadows(BOOL bEnable = TRUE) { s_bMenuShadows = bEnable; }
    static BOOL AFXAPI AreShadowsOutsideParentAllowed() { return s_bShadowsMayLeaveParent; }
    static void AFXAPI AllowShadowsOutsideParent(BOOL bAllow = TRUE) { s_bShadowsMayLeaveParent = bAllow; }
    static BOOL AFXAPI AreTopmost() { return s_bTopmost; }
    static void AFXAPI SetTopmost(BOOL bTopmost = TRUE) { s_bTopmost = bTopmost; }
    static BOOL AFXAPI AreRightToLeftMenus() { return s_bRightToLeftMenus; }
    static void AFXAPI SetRightToLeftMenus(BOOL bRtl = TRUE) { s_bRightToLeftMenus = bRtl; }
    static int AFXAPI GetMinMenuWidth() { return s_nMinMenuWidth; }
    static void AFXAPI SetMinMenuWidth(int nWidth) { s_nMinMenuWidth = nWidth; }
    static void AFXAPI SetCornerType(int nType) { s_nCornerType = nType; }
    // Search highlight of the keyboard part.
    static void AFXAPI SetSearchWords(const CStringArray& arWords);
    static const CStringArray& AFXAPI GetSearchWords() { return s_arSearchWords; }
    static void AFXAPI SetSearchHighlightColors(COLORREF clrText, COLORREF clrBack)
    {
        s_clrSearchText = clrText;
        s_clrSearchBack = clrBack;
    }
    // The colour depth the menus judge fading and shadows by.
    static int AFXAPI GetColorDepth();

protected:
    void ConstructState();
    // Shrinks rect to the area the items may use; fills the scroll button rectangles on the way.
    void GetItemAreaRect(CRect& rect);
    int ComputeShadowDepth() const;
    void FinishAnimation();
    void ReleaseAnimationBitmaps();
    void InvalidateScrollButtons(const CRect& rectUp, const CRect& rectDown);
    int ScrollButtonAt(CPoint ptClient) const;
    // Keyboard, tear-off and accessibility: TRUE when the tear-off drag took the mouse move.
    BOOL TrackTearOffCaption(CPoint ptClient);
    void ScrollHighlightedIntoView(UINT nChar);
    void CreateTearOffToolTip();

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnNcLButtonDown(UINT nHitTest, CPoint point);
    afx_msg void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    afx_msg void OnActivateApp(BOOL bActive, DWORD dwThreadID);
    afx_msg LRESULT OnDpiChanged(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnEraseCompactScrollBar(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetRoundedCornersBorderColor(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

public:
    // The popup's data, in the order of its model.
    BOOL m_bCloseParentOnDestroy;
    CWnd* m_pMessageWnd;
    CKVXPToolbarMenuButton* m_pParentBtn;
    int m_iDropDirection;
    BOOL m_bFlipped;
    CKVXPPopupMenuBar m_wndMenuBar;
    HMENU m_hMenu;
    CPoint m_ptLocation;
    CPoint m_ptLocationInitial;
    CSize m_FinalSize;
    int m_nMenuBarHeight;
    BOOL m_bAutoDestroyMenu;
    BOOL m_bTrackMode;
    BOOL m_bHeightLimited;
    BOOL m_bRightAlign;
    int m_nWorkAreaTopOffset;
    BOOL m_bDrawn;
    BOOL m_bClosing;
    BOOL m_bNotifying;
    int m_nMaxWidth;
    int m_nSideStripWidth;
    int m_nSideStripSide;
    BOOL m_bSideStripImageColumn;
    CKVXPMenuPage* m_pMenuPage;
    CString m_strCaption;
    BOOL m_bKeepInsideMonitor;
    BOOL m_bRoundedCorners;
    // Animation.
    int m_nAnimationWidth;
    int m_nAnimationHeight;
    BOOL m_bGrowFromLeft;
    BOOL m_bGrowDownward;
    BOOL m_bAnimationFinished;
    BOOL m_bAnimationDisabled;
    // Scrolling.
    BOOL m_bScrollable;
    CRect m_rectScrollUp;
    CRect m_rectScrollDn;
    int m_iScrollHeld;
    int m_iScrollBtnHeight;
    BOOL m_bListMode;
    int m_nMaxHeight;
    CKVXPScrollBar m_wndScrollBar;
    // Fade and the bitmaps of the animation and the shadow.
    int m_iFadePercent;
    CBitmap m_bmpScreenSrc;
    CBitmap m_bmpScreenDst;
    CBitmap m_bmpScreenTmp;
    CBitmap m_bmpShadowRight;
    CBitmap m_bmpShadowBottom;
    CBitmap m_bmpScreenBehind;
    COLORREF* m_cFadeSrcBits;
    COLORREF* m_cFadeDstBits;
    COLORREF* m_cFadeTmpBits;
    int m_iShadowSize;
    class CKVXPShadowWnd* m_pWndShadow;
    BOOL m_bDeferredShadow;
    // Tear-off.
    BOOL m_bTearOffTracking;
    BOOL m_bIsTearOffCaptionActive;
    CRect m_rectTearOffCaption;
    CKVXPToolTipCtrl m_wndToolTip;
    // Resize.
    BOOL m_bResizeEnabled;
    int m_nResizeKind;
    int m_nMinResizeHeight;
    CRect m_rectResize;
    BOOL m_bResizing;
    BOOL m_bUserSized;
    CSize m_sizeUser;
    BOOL m_bResizeBarAtTop;
    int m_nMinResizeWidth;
    BOOL m_bFullMenus;
    int m_iChevronMenuKind;
    BOOL m_bEscapeClose;
    BOOL m_bClosedByMenuKey;
    CKVXPBaseRibbonElement* m_pParentRibbonElement;
    HWND m_hwndMiniToolbar;
    int m_nLayoutCount;
    // Set while a shadow refresh shrinks the window: layout is skipped meanwhile.
    BOOL m_bShadowMoving;
    // Start of the animation and of its last tick, in clock() ticks.
    long m_lAnimStart;
    long m_lAnimLastTick;
    int m_nAnimationType;

    // Shared by every popup.
    static CKVXPPopupMenu* s_pCurrentPopup;
    static int s_nAnimationType;
    static UINT s_nAnimationPeriod;
    static BOOL s_bMenuShadows;
    static BOOL s_bShadowsMayLeaveParent;
    static BOOL s_bTopmost;
    static BOOL s_bRightToLeftMenus;
    static int s_nMinMenuWidth;
    static int s_nCornerType;
    static CStringArray s_arSearchWords;
    static COLORREF s_clrSearchText;
    static COLORREF s_clrSearchBack;
    // Keyboard, tear-off and accessibility: set by Ctrl+Down, read when a menu bar fills.
    static BOOL s_bShowAllRequested;
};

// A layered tool window that draws a soft shadow beside a popup window.
class CKVXPShadowWnd : public CMiniFrameWnd
{
public:
    CKVXPShadowWnd(CWnd* pOwner, int nDepth);
    ~CKVXPShadowWnd() override;

    virtual BOOL Create();
    void UpdateShadow();
    void SetAlpha(BYTE nAlpha);
    void SetPolygonRegion(const POINT* pPoints, int nCount, BOOL bFlag);
    void Reposition();
    void SetCornerEllipse(int cx, int cy)
    {
        m_nCornerWidth = cx;
        m_nCornerHeight = cy;
    }
    void SetMargins(const CRect& rect) { m_rectMargins = rect; }

protected:
    afx_msg void OnPaint();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    void PostNcDestroy() override;
    DECLARE_MESSAGE_MAP()

public:
    CWnd* m_pOwner;
    int m_nDepth;
    int m_nCornerWidth;
    int m_nCornerHeight;
    CRect m_rectMargins;
    CKVXPShadowRenderer m_Shadow;
    CRgn m_rgnExclude;
    BOOL m_bRightToLeft;
    BYTE m_nAlpha;
};

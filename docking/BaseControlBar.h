// The common base of every bar and pane window: the bar style word, the bar flags, the alignments at which the
// bar may dock and its link to the frame that hosts it.
#pragma once
#include "core/Wnd.h"

class CKVXPDockBar;
class CKVXPDockBarRow;
class CKVXPMiniFrameWnd;
class CKVXPDockManager;
class CKVXPRegistry;
class CKVXPRegistryProvider;

// Bar style word: the border sides and the current alignment.
constexpr DWORD KVXP_CBRS_FLOATING = 0x0001;
constexpr DWORD KVXP_CBRS_BORDER_ANY = 0x0F00;
constexpr DWORD KVXP_CBRS_ALIGN_ANY = 0xF000;

// Bar flags: what the user may do with the bar.
constexpr DWORD KVXP_CBRS_FLAG_FLOAT = 0x0001;
constexpr DWORD KVXP_CBRS_FLAG_AUTOHIDE = 0x0002;
constexpr DWORD KVXP_CBRS_FLAG_DOCK = 0x0004;
constexpr DWORD KVXP_CBRS_FLAG_CLOSE = 0x0008;

// Drag modes: the bar's own window follows the mouse, or an outline does and the bar moves on release.
constexpr DWORD KVXP_DT_IMMEDIATE = 0x0001;
constexpr DWORD KVXP_DT_STANDARD = 0x0002;
constexpr DWORD KVXP_DT_SMART = 0x0080;

// KVXM_GET_ROUNDED_CORNERS_BORDER_COLOR is registered with the global data.
extern const UINT KVXM_POSTDPICHANGED;
extern const UINT KVXM_ROUNDED_CORNERS_ALLOWED;
extern const UINT KVXM_IS_CONTROL_ACTIVE;
// Sent to the frame for a bar's context menu: wParam the bar, lParam the screen point.
extern const UINT KVXTOOLBAR_POPUPMENU;

class CKVXPBaseControlBar : public CKVXPWnd
{
    DECLARE_DYNCREATE(CKVXPBaseControlBar)
public:
    CKVXPBaseControlBar();
    ~CKVXPBaseControlBar() override;

    // Answers the whole bar style word (also GetControlBarStyle).
    virtual DWORD GetBarStyle() const { return m_dwBarStyle; }
    // Replaces only the alignment bits: the argument is an alignment value.
    virtual void SetBarStyle(DWORD dwNewStyle) { m_dwBarStyle = (m_dwBarStyle & ~KVXP_CBRS_ALIGN_ANY) | dwNewStyle; }
    virtual DWORD GetCurrentAlignment() const { return m_dwBarStyle & KVXP_CBRS_ALIGN_ANY; }
    virtual DWORD GetBarFlags() const { return m_dwBarFlags; }
    virtual void SetBarFlags(DWORD dwFlags) { m_dwBarFlags = dwFlags; }
    // The parent window given at creation is a dialog.
    BOOL IsDialogControl() const { return m_bIsDlgControl; }

    virtual BOOL IsHorizontalBar() const { return (GetCurrentAlignment() & 0xA000) != 0; }
    virtual BOOL IsDocked() const;
    virtual BOOL IsTabbed() const;
    virtual BOOL IsFloating() const { return !IsDocked(); }
    virtual BOOL IsTabbedDocument() const { return m_bTabbedDocument; }
    virtual BOOL IsResizable() const { return TRUE; }
    virtual BOOL IsBarVisible() const;
    virtual BOOL AllowsInsertBefore() const { return CanFloat(); }
    virtual BOOL CanAttachTo(CKVXPBaseControlBar* /*pBar*/) const { return FALSE; }
    virtual BOOL CanDockOnDockBar(CKVXPBaseControlBar* /*pDockBar*/) const { return FALSE; }
    virtual BOOL CanBeTabbed() const { return FALSE; }
    virtual BOOL CanBeTabbedDocument() const { return FALSE; }
    virtual DWORD GetEnabledAlignment() const { return m_dwEnabledAlignment; }
    virtual CFrameWnd* GetDockSiteFrame() const;
    virtual CKVXPDockBar* GetParentDockBar() const { return m_pParentDockBar; }
    virtual int GetCaptionHeight() const { return 0; }
    virtual BOOL IsInMultiMiniFrame() const { return FALSE; }
    virtual BOOL GetRecentVisibleState() const { return m_bRecentVisibleState; }
    virtual BOOL IsRestoredFromRegistry() const { return m_bRestoredFromRegistry; }
    virtual void SetRestoredFromRegistry(BOOL bRestored) { m_bRestoredFromRegistry = bRestored; }
    virtual DWORD GetDragMode() const;
    virtual HICON GetBarIcon(BOOL bLarge);
    virtual BOOL CanClose() const { return (m_dwBarFlags & KVXP_CBRS_FLAG_CLOSE) != 0; }
    virtual BOOL CanFloat() const;
    virtual BOOL CanBeDocked() const { return (m_dwBarFlags & KVXP_CBRS_FLAG_DOCK) != 0; }
    virtual BOOL CanAutoHide() const { return (m_dwBarFlags & KVXP_CBRS_FLAG_AUTOHIDE) != 0; }
    virtual BOOL TakesFocusWhenFloated() const { return TRUE; }
    virtual BOOL IsAutoHideMode() const { return FALSE; }
    virtual BOOL IsPaneKind() const { return FALSE; }
    virtual DWORD GetControlBarStyle() const { return m_dwBarStyle; }
    virtual void SetControlBarStyle(DWORD dwStyle) { m_dwBarStyle = dwStyle; }
    virtual void SetBarStyleWord(DWORD dwStyle) { m_dwBarStyle = dwStyle; }
    virtual void SetEnabledAlignment(DWORD dwAlignment) { m_dwEnabledAlignment = dwAlignment; }
    virtual void EnableGripper(BOOL /*bEnable*/) {}
    virtual void ReservedNotify() {}
    virtual BOOL DockIntoBar(CKVXPBaseControlBar* /*pDockBar*/, LPCRECT /*lpRect*/, int /*nMethod*/) { return FALSE; }
    virtual BOOL FloatBar(CRect /*rectFloat*/, int /*nMethod*/, BOOL /*bShow*/) { return FALSE; }
    // Resizable panes dock at a frame side with this; other bars have no such docking.
    virtual BOOL MoveToNewMiniFrame(DWORD /*dwAlignment*/, LPCRECT /*lpRect*/, BOOL /*bShow*/, DWORD /*dwReserved1*/,
                                    DWORD /*dwReserved2*/, CKVXPBaseControlBar* /*pBarInsertBefore*/)
    {
        return FALSE;
    }
    virtual void ReservedNotifyArg(LPARAM /*lParam*/) {}
    virtual CSize ComputeFixedLayout(BOOL /*bStretch*/, BOOL /*bHorz*/) { return CSize(0, 0); }
    virtual void UpdateLayout() {}
    virtual void UpdateDockingLayout() {}
    virtual CKVXPMiniFrameWnd* CreateMiniFrame(CRect /*rect*/) { return nullptr; }
    virtual void ReservedNotifyArg2(LPARAM /*lParam*/) {}
    // Called before the parent window changes.
    virtual void AfterParentChange(CWnd* /*pNewParent*/, UINT /*nFlags*/) {}
    virtual void RemoveFromDockSite(CWnd* /*pOldParent*/) {}
    virtual void ShowBar(BOOL bShow, BOOL bDelay, BOOL bActivate);
    // The nearest ancestor that is a mini frame; the argument is not used.
    virtual CKVXPMiniFrameWnd* GetParentMiniFrame(BOOL bNoAssert = FALSE) const;
    // nIndex -1 stands for the control id, uiID -1 for no second id.
    virtual BOOL LoadBarState(LPCWSTR lpszProfileName = nullptr, int nIndex = -1, UINT uiID = (UINT)-1);
    virtual BOOL SaveBarState(LPCWSTR lpszProfileName = nullptr, int nIndex = -1, UINT uiID = (UINT)-1);
    // A NULL handle moves the window at once and answers NULL.
    virtual HDWP MoveWindowDeferred(CRect& rect, BOOL bRepaint = TRUE, HDWP hdwp = nullptr);
    virtual HDWP SetWindowPosDeferred(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags,
        HDWP hdwp = nullptr);
    virtual void CopyStateFrom(CKVXPBaseControlBar* pOther);
    virtual void UndockBar(BOOL /*bDelay*/ = FALSE) {}
    virtual void UpdateCommandUI(CFrameWnd* /*pTarget*/, BOOL /*bDisableIfNoHndler*/) {}
    virtual void ShowBarContextMenu(CWnd* pFrame, int x, int y);
    virtual BOOL HideInPrintPreviewMode() const { return TRUE; }
    virtual BOOL ReservedQuery() const { return TRUE; }
    virtual void UpdateAutoHideButton(BOOL /*bRelayout*/) {}
    virtual BOOL CreateBaseBarEx(DWORD dwStyleEx, LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle,
        const RECT& rect, CWnd* pParentWnd, UINT nID, DWORD dwBarFlags, CCreateContext* pContext = nullptr);
    virtual CSize ComputeStretchSize(BOOL bStretch, BOOL bHorz);
    virtual void FillBarBackground(CDC* pDC);
    virtual void DrawNonClientArea(CDC* /*pDC*/) {}
    virtual void RecalcDockSiteLayout(LPARAM lParam = 0);
    virtual CFont* SelectBarFont(CDC* pDC);

    void Serialize(CArchive& ar) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // Forwarding to the dock manager of the dock site frame; nothing happens on a dialog host or without one.
    void AddToDockManager(CKVXPBaseControlBar* pBar);
    void RemoveFromDockManager(CKVXPBaseControlBar* pBar, BOOL bDestroy, BOOL bAdjustLayout, BOOL bAutoHide,
        CKVXPBaseControlBar* pBarReplacement = nullptr);
    CKVXPBaseControlBar* FindDockTargetAtPoint(CPoint point, int nSensitivity, BOOL bExclusiveBar,
        CRuntimeClass* pRTCBarType);
    BOOL InsertIntoDockManager(CKVXPBaseControlBar* pBar, CKVXPBaseControlBar* pTarget, BOOL bAfter);
    void DockBarToFrame(BOOL bUseDockSite = TRUE);

    // The dock manager that the dock site frame registered, or NULL.
    CKVXPDockManager* GetDockManagerOfSite() const;
    CKVXPDockBarRow* GetDockBarRow() const { return m_pDockBarRow; }
    void SetDockBarRow(CKVXPDockBarRow* pRow) { m_pDockBarRow = pRow; }
    void SetParentDockBar(CKVXPDockBar* pDockBar) { m_pParentDockBar = pDockBar; }
    void SetDragMode(DWORD dwMode) { m_dwDragMode = dwMode; }
    CRect& GetLayoutRect() { return m_rectLayout; }
    void SetTabbedDocument(BOOL bTabbed) { m_bTabbedDocument = bTabbed; }

    static void AFXAPI SetDefaultDragMode(DWORD dwMode);
    // A dialog hosts the bars: nothing is forwarded to a dock manager.
    static BOOL m_bDialogHost;
    static LPCWSTR m_lpszBarsSection;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void DestroyThemedIcons();
    CString BuildBarKey(LPCWSTR lpszSection, LPCWSTR lpszKeyName, LPCWSTR lpszProfileName, int nIndex, UINT uiID);

    afx_msg void OnPaint();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnSettingChange(UINT uFlags, LPCTSTR lpszSection);
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnHelpHitTest(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetIcon(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPrint(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    // The bar's registry key through the provider, created for writing; NULL when it cannot be had.
    static CKVXPRegistry* AFXAPI OpenBarKey(CKVXPRegistryProvider& provider, const CString& strKey, BOOL bReadOnly);
    DECLARE_MESSAGE_MAP()

    DWORD m_dwStyle;
    DWORD m_dwDerivedOption;
    DWORD m_dwEnabledAlignment;
    DWORD m_dwBarStyle;
    DWORD m_dwBarFlags;
    BOOL m_bRecentVisibleState;
    BOOL m_bRestoredFromRegistry;
    CKVXPDockBar* m_pParentDockBar;
    CKVXPDockBarRow* m_pDockBarRow;
    CFrameWnd* m_pDockSite;
    DWORD m_dwDragMode;
    CRect m_rectLayout;
    BOOL m_bIsDlgControl;
    BOOL m_bTabbedDocument;
    HICON m_hThemedIconSmall;
    HICON m_hThemedIconLarge;
};

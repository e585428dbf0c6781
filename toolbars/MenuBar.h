// The frame's menu bar: a toolbar whose entries are the top-level items of a Windows menu, which it replaces.
#pragma once
#include "mfc/mfc.h"
#include "toolbars/ToolBar.h"

class CKVXPToolbarSystemMenuButton;

class CKVXPMenuBar : public CKVXPToolBar
{
    DECLARE_SERIAL(CKVXPMenuBar)
public:
    CKVXPMenuBar();
    ~CKVXPMenuBar() override;

    // Virtual operations of the menu bar, in slot order.
    virtual void CreateFromMenu(HMENU hMenu, BOOL bDefaultMenu = FALSE, BOOL bForceUpdate = FALSE);
    // MDI child buttons: both defined with the window buttons (toolbars/ToolbarMenuButtonsButton.cpp).
    virtual void SetMaximizeMode(BOOL bMax, CWnd* pWnd = nullptr, BOOL bRecalcLayout = TRUE);
    virtual void OnFrameActivate(BOOL /*bActive*/) {}
    virtual void RestoreMaximizeMode(BOOL bRecalcLayout);
    virtual BOOL LoadOriginalItemsFromMenu(UINT uiMenuResId);
    virtual BOOL SetFullScreenMode(BOOL bFullScreen, UINT uiCmd);
    virtual void OnDefaultMenuReloaded(HMENU /*hMenu*/) {}
    virtual BOOL IsInCaption() const { return FALSE; }
    virtual CSize GetCaptionIconSize() const { return CSize(0, 0); }
    virtual CSize GetCaptionButtonsSize() const { return CSize(0, 0); }
    virtual CSize GetCaptionTextSize() const { return CSize(0, 0); }

    void SetDefaultMenuResId(UINT uiResId) { m_uiDefMenuResId = uiResId; }
    UINT GetDefaultMenuResId() const { return m_uiDefMenuResId; }
    HMENU GetHMenu() const { return m_hMenu; }
    HMENU GetDefaultMenu() const { return m_hDefaultMenu; }
    CWnd* GetOwnerFrame() const { return m_pParentWnd; }
    BOOL IsMaximizeMode() const { return m_bMaximizeMode; }
    void SetShowOnDemand(BOOL bShowOnDemand = TRUE);
    BOOL IsShowOnDemand() const { return m_bShowOnDemand; }
    BOOL HideIfShownOnDemand();
    CKVXPToolbarSystemMenuButton* GetSystemMenuButton() const;
    BOOL IsNavigable(int iIndex) const;
    int GetPopupDirection(CKVXPToolbarButton* pButton);
    void SetItemClass(CRuntimeClass* pClass) { m_pItemClass = pClass; }
    CRuntimeClass* GetItemClass() const { return m_pItemClass; }
    void EnableDocumentMenus(BOOL bEnable = TRUE) { m_bDocumentMenus = bEnable; }
    BOOL HasDocumentMenus() const { return m_bDocumentMenus; }

    static CFont* AFXAPI GetMenuFont(BOOL bHorz = TRUE, CWnd* pWnd = nullptr);
    static void AFXAPI ShowAllItemsRequest(BOOL bShowAll);
    static void AFXAPI SetRecentlyUsedMenus(BOOL bOn);

    // The registry section below the workspace path that holds one toolbar key per menu.
    static constexpr LPCWSTR kRegistrySection = L"KVXMenuBar";
    // Expands a personalized menu left open under the pointer.
    static constexpr UINT_PTR kTimerShowAll = 1;
    static constexpr UINT kShowAllDelay = 5000;

    // Overrides of the toolbar.
    BOOL CreateToolbar(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP,
                       UINT nID = AFX_IDW_MENUBAR) override;
    BOOL CreateToolbarEx(CWnd* pParentWnd, DWORD dwCtrlStyle = 0x0800,
                         DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect rcBorders = CRect(1, 1, 1, 1),
                         UINT nID = AFX_IDW_MENUBAR) override;
    int GetRowHeight() const override;
    int GetColumnWidth() const override;
    int ComputeTextLabelHeight() override;
    int GetAvailableExpandSize() const override;
    CSize ComputeStretchSize(BOOL bStretch, BOOL bHorz) override;
    CSize ComputeLayoutSize(DWORD dwMode, int nLength = -1) override;
    void LayoutButtons() override;
    void GetClientAreaRect(CRect& rect) const override;
    BOOL HandleButtonClick(CKVXPToolbarButton* pButton) override;
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;
    BOOL LoadButtonText(CKVXPToolbarButton* pButton) override;
    BOOL IsMenuModeActive() const override { return m_bShowOnDemand; }
    int GetFixedTrailingCount() const override { return m_nSystemButtonsCount; }
    void HighlightButton(int iIndex) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL SaveBarState(LPCWSTR lpszProfileName = nullptr, int nIndex = -1, UINT uiID = (UINT)-1) override;
    BOOL LoadBarState(LPCWSTR lpszProfileName = nullptr, int nIndex = -1, UINT uiID = (UINT)-1) override;
    void ReloadButtonImages() override;
    // An on-demand bar stays visible throughout customize mode.
    void SetBarCustomizeMode(BOOL bCustomize) override;
    int FindDropPosition(CPoint point, CRect& rectMark) override;
    void ResetToDefault() override;

protected:
    // Builds the entries from the menu's top-level items; FALSE for a handle that is not a menu.
    BOOL BuildFromMenu(HMENU hMenu);
    // The items stored for the menu go to the bar; FALSE when the store has none.
    BOOL RestoreItemsFor(HMENU hMenu);
    // Saves the items of every stored menu below the section, each under its menu's resource id.
    BOOL SaveMenuState(const CString& strProfile, HMENU hMenu, UINT uiResId, int nIndex);
    void LoadMenuState(const CString& strProfile, HMENU hMenu, UINT uiResId, BOOL bDefault);
    // The window that gets "KVXTOOLBAR_RESETMENU": the bar's owner, else its parent.
    CWnd* GetResetTarget() const;
    void ComputeWindowButtonSize();
    BOOL FindMenuText(HMENU hMenu, UINT nID, CString& strText) const;
    int FindNextNavigable(int iFrom, int nStep) const;
    void RecalcParentFrame();

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnCancelMode();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnSettingChange(UINT uFlags, LPCTSTR lpszSection);
    DECLARE_MESSAGE_MAP()

public:
    // The bar's data, in the order of its model.
    BOOL m_bDocumentMenus;
    CWnd* m_pParentWnd;
    BOOL m_bMaximizeMode;
    BOOL m_bShowOnDemand;
    BOOL m_bShownForCustomizing;
    BOOL m_bShownOnDemand;
    HMENU m_hMenu;
    HMENU m_hDefaultMenu;
    HMENU m_hSysMenu;
    HICON m_hSysIcon;
    UINT m_uiDefMenuResId;
    int m_nSystemButtonsCount;
    int m_nSavedSystemButtonsCount;
    BOOL m_bHaveButtons;
    CSize m_szSystemButton;
    CWnd* m_pMenuPage;
    CRuntimeClass* m_pItemClass;
    BOOL m_bKeepMenus;
    CRect m_rectCaptionText;
};

// A docking pane whose client area is a tab window; each tab shows another docking pane.
#pragma once
#include "docking/DockingControlBar.h"

class CKVXPBaseTabWnd;

class CKVXPBaseTabbedBar : public CKVXPDockingControlBar
{
    DECLARE_DYNAMIC(CKVXPBaseTabbedBar)
public:
    explicit CKVXPBaseTabbedBar(BOOL bAutoDestroy = FALSE);
    ~CKVXPBaseTabbedBar() override;

    virtual CKVXPBaseTabWnd* GetTabControlWnd() const { return m_pTabWnd; }
    virtual int GetTabCount() const;
    virtual int GetVisibleTabCount() const;
    virtual BOOL IsHideSingleTab() const;
    virtual BOOL DestroysWhenEmpty() const { return TRUE; }
    virtual BOOL SavesTabBarsState() const { return TRUE; }
    virtual BOOL RestoresTabLabels() const { return TRUE; }
    virtual BOOL AddTab(CWnd* pNewBar, BOOL bVisible = TRUE, BOOL bSetActive = TRUE, BOOL bDetachable = TRUE);
    virtual BOOL FloatTab(CWnd* pBar, int nTabID, int nMethod, BOOL bHide);
    virtual BOOL DetachBar(CWnd* pBar, BOOL bFlag);
    virtual BOOL RemoveTabBar(CKVXPBaseControlBar* pBar);
    virtual BOOL ShowTabBar(CWnd* pBar, BOOL bShow, BOOL bDelay, BOOL bActivate);
    virtual CWnd* FindBarById(UINT uBarID);
    virtual CWnd* GetTabBar(int nTabNum, BOOL bGetWrappedBar = FALSE) const;
    virtual CWnd* GetFirstVisibleTab(int& iTabNum);
    virtual void RestoreTabsState(BOOL bReorder);
    virtual void SerializeTabWnd(CArchive& ar);
    virtual void SaveTabBarIds(CArchive& ar);
    virtual void SetCaptionFromTab(BOOL bSet) { m_bCaptionFromTab = bSet; }
    virtual BOOL IsCaptionFromTab() const { return m_bCaptionFromTab; }
    virtual int GetTabBars(CObList& lstBars, CRuntimeClass* pRTC = nullptr);
    virtual void OnActiveTabChanged(int /*iTab*/) {}

    static void AFXAPI LoadTabBarIds(CArchive& ar, CList<UINT, UINT>& lstIds);

    // Overrides of the pane.
    HICON GetBarIcon(BOOL bLarge) override;
    BOOL CanFloat() const override;
    BOOL FloatBar(CRect rectFloat, int nMethod, BOOL bShow) override;
    void UpdateDockingLayout() override;
    BOOL SaveBarState(LPCWSTR lpszProfileName = nullptr, int nIndex = -1, UINT uiID = (UINT)-1) override;
    BOOL LoadBarState(LPCWSTR lpszProfileName = nullptr, int nIndex = -1, UINT uiID = (UINT)-1) override;
    void GetMinimumSize(CSize& size) const override;
    void ConvertToTabbedDocument(BOOL bActiveTabOnly = TRUE) override;
    BOOL DockToDockBar(CKVXPBaseControlBar* pDockBar, LPCRECT lpRect, int nMethod) override;
    void SaveDockPosition() override;
    CKVXPAutoHideToolBar* SetAutoHideMode(BOOL bMode, DWORD dwAlignment, CKVXPAutoHideToolBar* pCurrAutoHideBar = nullptr,
        BOOL bUseTimer = TRUE) override;
    void RedrawCaption() override;
    void GetExtraCaptionRects(CRect& rectFirst, CRect& rectSecond) const override = 0;
    BOOL ReservedExtraCaptionQuery() const override { return FALSE; }
    void Serialize(CArchive& ar) override;

    BOOL IsAutoDestroy() const { return m_bAutoDestroy; }
    // Panes created by tabbing delete themselves with their window.
    void SetAutoDestroy(BOOL bAutoDestroy) { m_bAutoDestroy = bAutoDestroy; }

protected:
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnNcDestroy();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg LRESULT OnChangeActiveTab(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    BOOL m_bAutoDestroy;
    CKVXPBaseTabWnd* m_pTabWnd;
    BOOL m_bCaptionFromTab;
};

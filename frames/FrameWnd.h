// The library's single-document main frame: a CFrameWnd that carries the library's toolbars, docking bars and
// status bar through its frame helper and dock manager, and answers the hooks bars and popup menus ask frames.
#pragma once

#include "mfc/mfc.h"

#include "docking/DockManager.h"
#include "frames/FrameHelper.h"

#include <commctrl.h>

class CKVXPPopupMenu;
class CKVXPToolbarButton;
class CKVXPToolbarMenuButton;
class CKVXPMiniFrameWnd;
class CKVXPBaseControlBar;
class CKVXPDockingControlBar;
class COleClientItem;

// Answered by the frame so that the dock manager shows its bar context menu.
// Posted to a frame after it entered or left print preview: wParam TRUE on entering.
extern const UINT KVXM_POSTSETPREVIEWFRAME;
extern const UINT KVXM_ON_CHANGE_BACKSTAGE_PROP_HIGHLIGHTING;

// One window the windows navigator lists.
struct CKVXPWindowRecord
{
    HWND hWnd = nullptr;
    CString strLabel;
    CString strToolTip;
    HICON hIcon = nullptr;
    BOOL bDestroyIcon = FALSE;
};
using CKVXPWindowRecordList = CList<CKVXPWindowRecord*, CKVXPWindowRecord*>;

// A command whose image the application draws itself.
struct CKVXPCustomCommandImage
{
    UINT nCmd = 0;
    DWORD_PTR dwUserValue = 0;
    CKVXPToolbarButton* pButton = nullptr;
};

class CKVXPFrameWnd : public CFrameWnd
{
    DECLARE_DYNCREATE(CKVXPFrameWnd)
public:
    CKVXPFrameWnd();
    ~CKVXPFrameWnd() override;

    CKVXPFrameHelper& GetHelper() { return m_helper; }
    CKVXPDockManager* GetDockManager() { return &m_dockManager; }

    // ---- frame hooks ----
    virtual void RelayoutDocking(HDWP hdwp);
    virtual BOOL OnMoveMiniFrame(CWnd* pMiniFrame);
    virtual void GetWindowsList(CKVXPWindowRecordList& lstRecords);
    virtual void ActivateNavigatorItem(CWnd* pWnd);
    virtual void PlaceViewPane();
    // No OLE document class exists in this program, so no item is ever in-place active.
    virtual COleClientItem* GetInPlaceActiveItem() { return nullptr; }
    virtual BOOL PreparePopupMenu(CKVXPPopupMenu* pPopup);
    virtual BOOL FillToolbarButtonsMenu(CKVXPPopupMenu* /*pPopup*/, UINT /*nToolbarId*/) { return TRUE; }
    virtual void AfterClosePopupMenu(CKVXPPopupMenu* pPopup);
    virtual BOOL DrawMenuItemImage(CDC* /*pDC*/, CKVXPToolbarMenuButton* /*pButton*/, const CRect& /*rect*/)
    {
        return FALSE;
    }
    virtual BOOL FillMenuButtonToolTip(CKVXPToolbarMenuButton* /*pButton*/, TOOLINFO* /*pInfo*/) { return FALSE; }
    virtual BOOL SupplyButtonText(CKVXPToolbarButton* /*pButton*/, CString& /*strText*/) { return FALSE; }
    virtual void DrawMenuSideStrip(CDC* /*pDC*/, CKVXPPopupMenu* /*pPopup*/, const CRect& /*rect*/) {}
    virtual void DrawCustomCommandImage(CDC* /*pDC*/, const CRect& /*rect*/, const CKVXPCustomCommandImage& /*image*/)
    {
    }
    virtual SIZE GetMenuImageSize(CKVXPToolbarMenuButton* /*pButton*/) { return SIZE{-1, -1}; }
    virtual BOOL OnTearOffMenu(CKVXPPopupMenu* /*pPopup*/, CKVXPBaseControlBar* /*pBar*/) { return TRUE; }
    virtual BOOL ShowInPlaceHiddenBars(BOOL bShow);
    virtual BOOL OnCloseMiniFrame(CKVXPMiniFrameWnd* /*pMiniFrame*/) { return TRUE; }
    virtual BOOL OnCloseDockingBar(CKVXPDockingControlBar* /*pBar*/) { return TRUE; }
    virtual HICON GetRecentFileIcon(CObject* /*pList*/, const CString& strPath, int /*nFlag*/)
    {
        return CKVXPFrameHelper::GetFileIcon(strPath);
    }
    virtual BOOL KeepsCaptionStyle();
    virtual BOOL GetRibbonCommandText(CKVXPToolbarButton* /*pButton*/, CString& /*strText*/) { return FALSE; }
    virtual void SearchCommands(const CStringArray& /*words*/, CObList& /*lstResults*/, int /*nFlag*/) {}
    virtual void OnToolbarsChanged() {}
    virtual void OnActiveViewFocusChanged() {}

    BOOL OnShowPopupMenu(CKVXPPopupMenu* pPopup);
    void RegisterBar(CKVXPBaseControlBar* pBar, BOOL bAppend = TRUE);
    BOOL IsActiveViewFocused() const { return m_bActiveViewHasFocus; }
    BOOL IsClosing() const { return m_bClosing; }
    BOOL IsDestroying() const { return m_bDestroying; }
    void EnablePaneCycling(BOOL bEnable = TRUE) { m_bPaneCycling = bEnable; }
    // Application-wide: FALSE lets the library draw the caption of its frames instead of the system.
    static void AFXAPI SetKeepCaptionStyle(BOOL bKeep) { s_bKeepCaptionStyle = bKeep; }
    void EnableViewFocusTracking(BOOL bEnable = TRUE) { m_bTrackViewFocus = bEnable; }

    // ---- docking, forwarded to the dock manager ----
    BOOL EnableDocking(DWORD dwDockStyle) { return m_dockManager.EnableDockSides(dwDockStyle); }
    void DockControlBar(CKVXPBaseControlBar* pBar, UINT nDockBarID = 0, LPCRECT lpRect = nullptr)
    {
        m_dockManager.DockBarToSite(pBar, nDockBarID, lpRect);
    }
    BOOL InsertControlBar(CKVXPBaseControlBar* pBar, CKVXPBaseControlBar* pTarget, BOOL bAfter = TRUE)
    {
        return m_dockManager.InsertBar(pBar, pTarget, bAfter);
    }
    void RemoveControlBarFromDockManager(CKVXPBaseControlBar* pBar, BOOL bDestroy = TRUE, BOOL bAdjustLayout = FALSE,
                                         BOOL bAutoHide = FALSE, CKVXPBaseControlBar* pReplacement = nullptr)
    {
        m_dockManager.RemoveBar(pBar, bDestroy, bAdjustLayout, bAutoHide, pReplacement);
    }
    CKVXPBaseControlBar* ControlBarFromPoint(CPoint point, int nSensitivity, BOOL bExactBar,
                                             CRuntimeClass* pRTCBarType)
    {
        return m_dockManager.FindBarAtPoint(point, nSensitivity, bExactBar, pRTCBarType);
    }
    CKVXPBaseControlBar* GetControlBar(UINT nID) { return m_dockManager.FindBarById(nID, TRUE); }

    // Full-screen mode
    // The command that toggles the mode; the application handles it by calling ShowFullScreen.
    void EnableFullScreenMode(UINT nCmd) { m_helper.EnableFullScreenMode(nCmd); }
    BOOL IsFullScreen() const { return m_helper.IsFullScreenMode(); }
    void ShowFullScreen() { m_helper.ShowFullScreen(); }
    void EnableFullScreenMainMenu(BOOL bKeep) { m_helper.EnableFullScreenMainMenu(bKeep); }

    // ---- MFC overrides ----
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;
    void GetMessageString(UINT nID, CString& rMessage) const override;
    void RecalcLayout(BOOL bNotify = TRUE) override;
    void ActivateFrame(int nCmdShow = -1) override;
    void OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState) override;
    BOOL NegotiateBorderSpace(UINT nBorderCmd, LPRECT lpRectBorder) override;
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;
    void OnUpdateFrameMenu(HMENU hMenuAlt) override;
    void DelayUpdateFrameMenu(HMENU hMenuAlt);
    void WinHelp(DWORD_PTR dwData, UINT nCmd = HELP_CONTEXT) override;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // Runs the context-help loop with the library's toolbars in help mode.
    void RunOwnContextHelp();
    // Sends the visual-manager change to the bars, mini frames and views and re-applies the caption.
    void ApplyVisualManagerChange();
    // The common tail of WM_SYSKEYDOWN and WM_CONTEXTMENU.
    BOOL ProcessSystemKey(MSG* pMsg, int nKey);
    static CPoint ClientPointToScreen(const MSG* pMsg);

    CKVXPFrameHelper m_helper;
    CKVXPDockManager m_dockManager;
    BOOL m_bInOwnContextHelp = FALSE;
    BOOL m_bWasMaximized = FALSE;
    BOOL m_bMinimized = FALSE;
    BOOL m_bClosing = FALSE;
    BOOL m_bPaneCycling = TRUE;
    BOOL m_bDestroying = FALSE;
    BOOL m_bActiveViewHasFocus = FALSE;
    BOOL m_bTrackViewFocus = TRUE;
    // On the top-level frame: the frame showing print preview.
    CFrameWnd* m_pPrintPreviewFrame = nullptr;
    BOOL m_bInRecalc = FALSE;
    BOOL m_bInWindowPosChanging = FALSE;
    static BOOL s_bKeepCaptionStyle;

    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnClose();
    afx_msg void OnDestroy();
    afx_msg void OnNcDestroy();
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    afx_msg void OnActivateApp(BOOL bActive, DWORD dwThreadID);
    afx_msg LRESULT OnMenuChar(UINT nChar, UINT nFlags, CMenu* pMenu);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnSizing(UINT fwSide, LPRECT pRect);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    afx_msg void OnEnable(BOOL bEnable);
    afx_msg LRESULT OnIdleUpdateCmdUIMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnChangeVisualManager(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnToolbarCreateNew(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnToolbarDelete(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnToolbarContextMenu(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPostPreviewFrame(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnChangeBackstageHighlighting(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnNcCalcSizeMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnNcHitTestMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnNcPaintMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnNcActivateMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnNcMouseMoveMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnNcLButtonDownMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnMouseLeaveMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnWindowPosChangingMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnWindowPosChangedMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnStyleChangingMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnStyleChangedMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetTextMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnDwmCompositionChangedMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnDpiChangedMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnThemeChangedMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnThemeNcMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetObjectMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSysCommandMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSettingChangeMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnExitSizeMoveMessage(WPARAM wParam, LPARAM lParam);
    afx_msg void OnUpdateBarMenu(CCmdUI* pCmdUI);
    afx_msg BOOL OnBarCheck(UINT nID);

    DECLARE_MESSAGE_MAP()
};

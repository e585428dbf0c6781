// The per-frame registry and coordinator of everything that docks: the dock bars, the bars docked to the frame,
// the floating mini frames, the layout of the frame's docking area and the menu of all bars.
#pragma once
#include "mfc/mfc.h"

class CKVXPBaseControlBar;
class CKVXPControlBar;
class CKVXPDockBar;
class CKVXPDockingControlBar;
class CKVXPSlider;
class CKVXPAutoHideToolBar;
class CKVXPAutoHideDockBar;

// Sent to the frame each time the layout moves a dock bar: wParam the dock bar, lParam a SIZE with the move.
extern const UINT KVXM_ON_MOVE_DOCK_BAR;

class CKVXPDockManager : public CObject
{
public:
    CKVXPDockManager();
    ~CKVXPDockManager() override;
    CKVXPDockManager(const CKVXPDockManager&) = delete;
    CKVXPDockManager& operator=(const CKVXPDockManager&) = delete;

    // Until the frames embed a dock manager, a frame creates one here; it is found again by its frame window and
    // deleted by Destroy or when the frame window goes (checked at the next lookup).
    static CKVXPDockManager* AFXAPI Create(CFrameWnd* pFrame);
    static CKVXPDockManager* AFXAPI FindForFrame(CWnd* pFrame);
    static void AFXAPI Destroy(CWnd* pFrame);
    // Frame integration: a frame that embeds its manager makes it the one FindForFrame answers once its window
    // exists, and takes it out again before the window goes; the frame keeps ownership.
    static void AFXAPI Attach(CFrameWnd* pFrame, CKVXPDockManager* pDockManager);
    static void AFXAPI Detach(CWnd* pFrame, CKVXPDockManager* pDockManager);

    virtual CKVXPBaseControlBar* FindBarAtPoint(CPoint pt, int nSensitivity, BOOL bExactBar,
                                                CRuntimeClass* pRTCBarType, BOOL bVisibleOnly = TRUE,
                                                const CKVXPBaseControlBar* pBarToIgnore = nullptr);
    virtual BOOL AddMiniFrame(CWnd* pWnd);
    virtual BOOL RemoveMiniFrame(CWnd* pWnd);
    virtual CKVXPBaseControlBar* FindBarById(UINT uiBarId, BOOL bSearchMiniFrames = FALSE);
    virtual CKVXPDockBar* FindDockBar(DWORD dwAlignment, BOOL bOuter);
    virtual CKVXPDockBar* FindDockBarOfBar(CKVXPBaseControlBar* pBar);
    virtual void RecalcDockBars();
    virtual void RecalcLayout(BOOL bNotify = TRUE);
    // With a handle, the moves join the caller's deferred set and the handle is updated.
    virtual void LayoutDockSites(HDWP* phdwp = nullptr);
    virtual void RefreshBarFrames();
    virtual void ShowAllBars(BOOL bShow = TRUE);
    virtual BOOL LimitDockedRect(CRect& rect, DWORD dwAlignment);

    BOOL SetFrame(CFrameWnd* pFrame);
    CFrameWnd* GetFrame() const { return m_pParentWnd; }
    BOOL AddBar(CKVXPBaseControlBar* pBar, BOOL bTail = TRUE, BOOL bAutoHide = FALSE, BOOL bInsertForOuterEdge = FALSE);
    BOOL InsertBar(CKVXPBaseControlBar* pBar, CKVXPBaseControlBar* pTarget, BOOL bAfter = TRUE);
    void RemoveBar(CKVXPBaseControlBar* pBar, BOOL bDestroy = FALSE, BOOL bAdjustLayout = FALSE,
                   BOOL bAutoHide = FALSE, CKVXPBaseControlBar* pBarReplacement = nullptr);
    void AddHiddenBar(CWnd* pBar);
    void RemoveHiddenBar(CWnd* pBar);

    BOOL EnableDockSides(DWORD dwSides);
    BOOL CreateDockSite(DWORD dwAlignment, CRuntimeClass* pDockBarClass, CKVXPDockBar** ppDockBar = nullptr);
    void GetBarList(CObList& lstBars, BOOL bIncludeAutoHidden = FALSE, CRuntimeClass* pRTCFilter = nullptr,
                    BOOL bIncludeTabs = FALSE);
    void DockBarToSite(CKVXPBaseControlBar* pBar, UINT nDockBarID = 0, LPCRECT lpRect = nullptr);
    // A pane docks at the side the dock bar id names, or at its current side without an id.
    void DockResizableBarToSide(CKVXPBaseControlBar* pBar, UINT nDockBarID, LPCRECT lpRect);
    void BringDockSitesToTop(DWORD dwAlignment = 0, BOOL bExcludeLeadingBars = FALSE);

    // Auto-hide strips
    BOOL EnableAutoHideSides(DWORD dwSides, BOOL bClickToShow = FALSE);
    DWORD GetEnabledAutoHideSides() const { return m_dwEnabledAutoHideSides; }
    BOOL IsClickToShow() const { return m_bClickToShow; }
    void SetClickToShow(BOOL bClickToShow) { m_bClickToShow = bClickToShow; }
    CKVXPAutoHideToolBar* CreateAutoHideStrip(CKVXPDockingControlBar* pBar, CKVXPAutoHideToolBar* pStrip = nullptr);
    void HideAutoHidePanes(CKVXPDockingControlBar* pBarToExclude = nullptr, BOOL bImmediately = FALSE);
    void AlignAutoHidePane(CKVXPSlider* pDefaultSlider, BOOL bIsVisible = TRUE);
    void AlignAutoHideDockBars(CKVXPAutoHideDockBar* pDockBar);
    const CObList& GetAutoHideBars() const { return m_lstAutoHideBars; }
    // An application may replace the class of the strips; NULL stands for CKVXPAutoHideToolBar.
    CRuntimeClass* m_pAutoHideToolbarRTC = nullptr;

    void EnableBarsMenu(BOOL bEnable = TRUE, UINT uiCustomizeCmd = 0, const CString& strCustomizeText = CString(),
                        BOOL bToolbarsOnly = FALSE, BOOL bIncludeRebarPanes = FALSE);
    BOOL IsBarsMenuEnabled() const { return m_bBarsMenuEnabled; }
    void ShowBarsMenu(CPoint point);
    void BuildBarsMenu(CMenu& menu, BOOL bToolbarsOnly);
    BOOL OnBarsMenuCommand(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);
    void OnBarsMenuShown() { m_bBarsMenuShown = TRUE; }
    void OnBarsMenuClosed() { m_bBarsMenuShown = FALSE; }

    void AlignRectInside(const CRect& rectArea, CRect& rect, DWORD dwAlignment, BOOL bHorz, BOOL bResizable);

    void EnableLayout(BOOL bEnable) { m_bEnabled = bEnable; }
    BOOL IsLayoutEnabled() const { return m_bEnabled; }
    void SetSizing(BOOL bSizing) { m_bSizing = bSizing; }
    void SetPrintPreviewMode(BOOL bPreview) { m_bPrintPreviewMode = bPreview; }
    BOOL IsPrintPreviewMode() const { return m_bPrintPreviewMode; }
    BOOL IsLayoutBusy() const { return m_bLayoutBusy; }
    void SetCustomClientRect(LPCRECT lpRect) { m_rectCustomClient = lpRect != nullptr ? *lpRect : CRect(); }
    // Both in frame client coordinates.
    CRect GetClientAreaBounds() const { return m_rectClientAreaBounds; }
    CRect GetInnerDockRect() const { return m_rectInnerDock; }
    DWORD GetEnabledDockSides() const { return m_dwEnabledDockSides; }
    const CObList& GetBars() const { return m_lstControlBars; }
    const CObList& GetMiniFrames() const { return m_lstMiniFrames; }

    // The drag mode of every bar without its own.
    static UINT m_nDockMode;
    static UINT m_nTimeOutBeforeDockingBarDock;
    static UINT m_nTimeOutBeforeMiniFrameDock;
    static int m_nDockSensitivity;
    static int m_nHideMiniFramesWhenMinimized;
    // While set, layout requests are dropped.
    static BOOL m_bLockLayout;
    static BOOL m_bRestoringDockState;
    static BOOL m_bSavingState;
    static BOOL m_bSearchHiddenBars;
    static LPCTSTR m_pszSectionName;

protected:
    BOOL m_bEnabled;
    BOOL m_bLockUpdate;
    BOOL m_bSizing;
    CRect m_rectCustomClient;
    CObList m_lstControlBars;
    CObList m_lstAutoHideBars;
    CObList m_lstMiniFrames;
    CFrameWnd* m_pParentWnd;
    CRect m_rectClientAreaBounds;
    CRect m_rectInnerDock;
    DWORD m_dwEnabledDockSides;
    BOOL m_bPrintPreviewMode;
    BOOL m_bLayoutBusy;
    BOOL m_bRecalcBusy;
    CList<HWND, HWND> m_lstHiddenBars;
    CList<HWND, HWND> m_lstBarsHiddenByShowAll;
    CMap<UINT, UINT, CKVXPBaseControlBar*, CKVXPBaseControlBar*> m_mapBarsMenu;
    BOOL m_bBarsMenuShown;
    BOOL m_bBarsMenuEnabled;
    BOOL m_bBarsMenuToolbarsOnly;
    BOOL m_bBarsMenuRebarPanes;
    UINT m_uiCustomizeCmd;
    CString m_strCustomizeText;
    BOOL m_bAllBarsHidden;
    // Auto-hide strips
    DWORD m_dwEnabledAutoHideSides = 0;
    BOOL m_bClickToShow = FALSE;
};

// Holds the layout of every dock site while it lives: a series of changes is laid out once, after it.
class CKVXPDockLayoutLock
{
public:
    CKVXPDockLayoutLock() : m_bWasLocked(CKVXPDockManager::m_bLockLayout) { CKVXPDockManager::m_bLockLayout = TRUE; }
    ~CKVXPDockLayoutLock() { Release(); }
    CKVXPDockLayoutLock(const CKVXPDockLayoutLock&) = delete;
    CKVXPDockLayoutLock& operator=(const CKVXPDockLayoutLock&) = delete;

    // Gives the setting back before the end of the scope, for the layout that follows the changes.
    void Release()
    {
        if (!m_bHeld)
            return;
        CKVXPDockManager::m_bLockLayout = m_bWasLocked;
        m_bHeld = FALSE;
    }

private:
    BOOL m_bWasLocked;
    BOOL m_bHeld = TRUE;
};

// Frame windows: the top-level windows that own a menu, bars and views, and route commands among them.
#pragma once

#include "mfc/wnd.h"
#include "mfc/collections.h"

class CView;
class CDocument;
class CDocTemplate;
class CControlBar;
class CDockBar;
class CDockState;
class CStatusBar;
class CMiniDockFrameWnd;
class CFrameWnd;

// Frame styles, in the bits of the window style that a frame's window class does not use.
#define FWS_ADDTOTITLE 0x00008000L   // the title shows the active document's name
#define FWS_PREFIXTITLE 0x00004000L  // the document's name comes before the application's
#define FWS_SNAPTOBARS 0x00002000L   // the frame sizes itself to its bars

// WM_FLOATSTATUS: what a frame tells the popups it owns (and asks them).
#define FS_SHOW 0x01
#define FS_HIDE 0x02
#define FS_ACTIVATE 0x04
#define FS_DEACTIVATE 0x08
#define FS_ENABLE 0x10
#define FS_DISABLE 0x20
#define FS_SYNCACTIVE 0x40  // asked: does the popup keep its caption active with the frame's?

// Control bar styles (CControlBar::m_dwStyle): the sides a bar docks to, its borders and behaviour.
#define CBRS_ALIGN_LEFT 0x1000L
#define CBRS_ALIGN_TOP 0x2000L
#define CBRS_ALIGN_RIGHT 0x4000L
#define CBRS_ALIGN_BOTTOM 0x8000L
#define CBRS_ALIGN_ANY 0xF000L
#define CBRS_BORDER_LEFT 0x0100L
#define CBRS_BORDER_TOP 0x0200L
#define CBRS_BORDER_RIGHT 0x0400L
#define CBRS_BORDER_BOTTOM 0x0800L
#define CBRS_BORDER_ANY 0x0F00L
#define CBRS_TOOLTIPS 0x0010L
#define CBRS_FLYBY 0x0020L
#define CBRS_FLOAT_MULTI 0x0040L
#define CBRS_BORDER_3D 0x0080L
#define CBRS_HIDE_INPLACE 0x0008L
#define CBRS_SIZE_DYNAMIC 0x0004L
#define CBRS_SIZE_FIXED 0x0002L
#define CBRS_FLOATING 0x0001L
#define CBRS_GRIPPER 0x00400000L
#define CBRS_ORIENT_HORZ (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)
#define CBRS_ORIENT_VERT (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)
#define CBRS_ORIENT_ANY (CBRS_ORIENT_HORZ | CBRS_ORIENT_VERT)
#define CBRS_ALL 0x0040FFFFL
#define CBRS_NOALIGN 0x00000000L
#define CBRS_LEFT (CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT)
#define CBRS_TOP (CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM)
#define CBRS_RIGHT (CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT)
#define CBRS_BOTTOM (CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP)

// The style CreateView gives views.
#define AFX_WS_DEFAULT_VIEW (WS_CHILD | WS_VISIBLE | WS_BORDER)

// Help contexts: the id of what help is asked for, above the base of its kind.
#define HID_BASE_COMMAND 0x00010000UL
#define HID_BASE_RESOURCE 0x00020000UL
#define HID_BASE_NCAREAS 0x00040000UL
#define HID_BASE_CONTROL 0x00050000UL
#define HID_BASE_DISPATCH 0x00060000UL

// The nBorderCmd of NegotiateBorderSpace.
#define borderGet 1
#define borderRequest 2
#define borderSet 3

// What a frame is told as its window is created: the view to make and the document it shows.
class CCreateContext
{
public:
    CRuntimeClass* m_pNewViewClass = nullptr;
    CDocument* m_pCurrentDoc = nullptr;
    CDocTemplate* m_pNewDocTemplate = nullptr;
    CView* m_pLastView = nullptr;
    CFrameWnd* m_pCurrentFrame = nullptr;
};

// What the frame saves as it enters print preview, to put back when the preview closes.
class CPrintPreviewState
{
public:
    UINT nIDMainPane = AFX_IDW_PANE_FIRST;  // the id of the view the preview hides
    HMENU hMenu = nullptr;                  // the frame's menu before the preview
    DWORD dwStates = 0;                     // bit n: the bar of id AFX_IDW_CONTROLBAR_FIRST + n was visible
    HWND hWndFocus = nullptr;
    HACCEL hAccelTable = nullptr;
    LONG_PTR dwStyleSaved = 0;              // reserved for the frame
    // Called instead of the frame's OnClose while the preview shows.
    void (CALLBACK* lpfnCloseProc)(CFrameWnd* pFrameWnd) = nullptr;
};

class CFrameWnd : public CWnd
{
    DECLARE_DYNCREATE(CFrameWnd)
public:
    CFrameWnd();
    ~CFrameWnd() override;

    // Lets Windows place and size the frame.
    static const CRect rectDefault;

    // A top-level window with the menu resource lpszMenuName, if any. On failure the object is
    // cleaned up as after a destroyed window.
    virtual BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle = WS_OVERLAPPEDWINDOW,
        const RECT& rect = rectDefault, CWnd* pParentWnd = nullptr, LPCTSTR lpszMenuName = nullptr,
        DWORD dwExStyle = 0, CCreateContext* pContext = nullptr);
    // The frame of resource id nIDResource: its menu, accelerators, icon and title (the string's first
    // '\n'-separated field) all carry that id.
    virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
        CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);
    BOOL LoadAccelTable(LPCTSTR lpszResourceName);
    // The accelerators translated for this frame: its own, else those of its active document's template.
    virtual HACCEL GetDefaultAccelerator();

    BOOL IsFrameWnd() const override { return TRUE; }

    // Views and documents.
    CView* GetActiveView() const { return m_pViewActive; }
    // Sets the view that gets commands first; with bNotify, the old and new views are told.
    virtual void SetActiveView(CView* pViewNew, BOOL bNotify = TRUE);
    virtual CDocument* GetActiveDocument();
    // The frame whose view is active: this one, or the active MDI child of an MDI frame.
    virtual CFrameWnd* GetActiveFrame() { return this; }
    // A view of the context's class as the child nID of this frame; NULL (and nothing left) on failure.
    CWnd* CreateView(CCreateContext* pContext, UINT nID = AFX_IDW_PANE_FIRST);
    // Tells the views their first update and shows the frame.
    virtual void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);
    // Shows (nCmdShow -1: as m_nWindow or SW_SHOW) and activates the frame.
    virtual void ActivateFrame(int nCmdShow = -1);

    // Layout: bars first (WM_SIZEPARENT), the pane AFX_IDW_PANE_FIRST in what is left.
    virtual void RecalcLayout(BOOL bNotify = TRUE);
    virtual BOOL NegotiateBorderSpace(UINT nBorderCmd, LPRECT lpRectBorder);
    void DelayRecalcLayout(BOOL bNotify = TRUE);

    // Title and menu.
    void SetTitle(LPCTSTR lpszTitle) { m_strTitle = lpszTitle; }
    CString GetTitle() const { return m_strTitle; }
    virtual void OnUpdateFrameTitle(BOOL bAddToTitle);
    void UpdateFrameTitleForDocument(LPCTSTR lpszDocName);
    virtual void OnUpdateFrameMenu(HMENU hMenuAlt);
    // The menu change waits for the next idle time, so that switching documents does not flash it.
    void DelayUpdateFrameMenu(HMENU hMenuAlt);
    HMENU GetMenuDefault() const { return m_hMenuDefault; }

    // Status bar prompts.
    virtual void GetMessageString(UINT nID, CString& rMessage) const;
    void SetMessageText(LPCTSTR lpszText);
    void SetMessageText(UINT nID);
    // The pane that shows prompts: the child AFX_IDW_STATUS_BAR.
    virtual CWnd* GetMessageBar();

    // Bars.
    void ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay);
    CControlBar* GetControlBar(UINT nID);
    void EnableDocking(DWORD dwDockStyle);
    void DockControlBar(CControlBar* pBar, UINT nDockBarID = 0, LPCRECT lpRect = nullptr);
    void DockControlBar(CControlBar* pBar, CDockBar* pDockBar, LPCRECT lpRect = nullptr);
    void FloatControlBar(CControlBar* pBar, CPoint point, DWORD dwStyle = CBRS_ALIGN_TOP);
    CMiniDockFrameWnd* CreateFloatingFrame(DWORD dwStyle);
    void ReDockControlBar(CControlBar* pBar, CDockBar* pDockBar, LPCRECT lpRect = nullptr);
    void GetDockState(CDockState& state) const;
    void SetDockState(const CDockState& state);
    void LoadBarState(LPCTSTR lpszProfileName);
    void SaveBarState(LPCTSTR lpszProfileName) const;
    void NotifyFloatingWindows(DWORD dwFlags);
    // Bars are added as they are created and removed as they go.
    void AddControlBar(CControlBar* pBar);
    void RemoveControlBar(CControlBar* pBar);

    // Modal state: the frame and its floating popups are disabled while a modal window runs.
    virtual void BeginModalState();
    virtual void EndModalState();
    BOOL InModalState() const { return m_cModalStack != 0; }
    void ShowOwnedWindows(BOOL bShow);

    // Context help: in help mode the next click asks the window under the mouse for a help context.
    virtual BOOL CanEnterHelpMode() { return TRUE; }
    void ExitHelpMode();
    BOOL IsTracking() const;
    // ID_CONTEXT_HELP: enters help mode until the user clicks (help for what is under the mouse) or cancels.
    afx_msg void OnContextHelp();

    // Print preview: the frame hides its bars, menu and main pane (bPreview TRUE) or puts them back.
    virtual void OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState);

    // Commands go to the active view, then the frame, then the application.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // Menu items without a command handler are disabled as their popup opens.
    BOOL m_bAutoMenuEnable = TRUE;
    // The frame's number among its document's frames ("Doc:2"); -1 when it is the only one.
    int m_nWindow = -1;
    HMENU m_hMenuDefault = nullptr;  // the frame's own menu, shown when no document supplies one
    HACCEL m_hAccelTable = nullptr;
    DWORD m_dwPromptContext = 0;     // the help context of the prompt being shown
    BOOL m_bHelpMode = FALSE;
    CFrameWnd* m_pNextFrameWnd = nullptr;
    CRect m_rectBorder;              // the border space the bars asked for
    CPtrList m_listControlBars;      // the CControlBar objects of this frame
    int m_nShowDelay = -1;           // SW_HIDE or SW_SHOWNORMAL, for ShowControlBar(bDelay)
    DWORD m_dwDockStyle = 0;         // the sides EnableDocking opened (CBRS_ALIGN_*)

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // Frames live on the heap and go with their window.
    void PostNcDestroy() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // The frame's client: the view of the context, if any.
    virtual BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext);
    // The body of OnCreate: client, menu, layout.
    int OnCreateHelper(LPCREATESTRUCT lpcs, CCreateContext* pContext);
    // The title, menu and layout changes that wait for idle time (m_nIdleFlags).
    void OnIdleUpdateCmdUI();
    LPCTSTR GetIconWndClass(DWORD dwDefaultStyle, UINT nIDResource);

    enum IdleFlags
    {
        idleMenu = 1,
        idleTitle = 2,
        idleNotify = 4,
        idleLayout = 8
    };
    UINT m_nIdleFlags = 0;
    UINT m_nIDHelp = 0;          // the frame's resource id, its help context
    UINT m_nIDTracking = 0;      // the command whose prompt shows
    UINT m_nIDLastMessage = 0;   // the prompt last shown
    CView* m_pViewActive = nullptr;
    int m_cModalStack = 0;
    HWND* m_phWndDisable = nullptr;  // the popups BeginModalState disabled, NULL-ended
    HMENU m_hMenuAlt = nullptr;      // the menu OnUpdateFrameMenu is to show
    CString m_strTitle;
    BOOL m_bInRecalcLayout = FALSE;
    CRuntimeClass* m_pFloatingFrameClass = nullptr;
    // The close procedure while in print preview.
    void (CALLBACK* m_lpfnCloseProc)(CFrameWnd* pFrameWnd) = nullptr;
    // The dock bars EnableDocking created, by side.
    static const DWORD dwDockBarMap[4][2];

    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnDestroy();
    afx_msg void OnClose();
    afx_msg void OnInitMenu(CMenu* pMenu);
    afx_msg void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
    afx_msg void OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu);
    afx_msg void OnEnterIdle(UINT nWhy, CWnd* pWho);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    afx_msg BOOL OnNcActivate(BOOL bActive);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnEnable(BOOL bEnable);
    afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
    afx_msg BOOL OnQueryEndSession();
    afx_msg void OnEndSession(BOOL bEnding);
    afx_msg void OnDropFiles(HDROP hDropInfo);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg LRESULT OnSetMessageString(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPopMessageString(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnIdleUpdateCmdUIMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnHelpPromptAddr(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnCommandHelp(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnHelpHitTest(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnRecalcParent(WPARAM wParam, LPARAM lParam);
    afx_msg void OnUpdateControlBarMenu(CCmdUI* pCmdUI);
    afx_msg BOOL OnBarCheck(UINT nID);
    afx_msg void OnUpdateKeyIndicator(CCmdUI* pCmdUI);

    DECLARE_MESSAGE_MAP()

    friend class CWinApp;
    friend class CView;
    friend class CControlBar;
};

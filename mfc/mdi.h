// Multiple-document frames: the frame that hosts an MDI client window, and the document windows inside it.
#pragma once

#include "mfc/view.h"

class CMDIChildWnd;

class CMDIFrameWnd : public CFrameWnd
{
    DECLARE_DYNCREATE(CMDIFrameWnd)
public:
    CMDIFrameWnd() = default;

    // The MDI client window: the pane AFX_IDW_PANE_FIRST of the frame, parent of the document windows.
    HWND m_hWndMDIClient = nullptr;

    // The active document window; pbMaximized (may be NULL) tells whether it is maximized.
    CMDIChildWnd* MDIGetActive(BOOL* pbMaximized = nullptr) const;
    void MDIActivate(CWnd* pWndActivate)
    {
        ::SendMessage(m_hWndMDIClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(AfxGetSafeHwnd(pWndActivate)), 0);
    }
    void MDINext() { ::SendMessage(m_hWndMDIClient, WM_MDINEXT, 0, 0); }
    void MDIPrev() { ::SendMessage(m_hWndMDIClient, WM_MDINEXT, 0, 1); }
    // nType: MDITILE_SKIPDISABLED, MDITILE_ZORDER.
    void MDICascade(int nType = 0) { ::SendMessage(m_hWndMDIClient, WM_MDICASCADE, static_cast<WPARAM>(nType), 0); }
    // nType: MDITILE_HORIZONTAL or MDITILE_VERTICAL, with MDITILE_SKIPDISABLED.
    void MDITile(int nType = MDITILE_HORIZONTAL)
    {
        ::SendMessage(m_hWndMDIClient, WM_MDITILE, static_cast<WPARAM>(nType), 0);
    }
    void MDIIconArrange() { ::SendMessage(m_hWndMDIClient, WM_MDIICONARRANGE, 0, 0); }
    void MDIMaximize(CWnd* pWnd)
    {
        ::SendMessage(m_hWndMDIClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(AfxGetSafeHwnd(pWnd)), 0);
    }
    void MDIRestore(CWnd* pWnd)
    {
        ::SendMessage(m_hWndMDIClient, WM_MDIRESTORE, reinterpret_cast<WPARAM>(AfxGetSafeHwnd(pWnd)), 0);
    }
    // Puts pFrameMenu on the frame with the window list in pWindowMenu; answers the menu it replaced.
    CMenu* MDISetMenu(CMenu* pFrameMenu, CMenu* pWindowMenu);

    // The MDI client, its window list in pWindowMenu (may be NULL).
    virtual BOOL CreateClient(LPCREATESTRUCT lpCreateStruct, CMenu* pWindowMenu);
    // The popup of hMenuBar that holds the window commands (searched from the right), else NULL.
    virtual HMENU GetWindowMenuPopup(HMENU hMenuBar);
    // A document window of pClass without a document: nResource gives its title; hMenu and hAccel are
    // shown while it is active. NULL on failure.
    CMDIChildWnd* CreateNewChild(CRuntimeClass* pClass, UINT nResource, HMENU hMenu = nullptr, HACCEL hAccel = nullptr);

    BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
        CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;
    CFrameWnd* GetActiveFrame() override;
    // The active document window gets commands before the frame.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;
    // The active child's menu, else hMenuAlt, else the frame's own.
    void OnUpdateFrameMenu(HMENU hMenuAlt) override;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    LRESULT DefWindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override;
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnMDIWindowCmd(UINT nID);
    afx_msg void OnUpdateMDIWindowCmd(CCmdUI* pCmdUI);
    afx_msg void OnWindowNew();
    afx_msg void OnUpdateWindowNew(CCmdUI* pCmdUI);

    DECLARE_MESSAGE_MAP()
};

class CMDIChildWnd : public CFrameWnd
{
    DECLARE_DYNCREATE(CMDIChildWnd)
public:
    CMDIChildWnd() = default;

    // Created through the MDI client of pParentWnd (NULL: the main window); the window is shown and
    // activated only when dwStyle has WS_VISIBLE.
    virtual BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName,
        DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, const RECT& rect = rectDefault,
        CMDIFrameWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);
    // The menu and accelerators come from the context's template, if any.
    BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_CHILD | WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
        CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;
    BOOL DestroyWindow() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void ActivateFrame(int nCmdShow = -1) override;
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;
    using CFrameWnd::OnUpdateFrameMenu;
    void OnUpdateFrameMenu(HMENU hMenuAlt) override;
    // Puts this window's menu (hMenuAlt, else the shared one) on the frame as it activates, the frame's own
    // as the last window goes; otherwise refreshes the window list.
    virtual void OnUpdateFrameMenu(BOOL bActive, CWnd* pActivateWnd, HMENU hMenuAlt);
    // Prompts show on the frame's status bar.
    CWnd* GetMessageBar() override;

    // The frame whose client is this window's parent; NULL while the window is not in one.
    CMDIFrameWnd* GetMDIFrame() const;
    void MDIDestroy() { ::SendMessage(::GetParent(m_hWnd), WM_MDIDESTROY, reinterpret_cast<WPARAM>(m_hWnd), 0); }
    void MDIActivate() { ::SendMessage(::GetParent(m_hWnd), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(m_hWnd), 0); }
    void MDIMaximize() { ::SendMessage(::GetParent(m_hWnd), WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(m_hWnd), 0); }
    void MDIRestore() { ::SendMessage(::GetParent(m_hWnd), WM_MDIRESTORE, reinterpret_cast<WPARAM>(m_hWnd), 0); }
    // The menu and accelerators shown while this window is active; they belong to the caller.
    void SetHandles(HMENU hMenu, HACCEL hAccel)
    {
        m_hMenuShared = hMenu;
        m_hAccelTable = hAccel;
    }

    HMENU m_hMenuShared = nullptr;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    LRESULT DefWindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd);
    afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    afx_msg void OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu);

    // Windows keeps a hidden child active when no other can take its place; the framework then treats
    // it as inactive until it shows again.
    BOOL m_bPseudoInactive = FALSE;

    DECLARE_MESSAGE_MAP()

    friend class CMDIFrameWnd;
};

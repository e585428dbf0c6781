// Frame windows: the top-level windows that own a menu, bars and views, and route commands among them.
#pragma once

#include "mfc/wnd.h"

class CView;

class CFrameWnd : public CWnd
{
    DECLARE_DYNCREATE(CFrameWnd)
public:
    CFrameWnd() = default;

    // Lets Windows place and size the frame.
    static const CRect rectDefault;

    // A top-level window with the menu resource lpszMenuName, if any. On failure the object is
    // cleaned up as after a destroyed window.
    virtual BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle = WS_OVERLAPPEDWINDOW,
        const RECT& rect = rectDefault, CWnd* pParentWnd = nullptr, LPCTSTR lpszMenuName = nullptr,
        DWORD dwExStyle = 0, CCreateContext* pContext = nullptr);

    BOOL IsFrameWnd() const override { return TRUE; }
    CView* GetActiveView() const { return m_pViewActive; }
    virtual void SetActiveView(CView* pViewNew, BOOL bNotify = TRUE);
    virtual CFrameWnd* GetActiveFrame() { return this; }

    // Commands go to the active view, then the frame, then the application.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    // Menu items without a command handler are disabled as their popup opens.
    BOOL m_bAutoMenuEnable = TRUE;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // Frames live on the heap and go with their window.
    void PostNcDestroy() override;

    afx_msg void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
    afx_msg void OnDestroy();

    HMENU m_hMenuDefault = nullptr;  // the menu the frame was created with
    UINT m_nIDHelp = 0;
    CView* m_pViewActive = nullptr;
    CString m_strTitle;

    DECLARE_MESSAGE_MAP()
};

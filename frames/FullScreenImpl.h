// Full-screen mode of a library frame: the frame loses its caption and sizing border, covers its monitor's work
// area with every bar hidden, and shows a small floating toolbar that leaves the mode again.
#pragma once

#include "mfc/mfc.h"

class CKVXPToolBar;
class CKVXPFrameHelper;

class CKVXPFullScreenImpl
{
public:
    explicit CKVXPFullScreenImpl(CKVXPFrameHelper* pHelper);
    virtual ~CKVXPFullScreenImpl();
    CKVXPFullScreenImpl(const CKVXPFullScreenImpl&) = delete;
    CKVXPFullScreenImpl& operator=(const CKVXPFullScreenImpl&) = delete;

    void ShowFullScreen(CFrameWnd* pFrame);
    void RestoreState(CFrameWnd* pFrame);
    // Leaves the mode when it is on, else enters it, for the helper's frame.
    void Toggle();
    // Non-zero when the mode is on and the tracking sizes were set.
    BOOL GetMinMaxInfo(MINMAXINFO* lpMMI);
    // The menu bar the helper of an SDI or MDI frame keeps; NULL for other windows.
    CKVXPToolBar* GetMenuBar(CFrameWnd* pFrame);

    BOOL IsFullScreen() const { return m_bFullScreen; }
    // -1 leaves the mode disabled.
    void SetCommandId(UINT nCmd) { m_nCommandId = nCmd; }
    UINT GetCommandId() const { return m_nCommandId; }
    BOOL IsEnabled() const { return m_nCommandId != static_cast<UINT>(-1); }
    CRect GetFullScreenRect() const { return CRect(m_rectFullScreen); }
    CKVXPToolBar* GetFullScreenBar() const { return m_pToolBar; }
    void SetKeepMenuBar(BOOL bKeep) { m_bKeepMenuBar = bKeep; }
    void SetMenuBarButton(BOOL bShow) { m_bMenuBarButton = bShow; }
    void SetShowToolBar(BOOL bShow) { m_bShowToolBar = bShow; }
    void SetKeepMenuBarDocked(BOOL bKeep) { m_bKeepMenuBarDocked = bKeep; }
    void SetAvoidAutoHideTaskbars(BOOL bAvoid) { m_bAvoidAutoHideTaskbars = bAvoid; }
    // Gives the mode a layout of its own under the profile "FullScreeenState".
    static void AFXAPI SetSeparateLayout(BOOL bSeparate) { s_bSeparateLayout = bSeparate; }
    static BOOL AFXAPI HasSeparateLayout() { return s_bSeparateLayout; }

protected:
    // Hides every bar of the frame's dock manager, panes first, then the frame's toolbars.
    virtual void HideAllBars(CFrameWnd* pFrame);
    // Creates the floating toolbar with the close button; FALSE when it could not be created.
    virtual BOOL CreateFullScreenBar(CFrameWnd* pFrame, const CRect& rectMonitor);
    void DestroyFullScreenBar();
    // The work area of the monitor nearest the frame, less 2 pixels at every edge an auto-hide taskbar holds
    // when asked to avoid them.
    CRect ComputeFullScreenRect(CFrameWnd* pFrame, CRect* pMonitor) const;
    // The bars hidden on entering, shown again on leaving while no saved docking layout puts them back.
    void ShowHiddenBars(CFrameWnd* pFrame);

    RECT m_rectFullScreen = {};
    // Owned.
    CKVXPToolBar* m_pToolBar = nullptr;
    BOOL m_bFullScreen = FALSE;
    BOOL m_bKeepMenuBar = TRUE;
    BOOL m_bMenuBarButton = TRUE;
    BOOL m_bShowToolBar = TRUE;
    BOOL m_bMenuBarWasVisible = FALSE;
    RECT m_rectSaved = {};
    CKVXPFrameHelper* m_pHelper;
    UINT m_nCommandId = static_cast<UINT>(-1);
    BOOL m_bKeepMenuBarDocked = TRUE;
    CString m_strProfile;
    BOOL m_bAvoidAutoHideTaskbars = FALSE;
    CList<HWND, HWND> m_lstHiddenBars;

    static BOOL s_bSeparateLayout;
};

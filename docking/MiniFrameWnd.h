// The floating frame in which one control bar floats.
#pragma once
#include "core/Wnd.h"
#include "docking/DragFrameImpl.h"

class CKVXPControlBar;
class CKVXPBaseControlBar;
class CKVXPDockManager;

// Posted to a mini frame that may have lost its last bar.
extern const UINT KVXPMSG_CHECKEMPTYMINIFRAME;

class CKVXPMiniFrameWnd : public CWnd
{
    DECLARE_DYNCREATE(CKVXPMiniFrameWnd)
public:
    CKVXPMiniFrameWnd();
    ~CKVXPMiniFrameWnd() override;

    // pParentWnd is the frame that owns the popup.
    virtual BOOL Create(LPCWSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
        CCreateContext* pContext = nullptr);
    virtual BOOL CreateEx(DWORD dwStyleEx, LPCWSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
        CWnd* pParentWnd, CCreateContext* pContext = nullptr);

    virtual void AddControlBar(CKVXPBaseControlBar* pBar);
    // bKeepFrame: an emptied frame stays (the drag that left it destroys it); else it checks itself later.
    virtual void RemoveControlBar(CKVXPBaseControlBar* pBar, BOOL bDestroy = FALSE, BOOL bKeepFrame = FALSE);
    virtual int GetBarCount() const;
    virtual int GetVisibleBarCount() const;
    virtual CWnd* GetControlBar() const;
    virtual CWnd* GetFirstVisibleBar() const;
    // Places the bar over the client area.
    virtual void OnFrameSized();
    virtual void AdjustLayout();
    virtual BOOL DockToRecentPosition();
    virtual BOOL CanClose() const;
    virtual void CloseFrame();
    virtual int GetCaptionHeight() const;
    // hWndToDestroy is destroyed when the drag ends.
    virtual void EnterDragMode(HWND hWndToDestroy = nullptr);
    virtual BOOL IsMaximized() const { return FALSE; }

    static void RegisterFloatingBar(CKVXPBaseControlBar* pBar, BOOL bRegister = TRUE);
    static CKVXPBaseControlBar* FindFloatingBar(UINT nID);

    void SetDockManager(CKVXPDockManager* pManager) { m_pDockManager = pManager; }
    CKVXPDockManager* GetDockManager() const { return m_pDockManager; }
    BOOL GetPinState() const { return m_bPinned; }
    void SetPinState(BOOL bPinned) { m_bPinned = bPinned; }
    void SetRecentFloatingRect(const CRect& rect) { m_rectRecentFloatingRect = rect; }
    BOOL IsCaptured() const { return m_bCaptured; }
    void SetCaptured(BOOL bCaptured) { m_bCaptured = bCaptured; }
    void SetDragStartPoint(CPoint pt) { m_ptHot = pt; }

    CKVXPDragFrameImpl m_dragFrameImpl;

protected:
    void PostNcDestroy() override;
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnClose();
    afx_msg void OnNcLButtonDblClk(UINT nHitTest, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnCancelMode();
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    void EndDrag();
    afx_msg LRESULT OnCheckEmptyMiniFrame(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    HWND m_hEmbeddedBar;
    CKVXPDockManager* m_pDockManager;
    BOOL m_bCaptured;
    BOOL m_bPinned;
    CPoint m_ptHot;
    CRect m_rectRecentFloatingRect;
    HWND m_hWndToDestroyOnRelease;
    HWND m_hParentWnd;
};

// A menu bar that takes the place of its frame's caption: the frame's icon, the menu entries, the frame's title
// and the frame's minimize, maximize and close buttons, with the caption's mouse behaviour on its empty parts.
#pragma once
#include "toolbars/MenuBar.h"

class CKVXPCaptionButton;
class CKVXPFrameCaptionButton;

// Switches a window's redrawing off around bulk changes and redraws it when the scope ends.
class CKVXPRedrawLock
{
public:
    explicit CKVXPRedrawLock(CWnd* pWnd, UINT nRedrawFlags = RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
    ~CKVXPRedrawLock() { Unlock(TRUE); }
    CKVXPRedrawLock(const CKVXPRedrawLock&) = delete;
    CKVXPRedrawLock& operator=(const CKVXPRedrawLock&) = delete;

    // Ends the lock early; the destructor then does nothing.
    void Unlock(BOOL bRedraw);
    BOOL IsLocked() const { return m_bLocked; }

    HWND m_hWnd;
    BOOL m_bLocked;
    UINT m_nRedrawFlags;
};

class CKVXPFrameMenuBar : public CKVXPMenuBar
{
    DECLARE_DYNCREATE(CKVXPFrameMenuBar)
public:
    CKVXPFrameMenuBar();
    ~CKVXPFrameMenuBar() override;

    // Virtual operations added after those of the menu bar, in slot order.
    virtual void DrawCaptionIcon(CDC* pDC, HICON hIcon, const CRect& rect, BOOL bActive);
    virtual void DrawCaptionText(CDC* pDC, const CRect& rect, const CString& strTitle);
    virtual void ShowSystemMenu(int x, int y);

    // Overrides of the menu bar.
    BOOL IsInCaption() const override { return m_bInCaption; }
    CSize GetCaptionIconSize() const override;
    CSize GetCaptionButtonsSize() const override;
    CSize GetCaptionTextSize() const override;
    BOOL SetFullScreenMode(BOOL bFullScreen, UINT uiCmd) override;
    BOOL CreateToolbar(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP,
                       UINT nID = AFX_IDW_MENUBAR) override;
    BOOL CreateToolbarEx(CWnd* pParentWnd, DWORD dwCtrlStyle = 0,
                         DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect rcBorders = CRect(0, 0, 0, 0),
                         UINT nID = AFX_IDW_MENUBAR) override;
    void LayoutButtons() override;
    int CountVisibleButtons() const override;
    void ShowBarContextMenu(CWnd* pFrame, int x, int y) override;
    void FillBarBackground(CDC* pDC) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // The caption's state.
    void SetInCaption(BOOL bInCaption) { m_bInCaption = bInCaption; }
    void SetTitle(LPCWSTR lpszTitle) { m_strTitle = lpszTitle != nullptr ? lpszTitle : L""; }
    const CString& GetTitle() const { return m_strTitle; }
    BOOL IsFullScreen() const { return m_bFullScreen; }
    const CRect& GetIconRect() const { return m_rectIcon; }
    const CRect& GetCaptionTextRect() const { return m_rectCaptionText; }
    const CObList& GetCaptionButtons() const { return m_lstCaptionButtons; }
    // The caption button under the point (client coordinates), or NULL.
    CKVXPFrameCaptionButton* CaptionButtonFromPoint(CPoint point) const;
    // The system command a caption button sends for the frame's current state.
    UINT GetCaptionButtonCommand(const CKVXPCaptionButton* pButton) const;

protected:
    void RemoveCaptionButtons();
    void RedrawCaptionButton(CKVXPFrameCaptionButton* pButton);
    // Mouse handling applies only while the bar is the frame's caption.
    BOOL IsCaptionActive() const { return m_bInCaption && !m_bFullScreen; }
    // A point on the bar not on an entry (client coordinates).
    BOOL IsOnEmptyPart(CPoint point);

    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnCancelMode();
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

public:
    // The bar's data, in the order of its model.
    CString m_strTitle;
    CString m_strSecondTitle;
    BOOL m_bInCaption;
    BOOL m_bTrackingLeave;
    CRect m_rectIcon;
    CToolTipCtrl* m_pCaptionToolTip;
    CKVXPFrameCaptionButton* m_pMaximizeButton;
    BOOL m_bFullScreen;
    CObList m_lstCaptionButtons;
};

// The borderless popup frame that shows a drop-down button's source toolbar while the button is held open.
#pragma once
#include "mfc/mfc.h"

class CKVXPDropDownToolbarButton;
class CKVXPDropDownToolBar;

class CKVXPDropDownFrame : public CMiniFrameWnd
{
    DECLARE_SERIAL(CKVXPDropDownFrame)
public:
    CKVXPDropDownFrame();
    ~CKVXPDropDownFrame() override;

    // x and y both -1 place the frame just inside the parent's client area.
    virtual BOOL Create(CWnd* pWndParent, int x, int y, CKVXPDropDownToolBar* pSourceBar);
    void RecalcLayout(BOOL bNotify = TRUE) override;

    CKVXPDropDownToolBar* GetToolBar() const { return m_pToolBar; }
    CKVXPDropDownToolBar* GetSourceBar() const { return m_pSourceBar; }
    CKVXPDropDownToolbarButton* GetButton() const { return m_pButton; }
    void SetButton(CKVXPDropDownToolbarButton* pButton) { m_pButton = pButton; }
    // The host bar runs horizontally, or there is no host bar.
    BOOL IsHostHorizontal() const;

    static constexpr UINT kToolBarId = 59431;

protected:
    void PostNcDestroy() override;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    afx_msg void OnDestroy();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnActivateApp(BOOL bActive, DWORD dwThreadID);
    DECLARE_MESSAGE_MAP()

    CKVXPDropDownToolbarButton* m_pButton;
    CKVXPDropDownToolBar* m_pToolBar;
    CKVXPDropDownToolBar* m_pSourceBar;
    int m_x;
    int m_y;
    BOOL m_bDestroyBarWindow;
    CString m_strCaption;
};

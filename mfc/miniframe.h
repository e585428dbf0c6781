// Mini frames: small-captioned popup frames, such as palettes and floating bars.
#pragma once

#include "mfc/frame.h"

// Mini frame styles, in bits of the window style that its window class leaves free.
#define MFS_SYNCACTIVE 0x00000100L   // the caption is active whenever the owner frame's is
#define MFS_4THICKFRAME 0x00000200L  // sized from the sides only, never from a corner
#define MFS_THICKFRAME 0x00000400L   // sized from the sides and corners
#define MFS_MOVEFRAME 0x00000800L    // dragging any edge moves the window instead of sizing it
#define MFS_BLOCKSYSMENU 0x00001000L // no system menu, from the mouse or the keyboard

class CMiniFrameWnd : public CFrameWnd
{
    DECLARE_DYNCREATE(CMiniFrameWnd)
public:
    CMiniFrameWnd() = default;

    // lpClassName NULL: a class with the dialog background. pParentWnd is the owner of a WS_POPUP window.
    virtual BOOL Create(LPCTSTR lpClassName, LPCTSTR lpWindowName, DWORD dwStyle, const RECT& rect,
        CWnd* pParentWnd = nullptr, UINT nID = 0);
    using CFrameWnd::CreateEx;
    BOOL CreateEx(DWORD dwExStyle, LPCTSTR lpClassName, LPCTSTR lpWindowName, DWORD dwStyle, const RECT& rect,
        CWnd* pParentWnd = nullptr, UINT nID = 0, LPVOID lpParam = nullptr) override;

    // The window rectangle around a client rectangle, for a mini frame of these styles.
    static void PASCAL CalcBorders(LPRECT lpClientRect, DWORD dwStyle = WS_THICKFRAME | WS_CAPTION,
        DWORD dwExStyle = 0);
    void CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType = 0) override;

protected:
    afx_msg BOOL OnNcActivate(BOOL bActive);
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    afx_msg LRESULT OnFloatStatus(WPARAM wParam, LPARAM lParam);

    // Hidden by FS_HIDE, so FS_SHOW may bring it back; a window the user closed stays closed.
    BOOL m_bTempHidden = FALSE;

    DECLARE_MESSAGE_MAP()
};

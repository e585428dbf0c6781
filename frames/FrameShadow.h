// The soft drop shadow of a top-level frame or dialog: four layered, never-active popup windows, one per side,
// kept just behind their owner and painted from one generated shadow image.
#pragma once
#include "mfc/mfc.h"

#include "themes/ControlRenderer.h"

class CKVXPFrameShadow;

class CKVXPShadowSideWnd : public CWnd
{
public:
    enum
    {
        sideLeft = 0,
        sideTop = 1,
        sideRight = 2,
        sideBottom = 3
    };

    CKVXPShadowSideWnd(CKVXPFrameShadow* pShadow, int nSide);
    ~CKVXPShadowSideWnd() override;
    CKVXPShadowSideWnd(const CKVXPShadowSideWnd&) = delete;
    CKVXPShadowSideWnd& operator=(const CKVXPShadowSideWnd&) = delete;

    // The registered class, "KVXPShadowSideWnd"; registered on first use.
    static LPCWSTR AFXAPI GetClassName();
    BOOL Create(CWnd* pOwner);
    // bForce repaints even when the size did not change.
    void UpdateLayered(BOOL bForce = FALSE);
    // The sizing code of a screen point: HTNOWHERE outside, HTBORDER when the owner cannot be resized.
    UINT HitTest(CPoint ptScreen) const;
    int GetSide() const { return m_nSide; }

protected:
    afx_msg void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    afx_msg BOOL OnNcActivate(BOOL bActive);
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

    void PostToOwner(UINT message, CPoint ptClient);
    void DeleteBitmap();

    CKVXPFrameShadow* m_pShadow;
    int m_nSide;
    HBITMAP m_hBitmap;
    // The size the bitmap was drawn for; the bitmap itself may be larger.
    CSize m_sizeBitmap;
    CSize m_sizeAllocated;
};

class CKVXPFrameShadow
{
public:
    CKVXPFrameShadow(CWnd* pOwner, BOOL bResizable);
    virtual ~CKVXPFrameShadow();
    CKVXPFrameShadow(const CKVXPFrameShadow&) = delete;
    CKVXPFrameShadow& operator=(const CKVXPFrameShadow&) = delete;

    // An empty size takes the owner's frame border; percents outside 0..100 and zero shape values take defaults.
    BOOL Create(CSize sizeShadow, int nDarkestPercent, int nLightestPercent, double dblShape1, double dblShape2);
    // clr -1 is the visual manager's colour for an active frame.
    void UpdateShadow(COLORREF clr);
    void Enable(BOOL bEnable);
    void Show(BOOL bShow);
    BOOL UpdatePosition();
    CSize GetShadowSize() const;

    CWnd* GetOwner() const { return m_pOwner; }
    BOOL IsEnabled() const { return m_bEnabled; }
    BOOL IsResizable() const { return m_bResizable; }
    BYTE GetAlpha() const { return m_nAlpha; }
    CKVXPShadowRenderer& GetRenderer() { return m_renderer; }
    // 0 left, 1 top, 2 right, 3 bottom; NULL before Create.
    CKVXPShadowSideWnd* GetSideWnd(int nSide) const
    {
        return nSide >= 0 && nSide < 4 ? m_pSides[nSide] : nullptr;
    }

protected:
    // Screen rectangles of the four sides around the owner's window rectangle.
    void GetSideRects(const CRect& rectOwner, CRect rects[4]) const;

    CWnd* m_pOwner;
    BYTE m_nAlpha;
    BOOL m_bResizable;
    CKVXPShadowRenderer m_renderer;
    BOOL m_bEnabled;
    CSize m_sizeShadow;
    int m_nDarkestPercent;
    int m_nLightestPercent;
    double m_dblShape1;
    double m_dblShape2;
    CKVXPShadowSideWnd* m_pSides[4];
};

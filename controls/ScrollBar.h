// The library's scroll-bar control: the system control keeps the scroll state and the SBM_ messages, while
// the embedded custom bar paints and tracks the mouse in the look the control's visual style selects.
#pragma once

#include "mfc/mfc.h"

#include "controls/ScrollBarImpl.h"

class CKVXPScrollBar;

// Owners copy the set as one block (15 32-bit values); every colour is -1 while not set.
struct CKVXPScrollBarColors
{
    COLORREF m_clrTrack = static_cast<COLORREF>(-1);
    COLORREF m_clrTrackPressed = static_cast<COLORREF>(-1);
    // Used while the bar is collapsed.
    COLORREF m_clrTrackCollapsed = static_cast<COLORREF>(-1);
    COLORREF m_clrTrackBorder = static_cast<COLORREF>(-1);
    COLORREF m_clrThumb = static_cast<COLORREF>(-1);
    COLORREF m_clrThumbPressed = static_cast<COLORREF>(-1);
    COLORREF m_clrThumbBorder = static_cast<COLORREF>(-1);
    COLORREF m_clrThumbBorderPressed = static_cast<COLORREF>(-1);
    COLORREF m_clrThumbCollapsed = static_cast<COLORREF>(-1);
    // A lighter or darker thumb under the mouse.
    BOOL m_bHotThumb = FALSE;
    BOOL m_bGradientThumb = FALSE;
    // Derived by CKVXPScrollBar::UpdateCustomColors.
    COLORREF m_clrThumbHot = static_cast<COLORREF>(-1);
    COLORREF m_clrGradientEnd = static_cast<COLORREF>(-1);
    COLORREF m_clrGradientEndHot = static_cast<COLORREF>(-1);
    COLORREF m_clrGradientEndPressed = static_cast<COLORREF>(-1);
};
static_assert(sizeof(CKVXPScrollBarColors) == 15 * sizeof(DWORD));

// lParam of KVXM_ON_DRAW_SCROLLBAR and KVXM_ON_ERASE_COMPACT_SCROLLBAR.
struct CKVXPScrollBarDrawInfo
{
    CDC* pDC;
    CKVXPScrollBar* pScrollBar;
    // 0 track, 1 arrow button, 2 thumb (also the collapsed thumb line).
    int nPart;
    RECT rect;
    BOOL bFirst;
    BOOL bHorz;
    BOOL bHighlighted;
    BOOL bPressed;
    BOOL bDisabled;
    BOOL bCompact;
    // An owner that erases a collapsed bar stores the colour of the collapsed thumb line here.
    COLORREF clrCompactThumb;
};

class CKVXPScrollBar : public CScrollBar, public CKVXPScrollBarImpl
{
    DECLARE_DYNAMIC(CKVXPScrollBar)
public:
    enum
    {
        styleSystem = 0,
        styleVisualManager = 1,
        styleOwnerDraw = 3,
        styleCustomColors = 4
    };

    CKVXPScrollBar();
    ~CKVXPScrollBar() override = default;

    // Both bases know the scroll state; callers pick by the arguments.
    using CScrollBar::GetScrollInfo;
    using CKVXPScrollBarImpl::GetScrollInfo;
    using CScrollBar::GetScrollPos;
    using CKVXPScrollBarImpl::GetScrollPos;
    using CScrollBar::SetScrollPos;
    using CKVXPScrollBarImpl::SetScrollPos;

    virtual void OnDraw(CDC* pDC);
    virtual BOOL DoScroll() { return ScrollByPart(this); }
    virtual int HitTest(CPoint ptScreen);

    void PreSubclassWindow() override { CScrollBar::PreSubclassWindow(); }
    BOOL PreTranslateMessage(MSG* pMsg) override;

    void DrawThumb(CDC* pDC, CRect rect, BOOL bHorz, BOOL bHighlighted, BOOL bPressed, BOOL bDisabled) override;
    void FillArea(CDC* pDC, CRect rect, BOOL bHorz) override;
    void DrawArrowButton(CDC* pDC, CRect rect, BOOL bHorz, BOOL bHighlighted, BOOL bPressed, BOOL bFirst,
                         BOOL bDisabled) override;
    void DrawTrack(CDC* pDC, CRect rect, BOOL bHorz, BOOL bHighlighted, BOOL bPressed, BOOL bFirst,
                   BOOL bDisabled) override;
    CWnd* GetDrawingWnd() override { return this; }

    BOOL IsRightToLeft() const;
    // Replays a drag between two screen points, as touch panning does.
    BOOL SimulateDrag(CPoint ptFrom, CPoint ptTo);
    // Call after storing a colour set.
    void UpdateCustomColors();
    BOOL UsesSystemDrawing() const;

    BOOL m_bAutoDelete;
    BOOL m_bOnGlass;
    int m_nVisualStyle;
    CKVXPScrollBarColors m_colors;
    // The layout direction reported while there is no window.
    BOOL m_bRightToLeft;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnCancelMode();
    afx_msg void OnNcDestroy();
    afx_msg LRESULT OnSetControlAero(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    BOOL IsThumbDragged() const { return m_nPressedPart == partThumb; }
    // The owner, or the parent when there is none.
    HWND GetNotifyWnd() const;
    LRESULT SendDrawInfo(UINT nMessage, CKVXPScrollBarDrawInfo& info);
    CKVXPScrollBarDrawInfo MakeDrawInfo(CDC* pDC, int nPart, const CRect& rect, BOOL bFirst, BOOL bHorz,
                                        BOOL bHighlighted, BOOL bPressed, BOOL bDisabled, BOOL bCompact);
    // Draws a thumb, collapsed thumb line or arrow face with the custom colours; answers the fill colour.
    COLORREF DrawCustomPart(CDC* pDC, CRect rect, BOOL bHorz, BOOL bHighlighted, BOOL bPressed, BOOL bDisabled);
    BOOL IsLayoutRTL() const;
};

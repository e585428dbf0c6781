// The outline that follows the mouse while a bar or a floating frame is dragged in outline mode.
#pragma once
#include "mfc/mfc.h"

class CKVXPDockManager;

class CKVXPDragFrameImpl
{
public:
    CKVXPDragFrameImpl();
    virtual ~CKVXPDragFrameImpl();
    CKVXPDragFrameImpl(const CKVXPDragFrameImpl&) = delete;
    CKVXPDragFrameImpl& operator=(const CKVXPDragFrameImpl&) = delete;

    // Binds the drag frame to the window it drags and to that window's dock manager.
    void Init(CWnd* pDraggedWnd);
    // Follows the cursor from the last point; draws only once the system drag threshold is passed.
    void MoveDragFrame(BOOL bForceMove = FALSE);
    // Removes the outline; with bClearInternalRects the rectangles are forgotten too.
    void EndDrawDragFrame(BOOL bClearInternalRects = TRUE);
    void ResetState();
    BOOL IsMoving() const { return m_bDragStarted; }

    CPoint m_ptHot;
    CRect m_rectDrag;
    CRect m_rectExpectedDocked;
    CObject* m_pFinalTargetBar;
    CObject* m_pOldTargetBar;
    BOOL m_bTabMode;
    BOOL m_bDragStarted;
    int m_nInsertedTabID;
    CKVXPDockManager* m_pDockManager;
    CWnd* m_pDraggedWnd;
    CObject* m_pTargetBar;

protected:
    void DrawFrame(const CRect& rect);
    BOOL m_bFrameShown;
};

// Translucent drag window (slider feedback): a topmost tool window that never activates, filled with one colour
// at an opacity. Only the plain rectangle shape exists so far.
class CKVXPTranslucentWnd : public CWnd
{
public:
    // 0xFF000000 stands for the global highlight colour.
    CKVXPTranslucentWnd(int nShape, COLORREF clr, BYTE nAlpha);
    ~CKVXPTranslucentWnd() override;

    // A NULL owner stands for the main window.
    BOOL Create(const CRect& rectScreen, CWnd* pWndOwner = nullptr, BOOL bAutoDelete = TRUE);
    void Show(const CRect& rectScreen, int nShape = 0, HWND hwndTarget = nullptr);
    void Hide();
    CRect GetShownRect() const { return m_rectShown; }

    CWnd* m_pWndRepaint;

protected:
    void PostNcDestroy() override;
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

    HWND m_hwndTarget;
    int m_nShape;
    BYTE m_nAlpha;
    CBrush m_brush;
    CRect m_rectShown;
    BOOL m_bAutoDelete;
};

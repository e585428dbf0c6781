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

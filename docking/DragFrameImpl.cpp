#include "docking/DragFrameImpl.h"

#include "core/GlobalData.h"
#include "docking/BaseControlBar.h"
#include "docking/DockManager.h"

CKVXPDragFrameImpl::CKVXPDragFrameImpl()
    : m_ptHot(0, 0), m_rectDrag(0, 0, 0, 0), m_rectExpectedDocked(0, 0, 0, 0), m_pFinalTargetBar(nullptr),
      m_pOldTargetBar(nullptr), m_bTabMode(FALSE), m_bDragStarted(FALSE), m_nInsertedTabID(-1),
      m_pDockManager(nullptr), m_pDraggedWnd(nullptr), m_pTargetBar(nullptr), m_bFrameShown(FALSE)
{
}

CKVXPDragFrameImpl::~CKVXPDragFrameImpl()
{
    if (m_bFrameShown)
        DrawFrame(m_rectDrag);
}

void CKVXPDragFrameImpl::Init(CWnd* pDraggedWnd)
{
    m_pDraggedWnd = pDraggedWnd;
    m_pDockManager = nullptr;
    if (pDraggedWnd == nullptr)
        return;
    if (pDraggedWnd->IsKindOf(RUNTIME_CLASS(CKVXPBaseControlBar)))
        m_pDockManager = static_cast<CKVXPBaseControlBar*>(pDraggedWnd)->GetDockManagerOfSite();
    else
        m_pDockManager = CKVXPDockManager::FindForFrame(GetTopLevelParentFrame(pDraggedWnd, FALSE));
}

// The outline is drawn inverted on the screen: drawing the same rectangle again removes it.
void CKVXPDragFrameImpl::DrawFrame(const CRect& rect)
{
    HDC hDC = ::GetDC(nullptr);
    if (hDC == nullptr)
        return;
    CRect rectOuter(rect);
    for (int i = 0; i < 3 && rectOuter.Width() > 2 && rectOuter.Height() > 2; i++)
    {
        ::DrawFocusRect(hDC, rectOuter);
        rectOuter.DeflateRect(1, 1);
    }
    ::ReleaseDC(nullptr, hDC);
}

void CKVXPDragFrameImpl::MoveDragFrame(BOOL bForceMove)
{
    if (m_pDraggedWnd == nullptr || m_pDraggedWnd->GetSafeHwnd() == nullptr)
        return;
    m_pFinalTargetBar = nullptr;

    CPoint ptCursor;
    ::GetCursorPos(&ptCursor);
    const CSize sizeOffset = ptCursor - m_ptHot;
    if (!m_bDragStarted && !bForceMove && std::abs(sizeOffset.cx) < ::GetSystemMetrics(SM_CXDRAG) &&
        std::abs(sizeOffset.cy) < ::GetSystemMetrics(SM_CYDRAG))
        return;

    CRect rectNew;
    m_pDraggedWnd->GetWindowRect(rectNew);
    rectNew.OffsetRect(sizeOffset);
    if (m_bFrameShown && rectNew == m_rectDrag)
        return;
    if (m_bFrameShown)
        DrawFrame(m_rectDrag);
    m_rectDrag = rectNew;
    DrawFrame(m_rectDrag);
    m_bFrameShown = TRUE;
    m_bDragStarted = TRUE;
}

void CKVXPDragFrameImpl::EndDrawDragFrame(BOOL bClearInternalRects)
{
    if (m_bFrameShown)
        DrawFrame(m_rectDrag);
    m_bFrameShown = FALSE;
    m_pFinalTargetBar = bClearInternalRects ? m_pTargetBar : nullptr;
    if (bClearInternalRects)
    {
        m_rectDrag.SetRectEmpty();
        m_rectExpectedDocked.SetRectEmpty();
    }
    m_pTargetBar = nullptr;
    m_bDragStarted = FALSE;
    m_nInsertedTabID = -1;
}

void CKVXPDragFrameImpl::ResetState()
{
    m_pFinalTargetBar = nullptr;
    m_pOldTargetBar = nullptr;
    m_pTargetBar = nullptr;
    m_bTabMode = FALSE;
    m_nInsertedTabID = -1;
}

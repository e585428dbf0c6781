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

// ---------------------------------------------------------------------------------------------------------------
// Translucent feedback window of drags

BEGIN_MESSAGE_MAP(CKVXPTranslucentWnd, CWnd)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
END_MESSAGE_MAP()

CKVXPTranslucentWnd::CKVXPTranslucentWnd(int nShape, COLORREF clr, BYTE nAlpha)
    : m_pWndRepaint(nullptr), m_hwndTarget(nullptr), m_nShape(nShape), m_nAlpha(nAlpha), m_bAutoDelete(TRUE)
{
    m_brush.CreateSolidBrush(clr == 0xFF000000 ? GetGlobalData()->m_clrHilite : clr);
    m_rectShown.SetRectEmpty();
}

CKVXPTranslucentWnd::~CKVXPTranslucentWnd() = default;

BOOL CKVXPTranslucentWnd::Create(const CRect& rectScreen, CWnd* pWndOwner, BOOL bAutoDelete)
{
    m_bAutoDelete = bAutoDelete;
    CWnd* pOwner = pWndOwner != nullptr ? pWndOwner : AfxGetMainWnd();
    const CString strClass = AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW));
    const DWORD dwExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE | WS_EX_LAYERED;
    if (!CWnd::CreateEx(dwExStyle, strClass, L"", WS_POPUP, rectScreen.left, rectScreen.top, rectScreen.Width(),
                        rectScreen.Height(), AfxGetSafeHwnd(pOwner), nullptr))
    {
        return FALSE;
    }
    GetGlobalData()->SetLayeredWindowAttributes(m_hWnd, 0, m_nAlpha, LWA_ALPHA);
    m_rectShown = rectScreen;
    SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    return TRUE;
}

void CKVXPTranslucentWnd::Show(const CRect& rectScreen, int nShape, HWND hwndTarget)
{
    m_nShape = nShape;
    m_hwndTarget = hwndTarget;
    m_rectShown = rectScreen;
    if (m_hWnd == nullptr)
    {
        return;
    }
    SetWindowPos(&CWnd::wndTopMost, rectScreen.left, rectScreen.top, rectScreen.Width(), rectScreen.Height(),
                 SWP_NOACTIVATE | SWP_SHOWWINDOW);
    RedrawWindow();
}

void CKVXPTranslucentWnd::Hide()
{
    if (m_hWnd == nullptr)
    {
        return;
    }
    ShowWindow(SW_HIDE);
    if (AfxGetSafeHwnd(m_pWndRepaint) != nullptr)
    {
        m_pWndRepaint->UpdateWindow();
    }
}

BOOL CKVXPTranslucentWnd::OnEraseBkgnd(CDC* /*pDC*/)
{
    return TRUE;
}

void CKVXPTranslucentWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect rectClient;
    GetClientRect(rectClient);
    dc.FillRect(rectClient, &m_brush);
}

void CKVXPTranslucentWnd::PostNcDestroy()
{
    if (m_bAutoDelete)
    {
        delete this;
    }
}

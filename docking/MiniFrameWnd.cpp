#include "docking/MiniFrameWnd.h"

#include "core/GlobalData.h"
#include "docking/ControlBar.h"
#include "docking/DockBar.h"
#include "docking/DockManager.h"

const UINT KVXPMSG_CHECKEMPTYMINIFRAME = ::RegisterWindowMessageW(L"KVXPMSG_CHECKEMPTYMINIFRAME");

namespace
{
// Floating bars by control id; handles, never pointers, so a destroyed bar is only ever a stale handle.
CMap<UINT, UINT, HWND, HWND>& FloatingBars()
{
    static CMap<UINT, UINT, HWND, HWND> s_map;
    return s_map;
}

// The sensitivity with which a dragged mini frame looks for a dock bar.
constexpr int kDockSensitivity = 15;
} // namespace

IMPLEMENT_DYNCREATE(CKVXPMiniFrameWnd, CWnd)

BEGIN_MESSAGE_MAP(CKVXPMiniFrameWnd, CWnd)
    ON_WM_SIZE()
    ON_WM_CLOSE()
    ON_WM_NCLBUTTONDBLCLK()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_CANCELMODE()
    ON_WM_GETMINMAXINFO()
    ON_REGISTERED_MESSAGE(KVXPMSG_CHECKEMPTYMINIFRAME, OnCheckEmptyMiniFrame)
END_MESSAGE_MAP()

CKVXPMiniFrameWnd::CKVXPMiniFrameWnd()
    : m_hEmbeddedBar(nullptr), m_pDockManager(nullptr), m_bCaptured(FALSE), m_bPinned(FALSE), m_ptHot(-1, -1),
      m_rectRecentFloatingRect(0, 0, 0, 0), m_hWndToDestroyOnRelease(nullptr), m_hParentWnd(nullptr)
{
}

CKVXPMiniFrameWnd::~CKVXPMiniFrameWnd() = default;

BOOL CKVXPMiniFrameWnd::Create(LPCWSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
    CCreateContext* pContext)
{
    return CreateEx(0, lpszWindowName, dwStyle, rect, pParentWnd, pContext);
}

// Until the frame draws its own caption (with its buttons) the system caption stands in.
BOOL CKVXPMiniFrameWnd::CreateEx(DWORD dwStyleEx, LPCWSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
    CWnd* pParentWnd, CCreateContext* pContext)
{
    CString strClass;
    GetGlobalData()->RegisterWindowClass(&strClass, L"KVXPMiniFrame");
    m_hParentWnd = AfxGetSafeHwnd(pParentWnd);
    if (m_pDockManager == nullptr)
        m_pDockManager = CKVXPDockManager::FindForFrame(pParentWnd);

    dwStyle |= WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    if (!CWnd::CreateEx(dwStyleEx | WS_EX_TOOLWINDOW, strClass, lpszWindowName != nullptr ? lpszWindowName : L"",
            dwStyle, rect, pParentWnd, 0, pContext))
        return FALSE;
    m_dragFrameImpl.Init(this);
    if (m_pDockManager != nullptr)
        m_pDockManager->AddMiniFrame(this);
    return TRUE;
}

void CKVXPMiniFrameWnd::PostNcDestroy()
{
    CKVXPDockManager* pManager = CKVXPDockManager::FindForFrame(CWnd::FromHandlePermanent(m_hParentWnd));
    if (pManager != nullptr)
        pManager->RemoveMiniFrame(this);
    delete this;
}

void CKVXPMiniFrameWnd::AddControlBar(CKVXPBaseControlBar* pBar)
{
    if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr)
        return;
    m_hEmbeddedBar = pBar->GetSafeHwnd();
    RegisterFloatingBar(pBar, TRUE);
    CString strName;
    pBar->GetWindowText(strName);
    SetWindowText(strName);
}

void CKVXPMiniFrameWnd::RemoveControlBar(CKVXPBaseControlBar* pBar, BOOL bDestroy, BOOL bKeepFrame)
{
    if (pBar == nullptr || pBar->GetSafeHwnd() != m_hEmbeddedBar || m_hEmbeddedBar == nullptr)
        return;
    m_hEmbeddedBar = nullptr;
    RegisterFloatingBar(pBar, FALSE);
    if (bDestroy)
        pBar->DestroyWindow();
    if (!bKeepFrame && m_hWnd != nullptr)
        PostMessageW(KVXPMSG_CHECKEMPTYMINIFRAME, 0, 0);
}

int CKVXPMiniFrameWnd::GetBarCount() const
{
    return m_hEmbeddedBar != nullptr && ::IsWindow(m_hEmbeddedBar) && CWnd::FromHandlePermanent(m_hEmbeddedBar) != nullptr
        ? 1 : 0;
}

int CKVXPMiniFrameWnd::GetVisibleBarCount() const
{
    return GetBarCount() == 1 && (::GetWindowLongW(m_hEmbeddedBar, GWL_STYLE) & WS_VISIBLE) != 0 ? 1 : 0;
}

CWnd* CKVXPMiniFrameWnd::GetControlBar() const
{
    return GetBarCount() == 1 ? CWnd::FromHandlePermanent(m_hEmbeddedBar) : nullptr;
}

CWnd* CKVXPMiniFrameWnd::GetFirstVisibleBar() const
{
    return GetVisibleBarCount() == 1 ? CWnd::FromHandlePermanent(m_hEmbeddedBar) : nullptr;
}

void CKVXPMiniFrameWnd::OnFrameSized()
{
    CWnd* pBar = GetControlBar();
    if (pBar == nullptr || m_hWnd == nullptr)
        return;
    CRect rectClient;
    GetClientRect(rectClient);
    pBar->SetWindowPos(nullptr, 0, 0, rectClient.Width(), rectClient.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

void CKVXPMiniFrameWnd::AdjustLayout()
{
    OnFrameSized();
    if (m_hWnd != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN);
}

BOOL CKVXPMiniFrameWnd::DockToRecentPosition()
{
    CWnd* pWnd = GetControlBar();
    if (pWnd == nullptr || !pWnd->IsKindOf(RUNTIME_CLASS(CKVXPControlBar)))
        return FALSE;
    CKVXPControlBar* pBar = static_cast<CKVXPControlBar*>(pWnd);
    if (!pBar->DockIntoBar(pBar->GetRecentDockBar(), nullptr, 2))
        return FALSE;
    pBar->ShowWindow(SW_SHOWNA);
    pBar->RecalcDockSiteLayout();
    return TRUE;
}

BOOL CKVXPMiniFrameWnd::CanClose() const
{
    CWnd* pWnd = GetControlBar();
    return pWnd != nullptr && pWnd->IsKindOf(RUNTIME_CLASS(CKVXPBaseControlBar)) &&
        static_cast<CKVXPBaseControlBar*>(pWnd)->CanClose();
}

// The bar is hidden with its frame, so that the bars menu can show it again.
void CKVXPMiniFrameWnd::CloseFrame()
{
    CWnd* pWnd = GetControlBar();
    if (pWnd != nullptr && pWnd->IsKindOf(RUNTIME_CLASS(CKVXPBaseControlBar)))
        static_cast<CKVXPBaseControlBar*>(pWnd)->ShowBar(FALSE, FALSE, FALSE);
    else if (m_hWnd != nullptr)
        ShowWindow(SW_HIDE);
}

int CKVXPMiniFrameWnd::GetCaptionHeight() const
{
    return ::GetSystemMetrics(SM_CYSMCAPTION);
}

void CKVXPMiniFrameWnd::EnterDragMode(HWND hWndToDestroy)
{
    if (m_hWnd == nullptr)
        return;
    m_hWndToDestroyOnRelease = hWndToDestroy;
    ::GetCursorPos(&m_ptHot);
    SetCapture();
    m_bCaptured = TRUE;
}

void CKVXPMiniFrameWnd::EndDrag()
{
    m_bCaptured = FALSE;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    if (m_hWndToDestroyOnRelease != nullptr && ::IsWindow(m_hWndToDestroyOnRelease))
        ::DestroyWindow(m_hWndToDestroyOnRelease);
    m_hWndToDestroyOnRelease = nullptr;
}

void CKVXPMiniFrameWnd::RegisterFloatingBar(CKVXPBaseControlBar* pBar, BOOL bRegister)
{
    if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr)
        return;
    const UINT nID = static_cast<UINT>(pBar->GetDlgCtrlID());
    if (bRegister)
        FloatingBars().SetAt(nID, pBar->GetSafeHwnd());
    else
    {
        HWND hWnd = nullptr;
        if (FloatingBars().Lookup(nID, hWnd) && hWnd == pBar->GetSafeHwnd())
            FloatingBars().RemoveKey(nID);
    }
}

CKVXPBaseControlBar* CKVXPMiniFrameWnd::FindFloatingBar(UINT nID)
{
    HWND hWnd = nullptr;
    if (!FloatingBars().Lookup(nID, hWnd) || !::IsWindow(hWnd))
        return nullptr;
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    return pWnd != nullptr && pWnd->IsKindOf(RUNTIME_CLASS(CKVXPBaseControlBar)) ? static_cast<CKVXPBaseControlBar*>(pWnd)
                                                                                 : nullptr;
}

void CKVXPMiniFrameWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    OnFrameSized();
}

void CKVXPMiniFrameWnd::OnClose()
{
    if (CanClose())
        CloseFrame();
}

void CKVXPMiniFrameWnd::OnNcLButtonDblClk(UINT nHitTest, CPoint point)
{
    if (nHitTest == HTCAPTION && DockToRecentPosition())
        return;
    CWnd::OnNcLButtonDblClk(nHitTest, point);
}

// A press handed on by the floating bar moves the frame with the mouse.
void CKVXPMiniFrameWnd::OnLButtonDown(UINT /*nFlags*/, CPoint /*point*/)
{
    EnterDragMode(nullptr);
}

void CKVXPMiniFrameWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    if (!m_bCaptured)
    {
        CWnd::OnMouseMove(nFlags, point);
        return;
    }
    CPoint ptCursor;
    ::GetCursorPos(&ptCursor);
    const CSize sizeOffset = ptCursor - m_ptHot;
    if (sizeOffset == CSize(0, 0))
        return;
    m_ptHot = ptCursor;
    CRect rect;
    GetWindowRect(rect);
    rect.OffsetRect(sizeOffset);
    SetWindowPos(nullptr, rect.left, rect.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);

    CWnd* pWnd = GetControlBar();
    if (pWnd == nullptr || !pWnd->IsKindOf(RUNTIME_CLASS(CKVXPControlBar)))
        return;
    CKVXPControlBar* pBar = static_cast<CKVXPControlBar*>(pWnd);
    CKVXPBaseControlBar* pDockBar = nullptr;
    if (pBar->CanBeDocked() && pBar->TrackDockingMove(kDockSensitivity, pDockBar) && pDockBar != nullptr)
        pBar->DockIntoRow(pDockBar);
}

void CKVXPMiniFrameWnd::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (m_bCaptured)
    {
        EndDrag();
        return;
    }
    CWnd::OnLButtonUp(nFlags, point);
}

void CKVXPMiniFrameWnd::OnCancelMode()
{
    CWnd::OnCancelMode();
    if (m_bCaptured)
        EndDrag();
}

// The frame may be as small as its caption allows, not as the system caption's buttons would ask.
void CKVXPMiniFrameWnd::OnGetMinMaxInfo(MINMAXINFO* lpMMI)
{
    CWnd::OnGetMinMaxInfo(lpMMI);
    const int nMin = GetCaptionHeight() + 15;
    lpMMI->ptMinTrackSize = CPoint(nMin, nMin);
}

LRESULT CKVXPMiniFrameWnd::OnCheckEmptyMiniFrame(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    if (GetBarCount() == 0 && m_hWnd != nullptr)
        DestroyWindow();
    return 0;
}

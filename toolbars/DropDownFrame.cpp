#include "toolbars/DropDownFrame.h"

#include <algorithm>

#include "core/GlobalData.h"
#include "core/Utilities.h"
#include "themes/VisualManager.h"
#include "toolbars/DropDownToolBar.h"
#include "toolbars/DropDownToolbarButton.h"

IMPLEMENT_SERIAL(CKVXPDropDownFrame, CMiniFrameWnd, VERSIONABLE_SCHEMA | 1)

BEGIN_MESSAGE_MAP(CKVXPDropDownFrame, CMiniFrameWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_MOUSEACTIVATE()
    ON_WM_DESTROY()
    ON_WM_ERASEBKGND()
    ON_WM_ACTIVATEAPP()
END_MESSAGE_MAP()

namespace
{
constexpr DWORD kTbStyleFlat = 0x0800;
constexpr DWORD kAlignLeftRight = 0x5000;
constexpr DWORD kAlignTopBottom = 0xA000;
constexpr int kBorder = 2;
} // namespace

CKVXPDropDownFrame::CKVXPDropDownFrame()
    : m_pButton(nullptr), m_pToolBar(nullptr), m_pSourceBar(nullptr), m_x(0), m_y(0), m_bDestroyBarWindow(TRUE)
{
}

CKVXPDropDownFrame::~CKVXPDropDownFrame()
{
    if (m_pToolBar == nullptr)
        return;
    // The buttons are the source bar's: the copy only borrowed them.
    m_pToolBar->m_lstButtons.RemoveAll();
    if (m_bDestroyBarWindow && m_pToolBar->GetSafeHwnd() != nullptr)
        m_pToolBar->DestroyWindow();
    delete m_pToolBar;
    m_pToolBar = nullptr;
}

BOOL CKVXPDropDownFrame::IsHostHorizontal() const
{
    const CKVXPToolBar* pHost =
        m_pButton != nullptr ? DYNAMIC_DOWNCAST(CKVXPToolBar, m_pButton->GetParentWnd()) : nullptr;
    return pHost == nullptr || pHost->IsHorizontalBar();
}

BOOL CKVXPDropDownFrame::Create(CWnd* pWndParent, int x, int y, CKVXPDropDownToolBar* pSourceBar)
{
    const CString strClass = AfxRegisterWndClass(CS_SAVEBITS, ::LoadCursor(nullptr, IDC_ARROW),
                                                 reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1)));
    m_pSourceBar = pSourceBar;
    m_x = x;
    m_y = y;
    if (x == -1 && y == -1)
    {
        m_x = m_y = 0;
        if (AfxGetSafeHwnd(pWndParent) != nullptr)
        {
            CPoint pt(0, 0);
            pWndParent->ClientToScreen(&pt);
            m_x = pt.x + 5;
            m_y = pt.y + 5;
        }
    }

    DWORD dwExStyle = 0;
    CWnd* pOwner = nullptr;
    if (AfxGetSafeHwnd(pWndParent) != nullptr)
    {
        if ((pWndParent->GetExStyle() & WS_EX_LAYOUTRTL) != 0)
            dwExStyle |= WS_EX_LAYOUTRTL;
        pOwner = pWndParent->GetOwner();
    }
    if (!CMiniFrameWnd::CreateEx(dwExStyle, strClass, m_strCaption, WS_POPUP, CRect(m_x, m_y, m_x, m_y), pOwner, 0))
        return FALSE;
    ShowWindow(SW_SHOWNOACTIVATE);
    return TRUE;
}

int CKVXPDropDownFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CMiniFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (m_pSourceBar == nullptr)
        return -1;

    CObject* pObject = m_pSourceBar->GetRuntimeClass()->CreateObject();
    m_pToolBar = DYNAMIC_DOWNCAST(CKVXPDropDownToolBar, pObject);
    if (m_pToolBar == nullptr)
    {
        delete pObject;
        return -1;
    }

    // The copy runs across the host bar: a column under a horizontal bar, a row beside a vertical one.
    const DWORD dwAlign = IsHostHorizontal() ? kAlignLeftRight : kAlignTopBottom;
    if (!m_pToolBar->CreateToolbarEx(this, kTbStyleFlat, WS_CHILD | WS_VISIBLE | dwAlign, CRect(1, 1, 1, 1),
                                     kToolBarId))
    {
        delete m_pToolBar;
        m_pToolBar = nullptr;
        return -1;
    }

    m_pToolBar->m_bLocked = TRUE;
    m_pSourceBar->m_Images.CopyTo(m_pToolBar->m_Images);
    m_pSourceBar->m_ColdImages.CopyTo(m_pToolBar->m_ColdImages);
    m_pSourceBar->m_DisabledImages.CopyTo(m_pToolBar->m_DisabledImages);
    m_pSourceBar->m_LargeImages.CopyTo(m_pToolBar->m_LargeImages);
    m_pSourceBar->m_LargeColdImages.CopyTo(m_pToolBar->m_LargeColdImages);
    m_pSourceBar->m_LargeDisabledImages.CopyTo(m_pToolBar->m_LargeDisabledImages);
    m_pToolBar->m_sizeButtonLocked = m_pSourceBar->m_sizeButtonLocked;
    m_pToolBar->m_sizeImageLocked = m_pSourceBar->m_sizeImageLocked;
    m_pToolBar->m_sizeCurButtonLocked = m_pSourceBar->m_sizeCurButtonLocked;
    m_pToolBar->m_sizeCurImageLocked = m_pSourceBar->m_sizeCurImageLocked;
    m_pToolBar->SetControlBarStyle(m_pToolBar->GetControlBarStyle() & ~static_cast<DWORD>(CBRS_GRIPPER));
    m_pToolBar->SetOwner(m_pSourceBar->GetOwner());
    m_pToolBar->m_bTextLabels = m_pSourceBar->m_bTextLabels;
    m_pToolBar->m_lstButtons.AddTail(&m_pSourceBar->m_lstButtons);

    RecalcLayout();
    m_pToolBar->SetCapture();
    return 0;
}

void CKVXPDropDownFrame::RecalcLayout(BOOL /*bNotify*/)
{
    if (GetSafeHwnd() == nullptr || m_pToolBar == nullptr || m_pToolBar->GetSafeHwnd() == nullptr)
        return;

    CSize size;
    m_pToolBar->ComputeContentSize(size, IsHostHorizontal());
    size.cx += 6;
    size.cy += 8;

    int x = m_x;
    int y = m_y;
    CRect rectWork;
    GetUtilities()->GetMonitorRect(&rectWork, CPoint(m_x, m_y), TRUE);
    if (x + size.cx > rectWork.right)
    {
        CWnd* pHost = m_pButton != nullptr ? m_pButton->GetParentWnd() : nullptr;
        if (!IsHostHorizontal() && AfxGetSafeHwnd(pHost) != nullptr)
        {
            CRect rectHost;
            pHost->GetWindowRect(rectHost);
            x = rectHost.left - size.cx;
        }
        else
        {
            x = rectWork.right - size.cx - 1;
        }
    }
    if (y + size.cy > rectWork.bottom)
    {
        if (m_pButton != nullptr)
            y -= m_pButton->m_rect.Height() + size.cy + 4;
        else
            y = std::max(0, y - static_cast<int>(size.cy));
    }
    SetWindowPos(nullptr, x, y, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

void CKVXPDropDownFrame::OnSize(UINT nType, int cx, int cy)
{
    CMiniFrameWnd::OnSize(nType, cx, cy);
    if (m_pToolBar != nullptr && m_pToolBar->GetSafeHwnd() != nullptr)
        m_pToolBar->SetWindowPos(nullptr, kBorder, kBorder, cx - 2 * kBorder, cy - 2 * kBorder,
                                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void CKVXPDropDownFrame::OnPaint()
{
    CPaintDC dc(this);
    CRect rectClient;
    GetClientRect(rectClient);
    dc.FillRect(rectClient, &GetGlobalData()->m_brBarFace);
    CKVXPVisualManager::GetCurrent()->DrawFloatingToolbarBorder(&dc, m_pToolBar, rectClient,
                                                                 CRect(kBorder, kBorder, kBorder, kBorder));
}

BOOL CKVXPDropDownFrame::OnEraseBkgnd(CDC* pDC)
{
    CRect rectClient;
    GetClientRect(rectClient);
    pDC->FillSolidRect(rectClient, GetGlobalData()->m_clrBarFace);
    return TRUE;
}

int CKVXPDropDownFrame::OnMouseActivate(CWnd* /*pDesktopWnd*/, UINT /*nHitTest*/, UINT /*message*/)
{
    return MA_NOACTIVATE;
}

void CKVXPDropDownFrame::OnActivateApp(BOOL bActive, DWORD /*dwThreadID*/)
{
    if (!bActive && !CKVXPToolBar::IsCustomizeMode())
        DestroyWindow();
}

void CKVXPDropDownFrame::OnDestroy()
{
    if (m_pButton != nullptr)
    {
        m_pButton->ClearDropDownFrame();
        m_pButton->m_nStyle &= ~TBBS_PRESSED;
        // The host bar still holds the press that opened the frame: a release ends it.
        if (auto* pHost = DYNAMIC_DOWNCAST(CKVXPToolBar, m_pButton->GetParentWnd());
            pHost != nullptr && pHost->GetSafeHwnd() != nullptr)
        {
            CPoint point;
            ::GetCursorPos(&point);
            pHost->ScreenToClient(&point);
            pHost->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(point.x, point.y));
        }
    }
    CMiniFrameWnd::OnDestroy();
}

void CKVXPDropDownFrame::PostNcDestroy()
{
    if (m_pButton != nullptr)
    {
        if (m_pButton->GetDropDownFrame() == this)
            m_pButton->ClearDropDownFrame();
        m_pButton->CancelPopupState();
    }
    CMiniFrameWnd::PostNcDestroy();
}

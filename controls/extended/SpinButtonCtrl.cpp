#include "mfc/mfc.h"

#include "controls/extended/SpinButtonCtrl.h"

#include "controls/Edit.h"
#include "core/GlobalData.h"
#include "core/Utilities.h"
#include "core/Wnd.h"
#include "docking/BaseControlBar.h"

IMPLEMENT_DYNCREATE(CKVXPSpinButtonCtrl, CSpinButtonCtrl)

BEGIN_MESSAGE_MAP(CKVXPSpinButtonCtrl, CSpinButtonCtrl)
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_CANCELMODE()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
    ON_WM_SETTINGCHANGE()
    ON_MESSAGE(CKVXPSpinButtonCtrl::s_nRedrawMessage, OnRedraw)
    ON_REGISTERED_MESSAGE(KVXM_ONSETCONTROLAERO, OnSetControlAero)
    ON_REGISTERED_MESSAGE(KVXM_ONSETCONTROLVMMODE, OnSetControlVMMode)
    ON_REGISTERED_MESSAGE(KVXM_ROUNDED_CORNERS_ALLOWED, OnRoundedCornersAllowed)
END_MESSAGE_MAP()

CKVXPSpinButtonCtrl::CKVXPSpinButtonCtrl()
    : m_bOnGlass(FALSE), m_bVisualManagerStyle(GetGlobalData()->m_bControlsUseVisualManager),
      m_bDarkModeRefresh(FALSE), m_clrBackground((COLORREF)-1), m_bEmbedded(FALSE), m_bUpPressed(FALSE),
      m_bDownPressed(FALSE), m_bUpHot(FALSE), m_bDownHot(FALSE), m_bTracked(FALSE), m_bVisualManagerStyleSet(FALSE),
      m_pToolbarButton(nullptr)
{
}

CKVXPEdit* CKVXPSpinButtonCtrl::GetBuddyEdit() const
{
    if (GetSafeHwnd() == nullptr || (GetStyle() & (UDS_ALIGNRIGHT | UDS_ALIGNLEFT)) == 0)
        return nullptr;
    const HWND hWndBuddy = reinterpret_cast<HWND>(::SendMessage(m_hWnd, UDM_GETBUDDY, 0, 0));
    if (hWndBuddy == nullptr)
        return nullptr;
    return DYNAMIC_DOWNCAST(CKVXPEdit, CWnd::FromHandlePermanent(hWndBuddy));
}

void CKVXPSpinButtonCtrl::PostRedraw()
{
    if (GetSafeHwnd() != nullptr)
        PostMessage(s_nRedrawMessage);
}

void CKVXPSpinButtonCtrl::Redraw()
{
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CKVXPSpinButtonCtrl::HitHalves(CPoint point, BOOL& bUp, BOOL& bDown) const
{
    CRect rect;
    GetClientRect(&rect);
    bUp = FALSE;
    bDown = FALSE;
    if (!rect.PtInRect(point))
        return;
    if ((GetStyle() & UDS_HORZ) != 0)
    {
        const int xMid = (rect.left + rect.right) / 2;
        bUp = point.x >= xMid;
        bDown = !bUp;
    }
    else
    {
        const int yMid = (rect.top + rect.bottom) / 2;
        bUp = point.y < yMid;
        bDown = !bUp;
    }
}

BOOL CKVXPSpinButtonCtrl::OnEraseBkgnd(CDC* pDC)
{
    if (!m_bVisualManagerStyle)
        return CSpinButtonCtrl::OnEraseBkgnd(pDC);
    // The first erase joins a CKVXPEdit buddy so that the edit lays its frame around both windows.
    const HWND hWndBuddy = reinterpret_cast<HWND>(::SendMessage(m_hWnd, UDM_GETBUDDY, 0, 0));
    auto* pEdit = DYNAMIC_DOWNCAST(CKVXPEdit, CWnd::FromHandlePermanent(hWndBuddy));
    if (pEdit != nullptr && pEdit->GetSafeHwnd() != nullptr && m_hWndJoinedEdit != hWndBuddy)
    {
        m_hWndJoinedEdit = hWndBuddy;
        pEdit->SetSpinBuddy(m_hWnd);
        pEdit->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);
    }
    return TRUE;
}

void CKVXPSpinButtonCtrl::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (m_bVisualManagerStyle)
        HitHalves(point, m_bUpPressed, m_bDownPressed);
    CSpinButtonCtrl::OnLButtonDown(nFlags, point);
}

void CKVXPSpinButtonCtrl::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (m_bVisualManagerStyle)
        m_bUpPressed = m_bDownPressed = m_bUpHot = m_bDownHot = FALSE;
    CSpinButtonCtrl::OnLButtonUp(nFlags, point);
}

void CKVXPSpinButtonCtrl::OnCancelMode()
{
    CSpinButtonCtrl::OnCancelMode();
    if (m_bVisualManagerStyle)
        m_bUpPressed = m_bDownPressed = m_bUpHot = m_bDownHot = FALSE;
}

void CKVXPSpinButtonCtrl::OnMouseMove(UINT nFlags, CPoint point)
{
    if (!m_bVisualManagerStyle)
    {
        CSpinButtonCtrl::OnMouseMove(nFlags, point);
        return;
    }
    const BOOL bWasUpHot = m_bUpHot;
    const BOOL bWasDownHot = m_bDownHot;
    HitHalves(point, m_bUpHot, m_bDownHot);
    if ((nFlags & MK_LBUTTON) != 0)
    {
        m_bUpPressed = m_bUpHot;
        m_bDownPressed = m_bDownHot;
    }
    CSpinButtonCtrl::OnMouseMove(nFlags, point);
    if (bWasUpHot != m_bUpHot || bWasDownHot != m_bDownHot)
        Redraw();
    if (!m_bTracked)
    {
        m_bTracked = TRUE;
        GetUtilities()->TrackMouse(this, TME_LEAVE, HOVER_DEFAULT, TRUE);
    }
}

void CKVXPSpinButtonCtrl::OnMouseLeave()
{
    if (!m_bVisualManagerStyle)
    {
        Default();
        return;
    }
    m_bTracked = FALSE;
    if (m_bUpPressed || m_bDownPressed || m_bUpHot || m_bDownHot)
    {
        // The pressed states stay until the button is released.
        m_bUpHot = m_bDownHot = FALSE;
        Redraw();
    }
}

void CKVXPSpinButtonCtrl::OnSettingChange(UINT uFlags, LPCTSTR lpszSection)
{
    if (m_bVisualManagerStyle && m_bDarkModeRefresh && lpszSection != nullptr &&
        ::_wcsicmp(lpszSection, L"ImmersiveColorSet") == 0)
    {
        Redraw();
        return;
    }
    CSpinButtonCtrl::OnSettingChange(uFlags, lpszSection);
}

LRESULT CKVXPSpinButtonCtrl::OnRedraw(WPARAM, LPARAM)
{
    Redraw();
    return 0;
}

LRESULT CKVXPSpinButtonCtrl::OnSetControlAero(WPARAM wParam, LPARAM)
{
    m_bOnGlass = static_cast<BOOL>(wParam);
    return 0;
}

LRESULT CKVXPSpinButtonCtrl::OnSetControlVMMode(WPARAM wParam, LPARAM)
{
    m_bVisualManagerStyle = static_cast<BOOL>(wParam);
    m_bVisualManagerStyleSet = static_cast<BOOL>(wParam);
    return 0;
}

LRESULT CKVXPSpinButtonCtrl::OnRoundedCornersAllowed(WPARAM, LPARAM)
{
    return 0;
}

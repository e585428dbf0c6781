// Mini frames: CMiniFrameWnd.
#include "mfc/mfc.h"

IMPLEMENT_DYNCREATE(CMiniFrameWnd, CFrameWnd)

namespace
{
// The native sizing frame stands for both sizing styles; MFS_4THICKFRAME only narrows the hit test.
DWORD NativeStyle(DWORD dwStyle)
{
    if (dwStyle & (MFS_THICKFRAME | MFS_4THICKFRAME))
        dwStyle |= WS_THICKFRAME;
    return dwStyle;
}
}

BEGIN_MESSAGE_MAP(CMiniFrameWnd, CFrameWnd)
    ON_WM_NCACTIVATE()
    ON_WM_NCHITTEST()
    ON_WM_SYSCOMMAND()
    ON_WM_CONTEXTMENU()
    ON_MESSAGE(WM_FLOATSTATUS, OnFloatStatus)
END_MESSAGE_MAP()

BOOL CMiniFrameWnd::Create(LPCTSTR lpClassName, LPCTSTR lpWindowName, DWORD dwStyle, const RECT& rect,
    CWnd* pParentWnd, UINT nID)
{
    return CMiniFrameWnd::CreateEx(0, lpClassName, lpWindowName, dwStyle, rect, pParentWnd, nID);
}

BOOL CMiniFrameWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpClassName, LPCTSTR lpWindowName, DWORD dwStyle,
    const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam)
{
    m_strTitle = lpWindowName;
    if (lpClassName == nullptr)
    {
        lpClassName = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW),
            reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1)));
    }
    return CFrameWnd::CreateEx(dwExStyle | WS_EX_TOOLWINDOW, lpClassName, lpWindowName, NativeStyle(dwStyle),
        rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, AfxGetSafeHwnd(pParentWnd),
        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), lpParam);
}

void PASCAL CMiniFrameWnd::CalcBorders(LPRECT lpClientRect, DWORD dwStyle, DWORD dwExStyle)
{
    ::AdjustWindowRectEx(lpClientRect, NativeStyle(dwStyle), FALSE, dwExStyle | WS_EX_TOOLWINDOW);
}

void CMiniFrameWnd::CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType)
{
    DWORD dwExStyle = GetExStyle();
    if (nAdjustType == 0)
        dwExStyle &= ~WS_EX_CLIENTEDGE;
    CalcBorders(lpClientRect, GetStyle(), dwExStyle);
}

BOOL CMiniFrameWnd::OnNcActivate(BOOL bActive)
{
    if ((GetStyle() & MFS_SYNCACTIVE) == 0)
        return CFrameWnd::OnNcActivate(bActive);
    // The caption follows the owner frame (WM_FLOATSTATUS), not this window's own activation. While the
    // owner is being kept active on this window's behalf, this window must not lose activation either.
    if (m_nFlags & WF_KEEPMINIACTIVE)
        return FALSE;
    return TRUE;
}

LRESULT CMiniFrameWnd::OnNcHitTest(CPoint point)
{
    const LRESULT nHit = CFrameWnd::OnNcHitTest(point);
    const DWORD dwStyle = GetStyle();
    if (nHit == HTSYSMENU && (dwStyle & MFS_BLOCKSYSMENU))
        return HTCAPTION;
    const bool bSizing = (nHit >= HTLEFT && nHit <= HTBOTTOMRIGHT) || nHit == HTBORDER;
    if (!bSizing)
        return nHit;
    if (dwStyle & MFS_MOVEFRAME)
        return HTCAPTION;
    if (dwStyle & MFS_4THICKFRAME)
    {
        // A corner becomes the side the point is on, preferring the left or right border.
        CRect rectWindow;
        GetWindowRect(&rectWindow);
        const int cxFrame = ::GetSystemMetrics(SM_CXSIZEFRAME);
        switch (nHit)
        {
        case HTTOPLEFT:
            return point.x < rectWindow.left + cxFrame ? HTLEFT : HTTOP;
        case HTBOTTOMLEFT:
            return point.x < rectWindow.left + cxFrame ? HTLEFT : HTBOTTOM;
        case HTTOPRIGHT:
            return point.x >= rectWindow.right - cxFrame ? HTRIGHT : HTTOP;
        case HTBOTTOMRIGHT:
            return point.x >= rectWindow.right - cxFrame ? HTRIGHT : HTBOTTOM;
        default:
            break;
        }
    }
    return nHit;
}

void CMiniFrameWnd::OnSysCommand(UINT nID, LPARAM lParam)
{
    if (GetStyle() & MFS_BLOCKSYSMENU)
    {
        // Alt+Space, plain Alt (no menu bar to go to) and clicks on the icon would open the system menu.
        const UINT nCmd = nID & 0xFFF0;
        if (nCmd == SC_MOUSEMENU || (nCmd == SC_KEYMENU && (lParam == 0 || lParam == _T(' '))))
            return;
    }
    CFrameWnd::OnSysCommand(nID, lParam);
}

void CMiniFrameWnd::OnContextMenu(CWnd* pWnd, CPoint point)
{
    // A right click on the caption opens the system menu.
    if ((GetStyle() & MFS_BLOCKSYSMENU) && pWnd == this)
    {
        const LRESULT nHit = SendMessage(WM_NCHITTEST, 0, MAKELPARAM(point.x, point.y));
        if (nHit == HTCAPTION || nHit == HTSYSMENU)
            return;
    }
    Default();
}

LRESULT CMiniFrameWnd::OnFloatStatus(WPARAM wParam, LPARAM)
{
    const DWORD dwStyle = GetStyle();
    // Asked by the owner as this window activates: should the owner's caption stay active?
    const LRESULT lResult = (wParam & FS_SYNCACTIVE) && (dwStyle & MFS_SYNCACTIVE) ? 1 : 0;

    if ((wParam & FS_HIDE) && (dwStyle & WS_VISIBLE))
    {
        ShowWindow(SW_HIDE);
        m_bTempHidden = TRUE;
    }
    else if ((wParam & FS_SHOW) && m_bTempHidden)
    {
        SetWindowPos(nullptr, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        m_bTempHidden = FALSE;
    }
    if (wParam & (FS_ENABLE | FS_DISABLE))
        EnableWindow((wParam & FS_ENABLE) != 0);
    if ((wParam & (FS_ACTIVATE | FS_DEACTIVATE)) && (dwStyle & MFS_SYNCACTIVE))
    {
        // Without the style for the moment, OnNcActivate lets the default procedure draw the caption.
        ModifyStyle(MFS_SYNCACTIVE, 0);
        SendMessage(WM_NCACTIVATE, (wParam & FS_ACTIVATE) != 0);
        ModifyStyle(0, MFS_SYNCACTIVE);
    }
    return lResult;
}

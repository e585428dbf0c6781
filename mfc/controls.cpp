#include "mfc/mfc.h"

#include <atomic>
#include <cstdlib>

namespace
{
// An owner-drawn control paints itself when its parent passes WM_DRAWITEM back to it.
template <class TControl>
BOOL NotifyDrawItem(TControl* pControl, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message != WM_DRAWITEM)
        return pControl->CWnd::OnChildNotify(message, wParam, lParam, pResult);
    pControl->DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    return TRUE;
}
}

IMPLEMENT_DYNAMIC(CButton, CWnd)
IMPLEMENT_DYNAMIC(CEdit, CWnd)
IMPLEMENT_DYNAMIC(CStatic, CWnd)
IMPLEMENT_DYNAMIC(CListBox, CWnd)
IMPLEMENT_DYNAMIC(CComboBox, CWnd)
IMPLEMENT_DYNAMIC(CScrollBar, CWnd)
IMPLEMENT_DYNAMIC(CSpinButtonCtrl, CWnd)
IMPLEMENT_DYNAMIC(CSliderCtrl, CWnd)
IMPLEMENT_DYNAMIC(CProgressCtrl, CWnd)
IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)
IMPLEMENT_DYNAMIC(CHeaderCtrl, CWnd)
IMPLEMENT_DYNAMIC(CListCtrl, CWnd)
IMPLEMENT_DYNAMIC(CTreeCtrl, CWnd)
IMPLEMENT_DYNAMIC(CTabCtrl, CWnd)
IMPLEMENT_DYNAMIC(CDateTimeCtrl, CWnd)
IMPLEMENT_DYNAMIC(CMonthCalCtrl, CWnd)
IMPLEMENT_DYNAMIC(CIPAddressCtrl, CWnd)
IMPLEMENT_DYNAMIC(CRichEditCtrl, CWnd)
IMPLEMENT_DYNAMIC(CToolBarCtrl, CWnd)
IMPLEMENT_DYNAMIC(CReBarCtrl, CWnd)
IMPLEMENT_DYNAMIC(CStatusBarCtrl, CWnd)

BOOL AFXAPI AfxInitCommonControls(DWORD dwClasses)
{
    static std::atomic<DWORD> s_dwRegistered{0};
    if ((s_dwRegistered.load() & dwClasses) == dwClasses)
        return TRUE;
    INITCOMMONCONTROLSEX init = {};
    init.dwSize = sizeof(init);
    init.dwICC = dwClasses;
    if (!::InitCommonControlsEx(&init))
        return FALSE;
    s_dwRegistered.fetch_or(dwClasses);
    return TRUE;
}

BOOL AFXAPI AfxInitRichEdit2()
{
    // Kept loaded for the life of the process, as its windows may live until then.
    static const HMODULE s_hRichEdit = ::LoadLibrary(_T("riched20.dll"));
    return s_hRichEdit != nullptr;
}

namespace
{
// A child control of a system class, attached to pWnd from its first message on.
BOOL CreateControl(CWnd* pWnd, DWORD dwClasses, LPCTSTR lpszClass, LPCTSTR lpszText, DWORD dwExStyle, DWORD dwStyle,
    const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    if (dwClasses != 0 && !AfxInitCommonControls(dwClasses))
        return FALSE;
    return pWnd->CWnd::CreateEx(dwExStyle, lpszClass, lpszText, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

// Owner-draw messages reflected to a control that paints (and measures, compares, deletes) its own items.
template <class TControl>
BOOL NotifyOwnerDraw(TControl* pControl, UINT message, LPARAM lParam, LRESULT* pResult)
{
    switch (message)
    {
    case WM_DRAWITEM:
        pControl->DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        return TRUE;
    case WM_MEASUREITEM:
        pControl->MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
        return TRUE;
    case WM_COMPAREITEM:
    {
        const int nResult = pControl->CompareItem(reinterpret_cast<LPCOMPAREITEMSTRUCT>(lParam));
        if (pResult != nullptr)
            *pResult = nResult;
        return TRUE;
    }
    case WM_DELETEITEM:
        pControl->DeleteItem(reinterpret_cast<LPDELETEITEMSTRUCT>(lParam));
        return TRUE;
    default:
        return FALSE;
    }
}

int GetLineInto(HWND hWnd, int nIndex, LPTSTR lpszBuffer, int nMaxLength)
{
    if (nMaxLength <= 0)
        return 0;
    // The control reads the buffer size from its first WORD.
    *reinterpret_cast<LPWORD>(lpszBuffer) = static_cast<WORD>(nMaxLength);
    const int nCopied = (int)::SendMessage(hWnd, EM_GETLINE, nIndex, (LPARAM)lpszBuffer);
    if (nCopied < nMaxLength)
        lpszBuffer[nCopied] = 0;
    return nCopied;
}
}

// CButton

BOOL CButton::Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateControl(this, 0, _T("BUTTON"), lpszCaption, 0, dwStyle, rect, pParentWnd, nID);
}

void CButton::DrawItem(LPDRAWITEMSTRUCT)
{
}

BOOL CButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return NotifyDrawItem(this, message, wParam, lParam, pResult);
}

// CEdit

BOOL CEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateControl(this, 0, _T("EDIT"), nullptr, 0, dwStyle, rect, pParentWnd, nID);
}

int CEdit::GetLine(int nIndex, LPTSTR lpszBuffer, int nMaxLength) const
{
    return GetLineInto(m_hWnd, nIndex, lpszBuffer, nMaxLength);
}

CString CEdit::GetCueBanner() const
{
    CString str;
    constexpr int kMax = 256;
    if (!GetCueBanner(str.GetBuffer(kMax), kMax))
        str.GetBuffer(kMax)[0] = 0;
    str.ReleaseBuffer();
    return str;
}

// CStatic

BOOL CStatic::Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateControl(this, 0, _T("STATIC"), lpszText, 0, dwStyle, rect, pParentWnd, nID);
}

void CStatic::DrawItem(LPDRAWITEMSTRUCT)
{
}

BOOL CStatic::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return NotifyDrawItem(this, message, wParam, lParam, pResult);
}

// CListBox

BOOL CListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateControl(this, 0, _T("LISTBOX"), nullptr, 0, dwStyle, rect, pParentWnd, nID);
}

void CListBox::GetText(int nIndex, CString& rString) const
{
    const int nLen = GetTextLen(nIndex);
    if (nLen == LB_ERR)
    {
        rString.Empty();
        return;
    }
    const int nCopied = GetText(nIndex, rString.GetBufferSetLength(nLen));
    rString.ReleaseBuffer(nCopied == LB_ERR ? 0 : nCopied);
}

UINT CListBox::ItemFromPoint(CPoint pt, BOOL& bOutside) const
{
    const DWORD dw = (DWORD)::SendMessage(m_hWnd, LB_ITEMFROMPOINT, 0, MAKELPARAM(pt.x, pt.y));
    bOutside = HIWORD(dw) != 0;
    return LOWORD(dw);
}

int CListBox::SelItemRange(BOOL bSelect, int nFirstItem, int nLastItem)
{
    if (bSelect)
        return (int)::SendMessage(m_hWnd, LB_SELITEMRANGEEX, nFirstItem, nLastItem);
    return (int)::SendMessage(m_hWnd, LB_SELITEMRANGEEX, nLastItem, nFirstItem);
}

void CListBox::DrawItem(LPDRAWITEMSTRUCT)
{
}

void CListBox::MeasureItem(LPMEASUREITEMSTRUCT)
{
}

int CListBox::CompareItem(LPCOMPAREITEMSTRUCT)
{
    return 0;
}

void CListBox::DeleteItem(LPDELETEITEMSTRUCT)
{
}

int CListBox::VKeyToItem(UINT, UINT)
{
    return -1;
}

int CListBox::CharToItem(UINT, UINT)
{
    return -1;
}

BOOL CListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (NotifyOwnerDraw(this, message, lParam, pResult))
        return TRUE;
    if (message == WM_VKEYTOITEM || message == WM_CHARTOITEM)
    {
        const int nResult = message == WM_VKEYTOITEM ? VKeyToItem(LOWORD(wParam), HIWORD(wParam))
                                                     : CharToItem(LOWORD(wParam), HIWORD(wParam));
        if (pResult != nullptr)
            *pResult = nResult;
        return TRUE;
    }
    return CWnd::OnChildNotify(message, wParam, lParam, pResult);
}

// CComboBox

BOOL CComboBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateControl(this, 0, _T("COMBOBOX"), nullptr, 0, dwStyle, rect, pParentWnd, nID);
}

void CComboBox::GetLBText(int nIndex, CString& rString) const
{
    const int nLen = GetLBTextLen(nIndex);
    if (nLen == CB_ERR)
    {
        rString.Empty();
        return;
    }
    const int nCopied = GetLBText(nIndex, rString.GetBufferSetLength(nLen));
    rString.ReleaseBuffer(nCopied == CB_ERR ? 0 : nCopied);
}

void CComboBox::DrawItem(LPDRAWITEMSTRUCT)
{
}

void CComboBox::MeasureItem(LPMEASUREITEMSTRUCT)
{
}

int CComboBox::CompareItem(LPCOMPAREITEMSTRUCT)
{
    return 0;
}

void CComboBox::DeleteItem(LPDELETEITEMSTRUCT)
{
}

BOOL CComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (NotifyOwnerDraw(this, message, lParam, pResult))
        return TRUE;
    return CWnd::OnChildNotify(message, wParam, lParam, pResult);
}

// CScrollBar, CSpinButtonCtrl, CSliderCtrl, CProgressCtrl

BOOL CScrollBar::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateControl(this, 0, _T("SCROLLBAR"), nullptr, 0, dwStyle, rect, pParentWnd, nID);
}

BOOL CSpinButtonCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateEx(0, dwStyle, rect, pParentWnd, nID);
}

BOOL CSpinButtonCtrl::CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateControl(this, ICC_UPDOWN_CLASS, UPDOWN_CLASS, nullptr, dwExStyle, dwStyle, rect, pParentWnd, nID);
}

BOOL CSliderCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateControl(this, ICC_BAR_CLASSES, TRACKBAR_CLASS, nullptr, 0, dwStyle, rect, pParentWnd, nID);
}

CToolTipCtrl* CSliderCtrl::GetToolTips() const
{
    return (CToolTipCtrl*)CWnd::FromHandle((HWND)::SendMessage(m_hWnd, TBM_GETTOOLTIPS, 0, 0));
}

void CSliderCtrl::SetToolTips(CToolTipCtrl* pWndTip)
{
    ::SendMessage(m_hWnd, TBM_SETTOOLTIPS, (WPARAM)AfxGetSafeHwnd(pWndTip), 0);
}

BOOL CProgressCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateControl(this, ICC_PROGRESS_CLASS, PROGRESS_CLASS, nullptr, 0, dwStyle, rect, pParentWnd, nID);
}

// CToolTipCtrl

BOOL CToolTipCtrl::Create(CWnd* pParentWnd, DWORD dwStyle)
{
    return CreateEx(pParentWnd, dwStyle, 0);
}

BOOL CToolTipCtrl::CreateEx(CWnd* pParentWnd, DWORD dwStyle, DWORD dwStyleEx)
{
    if (!AfxInitCommonControls(ICC_TAB_CLASSES))
        return FALSE;
    // A popup owned by the parent, so that it goes with it.
    if (!CWnd::CreateEx(dwStyleEx, TOOLTIPS_CLASS, nullptr, WS_POPUP | dwStyle, CW_USEDEFAULT, CW_USEDEFAULT,
            CW_USEDEFAULT, CW_USEDEFAULT, AfxGetSafeHwnd(pParentWnd), nullptr, nullptr))
    {
        return FALSE;
    }
    SetOwner(pParentWnd);
    return TRUE;
}

void CToolTipCtrl::FillInToolInfo(TOOLINFO& ti, CWnd* pWnd, UINT_PTR nIDTool) const
{
    ti = {};
    ti.cbSize = sizeof(TOOLINFO);
    HWND hWnd = AfxGetSafeHwnd(pWnd);
    if (nIDTool == 0)
    {
        ti.hwnd = ::GetParent(hWnd);
        ti.uFlags = TTF_IDISHWND;
        ti.uId = reinterpret_cast<UINT_PTR>(hWnd);
    }
    else
    {
        ti.hwnd = hWnd;
        ti.uId = nIDTool;
    }
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, LPCTSTR lpszText, LPCRECT lpRectTool, UINT_PTR nIDTool)
{
    if (pWnd == nullptr)
        return FALSE;
    TOOLINFO ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    if (lpRectTool != nullptr)
        ti.rect = *lpRectTool;
    else if (nIDTool != 0)
        ::GetClientRect(pWnd->m_hWnd, &ti.rect);  // a numbered tool with no rectangle covers the window
    ti.lpszText = const_cast<LPTSTR>(lpszText);
    return (BOOL)::SendMessage(m_hWnd, TTM_ADDTOOL, 0, (LPARAM)&ti);
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, UINT nIDText, LPCRECT lpRectTool, UINT_PTR nIDTool)
{
    if (pWnd == nullptr || nIDText == 0)
        return FALSE;
    TOOLINFO ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    if (lpRectTool != nullptr)
        ti.rect = *lpRectTool;
    else if (nIDTool != 0)
        ::GetClientRect(pWnd->m_hWnd, &ti.rect);
    ti.hinst = AfxFindResourceHandle(MAKEINTRESOURCE((nIDText >> 4) + 1), RT_STRING);
    ti.lpszText = MAKEINTRESOURCE(nIDText);
    return (BOOL)::SendMessage(m_hWnd, TTM_ADDTOOL, 0, (LPARAM)&ti);
}

void CToolTipCtrl::DelTool(CWnd* pWnd, UINT_PTR nIDTool)
{
    TOOLINFO ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    ::SendMessage(m_hWnd, TTM_DELTOOL, 0, (LPARAM)&ti);
}

void CToolTipCtrl::GetText(CString& str, CWnd* pWnd, UINT_PTR nIDTool) const
{
    TOOLINFO ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    // The control copies up to 80 characters (the limit of its callback buffer) without a size.
    constexpr int kMax = 256;
    ti.lpszText = str.GetBuffer(kMax);
    ti.lpszText[0] = 0;
    ::SendMessage(m_hWnd, TTM_GETTEXT, kMax, (LPARAM)&ti);
    str.ReleaseBuffer();
}

BOOL CToolTipCtrl::GetToolInfo(LPTOOLINFO lpToolInfo, CWnd* pWnd, UINT_PTR nIDTool) const
{
    TOOLINFO ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    ti.lpszText = lpToolInfo->lpszText;
    *lpToolInfo = ti;
    return (BOOL)::SendMessage(m_hWnd, TTM_GETTOOLINFO, 0, (LPARAM)lpToolInfo);
}

BOOL CToolTipCtrl::GetToolInfo(CToolInfo& ToolInfo, CWnd* pWnd, UINT_PTR nIDTool) const
{
    ToolInfo.szText[0] = 0;
    ToolInfo.lpszText = ToolInfo.szText;
    return GetToolInfo(static_cast<LPTOOLINFO>(&ToolInfo), pWnd, nIDTool);
}

void CToolTipCtrl::SetToolRect(CWnd* pWnd, UINT_PTR nIDTool, LPCRECT lpRect)
{
    TOOLINFO ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    ti.rect = *lpRect;
    ::SendMessage(m_hWnd, TTM_NEWTOOLRECT, 0, (LPARAM)&ti);
}

BOOL CToolTipCtrl::HitTest(CWnd* pWnd, CPoint pt, LPTOOLINFO lpToolInfo) const
{
    TTHITTESTINFO hti = {};
    hti.hwnd = AfxGetSafeHwnd(pWnd);
    hti.pt = pt;
    hti.ti.cbSize = sizeof(TOOLINFO);
    const BOOL bHit = (BOOL)::SendMessage(m_hWnd, TTM_HITTEST, 0, (LPARAM)&hti);
    if (bHit && lpToolInfo != nullptr)
        *lpToolInfo = hti.ti;
    return bHit;
}

void CToolTipCtrl::UpdateTipText(LPCTSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool)
{
    TOOLINFO ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    ti.lpszText = const_cast<LPTSTR>(lpszText);
    ::SendMessage(m_hWnd, TTM_UPDATETIPTEXT, 0, (LPARAM)&ti);
}

void CToolTipCtrl::UpdateTipText(UINT nIDText, CWnd* pWnd, UINT_PTR nIDTool)
{
    TOOLINFO ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    ti.hinst = AfxFindResourceHandle(MAKEINTRESOURCE((nIDText >> 4) + 1), RT_STRING);
    ti.lpszText = MAKEINTRESOURCE(nIDText);
    ::SendMessage(m_hWnd, TTM_UPDATETIPTEXT, 0, (LPARAM)&ti);
}

// CWnd tooltips: one tooltip control per thread serves the window the mouse is over.

namespace
{
class CThreadToolTip : public CToolTipCtrl
{
protected:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void PostNcDestroy() override;
};

struct ToolTipThreadState
{
    CToolTipCtrl* pToolTip = nullptr;
    HWND hWndLastHit = nullptr;  // the window whose tool the control holds
    INT_PTR nLastHit = -1;
    TOOLINFO lastInfo = {};
};

ToolTipThreadState& ToolTipState()
{
    static thread_local ToolTipThreadState t_state;
    return t_state;
}

void ForgetLastTool(ToolTipThreadState& state)
{
    if (state.pToolTip != nullptr && state.nLastHit != -1)
        ::SendMessage(state.pToolTip->m_hWnd, TTM_DELTOOL, 0, (LPARAM)&state.lastInfo);
    state.hWndLastHit = nullptr;
    state.nLastHit = -1;
    state.lastInfo = {};
}

BOOL CThreadToolTip::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // The text request reaches the window that enabled tooltips first, which sends it here before its own map:
    // its handlers get the first say, then the string resource answers.
    auto pNMHDR = reinterpret_cast<NMHDR*>(lParam);
    if (message == WM_NOTIFY && (pNMHDR->code == TTN_NEEDTEXTW || pNMHDR->code == TTN_NEEDTEXTA))
    {
        CWnd* pTarget = CWnd::FromHandlePermanent(CWnd::GetCurrentMessage()->hwnd);
        if (pTarget == nullptr)
            return FALSE;
        LRESULT lDummy = 0;
        AFX_NOTIFY notify = {pResult != nullptr ? pResult : &lDummy, pNMHDR};
        // Answered here either way, so that the window's handlers are not asked twice.
        if (!pTarget->OnCmdMsg(static_cast<UINT>(pNMHDR->idFrom), static_cast<int>(MAKELONG(pNMHDR->code, WM_NOTIFY)),
                &notify, nullptr))
        {
            pTarget->OnToolTipText(0, pNMHDR, pResult);
        }
        return TRUE;
    }
    return CToolTipCtrl::OnChildNotify(message, wParam, lParam, pResult);
}

void CThreadToolTip::PostNcDestroy()
{
    ToolTipThreadState& state = ToolTipState();
    if (state.pToolTip == this)
    {
        state.pToolTip = nullptr;
        state.hWndLastHit = nullptr;
        state.nLastHit = -1;
    }
    delete this;
}

BOOL EnableToolTipFlag(CWnd* pWnd, BOOL bEnable, UINT nFlag)
{
    if (bEnable)
    {
        pWnd->m_nFlags |= nFlag;
        return TRUE;
    }
    pWnd->m_nFlags &= ~nFlag;
    ToolTipThreadState& state = ToolTipState();
    if (state.pToolTip != nullptr && state.hWndLastHit == pWnd->m_hWnd)
    {
        state.pToolTip->Activate(FALSE);
        ForgetLastTool(state);
    }
    return FALSE;
}

BOOL IsMouseMoveMessage(UINT message)
{
    return message == WM_MOUSEMOVE || message == WM_NCMOUSEMOVE || message == WM_LBUTTONUP ||
           message == WM_RBUTTONUP || message == WM_MBUTTONUP;
}

BOOL IsCancelMessage(UINT message)
{
    return (message >= WM_LBUTTONDOWN && message <= WM_MBUTTONDBLCLK) ||
           (message >= WM_NCLBUTTONDOWN && message <= WM_NCMBUTTONDBLCLK) ||
           (message >= WM_KEYFIRST && message <= WM_KEYLAST);
}
}

BOOL CWnd::EnableToolTips(BOOL bEnable)
{
    return EnableToolTipFlag(this, bEnable, WF_TOOLTIPS);
}

BOOL CWnd::EnableTrackingToolTips(BOOL bEnable)
{
    return EnableToolTipFlag(this, bEnable, WF_TRACKINGTOOLTIPS);
}

void PASCAL CWnd::CancelToolTips(BOOL)
{
    ToolTipThreadState& state = ToolTipState();
    if (state.pToolTip != nullptr && state.pToolTip->m_hWnd != nullptr)
        state.pToolTip->Pop();
}

void CWnd::FilterToolTipMessage(MSG* pMsg)
{
    const UINT message = pMsg->message;
    ToolTipThreadState& state = ToolTipState();
    if (IsCancelMessage(message))
    {
        CancelToolTips(message >= WM_KEYFIRST && message <= WM_KEYLAST);
        return;
    }
    if (!IsMouseMoveMessage(message) || m_hWnd == nullptr)
        return;
    // No tips while a button is held: a drag is going on.
    if (::GetKeyState(VK_LBUTTON) < 0 || ::GetKeyState(VK_RBUTTON) < 0 || ::GetKeyState(VK_MBUTTON) < 0)
        return;

    // The control belongs to the top-level window, and is remade when the mouse moves to another one.
    CWnd* pOwner = GetParentOwner();
    if (state.pToolTip != nullptr && ::GetWindow(state.pToolTip->m_hWnd, GW_OWNER) != AfxGetSafeHwnd(pOwner))
        state.pToolTip->DestroyWindow();
    if (state.pToolTip == nullptr)
    {
        // A failed creation deletes the object itself (PostNcDestroy).
        CThreadToolTip* pToolTip = new CThreadToolTip;
        if (!pToolTip->Create(pOwner, TTS_ALWAYSTIP))
            return;
        pToolTip->SetMaxTipWidth(SHRT_MAX);
        state.pToolTip = pToolTip;
        state.hWndLastHit = nullptr;
        state.nLastHit = -1;
    }
    CToolTipCtrl* pToolTip = state.pToolTip;

    CPoint point = pMsg->pt;
    ScreenToClient(&point);
    TOOLINFO ti = {};
    ti.cbSize = sizeof(TOOLINFO);
    const INT_PTR nHit = OnToolHitTest(point, &ti);
    const BOOL bTracking = (m_nFlags & WF_TRACKINGTOOLTIPS) != 0;
    if (state.hWndLastHit != m_hWnd || state.nLastHit != nHit)
    {
        if (bTracking && state.nLastHit != -1)
            pToolTip->TrackActivate(FALSE, &state.lastInfo);
        ForgetLastTool(state);
        if (nHit != -1)
        {
            if (bTracking)
                ti.uFlags |= TTF_TRACK | TTF_ABSOLUTE;
            pToolTip->SendMessage(TTM_ADDTOOL, 0, (LPARAM)&ti);
            // A text the hit test allocated belongs to the framework once the control has copied it.
            if (ti.lpszText != LPSTR_TEXTCALLBACK && !IS_INTRESOURCE(ti.lpszText))
            {
                std::free(ti.lpszText);
                ti.lpszText = LPSTR_TEXTCALLBACK;
            }
            state.lastInfo = ti;
            state.hWndLastHit = m_hWnd;
            state.nLastHit = nHit;
            pToolTip->Activate(TRUE);
            if (bTracking)
            {
                pToolTip->TrackPosition(pMsg->pt.x, pMsg->pt.y);
                pToolTip->TrackActivate(TRUE, &ti);
            }
        }
        else
        {
            pToolTip->Activate(FALSE);
        }
    }
    else if (bTracking && nHit != -1)
    {
        pToolTip->TrackPosition(pMsg->pt.x, pMsg->pt.y);
    }
    if (nHit == -1 || bTracking)
        return;

    // A window tool sees the message as sent; a rectangle tool sees it in this window's coordinates.
    MSG msg = *pMsg;
    if (!(ti.uFlags & TTF_IDISHWND))
    {
        msg.hwnd = m_hWnd;
        msg.lParam = MAKELPARAM(point.x, point.y);
    }
    pToolTip->RelayEvent(&msg);
}

BOOL CWnd::OnToolTipText(UINT, NMHDR* pNMHDR, LRESULT* pResult)
{
    const BOOL bWide = pNMHDR->code == TTN_NEEDTEXTW;
    if (!bWide && pNMHDR->code != TTN_NEEDTEXTA)
        return FALSE;
    auto pTTTA = reinterpret_cast<NMTTDISPINFOA*>(pNMHDR);
    auto pTTTW = reinterpret_cast<NMTTDISPINFOW*>(pNMHDR);
    UINT_PTR nID = pNMHDR->idFrom;
    const UINT uFlags = bWide ? pTTTW->uFlags : pTTTA->uFlags;
    if (uFlags & TTF_IDISHWND)
        nID = static_cast<UINT_PTR>(::GetDlgCtrlID(reinterpret_cast<HWND>(nID)));
    if (nID == 0 || nID > 0xFFFF)
        return FALSE;

    // A command string is "prompt\ntip": the tip is the part after the newline, else the whole string.
    CString strFull;
    if (!strFull.LoadString(static_cast<UINT>(nID)))
        return FALSE;
    const int nNewLine = strFull.Find(_T('\n'));
    const CString strTip = nNewLine >= 0 ? strFull.Mid(nNewLine + 1) : strFull;
    if (bWide)
    {
        lstrcpynW(pTTTW->szText, strTip, static_cast<int>(std::size(pTTTW->szText)));
        pTTTW->lpszText = pTTTW->szText;
    }
    else
    {
        ::WideCharToMultiByte(CP_ACP, 0, strTip, -1, pTTTA->szText, static_cast<int>(std::size(pTTTA->szText)),
            nullptr, nullptr);
        pTTTA->szText[std::size(pTTTA->szText) - 1] = 0;
        pTTTA->lpszText = pTTTA->szText;
    }
    if (pResult != nullptr)
        *pResult = 0;
    // Over any other topmost window.
    ::SetWindowPos(pNMHDR->hwndFrom, HWND_TOP, 0, 0, 0, 0,
        SWP_NOACTIVATE | SWP_NOSIZE | SWP_NOMOVE | SWP_NOOWNERZORDER);
    return TRUE;
}

// CHeaderCtrl

BOOL CHeaderCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateControl(this, ICC_LISTVIEW_CLASSES, WC_HEADER, nullptr, 0, dwStyle, rect, pParentWnd, nID);
}

BOOL CHeaderCtrl::GetOrderArray(LPINT piArray, int iCount) const
{
    if (iCount < 0)
        iCount = GetItemCount();
    return (BOOL)::SendMessage(m_hWnd, HDM_GETORDERARRAY, iCount, (LPARAM)piArray);
}

void CHeaderCtrl::DrawItem(LPDRAWITEMSTRUCT)
{
}

BOOL CHeaderCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return NotifyDrawItem(this, message, wParam, lParam, pResult);
}

// CListCtrl

BOOL CListCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateEx(0, dwStyle, rect, pParentWnd, nID);
}

BOOL CListCtrl::CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateControl(this, ICC_LISTVIEW_CLASSES, WC_LISTVIEW, nullptr, dwExStyle, dwStyle, rect, pParentWnd, nID);
}

BOOL CListCtrl::SetItem(int nItem, int nSubItem, UINT nMask, LPCTSTR lpszItem, int nImage, UINT nState,
    UINT nStateMask, LPARAM lParam)
{
    LVITEM item = {};
    item.mask = nMask;
    item.iItem = nItem;
    item.iSubItem = nSubItem;
    item.state = nState;
    item.stateMask = nStateMask;
    item.pszText = const_cast<LPTSTR>(lpszItem);
    item.iImage = nImage;
    item.lParam = lParam;
    return SetItem(&item);
}

int CListCtrl::InsertItem(UINT nMask, int nItem, LPCTSTR lpszItem, UINT nState, UINT nStateMask, int nImage,
    LPARAM lParam)
{
    LVITEM item = {};
    item.mask = nMask;
    item.iItem = nItem;
    item.state = nState;
    item.stateMask = nStateMask;
    item.pszText = const_cast<LPTSTR>(lpszItem);
    item.iImage = nImage;
    item.lParam = lParam;
    return InsertItem(&item);
}

CString CListCtrl::GetItemText(int nItem, int nSubItem) const
{
    LVITEM item = {};
    item.iSubItem = nSubItem;
    CString str;
    for (int nLen = 256;; nLen *= 2)
    {
        item.cchTextMax = nLen;
        item.pszText = str.GetBuffer(nLen);
        const int nCopied = (int)::SendMessage(m_hWnd, LVM_GETITEMTEXT, nItem, (LPARAM)&item);
        str.ReleaseBuffer(nCopied >= 0 && nCopied < nLen ? nCopied : nLen - 1);
        if (nCopied < nLen - 1)
            break;
    }
    return str;
}

int CListCtrl::GetItemText(int nItem, int nSubItem, LPTSTR lpszText, int nLen) const
{
    LVITEM item = {};
    item.iSubItem = nSubItem;
    item.cchTextMax = nLen;
    item.pszText = lpszText;
    return (int)::SendMessage(m_hWnd, LVM_GETITEMTEXT, nItem, (LPARAM)&item);
}

BOOL CListCtrl::SetItemText(int nItem, int nSubItem, LPCTSTR lpszText)
{
    LVITEM item = {};
    item.iSubItem = nSubItem;
    item.pszText = const_cast<LPTSTR>(lpszText);
    return (BOOL)::SendMessage(m_hWnd, LVM_SETITEMTEXT, nItem, (LPARAM)&item);
}

DWORD_PTR CListCtrl::GetItemData(int nItem) const
{
    LVITEM item = {};
    item.mask = LVIF_PARAM;
    item.iItem = nItem;
    GetItem(&item);
    return static_cast<DWORD_PTR>(item.lParam);
}

BOOL CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask)
{
    LVITEM item = {};
    item.state = nState;
    item.stateMask = nMask;
    return SetItemState(nItem, &item);
}

int CListCtrl::HitTest(CPoint pt, UINT* pFlags) const
{
    LVHITTESTINFO hti = {};
    hti.pt = pt;
    const int nItem = HitTest(&hti);
    if (pFlags != nullptr)
        *pFlags = hti.flags;
    return nItem;
}

BOOL CListCtrl::GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const
{
    lpRect->left = static_cast<LONG>(nCode);
    return (BOOL)::SendMessage(m_hWnd, LVM_GETITEMRECT, nItem, (LPARAM)lpRect);
}

BOOL CListCtrl::GetSubItemRect(int iItem, int iSubItem, int nArea, CRect& ref) const
{
    RECT rect = {};
    rect.top = iSubItem;
    rect.left = nArea;
    const BOOL bResult = (BOOL)::SendMessage(m_hWnd, LVM_GETSUBITEMRECT, iItem, (LPARAM)&rect);
    if (bResult)
        ref = rect;
    return bResult;
}

int CListCtrl::InsertColumn(int nCol, LPCTSTR lpszColumnHeading, int nFormat, int nWidth, int nSubItem)
{
    LVCOLUMN column = {};
    column.mask = LVCF_TEXT | LVCF_FMT;
    column.pszText = const_cast<LPTSTR>(lpszColumnHeading);
    column.fmt = nFormat;
    if (nWidth != -1)
    {
        column.mask |= LVCF_WIDTH;
        column.cx = nWidth;
    }
    if (nSubItem != -1)
    {
        column.mask |= LVCF_SUBITEM;
        column.iSubItem = nSubItem;
    }
    return InsertColumn(nCol, &column);
}

BOOL CListCtrl::GetColumnOrderArray(LPINT piArray, int iCount) const
{
    if (iCount < 0)
    {
        CHeaderCtrl* pHeader = GetHeaderCtrl();
        if (pHeader == nullptr)
            return FALSE;
        iCount = pHeader->GetItemCount();
    }
    return (BOOL)::SendMessage(m_hWnd, LVM_GETCOLUMNORDERARRAY, iCount, (LPARAM)piArray);
}

void CListCtrl::DrawItem(LPDRAWITEMSTRUCT)
{
}

BOOL CListCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return NotifyDrawItem(this, message, wParam, lParam, pResult);
}

// CTreeCtrl

BOOL CTreeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateEx(0, dwStyle, rect, pParentWnd, nID);
}

BOOL CTreeCtrl::CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateControl(this, ICC_TREEVIEW_CLASSES, WC_TREEVIEW, nullptr, dwExStyle, dwStyle, rect, pParentWnd, nID);
}

HTREEITEM CTreeCtrl::InsertItem(UINT nMask, LPCTSTR lpszItem, int nImage, int nSelectedImage, UINT nState,
    UINT nStateMask, LPARAM lParam, HTREEITEM hParent, HTREEITEM hInsertAfter)
{
    TVINSERTSTRUCT tvis = {};
    tvis.hParent = hParent;
    tvis.hInsertAfter = hInsertAfter;
    tvis.item.mask = nMask;
    tvis.item.pszText = const_cast<LPTSTR>(lpszItem);
    tvis.item.iImage = nImage;
    tvis.item.iSelectedImage = nSelectedImage;
    tvis.item.state = nState;
    tvis.item.stateMask = nStateMask;
    tvis.item.lParam = lParam;
    return InsertItem(&tvis);
}

BOOL CTreeCtrl::ItemHasChildren(HTREEITEM hItem) const
{
    TVITEM item = {};
    item.hItem = hItem;
    item.mask = TVIF_CHILDREN;
    GetItem(&item);
    return item.cChildren != 0;
}

BOOL CTreeCtrl::SetItem(HTREEITEM hItem, UINT nMask, LPCTSTR lpszItem, int nImage, int nSelectedImage, UINT nState,
    UINT nStateMask, LPARAM lParam)
{
    TVITEM item = {};
    item.hItem = hItem;
    item.mask = nMask;
    item.pszText = const_cast<LPTSTR>(lpszItem);
    item.iImage = nImage;
    item.iSelectedImage = nSelectedImage;
    item.state = nState;
    item.stateMask = nStateMask;
    item.lParam = lParam;
    return SetItem(&item);
}

CString CTreeCtrl::GetItemText(HTREEITEM hItem) const
{
    TVITEM item = {};
    item.hItem = hItem;
    item.mask = TVIF_TEXT;
    CString str;
    for (int nLen = 256;; nLen *= 2)
    {
        item.cchTextMax = nLen;
        item.pszText = str.GetBuffer(nLen);
        item.pszText[0] = 0;
        const BOOL bOk = GetItem(&item);
        // The control may answer with a pointer of its own rather than fill the buffer.
        if (bOk && item.pszText != str.GetBuffer(nLen))
        {
            const CString strOwn(item.pszText);
            str.ReleaseBuffer(0);
            return strOwn;
        }
        str.ReleaseBuffer();
        if (!bOk || str.GetLength() < nLen - 1)
            break;
    }
    return str;
}

BOOL CTreeCtrl::GetItemImage(HTREEITEM hItem, int& nImage, int& nSelectedImage) const
{
    TVITEM item = {};
    item.hItem = hItem;
    item.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    const BOOL bResult = GetItem(&item);
    nImage = item.iImage;
    nSelectedImage = item.iSelectedImage;
    return bResult;
}

DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM hItem) const
{
    TVITEM item = {};
    item.hItem = hItem;
    item.mask = TVIF_PARAM;
    GetItem(&item);
    return static_cast<DWORD_PTR>(item.lParam);
}

BOOL CTreeCtrl::GetItemRect(HTREEITEM hItem, LPRECT lpRect, BOOL bTextOnly) const
{
    // The message takes the item handle in the rectangle it fills.
    *reinterpret_cast<HTREEITEM*>(lpRect) = hItem;
    return (BOOL)::SendMessage(m_hWnd, TVM_GETITEMRECT, bTextOnly, (LPARAM)lpRect);
}

HTREEITEM CTreeCtrl::HitTest(CPoint pt, UINT* pFlags) const
{
    TVHITTESTINFO hti = {};
    hti.pt = pt;
    HTREEITEM hItem = HitTest(&hti);
    if (pFlags != nullptr)
        *pFlags = hti.flags;
    return hItem;
}

// CTabCtrl

BOOL CTabCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateControl(this, ICC_TAB_CLASSES, WC_TABCONTROL, nullptr, 0, dwStyle, rect, pParentWnd, nID);
}

LONG CTabCtrl::InsertItem(UINT nMask, int nItem, LPCTSTR lpszItem, int nImage, LPARAM lParam)
{
    TCITEM item = {};
    item.mask = nMask;
    item.pszText = const_cast<LPTSTR>(lpszItem);
    item.iImage = nImage;
    item.lParam = lParam;
    return InsertItem(nItem, &item);
}

LONG CTabCtrl::InsertItem(UINT nMask, int nItem, LPCTSTR lpszItem, int nImage, LPARAM lParam, DWORD dwState,
    DWORD dwStateMask)
{
    TCITEM item = {};
    item.mask = nMask;
    item.pszText = const_cast<LPTSTR>(lpszItem);
    item.iImage = nImage;
    item.lParam = lParam;
    item.dwState = dwState;
    item.dwStateMask = dwStateMask;
    return InsertItem(nItem, &item);
}

DWORD CTabCtrl::GetItemState(int nItem, DWORD dwMask) const
{
    TCITEM item = {};
    item.mask = TCIF_STATE;
    item.dwStateMask = dwMask;
    GetItem(nItem, &item);
    return item.dwState;
}

BOOL CTabCtrl::SetItemState(int nItem, DWORD dwMask, DWORD dwState)
{
    TCITEM item = {};
    item.mask = TCIF_STATE;
    item.dwState = dwState;
    item.dwStateMask = dwMask;
    return SetItem(nItem, &item);
}

void CTabCtrl::DrawItem(LPDRAWITEMSTRUCT)
{
}

BOOL CTabCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return NotifyDrawItem(this, message, wParam, lParam, pResult);
}

// CDateTimeCtrl and CMonthCalCtrl

BOOL CDateTimeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateControl(this, ICC_DATE_CLASSES, DATETIMEPICK_CLASS, nullptr, 0, dwStyle, rect, pParentWnd, nID);
}

CMonthCalCtrl* CDateTimeCtrl::GetMonthCalCtrl() const
{
    return static_cast<CMonthCalCtrl*>(CWnd::FromHandle((HWND)::SendMessage(m_hWnd, DTM_GETMONTHCAL, 0, 0)));
}

DWORD CDateTimeCtrl::GetTime(CTime& timeDest) const
{
    SYSTEMTIME st = {};
    const DWORD dwResult = GetTime(&st);
    if (dwResult == GDT_VALID)
        timeDest = CTime(st);
    return dwResult;
}

BOOL CDateTimeCtrl::GetTime(COleDateTime& timeDest) const
{
    SYSTEMTIME st = {};
    if (GetTime(&st) != GDT_VALID)
        return FALSE;
    timeDest = COleDateTime(st);
    return TRUE;
}

BOOL CDateTimeCtrl::SetTime(const CTime* pTimeNew)
{
    if (pTimeNew == nullptr)
        return SetTime(static_cast<LPSYSTEMTIME>(nullptr));
    SYSTEMTIME st = {};
    if (!pTimeNew->GetAsSystemTime(st))
        return FALSE;
    return SetTime(&st);
}

BOOL CDateTimeCtrl::SetTime(const COleDateTime& timeNew)
{
    SYSTEMTIME st = {};
    if (!timeNew.GetAsSystemTime(st))
        return FALSE;
    return SetTime(&st);
}

DWORD CDateTimeCtrl::GetRange(LPSYSTEMTIME pMinRange, LPSYSTEMTIME pMaxRange) const
{
    SYSTEMTIME range[2] = {};
    const DWORD dwResult = (DWORD)::SendMessage(m_hWnd, DTM_GETRANGE, 0, (LPARAM)range);
    if (pMinRange != nullptr)
        *pMinRange = range[0];
    if (pMaxRange != nullptr)
        *pMaxRange = range[1];
    return dwResult;
}

BOOL CDateTimeCtrl::SetRange(LPSYSTEMTIME pMinRange, LPSYSTEMTIME pMaxRange)
{
    SYSTEMTIME range[2] = {};
    WPARAM flags = 0;
    if (pMinRange != nullptr)
    {
        range[0] = *pMinRange;
        flags |= GDTR_MIN;
    }
    if (pMaxRange != nullptr)
    {
        range[1] = *pMaxRange;
        flags |= GDTR_MAX;
    }
    return (BOOL)::SendMessage(m_hWnd, DTM_SETRANGE, flags, (LPARAM)range);
}

BOOL CMonthCalCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateControl(this, ICC_DATE_CLASSES, MONTHCAL_CLASS, nullptr, 0, dwStyle, rect, pParentWnd, nID);
}

BOOL CMonthCalCtrl::GetCurSel(CTime& refDateTime) const
{
    SYSTEMTIME st = {};
    if (!GetCurSel(&st))
        return FALSE;
    // The control leaves the time of day undefined.
    st.wHour = st.wMinute = st.wSecond = st.wMilliseconds = 0;
    refDateTime = CTime(st);
    return TRUE;
}

BOOL CMonthCalCtrl::SetCurSel(const CTime& refDateTime)
{
    SYSTEMTIME st = {};
    return refDateTime.GetAsSystemTime(st) && SetCurSel(&st);
}

int CMonthCalCtrl::GetFirstDayOfWeek(BOOL* pbLocal) const
{
    const DWORD dw = (DWORD)::SendMessage(m_hWnd, MCM_GETFIRSTDAYOFWEEK, 0, 0);
    if (pbLocal != nullptr)
        *pbLocal = HIWORD(dw) == 0;
    return LOWORD(dw);
}

BOOL CMonthCalCtrl::SetFirstDayOfWeek(int iDay, int* lpnOld)
{
    const DWORD dw = (DWORD)::SendMessage(m_hWnd, MCM_SETFIRSTDAYOFWEEK, 0, iDay);
    if (lpnOld != nullptr)
        *lpnOld = LOWORD(dw);
    return HIWORD(dw) != 0;
}

BOOL CMonthCalCtrl::GetSelRange(LPSYSTEMTIME pMinRange, LPSYSTEMTIME pMaxRange) const
{
    SYSTEMTIME range[2] = {};
    const BOOL bResult = (BOOL)::SendMessage(m_hWnd, MCM_GETSELRANGE, 0, (LPARAM)range);
    if (bResult)
    {
        *pMinRange = range[0];
        *pMaxRange = range[1];
    }
    return bResult;
}

BOOL CMonthCalCtrl::SetSelRange(const SYSTEMTIME* pMinRange, const SYSTEMTIME* pMaxRange)
{
    SYSTEMTIME range[2] = {*pMinRange, *pMaxRange};
    return (BOOL)::SendMessage(m_hWnd, MCM_SETSELRANGE, 0, (LPARAM)range);
}

DWORD CMonthCalCtrl::GetRange(LPSYSTEMTIME pMinRange, LPSYSTEMTIME pMaxRange) const
{
    SYSTEMTIME range[2] = {};
    const DWORD dwResult = (DWORD)::SendMessage(m_hWnd, MCM_GETRANGE, 0, (LPARAM)range);
    if (pMinRange != nullptr)
        *pMinRange = range[0];
    if (pMaxRange != nullptr)
        *pMaxRange = range[1];
    return dwResult;
}

BOOL CMonthCalCtrl::SetRange(const SYSTEMTIME* pMinRange, const SYSTEMTIME* pMaxRange)
{
    SYSTEMTIME range[2] = {};
    WPARAM flags = 0;
    if (pMinRange != nullptr)
    {
        range[0] = *pMinRange;
        flags |= GDTR_MIN;
    }
    if (pMaxRange != nullptr)
    {
        range[1] = *pMaxRange;
        flags |= GDTR_MAX;
    }
    return (BOOL)::SendMessage(m_hWnd, MCM_SETRANGE, flags, (LPARAM)range);
}

int CMonthCalCtrl::GetMonthRange(LPSYSTEMTIME pMinRange, LPSYSTEMTIME pMaxRange, DWORD dwFlags) const
{
    SYSTEMTIME range[2] = {};
    const int nResult = (int)::SendMessage(m_hWnd, MCM_GETMONTHRANGE, dwFlags, (LPARAM)range);
    if (pMinRange != nullptr)
        *pMinRange = range[0];
    if (pMaxRange != nullptr)
        *pMaxRange = range[1];
    return nResult;
}

BOOL CMonthCalCtrl::SizeMinReq(BOOL bRepaint)
{
    RECT rect = {};
    if (!GetMinReqRect(&rect))
        return FALSE;
    return SetWindowPos(nullptr, 0, 0, rect.right - rect.left, rect.bottom - rect.top,
        SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | (bRepaint ? 0 : SWP_NOREDRAW));
}

// CIPAddressCtrl

BOOL CIPAddressCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateControl(this, ICC_INTERNET_CLASSES, WC_IPADDRESS, nullptr, 0, dwStyle, rect, pParentWnd, nID);
}

int CIPAddressCtrl::GetAddress(BYTE& nField0, BYTE& nField1, BYTE& nField2, BYTE& nField3) const
{
    DWORD dwAddress = 0;
    const int nFields = GetAddress(dwAddress);
    nField0 = static_cast<BYTE>(FIRST_IPADDRESS(dwAddress));
    nField1 = static_cast<BYTE>(SECOND_IPADDRESS(dwAddress));
    nField2 = static_cast<BYTE>(THIRD_IPADDRESS(dwAddress));
    nField3 = static_cast<BYTE>(FOURTH_IPADDRESS(dwAddress));
    return nFields;
}

// CRichEditCtrl

BOOL CRichEditCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateEx(0, dwStyle, rect, pParentWnd, nID);
}

BOOL CRichEditCtrl::CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    if (!AfxInitRichEdit2())
        return FALSE;
    return CreateControl(this, 0, RICHEDIT_CLASS, nullptr, dwExStyle, dwStyle, rect, pParentWnd, nID);
}

void CRichEditCtrl::PasteSpecial(UINT nClipFormat, DWORD dvAspect, HMETAFILE hMF)
{
    REPASTESPECIAL reps = {dvAspect, reinterpret_cast<DWORD_PTR>(hMF)};
    ::SendMessage(m_hWnd, EM_PASTESPECIAL, nClipFormat, (LPARAM)&reps);
}

int CRichEditCtrl::GetLine(int nIndex, LPTSTR lpszBuffer, int nMaxLength) const
{
    return GetLineInto(m_hWnd, nIndex, lpszBuffer, nMaxLength);
}

long CRichEditCtrl::GetTextLengthEx(DWORD dwFlags, UINT uCodePage) const
{
    GETTEXTLENGTHEX textLength = {};
    textLength.flags = dwFlags;
    textLength.codepage = uCodePage == (UINT)-1 ? 1200 : uCodePage;  // UTF-16
    return (long)::SendMessage(m_hWnd, EM_GETTEXTLENGTHEX, (WPARAM)&textLength, 0);
}

int CRichEditCtrl::GetTextRange(int nFirst, int nLast, CString& refString) const
{
    if (nLast < nFirst)
    {
        refString.Empty();
        return 0;
    }
    TEXTRANGE range = {};
    range.chrg.cpMin = nFirst;
    range.chrg.cpMax = nLast;
    range.lpstrText = refString.GetBuffer(nLast - nFirst + 1);
    const int nCopied = (int)::SendMessage(m_hWnd, EM_GETTEXTRANGE, 0, (LPARAM)&range);
    refString.ReleaseBuffer(nCopied);
    return nCopied;
}

void CRichEditCtrl::GetSel(long& nStartChar, long& nEndChar) const
{
    CHARRANGE cr = {};
    GetSel(cr);
    nStartChar = cr.cpMin;
    nEndChar = cr.cpMax;
}

CString CRichEditCtrl::GetSelText() const
{
    CHARRANGE cr = {};
    GetSel(cr);
    CString str;
    const int nLen = cr.cpMax > cr.cpMin ? cr.cpMax - cr.cpMin : 0;
    const int nCopied = (int)::SendMessage(m_hWnd, EM_GETSELTEXT, 0, (LPARAM)str.GetBuffer(nLen + 1));
    str.ReleaseBuffer(nCopied);
    return str;
}

namespace
{
template <class TFormat>
DWORD GetFormat(HWND hWnd, UINT nMessage, WPARAM wParam, TFormat& format)
{
    format.cbSize = sizeof(TFormat);
    return (DWORD)::SendMessage(hWnd, nMessage, wParam, (LPARAM)&format);
}

template <class TFormat>
BOOL SetFormat(HWND hWnd, UINT nMessage, WPARAM wParam, TFormat& format)
{
    format.cbSize = sizeof(TFormat);
    return (BOOL)::SendMessage(hWnd, nMessage, wParam, (LPARAM)&format);
}
}

DWORD CRichEditCtrl::GetDefaultCharFormat(CHARFORMAT& cf) const
{
    return GetFormat(m_hWnd, EM_GETCHARFORMAT, SCF_DEFAULT, cf);
}

DWORD CRichEditCtrl::GetDefaultCharFormat(CHARFORMAT2& cf) const
{
    return GetFormat(m_hWnd, EM_GETCHARFORMAT, SCF_DEFAULT, cf);
}

BOOL CRichEditCtrl::SetDefaultCharFormat(CHARFORMAT& cf)
{
    return SetFormat(m_hWnd, EM_SETCHARFORMAT, SCF_DEFAULT, cf);
}

BOOL CRichEditCtrl::SetDefaultCharFormat(CHARFORMAT2& cf)
{
    return SetFormat(m_hWnd, EM_SETCHARFORMAT, SCF_DEFAULT, cf);
}

DWORD CRichEditCtrl::GetSelectionCharFormat(CHARFORMAT& cf) const
{
    return GetFormat(m_hWnd, EM_GETCHARFORMAT, SCF_SELECTION, cf);
}

DWORD CRichEditCtrl::GetSelectionCharFormat(CHARFORMAT2& cf) const
{
    return GetFormat(m_hWnd, EM_GETCHARFORMAT, SCF_SELECTION, cf);
}

BOOL CRichEditCtrl::SetSelectionCharFormat(CHARFORMAT& cf)
{
    return SetFormat(m_hWnd, EM_SETCHARFORMAT, SCF_SELECTION, cf);
}

BOOL CRichEditCtrl::SetSelectionCharFormat(CHARFORMAT2& cf)
{
    return SetFormat(m_hWnd, EM_SETCHARFORMAT, SCF_SELECTION, cf);
}

BOOL CRichEditCtrl::SetWordCharFormat(CHARFORMAT& cf)
{
    return SetFormat(m_hWnd, EM_SETCHARFORMAT, SCF_SELECTION | SCF_WORD, cf);
}

BOOL CRichEditCtrl::SetWordCharFormat(CHARFORMAT2& cf)
{
    return SetFormat(m_hWnd, EM_SETCHARFORMAT, SCF_SELECTION | SCF_WORD, cf);
}

DWORD CRichEditCtrl::GetParaFormat(PARAFORMAT& pf) const
{
    return GetFormat(m_hWnd, EM_GETPARAFORMAT, 0, pf);
}

DWORD CRichEditCtrl::GetParaFormat(PARAFORMAT2& pf) const
{
    return GetFormat(m_hWnd, EM_GETPARAFORMAT, 0, pf);
}

BOOL CRichEditCtrl::SetParaFormat(PARAFORMAT& pf)
{
    return SetFormat(m_hWnd, EM_SETPARAFORMAT, 0, pf);
}

BOOL CRichEditCtrl::SetParaFormat(PARAFORMAT2& pf)
{
    return SetFormat(m_hWnd, EM_SETPARAFORMAT, 0, pf);
}

CPoint CRichEditCtrl::GetCharPos(long lChar) const
{
    POINTL pt = {};
    ::SendMessage(m_hWnd, EM_POSFROMCHAR, (WPARAM)&pt, lChar);
    return CPoint(pt.x, pt.y);
}

// CToolBarCtrl

BOOL CToolBarCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateEx(0, dwStyle, rect, pParentWnd, nID);
}

BOOL CToolBarCtrl::CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    if (!CreateControl(this, ICC_BAR_CLASSES, TOOLBARCLASSNAME, nullptr, dwExStyle, dwStyle, rect, pParentWnd, nID))
        return FALSE;
    SetButtonStructSize(sizeof(TBBUTTON));
    return TRUE;
}

BOOL CToolBarCtrl::GetColorScheme(COLORSCHEME* lpcs) const
{
    lpcs->dwSize = sizeof(COLORSCHEME);
    return (BOOL)::SendMessage(m_hWnd, TB_GETCOLORSCHEME, 0, (LPARAM)lpcs);
}

void CToolBarCtrl::SetColorScheme(const COLORSCHEME* lpcs)
{
    COLORSCHEME scheme = *lpcs;
    scheme.dwSize = sizeof(COLORSCHEME);
    ::SendMessage(m_hWnd, TB_SETCOLORSCHEME, 0, (LPARAM)&scheme);
}

int CToolBarCtrl::AddBitmap(int nNumButtons, UINT nBitmapID)
{
    TBADDBITMAP tbab = {};
    tbab.hInst = AfxFindResourceHandle(MAKEINTRESOURCE(nBitmapID), RT_BITMAP);
    tbab.nID = nBitmapID;
    return (int)::SendMessage(m_hWnd, TB_ADDBITMAP, nNumButtons, (LPARAM)&tbab);
}

int CToolBarCtrl::AddBitmap(int nNumButtons, CBitmap* pBitmap)
{
    TBADDBITMAP tbab = {};
    tbab.hInst = nullptr;
    tbab.nID = reinterpret_cast<UINT_PTR>(AfxGetSafeHandle(pBitmap));
    return (int)::SendMessage(m_hWnd, TB_ADDBITMAP, nNumButtons, (LPARAM)&tbab);
}

BOOL CToolBarCtrl::AddButtons(int nNumButtons, LPTBBUTTON lpButtons)
{
    return (BOOL)::SendMessage(m_hWnd, TB_ADDBUTTONS, nNumButtons, (LPARAM)lpButtons);
}

int CToolBarCtrl::AddString(UINT nStringID)
{
    // The control takes the string from the module and makes it one of its strings.
    CString str;
    if (!str.LoadString(nStringID))
        return -1;
    const int nLen = str.GetLength();
    LPTSTR lpsz = str.GetBuffer(nLen + 2);
    lpsz[nLen + 1] = 0;
    const int nResult = (int)::SendMessage(m_hWnd, TB_ADDSTRING, 0, (LPARAM)lpsz);
    str.ReleaseBuffer(nLen);
    return nResult;
}

CString CToolBarCtrl::GetButtonText(UINT idButton) const
{
    CString str;
    const int nLen = (int)::SendMessage(m_hWnd, TB_GETBUTTONTEXT, idButton, 0);
    if (nLen > 0)
    {
        const int nCopied = (int)::SendMessage(m_hWnd, TB_GETBUTTONTEXT, idButton, (LPARAM)str.GetBuffer(nLen + 1));
        str.ReleaseBuffer(nCopied < 0 ? 0 : nCopied);
    }
    return str;
}

// CReBarCtrl

BOOL CReBarCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateEx(0, dwStyle, rect, pParentWnd, nID);
}

BOOL CReBarCtrl::CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateControl(this, ICC_COOL_CLASSES, REBARCLASSNAME, nullptr, dwExStyle, dwStyle, rect, pParentWnd, nID);
}

BOOL CReBarCtrl::GetColorScheme(COLORSCHEME* lpcs) const
{
    lpcs->dwSize = sizeof(COLORSCHEME);
    return (BOOL)::SendMessage(m_hWnd, RB_GETCOLORSCHEME, 0, (LPARAM)lpcs);
}

void CReBarCtrl::SetColorScheme(const COLORSCHEME* lpcs)
{
    COLORSCHEME scheme = *lpcs;
    scheme.dwSize = sizeof(COLORSCHEME);
    ::SendMessage(m_hWnd, RB_SETCOLORSCHEME, 0, (LPARAM)&scheme);
}

CImageList* CReBarCtrl::GetImageList() const
{
    REBARINFO info = {};
    info.cbSize = sizeof(REBARINFO);
    info.fMask = RBIM_IMAGELIST;
    if (!GetBarInfo(&info))
        return nullptr;
    return CImageList::FromHandle(info.himl);
}

BOOL CReBarCtrl::SetImageList(CImageList* pImageList)
{
    REBARINFO info = {};
    info.cbSize = sizeof(REBARINFO);
    info.fMask = RBIM_IMAGELIST;
    info.himl = AfxGetSafeHimagelist(pImageList);
    return SetBarInfo(&info);
}

// CStatusBarCtrl

BOOL CStatusBarCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateEx(0, dwStyle, rect, pParentWnd, nID);
}

BOOL CStatusBarCtrl::CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateControl(this, ICC_BAR_CLASSES, STATUSCLASSNAME, nullptr, dwExStyle, dwStyle, rect, pParentWnd, nID);
}

int CStatusBarCtrl::GetText(LPTSTR lpszText, int nPane, int* pType) const
{
    const DWORD dw = (DWORD)::SendMessage(m_hWnd, SB_GETTEXT, nPane, (LPARAM)lpszText);
    if (pType != nullptr)
        *pType = HIWORD(dw);
    return LOWORD(dw);
}

CString CStatusBarCtrl::GetText(int nPane, int* pType) const
{
    CString str;
    const int nLen = GetTextLength(nPane, pType);
    const DWORD dw = (DWORD)::SendMessage(m_hWnd, SB_GETTEXT, nPane, (LPARAM)str.GetBuffer(nLen + 1));
    str.ReleaseBuffer(std::min<int>(LOWORD(dw), nLen));
    return str;
}

int CStatusBarCtrl::GetTextLength(int nPane, int* pType) const
{
    const DWORD dw = (DWORD)::SendMessage(m_hWnd, SB_GETTEXTLENGTH, nPane, 0);
    if (pType != nullptr)
        *pType = HIWORD(dw);
    return LOWORD(dw);
}

BOOL CStatusBarCtrl::GetBorders(int& nHorz, int& nVert, int& nSpacing) const
{
    int borders[3] = {};
    const BOOL bResult = GetBorders(borders);
    nHorz = borders[0];
    nVert = borders[1];
    nSpacing = borders[2];
    return bResult;
}

CString CStatusBarCtrl::GetTipText(int nPane) const
{
    constexpr int kMax = 256;
    CString str;
    LPTSTR lpsz = str.GetBuffer(kMax);
    lpsz[0] = 0;
    ::SendMessage(m_hWnd, SB_GETTIPTEXT, MAKEWPARAM(nPane, kMax), (LPARAM)lpsz);
    str.ReleaseBuffer();
    return str;
}

void CStatusBarCtrl::DrawItem(LPDRAWITEMSTRUCT)
{
}

BOOL CStatusBarCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return NotifyDrawItem(this, message, wParam, lParam, pResult);
}

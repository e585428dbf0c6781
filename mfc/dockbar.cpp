// Dock bars: the bars along a frame's sides that hold other bars in rows, and the floating frames whose one
// dock bar holds a bar taken off the frame.
#include "mfc/mfc.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CDockBar, CControlBar)
IMPLEMENT_DYNCREATE(CMiniDockFrameWnd, CMiniFrameWnd)

BEGIN_MESSAGE_MAP(CDockBar, CControlBar)
    ON_MESSAGE(WM_SIZEPARENT, OnSizeParent)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CMiniDockFrameWnd, CMiniFrameWnd)
    ON_WM_CLOSE()
END_MESSAGE_MAP()

namespace
{
// Entries of m_arrBars that are not bars: NULL row ends, and the ids of bars whose place is kept.
BOOL IsBarEntry(void* p)
{
    return p != nullptr && HIWORD(reinterpret_cast<UINT_PTR>(p)) != 0;
}
}  // namespace

CDockBar::CDockBar(BOOL bFloating) : m_bFloating(bFloating)
{
    m_bAutoDelete = TRUE;
    m_cxLeftBorder = m_cxRightBorder = 0;
    m_cyTopBorder = m_cyBottomBorder = 0;
    m_arrBars.Add(nullptr);
}

CDockBar::~CDockBar()
{
    if (m_hWnd != nullptr && ::IsWindow(m_hWnd))
        DestroyWindow();
    // The bars still docked here lose their dock bar with it.
    for (INT_PTR i = 0; i < m_arrBars.GetSize(); i++)
    {
        if (IsBarEntry(m_arrBars[i]))
        {
            auto pBar = static_cast<CControlBar*>(m_arrBars[i]);
            if (pBar->m_pDockBar == this)
                pBar->m_pDockBar = nullptr;
        }
    }
}

BOOL CDockBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    if (pParentWnd == nullptr)
        return FALSE;
    m_dwStyle = dwStyle & CBRS_ALL;
    LPCTSTR lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW),
        reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1)));
    return CWnd::Create(lpszClass, nullptr, (dwStyle & ~CBRS_ALL) | WS_CHILD, CRect(0, 0, 0, 0), pParentWnd, nID);
}

CControlBar* CDockBar::GetDockedControlBar(int nPos) const
{
    if (nPos < 0 || nPos >= m_arrBars.GetSize())
        return nullptr;
    void* p = m_arrBars[nPos];
    return IsBarEntry(p) ? static_cast<CControlBar*>(p) : nullptr;
}

int CDockBar::GetDockedCount() const
{
    int nCount = 0;
    for (INT_PTR i = 0; i < m_arrBars.GetSize(); i++)
    {
        if (IsBarEntry(m_arrBars[i]))
            ++nCount;
    }
    return nCount;
}

int CDockBar::GetDockedVisibleCount() const
{
    int nCount = 0;
    for (INT_PTR i = 0; i < m_arrBars.GetSize(); i++)
    {
        CControlBar* pBar = GetDockedControlBar(static_cast<int>(i));
        if (pBar != nullptr && pBar->IsVisible())
            ++nCount;
    }
    return nCount;
}

int CDockBar::FindBar(CControlBar* pBar, int nPosExclude) const
{
    for (INT_PTR i = 0; i < m_arrBars.GetSize(); i++)
    {
        if (i != nPosExclude && m_arrBars[i] == pBar)
            return static_cast<int>(i);
    }
    return -1;
}

void CDockBar::RemoveBarEntry(int nPos)
{
    if (nPos <= 0 || nPos >= m_arrBars.GetSize())
        return;
    m_arrBars.RemoveAt(nPos);
    // A row left empty goes with its end.
    if (nPos < m_arrBars.GetSize() && m_arrBars[nPos - 1] == nullptr && m_arrBars[nPos] == nullptr)
        m_arrBars.RemoveAt(nPos);
}

void CDockBar::RemovePlaceHolder(CControlBar* pBar)
{
    const UINT_PTR nID = static_cast<UINT_PTR>(::GetDlgCtrlID(pBar->m_hWnd));
    for (INT_PTR i = m_arrBars.GetSize() - 1; i > 0; i--)
    {
        if (reinterpret_cast<UINT_PTR>(m_arrBars[i]) == nID && nID != 0)
            RemoveBarEntry(static_cast<int>(i));
    }
}

BOOL CDockBar::RemoveControlBar(CControlBar* pBar, int nPosExclude, int nAddPlaceHolder)
{
    const int nPos = FindBar(pBar, nPosExclude);
    if (nPos <= 0)
        return FALSE;
    if (nAddPlaceHolder == 1 && pBar->m_hWnd != nullptr)
        m_arrBars[nPos] = reinterpret_cast<void*>(static_cast<UINT_PTR>(static_cast<WORD>(::GetDlgCtrlID(pBar->m_hWnd))));
    else
        RemoveBarEntry(nPos);

    CFrameWnd* pFrameWnd = GetDockingFrame();
    if (m_bFloating && GetDockedVisibleCount() == 0)
    {
        // A floating frame with nothing left to show goes away (this object with it) or hides.
        if (GetDockedCount() == 0)
        {
            if (pFrameWnd != nullptr)
                pFrameWnd->DestroyWindow();
            return TRUE;
        }
        if (pFrameWnd != nullptr)
            pFrameWnd->ShowWindow(SW_HIDE);
    }
    else if (pFrameWnd != nullptr)
        pFrameWnd->DelayRecalcLayout();
    return TRUE;
}

int CDockBar::Insert(CControlBar* pBar, CRect rect, CPoint ptMid)
{
    const BOOL bHorz = (m_dwStyle & CBRS_ORIENT_HORZ) != 0;
    // The row whose band holds the middle of the rectangle: rows stack downwards (rightwards when vertical).
    int nPos = 0;
    int nPosInsAfter = 0;
    int nWidth = 0;
    int nTotalWidth = 0;
    for (nPos = 0; nPos < m_arrBars.GetSize(); nPos++)
    {
        CControlBar* pBarThis = GetDockedControlBar(nPos);
        if (pBarThis != nullptr && pBarThis->IsVisible())
        {
            CRect rectBar;
            pBarThis->GetWindowRect(&rectBar);
            ScreenToClient(&rectBar);
            nWidth = std::max(nWidth, static_cast<int>(bHorz ? rectBar.Height() : rectBar.Width()) - 1);
            if (bHorz ? rect.left > rectBar.left : rect.top > rectBar.top)
                nPosInsAfter = nPos;
        }
        else if (m_arrBars[nPos] == nullptr)
        {
            // The end of a row.
            nTotalWidth += nWidth;
            nWidth = 0;
            if ((bHorz ? ptMid.y : ptMid.x) < nTotalWidth)
            {
                if (nPos == 0)
                    m_arrBars.InsertAt(nPosInsAfter + 1, static_cast<void*>(nullptr));
                break;
            }
            nPosInsAfter = nPos;
        }
    }
    m_arrBars.InsertAt(nPosInsAfter + 1, static_cast<void*>(pBar));
    // A new last row needs its end.
    if (m_arrBars[m_arrBars.GetSize() - 1] != nullptr)
        m_arrBars.Add(nullptr);
    return nPosInsAfter + 1;
}

void CDockBar::DockControlBar(CControlBar* pBar, LPCRECT lpRect)
{
    if (pBar == nullptr || pBar->m_hWnd == nullptr || m_hWnd == nullptr)
        return;
    CRect rectBar;
    pBar->GetWindowRect(&rectBar);
    if (pBar->m_pDockBar == this && (lpRect == nullptr || rectBar == *lpRect))
        return;

    if (m_bFloating && (pBar->m_dwDockStyle & CBRS_FLOAT_MULTI))
        m_dwStyle |= CBRS_FLOAT_MULTI;
    m_dwStyle &= ~(CBRS_SIZE_FIXED | CBRS_SIZE_DYNAMIC);
    m_dwStyle |= pBar->m_dwStyle & (CBRS_SIZE_FIXED | CBRS_SIZE_DYNAMIC);
    // A floating frame with one bar is captioned with the bar's name.
    if (m_bFloating && !(m_dwStyle & CBRS_FLOAT_MULTI))
    {
        CString strTitle;
        pBar->GetWindowText(strTitle);
        ::SetWindowText(::GetParent(m_hWnd), strTitle);
    }

    // The bar takes this side's alignment.
    DWORD dwStyle = pBar->GetBarStyle() & ~CBRS_ALIGN_ANY;
    dwStyle |= m_dwStyle & CBRS_ALIGN_ANY;
    if (m_bFloating)
        dwStyle |= CBRS_FLOATING;
    else
        dwStyle &= ~CBRS_FLOATING;
    pBar->SetBarStyle(dwStyle);

    // Hidden while it moves to another site, so that it does not flash on the way.
    BOOL bShow = FALSE;
    if (pBar->m_pDockBar != this && pBar->IsWindowVisible())
    {
        ::SetWindowPos(pBar->m_hWnd, nullptr, 0, 0, 0, 0,
            SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW);
        bShow = TRUE;
    }

    int nPos = -1;
    if (lpRect != nullptr)
    {
        CRect rect(lpRect);
        ScreenToClient(&rect);
        const CPoint ptMid(rect.left + rect.Width() / 2, rect.top + rect.Height() / 2);
        nPos = Insert(pBar, rect, ptMid);
        ::SetWindowPos(pBar->m_hWnd, nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
            SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
    }
    else
    {
        // A row of its own, at the end.
        m_arrBars.Add(pBar);
        m_arrBars.Add(nullptr);
        ::SetWindowPos(pBar->m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
    }

    if (::GetParent(pBar->m_hWnd) != m_hWnd)
        ::SetParent(pBar->m_hWnd, m_hWnd);
    CDockBar* pOldDockBar = pBar->m_pDockBar;
    pBar->m_pDockBar = this;
    if (pOldDockBar == this)
        RemoveControlBar(pBar, nPos);
    else if (pOldDockBar != nullptr)
        pOldDockBar->RemoveControlBar(pBar, -1, 0);  // may destroy a floating frame left empty

    if (!m_bFloating)
    {
        pBar->m_uMRUDockID = static_cast<UINT>(GetDlgCtrlID());
        CRect rectDocked;
        pBar->GetWindowRect(&rectDocked);
        ScreenToClient(&rectDocked);
        pBar->m_rectMRUDockPos = rectDocked;
    }
    if (bShow)
        ::SetWindowPos(pBar->m_hWnd, nullptr, 0, 0, 0, 0,
            SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    RemovePlaceHolder(pBar);

    if (CFrameWnd* pFrameWnd = GetDockingFrame())
        pFrameWnd->DelayRecalcLayout();
}

void CDockBar::ReDockControlBar(CControlBar* pBar, LPCRECT lpRect)
{
    CRect rect;
    if (lpRect == nullptr && !pBar->m_rectMRUDockPos.IsRectEmpty())
    {
        // Where it was last docked here.
        rect = pBar->m_rectMRUDockPos;
        ClientToScreen(&rect);
        lpRect = &rect;
    }
    DockControlBar(pBar, lpRect);
}

CSize CDockBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    // Rows of bars across the side, stacked away from the frame's edge.
    CSize sizeFixed = CControlBar::CalcFixedLayout(bStretch, bHorz);
    const BOOL bLayout = !m_bLayoutQuery && m_hWnd != nullptr;
    HDWP hDWP = bLayout ? ::BeginDeferWindowPos(static_cast<int>(m_arrBars.GetSize())) : nullptr;
    AFX_SIZEPARENTPARAMS layout = {};
    layout.hDWP = hDWP;

    CPoint pt(0, 0);
    int nRowDepth = 0;
    int nMaxLength = 0;
    int nRowLength = 0;
    for (INT_PTR i = 0; i < m_arrBars.GetSize(); i++)
    {
        CControlBar* pBar = GetDockedControlBar(static_cast<int>(i));
        if (pBar != nullptr)
        {
            // Delayed showing and hiding is applied as the row is laid out.
            const DWORD dwStyle = pBar->RecalcDelayShow(bLayout ? &layout : nullptr);
            if (!(dwStyle & WS_VISIBLE))
                continue;
            const CSize sizeBar = pBar->CalcDynamicLayout(-1, bHorz ? (LM_HORZ | LM_HORZDOCK) : LM_VERTDOCK);
            const CRect rect(pt, sizeBar);
            if (bLayout)
            {
                CRect rectOld;
                pBar->GetWindowRect(&rectOld);
                ScreenToClient(&rectOld);
                if (rectOld != rect)
                    layout.hDWP = ::DeferWindowPos(layout.hDWP, pBar->m_hWnd, nullptr, rect.left, rect.top,
                        rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
            }
            if (bHorz)
            {
                pt.x += sizeBar.cx;
                nRowLength = pt.x;
                nRowDepth = std::max(nRowDepth, static_cast<int>(sizeBar.cy));
            }
            else
            {
                pt.y += sizeBar.cy;
                nRowLength = pt.y;
                nRowDepth = std::max(nRowDepth, static_cast<int>(sizeBar.cx));
            }
        }
        else if (m_arrBars[i] == nullptr && nRowDepth > 0)
        {
            // The end of a row with something in it: the next row starts beyond it.
            nMaxLength = std::max(nMaxLength, nRowLength);
            if (bHorz)
                pt = CPoint(0, pt.y + nRowDepth);
            else
                pt = CPoint(pt.x + nRowDepth, 0);
            nRowDepth = 0;
            nRowLength = 0;
        }
    }
    nMaxLength = std::max(nMaxLength, nRowLength);
    if (layout.hDWP != nullptr)
        ::EndDeferWindowPos(layout.hDWP);

    CSize size;
    if (bHorz)
    {
        size.cx = bStretch ? sizeFixed.cx : nMaxLength;
        size.cy = pt.y + nRowDepth;
    }
    else
    {
        size.cx = pt.x + nRowDepth;
        size.cy = bStretch ? sizeFixed.cy : nMaxLength;
    }
    return size;
}

LRESULT CDockBar::OnSizeParent(WPARAM wParam, LPARAM lParam)
{
    auto lpLayout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
    m_bLayoutQuery = lpLayout == nullptr || lpLayout->hDWP == nullptr;
    const LRESULT lResult = CControlBar::OnSizeParent(wParam, lParam);
    m_bLayoutQuery = FALSE;
    return lResult;
}

void CDockBar::OnUpdateCmdUI(CFrameWnd*, BOOL)
{
    // The docked bars are windows of their own and update themselves.
}

void CDockBar::DoPaint(CDC* pDC)
{
    CControlBar::DoPaint(pDC);
}

void CDockBar::GetBarInfo(CControlBarInfo* pInfo)
{
    CControlBar::GetBarInfo(pInfo);
    pInfo->m_bDockBar = TRUE;
    pInfo->m_bFloating = m_bFloating;
    if (m_bFloating)
    {
        pInfo->m_bHorz = (m_dwStyle & CBRS_ORIENT_HORZ) != 0;
        CRect rect;
        ::GetWindowRect(::GetParent(m_hWnd), &rect);
        pInfo->m_pointPos = rect.TopLeft();
    }
    pInfo->m_arrBarID.RemoveAll();
    for (INT_PTR i = 0; i < m_arrBars.GetSize(); i++)
    {
        void* p = m_arrBars[i];
        UINT_PTR nID = 0;
        if (IsBarEntry(p))
            nID = static_cast<UINT_PTR>(static_cast<WORD>(::GetDlgCtrlID(static_cast<CControlBar*>(p)->m_hWnd)));
        else if (p != nullptr)
            nID = reinterpret_cast<UINT_PTR>(p) | 0x10000;  // a kept place, not a bar
        pInfo->m_arrBarID.Add(reinterpret_cast<void*>(nID));
    }
}

void CDockBar::SetBarInfo(CControlBarInfo* pInfo, CFrameWnd* pFrameWnd)
{
    if (pFrameWnd == nullptr)
        return;
    // The rows as saved; the bars no longer there are skipped, and bars here that the state does not name
    // keep a row of their own at the end.
    CPtrArray arrOld;
    arrOld.Copy(m_arrBars);
    m_arrBars.RemoveAll();
    m_arrBars.Add(nullptr);
    for (INT_PTR i = 1; i < pInfo->m_arrBarID.GetSize(); i++)
    {
        const UINT_PTR nID = reinterpret_cast<UINT_PTR>(pInfo->m_arrBarID[i]);
        if (nID == 0)
        {
            if (m_arrBars[m_arrBars.GetSize() - 1] != nullptr)
                m_arrBars.Add(nullptr);
            continue;
        }
        if (nID > 0xFFFF)
            continue;
        CControlBar* pBar = pFrameWnd->GetControlBar(static_cast<UINT>(nID));
        if (pBar == nullptr || pBar->IsDockBar() || FindBar(pBar) > 0)
            continue;
        CDockBar* pOldDockBar = pBar->m_pDockBar;
        if (::GetParent(pBar->m_hWnd) != m_hWnd)
            ::SetParent(pBar->m_hWnd, m_hWnd);
        pBar->m_pDockBar = this;
        m_arrBars.Add(pBar);
        if (pOldDockBar != nullptr && pOldDockBar != this)
            pOldDockBar->RemoveControlBar(pBar, -1, 0);
        DWORD dwStyle = (pBar->GetBarStyle() & ~(CBRS_ALIGN_ANY | CBRS_FLOATING)) | (m_dwStyle & CBRS_ALIGN_ANY);
        if (m_bFloating)
            dwStyle |= CBRS_FLOATING;
        pBar->SetBarStyle(dwStyle);
    }
    if (m_arrBars[m_arrBars.GetSize() - 1] != nullptr)
        m_arrBars.Add(nullptr);
    for (INT_PTR i = 0; i < arrOld.GetSize(); i++)
    {
        if (!IsBarEntry(arrOld[i]))
            continue;
        auto pBar = static_cast<CControlBar*>(arrOld[i]);
        if (pBar->m_pDockBar == this && FindBar(pBar) < 0)
        {
            m_arrBars.Add(pBar);
            m_arrBars.Add(nullptr);
        }
    }
    if (m_bFloating)
    {
        m_dwStyle = (m_dwStyle & ~CBRS_ALIGN_ANY) | (pInfo->m_bHorz ? CBRS_ALIGN_TOP : CBRS_ALIGN_LEFT);
        CFrameWnd* pDockFrame = GetParentFrame();
        if (pDockFrame != nullptr && pInfo->m_pointPos.x != -1)
            ::SetWindowPos(pDockFrame->m_hWnd, nullptr, pInfo->m_pointPos.x, pInfo->m_pointPos.y, 0, 0,
                SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

// CMiniDockFrameWnd

CMiniDockFrameWnd::CMiniDockFrameWnd() : m_wndDockBar(TRUE)
{
    // The dock bar is part of this object.
    m_wndDockBar.m_bAutoDelete = FALSE;
}

BOOL CMiniDockFrameWnd::Create(CWnd* pParent, DWORD dwBarStyle)
{
    // Laid out once a bar is docked.
    m_bInRecalcLayout = TRUE;
    DWORD dwStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | MFS_MOVEFRAME | MFS_4THICKFRAME | MFS_SYNCACTIVE |
        MFS_BLOCKSYSMENU | FWS_SNAPTOBARS;
    if (dwBarStyle & CBRS_SIZE_DYNAMIC)
        dwStyle &= ~MFS_MOVEFRAME;
    if (!CMiniFrameWnd::CreateEx(0, nullptr, _T(""), dwStyle, rectDefault, pParent))
        return FALSE;  // the frame cleaned itself up

    DWORD dwDockStyle = (dwBarStyle & (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)) ? CBRS_ALIGN_LEFT : CBRS_ALIGN_TOP;
    dwDockStyle |= dwBarStyle & CBRS_FLOAT_MULTI;
    // Created as the main frame's child, so that the frame counts it among its bars, then moved in here.
    if (!m_wndDockBar.Create(pParent, WS_CHILD | WS_VISIBLE | dwDockStyle, AFX_IDW_DOCKBAR_FLOAT))
    {
        m_bInRecalcLayout = FALSE;
        DestroyWindow();
        return FALSE;
    }
    m_wndDockBar.SetParent(this);
    m_bInRecalcLayout = FALSE;
    return TRUE;
}

void CMiniDockFrameWnd::RecalcLayout(BOOL)
{
    if (m_bInRecalcLayout || m_hWnd == nullptr || m_wndDockBar.m_hWnd == nullptr)
        return;
    m_bInRecalcLayout = TRUE;
    // The frame fits its dock bar.
    const BOOL bHorz = (m_wndDockBar.m_dwStyle & CBRS_ORIENT_HORZ) != 0;
    m_wndDockBar.m_bLayoutQuery = FALSE;
    const CSize size = m_wndDockBar.CalcFixedLayout(FALSE, bHorz);
    ::SetWindowPos(m_wndDockBar.m_hWnd, nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    CRect rectWindow;
    GetWindowRect(&rectWindow);
    CRect rectClient;
    GetClientRect(&rectClient);
    const int cxFrame = rectWindow.Width() - rectClient.Width();
    const int cyFrame = rectWindow.Height() - rectClient.Height();
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, size.cx + cxFrame, size.cy + cyFrame,
        SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_bInRecalcLayout = FALSE;
}

void CMiniDockFrameWnd::OnClose()
{
    // Closing a floating bar hides it: its frame keeps it for showing again.
    for (INT_PTR i = 0; i < m_wndDockBar.m_arrBars.GetSize(); i++)
    {
        CControlBar* pBar = m_wndDockBar.GetDockedControlBar(static_cast<int>(i));
        if (pBar != nullptr && pBar->IsVisible() && pBar->m_pDockSite != nullptr)
        {
            pBar->m_pDockSite->ShowControlBar(pBar, FALSE, FALSE);
            // Hiding the last one may have hidden this frame; nothing is removed, so the array still holds.
        }
    }
}

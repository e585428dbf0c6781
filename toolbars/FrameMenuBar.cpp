#include "mfc/mfc.h"

#include "toolbars/FrameMenuBar.h"

#include "core/GlobalData.h"
#include "core/TooltipManager.h"
#include "core/Utilities.h"
#include "frames/CaptionButton.h"
#include "frames/FrameWnd.h"
#include "themes/VisualManager.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CKVXPFrameMenuBar, CKVXPMenuBar)

// ---------------------------------------------------------------------------------------------------------------
// Redraw lock

CKVXPRedrawLock::CKVXPRedrawLock(CWnd* pWnd, UINT nRedrawFlags)
    : m_hWnd(AfxGetSafeHwnd(pWnd)), m_bLocked(FALSE), m_nRedrawFlags(nRedrawFlags)
{
    m_bLocked = m_hWnd != nullptr && ::IsWindowVisible(m_hWnd);
    if (m_bLocked)
        ::SendMessageW(m_hWnd, WM_SETREDRAW, FALSE, 0);
}

void CKVXPRedrawLock::Unlock(BOOL bRedraw)
{
    if (!m_bLocked)
        return;
    m_bLocked = FALSE;
    if (!::IsWindow(m_hWnd))
        return;
    ::SendMessageW(m_hWnd, WM_SETREDRAW, TRUE, 0);
    if (bRedraw && m_nRedrawFlags != 0)
        ::RedrawWindow(m_hWnd, nullptr, nullptr, m_nRedrawFlags);
}

// ---------------------------------------------------------------------------------------------------------------
// Frame menu bar

namespace
{
CRect RectOf(const CKVXPCaptionButton* pButton)
{
    return pButton->GetRect();
}

BOOL IsSysCloseDisabled(HWND hFrame)
{
    HMENU hSysMenu = hFrame != nullptr ? ::GetSystemMenu(hFrame, FALSE) : nullptr;
    if (hSysMenu == nullptr)
        return FALSE;
    const UINT uiState = ::GetMenuState(hSysMenu, SC_CLOSE, MF_BYCOMMAND);
    return uiState != static_cast<UINT>(-1) && (uiState & (MF_GRAYED | MF_DISABLED)) != 0;
}
} // namespace

BEGIN_MESSAGE_MAP(CKVXPFrameMenuBar, CKVXPMenuBar)
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_CANCELMODE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CKVXPFrameMenuBar::CKVXPFrameMenuBar()
    : m_bInCaption(TRUE), m_bTrackingLeave(FALSE), m_rectIcon(0, 0, 0, 0), m_pCaptionToolTip(nullptr),
      m_pMaximizeButton(nullptr), m_bFullScreen(FALSE), m_lstCaptionButtons(10)
{
}

CKVXPFrameMenuBar::~CKVXPFrameMenuBar()
{
    RemoveCaptionButtons();
}

void CKVXPFrameMenuBar::RemoveCaptionButtons()
{
    while (!m_lstCaptionButtons.IsEmpty())
        delete m_lstCaptionButtons.RemoveHead();
    m_pMaximizeButton = nullptr;
}

// --- Sizes ---

CSize CKVXPFrameMenuBar::GetCaptionIconSize() const
{
    if (!m_bInCaption || m_bFullScreen)
        return CSize(0, 0);
    CPoint pt;
    GetUtilities()->ScalePointByDpi(&pt, 20, 20, const_cast<CKVXPFrameMenuBar*>(this));
    return CSize(pt.x, pt.y);
}

CSize CKVXPFrameMenuBar::GetCaptionButtonsSize() const
{
    if (m_lstCaptionButtons.IsEmpty())
        return CSize(0, 0);
    CKVXPUtilities* pUtil = GetUtilities();
    CSize sizeButton;
    pUtil->GetCaptionButtonSize(&sizeButton, m_pParentWnd, SC_CLOSE);
    const int nCount = static_cast<int>(m_lstCaptionButtons.GetCount());
    return CSize(pUtil->ScaleByDpi(2, const_cast<CKVXPFrameMenuBar*>(this)) + nCount * sizeButton.cx,
                 sizeButton.cy);
}

CSize CKVXPFrameMenuBar::GetCaptionTextSize() const
{
    if (m_strTitle.IsEmpty() || m_bFullScreen || m_hWnd == nullptr)
        return CSize(0, 0);
    auto* pThis = const_cast<CKVXPFrameMenuBar*>(this);
    CKVXPUtilities* pUtil = GetUtilities();
    CClientDC dc(pThis);
    CFont* pOldFont = dc.SelectObject(pUtil->GetRegularFont(pThis));
    CSize size = dc.GetTextExtent(m_strTitle);
    dc.SelectObject(pOldFont);
    size.cx += pUtil->ScaleByDpi(20, pThis);
    return size;
}

BOOL CKVXPFrameMenuBar::SetFullScreenMode(BOOL bFullScreen, UINT uiCmd)
{
    m_bFullScreen = bFullScreen;
    if (bFullScreen)
    {
        RemoveCaptionButtons();
        if (m_hWnd != nullptr)
            LayoutButtons();
    }
    return CKVXPMenuBar::SetFullScreenMode(bFullScreen, uiCmd);
}

// --- Creation ---

BOOL CKVXPFrameMenuBar::CreateToolbar(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    m_pParentWnd = pParentWnd;
    return CreateToolbarEx(pParentWnd, 0, dwStyle, CRect(0, 0, 0, 0), nID);
}

BOOL CKVXPFrameMenuBar::CreateToolbarEx(CWnd* pParentWnd, DWORD /*dwCtrlStyle*/, DWORD dwStyle,
                                        CRect /*rcBorders*/, UINT nID)
{
    // Only a library frame can give up its caption and its Windows menu to the bar.
    auto* pFrame = DYNAMIC_DOWNCAST(CKVXPFrameWnd, pParentWnd);
    if (pFrame == nullptr)
        return FALSE;

    m_pParentWnd = pParentWnd;
    SetControlBarStyle((dwStyle & 0x40FFFF) | CBRS_HIDE_INPLACE);

    CString strClass;
    GetGlobalData()->RegisterWindowClass(&strClass, L"KVXPFrameMenuBar");
    if (!CreateBar(strClass, (dwStyle & ~static_cast<DWORD>(0xFFFF)) | WS_CLIPSIBLINGS, CRect(0, 0, 0, 0),
                   pParentWnd, nID))
        return FALSE;

    pFrame->RegisterBar(this);

    HWND hFrame = pFrame->GetSafeHwnd();
    if (HMENU hMenu = ::GetMenu(hFrame); hMenu != nullptr)
    {
        ::SetMenu(hFrame, nullptr);
        m_hDefaultMenu = hMenu;
    }

    if ((GetStyle() & WS_VISIBLE) != 0 && m_bInCaption && !CKVXPVisualManager::GetCurrent()->IsNcAreaOwnerDrawn())
    {
        ::SetWindowLongPtrW(hFrame, GWL_STYLE, ::GetWindowLongPtrW(hFrame, GWL_STYLE) & ~static_cast<LONG_PTR>(WS_CAPTION));
        ::SetWindowPos(hFrame, nullptr, 0, 0, 0, 0,
                       SWP_FRAMECHANGED | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);
    }

    SetControlBarStyle(GetControlBarStyle() & 0xFFBFF8FF);
    SetBorders(0, 2, 0, 4);
    if (m_strTitle.IsEmpty())
    {
        if (CWinApp* pApp = AfxGetApp(); pApp != nullptr && pApp->m_pszAppName != nullptr)
            m_strTitle = pApp->m_pszAppName;
    }
    ApplyVisualTheme();
    return TRUE;
}

// --- Layout ---

void CKVXPFrameMenuBar::LayoutButtons()
{
    CKVXPRedrawLock lock(this);
    CKVXPTooltipManager::DeleteToolTip(m_pCaptionToolTip);

    if (!m_bInCaption)
    {
        CKVXPMenuBar::LayoutButtons();
        return;
    }

    HWND hFrame = AfxGetSafeHwnd(m_pParentWnd);
    const DWORD dwFrameStyle = hFrame != nullptr ? static_cast<DWORD>(::GetWindowLongPtrW(hFrame, GWL_STYLE)) : 0;
    if (hFrame != nullptr && ::GetSystemMenu(hFrame, FALSE) != nullptr && (dwFrameStyle & WS_SYSMENU) != 0 &&
        m_lstCaptionButtons.IsEmpty() && !m_bFullScreen)
    {
        m_lstCaptionButtons.AddTail(new CKVXPFrameCaptionButton(KVXP_CAPTION_BUTTON_CLOSE, FALSE, m_pParentWnd));
        if ((dwFrameStyle & WS_MAXIMIZEBOX) != 0)
            m_lstCaptionButtons.AddTail(
                new CKVXPFrameCaptionButton(KVXP_CAPTION_BUTTON_MAXIMIZE, FALSE, m_pParentWnd));
        if ((dwFrameStyle & WS_MINIMIZEBOX) != 0)
            m_lstCaptionButtons.AddTail(
                new CKVXPFrameCaptionButton(KVXP_CAPTION_BUTTON_MINIMIZE, FALSE, m_pParentWnd));
    }

    CKVXPMenuBar::LayoutButtons();

    CRect rectClient;
    GetClientRect(rectClient);
    CSize sizeButton;
    GetUtilities()->GetCaptionButtonSize(&sizeButton, m_pParentWnd, SC_CLOSE);
    m_pMaximizeButton = nullptr;
    int x = rectClient.right;
    for (POSITION pos = m_lstCaptionButtons.GetHeadPosition(); pos != nullptr;)
    {
        auto* pButton = static_cast<CKVXPFrameCaptionButton*>(m_lstCaptionButtons.GetNext(pos));
        x -= sizeButton.cx;
        // Caption buttons give way to the entries before any entry is hidden.
        if (x < m_nFirstRowEnd)
            pButton->SetRect(CRect(0, 0, 0, 0));
        else
            pButton->SetRect(CRect(x, rectClient.top, x + sizeButton.cx, rectClient.top + sizeButton.cy));
        if (pButton->GetHit() == KVXP_CAPTION_BUTTON_MAXIMIZE)
            m_pMaximizeButton = pButton;
    }

    CKVXPTooltipManager::CreateToolTip(m_pCaptionToolTip, this, KVXPTooltipKindDefault);
    UINT_PTR nToolId = 1;
    for (POSITION pos = m_lstCaptionButtons.GetHeadPosition(); pos != nullptr;)
    {
        auto* pButton = static_cast<CKVXPFrameCaptionButton*>(m_lstCaptionButtons.GetNext(pos));
        if (pButton->GetHit() == KVXP_CAPTION_BUTTON_CLOSE)
            pButton->m_bEnabled = !IsSysCloseDisabled(hFrame);
        CString strTip;
        if (m_pCaptionToolTip != nullptr && pButton->GetAccName(strTip) && !strTip.IsEmpty())
        {
            const CRect rect = RectOf(pButton);
            m_pCaptionToolTip->AddTool(this, strTip, rect, nToolId++);
        }
    }

    if (m_rectCaptionText.Width() < GetUtilities()->ScaleByDpi(20, this))
        m_rectCaptionText.SetRectEmpty();
    if (!m_rectCaptionText.IsRectEmpty() && m_pCaptionToolTip != nullptr)
        m_pCaptionToolTip->AddTool(this, m_strTitle, m_rectCaptionText, nToolId++);
}

int CKVXPFrameMenuBar::CountVisibleButtons() const
{
    return CKVXPMenuBar::CountVisibleButtons() + static_cast<int>(m_lstCaptionButtons.GetCount());
}

// --- Painting ---

void CKVXPFrameMenuBar::DrawCaptionIcon(CDC* pDC, HICON hIcon, const CRect& rect, BOOL /*bActive*/)
{
    if (pDC == nullptr || hIcon == nullptr)
        return;
    CKVXPUtilities* pUtil = GetUtilities();
    const CSize size(pUtil->GetSystemMetricsForWnd(this, SM_CXSMICON), pUtil->GetSystemMetricsForWnd(this, SM_CYSMICON));
    CRect rectIcon;
    pUtil->AlignRectInRect(&rectIcon, rect, size, 6, 6, FALSE);
    ::DrawIconEx(pDC->GetSafeHdc(), rectIcon.left, rectIcon.top, hIcon, size.cx, size.cy, 0, nullptr,
                 pUtil->GetDrawIconFlags(this));
}

void CKVXPFrameMenuBar::DrawCaptionText(CDC* pDC, const CRect& rect, const CString& strTitle)
{
    if (pDC == nullptr || strTitle.IsEmpty())
        return;
    const COLORREF clrText = CKVXPVisualManager::GetCurrent()->FillFrameMenuBar(pDC, this, rect);
    CFont* pOldFont = pDC->SelectObject(GetUtilities()->GetRegularFont(this));
    const COLORREF clrOld = pDC->SetTextColor(clrText);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    CRect rectText = rect;
    pDC->DrawText(strTitle, rectText, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    pDC->SetBkMode(nOldMode);
    pDC->SetTextColor(clrOld);
    pDC->SelectObject(pOldFont);
}

void CKVXPFrameMenuBar::ShowSystemMenu(int x, int y)
{
    GetUtilities()->ShowSystemMenu(this, x, y);
}

void CKVXPFrameMenuBar::FillBarBackground(CDC* pDC)
{
    CKVXPMenuBar::FillBarBackground(pDC);
    if (pDC == nullptr || !m_bInCaption || m_hWnd == nullptr)
        return;

    CKVXPUtilities* pUtil = GetUtilities();
    const int nMax = pUtil->ScaleByDpi(48, this);
    CRect rectClient;
    GetClientRect(rectClient);
    const CSize sizeIcon = GetCaptionIconSize();
    m_rectIcon = CRect(rectClient.TopLeft(), CSize(std::min<int>(sizeIcon.cx, nMax),
                                                   std::min<int>({sizeIcon.cy, rectClient.Height(), nMax})));

    CKVXPVisualManager* pManager = CKVXPVisualManager::GetCurrent();
    const BOOL bActive = pManager->IsWindowActive(m_pParentWnd);
    if (!m_rectIcon.IsRectEmpty())
    {
        BOOL bDestroy = FALSE;
        HICON hIcon = pUtil->GetWindowIcon(m_pParentWnd, &bDestroy, FALSE);
        DrawCaptionIcon(pDC, hIcon, m_rectIcon, bActive);
        if (bDestroy && hIcon != nullptr)
            ::DestroyIcon(hIcon);
    }
    if (!m_rectCaptionText.IsRectEmpty())
        DrawCaptionText(pDC, m_rectCaptionText, m_strTitle);
    for (POSITION pos = m_lstCaptionButtons.GetHeadPosition(); pos != nullptr;)
    {
        auto* pButton = static_cast<CKVXPFrameCaptionButton*>(m_lstCaptionButtons.GetNext(pos));
        if (!RectOf(pButton).IsRectEmpty())
            pManager->DrawSystemCommandButton(pDC, nullptr, pButton, GetCaptionButtonCommand(pButton));
    }
}

// --- Caption buttons ---

UINT CKVXPFrameMenuBar::GetCaptionButtonCommand(const CKVXPCaptionButton* pButton) const
{
    if (pButton == nullptr)
        return 0;
    HWND hFrame = AfxGetSafeHwnd(m_pParentWnd);
    switch (pButton->m_nHit)
    {
    case KVXP_CAPTION_BUTTON_CLOSE:
        return SC_CLOSE;
    case KVXP_CAPTION_BUTTON_MAXIMIZE:
        return hFrame != nullptr && ::IsZoomed(hFrame) ? SC_RESTORE : SC_MAXIMIZE;
    case KVXP_CAPTION_BUTTON_MINIMIZE:
        return hFrame != nullptr && ::IsIconic(hFrame) ? SC_RESTORE : SC_MINIMIZE;
    case KVXP_CAPTION_BUTTON_HELP:
        return SC_CONTEXTHELP;
    default:
        return 0;
    }
}

CKVXPFrameCaptionButton* CKVXPFrameMenuBar::CaptionButtonFromPoint(CPoint point) const
{
    for (POSITION pos = m_lstCaptionButtons.GetHeadPosition(); pos != nullptr;)
    {
        auto* pButton = static_cast<CKVXPFrameCaptionButton*>(m_lstCaptionButtons.GetNext(pos));
        if (RectOf(pButton).PtInRect(point))
            return pButton;
    }
    return nullptr;
}

void CKVXPFrameMenuBar::RedrawCaptionButton(CKVXPFrameCaptionButton* pButton)
{
    if (pButton != nullptr && m_hWnd != nullptr)
        RedrawWindow(RectOf(pButton), nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

BOOL CKVXPFrameMenuBar::IsOnEmptyPart(CPoint point)
{
    return HitTestButton(point) < 0;
}

// --- Mouse ---

void CKVXPFrameMenuBar::OnMouseMove(UINT nFlags, CPoint point)
{
    if (IsCaptionActive())
    {
        BOOL bAnyHot = FALSE;
        for (POSITION pos = m_lstCaptionButtons.GetHeadPosition(); pos != nullptr;)
        {
            auto* pButton = static_cast<CKVXPFrameCaptionButton*>(m_lstCaptionButtons.GetNext(pos));
            const BOOL bHot = RectOf(pButton).PtInRect(point);
            bAnyHot |= bHot;
            if (bHot != pButton->m_bFocused)
            {
                pButton->m_bFocused = bHot;
                RedrawCaptionButton(pButton);
            }
        }
        if (bAnyHot && !m_bTrackingLeave)
            m_bTrackingLeave = GetUtilities()->TrackMouse(this, TME_LEAVE);
    }
    CKVXPMenuBar::OnMouseMove(nFlags, point);
}

void CKVXPFrameMenuBar::OnMouseLeave()
{
    CKVXPMenuBar::OnMouseLeave();
    m_bTrackingLeave = FALSE;
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    for (POSITION pos = m_lstCaptionButtons.GetHeadPosition(); pos != nullptr;)
    {
        auto* pButton = static_cast<CKVXPFrameCaptionButton*>(m_lstCaptionButtons.GetNext(pos));
        if (pButton->m_bFocused && !RectOf(pButton).PtInRect(point))
        {
            pButton->m_bFocused = FALSE;
            RedrawCaptionButton(pButton);
        }
    }
}

void CKVXPFrameMenuBar::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (!IsCaptionActive())
    {
        CKVXPMenuBar::OnLButtonDown(nFlags, point);
        return;
    }

    if (m_rectIcon.PtInRect(point))
    {
        CRect rectWindow;
        GetWindowRect(rectWindow);
        ShowSystemMenu(rectWindow.left, rectWindow.top + GetRowHeight() + 1);
        return;
    }
    if (CKVXPFrameCaptionButton* pButton = CaptionButtonFromPoint(point); pButton != nullptr)
    {
        SetCapture();
        pButton->m_bPushed = TRUE;
        pButton->m_bFocused = TRUE;
        RedrawCaptionButton(pButton);
        return;
    }
    if (IsOnEmptyPart(point))
    {
        CPoint ptScreen = point;
        ClientToScreen(&ptScreen);
        if (CWnd* pParent = GetParent(); pParent != nullptr)
            pParent->SendMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(ptScreen.x, ptScreen.y));
        return;
    }
    CKVXPMenuBar::OnLButtonDown(nFlags, point);
}

void CKVXPFrameMenuBar::OnLButtonUp(UINT nFlags, CPoint point)
{
    CKVXPFrameCaptionButton* pPushed = nullptr;
    for (POSITION pos = m_lstCaptionButtons.GetHeadPosition(); pos != nullptr && pPushed == nullptr;)
    {
        auto* pButton = static_cast<CKVXPFrameCaptionButton*>(m_lstCaptionButtons.GetNext(pos));
        if (pButton->m_bPushed)
            pPushed = pButton;
    }
    if (!IsCaptionActive() || pPushed == nullptr)
    {
        CKVXPMenuBar::OnLButtonUp(nFlags, point);
        return;
    }

    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    pPushed->m_bPushed = FALSE;
    RedrawCaptionButton(pPushed);
    if (RectOf(pPushed).PtInRect(point) && pPushed->m_bEnabled)
        ::PostMessageW(AfxGetSafeHwnd(m_pParentWnd), WM_SYSCOMMAND, GetCaptionButtonCommand(pPushed), 0);
}

void CKVXPFrameMenuBar::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    if (!IsCaptionActive())
    {
        CKVXPMenuBar::OnLButtonDblClk(nFlags, point);
        return;
    }
    CWnd* pParent = GetParent();
    if (m_rectIcon.PtInRect(point))
    {
        if (pParent != nullptr)
            pParent->PostMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
        return;
    }
    if (CaptionButtonFromPoint(point) != nullptr)
        return;
    if (IsOnEmptyPart(point))
    {
        CPoint ptScreen = point;
        ClientToScreen(&ptScreen);
        if (pParent != nullptr)
            pParent->SendMessage(WM_NCLBUTTONDBLCLK, HTCAPTION, MAKELPARAM(ptScreen.x, ptScreen.y));
        return;
    }
    CKVXPMenuBar::OnLButtonDblClk(nFlags, point);
}

void CKVXPFrameMenuBar::OnCancelMode()
{
    CKVXPMenuBar::OnCancelMode();
    for (POSITION pos = m_lstCaptionButtons.GetHeadPosition(); pos != nullptr;)
    {
        auto* pButton = static_cast<CKVXPFrameCaptionButton*>(m_lstCaptionButtons.GetNext(pos));
        if (pButton->m_bFocused || pButton->m_bPushed)
        {
            pButton->m_bFocused = FALSE;
            pButton->m_bPushed = FALSE;
            RedrawCaptionButton(pButton);
        }
    }
}

void CKVXPFrameMenuBar::OnDestroy()
{
    RemoveCaptionButtons();
    CKVXPTooltipManager::DeleteToolTip(m_pCaptionToolTip);
    CKVXPMenuBar::OnDestroy();
}

// --- Context menu and messages ---

void CKVXPFrameMenuBar::ShowBarContextMenu(CWnd* pFrame, int x, int y)
{
    if (IsCaptionActive() && m_hWnd != nullptr)
    {
        CPoint point(x, y);
        ScreenToClient(&point);
        if (IsOnEmptyPart(point))
        {
            ShowSystemMenu(x, y);
            return;
        }
    }
    CKVXPMenuBar::ShowBarContextMenu(pFrame, x, y);
}

BOOL CKVXPFrameMenuBar::PreTranslateMessage(MSG* pMsg)
{
    switch (pMsg->message)
    {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
        if (m_pCaptionToolTip != nullptr && m_pCaptionToolTip->GetSafeHwnd() != nullptr &&
            CKVXPVisualManager::GetCurrent()->IsWindowActive(m_pParentWnd))
            m_pCaptionToolTip->RelayEvent(pMsg);
        break;
    default:
        break;
    }
    return CKVXPMenuBar::PreTranslateMessage(pMsg);
}

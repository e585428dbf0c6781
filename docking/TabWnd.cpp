#include "docking/TabWnd.h"

#include <algorithm>

#include "core/GlobalData.h"
#include "core/TooltipManager.h"
#include "core/Utilities.h"
#include "docking/TabbedControlBar.h"
#include "themes/VisualManager.h"

const int CKVXPTabWnd::TabImageMargin = 4;
const int CKVXPTabWnd::TabTextMargin = 4;
BOOL CKVXPTabWnd::m_bFocusActiveTabWindow = TRUE;

// ---------------------------------------------------------------------------------------------------------------
// CKVXPTabButton

CKVXPBaseTabWnd* CKVXPTabButton::GetOwnerTabWnd() const
{
    CWnd* pParent = GetParent();
    return pParent != nullptr && pParent->IsKindOf(RUNTIME_CLASS(CKVXPBaseTabWnd))
               ? static_cast<CKVXPBaseTabWnd*>(pParent)
               : nullptr;
}

void CKVXPTabButton::OnFillBackground(CDC* pDC, CRect rectClient)
{
    CKVXPBaseTabWnd* pTabWnd = GetOwnerTabWnd();
    if (pTabWnd == nullptr)
    {
        CKVXPButton::OnFillBackground(pDC, rectClient);
        return;
    }
    CKVXPVisualManager::GetCurrent()->FillTabsAreaBackground(pDC, rectClient, pTabWnd);
}

void CKVXPTabButton::OnDrawBorder(CDC* pDC, CRect& rectClient, UINT uiState)
{
    CKVXPButton::OnDrawBorder(pDC, rectClient, uiState);
}

// ---------------------------------------------------------------------------------------------------------------
// CKVXPTabWnd

IMPLEMENT_DYNCREATE(CKVXPTabWnd, CKVXPBaseTabWnd)

BEGIN_MESSAGE_MAP(CKVXPTabWnd, CKVXPBaseTabWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_RBUTTONDOWN()
END_MESSAGE_MAP()

CKVXPTabWnd::CKVXPTabWnd()
    : m_bCloseButtonOnStrip(FALSE), m_bButtonsFillStripHeight(FALSE), m_bDrawClientFrame(TRUE),
      m_bResizeTabWindows(TRUE), m_bNoEraseBackground(FALSE), m_bDrawTopEdge(FALSE), m_bFlat(FALSE),
      m_bStyle4(FALSE), m_bStyle5(FALSE), m_bStyle6Or7(FALSE), m_bStyle8(FALSE), m_bStyle9(FALSE),
      m_bStyle10(FALSE), m_bSharedScrollBar(FALSE), m_bScrollMode(FALSE), m_bDrawClippedTabs(FALSE),
      m_nSharedScrollBarRight(0), m_bAutoHideScrollButtons(FALSE), m_nScrollStep(0), m_lstButtons(10),
      m_bShowScrollButtons(TRUE), m_nScrollOffset(0), m_nMaxScrollOffset(0), m_nTabsTotalWidth(0),
      m_nFirstVisibleTab(0), m_nSharedScrollBarWidth(0), m_bSplitterTracking(FALSE), m_bPaintBorderOnly(TRUE),
      m_nStretchLastTabMode(0), m_nStretchedTab(-1), m_bWheelSwitchesTabs(FALSE), m_bHideStripWhenEmpty(FALSE),
      m_bBoldActiveTab(FALSE), m_nCloseButtonMode(0), m_bTabsMenuButton(FALSE), m_nTabsMenuButtonStyle(-1),
      m_bHiddenTabs(FALSE), m_bNewTabButton(FALSE), m_nMaxTabWidth(0), m_nMinTabWidth(0), m_nGroupResizeMode(0),
      m_bResizeBarTracking(FALSE), m_bIsActiveGroup(FALSE), m_bHighlightActiveTab(FALSE), m_bAnimateIndicator(TRUE),
      m_bActivatedByMouse(FALSE), m_dIndicatorAnimationTime(0.3), m_bHandCursorOverTabs(FALSE), m_nBulletShape(0),
      m_nAnimatedTabs(0), m_nTabAnimationInterval(150), m_nImagePosition(0), m_nActiveTabRaise(0),
      m_pDragTracker(nullptr)
{
}

CKVXPTabWnd::~CKVXPTabWnd() = default;

void CKVXPTabWnd::SetStyleFlags(int nStyle)
{
    m_bFlat = nStyle == TabStyleFlat || nStyle == TabStyleFlatSharedScroll;
    m_bStyle4 = nStyle == TabStyleSlantedThemed;
    m_bStyle5 = nStyle == TabStyleSlanted;
    m_bStyle6Or7 = nStyle == TabStyleOverlapped || nStyle == TabStyleOverlappedScrolled;
    m_bStyle8 = nStyle == TabStylePointer;
    m_bStyle9 = nStyle == TabStyleDots;
    m_bStyle10 = nStyle == TabStyleUnderline;
    if (m_bStyle4)
        m_bHotTracking = TRUE;
}

BOOL CKVXPTabWnd::CreateTabWindow(int nStyle, const RECT& rect, CWnd* pParent, UINT nID, int nLocation,
                                  BOOL bCloseButtonOnStrip)
{
    SetStyleFlags(nStyle);
    m_bSharedScrollBar = nStyle == TabStyleFlatSharedScroll;
    m_bScrollMode = nStyle == 1 || nStyle == 2 || nStyle == 3 || nStyle == 4 || nStyle == 5 || nStyle == 7 ||
                    nStyle == 8 || nStyle == 10;
    m_nLocation = nLocation;
    m_bCloseButtonOnStrip = bCloseButtonOnStrip;

    CString strClass;
    GetGlobalData()->RegisterWindowClass(&strClass, L"KVXPTabWnd");
    return CWnd::Create(strClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, rect, pParent, nID);
}

BOOL CKVXPTabWnd::ModifyTabStyle(int nStyle, BOOL bRecreateButtons)
{
    SetStyleFlags(nStyle);
    if (bRecreateButtons)
    {
        m_bScrollMode = nStyle == 1 || nStyle == 2 || nStyle == 3 || nStyle == 4 || nStyle == 5 || nStyle == 7 ||
                        nStyle == 8;
        m_bSharedScrollBar = nStyle == TabStyleFlatSharedScroll;
        if (GetSafeHwnd() != nullptr)
            CreateTabButtons();
    }
    RecalcTabStripHeight();
    if (bRecreateButtons)
        RecalcLayout();
    return TRUE;
}

void CKVXPTabWnd::CreateTabButtons()
{
    for (POSITION pos = m_lstButtons.GetHeadPosition(); pos != nullptr;)
    {
        HWND hWnd = m_lstButtons.GetNext(pos);
        if (::IsWindow(hWnd))
            ::DestroyWindow(hWnd);
    }
    m_lstButtons.RemoveAll();
    if (m_wndScrollBar.GetSafeHwnd() != nullptr)
        m_wndScrollBar.DestroyWindow();
    // The scroll, home, end and close buttons of the scrolling styles come with the strip's scrolling.
}

int CKVXPTabWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CKVXPBaseTabWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    CreateTabButtons();
    if (!m_bFlat)
    {
        CKVXPTooltipManager::CreateToolTip(m_pToolTip, this, 4);
        if (AfxGetSafeHwnd(m_pToolTip) != nullptr)
            m_pToolTip->SetWindowPos(&wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    CKVXPTooltipManager::CreateToolTip(m_pToolTipClose, this, 4);
    RecalcTabStripHeight();
    return 0;
}

void CKVXPTabWnd::OnDestroy()
{
    m_brActiveTab.DeleteObject();
    m_lstButtons.RemoveAll();
    CKVXPTooltipManager::DeleteToolTip(m_pToolTip);
    CKVXPTooltipManager::DeleteToolTip(m_pToolTipClose);
    CKVXPBaseTabWnd::OnDestroy();
}

void CKVXPTabWnd::CleanUpTabs()
{
    CKVXPBaseTabWnd::CleanUpTabs();
}

// Strip height and layout ----------------------------------------------------------------------------------------

void CKVXPTabWnd::RecalcTabStripHeight()
{
    CKVXPVisualManager* pVM = CKVXPVisualManager::GetCurrent();
    CKVXPUtilities* pUtil = GetUtilities();
    if (m_bStyle9)
    {
        m_nTabStripHeight = pUtil->GetTextHeight(this, TRUE) + 2 * pUtil->GetTextMargin(this, TRUE);
        return;
    }
    const int nExtra = pVM->GetTabsAreaExtraHeight(this);
    int nLeading = 0;
    const int nTextHeight = GetTabTextHeight(nLeading);
    if (m_bFlat && m_hFont == nullptr)
    {
        m_nTabStripHeight = pUtil->ScaleByDpi(TabTextMargin, this) / 2 + ::GetSystemMetrics(SM_CYHSCROLL) + nExtra;
    }
    else if (IsTabImageBesideText() || m_cyImage == 0)
    {
        if (m_bStyle5 || m_bStyle8)
            m_nTabStripHeight = std::max(m_cyImage > 0 ? m_cyImage + 7 : 0, nExtra + nTextHeight - nLeading + 6);
        else
            m_nTabStripHeight = std::max(m_cyImage + 7, nTextHeight + 7) + nExtra;
    }
    else
    {
        m_nTabStripHeight = nTextHeight + pUtil->ScaleByDpi(4, this) + m_cyImage + nExtra;
    }
    m_nTabStripHeight += m_nActiveTabRaise;
}

void CKVXPTabWnd::RecalcLayout()
{
    if (GetSafeHwnd() == nullptr)
        return;
    const int nVisible = GetVisibleTabCount();
    const BOOL bStripHidden = (m_bHideSingleTab && nVisible < 2) || (m_bHideStripWhenEmpty && nVisible == 0);
    const int H = GetIndicatorHeight();
    const int S = bStripHidden ? 0 : m_nTabStripHeight;
    const int B = bStripHidden ? 0 : m_nTabBorderSize;
    const BOOL bTop = m_nLocation == LocationTop;

    CRect rectClient;
    GetClientRect(rectClient);
    m_rectResizeBar.SetRectEmpty();
    if (!bTop && m_bMDITabs)
        rectClient.bottom -= 1;

    m_rectTabStrip = rectClient;
    m_rectTabStrip.DeflateRect(CKVXPVisualManager::GetCurrent()->GetTabsAreaHorzInset(this), 0);
    if (bTop)
        m_rectTabStrip.bottom = m_rectTabStrip.top + S;
    else
        m_rectTabStrip.top = m_rectTabStrip.bottom - S;
    if (rectClient.Height() < S + B)
    {
        m_rectTabStrip.left = m_rectTabStrip.right = 0;
    }

    m_rectPage = rectClient;
    m_nSharedScrollBarRight = m_rectTabStrip.right - ::GetSystemMetrics(SM_CXVSCROLL);
    if (B > 0)
        m_rectPage.DeflateRect(B + 1, B + 1);
    if (m_bFlat)
    {
        if (bTop)
            m_rectPage.top = m_rectTabStrip.bottom + B;
        else
            m_rectPage.bottom = m_rectTabStrip.top;
    }
    else if (bTop)
    {
        m_rectPage.top = m_rectTabStrip.bottom + B + H;
    }
    else
    {
        m_rectPage.bottom = m_rectTabStrip.top - B - H;
    }
    if (m_rectPage.right < m_rectPage.left)
        m_rectPage.right = m_rectPage.left;
    if (m_rectPage.bottom < m_rectPage.top)
        m_rectPage.bottom = m_rectPage.top;

    if (m_bResizeTabWindows)
    {
        for (int i = 0; i < m_nTabsNum; i++)
        {
            CKVXPTabEntry* pEntry = m_arTabs[i];
            if (pEntry->m_bVisible && AfxGetSafeHwnd(pEntry->m_pWnd) != nullptr)
                pEntry->m_pWnd->SetWindowPos(nullptr, m_rectPage.left, m_rectPage.top, m_rectPage.Width(),
                                             m_rectPage.Height(), SWP_NOACTIVATE | SWP_NOZORDER);
        }
    }

    LayoutSharedScrollBar();
    RecalcTabWidths();
    AdjustTabsScroll();
    Invalidate();
    UpdateWindow();
}

void CKVXPTabWnd::LayoutSharedScrollBar()
{
    m_rectSplitter.SetRectEmpty();
}

void CKVXPTabWnd::AdjustTabsScroll()
{
    if (!m_bScrollMode || m_nTabsNum == 0)
    {
        m_nScrollOffset = 0;
        m_nFirstVisibleTab = 0;
        m_nMaxScrollOffset = 0;
        return;
    }
    m_nMaxScrollOffset = std::max(0, static_cast<int>(m_rectTabStrip.left + m_nTabsTotalWidth - m_rectTabStrip.right));
    m_nScrollOffset = std::min(std::max(0, m_nScrollOffset), m_nMaxScrollOffset);
}

void CKVXPTabWnd::RecalcTabWidths()
{
    m_bHiddenTabs = FALSE;
    const int nVisible = GetVisibleTabCount();
    if (nVisible == 0 || m_rectTabStrip.Height() == 0)
        return;
    if (m_bHideSingleTab && nVisible <= 1)
    {
        for (int i = 0; i < m_nTabsNum; i++)
            m_arTabs[i]->m_rect.SetRectEmpty();
        return;
    }

    CKVXPVisualManager* pVM = CKVXPVisualManager::GetCurrent();
    CKVXPUtilities* pUtil = GetUtilities();
    const int IM = pUtil->ScaleByDpi(TabImageMargin, this);
    const int TM = pUtil->ScaleByDpi(TabTextMargin, this);
    const int S = m_nTabStripHeight;
    const BOOL bTop = m_nLocation == LocationTop;

    CClientDC dc(this);
    CFont* pOldFont = dc.SelectObject(GetTabFont());
    m_nTabsTotalWidth = 0;
    m_nStretchedTab = -1;
    const BOOL bModern = pVM->IsModernTabStyle(this);
    const int V = bModern ? ((bTop || m_bMDITabs) ? 0 : 1) : 2;
    const int nPadding = pVM->GetTabExtraPadding(this).cx;
    int x = m_rectTabStrip.left - m_nScrollOffset;

    auto placeTab = [&](CKVXPTabEntry* pEntry, int nWidth) {
        pEntry->m_rect.SetRect(x, m_rectTabStrip.top, x + nWidth, m_rectTabStrip.bottom - V);
        if (bTop)
            pEntry->m_rect.OffsetRect(0, V);
    };

    for (int i = 0; i < m_nTabsNum; i++)
    {
        CKVXPTabEntry* pEntry = m_arTabs[i];
        pEntry->m_rectClose.SetRectEmpty();
        if (!pEntry->m_bVisible)
        {
            pEntry->m_nFullWidth = 0;
            pEntry->m_rect.SetRectEmpty();
            continue;
        }
        const BOOL bHasImage = pEntry->m_hIcon != nullptr || (GetTabImageList() != nullptr && pEntry->m_nImage >= 0);
        const int Wi = bHasImage ? m_cxImage : 0;
        CString strLabel = pEntry->m_strText;
        if (m_bUpperCaseLabels)
            strLabel.MakeUpper();
        const int T = dc.GetTextExtent(strLabel).cx;
        int nWidth = 2 * TM + Wi + IM + (pEntry->m_bIconOnly ? 0 : T);
        nWidth += 2 * nPadding;
        if (m_nMinTabWidth > 0 && nWidth < m_nMinTabWidth)
            nWidth = m_nMinTabWidth;
        pEntry->m_nFullWidth = nWidth;
        placeTab(pEntry, nWidth);
        x += nWidth + 1;
        m_nTabsTotalWidth += nWidth + 1;
    }

    if (m_bScrollMode || x < m_rectTabStrip.right)
    {
        m_nTabsTotalWidth += S / 2;
    }
    else
    {
        // Not enough room: every tab shrinks towards a common share; narrow tabs give their surplus to the others.
        const int L = m_rectTabStrip.Width();
        int P = L / nVisible - 1;
        int nPool = 0;
        int nCounted = 0;
        for (int i = 0; i < m_nTabsNum; i++)
        {
            CKVXPTabEntry* pEntry = m_arTabs[i];
            if (!pEntry->m_bVisible)
                continue;
            if (pEntry->m_nFullWidth < P)
                nPool += P - pEntry->m_nFullWidth;
            else
                nCounted++;
        }
        if (nCounted > 0)
            P += nPool / nCounted;
        x = m_rectTabStrip.left;
        for (int i = 0; i < m_nTabsNum; i++)
        {
            CKVXPTabEntry* pEntry = m_arTabs[i];
            if (!pEntry->m_bVisible)
                continue;
            int nWidth = std::min(P, pEntry->m_nFullWidth);
            const BOOL bHasImage = pEntry->m_hIcon != nullptr || (GetTabImageList() != nullptr && pEntry->m_nImage >= 0);
            if (P < (bHasImage ? m_cxImage : 0) + IM)
                nWidth = (m_rectTabStrip.Width() + 2 * m_nTabBorderSize) / nVisible;
            else if (pEntry->m_bIconOnly || pEntry->m_strText.IsEmpty())
                nWidth = (bHasImage ? m_cxImage : 0) + 2 * TM;
            placeTab(pEntry, nWidth);
            x += nWidth + (nPool > 0 ? 1 : 0);
        }
    }

    int nStretch = m_nStretchLastTabMode == 2 ? pVM->UsesTabAccentLine(this) : m_nStretchLastTabMode;
    if (nStretch != 0 && IsTabStyle0Or3() && m_lstButtons.IsEmpty())
    {
        for (int i = m_nTabsNum - 1; i >= 0; i--)
        {
            if (!m_arTabs[i]->m_rect.IsRectEmpty())
            {
                m_arTabs[i]->m_rect.right = m_rectTabStrip.right;
                m_nStretchedTab = i;
                break;
            }
        }
    }
    dc.SelectObject(pOldFont);

    for (int i = 0; i < m_nTabsNum; i++)
    {
        if (AfxGetSafeHwnd(m_pToolTip) != nullptr)
            m_pToolTip->SetToolRect(this, m_arTabs[i]->m_uiTabId, m_arTabs[i]->m_rect);
    }
}

void CKVXPTabWnd::GetTabStripRects(CRect& rectTop, CRect& rectBottom) const
{
    rectTop.SetRectEmpty();
    rectBottom.SetRectEmpty();
    if (m_nLocation == LocationTop)
        rectTop = m_rectTabStrip;
    else
        rectBottom = m_rectTabStrip;
}

BOOL CKVXPTabWnd::IsTabStyle0Or3() const
{
    return !m_bFlat && !m_bStyle4 && !m_bStyle5 && !m_bStyle6Or7 && !m_bStyle8 && !m_bStyle9 && !m_bStyle10;
}

BOOL CKVXPTabWnd::DrawsTabSeparators() const
{
    return m_bStyle5 || (m_bStyle4 && CKVXPVisualManager::GetCurrent()->DrawsTabSeparators());
}

int CKVXPTabWnd::GetFirstVisibleTab() const
{
    if (m_arDisplayOrder.GetSize() == m_nTabsNum && m_nTabsNum > 0)
        return m_arDisplayOrder[0];
    return m_nFirstVisibleTab;
}

int CKVXPTabWnd::GetTabOverlap() const
{
    const int IM = GetUtilities()->ScaleByDpi(TabImageMargin, const_cast<CKVXPTabWnd*>(this));
    if (m_bStyle6Or7)
        return m_nTabStripHeight - 2 * IM - 1;
    if (DrawsTabSeparators())
        return m_rectTabStrip.Height() - IM - 1;
    return 0;
}

CRect CKVXPTabWnd::GetTabTextBounds(int iTab)
{
    CKVXPTabEntry* pEntry = GetTabEntry(iTab);
    return pEntry != nullptr ? pEntry->m_rect : CRect(0, 0, 0, 0);
}

void CKVXPTabWnd::SetHideSingleTab(BOOL bHide)
{
    if (m_bHideSingleTab == bHide)
        return;
    m_bHideSingleTab = bHide;
    if (GetSafeHwnd() != nullptr)
        RecalcLayout();
}

void CKVXPTabWnd::SetStretchLastTabMode(int nMode)
{
    m_nStretchLastTabMode = nMode;
    m_nStretchedTab = -1;
    RecalcLayout();
}

void CKVXPTabWnd::SetTabCloseButtonMode(int nMode)
{
    m_nCloseButtonMode = nMode;
    RecalcLayout();
    EnsureTabVisible(m_iActiveTab);
}

void CKVXPTabWnd::SetBoldActiveTab(BOOL bSet)
{
    m_bBoldActiveTab = m_bFlat ? FALSE : bSet;
    RecalcLayout();
}

void CKVXPTabWnd::AdjustRenameEditRect(CRect& rect)
{
    if (m_bStyle9)
    {
        rect.SetRectEmpty();
        return;
    }
    rect.DeflateRect(CKVXPVisualManager::GetCurrent()->GetTabExtraPadding(this).cx + 1, 2);
}

CWnd* CKVXPTabWnd::GetDragWindowAtPoint(CPoint /*pt*/)
{
    return GetParent();
}

void CKVXPTabWnd::CalcTabCloseButtonRect(CKVXPTabEntry* pEntry, int /*iTab*/)
{
    pEntry->m_rectClose.SetRectEmpty();
}

int CKVXPTabWnd::GetButtonImageScheme(CWnd* pButton)
{
    if (m_bPropertySheetTabs)
        return 6;
    (void)pButton;
    return (m_bStyle4 || m_bStyle5 || m_bStyle6Or7 || m_bStyle8 || m_bStyle9) ? 0 : 4;
}

void CKVXPTabWnd::ShowTabsMenu(int /*x*/, int /*y*/)
{
}

void CKVXPTabWnd::MoveDragTracker(const RECT* /*pNewRect*/, const RECT* /*pOldRect*/)
{
}

// Activation -------------------------------------------------------------------------------------------------------

BOOL CKVXPTabWnd::ActivateTab(int iTab)
{
    if (iTab < 0 || iTab >= m_nTabsNum)
        return FALSE;
    const BOOL bWasActive = m_iActiveTab >= 0;
    if (iTab == m_iActiveTab)
    {
        if (IsMDITabGroup())
            ActivateMDITab(iTab);
        return TRUE;
    }
    m_rectAnimationFrom.SetRectEmpty();
    if (NotifyActiveTabChanging(iTab))
        return FALSE;

    if (m_bManageVisibility)
    {
        CWnd* pOld = GetActiveTabWindow();
        if (AfxGetSafeHwnd(pOld) != nullptr)
            pOld->ShowWindow(SW_HIDE);
    }
    m_iActiveTab = iTab;
    CWnd* pWndActive = GetActiveTabWindow();
    if (AfxGetSafeHwnd(pWndActive) == nullptr)
        return FALSE;
    if (m_bManageVisibility)
        pWndActive->ShowWindow(SW_SHOW);
    else
        pWndActive->BringWindowToTop();

    if (m_bResizeTabWindows && m_rectPage.Width() > 1 && m_rectPage.Height() > 1)
    {
        // Resizing through another width makes the window lay its contents out again.
        pWndActive->SetWindowPos(nullptr, 0, 0, m_rectPage.Width() + 1, m_rectPage.Height(),
                                 SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
        pWndActive->SetWindowPos(nullptr, 0, 0, m_rectPage.Width(), m_rectPage.Height(),
                                 SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
    }
    EnsureTabVisible(m_iActiveTab);

    CWnd* pParent = GetParent();
    CKVXPTabbedControlBar* pTabbedBar = pParent != nullptr && pParent->IsKindOf(RUNTIME_CLASS(CKVXPTabbedControlBar))
                                            ? static_cast<CKVXPTabbedControlBar*>(pParent)
                                            : nullptr;
    if (pTabbedBar != nullptr && pTabbedBar->IsCaptionFromTab())
    {
        CString strLabel;
        GetTabLabel(m_iActiveTab, strLabel);
        pTabbedBar->SetWindowText(strLabel);
        CWnd* pRedraw = pTabbedBar->IsDocked() ? static_cast<CWnd*>(pTabbedBar) : pTabbedBar->GetParent();
        if (AfxGetSafeHwnd(pRedraw) != nullptr)
            pRedraw->RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
    }
    if (m_bBoldActiveTab || m_nCloseButtonMode != 0 || m_nActiveTabRaise > 0)
    {
        RecalcLayout();
        EnsureTabVisible(m_iActiveTab);
    }
    Invalidate();
    UpdateWindow();

    if (bWasActive && m_bFocusActiveTabWindow)
        FocusTabWindow(pWndActive);
    NotifyActiveTabChanged(m_iActiveTab);

    if (pTabbedBar != nullptr && pWndActive->IsKindOf(RUNTIME_CLASS(CKVXPBaseControlBar)))
    {
        const DWORD dwFlag = static_cast<CKVXPBaseControlBar*>(pWndActive)->GetBarFlags() & 0x10;
        pTabbedBar->SetControlBarStyle((pTabbedBar->GetControlBarStyle() & ~0x10u) | dwFlag);
    }
    return TRUE;
}

BOOL CKVXPTabWnd::EnsureTabVisible(int iTab)
{
    if (iTab < 0 || iTab >= m_nTabsNum || !m_bScrollMode)
        return FALSE;
    const CRect& rect = m_arTabs[iTab]->m_rect;
    int nOffset = m_nScrollOffset;
    if (rect.left < m_rectTabStrip.left)
        nOffset -= m_rectTabStrip.left - rect.left;
    else if (rect.right > m_rectTabStrip.right)
        nOffset += rect.right - m_rectTabStrip.right;
    if (nOffset != m_nScrollOffset)
    {
        m_nScrollOffset = nOffset;
        RecalcTabWidths();
        AdjustTabsScroll();
        Invalidate();
    }
    return TRUE;
}

void CKVXPTabWnd::FocusTabWindow(CWnd* pWnd)
{
    CKVXPBaseTabWnd::FocusTabWindow(pWnd);
}

// Input ------------------------------------------------------------------------------------------------------------

void CKVXPTabWnd::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (m_bSingleTabLock && m_nTabsNum == 1)
        return;
    const int iTab = GetTabFromPoint(point);
    if (iTab >= 0)
    {
        m_bActivationByClick = TRUE;
        m_bActivationByMouse = TRUE;
        m_bActivatedByMouse = TRUE;
        if (iTab != m_iActiveTab)
            m_iPreviousActiveTab = m_iActiveTab;
        ActivateTab(iTab);
        m_bActivationByClick = FALSE;
        m_bActivationByMouse = FALSE;
        return;
    }
    CKVXPBaseTabWnd::OnLButtonDown(nFlags, point);
}

void CKVXPTabWnd::OnRButtonDown(UINT nFlags, CPoint point)
{
    if (m_bRightClickActivates)
    {
        const int iTab = GetTabFromPoint(point);
        if (iTab >= 0)
        {
            m_bActivationByClick = TRUE;
            ActivateTab(iTab);
            m_bActivationByClick = FALSE;
        }
    }
    CKVXPBaseTabWnd::OnRButtonDown(nFlags, point);
}

void CKVXPTabWnd::OnSize(UINT nType, int cx, int cy)
{
    CKVXPBaseTabWnd::OnSize(nType, cx, cy);
    if (m_bStyle4 || m_bStyle5 || m_bStyle6Or7)
    {
        m_nScrollOffset = 0;
        m_nFirstVisibleTab = 0;
    }
    if (IsWindowVisible())
    {
        SetRedraw(FALSE);
        RecalcLayout();
        EnsureTabVisible(m_iActiveTab);
        SetRedraw(TRUE);
        if (GetSafeHwnd() != nullptr)
            RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_ERASE | RDW_INVALIDATE);
    }
    else
    {
        RecalcLayout();
    }
}

// Painting ---------------------------------------------------------------------------------------------------------

BOOL CKVXPTabWnd::OnEraseBkgnd(CDC* /*pDC*/)
{
    return TRUE;
}

void CKVXPTabWnd::OnPaint()
{
    CPaintDC dc(this);
    dc.GetClipBox(m_rectClip);
    DrawTabWindow(&dc);
}

void CKVXPTabWnd::DrawTabWindow(CDC* pDC)
{
    CKVXPVisualManager* pVM = CKVXPVisualManager::GetCurrent();
    CRect rectClient;
    GetClientRect(rectClient);

    // The page is covered by the active tab's window; only the strip and the border around the page are drawn.
    CRect rectPageFrame = m_rectPage;
    rectPageFrame.InflateRect(1, 1);
    if (m_bPaintBorderOnly)
    {
        CRgn rgn;
        rgn.CreateRectRgnIndirect(rectClient);
        CRgn rgnPage;
        rgnPage.CreateRectRgnIndirect(m_rectPage);
        rgn.CombineRgn(&rgn, &rgnPage, RGN_DIFF);
        pDC->SelectClipRgn(&rgn);
        pVM->FillTabsAreaBackground(pDC, rectClient, this);
        pDC->SelectClipRgn(nullptr);
    }
    else
    {
        pVM->FillTabsAreaBackground(pDC, rectClient, this);
    }
    if (m_nTabBorderSize > 0 && m_bDrawClientFrame && GetVisibleTabCount() > 0)
    {
        CBrush br(pVM->GetTabFrameColor(this));
        pDC->FrameRect(rectPageFrame, &br);
    }

    CFont* pOldFont = pDC->SelectObject(GetTabFont());
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(GetGlobalData()->m_clrBarText);
    for (int i = 0; i < m_nTabsNum; i++)
    {
        if (i == m_iActiveTab)
            continue;
        CKVXPTabEntry* pEntry = m_arTabs[i];
        if (!pEntry->m_bVisible || pEntry->m_rect.IsRectEmpty())
            continue;
        m_nTabBeingDrawn = i;
        DrawRegularTab(pDC, pEntry, FALSE);
    }
    CKVXPTabEntry* pActive = GetTabEntry(m_iActiveTab);
    if (pActive != nullptr && pActive->m_bVisible && !pActive->m_rect.IsRectEmpty())
    {
        m_nTabBeingDrawn = m_iActiveTab;
        DrawRegularTab(pDC, pActive, TRUE);
    }
    m_nTabBeingDrawn = -1;
    pDC->SelectObject(pOldFont);
}

void CKVXPTabWnd::DrawRegularTab(CDC* pDC, CKVXPTabEntry* pEntry, BOOL bActive)
{
    const int iTab = m_nTabBeingDrawn;
    CKVXPVisualManager::GetCurrent()->DrawTab(pDC, pEntry->m_rect, iTab, bActive, this);
}

void CKVXPTabWnd::DrawFlatTab(CDC* pDC, CKVXPTabEntry* pEntry, BOOL bActive)
{
    DrawRegularTab(pDC, pEntry, bActive);
}

void CKVXPTabWnd::DrawTabDot(CDC* pDC, CKVXPTabEntry* pEntry, BOOL bActive)
{
    DrawRegularTab(pDC, pEntry, bActive);
}

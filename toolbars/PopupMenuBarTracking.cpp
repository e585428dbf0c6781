// How a popup menu bar follows the user: delayed sub-menus, highlight, keys, mouse forwarding and tooltips.
#include "toolbars/PopupMenuBar.h"

#include "core/GlobalData.h"
#include "core/Registry.h"
#include "toolbars/PopupMenu.h"
#include "toolbars/ToolbarHelpers.h"
#include "toolbars/ToolbarMenuButton.h"

namespace
{
constexpr int kDefaultSubMenuDelay = 400;
constexpr int kMaxSubMenuDelay = 5000;

CPoint CursorInClient(const CWnd* pWnd)
{
    CPoint pt;
    ::GetCursorPos(&pt);
    pWnd->ScreenToClient(&pt);
    return pt;
}

CKVXPToolbarMenuButton* FindOpenItem(const CKVXPToolBar* pBar)
{
    for (int i = 0; i < pBar->GetButtonCount(); i++)
    {
        CKVXPToolbarButton* pItem = pBar->GetButtonAt(i);
        if (pItem != nullptr && pItem->HasOpenPopup())
            return DYNAMIC_DOWNCAST(CKVXPToolbarMenuButton, pItem);
    }
    return nullptr;
}

// The upper-case character a key types on the current layout; 0 for a key that types none.
WCHAR KeyToUpperChar(UINT nKey)
{
    const UINT uiChar = ::MapVirtualKeyW(nKey, MAPVK_VK_TO_CHAR) & 0x7FFFFFFF;
    if (uiChar < 0x20)
        return 0;
    return static_cast<WCHAR>(reinterpret_cast<UINT_PTR>(::CharUpperW(reinterpret_cast<LPWSTR>(
        static_cast<UINT_PTR>(uiChar)))));
}
} // namespace

// ---------------------------------------------------------------------------------------------
// The sub-menu delay

int AFXAPI CKVXPPopupMenuBar::ParseMenuShowDelay(const CString* pstrValue)
{
    if (pstrValue == nullptr)
        return kDefaultSubMenuDelay;
    const long lValue = wcstol(*pstrValue, nullptr, 10);
    // Read as unsigned, so a negative value is a huge one as well.
    if (static_cast<unsigned long>(lValue) > static_cast<unsigned long>(kMaxSubMenuDelay))
        return kMaxSubMenuDelay;
    return static_cast<int>(lValue);
}

int AFXAPI CKVXPPopupMenuBar::GetSubMenuDelay()
{
    if (s_nSubMenuDelay >= 0)
        return s_nSubMenuDelay;

    CString strValue;
    BOOL bFound = FALSE;
    CKVXPRegistryProvider provider;
    if (CKVXPRegistry* pRegistry = provider.GetRegistry(FALSE, TRUE); pRegistry != nullptr &&
                                                                      pRegistry->Open(L"Control Panel\\Desktop"))
        bFound = pRegistry->ReadString(L"MenuShowDelay", strValue);
    s_nSubMenuDelay = ParseMenuShowDelay(bFound ? &strValue : nullptr);
    return s_nSubMenuDelay;
}

// ---------------------------------------------------------------------------------------------
// Delayed opening and closing

void CKVXPPopupMenuBar::ScheduleSubMenu(CKVXPToolbarMenuButton* pItem, int nFactor)
{
    if (m_pDelayedOpenItem != nullptr)
        KillTimer(kTimerOpenSubMenu);
    m_pDelayedOpenItem = pItem;
    if (pItem == nullptr)
        return;

    if (pItem == m_pDelayedCloseItem)
    {
        KeepDelayedSubMenu();
        m_pDelayedOpenItem = nullptr;
        return;
    }
    SetTimer(kTimerOpenSubMenu, static_cast<UINT>(GetSubMenuDelay() * std::max(1, nFactor)), nullptr);
}

void CKVXPPopupMenuBar::CloseDelayedSubMenu()
{
    if (m_pDelayedCloseItem == nullptr)
        return;
    KillTimer(kTimerCloseSubMenu);
    CKVXPToolbarMenuButton* pItem = m_pDelayedCloseItem;
    m_pDelayedCloseItem = nullptr;
    pItem->CancelPopupState();
}

void CKVXPPopupMenuBar::KeepDelayedSubMenu()
{
    if (m_pDelayedCloseItem == nullptr || m_bKeeping)
        return;
    m_bKeeping = TRUE;

    CKVXPToolbarMenuButton* pItem = m_pDelayedCloseItem;
    pItem->SetClosePending(FALSE);
    const int iIndex = IndexOfButton(pItem);
    if (iIndex != m_iHighlighted)
        HighlightButton(iIndex);
    m_pDelayedCloseItem = nullptr;

    const int iOldHot = m_iHot;
    m_iHot = m_iHighlighted;
    if (iOldHot != m_iHot && GetSafeHwnd() != nullptr)
    {
        if (iOldHot >= 0)
            InvalidateButton(iOldHot);
        InvalidateButton(m_iHot);
        UpdateWindow();
    }
    KillTimer(kTimerCloseSubMenu);
    m_bKeeping = FALSE;
}

void CKVXPPopupMenuBar::HighlightButton(int iIndex)
{
    if (iIndex < 0)
    {
        CKVXPToolbarButton* pHighlighted = GetButtonAt(m_iHighlighted);
        if (pHighlighted != nullptr && GetSafeHwnd() != nullptr && pHighlighted->m_rect.PtInRect(CursorInClient(this)))
        {
            m_iHot = m_iHighlighted;
            return;
        }
    }

    CKVXPToolbarMenuButton* pOpen = FindOpenItem(this);
    CKVXPToolbarMenuButton* pTarget = nullptr;
    if (iIndex >= 0)
    {
        CKVXPToolbarButton* pItem = GetButtonAt(iIndex);
        if (pItem == nullptr)
            return;
        pTarget = DYNAMIC_DOWNCAST(CKVXPToolbarMenuButton, pItem);
    }

    if (pOpen != pTarget)
    {
        if (pOpen != nullptr)
        {
            const MSG* pMsg = GetCurrentMessage();
            if (IsCustomizeMode() || (pMsg != nullptr && pMsg->message == WM_KEYDOWN))
            {
                KillTimer(kTimerCloseSubMenu);
                m_pDelayedCloseItem = nullptr;
                pOpen->CancelPopupState();
                if (CKVXPPopupMenu* pPopup = GetHostPopup(); pPopup != nullptr)
                    CKVXPPopupMenu::PrepareBeforeShow(GetTopLevelParentFrame(this), pPopup);
            }
            else
            {
                m_pDelayedCloseItem = pOpen;
                pOpen->SetClosePending(TRUE);
                SetTimer(kTimerCloseSubMenu, static_cast<UINT>(std::max(0, GetSubMenuDelay() - 1)), nullptr);
                InvalidateRect(pOpen->m_rect);
                UpdateWindow();
            }
        }

        if (pTarget != nullptr && (pTarget->m_nID == kSubMenuId || pTarget->IsDrawingDownArrow()))
            pTarget->ProcessClick(this, TRUE);

        if (CKVXPPopupMenu* pPopup = GetHostPopup(); pPopup != nullptr)
        {
            CKVXPPopupMenu* pParent = pPopup->GetParentPopup();
            CKVXPPopupMenuBar* pParentBar = pParent != nullptr ? pParent->GetMenuBar() : nullptr;
            if (pParentBar != nullptr && pParentBar->m_pDelayedCloseItem != nullptr &&
                pParentBar->m_pDelayedCloseItem == pPopup->GetParentButton())
                pParentBar->KeepDelayedSubMenu();
        }
    }
    else if (pTarget != nullptr && pTarget == m_pDelayedCloseItem)
    {
        pTarget->SetClosePending(FALSE);
        m_pDelayedCloseItem = nullptr;
        KillTimer(kTimerCloseSubMenu);
    }

    m_iHighlighted = iIndex;
    if (m_bListMode)
    {
        if (CKVXPPopupMenu* pPopup = GetHostPopup(); pPopup != nullptr)
            pPopup->NotifyHighlightChanged(iIndex);
    }
}

void CKVXPPopupMenuBar::OnTimer(UINT_PTR nIDEvent)
{
    const CPoint ptCursor = CursorInClient(this);

    switch (nIDEvent)
    {
    case kTimerOpenSubMenu:
    {
        KillTimer(kTimerOpenSubMenu);
        if (m_pToolTip != nullptr && m_pToolTip->GetSafeHwnd() != nullptr)
            m_pToolTip->ShowWindow(SW_HIDE);
        if (m_pDelayedCloseItem != nullptr && m_pDelayedCloseItem->m_rect.PtInRect(ptCursor))
            return;
        CloseDelayedSubMenu();
        CKVXPToolbarMenuButton* pItem = m_pDelayedOpenItem;
        m_pDelayedOpenItem = nullptr;
        if (pItem != nullptr && GetButtonAt(m_iHot) == pItem)
            pItem->OpenPopupMenu(this);
        return;
    }
    case kTimerCloseSubMenu:
        KillTimer(kTimerCloseSubMenu);
        if (m_pDelayedCloseItem != nullptr && !m_pDelayedCloseItem->m_rect.PtInRect(ptCursor))
        {
            CKVXPToolbarMenuButton* pItem = m_pDelayedCloseItem;
            m_pDelayedCloseItem = nullptr;
            pItem->CancelPopupState();
            if (CKVXPPopupMenu* pPopup = GetHostPopup(); pPopup != nullptr)
                CKVXPPopupMenu::PrepareBeforeShow(GetTopLevelParentFrame(this), pPopup);
        }
        return;
    case kTimerAccAnnounce:
    {
        KillTimer(kTimerAccAnnounce);
        CRect rectClient;
        GetClientRect(rectClient);
        if (!rectClient.PtInRect(ptCursor))
            return;
        const int iHit = HitTestButton(ptCursor);
        if (iHit >= 0 && iHit == m_iAccHotItem)
            NotifyAccFocus(iHit);
        return;
    }
    default:
        CKVXPToolBar::OnTimer(nIDEvent);
        return;
    }
}

// ---------------------------------------------------------------------------------------------
// Keys

BOOL CKVXPPopupMenuBar::IsItemNavigable(int iIndex) const
{
    const CKVXPToolbarButton* pItem = GetButtonAt(iIndex);
    return pItem != nullptr && !pItem->IsSeparator() && !pItem->m_rect.IsRectEmpty() && pItem->m_nID != kLabelRowId;
}

void CKVXPPopupMenuBar::MoveHotItem(int iNew, BOOL bAccEvent)
{
    if (iNew == m_iHot)
        return;
    if (bAccEvent && !m_bPageMove)
        NotifyAccFocus(iNew);
    if (IsCustomizeMode())
        m_iSelected = iNew;

    const int iOld = m_iHot;
    m_iHot = iNew;
    CKVXPToolbarButton* pItem = GetButtonAt(iNew);
    if (pItem == nullptr || GetSafeHwnd() == nullptr)
        return;

    CRect rectClient;
    GetClientRect(rectClient);
    if (pItem->m_rect.top >= rectClient.top && pItem->m_rect.bottom <= rectClient.bottom)
    {
        if (iOld >= 0)
            InvalidateButton(iOld);
        InvalidateButton(iNew);
        UpdateWindow();
    }
    if (pItem->m_nID != kSubMenuId)
        ShowCommandPrompt(pItem->m_nID);
}

BOOL CKVXPPopupMenuBar::ProcessKey(UINT nChar)
{
    const HWND hWndSelf = GetSafeHwnd();
    CKVXPToolbarButton* pCurrent = GetButtonAt(m_iHot);
    const int nCount = GetButtonCount();

    if (nChar == VK_TAB)
        nChar = (::GetKeyState(VK_SHIFT) & 0x8000) != 0 ? VK_UP : VK_DOWN;

    switch (nChar)
    {
    case VK_RETURN:
    {
        auto* pMenuItem = DYNAMIC_DOWNCAST(CKVXPToolbarMenuButton, pCurrent);
        if (pMenuItem == nullptr)
            return TRUE;
        if (!pMenuItem->IsSplitMenuItem() && pMenuItem->OpenPopupMenu(nullptr))
            return TRUE;
        if (CWnd* pOwner = GetOwnerWindow(); pOwner != nullptr && pOwner->GetSafeHwnd() != nullptr)
            pOwner->SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
        if (::IsWindow(hWndSelf))
            HandleButtonClick(pMenuItem);
        return TRUE;
    }

    case VK_PRIOR:
    case VK_NEXT:
    {
        if (!m_bListMode || m_nPageSize <= 0)
            return FALSE;
        const int iBefore = m_iHot;
        m_bPageMove = TRUE;
        for (int i = 0; i < m_nPageSize; i++)
            ProcessKey(nChar == VK_PRIOR ? VK_UP : VK_DOWN);
        m_bPageMove = FALSE;
        if (m_iHot != iBefore && m_iHot >= 0)
            NotifyAccFocus(m_iHot);
        return TRUE;
    }

    case VK_UP:
    case VK_DOWN:
    case VK_HOME:
    case VK_END:
    {
        if (nCount == 0)
            return TRUE;
        const BOOL bBackward = nChar == VK_UP || nChar == VK_END;
        const int iCurrent = pCurrent != nullptr ? m_iHot : -1;
        if (m_bListMode && iCurrent >= 0 &&
            ((nChar == VK_UP && iCurrent == 0) || (nChar == VK_DOWN && iCurrent == nCount - 1)))
            return TRUE;

        int iStart = 0;
        if (nChar == VK_END || (bBackward && (iCurrent <= 0)))
            iStart = nCount - 1;
        else if (nChar == VK_HOME || (!bBackward && (iCurrent < 0 || iCurrent >= nCount - 1)))
            iStart = 0;
        else
            iStart = bBackward ? iCurrent - 1 : iCurrent + 1;

        int iFound = -1;
        int i = iStart;
        for (int nVisited = 0; nVisited < nCount; nVisited++)
        {
            if (i == iCurrent && nVisited > 0)
                break;
            if (IsItemNavigable(i))
            {
                iFound = i;
                break;
            }
            i += bBackward ? -1 : 1;
            if (i < 0 || i >= nCount)
            {
                if (m_bListMode)
                    break;
                i = bBackward ? nCount - 1 : 0;
            }
        }
        if (iFound >= 0 && iFound != iCurrent)
            MoveHotItem(iFound, TRUE);
        return TRUE;
    }

    default:
        break;
    }

    if (IsCustomizeMode() || (::GetKeyState(VK_CONTROL) & 0x8000) != 0)
        return FALSE;

    const WCHAR chUpper = KeyToUpperChar(nChar);
    CKVXPToolbarButton* pFound = nullptr;
    if (chUpper != 0)
        m_AcceleratorKeys.Lookup(chUpper, pFound);

    if (pFound != nullptr)
    {
        const int iFound = IndexOfButton(pFound);
        auto* pMenuItem = DYNAMIC_DOWNCAST(CKVXPToolbarMenuButton, pFound);
        if (pMenuItem == nullptr)
        {
            MoveHotItem(iFound, FALSE);
            return FALSE;
        }
        if (pMenuItem->OpenPopupMenu(nullptr))
        {
            if (CKVXPPopupMenu* pSub = pMenuItem->GetPopupMenu(); pSub != nullptr && pSub->GetSafeHwnd() != nullptr)
                pSub->SendMessage(WM_KEYDOWN, VK_HOME);
            if (::IsWindow(hWndSelf))
                MoveHotItem(IndexOfButton(pMenuItem), FALSE);
            return FALSE;
        }
        if ((pMenuItem->m_nStyle & TBBS_DISABLED) != 0)
        {
            ExecuteCommand(0, pMenuItem);
            return TRUE;
        }
        if (HandleButtonClick(pMenuItem))
            return TRUE;
        if (::IsWindow(hWndSelf))
            MoveHotItem(IndexOfButton(pMenuItem), FALSE);
        return FALSE;
    }

    UINT uiHidden = 0;
    if (s_bRecentlyUsedMenus && !m_bAllItemsShown && chUpper != 0 && m_HiddenMnemonics.Lookup(chUpper, uiHidden))
    {
        ExecuteCommand(uiHidden, nullptr);
        return TRUE;
    }
    return FALSE;
}

// ---------------------------------------------------------------------------------------------
// Mouse

BOOL CKVXPPopupMenuBar::ForwardToBarUnderCursor(UINT message, WPARAM wParam, CPoint ptClient)
{
    CPoint ptScreen = ptClient;
    ClientToScreen(&ptScreen);

    auto tryBar = [&](CKVXPToolBar* pBar) -> BOOL {
        if (pBar == nullptr || pBar == this || !::IsWindow(pBar->GetSafeHwnd()))
            return FALSE;
        CPoint pt = ptScreen;
        pBar->ScreenToClient(&pt);
        CRect rectClient;
        pBar->GetClientRect(rectClient);
        if (!rectClient.PtInRect(pt))
            return FALSE;
        pBar->SendMessage(message, wParam, MAKELPARAM(pt.x, pt.y));
        return TRUE;
    };

    CKVXPPopupMenu* pPopup = GetHostPopup();
    if (pPopup == nullptr)
        return FALSE;
    for (CKVXPPopupMenu* pParent = pPopup->GetParentPopup(); pParent != nullptr; pParent = pParent->GetParentPopup())
    {
        if (tryBar(pParent->GetMenuBar()))
            return TRUE;
    }
    return tryBar(GetChainOwnerToolbar());
}

void CKVXPPopupMenuBar::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_bSkipFirstMove)
    {
        m_bSkipFirstMove = FALSE;
        return;
    }
    if (m_ptLastCursor.x != -1 || m_ptLastCursor.y != -1)
    {
        CPoint ptScreen;
        ::GetCursorPos(&ptScreen);
        if (ptScreen == m_ptLastCursor)
            return;
        m_ptLastCursor = CPoint(-1, -1);
    }

    CRect rectClient;
    GetClientRect(rectClient);
    if (IsCustomizeMode() || rectClient.PtInRect(point))
    {
        CKVXPToolBar::OnMouseMove(nFlags, point);
        return;
    }
    ForwardToBarUnderCursor(WM_MOUSEMOVE, nFlags, point);
}

void CKVXPPopupMenuBar::OnLButtonDown(UINT nFlags, CPoint point)
{
    m_bNoPressYet = FALSE;
    m_bAcceptButtonUp = TRUE;
    CRect rectClient;
    GetClientRect(rectClient);
    const HWND hWndSelf = GetSafeHwnd();
    if (!IsCustomizeMode() && !rectClient.PtInRect(point))
        ForwardToBarUnderCursor(WM_LBUTTONDOWN, nFlags, point);
    if (::IsWindow(hWndSelf))
        CKVXPToolBar::OnLButtonDown(nFlags, point);
}

void CKVXPPopupMenuBar::OnLButtonUp(UINT nFlags, CPoint point)
{
    const HWND hWndSelf = GetSafeHwnd();
    CRect rectClient;
    GetClientRect(rectClient);

    if (m_bNoPressYet)
    {
        if (!IsCustomizeMode() && m_iHot >= 0)
            m_iButtonCapture = m_iHot;
    }
    else if (!IsCustomizeMode())
    {
        if (!rectClient.PtInRect(point))
        {
            ForwardToBarUnderCursor(WM_LBUTTONUP, nFlags, point);
            if (::IsWindow(hWndSelf))
            {
                if (CKVXPPopupMenu* pPopup = GetHostPopup(); pPopup != nullptr)
                    pPopup->DestroyWindow();
            }
            return;
        }
        if (m_iHot >= 0)
            m_iButtonCapture = m_iHot;
    }

    m_bNoPressYet = FALSE;
    if (m_bAcceptButtonUp)
        CKVXPToolBar::OnLButtonUp(nFlags, point);
}

void CKVXPPopupMenuBar::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    const int iHit = HitTestButton(point);
    CKVXPToolbarButton* pItem = GetButtonAt(iHit);
    if (pItem != nullptr && (pItem->m_nID == kSubMenuId || pItem->HasOpenPopup()))
    {
        Default();
        return;
    }
    CKVXPToolBar::OnLButtonDblClk(nFlags, point);
}

void CKVXPPopupMenuBar::OnDestroy()
{
    KillTimer(kTimerOpenSubMenu);
    KillTimer(kTimerCloseSubMenu);
    m_pDelayedOpenItem = nullptr;
    m_pDelayedCloseItem = nullptr;

    for (int i = 0; i < GetButtonCount(); i++)
    {
        auto* pMenuItem = DYNAMIC_DOWNCAST(CKVXPToolbarMenuButton, GetButtonAt(i));
        CKVXPPopupMenu* pOpen = pMenuItem != nullptr ? pMenuItem->GetPopupMenu() : nullptr;
        if (pOpen == nullptr || !::IsWindow(pOpen->GetSafeHwnd()))
            continue;
        pOpen->UpdateParentButtonItems();
        pOpen->PostMessage(WM_CLOSE);
    }
    CKVXPToolBar::OnDestroy();
}

// ---------------------------------------------------------------------------------------------
// Tooltips

INT_PTR CKVXPPopupMenuBar::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    if (m_bPaletteMode)
        return CKVXPToolBar::OnToolHitTest(point, pTI);

    auto* pSelf = const_cast<CKVXPPopupMenuBar*>(this);
    const int iHit = pSelf->HitTestButton(point);
    CKVXPToolbarButton* pItem = GetButtonAt(iHit);
    if (pItem == nullptr)
        return -1;
    if (pTI == nullptr)
        return pItem->m_nID;

    pTI->hwnd = GetSafeHwnd();
    pTI->uId = pItem->m_nID;
    pTI->rect = pItem->m_rect;
    if (!pItem->FillToolTipInfo(pSelf, pTI))
        return pItem->m_nID;

    return pItem->m_nID;
}

#include "mfc/mfc.h"

#include "toolbars/ToolbarMenuButton.h"

#include "core/Accessibility.h"
#include "core/CommandManager.h"
#include "core/GlobalData.h"
#include "core/Utilities.h"
#include "core/Workspace.h"
#include "core/XmlDom.h"
#include "themes/VisualManager.h"
#include "toolbars/MenuBar.h"
#include "toolbars/PopupMenu.h"
#include "toolbars/PopupMenuBar.h"
#include "toolbars/TearOffManager.h"
#include "toolbars/ToolBar.h"
#include "toolbars/ToolbarHelpers.h"

#include <algorithm>

IMPLEMENT_SERIAL(CKVXPToolbarMenuButton, CKVXPToolbarButton, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CKVXPToolbarMenuButtonNoSplit, CKVXPToolbarMenuButton, VERSIONABLE_SCHEMA | 1)

namespace
{
// The palette fields joined the archive with version 6.52; version 7.0 was written without them.
constexpr int kVersionWithPalette = 0x60520;
constexpr int kVersionWithoutPalette = 0x70000;

int MenuShadowDepth()
{
    return CKVXPVisualManager::GetCurrent()->m_nMenuShadowDepth;
}
} // namespace

CKVXPToolbarMenuButton::CKVXPToolbarMenuButton()
    : m_listCommands(10), m_bDrawDownArrow(FALSE), m_pPopupMenu(nullptr), m_bDefault(FALSE),
      m_bClickedOnMenu(FALSE), m_bMenuPaneClicked(FALSE), m_bHorzMenu(TRUE), m_bClosePending(FALSE),
      m_bMenuOnly(FALSE), m_uiTearOffBarID(0), m_bIsRadio(FALSE), m_pWndMessage(nullptr), m_bMenuPaletteMode(FALSE),
      m_nPaletteRows(1), m_bDropDownItem(FALSE), m_bOpenBeside(FALSE), m_rectArrow(0, 0, 0, 0),
      m_rectArrowHot(0, 0, 0, 0), m_rectSplit(0, 0, 0, 0), m_bArrowHot(FALSE), m_nReservedRightWidth(0),
      m_bTrailingDots(FALSE)
{
}

CKVXPToolbarMenuButton::CKVXPToolbarMenuButton(UINT uiID, HMENU hMenu, int iImage, LPCWSTR lpszText,
                                               BOOL bUserButton)
    : CKVXPToolbarMenuButton()
{
    m_nID = uiID;
    m_bUserButton = bUserButton;
    if (iImage == -2)
        iImage = GetCmdImage(uiID, FALSE);
    SetImageIndex(iImage);
    m_strText = lpszText != nullptr ? lpszText : L"";
    CreateItemsFromMenu(hMenu);
}

CKVXPToolbarMenuButton::~CKVXPToolbarMenuButton()
{
    if (m_pPopupMenu != nullptr)
        m_pPopupMenu->SetParentButton(nullptr);
    RemoveAllSubItems();
    // Tear-off: the button no longer holds its bar id.
    if (CKVXPTearOffManager* pManager = GetTearOffManager(); pManager != nullptr && m_uiTearOffBarID != 0)
        pManager->ChangeIdUse(m_uiTearOffBarID, FALSE);
}

void CKVXPToolbarMenuButton::RemoveAllSubItems()
{
    while (!m_listCommands.IsEmpty())
        delete m_listCommands.RemoveHead();
}

void CKVXPToolbarMenuButton::SetTearOffBarId(UINT uiBarID)
{
    // Tear-off: the manager counts the holders of each bar id.
    if (CKVXPTearOffManager* pManager = GetTearOffManager(); pManager != nullptr)
    {
        if (m_uiTearOffBarID != 0)
            pManager->ChangeIdUse(m_uiTearOffBarID, FALSE);
        if (uiBarID != 0)
            pManager->ChangeIdUse(uiBarID, TRUE);
    }
    m_uiTearOffBarID = uiBarID;
}

CKVXPPopupMenuBar* CKVXPToolbarMenuButton::GetHoldingPopupBar() const
{
    return DYNAMIC_DOWNCAST(CKVXPPopupMenuBar, m_pWndParent);
}

// ---------------------------------------------------------------------------------------------------------------
// Menu handles

void CKVXPToolbarMenuButton::CreateItemsFromMenu(HMENU hMenu)
{
    RemoveAllSubItems();
    if (hMenu == nullptr || !::IsMenu(hMenu))
        return;

    const UINT uiDefault = ::GetMenuDefaultItem(hMenu, FALSE, GMDI_USEDISABLED);
    const int nCount = ::GetMenuItemCount(hMenu);
    for (int i = 0; i < nCount; i++)
    {
        auto* pItem = DYNAMIC_DOWNCAST(CKVXPToolbarMenuButton, GetRuntimeClass()->CreateObject());
        if (pItem == nullptr)
            return;
        pItem->m_nID = ::GetMenuItemID(hMenu, i);

        const int nLength = ::GetMenuStringW(hMenu, static_cast<UINT>(i), nullptr, 0, MF_BYPOSITION);
        if (nLength > 0)
        {
            CString strText;
            ::GetMenuStringW(hMenu, static_cast<UINT>(i), strText.GetBuffer(nLength + 1), nLength + 1, MF_BYPOSITION);
            strText.ReleaseBuffer();
            pItem->m_strText = strText;
        }

        if (pItem->m_nID == static_cast<UINT>(-1))
        {
            // Tear-off: the bar id travels in the item text.
            if (CKVXPTearOffManager* pManager = GetTearOffManager(); pManager != nullptr)
                pItem->SetTearOffBarId(pManager->DecodeText(pItem->m_strText));
            pItem->CreateItemsFromMenu(::GetSubMenu(hMenu, i));
        }
        else if (pItem->m_nID == uiDefault)
        {
            pItem->m_bDefault = TRUE;
        }

        const UINT uiState = ::GetMenuState(hMenu, static_cast<UINT>(i), MF_BYPOSITION);
        if ((uiState & MF_SEPARATOR) != 0 && pItem->m_nID == 0)
            pItem->m_nStyle |= TBBS_SEPARATOR;
        if ((uiState & MF_MENUBREAK) != 0)
            pItem->m_nStyle |= kMenuBreakStyle;
        if ((uiState & (MF_GRAYED | MF_DISABLED)) != 0)
            pItem->m_nStyle |= TBBS_DISABLED;
        if ((uiState & MF_CHECKED) != 0)
        {
            pItem->m_nStyle |= TBBS_CHECKED;
            if ((uiState & MFT_RADIOCHECK) != 0)
                pItem->m_bIsRadio = TRUE;
        }

        MENUITEMINFOW info = {};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_DATA;
        if (::GetMenuItemInfoW(hMenu, static_cast<UINT>(i), TRUE, &info))
            pItem->m_dwdItemData = info.dwItemData;

        m_listCommands.AddTail(pItem);
    }
}

HMENU CKVXPToolbarMenuButton::BuildPopupMenuHandle()
{
    if (m_listCommands.IsEmpty() && IsRealCommand(m_nID) && !m_bMenuOnly)
        return nullptr;

    HMENU hMenu = ::CreatePopupMenu();
    if (hMenu == nullptr)
        return nullptr;

    UINT uiDefault = 0;
    BOOL bHasDefault = FALSE;
    UINT uiPos = 0;
    for (POSITION pos = m_listCommands.GetHeadPosition(); pos != nullptr; uiPos++)
    {
        auto* pItem = static_cast<CKVXPToolbarButton*>(m_listCommands.GetNext(pos));
        auto* pMenuItem = DYNAMIC_DOWNCAST(CKVXPToolbarMenuButton, pItem);

        UINT uiFlags = 0;
        if ((pItem->m_nStyle & kMenuBreakStyle) != 0)
            uiFlags |= MF_MENUBREAK;
        if ((pItem->m_nStyle & TBBS_DISABLED) != 0)
            uiFlags |= MF_DISABLED;
        if ((pItem->m_nStyle & TBBS_CHECKED) != 0)
            uiFlags |= MF_CHECKED;
        if (pMenuItem != nullptr && pMenuItem->m_bIsRadio)
            uiFlags |= MFT_RADIOCHECK;
        if (pMenuItem != nullptr && pMenuItem->HasTearOffBar())
            uiFlags |= MF_MENUBARBREAK;

        BOOL bAppended = FALSE;
        if (pItem->m_nID == 0)
        {
            bAppended = ::AppendMenuW(hMenu, uiFlags | MF_SEPARATOR, 0, nullptr);
        }
        else if (pItem->m_nID == static_cast<UINT>(-1))
        {
            HMENU hSubMenu = pMenuItem != nullptr ? pMenuItem->BuildPopupMenuHandle() : nullptr;
            if (hSubMenu == nullptr)
                hSubMenu = ::CreatePopupMenu();
            // Tear-off: the bar id travels in the item text.
            CString strText = pItem->m_strText;
            if (CKVXPTearOffManager* pManager = GetTearOffManager(); pManager != nullptr && pMenuItem != nullptr &&
                                                                     pMenuItem->HasTearOffBar())
                pManager->EncodeText(pMenuItem->GetTearOffBarId(), strText);
            bAppended = ::AppendMenuW(hMenu, uiFlags | MF_POPUP, reinterpret_cast<UINT_PTR>(hSubMenu), strText);
            if (!bAppended)
                ::DestroyMenu(hSubMenu);
        }
        else
        {
            bAppended = ::AppendMenuW(hMenu, uiFlags | MF_STRING, pItem->m_nID, pItem->m_strText);
            if (pMenuItem != nullptr && pMenuItem->m_bDefault)
            {
                uiDefault = pItem->m_nID;
                bHasDefault = TRUE;
            }
        }

        if (!bAppended)
        {
            ::DestroyMenu(hMenu);
            return nullptr;
        }

        if (pItem->m_dwdItemData != 0)
        {
            MENUITEMINFOW info = {};
            info.cbSize = sizeof(info);
            info.fMask = MIIM_DATA;
            info.dwItemData = pItem->m_dwdItemData;
            ::SetMenuItemInfoW(hMenu, uiPos, TRUE, &info);
        }
    }

    if (bHasDefault)
        ::SetMenuDefaultItem(hMenu, uiDefault, FALSE);
    return hMenu;
}

// ---------------------------------------------------------------------------------------------------------------
// Parent, click and popup

void CKVXPToolbarMenuButton::AttachToParent(CWnd* pWndParent)
{
    CKVXPToolbarButton::AttachToParent(pWndParent);
    if (pWndParent == nullptr)
        return;

    if (pWndParent->IsKindOf(RUNTIME_CLASS(CKVXPMenuBar)))
    {
        // A menu-bar entry is a plain menu title: an arrow only for a real command with sub-items.
        m_bDrawDownArrow = m_nID != 0 && !m_listCommands.IsEmpty();
        m_bText = TRUE;
        if ((m_nID == 0 || m_nID == static_cast<UINT>(-1)) && m_nDisplayMode == 0)
            m_bImage = FALSE;
    }
    else
    {
        // On a toolbar a command-less button is a pure menu button.
        m_bDrawDownArrow = m_nID == 0 || !m_listCommands.IsEmpty();
    }

    if (pWndParent->IsKindOf(RUNTIME_CLASS(CKVXPPopupMenuBar)))
    {
        m_bInMenu = TRUE;
        m_bText = TRUE;
        m_bImage = FALSE;
        m_bDrawDownArrow = m_nID == 0 || !m_listCommands.IsEmpty() || IsSplitMenuItem();
    }
    else
    {
        m_bInMenu = FALSE;
    }
}

BOOL CKVXPToolbarMenuButton::ProcessClick(CWnd* pWnd, BOOL bDelay)
{
    m_bClickedOnMenu = FALSE;
    m_bMenuPaneClicked = FALSE;

    if (m_bDrawDownArrow && !bDelay && !m_bInMenu)
    {
        if (!IsRealCommand(m_nID) || m_bMenuOnly)
        {
            m_bClickedOnMenu = m_bMenuPaneClicked = TRUE;
        }
        else
        {
            CPoint ptCursor;
            ::GetCursorPos(&ptCursor);
            if (HWND hWndParent = AfxGetSafeHwnd(m_pWndParent); hWndParent != nullptr)
                ::ScreenToClient(hWndParent, &ptCursor);
            CRect rectArrow = m_rectArrow;
            if (rectArrow.right < m_rect.right)
                rectArrow.right = m_rect.right;
            if (!rectArrow.PtInRect(ptCursor))
                return FALSE;
            m_bClickedOnMenu = m_bMenuPaneClicked = TRUE;
        }
    }

    if (IsSplitMenuItem() && !bDelay)
    {
        CPoint ptCursor;
        ::GetCursorPos(&ptCursor);
        if (HWND hWndParent = AfxGetSafeHwnd(m_pWndParent); hWndParent != nullptr)
            ::ScreenToClient(hWndParent, &ptCursor);
        if (m_rectSplit.PtInRect(ptCursor))
            return FALSE;
    }

    if (IsRealCommand(m_nID) && !m_bDrawDownArrow && !m_bMenuOnly && !m_bClickedOnMenu)
        return FALSE;

    CKVXPPopupMenuBar* pPopupBar = GetHoldingPopupBar();
    if (m_pPopupMenu != nullptr)
    {
        // Only this level closes: the popup's parents stay open.
        CKVXPPopupMenu* pPopup = m_pPopupMenu;
        m_pPopupMenu = nullptr;
        pPopup->SetCloseParentOnDestroy(FALSE);
        pPopup->DestroyWindow();
    }
    else if (pPopupBar != nullptr && bDelay && !CKVXPToolBar::IsCustomizeMode() && !m_bCustomizeLook)
    {
        pPopupBar->ScheduleSubMenu(this, 1);
    }
    else if (!OpenPopupMenu(pWnd))
    {
        return FALSE;
    }

    // Telling a menu bar which button is dropped comes with the menu bar.
    if (HWND hWndParent = AfxGetSafeHwnd(m_pWndParent); hWndParent != nullptr)
    {
        CRect rectRedraw = m_rect;
        const int nShadow = MenuShadowDepth();
        rectRedraw.InflateRect(nShadow, nShadow);
        ::RedrawWindow(hWndParent, rectRedraw, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
    }
    return TRUE;
}

CKVXPPopupMenu* CKVXPToolbarMenuButton::CreatePopupMenuObject()
{
    return new CKVXPPopupMenu;
}

BOOL CKVXPToolbarMenuButton::OpenPopupMenu(CWnd* pWnd)
{
    if (m_pPopupMenu != nullptr)
        return FALSE;
    if (pWnd == nullptr)
        pWnd = m_pWndParent;
    if (AfxGetSafeHwnd(pWnd) == nullptr)
        return FALSE;

    HMENU hMenu = BuildPopupMenuHandle();
    if (hMenu == nullptr && !HasOwnPopupContent())
        return FALSE;

    CKVXPPopupMenu* pPopup = CreatePopupMenuObject();
    if (pPopup == nullptr)
    {
        if (hMenu != nullptr)
            ::DestroyMenu(hMenu);
        return FALSE;
    }
    m_pPopupMenu = pPopup;

    auto* pParentBar = DYNAMIC_DOWNCAST(CKVXPToolBar, pWnd);
    CKVXPPopupMenuBar* pNewBar = pPopup->GetMenuBar();
    if (!m_bDropDownItem && pNewBar != nullptr && pParentBar != nullptr && pParentBar->m_bLargeMenuImages)
        pNewBar->m_bLargeMenuImages = TRUE;

    if (pNewBar != nullptr && pNewBar->GetButtonCount() > 0 && hMenu != nullptr)
    {
        // A derived popup filled its bar itself.
        ::DestroyMenu(hMenu);
        hMenu = nullptr;
    }

    CRect rectButton = m_rect;
    CPoint pt;
    int nDirection = CKVXPPopupMenu::DROP_BELOW;
    auto* pParentPopupBar = DYNAMIC_DOWNCAST(CKVXPPopupMenuBar, pWnd);
    if (pParentPopupBar != nullptr)
    {
        pt = CPoint(rectButton.left, rectButton.top - 2);
        pWnd->ClientToScreen(&pt);
        CRect rectParentPopup;
        CWnd* pParentPopup = pWnd->GetParent();
        if (pParentPopup != nullptr)
            pParentPopup->GetWindowRect(rectParentPopup);
        else
            pWnd->GetWindowRect(rectParentPopup);
        const int nOffset = CKVXPVisualManager::GetCurrent()->GetSubmenuOffset();
        if ((pWnd->GetExStyle() & WS_EX_LAYOUTRTL) != 0)
        {
            pt.x = rectParentPopup.left - nOffset;
            nDirection = CKVXPPopupMenu::DROP_LEFT;
        }
        else
        {
            pt.x = rectParentPopup.right + nOffset;
            nDirection = CKVXPPopupMenu::DROP_RIGHT;
        }
    }
    else
    {
        // The vertical menu bar, which opens to the right, comes with the menu bar.
        if (m_bOpenBeside)
            pt = CPoint(rectButton.right - 1, rectButton.top);
        else if (pPopup->IsRightAlign())
            pt = CPoint(rectButton.right - 1, rectButton.bottom - 1);
        else
            pt = CPoint(rectButton.left, rectButton.bottom - 1);
        pWnd->ClientToScreen(&pt);
    }

    pPopup->SetParentButton(this);
    pPopup->m_iDropDirection = nDirection;
    if (!pPopup->CreatePopupWindow(pWnd, pt.x, pt.y, hMenu, FALSE, FALSE))
    {
        // The popup took over the menu handle and deletes itself with its window.
        m_pPopupMenu = nullptr;
        return FALSE;
    }
    // The popup may already be gone when its creation closed it.
    if (m_pPopupMenu == nullptr)
        return FALSE;

    if (pParentPopupBar != nullptr && !pParentPopupBar->ShowsImageColumn() && m_pPopupMenu->GetMenuBar() != nullptr)
        m_pPopupMenu->GetMenuBar()->m_bNoImageColumn = TRUE;

    PreparePopupTarget();

    CWnd* pWndMessage = m_pWndMessage;
    if (pWndMessage == nullptr)
    {
        if (auto* pHolder = DYNAMIC_DOWNCAST(CKVXPPopupMenu, pWnd->GetParent()); pHolder != nullptr)
            pWndMessage = pHolder->GetMessageWnd();
    }
    m_pPopupMenu->SetMessageWnd(pWndMessage);
    return TRUE;
}

void CKVXPToolbarMenuButton::CancelPopupState()
{
    if (m_pPopupMenu != nullptr && ::IsWindow(m_pPopupMenu->GetSafeHwnd()))
    {
        if (m_pPopupMenu->IsRunningCommand())
            return;
        CKVXPPopupMenu* pPopup = m_pPopupMenu;
        pPopup->CancelItemPopups();
        if (CKVXPToolBar::IsCustomizeMode())
            pPopup->UpdateParentButtonItems();
        pPopup->SetCloseParentOnDestroy(FALSE);
        pPopup->CloseMenu(FALSE);
    }

    m_pPopupMenu = nullptr;
    if (HWND hWndParent = AfxGetSafeHwnd(m_pWndParent); hWndParent != nullptr && ::IsWindow(hWndParent))
    {
        CRect rectRedraw = m_rect;
        const int nShadow = MenuShadowDepth();
        rectRedraw.InflateRect(nShadow, nShadow);
        ::InvalidateRect(hWndParent, rectRedraw, TRUE);
        ::UpdateWindow(hWndParent);
    }
    m_bClosePending = FALSE;
}

BOOL CKVXPToolbarMenuButton::BeforeDragStart()
{
    if (m_pPopupMenu != nullptr && ::IsWindow(m_pPopupMenu->GetSafeHwnd()))
    {
        m_pPopupMenu->CancelItemPopups();
        m_pPopupMenu->SendMessage(WM_CLOSE);
    }
    return TRUE;
}

void CKVXPToolbarMenuButton::UpdateParentMenuItems()
{
    CWnd* pParent = m_pWndParent;
    if (AfxGetSafeHwnd(pParent) == nullptr)
        return;
    if (auto* pPopup = DYNAMIC_DOWNCAST(CKVXPPopupMenu, pParent->GetParent()); pPopup != nullptr)
        pPopup->UpdateParentButtonItems();
}

void CKVXPToolbarMenuButton::TrackMouseAt(int x, int y)
{
    m_rectArrowHot.SetRectEmpty();
    if (m_rectArrow.IsRectEmpty() || !IsSplit())
        return;
    const BOOL bWasHot = m_bArrowHot;
    m_bArrowHot = m_rectArrow.PtInRect(CPoint(x, y));
    m_rectArrowHot = m_rectArrow;
    if (bWasHot != m_bArrowHot && CKVXPVisualManager::GetCurrent()->NeedsMenuButtonRelayout())
        RedrawButton();
}

void CKVXPToolbarMenuButton::SetRadioState()
{
    m_bIsRadio = TRUE;
    HWND hWndParent = AfxGetSafeHwnd(m_pWndParent);
    if (hWndParent == nullptr)
        return;
    CRect rectImage;
    GetImageRect(rectImage);
    ::RedrawWindow(hWndParent, rectImage, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// ---------------------------------------------------------------------------------------------------------------
// Copy, compare, images, badges

void CKVXPToolbarMenuButton::CopyButtonFrom(const CKVXPToolbarButton& src)
{
    CKVXPToolbarButton::CopyButtonFrom(src);
    const auto* pSrc = DYNAMIC_DOWNCAST(CKVXPToolbarMenuButton, const_cast<CKVXPToolbarButton*>(&src));
    if (pSrc == nullptr || pSrc == this)
        return;

    m_bDefault = pSrc->m_bDefault;
    m_bMenuOnly = pSrc->m_bMenuOnly;
    m_bIsRadio = pSrc->m_bIsRadio;
    m_pWndMessage = pSrc->m_pWndMessage;
    m_bMenuPaletteMode = pSrc->m_bMenuPaletteMode;
    m_nPaletteRows = pSrc->m_nPaletteRows;
    m_bDropDownItem = pSrc->m_bDropDownItem;
    m_bOpenBeside = pSrc->m_bOpenBeside;
    m_nReservedRightWidth = pSrc->m_nReservedRightWidth;
    m_bTrailingDots = pSrc->m_bTrailingDots;
    SetTearOffBarId(pSrc->m_uiTearOffBarID);

    RemoveAllSubItems();
    for (POSITION pos = pSrc->m_listCommands.GetHeadPosition(); pos != nullptr;)
    {
        auto* pSrcItem = static_cast<CKVXPToolbarButton*>(pSrc->m_listCommands.GetNext(pos));
        auto* pItem = DYNAMIC_DOWNCAST(CKVXPToolbarButton, pSrcItem->GetRuntimeClass()->CreateObject());
        if (pItem == nullptr)
            continue;
        pItem->CopyButtonFrom(*pSrcItem);
        m_listCommands.AddTail(pItem);
    }
}

BOOL CKVXPToolbarMenuButton::IsSameButton(const CKVXPToolbarButton& other) const
{
    if (m_nID != other.m_nID)
        return FALSE;
    const auto* pOther = DYNAMIC_DOWNCAST(CKVXPToolbarMenuButton, const_cast<CKVXPToolbarButton*>(&other));
    if (pOther == nullptr)
        return m_listCommands.IsEmpty();
    if (m_listCommands.GetCount() != pOther->m_listCommands.GetCount())
        return FALSE;
    POSITION posOther = pOther->m_listCommands.GetHeadPosition();
    for (POSITION pos = m_listCommands.GetHeadPosition(); pos != nullptr && posOther != nullptr;)
    {
        const auto* pItem = static_cast<const CKVXPToolbarButton*>(m_listCommands.GetNext(pos));
        const auto* pOtherItem = static_cast<const CKVXPToolbarButton*>(pOther->m_listCommands.GetNext(posOther));
        if (!pItem->IsSameButton(*pOtherItem))
            return FALSE;
    }
    return TRUE;
}

void CKVXPToolbarMenuButton::ResolveImage()
{
    CKVXPToolbarButton::ResolveImage();
    for (POSITION pos = m_listCommands.GetHeadPosition(); pos != nullptr;)
        static_cast<CKVXPToolbarButton*>(m_listCommands.GetNext(pos))->ResolveImage();
}

BOOL CKVXPToolbarMenuButton::HasOnlyForbiddenItems() const
{
    if ((m_listCommands.IsEmpty() && HasOwnPopupContent()) || IsRealCommand(m_nID))
        return FALSE;
    const CList<UINT, UINT>& lstForbidden = CKVXPToolBar::GetNonPermittedCommands();
    for (POSITION pos = m_listCommands.GetHeadPosition(); pos != nullptr;)
    {
        const auto* pItem = static_cast<const CKVXPToolbarButton*>(m_listCommands.GetNext(pos));
        if (pItem->IsSeparator())
            continue;
        if (IsRealCommand(pItem->m_nID))
        {
            if (lstForbidden.Find(pItem->m_nID) == nullptr)
                return FALSE;
        }
        else if (!pItem->HasOnlyForbiddenItems())
        {
            return FALSE;
        }
    }
    return TRUE;
}

BOOL CKVXPToolbarMenuButton::HasBadge()
{
    return m_listCommands.IsEmpty() && CKVXPToolbarButton::HasBadge();
}

CSize CKVXPToolbarMenuButton::GetBadgeSize()
{
    CSize size = CKVXPToolbarButton::GetBadgeSize();
    size.cx = std::max(size.cx, static_cast<LONG>(m_rect.Height()));
    return size;
}

CRect CKVXPToolbarMenuButton::GetBadgeRect()
{
    const CSize size = GetBadgeSize();
    if (size.cx <= 0 || size.cy <= 0)
        return CRect(0, 0, 0, 0);
    return CRect(m_rect.right - size.cx, m_rect.top, m_rect.right, m_rect.bottom);
}

// ---------------------------------------------------------------------------------------------------------------
// Accessibility and command search

BOOL CKVXPToolbarMenuButton::FillAccessibilityInfo(CWnd* pWnd, CKVXPAccessibilityData& data)
{
    if (!CKVXPToolbarButton::FillAccessibilityInfo(pWnd, data))
        return FALSE;

    CKVXPPopupMenuBar* pPopupBar = GetHoldingPopupBar();
    if (pPopupBar != nullptr && pPopupBar->m_bListMode)
    {
        data.m_strItemHelp = L"KVXPToolbarMenuButton(list)";
        if (m_nID == static_cast<UINT>(-2))
        {
            data.m_nItemRole = ROLE_SYSTEM_GROUPING;
            data.m_dwItemState = 0;
            return TRUE;
        }
        data.m_nItemRole = ROLE_SYSTEM_LISTITEM;
        data.m_dwItemState = STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_FOCUSED;
        const int iIndex = pPopupBar->IndexOfButton(this);
        if (iIndex >= 0 && iIndex == pPopupBar->m_iHighlighted)
            data.m_dwItemState |= STATE_SYSTEM_SELECTED;
        data.m_strItemAction = L"Press";
        return TRUE;
    }

    data.m_nItemRole = ROLE_SYSTEM_MENUITEM;
    data.m_dwItemState = STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_FOCUSED;
    if ((m_nStyle & TBBS_CHECKED) != 0)
        data.m_dwItemState |= STATE_SYSTEM_CHECKED;
    if ((m_nStyle & TBBS_DISABLED) != 0)
        data.m_dwItemState |= STATE_SYSTEM_UNAVAILABLE;
    data.m_strItemHelp = L"KVXPToolbarMenuButton";
    data.m_strItemAction = pPopupBar != nullptr ? L"Execute" : L"Open";
    return TRUE;
}

IAccessible* CKVXPToolbarMenuButton::GetPopupAccessible()
{
    HWND hWndPopup = m_pPopupMenu != nullptr ? m_pPopupMenu->GetSafeHwnd() : nullptr;
    if (hWndPopup == nullptr)
        return nullptr;
    // The accessibility module is bound by name, as every system module of the library is.
    typedef HRESULT(WINAPI * PFN_AccessibleObjectFromWindow)(HWND, DWORD, REFIID, void**);
    static const PFN_AccessibleObjectFromWindow pfnFromWindow = [] {
        HMODULE hModule = GetUtilities()->LoadLibrary(L"oleacc.dll");
        return hModule == nullptr ? nullptr
                                  : reinterpret_cast<PFN_AccessibleObjectFromWindow>(reinterpret_cast<void*>(
                                        ::GetProcAddress(hModule, "AccessibleObjectFromWindow")));
    }();
    IAccessible* pAccessible = nullptr;
    if (pfnFromWindow == nullptr || FAILED(pfnFromWindow(hWndPopup, static_cast<DWORD>(OBJID_CLIENT),
                                                         IID_IAccessible, reinterpret_cast<void**>(&pAccessible))))
        return nullptr;
    return pAccessible;
}

BOOL CKVXPToolbarMenuButton::GetAccTestingName(CString& strName)
{
    if ((GetGlobalData()->m_nAccTestingFlags & 1) != 0 && m_strAccTestingName.IsEmpty())
    {
        // Only the library's frames supply a testing name for a menu button, and they come later.
        return FALSE;
    }
    return CKVXPToolbarButton::GetAccTestingName(strName);
}

BOOL CKVXPToolbarMenuButton::AddIfMatchesSearch(const CStringArray& arWords, const CString& strPrefix,
                                                CObArray& arResults, int nLimit)
{
    if (!m_listCommands.IsEmpty())
    {
        CString strText;
        GetDisplayText(strText);
        const CString strPath = strPrefix + strText + L" | ";
        for (POSITION pos = m_listCommands.GetHeadPosition(); pos != nullptr;)
        {
            auto* pItem = static_cast<CKVXPToolbarButton*>(m_listCommands.GetNext(pos));
            if (pItem->AddIfMatchesSearch(arWords, strPath, arResults, nLimit))
                return TRUE;
        }
    }
    return CKVXPToolbarButton::AddIfMatchesSearch(arWords, strPrefix, arResults, nLimit);
}

BOOL CKVXPToolbarMenuButton::AddToSearchResults(int nLimit, const CString& strPrefix, CObArray& arResults)
{
    if (m_listCommands.IsEmpty())
        return CKVXPToolbarButton::AddToSearchResults(nLimit, strPrefix, arResults);
    CString strText;
    GetDisplayText(strText);
    const CString strPath = strPrefix + strText + L" | ";
    for (POSITION pos = m_listCommands.GetHeadPosition(); pos != nullptr;)
    {
        auto* pItem = static_cast<CKVXPToolbarButton*>(m_listCommands.GetNext(pos));
        if (pItem->AddToSearchResults(nLimit, strPath, arResults))
            return TRUE;
    }
    return FALSE;
}

// ---------------------------------------------------------------------------------------------------------------
// Archive and XML

void CKVXPToolbarMenuButton::Serialize(CArchive& ar)
{
    CKVXPToolbarButton::Serialize(ar);
    // The per-menu state store, which always carries the palette fields, comes later.
    const int nVersion = CKVXPWorkspace::GetCurrentStoredVersion();
    if (ar.IsLoading())
    {
        RemoveAllSubItems();
        DWORD dwTearOff = 0;
        ar >> dwTearOff;
        SetTearOffBarId(dwTearOff);
        if (nVersion >= kVersionWithPalette && nVersion != kVersionWithoutPalette)
        {
            DWORD dwPalette = 0;
            DWORD dwRows = 0;
            ar >> dwPalette >> dwRows;
            m_bMenuPaletteMode = dwPalette != 0;
            m_nPaletteRows = static_cast<int>(dwRows);
        }
    }
    else
    {
        ar << static_cast<DWORD>(m_uiTearOffBarID);
        if (nVersion >= kVersionWithPalette)
            ar << static_cast<DWORD>(m_bMenuPaletteMode) << static_cast<DWORD>(m_nPaletteRows);
    }
    m_listCommands.Serialize(ar);
}

void CKVXPToolbarMenuButton::WriteXmlChildren(CKVXPXmlDocument& doc, CKVXPXmlElement& elem)
{
    CKVXPToolbarButton::WriteXmlChildren(doc, elem);
    CKVXPXmlElement elemItems = doc.CreateElement(L"items");
    if (elemItems.IsEmpty())
        return;
    for (POSITION pos = m_listCommands.GetHeadPosition(); pos != nullptr;)
    {
        auto* pItem = static_cast<CKVXPToolbarButton*>(m_listCommands.GetNext(pos));
        CKVXPXmlElement elemItem = doc.CreateElement(L"item");
        if (elemItem.IsEmpty())
            continue;
        elemItem.SetText(pItem->m_strText);
        elemItem.SetIntAttribute(L"id", static_cast<int>(pItem->m_nID));
        elemItem.SetIntAttribute(L"image", pItem->m_iImage);
        elemItems.AppendChild(elemItem);
    }
    elem.AppendChild(elemItems);
}

void CKVXPToolbarMenuButton::ReadXmlChild(CKVXPXmlElement& elem)
{
    CKVXPToolbarButton::ReadXmlChild(elem);
    if (elem.GetName().CompareNoCase(L"items") != 0)
        return;
    RemoveAllSubItems();
    CKVXPXmlNodeList children = elem.GetChildNodes();
    const long nCount = children.GetLength();
    for (long i = 0; i < nCount; i++)
    {
        CKVXPXmlNode node = children.GetItem(i);
        if (node.GetNodeType() != 1)
            continue;
        CKVXPXmlElement elemItem(node);
        if (elemItem.IsEmpty())
            continue;
        auto* pItem = new CKVXPToolbarMenuButton;
        pItem->m_strText = OwnTextOf(elemItem);
        pItem->m_nID = static_cast<UINT>(elemItem.GetIntAttribute(L"id", 0));
        pItem->m_bUserButton = FALSE;
        pItem->m_iImage = elemItem.GetIntAttribute(L"image", 0);
        m_listCommands.AddTail(pItem);
    }
}

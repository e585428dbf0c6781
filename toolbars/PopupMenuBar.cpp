#include "toolbars/PopupMenuBar.h"

#include "core/CommandManager.h"
#include "core/GlobalData.h"
#include "core/LocalizationManager.h"
#include "core/Utilities.h"
#include "core/Workspace.h"
#include "themes/VisualManager.h"
#include "toolbars/CommandUsage.h"
#include "toolbars/MenuSounds.h"
#include "toolbars/PopupMenu.h"
#include "toolbars/ShowAllButton.h"
#include "toolbars/TearOffManager.h"
#include "toolbars/ToolbarHelpers.h"
#include "toolbars/ToolbarMenuButton.h"

IMPLEMENT_SERIAL(CKVXPPopupMenuBar, CKVXPToolBar, 1)

int CKVXPPopupMenuBar::s_nSubMenuDelay = -1;
int CKVXPPopupMenuBar::s_iLastChosenIndex = -1;
UINT CKVXPPopupMenuBar::s_uiTrackedCommand = 0;

namespace
{
constexpr UINT kMenuBreak = CKVXPToolbarMenuButton::kMenuBreakStyle;

int ScaleForMenu(int nValue, const CWnd* pWnd)
{
    return GetUtilities()->ScaleByDpi(nValue, const_cast<CWnd*>(pWnd));
}

CSize ScaleSizeForMenu(CSize size, const CWnd* pWnd)
{
    CPoint pt;
    GetUtilities()->ScalePointByDpi(&pt, size.cx, size.cy, const_cast<CWnd*>(pWnd));
    return CSize(pt.x, pt.y);
}

// The item's current image: the user image when it has one.
int CurrentImageOf(const CKVXPToolbarButton* pButton)
{
    return pButton->m_bUserButton ? pButton->m_iUserImage : pButton->m_iImage;
}
} // namespace

BEGIN_MESSAGE_MAP(CKVXPPopupMenuBar, CKVXPToolBar)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_NCCALCSIZE()
    ON_WM_NCPAINT()
    ON_WM_TIMER()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

CKVXPPopupMenuBar::CKVXPPopupMenuBar()
    : m_bPaintWindowBackground(FALSE), m_bNoImageColumn(FALSE), m_pSourceToolbar(nullptr), m_uiDefaultItem(0),
      m_pDelayedOpenItem(nullptr), m_pDelayedCloseItem(nullptr), m_bKeeping(FALSE), m_bNoPressYet(TRUE),
      m_bSkipFirstMove(TRUE), m_iFirstVisibleRow(0), m_nSeparatorLeftInset(0), m_nSeparatorRightInset(0),
      m_bAllItemsShown(TRUE), m_nMaxWidth(-1), m_nMinWidth(-1), m_bRunningCommand(FALSE), m_bTrackedMenu(FALSE),
      m_bAcceptButtonUp(TRUE), m_bPaletteMode(FALSE), m_nPaletteRows(1), m_bListMode(FALSE), m_nPageSize(0),
      m_bPageMove(FALSE), m_bResizing(FALSE), m_ptLastCursor(-1, -1), m_bStripInImageColumn(FALSE),
      m_nFontRowHeight(-1), m_bInsetsComputed(FALSE), m_nInnerMargin(0)
{
    m_HiddenMnemonics.InitHashTable(17);
    m_bMenuMode = TRUE;
}

CKVXPPopupMenuBar::~CKVXPPopupMenuBar() = default;

CKVXPPopupMenu* CKVXPPopupMenuBar::GetHostPopup() const
{
    return DYNAMIC_DOWNCAST(CKVXPPopupMenu, GetParent());
}

CKVXPToolBar* CKVXPPopupMenuBar::GetChainOwnerToolbar() const
{
    CKVXPPopupMenu* pPopup = GetHostPopup();
    if (pPopup == nullptr)
        return nullptr;
    while (CKVXPPopupMenu* pParent = pPopup->GetParentPopup())
        pPopup = pParent;
    return pPopup->GetOwnerToolbar();
}

// ---------------------------------------------------------------------------------------------
// Sizes

CSize CKVXPPopupMenuBar::GetMenuImageSize() const
{
    if (m_pSourceToolbar != nullptr && m_pSourceToolbar->IsLocked())
        return m_pSourceToolbar->m_sizeImageLocked;
    return GetMenuImageSizeFor(const_cast<CKVXPPopupMenuBar*>(this));
}

CSize CKVXPPopupMenuBar::GetEmptyMenuSize() const
{
    return CSize(ScaleForMenu(50, this), ScaleForMenu(20, this));
}

CSize CKVXPPopupMenuBar::GetItemImageSize() const
{
    if (m_bUseDefaultMenuButtonSize)
        return ScaleSizeForMenu(m_bLocked ? m_sizeImageLocked : GetDefaultImageSize(), this);

    // The 20 x 20 option follows this bar's own large-menu-images flag for the measurement.
    const BOOL bSaved = s_bForceMenuImages20;
    s_bForceMenuImages20 = m_bLargeMenuImages;
    const CSize size = GetMenuImageSizeFor(const_cast<CKVXPPopupMenuBar*>(this));
    s_bForceMenuImages20 = bSaved;
    return size;
}

int CKVXPPopupMenuBar::GetImageColumnWidth() const
{
    if (m_bNoImageColumn)
        return 0;
    int nWidth = GetItemImageSize().cx + 2 * CKVXPVisualManager::GetCurrent()->GetMenuButtonPadding() + 2;
    if (CKVXPPopupMenu* pPopup = GetHostPopup(); pPopup != nullptr && pPopup->GetChevronMenuKind() == 0)
        nWidth *= 2;
    return nWidth + m_nInnerMargin;
}

CFont* CKVXPPopupMenuBar::SelectBarFont(CDC* pDC)
{
    m_nFontRowHeight = -1;
    CKVXPPopupMenu* pPopup = GetHostPopup();
    CFont* pFont = pPopup != nullptr ? pPopup->GetMenuFont() : nullptr;
    if (pFont == nullptr || pDC == nullptr)
        return CKVXPToolBar::SelectBarFont(pDC);

    CFont* pOld = pDC->SelectObject(pFont);
    TEXTMETRIC tm = {};
    pDC->GetTextMetrics(&tm);
    m_nFontRowHeight = tm.tmHeight < 15 ? tm.tmHeight + 2 : tm.tmHeight + 5;
    return pOld;
}

int CKVXPPopupMenuBar::GetRowHeight() const
{
    return std::max(static_cast<int>(GetButtonSize().cy), m_nFontRowHeight);
}

// ---------------------------------------------------------------------------------------------
// Filling from a menu and writing one back

BOOL CKVXPPopupMenuBar::FillFromMenuHandle(HMENU hMenu, BOOL bShowAll)
{
    RemoveAllButtons();
    m_bAllItemsShown = TRUE;
    m_HiddenMnemonics.RemoveAll();
    if (hMenu == nullptr || !::IsMenu(hMenu))
        return FALSE;

    CKVXPPopupMenu* pPopup = GetHostPopup();
    CWnd* pNotify = GetTopLevelParentFrame(this);
    if (pNotify == nullptr)
        pNotify = AfxGetMainWnd();
    if (pPopup != nullptr && pPopup->GetMessageWnd() != nullptr)
        pNotify = pPopup->GetMessageWnd();
    if (s_hookMouse != nullptr && pPopup != nullptr && pPopup->GetParentPopup() != nullptr)
        bShowAll = TRUE;

    if (pNotify != nullptr && pNotify->GetSafeHwnd() != nullptr)
    {
        int iParentIndex = 0;
        if (pPopup != nullptr && pPopup->GetParentButton() != nullptr)
        {
            CKVXPToolBar* pHolder = DYNAMIC_DOWNCAST(CKVXPToolBar, pPopup->GetParentButton()->GetParentWnd());
            if (pHolder != nullptr)
                iParentIndex = std::max(0, pHolder->IndexOfButton(pPopup->GetParentButton()));
        }
        pNotify->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hMenu), MAKELPARAM(iParentIndex, 0));
        if (!::IsMenu(hMenu))
            return FALSE;
    }

    // Which commands are rarely used is decided by the toolbars' customization mode; until it is part of the
    // library no item is hidden, whatever bShowAll says.
    static_cast<void>(bShowAll);

    const int nCount = ::GetMenuItemCount(hMenu);
    int nPerRow = 1;
    if (m_bPaletteMode)
        nPerRow = std::max(1, (2 * nCount + std::max(1, m_nPaletteRows)) / (2 * std::max(1, m_nPaletteRows)));

    BOOL bLastWasSeparator = FALSE;
    for (int i = 0; i < nCount; i++)
    {
        CString strText;
        const int nLen = ::GetMenuStringW(hMenu, static_cast<UINT>(i), nullptr, 0, MF_BYPOSITION);
        if (nLen >= 1)
        {
            ::GetMenuStringW(hMenu, static_cast<UINT>(i), strText.GetBuffer(nLen + 1), nLen + 1, MF_BYPOSITION);
            strText.ReleaseBuffer();
        }

        MENUITEMINFOW info = {};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_TYPE | MIIM_DATA;
        ::GetMenuItemInfoW(hMenu, static_cast<UINT>(i), TRUE, &info);
        const UINT uiState = ::GetMenuState(hMenu, static_cast<UINT>(i), MF_BYPOSITION);

        if ((info.fType & MFT_SEPARATOR) != 0)
        {
            if (GetButtonCount() > 0 && !bLastWasSeparator && i != nCount - 1 && !m_bPaletteMode &&
                InsertSeparator() >= 0)
                bLastWasSeparator = TRUE;
            continue;
        }

        UINT uiCommand = info.wID;
        // Tear-off: a sub-menu's bar id travels in its text.
        UINT uiTearOffId = 0;
        if (info.hSubMenu != nullptr)
        {
            uiCommand = kSubMenuId;
            if (CKVXPTearOffManager* pManager = GetTearOffManager(); pManager != nullptr)
                uiTearOffId = pManager->DecodeText(strText);
        }

        int iInserted = -1;
        if (!m_bPaletteMode)
        {
            CKVXPToolbarMenuButton item(uiCommand, info.hSubMenu, -1, strText, FALSE);
            item.m_bText = TRUE;
            item.m_bImage = FALSE;
            if (const int iUserImage = GetCommandManager()->GetMenuItemUserImage(uiCommand); iUserImage >= 0)
            {
                item.m_iUserImage = iUserImage;
                item.m_bUserButton = TRUE;
            }
            if (m_bListMode)
                item.m_bLabelSection15 = TRUE;
            item.SetTearOffBarId(uiTearOffId);
            iInserted = InsertButtonCopy(item);
        }
        else
        {
            CKVXPToolbarButton item(uiCommand, GetCommandManager()->GetCmdImage(uiCommand, FALSE), strText);
            if (i > 0 && (i + 1) % nPerRow == 0)
                item.m_bWrap = TRUE;
            iInserted = InsertButtonCopy(item);
        }
        if (iInserted < 0)
            continue;

        bLastWasSeparator = FALSE;
        CKVXPToolbarButton* pItem = GetButtonAt(iInserted);
        pItem->m_bImage = CurrentImageOf(pItem) >= 0;
        pItem->m_dwdItemData = info.dwItemData;
        if ((uiState & (MF_GRAYED | MF_DISABLED)) != 0)
            pItem->m_nStyle |= TBBS_DISABLED;
        CKVXPToolbarMenuButton* pMenuItem = DYNAMIC_DOWNCAST(CKVXPToolbarMenuButton, pItem);
        if ((uiState & MF_CHECKED) != 0)
        {
            pItem->m_nStyle |= TBBS_CHECKED;
            if (pMenuItem != nullptr && (info.fType & MFT_RADIOCHECK) != 0)
                pMenuItem->m_bIsRadio = TRUE;
        }
        if ((info.fType & MFT_MENUBREAK) != 0)
            pItem->m_nStyle |= kMenuBreak;
    }

    const UINT uiDefault = ::GetMenuDefaultItem(hMenu, FALSE, GMDI_USEDISABLED);
    m_uiDefaultItem = uiDefault;
    return TRUE;
}

HMENU CKVXPPopupMenuBar::ExportToMenuHandle() const
{
    HMENU hMenu = ::CreatePopupMenu();
    if (hMenu == nullptr)
        return nullptr;

    for (int i = 0; i < GetButtonCount(); i++)
    {
        CKVXPToolbarButton* pItem = GetButtonAt(i);
        if (pItem->IsSeparator())
        {
            ::AppendMenuW(hMenu, MF_SEPARATOR, 0, nullptr);
            continue;
        }
        CKVXPToolbarMenuButton* pMenuItem = DYNAMIC_DOWNCAST(CKVXPToolbarMenuButton, pItem);
        if (pMenuItem == nullptr)
            continue;

        if (HMENU hSubMenu = pMenuItem->BuildPopupMenuHandle(); hSubMenu != nullptr)
        {
            UINT uiFlags = MF_POPUP;
            if ((pItem->m_nStyle & kMenuBreak) != 0)
                uiFlags |= MF_MENUBREAK;
            // Tear-off: the bar id travels in the item text.
            CString strText = pItem->m_strText;
            if (CKVXPTearOffManager* pManager = GetTearOffManager(); pManager != nullptr && pMenuItem->HasTearOffBar())
                pManager->EncodeText(pMenuItem->GetTearOffBarId(), strText);
            ::AppendMenuW(hMenu, uiFlags, reinterpret_cast<UINT_PTR>(hSubMenu), strText);
        }
        else
        {
            ::AppendMenuW(hMenu, 0, pItem->m_nID, pItem->m_strText);
        }
    }

    ::SetMenuDefaultItem(hMenu, m_uiDefaultItem, FALSE);
    return hMenu;
}

BOOL CKVXPPopupMenuBar::LoadOriginalItemsFromMenu(UINT uiMenuResId)
{
    DeleteButtonList(m_lstOrigButtons);

    CKVXPWorkspace* pWorkspace = GetWorkspace();
    if (pWorkspace == nullptr || !pWorkspace->m_bResourceSmartUpdate)
        return FALSE;

    const LPCWSTR lpszRes = MAKEINTRESOURCEW(LOWORD(uiMenuResId));
    HINSTANCE hInst = AfxFindResourceHandle(lpszRes, RT_MENU);
    HMENU hMenu = ::LoadMenuW(hInst, lpszRes);
    if (hMenu == nullptr)
        return FALSE;

    HMENU hPopup = ::GetSubMenu(hMenu, 0);
    if (hPopup == nullptr)
    {
        ::DestroyMenu(hMenu);
        return FALSE;
    }

    const int nCount = ::GetMenuItemCount(hPopup);
    for (int i = 0; i < nCount; i++)
    {
        const UINT uiID = ::GetMenuItemID(hPopup, i);
        CKVXPToolbarButton* pButton = nullptr;
        if (uiID == 0)
        {
            pButton = new CKVXPToolbarButton;
            pButton->m_nStyle = TBBS_SEPARATOR;
        }
        else if (uiID == kSubMenuId)
        {
            pButton = new CKVXPToolbarMenuButton(0, ::GetSubMenu(hPopup, i), -1, nullptr, FALSE);
        }
        else
        {
            pButton = new CKVXPToolbarButton(uiID, -1, nullptr);
        }
        m_lstOrigButtons.AddTail(pButton);
    }
    ::DestroyMenu(hMenu);
    return TRUE;
}

// ---------------------------------------------------------------------------------------------
// Layout

void CKVXPPopupMenuBar::LayoutButtons()
{
    if (GetSafeHwnd() == nullptr || m_bSuspendLayout)
        return;
    if (m_bPaletteMode)
    {
        CKVXPToolBar::LayoutButtons();
        return;
    }

    if (!m_bInsetsComputed)
    {
        CKVXPToolbarMenuButton::GetMenuItemMetrics(m_nSeparatorLeftInset, m_nSeparatorRightInset, this);
        m_bInsetsComputed = TRUE;
    }

    CRect rectClient;
    GetClientRect(rectClient);
    rectClient.DeflateRect(m_nInnerMargin, m_nInnerMargin);

    CClientDC dc(this);
    CFont* pOldFont = SelectBarFont(&dc);
    int nTextHeight = m_nFontRowHeight;
    if (nTextHeight < 1)
        nTextHeight = GetUtilities()->GetTextHeight(this);
    int nRowHeight = GetRowHeight();
    CKVXPPopupMenu* pPopup = GetHostPopup();
    if (m_bListMode && pPopup != nullptr)
        nRowHeight = pPopup->GetItemRowHeight();

    const BOOL bCustomizing = IsBarCustomizing();
    int y = rectClient.top - m_iFirstVisibleRow * nRowHeight + 1;
    int nColumn = 0;
    int nLeft = rectClient.left;
    int nRight = (m_arColumnEdges.GetSize() == 0 || bCustomizing)
                     ? rectClient.right
                     : rectClient.left + static_cast<int>(m_arColumnEdges[0]);

    CSize sizeImage = GetItemImageSize() + CSize(2, 2);
    sizeImage.cy = std::max(static_cast<int>(sizeImage.cy), nTextHeight);

    const int nColumnTop = y;
    for (POSITION pos = m_lstButtons.GetHeadPosition(); pos != nullptr;)
    {
        CKVXPToolbarButton* pItem = static_cast<CKVXPToolbarButton*>(m_lstButtons.GetNext(pos));
        if (KeepsNonPermittedHidden() && !IsCommandPermitted(pItem->m_nID))
        {
            pItem->m_bVisible = FALSE;
            continue;
        }

        if ((pItem->m_nStyle & kMenuBreak) != 0 && y != nColumnTop && !bCustomizing)
        {
            nColumn++;
            nLeft = nRight + 1;
            nRight = nColumn < m_arColumnEdges.GetSize() ? rectClient.left + static_cast<int>(m_arColumnEdges[nColumn])
                                                         : rectClient.right;
            y = nColumnTop;
        }

        CRect rectItem;
        if (pItem->IsSeparator())
        {
            rectItem.SetRect(nLeft + m_nSeparatorLeftInset, y, nRight - m_nSeparatorRightInset,
                             y + ScaleForMenu(8, this));
        }
        else
        {
            const CSize size = pItem->ComputeButtonSize(&dc, sizeImage, TRUE);
            rectItem.SetRect(nLeft, y, nRight, y + size.cy);
        }
        pItem->SetButtonRect(rectItem);
        y = rectItem.bottom;
    }

    if (pOldFont != nullptr)
        dc.SelectObject(pOldFont);
    m_nFontRowHeight = -1;
    RebuildMnemonicMap();

    CPoint ptCursor;
    ::GetCursorPos(&ptCursor);
    ScreenToClient(&ptCursor);
    if (HitTestButton(ptCursor) >= 0)
        m_bAcceptButtonUp = FALSE;
}

void CKVXPPopupMenuBar::ComputeContentSize(CSize& size, BOOL bVert)
{
    if (m_bPaletteMode)
    {
        CKVXPToolBar::ComputeContentSize(size, bVert);
        return;
    }

    CKVXPPopupMenu* pPopup = GetHostPopup();
    CFont* pBoldFont = pPopup != nullptr ? pPopup->GetItemFont() : nullptr;
    if (pBoldFont == nullptr)
        pBoldFont = GetUtilities()->GetBoldFont(this);
    const BOOL bMeasureBadges = pPopup == nullptr || pPopup->GetChevronMenuKind() != 0;

    BOOL bAllForbidden = GetButtonCount() > 0 && KeepsNonPermittedHidden();
    if (bAllForbidden)
    {
        for (POSITION pos = m_lstButtons.GetHeadPosition(); pos != nullptr && bAllForbidden;)
        {
            const auto* pItem = static_cast<CKVXPToolbarButton*>(m_lstButtons.GetNext(pos));
            bAllForbidden = !IsCommandPermitted(pItem->m_nID);
        }
    }

    int nTotalWidth = 0;
    int nTotalHeight = 0;
    int nColumnWidth = 0;
    int nColumnHeight = 0;
    int nWidestBadge = 0;
    BOOL bBadgeMeasured = FALSE;
    m_arColumnEdges.RemoveAll();

    if (GetButtonCount() == 0 || bAllForbidden)
    {
        const CSize sizeEmpty = GetEmptyMenuSize();
        nColumnWidth = sizeEmpty.cx;
        nColumnHeight = sizeEmpty.cy;
    }
    else
    {
        CClientDC dc(this);
        CFont* pOldFont = SelectBarFont(&dc);
        int nTextHeight = m_nFontRowHeight;
        if (nTextHeight < 1)
            nTextHeight = GetUtilities()->GetTextHeight(this);
        CSize sizeImage = GetItemImageSize() + CSize(2, 2);
        sizeImage.cy = std::max(static_cast<int>(sizeImage.cy), nTextHeight);
        const BOOL bCustomizing = IsBarCustomizing();

        for (POSITION pos = m_lstButtons.GetHeadPosition(); pos != nullptr;)
        {
            CKVXPToolbarButton* pItem = static_cast<CKVXPToolbarButton*>(m_lstButtons.GetNext(pos));
            // Hidden commands take no room, as the layout leaves them out.
            if (KeepsNonPermittedHidden() && !IsCommandPermitted(pItem->m_nID))
                continue;

            CSize sizeItem;
            if (m_uiDefaultItem != 0 && pItem->m_nID == m_uiDefaultItem)
            {
                CFont* pPrev = dc.SelectObject(pBoldFont);
                sizeItem = pItem->ComputeButtonSize(&dc, sizeImage, TRUE);
                dc.SelectObject(pPrev);
            }
            else
            {
                sizeItem = pItem->ComputeButtonSize(&dc, sizeImage, TRUE);
            }

            if (bMeasureBadges && pItem->HasBadge())
            {
                bBadgeMeasured = TRUE;
                nWidestBadge = std::max(nWidestBadge, static_cast<int>(pItem->GetBadgeSize().cx));
            }

            if ((pItem->m_nStyle & kMenuBreak) != 0 && !bCustomizing && nColumnWidth > 0 && nColumnHeight > 0)
            {
                nTotalHeight = std::max(nTotalHeight, nColumnHeight);
                nTotalWidth += nColumnWidth + 1;
                m_arColumnEdges.Add(static_cast<UINT>(nTotalWidth));
                nColumnWidth = 0;
                nColumnHeight = 0;
            }

            if (pItem->IsSeparator())
            {
                nColumnHeight += ScaleForMenu(8, this);
                continue;
            }

            nColumnHeight += sizeItem.cy;
            int nWidth = sizeItem.cx;
            if (pItem->m_bText && pItem->m_strText.Find(L'\t') > 0)
                nWidth += ScaleForMenu(10, this);
            nColumnWidth = std::max(nColumnWidth, nWidth);
            pItem->m_bAuxFlag = m_nMaxWidth <= 0 || m_nMaxWidth - 2 >= sizeItem.cx;
        }
        if (pOldFont != nullptr)
            dc.SelectObject(pOldFont);
        m_nFontRowHeight = -1;
    }

    int nWidth = nTotalWidth + nColumnWidth + 2;
    const int nHeight = std::max(nTotalHeight, nColumnHeight) + 2;
    if (m_nMaxWidth > 0 && m_nMaxWidth < nWidth)
        nWidth = m_nMaxWidth;
    if (m_nMinWidth > 0 && m_nMinWidth > nWidth)
        nWidth = m_nMinWidth;
    m_arColumnEdges.Add(static_cast<UINT>(nWidth));

    if (bBadgeMeasured)
    {
        for (POSITION pos = m_lstButtons.GetHeadPosition(); pos != nullptr;)
        {
            auto* pMenuItem = DYNAMIC_DOWNCAST(CKVXPToolbarMenuButton, m_lstButtons.GetNext(pos));
            if (pMenuItem != nullptr)
                pMenuItem->m_nReservedRightWidth = nWidestBadge;
        }
    }

    size = CSize(nWidth + 2 * m_nInnerMargin, nHeight + 2 * m_nInnerMargin);
}

void CKVXPPopupMenuBar::DrawSeparator(CDC* pDC, const CRect& rect, BOOL /*bHorz*/)
{
    // The toolbar's layout flags call a menu horizontal, but its items are stacked: the line runs across.
    CKVXPVisualManager::GetCurrent()->DrawSeparator(pDC, this, rect, FALSE);
}

void CKVXPPopupMenuBar::GetSeparatorRect(CKVXPToolbarButton* pButton, CRect& rect, BOOL bHorz) const
{
    if (!m_bPaletteMode)
    {
        CKVXPToolBar::GetSeparatorRect(pButton, rect, bHorz);
        return;
    }

    // A palette separator after a row's last item runs under the row to the client's right edge.
    const int iIndex = IndexOfButton(pButton);
    CKVXPToolbarButton* pPrev = iIndex > 0 ? GetButtonAt(iIndex - 1) : nullptr;
    if (pPrev != nullptr && pPrev->m_bWrap)
    {
        CRect rectClient;
        GetClientRect(rectClient);
        rect.SetRect(pButton->m_rect.left, pPrev->m_rect.bottom, rectClient.right, pPrev->m_rect.bottom + 5);
        return;
    }
    CKVXPToolBar::GetSeparatorRect(pButton, rect, bHorz);
}

void CKVXPPopupMenuBar::DrawRarelyUsedBands(CDC* /*pDC*/, const CRect& /*rectClient*/)
{
    // Which commands are rarely used is decided by the customization mode of the toolbars, which is not
    // part of the library yet: no band is drawn until it is.
}

// ---------------------------------------------------------------------------------------------
// Styles, layout updates, owner and prompts

void CKVXPPopupMenuBar::SetButtonStyleAt(int iIndex, UINT nStyle)
{
    CKVXPToolbarButton* pItem = GetButtonAt(iIndex);
    if (pItem == nullptr)
        return;
    const UINT nOld = pItem->m_nStyle;
    if (nOld == nStyle)
        return;
    pItem->SetStyleFlags(nStyle);

    if ((nOld & TBBS_PRESSED) != 0 && (nStyle & TBBS_PRESSED) != 0)
        return;
    if (GetSafeHwnd() == nullptr)
        return;

    const UINT nChanged = nOld ^ nStyle;
    auto* pMenuItem = DYNAMIC_DOWNCAST(CKVXPToolbarMenuButton, pItem);
    if (nChanged == TBBS_CHECKED && pMenuItem != nullptr)
    {
        CRect rectImage;
        pMenuItem->GetImageRect(rectImage);
        rectImage.InflateRect(2 * ::GetSystemMetrics(SM_CXBORDER), 2 * ::GetSystemMetrics(SM_CYBORDER));
        InvalidateRect(rectImage);
        UpdateWindow();
        return;
    }
    if (nChanged == TBBS_CHECKBOX)
        return;
    InvalidateButton(iIndex);
}

void CKVXPPopupMenuBar::UpdateLayout()
{
    LayoutButtons();
    if (GetSafeHwnd() == nullptr)
        return;
    Invalidate();
    UpdateWindow();
    if (IsCustomizeMode())
    {
        if (CKVXPPopupMenu* pPopup = GetHostPopup(); pPopup != nullptr)
            pPopup->RecalcLayout();
    }
}

void CKVXPPopupMenuBar::AdjustAfterChange()
{
    UpdateLayout();
    if (GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

CWnd* CKVXPPopupMenuBar::GetOwnerWindow() const
{
    if (m_bTrackedMenu)
        return nullptr;
    CKVXPPopupMenu* pPopup = GetHostPopup();
    CWnd* pOwner = nullptr;
    if (pPopup != nullptr && pPopup->GetMessageWnd() != nullptr)
        pOwner = pPopup;
    if (pOwner == nullptr)
        pOwner = GetOwner();
    if (pOwner == nullptr)
        pOwner = GetParent();
    if (pOwner == nullptr || (m_bRouteCommandsViaFrame && !pOwner->IsKindOf(RUNTIME_CLASS(CFrameWnd))))
        pOwner = GetTopLevelParentFrame(const_cast<CKVXPPopupMenuBar*>(this));
    return pOwner;
}

void CKVXPPopupMenuBar::ShowCommandPrompt(UINT nID)
{
    if (!m_bListMode)
    {
        CKVXPToolBar::ShowCommandPrompt(nID);
        return;
    }
    if (CWnd* pOwner = GetOwnerWindow(); pOwner != nullptr && pOwner->GetSafeHwnd() != nullptr)
        pOwner->SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
}

void CKVXPPopupMenuBar::GetCommandPrompt(UINT nID, CString& strPrompt)
{
    if (nID == 0 || nID >= 0xFFFFFF88u)
        return;
    if (CKVXPToolBar* pOwnerBar = GetChainOwnerToolbar(); pOwnerBar != nullptr && pOwnerBar != this)
    {
        pOwnerBar->GetCommandPrompt(nID, strPrompt);
        return;
    }
    if (CFrameWnd* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, GetTopLevelParentFrame(this)); pFrame != nullptr)
        pFrame->GetMessageString(nID, strPrompt);
}

LRESULT CKVXPPopupMenuBar::OnIdleUpdateCmdUI(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    if (m_bTrackedMenu || (GetStyle() & WS_VISIBLE) == 0)
        return 0;
    CWnd* pTarget = GetOwnerWindow();
    if (pTarget == nullptr || !pTarget->IsFrameWnd())
        pTarget = GetTopLevelParentFrame(this);
    CFrameWnd* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, pTarget);
    if (pFrame == nullptr)
        return 0;
    BOOL bDisableIfNoHandler = pFrame->m_bAutoMenuEnable;
    if (CKVXPPopupMenu* pPopup = GetHostPopup(); pPopup != nullptr && pPopup->GetParentRibbonElement() != nullptr)
        bDisableIfNoHandler = TRUE;
    UpdateCommandUI(pFrame, bDisableIfNoHandler);
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Choosing and running an item

BOOL CKVXPPopupMenuBar::HandleButtonClick(CKVXPToolbarButton* pButton)
{
    if (pButton == nullptr)
        return FALSE;
    if (pButton->m_nID == kLabelRowId)
        return TRUE;
    if ((pButton->m_nStyle & TBBS_DISABLED) != 0 || pButton->m_nID == kSubMenuId)
        return FALSE;

    if (auto* pMenuItem = DYNAMIC_DOWNCAST(CKVXPToolbarMenuButton, pButton); pMenuItem != nullptr)
    {
        if (pMenuItem->IsSplitMenuItem())
        {
            CPoint ptCursor;
            ::GetCursorPos(&ptCursor);
            ScreenToClient(&ptCursor);
            if (pMenuItem->GetSplitRect().PtInRect(ptCursor))
                return TRUE;
            if (CKVXPPopupMenu* pOpen = pMenuItem->GetPopupMenu(); pOpen != nullptr)
            {
                pOpen->PostMessage(WM_CLOSE);
                return FALSE;
            }
        }
        if (pMenuItem->HasOpenPopup())
            return FALSE;
        if (pMenuItem->HandleClickInMenu())
            return TRUE;
        if (pMenuItem->IsKindOf(RUNTIME_CLASS(CKVXPShowAllButton)))
        {
            pMenuItem->ProcessClick(this, FALSE);
            return TRUE;
        }
    }

    int nResult = 0;
    if (!pButton->ShowContentDialogForCommand(nResult))
    {
        ExecuteCommand(pButton->m_nID, pButton);
        return TRUE;
    }
    if (!pButton->m_bContentDialogCancel)
    {
        AddCommandUsage(pButton->m_nID);
        if (CWnd* pOwner = GetOwnerWindow(); pOwner != nullptr && ::IsWindow(pOwner->GetSafeHwnd()))
            pOwner->PostMessage(WM_COMMAND, pButton->m_nID, nResult);
    }
    return TRUE;
}

void CKVXPPopupMenuBar::SetRunningCommand(BOOL bRunning)
{
    m_bRunningCommand = bRunning;
    CKVXPPopupMenu* pPopup = GetHostPopup();
    for (CKVXPPopupMenu* pParent = pPopup != nullptr ? pPopup->GetParentPopup() : nullptr; pParent != nullptr;
         pParent = pParent->GetParentPopup())
    {
        if (CKVXPPopupMenuBar* pBar = pParent->GetMenuBar(); pBar != nullptr)
            pBar->m_bRunningCommand = bRunning;
    }
}

void CKVXPPopupMenuBar::ExecuteCommand(UINT uiCommand, CKVXPToolbarButton* pItem)
{
    const HWND hWndSelf = GetSafeHwnd();
    CKVXPPopupMenu* pPopup = GetHostPopup();

    CWnd* pOwner = pPopup != nullptr ? pPopup->GetMessageWnd() : nullptr;
    if (pOwner == nullptr)
        pOwner = GetOwner();
    if (pOwner == nullptr)
        pOwner = GetParent();
    if (pOwner != nullptr && pOwner->GetSafeHwnd() != nullptr)
        pOwner->SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);

    // The tear-off manager, the customize chevron and the user tools come with their own classes; their
    // branches of the dispatch are left out until then.
    if (uiCommand != 0)
    {
        SetRunningCommand(TRUE);
        PlayMenuSound(KVXP_MENUSOUND_COMMAND);

        if (m_bListMode && pPopup != nullptr)
        {
            pPopup->NotifyItemChosen(uiCommand);
        }
        else if (m_bTrackedMenu)
        {
            SetTrackedCommand(uiCommand);
        }
        else
        {
            AddCommandUsage(uiCommand);
            if (pPopup == nullptr || !pPopup->PostCommand(uiCommand))
            {
                CWnd* pTarget = GetOwner();
                if (pTarget == nullptr)
                    pTarget = GetParent();
                if (pTarget != nullptr && ::IsWindow(pTarget->GetSafeHwnd()))
                    pTarget->PostMessage(IsSysCommandId(uiCommand) ? WM_SYSCOMMAND : WM_COMMAND, uiCommand, 0);
            }
        }
    }

    if (!::IsWindow(hWndSelf))
    {
        s_iLastChosenIndex = -1;
        return;
    }
    s_iLastChosenIndex = pItem != nullptr ? IndexOfButton(pItem) : -1;

    if (m_bPaletteMode && pPopup != nullptr && pItem != nullptr)
    {
        CKVXPToolbarMenuButton* pParentButton = pPopup->GetParentButton();
        CKVXPToolBar* pHolder =
            pParentButton != nullptr ? DYNAMIC_DOWNCAST(CKVXPToolBar, pParentButton->GetParentWnd()) : nullptr;
        if (pHolder != nullptr)
        {
            pParentButton->m_nID = uiCommand;
            pParentButton->m_bUserButton = FALSE;
            pParentButton->SetImageIndex(GetCommandManager()->GetCmdImage(uiCommand, FALSE));
            CRect rectImage;
            pParentButton->GetImageRect(rectImage);
            pHolder->InvalidateRect(rectImage);
            pHolder->UpdateWindow();
        }
    }

    SetRunningCommand(FALSE);
    if (pPopup != nullptr && ::IsWindow(pPopup->GetSafeHwnd()))
        pPopup->DestroyWindow();
}

// ---------------------------------------------------------------------------------------------
// Window

int CKVXPPopupMenuBar::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CKVXPToolBar::OnCreate(lpCreateStruct) == -1)
        return -1;
    GetSubMenuDelay();
    ::GetCursorPos(&m_ptLastCursor);
    return 0;
}

void CKVXPPopupMenuBar::OnNcCalcSize(BOOL /*bCalcValidRects*/, NCCALCSIZE_PARAMS* /*lpncsp*/)
{
}

void CKVXPPopupMenuBar::OnNcPaint()
{
}

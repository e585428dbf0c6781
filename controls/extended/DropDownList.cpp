// The drop-down list popup: rows kept in a menu handle the list owns, shown through the popup menu's drop-down
// mode, with selection by item index (selectable rows only), type-ahead and highlighted words.
#include "controls/extended/DropDownList.h"

#include "core/ColorValues.h"
#include "core/Utilities.h"
#include "themes/VisualManager.h"
#include "toolbars/MenuSounds.h"
#include "toolbars/PopupMenuBar.h"
#include "toolbars/ToolbarMenuButton.h"

#include <algorithm>
#include <ctime>

namespace
{
constexpr COLORREF kThemeColor = 0xFF000000;
constexpr int kTypeAheadPause = 1000;
constexpr int kTextMargin = 3;
constexpr int kSeparatorHeight = 8;
constexpr UINT kTextFormat = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;

UINT CommandOfRow(int nRow)
{
    return static_cast<UINT>(-nRow) + KVXP_DROPDOWN_FIRST_ITEM_ID;
}

// The character a key types on the current layout, 0 for none; Enter and Escape are no characters here.
WCHAR KeyToChar(UINT nChar)
{
    const UINT nMapped = ::MapVirtualKeyW(nChar, MAPVK_VK_TO_CHAR) & 0x7FFFFFFF;
    if (nMapped < 0x20 || nMapped == 0x7F)
        return 0;
    return static_cast<WCHAR>(nMapped);
}

int ClockTicks()
{
    return static_cast<int>(clock() * 1000 / CLOCKS_PER_SEC);
}
} // namespace

IMPLEMENT_DYNAMIC(CKVXPDropDownList, CKVXPPopupMenu)

BEGIN_MESSAGE_MAP(CKVXPDropDownList, CKVXPPopupMenu)
    ON_WM_KEYDOWN()
END_MESSAGE_MAP()

CKVXPDropDownList::CKVXPDropDownList(CWnd* pEditWnd)
    : m_nCurSel(-1), m_pOwnerEdit(pEditWnd), m_pOwnerCombo(nullptr), m_nMinWidth(-1), m_nLastTypeAheadTime(0),
      m_nRowHeight(-1), m_clrHighlightBack(kNoColor), m_clrHighlightText(kNoColor), m_bHasSeparators(FALSE)
{
    m_menu.CreatePopupMenu();
    m_bListMode = TRUE;
    m_nMaxHeight = -1;
    DisableAnimation();
    // The menu member owns the handle.
    m_bAutoDestroyMenu = FALSE;
}

CKVXPDropDownList::~CKVXPDropDownList()
{
    m_menu.DestroyMenu();
}

// ---------------------------------------------------------------------------------------------
// Rows

void CKVXPDropDownList::AddString(LPCTSTR lpszItem)
{
    m_menu.AppendMenu(MF_STRING, CommandOfRow(GetCount()), lpszItem);
}

void CKVXPDropDownList::AddSeparator()
{
    if (GetCount() == 0)
        return;
    m_menu.AppendMenu(MF_SEPARATOR);
    m_bHasSeparators = TRUE;
}

void CKVXPDropDownList::AddLabel(LPCTSTR lpszLabel)
{
    m_menu.AppendMenu(MF_STRING, KVXP_DROPDOWN_LABEL_ID, lpszLabel);
}

int CKVXPDropDownList::GetCount() const
{
    const HMENU hMenu = m_menu.GetSafeHmenu();
    return hMenu != nullptr ? std::max(0, ::GetMenuItemCount(hMenu)) : 0;
}

BOOL CKVXPDropDownList::IsRowSelectable(int nRow) const
{
    const HMENU hMenu = m_menu.GetSafeHmenu();
    if (hMenu == nullptr || nRow < 0 || nRow >= GetCount())
        return FALSE;
    if ((::GetMenuState(hMenu, static_cast<UINT>(nRow), MF_BYPOSITION) & MF_SEPARATOR) != 0)
        return FALSE;
    return ::GetMenuItemID(hMenu, nRow) != KVXP_DROPDOWN_LABEL_ID;
}

BOOL AFXAPI CKVXPDropDownList::IsNotSelectable(CKVXPToolbarButton* pButton)
{
    return pButton == nullptr || pButton->IsSeparator() || pButton->m_nID == KVXP_DROPDOWN_LABEL_ID;
}

int CKVXPDropDownList::IndexFromCommand(UINT nID) const
{
    const int nRow = -static_cast<int>(nID - KVXP_DROPDOWN_FIRST_ITEM_ID);
    if (nRow < 0 || nRow >= GetCount() || !IsRowSelectable(nRow))
        return -1;
    int nIndex = nRow;
    for (int i = 0; i <= nRow; ++i)
    {
        if (!IsRowSelectable(i))
            --nIndex;
    }
    return nIndex;
}

int CKVXPDropDownList::RowFromIndex(int nIndex)
{
    if (nIndex < 0)
        return -1;
    CKVXPPopupMenuBar* pBar = GetSafeHwnd() != nullptr ? GetMenuBar() : nullptr;
    const int nRows = pBar != nullptr ? pBar->GetButtonCount() : GetCount();
    int nSelectable = 0;
    for (int nRow = 0; nRow < nRows; ++nRow)
    {
        const BOOL bSelectable = pBar != nullptr ? !IsNotSelectable(pBar->GetButtonAt(nRow)) : IsRowSelectable(nRow);
        if (!bSelectable)
            continue;
        if (nSelectable == nIndex)
            return nRow;
        ++nSelectable;
    }
    return -1;
}

CKVXPToolbarButton* CKVXPDropDownList::GetItemButton(int nIndex)
{
    if (GetSafeHwnd() == nullptr)
        return nullptr;
    const int nRow = RowFromIndex(nIndex);
    return nRow >= 0 ? GetMenuBar()->GetButtonAt(nRow) : nullptr;
}

void CKVXPDropDownList::GetItemText(int nIndex, CString& str) const
{
    int nSelectable = 0;
    for (int nRow = 0; nRow < GetCount(); ++nRow)
    {
        if (!IsRowSelectable(nRow))
            continue;
        if (nSelectable++ == nIndex)
        {
            m_menu.GetMenuString(static_cast<UINT>(nRow), str, MF_BYPOSITION);
            return;
        }
    }
}

int CKVXPDropDownList::FindItemByPrefix(int nAfter, LPCTSTR lpszPrefix) const
{
    CString strPrefix = lpszPrefix != nullptr ? lpszPrefix : L"";
    if (strPrefix.IsEmpty())
        return -1;
    strPrefix.MakeUpper();
    int nIndex = 0;
    for (int nRow = 0; nRow < GetCount(); ++nRow)
    {
        if (!IsRowSelectable(nRow))
            continue;
        if (nIndex > nAfter)
        {
            CString strText;
            m_menu.GetMenuString(static_cast<UINT>(nRow), strText, MF_BYPOSITION);
            strText.MakeUpper();
            if (strText.Left(strPrefix.GetLength()) == strPrefix)
                return nIndex;
        }
        ++nIndex;
    }
    return -1;
}

// ---------------------------------------------------------------------------------------------
// Selection

void CKVXPDropDownList::RedrawMenuBar()
{
    CKVXPPopupMenuBar* pBar = GetMenuBar();
    if (pBar != nullptr && pBar->GetSafeHwnd() != nullptr)
        pBar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

int CKVXPDropDownList::GetCurSel()
{
    CKVXPPopupMenuBar* pBar = GetMenuBar();
    if (GetSafeHwnd() == nullptr || pBar == nullptr || pBar->GetSafeHwnd() == nullptr)
        return m_nCurSel;
    // The bar draws and moves its current row by the hot index.
    const int nHighlighted = pBar->m_iHot;
    if (nHighlighted < 0 || nHighlighted >= pBar->GetButtonCount())
        return -1;
    int nIndex = 0;
    for (int nRow = 0; nRow < nHighlighted; ++nRow)
    {
        if (!IsNotSelectable(pBar->GetButtonAt(nRow)))
            ++nIndex;
    }
    if (IsNotSelectable(pBar->GetButtonAt(nHighlighted)))
        return -1;
    m_nCurSel = nIndex;
    return nIndex;
}

int CKVXPDropDownList::SetCurSel(int nIndex)
{
    const int nPrevious = GetCurSel();
    CKVXPPopupMenuBar* pBar = GetMenuBar();
    if (GetSafeHwnd() == nullptr || pBar == nullptr || pBar->GetSafeHwnd() == nullptr)
    {
        m_nCurSel = nIndex;
        return nPrevious;
    }
    if (nIndex < 0)
    {
        pBar->m_iHot = pBar->m_iHighlighted = -1;
        m_nCurSel = -1;
        RedrawMenuBar();
        return -1;
    }
    const int nRow = RowFromIndex(nIndex);
    if (nRow < 0)
        return -1;
    HighlightRow(nRow);
    m_nCurSel = nIndex;
    RedrawMenuBar();
    return nPrevious;
}

void CKVXPDropDownList::HighlightRow(int nRow)
{
    CKVXPPopupMenuBar* pBar = GetMenuBar();
    if (nRow < 0 || pBar == nullptr || pBar->GetSafeHwnd() == nullptr || nRow >= pBar->GetButtonCount())
        return;
    pBar->m_iHot = pBar->m_iHighlighted = nRow;

    const CRect rectRow = pBar->GetButtonAt(nRow)->m_rect;
    CRect rectClient;
    pBar->GetClientRect(rectClient);
    if (!rectRow.IsRectEmpty() && rectRow.top >= rectClient.top && rectRow.bottom <= rectClient.bottom)
        return;

    // The first visible row that shows nRow at the top; separators are shorter than rows.
    int nPos = 0;
    if (nRow >= 1)
    {
        int nRows = 0;
        int nSeparators = 0;
        for (int i = 0; i < nRow; ++i)
        {
            if (pBar->GetButtonAt(i)->IsSeparator())
                ++nSeparators;
            else
                ++nRows;
        }
        nPos = nRows;
        const int nRowHeight = GetItemRowHeight();
        if (nSeparators > 0 && nRowHeight > 0)
            nPos += nSeparators * GetUtilities()->ScaleByDpi(kSeparatorHeight, this) / nRowHeight;
    }

    SCROLLINFO si = {};
    si.cbSize = sizeof(si);
    si.fMask = SIF_ALL;
    if (m_wndScrollBar.GetSafeHwnd() == nullptr || !m_wndScrollBar.GetScrollInfo(&si, SIF_ALL))
        si.nMax = pBar->GetButtonCount();
    nPos = std::clamp(nPos, 0, std::max(0, si.nMax));

    if (nPos == pBar->m_iFirstVisibleRow)
    {
        RedrawMenuBar();
        return;
    }
    pBar->m_iFirstVisibleRow = nPos;
    pBar->LayoutButtons();
    if (m_wndScrollBar.GetSafeHwnd() != nullptr)
        m_wndScrollBar.SetScrollPos(nPos, TRUE);
    UpdateScrollArea(TRUE);
}

// ---------------------------------------------------------------------------------------------
// Highlighted words

void CKVXPDropDownList::SetHighlightedWords(const CStringArray& arWords, COLORREF clrBack, COLORREF clrText)
{
    m_arHighlightWords.RemoveAll();
    m_arHighlightWords.Append(arWords);
    CKVXPVisualManager* pManager = CKVXPVisualManager::GetCurrent();
    m_clrHighlightBack = clrBack == kThemeColor ? pManager->GetFindHighlightColor(TRUE) : clrBack;
    m_clrHighlightText = clrText == kThemeColor ? pManager->GetFindHighlightColor(FALSE) : clrText;
}

// ---------------------------------------------------------------------------------------------
// Showing

BOOL CKVXPDropDownList::Track(int x, int y, CWnd* pWndOwner)
{
    CKVXPPopupMenuBar* pBar = GetMenuBar();
    pBar->m_bListMode = TRUE;
    if (m_nMinWidth >= 0)
        pBar->m_nMinWidth = m_nMinWidth;
    const int nStoredSel = m_nCurSel;

    const BOOL bSounds = IsMenuSoundsEnabled();
    EnableMenuSounds(FALSE);
    // A window that dies inside its creation takes the object with it: the flag tells so without touching it.
    BOOL bGone = FALSE;
    m_pbGoneFlag = &bGone;
    const BOOL bCreated = CreatePopupWindow(pWndOwner, x, y, m_menu.GetSafeHmenu(), FALSE, TRUE);
    if (!bGone)
        m_pbGoneFlag = nullptr;
    if (!bCreated || bGone || GetSafeHwnd() == nullptr)
    {
        EnableMenuSounds(bSounds);
        if (!bGone)
        {
            if (GetSafeHwnd() != nullptr)
                DestroyWindow();
            else
                delete this;
        }
        return FALSE;
    }

    pBar->LayoutButtons();
    SetCurSel(nStoredSel);
    RedrawMenuBar();

    CRect rectWindow;
    GetWindowRect(rectWindow);
    if (rectWindow.TopLeft() == CPoint(x, y))
        RefreshShadow(&rectWindow);
    else if (m_pWndShadow != nullptr && m_pWndShadow->GetSafeHwnd() != nullptr)
        m_pWndShadow->Reposition();

    EnableMenuSounds(bSounds);
    return TRUE;
}

void CKVXPDropDownList::PostNcDestroy()
{
    if (m_pbGoneFlag != nullptr)
        *m_pbGoneFlag = TRUE;
    CKVXPPopupMenu::PostNcDestroy();
}

// ---------------------------------------------------------------------------------------------
// Popup-menu customization points

void CKVXPDropDownList::GetMessageString(UINT /*nID*/, CString& rMessage) const
{
    rMessage.Empty();
}

BOOL CKVXPDropDownList::PassesClosingClick()
{
    return m_pOwnerCombo == nullptr;
}

int CKVXPDropDownList::GetItemRowHeight()
{
    if (m_nRowHeight < 0 && GetSafeHwnd() != nullptr)
    {
        m_nRowHeight = 0;
        if (CFont* pFont = GetMenuFont(); pFont != nullptr)
        {
            CClientDC dc(this);
            CFont* pOldFont = dc.SelectObject(pFont);
            TEXTMETRIC tm = {};
            dc.GetTextMetrics(&tm);
            dc.SelectObject(pOldFont);
            const int nHeight = tm.tmHeight < 15 ? tm.tmHeight + 2 : tm.tmHeight + 5;
            m_nRowHeight = std::max(nHeight, CKVXPPopupMenu::GetItemRowHeight());
        }
    }
    return m_nRowHeight > 0 ? m_nRowHeight : CKVXPPopupMenu::GetItemRowHeight();
}

BOOL CKVXPDropDownList::IsFocusInEditField()
{
    if (m_pOwnerEdit == nullptr)
        return ::GetFocus() == nullptr;
    const HWND hWndEdit = AfxGetSafeHwnd(m_pOwnerEdit);
    return hWndEdit != nullptr && ::GetFocus() == hWndEdit;
}

void CKVXPDropDownList::NotifyItemChosen(UINT /*nID*/)
{
    // Only a ribbon combo box takes the chosen index; it comes with the ribbon.
}

void CKVXPDropDownList::NotifyHighlightChanged(int /*iIndex*/)
{
    // Only a ribbon combo box follows the highlight; it comes with the ribbon.
}

CFont* CKVXPDropDownList::GetMenuFont()
{
    return CKVXPPopupMenu::GetMenuFont();
}

CFont* CKVXPDropDownList::GetItemFont()
{
    return CKVXPPopupMenu::GetItemFont();
}

// ---------------------------------------------------------------------------------------------
// Rows measured and drawn for the popup menu bar

CSize CKVXPDropDownList::OnGetItemSize(CDC* /*pDC*/, CKVXPToolbarMenuButton* /*pItem*/, CSize sizeDefault)
{
    return CSize(sizeDefault.cx + GetUtilities()->GetSystemMetricsForWnd(this, SM_CXVSCROLL), sizeDefault.cy);
}

void CKVXPDropDownList::OnDrawItem(CDC* pDC, CKVXPToolbarMenuButton* pItem, BOOL /*bHighlight*/)
{
    if (AfxGetSafeHdc(pDC) == nullptr || pItem == nullptr)
        return;
    const CString strText = pItem->m_strText;
    CRect rectText = pItem->m_rect;
    rectText.DeflateRect(2 * GetUtilities()->ScaleByDpi(kTextMargin, this), 0);

    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    BOOL bDone = FALSE;
    const BOOL bRtl = GetSafeHwnd() != nullptr && (GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    if (!bRtl && m_arHighlightWords.GetSize() > 0 &&
        (m_clrHighlightBack != kNoColor || m_clrHighlightText != kNoColor))
    {
        CString strLower = strText;
        strLower.MakeLower();
        for (INT_PTR i = 0; i < m_arHighlightWords.GetSize(); ++i)
        {
            CString strWord = m_arHighlightWords[i];
            strWord.MakeLower();
            if (strWord.IsEmpty())
                continue;
            const int nFound = strLower.Find(strWord);
            if (nFound < 0)
                continue;
            bDone = GetUtilities()->DrawTextWithHighlight(pDC, strText, rectText, kTextFormat, nFound,
                                                          strWord.GetLength(), m_clrHighlightBack,
                                                          m_clrHighlightText) > 0;
            break;
        }
    }
    if (!bDone)
    {
        CString strDraw = strText;
        pDC->DrawText(strDraw, &rectText, kTextFormat);
    }
    pDC->SetBkMode(nOldMode);
}

// ---------------------------------------------------------------------------------------------
// Keyboard

void CKVXPDropDownList::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    switch (nChar)
    {
    case VK_BACK:
    case VK_RETURN:
    case VK_ESCAPE:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_UP:
    case VK_DOWN:
    case VK_DELETE:
        CKVXPPopupMenu::OnKeyDown(nChar, nRepCnt, nFlags);
        return;
    default:
        break;
    }

    if (const HWND hWndEdit = AfxGetSafeHwnd(m_pOwnerEdit); hWndEdit != nullptr)
    {
        ::SendMessageW(hWndEdit, WM_KEYDOWN, nChar, MAKELPARAM(nRepCnt, nFlags));
        return;
    }

    const WCHAR ch = KeyToChar(nChar);
    if (ch == 0)
    {
        CKVXPPopupMenu::OnKeyDown(nChar, nRepCnt, nFlags);
        return;
    }

    const int nCurSel = GetCurSel();
    const int nNow = ClockTicks();
    BOOL bNewSearch = FALSE;
    if (nNow - m_nLastTypeAheadTime > kTypeAheadPause)
    {
        m_strTypeAhead.Empty();
        bNewSearch = TRUE;
    }
    m_strTypeAhead += ch;
    m_nLastTypeAheadTime = nNow;

    int nFound = bNewSearch ? FindItemByPrefix(nCurSel, m_strTypeAhead) : -1;
    if (nFound < 0)
        nFound = FindItemByPrefix(-1, m_strTypeAhead);
    // The same key twice steps through the items that start with it.
    if (nFound < 0 && m_strTypeAhead.GetLength() == 2 && m_strTypeAhead[0] == m_strTypeAhead[1])
    {
        m_strTypeAhead.Truncate(1);
        nFound = FindItemByPrefix(nCurSel, m_strTypeAhead);
        if (nFound < 0)
            nFound = FindItemByPrefix(-1, m_strTypeAhead);
    }
    if (nFound >= 0 && nFound != nCurSel)
        SetCurSel(nFound);
}

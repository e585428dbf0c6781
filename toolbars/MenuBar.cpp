#include "mfc/mfc.h"

#include "toolbars/MenuBar.h"

#include <algorithm>
#include <string_view>

#include "core/CommandManager.h"
#include "core/GlobalData.h"
#include "core/Registry.h"
#include "core/Utilities.h"
#include "core/Workspace.h"
#include "frames/FrameHelper.h"
#include "frames/FrameWnd.h"
#include "toolbars/CommandUsage.h"
#include "toolbars/LibraryResourceScope.h"
#include "toolbars/MenuHash.h"
#include "toolbars/PopupMenu.h"
#include "toolbars/TearOffManager.h"
#include "toolbars/ToolbarButton.h"
#include "toolbars/ToolbarMenuButton.h"
#include "toolbars/ToolbarMenuButtonsButton.h"

IMPLEMENT_SERIAL(CKVXPMenuBar, CKVXPToolBar, VERSIONABLE_SCHEMA | 1)

namespace
{
constexpr UINT kIdsMenuBar = 16006;
constexpr UINT kSubMenuItemId = static_cast<UINT>(-1);
constexpr UINT kHelpHitTestDefaultId = 0xFFFE0000;
constexpr UINT kMsgHelpHitTest = 0x366;
constexpr int kMaxCaptionIcon = 48;

CString LoadMenuBarTitle()
{
    CString strText;
    {
        CKVXPLibraryResourceScope scope;
        strText.LoadString(kIdsMenuBar);
    }
    return strText.IsEmpty() ? CString(L"Menu Bar") : strText;
}

BOOL IsWindowButton(const CKVXPToolbarButton* pButton, int iIndex, int nCount, int nWindowButtons)
{
    return pButton != nullptr && nWindowButtons > 0 && iIndex >= nCount - nWindowButtons;
}
} // namespace

BEGIN_MESSAGE_MAP(CKVXPMenuBar, CKVXPToolBar)
    ON_WM_CREATE()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_CANCELMODE()
    ON_WM_TIMER()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_SETTINGCHANGE()
END_MESSAGE_MAP()

CKVXPMenuBar::CKVXPMenuBar()
    : m_bDocumentMenus(TRUE), m_pParentWnd(nullptr), m_bMaximizeMode(FALSE), m_bShowOnDemand(FALSE),
      m_bShownForCustomizing(FALSE), m_bShownOnDemand(FALSE), m_hMenu(nullptr), m_hDefaultMenu(nullptr),
      m_hSysMenu(nullptr), m_hSysIcon(nullptr), m_uiDefMenuResId(0), m_nSystemButtonsCount(0),
      m_nSavedSystemButtonsCount(0), m_bHaveButtons(FALSE), m_szSystemButton(0, 0), m_pMenuPage(nullptr),
      m_pItemClass(RUNTIME_CLASS(CKVXPToolbarMenuButton)), m_bKeepMenus(FALSE), m_rectCaptionText(0, 0, 0, 0)
{
    SetExclusiveRow(TRUE);
}

CKVXPMenuBar::~CKVXPMenuBar()
{
    if (!m_bKeepMenus && m_hMenu != nullptr)
    {
        // The store would otherwise keep a file for a handle the system may hand out again.
        g_menuHash.RemoveMenu(m_hMenu);
        if (::IsMenu(m_hMenu))
            ::DestroyMenu(m_hMenu);
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Creation

BOOL CKVXPMenuBar::CreateToolbar(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    m_pParentWnd = pParentWnd;
    return CKVXPToolBar::CreateToolbar(pParentWnd, dwStyle, nID);
}

BOOL CKVXPMenuBar::CreateToolbarEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, CRect rcBorders, UINT nID)
{
    m_pParentWnd = pParentWnd;
    return CKVXPToolBar::CreateToolbarEx(pParentWnd, dwCtrlStyle, dwStyle, rcBorders, nID);
}

int CKVXPMenuBar::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CKVXPToolBar::OnCreate(lpCreateStruct) == -1)
        return -1;

    // MDI frames and OLE in-place frames register through their own helpers once they exist.
    CWnd* pFrame = m_pParentWnd != nullptr ? m_pParentWnd : GetParentFrame();
    if (auto* pFrameWnd = DYNAMIC_DOWNCAST(CKVXPFrameWnd, pFrame); pFrameWnd != nullptr)
        pFrameWnd->GetHelper().SetMenuBar(this);

    SetWindowText(LoadMenuBarTitle());
    SetBarStyle(GetBarStyle() | CBRS_HIDE_INPLACE);
    ComputeWindowButtonSize();
    return 0;
}

// ---------------------------------------------------------------------------------------------------------------
// Showing a menu

void CKVXPMenuBar::CreateFromMenu(HMENU hMenu, BOOL bDefaultMenu, BOOL bForceUpdate)
{
    if (m_hWnd != nullptr && ::GetFocus() == m_hWnd)
    {
        if (CWnd* pFrame = GetParentFrame(); pFrame != nullptr && pFrame->GetSafeHwnd() != nullptr)
            pFrame->SetFocus();
    }

    if (hMenu == m_hMenu && !IsCustomizeMode() && !bForceUpdate)
    {
        if (m_bMaximizeMode)
        {
            // Only the MDI frame knows the active child; the buttons are refreshed for it once it exists.
            for (int i = 0; i < GetButtonCount(); i++)
            {
                if (i == 0 || i >= GetButtonCount() - m_nSystemButtonsCount)
                    InvalidateButton(i);
            }
        }
        return;
    }

    CKVXPTearOffManager* pTearOff = GetTearOffManager();
    if (m_hMenu != nullptr)
    {
        if (pTearOff != nullptr)
            pTearOff->ReleaseMenuIds(m_hMenu);
        g_menuHash.SaveButtons(m_hMenu, this);
    }

    m_bMaximizeMode = FALSE;
    m_hMenu = hMenu;
    if (bDefaultMenu)
        m_hDefaultMenu = hMenu;

    if (bForceUpdate || !g_menuHash.LoadButtons(hMenu, this))
    {
        if (!BuildFromMenu(hMenu))
            return;
    }

    if (m_hWnd != nullptr)
    {
        UpdateLayout();
        RebuildMnemonicMap();
    }
    if (!GetExclusiveRow())
        RecalcDockSiteLayout();
}

BOOL CKVXPMenuBar::BuildFromMenu(HMENU hMenu)
{
    if (!::IsMenu(hMenu))
        return FALSE;
    CKVXPTearOffManager* pTearOff = GetTearOffManager();
    if (pTearOff != nullptr)
        pTearOff->AssignMenuIds(hMenu);

    RemoveAllButtons();
    const int nCount = ::GetMenuItemCount(hMenu);
    for (int i = 0; i < nCount; i++)
    {
        const UINT uiID = ::GetMenuItemID(hMenu, i);
        CString strText;
        {
            const int nLen = ::GetMenuStringW(hMenu, static_cast<UINT>(i), nullptr, 0, MF_BYPOSITION);
            if (nLen > 0)
            {
                ::GetMenuStringW(hMenu, static_cast<UINT>(i), strText.GetBuffer(nLen + 1), nLen + 1, MF_BYPOSITION);
                strText.ReleaseBuffer();
            }
        }

        if (uiID == 0)
        {
            InsertSeparator();
        }
        else if (uiID == kSubMenuItemId)
        {
            CObject* pObject = m_pItemClass != nullptr ? m_pItemClass->CreateObject() : nullptr;
            auto* pItem = DYNAMIC_DOWNCAST(CKVXPToolbarMenuButton, pObject);
            if (pItem == nullptr)
            {
                delete pObject;
                continue;
            }
            const UINT uiTearOff = pTearOff != nullptr ? pTearOff->DecodeText(strText) : 0;
            pItem->m_nID = 0;
            pItem->CreateItemsFromMenu(::GetSubMenu(hMenu, i));
            pItem->SetImageIndex(-1);
            pItem->m_strText = strText;
            pItem->m_bText = TRUE;
            pItem->m_bImage = FALSE;
            pItem->SetTearOffBarId(uiTearOff);
            InsertButtonCopy(*pItem);
            delete pItem;
        }
        else
        {
            CKVXPToolbarButton button(uiID, -1, strText);
            button.m_bText = TRUE;
            button.m_bImage = FALSE;
            InsertButtonCopy(button);
        }
    }
    return TRUE;
}

BOOL CKVXPMenuBar::RestoreItemsFor(HMENU hMenu)
{
    return hMenu != nullptr && g_menuHash.LoadButtons(hMenu, this);
}

BOOL CKVXPMenuBar::LoadOriginalItemsFromMenu(UINT uiMenuResId)
{
    DeleteButtonList(m_lstOrigButtons);
    // Resource changes are merged only when the application asks for it.
    CKVXPWorkspace* pWorkspace = GetWorkspace();
    if (pWorkspace == nullptr || !pWorkspace->m_bResourceSmartUpdate)
        return FALSE;
    const LPCWSTR lpszRes = MAKEINTRESOURCEW(LOWORD(uiMenuResId));
    HMENU hMenu = ::LoadMenuW(AfxFindResourceHandle(lpszRes, RT_MENU), lpszRes);
    if (hMenu == nullptr)
        return FALSE;

    const int nCount = ::GetMenuItemCount(hMenu);
    for (int i = 0; i < nCount; i++)
    {
        const UINT uiID = ::GetMenuItemID(hMenu, i);
        if (uiID == 0)
            continue;
        CKVXPToolbarButton* pButton = nullptr;
        if (uiID == kSubMenuItemId)
        {
            auto* pItem = DYNAMIC_DOWNCAST(CKVXPToolbarMenuButton,
                                           m_pItemClass != nullptr ? m_pItemClass->CreateObject() : nullptr);
            if (pItem == nullptr)
                continue;
            pItem->CreateItemsFromMenu(::GetSubMenu(hMenu, i));
            pButton = pItem;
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

BOOL CKVXPMenuBar::SetFullScreenMode(BOOL bFullScreen, UINT uiCmd)
{
    if (!bFullScreen || uiCmd == 0)
        return FALSE;
    CKVXPToolbarButton button(uiCmd, GetCmdImage(uiCmd, FALSE), nullptr);
    const int iIndex = InsertButtonCopy(button);
    if (iIndex < 0)
        return FALSE;
    CString strText;
    if (CKVXPToolbarButton* pButton = GetButtonAt(iIndex); pButton != nullptr)
        strText = pButton->m_strText;
    SetButtonInfo(iIndex, strText, TRUE, TRUE);
    return TRUE;
}

// ---------------------------------------------------------------------------------------------------------------
// Simple operations

void CKVXPMenuBar::SetShowOnDemand(BOOL bShowOnDemand)
{
    m_bShowOnDemand = bShowOnDemand;
    if (m_hWnd != nullptr)
        ShowBar(!bShowOnDemand, FALSE, TRUE);
}

BOOL CKVXPMenuBar::HideIfShownOnDemand()
{
    if (!m_bShowOnDemand || !m_bShownOnDemand || m_bTracked)
        return FALSE;
    ShowBar(FALSE, FALSE, FALSE);
    m_bShownOnDemand = FALSE;
    return TRUE;
}

CKVXPToolbarSystemMenuButton* CKVXPMenuBar::GetSystemMenuButton() const
{
    // The system-menu button's class comes with the MDI child buttons.
    if (!m_bMaximizeMode || GetButtonCount() == 0)
        return nullptr;
    CKVXPToolbarButton* pFirst = GetButtonAt(0);
    const CRuntimeClass* pClass = pFirst != nullptr ? pFirst->GetRuntimeClass() : nullptr;
    if (pClass == nullptr || std::string_view(pClass->m_lpszClassName) != "CKVXPToolbarSystemMenuButton")
        return nullptr;
    return reinterpret_cast<CKVXPToolbarSystemMenuButton*>(pFirst);
}

BOOL CKVXPMenuBar::IsNavigable(int iIndex) const
{
    CKVXPToolbarButton* pButton = GetButtonAt(iIndex);
    return pButton != nullptr && pButton->GetControlHwnd() == nullptr && !pButton->IsSeparator() &&
           !pButton->m_rect.IsRectEmpty();
}

int CKVXPMenuBar::GetPopupDirection(CKVXPToolbarButton* pButton)
{
    const int iIndex = IndexOfButton(pButton);
    if (iIndex < 0 || !IsFloating())
        return -1;
    BOOL bWraps = FALSE;
    for (int i = 0; i < GetButtonCount() && !bWraps; i++)
        bWraps = GetButtonAt(i)->m_bWrap;
    if (!bWraps)
        return -1;
    if (pButton->m_bWrap)
        return 3;
    if (iIndex == 0 || GetButtonAt(iIndex - 1)->m_bWrap)
        return 4;
    BOOL bFirstRow = TRUE;
    for (int i = 0; i < iIndex && bFirstRow; i++)
        bFirstRow = !GetButtonAt(i)->m_bWrap;
    return bFirstRow ? 2 : 1;
}

CFont* AFXAPI CKVXPMenuBar::GetMenuFont(BOOL bHorz, CWnd* pWnd)
{
    return bHorz ? GetUtilities()->GetRegularFont(pWnd) : GetUtilities()->GetVerticalFont(pWnd);
}

void AFXAPI CKVXPMenuBar::ShowAllItemsRequest(BOOL bShowAll)
{
    CKVXPPopupMenu::SetShowAllRequested(bShowAll);
}

void AFXAPI CKVXPMenuBar::SetRecentlyUsedMenus(BOOL bOn)
{
    s_bRecentlyUsedMenus = bOn;
}

// ---------------------------------------------------------------------------------------------------------------
// Layout

void CKVXPMenuBar::ComputeWindowButtonSize()
{
    const int cx = GetUtilities()->ScaleByDpi(::GetSystemMetrics(SM_CXMENUSIZE), this);
    const int cy = GetUtilities()->ScaleByDpi(::GetSystemMetrics(SM_CYMENUSIZE), this);
    m_szSystemButton = CSize(std::max(cx, 1), std::max(cy, 1));
}

int CKVXPMenuBar::GetRowHeight() const
{
    int nHeight = 0;
    if (m_bHaveButtons)
    {
        nHeight = GetBaseButtonSize(TRUE).cy;
    }
    else
    {
        const CSize sizeMenu = GetMenuButtonSize();
        const int nBase = sizeMenu.cy > 0 ? sizeMenu.cy : GetDefaultButtonSize().cy;
        nHeight = ScaleForDpi(CSize(0, nBase - 2)).cy;
    }
    const BOOL bHorz = (GetCurrentAlignment() & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)) != 0 || IsFloating();
    const int nText = GetUtilities()->GetTextHeight(const_cast<CKVXPMenuBar*>(this), bHorz);
    return std::max(nHeight, nText);
}

int CKVXPMenuBar::GetColumnWidth() const
{
    if (m_bHaveButtons)
        return GetBaseButtonSize(TRUE).cx;
    const CSize sizeMenu = GetMenuButtonSize();
    const int nBase = sizeMenu.cx > 0 ? sizeMenu.cx : GetDefaultButtonSize().cx;
    return ScaleForDpi(CSize(nBase - 2, 0)).cx;
}

int CKVXPMenuBar::ComputeTextLabelHeight()
{
    m_bHaveButtons = FALSE;
    const int nCount = GetButtonCount();
    for (int i = 0; i < nCount && !m_bHaveButtons; i++)
    {
        CKVXPToolbarButton* pButton = GetButtonAt(i);
        if (pButton == nullptr || pButton->IsSeparator() || IsWindowButton(pButton, i, nCount, m_nSystemButtonsCount))
            continue;
        if (i == 0 && GetSystemMenuButton() != nullptr)
            continue;
        m_bHaveButtons = pButton->m_bImage && pButton->GetImage() >= 0;
    }
    return GetRowHeight();
}

int CKVXPMenuBar::GetAvailableExpandSize() const
{
    return GetExclusiveRow() ? 0xFFFF : CKVXPToolBar::GetAvailableExpandSize();
}

CSize CKVXPMenuBar::ComputeStretchSize(BOOL bStretch, BOOL bHorz)
{
    if (GetButtonCount() == 0)
        return GetBaseButtonSize(FALSE);
    return ComputeLayoutSize((bStretch ? LM_STRETCH : 0) | (bHorz ? LM_HORZ : 0), -1);
}

void CKVXPMenuBar::GetClientAreaRect(CRect& rect) const
{
    GetClientRect(&rect);
    if (!IsInCaption())
        return;
    const int nMaxIcon = GetUtilities()->ScaleByDpi(kMaxCaptionIcon, const_cast<CKVXPMenuBar*>(this));
    rect.left += std::min(static_cast<int>(GetCaptionIconSize().cx), nMaxIcon);
    rect.right -= GetCaptionButtonsSize().cx;
}

CSize CKVXPMenuBar::ComputeLayoutSize(DWORD dwMode, int nLength)
{
    m_iHighlighted = -1;
    ComputeWindowButtonSize();
    ComputeTextLabelHeight();
    if (IsFloating() || !GetExclusiveRow() || m_hWnd == nullptr)
        return CKVXPToolBar::ComputeLayoutSize(dwMode, nLength);

    CRect rectRow(0, 0, 0, 0);
    if (CWnd* pParent = GetParent(); pParent != nullptr && pParent->GetSafeHwnd() != nullptr)
        pParent->GetClientRect(&rectRow);
    if (IsInCaption())
    {
        const int nMaxIcon = GetUtilities()->ScaleByDpi(kMaxCaptionIcon, this);
        rectRow.left += std::min(static_cast<int>(GetCaptionIconSize().cx), nMaxIcon);
        rectRow.right -= GetCaptionButtonsSize().cx;
    }
    const int nMaxIcon = GetUtilities()->ScaleByDpi(kMaxCaptionIcon, this);
    const CSize sizeIcon(std::min(static_cast<int>(GetCaptionIconSize().cx), nMaxIcon),
                         std::min(static_cast<int>(GetCaptionIconSize().cy), nMaxIcon));

    CRect rectBorders(0, 0, 0, 0);
    const BOOL bVert = (dwMode & LM_VERTDOCK) != 0 || (dwMode & LM_HORZ) == 0;
    AdjustRectForBorders(rectBorders, !bVert);
    const int cxBorders = -rectBorders.Width();
    const int cyBorders = -rectBorders.Height();

    CSize size;
    if (bVert)
    {
        ComputeContentSize(size, TRUE);
        size.cx += cxBorders;
        size.cy = rectRow.Height() - cyBorders / 2;
    }
    else
    {
        WrapButtons(std::max(rectRow.Width() - cxBorders - 1, 1), 0x7FFF);
        CSize sizeContent;
        ComputeContentSize(sizeContent, FALSE);
        size.cx = rectRow.Width() - cxBorders / 2;
        size.cy = std::max(static_cast<int>(sizeContent.cy), static_cast<int>(sizeIcon.cy)) + cyBorders;
    }
    RebuildMnemonicMap();
    return size;
}

void CKVXPMenuBar::LayoutButtons()
{
    CKVXPToolBar::LayoutButtons();
    ComputeWindowButtonSize();
    if (m_hWnd == nullptr)
        return;

    CRect rectClient;
    GetClientAreaRect(rectClient);
    const BOOL bHorz = IsHorizontalBar() || IsFloating();
    if (m_bMaximizeMode && m_nSystemButtonsCount > 0)
    {
        int nEnd = bHorz ? rectClient.right : rectClient.bottom;
        if (m_pCustomizeButton != nullptr)
            nEnd = bHorz ? m_pCustomizeButton->m_rect.left : m_pCustomizeButton->m_rect.top;
        const int nCount = GetButtonCount();
        const int iLast = m_pCustomizeButton != nullptr ? nCount - 2 : nCount - 1;
        for (int i = iLast; i > iLast - m_nSystemButtonsCount && i >= 0; i--)
        {
            CKVXPToolbarButton* pButton = GetButtonAt(i);
            CRect rect;
            if (bHorz)
                rect = CRect(nEnd - m_szSystemButton.cx, rectClient.top, nEnd, rectClient.top + m_szSystemButton.cy);
            else
                rect = CRect(rectClient.left, nEnd - m_szSystemButton.cy, rectClient.left + m_szSystemButton.cx, nEnd);
            pButton->m_rect = rect;
            nEnd = (bHorz ? rect.left : rect.top) - 1;
        }
    }

    m_rectCaptionText.SetRectEmpty();
    const CSize sizeText = GetCaptionTextSize();
    if (sizeText.cx > 0 && sizeText.cy > 0)
    {
        int nStart = rectClient.left;
        for (int i = 0; i < GetButtonCount(); i++)
        {
            CKVXPToolbarButton* pButton = GetButtonAt(i);
            nStart = std::max(nStart, static_cast<int>(pButton->m_rect.right));
            if (pButton->m_bWrap)
                break;
        }
        const int nGap = GetUtilities()->ScaleByDpi(10, this);
        CRect rectText(nStart + 2 * nGap, rectClient.top, nStart + 2 * nGap + sizeText.cx,
                       rectClient.top + GetRowHeight());
        if (rectText.right <= rectClient.right)
            m_rectCaptionText = rectText;
    }
    UpdateToolTips(TRUE);
}

int CKVXPMenuBar::FindDropPosition(CPoint point, CRect& rectMark)
{
    int iIndex = CKVXPToolBar::FindDropPosition(point, rectMark);
    if (!m_bMaximizeMode)
        return iIndex;
    if (iIndex == 0 && GetSystemMenuButton() != nullptr)
        return -1;
    const int nOrdinary = GetButtonCount() - m_nSystemButtonsCount - (m_pCustomizeButton != nullptr ? 1 : 0);
    if (iIndex > nOrdinary)
    {
        iIndex = nOrdinary;
        if (CKVXPToolbarButton* pLast = GetButtonAt(nOrdinary - 1); pLast != nullptr)
        {
            const CRect rect = pLast->m_rect;
            rectMark = CRect(rect.right - 3, rect.top, rect.right + 3, rect.bottom);
        }
    }
    return iIndex;
}

// ---------------------------------------------------------------------------------------------------------------
// Commands, tooltips and texts

BOOL CKVXPMenuBar::HandleButtonClick(CKVXPToolbarButton* pButton)
{
    const int iIndex = IndexOfButton(pButton);
    if (IsWindowButton(pButton, iIndex, GetButtonCount() - (m_pCustomizeButton != nullptr ? 1 : 0),
                       m_nSystemButtonsCount))
    {
        if (auto* pWindowButton = DYNAMIC_DOWNCAST(CKVXPToolbarMenuButtonsButton, pButton))
            return pWindowButton->SendToActiveChild(this);
        ::MessageBeep(static_cast<UINT>(-1));
        return TRUE;
    }
    return CKVXPToolBar::HandleButtonClick(pButton);
}

INT_PTR CKVXPMenuBar::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    const int iIndex = const_cast<CKVXPMenuBar*>(this)->HitTestButton(point);
    if (CKVXPToolbarButton* pButton = GetButtonAt(iIndex);
        pButton != nullptr && (pButton->m_nID == 0 || pButton->m_nID == kSubMenuItemId))
        return -1;
    return CKVXPToolBar::OnToolHitTest(point, pTI);
}

BOOL CKVXPMenuBar::FindMenuText(HMENU hMenu, UINT nID, CString& strText) const
{
    const int nCount = ::GetMenuItemCount(hMenu);
    for (int i = 0; i < nCount; i++)
    {
        const UINT uiID = ::GetMenuItemID(hMenu, i);
        if (uiID == kSubMenuItemId)
        {
            if (FindMenuText(::GetSubMenu(hMenu, i), nID, strText))
                return TRUE;
            continue;
        }
        if (uiID != nID)
            continue;
        const int nLen = ::GetMenuStringW(hMenu, static_cast<UINT>(i), nullptr, 0, MF_BYPOSITION);
        if (nLen > 0)
        {
            ::GetMenuStringW(hMenu, static_cast<UINT>(i), strText.GetBuffer(nLen + 1), nLen + 1, MF_BYPOSITION);
            strText.ReleaseBuffer();
        }
        return TRUE;
    }
    return FALSE;
}

BOOL CKVXPMenuBar::LoadButtonText(CKVXPToolbarButton* pButton)
{
    if (pButton == nullptr)
        return FALSE;
    CString strText;
    if (m_hMenu != nullptr && ::IsMenu(m_hMenu) && FindMenuText(m_hMenu, pButton->m_nID, strText))
    {
        pButton->m_strText = strText;
        return TRUE;
    }
    return CKVXPToolBar::LoadButtonText(pButton);
}

// ---------------------------------------------------------------------------------------------------------------
// Keyboard and focus

int CKVXPMenuBar::FindNextNavigable(int iFrom, int nStep) const
{
    const int nCount = GetButtonCount() - m_nSystemButtonsCount;
    if (nCount <= 0)
        return iFrom;
    int i = iFrom;
    for (int nTried = 0; nTried < nCount; nTried++)
    {
        i = (i + nStep + nCount) % nCount;
        if (i == iFrom)
            break;
        if (IsNavigable(i) && GetButtonAt(i) != m_pCustomizeButton)
            return i;
    }
    return iFrom;
}

BOOL CKVXPMenuBar::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message != WM_KEYDOWN || GetDroppedMenuButton() != nullptr)
        return CKVXPToolBar::PreTranslateMessage(pMsg);
    const int nOrdinary = GetButtonCount() - m_nSystemButtonsCount;
    if (m_iHot < 0 || m_iHot >= nOrdinary)
        return CKVXPToolBar::PreTranslateMessage(pMsg);

    UINT nKey = static_cast<UINT>(pMsg->wParam);
    if (nKey == VK_TAB)
        nKey = ::GetKeyState(VK_SHIFT) < 0 ? VK_LEFT : VK_RIGHT;
    if ((GetExStyle() & WS_EX_LAYOUTRTL) != 0 && (nKey == VK_LEFT || nKey == VK_RIGHT))
        nKey = nKey == VK_LEFT ? VK_RIGHT : VK_LEFT;

    CKVXPToolbarButton* pHot = GetButtonAt(m_iHot);
    switch (nKey)
    {
    case VK_RETURN:
    case VK_UP:
    case VK_DOWN:
    {
        const HWND hFocus = ::GetFocus();
        if (hFocus != nullptr && hFocus != m_hWnd && ::IsChild(m_hWnd, hFocus))
            return CKVXPToolBar::PreTranslateMessage(pMsg);
        if (!OpenMenuButton(pHot) && nKey == VK_RETURN)
            InvokeButtonCommand(pHot);
        return TRUE;
    }
    case VK_ESCAPE:
        DeactivateBar();
        RestoreSavedFocus();
        ShowAllItemsRequest(FALSE);
        return CKVXPToolBar::PreTranslateMessage(pMsg);
    case VK_LEFT:
    case VK_RIGHT:
    {
        const int iNew = FindNextNavigable(m_iHot, nKey == VK_LEFT ? -1 : 1);
        if (iNew != m_iHot)
        {
            const int iOld = m_iHot;
            m_iHot = iNew;
            m_iHighlighted = iNew;
            InvalidateButton(iOld);
            InvalidateButton(iNew);
            UpdateWindow();
            NotifyAccFocus(iNew);
        }
        return CKVXPToolBar::PreTranslateMessage(pMsg);
    }
    default:
        if (ProcessMnemonic(nKey))
            return TRUE;
        HideIfShownOnDemand();
        return CKVXPToolBar::PreTranslateMessage(pMsg);
    }
}

void CKVXPMenuBar::OnSetFocus(CWnd* pOldWnd)
{
    if (GetGlobalData()->m_bEnableAccessibility)
        GetGlobalData()->NotifyWinEvent(EVENT_SYSTEM_MENUSTART, m_hWnd, OBJID_WINDOW, CHILDID_SELF);
    CKVXPToolBar::OnSetFocus(pOldWnd);
    if (GetDroppedMenuButton() != nullptr)
        return;

    if (CWnd* pOwner = GetOwner(); pOwner != nullptr && pOwner->GetSafeHwnd() != nullptr)
        pOwner->SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
    if (m_iHot < 0)
    {
        const int iFirst = GetSystemMenuButton() != nullptr ? 1 : 0;
        if (iFirst < GetButtonCount())
        {
            m_iHot = iFirst;
            m_iHighlighted = iFirst;
            InvalidateButton(iFirst);
            UpdateWindow();
        }
    }
    NotifyAccFocus(m_iHot);
}

void CKVXPMenuBar::OnKillFocus(CWnd* pNewWnd)
{
    if (GetGlobalData()->m_bEnableAccessibility)
        GetGlobalData()->NotifyWinEvent(EVENT_SYSTEM_MENUEND, m_hWnd, OBJID_WINDOW, CHILDID_SELF);
    CKVXPToolBar::OnKillFocus(pNewWnd);
    HideIfShownOnDemand();
}

void CKVXPMenuBar::OnCancelMode()
{
    CKVXPToolBar::OnCancelMode();
    HideIfShownOnDemand();
}

void CKVXPMenuBar::SetBarCustomizeMode(BOOL bCustomize)
{
    CKVXPToolBar::SetBarCustomizeMode(bCustomize);
    if (!m_bShowOnDemand && !m_bShownForCustomizing)
        return;
    if (bCustomize && m_bShowOnDemand)
    {
        m_bShownForCustomizing = TRUE;
        SetShowOnDemand(FALSE);
    }
    else if (!bCustomize && m_bShownForCustomizing)
    {
        SetShowOnDemand(TRUE);
        m_bShownForCustomizing = FALSE;
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Personalized menus

void CKVXPMenuBar::HighlightButton(int iIndex)
{
    CKVXPToolBar::HighlightButton(iIndex);
    if (m_hWnd == nullptr)
        return;
    KillTimer(kTimerShowAll);
    if (GetDroppedMenuButton() != nullptr)
        SetTimer(kTimerShowAll, kShowAllDelay, nullptr);
    else
        ShowAllItemsRequest(FALSE);
    NotifyAccFocus(m_iHighlighted);
}

void CKVXPMenuBar::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kTimerShowAll)
    {
        int iDropped = -1;
        CKVXPToolbarMenuButton* pDropped = GetDroppedMenuButton(&iDropped);
        CPoint ptCursor;
        ::GetCursorPos(&ptCursor);
        ScreenToClient(&ptCursor);
        if (pDropped != nullptr && pDropped->m_rect.PtInRect(ptCursor))
        {
            CKVXPPopupMenu* pPopup = pDropped->GetPopupMenu();
            if (pPopup != nullptr && pPopup->GetSafeHwnd() != nullptr && !pPopup->GetMenuBar()->AreAllItemsShown())
                pPopup->ShowAllItems();
        }
        KillTimer(kTimerShowAll);
    }
    CKVXPToolBar::OnTimer(nIDEvent);
}

void CKVXPMenuBar::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    CKVXPToolBar::OnLButtonDblClk(nFlags, point);
    const int iHit = HitTestButton(point);
    const BOOL bSystemButton = iHit == 0 && GetSystemMenuButton() != nullptr;
    CKVXPCommandUsage* pUsage = GetCommandUsage();
    if (bSystemButton || CKVXPPopupMenu::IsShowAllRequested() || !s_bRecentlyUsedMenus || pUsage == nullptr ||
        !pUsage->HasEnoughData() || IsCustomizeMode())
        return;

    auto* pItem = DYNAMIC_DOWNCAST(CKVXPToolbarMenuButton, GetButtonAt(iHit));
    if (pItem == nullptr)
        return;
    ShowAllItemsRequest(TRUE);
    pItem->CancelPopupState();
    if ((pItem->m_nStyle & TBBS_DISABLED) == 0)
        pItem->ProcessClick(this, FALSE);
    HighlightButtonObject(pItem);
    InvalidateButton(iHit);
}

void CKVXPMenuBar::OnSettingChange(UINT uFlags, LPCTSTR lpszSection)
{
    CKVXPToolBar::OnSettingChange(uFlags, lpszSection);
    ComputeWindowButtonSize();
    Invalidate();
}

// ---------------------------------------------------------------------------------------------------------------
// Saved state

CWnd* CKVXPMenuBar::GetResetTarget() const
{
    if (CWnd* pOwner = GetOwner(); pOwner != nullptr && pOwner->GetSafeHwnd() != nullptr)
        return pOwner;
    return GetParent();
}

void CKVXPMenuBar::RecalcParentFrame()
{
    if (CFrameWnd* pFrame = GetParentFrame(); pFrame != nullptr && pFrame->GetSafeHwnd() != nullptr)
        pFrame->RecalcLayout();
    if (m_hWnd != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

BOOL CKVXPMenuBar::SaveMenuState(const CString& strProfile, HMENU hMenu, UINT uiResId, int nIndex)
{
    if (hMenu == nullptr || !RestoreItemsFor(hMenu))
        return FALSE;
    LoadOriginalItemsFromMenu(uiResId);
    return CKVXPToolBar::SaveBarState(strProfile, nIndex);
}

BOOL CKVXPMenuBar::SaveBarState(LPCWSTR lpszProfileName, int /*nIndex*/, UINT /*uiID*/)
{
    CString strProfile;
    BuildRegistryPath(&strProfile, kRegistrySection, lpszProfileName);

    if (m_hMenu != nullptr)
        g_menuHash.SaveButtons(m_hMenu, this);
    const BOOL bMaximized = m_bMaximizeMode;
    if (bMaximized)
        SetMaximizeMode(FALSE, nullptr, FALSE);

    // Document template menus join once the MDI frames exist.
    BOOL bSaved = TRUE;
    if (m_hDefaultMenu != nullptr && g_menuHash.GetFileHandle(m_hDefaultMenu) != nullptr)
        bSaved = SaveMenuState(strProfile, m_hDefaultMenu, m_uiDefMenuResId, 0);

    const BOOL bLoaded = RestoreItemsFor(m_hMenu);
    if (bMaximized)
        RestoreMaximizeMode(!bLoaded);
    RecalcDockSiteLayout();
    if (bLoaded)
        RecalcParentFrame();
    if (m_hWnd != nullptr)
        UpdateLayout();
    return bSaved;
}

void CKVXPMenuBar::LoadMenuState(const CString& strProfile, HMENU hMenu, UINT uiResId, BOOL bDefault)
{
    LoadOriginalItemsFromMenu(uiResId);
    const BOOL bLoaded = CKVXPToolBar::LoadBarState(strProfile, bDefault ? 0 : static_cast<int>(uiResId));
    if (bLoaded && !WereOriginalItemsChanged())
    {
        g_menuHash.SaveButtons(hMenu, this);
        return;
    }
    if (m_hWnd == nullptr)
        return;

    m_hMenu = nullptr;
    CreateFromMenu(hMenu, bDefault, FALSE);
    UINT uiSentId = uiResId;
    CWnd* pTarget = GetResetTarget();
    if (uiSentId == 0 && pTarget != nullptr && pTarget->GetSafeHwnd() != nullptr &&
        pTarget->SendMessage(kMsgHelpHitTest, 0, 0) != 0)
        uiSentId = kHelpHitTestDefaultId;
    if (pTarget != nullptr && pTarget->GetSafeHwnd() != nullptr)
        pTarget->SendMessage(KVXTOOLBAR_RESETMENU, uiSentId, 0);
    g_menuHash.SaveButtons(hMenu, this);
    m_hMenu = hMenu;
}

BOOL CKVXPMenuBar::LoadBarState(LPCWSTR lpszProfileName, int /*nIndex*/, UINT /*uiID*/)
{
    CString strProfile;
    BuildRegistryPath(&strProfile, kRegistrySection, lpszProfileName);

    const BOOL bMaximized = m_bMaximizeMode;
    if (bMaximized)
        SetMaximizeMode(FALSE, nullptr, FALSE);

    if (m_hDefaultMenu != nullptr)
    {
        const HMENU hCurrent = m_hMenu;
        LoadMenuState(strProfile, m_hDefaultMenu, m_uiDefMenuResId, TRUE);
        m_hMenu = hCurrent;
    }

    const BOOL bLoaded = RestoreItemsFor(m_hMenu);
    if (bMaximized)
        RestoreMaximizeMode(!bLoaded);
    if (bLoaded)
        RecalcParentFrame();
    if (m_hWnd != nullptr)
    {
        UpdateLayout();
        RebuildMnemonicMap();
    }
    return TRUE;
}

void CKVXPMenuBar::ReloadButtonImages()
{
    if (m_hMenu != nullptr)
        g_menuHash.SaveButtons(m_hMenu, this);
    if (m_hDefaultMenu != nullptr && RestoreItemsFor(m_hDefaultMenu))
    {
        CKVXPToolBar::ReloadButtonImages();
        g_menuHash.SaveButtons(m_hDefaultMenu, this);
    }
    if (RestoreItemsFor(m_hMenu))
        RecalcParentFrame();
}

void CKVXPMenuBar::ResetToDefault()
{
    if (m_hMenu != nullptr)
        g_menuHash.SaveButtons(m_hMenu, this);

    CKVXPToolbarButton* pCustomizeCopy = nullptr;
    if (m_pCustomizeButton != nullptr)
    {
        CObject* pObject = m_pCustomizeButton->GetRuntimeClass()->CreateObject();
        pCustomizeCopy = DYNAMIC_DOWNCAST(CKVXPToolbarButton, pObject);
        if (pCustomizeCopy != nullptr)
            pCustomizeCopy->CopyButtonFrom(*m_pCustomizeButton);
        else
            delete pObject;
    }
    if (CKVXPTearOffManager* pTearOff = GetTearOffManager(); pTearOff != nullptr)
        pTearOff->ReleaseMenuIds(nullptr);
    const BOOL bMaximized = m_bMaximizeMode;
    if (bMaximized)
        SetMaximizeMode(FALSE, nullptr, TRUE);

    // Document template menus are reloaded once the MDI frames exist.
    HMENU hShow = nullptr;
    if (m_uiDefMenuResId != 0)
    {
        const LPCWSTR lpszRes = MAKEINTRESOURCEW(LOWORD(m_uiDefMenuResId));
        HMENU hNew = ::LoadMenuW(AfxFindResourceHandle(lpszRes, RT_MENU), lpszRes);
        if (hNew != nullptr)
        {
            const HMENU hOld = m_hDefaultMenu;
            OnDefaultMenuReloaded(hNew);
            m_hMenu = nullptr;
            CreateFromMenu(hNew, TRUE, TRUE);
            g_menuHash.SaveButtons(hNew, this);
            hShow = hNew;
            if (auto* pFrame = DYNAMIC_DOWNCAST(CKVXPFrameWnd, m_pParentWnd); pFrame != nullptr)
                pFrame->GetHelper().m_hDefaultMenu = hNew;
            if (hOld != nullptr && hOld != hNew)
            {
                g_menuHash.RemoveMenu(hOld);
                if (!m_bKeepMenus && ::IsMenu(hOld))
                    ::DestroyMenu(hOld);
            }
        }
    }

    if (hShow != nullptr && RestoreItemsFor(hShow))
    {
        m_hMenu = hShow;
        if (!m_bMaximizeMode)
            RecalcParentFrame();
    }
    if (bMaximized)
        RestoreMaximizeMode(TRUE);
    if (pCustomizeCopy != nullptr)
    {
        InsertButtonObject(pCustomizeCopy);
        m_pCustomizeButton = pCustomizeCopy;
    }
    if (m_pCustomizeButton != nullptr || m_nSystemButtonsCount > 0)
    {
        UpdateLayout();
        RecalcDockSiteLayout();
    }
    if (IsInCaption())
        RecalcParentFrame();
}

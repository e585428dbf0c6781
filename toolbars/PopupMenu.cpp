#include "toolbars/PopupMenu.h"

#include "core/GlobalData.h"
#include "core/Utilities.h"
#include "frames/FrameWnd.h"
#include "themes/VisualManager.h"
#include "toolbars/CommandUsage.h"
#include "toolbars/MenuHash.h"
#include "toolbars/MenuSounds.h"
#include "toolbars/ShowAllButton.h"
#include "toolbars/ToolbarHelpers.h"
#include "toolbars/ToolbarMenuButton.h"

#include <algorithm>
#include <ctime>

IMPLEMENT_SERIAL(CKVXPPopupMenu, CMiniFrameWnd, VERSIONABLE_SCHEMA | 1)

CKVXPPopupMenu* CKVXPPopupMenu::s_pCurrentPopup = nullptr;
int CKVXPPopupMenu::s_nAnimationType = CKVXPPopupMenu::ANIMATION_SYSTEM;
UINT CKVXPPopupMenu::s_nAnimationPeriod = 15;
BOOL CKVXPPopupMenu::s_bMenuShadows = TRUE;
BOOL CKVXPPopupMenu::s_bShadowsMayLeaveParent = TRUE;
BOOL CKVXPPopupMenu::s_bTopmost = FALSE;
BOOL CKVXPPopupMenu::s_bRightToLeftMenus = FALSE;
int CKVXPPopupMenu::s_nMinMenuWidth = 0;
int CKVXPPopupMenu::s_nCornerType = 0;
CStringArray CKVXPPopupMenu::s_arSearchWords;
COLORREF CKVXPPopupMenu::s_clrSearchText = 0xFF000000;
COLORREF CKVXPPopupMenu::s_clrSearchBack = 0xFF000000;

namespace
{
constexpr UINT kFileMruFirst = 57616;   // ID_FILE_MRU_FILE1
constexpr UINT kFileMruEleventh = 57626; // ID_FILE_MRU_FILE11
constexpr UINT kFileMruLast = 57631;     // ID_FILE_MRU_FILE16
} // namespace

BEGIN_MESSAGE_MAP(CKVXPPopupMenu, CMiniFrameWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_MOUSEACTIVATE()
    ON_WM_KEYDOWN()
    ON_WM_TIMER()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_SHOWWINDOW()
    ON_WM_SETCURSOR()
    ON_WM_VSCROLL()
    ON_WM_MOUSEWHEEL()
    ON_WM_NCHITTEST()
    ON_WM_NCLBUTTONDOWN()
    ON_WM_WINDOWPOSCHANGED()
    ON_WM_ACTIVATEAPP()
    ON_MESSAGE(WM_DPICHANGED, OnDpiChanged)
    ON_REGISTERED_MESSAGE(KVXM_ON_ERASE_COMPACT_SCROLLBAR, OnEraseCompactScrollBar)
    ON_REGISTERED_MESSAGE(KVXM_GET_ROUNDED_CORNERS_BORDER_COLOR, OnGetRoundedCornersBorderColor)
END_MESSAGE_MAP()

CKVXPPopupMenu::CKVXPPopupMenu()
{
    ConstructState();
}

CKVXPPopupMenu::CKVXPPopupMenu(CKVXPMenuPage* pMenuPage, LPCWSTR lpszCaption)
{
    ConstructState();
    m_pMenuPage = pMenuPage;
    m_strCaption = lpszCaption;
}

void CKVXPPopupMenu::ConstructState()
{
    m_bCloseParentOnDestroy = TRUE;
    m_pMessageWnd = nullptr;
    m_pParentBtn = nullptr;
    m_iDropDirection = DROP_FREE;
    m_bFlipped = FALSE;
    m_hMenu = nullptr;
    m_ptLocation = CPoint(0, 0);
    m_ptLocationInitial = CPoint(0, 0);
    m_FinalSize = CSize(0, 0);
    m_nMenuBarHeight = 0;
    m_bAutoDestroyMenu = TRUE;
    m_bTrackMode = FALSE;
    m_bHeightLimited = FALSE;
    m_bRightAlign = FALSE;
    m_nWorkAreaTopOffset = 0;
    m_bDrawn = FALSE;
    m_bClosing = FALSE;
    m_bNotifying = FALSE;
    m_nMaxWidth = -1;
    m_nSideStripWidth = 0;
    m_nSideStripSide = STRIP_LEFT;
    m_bSideStripImageColumn = FALSE;
    m_pMenuPage = nullptr;
    m_bKeepInsideMonitor = TRUE;
    m_bRoundedCorners = FALSE;
    m_nAnimationWidth = 0;
    m_nAnimationHeight = 0;
    m_bGrowFromLeft = TRUE;
    m_bGrowDownward = TRUE;
    m_nAnimationType = GetAnimationType();
    m_bAnimationFinished = m_nAnimationType == ANIMATION_NONE;
    m_bAnimationDisabled = FALSE;
    m_bScrollable = FALSE;
    m_iScrollHeld = 0;
    m_iScrollBtnHeight = 0;
    m_bListMode = FALSE;
    m_nMaxHeight = -1;
    m_iFadePercent = 0;
    m_cFadeSrcBits = nullptr;
    m_cFadeDstBits = nullptr;
    m_cFadeTmpBits = nullptr;
    m_iShadowSize = ComputeShadowDepth();
    m_pWndShadow = nullptr;
    m_bDeferredShadow = FALSE;
    m_bTearOffTracking = FALSE;
    m_bIsTearOffCaptionActive = FALSE;
    m_bResizeEnabled = FALSE;
    m_nResizeKind = 0;
    m_nMinResizeHeight = 0;
    m_bResizing = FALSE;
    m_bUserSized = FALSE;
    m_sizeUser = CSize(0, 0);
    m_bResizeBarAtTop = FALSE;
    m_nMinResizeWidth = 0;
    m_bFullMenus = FALSE;
    m_iChevronMenuKind = 2;
    m_bEscapeClose = FALSE;
    m_bClosedByMenuKey = FALSE;
    m_pParentRibbonElement = nullptr;
    m_hwndMiniToolbar = nullptr;
    m_nLayoutCount = 0;
    m_bShadowMoving = FALSE;
    m_lAnimStart = 0;
    m_lAnimLastTick = 0;
}

CKVXPPopupMenu::~CKVXPPopupMenu()
{
    if (s_pCurrentPopup == this)
        s_pCurrentPopup = nullptr;
    if (m_bAutoDestroyMenu && m_hMenu != nullptr && ::IsMenu(m_hMenu))
        ::DestroyMenu(m_hMenu);
    if (m_hWnd != nullptr && ::IsWindow(m_hWnd))
        SendMessage(WM_CLOSE);
}

int AFXAPI CKVXPPopupMenu::GetColorDepth()
{
    return GetGlobalData()->m_nBitsPerPixel;
}

int AFXAPI CKVXPPopupMenu::GetAnimationType(BOOL bNoSystem)
{
    int nType = s_nAnimationType;
    if (nType == ANIMATION_SYSTEM)
    {
        if (bNoSystem)
            return nType;
        CKVXPGlobalData* pData = GetGlobalData();
        if (!pData->m_bMenuAnimation)
            nType = ANIMATION_NONE;
        else
            nType = pData->m_bMenuFade ? ANIMATION_FADE : ANIMATION_SLIDE;
    }
    if (GetGlobalData()->m_bRemoteSession)
        nType = ANIMATION_NONE;
    if (nType == ANIMATION_FADE && GetColorDepth() <= 8)
        nType = ANIMATION_NONE;
    return nType;
}

int CKVXPPopupMenu::ComputeShadowDepth() const
{
    if (!s_bMenuShadows || GetColorDepth() <= 8 || CKVXPToolBar::IsCustomizeMode())
        return 0;
    return CKVXPVisualManager::GetCurrent()->m_nMenuShadowDepth;
}

void CKVXPPopupMenu::DisableAnimation(BOOL bDisable)
{
    m_bAnimationDisabled = bDisable;
    if (bDisable)
    {
        m_bAnimationFinished = TRUE;
        m_bDeferredShadow = FALSE;
    }
}

CKVXPPopupMenu* AFXAPI CKVXPPopupMenu::GetCurrentPopup()
{
    if (s_pCurrentPopup == nullptr || s_pCurrentPopup->m_hWnd == nullptr ||
        CWnd::FromHandlePermanent(s_pCurrentPopup->m_hWnd) != s_pCurrentPopup)
        return nullptr;
    return s_pCurrentPopup;
}

void AFXAPI CKVXPPopupMenu::SetSearchWords(const CStringArray& arWords)
{
    s_arSearchWords.RemoveAll();
    s_arSearchWords.Append(arWords);
}

BOOL CKVXPPopupMenu::IsRunningCommand()
{
    CKVXPPopupMenuBar* pBar = GetMenuBar();
    return pBar != nullptr && pBar->IsRunningCommand();
}

BOOL CKVXPPopupMenu::IsDropDownListMode()
{
    CKVXPPopupMenuBar* pBar = GetMenuBar();
    return pBar != nullptr && pBar->m_bListMode;
}

int CKVXPPopupMenu::GetItemRowHeight()
{
    CKVXPPopupMenuBar* pBar = GetMenuBar();
    return pBar != nullptr ? pBar->GetRowHeight() : 0;
}

int CKVXPPopupMenu::GetBorderSize()
{
    return CKVXPVisualManager::GetCurrent()->GetMenuImageMargin();
}

CWnd* CKVXPPopupMenu::GetOwnerItemRect(CRect& rect)
{
    rect.SetRectEmpty();
    if (m_pParentBtn == nullptr)
        return nullptr;
    rect = m_pParentBtn->m_rect;
    return m_pParentBtn->GetParentWnd();
}

BOOL CKVXPPopupMenu::UsesRecentlyUsedItems()
{
    return m_pParentBtn != nullptr && m_pParentBtn->UsesRecentlyUsedItems();
}

CWnd* CKVXPPopupMenu::GetCommandOwner()
{
    CKVXPPopupMenuBar* pBar = GetMenuBar();
    CWnd* pOwner = pBar != nullptr && pBar->m_hWnd != nullptr ? pBar->GetOwner() : nullptr;
    if (pOwner != nullptr && !pOwner->IsFrameWnd())
        pOwner = pOwner->GetTopLevelFrame();
    if (pOwner == nullptr)
        pOwner = GetTopLevelFrame();
    return pOwner;
}

CKVXPPopupMenu* CKVXPPopupMenu::GetParentPopup() const
{
    if (m_pParentBtn == nullptr)
        return nullptr;
    CWnd* pBarWnd = m_pParentBtn->GetParentWnd();
    if (pBarWnd == nullptr || pBarWnd->GetSafeHwnd() == nullptr)
        return nullptr;
    return DYNAMIC_DOWNCAST(CKVXPPopupMenu, pBarWnd->GetParent());
}

CKVXPToolBar* CKVXPPopupMenu::GetOwnerToolbar() const
{
    if (m_pParentBtn == nullptr)
        return nullptr;
    return DYNAMIC_DOWNCAST(CKVXPToolBar, m_pParentBtn->GetParentWnd());
}

CKVXPToolbarMenuButton* CKVXPPopupMenu::GetSelectedMenuButton()
{
    CKVXPPopupMenuBar* pBar = GetMenuBar();
    if (pBar == nullptr)
        return nullptr;
    return DYNAMIC_DOWNCAST(CKVXPToolbarMenuButton, pBar->GetHotButton());
}

CKVXPToolbarMenuButton* CKVXPPopupMenu::FindMenuButton(UINT nID)
{
    CKVXPPopupMenuBar* pBar = GetMenuBar();
    for (int i = 0; pBar != nullptr && i < pBar->GetButtonCount(); ++i)
    {
        auto* pItem = DYNAMIC_DOWNCAST(CKVXPToolbarMenuButton, pBar->GetButtonAt(i));
        if (pItem != nullptr && pItem->m_nID == nID)
            return pItem;
    }
    return nullptr;
}

int CKVXPPopupMenu::GetItemCount()
{
    CKVXPPopupMenuBar* pBar = GetMenuBar();
    return pBar != nullptr ? pBar->GetButtonCount() : 0;
}

CKVXPToolbarButton* CKVXPPopupMenu::GetMenuItemAt(int iIndex)
{
    CKVXPPopupMenuBar* pBar = GetMenuBar();
    return pBar != nullptr ? pBar->GetButtonAt(iIndex) : nullptr;
}

BOOL CKVXPPopupMenu::InsertItemCopy(const CKVXPToolbarButton& button, int iInsertAt)
{
    CKVXPPopupMenuBar* pBar = GetMenuBar();
    return pBar != nullptr && pBar->InsertButtonCopy(button, iInsertAt) >= 0;
}

BOOL CKVXPPopupMenu::InsertSeparatorAt(int iInsertAt)
{
    CKVXPPopupMenuBar* pBar = GetMenuBar();
    return pBar != nullptr && pBar->InsertSeparator(iInsertAt) >= 0;
}

BOOL CKVXPPopupMenu::RemoveItemAt(int iIndex)
{
    CKVXPPopupMenuBar* pBar = GetMenuBar();
    return pBar != nullptr && pBar->RemoveButtonAt(iIndex);
}

void CKVXPPopupMenu::RemoveAllItems()
{
    if (CKVXPPopupMenuBar* pBar = GetMenuBar())
        pBar->RemoveAllButtons();
}

void CKVXPPopupMenu::CancelItemPopups()
{
    CKVXPPopupMenuBar* pBar = GetMenuBar();
    for (int i = 0; pBar != nullptr && i < pBar->GetButtonCount(); ++i)
        pBar->GetButtonAt(i)->CancelPopupState();
}

BOOL CKVXPPopupMenu::PostCommand(UINT nID)
{
    if (m_pMessageWnd == nullptr || m_pMessageWnd->GetSafeHwnd() == nullptr)
        return FALSE;
    if (IsSysCommandId(nID))
        m_pMessageWnd->PostMessage(WM_SYSCOMMAND, nID);
    else
        m_pMessageWnd->PostMessage(WM_COMMAND, nID);
    return TRUE;
}

BOOL CKVXPPopupMenu::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (CMiniFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    // Without a message window a sub-menu's commands and their update go up the owner chain (the parent
    // popup, then the frame that opened the menu); otherwise frame commands chosen there would be lost.
    CWnd* pTarget = m_pMessageWnd != nullptr && m_pMessageWnd->GetSafeHwnd() != nullptr ? m_pMessageWnd : GetOwner();
    return pTarget != nullptr && pTarget->GetSafeHwnd() != nullptr &&
           pTarget->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CKVXPPopupMenu::UpdateParentButtonItems()
{
    // The customize-mode round trip belongs to the menu button; nothing to push outside customize mode.
    if (!CKVXPToolBar::IsCustomizeMode() || m_pParentBtn == nullptr)
        return;
    m_pParentBtn->UpdateParentMenuItems();
    if (CKVXPPopupMenu* pParent = GetParentPopup())
        pParent->UpdateParentButtonItems();
}

void AFXAPI CKVXPPopupMenu::SetTrackedInDialog(CKVXPPopupMenu* /*pPopup*/, BOOL /*bSet*/)
{
    // The library's dialog, property page and property sheet classes do not track popups yet.
}

BOOL AFXAPI CKVXPPopupMenu::PrepareBeforeShow(CWnd* pWndFrame, CKVXPPopupMenu* pPopup)
{
    if (pPopup == nullptr)
        return FALSE;
    SetTrackedInDialog(pPopup, TRUE);
    if (auto* pFrame = DYNAMIC_DOWNCAST(CKVXPFrameWnd, pWndFrame); pFrame != nullptr && !pFrame->OnShowPopupMenu(pPopup))
    {
        // A popup still being created fails its creation instead.
        if (!pPopup->m_bClosing && pPopup->IsWindowVisible())
            pPopup->SendMessage(WM_CLOSE);
        return FALSE;
    }
    CKVXPPopupMenuBar* pBar = pPopup->GetMenuBar();
    if (pPopup->m_pParentBtn != nullptr && pBar != nullptr && !pBar->AreAllItemsShown())
    {
        const int nCount = pBar->GetButtonCount();
        CKVXPToolbarButton* pLast = nCount > 0 ? pBar->GetButtonAt(nCount - 1) : nullptr;
        if (pLast == nullptr || !pLast->IsKindOf(RUNTIME_CLASS(CKVXPShowAllButton)))
            pBar->InsertButtonObject(new CKVXPShowAllButton);
    }
    if (pPopup->m_bTrackMode)
        s_pCurrentPopup = pPopup;
    return TRUE;
}

BOOL CKVXPPopupMenu::CreatePopupWindow(CWnd* pWndParent, int x, int y, HMENU hMenu, BOOL bLocked,
                                       BOOL bOwnMessage)
{
    PlayMenuSound(KVXP_MENUSOUND_POPUP);
    LPCTSTR lpszClass = AfxRegisterWndClass(CS_SAVEBITS, ::LoadCursor(nullptr, IDC_ARROW),
                                            reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1)));
    m_hMenu = hMenu;
    if (x == -1 && y == -1)
    {
        CPoint pt(0, 0);
        if (pWndParent != nullptr && pWndParent->GetSafeHwnd() != nullptr)
        {
            pWndParent->ClientToScreen(&pt);
            pt.Offset(5, 5);
        }
        x = pt.x;
        y = pt.y;
    }
    m_ptLocation = m_ptLocationInitial = CPoint(x, y);

    const HWND hwndParent = AfxGetSafeHwnd(pWndParent);
    if (hwndParent != nullptr && (::GetWindowLongW(hwndParent, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0)
        DisableAnimation();
    m_nAnimationType = GetAnimationType();
    if (m_nAnimationType == ANIMATION_NONE || CKVXPToolBar::IsCustomizeMode() || m_bAnimationDisabled)
        m_bAnimationFinished = TRUE;
    else
        m_bAnimationFinished = FALSE;
    m_iShadowSize = ComputeShadowDepth();

    CKVXPPopupMenu* pParentPopup = GetParentPopup();
    if (pParentPopup != nullptr)
        m_bTrackMode = pParentPopup->m_bTrackMode;
    if (bOwnMessage)
        m_pMessageWnd = pWndParent;
    else if (pParentPopup != nullptr)
        m_pMessageWnd = pParentPopup->m_pMessageWnd;

    DWORD dwExStyle = 0;
    if (s_bRightToLeftMenus || (hwndParent != nullptr &&
                                (::GetWindowLongW(hwndParent, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0))
        dwExStyle |= WS_EX_LAYOUTRTL;
    if (s_bTopmost && !CKVXPToolBar::IsCustomizeMode())
        dwExStyle |= WS_EX_TOPMOST;
    DWORD dwStyle = WS_POPUP;
    if (m_pMenuPage != nullptr)
        dwStyle |= WS_CAPTION | WS_SYSMENU;
    CWnd* pOwner = pWndParent;
    if (pOwner != nullptr && pOwner->GetSafeHwnd() == nullptr)
        pOwner = pOwner->GetParent();
    if (!CMiniFrameWnd::CreateEx(dwExStyle, lpszClass, m_strCaption, dwStyle, CRect(x, y, x, y), pOwner, 0))
        return FALSE;
    if (m_hWnd == nullptr || m_bClosing)
        return FALSE;

    CKVXPPopupMenuBar* pBar = GetMenuBar();
    if (m_bRightAlign)
    {
        m_ptLocation.x = m_ptLocation.x - m_FinalSize.cx + 1;
        RecalcLayout();
    }
    pBar->SetLocked(bLocked);
    pBar->m_bListMode = m_bListMode;

    if (!m_bAnimationFinished)
    {
        m_nAnimationWidth = m_FinalSize.cx + m_iShadowSize;
        m_nAnimationHeight = m_FinalSize.cy + m_iShadowSize;
        if (m_wndScrollBar.GetSafeHwnd() == nullptr)
        {
            if (m_nAnimationType == ANIMATION_UNFOLD)
            {
                m_nAnimationWidth = pBar->GetColumnWidth();
                m_nAnimationHeight = pBar->GetRowHeight();
            }
            else if (m_nAnimationType == ANIMATION_SLIDE)
                m_nAnimationHeight = pBar->GetRowHeight();
        }
        if (pBar->IsWindowVisible())
            pBar->ShowWindow(SW_HIDE);
        SetTimer(kAnimationTimerId, s_nAnimationPeriod, nullptr);
        m_lAnimStart = m_lAnimLastTick = static_cast<long>(clock());
    }
    CheckShadowFits();
    if (m_iShadowSize == 0 && m_nAnimationType == ANIMATION_FADE && !m_bAnimationFinished)
    {
        m_nAnimationWidth = m_FinalSize.cx;
        m_nAnimationHeight = m_FinalSize.cy;
    }
    CRect rectWindow;
    GetWindowRect(rectWindow);
    CaptureScreenBehind(rectWindow);
    SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE);
    if (CKVXPToolBar::IsCustomizeMode())
        pBar->RedrawWindow();
    return TRUE;
}

int CKVXPPopupMenu::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CMiniFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_iScrollBtnHeight = CKVXPToolBar::GetMenuImageSizeFor(this).cy + 2 * GetBorderSize();

    CKVXPPopupMenuBar* pBar = GetMenuBar();
    DWORD dwBarStyle = WS_CHILD | CBRS_GRIPPER | CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM | CBRS_FLYBY | CBRS_TOOLTIPS |
                       CBRS_HIDE_INPLACE;
    if (m_bAnimationFinished || CKVXPToolBar::IsCustomizeMode() || m_bAnimationDisabled)
        dwBarStyle |= WS_VISIBLE;
    if (!pBar->CreateToolbar(this, dwBarStyle, 1))
        return -1;
    pBar->m_bTrackedMenu = m_bTrackMode;
    if (m_pParentBtn != nullptr && m_pParentBtn->m_bMenuPaletteMode)
    {
        pBar->m_bPaletteMode = TRUE;
        pBar->m_nPaletteRows = m_pParentBtn->m_nPaletteRows;
        pBar->m_bNoImageColumn = TRUE;
    }
    if (GetGlobalData()->SetWindowCornerType(m_hWnd, GetCornerType()))
    {
        m_iShadowSize = 0;
        m_bRoundedCorners = TRUE;
    }
    if (CKVXPPopupMenu* pParentPopup = GetParentPopup())
        m_nMaxWidth = pParentPopup->m_nMaxWidth;
    pBar->m_nMaxWidth = m_nMaxWidth;
    pBar->m_nMinWidth = std::max(pBar->m_nMinWidth, s_nMinMenuWidth);
    pBar->SetOwner(GetParent());
    if (!InitMenuBar())
        return -1;
    // Keyboard, tear-off and accessibility: the caption's tooltip.
    CreateTearOffToolTip();
    return 0;
}

BOOL CKVXPPopupMenu::InitMenuBar()
{
    CKVXPPopupMenuBar* pBar = GetMenuBar();
    // A menu opened on its own (a context menu) shows the items kept for it, when there are any.
    if (m_hMenu != nullptr && (m_pParentBtn != nullptr || !g_menuHash.LoadButtons(m_hMenu, pBar)))
    {
        BOOL bShowAll = TRUE;
        CKVXPCommandUsage* pUsage = GetCommandUsage();
        if (CKVXPToolBar::s_bRecentlyUsedMenus && pUsage != nullptr && pUsage->HasEnoughData())
            bShowAll = !UsesRecentlyUsedItems();
        if (!pBar->FillFromMenuHandle(m_hMenu, bShowAll))
            return FALSE;
    }

    if (!CKVXPToolBar::IsCustomizeMode())
    {
        CWinApp* pApp = AfxGetApp();
        CRecentFileList* pMru = pApp != nullptr ? pApp->m_pRecentFileList : nullptr;
        for (int i = 0; i < pBar->GetButtonCount(); ++i)
        {
            CKVXPToolbarButton* pItem = pBar->GetButtonAt(i);
            if (pItem->m_nID >= kFileMruEleventh && pItem->m_nID <= kFileMruLast &&
                pItem->m_strText.GetLength() > 2 && pItem->m_strText[0] == L'&' && pItem->m_strText[1] != L'&')
                pItem->m_strText = pItem->m_strText.Mid(3);
            if (pItem->m_nID != kFileMruFirst || pItem->m_strText != L"Recent File")
                continue;
            const BOOL bSeparatorBefore = i > 0 && pBar->GetButtonAt(i - 1)->IsSeparator();
            pBar->RemoveButtonAt(i);
            int iInsert = i;
            if (pMru != nullptr)
            {
                WCHAR szDir[MAX_PATH] = {};
                ::GetCurrentDirectoryW(MAX_PATH, szDir);
                const int nDirLen = static_cast<int>(wcslen(szDir));
                for (int n = 0; n < pMru->GetSize(); ++n)
                {
                    CString strName;
                    if (!pMru->GetDisplayName(strName, n, szDir, nDirLen))
                        continue;
                    CString strText;
                    if (n < 10)
                        strText.Format(L"&%d %s", (n + 1) % 10, static_cast<LPCWSTR>(strName));
                    else
                        strText = strName;
                    CKVXPToolbarMenuButton item;
                    item.m_nID = kFileMruFirst + static_cast<UINT>(n);
                    item.m_strText = strText;
                    item.m_bText = TRUE;
                    item.m_bImage = FALSE;
                    item.m_iImage = -1;
                    pBar->InsertButtonCopy(item, iInsert++);
                }
            }
            if (iInsert == i && bSeparatorBefore && i < pBar->GetButtonCount() && pBar->GetButtonAt(i)->IsSeparator())
                pBar->RemoveButtonAt(i);
            break;
        }
    }

    if (!PrepareBeforeShow(GetTopLevelFrame(), this))
        return FALSE;
    RecalcLayout();
    return TRUE;
}

void CKVXPPopupMenu::RecalcLayout(BOOL /*bNotify*/)
{
    CKVXPPopupMenuBar* pBar = GetMenuBar();
    if (m_hWnd == nullptr || pBar == nullptr || pBar->GetSafeHwnd() == nullptr || m_bShadowMoving)
        return;
    CKVXPUtilities* pUtil = GetUtilities();
    CRect rectWork;
    pUtil->GetMonitorRect(&rectWork, m_ptLocation, TRUE);
    rectWork.top += m_nWorkAreaTopOffset;
    const int nBorder = GetBorderSize();
    const BOOL bRtl = (GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    const BOOL bCustomize = CKVXPToolBar::IsCustomizeMode();

    if (m_bUserSized)
    {
        const int nRoom = bRtl ? m_ptLocation.x - rectWork.left : rectWork.right - m_ptLocation.x;
        m_sizeUser.cx = std::min<int>(m_sizeUser.cx, nRoom - 2 * nBorder);
        m_sizeUser.cy = std::min<int>(m_sizeUser.cy, rectWork.bottom - m_ptLocation.y);
    }
    if (m_bKeepInsideMonitor)
    {
        m_ptLocation.x = std::clamp<int>(m_ptLocation.x, rectWork.left, rectWork.right);
        if (m_pParentBtn == nullptr)
            m_ptLocation.y = std::clamp<int>(m_ptLocation.y, rectWork.top, rectWork.bottom);
    }

    const BOOL bScrollBefore = m_bScrollable;
    CSize size;
    if (m_bUserSized)
        size = m_sizeUser;
    else
    {
        pBar->ComputeContentSize(size, TRUE);
        size.cy += 2 * nBorder;
        if (size.cx > pBar->m_nMinWidth)
            size.cx += 2 * nBorder;
        if (m_bListMode && m_bScrollable)
            size.cx += ::GetSystemMetrics(SM_CXVSCROLL);
        if (m_nSideStripSide == STRIP_TOP || m_nSideStripSide == STRIP_BOTTOM)
            size.cy += m_nSideStripWidth;
        else
            size.cx += m_nSideStripWidth;
    }

    m_rectTearOffCaption.SetRectEmpty();
    if (m_pParentBtn != nullptr && m_pParentBtn->HasTearOffBar() && !bCustomize)
    {
        const int nCaption = pUtil->ScaleByDpi(10, this);
        m_rectTearOffCaption.SetRect(nBorder, nBorder, size.cx - nBorder, nBorder + nCaption);
        size.cy += nCaption;
    }

    const int nRowHeight = std::max(1, pBar->GetRowHeight());
    if (m_nMaxHeight > 0 && m_nMaxHeight < size.cy)
    {
        size.cy = m_nMaxHeight - ((m_nMaxHeight - 2 * nBorder) % nRowHeight) + 2;
        m_bScrollable = TRUE;
    }
    if (m_bResizeEnabled)
        size.cy += pUtil->ScaleByDpi(m_nResizeKind == 0 ? 9 : 12, this);

    int x = m_ptLocation.x;
    int y = m_ptLocation.y;
    CKVXPPopupMenu* pParentPopup = GetParentPopup();

    // A drop-down item of a full-menus parent opens level with the item.
    BOOL bAligned = FALSE;
    CRect rectParentItem;
    if (m_pParentBtn != nullptr && pParentPopup != nullptr && m_pParentBtn->m_bDropDownItem &&
        pParentPopup->m_bFullMenus && CKVXPVisualManager::GetCurrent()->AlignsDropDownSubMenus())
    {
        rectParentItem = m_pParentBtn->m_rect;
        m_pParentBtn->GetParentWnd()->ClientToScreen(rectParentItem);
        y = rectParentItem.top;
        x = m_iDropDirection == DROP_LEFT ? rectParentItem.left - size.cx : rectParentItem.right;
        bAligned = TRUE;
    }

    if (m_bKeepInsideMonitor)
    {
        const BOOL bParentFlipped = pParentPopup != nullptr && pParentPopup->m_bFlipped;
        const BOOL bMove = bRtl ? (x - size.cx < rectWork.left || bParentFlipped)
                                : (!m_bRightAlign && (x + size.cx > rectWork.right || bParentFlipped));
        if (bMove)
        {
            if (pParentPopup != nullptr)
            {
                CRect rectParent;
                pParentPopup->GetWindowRect(rectParent);
                x = bRtl ? rectParent.right + size.cx : rectParent.left - size.cx;
                m_iDropDirection = bRtl ? DROP_RIGHT : DROP_LEFT;
            }
            else
            {
                x = bRtl ? rectWork.left + size.cx + 1 : rectWork.right - size.cx - 1;
                m_iDropDirection = DROP_FREE;
            }
            if (x < rectWork.left || x > rectWork.right)
            {
                x = std::clamp<int>(x, rectWork.left, rectWork.right);
                m_iDropDirection = DROP_FREE;
            }
            m_bFlipped = TRUE;
            if (m_nAnimationType == ANIMATION_UNFOLD)
                m_bGrowFromLeft = FALSE;
            else if (m_nAnimationType == ANIMATION_FADE)
                m_bGrowFromLeft = m_bGrowDownward = FALSE;
        }

        if (y + size.cy > rectWork.bottom)
        {
            if (m_bResizeEnabled)
                m_bResizeBarAtTop = TRUE;
            m_bGrowDownward = FALSE;
            CRect rectItem;
            CWnd* pOwnerWnd = GetOwnerItemRect(rectItem);
            if (pOwnerWnd != nullptr && pOwnerWnd->GetSafeHwnd() != nullptr && m_iDropDirection != DROP_RIGHT &&
                m_iDropDirection != DROP_LEFT)
            {
                pOwnerWnd->ClientToScreen(rectItem);
                const int nTop = rectItem.top - size.cy;
                const BOOL bHorzBar = m_pParentBtn != nullptr && m_pParentBtn->m_bHorzMenu;
                if (nTop >= 0)
                {
                    y = nTop;
                    m_iDropDirection = bHorzBar ? DROP_ABOVE : DROP_FREE;
                }
                else
                {
                    auto* pOwnerBar = DYNAMIC_DOWNCAST(CKVXPToolBar, pOwnerWnd);
                    const BOOL bHorzOwner = pOwnerBar != nullptr && pParentPopup == nullptr &&
                                            !pOwnerBar->IsKindOf(RUNTIME_CLASS(CKVXPPopupMenuBar)) &&
                                            pOwnerBar->IsHorizontalBar();
                    const int nAbove = rectItem.top - rectWork.top;
                    const int nBelow = rectWork.bottom - rectItem.bottom;
                    if (nAbove > nBelow && (!m_bScrollable || bHorzOwner))
                    {
                        y = rectWork.top;
                        size.cy = rectItem.top - rectWork.top;
                        m_iDropDirection = DROP_FREE;
                    }
                    else
                    {
                        size.cy = rectWork.bottom - y;
                        m_bResizeBarAtTop = FALSE;
                    }
                    m_bScrollable = TRUE;
                }
            }
            else if (bAligned)
                y = rectParentItem.bottom - 1 - size.cy;
            else if (pParentPopup != nullptr)
                y -= size.cy - 2 * nBorder - nRowHeight;
            else
                y -= size.cy;
            if (y < rectWork.top)
            {
                y = rectWork.top;
                m_iDropDirection = DROP_FREE;
            }
            if (y + size.cy > rectWork.bottom)
            {
                size.cy = rectWork.bottom - y;
                m_bScrollable = TRUE;
            }
        }

        if (y < rectWork.top)
        {
            CRect rectItem;
            CWnd* pOwnerWnd = pParentPopup == nullptr ? GetOwnerItemRect(rectItem) : nullptr;
            if (pOwnerWnd != nullptr && pOwnerWnd->GetSafeHwnd() != nullptr)
            {
                pOwnerWnd->ClientToScreen(rectItem);
                y = std::max<int>(rectItem.bottom, rectWork.top);
            }
            else
                y = rectWork.top;
            if (y + size.cy > rectWork.bottom)
            {
                y = rectWork.top;
                size.cy = rectWork.Height();
                m_bScrollable = TRUE;
            }
        }
    }

    if (m_bRoundedCorners && m_nLayoutCount == 0 && m_pParentBtn != nullptr && !m_bScrollable)
    {
        if (m_iDropDirection == DROP_BELOW)
            y += pUtil->ScaleByDpi(1, this);
        else if (m_iDropDirection == DROP_ABOVE)
            y -= pUtil->ScaleByDpi(1, this);
    }
    if (m_bListMode && m_bScrollable && !bScrollBefore && !m_bUserSized)
        size.cx += ::GetSystemMetrics(SM_CXVSCROLL);
    m_bHeightLimited = m_bScrollable;

    m_ptLocation = CPoint(x, y);
    m_FinalSize = size;
    const int nShadow = bCustomize ? 0 : m_iShadowSize;
    if (m_pMenuPage != nullptr)
        SetWindowPos(nullptr, 0, 0, size.cx + nShadow, size.cy + nShadow,
                     SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
    else
        SetWindowPos(nullptr, bRtl ? x - size.cx : x, y, size.cx + nShadow, size.cy + nShadow,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    UpdateScrollArea(TRUE);
    if (bCustomize)
        pBar->LayoutButtons();
    if (m_iShadowSize > 0 && m_pParentBtn != nullptr && m_pParentBtn->GetParentWnd() != nullptr &&
        pParentPopup == nullptr)
        m_pParentBtn->RedrawButton();
    if (m_bListMode && m_bScrollable)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    ++m_nLayoutCount;
}

void CKVXPPopupMenu::CloseMenu(BOOL bRestoreFocus)
{
    m_bClosing = TRUE;
    UpdateParentButtonItems();
    if (CKVXPPopupMenu* pParent = GetParentPopup())
    {
        m_bCloseParentOnDestroy = FALSE;
        PrepareBeforeShow(pParent->GetTopLevelFrame(), pParent);
    }
    else
    {
        SetTrackedInDialog(this, FALSE);
        if (bRestoreFocus)
        {
            CKVXPToolBar* pBar = GetOwnerToolbar();
            if (pBar != nullptr && pBar->GetSafeHwnd() != nullptr)
                pBar->RestoreSavedFocus();
        }
    }
    SendMessage(WM_CLOSE);
}

void CKVXPPopupMenu::OnActivateApp(BOOL bActive, DWORD dwThreadID)
{
    CMiniFrameWnd::OnActivateApp(bActive, dwThreadID);
    if (!bActive && !CKVXPToolBar::IsCustomizeMode() && !IsRunningCommand() && m_bTrackMode)
    {
        m_bClosing = TRUE;
        PostMessage(WM_CLOSE);
    }
}

void CKVXPPopupMenu::OnDestroy()
{
    if (m_pWndShadow != nullptr)
    {
        if (m_pWndShadow->GetSafeHwnd() != nullptr)
        {
            m_pWndShadow->ShowWindow(SW_HIDE);
            m_pWndShadow->DestroyWindow();
        }
        m_pWndShadow = nullptr;
    }
    KillTimer(kAnimationTimerId);
    KillTimer(kScrollTimerId);
    ReleaseAnimationBitmaps();

    const BOOL bCustomize = CKVXPToolBar::IsCustomizeMode();
    CKVXPPopupMenuBar* pBar = GetMenuBar();
    if (bCustomize && pBar != nullptr && pBar->m_pDragButton != nullptr && !pBar->m_bIsDragCopy)
    {
        const int iDragged = pBar->IndexOfButton(pBar->m_pDragButton);
        if (iDragged >= 0)
            pBar->RemoveButtonAt(iDragged);
    }

    CKVXPToolBar* pOwnerBar = GetOwnerToolbar();
    if (m_pParentBtn != nullptr)
    {
        CKVXPPopupMenu* pParentPopup = GetParentPopup();
        UpdateParentButtonItems();
        m_pParentBtn->m_pPopupMenu = nullptr;
        m_pParentBtn->m_bClickedOnMenu = FALSE;
        // With the popup unlinked this only repaints the item, which would otherwise keep its dropped look.
        m_pParentBtn->CancelPopupState();
        m_pParentBtn = nullptr;
        // Posted: destroying the parent now would destroy this owned window once more, in the middle of its
        // own destruction, and delete it under this handler.
        if (m_bCloseParentOnDestroy && !bCustomize && pParentPopup != nullptr &&
            pParentPopup->GetSafeHwnd() != nullptr)
            pParentPopup->PostMessage(WM_CLOSE);
    }

    SetTrackedInDialog(this, FALSE);
    if (s_pCurrentPopup == this)
        s_pCurrentPopup = nullptr;
    if (!bCustomize && GetCurrentPopup() == nullptr)
    {
        if (pOwnerBar != nullptr && pOwnerBar->GetSafeHwnd() != nullptr && ::GetFocus() != pOwnerBar->m_hWnd)
            pOwnerBar->DeactivateBar();
    }
    CMiniFrameWnd::OnDestroy();
}

int CKVXPPopupMenu::OnMouseActivate(CWnd* /*pDesktopWnd*/, UINT /*nHitTest*/, UINT /*message*/)
{
    return MA_NOACTIVATE;
}

void CKVXPPopupMenu::OnShowWindow(BOOL bShow, UINT nStatus)
{
    CMiniFrameWnd::OnShowWindow(bShow, nStatus);
    if (!bShow)
        m_bDrawn = FALSE;
}

LRESULT CKVXPPopupMenu::OnDpiChanged(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    // Only a menu-page popup follows the monitor's DPI; its page class does not exist yet.
    return 0;
}

LRESULT CKVXPPopupMenu::OnGetRoundedCornersBorderColor(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    CKVXPGlobalData* pData = GetGlobalData();
    return pData->m_bBlackHighContrast || pData->m_bWhiteHighContrast;
}

void CKVXPPopupMenu::SetSideStripWidth(int nWidth, int nSide, BOOL bImageColumn)
{
    m_nSideStripWidth = nWidth;
    m_nSideStripSide = nSide;
    m_bSideStripImageColumn = bImageColumn;
    if (nSide == STRIP_TOP || nSide == STRIP_BOTTOM)
        GetMenuBar()->m_bStripInImageColumn = bImageColumn;
    RecalcLayout();
}

// Keys, the tear-off caption, the frame hit test and MSAA are defined with the keyboard handling.

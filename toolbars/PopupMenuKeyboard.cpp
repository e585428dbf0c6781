// The popup menu towards the user beyond painting: keys, the tear-off caption, MSAA answers, the frame's hit
// test and the search highlight of item texts.
#include "toolbars/PopupMenu.h"

#include "core/GlobalData.h"
#include "core/LocalizationManager.h"
#include "core/Utilities.h"
#include "docking/DockBar.h"
#include "docking/DockManager.h"
#include "docking/MiniFrameWnd.h"
#include "frames/FrameWnd.h"
#include "themes/VisualManager.h"
#include "toolbars/LibraryResourceScope.h"
#include "toolbars/MenuSounds.h"
#include "toolbars/TearOffManager.h"
#include "toolbars/ToolbarHelpers.h"
#include "toolbars/ToolbarMenuButton.h"

#include <algorithm>

BOOL CKVXPPopupMenu::s_bShowAllRequested = FALSE;

namespace
{
constexpr UINT kLabelId = static_cast<UINT>(-2);
constexpr COLORREF kFromVisualManager = 0xFF000000;

// Switches the opening animation off for the lifetime of the object.
class CAnimationOff
{
public:
    CAnimationOff() : m_nSaved(CKVXPPopupMenu::GetAnimationType(TRUE)) { CKVXPPopupMenu::SetAnimationType(0); }
    ~CAnimationOff() { CKVXPPopupMenu::SetAnimationType(m_nSaved); }
    CAnimationOff(const CAnimationOff&) = delete;
    CAnimationOff& operator=(const CAnimationOff&) = delete;

private:
    int m_nSaved;
};

CString TextUpToTab(const CString& str)
{
    const int iTab = str.Find(L'\t');
    return iTab >= 0 ? str.Left(iTab) : str;
}

BOOL IsScrollKey(UINT nChar, BOOL bListMode)
{
    switch (nChar)
    {
    case VK_HOME:
    case VK_UP:
    case VK_DOWN:
    case VK_END:
        return TRUE;
    case VK_PRIOR:
    case VK_NEXT:
        return bListMode;
    default:
        return FALSE;
    }
}

// The system's accessible object of a window; oleacc is loaded on first use, as the library's windows do.
void StdAccessibleObject(HWND hWnd, LONG lObjectId, IDispatch** ppDispatch)
{
    using PfnFromWindow = HRESULT(WINAPI*)(HWND, DWORD, REFIID, void**);
    static const PfnFromWindow pfn = [] {
        HMODULE hOleAcc = ::LoadLibraryW(L"oleacc.dll");
        return hOleAcc != nullptr
                   ? reinterpret_cast<PfnFromWindow>(::GetProcAddress(hOleAcc, "AccessibleObjectFromWindow"))
                   : nullptr;
    }();
    if (pfn != nullptr)
        pfn(hWnd, static_cast<DWORD>(lObjectId), IID_IAccessible, reinterpret_cast<void**>(ppDispatch));
}

CKVXPFrameHelper* HelperOf(CFrameWnd* pFrame)
{
    auto* pKvxpFrame = DYNAMIC_DOWNCAST(CKVXPFrameWnd, pFrame);
    return pKvxpFrame != nullptr ? &pKvxpFrame->GetHelper() : nullptr;
}
} // namespace

// ---------------------------------------------------------------------------------------------------------------
// Keys

void CKVXPPopupMenu::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    CKVXPPopupMenuBar* pBar = GetMenuBar();
    if (pBar == nullptr)
        return;
    const BOOL bRtl = (GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    if (bRtl && (nChar == VK_LEFT || nChar == VK_RIGHT))
        nChar = nChar == VK_LEFT ? VK_RIGHT : VK_LEFT;

    CKVXPPopupMenu* pParentPopup = GetParentPopup();
    CKVXPToolBar* pParentBar =
        m_pParentBtn != nullptr ? DYNAMIC_DOWNCAST(CKVXPToolBar, m_pParentBtn->GetParentWnd()) : nullptr;

    switch (nChar)
    {
    case VK_ESCAPE:
        m_bEscapeClose = TRUE;
        CloseMenu(TRUE);
        return;

    case VK_LEFT:
        if (pParentBar != nullptr && pParentBar->HighlightPreviousButton())
            return;
        if (m_pParentBtn != nullptr && m_pParentBtn->GetPopupMenu() != nullptr)
            CloseMenu(FALSE);
        return;

    case VK_RIGHT:
    {
        CAnimationOff animationOff;
        CKVXPToolbarMenuButton* pSelected = GetSelectedMenuButton();
        if (pSelected != nullptr &&
            (pSelected->m_nID == kSubMenuId || pSelected->m_nID == 0 || pSelected->HasOwnPopupContent()) &&
            pSelected->OpenPopupMenu(nullptr))
        {
            CKVXPPopupMenu* pSub = pSelected->GetPopupMenu();
            if (pSub != nullptr && pSub->GetSafeHwnd() != nullptr && GetSelectedMenuButton() == pSelected)
                pSub->SendMessage(WM_KEYDOWN, VK_HOME);
            return;
        }
        if (pParentBar != nullptr && !pParentBar->IsKindOf(RUNTIME_CLASS(CKVXPPopupMenuBar)))
        {
            pParentBar->HighlightNextButton();
            return;
        }
        if (pParentPopup != nullptr && pParentPopup->GetSafeHwnd() != nullptr)
            pParentPopup->SendMessage(WM_KEYDOWN, bRtl ? VK_LEFT : VK_RIGHT);
        return;
    }

    case VK_DOWN:
        if ((::GetKeyState(VK_CONTROL) & 0x8000) != 0 && !pBar->AreAllItemsShown())
        {
            ShowAllItems();
            return;
        }
        break;

    default:
        break;
    }

    const HWND hWndSelf = m_hWnd;
    const BOOL bToBar = (IsScrollKey(nChar, m_bListMode) || nChar == VK_RETURN) && !CKVXPToolBar::IsCustomizeMode();
    if (bToBar)
        pBar->ProcessKey(nChar);
    else if (nChar == VK_PRIOR || nChar == VK_NEXT || !pBar->ProcessKey(nChar))
    {
        if (::IsWindow(hWndSelf))
            CMiniFrameWnd::OnKeyDown(nChar, nRepCnt, nFlags);
        return;
    }
    // The key may have run a command that closed the menu.
    if (!::IsWindow(hWndSelf) || !IsScrollKey(nChar, m_bListMode))
        return;

    if (m_bScrollable)
        ScrollHighlightedIntoView(nChar);
    if (m_bListMode)
    {
        m_bNotifying = TRUE;
        NotifyHighlightChanged(pBar->m_iHot);
        m_bNotifying = FALSE;
    }
}

void CKVXPPopupMenu::ScrollHighlightedIntoView(UINT nChar)
{
    CKVXPPopupMenuBar* pBar = GetMenuBar();
    CKVXPToolbarButton* pHot = pBar->GetButtonAt(pBar->m_iHot);
    if (pHot == nullptr)
        return;
    CRect rectClient;
    pBar->GetClientRect(rectClient);
    const int nRowHeight = std::max(1, pBar->GetRowHeight());
    const int nCount = pBar->GetButtonCount();
    int nFirst = pBar->m_iFirstVisibleRow;
    if (pHot->m_rect.top < rectClient.top)
        nFirst -= (rectClient.top - pHot->m_rect.top) / nRowHeight + 1;
    else if (pHot->m_rect.bottom > rectClient.bottom)
        nFirst += (pHot->m_rect.bottom - rectClient.bottom) / nRowHeight + 1;

    // A label row heading the list stays visible when the first real item is reached from below.
    const BOOL bUpward = nChar == VK_HOME || nChar == VK_UP || nChar == VK_DOWN || nChar == VK_PRIOR;
    if (bUpward && pBar->m_iHot == 1 && nCount > 1 && pBar->GetButtonAt(0)->m_nID == kLabelId)
        nFirst = 0;

    const int nVisibleRows = std::max(1, rectClient.Height() / nRowHeight);
    nFirst = std::clamp(nFirst, 0, std::max(0, nCount - nVisibleRows + 1));
    if (nFirst == pBar->m_iFirstVisibleRow)
        return;
    pBar->m_iFirstVisibleRow = nFirst;
    pBar->LayoutButtons();
    if (UpdateScrollArea())
        UpdateScrollArea();
    if (m_bListMode && m_wndScrollBar.GetSafeHwnd() != nullptr)
        m_wndScrollBar.SetScrollPos(nFirst);
    pBar->RedrawWindow();
}

void CKVXPPopupMenu::ShowAllItems()
{
    if (m_pParentBtn == nullptr)
        return;
    CKVXPPopupMenuBar* pBar = GetMenuBar();
    pBar->m_iHighlighted = -1;
    s_bShowAllRequested = TRUE;
    PlayMenuSound(KVXP_MENUSOUND_POPUP);

    ShowWindow(SW_HIDE);
    m_bDrawn = FALSE;
    m_bmpShadowRight.DeleteObject();
    m_bmpShadowBottom.DeleteObject();
    m_ptLocation = m_ptLocationInitial;

    InitMenuBar();
    if (m_bScrollable)
    {
        UpdateScrollArea();
        UpdateScrollBar();
    }
    CheckShadowFits();
    ShowWindow(SW_SHOWNOACTIVATE);
    if (CWnd* pParentWnd = m_pParentBtn->GetParentWnd(); pParentWnd != nullptr && pParentWnd->GetSafeHwnd() != nullptr)
        pParentWnd->InvalidateRect(m_pParentBtn->m_rect);
}

// ---------------------------------------------------------------------------------------------------------------
// Tear-off caption

void CKVXPPopupMenu::CreateTearOffToolTip()
{
    if (m_rectTearOffCaption.IsRectEmpty() || CKVXPToolBar::IsCustomizeMode() || m_wndToolTip.GetSafeHwnd() != nullptr)
        return;
    if (!m_wndToolTip.Create(this, TTS_ALWAYSTIP))
        return;
    m_wndToolTip.AddTool(this, CKVXPLibraryResourceScope::LoadLibraryString(16028, L"Drag to make this menu float"),
                         m_rectTearOffCaption, 1);
    m_wndToolTip.Activate(TRUE);
}

BOOL CKVXPPopupMenu::PreTranslateMessage(MSG* pMsg)
{
    if (m_wndToolTip.GetSafeHwnd() != nullptr)
        m_wndToolTip.RelayEvent(pMsg);
    if (pMsg->message == WM_MOUSEMOVE && m_bScrollable && !m_bListMode)
    {
        CPoint pt;
        ::GetCursorPos(&pt);
        ScreenToClient(&pt);
        if (ScrollButtonAt(pt) != 0)
        {
            OnMouseMove(static_cast<UINT>(pMsg->wParam), pt);
            return TRUE;
        }
    }
    return CMiniFrameWnd::PreTranslateMessage(pMsg);
}

BOOL CKVXPPopupMenu::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* pHeader = reinterpret_cast<const NMHDR*>(lParam);
    if (pHeader != nullptr && m_wndToolTip.GetSafeHwnd() != nullptr && pHeader->hwndFrom == m_wndToolTip.GetSafeHwnd())
    {
        if (pHeader->code == TTN_SHOW || pHeader->code == TTN_POP)
        {
            m_bIsTearOffCaptionActive = pHeader->code == TTN_SHOW;
            RedrawWindow(m_rectTearOffCaption, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        }
    }
    return CMiniFrameWnd::OnNotify(wParam, lParam, pResult);
}

BOOL CKVXPPopupMenu::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    CPoint pt;
    ::GetCursorPos(&pt);
    ScreenToClient(&pt);
    if (m_rectTearOffCaption.PtInRect(pt))
    {
        if (HCURSOR hCursor = GetUtilities()->GetMoveCursor(this); hCursor != nullptr)
        {
            ::SetCursor(hCursor);
            return TRUE;
        }
    }
    return CMiniFrameWnd::OnSetCursor(pWnd, nHitTest, message);
}

void CKVXPPopupMenu::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (m_rectTearOffCaption.PtInRect(point) && !CKVXPToolBar::IsCustomizeMode())
    {
        m_bTearOffTracking = TRUE;
        RedrawWindow(m_rectTearOffCaption, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        SetCapture();
        return;
    }
    CMiniFrameWnd::OnLButtonDown(nFlags, point);
}

void CKVXPPopupMenu::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (m_bTearOffTracking)
    {
        m_bTearOffTracking = FALSE;
        ReleaseCapture();
        RedrawWindow(m_rectTearOffCaption, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    }
    CMiniFrameWnd::OnLButtonUp(nFlags, point);
}

BOOL CKVXPPopupMenu::TrackTearOffCaption(CPoint ptClient)
{
    if (!m_bTearOffTracking)
        return FALSE;
    if (m_rectTearOffCaption.PtInRect(ptClient))
        return TRUE;
    m_bTearOffTracking = FALSE;
    ReleaseCapture();
    TearOff(ptClient);
    return TRUE;
}

BOOL CKVXPPopupMenu::TearOff(CPoint point)
{
    const UINT uiBarID = m_pParentBtn != nullptr ? m_pParentBtn->GetTearOffBarId() : 0;
    if (uiBarID == 0)
        return FALSE;
    CWnd* pOwner = GetParent();
    CFrameWnd* pFrame = pOwner != nullptr ? pOwner->GetTopLevelFrame() : nullptr;
    if (pFrame == nullptr)
        pFrame = DYNAMIC_DOWNCAST(CFrameWnd, pOwner);
    CKVXPFrameHelper* pHelper = HelperOf(pFrame);
    if (pHelper == nullptr)
        return FALSE;

    CPoint ptScreen = point;
    ClientToScreen(&ptScreen);

    CKVXPToolBar* pBar = nullptr;
    for (POSITION pos = pHelper->GetTearOffBars().GetHeadPosition(); pos != nullptr;)
    {
        auto* pCandidate = DYNAMIC_DOWNCAST(CKVXPToolBar, pHelper->GetTearOffBars().GetNext(pos));
        if (pCandidate != nullptr && pCandidate->GetSafeHwnd() != nullptr &&
            static_cast<UINT>(pCandidate->GetDlgCtrlID()) == uiBarID)
        {
            pBar = pCandidate;
            break;
        }
    }

    auto* pKvxpFrame = static_cast<CKVXPFrameWnd*>(pFrame);
    if (pBar != nullptr)
    {
        pBar->ShowWindow(SW_SHOWNOACTIVATE);
        CRect rectBar;
        pBar->GetWindowRect(rectBar);
        const CRect rectTarget(ptScreen, rectBar.Size());
        if (pBar->IsDocked() && pBar->CanFloat())
            pBar->FloatBar(rectTarget, KVXP_DM_SHOW, TRUE);
        else if (CWnd* pMiniFrame = pBar->GetParentMiniFrame(TRUE); pMiniFrame != nullptr)
            pMiniFrame->SetWindowPos(nullptr, ptScreen.x, ptScreen.y, 0, 0,
                                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        pKvxpFrame->RecalcLayout();
        return TRUE;
    }

    CString strCaption = m_pParentBtn->m_strText;
    strCaption.Remove(L'&');
    pBar = DYNAMIC_DOWNCAST(CKVXPToolBar, CreateTearOffBar(pFrame, uiBarID, strCaption));
    if (pBar == nullptr)
        return FALSE;
    if (!pKvxpFrame->GetDockManager()->AddBar(pBar))
    {
        pBar->DestroyWindow();
        delete pBar;
        return FALSE;
    }
    pHelper->AddTearOffBar(pBar);
    pBar->SendMessage(WM_IDLEUPDATECMDUI, TRUE);

    CSize size;
    pBar->ComputeContentSize(size, FALSE);
    pKvxpFrame->DockControlBar(pBar);
    const BOOL bFloated = pBar->FloatBar(CRect(ptScreen, size), KVXP_DM_SHOW, TRUE);
    pKvxpFrame->GetDockManager()->RecalcLayout();
    pKvxpFrame->RecalcLayout();
    return bFloated;
}

CWnd* CKVXPPopupMenu::CreateTearOffBar(CFrameWnd* pWndMain, UINT uiID, LPCWSTR lpszName)
{
    if (pWndMain == nullptr || m_hMenu == nullptr || !::IsMenu(m_hMenu))
        return nullptr;
    auto* pBar = new CKVXPToolBar;
    if (!pBar->CreateToolbar(pWndMain, WS_CHILD | WS_VISIBLE | CBRS_GRIPPER | CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM |
                                           CBRS_HIDE_INPLACE, uiID))
    {
        delete pBar;
        return nullptr;
    }
    pBar->SetWindowText(lpszName);

    CKVXPTearOffManager* pManager = GetTearOffManager();
    const int nCount = ::GetMenuItemCount(m_hMenu);
    for (int i = 0; i < nCount; i++)
    {
        CString strText;
        const int nLen = ::GetMenuStringW(m_hMenu, static_cast<UINT>(i), nullptr, 0, MF_BYPOSITION);
        if (nLen >= 1)
        {
            ::GetMenuStringW(m_hMenu, static_cast<UINT>(i), strText.GetBuffer(nLen + 1), nLen + 1, MF_BYPOSITION);
            strText.ReleaseBuffer();
        }
        const UINT uiCmd = ::GetMenuItemID(m_hMenu, i);
        if (uiCmd == 0)
        {
            if (i != nCount - 1)
                pBar->InsertSeparator();
            continue;
        }
        if (uiCmd == kSubMenuId)
        {
            const UINT uiTearOff = pManager != nullptr ? pManager->DecodeText(strText) : 0;
            CKVXPToolbarMenuButton button(0, ::GetSubMenu(m_hMenu, i), -1, TextUpToTab(strText));
            button.m_nID = kSubMenuId;
            button.SetTearOffBarId(uiTearOff);
            button.m_bText = TRUE;
            button.m_bImage = FALSE;
            pBar->InsertButtonCopy(button);
            continue;
        }
        if (IsStandardCommand(uiCmd))
            continue;
        CKVXPToolbarButton button(uiCmd, -1, strText);
        button.m_bText = TRUE;
        button.m_bImage = FALSE;
        pBar->InsertButtonCopy(button);
    }

    pBar->SetBarStyle(pBar->GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC);
    pBar->SetEnabledAlignment(CBRS_ALIGN_ANY);
    return pBar;
}

// ---------------------------------------------------------------------------------------------------------------
// Frame hit test and the ribbon's mini toolbar

int CKVXPPopupMenu::HitTestScreen(CPoint ptScreen)
{
    if (m_hWnd == nullptr || IsFocusWithin())
        return HIT_ITEMS;
    CPoint pt = ptScreen;
    ScreenToClient(&pt);
    CRect rectClient;
    GetClientRect(rectClient);
    if (!rectClient.PtInRect(pt))
        return HIT_OUTSIDE;
    const int nBorder = GetBorderSize();
    if (m_nSideStripWidth > 0 && m_nSideStripSide == STRIP_LEFT && pt.x < nBorder + m_nSideStripWidth)
        return HIT_SIDE_STRIP;
    if (m_iShadowSize > 0 && !CKVXPToolBar::IsCustomizeMode())
    {
        if (pt.x >= rectClient.right - m_iShadowSize)
            return HIT_RIGHT_SHADOW;
        if (pt.y >= rectClient.bottom - m_iShadowSize)
            return HIT_BOTTOM_SHADOW;
    }
    if (!m_rectScrollUp.IsRectEmpty() && m_rectScrollUp.PtInRect(pt))
        return HIT_SCROLL_UP;
    return HIT_ITEMS;
}

CKVXPPopupMenu* AFXAPI CKVXPPopupMenu::GetMenuWithMiniToolbar()
{
    // The ribbon's mini toolbar does not exist in this library yet, so no popup carries one; the walk stays for
    // popups that were given a window handle by their creator.
    for (CKVXPPopupMenu* pPopup = GetCurrentPopup(); pPopup != nullptr; pPopup = pPopup->GetParentPopup())
    {
        if (pPopup->m_hwndMiniToolbar != nullptr && ::IsWindow(pPopup->m_hwndMiniToolbar))
            return pPopup;
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------------------------
// MSAA

HRESULT CKVXPPopupMenu::AccGetName(VARIANT varChild, BSTR* pszName)
{
    if (pszName == nullptr)
        return E_INVALIDARG;
    if (varChild.vt == VT_I4 && varChild.lVal == CHILDID_SELF)
    {
        CString strName;
        if (m_pParentBtn != nullptr)
        {
            strName = TextUpToTab(m_pParentBtn->m_strText);
            CKVXPLocalizationContext context;
            context.nID = m_pParentBtn->m_nID;
            GetLocalizationManager()->TranslateText(strName, KVXPLocalizedCommandLabel, &context, TRUE);
        }
        if (strName.IsEmpty())
            strName = L"PopupMenu";
        strName.Remove(L'&');
        *pszName = ::SysAllocString(strName);
        return S_OK;
    }
    CKVXPPopupMenuBar* pBar = GetMenuBar();
    return pBar != nullptr && pBar->GetSafeHwnd() != nullptr ? pBar->AccGetName(varChild, pszName) : S_FALSE;
}

HRESULT CKVXPPopupMenu::AccGetParent(IDispatch** ppdispParent)
{
    if (ppdispParent == nullptr)
        return E_INVALIDARG;
    *ppdispParent = nullptr;
    CWnd* pParent = GetParentOwner();
    if (pParent == nullptr || pParent->GetSafeHwnd() == nullptr)
        return S_FALSE;
    StdAccessibleObject(pParent->GetSafeHwnd(), OBJID_WINDOW, ppdispParent);
    return *ppdispParent != nullptr ? S_OK : S_FALSE;
}

HRESULT CKVXPPopupMenu::AccGetChildCount(long* pcountChildren)
{
    if (pcountChildren == nullptr)
        return E_INVALIDARG;
    const BOOL bBar = GetMenuBar() != nullptr && GetMenuBar()->GetSafeHwnd() != nullptr;
    *pcountChildren = bBar ? 1 : 0;
    return bBar ? S_OK : S_FALSE;
}

HRESULT CKVXPPopupMenu::AccGetChild(VARIANT varChild, IDispatch** ppdispChild)
{
    if (ppdispChild == nullptr)
        return E_INVALIDARG;
    *ppdispChild = nullptr;
    CKVXPPopupMenuBar* pBar = GetMenuBar();
    if (varChild.vt != VT_I4 || varChild.lVal == CHILDID_SELF || pBar == nullptr || pBar->GetSafeHwnd() == nullptr)
        return S_FALSE;
    StdAccessibleObject(pBar->GetSafeHwnd(), OBJID_CLIENT, ppdispChild);
    return *ppdispChild != nullptr ? S_OK : S_FALSE;
}

HRESULT CKVXPPopupMenu::AccGetRole(VARIANT varChild, VARIANT* pvarRole)
{
    if (pvarRole == nullptr)
        return E_INVALIDARG;
    if (varChild.vt == VT_I4 && varChild.lVal == CHILDID_SELF)
    {
        ::VariantInit(pvarRole);
        pvarRole->vt = VT_I4;
        pvarRole->lVal = ROLE_SYSTEM_MENUPOPUP;
        return S_OK;
    }
    CKVXPPopupMenuBar* pBar = GetMenuBar();
    return pBar != nullptr && pBar->GetSafeHwnd() != nullptr ? pBar->AccGetRole(varChild, pvarRole) : E_INVALIDARG;
}

HRESULT CKVXPPopupMenu::AccGetState(VARIANT varChild, VARIANT* pvarState)
{
    if (pvarState == nullptr)
        return E_INVALIDARG;
    if (varChild.vt == VT_I4 && varChild.lVal == CHILDID_SELF)
    {
        ::VariantInit(pvarState);
        pvarState->vt = VT_I4;
        pvarState->lVal = STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_FOCUSED;
        return S_OK;
    }
    CKVXPPopupMenuBar* pBar = GetMenuBar();
    return pBar != nullptr && pBar->GetSafeHwnd() != nullptr ? pBar->AccGetState(varChild, pvarState) : E_INVALIDARG;
}

// ---------------------------------------------------------------------------------------------------------------
// Search highlight

void AFXAPI CKVXPPopupMenu::SetSearchHighlight(const CStringArray& arWords, COLORREF clrBack, COLORREF clrText)
{
    s_arSearchWords.RemoveAll();
    s_arSearchWords.Append(arWords);
    CKVXPVisualManager* pManager = CKVXPVisualManager::GetCurrent();
    s_clrSearchBack = clrBack == kFromVisualManager ? pManager->GetFindHighlightColor(TRUE) : clrBack;
    s_clrSearchText = clrText == kFromVisualManager ? pManager->GetFindHighlightColor(FALSE) : clrText;
}

int AFXAPI CKVXPPopupMenu::DrawItemText(CDC* pDC, const CString& strText, CRect rect, UINT nFormat)
{
    if (pDC == nullptr)
        return 0;
    if (s_clrSearchBack != static_cast<COLORREF>(-1) && !s_arSearchWords.IsEmpty())
    {
        CString strLower = strText;
        strLower.MakeLower();
        for (INT_PTR i = 0; i < s_arSearchWords.GetSize(); i++)
        {
            CString strWord = s_arSearchWords[i];
            strWord.MakeLower();
            const int iFound = strWord.IsEmpty() ? -1 : strLower.Find(strWord);
            if (iFound < 0)
                continue;
            CKVXPVisualManager* pManager = CKVXPVisualManager::GetCurrent();
            const COLORREF clrBack =
                s_clrSearchBack == kFromVisualManager ? pManager->GetFindHighlightColor(TRUE) : s_clrSearchBack;
            const COLORREF clrText =
                s_clrSearchText == kFromVisualManager ? pManager->GetFindHighlightColor(FALSE) : s_clrSearchText;
            const int nResult = GetUtilities()->DrawTextWithHighlight(pDC, strText, rect, nFormat, iFound,
                                                                      strWord.GetLength(), clrBack, clrText);
            if (nResult != 0)
                return nResult;
            break;
        }
    }
    return pDC->DrawText(strText, rect, nFormat);
}

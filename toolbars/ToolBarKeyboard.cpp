#include "mfc/mfc.h"

#include "toolbars/ToolBar.h"

#include "core/Accessibility.h"
#include "core/GlobalData.h"
#include "core/LocalizationManager.h"
#include "core/TooltipManager.h"
#include "core/Utilities.h"
#include "toolbars/LibraryResourceScope.h"
#include "toolbars/MenuSounds.h"
#include "toolbars/PopupMenu.h"
#include "toolbars/ToolbarButton.h"
#include "toolbars/ToolbarHelpers.h"
#include "toolbars/ToolbarMenuButton.h"
#include "toolbars/ToolbarSystemMenuButton.h"

#include <cwctype>
#include <optional>

CString CKVXPToolBar::s_strToolTipText;

namespace
{
constexpr UINT kTooltipKind = 2;
constexpr int kMaxTipText = 256;

// Switches the popup menus' opening animation off for the life of the scope.
class CNoMenuAnimation
{
public:
    CNoMenuAnimation() : m_nSaved(CKVXPPopupMenu::GetAnimationType(TRUE))
    {
        CKVXPPopupMenu::SetAnimationType(CKVXPPopupMenu::ANIMATION_NONE);
    }
    ~CNoMenuAnimation() { CKVXPPopupMenu::SetAnimationType(m_nSaved); }
    CNoMenuAnimation(const CNoMenuAnimation&) = delete;
    CNoMenuAnimation& operator=(const CNoMenuAnimation&) = delete;

private:
    int m_nSaved;
};

// The part of the command's string resource after the first newline, localised; empty when there is none.
CString LoadTipString(UINT nID, int nLibraryResources)
{
    CString strResource;
    if (nLibraryResources == 1 || nLibraryResources == 2)
    {
        CKVXPLibraryResourceScope scope;
        strResource.LoadString(nID);
    }
    if (strResource.IsEmpty() && nLibraryResources != 1)
        strResource.LoadString(nID);
    if (strResource.GetLength() > kMaxTipText)
        strResource = strResource.Left(kMaxTipText);
    const int iNewLine = strResource.Find(L'\n');
    if (iNewLine < 0)
        return CString();
    CString strTip = strResource.Mid(iNewLine + 1);
    CKVXPLocalizationContext context;
    context.nID = nID;
    GetLocalizationManager()->TranslateText(strTip, KVXPLocalizedCommandLabel, &context, TRUE);
    return strTip;
}
} // namespace

// ---------------------------------------------------------------------------------------------------------------
// Mnemonics and keyboard navigation

BOOL CKVXPToolBar::ProcessMnemonic(UINT nChar)
{
    const WCHAR ch = static_cast<WCHAR>(nChar);
    if (nChar > 0xFFFF || !std::iswprint(ch) || std::iswspace(ch))
        return FALSE;
    const UINT uiUpper = static_cast<UINT>(reinterpret_cast<UINT_PTR>(::CharUpperW(reinterpret_cast<LPWSTR>(
        static_cast<UINT_PTR>(ch)))));
    CKVXPToolbarButton* pButton = nullptr;
    if (!m_AcceleratorKeys.Lookup(uiUpper & 0xFFFF, pButton) || pButton == nullptr)
        return FALSE;

    BOOL bOpened = FALSE;
    {
        CNoMenuAnimation noAnimation;
        bOpened = OpenMenuButton(pButton);
    }
    return bOpened || InvokeButtonCommand(pButton);
}

BOOL CKVXPToolBar::OpenMenuButton(CKVXPToolbarButton* pButton)
{
    auto* pMenuButton = DYNAMIC_DOWNCAST(CKVXPToolbarMenuButton, pButton);
    if (pMenuButton == nullptr || !pMenuButton->ProcessClick(this, TRUE))
        return FALSE;
    if (CKVXPPopupMenu* pPopup = pMenuButton->GetPopupMenu(); pPopup != nullptr && pPopup->GetSafeHwnd() != nullptr)
        pPopup->SendMessage(WM_KEYDOWN, VK_HOME);
    HighlightButtonObject(pMenuButton);
    return TRUE;
}

BOOL CKVXPToolBar::InvokeButtonCommand(CKVXPToolbarButton* pButton)
{
    if (pButton == nullptr || !IsRealCommand(pButton->m_nID))
        return FALSE;
    PlayMenuSound(KVXP_MENUSOUND_COMMAND);
    AddCommandUsage(pButton->m_nID);
    if (CWnd* pOwner = GetOwnerWindow(); pOwner != nullptr && pOwner->GetSafeHwnd() != nullptr)
        pOwner->PostMessage(WM_COMMAND, pButton->m_nID, 0);
    // The frame's pending window activation comes with the library's frames.
    return TRUE;
}

void CKVXPToolBar::HighlightButton(int iIndex)
{
    if (iIndex == m_iHighlighted)
        iIndex = -1;
    m_iHighlighted = iIndex;

    const BOOL bCustomize = IsBarCustomizing();
    CKVXPToolbarMenuButton* pDropped = GetDroppedMenuButton();
    if (pDropped != nullptr && pDropped->LocksToolbarTracking())
        return;
    if (pDropped == nullptr && !bCustomize)
        return;

    if (iIndex < 0 || iIndex >= GetButtonCount())
    {
        iIndex = m_iHighlighted = -1;
        if (bCustomize && pDropped != nullptr)
            ClosePopupOf(pDropped);
    }
    else if (CKVXPToolbarButton* pNew = GetButtonAt(iIndex); pNew != pDropped)
    {
        // One menu of a bar is open at a time: moving onto another menu button replaces the open menu.
        const BOOL bClosed = pDropped != nullptr;
        if (bClosed)
        {
            const int iHot = m_iHot;
            if (!bCustomize)
                m_iHot = -1;
            ClosePopupOf(pDropped);
            if (m_hWnd == nullptr)
                return;
            m_iHot = iHot;
            m_iHighlighted = iIndex;
        }
        auto* pMenuButton = DYNAMIC_DOWNCAST(CKVXPToolbarMenuButton, pNew);
        if (pMenuButton != nullptr && !(bCustomize && pMenuButton->IsKindOf(RUNTIME_CLASS(CKVXPToolbarSystemMenuButton))))
        {
            // A menu replacing one that just closed opens at once.
            std::optional<CNoMenuAnimation> noAnimation;
            if (bClosed)
                noAnimation.emplace();
            pMenuButton->ProcessClick(this, TRUE);
        }
    }
    else if (bCustomize)
    {
        ClosePopupOf(pDropped);
    }

    if (bCustomize)
    {
        const int iOldSelected = m_iSelected;
        m_iSelected = m_iHighlighted;
        if (iOldSelected >= 0 && iOldSelected != m_iSelected)
            InvalidateButton(iOldSelected);
        if (CKVXPToolbarButton* pSelected = GetButtonAt(m_iSelected); pSelected != nullptr)
        {
            if ((pSelected->m_nStyle & TBBS_SEPARATOR) != 0)
                m_iSelected = -1;
            else
                InvalidateButton(m_iSelected);
        }
    }

    if (m_iHighlighted != m_iHot)
    {
        const int iOldHot = m_iHot;
        m_iHot = m_iHighlighted;
        InvalidateButton(iOldHot);
        InvalidateButton(m_iHot);
        UpdateWindow();
    }
}

void CKVXPToolBar::ClosePopupOf(CKVXPToolbarMenuButton* pButton)
{
    if (CKVXPPopupMenu* pPopup = pButton != nullptr ? pButton->GetPopupMenu() : nullptr;
        pPopup != nullptr && pPopup->GetSafeHwnd() != nullptr)
        pPopup->SendMessage(WM_CLOSE);
}

BOOL CKVXPToolBar::HighlightButtonObject(CKVXPToolbarButton* pButton)
{
    if (CKVXPToolbarMenuButton* pDropped = GetDroppedMenuButton(); pDropped != nullptr &&
                                                                     pDropped->LocksToolbarTracking())
        return TRUE;
    if (pButton == nullptr)
    {
        m_iHighlighted = -1;
        return TRUE;
    }
    const int iIndex = IndexOfButton(pButton);
    if (iIndex < 0)
        return FALSE;
    if (m_iHighlighted != iIndex)
        HighlightButton(iIndex);
    return TRUE;
}

CKVXPToolbarMenuButton* CKVXPToolBar::GetDroppedMenuButton(int* piIndex) const
{
    int iIndex = 0;
    for (POSITION pos = m_lstButtons.GetHeadPosition(); pos != nullptr; iIndex++)
    {
        auto* pMenuButton = DYNAMIC_DOWNCAST(CKVXPToolbarMenuButton, m_lstButtons.GetNext(pos));
        if (pMenuButton != nullptr && pMenuButton->GetPopupMenu() != nullptr)
        {
            if (piIndex != nullptr)
                *piIndex = iIndex;
            return pMenuButton;
        }
    }
    if (piIndex != nullptr)
        *piIndex = -1;
    return nullptr;
}

BOOL CKVXPToolBar::HighlightPreviousButton()
{
    int iDropped = -1;
    CKVXPToolbarMenuButton* pDropped = GetDroppedMenuButton(&iDropped);
    if (pDropped == nullptr || pDropped->LocksToolbarTracking())
        return FALSE;
    return MoveDroppedMenu(iDropped, -1);
}

BOOL CKVXPToolBar::HighlightNextButton()
{
    int iDropped = -1;
    CKVXPToolbarMenuButton* pDropped = GetDroppedMenuButton(&iDropped);
    if (pDropped == nullptr || pDropped->LocksToolbarTracking())
        return FALSE;
    return MoveDroppedMenu(iDropped, 1);
}

BOOL CKVXPToolBar::MoveDroppedMenu(int iFrom, int nStep)
{
    const int nCount = GetButtonCount();
    CKVXPToolbarMenuButton* pTarget = nullptr;
    int iTarget = iFrom;
    for (int i = 1; i < nCount; i++)
    {
        const int iCandidate = ((iFrom + nStep * i) % nCount + nCount) % nCount;
        auto* pMenuButton = DYNAMIC_DOWNCAST(CKVXPToolbarMenuButton, GetButtonAt(iCandidate));
        if (pMenuButton != nullptr && (pMenuButton->m_nStyle & TBBS_DISABLED) == 0 &&
            !pMenuButton->m_rect.IsRectEmpty())
        {
            pTarget = pMenuButton;
            iTarget = iCandidate;
            break;
        }
    }
    if (pTarget == nullptr)
        return TRUE;

    CNoMenuAnimation noAnimation;
    if (CKVXPToolbarMenuButton* pOld = DYNAMIC_DOWNCAST(CKVXPToolbarMenuButton, GetButtonAt(iFrom)); pOld != nullptr)
        pOld->CancelPopupState();
    const int iOldHot = m_iHot;
    m_iHighlighted = iTarget;
    m_iHot = iTarget;
    InvalidateButton(iOldHot);
    InvalidateButton(iTarget);
    if (pTarget->ProcessClick(this, TRUE))
    {
        if (CKVXPPopupMenu* pPopup = pTarget->GetPopupMenu(); pPopup != nullptr && pPopup->GetSafeHwnd() != nullptr)
            pPopup->SendMessage(WM_KEYDOWN, VK_HOME);
    }
    UpdateWindow();
    return TRUE;
}

void CKVXPToolBar::DeactivateBar()
{
    if (m_iHot >= 0 && m_iHot < GetButtonCount())
    {
        const int iOldHot = m_iHot;
        m_iHighlighted = -1;
        m_iHot = -1;
        InvalidateButton(iOldHot);
        UpdateWindow();
        if (CWnd* pOwner = GetOwner(); pOwner != nullptr && pOwner->GetSafeHwnd() != nullptr)
            pOwner->SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
    }
    RestoreSavedFocus();
}

void CKVXPToolBar::RedrawMnemonicButtons()
{
    for (int i = 0; i < GetButtonCount(); i++)
    {
        CKVXPToolbarButton* pButton = GetButtonAt(i);
        if (pButton != nullptr && pButton->m_strText.Find(L'&') >= 0)
            InvalidateButton(i);
    }
}

BOOL CKVXPToolBar::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE)
    {
        if (m_bStretchButton)
        {
            SendMessage(WM_CANCELMODE);
            return TRUE;
        }
        if (GetDroppedMenuButton() == nullptr)
        {
            for (POSITION pos = m_lstButtons.GetHeadPosition(); pos != nullptr;)
            {
                auto* pButton = static_cast<CKVXPToolbarButton*>(m_lstButtons.GetNext(pos));
                if (pButton->IsListDropped())
                {
                    pButton->CancelPopupState();
                    break;
                }
            }
            DeactivateBar();
            return TRUE;
        }
        return CKVXPBaseToolBar::PreTranslateMessage(pMsg);
    }

    CKVXPTooltipManager::RelayBarEvent(m_pToolTip, pMsg);
    // Customization mode and notifications: a posted reset prompt is answered before dispatch.
    if (pMsg->message == KVXTOOLBAR_RESETRPROMPT && pMsg->hwnd == m_hWnd)
    {
        OnResetPrompt();
        return TRUE;
    }
    return CKVXPBaseToolBar::PreTranslateMessage(pMsg);
}

// ---------------------------------------------------------------------------------------------------------------
// Tooltips

BOOL CKVXPToolBar::QueryButtonText(CKVXPToolbarButton* /*pButton*/, CString& /*strText*/)
{
    // Only the library's frames supply button texts, and they come later.
    return FALSE;
}

INT_PTR CKVXPToolBar::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    if (!s_bShowTooltips)
        return -1;
    if (const INT_PTR nChild = CKVXPBaseToolBar::OnToolHitTest(point, pTI); nChild != -1)
        return nChild;

    auto* pThis = const_cast<CKVXPToolBar*>(this);
    const int iHit = pThis->HitTestButton(point);
    CKVXPToolbarButton* pButton = GetButtonAt(iHit);
    if (pButton == nullptr || pButton->HasOpenPopup())
        return -1;

    const UINT nID = pButton->m_nID == static_cast<UINT>(-1) ? 0 : pButton->m_nID;
    if (pTI == nullptr)
        return nID;

    CString strText;
    if (!pThis->QueryButtonText(pButton, strText))
    {
        if ((IsRealCommand(pButton->m_nID) && !pButton->m_bUserButton) || pButton->m_strText.IsEmpty())
        {
            // User tools, which show their own text, come with the user-tools manager.
            if (pButton->m_nID != 0)
                strText = WithoutMnemonic(LoadTipString(pButton->m_nID, m_nLibraryResources));
        }
        else
        {
            strText = WithoutMnemonic(pButton->m_strText);
        }
    }
    if (strText.IsEmpty())
        return -1;

    CString strShortcut;
    if (s_bShowShortcutKeys && IsRealCommand(pButton->m_nID) && pThis->GetButtonShortcutText(pButton, strShortcut) &&
        !strShortcut.IsEmpty())
        strText += L" (" + strShortcut + L")";

    CString strDescription;
    pThis->GetCommandPrompt(pButton->m_nID, strDescription);
    CKVXPTooltipManager::SetTooltipText(pTI, m_pToolTip, kTooltipKind, strText,
                                        strDescription.IsEmpty() ? nullptr : strDescription.GetString());
    pTI->rect = pButton->m_rect;
    pTI->uId = nID;
    pTI->hwnd = m_hWnd;
    return nID;
}

void CKVXPToolBar::UpdateToolTips(BOOL bRebuild)
{
    if (m_pToolTip == nullptr || m_pToolTip->GetSafeHwnd() == nullptr)
        return;
    if (bRebuild)
    {
        for (int i = m_pToolTip->GetToolCount() - 1; i >= 0; i--)
        {
            TOOLINFO ti = {};
            ti.cbSize = sizeof(ti);
            if (m_pToolTip->EnumTools(static_cast<UINT>(i), &ti))
                m_pToolTip->SendMessage(TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
        }
        m_nTooltipsCount = 0;
    }

    int iIndex = 0;
    for (POSITION pos = m_lstButtons.GetHeadPosition(); pos != nullptr; iIndex++)
    {
        auto* pButton = static_cast<CKVXPToolbarButton*>(m_lstButtons.GetNext(pos));
        if (pButton->IsSeparator())
            continue;
        const CString strPrompt = IsRealCommand(pButton->m_nID) ? LoadTipString(pButton->m_nID, m_nLibraryResources)
                                                                : CString();
        if (pButton->UpdateControlToolTip(this, iIndex + 1, m_pToolTip, strPrompt))
            continue;
        if (bRebuild)
        {
            m_pToolTip->AddTool(this, LPSTR_TEXTCALLBACK, pButton->m_rect, static_cast<UINT_PTR>(iIndex + 1));
            m_nTooltipsCount++;
        }
        else
        {
            m_pToolTip->SetToolRect(this, static_cast<UINT_PTR>(iIndex + 1), pButton->m_rect);
        }
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Focus, tooltip text and the common-control toolbar queries

LRESULT CKVXPToolBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_SETFOCUS:
    {
        const LRESULT lResult = CKVXPBaseToolBar::WindowProc(message, wParam, lParam);
        HWND hWndOld = reinterpret_cast<HWND>(wParam);
        if (m_bRememberFocus && hWndOld != nullptr && ::IsWindow(hWndOld))
        {
            BOOL bFromToolbar = FALSE;
            for (HWND hWnd = hWndOld; hWnd != nullptr && !bFromToolbar; hWnd = ::GetParent(hWnd))
            {
                CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
                bFromToolbar = pWnd != nullptr && pWnd->IsKindOf(RUNTIME_CLASS(CKVXPToolBar));
            }
            // The parent tab window test comes with the tab windows.
            if (!bFromToolbar)
                m_hwndSavedFocus = hWndOld;
        }
        return lResult;
    }
    case WM_KILLFOCUS:
    {
        const LRESULT lResult = CKVXPBaseToolBar::WindowProc(message, wParam, lParam);
        if (!IsCustomizeMode())
        {
            HWND hWndNew = reinterpret_cast<HWND>(wParam);
            auto* pPopup = DYNAMIC_DOWNCAST(CKVXPPopupMenu, CWnd::FromHandlePermanent(hWndNew));
            const BOOL bOwnPopup = pPopup != nullptr && pPopup->GetParentButton() != nullptr &&
                                   pPopup->GetParentButton()->GetParentWnd() == this;
            if (!bOwnPopup)
                DeactivateBar();
        }
        return lResult;
    }
    case WM_NOTIFY:
    {
        auto* pHdr = reinterpret_cast<NMHDR*>(lParam);
        if (pHdr != nullptr && pHdr->code == TTN_NEEDTEXTW && m_pToolTip != nullptr &&
            pHdr->hwndFrom == m_pToolTip->GetSafeHwnd() && pHdr->idFrom <= 0xFFFF)
        {
            CPoint ptCursor;
            ::GetCursorPos(&ptCursor);
            ScreenToClient(&ptCursor);
            TOOLINFO ti = {};
            // The layout before the lParam and reserved fields.
            ti.cbSize = TTTOOLINFOW_V1_SIZE;
            if (OnToolHitTest(ptCursor, &ti) == -1)
                return 0;
            s_strToolTipText = ti.lpszText != nullptr && ti.lpszText != LPSTR_TEXTCALLBACK ? ti.lpszText : L"";
            if (ti.lpszText != LPSTR_TEXTCALLBACK)
                delete[] ti.lpszText;
            auto* pInfo = reinterpret_cast<NMTTDISPINFOW*>(lParam);
            pInfo->lpszText = const_cast<LPWSTR>(s_strToolTipText.GetString());
            pInfo->hinst = nullptr;
            if (CFont* pFont = GetUtilities()->GetRegularFont(this); pFont != nullptr)
                m_pToolTip->SetFont(pFont, FALSE);
            return TRUE;
        }
        break;
    }
    case TB_BUTTONCOUNT:
        return GetButtonCount();
    case TB_GETITEMRECT:
    {
        CKVXPToolbarButton* pButton = GetButtonAt(static_cast<int>(wParam));
        if (pButton == nullptr || lParam == 0)
            return FALSE;
        *reinterpret_cast<RECT*>(lParam) = pButton->m_rect;
        return TRUE;
    }
    case TB_GETBUTTON:
    {
        CKVXPToolbarButton* pButton = GetButtonAt(static_cast<int>(wParam));
        if (pButton == nullptr || lParam == 0)
            return FALSE;
        auto* pTB = reinterpret_cast<TBBUTTON*>(lParam);
        *pTB = {};
        pTB->iBitmap = 0;
        pTB->idCommand = static_cast<int>(pButton->m_nID);
        pTB->fsState = static_cast<BYTE>((pButton->m_nStyle >> 16) & 0xFF);
        pTB->fsStyle = static_cast<BYTE>(pButton->m_nStyle & 0xFF);
        return TRUE;
    }
    case TB_GETBUTTONTEXTW:
    {
        CKVXPToolbarButton* pButton = FindButtonById(static_cast<UINT>(wParam));
        const CString strText = pButton != nullptr ? pButton->m_strText : CString();
        if (lParam != 0)
            ::lstrcpyW(reinterpret_cast<LPWSTR>(lParam), strText.GetString());
        return strText.GetLength();
    }
    default:
        if (message == KVXM_UPDATETOOLTIPS)
        {
            if ((wParam & 0x2) != 0)
            {
                CKVXPTooltipManager::CreateToolTip(m_pToolTip, this, kTooltipKind);
                UpdateToolTips(TRUE);
            }
            return 0;
        }
        break;
    }
    return CKVXPBaseToolBar::WindowProc(message, wParam, lParam);
}

// ---------------------------------------------------------------------------------------------------------------
// Accessibility

long CKVXPToolBar::CountAccChildren() const
{
    long nCount = 0;
    for (POSITION pos = m_lstButtons.GetHeadPosition(); pos != nullptr;)
    {
        if (static_cast<CKVXPToolbarButton*>(m_lstButtons.GetNext(pos))->IsVisibleOnBar())
            nCount++;
    }
    return nCount;
}

int CKVXPToolBar::GetAccChildId(int iIndex) const
{
    if (iIndex < 0 || iIndex >= GetButtonCount())
        return 0;
    int nChild = 0;
    int i = 0;
    for (POSITION pos = m_lstButtons.GetHeadPosition(); pos != nullptr; i++)
    {
        auto* pButton = static_cast<CKVXPToolbarButton*>(m_lstButtons.GetNext(pos));
        const BOOL bVisible = pButton->IsVisibleOnBar();
        if (bVisible)
            nChild++;
        if (i == iIndex)
            return bVisible ? nChild : 0;
    }
    return 0;
}

void CKVXPToolBar::NotifyAccFocus(int iIndex)
{
    if (!GetGlobalData()->m_bEnableAccessibility)
        return;
    CKVXPToolbarButton* pButton = GetButtonAt(iIndex);
    if (pButton == nullptr)
        return;
    pButton->FillAccessibilityInfo(this, m_AccData);
    if (const int nChild = GetAccChildId(iIndex); nChild > 0)
        GetGlobalData()->NotifyWinEvent(EVENT_OBJECT_FOCUS, m_hWnd, OBJID_CLIENT, nChild);
}

BOOL CKVXPToolBar::FillAccChildData(long lChild)
{
    m_AccData.Clear();
    if (lChild <= 0)
        return FALSE;
    long nChild = 0;
    for (POSITION pos = m_lstButtons.GetHeadPosition(); pos != nullptr;)
    {
        auto* pButton = static_cast<CKVXPToolbarButton*>(m_lstButtons.GetNext(pos));
        if (!pButton->IsVisibleOnBar())
            continue;
        if (++nChild == lChild)
        {
            if (m_nLibraryResources != 0)
            {
                CKVXPLibraryResourceScope scope;
                return pButton->FillAccessibilityInfo(this, m_AccData);
            }
            return pButton->FillAccessibilityInfo(this, m_AccData);
        }
    }
    return FALSE;
}

HRESULT CKVXPToolBar::AccGetChildCount(long* pcountChildren)
{
    if (pcountChildren == nullptr)
        return E_INVALIDARG;
    *pcountChildren = CountAccChildren();
    return S_OK;
}

HRESULT CKVXPToolBar::AccGetChild(VARIANT /*varChild*/, IDispatch** ppdispChild)
{
    if (ppdispChild == nullptr)
        return E_INVALIDARG;
    *ppdispChild = nullptr;
    return S_FALSE;
}

HRESULT CKVXPToolBar::AccGetRole(VARIANT varChild, VARIANT* pvarRole)
{
    if (pvarRole == nullptr)
        return E_INVALIDARG;
    ::VariantInit(pvarRole);
    pvarRole->vt = VT_I4;
    if (varChild.vt == VT_I4 && varChild.lVal == CHILDID_SELF)
    {
        pvarRole->lVal = ROLE_SYSTEM_CLIENT;
        return S_OK;
    }
    if (varChild.vt != VT_I4 || !FillAccChildData(varChild.lVal))
        return E_INVALIDARG;
    pvarRole->lVal = m_AccData.m_nItemRole;
    return S_OK;
}

HRESULT CKVXPToolBar::AccGetState(VARIANT varChild, VARIANT* pvarState)
{
    if (pvarState == nullptr)
        return E_INVALIDARG;
    ::VariantInit(pvarState);
    pvarState->vt = VT_I4;
    if (varChild.vt == VT_I4 && varChild.lVal == CHILDID_SELF)
    {
        pvarState->lVal = IsWindowVisible() ? 0 : STATE_SYSTEM_INVISIBLE;
        return S_OK;
    }
    if (varChild.vt != VT_I4 || !FillAccChildData(varChild.lVal))
        return E_INVALIDARG;
    pvarState->lVal = static_cast<LONG>(m_AccData.m_dwItemState);
    return S_OK;
}

HRESULT CKVXPToolBar::AccNavigate(long navDir, VARIANT varStart, VARIANT* pvarEndUpAt)
{
    if (pvarEndUpAt == nullptr)
        return E_INVALIDARG;
    ::VariantInit(pvarEndUpAt);
    if (varStart.vt != VT_I4 || navDir < NAVDIR_LEFT || navDir > NAVDIR_LASTCHILD)
        return S_FALSE;
    const long nCount = CountAccChildren();
    const long nStart = varStart.lVal;
    long nResult = 0;
    switch (navDir)
    {
    case NAVDIR_LEFT:
    case NAVDIR_PREVIOUS:
        if (nStart >= 2)
            nResult = nStart - 1;
        break;
    case NAVDIR_RIGHT:
    case NAVDIR_NEXT:
        if (nStart >= 1 && nStart + 1 <= nCount)
            nResult = nStart + 1;
        break;
    case NAVDIR_FIRSTCHILD:
        if (nStart == CHILDID_SELF && nCount > 0)
            nResult = 1;
        break;
    case NAVDIR_LASTCHILD:
        if (nStart == CHILDID_SELF && nCount > 0)
            nResult = nCount;
        break;
    default:
        break;
    }
    if (nResult == 0)
        return S_FALSE;
    pvarEndUpAt->vt = VT_I4;
    pvarEndUpAt->lVal = nResult;
    return S_OK;
}

HRESULT CKVXPToolBar::AccHitTest(long xLeft, long yTop, VARIANT* pvarChild)
{
    if (pvarChild == nullptr)
        return E_INVALIDARG;
    ::VariantInit(pvarChild);
    pvarChild->vt = VT_I4;
    pvarChild->lVal = CHILDID_SELF;

    CPoint pt(xLeft, yTop);
    ScreenToClient(&pt);
    long nChild = 1;
    for (POSITION pos = m_lstButtons.GetHeadPosition(); pos != nullptr;)
    {
        auto* pButton = static_cast<CKVXPToolbarButton*>(m_lstButtons.GetNext(pos));
        const BOOL bCounted = pButton->IsVisibleOnBar() || pButton->HasOpenPopup();
        if (pButton->m_bVisible && !pButton->m_bHiddenByLayout && pButton->m_rect.PtInRect(pt))
        {
            pButton->FillAccessibilityInfo(this, m_AccData);
            if (IAccessible* pPopupAcc = pButton->GetPopupAccessible(); pPopupAcc != nullptr)
            {
                pvarChild->vt = VT_DISPATCH;
                pvarChild->pdispVal = pPopupAcc;
            }
            else
            {
                pvarChild->lVal = nChild;
            }
            return S_OK;
        }
        if (bCounted)
            nChild++;
    }
    return S_OK;
}

HRESULT CKVXPToolBar::AccDoDefaultAction(VARIANT varChild)
{
    if (varChild.vt != VT_I4 || varChild.lVal <= 0)
        return S_FALSE;
    long nChild = 0;
    for (POSITION pos = m_lstButtons.GetHeadPosition(); pos != nullptr;)
    {
        auto* pButton = static_cast<CKVXPToolbarButton*>(m_lstButtons.GetNext(pos));
        if (!pButton->IsVisibleOnBar() || ++nChild != varChild.lVal)
            continue;
        if (IsRealCommand(pButton->m_nID))
        {
            if (!pButton->CloseDropDown())
            {
                if (CWnd* pOwner = GetOwnerWindow(); pOwner != nullptr && pOwner->GetSafeHwnd() != nullptr)
                    pOwner->SendMessage(WM_COMMAND, pButton->m_nID);
            }
        }
        else
        {
            pButton->ProcessClick(this, FALSE);
        }
        return S_OK;
    }
    return S_FALSE;
}

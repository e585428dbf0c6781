#include "mfc/mfc.h"

#include "toolbars/ToolbarButton.h"

#include "core/CommandManager.h"
#include "core/GlobalData.h"
#include "core/LocalizationManager.h"
#include "core/Utilities.h"
#include "core/Wnd.h"
#include "core/Workspace.h"
#include "customize/KeyboardManager.h"
#include "toolbars/ToolBar.h"
#include "toolbars/ToolbarMenuButton.h"

IMPLEMENT_SERIAL(CKVXPToolbarButton, CObject, VERSIONABLE_SCHEMA | 1)

CString CKVXPToolbarButton::s_strClipboardFormatName;
CLIPFORMAT CKVXPToolbarButton::s_cfToolbarButton = 0;
CList<UINT, UINT> CKVXPToolbarButton::s_lstNonCustomizableCommands(10);
BOOL CKVXPToolbarButton::s_bWrapLabelsBelowImages = TRUE;
BOOL CKVXPToolbarButton::s_bUpdateImages = TRUE;

namespace
{
// The visible flag joined the archive with version 6.41.
constexpr int kVersionWithVisibleFlag = 0x60410;

BOOL ArchiveHasVisibleFlag()
{
    CKVXPWorkspace* pWorkspace = GetWorkspace();
    // -1 (no stored version) is below the threshold as well.
    return pWorkspace != nullptr && pWorkspace->GetStoredVersion() >= kVersionWithVisibleFlag;
}

CFrameWnd* ActiveInPlaceFrame()
{
    CWinThread* pThread = AfxGetThread();
    if (pThread == nullptr)
        return nullptr;
    return DYNAMIC_DOWNCAST(COleIPFrameWnd, pThread->m_pActiveWnd);
}

BOOL IsWindowOrDescendant(HWND hWndControl, HWND hWnd)
{
    return hWndControl != nullptr && hWnd != nullptr && (hWnd == hWndControl || ::IsChild(hWndControl, hWnd));
}
} // namespace

CKVXPToolbarButton::CKVXPToolbarButton()
    : m_bUserButton(FALSE), m_nID(0), m_nStyle(0), m_bText(FALSE), m_bImage(TRUE), m_bWrap(FALSE),
      m_bAuxFlag(TRUE), m_bTextBelow(FALSE), m_bDragFromCollection(FALSE), m_dwdItemData(0), m_rect(0, 0, 0, 0),
      m_iImage(-1), m_iUserImage(-1), m_bLocked(FALSE), m_bHiddenByLayout(FALSE), m_sizeLabel(0, 0),
      m_wSkipFaceFill(0), m_bOnToolbarLook(FALSE), m_bHorz(TRUE), m_bCustomizeLook(FALSE), m_bVisible(TRUE),
      m_pWndParent(nullptr), m_bOnGlass(FALSE), m_nAuxWord(0), m_bFrameDrewImage(FALSE), m_bPasting(FALSE),
      m_bNoCustomize(FALSE), m_nDisplayMode(0), m_bWidthDragging(FALSE), m_bStyleApplied(TRUE),
      m_bContentDialogForTwins(FALSE), m_bCreatingForDialog(FALSE), m_bContentDialogCancel(TRUE),
      m_bContentDialogAllowed(FALSE), m_nDrawState(-1), m_pToolTip(nullptr), m_bDrawingHighlighted(FALSE),
      m_bLabelSection15(FALSE), m_bInMenu(FALSE), m_pContentDialog(nullptr)
{
}

CKVXPToolbarButton::CKVXPToolbarButton(UINT uiID, int iImage, LPCWSTR lpszText, BOOL bUserButton, BOOL bLocked)
    : CKVXPToolbarButton()
{
    m_bLocked = bLocked;
    m_nID = uiID;
    m_bUserButton = bUserButton;
    if (iImage == -2)
        iImage = GetCmdImage(uiID, FALSE);
    SetImageIndex(iImage);
    m_strText = lpszText != nullptr ? lpszText : L"";

    if (m_nID == 0 || m_bLocked)
        return;
    CKVXPCommandManager* pCmdMgr = GetCommandManager();
    const int nIndex = m_bUserButton ? m_iUserImage : m_iImage;
    if (nIndex == -1)
    {
        if (m_bUserButton)
            m_iUserImage = pCmdMgr->GetCmdImage(m_nID, TRUE);
        else
            m_iImage = pCmdMgr->GetCmdImage(m_nID, FALSE);
    }
    else
    {
        pCmdMgr->SetCmdImage(m_nID, nIndex, m_bUserButton);
    }
}

CKVXPToolbarButton::~CKVXPToolbarButton() = default;

void CKVXPToolbarButton::CopyButtonFrom(const CKVXPToolbarButton& src)
{
    m_nID = src.m_nID;
    m_bLocked = src.m_bLocked;
    m_bUserButton = src.m_bUserButton;
    m_nStyle = src.m_nStyle;
    SetImageIndex(src.m_bUserButton ? src.m_iUserImage : src.m_iImage);
    m_strText = src.m_strText;
    m_bText = src.m_bText;
    m_bImage = src.m_bImage;
    m_bWrap = src.m_bWrap;
    m_strSecondText = src.m_strSecondText;
    m_bVisible = src.m_bVisible;
    m_dwdItemData = src.m_dwdItemData;
    m_bNoCustomize = src.m_bNoCustomize;
    m_nDisplayMode = src.m_nDisplayMode;
    m_strAccTestingName = src.m_strAccTestingName;
    m_bContentDialogCancel = src.m_bContentDialogCancel;
    m_bContentDialogForTwins = src.m_bContentDialogForTwins;
    m_bLabelSection15 = src.m_bLabelSection15;
    m_bInMenu = src.m_bInMenu;
    m_bDragFromCollection = FALSE;
}

void CKVXPToolbarButton::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    const BOOL bVisibleFlag = ArchiveHasVisibleFlag();
    if (ar.IsStoring())
    {
        ar << m_nID << m_nStyle << GetImage() << m_strText << m_bUserButton << m_bDragFromCollection << m_bText
           << m_bImage;
        if (bVisibleFlag)
            ar << m_bVisible;
        return;
    }

    int iImage = -1;
    ar >> m_nID >> m_nStyle >> iImage >> m_strText >> m_bUserButton >> m_bDragFromCollection >> m_bText >>
        m_bImage;
    if (bVisibleFlag)
        ar >> m_bVisible;
    // Which of the two indexes it names is known only once the user-image flag has been read.
    SetImageIndex(iImage);
}

WCHAR AFXAPI CKVXPToolbarButton::GetLabelMnemonic(const CString& strLabel, CKVXPLocalizationContext* pContext)
{
    if (strLabel.IsEmpty())
        return 0;
    CString strText = strLabel;
    const int nTab = strText.Find(L'\t');
    if (nTab >= 0)
        strText = strText.Left(nTab);
    CKVXPLocalizationContext contextNone;
    GetLocalizationManager()->TranslateText(strText, KVXPLocalizedCommandLabel,
                                            pContext != nullptr ? pContext : &contextNone, TRUE);
    return GetUtilities()->GetMnemonicChar(strText);
}

VARIANT* CKVXPToolbarButton::GetValueAsVariant(VARIANT* pOut, VARTYPE /*vt*/)
{
    if (pOut != nullptr)
        ::VariantInit(pOut);
    return pOut;
}

void CKVXPToolbarButton::AttachToParent(CWnd* pWndParent)
{
    m_bOnToolbarLook = FALSE;
    m_bCustomizeLook = FALSE;
    m_pWndParent = pWndParent;
    if (pWndParent == nullptr)
        return;

    if (CKVXPToolBar* pBar = DYNAMIC_DOWNCAST(CKVXPToolBar, pWndParent))
    {
        m_bOnToolbarLook = pBar->UsesButtonPadding();
        m_bCustomizeLook = pBar->IsBarCustomizing();
    }

    if (CKVXPToolBar::AreContentDialogsEnabled() && CanShowInContentDialog() && static_cast<int>(m_nID) > 0)
        CKVXPToolBar::AddContentDialogCommand(m_nID);
}

BOOL CKVXPToolbarButton::CopyToMenuButton(CKVXPToolbarMenuButton& menuButton)
{
    if (m_strText.IsEmpty())
    {
        CString strTip;
        GetUtilities()->GetCommandTooltipText(&strTip, m_nID);
        if (!strTip.IsEmpty())
            menuButton.m_strText = strTip;
    }
    return TRUE;
}

BOOL CKVXPToolbarButton::IsCustomizable() const
{
    if (IsStandardCommand(m_nID) || s_lstNonCustomizableCommands.Find(m_nID) != nullptr)
        return FALSE;
    return !m_bNoCustomize;
}

BOOL CKVXPToolbarButton::FillToolTipInfo(CWnd* /*pWnd*/, TOOLINFO* /*pTI*/)
{
    // Only the library's own frame kinds fill tool info for a button; any other frame gives nothing.
    return FALSE;
}

void CKVXPToolbarButton::ReleaseFocus()
{
    const HWND hWndControl = GetControlHwnd();
    if (hWndControl == nullptr || !IsWindowOrDescendant(hWndControl, ::GetFocus()))
        return;
    CWnd* pTarget = ActiveInPlaceFrame();
    if (pTarget == nullptr)
        pTarget = GetTopLevelParentFrame(CWnd::FromHandle(hWndControl));
    if (pTarget != nullptr && ::IsWindow(pTarget->GetSafeHwnd()))
        pTarget->SetFocus();
}

void CKVXPToolbarButton::ResolveImage()
{
    if (m_bUserButton || static_cast<int>(m_nID) <= 0)
        return;

    int iImage = -1;
    if (CKVXPToolBar::LookupDefaultImage(m_nID, iImage) && iImage >= 0)
    {
        SetImageIndex(iImage);
        return;
    }
    if (!m_bImage)
        return;
    m_bImage = FALSE;
    m_bText = TRUE;
    if (m_strText.IsEmpty())
        GetUtilities()->GetCommandTooltipText(&m_strText, m_nID);
}

void CKVXPToolbarButton::EnableControl(BOOL bEnable)
{
    const HWND hWndControl = GetControlHwnd();
    if (hWndControl != nullptr)
        ::EnableWindow(hWndControl, bEnable);
}

BOOL CKVXPToolbarButton::IsControlVisible() const
{
    const HWND hWndControl = GetControlHwnd();
    return hWndControl != nullptr && (::GetWindowLongW(hWndControl, GWL_STYLE) & WS_VISIBLE) != 0;
}

BOOL CKVXPToolbarButton::OwnsWindow(HWND hWnd) const
{
    return IsWindowOrDescendant(GetControlHwnd(), hWnd);
}

BOOL CKVXPToolbarButton::ControlHasFocus() const
{
    return IsWindowOrDescendant(GetControlHwnd(), ::GetFocus());
}

BOOL CKVXPToolbarButton::IsFirstInGroup() const
{
    CKVXPToolBar* pBar = DYNAMIC_DOWNCAST(CKVXPToolBar, m_pWndParent);
    if (pBar == nullptr)
        return FALSE;
    const int nCount = pBar->GetButtonCount();
    if (pBar->GetCustomizeButton() != nullptr && nCount > 0 && pBar->GetButtonAt(nCount - 1) == this)
        return FALSE;

    BOOL bFirst = TRUE;
    for (int i = 0; i < nCount; i++)
    {
        const CKVXPToolbarButton* pButton = pBar->GetButtonAt(i);
        if (pButton == this)
            return bFirst;
        if (pButton != nullptr && pButton->m_bVisible)
            bFirst = pButton->m_bWrap || pButton->IsSeparator() || pButton->GetControlHwnd() != nullptr;
    }
    return FALSE;
}

BOOL CKVXPToolbarButton::IsLastInGroup() const
{
    CKVXPToolBar* pBar = DYNAMIC_DOWNCAST(CKVXPToolBar, m_pWndParent);
    if (pBar == nullptr)
        return FALSE;
    int nLast = pBar->GetButtonCount() - 1;
    if (pBar->GetCustomizeButton() != nullptr && nLast >= 0)
    {
        if (pBar->GetButtonAt(nLast) == this)
            return FALSE;
        nLast--;
    }

    BOOL bLast = TRUE;
    for (int i = nLast; i >= 0; i--)
    {
        const CKVXPToolbarButton* pButton = pBar->GetButtonAt(i);
        if (pButton == this)
            return bLast || m_bWrap;
        if (pButton != nullptr && pButton->m_bVisible)
            bLast = pButton->IsSeparator() || pButton->GetControlHwnd() != nullptr;
    }
    return FALSE;
}

BOOL CKVXPToolbarButton::GetShortcutText(CString& strText)
{
    // Shortcuts come from the keyboard manager: the frame's own table first, then the active child's.
    strText.Empty();
    if (GetKeyboardManager() == nullptr)
        return FALSE;
    CFrameWnd* pFrame = m_pWndParent != nullptr ? m_pWndParent->GetTopLevelFrame() : nullptr;
    if (pFrame == nullptr)
        pFrame = DYNAMIC_DOWNCAST(CFrameWnd, AfxGetMainWnd());
    if (pFrame == nullptr)
        return FALSE;
    if (CKVXPKeyboardManager::GetShortcutText(m_nID, strText, pFrame, TRUE))
        return TRUE;
    CFrameWnd* pActive = pFrame->GetActiveFrame();
    return pActive != nullptr && pActive != pFrame &&
           CKVXPKeyboardManager::GetShortcutText(m_nID, strText, pActive, FALSE);
}

BOOL CKVXPToolbarButton::GetAccTestingName(CString& strName)
{
    if ((GetGlobalData()->m_nAccTestingFlags & 1) == 0 || m_strAccTestingName.IsEmpty())
        return FALSE;
    strName = m_strAccTestingName;
    return TRUE;
}

void CKVXPToolbarButton::RedrawButton()
{
    if (m_pWndParent == nullptr || !::IsWindow(m_pWndParent->GetSafeHwnd()) || m_rect.IsRectEmpty())
        return;
    m_pWndParent->RedrawWindow(m_rect, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CKVXPToolbarButton::RedrawControl()
{
    const HWND hWndControl = GetControlHwnd();
    if (hWndControl != nullptr)
        ::RedrawWindow(hWndControl, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void CKVXPToolbarButton::GetDisplayText(CString& strText)
{
    strText = m_strText;
    if (strText.IsEmpty() && m_nID != 0)
        GetUtilities()->GetCommandTooltipText(&strText, m_nID);
    const int nTab = strText.Find(L'\t');
    if (nTab >= 0)
        strText = strText.Left(nTab);

    CKVXPLocalizationContext context;
    context.nID = m_nID;
    context.pOwner = this;
    GetLocalizationManager()->TranslateText(
        strText, m_bLabelSection15 ? KVXPLocalizedControlValue : KVXPLocalizedCommandLabel, &context, TRUE);

    GetUtilities()->RemoveMnemonic(strText, FALSE);
}

void CKVXPToolbarButton::SetImageIndex(int iImage)
{
    if (m_nStyle & TBBS_SEPARATOR)
    {
        m_iImage = iImage;
        return;
    }
    if (m_bUserButton)
        m_iUserImage = iImage;
    else
        m_iImage = iImage;

    if (!m_bLocked && m_nID != 0)
    {
        CKVXPCommandManager* pCmdMgr = GetCommandManager();
        if (iImage == -1)
        {
            m_iImage = pCmdMgr->GetCmdImage(m_nID, FALSE);
            m_iUserImage = pCmdMgr->GetCmdImage(m_nID, TRUE);
            if (m_iImage == -1 && !m_bUserButton)
                m_bUserButton = TRUE;
        }
        else if (m_bUserButton || s_bUpdateImages)
        {
            pCmdMgr->SetCmdImage(m_nID, iImage, m_bUserButton);
        }
    }

    // Without an image to show, the label stands in for it.
    if ((m_bUserButton ? m_iUserImage : m_iImage) < 0)
    {
        m_bImage = FALSE;
        m_bText = TRUE;
    }
}

void CKVXPToolbarButton::SetButtonRect(const CRect& rect)
{
    if (rect == m_rect)
        return;
    m_rect = rect;
    RepositionControl();
}

void CKVXPToolbarButton::SetControlAeroMode(BOOL bOnGlass)
{
    m_bOnGlass = bOnGlass;
    const HWND hWndControl = GetControlHwnd();
    if (hWndControl != nullptr)
        ::SendMessageW(hWndControl, KVXM_ONSETCONTROLAERO, static_cast<WPARAM>(bOnGlass), 0);
}

BOOL AFXAPI CKVXPToolbarButton::TrackControlMenu(UINT uiMenuResID, CWnd* pCtrl, CPoint point)
{
    if (uiMenuResID == 0 || AfxGetSafeHwnd(pCtrl) == nullptr)
        return FALSE;
    HMENU hMenu = ::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(uiMenuResID));
    HMENU hPopup = hMenu != nullptr ? ::GetSubMenu(hMenu, 0) : nullptr;
    if (hPopup == nullptr)
    {
        if (hMenu != nullptr)
            ::DestroyMenu(hMenu);
        return FALSE;
    }
    const HWND hParent = ::GetParent(pCtrl->GetSafeHwnd());
    ::TrackPopupMenu(hPopup, TPM_CENTERALIGN | TPM_LEFTBUTTON, point.x, point.y, 0,
                     hParent != nullptr ? hParent : pCtrl->GetSafeHwnd(), nullptr);
    ::DestroyMenu(hMenu);
    return TRUE;
}

CString CKVXPToolbarButton::GetControlToolTipText(LPCWSTR lpszText)
{
    CString strOwn;
    if (QueryToolTipText(strOwn))
        return strOwn;
    return lpszText == nullptr ? L"" : lpszText;
}

void CKVXPToolbarButton::AddControlToToolTip(CToolTipCtrl* pToolTip, CWnd* pControl, const CString& strText)
{
    CRect rectClient;
    pControl->GetClientRect(&rectClient);
    pToolTip->AddTool(pControl, strText, rectClient, 0);
}

#include "toolbars/ToolBar.h"

#include <algorithm>

#include "core/GlobalData.h"
#include "core/TooltipManager.h"
#include "themes/VisualManager.h"
#include "toolbars/CommandUsage.h"
#include "toolbars/LibraryResourceScope.h"
#include "toolbars/ToolbarButton.h"
#include "toolbars/ToolbarDragDrop.h"

IMPLEMENT_DYNCREATE(CKVXPToolBar, CKVXPBaseToolBar)

BOOL CKVXPToolBar::s_bCustomizeMode = FALSE;
COLORREF CKVXPToolBar::s_clrTextPressed = static_cast<COLORREF>(-1);

CKVXPImageStrip CKVXPToolBar::s_Images;
CKVXPImageStrip CKVXPToolBar::s_ColdImages;
CKVXPImageStrip CKVXPToolBar::s_DisabledImages;
CKVXPImageStrip CKVXPToolBar::s_LargeImages;
CKVXPImageStrip CKVXPToolBar::s_LargeColdImages;
CKVXPImageStrip CKVXPToolBar::s_LargeDisabledImages;
CKVXPImageStrip CKVXPToolBar::s_MenuImages;
CKVXPImageStrip CKVXPToolBar::s_DisabledMenuImages;
CKVXPImageStrip* CKVXPToolBar::s_pUserImages = nullptr;
CKVXPImageStrip CKVXPToolBar::s_UserImagesScaled;
CSize CKVXPToolBar::s_sizeButton(23, 22);
CSize CKVXPToolBar::s_sizeImage(16, 15);
CSize CKVXPToolBar::s_sizeCurButton(23, 22);
CSize CKVXPToolBar::s_sizeCurImage(16, 15);
CSize CKVXPToolBar::s_sizeMenuImage(-1, -1);
CSize CKVXPToolBar::s_sizeMenuButton(-1, -1);
BOOL CKVXPToolBar::s_bForceMenuImages20 = FALSE;
BOOL CKVXPToolBar::s_bNoDpiScaling = FALSE;
BOOL CKVXPToolBar::s_bSizesFrozen = FALSE;
BOOL CKVXPToolBar::s_bAutoDisabledImages = FALSE;
CKVXPToolBar* CKVXPToolBar::s_pSelToolbar = nullptr;
BOOL CKVXPToolBar::s_bAltCustomization = TRUE;
BOOL CKVXPToolBar::s_bAltCustomizing = FALSE;
CList<UINT, UINT> CKVXPToolBar::s_lstNonPermittedCommands;
BOOL CKVXPToolBar::s_bKeepNonPermittedHidden = FALSE;
CList<UINT, UINT> CKVXPToolBar::s_lstBasicCommands;
CMap<UINT, UINT, int, int> CKVXPToolBar::s_DefaultImages;
BOOL CKVXPToolBar::s_bShowTooltips = TRUE;
BOOL CKVXPToolBar::s_bShowShortcutKeys = TRUE;
BOOL CKVXPToolBar::s_bLargeIcons = FALSE;
BOOL CKVXPToolBar::s_bMenuAnimation = FALSE;
BOOL CKVXPToolBar::s_bRecentlyUsedMenus = TRUE;
BOOL CKVXPToolBar::s_bMenuShadows = TRUE;
BOOL CKVXPToolBar::s_bShowAllMenusAfterDelay = TRUE;
HHOOK CKVXPToolBar::s_hookMouse = nullptr;
CKVXPToolBar* CKVXPToolBar::s_pLastHookedToolbar = nullptr;
CString CKVXPToolBar::s_strDragText;
BOOL CKVXPToolBar::s_bContentDialogs = FALSE;
int CKVXPToolBar::s_nContentDialogOption = 0;
CMap<UINT, UINT, BOOL, BOOL> CKVXPToolBar::s_ContentDialogCommands;
CMap<UINT, UINT, BOOL, BOOL> CKVXPToolBar::s_ContentDialogExcluded;
BOOL CKVXPToolBar::s_bForceContentDialog = FALSE;
CWnd* CKVXPToolBar::s_pContentDialogParent = nullptr;
COLORREF CKVXPToolBar::s_clrToolbarText = static_cast<COLORREF>(-1);

namespace
{
CObList& AllToolbars()
{
    static CObList s_lstToolbars(10);
    return s_lstToolbars;
}

constexpr UINT kTooltipKindToolbar = 2;
constexpr UINT_PTR kAccessibilityTimer = 20;

// Mirroring would turn the toolbar's pictures around in right-to-left frames: the bars mirror their layout only.
void DisallowMirroring(std::initializer_list<CKVXPImageStrip*> strips)
{
    for (CKVXPImageStrip* pStrip : strips)
        pStrip->AllowMirroring(FALSE);
}
} // namespace

BEGIN_MESSAGE_MAP(CKVXPToolBar, CKVXPBaseToolBar)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    // Mouse interaction and command dispatch.
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_CANCELMODE()
    ON_WM_MOUSELEAVE()
    ON_WM_SETCURSOR()
    ON_WM_RBUTTONDOWN()
    ON_MESSAGE(WM_HELPHITTEST, OnHelpHitTest)
    // Layout.
    ON_WM_SIZE()
    ON_WM_WINDOWPOSCHANGING()
    ON_WM_WINDOWPOSCHANGED()
    ON_WM_NCHITTEST()
    ON_WM_SETTINGCHANGE()
    ON_MESSAGE(WM_DPICHANGED_AFTERPARENT, OnDpiChangedAfterParent)
    ON_REGISTERED_MESSAGE(KVXM_POSTDPICHANGED, OnPostDpiChanged)
    // Drawing and image collections.
    ON_WM_ERASEBKGND()
    ON_WM_CTLCOLOR()
    ON_WM_SYSCOLORCHANGE()
    // Customization mode and notifications.
    ON_WM_CONTEXTMENU()
    ON_WM_SHOWWINDOW()
    ON_COMMAND_RANGE(16910, 16918, OnCustomizeMenuCommand)
    ON_REGISTERED_MESSAGE(KVXTOOLBAR_RESETRPROMPT, OnResetPromptMessage)
END_MESSAGE_MAP()

CKVXPToolBar::CKVXPToolBar()
    : m_bLocked(FALSE), m_bFollowsLargeIcons(TRUE), m_bHiddenFromToolbarList(FALSE), m_bCannotClose(FALSE),
      m_bTextLabels(FALSE), m_bLabelsTaller(FALSE), m_nLabelHeight(0), m_sizeButtonLocked(23, 22),
      m_sizeImageLocked(16, 15), m_sizeCurButtonLocked(23, 22), m_sizeCurImageLocked(16, 15), m_bNoDpiScaling(FALSE),
      m_bDpiChangePending(FALSE), m_iButtonCapture(-1), m_iHighlighted(-1), m_iSelected(-1), m_iHot(-1),
      m_bGripperHot(FALSE), m_lstButtons(10), m_lstOrigButtons(10), m_lstResetButtons(10),
      m_bOriginalItemsChanged(FALSE), m_bRememberFocus(TRUE), m_bFloating(FALSE), m_pDropTarget(nullptr),
      m_pToolTip(nullptr), m_nTooltipsCount(0), m_iDragIndex(-1), m_rectDrag(0, 0, 0, 0), m_pDragButton(nullptr),
      m_ptStartDrag(-1, -1), m_bIsDragCopy(FALSE), m_bStretchButton(FALSE), m_rectTrack(0, 0, 0, 0),
      m_iImagesOffset(0), m_uiOriginalResID(0), m_bTracked(FALSE), m_ptLastMouse(-1, -1), m_bMenuMode(FALSE),
      m_pWndLastCapture(nullptr), m_bDisableControlsIfNoHandler(TRUE), m_bRouteCommandsViaFrame(TRUE),
      m_bDisableCustomize(FALSE), m_sizeLast(0, 0), m_AcceleratorKeys(10), m_bDrawBorder(TRUE),
      m_bGrayDisabledButtons(TRUE), m_bIgnoreSetText(FALSE), m_nMaxLen(0), m_pCustomizeButton(nullptr),
      m_iCustomizeCmdId(-1), m_bAddRemoveList(FALSE), m_bHasDockingPartner(FALSE), m_bDockingPartnerFirst(FALSE),
      m_pDockingPartner(nullptr), m_iAccHotItem(-10), m_bRoundedCorners(FALSE), m_bSuspendLayout(FALSE),
      m_nLibraryResources(0), m_bUseDefaultMenuButtonSize(FALSE), m_bHideForbiddenMenus(FALSE), m_nHorzHitMargin(0),
      m_bAlwaysCustomizing(FALSE), m_bDerivedImageOption(FALSE), m_bLargeMenuImages(FALSE), m_nFirstRowEnd(-1),
      m_nAccChildCounter(0)
{
    m_AcceleratorKeys.InitHashTable(17);
    DisallowMirroring({&m_Images, &m_ColdImages, &m_DisabledImages, &m_LargeImages, &m_LargeColdImages,
                       &m_LargeDisabledImages, &m_MenuImages, &m_DisabledMenuImages, &s_Images, &s_ColdImages,
                       &s_DisabledImages, &s_LargeImages, &s_LargeColdImages, &s_LargeDisabledImages, &s_MenuImages,
                       &s_DisabledMenuImages});
}

CKVXPToolBar::~CKVXPToolBar()
{
    // A bar deleted while its window still exists never sees its own WM_DESTROY: the list must not keep it.
    CObList& lstToolbars = AllToolbars();
    if (POSITION pos = lstToolbars.Find(this); pos != nullptr)
        lstToolbars.RemoveAt(pos);
    if (s_pSelToolbar == this)
        s_pSelToolbar = nullptr;
    if (s_pLastHookedToolbar == this)
        s_pLastHookedToolbar = nullptr;
    DeleteButtonList(m_lstOrigButtons);
    DeleteButtonList(m_lstResetButtons);
    RemoveAllButtons();
    m_AcceleratorKeys.RemoveAll();
    for (CKVXPImageStrip* pStrip : {&m_Images, &m_ColdImages, &m_DisabledImages, &m_LargeImages, &m_LargeColdImages,
                                    &m_LargeDisabledImages, &m_MenuImages, &m_DisabledMenuImages})
        pStrip->Clear();
    delete m_pDropTarget;
    m_pDropTarget = nullptr;
    if (s_pSelToolbar == this)
        s_pSelToolbar = nullptr;
    if (s_pLastHookedToolbar == this)
        s_pLastHookedToolbar = nullptr;
}

void AFXAPI CKVXPToolBar::DeleteButtonList(CObList& lst)
{
    while (!lst.IsEmpty())
        delete lst.RemoveHead();
}

// ---------------------------------------------------------------------------------------------------------------
// Creation and destruction.

BOOL CKVXPToolBar::CreateToolbar(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    return CreateToolbarEx(pParentWnd, 0x0800, dwStyle, CRect(1, 1, 1, 1), nID);
}

BOOL CKVXPToolBar::CreateToolbarEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, CRect rcBorders, UINT nID)
{
    rcBorders.left = std::max(rcBorders.left, 1L);
    rcBorders.top = std::max(rcBorders.top, 1L);
    SetBorders(&rcBorders);

    DWORD dwBarStyle = (dwStyle | 0x400000) & 0x40FFFF;
    if (nID == AFX_IDW_TOOLBAR)
        dwBarStyle |= 0x8;
    SetControlBarStyle(dwBarStyle);

    AfxInitCommonControls(ICC_BAR_CLASSES);
    CString strClass;
    GetGlobalData()->RegisterWindowClass(&strClass, L"KVXPToolBar");

    const DWORD dwWndStyle = (((dwStyle & 0xFFBF0000) | dwCtrlStyle | 0x4C) & ~static_cast<DWORD>(0x2));
    // A toolbar may be hidden by the user (the frame's list of toolbars offers it) unless it says otherwise.
    constexpr DWORD kToolbarBarFlags = KVXP_CBRS_FLAG_FLOAT | KVXP_CBRS_FLAG_DOCK | KVXP_CBRS_FLAG_CLOSE;
    return CreateBar(strClass, dwWndStyle, CRect(0, 0, 0, 0), pParentWnd, nID, kToolbarBarFlags);
}

int CKVXPToolBar::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CKVXPBaseToolBar::OnCreate(lpCreateStruct) == -1)
        return -1;

    CFrameWnd* pTopFrame = GetTopLevelFrame();
    if (pTopFrame != nullptr)
        CKVXPImageStrip::SetRightToLeft((pTopFrame->GetExStyle() & WS_EX_LAYOUTRTL) != 0);

    if (m_pDropTarget == nullptr)
        m_pDropTarget = new CKVXPToolbarDropTarget;
    // Without OLE on this thread registration fails; the bar then simply takes no customize drops.
    m_pDropTarget->Register(this);

    m_penDrag.CreatePen(PS_SOLID, 1, GetGlobalData()->m_clrBarText);
    CKVXPTooltipManager::CreateToolTip(m_pToolTip, this, kTooltipKindToolbar);

    CKVXPVisualManager* pVisualManager = CKVXPVisualManager::GetCurrent();
    m_bRoundedCorners = pVisualManager != nullptr && pVisualManager->HasToolbarRoundedCorners(this);
    UpdateWindowRegion();

    AllToolbars().AddTail(this);
    return 0;
}

void CKVXPToolBar::OnDestroy()
{
    KillTimer(kAccessibilityTimer);
    // The registration holds the window: it cannot be revoked once the window is gone.
    if (m_pDropTarget != nullptr)
        m_pDropTarget->Revoke();
    m_penDrag.DeleteObject();
    CKVXPTooltipManager::DeleteToolTip(m_pToolTip);
    m_nTooltipsCount = 0;
    CKVXPBaseToolBar::OnDestroy();
    if (s_pSelToolbar == this)
        s_pSelToolbar = nullptr;
    if (s_pLastHookedToolbar == this)
        s_pLastHookedToolbar = nullptr;
    CObList& lstToolbars = AllToolbars();
    if (POSITION pos = lstToolbars.Find(this); pos != nullptr)
        lstToolbars.RemoveAt(pos);
}

const CObList& AFXAPI CKVXPToolBar::GetAllToolbars()
{
    return AllToolbars();
}

BOOL AFXAPI CKVXPToolBar::IsLiveToolbar(const CKVXPToolBar* pBar)
{
    const HWND hWnd = AfxGetSafeHwnd(pBar);
    return hWnd != nullptr && ::IsWindow(hWnd) && CWnd::FromHandlePermanent(hWnd) == pBar;
}

// ---------------------------------------------------------------------------------------------------------------
// The button list.

CKVXPToolbarButton* CKVXPToolBar::GetButtonAt(int iIndex) const
{
    if (iIndex < 0 || iIndex >= GetButtonCount())
        return nullptr;
    POSITION pos = m_lstButtons.FindIndex(iIndex);
    return pos != nullptr ? static_cast<CKVXPToolbarButton*>(m_lstButtons.GetAt(pos)) : nullptr;
}

int CKVXPToolBar::IndexOfButton(const CKVXPToolbarButton* pButton) const
{
    int iIndex = 0;
    for (POSITION pos = m_lstButtons.GetHeadPosition(); pos != nullptr; ++iIndex)
    {
        if (m_lstButtons.GetNext(pos) == pButton)
            return iIndex;
    }
    return -1;
}

int CKVXPToolBar::FindCommandIndex(UINT nID, int iStart) const
{
    int iIndex = 0;
    for (POSITION pos = m_lstButtons.GetHeadPosition(); pos != nullptr; ++iIndex)
    {
        auto* pButton = static_cast<CKVXPToolbarButton*>(m_lstButtons.GetNext(pos));
        if (iIndex >= iStart && pButton->m_nID == nID)
            return iIndex;
    }
    return -1;
}

CKVXPToolbarButton* CKVXPToolBar::FindButtonById(UINT nID) const
{
    return GetButtonAt(FindCommandIndex(nID, 0));
}

UINT CKVXPToolBar::GetButtonIdAt(int iIndex) const
{
    const CKVXPToolbarButton* pButton = GetButtonAt(iIndex);
    return pButton != nullptr ? pButton->m_nID : 0;
}

UINT CKVXPToolBar::GetButtonStyleAt(int iIndex) const
{
    const CKVXPToolbarButton* pButton = GetButtonAt(iIndex);
    return pButton != nullptr ? pButton->m_nStyle : 0;
}

CString CKVXPToolBar::GetButtonTextAt(int iIndex) const
{
    const CKVXPToolbarButton* pButton = GetButtonAt(iIndex);
    return pButton != nullptr ? pButton->m_strText : CString();
}

BOOL CKVXPToolBar::SetButtonTextAt(int iIndex, LPCWSTR lpszText)
{
    CKVXPToolbarButton* pButton = GetButtonAt(iIndex);
    if (pButton == nullptr)
        return FALSE;
    pButton->m_strText = lpszText != nullptr ? lpszText : L"";
    return TRUE;
}

CRect CKVXPToolBar::GetButtonRectAt(int iIndex) const
{
    const CKVXPToolbarButton* pButton = GetButtonAt(iIndex);
    return pButton != nullptr ? pButton->m_rect : CRect(0, 0, 0, 0);
}

void CKVXPToolBar::SetButtonStyleAt(int iIndex, UINT nStyle)
{
    CKVXPToolbarButton* pButton = GetButtonAt(iIndex);
    if (pButton == nullptr)
        return;
    const UINT nOldStyle = pButton->m_nStyle;
    if (nOldStyle == nStyle && pButton->m_bStyleApplied)
        return;
    if ((nStyle & TBBS_DISABLED) != 0)
        nStyle &= ~static_cast<UINT>(TBBS_PRESSED);
    pButton->SetStyleFlags(nStyle);
    // A button held down throughout is already drawn pressed.
    if ((nOldStyle & TBBS_PRESSED) != 0 && (nStyle & TBBS_PRESSED) != 0)
        return;
    if (GetSafeHwnd() != nullptr)
    {
        InvalidateButton(iIndex);
        UpdateWindow();
    }
}

void CKVXPToolBar::SetButtonInfo(int iIndex, LPCWSTR lpszText, BOOL bShowText, BOOL bShowImage)
{
    CKVXPToolbarButton* pButton = GetButtonAt(iIndex);
    if (pButton == nullptr)
        return;
    if (bShowText)
    {
        if (lpszText != nullptr)
            pButton->m_strText = lpszText;
        else
            LoadButtonText(pButton);
    }
    pButton->m_bText = bShowText;
    pButton->m_bImage = bShowImage;
}

BOOL AFXAPI CKVXPToolBar::IsCommandPermitted(UINT nID)
{
    return s_lstNonPermittedCommands.Find(nID) == nullptr;
}

int CKVXPToolBar::InsertButtonObject(CKVXPToolbarButton* pButton, int iInsertAt)
{
    if (pButton == nullptr)
        return -1;
    if (!IsCommandPermitted(pButton->m_nID) && !s_bKeepNonPermittedHidden)
        return -1;
    const int nCount = GetButtonCount();
    if (iInsertAt == -1)
        iInsertAt = nCount;
    if (iInsertAt < 0 || iInsertAt > nCount)
        return -1;

    if (iInsertAt == nCount)
    {
        // The chevron stays the last button.
        POSITION posCustomize =
            m_pCustomizeButton != nullptr ? m_lstButtons.Find(m_pCustomizeButton) : nullptr;
        if (posCustomize != nullptr)
        {
            m_lstButtons.InsertBefore(posCustomize, pButton);
            iInsertAt = nCount - 1;
        }
        else
        {
            m_lstButtons.AddTail(pButton);
        }
    }
    else
    {
        m_lstButtons.InsertBefore(m_lstButtons.FindIndex(iInsertAt), pButton);
    }
    pButton->AttachToParent(this);
    return iInsertAt;
}

int CKVXPToolBar::InsertButtonCopy(const CKVXPToolbarButton& button, int iInsertAt)
{
    CRuntimeClass* pClass = button.GetRuntimeClass();
    CObject* pObject = pClass != nullptr ? pClass->CreateObject() : nullptr;
    if (pObject == nullptr)
        return -1;
    if (!pObject->IsKindOf(RUNTIME_CLASS(CKVXPToolbarButton)))
    {
        delete pObject;
        return -1;
    }
    auto* pCopy = static_cast<CKVXPToolbarButton*>(pObject);
    pCopy->CopyButtonFrom(button);
    const int iIndex = InsertButtonObject(pCopy, iInsertAt);
    if (iIndex < 0)
        delete pCopy;
    return iIndex;
}

int CKVXPToolBar::InsertSeparator(int iInsertAt)
{
    if (GetButtonCount() == 0 || iInsertAt == 0)
        return -1;
    auto* pSeparator = new CKVXPToolbarButton;
    pSeparator->m_nStyle = TBBS_SEPARATOR;
    const int iIndex = InsertButtonObject(pSeparator, iInsertAt);
    if (iIndex < 0)
        delete pSeparator;
    return iIndex;
}

void CKVXPToolBar::DeleteButtonAtIndex(int iIndex)
{
    POSITION pos = m_lstButtons.FindIndex(iIndex);
    if (pos == nullptr)
        return;
    auto* pButton = static_cast<CKVXPToolbarButton*>(m_lstButtons.GetAt(pos));
    m_lstButtons.RemoveAt(pos);
    if (pButton == m_pCustomizeButton)
        m_pCustomizeButton = nullptr;
    if (pButton == m_pDragButton)
        m_pDragButton = nullptr;
    pButton->CancelPopupState();
    delete pButton;

    for (int* pIndex : {&m_iSelected, &m_iButtonCapture, &m_iHot})
    {
        if (*pIndex == iIndex)
            *pIndex = -1;
        else if (*pIndex > iIndex)
            --*pIndex;
    }
    m_iHighlighted = m_iHot;
}

BOOL CKVXPToolBar::RemoveButtonAt(int iIndex)
{
    CKVXPToolbarButton* pButton = GetButtonAt(iIndex);
    if (pButton == nullptr)
        return FALSE;
    if (pButton == m_pCustomizeButton && iIndex == GetButtonCount() - 1)
        return FALSE;

    DeleteButtonAtIndex(iIndex);

    // Two separators that now meet collapse into one.
    const CKVXPToolbarButton* pBefore = GetButtonAt(iIndex - 1);
    const CKVXPToolbarButton* pAfter = GetButtonAt(iIndex);
    if (pBefore != nullptr && pAfter != nullptr && pAfter != m_pCustomizeButton && pBefore->IsSeparator() &&
        pAfter->IsSeparator())
        DeleteButtonAtIndex(iIndex);

    // A separator never ends the bar; the first button always stays.
    for (;;)
    {
        int iLast = GetButtonCount() - 1;
        if (m_pCustomizeButton != nullptr && GetButtonAt(iLast) == m_pCustomizeButton)
            --iLast;
        const CKVXPToolbarButton* pLast = GetButtonAt(iLast);
        if (iLast <= 0 || pLast == nullptr || !pLast->IsSeparator())
            break;
        DeleteButtonAtIndex(iLast);
    }

    RebuildMnemonicMap();
    return TRUE;
}

void CKVXPToolBar::RemoveAllButtons()
{
    m_iButtonCapture = -1;
    m_iHot = -1;
    m_iSelected = -1;
    m_iHighlighted = -1;
    m_pDragButton = nullptr;
    while (!m_lstButtons.IsEmpty())
    {
        auto* pButton = static_cast<CKVXPToolbarButton*>(m_lstButtons.RemoveHead());
        pButton->CancelPopupState();
        delete pButton;
    }
    m_pCustomizeButton = nullptr;
    // The map would point at deleted buttons.
    m_AcceleratorKeys.RemoveAll();
}

int CKVXPToolBar::ReplaceButton(UINT nID, const CKVXPToolbarButton& button, BOOL bAll)
{
    int nReplaced = 0;
    for (int iIndex = FindCommandIndex(nID, 0); iIndex >= 0; iIndex = FindCommandIndex(nID, iIndex + 1))
    {
        POSITION pos = m_lstButtons.FindIndex(iIndex);
        auto* pOld = static_cast<CKVXPToolbarButton*>(m_lstButtons.GetAt(pos));
        m_lstButtons.RemoveAt(pos);
        pOld->CancelPopupState();
        delete pOld;
        if (InsertButtonCopy(button, iIndex) < 0)
            return 0;
        ++nReplaced;
        if (!bAll)
            break;
    }
    return nReplaced;
}

int AFXAPI CKVXPToolBar::FindButtonsInAllToolbars(UINT nID, CObList& lstButtons)
{
    lstButtons.RemoveAll();
    if (nID == 0)
        return 0;
    const CObList& lstToolbars = AllToolbars();
    for (POSITION posBar = lstToolbars.GetHeadPosition(); posBar != nullptr;)
    {
        auto* pBar = static_cast<CKVXPToolBar*>(lstToolbars.GetNext(posBar));
        if (!IsLiveToolbar(pBar))
            continue;
        for (POSITION pos = pBar->m_lstButtons.GetHeadPosition(); pos != nullptr;)
        {
            CObject* pObject = pBar->m_lstButtons.GetNext(pos);
            if (static_cast<CKVXPToolbarButton*>(pObject)->m_nID == nID)
                lstButtons.AddTail(pObject);
        }
    }
    return static_cast<int>(lstButtons.GetCount());
}

void AFXAPI CKVXPToolBar::GetCommandValue(VARIANT* pvarOut, UINT nID, VARTYPE vt, DWORD dwFlags)
{
    if (pvarOut == nullptr)
        return;
    HWND hwndMessage = nullptr;
    HWND hwndMessageParam = nullptr;
    if ((dwFlags & 4) != 0)
    {
        if (const MSG* pMsg = AfxGetCurrentMessage(); pMsg != nullptr)
        {
            hwndMessage = pMsg->hwnd;
            hwndMessageParam = reinterpret_cast<HWND>(pMsg->lParam);
        }
    }

    CObList lstButtons;
    FindButtonsInAllToolbars(nID, lstButtons);
    for (POSITION pos = lstButtons.GetHeadPosition(); pos != nullptr;)
    {
        auto* pButton = static_cast<CKVXPToolbarButton*>(lstButtons.GetNext(pos));
        if ((dwFlags & 1) != 0 && pButton->m_bHiddenByLayout)
            continue;
        if ((dwFlags & 4) != 0)
        {
            const HWND hwndControl = pButton->GetControlHwnd();
            if (hwndControl == nullptr || (hwndControl != hwndMessage && hwndControl != hwndMessageParam))
                continue;
        }
        if ((dwFlags & 2) != 0 && !pButton->ControlHasFocus())
            continue;
        pButton->GetValueAsVariant(pvarOut, vt);
        return;
    }
    ::VariantInit(pvarOut);
}

COLORREF CKVXPToolBar::GetButtonTextColor() const
{
    return s_clrToolbarText != static_cast<COLORREF>(-1) ? s_clrToolbarText : GetGlobalData()->m_clrBtnText;
}

// ---------------------------------------------------------------------------------------------------------------
// Virtual routing of the bar's own defaults.

void CKVXPToolBar::ReloadButtonImages()
{
    if (m_bLocked)
        return;
    for (POSITION pos = m_lstButtons.GetHeadPosition(); pos != nullptr;)
        static_cast<CKVXPToolbarButton*>(m_lstButtons.GetNext(pos))->ResolveImage();
    if (GetSafeHwnd() != nullptr && IsFloating())
        AdjustSizeImmediate();
}

void CKVXPToolBar::ApplyFontsToButtons()
{
    for (POSITION pos = m_lstButtons.GetHeadPosition(); pos != nullptr;)
        static_cast<CKVXPToolbarButton*>(m_lstButtons.GetNext(pos))->ApplyFonts();
}

BOOL CKVXPToolBar::LoadButtonText(CKVXPToolbarButton* pButton)
{
    if (pButton == nullptr || pButton->m_nID == 0 || pButton->m_nID == static_cast<UINT>(-1))
        return FALSE;
    CString strResource;
    if (m_nLibraryResources != 0)
    {
        CKVXPLibraryResourceScope scope;
        strResource.LoadString(pButton->m_nID);
    }
    else
    {
        strResource.LoadString(pButton->m_nID);
    }
    const int iNewLine = strResource.Find(L'\n');
    if (iNewLine < 0)
        return FALSE;
    const CString strLabel = strResource.Mid(iNewLine + 1);
    // "&&" keeps one ampersand; a single one only marked the mnemonic.
    CString strText;
    for (int i = 0; i < strLabel.GetLength(); ++i)
    {
        if (strLabel[i] == L'&')
        {
            if (i + 1 < strLabel.GetLength() && strLabel[i + 1] == L'&')
                strText += L'&', ++i;
            continue;
        }
        strText += strLabel[i];
    }
    if (strText.IsEmpty())
        return FALSE;
    pButton->m_strText = strText;
    return TRUE;
}

void CKVXPToolBar::RebuildMnemonicMap()
{
    m_AcceleratorKeys.RemoveAll();
    for (POSITION pos = m_lstButtons.GetHeadPosition(); pos != nullptr;)
    {
        auto* pButton = static_cast<CKVXPToolbarButton*>(m_lstButtons.GetNext(pos));
        if (pButton->IsSeparator() || !pButton->m_bText)
            continue;
        CString strText = pButton->m_strText;
        if (const int iTab = strText.Find(L'\t'); iTab >= 0)
            strText = strText.Left(iTab);
        const WCHAR ch = CKVXPToolbarButton::GetLabelMnemonic(strText);
        if (ch != 0)
            m_AcceleratorKeys.SetAt(ch, pButton);
    }
}

CWnd* CKVXPToolBar::GetOwnerWindow() const
{
    CWnd* pOwner = GetOwner();
    if (pOwner == nullptr)
        pOwner = GetParent();
    if (pOwner == nullptr || (m_bRouteCommandsViaFrame && !pOwner->IsKindOf(RUNTIME_CLASS(CFrameWnd))))
        pOwner = GetTopLevelParentFrame(const_cast<CKVXPToolBar*>(this));
    return pOwner;
}

BOOL CKVXPToolBar::GetButtonShortcutText(CKVXPToolbarButton* pButton, CString& strText)
{
    return pButton != nullptr && pButton->GetShortcutText(strText);
}

BOOL CKVXPToolBar::HandleButtonClick(CKVXPToolbarButton* pButton)
{
    int nResult = 0;
    return pButton != nullptr && pButton->ShowContentDialogForCommand(nResult);
}

void CKVXPToolBar::AdjustAfterChange()
{
    if (GetSafeHwnd() == nullptr)
        return;
    if (IsFloating())
        AdjustSizeImmediate();
    else
        RecalcDockSiteLayout();
}

void CKVXPToolBar::GetClientAreaRect(CRect& rect) const
{
    GetClientRect(rect);
}

int CKVXPToolBar::CountVisibleButtons() const
{
    int nCount = 0;
    for (POSITION pos = m_lstButtons.GetHeadPosition(); pos != nullptr;)
    {
        const auto* pButton = static_cast<const CKVXPToolbarButton*>(m_lstButtons.GetNext(pos));
        if (pButton->m_bVisible && !pButton->m_bHiddenByLayout)
            ++nCount;
    }
    return nCount;
}

// ---------------------------------------------------------------------------------------------------------------
// Class-wide settings.

void AFXAPI CKVXPToolBar::CleanUpStatics()
{
    for (CKVXPImageStrip* pStrip : {&s_Images, &s_ColdImages, &s_DisabledImages, &s_LargeImages, &s_LargeColdImages,
                                    &s_LargeDisabledImages, &s_MenuImages, &s_DisabledMenuImages})
        pStrip->Clear();
    s_DefaultImages.RemoveAll();
    if (CKVXPCommandUsage* pUsage = GetCommandUsage(); pUsage != nullptr)
        pUsage->Reset();
    CKVXPImageStrip::CleanUp();
}

void AFXAPI CKVXPToolBar::AddCommandUsage(UINT nCommand)
{
    if (CKVXPCommandUsage* pUsage = GetCommandUsage(); pUsage != nullptr)
        pUsage->AddCommandUsage(nCommand);
}

void AFXAPI CKVXPToolBar::EnableContentDialogs(BOOL bEnable, int nOption, const CList<UINT, UINT>* pExcluded)
{
    s_bContentDialogs = bEnable;
    s_nContentDialogOption = nOption;
    s_ContentDialogExcluded.RemoveAll();
    if (pExcluded != nullptr)
    {
        for (POSITION pos = pExcluded->GetHeadPosition(); pos != nullptr;)
        {
            const UINT nID = pExcluded->GetNext(pos);
            s_ContentDialogExcluded.SetAt(nID, TRUE);
            s_ContentDialogCommands.RemoveKey(nID);
        }
    }
    if (!bEnable)
        s_ContentDialogCommands.RemoveAll();
}

void AFXAPI CKVXPToolBar::AddContentDialogCommand(UINT nID)
{
    BOOL bExcluded = FALSE;
    if (s_bContentDialogs && !s_ContentDialogExcluded.Lookup(nID, bExcluded))
        s_ContentDialogCommands.SetAt(nID, TRUE);
}

BOOL AFXAPI CKVXPToolBar::IsContentDialogCommand(UINT nID)
{
    BOOL bOffered = FALSE;
    return s_ContentDialogCommands.Lookup(nID, bOffered) && bOffered;
}

BOOL AFXAPI CKVXPToolBar::ShowContentDialog(UINT nID, CWnd* pParent)
{
    if (!IsContentDialogCommand(nID))
        return FALSE;
    CObList lstButtons;
    if (FindButtonsInAllToolbars(nID, lstButtons) == 0)
        return FALSE;
    auto* pButton = static_cast<CKVXPToolbarButton*>(lstButtons.GetHead());

    const BOOL bForcePrev = s_bForceContentDialog;
    CWnd* pParentPrev = s_pContentDialogParent;
    s_bForceContentDialog = TRUE;
    s_pContentDialogParent = pParent;
    int nResult = 0;
    const BOOL bShown = pButton->ShowContentDialogForCommand(nResult);
    s_bForceContentDialog = bForcePrev;
    s_pContentDialogParent = pParentPrev;
    return bShown;
}

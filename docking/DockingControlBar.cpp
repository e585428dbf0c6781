#include "docking/DockingControlBar.h"

#include "core/GlobalData.h"
#include "core/LocalizationManager.h"
#include "core/TooltipManager.h"
#include "core/Utilities.h"
#include "docking/AutoHideDockBar.h"
#include "docking/AutoHideToolBar.h"
#include "docking/BaseTabWnd.h"
#include "docking/BaseTabbedBar.h"
#include "docking/DockManager.h"
#include "docking/MiniFrameWnd.h"
#include "docking/Slider.h"
#include "docking/TabbedControlBar.h"
#include "docking/WindowRects.h"
#include "frames/FrameWnd.h"
#include "themes/VisualManager.h"
#include "toolbars/PopupMenu.h"

const UINT KVXM_ON_PRESS_CLOSE_BUTTON = ::RegisterWindowMessageW(L"KVXM_ON_PRESS_CLOSE_BUTTON");
const UINT KVXM_ON_CONTROLBAR_DPI_CHANGED = ::RegisterWindowMessageW(L"KVXM_ON_CONTROLBAR_DPI_CHANGED");

IMPLEMENT_SERIAL(CKVXPDockingControlBar, CKVXPControlBar, VERSIONABLE_SCHEMA | 2)

int CKVXPDockingControlBar::m_nCaptionVertMargin = 2;
int CKVXPDockingControlBar::m_nCaptionButtonMargin = 2;
BOOL CKVXPDockingControlBar::m_bHideInapplicableButtons = TRUE;
BOOL CKVXPDockingControlBar::m_bShowMenuButton = FALSE;
UINT CKVXPDockingControlBar::m_nHideCheckInterval = 700;
UINT CKVXPDockingControlBar::m_nSlideTimerInterval = 1;
int CKVXPDockingControlBar::m_nSlideSteps = 12;
BOOL CKVXPDockingControlBar::m_bDisableAnimation = FALSE;
UINT CKVXPDockingControlBar::m_nScrollRepeatInterval = 50;
int CKVXPDockingControlBar::m_nDefaultSlideStyle = 1;
BOOL CKVXPDockingControlBar::m_bFloatAtCurrentRect = TRUE;
int CKVXPDockingControlBar::m_nDockSensitivity = 15;
CSize CKVXPDockingControlBar::m_sizeDragThreshold(::GetSystemMetrics(SM_CXDRAG), ::GetSystemMetrics(SM_CYDRAG));
BOOL CKVXPDockingControlBar::m_bFitWithoutShownPane = FALSE;
BOOL CKVXPDockingControlBar::m_bHidingAllBars = FALSE;
BOOL CKVXPDockingControlBar::m_bNoFocusOnDock = FALSE;

BEGIN_MESSAGE_MAP(CKVXPDockingControlBar, CKVXPControlBar)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_NCCALCSIZE()
    ON_WM_NCPAINT()
    ON_WM_PAINT()
    ON_WM_NCHITTEST()
    ON_WM_NCLBUTTONDOWN()
    ON_WM_NCMOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSEWHEEL()
    ON_WM_CANCELMODE()
    ON_WM_TIMER()
    ON_WM_SETFOCUS()
    ON_MESSAGE(WM_SETTEXT, OnSetText)
    ON_WM_SETTINGCHANGE()
    ON_WM_CONTEXTMENU()
    ON_WM_CLOSE()
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 1, 0xFFFF, OnNeedTipText)
    ON_MESSAGE(WM_DPICHANGED_AFTERPARENT, OnDpiChangedAfterParent)
    ON_REGISTERED_MESSAGE(KVXM_CHANGEVISUALMANAGER, OnChangeVisualManager)
    ON_REGISTERED_MESSAGE(KVXM_UPDATETOOLTIPS, OnUpdateToolTips)
    ON_MESSAGE(CKVXPDockingControlBar::kMsgRedrawFrame, OnRedrawFrame)
END_MESSAGE_MAP()

namespace
{
BOOL IsPopupMenuOpen()
{
    return CKVXPPopupMenu::GetCurrentPopup() != nullptr;
}
} // namespace

CKVXPDockingControlBar::CKVXPDockingControlBar()
    : m_bPrepareToFloat(0), m_bReadyToFloat(0), m_cyGripper(0), m_bHasGripper(FALSE), m_nCaptionOffset(0),
      m_bActive(FALSE), m_rectRedraw(0, 0, 0, 0), m_nContainerShare(100), m_bEnableAutoHideAll(TRUE),
      m_bAutoHideMode(FALSE), m_nAutoHideConditionTimerID(0), m_nSlideTimer(0), m_nSlideStepsDone(0),
      m_nSlideStep(0), m_rectRestored(0, 0, 0, 0), m_bIsSliding(FALSE), m_bKeepShown(FALSE), m_bIsHiding(FALSE),
      m_nSlideStyle(m_nDefaultSlideStyle), m_pAutoHideButton(nullptr), m_pAutoHideBar(nullptr),
      m_arrScrollButtons{}, m_pTabbedControlBarRTC(RUNTIME_CLASS(CKVXPTabbedControlBar)), m_hDefaultSlider(nullptr),
      m_hRestoredDefaultSlider(nullptr), m_nHotHit(0), m_nPressedHit(0), m_bCaptionButtonsCaptured(FALSE),
      m_pToolTip(nullptr), m_bShowFlag(FALSE), m_bLeavingAutoHide(FALSE), m_nIconIndex(-1), m_pDefaultChild(nullptr)
{
    const UINT kinds[4] = {KVXP_PANE_BUTTON_SCROLL_UP, KVXP_PANE_BUTTON_SCROLL_DOWN, KVXP_PANE_BUTTON_SCROLL_LEFT,
        KVXP_PANE_BUTTON_SCROLL_RIGHT};
    for (int i = 0; i < 4; i++)
        m_arrScrollButtons[i] = new CKVXPPaneCaptionButton(static_cast<int>(kinds[i]), FALSE, this);
}

CKVXPDockingControlBar::~CKVXPDockingControlBar()
{
    for (INT_PTR i = 0; i < m_arrButtons.GetSize(); i++)
        delete m_arrButtons[i];
    m_arrButtons.RemoveAll();
    for (CKVXPPaneCaptionButton*& pButton : m_arrScrollButtons)
    {
        delete pButton;
        pButton = nullptr;
    }
}

// ---- creation ----

BOOL CKVXPDockingControlBar::CreatePaneSized(LPCWSTR lpszCaption, CWnd* pParentWnd, int nWidth, int nHeight,
    BOOL bHasGripper, UINT nID, DWORD dwStyle, DWORD dwTabbedStyle, DWORD dwBarFlags)
{
    const CRect rect(0, 0, nWidth, nHeight);
    return CreatePaneEx(0, lpszCaption, pParentWnd, rect, bHasGripper, nID, dwStyle, dwTabbedStyle, dwBarFlags,
        nullptr);
}

BOOL CKVXPDockingControlBar::CreatePane(LPCWSTR lpszCaption, CWnd* pParentWnd, const RECT& rect, BOOL bHasGripper,
    UINT nID, DWORD dwStyle, DWORD dwTabbedStyle, DWORD dwBarFlags, CCreateContext* pContext)
{
    return CreatePaneEx(0, lpszCaption, pParentWnd, rect, bHasGripper, nID, dwStyle, dwTabbedStyle, dwBarFlags,
        pContext);
}

BOOL CKVXPDockingControlBar::CreatePaneEx(DWORD dwStyleEx, LPCWSTR lpszCaption, CWnd* pParentWnd, const RECT& rect,
    BOOL bHasGripper, UINT nID, DWORD dwStyle, DWORD dwTabbedStyle, DWORD dwBarFlags, CCreateContext* pContext)
{
    // The multi-pane mini frame and the outlook bar come with later work; until then the plain classes stand.
    if ((dwTabbedStyle & KVXP_CBRS_TABBED_REGULAR) != 0)
        m_pTabbedControlBarRTC = RUNTIME_CLASS(CKVXPTabbedControlBar);

    if ((dwStyle & WS_CAPTION) != 0 || bHasGripper)
    {
        m_bHasGripper = TRUE;
        bHasGripper = TRUE;
        dwStyle &= ~WS_CAPTION;
    }

    if (!CreateBarEx(dwStyleEx, nullptr, dwStyle, rect, pParentWnd, nID, dwBarFlags, pContext))
        return FALSE;

    m_rectRestored = rect;
    SetBarStyle(dwStyle & KVXP_CBRS_ALIGN_ANY);
    EnableGripper(bHasGripper);

    if (!m_rectSavedDockedRect.IsRectNull())
    {
        m_rectSavedDockedRect.bottom += m_cyGripper;
        m_rectRestored = CRect(m_rectRestored.TopLeft(), m_rectSavedDockedRect.Size());
    }

    if (lpszCaption != nullptr)
        SetWindowText(lpszCaption);
    return TRUE;
}

int CKVXPDockingControlBar::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CKVXPControlBar::OnCreate(lpCreateStruct) == -1)
        return -1;
    CreateCaptionButtons();
    CreateTooltip();
    if (m_nIconIndex >= 0)
        SetIconIndex(m_nIconIndex);
    return 0;
}

void CKVXPDockingControlBar::SetIconIndex(int nIndex)
{
    // The frame helper's pane-icon images come with the frame work; the index is kept for it.
    m_nIconIndex = nIndex;
}

void CKVXPDockingControlBar::OnDestroy()
{
    for (INT_PTR i = 0; i < m_arrButtons.GetSize(); i++)
        delete m_arrButtons[i];
    m_arrButtons.RemoveAll();
    m_nHotHit = 0;
    m_nPressedHit = 0;
    KillTimer(kTimerScrollRepeat);
    if (m_nSlideTimer != 0)
        KillTimer(m_nSlideTimer);
    if (m_nAutoHideConditionTimerID != 0)
        KillTimer(m_nAutoHideConditionTimerID);
    m_nSlideTimer = 0;
    m_nAutoHideConditionTimerID = 0;

    // A pane in a mini frame leaves it when its window goes (the control bar's WM_NCDESTROY).
    if (GetParentMiniFrame() == nullptr && m_hDefaultSlider != nullptr && !IsTabbedDocument())
        UndockBar(TRUE);
    CKVXPTooltipManager::DeleteToolTip(m_pToolTip);
    CKVXPControlBar::OnDestroy();
}

void CKVXPDockingControlBar::OnClose()
{
    DestroyWindow();
}

// ---- queries ----

void CKVXPDockingControlBar::GetExtraCaptionRects(CRect& rectFirst, CRect& rectSecond) const
{
    rectFirst.SetRectEmpty();
    rectSecond.SetRectEmpty();
}

void CKVXPDockingControlBar::GetPaneName(CString& strName, int /*nKind*/) const
{
    strName.Empty();
    if (m_hWnd != nullptr)
        GetWindowText(strName);
}

void CKVXPDockingControlBar::NotifyReserved(CKVXPBaseControlBar* pTarget)
{
    if (pTarget != nullptr)
        pTarget->ReservedNotifyArg(reinterpret_cast<LPARAM>(this));
}

void CKVXPDockingControlBar::GetTabInfo(CString& strLabel, CString& strTooltip, HICON& hIcon, UINT& nImageIndex)
{
    GetPaneName(strLabel, 4);
    CKVXPLocalizationManager* pLocalization = GetLocalizationManager();
    if (pLocalization != nullptr)
        pLocalization->TranslateText(strLabel, 8, reinterpret_cast<void*>(static_cast<UINT_PTR>(GetDlgCtrlID())),
            TRUE);
    strTooltip.Empty();
    hIcon = GetBarIcon(FALSE);
    nImageIndex = 0;
}

CKVXPMDIChildWnd* CKVXPDockingControlBar::CreateDocumentFrame()
{
    // No MDI child frame class exists yet: a pane cannot become a tabbed document.
    return nullptr;
}

CString AFXAPI CKVXPDockingControlBar::GetWindowName(CWnd* pWnd, int nKind)
{
    CString strName;
    if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr)
        return strName;
    if (auto* pBar = DYNAMIC_DOWNCAST(CKVXPDockingControlBar, pWnd))
        pBar->GetPaneName(strName, nKind);
    else
        pWnd->GetWindowText(strName);
    return strName;
}

void AFXAPI CKVXPDockingControlBar::UpdateTabLabel(CKVXPDockingControlBar* pBar, BOOL bUsePaneName)
{
    if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr)
        return;
    auto* pTabWnd = DYNAMIC_DOWNCAST(CKVXPBaseTabWnd, pBar->GetParent());
    if (pTabWnd == nullptr)
        return;
    const int iTab = pTabWnd->FindTabByHwnd(pBar->GetSafeHwnd());
    if (iTab < 0)
        return;
    CString strLabel = pBar->m_strTabCaption;
    if (strLabel.IsEmpty() && bUsePaneName)
        pBar->GetPaneName(strLabel, 2);
    CString strOld;
    pTabWnd->GetTabLabel(iTab, strOld);
    if (strOld != strLabel)
    {
        pTabWnd->SetTabLabel(iTab, strLabel);
        pTabWnd->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
}

CKVXPSlider* AFXAPI CKVXPDockingControlBar::GetDefaultSlider(HWND hSlider)
{
    if (hSlider == nullptr || !::IsWindow(hSlider))
        return nullptr;
    return DYNAMIC_DOWNCAST(CKVXPSlider, CWnd::FromHandlePermanent(hSlider));
}

BOOL CKVXPDockingControlBar::IsDocked() const
{
    return CKVXPControlBar::IsDocked();
}

BOOL CKVXPDockingControlBar::IsInMultiMiniFrame() const
{
    // The multi-pane mini frame comes with later work: no pane lives in one yet.
    return FALSE;
}

BOOL CKVXPDockingControlBar::CanAutoHide() const
{
    if ((m_dwBarFlags & KVXP_CBRS_FLAG_AUTOHIDE) == 0)
        return FALSE;
    CKVXPSlider* pSlider = GetDefaultSlider();
    if (pSlider == nullptr)
        return FALSE;
    CKVXPDockManager* pManager = GetDockManagerOfSite();
    if (pManager == nullptr)
        return FALSE;
    return (pManager->GetEnabledAutoHideSides() & pSlider->GetCurrentAlignment()) != 0;
}

BOOL CKVXPDockingControlBar::IsBarVisible() const
{
    if (m_bAutoHideMode)
    {
        if (!m_bHidingAllBars)
            return FALSE;
        return m_pAutoHideBar != nullptr && m_pAutoHideBar->GetSafeHwnd() != nullptr &&
               (m_pAutoHideBar->GetStyle() & WS_VISIBLE) != 0;
    }
    return CKVXPControlBar::IsBarVisible();
}

CSize CKVXPDockingControlBar::ComputeStretchSize(BOOL /*bStretch*/, BOOL /*bHorz*/)
{
    return WindowRectOf(this).Size();
}

void CKVXPDockingControlBar::CopyPaneStateFrom(CKVXPDockingControlBar* pOther)
{
    if (pOther == nullptr)
        return;
    CopyDockStateFrom(pOther);
    m_rectRestored = pOther->m_rectRestored;
    m_nSlideStyle = pOther->GetSlideStyle();
    m_nContainerShare = pOther->m_nContainerShare;
    m_bEnableAutoHideAll = pOther->m_bEnableAutoHideAll;
}

// ---- hit testing ----

int CKVXPDockingControlBar::HitTestNonClient(CPoint ptScreen, BOOL bForBarHitTest)
{
    const CRect rectWnd = WindowRectOf(this);
    if (!rectWnd.PtInRect(ptScreen))
        return HTNOWHERE;

    CKVXPDockManager* pManager = GetDockManagerOfSite();
    if (pManager != nullptr)
    {
        const CPoint ptWnd = ptScreen - rectWnd.TopLeft();
        for (INT_PTR i = 0; i < m_arrButtons.GetSize(); i++)
        {
            CKVXPPaneCaptionButton* pButton = m_arrButtons[i];
            if (!pButton->m_bHidden && pButton->CKVXPCaptionButton::GetRect().PtInRect(ptWnd))
                return pButton->GetHit();
        }
        for (CKVXPPaneCaptionButton* pButton : m_arrScrollButtons)
        {
            if (!pButton->m_bHidden && pButton->CKVXPCaptionButton::GetRect().PtInRect(ptWnd))
                return pButton->GetHit();
        }
    }

    CRect rectClient;
    GetClientRect(rectClient);
    ClientToScreen(rectClient);
    if (rectClient.PtInRect(ptScreen))
        return HTCLIENT;

    if (!IsDocked())
        return -2;

    CRect rectCaption(rectWnd.left, rectWnd.top + 1, rectWnd.right, rectWnd.top + 1 + GetCaptionHeight());
    rectCaption.bottom += m_arrScrollButtons[0]->CKVXPCaptionButton::GetRect().Height();
    if (rectCaption.PtInRect(ptScreen))
        return bForBarHitTest ? HTCAPTION : HTCLIENT;
    return -2;
}

LRESULT CKVXPDockingControlBar::OnNcHitTest(CPoint point)
{
    const int nHit = HitTestNonClient(point, FALSE);
    if (nHit == -2)
        return Default();
    return nHit;
}

int CKVXPDockingControlBar::HitTestBar(CPoint ptScreen, int nSensitivity)
{
    CRect rectFirst;
    CRect rectSecond;
    GetExtraCaptionRects(rectFirst, rectSecond);
    // Smart docking comes with later work: its centre marker never answers here.
    if (HitTestNonClient(ptScreen, TRUE) == HTCAPTION || rectFirst.PtInRect(ptScreen) ||
        rectSecond.PtInRect(ptScreen))
        return 3;

    CRect rect = WindowRectOf(this);
    rect.top += GetCaptionHeight() + rectFirst.Height();
    rect.bottom -= rectSecond.Height();
    if (nSensitivity == -1)
        return rect.PtInRect(ptScreen) ? 2 : 0;
    rect.DeflateRect(nSensitivity, nSensitivity);
    return rect.PtInRect(ptScreen) ? 0 : 2;
}

// ---- mouse ----

void CKVXPDockingControlBar::OnNcLButtonDown(UINT nHitTest, CPoint point)
{
    // A docked pane's non-client presses never start a system move.
    if (!IsDocked())
        CKVXPControlBar::OnNcLButtonDown(nHitTest, point);
}

void CKVXPDockingControlBar::BeginDrag(BOOL bKeepGrabPoint)
{
    m_bPrepareToFloat = TRUE;
    CKVXPControlBar::BeginDrag(bKeepGrabPoint);
}

BOOL CKVXPDockingControlBar::BeforeFloat(CRect& rectFloat, int nMethod)
{
    const BOOL bResult = CKVXPControlBar::BeforeFloat(rectFloat, nMethod);
    if (nMethod == 1)
        m_bPrepareToFloat = FALSE;
    return bResult;
}

void CKVXPDockingControlBar::OnLButtonDown(UINT nFlags, CPoint point)
{
    CKVXPPaneCaptionButton* pHot = FindCaptionButton(m_nHotHit);
    if (pHot != nullptr && m_nHotHit != 0)
    {
        SetFocus();
        m_nPressedHit = m_nHotHit;
        pHot->m_bPushed = TRUE;
        RedrawButton(pHot);
        if (m_nPressedHit >= KVXP_PANE_BUTTON_SCROLL_UP && m_nPressedHit <= KVXP_PANE_BUTTON_SCROLL_RIGHT)
            SetTimer(kTimerScrollRepeat, m_nScrollRepeatInterval, nullptr);
        return;
    }

    CWnd* pChild = GetWindow(GW_CHILD);
    if (pChild != nullptr && pChild->GetWindow(GW_HWNDNEXT) == nullptr)
        pChild->SetFocus();

    const HWND hWndSelf = m_hWnd;
    if (!m_bAutoHideMode && !IsTabbed())
    {
        if (CanFloat())
            m_bPrepareToFloat = TRUE;
        m_bReadyToFloat = FALSE;
        CKVXPControlBar::OnLButtonDown(nFlags, point);
        if (!::IsWindow(hWndSelf))
            return;
        // The drag starts from where the button went down.
        m_ptClientHotSpot = point;
    }
    SetFocus();
}

void CKVXPDockingControlBar::OnMouseMove(UINT nFlags, CPoint point)
{
    const DWORD dwDragMode = GetDragMode();
    if ((dwDragMode & KVXP_DT_IMMEDIATE) != 0 && !m_bCaptionButtonsCaptured)
    {
        const BOOL bHasCapture = ::GetCapture() == m_hWnd;
        if (bHasCapture != m_bCaptured || (nFlags & MK_LBUTTON) == 0)
        {
            if (bHasCapture)
                ::ReleaseCapture();
            m_bCaptured = FALSE;
            m_bPrepareToFloat = FALSE;
            KillTimer(kTimerScrollRepeat);
        }
    }

    if (m_bPrepareToFloat)
    {
        CPoint ptScreen = point;
        ClientToScreen(&ptScreen);
        if (WindowRectOf(this).PtInRect(ptScreen))
            m_bReadyToFloat = TRUE;
        if ((dwDragMode & KVXP_DT_IMMEDIATE) != 0)
            m_dragFrameImpl.m_ptHot = ptScreen;

        CPoint ptPress = m_ptClientHotSpot;
        ClientToScreen(&ptPress);
        const CSize sizeMove = ptScreen - ptPress;
        const BOOL bBeyond = abs(sizeMove.cx) > m_sizeDragThreshold.cx || abs(sizeMove.cy) > m_sizeDragThreshold.cy;
        if (bBeyond && m_bReadyToFloat)
        {
            m_bPrepareToFloat = FALSE;
            m_bReadyToFloat = FALSE;
            if (auto* pTabbed = DYNAMIC_DOWNCAST(CKVXPBaseTabbedBar, this))
            {
                CKVXPBaseTabWnd* pTabWnd = pTabbed->GetTabControlWnd();
                if (pTabWnd != nullptr)
                    pTabWnd->DetachTab(1, pTabWnd->GetActiveTabIndex(), TRUE);
                return;
            }
            CRect rectFloat = m_recentDockInfo.m_rectRecentFloatingRect;
            if (m_bFloatAtCurrentRect)
            {
                rectFloat = WindowRectOf(this);
                rectFloat.InflateRect(m_nCaptionOffset, m_nCaptionOffset);
                // The floating frame keeps the pointer over the part of the pane it grabbed.
                if (!rectFloat.PtInRect(ptScreen))
                    rectFloat.OffsetRect(ptScreen - ptPress);
            }
            if (m_bCaptured)
            {
                if ((dwDragMode & KVXP_DT_STANDARD) != 0)
                    m_dragFrameImpl.EndDrawDragFrame(TRUE);
                EndCapture(FALSE);
            }
            FloatBar(rectFloat, 1, TRUE);
            return;
        }
        if ((dwDragMode & KVXP_DT_STANDARD) != 0 && m_bCaptured && bBeyond)
            CKVXPControlBar::OnMouseMove(nFlags, point);
        return;
    }

    CPoint ptScreen = point;
    ClientToScreen(&ptScreen);
    TrackCaptionButtons(ptScreen);
}

void CKVXPDockingControlBar::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (m_nPressedHit == 0)
    {
        m_bPrepareToFloat = FALSE;
        m_bReadyToFloat = FALSE;
        CKVXPControlBar::OnLButtonUp(nFlags, point);
        return;
    }

    const UINT nPressed = m_nPressedHit;
    const UINT nHot = m_nHotHit;
    CancelCaptionButtonPress();
    m_bPrepareToFloat = FALSE;
    m_bReadyToFloat = FALSE;
    const HWND hWndSelf = m_hWnd;
    if (nPressed == nHot)
        OnPressCaptionButton(FindCaptionButton(nPressed));
    if (::IsWindow(hWndSelf))
        Default();
}

void CKVXPDockingControlBar::OnPressCaptionButton(CKVXPPaneCaptionButton* pButton)
{
    if (pButton == nullptr)
        return;
    const UINT nKind = static_cast<UINT>(pButton->GetHit());
    switch (nKind)
    {
    case KVXP_PANE_BUTTON_MENU:
    {
        if (!m_bShowMenuButton)
            return;
        pButton->m_bDroppedDown = TRUE;
        RedrawButton(pButton);
        const CRect rectWnd = WindowRectOf(this);
        const CRect rectButton = pButton->CKVXPCaptionButton::GetRect() + rectWnd.TopLeft();
        const BOOL bRTL = (GetExStyle() & WS_EX_LAYOUTRTL) != 0;
        const HWND hWndSelf = m_hWnd;
        ShowDockingContextMenu(bRTL ? rectButton.right : rectButton.left, rectButton.bottom + 1);
        if (::IsWindow(hWndSelf))
        {
            pButton->m_bDroppedDown = FALSE;
            RedrawButton(pButton);
        }
        return;
    }
    case KVXP_PANE_BUTTON_PIN:
        OnPinButton();
        return;
    case KVXP_PANE_BUTTON_CLOSE:
    {
        // OLE in-place frames come with later work; the pane's own frame decides.
        CWnd* pFrame = GetTopLevelParentFrame(this, FALSE);
        BOOL bAllowed = TRUE;
        if (auto* pKVXPFrame = DYNAMIC_DOWNCAST(CKVXPFrameWnd, pFrame))
            bAllowed = pKVXPFrame->OnCloseDockingBar(this);
        if (bAllowed)
            CloseBar();
        return;
    }
    default:
        if (nKind >= KVXP_PANE_BUTTON_SCROLL_UP && nKind <= KVXP_PANE_BUTTON_SCROLL_RIGHT)
            return;
        OnOtherCaptionButton(nKind);
        return;
    }
}

void CKVXPDockingControlBar::OnPinButton()
{
    CKVXPSlider* pSlider = GetDefaultSlider();
    if ((::GetKeyState(VK_CONTROL) & 0x8000) != 0 && IsAutoHideAllEnabled())
    {
        CWnd* pFrame = GetDockSiteFrame();
        if (pFrame != nullptr)
            pFrame->SetRedraw(FALSE);
        if (m_bAutoHideMode)
        {
            CKVXPAutoHideDockBar* pDockBar = m_pAutoHideBar != nullptr && m_pAutoHideBar->GetSafeHwnd() != nullptr
                                                 ? DYNAMIC_DOWNCAST(CKVXPAutoHideDockBar, m_pAutoHideBar->GetParent())
                                                 : nullptr;
            if (pDockBar != nullptr)
                pDockBar->UnsetAutoHideMode(nullptr);
        }
        else if (pSlider != nullptr)
        {
            const DWORD dwAlignment = pSlider->GetCurrentAlignment();
            CObList lstBars;
            pSlider->CollectVisiblePanes(lstBars);
            for (POSITION pos = lstBars.GetHeadPosition(); pos != nullptr;)
            {
                auto* pBar = DYNAMIC_DOWNCAST(CKVXPDockingControlBar, lstBars.GetNext(pos));
                if (pBar != nullptr && pBar->IsAutoHideAllEnabled())
                    pBar->SetAutoHideMode(TRUE, dwAlignment, nullptr, FALSE);
            }
        }
        if (pFrame != nullptr && pFrame->GetSafeHwnd() != nullptr)
        {
            pFrame->SetRedraw(TRUE);
            if (CKVXPDockManager* pManager = GetDockManagerOfSite())
                pManager->RecalcLayout(TRUE);
            pFrame->RedrawWindow(nullptr, nullptr,
                RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
        }
        return;
    }

    if (pSlider == nullptr)
        return;
    const DWORD dwAlignment = pSlider->GetCurrentAlignment();
    CKVXPDockManager* pManager = GetDockManagerOfSite();
    if (pManager != nullptr && (pManager->GetEnabledAutoHideSides() & dwAlignment) != 0)
        SetAutoHideMode(!m_bAutoHideMode, dwAlignment, nullptr, TRUE);
}

void CKVXPDockingControlBar::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    CPoint ptScreen = point;
    ClientToScreen(&ptScreen);
    const CPoint ptWnd = ptScreen - WindowRectOf(this).TopLeft();
    for (CKVXPPaneCaptionButton* pButton : m_arrScrollButtons)
    {
        if (pButton->CKVXPCaptionButton::GetRect().PtInRect(ptWnd))
        {
            if (pButton->m_bHidden)
            {
                Default();
                return;
            }
            static const UINT kFarCodes[4] = {KVXP_PANE_SCROLL_TOP, KVXP_PANE_SCROLL_BOTTOM, KVXP_PANE_SCROLL_FARLEFT,
                KVXP_PANE_SCROLL_FARRIGHT};
            ScrollContent(kFarCodes[pButton->GetHit() - KVXP_PANE_BUTTON_SCROLL_UP]);
            RecalcFrame();
            return;
        }
    }
    for (INT_PTR i = 0; i < m_arrButtons.GetSize(); i++)
    {
        if (!m_arrButtons[i]->m_bHidden && m_arrButtons[i]->CKVXPCaptionButton::GetRect().PtInRect(ptWnd))
        {
            Default();
            return;
        }
    }
    if (m_bAutoHideMode)
        return;

    // Multi-pane mini frames come with later work: a pane either floats by the control bar's rule or redocks.
    CKVXPDockingControlBar* pTarget = this;
    if (IsTabbed())
    {
        CWnd* pTabWnd = GetParent();
        if (auto* pTabbed = pTabWnd != nullptr ? DYNAMIC_DOWNCAST(CKVXPBaseTabbedBar, pTabWnd->GetParent()) : nullptr)
            pTarget = pTabbed;
    }
    if (pTarget->m_hDefaultSlider == nullptr && pTarget != this)
    {
        pTarget->SendMessage(WM_LBUTTONDBLCLK, nFlags, 0);
        return;
    }
    CKVXPControlBar::OnLButtonDblClk(nFlags, point);
}

void CKVXPDockingControlBar::OnRButtonDown(UINT nFlags, CPoint point)
{
    SetFocus();
    if (IsPopupMenuOpen())
        CKVXPPopupMenu::RefreshAllShadows();
    CKVXPControlBar::OnRButtonDown(nFlags, point);
}

void CKVXPDockingControlBar::OnContextMenu(CWnd* pWnd, CPoint point)
{
    if (m_bPrepareToFloat)
        return;
    if (m_nHotHit != 0 || m_nPressedHit != 0)
        CancelCaptionButtonPress();
    CKVXPControlBar::OnContextMenu(pWnd, point);
}

BOOL CKVXPDockingControlBar::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
{
    if (IsPopupMenuOpen())
        return TRUE;
    if ((nFlags & (MK_SHIFT | MK_CONTROL)) != 0)
        return FALSE;
    const BOOL bUp = CanScrollVertically(TRUE);
    const BOOL bDown = CanScrollVertically(FALSE);
    if (!bUp && !bDown)
        return static_cast<BOOL>(Default());
    if (zDelta > 0 && bUp)
    {
        ScrollAndCompare(KVXP_PANE_SCROLL_LINEUP);
        return TRUE;
    }
    if (zDelta < 0 && bDown)
    {
        ScrollAndCompare(KVXP_PANE_SCROLL_LINEDOWN);
        return TRUE;
    }
    (void)pt;
    // The workspace's wheel-swallowing setting comes with later work: the wheel goes on as usual.
    return static_cast<BOOL>(Default());
}

UINT CKVXPDockingControlBar::ScrollPossibilities() const
{
    return (CanScrollVertically(TRUE) ? 1u : 0u) | (CanScrollVertically(FALSE) ? 2u : 0u) |
           (CanScrollHorizontally(TRUE) ? 4u : 0u) | (CanScrollHorizontally(FALSE) ? 8u : 0u);
}

BOOL CKVXPDockingControlBar::ScrollAndCompare(UINT nScrollCode)
{
    const UINT nBefore = ScrollPossibilities();
    ScrollContent(nScrollCode);
    if (ScrollPossibilities() == nBefore)
        return FALSE;
    RecalcFrame();
    return TRUE;
}

void CKVXPDockingControlBar::OnCancelMode()
{
    CancelCaptionButtonPress();
    m_bPrepareToFloat = FALSE;
    m_bReadyToFloat = FALSE;
    CKVXPControlBar::OnCancelMode();
}

// ---- timers ----

void CKVXPDockingControlBar::OnTimer(UINT_PTR nIDEvent)
{
    switch (nIDEvent)
    {
    case kTimerSlideHide:
    case kTimerSlideShow:
        SlideTimerTick(nIDEvent == kTimerSlideShow);
        return;
    case kTimerHideCheck:
        if (ShouldCollapseAutoHide())
        {
            KillTimer(kTimerHideCheck);
            m_nAutoHideConditionTimerID = 0;
        }
        return;
    case kTimerScrollRepeat:
    {
        CKVXPPaneCaptionButton* pButton = FindCaptionButton(m_nPressedHit);
        if (pButton == nullptr || m_nPressedHit != m_nHotHit || pButton->m_bHidden ||
            m_nPressedHit < KVXP_PANE_BUTTON_SCROLL_UP || m_nPressedHit > KVXP_PANE_BUTTON_SCROLL_RIGHT)
            return;
        static const UINT kLineCodes[4] = {KVXP_PANE_SCROLL_LINEUP, KVXP_PANE_SCROLL_LINEDOWN,
            KVXP_PANE_SCROLL_LINELEFT, KVXP_PANE_SCROLL_LINERIGHT};
        if (!ScrollAndCompare(kLineCodes[m_nPressedHit - KVXP_PANE_BUTTON_SCROLL_UP]))
            return;
        // The frame recalculation laid the buttons out anew: the held one keeps its look.
        if (CKVXPPaneCaptionButton* pHeld = FindCaptionButton(m_nPressedHit))
        {
            pHeld->m_bPushed = TRUE;
            pHeld->m_bFocused = TRUE;
            RedrawButton(pHeld);
        }
        return;
    }
    default:
        CKVXPControlBar::OnTimer(nIDEvent);
        return;
    }
}

void CKVXPDockingControlBar::SlideTimerTick(BOOL bShow)
{
    m_bIsHiding = !bShow;
    SlideOneStep(bShow);
    if (!IsSlideFinished(bShow))
        return;
    if (m_nSlideTimer != 0)
        KillTimer(m_nSlideTimer);
    m_nSlideTimer = 0;
    m_bIsSliding = FALSE;
    m_nSlideStepsDone = 0;
    CKVXPSlider* pSlider = GetDefaultSlider();
    if (bShow)
    {
        RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_ERASE | RDW_UPDATENOW);
        if (pSlider != nullptr)
            pSlider->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        m_nAutoHideConditionTimerID = SetTimer(kTimerHideCheck, m_nHideCheckInterval, nullptr);
    }
    else
    {
        ShowWindow(SW_HIDE);
        if (pSlider != nullptr)
            pSlider->ShowWindow(SW_HIDE);
    }
}

// ---- focus, text, settings ----

void CKVXPDockingControlBar::OnSetFocus(CWnd* pOldWnd)
{
    CKVXPControlBar::OnSetFocus(pOldWnd);
    // Multi-pane mini frames (which record their last active pane) come with later work.
    if (m_pDefaultChild != nullptr && m_pDefaultChild->GetSafeHwnd() != nullptr)
        m_pDefaultChild->SetFocus();
}

LRESULT CKVXPDockingControlBar::OnSetText(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    const LRESULT lResult = Default();
    if (!lResult)
        return lResult;
    if (IsTabbed())
    {
        if (m_strTabCaption.IsEmpty())
            UpdateTabLabel(this, TRUE);
        return lResult;
    }
    if (IsFloating())
    {
        if (CKVXPMiniFrameWnd* pMiniFrame = GetParentMiniFrame())
            pMiniFrame->SetWindowPos(nullptr, 0, 0, 0, 0,
                SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return lResult;
    }
    if (m_bAutoHideMode)
    {
        if (m_pAutoHideBar != nullptr && m_pAutoHideBar->GetSafeHwnd() != nullptr)
            m_pAutoHideBar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        RecalcFrame();
        RecalcDockSiteLayout();
        return lResult;
    }
    RecalcFrame();
    return lResult;
}

void CKVXPDockingControlBar::OnSettingChange(UINT uFlags, LPCTSTR lpszSection)
{
    CKVXPControlBar::OnSettingChange(uFlags, lpszSection);
    if (m_cyGripper > 0)
    {
        m_cyGripper = 0;
        EnableGripper(TRUE);
    }
}

LRESULT CKVXPDockingControlBar::OnChangeVisualManager(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    if (m_cyGripper > 0)
    {
        m_cyGripper = 0;
        EnableGripper(TRUE);
    }
    return 0;
}

LRESULT CKVXPDockingControlBar::OnDpiChangedAfterParent(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    const LRESULT lResult = Default();
    CWnd* pFrame = GetTopLevelParentFrame(this, FALSE);
    if (pFrame != nullptr && pFrame->GetSafeHwnd() != nullptr)
    {
        const WPARAM nDpi = GetGlobalData()->GetDpi(this);
        if (auto* pTabbed = DYNAMIC_DOWNCAST(CKVXPBaseTabbedBar, this))
        {
            CKVXPBaseTabWnd* pTabWnd = pTabbed->GetTabControlWnd();
            const int nTabs = pTabWnd != nullptr ? pTabWnd->GetTabCount() : 0;
            for (int i = 0; i < nTabs; i++)
            {
                CWnd* pTab = pTabWnd->GetTabWindow(i);
                if (pTab != nullptr && pTab->GetSafeHwnd() != nullptr)
                    pFrame->SendMessage(KVXM_ON_CONTROLBAR_DPI_CHANGED, nDpi, reinterpret_cast<LPARAM>(pTab));
            }
        }
        else
        {
            pFrame->SendMessage(KVXM_ON_CONTROLBAR_DPI_CHANGED, nDpi, reinterpret_cast<LPARAM>(this));
        }
    }
    return lResult;
}

LRESULT CKVXPDockingControlBar::OnRedrawFrame(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    return 0;
}

void CKVXPDockingControlBar::OnSize(UINT nType, int cx, int cy)
{
    CKVXPControlBar::OnSize(nType, cx, cy);

    BOOL bWasVisible[4];
    for (int i = 0; i < 4; i++)
        bWasVisible[i] = !m_arrScrollButtons[i]->m_bHidden;
    CRect rectWindow;
    GetWindowRect(rectWindow);
    LayoutScrollButtons(rectWindow.Size());
    OnAfterLayout();

    BOOL bRecalc = FALSE;
    BOOL bAnyPlaced = FALSE;
    for (int i = 0; i < 4; i++)
    {
        if (!m_arrScrollButtons[i]->CKVXPCaptionButton::GetRect().IsRectEmpty())
            bAnyPlaced = TRUE;
        if (bWasVisible[i] != !m_arrScrollButtons[i]->m_bHidden)
        {
            RecalcFrame();
            bRecalc = TRUE;
            break;
        }
    }
    if (bRecalc || bAnyPlaced)
        PostMessage(kMsgRedrawFrame);

    if (CanResizeChild() && m_pDefaultChild != nullptr && m_pDefaultChild->GetSafeHwnd() != nullptr)
    {
        CRect rectClient;
        GetPaneClientRect(rectClient);
        if (!rectClient.IsRectEmpty())
        {
            m_pDefaultChild->SetWindowPos(nullptr, rectClient.left, rectClient.top, rectClient.Width(),
                rectClient.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
            m_pDefaultChild->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
        }
    }
}

void CKVXPDockingControlBar::UpdateCommandUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    CKVXPControlBar::UpdateCommandUI(pTarget, bDisableIfNoHndler);
    const HWND hFocus = ::GetFocus();
    const BOOL bActive = hFocus != nullptr && (hFocus == m_hWnd || ::IsChild(m_hWnd, hFocus));
    if (bActive != m_bActive)
    {
        m_bActive = bActive;
        RedrawCaption();
        SendMessage(WM_NCPAINT);
    }
}

void CKVXPDockingControlBar::DrawDragFrame(LPCRECT lpRect, SIZE /*size*/)
{
    // Drawn with 1-pixel frames on the desktop; drawing the same rectangle again erases it.
    CWindowDC dc(CWnd::GetDesktopWindow());
    const CSize sizeFrame(1, 1);
    dc.DrawDragRect(lpRect, sizeFrame, nullptr, sizeFrame);
}

BOOL CKVXPDockingControlBar::SaveBarState(LPCWSTR lpszProfileName, int nIndex, UINT uiID)
{
    return CKVXPControlBar::SaveBarState(lpszProfileName, nIndex, uiID);
}

BOOL CKVXPDockingControlBar::LoadBarState(LPCWSTR lpszProfileName, int nIndex, UINT uiID)
{
    return CKVXPControlBar::LoadBarState(lpszProfileName, nIndex, uiID);
}

BOOL CKVXPDockingControlBar::PreTranslateMessage(MSG* pMsg)
{
    // The caption buttons' tips also follow the mouse over the non-client area.
    if (pMsg->message == WM_NCMOUSEMOVE)
    {
        if (m_pToolTip != nullptr && m_pToolTip->GetSafeHwnd() != nullptr)
            m_pToolTip->RelayEvent(pMsg);
    }
    else
    {
        CKVXPTooltipManager::RelayBarEvent(m_pToolTip, pMsg);
    }

    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE)
    {
        if ((GetDragMode() & KVXP_DT_STANDARD) != 0 && m_bPrepareToFloat)
        {
            PostMessage(WM_CANCELMODE);
            return TRUE;
        }
        if (IsTabbed())
        {
            CWnd* pTabWnd = GetParent();
            auto* pTabbed = pTabWnd != nullptr ? DYNAMIC_DOWNCAST(CKVXPBaseTabbedBar, pTabWnd->GetParent()) : nullptr;
            if (pTabbed != nullptr)
            {
                CKVXPMiniFrameWnd* pMiniFrame = pTabbed->GetParentMiniFrame();
                if (pTabbed->IsCaptionDragPending() || (pMiniFrame != nullptr && pMiniFrame->IsCaptured()))
                {
                    CWnd* pTarget = pMiniFrame != nullptr ? static_cast<CWnd*>(pMiniFrame) : pTabbed;
                    pTarget->PostMessage(WM_CANCELMODE);
                    return TRUE;
                }
            }
        }
    }
    return CKVXPControlBar::PreTranslateMessage(pMsg);
}

// ---- archive ----

void CKVXPDockingControlBar::Serialize(CArchive& ar)
{
    CKVXPControlBar::Serialize(ar);
    if (ar.IsStoring())
    {
        CKVXPMiniFrameWnd* pMiniFrame = GetParentMiniFrame();
        const BOOL bFloating = IsFloating();
        if (bFloating && pMiniFrame != nullptr)
            m_recentDockInfo.m_rectRecentFloatingRect = WindowRectOf(pMiniFrame);
        else
            CKVXPControlBar::SaveDockPosition();
        RECT rectFloat = m_recentDockInfo.m_rectRecentFloatingRect;
        RECT rectDocked = m_recentDockInfo.m_recentDockedInfo.m_rectDockedRect;
        ar.Write(&rectFloat, sizeof(RECT));
        ar.Write(&rectDocked, sizeof(RECT));
        ar << static_cast<int>(bFloating);
    }
    else
    {
        RECT rectFloat = {};
        RECT rectDocked = {};
        if (ar.Read(&rectFloat, sizeof(RECT)) != sizeof(RECT) || ar.Read(&rectDocked, sizeof(RECT)) != sizeof(RECT))
            AfxThrowArchiveException(CArchiveException::endOfFile);
        int nFloating = 0;
        ar >> nFloating;
        m_recentDockInfo.m_rectRecentFloatingRect = rectFloat;
        m_rectSavedDockedRect = rectDocked;
        m_recentDockInfo.m_recentDockedInfo.m_rectDockedRect = rectDocked;
        m_bRecentFloatingState = nFloating != 0;
    }
}

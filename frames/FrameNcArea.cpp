// The frame helper's caption and non-client area: geometry, caption buttons, region, work area, shadows and the
// reactions to visual-manager, composition and DPI changes. The visual manager paints; the helper decides.
#include "mfc/mfc.h"

#include "frames/FrameHelper.h"

#include "core/CaptionAccessibleObject.h"
#include "core/GlobalData.h"
#include "core/TooltipManager.h"
#include "core/Utilities.h"
#include "docking/DockManager.h"
#include "frames/CaptionButton.h"
#include "frames/FrameShadow.h"
#include "frames/FrameWnd.h"
#include "themes/VisualManager.h"
#include "toolbars/PopupMenu.h"

namespace
{
constexpr int kCustomFirst = KVXP_CAPTION_BUTTON_CUSTOM;
constexpr int kCustomLast = KVXP_CAPTION_BUTTON_CUSTOM + 4;
constexpr int kAutoHideGap = 2;
constexpr int kNoRound = 1;

CKVXPVisualManager* Manager()
{
    return CKVXPVisualManager::GetCurrent();
}

// Frame classes without the caption-style hook let the helper simulate the caption; the MDI frames join here.
BOOL KeepsCaptionStyle(const CKVXPFrameHelper& helper)
{
    CKVXPFrameWnd* pFrame = DYNAMIC_DOWNCAST(CKVXPFrameWnd, helper.m_pFrame);
    return pFrame != nullptr && pFrame->KeepsCaptionStyle();
}

BOOL IsFullScreen(const CKVXPFrameHelper& helper)
{
    return helper.IsFullScreenMode();
}

BOOL HasWin32Menu(const CKVXPFrameHelper& helper)
{
    if (helper.m_bHasWin32Menu)
        return TRUE;
    HWND hWnd = AfxGetSafeHwnd(helper.m_pFrame);
    return hWnd != nullptr && (::GetWindowLongW(hWnd, GWL_STYLE) & WS_CHILD) == 0 && ::GetMenu(hWnd) != nullptr;
}

BOOL IsOwnerDrawnNc(const CKVXPFrameHelper& helper)
{
    return helper.m_bOwnerDrawnNc && !helper.m_bOleInPlaceActive && !HasWin32Menu(helper);
}

DWORD FrameStyle(const CKVXPFrameHelper& helper)
{
    HWND hWnd = AfxGetSafeHwnd(helper.m_pFrame);
    return hWnd != nullptr ? static_cast<DWORD>(::GetWindowLongW(hWnd, GWL_STYLE)) : 0;
}

int MetricForFrame(const CKVXPFrameHelper& helper, int nIndex)
{
    CKVXPUtilities* pUtil = GetUtilities();
    return pUtil->GetSystemMetricsForDpi(nIndex, pUtil->GetWindowDpi(helper.m_pFrame));
}

int CaptionHeight(const CKVXPFrameHelper& helper)
{
    HWND hWnd = AfxGetSafeHwnd(helper.m_pFrame);
    const BOOL bTool = hWnd != nullptr && (::GetWindowLongW(hWnd, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) != 0;
    return MetricForFrame(helper, bTool ? SM_CYSMCAPTION : SM_CYCAPTION);
}

// The border the caption sits inside, as the caption rectangle and the hit test see it.
CSize CaptionBorder(const CKVXPFrameHelper& helper)
{
    HWND hWnd = AfxGetSafeHwnd(helper.m_pFrame);
    if (hWnd == nullptr)
        return CSize(0, 0);
    const BOOL bKeep = KeepsCaptionStyle(helper);
    if (::IsIconic(hWnd) || (::IsZoomed(hWnd) && !bKeep))
        return CSize(0, 0);
    CKVXPVisualManager* pManager = Manager();
    if (!pManager->IsDwmCompositionEnabled() && pManager->IsOwnerDrawnCaption() && !helper.m_bIsMDIChild &&
        (!bKeep || !::IsZoomed(hWnd)))
        return pManager->GetNcFrameBorderSize();
    CSize size;
    GetUtilities()->GetWindowFrameSize(&size, helper.m_pFrame);
    return size;
}

// Moves each side of the rectangle inwards by the system frame less the visual manager's border.
void NarrowBorder(const CKVXPFrameHelper& helper, RECT& rect)
{
    CSize sizeSystem;
    GetUtilities()->GetWindowFrameSize(&sizeSystem, helper.m_pFrame);
    const CSize sizeManager = Manager()->GetNcFrameBorderSize();
    const int dx = sizeSystem.cx - sizeManager.cx;
    const int dy = sizeSystem.cy - sizeManager.cy;
    rect.left += dx;
    rect.right -= dx;
    rect.top += dy;
    rect.bottom -= dy;
}

CKVXPCaptionButton* FindButton(const CKVXPFrameHelper& helper, int nHit)
{
    return KVXPFindCaptionButton(helper.m_lstCaptionButtons, nHit);
}

void RedrawButton(CKVXPFrameHelper& helper, CKVXPCaptionButton* pButton)
{
    KVXPRedrawCaptionButton(helper.m_pFrame, pButton, helper.m_bIsMDIChild, helper.m_rectRedraw);
}

void ResetButtonStates(CKVXPFrameHelper& helper)
{
    CKVXPCaptionButton* pHot = FindButton(helper, helper.m_nHotCaptionButton);
    CKVXPCaptionButton* pPressed = FindButton(helper, helper.m_nPressedCaptionButton);
    helper.m_nHotCaptionButton = 0;
    helper.m_nPressedCaptionButton = 0;
    for (CKVXPCaptionButton* pButton : {pHot, pPressed})
    {
        if (pButton == nullptr || (!pButton->m_bFocused && !pButton->m_bPushed))
            continue;
        pButton->m_bFocused = FALSE;
        pButton->m_bPushed = FALSE;
        RedrawButton(helper, pButton);
    }
}

void SetCornerPreference(CKVXPFrameHelper& helper, HWND hWnd)
{
    CKVXPGlobalData* pData = GetGlobalData();
    helper.m_nCornerResult = pData->SetWindowCornerType(hWnd, pData->m_nCornerTypeFrame);
    if (helper.m_nCornerResult && ::IsZoomed(hWnd))
        pData->SetWindowCornerType(hWnd, kNoRound);
}

void SendToFrameAndDescendants(HWND hWnd, UINT nMsg)
{
    ::SendMessageW(hWnd, nMsg, 0, 0);
    AfxSendMessageToDescendants(hWnd, nMsg, 0, 0, TRUE, FALSE);
}
}  // namespace

BOOL CKVXPFrameHelper::IsCaptionRibbonVisible()
{
    // The ribbon bar and the caption bar that replace the caption join here when they exist.
    return FALSE;
}

BOOL CKVXPFrameHelper::IsMenuBarInCaption()
{
    // The menu bar placed in the caption joins here when it exists.
    return FALSE;
}

void CKVXPFrameHelper::GetCaptionRect(RECT* pRect)
{
    if (pRect == nullptr)
        return;
    *pRect = CRect(0, 0, 0, 0);
    HWND hWnd = AfxGetSafeHwnd(m_pFrame);
    if (hWnd == nullptr)
        return;
    const DWORD dwStyle = FrameStyle(*this);
    if ((dwStyle & WS_CAPTION) == 0 && (KeepsCaptionStyle(*this) || !m_bHadCaption))
        return;

    *pRect = KVXPGetCaptionRectInWindow(m_pFrame, CaptionBorder(*this), CaptionHeight(*this));
}

void CKVXPFrameHelper::RemoveCaptionButtons()
{
    // Custom buttons are owned by their own list.
    for (POSITION pos = m_lstCaptionButtons.GetHeadPosition(); pos != nullptr;)
    {
        CObject* pButton = m_lstCaptionButtons.GetNext(pos);
        if (m_lstCustomCaptionButtons.Find(pButton) == nullptr)
            delete pButton;
    }
    m_lstCaptionButtons.RemoveAll();
    m_nHotCaptionButton = 0;
    m_nPressedCaptionButton = 0;
}

void CKVXPFrameHelper::RemoveCustomCaptionButtons()
{
    for (POSITION pos = m_lstCustomCaptionButtons.GetHeadPosition(); pos != nullptr;)
    {
        CObject* pButton = m_lstCustomCaptionButtons.GetNext(pos);
        if (POSITION posInCaption = m_lstCaptionButtons.Find(pButton))
            m_lstCaptionButtons.RemoveAt(posInCaption);
        delete pButton;
    }
    m_lstCustomCaptionButtons.RemoveAll();
    m_nHotCaptionButton = 0;
    m_nPressedCaptionButton = 0;
}

void CKVXPFrameHelper::UpdateCaptionButtons()
{
    CKVXPTooltipManager::DeleteToolTip(m_pCaptionToolTip);
    HWND hWnd = AfxGetSafeHwnd(m_pFrame);
    if (hWnd == nullptr || !IsOwnerDrawnNc(*this))
        return;

    const DWORD dwStyle = FrameStyle(*this);
    if (m_lstCaptionButtons.IsEmpty())
    {
        if ((dwStyle & WS_SYSMENU) != 0 && ::GetSystemMenu(hWnd, FALSE) != nullptr)
            m_lstCaptionButtons.AddTail(new CKVXPFrameCaptionButton(KVXP_CAPTION_BUTTON_CLOSE, FALSE, m_pFrame));
        if ((dwStyle & WS_MAXIMIZEBOX) != 0)
            m_lstCaptionButtons.AddTail(new CKVXPFrameCaptionButton(KVXP_CAPTION_BUTTON_MAXIMIZE, FALSE, m_pFrame));
        if ((dwStyle & WS_MINIMIZEBOX) != 0)
            m_lstCaptionButtons.AddTail(new CKVXPFrameCaptionButton(KVXP_CAPTION_BUTTON_MINIMIZE, FALSE, m_pFrame));
        for (POSITION pos = m_lstCustomCaptionButtons.GetHeadPosition(); pos != nullptr;)
            m_lstCaptionButtons.AddTail(m_lstCustomCaptionButtons.GetNext(pos));
    }

    CRect rectCaption;
    GetCaptionRect(&rectCaption);
    if (rectCaption.IsRectEmpty() || Manager()->DrawNcCaptionButtons(m_pFrame, m_lstCaptionButtons, rectCaption))
        return;

    const CSize sizeOffset = IsCaptionRibbonVisible() ? CSize(0, 0) : Manager()->GetCaptionButtonsOffset(m_pFrame);
    if (!m_bIsMDIChild && m_bCaptionToolTips)
        CKVXPTooltipManager::CreateToolTip(m_pCaptionToolTip, m_pFrame, KVXPTooltipKindDefault);
    KVXPLayOutCaptionButtons(m_pFrame, m_lstCaptionButtons, rectCaption, sizeOffset, m_bIsMDIChild && ::IsIconic(hWnd),
                             m_pCaptionToolTip, CPoint(0, 0));
    if (CKVXPCaptionButton* pClose = FindButton(*this, KVXP_CAPTION_BUTTON_CLOSE))
        pClose->m_bEnabled = KVXPIsSysCommandEnabled(::GetSystemMenu(hWnd, FALSE), SC_CLOSE);

    ::SendMessageW(hWnd, KVXM_ONAFTERUPDATECAPTION, 0, 0);
    ::RedrawWindow(hWnd, nullptr, nullptr, RDW_FRAME | RDW_UPDATENOW | RDW_NOCHILDREN | RDW_INVALIDATE);
}

UINT CKVXPFrameHelper::NcHitTest(CPoint point)
{
    HWND hWnd = AfxGetSafeHwnd(m_pFrame);
    if (hWnd == nullptr || !IsOwnerDrawnNc(*this))
        return 0;

    CRect rectWindow;
    ::GetWindowRect(hWnd, &rectWindow);
    const CPoint pt = point - rectWindow.TopLeft();

    const BOOL bSnapLayouts =
        GetGlobalData()->m_bIsWin11OrLater && !m_bIsMDIChild && CKVXPPopupMenu::GetCurrentPopup() == nullptr;
    if (const UINT nButtonHit = KVXPHitTestCaptionButtons(m_lstCaptionButtons, pt, bSnapLayouts))
        return nButtonHit;

    CRect rectCaption;
    GetCaptionRect(&rectCaption);
    return KVXPHitTestCaption(m_pFrame, rectCaption, pt, (FrameStyle(*this) & WS_SYSMENU) != 0);
}

void CKVXPFrameHelper::OnNcMouseMove(UINT /*nHitTest*/, CPoint point)
{
    HWND hWnd = AfxGetSafeHwnd(m_pFrame);
    if (hWnd == nullptr || !IsOwnerDrawnNc(*this) || CKVXPPopupMenu::GetCurrentPopup() != nullptr)
        return;

    CKVXPCaptionButton* pButton = FindButton(*this, static_cast<int>(NcHitTest(point)));
    if (pButton != nullptr && (!pButton->m_bEnabled || (m_bIsMDIChild && ::WindowFromPoint(point) != hWnd)))
        pButton = nullptr;
    const int nNewHot = pButton != nullptr ? pButton->GetHit() : 0;
    const int nOldHot = m_nHotCaptionButton;
    if (nNewHot == nOldHot)
        return;

    if (CKVXPCaptionButton* pOld = FindButton(*this, nOldHot))
    {
        pOld->m_bFocused = FALSE;
        RedrawButton(*this, pOld);
    }
    m_nHotCaptionButton = nNewHot;
    if (pButton != nullptr)
    {
        pButton->m_bFocused = TRUE;
        RedrawButton(*this, pButton);
    }

    if (nOldHot == 0 && m_nPressedCaptionButton == 0 && nNewHot != 0)
    {
        TRACKMOUSEEVENT tme = {};
        tme.cbSize = sizeof(tme);
        tme.dwFlags = TME_LEAVE | TME_NONCLIENT;
        tme.hwndTrack = hWnd;
        if (GetGlobalData()->TrackMouseEvent(&tme))
            m_nMouseLeaveTrackId = 1;
    }
}

BOOL CKVXPFrameHelper::OnNcLButton(CPoint point, BOOL bUp)
{
    HWND hWnd = AfxGetSafeHwnd(m_pFrame);
    if (hWnd == nullptr || !IsOwnerDrawnNc(*this))
        return FALSE;

    CKVXPCaptionButton* pUnder = FindButton(*this, static_cast<int>(NcHitTest(point)));
    if (!bUp)
    {
        CKVXPCaptionButton* pHot = FindButton(*this, m_nHotCaptionButton);
        if (pHot == nullptr || pHot != pUnder)
            return FALSE;
        m_nPressedCaptionButton = pHot->GetHit();
        pHot->m_bPushed = TRUE;
        RedrawButton(*this, pHot);
        return TRUE;
    }

    CKVXPCaptionButton* pPressed = FindButton(*this, m_nPressedCaptionButton);
    if (pPressed == nullptr)
        return FALSE;
    // A release away from the pressed button only cancels it.
    const BOOL bExecute = pPressed == pUnder;
    const int nHit = pPressed->GetHit();
    ResetButtonStates(*this);
    if (!bExecute)
        return TRUE;

    if (nHit >= kCustomFirst && nHit <= kCustomLast)
    {
        if (CKVXPCustomCaptionButton* pCustom = dynamic_cast<CKVXPCustomCaptionButton*>(pPressed))
            ::SendMessageW(hWnd, WM_COMMAND, pCustom->GetCommandID(), 0);
        return TRUE;
    }
    switch (nHit)
    {
    case KVXP_CAPTION_BUTTON_MAXIMIZE:
        ::PostMessageW(hWnd, WM_SYSCOMMAND, ::IsZoomed(hWnd) ? SC_RESTORE : SC_MAXIMIZE, 0);
        break;
    case KVXP_CAPTION_BUTTON_MINIMIZE:
        ::PostMessageW(hWnd, WM_SYSCOMMAND, ::IsIconic(hWnd) ? SC_RESTORE : SC_MINIMIZE, 0);
        break;
    case KVXP_CAPTION_BUTTON_CLOSE:
        SendToFrameAndDescendants(hWnd, KVXM_PRECLOSEFRAME);
        if (::IsWindow(hWnd))
            ::PostMessageW(hWnd, WM_SYSCOMMAND, SC_CLOSE, 0);
        break;
    default:
        break;
    }
    return TRUE;
}

void CKVXPFrameHelper::OnMouseLeave()
{
    ResetButtonStates(*this);
    m_nMouseLeaveTrackId = 0;
}

BOOL CKVXPFrameHelper::OnNcPaint()
{
    HWND hWnd = AfxGetSafeHwnd(m_pFrame);
    if (hWnd == nullptr)
        return FALSE;
    const BOOL bRibbonNoComposition = IsCaptionRibbonVisible() && !Manager()->IsDwmCompositionEnabled();
    const BOOL bMenuInCaption = IsMenuBarInCaption() && GetGlobalData()->IsDwmCompositionEnabled();
    if (!IsOwnerDrawnNc(*this) && !bRibbonNoComposition && !bMenuInCaption)
        return FALSE;
    Manager()->DrawNcArea(m_pFrame, m_lstCaptionButtons, CRect(m_rectRedraw));
    return TRUE;
}

BOOL CKVXPFrameHelper::OnNcCalcSize(BOOL /*bCalcValidRects*/, NCCALCSIZE_PARAMS* lpncsp)
{
    HWND hWnd = AfxGetSafeHwnd(m_pFrame);
    if (hWnd == nullptr || lpncsp == nullptr)
        return FALSE;
    RECT& rect = lpncsp->rgrc[0];
    const DWORD dwStyle = FrameStyle(*this);
    const BOOL bZoomed = ::IsZoomed(hWnd);
    const BOOL bOwnerDrawn = IsOwnerDrawnNc(*this);
    const BOOL bRibbon = IsCaptionRibbonVisible();
    const BOOL bMenuInCaption = IsMenuBarInCaption();
    CKVXPVisualManager* pManager = Manager();

    if (KeepsCaptionStyle(*this))
    {
        if (!bRibbon && !bMenuInCaption && !bOwnerDrawn)
            return FALSE;
        if (bRibbon)
            return TRUE;
        if ((dwStyle & WS_BORDER) != 0 && !bZoomed)
        {
            if (m_bIsMDIChild)
                return TRUE;
            if (bOwnerDrawn && !pManager->IsDwmCompositionEnabled())
                NarrowBorder(*this, rect);
        }
        if (m_bIsMDIChild)
            return TRUE;
        return ::IsWindowVisible(hWnd);
    }

    if (bRibbon && pManager->IsDwmCompositionEnabled())
        return TRUE;
    if (bOwnerDrawn && m_bHadCaption && !bMenuInCaption)
        rect.top += MetricForFrame(*this, SM_CYCAPTION);
    if (bOwnerDrawn && !pManager->IsDwmCompositionEnabled() && pManager->IsOwnerDrawnCaption() &&
        (dwStyle & WS_MAXIMIZE) == 0 && !HasWin32Menu(*this) && !m_bOleInPlaceActive && m_bThickFrame)
        NarrowBorder(*this, rect);
    if (!bZoomed)
        return FALSE;
    return bRibbon || bOwnerDrawn;
}

void CKVXPFrameHelper::OnWindowPosChanged(WINDOWPOS* lpwndpos)
{
    HWND hWnd = AfxGetSafeHwnd(m_pFrame);
    if (hWnd == nullptr || lpwndpos == nullptr || m_bInStyleChange || m_bOleInPlaceActive)
        return;
    const BOOL bZoomed = ::IsZoomed(hWnd);
    CKVXPGlobalData* pData = GetGlobalData();
    if (m_nCornerResult && bZoomed != (m_bWasZoomed != 0) && pData->m_nCornerTypeFrame != kNoRound)
        pData->SetWindowCornerType(hWnd, bZoomed ? kNoRound : pData->m_nCornerTypeFrame);

    const BOOL bResized = (lpwndpos->flags & SWP_NOSIZE) == 0;
    if ((bResized || (lpwndpos->flags & SWP_FRAMECHANGED) != 0) && (IsCaptionRibbonVisible() || IsOwnerDrawnNc(*this)))
    {
        CRect rectWindow;
        ::GetWindowRect(hWnd, &rectWindow);
        m_bInStyleChange = TRUE;
        if (!KeepsCaptionStyle(*this) || !bZoomed)
            m_bRegionSet = Manager()->UpdateFrameRegion(m_pFrame, rectWindow.Width(), rectWindow.Height());
        else if (m_bRegionSet)
        {
            ::SetWindowRgn(hWnd, nullptr, FALSE);
            m_bRegionSet = FALSE;
        }
        m_bInStyleChange = FALSE;
    }
    m_bWasZoomed = bZoomed;
}

void CKVXPFrameHelper::GetWorkArea(RECT* pRect)
{
    if (pRect == nullptr)
        return;
    HWND hWnd = AfxGetSafeHwnd(m_pFrame);
    MONITORINFO mi = {};
    mi.cbSize = sizeof(mi);
    HMONITOR hMonitor = hWnd != nullptr ? ::MonitorFromWindow(hWnd, MONITOR_DEFAULTTONEAREST) : nullptr;
    CRect rectMonitor(0, 0, 0, 0);
    CRect rect;
    if (hMonitor != nullptr && ::GetMonitorInfoW(hMonitor, &mi))
    {
        rectMonitor = mi.rcMonitor;
        rect = mi.rcWork;
        rect.OffsetRect(-rectMonitor.TopLeft());
    }
    else
    {
        ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rect, 0);
        rectMonitor = rect;
    }
    if (IsCaptionRibbonVisible() && Manager()->IsDwmCompositionEnabled())
        rect.MoveToXY(0, 0);

    // An auto-hide taskbar needs a strip of the screen to come back on hover.
    static const struct
    {
        UINT uEdge;
    } edges[] = {{ABE_LEFT}, {ABE_TOP}, {ABE_RIGHT}, {ABE_BOTTOM}};
    for (const auto& edge : edges)
    {
        APPBARDATA data = {};
        data.cbSize = sizeof(data);
        data.uEdge = edge.uEdge;
        data.rc = rectMonitor;
        if (::SHAppBarMessage(ABM_GETAUTOHIDEBAREX, &data) == 0)
            continue;
        switch (edge.uEdge)
        {
        case ABE_LEFT:
            rect.left += kAutoHideGap;
            break;
        case ABE_TOP:
            rect.top += kAutoHideGap;
            break;
        case ABE_RIGHT:
            rect.right -= kAutoHideGap;
            break;
        default:
            rect.bottom -= kAutoHideGap;
            break;
        }
    }
    *pRect = rect;
}

void CKVXPFrameHelper::OnGetMinMaxInfo(MINMAXINFO* lpMMI)
{
    HWND hWnd = AfxGetSafeHwnd(m_pFrame);
    if (hWnd == nullptr || lpMMI == nullptr)
        return;
    const BOOL bRibbon = IsCaptionRibbonVisible();
    if ((FrameStyle(*this) & WS_CAPTION) == WS_CAPTION && !IsFullScreen(*this) && !bRibbon)
        return;
    CRect rectWork;
    GetWorkArea(&rectWork);
    m_rectKeptWorkArea = rectWork;
    if (KeepsCaptionStyle(*this) && !bRibbon)
    {
        GetGlobalData()->UpdateAutoHideTaskbarEdges();
        if (!::IsZoomed(hWnd) || GetGlobalData()->m_dwAutoHideTaskbarEdges == 0)
            return;
    }
    lpMMI->ptMaxPosition = rectWork.TopLeft();
    lpMMI->ptMaxSize = CPoint(rectWork.Width(), rectWork.Height());
}

BOOL CKVXPFrameHelper::LimitToWorkArea(int* pcx, int* pcy)
{
    if (!KeepsCaptionStyle(*this) && (FrameStyle(*this) & WS_CAPTION) == WS_CAPTION && !IsCaptionRibbonVisible())
        return FALSE;
    CRect rectWork;
    GetWorkArea(&rectWork);
    m_rectKeptWorkArea = rectWork;
    if (pcx != nullptr)
        *pcx = std::min<int>(*pcx, rectWork.Width());
    if (pcy != nullptr)
        *pcy = std::min<int>(*pcy, rectWork.Height());
    return TRUE;
}

BOOL CKVXPFrameHelper::OnStyleChanging(int nStyleType, STYLESTRUCT* lpStyleStruct)
{
    if (nStyleType != GWL_STYLE || lpStyleStruct == nullptr || KeepsCaptionStyle(*this) || !m_bStyleRestorePending ||
        (IsCaptionRibbonVisible() && Manager()->IsDwmCompositionEnabled()) || m_bInVisualManagerChange ||
        HasWin32Menu(*this) || m_bIsMDIChild)
        return FALSE;
    const DWORD dwOld = lpStyleStruct->styleOld;
    const DWORD dwNew = lpStyleStruct->styleNew;
    BOOL bRecorded = FALSE;
    if ((dwOld & WS_DLGFRAME) != (dwNew & WS_DLGFRAME))
    {
        m_bHadCaption = (dwNew & WS_DLGFRAME) != 0;
        bRecorded = TRUE;
    }
    if ((dwOld & WS_BORDER) != (dwNew & WS_BORDER))
    {
        m_bThickFrame = (dwNew & WS_BORDER) != 0;
        bRecorded = TRUE;
    }
    return bRecorded;
}

BOOL CKVXPFrameHelper::OnStyleChanged(int nStyleType, STYLESTRUCT* lpStyleStruct)
{
    if (nStyleType != GWL_STYLE || lpStyleStruct == nullptr || m_bInVisualManagerChange || !IsOwnerDrawnNc(*this))
        return FALSE;
    const DWORD dwChanged = lpStyleStruct->styleOld ^ lpStyleStruct->styleNew;
    if ((dwChanged & (WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)) == 0)
        return FALSE;
    RemoveCaptionButtons();
    return TRUE;
}

void CKVXPFrameHelper::OnSetText()
{
    HWND hWnd = AfxGetSafeHwnd(m_pFrame);
    if (hWnd != nullptr && IsOwnerDrawnNc(*this))
        ::SendMessageW(hWnd, WM_NCPAINT, 0, 0);
}

BOOL CKVXPFrameHelper::OnNcActivate(BOOL bActive)
{
    HWND hWnd = AfxGetSafeHwnd(m_pFrame);
    if (hWnd == nullptr || m_bOleInPlaceActive)
        return FALSE;
    if (!::IsWindowVisible(hWnd))
    {
        if (!m_bLoadingFrame)
            Manager()->OnFrameDeactivated(m_pFrame);
        return FALSE;
    }
    const BOOL bHandled = Manager()->OnNcActivate(m_pFrame, bActive);
    if (!bHandled && IsOwnerDrawnNc(*this))
        ::RedrawWindow(hWnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW | RDW_NOCHILDREN);
    OnActivateStateChanged(bActive);
    return bHandled && !Manager()->IsDwmCompositionEnabled();
}

void CKVXPFrameHelper::OnActivateStateChanged(BOOL bActive)
{
    HWND hWnd = AfxGetSafeHwnd(m_pFrame);
    if (hWnd == nullptr)
        return;
    const BOOL bStayActive = (m_pFrame->m_nFlags & WF_STAYACTIVE) != 0;
    if (m_pFrameShadow != nullptr)
        m_pFrameShadow->Enable((bActive || bStayActive) && ::IsWindowEnabled(hWnd));
    Manager()->SetWindowBorderColor(m_pFrame, -1);
}

void CKVXPFrameHelper::OnActivateApp(BOOL bActive)
{
    HWND hWnd = AfxGetSafeHwnd(m_pFrame);
    if (hWnd == nullptr || m_bOleInPlaceActive)
        return;
    Manager()->OnActivateFrame(m_pFrame, bActive);
    if (m_pFrameShadow != nullptr)
        m_pFrameShadow->Enable(bActive && ::IsWindowEnabled(hWnd));
    if (m_hwndNavigator != nullptr && ::IsWindow(m_hwndNavigator))
        ::DestroyWindow(m_hwndNavigator);
    m_hwndNavigator = nullptr;
    Manager()->SetWindowBorderColor(m_pFrame, -1);
}

void CKVXPFrameHelper::OnChangeVisualManager()
{
    HWND hWnd = AfxGetSafeHwnd(m_pFrame);
    CKVXPVisualManager* pManager = Manager();
    // Every step below reads the new manager's answers.
    if (!m_bOleInPlaceActive && !m_bHasWin32Menu)
        m_bOwnerDrawnNc = pManager->IsNcAreaOwnerDrawn();
    m_bOwnerDrawnCaption = pManager->IsOwnerDrawnCaption();
    if (hWnd == nullptr)
        return;

    m_bInVisualManagerChange = TRUE;
    CKVXPGlobalData* pData = GetGlobalData();
    const BOOL bRibbon = IsCaptionRibbonVisible() || (m_pRibbonBar != nullptr && !::IsWindowVisible(hWnd));
    const BOOL bFullScreenNoRibbon = IsFullScreen(*this) && !bRibbon;
    const BOOL bOwnerDrawn = IsOwnerDrawnNc(*this);
    DWORD dwStyle = FrameStyle(*this);

    pData->SetNcRenderingPolicy(hWnd, pManager->IsDwmCompositionEnabled());
    SetCornerPreference(*this, hWnd);
    pManager->SetWindowBorderColor(m_pFrame, -1);

    const BOOL bWantsShadow = !m_nCornerResult && pManager->UsesFrameShadowWindows() && !m_bIsMDIChild &&
                              (dwStyle & WS_CHILD) == 0 && !HasWin32Menu(*this) && !m_bOleInPlaceActive &&
                              !bFullScreenNoRibbon &&
                              (!m_bStyleRestorePending || (dwStyle & (WS_BORDER | WS_THICKFRAME)) != 0);
    if (bWantsShadow && pData->m_bShadowsAllowed)
    {
        delete m_pFrameShadow;
        m_pFrameShadow = new CKVXPFrameShadow(m_pFrame, (dwStyle & WS_THICKFRAME) != 0);
        m_pFrameShadow->Create(CSize(0, 0), -1, -1, 0.0, 0.0);
    }
    else if (bWantsShadow)
        GetUtilities()->SetClassDropShadow(hWnd, TRUE);
    else
    {
        if (!pData->m_bShadowsAllowed)
            GetUtilities()->SetClassDropShadow(hWnd, FALSE);
        delete m_pFrameShadow;
        m_pFrameShadow = nullptr;
    }
    m_bStyleRestorePending = FALSE;

    CRect rectWindow;
    ::GetWindowRect(hWnd, &rectWindow);
    const BOOL bZoomed = ::IsZoomed(hWnd);
    if (KeepsCaptionStyle(*this))
    {
        if ((IsFullScreen(*this) && m_pRibbonBar == nullptr) || bZoomed || (!bRibbon && !bOwnerDrawn))
        {
            ::SetWindowRgn(hWnd, nullptr, FALSE);
            m_bRegionSet = FALSE;
        }
        else
            m_bRegionSet = pManager->UpdateFrameRegion(m_pFrame, rectWindow.Width(), rectWindow.Height());
    }
    else if (bFullScreenNoRibbon)
        GetUtilities()->ResizeByOnePixel(hWnd);
    else if (!bRibbon && !bOwnerDrawn)
    {
        BOOL bBorderBack = FALSE;
        if (m_bThickFrame && !m_bIsMDIChild && (dwStyle & WS_BORDER) == 0)
        {
            m_bInStyleChange = TRUE;
            m_pFrame->ModifyStyle(0, WS_BORDER, SWP_FRAMECHANGED);
            m_bInStyleChange = FALSE;
            bBorderBack = TRUE;
        }
        ::SetWindowRgn(hWnd, nullptr, TRUE);
        m_bRegionSet = FALSE;
        if (bZoomed && bBorderBack)
        {
            CRect rect = rectWindow;
            m_pFrame->CalcWindowRect(&rect);
            if ((FrameStyle(*this) & WS_CAPTION) == WS_CAPTION)
                rect.top -= MetricForFrame(*this, SM_CYCAPTION);
            ::SetWindowPos(hWnd, nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                           SWP_NOACTIVATE | SWP_NOZORDER);
        }
        else
            GetUtilities()->ResizeByOnePixel(hWnd);
    }
    else
    {
        BOOL bBorderRemoved = FALSE;
        if ((dwStyle & WS_BORDER) != 0 && !m_bIsMDIChild)
        {
            // The border the frame had is remembered so that a system-drawn look can give it back.
            m_bThickFrame = TRUE;
            m_bInStyleChange = TRUE;
            m_pFrame->ModifyStyle(WS_BORDER, 0, SWP_FRAMECHANGED);
            m_bInStyleChange = FALSE;
            bBorderRemoved = TRUE;
        }
        ::GetWindowRect(hWnd, &rectWindow);
        m_bRegionSet = pManager->UpdateFrameRegion(m_pFrame, rectWindow.Width(), rectWindow.Height());
        if (bZoomed && !m_bIsMDIChild && (bBorderRemoved || m_bOwnerDrawnCaption))
        {
            ::ShowWindow(hWnd, m_bOwnerDrawnCaption ? SW_RESTORE : SW_MINIMIZE);
            ::ShowWindow(hWnd, SW_MAXIMIZE);
        }
    }

    UpdateCaptionButtons();
    if (!m_bOleInPlaceActive && !m_bHasWin32Menu)
        m_bOwnerDrawnNc = pManager->IsNcAreaOwnerDrawn();
    m_bOwnerDrawnCaption = pManager->IsOwnerDrawnCaption();
    pData->AddDpiMetrics(GetUtilities()->GetWindowDpi(m_pFrame));
    m_bInVisualManagerChange = FALSE;
}

void CKVXPFrameHelper::OnDwmCompositionChanged()
{
    OnChangeVisualManager();
}

void CKVXPFrameHelper::NotifyMiniFramesDpiChanged()
{
    if (m_pDockManager == nullptr)
        return;
    const CObList& lstMiniFrames = m_pDockManager->GetMiniFrames();
    for (POSITION pos = lstMiniFrames.GetHeadPosition(); pos != nullptr;)
    {
        CWnd* pMiniFrame = DYNAMIC_DOWNCAST(CWnd, lstMiniFrames.GetNext(pos));
        HWND hMiniFrame = AfxGetSafeHwnd(pMiniFrame);
        if (hMiniFrame == nullptr)
            continue;
        ::SendMessageW(hMiniFrame, WM_DPICHANGED_BEFOREPARENT, 0, 0);
        AfxSendMessageToDescendants(hMiniFrame, WM_DPICHANGED_BEFOREPARENT, 0, 0, TRUE, TRUE);
        ::SendMessageW(hMiniFrame, WM_DPICHANGED_AFTERPARENT, 0, 0);
        AfxSendMessageToDescendants(hMiniFrame, WM_DPICHANGED_AFTERPARENT, 0, 0, TRUE, TRUE);
    }
}

void CKVXPFrameHelper::OnDpiChanged(UINT nDpi, const RECT* pRect)
{
    GetGlobalData()->AddDpiMetrics(nDpi);
    HWND hWnd = AfxGetSafeHwnd(m_pFrame);
    if (hWnd == nullptr)
        return;
    if (pRect != nullptr && !::IsRectEmpty(pRect))
        ::SetWindowPos(hWnd, nullptr, pRect->left, pRect->top, pRect->right - pRect->left, pRect->bottom - pRect->top,
                       SWP_NOACTIVATE | SWP_NOZORDER);
    if (m_bLoadingFrame)
    {
        AfxSendMessageToDescendants(hWnd, WM_DPICHANGED_BEFOREPARENT, 0, 0, TRUE, TRUE);
        AfxSendMessageToDescendants(hWnd, WM_DPICHANGED_AFTERPARENT, 0, 0, TRUE, TRUE);
        NotifyMiniFramesDpiChanged();
    }
    delete m_pFrameShadow;
    m_pFrameShadow = nullptr;
    Manager()->ResetResources();
    ::RedrawWindow(hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    ::PostMessageW(hWnd, KVXM_CHANGEVISUALMANAGER, 0, 0);
}

void CKVXPFrameHelper::OnSysCommand(UINT nID)
{
    if ((nID & 0xFFF0) == SC_MINIMIZE && m_pFrameShadow != nullptr)
        m_pFrameShadow->Show(FALSE);
}

BOOL CKVXPFrameHelper::SkipsThemeNcMessages()
{
    return (IsOwnerDrawnNc(*this) || IsCaptionRibbonVisible()) && !Manager()->IsDwmCompositionEnabled();
}

void CKVXPFrameHelper::EnableCaptionBar(BOOL bEnable, int nOption1, int nOption2, int nOption3)
{
    // The caption bar itself joins when the ribbon's caption-bar class exists; the options wait for it.
    if (!bEnable)
        return;
    m_nCaptionBarOption1 = nOption1;
    m_nCaptionBarOption2 = nOption2;
    m_nCaptionBarOption3 = nOption3;
}

void CKVXPFrameHelper::CreateCaptionBarWindow()
{
    // Nothing is prepared until the caption-bar class exists.
}

CCmdTarget* CKVXPFrameHelper::GetAccessibleCaption()
{
    return m_pAccessibleCaption;
}

LRESULT CKVXPFrameHelper::OnGetObject(WPARAM wParam, LPARAM lParam)
{
    // Only a caption the helper draws lacks the system's title bar object.
    if (static_cast<LONG>(lParam) != OBJID_TITLEBAR || !GetGlobalData()->m_bEnableAccessibility ||
        !IsOwnerDrawnNc(*this))
        return 0;
    if (m_pAccessibleCaption == nullptr)
    {
        auto* pCaption = new CKVXPCaptionAccessibleObject;
        pCaption->m_pOwnerWnd = m_pFrame;
        pCaption->m_pCaptionButtons = &m_lstCaptionButtons;
        GetCaptionRect(&pCaption->m_rectCaption);
        m_pAccessibleCaption = pCaption;
    }
    return KVXPLresultFromObject(IID_IAccessible, wParam, m_pAccessibleCaption->GetInterface(&IID_IAccessible));
}

// The dialog helper's controls layout, size grip, DPI changes and saved window placement.
#include "dialogs/DialogHelper.h"

#include "core/GlobalData.h"
#include "core/Registry.h"
#include "core/Utilities.h"
#include "core/Workspace.h"
#include "dialogs/ControlsLayout.h"
#include "dialogs/Dialog.h"
#include "dialogs/PropertyPage.h"
#include "dialogs/PropertySheet.h"
#include "dialogs/ResourceData.h"
#include "frames/FrameShadow.h"
#include "themes/VisualManager.h"

#include <cmath>

namespace
{
// The helper serves library classes only, so an owner's MFC base tells sheets and pages apart.
BOOL IsDialogOwner(CWnd* pOwner)
{
    return pOwner->IsKindOf(RUNTIME_CLASS(CKVXPDialog));
}

BOOL IsSheetOwner(CWnd* pOwner)
{
    return pOwner->IsKindOf(RUNTIME_CLASS(CPropertySheet));
}

BOOL IsPageOwner(CWnd* pOwner)
{
    return pOwner->IsKindOf(RUNTIME_CLASS(CKVXPPropertyPage));
}

BOOL IsChildWindow(CWnd* pOwner)
{
    return (pOwner->GetStyle() & WS_CHILD) != 0;
}

BOOL IsMeasured(const CSize& sizeChar)
{
    return sizeChar.cx > 0 && sizeChar.cy > 0;
}

int RoundHalfUp(double dValue)
{
    return static_cast<int>(std::floor(dValue + 0.5));
}

int ScaleByDpiRatio(int nValue, UINT nFrom, UINT nTo)
{
    return static_cast<int>(std::lround(static_cast<double>(nValue) * nTo / nFrom));
}

// The work area and the origin of the monitor nearest to the rectangle; the system work area without one.
void GetWorkArea(const CRect& rect, CRect& rectWork, CPoint& ptMonitorOrigin)
{
    MONITORINFO mi = {};
    mi.cbSize = sizeof(mi);
    if (::GetMonitorInfo(::MonitorFromRect(rect, MONITOR_DEFAULTTONEAREST), &mi))
    {
        rectWork = mi.rcWork;
        ptMonitorOrigin = CPoint(mi.rcMonitor.left, mi.rcMonitor.top);
        return;
    }
    ::SystemParametersInfo(SPI_GETWORKAREA, 0, &rectWork, 0);
    ptMonitorOrigin = CPoint(0, 0);
}
} // namespace

// ---- Layout ----

void CKVXPDialogHelper::SetupControlsLayout(BOOL bEnable, CRuntimeClass* pRTC, BOOL bSizeGrip, BOOL bFromResource)
{
    delete m_pLayout;
    m_pLayout = nullptr;
    if (!bEnable)
        return;
    if (pRTC == nullptr)
        pRTC = RUNTIME_CLASS(CKVXPStaticLayout);
    if (!pRTC->IsDerivedFrom(RUNTIME_CLASS(CKVXPControlsLayout)))
    {
        TRACE(_T("The controls layout class must derive from CKVXPControlsLayout\n"));
        return;
    }
    m_pLayout = static_cast<CKVXPControlsLayout*>(pRTC->CreateObject());
    m_bSizeGrip = bSizeGrip;
    m_bLayoutFromResource = bFromResource;
}

int CKVXPDialogHelper::OnCreateWindow()
{
    CWnd* pOwner = m_pOwner;
    if (GetGlobalData()->m_bRightToLeft)
        pOwner->ModifyStyleEx(0, WS_EX_LAYOUTRTL);
    const BOOL bChild = IsChildWindow(pOwner);
    if (bChild)
        m_bSizeGrip = FALSE;
    else
        AddTopLevelWindow(pOwner->GetSafeHwnd());

    CRect rect;
    if (pOwner->IsKindOf(RUNTIME_CLASS(CFormView)))
        pOwner->GetWindowRect(rect);
    else
        pOwner->GetClientRect(rect);
    m_nInitialClientWidth = rect.Width();
    m_nInitialClientHeight = rect.Height();
    m_sizeAverageChar = CSize(0, 0); // the size is in pixels again until initialisation converts it

    if (m_pLayout == nullptr)
        return 0;
    if (!m_pLayout->Create(pOwner))
    {
        delete m_pLayout;
        m_pLayout = nullptr;
        return -1;
    }

    const BOOL bSheet = IsSheetOwner(pOwner);
    if (bSheet && bChild)
        return 0;
    if (!bChild && (bSheet || IsDialogOwner(pOwner)))
    {
        // A laid-out window is resizable: it gets a sizing frame in place of the modal one.
        pOwner->ModifyStyle(DS_MODALFRAME, WS_POPUP | WS_THICKFRAME);
        CKVXPGlobalData* pData = GetGlobalData();
        const UINT nDpi = pData->GetWindowDpi(pOwner->GetSafeHwnd());
        CRect rectClient;
        pOwner->GetClientRect(rectClient);
        CRect rectWindow = rectClient;
        pData->AdjustWindowRectExForDpi(rectWindow, pOwner->GetStyle(), FALSE, pOwner->GetExStyle(), nDpi);
        if (m_bVisualManagerNCArea && !UsesSystemFrameMetrics() && IsCaptionOwnerDrawn() &&
            !CKVXPVisualManager::GetCurrent()->IsDwmCompositionEnabled())
            rectWindow.bottom += pData->GetSystemMetricsForDpi(SM_CYCAPTION, nDpi);
        pOwner->SetWindowPos(nullptr, 0, 0, rectWindow.Width(), rectWindow.Height(),
                             SWP_NOMOVE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        if (bSheet)
            return 0;
        m_nMinWindowWidth = rectWindow.Width();
        m_nMinWindowHeight = rectWindow.Height();
    }

    if (!IsPageOwner(pOwner))
    {
        pOwner->GetClientRect(rect);
        m_pLayout->SetMinSize(rect.Size());
    }
    return 0;
}

void CKVXPDialogHelper::NormalizeInitialSize()
{
    if (m_pLayout != nullptr)
        m_pLayout->Prepare();

    CKVXPGlobalData* pData = GetGlobalData();
    if (!pData->IsPerMonitorDpiAwareV2() || IsMeasured(m_sizeAverageChar))
        return;

    CSize sizeChar;
    if (!GetWindowAverageCharSize(m_pOwner, sizeChar))
    {
        const UINT nDpi = pData->GetWindowDpi(m_pOwner->GetSafeHwnd());
        if (nDpi != 0 && nDpi != 96)
        {
            m_nInitialClientWidth = RoundHalfUp(m_nInitialClientWidth * 96.0 / nDpi);
            m_nInitialClientHeight = RoundHalfUp(m_nInitialClientHeight * 96.0 / nDpi);
        }
        return;
    }
    m_sizeAverageChar = sizeChar;
    m_nInitialClientWidth = ::MulDiv(m_nInitialClientWidth, 4, sizeChar.cx);
    m_nInitialClientHeight = ::MulDiv(m_nInitialClientHeight, 8, sizeChar.cy);
}

CSize CKVXPDialogHelper::GetInitialSize() const
{
    const CSize sizeStored(m_nInitialClientWidth, m_nInitialClientHeight);
    CKVXPGlobalData* pData = GetGlobalData();
    if (!pData->IsPerMonitorDpiAwareV2())
        return sizeStored;
    if (IsMeasured(m_sizeAverageChar))
        return CSize(::MulDiv(sizeStored.cx, m_sizeAverageChar.cx, 4),
                     ::MulDiv(sizeStored.cy, m_sizeAverageChar.cy, 8));
    const UINT nDpi = pData->GetWindowDpi(m_pOwner->GetSafeHwnd());
    if (nDpi == 0 || nDpi == 96)
        return sizeStored;
    return CSize(RoundHalfUp(sizeStored.cx * nDpi / 96.0), RoundHalfUp(sizeStored.cy * nDpi / 96.0));
}

void CKVXPDialogHelper::AdjustLayout()
{
    if (m_pLayout == nullptr || m_pOwner->GetSafeHwnd() == nullptr)
        return;

    const CRect rectOldGrip = m_rectSizeGrip;
    if (m_bSizeGrip)
    {
        m_pOwner->InvalidateRect(m_rectSizeGrip);
        CKVXPGlobalData* pData = GetGlobalData();
        const UINT nDpi = pData->GetWindowDpi(m_pOwner->GetSafeHwnd());
        CRect rectClient;
        m_pOwner->GetClientRect(rectClient);
        m_rectSizeGrip = rectClient;
        m_rectSizeGrip.left = rectClient.right - pData->GetSystemMetricsForDpi(SM_CXVSCROLL, nDpi);
        m_rectSizeGrip.top = rectClient.bottom - pData->GetSystemMetricsForDpi(SM_CYHSCROLL, nDpi);
        m_pOwner->InvalidateRect(m_rectSizeGrip);
    }
    else
        m_rectSizeGrip.SetRectEmpty();

    m_pLayout->AdjustLayout();

    RepositionInfoTips(!m_bInSizeHandler);
    BOOL bTipVisible = FALSE;
    for (POSITION pos = m_mapInfoTips.GetStartPosition(); pos != nullptr && !bTipVisible;)
    {
        HWND hwndControl = nullptr;
        CKVXPInfoTip* pTip = nullptr;
        m_mapInfoTips.GetNextAssoc(pos, hwndControl, pTip);
        bTipVisible = ::IsWindowVisible(hwndControl);
    }
    if (bTipVisible)
    {
        if (m_bInSizeHandler && m_bTipAnchoredByLayout)
            m_pOwner->RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
        else
            m_pOwner->UpdateWindow();
    }
    else if (rectOldGrip != m_rectSizeGrip)
        m_pOwner->UpdateWindow();
}

BOOL CKVXPDialogHelper::LoadDialogLayoutResource(LPCTSTR lpszTemplateName)
{
    auto* pLayout = DYNAMIC_DOWNCAST(CKVXPStaticLayout, m_pLayout);
    if (!m_bLayoutFromResource || m_pOwner->GetSafeHwnd() == nullptr || pLayout == nullptr ||
        lpszTemplateName == nullptr)
        return FALSE;

    CKVXPResourceData data(lpszTemplateName, _T("AFX_DIALOG_LAYOUT"));
    const auto* pWords = static_cast<const WORD*>(data.GetData());
    const DWORD dwSize = data.GetSize();
    if (pWords == nullptr || dwSize < sizeof(WORD) || pWords[0] != 0)
        return FALSE;

    const DWORD nRecords = (dwSize - sizeof(WORD)) / (4 * sizeof(WORD));
    const WORD* pRecord = pWords + 1;
    BOOL bAdded = FALSE;
    HWND hwndChild = ::GetWindow(m_pOwner->GetSafeHwnd(), GW_CHILD);
    for (DWORD i = 0; i < nRecords && hwndChild != nullptr; ++i, pRecord += 4)
    {
        const int nMoveX = std::min<int>(pRecord[0], 100), nMoveY = std::min<int>(pRecord[1], 100);
        const int nSizeX = std::min<int>(pRecord[2], 100), nSizeY = std::min<int>(pRecord[3], 100);
        if (nMoveX != 0 || nMoveY != 0 || nSizeX != 0 || nSizeY != 0)
        {
            auto typeOf = [](int nX, int nY) {
                return (nX != 0 ? CKVXPStaticLayout::MoveHorz : 0) | (nY != 0 ? CKVXPStaticLayout::MoveVert : 0);
            };
            bAdded |= pLayout->AddControl(hwndChild, typeOf(nMoveX, nMoveY), typeOf(nSizeX, nSizeY),
                                          CSize(nMoveX, nMoveY), CSize(nSizeX, nSizeY));
        }
        hwndChild = ::GetWindow(hwndChild, GW_HWNDNEXT);
    }
    return bAdded;
}

BOOL CKVXPDialogHelper::DrawSizeGrip(CDC* pDC)
{
    if (m_rectSizeGrip.IsRectEmpty())
        return FALSE;
    CKVXPGlobalData* pData = GetGlobalData();
    if (pData->m_bBlackHighContrast || pData->m_bWhiteHighContrast)
        pDC->SetBkMode(TRANSPARENT);
    CKVXPVisualManager::GetCurrent()->DrawDialogSizeGrip(pDC, m_pOwner, m_rectSizeGrip);
    return TRUE;
}

void CKVXPDialogHelper::OnGetMinMaxInfo(MINMAXINFO* lpMMI)
{
    CKVXPGlobalData* pData = GetGlobalData();
    if (!UsesSystemFrameMetrics() && (m_pOwner->GetStyle() & WS_BORDER) == 0)
    {
        // Without a system frame the window would cover the taskbar when maximized.
        CRect rectWindow;
        m_pOwner->GetWindowRect(rectWindow);
        if (m_pOwner->IsIconic() || m_pOwner->IsZoomed())
        {
            WINDOWPLACEMENT wp = {};
            wp.length = sizeof(wp);
            if (m_pOwner->GetWindowPlacement(&wp))
                rectWindow = wp.rcNormalPosition;
        }
        const CPoint ptCentre = rectWindow.CenterPoint();
        CRect rectWork;
        CPoint ptOrigin;
        GetWorkArea(CRect(ptCentre, CSize(1, 1)), rectWork, ptOrigin);

        const DWORD dwEdges = pData->GetAutoHideTaskbarEdges();
        if (dwEdges & 1)
            rectWork.left += 2;
        if (dwEdges & 2)
            rectWork.right -= 2;
        if (dwEdges & 4)
            rectWork.top += 2;
        if (dwEdges & 8)
            rectWork.bottom -= 2;
        lpMMI->ptMaxPosition = CPoint(rectWork.left - ptOrigin.x, rectWork.top - ptOrigin.y);
        lpMMI->ptMaxSize = CPoint(rectWork.Width(), rectWork.Height());
    }

    if (m_pLayout == nullptr || m_nMinWindowWidth <= 0 || m_nMinWindowHeight <= 0)
        return;
    const UINT nDpi = pData->GetWindowDpi(m_pOwner->GetSafeHwnd());
    const double dScale = m_pLayout->GetScale(nDpi);
    if (dScale == 1.0)
    {
        lpMMI->ptMinTrackSize = CPoint(m_nMinWindowWidth, m_nMinWindowHeight);
        return;
    }
    if (IsDialogOwner(m_pOwner))
    {
        CSize sizeMin;
        m_pLayout->GetMinSize(&sizeMin);
        CRect rect(CPoint(0, 0), sizeMin);
        if (pData->AdjustWindowRectExForDpi(rect, m_pOwner->GetStyle(), ::GetMenu(m_pOwner->GetSafeHwnd()) != nullptr,
                                            m_pOwner->GetExStyle(), nDpi))
        {
            lpMMI->ptMinTrackSize = CPoint(rect.Width(), rect.Height());
            return;
        }
    }
    lpMMI->ptMinTrackSize = CPoint(RoundHalfUp(m_nMinWindowWidth * dScale), RoundHalfUp(m_nMinWindowHeight * dScale));
}

void CKVXPDialogHelper::OnDpiChanged(UINT nDpi)
{
    CKVXPGlobalData* pData = GetGlobalData();
    pData->AddDpiMetrics(nDpi);
    if (IsMeasured(m_sizeAverageChar))
    {
        CSize sizeChar;
        if (GetWindowAverageCharSize(m_pOwner, sizeChar))
            m_sizeAverageChar = sizeChar;
    }

    DeleteFonts();
    if (m_bAutoFitControls)
        AutoFitControls();

    if (IsCaptionOwnerDrawn() && !UsesSystemFrameMetrics() && m_bHadCaption && !IsSheetOwner(m_pOwner))
    {
        CRect rectWindow;
        m_pOwner->GetWindowRect(rectWindow);
        m_pOwner->SetWindowPos(nullptr, 0, 0, rectWindow.Width(),
                               rectWindow.Height() + pData->GetSystemMetricsForDpi(SM_CYCAPTION, nDpi),
                               SWP_NOMOVE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_NOACTIVATE);
    }

    const BOOL bHadGrip = !m_rectSizeGrip.IsRectEmpty();
    m_rectSizeGrip.SetRectEmpty();
    if (m_pLayout != nullptr)
        m_pLayout->OnDpiChanged(nDpi);
    AdjustLayout();

    const BOOL bHadImages = m_InfoTipImages.GetCount() > 0;
    m_InfoTipImages.Clear();
    delete m_pFrameShadow;
    m_pFrameShadow = nullptr;

    if (m_pOwner == AfxGetMainWnd())
    {
        CKVXPVisualManager::GetCurrent()->ResetResources();
        m_pOwner->RedrawWindow(nullptr, nullptr,
                               RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN);
    }
    else if (bHadGrip || bHadImages)
        m_pOwner->RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
}

// ---- Saved placement ----

BOOL CKVXPDialogHelper::BuildPlacementKey(CString& strKey) const
{
    if (!m_strPlacementKey.IsEmpty())
    {
        strKey = m_strPlacementKey;
        return TRUE;
    }

    CString strId;
    if (IsDialogOwner(m_pOwner))
    {
        LPCTSTR lpszTemplate = static_cast<CDialog*>(m_pOwner)->m_lpszTemplateName;
        if (lpszTemplate == nullptr)
            return FALSE;
        if (IS_INTRESOURCE(lpszTemplate))
            strId.Format(_T("%d"), static_cast<int>(reinterpret_cast<UINT_PTR>(lpszTemplate)));
        else
            strId = lpszTemplate;
    }
    else
    {
        // The library's own classes carry no identity of their own: only derived classes can be told apart.
        strId = CString(m_pOwner->GetRuntimeClass()->m_lpszClassName);
        if (strId == _T("CKVXPDialog") || strId == _T("CKVXPPropertySheet"))
            return FALSE;
    }

    CString strPath;
    if (CKVXPWorkspace* pWorkspace = GetWorkspace())
        BuildRegistryPath(&strPath, pWorkspace->GetRegistryBase());
    strKey.Format(_T("%sKVXPDialog-%s"), strPath.GetString(), strId.GetString());
    return TRUE;
}

BOOL CKVXPDialogHelper::LoadPlacement()
{
    CString strKey;
    if (!m_bSavePlacement || m_bPlacementRestored || m_pOwner->GetSafeHwnd() == nullptr ||
        IsChildWindow(m_pOwner) || !BuildPlacementKey(strKey))
        return FALSE;

    WINDOWPLACEMENT wp = {};
    wp.length = sizeof(wp);
    if (!m_pOwner->GetWindowPlacement(&wp))
        return FALSE;

    int nSavedDpi = 0, nFlags = 0, nShowCmd = 0;
    CRect rect;
    {
        CKVXPRegistryProvider provider;
        CKVXPRegistry* pReg = provider.GetRegistry(FALSE, TRUE);
        if (pReg == nullptr || !pReg->Open(strKey))
            return FALSE;
        if (!pReg->ReadInt(_T("DPI"), nSavedDpi))
            nSavedDpi = 0;
        if (!pReg->ReadRect(_T("WindowRect"), rect) || !pReg->ReadInt(_T("Flags"), nFlags) ||
            !pReg->ReadInt(_T("ShowCmd"), nShowCmd))
            return FALSE;
    }

    CKVXPGlobalData* pData = GetGlobalData();
    if (nSavedDpi > 0 && pData->IsPerMonitorDpiAwareV2())
    {
        const UINT nDpi = pData->GetWindowDpi(m_pOwner->GetSafeHwnd());
        if (nDpi != 0 && nDpi != static_cast<UINT>(nSavedDpi))
        {
            rect.right = rect.left + ScaleByDpiRatio(rect.Width(), nSavedDpi, nDpi);
            rect.bottom = rect.top + ScaleByDpiRatio(rect.Height(), nSavedDpi, nDpi);
        }
    }

    CRect rectWork;
    CPoint ptOrigin;
    GetWorkArea(rect, rectWork, ptOrigin);
    CRect rectVisible;
    if (rectVisible.IntersectRect(rect, rectWork))
        wp.rcNormalPosition = rect;
    // A dialog that came back minimized (or hidden) could block its program where nobody sees it.
    const BOOL bUnseen = nShowCmd == SW_HIDE || nShowCmd == SW_MINIMIZE || nShowCmd == SW_SHOWMINIMIZED ||
                         nShowCmd == SW_SHOWMINNOACTIVE || nShowCmd == SW_FORCEMINIMIZE;
    wp.showCmd = bUnseen ? SW_SHOWNORMAL : static_cast<UINT>(nShowCmd);

    if (IsDialogOwner(m_pOwner))
        m_bPlacementRestored = static_cast<CKVXPDialog*>(m_pOwner)->ApplySavedPlacement(wp);
    else if (CKVXPPropertySheet* pSheet = DYNAMIC_DOWNCAST(CKVXPPropertySheet, m_pOwner))
        m_bPlacementRestored = pSheet->ApplySavedPlacement(&wp);
    else
        m_bPlacementRestored = ApplyPlacement(wp);
    return m_bPlacementRestored;
}

BOOL CKVXPDialogHelper::ApplyPlacement(const WINDOWPLACEMENT& wp)
{
    if (m_bPlacementRestored)
        return TRUE;
    HWND hWnd = m_pOwner->GetSafeHwnd();
    if (hWnd == nullptr)
        return FALSE;
    if (wp.showCmd != SW_SHOWNORMAL)
        return ::SetWindowPlacement(hWnd, &wp);

    const CRect rect(wp.rcNormalPosition);
    if (!GetGlobalData()->IsPerMonitorDpiAwareV2() &&
        ::MonitorFromRect(rect, MONITOR_DEFAULTTONEAREST) != ::MonitorFromWindow(hWnd, MONITOR_DEFAULTTONEAREST))
        return FALSE;
    const UINT nSizeFlag = m_pLayout != nullptr ? 0 : SWP_NOSIZE;
    return ::SetWindowPos(hWnd, nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                          SWP_NOZORDER | SWP_NOOWNERZORDER | nSizeFlag);
}

BOOL CKVXPDialogHelper::SavePlacement()
{
    CString strKey;
    HWND hWnd = m_pOwner->GetSafeHwnd();
    if (!m_bSavePlacement || hWnd == nullptr || IsChildWindow(m_pOwner) || !BuildPlacementKey(strKey))
        return FALSE;

    const UINT nDpi = GetGlobalData()->GetWindowDpi(hWnd);
    WINDOWPLACEMENT wp = {};
    wp.length = sizeof(wp);
    if (!::GetWindowPlacement(hWnd, &wp))
        return FALSE;

    CKVXPRegistryProvider provider;
    CKVXPRegistry* pReg = provider.GetRegistry(FALSE, FALSE);
    if (pReg == nullptr || !pReg->CreateKey(strKey))
        return FALSE;
    m_bPlacementRestored = FALSE;

    // The normal position is kept relative to the work area; the saved one is in screen coordinates.
    CRect rect(wp.rcNormalPosition);
    MONITORINFO mi = {};
    mi.cbSize = sizeof(mi);
    if (::GetMonitorInfo(::MonitorFromWindow(hWnd, MONITOR_DEFAULTTONEAREST), &mi))
        rect.OffsetRect(std::abs(mi.rcWork.left - mi.rcMonitor.left), std::abs(mi.rcWork.top - mi.rcMonitor.top));
    else
    {
        CRect rectWork;
        ::SystemParametersInfo(SPI_GETWORKAREA, 0, &rectWork, 0);
        rect.OffsetRect(rectWork.TopLeft());
    }
    CKVXPWorkspace* pWorkspace = GetWorkspace();
    if (pWorkspace != nullptr && pWorkspace->m_bSaveWindowRect && !::IsZoomed(hWnd) && !::IsIconic(hWnd))
        ::GetWindowRect(hWnd, rect);

    BOOL bResult = pReg->WriteInt(_T("DPI"), static_cast<int>(nDpi));
    bResult = pReg->WriteRect(_T("WindowRect"), rect) && bResult;
    bResult = pReg->WriteInt(_T("Flags"), static_cast<int>(wp.flags)) && bResult;
    bResult = pReg->WriteInt(_T("ShowCmd"), static_cast<int>(wp.showCmd)) && bResult;
    return bResult;
}

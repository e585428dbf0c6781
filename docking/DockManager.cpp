#include "docking/DockManager.h"

#include "core/LocalizationManager.h"
#include "docking/ControlBar.h"
#include "docking/DockBar.h"
#include "toolbars/ToolBar.h"

const UINT KVXM_ON_MOVE_DOCK_BAR = ::RegisterWindowMessageW(L"KVXM_ON_MOVE_DOCK_BAR");

UINT CKVXPDockManager::m_nDockMode = 2;
UINT CKVXPDockManager::m_nTimeOutBeforeDockingBarDock = 200;
UINT CKVXPDockManager::m_nTimeOutBeforeMiniFrameDock = 220;
int CKVXPDockManager::m_nDockSensitivity = 15;
int CKVXPDockManager::m_nHideMiniFramesWhenMinimized = 2;
BOOL CKVXPDockManager::m_bLockLayout = FALSE;
BOOL CKVXPDockManager::m_bRestoringDockState = FALSE;
BOOL CKVXPDockManager::m_bSavingState = FALSE;
BOOL CKVXPDockManager::m_bSearchHiddenBars = FALSE;
LPCTSTR CKVXPDockManager::m_pszSectionName = L"KVXPDockManagers";

namespace
{
CHandleMap<CKVXPDockManager>& FrameMap()
{
    static CHandleMap<CKVXPDockManager> s_map([](HANDLE) -> CKVXPDockManager* { return nullptr; },
                                              [](CKVXPDockManager*) {});
    return s_map;
}

UINT BarId(const CWnd* pWnd)
{
    return AfxGetSafeHwnd(pWnd) != nullptr ? static_cast<UINT>(::GetDlgCtrlID(pWnd->GetSafeHwnd())) : 0;
}
} // namespace

CKVXPDockManager::CKVXPDockManager()
    : m_bEnabled(TRUE), m_bLockUpdate(FALSE), m_bSizing(FALSE), m_lstControlBars(10), m_lstAutoHideBars(10),
      m_lstMiniFrames(10), m_pParentWnd(nullptr), m_dwEnabledDockSides(0), m_bPrintPreviewMode(FALSE),
      m_bLayoutBusy(FALSE), m_bRecalcBusy(FALSE), m_lstHiddenBars(10), m_lstBarsHiddenByShowAll(10),
      m_bBarsMenuShown(FALSE), m_bBarsMenuEnabled(FALSE), m_bBarsMenuToolbarsOnly(FALSE),
      m_bBarsMenuRebarPanes(FALSE), m_uiCustomizeCmd(0), m_bAllBarsHidden(FALSE)
{
}

CKVXPDockManager::~CKVXPDockManager() = default;

CKVXPDockManager* AFXAPI CKVXPDockManager::Create(CFrameWnd* pFrame)
{
    const HWND hWnd = AfxGetSafeHwnd(pFrame);
    if (hWnd == nullptr)
    {
        return nullptr;
    }
    if (CKVXPDockManager* pExisting = FrameMap().LookupPermanent(hWnd))
    {
        if (pExisting->m_pParentWnd == pFrame)
        {
            return pExisting;
        }
        // A stale entry of a destroyed frame whose handle the system gave out again.
        delete pExisting;
    }
    CKVXPDockManager* pDockManager = new CKVXPDockManager;
    pDockManager->SetFrame(pFrame);
    FrameMap().SetPermanent(hWnd, pDockManager);
    return pDockManager;
}

CKVXPDockManager* AFXAPI CKVXPDockManager::FindForFrame(CWnd* pFrame)
{
    const HWND hWnd = AfxGetSafeHwnd(pFrame);
    return hWnd != nullptr ? FrameMap().LookupPermanent(hWnd) : nullptr;
}

void AFXAPI CKVXPDockManager::Destroy(CWnd* pFrame)
{
    const HWND hWnd = AfxGetSafeHwnd(pFrame);
    CKVXPDockManager* pDockManager = hWnd != nullptr ? FrameMap().LookupPermanent(hWnd) : nullptr;
    if (pDockManager != nullptr)
    {
        FrameMap().RemoveHandle(hWnd);
        delete pDockManager;
    }
}

// Frame integration
void AFXAPI CKVXPDockManager::Attach(CFrameWnd* pFrame, CKVXPDockManager* pDockManager)
{
    const HWND hWnd = AfxGetSafeHwnd(pFrame);
    if (hWnd == nullptr || pDockManager == nullptr)
        return;
    CKVXPDockManager* pExisting = FrameMap().LookupPermanent(hWnd);
    if (pExisting == pDockManager)
        return;
    // Only a created manager can be left here: one of a destroyed frame whose handle came back.
    delete pExisting;
    pDockManager->SetFrame(pFrame);
    FrameMap().SetPermanent(hWnd, pDockManager);
}

void AFXAPI CKVXPDockManager::Detach(CWnd* pFrame, CKVXPDockManager* pDockManager)
{
    const HWND hWnd = AfxGetSafeHwnd(pFrame);
    if (hWnd != nullptr && pDockManager != nullptr && FrameMap().LookupPermanent(hWnd) == pDockManager)
        FrameMap().RemoveHandle(hWnd);
}

BOOL CKVXPDockManager::SetFrame(CFrameWnd* pFrame)
{
    m_pParentWnd = pFrame;
    return TRUE;
}

BOOL CKVXPDockManager::AddBar(CKVXPBaseControlBar* pBar, BOOL bTail, BOOL bAutoHide, BOOL bInsertForOuterEdge)
{
    if (pBar == nullptr)
    {
        return FALSE;
    }
    CObList& list = bAutoHide ? m_lstAutoHideBars : m_lstControlBars;
    if (list.Find(pBar) != nullptr)
    {
        return FALSE;
    }
    if (bTail)
    {
        list.AddTail(pBar);
    }
    else if (bInsertForOuterEdge)
    {
        POSITION posBefore = nullptr;
        for (POSITION pos = list.GetHeadPosition(); pos != nullptr; list.GetNext(pos))
        {
            if (static_cast<CKVXPBaseControlBar*>(list.GetAt(pos))->AllowsInsertBefore())
            {
                posBefore = pos;
                break;
            }
        }
        if (posBefore != nullptr)
        {
            list.InsertBefore(posBefore, pBar);
        }
        else
        {
            list.AddTail(pBar);
        }
    }
    else
    {
        list.AddHead(pBar);
    }
    return TRUE;
}

BOOL CKVXPDockManager::InsertBar(CKVXPBaseControlBar* pBar, CKVXPBaseControlBar* pTarget, BOOL bAfter)
{
    if (pBar == nullptr || m_lstControlBars.Find(pBar) != nullptr)
    {
        return FALSE;
    }
    POSITION pos = m_lstControlBars.Find(pTarget);
    if (pos == nullptr)
    {
        return FALSE;
    }
    if (bAfter)
    {
        m_lstControlBars.InsertAfter(pos, pBar);
    }
    else
    {
        m_lstControlBars.InsertBefore(pos, pBar);
    }
    return TRUE;
}

void CKVXPDockManager::RemoveBar(CKVXPBaseControlBar* pBar, BOOL bDestroy, BOOL bAdjustLayout, BOOL bAutoHide,
                                 CKVXPBaseControlBar* pBarReplacement)
{
    CObList& list = bAutoHide ? m_lstAutoHideBars : m_lstControlBars;
    POSITION pos = list.Find(pBar);
    if (pBarReplacement != nullptr)
    {
        if (pos == nullptr)
        {
            list.AddTail(pBarReplacement);
            return;
        }
        list.InsertAfter(pos, pBarReplacement);
    }
    if (pos == nullptr)
    {
        return;
    }
    list.RemoveAt(pos);
    if (bDestroy && AfxGetSafeHwnd(pBar) != nullptr)
    {
        pBar->DestroyWindow();
    }
    if (bAdjustLayout)
    {
        LayoutDockSites();
    }
}

BOOL CKVXPDockManager::AddMiniFrame(CWnd* pWnd)
{
    if (pWnd == nullptr || m_lstMiniFrames.Find(pWnd) != nullptr)
    {
        return FALSE;
    }
    m_lstMiniFrames.AddTail(pWnd);
    return TRUE;
}

BOOL CKVXPDockManager::RemoveMiniFrame(CWnd* pWnd)
{
    POSITION pos = m_lstMiniFrames.Find(pWnd);
    if (pos == nullptr)
    {
        return FALSE;
    }
    m_lstMiniFrames.RemoveAt(pos);
    return TRUE;
}

void CKVXPDockManager::AddHiddenBar(CWnd* pBar)
{
    m_lstHiddenBars.AddTail(AfxGetSafeHwnd(pBar));
}

void CKVXPDockManager::RemoveHiddenBar(CWnd* pBar)
{
    POSITION pos = m_lstHiddenBars.Find(AfxGetSafeHwnd(pBar));
    if (pos != nullptr)
    {
        m_lstHiddenBars.RemoveAt(pos);
    }
}

BOOL CKVXPDockManager::EnableDockSides(DWORD dwSides)
{
    static const DWORD s_sides[] = {CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM, CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT};
    for (DWORD dwSide : s_sides)
    {
        if ((dwSides & dwSide) == 0 || (m_dwEnabledDockSides & dwSide) != 0)
        {
            continue;
        }
        if (!CreateDockSite(dwSide, RUNTIME_CLASS(CKVXPDockBar)))
        {
            return FALSE;
        }
        m_dwEnabledDockSides |= dwSide;
    }
    LayoutDockSites();
    return TRUE;
}

BOOL CKVXPDockManager::CreateDockSite(DWORD dwAlignment, CRuntimeClass* pDockBarClass, CKVXPDockBar** ppDockBar)
{
    if (pDockBarClass == nullptr || !pDockBarClass->IsDerivedFrom(RUNTIME_CLASS(CKVXPDockBar)) ||
        AfxGetSafeHwnd(m_pParentWnd) == nullptr)
    {
        return FALSE;
    }
    CKVXPDockBar* pDockBar = static_cast<CKVXPDockBar*>(pDockBarClass->CreateObject());
    if (pDockBar == nullptr)
    {
        return FALSE;
    }
    if (!pDockBar->Create(dwAlignment, CRect(0, 0, 0, 0), m_pParentWnd, 0))
    {
        delete pDockBar;
        return FALSE;
    }
    m_lstControlBars.AddTail(pDockBar);
    if (ppDockBar != nullptr)
    {
        *ppDockBar = pDockBar;
    }
    return TRUE;
}

CKVXPDockBar* CKVXPDockManager::FindDockBar(DWORD dwAlignment, BOOL bOuter)
{
    POSITION pos = bOuter ? m_lstControlBars.GetHeadPosition() : m_lstControlBars.GetTailPosition();
    while (pos != nullptr)
    {
        CObject* pObject = bOuter ? m_lstControlBars.GetNext(pos) : m_lstControlBars.GetPrev(pos);
        CKVXPDockBar* pDockBar = DYNAMIC_DOWNCAST(CKVXPDockBar, pObject);
        if (pDockBar != nullptr && pDockBar->GetCurrentAlignment() == (dwAlignment & CBRS_ALIGN_ANY))
        {
            return pDockBar;
        }
    }
    return nullptr;
}

CKVXPDockBar* CKVXPDockManager::FindDockBarOfBar(CKVXPBaseControlBar* pBar)
{
    const UINT nID = BarId(pBar);
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != nullptr;)
    {
        CKVXPDockBar* pDockBar = DYNAMIC_DOWNCAST(CKVXPDockBar, m_lstControlBars.GetNext(pos));
        if (pDockBar != nullptr && pDockBar->FindBarByID(nID) == pBar)
        {
            return pDockBar;
        }
    }
    return nullptr;
}

void CKVXPDockManager::RecalcDockBars()
{
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != nullptr;)
    {
        CKVXPDockBar* pDockBar = DYNAMIC_DOWNCAST(CKVXPDockBar, m_lstControlBars.GetNext(pos));
        if (pDockBar != nullptr)
        {
            pDockBar->UpdateVirtualRects();
        }
    }
    LayoutDockSites();
}

CKVXPBaseControlBar* CKVXPDockManager::FindBarById(UINT uiBarId, BOOL /*bSearchMiniFrames*/)
{
    for (POSITION pos = m_lstAutoHideBars.GetHeadPosition(); pos != nullptr;)
    {
        CKVXPBaseControlBar* pBar = static_cast<CKVXPBaseControlBar*>(m_lstAutoHideBars.GetNext(pos));
        if (BarId(pBar) == uiBarId)
        {
            return pBar;
        }
    }
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != nullptr;)
    {
        CKVXPBaseControlBar* pBar = static_cast<CKVXPBaseControlBar*>(m_lstControlBars.GetNext(pos));
        if (BarId(pBar) == uiBarId)
        {
            return pBar;
        }
        if (CKVXPDockBar* pDockBar = DYNAMIC_DOWNCAST(CKVXPDockBar, pBar))
        {
            if (CKVXPControlBar* pFound = pDockBar->FindBarByID(uiBarId))
            {
                return pFound;
            }
        }
    }
    if (m_bSearchHiddenBars)
    {
        for (POSITION pos = m_lstHiddenBars.GetHeadPosition(); pos != nullptr;)
        {
            const HWND hWnd = m_lstHiddenBars.GetNext(pos);
            CKVXPBaseControlBar* pBar = DYNAMIC_DOWNCAST(CKVXPBaseControlBar, CWnd::FromHandlePermanent(hWnd));
            if (pBar != nullptr && BarId(pBar) == uiBarId)
            {
                return pBar;
            }
        }
    }
    return nullptr;
}

CKVXPBaseControlBar* CKVXPDockManager::FindBarAtPoint(CPoint pt, int nSensitivity, BOOL bExactBar,
                                                      CRuntimeClass* pRTCBarType, BOOL bVisibleOnly,
                                                      const CKVXPBaseControlBar* pBarToIgnore)
{
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != nullptr;)
    {
        CKVXPBaseControlBar* pBar = static_cast<CKVXPBaseControlBar*>(m_lstControlBars.GetNext(pos));
        if (pBar == pBarToIgnore || AfxGetSafeHwnd(pBar) == nullptr)
        {
            continue;
        }
        if (pRTCBarType != nullptr && !pBar->IsKindOf(pRTCBarType))
        {
            continue;
        }
        if (bVisibleOnly && !pBar->IsWindowVisible())
        {
            continue;
        }
        CRect rect;
        pBar->GetWindowRect(&rect);
        if (!bExactBar)
        {
            rect.InflateRect(nSensitivity, nSensitivity);
        }
        if (rect.PtInRect(pt))
        {
            return pBar;
        }
    }
    return nullptr;
}

void CKVXPDockManager::GetBarList(CObList& lstBars, BOOL /*bIncludeAutoHidden*/, CRuntimeClass* pRTCFilter,
                                  BOOL /*bIncludeTabs*/)
{
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != nullptr;)
    {
        CObject* pObject = m_lstControlBars.GetNext(pos);
        if (CKVXPDockBar* pDockBar = DYNAMIC_DOWNCAST(CKVXPDockBar, pObject))
        {
            const CObList& bars = pDockBar->GetControlBarList();
            for (POSITION posBar = bars.GetHeadPosition(); posBar != nullptr;)
            {
                CObject* pBar = bars.GetNext(posBar);
                if (pRTCFilter == nullptr || pBar->GetRuntimeClass() == pRTCFilter)
                {
                    lstBars.AddTail(pBar);
                }
            }
        }
        if (pRTCFilter == nullptr || pObject->GetRuntimeClass() == pRTCFilter)
        {
            lstBars.AddTail(pObject);
        }
    }
}

void CKVXPDockManager::DockBarToSite(CKVXPBaseControlBar* pBar, UINT nDockBarID, LPCRECT lpRect)
{
    if (pBar == nullptr || m_lstControlBars.IsEmpty())
    {
        return;
    }
    pBar->UndockBar(TRUE);
    if (!pBar->CanBeDocked() && !pBar->CanFloat())
    {
        AddBar(pBar, TRUE);
        return;
    }
    if (pBar->IsResizable())
    {
        DockResizableBarToSide(pBar, nDockBarID, lpRect);
        return;
    }
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != nullptr;)
    {
        CKVXPDockBar* pDockBar = DYNAMIC_DOWNCAST(CKVXPDockBar, m_lstControlBars.GetNext(pos));
        if (pDockBar == nullptr || (nDockBarID != 0 && pDockBar->GetDockBarID() != nDockBarID))
        {
            continue;
        }
        if (pBar->CanDockOnDockBar(pDockBar) && pDockBar->CanAttachTo(pBar) &&
            pBar->DockIntoBar(pDockBar, lpRect, KVXP_DM_RECT))
        {
            pBar->InvalidateRect(nullptr);
            return;
        }
    }
}

void CKVXPDockManager::BringDockSitesToTop(DWORD dwAlignment, BOOL bExcludeLeadingBars)
{
    BOOL bSkipping = bExcludeLeadingBars;
    for (POSITION pos = m_lstControlBars.GetTailPosition(); pos != nullptr;)
    {
        CKVXPBaseControlBar* pBar = static_cast<CKVXPBaseControlBar*>(m_lstControlBars.GetPrev(pos));
        if (bSkipping && pBar->IsKindOf(RUNTIME_CLASS(CKVXPControlBar)))
        {
            continue;
        }
        bSkipping = FALSE;
        if ((dwAlignment == 0 || pBar->GetCurrentAlignment() == dwAlignment) && AfxGetSafeHwnd(pBar) != nullptr)
        {
            pBar->BringWindowToTop();
        }
    }
}

void CKVXPDockManager::ShowAllBars(BOOL bShow)
{
    if (!bShow)
    {
        if (m_bAllBarsHidden)
        {
            return;
        }
        m_lstBarsHiddenByShowAll.RemoveAll();
        CObList lstBars;
        GetBarList(lstBars, TRUE, nullptr, TRUE);
        const BOOL bOldLock = m_bLockLayout;
        m_bLockLayout = TRUE;
        for (POSITION pos = lstBars.GetHeadPosition(); pos != nullptr;)
        {
            CKVXPBaseControlBar* pBar = DYNAMIC_DOWNCAST(CKVXPBaseControlBar, lstBars.GetNext(pos));
            if (pBar == nullptr || pBar->IsKindOf(RUNTIME_CLASS(CKVXPDockBar)) ||
                (pBar->GetBarStyle() & CBRS_HIDE_INPLACE) == 0 || !pBar->IsWindowVisible())
            {
                continue;
            }
            pBar->ShowBar(FALSE, TRUE, FALSE);
            m_lstBarsHiddenByShowAll.AddTail(pBar->GetSafeHwnd());
        }
        m_bLockLayout = bOldLock;
        m_bAllBarsHidden = TRUE;
    }
    else
    {
        if (!m_bAllBarsHidden)
        {
            return;
        }
        const BOOL bOldLock = m_bLockLayout;
        m_bLockLayout = TRUE;
        for (POSITION pos = m_lstBarsHiddenByShowAll.GetHeadPosition(); pos != nullptr;)
        {
            CKVXPBaseControlBar* pBar =
                DYNAMIC_DOWNCAST(CKVXPBaseControlBar, CWnd::FromHandlePermanent(m_lstBarsHiddenByShowAll.GetNext(pos)));
            if (pBar != nullptr)
            {
                pBar->ShowBar(TRUE, TRUE, FALSE);
            }
        }
        m_bLockLayout = bOldLock;
        m_lstBarsHiddenByShowAll.RemoveAll();
        m_bAllBarsHidden = FALSE;
    }
    LayoutDockSites();
}

void CKVXPDockManager::RefreshBarFrames()
{
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != nullptr;)
    {
        CKVXPBaseControlBar* pBar = static_cast<CKVXPBaseControlBar*>(m_lstControlBars.GetNext(pos));
        if (AfxGetSafeHwnd(pBar) != nullptr)
        {
            pBar->SetWindowPosDeferred(nullptr, 0, 0, 0, 0,
                                       SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED,
                                       nullptr);
        }
    }
    for (POSITION pos = m_lstMiniFrames.GetHeadPosition(); pos != nullptr;)
    {
        CWnd* pMiniFrame = static_cast<CWnd*>(m_lstMiniFrames.GetNext(pos));
        if (AfxGetSafeHwnd(pMiniFrame) != nullptr)
        {
            pMiniFrame->SetWindowPos(nullptr, 0, 0, 0, 0,
                                     SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        }
    }
}

void CKVXPDockManager::EnableBarsMenu(BOOL bEnable, UINT uiCustomizeCmd, const CString& strCustomizeText,
                                      BOOL bToolbarsOnly, BOOL bIncludeRebarPanes)
{
    m_bBarsMenuEnabled = bEnable;
    m_uiCustomizeCmd = uiCustomizeCmd;
    m_strCustomizeText = strCustomizeText;
    m_bBarsMenuToolbarsOnly = bToolbarsOnly;
    m_bBarsMenuRebarPanes = bIncludeRebarPanes;
}

void CKVXPDockManager::ShowBarsMenu(CPoint /*point*/)
{
    if (!m_bBarsMenuEnabled || m_bPrintPreviewMode || AfxGetSafeHwnd(m_pParentWnd) == nullptr)
    {
        return;
    }
    CMenu menu;
    if (!menu.CreatePopupMenu())
    {
        return;
    }
    BuildBarsMenu(menu, m_bBarsMenuToolbarsOnly);
    // The library's popup menu, which shows the built menu at the point, comes with the toolbars; until then the
    // menu is only built, so that its commands can be answered.
    menu.DestroyMenu();
}

void CKVXPDockManager::BuildBarsMenu(CMenu& menu, BOOL bToolbarsOnly)
{
    m_mapBarsMenu.RemoveAll();
    CObList lstBars;
    GetBarList(lstBars, TRUE, nullptr, FALSE);

    for (int nPass = 0; nPass < 2; nPass++)
    {
        if (nPass == 1 && bToolbarsOnly)
        {
            break;
        }
        BOOL bFirstInPass = TRUE;
        for (POSITION pos = lstBars.GetHeadPosition(); pos != nullptr;)
        {
            CKVXPControlBar* pBar = DYNAMIC_DOWNCAST(CKVXPControlBar, lstBars.GetNext(pos));
            if (pBar == nullptr || AfxGetSafeHwnd(pBar) == nullptr)
            {
                continue;
            }
            const BOOL bToolBar = pBar->IsKindOf(RUNTIME_CLASS(CKVXPToolBar));
            if ((nPass == 0) != bToolBar || !pBar->ReservedFlagQuery() || !pBar->CanClose())
            {
                continue;
            }
            const UINT nID = BarId(pBar);
            CKVXPBaseControlBar* pListed = nullptr;
            if (m_mapBarsMenu.Lookup(nID, pListed))
            {
                continue;
            }
            CString strName;
            pBar->GetBarName(strName);
            if (CKVXPLocalizationManager* pLocalization = GetLocalizationManager())
            {
                pLocalization->TranslateText(strName, 8, pBar, TRUE);
            }
            if (nPass == 1 && bFirstInPass && menu.GetMenuItemCount() > 0)
            {
                menu.AppendMenu(MF_SEPARATOR);
            }
            bFirstInPass = FALSE;
            menu.AppendMenu(MF_STRING, nID, strName);
            m_mapBarsMenu.SetAt(nID, pBar);
        }
    }
    if (m_uiCustomizeCmd != 0)
    {
        if (menu.GetMenuItemCount() > 0)
        {
            menu.AppendMenu(MF_SEPARATOR);
        }
        menu.AppendMenu(MF_STRING, m_uiCustomizeCmd, m_strCustomizeText);
    }
}

BOOL CKVXPDockManager::OnBarsMenuCommand(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* /*pHandlerInfo*/)
{
    if (!m_bBarsMenuEnabled || m_mapBarsMenu.IsEmpty() || (nCode == static_cast<int>(CN_UPDATE_COMMAND_UI) && !m_bBarsMenuShown))
    {
        return FALSE;
    }
    CKVXPBaseControlBar* pBar = nullptr;
    if (!m_mapBarsMenu.Lookup(nID, pBar) || pBar == nullptr)
    {
        return FALSE;
    }
    if (nCode == static_cast<int>(CN_UPDATE_COMMAND_UI))
    {
        CCmdUI* pCmdUI = static_cast<CCmdUI*>(pExtra);
        if (pCmdUI == nullptr)
        {
            return FALSE;
        }
        pCmdUI->SetCheck(pBar->IsBarVisible());
        return TRUE;
    }
    if ((HIWORD(nCode) != 0 && HIWORD(nCode) != WM_COMMAND) || pExtra != nullptr)
    {
        return TRUE;
    }
    pBar->ShowBar(!pBar->IsBarVisible(), FALSE, TRUE);
    CFrameWnd* pTopFrame = AfxGetSafeHwnd(m_pParentWnd) != nullptr ? m_pParentWnd->GetTopLevelFrame() : nullptr;
    if (pTopFrame != nullptr)
    {
        pTopFrame->RecalcLayout();
    }
    else
    {
        RecalcLayout(TRUE);
    }
    m_mapBarsMenu.RemoveAll();
    return TRUE;
}

void CKVXPDockManager::DockResizableBarToSide(CKVXPBaseControlBar* pBar, UINT nDockBarID, LPCRECT lpRect)
{
    DWORD dwAlignment = pBar->GetCurrentAlignment();
    if (nDockBarID != 0)
    {
        // The side bit with the border bit of the opposite edge.
        switch (nDockBarID)
        {
        case AFX_IDW_DOCKBAR_TOP:
            dwAlignment = 0x2800;
            break;
        case AFX_IDW_DOCKBAR_BOTTOM:
            dwAlignment = 0x8200;
            break;
        case AFX_IDW_DOCKBAR_LEFT:
            dwAlignment = 0x1400;
            break;
        case AFX_IDW_DOCKBAR_RIGHT:
            dwAlignment = 0x4100;
            break;
        default:
            return;
        }
        if ((pBar->GetEnabledAlignment() & dwAlignment & CBRS_ALIGN_ANY) == 0)
            return;
    }
    pBar->MoveToNewMiniFrame(dwAlignment, lpRect, TRUE, 0, 0, nullptr);
}

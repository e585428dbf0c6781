#include "mfc/mfc.h"

#include "frames/FrameHelper.h"

#include "core/Registry.h"
#include "core/WinApp.h"
#include "docking/DockBar.h"
#include "docking/DockManager.h"
#include "docking/MiniFrameWnd.h"
#include "themes/VisualManager.h"
#include "toolbars/LibraryResourceScope.h"
#include "toolbars/ToolBar.h"

namespace
{
constexpr UINT kIdsTooManyUserToolbars = 16243;
constexpr DWORD kUserBarStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_HIDE_INPLACE;
constexpr DWORD kUserBarStyleAdditions = CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC;

BOOL IsInvalidId(UINT nId)
{
    return nId == static_cast<UINT>(-1);
}

CString SectionPath()
{
    CKVXPWorkspace* pWorkspace = GetWorkspace();
    return pWorkspace != nullptr ? pWorkspace->GetRegSectionPath(L"") : CString();
}

CString TearOffKey(const CString& strSection, int nIndex)
{
    CString strKey;
    strKey.Format(L"%s-%d", strSection.GetString(), nIndex);
    return strKey;
}

// The bar's top-level frame, through its dock site when it floats in a mini frame.
CFrameWnd* BarFrame(CKVXPToolBar* pBar)
{
    CFrameWnd* pSite = pBar->GetDockSiteFrame();
    return pSite != nullptr ? pSite->GetTopLevelFrame() : pBar->GetTopLevelFrame();
}
} // namespace

// ---- user-defined toolbars ----

void CKVXPFrameHelper::InitUserToolbars(LPCWSTR lpszSection, UINT nFirst, UINT nLast)
{
    if (IsInvalidId(nFirst) || IsInvalidId(nLast))
        return;
    m_nFirstUserToolbarId = nFirst;
    m_nLastUserToolbarId = nLast;
    m_strUserToolbarSection = lpszSection != nullptr ? CString(lpszSection) : SectionPath();
}

BOOL CKVXPFrameHelper::IsUserToolbar(const CWnd* pBar) const
{
    const HWND hWndBar = AfxGetSafeHwnd(pBar);
    if (hWndBar == nullptr || IsInvalidId(m_nFirstUserToolbarId) || IsInvalidId(m_nLastUserToolbarId))
        return FALSE;
    const UINT nID = static_cast<UINT>(::GetDlgCtrlID(hWndBar));
    return nID >= m_nFirstUserToolbarId && nID <= m_nLastUserToolbarId;
}

UINT AFXAPI CKVXPFrameHelper::GetFreeUserToolbarId(UINT nFirst, UINT nLast, const CObList& lstBars)
{
    if (IsInvalidId(nFirst) || IsInvalidId(nLast) || nLast < nFirst)
        return 0;
    if (static_cast<UINT>(lstBars.GetCount()) >= nLast - nFirst + 1)
        return 0;
    for (UINT nID = nFirst; nID <= nLast; ++nID)
    {
        BOOL bTaken = FALSE;
        for (POSITION pos = lstBars.GetHeadPosition(); pos != nullptr && !bTaken;)
        {
            const HWND hWndBar = AfxGetSafeHwnd(DYNAMIC_DOWNCAST(CWnd, lstBars.GetNext(pos)));
            bTaken = hWndBar != nullptr && static_cast<UINT>(::GetDlgCtrlID(hWndBar)) == nID;
        }
        if (!bTaken)
            return nID;
    }
    return 0;
}

CKVXPToolBar* CKVXPFrameHelper::CreateBarOfUserClass(UINT nID)
{
    if (m_pUserToolbarClass == nullptr || !m_pUserToolbarClass->IsDerivedFrom(RUNTIME_CLASS(CKVXPToolBar)))
        return nullptr;
    auto* pBar = static_cast<CKVXPToolBar*>(m_pUserToolbarClass->CreateObject());
    if (pBar == nullptr)
        return nullptr;
    if (!pBar->CreateToolbar(m_pFrame, kUserBarStyle, nID))
    {
        delete pBar;
        return nullptr;
    }
    return pBar;
}

void CKVXPFrameHelper::DestroyBar(CKVXPToolBar* pBar)
{
    if (pBar == nullptr)
        return;
    if (pBar->GetSafeHwnd() != nullptr)
    {
        if (CKVXPMiniFrameWnd* pMiniFrame = pBar->GetParentMiniFrame())
            pMiniFrame->RemoveControlBar(pBar);
        else if (pBar->IsDocked())
            pBar->UndockBar(FALSE);
        if (m_pDockManager != nullptr)
            m_pDockManager->RemoveBar(pBar);
        pBar->DestroyWindow();
    }
    delete pBar;
}

void CKVXPFrameHelper::LoadUserToolbars()
{
    if (IsInvalidId(m_nFirstUserToolbarId) || IsInvalidId(m_nLastUserToolbarId) ||
        m_nLastUserToolbarId < m_nFirstUserToolbarId || m_pFrame == nullptr)
        return;
    for (UINT nID = m_nFirstUserToolbarId; nID <= m_nLastUserToolbarId; ++nID)
    {
        CKVXPToolBar* pBar = CreateBarOfUserClass(nID);
        if (pBar == nullptr)
            continue;
        if (!pBar->LoadBarState(m_strUserToolbarSection, -1))
        {
            pBar->DestroyWindow();
            delete pBar;
            continue;
        }
        pBar->SetBarStyle(pBar->GetBarStyle() | kUserBarStyleAdditions);
        pBar->SetEnabledAlignment(CBRS_ALIGN_ANY);
        if (m_pDockManager != nullptr)
            m_pDockManager->DockBarToSite(pBar);
        m_lstUserToolbars.AddTail(pBar);
    }
}

void CKVXPFrameHelper::SaveUserToolbars(BOOL bFrameOnly)
{
    for (POSITION pos = m_lstUserToolbars.GetHeadPosition(); pos != nullptr;)
    {
        auto* pBar = static_cast<CKVXPToolBar*>(m_lstUserToolbars.GetNext(pos));
        if (pBar->GetSafeHwnd() == nullptr || (bFrameOnly && BarFrame(pBar) != m_pFrame))
            continue;
        pBar->SaveBarState(m_strUserToolbarSection, -1);
    }
}

void CKVXPFrameHelper::ShowTooManyUserToolbars()
{
    const CString strFormat = CKVXPLibraryResourceScope::LoadLibraryString(
        kIdsTooManyUserToolbars, L"You cannot create more than %d user-defined toolbars!");
    CString strMessage;
    strMessage.Format(strFormat, static_cast<int>(m_nLastUserToolbarId - m_nFirstUserToolbarId + 1));
    // Through the application so that a program (or a test) can take over its message boxes.
    AfxMessageBox(strMessage, MB_ICONINFORMATION);
}

CKVXPToolBar* CKVXPFrameHelper::CreateUserToolbar(LPCWSTR lpszName)
{
    const UINT nID = GetFreeUserToolbarId(m_nFirstUserToolbarId, m_nLastUserToolbarId, m_lstUserToolbars);
    if (nID == 0)
    {
        ShowTooManyUserToolbars();
        return nullptr;
    }
    CKVXPToolBar* pBar = CreateBarOfUserClass(nID);
    if (pBar == nullptr)
        return nullptr;

    pBar->SetWindowText(lpszName != nullptr ? lpszName : L"");
    pBar->SetBarStyle(pBar->GetBarStyle() | kUserBarStyleAdditions);
    pBar->SetEnabledAlignment(CBRS_ALIGN_ANY);

    // The new bar floats with its top-left corner at the centre of its frame's work area.
    MONITORINFO info = {};
    info.cbSize = sizeof(info);
    ::GetMonitorInfoW(::MonitorFromWindow(m_pFrame->GetSafeHwnd(), MONITOR_DEFAULTTONEAREST), &info);
    const CRect rectWork(info.rcWork);
    CRect rectBar;
    pBar->GetWindowRect(rectBar);
    const CPoint ptTopLeft = rectWork.CenterPoint();
    const CRect rectFloat(ptTopLeft, rectBar.Size());
    if (m_pDockManager != nullptr)
    {
        // Only a docked bar can float; it leaves its dock bar at once.
        m_pDockManager->DockBarToSite(pBar);
        pBar->FloatBar(rectFloat, KVXP_DM_SHOW, TRUE);
    }
    pBar->SetMRUWidth(0x7FFF);
    m_pFrame->RecalcLayout(TRUE);
    m_lstUserToolbars.AddTail(pBar);
    return pBar;
}

BOOL CKVXPFrameHelper::DeleteUserToolbar(CKVXPToolBar* pBar)
{
    const POSITION pos = pBar != nullptr ? m_lstUserToolbars.Find(pBar) : nullptr;
    if (pos == nullptr)
        return FALSE;
    m_lstUserToolbars.RemoveAt(pos);

    // The bar's saved state goes with it, else the next load would bring it back.
    if (pBar->GetSafeHwnd() != nullptr && !m_strUserToolbarSection.IsEmpty())
    {
        CKVXPRegistryProvider provider;
        CKVXPRegistry* pRegistry = provider.GetRegistry(FALSE, FALSE);
        const int nID = pBar->GetDlgCtrlID();
        for (LPCWSTR lpszKind : {L"KVXPControlBar", L"KVXPBaseControlBar"})
        {
            CString strKey;
            strKey.Format(L"%s%s-%d", m_strUserToolbarSection.GetString(), lpszKind, nID);
            if (pRegistry != nullptr)
                pRegistry->DeleteKey(strKey, FALSE);
        }
    }

    DestroyBar(pBar);
    if (m_pFrame != nullptr && m_pFrame->GetSafeHwnd() != nullptr)
        m_pFrame->RecalcLayout(TRUE);
    return TRUE;
}

// ---- tear-off bars ----

CString CKVXPFrameHelper::GetTearOffSection() const
{
    return SectionPath() + L"ControlBars-TearOff";
}

void CKVXPFrameHelper::AddTearOffBar(CKVXPToolBar* pBar)
{
    if (pBar != nullptr)
        m_lstTearOffBars.AddTail(pBar);
}

void CKVXPFrameHelper::RemoveTearOffBar(CKVXPToolBar* pBar)
{
    if (const POSITION pos = m_lstTearOffBars.Find(pBar); pos != nullptr)
        m_lstTearOffBars.RemoveAt(pos);
}

void CKVXPFrameHelper::LoadTearOffBars()
{
    while (!m_lstTearOffBars.IsEmpty())
        DestroyBar(static_cast<CKVXPToolBar*>(m_lstTearOffBars.RemoveHead()));
    if (m_pFrame == nullptr || m_pFrame->GetSafeHwnd() == nullptr)
        return;

    const CString strSection = GetTearOffSection();
    for (int i = 0;; ++i)
    {
        CKVXPRegistryProvider provider;
        CKVXPRegistry* pRegistry = provider.GetRegistry(FALSE, TRUE);
        DWORD dwID = 0;
        CString strName;
        CObject* pObject = nullptr;
        if (pRegistry == nullptr || !pRegistry->Open(TearOffKey(strSection, i)) || !pRegistry->ReadDWord(L"ID", dwID) ||
            !pRegistry->ReadString(L"Name", strName) || !pRegistry->ReadObject(L"State", pObject) ||
            pObject == nullptr)
            break;

        // The stored class comes from the registry: anything but a toolbar is dropped unused.
        auto* pBar = DYNAMIC_DOWNCAST(CKVXPToolBar, pObject);
        if (pBar == nullptr)
        {
            delete pObject;
            continue;
        }
        if (!pBar->CreateToolbar(m_pFrame, kUserBarStyle, dwID))
        {
            delete pBar;
            break;
        }
        pBar->SetWindowText(strName);
        pBar->SetBarStyle(pBar->GetBarStyle() | kUserBarStyleAdditions);
        pBar->SetEnabledAlignment(CBRS_ALIGN_ANY);
        m_lstTearOffBars.AddTail(pBar);
        pBar->LoadBarState(strSection, i);
        if (m_pDockManager != nullptr)
            m_pDockManager->DockBarToSite(pBar);
    }
}

void CKVXPFrameHelper::SaveTearOffBars(BOOL bFrameOnly)
{
    const CString strSection = GetTearOffSection();
    {
        CKVXPRegistryProvider provider;
        CKVXPRegistry* pRegistry = provider.GetRegistry(FALSE, FALSE);
        for (int i = 0; pRegistry != nullptr; ++i)
        {
            CKVXPRegistryProvider readProvider;
            CKVXPRegistry* pReader = readProvider.GetRegistry(FALSE, TRUE);
            if (pReader == nullptr || !pReader->Open(TearOffKey(strSection, i)))
                break;
            pRegistry->DeleteKey(TearOffKey(strSection, i), FALSE);
        }
    }

    int nIndex = 0;
    for (POSITION pos = m_lstTearOffBars.GetHeadPosition(); pos != nullptr;)
    {
        auto* pBar = static_cast<CKVXPToolBar*>(m_lstTearOffBars.GetNext(pos));
        if (pBar->GetSafeHwnd() == nullptr || (pBar->GetStyle() & WS_VISIBLE) == 0 ||
            (bFrameOnly && BarFrame(pBar) != m_pFrame))
            continue;

        CString strName;
        pBar->GetWindowText(strName);
        CKVXPRegistryProvider provider;
        CKVXPRegistry* pRegistry = provider.GetRegistry(FALSE, FALSE);
        if (pRegistry != nullptr && pRegistry->CreateKey(TearOffKey(strSection, nIndex)))
        {
            pRegistry->WriteDWord(L"ID", static_cast<DWORD>(pBar->GetDlgCtrlID()));
            pRegistry->WriteString(L"Name", strName);
            pRegistry->WriteObject(L"State", pBar);
        }
        pBar->SaveBarState(strSection, nIndex);
        ++nIndex;
    }
}

// ---- window placement ----

namespace
{
CPoint PrimaryWorkAreaOrigin()
{
    CRect rectWork;
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rectWork, 0);
    return rectWork.TopLeft();
}
} // namespace

BOOL CKVXPFrameHelper::StoreWindowPlacement()
{
    CKVXPWorkspace* pWorkspace = GetWorkspace();
    if (pWorkspace == nullptr || m_pFrame == nullptr || m_pFrame->GetSafeHwnd() == nullptr)
        return FALSE;

    WINDOWPLACEMENT placement = {};
    placement.length = sizeof(placement);
    if (!m_pFrame->GetWindowPlacement(&placement))
        return FALSE;
    if (placement.showCmd != SW_SHOWMAXIMIZED)
        placement.showCmd = SW_SHOWNORMAL;

    CRect rect(placement.rcNormalPosition);
    if (pWorkspace->m_bSaveWindowRect && !m_pFrame->IsZoomed() && !m_pFrame->IsIconic())
        m_pFrame->GetWindowRect(&rect);
    const CPoint ptOrigin = PrimaryWorkAreaOrigin();
    rect.OffsetRect(ptOrigin.x, ptOrigin.y);
    return pWorkspace->StoreWindowPlacement(rect, static_cast<int>(placement.flags),
        static_cast<int>(placement.showCmd));
}

void CKVXPFrameHelper::RestoreWindowPlacement(CREATESTRUCT& cs)
{
    CKVXPWorkspace* pWorkspace = GetWorkspace();
    if (!OwnsSavedState() || pWorkspace == nullptr || cs.hInstance == nullptr)
        return;

    CRect rect(cs.x, cs.y, cs.x + cs.cx, cs.y + cs.cy);
    int nFlags = 0;
    int nShowCmd = SW_SHOWNORMAL;
    if (!pWorkspace->LoadWindowPlacement(rect, nFlags, nShowCmd))
        return;
    if (nShowCmd != SW_SHOWMAXIMIZED)
        nShowCmd = SW_SHOWNORMAL;

    if (CWinApp* pApp = AfxGetApp())
    {
        const int nAppShow = pApp->m_nCmdShow;
        if (nAppShow < SW_SHOWMINIMIZED || nAppShow > SW_SHOWMINNOACTIVE || nAppShow == SW_SHOWNOACTIVATE ||
            nAppShow == SW_SHOW)
            pApp->m_nCmdShow = nShowCmd;
    }

    const CPoint ptOrigin = PrimaryWorkAreaOrigin();
    rect.OffsetRect(-ptOrigin.x, -ptOrigin.y);
    MONITORINFO info = {};
    info.cbSize = sizeof(info);
    if (::GetMonitorInfoW(::MonitorFromRect(rect, MONITOR_DEFAULTTONEAREST), &info))
    {
        const CRect rectWork(info.rcWork);
        CRect rectCommon;
        if (!rectCommon.IntersectRect(rect, rectWork))
            rect.OffsetRect(rectWork.left - rect.left, rectWork.top - rect.top);
    }
    cs.x = rect.left;
    cs.y = rect.top;
    cs.cx = rect.Width();
    cs.cy = rect.Height();
}

// ---- options ----

void CKVXPFrameHelper::SetBarMenuOptions(const CKVXPToolbarOptions& options)
{
    if (options.nToolbarsMenuCmd != 0)
    {
        m_nToolbarsMenuCmd = options.nToolbarsMenuCmd;
        m_nToolbarsMenuOption = static_cast<UINT>(options.nToolbarsMenuOption);
    }
}

void CKVXPFrameHelper::SetInputMode(int nMode)
{
    if (nMode == m_nInputMode)
        return;
    CWaitCursor wait;
    m_nInputMode = nMode;
}

// ---- the list of frames ----

namespace
{
CList<CFrameWnd*, CFrameWnd*>& FrameList()
{
    static CList<CFrameWnd*, CFrameWnd*> s_lstFrames(10);
    return s_lstFrames;
}

POSITION FindFrame(HWND hWnd)
{
    CList<CFrameWnd*, CFrameWnd*>& lstFrames = FrameList();
    for (POSITION pos = lstFrames.GetHeadPosition(); pos != nullptr;)
    {
        const POSITION posFrame = pos;
        if (AfxGetSafeHwnd(lstFrames.GetNext(pos)) == hWnd)
            return posFrame;
    }
    return nullptr;
}
} // namespace

void AFXAPI CKVXPFrameHelper::AddFrame(CFrameWnd* pFrame)
{
    if (pFrame != nullptr && FindFrame(pFrame->GetSafeHwnd()) == nullptr)
        FrameList().AddTail(pFrame);
}

void AFXAPI CKVXPFrameHelper::RemoveFrame(CFrameWnd* pFrame)
{
    const POSITION pos = FindFrame(AfxGetSafeHwnd(pFrame));
    if (pos == nullptr)
    {
        // A window that was never listed may still be remembered by the visual manager.
        if (pFrame != nullptr)
            CKVXPVisualManager::GetCurrent()->OnFrameDestroyed(pFrame);
        return;
    }
    CList<CFrameWnd*, CFrameWnd*>& lstFrames = FrameList();
    lstFrames.RemoveAt(pos);
    if (lstFrames.IsEmpty())
        lstFrames.RemoveAll();
}

const CList<CFrameWnd*, CFrameWnd*>& AFXAPI CKVXPFrameHelper::GetFrameList()
{
    return FrameList();
}

void AFXAPI CKVXPFrameHelper::EnableOtherFrames(CFrameWnd* pFrame, BOOL bEnable)
{
    CList<CFrameWnd*, CFrameWnd*>& lstFrames = FrameList();
    if (lstFrames.GetCount() < 2)
        return;
    for (POSITION pos = lstFrames.GetHeadPosition(); pos != nullptr;)
    {
        CFrameWnd* pListed = lstFrames.GetNext(pos);
        const HWND hWndListed = AfxGetSafeHwnd(pListed);
        if (hWndListed != nullptr && (pListed != pFrame || bEnable))
            ::EnableWindow(hWndListed, bEnable);
    }
}

void AFXAPI CKVXPFrameHelper::ClosePrintPreviewEverywhere()
{
    CList<CFrameWnd*, CFrameWnd*>& lstFrames = FrameList();
    for (POSITION pos = lstFrames.GetHeadPosition(); pos != nullptr;)
    {
        CFrameWnd* pFrame = lstFrames.GetNext(pos);
        // In print preview the preview pane is the frame's active view; WM_CLOSE ends the preview only.
        if (pFrame == nullptr || !::IsWindow(pFrame->GetSafeHwnd()) || pFrame->IsKindOf(RUNTIME_CLASS(CMDIChildWnd)))
            continue;
        CView* pView = pFrame->GetActiveView();
        if (pView != nullptr && pView->IsKindOf(RUNTIME_CLASS(CPreviewView)))
            pFrame->SendMessage(WM_CLOSE);
    }
}

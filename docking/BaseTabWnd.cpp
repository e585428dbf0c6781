#include "docking/BaseTabWnd.h"

#include <algorithm>

#include "core/GlobalData.h"
#include "core/TooltipManager.h"
#include "core/Utilities.h"
#include "docking/BaseTabbedBar.h"
#include "docking/DockingControlBar.h"
#include "themes/VisualManager.h"

const UINT KVXM_ON_RENAME_TAB = ::RegisterWindowMessageW(L"KVXM_ON_RENAME_TAB");
const UINT KVXM_ONCHANGE_ACTIVE_TAB = ::RegisterWindowMessageW(L"KVXM_ONCHANGE_ACTIVE_TAB");
const UINT KVXM_ON_MOVE_TAB = ::RegisterWindowMessageW(L"KVXM_ON_MOVE_TAB");
const UINT KVXM_ON_CHANGING_ACTIVE_TAB = ::RegisterWindowMessageW(L"KVXM_ON_CHANGING_ACTIVE_TAB");
const UINT KVXM_ON_GET_TAB_TOOLTIP = ::RegisterWindowMessageW(L"KVXM_ON_GET_TAB_TOOLTIP");
const UINT KVXM_NEW_TAB = ::RegisterWindowMessageW(L"KVXM_NEW_TAB");
const UINT KVXM_CHANGE_TAB_SELECTION = ::RegisterWindowMessageW(L"KVXM_CHANGE_TAB_SELECTION");
const UINT KVXM_ON_SWAP_TABS = ::RegisterWindowMessageW(L"KVXM_ON_SWAP_TABS");

CKVXPTabToolTipInfo CKVXPBaseTabWnd::s_toolTipInfo;

// ---------------------------------------------------------------------------------------------------------------
// CKVXPTabEntry

CKVXPTabEntry::CKVXPTabEntry(LPCWSTR lpszLabel, int nImage, CWnd* pWnd, UINT uiTabId, BOOL bDetachable)
    : m_strText(lpszLabel != nullptr ? lpszLabel : L""), m_nImage(nImage), m_hIcon(nullptr), m_hGreyIcon(nullptr),
      m_bVisible(TRUE), m_pWnd(pWnd), m_bIsListView(FALSE), m_nFullWidth(0), m_uiTabId(uiTabId),
      m_clrText(static_cast<COLORREF>(-1)), m_clrBack(static_cast<COLORREF>(-1)), m_bIconOnly(FALSE),
      m_bIconOnlyCompanion(FALSE), m_bDetachable(bDetachable), m_bNewTabItem(FALSE), m_bCloseHot(FALSE),
      m_bClosePressed(FALSE), m_bSelected(FALSE), m_nExtraImage(-1), m_nExtraValue0(0), m_nExtraValue1(0),
      m_nExtraValue2(-1), m_nExtraValue3(0)
{
    HWND hWnd = AfxGetSafeHwnd(pWnd);
    if (hWnd != nullptr)
    {
        WCHAR szClass[64] = {};
        ::GetClassNameW(hWnd, szClass, static_cast<int>(sizeof(szClass) / sizeof(szClass[0])));
        m_bIsListView = ::lstrcmpiW(szClass, L"SysListView32") == 0;
    }
}

CKVXPTabEntry::~CKVXPTabEntry()
{
    if (m_hIcon != nullptr)
        ::DestroyIcon(m_hIcon);
    if (m_hGreyIcon != nullptr)
        ::DestroyIcon(m_hGreyIcon);
}

// ---------------------------------------------------------------------------------------------------------------
// CKVXPBaseTabWnd

IMPLEMENT_DYNAMIC(CKVXPBaseTabWnd, CKVXPWnd)

BEGIN_MESSAGE_MAP(CKVXPBaseTabWnd, CKVXPWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_WINDOWPOSCHANGED()
    ON_MESSAGE(WM_SETFONT, OnSetFont)
    ON_MESSAGE(WM_GETFONT, OnGetFont)
END_MESSAGE_MAP()

CKVXPBaseTabWnd::CKVXPBaseTabWnd()
    : m_bAutoWrap(FALSE), m_bActivateLastVisible(FALSE), m_bHotTracking(FALSE), m_bRightClickActivates(FALSE),
      m_nLocation(0), m_nTabsNum(0), m_iActiveTab(-1), m_iDragStartTab(-1), m_bScaleImages(FALSE),
      m_hImageList(nullptr), m_uiReloadResId(0), m_nReloadImageWidth(0),
      m_clrReloadTransparent(static_cast<COLORREF>(-1)), m_dwReloadModule(0), m_hResModule(nullptr),
      m_bKeepInvertedImages(FALSE), m_cxImage(0), m_cyImage(0), m_pToolTip(nullptr), m_pToolTipClose(nullptr),
      m_bCustomToolTips(FALSE), m_nTabBeingDrawn(-1), m_nNextTabId(1), m_nTabBorderSize(2), m_nTabStripHeight(0),
      m_bDestroyWindows(FALSE), m_bDeleteWindows(FALSE), m_bManageVisibility(TRUE), m_bMultipleSelection(FALSE),
      m_bKeepSelection(FALSE), m_iPressedTab(-1), m_iTabToActivateOnRelease(-1), m_bActivateOnButtonUp(FALSE),
      m_bSwapEnabled(TRUE), m_bHideSingleTab(FALSE), m_bSingleTabLock(FALSE),
      m_clrActiveTabBack(static_cast<COLORREF>(-1)), m_clrActiveTabText(static_cast<COLORREF>(-1)),
      m_hFont(nullptr), m_bCaptionSizedText(FALSE), m_bNoPrefixLabels(FALSE), m_bUpperCaseLabels(FALSE),
      m_bMDITabs(FALSE), m_bMiddleClickCloses(TRUE), m_bPropertySheetTabs(FALSE), m_bPaneActive(FALSE),
      m_bKeepHidden(FALSE), m_bNoImageDrawing(FALSE), m_bAllowRemoveNewTabItem(FALSE), m_iRenamedTab(-1),
      m_pRenameEdit(nullptr), m_bRenameEnabled(FALSE), m_bDragging(FALSE), m_ptDragStart(0, 0), m_nDragOffset(0),
      m_bCursorMoved(FALSE), m_nSavedActiveTab(0), m_nSavedLocation(1), m_pWrapperClass(nullptr),
      m_bAutoColors(FALSE), m_bDefaultColorTable(TRUE), m_nNextAutoColor(0), m_bDarkBackgroundOption(FALSE),
      m_iPreviousActiveTab(-1), m_bReturnToPrevious(FALSE), m_bChangeNotified(FALSE), m_bActivationByClick(FALSE),
      m_bWindowMoved(FALSE), m_nInsertionMode(0), m_nLastInsertedTab(-1), m_bSwapAccepted(TRUE),
      m_bActivationByMouse(FALSE)
{
}

CKVXPBaseTabWnd::~CKVXPBaseTabWnd()
{
    // A window never created leaves its records here.
    for (INT_PTR i = 0; i < m_arTabs.GetSize(); i++)
        delete m_arTabs[i];
    m_arTabs.RemoveAll();
    while (!m_lstSavedTabs.IsEmpty())
        delete m_lstSavedTabs.RemoveHead();
}

int CKVXPBaseTabWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CKVXPWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (GetTopLevelFrame() == nullptr)
        m_bAutoWrap = FALSE;
    return 0;
}

void CKVXPBaseTabWnd::OnDestroy()
{
    CleanUpTabs();
    CKVXPWnd::OnDestroy();
}

void CKVXPBaseTabWnd::OnWindowPosChanged(WINDOWPOS* lpwndpos)
{
    CKVXPWnd::OnWindowPosChanged(lpwndpos);
    m_bWindowMoved = TRUE;
}

LRESULT CKVXPBaseTabWnd::OnSetFont(WPARAM wParam, LPARAM lParam)
{
    m_hFont = reinterpret_cast<HFONT>(wParam);
    OnTabFontChanged();
    RecalcTabStripHeight();
    RecalcLayout();
    if (LOWORD(lParam) != 0)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    return 0;
}

LRESULT CKVXPBaseTabWnd::OnGetFont(WPARAM, LPARAM)
{
    return reinterpret_cast<LRESULT>(m_hFont);
}

CKVXPTabEntry* CKVXPBaseTabWnd::GetTabEntry(int iTab) const
{
    return iTab >= 0 && iTab < m_nTabsNum ? m_arTabs[iTab] : nullptr;
}

// Notifications ------------------------------------------------------------------------------------------------

CWnd* CKVXPBaseTabWnd::GetNotifiedTopLevelFrame() const
{
    return GetTopLevelFrame();
}

LRESULT CKVXPBaseTabWnd::SendToParentAndFrame(UINT message, WPARAM wParam, LPARAM lParam, BOOL bStopAtNonzero)
{
    CWnd* pParent = GetParent();
    LRESULT lResult = 0;
    if (pParent != nullptr)
        lResult = pParent->SendMessage(message, wParam, lParam);
    if (bStopAtNonzero && lResult != 0)
        return lResult;
    CWnd* pFrame = GetNotifiedTopLevelFrame();
    if (pFrame != nullptr && pFrame != pParent && AfxGetSafeHwnd(pFrame) != nullptr)
        lResult = pFrame->SendMessage(message, wParam, lParam);
    return lResult;
}

void CKVXPBaseTabWnd::NotifyActiveTabChanged(int iTab)
{
    m_bChangeNotified = TRUE;
    SendToParentAndFrame(KVXM_ONCHANGE_ACTIVE_TAB, static_cast<WPARAM>(iTab), reinterpret_cast<LPARAM>(this),
                         FALSE);
    if (iTab >= 0 && iTab < m_nTabsNum && GetGlobalData()->m_bEnableAccessibility)
    {
        FillTabAccessibilityData(m_arTabs[iTab], iTab, TRUE);
        GetGlobalData()->NotifyWinEvent(EVENT_OBJECT_SELECTION, GetSafeHwnd(), OBJID_CLIENT, iTab + 1);
    }
}

BOOL CKVXPBaseTabWnd::NotifyActiveTabChanging(int iTab)
{
    return SendToParentAndFrame(KVXM_ON_CHANGING_ACTIVE_TAB, static_cast<WPARAM>(iTab),
                                reinterpret_cast<LPARAM>(this), TRUE) != 0;
}

BOOL CKVXPBaseTabWnd::FireNewTab()
{
    CWnd* pParent = GetParent();
    if (pParent != nullptr && pParent->SendMessage(KVXM_NEW_TAB, 0, reinterpret_cast<LPARAM>(this)) != 0)
        return TRUE;
    CWnd* pFrame = GetNotifiedTopLevelFrame();
    if (pFrame != nullptr && pFrame != pParent)
        return pFrame->SendMessage(KVXM_NEW_TAB, 0, reinterpret_cast<LPARAM>(this)) != 0;
    return FALSE;
}

LRESULT CKVXPBaseTabWnd::NotifyTabSelectionChanged()
{
    return SendToParentAndFrame(KVXM_CHANGE_TAB_SELECTION, 0, reinterpret_cast<LPARAM>(this), FALSE);
}

void CKVXPBaseTabWnd::CloseTabWindow(CWnd* pWnd)
{
    if (AfxGetSafeHwnd(pWnd) != nullptr)
        pWnd->SendMessage(WM_CLOSE);
}

void CKVXPBaseTabWnd::FillTabAccessibilityData(CKVXPTabEntry* /*pEntry*/, int /*iTab*/, BOOL /*bActive*/)
{
}

// Adding and removing ------------------------------------------------------------------------------------------

BOOL CKVXPBaseTabWnd::AddTab(CWnd* pWnd, LPCWSTR lpszLabel, int nImage, BOOL bDetachable)
{
    if (AfxGetSafeHwnd(pWnd) != nullptr && pWnd->GetDlgCtrlID() == -1)
        return -1;
    pWnd = WrapTabWindow(pWnd, lpszLabel, bDetachable);

    int nPos = m_nTabsNum;
    switch (m_nInsertionMode)
    {
    case 1:
        nPos = 0;
        break;
    case 2:
        nPos = m_iActiveTab >= 0 ? m_iActiveTab + 1 : 0;
        break;
    case 3:
        nPos = m_iActiveTab >= 0 ? m_iActiveTab : 0;
        break;
    default:
        break;
    }
    InsertTab(pWnd, lpszLabel, nPos, nImage, bDetachable);
    return TRUE;
}

void CKVXPBaseTabWnd::InsertTab(CWnd* pWnd, LPCWSTR lpszLabel, int nPos, int nImage, BOOL bDetachable)
{
    pWnd = WrapTabWindow(pWnd, lpszLabel, bDetachable);
    if (GetSafeHwnd() != nullptr && !IsWindowVisible() && !m_bKeepHidden)
        ShowWindow(SW_SHOW);

    if (nPos < 0 || nPos > m_nTabsNum)
        nPos = m_nTabsNum;
    if (IsNewTabButtonEnabled() && nPos == m_nTabsNum && m_nTabsNum > 0 && m_arTabs[m_nTabsNum - 1]->m_bNewTabItem)
        nPos--;

    CWnd* pWndActiveOld = GetActiveTabWindow();
    const BOOL bDockingPane = pWnd != nullptr && pWnd->IsKindOf(RUNTIME_CLASS(CKVXPDockingControlBar));
    auto* pEntry = new CKVXPTabEntry(lpszLabel, nImage, pWnd, static_cast<UINT>(m_nNextTabId),
                                     bDockingPane ? bDetachable : FALSE);
    m_arTabs.InsertAt(nPos, pEntry);
    m_nLastInsertedTab = nPos;
    m_nTabsNum++;

    if (AfxGetSafeHwnd(m_pToolTip) != nullptr)
    {
        CRect rectEmpty(0, 0, 0, 0);
        m_pToolTip->AddTool(this, m_bCustomToolTips ? LPSTR_TEXTCALLBACK : static_cast<LPCWSTR>(pEntry->m_strText),
                            &rectEmpty, pEntry->m_uiTabId);
    }
    if (AfxGetSafeHwnd(m_pToolTipClose) != nullptr)
    {
        CRect rectEmpty(0, 0, 0, 0);
        m_pToolTipClose->AddTool(this, LPSTR_TEXTCALLBACK, &rectEmpty, pEntry->m_uiTabId);
    }
    m_nNextTabId++;

    m_arDisplayOrder.RemoveAll();
    ClearTabSelection();
    OnTabsChanged();
    RecalcLayout();

    if (m_nTabsNum == 1)
    {
        if (!m_bMDITabs)
            ActivateTab(0);
        return;
    }

    m_iPreviousActiveTab = m_iActiveTab;
    if (nPos == m_iActiveTab)
    {
        m_iPreviousActiveTab = m_iActiveTab + 1;
        if (m_bManageVisibility && AfxGetSafeHwnd(pWndActiveOld) != nullptr)
            pWndActiveOld->ShowWindow(SW_HIDE);
        if (AfxGetSafeHwnd(pWnd) != nullptr)
            pWnd->ShowWindow(SW_SHOWNORMAL);
    }
    else if (m_bManageVisibility)
    {
        if (AfxGetSafeHwnd(pWnd) != nullptr)
            pWnd->ShowWindow(SW_HIDE);
    }
    else if (AfxGetSafeHwnd(pWndActiveOld) != nullptr && !m_bMDITabs && IsWindowVisible())
    {
        pWndActiveOld->BringWindowToTop();
    }
}

void CKVXPBaseTabWnd::AddTabByResId(CWnd* pWnd, UINT uiResId, int nImage, BOOL bDetachable)
{
    if (AfxGetSafeHwnd(pWnd) != nullptr && pWnd->GetDlgCtrlID() == -1)
        return;
    CString strLabel;
    strLabel.LoadString(uiResId);
    AddTab(pWnd, strLabel, nImage, bDetachable);
}

void CKVXPBaseTabWnd::InsertTabByResId(CWnd* pWnd, UINT uiResId, int nPos, int nImage, BOOL bDetachable)
{
    if (AfxGetSafeHwnd(pWnd) != nullptr && pWnd->GetDlgCtrlID() == -1)
        return;
    CString strLabel;
    strLabel.LoadString(uiResId);
    InsertTab(pWnd, strLabel, nPos, nImage, bDetachable);
}

BOOL CKVXPBaseTabWnd::RemoveTab(int iTab, BOOL bRecalcLayout)
{
    if (iTab < 0 || iTab >= m_nTabsNum)
        return FALSE;
    StopTabImageAnimation(iTab, FALSE);

    if (m_nTabsNum == 1)
    {
        RemoveAllTabs();
        return TRUE;
    }
    CKVXPTabEntry* pEntry = m_arTabs[iTab];
    if (pEntry->m_bNewTabItem && !m_bAllowRemoveNewTabItem)
        return FALSE;

    if (AfxGetSafeHwnd(m_pToolTip) != nullptr)
        m_pToolTip->DelTool(this, pEntry->m_uiTabId);
    if (AfxGetSafeHwnd(m_pToolTipClose) != nullptr)
        m_pToolTipClose->DelTool(this, pEntry->m_uiTabId);
    m_arTabs.RemoveAt(iTab);
    m_nTabsNum--;
    m_arDisplayOrder.RemoveAll();
    if (m_bDestroyWindows && AfxGetSafeHwnd(pEntry->m_pWnd) != nullptr)
    {
        pEntry->m_pWnd->DestroyWindow();
        if (m_bDeleteWindows)
            delete pEntry->m_pWnd;
    }
    delete pEntry;

    const int iActiveOld = m_iActiveTab;
    int iCandidate = -1;
    if (iActiveOld < iTab)
    {
        iCandidate = iActiveOld;
    }
    else if (m_bActivateLastVisible)
    {
        GetLastVisibleTabWindow(iCandidate);
    }
    else
    {
        for (int i = iTab; i < m_nTabsNum && iCandidate == -1; i++)
        {
            if (m_arTabs[i]->m_bVisible)
                iCandidate = i;
        }
        if (iCandidate == -1)
        {
            if (iActiveOld >= 0 && iActiveOld < m_nTabsNum)
            {
                iCandidate = iActiveOld;
            }
            else
            {
                for (int i = iTab - 1; i >= 0 && iCandidate == -1; i--)
                {
                    if (m_arTabs[i]->m_bVisible)
                        iCandidate = i;
                }
            }
        }
    }
    if (iActiveOld == iTab || !m_bReturnToPrevious)
        m_iActiveTab = -1;
    else if (m_iActiveTab > iTab)
        m_iActiveTab--;

    ClearTabSelection();
    OnTabsChanged();
    if (!bRecalcLayout)
        return TRUE;

    RecalcLayout();
    if (iCandidate == -1)
        return TRUE;

    int iFound = -1;
    if (m_bReturnToPrevious && m_iPreviousActiveTab >= 0)
    {
        if (iActiveOld == iTab)
        {
            const int iPrev = m_iPreviousActiveTab > iTab ? m_iPreviousActiveTab - 1 : m_iPreviousActiveTab;
            FindNextVisibleTab(iPrev, iFound);
            if (iFound >= 0)
                ActivateTab(iFound);
        }
        else if (m_iPreviousActiveTab == iTab)
        {
            m_iPreviousActiveTab = -1;
        }
        else if (m_iPreviousActiveTab > iTab)
        {
            m_iPreviousActiveTab--;
        }
    }
    else
    {
        FindNextVisibleTab(iCandidate, iFound);
        if (iFound >= 0)
            ActivateTab(iFound);
    }
    NotifyActiveTabChanged(m_iActiveTab);
    return TRUE;
}

void CKVXPBaseTabWnd::RemoveAllTabs()
{
    m_iActiveTab = -1;
    m_nNextTabId = 1;
    m_nNextAutoColor = 0;
    CKVXPTabEntry* pNewTabItem = nullptr;
    for (int i = m_nTabsNum - 1; i >= 0; i--)
    {
        StopTabImageAnimation(i, FALSE);
        CKVXPTabEntry* pEntry = m_arTabs[i];
        if (pEntry->m_bNewTabItem && !m_bAllowRemoveNewTabItem)
        {
            pNewTabItem = pEntry;
            continue;
        }
        if (AfxGetSafeHwnd(m_pToolTip) != nullptr)
            m_pToolTip->DelTool(this, pEntry->m_uiTabId);
        if (AfxGetSafeHwnd(m_pToolTipClose) != nullptr)
            m_pToolTipClose->DelTool(this, pEntry->m_uiTabId);
        if (m_bDestroyWindows && AfxGetSafeHwnd(pEntry->m_pWnd) != nullptr)
        {
            pEntry->m_pWnd->DestroyWindow();
            if (m_bDeleteWindows)
                delete pEntry->m_pWnd;
        }
        delete pEntry;
    }
    m_arTabs.RemoveAll();
    m_nTabsNum = 0;
    if (pNewTabItem != nullptr)
    {
        m_arTabs.Add(pNewTabItem);
        m_nTabsNum = 1;
    }
    m_arDisplayOrder.RemoveAll();
    ClearTabSelection();
    OnTabsChanged();
    RecalcLayout();
    NotifyActiveTabChanged(-1);
}

void CKVXPBaseTabWnd::CleanUpTabs()
{
    for (int i = 0; i < m_nTabsNum; i++)
    {
        CKVXPTabEntry* pEntry = m_arTabs[i];
        if (pEntry->m_bNewTabItem)
        {
            delete pEntry;
            continue;
        }
        if (m_bDestroyWindows && AfxGetSafeHwnd(pEntry->m_pWnd) != nullptr)
        {
            pEntry->m_pWnd->DestroyWindow();
            if (m_bDeleteWindows)
            {
                delete pEntry->m_pWnd;
                pEntry->m_pWnd = nullptr;
            }
        }
        delete pEntry;
    }
    CKVXPTooltipManager::DeleteToolTip(m_pToolTip);
    CKVXPTooltipManager::DeleteToolTip(m_pToolTipClose);
    m_arTabs.RemoveAll();
    m_arDisplayOrder.RemoveAll();
    m_nTabsNum = 0;
    m_iActiveTab = -1;
    m_nLastInsertedTab = -1;
}

CWnd* CKVXPBaseTabWnd::WrapTabWindow(CWnd* pWnd, LPCWSTR /*lpszLabel*/, BOOL /*bDetachable*/)
{
    // The docking wrapper comes with the dialog-bar classes; until then windows are tabbed as they are.
    return pWnd;
}

// Visibility, order -------------------------------------------------------------------------------------------

int CKVXPBaseTabWnd::GetVisibleTabCount() const
{
    int nCount = 0;
    for (int i = 0; i < m_nTabsNum; i++)
    {
        if (m_arTabs[i]->m_bVisible)
            nCount++;
    }
    return nCount;
}

BOOL CKVXPBaseTabWnd::ShowTab(int iTab, BOOL bShow, BOOL bRecalcLayout, BOOL bActivate)
{
    if (iTab < 0 || iTab >= m_nTabsNum)
        return FALSE;
    CKVXPTabEntry* pEntry = m_arTabs[iTab];
    if (pEntry->m_bVisible == bShow)
        return TRUE;
    const int nVisibleBefore = GetVisibleTabCount();
    pEntry->m_bVisible = bShow;

    int iTarget = -1;
    BOOL bHidActive = FALSE;
    if (!bShow)
    {
        if (m_bManageVisibility && AfxGetSafeHwnd(pEntry->m_pWnd) != nullptr)
            pEntry->m_pWnd->ShowWindow(SW_HIDE);
        if (iTab == m_iActiveTab)
        {
            bHidActive = TRUE;
            for (int i = iTab; i < m_nTabsNum && iTarget == -1; i++)
            {
                if (m_arTabs[i]->m_bVisible)
                    iTarget = i;
            }
            for (int i = iTab - 1; i >= 0 && iTarget == -1; i--)
            {
                if (m_arTabs[i]->m_bVisible)
                    iTarget = i;
            }
            m_iActiveTab = -1;
        }
    }
    else
    {
        iTarget = nVisibleBefore == 0 ? iTab : m_iActiveTab;
    }

    if (bRecalcLayout)
        RecalcLayout();
    if ((bHidActive && iTarget >= 0) || bActivate || nVisibleBefore == 0)
    {
        if (iTarget >= 0)
            ActivateTab(iTarget);
        NotifyActiveTabChanged(m_iActiveTab);
    }
    return TRUE;
}

BOOL CKVXPBaseTabWnd::IsTabVisible(int iTab) const
{
    CKVXPTabEntry* pEntry = GetTabEntry(iTab);
    return pEntry != nullptr && pEntry->m_bVisible;
}

CWnd* CKVXPBaseTabWnd::FindNextVisibleTab(int iStart, int& iTab) const
{
    for (int i = std::max(iStart, 0); i < m_nTabsNum; i++)
    {
        if (m_arTabs[i]->m_bVisible)
        {
            iTab = i;
            return m_arTabs[i]->m_pWnd;
        }
    }
    if (iStart > 0)
        return FindNextVisibleTab(0, iTab);
    iTab = -1;
    return nullptr;
}

CWnd* CKVXPBaseTabWnd::GetLastVisibleTabWindow(int& iTab) const
{
    for (int i = m_nTabsNum - 1; i >= 0; i--)
    {
        if (m_arTabs[i]->m_bVisible)
        {
            iTab = i;
            return m_arTabs[i]->m_pWnd;
        }
    }
    iTab = -1;
    return nullptr;
}

int CKVXPBaseTabWnd::GetNthVisibleTab(int n) const
{
    int nCount = 0;
    for (int i = 0; i < m_nTabsNum; i++)
    {
        if (m_arTabs[i]->m_bVisible && ++nCount == n)
            return i;
    }
    return -1;
}

void CKVXPBaseTabWnd::ActivateFallbackTab()
{
    if (!ActivateTab(m_nSavedActiveTab))
        ActivateTab(0);
}

BOOL CKVXPBaseTabWnd::MoveTab(int iTab, int nNewPos)
{
    if (iTab < 0 || iTab >= m_nTabsNum)
        return FALSE;
    if (iTab == nNewPos && !m_bMDITabs)
        return FALSE;
    if (IsNewTabButtonEnabled() && nNewPos == m_nTabsNum - 1 && m_arTabs[m_nTabsNum - 1]->m_bNewTabItem)
        nNewPos--;

    if (!m_bMDITabs)
    {
        CKVXPTabEntry* pActive = GetTabEntry(m_iActiveTab);
        CKVXPTabEntry* pEntry = m_arTabs[iTab];
        m_arTabs.RemoveAt(iTab);
        if (nNewPos < 0 || nNewPos > m_arTabs.GetSize())
            m_arTabs.Add(pEntry);
        else
            m_arTabs.InsertAt(nNewPos, pEntry);
        for (int i = 0; i < m_nTabsNum && pActive != nullptr; i++)
        {
            if (m_arTabs[i] == pActive && i != m_iActiveTab)
            {
                ActivateTab(i);
                NotifyActiveTabChanged(m_iActiveTab);
                break;
            }
        }
    }
    else
    {
        if (m_arDisplayOrder.GetSize() != m_nTabsNum)
        {
            m_arDisplayOrder.RemoveAll();
            for (int i = 0; i < m_nTabsNum; i++)
                m_arDisplayOrder.Add(i);
        }
        if (nNewPos < 0)
            nNewPos = m_nTabsNum - 1;
        for (INT_PTR i = 0; i < m_arDisplayOrder.GetSize(); i++)
        {
            if (m_arDisplayOrder[i] == iTab)
            {
                m_arDisplayOrder.RemoveAt(i);
                m_arDisplayOrder.InsertAt(std::min<INT_PTR>(nNewPos, m_arDisplayOrder.GetSize()), iTab);
                break;
            }
        }
    }
    RecalcLayout();
    return TRUE;
}

BOOL CKVXPBaseTabWnd::SetTabsOrder(const CArray<int, int>& arOrder)
{
    if (arOrder.GetSize() != m_nTabsNum)
        return FALSE;
    CKVXPTabEntry* pActive = GetTabEntry(m_iActiveTab);
    CArray<CKVXPTabEntry*, CKVXPTabEntry*> arNew;
    for (INT_PTR i = 0; i < arOrder.GetSize(); i++)
    {
        const int iOld = arOrder[i];
        if (iOld < 0 || iOld >= m_nTabsNum)
            return FALSE;
        arNew.Add(m_arTabs[iOld]);
    }
    m_arTabs.RemoveAll();
    for (INT_PTR i = 0; i < arNew.GetSize(); i++)
    {
        m_arTabs.Add(arNew[i]);
        if (arNew[i] == pActive && pActive != nullptr)
        {
            m_iActiveTab = static_cast<int>(i);
            pActive = nullptr;
        }
    }
    return TRUE;
}

BOOL CKVXPBaseTabWnd::IsFirstInDisplayOrder(int iTab) const
{
    if (m_arDisplayOrder.GetSize() == m_nTabsNum && m_nTabsNum > 0)
        return m_arDisplayOrder[0] == iTab;
    return iTab == 0;
}

void CKVXPBaseTabWnd::SwapTabs(int iFirst, int iSecond)
{
    if (IsNewTabItem(iFirst) || IsNewTabItem(iSecond))
        return;
    m_bSwapAccepted = TRUE;
    if (iFirst < 0 || iSecond < 0 || iFirst >= m_nTabsNum || iSecond >= m_nTabsNum)
        return;
    CWnd* pParent = GetParent();
    const WPARAM wParam = (static_cast<WPARAM>(iSecond) << 16) | (static_cast<WPARAM>(iFirst) & 0xFFFF);
    if (pParent != nullptr && pParent->SendMessage(KVXM_ON_SWAP_TABS, wParam, reinterpret_cast<LPARAM>(this)) != 0)
    {
        m_bSwapAccepted = FALSE;
        return;
    }
    if (IsNewTabButtonEnabled() && m_arTabs[m_nTabsNum - 1]->m_bNewTabItem &&
        (iFirst == m_nTabsNum - 1 || iSecond == m_nTabsNum - 1))
        return;
    CKVXPTabEntry* pFirst = m_arTabs[iFirst];
    m_arTabs[iFirst] = m_arTabs[iSecond];
    m_arTabs[iSecond] = pFirst;
}

// Queries and per-tab values -----------------------------------------------------------------------------------

BOOL CKVXPBaseTabWnd::IsNewTabItem(int iTab) const
{
    CKVXPTabEntry* pEntry = GetTabEntry(iTab);
    return pEntry != nullptr && pEntry->m_bNewTabItem;
}

int CKVXPBaseTabWnd::GetRealTabCount() const
{
    return m_nTabsNum > 0 && IsNewTabButtonEnabled() ? m_nTabsNum - 1 : m_nTabsNum;
}

CWnd* CKVXPBaseTabWnd::GetActiveTabWindow() const
{
    return GetTabWindow(m_iActiveTab);
}

CWnd* CKVXPBaseTabWnd::GetTabWindowRaw(int iTab) const
{
    CKVXPTabEntry* pEntry = GetTabEntry(iTab);
    return pEntry != nullptr ? pEntry->m_pWnd : nullptr;
}

CWnd* CKVXPBaseTabWnd::GetTabWindow(int iTab) const
{
    return GetTabWindowRaw(iTab);
}

int CKVXPBaseTabWnd::FindTabByHwnd(HWND hWnd) const
{
    for (int i = 0; i < m_nTabsNum; i++)
    {
        if (AfxGetSafeHwnd(m_arTabs[i]->m_pWnd) == hWnd && hWnd != nullptr)
            return i;
    }
    return -1;
}

int CKVXPBaseTabWnd::FindTabByCtrlId(UINT nCtrlId, CKVXPTabEntry** ppEntry) const
{
    for (int i = 0; i < m_nTabsNum; i++)
    {
        HWND hWnd = AfxGetSafeHwnd(m_arTabs[i]->m_pWnd);
        if (hWnd != nullptr && static_cast<UINT>(::GetDlgCtrlID(hWnd)) == nCtrlId)
        {
            if (ppEntry != nullptr)
                *ppEntry = m_arTabs[i];
            return i;
        }
    }
    return -1;
}

int CKVXPBaseTabWnd::GetTabId(int iTab) const
{
    CKVXPTabEntry* pEntry = GetTabEntry(iTab);
    return pEntry != nullptr ? static_cast<int>(pEntry->m_uiTabId) : -1;
}

int CKVXPBaseTabWnd::GetTabById(UINT uiTabId) const
{
    for (int i = 0; i < m_nTabsNum; i++)
    {
        if (m_arTabs[i]->m_uiTabId == uiTabId)
            return i;
    }
    return -1;
}

BOOL CKVXPBaseTabWnd::GetTabRect(int iTab, CRect& rect) const
{
    CKVXPTabEntry* pEntry = GetTabEntry(iTab);
    if (pEntry == nullptr)
        return FALSE;
    if (!pEntry->m_bVisible)
    {
        rect.SetRectEmpty();
        return FALSE;
    }
    rect = pEntry->m_rect;
    return TRUE;
}

int CKVXPBaseTabWnd::GetTabFromPoint(CPoint pt) const
{
    for (int i = 0; i < m_nTabsNum; i++)
    {
        if (m_arTabs[i]->m_bVisible && m_arTabs[i]->m_rect.PtInRect(pt))
            return i;
    }
    return -1;
}

BOOL CKVXPBaseTabWnd::GetTabLabel(int iTab, CString& strLabel) const
{
    CKVXPTabEntry* pEntry = GetTabEntry(iTab);
    if (pEntry == nullptr)
        return FALSE;
    strLabel = pEntry->m_bIconOnly ? CString() : pEntry->m_strText;
    return TRUE;
}

BOOL CKVXPBaseTabWnd::SetTabLabel(int iTab, const CString& strLabel)
{
    CKVXPTabEntry* pEntry = GetTabEntry(iTab);
    if (pEntry == nullptr || strLabel.IsEmpty())
        return FALSE;
    pEntry->m_strText = strLabel;
    if (AfxGetSafeHwnd(m_pToolTip) != nullptr)
    {
        if (m_bCustomToolTips)
        {
            m_pToolTip->DelTool(this, pEntry->m_uiTabId);
            m_pToolTip->AddTool(this, LPSTR_TEXTCALLBACK, &pEntry->m_rect, pEntry->m_uiTabId);
        }
        else
        {
            m_pToolTip->UpdateTipText(strLabel, this, pEntry->m_uiTabId);
        }
    }
    if (AfxGetSafeHwnd(pEntry->m_pWnd) != nullptr)
        pEntry->m_pWnd->SetWindowText(strLabel);
    RecalcLayout();

    CWnd* pParent = GetParent();
    if (iTab == m_iActiveTab && pParent != nullptr && pParent->IsKindOf(RUNTIME_CLASS(CKVXPBaseTabbedBar)))
    {
        auto* pTabbedBar = static_cast<CKVXPBaseTabbedBar*>(pParent);
        if (pTabbedBar->IsCaptionFromTab())
            pTabbedBar->SetWindowText(strLabel);
        CWnd* pRedraw = pTabbedBar->IsDocked() ? static_cast<CWnd*>(pTabbedBar) : pTabbedBar->GetParent();
        if (AfxGetSafeHwnd(pRedraw) != nullptr)
            pRedraw->RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
    }
    return TRUE;
}

int CKVXPBaseTabWnd::GetTabImage(int iTab) const
{
    CKVXPTabEntry* pEntry = GetTabEntry(iTab);
    return pEntry != nullptr ? pEntry->m_nImage : -1;
}

BOOL CKVXPBaseTabWnd::SetTabImage(int iTab, int nImage)
{
    CKVXPTabEntry* pEntry = GetTabEntry(iTab);
    if (pEntry == nullptr)
        return FALSE;
    if (pEntry->m_hIcon != nullptr)
        ::DestroyIcon(pEntry->m_hIcon);
    if (pEntry->m_hGreyIcon != nullptr)
        ::DestroyIcon(pEntry->m_hGreyIcon);
    pEntry->m_hIcon = nullptr;
    pEntry->m_hGreyIcon = nullptr;
    pEntry->m_nImage = nImage;
    return TRUE;
}

BOOL CKVXPBaseTabWnd::SetTabIcon(int iTab, HICON hIcon)
{
    CKVXPTabEntry* pEntry = GetTabEntry(iTab);
    if (pEntry == nullptr)
        return FALSE;
    if (pEntry->m_hIcon != nullptr)
        ::DestroyIcon(pEntry->m_hIcon);
    if (pEntry->m_hGreyIcon != nullptr)
        ::DestroyIcon(pEntry->m_hGreyIcon);
    pEntry->m_hGreyIcon = nullptr;
    // The entry owns a copy: the caller's icon may be shared or destroyed.
    pEntry->m_hIcon = hIcon != nullptr ? ::CopyIcon(hIcon) : nullptr;
    if (pEntry->m_hIcon != nullptr)
    {
        ICONINFO info = {};
        if (::GetIconInfo(pEntry->m_hIcon, &info))
        {
            BITMAP bm = {};
            if (info.hbmColor != nullptr && ::GetObject(info.hbmColor, sizeof(bm), &bm) != 0)
            {
                m_cxImage = std::max(m_cxImage, static_cast<int>(bm.bmWidth));
                m_cyImage = std::max(m_cyImage, static_cast<int>(bm.bmHeight));
            }
            if (info.hbmColor != nullptr)
                ::DeleteObject(info.hbmColor);
            if (info.hbmMask != nullptr)
                ::DeleteObject(info.hbmMask);
        }
    }
    return TRUE;
}

HICON CKVXPBaseTabWnd::GetTabIcon(int iTab)
{
    CKVXPTabEntry* pEntry = GetTabEntry(iTab);
    return pEntry != nullptr ? pEntry->m_hIcon : nullptr;
}

BOOL CKVXPBaseTabWnd::HasTabIcon(int iTab) const
{
    CKVXPTabEntry* pEntry = GetTabEntry(iTab);
    if (pEntry == nullptr)
        return FALSE;
    const BOOL bHasList = m_hImageList != nullptr || m_Images.GetSafeHandle() != nullptr;
    return pEntry->m_hIcon != nullptr || (bHasList && pEntry->m_nImage != -1);
}

BOOL CKVXPBaseTabWnd::IsTabIconOnly(int iTab) const
{
    CKVXPTabEntry* pEntry = GetTabEntry(iTab);
    return pEntry != nullptr && pEntry->m_bIconOnly;
}

void CKVXPBaseTabWnd::SetTabIconOnly(int iTab, BOOL bIconOnly, BOOL bCompanion)
{
    CKVXPTabEntry* pEntry = GetTabEntry(iTab);
    if (pEntry == nullptr)
        return;
    pEntry->m_bIconOnly = bIconOnly;
    pEntry->m_bIconOnlyCompanion = bCompanion;
    RecalcLayout();
}

int CKVXPBaseTabWnd::GetTabWidth(int iTab) const
{
    CKVXPTabEntry* pEntry = GetTabEntry(iTab);
    return pEntry != nullptr ? pEntry->m_nFullWidth : 0;
}

BOOL CKVXPBaseTabWnd::IsTabDetachable(int iTab) const
{
    CKVXPTabEntry* pEntry = GetTabEntry(iTab);
    return pEntry != nullptr && pEntry->m_bDetachable;
}

BOOL CKVXPBaseTabWnd::SetTabDetachable(int iTab, BOOL bDetachable)
{
    CKVXPTabEntry* pEntry = GetTabEntry(iTab);
    if (pEntry == nullptr)
        return FALSE;
    pEntry->m_bDetachable = bDetachable;
    return TRUE;
}

BOOL CKVXPBaseTabWnd::GetTabCloseButtonRect(int iTab, CRect& rect, BOOL& bHot, BOOL& bPressed) const
{
    CKVXPTabEntry* pEntry = GetTabEntry(iTab);
    rect.SetRectEmpty();
    bHot = bPressed = FALSE;
    if (pEntry == nullptr || !pEntry->m_bVisible)
        return FALSE;
    rect = pEntry->m_rectClose;
    bHot = pEntry->m_bCloseHot;
    bPressed = pEntry->m_bClosePressed;
    return TRUE;
}

COLORREF CKVXPBaseTabWnd::GetTabBackColor(int iTab) const
{
    CKVXPTabEntry* pEntry = GetTabEntry(iTab);
    if (pEntry == nullptr)
        return static_cast<COLORREF>(-1);
    if (pEntry->m_clrBack != static_cast<COLORREF>(-1))
        return pEntry->m_clrBack;
    if (m_bAutoColors && m_arAutoColors.GetSize() > 0)
        return m_arAutoColors[iTab % m_arAutoColors.GetSize()];
    return static_cast<COLORREF>(-1);
}

BOOL CKVXPBaseTabWnd::SetTabBackColor(int iTab, COLORREF clr)
{
    CKVXPTabEntry* pEntry = GetTabEntry(iTab);
    if (pEntry == nullptr)
        return FALSE;
    pEntry->m_clrBack = clr;
    return TRUE;
}

COLORREF CKVXPBaseTabWnd::GetTabTextColor(int iTab) const
{
    CKVXPTabEntry* pEntry = GetTabEntry(iTab);
    return pEntry != nullptr ? pEntry->m_clrText : static_cast<COLORREF>(-1);
}

BOOL CKVXPBaseTabWnd::SetTabTextColor(int iTab, COLORREF clr)
{
    CKVXPTabEntry* pEntry = GetTabEntry(iTab);
    if (pEntry == nullptr)
        return FALSE;
    pEntry->m_clrText = clr;
    return TRUE;
}

BOOL CKVXPBaseTabWnd::HasTabImages() const
{
    for (int i = 0; i < m_nTabsNum; i++)
    {
        if (GetTabBackColor(i) != static_cast<COLORREF>(-1))
            return TRUE;
    }
    return FALSE;
}

int CKVXPBaseTabWnd::GetTabExtraValue1(int iTab) const
{
    CKVXPTabEntry* pEntry = GetTabEntry(iTab);
    return pEntry != nullptr ? pEntry->m_nExtraValue1 : -1;
}

int CKVXPBaseTabWnd::GetTabExtraValue2(int iTab) const
{
    CKVXPTabEntry* pEntry = GetTabEntry(iTab);
    return pEntry != nullptr ? pEntry->m_nExtraValue2 : -1;
}

int CKVXPBaseTabWnd::GetTabExtraValue3(int iTab) const
{
    CKVXPTabEntry* pEntry = GetTabEntry(iTab);
    return pEntry != nullptr ? pEntry->m_nExtraValue3 : -1;
}

// Colours --------------------------------------------------------------------------------------------------------

void CKVXPBaseTabWnd::InitTabAutoColors()
{
    // The built-in table: soft tints that keep dark text readable.
    static const COLORREF s_clrDefault[] = {RGB(148, 175, 230), RGB(255, 219, 117), RGB(189, 205, 159),
                                            RGB(240, 158, 159), RGB(186, 166, 225), RGB(154, 191, 180),
                                            RGB(247, 182, 131), RGB(216, 171, 192)};
    m_arAutoColors.RemoveAll();
    for (COLORREF clr : s_clrDefault)
        m_arAutoColors.Add(clr);
}

void CKVXPBaseTabWnd::EnableAutoColors(BOOL bEnable)
{
    if (bEnable && m_arAutoColors.GetSize() == 0)
        InitTabAutoColors();
    m_bAutoColors = bEnable;
    if (GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CKVXPBaseTabWnd::SetAutoColorTable(const CArray<COLORREF, COLORREF>& arColors)
{
    m_arAutoColors.RemoveAll();
    for (INT_PTR i = 0; i < arColors.GetSize(); i++)
        m_arAutoColors.Add(arColors[i]);
    m_bDefaultColorTable = arColors.GetSize() == 0;
    if (m_bDefaultColorTable)
        InitTabAutoColors();
}

void CKVXPBaseTabWnd::SetActiveTabBackColor(COLORREF clr)
{
    m_clrActiveTabBack = clr;
    m_brActiveTab.DeleteObject();
    m_brActiveTab.CreateSolidBrush(GetActiveTabBackColor());
}

COLORREF CKVXPBaseTabWnd::GetActiveTabBackColor() const
{
    return m_clrActiveTabBack == static_cast<COLORREF>(-1) ? GetGlobalData()->m_clrWindow : m_clrActiveTabBack;
}

COLORREF CKVXPBaseTabWnd::GetActiveTabTextColor() const
{
    return m_clrActiveTabText == static_cast<COLORREF>(-1) ? GetGlobalData()->m_clrWindowText : m_clrActiveTabText;
}

void CKVXPBaseTabWnd::SetTabBorderSize(int nSize, BOOL bRepaint)
{
    if (nSize == -1)
        nSize = 2;
    if (nSize == m_nTabBorderSize)
        return;
    m_nTabBorderSize = nSize;
    RecalcLayout();
    if (bRepaint && GetSafeHwnd() != nullptr)
    {
        Invalidate();
        UpdateWindow();
    }
}

// Options -------------------------------------------------------------------------------------------------------

void CKVXPBaseTabWnd::SetHideSingleTab(BOOL bHide)
{
    if (m_bHideSingleTab == bHide)
        return;
    m_bHideSingleTab = bHide;
    if (GetSafeHwnd() != nullptr)
        RecalcLayout();
}

void CKVXPBaseTabWnd::SetLocation(int nLocation)
{
    m_nLocation = nLocation;
    RecalcLayout();
    CWnd* pParent = GetParent();
    if (pParent != nullptr)
        pParent->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void CKVXPBaseTabWnd::SetNoPrefixLabels(BOOL bSet, BOOL bRepaint)
{
    m_bNoPrefixLabels = bSet;
    if (bRepaint && GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CKVXPBaseTabWnd::SetDarkBackgroundOption(BOOL bSet)
{
    m_bDarkBackgroundOption = bSet;
    if (GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CKVXPBaseTabWnd::SetCaptionSizedText(BOOL bSet)
{
    m_bCaptionSizedText = bSet;
    if (GetSafeHwnd() != nullptr)
    {
        RecalcTabStripHeight();
        RecalcLayout();
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
}

// Fonts, strip height and images --------------------------------------------------------------------------------

CFont* CKVXPBaseTabWnd::GetTabFont()
{
    if (m_hFont != nullptr && ::GetObjectType(m_hFont) == OBJ_FONT)
        return CFont::FromHandle(m_hFont);
    if (m_bCaptionSizedText)
        return GetUtilities()->GetCaptionFont(this, TRUE);
    return GetUtilities()->GetRegularFont(this, TRUE);
}

int CKVXPBaseTabWnd::GetTabTextHeight(int& nExtra)
{
    nExtra = 0;
    CFont* pFont = GetTabFont();
    if (pFont == nullptr || GetSafeHwnd() == nullptr)
        return GetUtilities()->GetTextHeight(this, TRUE);
    CClientDC dc(this);
    CFont* pOldFont = dc.SelectObject(pFont);
    TEXTMETRIC tm = {};
    dc.GetTextMetrics(&tm);
    dc.SelectObject(pOldFont);
    nExtra = tm.tmExternalLeading;
    return tm.tmHeight;
}

void CKVXPBaseTabWnd::RecalcTabStripHeight()
{
    int nExtra = 0;
    const int nTextHeight = GetTabTextHeight(nExtra);
    m_nTabStripHeight = std::max(m_cyImage > 0 ? m_cyImage + 7 : 0, nTextHeight + 7);
}

BOOL CKVXPBaseTabWnd::LoadTabImages(UINT uiResId, int cxImage, COLORREF clrTransparent)
{
    m_Images.DeleteImageList();
    m_ImagesGrey.DeleteImageList();
    m_uiReloadResId = uiResId;
    m_nReloadImageWidth = cxImage;
    m_clrReloadTransparent = clrTransparent;
    CBitmap bmp;
    if (!bmp.LoadBitmap(uiResId))
        return FALSE;
    BITMAP bm = {};
    bmp.GetBitmap(&bm);
    if (!m_Images.Create(cxImage, bm.bmHeight, ILC_COLOR32 | ILC_MASK, 0, 0))
        return FALSE;
    m_Images.Add(&bmp, clrTransparent);
    m_cxImage = cxImage;
    m_cyImage = bm.bmHeight;
    RecalcTabStripHeight();
    return TRUE;
}

CImageList* CKVXPBaseTabWnd::GetTabImageList()
{
    if (m_hImageList != nullptr)
        return CImageList::FromHandle(m_hImageList);
    return m_Images.GetSafeHandle() != nullptr ? &m_Images : nullptr;
}

BOOL CKVXPBaseTabWnd::AttachImageList(HIMAGELIST hImageList)
{
    m_hImageList = hImageList;
    int cx = 0;
    int cy = 0;
    if (hImageList != nullptr && ::ImageList_GetIconSize(hImageList, &cx, &cy))
    {
        m_cxImage = cx;
        m_cyImage = cy;
    }
    RecalcTabStripHeight();
    return TRUE;
}

void CKVXPBaseTabWnd::ClearImageList()
{
    m_Images.DeleteImageList();
    m_ImagesGrey.DeleteImageList();
    m_ImagesInverted.DeleteImageList();
    m_cxImage = m_cyImage = 0;
    RecalcTabStripHeight();
}

void CKVXPBaseTabWnd::CalcTabImageRect(CRect& rectImage, const CRect& rectTab, CSize sizeImage, BOOL /*bFullWidth*/) const
{
    const int nMargin = GetUtilities()->ScaleByDpi(4, const_cast<CKVXPBaseTabWnd*>(this));
    rectImage = rectTab;
    rectImage.left += nMargin;
    rectImage.right = rectImage.left + sizeImage.cx;
    rectImage.top += (rectTab.Height() - sizeImage.cy) / 2;
    rectImage.bottom = rectImage.top + sizeImage.cy;
}

void CKVXPBaseTabWnd::CalcTabTextRect(CRect& rectText, const CRect& rectTab, CSize sizeImage) const
{
    const int nMargin = GetUtilities()->ScaleByDpi(4, const_cast<CKVXPBaseTabWnd*>(this));
    rectText = rectTab;
    rectText.left += nMargin + (sizeImage.cx > 0 ? sizeImage.cx + nMargin : 0);
    rectText.right -= nMargin;
}

BOOL CKVXPBaseTabWnd::DrawTabImage(CDC* /*pDC*/, int /*iTab*/, int, int, int, int, int /*nImage*/)
{
    return FALSE;
}

// Others ----------------------------------------------------------------------------------------------------------

void CKVXPBaseTabWnd::FocusTabWindow(CWnd* pWnd)
{
    HWND hWnd = AfxGetSafeHwnd(pWnd);
    if (hWnd == nullptr)
        return;
    HWND hFocus = ::GetFocus();
    if (hFocus != hWnd && !::IsChild(hWnd, hFocus))
        ::SetFocus(hWnd);
}

void CKVXPBaseTabWnd::InvalidateTab(int iTab)
{
    CKVXPTabEntry* pEntry = GetTabEntry(iTab);
    if (pEntry == nullptr || GetSafeHwnd() == nullptr)
        return;
    CRect rect = pEntry->m_rect;
    rect.InflateRect(2, 2);
    RedrawWindow(rect, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

CSize CKVXPBaseTabWnd::GetMaxTabWindowSize() const
{
    CSize sizeMax(0, 0);
    for (int i = 0; i < m_nTabsNum; i++)
    {
        CWnd* pWnd = m_arTabs[i]->m_pWnd;
        if (AfxGetSafeHwnd(pWnd) == nullptr)
            continue;
        CSize size;
        if (pWnd->IsKindOf(RUNTIME_CLASS(CKVXPBaseControlBar)))
        {
            size = static_cast<CKVXPBaseControlBar*>(pWnd)->ComputeStretchSize(FALSE, TRUE);
        }
        else
        {
            CRect rect;
            pWnd->GetWindowRect(rect);
            size = rect.Size();
        }
        sizeMax.cx = std::max(sizeMax.cx, size.cx);
        sizeMax.cy = std::max(sizeMax.cy, size.cy);
    }
    return sizeMax;
}

BOOL CKVXPBaseTabWnd::DetachTab(int /*nMethod*/, int /*iTab*/, BOOL /*bFlag*/)
{
    // Tearing tabs off comes with the tab interaction.
    return FALSE;
}

BOOL CKVXPBaseTabWnd::StartTabRename(int /*iTab*/)
{
    return FALSE;
}

BOOL CKVXPBaseTabWnd::EndTabRename()
{
    return FALSE;
}

void CKVXPBaseTabWnd::StartTabDrag()
{
}

void CKVXPBaseTabWnd::RestoreTabsState(BOOL /*bReorder*/)
{
}

void CKVXPBaseTabWnd::Serialize(CArchive& ar)
{
    CKVXPWnd::Serialize(ar);
}

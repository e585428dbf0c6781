#include "mfc/mfc.h"

#include "frames/MultiViewFrameWnd.h"

IMPLEMENT_DYNAMIC(CKVXPMultiViewFrameWnd, CKVXPFrameWnd)

BEGIN_MESSAGE_MAP(CKVXPMultiViewFrameWnd, CKVXPFrameWnd)
    ON_WM_CREATE()
    ON_MESSAGE(CKVXPMultiViewFrameWnd::kMsgRelayout, OnRelayoutMessage)
    ON_MESSAGE(CKVXPMultiViewFrameWnd::kMsgCreateViews, OnCreateViewsMessage)
END_MESSAGE_MAP()

CKVXPMultiViewFrameWnd::CKVXPMultiViewFrameWnd() = default;

CKVXPMultiViewFrameWnd::~CKVXPMultiViewFrameWnd()
{
    // The views are child windows and go with the frame; only the slots are freed here.
    m_arrPageViews.RemoveAll();
    m_arrViews.RemoveAll();
}

int CKVXPMultiViewFrameWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CKVXPFrameWnd::OnCreate(lpcs) == -1)
        return -1;
    if (const auto* pContext = static_cast<const CCreateContext*>(lpcs->lpCreateParams))
        m_context = *pContext;
    // The views come after the derived frame's OnCreate, so that its bars exist when they are built.
    PostMessage(kMsgCreateViews);
    return 0;
}

// ---- creation ----

CView* CKVXPMultiViewFrameWnd::CreateOneView(const CKVXPViewTypeEntry& entry, int nIndex, BOOL bPage)
{
    if (entry.pViewClass == nullptr)
        return nullptr;
    CObject* pObject = entry.pViewClass->CreateObject();
    auto* pView = DYNAMIC_DOWNCAST(CView, pObject);
    if (pView == nullptr)
    {
        delete pObject;
        return nullptr;
    }
    OnBeforeCreateView(nIndex, pView);
    if (!pView->Create(nullptr, L"", WS_CHILD | WS_BORDER, CRect(0, 0, 0, 0), this, 0, &m_context))
    {
        // A failed creation leaves the object to us (its window never existed to delete it).
        OnCreateViewFailed(nIndex, pView, bPage);
        delete pView;
        return nullptr;
    }
    OnAfterCreateView(nIndex, pView);
    pView->SendMessage(WM_INITIALUPDATE);
    if (bPage || nIndex != 0)
        pView->ShowWindow(SW_HIDE);
    return pView;
}

BOOL CKVXPMultiViewFrameWnd::CreateViews()
{
    m_bViewsCreated = TRUE;
    const CKVXPViewTypes& types = GetViewTypes();
    if (types.m_pDefault != nullptr && m_pDefaultView == nullptr)
        m_pDefaultView = CreateOneView(*types.m_pDefault, -1, FALSE);

    BOOL bResult = TRUE;
    for (int i = 0; i < types.m_nPageCount; ++i)
    {
        CView* pView = nullptr;
        if (!types.m_bCreateOnDemand)
        {
            pView = CreateOneView(types.m_pPages[i], i, TRUE);
            if (pView == nullptr)
                break;
        }
        m_arrPageViews.Add(pView);
    }
    for (int i = 0; i < types.m_nViewCount && bResult; ++i)
    {
        CView* pView = nullptr;
        if (!types.m_bCreateOnDemand)
        {
            pView = CreateOneView(types.m_pViews[i], i, FALSE);
            if (pView == nullptr)
            {
                bResult = FALSE;
                break;
            }
        }
        m_arrViews.Add(pView);
    }
    if (!bResult)
        return FALSE;

    OnViewsCreated();
    if (m_nCurrentView >= 0)
    {
        const int nView = m_nCurrentView;
        m_nCurrentView = -1;
        ActivateView(nView);
    }
    else if (m_nCurrentPage >= 0)
    {
        const int nPage = m_nCurrentPage;
        m_nCurrentPage = -1;
        ActivatePage(nPage);
    }
    else
        ActivateDefaultView();
    return TRUE;
}

LRESULT CKVXPMultiViewFrameWnd::OnCreateViewsMessage(WPARAM, LPARAM)
{
    return m_bViewsCreated || CreateViews();
}

void CKVXPMultiViewFrameWnd::ActivateFrame(int nCmdShow)
{
    // The first activation builds the views before the frame shows (a restored placement may have shown it
    // already), so that the frame's first paint shows the active view.
    if (!m_bViewsCreated && nCmdShow != SW_HIDE)
    {
        m_bFirstActivation = TRUE;
        CreateViews();
        m_bFirstActivation = FALSE;
    }
    CKVXPFrameWnd::ActivateFrame(nCmdShow);
}

CView* CKVXPMultiViewFrameWnd::GetPageView(int nIndex)
{
    if (nIndex < 0 || nIndex >= m_arrPageViews.GetSize())
        return nullptr;
    const CKVXPViewTypes& types = GetViewTypes();
    if (m_arrPageViews[nIndex] == nullptr && types.m_bCreateOnDemand && nIndex < types.m_nPageCount)
    {
        CWaitCursor wait;
        m_arrPageViews[nIndex] = CreateOneView(types.m_pPages[nIndex], nIndex, TRUE);
    }
    return m_arrPageViews[nIndex];
}

CView* CKVXPMultiViewFrameWnd::GetView(int nIndex)
{
    if (nIndex < 0 || nIndex >= m_arrViews.GetSize())
        return nullptr;
    const CKVXPViewTypes& types = GetViewTypes();
    if (m_arrViews[nIndex] == nullptr && types.m_bCreateOnDemand && nIndex < types.m_nViewCount)
    {
        CWaitCursor wait;
        m_arrViews[nIndex] = CreateOneView(types.m_pViews[nIndex], nIndex, FALSE);
    }
    return m_arrViews[nIndex];
}

// ---- switching ----

void CKVXPMultiViewFrameWnd::SwitchTo(CView* pNewView)
{
    CView* pActive = GetActiveView();
    if (pNewView == nullptr || pActive == pNewView)
        return;
    const HWND hNew = pNewView->GetSafeHwnd();
    const HWND hOld = AfxGetSafeHwnd(pActive);
    if (hOld != nullptr)
    {
        // The shown view always carries the pane id, so the frame's layout places it.
        const LONG_PTR nOldId = ::GetWindowLongPtrW(hOld, GWLP_ID);
        ::SetWindowLongPtrW(hOld, GWLP_ID, ::GetWindowLongPtrW(hNew, GWLP_ID));
        ::SetWindowLongPtrW(hNew, GWLP_ID, nOldId);
        ::ShowWindow(hOld, SW_HIDE);
    }
    ::ShowWindow(hNew, SW_SHOW);
    SetActiveView(pNewView, TRUE);
}

BOOL CKVXPMultiViewFrameWnd::AnyAvailable(const CKVXPViewTypes& types, BOOL bPage, int nFrom, int nTo)
{
    for (int i = nFrom; i < nTo; ++i)
    {
        if (bPage ? types.IsPageAvailable(i) : types.IsViewAvailable(i))
            return TRUE;
    }
    return FALSE;
}

void CKVXPMultiViewFrameWnd::ActivateView(int nIndex)
{
    CView* pView = GetView(nIndex);
    CView* pActive = GetActiveView();
    if (pView == nullptr || pActive == nullptr || (pActive == pView && m_nCurrentView == nIndex))
        return;
    m_nPreviousView = m_nCurrentView;
    m_nCurrentPage = -1;
    m_nCurrentView = nIndex;
    SwitchTo(pView);

    const CKVXPViewTypes& types = GetViewTypes();
    const int nCount = static_cast<int>(m_arrViews.GetSize());
    m_bCanGoBack = AnyAvailable(types, FALSE, 0, nIndex);
    m_bCanGoForward = AnyAvailable(types, FALSE, nIndex + 1, nCount);
    OnViewActivated(nIndex);
    m_bLinked = !m_arrPageViews.IsEmpty() && nIndex < types.m_nViewCount && types.m_pViews[nIndex].nLink >= 0;
    RecalcLayout(TRUE);
    RequestRelayout();
}

void CKVXPMultiViewFrameWnd::ActivatePage(int nIndex)
{
    CView* pView = GetPageView(nIndex);
    CView* pActive = GetActiveView();
    if (pView == nullptr || pActive == nullptr || (pActive == pView && m_nCurrentPage == nIndex))
        return;
    m_nPreviousView = m_nCurrentView;
    m_nCurrentView = -1;
    m_nCurrentPage = nIndex;
    SwitchTo(pView);

    const CKVXPViewTypes& types = GetViewTypes();
    const int nCount = static_cast<int>(m_arrPageViews.GetSize());
    m_bCanGoBack = AnyAvailable(types, TRUE, 0, nIndex);
    m_bCanGoForward = AnyAvailable(types, TRUE, nIndex + 1, nCount);
    OnPageActivated(nIndex);
    m_bLinked = m_pDefaultView != nullptr;
    RecalcLayout(TRUE);
    RequestRelayout();
}

void CKVXPMultiViewFrameWnd::ActivateDefaultView()
{
    if (m_pDefaultView == nullptr || (GetActiveView() == m_pDefaultView && m_nCurrentPage < 0 && m_nCurrentView < 0))
        return;
    m_nPreviousView = m_nCurrentView;
    m_nCurrentPage = -1;
    m_nCurrentView = -1;
    SwitchTo(m_pDefaultView);
    m_bCanGoBack = FALSE;
    m_bCanGoForward = FALSE;
    m_bLinked = FALSE;
    OnDefaultViewActivated();
    RecalcLayout(TRUE);
    RequestRelayout();
}

void CKVXPMultiViewFrameWnd::GoBack()
{
    const CKVXPViewTypes& types = GetViewTypes();
    if (m_nCurrentPage >= 0)
    {
        for (int i = m_nCurrentPage - 1; i >= 0; --i)
        {
            if (types.IsPageAvailable(i))
            {
                ActivatePage(i);
                return;
            }
        }
        return;
    }
    for (int i = m_nCurrentView - 1; m_nCurrentView >= 0 && i >= 0; --i)
    {
        if (types.IsViewAvailable(i))
        {
            ActivateView(i);
            return;
        }
    }
}

void CKVXPMultiViewFrameWnd::GoForward()
{
    const CKVXPViewTypes& types = GetViewTypes();
    if (m_nCurrentPage >= 0)
    {
        for (int i = m_nCurrentPage + 1; i < m_arrPageViews.GetSize(); ++i)
        {
            if (types.IsPageAvailable(i))
            {
                ActivatePage(i);
                return;
            }
        }
        return;
    }
    for (int i = m_nCurrentView + 1; m_nCurrentView >= 0 && i < m_arrViews.GetSize(); ++i)
    {
        if (types.IsViewAvailable(i))
        {
            ActivateView(i);
            return;
        }
    }
}

// ---- layout, commands, navigator ----

void CKVXPMultiViewFrameWnd::RequestRelayout()
{
    // A hidden frame, and one that its first activation is about to show and paint, is laid out already.
    if (IsWindowVisible() && !m_bFirstActivation)
        PostMessage(kMsgRelayout);
}

LRESULT CKVXPMultiViewFrameWnd::OnRelayoutMessage(WPARAM, LPARAM)
{
    RecalcLayout(TRUE);
    RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_ERASE | RDW_INVALIDATE);
    return 0;
}

void CKVXPMultiViewFrameWnd::RecalcLayout(BOOL bNotify)
{
    CKVXPFrameWnd::RecalcLayout(bNotify);
    if (m_dockManager.IsPrintPreviewMode() || m_bDestroying)
        return;
    if (const HWND hDefault = AfxGetSafeHwnd(m_pDefaultView))
        ::ShowWindow(hDefault, m_nCurrentPage < 0 && m_nCurrentView < 0 ? SW_SHOWNOACTIVATE : SW_HIDE);
    for (INT_PTR i = 0; i < m_arrPageViews.GetSize(); ++i)
    {
        if (const HWND hView = AfxGetSafeHwnd(m_arrPageViews[i]))
            ::ShowWindow(hView, i == m_nCurrentPage ? SW_SHOWNOACTIVATE : SW_HIDE);
    }
    for (INT_PTR i = 0; i < m_arrViews.GetSize(); ++i)
    {
        if (const HWND hView = AfxGetSafeHwnd(m_arrViews[i]))
            ::ShowWindow(hView, i == m_nCurrentView ? SW_SHOWNOACTIVATE : SW_HIDE);
    }
}

BOOL CKVXPMultiViewFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (m_bNavigation && (nID == ID_PREV_PANE || nID == ID_NEXT_PANE))
    {
        const BOOL bBack = nID == ID_PREV_PANE;
        const BOOL bCan = bBack ? m_bCanGoBack : m_bCanGoForward;
        if (nCode == static_cast<int>(CN_UPDATE_COMMAND_UI))
        {
            if (pExtra != nullptr)
                static_cast<CCmdUI*>(pExtra)->Enable(bCan);
            return TRUE;
        }
        if (nCode == static_cast<int>(CN_COMMAND))
        {
            if (pHandlerInfo == nullptr && bCan)
            {
                if (bBack)
                    GoBack();
                else
                    GoForward();
            }
            return TRUE;
        }
    }
    return CKVXPFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CKVXPMultiViewFrameWnd::GetWindowsList(CKVXPWindowRecordList& lstRecords)
{
    const CKVXPViewTypes& types = GetViewTypes();
    auto add = [&](int nIndex) {
        const HWND hView = AfxGetSafeHwnd(m_arrViews[nIndex]);
        if (hView == nullptr)
            return;
        auto* pRecord = new CKVXPWindowRecord;
        pRecord->hWnd = hView;
        if (nIndex < types.m_nViewCount)
            pRecord->strLabel = types.m_pViews[nIndex].strName;
        lstRecords.AddTail(pRecord);
    };
    const int nCount = static_cast<int>(m_arrViews.GetSize());
    const BOOL bCurrent = m_nCurrentView >= 0 && m_nCurrentView < nCount;
    const BOOL bPrevious = m_nPreviousView >= 0 && m_nPreviousView < nCount && m_nPreviousView != m_nCurrentView;
    if (bCurrent)
        add(m_nCurrentView);
    if (bPrevious)
        add(m_nPreviousView);
    for (int i = 0; i < nCount; ++i)
    {
        if ((bCurrent && i == m_nCurrentView) || (bPrevious && i == m_nPreviousView))
            continue;
        add(i);
    }
}

void CKVXPMultiViewFrameWnd::ActivateNavigatorItem(CWnd* pWnd)
{
    const HWND hWnd = AfxGetSafeHwnd(pWnd);
    for (INT_PTR i = 0; hWnd != nullptr && i < m_arrViews.GetSize(); ++i)
    {
        if (AfxGetSafeHwnd(m_arrViews[i]) == hWnd)
        {
            ActivateView(static_cast<int>(i));
            return;
        }
    }
}

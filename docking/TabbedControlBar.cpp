#include "docking/TabbedControlBar.h"

#include "docking/TabWnd.h"
#include "themes/VisualManager.h"

IMPLEMENT_SERIAL(CKVXPTabbedControlBar, CKVXPBaseTabbedBar, VERSIONABLE_SCHEMA | 2)

CRuntimeClass* CKVXPTabbedControlBar::s_tabWndClass = RUNTIME_CLASS(CKVXPTabWnd);
int CKVXPTabbedControlBar::s_tabStyle = CKVXPTabWnd::TabStyle3D;
BOOL CKVXPTabbedControlBar::s_autoColorsOn = FALSE;
BOOL CKVXPTabbedControlBar::s_tabsOnTop = FALSE;
CArray<COLORREF, COLORREF> CKVXPTabbedControlBar::s_autoColors;
CList<HWND, HWND> CKVXPTabbedControlBar::s_tabbedBars(10);

BEGIN_MESSAGE_MAP(CKVXPTabbedControlBar, CKVXPBaseTabbedBar)
    ON_WM_CREATE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CKVXPTabbedControlBar::CKVXPTabbedControlBar(BOOL bAutoDestroy) : CKVXPBaseTabbedBar(bAutoDestroy)
{
}

CKVXPTabbedControlBar::~CKVXPTabbedControlBar() = default;

CKVXPTabWnd* CKVXPTabbedControlBar::GetTabWnd() const
{
    return static_cast<CKVXPTabWnd*>(m_pTabWnd);
}

int CKVXPTabbedControlBar::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CKVXPBaseTabbedBar::OnCreate(lpCreateStruct) == -1)
        return -1;

    CObject* pObject = s_tabWndClass != nullptr ? s_tabWndClass->CreateObject() : nullptr;
    if (pObject == nullptr || !pObject->IsKindOf(RUNTIME_CLASS(CKVXPTabWnd)))
    {
        delete pObject;
        return -1;
    }
    auto* pTabWnd = static_cast<CKVXPTabWnd*>(pObject);
    if (!s_tabsOnTop)
        pTabWnd->SetStretchLastTabMode(2);
    const CRect rectTabs(0, 0, lpCreateStruct->cx, lpCreateStruct->cy);
    if (!pTabWnd->CreateTabWindow(s_tabStyle, rectTabs, this, 101,
                                  s_tabsOnTop ? CKVXPTabWnd::LocationTop : CKVXPTabWnd::LocationBottom, FALSE))
    {
        delete pTabWnd;
        return -1;
    }
    m_pTabWnd = pTabWnd;

    CKVXPVisualManager* pVM = CKVXPVisualManager::GetCurrent();
    pTabWnd->SetRightClickActivates(TRUE);
    if (s_autoColorsOn)
    {
        pTabWnd->EnableAutoColors(TRUE);
        pTabWnd->SetAutoColorTable(s_autoColors);
    }
    // The tabs' panes outlive the tab window: they leave it when the tabbed pane goes.
    pTabWnd->SetDestroyWindows(FALSE, FALSE);
    pTabWnd->SetHideSingleTab(TRUE);
    pTabWnd->SetTabBorderSize(pVM->GetDockingTabsStyle(), TRUE);
    pTabWnd->SetUpperCaseLabels(pVM->UsesFlatTabbedBars());
    pTabWnd->SetAutoWrap(TRUE);

    s_tabbedBars.AddTail(GetSafeHwnd());
    return 0;
}

void CKVXPTabbedControlBar::OnDestroy()
{
    POSITION pos = s_tabbedBars.Find(GetSafeHwnd());
    if (pos != nullptr)
        s_tabbedBars.RemoveAt(pos);
    CKVXPBaseTabbedBar::OnDestroy();
}

void AFXAPI CKVXPTabbedControlBar::UpdateAllTabbedBars()
{
    CKVXPVisualManager* pVM = CKVXPVisualManager::GetCurrent();
    for (POSITION pos = s_tabbedBars.GetHeadPosition(); pos != nullptr;)
    {
        HWND hWnd = s_tabbedBars.GetNext(pos);
        CWnd* pWnd = ::IsWindow(hWnd) ? CWnd::FromHandlePermanent(hWnd) : nullptr;
        if (pWnd == nullptr || !pWnd->IsKindOf(RUNTIME_CLASS(CKVXPTabbedControlBar)))
            continue;
        CKVXPTabWnd* pTabWnd = static_cast<CKVXPTabbedControlBar*>(pWnd)->GetTabWnd();
        if (pTabWnd == nullptr)
            continue;
        pTabWnd->SetTabBorderSize(pVM->GetDockingTabsStyle(), TRUE);
        pTabWnd->SetPaintBorderOnly(pVM->UsesAutoColorTabs());
        pTabWnd->SetUpperCaseLabels(pVM->UsesFlatTabbedBars());
        pTabWnd->ModifyTabStyle(s_tabStyle, FALSE);
        pTabWnd->RecalcLayout();
        if (s_autoColorsOn)
        {
            pTabWnd->EnableAutoColors(TRUE);
            pTabWnd->SetAutoColorTable(s_autoColors);
        }
        else
        {
            pTabWnd->EnableAutoColors(FALSE);
            pTabWnd->SetAutoColorTable(CArray<COLORREF, COLORREF>());
        }
    }
}

BOOL CKVXPTabbedControlBar::IsTabStripAtBottom() const
{
    return m_pTabWnd != nullptr && m_pTabWnd->GetLocation() == CKVXPTabWnd::LocationBottom;
}

void CKVXPTabbedControlBar::CloseBar()
{
    if (m_pTabWnd == nullptr)
    {
        CKVXPBaseTabbedBar::CloseBar();
        return;
    }
    CWnd* pFrame = GetTopLevelFrame();
    if (pFrame != nullptr && pFrame->IsKindOf(RUNTIME_CLASS(CFrameWnd)) &&
        pFrame->SendMessage(KVXM_ON_PRESS_CLOSE_BUTTON, 0,
                            reinterpret_cast<LPARAM>(m_pTabWnd->GetActiveTabWindow())) != 0)
        return;
    if (m_pTabWnd->GetVisibleTabCount() == 1)
    {
        CKVXPDockingControlBar::CloseBar();
        return;
    }
    m_pTabWnd->ShowTab(m_pTabWnd->GetActiveTabIndex(), FALSE, TRUE, FALSE);
}

void CKVXPTabbedControlBar::GetExtraCaptionRects(CRect& rectFirst, CRect& rectSecond) const
{
    rectFirst.SetRectEmpty();
    rectSecond.SetRectEmpty();
    if (AfxGetSafeHwnd(m_pTabWnd) == nullptr)
        return;
    CRect rectStrip;
    m_pTabWnd->GetTabStripRect(rectStrip);
    m_pTabWnd->ClientToScreen(rectStrip);
    if (IsTabStripAtBottom())
        rectSecond = rectStrip;
    else
        rectFirst = rectStrip;
}

BOOL CKVXPTabbedControlBar::FloatTab(CWnd* pBar, int nTabID, int nMethod, BOOL bHide)
{
    if (GetTabCount() < 2)
        return FALSE;
    return CKVXPBaseTabbedBar::FloatTab(pBar, nTabID, nMethod, bHide);
}

BOOL CKVXPTabbedControlBar::DetachBar(CWnd* pBar, BOOL bFlag)
{
    if (GetTabCount() < 1)
        return FALSE;
    return CKVXPBaseTabbedBar::DetachBar(pBar, bFlag);
}

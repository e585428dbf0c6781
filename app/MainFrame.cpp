#include "mfc/mfc.h"

#include "app/MainFrame.h"

#include "app/Resource.h"
#include "app/StripwellApp.h"
#include "app/StripwellView.h"
#include "core/Utilities.h"
#include "core/Workspace.h"
#include "toolbars/controls/ToolbarComboBoxButton.h"
#include "toolbars/controls/ToolbarSlider.h"

namespace
{
constexpr LPCWSTR kViewTypeEntry = L"ViewType";
constexpr UINT kIndicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};
constexpr UINT kIdMenuBar = 59398;
// Icons of the docking panes: SVG image list 147, 16 x 16 each; "Controls" takes image 0, "Recent actions" 1.
constexpr SIZE kPaneIconSize = {16, 16};
// Smart docking with markers, markers drawn as the visual manager says.
constexpr DWORD kSmartDocking = 128;
} // namespace

IMPLEMENT_DYNCREATE(CMainFrame, CKVXPMultiViewFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CKVXPMultiViewFrameWnd)
    ON_WM_CREATE()
    ON_COMMAND(ID_PREV_GROUP, OnPrevGroup)
    ON_UPDATE_COMMAND_UI(ID_PREV_GROUP, OnUpdatePrevGroup)
    ON_COMMAND(ID_NEXT_GROUP, OnNextGroup)
    ON_UPDATE_COMMAND_UI(ID_NEXT_GROUP, OnUpdateNextGroup)
END_MESSAGE_MAP()

CMainFrame::CMainFrame()
{
    // A saved view type outside the table would show no view at all: the first one is shown instead.
    const int nViewType = GetWorkspace() != nullptr ? GetWorkspace()->GetSectionInt(kViewTypeEntry, 0) : 0;
    m_nCurrentView = nViewType >= 0 && nViewType < GetViewTypes().m_nViewCount ? nViewType : 0;

    CKVXPToolbarComboBoxButton::s_bCenterVert = TRUE;
    CKVXPToolbarSlider::s_bCenterSliders = TRUE;
    CKVXPToolBar::EnableContentDialogs(TRUE, 1, nullptr);

    CKVXPFrameHelper& helper = GetHelper();
    helper.m_nPaneIconResId = IDB_PANE_ICONS;
    helper.m_sizePaneIcon = kPaneIconSize;
    helper.m_bPaneIconScale = TRUE;
}

CMainFrame::~CMainFrame() = default;

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.style &= ~FWS_ADDTOTITLE;
    if (!CKVXPMultiViewFrameWnd::PreCreateWindow(cs))
        return FALSE;
    // The frame's class, with double clicks and the application icon.
    WNDCLASSW wc = {};
    if (cs.lpszClass != nullptr && ::GetClassInfoW(AfxGetInstanceHandle(), cs.lpszClass, &wc))
        cs.lpszClass = AfxRegisterWndClass(wc.style | CS_DBLCLKS, wc.hCursor, wc.hbrBackground,
                                           AfxGetApp()->LoadIcon(IDR_MAINFRAME));
    return TRUE;
}

int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CKVXPMultiViewFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    CKVXPToolBar::AllowAltCustomize(TRUE);

    if (!m_wndMenuBar.CreateToolbar(this, WS_CHILD | WS_VISIBLE | CBRS_TOP, kIdMenuBar))
        return -1;

    constexpr DWORD kToolBarStyle =
        WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC;
    if (!m_wndToolBar.CreateToolbarEx(this, TBSTYLE_FLAT, kToolBarStyle, CRect(1, 1, 1, 1), AFX_IDW_TOOLBAR) ||
        !m_wndToolBar.LoadToolbarResource(IDR_MAINFRAME, 0, 0, FALSE, 0, 0, IDB_TOOLBAR_SVG))
        return -1;
    m_wndToolBar.SetWindowText(L"Standard");

    if (!m_wndStatusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR) ||
        !m_wndStatusBar.SetIndicators(kIndicators, static_cast<int>(std::size(kIndicators))))
        return -1;

    const int s = GetUtilities()->ScaleByDpi(200);
    const CRect rectPane(0, 0, s, s);
    constexpr DWORD kPaneFlags = KVXP_CBRS_FLAG_FLOAT | KVXP_CBRS_FLAG_AUTOHIDE;
    if (!m_wndControls.CreatePane(L"Controls", this, rectPane, TRUE, ID_VIEW_CONTROLS,
                                  WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | CBRS_LEFT |
                                      CBRS_FLOAT_MULTI,
                                  KVXP_CBRS_TABBED_REGULAR, kPaneFlags))
        return -1;
    m_wndControls.SetIconIndex(0);
    if (!m_wndRecentActions.CreatePane(L"Recent actions", this, rectPane, TRUE, ID_VIEW_RECENT_ACTIONS,
                                       WS_CHILD | WS_VISIBLE | CBRS_BOTTOM | CBRS_FLOAT_MULTI,
                                       KVXP_CBRS_TABBED_REGULAR, kPaneFlags))
        return -1;
    m_wndRecentActions.SetIconIndex(1);

    m_wndToolBar.SetEnabledAlignment(CBRS_ALIGN_ANY);
    m_wndControls.SetEnabledAlignment(CBRS_ALIGN_ANY);
    m_wndRecentActions.SetEnabledAlignment(CBRS_ALIGN_ANY);
    EnableDocking(CBRS_ALIGN_ANY);
    GetDockManager()->EnableAutoHideSides(CBRS_ALIGN_ANY);

    DockControlBar(&m_wndToolBar);
    DockControlBar(&m_wndControls);
    DockControlBar(&m_wndRecentActions);

    CKVXPBaseControlBar::SetDefaultDragMode(kSmartDocking);
    return 0;
}

void CMainFrame::GetHiddenCommands(int nViewType, CList<UINT, UINT>& lstCommands)
{
    // The hosted controls of each view type; the toolbars show only those of the active one.
    static const std::initializer_list<UINT> kGroups[] = {
        {ID_EDIT_SIMPLE, ID_EDIT_SPIN, ID_EDIT_CALCULATOR},
        {ID_COMBO_DROPLIST, ID_COMBO_DROPDOWN, ID_COMBO_OWNERDRAW},
        {ID_DATE, ID_TIME, ID_DATE_TOUCH, ID_CALENDAR},
        {ID_SLIDER, ID_SLIDER_ADVANCED},
        {ID_LABEL, ID_IMAGE},
        {ID_COLOR_SIMPLE, ID_COLOR_ADVANCED, ID_COLOR_COMBO},
        {ID_MENU_BUTTON, ID_SPLIT_BUTTON},
        {ID_FONT, ID_FONT_SIZE},
    };
    for (int i = 0; i < static_cast<int>(std::size(kGroups)); ++i)
    {
        if (i == nViewType)
            continue;
        for (UINT nID : kGroups[i])
            lstCommands.AddTail(nID);
    }
}

void CMainFrame::OnViewActivated(int nIndex)
{
    if (auto* pView = DYNAMIC_DOWNCAST(CStripwellView, GetActiveView()))
    {
        CString strIntro;
        CString strGroup;
        strIntro.LoadString(IDS_VIEW_INTRO);
        strGroup.LoadString(IDS_VIEW_EDIT_BOXES + nIndex);
        pView->SetText(strIntro + strGroup);
    }

    CList<UINT, UINT> lstHidden;
    GetHiddenCommands(nIndex, lstHidden);
    CKVXPToolBar::SetNonPermittedCommands(lstHidden, TRUE, FALSE);

    m_wndControls.Select(nIndex);
    if (CKVXPWorkspace* pWorkspace = GetWorkspace())
        pWorkspace->WriteSectionInt(kViewTypeEntry, nIndex);
}

void CMainFrame::OnPrevGroup()
{
    GoBack();
}

void CMainFrame::OnUpdatePrevGroup(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(CanGoBack());
}

void CMainFrame::OnNextGroup()
{
    GoForward();
}

void CMainFrame::OnUpdateNextGroup(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(CanGoForward());
}

LRESULT CMainFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return CallHandlerSafely([&] { return CKVXPMultiViewFrameWnd::WindowProc(message, wParam, lParam); });
}

#include "mfc/mfc.h"

#include "frames/FrameWnd.h"

#include <oleacc.h>

#include "core/GlobalData.h"
#include "core/LocalizationManager.h"
#include "core/Workspace.h"
#include "docking/BaseControlBar.h"
#include "docking/MiniFrameWnd.h"
#include "frames/FrameShadow.h"
#include "themes/ImageStrip.h"
#include "themes/VisualManager.h"
#include "toolbars/PopupMenu.h"
#include "toolbars/ToolBar.h"

const UINT KVXM_POSTSETPREVIEWFRAME = ::RegisterWindowMessageW(L"KVXM_POSTSETPREVIEWFRAME");
const UINT KVXM_ON_CHANGE_BACKSTAGE_PROP_HIGHLIGHTING =
    ::RegisterWindowMessageW(L"KVXM_ON_CHANGE_BACKSTAGE_PROP_HIGHLIGHTING");

namespace
{
// The section of the localisation tables that holds the status-bar prompts.
constexpr int kPromptSection = 6;
// Command ids at and above this one are the system's, whose prompts are not translated.
constexpr UINT kFirstSystemPrompt = 0xFFFFFF88;

BOOL IsLiveWindow(HWND hWnd)
{
    return hWnd != nullptr && ::IsWindow(hWnd);
}

CPoint PointFromLParam(LPARAM lParam)
{
    return CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
}
} // namespace

IMPLEMENT_DYNCREATE(CKVXPFrameWnd, CFrameWnd)

BOOL CKVXPFrameWnd::s_bKeepCaptionStyle = TRUE;

BEGIN_MESSAGE_MAP(CKVXPFrameWnd, CFrameWnd)
    ON_WM_CREATE()
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_WM_NCDESTROY()
    ON_WM_ACTIVATE()
    ON_WM_ACTIVATEAPP()
    ON_WM_MENUCHAR()
    ON_WM_SIZE()
    ON_WM_SIZING()
    ON_WM_GETMINMAXINFO()
    ON_WM_ENABLE()
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUIMessage)
    ON_MESSAGE(WM_NCCALCSIZE, OnNcCalcSizeMessage)
    ON_MESSAGE(WM_NCHITTEST, OnNcHitTestMessage)
    ON_MESSAGE(WM_NCPAINT, OnNcPaintMessage)
    ON_MESSAGE(WM_NCACTIVATE, OnNcActivateMessage)
    ON_MESSAGE(WM_NCMOUSEMOVE, OnNcMouseMoveMessage)
    ON_MESSAGE(WM_NCLBUTTONDOWN, OnNcLButtonDownMessage)
    ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeaveMessage)
    ON_MESSAGE(WM_NCMOUSELEAVE, OnMouseLeaveMessage)
    ON_MESSAGE(WM_WINDOWPOSCHANGING, OnWindowPosChangingMessage)
    ON_MESSAGE(WM_WINDOWPOSCHANGED, OnWindowPosChangedMessage)
    ON_MESSAGE(WM_STYLECHANGING, OnStyleChangingMessage)
    ON_MESSAGE(WM_STYLECHANGED, OnStyleChangedMessage)
    ON_MESSAGE(WM_SETTEXT, OnSetTextMessage)
    ON_MESSAGE(WM_DWMCOMPOSITIONCHANGED, OnDwmCompositionChangedMessage)
    ON_MESSAGE(WM_DPICHANGED, OnDpiChangedMessage)
    ON_MESSAGE(WM_THEMECHANGED, OnThemeChangedMessage)
    ON_MESSAGE(0x00AE, OnThemeNcMessage)
    ON_MESSAGE(0x00AF, OnThemeNcMessage)
    ON_MESSAGE(WM_GETOBJECT, OnGetObjectMessage)
    ON_MESSAGE(WM_SYSCOMMAND, OnSysCommandMessage)
    ON_MESSAGE(WM_SETTINGCHANGE, OnSettingChangeMessage)
    ON_MESSAGE(WM_EXITSIZEMOVE, OnExitSizeMoveMessage)
    ON_REGISTERED_MESSAGE(KVXM_CHANGEVISUALMANAGER, OnChangeVisualManager)
    ON_REGISTERED_MESSAGE(KVXTOOLBAR_CREATE, OnToolbarCreateNew)
    ON_REGISTERED_MESSAGE(KVXTOOLBAR_DELETE, OnToolbarDelete)
    ON_REGISTERED_MESSAGE(KVXTOOLBAR_POPUPMENU, OnToolbarContextMenu)
    ON_REGISTERED_MESSAGE(KVXM_POSTSETPREVIEWFRAME, OnPostPreviewFrame)
    ON_REGISTERED_MESSAGE(KVXM_ON_CHANGE_BACKSTAGE_PROP_HIGHLIGHTING, OnChangeBackstageHighlighting)
    ON_UPDATE_COMMAND_UI(ID_VIEW_TOOLBAR, OnUpdateBarMenu)
    ON_UPDATE_COMMAND_UI(ID_VIEW_STATUS_BAR, OnUpdateBarMenu)
    ON_UPDATE_COMMAND_UI(ID_VIEW_REBAR, OnUpdateBarMenu)
    ON_COMMAND_EX(ID_VIEW_TOOLBAR, OnBarCheck)
    ON_COMMAND_EX(ID_VIEW_STATUS_BAR, OnBarCheck)
    ON_COMMAND_EX(ID_VIEW_REBAR, OnBarCheck)
END_MESSAGE_MAP()

CKVXPFrameWnd::CKVXPFrameWnd() : m_helper(this)
{
}

CKVXPFrameWnd::~CKVXPFrameWnd()
{
    CKVXPDockManager::Detach(this, &m_dockManager);
}

// ---- MFC overrides ----

BOOL CKVXPFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return m_dockManager.OnBarsMenuCommand(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CKVXPFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    m_dockManager.SetFrame(this);
    m_helper.m_pDockManager = &m_dockManager;
    m_helper.RestoreWindowPlacement(cs);
    return CFrameWnd::PreCreateWindow(cs);
}

void CKVXPFrameWnd::WinHelp(DWORD_PTR dwData, UINT nCmd)
{
    if (dwData == 0 && m_bInOwnContextHelp)
    {
        RunOwnContextHelp();
        return;
    }
    CWnd::WinHelp(dwData, nCmd);
}

void CKVXPFrameWnd::RunOwnContextHelp()
{
    m_bInOwnContextHelp = TRUE;
    OnContextHelp();
    m_bInOwnContextHelp = FALSE;
}

BOOL CKVXPFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam);
    if (nID == ID_CONTEXT_HELP && lParam == 0 && !m_bInOwnContextHelp)
    {
        RunOwnContextHelp();
        return TRUE;
    }

    const HWND hWndControl = reinterpret_cast<HWND>(lParam);
    if (hWndControl != nullptr && !::IsWindow(hWndControl))
        return TRUE;

    if (HIWORD(wParam) == 1 && lParam == 0)
    {
        if ((nID == ID_NEXT_PANE || nID == ID_PREV_PANE) && m_bPaneCycling &&
            m_helper.CycleFocusPanes(nID == ID_PREV_PANE, this))
            return TRUE;
        if (m_helper.ProcessKeyboard(VK_ESCAPE, nullptr))
            return TRUE;
    }

    // Commands wait while the user arranges the toolbars.
    if (CKVXPToolBar::IsCustomizeMode())
        return FALSE;
    return CFrameWnd::OnCommand(wParam, lParam);
}

BOOL CKVXPFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    m_helper.RelayToolTipEvent(pMsg);

    switch (pMsg->message)
    {
    case WM_KEYDOWN:
    {
        BOOL bProcessAccel = TRUE;
        if (!CKVXPFrameHelper::IsPlainF1KeyDown(pMsg) &&
            m_helper.ProcessKeyboard(static_cast<int>(pMsg->wParam), &bProcessAccel))
            return TRUE;
        // Full-screen mode
        if (pMsg->wParam == VK_ESCAPE && m_helper.IsFullScreenMode() && !m_dockManager.IsPrintPreviewMode() &&
            m_helper.IsFullScreenEnabled())
        {
            SendMessage(WM_COMMAND, m_helper.GetFullScreen().GetCommandId(), 0);
            return TRUE;
        }
        return bProcessAccel ? CFrameWnd::PreTranslateMessage(pMsg) : FALSE;
    }
    case WM_SYSKEYDOWN:
        if (!IsLiveWindow(pMsg->hwnd))
            return TRUE;
        return ProcessSystemKey(pMsg, static_cast<int>(pMsg->wParam));
    case WM_SYSKEYUP:
        if (m_helper.OnSysKeyUp(static_cast<UINT>(pMsg->wParam), pMsg->lParam))
            return TRUE;
        return CFrameWnd::PreTranslateMessage(pMsg);
    case WM_CONTEXTMENU:
        return ProcessSystemKey(pMsg, 0);
    case WM_MOUSEWHEEL:
        if (m_helper.ProcessMouseWheel(pMsg->wParam, pMsg->lParam))
            return TRUE;
        break;
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONUP:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONUP:
    case WM_NCMBUTTONDOWN:
    case WM_NCMBUTTONUP:
        if (m_helper.ProcessMouseClick(pMsg->message, CPoint(pMsg->lParam), pMsg->hwnd))
            return TRUE;
        break;
    case WM_MOUSEMOVE:
        if (m_helper.ProcessMouseMove(ClientPointToScreen(pMsg)))
            return TRUE;
        break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
        if (m_helper.ProcessMouseClick(pMsg->message, ClientPointToScreen(pMsg), pMsg->hwnd))
            return TRUE;
        if (!IsLiveWindow(pMsg->hwnd))
            return TRUE;
        break;
    default:
        break;
    }
    return CFrameWnd::PreTranslateMessage(pMsg);
}

// The message's client point in screen coordinates, as long as its window exists.
CPoint CKVXPFrameWnd::ClientPointToScreen(const MSG* pMsg)
{
    CPoint pt(pMsg->lParam);
    if (::IsWindow(pMsg->hwnd))
        ::ClientToScreen(pMsg->hwnd, &pt);
    return pt;
}

BOOL CKVXPFrameWnd::ProcessSystemKey(MSG* pMsg, int nKey)
{
    if (pMsg->message == WM_SYSKEYDOWN && CKVXPPopupMenu::GetCurrentPopup() == nullptr)
    {
        // Alt moves the keyboard away from a toolbar that had it.
        for (POSITION pos = CKVXPToolBar::GetAllToolbars().GetHeadPosition(); pos != nullptr;)
        {
            auto* pBar = DYNAMIC_DOWNCAST(CKVXPToolBar, CKVXPToolBar::GetAllToolbars().GetNext(pos));
            if (pBar != nullptr && CKVXPToolBar::IsLiveToolbar(pBar) && pBar->GetTopLevelFrame() == this)
                pBar->DeactivateBar();
        }
    }

    CKVXPPopupMenu* pPopup = CKVXPPopupMenu::GetCurrentPopup();
    if (pPopup != nullptr && (nKey == VK_MENU || nKey == VK_F10) && !pPopup->StaysOpenOnMenuKey())
    {
        pPopup->SetClosedByMenuKey(TRUE);
        pPopup->SendMessage(WM_CLOSE);
        return TRUE;
    }
    if (m_helper.ProcessKeyboard(nKey, nullptr))
        return TRUE;
    if (!IsLiveWindow(pMsg->hwnd))
        return TRUE;
    return CFrameWnd::PreTranslateMessage(pMsg);
}

BOOL CKVXPFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    m_helper.m_bLoadingFrame = TRUE;
    m_helper.m_nIDResource = nIDResource;
    // The frame object is gone when creation fails (PostNcDestroy deletes it): the helper is not touched again.
    if (!CFrameWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext))
        return FALSE;
    m_helper.OnLoadFrame();
    m_helper.m_bLoadingFrame = FALSE;
    return TRUE;
}

void CKVXPFrameWnd::GetMessageString(UINT nID, CString& rMessage) const
{
    if (nID >= kFirstSystemPrompt)
    {
        CFrameWnd::GetMessageString(nID, rMessage);
        return;
    }
    CFrameWnd::GetMessageString(nID, rMessage);
    if (CKVXPLocalizationManager* pLocalization = GetLocalizationManager())
        pLocalization->TranslateText(rMessage, kPromptSection, const_cast<CKVXPFrameWnd*>(this), TRUE);
}

void CKVXPFrameWnd::RecalcLayout(BOOL bNotify)
{
    if (m_bInRecalc)
        return;
    m_bInRecalc = TRUE;
    if (!m_bMinimized)
    {
        if (!m_dockManager.IsPrintPreviewMode())
        {
            m_dockManager.RecalcLayout(bNotify);
            PlaceViewPane();
        }
        else
        {
            CFrameWnd::RecalcLayout(bNotify);
            PlaceViewPane();
        }
    }
    m_bInRecalc = FALSE;
}

void CKVXPFrameWnd::RelayoutDocking(HDWP hdwp)
{
    if (CKVXPDockManager::m_bLockLayout)
        return;
    HDWP hdwpLocal = hdwp;
    m_dockManager.LayoutDockSites(hdwp != nullptr ? &hdwpLocal : nullptr);
    PlaceViewPane();
}

void CKVXPFrameWnd::PlaceViewPane()
{
    CWnd* pPane = GetDlgItem(AFX_IDW_PANE_FIRST);
    const HWND hPane = AfxGetSafeHwnd(pPane);
    if (hPane == nullptr)
        return;
    CRect rect = m_dockManager.GetClientAreaBounds();
    if (rect.IsRectEmpty() && !m_dockManager.IsLayoutBusy())
        GetClientRect(rect);
    rect.left += m_rectBorder.left;
    rect.top += m_rectBorder.top;
    rect.right -= m_rectBorder.right;
    rect.bottom -= m_rectBorder.bottom;

    DWORD dwAdd = WS_CLIPSIBLINGS;
    if (!pPane->IsKindOf(RUNTIME_CLASS(CSplitterWnd)) && !pPane->IsKindOf(RUNTIME_CLASS(CFormView)))
        dwAdd |= WS_CLIPCHILDREN;
    const DWORD dwStyle = static_cast<DWORD>(::GetWindowLongPtrW(hPane, GWL_STYLE));
    if ((dwStyle & dwAdd) != dwAdd)
        ::SetWindowLongPtrW(hPane, GWL_STYLE, static_cast<LONG_PTR>(dwStyle | dwAdd));
    ::SetWindowPos(hPane, HWND_BOTTOM, rect.left, rect.top, std::max(0, rect.Width()), std::max(0, rect.Height()),
                   SWP_NOACTIVATE);
}

void CKVXPFrameWnd::ActivateFrame(int nCmdShow)
{
    const BOOL bShowHidden = !IsWindowVisible() && nCmdShow != SW_HIDE;
    const BOOL bWasLoading = m_helper.m_bLoadingFrame;
    if (bShowHidden)
        m_helper.m_bLoadingFrame = TRUE;
    CFrameWnd::ActivateFrame(nCmdShow);
    if (bShowHidden)
        m_helper.m_bLoadingFrame = bWasLoading;
}

void CKVXPFrameWnd::OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState)
{
    if (auto* pTop = DYNAMIC_DOWNCAST(CKVXPFrameWnd, GetTopLevelFrame()))
        pTop->m_pPrintPreviewFrame = bPreview ? this : nullptr;
    m_dockManager.SetPrintPreviewMode(bPreview);
    m_dockManager.ShowAllBars(!bPreview);

    const DWORD dwStates = pState != nullptr ? pState->dwStates : 0;
    if (m_helper.m_pFrameShadow != nullptr)
        m_helper.m_pFrameShadow->Enable(FALSE);
    CFrameWnd::OnSetPreviewMode(bPreview, pState);
    if (m_helper.m_pFrameShadow != nullptr)
        m_helper.m_pFrameShadow->Enable(TRUE);
    if (pState != nullptr)
        pState->dwStates = dwStates;

    RelayoutDocking(nullptr);
    RecalcLayout(TRUE);
}

BOOL CKVXPFrameWnd::NegotiateBorderSpace(UINT nBorderCmd, LPRECT lpRectBorder)
{
    switch (nBorderCmd)
    {
    case borderGet:
        if (lpRectBorder != nullptr)
            *lpRectBorder = m_dockManager.GetClientAreaBounds();
        return TRUE;
    case borderSet:
        return CFrameWnd::NegotiateBorderSpace(nBorderCmd, lpRectBorder);
    default:
        return TRUE;
    }
}

void CKVXPFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    const BOOL bOwnerDrawn = m_helper.m_bOwnerDrawnNc && !m_helper.m_bOleInPlaceActive && ::GetMenu(m_hWnd) == nullptr;
    if (!bOwnerDrawn || !IsWindowVisible() || m_helper.IsCaptionRibbonVisible())
    {
        CFrameWnd::OnUpdateFrameTitle(bAddToTitle);
        return;
    }
    CString strBefore;
    GetWindowText(strBefore);
    CFrameWnd::OnUpdateFrameTitle(bAddToTitle);
    CString strAfter;
    GetWindowText(strAfter);
    if (strBefore != strAfter)
        SendMessage(WM_NCPAINT);
}

void CKVXPFrameWnd::OnUpdateFrameMenu(HMENU hMenuAlt)
{
    CFrameWnd::OnUpdateFrameMenu(hMenuAlt);
    // The menu bar shows the menu instead of the window's Win32 menu.
    if (AfxGetSafeHwnd(reinterpret_cast<CWnd*>(m_helper.m_pMenuBar)) != nullptr &&
        ::IsWindowVisible(AfxGetSafeHwnd(reinterpret_cast<CWnd*>(m_helper.m_pMenuBar))))
        ::SetMenu(m_hWnd, nullptr);
}

void CKVXPFrameWnd::DelayUpdateFrameMenu(HMENU hMenuAlt)
{
    OnUpdateFrameMenu(hMenuAlt);
    CFrameWnd::DelayUpdateFrameMenu(hMenuAlt);
}

// ---- frame hooks ----

BOOL CKVXPFrameWnd::OnMoveMiniFrame(CWnd* /*pMiniFrame*/)
{
    // Docking while moving is decided by the mini frame's drag until the manager takes the decision over.
    return (::GetKeyState(VK_CONTROL) & 0x8000) != 0;
}

void CKVXPFrameWnd::GetWindowsList(CKVXPWindowRecordList& lstRecords)
{
    auto* pRecord = new CKVXPWindowRecord;
    CView* pView = GetActiveView();
    pRecord->hWnd = AfxGetSafeHwnd(pView);
    CDocument* pDoc = pView != nullptr ? pView->GetDocument() : nullptr;
    const CString strPath = pDoc != nullptr ? pDoc->GetPathName() : CString();
    if (!strPath.IsEmpty())
    {
        pRecord->strLabel = strPath.Mid(std::max(strPath.ReverseFind(L'\\'), strPath.ReverseFind(L'/')) + 1);
        pRecord->strToolTip = strPath;
    }
    else
        GetWindowText(pRecord->strLabel);
    pRecord->hIcon = reinterpret_cast<HICON>(SendMessage(WM_GETICON, ICON_SMALL, 0));
    lstRecords.AddTail(pRecord);
}

void CKVXPFrameWnd::ActivateNavigatorItem(CWnd* pWnd)
{
    if (const HWND hWnd = AfxGetSafeHwnd(pWnd))
        ::SetFocus(hWnd);
}

BOOL CKVXPFrameWnd::PreparePopupMenu(CKVXPPopupMenu* pPopup)
{
    if (pPopup != nullptr && GetGlobalData()->m_bEnableAccessibility)
        ::NotifyWinEvent(EVENT_SYSTEM_MENUPOPUPSTART, pPopup->GetSafeHwnd(), OBJID_CLIENT, CHILDID_SELF);
    return TRUE;
}

void CKVXPFrameWnd::AfterClosePopupMenu(CKVXPPopupMenu* pPopup)
{
    if (pPopup == nullptr)
        return;
    if (GetGlobalData()->m_bEnableAccessibility)
    {
        if (pPopup->GetParentPopup() == nullptr && pPopup->GetParentButton() != nullptr &&
            !pPopup->IsDropDownListMode())
            ::NotifyWinEvent(EVENT_SYSTEM_MENUEND, pPopup->GetSafeHwnd(), OBJID_WINDOW, CHILDID_SELF);
        ::NotifyWinEvent(EVENT_SYSTEM_MENUPOPUPEND, pPopup->GetSafeHwnd(), OBJID_WINDOW, CHILDID_SELF);
    }
    if (CKVXPPopupMenu::GetCurrentPopup() == pPopup)
        CKVXPPopupMenu::SetCurrentPopup(nullptr);
    m_dockManager.OnBarsMenuClosed();
}

BOOL CKVXPFrameWnd::ShowInPlaceHiddenBars(BOOL bShow)
{
    CObList lstBars;
    m_dockManager.GetBarList(lstBars);
    for (POSITION pos = lstBars.GetHeadPosition(); pos != nullptr;)
    {
        auto* pBar = DYNAMIC_DOWNCAST(CKVXPBaseControlBar, lstBars.GetNext(pos));
        if (pBar != nullptr && AfxGetSafeHwnd(pBar) != nullptr && (pBar->GetBarStyle() & CBRS_HIDE_INPLACE) != 0)
            pBar->ShowBar(bShow, FALSE, FALSE);
    }
    RelayoutDocking(nullptr);
    return TRUE;
}

BOOL CKVXPFrameWnd::KeepsCaptionStyle()
{
    return s_bKeepCaptionStyle;
}

BOOL CKVXPFrameWnd::OnShowPopupMenu(CKVXPPopupMenu* pPopup)
{
    return m_helper.OnShowPopupMenu(pPopup) && PreparePopupMenu(pPopup);
}

void CKVXPFrameWnd::RegisterBar(CKVXPBaseControlBar* pBar, BOOL bAppend)
{
    m_dockManager.AddBar(pBar, bAppend);
}

// ---- messages ----

int CKVXPFrameWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    // Bars created from here on find the embedded manager by the frame window.
    CKVXPDockManager::Attach(this, &m_dockManager);
    m_helper.m_pDockManager = &m_dockManager;
    if (CFrameWnd::OnCreate(lpcs) == -1)
        return -1;

    CKVXPImageStrip::SetRightToLeft((GetExStyle() & WS_EX_LAYOUTRTL) != 0);
    const DWORD dwStyle = GetStyle();
    m_helper.m_bThickFrame = (dwStyle & WS_BORDER) != 0;
    m_helper.m_bHadCaption = (dwStyle & WS_CAPTION) != 0;
    CKVXPFrameHelper::AddFrame(this);
    m_helper.CreateCaptionBarWindow();
    ApplyVisualManagerChange();
    return 0;
}

void CKVXPFrameWnd::ApplyVisualManagerChange()
{
    for (POSITION pos = m_dockManager.GetMiniFrames().GetHeadPosition(); pos != nullptr;)
    {
        if (const HWND hWnd = AfxGetSafeHwnd(DYNAMIC_DOWNCAST(CWnd, m_dockManager.GetMiniFrames().GetNext(pos))))
            ::SendMessageW(hWnd, KVXM_CHANGEVISUALMANAGER, 0, 0);
    }
    for (POSITION pos = m_dockManager.GetBars().GetHeadPosition(); pos != nullptr;)
    {
        if (const HWND hWnd = AfxGetSafeHwnd(DYNAMIC_DOWNCAST(CWnd, m_dockManager.GetBars().GetNext(pos))))
            ::SendMessageW(hWnd, KVXM_CHANGEVISUALMANAGER, 0, 0);
    }
    m_helper.OnChangeVisualManager();
    m_helper.SendToViews(KVXM_CHANGEVISUALMANAGER, 0, 0);
}

LRESULT CKVXPFrameWnd::OnChangeVisualManager(WPARAM, LPARAM)
{
    ApplyVisualManagerChange();
    return 0;
}

void CKVXPFrameWnd::OnClose()
{
    if (m_pPrintPreviewFrame != nullptr)
    {
        // Closing while another frame previews closes the preview only.
        if (const HWND hPreview = AfxGetSafeHwnd(m_pPrintPreviewFrame))
            ::SendMessageW(hPreview, WM_COMMAND, AFX_ID_PREVIEW_CLOSE, 0);
        m_pPrintPreviewFrame = nullptr;
        return;
    }
    if (!m_dockManager.IsPrintPreviewMode())
        m_bClosing = TRUE;
    m_helper.OnCloseFrame();
    CFrameWnd::OnClose();
}

void CKVXPFrameWnd::OnDestroy()
{
    const BOOL bWasDestroying = m_bDestroying;
    m_bDestroying = TRUE;
    if (m_hAccelTable != nullptr)
    {
        ::DestroyAcceleratorTable(m_hAccelTable);
        m_hAccelTable = nullptr;
    }
    m_dockManager.EnableLayout(FALSE);

    // The children go while the frame and its manager are still whole, so that bars can leave the layout.
    CArray<HWND, HWND> children;
    for (HWND hChild = ::GetWindow(m_hWnd, GW_CHILD); hChild != nullptr; hChild = ::GetWindow(hChild, GW_HWNDNEXT))
        children.Add(hChild);
    for (INT_PTR i = 0; i < children.GetSize(); ++i)
    {
        const HWND hChild = children[i];
        if (::IsWindow(hChild) && ::GetParent(hChild) == m_hWnd)
            ::DestroyWindow(hChild);
    }

    m_helper.OnDestroyFrame();
    CKVXPFrameHelper::RemoveFrame(this);
    CFrameWnd::OnDestroy();
    m_bDestroying = bWasDestroying;
}

void CKVXPFrameWnd::OnNcDestroy()
{
    CKVXPDockManager::Detach(this, &m_dockManager);
    CFrameWnd::OnNcDestroy();
}

void CKVXPFrameWnd::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    CFrameWnd::OnActivate(nState, pWndOther, bMinimized);
    if (nState == WA_CLICKACTIVE)
        UpdateWindow();
    m_helper.OnActivateStateChanged(nState != WA_INACTIVE && !bMinimized);
    if (nState != WA_INACTIVE && m_helper.m_pBackstageView != nullptr &&
        ::IsWindow(m_helper.m_pBackstageView->GetSafeHwnd()))
        m_helper.m_pBackstageView->SetFocus();
}

void CKVXPFrameWnd::OnActivateApp(BOOL bActive, DWORD dwThreadID)
{
    CFrameWnd::OnActivateApp(bActive, dwThreadID);
    m_helper.OnActivateApp(bActive);
}

LRESULT CKVXPFrameWnd::OnMenuChar(UINT nChar, UINT nFlags, CMenu* pMenu)
{
    return CFrameWnd::OnMenuChar(nChar, nFlags, pMenu);
}

void CKVXPFrameWnd::OnSize(UINT nType, int cx, int cy)
{
    m_bMinimized = nType == SIZE_MINIMIZED;
    if (m_helper.m_pRibbonBar != nullptr ||
        (m_helper.m_bOwnerDrawnNc && !m_helper.m_bOleInPlaceActive && ::GetMenu(m_hWnd) == nullptr))
    {
        CRect rectWindow;
        GetWindowRect(rectWindow);
        WINDOWPOS pos = {m_hWnd, nullptr, rectWindow.left, rectWindow.top, rectWindow.Width(), rectWindow.Height(),
                         SWP_FRAMECHANGED};
        m_helper.OnWindowPosChanged(&pos);
    }
    m_helper.UpdateCaptionButtons();

    if (nType == SIZE_MINIMIZED || nType == SIZE_MAXIMIZED || m_bWasMaximized)
    {
        CFrameWnd::OnSize(nType, cx, cy);
        if (nType == SIZE_MAXIMIZED || (nType == SIZE_RESTORED && m_bWasMaximized))
            RecalcLayout(TRUE);
        m_bWasMaximized = nType == SIZE_MAXIMIZED;
        return;
    }
    m_dockManager.SetSizing(TRUE);
    CFrameWnd::OnSize(nType, cx, cy);
    RelayoutDocking(nullptr);
    m_dockManager.SetSizing(FALSE);
}

void CKVXPFrameWnd::OnSizing(UINT fwSide, LPRECT pRect)
{
    CFrameWnd::OnSizing(fwSide, pRect);
    RelayoutDocking(nullptr);
}

void CKVXPFrameWnd::OnGetMinMaxInfo(MINMAXINFO* lpMMI)
{
    // Full-screen mode
    if (m_helper.GetFullScreen().GetMinMaxInfo(lpMMI))
        return;
    CFrameWnd::OnGetMinMaxInfo(lpMMI);
    m_helper.OnGetMinMaxInfo(lpMMI);
}

void CKVXPFrameWnd::OnEnable(BOOL bEnable)
{
    if (!bEnable && !CKVXPToolBar::IsCustomizeMode())
    {
        if (CKVXPPopupMenu* pPopup = CKVXPPopupMenu::GetCurrentPopup(); pPopup != nullptr &&
                                                                        ::IsWindow(pPopup->GetSafeHwnd()))
        {
            pPopup->SetClosedByMenuKey(TRUE);
            pPopup->SendMessage(WM_CLOSE);
        }
    }
    CFrameWnd::OnEnable(bEnable);
}

LRESULT CKVXPFrameWnd::OnIdleUpdateCmdUIMessage(WPARAM wParam, LPARAM lParam)
{
    for (POSITION pos = m_dockManager.GetMiniFrames().GetHeadPosition(); pos != nullptr;)
    {
        if (const HWND hWnd = AfxGetSafeHwnd(DYNAMIC_DOWNCAST(CWnd, m_dockManager.GetMiniFrames().GetNext(pos))))
            ::SendMessageW(hWnd, WM_IDLEUPDATECMDUI, wParam, lParam);
    }
    CFrameWnd::OnIdleUpdateCmdUIMessage(wParam, lParam);

    CView* pView = GetActiveView();
    if (m_bTrackViewFocus && AfxGetSafeHwnd(pView) != nullptr)
    {
        const HWND hFocus = ::GetFocus();
        const BOOL bHasFocus = hFocus != nullptr && (hFocus == pView->GetSafeHwnd() || pView->IsChild(CWnd::FromHandle(hFocus)));
        if (bHasFocus != m_bActiveViewHasFocus)
        {
            m_bActiveViewHasFocus = bHasFocus;
            OnActiveViewFocusChanged();
            pView->SendMessage(WM_NCPAINT);
        }
    }
    return 0;
}

LRESULT CKVXPFrameWnd::OnToolbarCreateNew(WPARAM, LPARAM lParam)
{
    return reinterpret_cast<LRESULT>(m_helper.CreateUserToolbar(reinterpret_cast<LPCWSTR>(lParam)));
}

LRESULT CKVXPFrameWnd::OnToolbarDelete(WPARAM, LPARAM lParam)
{
    return m_helper.DeleteUserToolbar(reinterpret_cast<CKVXPToolBar*>(lParam));
}

LRESULT CKVXPFrameWnd::OnToolbarContextMenu(WPARAM, LPARAM)
{
    return TRUE;
}

LRESULT CKVXPFrameWnd::OnPostPreviewFrame(WPARAM, LPARAM)
{
    return 0;
}

LRESULT CKVXPFrameWnd::OnChangeBackstageHighlighting(WPARAM, LPARAM)
{
    if (m_helper.m_pBackstageView != nullptr && ::IsWindow(m_helper.m_pBackstageView->GetSafeHwnd()))
        m_helper.m_pBackstageView->SendMessage(WM_CANCELMODE);
    return 0;
}

void CKVXPFrameWnd::OnUpdateBarMenu(CCmdUI* pCmdUI)
{
    CKVXPBaseControlBar* pBar = m_dockManager.FindBarById(pCmdUI->m_nID, TRUE);
    const HWND hBar = AfxGetSafeHwnd(pBar);
    if (hBar == nullptr)
    {
        pCmdUI->Enable(FALSE);
        return;
    }
    pCmdUI->SetCheck((::GetWindowLongW(hBar, GWL_STYLE) & WS_VISIBLE) != 0);
}

BOOL CKVXPFrameWnd::OnBarCheck(UINT nID)
{
    CKVXPBaseControlBar* pBar = m_dockManager.FindBarById(nID, TRUE);
    const HWND hBar = AfxGetSafeHwnd(pBar);
    if (hBar == nullptr)
        return FALSE;
    pBar->ShowBar((::GetWindowLongW(hBar, GWL_STYLE) & WS_VISIBLE) == 0, FALSE, FALSE);
    RecalcLayout(TRUE);
    return TRUE;
}

// ---- non-client area, handed to the helper ----

LRESULT CKVXPFrameWnd::OnNcCalcSizeMessage(WPARAM wParam, LPARAM lParam)
{
    if (wParam != 0 && m_helper.OnNcCalcSize(TRUE, reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)))
        return 0;
    return Default();
}

LRESULT CKVXPFrameWnd::OnNcHitTestMessage(WPARAM, LPARAM lParam)
{
    if (const UINT nHit = m_helper.NcHitTest(PointFromLParam(lParam)))
        return nHit;
    return Default();
}

LRESULT CKVXPFrameWnd::OnNcPaintMessage(WPARAM, LPARAM)
{
    if (m_helper.OnNcPaint())
        return 0;
    return Default();
}

LRESULT CKVXPFrameWnd::OnNcActivateMessage(WPARAM wParam, LPARAM)
{
    if (m_helper.OnNcActivate(static_cast<BOOL>(wParam)))
        return TRUE;
    return CFrameWnd::OnNcActivate(static_cast<BOOL>(wParam));
}

LRESULT CKVXPFrameWnd::OnNcMouseMoveMessage(WPARAM wParam, LPARAM lParam)
{
    m_helper.OnNcMouseMove(static_cast<UINT>(wParam), PointFromLParam(lParam));
    if (wParam == HTCAPTION && (GetStyle() & WS_MAXIMIZE) != 0 && !m_helper.IsCaptionRibbonVisible() &&
        CKVXPVisualManager::GetCurrent()->IsNcAreaOwnerDrawn())
        return 0;
    return Default();
}

LRESULT CKVXPFrameWnd::OnNcLButtonDownMessage(WPARAM wParam, LPARAM lParam)
{
    if (m_helper.OnNcLButton(PointFromLParam(lParam), FALSE))
        return 0;
    (void)wParam;
    return Default();
}

LRESULT CKVXPFrameWnd::OnMouseLeaveMessage(WPARAM, LPARAM)
{
    m_helper.OnMouseLeave();
    return 0;
}

LRESULT CKVXPFrameWnd::OnWindowPosChangingMessage(WPARAM, LPARAM lParam)
{
    if (m_bInWindowPosChanging)
        return Default();
    m_bInWindowPosChanging = TRUE;
    const LRESULT lResult = Default();
    auto* pPos = reinterpret_cast<WINDOWPOS*>(lParam);
    if (pPos != nullptr && ::IsZoomed(m_hWnd) && !KeepsCaptionStyle())
    {
        const CRect rectKept(m_helper.m_rectKeptWorkArea);
        int cx = 0;
        int cy = 0;
        if (m_helper.LimitToWorkArea(&cx, &cy) && cx == 0 && cy == 0 && rectKept != CRect(m_helper.m_rectKeptWorkArea))
        {
            const CRect rectWork(m_helper.m_rectKeptWorkArea);
            SetWindowPos(nullptr, rectWork.left, rectWork.top, rectWork.Width(), rectWork.Height(),
                         SWP_NOOWNERZORDER | SWP_FRAMECHANGED | SWP_NOZORDER);
        }
    }
    m_bInWindowPosChanging = FALSE;
    return lResult;
}

LRESULT CKVXPFrameWnd::OnWindowPosChangedMessage(WPARAM, LPARAM lParam)
{
    auto* pPos = reinterpret_cast<WINDOWPOS*>(lParam);
    if (pPos != nullptr && (pPos->flags & SWP_FRAMECHANGED) != 0)
        m_helper.OnWindowPosChanged(pPos);
    else if (pPos != nullptr && ::IsZoomed(m_hWnd) && !KeepsCaptionStyle() &&
             (m_helper.m_pRibbonBar != nullptr ||
              (m_helper.m_bOwnerDrawnNc && !m_helper.m_bOleInPlaceActive && ::GetMenu(m_hWnd) == nullptr)))
    {
        GetGlobalData()->UpdateAutoHideTaskbarEdges();
        if (GetGlobalData()->m_dwAutoHideTaskbarEdges != 0 && (pPos->flags & SWP_NOMOVE) == 0)
            ShowWindow(SW_RESTORE);
    }
    const LRESULT lResult = Default();
    if (m_helper.m_pFrameShadow != nullptr)
        m_helper.m_pFrameShadow->UpdatePosition();
    return lResult;
}

LRESULT CKVXPFrameWnd::OnStyleChangingMessage(WPARAM wParam, LPARAM lParam)
{
    if (m_helper.OnStyleChanging(static_cast<int>(wParam), reinterpret_cast<STYLESTRUCT*>(lParam)))
        PostMessage(KVXM_CHANGEVISUALMANAGER);
    return Default();
}

LRESULT CKVXPFrameWnd::OnStyleChangedMessage(WPARAM wParam, LPARAM lParam)
{
    const BOOL bPost = m_helper.OnStyleChanged(static_cast<int>(wParam), reinterpret_cast<STYLESTRUCT*>(lParam));
    const LRESULT lResult = Default();
    if (bPost)
        PostMessage(KVXM_CHANGEVISUALMANAGER);
    return lResult;
}

LRESULT CKVXPFrameWnd::OnSetTextMessage(WPARAM, LPARAM)
{
    const LRESULT lResult = Default();
    m_helper.OnSetText();
    return lResult;
}

LRESULT CKVXPFrameWnd::OnDwmCompositionChangedMessage(WPARAM, LPARAM)
{
    m_helper.OnDwmCompositionChanged();
    return 0;
}

LRESULT CKVXPFrameWnd::OnDpiChangedMessage(WPARAM wParam, LPARAM lParam)
{
    const LRESULT lResult = Default();
    m_helper.OnDpiChanged(HIWORD(wParam), reinterpret_cast<const RECT*>(lParam));
    ApplyVisualManagerChange();
    return lResult;
}

LRESULT CKVXPFrameWnd::OnThemeChangedMessage(WPARAM, LPARAM)
{
    const LRESULT lResult = Default();
    CKVXPVisualManager::GetCurrent()->RefreshSystemColors();
    ApplyVisualManagerChange();
    return lResult;
}

LRESULT CKVXPFrameWnd::OnThemeNcMessage(WPARAM, LPARAM)
{
    if (m_helper.SkipsThemeNcMessages())
        return 0;
    return Default();
}

LRESULT CKVXPFrameWnd::OnGetObjectMessage(WPARAM wParam, LPARAM lParam)
{
    if (const LRESULT lResult = m_helper.OnGetObject(wParam, lParam))
        return lResult;
    return Default();
}

LRESULT CKVXPFrameWnd::OnSysCommandMessage(WPARAM wParam, LPARAM lParam)
{
    m_helper.OnSysCommand(static_cast<UINT>(wParam));
    CFrameWnd::OnSysCommand(static_cast<UINT>(wParam), lParam);
    return 0;
}

LRESULT CKVXPFrameWnd::OnSettingChangeMessage(WPARAM, LPARAM lParam)
{
    const LRESULT lResult = Default();
    GetGlobalData()->OnSettingChange(reinterpret_cast<LPCWSTR>(lParam), nullptr);
    return lResult;
}

LRESULT CKVXPFrameWnd::OnExitSizeMoveMessage(WPARAM, LPARAM)
{
    RecalcLayout(TRUE);
    m_dockManager.RecalcDockBars();
    return 0;
}

// Frame windows, and the CWnd relations that look for them.
#include "mfc/mfc.h"

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);

namespace
{
// The prompt of a system command: AFX_IDS_SCSIZE for SC_SIZE, and so on.
UINT PromptOfSystemCommand(UINT nID)
{
    return AFX_IDS_SCFIRST + ((nID & 0xFFF0) - SC_SIZE) / 16;
}

BOOL IsSystemCommand(UINT nID)
{
    return nID >= SC_SIZE && nID < SC_SIZE + 0x200;
}

// Whether hWnd is hWndParent or is owned or parented by it, at any depth.
BOOL IsOwnedOrChild(HWND hWndParent, HWND hWnd)
{
    while (hWnd != nullptr)
    {
        if (hWnd == hWndParent)
            return TRUE;
        hWnd = (::GetWindowLongPtr(hWnd, GWL_STYLE) & WS_CHILD) ? ::GetParent(hWnd) : ::GetWindow(hWnd, GW_OWNER);
    }
    return FALSE;
}

// The other top-level windows of this thread that the frame owns, directly or not.
template <typename Fn>
void ForEachOwnedPopup(HWND hWndOwner, Fn fn)
{
    for (HWND hWnd = ::GetWindow(::GetDesktopWindow(), GW_CHILD); hWnd != nullptr; hWnd = ::GetWindow(hWnd, GW_HWNDNEXT))
    {
        if (hWnd != hWndOwner && IsOwnedOrChild(hWndOwner, hWnd)
            && ::GetWindowThreadProcessId(hWnd, nullptr) == ::GetCurrentThreadId())
            fn(hWnd);
    }
}
}

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_CLOSE()
    ON_WM_INITMENU()
    ON_WM_INITMENUPOPUP()
    ON_WM_MENUSELECT()
    ON_WM_ENTERIDLE()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_WM_ACTIVATE()
    ON_WM_NCACTIVATE()
    ON_WM_SETFOCUS()
    ON_WM_ENABLE()
    ON_WM_SYSCOMMAND()
    ON_WM_QUERYENDSESSION()
    ON_WM_ENDSESSION()
    ON_WM_DROPFILES()
    ON_WM_SETCURSOR()
    ON_MESSAGE(WM_SETMESSAGESTRING, OnSetMessageString)
    ON_MESSAGE(WM_POPMESSAGESTRING, OnPopMessageString)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUIMessage)
    ON_MESSAGE(WM_HELPPROMPTADDR, OnHelpPromptAddr)
    ON_MESSAGE(WM_COMMANDHELP, OnCommandHelp)
    ON_MESSAGE(WM_HELPHITTEST, OnHelpHitTest)
    ON_MESSAGE(WM_RECALCPARENT, OnRecalcParent)
    ON_UPDATE_COMMAND_UI(ID_VIEW_STATUS_BAR, OnUpdateControlBarMenu)
    ON_COMMAND_EX(ID_VIEW_STATUS_BAR, OnBarCheck)
    ON_UPDATE_COMMAND_UI(ID_VIEW_TOOLBAR, OnUpdateControlBarMenu)
    ON_COMMAND_EX(ID_VIEW_TOOLBAR, OnBarCheck)
    ON_UPDATE_COMMAND_UI(ID_VIEW_REBAR, OnUpdateControlBarMenu)
    ON_COMMAND_EX(ID_VIEW_REBAR, OnBarCheck)
    ON_UPDATE_COMMAND_UI(ID_INDICATOR_CAPS, OnUpdateKeyIndicator)
    ON_UPDATE_COMMAND_UI(ID_INDICATOR_NUM, OnUpdateKeyIndicator)
    ON_UPDATE_COMMAND_UI(ID_INDICATOR_SCRL, OnUpdateKeyIndicator)
    ON_UPDATE_COMMAND_UI(ID_INDICATOR_KANA, OnUpdateKeyIndicator)
END_MESSAGE_MAP()

CFrameWnd::CFrameWnd()
{
    m_rectBorder.SetRectEmpty();
}

CFrameWnd::~CFrameWnd()
{
    delete[] m_phWndDisable;
}

// ---------------------------------------------------------------------------------------------
// Creation

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (cs.lpszClass == nullptr)
    {
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, ::LoadCursor(nullptr, IDC_ARROW),
            reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1)));
    }
    // A frame that shows its document's name puts it first, as Windows' own programs do.
    if (cs.style & FWS_ADDTOTITLE)
        cs.style |= FWS_PREFIXTITLE;
    return TRUE;
}

BOOL CFrameWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
    CWnd* pParentWnd, LPCTSTR lpszMenuName, DWORD dwExStyle, CCreateContext* pContext)
{
    HMENU hMenu = nullptr;
    if (lpszMenuName != nullptr)
    {
        hMenu = ::LoadMenu(AfxFindResourceHandle(lpszMenuName, RT_MENU), lpszMenuName);
        if (hMenu == nullptr)
        {
            PostNcDestroy();
            return FALSE;
        }
    }

    m_strTitle = lpszWindowName;
    // CW_USEDEFAULT in the position stands for the size too: right - left would overflow.
    const bool bDefault = rect.left == CW_USEDEFAULT;
    const int nWidth = bDefault ? CW_USEDEFAULT : rect.right - rect.left;
    const int nHeight = bDefault ? CW_USEDEFAULT : rect.bottom - rect.top;
    if (!CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top, nWidth, nHeight,
            AfxGetSafeHwnd(pParentWnd), hMenu, pContext))
    {
        // CreateEx has already cleaned up the object, so only the menu is left.
        if (hMenu != nullptr)
            ::DestroyMenu(hMenu);
        return FALSE;
    }
    m_hMenuDefault = hMenu;
    return TRUE;
}

LPCTSTR CFrameWnd::GetIconWndClass(DWORD dwDefaultStyle, UINT nIDResource)
{
    const HINSTANCE hInst = AfxFindResourceHandle(MAKEINTRESOURCE(nIDResource), RT_GROUP_ICON);
    const HICON hIcon = ::LoadIcon(hInst, MAKEINTRESOURCE(nIDResource));
    if (hIcon == nullptr)
        return nullptr;
    // The class PreCreateWindow would choose, with the icon.
    CREATESTRUCT cs = {};
    cs.style = static_cast<LONG>(dwDefaultStyle);
    PreCreateWindow(cs);
    WNDCLASS wndcls = {};
    if (cs.lpszClass != nullptr && ::GetClassInfo(AfxGetInstanceHandle(), cs.lpszClass, &wndcls))
        return AfxRegisterWndClass(wndcls.style, wndcls.hCursor, wndcls.hbrBackground, hIcon);
    return nullptr;
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    m_nIDHelp = nIDResource;
    CString strFullString;
    if (strFullString.LoadString(nIDResource))
        AfxExtractSubString(m_strTitle, strFullString, 0);

    LPCTSTR lpszClass = GetIconWndClass(dwDefaultStyle, nIDResource);
    const CString strTitle = m_strTitle;
    if (!Create(lpszClass, strTitle, dwDefaultStyle, rectDefault, pParentWnd, MAKEINTRESOURCE(nIDResource), 0,
            pContext))
        return FALSE;

    if (m_hAccelTable == nullptr)
        LoadAccelTable(MAKEINTRESOURCE(nIDResource));
    // Without a context nobody else gives the views their first update.
    if (pContext == nullptr)
        SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
    return TRUE;
}

BOOL CFrameWnd::LoadAccelTable(LPCTSTR lpszResourceName)
{
    if (m_hAccelTable != nullptr)
        return FALSE;  // only one table per frame
    m_hAccelTable = ::LoadAccelerators(AfxFindResourceHandle(lpszResourceName, RT_ACCELERATOR), lpszResourceName);
    return m_hAccelTable != nullptr;
}

HACCEL CFrameWnd::GetDefaultAccelerator()
{
    if (m_hAccelTable != nullptr)
        return m_hAccelTable;
    CDocument* pDoc = GetActiveDocument();
    CDocTemplate* pTemplate = pDoc != nullptr ? pDoc->GetDocTemplate() : nullptr;
    return pTemplate != nullptr ? pTemplate->m_hAccelTable : nullptr;
}

int CFrameWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    return OnCreateHelper(lpcs, static_cast<CCreateContext*>(lpcs->lpCreateParams));
}

int CFrameWnd::OnCreateHelper(LPCREATESTRUCT lpcs, CCreateContext* pContext)
{
    if (CWnd::OnCreate(lpcs) == -1)
        return -1;
    if (!OnCreateClient(lpcs, pContext))
        return -1;
    // The status bar shows "Ready" once everything exists.
    PostMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
    RecalcLayout();
    return 0;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext)
{
    if (pContext != nullptr && pContext->m_pNewViewClass != nullptr)
        return CreateView(pContext, AFX_IDW_PANE_FIRST) != nullptr;
    return TRUE;
}

CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID)
{
    if (pContext == nullptr || pContext->m_pNewViewClass == nullptr)
        return nullptr;
    CObject* pObject = pContext->m_pNewViewClass->CreateObject();
    if (pObject == nullptr || !pObject->IsKindOf(RUNTIME_CLASS(CWnd)))
    {
        delete pObject;
        return nullptr;
    }
    auto pView = static_cast<CWnd*>(pObject);
    // A failed window deletes its view object (PostNcDestroy).
    if (!pView->Create(nullptr, nullptr, AFX_WS_DEFAULT_VIEW, CRect(0, 0, 0, 0), this, nID, pContext))
        return nullptr;
    // The view draws the sunken edge; the frame must not draw a second one.
    if (pView->GetExStyle() & WS_EX_CLIENTEDGE)
        ModifyStyleEx(WS_EX_CLIENTEDGE, 0, SWP_FRAMECHANGED);
    return pView;
}

void CFrameWnd::PostNcDestroy()
{
    delete this;
}

void CFrameWnd::OnDestroy()
{
    // Put the default menu back so that Windows destroys it with the window; shared menus stay.
    if (m_hMenuDefault != nullptr && ::GetMenu(m_hWnd) != m_hMenuDefault)
        ::SetMenu(m_hWnd, m_hMenuDefault);
    CWnd::OnDestroy();
}

void CFrameWnd::OnClose()
{
    if (m_lpfnCloseProc != nullptr)
    {
        m_lpfnCloseProc(this);
        return;
    }

    CDocument* pDocument = GetActiveDocument();
    if (pDocument != nullptr && !pDocument->CanCloseFrame(this))
        return;

    CWinApp* pApp = AfxGetApp();
    if (pApp != nullptr && pApp->m_pMainWnd == this)
    {
        if (pDocument == nullptr && !pApp->SaveAllModified())
            return;
        pApp->CloseAllDocuments(FALSE);
        // Closing the documents may have closed this window too.
        if (pApp->m_pMainWnd == nullptr)
            return;
    }

    // The last frame of a document closes the document, which destroys the frame.
    if (pDocument != nullptr && pDocument->m_bAutoDelete)
    {
        BOOL bOtherFrame = FALSE;
        for (POSITION pos = pDocument->GetFirstViewPosition(); pos != nullptr;)
        {
            CView* pView = pDocument->GetNextView(pos);
            if (pView != nullptr && pView->GetParentFrame() != this)
            {
                bOtherFrame = TRUE;
                break;
            }
        }
        if (!bOtherFrame)
        {
            pDocument->OnCloseDocument();
            return;
        }
        pDocument->PreCloseFrame(this);
    }
    DestroyWindow();
}

BOOL CFrameWnd::OnQueryEndSession()
{
    CWinApp* pApp = AfxGetApp();
    if (pApp != nullptr && pApp->m_pMainWnd == this)
        return pApp->SaveAllModified();
    return TRUE;
}

void CFrameWnd::OnEndSession(BOOL bEnding)
{
    if (!bEnding)
        return;
    CWinApp* pApp = AfxGetApp();
    if (pApp != nullptr && pApp->m_pMainWnd == this)
    {
        AfxOleSetUserCtrl(TRUE);
        pApp->CloseAllDocuments(TRUE);
        pApp->ExitInstance();
    }
}

void CFrameWnd::OnDropFiles(HDROP hDropInfo)
{
    SetActiveWindow();
    CWinApp* pApp = AfxGetApp();
    const UINT nFiles = ::DragQueryFile(hDropInfo, 0xFFFFFFFF, nullptr, 0);
    for (UINT iFile = 0; iFile < nFiles && pApp != nullptr; ++iFile)
    {
        TCHAR szFileName[MAX_PATH];
        if (::DragQueryFile(hDropInfo, iFile, szFileName, _countof(szFileName)) != 0)
            pApp->OpenDocumentFile(szFileName);
    }
    ::DragFinish(hDropInfo);
}

// ---------------------------------------------------------------------------------------------
// Views and documents

void CFrameWnd::SetActiveView(CView* pViewNew, BOOL bNotify)
{
    CView* pViewOld = m_pViewActive;
    if (pViewNew == pViewOld)
        return;
    // The old view may make another one active as it hears of the change; that choice stands.
    m_pViewActive = nullptr;
    if (pViewOld != nullptr && bNotify)
        pViewOld->OnActivateView(FALSE, pViewNew, pViewOld);
    if (m_pViewActive != nullptr)
        return;
    m_pViewActive = pViewNew;
    if (pViewNew != nullptr && bNotify)
        pViewNew->OnActivateView(TRUE, pViewNew, pViewOld);
}

CDocument* CFrameWnd::GetActiveDocument()
{
    CView* pView = GetActiveView();
    return pView != nullptr ? pView->GetDocument() : nullptr;
}

void CFrameWnd::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible)
{
    CView* pView = nullptr;
    if (GetActiveView() == nullptr)
    {
        CWnd* pWnd = GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE);
        if (pWnd != nullptr && pWnd->IsKindOf(RUNTIME_CLASS(CView)))
        {
            pView = static_cast<CView*>(pWnd);
            SetActiveView(pView, FALSE);
        }
    }

    if (bMakeVisible)
    {
        SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
        // The view saves its focus before the frame shows.
        if (pView != nullptr)
            pView->OnActivateFrame(WA_INACTIVE, nullptr);

        int nCmdShow = -1;
        CWinApp* pApp = AfxGetApp();
        if (pApp != nullptr && pApp->m_pMainWnd == this)
        {
            nCmdShow = pApp->m_nCmdShow;  // the program's first window shows as it was started
            pApp->m_nCmdShow = -1;
        }
        ActivateFrame(nCmdShow);
        if (pView != nullptr)
            pView->OnActivateView(TRUE, pView, pView);
    }

    if (pDoc != nullptr)
        pDoc->UpdateFrameCounts();
    OnUpdateFrameTitle(TRUE);
}

void CFrameWnd::ActivateFrame(int nCmdShow)
{
    if (nCmdShow == -1)
    {
        if (!IsWindowVisible())
            nCmdShow = SW_SHOWNORMAL;
        else if (IsIconic())
            nCmdShow = SW_RESTORE;
    }
    if (nCmdShow != -1)
        ShowWindow(nCmdShow);
    if (nCmdShow != SW_HIDE && nCmdShow != SW_MINIMIZE && nCmdShow != SW_SHOWMINNOACTIVE && nCmdShow != SW_SHOWNA
        && nCmdShow != SW_SHOWNOACTIVATE)
    {
        BringWindowToTop();
        if (HWND hWndPopup = ::GetLastActivePopup(m_hWnd); hWndPopup != m_hWnd)
            ::BringWindowToTop(hWndPopup);
    }
}

void CFrameWnd::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    CWnd::OnActivate(nState, pWndOther, bMinimized);

    // The popups that keep their caption active with this frame follow it.
    CFrameWnd* pTopLevel = (GetStyle() & WS_CHILD) ? this : GetTopLevelFrame();
    CWnd* pActive = nState == WA_INACTIVE ? pWndOther : this;
    BOOL bStayActive = FALSE;
    if (pActive != nullptr && pTopLevel != nullptr)
    {
        bStayActive = pActive == pTopLevel
            || (pActive->GetTopLevelFrame() == pTopLevel
                && pActive->SendMessage(WM_FLOATSTATUS, FS_SYNCACTIVE) != 0);
    }
    if (pTopLevel != nullptr)
        pTopLevel->NotifyFloatingWindows(bStayActive ? FS_ACTIVATE : FS_DEACTIVATE);

    CView* pActiveView = GetActiveView();
    if (pActiveView == nullptr)
        pActiveView = GetActiveFrame()->GetActiveView();
    if (pActiveView != nullptr)
    {
        if (nState != WA_INACTIVE && !bMinimized)
            pActiveView->OnActivateView(TRUE, pActiveView, pActiveView);
        pActiveView->OnActivateFrame(nState, this);
    }
}

BOOL CFrameWnd::OnNcActivate(BOOL bActive)
{
    if (m_nFlags & WF_STAYACTIVE)
        bActive = TRUE;
    if (!IsWindowEnabled())
        bActive = FALSE;
    return static_cast<BOOL>(DefWindowProc(WM_NCACTIVATE, bActive, 0));
}

void CFrameWnd::OnSetFocus(CWnd* pOldWnd)
{
    if (m_pViewActive != nullptr && m_pViewActive->m_hWnd != nullptr)
        m_pViewActive->SetFocus();
    else
        CWnd::OnSetFocus(pOldWnd);
}

void CFrameWnd::OnEnable(BOOL bEnable)
{
    if (bEnable && (m_nFlags & WF_STAYDISABLED))
    {
        EnableWindow(FALSE);
        ::SetFocus(nullptr);
        return;
    }
    CWnd::OnEnable(bEnable);
    if (!(GetStyle() & WS_CHILD))
        NotifyFloatingWindows(bEnable ? FS_ENABLE : FS_DISABLE);
}

void CFrameWnd::NotifyFloatingWindows(DWORD dwFlags)
{
    CFrameWnd* pParent = (GetStyle() & WS_CHILD) ? this : GetTopLevelFrame();
    if (pParent == nullptr)
        return;
    // A floating window that has the focus keeps its owner's caption active.
    if ((dwFlags & (FS_ACTIVATE | FS_DEACTIVATE)) && pParent != this)
    {
        const BOOL bActivate = (dwFlags & FS_ACTIVATE) && pParent->IsWindowEnabled();
        m_nFlags |= WF_KEEPMINIACTIVE;
        pParent->SendMessage(WM_NCACTIVATE, bActivate);
        m_nFlags &= ~WF_KEEPMINIACTIVE;
    }
    ForEachOwnedPopup(pParent->m_hWnd, [dwFlags](HWND hWnd) { ::SendMessage(hWnd, WM_FLOATSTATUS, dwFlags, 0); });
}

// ---------------------------------------------------------------------------------------------
// Commands

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    CView* pView = GetActiveView();
    if (pView != nullptr && pView->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    CWinApp* pApp = AfxGetApp();
    return pApp != nullptr && pApp->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam);
    CFrameWnd* pFrameWnd = GetTopLevelFrame();
    // In help mode a menu command asks for its help instead of running.
    if (pFrameWnd != nullptr && pFrameWnd->m_bHelpMode && lParam == 0 && nID != ID_HELP && nID != ID_DEFAULT_HELP
        && nID != ID_CONTEXT_HELP)
    {
        if (!SendMessage(WM_COMMANDHELP, 0, HID_BASE_COMMAND + nID))
            SendMessage(WM_COMMAND, ID_DEFAULT_HELP);
        return TRUE;
    }
    return CWnd::OnCommand(wParam, lParam);
}

BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    if (CWnd::PreTranslateMessage(pMsg))
        return TRUE;
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST)
    {
        HACCEL hAccel = GetDefaultAccelerator();
        return hAccel != nullptr && ::TranslateAccelerator(m_hWnd, hAccel, pMsg);
    }
    return FALSE;
}

void CFrameWnd::OnSysCommand(UINT nID, LPARAM lParam)
{
    CFrameWnd* pFrameWnd = GetTopLevelFrame();
    if (pFrameWnd != nullptr && pFrameWnd->m_bHelpMode && IsSystemCommand(nID))
    {
        if (!SendMessage(WM_COMMANDHELP, 0, HID_BASE_COMMAND + PromptOfSystemCommand(nID)))
            SendMessage(WM_COMMAND, ID_DEFAULT_HELP);
        return;
    }
    CWnd::OnSysCommand(nID, lParam);
}

// ---------------------------------------------------------------------------------------------
// Menus and prompts

void CFrameWnd::OnInitMenu(CMenu* pMenu)
{
    CWnd::OnInitMenu(pMenu);
}

void CFrameWnd::OnInitMenuPopup(CMenu* pPopupMenu, UINT, BOOL bSysMenu)
{
    if (bSysMenu || pPopupMenu == nullptr)
        return;  // the system menu keeps its own states
    AfxUpdateMenuCommandUI(this, pPopupMenu, m_bAutoMenuEnable);
}

void CFrameWnd::OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu)
{
    CFrameWnd* pFrameWnd = GetTopLevelFrame();
    if (pFrameWnd == nullptr)
        pFrameWnd = this;
    if (nFlags == 0xFFFF && hSysMenu == nullptr)
    {
        // The menu closed: back to the idle prompt.
        m_nFlags &= ~WF_NOPOPMSG;
        m_nIDTracking = pFrameWnd->m_bHelpMode ? AFX_IDS_HELPMODEMESSAGE : AFX_IDS_IDLEMESSAGE;
        SendMessage(WM_SETMESSAGESTRING, m_nIDTracking);
        return;
    }
    if (nItemID == 0 || (nFlags & (MF_SEPARATOR | MF_POPUP)))
        m_nIDTracking = 0;
    else if (IsSystemCommand(nItemID))
        m_nIDTracking = PromptOfSystemCommand(nItemID);
    else if (nItemID >= AFX_IDM_FIRST_MDICHILD)
        m_nIDTracking = AFX_IDS_MDICHILD;
    else
        m_nIDTracking = nItemID;
    pFrameWnd->m_nFlags |= WF_NOPOPMSG;
    // The prompt is shown when the menu loop goes idle (WM_ENTERIDLE), so that moving fast does not flicker.
    if (m_nIDTracking != m_nIDLastMessage && GetParent() != nullptr)
        PostMessage(WM_KICKIDLE);
}

void CFrameWnd::OnEnterIdle(UINT nWhy, CWnd*)
{
    if (nWhy != MSGF_MENU || m_nIDTracking == m_nIDLastMessage)
        return;
    SetMessageText(m_nIDTracking);
}

void CFrameWnd::GetMessageString(UINT nID, CString& rMessage) const
{
    CString strFull;
    if (strFull.LoadString(nID))
        AfxExtractSubString(rMessage, strFull, 0);
    else
        rMessage.Empty();
}

void CFrameWnd::SetMessageText(LPCTSTR lpszText)
{
    SendMessage(WM_SETMESSAGESTRING, 0, reinterpret_cast<LPARAM>(lpszText));
}

void CFrameWnd::SetMessageText(UINT nID)
{
    SendMessage(WM_SETMESSAGESTRING, nID);
}

CWnd* CFrameWnd::GetMessageBar()
{
    return GetDescendantWindow(AFX_IDW_STATUS_BAR, TRUE);
}

LRESULT CFrameWnd::OnSetMessageString(WPARAM wParam, LPARAM lParam)
{
    const UINT nIDLast = m_nIDLastMessage;
    UINT nID = static_cast<UINT>(wParam);
    CFrameWnd* pTopLevel = GetTopLevelFrame();
    if (nID == AFX_IDS_IDLEMESSAGE && pTopLevel != nullptr && pTopLevel->m_bHelpMode)
        nID = AFX_IDS_HELPMODEMESSAGE;
    m_nIDLastMessage = nID;
    m_nIDTracking = nID;

    if (CWnd* pMessageBar = GetMessageBar(); pMessageBar != nullptr)
    {
        CString strMessage;
        if (lParam != 0)
            strMessage = reinterpret_cast<LPCTSTR>(lParam);
        else if (nID != 0)
            GetMessageString(nID, strMessage);
        pMessageBar->SetWindowText(strMessage);
        // The bar may belong to another frame (a floating one): it tracks the prompt too.
        if (CFrameWnd* pBarFrame = pMessageBar->GetParentFrame(); pBarFrame != nullptr && pBarFrame != this)
        {
            pBarFrame->m_nIDLastMessage = nID;
            pBarFrame->m_nIDTracking = nID;
        }
    }
    return nIDLast;
}

LRESULT CFrameWnd::OnPopMessageString(WPARAM wParam, LPARAM lParam)
{
    if (m_nFlags & WF_NOPOPMSG)
        return 0;
    return SendMessage(WM_SETMESSAGESTRING, wParam, lParam);
}

// ---------------------------------------------------------------------------------------------
// Title and menu

void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    if ((GetStyle() & FWS_ADDTOTITLE) == 0)
        return;
    CDocument* pDocument = GetActiveDocument();
    if (bAddToTitle && pDocument != nullptr)
        UpdateFrameTitleForDocument(pDocument->GetTitle());
    else
        UpdateFrameTitleForDocument(nullptr);
    m_nIdleFlags &= ~idleTitle;
}

void CFrameWnd::UpdateFrameTitleForDocument(LPCTSTR lpszDocName)
{
    CString strDocPart;
    if (lpszDocName != nullptr && *lpszDocName != 0)
    {
        strDocPart = lpszDocName;
        if (m_nWindow > 0)
        {
            CString strNumber;
            strNumber.Format(_T(":%d"), m_nWindow);
            strDocPart += strNumber;
        }
    }
    CString strText;
    if (strDocPart.IsEmpty())
        strText = m_strTitle;
    else if (GetStyle() & FWS_PREFIXTITLE)
        strText = strDocPart + _T(" - ") + m_strTitle;
    else
        strText = m_strTitle + _T(" - ") + strDocPart;
    AfxSetWindowText(m_hWnd, strText);
}

void CFrameWnd::OnUpdateFrameMenu(HMENU hMenuAlt)
{
    if (hMenuAlt == nullptr)
        hMenuAlt = m_hMenuDefault;
    if (!(GetStyle() & WS_CHILD) && ::GetMenu(m_hWnd) != hMenuAlt)
        ::SetMenu(m_hWnd, hMenuAlt);
}

void CFrameWnd::DelayUpdateFrameMenu(HMENU hMenuAlt)
{
    m_hMenuAlt = hMenuAlt;
    m_nIdleFlags |= idleMenu;
}

void CFrameWnd::OnIdleUpdateCmdUI()
{
    if (m_nIdleFlags & idleMenu)
    {
        m_nIdleFlags &= ~idleMenu;
        OnUpdateFrameMenu(m_hMenuAlt);
    }
    if (m_nIdleFlags & idleTitle)
        OnUpdateFrameTitle(TRUE);
    if (m_nIdleFlags & idleLayout)
        RecalcLayout((m_nIdleFlags & idleNotify) != 0);
}

LRESULT CFrameWnd::OnIdleUpdateCmdUIMessage(WPARAM, LPARAM)
{
    OnIdleUpdateCmdUI();
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Layout

void CFrameWnd::RecalcLayout(BOOL)
{
    if (m_bInRecalcLayout)
        return;  // a bar that resizes itself while laid out would come back here
    m_bInRecalcLayout = TRUE;
    RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, reposExtra, &m_rectBorder);
    m_bInRecalcLayout = FALSE;
    m_nIdleFlags &= ~(idleLayout | idleNotify);
}

void CFrameWnd::DelayRecalcLayout(BOOL bNotify)
{
    m_nIdleFlags |= idleLayout | (bNotify ? idleNotify : 0);
}

BOOL CFrameWnd::NegotiateBorderSpace(UINT nBorderCmd, LPRECT lpRectBorder)
{
    switch (nBorderCmd)
    {
    case borderGet:
        // The client area that the bars leave.
        if (lpRectBorder == nullptr)
            return FALSE;
        RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, reposQuery, lpRectBorder);
        return TRUE;
    case borderRequest:
        return TRUE;
    case borderSet:
        if (lpRectBorder == nullptr)
        {
            if (m_rectBorder.IsRectNull())
                return FALSE;
            m_rectBorder.SetRectEmpty();
            return TRUE;
        }
        if (::EqualRect(&m_rectBorder, lpRectBorder))
            return FALSE;
        m_rectBorder = *lpRectBorder;
        return TRUE;
    default:
        return FALSE;
    }
}

void CFrameWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    if (nType != SIZE_MINIMIZED)
        RecalcLayout();
}

BOOL CFrameWnd::OnEraseBkgnd(CDC* pDC)
{
    // The view covers the client: erasing it first would only flicker.
    if (m_pViewActive != nullptr)
        return TRUE;
    return CWnd::OnEraseBkgnd(pDC);
}

LRESULT CFrameWnd::OnRecalcParent(WPARAM, LPARAM)
{
    RecalcLayout();
    return TRUE;
}

// ---------------------------------------------------------------------------------------------
// Modal state

void CFrameWnd::BeginModalState()
{
    if (m_cModalStack++ > 0)
        return;
    // The frame itself and the enabled popups it owns that have framework objects.
    CArray<HWND, HWND> arrDisable;
    auto consider = [&arrDisable](HWND hWnd) {
        if (::IsWindowEnabled(hWnd) && CWnd::FromHandlePermanent(hWnd) != nullptr
            && ::SendMessage(hWnd, WM_DISABLEMODAL, 0, 0) == 0)
            arrDisable.Add(hWnd);
    };
    consider(m_hWnd);
    ForEachOwnedPopup(m_hWnd, consider);
    delete[] m_phWndDisable;
    m_phWndDisable = new HWND[arrDisable.GetSize() + 1];
    for (INT_PTR i = 0; i < arrDisable.GetSize(); ++i)
    {
        m_phWndDisable[i] = arrDisable[i];
        ::EnableWindow(arrDisable[i], FALSE);
    }
    m_phWndDisable[arrDisable.GetSize()] = nullptr;
}

void CFrameWnd::EndModalState()
{
    if (m_cModalStack == 0 || --m_cModalStack > 0 || m_phWndDisable == nullptr)
        return;
    for (HWND* phWnd = m_phWndDisable; *phWnd != nullptr; ++phWnd)
    {
        if (::IsWindow(*phWnd))
            ::EnableWindow(*phWnd, TRUE);
    }
    delete[] m_phWndDisable;
    m_phWndDisable = nullptr;
}

void CFrameWnd::ShowOwnedWindows(BOOL bShow)
{
    ForEachOwnedPopup(m_hWnd, [bShow](HWND hWnd) {
        CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
        if (pWnd == nullptr || ::GetParent(hWnd) == nullptr)
            return;
        if (!bShow && ::IsWindowVisible(hWnd))
        {
            pWnd->m_nFlags |= WF_TEMPHIDE;
            ::ShowWindow(hWnd, SW_HIDE);
        }
        else if (bShow && (pWnd->m_nFlags & WF_TEMPHIDE))
        {
            pWnd->m_nFlags &= ~WF_TEMPHIDE;
            ::ShowWindow(hWnd, SW_SHOWNOACTIVATE);
        }
    });
}

// ---------------------------------------------------------------------------------------------
// Context help

BOOL CFrameWnd::IsTracking() const
{
    return m_nIDTracking != 0 && m_nIDTracking != AFX_IDS_HELPMODEMESSAGE && m_nIDTracking != AFX_IDS_IDLEMESSAGE;
}

LRESULT CFrameWnd::OnHelpPromptAddr(WPARAM, LPARAM)
{
    return reinterpret_cast<LRESULT>(&m_dwPromptContext);
}

LRESULT CFrameWnd::OnHelpHitTest(WPARAM, LPARAM)
{
    return m_nIDHelp != 0 ? HID_BASE_RESOURCE + m_nIDHelp : 0;
}

LRESULT CFrameWnd::OnCommandHelp(WPARAM, LPARAM lParam)
{
    if (lParam == 0)
    {
        // F1 while a menu prompt shows asks for that command; otherwise for the frame itself.
        if (IsTracking())
            lParam = HID_BASE_COMMAND + m_nIDTracking;
        else if (m_nIDHelp != 0)
            lParam = HID_BASE_RESOURCE + m_nIDHelp;
    }
    if (lParam == 0)
        return FALSE;
    WinHelp(static_cast<DWORD_PTR>(lParam));
    return TRUE;
}

BOOL CFrameWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    CFrameWnd* pFrameWnd = GetTopLevelFrame();
    if (pFrameWnd != nullptr && pFrameWnd->m_bHelpMode)
    {
        ::SetCursor(::LoadCursor(nullptr, IDC_HELP));
        return TRUE;
    }
    return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

void CFrameWnd::ExitHelpMode()
{
    if (!m_bHelpMode)
        return;
    PostMessage(WM_EXITHELPMODE);
}

namespace
{
// The help context of the window at the screen point: asked with WM_HELPHITTEST of each window from
// the one under the point up to the frame, until one answers.
DWORD_PTR HelpContextAt(HWND hWndFrame, POINT ptScreen)
{
    HWND hWndHit = ::WindowFromPoint(ptScreen);
    if (!IsOwnedOrChild(hWndFrame, hWndHit))
    {
        // Another program's window covers the point: the frame's own window there still answers.
        hWndHit = hWndFrame;
        for (;;)
        {
            POINT ptClient = ptScreen;
            ::ScreenToClient(hWndHit, &ptClient);
            HWND hWndChild = ::ChildWindowFromPointEx(hWndHit, ptClient, CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT);
            if (hWndChild == nullptr || hWndChild == hWndHit)
                break;
            hWndHit = hWndChild;
        }
    }
    for (HWND hWnd = hWndHit; hWnd != nullptr; hWnd = ::GetParent(hWnd))
    {
        if (!IsOwnedOrChild(hWndFrame, hWnd))
            break;
        POINT ptClient = ptScreen;
        ::ScreenToClient(hWnd, &ptClient);
        const LRESULT lContext = ::SendMessage(hWnd, WM_HELPHITTEST, 0, MAKELPARAM(ptClient.x, ptClient.y));
        if (lContext != 0)
            return static_cast<DWORD_PTR>(lContext);
        if (hWnd == hWndFrame)
            break;
    }
    return 0;
}
}

void CFrameWnd::OnContextHelp()
{
    if (m_bHelpMode || !CanEnterHelpMode())
        return;

    m_bHelpMode = TRUE;
    SetMessageText(AFX_IDS_HELPMODEMESSAGE);
    SetCapture();
    ::SetCursor(::LoadCursor(nullptr, IDC_HELP));

    DWORD_PTR dwContext = 0;
    BOOL bDone = FALSE;
    MSG msg;
    while (!bDone && m_hWnd != nullptr && ::GetMessage(&msg, nullptr, 0, 0))
    {
        switch (msg.message)
        {
        case WM_LBUTTONDOWN:
        case WM_NCLBUTTONDOWN:
        {
            POINT pt = {static_cast<short>(LOWORD(msg.lParam)), static_cast<short>(HIWORD(msg.lParam))};
            if (msg.message == WM_LBUTTONDOWN)
                ::ClientToScreen(msg.hwnd, &pt);
            dwContext = HelpContextAt(m_hWnd, pt);
            bDone = TRUE;
            break;
        }
        case WM_KEYDOWN:
            if (msg.wParam == VK_ESCAPE)
                bDone = TRUE;
            break;
        case WM_EXITHELPMODE:
        case WM_RBUTTONDOWN:
        case WM_CANCELMODE:
            bDone = TRUE;
            break;
        case WM_SYSKEYDOWN:
        case WM_LBUTTONUP:
        case WM_MOUSEMOVE:
        case WM_NCMOUSEMOVE:
            break;  // swallowed while the help cursor is up
        default:
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
            if (::GetCapture() != m_hWnd)
                bDone = TRUE;  // another window took the mouse: help mode ends
            break;
        }
    }
    if (msg.message == WM_QUIT)
        ::PostQuitMessage(static_cast<int>(msg.wParam));

    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    m_bHelpMode = FALSE;
    SetMessageText(AFX_IDS_IDLEMESSAGE);
    if (dwContext != 0)
        WinHelp(dwContext);
}

// ---------------------------------------------------------------------------------------------
// Print preview

void CFrameWnd::OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState)
{
    if (pState == nullptr)
        return;
    if (bPreview)
    {
        pState->hMenu = ::GetMenu(m_hWnd);
        if (!(GetStyle() & WS_CHILD))
            ::SetMenu(m_hWnd, nullptr);
        pState->hAccelTable = m_hAccelTable;
        m_hAccelTable = nullptr;

        // The bars go, and are remembered by their id.
        pState->dwStates = 0;
        for (UINT nBit = 0; nBit < 32; ++nBit)
        {
            HWND hWndBar = ::GetDlgItem(m_hWnd, AFX_IDW_CONTROLBAR_FIRST + nBit);
            // The bar's own state counts, not whether the frame shows at the moment.
            if (hWndBar != nullptr && (::GetWindowLongPtr(hWndBar, GWL_STYLE) & WS_VISIBLE))
            {
                pState->dwStates |= 1UL << nBit;
                ::ShowWindow(hWndBar, SW_HIDE);
            }
        }

        // The main pane hides under a spare id, making room for the preview.
        if (HWND hWndPane = ::GetDlgItem(m_hWnd, pState->nIDMainPane); hWndPane != nullptr)
        {
            ::ShowWindow(hWndPane, SW_HIDE);
            ::SetWindowLongPtr(hWndPane, GWLP_ID, AFX_IDW_PANE_SAVE);
        }
        m_lpfnCloseProc = pState->lpfnCloseProc;
    }
    else
    {
        m_lpfnCloseProc = nullptr;
        // The main pane takes its id back; the preview's pane, if still there, takes the spare one.
        if (HWND hWndSaved = ::GetDlgItem(m_hWnd, AFX_IDW_PANE_SAVE); hWndSaved != nullptr)
        {
            if (HWND hWndPreview = ::GetDlgItem(m_hWnd, pState->nIDMainPane); hWndPreview != nullptr)
                ::SetWindowLongPtr(hWndPreview, GWLP_ID, AFX_IDW_PANE_SAVE);
            ::SetWindowLongPtr(hWndSaved, GWLP_ID, pState->nIDMainPane);
            ::ShowWindow(hWndSaved, SW_SHOW);
        }
        for (UINT nBit = 0; nBit < 32; ++nBit)
        {
            if (pState->dwStates & (1UL << nBit))
            {
                if (HWND hWndBar = ::GetDlgItem(m_hWnd, AFX_IDW_CONTROLBAR_FIRST + nBit); hWndBar != nullptr)
                    ::ShowWindow(hWndBar, SW_SHOWNOACTIVATE);
            }
        }
        m_hAccelTable = pState->hAccelTable;
        if (!(GetStyle() & WS_CHILD))
            ::SetMenu(m_hWnd, pState->hMenu);
    }
    RecalcLayout();
}

// ---------------------------------------------------------------------------------------------
// CWnd relations that look for frames

CFrameWnd* CWnd::GetParentFrame() const
{
    if (m_hWnd == nullptr)
        return nullptr;
    for (HWND hWndParent = ::GetParent(m_hWnd); hWndParent != nullptr; hWndParent = ::GetParent(hWndParent))
    {
        CWnd* pParent = CWnd::FromHandlePermanent(hWndParent);
        if (pParent != nullptr && pParent->IsFrameWnd())
            return static_cast<CFrameWnd*>(pParent);
    }
    return nullptr;
}

CFrameWnd* CWnd::GetTopLevelFrame() const
{
    if (m_hWnd == nullptr)
        return nullptr;
    CFrameWnd* pFrame = IsFrameWnd() ? static_cast<CFrameWnd*>(const_cast<CWnd*>(this)) : GetParentFrame();
    if (pFrame != nullptr)
    {
        while (CFrameWnd* pParentFrame = pFrame->GetParentFrame())
            pFrame = pParentFrame;
    }
    return pFrame;
}

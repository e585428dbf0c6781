// Multiple-document frames: CMDIFrameWnd and CMDIChildWnd.
#include "mfc/mfc.h"

IMPLEMENT_DYNCREATE(CMDIFrameWnd, CFrameWnd)
IMPLEMENT_DYNCREATE(CMDIChildWnd, CFrameWnd)

namespace
{
// The show commands that leave the window where it is in the z-order and the activation.
bool IsNoActivateShow(int nCmdShow)
{
    return nCmdShow == SW_HIDE || nCmdShow == SW_MINIMIZE || nCmdShow == SW_SHOWMINNOACTIVE ||
        nCmdShow == SW_SHOWNA || nCmdShow == SW_SHOWNOACTIVATE;
}
}

// CMDIFrameWnd

BEGIN_MESSAGE_MAP(CMDIFrameWnd, CFrameWnd)
    ON_WM_SIZE()
    ON_COMMAND_EX(ID_WINDOW_ARRANGE, OnMDIWindowCmd)
    ON_COMMAND_EX(ID_WINDOW_CASCADE, OnMDIWindowCmd)
    ON_COMMAND_EX(ID_WINDOW_TILE_HORZ, OnMDIWindowCmd)
    ON_COMMAND_EX(ID_WINDOW_TILE_VERT, OnMDIWindowCmd)
    ON_UPDATE_COMMAND_UI(ID_WINDOW_ARRANGE, OnUpdateMDIWindowCmd)
    ON_UPDATE_COMMAND_UI(ID_WINDOW_CASCADE, OnUpdateMDIWindowCmd)
    ON_UPDATE_COMMAND_UI(ID_WINDOW_TILE_HORZ, OnUpdateMDIWindowCmd)
    ON_UPDATE_COMMAND_UI(ID_WINDOW_TILE_VERT, OnUpdateMDIWindowCmd)
    ON_COMMAND(ID_WINDOW_NEW, OnWindowNew)
    ON_UPDATE_COMMAND_UI(ID_WINDOW_NEW, OnUpdateWindowNew)
END_MESSAGE_MAP()

BOOL CMDIFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    if (!CFrameWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext))
        return FALSE;
    // The menu shown while no document window is active, and where the window list goes.
    m_hMenuDefault = ::GetMenu(m_hWnd);
    return TRUE;
}

BOOL CMDIFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // The application's name leads ("App - Doc"), as the client appends a maximized child's name after it.
    const DWORD dwPrefix = cs.style & FWS_PREFIXTITLE;
    if (!CFrameWnd::PreCreateWindow(cs))
        return FALSE;
    cs.style = (cs.style & ~FWS_PREFIXTITLE) | dwPrefix;
    return TRUE;
}

BOOL CMDIFrameWnd::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext*)
{
    // The default menu is only recorded once creation returns; the window already has it.
    HMENU hMenu = m_hMenuDefault != nullptr ? m_hMenuDefault : ::GetMenu(m_hWnd);
    HMENU hWindowMenu = hMenu != nullptr ? GetWindowMenuPopup(hMenu) : nullptr;
    return CreateClient(lpcs, CMenu::FromHandle(hWindowMenu));
}

BOOL CMDIFrameWnd::CreateClient(LPCREATESTRUCT lpCreateStruct, CMenu* pWindowMenu)
{
    DWORD dwStyle = WS_VISIBLE | WS_CHILD | WS_CLIPCHILDREN | WS_VSCROLL | WS_HSCROLL | MDIS_ALLCHILDSTYLES;
    if (lpCreateStruct != nullptr && (lpCreateStruct->style & (WS_HSCROLL | WS_VSCROLL)))
    {
        // Scroll bars asked of the frame belong to the client, which scrolls the documents.
        ModifyStyle(WS_HSCROLL | WS_VSCROLL, 0, SWP_NOREDRAW | SWP_FRAMECHANGED);
    }

    CLIENTCREATESTRUCT ccs = {};
    ccs.hWindowMenu = AfxGetSafeHmenu(pWindowMenu);
    ccs.idFirstChild = AFX_IDM_FIRST_MDICHILD;
    m_hWndMDIClient = ::CreateWindowEx(WS_EX_CLIENTEDGE, _T("MDICLIENT"), nullptr, dwStyle, 0, 0, 0, 0, m_hWnd,
        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(AFX_IDW_PANE_FIRST)), AfxGetInstanceHandle(), &ccs);
    return m_hWndMDIClient != nullptr;
}

HMENU CMDIFrameWnd::GetWindowMenuPopup(HMENU hMenuBar)
{
    if (hMenuBar == nullptr)
        return nullptr;
    // The Window menu is usually near the right, so search from there.
    for (int iItem = ::GetMenuItemCount(hMenuBar) - 1; iItem >= 0; --iItem)
    {
        HMENU hMenuPop = ::GetSubMenu(hMenuBar, iItem);
        if (hMenuPop == nullptr)
            continue;
        const int nItems = ::GetMenuItemCount(hMenuPop);
        for (int iItemPop = 0; iItemPop < nItems; ++iItemPop)
        {
            const UINT nID = ::GetMenuItemID(hMenuPop, iItemPop);
            if (nID >= AFX_IDM_WINDOW_FIRST && nID <= AFX_IDM_WINDOW_LAST)
                return hMenuPop;
        }
    }
    return nullptr;
}

CMDIChildWnd* CMDIFrameWnd::MDIGetActive(BOOL* pbMaximized) const
{
    if (pbMaximized != nullptr)
        *pbMaximized = FALSE;
    if (m_hWndMDIClient == nullptr)
        return nullptr;
    BOOL bMaximized = FALSE;
    HWND hWnd = reinterpret_cast<HWND>(
        ::SendMessage(m_hWndMDIClient, WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(&bMaximized)));
    CMDIChildWnd* pWnd = DYNAMIC_DOWNCAST(CMDIChildWnd, CWnd::FromHandlePermanent(hWnd));
    if (pWnd == nullptr || pWnd->m_bPseudoInactive)
        return nullptr;
    if (pbMaximized != nullptr)
        *pbMaximized = bMaximized;
    return pWnd;
}

CMenu* CMDIFrameWnd::MDISetMenu(CMenu* pFrameMenu, CMenu* pWindowMenu)
{
    return CMenu::FromHandle(reinterpret_cast<HMENU>(::SendMessage(m_hWndMDIClient, WM_MDISETMENU,
        reinterpret_cast<WPARAM>(AfxGetSafeHmenu(pFrameMenu)), reinterpret_cast<LPARAM>(AfxGetSafeHmenu(pWindowMenu)))));
}

CFrameWnd* CMDIFrameWnd::GetActiveFrame()
{
    CMDIChildWnd* pActiveChild = MDIGetActive();
    if (pActiveChild == nullptr)
        return this;
    return pActiveChild;
}

LRESULT CMDIFrameWnd::DefWindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    return ::DefFrameProc(m_hWnd, m_hWndMDIClient, nMsg, wParam, lParam);
}

BOOL CMDIFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    CMDIChildWnd* pActiveChild = MDIGetActive();
    if (pActiveChild != nullptr && pActiveChild->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CMDIFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The active child sees the command first, so that its own OnCommand can take it.
    CMDIChildWnd* pActiveChild = MDIGetActive();
    if (pActiveChild != nullptr && AfxCallWndProc(pActiveChild, pActiveChild->m_hWnd, WM_COMMAND, wParam, lParam) != 0)
        return TRUE;
    if (CFrameWnd::OnCommand(wParam, lParam))
        return TRUE;
    // The window list (AFX_IDM_FIRST_MDICHILD on) and a maximized child's system menu belong to the client.
    if (lParam == 0 && (LOWORD(wParam) & 0xF000) == 0xF000)
    {
        DefWindowProc(WM_COMMAND, wParam, lParam);
        return TRUE;
    }
    return FALSE;
}

BOOL CMDIFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    if (CWnd::PreTranslateMessage(pMsg))
        return TRUE;
    CMDIChildWnd* pActiveChild = MDIGetActive();
    if (pActiveChild != nullptr && pActiveChild->PreTranslateMessage(pMsg))
        return TRUE;
    if (pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST)
        return FALSE;
    // Ctrl+F4, Ctrl+F6 and the child's system menu; not while print preview makes the frame show one view.
    if (GetActiveView() == nullptr && (pMsg->message == WM_KEYDOWN || pMsg->message == WM_SYSKEYDOWN) &&
        m_hWndMDIClient != nullptr && ::TranslateMDISysAccel(m_hWndMDIClient, pMsg))
    {
        return TRUE;
    }
    return m_hAccelTable != nullptr && ::TranslateAccelerator(m_hWnd, m_hAccelTable, pMsg);
}

void CMDIFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    if ((GetStyle() & FWS_ADDTOTITLE) == 0)
        return;
    CMDIChildWnd* pActiveChild = bAddToTitle ? MDIGetActive() : nullptr;
    // A maximized child's name is shown by the client itself, after the frame's title.
    if (pActiveChild != nullptr && (pActiveChild->GetStyle() & WS_MAXIMIZE) == 0)
    {
        CDocument* pDocument = pActiveChild->GetActiveDocument();
        if (pDocument != nullptr)
        {
            UpdateFrameTitleForDocument(pDocument->GetTitle());
            return;
        }
        const CString strTitle = pActiveChild->GetTitle();
        UpdateFrameTitleForDocument(strTitle.IsEmpty() ? nullptr : static_cast<LPCTSTR>(strTitle));
        return;
    }
    UpdateFrameTitleForDocument(nullptr);
}

void CMDIFrameWnd::OnUpdateFrameMenu(HMENU hMenuAlt)
{
    if (CMDIChildWnd* pActiveChild = MDIGetActive())
    {
        pActiveChild->OnUpdateFrameMenu(TRUE, pActiveChild, hMenuAlt);
        return;
    }
    if (hMenuAlt == nullptr)
        hMenuAlt = m_hMenuDefault;
    if (m_hWndMDIClient == nullptr || hMenuAlt == nullptr)
        return;
    ::SendMessage(m_hWndMDIClient, WM_MDISETMENU, reinterpret_cast<WPARAM>(hMenuAlt),
        reinterpret_cast<LPARAM>(GetWindowMenuPopup(hMenuAlt)));
    DrawMenuBar();
}

void CMDIFrameWnd::OnSize(UINT nType, int, int)
{
    // The default procedure would stretch the client over the bars: the layout places it instead.
    if (nType != SIZE_MINIMIZED)
        RecalcLayout();
}

BOOL CMDIFrameWnd::OnMDIWindowCmd(UINT nID)
{
    if (m_hWndMDIClient == nullptr)
        return FALSE;
    UINT nMsg = 0;
    WPARAM wParam = 0;
    switch (nID)
    {
    case ID_WINDOW_ARRANGE:
        nMsg = WM_MDIICONARRANGE;
        break;
    case ID_WINDOW_CASCADE:
        nMsg = WM_MDICASCADE;
        break;
    case ID_WINDOW_TILE_HORZ:
        nMsg = WM_MDITILE;
        wParam = MDITILE_HORIZONTAL;
        break;
    case ID_WINDOW_TILE_VERT:
        nMsg = WM_MDITILE;
        wParam = MDITILE_VERTICAL;
        break;
    default:
        return FALSE;
    }
    ::SendMessage(m_hWndMDIClient, nMsg, wParam, 0);
    return TRUE;
}

void CMDIFrameWnd::OnUpdateMDIWindowCmd(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(MDIGetActive() != nullptr);
}

void CMDIFrameWnd::OnWindowNew()
{
    CMDIChildWnd* pActiveChild = MDIGetActive();
    CDocument* pDocument = pActiveChild != nullptr ? pActiveChild->GetActiveDocument() : nullptr;
    CDocTemplate* pTemplate = pDocument != nullptr ? pDocument->GetDocTemplate() : nullptr;
    if (pTemplate == nullptr)
    {
        AfxMessageBox(AFX_IDP_COMMAND_FAILURE);
        return;
    }
    CFrameWnd* pFrame = pTemplate->CreateNewFrame(pDocument, pActiveChild);
    if (pFrame == nullptr)
        return;  // the template has already told the user
    pTemplate->InitialUpdateFrame(pFrame, pDocument);
}

void CMDIFrameWnd::OnUpdateWindowNew(CCmdUI* pCmdUI)
{
    // Another window needs a document (and its template) to show.
    CMDIChildWnd* pActiveChild = MDIGetActive();
    CDocument* pDocument = pActiveChild != nullptr ? pActiveChild->GetActiveDocument() : nullptr;
    pCmdUI->Enable(pDocument != nullptr && pDocument->GetDocTemplate() != nullptr);
}

CMDIChildWnd* CMDIFrameWnd::CreateNewChild(CRuntimeClass* pClass, UINT nResource, HMENU hMenu, HACCEL hAccel)
{
    if (pClass == nullptr)
        return nullptr;
    CObject* pObject = pClass->CreateObject();
    CMDIChildWnd* pFrame = DYNAMIC_DOWNCAST(CMDIChildWnd, pObject);
    if (pFrame == nullptr)
    {
        delete pObject;
        return nullptr;
    }
    CCreateContext context;
    context.m_pCurrentFrame = this;
    pFrame->SetHandles(hMenu, hAccel);
    if (!pFrame->LoadFrame(nResource, WS_CHILD | WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, this, &context))
        return nullptr;  // the frame deleted itself

    CString strFullString;
    CString strTitle;
    if (strFullString.LoadString(nResource))
        AfxExtractSubString(strTitle, strFullString, CDocTemplate::docName);
    pFrame->SetTitle(strTitle);
    pFrame->InitialUpdateFrame(nullptr, TRUE);
    return pFrame;
}

// CMDIChildWnd

BEGIN_MESSAGE_MAP(CMDIChildWnd, CFrameWnd)
    ON_WM_CREATE()
    ON_WM_MDIACTIVATE()
    ON_WM_MOUSEACTIVATE()
    ON_WM_MENUSELECT()
END_MESSAGE_MAP()

BOOL CMDIChildWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
    CMDIFrameWnd* pParentWnd, CCreateContext* pContext)
{
    if (pParentWnd == nullptr)
        pParentWnd = DYNAMIC_DOWNCAST(CMDIFrameWnd, AfxGetMainWnd());
    if (pParentWnd == nullptr || pParentWnd->m_hWndMDIClient == nullptr)
    {
        PostNcDestroy();
        return FALSE;
    }
    // Default positions are worked out from the client's size.
    pParentWnd->RecalcLayout();

    const bool bDefault = rect.left == CW_USEDEFAULT;
    CREATESTRUCT cs = {};
    cs.style = dwStyle | WS_CHILD;
    cs.lpszClass = lpszClassName;
    cs.lpszName = lpszWindowName;
    cs.x = rect.left;
    cs.y = rect.top;
    cs.cx = bDefault ? CW_USEDEFAULT : rect.right - rect.left;
    cs.cy = bDefault ? CW_USEDEFAULT : rect.bottom - rect.top;
    cs.hwndParent = pParentWnd->m_hWnd;
    cs.hInstance = AfxGetInstanceHandle();
    cs.lpCreateParams = pContext;
    m_strTitle = lpszWindowName;
    if (!PreCreateWindow(cs))
    {
        PostNcDestroy();
        return FALSE;
    }

    // Always created hidden: showing it is what activates it, once it is whole.
    MDICREATESTRUCT mcs = {};
    mcs.szClass = cs.lpszClass;
    mcs.szTitle = cs.lpszName;
    mcs.hOwner = cs.hInstance;
    mcs.x = cs.x;
    mcs.y = cs.y;
    mcs.cx = cs.cx;
    mcs.cy = cs.cy;
    mcs.style = cs.style & ~(WS_MAXIMIZE | WS_VISIBLE);
    mcs.lParam = reinterpret_cast<LPARAM>(cs.lpCreateParams);

    AfxHookWindowCreate(this);
    HWND hWnd = reinterpret_cast<HWND>(
        ::SendMessage(pParentWnd->m_hWndMDIClient, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs)));
    if (!AfxUnhookWindowCreate())
        PostNcDestroy();  // no window came, so no WM_NCDESTROY will clean up
    if (hWnd == nullptr)
        return FALSE;

    if (dwStyle & WS_VISIBLE)
    {
        ::BringWindowToTop(hWnd);
        if (dwStyle & WS_MINIMIZE)
            ::ShowWindow(hWnd, SW_SHOWMINIMIZED);
        else if (dwStyle & WS_MAXIMIZE)
            ::ShowWindow(hWnd, SW_SHOWMAXIMIZED);
        else
            ::ShowWindow(hWnd, SW_SHOWNORMAL);
        pParentWnd->MDIActivate(this);
        ::SendMessage(pParentWnd->m_hWndMDIClient, WM_MDIREFRESHMENU, 0, 0);
    }
    return TRUE;
}

BOOL CMDIChildWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    CMDIFrameWnd* pMDIFrame = DYNAMIC_DOWNCAST(CMDIFrameWnd, pParentWnd);
    if (pParentWnd != nullptr && pMDIFrame == nullptr)
    {
        PostNcDestroy();
        return FALSE;  // a document window lives only in an MDI frame
    }
    m_nIDHelp = nIDResource;
    dwDefaultStyle = (dwDefaultStyle & ~WS_POPUP) | WS_CHILD;
    if (pContext != nullptr && pContext->m_pNewDocTemplate != nullptr)
        SetHandles(pContext->m_pNewDocTemplate->m_hMenuShared, pContext->m_pNewDocTemplate->m_hAccelTable);

    CString strFullString;
    CString strTitle;
    if (strFullString.LoadString(nIDResource))
        AfxExtractSubString(strTitle, strFullString, 0);
    return Create(GetIconWndClass(dwDefaultStyle, nIDResource), strTitle, dwDefaultStyle, rectDefault, pMDIFrame,
        pContext);
}

BOOL CMDIChildWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // A document window is a child of the client: never a popup, never with its own menu.
    cs.style = (cs.style & ~WS_POPUP) | WS_CHILD;
    cs.hMenu = nullptr;
    return CFrameWnd::PreCreateWindow(cs);
}

int CMDIChildWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // The client passes its own create structure: the context is in its lParam.
    auto lpmcs = static_cast<MDICREATESTRUCT*>(lpCreateStruct->lpCreateParams);
    auto pContext = lpmcs != nullptr ? reinterpret_cast<CCreateContext*>(lpmcs->lParam) : nullptr;
    return OnCreateHelper(lpCreateStruct, pContext);
}

LRESULT CMDIChildWnd::DefWindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    return ::DefMDIChildProc(m_hWnd, nMsg, wParam, lParam);
}

BOOL CMDIChildWnd::DestroyWindow()
{
    if (m_hWnd == nullptr)
        return FALSE;
    CMDIFrameWnd* pFrameWnd = GetMDIFrame();
    if (pFrameWnd == nullptr)
        return CFrameWnd::DestroyWindow();
    // The frame's caption would follow each activation the destruction causes; it is set once at the end.
    HWND hWndFrame = pFrameWnd->m_hWnd;
    const DWORD dwStyle = static_cast<DWORD>(::GetWindowLongPtr(hWndFrame, GWL_STYLE));
    ::SetWindowLongPtr(hWndFrame, GWL_STYLE, static_cast<LONG_PTR>(dwStyle & ~FWS_ADDTOTITLE));
    MDIDestroy();
    if (::IsWindow(hWndFrame))
    {
        ::SetWindowLongPtr(hWndFrame, GWL_STYLE, static_cast<LONG_PTR>(dwStyle));
        pFrameWnd->OnUpdateFrameTitle(TRUE);
    }
    return TRUE;
}

CMDIFrameWnd* CMDIChildWnd::GetMDIFrame() const
{
    HWND hWndMDIClient = ::GetParent(m_hWnd);
    if (hWndMDIClient == nullptr)
        return nullptr;
    CMDIFrameWnd* pFrame = DYNAMIC_DOWNCAST(CMDIFrameWnd, CWnd::FromHandlePermanent(::GetParent(hWndMDIClient)));
    return pFrame != nullptr && pFrame->m_hWndMDIClient == hWndMDIClient ? pFrame : nullptr;
}

BOOL CMDIChildWnd::PreTranslateMessage(MSG* pMsg)
{
    if (CWnd::PreTranslateMessage(pMsg))
        return TRUE;
    // A child has no menu bar: its accelerators are translated for the frame, whose menu shows its commands.
    if (pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST)
        return FALSE;
    CMDIFrameWnd* pFrame = GetMDIFrame();
    HACCEL hAccel = GetDefaultAccelerator();
    return pFrame != nullptr && hAccel != nullptr && ::TranslateAccelerator(pFrame->m_hWnd, hAccel, pMsg);
}

void CMDIChildWnd::ActivateFrame(int nCmdShow)
{
    CMDIFrameWnd* pFrameWnd = GetMDIFrame();
    if (pFrameWnd == nullptr)
    {
        CFrameWnd::ActivateFrame(nCmdShow);
        return;
    }
    const BOOL bVisibleThen = (GetStyle() & WS_VISIBLE) != 0;
    if (nCmdShow == -1)
    {
        // A new window follows a maximized active one, so that the user stays in maximized mode.
        BOOL bMaximized = FALSE;
        pFrameWnd->MDIGetActive(&bMaximized);
        const DWORD dwStyle = GetStyle();
        if (bMaximized || (dwStyle & WS_MAXIMIZE))
            nCmdShow = SW_SHOWMAXIMIZED;
        else if (dwStyle & WS_MINIMIZE)
            nCmdShow = SW_SHOWMINIMIZED;
        else if (!bVisibleThen)
            nCmdShow = SW_SHOWNORMAL;
        else
            nCmdShow = SW_SHOW;
    }
    CFrameWnd::ActivateFrame(nCmdShow);
    if (!IsNoActivateShow(nCmdShow))
        pFrameWnd->MDIActivate(this);
    ::SendMessage(pFrameWnd->m_hWndMDIClient, WM_MDIREFRESHMENU, 0, 0);

    const BOOL bVisibleNow = (GetStyle() & WS_VISIBLE) != 0;
    if (bVisibleNow == bVisibleThen)
        return;
    if (!bVisibleNow)
    {
        // The client keeps a hidden window active when it has no other: hand over, else pretend.
        HWND hWndActive = reinterpret_cast<HWND>(::SendMessage(pFrameWnd->m_hWndMDIClient, WM_MDIGETACTIVE, 0, 0));
        if (hWndActive != m_hWnd)
            return;
        pFrameWnd->MDINext();
        hWndActive = reinterpret_cast<HWND>(::SendMessage(pFrameWnd->m_hWndMDIClient, WM_MDIGETACTIVE, 0, 0));
        if (hWndActive == m_hWnd)
        {
            OnMDIActivate(FALSE, nullptr, this);
            m_bPseudoInactive = TRUE;
        }
    }
    else if (m_bPseudoInactive)
    {
        OnMDIActivate(TRUE, this, nullptr);
    }
}

void CMDIChildWnd::OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd*)
{
    m_bPseudoInactive = FALSE;
    CView* pActiveView = GetActiveView();
    if (!bActivate && pActiveView != nullptr)
        pActiveView->OnActivateView(FALSE, pActiveView, pActiveView);

    // The last window going leaves the frame's caption without a document.
    OnUpdateFrameTitle(bActivate || pActivateWnd != nullptr);

    CMDIFrameWnd* pFrame = GetMDIFrame();
    if (bActivate && pActiveView != nullptr && pFrame != nullptr && ::GetActiveWindow() == pFrame->m_hWnd)
        pActiveView->OnActivateView(TRUE, pActiveView, pActiveView);

    OnUpdateFrameMenu(bActivate, pActivateWnd, nullptr);
    if (pFrame != nullptr)
        pFrame->DrawMenuBar();
}

void CMDIChildWnd::OnUpdateFrameMenu(BOOL bActivate, CWnd* pActivateWnd, HMENU hMenuAlt)
{
    CMDIFrameWnd* pFrame = GetMDIFrame();
    if (pFrame == nullptr || pFrame->m_hWndMDIClient == nullptr)
        return;
    if (hMenuAlt == nullptr)
        hMenuAlt = m_hMenuShared;
    if (bActivate)
    {
        // A window without a menu of its own shows the frame's.
        if (hMenuAlt == nullptr)
            hMenuAlt = pFrame->m_hMenuDefault;
        if (hMenuAlt != nullptr)
        {
            ::SendMessage(pFrame->m_hWndMDIClient, WM_MDISETMENU, reinterpret_cast<WPARAM>(hMenuAlt),
                reinterpret_cast<LPARAM>(pFrame->GetWindowMenuPopup(hMenuAlt)));
            return;
        }
    }
    else if (pActivateWnd == nullptr && pFrame->m_hMenuDefault != nullptr)
    {
        // The last window is going: the frame's own menu comes back.
        ::SendMessage(pFrame->m_hWndMDIClient, WM_MDISETMENU, reinterpret_cast<WPARAM>(pFrame->m_hMenuDefault),
            reinterpret_cast<LPARAM>(pFrame->GetWindowMenuPopup(pFrame->m_hMenuDefault)));
        return;
    }
    ::SendMessage(pFrame->m_hWndMDIClient, WM_MDIREFRESHMENU, 0, 0);
}

void CMDIChildWnd::OnUpdateFrameMenu(HMENU hMenuAlt)
{
    // The menu bar is the frame's: only the active window may change it.
    CMDIFrameWnd* pFrame = GetMDIFrame();
    if (pFrame != nullptr && pFrame->MDIGetActive() == this)
    {
        OnUpdateFrameMenu(TRUE, this, hMenuAlt);
        pFrame->DrawMenuBar();
    }
}

void CMDIChildWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    CMDIFrameWnd* pFrame = GetMDIFrame();
    if (pFrame != nullptr)
        pFrame->OnUpdateFrameTitle(bAddToTitle);
    if ((GetStyle() & FWS_ADDTOTITLE) == 0 || !bAddToTitle)
        return;
    CDocument* pDocument = GetActiveDocument();
    CString strText = pDocument != nullptr ? pDocument->GetTitle() : m_strTitle;
    // The second and later windows on one document are told apart by their numbers.
    if (m_nWindow > 0)
    {
        CString strNumber;
        strNumber.Format(_T(":%d"), m_nWindow);
        strText += strNumber;
    }
    AfxSetWindowText(m_hWnd, strText);
}

CWnd* CMDIChildWnd::GetMessageBar()
{
    CMDIFrameWnd* pFrame = GetMDIFrame();
    return pFrame != nullptr ? pFrame->GetMessageBar() : nullptr;
}

int CMDIChildWnd::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message)
{
    const int nResult = CFrameWnd::OnMouseActivate(pDesktopWnd, nHitTest, message);
    if (nResult == MA_NOACTIVATE || nResult == MA_NOACTIVATEANDEAT)
        return nResult;
    CMDIFrameWnd* pFrame = GetMDIFrame();
    if (pFrame != nullptr && pFrame->MDIGetActive() != this)
        MDIActivate();
    return nResult;
}

void CMDIChildWnd::OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu)
{
    // The child's system menu: its prompts go to the frame's status bar.
    if (CMDIFrameWnd* pFrame = GetMDIFrame())
        pFrame->SendMessage(WM_MENUSELECT, MAKEWPARAM(nItemID, nFlags), reinterpret_cast<LPARAM>(hSysMenu));
}

// The demonstration program. Until its own main frame exists, it shows the library's SDI frame with a toolbar,
// a docking pane, the status bar and the information-box view.
#include "mfc/mfc.h"

#include "docking/DockingControlBar.h"
#include "frames/FrameWnd.h"
#include "frames/InfoBox.h"
#include "frames/StatusBar.h"
#include "toolbars/ToolBar.h"
#include "toolbars/ToolbarButton.h"

namespace
{
constexpr UINT kIndicators[] = {0, 59137, 59138, 59139};
constexpr UINT kIdActionsPane = 1001;

// A docking pane whose client area is a list of what was done.
class CActionsPane : public CKVXPDockingControlBar
{
public:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct)
    {
        if (CKVXPDockingControlBar::OnCreate(lpCreateStruct) == -1)
            return -1;
        if (!m_wndList.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOINTEGRALHEIGHT, CRect(0, 0, 0, 0), this, 1))
            return -1;
        m_wndList.SetFont(CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT))));
        for (LPCWSTR lpszAction : {L"Started Stripwell", L"Docked the panes", L"Ready"})
            m_wndList.AddString(lpszAction);
        return 0;
    }

    afx_msg void OnSize(UINT nType, int cx, int cy)
    {
        CKVXPDockingControlBar::OnSize(nType, cx, cy);
        if (m_wndList.GetSafeHwnd() != nullptr)
            m_wndList.SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
    }

private:
    CListBox m_wndList;

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CActionsPane, CKVXPDockingControlBar)
    ON_WM_CREATE()
    ON_WM_SIZE()
END_MESSAGE_MAP()

class CStripwellFrame : public CKVXPFrameWnd
{
public:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct)
    {
        if (CKVXPFrameWnd::OnCreate(lpCreateStruct) == -1)
            return -1;
        GetDockManager()->EnableDockSides(CBRS_ALIGN_ANY);

        if (!m_wndToolBar.CreateToolbar(this, WS_CHILD | WS_VISIBLE | CBRS_TOP, AFX_IDW_TOOLBAR))
            return -1;
        m_wndToolBar.SetWindowText(L"Standard");
        static const struct
        {
            UINT nID;
            LPCWSTR lpszText;
        } kButtons[] = {{ID_FILE_NEW, L"New"}, {ID_FILE_OPEN, L"Open"}, {ID_FILE_SAVE, L"Save"}, {ID_APP_ABOUT, L"About"}};
        for (const auto& button : kButtons)
        {
            CKVXPToolbarButton item(button.nID, -1, button.lpszText);
            item.m_bText = TRUE;
            item.m_bImage = FALSE;
            m_wndToolBar.InsertButtonCopy(item);
        }
        RegisterBar(&m_wndToolBar);

        if (!m_wndStatusBar.Create(this))
            return -1;
        m_wndStatusBar.SetIndicators(kIndicators, static_cast<int>(std::size(kIndicators)));

        // Created after the status bar, so that the status bar keeps the full width of the frame.
        if (!m_wndActions.CreatePane(L"Recent actions", this, CRect(0, 0, 220, 200), TRUE, kIdActionsPane))
            return -1;
        m_wndActions.SetEnabledAlignment(CBRS_ALIGN_ANY);
        DockControlBar(&m_wndActions);
        return 0;
    }

    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override
    {
        CCreateContext context;
        if (pContext == nullptr)
        {
            context.m_pNewViewClass = RUNTIME_CLASS(CKVXPInfoBoxView);
            pContext = &context;
        }
        if (!CKVXPFrameWnd::OnCreateClient(lpcs, pContext))
            return FALSE;
        if (auto* pView = DYNAMIC_DOWNCAST(CKVXPInfoBoxView, GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE)))
        {
            pView->SetCaption(L"Stripwell sample application");
            pView->SetText(L"The library's frame with its toolbar, status bar and information-box view. "
                           L"The full sample joins once its panes and menus are built.",
                           FALSE);
            SetActiveView(pView);
        }
        return TRUE;
    }

private:
    CKVXPToolBar m_wndToolBar;
    CKVXPStatusBar m_wndStatusBar;
    CActionsPane m_wndActions;

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CStripwellFrame, CKVXPFrameWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

class CStripwellApp : public CWinApp
{
public:
    BOOL InitInstance() override
    {
        auto pFrame = new CStripwellFrame;  // a frame deletes itself when its window is destroyed
        if (!pFrame->Create(nullptr, L"Stripwell"))
            return FALSE;
        m_pMainWnd = pFrame;
        pFrame->RecalcLayout();
        pFrame->ShowWindow(m_nCmdShow);
        pFrame->UpdateWindow();
        return TRUE;
    }
};

CStripwellApp theApp;
}  // namespace

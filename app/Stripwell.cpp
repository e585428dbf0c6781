// The demonstration program. Until its own main frame exists, it shows the library's SDI frame with a toolbar,
// the status bar and the information-box view.
#include "mfc/mfc.h"

#include "frames/FrameWnd.h"
#include "frames/InfoBox.h"
#include "frames/StatusBar.h"
#include "toolbars/ToolBar.h"
#include "toolbars/ToolbarButton.h"

namespace
{
constexpr UINT kIndicators[] = {0, 59137, 59138, 59139};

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

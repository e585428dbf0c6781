// The library's SDI frame: keyboard routing through the helper, the embedded dock manager, the bar commands and
// the state it keeps through the workspace.
#include "frames/FrameWnd.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/Registry.h"
#include "core/WinApp.h"
#include "core/Workspace.h"
#include "docking/DockManager.h"
#include "tests/TestSupport.h"
#include "toolbars/ToolBar.h"

namespace
{
constexpr UINT kFrameCmdRefresh = 40101;
constexpr UINT kFrameCmdHelp = 40102;
constexpr UINT kFrameResource = 40100;
constexpr LPCWSTR kFrameCompanyKey = L"Harrowind\\FrameWndTest";
constexpr LPCWSTR kFrameProfile = L"Loomfield";
constexpr LPCWSTR kFrameProfileKey = L"SOFTWARE\\Harrowind\\FrameWndTest\\Loomfield";

void ReplaceFrameAppString(LPCTSTR& pszField, LPCWSTR lpszValue)
{
    free(const_cast<LPTSTR>(pszField));
    pszField = lpszValue != nullptr ? _wcsdup(lpszValue) : nullptr;
}

// An application with its own registry key; message boxes are recorded instead of shown.
class CFrameWndTestApp : public CKVXPWinApp
{
public:
    CFrameWndTestApp()
    {
        ReplaceFrameAppString(m_pszRegistryKey, kFrameCompanyKey);
        ReplaceFrameAppString(m_pszProfileName, kFrameProfile);
        SetRegistryBase(L"Workspace");
    }
    int DoMessageBox(LPCTSTR lpszPrompt, UINT, UINT) override
    {
        m_messages.push_back(lpszPrompt);
        return IDOK;
    }
    std::vector<CString> m_messages;
};

// Records the accelerators the helper reports and the commands that arrive. The test program has no menu
// resource, so the frame is loaded without one.
class CTestFrame : public CKVXPFrameWnd
{
public:
    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                LPCTSTR /*lpszMenuName*/, DWORD dwExStyle, CCreateContext* pContext) override
    {
        return CKVXPFrameWnd::Create(lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, nullptr, dwExStyle,
                                     pContext);
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == KVXM_ONPROCESSKEYBOARDACCELERATOR)
        {
            m_accelerators.push_back(static_cast<UINT>(wParam));
            return m_bAnswerAccelerators;
        }
        return CKVXPFrameWnd::WindowProc(message, wParam, lParam);
    }
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        if (nCode == static_cast<int>(CN_COMMAND) && pHandlerInfo == nullptr && nID >= kFrameCmdRefresh &&
            nID <= kFrameCmdHelp)
        {
            m_commands.push_back(nID);
            return TRUE;
        }
        return CKVXPFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }

    BOOL m_bAnswerAccelerators = TRUE;
    std::vector<UINT> m_accelerators;
    std::vector<UINT> m_commands;
};

// What a command-UI update asked for.
class CRecordingCmdUI : public CCmdUI
{
public:
    explicit CRecordingCmdUI(UINT nID) { m_nID = nID; }
    void Enable(BOOL bOn) override { m_nEnabled = bOn ? 1 : 0; }
    void SetCheck(int nCheck) override { m_nChecked = nCheck; }
    int m_nEnabled = -1;
    int m_nChecked = -1;
};

class FrameWndTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ::RegDeleteTreeW(HKEY_CURRENT_USER, kFrameProfileKey);
        m_pFrame = NewFrame();
        ASSERT_NE(m_pFrame, nullptr);
    }

    void TearDown() override
    {
        for (auto& pBar : m_toolbars)
        {
            if (pBar->GetSafeHwnd() != nullptr)
                pBar->DestroyWindow();
        }
        m_toolbars.clear();
        DestroyFrame(m_pFrame);
        CKVXPToolBar::SetCustomizeMode(FALSE);
        ::RegDeleteTreeW(HKEY_CURRENT_USER, kFrameProfileKey);
    }

    // Frames delete themselves with their window.
    static CTestFrame* NewFrame()
    {
        auto* pFrame = new CTestFrame;
        if (!pFrame->LoadFrame(kFrameResource, WS_OVERLAPPEDWINDOW))
            return nullptr;
        return pFrame;
    }

    static void DestroyFrame(CTestFrame*& pFrame)
    {
        if (pFrame != nullptr && ::IsWindow(pFrame->GetSafeHwnd()))
            pFrame->DestroyWindow();
        pFrame = nullptr;
    }

    void SetAccelerators()
    {
        ACCEL accels[] = {
            {FVIRTKEY, VK_F5, static_cast<WORD>(kFrameCmdRefresh)},
            {FVIRTKEY, VK_F1, static_cast<WORD>(kFrameCmdHelp)},
        };
        m_pFrame->m_hAccelTable = ::CreateAcceleratorTableW(accels, static_cast<int>(std::size(accels)));
        ASSERT_NE(m_pFrame->m_hAccelTable, nullptr);
    }

    BOOL PreTranslateKey(UINT nKey)
    {
        MSG msg = {m_pFrame->GetSafeHwnd(), WM_KEYDOWN, nKey, 1, 0, {0, 0}};
        return m_pFrame->PreTranslateMessage(&msg);
    }

    CKVXPToolBar* AddToolBar(UINT nID)
    {
        m_toolbars.push_back(std::make_unique<CKVXPToolBar>());
        CKVXPToolBar* pBar = m_toolbars.back().get();
        EXPECT_TRUE(pBar->CreateToolbar(m_pFrame, WS_CHILD | WS_VISIBLE | CBRS_TOP, nID));
        m_pFrame->RegisterBar(pBar);
        return pBar;
    }

    CFrameWndTestApp m_app;
    CTestFrame* m_pFrame = nullptr;
    std::vector<std::unique_ptr<CKVXPToolBar>> m_toolbars;
};
} // namespace

TEST_F(FrameWndTest, KeysTakeTheLibraryRoadExceptPlainF1)
{
    SetAccelerators();
    struct Case
    {
        UINT nKey;
        BOOL bAnswer;
        std::vector<UINT> accelerators;
        std::vector<UINT> commands;
    };
    const Case cases[] = {
        // The library reports the command; the frame's answer consumes the key.
        {VK_F5, TRUE, {kFrameCmdRefresh}, {}},
        // Unanswered, MFC's own translation turns it into the command.
        {VK_F5, FALSE, {kFrameCmdRefresh}, {kFrameCmdRefresh}},
        // A plain F1 never reaches the library.
        {VK_F1, TRUE, {}, {kFrameCmdHelp}},
    };
    for (const Case& c : cases)
    {
        m_pFrame->m_accelerators.clear();
        m_pFrame->m_commands.clear();
        m_pFrame->m_bAnswerAccelerators = c.bAnswer;
        EXPECT_TRUE(PreTranslateKey(c.nKey)) << c.nKey;
        EXPECT_EQ(m_pFrame->m_accelerators, c.accelerators) << c.nKey << " " << c.bAnswer;
        EXPECT_EQ(m_pFrame->m_commands, c.commands) << c.nKey << " " << c.bAnswer;
    }
}

TEST_F(FrameWndTest, EmbeddedDockManagerIsTheOneBarsFind)
{
    CKVXPDockManager* pManager = m_pFrame->GetDockManager();
    EXPECT_EQ(CKVXPDockManager::FindForFrame(m_pFrame), pManager);
    EXPECT_EQ(pManager->GetFrame(), m_pFrame);
    EXPECT_EQ(m_pFrame->GetHelper().m_pDockManager, pManager);
    EXPECT_NE(CKVXPFrameHelper::GetFrameList().Find(m_pFrame), nullptr);

    ASSERT_TRUE(pManager->EnableDockSides(CBRS_ALIGN_ANY));
    CKVXPToolBar* pBar = AddToolBar(AFX_IDW_TOOLBAR);
    EXPECT_EQ(pBar->GetDockManagerOfSite(), pManager);
    EXPECT_EQ(m_pFrame->GetControlBar(AFX_IDW_TOOLBAR), pBar);

    const HWND hFrame = m_pFrame->GetSafeHwnd();
    CTestFrame* pFrame = m_pFrame;
    DestroyFrame(m_pFrame);
    EXPECT_EQ(CKVXPFrameHelper::GetFrameList().Find(pFrame), nullptr);
    EXPECT_FALSE(::IsWindow(hFrame));
}

TEST_F(FrameWndTest, ViewCommandsToggleTheRegisteredBar)
{
    ASSERT_TRUE(m_pFrame->GetDockManager()->EnableDockSides(CBRS_ALIGN_ANY));
    CKVXPToolBar* pBar = AddToolBar(AFX_IDW_TOOLBAR);

    struct Step
    {
        UINT nID;
        BOOL bToggleFirst;
        int nEnabled;
        int nChecked;
    };
    const Step steps[] = {
        {ID_VIEW_TOOLBAR, FALSE, -1, 1},
        {ID_VIEW_TOOLBAR, TRUE, -1, 0},
        {ID_VIEW_TOOLBAR, TRUE, -1, 1},
        // No bar of that id: the item is disabled.
        {ID_VIEW_STATUS_BAR, FALSE, 0, -1},
    };
    for (const Step& step : steps)
    {
        if (step.bToggleFirst)
            m_pFrame->SendMessage(WM_COMMAND, step.nID, 0);
        CRecordingCmdUI cmdUI(step.nID);
        EXPECT_TRUE(m_pFrame->OnCmdMsg(step.nID, static_cast<int>(CN_UPDATE_COMMAND_UI), &cmdUI, nullptr));
        EXPECT_EQ(cmdUI.m_nEnabled, step.nEnabled) << step.nID;
        EXPECT_EQ(cmdUI.m_nChecked, step.nChecked) << step.nID;
    }
    // The test frame itself stays hidden: the bar's own style tells whether it is shown.
    EXPECT_NE(pBar->GetStyle() & WS_VISIBLE, 0u);
}

TEST_F(FrameWndTest, CommandsWaitWhileToolbarsAreCustomized)
{
    CKVXPToolBar::SetCustomizeMode(TRUE);
    m_pFrame->SendMessage(WM_COMMAND, kFrameCmdRefresh, 0);
    EXPECT_TRUE(m_pFrame->m_commands.empty());

    CKVXPToolBar::SetCustomizeMode(FALSE);
    m_pFrame->SendMessage(WM_COMMAND, kFrameCmdRefresh, 0);
    EXPECT_EQ(m_pFrame->m_commands, std::vector<UINT>{kFrameCmdRefresh});
}

TEST_F(FrameWndTest, UserToolbarMessagesCreateAndDeleteBars)
{
    ASSERT_TRUE(m_pFrame->GetDockManager()->EnableDockSides(CBRS_ALIGN_ANY));
    m_pFrame->GetHelper().InitUserToolbars(nullptr, 1000, 1002);
    EXPECT_EQ(m_pFrame->SendMessage(KVXTOOLBAR_POPUPMENU), TRUE);

    std::vector<CKVXPToolBar*> bars;
    for (LPCWSTR lpszName : {L"First", L"Second", L"Third"})
    {
        auto* pBar = reinterpret_cast<CKVXPToolBar*>(
            m_pFrame->SendMessage(KVXTOOLBAR_CREATE, 0, reinterpret_cast<LPARAM>(lpszName)));
        ASSERT_NE(pBar, nullptr);
        CString strName;
        pBar->GetWindowText(strName);
        EXPECT_EQ(strName, lpszName);
        bars.push_back(pBar);
    }
    EXPECT_EQ(m_pFrame->SendMessage(KVXTOOLBAR_CREATE, 0, reinterpret_cast<LPARAM>(L"Fourth")), 0);
    ASSERT_EQ(m_app.m_messages.size(), 1u);
    EXPECT_EQ(m_app.m_messages[0], L"You cannot create more than 3 user-defined toolbars!");

    EXPECT_NE(m_pFrame->SendMessage(KVXTOOLBAR_DELETE, 0, reinterpret_cast<LPARAM>(bars[1])), 0);
    EXPECT_EQ(m_pFrame->GetHelper().GetUserToolbars().GetCount(), 2);
}

TEST_F(FrameWndTest, PlacementPersistsFromCloseToTheNextLoad)
{
    const CRect rectSaved(110, 90, 610, 470);
    m_pFrame->MoveWindow(rectSaved);
    const HWND hFrame = m_pFrame->GetSafeHwnd();
    m_pFrame->SendMessage(WM_CLOSE);
    EXPECT_FALSE(::IsWindow(hFrame));
    m_pFrame = nullptr;

    CString strPath = GetWorkspace()->GetRegSectionPath(L"");
    EXPECT_NE(strPath.Find(kFrameProfileKey), -1) << static_cast<LPCWSTR>(strPath);

    m_pFrame = NewFrame();
    ASSERT_NE(m_pFrame, nullptr);
    WINDOWPLACEMENT placement = {};
    placement.length = sizeof(placement);
    ASSERT_TRUE(m_pFrame->GetWindowPlacement(&placement));
    EXPECT_EQ(CRect(placement.rcNormalPosition), rectSaved);
}

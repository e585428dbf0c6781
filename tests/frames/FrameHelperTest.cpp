// The frame helper inside a frame that forwards its messages the way the library's frames do.
#include "frames/FrameHelper.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "docking/DockManager.h"
#include "toolbars/ToolBar.h"

namespace
{
constexpr UINT kCmdRefresh = 40001;
constexpr UINT kCmdHelp = 40002;
constexpr UINT kCmdBold = 40003;

// Forwards keyboard pre-translation and its life cycle to the helper, as the library's frames do, and records
// what reaches it.
class CHelperTestFrame : public CFrameWnd
{
public:
    CHelperTestFrame() : m_helper(this) {}

    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if ((pMsg->message == WM_KEYDOWN || pMsg->message == WM_SYSKEYDOWN) &&
            !CKVXPFrameHelper::IsPlainF1KeyDown(pMsg))
        {
            BOOL bProcessAccel = TRUE;
            if (m_helper.ProcessKeyboard(static_cast<int>(pMsg->wParam), &bProcessAccel))
                return TRUE;
            if (!bProcessAccel)
                return FALSE;
        }
        return CFrameWnd::PreTranslateMessage(pMsg);
    }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == KVXM_ONPROCESSKEYBOARDACCELERATOR)
        {
            m_accelerators.push_back(static_cast<UINT>(wParam));
            return m_bAnswerAccelerators;
        }
        if (message == WM_CREATE)
            CKVXPFrameHelper::AddFrame(this);
        if (message == WM_DESTROY)
        {
            CKVXPFrameHelper::RemoveFrame(this);
            m_helper.OnDestroyFrame();
        }
        return CFrameWnd::WindowProc(message, wParam, lParam);
    }

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        m_commands.push_back(LOWORD(wParam));
        return CFrameWnd::OnCommand(wParam, lParam);
    }

    CKVXPFrameHelper m_helper;
    BOOL m_bAnswerAccelerators = TRUE;
    std::vector<UINT> m_accelerators;
    std::vector<UINT> m_commands;
};

class FrameHelperTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The frame deletes itself when its window is destroyed.
        m_pFrame = new CHelperTestFrame;
        ASSERT_TRUE(m_pFrame->Create(nullptr, L"Frame helper test", WS_OVERLAPPEDWINDOW, CRect(20, 20, 520, 420)));
        ACCEL accels[] = {
            {FVIRTKEY, VK_F5, static_cast<WORD>(kCmdRefresh)},
            {FVIRTKEY, VK_F1, static_cast<WORD>(kCmdHelp)},
        };
        m_pFrame->m_hAccelTable = ::CreateAcceleratorTableW(accels, static_cast<int>(std::size(accels)));
        ASSERT_NE(m_pFrame->m_hAccelTable, nullptr);
    }

    void TearDown() override
    {
        if (m_pFrame == nullptr)
            return;
        const HACCEL hAccel = m_pFrame->m_hAccelTable;
        m_pFrame->m_hAccelTable = nullptr;
        m_pFrame->DestroyWindow();
        m_pFrame = nullptr;
        ::DestroyAcceleratorTable(hAccel);
    }

    MSG KeyDown(UINT nKey, LPARAM lParam = 1) const
    {
        MSG msg = {};
        msg.hwnd = m_pFrame->GetSafeHwnd();
        msg.message = WM_KEYDOWN;
        msg.wParam = nKey;
        msg.lParam = lParam;
        return msg;
    }

    CHelperTestFrame* m_pFrame = nullptr;
};
} // namespace

TEST_F(FrameHelperTest, AcceleratorReachesTheFrameAsRegisteredMessageFirst)
{
    struct Case
    {
        BOOL bFrameAnswers;
        BOOL bConsumed;
        std::vector<UINT> commands;
    };
    // A frame that answers keeps the key from MFC; one that does not lets MFC turn it into WM_COMMAND.
    const Case cases[] = {
        {TRUE, TRUE, {}},
        {FALSE, TRUE, {kCmdRefresh}},
    };
    for (const Case& c : cases)
    {
        m_pFrame->m_bAnswerAccelerators = c.bFrameAnswers;
        m_pFrame->m_accelerators.clear();
        m_pFrame->m_commands.clear();
        MSG msg = KeyDown(VK_F5);
        EXPECT_EQ(m_pFrame->PreTranslateMessage(&msg), c.bConsumed);
        EXPECT_EQ(m_pFrame->m_accelerators, std::vector<UINT>{kCmdRefresh});
        EXPECT_EQ(m_pFrame->m_commands, c.commands);
    }
    EXPECT_EQ(::RegisterWindowMessageW(L"KVXM_ONPROCESSKEYBOARDACCELERATOR"), KVXM_ONPROCESSKEYBOARDACCELERATOR);
}

TEST_F(FrameHelperTest, PlainF1BypassesTheLibrary)
{
    MSG msg = KeyDown(VK_F1);
    ASSERT_TRUE(CKVXPFrameHelper::IsPlainF1KeyDown(&msg));
    EXPECT_TRUE(m_pFrame->PreTranslateMessage(&msg));
    EXPECT_TRUE(m_pFrame->m_accelerators.empty());
    EXPECT_EQ(m_pFrame->m_commands, std::vector<UINT>{kCmdHelp});

    // An auto-repeated F1 or another key is not the plain F1.
    MSG repeat = KeyDown(VK_F1, 1 | (1 << 30));
    EXPECT_FALSE(CKVXPFrameHelper::IsPlainF1KeyDown(&repeat));
    MSG other = KeyDown(VK_F5);
    EXPECT_FALSE(CKVXPFrameHelper::IsPlainF1KeyDown(&other));
    other.message = WM_KEYUP;
    other.wParam = VK_F1;
    EXPECT_FALSE(CKVXPFrameHelper::IsPlainF1KeyDown(&other));
}

TEST_F(FrameHelperTest, KeysWithoutACommandOrInADisabledFrameAreLeftAlone)
{
    BOOL bProcessAccel = FALSE;
    EXPECT_FALSE(m_pFrame->m_helper.ProcessKeyboard(0, &bProcessAccel));
    EXPECT_FALSE(m_pFrame->m_helper.ProcessKeyboard('Q', &bProcessAccel));
    EXPECT_TRUE(bProcessAccel);

    m_pFrame->EnableWindow(FALSE);
    bProcessAccel = FALSE;
    EXPECT_FALSE(m_pFrame->m_helper.ProcessKeyboard(VK_F5, &bProcessAccel));
    EXPECT_FALSE(bProcessAccel);
    EXPECT_TRUE(m_pFrame->m_accelerators.empty());
    m_pFrame->EnableWindow(TRUE);
}

TEST_F(FrameHelperTest, LookupMatchesTheKeyWithItsModifiers)
{
    struct Case
    {
        UINT nKey;
        BYTE fModifiers;
        UINT nExpected;
    };
    const Case cases[] = {
        {VK_F5, 0, kCmdRefresh},
        {VK_F5, FSHIFT, 0},
        {VK_F5, FCONTROL | FALT, 0},
        {'B', FCONTROL, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(m_pFrame->m_helper.FindAcceleratorCommand(c.nKey, c.fModifiers), c.nExpected) << c.nKey;

    ACCEL accelBold[] = {{FVIRTKEY | FCONTROL, 'B', static_cast<WORD>(kCmdBold)}};
    const HACCEL hOld = m_pFrame->m_hAccelTable;
    m_pFrame->m_hAccelTable = ::CreateAcceleratorTableW(accelBold, 1);
    EXPECT_EQ(m_pFrame->m_helper.FindAcceleratorCommand('B', FCONTROL), kCmdBold);
    EXPECT_EQ(m_pFrame->m_helper.FindAcceleratorCommand('B', 0), 0u);
    ::DestroyAcceleratorTable(m_pFrame->m_hAccelTable);
    m_pFrame->m_hAccelTable = hOld;
}

TEST_F(FrameHelperTest, FrameJoinsTheListAtCreationAndLeavesAtDestruction)
{
    const HWND hWnd = m_pFrame->GetSafeHwnd();
    auto isListed = [hWnd]() {
        const CList<CFrameWnd*, CFrameWnd*>& lstFrames = CKVXPFrameHelper::GetFrameList();
        for (POSITION pos = lstFrames.GetHeadPosition(); pos != nullptr;)
        {
            if (AfxGetSafeHwnd(lstFrames.GetNext(pos)) == hWnd)
                return true;
        }
        return false;
    };
    EXPECT_TRUE(isListed());
    const HACCEL hAccel = m_pFrame->m_hAccelTable;
    m_pFrame->m_hAccelTable = nullptr;
    m_pFrame->DestroyWindow();
    m_pFrame = nullptr;
    ::DestroyAcceleratorTable(hAccel);
    EXPECT_FALSE(isListed());
}

TEST_F(FrameHelperTest, FocusCyclesBetweenTheViewAndTheFocusablePanes)
{
    // Without a dock manager or a focus nothing cycles.
    EXPECT_FALSE(m_pFrame->m_helper.CycleFocusPanes(FALSE, m_pFrame));

    CKVXPDockManager* pManager = CKVXPDockManager::Create(m_pFrame);
    ASSERT_NE(pManager, nullptr);
    m_pFrame->m_helper.m_pDockManager = pManager;
    m_pFrame->ShowWindow(SW_SHOW);
    m_pFrame->SetFocus();
    // Only the frame itself is in the cycle: nothing to move to.
    EXPECT_FALSE(m_pFrame->m_helper.CycleFocusPanes(FALSE, m_pFrame));
    m_pFrame->m_helper.m_pDockManager = nullptr;
    CKVXPDockManager::Destroy(m_pFrame);
}

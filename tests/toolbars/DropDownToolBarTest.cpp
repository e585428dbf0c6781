// Drop-down toolbar buttons under Wine: the current command, the delayed popup frame with its copy of the source
// toolbar, choosing from it, closing it, its place on the screen and the button's archive.
#include "mfc/mfc.h"

#include <gtest/gtest.h>

#include "../TestSupport.h"
#include "ToolbarTestSupport.h"
#include "core/Utilities.h"
#include "toolbars/DropDownFrame.h"
#include "toolbars/DropDownToolBar.h"
#include "toolbars/DropDownToolbarButton.h"
#include "toolbars/ToolbarMenuButton.h"

namespace
{
constexpr UINT kCmdX = 42100;
constexpr UINT kCmdA = 42101;
constexpr UINT kCmdB = 42102;
constexpr UINT kCmdC = 42103;
constexpr UINT kSourceBarId = 0xE880;
constexpr UINT kHostBarId = 0xE881;

class DropDownToolBarTest : public ToolbarFrameTest
{
public:
    void SetUp() override
    {
        ToolbarFrameTest::SetUp();
        // Commands without a handler are disabled by the command-UI pass.
        m_pFrame->m_handled = {kCmdX, kCmdA, kCmdB, kCmdC};
        m_pSource = AddToolbar<CKVXPDropDownToolBar>(
            kSourceBarId, {{kCmdA, 0, L"Line"}, {kSeparatorId, -1, nullptr}, {kCmdB, 1, L"Arrow"}, {kCmdC, 2, L"Box"}},
            FALSE);
        m_pSource->ShowWindow(SW_HIDE);
        m_pHost = AddToolbar<CKVXPToolBar>(kHostBarId, {{kCmdX, 0, L"X"}}, FALSE);
        m_pButton = new CKVXPDropDownToolbarButton(L"Shapes", m_pSource);
        m_pHost->InsertButtonObject(m_pButton, -1);
        m_pDockManager->DockBarToSite(m_pHost, KVXP_IDW_DOCKBAR_TOP);
        m_pDockManager->RecalcLayout();
        m_pHost->UpdateLayout();
        m_iButton = m_pHost->IndexOfButton(m_pButton);
        // The frame's closing ends the host's press at the cursor: keep the cursor off the bars.
        SetCursorPosAndWait(::GetSystemMetrics(SM_CXSCREEN) - 2, ::GetSystemMetrics(SM_CYSCREEN) - 2);
    }

    CPoint ButtonCenter() const { return m_pButton->m_rect.CenterPoint(); }

    void Press()
    {
        m_pHost->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, PointParam(ButtonCenter()));
    }

    // What the drop-down delay does when it has passed.
    void DelayPassed()
    {
        CKVXPDropDownToolbarButton::DropDownTimerProc(m_pHost->GetSafeHwnd(), WM_TIMER,
                                                      CKVXPDropDownToolbarButton::kDropDownTimerId, 0);
    }

    CKVXPDropDownFrame* Open()
    {
        Press();
        DelayPassed();
        return m_pButton->GetDropDownFrame();
    }

    size_t CountCommands(UINT nID) const
    {
        size_t n = 0;
        for (const auto& rec : m_pFrame->m_commands)
            n += rec.nID == nID ? 1 : 0;
        return n;
    }

    CKVXPDropDownToolBar* m_pSource = nullptr;
    CKVXPToolBar* m_pHost = nullptr;
    CKVXPDropDownToolbarButton* m_pButton = nullptr;
    int m_iButton = -1;
};
} // namespace

TEST_F(DropDownToolBarTest, ShowsDefaultCommandAndShortClickSendsIt)
{
    ASSERT_GE(m_iButton, 0);
    EXPECT_EQ(m_pButton->m_nID, kCmdA);
    EXPECT_EQ(m_pButton->GetCurrentImage(), 0);
    EXPECT_EQ(m_pButton->GetCurrentText(), CString(L"Line"));
    EXPECT_FALSE(m_pButton->m_bText);
    EXPECT_TRUE(m_pButton->m_strText.IsEmpty());
    EXPECT_GT(m_pButton->m_rect.Width(), 0);

    Press();
    EXPECT_TRUE(m_pButton->IsDropDownPending());
    EXPECT_EQ(CKVXPDropDownToolbarButton::GetPendingButton(), m_pButton);
    m_pHost->SendMessage(WM_LBUTTONUP, 0, PointParam(ButtonCenter()));
    PumpMessages();

    EXPECT_FALSE(m_pButton->IsDropDownPending());
    EXPECT_EQ(CKVXPDropDownToolbarButton::GetPendingButton(), nullptr);
    EXPECT_EQ(m_pButton->GetDropDownFrame(), nullptr);
    EXPECT_EQ(CountCommands(kCmdA), 1u);
}

TEST_F(DropDownToolBarTest, HoldOpensFrameAndChosenButtonBecomesCurrentCommand)
{
    CKVXPDropDownFrame* pFrame = Open();
    ASSERT_NE(pFrame, nullptr);
    const HWND hWndFrame = pFrame->GetSafeHwnd();
    ASSERT_TRUE(::IsWindowVisible(hWndFrame));
    EXPECT_FALSE(m_pButton->IsDropDownPending());

    CKVXPDropDownToolBar* pCopy = pFrame->GetToolBar();
    ASSERT_NE(pCopy, nullptr);
    EXPECT_NE(pCopy, m_pSource);
    EXPECT_EQ(::GetCapture(), pCopy->GetSafeHwnd());
    EXPECT_EQ(pCopy->GetOwner(), m_pSource->GetOwner());
    EXPECT_EQ(pCopy->GetControlBarStyle() & CBRS_GRIPPER, 0u);
    ASSERT_EQ(pCopy->GetButtonCount(), m_pSource->GetButtonCount());
    for (int i = 0; i < pCopy->GetButtonCount(); i++)
        EXPECT_EQ(pCopy->GetButtonAt(i), m_pSource->GetButtonAt(i));

    // Under a horizontal host bar the frame hangs from the button and lists the buttons in a column.
    CRect rectButton = m_pButton->m_rect;
    m_pHost->ClientToScreen(rectButton);
    CRect rectFrame;
    pFrame->GetWindowRect(rectFrame);
    EXPECT_EQ(rectFrame.top, rectButton.bottom);
    EXPECT_EQ(rectFrame.left, rectButton.left - 1);
    CKVXPToolbarButton* pLine = pCopy->GetButtonAt(0);
    CKVXPToolbarButton* pArrow = pCopy->GetButtonAt(2);
    EXPECT_GT(pArrow->m_rect.top, pLine->m_rect.top);

    pCopy->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, PointParam(pArrow->m_rect.CenterPoint()));
    EXPECT_NE(pArrow->m_nStyle & TBBS_PRESSED, 0u);
    pCopy->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, PointParam(pLine->m_rect.CenterPoint()));
    EXPECT_EQ(pArrow->m_nStyle & TBBS_PRESSED, 0u);
    EXPECT_NE(pLine->m_nStyle & TBBS_PRESSED, 0u);
    pCopy->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, PointParam(pArrow->m_rect.CenterPoint()));
    pCopy->SendMessage(WM_LBUTTONUP, 0, PointParam(pArrow->m_rect.CenterPoint()));
    PumpMessages();

    EXPECT_FALSE(::IsWindow(hWndFrame));
    EXPECT_EQ(m_pButton->GetDropDownFrame(), nullptr);
    EXPECT_EQ(m_pButton->m_nStyle & TBBS_PRESSED, 0u);
    EXPECT_EQ(CountCommands(kCmdB), 1u);
    EXPECT_EQ(m_pButton->m_nID, kCmdB);
    EXPECT_EQ(m_pButton->GetCurrentImage(), 1);
    EXPECT_EQ(m_pButton->GetCurrentText(), CString(L"Arrow"));

    // The copy gave the borrowed buttons back untouched.
    ASSERT_EQ(m_pSource->GetButtonCount(), 4);
    EXPECT_EQ(m_pSource->GetButtonAt(2), pArrow);
    EXPECT_EQ(pArrow->m_nID, kCmdB);
    EXPECT_EQ(pArrow->m_nStyle & TBBS_PRESSED, 0u);

    // A short click now sends the chosen command.
    Press();
    m_pHost->SendMessage(WM_LBUTTONUP, 0, PointParam(ButtonCenter()));
    PumpMessages();
    EXPECT_EQ(CountCommands(kCmdB), 2u);
    EXPECT_EQ(CountCommands(kCmdA), 0u);
}

TEST_F(DropDownToolBarTest, WaysOfClosingTheFrameSendNoCommand)
{
    struct Case
    {
        const char* name;
        void (*close)(DropDownToolBarTest* pTest, CKVXPDropDownFrame* pFrame);
    };
    const Case cases[] = {
        {"release outside the copy",
         [](DropDownToolBarTest*, CKVXPDropDownFrame* pFrame) {
             pFrame->GetToolBar()->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(-20, -20));
         }},
        {"application deactivated",
         [](DropDownToolBarTest*, CKVXPDropDownFrame* pFrame) { pFrame->SendMessage(WM_ACTIVATEAPP, FALSE, 0); }},
        {"close request of the host", [](DropDownToolBarTest* pTest, CKVXPDropDownFrame*) {
             EXPECT_TRUE(pTest->m_pButton->CloseDropDown());
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CKVXPDropDownFrame* pFrame = Open();
        ASSERT_NE(pFrame, nullptr);
        const HWND hWndFrame = pFrame->GetSafeHwnd();
        c.close(this, pFrame);
        PumpMessages();
        EXPECT_FALSE(::IsWindow(hWndFrame));
        EXPECT_EQ(m_pButton->GetDropDownFrame(), nullptr);
        EXPECT_FALSE(m_pButton->CloseDropDown());
        // A close asked for by the host leaves the host's own press to the host.
        m_pHost->SendMessage(WM_CANCELMODE);
        EXPECT_EQ(m_pButton->m_nStyle & TBBS_PRESSED, 0u);
        EXPECT_EQ(m_pSource->GetButtonCount(), 4);
    }
    EXPECT_TRUE(m_pFrame->m_commands.empty());
}

TEST_F(DropDownToolBarTest, FrameStaysInsideTheWorkAreaNearItsCorner)
{
    CRect rectWork;
    GetUtilities()->GetMonitorRect(&rectWork, CPoint(0, 0), TRUE);
    CRect rectButton = m_pButton->m_rect;
    m_pHost->ClientToScreen(rectButton);
    CRect rectMain;
    m_pFrame->GetWindowRect(rectMain);
    // Put the button's bottom-right corner two pixels inside the work area's corner.
    m_pFrame->SetWindowPos(nullptr, rectMain.left + (rectWork.right - 2 - rectButton.right),
                           rectMain.top + (rectWork.bottom - 2 - rectButton.bottom), 0, 0,
                           SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);

    CKVXPDropDownFrame* pFrame = Open();
    ASSERT_NE(pFrame, nullptr);
    CRect rectFrame;
    pFrame->GetWindowRect(rectFrame);
    EXPECT_LE(rectFrame.right, rectWork.right);
    EXPECT_LE(rectFrame.bottom, rectWork.bottom);
    EXPECT_GE(rectFrame.left, rectWork.left);
    EXPECT_GE(rectFrame.top, rectWork.top);
    EXPECT_TRUE(m_pButton->CloseDropDown());
    PumpMessages();
}

TEST_F(DropDownToolBarTest, ArchiveFindsItsSourceByResourceId)
{
    m_pSource->m_uiOriginalResID = 0x4321;
    m_pButton->SetDefaultCommand(kCmdC);
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        m_pButton->Serialize(ar);
        ar.Close();
    }

    struct Case
    {
        UINT uiResID;
        bool bFound;
    };
    for (const Case& c : {Case{0x4321, true}, Case{0x9999, false}})
    {
        SCOPED_TRACE(c.uiResID);
        m_pSource->m_uiOriginalResID = c.uiResID;
        file.SeekToBegin();
        CKVXPDropDownToolbarButton loaded;
        {
            CArchive ar(&file, CArchive::load);
            loaded.Serialize(ar);
        }
        EXPECT_EQ(loaded.GetName(), CString(L"Shapes"));
        EXPECT_EQ(loaded.m_nID, kCmdC);
        EXPECT_EQ(loaded.GetCurrentImage(), 2);
        if (c.bFound)
        {
            EXPECT_EQ(loaded.GetSourceBar(), m_pSource);
            EXPECT_EQ(loaded.GetCurrentText(), CString(L"Box"));
        }
        else
        {
            // Without its source the button opens nothing.
            EXPECT_EQ(loaded.GetSourceBar(), nullptr);
            EXPECT_FALSE(loaded.ShowDropDown(m_pHost));
        }
    }
}

TEST_F(DropDownToolBarTest, MenuCopyListsTheSourceCommands)
{
    CKVXPToolbarMenuButton menuButton;
    ASSERT_TRUE(m_pButton->CopyToMenuButton(menuButton));
    EXPECT_EQ(menuButton.m_nID, 0u);
    EXPECT_EQ(menuButton.m_strText, CString(L"Shapes"));
    EXPECT_FALSE(menuButton.m_bImage);
    const CObList& items = menuButton.GetCommands();
    ASSERT_EQ(items.GetCount(), 4);
    const UINT expected[] = {kCmdA, 0, kCmdB, kCmdC};
    int i = 0;
    for (POSITION pos = items.GetHeadPosition(); pos != nullptr; i++)
    {
        const auto* pItem = static_cast<const CKVXPToolbarButton*>(items.GetNext(pos));
        EXPECT_EQ(pItem->m_nID, expected[i]);
        EXPECT_EQ(pItem->IsSeparator(), expected[i] == 0);
    }

    CKVXPDropDownToolbarButton orphan;
    EXPECT_FALSE(orphan.CopyToMenuButton(menuButton));
}

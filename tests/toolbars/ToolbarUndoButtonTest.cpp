// The undo button: the owner fills its list just before it drops and may refuse it; moving down the list selects
// a run from the first action and a click hands its length to the owner.
#include "mfc/mfc.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/toolbars/ToolbarTestSupport.h"
#include "toolbars/PopupMenu.h"
#include "toolbars/controls/ToolbarUndoButton.h"

namespace
{
constexpr UINT kUndoCmd = 57643;
constexpr UINT kUndoBarId = 731;

// The owner of the toolbar: fills the list it is asked for and records the choices it hears of.
class CUndoOwnerWnd : public CWnd
{
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == KVXM_ON_BEFORE_SHOW_UNDO_ACTIONS_LIST)
        {
            auto* pButton = reinterpret_cast<CKVXPToolbarUndoButton*>(lParam);
            for (LPCWSTR lpszAction : m_actions)
                pButton->AddAction(lpszAction);
            return m_lRefuse;
        }
        if (message == KVXM_ON_SELECT_UNDO_ACTIONS)
        {
            EXPECT_EQ(wParam, kUndoCmd);
            m_choices.push_back(reinterpret_cast<CKVXPToolbarUndoButton*>(lParam)->GetSelectedCount());
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }

    std::vector<LPCWSTR> m_actions;
    LRESULT m_lRefuse = 0;
    std::vector<int> m_choices;
};

class ToolbarUndoButtonTest : public ToolbarFrameTest
{
protected:
    void SetUp() override
    {
        ToolbarFrameTest::SetUp();
        m_pFrame->ShowWindow(SW_SHOW);
        ASSERT_TRUE(m_owner.CreateEx(0, AfxRegisterWndClass(0), L"Undo owner", WS_POPUP, CRect(0, 0, 10, 10),
                                     nullptr, 0));
        m_pBar = AddToolbar(kUndoBarId, {});
        m_pBar->InsertButtonObject(new CKVXPToolbarUndoButton(kUndoCmd, L"Undo", 0));
        m_pBar->SetOwner(&m_owner);
        m_pButton = DYNAMIC_DOWNCAST(CKVXPToolbarUndoButton, m_pBar->GetButtonAt(0));
        ASSERT_NE(m_pButton, nullptr);
        m_pDockManager->RecalcLayout();
    }

    void TearDown() override
    {
        if (m_pButton != nullptr && m_pButton->GetPopupMenu() != nullptr)
            m_pButton->CancelPopupState();
        PumpMessages();
        ToolbarFrameTest::TearDown();
        if (m_owner.GetSafeHwnd() != nullptr)
            m_owner.DestroyWindow();
    }

    CKVXPUndoListBox* Open()
    {
        m_pButton->OpenPopupMenu(m_pBar);
        PumpMessages();
        auto* pPopup = DYNAMIC_DOWNCAST(CKVXPUndoPopupMenu, m_pButton->GetPopupMenu());
        return pPopup != nullptr ? &pPopup->GetUndoBar().GetListBox() : nullptr;
    }

    static CPoint ItemPoint(CKVXPUndoListBox* pList, int nItem)
    {
        CRect rectItem;
        pList->GetItemRect(nItem, rectItem);
        return rectItem.CenterPoint();
    }

    static std::vector<int> Selected(CKVXPUndoListBox* pList)
    {
        std::vector<int> selected;
        for (int i = 0; i < pList->GetCount(); i++)
        {
            if (pList->GetSel(i) > 0)
                selected.push_back(i);
        }
        return selected;
    }

    CUndoOwnerWnd m_owner;
    CKVXPToolBar* m_pBar = nullptr;
    CKVXPToolbarUndoButton* m_pButton = nullptr;
};

TEST_F(ToolbarUndoButtonTest, OwnerThatRefusesOrGivesNothingGetsNoPopup)
{
    m_owner.m_actions = {L"Typing", L"Delete"};
    m_owner.m_lRefuse = 1;
    EXPECT_EQ(Open(), nullptr);
    EXPECT_EQ(m_pButton->GetPopupMenu(), nullptr);

    m_owner.m_actions.clear();
    m_owner.m_lRefuse = 0;
    EXPECT_EQ(Open(), nullptr);
    EXPECT_EQ(m_pButton->GetPopupMenu(), nullptr);
}

TEST_F(ToolbarUndoButtonTest, ListShowsTheOwnersActionsAndAlwaysDrawsTheArrow)
{
    EXPECT_TRUE(m_pButton->IsDrawingDownArrow());
    m_owner.m_actions = {L"Typing", L"Delete", L"Paste"};
    CKVXPUndoListBox* pList = Open();
    ASSERT_NE(pList, nullptr);
    ASSERT_EQ(pList->GetCount(), 3);
    CString strItem;
    pList->GetText(2, strItem);
    EXPECT_STREQ(strItem, L"Paste");
    EXPECT_TRUE(Selected(pList).empty());
}

TEST_F(ToolbarUndoButtonTest, HoveringSelectsARunFromTheFirstAction)
{
    m_owner.m_actions = {L"Typing", L"Delete", L"Paste", L"Bold", L"Indent"};
    CKVXPUndoListBox* pList = Open();
    ASSERT_NE(pList, nullptr);
    auto* pPopup = DYNAMIC_DOWNCAST(CKVXPUndoPopupMenu, m_pButton->GetPopupMenu());

    pList->SendMessage(WM_MOUSEMOVE, 0, PointParam(ItemPoint(pList, 2)));
    EXPECT_EQ(Selected(pList), (std::vector<int>{0, 1, 2}));
    EXPECT_STREQ(pPopup->GetUndoBar().GetLabel(), L"Undo 3 Actions");

    pList->SendMessage(WM_MOUSEMOVE, 0, PointParam(ItemPoint(pList, 4)));
    EXPECT_EQ(Selected(pList), (std::vector<int>{0, 1, 2, 3, 4}));

    pList->SendMessage(WM_MOUSEMOVE, 0, PointParam(ItemPoint(pList, 0)));
    EXPECT_EQ(Selected(pList), (std::vector<int>{0}));
    EXPECT_STREQ(pPopup->GetUndoBar().GetLabel(), L"Undo 1 Action");
}

TEST_F(ToolbarUndoButtonTest, ReleaseOnAnItemHandsTheCountToTheOwnerAndCloses)
{
    m_owner.m_actions = {L"Typing", L"Delete", L"Paste", L"Bold"};
    CKVXPUndoListBox* pList = Open();
    ASSERT_NE(pList, nullptr);
    const HWND hWndPopup = m_pButton->GetPopupMenu()->GetSafeHwnd();

    // Below the last item lies no item: nothing is chosen and the list stays.
    CRect rectClient;
    pList->GetClientRect(rectClient);
    const CPoint ptEmpty(rectClient.CenterPoint().x, rectClient.bottom - 2);
    pList->SendMessage(WM_MOUSEMOVE, 0, PointParam(ItemPoint(pList, 1)));
    pList->SendMessage(WM_LBUTTONUP, 0, PointParam(ptEmpty));
    EXPECT_EQ(Selected(pList), (std::vector<int>{0, 1}));
    PumpMessages();
    EXPECT_TRUE(::IsWindow(hWndPopup));
    EXPECT_TRUE(m_owner.m_choices.empty());

    pList->SendMessage(WM_MOUSEMOVE, 0, PointParam(ItemPoint(pList, 2)));
    EXPECT_EQ(Selected(pList), (std::vector<int>{0, 1, 2}));
    pList->SendMessage(WM_LBUTTONUP, 0, PointParam(ItemPoint(pList, 2)));
    PumpMessages();
    EXPECT_FALSE(::IsWindow(hWndPopup));
    EXPECT_EQ(m_pButton->GetSelectedCount(), 3);
    EXPECT_EQ(m_owner.m_choices, (std::vector<int>{3}));
}

TEST_F(ToolbarUndoButtonTest, ChoiceWithoutAWindowTellsNobody)
{
    CKVXPToolbarUndoButton loose(kUndoCmd, L"Undo", 0);
    EXPECT_FALSE(loose.OnSelectActions(2));
    EXPECT_EQ(loose.GetSelectedCount(), 2);
}
}  // namespace

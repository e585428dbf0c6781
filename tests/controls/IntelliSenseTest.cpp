// The completion popup of the syntax edit control: its size and place, the best match while typing, and closing.
#include "mfc/mfc.h"

#include <gtest/gtest.h>

#include "controls/extended/EditCtrl.h"
#include "controls/extended/IntelliSenseWnd.h"
#include "tests/TestSupport.h"

namespace
{
constexpr UINT kCompletionEditId = 1702;

class IntelliSenseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_frame.Create(nullptr, L"Completion", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 520, 400)));
        ASSERT_TRUE(m_edit.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 480, 320), &m_frame, kCompletionEditId));
        m_edit.SetFocus();
        PumpPendingMessages();
    }

    void TearDown() override
    {
        if (m_edit.m_completionPopup != nullptr)
            m_edit.m_completionPopup->DestroyWindow();
        if (m_edit.GetSafeHwnd() != nullptr)
            m_edit.DestroyWindow();
        if (m_frame.GetSafeHwnd() != nullptr)
            m_frame.DestroyWindow();
        PumpPendingMessages();
    }

    static void AddItems(CObList& items, std::initializer_list<LPCWSTR> texts)
    {
        for (LPCWSTR lpszText : texts)
            items.AddTail(new CKVXPCompletionItem(lpszText));
    }

    // Opens the popup at a screen point with the given number of equally long items.
    CKVXPIntelliSenseWnd* OpenWithCount(int nCount, CPoint point)
    {
        CObList items;
        for (int i = 0; i < nCount; i++)
        {
            CString text;
            text.Format(L"item%02d", i);
            items.AddTail(new CKVXPCompletionItem(text));
        }
        m_edit.OpenCompletionPopup(&items, point.x, point.y);
        return m_edit.m_completionPopup;
    }

    void Close()
    {
        if (m_edit.m_completionPopup != nullptr)
            m_edit.m_completionPopup->DestroyWindow();
        PumpPendingMessages();
    }

    CKVXPBaseIntelliSenseLB* List() const { return m_edit.m_completionPopup->m_completionList; }
    CString SelectedText() const
    {
        const int nSelected = List()->GetCurSel();
        return nSelected < 0 ? CString() : reinterpret_cast<CKVXPCompletionItem*>(List()->GetItemData(nSelected))->m_text;
    }

    CTestStackFrame m_frame;
    CKVXPEditCtrl m_edit;
};
} // namespace

TEST_F(IntelliSenseTest, ElevenItemsShowTenRowsAndAScrollBar)
{
    for (int nCount : {10, 11})
    {
        CKVXPIntelliSenseWnd* pPopup = OpenWithCount(nCount, CPoint(100, 100));
        ASSERT_NE(nullptr, pPopup) << nCount;
        EXPECT_TRUE(m_edit.m_completionShown);
        CKVXPBaseIntelliSenseLB* pList = List();
        CRect rectList;
        pList->GetWindowRect(rectList);
        EXPECT_EQ(10 * pList->GetItemHeight(0), rectList.Height()) << nCount;
        const int nScrollBar = nCount > 10 ? ::GetSystemMetrics(SM_CXVSCROLL) : 0;
        EXPECT_EQ(pList->GetMaxItemSize().cx + nScrollBar, rectList.Width()) << nCount;
        EXPECT_EQ(nCount > 10, (pList->GetStyle() & WS_VSCROLL) != 0) << nCount;
        EXPECT_EQ(pPopup->GetSafeHwnd(), CKVXPIntelliSenseWnd::s_openPopupWindow);
        Close();
        EXPECT_FALSE(m_edit.m_completionShown);
        EXPECT_EQ(nullptr, m_edit.m_completionPopup);
        EXPECT_EQ(nullptr, CKVXPIntelliSenseWnd::s_openPopupWindow);
    }
}

TEST_F(IntelliSenseTest, AtTheBottomOfTheWorkAreaThePopupOpensAboveTheCaretLine)
{
    MONITORINFO info = {};
    info.cbSize = sizeof(info);
    ASSERT_TRUE(::GetMonitorInfoW(::MonitorFromPoint(CPoint(100, 100), MONITOR_DEFAULTTONEAREST), &info));
    const CPoint atBottom(100, info.rcWork.bottom - 5);
    CKVXPIntelliSenseWnd* pPopup = OpenWithCount(5, atBottom);
    ASSERT_NE(nullptr, pPopup);
    CRect rectPopup;
    pPopup->GetWindowRect(rectPopup);
    EXPECT_EQ(atBottom.y, rectPopup.bottom);
    Close();

    const CPoint high(100, 100);
    pPopup = OpenWithCount(5, high);
    ASSERT_NE(nullptr, pPopup);
    pPopup->GetWindowRect(rectPopup);
    EXPECT_EQ(high.y + m_edit.m_lineHeight, rectPopup.top);
}

TEST_F(IntelliSenseTest, TypingNarrowsTheMatchAndBackspaceOutOfTheWordCloses)
{
    m_edit.SetWindowText(L"x al");
    m_edit.SetCaret(4);
    CObList items;
    AddItems(items, {L"Alpha", L"alpine", L"beta", L"Gamma"});
    m_edit.OpenCompletionPopup(&items, 100, 100);
    ASSERT_NE(nullptr, m_edit.m_completionPopup);
    auto* pList = static_cast<CKVXPIntelliSenseLB*>(List());
    EXPECT_EQ(2, pList->m_wordStartOffset);
    EXPECT_EQ(L"Alpha", SelectedText());

    pList->SendMessage(WM_CHAR, L'p', 1);
    pList->SendMessage(WM_CHAR, L'i', 1);
    EXPECT_EQ(L"x alpi", m_edit.GetText());
    EXPECT_EQ(L"alpine", SelectedText());

    // A word that matches nothing leaves the focus on the item with the longest matching beginning.
    pList->SendMessage(WM_CHAR, L'x', 1);
    EXPECT_EQ(-1, pList->GetCurSel());
    EXPECT_EQ(L"alpine", reinterpret_cast<CKVXPCompletionItem*>(pList->GetItemData(pList->GetCaretIndex()))->m_text);

    // The popup stays while the caret is in the word and closes once Backspace takes it out.
    for (int i = 0; i < 10 && m_edit.m_completionPopup != nullptr; i++)
    {
        List()->SendMessage(WM_KEYDOWN, VK_BACK, 1);
        PumpPendingMessages();
    }
    EXPECT_EQ(L"x", m_edit.GetText());
    EXPECT_EQ(nullptr, m_edit.m_completionPopup);
    EXPECT_FALSE(m_edit.m_completionShown);
}

TEST_F(IntelliSenseTest, EnterInsertsTheSelectedItemOverTheWord)
{
    m_edit.SetWindowText(L"call alp");
    m_edit.SetCaret(8);
    CObList items;
    AddItems(items, {L"alpine", L"beta"});
    m_edit.OpenCompletionPopup(&items, 100, 100);
    ASSERT_NE(nullptr, m_edit.m_completionPopup);
    List()->SendMessage(WM_KEYDOWN, VK_RETURN, 1);
    PumpPendingMessages();
    EXPECT_EQ(L"call alpine", m_edit.GetText());
    EXPECT_EQ(11, m_edit.GetCaretOffset());
    EXPECT_EQ(nullptr, m_edit.m_completionPopup);
}

TEST_F(IntelliSenseTest, ATriggerCharacterOpensTheListOfWords)
{
    m_edit.SetWindowText(L"value other\n");
    m_edit.SetCaret(m_edit.GetTextLength());
    m_edit.SendMessage(WM_CHAR, L'v', 1);
    m_edit.SendMessage(WM_CHAR, L'.', 1);
    ASSERT_NE(nullptr, m_edit.m_completionPopup);
    EXPECT_EQ(3, List()->GetCount());
    Close();
}

TEST_F(IntelliSenseTest, AKeyWithShiftDownClosesThePopup)
{
    OpenWithCount(3, CPoint(100, 100));
    ASSERT_NE(nullptr, m_edit.m_completionPopup);
    MSG msg = {};
    msg.hwnd = List()->GetSafeHwnd();
    msg.message = WM_KEYDOWN;
    msg.wParam = VK_DOWN;
    EXPECT_FALSE(List()->PreTranslateMessage(&msg));
    BYTE saved[256];
    ::GetKeyboardState(saved);
    BYTE state[256];
    memcpy(state, saved, sizeof(state));
    state[VK_SHIFT] = 0x80;
    ::SetKeyboardState(state);
    EXPECT_TRUE(List()->PreTranslateMessage(&msg));
    ::SetKeyboardState(saved);
    PumpPendingMessages();
    EXPECT_EQ(nullptr, m_edit.m_completionPopup);
}

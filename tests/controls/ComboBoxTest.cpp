// The themed combo box and its drop-down list box, created for real in a frame: prompt and text on the face,
// the automatic drop width, hover tracking of the drop-down button, type-ahead in the edit part, item records,
// the cue-banner messages and the check-box items of the list.
#include "mfc/mfc.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "controls/ComboBox.h"
#include "controls/ComboListBox.h"
#include "core/GlobalData.h"
#include "core/Utilities.h"
#include "docking/BaseControlBar.h"
#include "tests/TestSupport.h"

namespace
{
constexpr UINT kComboId = 4101;
constexpr COLORREF kComboPromptColor = RGB(255, 0, 0);

// Reflects control notifications to the control first, as the library's frames do, and records the rest.
class CComboTestFrame : public CFrameWnd
{
public:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (lParam != 0 && CWnd::ReflectLastMsg(reinterpret_cast<HWND>(lParam)))
            return TRUE;
        m_commands.push_back(HIWORD(wParam));
        return CFrameWnd::OnCommand(wParam, lParam);
    }
    std::vector<UINT> m_commands;
};

// Check-box items kept by the test; the list part toggles them.
class CCheckCombo : public CKVXPComboBox
{
public:
    CCheckCombo() { m_bCheckItems = TRUE; }
    void SetCheck(int nIndex, int nState) override { m_checks[nIndex] = nState; }
    int GetCheck(int nIndex, BOOL /*bFlag*/) override { return m_checks.count(nIndex) != 0 ? m_checks[nIndex] : 0; }
    void OnCheckChanged() override { m_nChanges++; }
    BOOL OnItemContextMenu(int nIndex, int /*x*/, int /*y*/) override
    {
        m_contextItems.push_back(nIndex);
        return TRUE;
    }
    std::map<int, int> m_checks;
    int m_nChanges = 0;
    std::vector<int> m_contextItems;
};

class ComboBoxTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pFrame = new CComboTestFrame;
        ASSERT_TRUE(m_pFrame->Create(nullptr, L"Combo test", WS_OVERLAPPEDWINDOW, CRect(0, 0, 500, 400)));
        m_pFrame->ShowWindow(SW_SHOWNOACTIVATE);
    }
    void TearDown() override
    {
        for (auto& pCombo : m_combos)
        {
            if (pCombo->GetSafeHwnd() != nullptr)
                pCombo->DestroyWindow();
        }
        m_combos.clear();
        if (m_pFrame != nullptr)
            m_pFrame->DestroyWindow();
    }

    template <class T = CKVXPComboBox>
    T* MakeCombo(DWORD dwStyle, const std::vector<std::wstring>& items, int cx = 160, BOOL bVisualManager = FALSE)
    {
        auto pCombo = std::make_unique<T>();
        T* pRaw = pCombo.get();
        pRaw->SetVisualManagerStyle(bVisualManager);
        m_combos.push_back(std::move(pCombo));
        if (!pRaw->Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | dwStyle, CRect(10, 10, 10 + cx, 200), m_pFrame, kComboId))
            return nullptr;
        pRaw->SetFont(CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT))));
        for (const auto& item : items)
            pRaw->AddString(item.c_str());
        return pRaw;
    }

    // The face as the combo paints it for WM_PRINTCLIENT.
    static void PrintFace(CKVXPComboBox* pCombo, CTestSurface& surface)
    {
        surface.Fill(RGB(255, 255, 255));
        pCombo->SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(surface.m_dc.GetSafeHdc()), PRF_CLIENT);
    }

    CComboTestFrame* m_pFrame = nullptr;
    std::vector<std::unique_ptr<CKVXPComboBox>> m_combos;
};

const std::vector<std::wstring> kFruit = {L"apple", L"banana", L"cherry"};

TEST_F(ComboBoxTest, DropDownListFaceShowsPromptOnlyWithoutSelection)
{
    for (BOOL bVisualManager : {FALSE, TRUE})
    {
        SCOPED_TRACE(bVisualManager);
        CKVXPComboBox* pCombo = MakeCombo(CBS_DROPDOWNLIST | CBS_HASSTRINGS, kFruit, 160, bVisualManager);
        ASSERT_NE(pCombo, nullptr);
        pCombo->SetPrompt(L"Choose", kComboPromptColor);
        CRect rect;
        pCombo->GetClientRect(&rect);
        CTestSurface surface(rect.Width(), rect.Height());

        PrintFace(pCombo, surface);
        EXPECT_GT(surface.CountAll(kComboPromptColor), 5);

        pCombo->SetCurSel(1);
        PrintFace(pCombo, surface);
        EXPECT_EQ(surface.CountAll(kComboPromptColor), 0);

        pCombo->SetCurSel(-1);
        pCombo->SetMessageText(L"Failed", RGB(0, 0, 255));
        PrintFace(pCombo, surface);
        EXPECT_GT(surface.CountAll(RGB(0, 0, 255)), 5);
        EXPECT_EQ(surface.CountAll(kComboPromptColor), 0);
        pCombo->DestroyWindow();
    }
}

TEST_F(ComboBoxTest, CueBannerMessagesSetAndCopyThePrompt)
{
    CKVXPComboBox* pCombo = MakeCombo(CBS_DROPDOWNLIST | CBS_HASSTRINGS, kFruit);
    ASSERT_NE(pCombo, nullptr);
    EXPECT_EQ(pCombo->SendMessage(CB_SETCUEBANNER, 0, reinterpret_cast<LPARAM>(L"Search")), TRUE);
    EXPECT_EQ(pCombo->GetPrompt(), L"Search");
    WCHAR szShort[4] = {};
    EXPECT_EQ(pCombo->SendMessage(CB_GETCUEBANNER, reinterpret_cast<WPARAM>(szShort), 4), TRUE);
    EXPECT_STREQ(szShort, L"Sea");
    pCombo->SetPrompt(nullptr);
    WCHAR szEmpty[8] = {L'x'};
    EXPECT_EQ(pCombo->SendMessage(CB_GETCUEBANNER, reinterpret_cast<WPARAM>(szEmpty), 8), FALSE);
}

TEST_F(ComboBoxTest, AutoDropWidthFollowsWidestItemWithinWorkArea)
{
    CRect rectWork;
    GetUtilities()->GetWindowMonitorRect(&rectWork, m_pFrame, TRUE);
    ASSERT_FALSE(rectWork.IsRectEmpty());

    std::vector<std::wstring> many;
    for (int i = 0; i < 120; i++)
        many.push_back(L"A rather long item number " + std::to_wstring(i));
    struct Case
    {
        const char* name;
        std::vector<std::wstring> items;
        int nAuto;
        bool bWider;
        bool bCapped;
    };
    const std::vector<Case> cases = {
        {"wide item", {L"x", L"A very long item text that is wider than the combo"}, 1, true, false},
        {"huge item", {std::wstring(4000, L'W')}, 1, true, true},
        {"auto off", {L"A very long item text that is wider than the combo"}, 0, false, false},
        {"too many items", many, 1, false, false},
        {"narrow items", {L"a", L"b"}, 1, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CKVXPComboBox* pCombo = MakeCombo(CBS_DROPDOWNLIST | CBS_HASSTRINGS, c.items, 80);
        ASSERT_NE(pCombo, nullptr);
        pCombo->SetAutoDropWidth(c.nAuto);
        const int nBefore = pCombo->GetDroppedWidth();
        pCombo->ShowDropDown(TRUE);
        EXPECT_TRUE(pCombo->IsDropped());
        EXPECT_EQ(pCombo->SendMessage(KVXM_IS_CONTROL_ACTIVE), TRUE);
        const int nAfter = pCombo->GetDroppedWidth();
        pCombo->ShowDropDown(FALSE);
        EXPECT_FALSE(pCombo->IsDropped());
        if (c.bWider)
        {
            EXPECT_GT(nAfter, nBefore);
        }
        else
        {
            EXPECT_EQ(nAfter, nBefore);
        }
        if (c.bCapped)
        {
            EXPECT_EQ(nAfter, rectWork.Width());
        }
        pCombo->DestroyWindow();
    }
}

TEST_F(ComboBoxTest, HoverOverDropButtonHighlightsAndCaptures)
{
    CKVXPComboBox* pCombo = MakeCombo(CBS_DROPDOWNLIST | CBS_HASSTRINGS, kFruit, 160, TRUE);
    ASSERT_NE(pCombo, nullptr);
    pCombo->UpdateWindow();
    const CRect rectBtn = pCombo->GetDropButtonRect();
    ASSERT_FALSE(rectBtn.IsRectEmpty());
    CRect rectClient;
    pCombo->GetClientRect(&rectClient);
    EXPECT_LT(rectBtn.left, rectClient.right);
    EXPECT_GT(rectBtn.left, rectClient.CenterPoint().x);

    const CPoint ptOver = rectBtn.CenterPoint();
    const CPoint ptAway(rectClient.left + 5, rectClient.CenterPoint().y);
    pCombo->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(ptOver.x, ptOver.y));
    EXPECT_TRUE(pCombo->IsButtonHighlighted());
    EXPECT_EQ(::GetCapture(), pCombo->GetSafeHwnd());

    pCombo->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(ptAway.x, ptAway.y));
    EXPECT_FALSE(pCombo->IsButtonHighlighted());
    EXPECT_NE(::GetCapture(), pCombo->GetSafeHwnd());

    pCombo->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(ptOver.x, ptOver.y));
    EXPECT_TRUE(pCombo->IsButtonHighlighted());
    pCombo->SendMessage(WM_CANCELMODE);
    EXPECT_FALSE(pCombo->IsButtonHighlighted());
    EXPECT_NE(::GetCapture(), pCombo->GetSafeHwnd());

    // While the list is open the pointer changes nothing.
    pCombo->ShowDropDown(TRUE);
    pCombo->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(ptOver.x, ptOver.y));
    EXPECT_FALSE(pCombo->IsButtonHighlighted());
    pCombo->ShowDropDown(FALSE);
}

TEST_F(ComboBoxTest, TypeAheadCompletesFromItemsInDropDownEdit)
{
    CKVXPComboBox* pCombo = MakeCombo(CBS_DROPDOWN | CBS_HASSTRINGS | CBS_AUTOHSCROLL, kFruit);
    ASSERT_NE(pCombo, nullptr);
    pCombo->EnableAutoComplete();
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    ASSERT_TRUE(pCombo->GetComboBoxInfo(&info));
    ASSERT_NE(info.hwndItem, nullptr);
    ::SetFocus(info.hwndItem);

    struct Step
    {
        WPARAM vk;
        WPARAM ch;
        const wchar_t* text;
        int nSelStart;
        int nSelEnd;
    };
    const Step steps[] = {
        {'B', L'b', L"banana", 1, 6},
        {'A', L'a', L"banana", 2, 6},
        {VK_BACK, VK_BACK, L"ba", 2, 2},
        {'X', L'x', L"bax", 3, 3},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.text);
        // As typed: the key first, then its character.
        ::SendMessageW(info.hwndItem, WM_KEYDOWN, step.vk, 1);
        ::SendMessageW(info.hwndItem, WM_CHAR, step.ch, 1);
        CString strText;
        pCombo->GetWindowText(strText);
        EXPECT_EQ(strText, step.text);
        DWORD dwStart = 0;
        DWORD dwEnd = 0;
        ::SendMessageW(info.hwndItem, EM_GETSEL, reinterpret_cast<WPARAM>(&dwStart), reinterpret_cast<LPARAM>(&dwEnd));
        EXPECT_EQ((int)dwStart, step.nSelStart);
        EXPECT_EQ((int)dwEnd, step.nSelEnd);
    }
    // While typing, the system's edit-change handling owns the list selection; the look-up itself selects.

    CString strCompleted;
    EXPECT_EQ(pCombo->FindAutoCompleteString(L"CH", strCompleted), 2);
    EXPECT_EQ(strCompleted, L"cherry");
    EXPECT_EQ(pCombo->FindAutoCompleteString(L"z", strCompleted), -1);
    EXPECT_TRUE(strCompleted.IsEmpty());
}

TEST_F(ComboBoxTest, TypingWithoutAutoCompleteLeavesTheText)
{
    CKVXPComboBox* pCombo = MakeCombo(CBS_DROPDOWN | CBS_HASSTRINGS | CBS_AUTOHSCROLL, kFruit);
    ASSERT_NE(pCombo, nullptr);
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    ASSERT_TRUE(pCombo->GetComboBoxInfo(&info));
    ::SendMessageW(info.hwndItem, WM_CHAR, L'b', 1);
    CString strText;
    pCombo->GetWindowText(strText);
    EXPECT_EQ(strText, L"b");
    EXPECT_EQ(pCombo->GetCurSel(), -1);
}

TEST_F(ComboBoxTest, ItemRecordsFollowInsertionsAndDeletions)
{
    CKVXPComboBox* pCombo = MakeCombo(CBS_DROPDOWNLIST | CBS_HASSTRINGS, kFruit);
    ASSERT_NE(pCombo, nullptr);
    pCombo->SetItemIndent(0, 8);
    pCombo->SetItemImage(1, 3);
    pCombo->SetItemSeparator(2, TRUE);

    pCombo->InsertString(1, L"apricot");
    EXPECT_EQ(pCombo->GetItemIndent(0), 8);
    EXPECT_EQ(pCombo->GetItemImage(1), -1);
    EXPECT_EQ(pCombo->GetItemImage(2), 3);
    EXPECT_TRUE(pCombo->HasItemSeparator(3));

    pCombo->DeleteString(0);
    EXPECT_EQ(pCombo->GetItemIndent(0), 0);
    EXPECT_EQ(pCombo->GetItemImage(1), 3);
    EXPECT_TRUE(pCombo->HasItemSeparator(2));

    EXPECT_EQ(pCombo->GetItemIndent(-1), -1);
    EXPECT_EQ(pCombo->GetItemIndent(99), -1);
    EXPECT_EQ(pCombo->GetItemImage(99), -1);
    EXPECT_FALSE(pCombo->HasItemSeparator(99));

    pCombo->ResetContent();
    pCombo->AddString(L"one");
    EXPECT_EQ(pCombo->GetItemImage(0), -1);
    EXPECT_FALSE(pCombo->HasItemSeparator(0));
}

TEST_F(ComboBoxTest, AnswersLibraryQueries)
{
    struct Case
    {
        DWORD dwStyle;
        LRESULT lRounded;
    };
    for (const Case& c : {Case{CBS_DROPDOWNLIST, TRUE}, Case{CBS_DROPDOWN, TRUE}, Case{CBS_SIMPLE, FALSE}})
    {
        CKVXPComboBox* pCombo = MakeCombo(c.dwStyle | CBS_HASSTRINGS, kFruit);
        ASSERT_NE(pCombo, nullptr);
        EXPECT_EQ(pCombo->SendMessage(KVXM_ROUNDED_CORNERS_ALLOWED), c.lRounded);
        EXPECT_EQ(pCombo->SendMessage(KVXM_IS_CONTROL_ACTIVE), FALSE);
        pCombo->SendMessage(KVXM_ONSETCONTROLVMMODE, TRUE);
        EXPECT_TRUE(pCombo->IsVisualManagerStyle());
        pCombo->SendMessage(KVXM_ONSETCONTROLAERO, TRUE);
        EXPECT_TRUE(pCombo->IsOnGlass());
        pCombo->DestroyWindow();
    }
}

TEST_F(ComboBoxTest, CancelledDropDownRestoresSelectionWhenAsked)
{
    for (BOOL bRestore : {FALSE, TRUE})
    {
        SCOPED_TRACE(bRestore);
        CKVXPComboBox* pCombo = MakeCombo(CBS_DROPDOWNLIST | CBS_HASSTRINGS, kFruit);
        ASSERT_NE(pCombo, nullptr);
        pCombo->SetRestoreSelectionOnCancel(bRestore);
        pCombo->SetCurSel(0);
        pCombo->ShowDropDown(TRUE);
        pCombo->SetCurSel(2);
        m_pFrame->SendMessage(WM_COMMAND, MAKEWPARAM(kComboId, CBN_SELENDCANCEL),
                              reinterpret_cast<LPARAM>(pCombo->GetSafeHwnd()));
        EXPECT_EQ(pCombo->GetCurSel(), bRestore ? 0 : 2);
        pCombo->ShowDropDown(FALSE);
        pCombo->DestroyWindow();
    }
}

TEST_F(ComboBoxTest, CloseUpSelectsExactlyTypedItemWithAutoComplete)
{
    CKVXPComboBox* pCombo = MakeCombo(CBS_DROPDOWN | CBS_HASSTRINGS | CBS_AUTOHSCROLL, kFruit);
    ASSERT_NE(pCombo, nullptr);
    pCombo->EnableAutoComplete();
    pCombo->ShowDropDown(TRUE);
    pCombo->SetWindowText(L"cherry");
    pCombo->SetCurSel(-1);
    pCombo->SetWindowText(L"cherry");
    pCombo->ShowDropDown(FALSE);
    EXPECT_EQ(pCombo->GetCurSel(), 2);
}

class ComboListBox : public ComboBoxTest
{
};

TEST_F(ComboListBox, ListPartIsSubclassedForCheckItems)
{
    CCheckCombo* pCombo = MakeCombo<CCheckCombo>(CBS_DROPDOWNLIST | CBS_HASSTRINGS | CBS_OWNERDRAWFIXED, kFruit);
    ASSERT_NE(pCombo, nullptr);
    CKVXPDropDownListBox& list = pCombo->GetListPart();
    ASSERT_NE(list.GetSafeHwnd(), nullptr);
    EXPECT_EQ(list.GetOwnerCombo(), pCombo);
    EXPECT_FALSE(list.IsSimpleComboList());
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    ASSERT_TRUE(pCombo->GetComboBoxInfo(&info));
    EXPECT_EQ(list.GetSafeHwnd(), info.hwndList);
}

TEST_F(ComboListBox, ClickOnItemTogglesCheckAndKeepsListOpen)
{
    CCheckCombo* pCombo = MakeCombo<CCheckCombo>(CBS_DROPDOWNLIST | CBS_HASSTRINGS | CBS_OWNERDRAWFIXED, kFruit);
    ASSERT_NE(pCombo, nullptr);
    CKVXPDropDownListBox& list = pCombo->GetListPart();
    ASSERT_NE(list.GetSafeHwnd(), nullptr);
    pCombo->ShowDropDown(TRUE);
    ASSERT_TRUE(pCombo->GetDroppedState());

    CRect rectItem;
    ASSERT_NE(list.GetItemRect(1, &rectItem), LB_ERR);
    const CPoint pt = rectItem.CenterPoint();
    EXPECT_EQ(list.ItemFromClientPoint(pt), 1);
    for (int nExpected : {1, 0, 1})
    {
        list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
        list.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
        EXPECT_EQ(pCombo->GetCheck(1, TRUE), nExpected);
        EXPECT_TRUE(pCombo->GetDroppedState());
    }
    EXPECT_EQ(pCombo->m_nChanges, 3);
    EXPECT_EQ(pCombo->GetCheck(0, TRUE), 0);

    // A right-click below the last item asks with -1.
    CRect rectClient;
    list.GetClientRect(&rectClient);
    CRect rectLast;
    list.GetItemRect(2, &rectLast);
    if (rectLast.bottom + 2 < rectClient.bottom)
    {
        CPoint ptBelow(rectClient.CenterPoint().x, rectLast.bottom + 1);
        list.ClientToScreen(&ptBelow);
        list.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(list.GetSafeHwnd()), MAKELPARAM(ptBelow.x, ptBelow.y));
        ASSERT_FALSE(pCombo->m_contextItems.empty());
        EXPECT_EQ(pCombo->m_contextItems.back(), -1);
    }
    CPoint ptItem = pt;
    list.ClientToScreen(&ptItem);
    list.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(list.GetSafeHwnd()), MAKELPARAM(ptItem.x, ptItem.y));
    ASSERT_FALSE(pCombo->m_contextItems.empty());
    EXPECT_EQ(pCombo->m_contextItems.back(), 1);
    pCombo->ShowDropDown(FALSE);
}

TEST_F(ComboListBox, EmptyOwnerDrawListShowsEvenRowBackground)
{
    CCheckCombo* pCombo = MakeCombo<CCheckCombo>(CBS_DROPDOWNLIST | CBS_HASSTRINGS | CBS_OWNERDRAWFIXED, {}, 160, TRUE);
    ASSERT_NE(pCombo, nullptr);
    CKVXPDropDownListBox& list = pCombo->GetListPart();
    ASSERT_NE(list.GetSafeHwnd(), nullptr);
    CTestSurface surface(40, 20, RGB(1, 2, 3));
    EXPECT_EQ(list.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(surface.m_dc.GetSafeHdc()),
                               PRF_ERASEBKGND | PRF_CLIENT),
              0);
    EXPECT_EQ(surface.CountAll(GetGlobalData()->m_clrWindow), 40 * 20);
}
} // namespace

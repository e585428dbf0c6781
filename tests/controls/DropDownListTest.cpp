#include "controls/AutoComplete.h"
#include "controls/Edit.h"
#include "controls/extended/DropDownList.h"
#include "docking/BaseControlBar.h"
#include "mfc/mfc.h"
#include "tests/TestSupport.h"
#include "themes/VisualManager.h"
#include "toolbars/PopupMenuBar.h"
#include "toolbars/ToolbarButton.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
const UINT kDropDownEditId = 1501;

// The edit's parent: answers the owner's candidate look-up.
class COwnerFrame : public CFrameWnd
{
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == KVXM_EDIT_ON_FILL_AUTOCOMPLETE_LIST)
        {
            CStringList* pList = reinterpret_cast<CStringList*>(lParam);
            for (const CString& str : m_candidates)
                pList->AddTail(str);
            return 0;
        }
        return CFrameWnd::WindowProc(message, wParam, lParam);
    }
    std::vector<CString> m_candidates;
};

class CDropDownProbeEdit : public CKVXPEdit
{
public:
    CKVXPEditDropDownList* List() const { return m_pAutoCompleteList; }
};

class DropDownListTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The frame deletes itself when its window is destroyed.
        m_pFrame = new COwnerFrame;
        ASSERT_TRUE(m_pFrame->Create(nullptr, L"Drop-down", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 420, 320)));
        ASSERT_TRUE(m_other.Create(L"EDIT", L"", WS_CHILD | WS_VISIBLE, CRect(10, 250, 200, 274), m_pFrame, 1599));
    }

    void TearDown() override
    {
        // A list still open goes with the window that owns it; a free list is closed here.
        if (m_pList != nullptr && ::IsWindow(m_hWndList))
            ::DestroyWindow(m_hWndList);
        if (m_edit.GetSafeHwnd() != nullptr)
            m_edit.DestroyWindow();
        if (m_other.GetSafeHwnd() != nullptr)
            m_other.DestroyWindow();
        if (m_pFrame != nullptr && m_pFrame->GetSafeHwnd() != nullptr)
            m_pFrame->DestroyWindow();
        m_pFrame = nullptr;
        PumpPendingMessages();
    }

    // A list without an owner edit, shown under the frame's client origin.
    CKVXPDropDownList* ShowFreeList(const std::vector<LPCTSTR>& items, int nMaxHeight = -1)
    {
        m_pList = new CKVXPDropDownList(nullptr);
        for (LPCTSTR lpszItem : items)
        {
            if (lpszItem == nullptr)
                m_pList->AddSeparator();
            else
                m_pList->AddString(lpszItem);
        }
        m_pList->SetMaxHeight(nMaxHeight);
        CPoint pt(20, 20);
        m_pFrame->ClientToScreen(&pt);
        EXPECT_TRUE(m_pList->Track(pt.x, pt.y, m_pFrame));
        m_hWndList = m_pList->GetSafeHwnd();
        PumpPendingMessages();
        return m_pList;
    }

    void CreateEdit(DWORD dwStyle = 0)
    {
        ASSERT_TRUE(m_edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL | dwStyle, CRect(10, 10, 300, 34),
                                  m_pFrame, kDropDownEditId));
        m_edit.SetFocus();
        PumpPendingMessages();
    }

    // Characters typed by the user.
    void Type(const CString& strChars)
    {
        for (int i = 0; i < strChars.GetLength(); i++)
            m_edit.SendMessage(WM_CHAR, static_cast<WPARAM>(strChars[i]), 1);
        PumpPendingMessages();
    }

    CString Text()
    {
        CString str;
        m_edit.GetWindowText(str);
        return str;
    }

    // Clicks a row of an open list as the user would: down and up over the row's button.
    static void ClickRow(CKVXPDropDownList* pList, int nRow)
    {
        CKVXPPopupMenuBar* pBar = pList->GetMenuBar();
        const CPoint pt = pBar->GetButtonAt(nRow)->m_rect.CenterPoint();
        CPoint ptScreen = pt;
        pBar->ClientToScreen(&ptScreen);
        SetCursorPosAndWait(ptScreen.x, ptScreen.y);
        pBar->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
        pBar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
        pBar->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
        PumpPendingMessages();
    }

    COwnerFrame* m_pFrame = nullptr;
    CWnd m_other;
    CDropDownProbeEdit m_edit;
    CKVXPDropDownList* m_pList = nullptr;
    HWND m_hWndList = nullptr;
};

// ---------------------------------------------------------------------------------------------
// The list itself

TEST_F(DropDownListTest, RowsCountSelectableItemsOnly)
{
    CKVXPDropDownList list(nullptr);
    list.AddSeparator();
    EXPECT_EQ(0, list.GetCount());
    EXPECT_FALSE(list.HasSeparators());

    list.AddLabel(L"Group");
    list.AddString(L"first");
    list.AddString(L"second");
    list.AddSeparator();
    list.AddString(L"third");
    EXPECT_EQ(5, list.GetCount());
    EXPECT_TRUE(list.HasSeparators());

    // Text rows take their command from their row position.
    const HMENU hMenu = list.m_menu.GetSafeHmenu();
    const UINT ids[] = {static_cast<UINT>(-2), static_cast<UINT>(-201), static_cast<UINT>(-202), 0,
                        static_cast<UINT>(-204)};
    for (int nRow = 0; nRow < 5; ++nRow)
        EXPECT_EQ(ids[nRow], ::GetMenuItemID(hMenu, nRow)) << nRow;

    struct Case
    {
        int nIndex;
        LPCTSTR lpszText;
        UINT nCommand;
    };
    const Case cases[] = {{0, L"first", static_cast<UINT>(-201)},
                          {1, L"second", static_cast<UINT>(-202)},
                          {2, L"third", static_cast<UINT>(-204)}};
    for (const Case& c : cases)
    {
        CString str;
        list.GetItemText(c.nIndex, str);
        EXPECT_STREQ(c.lpszText, str.GetString());
        EXPECT_EQ(c.nIndex, list.IndexFromCommand(c.nCommand));
    }
    CString strUnchanged = L"keep";
    list.GetItemText(3, strUnchanged);
    EXPECT_STREQ(L"keep", strUnchanged.GetString());
    EXPECT_EQ(-1, list.IndexFromCommand(static_cast<UINT>(-2)));

    EXPECT_EQ(1, list.FindItemByPrefix(-1, L"SEC"));
    EXPECT_EQ(-1, list.FindItemByPrefix(1, L"sec"));
}

TEST_F(DropDownListTest, SelectionIsStoredUntilShownThenHighlighted)
{
    m_pList = new CKVXPDropDownList(nullptr);
    m_pList->AddLabel(L"Label");
    for (LPCTSTR lpszItem : {L"apple", L"banana", L"cherry"})
        m_pList->AddString(lpszItem);
    EXPECT_EQ(-1, m_pList->SetCurSel(2));
    EXPECT_EQ(2, m_pList->GetCurSel());

    CPoint pt(30, 40);
    m_pFrame->ClientToScreen(&pt);
    ASSERT_TRUE(m_pList->Track(pt.x, pt.y, m_pFrame));
    m_hWndList = m_pList->GetSafeHwnd();
    CKVXPPopupMenuBar* pBar = m_pList->GetMenuBar();
    CRect rectWindow;
    m_pList->GetWindowRect(rectWindow);
    EXPECT_EQ(pt, rectWindow.TopLeft());
    EXPECT_TRUE(m_pList->IsDropDownListMode());
    EXPECT_EQ(4, pBar->GetButtonCount());
    // Row 3: the label row comes first.
    EXPECT_EQ(3, pBar->m_iHot);
    EXPECT_EQ(2, m_pList->GetCurSel());
    EXPECT_EQ(pBar->GetButtonAt(3), m_pList->GetItemButton(2));

    EXPECT_EQ(2, m_pList->SetCurSel(0));
    EXPECT_EQ(1, pBar->m_iHot);
    EXPECT_EQ(-1, m_pList->SetCurSel(7));
    EXPECT_EQ(0, m_pList->GetCurSel());
    EXPECT_EQ(-1, m_pList->SetCurSel(-1));
    EXPECT_EQ(-1, pBar->m_iHot);
    EXPECT_EQ(-1, m_pList->GetCurSel());

    // Rows are one height and the list has no status prompt.
    EXPECT_EQ(pBar->GetButtonAt(1)->m_rect.Height(), pBar->GetButtonAt(3)->m_rect.Height());
    CString strPrompt = L"x";
    m_pList->GetMessageString(static_cast<UINT>(-201), strPrompt);
    EXPECT_TRUE(strPrompt.IsEmpty());
}

TEST_F(DropDownListTest, TypeAheadStepsThroughItemsOfOneLetter)
{
    CKVXPDropDownList* pList = ShowFreeList({L"apple", L"banana", L"berry", L"blueberry", L"cherry"});
    ASSERT_NE(nullptr, pList->GetSafeHwnd());
    pList->m_nLastTypeAheadTime = 0;
    struct Step
    {
        UINT nKey;
        BOOL bPauseBefore;
        int nExpected;
    };
    const Step steps[] = {
        {'B', TRUE, 1},  // a new search: the first item after no selection
        {'B', FALSE, 2}, // the same key again within a second: the next item with that letter
        {'B', TRUE, 3},  // after a pause: afresh, after the current item
        {'C', TRUE, 4},
        {'A', TRUE, 0}, // nothing after the current item: from the first one
    };
    for (const Step& s : steps)
    {
        if (s.bPauseBefore)
            pList->m_nLastTypeAheadTime -= 5000;
        pList->SendMessage(WM_KEYDOWN, s.nKey, 1);
        EXPECT_EQ(s.nExpected, pList->GetCurSel()) << static_cast<char>(s.nKey);
    }
}

TEST_F(DropDownListTest, ScrollsASelectedRowIntoView)
{
    std::vector<CString> texts;
    for (int i = 0; i < 40; ++i)
    {
        CString str;
        str.Format(L"item %02d", i);
        texts.push_back(str);
    }
    std::vector<LPCTSTR> items;
    for (const CString& str : texts)
        items.push_back(str);
    items.insert(items.begin() + 5, nullptr);
    items.insert(items.begin() + 10, nullptr);

    CKVXPDropDownList* pList = ShowFreeList(items, 120);
    ASSERT_NE(nullptr, pList->GetSafeHwnd());
    CRect rectWindow;
    pList->GetWindowRect(rectWindow);
    // Cut to whole rows near the maximum height.
    EXPECT_LE(rectWindow.Height(), 130 + pList->GetShadowDepth());
    ASSERT_NE(nullptr, pList->m_wndScrollBar.GetSafeHwnd());

    CKVXPPopupMenuBar* pBar = pList->GetMenuBar();
    for (int nIndex : {30, 2, 39})
    {
        pList->SetCurSel(nIndex);
        EXPECT_EQ(nIndex, pList->GetCurSel());
        CKVXPToolbarButton* pButton = pList->GetItemButton(nIndex);
        ASSERT_NE(nullptr, pButton);
        CRect rectClient;
        pBar->GetClientRect(rectClient);
        EXPECT_GE(pButton->m_rect.top, rectClient.top) << nIndex;
        EXPECT_LE(pButton->m_rect.bottom, rectClient.bottom) << nIndex;
        EXPECT_EQ(pBar->m_iFirstVisibleRow, pList->m_wndScrollBar.GetScrollPos()) << nIndex;
    }
}

TEST_F(DropDownListTest, HighlightedWordsUseTheirColours)
{
    CStringArray words;
    words.Add(L"RR");
    {
        CKVXPDropDownList list(nullptr);
        list.SetHighlightedWords(words, 0xFF000000, 0xFF000000);
        CKVXPVisualManager* pManager = CKVXPVisualManager::GetCurrent();
        EXPECT_EQ(pManager->GetFindHighlightColor(TRUE), list.GetHighlightBackColor());
        EXPECT_EQ(pManager->GetFindHighlightColor(FALSE), list.GetHighlightTextColor());
        EXPECT_EQ(RGB(0xFD, 0xFB, 0xAC), pManager->GetFindHighlightColor(TRUE));
    }

    struct Case
    {
        COLORREF clrBack;
        BOOL bMarked;
    };
    for (const Case& c : {Case{RGB(255, 0, 0), TRUE}, Case{static_cast<COLORREF>(-1), FALSE}})
    {
        CKVXPDropDownList* pList = ShowFreeList({L"cherry", L"apple"});
        ASSERT_NE(nullptr, pList->GetSafeHwnd());
        pList->SetHighlightedWords(words, c.clrBack, static_cast<COLORREF>(-1));
        CKVXPPopupMenuBar* pBar = pList->GetMenuBar();
        pBar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        const CRect rectRow = pBar->GetButtonAt(0)->m_rect;
        int nRed = 0;
        CClientDC dc(pBar);
        for (int x = rectRow.left; x < rectRow.right; ++x)
        {
            if (dc.GetPixel(x, rectRow.CenterPoint().y) == RGB(255, 0, 0))
                ++nRed;
        }
        EXPECT_EQ(c.bMarked, nRed > 0) << nRed;
        ::DestroyWindow(m_hWndList);
        m_pList = nullptr;
        PumpPendingMessages();
    }
}

// ---------------------------------------------------------------------------------------------
// The edit's auto-complete list

class EditDropDownTest : public DropDownListTest
{
};

TEST_F(EditDropDownTest, OpensForADriveUnderTheEdit)
{
    CreateEdit();
    m_edit.EnableFileSystemAutoComplete(FALSE);
    Type(L"C");
    EXPECT_FALSE(m_edit.IsAutoCompleteListOpen());
    Type(L":");
    ASSERT_TRUE(m_edit.IsAutoCompleteListOpen());
    CKVXPEditDropDownList* pList = m_edit.List();
    ASSERT_NE(nullptr, pList->GetSafeHwnd());
    EXPECT_TRUE(pList->IsKindOf(RUNTIME_CLASS(CKVXPEditDropDownList)));
    EXPECT_EQ(&m_edit, pList->GetEdit());

    CRect rectEdit;
    CRect rectList;
    m_edit.GetWindowRect(rectEdit);
    pList->GetWindowRect(rectList);
    EXPECT_EQ(rectEdit.left, rectList.left);
    EXPECT_EQ(rectEdit.bottom, rectList.top);

    // The root's entries, item n under command -(n + 200).
    ASSERT_GT(pList->GetCount(), 0);
    BOOL bWindows = FALSE;
    for (int n = 0; n < pList->GetCount(); ++n)
    {
        CString str;
        pList->GetItemText(n, str);
        EXPECT_EQ(0, str.Left(3).CompareNoCase(L"C:\\")) << str.GetString();
        bWindows |= str.CompareNoCase(L"C:\\windows") == 0;
        EXPECT_EQ(static_cast<UINT>(-(n + 200)), ::GetMenuItemID(pList->m_menu.GetSafeHmenu(), n));
    }
    EXPECT_TRUE(bWindows);
    EXPECT_TRUE(m_edit.SendMessage(KVXM_IS_CONTROL_ACTIVE) != 0);
    // The edit keeps the focus while the list is open.
    EXPECT_EQ(m_edit.GetSafeHwnd(), ::GetFocus());

    // Emptying the text closes the list.
    m_edit.SendMessage(WM_KEYDOWN, VK_BACK, 0);
    m_edit.SendMessage(WM_CHAR, VK_BACK, 1);
    m_edit.SendMessage(WM_CHAR, VK_BACK, 1);
    PumpPendingMessages();
    EXPECT_FALSE(m_edit.IsAutoCompleteListOpen());
}

TEST_F(EditDropDownTest, NeverOpensInAMultiLineEdit)
{
    CreateEdit(ES_MULTILINE | ES_AUTOVSCROLL);
    m_edit.EnableFileSystemAutoComplete(FALSE);
    Type(L"C:");
    EXPECT_FALSE(m_edit.IsAutoCompleteListOpen());
    m_edit.SendMessage(WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_FALSE(m_edit.IsAutoCompleteListOpen());
}

TEST_F(EditDropDownTest, PickedItemBecomesTheText)
{
    CreateEdit();
    m_pFrame->m_candidates = {L"one", L"two", L"three"};
    Type(L"o");
    ASSERT_TRUE(m_edit.IsAutoCompleteListOpen());
    CKVXPEditDropDownList* pList = m_edit.List();
    const HWND hWndList = pList->GetSafeHwnd();
    EXPECT_EQ(3, pList->GetCount());

    // The same candidates for the next character: the open list stays.
    Type(L"n");
    EXPECT_EQ(pList, m_edit.List());
    EXPECT_EQ(hWndList, pList->GetSafeHwnd());

    ClickRow(pList, 1);
    EXPECT_STREQ(L"two", Text().GetString());
    EXPECT_FALSE(m_edit.IsAutoCompleteListOpen());
    EXPECT_FALSE(::IsWindow(hWndList));
}

TEST_F(EditDropDownTest, HighlightFollowsTheTypedText)
{
    CreateEdit();
    m_edit.SetAutoCompleteHighlightColors(0xFF000000, 0xFF000000);
    m_pFrame->m_candidates = {L"alpha", L"beta"};
    Type(L" al");
    ASSERT_TRUE(m_edit.IsAutoCompleteListOpen());
    CKVXPEditDropDownList* pList = m_edit.List();
    ASSERT_EQ(1, pList->GetHighlightedWords().GetSize());
    EXPECT_STREQ(L"al", pList->GetHighlightedWords()[0].GetString());
    EXPECT_EQ(CKVXPVisualManager::GetCurrent()->GetFindHighlightColor(TRUE), pList->GetHighlightBackColor());
}

TEST_F(EditDropDownTest, ClosesOnEscapeAndOnFocusLoss)
{
    CreateEdit();
    m_pFrame->m_candidates = {L"one", L"two"};
    Type(L"o");
    ASSERT_TRUE(m_edit.IsAutoCompleteListOpen());
    const HWND hWndList = m_edit.List()->GetSafeHwnd();
    ::SendMessageW(hWndList, WM_KEYDOWN, VK_ESCAPE, 1);
    PumpPendingMessages();
    EXPECT_FALSE(::IsWindow(hWndList));
    EXPECT_FALSE(m_edit.IsAutoCompleteListOpen());
    EXPECT_STREQ(L"o", Text().GetString());

    // Focus loss takes the selected item.
    Type(L"n");
    ASSERT_TRUE(m_edit.IsAutoCompleteListOpen());
    m_edit.List()->SetCurSel(1);
    m_other.SetFocus();
    PumpPendingMessages();
    EXPECT_FALSE(m_edit.IsAutoCompleteListOpen());
    EXPECT_STREQ(L"two", Text().GetString());
}

TEST_F(EditDropDownTest, DownKeyOpensAndLetterKeysReachTheEdit)
{
    CreateEdit();
    m_pFrame->m_candidates = {L"one", L"two"};
    m_edit.SendMessage(WM_KEYDOWN, VK_DOWN, 0);
    ASSERT_TRUE(m_edit.IsAutoCompleteListOpen());
    CKVXPEditDropDownList* pList = m_edit.List();
    EXPECT_TRUE(pList->IsFocusInEditField());
    EXPECT_TRUE(pList->PassesClosingClick());

    // A key the list does not use goes on to the edit: End moves the caret there.
    m_edit.SetWindowText(L"abc");
    m_edit.SetSel(0, 0);
    pList->SendMessage(WM_KEYDOWN, VK_END, 1);
    int nStart = -1;
    int nEnd = -1;
    m_edit.GetSel(nStart, nEnd);
    EXPECT_EQ(3, nStart);
}

TEST_F(EditDropDownTest, ArrowKeyWritesTheItemOnlyForFileSystemCandidates)
{
    struct Case
    {
        BOOL bFileSystem;
        LPCTSTR lpszTyped;
    };
    // The owner's candidates first: the file-system switch stays with the edit object.
    for (const Case& c : {Case{FALSE, L"o"}, Case{TRUE, L"C:"}})
    {
        CreateEdit();
        if (c.bFileSystem)
            m_edit.EnableFileSystemAutoComplete(FALSE);
        m_pFrame->m_candidates = {L"one", L"two"};
        Type(c.lpszTyped);
        ASSERT_TRUE(m_edit.IsAutoCompleteListOpen());
        CKVXPEditDropDownList* pList = m_edit.List();
        CString strFirst;
        pList->GetItemText(0, strFirst);

        // The frame hands the arrow keys to the open popup.
        pList->SendMessage(WM_KEYDOWN, VK_DOWN, 1);
        PumpPendingMessages();
        ASSERT_TRUE(m_edit.IsAutoCompleteListOpen());
        EXPECT_EQ(0, pList->GetCurSel());
        EXPECT_STREQ(c.bFileSystem ? strFirst.GetString() : c.lpszTyped, Text().GetString());
        int nStart = -1;
        int nEnd = -1;
        m_edit.GetSel(nStart, nEnd);
        EXPECT_EQ(Text().GetLength(), nEnd);
        m_edit.DestroyWindow();
        EXPECT_FALSE(m_edit.IsAutoCompleteListOpen());
    }
}
} // namespace

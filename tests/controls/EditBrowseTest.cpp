#include "controls/AutoComplete.h"
#include "controls/Edit.h"
#include "mfc/mfc.h"
#include "tests/TestSupport.h"
#include "toolbars/controls/CalculatorPopup.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
const UINT kBrowseEditId = 1201;

void PumpMessages()
{
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
    {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

// An edit that records the balloons asked of it and the candidate look-ups, and opens its protected steps.
class CBrowseProbeEdit : public CKVXPEdit
{
public:
    using CKVXPEdit::BeginPasswordPreview;
    using CKVXPEdit::EndPasswordPreview;
    using CKVXPEdit::WriteBrowseResult;

    void SetBalloonWindow(HWND hWnd) { m_hWndBalloon = hWnd; }

    BOOL FillAutoCompleteList(const CString& strText, CStringList& lstItems) override
    {
        m_nFills++;
        return CKVXPEdit::FillAutoCompleteList(strText, lstItems);
    }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == EM_SHOWBALLOONTIP && lParam != 0)
        {
            const EDITBALLOONTIP* pTip = reinterpret_cast<const EDITBALLOONTIP*>(lParam);
            m_nBalloons++;
            m_cbBalloon = pTip->cbStruct;
            m_strBalloonTitle = pTip->pszTitle;
            m_strBalloonText = pTip->pszText;
            m_nBalloonIcon = pTip->ttiIcon;
            return TRUE;
        }
        return CKVXPEdit::WindowProc(message, wParam, lParam);
    }

    int m_nFills = 0;
    int m_nBalloons = 0;
    DWORD m_cbBalloon = 0;
    CString m_strBalloonTitle;
    CString m_strBalloonText;
    INT m_nBalloonIcon = 0;
};

// The edit's parent: keeps the notifications it receives and answers the owner's candidate look-up.
class CProbeFrame : public CFrameWnd
{
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_COMMAND && LOWORD(wParam) == kBrowseEditId)
            m_notifications.push_back({HIWORD(wParam), reinterpret_cast<HWND>(lParam)});
        if (message == KVXM_EDIT_ON_FILL_AUTOCOMPLETE_LIST)
        {
            m_nFillRequests++;
            m_wFillId = wParam;
            CStringList* pList = reinterpret_cast<CStringList*>(lParam);
            for (const CString& str : m_candidates)
                pList->AddTail(str);
            return 0;
        }
        return CFrameWnd::WindowProc(message, wParam, lParam);
    }

    struct Notification
    {
        UINT nCode;
        HWND hWnd;
    };
    std::vector<Notification> m_notifications;
    std::vector<CString> m_candidates;
    int m_nFillRequests = 0;
    WPARAM m_wFillId = 0;
};

class EditBrowseFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The frame deletes itself when its window is destroyed.
        m_pFrame = new CProbeFrame;
        ASSERT_TRUE(m_pFrame->Create(nullptr, L"Edit browse", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 400, 300)));
        ASSERT_TRUE(m_other.Create(L"EDIT", L"", WS_CHILD | WS_VISIBLE, CRect(10, 100, 200, 124), m_pFrame, 1299));
    }

    void TearDown() override
    {
        if (m_edit.GetSafeHwnd() != nullptr)
            m_edit.DestroyWindow();
        if (m_pFrame != nullptr && m_pFrame->GetSafeHwnd() != nullptr)
            m_pFrame->DestroyWindow();
        m_pFrame = nullptr;
        PumpMessages();
    }

    void CreateEdit(DWORD dwStyle = 0, LPCTSTR lpszText = L"")
    {
        ASSERT_TRUE(m_edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL | dwStyle, CRect(10, 10, 300, 34),
                                  m_pFrame, kBrowseEditId));
        m_edit.SetWindowText(lpszText);
        PumpMessages();
        m_pFrame->m_notifications.clear();
    }

    CString Text()
    {
        CString str;
        m_edit.GetWindowText(str);
        return str;
    }

    // A character typed by the user: through the edit's own message filter, then to the window.
    void Type(const CString& strChars)
    {
        for (int i = 0; i < strChars.GetLength(); i++)
        {
            MSG msg = {m_edit.GetSafeHwnd(), WM_CHAR, static_cast<WPARAM>(strChars[i]), 1, 0, {0, 0}};
            if (!m_edit.PreTranslateMessage(&msg))
                ::DispatchMessageW(&msg);
        }
    }

    CProbeFrame* m_pFrame = nullptr;
    CWnd m_other;
    CBrowseProbeEdit m_edit;
};

// --- File mode ---

class EditBrowseTest : public EditBrowseFixture
{
};

TEST_F(EditBrowseTest, FileDialogStartsInTheTextsFolderWithItsName)
{
    CTestFolder folder(L"eb");
    const CString strExisting = folder.Path();
    struct Case
    {
        CString strText;
        CString strFolder;
        CString strName;
    };
    const Case cases[] = {
        {L"C:\\Data\\report.txt", L"C:\\Data", L"report.txt"},
        {L"report.txt", L"C:\\Start", L"report.txt"},
        {L"\\report.txt", L"C:\\Start", L"\\report.txt"},
        {strExisting, strExisting, L""},
        {L"", L"C:\\Start", L""},
    };
    CreateEdit();
    m_edit.EnableFileBrowseButton(L"txt", L"Text files|*.txt||", L"C:\\Start");
    EXPECT_EQ(CKVXPEdit::BrowseModeFile, m_edit.GetBrowseMode());
    for (const Case& c : cases)
    {
        m_edit.SetWindowText(c.strText);
        CString strFolder;
        CString strName;
        EXPECT_TRUE(m_edit.PrepareFileDialog(strFolder, strName)) << c.strText.GetString();
        EXPECT_STREQ(c.strFolder.GetString(), strFolder.GetString()) << c.strText.GetString();
        EXPECT_STREQ(c.strName.GetString(), strName.GetString()) << c.strText.GetString();
    }
    EXPECT_EQ(0, m_edit.m_nBalloons);
}

TEST_F(EditBrowseTest, IllegalCharacterShowsTheErrorBalloonAndNoDialog)
{
    CreateEdit();
    m_edit.EnableFileBrowseButton();
    // The title is the framework's invalid-file-name string, as far as the program's resources carry it.
    CString strTitle;
    strTitle.LoadString(AFX_IDP_INVALID_FILENAME);
    for (LPCTSTR lpszText : {L"C:\\Data\\*.txt", L"a?b", L"<x>", L"a|b"})
    {
        m_edit.m_nBalloons = 0;
        m_edit.SetWindowText(lpszText);
        CString strFolder;
        CString strName;
        EXPECT_FALSE(m_edit.PrepareFileDialog(strFolder, strName)) << lpszText;
        EXPECT_EQ(1, m_edit.m_nBalloons) << lpszText;
        EXPECT_EQ(sizeof(EDITBALLOONTIP), m_edit.m_cbBalloon);
        EXPECT_STREQ(strTitle.GetString(), m_edit.m_strBalloonTitle.GetString());
        EXPECT_STREQ(lpszText, m_edit.m_strBalloonText.GetString());
        EXPECT_EQ(TTI_ERROR, m_edit.m_nBalloonIcon);
    }

    // The whole action: balloon, focus to the edit, no modal dialog (which would never return here).
    m_edit.m_nBalloons = 0;
    m_edit.SetWindowText(L"C:\\*");
    m_other.SetFocus();
    m_edit.OnBrowse();
    EXPECT_EQ(1, m_edit.m_nBalloons);
    EXPECT_EQ(m_edit.GetSafeHwnd(), ::GetFocus());
    EXPECT_STREQ(L"C:\\*", Text().GetString());
}

// --- Write-back and read-only fields ---

TEST_F(EditBrowseTest, ResultIsWrittenAndAnnouncedAsChangeThenUpdate)
{
    CreateEdit();
    m_edit.SetModify(FALSE);
    m_edit.WriteBrowseResult(L"C:\\Data\\new.txt");
    EXPECT_STREQ(L"C:\\Data\\new.txt", Text().GetString());
    EXPECT_TRUE(m_edit.GetModify());

    m_pFrame->m_notifications.clear();
    PumpMessages();
    std::vector<UINT> codes;
    for (const CProbeFrame::Notification& n : m_pFrame->m_notifications)
    {
        EXPECT_EQ(m_edit.GetSafeHwnd(), n.hWnd);
        codes.push_back(n.nCode);
    }
    ASSERT_GE(codes.size(), 2u);
    EXPECT_EQ(static_cast<UINT>(EN_CHANGE), codes[codes.size() - 2]);
    EXPECT_EQ(static_cast<UINT>(EN_UPDATE), codes[codes.size() - 1]);
}

TEST_F(EditBrowseTest, ReadOnlyFieldKeepsItsTextUnlessAllowed)
{
    struct Case
    {
        BOOL bReadOnly;
        BOOL bAllow;
        BOOL bChanged;
    };
    const Case cases[] = {{FALSE, FALSE, TRUE}, {TRUE, FALSE, FALSE}, {TRUE, TRUE, TRUE}};
    CreateEdit(0, L"old");
    for (const Case& c : cases)
    {
        m_edit.SetWindowText(L"old");
        m_edit.SetReadOnly(c.bReadOnly);
        m_edit.AllowReadOnlyUpdate(c.bAllow);
        EXPECT_EQ(c.bChanged, m_edit.CanUpdateFromBrowse());
        m_edit.WriteBrowseResult(L"new");
        EXPECT_STREQ(c.bChanged ? L"new" : L"old", Text().GetString()) << c.bReadOnly << c.bAllow;

        // The clear button of the search mode is a browse result too.
        m_edit.EnableSearchMode(TRUE, L"Search");
        m_edit.SetWindowText(L"query");
        m_edit.OnBrowse();
        EXPECT_STREQ(c.bChanged ? L"" : L"query", Text().GetString()) << c.bReadOnly << c.bAllow;
        m_edit.EnableSearchMode(FALSE);
    }
}

TEST_F(EditBrowseTest, SearchClearKeepsTheFocusWhereItWas)
{
    CreateEdit();
    m_edit.EnableSearchMode(TRUE, L"Search");
    m_edit.SetWindowText(L"query");
    m_other.SetFocus();
    m_edit.OnBrowse();
    EXPECT_STREQ(L"", Text().GetString());
    EXPECT_EQ(m_other.GetSafeHwnd(), ::GetFocus());

    // With nothing to clear the button only focuses the field.
    m_edit.OnBrowse();
    EXPECT_EQ(m_edit.GetSafeHwnd(), ::GetFocus());
}

TEST_F(EditBrowseTest, ModesWithoutTheirServiceOnlyFocusTheField)
{
    CreateEdit(0, L"C:\\Data");
    for (int nMode : {CKVXPEdit::BrowseModeFolder, CKVXPEdit::BrowseModeCustom})
    {
        if (nMode == CKVXPEdit::BrowseModeFolder)
            m_edit.EnableFolderBrowseButton(L"Pick", BIF_RETURNONLYFSDIRS, L"C:\\");
        else
            m_edit.EnableBrowseButton();
        EXPECT_EQ(nMode, m_edit.GetBrowseMode());
        m_other.SetFocus();
        m_edit.OnBrowse();
        EXPECT_EQ(m_edit.GetSafeHwnd(), ::GetFocus()) << nMode;
        EXPECT_STREQ(L"C:\\Data", Text().GetString()) << nMode;
    }
}

TEST_F(EditBrowseTest, CalculatorButtonTogglesTheCalculatorWithTheFieldsNumber)
{
    CreateEdit(0, L"2,5");
    m_edit.EnableCalculatorButton();
    m_edit.OnBrowse();
    CKVXPCalculatorPopup* pPopup = m_edit.GetCalculatorPopup();
    ASSERT_NE(pPopup, nullptr);
    EXPECT_EQ(2.5, pPopup->GetCalculator().GetValue());
    EXPECT_EQ(pPopup->GetCalculator().GetSafeHwnd(), ::GetFocus());

    // A second press closes it and the field takes the focus back, its text untouched.
    m_edit.OnBrowse();
    PumpPendingMessages();
    EXPECT_EQ(nullptr, m_edit.GetCalculatorPopup());
    EXPECT_EQ(m_edit.GetSafeHwnd(), ::GetFocus());
    EXPECT_STREQ(L"2,5", Text().GetString());
}

TEST_F(EditBrowseTest, PasswordPreviewShowsAndRestoresTheCharacter)
{
    CreateEdit(ES_PASSWORD, L"secret");
    m_edit.SetPasswordChar(L'#');
    m_edit.EnablePasswordPreview();
    EXPECT_EQ(CKVXPEdit::BrowseModePasswordPreview, m_edit.GetBrowseMode());

    m_edit.BeginPasswordPreview();
    EXPECT_EQ(0u, static_cast<UINT>(m_edit.SendMessage(EM_GETPASSWORDCHAR)));
    m_edit.EndPasswordPreview();
    EXPECT_EQ(static_cast<UINT>(L'#'), static_cast<UINT>(m_edit.SendMessage(EM_GETPASSWORDCHAR)));

    // An end without a start changes nothing.
    m_edit.EndPasswordPreview();
    EXPECT_EQ(static_cast<UINT>(L'#'), static_cast<UINT>(m_edit.SendMessage(EM_GETPASSWORDCHAR)));
}

// --- Calculator input ---

class EditCalculatorTest : public EditBrowseFixture
{
};

TEST_F(EditCalculatorTest, BothSeparatorsOpenWithTheSameValue)
{
    CreateEdit();
    m_edit.EnableCalculatorButton();
    struct Case
    {
        LPCTSTR lpszText;
        double dValue;
    };
    const Case cases[] = {{L"1,5", 1.5}, {L"1.5", 1.5}, {L"", 0.0}, {L"abc", 0.0}, {L"-2,25", -2.25}, {L"12", 12.0}};
    for (const Case& c : cases)
    {
        m_edit.SetWindowText(c.lpszText);
        EXPECT_DOUBLE_EQ(c.dValue, m_edit.GetCalculatorValue()) << c.lpszText;
    }
}

TEST_F(EditCalculatorTest, FilterAllowsDigitsOneSeparatorAndALeadingMinus)
{
    CreateEdit();
    m_edit.EnableCalculatorButton();
    struct Case
    {
        LPCTSTR lpszText;
        int nSelStart;
        int nSelEnd;
        WCHAR ch;
        BOOL bAllowed;
    };
    const Case cases[] = {
        {L"", 0, 0, L'7', TRUE},     {L"1", 1, 1, L'.', TRUE},    {L"1", 1, 1, L',', TRUE},
        {L"1.5", 3, 3, L'.', FALSE}, {L"1,5", 3, 3, L'.', FALSE}, {L"1.5", 3, 3, L',', FALSE},
        {L"12", 0, 0, L'-', TRUE},   {L"12", 1, 1, L'-', FALSE},  {L"-12", 0, 0, L'-', FALSE},
        {L"-12", 0, 3, L'-', TRUE},  {L"1", 1, 1, L'a', FALSE},   {L"1", 1, 1, L' ', FALSE},
        {L"1", 1, 1, L'\b', TRUE},
    };
    for (const Case& c : cases)
    {
        m_edit.SetWindowText(c.lpszText);
        m_edit.SetSel(c.nSelStart, c.nSelEnd);
        EXPECT_EQ(c.bAllowed, m_edit.IsCalculatorChar(c.ch)) << c.lpszText << " '" << static_cast<char>(c.ch) << "'";
    }
}

TEST_F(EditCalculatorTest, TypedTextKeepsOnlyCalculatorCharacters)
{
    CreateEdit();
    m_edit.EnableCalculatorButton();
    m_edit.SetFocus();
    Type(L"-1.5.,-2a");
    EXPECT_STREQ(L"-1.52", Text().GetString());

    // Outside calculator mode every character goes through.
    m_edit.SetWindowText(L"");
    m_edit.EnableBrowseButton(FALSE);
    Type(L"1.5.a");
    EXPECT_STREQ(L"1.5.a", Text().GetString());
}

// --- Balloon ---

class EditBalloonTest : public EditBrowseFixture
{
};

TEST_F(EditBalloonTest, OpenBalloonClosesOnTextChangeResizeAndFocusLoss)
{
    CreateEdit(0, L"abc");
    const std::vector<const char*> events = {"close", "text", "size", "focus"};
    for (const char* pszEvent : events)
    {
        const HWND hBalloon =
            ::CreateWindowExW(0, L"STATIC", L"tip", WS_POPUP, 0, 0, 20, 20, m_pFrame->GetSafeHwnd(), nullptr, nullptr, nullptr);
        ASSERT_NE(nullptr, hBalloon);
        m_edit.SetBalloonWindow(hBalloon);
        m_edit.SetFocus();
        const CString strEvent(pszEvent);
        if (strEvent == L"close")
            m_edit.CloseBalloon();
        else if (strEvent == L"text")
            m_edit.SetWindowText(L"changed");
        else if (strEvent == L"size")
            m_edit.SetWindowPos(nullptr, 0, 0, 250, 30, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        else
            m_other.SetFocus();
        EXPECT_FALSE(::IsWindow(hBalloon)) << pszEvent;
        if (::IsWindow(hBalloon))
            ::DestroyWindow(hBalloon);
    }
    // A handle already gone is only forgotten.
    m_edit.SetBalloonWindow(reinterpret_cast<HWND>(static_cast<INT_PTR>(0x1234)));
    m_edit.CloseBalloon();
}

// --- Auto-complete ---

class AutoCompleteTest : public EditBrowseFixture
{
protected:
    void MakeTree()
    {
        ::CreateDirectoryW(m_folder.File(L"Alpha"), nullptr);
        ::CreateDirectoryW(m_folder.File(L"Albums"), nullptr);
        for (LPCTSTR lpszFile : {L"a1.txt", L"a2.log", L"a3.bin"})
        {
            const BYTE b = 0;
            WriteFileBytes(m_folder.File(lpszFile), &b, 1);
        }
    }

    std::vector<CString> Fill(LPCTSTR lpszText, BOOL* pbAnswer = nullptr)
    {
        CStringList lst;
        const BOOL bAnswer = m_edit.FillAutoCompleteList(lpszText, lst);
        if (pbAnswer != nullptr)
            *pbAnswer = bAnswer;
        std::vector<CString> items;
        for (POSITION pos = lst.GetHeadPosition(); pos != nullptr;)
            items.push_back(lst.GetNext(pos));
        return items;
    }

    static BOOL Has(const std::vector<CString>& items, const CString& str)
    {
        for (const CString& item : items)
            if (item.CompareNoCase(str) == 0)
                return TRUE;
        return FALSE;
    }

    CTestFolder m_folder{L"ac"};
};

TEST_F(AutoCompleteTest, DriveLetterAloneGivesNothingDriveListsItsRoot)
{
    CreateEdit();
    m_edit.EnableFileSystemAutoComplete(FALSE);
    EXPECT_EQ(2, m_edit.GetAutoCompleteSource());

    BOOL bAnswer = TRUE;
    EXPECT_TRUE(Fill(L"C", &bAnswer).empty());
    EXPECT_FALSE(bAnswer);
    EXPECT_TRUE(Fill(L"", &bAnswer).empty());
    EXPECT_FALSE(bAnswer);

    const std::vector<CString> root = Fill(L"C:", &bAnswer);
    EXPECT_TRUE(bAnswer);
    ASSERT_FALSE(root.empty());
    EXPECT_TRUE(Has(root, L"C:\\windows"));
    for (const CString& item : root)
        EXPECT_EQ(0, item.Left(3).CompareNoCase(L"C:\\")) << item.GetString();

    for (const CString& item : Fill(L"C:\\Win"))
        EXPECT_EQ(0, item.Left(6).CompareNoCase(L"C:\\Win")) << item.GetString();
}

TEST_F(AutoCompleteTest, SourceAndFilterChooseTheEntries)
{
    MakeTree();
    CreateEdit();
    const CString strPrefix = m_folder.File(L"A");
    struct Case
    {
        BOOL bFoldersOnly;
        LPCTSTR lpszFilter;
        std::vector<LPCTSTR> expected;
    };
    const Case cases[] = {
        {TRUE, nullptr, {L"Alpha", L"Albums"}},
        {FALSE, nullptr, {L"Alpha", L"Albums", L"a1.txt", L"a2.log", L"a3.bin"}},
        {FALSE, L"*.txt;*.log", {L"Alpha", L"Albums", L"a1.txt", L"a2.log"}},
        {FALSE, L"*.bin|", {L"Alpha", L"Albums", L"a3.bin"}},
    };
    for (const Case& c : cases)
    {
        m_edit.EnableFileSystemAutoComplete(c.bFoldersOnly, nullptr, c.lpszFilter);
        const std::vector<CString> items = Fill(strPrefix);
        EXPECT_EQ(c.expected.size(), items.size()) << (c.lpszFilter != nullptr ? "filter" : "none");
        for (LPCTSTR lpszName : c.expected)
            EXPECT_TRUE(Has(items, m_folder.File(lpszName))) << lpszName;
    }
}

TEST_F(AutoCompleteTest, RelativeTextUsesTheBaseFolderAndFolderEntriesAreCleaned)
{
    MakeTree();
    CreateEdit();
    m_edit.EnableFileSystemAutoComplete(TRUE, m_folder.Path());
    const std::vector<CString> relative = Fill(L"Alp");
    ASSERT_EQ(1u, relative.size());
    EXPECT_EQ(0, relative[0].CompareNoCase(m_folder.File(L"Alpha")));

    // Listing a folder itself: its own entry keeps the separator, the parent entry is left out.
    const std::vector<CString> inside = Fill(m_folder.Path() + L"\\");
    EXPECT_TRUE(Has(inside, m_folder.Path() + L"\\"));
    for (const CString& item : inside)
        EXPECT_NE(0, item.Right(2).Compare(L"..")) << item.GetString();
}

TEST_F(AutoCompleteTest, OwnerSuppliesTheCandidates)
{
    CreateEdit();
    BOOL bAnswer = TRUE;
    EXPECT_TRUE(Fill(L"any", &bAnswer).empty());
    EXPECT_FALSE(bAnswer);
    EXPECT_EQ(1, m_pFrame->m_nFillRequests);
    EXPECT_EQ(static_cast<WPARAM>(kBrowseEditId), m_pFrame->m_wFillId);

    m_pFrame->m_candidates = {L"one", L"two"};
    const std::vector<CString> items = Fill(L"o", &bAnswer);
    EXPECT_TRUE(bAnswer);
    ASSERT_EQ(2u, items.size());
    EXPECT_STREQ(L"one", items[0].GetString());
    EXPECT_STREQ(L"two", items[1].GetString());
}

TEST_F(AutoCompleteTest, TypingAsksForCandidatesOnlyInSingleLineEdits)
{
    struct Case
    {
        DWORD dwStyle;
        int nBrowseMode;
        BOOL bAsks;
    };
    const Case cases[] = {
        {0, CKVXPEdit::BrowseModeNone, TRUE},
        {ES_MULTILINE | ES_AUTOVSCROLL, CKVXPEdit::BrowseModeNone, FALSE},
        {0, CKVXPEdit::BrowseModeCalculator, FALSE},
        {0, CKVXPEdit::BrowseModePasswordPreview, FALSE},
    };
    for (const Case& c : cases)
    {
        CreateEdit(c.dwStyle);
        if (c.nBrowseMode == CKVXPEdit::BrowseModeCalculator)
            m_edit.EnableCalculatorButton();
        else if (c.nBrowseMode == CKVXPEdit::BrowseModePasswordPreview)
            m_edit.EnablePasswordPreview();
        m_pFrame->m_candidates = {L"x1", L"x2"};
        m_edit.SetFocus();
        m_edit.m_nFills = 0;
        m_edit.SendMessage(WM_CHAR, L'x', 1);
        m_edit.SendMessage(WM_KEYDOWN, VK_DOWN, 0);
        EXPECT_EQ(c.bAsks, m_edit.m_nFills > 0) << c.dwStyle << " mode " << c.nBrowseMode;
        EXPECT_EQ(c.bAsks, m_edit.IsAutoCompleteListOpen());

        // Text set by the program is no typing.
        m_edit.m_nFills = 0;
        m_edit.SetWindowText(L"set");
        EXPECT_EQ(0, m_edit.m_nFills);
        m_edit.DestroyWindow();
    }
}
} // namespace

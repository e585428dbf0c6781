#include "customize/KeyboardManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/WinApp.h"
#include "frames/FrameWnd.h"
#include "tests/TestSupport.h"
#include "toolbars/ToolBar.h"

namespace
{
constexpr LPCWSTR kTestKey = L"SOFTWARE\\Harrowind\\KeyboardManagerTest";
constexpr LPCWSTR kProfile = L"SOFTWARE\\Harrowind\\KeyboardManagerTest\\Settings60\\";
constexpr LPCWSTR kFrameTableKey = L"SOFTWARE\\Harrowind\\KeyboardManagerTest\\Settings60\\KVXKeyboard-0";
constexpr LPCWSTR kTemplateTableKey = L"SOFTWARE\\Harrowind\\KeyboardManagerTest\\Settings60\\KVXKeyboard-129";

// The tables of KeyboardManagerTest.rc.
constexpr UINT kIdrFrame = 128;
constexpr UINT kIdrTemplate = 129;
constexpr WORD kCmdNew = 0xE100;
constexpr WORD kCmdOpen = 0xE101;
constexpr WORD kCmdRefresh = 32800;
constexpr WORD kCmdCopy = 0xE122;
constexpr WORD kCmdBold = 32801;
constexpr BYTE kCtrl = FVIRTKEY | FCONTROL;

using Entries = std::vector<ACCEL>;

Entries TableEntries(HACCEL hAccel)
{
    const int nCount = hAccel != nullptr ? ::CopyAcceleratorTableW(hAccel, nullptr, 0) : 0;
    Entries entries(static_cast<size_t>(nCount > 0 ? nCount : 0));
    if (nCount > 0)
        ::CopyAcceleratorTableW(hAccel, entries.data(), nCount);
    return entries;
}

// The 6-byte records of a saved "Accelerators" value.
Entries SavedEntries(LPCWSTR lpszKey)
{
    const RawRegValue value = QueryRegValue(lpszKey, L"Accelerators");
    Entries entries;
    for (size_t i = 0; i + 6 <= value.data.size(); i += 6)
    {
        ACCEL accel = {};
        accel.fVirt = value.data[i];
        accel.key = static_cast<WORD>(value.data[i + 2] | (value.data[i + 3] << 8));
        accel.cmd = static_cast<WORD>(value.data[i + 4] | (value.data[i + 5] << 8));
        entries.push_back(accel);
    }
    return entries;
}

BOOL SameEntries(const Entries& a, const Entries& b)
{
    if (a.size() != b.size())
        return FALSE;
    for (size_t i = 0; i < a.size(); i++)
    {
        if (a[i].fVirt != b[i].fVirt || a[i].key != b[i].key || a[i].cmd != b[i].cmd)
            return FALSE;
    }
    return TRUE;
}

// A key press as the frame's message loop hands it over.
MSG KeyDown(HWND hWnd, WPARAM nKey)
{
    MSG msg = {};
    msg.hwnd = hWnd;
    msg.message = WM_KEYDOWN;
    msg.wParam = nKey;
    msg.lParam = 1;
    return msg;
}

class CCommandCountingFrame : public CKVXPFrameWnd
{
public:
    void PostNcDestroy() override {}
    BOOL OnCommand(WPARAM wParam, LPARAM /*lParam*/) override
    {
        m_commands.push_back(LOWORD(wParam));
        return TRUE;
    }
    std::vector<UINT> m_commands;
};

class CTestDoc : public CDocument
{
    DECLARE_DYNCREATE(CTestDoc)
};
IMPLEMENT_DYNCREATE(CTestDoc, CDocument)

// Keeps the toolbars' hidden commands for a test and clears them afterwards.
class CHiddenCommands
{
public:
    explicit CHiddenCommands(UINT nCmd)
    {
        CList<UINT, UINT> lstHidden;
        lstHidden.AddTail(nCmd);
        CKVXPToolBar::SetNonPermittedCommands(lstHidden);
    }
    ~CHiddenCommands() { CKVXPToolBar::SetNonPermittedCommands(CList<UINT, UINT>()); }
    CHiddenCommands(const CHiddenCommands&) = delete;
    CHiddenCommands& operator=(const CHiddenCommands&) = delete;
};
} // namespace

class KeyboardManagerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ::RegDeleteTreeW(HKEY_CURRENT_USER, kTestKey);
        m_pManager = std::make_unique<CKVXPKeyboardManager>();
        StartFrame();
    }

    void TearDown() override
    {
        CloseFrame();
        m_pManager.reset();
        ::RegDeleteTreeW(HKEY_CURRENT_USER, kTestKey);
    }

    // The main window of a starting program: created from its resources, shortcuts included.
    void StartFrame()
    {
        m_pFrame = std::make_unique<CCommandCountingFrame>();
        ASSERT_TRUE(m_pFrame->LoadFrame(kIdrFrame, WS_OVERLAPPEDWINDOW));
        ASSERT_NE(m_pFrame->m_hAccelTable, nullptr);
        m_app.m_pMainWnd = m_pFrame.get();
    }

    void CloseFrame()
    {
        m_app.m_pMainWnd = nullptr;
        if (m_pFrame == nullptr)
            return;
        if (m_pFrame->GetSafeHwnd() != nullptr)
            m_pFrame->DestroyWindow();
        if (m_pFrame->m_hAccelTable != nullptr)
            ::DestroyAcceleratorTable(m_pFrame->m_hAccelTable);
        m_pFrame.reset();
    }

    // Saves, closes and starts again: a new frame with the resource table and a new manager that loads.
    void Restart()
    {
        m_pManager->SaveState(kProfile, m_pFrame.get());
        CloseFrame();
        m_pManager.reset();
        StartFrame();
        m_pManager = std::make_unique<CKVXPKeyboardManager>();
        EXPECT_TRUE(m_pManager->LoadState(kProfile, m_pFrame.get()));
    }

    UINT CommandOf(WORD key, BYTE fVirt)
    {
        return CKVXPKeyboardManager::FindCommandForKey(key, fVirt, m_pFrame.get(), TRUE);
    }

    // What the frame does with a key while Ctrl is held.
    std::vector<UINT> PressCtrlKey(WPARAM nKey)
    {
        BYTE state[256] = {};
        ::GetKeyboardState(state);
        const BYTE saved = state[VK_CONTROL];
        state[VK_CONTROL] = 0x80;
        ::SetKeyboardState(state);
        m_pFrame->m_commands.clear();
        MSG msg = KeyDown(m_pFrame->GetSafeHwnd(), nKey);
        m_pFrame->PreTranslateMessage(&msg);
        state[VK_CONTROL] = saved;
        ::SetKeyboardState(state);
        return m_pFrame->m_commands;
    }

    CWinApp m_app{L"KeyboardManagerTest"};
    std::unique_ptr<CCommandCountingFrame> m_pFrame;
    std::unique_ptr<CKVXPKeyboardManager> m_pManager;
};

TEST_F(KeyboardManagerTest, OneManagerIsReachedThroughTheGlobalPointer)
{
    EXPECT_EQ(GetKeyboardManager(), m_pManager.get());
    m_pManager.reset();
    EXPECT_EQ(GetKeyboardManager(), nullptr);
    EXPECT_TRUE(CKVXPKeyboardManager::IsReassignAllowed());
    EXPECT_TRUE(CKVXPKeyboardManager::ArePrintableKeysAllowed());
}

TEST_F(KeyboardManagerTest, SaveWritesTheFrameTableAsSixByteRecords)
{
    const Entries resourceEntries = TableEntries(m_pFrame->m_hAccelTable);
    ASSERT_EQ(resourceEntries.size(), 4u);
    EXPECT_TRUE(m_pManager->SaveState(kProfile, m_pFrame.get()));

    const RawRegValue value = QueryRegValue(kFrameTableKey, L"Accelerators");
    ASSERT_EQ(value.lResult, ERROR_SUCCESS);
    EXPECT_EQ(value.dwType, static_cast<DWORD>(REG_BINARY));
    ASSERT_EQ(value.data.size(), 4u * 6u);
    // Ctrl+N first: fVirt, padding, key 'N', command 0xE100, little-endian.
    EXPECT_EQ(value.data[0] & ~FNOINVERT, kCtrl);
    EXPECT_EQ(value.data[2], 'N');
    EXPECT_EQ(value.data[3], 0);
    EXPECT_EQ(value.data[4], 0x00);
    EXPECT_EQ(value.data[5], 0xE1);
    EXPECT_TRUE(SameEntries(SavedEntries(kFrameTableKey), resourceEntries));
}

TEST_F(KeyboardManagerTest, AnAssignedShortcutIsKeptAcrossARestart)
{
    Entries entries = TableEntries(m_pFrame->m_hAccelTable);
    entries.push_back({kCtrl, 'K', kCmdBold});
    ASSERT_TRUE(m_pManager->UpdateAcceleratorTable(nullptr, entries.data(), static_cast<int>(entries.size()),
                                                   m_pFrame.get()));
    EXPECT_EQ(CommandOf('K', kCtrl), kCmdBold);

    Restart();
    EXPECT_EQ(SavedEntries(kFrameTableKey).size(), 5u);
    EXPECT_EQ(CommandOf('K', kCtrl), kCmdBold);
    CString strText;
    EXPECT_TRUE(CKVXPKeyboardManager::GetShortcutText(kCmdBold, strText, m_pFrame.get(), TRUE));
    EXPECT_EQ(strText, L"Control+K");
    EXPECT_EQ(PressCtrlKey('K'), std::vector<UINT>{kCmdBold});
}

TEST_F(KeyboardManagerTest, RemovingTheLastShortcutRemovesItForGood)
{
    ASSERT_EQ(PressCtrlKey('N'), std::vector<UINT>{kCmdNew});
    // The keyboard page removes one key after another; the last removal hands over no entries.
    Entries entries = TableEntries(m_pFrame->m_hAccelTable);
    while (!entries.empty())
    {
        entries.pop_back();
        ASSERT_TRUE(m_pManager->UpdateAcceleratorTable(nullptr, entries.data(), static_cast<int>(entries.size()),
                                                       m_pFrame.get()));
    }
    EXPECT_EQ(m_pFrame->m_hAccelTable, nullptr);
    EXPECT_EQ(CommandOf('N', kCtrl), 0u);
    EXPECT_TRUE(PressCtrlKey('N').empty());

    Restart();
    const RawRegValue value = QueryRegValue(kFrameTableKey, L"Accelerators");
    EXPECT_EQ(value.lResult, ERROR_SUCCESS);
    EXPECT_TRUE(value.data.empty());
    EXPECT_EQ(m_pFrame->m_hAccelTable, nullptr);
    EXPECT_TRUE(PressCtrlKey('N').empty());

    // Still empty after a second restart, and a reset brings the resource's shortcuts back.
    Restart();
    EXPECT_EQ(m_pFrame->m_hAccelTable, nullptr);
    m_pManager->ResetAll();
    EXPECT_EQ(PressCtrlKey('N'), std::vector<UINT>{kCmdNew});
    Restart();
    EXPECT_EQ(SavedEntries(kFrameTableKey).size(), 4u);
    EXPECT_EQ(CommandOf('N', kCtrl), kCmdNew);
}

TEST_F(KeyboardManagerTest, ResetAllRestoresTheResourceTable)
{
    const Entries resourceEntries = TableEntries(m_pFrame->m_hAccelTable);
    const ACCEL onlyOne[] = {{kCtrl, 'K', kCmdBold}};
    ASSERT_TRUE(m_pManager->UpdateAcceleratorTable(nullptr, onlyOne, 1, m_pFrame.get()));
    EXPECT_EQ(CommandOf(VK_F5, FVIRTKEY), 0u);

    m_pManager->ResetAll();
    EXPECT_TRUE(SameEntries(TableEntries(m_pFrame->m_hAccelTable), resourceEntries));
    EXPECT_EQ(CommandOf(VK_F5, FVIRTKEY), kCmdRefresh);
    EXPECT_EQ(CommandOf('K', kCtrl), 0u);
}

TEST_F(KeyboardManagerTest, NothingSavedLeavesTheResourceTableInPlace)
{
    const Entries resourceEntries = TableEntries(m_pFrame->m_hAccelTable);
    EXPECT_TRUE(m_pManager->LoadState(kProfile, m_pFrame.get()));
    EXPECT_TRUE(SameEntries(TableEntries(m_pFrame->m_hAccelTable), resourceEntries));

    // A value of another type is no table either.
    ASSERT_TRUE(SetRegValue(kFrameTableKey, L"Accelerators", REG_DWORD, DWordBytes(5)));
    EXPECT_TRUE(m_pManager->LoadState(kProfile, m_pFrame.get()));
    EXPECT_TRUE(SameEntries(TableEntries(m_pFrame->m_hAccelTable), resourceEntries));
}

TEST_F(KeyboardManagerTest, ARemainderAfterTheLastWholeRecordIsIgnored)
{
    Bytes data = {kCtrl, 0, 'K', 0, static_cast<BYTE>(kCmdBold & 0xFF), static_cast<BYTE>(kCmdBold >> 8), 0x01, 0x02};
    ASSERT_TRUE(SetRegValue(kFrameTableKey, L"Accelerators", REG_BINARY, data));
    EXPECT_TRUE(m_pManager->LoadState(kProfile, m_pFrame.get()));
    const Entries entries = TableEntries(m_pFrame->m_hAccelTable);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].cmd, kCmdBold);
}

TEST_F(KeyboardManagerTest, AShortcutOfAHiddenCommandLoadsWithoutItsCommand)
{
    ASSERT_TRUE(m_pManager->SaveState(kProfile, m_pFrame.get()));
    const CHiddenCommands hidden(kCmdRefresh);
    EXPECT_TRUE(m_pManager->LoadState(kProfile, m_pFrame.get()));
    EXPECT_EQ(CommandOf(VK_F5, FVIRTKEY), 0u);
    EXPECT_EQ(CommandOf('N', kCtrl), kCmdNew);
}

TEST_F(KeyboardManagerTest, ShortcutTextIsTheFirstShortcutOfTheCommand)
{
    CString strText = L"left over";
    ACCEL found = {};
    // Ctrl+O comes before Shift+Insert in the table.
    EXPECT_TRUE(CKVXPKeyboardManager::GetShortcutText(kCmdOpen, strText, m_pFrame.get(), TRUE, &found));
    EXPECT_EQ(strText, L"Control+O");
    EXPECT_EQ(found.key, 'O');

    strText = L"left over";
    EXPECT_FALSE(CKVXPKeyboardManager::GetShortcutText(kCmdBold, strText, m_pFrame.get(), TRUE));
    EXPECT_TRUE(strText.IsEmpty());
    EXPECT_FALSE(CKVXPKeyboardManager::GetShortcutText(kCmdOpen, strText, nullptr, TRUE));
    EXPECT_EQ(CKVXPKeyboardManager::FindCommandForKey('O', kCtrl, nullptr, TRUE), 0u);
}

TEST_F(KeyboardManagerTest, KeysMatchWithExactlyTheirModifiers)
{
    struct Case
    {
        WORD key;
        BYTE fVirt;
        UINT nExpected;
    };
    const Case cases[] = {
        {'N', kCtrl, kCmdNew},
        {'N', kCtrl | FNOINVERT, kCmdNew},
        {'N', kCtrl | FSHIFT, 0},
        {'N', FVIRTKEY, 0},
        {VK_INSERT, FVIRTKEY | FSHIFT, kCmdOpen},
        {VK_F5, FVIRTKEY, kCmdRefresh},
        {VK_F5, FVIRTKEY | FALT, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CommandOf(c.key, c.fVirt), c.nExpected) << c.key << " " << int(c.fVirt);
}

TEST_F(KeyboardManagerTest, ATableChangeIsSeenByTheNextLookup)
{
    EXPECT_EQ(CommandOf('N', kCtrl), kCmdNew);
    const ACCEL moved[] = {{kCtrl, 'N', kCmdBold}};
    ASSERT_TRUE(m_pManager->UpdateAcceleratorTable(nullptr, moved, 1, nullptr));
    EXPECT_EQ(CommandOf('N', kCtrl), kCmdBold);
}

TEST_F(KeyboardManagerTest, BadEntriesChangeNothing)
{
    const HACCEL hBefore = m_pFrame->m_hAccelTable;
    EXPECT_FALSE(m_pManager->UpdateAcceleratorTable(nullptr, nullptr, 2, m_pFrame.get()));
    const ACCEL one[] = {{kCtrl, 'K', kCmdBold}};
    EXPECT_FALSE(m_pManager->UpdateAcceleratorTable(nullptr, one, -1, m_pFrame.get()));
    EXPECT_EQ(m_pFrame->m_hAccelTable, hBefore);
    EXPECT_EQ(CommandOf('N', kCtrl), kCmdNew);

    // Without a frame to take it, the new table is not kept.
    m_app.m_pMainWnd = nullptr;
    EXPECT_FALSE(m_pManager->UpdateAcceleratorTable(nullptr, one, 1, nullptr));
    m_app.m_pMainWnd = m_pFrame.get();
}

TEST_F(KeyboardManagerTest, ATemplateTableIsKeptUnderItsResourceId)
{
    auto* pTemplate = new CMultiDocTemplate(kIdrTemplate, RUNTIME_CLASS(CTestDoc), RUNTIME_CLASS(CMDIChildWnd),
                                            RUNTIME_CLASS(CView));
    m_app.AddDocTemplate(pTemplate);
    ASSERT_NE(pTemplate->m_hAccelTable, nullptr);

    const ACCEL copyAndPaste[] = {{kCtrl, 'C', kCmdCopy}, {kCtrl, 'V', kCmdBold}};
    ASSERT_TRUE(m_pManager->UpdateAcceleratorTable(pTemplate, copyAndPaste, 2));
    EXPECT_EQ(TableEntries(pTemplate->m_hAccelTable).size(), 2u);
    EXPECT_TRUE(m_pManager->SaveState(kProfile, m_pFrame.get()));
    EXPECT_EQ(SavedEntries(kTemplateTableKey).size(), 2u);
    EXPECT_EQ(SavedEntries(kFrameTableKey).size(), 4u);

    m_pManager->ResetAll();
    EXPECT_EQ(TableEntries(pTemplate->m_hAccelTable).size(), 1u);
    EXPECT_TRUE(m_pManager->LoadState(kProfile, m_pFrame.get()));
    EXPECT_EQ(TableEntries(pTemplate->m_hAccelTable).size(), 2u);
}

TEST_F(KeyboardManagerTest, KeyCharactersFollowTheLayout)
{
    CString strChar;
    EXPECT_TRUE(CKVXPKeyboardManager::GetKeyCharacter('A', strChar));
    EXPECT_EQ(strChar, L"a");
    EXPECT_TRUE(CKVXPKeyboardManager::GetKeyCharacter(VK_OEM_PLUS, strChar));
    EXPECT_EQ(strChar, L"=");
    EXPECT_FALSE(CKVXPKeyboardManager::GetKeyCharacter(VK_F5, strChar));
    EXPECT_TRUE(strChar.IsEmpty());
    EXPECT_FALSE(CKVXPKeyboardManager::GetKeyCharacter(VK_RETURN, strChar, TRUE));
    EXPECT_TRUE(CKVXPKeyboardManager::IsPrintableKey(VK_RETURN, FALSE));
    EXPECT_FALSE(CKVXPKeyboardManager::IsPrintableKey(VK_ESCAPE, TRUE));
    EXPECT_TRUE(CKVXPKeyboardManager::IsPrintableKey('7'));
}

TEST_F(KeyboardManagerTest, UpperCaseOfAKey)
{
    struct Case
    {
        UINT nChar;
        int nMode;
        UINT nExpected;
    };
    const Case cases[] = {
        {'A', 0, 'A'},
        {'b', 0, 'B'},
        {'[', 0, '['},
        // Through the layout: the key types a lower-case a, and the minus key a minus.
        {'A', 1, 'A'},
        {VK_OEM_MINUS, 1, '-'},
        // Mode 2 follows the toolbars' layout option, which is off: the value goes through toupper.
        {'b', 2, 'B'},
        {VK_OEM_MINUS, 2, VK_OEM_MINUS},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CKVXPKeyboardManager::TranslateCharToUpper(c.nChar, c.nMode), c.nExpected) << c.nChar;
}

namespace
{
constexpr LPCWSTR kWorkspaceFrameTableKey =
    L"SOFTWARE\\Harrowind\\KeyboardManagerTest\\Stripwell\\Settings60\\KVXKeyboard-0";

// An application with the sample's registry names below the test key.
class CWorkspaceTestApp : public CKVXPWinApp
{
public:
    CWorkspaceTestApp()
    {
        free(const_cast<LPTSTR>(m_pszRegistryKey));
        m_pszRegistryKey = _wcsdup(L"Harrowind\\KeyboardManagerTest");
        free(const_cast<LPTSTR>(m_pszProfileName));
        m_pszProfileName = _wcsdup(L"Stripwell");
        SetRegistryBase(L"Settings60");
    }
};
} // namespace

TEST(KeyboardManagerWorkspaceTest, TheWorkspaceKeepsTheShortcutsBelowItsBase)
{
    ::RegDeleteTreeW(HKEY_CURRENT_USER, kTestKey);
    {
        CWorkspaceTestApp app;
        ASSERT_TRUE(app.InitKeyboardManager());
        ASSERT_NE(GetKeyboardManager(), nullptr);
        EXPECT_FALSE(app.InitKeyboardManager());

        CCommandCountingFrame frame;
        ASSERT_TRUE(frame.LoadFrame(kIdrFrame, WS_OVERLAPPEDWINDOW));
        app.m_pMainWnd = &frame;
        const ACCEL onlyOne[] = {{kCtrl, 'K', kCmdBold}};
        ASSERT_TRUE(GetKeyboardManager()->UpdateAcceleratorTable(nullptr, onlyOne, 1, &frame));
        app.SaveState(nullptr, &frame.GetHelper());
        EXPECT_EQ(SavedEntries(kWorkspaceFrameTableKey).size(), 1u);

        GetKeyboardManager()->ResetAll();
        EXPECT_EQ(TableEntries(frame.m_hAccelTable).size(), 4u);
        app.LoadState(nullptr, &frame.GetHelper());
        EXPECT_EQ(CKVXPKeyboardManager::FindCommandForKey('K', kCtrl, &frame, TRUE), kCmdBold);

        app.m_pMainWnd = nullptr;
        frame.DestroyWindow();
    }
    // The workspace deletes the manager it created.
    EXPECT_EQ(GetKeyboardManager(), nullptr);
    ::RegDeleteTreeW(HKEY_CURRENT_USER, kTestKey);
}

// The per-menu state store: one delete-on-close temporary file per menu, replaced only by a complete new one.
#include "toolbars/MenuHash.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/toolbars/ToolbarTestSupport.h"
#include "toolbars/ToolBar.h"
#include "toolbars/ToolbarButton.h"

namespace
{
// The store's files in the temporary directory.
int CountStoreFiles()
{
    WCHAR szTemp[MAX_PATH + 1] = {};
    ::GetTempPathW(MAX_PATH, szTemp);
    CString strPattern = szTemp;
    strPattern += L"KVX*.tmp";
    WIN32_FIND_DATAW data = {};
    const HANDLE hFind = ::FindFirstFileW(strPattern, &data);
    if (hFind == INVALID_HANDLE_VALUE)
        return 0;
    int nCount = 0;
    do
        nCount++;
    while (::FindNextFileW(hFind, &data));
    ::FindClose(hFind);
    return nCount;
}

// A bar that records whether the store was busy while it was archived, and can be told to fail its archive.
class CRecordingToolBar : public CKVXPToolBar
{
public:
    explicit CRecordingToolBar(CKVXPMenuHash* pStore = nullptr) : m_pStore(pStore) {}
    void Serialize(CArchive& ar) override
    {
        if (m_pStore != nullptr)
            m_inUse.push_back(m_pStore->IsInUse());
        if (m_bFailStore && ar.IsStoring())
            AfxThrowArchiveException(CArchiveException::genericException);
        CKVXPToolBar::Serialize(ar);
    }
    CKVXPMenuHash* m_pStore;
    std::vector<BOOL> m_inUse;
    BOOL m_bFailStore = FALSE;
};

std::vector<UINT> IdsOf(const CKVXPToolBar& bar)
{
    std::vector<UINT> ids;
    for (int i = 0; i < bar.GetButtonCount(); i++)
        ids.push_back(bar.GetButtonIdAt(i));
    return ids;
}

class MenuHashTest : public ToolbarFrameTest
{
protected:
    void SetUp() override
    {
        ToolbarFrameTest::SetUp();
        m_hMenuA = ::CreateMenu();
        m_hMenuB = ::CreateMenu();
        m_nFilesBefore = CountStoreFiles();
        m_pBar = AddToolbar<CRecordingToolBar>(0xE900, {{101, 0, L"One"}, {102, 1, L"Two"}, {103, 2, L"Three"}});
        m_pBar->m_pStore = &m_store;
    }
    void TearDown() override
    {
        m_store.CleanUp();
        ::DestroyMenu(m_hMenuA);
        ::DestroyMenu(m_hMenuB);
        ToolbarFrameTest::TearDown();
    }

    CKVXPMenuHash m_store;
    HMENU m_hMenuA = nullptr;
    HMENU m_hMenuB = nullptr;
    int m_nFilesBefore = 0;
    CRecordingToolBar* m_pBar = nullptr;
};

TEST_F(MenuHashTest, SavedItemsComeBackAndTheStoreIsBusyOnlyWhileArchiving)
{
    ASSERT_TRUE(m_store.SaveButtons(m_hMenuA, m_pBar));
    EXPECT_FALSE(m_store.IsInUse());
    m_pBar->RemoveAllButtons();
    m_pBar->InsertButtonObject(new CKVXPToolbarButton(999, -1, L"Other"));

    ASSERT_TRUE(m_store.LoadButtons(m_hMenuA, m_pBar));
    EXPECT_EQ(IdsOf(*m_pBar), (std::vector<UINT>{101, 102, 103}));
    EXPECT_EQ(m_pBar->GetButtonTextAt(1), CString(L"Two"));
    EXPECT_EQ(m_pBar->m_inUse, (std::vector<BOOL>{TRUE, TRUE}));
    EXPECT_FALSE(m_store.IsInUse());
}

TEST_F(MenuHashTest, OneTemporaryFilePerMenuGoneAfterRemovalAndCleanUp)
{
    ASSERT_TRUE(m_store.SaveButtons(m_hMenuA, m_pBar));
    EXPECT_EQ(CountStoreFiles(), m_nFilesBefore + 1);
    // Saving the same menu again replaces its file.
    ASSERT_TRUE(m_store.SaveButtons(m_hMenuA, m_pBar));
    EXPECT_EQ(CountStoreFiles(), m_nFilesBefore + 1);
    ASSERT_TRUE(m_store.SaveButtons(m_hMenuB, m_pBar));
    EXPECT_EQ(CountStoreFiles(), m_nFilesBefore + 2);

    EXPECT_TRUE(m_store.RemoveMenu(m_hMenuA));
    EXPECT_EQ(CountStoreFiles(), m_nFilesBefore + 1);
    EXPECT_FALSE(m_store.RemoveMenu(m_hMenuA));
    EXPECT_FALSE(m_store.LoadButtons(m_hMenuA, m_pBar));

    m_store.CleanUp();
    EXPECT_EQ(CountStoreFiles(), m_nFilesBefore);
    EXPECT_EQ(m_store.GetCount(), 0);
}

TEST_F(MenuHashTest, AStoreGoingAwayDeletesItsFiles)
{
    {
        CKVXPMenuHash store;
        ASSERT_TRUE(store.SaveButtons(m_hMenuA, m_pBar));
        ASSERT_TRUE(store.SaveButtons(m_hMenuB, m_pBar));
        EXPECT_EQ(CountStoreFiles(), m_nFilesBefore + 2);
    }
    EXPECT_EQ(CountStoreFiles(), m_nFilesBefore);
}

TEST_F(MenuHashTest, NothingStoredLeavesTheBarAsItIs)
{
    EXPECT_FALSE(m_store.LoadButtons(m_hMenuA, m_pBar));
    EXPECT_EQ(IdsOf(*m_pBar), (std::vector<UINT>{101, 102, 103}));
}

// Sound behaviour: the old file is given up only once the new one is complete.
TEST_F(MenuHashTest, AnEmptyBarOrAFailedSaveKeepsThePreviousState)
{
    ASSERT_TRUE(m_store.SaveButtons(m_hMenuA, m_pBar));
    const HANDLE hFile = m_store.GetFileHandle(m_hMenuA);

    CKVXPToolBar* pEmpty = AddToolbar(0xE901, {});
    EXPECT_FALSE(m_store.SaveButtons(m_hMenuA, pEmpty));
    EXPECT_EQ(m_store.GetFileHandle(m_hMenuA), hFile);

    m_pBar->RemoveButtonAt(0);
    m_pBar->m_bFailStore = TRUE;
    EXPECT_FALSE(m_store.SaveButtons(m_hMenuA, m_pBar));
    EXPECT_FALSE(m_store.IsInUse());
    EXPECT_EQ(m_store.GetFileHandle(m_hMenuA), hFile);
    EXPECT_EQ(CountStoreFiles(), m_nFilesBefore + 1);

    m_pBar->m_bFailStore = FALSE;
    ASSERT_TRUE(m_store.LoadButtons(m_hMenuA, m_pBar));
    EXPECT_EQ(IdsOf(*m_pBar), (std::vector<UINT>{101, 102, 103}));
}

TEST_F(MenuHashTest, CorruptContentFailsTheLoad)
{
    ASSERT_TRUE(m_store.SaveButtons(m_hMenuA, m_pBar));
    const HANDLE hFile = m_store.GetFileHandle(m_hMenuA);
    ASSERT_NE(::SetFilePointer(hFile, 12, nullptr, FILE_BEGIN), INVALID_SET_FILE_POINTER);
    ASSERT_TRUE(::SetEndOfFile(hFile));

    EXPECT_FALSE(m_store.LoadButtons(m_hMenuA, m_pBar));
    EXPECT_FALSE(m_store.IsInUse());
}
} // namespace

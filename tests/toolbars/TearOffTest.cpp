// The tear-off manager's id range and text code, with real Windows menus.
#include <gtest/gtest.h>

#include "mfc/mfc.h"
#include "toolbars/TearOffManager.h"
#include "toolbars/ToolbarMenuButton.h"

namespace
{
CString ItemText(HMENU hMenu, int iPos)
{
    WCHAR sz[128] = {};
    ::GetMenuStringW(hMenu, static_cast<UINT>(iPos), sz, 128, MF_BYPOSITION);
    return sz;
}

// A menu whose first item is a marked sub-menu holding a marked sub-menu of its own, then a plain command.
HMENU MakeMarkedTree(HMENU* phChild = nullptr)
{
    HMENU hGrandChild = ::CreatePopupMenu();
    ::AppendMenuW(hGrandChild, MF_STRING, 300, L"Deep");
    HMENU hChild = ::CreatePopupMenu();
    ::AppendMenuW(hChild, MF_POPUP | MF_MENUBARBREAK, reinterpret_cast<UINT_PTR>(hGrandChild), L"Nested");
    ::AppendMenuW(hChild, MF_STRING, 200, L"Inner");
    HMENU hMenu = ::CreatePopupMenu();
    ::AppendMenuW(hMenu, MF_POPUP | MF_MENUBARBREAK, reinterpret_cast<UINT_PTR>(hChild), L"&Colors");
    ::AppendMenuW(hMenu, MF_STRING, 100, L"Plain");
    if (phChild != nullptr)
        *phChild = hChild;
    return hMenu;
}
} // namespace

class TearOffTest : public ::testing::Test
{
protected:
    void TearDown() override { SetTearOffManager(nullptr); }
};

TEST_F(TearOffTest, AllocatesLowestFreeIdsOfTheRangeOnly)
{
    struct Case
    {
        UINT uiFirst, uiLast;
        std::vector<UINT> expected;
    };
    const Case cases[] = {
        {500, 502, {500, 501, 502, 0}},
        {0, 502, {0}},
        {500, 0, {0}},
        {502, 500, {0}},
    };
    for (const Case& c : cases)
    {
        CKVXPTearOffManager manager(c.uiFirst, c.uiLast);
        for (UINT uiExpected : c.expected)
            EXPECT_EQ(manager.AllocateId(), uiExpected) << c.uiFirst << ".." << c.uiLast;
    }
}

TEST_F(TearOffTest, UseCountsNeverDropBelowZeroAndIgnoreForeignIds)
{
    CKVXPTearOffManager manager(500, 501);
    manager.ChangeIdUse(500, FALSE);
    EXPECT_EQ(manager.GetIdUse(500), 0);
    EXPECT_EQ(manager.AllocateId(), 500u);
    manager.ChangeIdUse(500, TRUE);
    EXPECT_EQ(manager.GetIdUse(500), 2);
    manager.ChangeIdUse(499, TRUE);
    manager.ChangeIdUse(502, TRUE);
    EXPECT_EQ(manager.GetIdUse(499), 0);
    EXPECT_EQ(manager.GetIdUse(502), 0);
    // The freed id is handed out again.
    manager.ChangeIdUse(500, FALSE);
    manager.ChangeIdUse(500, FALSE);
    EXPECT_EQ(manager.AllocateId(), 500u);
}

TEST_F(TearOffTest, TextCodeRoundTrips)
{
    CKVXPTearOffManager manager(1, 100);
    CString str = L"File";
    manager.EncodeText(12, str);
    EXPECT_EQ(str, CString(L"\x0001" L"12" L"\x0001" L"File"));
    EXPECT_EQ(manager.DecodeText(str), 12u);
    EXPECT_EQ(str, CString(L"File"));

    for (LPCWSTR lpsz : {L"File", L"", L"2\x0001x"})
    {
        CString strPlain = lpsz;
        EXPECT_EQ(manager.DecodeText(strPlain), 0u);
        EXPECT_EQ(strPlain, CString(lpsz));
    }
}

TEST_F(TearOffTest, AssignsIdsOnceToMarkedSubMenusAtEveryDepthAndReleasesThem)
{
    CKVXPTearOffManager manager(700, 710);
    HMENU hChild = nullptr;
    HMENU hMenu = MakeMarkedTree(&hChild);
    manager.AssignMenuIds(hMenu);

    EXPECT_EQ(ItemText(hMenu, 0), CString(L"\x0001" L"700" L"\x0001" L"&Colors"));
    EXPECT_EQ(ItemText(hChild, 0), CString(L"\x0001" L"701" L"\x0001" L"Nested"));
    EXPECT_EQ(ItemText(hMenu, 1), CString(L"Plain"));
    // The item keeps its sub-menu and loses the mark.
    EXPECT_EQ(::GetSubMenu(hMenu, 0), hChild);
    EXPECT_EQ(::GetMenuState(hMenu, 0, MF_BYPOSITION) & MF_MENUBARBREAK, 0u);

    manager.AssignMenuIds(hMenu);
    EXPECT_EQ(ItemText(hMenu, 0), CString(L"\x0001" L"700" L"\x0001" L"&Colors"));
    EXPECT_EQ(manager.AllocateId(), 702u);

    manager.ReleaseMenuIds(hMenu);
    EXPECT_EQ(manager.GetIdUse(700), 0);
    EXPECT_EQ(manager.GetIdUse(701), 0);
    EXPECT_EQ(manager.GetIdUse(702), 1);
    manager.ReleaseMenuIds(nullptr);
    EXPECT_EQ(manager.GetIdUse(702), 0);
    ::DestroyMenu(hMenu);
}

TEST_F(TearOffTest, ExhaustedRangeLeavesTheRestUncoded)
{
    CKVXPTearOffManager manager(700, 700);
    HMENU hMenu = ::CreatePopupMenu();
    for (LPCWSTR lpsz : {L"One", L"Two"})
        ::AppendMenuW(hMenu, MF_POPUP | MF_MENUBARBREAK, reinterpret_cast<UINT_PTR>(::CreatePopupMenu()), lpsz);
    manager.AssignMenuIds(hMenu);
    EXPECT_EQ(ItemText(hMenu, 0), CString(L"\x0001" L"700" L"\x0001" L"One"));
    EXPECT_EQ(ItemText(hMenu, 1), CString(L"Two"));
    EXPECT_NE(::GetMenuState(hMenu, 1, MF_BYPOSITION) & MF_MENUBARBREAK, 0u);
    ::DestroyMenu(hMenu);
}

TEST_F(TearOffTest, MenuButtonsCarryTheBarIdOnlyWhileTheManagerExists)
{
    {
        HMENU hMenu = MakeMarkedTree();
        CKVXPTearOffManager manager(700, 710);
        manager.AssignMenuIds(hMenu);
        // Without the published manager the code stays in the text and no bar id is read.
        CKVXPToolbarMenuButton button(0, hMenu, -1, L"Top");
        auto* pItem = DYNAMIC_DOWNCAST(CKVXPToolbarMenuButton, button.m_listCommands.GetHead());
        ASSERT_NE(pItem, nullptr);
        EXPECT_EQ(pItem->GetTearOffBarId(), 0u);
        ::DestroyMenu(hMenu);
    }

    auto* pManager = new CKVXPTearOffManager(700, 710);
    SetTearOffManager(pManager);
    HMENU hMenu = MakeMarkedTree();
    pManager->AssignMenuIds(hMenu);
    {
        CKVXPToolbarMenuButton button(0, hMenu, -1, L"Top");
        auto* pItem = DYNAMIC_DOWNCAST(CKVXPToolbarMenuButton, button.m_listCommands.GetHead());
        ASSERT_NE(pItem, nullptr);
        EXPECT_EQ(pItem->GetTearOffBarId(), 700u);
        EXPECT_EQ(pItem->m_strText, CString(L"&Colors"));
        EXPECT_EQ(pManager->GetIdUse(700), 2);

        // Building the handle again codes the id and marks the item.
        HMENU hBuilt = button.BuildPopupMenuHandle();
        ASSERT_NE(hBuilt, nullptr);
        EXPECT_EQ(ItemText(hBuilt, 0), CString(L"\x0001" L"700" L"\x0001" L"&Colors"));
        EXPECT_NE(::GetMenuState(hBuilt, 0, MF_BYPOSITION) & MF_MENUBARBREAK, 0u);
        ::DestroyMenu(hBuilt);
    }
    // The destroyed button dropped its hold.
    EXPECT_EQ(pManager->GetIdUse(700), 1);
    ::DestroyMenu(hMenu);
    delete pManager;
    EXPECT_EQ(GetTearOffManager(), nullptr);
}

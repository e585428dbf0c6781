// The toolbar menu button: its sub-items to and from menu handles, the archive and XML, copies, the parent it
// is attached to, dropping its popup menu from a toolbar (pure and split buttons), accessibility and drawing.
#include "mfc/mfc.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/Accessibility.h"
#include "core/Workspace.h"
#include "core/XmlDom.h"
#include "tests/TestSupport.h"
#include "tests/toolbars/ToolbarTestSupport.h"
#include "toolbars/PopupMenu.h"
#include "toolbars/ToolBar.h"
#include "toolbars/ToolbarMenuButton.h"

namespace
{
constexpr UINT kMenuButtonCmdOpen = 42101;
constexpr UINT kCmdChecked = 42102;
constexpr UINT kCmdRadio = 42103;
constexpr UINT kCmdDisabled = 42104;
constexpr UINT kCmdBreak = 42105;
constexpr UINT kCmdDefault = 42106;
constexpr UINT kCmdInSub = 42107;
constexpr UINT kCmdSplit = 42108;
constexpr ULONG_PTR kItemData = 0x5A5A;

// A menu with one item of every kind the round trip must keep.
HMENU BuildSampleMenu()
{
    HMENU hSub = ::CreatePopupMenu();
    ::AppendMenuW(hSub, MF_STRING, kCmdInSub, L"Inner");
    HMENU hMenu = ::CreatePopupMenu();
    ::AppendMenuW(hMenu, MF_STRING, kMenuButtonCmdOpen, L"&Open\tCtrl+O");
    ::AppendMenuW(hMenu, MF_STRING | MF_CHECKED, kCmdChecked, L"Checked");
    ::AppendMenuW(hMenu, MF_STRING | MF_CHECKED | MFT_RADIOCHECK, kCmdRadio, L"Radio");
    ::AppendMenuW(hMenu, MF_STRING | MF_GRAYED, kCmdDisabled, L"Disabled");
    ::AppendMenuW(hMenu, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuW(hMenu, MF_STRING | MF_MENUBREAK, kCmdBreak, L"Next column");
    ::AppendMenuW(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(hSub), L"&More");
    ::AppendMenuW(hMenu, MF_STRING, kCmdDefault, L"Default");
    ::SetMenuDefaultItem(hMenu, kCmdDefault, FALSE);
    MENUITEMINFOW info = {};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_DATA;
    info.dwItemData = kItemData;
    ::SetMenuItemInfoW(hMenu, 0, TRUE, &info);
    return hMenu;
}

// What one position of a menu handle says about its item.
struct MenuItemState
{
    UINT nID = 0;
    UINT fType = 0;
    UINT fState = 0;
    BOOL bSubMenu = FALSE;
    ULONG_PTR dwData = 0;
    CString strText;
};

MenuItemState ReadMenuItem(HMENU hMenu, UINT uiPos)
{
    MenuItemState state;
    WCHAR szText[128] = {};
    MENUITEMINFOW info = {};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_ID | MIIM_FTYPE | MIIM_STATE | MIIM_SUBMENU | MIIM_DATA | MIIM_STRING;
    info.dwTypeData = szText;
    info.cch = static_cast<UINT>(std::size(szText));
    if (::GetMenuItemInfoW(hMenu, uiPos, TRUE, &info))
    {
        state.nID = info.wID;
        state.fType = info.fType;
        state.fState = info.fState;
        state.bSubMenu = info.hSubMenu != nullptr;
        state.dwData = info.dwItemData;
        state.strText = szText;
    }
    return state;
}

CKVXPToolbarMenuButton* SubItemAt(const CKVXPToolbarMenuButton& button, int iIndex)
{
    POSITION pos = button.m_listCommands.FindIndex(iIndex);
    return pos != nullptr ? DYNAMIC_DOWNCAST(CKVXPToolbarMenuButton, button.m_listCommands.GetAt(pos)) : nullptr;
}

std::vector<BYTE> Store(CKVXPToolbarMenuButton& button)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        button.Serialize(ar);
        ar.Close();
    }
    std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    if (!bytes.empty())
        file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

void Load(CKVXPToolbarMenuButton& button, const std::vector<BYTE>& bytes)
{
    CMemFile file;
    file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    button.Serialize(ar);
    ar.Close();
}

// Opens its menus without animation, so a test needs no timer.
class ToolbarMenuButtonTest : public ToolbarFrameTest
{
protected:
    void SetUp() override
    {
        ToolbarFrameTest::SetUp();
        m_nSavedAnimation = CKVXPPopupMenu::GetAnimationType(TRUE);
        CKVXPPopupMenu::SetAnimationType(CKVXPPopupMenu::ANIMATION_NONE);
    }
    void TearDown() override
    {
        for (auto& pBar : m_toolbars)
        {
            for (int i = 0; i < pBar->GetButtonCount(); i++)
                pBar->GetButtonAt(i)->CancelPopupState();
        }
        ToolbarFrameTest::TearDown();
        CKVXPPopupMenu::SetAnimationType(m_nSavedAnimation);
    }

    // A toolbar with a pure menu button (no command) and a split button (command and menu).
    CKVXPToolBar* AddMenuToolbar(CKVXPToolbarMenuButton*& pMenu, CKVXPToolbarMenuButton*& pSplit)
    {
        CKVXPToolBar* pBar = AddToolbar(AFX_IDW_TOOLBAR + 7, {});
        HMENU hMenu = BuildSampleMenu();
        pMenu = new CKVXPToolbarMenuButton(0, hMenu, -1, L"&Edit");
        pMenu->m_bText = TRUE;
        pSplit = new CKVXPToolbarMenuButton(kCmdSplit, hMenu, -1, L"&Paste");
        pSplit->m_bText = TRUE;
        ::DestroyMenu(hMenu);
        pBar->InsertButtonObject(pMenu);
        pBar->InsertButtonObject(pSplit);
        pBar->AdjustSize();
        m_pDockManager->RecalcLayout();
        pBar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
        return pBar;
    }

    int m_nSavedAnimation = 0;
};
} // namespace

TEST(ToolbarMenuButtonModelTest, MenuHandleRoundTripKeepsEveryItemState)
{
    HMENU hMenu = BuildSampleMenu();
    CKVXPToolbarMenuButton button(0, hMenu, -1, L"Edit");
    ::DestroyMenu(hMenu);
    ASSERT_EQ(button.m_listCommands.GetCount(), 8);

    // The sub-items themselves.
    EXPECT_EQ(SubItemAt(button, 0)->m_dwdItemData, kItemData);
    EXPECT_TRUE(SubItemAt(button, 2)->IsRadio());
    EXPECT_FALSE(SubItemAt(button, 1)->IsRadio());
    EXPECT_TRUE(SubItemAt(button, 4)->IsSeparator());
    EXPECT_EQ(SubItemAt(button, 6)->m_nID, static_cast<UINT>(-1));
    EXPECT_EQ(SubItemAt(button, 6)->m_listCommands.GetCount(), 1);
    EXPECT_TRUE(SubItemAt(button, 7)->IsDefaultItem());

    HMENU hBack = button.BuildPopupMenuHandle();
    ASSERT_NE(hBack, nullptr);
    ASSERT_EQ(::GetMenuItemCount(hBack), 8);
    struct Expect
    {
        UINT nID;
        const wchar_t* text;
        UINT fTypeBits;
        UINT fStateBits;
        BOOL bSubMenu;
    };
    const Expect expected[] = {
        {kMenuButtonCmdOpen, L"&Open\tCtrl+O", 0, 0, FALSE},
        {kCmdChecked, L"Checked", 0, MFS_CHECKED, FALSE},
        {kCmdRadio, L"Radio", MFT_RADIOCHECK, MFS_CHECKED, FALSE},
        {kCmdDisabled, L"Disabled", 0, MF_DISABLED, FALSE},
        {0, L"", MFT_SEPARATOR, 0, FALSE},
        {kCmdBreak, L"Next column", MFT_MENUBREAK, 0, FALSE},
        {0, L"&More", 0, 0, TRUE},
        {kCmdDefault, L"Default", 0, MFS_DEFAULT, FALSE},
    };
    for (UINT i = 0; i < std::size(expected); i++)
    {
        SCOPED_TRACE(i);
        const MenuItemState state = ReadMenuItem(hBack, i);
        if (!expected[i].bSubMenu)
        {
            EXPECT_EQ(state.nID, expected[i].nID);
        }
        EXPECT_EQ(state.strText, CString(expected[i].text));
        EXPECT_EQ(state.fType & expected[i].fTypeBits, expected[i].fTypeBits);
        EXPECT_EQ(state.fState & expected[i].fStateBits, expected[i].fStateBits);
        EXPECT_EQ(state.bSubMenu, expected[i].bSubMenu);
    }
    EXPECT_EQ(ReadMenuItem(hBack, 0).dwData, kItemData);
    EXPECT_EQ(::GetMenuDefaultItem(hBack, FALSE, GMDI_USEDISABLED), kCmdDefault);
    HMENU hInner = ::GetSubMenu(hBack, 6);
    ASSERT_NE(hInner, nullptr);
    EXPECT_EQ(::GetMenuItemID(hInner, 0), kCmdInSub);

    // Read back once more, the states survive a second pass.
    CKVXPToolbarMenuButton again(0, hBack, -1, L"Edit");
    ::DestroyMenu(hBack);
    EXPECT_TRUE(again.IsSameButton(button));
    EXPECT_NE(SubItemAt(again, 3)->m_nStyle & TBBS_DISABLED, 0u);
    EXPECT_NE(SubItemAt(again, 5)->m_nStyle & CKVXPToolbarMenuButton::kMenuBreakStyle, 0u);
    EXPECT_TRUE(SubItemAt(again, 2)->IsRadio());
}

TEST(ToolbarMenuButtonModelTest, TearOffItemsAreMarkedAndPlainCommandsHaveNoMenu)
{
    CKVXPToolbarMenuButton plain(kMenuButtonCmdOpen, nullptr, -1, L"Open");
    EXPECT_EQ(plain.m_listCommands.GetCount(), 0);
    EXPECT_EQ(plain.BuildPopupMenuHandle(), nullptr);

    CKVXPToolbarMenuButtonNoSplit whole(kMenuButtonCmdOpen, nullptr, -1, L"Open");
    HMENU hEmpty = whole.BuildPopupMenuHandle();
    ASSERT_NE(hEmpty, nullptr);
    EXPECT_EQ(::GetMenuItemCount(hEmpty), 0);
    ::DestroyMenu(hEmpty);

    // A handle that is no menu leaves no items.
    CKVXPToolbarMenuButton bogus(0, reinterpret_cast<HMENU>(static_cast<INT_PTR>(0x1234)), -1, L"x");
    EXPECT_EQ(bogus.m_listCommands.GetCount(), 0);

    HMENU hMenu = BuildSampleMenu();
    CKVXPToolbarMenuButton button(0, hMenu, -1, L"Edit");
    ::DestroyMenu(hMenu);
    SubItemAt(button, 6)->SetTearOffBarId(0xE900);
    HMENU hBack = button.BuildPopupMenuHandle();
    ASSERT_NE(hBack, nullptr);
    EXPECT_NE(ReadMenuItem(hBack, 6).fType & MFT_MENUBARBREAK, 0u);
    EXPECT_EQ(ReadMenuItem(hBack, 7).fType & MFT_MENUBARBREAK, 0u);
    ::DestroyMenu(hBack);
}

TEST(ToolbarMenuButtonModelTest, ArchiveKeepsItemsAndReadsPaletteFieldsByStoredVersion)
{
    struct Case
    {
        const char* name;
        int nWriteMajor, nWriteMinor;
        int nReadMajor, nReadMinor;
        BOOL bPaletteKept;
    };
    const Case cases[] = {
        {"6.52 both ways", 6, 52, 6, 52, TRUE},
        {"written by 6.40", 6, 40, 6, 40, FALSE},
        // Archives of version 7.0 carry no palette fields; 6.50 writes the same layout.
        {"6.50 read as 7.0", 6, 50, 7, 0, FALSE},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto pWorkspace = std::make_unique<CKVXPWorkspace>();
        HMENU hMenu = BuildSampleMenu();
        CKVXPToolbarMenuButton source(kCmdSplit, hMenu, -1, L"Paste");
        ::DestroyMenu(hMenu);
        source.SetPaletteMode(TRUE, 3);
        source.SetTearOffBarId(0xE901);

        pWorkspace->m_nStoredMajor = c.nWriteMajor;
        pWorkspace->m_nStoredMinor = c.nWriteMinor;
        const std::vector<BYTE> bytes = Store(source);
        pWorkspace->m_nStoredMajor = c.nReadMajor;
        pWorkspace->m_nStoredMinor = c.nReadMinor;
        CKVXPToolbarMenuButton loaded;
        Load(loaded, bytes);

        EXPECT_EQ(loaded.m_nID, kCmdSplit);
        EXPECT_EQ(loaded.GetTearOffBarId(), 0xE901u);
        EXPECT_EQ(loaded.IsPaletteMode(), c.bPaletteKept);
        EXPECT_EQ(loaded.GetPaletteRows(), c.bPaletteKept ? 3 : 1);
        ASSERT_EQ(loaded.m_listCommands.GetCount(), 8);
        EXPECT_TRUE(loaded.IsSameButton(source));
        EXPECT_NE(SubItemAt(loaded, 1)->m_nStyle & TBBS_CHECKED, 0u);
        EXPECT_TRUE(SubItemAt(loaded, 2)->IsRadio() || (SubItemAt(loaded, 2)->m_nStyle & TBBS_CHECKED) != 0);
        EXPECT_NE(SubItemAt(loaded, 3)->m_nStyle & TBBS_DISABLED, 0u);
        EXPECT_NE(SubItemAt(loaded, 5)->m_nStyle & CKVXPToolbarMenuButton::kMenuBreakStyle, 0u);
        EXPECT_EQ(SubItemAt(loaded, 6)->m_listCommands.GetCount(), 1);
    }
}

TEST(ToolbarMenuButtonModelTest, XmlKeepsOneLevelOfItems)
{
    CKVXPXmlDocument doc;
    ASSERT_TRUE(doc.EnsureCreated());
    CKVXPXmlElement root = doc.CreateElement(L"ToolBar");
    ASSERT_TRUE(doc.AppendChild(root));

    HMENU hMenu = BuildSampleMenu();
    CKVXPToolbarMenuButton source(0, hMenu, -1, L"Edit");
    ::DestroyMenu(hMenu);
    SubItemAt(source, 0)->m_iImage = 5;
    CKVXPXmlElement elem;
    source.CreateXmlElement(elem, doc, L"Button", root);
    ASSERT_FALSE(elem.IsEmpty());
    CKVXPXmlElement items = elem.GetChildElement(L"items");
    ASSERT_FALSE(items.IsEmpty());

    // A nested list inside an item is not read.
    CKVXPXmlElement nested = doc.CreateElement(L"items");
    CKVXPXmlElement nestedItem = doc.CreateElement(L"item");
    nestedItem.SetText(L"Deep");
    nested.AppendChild(nestedItem);
    CKVXPXmlElement firstItem(items.GetChildNodes().GetItem(0));
    firstItem.AppendChild(nested);

    CKVXPToolbarMenuButton loaded;
    loaded.ReadXmlChild(items);
    ASSERT_EQ(loaded.m_listCommands.GetCount(), 8);
    EXPECT_EQ(SubItemAt(loaded, 0)->m_nID, kMenuButtonCmdOpen);
    EXPECT_STREQ(SubItemAt(loaded, 0)->m_strText, L"&Open\tCtrl+O");
    EXPECT_EQ(SubItemAt(loaded, 0)->m_iImage, 5);
    EXPECT_EQ(SubItemAt(loaded, 0)->m_listCommands.GetCount(), 0);
    EXPECT_EQ(SubItemAt(loaded, 6)->m_nID, static_cast<UINT>(-1));
    EXPECT_EQ(SubItemAt(loaded, 6)->m_listCommands.GetCount(), 0);

    // Any other child element is ignored.
    CKVXPXmlElement other = doc.CreateElement(L"other");
    loaded.ReadXmlChild(other);
    EXPECT_EQ(loaded.m_listCommands.GetCount(), 8);
}

TEST(ToolbarMenuButtonModelTest, CopyIsDeepAndKeepsTheMenuFlags)
{
    HMENU hMenu = BuildSampleMenu();
    CKVXPToolbarMenuButtonNoSplit source(kCmdSplit, hMenu, 3, L"Paste");
    ::DestroyMenu(hMenu);
    source.SetOpenBeside();
    source.SetDropDownItem();
    source.m_bTrailingDots = TRUE;

    CKVXPToolbarMenuButtonNoSplit copy;
    copy.CopyButtonFrom(source);
    EXPECT_TRUE(copy.IsSameButton(source));
    EXPECT_TRUE(copy.IsMenuOnly());
    EXPECT_TRUE(copy.OpensBeside());
    EXPECT_TRUE(copy.IsDropDownItem());
    EXPECT_TRUE(copy.m_bTrailingDots);
    ASSERT_EQ(copy.m_listCommands.GetCount(), 8);
    EXPECT_NE(copy.m_listCommands.GetHead(), source.m_listCommands.GetHead());
    EXPECT_TRUE(SubItemAt(copy, 7)->IsDefaultItem());

    SubItemAt(copy, 0)->m_nID = kCmdBreak;
    EXPECT_FALSE(copy.IsSameButton(source));
}

TEST_F(ToolbarMenuButtonTest, AttachingToAToolbarDecidesTheArrow)
{
    CKVXPToolBar* pBar = AddToolbar(AFX_IDW_TOOLBAR + 8, {});
    HMENU hMenu = BuildSampleMenu();
    struct Case
    {
        const char* name;
        UINT nID;
        BOOL bItems;
        BOOL bArrow;
    };
    const Case cases[] = {
        {"menu without command", 0, FALSE, TRUE},
        {"command without items", kMenuButtonCmdOpen, FALSE, FALSE},
        {"command with items", kMenuButtonCmdOpen, TRUE, TRUE},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto* pButton = new CKVXPToolbarMenuButton(c.nID, c.bItems ? hMenu : nullptr, -1, L"B");
        const int iIndex = pBar->InsertButtonObject(pButton);
        EXPECT_EQ(pButton->IsDrawingDownArrow(), c.bArrow);
        EXPECT_FALSE(pButton->m_bInMenu);
        pBar->RemoveButtonAt(iIndex);
    }
    ::DestroyMenu(hMenu);
}

TEST_F(ToolbarMenuButtonTest, MenuButtonDropsItsPopupBelowItselfAndASecondClickClosesIt)
{
    CKVXPToolbarMenuButton* pMenu = nullptr;
    CKVXPToolbarMenuButton* pSplit = nullptr;
    CKVXPToolBar* pBar = AddMenuToolbar(pMenu, pSplit);

    ASSERT_TRUE(pMenu->ProcessClick(pBar, FALSE));
    CKVXPPopupMenu* pPopup = pMenu->GetPopupMenu();
    ASSERT_NE(pPopup, nullptr);
    ASSERT_TRUE(::IsWindow(pPopup->GetSafeHwnd()));
    EXPECT_TRUE(pMenu->IsMenuPartClicked());
    EXPECT_EQ(pPopup->GetParentButton(), pMenu);
    EXPECT_EQ(pPopup->GetDropDirection(), CKVXPPopupMenu::DROP_BELOW);
    EXPECT_EQ(pPopup->GetMenuBar()->GetButtonCount(), 8);

    CRect rectButton = pMenu->m_rect;
    pBar->ClientToScreen(rectButton);
    CRect rectPopup;
    pPopup->GetWindowRect(rectPopup);
    EXPECT_NEAR(rectPopup.left, rectButton.left, 2);
    EXPECT_NEAR(rectPopup.top, rectButton.bottom - 1, 2);

    const HWND hWndPopup = pPopup->GetSafeHwnd();
    EXPECT_TRUE(pMenu->ProcessClick(pBar, FALSE));
    EXPECT_EQ(pMenu->GetPopupMenu(), nullptr);
    EXPECT_FALSE(::IsWindow(hWndPopup));

    // Reopened and cancelled: the button is closed again.
    ASSERT_TRUE(pMenu->ProcessClick(pBar, FALSE));
    const HWND hWndSecond = pMenu->GetPopupMenu()->GetSafeHwnd();
    pMenu->CancelPopupState();
    PumpMessages();
    EXPECT_EQ(pMenu->GetPopupMenu(), nullptr);
    EXPECT_FALSE(::IsWindow(hWndSecond));
}

TEST_F(ToolbarMenuButtonTest, SplitButtonRunsItsCommandLeftOfTheArrowAndOpensOnTheArrow)
{
    CKVXPToolbarMenuButton* pMenu = nullptr;
    CKVXPToolbarMenuButton* pSplit = nullptr;
    CKVXPToolBar* pBar = AddMenuToolbar(pMenu, pSplit);
    CTestSurface surface(pSplit->m_rect.right + 1, pSplit->m_rect.bottom + 1);
    pSplit->DrawButton(&surface.m_dc, pSplit->m_rect, nullptr, TRUE, FALSE, FALSE, TRUE, TRUE);
    ASSERT_FALSE(pSplit->GetArrowRect().IsRectEmpty());
    EXPECT_GT(pSplit->GetArrowRect().left, pSplit->m_rect.left);

    struct Case
    {
        const char* name;
        BOOL bOnArrow;
        BOOL bHandled;
    };
    const Case cases[] = {{"command part", FALSE, FALSE}, {"arrow part", TRUE, TRUE}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const CRect rectArrow = pSplit->GetArrowRect();
        CPoint pt = c.bOnArrow ? rectArrow.CenterPoint() : CPoint(pSplit->m_rect.left + 2, rectArrow.CenterPoint().y);
        pBar->ClientToScreen(&pt);
        SetCursorPosAndWait(pt.x, pt.y);
        CPoint ptNow;
        ::GetCursorPos(&ptNow);
        if (ptNow != pt)
            GTEST_SKIP() << "the pointer cannot be placed on this display";
        EXPECT_EQ(pSplit->ProcessClick(pBar, FALSE), c.bHandled);
        EXPECT_EQ(pSplit->GetPopupMenu() != nullptr, c.bHandled);
        EXPECT_EQ(pSplit->IsMenuPartClicked(), c.bHandled);
        pSplit->CancelPopupState();
    }

    // Without the split part the whole face opens the menu.
    pSplit->SetMenuOnly(TRUE);
    CPoint pt(pSplit->m_rect.left + 2, pSplit->m_rect.CenterPoint().y);
    pBar->ClientToScreen(&pt);
    SetCursorPosAndWait(pt.x, pt.y);
    EXPECT_TRUE(pSplit->ProcessClick(pBar, FALSE));
    EXPECT_NE(pSplit->GetPopupMenu(), nullptr);
}

TEST_F(ToolbarMenuButtonTest, AccessibilityDescribesAToolbarMenuButton)
{
    CKVXPToolbarMenuButton* pMenu = nullptr;
    CKVXPToolbarMenuButton* pSplit = nullptr;
    CKVXPToolBar* pBar = AddMenuToolbar(pMenu, pSplit);
    struct Case
    {
        const char* name;
        UINT nStyle;
        DWORD dwState;
    };
    const Case cases[] = {
        {"plain", 0, STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_FOCUSED},
        {"checked", TBBS_CHECKED, STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_FOCUSED | STATE_SYSTEM_CHECKED},
        {"disabled", TBBS_DISABLED, STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_FOCUSED | STATE_SYSTEM_UNAVAILABLE},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        pSplit->m_nStyle = c.nStyle;
        CKVXPAccessibilityData data;
        ASSERT_TRUE(pSplit->FillAccessibilityInfo(pBar, data));
        EXPECT_EQ(data.m_nItemRole, ROLE_SYSTEM_MENUITEM);
        EXPECT_EQ(data.m_dwItemState, c.dwState);
        EXPECT_EQ(data.m_strItemHelp, CString(L"KVXPToolbarMenuButton"));
        EXPECT_EQ(data.m_strItemAction, CString(L"Open"));
        EXPECT_EQ(data.m_strItemName, CString(L"Paste"));
    }
    pSplit->m_nStyle = 0;

    // An open popup is reachable as the button's accessible child object.
    EXPECT_EQ(pMenu->GetPopupAccessible(), nullptr);
    ASSERT_TRUE(pMenu->ProcessClick(pBar, FALSE));
    IAccessible* pAcc = pMenu->GetPopupAccessible();
    if (pAcc != nullptr)
        pAcc->Release();
}

TEST_F(ToolbarMenuButtonTest, OpenButtonIsDrawnPressedWithItsArrow)
{
    CKVXPToolbarMenuButton* pMenu = nullptr;
    CKVXPToolbarMenuButton* pSplit = nullptr;
    CKVXPToolBar* pBar = AddMenuToolbar(pMenu, pSplit);
    const CRect rect(0, 0, pMenu->m_rect.Width(), pMenu->m_rect.Height());
    ASSERT_GT(rect.Width(), 0);

    CTestSurface closed(rect.Width(), rect.Height(), RGB(255, 0, 255));
    pMenu->DrawButton(&closed.m_dc, rect, nullptr, TRUE, FALSE, FALSE, TRUE, TRUE);
    const CRect rectArrow = pMenu->GetArrowRect();
    ASSERT_FALSE(rectArrow.IsRectEmpty());
    EXPECT_GE(rectArrow.left, rect.CenterPoint().x);
    EXPECT_LE(rectArrow.right, rect.right);

    ASSERT_TRUE(pMenu->ProcessClick(pBar, FALSE));
    CTestSurface open(rect.Width(), rect.Height(), RGB(255, 0, 255));
    pMenu->DrawButton(&open.m_dc, rect, nullptr, TRUE, FALSE, FALSE, TRUE, TRUE);
    // The open button gets the pressed border, which the closed one lacks.
    EXPECT_FALSE(open.SameAs(closed));
    EXPECT_NE(open.Pixel(0, 0), closed.Pixel(0, 0));
}

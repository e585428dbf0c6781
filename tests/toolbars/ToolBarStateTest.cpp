#include "mfc/mfc.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/Workspace.h"
#include "tests/TestSupport.h"
#include "tests/toolbars/ToolbarResourceModule.h"
#include "tests/toolbars/ToolbarTestSupport.h"
#include "themes/VisualManager.h"
#include "toolbars/PopupMenu.h"
#include "toolbars/ToolBar.h"
#include "toolbars/ToolbarButton.h"

namespace
{
constexpr LPCWSTR kTestRoot = L"Software\\PaneforgeTests\\ToolBarState";
constexpr LPCWSTR kProfile = L"Software\\PaneforgeTests\\ToolBarState\\KVXToolBars\\";
constexpr UINT kBarId = 0xE811;
constexpr UINT kSavedBar = 7301;    // A, B, C
constexpr UINT kGainedBar = 7302;   // A, B, C, D
constexpr UINT kDroppedBar = 7303;  // A, C
constexpr UINT kFrontBar = 7304;    // D, A, B, C
constexpr UINT kA = 401, kB = 402, kC = 403, kD = 404;

CToolbarResourceModule* g_pStateModule = nullptr;

CString BarKey()
{
    CString strKey;
    strKey.Format(L"%sKVXToolBar-%d", kProfile, static_cast<int>(kBarId));
    return strKey;
}

// The type and bytes of a value under HKEY_CURRENT_USER; type 0 when it is missing.
DWORD QueryValue(LPCWSTR lpszKey, LPCWSTR lpszValue, std::vector<BYTE>* pBytes = nullptr)
{
    HKEY hKey = nullptr;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, lpszKey, 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return 0;
    DWORD dwType = 0;
    DWORD cb = 0;
    LONG lResult = ::RegQueryValueExW(hKey, lpszValue, nullptr, &dwType, nullptr, &cb);
    if (lResult == ERROR_SUCCESS && pBytes != nullptr)
    {
        pBytes->resize(cb);
        lResult = ::RegQueryValueExW(hKey, lpszValue, nullptr, &dwType, pBytes->data(), &cb);
    }
    ::RegCloseKey(hKey);
    return lResult == ERROR_SUCCESS ? dwType : 0;
}

void WriteBinaryValue(LPCWSTR lpszKey, LPCWSTR lpszValue, const std::vector<BYTE>& bytes)
{
    HKEY hKey = nullptr;
    ASSERT_EQ(::RegOpenKeyExW(HKEY_CURRENT_USER, lpszKey, 0, KEY_SET_VALUE, &hKey), ERROR_SUCCESS);
    ::RegSetValueExW(hKey, lpszValue, 0, REG_BINARY, bytes.data(), static_cast<DWORD>(bytes.size()));
    ::RegCloseKey(hKey);
}
} // namespace

class ToolBarStateTest : public ToolbarFrameTest
{
protected:
    static void SetUpTestSuite()
    {
        g_pStateModule = new CToolbarResourceModule;
        g_pStateModule->AddToolbar(kSavedBar, 16, 15, {kA, kB, kC});
        g_pStateModule->AddToolbar(kGainedBar, 16, 15, {kA, kB, kC, kD});
        g_pStateModule->AddToolbar(kDroppedBar, 16, 15, {kA, kC});
        g_pStateModule->AddToolbar(kFrontBar, 16, 15, {kD, kA, kB, kC});
        for (UINT nID : {kSavedBar, kGainedBar, kDroppedBar, kFrontBar})
            g_pStateModule->AddBitmap(nID, 4, 16, 15);
        ASSERT_TRUE(g_pStateModule->Activate());
    }
    static void TearDownTestSuite()
    {
        delete g_pStateModule;
        g_pStateModule = nullptr;
    }

    void SetUp() override
    {
        ToolbarFrameTest::SetUp();
        g_pStateModule->Use();
        m_sizeButton = CKVXPToolBar::GetDefaultButtonSize();
        m_sizeImage = CKVXPToolBar::GetDefaultImageSize();
        m_pWorkspace = std::make_unique<CKVXPWorkspace>(TRUE);
    }
    void TearDown() override
    {
        m_pWorkspace.reset();
        g_pStateModule->Unuse();
        CKVXPToolBar::SetSizes(m_sizeButton, m_sizeImage);
        ::RegDeleteTreeW(HKEY_CURRENT_USER, kTestRoot);
        ToolbarFrameTest::TearDown();
    }

    CKVXPToolBar* LoadedBar(UINT nResID)
    {
        CKVXPToolBar* pBar = AddToolbar(kBarId, {});
        EXPECT_TRUE(pBar->LoadToolbarResource(nResID));
        return pBar;
    }

    static std::vector<UINT> Ids(const CKVXPToolBar* pBar)
    {
        std::vector<UINT> ids;
        for (int i = 0; i < pBar->GetButtonCount(); ++i)
        {
            const CKVXPToolbarButton* pButton = pBar->GetButtonAt(i);
            if (pButton != pBar->GetCustomizeButton())
                ids.push_back(pButton->IsSeparator() ? 0 : pButton->m_nID);
        }
        return ids;
    }

    std::unique_ptr<CKVXPWorkspace> m_pWorkspace;
    CSize m_sizeButton;
    CSize m_sizeImage;
};

TEST_F(ToolBarStateTest, SavedBarComesBackWithoutPressedOrCheckedBits)
{
    CKVXPToolBar* pBar = LoadedBar(kSavedBar);
    pBar->SetWindowText(L"Standard");
    pBar->RemoveButtonAt(0);
    pBar->InsertButtonObject(new CKVXPToolbarButton(kA, 0, L"Again"), -1);
    pBar->GetButtonAt(0)->m_nStyle |= TBBS_PRESSED | TBBS_CHECKED;
    ASSERT_TRUE(pBar->SaveBarState(kProfile));

    EXPECT_EQ(QueryValue(BarKey(), L"Name"), static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(QueryValue(BarKey(), L"Buttons"), static_cast<DWORD>(REG_BINARY));
    EXPECT_EQ(QueryValue(BarKey(), L"OriginalItems"), static_cast<DWORD>(REG_BINARY));
    DestroyToolbar(pBar);

    pBar = LoadedBar(kSavedBar);
    ASSERT_TRUE(pBar->LoadBarState(kProfile));
    EXPECT_EQ(Ids(pBar), (std::vector<UINT>{kB, kC, kA}));
    for (int i = 0; i < pBar->GetButtonCount(); ++i)
        EXPECT_EQ(pBar->GetButtonStyleAt(i) & (TBBS_PRESSED | TBBS_CHECKED), 0u) << i;
    EXPECT_EQ(pBar->GetButtonTextAt(2), L"Again");
    CString strName;
    pBar->GetWindowText(strName);
    EXPECT_EQ(strName, L"Standard");
    EXPECT_FALSE(pBar->WereOriginalItemsChanged());

    EXPECT_TRUE(pBar->RemoveSavedState(kProfile));
    EXPECT_EQ(QueryValue(BarKey(), L"Buttons"), 0u);
    EXPECT_FALSE(pBar->LoadBarState(kProfile));
}

TEST_F(ToolBarStateTest, SavedLayoutMergesWithAChangedResource)
{
    struct Case
    {
        UINT nNewResource;
        std::vector<UINT> expected;
    };
    const Case cases[] = {
        {kGainedBar, {kA, kB, kC, kD}},
        {kFrontBar, {kD, kA, kB, kC}},
        {kDroppedBar, {kA, kC}},
    };
    for (const Case& c : cases)
    {
        CKVXPToolBar* pSaved = LoadedBar(kSavedBar);
        ASSERT_TRUE(pSaved->SaveBarState(kProfile));
        DestroyToolbar(pSaved);

        CKVXPToolBar* pBar = LoadedBar(c.nNewResource);
        EXPECT_TRUE(pBar->LoadBarState(kProfile)) << c.nNewResource;
        EXPECT_EQ(Ids(pBar), c.expected) << c.nNewResource;
        EXPECT_TRUE(pBar->WereOriginalItemsChanged()) << c.nNewResource;
        DestroyToolbar(pBar);
    }
}

TEST_F(ToolBarStateTest, CorruptButtonsValueLeavesTheResourceLayout)
{
    CKVXPToolBar* pSaved = LoadedBar(kSavedBar);
    pSaved->RemoveButtonAt(1);
    ASSERT_TRUE(pSaved->SaveBarState(kProfile));
    DestroyToolbar(pSaved);
    std::vector<BYTE> bytes;
    ASSERT_EQ(QueryValue(BarKey(), L"Buttons", &bytes), static_cast<DWORD>(REG_BINARY));
    ASSERT_GT(bytes.size(), 16u);

    std::vector<BYTE> garbage(bytes.begin(), bytes.begin() + 8);
    garbage.insert(garbage.end(), {0x02, 0x00, 0xFF, 0x7F, 0x41, 0x42, 0x43});
    const std::vector<BYTE> values[] = {
        std::vector<BYTE>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() / 2)),
        std::vector<BYTE>(bytes.begin(), bytes.end() - 2),
        garbage,
    };
    for (const std::vector<BYTE>& value : values)
    {
        WriteBinaryValue(BarKey(), L"Buttons", value);
        CKVXPToolBar* pBar = AddToolbar(kBarId, {});
        pBar->EnableCustomizeButton(TRUE, 0xE900, L"Customize...");
        ASSERT_TRUE(pBar->LoadToolbarResource(kSavedBar));
        ASSERT_NE(pBar->GetCustomizeButton(), nullptr);

        EXPECT_FALSE(pBar->LoadBarState(kProfile)) << value.size();
        EXPECT_EQ(Ids(pBar), (std::vector<UINT>{kA, kB, kC})) << value.size();
        ASSERT_NE(pBar->GetCustomizeButton(), nullptr);
        EXPECT_EQ(pBar->GetButtonAt(pBar->GetButtonCount() - 1), pBar->GetCustomizeButton());
        DestroyToolbar(pBar);
    }
}

TEST_F(ToolBarStateTest, LockedBarKeepsOnlyTheControlBarPart)
{
    CKVXPToolBar* pLocked = AddToolbar(kBarId, {});
    ASSERT_TRUE(pLocked->LoadToolbarResource(kSavedBar, 0, 0, TRUE));
    ASSERT_TRUE(pLocked->SaveBarState(kProfile));
    std::vector<BYTE> bytes;
    ASSERT_EQ(QueryValue(BarKey(), L"Buttons", &bytes), static_cast<DWORD>(REG_BINARY));
    // The alignment and visibility words of the control bar.
    EXPECT_EQ(bytes.size(), 2 * sizeof(DWORD));
}

TEST_F(ToolBarStateTest, ParametersRoundTripThroughTheSharedKey)
{
    CKeep<BOOL> keepTooltips(CKVXPToolBar::s_bShowTooltips);
    CKeep<BOOL> keepShortcuts(CKVXPToolBar::s_bShowShortcutKeys);
    CKeep<BOOL> keepRecent(CKVXPToolBar::s_bRecentlyUsedMenus);
    CKeep<BOOL> keepShowAll(CKVXPToolBar::s_bShowAllMenusAfterDelay);
    const int nAnimation = CKVXPPopupMenu::GetAnimationType(TRUE);
    const BOOL bShadows = CKVXPPopupMenu::AreMenuShadows();
    const BOOL bLook2000 = CKVXPVisualManager::GetCurrent()->IsLook2000();

    CKVXPToolBar::s_bShowTooltips = FALSE;
    CKVXPToolBar::s_bShowShortcutKeys = TRUE;
    CKVXPToolBar::s_bRecentlyUsedMenus = FALSE;
    CKVXPPopupMenu::SetAnimationType(2);
    CKVXPVisualManager::GetCurrent()->SetLook2000(TRUE);
    ASSERT_TRUE(CKVXPToolBar::SaveParameters(kProfile));

    CString strKey = CString(kProfile) + L"KVXToolbarParameters";
    for (LPCWSTR lpszValue : {L"Tooltips", L"ShortcutKeys", L"LargeIcons", L"MenuAnimation", L"RecentlyUsedMenus",
                              L"MenuShadows", L"ShowAllMenusAfterDelay", L"Look2000"})
        EXPECT_EQ(QueryValue(strKey, lpszValue), static_cast<DWORD>(REG_DWORD)) << CStringA(lpszValue).GetString();
    EXPECT_EQ(QueryValue(strKey, L"CommandsUsage"), static_cast<DWORD>(REG_BINARY));

    CKVXPToolBar::s_bShowTooltips = TRUE;
    CKVXPToolBar::s_bRecentlyUsedMenus = TRUE;
    CKVXPPopupMenu::SetAnimationType(0);
    CKVXPVisualManager::GetCurrent()->SetLook2000(FALSE);
    ASSERT_TRUE(CKVXPToolBar::LoadParameters(kProfile));
    EXPECT_FALSE(CKVXPToolBar::s_bShowTooltips);
    EXPECT_FALSE(CKVXPToolBar::s_bRecentlyUsedMenus);
    EXPECT_EQ(CKVXPPopupMenu::GetAnimationType(TRUE), 2);
    EXPECT_TRUE(CKVXPVisualManager::GetCurrent()->IsLook2000());
    EXPECT_TRUE(CKVXPToolBar::LoadLargeIconsParameter(kProfile));
    // The option read on its own early leaves the sizes to the full load, which applies them.
    CKVXPToolBar::s_bLargeIcons = TRUE;
    ASSERT_TRUE(CKVXPToolBar::SaveParameters(kProfile));
    CKVXPToolBar::SetLargeIcons(FALSE);
    EXPECT_TRUE(CKVXPToolBar::LoadLargeIconsParameter(kProfile));
    ASSERT_TRUE(CKVXPToolBar::LoadParameters(kProfile));
    EXPECT_TRUE(CKVXPToolBar::AreLargeIconsApplied(TRUE));
    CKVXPToolBar::SetLargeIcons(FALSE);

    // Without "MenuAnimation" the values after it stay unread: animation and the 2000 look go off.
    HKEY hKey = nullptr;
    ASSERT_EQ(::RegOpenKeyExW(HKEY_CURRENT_USER, strKey, 0, KEY_SET_VALUE, &hKey), ERROR_SUCCESS);
    ::RegDeleteValueW(hKey, L"MenuAnimation");
    ::RegCloseKey(hKey);
    ASSERT_TRUE(CKVXPToolBar::LoadParameters(kProfile));
    EXPECT_EQ(CKVXPPopupMenu::GetAnimationType(TRUE), 0);
    EXPECT_FALSE(CKVXPVisualManager::GetCurrent()->IsLook2000());
    EXPECT_FALSE(CKVXPToolBar::LoadParameters(L"Software\\PaneforgeTests\\ToolBarState\\Missing\\"));

    CKVXPPopupMenu::SetAnimationType(nAnimation);
    CKVXPPopupMenu::EnableMenuShadows(bShadows);
    CKVXPVisualManager::GetCurrent()->SetLook2000(bLook2000);
}

#include "mfc/mfc.h"

#include "core/CommandManager.h"

#include <gtest/gtest.h>

#include "tests/TestSupport.h"

#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

namespace
{
constexpr LPCWSTR kTestKey = L"Software\\PaneforgeTests\\CommandManager";
constexpr LPCWSTR kProfile = L"Software\\PaneforgeTests\\CommandManager\\";
constexpr LPCWSTR kSection = L"Software\\PaneforgeTests\\CommandManager\\KVXCommandManager";
constexpr LPCWSTR kListValue = L"CommandsWithoutImages";
constexpr LPCWSTR kMapValue = L"MenuUserImages";

// Opens the manager's protected state to the tests.
class CTestCommandManager : public CKVXPCommandManager
{
public:
    std::vector<UINT> CommandsWithoutImages() const
    {
        std::vector<UINT> commands;
        for (POSITION pos = m_lstCommandsWithoutImages.GetHeadPosition(); pos != nullptr;)
            commands.push_back(m_lstCommandsWithoutImages.GetNext(pos));
        return commands;
    }
    // In the order the map is saved.
    std::vector<std::pair<UINT, int>> MenuUserImages() const
    {
        std::vector<std::pair<UINT, int>> entries;
        for (POSITION pos = m_mapMenuUserImages.GetStartPosition(); pos != nullptr;)
        {
            UINT nCmd = 0;
            int nImage = 0;
            m_mapMenuUserImages.GetNextAssoc(pos, nCmd, nImage);
            entries.emplace_back(nCmd, nImage);
        }
        return entries;
    }
    INT_PTR StdImageCount() const { return m_mapStdImages.GetCount(); }
    INT_PTR UserImageCount() const { return m_mapUserImages.GetCount(); }
    POSITION UserImageStart() const { return m_mapUserImages.GetStartPosition(); }
};

void AppendWord(Bytes& bytes, WORD w)
{
    bytes.push_back(LOBYTE(w));
    bytes.push_back(HIBYTE(w));
}

void AppendDWord(Bytes& bytes, DWORD dw)
{
    AppendWord(bytes, LOWORD(dw));
    AppendWord(bytes, HIWORD(dw));
}

// The archive form of a list of commands: a 16-bit count, then each command.
Bytes ListBytes(std::initializer_list<UINT> commands)
{
    Bytes bytes;
    AppendWord(bytes, static_cast<WORD>(commands.size()));
    for (UINT nCmd : commands)
        AppendDWord(bytes, nCmd);
    return bytes;
}

// The archive form of a map of commands to images: a 16-bit count, then each pair.
Bytes MapBytes(std::initializer_list<std::pair<UINT, int>> entries)
{
    Bytes bytes;
    AppendWord(bytes, static_cast<WORD>(entries.size()));
    for (const auto& entry : entries)
    {
        AppendDWord(bytes, entry.first);
        AppendDWord(bytes, static_cast<DWORD>(entry.second));
    }
    return bytes;
}

using RawValue = RawRegValue;

RawValue QueryRawCommandValue(LPCWSTR lpszKey, LPCWSTR lpszValue)
{
    return QueryRegValue(lpszKey, lpszValue);
}

void SetRawCommandValue(LPCWSTR lpszValue, DWORD dwType, const Bytes& data)
{
    ASSERT_TRUE(SetRegValue(kSection, lpszValue, dwType, data));
}

class CommandManagerTest : public testing::Test
{
protected:
    void SetUp() override { RemoveTestKey(); }
    void TearDown() override { RemoveTestKey(); }

    static void RemoveTestKey()
    {
        ::RegDeleteTreeW(HKEY_CURRENT_USER, kTestKey);
    }
};

TEST(CommandManagerGlobalTest, OneInstanceServesTheFreeFunction)
{
    CKVXPCommandManager* pManager = GetCommandManager();
    ASSERT_NE(pManager, nullptr);
    EXPECT_EQ(GetCommandManager(), pManager);
    EXPECT_EQ(pManager->m_nMaxBadgeNumber, 99);

    const UINT nCmd = 0xE7F1;
    ASSERT_EQ(GetCmdImage(nCmd, TRUE), -1);
    pManager->SetCmdImage(nCmd, 12, TRUE);
    EXPECT_EQ(GetCmdImage(nCmd, TRUE), 12);
    EXPECT_EQ(GetCmdImage(nCmd, FALSE), -1);
    pManager->ClearUserCmdImage(nCmd);
    EXPECT_EQ(GetCmdImage(nCmd, TRUE), -1);
}

TEST(CommandManagerImageTest, ACommandKeepsTheKindOfImageRegisteredFirst)
{
    struct Step
    {
        UINT nCmd;
        int nImage;
        BOOL bUser;
    };
    struct Case
    {
        const char* pszName;
        std::vector<Step> steps;
        UINT nCmd;
        int nExpectedStd;
        int nExpectedUser;
    };
    const UINT kCmd = 0x8001;
    const Case cases[] = {
        {"standard only", {{kCmd, 3, FALSE}}, kCmd, 3, -1},
        {"user only", {{kCmd, 4, TRUE}}, kCmd, -1, 4},
        {"standard blocks user", {{kCmd, 3, FALSE}, {kCmd, 4, TRUE}}, kCmd, 3, -1},
        {"user blocks standard", {{kCmd, 4, TRUE}, {kCmd, 3, FALSE}}, kCmd, -1, 4},
        {"standard replaced", {{kCmd, 3, FALSE}, {kCmd, 9, FALSE}}, kCmd, 9, -1},
        {"user replaced", {{kCmd, 4, TRUE}, {kCmd, 8, TRUE}}, kCmd, -1, 8},
        {"command zero ignored", {{0, 3, FALSE}, {0, 4, TRUE}}, 0, -1, -1},
        {"all-bits command ignored", {{static_cast<UINT>(-1), 3, FALSE}, {static_cast<UINT>(-1), 4, TRUE}},
            static_cast<UINT>(-1), -1, -1},
        {"other commands independent", {{kCmd, 3, FALSE}, {kCmd + 1, 4, TRUE}}, kCmd + 1, -1, 4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        CTestCommandManager manager;
        for (const Step& step : c.steps)
            manager.SetCmdImage(step.nCmd, step.nImage, step.bUser);
        EXPECT_EQ(manager.GetCmdImage(c.nCmd, FALSE), c.nExpectedStd);
        EXPECT_EQ(manager.GetCmdImage(c.nCmd, TRUE), c.nExpectedUser);
        if (c.nCmd == 0 || c.nCmd == static_cast<UINT>(-1))
        {
            EXPECT_EQ(manager.StdImageCount(), 0);
            EXPECT_EQ(manager.UserImageCount(), 0);
        }
    }
}

TEST(CommandManagerImageTest, ClearingTheUserImageFreesTheCommandForAStandardOne)
{
    CTestCommandManager manager;
    manager.SetCmdImage(0x8001, 5, TRUE);
    manager.SetCmdImage(0x8002, 6, TRUE);

    manager.ClearUserCmdImage(0x9999);
    EXPECT_EQ(manager.UserImageCount(), 2);

    manager.ClearUserCmdImage(0x8001);
    EXPECT_EQ(manager.GetCmdImage(0x8001, TRUE), -1);
    EXPECT_EQ(manager.GetCmdImage(0x8002, TRUE), 6);
    manager.SetCmdImage(0x8001, 2, FALSE);
    EXPECT_EQ(manager.GetCmdImage(0x8001, FALSE), 2);

    manager.ClearUserCmdImage(0x8002);
    EXPECT_EQ(manager.UserImageCount(), 0);
    EXPECT_EQ(manager.UserImageStart(), nullptr);
    manager.SetCmdImage(0x8003, 7, TRUE);
    EXPECT_EQ(manager.GetCmdImage(0x8003, TRUE), 7);
}

TEST(CommandManagerMenuImageTest, EnablingAndDisablingMenuImages)
{
    struct Step
    {
        BOOL bEnable;
        int nUserImage;
    };
    struct Case
    {
        const char* pszName;
        std::vector<Step> steps;
        BOOL bExpectedWithout;
        int nExpectedUserImage;
    };
    const Case cases[] = {
        {"disabled twice is listed once", {{FALSE, -1}, {FALSE, 3}}, TRUE, -1},
        {"enabled with an image", {{TRUE, 4}}, FALSE, 4},
        {"image zero is an image", {{TRUE, 0}}, FALSE, 0},
        {"enabling takes it off the list", {{FALSE, -1}, {TRUE, 6}}, FALSE, 6},
        {"disabling drops the image", {{TRUE, 4}, {FALSE, 9}}, TRUE, -1},
        {"a negative image drops the image", {{TRUE, 4}, {TRUE, -1}}, FALSE, -1},
        {"any negative image drops it", {{TRUE, 4}, {TRUE, -7}}, FALSE, -1},
        {"a new image replaces the old", {{TRUE, 4}, {TRUE, 8}}, FALSE, 8},
    };
    const UINT kCmd = 0x8005;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        CTestCommandManager manager;
        manager.EnableMenuItemImage(0x8100, FALSE);
        for (const Step& step : c.steps)
            manager.EnableMenuItemImage(kCmd, step.bEnable, step.nUserImage);
        EXPECT_EQ(manager.IsMenuItemWithoutImage(kCmd), c.bExpectedWithout);
        EXPECT_EQ(manager.GetMenuItemUserImage(kCmd), c.nExpectedUserImage);

        std::vector<UINT> expectedList = {0x8100};
        if (c.bExpectedWithout)
            expectedList.push_back(kCmd);
        EXPECT_EQ(manager.CommandsWithoutImages(), expectedList);
        EXPECT_TRUE(manager.IsMenuItemWithoutImage(0x8100));
    }
}

TEST(CommandManagerMenuImageTest, CleanUpEmptiesTheImageSettingsButNotTheBadges)
{
    CTestCommandManager manager;
    manager.SetCmdImage(0x8001, 1, FALSE);
    manager.SetCmdImage(0x8002, 2, TRUE);
    manager.EnableMenuItemImage(0x8003, FALSE);
    manager.EnableMenuItemImage(0x8004, TRUE, 5);
    manager.m_mapBadgeNumbers.SetAt(0x8001, 42);

    manager.CleanUp();
    EXPECT_EQ(manager.StdImageCount(), 0);
    EXPECT_EQ(manager.UserImageCount(), 0);
    EXPECT_TRUE(manager.CommandsWithoutImages().empty());
    EXPECT_TRUE(manager.MenuUserImages().empty());
    EXPECT_EQ(manager.m_mapBadgeNumbers.GetCount(), 1);

    // The manager works on after cleaning, as it does after an application's exit.
    manager.SetCmdImage(0x8002, 3, FALSE);
    EXPECT_EQ(manager.GetCmdImage(0x8002, FALSE), 3);
}

TEST(CommandManagerValueTest, AnUnboundCommandHasNoValue)
{
    CKVXPCommandManager manager;
    VARIANT var;
    ::VariantInit(&var);
    var.vt = VT_BSTR;
    var.bstrVal = ::SysAllocString(L"previous");
    EXPECT_EQ(manager.GetCommandValue(&var, 0x8001, VT_BSTR, 0), &var);
    EXPECT_EQ(var.vt, VT_EMPTY);

    var.vt = VT_I4;
    var.lVal = 7;
    EXPECT_EQ(manager.GetCommandValue(&var, 0x8001, 13, 7), &var);
    EXPECT_EQ(var.vt, VT_EMPTY);

    EXPECT_EQ(manager.GetCommandValue(nullptr, 0x8001, VT_I4, 0), nullptr);
}

TEST_F(CommandManagerTest, SaveWritesTheListAndTheMapInArchiveForm)
{
    CTestCommandManager manager;
    manager.EnableMenuItemImage(0x8002, FALSE);
    manager.EnableMenuItemImage(0x8001, FALSE);
    // 0x8010 and 0x8120 share a hash bucket; the one added later comes first in it.
    manager.EnableMenuItemImage(0x8020, TRUE, 7);
    manager.EnableMenuItemImage(0x8010, TRUE, 2);
    manager.EnableMenuItemImage(0x8120, TRUE, 0);

    ASSERT_TRUE(manager.SaveState(kProfile));

    const RawValue list = QueryRawCommandValue(kSection, kListValue);
    ASSERT_EQ(list.lResult, ERROR_SUCCESS);
    EXPECT_EQ(list.dwType, static_cast<DWORD>(REG_BINARY));
    EXPECT_EQ(list.data, ListBytes({0x8002, 0x8001}));

    const RawValue map = QueryRawCommandValue(kSection, kMapValue);
    ASSERT_EQ(map.lResult, ERROR_SUCCESS);
    EXPECT_EQ(map.dwType, static_cast<DWORD>(REG_BINARY));
    EXPECT_EQ(map.data, MapBytes({{0x8120, 0}, {0x8010, 2}, {0x8020, 7}}));
}

TEST_F(CommandManagerTest, EmptySettingsSaveAsZeroCounts)
{
    CKVXPCommandManager manager;
    ASSERT_TRUE(manager.SaveState(kProfile));
    EXPECT_EQ(QueryRawCommandValue(kSection, kListValue).data, ListBytes({}));
    EXPECT_EQ(QueryRawCommandValue(kSection, kMapValue).data, MapBytes({}));
}

TEST_F(CommandManagerTest, LoadReadsBackWhatWasSaved)
{
    {
        CTestCommandManager manager;
        manager.EnableMenuItemImage(0x8002, FALSE);
        manager.EnableMenuItemImage(0x8001, FALSE);
        manager.EnableMenuItemImage(0x8010, TRUE, 2);
        manager.EnableMenuItemImage(0x8120, TRUE, 0);
        ASSERT_TRUE(manager.SaveState(kProfile));
    }

    CTestCommandManager manager;
    // The list is replaced; menu images already set stay unless the saved ones name them.
    manager.EnableMenuItemImage(0x9000, FALSE);
    manager.EnableMenuItemImage(0x9001, TRUE, 11);
    manager.EnableMenuItemImage(0x8010, TRUE, 12);
    ASSERT_TRUE(manager.LoadState(kProfile));

    EXPECT_EQ(manager.CommandsWithoutImages(), (std::vector<UINT>{0x8002, 0x8001}));
    EXPECT_EQ(manager.GetMenuItemUserImage(0x8010), 2);
    EXPECT_EQ(manager.GetMenuItemUserImage(0x8120), 0);
    EXPECT_EQ(manager.GetMenuItemUserImage(0x9001), 11);
    EXPECT_EQ(manager.MenuUserImages().size(), 3u);
    EXPECT_FALSE(manager.IsMenuItemWithoutImage(0x9000));
}

TEST_F(CommandManagerTest, SavesUnderTheApplicationsToolbarSettings)
{
    CWinApp app(L"Paneforge Command Manager Test");
    app.m_pszRegistryKey = _tcsdup(L"PaneforgeTests\\CommandManager");
    app.m_pszProfileName = _tcsdup(L"Profile");

    CTestCommandManager manager;
    manager.EnableMenuItemImage(0x8001, FALSE);
    ASSERT_TRUE(manager.SaveState());
    const RawValue list =
        QueryRawCommandValue(L"SOFTWARE\\PaneforgeTests\\CommandManager\\Profile\\KVXToolBars\\KVXCommandManager", kListValue);
    ASSERT_EQ(list.lResult, ERROR_SUCCESS);
    EXPECT_EQ(list.data, ListBytes({0x8001}));

    CTestCommandManager loaded;
    ASSERT_TRUE(loaded.LoadState());
    EXPECT_EQ(loaded.CommandsWithoutImages(), (std::vector<UINT>{0x8001}));
}

TEST_F(CommandManagerTest, UnusablePathsAreRefusedWithoutTouchingTheRegistry)
{
    const LPCWSTR paths[] = {
        L"\\",
        L"\\Software\\PaneforgeTests\\CommandManager\\",
        L"Software\\\\PaneforgeTests\\CommandManager\\",
        L"Software\\PaneforgeTests\\CommandManager\\\\",
    };
    for (LPCWSTR lpszPath : paths)
    {
        SCOPED_TRACE(CStringA(lpszPath).GetString());
        CTestCommandManager manager;
        manager.EnableMenuItemImage(0x8001, FALSE);
        EXPECT_FALSE(manager.SaveState(lpszPath));
        EXPECT_FALSE(manager.LoadState(lpszPath));
        EXPECT_EQ(manager.CommandsWithoutImages(), (std::vector<UINT>{0x8001}));
    }
    EXPECT_FALSE(RegKeyExists(L"KVXCommandManager"));
    EXPECT_FALSE(RegKeyExists(kTestKey));

    // Without an application keeping registry settings there is no path at all.
    ASSERT_EQ(AfxGetApp(), nullptr);
    CTestCommandManager manager;
    EXPECT_FALSE(manager.SaveState());
    EXPECT_FALSE(manager.LoadState(L""));
    CWinApp app(L"Paneforge Command Manager Test");
    EXPECT_FALSE(manager.SaveState());
    EXPECT_FALSE(manager.LoadState());
}

TEST_F(CommandManagerTest, LoadFailsWhenTheKeyIsMissing)
{
    CTestCommandManager manager;
    manager.EnableMenuItemImage(0x8001, FALSE);
    EXPECT_FALSE(manager.LoadState(kProfile));
    EXPECT_EQ(manager.CommandsWithoutImages(), (std::vector<UINT>{0x8001}));
    EXPECT_FALSE(RegKeyExists(kSection));
}

TEST_F(CommandManagerTest, AListWithoutMenuImagesLoadsTheListAndFails)
{
    SetRawCommandValue(kListValue, REG_BINARY, ListBytes({0x8003, 0x8004}));

    CTestCommandManager manager;
    manager.EnableMenuItemImage(0x8001, FALSE);
    manager.EnableMenuItemImage(0x8002, TRUE, 5);
    EXPECT_FALSE(manager.LoadState(kProfile));
    EXPECT_EQ(manager.CommandsWithoutImages(), (std::vector<UINT>{0x8003, 0x8004}));
    EXPECT_EQ(manager.MenuUserImages(), (std::vector<std::pair<UINT, int>>{{0x8002, 5}}));
}

TEST_F(CommandManagerTest, DamagedValuesAreRefusedWhole)
{
    auto append = [](Bytes bytes, std::initializer_list<BYTE> extra) {
        bytes.insert(bytes.end(), extra);
        return bytes;
    };
    const Bytes goodList = ListBytes({0x8003});
    const Bytes goodMap = MapBytes({{0x8004, 6}});
    // A count announcing more elements than the value holds, the last one cut short.
    Bytes shortList = ListBytes({0x8005, 0x8006, 0x8007});
    shortList.resize(shortList.size() - 6);
    Bytes shortMap = MapBytes({{0x8008, 1}, {0x8009, 2}});
    shortMap.resize(shortMap.size() - 2);
    // The largest count the archive form can express, followed by one element.
    const Bytes hugeList = append({0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF}, {0x0A, 0x80, 0x00, 0x00});
    const DWORD dwNumber = 0x12345678;
    const Bytes dwordBytes(reinterpret_cast<const BYTE*>(&dwNumber), reinterpret_cast<const BYTE*>(&dwNumber) + 4);

    struct Case
    {
        const char* pszName;
        DWORD dwListType;
        Bytes list;
        DWORD dwMapType;
        Bytes map;
        std::vector<UINT> expectedList;
        std::vector<std::pair<UINT, int>> expectedMap;
    };
    const std::vector<std::pair<UINT, int>> before = {{0x8002, 5}};
    const Case cases[] = {
        {"list of another type", REG_DWORD, dwordBytes, REG_BINARY, goodMap, {}, before},
        {"list as a string", REG_SZ, Bytes{'a', 0, 'b', 0, 0, 0}, REG_BINARY, goodMap, {}, before},
        {"empty list value", REG_BINARY, Bytes{}, REG_BINARY, goodMap, {}, before},
        {"list cut inside its count", REG_BINARY, Bytes{0x02}, REG_BINARY, goodMap, {}, before},
        {"list shorter than its count", REG_BINARY, shortList, REG_BINARY, goodMap, {}, before},
        {"list with a huge count", REG_BINARY, hugeList, REG_BINARY, goodMap, {}, before},
        {"map of another type", REG_BINARY, goodList, REG_DWORD, dwordBytes, {0x8003}, before},
        {"map shorter than its count", REG_BINARY, goodList, REG_BINARY, shortMap, {0x8003}, before},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        ::RegDeleteTreeW(HKEY_CURRENT_USER, kTestKey);
        SetRawCommandValue(kListValue, c.dwListType, c.list);
        SetRawCommandValue(kMapValue, c.dwMapType, c.map);

        CTestCommandManager manager;
        manager.EnableMenuItemImage(0x8001, FALSE);
        manager.EnableMenuItemImage(0x8002, TRUE, 5);
        EXPECT_FALSE(manager.LoadState(kProfile));
        EXPECT_EQ(manager.CommandsWithoutImages(), c.expectedList);
        std::vector<std::pair<UINT, int>> map = manager.MenuUserImages();
        std::sort(map.begin(), map.end());
        EXPECT_EQ(map, c.expectedMap);
    }
}
}  // namespace

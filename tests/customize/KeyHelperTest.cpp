#include "customize/KeyHelper.h"

#include <gtest/gtest.h>

namespace
{
struct FormatCase
{
    BYTE fVirt;
    WORD key;
    LPCWSTR lpszExpected;
};

CString FormatEntry(BYTE fVirt, WORD key)
{
    const ACCEL accel = {fVirt, key, 100};
    CString str = L"left over";
    CKVXPKeyHelper(&accel).Format(str);
    return str;
}
} // namespace

// Key names are the keyboard layout's: the tests run with Wine's English (United States) layout, which names
// the keys as X11 does (Control, Return, Delete, Next), where Windows says Ctrl, Enter, Del and Page Down.
TEST(KeyHelperTest, FormatsModifiersInTheirOrderAndTheKeyName)
{
    const FormatCase cases[] = {
        {FCONTROL | FSHIFT | FVIRTKEY, VK_F4, L"Control+Shift+F4"},
        {FSHIFT | FCONTROL | FVIRTKEY, VK_F5, L"Control+Shift+F5"},
        {FALT | FVIRTKEY, VK_RETURN, L"Alt+Return"},
        {FCONTROL | FALT | FSHIFT | FVIRTKEY, 'K', L"Control+Shift+Alt+K"},
        {FVIRTKEY | FNOINVERT, VK_F12, L"F12"},
        {FVIRTKEY, VK_PAUSE, L"Pause"},
    };
    for (const FormatCase& c : cases)
        EXPECT_EQ(FormatEntry(c.fVirt, c.key), c.lpszExpected) << c.lpszExpected;
}

TEST(KeyHelperTest, NavigationKeysGetTheirOwnNamesNotTheKeypadOnes)
{
    const FormatCase cases[] = {
        {FALT | FVIRTKEY, VK_DELETE, L"Alt+Delete"},
        {FVIRTKEY, VK_INSERT, L"Insert"},
        {FVIRTKEY, VK_HOME, L"Home"},
        {FCONTROL | FVIRTKEY, VK_NEXT, L"Control+Next"},
        // The layout says KP_Divide: lower case with a capital first letter.
        {FVIRTKEY, VK_DIVIDE, L"Kp_divide"},
    };
    for (const FormatCase& c : cases)
        EXPECT_EQ(FormatEntry(c.fVirt, c.key), c.lpszExpected) << c.lpszExpected;
}

TEST(KeyHelperTest, PunctuationKeysAreNamedByTheLayout)
{
    const FormatCase cases[] = {
        {FCONTROL | FVIRTKEY, VK_OEM_PLUS, L"Control+="},
        {FCONTROL | FVIRTKEY, VK_OEM_MINUS, L"Control+-"},
        {FCONTROL | FVIRTKEY, VK_OEM_1, L"Control+;"},
        {FALT | FVIRTKEY, VK_OEM_COMMA, L"Alt+,"},
    };
    for (const FormatCase& c : cases)
        EXPECT_EQ(FormatEntry(c.fVirt, c.key), c.lpszExpected) << c.lpszExpected;
}

TEST(KeyHelperTest, CharacterEntriesShowTheCharacterItself)
{
    const FormatCase cases[] = {
        {FCONTROL, 'A', L"Control+A"},
        {0, 'a', L"a"},
        {FALT, L'\x00E9', L"Alt+\x00E9"},
        // Escape as a character shows only its modifiers.
        {FCONTROL | FSHIFT, 27, L"Control+Shift+"},
        {0, 27, L""},
    };
    for (const FormatCase& c : cases)
        EXPECT_EQ(FormatEntry(c.fVirt, c.key), c.lpszExpected) << c.lpszExpected;
}

TEST(KeyHelperTest, NoEntryGivesAnEmptyTextAndTheEntryIsReadAtEachFormat)
{
    CString str = L"left over";
    CKVXPKeyHelper().Format(str);
    EXPECT_TRUE(str.IsEmpty());

    ACCEL accel = {FVIRTKEY, VK_F2, 1};
    const CKVXPKeyHelper helper(&accel);
    helper.Format(str);
    EXPECT_EQ(str, L"F2");
    accel.fVirt |= FCONTROL;
    helper.Format(str);
    EXPECT_EQ(str, L"Control+F2");
}

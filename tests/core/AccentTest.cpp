#include "mfc/mfc.h"

#include <gtest/gtest.h>

#include "core/GlobalData.h"
#include "core/WinApp.h"
#include "tests/TestSupport.h"
#include "themes/DrawHelper.h"
#include "themes/VisualManager.h"

#include <commoncontrols.h>

#include <vector>

namespace
{
const LPCWSTR kDwmKey = L"Software\\Microsoft\\Windows\\DWM";
const LPCWSTR kPersonalizeKey = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
constexpr COLORREF kNoColor = static_cast<COLORREF>(-1);

CKVXPGlobalData* AccentData()
{
    return GetGlobalData();
}


void DeleteRegValue(LPCWSTR lpszKey, LPCWSTR lpszValue)
{
    HKEY hKey = nullptr;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, lpszKey, 0, KEY_SET_VALUE, &hKey) == ERROR_SUCCESS)
    {
        ::RegDeleteValueW(hKey, lpszValue);
        ::RegCloseKey(hKey);
    }
}

void SetDWord(LPCWSTR lpszKey, LPCWSTR lpszValue, DWORD dwValue)
{
    ASSERT_TRUE(SetRegValue(lpszKey, lpszValue, REG_DWORD, DWordBytes(dwValue)));
}

// Fakes of the desktop-composition functions.
DWORD g_dwFakeColorization = 0;
HRESULT WINAPI FakeColorization(DWORD* pColor, BOOL* pOpaque)
{
    *pColor = g_dwFakeColorization;
    *pOpaque = TRUE;
    return S_OK;
}

HRESULT WINAPI FakeExtendFrame(HWND, const MARGINS*)
{
    return S_OK;
}

struct AttributeSet
{
    DWORD dwAttribute;
    DWORD dwValue;
};
std::vector<AttributeSet> g_attributes;
HRESULT WINAPI FakeSetAttribute(HWND, DWORD dwAttribute, LPCVOID pvData, DWORD cbData)
{
    DWORD dwValue = 0;
    memcpy(&dwValue, pvData, cbData < sizeof(dwValue) ? cbData : sizeof(dwValue));
    g_attributes.push_back({dwAttribute, dwValue});
    return S_OK;
}

HRESULT WINAPI FakeCompositionOn(BOOL* pEnabled)
{
    *pEnabled = TRUE;
    return S_OK;
}

// The system values the accent and app-mode code reads, saved and removed for each test and put
// back afterwards.
class AccentTest : public testing::Test
{
protected:
    struct Saved
    {
        LPCWSTR lpszKey;
        LPCWSTR lpszValue;
        RawRegValue value;
    };

    void SetUp() override
    {
        m_bDwmKeyExisted = RegKeyExists(kDwmKey);
        m_bPersonalizeKeyExisted = RegKeyExists(kPersonalizeKey);
        const std::pair<LPCWSTR, LPCWSTR> values[] = {{kDwmKey, L"AccentColor"},
                                                      {kDwmKey, L"ColorizationColor"},
                                                      {kDwmKey, L"ColorPrevalence"},
                                                      {kPersonalizeKey, L"AppsUseLightTheme"},
                                                      {kPersonalizeKey, L"ColorPrevalence"}};
        for (const auto& v : values)
        {
            m_saved.push_back({v.first, v.second, QueryRegValue(v.first, v.second)});
            DeleteRegValue(v.first, v.second);
        }
        g_attributes.clear();
        AccentData()->ResetAccentInfo();
    }

    void TearDown() override
    {
        for (const Saved& s : m_saved)
        {
            if (s.value.lResult == ERROR_SUCCESS)
                SetRegValue(s.lpszKey, s.lpszValue, s.value.dwType, s.value.data);
            else
                DeleteRegValue(s.lpszKey, s.lpszValue);
        }
        // Keys the test created go again (only when nothing else was put there meanwhile).
        if (!m_bDwmKeyExisted)
            ::RegDeleteKeyW(HKEY_CURRENT_USER, kDwmKey);
        if (!m_bPersonalizeKeyExisted)
            ::RegDeleteKeyW(HKEY_CURRENT_USER, kPersonalizeKey);
        AccentData()->ReadAppMode();
        AccentData()->ResetAccentInfo();
    }

    std::vector<Saved> m_saved;
    BOOL m_bDwmKeyExisted = FALSE;
    BOOL m_bPersonalizeKeyExisted = FALSE;
    CKeep<CKVXPGlobalData::PFN_DwmGetColorizationColor> m_colorization{AccentData()->m_pfnDwmGetColorizationColor, nullptr};
};

// Changes one system colour for the scope and restores it.
class CSysColorScope
{
public:
    CSysColorScope(int nIndex, COLORREF clr) : m_nIndex(nIndex), m_clrOld(::GetSysColor(nIndex))
    {
        ::SetSysColors(1, &m_nIndex, &clr);
    }
    ~CSysColorScope() { ::SetSysColors(1, &m_nIndex, &m_clrOld); }
    CSysColorScope(const CSysColorScope&) = delete;
    CSysColorScope& operator=(const CSysColorScope&) = delete;

private:
    int m_nIndex;
    COLORREF m_clrOld;
};
}  // namespace

TEST_F(AccentTest, AccentColourIsReadFromTheRegistryFirst)
{
    const struct
    {
        BOOL bAccent;
        DWORD dwAccent;
        BOOL bColorization;
        DWORD dwColorization;
        BOOL bFakeDwm;
        DWORD dwDwm;
        COLORREF clrExpected;
    } cases[] = {
        {TRUE, 0xFF112233, FALSE, 0, FALSE, 0, 0x112233},
        {FALSE, 0, TRUE, 0xAA332211, FALSE, 0, 0x112233},
        {TRUE, 0x00445566, TRUE, 0xAA332211, FALSE, 0, 0x445566},
        {FALSE, 0, FALSE, 0, TRUE, 0xFF665544, 0x445566},
        {FALSE, 0, TRUE, 0xFF665544, TRUE, 0xFF000000, 0x445566},
    };
    for (const auto& c : cases)
    {
        DeleteRegValue(kDwmKey, L"AccentColor");
        DeleteRegValue(kDwmKey, L"ColorizationColor");
        if (c.bAccent)
            SetDWord(kDwmKey, L"AccentColor", c.dwAccent);
        if (c.bColorization)
            SetDWord(kDwmKey, L"ColorizationColor", c.dwColorization);
        g_dwFakeColorization = c.dwDwm;
        AccentData()->m_pfnDwmGetColorizationColor = c.bFakeDwm ? FakeColorization : nullptr;
        EXPECT_EQ(AccentData()->ReadSystemAccentColor(), c.clrExpected) << std::hex << c.dwAccent << " " << c.dwColorization;
    }
}

TEST_F(AccentTest, VeryLightAccentIsDarkened)
{
    SetDWord(kDwmKey, L"AccentColor", 0xFFFFFFFF);
    const COLORREF clr = AccentData()->ReadSystemAccentColor();
    EXPECT_NE(clr, RGB(255, 255, 255));
    EXPECT_LT(CKVXPDrawHelper::GetLuminance(clr), 230);
    EXPECT_EQ(GetRValue(clr), GetBValue(clr));
}

TEST_F(AccentTest, WithoutAnyAccentTheHighlightOrAFixedBlueIsUsed)
{
    {
        CSysColorScope highlight(COLOR_HIGHLIGHT, RGB(0, 0, 0));
        EXPECT_EQ(AccentData()->ReadSystemAccentColor(), static_cast<COLORREF>(0xCC7A00));
    }
    {
        // The highlight is taken as it is, even when very light.
        CSysColorScope highlight(COLOR_HIGHLIGHT, RGB(255, 255, 255));
        EXPECT_EQ(AccentData()->ReadSystemAccentColor(), RGB(255, 255, 255));
    }
    {
        CSysColorScope highlight(COLOR_HIGHLIGHT, RGB(0, 120, 215));
        EXPECT_EQ(AccentData()->ReadSystemAccentColor(), RGB(0, 120, 215));
        // The cached colour is read once until reset.
        EXPECT_EQ(AccentData()->GetSystemAccentColor(), RGB(0, 120, 215));
    }
    EXPECT_EQ(AccentData()->GetSystemAccentColor(), RGB(0, 120, 215));
}

TEST_F(AccentTest, AppModeFollowsAppsUseLightTheme)
{
    const struct
    {
        BOOL bPresent;
        DWORD dwValue;
        BOOL bDark;
    } cases[] = {{TRUE, 0, TRUE}, {TRUE, 1, FALSE}, {FALSE, 0, FALSE}};
    for (const auto& c : cases)
    {
        DeleteRegValue(kPersonalizeKey, L"AppsUseLightTheme");
        if (c.bPresent)
            SetDWord(kPersonalizeKey, L"AppsUseLightTheme", c.dwValue);
        AccentData()->m_bDarkAppMode = !c.bDark;
        AccentData()->ReadAppMode();
        EXPECT_EQ(AccentData()->m_bDarkAppMode, c.bDark) << c.bPresent << c.dwValue;
    }
}

TEST_F(AccentTest, TitleBarAccentNeedsWindows10AndColorPrevalence)
{
    const struct
    {
        BOOL bWin10;
        int nDwm;  // -1: no value
        int nPersonalize;
        BOOL bOn;
    } cases[] = {
        {TRUE, 1, -1, TRUE}, {TRUE, 0, 1, FALSE}, {TRUE, -1, 1, TRUE}, {TRUE, -1, 0, FALSE},
        {TRUE, -1, -1, FALSE}, {FALSE, 1, 1, FALSE},
    };
    CKeep<BOOL> win10(AccentData()->m_bIsWin10OrLater);
    for (const auto& c : cases)
    {
        DeleteRegValue(kDwmKey, L"ColorPrevalence");
        DeleteRegValue(kPersonalizeKey, L"ColorPrevalence");
        if (c.nDwm >= 0)
            SetDWord(kDwmKey, L"ColorPrevalence", static_cast<DWORD>(c.nDwm));
        if (c.nPersonalize >= 0)
            SetDWord(kPersonalizeKey, L"ColorPrevalence", static_cast<DWORD>(c.nPersonalize));
        AccentData()->m_bIsWin10OrLater = c.bWin10;
        EXPECT_EQ(AccentData()->IsAccentColorOnTitleBars(), c.bOn) << c.bWin10 << c.nDwm << c.nPersonalize;
    }
}

TEST_F(AccentTest, CaptionColoursFollowTheAccent)
{
    CKeep<BOOL> win10(AccentData()->m_bIsWin10OrLater, TRUE);
    CKeep<BOOL> win7(AccentData()->m_bIsWin7OrLater, TRUE);
    SetDWord(kDwmKey, L"ColorPrevalence", 1);

    const struct
    {
        DWORD dwAccent;
        COLORREF clrText;
    } cases[] = {{0x00402010, RGB(255, 255, 255)}, {0x00C0D0E0, RGB(10, 10, 10)}};
    for (const auto& c : cases)
    {
        SetDWord(kDwmKey, L"AccentColor", c.dwAccent);
        AccentData()->ResetAccentInfo();
        EXPECT_EQ(AccentData()->GetAccentCaptionColor(TRUE, FALSE), c.dwAccent);
        EXPECT_TRUE(AccentData()->m_bAccentInfoValid);
        int nAlpha = -1;
        EXPECT_EQ(AccentData()->GetAccentCaptionTextColor(TRUE, FALSE, &nAlpha, FALSE), c.clrText);
        EXPECT_EQ(nAlpha, 10);
    }

    int nAlpha = -1;
    EXPECT_EQ(AccentData()->GetAccentCaptionTextColor(TRUE, FALSE, &nAlpha, TRUE), RGB(0xAB, 0xAB, 0xAB));
    EXPECT_EQ(nAlpha, 0);
    EXPECT_EQ(AccentData()->GetAccentCaptionTextColor(FALSE, FALSE, &nAlpha, FALSE), AccentData()->m_clrGrayedText);
    EXPECT_EQ(nAlpha, 10);
    EXPECT_EQ(AccentData()->GetAccentCaptionTextColor(FALSE, TRUE, nullptr, FALSE), AccentData()->m_clrGrayedText);
    EXPECT_EQ(AccentData()->GetAccentCaptionColor(FALSE, FALSE), kNoColor);
    {
        CKeep<BOOL> before10(AccentData()->m_bIsWin10OrLater, FALSE);
        EXPECT_EQ(AccentData()->GetAccentCaptionTextColor(FALSE, FALSE, &nAlpha, FALSE), kNoColor);
    }
    {
        CKeep<BOOL> before7(AccentData()->m_bIsWin7OrLater, FALSE);
        EXPECT_EQ(AccentData()->GetAccentCaptionTextColor(TRUE, TRUE, &nAlpha, FALSE), RGB(255, 255, 255));
        EXPECT_EQ(nAlpha, 0);
        EXPECT_EQ(AccentData()->GetAccentCaptionColor(TRUE, TRUE), 0u);
    }

    // Captions without the accent colour: both colours are "none".
    SetDWord(kDwmKey, L"ColorPrevalence", 0);
    AccentData()->ResetAccentInfo();
    EXPECT_EQ(AccentData()->GetAccentCaptionColor(TRUE, FALSE), kNoColor);
    EXPECT_EQ(AccentData()->GetAccentCaptionTextColor(TRUE, FALSE, nullptr, FALSE), kNoColor);
}

namespace
{
// The application's main window: records what an app-mode change sends it.
class CModeMainWnd : public CWnd
{
public:
    BOOL Create()
    {
        if (!CreateEx(0, AfxRegisterWndClass(0), L"Main", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr))
            return FALSE;
        return m_child.Create(AfxRegisterWndClass(0), L"", WS_CHILD, CRect(0, 0, 10, 10), this, 1);
    }
    ~CModeMainWnd() override
    {
        if (GetSafeHwnd() != nullptr)
            DestroyWindow();
    }

    LRESULT m_lModeAnswer = 0;
    std::vector<WPARAM> m_modeChanges;
    int m_nSysColorChanges = 0;
    int m_nManagerChanges = 0;
    BOOL m_bSuppressSeen = FALSE;

    class CChild : public CWnd
    {
    public:
        int m_nSysColorChanges = 0;

    protected:
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
        {
            if (message == WM_SYSCOLORCHANGE)
                ++m_nSysColorChanges;
            return CWnd::WindowProc(message, wParam, lParam);
        }
    } m_child;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == KVXM_ONWINDOWSAPPMODECHANGED)
        {
            m_modeChanges.push_back(wParam);
            m_bSuppressSeen = GetGlobalData()->m_bSuppressSysColorChange;
            return m_lModeAnswer;
        }
        if (message == WM_SYSCOLORCHANGE)
            ++m_nSysColorChanges;
        if (message == KVXM_CHANGEVISUALMANAGER)
            ++m_nManagerChanges;
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class CModeTestApp : public CKVXPWinApp
{
public:
    void OnAfterApplyThemeToFrame(CWnd*) override { ++m_nApplied; }
    int m_nApplied = 0;
};

class AccentModeTest : public AccentTest
{
protected:
    void SetUp() override
    {
        AccentTest::SetUp();
        SetDWord(kPersonalizeKey, L"AppsUseLightTheme", 1);
        SetDWord(kDwmKey, L"AccentColor", 0x00805020);
        AccentData()->ReadAppMode();
        AccentData()->m_clrSystemAccent = AccentData()->ReadSystemAccentColor();
        ASSERT_TRUE(m_main.Create());
        m_app.m_pMainWnd = &m_main;
    }
    void TearDown() override
    {
        m_app.m_pMainWnd = nullptr;
        m_main.DestroyWindow();
        CKVXPVisualManager::SetDefaultManager(nullptr);
        CKVXPVisualManager::DestroyInstance();
        AccentTest::TearDown();
    }

    CModeTestApp m_app;
    CModeMainWnd m_main;
};
}  // namespace

TEST_F(AccentModeTest, OtherSectionsAndUnchangedSettingsDoNothing)
{
    SetDWord(kPersonalizeKey, L"AppsUseLightTheme", 0);
    AccentData()->OnSettingChange(L"WindowMetrics", &m_main);
    AccentData()->OnSettingChange(nullptr, &m_main);
    EXPECT_FALSE(AccentData()->m_bDarkAppMode);

    SetDWord(kPersonalizeKey, L"AppsUseLightTheme", 1);
    AccentData()->OnSettingChange(L"ImmersiveColorSet", &m_main);
    EXPECT_TRUE(m_main.m_modeChanges.empty());
    EXPECT_EQ(m_main.m_nManagerChanges, 0);
}

TEST_F(AccentModeTest, SwitchToDarkReappliesTheAutomaticThemeOnce)
{
    m_app.ApplyTheme(CKVXPWinApp::kSystemTheme);
    ASSERT_EQ(m_app.m_nTheme, CKVXPWinApp::kSystemTheme);
    EXPECT_EQ(m_app.GetSystemModeTheme(), m_app.m_nLightTheme);
    m_app.m_nApplied = 0;

    SetDWord(kPersonalizeKey, L"AppsUseLightTheme", 0);
    AccentData()->OnSettingChange(L"immersivecolorset", nullptr);

    EXPECT_TRUE(AccentData()->m_bDarkAppMode);
    EXPECT_EQ(m_app.m_nApplied, 1);
    EXPECT_EQ(m_app.GetSystemModeTheme(), m_app.m_nDarkTheme);
    ASSERT_EQ(m_main.m_modeChanges.size(), 1u);
    EXPECT_EQ(m_main.m_modeChanges[0], static_cast<WPARAM>(TRUE));
    // The look was rebuilt: the windows are told of the new manager, not of new system colours.
    EXPECT_EQ(m_main.m_nManagerChanges, 1);
    EXPECT_EQ(m_main.m_nSysColorChanges, 0);
    EXPECT_FALSE(AccentData()->m_bSuppressSysColorChange);

    // The same mode again: nothing more.
    AccentData()->OnSettingChange(L"ImmersiveColorSet", nullptr);
    EXPECT_EQ(m_app.m_nApplied, 1);
    EXPECT_EQ(m_main.m_modeChanges.size(), 1u);
}

TEST_F(AccentModeTest, MainWindowThatHandlesTheChangeGetsNewSystemColours)
{
    const struct
    {
        LRESULT lAnswer;
        int nSysColorChanges;
        int nManagerChanges;
    } cases[] = {{0, 0, 0}, {1, 1, 1}};
    BOOL bDark = FALSE;
    for (const auto& c : cases)
    {
        m_main.m_lModeAnswer = c.lAnswer;
        m_main.m_nSysColorChanges = m_main.m_nManagerChanges = m_main.m_child.m_nSysColorChanges = 0;
        bDark = !bDark;
        SetDWord(kPersonalizeKey, L"AppsUseLightTheme", bDark ? 0 : 1);
        AccentData()->OnSettingChange(L"ImmersiveColorSet", &m_main);
        EXPECT_EQ(AccentData()->m_bDarkAppMode, bDark);
        EXPECT_EQ(m_main.m_modeChanges.back(), static_cast<WPARAM>(bDark));
        EXPECT_FALSE(m_main.m_bSuppressSeen);
        EXPECT_EQ(m_main.m_nSysColorChanges, c.nSysColorChanges);
        EXPECT_EQ(m_main.m_child.m_nSysColorChanges, c.nSysColorChanges);
        EXPECT_EQ(m_main.m_nManagerChanges, c.nManagerChanges);
        EXPECT_EQ(m_app.m_nApplied, 0);
    }
}

namespace
{
class CFollowingManager : public CKVXPVisualManager
{
    DECLARE_DYNCREATE(CFollowingManager)
public:
    BOOL FollowsSystemColorMode() override { return TRUE; }
    void RefreshSystemColors() override
    {
        CKVXPVisualManager::RefreshSystemColors();
        ++s_nRefreshes;
        s_bKeptStates = m_bKeepActiveStateMap;
    }
    static int s_nRefreshes;
    static BOOL s_bKeptStates;
};
IMPLEMENT_DYNCREATE(CFollowingManager, CKVXPVisualManager)
int CFollowingManager::s_nRefreshes = 0;
BOOL CFollowingManager::s_bKeptStates = FALSE;
}  // namespace

TEST_F(AccentModeTest, ManagerThatFollowsTheModeReloadsItsColoursKeepingActiveStates)
{
    CKVXPVisualManager::SetDefaultManager(RUNTIME_CLASS(CFollowingManager));
    CKVXPVisualManager* pManager = CKVXPVisualManager::GetCurrent();
    CFollowingManager::s_nRefreshes = 0;
    m_main.m_lModeAnswer = 0;

    SetDWord(kPersonalizeKey, L"AppsUseLightTheme", 0);
    AccentData()->OnSettingChange(L"ImmersiveColorSet", &m_main);

    EXPECT_EQ(CFollowingManager::s_nRefreshes, 1);
    EXPECT_TRUE(CFollowingManager::s_bKeptStates);
    EXPECT_FALSE(pManager->m_bKeepActiveStateMap);
    // Though the main window did not handle the change, the windows are told of the new colours.
    EXPECT_EQ(m_main.m_nSysColorChanges, 1);
    EXPECT_EQ(m_main.m_nManagerChanges, 1);
}

TEST_F(AccentModeTest, AccentOnlyChangeResetsTheCaptionColours)
{
    AccentData()->UpdateAccentInfo();
    ASSERT_TRUE(AccentData()->m_bAccentInfoValid);
    SetDWord(kDwmKey, L"AccentColor", 0x00204080);
    AccentData()->OnSettingChange(L"ImmersiveColorSet", &m_main);

    EXPECT_FALSE(AccentData()->m_bAccentInfoValid);
    EXPECT_EQ(AccentData()->GetSystemAccentColor(), static_cast<COLORREF>(0x204080));
    EXPECT_TRUE(m_main.m_modeChanges.empty());
    EXPECT_EQ(m_main.m_nSysColorChanges, 0);
    EXPECT_FALSE(AccentData()->m_bSuppressSysColorChange);
}

TEST_F(AccentTest, FrameExtensionSetsTheBackdropOnlyOnWindows11)
{
    CKeep extend(AccentData()->m_pfnDwmExtendFrameIntoClientArea, &FakeExtendFrame);
    CKeep setAttribute(AccentData()->m_pfnDwmSetWindowAttribute, &FakeSetAttribute);
    CKeep<BOOL> win11(AccentData()->m_bIsWin11OrLater);
    const struct
    {
        BOOL bWin11;
        int nBackdrop;
        int nTop;
        int nExpected;  // -1: not set
    } cases[] = {{TRUE, -1, 0, 0}, {TRUE, 1, 10, 2}, {TRUE, 1, 0, -1}, {TRUE, 0, 10, -1}, {FALSE, -1, 10, -1}};
    for (const auto& c : cases)
    {
        g_attributes.clear();
        AccentData()->m_bIsWin11OrLater = c.bWin11;
        MARGINS margins = {0, 0, c.nTop, 0};
        EXPECT_TRUE(ExtendFrameIntoClientArea(reinterpret_cast<HWND>(1), &margins, c.nBackdrop));
        if (c.nExpected < 0)
            EXPECT_TRUE(g_attributes.empty());
        else
        {
            ASSERT_EQ(g_attributes.size(), 1u);
            EXPECT_EQ(g_attributes[0].dwAttribute, 38u);
            EXPECT_EQ(g_attributes[0].dwValue, static_cast<DWORD>(c.nExpected));
        }
    }
    AccentData()->m_pfnDwmExtendFrameIntoClientArea = nullptr;
    MARGINS margins = {};
    EXPECT_FALSE(AccentData()->DwmExtendFrameIntoClientArea(nullptr, &margins, 0));
}

namespace
{
// Answers the corner-type question and offers a border colour.
class CCornerWnd : public CWnd
{
public:
    LRESULT m_lCornerAnswer = 0;
    COLORREF m_clrBorder = kNoColor;

    BOOL Create() { return CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr); }
    ~CCornerWnd() override
    {
        if (GetSafeHwnd() != nullptr)
            DestroyWindow();
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == KVXM_GETWINDOWCORNERTYPE)
            return m_lCornerAnswer;
        if (message == KVXM_GET_ROUNDED_CORNERS_BORDER_COLOR && m_clrBorder != kNoColor)
        {
            *reinterpret_cast<COLORREF*>(lParam) = m_clrBorder;
            return 1;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};
}  // namespace

TEST_F(AccentTest, CornerTypeAsksTheWindowFirst)
{
    CKeep setAttribute(AccentData()->m_pfnDwmSetWindowAttribute, &FakeSetAttribute);
    CKeep<BOOL> win11(AccentData()->m_bIsWin11OrLater, TRUE);
    CCornerWnd wnd;
    ASSERT_TRUE(wnd.Create());

    const struct
    {
        LRESULT lAnswer;
        int nType;
        BOOL bResult;
        int nSet;  // -1: nothing set
    } cases[] = {{1, 2, FALSE, 1}, {2, 3, TRUE, 2}, {0, 3, TRUE, 3}, {9, 2, FALSE, -1}};
    for (const auto& c : cases)
    {
        g_attributes.clear();
        wnd.m_lCornerAnswer = c.lAnswer;
        EXPECT_EQ(AccentData()->SetWindowCornerType(wnd.GetSafeHwnd(), c.nType), c.bResult) << c.lAnswer;
        if (c.nSet < 0)
            EXPECT_TRUE(g_attributes.empty());
        else
        {
            ASSERT_EQ(g_attributes.size(), 1u);
            EXPECT_EQ(g_attributes[0].dwAttribute, 33u);
            EXPECT_EQ(g_attributes[0].dwValue, static_cast<DWORD>(c.nSet));
        }
    }

    // A window that offers a border colour gets it after its corners.
    g_attributes.clear();
    wnd.m_lCornerAnswer = 0;
    wnd.m_clrBorder = RGB(0x12, 0x34, 0x56);
    EXPECT_TRUE(AccentData()->SetWindowCornerType(wnd.GetSafeHwnd(), 2));
    ASSERT_EQ(g_attributes.size(), 2u);
    EXPECT_EQ(g_attributes[1].dwAttribute, 34u);
    EXPECT_EQ(g_attributes[1].dwValue, RGB(0x12, 0x34, 0x56));

    g_attributes.clear();
    AccentData()->m_bIsWin11OrLater = FALSE;
    EXPECT_FALSE(AccentData()->SetWindowCornerType(wnd.GetSafeHwnd(), 2));
    EXPECT_FALSE(AccentData()->SetWindowBorderColor(wnd.GetSafeHwnd(), 0));
    EXPECT_EQ(AccentData()->GetWindowCornerType(wnd.GetSafeHwnd()), 1);
    EXPECT_TRUE(g_attributes.empty());
}

TEST_F(AccentTest, DefaultBorderColourDependsOnHighContrast)
{
    CKeep setAttribute(AccentData()->m_pfnDwmSetWindowAttribute, &FakeSetAttribute);
    CKeep<BOOL> win11(AccentData()->m_bIsWin11OrLater, TRUE);
    CKeep<BOOL> black(AccentData()->m_bBlackHighContrast, FALSE);
    CKeep<BOOL> white(AccentData()->m_bWhiteHighContrast, FALSE);
    CCornerWnd wnd;
    ASSERT_TRUE(wnd.Create());

    const struct
    {
        BOOL bHighContrast;
        COLORREF clrIn;
        DWORD dwSet;
    } cases[] = {{FALSE, kNoColor, 0xFFFFFFFF},
                 {FALSE, 0xFF000000, 0xFFFFFFFF},
                 {TRUE, kNoColor, AccentData()->m_clrBtnShadow},
                 {TRUE, RGB(1, 2, 3), RGB(1, 2, 3)}};
    for (const auto& c : cases)
    {
        g_attributes.clear();
        AccentData()->m_bWhiteHighContrast = c.bHighContrast;
        EXPECT_TRUE(AccentData()->SetWindowBorderColor(wnd.GetSafeHwnd(), c.clrIn));
        ASSERT_EQ(g_attributes.size(), 1u);
        EXPECT_EQ(g_attributes[0].dwAttribute, 34u);
        EXPECT_EQ(g_attributes[0].dwValue, c.dwSet);
    }
}

TEST_F(AccentTest, CompositionDecidesBetweenThemedAndPlainDrawing)
{
    CKeep composition(AccentData()->m_pfnDwmIsCompositionEnabled, nullptr);
    CKeep<BOOL> disable(AccentData()->m_bDisableDwm, FALSE);
    EXPECT_FALSE(AccentData()->IsDwmCompositionEnabled());
    AccentData()->m_pfnDwmIsCompositionEnabled = FakeCompositionOn;
    EXPECT_TRUE(AccentData()->IsDwmCompositionEnabled());
    AccentData()->m_bDisableDwm = TRUE;
    EXPECT_FALSE(AccentData()->IsDwmCompositionEnabled());
    AccentData()->m_bDisableDwm = FALSE;

    {
        CKeep defProc(AccentData()->m_pfnDwmDefWindowProc, nullptr);
        EXPECT_EQ(AccentData()->DwmDefWindowProc(nullptr, WM_NCHITTEST, 0, 0), -1);
        CKeep getAttribute(AccentData()->m_pfnDwmGetWindowAttribute, nullptr);
        DWORD dwValue = 0;
        EXPECT_FALSE(AccentData()->DwmGetWindowAttribute(nullptr, 33, &dwValue, sizeof(dwValue)));
        CKeep thumb(AccentData()->m_pfnDwmSetIconicThumbnail, nullptr);
        EXPECT_FALSE(AccentData()->DwmSetIconicThumbnail(nullptr, nullptr, 0));
        CKeep invalidate(AccentData()->m_pfnDwmInvalidateIconicBitmaps, nullptr);
        EXPECT_FALSE(AccentData()->DwmInvalidateIconicBitmaps(nullptr));
    }

    // Without a theme the text and the icon are drawn plainly, and the answer says so.
    void* pBits = nullptr;
    HBITMAP hDib = CreateTestDib(40, 40, &pBits);
    ASSERT_NE(hDib, nullptr);
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), hDib);
    DWORD* pPixels = static_cast<DWORD*>(pBits);
    auto countInk = [&] {
        int nInk = 0;
        for (int i = 0; i < 40 * 40; i++)
            nInk += (pPixels[i] & 0xFFFFFF) != 0xFFFFFF;
        return nInk;
    };

    ::PatBlt(dc.GetSafeHdc(), 0, 0, 40, 40, WHITENESS);
    EXPECT_FALSE(AccentData()->DrawThemeTextEx(nullptr, &dc, 0, 0, L"WWW", CRect(0, 0, 40, 40), DT_LEFT | DT_TOP, 0, 0));
    EXPECT_GT(countInk(), 0);

    ::PatBlt(dc.GetSafeHdc(), 0, 0, 40, 40, WHITENESS);
    EXPECT_FALSE(AccentData()->DrawThemeIcon(nullptr, &dc, ::LoadIconW(nullptr, IDI_ERROR), CRect(0, 0, 32, 32)));
    EXPECT_GT(countInk(), 0);

    ::SelectObject(dc.GetSafeHdc(), hOld);
    ::DeleteObject(hDib);
}

TEST_F(AccentTest, ShellImageListOfTheNearestWidth)
{
    CKeep<BOOL> large48(AccentData()->m_bLargeShellIcons48);
    AccentData()->ReleaseShellImageLists();

    auto makeLists = [](const std::vector<int>& widths) {
        AccentData()->ReleaseShellImageLists();
        std::vector<HIMAGELIST> handles;
        for (int cx : widths)
        {
            HIMAGELIST himl = ImageList_Create(cx, cx, ILC_COLOR32, 0, 1);
            IImageList* pList = nullptr;
            typedef HRESULT(WINAPI * PFN_QueryInterface)(HIMAGELIST, REFIID, void**);
            const FARPROC proc = ::GetProcAddress(::GetModuleHandleW(L"comctl32.dll"), "HIMAGELIST_QueryInterface");
            auto pfnQuery = reinterpret_cast<PFN_QueryInterface>(reinterpret_cast<void*>(proc));
            if (pfnQuery == nullptr || FAILED(pfnQuery(himl, __uuidof(IImageList), reinterpret_cast<void**>(&pList))))
                ADD_FAILURE() << "no image-list interface";
            ImageList_Destroy(himl);
            AccentData()->m_arrShellImageLists.Add(pList);
            handles.push_back(reinterpret_cast<HIMAGELIST>(pList));
        }
        return handles;
    };

    // At 96 DPI: large 48 (or the system's 32 without the 48-pixel option), small 16.
    const struct
    {
        std::vector<int> widths;
        BOOL bLarge;
        BOOL b48;
        size_t nExpected;
    } cases[] = {
        {{16, 32, 48}, TRUE, TRUE, 2},  {{16, 32, 48}, TRUE, FALSE, 1}, {{16, 32, 48}, FALSE, TRUE, 0},
        {{16, 36, 48}, TRUE, FALSE, 0}, {{16, 24}, TRUE, TRUE, 1},      {{36, 48}, FALSE, TRUE, 0},
    };
    for (const auto& c : cases)
    {
        const std::vector<HIMAGELIST> handles = makeLists(c.widths);
        AccentData()->m_bLargeShellIcons48 = c.b48;
        EXPECT_EQ(AccentData()->GetShellImageList(nullptr, c.bLarge), handles[c.nExpected]) << c.bLarge << c.b48;
    }
    AccentData()->ReleaseShellImageLists();
    EXPECT_EQ(AccentData()->m_arrShellImageLists.GetSize(), 0);
}

TEST_F(AccentTest, ShellImageListsAreLoadedInWidthOrder)
{
    CKeep<BOOL> win10(AccentData()->m_bIsWin10OrLater, TRUE);
    AccentData()->ReleaseShellImageLists();
    AccentData()->LoadShellImageLists();
    int cxPrevious = 0;
    for (INT_PTR i = 0; i < AccentData()->m_arrShellImageLists.GetSize(); i++)
    {
        int cx = 0, cy = 0;
        AccentData()->m_arrShellImageLists[i]->GetIconSize(&cx, &cy);
        EXPECT_GE(cx, cxPrevious);
        EXPECT_GT(cy, 0);
        cxPrevious = cx;
    }
    EXPECT_NE(AccentData()->GetShellImageList(nullptr, FALSE), nullptr);
    AccentData()->ReleaseShellImageLists();

    // Before Windows 10 the system image list of the Windows folder stands in.
    AccentData()->m_bIsWin10OrLater = FALSE;
    EXPECT_NE(AccentData()->GetShellImageList(nullptr, TRUE), nullptr);
    EXPECT_EQ(AccentData()->m_arrShellImageLists.GetSize(), 0);
}

TEST_F(AccentTest, TaskbarListNeedsWindows7)
{
    CKeep<BOOL> win7(AccentData()->m_bIsWin7OrLater, FALSE);
    EXPECT_EQ(AccentData()->GetTaskbarList(), nullptr);
    EXPECT_FALSE(AccentData()->RegisterTab(nullptr, nullptr));
    EXPECT_FALSE(AccentData()->SetTabProperties(nullptr, STPF_NONE));
    AccentData()->UpdateAutoHideTaskbarEdges();
    EXPECT_EQ(AccentData()->m_dwAutoHideTaskbarEdges & ~0xFu, 0u);
}

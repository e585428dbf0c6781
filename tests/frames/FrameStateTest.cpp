// What the frame helper keeps across runs and frames: tear-off and user-defined toolbars, the window placement
// and the list of frames.
#include "frames/FrameHelper.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/Registry.h"
#include "core/WinApp.h"
#include "docking/DockManager.h"
#include "docking/MiniFrameWnd.h"
#include "tests/TestSupport.h"
#include "toolbars/ToolBar.h"

namespace
{
constexpr LPCWSTR kCompanyKey = L"Harrowind\\FrameState";
constexpr LPCWSTR kProfile = L"Stripwell";
constexpr LPCWSTR kBase = L"Settings";
constexpr LPCWSTR kProfileKey = L"SOFTWARE\\Harrowind\\FrameState\\Stripwell";
constexpr LPCWSTR kBaseKey = L"SOFTWARE\\Harrowind\\FrameState\\Stripwell\\Settings\\";

void ReplaceAppString(LPCTSTR& pszField, LPCWSTR lpszValue)
{
    free(const_cast<LPTSTR>(pszField));
    pszField = lpszValue != nullptr ? _wcsdup(lpszValue) : nullptr;
}

// Message boxes are recorded instead of shown; the placement read back can be given by the test.
class CFrameStateTestApp : public CKVXPWinApp
{
public:
    CFrameStateTestApp()
    {
        ReplaceAppString(m_pszRegistryKey, kCompanyKey);
        ReplaceAppString(m_pszProfileName, kProfile);
        SetRegistryBase(kBase);
    }
    int DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT) override
    {
        m_messages.push_back({lpszPrompt, nType});
        return IDOK;
    }
    BOOL LoadWindowPlacement(CRect& rect, int& nFlags, int& nShowCmd) override
    {
        if (!m_bPlacementStored)
            return FALSE;
        rect = m_rectPlacement;
        nFlags = 0;
        nShowCmd = m_nShowCmd;
        return TRUE;
    }

    struct Message
    {
        CString strText;
        UINT nType;
    };
    std::vector<Message> m_messages;
    BOOL m_bPlacementStored = FALSE;
    CRect m_rectPlacement;
    int m_nShowCmd = SW_SHOWNORMAL;
};

// A toolbar that can be stored with its class, as torn-off bars are.
class CSavedToolBar : public CKVXPToolBar
{
    DECLARE_SERIAL(CSavedToolBar)
};
IMPLEMENT_SERIAL(CSavedToolBar, CKVXPToolBar, 1)

// An object of a class that is no toolbar.
class CNotABar : public CObject
{
    DECLARE_SERIAL(CNotABar)
};
IMPLEMENT_SERIAL(CNotABar, CObject, 1)

CString TearOffKey(int nIndex)
{
    CString strKey;
    strKey.Format(L"%sControlBars-TearOff-%d", kBaseKey, nIndex);
    return strKey;
}

class FrameStateTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ::RegDeleteTreeW(HKEY_CURRENT_USER, kProfileKey);
        ASSERT_TRUE(m_frame.Create(nullptr, L"Frame state test", WS_OVERLAPPEDWINDOW, CRect(30, 30, 630, 480)));
        m_pDockManager = CKVXPDockManager::Create(&m_frame);
        ASSERT_NE(m_pDockManager, nullptr);
        ASSERT_TRUE(m_pDockManager->EnableDockSides(CBRS_ALIGN_ANY));
        m_pHelper = NewHelper();
    }

    void TearDown() override
    {
        m_pHelper.reset();
        m_pOtherHelper.reset();
        CKVXPDockManager::Destroy(&m_frame);
        if (m_frame.GetSafeHwnd() != nullptr)
            m_frame.DestroyWindow();
        ::RegDeleteTreeW(HKEY_CURRENT_USER, kProfileKey);
    }

    std::unique_ptr<CKVXPFrameHelper> NewHelper()
    {
        auto pHelper = std::make_unique<CKVXPFrameHelper>(&m_frame);
        pHelper->m_pDockManager = m_pDockManager;
        return pHelper;
    }

    CSavedToolBar* AddTearOff(UINT nID, LPCWSTR lpszName)
    {
        auto* pBar = new CSavedToolBar;
        EXPECT_TRUE(pBar->CreateToolbar(&m_frame, WS_CHILD | WS_VISIBLE | CBRS_TOP, nID));
        pBar->SetWindowText(lpszName);
        m_pHelper->AddTearOffBar(pBar);
        return pBar;
    }

    static std::vector<std::pair<UINT, CString>> Bars(const CObList& lstBars)
    {
        std::vector<std::pair<UINT, CString>> bars;
        for (POSITION pos = lstBars.GetHeadPosition(); pos != nullptr;)
        {
            auto* pBar = static_cast<CKVXPToolBar*>(lstBars.GetNext(pos));
            CString strName;
            pBar->GetWindowText(strName);
            bars.emplace_back(static_cast<UINT>(pBar->GetDlgCtrlID()), strName);
        }
        return bars;
    }

    CFrameStateTestApp m_app;
    CTestStackFrame m_frame;
    CKVXPDockManager* m_pDockManager = nullptr;
    std::unique_ptr<CKVXPFrameHelper> m_pHelper;
    std::unique_ptr<CKVXPFrameHelper> m_pOtherHelper;
};
} // namespace

TEST_F(FrameStateTest, VisibleTearOffBarsAreSavedWithoutGapsAndComeBack)
{
    AddTearOff(2001, L"Formatting");
    AddTearOff(2002, L"Hidden")->ShowWindow(SW_HIDE);
    AddTearOff(2003, L"Drawing");

    m_pHelper->SaveTearOffBars(FALSE);

    struct Expected
    {
        int nIndex;
        DWORD dwID;
        LPCWSTR lpszName;
    };
    for (const Expected& e : {Expected{0, 2001, L"Formatting"}, Expected{1, 2003, L"Drawing"}})
    {
        SCOPED_TRACE(e.nIndex);
        const RawRegValue id = QueryRegValue(TearOffKey(e.nIndex), L"ID");
        EXPECT_EQ(id.dwType, static_cast<DWORD>(REG_DWORD));
        EXPECT_EQ(id.data, DWordBytes(e.dwID));
        const RawRegValue name = QueryRegValue(TearOffKey(e.nIndex), L"Name");
        EXPECT_EQ(name.dwType, static_cast<DWORD>(REG_SZ));
        EXPECT_STREQ(reinterpret_cast<LPCWSTR>(name.data.data()), e.lpszName);
        EXPECT_EQ(QueryRegValue(TearOffKey(e.nIndex), L"State").dwType, static_cast<DWORD>(REG_BINARY));
    }
    EXPECT_FALSE(RegKeyExists(TearOffKey(2)));

    m_pOtherHelper = NewHelper();
    m_pOtherHelper->LoadTearOffBars();
    const std::vector<std::pair<UINT, CString>> expected = {{2001, L"Formatting"}, {2003, L"Drawing"}};
    EXPECT_EQ(Bars(m_pOtherHelper->GetTearOffBars()), expected);
    for (POSITION pos = m_pOtherHelper->GetTearOffBars().GetHeadPosition(); pos != nullptr;)
    {
        auto* pBar = static_cast<CKVXPToolBar*>(m_pOtherHelper->GetTearOffBars().GetNext(pos));
        EXPECT_TRUE(pBar->IsKindOf(RUNTIME_CLASS(CSavedToolBar)));
        EXPECT_EQ(pBar->GetBarStyle() & (CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC),
                  static_cast<DWORD>(CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC));
    }
}

TEST_F(FrameStateTest, StoredObjectThatIsNoToolbarIsDropped)
{
    AddTearOff(2001, L"First");
    AddTearOff(2002, L"Second");
    m_pHelper->SaveTearOffBars(FALSE);
    {
        CKVXPRegistryProvider provider;
        CKVXPRegistry* pRegistry = provider.GetRegistry(FALSE, FALSE);
        ASSERT_TRUE(pRegistry->CreateKey(TearOffKey(0)));
        CNotABar notABar;
        ASSERT_TRUE(pRegistry->WriteObject(L"State", &notABar));
    }

    m_pOtherHelper = NewHelper();
    m_pOtherHelper->LoadTearOffBars();
    const std::vector<std::pair<UINT, CString>> expected = {{2002, L"Second"}};
    EXPECT_EQ(Bars(m_pOtherHelper->GetTearOffBars()), expected);

    // Loading again replaces the bars loaded before.
    m_pOtherHelper->LoadTearOffBars();
    EXPECT_EQ(Bars(m_pOtherHelper->GetTearOffBars()), expected);
}

TEST_F(FrameStateTest, UserToolbarsTakeTheFreeIdsAndAFourthIsRefused)
{
    m_pHelper->InitUserToolbars(nullptr, 1000, 1002);
    EXPECT_STREQ(m_pHelper->m_strUserToolbarSection, kBaseKey);

    std::vector<CKVXPToolBar*> bars;
    for (LPCWSTR lpszName : {L"Mine 1", L"Mine 2", L"Mine 3"})
    {
        CKVXPToolBar* pBar = m_pHelper->CreateUserToolbar(lpszName);
        ASSERT_NE(pBar, nullptr);
        bars.push_back(pBar);
        EXPECT_TRUE(m_pHelper->IsUserToolbar(pBar));
        EXPECT_NE(pBar->GetParentMiniFrame(), nullptr);
        EXPECT_EQ(pBar->GetMRUWidth(), 0x7FFF);
    }
    const std::vector<std::pair<UINT, CString>> expected = {{1000, L"Mine 1"}, {1001, L"Mine 2"}, {1002, L"Mine 3"}};
    EXPECT_EQ(Bars(m_pHelper->GetUserToolbars()), expected);
    EXPECT_TRUE(m_app.m_messages.empty());

    EXPECT_EQ(m_pHelper->CreateUserToolbar(L"One too many"), nullptr);
    ASSERT_EQ(m_app.m_messages.size(), 1u);
    EXPECT_STREQ(m_app.m_messages[0].strText, L"You cannot create more than 3 user-defined toolbars!");
    EXPECT_EQ(m_app.m_messages[0].nType & MB_ICONMASK, static_cast<UINT>(MB_ICONINFORMATION));

    // A deleted bar frees its id for the next one; a bar the helper does not own is refused.
    EXPECT_TRUE(m_pHelper->DeleteUserToolbar(bars[1]));
    EXPECT_FALSE(m_pHelper->DeleteUserToolbar(bars[1]));
    CKVXPToolBar* pAgain = m_pHelper->CreateUserToolbar(L"Again");
    ASSERT_NE(pAgain, nullptr);
    EXPECT_EQ(pAgain->GetDlgCtrlID(), 1001);
    EXPECT_EQ(m_app.m_messages.size(), 1u);
}

TEST_F(FrameStateTest, SavedUserToolbarsAreLoadedForTheirIdsOnly)
{
    m_pHelper->InitUserToolbars(nullptr, 1000, 1002);
    ASSERT_NE(m_pHelper->CreateUserToolbar(L"Kept"), nullptr);
    ASSERT_NE(m_pHelper->CreateUserToolbar(L"Also kept"), nullptr);
    m_pHelper->SaveUserToolbars(FALSE);
    m_pHelper.reset();

    m_pOtherHelper = NewHelper();
    m_pOtherHelper->InitUserToolbars(nullptr, 1000, 1002);
    m_pOtherHelper->LoadUserToolbars();
    std::vector<UINT> ids;
    for (const auto& bar : Bars(m_pOtherHelper->GetUserToolbars()))
        ids.push_back(bar.first);
    EXPECT_EQ(ids, (std::vector<UINT>{1000, 1001}));
}

TEST(FrameStateIdsTest, FreeUserToolbarIdIsTheSmallestUnused)
{
    CTestStackFrame frame;
    ASSERT_TRUE(frame.Create(nullptr, L"Ids", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200)));
    CObList lstBars;
    std::vector<std::unique_ptr<CWnd>> windows;
    auto addBar = [&](UINT nID) {
        auto pWnd = std::make_unique<CWnd>();
        ASSERT_TRUE(pWnd->Create(L"STATIC", L"", WS_CHILD, CRect(0, 0, 10, 10), &frame, nID));
        lstBars.AddTail(pWnd.get());
        windows.push_back(std::move(pWnd));
    };

    const UINT kNone = static_cast<UINT>(-1);
    EXPECT_EQ(CKVXPFrameHelper::GetFreeUserToolbarId(kNone, 1002, lstBars), 0u);
    EXPECT_EQ(CKVXPFrameHelper::GetFreeUserToolbarId(1000, kNone, lstBars), 0u);
    EXPECT_EQ(CKVXPFrameHelper::GetFreeUserToolbarId(1000, 1002, lstBars), 1000u);
    addBar(1000);
    addBar(1002);
    EXPECT_EQ(CKVXPFrameHelper::GetFreeUserToolbarId(1000, 1002, lstBars), 1001u);
    addBar(1001);
    EXPECT_EQ(CKVXPFrameHelper::GetFreeUserToolbarId(1000, 1002, lstBars), 0u);
    for (auto& pWnd : windows)
        pWnd->DestroyWindow();
    frame.DestroyWindow();
}

TEST_F(FrameStateTest, PlacementOnAMissingMonitorMovesToTheNearestWorkArea)
{
    MONITORINFO info = {};
    info.cbSize = sizeof(info);
    ASSERT_TRUE(::GetMonitorInfoW(::MonitorFromPoint(CPoint(40000, 40000), MONITOR_DEFAULTTONEAREST), &info));
    CRect rectPrimary;
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rectPrimary, 0);

    struct Case
    {
        CRect rectStored;
        int nStoredShow;
        int nAppShow;
        CRect rectExpected;
        int nExpectedAppShow;
    };
    const CRect rectWork(info.rcWork);
    const CRect rectVisible(rectPrimary.left + 50, rectPrimary.top + 40, rectPrimary.left + 350,
                            rectPrimary.top + 240);
    const Case cases[] = {
        {CRect(40000, 40000, 40300, 40200), SW_SHOWMAXIMIZED, SW_SHOWNORMAL,
         CRect(rectWork.TopLeft(), CSize(300, 200)), SW_SHOWMAXIMIZED},
        {rectVisible + rectPrimary.TopLeft(), SW_HIDE, SW_SHOWMINIMIZED, rectVisible, SW_SHOWMINIMIZED},
        {rectVisible + rectPrimary.TopLeft(), SW_SHOWMINIMIZED, SW_SHOW, rectVisible, SW_SHOWNORMAL},
    };
    for (const Case& c : cases)
    {
        m_app.m_bPlacementStored = TRUE;
        m_app.m_rectPlacement = c.rectStored;
        m_app.m_nShowCmd = c.nStoredShow;
        CKeep keepShow(m_app.m_nCmdShow, c.nAppShow);
        CREATESTRUCT cs = {};
        cs.hInstance = ::GetModuleHandleW(nullptr);
        cs.x = 1;
        cs.y = 2;
        cs.cx = 3;
        cs.cy = 4;
        m_pHelper->RestoreWindowPlacement(cs);
        EXPECT_EQ(CRect(cs.x, cs.y, cs.x + cs.cx, cs.y + cs.cy), c.rectExpected);
        EXPECT_EQ(m_app.m_nCmdShow, c.nExpectedAppShow);
    }

    // A secondary frame neither reads nor changes the placement.
    m_pHelper->m_bSecondaryFrame = TRUE;
    CREATESTRUCT cs = {};
    cs.hInstance = ::GetModuleHandleW(nullptr);
    m_pHelper->RestoreWindowPlacement(cs);
    EXPECT_EQ(cs.cx, 0);
}

TEST_F(FrameStateTest, OtherFramesAreDisabledOnlyWhenThereAreOthers)
{
    CKVXPFrameHelper::AddFrame(&m_frame);
    CKVXPFrameHelper::EnableOtherFrames(&m_frame, FALSE);
    EXPECT_TRUE(m_frame.IsWindowEnabled());

    CTestStackFrame other;
    ASSERT_TRUE(other.Create(nullptr, L"Other", WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 100)));
    CKVXPFrameHelper::AddFrame(&other);
    CKVXPFrameHelper::AddFrame(&other);
    CKVXPFrameHelper::EnableOtherFrames(&m_frame, FALSE);
    EXPECT_TRUE(m_frame.IsWindowEnabled());
    EXPECT_FALSE(other.IsWindowEnabled());
    CKVXPFrameHelper::EnableOtherFrames(&m_frame, TRUE);
    EXPECT_TRUE(other.IsWindowEnabled());

    CKVXPFrameHelper::RemoveFrame(&other);
    CKVXPFrameHelper::RemoveFrame(&m_frame);
    other.DestroyWindow();
}

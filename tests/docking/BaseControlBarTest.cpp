#include "mfc/mfc.h"

#include "core/Registry.h"
#include "docking/BaseControlBar.h"
#include "docking/ControlBar.h"
#include "docking/DockManager.h"
#include "tests/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
constexpr LPCWSTR kBase = L"Software\\PaneforgeTests\\BaseControlBar";
constexpr LPCWSTR kProfile = L"Software\\PaneforgeTests\\BaseControlBar\\";

// A registry whose writes of one named value fail, as a full or locked hive would make them.
class CFailingRegistry : public CKVXPRegistry
{
    DECLARE_DYNCREATE(CFailingRegistry)
public:
    static CString s_strFailValue;
    BOOL WriteInt(LPCWSTR lpszValue, int nValue) override
    {
        return s_strFailValue == lpszValue ? FALSE : CKVXPRegistry::WriteInt(lpszValue, nValue);
    }
    BOOL WriteDWord(LPCWSTR lpszValue, DWORD dwValue) override
    {
        return s_strFailValue == lpszValue ? FALSE : CKVXPRegistry::WriteDWord(lpszValue, dwValue);
    }
    BOOL WriteRect(LPCWSTR lpszValue, const RECT& rect) override
    {
        return s_strFailValue == lpszValue ? FALSE : CKVXPRegistry::WriteRect(lpszValue, rect);
    }
};
IMPLEMENT_DYNCREATE(CFailingRegistry, CKVXPRegistry)
CString CFailingRegistry::s_strFailValue;

class BaseControlBarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ::RegDeleteTreeW(HKEY_CURRENT_USER, kBase);
        m_pFrame = new CFrameWnd;
        ASSERT_TRUE(m_pFrame->Create(nullptr, L"Bars", WS_OVERLAPPEDWINDOW, CRect(0, 0, 640, 480)));
    }
    void TearDown() override
    {
        for (auto& pBar : m_bars)
        {
            if (pBar->GetSafeHwnd() != nullptr)
                pBar->DestroyWindow();
        }
        if (m_pFrame->GetSafeHwnd() != nullptr)
            m_pFrame->DestroyWindow();
        m_bars.clear();
        ::RegDeleteTreeW(HKEY_CURRENT_USER, kBase);
    }

    CKVXPBaseControlBar* NewBar(UINT nID, DWORD dwStyle = WS_CHILD | WS_VISIBLE)
    {
        auto pBar = std::make_unique<CKVXPBaseControlBar>();
        CString strClass = AfxRegisterWndClass(0);
        if (!pBar->CreateBaseBarEx(0, strClass, L"Bar", dwStyle, CRect(0, 0, 50, 20), m_pFrame, nID,
                KVXP_CBRS_FLAG_FLOAT))
            return nullptr;
        m_bars.push_back(std::move(pBar));
        return m_bars.back().get();
    }

    CFrameWnd* m_pFrame = nullptr;
    std::vector<std::unique_ptr<CKVXPBaseControlBar>> m_bars;
};

TEST_F(BaseControlBarTest, CreationFindsTheFrameAndKeepsTheStyle)
{
    CKVXPBaseControlBar* pBar = NewBar(120, WS_CHILD | WS_VISIBLE | 0x2000);
    ASSERT_NE(pBar, nullptr);
    EXPECT_EQ(pBar->GetDockSiteFrame(), m_pFrame);
    EXPECT_FALSE(pBar->IsDialogControl());
    EXPECT_EQ(pBar->GetBarStyle() & 0xF000, 0x2000u);
    EXPECT_TRUE((pBar->GetBarStyle() & WS_CHILD) != 0);
    EXPECT_EQ(pBar->GetBarFlags(), KVXP_CBRS_FLAG_FLOAT);
    EXPECT_TRUE(pBar->IsHorizontalBar());
    EXPECT_TRUE(pBar->IsDocked());
    EXPECT_FALSE(pBar->IsFloating());
}

TEST_F(BaseControlBarTest, SetBarStyleReplacesOnlyTheAlignment)
{
    struct Case
    {
        DWORD dwBefore;
        DWORD dwAlignment;
        DWORD dwAfter;
        BOOL bHorz;
    };
    const Case cases[] = {
        {0x2F01, 0x8000, 0x8F01, TRUE},
        {0x0000, 0x1000, 0x1000, FALSE},
        {0xF0FF, 0x4000, 0x40FF, FALSE},
        {0x1F00, 0x2000, 0x2F00, TRUE},
    };
    CKVXPBaseControlBar bar;
    for (const Case& c : cases)
    {
        bar.SetBarStyleWord(c.dwBefore);
        bar.SetBarStyle(c.dwAlignment);
        EXPECT_EQ(bar.GetBarStyle(), c.dwAfter) << std::hex << c.dwBefore;
        EXPECT_EQ(bar.IsHorizontalBar(), c.bHorz) << std::hex << c.dwBefore;
    }
}

TEST_F(BaseControlBarTest, StretchSizeIsUnboundedOnlyAlongTheStretch)
{
    CKVXPBaseControlBar bar;
    EXPECT_EQ(bar.ComputeStretchSize(FALSE, TRUE), CSize(0, 0));
    EXPECT_EQ(bar.ComputeStretchSize(FALSE, FALSE), CSize(0, 0));
    EXPECT_EQ(bar.ComputeStretchSize(TRUE, TRUE), CSize(32767, 0));
    EXPECT_EQ(bar.ComputeStretchSize(TRUE, FALSE), CSize(0, 32767));
}

TEST_F(BaseControlBarTest, FlagsAnswerWhatTheUserMayDo)
{
    CKVXPBaseControlBar bar;
    bar.SetBarFlags(KVXP_CBRS_FLAG_FLOAT | KVXP_CBRS_FLAG_CLOSE);
    EXPECT_TRUE(bar.CanFloat());
    EXPECT_TRUE(bar.CanClose());
    EXPECT_FALSE(bar.CanBeDocked());
    EXPECT_FALSE(bar.CanAutoHide());
    EXPECT_TRUE(bar.AllowsInsertBefore());
    bar.SetBarFlags(KVXP_CBRS_FLAG_DOCK | KVXP_CBRS_FLAG_AUTOHIDE);
    EXPECT_FALSE(bar.CanFloat());
    EXPECT_FALSE(bar.AllowsInsertBefore());
    EXPECT_TRUE(bar.CanBeDocked());
    EXPECT_TRUE(bar.CanAutoHide());
}

TEST_F(BaseControlBarTest, SavedStateKeyCarriesBothIds)
{
    struct Case
    {
        int nIndex;
        UINT uiID;
        LPCWSTR lpszKey;
    };
    const Case cases[] = {
        {59393, 0x1A, L"KVXPBaseControlBar-593931a"},
        {100, static_cast<UINT>(-1), L"KVXPBaseControlBar-100"},
        {-1, static_cast<UINT>(-1), L"KVXPBaseControlBar-321"},
        {-1, 0xBEEF, L"KVXPBaseControlBar-321beef"},
    };
    CKVXPBaseControlBar* pBar = NewBar(321);
    ASSERT_NE(pBar, nullptr);
    for (const Case& c : cases)
    {
        EXPECT_TRUE(pBar->SaveBarState(kProfile, c.nIndex, c.uiID)) << c.lpszKey;
        const CString strKey = CString(kProfile) + c.lpszKey;
        const RawRegValue value = QueryRegValue(strKey, L"IsVisible");
        EXPECT_EQ(value.lResult, ERROR_SUCCESS) << c.lpszKey;
        EXPECT_EQ(value.dwType, static_cast<DWORD>(REG_DWORD)) << c.lpszKey;
        EXPECT_EQ(value.data, DWordBytes(1)) << c.lpszKey;
    }
}

TEST_F(BaseControlBarTest, SaveAnswersFalseWhenTheStateIsLost)
{
    CKVXPBaseControlBar* pBar = NewBar(77);
    ASSERT_NE(pBar, nullptr);

    // A key name past the registry's limit cannot be created.
    const CString strTooLong = CString(kProfile) + CString(L'x', 300) + L"\\";
    EXPECT_FALSE(pBar->SaveBarState(strTooLong, 77, static_cast<UINT>(-1)));

    ASSERT_TRUE(KVXPSetRegistryClass(RUNTIME_CLASS(CFailingRegistry)));
    CKeep<CString> keep(CFailingRegistry::s_strFailValue, CString(L"IsVisible"));
    EXPECT_FALSE(pBar->SaveBarState(kProfile, 77, static_cast<UINT>(-1)));
    CFailingRegistry::s_strFailValue = L"Other";
    EXPECT_TRUE(pBar->SaveBarState(kProfile, 77, static_cast<UINT>(-1)));
    KVXPSetRegistryClass(nullptr);
}

TEST_F(BaseControlBarTest, LoadReadsVisibilityAndMarksTheBarRestored)
{
    CKVXPBaseControlBar* pBar = NewBar(55);
    ASSERT_NE(pBar, nullptr);

    EXPECT_FALSE(pBar->LoadBarState(kProfile, 55, static_cast<UINT>(-1)));
    EXPECT_FALSE(pBar->IsRestoredFromRegistry());

    const CString strKey = CString(kProfile) + L"KVXPBaseControlBar-55";
    ASSERT_TRUE(SetRegValue(strKey, L"Unrelated", REG_DWORD, DWordBytes(3)));
    EXPECT_TRUE(pBar->LoadBarState(kProfile, 55, static_cast<UINT>(-1)));
    EXPECT_TRUE(pBar->IsRestoredFromRegistry());
    EXPECT_FALSE(pBar->GetRecentVisibleState());

    ASSERT_TRUE(SetRegValue(strKey, L"IsVisible", REG_DWORD, DWordBytes(1)));
    EXPECT_TRUE(pBar->LoadBarState(kProfile, 55, static_cast<UINT>(-1)));
    EXPECT_TRUE(pBar->GetRecentVisibleState());

    // While a layout is restored the loaded visibility counts, not the window's.
    pBar->ShowWindow(SW_HIDE);
    EXPECT_FALSE(pBar->IsBarVisible());
    {
        CKeep<BOOL> restoring(CKVXPDockManager::m_bRestoringDockState, TRUE);
        EXPECT_TRUE(pBar->IsBarVisible());
    }
    EXPECT_FALSE(pBar->IsBarVisible());
}

TEST_F(BaseControlBarTest, ArchiveHoldsAlignmentAndVisibility)
{
    CKVXPBaseControlBar* pSource = NewBar(10, WS_CHILD | WS_VISIBLE | 0x4000);
    ASSERT_NE(pSource, nullptr);
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        pSource->Serialize(ar);
    }
    EXPECT_EQ(file.GetLength(), 2 * sizeof(DWORD));
    file.SeekToBegin();
    CKVXPBaseControlBar target;
    target.SetBarStyleWord(0x0300);
    {
        CArchive ar(&file, CArchive::load);
        target.Serialize(ar);
    }
    EXPECT_EQ(target.GetBarStyle(), 0x4300u);
    EXPECT_TRUE(target.GetRecentVisibleState());
}

TEST_F(BaseControlBarTest, HelpHitTestAnswersTheControlId)
{
    struct Case
    {
        UINT nID;
        LRESULT lExpected;
    };
    const Case cases[] = {{0, 0}, {5, 0x50005}, {0x1234, 0x51234}};
    for (const Case& c : cases)
    {
        CKVXPBaseControlBar* pBar = NewBar(c.nID);
        ASSERT_NE(pBar, nullptr);
        EXPECT_EQ(pBar->SendMessageW(WM_HELPHITTEST, 0, MAKELPARAM(1, 1)), c.lExpected) << c.nID;
    }
}

TEST_F(BaseControlBarTest, DeferredMovesLandTogether)
{
    CKVXPBaseControlBar* pFirst = NewBar(1);
    CKVXPBaseControlBar* pSecond = NewBar(2);
    ASSERT_NE(pFirst, nullptr);
    ASSERT_NE(pSecond, nullptr);

    HDWP hdwp = ::BeginDeferWindowPos(2);
    CRect rectFirst(10, 20, 110, 45);
    hdwp = pFirst->MoveWindowDeferred(rectFirst, TRUE, hdwp);
    ASSERT_NE(hdwp, nullptr);
    hdwp = pSecond->SetWindowPosDeferred(nullptr, 5, 60, 70, 30, SWP_NOZORDER | SWP_NOACTIVATE, hdwp);
    ASSERT_NE(hdwp, nullptr);
    ::EndDeferWindowPos(hdwp);

    auto RectInFrame = [this](CWnd* pWnd) {
        CRect rect;
        pWnd->GetWindowRect(rect);
        m_pFrame->ScreenToClient(rect);
        return rect;
    };
    EXPECT_EQ(RectInFrame(pFirst), rectFirst);
    EXPECT_EQ(RectInFrame(pSecond), CRect(5, 60, 75, 90));

    // Without a handle the move is immediate; an unchanged rectangle keeps the handle given.
    CRect rectNow(0, 0, 40, 40);
    EXPECT_EQ(pFirst->MoveWindowDeferred(rectNow, TRUE, nullptr), nullptr);
    EXPECT_EQ(RectInFrame(pFirst), rectNow);
    HDWP hdwpSame = ::BeginDeferWindowPos(1);
    EXPECT_EQ(pFirst->MoveWindowDeferred(rectNow, TRUE, hdwpSame), hdwpSame);
    ::EndDeferWindowPos(hdwpSame);
}

TEST_F(BaseControlBarTest, OwnerReceivesUnhandledCommandsAndNotifications)
{
    class COwner : public CWnd
    {
    public:
        UINT m_nCommand = 0;
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
        {
            if (message == WM_COMMAND)
            {
                m_nCommand = LOWORD(wParam);
                return 0;
            }
            if (message == WM_NOTIFY)
                return 42;
            return CWnd::WindowProc(message, wParam, lParam);
        }
    };
    COwner owner;
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), L"Owner", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    CKVXPBaseControlBar* pBar = NewBar(9);
    ASSERT_NE(pBar, nullptr);
    pBar->SetOwner(&owner);

    pBar->SendMessageW(WM_COMMAND, MAKEWPARAM(4321, 0), 0);
    EXPECT_EQ(owner.m_nCommand, 4321u);
    NMHDR hdr{pBar->GetSafeHwnd(), 9, NM_CLICK};
    EXPECT_EQ(pBar->SendMessageW(WM_NOTIFY, 9, reinterpret_cast<LPARAM>(&hdr)), 42);
    pBar->DestroyWindow();
    owner.DestroyWindow();
}
} // namespace

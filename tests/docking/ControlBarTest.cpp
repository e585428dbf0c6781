#include "mfc/mfc.h"

#include "core/Registry.h"
#include "docking/ControlBar.h"
#include "docking/DockBar.h"
#include "docking/DockBarRow.h"
#include "docking/DockManager.h"
#include "docking/MiniFrameWnd.h"
#include "tests/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
constexpr LPCWSTR kControlBarBase = L"Software\\PaneforgeTests\\ControlBar";
constexpr LPCWSTR kControlBarProfile = L"Software\\PaneforgeTests\\ControlBar\\";

struct MenuItem
{
    UINT nCommand;
    CString strText;
    UINT nState;
};

// A bar with a fixed size that records its context menu instead of tracking it.
class CTestBar : public CKVXPControlBar
{
public:
    CSize ComputeStretchSize(BOOL bStretch, BOOL bHorz) override
    {
        if (bStretch)
            return CKVXPControlBar::ComputeStretchSize(bStretch, bHorz);
        return bHorz ? CSize(m_nLength, 24) : CSize(24, m_nLength);
    }
    BOOL BeforeShowContextMenu(CMenu& menu) override
    {
        m_bMenuShown = TRUE;
        m_items.clear();
        for (int i = 0; i < static_cast<int>(menu.GetMenuItemCount()); i++)
        {
            MenuItem item;
            item.nCommand = menu.GetMenuItemID(i);
            menu.GetMenuString(i, item.strText, MF_BYPOSITION);
            item.nState = menu.GetMenuState(i, MF_BYPOSITION);
            m_items.push_back(item);
        }
        return FALSE;
    }
    const MenuItem* FindItem(UINT nCommand) const
    {
        for (const MenuItem& item : m_items)
        {
            if (item.nCommand == nCommand)
                return &item;
        }
        return nullptr;
    }

    int m_nLength = 100;
    BOOL m_bMenuShown = FALSE;
    std::vector<MenuItem> m_items;
};

// Answers the bar context-menu request and counts it.
class CMenuFrame : public CFrameWnd
{
public:
    int m_nPopupRequests = 0;
    HWND m_hWndRequestingBar = nullptr;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == KVXTOOLBAR_POPUPMENU)
        {
            m_nPopupRequests++;
            m_hWndRequestingBar = reinterpret_cast<HWND>(wParam);
            return 0;
        }
        return CFrameWnd::WindowProc(message, wParam, lParam);
    }
};

// Records the names of the values written, in order.
class CRecordingRegistry : public CKVXPRegistry
{
    DECLARE_DYNCREATE(CRecordingRegistry)
public:
    static std::vector<CString> s_written;
    BOOL WriteInt(LPCWSTR lpszValue, int nValue) override
    {
        s_written.push_back(lpszValue);
        return CKVXPRegistry::WriteInt(lpszValue, nValue);
    }
    BOOL WriteDWord(LPCWSTR lpszValue, DWORD dwValue) override
    {
        s_written.push_back(lpszValue);
        return CKVXPRegistry::WriteDWord(lpszValue, dwValue);
    }
    BOOL WriteRect(LPCWSTR lpszValue, const RECT& rect) override
    {
        s_written.push_back(lpszValue);
        return CKVXPRegistry::WriteRect(lpszValue, rect);
    }
};
IMPLEMENT_DYNCREATE(CRecordingRegistry, CKVXPRegistry)
std::vector<CString> CRecordingRegistry::s_written;

void PumpMessages()
{
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
    {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

class ControlBarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ::RegDeleteTreeW(HKEY_CURRENT_USER, kControlBarBase);
        m_pFrame = new CMenuFrame;
        ASSERT_TRUE(m_pFrame->Create(nullptr, L"Bars", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 800, 600)));
        m_pManager = CKVXPDockManager::Create(m_pFrame);
        ASSERT_NE(m_pManager, nullptr);
        ASSERT_TRUE(m_pManager->EnableDockSides(CBRS_ALIGN_ANY));
    }
    void TearDown() override
    {
        CKVXPDockManager::Destroy(m_pFrame);
        for (auto& pBar : m_bars)
        {
            if (pBar->GetSafeHwnd() != nullptr)
                pBar->DestroyWindow();
        }
        PumpMessages();
        if (m_pFrame->GetSafeHwnd() != nullptr)
            m_pFrame->DestroyWindow();
        m_bars.clear();
        ::RegDeleteTreeW(HKEY_CURRENT_USER, kControlBarBase);
    }

    CTestBar* NewBar(UINT nID, DWORD dwFlags = KVXP_CBRS_FLAG_FLOAT | KVXP_CBRS_FLAG_DOCK | KVXP_CBRS_FLAG_CLOSE,
        DWORD dwAlignment = CBRS_ALIGN_ANY)
    {
        auto pBar = std::make_unique<CTestBar>();
        if (!pBar->CreateBar(nullptr, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(0, 0, 0, 0), m_pFrame, nID, dwFlags))
            return nullptr;
        pBar->SetWindowText(L"Test bar");
        pBar->SetEnabledAlignment(dwAlignment);
        m_bars.push_back(std::move(pBar));
        return m_bars.back().get();
    }
    CTestBar* NewDockedBar(UINT nID, UINT nDockBarID = KVXP_IDW_DOCKBAR_TOP)
    {
        CTestBar* pBar = NewBar(nID);
        if (pBar == nullptr)
            return nullptr;
        m_pManager->DockBarToSite(pBar, nDockBarID);
        m_pManager->RecalcLayout();
        return pBar;
    }
    CKVXPDockBar* DockBar(DWORD dwAlignment) { return m_pManager->FindDockBar(dwAlignment, TRUE); }

    CMenuFrame* m_pFrame = nullptr;
    CKVXPDockManager* m_pManager = nullptr;
    std::vector<std::unique_ptr<CTestBar>> m_bars;
};

TEST_F(ControlBarTest, CreationRecordsTheDefaultsOfANewBar)
{
    CTestBar* pBar = NewBar(301);
    ASSERT_NE(pBar, nullptr);
    WCHAR szClass[64] = {};
    ::GetClassNameW(pBar->GetSafeHwnd(), szClass, 64);
    EXPECT_EQ(CString(szClass).Left(14), CString(L"KVXPControlBar"));
    EXPECT_TRUE((pBar->GetStyle() & (WS_CLIPSIBLINGS | WS_CLIPCHILDREN)) == (WS_CLIPSIBLINGS | WS_CLIPCHILDREN));
    EXPECT_EQ(pBar->GetOwner(), m_pFrame);
    EXPECT_EQ(pBar->GetCreationID(), 301u);
    EXPECT_EQ(pBar->GetRecentDockInfo().m_rectRecentFloatingRect, CRect(10, 10, 110, 110));
    EXPECT_EQ(pBar->GetRecentDockInfo().m_dwRecentAlignmentToFrame, 0x1000u);
    EXPECT_FALSE(pBar->IsResizable());
    CSize sizeMin;
    pBar->GetMinimumSize(sizeMin);
    EXPECT_EQ(sizeMin, CSize(1, 1));
}

TEST_F(ControlBarTest, DockedBarTakesTheDockBarAlignmentAndBorders)
{
    struct Case
    {
        UINT nDockBarID;
        DWORD dwAlignment;
    };
    const Case cases[] = {
        {KVXP_IDW_DOCKBAR_TOP, 0x2000},
        {KVXP_IDW_DOCKBAR_BOTTOM, 0x8000},
        {KVXP_IDW_DOCKBAR_LEFT, 0x1000},
        {KVXP_IDW_DOCKBAR_RIGHT, 0x4000},
    };
    UINT nID = 400;
    for (const Case& c : cases)
    {
        CTestBar* pBar = NewDockedBar(nID++, c.nDockBarID);
        ASSERT_NE(pBar, nullptr);
        CKVXPDockBar* pDockBar = pBar->GetParentDockBar();
        ASSERT_NE(pDockBar, nullptr) << c.nDockBarID;
        EXPECT_EQ(pDockBar->GetDockBarID(), c.nDockBarID);
        EXPECT_EQ(pBar->GetParent(), pDockBar);
        EXPECT_EQ(pBar->GetCurrentAlignment(), c.dwAlignment);
        EXPECT_EQ(pBar->GetBarStyle() & KVXP_CBRS_BORDER_ANY, KVXP_CBRS_BORDER_ANY);
        EXPECT_EQ(pBar->GetBarStyle() & KVXP_CBRS_FLOATING, 0u);
        EXPECT_NE(pBar->GetDockBarRow(), nullptr);
        EXPECT_TRUE(pBar->IsDocked());
    }
}

TEST_F(ControlBarTest, BarFloatsAndDocksBack)
{
    CTestBar* pBar = NewDockedBar(500);
    ASSERT_NE(pBar, nullptr);
    CKVXPDockBar* pTop = DockBar(CBRS_ALIGN_TOP);
    ASSERT_EQ(pBar->GetParentDockBar(), pTop);

    ASSERT_TRUE(pBar->FloatBar(CRect(200, 150, 320, 190), 0, TRUE));
    CKVXPMiniFrameWnd* pMiniFrame = pBar->GetParentMiniFrame();
    ASSERT_NE(pMiniFrame, nullptr);
    EXPECT_TRUE(pBar->IsFloating());
    EXPECT_EQ(pBar->GetParent(), pMiniFrame);
    EXPECT_EQ(pBar->GetParentDockBar(), nullptr);
    EXPECT_EQ(pBar->GetBarStyle() & KVXP_CBRS_FLOATING, KVXP_CBRS_FLOATING);
    EXPECT_EQ(pBar->GetCurrentAlignment(), 0x2000u);
    EXPECT_EQ(pTop->GetControlBarList().Find(pBar), nullptr);
    EXPECT_EQ(pMiniFrame->GetControlBar(), pBar);
    EXPECT_TRUE(pMiniFrame->IsWindowVisible());
    EXPECT_EQ(pBar->GetRecentDockBar(), pTop);
    EXPECT_EQ(CKVXPMiniFrameWnd::FindFloatingBar(500), pBar);

    // Floating again changes nothing.
    EXPECT_TRUE(pBar->FloatBar(CRect(0, 0, 50, 50), 0, TRUE));
    EXPECT_EQ(pBar->GetParentMiniFrame(), pMiniFrame);

    const HWND hWndMiniFrame = pMiniFrame->GetSafeHwnd();
    ASSERT_TRUE(pMiniFrame->DockToRecentPosition());
    PumpMessages();
    EXPECT_FALSE(::IsWindow(hWndMiniFrame));
    EXPECT_EQ(pBar->GetParentDockBar(), pTop);
    EXPECT_EQ(pBar->GetParent(), pTop);
    EXPECT_TRUE(pBar->IsDocked());
    EXPECT_EQ(pBar->GetBarStyle() & KVXP_CBRS_FLOATING, 0u);
    EXPECT_NE(pTop->GetControlBarList().Find(pBar), nullptr);
    EXPECT_EQ(CKVXPMiniFrameWnd::FindFloatingBar(500), nullptr);
}

TEST_F(ControlBarTest, DoubleClickFloatsAtTheRecentFloatingRectangle)
{
    CTestBar* pBar = NewDockedBar(510);
    ASSERT_NE(pBar, nullptr);
    pBar->SendMessageW(WM_LBUTTONDBLCLK, 0, MAKELPARAM(2, 2));
    CKVXPMiniFrameWnd* pMiniFrame = pBar->GetParentMiniFrame();
    ASSERT_NE(pMiniFrame, nullptr);
    CRect rectFrame;
    pMiniFrame->GetWindowRect(rectFrame);
    EXPECT_EQ(rectFrame, CRect(10, 10, 110, 110))
        << rectFrame.left << "," << rectFrame.top << "," << rectFrame.right << "," << rectFrame.bottom;

    // A bar that may not float stays where it is.
    CTestBar* pFixed = NewBar(511, KVXP_CBRS_FLAG_DOCK);
    ASSERT_NE(pFixed, nullptr);
    m_pManager->DockBarToSite(pFixed, KVXP_IDW_DOCKBAR_TOP);
    pFixed->SendMessageW(WM_LBUTTONDBLCLK, 0, MAKELPARAM(2, 2));
    EXPECT_EQ(pFixed->GetParentMiniFrame(), nullptr);
    EXPECT_NE(pFixed->GetParentDockBar(), nullptr);
}

TEST_F(ControlBarTest, SavedStateHasItsValuesInOrder)
{
    CTestBar* pBar = NewDockedBar(59393);
    ASSERT_NE(pBar, nullptr);
    ASSERT_TRUE(pBar->SaveBarState(kControlBarProfile, 59393, 0x1A));

    struct Expected
    {
        LPCWSTR lpszName;
        DWORD dwType;
        DWORD cbData;
    };
    const Expected expected[] = {
        {L"ID", REG_DWORD, 4},
        {L"RectRecentFloat", REG_BINARY, 16},
        {L"RectRecentDocked", REG_BINARY, 16},
        {L"RecentFrameAlignment", REG_DWORD, 4},
        {L"RecentRowIndex", REG_DWORD, 4},
        {L"IsFloating", REG_DWORD, 4},
        {L"MRUWidth", REG_DWORD, 4},
        {L"PinState", REG_DWORD, 4},
        {L"IsMaximized", REG_DWORD, 4},
    };
    const CString strKey = CString(kControlBarProfile) + L"KVXPControlBar-593931a";
    std::vector<CString> expectedOrder;
    for (const Expected& e : expected)
    {
        expectedOrder.push_back(e.lpszName);
        const RawRegValue value = QueryRegValue(strKey, e.lpszName);
        EXPECT_EQ(value.lResult, ERROR_SUCCESS) << e.lpszName;
        EXPECT_EQ(value.dwType, e.dwType) << e.lpszName;
        EXPECT_EQ(value.data.size(), static_cast<size_t>(e.cbData)) << e.lpszName;
    }
    expectedOrder.push_back(L"IsVisible");

    // The order in which the values are written, the base bar's last.
    ASSERT_TRUE(KVXPSetRegistryClass(RUNTIME_CLASS(CRecordingRegistry)));
    CRecordingRegistry::s_written.clear();
    EXPECT_TRUE(pBar->SaveBarState(kControlBarProfile, 59393, 0x1A));
    KVXPSetRegistryClass(nullptr);
    EXPECT_EQ(CRecordingRegistry::s_written, expectedOrder);

    EXPECT_EQ(QueryRegValue(strKey, L"ID").data, DWordBytes(59393));
    EXPECT_EQ(QueryRegValue(strKey, L"RecentFrameAlignment").data, DWordBytes(0x2000));
    EXPECT_EQ(QueryRegValue(strKey, L"IsFloating").data, DWordBytes(0));
    EXPECT_EQ(QueryRegValue(strKey, L"MRUWidth").data, DWordBytes(32767));
    const RawRegValue visible = QueryRegValue(CString(kControlBarProfile) + L"KVXPBaseControlBar-593931a", L"IsVisible");
    EXPECT_EQ(visible.lResult, ERROR_SUCCESS);
    EXPECT_EQ(visible.data, DWordBytes(1));
}

TEST_F(ControlBarTest, SaveAnswersFalseWhenTheKeyCannotBeCreated)
{
    CTestBar* pBar = NewDockedBar(520);
    ASSERT_NE(pBar, nullptr);
    const CString strTooLong = CString(kControlBarProfile) + CString(L'y', 300) + L"\\";
    EXPECT_FALSE(pBar->SaveBarState(strTooLong, 520, static_cast<UINT>(-1)));
    EXPECT_TRUE(pBar->SaveBarState(kControlBarProfile, 520, static_cast<UINT>(-1)));
}

TEST_F(ControlBarTest, LoadRoundTripsTheSavedPlace)
{
    CTestBar* pSaved = NewDockedBar(530, KVXP_IDW_DOCKBAR_LEFT);
    ASSERT_NE(pSaved, nullptr);
    pSaved->SetMRUWidth(77);
    ASSERT_TRUE(pSaved->SaveBarState(kControlBarProfile, 530, static_cast<UINT>(-1)));

    CTestBar* pLoaded = NewBar(531);
    ASSERT_NE(pLoaded, nullptr);
    EXPECT_FALSE(pLoaded->LoadBarState(kControlBarProfile, 999, static_cast<UINT>(-1)));
    ASSERT_TRUE(pLoaded->LoadBarState(kControlBarProfile, 530, static_cast<UINT>(-1)));
    EXPECT_EQ(pLoaded->GetCreationID(), 530u);
    EXPECT_EQ(pLoaded->GetMRUWidth(), 77);
    EXPECT_EQ(pLoaded->GetRecentDockInfo().m_dwRecentAlignmentToFrame, 0x1000u);
    EXPECT_FALSE(pLoaded->IsLoadedFloating());
    EXPECT_TRUE(pLoaded->IsRestoredFromRegistry());
    EXPECT_TRUE(pLoaded->GetRecentVisibleState());

    pLoaded->RestoreDockPosition(m_pManager);
    EXPECT_EQ(pLoaded->GetParentDockBar(), DockBar(CBRS_ALIGN_LEFT));
}

TEST_F(ControlBarTest, SavedRowIndexIsValidated)
{
    const CString strKey = CString(kControlBarProfile) + L"KVXPControlBar-540";
    struct Case
    {
        DWORD dwStored;
        int nExpectedAfterLoad;
    };
    const Case cases[] = {{static_cast<DWORD>(-1), 0}, {static_cast<DWORD>(-5000), 0}, {2, 2}, {0x7FFFFFFF, 0x7FFFFFFF}};
    ASSERT_TRUE(SetRegValue(CString(kControlBarProfile) + L"KVXPBaseControlBar-540", L"IsVisible", REG_DWORD, DWordBytes(1)));
    for (const Case& c : cases)
    {
        CTestBar bar;
        ASSERT_TRUE(SetRegValue(strKey, L"RecentRowIndex", REG_DWORD, DWordBytes(c.dwStored)));
        ASSERT_TRUE(bar.LoadBarState(kControlBarProfile, 540, static_cast<UINT>(-1)));
        EXPECT_EQ(bar.GetRecentRowIndex(), c.nExpectedAfterLoad) << c.dwStored;
    }

    // A corrupt index docks the bar into the rows there are, adding at most one.
    ASSERT_TRUE(SetRegValue(strKey, L"RecentRowIndex", REG_DWORD, DWordBytes(0x7FFFFFFF)));
    ASSERT_TRUE(SetRegValue(strKey, L"RecentFrameAlignment", REG_DWORD, DWordBytes(0x8000)));
    CTestBar* pBar = NewBar(540);
    ASSERT_NE(pBar, nullptr);
    ASSERT_TRUE(pBar->LoadBarState(kControlBarProfile, 540, static_cast<UINT>(-1)));
    {
        CKeep<BOOL> restoring(CKVXPDockManager::m_bRestoringDockState, TRUE);
        pBar->RestoreDockPosition(m_pManager);
    }
    CKVXPDockBar* pBottom = DockBar(CBRS_ALIGN_BOTTOM);
    EXPECT_EQ(pBar->GetParentDockBar(), pBottom);
    EXPECT_LE(pBottom->GetDockBarRows().GetCount(), 1);
}

TEST_F(ControlBarTest, LoadedFloatingBarIsOnlyShownOrHidden)
{
    const CString strKey = CString(kControlBarProfile) + L"KVXPControlBar-550";
    ASSERT_TRUE(SetRegValue(strKey, L"IsFloating", REG_DWORD, DWordBytes(1)));
    ASSERT_TRUE(SetRegValue(CString(kControlBarProfile) + L"KVXPBaseControlBar-550", L"IsVisible", REG_DWORD, DWordBytes(0)));
    CTestBar* pBar = NewBar(550);
    ASSERT_NE(pBar, nullptr);
    ASSERT_TRUE(pBar->LoadBarState(kControlBarProfile, 550, static_cast<UINT>(-1)));
    EXPECT_TRUE(pBar->IsLoadedFloating());
    pBar->RestoreDockPosition(m_pManager);
    EXPECT_EQ(pBar->GetParentDockBar(), nullptr);
    EXPECT_FALSE(pBar->IsWindowVisible());
}

TEST_F(ControlBarTest, ContextMenuOfADockedBar)
{
    struct Case
    {
        DWORD dwFlags;
        BOOL bDeleteItems;
        // Per command: -1 absent, else the MF_GRAYED | MF_CHECKED bits expected.
        int nFloating;
        int nDocking;
        int nTabbed;
        int nAutoHide;
        int nHide;
    };
    const int kOn = 0;
    const int kGray = MF_GRAYED;
    const int kCheck = MF_CHECKED;
    const Case cases[] = {
        {KVXP_CBRS_FLAG_FLOAT | KVXP_CBRS_FLAG_DOCK | KVXP_CBRS_FLAG_CLOSE, FALSE, kOn, kCheck, kGray, kGray, kOn},
        {KVXP_CBRS_FLAG_FLOAT | KVXP_CBRS_FLAG_DOCK | KVXP_CBRS_FLAG_CLOSE, TRUE, kOn, kCheck, -1, -1, kOn},
        {KVXP_CBRS_FLAG_DOCK, FALSE, kGray, kCheck, kGray, kGray, kGray},
        {KVXP_CBRS_FLAG_DOCK | KVXP_CBRS_FLAG_AUTOHIDE, TRUE, -1, kCheck, -1, kOn, -1},
    };
    const UINT commands[] = {CKVXPControlBar::kCmdFloating, CKVXPControlBar::kCmdDocking,
        CKVXPControlBar::kCmdTabbedDocument, CKVXPControlBar::kCmdAutoHide, CKVXPControlBar::kCmdHide};
    const LPCWSTR texts[] = {L"&Floating", L"&Docking", L"&Tabbed Document", L"&Auto Hide", L"&Hide"};

    UINT nID = 600;
    for (const Case& c : cases)
    {
        CKeep<BOOL> keep(CKVXPControlBar::m_bDeleteMenuItems, c.bDeleteItems);
        CTestBar* pBar = NewBar(nID++, c.dwFlags);
        ASSERT_NE(pBar, nullptr);
        m_pManager->DockBarToSite(pBar, KVXP_IDW_DOCKBAR_TOP);
        ASSERT_NE(pBar->GetParentDockBar(), nullptr);

        CRect rect;
        pBar->GetWindowRect(rect);
        pBar->SendMessageW(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(pBar->GetSafeHwnd()),
            MAKELPARAM(rect.left + 2, rect.top + 2));
        ASSERT_TRUE(pBar->m_bMenuShown) << c.dwFlags;
        const int expected[] = {c.nFloating, c.nDocking, c.nTabbed, c.nAutoHide, c.nHide};
        for (int i = 0; i < 5; i++)
        {
            const MenuItem* pItem = pBar->FindItem(commands[i]);
            if (expected[i] < 0)
            {
                EXPECT_EQ(pItem, nullptr) << texts[i] << " flags " << c.dwFlags;
                continue;
            }
            ASSERT_NE(pItem, nullptr) << texts[i] << " flags " << c.dwFlags;
            EXPECT_EQ(pItem->strText, CString(texts[i]));
            EXPECT_EQ(pItem->nState & (MF_GRAYED | MF_CHECKED), static_cast<UINT>(expected[i]))
                << texts[i] << " flags " << c.dwFlags;
        }
        // The items come in their fixed order.
        UINT nLast = 0;
        int nPosition = -1;
        for (const MenuItem& item : pBar->m_items)
        {
            const int nAt = static_cast<int>(std::find(std::begin(commands), std::end(commands), item.nCommand) -
                std::begin(commands));
            EXPECT_GT(nAt, nPosition);
            nPosition = nAt;
            nLast = item.nCommand;
        }
        (void)nLast;
    }
}

TEST_F(ControlBarTest, BarThatCanDoNothingAsksTheFrameForItsMenu)
{
    CTestBar* pBar = NewBar(700, 0, 0);
    ASSERT_NE(pBar, nullptr);
    pBar->SendMessageW(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(pBar->GetSafeHwnd()), MAKELPARAM(20, 20));
    EXPECT_FALSE(pBar->m_bMenuShown);
    EXPECT_EQ(m_pFrame->m_nPopupRequests, 1);
    EXPECT_EQ(m_pFrame->m_hWndRequestingBar, pBar->GetSafeHwnd());
}

TEST_F(ControlBarTest, ResizeByDeltaKeepsToTheVirtualLengthAndMinimum)
{
    CTestBar* pBar = NewDockedBar(800);
    ASSERT_NE(pBar, nullptr);
    CRect rectWnd;
    pBar->GetWindowRect(rectWnd);
    pBar->SetVirtualRectSize(rectWnd.Width() + 20, rectWnd.Height());
    EXPECT_EQ(pBar->GetAvailableExpandSize(), 20);
    EXPECT_EQ(pBar->ResizeByDelta(50), 20);
    CRect rectAfter;
    pBar->GetWindowRect(rectAfter);
    EXPECT_EQ(rectAfter.Width(), rectWnd.Width() + 20);
    EXPECT_EQ(pBar->ResizeByDelta(10), 0);

    pBar->SetMinimumSize(CSize(rectAfter.Width() - 30, 1));
    EXPECT_EQ(pBar->ResizeByDelta(-100), -30);
    pBar->GetWindowRect(rectAfter);
    EXPECT_EQ(rectAfter.Width(), rectWnd.Width() - 10);
}

TEST_F(ControlBarTest, BordersAreTakenFromTheContentRectangle)
{
    CTestBar* pBar = NewDockedBar(810);
    ASSERT_NE(pBar, nullptr);
    struct Case
    {
        DWORD dwExtraStyle;
        BOOL bHorz;
        CRect rectExpected;
    };
    // Borders: 6 along both ends, 2 across; the docked bar has all four border bits.
    const Case cases[] = {
        {0, TRUE, CRect(7, 3, 93, 37)},
        {0, FALSE, CRect(3, 7, 97, 33)},
        {0x400000, TRUE, CRect(14, 3, 93, 37)},
        {0x400000, FALSE, CRect(3, 14, 97, 33)},
    };
    const DWORD dwStyle = pBar->GetBarStyle();
    for (const Case& c : cases)
    {
        pBar->SetBarStyleWord(dwStyle | c.dwExtraStyle);
        CRect rect(0, 0, 100, 40);
        pBar->AdjustRectForBorders(rect, c.bHorz);
        EXPECT_EQ(rect, c.rectExpected) << c.dwExtraStyle << " " << c.bHorz;
    }
    pBar->SetBarStyleWord(dwStyle);
}

TEST_F(ControlBarTest, TrackingAMoveLeavesTheDockBarOnlyFarOutside)
{
    CTestBar* pBar = NewDockedBar(820);
    ASSERT_NE(pBar, nullptr);
    CKVXPDockBar* pTop = DockBar(CBRS_ALIGN_TOP);
    CRect rectDock;
    pTop->GetWindowRect(rectDock);
    CRect rectBar;
    pBar->GetWindowRect(rectBar);

    struct Case
    {
        int nVirtualShift;
        CPoint ptCursor;
        BOOL bExpected;
    };
    const Case cases[] = {
        {0, rectBar.CenterPoint(), FALSE},
        {-20, CPoint(rectDock.left + 5, rectDock.top + 2), FALSE},
        {-(rectBar.left - rectDock.left) - 40, CPoint(rectDock.left + 5, rectDock.top + 2), FALSE},
        {-(rectBar.left - rectDock.left) - 40, CPoint(rectDock.left + 5, rectDock.bottom + 40), TRUE},
        {0, CPoint(rectDock.left + 5, rectDock.bottom + 200), FALSE},
    };
    for (const Case& c : cases)
    {
        pBar->UpdateVirtualRect();
        pBar->OffsetVirtualRect(c.nVirtualShift, 0);
        SetCursorPosAndWait(c.ptCursor.x, c.ptCursor.y);
        CKVXPBaseControlBar* pFound = nullptr;
        EXPECT_EQ(pBar->TrackDockingMove(15, pFound), c.bExpected) << c.nVirtualShift << "," << c.ptCursor.y;
    }
    pBar->UpdateVirtualRect();
}
} // namespace

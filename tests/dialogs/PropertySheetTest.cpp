#include "dialogs/PropertySheet.h"

#include "core/GlobalData.h"
#include "dialogs/ControlsLayout.h"
#include "dialogs/PropertyPage.h"
#include "mfc/mfc.h"
#include "tests/TestSupport.h"
#include "themes/VisualManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace
{
constexpr UINT kFirstPageTemplate = 9700;
constexpr int kPageCount = 4;
constexpr UINT kSheetMsgThrowStd = WM_APP + 11;
constexpr UINT kSheetMsgThrowOther = WM_APP + 12;

// A page whose wizard answers the test chooses.
class CTestPage : public CKVXPPropertyPage
{
public:
    explicit CTestPage(UINT nTemplate) : CKVXPPropertyPage(nTemplate) {}
    LRESULT OnWizardNext() override
    {
        ++m_nNextCalls;
        return m_nNextAnswer;
    }
    LRESULT m_nNextAnswer = 0;
    int m_nNextCalls = 0;
};

// Records the header bands it is asked to paint and fails on request.
class CTestSheet : public CKVXPPropertySheet
{
public:
    CTestSheet() : CKVXPPropertySheet(L"Sheet")
    {
        for (int i = 0; i < kPageCount; ++i)
            m_pages.push_back(std::make_unique<CTestPage>(kFirstPageTemplate + static_cast<UINT>(i)));
    }
    void AddAllPages()
    {
        for (auto& pPage : m_pages)
            AddPage(pPage.get());
    }
    void OnPaintPageHeader(CDC* pDC, int nPage, CRect rect) override
    {
        m_arHeaderPages.push_back(nPage);
        m_rectLastHeader = rect;
        pDC->FillSolidRect(rect, RGB(255, 0, 255));
    }
    CTestPage& Page(int nPage) { return *m_pages[static_cast<size_t>(nPage)]; }
    int IndexNow() const { return GetActiveIndex(); }
    BOOL PressWizardButton(UINT nId, UINT nCode)
    {
        HWND hwndButton = GetDlgItem(static_cast<int>(nId))->GetSafeHwnd();
        return static_cast<BOOL>(SendMessage(WM_COMMAND, MAKEWPARAM(nId, nCode), reinterpret_cast<LPARAM>(hwndButton)));
    }

    std::vector<std::unique_ptr<CTestPage>> m_pages;
    std::vector<int> m_arHeaderPages;
    CRect m_rectLastHeader;
    int m_nEndCommand = 0;

protected:
    BOOL OnInitDialog() override
    {
        const BOOL bResult = CKVXPPropertySheet::OnInitDialog();
        if (m_nEndCommand != 0)
            PostMessage(WM_COMMAND, MAKEWPARAM(m_nEndCommand, BN_CLICKED), 0);
        return bResult;
    }
    afx_msg LRESULT OnThrowStd(WPARAM, LPARAM) { throw std::runtime_error("handler failed"); }
    afx_msg LRESULT OnThrowOther(WPARAM, LPARAM) { throw 42; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTestSheet, CKVXPPropertySheet)
    ON_MESSAGE(kSheetMsgThrowStd, OnThrowStd)
    ON_MESSAGE(kSheetMsgThrowOther, OnThrowOther)
END_MESSAGE_MAP()

CRect ChildRect(CWnd& parent, CWnd* pChild)
{
    CRect rect;
    pChild->GetWindowRect(rect);
    parent.ScreenToClient(rect);
    return rect;
}

class PropertySheetTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        if (m_sheet.GetSafeHwnd() != nullptr)
            m_sheet.DestroyWindow();
    }

    void CreateSheet()
    {
        m_sheet.AddAllPages();
        ASSERT_TRUE(m_sheet.Create());
        m_sheet.ShowWindow(SW_SHOWNA);
        PumpPendingMessages();
    }

    CTestSheet m_sheet;
};
} // namespace

TEST_F(PropertySheetTest, NavigationLookTurnsOnlyTheWizardLooksIntoWizards)
{
    for (int nLook = CKVXPPropertySheet::LookTabs; nLook <= CKVXPPropertySheet::LookTabWindowStyle10; ++nLook)
    {
        CKVXPPropertySheet sheet;
        sheet.SetNavigationLook(nLook, 120);
        const BOOL bWizardLook = nLook == CKVXPPropertySheet::LookWizard ||
                                 nLook == CKVXPPropertySheet::LookAeroWizard;
        EXPECT_EQ(sheet.GetLook(), nLook);
        EXPECT_EQ((sheet.m_psh.dwFlags & PSH_WIZARD) != 0, bWizardLook) << "look " << nLook;
        EXPECT_EQ(sheet.GetHelper().m_lstNonSubclassedItems.Find(ID_WIZBACK) != nullptr,
                  nLook == CKVXPPropertySheet::LookAeroWizard) << "look " << nLook;
        const BOOL bColumn = nLook == CKVXPPropertySheet::LookOutlookPane || nLook == CKVXPPropertySheet::LookTree ||
                             nLook == CKVXPPropertySheet::LookList;
        EXPECT_EQ(sheet.GetNavigationWidth(), bColumn ? 120 : 0) << "look " << nLook;
    }
}

TEST_F(PropertySheetTest, UnknownLookKeepsTheCurrentOne)
{
    CKVXPPropertySheet sheet;
    sheet.SetNavigationLook(CKVXPPropertySheet::LookTree);
    for (const int nLook : {-1, 10, 1000})
    {
        sheet.SetNavigationLook(nLook);
        EXPECT_EQ(sheet.GetLook(), CKVXPPropertySheet::LookTree);
    }
    EXPECT_EQ(sheet.m_psh.dwFlags & PSH_WIZARD, 0u);
}

TEST_F(PropertySheetTest, RunsModelessWithTheVisualManagerLookOnEveryPage)
{
    m_sheet.UseVisualManagerLook(TRUE);
    CreateSheet();
    EXPECT_TRUE(m_sheet.IsInitialized());
    EXPECT_TRUE(m_sheet.IsVisualManagerLook());
    EXPECT_NE(m_sheet.m_nDpi, 0u);
    EXPECT_EQ(m_sheet.IndexNow(), 0);
    for (int i = 0; i < kPageCount; ++i)
        EXPECT_TRUE(m_sheet.Page(i).IsVisualManagerLook()) << "page " << i;

    // The client area is erased with the visual manager's dialog background.
    CTestSurface surface(50, 50, RGB(1, 2, 3));
    const LRESULT lErased = m_sheet.SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(surface.m_dc.GetSafeHdc()), 0);
    EXPECT_NE(lErased, 0);
    EXPECT_NE(surface.Pixel(10, 10), RGB(1, 2, 3));
}

TEST_F(PropertySheetTest, RunsModalUntilAButtonEndsIt)
{
    for (const UINT nCommand : {static_cast<UINT>(IDOK), static_cast<UINT>(IDCANCEL)})
    {
        CTestSheet sheet;
        sheet.AddAllPages();
        sheet.UseVisualManagerLook(TRUE);
        sheet.m_nEndCommand = nCommand;
        EXPECT_EQ(sheet.DoModal(), static_cast<INT_PTR>(nCommand));
        EXPECT_EQ(sheet.GetSafeHwnd(), nullptr);
        EXPECT_FALSE(sheet.IsInitialized());
    }
}

TEST_F(PropertySheetTest, PageChangeOutsideThePageRangeAnswersFalse)
{
    for (const int nEffect : {CKVXPPageTransition::EffectNone, CKVXPPageTransition::EffectFade})
    {
        CTestSheet sheet;
        sheet.AddAllPages();
        sheet.UseVisualManagerLook(TRUE);
        sheet.SetPageTransition(nEffect, 300);
        ASSERT_TRUE(sheet.Create());
        ASSERT_TRUE(sheet.SetActivePage(1));
        for (const int nPage : {-1, kPageCount, 1000})
        {
            EXPECT_FALSE(sheet.ActivatePageWithTransition(nPage)) << "page " << nPage;
            EXPECT_EQ(sheet.IndexNow(), 1);
        }
        EXPECT_FALSE(sheet.ActivateAdjacentPage(&sheet.Page(kPageCount - 1), TRUE));
        EXPECT_FALSE(sheet.ActivateAdjacentPage(&sheet.Page(0), FALSE));
        EXPECT_EQ(sheet.IndexNow(), 1);

        // In range the page changes, at once when no animation runs.
        EXPECT_TRUE(sheet.ActivatePageWithTransition(3));
        EXPECT_EQ(sheet.IndexNow(), 3);
        EXPECT_TRUE(sheet.GetActivePage()->IsWindowVisible());
        EXPECT_TRUE(sheet.ActivateAdjacentPage(&sheet.Page(3), FALSE));
        EXPECT_EQ(sheet.IndexNow(), 2);
        sheet.DestroyWindow();
    }
}

TEST_F(PropertySheetTest, UnknownTransitionEffectSwitchesAtOnce)
{
    for (const int nEffect : {-1, 8, 99})
    {
        m_sheet.SetPageTransition(nEffect, 300);
        EXPECT_EQ(m_sheet.m_nEffect, CKVXPPageTransition::EffectNone) << "effect " << nEffect;
    }
    const double dEasing[4] = {0.1, 0.2, 0.3, 0.4};
    m_sheet.SetPageTransition(CKVXPPageTransition::EffectSlide, 200, 2, dEasing, TRUE);
    EXPECT_EQ(m_sheet.m_nEffect, CKVXPPageTransition::EffectSlide);
    EXPECT_EQ(m_sheet.m_nDuration, 200);
    EXPECT_EQ(m_sheet.m_nEasingType, 2);
    EXPECT_EQ(m_sheet.m_dEasing[3], 0.4);
    EXPECT_TRUE(m_sheet.m_bAnimateStartPage);
    // No easing given: the last ones stay.
    m_sheet.SetPageTransition(CKVXPPageTransition::EffectFade, 300, 0, nullptr, FALSE);
    EXPECT_EQ(m_sheet.m_dEasing[0], 0.1);
}

TEST_F(PropertySheetTest, DoubleClickOnNextAdvancesOnce)
{
    for (const int nEffect : {CKVXPPageTransition::EffectNone, CKVXPPageTransition::EffectSlide})
    {
        CTestSheet sheet;
        sheet.AddAllPages();
        sheet.SetNavigationLook(CKVXPPropertySheet::LookWizard);
        sheet.UseVisualManagerLook(TRUE);
        sheet.SetPageTransition(nEffect, 300);
        ASSERT_TRUE(sheet.Create());
        sheet.SetWizardButtons(PSWIZB_NEXT | PSWIZB_BACK);
        ASSERT_EQ(sheet.IndexNow(), 0);

        // A double click reaches the sheet as a click followed by a double-click notification.
        sheet.PressWizardButton(ID_WIZNEXT, BN_CLICKED);
        sheet.PressWizardButton(ID_WIZNEXT, BN_DOUBLECLICKED);
        PumpPendingMessages();
        EXPECT_EQ(sheet.IndexNow(), 1) << "effect " << nEffect;

        sheet.SetWizardButtons(PSWIZB_NEXT | PSWIZB_BACK);
        sheet.PressWizardButton(ID_WIZBACK, BN_CLICKED);
        sheet.PressWizardButton(ID_WIZBACK, BN_DOUBLECLICKED);
        PumpPendingMessages();
        EXPECT_EQ(sheet.IndexNow(), 0) << "effect " << nEffect;
        sheet.DestroyWindow();
    }
}

TEST_F(PropertySheetTest, RealDoubleClickOnTheThemedNextButtonAdvancesOnce)
{
    m_sheet.SetNavigationLook(CKVXPPropertySheet::LookWizard);
    m_sheet.UseVisualManagerLook(TRUE);
    CreateSheet();
    m_sheet.SetWizardButtons(PSWIZB_NEXT | PSWIZB_BACK);
    PumpPendingMessages();
    CWnd* pNext = m_sheet.GetDlgItem(ID_WIZNEXT);
    ASSERT_NE(pNext, nullptr);
    // The mouse input as the system queues it, through the framework's pre-translation as a message loop does.
    const LPARAM lPoint = MAKELPARAM(5, 5);
    for (const UINT nMessage : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP})
        pNext->PostMessage(nMessage, nMessage == WM_LBUTTONUP ? 0 : MK_LBUTTON, lPoint);
    MSG msg;
    while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
    {
        if (!CWnd::WalkPreTranslateTree(m_sheet.m_hWnd, &msg))
            ::DispatchMessage(&msg);
    }
    EXPECT_EQ(m_sheet.IndexNow(), 1);

    // A single click still moves on.
    m_sheet.SetWizardButtons(PSWIZB_NEXT | PSWIZB_BACK);
    pNext->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, lPoint);
    pNext->SendMessage(WM_LBUTTONUP, 0, lPoint);
    PumpPendingMessages();
    EXPECT_EQ(m_sheet.IndexNow(), 2);
}

TEST_F(PropertySheetTest, WizardNextAnswerChoosesTheTargetWithATransition)
{
    struct Case
    {
        LRESULT nAnswer;
        int nExpected;
    };
    const Case cases[] = {
        {0, 1},                                             // the next page
        {-1, 0},                                            // stays
        {static_cast<LRESULT>(kFirstPageTemplate + 2), 2}, // the page of that template
        {12345, 0},                                         // no page has it
    };
    for (const Case& c : cases)
    {
        CTestSheet sheet;
        sheet.AddAllPages();
        sheet.SetNavigationLook(CKVXPPropertySheet::LookWizard);
        sheet.UseVisualManagerLook(TRUE);
        sheet.SetPageTransition(CKVXPPageTransition::EffectFade, 300);
        ASSERT_TRUE(sheet.Create());
        sheet.Page(0).m_nNextAnswer = c.nAnswer;
        EXPECT_TRUE(sheet.PressWizardButton(ID_WIZNEXT, BN_CLICKED));
        EXPECT_EQ(sheet.Page(0).m_nNextCalls, 1);
        EXPECT_EQ(sheet.IndexNow(), c.nExpected) << "answer " << c.nAnswer;
        sheet.DestroyWindow();
    }
}

TEST_F(PropertySheetTest, PagesPaintTheHeaderBandThroughTheSheet)
{
    m_sheet.UseVisualManagerLook(TRUE);
    m_sheet.SetPageHeaderHeight(20);
    CreateSheet();
    m_sheet.m_arHeaderPages.clear();
    CPropertyPage* pPage = m_sheet.GetActivePage();
    ASSERT_NE(pPage, nullptr);
    pPage->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    ASSERT_FALSE(m_sheet.m_arHeaderPages.empty());
    EXPECT_EQ(m_sheet.m_arHeaderPages.back(), 0);
    EXPECT_EQ(m_sheet.m_rectLastHeader.Height(), 20);
    EXPECT_EQ(m_sheet.m_rectLastHeader.top, 0);

    // Without a band nothing is asked.
    m_sheet.SetPageHeaderHeight(0);
    m_sheet.m_arHeaderPages.clear();
    m_sheet.Page(0).SendMessage(WM_SIZE, SIZE_RESTORED, 0);
    pPage->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    EXPECT_TRUE(m_sheet.m_arHeaderPages.empty());
}

TEST_F(PropertySheetTest, ControlsLayoutMovesTheButtonsAndGrowsTheTabs)
{
    m_sheet.EnableControlsLayout(TRUE);
    CreateSheet();
    EXPECT_TRUE(m_sheet.GetStyle() & WS_CLIPCHILDREN);
    CWnd* pOk = m_sheet.GetDlgItem(IDOK);
    CWnd* pTab = m_sheet.GetTabControl();
    ASSERT_NE(pOk, nullptr);
    ASSERT_NE(pTab, nullptr);
    const CRect rectOk = ChildRect(m_sheet, pOk);
    const CRect rectTab = ChildRect(m_sheet, pTab);
    CRect rectWindow;
    m_sheet.GetWindowRect(rectWindow);

    m_sheet.SetWindowPos(nullptr, 0, 0, rectWindow.Width() + 100, rectWindow.Height() + 60,
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    PumpPendingMessages();
    const CRect rectOkAfter = ChildRect(m_sheet, pOk);
    EXPECT_EQ(rectOkAfter.left - rectOk.left, 100);
    EXPECT_EQ(rectOkAfter.top - rectOk.top, 60);
    EXPECT_EQ(rectOkAfter.Size(), rectOk.Size());
    const CRect rectTabAfter = ChildRect(m_sheet, pTab);
    EXPECT_EQ(rectTabAfter.TopLeft(), rectTab.TopLeft());
    EXPECT_EQ(rectTabAfter.Width() - rectTab.Width(), 100);
    EXPECT_LT(rectTabAfter.bottom, rectOkAfter.top);
    EXPECT_GT(rectTabAfter.Height(), rectTab.Height());

    // Never smaller than at the start.
    m_sheet.SetWindowPos(nullptr, 0, 0, 50, 50, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CRect rectSmall;
    m_sheet.GetWindowRect(rectSmall);
    EXPECT_GE(rectSmall.Width(), rectWindow.Width());
    EXPECT_GE(rectSmall.Height(), rectWindow.Height());
}

TEST_F(PropertySheetTest, DpiChangeWithALayoutRescalesWidthsHeaderAndButtons)
{
    m_sheet.EnableControlsLayout(TRUE);
    m_sheet.SetNavigationLook(CKVXPPropertySheet::LookTabs, 101);
    m_sheet.SetPageHeaderHeight(21);
    CreateSheet();
    ASSERT_EQ(m_sheet.m_nDpi, 96u);
    const CRect rectOk = ChildRect(m_sheet, m_sheet.GetDlgItem(IDOK));
    CRect rectSuggested;
    m_sheet.GetWindowRect(rectSuggested);

    EXPECT_EQ(m_sheet.SendMessage(WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&rectSuggested)), 0);
    EXPECT_EQ(m_sheet.m_nDpi, 144u);
    EXPECT_EQ(m_sheet.m_nNavigationWidth, 152); // 151.5 rounded
    EXPECT_EQ(m_sheet.m_nPageHeaderHeight, 32); // 31.5 rounded
    const CRect rectOkAfter = ChildRect(m_sheet, m_sheet.GetDlgItem(IDOK));
    EXPECT_NEAR(rectOkAfter.Width(), rectOk.Width() * 3 / 2, 1);
    EXPECT_EQ(rectOkAfter.top, rectOk.top);

    // The same DPI again changes nothing.
    m_sheet.SendMessage(WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&rectSuggested));
    EXPECT_EQ(m_sheet.m_nNavigationWidth, 152);
    PumpPendingMessages();
}

TEST_F(PropertySheetTest, UnusedHelpAndApplyStayInPlaceWithoutMnemonics)
{
    m_sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
    CreateSheet();
    for (const UINT nId : {static_cast<UINT>(IDHELP), static_cast<UINT>(CKVXPPropertySheet::ID_APPLY_NOW)})
    {
        CWnd* pButton = m_sheet.GetDlgItem(static_cast<int>(nId));
        if (pButton == nullptr)
            continue;
        pButton->SetWindowText(L"&Spare && more");
        const CRect rectBefore = ChildRect(m_sheet, pButton);
        m_sheet.RepositionButtons(TRUE);
        CString strText;
        pButton->GetWindowText(strText);
        EXPECT_EQ(strText, CString(L"Spare  more")) << "id " << nId;
        EXPECT_EQ(ChildRect(m_sheet, pButton), rectBefore) << "id " << nId;
    }
    // The used buttons end at the margin from the client's bottom right.
    CRect rectClient;
    m_sheet.GetClientRect(rectClient);
    const int nMargin = ::MulDiv(5, static_cast<int>(GetGlobalData()->GetWindowDpi(m_sheet.m_hWnd)), 96);
    m_sheet.RepositionButtons(FALSE);
    EXPECT_EQ(ChildRect(m_sheet, m_sheet.GetDlgItem(IDOK)).bottom, rectClient.bottom - nMargin);
    EXPECT_EQ(ChildRect(m_sheet, m_sheet.GetDlgItem(IDCANCEL)).right, rectClient.right - nMargin);
    EXPECT_EQ(m_sheet.m_nButtonRowTop, ChildRect(m_sheet, m_sheet.GetDlgItem(IDOK)).top);
}

TEST_F(PropertySheetTest, PageBadgesGoThroughTheSheetsOperations)
{
    m_sheet.m_pages[2]->SetBadge(3, RGB(0, 128, 0));
    CreateSheet();
    EXPECT_EQ(m_sheet.Page(2).GetBadgeNumber(), 3);
    m_sheet.UpdatePageBadge(&m_sheet.Page(1), 7, RGB(200, 0, 0));
    EXPECT_EQ(m_sheet.Page(1).GetBadgeNumber(), 7);
    EXPECT_EQ(m_sheet.Page(1).GetBadgeColor(), RGB(200, 0, 0));
    CKVXPPropertyPage stranger(kFirstPageTemplate);
    m_sheet.UpdatePageBadge(&stranger, 5, RGB(0, 0, 0));
    EXPECT_EQ(stranger.GetBadgeNumber(), 0);

    CSize size;
    EXPECT_EQ(*m_sheet.GetPageBadgeSize(&size, 1, 7, CSize(18, 14)), CSize(18, 14));
    CTestSurface surface(40, 40);
    m_sheet.OnDrawPageBadge(&surface.m_dc, CRect(5, 5, 35, 35), 1, 7, RGB(200, 0, 0));
    EXPECT_LT(surface.CountAll(RGB(255, 255, 255)), 40 * 40); // the visual manager drew a badge
}

TEST_F(PropertySheetTest, SwipeTracksTheNeighboursAndEndsOnTheNearestPage)
{
    struct Case
    {
        int nStart;
        int nPan; // pixels the finger moves to the left, in page widths x 100
        int nExpected;
    };
    const Case cases[] = {
        {1, 70, 2},   // past half a page: the next one
        {1, 30, 1},   // less than half: back to the same page
        {1, -70, 0},  // to the right: the previous one
        {0, -90, 0},  // never below the first page
        {3, 90, 3},   // never beyond the last
    };
    m_sheet.UseVisualManagerLook(TRUE);
    m_sheet.EnableSwipeNavigation(TRUE);
    CreateSheet();
    for (const Case& c : cases)
    {
        ASSERT_TRUE(m_sheet.SetActivePage(c.nStart));
        m_sheet.BeginPageSwipe();
        ASSERT_TRUE(m_sheet.IsRunning()) << "start " << c.nStart;
        EXPECT_FALSE(m_sheet.GetActivePage()->IsWindowVisible());
        // A page change requested while the pages are tracked is refused.
        EXPECT_FALSE(m_sheet.ActivatePageWithTransition((c.nStart + 1) % kPageCount));
        const int nWidth = m_sheet.m_rect.Width();
        m_sheet.UpdatePageSwipe(CPoint(500, 10), CPoint(500 - nWidth * c.nPan / 100, 10));
        m_sheet.EndPageSwipe();
        EXPECT_FALSE(m_sheet.IsRunning());
        EXPECT_EQ(m_sheet.IndexNow(), c.nExpected) << "start " << c.nStart << " pan " << c.nPan;
        EXPECT_TRUE(m_sheet.GetActivePage()->IsWindowVisible());
    }
}

TEST_F(PropertySheetTest, FailingHandlerDoesNotUnwindThroughTheSystem)
{
    CreateSheet();
    EXPECT_EQ(m_sheet.SendMessage(kSheetMsgThrowStd), 0);
    EXPECT_EQ(m_sheet.SendMessage(kSheetMsgThrowOther), 0);
    EXPECT_TRUE(::IsWindow(m_sheet.m_hWnd));
}

// ---- the transition itself ----

namespace
{
class CCountingTransition : public CKVXPPageTransition
{
public:
    int m_nFinished = 0;

protected:
    void OnFinished() override { ++m_nFinished; }
};

class PageTransitionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_owner.CreateEx(0, AfxRegisterWndClass(0), L"Owner", WS_POPUP | WS_VISIBLE,
                                     CRect(0, 0, 300, 200), nullptr, 0));
        for (int i = 0; i < 3; ++i)
        {
            ASSERT_TRUE(m_pages[i].CreateEx(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_WHITERECT,
                                            CRect(10, 10, 110, 90), &m_owner, 100 + static_cast<UINT>(i)));
            m_arPages.Add(m_pages[i].m_hWnd);
        }
    }
    void TearDown() override { m_owner.DestroyWindow(); }

    CWnd m_owner;
    CWnd m_pages[3];
    CArray<HWND, HWND> m_arPages;
};
} // namespace

TEST_F(PageTransitionTest, RefusesToStartWithoutWhatItNeeds)
{
    CCountingTransition transition;
    EXPECT_FALSE(transition.StartPages(m_owner.m_hWnd, m_arPages, FALSE)); // effect 0
    transition.m_nEffect = CKVXPPageTransition::EffectSlide;
    transition.m_bAnimated = FALSE;
    EXPECT_FALSE(transition.StartPages(nullptr, m_arPages, FALSE));
    transition.m_nDuration = 0;
    EXPECT_FALSE(transition.StartPages(m_owner.m_hWnd, m_arPages, FALSE));
    transition.m_nDuration = 300;
    CArray<HWND, HWND> arOne;
    arOne.Add(m_pages[0].m_hWnd);
    EXPECT_FALSE(transition.StartPages(m_owner.m_hWnd, arOne, FALSE));
    // The opening transition shows one page, and only when the owner allows it.
    transition.m_bOpeningTransition = TRUE;
    EXPECT_FALSE(transition.StartPages(m_owner.m_hWnd, arOne, FALSE));
    EXPECT_FALSE(transition.m_bOpeningTransition);
    EXPECT_FALSE(transition.IsRunning());
    EXPECT_EQ(transition.m_nFinished, 0);
}

TEST_F(PageTransitionTest, OwnerDrivenSlideCapturesHidesDrawsAndStops)
{
    CCountingTransition transition;
    transition.m_nEffect = CKVXPPageTransition::EffectSlide;
    transition.m_bAnimated = FALSE;
    ASSERT_TRUE(transition.StartPages(m_owner.m_hWnd, m_arPages, FALSE));
    EXPECT_TRUE(transition.IsRunning());
    EXPECT_EQ(transition.m_Snapshots.GetCount(), 3);
    EXPECT_EQ(transition.m_rect, CRect(10, 10, 110, 90));
    EXPECT_EQ(transition.m_nMaxOffset, 200);
    EXPECT_FALSE(m_pages[0].IsWindowVisible());

    CTestSurface surface(300, 200, RGB(0, 0, 0));
    transition.m_nOffset = 50;
    transition.Draw(&surface.m_dc);
    EXPECT_EQ(surface.Pixel(20, 20), RGB(255, 255, 255)); // a white page covers the rectangle
    EXPECT_EQ(surface.Pixel(5, 5), RGB(0, 0, 0));         // nothing outside it

    transition.Stop(TRUE);
    EXPECT_FALSE(transition.IsRunning());
    EXPECT_EQ(transition.m_nFinished, 1);
    EXPECT_EQ(transition.m_Snapshots.GetCount(), 0);
    transition.Stop(TRUE); // idle: nothing more to tell
    EXPECT_EQ(transition.m_nFinished, 1);
}

TEST_F(PageTransitionTest, EffectsCaptureEveryPageOrOnlyTheEnds)
{
    struct Case
    {
        int nEffect;
        int nImages;
    };
    const Case cases[] = {{CKVXPPageTransition::EffectSlide, 3},
                          {CKVXPPageTransition::EffectSlideFirstLast, 2},
                          {CKVXPPageTransition::EffectVerticalSlide, 3},
                          {CKVXPPageTransition::EffectVerticalFirstLast, 2}};
    for (const Case& c : cases)
    {
        CCountingTransition transition;
        transition.m_nEffect = c.nEffect;
        // Animated effects need the offset animation, which the transition alone cannot run.
        EXPECT_FALSE(transition.StartPages(m_owner.m_hWnd, m_arPages, FALSE)) << "effect " << c.nEffect;
        EXPECT_FALSE(transition.IsRunning());
        EXPECT_EQ(transition.m_nFinished, 1) << "effect " << c.nEffect; // the owner hears of the failed start
        EXPECT_EQ(transition.m_Snapshots.GetCount(), 0);
        m_pages[0].ShowWindow(SW_SHOWNA);

        EXPECT_EQ(CKVXPPageTransition::CapturesEveryPage(c.nEffect), c.nImages == 3);

        // Driven by its owner every effect reads as the slide through every page.
        transition.m_bAnimated = FALSE;
        ASSERT_TRUE(transition.StartPages(m_owner.m_hWnd, m_arPages, FALSE));
        EXPECT_EQ(transition.GetEffect(), CKVXPPageTransition::EffectSlide);
        EXPECT_EQ(transition.m_Snapshots.GetCount(), 3) << "effect " << c.nEffect;
        transition.Stop(FALSE);
        m_pages[0].ShowWindow(SW_SHOWNA);
    }
}

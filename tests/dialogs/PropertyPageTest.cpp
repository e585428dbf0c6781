#include "dialogs/PropertyPage.h"

#include "dialogs/ControlsLayout.h"
#include "dialogs/PropertySheet.h"
#include "mfc/mfc.h"
#include "tests/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace
{
constexpr UINT kPageTemplate = 9750;
constexpr UINT kSecondPageTemplate = 9751;
constexpr UINT kPageLabelId = 9760;
constexpr UINT kPageEditId = 9761;
constexpr UINT kGroupId = 9762;
constexpr COLORREF kHeaderColor = RGB(255, 0, 255);
constexpr UINT kMsgThrow = WM_APP + 21;

// Opens the protected parts the tests drive: the gesture handlers and the kill-activation count.
class CProbePage : public CKVXPPropertyPage
{
public:
    explicit CProbePage(UINT nTemplate = kPageTemplate) : CKVXPPropertyPage(nTemplate) {}
    using CKVXPPropertyPage::HandlePanGesture;
    using CKVXPPropertyPage::OnGestureSequenceBegin;
    using CKVXPPropertyPage::OnGestureSequenceEnd;

    BOOL OnKillActive() override
    {
        ++m_nKillActiveCalls;
        return CKVXPPropertyPage::OnKillActive();
    }
    int m_nKillActiveCalls = 0;

protected:
    afx_msg LRESULT OnThrow(WPARAM, LPARAM) { throw std::runtime_error("page handler failed"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CProbePage, CKVXPPropertyPage)
    ON_MESSAGE(kMsgThrow, OnThrow)
END_MESSAGE_MAP()

// Paints header bands in one colour and keeps drag requests instead of starting the system's move loop.
class CProbeSheet : public CKVXPPropertySheet
{
public:
    CProbeSheet() : CKVXPPropertySheet(L"Pages") {}

    void OnPaintPageHeader(CDC* pDC, int nPage, CRect rect) override
    {
        ++m_nHeaderPaints;
        m_nHeaderPage = nPage;
        pDC->FillSolidRect(rect, kHeaderColor);
    }

    int m_nHeaderPaints = 0;
    int m_nHeaderPage = -1;
    int m_nCaptionDrags = 0;
    CPoint m_ptDrag;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_NCLBUTTONDOWN && wParam == HTCAPTION)
        {
            ++m_nCaptionDrags;
            m_ptDrag = CPoint(lParam);
            return 0;
        }
        return CKVXPPropertySheet::WindowProc(message, wParam, lParam);
    }
};

CRect ChildRect(CWnd& parent, UINT nId)
{
    CRect rect;
    parent.GetDlgItem(static_cast<int>(nId))->GetWindowRect(rect);
    parent.ScreenToClient(rect);
    return rect;
}

// Where the page's children stand in a sheet that adds nothing above them.
struct CTemplatePositions
{
    CRect rectLabel, rectEdit, rectGroup;
};

CTemplatePositions MeasureInPlainSheet()
{
    CTemplatePositions positions;
    CPropertySheet sheet(L"Plain");
    CProbePage page;
    sheet.AddPage(&page);
    if (!sheet.Create())
        return positions;
    positions.rectLabel = ChildRect(page, kPageLabelId);
    positions.rectEdit = ChildRect(page, kPageEditId);
    positions.rectGroup = ChildRect(page, kGroupId);
    sheet.DestroyWindow();
    return positions;
}

class PropertyPageTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        if (m_sheet.GetSafeHwnd() != nullptr)
            m_sheet.DestroyWindow();
        PumpPendingMessages();
    }

    void CreateSheet()
    {
        m_sheet.AddPage(&m_page);
        m_sheet.AddPage(&m_second);
        ASSERT_TRUE(m_sheet.Create());
        m_sheet.ShowWindow(SW_SHOWNA);
        PumpPendingMessages();
        ASSERT_NE(m_page.GetSafeHwnd(), nullptr);
    }

    CProbeSheet m_sheet;
    CProbePage m_page;
    CProbePage m_second{kSecondPageTemplate};
};
} // namespace

TEST(PropertyPageDataTest, DefaultsAndBadge)
{
    CKVXPPropertyPage page(kPageTemplate);
    EXPECT_EQ(page.m_nImage, -1);
    EXPECT_EQ(page.m_nSelectedImage, -1);
    EXPECT_EQ(page.GetBadgeNumber(), 0);
    EXPECT_EQ(page.GetBadgeColor(), CKVXPPropertyPage::kDefaultBadgeColor);
    EXPECT_TRUE(page.GetHeaderBand().IsRectEmpty());
    EXPECT_EQ(page.m_Impl.GetOwner(), &page);

    page.SetBadge(7, RGB(200, 0, 0));
    EXPECT_EQ(page.GetBadgeNumber(), 7);
    EXPECT_EQ(page.GetBadgeColor(), RGB(200, 0, 0));
    page.SetBadge(0);
    EXPECT_EQ(page.GetBadgeColor(), CKVXPPropertyPage::kDefaultBadgeColor);

    CObject* pCreated = RUNTIME_CLASS(CKVXPPropertyPage)->CreateObject();
    ASSERT_NE(pCreated, nullptr);
    EXPECT_TRUE(pCreated->IsKindOf(RUNTIME_CLASS(CPropertyPage)));
    delete pCreated;
}

TEST(PropertyPageDataTest, TheIconDiesWithThePageThePageImageDoesNot)
{
    const BYTE andMask[4 * 32] = {};
    const BYTE xorMask[4 * 32] = {};
    HICON hFirst = ::CreateIcon(nullptr, 32, 32, 1, 1, andMask, xorMask);
    HICON hSecond = ::CreateIcon(nullptr, 32, 32, 1, 1, andMask, xorMask);
    ASSERT_NE(hFirst, nullptr);
    ASSERT_NE(hSecond, nullptr);
    CKVXPImageStrip image;
    {
        CKVXPPropertyPage page(kPageTemplate);
        page.SetIcon(hFirst);
        page.SetIcon(hSecond); // the replaced icon goes at once
        EXPECT_FALSE(::DestroyIcon(hFirst));
        page.SetPageImage(&image, CRect(0, 0, 10, 10));
        EXPECT_EQ(page.GetIcon(), hSecond);
    }
    EXPECT_FALSE(::DestroyIcon(hSecond));
    EXPECT_EQ(image.GetCount(), 0); // untouched and still usable
}

TEST(PropertyPageStandaloneTest, InAPlainSheetItIsAThemedPageWithoutSheetFeatures)
{
    CPropertySheet sheet(L"Plain");
    CProbePage page;
    page.UseVisualManagerLook(TRUE);
    sheet.AddPage(&page);
    ASSERT_TRUE(sheet.Create());
    PumpPendingMessages();
    EXPECT_EQ(page.GetParentLibrarySheet(), nullptr);
    EXPECT_TRUE(page.GetHeaderBand().IsRectEmpty());
    EXPECT_TRUE(page.IsVisualManagerLook());
    EXPECT_TRUE(page.ClipsChildren());

    // No sheet to swipe: the pan is not taken and no over-pan is reported.
    CSize sizeOverPan(0, 0);
    page.OnGestureSequenceBegin();
    EXPECT_FALSE(page.HandlePanGesture(CPoint(100, 10), CPoint(40, 10), sizeOverPan));
    page.OnGestureSequenceEnd();
    EXPECT_EQ(sizeOverPan, CSize(0, 0));
    sheet.DestroyWindow();
}

TEST_F(PropertyPageTest, HeaderBandIsPaintedByTheSheetAndTheControlsMoveBelowIt)
{
    const CTemplatePositions plain = MeasureInPlainSheet();
    ASSERT_FALSE(plain.rectEdit.IsRectEmpty());

    m_sheet.SetPageHeaderHeight(20);
    CreateSheet();
    EXPECT_EQ(ChildRect(m_page, kPageLabelId), plain.rectLabel + CPoint(0, 20));
    EXPECT_EQ(ChildRect(m_page, kPageEditId), plain.rectEdit + CPoint(0, 20));
    EXPECT_EQ(ChildRect(m_page, kGroupId), plain.rectGroup + CPoint(0, 20));

    CRect rectClient;
    m_page.GetClientRect(rectClient);
    EXPECT_EQ(m_page.GetHeaderBand(), CRect(0, 0, rectClient.right, 20));

    CTestSurface surface(rectClient.Width(), rectClient.Height(), RGB(1, 2, 3));
    m_page.SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(surface.m_dc.GetSafeHdc()), 0);
    EXPECT_GE(m_sheet.m_nHeaderPaints, 1);
    EXPECT_EQ(m_sheet.m_nHeaderPage, 0);
    EXPECT_EQ(surface.Pixel(2, 2), kHeaderColor);
    EXPECT_EQ(surface.Pixel(rectClient.right - 2, 19), kHeaderColor);
    EXPECT_NE(surface.Pixel(2, 21), kHeaderColor);
    EXPECT_NE(surface.Pixel(2, 21), RGB(1, 2, 3)); // the rest of the page is erased too
}

TEST_F(PropertyPageTest, AOnePixelSeparatorMovesNothingAndIsNotPaintedByThePage)
{
    const CTemplatePositions plain = MeasureInPlainSheet();
    m_sheet.SetPageHeaderHeight(1);
    CreateSheet();
    EXPECT_EQ(ChildRect(m_page, kPageEditId), plain.rectEdit);

    CRect rectClient;
    m_page.GetClientRect(rectClient);
    CTestSurface surface(rectClient.Width(), rectClient.Height(), RGB(1, 2, 3));
    m_sheet.m_nHeaderPaints = 0;
    m_page.SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(surface.m_dc.GetSafeHdc()), 0);
    EXPECT_EQ(m_sheet.m_nHeaderPaints, 0);
    EXPECT_NE(surface.Pixel(2, 0), kHeaderColor);
}

TEST_F(PropertyPageTest, PressOnTheBareAreaDragsTheSheetOnlyWhenAllowed)
{
    CreateSheet();
    const CPoint ptBare(5, 5); // left of every control
    const LPARAM lParamBare = MAKELPARAM(ptBare.x, ptBare.y);

    m_page.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, lParamBare);
    EXPECT_EQ(m_sheet.m_nCaptionDrags, 0);

    m_sheet.SetClientAreaDrag(TRUE);
    m_page.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, lParamBare);
    ASSERT_EQ(m_sheet.m_nCaptionDrags, 1);
    CPoint ptScreen = ptBare;
    m_page.ClientToScreen(&ptScreen);
    EXPECT_EQ(m_sheet.m_ptDrag, ptScreen);

    // A press on an information tip's icon is the tip's, not a drag.
    CWnd* pEdit = m_page.GetDlgItem(static_cast<int>(kPageEditId));
    ASSERT_TRUE(m_page.m_Impl.AttachInfoTip(pEdit, L"Tip\nMore"));
    m_page.m_Impl.RepositionInfoTips(FALSE);
    const CKVXPInfoTip* pTip = m_page.m_Impl.FindInfoTip(pEdit->GetSafeHwnd());
    ASSERT_NE(pTip, nullptr);
    ASSERT_FALSE(pTip->m_rectIcon.IsRectEmpty());
    const CPoint ptTip = pTip->m_rectIcon.CenterPoint();
    m_page.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptTip.x, ptTip.y));
    EXPECT_EQ(m_sheet.m_nCaptionDrags, 1);
}

TEST_F(PropertyPageTest, SwipeLeftPastHalfAPageMovesTheSheetToTheNextPage)
{
    m_sheet.EnableSwipeNavigation(TRUE);
    CreateSheet();
    ASSERT_EQ(m_sheet.GetActiveIndex(), 0);
    CRect rectClient;
    m_page.GetClientRect(rectClient);

    m_page.OnGestureSequenceBegin();
    CSize sizeOverPan(0, 0);
    const CPoint ptStart(rectClient.right - 5, 20);
    const CPoint ptEnd(ptStart.x - rectClient.Width() * 3 / 4, 20);
    EXPECT_TRUE(m_page.HandlePanGesture(ptStart, ptEnd, sizeOverPan));
    EXPECT_EQ(sizeOverPan, CSize(0, 0));
    m_page.OnGestureSequenceEnd();

    const DWORD dwStart = ::GetTickCount();
    while (m_sheet.GetActiveIndex() != 1 && ::GetTickCount() - dwStart < 3000)
    {
        PumpPendingMessages();
        ::Sleep(10);
    }
    EXPECT_EQ(m_sheet.GetActiveIndex(), 1);
}

TEST_F(PropertyPageTest, PanThatCannotMoveTheSheetIsReportedAsOverPan)
{
    m_sheet.EnableSwipeNavigation(TRUE);
    CreateSheet();
    m_page.OnGestureSequenceBegin();
    CSize sizeOverPan(0, 0);
    // Page 0 has nothing before it: dragging right cannot move the pages.
    EXPECT_FALSE(m_page.HandlePanGesture(CPoint(20, 20), CPoint(50, 20), sizeOverPan));
    EXPECT_EQ(sizeOverPan, CSize(30, 0));
    m_page.OnGestureSequenceEnd();
    PumpPendingMessages();
    EXPECT_EQ(m_sheet.GetActiveIndex(), 0);
}

TEST_F(PropertyPageTest, KillActivationBeforeTheSheetIsInitialisedDoesNotReachThePage)
{
    CreateSheet();
    NMHDR nmh{m_sheet.GetSafeHwnd(), 0, static_cast<UINT>(PSN_KILLACTIVE)};
    const int nCallsBefore = m_page.m_nKillActiveCalls;

    m_sheet.m_bInitialized = FALSE;
    EXPECT_EQ(m_page.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&nmh)), 0);
    EXPECT_EQ(m_page.m_nKillActiveCalls, nCallsBefore);

    m_sheet.m_bInitialized = TRUE;
    m_page.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&nmh));
    EXPECT_EQ(m_page.m_nKillActiveCalls, nCallsBefore + 1);
}

TEST_F(PropertyPageTest, AFailingHandlerAnswersZeroInsteadOfUnwinding)
{
    CreateSheet();
    EXPECT_EQ(m_page.SendMessage(kMsgThrow), 0);
    EXPECT_TRUE(::IsWindow(m_page.GetSafeHwnd()));
}

TEST_F(PropertyPageTest, ClipsChildrenFollowsTheSheet)
{
    m_sheet.m_bClipChildren = FALSE;
    EXPECT_TRUE(m_page.ClipsChildren()); // not in a library sheet yet
    CreateSheet();
    EXPECT_FALSE(m_page.ClipsChildren());
    m_sheet.m_bClipChildren = TRUE;
    EXPECT_TRUE(m_page.ClipsChildren());
}

TEST_F(PropertyPageTest, PagesFollowTheSheetsControlsLayout)
{
    m_sheet.EnableControlsLayout(TRUE, RUNTIME_CLASS(CKVXPStaticLayout), TRUE, FALSE);
    CreateSheet();
    CKVXPControlsLayout* pLayout = m_page.m_Impl.GetControlsLayout();
    ASSERT_NE(pLayout, nullptr);
    EXPECT_TRUE(pLayout->IsKindOf(RUNTIME_CLASS(CKVXPStaticLayout)));
    EXPECT_EQ(pLayout->GetHostWnd(), &m_page);
    EXPECT_FALSE(m_page.m_Impl.m_bSizeGrip);
    EXPECT_EQ(m_page.GetStyle() & (WS_CLIPSIBLINGS | WS_CLIPCHILDREN),
              static_cast<DWORD>(WS_CLIPSIBLINGS | WS_CLIPCHILDREN));
    // With clipping a group box lets the page's background show through.
    EXPECT_TRUE(m_page.GetDlgItem(static_cast<int>(kGroupId))->GetExStyle() & WS_EX_TRANSPARENT);
}

TEST_F(PropertyPageTest, WithANavigationColumnTheBandRunsToTheSheetsRightFrameEdge)
{
    m_sheet.SetNavigationLook(CKVXPPropertySheet::LookList);
    m_sheet.SetPageHeaderHeight(20);
    CreateSheet();
    CRect rectSheet;
    m_sheet.GetWindowRect(rectSheet);
    m_page.ScreenToClient(rectSheet);
    const int nFrame = ::GetSystemMetrics(SM_CXDLGFRAME); // tests run at 96 DPI
    const CRect rectBand = m_page.GetHeaderBand();
    EXPECT_EQ(rectBand.top, 0);
    EXPECT_EQ(rectBand.bottom, 20);
    EXPECT_EQ(rectBand.right, rectSheet.right - nFrame);
}

TEST_F(PropertyPageTest, BackstagePageDrawsItsPictureOverTheManagersFill)
{
    CKVXPImageStrip picture;
    void* pBits = nullptr;
    HBITMAP hbm = CreateTestDib(8, 8, &pBits);
    ASSERT_NE(hbm, nullptr);
    std::fill_n(static_cast<DWORD*>(pBits), 64, 0xFF0080FFu); // opaque RGB(0, 128, 255)
    CSize sizeImage(8, 8);
    ASSERT_TRUE(picture.AttachBitmap(hbm, &sizeImage)); // the strip owns the bitmap now

    m_sheet.UseVisualManagerLook(TRUE); // the sheet hands its look to the pages it adds
    CreateSheet();
    ASSERT_TRUE(m_page.IsVisualManagerLook());
    m_page.m_Impl.SetBackstageMode();
    m_page.SetPageImage(&picture, CRect(10, 10, 18, 18));
    CRect rectClient;
    m_page.GetClientRect(rectClient);
    CTestSurface surface(rectClient.Width(), rectClient.Height(), RGB(1, 2, 3));
    m_page.SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(surface.m_dc.GetSafeHdc()), 0);
    EXPECT_EQ(surface.Pixel(14, 14), RGB(0, 128, 255));
    EXPECT_NE(surface.Pixel(2, 2), RGB(1, 2, 3));
    EXPECT_NE(surface.Pixel(2, 2), RGB(0, 128, 255));
}

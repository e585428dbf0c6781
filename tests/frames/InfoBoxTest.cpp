#include "frames/InfoBox.h"

#include "core/Utilities.h"
#include "mfc/mfc.h"
#include "tests/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
constexpr COLORREF kBack = RGB(255, 255, 0);
constexpr COLORREF kBorder = RGB(255, 0, 0);
constexpr COLORREF kText = RGB(0, 0, 0);
constexpr COLORREF kLink = RGB(0, 0, 255);
constexpr COLORREF kAccent = RGB(0, 128, 0);
constexpr COLORREF kPage = RGB(255, 255, 255);

BOOL IsDark(COLORREF clr)
{
    return std::max({GetRValue(clr), GetGValue(clr), GetBValue(clr)}) < 110;
}

int CountDark(CTestSurface& surface, const CRect& rect)
{
    int nCount = 0;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            nCount += IsDark(surface.Pixel(x, y)) ? 1 : 0;
    return nCount;
}

// The rows that hold dark (text) pixels inside the columns.
std::vector<int> DarkRows(CTestSurface& surface, int left, int right)
{
    std::vector<int> rows;
    for (int y = 0; y < surface.Height(); ++y)
        if (CountDark(surface, CRect(left, y, right, y + 1)) > 0)
            rows.push_back(y);
    return rows;
}

// The columns spanned by dark pixels within the rows.
CRect TextExtent(CTestSurface& surface, int top, int bottom)
{
    CRect rect(surface.Width(), top, 0, bottom);
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < surface.Width(); ++x)
            if (IsDark(surface.Pixel(x, y)))
            {
                rect.left = std::min(static_cast<int>(rect.left), x);
                rect.right = std::max(static_cast<int>(rect.right), x + 1);
            }
    return rect;
}

void UseFixedLook(CKVXPInfoBoxImpl& box)
{
    box.SetColors(kBack, kText, kBorder, kLink);
    box.SetMargins(10, 10, 10, 10);
    box.SetFont(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)));
}

// A top-level window that records the link notifications it receives.
class CLinkOwner : public CFrameWnd
{
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == KVXM_INFOBOX_LINK_CLICKED)
        {
            ++m_nCalls;
            m_nId = static_cast<int>(wParam);
            m_bHasTarget = lParam != 0;
            m_strTarget = lParam != 0 ? CString(reinterpret_cast<LPCWSTR>(lParam)) : CString();
            return 0;
        }
        return CFrameWnd::WindowProc(message, wParam, lParam);
    }

    int m_nCalls = 0;
    int m_nId = 0;
    BOOL m_bHasTarget = FALSE;
    CString m_strTarget;
};

class InfoBoxWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pOwner = new CLinkOwner;
        ASSERT_TRUE(m_pOwner->Create(nullptr, L"Info box test", WS_POPUP | WS_VISIBLE, CRect(0, 0, 420, 320)));
    }

    void TearDown() override
    {
        if (m_pOwner != nullptr && m_pOwner->GetSafeHwnd() != nullptr)
            m_pOwner->DestroyWindow();
    }

    CLinkOwner* m_pOwner = nullptr;
};

void Click(CWnd* pWnd, CPoint point)
{
    const LPARAM lParam = MAKELPARAM(point.x, point.y);
    pWnd->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, lParam);
    pWnd->SendMessage(WM_LBUTTONUP, 0, lParam);
}
} // namespace

TEST(InfoBoxLayout, CaptionAboveBodyInsideTheMargins)
{
    CTestSurface surface(300, 200, kPage);
    CKVXPInfoBoxImpl box;
    UseFixedLook(box);
    box.SetAlignment(0, 0);
    const CRect rectFrame = box.Draw(&surface.m_dc, CRect(0, 0, 300, 200), L"Body line", L"  Caption  ");

    EXPECT_EQ(rectFrame.TopLeft(), CPoint(0, 0));
    EXPECT_EQ(surface.Pixel(0, 0), kBorder);
    EXPECT_EQ(surface.Pixel(rectFrame.right - 1, rectFrame.bottom - 1), kBorder);
    EXPECT_EQ(surface.Pixel(5, 5), kBack);
    EXPECT_EQ(surface.Pixel(rectFrame.right + 2, 5), kPage);
    EXPECT_EQ(box.GetTextLeft(), 10);

    // The margins stay free of text; the caption's rows come first, then a gap, then the body's.
    EXPECT_EQ(CountDark(surface, CRect(1, 1, rectFrame.right - 1, 10)), 0);
    EXPECT_EQ(CountDark(surface, CRect(1, 1, 10, rectFrame.bottom - 1)), 0);
    const std::vector<int> rows = DarkRows(surface, 10, rectFrame.right - 10);
    ASSERT_FALSE(rows.empty());
    EXPECT_GE(rows.front(), 10);
    int nGaps = 0;
    for (size_t i = 1; i < rows.size(); ++i)
        nGaps += rows[i] - rows[i - 1] > 1 ? 1 : 0;
    EXPECT_EQ(nGaps, 1);
    EXPECT_LT(rows.back(), rectFrame.bottom - 10);
}

TEST(InfoBoxLayout, EmptyCaptionStartsTheBodyAtTheTopMargin)
{
    CTestSurface surface(300, 200, kPage);
    CKVXPInfoBoxImpl box;
    UseFixedLook(box);
    box.SetAlignment(0, 0);
    const CRect rectWith = box.Draw(&surface.m_dc, CRect(0, 0, 300, 200), L"Body", L"Caption", nullptr, TRUE);
    const CRect rectWithout = box.Draw(&surface.m_dc, CRect(0, 0, 300, 200), L"Body", L"   ");
    EXPECT_GT(rectWith.Height(), rectWithout.Height());
    const std::vector<int> rows = DarkRows(surface, 10, rectWithout.right - 10);
    ASSERT_FALSE(rows.empty());
    EXPECT_LE(rows.front(), 10 + 4);
}

TEST(InfoBoxLayout, AccentStripOnEitherSide)
{
    for (BOOL bLeft : {TRUE, FALSE})
    {
        SCOPED_TRACE(bLeft);
        CTestSurface surface(300, 120, kPage);
        CKVXPInfoBoxImpl box;
        UseFixedLook(box);
        box.SetAlignment(0, 0);
        box.SetAccent(kAccent, 5, bLeft);
        const CRect rectFrame = box.Draw(&surface.m_dc, CRect(0, 0, 300, 120), L"Accented text", L"Caption");
        const int yMid = rectFrame.CenterPoint().y;
        const int xStrip = bLeft ? rectFrame.left + 2 : rectFrame.right - 3;
        EXPECT_EQ(surface.Pixel(xStrip, yMid), kAccent);
        EXPECT_EQ(surface.Pixel(rectFrame.CenterPoint().x, rectFrame.top + 2), kBack);
        // The margin keeps the text clear of the strip.
        if (bLeft)
        {
            EXPECT_EQ(box.GetTextLeft(), rectFrame.left + 15);
            EXPECT_EQ(CountDark(surface, CRect(rectFrame.left + 5, 1, rectFrame.left + 15, rectFrame.bottom - 1)), 0);
        }
        else
        {
            EXPECT_EQ(box.GetTextLeft(), rectFrame.left + 10);
            EXPECT_EQ(CountDark(surface, CRect(rectFrame.right - 15, 1, rectFrame.right - 5, rectFrame.bottom - 1)), 0);
        }
    }
}

TEST(InfoBoxLayout, MarginsAndAlignmentPlaceTheFrame)
{
    struct Case
    {
        int nHorz;
        int nVert;
        CRect rectMargins;
    };
    const Case cases[] = {
        {0, 0, CRect(10, 10, 10, 10)}, {6, 6, CRect(10, 10, 10, 10)}, {8, 8, CRect(10, 10, 10, 10)},
        {-1, -1, CRect(-1, -1, -1, -1)}, {0, 8, CRect(4, 20, 30, 2)}, {2, 0, CRect(0, 0, 0, 0)},
    };
    const CRect rect(20, 10, 420, 310);
    CTestSurface surface(440, 320, kPage);
    CKVXPInfoBoxImpl reference;
    UseFixedLook(reference);
    reference.SetMargins(0, 0, 0, 0);
    reference.SetAlignment(0, 0);
    const CRect rectBare = reference.Draw(&surface.m_dc, rect, L"Some text", CString(), nullptr, TRUE);

    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.nHorz << "/" << c.nVert << " margins " << c.rectMargins.left << ","
                                        << c.rectMargins.top << "," << c.rectMargins.right << ","
                                        << c.rectMargins.bottom);
        CKVXPInfoBoxImpl box;
        UseFixedLook(box);
        box.SetMargins(c.rectMargins.left, c.rectMargins.top, c.rectMargins.right, c.rectMargins.bottom);
        box.SetAlignment(c.nHorz, c.nVert);
        const CRect rectFrame = box.Draw(&surface.m_dc, rect, L"Some text", CString());
        const CRect m(c.rectMargins.left < 0 ? 10 : c.rectMargins.left, c.rectMargins.top < 0 ? 10 : c.rectMargins.top,
                      c.rectMargins.right < 0 ? 10 : c.rectMargins.right,
                      c.rectMargins.bottom < 0 ? 10 : c.rectMargins.bottom);
        EXPECT_EQ(rectFrame.Width(), rectBare.Width() + m.left + m.right);
        EXPECT_EQ(rectFrame.Height(), rectBare.Height() + m.top + m.bottom);
        EXPECT_EQ(box.GetTextLeft(), rectFrame.left + m.left);

        const int nHorz = c.nHorz == -1 ? 6 : c.nHorz;
        const int nVert = c.nVert == -1 ? 6 : c.nVert;
        if (nHorz == 0)
            EXPECT_EQ(rectFrame.left, rect.left);
        else if (nHorz == 6)
            EXPECT_LE(abs((rectFrame.left - rect.left) - (rect.right - rectFrame.right)), 1);
        else
            EXPECT_EQ(rectFrame.right, rect.right);
        if (nVert == 0)
            EXPECT_EQ(rectFrame.top, rect.top);
        else if (nVert == 6)
            EXPECT_LE(abs((rectFrame.top - rect.top) - (rect.bottom - rectFrame.bottom)), 1);
        else
            EXPECT_EQ(rectFrame.bottom, rect.bottom);
    }
}

TEST(InfoBoxLayout, TextAlignmentFollowsTheHorizontalCode)
{
    // 2 puts the texts right, 6 centres them, 0 leaves them left. Two lines: the long one sets the block's
    // width, the short one shows where the texts go inside it.
    const struct
    {
        int nAlign;
        int nSide; // -1 left, 0 centre, 1 right
    } cases[] = {{0, -1}, {2, 1}, {6, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.nAlign);
        CTestSurface surface(300, 100, kPage);
        CKVXPInfoBoxImpl box;
        UseFixedLook(box);
        box.SetAlignment(c.nAlign, 0);
        box.Draw(&surface.m_dc, CRect(0, 0, 300, 100), L"WWWWWWWWWWWWWWWW\r\nii", CString());
        const std::vector<int> rows = DarkRows(surface, 1, 299);
        ASSERT_FALSE(rows.empty());
        size_t nSplit = 0;
        for (size_t i = 1; i < rows.size() && nSplit == 0; ++i)
            if (rows[i] - rows[i - 1] > 1)
                nSplit = i;
        ASSERT_GT(nSplit, 0u);
        const CRect wide = TextExtent(surface, rows.front(), rows[nSplit - 1] + 1);
        const CRect narrow = TextExtent(surface, rows[nSplit], rows.back() + 1);
        if (c.nSide < 0)
            EXPECT_LE(abs(narrow.left - wide.left), 2);
        else if (c.nSide > 0)
            EXPECT_LE(abs(narrow.right - wide.right), 2);
        else
            EXPECT_LE(abs(narrow.CenterPoint().x - wide.CenterPoint().x), 2);
        EXPECT_GT(wide.Width(), 3 * narrow.Width());
    }
}

TEST(InfoBoxMarkup, LinkTextAndTargetAreEscaped)
{
    CKVXPInfoBoxImpl box;
    EXPECT_EQ(box.BuildMarkup(L"Body"), CString(L"Body"));
    box.SetLink(L"Tom & <Jerry> \"show\"", L"http://x/?a=1&b=\"2\"<>");
    EXPECT_EQ(box.BuildMarkup(L"Body"),
              CString(L"Body\r\n\r\n<a href=\"http://x/?a=1&amp;b=&quot;2&quot;&lt;&gt;\">"
                      L"Tom &amp; &lt;Jerry&gt; &quot;show&quot;</a>"));
    box.SetLink(L"More", CString());
    EXPECT_EQ(box.BuildMarkup(L"Body"), CString(L"Body\r\n\r\n<a>More</a>"));

    // A link text full of markup characters stays one link after the body's own.
    CTestSurface surface(300, 200, kPage);
    UseFixedLook(box);
    box.m_bMarkup = TRUE;
    box.SetLink(L"a <b> c", L"t\">x");
    box.Draw(&surface.m_dc, CRect(0, 0, 300, 200), L"See <a href=\"first\">this</a> now", CString());
    EXPECT_EQ(box.GetLinkText().GetLinkCount(), 2);
    CString strTarget;
    ASSERT_TRUE(box.GetLinkText().GetLinkTarget(0, strTarget));
    EXPECT_EQ(strTarget, CString(L"first"));
    EXPECT_TRUE(box.GetLinkRect().IsRectEmpty());
}

TEST_F(InfoBoxWindowTest, ControlLinkClickReachesTheOwner)
{
    struct Case
    {
        BOOL bMarkup;
        LPCWSTR lpszBody;
        LPCWSTR lpszLink;
        LPCWSTR lpszTarget;
        int nLink; // link of the helper to click, -1: the trailing link rectangle
        BOOL bHasTarget;
        LPCWSTR lpszExpected;
    };
    const Case cases[] = {
        {FALSE, L"Plain body text", L"Read more", L"https://example.com/a?b=1&c=2", -1, TRUE,
         L"https://example.com/a?b=1&c=2"},
        {FALSE, L"Plain body text", L"Read more", L"", -1, FALSE, L""},
        {TRUE, L"Body with <a href=\"inner\">a link</a> inside", L"", L"", 0, TRUE, L"inner"},
        {TRUE, L"Body with <a href=\"inner\">a link</a>", L"Trailing", L"t&\"q\"", 1, TRUE, L"t&\"q\""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.lpszBody);
        CKVXPInfoBoxCtrl ctrl;
        ASSERT_TRUE(ctrl.Create(L"", WS_CHILD | WS_VISIBLE, CRect(10, 10, 410, 210), m_pOwner, 1234));
        CKVXPInfoBoxImpl& box = ctrl.GetInfoBox();
        box.m_bMarkup = c.bMarkup;
        box.SetLink(c.lpszLink, c.lpszTarget);
        box.SetAlignment(0, 0);
        ctrl.SetContent(c.lpszBody, FALSE);
        ctrl.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);

        CRect rectLink = c.nLink < 0 ? box.GetLinkRect() : box.GetLinkText().GetLinkRect(c.nLink, 0);
        ASSERT_FALSE(rectLink.IsRectEmpty());
        m_pOwner->m_nCalls = 0;
        Click(&ctrl, rectLink.CenterPoint());
        EXPECT_EQ(m_pOwner->m_nCalls, 1);
        EXPECT_EQ(m_pOwner->m_nId, 1234);
        EXPECT_EQ(m_pOwner->m_bHasTarget, c.bHasTarget);
        EXPECT_EQ(m_pOwner->m_strTarget, CString(c.lpszExpected));

        // A click beside every link sends nothing.
        m_pOwner->m_nCalls = 0;
        CRect rectClient;
        ctrl.GetClientRect(rectClient);
        Click(&ctrl, CPoint(rectClient.right - 2, rectClient.bottom - 2));
        EXPECT_EQ(m_pOwner->m_nCalls, 0);
        ctrl.DestroyWindow();
    }
}

TEST_F(InfoBoxWindowTest, ControlContentTextAndGetText)
{
    CKVXPInfoBoxCtrl ctrl;
    ASSERT_TRUE(ctrl.Create(L"Window text", WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 100), m_pOwner, 5));
    CString str;
    ctrl.GetWindowText(str);
    EXPECT_EQ(str, CString(L"Window text"));

    ctrl.SetContent(L"Hello world");
    ctrl.GetWindowText(str);
    EXPECT_EQ(str, CString(L"Hello world"));
    const struct
    {
        int nBuffer;
        LPCWSTR lpszExpected;
    } cases[] = {{6, L"Hello"}, {1, L""}, {64, L"Hello world"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.nBuffer);
        WCHAR buffer[64];
        wmemset(buffer, L'#', 64);
        const LRESULT lResult = ctrl.SendMessage(WM_GETTEXT, c.nBuffer, reinterpret_cast<LPARAM>(buffer));
        EXPECT_STREQ(buffer, c.lpszExpected);
        EXPECT_EQ(lResult, static_cast<LRESULT>(lstrlenW(c.lpszExpected)));
        if (c.nBuffer < 64)
        {
            EXPECT_EQ(buffer[c.nBuffer], L'#');
        }
    }

    // A new window text replaces the content.
    ctrl.SetWindowText(L"Fresh");
    EXPECT_TRUE(ctrl.GetContent().IsEmpty());
    ctrl.GetWindowText(str);
    EXPECT_EQ(str, CString(L"Fresh"));
    ctrl.DestroyWindow();
}

TEST_F(InfoBoxWindowTest, ControlFocusMarksTheTrailingLink)
{
    CKVXPInfoBoxCtrl ctrl;
    ASSERT_TRUE(ctrl.Create(L"Body", WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 150), m_pOwner, 6));
    ctrl.GetInfoBox().SetLink(L"Open", L"x");
    ctrl.SetFocus();
    EXPECT_TRUE(ctrl.GetInfoBox().m_bLinkFocused);
    EXPECT_TRUE(ctrl.GetInfoBox().GetLinkText().HasFocus());
    m_pOwner->SetFocus();
    EXPECT_FALSE(ctrl.GetInfoBox().m_bLinkFocused);
    EXPECT_FALSE(ctrl.GetInfoBox().GetLinkText().HasFocus());
    ctrl.DestroyWindow();
}

namespace
{
class CClickView : public CKVXPInfoBoxView
{
public:
    void OnClickInfoBoxLink(CPoint point) override
    {
        ++m_nClicks;
        m_ptClick = point;
    }
    void OnBeforeDrawInfoBox() override { ++m_nBeforeDraw; }

    int m_nClicks = 0;
    int m_nBeforeDraw = 0;
    CPoint m_ptClick;
};
} // namespace

TEST_F(InfoBoxWindowTest, ViewShowsCaptionAndTextCentred)
{
    EXPECT_TRUE(RUNTIME_CLASS(CKVXPInfoBoxView)->IsDerivedFrom(RUNTIME_CLASS(CView)));
    auto* pView = new CClickView;
    ASSERT_TRUE(pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), m_pOwner, 100));
    constexpr COLORREF kViewBack = RGB(200, 220, 255);
    pView->m_clrBackground = kViewBack;
    pView->SetCaption(L"Paneforge sample application");
    pView->SetText(L"Choose a control on the left to read about it.", FALSE);
    pView->GetInfoBox().SetColors(kBack, kText, kBorder, kLink);

    CTestSurface surface(400, 300, kPage);
    pView->DrawInfoBox(&surface.m_dc, CRect(0, 0, 400, 300));
    EXPECT_EQ(pView->m_nBeforeDraw, 1);
    EXPECT_EQ(pView->GetInfoBox().m_nImageIndex, 5);
    EXPECT_TRUE(pView->GetInfoBox().m_bThemeColors);
    EXPECT_EQ(surface.Pixel(0, 0), kViewBack);
    EXPECT_EQ(surface.Pixel(399, 299), kViewBack);
    EXPECT_EQ(surface.Pixel(200, 150), kBack);

    // The frame is centred: its border lies as far from the left as from the right edge.
    int xLeft = -1;
    int xRight = -1;
    for (int x = 0; x < 400; ++x)
        if (surface.Pixel(x, 150) == kBorder)
        {
            if (xLeft < 0)
                xLeft = x;
            xRight = x;
        }
    ASSERT_GE(xLeft, 0);
    EXPECT_LE(abs(xLeft - (399 - xRight)), 1);
    const std::vector<int> rows = DarkRows(surface, xLeft + 1, xRight);
    ASSERT_FALSE(rows.empty());
    int nGaps = 0;
    for (size_t i = 1; i < rows.size(); ++i)
        nGaps += rows[i] - rows[i - 1] > 1 ? 1 : 0;
    EXPECT_GE(nGaps, 1);

    // A horizontal margin narrows the area on both sides.
    pView->m_nHorzMargin = 150;
    surface.Fill(kPage);
    pView->DrawInfoBox(&surface.m_dc, CRect(0, 0, 400, 300));
    EXPECT_EQ(surface.Pixel(200, 150), kBack);
    EXPECT_EQ(surface.Pixel(140, 150), kViewBack);
    EXPECT_EQ(surface.Pixel(260, 150), kViewBack);
    pView->DestroyWindow();
}

TEST_F(InfoBoxWindowTest, ViewLinkClick)
{
    auto* pView = new CClickView;
    ASSERT_TRUE(pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), m_pOwner, 100));
    pView->SetText(L"Body", FALSE);
    pView->GetInfoBox().SetLink(L"Details", L"details");
    pView->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const CRect rectLink = pView->GetInfoBox().GetLinkRect();
    ASSERT_FALSE(rectLink.IsRectEmpty());

    pView->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(rectLink.CenterPoint().x, rectLink.CenterPoint().y));
    EXPECT_EQ(pView->m_nClicks, 1);
    EXPECT_EQ(pView->m_ptClick, rectLink.CenterPoint());
    pView->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    EXPECT_EQ(pView->m_nClicks, 1);

    pView->DestroyWindow();
}

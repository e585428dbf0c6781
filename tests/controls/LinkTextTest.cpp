#include "controls/LinkText.h"

#include "core/GlobalData.h"
#include "mfc/mfc.h"
#include "tests/TestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
struct ExpectedRun
{
    LPCWSTR lpszText;
    int nLink;
    LPCWSTR lpszTarget;
};

void ExpectRuns(const CKVXPLinkText& text, const std::vector<ExpectedRun>& expected)
{
    ASSERT_EQ(text.GetRunCount(), static_cast<int>(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i)
    {
        SCOPED_TRACE(i);
        const CKVXPLinkRun& run = text.GetRun(static_cast<int>(i));
        EXPECT_EQ(run.m_strText, expected[i].lpszText);
        EXPECT_EQ(run.m_nLink, expected[i].nLink);
        EXPECT_EQ(run.m_strTarget, expected[i].lpszTarget);
        EXPECT_TRUE(run.m_bEnabled);
        EXPECT_FALSE(run.m_bVisited);
    }
}

// A white surface with the GUI font selected, black text on a transparent background.
class CTextSurface : public CTestSurface
{
public:
    CTextSurface(int cx, int cy) : CTestSurface(cx, cy)
    {
        m_hOldFont = ::SelectObject(m_dc.GetSafeHdc(), ::GetStockObject(DEFAULT_GUI_FONT));
        m_dc.SetBkMode(TRANSPARENT);
        m_dc.SetTextColor(RGB(0, 0, 0));
    }
    ~CTextSurface() { ::SelectObject(m_dc.GetSafeHdc(), m_hOldFont); }

    int TextWidth(LPCWSTR lpsz) { return m_dc.GetTextExtent(CString(lpsz)).cx; }
    int LineHeight()
    {
        TEXTMETRICW tm = {};
        ::GetTextMetricsW(m_dc.GetSafeHdc(), &tm);
        return tm.tmHeight + tm.tmExternalLeading;
    }

private:
    HGDIOBJ m_hOldFont;
};

// The largest number of pixels of the colour in one row of the rectangle.
int LongestRow(CTestSurface& surface, const CRect& rect, COLORREF clr)
{
    int nBest = 0;
    for (int y = rect.top; y < rect.bottom; ++y)
        nBest = std::max(nBest, surface.Count(CRect(rect.left, y, rect.right, y + 1), clr));
    return nBest;
}
} // namespace

TEST(LinkTextTest, MarkupParsesIntoRuns)
{
    const struct
    {
        LPCWSTR lpszMarkup;
        std::vector<ExpectedRun> runs;
    } cases[] = {
        {L"Click <a href=\"x\">here</a> now", {{L"Click ", -1, L""}, {L"here", 0, L"x"}, {L" now", -1, L""}}},
        // A markup starting with a tag gives an empty first run; any tag closes the open one.
        {L"<b>Bold</b> <a>link</a>", {{L"", -1, L""}, {L"Bold", -1, L""}, {L" ", -1, L""}, {L"link", 0, L""}}},
        {L"<a href='x'>q</a>", {{L"", -1, L""}, {L"q", 0, L""}}},
        {L"<a title=\"t\" href=\"x\">q</a>", {{L"", -1, L""}, {L"q", 0, L""}}},
        {L"<A HREF=\"U\">X</A> <a  href=\"v\" >Y</a>",
         {{L"", -1, L""}, {L"X", 0, L"U"}, {L" ", -1, L""}, {L"Y", 1, L"v"}}},
        {L"a < b", {{L"a < b", -1, L""}}},
        {L"x <b>y</b> z <a href", {{L"x ", -1, L""}, {L"y", -1, L""}, {L" z ", -1, L""}}},
        {L"one\r\ntwo", {{L"one\ntwo", -1, L""}}},
        {L"<a></a>end", {{L"", -1, L""}, {L"end", -1, L""}}},
        {L"&amp; <a>x</a>", {{L"&amp; ", -1, L""}, {L"x", 0, L""}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(CStringA(c.lpszMarkup).GetString());
        CKVXPLinkText text;
        text.SetMarkup(c.lpszMarkup);
        ExpectRuns(text, c.runs);
        int nLinks = 0;
        for (const ExpectedRun& run : c.runs)
            nLinks += run.nLink >= 0 ? 1 : 0;
        EXPECT_EQ(text.GetLinkCount(), nLinks);
    }
}

TEST(LinkTextTest, MarkupWrittenBackIsEscaped)
{
    const struct
    {
        LPCWSTR lpszMarkup;
        LPCWSTR lpszExpected;
    } cases[] = {
        {L"", L"&nbsp;"},
        {L"a < b", L"a &lt; b"},
        {L"Tom & Jerry > cat", L"Tom &amp; Jerry &gt; cat"},
        {L"See <a href=\"p?a=1&b=2\">R&D</a>", L"See <a href=\"p?a=1&amp;b=2\">R&amp;D</a>"},
        {L"<a href=\"say \"hi\"\">\"x\"</a>", L"<a href=\"say &quot;hi&quot;\">&quot;x&quot;</a>"},
        {L"<a>plain link</a>", L"<a>plain link</a>"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(CStringA(c.lpszMarkup).GetString());
        CKVXPLinkText text;
        text.SetMarkup(c.lpszMarkup);
        EXPECT_EQ(text.GetMarkup(), c.lpszExpected);
    }

    // A copy writes the same markup.
    CKVXPLinkText text;
    text.SetMarkup(L"<a href=\"x\">a</a>");
    CKVXPLinkText copy;
    copy = text;
    EXPECT_EQ(copy.GetMarkup(), L"<a href=\"x\">a</a>");
}

TEST(LinkTextTest, PlainTextAndEnableLinks)
{
    CKVXPLinkText text;
    text.SetMarkup(L"Go <a href=\"t\">home</a>!");
    EXPECT_EQ(text.GetPlainText(), L"Go home!");
    CString str;
    EXPECT_TRUE(text.GetLinkText(0, str));
    EXPECT_EQ(str, L"home");
    EXPECT_TRUE(text.GetLinkTarget(0, str));
    EXPECT_EQ(str, L"t");
    EXPECT_FALSE(text.GetLinkTarget(1, str));

    text.EnableLinks(FALSE);
    EXPECT_FALSE(text.AreLinksEnabled());
    EXPECT_EQ(text.GetRunCount(), 0);
    text.SetMarkup(L"<a>again</a>");
    EXPECT_TRUE(text.AreLinksEnabled());
}

TEST(LinkTextTest, LayoutRecordsWordsAndWraps)
{
    CTextSurface surface(400, 200);
    const int cyLine = surface.LineHeight();
    const int cxSpace = surface.TextWidth(L" ");
    const int cxAa = surface.TextWidth(L"aa");
    const int cxBb = surface.TextWidth(L"bb");
    const int cxCc = surface.TextWidth(L"cc");

    CKVXPLinkText text;
    text.SetMarkup(L"aa <a href=\"x\">bb cc</a> dd");

    // Wide enough: the two words of the link make one rectangle on the first line.
    CSize size = text.Draw(&surface.m_dc, CRect(0, 0, 400, 200));
    EXPECT_EQ(size.cy, cyLine);
    EXPECT_TRUE(text.IsLinkVisible(0));
    EXPECT_EQ(text.GetVisibleLinkParts(), 2);
    const CRect rectLink = text.GetLinkRect(0, -1);
    EXPECT_EQ(rectLink, CRect(cxAa + cxSpace, 0, cxAa + cxSpace + cxBb + cxSpace + cxCc, cyLine));
    EXPECT_EQ(text.GetLinkRect(0, 0), rectLink);
    EXPECT_TRUE(text.GetLinkRect(0, 1).IsRectEmpty());

    EXPECT_EQ(text.HitTestLink(rectLink.CenterPoint()), 0);
    EXPECT_EQ(text.HitTestRun(rectLink.CenterPoint()), 1);
    EXPECT_EQ(text.HitTestLink(CPoint(1, cyLine / 2)), -1);
    EXPECT_EQ(text.HitTestLink(CPoint(rectLink.left, cyLine * 3)), -1);

    // Narrow: "cc" goes to the next line, so the link has two rectangles.
    const int cxNarrow = cxAa + cxSpace + cxBb + cxSpace + cxCc - 1;
    size = text.Draw(&surface.m_dc, CRect(0, 0, cxNarrow, 200), TRUE);
    EXPECT_GE(size.cy, 2 * cyLine);
    EXPECT_EQ(text.GetLinkRect(0, 0), CRect(cxAa + cxSpace, 0, cxAa + cxSpace + cxBb, cyLine));
    EXPECT_EQ(text.GetLinkRect(0, 1), CRect(0, cyLine, cxCc, 2 * cyLine));

    // A disabled link is ignored by hit tests that ask for enabled links.
    text.EnableLink(0, FALSE);
    const CPoint ptLink = text.GetLinkRect(0, 0).CenterPoint();
    EXPECT_EQ(text.HitTestLink(ptLink, TRUE), -1);
    EXPECT_EQ(text.HitTestLink(ptLink, FALSE), 0);
}

TEST(LinkTextTest, WordWiderThanTheRectangleLeavesAnEmptyLine)
{
    CTextSurface surface(400, 200);
    const int cyLine = surface.LineHeight();
    CKVXPLinkText text;
    text.SetMarkup(L"<a>wwwwwwwwww</a>");
    const CSize size = text.Draw(&surface.m_dc, CRect(0, 0, 10, 200), TRUE);
    EXPECT_EQ(size.cy, 2 * cyLine);
    EXPECT_EQ(text.GetLinkRect(0, 0).top, cyLine);

    // Single-line mode never wraps.
    text.m_bSingleLine = TRUE;
    EXPECT_EQ(text.Draw(&surface.m_dc, CRect(0, 0, 10, 200), TRUE).cy, cyLine);
    EXPECT_EQ(text.GetLinkRect(0, 0).top, 0);
}

TEST(LinkTextTest, VerticalAlignment)
{
    CTextSurface surface(200, 100);
    const int cyLine = surface.LineHeight();
    const struct
    {
        int nAlign;
        int nTop;
    } cases[] = {{0, 0}, {6, (100 - cyLine) / 2}, {8, 100 - cyLine}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.nAlign);
        CKVXPLinkText text;
        text.m_nVertAlign = c.nAlign;
        text.SetMarkup(L"<a>x</a>");
        text.Draw(&surface.m_dc, CRect(0, 0, 200, 100));
        EXPECT_EQ(text.GetLinkRect(0, -1).top, c.nTop);
    }
}

TEST(LinkTextTest, KeyboardMovesTheFocusBetweenVisibleLinks)
{
    CTextSurface surface(400, 200);
    CKVXPLinkText text;
    text.SetMarkup(L"<a>one</a> <a>two</a> <a>three</a>");
    text.Draw(&surface.m_dc, CRect(0, 0, 400, 200), TRUE);

    text.SetFocused(TRUE);
    EXPECT_EQ(text.GetFocusedLink(), 0);

    const struct
    {
        UINT nKey;
        BOOL bWrap;
        BOOL bMoved;
        int nFocused;
    } steps[] = {
        {VK_RIGHT, FALSE, TRUE, 1}, {VK_END, FALSE, TRUE, 2},  {VK_DOWN, FALSE, FALSE, 2},
        {VK_RIGHT, TRUE, TRUE, 0},  {VK_LEFT, FALSE, FALSE, 0}, {VK_UP, TRUE, TRUE, 2},
        {VK_HOME, FALSE, TRUE, 0},  {VK_TAB, TRUE, TRUE, 1},    {L'A', FALSE, FALSE, 1},
    };
    for (const auto& s : steps)
    {
        SCOPED_TRACE(s.nKey);
        EXPECT_EQ(text.ProcessNavigationKey(s.nKey, s.bWrap), s.bMoved);
        EXPECT_EQ(text.GetFocusedLink(), s.nFocused);
    }
}

TEST(LinkTextTest, LinksOutsideTheRectangleTakeNoFocus)
{
    CTextSurface surface(400, 200);
    const int cyLine = surface.LineHeight();
    CKVXPLinkText text;
    text.SetMarkup(L"<a>one</a>\n<a>two</a>\n<a>three</a>");
    // Room for two lines: the third link starts below the rectangle.
    text.Draw(&surface.m_dc, CRect(0, 0, 400, 2 * cyLine));
    EXPECT_TRUE(text.IsLinkVisible(1));
    EXPECT_FALSE(text.IsLinkVisible(2));
    EXPECT_FALSE(text.IsLinkVisible(7));

    text.SetFocused(TRUE);
    EXPECT_FALSE(text.ProcessNavigationKey(VK_END));
    EXPECT_TRUE(text.ProcessNavigationKey(VK_RIGHT));
    EXPECT_FALSE(text.ProcessNavigationKey(VK_RIGHT, TRUE));
    EXPECT_EQ(text.GetFocusedLink(), 1);

    // A focused link that a later drawing leaves outside is dropped.
    text.Draw(&surface.m_dc, CRect(0, 0, 400, cyLine));
    EXPECT_EQ(text.GetFocusedLink(), -1);
}

TEST(LinkTextTest, LinksDrawInTheirColoursUnderlined)
{
    const COLORREF clrRed = RGB(255, 0, 0);
    const struct
    {
        BOOL bEnabled;
        BOOL bUnderline;
        COLORREF clrExpected;
    } cases[] = {
        {TRUE, TRUE, clrRed},
        {TRUE, FALSE, clrRed},
        {FALSE, TRUE, ::GetSysColor(COLOR_GRAYTEXT)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.bEnabled << c.bUnderline);
        CTextSurface surface(200, 40);
        CKVXPLinkText text;
        text.m_clrLink = clrRed;
        text.m_bUnderlineLinks = c.bUnderline;
        text.SetMarkup(L"<a>WWWW</a> plain");
        text.EnableLink(0, c.bEnabled);
        text.Draw(&surface.m_dc, CRect(0, 0, 200, 40));

        const CRect rectLink = text.GetLinkRect(0, -1);
        EXPECT_GT(surface.Count(rectLink, c.clrExpected), 0);
        // The plain text keeps the DC's colour.
        CRect rectPlain(rectLink.right, rectLink.top, 200, rectLink.bottom);
        if (c.clrExpected == clrRed)
        {
            EXPECT_EQ(surface.Count(rectPlain, c.clrExpected), 0);
        }
        EXPECT_GT(surface.Count(rectPlain, RGB(0, 0, 0)), 0);
        // The underline is one row across the whole link.
        const int nRow = LongestRow(surface, rectLink, c.clrExpected);
        if (c.bUnderline)
        {
            EXPECT_GE(nRow, rectLink.Width() - 1);
        }
        else
        {
            EXPECT_LT(nRow, rectLink.Width() / 2);
        }
    }
}

TEST(LinkTextTest, FocusedLinkGetsAFocusRectangle)
{
    const COLORREF clrGrey = RGB(127, 127, 127);
    for (BOOL bDotted : {FALSE, TRUE})
    {
        SCOPED_TRACE(bDotted);
        CTextSurface surface(200, 40);
        CKVXPLinkText text;
        text.m_bUseLinkColors = FALSE;
        text.m_bUnderlineLinks = FALSE;
        text.SetMarkup(L"<a>link</a>");
        text.Draw(&surface.m_dc, CRect(0, 0, 200, 40), TRUE);
        text.SetFocused(TRUE);
        text.Draw(&surface.m_dc, CRect(0, 0, 200, 40), FALSE, bDotted);

        const CRect rectLink = text.GetLinkRect(0, -1);
        // The top row of the link rectangle carries only the focus rectangle.
        const CRect rectTopRow(rectLink.left, rectLink.top, rectLink.right, rectLink.top + 1);
        const int nWhite = surface.Count(rectTopRow, RGB(255, 255, 255));
        EXPECT_LT(nWhite, rectLink.Width());
        if (bDotted)
        {
            EXPECT_GT(surface.Count(rectTopRow, clrGrey), 0);
        }
        else
        {
            EXPECT_EQ(surface.Count(rectTopRow, clrGrey), 0);
        }
    }
}

TEST(LinkTextTest, CopyAppendsRunsAndKeepsOwnState)
{
    CKVXPLinkText source;
    source.m_clrLink = RGB(1, 2, 3);
    source.m_bSingleLine = TRUE;
    source.m_nVertAlign = 8;
    source.m_bUseLinkColors = FALSE;
    source.SetMarkup(L"<a href=\"t\">x</a>");
    source.SetFocusedLink(0);

    CKVXPLinkText target;
    target.SetMarkup(L"start ");
    target = source;
    EXPECT_EQ(target.GetRunCount(), 3);
    EXPECT_EQ(target.GetPlainText(), L"start x");
    EXPECT_EQ(target.m_clrLink, RGB(1, 2, 3));
    EXPECT_TRUE(target.m_bSingleLine);
    EXPECT_EQ(target.m_nVertAlign, 8);
    EXPECT_TRUE(target.m_bUseLinkColors);
    EXPECT_EQ(target.GetFocusedLink(), -1);
    EXPECT_EQ(target.GetLinkCount(), 1);
}

TEST(LinkTextTest, RunsRoundTripThroughAnArchive)
{
    CTextSurface surface(400, 100);
    CKVXPLinkText source;
    source.SetMarkup(L"aa <a href=\"x\">bb</a> <a>cc</a>");
    source.Draw(&surface.m_dc, CRect(0, 0, 400, 100));

    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        source.Serialize(ar);
    }
    file.SeekToBegin();
    CKVXPLinkText loaded;
    {
        CArchive ar(&file, CArchive::load);
        loaded.Serialize(ar);
    }
    EXPECT_EQ(loaded.GetMarkup(), source.GetMarkup());
    EXPECT_EQ(loaded.GetLinkCount(), 2);
    EXPECT_EQ(loaded.GetLinkRect(1, -1), source.GetLinkRect(1, -1));
    EXPECT_TRUE(loaded.IsLinkVisible(1));
}

TEST(LinkTextTest, HighlightedWordsGetTheHighlightBackground)
{
    CTextSurface surface(300, 40);
    CKVXPLinkText text;
    text.SetMarkup(L"find the needle here");
    text.SetHighlightText(L"needle", RGB(255, 255, 0), RGB(0, 0, 0));
    text.Draw(&surface.m_dc, CRect(0, 0, 300, 40));
    EXPECT_GT(surface.CountAll(RGB(255, 255, 0)), 0);

    text.ClearHighlightText();
    CTextSurface plain(300, 40);
    text.Draw(&plain.m_dc, CRect(0, 0, 300, 40));
    EXPECT_EQ(plain.CountAll(RGB(255, 255, 0)), 0);
}

TEST(LinkTextTest, FocusChangesRedrawTheOwner)
{
    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), L"owner", WS_POPUP, CRect(0, 0, 300, 60), nullptr, 0));
    CKVXPLinkText text;
    text.SetOwner(&wnd);
    text.SetMarkup(L"<a>one</a> <a>two</a>");
    {
        CClientDC dc(&wnd);
        text.Draw(&dc, CRect(0, 0, 300, 60), TRUE);
    }
    ::ValidateRect(wnd.GetSafeHwnd(), nullptr);
    EXPECT_TRUE(text.SetFocusedLink(1));
    // Without the owner's focus nothing is redrawn.
    EXPECT_FALSE(::GetUpdateRect(wnd.GetSafeHwnd(), nullptr, FALSE));
    EXPECT_FALSE(text.SetFocusedLink(1));
    EXPECT_FALSE(text.SetFocusedLink(5));
    wnd.DestroyWindow();
}

// The syntax edit control in a real window: text messages, geometry and zoom, colour blocks, keys and mouse,
// folding, markers, undo, clipboard and RTF export.
#include "mfc/mfc.h"

#include <gtest/gtest.h>

#include "controls/extended/EditCtrl.h"
#include "controls/extended/EditMarker.h"
#include "core/Utilities.h"
#include "tests/TestSupport.h"

namespace
{
constexpr UINT kSyntaxEditId = 1701;

// A frame that counts the zoom notifications of its child.
class CZoomWatchFrame : public CTestStackFrame
{
public:
    int m_nScaleMessages = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == KVXM_ON_EDITSCALECHANGED)
            m_nScaleMessages++;
        return CTestStackFrame::WindowProc(message, wParam, lParam);
    }
};

// Holds keys down in the thread's keyboard state for a scope.
class CKeysDown
{
public:
    explicit CKeysDown(std::initializer_list<int> keys)
    {
        ::GetKeyboardState(m_saved);
        BYTE state[256];
        memcpy(state, m_saved, sizeof(state));
        for (int nKey : keys)
            state[nKey] = 0x80;
        ::SetKeyboardState(state);
    }
    ~CKeysDown() { ::SetKeyboardState(m_saved); }
    CKeysDown(const CKeysDown&) = delete;
    CKeysDown& operator=(const CKeysDown&) = delete;

private:
    BYTE m_saved[256];
};

class EditCtrlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_frame.Create(nullptr, L"Syntax edit", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 520, 400)));
        ASSERT_TRUE(m_edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 480, 320), &m_frame, kSyntaxEditId));
        m_edit.SetFocus();
        PumpPendingMessages();
    }

    void TearDown() override
    {
        if (m_edit.GetSafeHwnd() != nullptr)
            m_edit.DestroyWindow();
        if (m_frame.GetSafeHwnd() != nullptr)
            m_frame.DestroyWindow();
        PumpPendingMessages();
    }

    void Key(UINT nKey) { m_edit.SendMessage(WM_KEYDOWN, nKey, 1); }
    void Type(LPCWSTR lpszText)
    {
        for (; *lpszText != 0; lpszText++)
            m_edit.SendMessage(WM_CHAR, *lpszText, 1);
    }
    // The client point in the middle of the left half of a character.
    CPoint PointOf(int nOffset)
    {
        CPoint point;
        m_edit.OffsetToClientPoint(nOffset, &point);
        return CPoint(point.x + 2, point.y + m_edit.m_lineHeight / 2);
    }
    CString Text() const { return m_edit.GetText(); }

    CZoomWatchFrame m_frame;
    CKVXPEditCtrl m_edit;
};

CKVXPColorSpan MakeSpan(LPCWSTR lpszOpen, LPCWSTR lpszClose, BOOL bSpansLines, BOOL bWholeWord = FALSE)
{
    CKVXPColorSpan span;
    span.m_openSequence = lpszOpen;
    span.m_closeSequence = lpszClose;
    span.m_spansLines = bSpansLines;
    span.m_wholeWordOnly = bWholeWord;
    span.m_foreColor = RGB(200, 0, 0);
    return span;
}

CString ClipboardText(UINT nFormat)
{
    CString text;
    if (!::OpenClipboard(nullptr))
        return text;
    if (HANDLE hData = ::GetClipboardData(nFormat); hData != nullptr)
    {
        if (nFormat == CF_UNICODETEXT)
            text = static_cast<LPCWSTR>(::GlobalLock(hData));
        else
            text = CString(static_cast<LPCSTR>(::GlobalLock(hData)));
        ::GlobalUnlock(hData);
    }
    ::CloseClipboard();
    return text;
}
} // namespace

TEST_F(EditCtrlTest, GetTextCopiesWhatFitsAndAnswersTheCount)
{
    m_edit.SetWindowText(L"hello\nworld");
    WCHAR small[1] = {L'x'};
    EXPECT_EQ(0, m_edit.SendMessage(WM_GETTEXT, 1, reinterpret_cast<LPARAM>(small)));
    EXPECT_EQ(L'\0', small[0]);
    WCHAR buffer[64] = {};
    EXPECT_EQ(11, m_edit.SendMessage(WM_GETTEXT, 64, reinterpret_cast<LPARAM>(buffer)));
    EXPECT_STREQ(L"hello\nworld", buffer);
    WCHAR partial[4] = {};
    EXPECT_EQ(3, m_edit.SendMessage(WM_GETTEXT, 4, reinterpret_cast<LPARAM>(partial)));
    EXPECT_STREQ(L"hel", partial);
    EXPECT_EQ(11, m_edit.SendMessage(WM_GETTEXTLENGTH));
}

TEST_F(EditCtrlTest, ZoomClampsAndNotifiesOnlyChanges)
{
    m_edit.SetZoom(1.0, TRUE);
    EXPECT_EQ(0, m_frame.m_nScaleMessages);
    const int nHeight = m_edit.m_lineHeight;
    m_edit.SetZoom(2.0, TRUE);
    EXPECT_EQ(1, m_frame.m_nScaleMessages);
    EXPECT_GT(m_edit.m_lineHeight, nHeight);
    m_edit.SetZoom(100.0, TRUE);
    EXPECT_EQ(m_edit.m_zoomMax, m_edit.GetZoom());
    m_edit.SetZoom(0.01, FALSE);
    EXPECT_EQ(m_edit.m_zoomMin, m_edit.GetZoom());
    EXPECT_EQ(2, m_frame.m_nScaleMessages);
}

TEST_F(EditCtrlTest, PointsBelowTheTextHitItsEndAndTheCaretSitsAtTheLineEnd)
{
    m_edit.SetWindowText(L"abc\nde");
    CPoint below(m_edit.m_textArea.left + 40, m_edit.m_textArea.top + 5 * m_edit.m_lineHeight);
    EXPECT_EQ(6, m_edit.HitTest(&below, TRUE, FALSE));
    EXPECT_EQ(m_edit.m_textArea.top + m_edit.m_lineHeight, below.y);

    CPoint end;
    m_edit.OffsetToClientPoint(6, &end);
    CPoint right(m_edit.m_textArea.right - 5, m_edit.m_textArea.top + m_edit.m_lineHeight + 2);
    EXPECT_EQ(6, m_edit.HitTest(&right, TRUE, FALSE));
    EXPECT_NEAR(end.x, right.x, 1);

    CPoint first = PointOf(1);
    EXPECT_EQ(1, m_edit.HitTest(&first, FALSE, FALSE));
    CPoint outside(m_edit.m_textArea.left - 1, m_edit.m_textArea.top);
    EXPECT_EQ(-1, m_edit.HitTest(&outside, FALSE, FALSE));
}

TEST_F(EditCtrlTest, WheelScrollsOnlyWhenTheLinesDoNotFit)
{
    m_edit.SetWindowText(L"one\ntwo");
    EXPECT_FALSE(m_edit.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), 0));
    EXPECT_EQ(0, m_edit.m_firstVisibleLine);
    CString text;
    for (int i = 0; i < 100; i++)
        text.AppendFormat(L"line %d\n", i);
    m_edit.SetWindowText(text);
    EXPECT_TRUE(m_edit.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), 0));
    EXPECT_EQ(m_edit.m_wheelLineStep, m_edit.m_firstVisibleLine);
    EXPECT_EQ(m_edit.GetLineOffset(m_edit.m_wheelLineStep, TRUE), m_edit.m_firstVisibleOffset);
}

TEST_F(EditCtrlTest, ColourBlocksHonourEscapesContinuationsAndWholeWords)
{
    struct Case
    {
        const char* pszName;
        LPCWSTR lpszText;
        int nExpectedStart;
        int nExpectedEnd;
    };
    const Case stringCases[] = {
        {"escaped quote inside", L"\"\\\"\"", 0, 3},
        {"doubled backslash ends", L"x\"\\\\\" y\"", 1, 4},
        {"single line stops at line feed", L"\"abc\ndef", 0, 4},
    };
    for (const Case& c : stringCases)
    {
        m_edit.RemoveAllColorSpans();
        m_edit.m_escapeSequenceList.RemoveAll();
        m_edit.AddEscapeSequence(L"\\\"");
        m_edit.AddEscapeSequence(L"\\\\");
        m_edit.AddColorSpan(MakeSpan(L"\"", L"\"", FALSE));
        m_edit.SetWindowText(c.lpszText);
        CList<CKVXPColorSpanRange> spans;
        m_edit.ScanColorSpans(spans, 0, m_edit.GetTextLength() - 1, nullptr, FALSE);
        ASSERT_FALSE(spans.IsEmpty()) << c.pszName;
        EXPECT_EQ(c.nExpectedStart, spans.GetHead().m_start) << c.pszName;
        EXPECT_EQ(c.nExpectedEnd, spans.GetHead().m_end) << c.pszName;
    }

    // Only the backslash-quote escape: quote, backslash, quote, quote is one block up to the last quote.
    m_edit.RemoveAllColorSpans();
    m_edit.m_escapeSequenceList.RemoveAll();
    m_edit.AddEscapeSequence(L"\\\"");
    m_edit.AddColorSpan(MakeSpan(L"\"", L"\"", FALSE));
    m_edit.SetWindowText(L"\"\\\"\"");
    CList<CKVXPColorSpanRange> spans;
    m_edit.ScanColorSpans(spans, 0, 3, nullptr, FALSE);
    ASSERT_EQ(1, spans.GetCount());
    EXPECT_EQ(3, spans.GetHead().m_end);

    // A whole-word keyword inside a longer word opens nothing.
    m_edit.RemoveAllColorSpans();
    m_edit.AddColorSpan(MakeSpan(L"rem", L"\n", FALSE, TRUE));
    m_edit.SetWindowText(L"premise\nrem note\n");
    m_edit.ScanColorSpans(spans, 0, m_edit.GetTextLength() - 1, nullptr, FALSE);
    ASSERT_EQ(1, spans.GetCount());
    EXPECT_EQ(8, spans.GetHead().m_start);
    EXPECT_EQ(16, spans.GetHead().m_end);

    // A line comment goes on after a line that ends in the continuation character.
    m_edit.RemoveAllColorSpans();
    m_edit.m_escapeSequenceList.RemoveAll();
    m_edit.AddColorSpan(MakeSpan(L"//", L"\n", FALSE));
    m_edit.SetWindowText(L"// a \\\nb\nc");
    m_edit.ScanColorSpans(spans, 0, m_edit.GetTextLength() - 1, nullptr, FALSE);
    ASSERT_EQ(1, spans.GetCount());
    EXPECT_EQ(0, spans.GetHead().m_start);
    EXPECT_EQ(8, spans.GetHead().m_end);
}

TEST_F(EditCtrlTest, AnOffsetInsideAMultiLineBlockIsFound)
{
    m_edit.AddColorSpan(MakeSpan(L"/*", L"*/", TRUE));
    m_edit.SetWindowText(L"a /* one\ntwo */ b");
    CKVXPColorSpan span;
    EXPECT_TRUE(m_edit.IsOffsetInColorSpan(10, &span));
    EXPECT_EQ(L"/*", span.m_openSequence);
    EXPECT_FALSE(m_edit.IsOffsetInColorSpan(16, &span));
    EXPECT_FALSE(m_edit.IsOffsetInColorSpan(1, &span));
    EXPECT_EQ(15, m_edit.FindColorSpanEnd(4, span));
}

TEST_F(EditCtrlTest, TypingBackspaceAndUndoEditTheText)
{
    Type(L"abc");
    EXPECT_EQ(L"abc", Text());
    Key(VK_BACK);
    EXPECT_EQ(L"ab", Text());
    EXPECT_EQ(2, m_edit.GetCaretOffset());
    EXPECT_TRUE(m_edit.Undo());
    EXPECT_EQ(L"abc", Text());
    EXPECT_TRUE(m_edit.Redo());
    EXPECT_EQ(L"ab", Text());

    m_edit.SetCaret(0);
    Key(VK_BACK);
    EXPECT_EQ(L"ab", Text());
    EXPECT_EQ(0, m_edit.GetCaretOffset());

    m_edit.SelectRange(0, 2, FALSE);
    Key(VK_BACK);
    EXPECT_EQ(L"", Text());
}

TEST_F(EditCtrlTest, ShiftTabOutdentsASelectionAndTypesNoTab)
{
    m_edit.SetWindowText(L"\tone\n\ttwo");
    m_edit.SelectRange(0, m_edit.GetTextLength(), FALSE);
    {
        CKeysDown shift({VK_SHIFT});
        Key(VK_TAB);
    }
    EXPECT_EQ(L"one\ntwo", Text());

    m_edit.SelectRange(0, m_edit.GetTextLength(), FALSE);
    Key(VK_TAB);
    EXPECT_EQ(L"\tone\n\ttwo", Text());

    m_edit.SelectRange(1, 3, FALSE);
    Key(VK_TAB);
    EXPECT_EQ(L"\t\te\n\ttwo", Text());
}

TEST_F(EditCtrlTest, EnterInOverwriteModeMovesToTheNextLine)
{
    m_edit.SetWindowText(L"ab\ncd");
    m_edit.SetCaret(1);
    Key(VK_INSERT);
    ASSERT_TRUE(m_edit.IsOverwriteMode());
    Key(VK_RETURN);
    EXPECT_EQ(L"ab\ncd", Text());
    EXPECT_EQ(3, m_edit.GetCaretOffset());
    Type(L"X");
    EXPECT_EQ(L"ab\nXd", Text());

    Key(VK_INSERT);
    m_edit.SetCaret(1);
    Key(VK_RETURN);
    EXPECT_EQ(L"a\nb\nXd", Text());
}

TEST_F(EditCtrlTest, DoubleClickSelectsWordsAndRunsOfSpaces)
{
    struct Case
    {
        const char* pszName;
        LPCWSTR lpszText;
        int nClicked;
        int nExpectedStart;
        int nExpectedEnd;
    };
    const Case cases[] = {
        {"second of three spaces", L"a   b", 2, 1, 4},
        {"single space", L"a b", 1, 1, 1},
        {"word", L"one two", 5, 4, 7},
    };
    for (const Case& c : cases)
    {
        m_edit.SetWindowText(c.lpszText);
        const CPoint point = PointOf(c.nClicked);
        m_edit.SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(point.x, point.y));
        m_edit.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(point.x, point.y));
        int nStart = 0;
        int nEnd = 0;
        m_edit.GetSel(nStart, nEnd);
        if (c.nExpectedStart == c.nExpectedEnd)
        {
            EXPECT_FALSE(m_edit.IsSelected()) << c.pszName;
            EXPECT_EQ(c.nExpectedStart, m_edit.GetCaretOffset()) << c.pszName;
            continue;
        }
        EXPECT_EQ(c.nExpectedStart, std::min(nStart, nEnd)) << c.pszName;
        EXPECT_EQ(c.nExpectedEnd, std::max(nStart, nEnd)) << c.pszName;
    }
}

TEST_F(EditCtrlTest, ShiftClickAndShiftKeysExtendTheSelection)
{
    m_edit.SetWindowText(L"alpha beta\ngamma");
    m_edit.SetCaret(2);
    const CPoint point = PointOf(8);
    m_edit.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELPARAM(point.x, point.y));
    m_edit.SendMessage(WM_LBUTTONUP, MK_SHIFT, MAKELPARAM(point.x, point.y));
    CString selected;
    m_edit.GetSelText(selected);
    EXPECT_EQ(L"pha be", selected);

    m_edit.SetCaret(0);
    {
        CKeysDown shift({VK_SHIFT});
        Key(VK_END);
    }
    m_edit.GetSelText(selected);
    EXPECT_EQ(L"alpha beta", selected);
    Key(VK_RIGHT);
    EXPECT_FALSE(m_edit.IsSelected());
    EXPECT_EQ(10, m_edit.GetCaretOffset());
}

TEST_F(EditCtrlTest, FoldingHidesTheLinesOfABlock)
{
    m_edit.AddOutlineBlockPair(L"{", L"}");
    m_edit.SetWindowText(L"f {\n  a\n  b\n}\nlast");
    ASSERT_EQ(1, m_edit.m_outlineRoot.m_childNodes.GetCount());
    EXPECT_EQ(5, m_edit.m_lineTotal);
    m_edit.SetCaret(3);
    m_edit.SwitchOutlining();
    auto* pNode = static_cast<CKVXPOutlineNode*>(m_edit.m_outlineRoot.m_childNodes.GetHead());
    EXPECT_TRUE(pNode->m_isCollapsed);
    EXPECT_EQ(3, m_edit.m_foldedLineCount);
    EXPECT_EQ(1, m_edit.GetLineNumber(m_edit.GetTextLength(), TRUE, TRUE));
    EXPECT_EQ(pNode, m_edit.m_outlineRoot.FindCollapsedAt(6));

    // Typing in front of the folded block keeps it folded.
    m_edit.SetCaret(0);
    Type(L"x");
    pNode = static_cast<CKVXPOutlineNode*>(m_edit.m_outlineRoot.m_childNodes.GetHead());
    EXPECT_TRUE(pNode->m_isCollapsed);
    EXPECT_EQ(3, pNode->m_rangeStart);

    m_edit.SetCaret(4);
    m_edit.SwitchOutlining();
    EXPECT_EQ(0, m_edit.m_foldedLineCount);
}

TEST_F(EditCtrlTest, MarkersMoveWithTheText)
{
    m_edit.SetWindowText(L"one\ntwo\nthree\nfour");
    auto* pLine = new CKVXPLineColorMarker;
    pLine->m_lineIndex = 2;
    pLine->m_backColor = RGB(255, 255, 0);
    m_edit.AddMarker(pLine);
    auto* pHilite = new CKVXPHiliteMarker;
    pHilite->m_rangeStart = 8;
    pHilite->m_rangeEnd = 13;
    m_edit.AddMarker(pHilite);

    m_edit.SetCaret(0);
    Type(L"zero");
    Key(VK_RETURN);
    EXPECT_EQ(3, pLine->m_lineIndex);
    EXPECT_EQ(13, pHilite->m_rangeStart);
    EXPECT_EQ(18, pHilite->m_rangeEnd);

    m_edit.DeleteRange(0, 9, FALSE, TRUE);
    EXPECT_EQ(1, pLine->m_lineIndex);
    EXPECT_EQ(4, pHilite->m_rangeStart);
    EXPECT_EQ(9, pHilite->m_rangeEnd);
}

TEST_F(EditCtrlTest, ColouredTextIsPaintedInItsColours)
{
    m_edit.m_controlBackColor = RGB(255, 255, 255);
    m_edit.m_controlTextColor = RGB(0, 0, 0);
    CKVXPColorSpan span = MakeSpan(L"#", L"\n", FALSE);
    span.m_foreColor = RGB(0, 160, 0);
    span.m_backColor = RGB(250, 230, 0);
    m_edit.AddColorSpan(span);
    m_edit.SetWindowText(L"code # comment\nmore");
    CRect rectClient;
    m_edit.GetClientRect(rectClient);
    CTestSurface surface(rectClient.Width(), rectClient.Height());
    m_edit.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(surface.m_dc.GetSafeHdc()), PRF_CLIENT);
    const CRect rectFirstLine(m_edit.m_textArea.left, m_edit.m_textArea.top, m_edit.m_textArea.right,
                              m_edit.m_textArea.top + m_edit.m_lineHeight);
    const CRect rectSecondLine(rectFirstLine.left, rectFirstLine.bottom, rectFirstLine.right,
                               rectFirstLine.bottom + m_edit.m_lineHeight);
    EXPECT_GT(surface.Count(rectFirstLine, RGB(250, 230, 0)), 0);
    EXPECT_GT(surface.Count(rectFirstLine, RGB(0, 160, 0)), 0);
    EXPECT_GT(surface.Count(rectFirstLine, RGB(0, 0, 0)), 0);
    EXPECT_EQ(0, surface.Count(rectSecondLine, RGB(250, 230, 0)));
}

TEST_F(EditCtrlTest, CopyExpandsLineFeedsAndOffersRtf)
{
    m_edit.m_controlBackColor = static_cast<COLORREF>(-1);
    m_edit.SetWindowText(L"a\nb");
    m_edit.SelectRange(0, 3, FALSE);
    ASSERT_TRUE(m_edit.Copy());
    EXPECT_EQ(L"a\r\nb", ClipboardText(CF_UNICODETEXT));
    const UINT nRtf = ::RegisterClipboardFormatW(L"Rich Text Format");
    EXPECT_EQ(L"{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Courier New;}\\fs20}{\r\n\\colortbl;}\r\n\\pard a\\line\r\nb\r\n}",
              ClipboardText(nRtf));

    m_edit.m_copyWithCrLf = FALSE;
    ASSERT_TRUE(m_edit.Copy());
    EXPECT_EQ(L"a\nb", ClipboardText(CF_UNICODETEXT));
}

TEST_F(EditCtrlTest, RtfExportEscapesReservedCharactersAndExpandsTabs)
{
    m_edit.SetWindowText(L"x{\\}\t\x00e9");
    m_edit.SelectRange(0, m_edit.GetTextLength(), FALSE);
    CString document;
    m_edit.BuildRichTextExport(document);
    EXPECT_NE(-1, document.Find(L"\\pard x\\{\\\\\\}    \\u233?\n}"));
    for (int i = 0; i < document.GetLength(); i++)
        ASSERT_LT(document[i], 128) << i;

    CKVXPColorSpan span = MakeSpan(L"x", L"", FALSE);
    span.m_foreColor = RGB(255, 0, 0);
    m_edit.AddColorSpan(span);
    m_edit.BuildRichTextExport(document);
    EXPECT_NE(-1, document.Find(L"\\colortbl;\\red255\\green0\\blue0;"));
    EXPECT_NE(-1, document.Find(L"\\pard \\cf1 x\\cf2 "));
}

TEST_F(EditCtrlTest, ClipboardBlocksConvertIntoTheirOwnBuffer)
{
    m_edit.m_tabWidth = 4;
    struct Case
    {
        const char* pszName;
        LPCWSTR lpszText;
        BOOL bSpacesToTabs;
        BOOL bCrLf;
        LPCWSTR lpszExpected;
    };
    const Case cases[] = {
        {"line feeds", L"a\nb\n", FALSE, TRUE, L"a\r\nb\r\n"},
        {"spaces to tabs", L"x        y  z", TRUE, FALSE, L"x\t\ty  z"},
        {"as is", L"a\nb", FALSE, FALSE, L"a\nb"},
    };
    for (const Case& c : cases)
    {
        HGLOBAL hData = m_edit.BuildClipboardBlock(c.lpszText, static_cast<int>(wcslen(c.lpszText)), c.bSpacesToTabs,
                                                   c.bCrLf, FALSE);
        ASSERT_NE(nullptr, hData) << c.pszName;
        EXPECT_STREQ(c.lpszExpected, static_cast<LPCWSTR>(::GlobalLock(hData))) << c.pszName;
        ::GlobalUnlock(hData);
        ::GlobalFree(hData);
    }
    HGLOBAL hAnsi = m_edit.BuildClipboardBlock(L"a\nbc", 4, FALSE, TRUE, TRUE);
    ASSERT_NE(nullptr, hAnsi);
    EXPECT_STREQ("a\r\nbc", static_cast<LPCSTR>(::GlobalLock(hAnsi)));
    EXPECT_EQ(6u, ::GlobalSize(hAnsi));
    ::GlobalUnlock(hAnsi);
    ::GlobalFree(hAnsi);
}

TEST_F(EditCtrlTest, ColumnSelectionCopiesTheBlock)
{
    m_edit.SetWindowText(L"abcd\nefgh\nijkl");
    m_edit.SetColumnSelection(1, 12);
    CString text;
    m_edit.GetSelectedText(text);
    EXPECT_EQ(L"bc\nfg\njk\n", text);
}

TEST_F(EditCtrlTest, LinksGiveTheirTipAndSelectionMarginSelectsLines)
{
    m_edit.SetWindowText(L"see http://example\nnext line");
    m_edit.AddLink(L"http://example", 4);
    EXPECT_EQ(0, m_edit.FindLinkAt(10));
    EXPECT_EQ(-1, m_edit.FindLinkAt(2));
    m_edit.m_hoveredLink = 0;
    CString tip;
    EXPECT_TRUE(m_edit.GetLinkTipText(tip));
    EXPECT_EQ(L"http://example\nCTRL + click to follow link", tip);

    const int x = m_edit.m_viewArea.left + m_edit.m_leftStripWidth + m_edit.ZoomLength(m_edit.m_sideBarWidth) + 1;
    ASSERT_TRUE(m_edit.IsOnSelectMargin(x));
    const int y = m_edit.m_textArea.top + m_edit.m_lineHeight + 2;
    m_edit.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    m_edit.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    CString selected;
    m_edit.GetSelText(selected);
    EXPECT_EQ(L"next line", selected);
}

TEST_F(EditCtrlTest, APoppedTipStaysAwayUntilItsTextChanges)
{
    m_edit.m_linksEnabled = FALSE;
    m_edit.m_outliningEnabled = FALSE;
    m_edit.SetWindowText(L"first second");
    ASSERT_NE(nullptr, m_edit.m_tipControl);
    auto askTip = [this](int nOffset, CString& text) {
        CPoint point = PointOf(nOffset);
        m_edit.ClientToScreen(&point);
        EXPECT_TRUE(SetCursorPosAndWait(point.x, point.y));
        NMTTDISPINFOW info = {};
        info.hdr.hwndFrom = m_edit.m_tipControl->GetSafeHwnd();
        info.hdr.idFrom = kSyntaxEditId;
        info.hdr.code = TTN_NEEDTEXTW;
        // The answer to WM_NOTIFY is the result, not whether a text was given: the text itself tells.
        m_edit.SendMessage(WM_NOTIFY, kSyntaxEditId, reinterpret_cast<LPARAM>(&info));
        text = info.lpszText != nullptr ? CString(info.lpszText) : CString();
        return !text.IsEmpty();
    };
    CString text;
    EXPECT_TRUE(askTip(1, text));
    EXPECT_EQ(L"first", text);
    m_edit.HideToolTip();
    EXPECT_FALSE(askTip(2, text));
    EXPECT_TRUE(askTip(8, text));
    EXPECT_EQ(L"second", text);
}

TEST_F(EditCtrlTest, OnlyTheFlatStyleHasHotBandsInTheOutlineMargin)
{
    m_edit.AddOutlineBlockPair(L"{", L"}");
    m_edit.SetWindowText(L"f {\n  a\n}\n");
    m_edit.RedrawWindow();
    m_edit.UpdateWindow();
    ASSERT_EQ(1, m_edit.m_marginButtonRects.GetSize());
    const CRect rectButton = m_edit.m_marginButtonRects[0].m_buttonRect;
    const CPoint center = rectButton.CenterPoint();
    for (int nFlat : {0, 1})
    {
        m_edit.m_flatStyleMode = nFlat;
        m_edit.TrackMarginHover(center.x, center.y);
        EXPECT_EQ(nFlat == 1, m_edit.IsOnMarginButton(center.x, center.y)) << nFlat;
        EXPECT_EQ(nFlat == 1 ? 0 : -1, m_edit.m_hotMarginButton) << nFlat;
        EXPECT_EQ(nFlat == 1, !m_edit.m_hotBandRect.IsRectEmpty()) << nFlat;
        m_edit.ClearMarginHover(FALSE);
    }
}

TEST_F(EditCtrlTest, ToggleWithASelectionHoldingNoWholeBlockFoldsTheBlockAroundTheCaret)
{
    m_edit.AddOutlineBlockPair(L"{", L"}");
    m_edit.SetWindowText(L"f {\n  a\n  b\n}\n");
    m_edit.SelectRange(5, 7, FALSE);
    m_edit.SwitchOutlining();
    auto* pNode = static_cast<CKVXPOutlineNode*>(m_edit.m_outlineRoot.m_childNodes.GetHead());
    EXPECT_TRUE(pNode->m_isCollapsed);
    EXPECT_EQ(3, m_edit.m_foldedLineCount);

    // A click on the margin button unfolds it again.
    m_edit.RedrawWindow();
    m_edit.UpdateWindow();
    ASSERT_EQ(1, m_edit.m_marginButtonRects.GetSize());
    const CPoint center = m_edit.m_marginButtonRects[0].m_buttonRect.CenterPoint();
    m_edit.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(center.x, center.y));
    m_edit.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(center.x, center.y));
    EXPECT_FALSE(pNode->m_isCollapsed);
    EXPECT_EQ(0, m_edit.m_foldedLineCount);
}

TEST_F(EditCtrlTest, TheSelectionMarginShowsTheRowCursor)
{
    const int x = m_edit.m_viewArea.left + m_edit.m_leftStripWidth + m_edit.ZoomLength(m_edit.m_sideBarWidth) + 1;
    CPoint point(x, m_edit.m_textArea.top + 2);
    m_edit.ClientToScreen(&point);
    ASSERT_TRUE(SetCursorPosAndWait(point.x, point.y));
    m_edit.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(m_edit.GetSafeHwnd()), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    const HCURSOR hRowCursor = GetUtilities()->GetCalendarCursor(&m_edit);
    ASSERT_NE(nullptr, hRowCursor);
    EXPECT_EQ(hRowCursor, ::GetCursor());
}

TEST_F(EditCtrlTest, TextDroppedOnTheControlIsInsertedAndSelected)
{
    m_edit.SetWindowText(L"one two");
    const CString dropped = L"new ";
    const SIZE_T nBytes = (static_cast<SIZE_T>(dropped.GetLength()) + 1) * sizeof(WCHAR);
    HGLOBAL hData = ::GlobalAlloc(GMEM_MOVEABLE, nBytes);
    ASSERT_NE(nullptr, hData);
    memcpy(::GlobalLock(hData), dropped.GetString(), nBytes);
    ::GlobalUnlock(hData);
    COleDataSource source;
    source.CacheGlobalData(CF_UNICODETEXT, hData);
    COleDataObject data;
    data.Attach(static_cast<LPDATAOBJECT>(static_cast<void*>(source.GetInterface(&IID_IDataObject))), FALSE);

    const CPoint point = PointOf(4);
    EXPECT_EQ(static_cast<DROPEFFECT>(DROPEFFECT_MOVE), m_edit.OnDragOverText(&data, 0, point));
    EXPECT_EQ(static_cast<DROPEFFECT>(DROPEFFECT_COPY), m_edit.OnDragOverText(&data, MK_CONTROL, point));
    ASSERT_TRUE(m_edit.OnDropText(&data, DROPEFFECT_COPY, point));
    EXPECT_EQ(L"one new two", Text());
    CString selected;
    m_edit.GetSelText(selected);
    EXPECT_EQ(dropped, selected);

    m_edit.m_readOnly = TRUE;
    EXPECT_EQ(static_cast<DROPEFFECT>(DROPEFFECT_NONE), m_edit.OnDragOverText(&data, 0, point));
}

TEST_F(EditCtrlTest, LongSelectionsAreCopiedAsTextOnly)
{
    const UINT nRtf = ::RegisterClipboardFormatW(L"Rich Text Format");
    for (int nLength : {120000, 120001})
    {
        m_edit.SetWindowText(CString(L'a', nLength));
        m_edit.SelectRange(0, nLength, FALSE);
        ASSERT_TRUE(m_edit.Copy()) << nLength;
        EXPECT_EQ(nLength == 120000, ::IsClipboardFormatAvailable(nRtf) != FALSE) << nLength;
        EXPECT_TRUE(::IsClipboardFormatAvailable(CF_UNICODETEXT)) << nLength;
    }
}

TEST_F(EditCtrlTest, TheStandardEditMessagesCopyPasteUndoAndSelect)
{
    m_edit.SetWindowText(L"alpha beta");
    m_edit.SendMessage(EM_SETSEL, 0, -1);
    CString selected;
    m_edit.GetSelText(selected);
    EXPECT_EQ(L"alpha beta", selected);
    m_edit.SendMessage(EM_SETSEL, 6, 10);
    EXPECT_TRUE(m_edit.SendMessage(WM_COPY));
    EXPECT_EQ(L"beta", ClipboardText(CF_UNICODETEXT));
    m_edit.SendMessage(EM_SETSEL, static_cast<WPARAM>(-1), 0);
    EXPECT_FALSE(m_edit.IsSelected());
    m_edit.SetCaret(0);
    EXPECT_TRUE(m_edit.SendMessage(WM_PASTE));
    EXPECT_EQ(L"betaalpha beta", Text());
    EXPECT_TRUE(m_edit.SendMessage(WM_UNDO));
    EXPECT_EQ(L"alpha beta", Text());
    m_edit.SendMessage(EM_SETSEL, 0, 6);
    EXPECT_TRUE(m_edit.SendMessage(WM_CUT));
    EXPECT_EQ(L"beta", Text());
    EXPECT_EQ(L"alpha ", ClipboardText(CF_UNICODETEXT));
}

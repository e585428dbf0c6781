#include "mfc/mfc.h"

#include "controls/extended/EditCtrl.h"

#include <algorithm>

void CKVXPEditCtrl::AddColorSpan(const CKVXPColorSpan& span)
{
    m_colorSpanList.AddTail(span);
}

int CKVXPEditCtrl::FindString(const CString& text, const CString& str, int nFrom, BOOL bCaseSensitive)
{
    if (bCaseSensitive)
        return text.Find(str, std::max<int>(0, nFrom));
    const int nLength = text.GetLength();
    const int nStrLength = str.GetLength();
    if (nLength == 0 || nStrLength == 0 || nFrom < 0 || nFrom >= nLength)
        return -1;
    for (int nPos = nFrom; nPos + nStrLength <= nLength; nPos++)
    {
        if (_wcsnicmp(text.GetString() + nPos, str.GetString(), nStrLength) == 0)
            return nPos;
    }
    return -1;
}

int CKVXPEditCtrl::MatchEscapeSequence(const CString& text, int nPosition, BOOL bForward, BOOL bCheckPairs) const
{
    const int nLength = text.GetLength();
    if (nPosition < 0 || nPosition >= nLength || m_escapeSequenceList.IsEmpty())
        return 0;
    int nMatch = 0;
    for (POSITION pos = m_escapeSequenceList.GetHeadPosition(); pos != nullptr && nMatch == 0;)
    {
        const CString& sequence = m_escapeSequenceList.GetNext(pos);
        const int nSeqLength = sequence.GetLength();
        if (nSeqLength == 0)
            continue;
        const int nStart = bForward ? nPosition : nPosition - nSeqLength + 1;
        if (nStart < 0 || nStart + nSeqLength > nLength)
            continue;
        if (wcsncmp(text.GetString() + nStart, sequence.GetString(), nSeqLength) == 0)
            nMatch = nSeqLength;
    }
    if (!bCheckPairs || nMatch <= 1)
        return nMatch;
    // The sequence may itself be the tail of an earlier one (a doubled escape character): walk back over every
    // sequence that ends here, then forward sequence by sequence; overshooting the start tells.
    const int nSeqStart = bForward ? nPosition : nPosition - nMatch + 1;
    int nWalk = nSeqStart + nMatch - 2;
    while (nWalk > 0 && MatchEscapeSequence(text, nWalk, FALSE, FALSE) > 0)
        nWalk--;
    while (nWalk < nSeqStart)
    {
        const int nStep = std::max<int>(1, MatchEscapeSequence(text, nWalk, TRUE, FALSE));
        if (nWalk + nStep > nSeqStart)
            return 0;
        nWalk += nStep;
    }
    return nMatch;
}

namespace
{
// Whether a match of nLength characters at nPos stands between word delimiters (the range ends count as such).
BOOL IsBoundedWord(const CKVXPEditCtrl& edit, const CString& text, int nPos, int nLength)
{
    if (nPos > 0 && !edit.IsWordSeparator(text[nPos - 1]))
        return FALSE;
    const int nAfter = nPos + nLength;
    return nAfter >= text.GetLength() || edit.IsWordSeparator(text[nAfter]);
}

BOOL HasWordSeparator(const CKVXPEditCtrl& edit, const CString& str)
{
    for (int i = 0; i < str.GetLength(); i++)
    {
        if (edit.IsWordSeparator(str[i]))
            return TRUE;
    }
    return FALSE;
}
} // namespace

void CKVXPEditCtrl::ScanColorSpans(CList<CKVXPColorSpanRange>& list, int nStart, int nEnd,
                                   const CKVXPColorSpan* pExcluded, BOOL bRedraw)
{
    list.RemoveAll();
    nStart = std::max<int>(0, nStart);
    nEnd = std::min<int>(nEnd, m_textBuffer.GetLength() - 1);
    if (nEnd < nStart)
        return;
    const CString text = m_textBuffer.Mid(nStart, nEnd - nStart + 1);
    CString upper;
    for (POSITION pos = m_colorSpanList.GetHeadPosition(); pos != nullptr && upper.IsEmpty();)
    {
        if (!m_colorSpanList.GetNext(pos).m_caseSensitive)
        {
            upper = text;
            upper.MakeUpper();
        }
    }
    const int nLength = text.GetLength();
    int nPos = 0;
    while (nPos < nLength)
    {
        int nBestMatch = -1;
        int nBestIndex = -1;
        const CKVXPColorSpan* pBest = nullptr;
        int nIndex = 0;
        for (POSITION pos = m_colorSpanList.GetHeadPosition(); pos != nullptr; nIndex++)
        {
            const CKVXPColorSpan& span = m_colorSpanList.GetNext(pos);
            if (span.m_openSequence.IsEmpty() || (pExcluded != nullptr && span.IsSameAs(*pExcluded)))
                continue;
            const CString& source = span.m_caseSensitive ? text : upper;
            const BOOL bWordRule = span.m_wholeWordOnly && !HasWordSeparator(*this, span.m_openSequence);
            int nMatch = source.Find(span.m_openSequence, nPos);
            while (nMatch >= 0 && (MatchEscapeSequence(text, nMatch, FALSE, TRUE) > 0 ||
                                   (bWordRule && !IsBoundedWord(*this, text, nMatch, span.m_openSequence.GetLength()))))
                nMatch = source.Find(span.m_openSequence, nMatch + 1);
            if (nMatch >= 0 && (nBestMatch < 0 || nMatch < nBestMatch))
            {
                nBestMatch = nMatch;
                nBestIndex = nIndex;
                pBest = &span;
            }
        }
        if (pBest == nullptr)
            return;

        const CString& source = pBest->m_caseSensitive ? text : upper;
        const int nOpenLength = pBest->m_openSequence.GetLength();
        int nBlockEnd = nBestMatch + nOpenLength - 1;
        if (!pBest->m_closeSequence.IsEmpty())
        {
            const CString& close = pBest->m_closeSequence;
            const BOOL bWordRule = pBest->m_wholeWordOnly && !HasWordSeparator(*this, close);
            auto isContinuedLineFeed = [&](int nAt) {
                return text[nAt] == L'\n' && nAt > 0 && m_continuationSequence.Find(text[nAt - 1]) >= 0 &&
                       MatchEscapeSequence(text, nAt - 1, FALSE, TRUE) == 0;
            };
            int nClose = source.Find(close, nBestMatch + std::max<int>(1, nOpenLength));
            while (nClose >= 0 &&
                   ((close[0] == L'\n' && isContinuedLineFeed(nClose)) ||
                    (nClose > 0 && MatchEscapeSequence(text, nClose - 1, TRUE, TRUE) > 0) ||
                    (bWordRule && !IsBoundedWord(*this, text, nClose, close.GetLength()))))
            {
                nClose = source.Find(close, nClose + (bWordRule ? close.GetLength() : 1));
            }
            int nCloseLength = close.GetLength();
            if (!pBest->m_spansLines)
            {
                int nLineFeed = text.Find(L'\n', nBestMatch + 1);
                while (nLineFeed >= 0 && isContinuedLineFeed(nLineFeed))
                    nLineFeed = text.Find(L'\n', nLineFeed + 1);
                if (nLineFeed >= 0 && (nClose < 0 || nLineFeed < nClose))
                {
                    nClose = nLineFeed;
                    nCloseLength = 1;
                }
            }
            nBlockEnd = nClose >= 0 ? nClose + nCloseLength - 1 : nLength - 1;
        }
        CKVXPColorSpanRange range;
        range.m_start = nStart + nBestMatch;
        range.m_end = nStart + nBlockEnd;
        range.m_foreColor = pBest->m_foreColor;
        range.m_altForeColor = pBest->m_altForeColor;
        range.m_backColor = pBest->m_backColor;
        range.m_spanIndex = nBestIndex;
        list.AddTail(range);
        nPos = std::max<int>(nBlockEnd + 1, nBestMatch + 1);
    }
    if (bRedraw && GetSafeHwnd() != nullptr)
        RedrawWindow();
}

int CKVXPEditCtrl::FindColorSpanEnd(int nFrom, const CKVXPColorSpan& span)
{
    for (POSITION pos = m_colorSpanList.GetHeadPosition(); pos != nullptr;)
    {
        const CKVXPColorSpan& candidate = m_colorSpanList.GetNext(pos);
        if (!candidate.IsSameAs(span))
            continue;
        const int nClose = FindString(m_textBuffer, candidate.m_closeSequence, nFrom, candidate.m_caseSensitive);
        return nClose >= 0 ? nClose + candidate.m_closeSequence.GetLength() : m_textBuffer.GetLength() - 1;
    }
    return -1;
}

BOOL CKVXPEditCtrl::IsOffsetInColorSpan(int nOffset, CKVXPColorSpan* pSpan)
{
    const CString& text = m_textBuffer;
    nOffset = std::min<int>(nOffset, text.GetLength());
    BOOL bClosingMet = FALSE;
    const CKVXPColorSpan* pFound = nullptr;
    for (POSITION pos = m_colorSpanList.GetHeadPosition(); pos != nullptr && pFound == nullptr;)
    {
        const CKVXPColorSpan& span = m_colorSpanList.GetNext(pos);
        if (!span.m_spansLines || span.m_openSequence.IsEmpty() || span.m_closeSequence.IsEmpty())
            continue;
        const CString& open = span.m_openSequence;
        const CString& close = span.m_closeSequence;
        const int nOpenLength = open.GetLength();
        const int nCloseLength = close.GetLength();
        for (int nPos = nOffset - 1; nPos >= 0 && pFound == nullptr; nPos--)
        {
            const int nCloseStart = nPos - nCloseLength + 1;
            if (nCloseStart >= 0 && FindString(text.Mid(nCloseStart, nCloseLength), close, 0, span.m_caseSensitive) == 0)
            {
                bClosingMet = TRUE;
                nPos = nCloseStart;
                continue;
            }
            const int nOpenStart = nPos - nOpenLength + 1;
            if (nOpenStart < 0 || FindString(text.Mid(nOpenStart, nOpenLength), open, 0, span.m_caseSensitive) != 0)
                continue;
            if (nOpenLength == 2 && nOpenStart > 0 && text[nOpenStart - 1] == open[1])
                continue;
            CList<CKVXPColorSpanRange> lineSpans;
            ScanColorSpans(lineSpans, GetLineStart(nOpenStart, FALSE), nPos, &span, FALSE);
            BOOL bInsideOther = FALSE;
            for (POSITION posLine = lineSpans.GetHeadPosition(); posLine != nullptr && !bInsideOther;)
            {
                const CKVXPColorSpanRange& range = lineSpans.GetNext(posLine);
                if (range.m_start < nOpenStart && nOpenStart <= range.m_end)
                {
                    bInsideOther = TRUE;
                    nPos = range.m_start;
                }
            }
            if (bInsideOther)
                continue;
            // Searching from the last character of the opening string would let a string that both opens and
            // closes a block close itself.
            if (FindColorSpanEnd(nPos + 1, span) >= nOffset)
                pFound = &span;
        }
    }
    if (pFound == nullptr || bClosingMet)
        return FALSE;
    if (pSpan != nullptr)
        *pSpan = *pFound;
    return TRUE;
}

BOOL CKVXPEditCtrl::GetKeywordColors(const CString& word, COLORREF& clrText, COLORREF& /*clrBack*/, int /*nOffset*/)
{
    COLORREF clr = 0;
    if (word.IsEmpty() || !m_keywords.Lookup(word, clr))
        return FALSE;
    clrText = clr;
    return TRUE;
}

// ---------------------------------------------------------------------------------------------------

CKVXPEditColorWalker::CKVXPEditColorWalker(CKVXPEditCtrl& edit, int nStart, int nEnd)
    : m_defaultText(edit.GetTextColor()), m_defaultBack(edit.GetBackColor()), m_edit(edit), m_rangeEnd(nEnd),
      m_firstBlockText(m_defaultText), m_firstBlockBack(m_defaultBack), m_wordText(m_defaultText),
      m_wordBack(m_defaultBack)
{
    CKVXPColorSpan span;
    if (nStart < edit.GetTextLength() && edit.IsOffsetInColorSpan(nStart, &span))
    {
        m_firstBlockEnd = edit.FindColorSpanEnd(nStart, span);
        SpanColors(span, m_firstBlockText, m_firstBlockBack);
        edit.ScanColorSpans(m_spans, m_firstBlockEnd, nEnd, nullptr, FALSE);
    }
    else
        edit.ScanColorSpans(m_spans, nStart, nEnd, nullptr, FALSE);
    m_posSpan = m_spans.GetHeadPosition();
}

void CKVXPEditColorWalker::SpanColors(const CKVXPColorSpan& span, COLORREF& clrText, COLORREF& clrBack) const
{
    const COLORREF none = static_cast<COLORREF>(-1);
    COLORREF clr = span.m_foreColor;
    if (m_edit.m_useAltBlockColor && span.m_backColor == none)
        clr = span.m_altForeColor;
    clrText = clr == none ? m_defaultText : clr;
    clrBack = span.m_backColor == none ? m_defaultBack : span.m_backColor;
}

void CKVXPEditColorWalker::GetColors(int nOffset, COLORREF& clrText, COLORREF& clrBack)
{
    const COLORREF none = static_cast<COLORREF>(-1);
    BOOL bInBlock = FALSE;
    clrText = m_defaultText;
    clrBack = m_defaultBack;
    if (nOffset < m_firstBlockEnd)
    {
        clrText = m_firstBlockText;
        clrBack = m_firstBlockBack;
        bInBlock = TRUE;
    }
    else
    {
        while (m_posSpan != nullptr && m_spans.GetAt(m_posSpan).m_end < nOffset)
            m_spans.GetNext(m_posSpan);
        if (m_posSpan != nullptr && m_spans.GetAt(m_posSpan).m_start <= nOffset)
        {
            const CKVXPColorSpanRange& range = m_spans.GetAt(m_posSpan);
            CKVXPColorSpan span;
            span.m_foreColor = range.m_foreColor;
            span.m_altForeColor = range.m_altForeColor;
            span.m_backColor = range.m_backColor;
            SpanColors(span, clrText, clrBack);
            bInBlock = TRUE;
        }
    }
    const CString& text = m_edit.GetText();
    const WCHAR ch = text[nOffset];
    if (ch != L'\n' && nOffset > m_wordLast)
    {
        int nWordEnd = nOffset;
        while (nWordEnd <= m_rangeEnd && nWordEnd < text.GetLength() && !m_edit.IsWordSeparator(text[nWordEnd]))
            nWordEnd++;
        m_wordText = m_defaultText;
        m_wordBack = m_defaultBack;
        COLORREF clrWordText = none;
        COLORREF clrWordBack = none;
        if (m_edit.GetKeywordColors(text.Mid(nOffset, nWordEnd - nOffset), clrWordText, clrWordBack, nOffset))
        {
            m_wordText = clrWordText == none ? m_defaultText : clrWordText;
            m_wordBack = clrWordBack == none ? m_defaultBack : clrWordBack;
        }
        m_wordLast = std::max<int>(nOffset, nWordEnd - 1);
    }
    if (m_edit.GetRangeColorOverride(nOffset, m_wordLast + 1, clrText, clrBack, bInBlock))
        bInBlock = TRUE;
    if (bInBlock)
        return;
    if (ch != L'\n')
    {
        clrText = m_wordText;
        clrBack = m_wordBack;
    }
    m_edit.GetCharColors(ch, nOffset, clrText, clrBack);
}

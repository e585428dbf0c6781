// The control's engine: fonts and layout, line counts and scrolling, buffer edits with undo and redo, markers
// that follow the edits, and the outline built from the block pairs.
#include "mfc/mfc.h"

#include "controls/extended/EditCtrl.h"

#include "controls/extended/EditMarker.h"
#include "core/Utilities.h"

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

namespace
{
constexpr int kEditDefaultFontPoints = 10;
enum EditMarginPart
{
    editMarginSideBar = 0,
    editMarginStrip = 1,
    editMarginFold = 2,
    editMarginText = 3
};

int CountLineFeeds(const CString& text)
{
    int nCount = 0;
    for (int i = 0; i < text.GetLength(); i++)
        nCount += text[i] == L'\n' ? 1 : 0;
    return nCount;
}
} // namespace

// ---------------------------------------------------------------------------------------------------
// Fonts and layout

void CKVXPEditCtrl::OnAfterCreate()
{
    if (m_ownFontHandle == nullptr)
    {
        LOGFONTW lf = {};
        lf.lfHeight = -::MulDiv(kEditDefaultFontPoints, static_cast<int>(GetUtilities()->GetWindowDpi(this)), 72);
        lf.lfCharSet = DEFAULT_CHARSET;
        lf.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
        wcscpy_s(lf.lfFaceName, L"Courier New");
        m_ownFontHandle = ::CreateFontIndirectW(&lf);
        m_hasOwnFont = TRUE;
    }
    OnFontChanged();
    OnChangeFont();
    RecalcLayout(FALSE);
    UpdateScrollBars();
}

void CKVXPEditCtrl::OnFontChanged()
{
    m_charWidthCache.RemoveAll();
    m_zoomedFont.DeleteObject();
    if (m_zoomFactor == 1.0)
        return;
    HFONT hBase = m_ownFontHandle;
    if (hBase == nullptr || !CKVXPUtilities::ValidateFontHandle(&hBase))
        hBase = static_cast<HFONT>(GetUtilities()->GetRegularFont(this, TRUE)->GetSafeHandle());
    LOGFONTW lf = {};
    ::GetObjectW(hBase, sizeof(lf), &lf);
    lf.lfHeight = static_cast<LONG>(lf.lfHeight * m_zoomFactor + (lf.lfHeight < 0 ? -0.5 : 0.5));
    m_zoomedFont.CreateFontIndirect(&lf);
}

void CKVXPEditCtrl::OnChangeFont()
{
    m_charWidthCache.RemoveAll();
    if (GetSafeHwnd() == nullptr)
        return;
    CClientDC dc(this);
    CFont* pOldFont = SelectFont(&dc, FALSE);
    TEXTMETRICW tm = {};
    dc.GetTextMetrics(&tm);
    dc.SelectObject(pOldFont);
    m_lineHeight = std::max<int>(1, static_cast<int>(tm.tmHeight + tm.tmExternalLeading));
    m_columnWidth = std::max<int>(1, static_cast<int>(tm.tmAveCharWidth));
}

void CKVXPEditCtrl::OnScaleChanged(double /*dPreviousScale*/)
{
    OnFontChanged();
    OnChangeFont();
    RecalcLayout(FALSE);
    Refresh();
}

int CKVXPEditCtrl::GetMarginLeft(int nPart)
{
    int x = m_viewArea.left + m_leftStripWidth;
    if (nPart == editMarginSideBar)
        return x;
    x += ZoomLength(m_sideBarWidth);
    if (nPart == editMarginStrip)
        return x;
    if (m_selectionMarginOn || m_marginStripForced || !m_marginStripOptional)
        x += ZoomLength(m_marginStripWidth);
    if (nPart == editMarginFold)
        return x;
    return x + (m_outliningEnabled ? ZoomLength(m_outlineMarginWidth) : 0);
}

void CKVXPEditCtrl::RecalcLayout(BOOL bRedraw)
{
    if (GetSafeHwnd() == nullptr)
        return;
    CRect rectClient;
    GetClientRect(rectClient);
    const int cxBar = ::GetSystemMetrics(SM_CXVSCROLL);
    const int cyBar = ::GetSystemMetrics(SM_CYHSCROLL);
    m_viewArea = rectClient;
    m_viewArea.right = std::max<int>(m_viewArea.left, m_viewArea.right - cxBar);
    m_viewArea.bottom = std::max<int>(m_viewArea.top, m_viewArea.bottom - cyBar);
    if (m_vertScrollBar.GetSafeHwnd() != nullptr)
        m_vertScrollBar.SetWindowPos(nullptr, m_viewArea.right, rectClient.top, cxBar, m_viewArea.Height(),
                                     SWP_NOZORDER | SWP_NOACTIVATE);
    if (m_horzScrollBar.GetSafeHwnd() != nullptr)
        m_horzScrollBar.SetWindowPos(nullptr, rectClient.left, m_viewArea.bottom, m_viewArea.Width(), cyBar,
                                     SWP_NOZORDER | SWP_NOACTIVATE);
    m_textArea = m_viewArea;
    m_textArea.left = std::min<int>(m_viewArea.right, GetMarginLeft(editMarginText));
    RecalcScrollBars(FALSE);
    if (bRedraw)
        RedrawWindow();
}

CSize CKVXPEditCtrl::GetTextExtent(CDC* pDC, LPCWSTR lpszText, int nCount)
{
    if (nCount <= 0)
        return CSize(0, m_lineHeight);
    int nTabStop = std::max<int>(1, m_tabWidth) * pDC->GetTextExtent(L" ", 1).cx;
    return pDC->GetTabbedTextExtent(lpszText, nCount, 1, &nTabStop);
}

int CKVXPEditCtrl::GetFoldedBoxWidth(CDC* pDC, const CKVXPOutlineNode* pNode)
{
    return pDC->GetTextExtent(pNode->m_replacementText).cx + 2 * ZoomLength(3);
}

void CKVXPEditCtrl::MeasureFoldedBox(CDC* pDC, int x, int y, CKVXPOutlineNode* pNode)
{
    pNode->m_boxRect.SetRect(x, y, x + GetFoldedBoxWidth(pDC, pNode), y + m_lineHeight);
}

BOOL CKVXPEditCtrl::GetSymbolImage(const CString& /*text*/, int /*nIndex*/, int /*nLength*/, int /*nOffset*/,
                                   int& /*nImage*/, int& /*nReplacedLength*/, BOOL /*bFlag*/)
{
    return FALSE;
}

void CKVXPEditCtrl::GetCaretSize(SIZE* pSize)
{
    pSize->cx = m_overwriteMode ? m_columnWidth : std::max<int>(2, GetUtilities()->ScaleByDpi(2, this));
    pSize->cy = m_lineHeight;
}

// ---------------------------------------------------------------------------------------------------
// Lines and scrolling

int CKVXPEditCtrl::GetPageLines() const
{
    return std::max<int>(1, m_textArea.Height() / std::max<int>(1, m_lineHeight));
}

int CKVXPEditCtrl::CountVisibleLineFeeds(int nStart, int nEnd) const
{
    return CountCharOccurrences(nStart, nEnd, L'\n', TRUE);
}

void CKVXPEditCtrl::CountLines()
{
    const int nLength = m_textBuffer.GetLength();
    m_lineTotal = CountLineFeeds(m_textBuffer) + 1;
    m_foldedLineCount = m_lineTotal - 1 - CountVisibleLineFeeds(0, nLength - 1);
    m_lastLineLimit = GetVisibleLineCount();
    m_maxLineColumns = 0;
    for (int nStart = 0; nStart <= nLength;)
    {
        const int nEnd = GetLineEnd(nStart, TRUE);
        m_maxLineColumns = std::max<int>(m_maxLineColumns, GetColumn(nEnd, TRUE));
        nStart = nEnd + 1;
    }
}

void CKVXPEditCtrl::RecomputeFirstVisible()
{
    m_firstVisibleOffset = GetLineStart(std::min<int>(m_firstVisibleOffset, m_textBuffer.GetLength()), TRUE);
    m_firstVisibleLine = GetLineNumber(m_firstVisibleOffset, TRUE, TRUE);
    m_foldedLinesAbove = GetLineNumber(m_firstVisibleOffset, TRUE, FALSE) - m_firstVisibleLine;
    if (m_vertScrollBar.GetSafeHwnd() != nullptr)
        m_vertScrollBar.SetScrollPos(m_firstVisibleLine);
}

BOOL CKVXPEditCtrl::RecalcScrollBars(BOOL /*bRedraw*/)
{
    const int nPage = GetPageLines();
    SCROLLINFO vert = {};
    vert.cbSize = sizeof(SCROLLINFO);
    vert.fMask = SIF_RANGE | SIF_PAGE | SIF_DISABLENOSCROLL;
    vert.nMax = std::max<int>(0, GetVisibleLineCount() - 1 + (m_scrollBeyondEnd ? nPage - 1 : 0));
    vert.nPage = static_cast<UINT>(nPage);
    SCROLLINFO horz = {};
    horz.cbSize = sizeof(SCROLLINFO);
    horz.fMask = SIF_RANGE | SIF_PAGE | SIF_DISABLENOSCROLL;
    horz.nMax = m_maxLineColumns + 1;
    horz.nPage = static_cast<UINT>(std::max<int>(1, m_textArea.Width() / std::max<int>(1, m_columnWidth)));
    const BOOL bChanged = vert.nMax != m_vertInfo.nMax || vert.nPage != m_vertInfo.nPage ||
                          horz.nMax != m_horzInfo.nMax || horz.nPage != m_horzInfo.nPage;
    m_vertInfo = vert;
    m_horzInfo = horz;
    if (m_vertScrollBar.GetSafeHwnd() != nullptr)
        m_vertScrollBar.SetScrollInfo(&vert);
    if (m_horzScrollBar.GetSafeHwnd() != nullptr)
        m_horzScrollBar.SetScrollInfo(&horz);
    return bChanged;
}

BOOL CKVXPEditCtrl::Scroll(BOOL bVertical, int nCode, int nPosition)
{
    const int nPage = bVertical ? GetPageLines() : std::max<int>(1, m_textArea.Width() / std::max<int>(1, m_columnWidth));
    const int nCurrent = bVertical ? m_firstVisibleLine : m_firstVisibleColumn;
    const int nMax = bVertical ? std::max<int>(0, GetVisibleLineCount() - (m_scrollBeyondEnd ? 1 : nPage))
                               : std::max<int>(0, m_maxLineColumns + 1 - nPage);
    int nNew = nCurrent;
    switch (nCode)
    {
    case SB_LINEUP: nNew--; break;
    case SB_LINEDOWN: nNew++; break;
    case SB_PAGEUP: nNew -= nPage; break;
    case SB_PAGEDOWN: nNew += nPage; break;
    case SB_TOP: nNew = 0; break;
    case SB_BOTTOM: nNew = nMax; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: nNew = nPosition; break;
    default: return FALSE;
    }
    nNew = std::clamp(nNew, 0, std::max<int>(nMax, bVertical ? 0 : nCurrent));
    if (nNew == nCurrent)
        return FALSE;
    if (bVertical)
    {
        const int nOffset = GetLineOffset(nNew, TRUE);
        if (nOffset < 0)
            return FALSE;
        m_firstVisibleOffset = nOffset;
        RecomputeFirstVisible();
    }
    else
    {
        m_firstVisibleColumn = nNew;
        if (m_horzScrollBar.GetSafeHwnd() != nullptr)
            m_horzScrollBar.SetScrollPos(nNew);
    }
    return TRUE;
}

void CKVXPEditCtrl::UpdateCurrentLineRect()
{
    m_currentLineRect.SetRect(m_textArea.left, m_caretPoint.y, m_textArea.right, m_caretPoint.y + m_lineHeight);
    m_currentLineRect.IntersectRect(m_currentLineRect, m_textArea);
}

void CKVXPEditCtrl::InvalidateRange(int nStart, int nEnd)
{
    if (GetSafeHwnd() == nullptr)
        return;
    CPoint ptStart;
    CPoint ptEnd;
    OffsetToClientPoint(std::min<int>(nStart, nEnd), &ptStart);
    OffsetToClientPoint(std::max<int>(nStart, nEnd), &ptEnd);
    CRect rect(m_viewArea.left, std::max<int>(m_viewArea.top, static_cast<int>(ptStart.y)), m_viewArea.right,
               std::min<int>(m_viewArea.bottom, static_cast<int>(ptEnd.y) + m_lineHeight));
    if (!rect.IsRectEmpty())
        InvalidateRect(rect, FALSE);
}

// ---------------------------------------------------------------------------------------------------
// Buffer edits and undo

void CKVXPEditCtrl::SetModified(BOOL bModified)
{
    if (m_modified == bModified)
        return;
    m_modified = bModified;
    CWnd* pOwner = GetSafeHwnd() != nullptr ? GetOwner() : nullptr;
    if (pOwner != nullptr)
        pOwner->SendMessage(KVXM_ON_MODIFIEDCHANGE, GetDlgCtrlID(), reinterpret_cast<LPARAM>(this));
}

void CKVXPEditCtrl::InsertTextCore(int nOffset, const CString& text)
{
    m_textBuffer.Insert(nOffset, text);
    m_outlineRoot.OnTextInserted(nOffset, text.GetLength());
    AdjustMarkersForInsert(nOffset, text);
    m_foldedBlockCache.MarkStale();
    m_charWidthCache.RemoveAll();
}

BOOL CKVXPEditCtrl::InsertText(LPCWSTR lpszText, int nOffset, BOOL bRedraw)
{
    CString text(lpszText);
    text.Remove(L'\r');
    if (text.IsEmpty())
        return FALSE;
    nOffset = nOffset < 0 ? m_caretOffset : std::min<int>(nOffset, m_textBuffer.GetLength());
    RecordUndoStep(text, 1, nOffset, FALSE, TRUE);
    InsertTextCore(nOffset, text);
    UpdateOutline();
    CountLines();
    const BOOL bScrollChanged = RecalcScrollBars();
    OnTextChanged(nOffset, text, FALSE);
    if (!m_replayingUndo)
        SetCaret(nOffset + text.GetLength(), TRUE, bRedraw);
    if (GetSafeHwnd() != nullptr && (bRedraw || bScrollChanged))
        RedrawWindow();
    return TRUE;
}

void CKVXPEditCtrl::RecordUndoStep(const CString& text, int nKind, int nPosition, BOOL /*bFlag*/, BOOL bUndoFlag)
{
    if (m_replayingUndo || !bUndoFlag)
        return;
    m_undoList.SetSize(m_undoPosition);
    CKVXPUndoRecord record;
    record.m_text = text;
    record.m_kind = nKind;
    record.m_offset = nPosition;
    record.m_group = m_undoGroup;
    m_undoList.Add(record);
    m_undoPosition = static_cast<int>(m_undoList.GetSize());
}

void CKVXPEditCtrl::ResetUndo()
{
    m_undoList.RemoveAll();
    m_undoPosition = 0;
    m_undoGroup++;
}

BOOL CKVXPEditCtrl::Undo()
{
    if (!CanUndo())
        return FALSE;
    const int nGroup = m_undoList[m_undoPosition - 1].m_group;
    m_replayingUndo = TRUE;
    int nCaret = m_caretOffset;
    while (m_undoPosition > 0 && m_undoList[m_undoPosition - 1].m_group == nGroup)
    {
        const CKVXPUndoRecord record = m_undoList[--m_undoPosition];
        if (record.m_kind == 1)
        {
            DeleteRange(record.m_offset, record.m_offset + record.m_text.GetLength(), FALSE, FALSE);
            nCaret = record.m_offset;
        }
        else
        {
            InsertText(record.m_text, record.m_offset, FALSE);
            nCaret = record.m_offset + record.m_text.GetLength();
        }
    }
    m_replayingUndo = FALSE;
    m_selectionStart = m_selectionEnd = -1;
    UpdateScrollBars();
    SetCaret(nCaret, TRUE, TRUE);
    RedrawWindow();
    return TRUE;
}

BOOL CKVXPEditCtrl::Redo()
{
    if (!CanRedo())
        return FALSE;
    const int nGroup = m_undoList[m_undoPosition].m_group;
    m_replayingUndo = TRUE;
    int nCaret = m_caretOffset;
    while (m_undoPosition < m_undoList.GetSize() && m_undoList[m_undoPosition].m_group == nGroup)
    {
        const CKVXPUndoRecord record = m_undoList[m_undoPosition++];
        if (record.m_kind == 1)
        {
            InsertText(record.m_text, record.m_offset, FALSE);
            nCaret = record.m_offset + record.m_text.GetLength();
        }
        else
        {
            DeleteRange(record.m_offset, record.m_offset + record.m_text.GetLength(), FALSE, FALSE);
            nCaret = record.m_offset;
        }
    }
    m_replayingUndo = FALSE;
    m_selectionStart = m_selectionEnd = -1;
    UpdateScrollBars();
    SetCaret(nCaret, TRUE, TRUE);
    RedrawWindow();
    return TRUE;
}

void CKVXPEditCtrl::OnTextDeleted(int nStart, int nEnd, const CString& text)
{
    m_outlineRoot.OnTextDeleted(nStart, nEnd);
    AdjustMarkersForDelete(nStart, nEnd, text);
}

void CKVXPEditCtrl::DeleteMarkersInRange(int nStart, int nEnd)
{
    // Whole lines go when the deletion runs from a line start over their line feeds.
    const int nLineFeeds = CountLineFeeds(m_textBuffer.Mid(nStart, nEnd - nStart));
    const BOOL bFromLineStart = GetLineStart(nStart, FALSE) == nStart;
    const int nFirstLine = GetLineNumber(nStart, TRUE, FALSE);
    for (POSITION pos = m_markerList.GetHeadPosition(); pos != nullptr;)
    {
        const POSITION posMarker = pos;
        auto* pMarker = static_cast<CKVXPEditMarker*>(m_markerList.GetNext(pos));
        const BOOL bLinesGone = pMarker->IsKindOf(RUNTIME_CLASS(CKVXPLineColorMarker)) && bFromLineStart &&
                                nLineFeeds > 0 && pMarker->IsInLineRange(nFirstLine, nFirstLine + nLineFeeds - 1) == 1;
        if (bLinesGone || pMarker->IsInOffsetRange(nStart, nEnd) == 1)
        {
            m_markerList.RemoveAt(posMarker);
            pMarker->ReleaseData();
            delete pMarker;
        }
    }
}

void CKVXPEditCtrl::OnAfterDelete(int /*nPosition*/, int, int)
{
    m_foldedBlockCache.MarkStale();
    m_charWidthCache.RemoveAll();
    UpdateOutline();
}

void CKVXPEditCtrl::OnTextChanged(int /*nPosition*/, const CString& /*text*/, BOOL bAction)
{
    if (bAction || !m_actionActive)
        m_undoGroup++;
    if (!m_replayingUndo || bAction)
        SetModified(TRUE);
    CWnd* pOwner = GetSafeHwnd() != nullptr ? GetOwner() : nullptr;
    if (pOwner != nullptr)
        pOwner->SendMessage(KVXM_ON_EDITCHANGE, GetDlgCtrlID(), reinterpret_cast<LPARAM>(this));
}

// ---------------------------------------------------------------------------------------------------
// Markers

void CKVXPEditCtrl::AddMarker(CKVXPEditMarker* pMarker)
{
    m_markerList.AddTail(pMarker);
    if (GetSafeHwnd() != nullptr)
        RedrawWindow();
}

void CKVXPEditCtrl::RemoveAllMarkers()
{
    while (!m_markerList.IsEmpty())
    {
        auto* pMarker = static_cast<CKVXPEditMarker*>(m_markerList.RemoveHead());
        pMarker->ReleaseData();
        delete pMarker;
    }
}

void CKVXPEditCtrl::AdjustMarkersForInsert(int nOffset, const CString& text)
{
    const int nLineFeeds = CountLineFeeds(text);
    const int nLine = GetLineNumber(nOffset, TRUE, FALSE);
    const BOOL bAtLineStart = GetLineStart(nOffset, FALSE) == nOffset;
    for (POSITION pos = m_markerList.GetHeadPosition(); pos != nullptr;)
    {
        auto* pMarker = static_cast<CKVXPEditMarker*>(m_markerList.GetNext(pos));
        pMarker->OnTextInserted(nOffset, text.GetLength());
        if (nLineFeeds > 0)
            pMarker->OnLinesInserted(bAtLineStart ? nLine : nLine + 1, nLineFeeds);
    }
}

void CKVXPEditCtrl::AdjustMarkersForDelete(int nStart, int nEnd, const CString& text)
{
    const int nLineFeeds = CountLineFeeds(text);
    // Deleted line feeds join lines: the lines after the first one touched are the ones that go.
    const int nFirstLine = GetLineNumber(nStart, TRUE, FALSE) + 1;
    for (POSITION pos = m_markerList.GetHeadPosition(); pos != nullptr;)
    {
        auto* pMarker = static_cast<CKVXPEditMarker*>(m_markerList.GetNext(pos));
        pMarker->OnTextDeleted(nStart, nEnd);
        if (nLineFeeds > 0)
            pMarker->OnLinesDeleted(nFirstLine, nFirstLine + nLineFeeds - 1);
    }
}

// ---------------------------------------------------------------------------------------------------
// Outline

void CKVXPEditCtrl::UpdateOutline()
{
    if (m_outlineBlockPairs.IsEmpty())
        return;
    // Blocks that keep their place keep their fold state.
    std::set<std::pair<int, int>> folded;
    CObList previous;
    m_outlineRoot.CollectNodes(0, m_textBuffer.GetLength(), previous, FALSE, TRUE);
    for (POSITION pos = previous.GetHeadPosition(); pos != nullptr;)
    {
        const auto* pNode = static_cast<CKVXPOutlineNode*>(previous.GetNext(pos));
        if (pNode->m_isCollapsed)
            folded.insert({pNode->m_rangeStart, pNode->m_rangeEnd});
    }
    m_outlineRoot.RemoveAllChildren();
    m_lastToggledNode = nullptr;

    CList<CKVXPColorSpanRange> blocks;
    ScanColorSpans(blocks, 0, m_textBuffer.GetLength() - 1, nullptr, FALSE);
    auto isInBlock = [&blocks](int nOffset) {
        for (POSITION pos = blocks.GetHeadPosition(); pos != nullptr;)
        {
            const CKVXPColorSpanRange& range = blocks.GetNext(pos);
            if (range.m_start <= nOffset && nOffset <= range.m_end)
                return TRUE;
        }
        return FALSE;
    };
    CKVXPOutlineChanges changes;
    changes.m_bDeleteRemoved = TRUE;
    for (INT_PTR iPair = 0; iPair < m_outlineBlockPairs.GetSize(); iPair++)
    {
        const CString& open = m_outlineBlockPairs[iPair].first;
        const CString& close = m_outlineBlockPairs[iPair].second;
        std::vector<int> openings;
        for (int nPos = 0; nPos < m_textBuffer.GetLength(); nPos++)
        {
            if (isInBlock(nPos))
                continue;
            if (wcsncmp(m_textBuffer.GetString() + nPos, open, open.GetLength()) == 0)
            {
                openings.push_back(nPos);
                nPos += open.GetLength() - 1;
            }
            else if (!openings.empty() && wcsncmp(m_textBuffer.GetString() + nPos, close, close.GetLength()) == 0)
            {
                const int nStart = openings.back();
                openings.pop_back();
                const int nEnd = nPos + close.GetLength() - 1;
                nPos = nEnd;
                if (m_textBuffer.Mid(nStart, nEnd - nStart + 1).Find(L'\n') < 0)
                    continue;
                CKVXPOutlineBaseNode node;
                node.m_rangeStart = nStart;
                node.m_rangeEnd = nEnd;
                node.m_headerLength = nStart - GetLineStart(nStart, FALSE);
                node.m_isCollapsed = folded.contains({nStart, nEnd});
                m_outlineRoot.AddChild(node, changes);
            }
        }
    }
    m_foldedBlockCache.MarkStale();
}

void CKVXPEditCtrl::ApplyFoldChange(int nVisibleBefore, int nVisibleAfter)
{
    m_foldedLineCount += nVisibleBefore - nVisibleAfter;
    CountLines();
}

void CKVXPEditCtrl::SetBlockCollapsed(CKVXPOutlineNode* pNode, BOOL bCollapsed)
{
    if (pNode == nullptr || (pNode->m_isCollapsed != FALSE) == (bCollapsed != FALSE))
        return;
    const int nBefore = CountVisibleLineFeeds(pNode->m_rangeStart, pNode->m_rangeEnd);
    pNode->SetCollapsed(bCollapsed);
    ApplyFoldChange(nBefore, CountVisibleLineFeeds(pNode->m_rangeStart, pNode->m_rangeEnd));
    RecomputeFirstVisible();
    RecalcScrollBars();
    if (bCollapsed && m_caretOffset > pNode->m_rangeStart && m_caretOffset <= pNode->m_rangeEnd)
        m_caretOffset = pNode->m_rangeStart;
    Refresh();
}

// Keyboard, mouse and selection of the control: the key table, typed characters with completion, deletion of ranges
// and of the selection, margin and drag selection, OLE drag of the selection, word selection by double-click, and
// the caret movements and editing steps of the engine behind them.
#include "mfc/mfc.h"

#include "controls/extended/EditCtrl.h"

#include "controls/extended/IntelliSenseWnd.h"
#include "core/Utilities.h"
#include "toolbars/PopupMenu.h"

#include <algorithm>

namespace
{
constexpr DWORD kReasonTyping = 0x100;
constexpr DWORD kReasonDelete = 0x800;
constexpr DWORD kReasonBackspace = 0x1000;
constexpr DWORD kReasonNewLine = 0x4000;
constexpr DWORD kReasonTab = 0x20000;
constexpr DWORD kResultNothingToDelete = 0x100000;
constexpr DWORD kResultCutCopyFailed = 0x80100000;

enum EditActionKind
{
    editActionTyping = 0,
    editActionNewLine = 1,
    editActionTab = 2,
    editActionDelete = 3,
    editActionBackspace = 4,
    editActionDragMove = 7,
    editActionCompletion = 15
};

enum EditNavigation
{
    editNavWordLeft = 0,
    editNavWordRight = 1,
    editNavCharLeft = 2,
    editNavCharRight = 3,
    editNavLineUp = 4,
    editNavLineDown = 5,
    editNavPageUp = 6,
    editNavPageDown = 7,
    editNavLineStart = 8,
    editNavLineEnd = 9,
    editNavTextStart = 10,
    editNavTextEnd = 11
};

BOOL IsKeyDown(int nKey)
{
    return (::GetAsyncKeyState(nKey) & 0x8000) != 0 || ::GetKeyState(nKey) < 0;
}
} // namespace

// ---------------------------------------------------------------------------------------------------
// Action record

void CKVXPEditCtrl::BeginAction(int nKind, const CString& text, int nOffset, int nSelStart, int nSelEnd)
{
    if (m_replayingUndo)
        return;
    m_actionKind = nKind;
    m_actionText = text;
    m_actionOffset = nOffset;
    m_actionSelectionStart = nSelStart;
    m_actionSelectionEnd = nSelEnd;
    m_actionRecorded = FALSE;
    m_actionActive = TRUE;
}

void CKVXPEditCtrl::EndAction(int nPosition, const CString& text)
{
    m_actionRecorded = TRUE;
    OnTextChanged(nPosition, text, TRUE);
    ClearActionRecord();
}

void CKVXPEditCtrl::ClearActionRecord()
{
    m_actionKind = 0;
    m_actionText.Empty();
    m_actionTextExtra.Empty();
    m_actionOffset = 0;
    m_actionSelectionStart = m_actionSelectionEnd = -1;
    m_actionDetail = 0;
    m_actionRecorded = FALSE;
    m_actionActive = FALSE;
}

// ---------------------------------------------------------------------------------------------------
// Selection

BOOL CKVXPEditCtrl::IsSelected() const
{
    return m_selectionStart >= 0 && m_selectionEnd >= 0 && m_selectionStart != m_selectionEnd;
}

void CKVXPEditCtrl::GetSelText(CString& text) const
{
    text.Empty();
    if (!IsSelected())
        return;
    const int nLength = m_textBuffer.GetLength();
    const int nStart = std::clamp(std::min<int>(m_selectionStart, m_selectionEnd), 0, nLength);
    const int nEnd = std::clamp(std::max<int>(m_selectionStart, m_selectionEnd), 0, nLength);
    text = m_textBuffer.Mid(nStart, nEnd - nStart);
}

void CKVXPEditCtrl::SetColumnSelection(int nAnchor, int nEnd)
{
    CPoint ptAnchor;
    CPoint ptEnd;
    OffsetToClientPoint(nAnchor, &ptAnchor);
    OffsetToClientPoint(nEnd, &ptEnd);
    const CSize scroll(m_firstVisibleColumn * m_columnWidth, m_firstVisibleLine * m_lineHeight);
    m_columnBlockStart = ptAnchor + scroll;
    m_columnBlockEnd = CPoint(ptEnd.x, ptEnd.y + m_lineHeight) + scroll;
    m_selectionStart = nAnchor;
    m_selectionEnd = nEnd;
    m_columnSelection = TRUE;
    if (GetSafeHwnd() != nullptr)
        RedrawWindow();
}

void CKVXPEditCtrl::GetSelectedText(CString& text)
{
    if (!m_columnSelection)
    {
        GetSelText(text);
        return;
    }
    text.Empty();
    CRect rectBlock(m_columnBlockStart, m_columnBlockEnd);
    rectBlock.NormalizeRect();
    rectBlock.OffsetRect(-m_firstVisibleColumn * m_columnWidth, -m_firstVisibleLine * m_lineHeight);
    CPoint ptLeft(rectBlock.left, rectBlock.top);
    CPoint ptRight(rectBlock.right - m_columnEndAdjust, rectBlock.top);
    int nBottom = rectBlock.bottom;
    if (m_columnBlockStart.y > m_columnBlockEnd.y)
    {
        ptLeft.y -= m_lineHeight;
        ptRight.y -= m_lineHeight;
        nBottom += m_lineHeight;
    }
    while (ptLeft.y < nBottom)
    {
        CPoint ptHitLeft = ptLeft;
        CPoint ptHitRight = ptRight;
        const int nLeft = HitTest(&ptHitLeft, FALSE, TRUE);
        const int nRight = HitTest(&ptHitRight, FALSE, TRUE);
        if (nLeft >= 0 && nRight >= nLeft)
        {
            CString line = m_textBuffer.Mid(nLeft, std::min<int>(nRight, m_textBuffer.GetLength() - 1) - nLeft + 1);
            const int nLineFeed = line.Find(L'\n');
            if (nLineFeed >= 0)
                line = line.Left(nLineFeed + 1);
            text += line;
            if (line.Find(L'\n') < 0)
                text += L'\n';
        }
        ptLeft.y += m_lineHeight;
        ptRight.y += m_lineHeight;
    }
}

BOOL CKVXPEditCtrl::GetSelectionRects(CRect& rectFirst, CRect& rectMiddle, CRect& rectLast)
{
    rectFirst.SetRectEmpty();
    rectMiddle.SetRectEmpty();
    rectLast.SetRectEmpty();
    if (!IsSelected())
        return FALSE;
    CPoint ptStart;
    CPoint ptEnd;
    OffsetToClientPoint(std::min<int>(m_selectionStart, m_selectionEnd), &ptStart);
    OffsetToClientPoint(std::max<int>(m_selectionStart, m_selectionEnd), &ptEnd);
    if (ptStart.y == ptEnd.y)
    {
        rectFirst.SetRect(ptStart.x, ptStart.y, ptEnd.x, ptStart.y + m_lineHeight);
        return TRUE;
    }
    rectFirst.SetRect(ptStart.x, ptStart.y, m_textArea.right, ptStart.y + m_lineHeight);
    rectMiddle.SetRect(m_textArea.left, ptStart.y + m_lineHeight, m_textArea.right, ptEnd.y);
    rectLast.SetRect(m_textArea.left, ptEnd.y, ptEnd.x, ptEnd.y + m_lineHeight);
    return TRUE;
}

BOOL CKVXPEditCtrl::IsPointInSelection(int x, int y)
{
    CRect rects[3];
    if (!GetSelectionRects(rects[0], rects[1], rects[2]))
        return FALSE;
    return std::any_of(std::begin(rects), std::end(rects), [x, y](const CRect& rect) { return rect.PtInRect(CPoint(x, y)); });
}

void CKVXPEditCtrl::SetSel(int nStart, int nEnd, BOOL /*bFlag1*/, BOOL /*bFlag2*/)
{
    m_selectionStart = nStart;
    m_selectionEnd = nEnd;
}

void CKVXPEditCtrl::SelectRange(int nStart, int nEnd, BOOL bRedraw)
{
    SetSel(nStart, nEnd);
    SetCaret(nEnd, TRUE, FALSE, FALSE);
    if (bRedraw && GetSafeHwnd() != nullptr)
        RedrawWindow();
}

BOOL CKVXPEditCtrl::RemoveSelection(BOOL bToStart, BOOL /*bFlag*/, BOOL bRedraw)
{
    if (!IsSelected())
    {
        m_selectionStart = m_selectionEnd = -1;
        return FALSE;
    }
    const int nTarget = bToStart ? std::min<int>(m_selectionStart, m_selectionEnd) : std::max<int>(m_selectionStart, m_selectionEnd);
    m_selectionStart = m_selectionEnd = -1;
    m_columnSelection = FALSE;
    SetCaret(nTarget, TRUE, FALSE, FALSE);
    if (bRedraw && GetSafeHwnd() != nullptr)
        RedrawWindow();
    return TRUE;
}

void CKVXPEditCtrl::SelectLine(int nOffset, BOOL bExtend, BOOL bRedraw)
{
    const int nLength = m_textBuffer.GetLength();
    int nStart = GetLineStart(nOffset, TRUE);
    int nEnd = std::min<int>(nLength, GetLineEnd(nOffset, TRUE) + 1);
    if (bExtend && m_selectionStart >= 0)
    {
        const BOOL bBackwards = m_selectionEnd < m_selectionStart;
        const int nAnchorAt = bBackwards ? std::max<int>(0, m_selectionStart - 1) : m_selectionStart;
        const int nAnchorLineStart = GetLineStart(nAnchorAt, TRUE);
        const int nAnchorLineEnd = GetLineEnd(nAnchorAt, TRUE);
        if (nOffset >= nAnchorLineEnd)
        {
            nStart = nAnchorLineStart;
            nEnd = std::min<int>(nLength, GetLineEnd(nOffset, TRUE) + 1);
        }
        else
        {
            nStart = std::min<int>(nLength, nAnchorLineEnd + 1);
            nEnd = GetLineStart(nOffset, TRUE);
        }
    }
    SetSel(nStart, nEnd, TRUE, FALSE);
    SetCaret(nEnd, TRUE, FALSE, FALSE);
    if (bRedraw && GetSafeHwnd() != nullptr)
        RedrawWindow();
}

// ---------------------------------------------------------------------------------------------------
// Navigation

int CKVXPEditCtrl::ColumnToOffset(int nLineStart, int nColumn) const
{
    const int nLineEnd = GetLineEnd(nLineStart, TRUE);
    int nOffset = nLineStart;
    while (nOffset < nLineEnd && GetColumn(nOffset + 1, TRUE) <= nColumn)
    {
        const CKVXPOutlineNode* pNode = m_outliningEnabled ? m_outlineRoot.FindCollapsedAt(nOffset) : nullptr;
        nOffset = pNode != nullptr ? pNode->m_rangeEnd + 1 : nOffset + 1;
    }
    return std::min<int>(nOffset, nLineEnd);
}

int CKVXPEditCtrl::GetNavigationTarget(int nKind)
{
    const int nLength = m_textBuffer.GetLength();
    const int nCaret = m_caretOffset;
    auto isWordChar = [this](int nAt) { return !IsWordSeparator(m_textBuffer[nAt]); };
    switch (nKind)
    {
    case editNavCharLeft:
    {
        if (nCaret <= 0)
            return 0;
        const CKVXPOutlineNode* pNode = m_outliningEnabled ? m_outlineRoot.FindCollapsedAt(nCaret - 1) : nullptr;
        return pNode != nullptr ? pNode->m_rangeStart : nCaret - 1;
    }
    case editNavCharRight:
    {
        if (nCaret >= nLength)
            return nLength;
        const CKVXPOutlineNode* pNode = m_outliningEnabled ? m_outlineRoot.FindCollapsedAt(nCaret) : nullptr;
        return pNode != nullptr ? pNode->m_rangeEnd + 1 : nCaret + 1;
    }
    case editNavWordLeft:
    {
        int nPos = nCaret;
        while (nPos > 0 && !isWordChar(nPos - 1))
            nPos--;
        while (nPos > 0 && isWordChar(nPos - 1))
            nPos--;
        return nPos;
    }
    case editNavWordRight:
    {
        int nPos = nCaret;
        while (nPos < nLength && isWordChar(nPos))
            nPos++;
        while (nPos < nLength && !isWordChar(nPos))
            nPos++;
        return nPos;
    }
    case editNavLineUp:
    case editNavLineDown:
    case editNavPageUp:
    case editNavPageDown:
    {
        const int nSteps = nKind == editNavLineUp || nKind == editNavLineDown ? 1 : GetPageLines();
        const BOOL bUp = nKind == editNavLineUp || nKind == editNavPageUp;
        const int nLine = std::max<int>(0, GetLineNumber(nCaret, TRUE, TRUE) + (bUp ? -nSteps : nSteps));
        const int nLineStart = GetLineOffset(std::min<int>(nLine, GetVisibleLineCount() - 1), TRUE);
        return nLineStart < 0 ? nCaret : ColumnToOffset(nLineStart, m_preferredColumn);
    }
    case editNavLineStart:
    {
        const int nLineStart = GetLineStart(nCaret, TRUE);
        const int nFirstText = FindCharInSet(m_textBuffer, nLineStart, TRUE, m_blankChars);
        return nCaret != nFirstText && nFirstText <= GetLineEnd(nLineStart, TRUE) ? nFirstText : nLineStart;
    }
    case editNavLineEnd: return GetLineEnd(nCaret, TRUE);
    case editNavTextStart: return 0;
    case editNavTextEnd: return nLength;
    default: return nCaret;
    }
}

void CKVXPEditCtrl::MoveCaretTo(int nOffset, BOOL bExtend, BOOL bRedraw)
{
    if (bExtend)
    {
        const int nAnchor = m_selectionStart >= 0 && IsSelected() ? m_selectionStart : m_caretOffset;
        SetCaret(nOffset, TRUE, FALSE, FALSE);
        m_selectionStart = nAnchor;
        m_selectionEnd = nOffset;
        if (GetSafeHwnd() != nullptr)
            RedrawWindow();
        return;
    }
    SetCaret(nOffset, TRUE, bRedraw, TRUE);
}

void CKVXPEditCtrl::ExtendSelection(int nKind)
{
    const BOOL bVertical = nKind >= editNavLineUp && nKind <= editNavPageDown;
    MoveCaretTo(GetNavigationTarget(nKind), TRUE, TRUE);
    if (!bVertical)
        m_preferredColumn = GetColumn(m_caretOffset, TRUE);
}

void CKVXPEditCtrl::Left(BOOL bRedraw)
{
    MoveCaretTo(GetNavigationTarget(editNavCharLeft), FALSE, bRedraw);
    m_preferredColumn = GetColumn(m_caretOffset, TRUE);
}

void CKVXPEditCtrl::Right(BOOL bRedraw)
{
    MoveCaretTo(GetNavigationTarget(editNavCharRight), FALSE, bRedraw);
    m_preferredColumn = GetColumn(m_caretOffset, TRUE);
}

void CKVXPEditCtrl::LineUp(BOOL bMove, BOOL bRedraw)
{
    if (bMove)
        MoveCaretTo(GetNavigationTarget(editNavLineUp), FALSE, bRedraw);
}

void CKVXPEditCtrl::LineDown(BOOL bMove, BOOL bRedraw)
{
    if (bMove)
        MoveCaretTo(GetNavigationTarget(editNavLineDown), FALSE, bRedraw);
}

void CKVXPEditCtrl::Home(BOOL bRedraw)
{
    MoveCaretTo(GetNavigationTarget(editNavLineStart), FALSE, bRedraw);
    m_preferredColumn = GetColumn(m_caretOffset, TRUE);
}

void CKVXPEditCtrl::End(BOOL bRedraw)
{
    MoveCaretTo(GetNavigationTarget(editNavLineEnd), FALSE, bRedraw);
    m_preferredColumn = GetColumn(m_caretOffset, TRUE);
}

void CKVXPEditCtrl::TextStart(BOOL bRedraw)
{
    MoveCaretTo(0, FALSE, bRedraw);
    m_preferredColumn = 0;
}

void CKVXPEditCtrl::TextEnd(BOOL bRedraw)
{
    MoveCaretTo(m_textBuffer.GetLength(), FALSE, bRedraw);
    m_preferredColumn = GetColumn(m_caretOffset, TRUE);
}

void CKVXPEditCtrl::PageUp(BOOL bRedraw)
{
    MoveCaretTo(GetNavigationTarget(editNavPageUp), FALSE, bRedraw);
}

void CKVXPEditCtrl::PageDown(BOOL bRedraw)
{
    MoveCaretTo(GetNavigationTarget(editNavPageDown), FALSE, bRedraw);
}

void CKVXPEditCtrl::PrevWord(BOOL bRedraw)
{
    MoveCaretTo(GetNavigationTarget(editNavWordLeft), FALSE, bRedraw);
    m_preferredColumn = GetColumn(m_caretOffset, TRUE);
}

void CKVXPEditCtrl::NextWord(BOOL bRedraw)
{
    MoveCaretTo(GetNavigationTarget(editNavWordRight), FALSE, bRedraw);
    m_preferredColumn = GetColumn(m_caretOffset, TRUE);
}

void CKVXPEditCtrl::GetWordBounds(int nOffset, const CString& text, int& nStart, int& nEnd, BOOL /*bFlag*/)
{
    const int nLength = text.GetLength();
    if (nOffset < 0 || nOffset >= nLength || IsWordSeparator(text[nOffset]))
    {
        nStart = nOffset;
        nEnd = nOffset - 1;
        return;
    }
    nStart = nOffset;
    while (nStart > 0 && !IsWordSeparator(text[nStart - 1]))
        nStart--;
    nEnd = nOffset;
    while (nEnd < nLength && !IsWordSeparator(text[nEnd]))
        nEnd++;
}

// ---------------------------------------------------------------------------------------------------
// Editing steps

void CKVXPEditCtrl::InsertChar(WCHAR ch, BOOL bRedraw)
{
    if (m_overwriteMode && m_caretOffset < m_textBuffer.GetLength() && m_textBuffer[m_caretOffset] != L'\n')
        DeleteRange(m_caretOffset, m_caretOffset + 1, FALSE, TRUE);
    InsertText(CString(ch), m_caretOffset, bRedraw);
}

void CKVXPEditCtrl::InsertTab(BOOL bRedraw)
{
    InsertText(L"\t", m_caretOffset, bRedraw);
}

void CKVXPEditCtrl::InsertNewLine(BOOL bRedraw)
{
    // The new line takes the indent of the line it breaks.
    const int nLineStart = GetLineStart(m_caretOffset, FALSE);
    const int nIndentEnd = std::min<int>(FindCharInSet(m_textBuffer, nLineStart, TRUE, m_blankChars), m_caretOffset);
    InsertText(L"\n" + m_textBuffer.Mid(nLineStart, nIndentEnd - nLineStart), m_caretOffset, bRedraw);
}

int CKVXPEditCtrl::GetOutdentLength(int nLineStart) const
{
    // One tab, or up to a tab's width of spaces.
    const int nLength = m_textBuffer.GetLength();
    if (nLineStart < nLength && m_textBuffer[nLineStart] == L'\t')
        return 1;
    int nSpaces = 0;
    while (nSpaces < m_tabWidth && nLineStart + nSpaces < nLength && m_textBuffer[nLineStart + nSpaces] == L' ')
        nSpaces++;
    return nSpaces;
}

BOOL CKVXPEditCtrl::IndentSelection(BOOL bIndent)
{
    if (!IsSelected())
        return FALSE;
    const int nSelStart = std::min<int>(m_selectionStart, m_selectionEnd);
    int nSelEnd = std::max<int>(m_selectionStart, m_selectionEnd);
    const int nFirstLine = GetLineStart(nSelStart, FALSE);
    // A selection inside one line is replaced by the tab instead.
    if (bIndent && GetLineEnd(nSelStart, FALSE) >= nSelEnd)
        return FALSE;
    if (nSelEnd > nFirstLine && m_textBuffer[nSelEnd - 1] == L'\n')
        nSelEnd--;
    std::vector<int> lineStarts;
    for (int nLine = nFirstLine; nLine <= nSelEnd && nLine <= m_textBuffer.GetLength();)
    {
        lineStarts.push_back(nLine);
        const int nLineEnd = GetLineEnd(nLine, FALSE);
        if (nLineEnd >= nSelEnd)
            break;
        nLine = nLineEnd + 1;
    }
    int nDelta = 0;
    for (auto it = lineStarts.rbegin(); it != lineStarts.rend(); ++it)
    {
        if (bIndent)
        {
            InsertText(L"\t", *it, FALSE);
            nDelta++;
            continue;
        }
        const int nRemove = GetOutdentLength(*it);
        if (nRemove > 0)
            DeleteRange(*it, *it + nRemove, FALSE, TRUE);
        nDelta -= nRemove;
    }
    const int nLastLineEnd = GetLineEnd(lineStarts.empty() ? nFirstLine : lineStarts.back(), FALSE);
    SetSel(nFirstLine, std::min<int>(m_textBuffer.GetLength(), nLastLineEnd + 1));
    SetCaret(m_selectionEnd, TRUE, FALSE, FALSE);
    OnTextChanged(nFirstLine, CString(), TRUE);
    if (GetSafeHwnd() != nullptr)
        RedrawWindow();
    return TRUE;
}

void CKVXPEditCtrl::OnShiftTab()
{
    const int nLineStart = GetLineStart(m_caretOffset, FALSE);
    const int nRemove = GetOutdentLength(nLineStart);
    if (nRemove == 0)
        return;
    const int nCaret = m_caretOffset;
    DeleteRange(nLineStart, nLineStart + nRemove, TRUE, TRUE);
    SetCaret(std::max<int>(nLineStart, nCaret - nRemove), TRUE, TRUE);
    OnTextChanged(nLineStart, CString(), TRUE);
}

BOOL CKVXPEditCtrl::DeleteChar(BOOL bRedraw, BOOL /*bFlag*/)
{
    if (IsSelected())
        return DeleteSelection(bRedraw, FALSE, TRUE);
    if (m_caretOffset >= m_textBuffer.GetLength())
        return FALSE;
    const CKVXPOutlineNode* pNode = m_outliningEnabled ? m_outlineRoot.FindCollapsedAt(m_caretOffset) : nullptr;
    const int nEnd = pNode != nullptr ? pNode->m_rangeEnd + 1 : m_caretOffset + 1;
    return DeleteRange(m_caretOffset, nEnd, bRedraw, TRUE);
}

BOOL CKVXPEditCtrl::DeleteRange(int nStart, int nEnd, BOOL bRedraw, BOOL bUndoFlag)
{
    if (nStart > nEnd)
        std::swap(nStart, nEnd);
    nStart = std::max<int>(0, nStart);
    nEnd = std::min<int>(nEnd, m_textBuffer.GetLength());
    if (nStart >= nEnd)
        return FALSE;
    CString text = m_textBuffer.Mid(nStart, nEnd - nStart);
    if (!CanDelete(nStart, text))
        return FALSE;
    RecordUndoStep(text, 2, nStart, TRUE, bUndoFlag);
    // Markers inside the deleted text go before the others are moved, while their offsets still match it.
    DeleteMarkersInRange(nStart, nEnd);
    OnTextDeleted(nStart, nEnd, text);
    m_textBuffer.Delete(nStart, nEnd - nStart);
    OnAfterDelete(nStart, 0, 0);
    OnTextChanged(nStart, text, FALSE);
    if (!m_replayingUndo)
        m_caretOffset = nStart;
    CountLines();
    RecomputeFirstVisible();
    const BOOL bScrollChanged = RecalcScrollBars();
    if (bScrollChanged)
        UpdateScrollBars();
    if (!m_replayingUndo)
        SetCaret(nStart, TRUE, bRedraw, FALSE);
    if (GetSafeHwnd() != nullptr && (bRedraw || bScrollChanged))
        RedrawWindow();
    return TRUE;
}

BOOL CKVXPEditCtrl::DeleteSelection(BOOL bRedraw, BOOL bCut, BOOL bUndoFlag)
{
    if (!IsSelected())
    {
        OnOperationResult(kResultNothingToDelete);
        return FALSE;
    }
    CString text;
    GetSelText(text);
    const int nStart = std::clamp(std::min<int>(m_selectionStart, m_selectionEnd), 0, m_textBuffer.GetLength());
    const int nEnd = nStart + text.GetLength();
    if (!CanDelete(nStart, text))
        return FALSE;
    if (bCut)
    {
        CString copied;
        GetSelectedText(copied);
        if (!CopySelectionToClipboard(copied))
        {
            OnOperationResult(kResultCutCopyFailed);
            return FALSE;
        }
    }
    RecordUndoStep(text, 2, nStart, FALSE, bUndoFlag);
    DeleteMarkersInRange(nStart, nEnd);
    OnTextDeleted(nStart, nEnd, text);
    m_textBuffer.Delete(nStart, nEnd - nStart);
    OnAfterDelete(nStart, 0, 0);
    OnTextChanged(nStart, text, FALSE);
    m_selectionStart = m_selectionEnd = -1;
    m_columnSelection = FALSE;
    CountLines();
    const int nWholeLines = m_textArea.Height() / std::max<int>(1, m_lineHeight);
    if (m_firstVisibleOffset > 0 && m_lastLineLimit < nWholeLines)
        m_firstVisibleOffset = 0;
    RecomputeFirstVisible();
    if (RecalcScrollBars())
    {
        UpdateScrollBars();
        if (GetSafeHwnd() != nullptr)
            RedrawWindow();
    }
    else if (bRedraw && GetSafeHwnd() != nullptr)
        RedrawWindow();
    if (!SetCaret(nStart, TRUE, bRedraw, FALSE))
        m_caretOffset = nStart;
    return TRUE;
}

void CKVXPEditCtrl::InsertCompletionItem(int nIndex, CKVXPCompletionItem* pItem, CString text, int nStart, int nEnd)
{
    const int nPosition = nStart == nEnd ? m_caretOffset : std::min<int>(nStart, nEnd);
    BeginAction(editActionCompletion, text, nPosition, nStart, nEnd);
    DeleteRange(nStart, nEnd, FALSE, FALSE);
    if (OnCompletionInserted(nIndex, pItem, text))
    {
        RemoveSelection(FALSE, TRUE, FALSE);
        InsertText(text, m_caretOffset, TRUE);
        m_savedCaretOffset = m_caretOffset;
    }
    if (!m_replayingUndo)
        EndAction(nPosition, text);
}

BOOL CKVXPEditCtrl::ScrollLineKeepCaret(BOOL bDown)
{
    if (bDown)
        ClearMarginHover(FALSE);
    const BOOL bMoved = Scroll(TRUE, bDown ? SB_LINEDOWN : SB_LINEUP, 0);
    if (bMoved)
        RedrawWindow();
    CPoint point;
    OffsetToClientPoint(m_caretOffset, &point);
    CRect rectKeep = m_textArea;
    if (!bDown)
        rectKeep.bottom -= 2 * m_lineHeight;
    if (rectKeep.PtInRect(point))
    {
        SetCaret(m_caretOffset, FALSE, FALSE, FALSE);
        return TRUE;
    }
    point.y += bDown ? m_lineHeight : -m_lineHeight;
    const int nOffset = HitTest(&point, FALSE, TRUE);
    if (!PlaceCaretLine(nOffset, TRUE))
        SetCaret(nOffset, FALSE, FALSE, FALSE);
    PlaceSystemCaret();
    return TRUE;
}

// ---------------------------------------------------------------------------------------------------
// Keys

void CKVXPEditCtrl::HandleBackspaceOrDelete(BOOL bBackspace, BOOL bCtrl)
{
    if (bBackspace && m_caretOffset == 0 && !IsSelected())
        return;
    if (!bBackspace && m_caretOffset >= m_textBuffer.GetLength() && !IsSelected())
        return;
    const int nCaretBefore = m_caretOffset;
    if (bCtrl)
    {
        ::HideCaret(m_hWnd);
        const int nAnchor = IsSelected() ? m_selectionStart : m_caretOffset;
        const int nTarget = GetNavigationTarget(bBackspace ? editNavWordLeft : editNavWordRight);
        m_selectionStart = nAnchor;
        m_selectionEnd = nTarget;
        m_caretOffset = nCaretBefore;
    }
    CString text;
    if (IsSelected())
    {
        GetSelText(text);
        const int nSmaller = std::min<int>(m_selectionStart, m_selectionEnd);
        BeginAction(bBackspace ? editActionBackspace : editActionDelete, text, nSmaller, m_selectionStart, m_selectionEnd);
    }
    else if (bBackspace)
    {
        text = CString(m_textBuffer[m_caretOffset - 1]);
        BeginAction(editActionBackspace, text, m_caretOffset - 1, m_caretOffset - 1, m_caretOffset);
    }
    else
    {
        text = CString(m_textBuffer[m_caretOffset]);
        BeginAction(editActionDelete, text, m_caretOffset, m_caretOffset, m_caretOffset + 1);
    }
    BOOL bDeleted = FALSE;
    SetActionKind(bBackspace ? kReasonBackspace : kReasonDelete);
    if (bBackspace && !IsSelected())
    {
        const int nCaret = m_caretOffset;
        SetCaret(GetNavigationTarget(editNavCharLeft), TRUE, FALSE, FALSE);
        bDeleted = DeleteChar(TRUE, FALSE);
        if (!bDeleted)
            SetCaret(nCaret, TRUE, TRUE, FALSE);
    }
    else
        bDeleted = DeleteChar(TRUE, FALSE);
    if (bCtrl)
        ::ShowCaret(m_hWnd);
    if (bDeleted)
        EndAction(m_caretOffset, text);
    else
        ClearActionRecord();
}

void CKVXPEditCtrl::HandleTabKey(BOOL bShift)
{
    if (bShift)
    {
        if (IsSelected())
            IndentSelection(FALSE);
        else
            OnShiftTab();
        return;
    }
    if (IsSelected() && IndentSelection(TRUE))
        return;
    const int nPosition = IsSelected() ? std::min<int>(m_selectionStart, m_selectionEnd) : m_caretOffset;
    BeginAction(editActionTab, L"\t", nPosition, m_selectionStart, m_selectionEnd);
    if (IsSelected())
        DeleteSelection(FALSE, FALSE, TRUE);
    SetActionKind(kReasonTab);
    InsertTab(TRUE);
    EndAction(m_caretOffset, L"\t");
}

void CKVXPEditCtrl::HandleEnterKey()
{
    const int nPosition = IsSelected() ? std::min<int>(m_selectionStart, m_selectionEnd) : m_caretOffset;
    BeginAction(editActionNewLine, L"\n", nPosition, m_selectionStart, m_selectionEnd);
    DeleteSelection(TRUE, FALSE, TRUE);
    if (IsOverwriteMode())
    {
        const int nLineEnd = GetLineEnd(m_caretOffset, TRUE);
        SetCaret(std::min<int>(nLineEnd + 1, m_textBuffer.GetLength()), TRUE, TRUE);
    }
    else
    {
        SetActionKind(kReasonNewLine);
        InsertNewLine(TRUE);
    }
    m_preferredColumn = GetColumn(m_caretOffset, TRUE);
    EndAction(m_caretOffset, L"\n");
}

void CKVXPEditCtrl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar >= 28 && nChar <= 143)
        HideToolTip();
    const BOOL bShift = IsKeyDown(VK_SHIFT);
    const BOOL bCtrl = IsKeyDown(VK_CONTROL);
    if (m_readOnly && !m_caretWhenReadOnly)
    {
        switch (nChar)
        {
        case VK_PRIOR: DoVScroll(SB_PAGEUP, 0, FALSE); break;
        case VK_NEXT: DoVScroll(SB_PAGEDOWN, 0, FALSE); break;
        case VK_TAB: DoVScroll(bShift ? SB_PAGEUP : SB_PAGEDOWN, 0, FALSE); break;
        case VK_HOME: DoVScroll(SB_TOP, 0, FALSE); break;
        case VK_END: DoVScroll(SB_BOTTOM, 0, FALSE); break;
        case VK_LEFT: OnHScroll(SB_LINEUP, 0, nullptr); break;
        case VK_RIGHT: OnHScroll(SB_LINEDOWN, 0, nullptr); break;
        case VK_UP: DoVScroll(SB_LINEUP, 0, FALSE); break;
        case VK_DOWN: DoVScroll(SB_LINEDOWN, 0, FALSE); break;
        default: break;
        }
        CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
        return;
    }
    m_previousKeyCode = m_lastKeyCode;
    m_lastKeyCode = nChar;
    if (((nChar == VK_ESCAPE && IsSelected()) || nChar == VK_PRIOR || nChar == VK_NEXT || nChar == VK_UP ||
         nChar == VK_DOWN || nChar == VK_DELETE))
    {
        CPoint point;
        OffsetToClientPoint(m_caretOffset, &point);
        if (!m_textArea.PtInRect(point))
            SetCaret(m_caretOffset, TRUE, TRUE, FALSE);
    }
    const BOOL bEditable = !m_readOnly;
    switch (nChar)
    {
    case VK_BACK:
        if (bEditable)
            HandleBackspaceOrDelete(TRUE, bCtrl);
        break;
    case VK_DELETE:
        if (bEditable)
            HandleBackspaceOrDelete(FALSE, bCtrl);
        break;
    case VK_TAB:
        if (bEditable && !bCtrl)
            HandleTabKey(bShift);
        break;
    case VK_RETURN:
        if (bEditable)
            HandleEnterKey();
        break;
    case VK_ESCAPE:
        if (bEditable)
            RemoveSelection(FALSE, TRUE, TRUE);
        break;
    case VK_INSERT:
        if (bEditable && !bCtrl && !bShift)
            ToggleOverwrite();
        else if (bCtrl && !bShift)
            Copy();
        else if (bShift && !bCtrl && bEditable)
            Paste();
        break;
    case VK_PRIOR:
    case VK_NEXT:
        if (bShift && !bCtrl)
            ExtendSelection(nChar == VK_PRIOR ? editNavPageUp : editNavPageDown);
        else if (!bCtrl)
        {
            RemoveSelection(TRUE, FALSE, TRUE);
            nChar == VK_PRIOR ? PageUp(TRUE) : PageDown(TRUE);
        }
        break;
    case VK_HOME:
    case VK_END:
    {
        const BOOL bHome = nChar == VK_HOME;
        if (bShift)
            ExtendSelection(bHome ? (bCtrl ? editNavTextStart : editNavLineStart) : (bCtrl ? editNavTextEnd : editNavLineEnd));
        else
        {
            RemoveSelection(bHome, FALSE, TRUE);
            if (bCtrl)
                bHome ? TextStart(TRUE) : TextEnd(TRUE);
            else
                bHome ? Home(TRUE) : End(TRUE);
        }
        break;
    }
    case VK_LEFT:
    case VK_RIGHT:
    {
        const BOOL bLeft = nChar == VK_LEFT;
        if (bShift)
            ExtendSelection(bCtrl ? (bLeft ? editNavWordLeft : editNavWordRight) : (bLeft ? editNavCharLeft : editNavCharRight));
        else if (bCtrl)
        {
            RemoveSelection(bLeft, FALSE, TRUE);
            bLeft ? PrevWord(TRUE) : NextWord(TRUE);
        }
        else if (!RemoveSelection(bLeft, FALSE, TRUE))
            bLeft ? Left(TRUE) : Right(TRUE);
        break;
    }
    case VK_UP:
    case VK_DOWN:
    {
        const BOOL bUp = nChar == VK_UP;
        if (bShift && !bCtrl)
            ExtendSelection(bUp ? editNavLineUp : editNavLineDown);
        else if (bCtrl && !bShift)
            ScrollLineKeepCaret(!bUp);
        else if (!bCtrl)
        {
            const BOOL bRemoved = RemoveSelection(bUp, FALSE, TRUE);
            bUp ? LineUp(!bRemoved, TRUE) : LineDown(!bRemoved, TRUE);
        }
        break;
    }
    default:
        if (bCtrl && !bShift)
        {
            switch (nChar)
            {
            case 'A': SelectRange(0, m_textBuffer.GetLength(), TRUE); break;
            case 'C': Copy(); break;
            case 'X': if (bEditable) Cut(); break;
            case 'V': if (bEditable) Paste(); break;
            case 'Z': if (bEditable) Undo(); break;
            case 'Y': if (bEditable) Redo(); break;
            default: break;
            }
        }
        break;
    }
    CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CKVXPEditCtrl::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    const WCHAR ch = static_cast<WCHAR>(nChar);
    const BOOL bPrintable = ch != L'\t' && (iswprint(ch) || ch > 127);
    if (!m_readOnly && bPrintable && (m_symbolTriggerChars.IsEmpty() || !OnTriggerCharTyped(ch)))
    {
        const CString text(ch);
        BeginAction(editActionTyping, text, IsSelected() ? std::min<int>(m_selectionStart, m_selectionEnd) : m_caretOffset,
                    m_selectionStart, m_selectionEnd);
        DeleteSelection(TRUE, FALSE, TRUE);
        SetActionKind(kReasonTyping);
        InsertChar(ch, TRUE);
        EndAction(m_caretOffset, text);
        if (m_completionEnabled && m_caretOffset > 0 && m_completionTriggerChars.Find(m_textBuffer[m_caretOffset - 1]) >= 0)
        {
            CObList items;
            int nOffset = m_caretOffset;
            if (CollectCompletionItems(nOffset, &items))
            {
                m_caretOffset = nOffset;
                CPoint point = m_caretPoint;
                ClientToScreen(&point);
                OpenCompletionPopup(&items, point.x, point.y);
            }
        }
    }
    CWnd::OnChar(nChar, nRepCnt, nFlags);
}

// ---------------------------------------------------------------------------------------------------
// Mouse

void CKVXPEditCtrl::OnLButtonDown(UINT nFlags, CPoint point)
{
    SetFocus();
    const BOOL bShift = (nFlags & MK_SHIFT) != 0;
    if ((nFlags & MK_LBUTTON) != 0 && !bShift && IsPointInSelection(point.x, point.y))
    {
        CPoint ptHit = point;
        StartDragOfSelection(point, HitTest(&ptHit, FALSE, TRUE));
        return;
    }
    CPoint ptHit = point;
    if (ptHit.x >= 0 && ptHit.x < m_textArea.left)
        ptHit.x = m_textArea.left + m_textIndent;
    const int nOffset = HitTest(&ptHit, TRUE, TRUE);
    if (m_outliningEnabled && IsOnFoldMargin(point.x) &&
        (nOffset != m_textBuffer.GetLength() || ptHit.y <= point.y) && OnFoldMarginClicked(nOffset))
        return;
    if (m_linksEnabled && (nFlags & MK_CONTROL) != 0 && m_hoveredLink >= 0 && m_hoveredLink < m_linkList.GetSize())
    {
        OnLinkClicked(m_linkList[m_hoveredLink].m_offset, m_linkList[m_hoveredLink].m_text);
        return;
    }
    if (m_selectionMarginOn && IsOnSelectMargin(point.x))
    {
        const BOOL bWholeLines = IsSelected() && GetLineStart(std::min<int>(m_selectionStart, m_selectionEnd), TRUE) ==
                                                     std::min<int>(m_selectionStart, m_selectionEnd);
        SelectLine(nOffset, bShift && bWholeLines, TRUE);
        m_lastDragOffset = m_caretOffset;
        m_marginDrag = TRUE;
        if ((nFlags & MK_LBUTTON) != 0)
            SetCapture();
        return;
    }
    m_marginDrag = FALSE;
    if (nOffset < 0)
        return;
    if (bShift)
    {
        const int nAnchor = m_selectionStart >= 0 ? m_selectionStart : m_caretOffset;
        m_selectionStart = nAnchor;
        m_selectionEnd = nOffset;
    }
    SetCaret(nOffset, TRUE, TRUE, FALSE);
    if (bShift)
    {
        RedrawWindow();
        m_lastDragOffset = nOffset;
    }
    else
    {
        m_selectionStart = m_selectionEnd = nOffset;
        m_lastDragOffset = nOffset;
    }
    if ((nFlags & MK_LBUTTON) != 0)
        SetCapture();
    if (!bShift && m_columnSelection)
    {
        m_columnSelection = FALSE;
        RedrawWindow();
    }
    else if (!bShift)
        RedrawWindow();
}

void CKVXPEditCtrl::StartDragOfSelection(CPoint point, int nPressOffset)
{
    CString text;
    GetSelectedText(text);
    const size_t nBytes = (static_cast<size_t>(text.GetLength()) + 1) * sizeof(WCHAR);
    HGLOBAL hData = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, nBytes);
    if (hData == nullptr)
        return;
    memcpy(::GlobalLock(hData), text.GetString(), nBytes);
    ::GlobalUnlock(hData);
    m_selfDropOffset = -1;
    m_dragFromSelf = TRUE;
    const BOOL bHideCaret = m_readOnly && m_caretWhenReadOnly;
    if (bHideCaret)
        ::HideCaret(m_hWnd);
    COleDataSource source;
    source.CacheGlobalData(CF_UNICODETEXT, hData);
    const DROPEFFECT effect = source.DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE);
    m_dragFromSelf = FALSE;
    if (bHideCaret)
        ::ShowCaret(m_hWnd);
    if (effect != DROPEFFECT_NONE)
    {
        int nSelStart = std::min<int>(m_selectionStart, m_selectionEnd);
        int nSelEnd = std::max<int>(m_selectionStart, m_selectionEnd);
        const int nDragged = text.GetLength();
        if ((effect & DROPEFFECT_MOVE) != 0)
        {
            if (m_selfDropOffset >= 0 && m_selfDropOffset <= nSelStart)
            {
                nSelStart += nDragged;
                nSelEnd += nDragged;
            }
            if (m_selfDropOffset >= nSelStart)
                m_selfDropOffset -= nDragged;
            if (!m_readOnly)
            {
                m_selectionStart = nSelStart;
                m_selectionEnd = nSelEnd;
                BeginAction(editActionDragMove, CString(), -1, nSelStart, nSelEnd);
                DeleteSelection(FALSE, FALSE, FALSE);
                EndAction(nSelStart, CString());
            }
        }
        if (m_selfDropOffset != -1)
        {
            if (m_columnSelection)
                SetColumnSelection(m_selfDropOffset, m_selfDropOffset + nDragged);
            else
                SetSel(m_selfDropOffset, m_selfDropOffset + nDragged);
            SetCaret(m_selfDropOffset + nDragged, TRUE, FALSE, FALSE);
        }
        RedrawWindow();
        m_selfDropOffset = -1;
    }
    CPoint ptNow;
    ::GetCursorPos(&ptNow);
    ScreenToClient(&ptNow);
    if (effect == DROPEFFECT_NONE && ptNow == point && nPressOffset >= 0)
    {
        m_selectionStart = m_selectionEnd = -1;
        m_columnSelection = FALSE;
        RedrawWindow();
        SetCaret(nPressOffset, TRUE, TRUE, FALSE);
    }
}

void CKVXPEditCtrl::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (GetCapture() == this)
        ReleaseCapture();
    if (m_autoScrollTimerId != static_cast<UINT_PTR>(-1))
    {
        KillTimer(s_autoScrollTimer);
        m_autoScrollTimerId = static_cast<UINT_PTR>(-1);
    }
    m_marginDrag = FALSE;
    m_preferredColumn = GetColumn(m_caretOffset, TRUE);
    if (m_selectionStart >= 0 && m_selectionStart == m_selectionEnd)
    {
        m_selectionStart = m_selectionEnd = -1;
        RedrawWindow();
    }
    else if (m_outliningEnabled)
    {
        const int nLineStart = GetLineStart(m_caretOffset, TRUE);
        const CKVXPOutlineNode* pNode = m_outlineRoot.FindCollapsedAtPoint(point.x + m_firstVisibleColumn * m_columnWidth,
                                                                            point.y, nLineStart, GetLineEnd(nLineStart, TRUE));
        if (pNode != nullptr)
            SelectRange(pNode->m_rangeStart, pNode->m_rangeEnd + 1, FALSE);
    }
    CWnd::OnLButtonUp(nFlags, point);
}

void CKVXPEditCtrl::SelectWordAt(int nOffset)
{
    const WCHAR ch = m_textBuffer[nOffset];
    if (ch == L'\t' || ch == L'\n' || ch == L' ')
    {
        const CString spacing = L" \t";
        const int nStart = FindCharInSet(m_textBuffer, nOffset, FALSE, spacing);
        const int nEnd = FindCharInSet(m_textBuffer, nOffset, TRUE, spacing);
        if (nEnd - nStart >= 2)
            SetSel(nStart, nEnd);
        else
            SetSel(nOffset, nOffset);
    }
    else
    {
        int nAt = nOffset;
        if (m_blankChars.Find(ch) >= 0)
        {
            nAt = FindCharInSet(m_textBuffer, nOffset, TRUE, m_blankChars);
            if (nAt >= m_textBuffer.GetLength())
                nAt = std::max<int>(0, FindCharInSet(m_textBuffer, nOffset, FALSE, m_blankChars) - 1);
        }
        int nStart = nAt;
        int nEnd = nAt;
        GetWordBounds(nAt, m_textBuffer, nStart, nEnd, FALSE);
        if (nEnd < nStart)
            nStart = nEnd = nAt + 1 > m_textBuffer.GetLength() ? nAt : nAt + 1;
        if (nEnd == nStart && nEnd < m_textBuffer.GetLength())
        {
            nStart = nAt;
            nEnd = nAt + 1;
        }
        SetSel(nStart, nEnd);
    }
    SetCaret(m_selectionEnd, TRUE, TRUE, FALSE);
    RedrawWindow();
}

void CKVXPEditCtrl::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    if (m_outliningEnabled && IsOnFoldMargin(point.x))
    {
        CPoint ptHit(m_textArea.left + m_textIndent, point.y);
        const int nOffset = HitTest(&ptHit, FALSE, TRUE);
        const CKVXPOutlineNode* pNode = FindFoldNodeAtLine(nOffset);
        if (pNode == nullptr || pNode->m_rangeStart < GetLineStart(nOffset, TRUE))
        {
            ClearMarginHover(FALSE);
            SwitchOutlining();
        }
    }
    else
    {
        CPoint ptHit = point;
        const int nOffset = HitTest(&ptHit, FALSE, FALSE);
        if (nOffset >= 0 && nOffset < m_textBuffer.GetLength() && !m_completionShown)
        {
            const int nLineStart = GetLineStart(nOffset, TRUE);
            CKVXPOutlineNode* pNode =
                m_outliningEnabled ? m_outlineRoot.FindCollapsedAtPoint(point.x + m_firstVisibleColumn * m_columnWidth,
                                                                         point.y, nLineStart, GetLineEnd(nLineStart, TRUE))
                                   : nullptr;
            if (pNode != nullptr)
                OnFoldBoxDoubleClicked(pNode);
            else
                SelectWordAt(nOffset);
        }
    }
    CWnd::OnLButtonDblClk(nFlags, point);
}

void CKVXPEditCtrl::OnRButtonDown(UINT nFlags, CPoint point)
{
    CWnd::OnRButtonDown(nFlags, point);
    if (m_selectionMarginOn && IsPointInSelection(point.x, point.y) && (IsOnSelectMargin(point.x) || IsOnFoldMargin(point.x)))
        return;
    SetFocus();
    if (IsPointInSelection(point.x, point.y))
        return;
    RemoveSelection(TRUE, FALSE, TRUE);
    CPoint ptHit = point;
    if (ptHit.x < m_textArea.left)
        ptHit.x = m_textArea.left + m_textIndent;
    const int nOffset = HitTest(&ptHit, FALSE, TRUE);
    if (nOffset >= 0)
        SetCaret(nOffset, TRUE, TRUE);
    if (GetCapture() == this)
        ReleaseCapture();
    if (m_autoScrollTimerId != static_cast<UINT_PTR>(-1))
    {
        KillTimer(s_autoScrollTimer);
        m_autoScrollTimerId = static_cast<UINT_PTR>(-1);
    }
}

void CKVXPEditCtrl::OnMouseMove(UINT nFlags, CPoint point)
{
    if ((nFlags & MK_LBUTTON) != 0 && !m_completionShown && GetCapture() == this)
    {
        if (!m_textArea.PtInRect(point))
        {
            if (m_autoScrollTimerId == static_cast<UINT_PTR>(-1))
                m_autoScrollTimerId = SetTimer(s_autoScrollTimer, m_autoScrollInterval, nullptr);
        }
        else if (m_autoScrollTimerId != static_cast<UINT_PTR>(-1))
        {
            KillTimer(s_autoScrollTimer);
            m_autoScrollTimerId = static_cast<UINT_PTR>(-1);
        }
        CPoint ptHit = point;
        ptHit.x = std::clamp(static_cast<int>(ptHit.x), static_cast<int>(m_textArea.left + m_textIndent),
                             static_cast<int>(m_textArea.right));
        const int nOffset = HitTest(&ptHit, TRUE, TRUE);
        if (m_columnSelection)
        {
            if (!IsSelected())
            {
                m_selectionStart = m_selectionEnd = m_caretOffset;
                m_columnBlockStart = m_columnBlockEnd = m_caretPoint +
                    CSize(m_firstVisibleColumn * m_columnWidth, m_firstVisibleLine * m_lineHeight);
            }
            else if (nOffset >= 0)
            {
                SetCaret(nOffset, TRUE, FALSE, FALSE);
                const CPoint corner(std::abs(point.x - ptHit.x) <= m_columnWidth ? ptHit.x : point.x, ptHit.y + m_lineHeight);
                const CPoint cornerDoc = corner + CSize(m_firstVisibleColumn * m_columnWidth, m_firstVisibleLine * m_lineHeight);
                m_selectionEnd = nOffset;
                if (cornerDoc != m_columnBlockEnd)
                {
                    m_columnBlockEnd = cornerDoc;
                    InvalidateRect(m_textArea, FALSE);
                }
            }
        }
        else if (m_marginDrag)
        {
            SelectLine(nOffset, TRUE, TRUE);
            m_lastDragOffset = m_caretOffset;
        }
        else if (nOffset >= 0)
        {
            if (m_selectionStart < 0)
                m_selectionStart = m_caretOffset;
            m_selectionEnd = nOffset;
            SetCaret(nOffset, TRUE, TRUE, FALSE);
            if (nOffset != m_lastDragOffset)
                RedrawWindow();
            m_lastDragOffset = nOffset;
        }
    }
    if (GetCapture() != this && m_tipsEnabled)
        CheckTipOnMove(point);
    if ((nFlags & MK_LBUTTON) != 0)
        ClearMarginHover(TRUE);
    else
        TrackMarginHover(point.x, point.y);
    CWnd::OnMouseMove(nFlags, point);
}

BOOL CKVXPEditCtrl::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (CKVXPPopupMenu::GetCurrentPopup() != nullptr || nHitTest != HTCLIENT)
        return CWnd::OnSetCursor(pWnd, nHitTest, message);
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    if (!m_textArea.PtInRect(point))
    {
        m_hoveredLink = -1;
        if (m_outliningEnabled && IsOnMarginButton(point.x, point.y))
        {
            ::SetCursor(::LoadCursorW(nullptr, IDC_HAND));
            return TRUE;
        }
        if (m_selectionMarginOn && IsOnSelectMargin(point.x) && m_viewArea.PtInRect(point))
        {
            ::SetCursor(GetUtilities()->GetCalendarCursor(this));
            return TRUE;
        }
        return CWnd::OnSetCursor(pWnd, nHitTest, message);
    }
    if (IsPointInSelection(point.x, point.y))
        return CWnd::OnSetCursor(pWnd, nHitTest, message);
    if (m_linksEnabled || m_readOnly)
    {
        CPoint ptHit = point;
        const int nOffset = HitTest(&ptHit, TRUE, FALSE);
        const int xDoc = point.x + m_firstVisibleColumn * m_columnWidth;
        if (m_linksEnabled && GetCapture() == nullptr)
        {
            m_hoveredLink = nOffset >= 0 && xDoc >= ptHit.x && xDoc - ptHit.x <= m_columnWidth ? FindLinkAt(nOffset) : -1;
            if (m_hoveredLink >= 0 && IsKeyDown(VK_CONTROL))
            {
                ::SetCursor(::LoadCursorW(nullptr, IDC_HAND));
                return TRUE;
            }
        }
        if (m_readOnly && (nOffset < 0 || std::abs(xDoc - ptHit.x) > m_columnWidth || std::abs(point.y - ptHit.y) > m_lineHeight))
            return CWnd::OnSetCursor(pWnd, nHitTest, message);
    }
    ::SetCursor(::LoadCursorW(nullptr, IDC_IBEAM));
    return TRUE;
}

// ---------------------------------------------------------------------------------------------------
// Drops into the control

DROPEFFECT CKVXPEditCtrl::OnDragOverText(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    if (m_readOnly || !pDataObject->IsDataAvailable(CF_UNICODETEXT))
        return DROPEFFECT_NONE;
    m_dropHighlight = TRUE;
    CPoint ptHit = point;
    const int nOffset = HitTest(&ptHit, FALSE, TRUE);
    if (nOffset >= 0)
        SetCaret(nOffset, TRUE, FALSE, FALSE);
    if (m_dragFromSelf && IsSelected() && nOffset > std::min<int>(m_selectionStart, m_selectionEnd) &&
        nOffset < std::max<int>(m_selectionStart, m_selectionEnd))
        return DROPEFFECT_NONE;
    return (dwKeyState & MK_CONTROL) != 0 ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
}

BOOL CKVXPEditCtrl::OnDropText(COleDataObject* pDataObject, DROPEFFECT /*dropEffect*/, CPoint point)
{
    m_dropHighlight = FALSE;
    HGLOBAL hData = pDataObject->GetGlobalData(CF_UNICODETEXT);
    if (hData == nullptr)
        return FALSE;
    const CString text(static_cast<LPCWSTR>(::GlobalLock(hData)));
    ::GlobalUnlock(hData);
    ::GlobalFree(hData);
    CPoint ptHit = point;
    const int nOffset = HitTest(&ptHit, FALSE, TRUE);
    if (nOffset < 0)
        return FALSE;
    if (m_dragFromSelf)
        m_selfDropOffset = nOffset;
    BeginAction(editActionTyping, text, nOffset, -1, -1);
    InsertText(text, nOffset, TRUE);
    EndAction(nOffset, text);
    if (!m_dragFromSelf)
        SelectRange(nOffset, nOffset + text.GetLength(), TRUE);
    return TRUE;
}

void CKVXPEditCtrl::OnDragLeaveText()
{
    m_dropHighlight = FALSE;
}

DROPEFFECT CKVXPEditDropTarget::OnDragEnter(CWnd* /*pWnd*/, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    return static_cast<CKVXPEditCtrl*>(m_pOwner)->OnDragOverText(pDataObject, dwKeyState, point);
}

DROPEFFECT CKVXPEditDropTarget::OnDragOver(CWnd* /*pWnd*/, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    return static_cast<CKVXPEditCtrl*>(m_pOwner)->OnDragOverText(pDataObject, dwKeyState, point);
}

BOOL CKVXPEditDropTarget::OnDrop(CWnd* /*pWnd*/, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point)
{
    return static_cast<CKVXPEditCtrl*>(m_pOwner)->OnDropText(pDataObject, dropEffect, point);
}

void CKVXPEditDropTarget::OnDragLeave(CWnd* /*pWnd*/)
{
    static_cast<CKVXPEditCtrl*>(m_pOwner)->OnDragLeaveText();
}

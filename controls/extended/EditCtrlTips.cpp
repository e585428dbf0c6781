// The pointer-driven parts of the control that do not edit: tips, hyperlinks and the outline margin.
#include "mfc/mfc.h"

#include "controls/extended/EditCtrl.h"

#include "core/TooltipManager.h"
#include "core/Utilities.h"

#include <algorithm>

CString CKVXPEditCtrl::s_currentTipText;

namespace
{
constexpr int kEditTipMaxWidth = 32767;

enum EditTipKind
{
    editTipNone = 0,
    editTipSymbol = 1,
    editTipLink = 2,
    editTipFoldedBlock = 3,
    editTipWord = 4
};
} // namespace

void CKVXPEditCtrl::AddLink(LPCWSTR lpszText, int nOffset)
{
    CKVXPEditLink link;
    link.m_text = lpszText;
    link.m_offset = nOffset;
    m_linkList.Add(link);
    m_linkCount = static_cast<int>(m_linkList.GetSize());
}

void CKVXPEditCtrl::HideToolTip()
{
    if (m_tipControl != nullptr && m_tipControl->GetSafeHwnd() != nullptr)
        m_tipControl->Pop();
    s_currentTipText.Empty();
    m_tipSuppressed = TRUE;
}

BOOL CKVXPEditCtrl::GetLinkTipText(CString& out)
{
    if (!m_linksEnabled || m_hoveredLink < 0 || m_hoveredLink >= m_linkList.GetSize())
    {
        out.Empty();
        return FALSE;
    }
    out.Format(L"%s\nCTRL + click to follow link", m_linkList[m_hoveredLink].m_text.GetString());
    return OnQueryLinkTip(m_linkList[m_hoveredLink].m_offset, out);
}

int CKVXPEditCtrl::FindLinkAt(int nOffset) const
{
    for (int i = 0; i < std::min<int>(m_linkCount, static_cast<int>(m_linkList.GetSize())); i++)
    {
        const CKVXPEditLink& link = m_linkList[i];
        if (link.m_offset <= nOffset && link.m_offset + link.m_text.GetLength() >= nOffset)
            return i;
    }
    return -1;
}

BOOL CKVXPEditCtrl::GetFoldBoxTip(int x, int y, CString& out, BOOL bTrim)
{
    CPoint point(x, y);
    const int nOffset = HitTest(&point, FALSE, FALSE);
    if (nOffset < 0 || nOffset >= m_textBuffer.GetLength())
        return FALSE;
    const int nLineStart = GetLineStart(nOffset, TRUE);
    const CKVXPOutlineNode* pNode = m_outlineRoot.FindCollapsedAtPoint(x + m_firstVisibleColumn * m_columnWidth, y,
                                                                        nLineStart, GetLineEnd(nLineStart, TRUE));
    if (pNode == nullptr)
        return FALSE;
    const int nCount = std::min<int>(m_foldTipCharLimit, pNode->m_rangeEnd - pNode->m_rangeStart + 1);
    out = m_textBuffer.Mid(pNode->m_rangeStart, std::max<int>(0, nCount));
    if (bTrim)
        SkipLeadingBlankLines(out);
    return TRUE;
}

BOOL CKVXPEditCtrl::GetWordTipText(int x, int y, CString& out)
{
    CPoint point(x, y);
    const int nOffset = HitTest(&point, TRUE, FALSE);
    if (nOffset < 0 || nOffset >= m_textBuffer.GetLength())
        return FALSE;
    const int xDoc = x + m_firstVisibleColumn * m_columnWidth;
    if (xDoc < point.x || xDoc - point.x > m_columnWidth)
        return FALSE;
    int nStart = 0;
    int nEnd = 0;
    GetWordBounds(nOffset, m_textBuffer, nStart, nEnd, FALSE);
    if (nEnd <= nStart)
        return FALSE;
    out = m_textBuffer.Mid(nStart, nEnd - nStart);
    return TRUE;
}

BOOL CKVXPEditCtrl::GetSymbolTipRect(CPoint point, CKVXPSymbolTipArea& area) const
{
    for (INT_PTR i = 0; i < m_symbolTipList.GetSize(); i++)
    {
        if (m_symbolTipList[i].m_rect.PtInRect(point))
        {
            area = m_symbolTipList[i];
            return TRUE;
        }
    }
    area = CKVXPSymbolTipArea();
    area.m_rect.SetRectEmpty();
    return FALSE;
}

void CKVXPEditCtrl::SkipLeadingBlankLines(CString& text) const
{
    int nLastLineFeed = -1;
    int nPos = 0;
    for (; nPos < text.GetLength(); nPos++)
    {
        const WCHAR ch = text[nPos];
        if (ch == L'\n')
            nLastLineFeed = nPos;
        else if (m_blankChars.Find(ch) < 0)
            break;
    }
    if (nLastLineFeed >= 0 && nLastLineFeed + 1 < text.GetLength())
        text.Delete(0, nLastLineFeed + 1);
}

// ---------------------------------------------------------------------------------------------------
// Tip requests

BOOL CKVXPEditCtrl::FindTipText(CPoint point, CString& text, int& nKind)
{
    nKind = editTipNone;
    text.Empty();
    CKVXPSymbolTipArea area;
    if (m_symbolTipsEnabled && GetSymbolTipRect(point, area))
    {
        LookupSymbolTip(text, area);
        if (!text.IsEmpty())
        {
            nKind = editTipSymbol;
            return TRUE;
        }
    }
    if (m_linksEnabled && GetLinkTipText(text))
        nKind = editTipLink;
    else if (m_outliningEnabled && GetFoldBoxTip(point.x, point.y, text, TRUE))
        nKind = editTipFoldedBlock;
    else if (GetWordTipText(point.x, point.y, text))
        nKind = editTipWord;
    return nKind != editTipNone;
}

BOOL CKVXPEditCtrl::OnNeedToolTipText(UINT /*nId*/, NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    if (!m_tipsEnabled || m_tipControl == nullptr || pNMHDR->hwndFrom != m_tipControl->GetSafeHwnd())
        return FALSE;
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    CString text;
    int nKind = editTipNone;
    FindTipText(point, text, nKind);
    if (nKind == editTipLink || nKind == editTipFoldedBlock)
        m_tipControl->SetMaxTipWidth(kEditTipMaxWidth);
    else if (m_tipMaxWidth != -1)
        m_tipControl->SetMaxTipWidth(m_tipMaxWidth);
    if (nKind == editTipNone || (nKind != editTipSymbol && !OnQueryTipText(text)))
    {
        HideToolTip();
        return FALSE;
    }
    if (m_tipSuppressed && text == m_lastTipText)
        return FALSE;
    s_currentTipText = text;
    auto* pInfo = reinterpret_cast<NMTTDISPINFOW*>(pNMHDR);
    pInfo->lpszText = const_cast<LPWSTR>(s_currentTipText.GetString());
    pInfo->hinst = nullptr;
    m_tipSuppressed = FALSE;
    m_lastTipText = text;
    return TRUE;
}

void CKVXPEditCtrl::CheckTipOnMove(CPoint point)
{
    CString text;
    int nKind = editTipNone;
    if (!FindTipText(point, text, nKind))
    {
        HideToolTip();
        m_lastTipText.Empty();
        return;
    }
    if (nKind == editTipSymbol)
    {
        s_currentTipText = text;
        return;
    }
    if (text != s_currentTipText && !(OnQueryTipText(text) && text == s_currentTipText))
    {
        if (m_tipControl != nullptr && m_tipControl->GetSafeHwnd() != nullptr)
            m_tipControl->Pop();
        s_currentTipText.Empty();
    }
}

LRESULT CKVXPEditCtrl::OnUpdateToolTips(WPARAM wParam, LPARAM /*lParam*/)
{
    if ((wParam & 1) != 0)
        CreateTipControl();
    return 0;
}

void CKVXPEditCtrl::CreateTipControl()
{
    if (CKVXPTooltipManager::CreateToolTip(m_tipControl, this, s_tooltipKind) && m_tipControl != nullptr)
    {
        if (m_tipMaxWidth != -1)
            m_tipControl->SetMaxTipWidth(m_tipMaxWidth);
        CRect rectClient;
        GetClientRect(rectClient);
        m_tipControl->AddTool(this, LPSTR_TEXTCALLBACK, rectClient, GetDlgCtrlID());
    }
}

// ---------------------------------------------------------------------------------------------------
// Hyperlinks

void CKVXPEditCtrl::OnLinkClicked(int /*nOffset*/, const CString& text)
{
    ::ShellExecuteW(GetSafeHwnd(), nullptr, text, nullptr, nullptr, SW_SHOWNORMAL);
}

// ---------------------------------------------------------------------------------------------------
// Outline margin

BOOL CKVXPEditCtrl::IsOnFoldMargin(int x)
{
    const int nLeft = m_viewArea.left + m_leftStripWidth + ZoomLength(m_sideBarWidth) +
                      (m_selectionMarginOn || m_marginStripForced || !m_marginStripOptional ? ZoomLength(m_marginStripWidth) : 0);
    return m_outliningEnabled && x >= nLeft && x < m_textArea.left;
}

BOOL CKVXPEditCtrl::IsOnSelectMargin(int x)
{
    const int nSideBarRight = m_viewArea.left + m_leftStripWidth + ZoomLength(m_sideBarWidth);
    return x >= nSideBarRight && x < m_textArea.left && !IsOnFoldMargin(x);
}

BOOL CKVXPEditCtrl::IsOnMarginButton(int x, int y)
{
    if (!IsFlatStyle() || !IsOnFoldMargin(x))
        return FALSE;
    for (INT_PTR i = 0; i < m_marginButtonRects.GetSize(); i++)
    {
        if (m_marginButtonRects[i].m_buttonRect.PtInRect(CPoint(x, y)))
            return TRUE;
    }
    return FALSE;
}

void CKVXPEditCtrl::TrackMarginHover(int x, int y)
{
    const int nPreviousHot = m_hotMarginButton;
    m_hotBandRect.SetRectEmpty();
    m_hotLineRect.SetRectEmpty();
    m_hotMarginButton = -1;
    if (IsFlatStyle() && IsOnFoldMargin(x))
    {
        for (INT_PTR i = 0; i < m_marginButtonRects.GetSize() && m_hotMarginButton < 0; i++)
        {
            const CRect& rectBand = m_marginButtonRects[i].m_bandRect;
            if (!rectBand.PtInRect(CPoint(x, y)))
                continue;
            m_hotMarginButton = static_cast<int>(i);
            m_hotBandRect = rectBand;
            m_hotLineRect.SetRect(m_textArea.left, rectBand.top, m_textArea.right, rectBand.bottom);
        }
    }
    if (m_hotMarginButton >= 0)
    {
        if (!m_mouseTrackingState)
            m_mouseTrackingState = GetUtilities()->TrackMouse(this, TME_LEAVE, HOVER_DEFAULT, TRUE);
    }
    else
        m_mouseTrackingState = FALSE;
    if (m_hotMarginButton != nPreviousHot && GetSafeHwnd() != nullptr)
        RedrawWindow();
}

void CKVXPEditCtrl::ClearMarginHover(BOOL bRepaint)
{
    if (GetSafeHwnd() == nullptr)
        bRepaint = FALSE;
    if (m_hotMarginButton >= 0)
    {
        m_hotMarginButton = -1;
        if (bRepaint)
        {
            InvalidateRect(m_hotBandRect, FALSE);
            InvalidateRect(m_hotLineRect, FALSE);
        }
        m_hotBandRect.SetRectEmpty();
        m_hotLineRect.SetRectEmpty();
        if (bRepaint)
            UpdateWindow();
    }
    m_mouseTrackingState = FALSE;
}

void CKVXPEditCtrl::OnMouseLeave()
{
    ClearMarginHover(TRUE);
}

CKVXPOutlineNode* CKVXPEditCtrl::FindFoldNodeAtLine(int nOffset)
{
    if (nOffset < 0)
        return nullptr;
    const int nLineStart = GetLineStart(nOffset, TRUE);
    const int nLineEnd = GetLineEnd(nOffset, TRUE);
    CObList nodes;
    m_outlineRoot.CollectNodes(nLineStart, nLineEnd, nodes, FALSE, TRUE);
    auto startsOnLine = [&](const CKVXPOutlineNode* pNode) {
        return pNode->m_rangeStart >= nLineStart && pNode->m_rangeStart <= nLineEnd;
    };
    if (m_lastToggledNode != nullptr && nodes.Find(m_lastToggledNode) != nullptr && startsOnLine(m_lastToggledNode))
        return m_lastToggledNode;
    for (POSITION pos = nodes.GetHeadPosition(); pos != nullptr;)
    {
        auto* pNode = static_cast<CKVXPOutlineNode*>(nodes.GetNext(pos));
        if (pNode->IsCollapsible() && startsOnLine(pNode))
            return pNode;
    }
    return nullptr;
}

BOOL CKVXPEditCtrl::OnFoldMarginClicked(int nOffset)
{
    CKVXPOutlineNode* pNode = FindFoldNodeAtLine(nOffset);
    if (pNode == nullptr)
        return FALSE;
    m_lastToggledNode = pNode;
    SetBlockCollapsed(pNode, !pNode->m_isCollapsed);
    return TRUE;
}

void CKVXPEditCtrl::OnFoldBoxDoubleClicked(CKVXPOutlineNode* pNode)
{
    SetBlockCollapsed(pNode, FALSE);
}

void CKVXPEditCtrl::SwitchOutlining()
{
    const int nLength = m_textBuffer.GetLength();
    if (IsSelected())
    {
        const int nStart = std::max<int>(0, std::min<int>(m_selectionStart, m_selectionEnd));
        const int nEnd = std::min<int>(nLength - 1, std::max<int>(m_selectionStart, m_selectionEnd) - 1);
        const int nBefore = CountVisibleLineFeeds(nStart, nEnd);
        if (m_outlineRoot.ToggleNodes(nStart, nEnd) > 0)
        {
            ApplyFoldChange(nBefore, CountVisibleLineFeeds(nStart, nEnd));
            RecalcScrollBars();
            InvalidateRange(nStart, nLength);
            SetCaret(m_caretOffset, TRUE, TRUE);
            return;
        }
    }
    if (m_caretOffset < 0 || m_caretOffset > nLength)
        return;
    CKVXPOutlineNode* pNode = m_outlineRoot.FindCollapsibleAt(m_caretOffset);
    if (pNode == nullptr)
        return;
    const int nBefore = CountVisibleLineFeeds(pNode->m_rangeStart, pNode->m_rangeEnd);
    pNode->SetCollapsed(!pNode->m_isCollapsed);
    ApplyFoldChange(nBefore, CountVisibleLineFeeds(pNode->m_rangeStart, pNode->m_rangeEnd));
    if (pNode->m_rangeStart >= m_firstVisibleOffset || !pNode->IsSet())
    {
        RecomputeFirstVisible();
        RecalcScrollBars();
        InvalidateRange(std::max<int>(0, pNode->m_rangeStart), nLength);
    }
    else
    {
        Scroll(TRUE, SB_THUMBTRACK, GetLineNumber(pNode->m_rangeStart, TRUE, TRUE));
        RecomputeFirstVisible();
        RecalcScrollBars();
        RedrawWindow();
    }
    if (m_caretOffset != pNode->m_rangeEnd + 1)
        m_caretOffset = pNode->m_rangeStart;
    SetCaret(m_caretOffset, TRUE, TRUE);
}

// Painting of the control: background and side bar, the lines with their colours, markers and selection, folded
// blocks as boxes, and the outline margin with its fold buttons.
#include "mfc/mfc.h"

#include "controls/extended/EditCtrl.h"

#include "controls/extended/EditMarker.h"
#include "core/GlobalData.h"
#include "themes/DrawHelper.h"
#include "themes/VisualManager.h"

#include <algorithm>

namespace
{
// The colours a marker gives a character, -1 leaving the colour as it is.
void ApplyMarkerColors(const CObList& markers, int nLine, int nOffset, COLORREF& clrText, COLORREF& clrBack)
{
    const COLORREF none = static_cast<COLORREF>(-1);
    for (POSITION pos = markers.GetHeadPosition(); pos != nullptr;)
    {
        const CObject* pObject = markers.GetNext(pos);
        if (const auto* pLine = DYNAMIC_DOWNCAST(CKVXPLineColorMarker, const_cast<CObject*>(pObject));
            pLine != nullptr && pLine->IsInLineRange(nLine, nLine) != 0)
        {
            clrText = pLine->m_foreColor != none ? pLine->m_foreColor : clrText;
            clrBack = pLine->m_backColor != none ? pLine->m_backColor : clrBack;
        }
        else if (const auto* pHilite = DYNAMIC_DOWNCAST(CKVXPHiliteMarker, const_cast<CObject*>(pObject));
                 pHilite != nullptr && pHilite->m_rangeStart <= nOffset && nOffset < pHilite->m_rangeEnd)
        {
            clrText = pHilite->m_foreColor != -1 ? static_cast<COLORREF>(pHilite->m_foreColor) : clrText;
            clrBack = pHilite->m_backColor != -1 ? static_cast<COLORREF>(pHilite->m_backColor) : clrBack;
        }
    }
}
} // namespace

void CKVXPEditCtrl::PaintBorder(CDC* pDC, CRect rect)
{
    CKVXPVisualManager::GetCurrent()->DrawControlBorder(pDC, rect, this, ::GetFocus() == m_hWnd);
}

void CKVXPEditCtrl::PaintBackground(CDC* pDC, CRect rect, BOOL bSideBar)
{
    if (m_controlBackColor == static_cast<COLORREF>(-1))
        pDC->FillRect(rect, CKVXPVisualManager::GetCurrent()->GetEditCtrlBackBrush(this));
    else
        pDC->FillSolidRect(rect, m_controlBackColor);
    const int nSideBar = ZoomLength(m_sideBarWidth);
    if (m_leftStripWidth + nSideBar > 0 && bSideBar)
    {
        m_paintingBackground = TRUE;
        PaintSideBar(pDC, CRect(rect.left + m_leftStripWidth, rect.top, rect.left + m_leftStripWidth + nSideBar,
                                rect.bottom));
        m_paintingBackground = FALSE;
    }
}

void CKVXPEditCtrl::PaintSideBar(CDC* pDC, CRect rect)
{
    pDC->FillSolidRect(rect, CKVXPDrawHelper::DarkenColor(GetBackColor(), 0.05, FALSE));
    if (m_paintingBackground)
        return;
    // Plain markers show as a dot beside their line.
    const int nDiameter = std::max<int>(4, std::min<int>(rect.Width(), m_lineHeight) - ZoomLength(6));
    CBrush brush(CKVXPVisualManager::GetCurrent()->GetEditCtrlOutlineColor(this));
    CBrush* pOldBrush = pDC->SelectObject(&brush);
    CPen* pOldPen = static_cast<CPen*>(pDC->SelectStockObject(NULL_PEN));
    for (POSITION pos = m_markerList.GetHeadPosition(); pos != nullptr;)
    {
        const CObject* pObject = m_markerList.GetNext(pos);
        if (pObject->GetRuntimeClass() != RUNTIME_CLASS(CKVXPEditMarker))
            continue;
        const auto* pMarker = static_cast<const CKVXPEditMarker*>(pObject);
        const int nOffset = GetLineOffset(pMarker->m_lineIndex, FALSE);
        if (nOffset < 0 || (m_outliningEnabled && m_outlineRoot.FindCollapsedAt(nOffset) != nullptr))
            continue;
        const int y = m_textArea.top + (GetLineNumber(nOffset, TRUE, TRUE) - m_firstVisibleLine) * m_lineHeight;
        const CRect rectDot(CPoint(rect.CenterPoint().x - nDiameter / 2, y + (m_lineHeight - nDiameter) / 2),
                            CSize(nDiameter, nDiameter));
        if (rectDot.bottom > rect.top && rectDot.top < rect.bottom)
            pDC->Ellipse(rectDot);
    }
    pDC->SelectObject(pOldPen);
    pDC->SelectObject(pOldBrush);
}

void CKVXPEditCtrl::DrawFoldBox(CDC* pDC, CRect rect, BOOL bGradient)
{
    if (bGradient)
    {
        rect.left++;
        rect.right--;
        rect.bottom--;
        CRgn rgn;
        rgn.CreateRectRgnIndirect(rect);
        for (const CPoint corner : {rect.TopLeft(), CPoint(rect.right - 1, rect.top), CPoint(rect.left, rect.bottom - 1),
                                    CPoint(rect.right - 1, rect.bottom - 1)})
        {
            CRgn rgnCorner;
            rgnCorner.CreateRectRgn(corner.x, corner.y, corner.x + 1, corner.y + 1);
            rgn.CombineRgn(&rgn, &rgnCorner, RGN_DIFF);
        }
        pDC->SelectClipRgn(&rgn);
        CKVXPDrawHelper drawHelper(*pDC);
        drawHelper.FillGradientByAngle(rect, RGB(133, 168, 236), RGB(53, 85, 144), 45);
        pDC->SelectClipRgn(nullptr);
        rect.DeflateRect(1, 1);
        drawHelper.FillGradientByAngle(rect, RGB(255, 255, 255), RGB(157, 187, 243), 45);
        return;
    }
    const int nCorner = ZoomLength(5, TRUE);
    CBrush brush(RGB(0, 255, 255));
    CBrush* pOldBrush = pDC->SelectObject(&brush);
    pDC->RoundRect(rect, CPoint(nCorner, nCorner));
    pDC->SelectObject(pOldBrush);
}

void CKVXPEditCtrl::OnDraw(CDC* pDC, const CRect* /*pClip*/)
{
    CRect rectClient;
    GetClientRect(rectClient);
    PaintBackground(pDC, rectClient, FALSE);
    if (m_viewArea.IsRectEmpty())
        return;
    const int nSideBar = ZoomLength(m_sideBarWidth);
    if (nSideBar > 0)
        PaintSideBar(pDC, CRect(m_viewArea.left + m_leftStripWidth, m_viewArea.top,
                                m_viewArea.left + m_leftStripWidth + nSideBar, m_viewArea.bottom));

    CFont* pOldFont = SelectFont(pDC, FALSE);
    pDC->SetBkMode(TRANSPARENT);
    const int nLength = m_textBuffer.GetLength();
    const int nPageLines = GetPageLines() + 1;
    int nLastOffset = m_firstVisibleOffset;
    for (int i = 0; i < nPageLines && nLastOffset < nLength; i++)
        nLastOffset = std::min<int>(nLength, GetLineEnd(nLastOffset, TRUE) + 1);
    CKVXPEditColorWalker walker(*this, m_firstVisibleOffset, std::max<int>(m_firstVisibleOffset, nLastOffset - 1));

    int nSelStart = std::min<int>(m_selectionStart, m_selectionEnd);
    int nSelEnd = std::max<int>(m_selectionStart, m_selectionEnd);
    if (!IsSelected() || m_columnSelection)
        nSelStart = nSelEnd = -1;
    const COLORREF clrSelBack = ::GetSysColor(::GetFocus() == m_hWnd ? COLOR_HIGHLIGHT : COLOR_BTNFACE);
    const COLORREF clrSelText = ::GetSysColor(::GetFocus() == m_hWnd ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT);
    int nTabStop = std::max<int>(1, m_tabWidth) * pDC->GetTextExtent(L" ", 1).cx;
    const int nScroll = m_firstVisibleColumn * m_columnWidth;
    const int xText = m_textArea.left + m_textIndent - nScroll;

    const int nSavedDC = pDC->SaveDC();
    pDC->IntersectClipRect(m_textArea);
    m_marginButtonRects.RemoveAll();
    int nLineStart = m_firstVisibleOffset;
    for (int i = 0; i < nPageLines && nLineStart <= nLength; i++)
    {
        const int y = m_textArea.top + i * m_lineHeight;
        const int nLineEnd = GetLineEnd(nLineStart, TRUE);
        const int nAbsoluteLine = GetLineNumber(nLineStart, TRUE, FALSE);
        int nSegmentStart = nLineStart;
        int xSegment = xText;
        for (int nPos = nLineStart; nPos <= nLineEnd && nPos < nLength;)
        {
            if (CKVXPOutlineNode* pNode = m_outliningEnabled ? m_outlineRoot.FindCollapsedAt(nPos) : nullptr;
                pNode != nullptr)
            {
                // A folded block shows as a box with its replacement text; its box is kept in document pixels.
                MeasureFoldedBox(pDC, xSegment + GetTextExtent(pDC, m_textBuffer.GetString() + nSegmentStart,
                                                               nPos - nSegmentStart).cx, y, pNode);
                CRect rectBox = pNode->m_boxRect;
                CKVXPVisualManager::GetCurrent()->DrawEditCtrlOutlineMarker(pDC, this, rectBox, FALSE);
                pDC->SetTextColor(CKVXPVisualManager::GetCurrent()->GetEditCtrlOutlineColor(this));
                pDC->DrawText(pNode->m_replacementText, rectBox, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
                pNode->m_boxRect.OffsetRect(nScroll, 0);
                xSegment = rectBox.right;
                nPos = pNode->m_rangeEnd + 1;
                nSegmentStart = nPos;
                continue;
            }
            // A run of characters with the same colours.
            COLORREF clrText = 0;
            COLORREF clrBack = 0;
            walker.GetColors(nPos, clrText, clrBack);
            ApplyMarkerColors(m_markerList, nAbsoluteLine, nPos, clrText, clrBack);
            const BOOL bSelected = nPos >= nSelStart && nPos < nSelEnd;
            int nRunEnd = nPos + 1;
            while (nRunEnd < nLineEnd && (m_outliningEnabled ? m_outlineRoot.FindCollapsedAt(nRunEnd) : nullptr) == nullptr)
            {
                COLORREF clrNextText = 0;
                COLORREF clrNextBack = 0;
                walker.GetColors(nRunEnd, clrNextText, clrNextBack);
                ApplyMarkerColors(m_markerList, nAbsoluteLine, nRunEnd, clrNextText, clrNextBack);
                const BOOL bNextSelected = nRunEnd >= nSelStart && nRunEnd < nSelEnd;
                if (clrNextText != clrText || clrNextBack != clrBack || bNextSelected != bSelected)
                    break;
                nRunEnd++;
            }
            const LPCWSTR lpszSegment = m_textBuffer.GetString() + nSegmentStart;
            const int xRun = xSegment + GetTextExtent(pDC, lpszSegment, nPos - nSegmentStart).cx;
            const int nDrawEnd = std::min<int>(nRunEnd, nLineEnd);
            const int xRunEnd = xSegment + GetTextExtent(pDC, lpszSegment, nDrawEnd - nSegmentStart).cx;
            const COLORREF clrFill = bSelected ? clrSelBack : clrBack;
            // A selected line end shows as one cell.
            const int xFillEnd = nDrawEnd == nLineEnd && bSelected && nLineEnd < nLength ? xRunEnd + m_columnWidth : xRunEnd;
            if (clrFill != walker.m_defaultBack || bSelected)
                pDC->FillSolidRect(CRect(xRun, y, xFillEnd, y + m_lineHeight), clrFill);
            if (nDrawEnd > nPos)
            {
                pDC->SetTextColor(bSelected ? clrSelText : clrText);
                pDC->TabbedTextOut(xRun, y, m_textBuffer.GetString() + nPos, nDrawEnd - nPos, 1, &nTabStop, xSegment);
            }
            nPos = nRunEnd;
            if (nRunEnd >= nLineEnd)
                break;
        }
        if (nLineEnd >= nLength)
            break;
        nLineStart = nLineEnd + 1;
    }
    pDC->RestoreDC(nSavedDC);
    if (m_outliningEnabled)
        DrawOutlineMargin(pDC);
    pDC->SelectObject(pOldFont);
}

void CKVXPEditCtrl::DrawOutlineMargin(CDC* pDC)
{
    const int xLeft = m_viewArea.left + m_leftStripWidth + ZoomLength(m_sideBarWidth) +
                      (m_selectionMarginOn || m_marginStripForced || !m_marginStripOptional ? ZoomLength(m_marginStripWidth) : 0);
    const CRect rectMargin(xLeft, m_viewArea.top, m_textArea.left, m_viewArea.bottom);
    if (rectMargin.IsRectEmpty())
        return;
    if (m_hotMarginButton >= 0 && !m_hotBandRect.IsRectEmpty())
        pDC->FillSolidRect(m_hotBandRect, CKVXPDrawHelper::DarkenColor(GetBackColor(), 0.1, FALSE));
    const COLORREF clrOutline = CKVXPVisualManager::GetCurrent()->GetEditCtrlOutlineColor(this);
    CPen pen(PS_SOLID, 1, clrOutline);
    CPen* pOldPen = pDC->SelectObject(&pen);
    const int nButton = std::min<int>(rectMargin.Width() - 2, m_lineHeight - 2) & ~1;
    CObList nodes;
    const int nLastVisible = GetLineOffset(m_firstVisibleLine + GetPageLines() + 1, TRUE);
    m_outlineRoot.CollectNodes(0, nLastVisible < 0 ? m_textBuffer.GetLength() : nLastVisible, nodes, FALSE, TRUE);
    for (POSITION pos = nodes.GetHeadPosition(); pos != nullptr;)
    {
        auto* pNode = static_cast<CKVXPOutlineNode*>(nodes.GetNext(pos));
        if (!pNode->IsCollapsible() || pNode->m_rangeEnd < m_firstVisibleOffset ||
            (m_outlineRoot.FindCollapsedAt(pNode->m_rangeStart) != nullptr &&
             m_outlineRoot.FindCollapsedAt(pNode->m_rangeStart) != pNode))
            continue;
        const int nFirstLine = GetLineNumber(pNode->m_rangeStart, TRUE, TRUE) - m_firstVisibleLine;
        const int nLastLine = GetLineNumber(pNode->m_rangeEnd, TRUE, TRUE) - m_firstVisibleLine;
        const int yTop = m_textArea.top + nFirstLine * m_lineHeight;
        CKVXPMarginButton button;
        button.m_bandRect.SetRect(rectMargin.left, std::max<int>(rectMargin.top, yTop), rectMargin.right,
                                  std::min<int>(rectMargin.bottom, m_textArea.top + (nLastLine + 1) * m_lineHeight));
        button.m_buttonRect = CRect(CPoint(rectMargin.CenterPoint().x - nButton / 2, yTop + (m_lineHeight - nButton) / 2),
                                    CSize(nButton, nButton));
        m_marginButtonRects.Add(button);
        if (nFirstLine < 0)
            continue;
        const CRect& rectButton = button.m_buttonRect;
        pDC->FillSolidRect(rectButton, GetBackColor());
        pDC->Draw3dRect(rectButton, clrOutline, clrOutline);
        const CPoint center = rectButton.CenterPoint();
        pDC->MoveTo(rectButton.left + 2, center.y);
        pDC->LineTo(rectButton.right - 2, center.y);
        if (pNode->m_isCollapsed)
        {
            pDC->MoveTo(center.x, rectButton.top + 2);
            pDC->LineTo(center.x, rectButton.bottom - 2);
        }
        else if (nLastLine > nFirstLine)
        {
            pDC->MoveTo(center.x, rectButton.bottom);
            pDC->LineTo(center.x, std::min<int>(rectMargin.bottom, m_textArea.top + nLastLine * m_lineHeight + m_lineHeight / 2));
            pDC->LineTo(rectMargin.right - 1, std::min<int>(rectMargin.bottom, m_textArea.top + nLastLine * m_lineHeight + m_lineHeight / 2));
        }
    }
    m_marginButtonCount = static_cast<int>(m_marginButtonRects.GetSize());
    pDC->SelectObject(pOldPen);
}

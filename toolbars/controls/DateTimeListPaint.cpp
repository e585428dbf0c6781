#include "mfc/mfc.h"

#include <algorithm>
#include <cmath>

#include "core/GlobalData.h"
#include "core/PaintDC.h"
#include "core/Utilities.h"
#include "themes/DrawHelper.h"
#include "themes/VisualManager.h"
#include "toolbars/controls/DateTimeList.h"

namespace
{
// The state the visual manager draws a button of the button row in.
constexpr int kListButtonPressedHot = 1;
constexpr int kListButtonLit = 2;
constexpr int kListButtonNormal = 9;

int RoundHalfUp(double dblValue)
{
    return static_cast<int>(std::floor(dblValue + 0.5));
}
}  // namespace

// ---- Fonts and metrics ----

CFont* CKVXPDateTimeList::GetListFont()
{
    if (m_hFont != nullptr && CKVXPUtilities::ValidateFontHandle(&m_hFont))
        return CFont::FromHandle(m_hFont);
    return GetUtilities()->GetRegularFont(this);
}

CFont* CKVXPDateTimeList::GetBoldListFont()
{
    if (m_fontBold.GetSafeHandle() == nullptr)
    {
        LOGFONTW lf = {};
        GetListFont()->GetLogFont(&lf);
        lf.lfWeight = FW_BOLD;
        m_fontBold.CreateFontIndirect(&lf);
    }
    return &m_fontBold;
}

int CKVXPDateTimeList::MeasureRowHeight(CDC* pDC)
{
    TEXTMETRICW tm = {};
    pDC->GetTextMetrics(&tm);
    return (tm.tmHeight + tm.tmExternalLeading) * 3 / 2;
}

int CKVXPDateTimeList::GetListRowHeight()
{
    if (m_nRowHeight < 0 && GetSafeHwnd() != nullptr)
    {
        CClientDC dc(this);
        CFont* pOldFont = dc.SelectObject(GetListFont());
        m_nRowHeight = MeasureRowHeight(&dc);
        dc.SelectObject(pOldFont);
    }
    return std::max(m_nRowHeight, 0);
}

int CKVXPDateTimeList::GetMonthColumnWidth(CDC& dc)
{
    if (m_nMonthColumnWidth >= 0)
        return m_nMonthColumnWidth;
    if (m_nMonthFormat == 2)
        return m_nMonthColumnWidth = 0;
    int nWidest = 0;
    for (int nMonth = 1; nMonth <= 12; nMonth++)
    {
        CString strName;
        GetMonthName(nMonth, strName);
        nWidest = std::max(nWidest, static_cast<int>(dc.GetTextExtent(strName).cx));
    }
    TEXTMETRICW tm = {};
    dc.GetTextMetrics(&tm);
    return m_nMonthColumnWidth = nWidest + 4 * tm.tmAveCharWidth;
}

// ---- Geometry ----

CRect CKVXPDateTimeList::GetTabRowRect()
{
    CRect rect;
    GetClientRect(rect);
    if (m_nPageMode != kTwoPages)
        return CRect(rect.left, rect.top, rect.right, rect.top);
    rect.bottom = rect.top + GetListRowHeight();
    return rect;
}

CRect CKVXPDateTimeList::GetColumnArea()
{
    CRect rect;
    GetClientRect(rect);
    if (m_nPageMode == kTwoPages)
        rect.top = GetTabRowRect().bottom + GetUtilities()->ScaleByDpi(4, this) / 2;
    if (IsInPopup())
        rect.bottom -= GetListRowHeight();
    return rect;
}

CRect CKVXPDateTimeList::GetButtonRowRect()
{
    CRect rect;
    GetClientRect(rect);
    if (!IsInPopup())
        return CRect(rect.left, rect.bottom, rect.right, rect.bottom);
    rect.top = rect.bottom - GetListRowHeight();
    return rect;
}

CRect CKVXPDateTimeList::GetListButtonRect(int nButton)
{
    const CRect rectRow = GetButtonRowRect();
    const int nWidth = rectRow.Width() / GetListButtonCount();
    CRect rect(rectRow.left + nButton * nWidth, rectRow.top, rectRow.left + (nButton + 1) * nWidth, rectRow.bottom);
    if (nButton == GetListButtonCount() - 1)
        rect.right = rectRow.right;
    return rect;
}

int CKVXPDateTimeList::GetListColumnWidth(int nIndex)
{
    CRect rectClient;
    GetClientRect(rectClient);
    const int nWidth = rectClient.Width();
    if (m_nColumnCount <= 0)
        return 0;
    const int nKind = m_arColumnKinds[nIndex];
    BOOL bHasCompact = FALSE;
    for (int i = 0; i < m_nColumnCount; i++)
        bHasCompact |= m_arColumnKinds[i] == kColumnCompactDate || m_arColumnKinds[i] == kColumnCompactTime;
    if (m_nPageMode == kSideBySide && bHasCompact)
    {
        if (nKind == kColumnCompactTime && m_nMonthColumnWidth >= 0)
            return nWidth / 3;
        if (nKind == kColumnMonth && m_nMonthColumnWidth >= 0)
            return m_nMonthColumnWidth;
        if (nKind == kColumnCompactDate || nKind == kColumnCompactTime)
            return nWidth / 2;
        return m_nColumnCount > 1 ? nWidth / 2 / (m_nColumnCount - 1) : nWidth / 2;
    }
    const int nShare = nWidth / m_nColumnCount;
    if (!ShowsDateColumns() || m_nMonthColumnWidth < nShare || m_nColumnCount <= 1)
        return nShare;
    if (nKind == kColumnMonth)
        return m_nMonthColumnWidth;
    return (nWidth - m_nMonthColumnWidth) / (m_nColumnCount - 1);
}

CRect CKVXPDateTimeList::GetColumnRect(int nIndex)
{
    const CRect rectArea = GetColumnArea();
    int nLeft = rectArea.left;
    for (int i = 0; i < nIndex; i++)
        nLeft += GetListColumnWidth(i);
    const int nRight = nIndex == m_nColumnCount - 1 ? rectArea.right : nLeft + GetListColumnWidth(nIndex);
    return CRect(nLeft, rectArea.top, nRight, rectArea.bottom);
}

CRect CKVXPDateTimeList::GetAccessibleRowArea()
{
    CRect rect;
    GetClientRect(rect);
    if (m_nPageMode == kTwoPages)
        rect.top = GetTabRowRect().bottom;
    if (IsInPopup())
        rect.bottom -= GetListRowHeight();
    if (!IsInPopup() && m_nPageMode != kTwoPages)
        rect.DeflateRect(0, GetListRowHeight() / 2);
    return rect;
}

int CKVXPDateTimeList::GetVisibleRowCount()
{
    const int nRowHeight = GetListRowHeight();
    if (nRowHeight <= 0)
        return 0;
    const CRect rectRows = GetAccessibleRowArea();
    const int nWhole = rectRows.Height() / nRowHeight;
    return nWhole > 0 && rectRows.Height() % nRowHeight != 0 ? nWhole + 1 : nWhole;
}

int CKVXPDateTimeList::GetRowHeight() const
{
    auto* pThis = const_cast<CKVXPDateTimeList*>(this);
    if (GetSafeHwnd() == nullptr)
        return 0;
    const int nRows = pThis->GetVisibleRowCount();
    return nRows > 0 ? pThis->GetAccessibleRowArea().Height() / nRows : 0;
}

void CKVXPDateTimeList::ComputeContentSize(CSize& size, BOOL /*bVert*/)
{
    EnsureColumns();
    if (m_nColumnCount <= 0 || GetSafeHwnd() == nullptr)
    {
        size = CSize(10, 10);
        return;
    }
    CClientDC dc(this);
    CFont* pOldFont = dc.SelectObject(GetListFont());
    const int nRowHeight = GetListRowHeight();
    TEXTMETRICW tm = {};
    dc.GetTextMetrics(&tm);
    const int nChars = (m_nPageMode == kSideBySide ? 10 : 6) - (m_nPageMode != kTimeOnly ? 1 : 0);
    const int nUnit = GetUtilities()->ScaleByDpi(10, this);

    int nWidth = GetMonthColumnWidth(dc) + tm.tmAveCharWidth * nChars * 4;
    int nButtons = dc.GetTextExtent(GetCaption(kButtonOK)).cx + dc.GetTextExtent(GetCaption(kButtonCancel)).cx +
                   4 * nUnit;
    if (m_bShowTodayButton)
        nButtons += dc.GetTextExtent(GetCaption(kButtonToday)).cx + 2 * nUnit;
    nWidth = std::max(nWidth, nButtons);
    if (m_nPageMode == kTwoPages)
    {
        CString strDate;
        CString strTime;
        FormatDate(m_date, strDate);
        FormatTime(m_date, strTime);
        nWidth = std::max(nWidth, static_cast<int>(dc.GetTextExtent(strDate).cx + dc.GetTextExtent(strTime).cx) +
                                      4 * nUnit);
    }
    dc.SelectObject(pOldFont);
    size = CSize(nWidth, nRowHeight * (m_nPageMode == kTwoPages ? 9 : 8));
}

// ---- Painting ----

COLORREF CKVXPDateTimeList::GetFadedTextColor(COLORREF clrText)
{
    if (m_clrFaded == static_cast<COLORREF>(-1))
        m_clrFaded = CKVXPDrawHelper::IsLightColor(clrText) ? CKVXPDrawHelper::DarkenColor(clrText, 0.5, FALSE)
                                                            : CKVXPDrawHelper::LightenColor(clrText, 0.5, FALSE);
    return m_clrFaded;
}

void CKVXPDateTimeList::FillBarBackground(CDC* pDCPaint)
{
    if (pDCPaint == nullptr || GetSafeHwnd() == nullptr)
        return;
    CKVXPBufferedDC buffer(*pDCPaint, this);
    CDC& dc = *buffer.GetDC();
    CKVXPVisualManager* pManager = CKVXPVisualManager::GetCurrent();
    CKVXPGlobalData* pData = GetGlobalData();
    CRect rectClient;
    GetClientRect(rectClient);

    const COLORREF clrBack = m_bVisualManagerStyle ? pManager->GetControlBackColor() : pData->m_clrWindow;
    dc.FillSolidRect(rectClient, clrBack);
    EnsureColumns();
    if (m_nColumnCount <= 0 || GetListRowHeight() == 0)
    {
        DrawBorder(&dc);
        return;
    }
    const BOOL bEnabled = IsWindowEnabled();
    const COLORREF clrText = !bEnabled ? pData->m_clrGrayedText
                             : m_bVisualManagerStyle ? pManager->GetControlTextColor()
                                                     : pData->m_clrWindowText;
    const COLORREF clrFaded = bEnabled ? GetFadedTextColor(clrText) : clrText;
    dc.SetBkMode(TRANSPARENT);
    CFont* pOldFont = dc.SelectObject(GetListFont());
    GetMonthColumnWidth(dc);

    if (m_nPageMode == kTwoPages)
        DrawTabRow(dc, rectClient);
    DrawColumns(dc, GetColumnArea(), clrText, clrFaded);
    if (IsInPopup())
        DrawButtonRow(dc, rectClient);
    dc.SelectObject(pOldFont);
    DrawBorder(&dc);
}

void CKVXPDateTimeList::DrawBorder(CDC* pDC)
{
    if (IsInPopup())
        return;
    CRect rect;
    GetClientRect(rect);
    pDC->Draw3dRect(rect, GetGlobalData()->m_clrBtnShadow, GetGlobalData()->m_clrBtnShadow);
}

void CKVXPDateTimeList::DrawTabRow(CDC& dc, const CRect& rectClient)
{
    CKVXPGlobalData* pData = GetGlobalData();
    CRect rectTabs = GetTabRowRect();
    COLORREF clrText = pData->m_clrBtnText;
    COLORREF clrSelected = pData->m_clrHotLightDark;
    COLORREF clrUnderline = pData->m_clrHotLightDark;
    if (!IsWindowEnabled())
    {
        dc.FillSolidRect(rectTabs, pData->m_clrBarFace);
        clrText = clrSelected = clrUnderline = pData->m_clrGrayedText;
    }
    else if (m_bVisualManagerStyle)
        CKVXPVisualManager::GetCurrent()->FillDateTimeListBackground(&dc, rectTabs, this, clrText, clrSelected,
                                                                     clrUnderline);
    else
        dc.FillSolidRect(rectTabs, pData->m_clrBtnFace);
    dc.FillSolidRect(rectClient.left, rectTabs.bottom - 1, rectClient.Width(), 1, pData->m_clrBtnShadow);

    CString strDate;
    CString strTime;
    FormatDate(m_date, strDate);
    FormatTime(m_date, strTime);
    CRect rectDate(rectTabs.left, rectTabs.top, rectTabs.CenterPoint().x, rectTabs.bottom);
    CRect rectTime(rectDate.right, rectTabs.top, rectTabs.right, rectTabs.bottom);
    dc.SetTextColor(m_nCurrentPage == 0 ? clrSelected : clrText);
    dc.DrawText(strDate, rectDate, DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOPREFIX);
    dc.SetTextColor(m_nCurrentPage == 1 ? clrSelected : clrText);
    dc.DrawText(strTime, rectTime, DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOPREFIX);

    const int nThickness = GetUtilities()->ScaleByDpi(4, this);
    const CRect& rectSelected = m_nCurrentPage == 0 ? rectDate : rectTime;
    dc.FillSolidRect(rectSelected.left, rectTabs.bottom - 1 - nThickness / 2, rectSelected.Width(), nThickness,
                     clrUnderline);
}

void CKVXPDateTimeList::DrawColumns(CDC& dc, const CRect& rectArea, COLORREF clrText, COLORREF clrFaded)
{
    const int nRowHeight = GetListRowHeight();
    const int nBandTop = rectArea.top + (rectArea.Height() - nRowHeight) / 2;
    const int nInset = GetUtilities()->ScaleByDpi(10, this);
    const COLORREF clrLine = GetGlobalData()->m_clrBtnShadow;
    dc.FillSolidRect(rectArea.left + nInset, nBandTop, rectArea.Width() - 2 * nInset, 1, clrLine);
    dc.FillSolidRect(rectArea.left + nInset, nBandTop + nRowHeight - 1, rectArea.Width() - 2 * nInset, 1, clrLine);

    const int nSaved = dc.SaveDC();
    dc.IntersectClipRect(rectArea);
    for (int i = 0; i < m_nColumnCount; i++)
    {
        const CRect rectColumn = GetColumnRect(i);
        if (m_arColumnKinds[i] == kColumnAmPm)
            DrawAmPmColumn(dc, i, rectColumn, nBandTop, clrText, clrFaded);
        else
            DrawColumn(dc, i, rectColumn, nBandTop, clrText, clrFaded);
        if (i + 1 >= m_nColumnCount)
            continue;
        const int nKind = m_arColumnKinds[i];
        const int nNextKind = m_arColumnKinds[i + 1];
        const CString* pSeparator = IsDateKind(nKind) && IsDateKind(nNextKind)   ? &m_strDateSeparator
                                    : IsTimeKind(nKind) && IsTimeKind(nNextKind) ? &m_strTimeSeparator
                                                                                 : nullptr;
        if (pSeparator == nullptr)
            continue;
        CRect rectSeparator(rectColumn.right - nRowHeight, nBandTop, rectColumn.right + nRowHeight,
                            nBandTop + nRowHeight);
        dc.SetTextColor(clrText);
        dc.DrawText(*pSeparator, rectSeparator, DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOPREFIX);
    }
    dc.RestoreDC(nSaved);
}

void CKVXPDateTimeList::DrawColumn(CDC& dc, int nIndex, const CRect& rectColumn, int nBandTop, COLORREF clrText,
                                   COLORREF clrFaded)
{
    const int nRowHeight = GetListRowHeight();
    const BOOL bDragged = nIndex == m_nDraggedColumn;
    const int nOffset = bDragged ? RoundHalfUp(m_dblDragOffset) : 0;
    const int nBandMiddle = nBandTop + nRowHeight / 2;
    BOOL bBoldItemDrawn = FALSE;
    auto drawRow = [&](int nRow) {
        const CRect rectRow(rectColumn.left, nBandTop + nRow * nRowHeight + nOffset, rectColumn.right,
                            nBandTop + (nRow + 1) * nRowHeight + nOffset);
        const int nInside = std::min(rectRow.bottom, rectColumn.bottom) - std::max(rectRow.top, rectColumn.top);
        if (nInside * 2 < nRowHeight)
            return;
        const CString strText = GetColumnText(m_arColumnKinds[nIndex], nRow);
        if (strText.IsEmpty())
            return;
        const BOOL bCrossesMiddle = std::abs(rectRow.CenterPoint().y - nBandMiddle) <= nRowHeight / 2;
        const BOOL bBold = bDragged ? !bBoldItemDrawn && bCrossesMiddle : nRow == 0;
        bBoldItemDrawn |= bBold;
        CFont* pOldFont = dc.SelectObject(bBold ? GetBoldListFont() : GetListFont());
        dc.SetTextColor(bBold ? clrText : clrFaded);
        CRect rectText = rectRow;
        dc.DrawText(strText, rectText, DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOPREFIX);
        dc.SelectObject(pOldFont);
        if (nRow == 0 && !bDragged)
            DrawFocusCue(dc, rectColumn, nBandTop, strText);
    };
    for (int nRow = 0; nBandTop + nRow * nRowHeight + nOffset < rectColumn.bottom; nRow++)
        drawRow(nRow);
    for (int nRow = -1; nBandTop + (nRow + 1) * nRowHeight + nOffset > rectColumn.top; nRow--)
        drawRow(nRow);
}

void CKVXPDateTimeList::DrawAmPmColumn(CDC& dc, int nIndex, const CRect& rectColumn, int nBandTop, COLORREF clrText,
                                       COLORREF clrFaded)
{
    const int nRowHeight = GetListRowHeight();
    const BOOL bDragged = nIndex == m_nDraggedColumn;
    // The other designator lies above in the afternoon and below in the morning; a drag goes only towards it.
    const int nOtherRow = m_bPM ? -1 : 1;
    int nOffset = bDragged ? RoundHalfUp(m_dblDragOffset) : 0;
    nOffset = m_bPM ? std::clamp(nOffset, 0, nRowHeight) : std::clamp(nOffset, -nRowHeight, 0);
    const BOOL bOtherInBand = bDragged && std::abs(nOffset) * 2 > nRowHeight;
    for (int nRow : {0, nOtherRow})
    {
        CRect rectRow(rectColumn.left, nBandTop + nRow * nRowHeight + nOffset, rectColumn.right,
                      nBandTop + (nRow + 1) * nRowHeight + nOffset);
        const BOOL bBold = bDragged ? (nRow != 0) == bOtherInBand : nRow == 0;
        const CString strText = GetColumnText(kColumnAmPm, nRow);
        CFont* pOldFont = dc.SelectObject(bBold ? GetBoldListFont() : GetListFont());
        dc.SetTextColor(bBold ? clrText : clrFaded);
        dc.DrawText(strText, rectRow, DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOPREFIX);
        dc.SelectObject(pOldFont);
        if (nRow == 0 && !bDragged)
            DrawFocusCue(dc, rectColumn, nBandTop, strText);
    }
}

void CKVXPDateTimeList::DrawFocusCue(CDC& dc, const CRect& rectColumn, int nBandTop, const CString& strText)
{
    const int nIndex = GetColumnAt(rectColumn.left);
    if (!m_bKeyboardCues || nIndex != m_nFocusedColumn || (GetFocus() != this && !IsInPopup()))
        return;
    CFont* pOldFont = dc.SelectObject(GetBoldListFont());
    const int nWidth = std::min(static_cast<int>(dc.GetTextExtent(strText).cx) +
                                    2 * GetUtilities()->ScaleByDpi(6, this),
                                rectColumn.Width());
    dc.SelectObject(pOldFont);
    const int nLeft = rectColumn.CenterPoint().x - nWidth / 2;
    const CRect rectFocus(nLeft, nBandTop, nLeft + nWidth, nBandTop + GetListRowHeight());
    dc.SetTextColor(RGB(0, 0, 0));
    dc.SetBkColor(RGB(255, 255, 255));
    dc.DrawFocusRect(rectFocus);
}

void CKVXPDateTimeList::DrawButtonRow(CDC& dc, const CRect& rectClient)
{
    CKVXPGlobalData* pData = GetGlobalData();
    const int nButtons = GetListButtonCount();
    for (int i = 0; i < nButtons; i++)
    {
        // The faces reach one pixel past the client area, under the separating line.
        CRect rectButton = GetListButtonRect(i);
        rectButton.top += 2;
        rectButton.bottom += 1;
        rectButton.left -= i == 0 ? 1 : 0;
        rectButton.right += i == nButtons - 1 ? 1 : 0;
        const BOOL bPressed = m_nPressedButton == i;
        const BOOL bHot = m_nHotButton == i;
        const int nState = bPressed && bHot                            ? kListButtonPressedHot
                           : bPressed || (bHot && m_nDraggedColumn < 0) ? kListButtonLit
                                                                        : kListButtonNormal;
        COLORREF clrCaption;
        if (m_bVisualManagerStyle)
            clrCaption = CKVXPVisualManager::GetCurrent()->DrawDateTimeListItem(&dc, rectButton, nState, this);
        else
        {
            const BOOL bLit = nState != kListButtonNormal;
            dc.FillSolidRect(rectButton, bLit ? pData->m_clrHilite : pData->m_clrBtnFace);
            clrCaption = bLit ? pData->m_clrTextHilite : pData->m_clrBtnText;
        }
        dc.SetTextColor(clrCaption);
        dc.DrawText(GetCaption(i), rectButton, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    }
    const int nTop = rectClient.bottom - GetListRowHeight() + 2;
    dc.FillSolidRect(rectClient.left - 1, nTop, rectClient.Width() + 2, 1, pData->m_clrBtnShadow);
}

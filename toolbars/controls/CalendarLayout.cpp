#include "mfc/mfc.h"

#include "toolbars/controls/Calendar.h"

#include <algorithm>

#include "controls/StdImages.h"
#include "core/GlobalData.h"
#include "core/PaintDC.h"
#include "core/Utilities.h"
#include "themes/DrawHelper.h"
#include "toolbars/FrameMenuBar.h"
#include "toolbars/PopupMenu.h"
#include "toolbars/controls/CrtLocaleScope.h"

namespace
{
constexpr int kCalendarCells = 42;

COLORREF CalendarColorOr(COLORREF clr, COLORREF clrDefault)
{
    return clr == (COLORREF)-1 ? clrDefault : clr;
}

COleDateTime LastDayOfMonth(int nYear, int nMonth)
{
    return COleDateTime(nYear, nMonth, CKVXPUtilities::GetDaysInMonth(nMonth, nYear), 23, 59, 59);
}
} // namespace

// ---- Fonts ----

CFont* CKVXPCalendar::SelectCalendarFont(CDC* pDC, BOOL bBold)
{
    CKVXPUtilities::ValidateFontHandle(&m_hCalendarFont);
    if (!bBold)
    {
        if (m_hCalendarFont != nullptr)
            return pDC->SelectObject(CFont::FromHandle(m_hCalendarFont));
        return pDC->SelectObject(GetUtilities()->GetRegularFont(this, TRUE));
    }
    if (m_hCalendarFont != nullptr && m_fontBold.GetSafeHandle() == nullptr)
    {
        LOGFONT lf = {};
        ::GetObjectW(m_hCalendarFont, sizeof(lf), &lf);
        lf.lfWeight = FW_BOLD;
        m_fontBold.CreateFontIndirect(&lf);
    }
    if (m_fontBold.GetSafeHandle() != nullptr)
        return pDC->SelectObject(&m_fontBold);
    return pDC->SelectObject(GetUtilities()->GetBoldFont(this, TRUE));
}

void CKVXPCalendar::AdjustPaddingToFont()
{
    if (GetSafeHwnd() == nullptr)
        return;
    CKVXPClientDC dc(this);
    CFont* pOldFont = SelectCalendarFont(&dc);
    TEXTMETRIC tm = {};
    dc.GetTextMetrics(&tm);
    dc.SelectObject(pOldFont);
    m_nHorzPadding = std::max(1, static_cast<int>(tm.tmMaxCharWidth) / 3);
    m_nVertPadding = std::max(1, static_cast<int>(tm.tmHeight) / 3);
}

LRESULT CKVXPCalendar::OnSetFont(WPARAM wParam, LPARAM lParam)
{
    m_hCalendarFont = reinterpret_cast<HFONT>(wParam);
    m_fontBold.DeleteObject();
    if (IsPopup())
        AdjustPaddingToFont();
    RecalcLayout(static_cast<BOOL>(LOWORD(lParam)));
    return 0;
}

LRESULT CKVXPCalendar::OnGetFont(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    if (m_hCalendarFont != nullptr)
        return reinterpret_cast<LRESULT>(m_hCalendarFont);
    return reinterpret_cast<LRESULT>(GetUtilities()->GetRegularFont(this, TRUE)->GetSafeHandle());
}

// ---- Geometry ----

void CKVXPCalendar::PlaceTodayButton(CDC* pDC, CRect& rectClient)
{
    if (m_wndTodayButton.GetSafeHwnd() == nullptr)
        return;
    if (!m_bShowTodayButton)
    {
        m_wndTodayButton.ShowWindow(SW_HIDE);
        m_wndTodayButton.EnableWindow(FALSE);
        return;
    }
    m_wndTodayButton.SetFont(CFont::FromHandle(reinterpret_cast<HFONT>(SendMessage(WM_GETFONT))), TRUE);
    CString strText;
    m_wndTodayButton.GetWindowText(strText);
    const CSize sizeText = pDC->GetTextExtent(strText);
    const int nButtonWidth = sizeText.cx + 2 * m_nHorzPadding;
    const int nButtonHeight = sizeText.cy + GetUtilities()->ScaleByDpi(8, this);
    const int x = (rectClient.left + rectClient.right) / 2 - nButtonWidth / 2;
    const int yTop = rectClient.bottom - nButtonHeight - GetUtilities()->ScaleByDpi(4, this);
    m_wndTodayButton.SetWindowPos(nullptr, x, yTop - m_nVertPadding / 2, nButtonWidth, nButtonHeight,
                                  SWP_NOZORDER | SWP_NOACTIVATE);
    rectClient.bottom = yTop - GetUtilities()->ScaleByDpi(4, this);
    const COleDateTime today = COleDateTime::GetCurrentTime();
    m_wndTodayButton.EnableWindow(IsWindowEnabled() && IsInRange(today));
}

void CKVXPCalendar::RecalcLayout(BOOL bRedraw)
{
    if (GetSafeHwnd() == nullptr)
        return;
    CKVXPRedrawLock lock(this, bRedraw ? (RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE | RDW_ALLCHILDREN) : 0);

    CKVXPClientDC dc(this);
    CFont* pOldFont = SelectCalendarFont(&dc);
    CRect rectClient;
    GetClientRect(rectClient);
    PlaceTodayButton(&dc, rectClient);
    m_rectMonths = rectClient;

    int nDigitWidth = 0;
    int nDigitHeight = 0;
    for (wchar_t ch = L'0'; ch <= L'9'; ch++)
    {
        const CSize size = dc.GetTextExtent(CString(ch));
        nDigitWidth = std::max(nDigitWidth, static_cast<int>(size.cx));
        nDigitHeight = std::max(nDigitHeight, static_cast<int>(size.cy));
    }
    dc.SelectObject(GetUtilities()->GetSmallFont(this, TRUE));
    {
        CKVXPCrtLocaleScope scope(m_bKeepProgramLocale);
        for (int i = 0; i < 7; i++)
            m_strDayNames[i] = GetDayName(i);
    }
    m_nLeftMargin = dc.GetTextExtent(L"99").cx + nDigitWidth;
    m_nRightMargin = 2 * nDigitWidth + 2;
    m_nCellWidth = m_nHorzPadding + 2 * nDigitWidth;
    m_nCellHeight = m_nVertPadding + nDigitHeight;

    if (m_nDayNameLength > 2 || m_bAutoDelete)
    {
        SelectCalendarFont(&dc);
        for (const CString& strName : m_strDayNames)
            m_nCellWidth = std::max(m_nCellWidth, static_cast<int>(dc.GetTextExtent(strName).cx) + m_nHorzPadding / 4);
    }
    if (m_bFillMode)
    {
        m_nCellWidth = std::min(m_nCellWidth * 3 / 2, (m_rectMonths.Width() - 2 * m_nOuterMarginWidth -
                                                       m_nRightMargin - m_nLeftMargin) / 7);
        m_nCellHeight = std::min(m_nCellHeight * 3 / 2, (m_rectMonths.Height() - 2 * m_nOuterMarginHeight) / 8);
    }
    m_nMonthWidth = 7 * m_nCellWidth + m_nRightMargin + m_nLeftMargin;
    m_nMonthHeight = 3 * m_nVertPadding + 8 * m_nCellHeight;
    m_nColumns = m_bFillMode || m_nMonthWidth <= 0 ? 1 : std::max(1, m_rectMonths.Width() / m_nMonthWidth);
    const int nRows = m_bFillMode || m_nMonthHeight <= 0 ? 1 : std::max(1, m_rectMonths.Height() / m_nMonthHeight);
    m_nMonthsShown = m_nColumns * nRows;
    dc.SelectObject(pOldFont);
    if (m_bShowTodayButton && m_wndTodayButton.GetSafeHwnd() != nullptr && m_wndTodayButton.IsWindowEnabled())
        m_wndTodayButton.ShowWindow(SW_SHOWNOACTIVATE);

    CRect rectFirst;
    CRect rectLast;
    GetMonthRect(0, rectFirst);
    GetMonthRect(m_nColumns - 1, rectLast);
    const int nArrowHeight = m_nVertPadding + m_nCellHeight;
    m_rectPrevButton.SetRect(rectFirst.left, rectFirst.top, rectFirst.left + m_nCellWidth,
                             rectFirst.top + nArrowHeight);
    m_rectNextButton.SetRect(rectLast.right - m_nCellWidth, rectLast.top, rectLast.right, rectLast.top + nArrowHeight);

    m_dateFirstVisible = COleDateTime(m_nFirstYear, m_nFirstMonth, 1, 0, 0, 0);
    const COleDateTime dateLastMonth = GetMonthDate(m_nMonthsShown - 1);
    m_dateLastVisible = LastDayOfMonth(dateLastMonth.GetYear(), dateLastMonth.GetMonth());
    CarrySelectionAlong();
}

COleDateTime CKVXPCalendar::FirstDayOfWeek(const COleDateTime& date) const
{
    COleDateTime dateWeek;
    CKVXPUtilities::GetFirstDayOfWeek(&dateWeek, DateAtMidnight(date), m_nFirstDayOfWeek);
    return dateWeek;
}

void CKVXPCalendar::WidenToWholeWeeks(COleDateTime& dateFrom, COleDateTime& dateTo) const
{
    dateFrom = FirstDayOfWeek(dateFrom);
    dateTo = FirstDayOfWeek(dateTo) + COleDateTimeSpan(6, 0, 0, 0);
}

// While the user scrolls, a selection that left the view moves into it, as whole weeks when it was whole weeks.
void CKVXPCalendar::CarrySelectionAlong()
{
    if (!m_bScrolling || m_setSelected.empty())
        return;
    COleDateTime dateKey = GetSelectionEdge(TRUE);
    COleDateTime dateRef = dateKey;
    BOOL bWholeWeeks = FALSE;
    BOOL bSingleWeek = FALSE;
    BOOL bBeyond = FALSE;
    if (m_bWeeksMode && m_bMultipleSelection)
    {
        const COleDateTime dateFirst = GetSelectionEdge(TRUE);
        const COleDateTime dateLast = GetSelectionEdge(FALSE);
        const double dDays = (dateLast - dateFirst).GetTotalDays();
        if (FirstDayOfWeek(dateFirst) == dateFirst && (dDays >= 6 || dDays == 4))
        {
            bWholeWeeks = TRUE;
            bSingleWeek = dDays == 6 || dDays == 4;
            bBeyond = dateFirst < m_dateFirstVisible || dateLast > m_dateLastVisible;
        }
    }
    const auto singleWeekRef = [this](const COleDateTime& date)
    { return FirstDayOfWeek(COleDateTime(date.GetYear(), date.GetMonth(), 1, 0, 0, 0)); };
    const auto moveByMonths = [](COleDateTime date, int nMonths)
    {
        int nMonth = date.GetMonth() + nMonths;
        int nYear = date.GetYear();
        if (nMonth < 1)
        {
            nMonth = 12;
            nYear--;
        }
        else if (nMonth > 12)
        {
            nMonth = 1;
            nYear++;
        }
        const int nDay = std::min(date.GetDay(), CKVXPUtilities::GetDaysInMonth(nMonth, nYear));
        return COleDateTime(nYear, nMonth, nDay, 0, 0, 0);
    };

    if (dateKey < m_dateFirstVisible)
    {
        if (bWholeWeeks)
        {
            dateKey = FirstDayOfWeek(m_dateFirstVisible);
            if (bSingleWeek)
                dateRef = singleWeekRef(dateRef);
        }
        else
        {
            while (dateKey < m_dateFirstVisible)
                dateKey = moveByMonths(dateKey, 1);
        }
    }
    else if (dateKey > m_dateLastVisible || bBeyond)
    {
        if (bWholeWeeks)
        {
            const COleDateTime dateLastMonth = GetMonthDate(m_nMonthsShown - 1);
            dateKey = FirstDayOfWeek(dateLastMonth);
            if (bSingleWeek)
                dateRef = singleWeekRef(dateRef);
        }
        else
        {
            while (dateKey > m_dateLastVisible)
                dateKey = moveByMonths(dateKey, -1);
        }
    }
    else
        return;
    if (m_bSelectionFollowsScrolling)
        ShiftSelection(dateKey - dateRef);
}

BOOL CKVXPCalendar::GetMonthRect(int nIndex, CRect& rect) const
{
    rect.SetRectEmpty();
    if (nIndex < 0 || nIndex >= m_nMonthsShown || m_nColumns <= 0 || GetMonthDate(nIndex) > m_dateMax)
        return FALSE;
    CRect rectClient;
    GetClientRect(rectClient);
    const int nOffset = std::max(0, (rectClient.Width() - m_nMonthWidth * m_nColumns) / 2);
    const int nLeft = rectClient.left + nOffset + m_nMonthWidth * (nIndex % m_nColumns);
    const int nTop = rectClient.top + (nIndex / m_nColumns) * m_nMonthHeight;
    rect.SetRect(nLeft, nTop, nLeft + m_nMonthWidth, nTop + m_nMonthHeight);
    return TRUE;
}

COleDateTime CKVXPCalendar::GetMonthDate(int nIndex) const
{
    const int nMonths = m_nFirstYear * 12 + (m_nFirstMonth - 1) + std::max(0, nIndex);
    return COleDateTime(nMonths / 12, nMonths % 12 + 1, 1, 0, 0, 0);
}

int CKVXPCalendar::GetMonthIndex(int nYear, int nMonth) const
{
    const int nIndex = (nYear * 12 + nMonth) - (m_nFirstYear * 12 + m_nFirstMonth);
    return nIndex >= 0 && nIndex < m_nMonthsShown ? nIndex : -1;
}

void CKVXPCalendar::GetDayCellRects(int nIndex, CRect* pCells, int& nLeadingCells, int& nPrevMonthDays) const
{
    CRect rectMonth;
    GetMonthRect(nIndex, rectMonth);
    const COleDateTime dateMonth = GetMonthDate(nIndex);
    const int nDays = CKVXPUtilities::GetDaysInMonth(dateMonth.GetMonth(), dateMonth.GetYear());
    nLeadingCells = (dateMonth.GetDayOfWeek() - 1 - m_nFirstDayOfWeek + 7) % 7;
    nPrevMonthDays = 0;
    if (nIndex == 0)
    {
        const COleDateTime datePrev = dateMonth - COleDateTimeSpan(1, 0, 0, 0);
        nPrevMonthDays = datePrev.GetDay();
    }
    const int nGridTop = rectMonth.top + 2 * (m_nVertPadding + m_nCellHeight);
    const int nGridLeft = rectMonth.left + m_nLeftMargin;
    for (int i = 0; i < kCalendarCells; i++)
    {
        const int nDay = i - nLeadingCells + 1;
        const BOOL bEmpty = (nDay < 1 && nIndex != 0) || (nDay > nDays && nIndex != m_nMonthsShown - 1);
        if (bEmpty || rectMonth.IsRectEmpty())
        {
            pCells[i].SetRectEmpty();
            continue;
        }
        const int x = nGridLeft + (i % 7) * m_nCellWidth;
        const int y = nGridTop + (i / 7) * m_nCellHeight;
        pCells[i].SetRect(x, y, x + m_nCellWidth, y + m_nCellHeight);
    }
}

BOOL CKVXPCalendar::GetDayRect(int nYear, int nMonth, int nDay, CRect& rect) const
{
    rect.SetRectEmpty();
    const int nIndex = GetMonthIndex(nYear, nMonth);
    if (nIndex < 0)
        return FALSE;
    CRect rectCells[kCalendarCells];
    int nLeading = 0;
    int nPrevDays = 0;
    GetDayCellRects(nIndex, rectCells, nLeading, nPrevDays);
    const int nCell = nLeading + nDay - 1;
    if (nCell < 0 || nCell >= kCalendarCells)
        return FALSE;
    rect = rectCells[nCell];
    return !rect.IsRectEmpty();
}

void CKVXPCalendar::RedrawDate(const COleDateTime& date)
{
    if (GetSafeHwnd() == nullptr || date.GetStatus() != COleDateTime::valid)
        return;
    CRect rect;
    if (!GetDayRect(date.GetYear(), date.GetMonth(), date.GetDay(), rect))
        return;
    rect.InflateRect(3, 3);
    InvalidateRect(rect);
    UpdateWindow();
}

void CKVXPCalendar::RedrawMonthsArea(BOOL bErase)
{
    if (GetSafeHwnd() == nullptr)
        return;
    RedrawWindow(m_rectMonths, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | (bErase ? RDW_ERASE : 0));
}

void CKVXPCalendar::RedrawMonthOf(const COleDateTime& date)
{
    CRect rectMonth;
    if (date.GetStatus() == COleDateTime::valid &&
        GetMonthRect(GetMonthIndex(date.GetYear(), date.GetMonth()), rectMonth))
        RedrawWindow(rectMonth, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

// ---- Drawing ----

CKVXPCalendarColors CKVXPCalendar::GetCurrentColors() const
{
    if (m_bCustomColors)
        return m_Colors;
    CKVXPCalendarColors colors;
    CWnd* pWnd = const_cast<CKVXPCalendar*>(this);
    if (m_bVisualManagerColors)
        CKVXPVisualManager::GetCurrent()->GetCalendarColors(pWnd, colors);
    else
        CKVXPVisualManager::GetCurrent()->CKVXPVisualManager::GetCalendarColors(pWnd, colors);
    return colors;
}

void CKVXPCalendar::OnDraw(CDC* pDCTarget)
{
    m_Colors = GetCurrentColors();
    CKVXPGlobalData* pGlobal = GetGlobalData();
    CKVXPBufferedDC bufferedDC(*pDCTarget, this);
    CDC* pDC = bufferedDC.GetDC();
    CRect rectClient;
    GetClientRect(rectClient);
    if (m_Colors.clrBackground == (COLORREF)-1)
        pDC->FillRect(rectClient, &pGlobal->m_brWindow);
    else
        pDC->FillSolidRect(rectClient, m_Colors.clrBackground);

    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(CalendarColorOr(m_Colors.clrText, pGlobal->m_clrWindowText));
    CFont* pOldFont = SelectCalendarFont(pDC);
    CRect rectClip;
    pDCTarget->GetClipBox(rectClip);
    for (int i = 0; i < m_nMonthsShown; i++)
    {
        CRect rectMonth;
        if (GetMonthRect(i, rectMonth) && CRect().IntersectRect(rectMonth, rectClip))
            DrawMonth(pDC, rectMonth, i);
    }

    CRect rectCursor;
    if (!IsNullDate(m_dateCursor) && GetFocus() == this &&
        GetDayRect(m_dateCursor.GetYear(), m_dateCursor.GetMonth(), m_dateCursor.GetDay(), rectCursor))
    {
        const COLORREF clrOldBack = pDC->SetBkColor(RGB(255, 255, 255));
        const COLORREF clrOldText = pDC->SetTextColor(RGB(0, 0, 0));
        pDC->DrawFocusRect(rectCursor);
        pDC->SetBkColor(clrOldBack);
        pDC->SetTextColor(clrOldText);
    }
    DrawArrows(pDC, m_Colors);
    pDC->SelectObject(pOldFont);
}

void CKVXPCalendar::DrawArrows(CDC* pDC, const CKVXPCalendarColors& colors)
{
    int nScheme = GetGlobalData()->m_bWhiteHighContrast ? 1 : 2;
    if (IsWindowEnabled())
    {
        const COLORREF clrArrow =
            CalendarColorOr(colors.clrTitleText, CalendarColorOr(colors.clrText, GetGlobalData()->m_clrWindowText));
        nScheme = CKVXPStdImages::GetSchemeForBackground(clrArrow);
    }
    CKVXPVisualManager* pManager = CKVXPVisualManager::GetCurrent();
    CKVXPStdImages::DrawCentered(pDC, pManager->GetLeftArrowImageId(), m_rectPrevButton, nScheme);
    CKVXPStdImages::DrawCentered(pDC, pManager->GetRightArrowImageId(), m_rectNextButton, nScheme);
}

void CKVXPCalendar::DrawMonth(CDC* pDC, CRect rect, int nMonthIndex)
{
    CKVXPGlobalData* pGlobal = GetGlobalData();
    const BOOL bCtrlPressed = (::GetAsyncKeyState(VK_CONTROL) & 0x8000) != 0;
    const UINT nNumberFlags = (m_bFillMode ? DT_CENTER : DT_RIGHT) | DT_VCENTER | DT_SINGLELINE;
    const COleDateTime dateMonth = GetMonthDate(nMonthIndex);
    if (IsNullDate(m_dateCursor))
    {
        m_dateCursor = dateMonth;
        m_bCursorFollowsSelection = TRUE;
    }

    CRect rectTitle(rect.left, rect.top, rect.right, rect.top + m_nVertPadding + m_nCellHeight);
    if (m_bFillMode)
    {
        CRect rectClient;
        GetClientRect(rectClient);
        rectTitle.left = rectClient.left + m_nOuterMarginWidth;
        rectTitle.right = rectClient.right - m_nOuterMarginWidth;
        rectTitle.top += m_nOuterMarginHeight;
    }
    else
    {
        rectTitle.DeflateRect(1, 0);
        rectTitle.top++;
    }
    const COLORREF clrTitle = m_Colors.clrTitleBack;
    if (clrTitle != (COLORREF)-1)
    {
        if (m_bGradientTitle)
        {
            const BOOL bLight = GetRValue(clrTitle) > 192 && GetGValue(clrTitle) > 192 && GetBValue(clrTitle) > 192;
            const COLORREF clrLeft = bLight ? CKVXPDrawHelper::ScaleColor(clrTitle, 80) : clrTitle;
            const COLORREF clrRight = bLight ? clrTitle : CKVXPDrawHelper::ScaleColor(clrTitle, 120);
            CKVXPDrawHelper helper(*pDC);
            helper.FillGradientRect(rectTitle, clrLeft, clrRight, FALSE);
        }
        else
            pDC->FillSolidRect(rectTitle, clrTitle);
    }

    const COLORREF clrText = CalendarColorOr(m_Colors.clrText, pGlobal->m_clrWindowText);
    pDC->SetTextColor(CalendarColorOr(m_Colors.clrTitleText, clrText));
    CRect rectTitleText = rectTitle;
    rectTitleText.right -= m_nVertPadding;
    CString strTitle;
    {
        CKVXPCrtLocaleScope scope(m_bKeepProgramLocale);
        strTitle.Format(L"%s %04d", static_cast<LPCWSTR>(dateMonth.Format(L"%B")), dateMonth.GetYear());
    }
    pDC->DrawText(strTitle, rectTitleText, DT_CENTER | DT_VCENTER | DT_SINGLELINE);

    rect.left += m_nLeftMargin;
    rect.right -= m_nRightMargin;
    rect.top = rectTitle.bottom;

    const COLORREF clrLightText = CalendarColorOr(m_Colors.clrLightText, pGlobal->m_clrGrayedText);
    pDC->SetTextColor(clrLightText);
    for (int i = 0; i < 7; i++)
    {
        CRect rectName(rect.left + i * m_nCellWidth - 1, rect.top, rect.left + (i + 1) * m_nCellWidth - 1,
                       rect.top + m_nCellHeight + 1);
        pDC->DrawText(m_strDayNames[i], rectName, nNumberFlags | (m_nDayNameLength > 1 ? DT_CENTER : 0));
    }
    const int yLine = rectTitle.bottom + m_nCellHeight;
    CPen penLine(PS_SOLID, 1, CalendarColorOr(m_Colors.clrLine, pGlobal->m_clrBtnShadow));
    CPen* pOldPen = pDC->SelectObject(&penLine);
    pDC->MoveTo(rect.left, yLine);
    pDC->LineTo(rect.right + 2, yLine);
    const int nWeekTop = rect.top + m_nCellHeight + 1 + m_nVertPadding;
    const CRect rectWeeks(rect.left - m_nCellWidth, nWeekTop, rect.left, rect.bottom);

    COleDateTime dateDragFrom = GetUtilities()->GetNullDate();
    COleDateTime dateDragTo = dateDragFrom;
    if (!IsNullDate(m_dateDragEnd))
    {
        dateDragFrom = std::min(m_dateDragStart, m_dateDragEnd);
        dateDragTo = std::max(m_dateDragStart, m_dateDragEnd);
        if (m_bWeekNumberDrag || (m_bWeeksMode && (dateDragTo - dateDragFrom).GetTotalDays() > 6))
            WidenToWholeWeeks(dateDragFrom, dateDragTo);
    }

    CRect rectCells[kCalendarCells];
    int nLeading = 0;
    int nPrevDays = 0;
    GetDayCellRects(nMonthIndex, rectCells, nLeading, nPrevDays);
    const int nDays = CKVXPUtilities::GetDaysInMonth(dateMonth.GetMonth(), dateMonth.GetYear());
    const COleDateTime today = DateAtMidnight(COleDateTime::GetCurrentTime());
    CRect rectClip;
    pDC->GetClipBox(rectClip);
    CFont* pFontBeforeBold = nullptr;
    int nLastRowBottom = -1;
    for (int i = 0; i < kCalendarCells; i++)
    {
        const CRect& rectCell = rectCells[i];
        if (rectCell.IsRectEmpty() || IsNullDate(HitTest(rectCell.CenterPoint())) ||
            !CRect().IntersectRect(rectCell, rectClip))
            continue;
        int nDay = i - nLeading + 1;
        const BOOL bOwnDay = nDay >= 1 && nDay <= nDays;
        if (nDay > nDays && nMonthIndex != m_nMonthsShown - 1)
            break;
        COLORREF clrDay = clrText;
        BOOL bSelected = FALSE;
        if (bOwnDay)
        {
            const COleDateTime date(dateMonth.GetYear(), dateMonth.GetMonth(), nDay, 0, 0, 0);
            bSelected = IsDateSelected(date);
            if (!IsNullDate(dateDragFrom) && date >= dateDragFrom && date <= dateDragTo)
                bSelected = !(bCtrlPressed && bSelected);
            clrDay = CalendarColorOr(GetDateColor(date), clrText);
        }
        else
        {
            nDay = nDay < 1 ? nDay + nPrevDays : nDay - nDays;
            clrDay = clrLightText;
        }
        CRect rectText = rectCell;
        if (!m_bFillMode)
            rectText.OffsetRect(-1, 0);
        if (bSelected)
        {
            pDC->FillSolidRect(rectCell, CalendarColorOr(m_Colors.clrSelected, pGlobal->m_clrHilite));
            clrDay = CalendarColorOr(m_Colors.clrSelectedText, pGlobal->m_clrTextHilite);
        }
        pDC->SetTextColor(clrDay);
        const BOOL bBold = bOwnDay && IsDayMarked(dateMonth.GetYear(), dateMonth.GetMonth(), nDay);
        if (bBold && pFontBeforeBold == nullptr)
            pFontBeforeBold = SelectCalendarFont(pDC, TRUE);
        else if (!bBold && pFontBeforeBold != nullptr)
        {
            pDC->SelectObject(pFontBeforeBold);
            pFontBeforeBold = nullptr;
        }
        rectText.DeflateRect(m_nHorzPadding / 2, 0);
        CString strDay;
        strDay.Format(L"%d", nDay);
        pDC->DrawText(strDay, rectText, nNumberFlags);
        if (bOwnDay && COleDateTime(dateMonth.GetYear(), dateMonth.GetMonth(), nDay, 0, 0, 0) == today)
        {
            const COLORREF clrToday = CalendarColorOr(m_Colors.clrTodayBorder, pGlobal->m_clrHilite);
            pDC->Draw3dRect(rectCell, clrToday, clrToday);
        }
        nLastRowBottom = rectCell.bottom;
    }
    if (pFontBeforeBold != nullptr)
        pDC->SelectObject(pFontBeforeBold);

    if (m_bShowWeekNumbers)
        DrawWeekNumbers(pDC, rectWeeks, yLine, nLastRowBottom, dateMonth);
    if (m_bShowTodayButton && nLastRowBottom >= 0 && (m_bFillMode || IsPopup()))
    {
        pDC->MoveTo(rect.left, nLastRowBottom);
        pDC->LineTo(rect.right + 2, nLastRowBottom);
    }
    pDC->SelectObject(pOldPen);
    pDC->SetTextColor(clrText);
}

void CKVXPCalendar::DrawWeekNumbers(CDC* pDC, const CRect& rectWeeks, int yLine, int nLastRowBottom,
                                    const COleDateTime& dateMonth)
{
    CFont* pOldFont = pDC->SelectObject(GetUtilities()->GetSmallFont(this, TRUE));
    pDC->MoveTo(rectWeeks.right - 1, yLine);
    pDC->SetTextColor(CalendarColorOr(m_Colors.clrLightText, GetGlobalData()->m_clrGrayedText));
    const UINT nNumberFlags = (m_bFillMode ? DT_CENTER : DT_RIGHT) | DT_VCENTER | DT_SINGLELINE;
    const BOOL bYearEdge = dateMonth.GetMonth() == 1 || dateMonth.GetMonth() == 12;
    int nPrevWeek = 0;
    for (int nRow = 0; nRow < 6; nRow++)
    {
        CRect rectRow(rectWeeks.left, rectWeeks.top + nRow * m_nCellHeight, rectWeeks.right,
                      rectWeeks.top + (nRow + 1) * m_nCellHeight);
        if (rectRow.top >= nLastRowBottom)
            break;
        int nWeek = 0;
        if (nPrevWeek != 0 && !bYearEdge)
            nWeek = nPrevWeek + 1;
        else
        {
            for (int nColumn = 0; nColumn < 7 && nWeek == 0; nColumn++)
            {
                const CPoint ptCell(rectWeeks.right + nColumn * m_nCellWidth + m_nCellWidth / 2,
                                    rectRow.CenterPoint().y);
                const COleDateTime date = HitTest(ptCell);
                if (!IsNullDate(date))
                    nWeek = CKVXPUtilities::GetWeekNumber(date, m_nFirstDayOfWeek, m_nFirstWeekRule);
            }
        }
        nPrevWeek = nWeek;
        if (nWeek == 0)
            continue;
        if (!m_bFillMode)
            rectRow.right -= 4;
        CString strWeek;
        strWeek.Format(L"%d", nWeek);
        pDC->DrawText(strWeek, rectRow, nNumberFlags);
        if (!m_bFillMode)
            pDC->LineTo(rectWeeks.right - 1, rectRow.bottom);
    }
    pDC->SelectObject(pOldFont);
}

// ---- Window messages of painting and geometry ----

void CKVXPCalendar::OnPaint()
{
    CKVXPPaintDC dc(this);
    OnDraw(&dc);
}

BOOL CKVXPCalendar::OnEraseBkgnd(CDC* /*pDC*/)
{
    return TRUE;
}

LRESULT CKVXPCalendar::OnPrintClient(WPARAM wParam, LPARAM lParam)
{
    if ((lParam & PRF_CLIENT) == 0)
        return Default();
    OnDraw(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
    return 0;
}

LRESULT CKVXPCalendar::OnPrint(WPARAM wParam, LPARAM lParam)
{
    if ((lParam & PRF_NONCLIENT) != 0 && (GetStyle() & WS_BORDER) != 0)
    {
        CDC* pDC = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
        CRect rectWindow;
        GetWindowRect(rectWindow);
        rectWindow.OffsetRect(-rectWindow.left, -rectWindow.top);
        CKVXPVisualManager* pManager = CKVXPVisualManager::GetCurrent();
        if (m_bVisualManagerColors)
            pManager->DrawControlBorder(pDC, rectWindow, this, FALSE);
        else
            pManager->DrawControlFrame(pDC, rectWindow, this, FALSE);
    }
    return Default();
}

void CKVXPCalendar::OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp)
{
    CKVXPWnd::OnNcCalcSize(bCalcValidRects, lpncsp);
    if ((GetStyle() & WS_BORDER) != 0 && (GetExStyle() & WS_EX_CLIENTEDGE) == 0)
        ::InflateRect(&lpncsp->rgrc[0], -1, -1);
}

void CKVXPCalendar::OnNcPaint()
{
    if ((GetStyle() & WS_BORDER) == 0)
        return;
    if (m_bVisualManagerColors)
        CKVXPVisualManager::GetCurrent()->DrawControlNcBorder(this);
    else
        CKVXPVisualManager::GetCurrent()->DrawControlNcFrame(this);
}

void CKVXPCalendar::OnSize(UINT nType, int cx, int cy)
{
    CKVXPWnd::OnSize(nType, cx, cy);
    RecalcLayout(TRUE);
    if (m_pShadow != nullptr)
        m_pShadow->Reposition();
}

void CKVXPCalendar::OnEnable(BOOL bEnable)
{
    CKVXPWnd::OnEnable(bEnable);
    if (m_wndTodayButton.GetSafeHwnd() != nullptr)
        m_wndTodayButton.EnableWindow(bEnable);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CKVXPCalendar::OnSetFocus(CWnd* pOldWnd)
{
    CKVXPWnd::OnSetFocus(pOldWnd);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
}

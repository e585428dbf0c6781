#include "mfc/mfc.h"

#include "toolbars/controls/MonthPickerWnd.h"

#include <algorithm>
#include <climits>

#include "core/GlobalData.h"
#include "core/PaintDC.h"
#include "core/Utilities.h"
#include "toolbars/PopupMenu.h"
#include "toolbars/controls/Calendar.h"
#include "toolbars/controls/CrtLocaleScope.h"

IMPLEMENT_DYNAMIC(CKVXPMonthPickerWnd, CMiniFrameWnd)

BEGIN_MESSAGE_MAP(CKVXPMonthPickerWnd, CMiniFrameWnd)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_TIMER()
    ON_WM_CANCELMODE()
    ON_WM_MOUSEACTIVATE()
    ON_WM_SIZE()
    ON_WM_NCDESTROY()
    ON_REGISTERED_MESSAGE(KVXM_GET_ROUNDED_CORNERS_BORDER_COLOR, OnGetRoundedCornersBorderColor)
END_MESSAGE_MAP()

namespace
{
constexpr int kPickerMiddleRow = 3;
constexpr int kPickerMinInterval = 50;

int MonthNumber(int nYear, int nMonth)
{
    return nYear * 12 + nMonth - 1;
}
} // namespace

CKVXPMonthPickerWnd::CKVXPMonthPickerWnd(CKVXPCalendar* pCalendar, int nMonthIndex)
    : m_pCalendar(pCalendar), m_nFirstMonth(pCalendar->GetFirstMonth()), m_nFirstYear(pCalendar->GetFirstYear()),
      m_nRowHeight(0), m_nHotRow(kPickerMiddleRow), m_nMonthIndex(nMonthIndex), m_nTimerInterval(200), m_nTimerId(1),
      m_nLastPointerY(INT_MAX), m_pShadow(nullptr)
{
    for (int i = 0; i < nMonthIndex; i++)
        ScrollDown(FALSE);
    for (int i = 0; i < kPickerMiddleRow; i++)
        ScrollUp(FALSE);
}

CKVXPMonthPickerWnd::~CKVXPMonthPickerWnd() = default;

BOOL CKVXPMonthPickerWnd::Create(int x, int y)
{
    const CString strClass = AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW), nullptr, nullptr);
    return CreateEx(WS_EX_PALETTEWINDOW, strClass, L"", WS_POPUP | MFS_SYNCACTIVE, CRect(x, y, x, y), nullptr, 0);
}

void CKVXPMonthPickerWnd::ScrollUp(BOOL bClamp)
{
    if (--m_nFirstMonth < 1)
    {
        m_nFirstMonth = 12;
        m_nFirstYear--;
    }
    if (!bClamp)
        return;
    const COleDateTime& dateMin = m_pCalendar->GetMinDate();
    if (MonthNumber(m_nFirstYear, m_nFirstMonth) < MonthNumber(dateMin.GetYear(), dateMin.GetMonth()))
    {
        m_nFirstYear = dateMin.GetYear();
        m_nFirstMonth = dateMin.GetMonth();
    }
}

void CKVXPMonthPickerWnd::ScrollDown(BOOL bClamp)
{
    if (++m_nFirstMonth > 12)
    {
        m_nFirstMonth = 1;
        m_nFirstYear++;
    }
    if (!bClamp)
        return;
    const COleDateTime& dateMax = m_pCalendar->GetMaxDate();
    const int nLimit = MonthNumber(dateMax.GetYear(), dateMax.GetMonth()) - (kRows - 1);
    if (MonthNumber(m_nFirstYear, m_nFirstMonth) > nLimit)
    {
        m_nFirstYear = nLimit / 12;
        m_nFirstMonth = nLimit % 12 + 1;
    }
}

int CKVXPMonthPickerWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CMiniFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_pCalendar->m_hwndMonthPicker = GetSafeHwnd();
    SetCapture();

    CKVXPClientDC dc(this);
    CFont* pOldFont =
        dc.SelectObject(CFont::FromHandle(reinterpret_cast<HFONT>(m_pCalendar->SendMessage(WM_GETFONT))));
    int nNameWidth = 0;
    int nNameHeight = 0;
    {
        CKVXPCrtLocaleScope scope(m_pCalendar->m_bKeepProgramLocale);
        const int nYear = COleDateTime::GetCurrentTime().GetYear();
        for (int i = 0; i < 12; i++)
        {
            m_strMonthNames[i] = COleDateTime(nYear, i + 1, 1, 0, 0, 0).Format(L"%B");
            const CSize size = dc.GetTextExtent(m_strMonthNames[i]);
            nNameWidth = std::max(nNameWidth, static_cast<int>(size.cx));
            nNameHeight = std::max(nNameHeight, static_cast<int>(size.cy));
        }
    }
    const int nYearWidth = dc.GetTextExtent(L" WWWW").cx;
    dc.SelectObject(pOldFont);

    CKVXPUtilities* pUtilities = GetUtilities();
    m_nRowHeight = nNameHeight + pUtilities->ScaleByDpi(4, this);
    const int nWidth = pUtilities->ScaleByDpi(20, this) + nYearWidth + nNameWidth;
    const int nHeight = pUtilities->ScaleByDpi(2, this) + kRows * m_nRowHeight;
    if (!GetGlobalData()->SetWindowCornerType(GetSafeHwnd(), GetGlobalData()->m_nCornerTypePopup))
    {
        m_pShadow = new CKVXPShadowWnd(this, pUtilities->ScaleByDpi(4, this));
        m_pShadow->Create();
        m_pShadow->Reposition();
    }
    SetWindowPos(nullptr, lpCreateStruct->x - nWidth / 2, lpCreateStruct->y - nHeight / 2, nWidth, nHeight,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(SW_SHOWNOACTIVATE);
    SetTimer(m_nTimerId, m_nTimerInterval, nullptr);
    return 0;
}

void CKVXPMonthPickerWnd::OnPaint()
{
    CKVXPPaintDC dcPaint(this);
    m_setDisabledRows.clear();
    CKVXPGlobalData* pGlobal = GetGlobalData();
    const CKVXPCalendarColors colors = m_pCalendar->GetCurrentColors();
    const auto colorOr = [](COLORREF clr, COLORREF clrDefault) { return clr == (COLORREF)-1 ? clrDefault : clr; };
    const COLORREF clrBack = colorOr(colors.clrBackground, pGlobal->m_clrWindow);
    const COLORREF clrText = colorOr(colors.clrText, pGlobal->m_clrWindowText);
    const COLORREF clrHotBack = colorOr(colors.clrSelected, pGlobal->m_clrHilite);
    const COLORREF clrHotText = colorOr(colors.clrSelectedText, pGlobal->m_clrTextHilite);
    const COLORREF clrBorder = colorOr(colors.clrLine, pGlobal->m_clrGrayedText);

    CKVXPBufferedDC bufferedDC(dcPaint, this);
    CDC* pDC = bufferedDC.GetDC();
    CFont* pOldFont =
        pDC->SelectObject(CFont::FromHandle(reinterpret_cast<HFONT>(m_pCalendar->SendMessage(WM_GETFONT))));
    pDC->SetBkMode(TRANSPARENT);
    CRect rectClient;
    GetClientRect(rectClient);
    pDC->FillSolidRect(rectClient, clrBack);
    pDC->Draw3dRect(rectClient, clrBorder, clrBorder);

    const COleDateTime& dateMin = m_pCalendar->GetMinDate();
    const COleDateTime& dateMax = m_pCalendar->GetMaxDate();
    CRect rectRow(rectClient.left + 1, rectClient.top + 1, rectClient.right - 1, rectClient.top + 1 + m_nRowHeight);
    int nMonth = MonthNumber(m_nFirstYear, m_nFirstMonth);
    for (int nRow = 0; nRow < kRows; nRow++, nMonth++, rectRow.OffsetRect(0, m_nRowHeight))
    {
        if (nMonth < MonthNumber(dateMin.GetYear(), dateMin.GetMonth()))
        {
            m_setDisabledRows.insert(nRow);
            continue;
        }
        if (dateMax.GetYear() > 0 && dateMax.GetMonth() > 0 &&
            nMonth > MonthNumber(dateMax.GetYear(), dateMax.GetMonth()))
        {
            for (int nRest = nRow; nRest < kRows; nRest++)
                m_setDisabledRows.insert(nRest);
            break;
        }
        if (nRow == m_nHotRow)
            pDC->FillSolidRect(rectRow, clrHotBack);
        pDC->SetTextColor(nRow == m_nHotRow ? clrHotText : clrText);
        CString strRow;
        strRow.Format(L"%s %04d", static_cast<LPCWSTR>(m_strMonthNames[nMonth % 12]), nMonth / 12);
        pDC->DrawText(strRow, rectRow, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    pDC->SelectObject(pOldFont);
}

BOOL CKVXPMonthPickerWnd::OnEraseBkgnd(CDC* /*pDC*/)
{
    return TRUE;
}

void CKVXPMonthPickerWnd::OnMouseMove(UINT /*nFlags*/, CPoint point)
{
    if (point.y == m_nLastPointerY)
        return;
    m_nLastPointerY = point.y;
    CRect rectClient;
    GetClientRect(rectClient);
    if (rectClient.PtInRect(point))
    {
        KillTimer(m_nTimerId);
        const int nHotRow = m_nRowHeight > 0 ? (point.y - 1) / m_nRowHeight : -1;
        if (nHotRow != m_nHotRow)
        {
            m_nHotRow = nHotRow;
            RedrawWindow();
        }
        return;
    }
    if (m_nHotRow == -1)
        return;
    m_nHotRow = -1;
    SetTimer(m_nTimerId, m_nTimerInterval, nullptr);
    RedrawWindow();
}

void CKVXPMonthPickerWnd::OnTimer(UINT_PTR nIDEvent)
{
    CMiniFrameWnd::OnTimer(nIDEvent);
    if (nIDEvent != m_nTimerId)
        return;
    KillTimer(m_nTimerId);
    CPoint ptCursor;
    ::GetCursorPos(&ptCursor);
    ScreenToClient(&ptCursor);
    CRect rectClient;
    GetClientRect(rectClient);
    int nDistance = 0;
    if (ptCursor.y < rectClient.top)
    {
        ScrollUp(TRUE);
        nDistance = rectClient.top - ptCursor.y;
    }
    else if (ptCursor.y > rectClient.bottom)
    {
        ScrollDown(TRUE);
        nDistance = ptCursor.y - rectClient.bottom;
    }
    else
    {
        SetTimer(m_nTimerId, m_nTimerInterval, nullptr);
        return;
    }
    RedrawWindow();
    const int nInterval = std::max(kPickerMinInterval, m_nTimerInterval * m_nRowHeight / nDistance);
    SetTimer(m_nTimerId, nInterval, nullptr);
}

void CKVXPMonthPickerWnd::StopTracking()
{
    KillTimer(m_nTimerId);
    if (GetCapture() == this)
        ReleaseCapture();
}

void CKVXPMonthPickerWnd::Close()
{
    SendMessage(WM_CLOSE);
}

void CKVXPMonthPickerWnd::OnLButtonUp(UINT /*nFlags*/, CPoint /*point*/)
{
    StopTracking();
    if (m_nHotRow >= 0 && m_nHotRow < kRows && !IsRowDisabled(m_nHotRow))
    {
        for (int i = 0; i < m_nHotRow; i++)
            ScrollDown(FALSE);
        for (int i = 0; i < m_nMonthIndex; i++)
            ScrollUp(FALSE);
        if (m_nFirstMonth != m_pCalendar->GetFirstMonth() || m_nFirstYear != m_pCalendar->GetFirstYear())
            m_pCalendar->SetFirstMonth(m_nFirstMonth, m_nFirstYear, TRUE);
    }
    Close();
}

void CKVXPMonthPickerWnd::OnCancelMode()
{
    CMiniFrameWnd::OnCancelMode();
    StopTracking();
    Close();
}

BOOL CKVXPMonthPickerWnd::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE)
    {
        StopTracking();
        Close();
        return TRUE;
    }
    if (pMsg->message == WM_MOUSEMOVE)
    {
        CPoint ptCursor;
        ::GetCursorPos(&ptCursor);
        ScreenToClient(&ptCursor);
        OnMouseMove(0, ptCursor);
    }
    return CMiniFrameWnd::PreTranslateMessage(pMsg);
}

int CKVXPMonthPickerWnd::OnMouseActivate(CWnd* /*pDesktopWnd*/, UINT /*nHitTest*/, UINT /*message*/)
{
    return MA_NOACTIVATE;
}

void CKVXPMonthPickerWnd::OnSize(UINT nType, int cx, int cy)
{
    CMiniFrameWnd::OnSize(nType, cx, cy);
    if (m_pShadow == nullptr)
        return;
    m_pShadow->Reposition();
    m_pShadow->SetWindowPos(this, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void CKVXPMonthPickerWnd::OnNcDestroy()
{
    if (m_pShadow != nullptr)
    {
        m_pShadow->ShowWindow(SW_HIDE);
        m_pShadow->DestroyWindow();
        m_pShadow = nullptr;
    }
    m_pCalendar->m_hwndMonthPicker = nullptr;
    CMiniFrameWnd::OnNcDestroy();
}

LRESULT CKVXPMonthPickerWnd::OnGetRoundedCornersBorderColor(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    return IsHighContrast() ? 1 : 0;
}

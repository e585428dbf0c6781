#include "toolbars/controls/DateTimeCtrl.h"

#include <algorithm>
#include <optional>

#include "core/GlobalData.h"
#include "core/PaintDC.h"
#include "core/Utilities.h"
#include "themes/VisualManager.h"
#include "toolbars/controls/CrtLocaleScope.h"
#include "toolbars/controls/UserLocale.h"

BOOL CKVXPDateTimeCtrl::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.style = (cs.style & ~static_cast<DWORD>(0x1)) | 0x0A;
    m_bCreatedByControl = TRUE;
    return CButton::PreCreateWindow(cs);
}

void CKVXPDateTimeCtrl::PreSubclassWindow()
{
    GetUtilities()->GetDialogFontOfParent(m_hWnd, &m_hFont, FALSE);
    ModifyStyle(0x1, BS_OWNERDRAW | (m_bCreatedByControl ? 0 : WS_BORDER));
    CButton::PreSubclassWindow();
    CRect rectClient;
    GetClientRect(rectClient);
    if (!rectClient.IsRectEmpty())
        Layout(rectClient.left, rectClient.top, rectClient.right - 4, rectClient.bottom - 4);
}

HFONT CKVXPDateTimeCtrl::GetControlFont()
{
    if (m_hFont != nullptr && CKVXPUtilities::ValidateFontHandle(&m_hFont))
        return m_hFont;
    CFont* pFont = GetUtilities()->GetCtrlFont(this, FALSE);
    return pFont != nullptr ? static_cast<HFONT>(pFont->GetSafeHandle()) : nullptr;
}

void CKVXPDateTimeCtrl::Relayout()
{
    m_dateSample = GetUtilities()->GetNullDate();
    if (GetSafeHwnd() == nullptr)
        return;
    CRect rectClient;
    GetClientRect(rectClient);
    Layout(rectClient.left, rectClient.top, rectClient.right, rectClient.bottom);
}

void CKVXPDateTimeCtrl::ResolveMonthFormat()
{
    if (m_nMonthFormat != -1)
        return;
    m_nMonthFormat = CKVXPUserLocale::GetMonthFormat();
}

// The widest month name decides the sample date that the part widths are measured with.
void CKVXPDateTimeCtrl::MeasureSampleDate(CDC& dc)
{
    CKVXPCrtLocaleScope scope(m_bKeepProgramLocale);
    int nWidestMonth = 9;
    if (m_nMonthFormat != 2)
    {
        int nWidest = -1;
        for (int nMonth = 1; nMonth <= 12; nMonth++)
        {
            const CString strName = COleDateTime(1998, nMonth, 1, 0, 0, 0).Format(m_nMonthFormat == 1 ? L"%B" : L"%b");
            const int nWidth = dc.GetTextExtent(strName).cx;
            if (nWidth > nWidest)
            {
                nWidest = nWidth;
                nWidestMonth = nMonth;
            }
        }
    }
    m_dateSample = COleDateTime(2000, nWidestMonth, 20, 0, 0, 0);
}

void CKVXPDateTimeCtrl::Layout(int nLeft, int nTop, int nRight, int nBottom)
{
    ResolveMonthFormat();
    if (GetSafeHwnd() == nullptr)
        return;
    m_rectSpin.SetRectEmpty();
    CKVXPClientDC dc(this);
    HGDIOBJ hOldFont = ::SelectObject(dc.GetSafeHdc(), GetControlFont());

    if (m_dateSample == GetUtilities()->GetNullDate())
        MeasureSampleDate(dc);
    BuildParts();

    m_nCurrentPart = m_bHasCheckBox ? 1 : 0;
    m_nCurrentKind = m_nCurrentPart < m_nPartCount ? m_arPartKinds[m_nCurrentPart] : kPartNone;

    m_rectEdit.SetRect(nLeft, nTop + 2, nRight, nBottom - 2);
    TEXTMETRIC tm{};
    dc.GetTextMetrics(&tm);
    const int nFullHeight = nBottom - nTop;
    int nHeight = m_bAutoSize ? tm.tmHeight + 6 : nFullHeight;
    const int nButtonWidth = nHeight - 2;
    const int nSpinWidth = nHeight - 4;

    if (m_bHasCheckBox)
    {
        CSize sizeCheck = CKVXPVisualManager::GetCurrent()->GetCheckBoxSize();
        if (m_bStretchCheckBox || sizeCheck.cy > nFullHeight)
            sizeCheck = CSize(nFullHeight, nFullHeight);
        const int nMargin = GetUtilities()->ScaleByDpi(2, this);
        const int nOffset = std::max(0, static_cast<int>((nFullHeight - sizeCheck.cy + 1) / 2));
        m_rectCheckBox.SetRect(nLeft + nMargin, nTop + nOffset, nLeft + nMargin + sizeCheck.cx,
                               nTop + nOffset + sizeCheck.cy);
        m_rectEdit.left = m_rectCheckBox.right + nMargin;
    }
    else
    {
        m_rectCheckBox.SetRectEmpty();
        m_rectEdit.left += GetUtilities()->ScaleByDpi(1, this);
    }
    m_rectEdit.bottom = m_rectEdit.top + nHeight;

    int x = m_rectEdit.left;
    for (int i = 0; i < m_nPartCount; i++)
    {
        if (m_arPartKinds[i] == kPartCheckBox)
        {
            m_arPartRects[i] = m_rectCheckBox;
            continue;
        }
        const int nTextWidth = dc.GetTextExtent(FormatKind(m_arPartKinds[i], m_dateSample)).cx;
        m_arPartRects[i].SetRect(x, m_rectEdit.top, x + nTextWidth, m_rectEdit.bottom);
        x = m_arPartRects[i].right + dc.GetTextExtent(SeparatorAfter(i)).cx;
    }
    for (int i = m_nPartCount; i < kMaxParts; i++)
        m_arPartRects[i].SetRectEmpty();

    const BOOL bSpinShown = m_bSpinOption && !m_bListOnly;
    if (m_nPartCount > 0)
        m_rectEdit.right = m_arPartRects[m_nPartCount - 1].right + 2;
    int nWidth = m_rectEdit.right + 4 + (bSpinShown ? nSpinWidth : 0);
    if (!m_bAutoSize)
    {
        nWidth = nRight - nLeft;
        nHeight = nFullHeight;
    }
    if (GetExStyle() & WS_EX_CLIENTEDGE)
    {
        nWidth += 2;
        nHeight += 2;
    }

    const BOOL bDropButton = m_bDropDownOption && (m_bDateOption || m_bDropDownListOption) && !m_bListOnly;
    m_rectDropButton.SetRectEmpty();
    if (bDropButton)
    {
        if (m_bAutoSize)
            nWidth += nButtonWidth;
        int xButton = nWidth - nButtonWidth + nLeft - 1;
        if (m_bSpinOption)
            xButton -= nSpinWidth + (m_bAutoSize ? 1 : 0);
        if (!m_bAutoSize)
            xButton += 1;
        m_rectDropButton.SetRect(xButton, nTop, xButton + nButtonWidth - 1, nBottom);
        m_rectEdit.right = xButton - 1;
    }
    m_nContentWidth = nWidth;
    m_nContentHeight = nHeight;

    if (m_bAutoSize)
        SetWindowPos(nullptr, 0, 0, nWidth + 2, nHeight + 2,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    else
        SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);

    if (bSpinShown)
        PlaceSpinButton(nWidth, nHeight, nLeft, nTop, nSpinWidth);
    else if (m_wndSpin.GetSafeHwnd() != nullptr)
        m_wndSpin.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW);

    ::SelectObject(dc.GetSafeHdc(), hOldFont);
    NormalizeRange();
}

void CKVXPDateTimeCtrl::PlaceSpinButton(int nWidth, int nHeight, int nLeft, int nTop, int nSpinWidth)
{
    if (m_wndSpin.GetSafeHwnd() == nullptr)
    {
        if (!m_wndSpin.Create(WS_CHILD | WS_VISIBLE | UDS_ALIGNRIGHT | UDS_AUTOBUDDY, CRect(0, 0, 1, 1), this,
                              kSpinId))
            return;
        m_wndSpin.SetDateTimeOwned(TRUE);
        ModifyStyle(0, WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
    }
    const int nInset = m_bAutoSize ? 2 : 0;
    m_rectSpin.SetRect(nWidth - nInset - nSpinWidth + nLeft, nTop, nWidth - nInset + nLeft, nTop + nHeight - nInset);
    m_wndSpin.SetWindowPos(nullptr, m_rectSpin.left, m_rectSpin.top, m_rectSpin.Width(), m_rectSpin.Height(),
                           SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    m_wndSpin.EnableWindow(IsWindowEnabled() && m_bChecked);
}

void CKVXPDateTimeCtrl::EnableSpinToMatch()
{
    if (m_bSpinOption && !m_bListOnly && m_wndSpin.GetSafeHwnd() != nullptr)
        m_wndSpin.EnableWindow(m_bChecked && IsWindowEnabled());
}

void CKVXPDateTimeCtrl::OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp)
{
    CButton::OnNcCalcSize(bCalcValidRects, lpncsp);
    if (GetUtilities()->GetWindowBorderKind(this) > 0)
        ::InflateRect(&lpncsp->rgrc[0], -1, -1);
}

void CKVXPDateTimeCtrl::OnNcPaint()
{
    if ((GetStyle() & WS_BORDER) == 0)
        return;
    if (m_bVisualManagerStyle)
        CKVXPVisualManager::GetCurrent()->DrawControlNcBorder(this);
    else
        CKVXPVisualManager::GetCurrent()->DrawControlNcFrame(this);
}

LRESULT CKVXPDateTimeCtrl::OnPrint(WPARAM wParam, LPARAM lParam)
{
    const LRESULT lResult = Default();
    if ((lParam & PRF_NONCLIENT) == 0 || (GetStyle() & WS_BORDER) == 0)
        return lResult;
    CDC* pDC = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
    CRect rectWindow;
    GetWindowRect(rectWindow);
    rectWindow.OffsetRect(-rectWindow.TopLeft());
    if (m_bVisualManagerStyle)
        CKVXPVisualManager::GetCurrent()->DrawControlBorder(pDC, rectWindow, this, FALSE);
    else
        CKVXPVisualManager::GetCurrent()->DrawControlFrame(pDC, rectWindow, this, FALSE);
    return lResult;
}

// Drawing

void CKVXPDateTimeCtrl::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    CDC* pTarget = CDC::FromHandle(lpDrawItemStruct->hDC);
    // Printing draws straight into the given DC; the window's own painting goes through a buffer.
    std::optional<CKVXPBufferedDC> buffer;
    if (::WindowFromDC(lpDrawItemStruct->hDC) == m_hWnd)
        buffer.emplace(*pTarget, this);
    CDC& dc = buffer.has_value() ? *buffer->GetDC() : *pTarget;
    CKVXPCrtLocaleScope scope(m_bKeepProgramLocale);
    CKVXPVisualManager* pManager = CKVXPVisualManager::GetCurrent();
    CKVXPGlobalData* pGlobal = GetGlobalData();

    const CRect rectItem = lpDrawItemStruct->rcItem;
    const BOOL bEnabled = (lpDrawItemStruct->itemState & ODS_DISABLED) == 0;
    COLORREF clrDefaultText = ::GetSysColor(COLOR_WINDOWTEXT);
    if (m_clrBackground != static_cast<COLORREF>(-1))
        dc.FillSolidRect(rectItem, m_clrBackground);
    else if (m_bVisualManagerStyle)
    {
        dc.FillRect(rectItem, pManager->GetEditBackBrush(this));
        clrDefaultText = pManager->GetEditTextColor(this);
    }
    else
        dc.FillRect(rectItem, bEnabled ? &pGlobal->m_brWindow : &pGlobal->m_brBtnFace);

    dc.SetBkMode(TRANSPARENT);
    HGDIOBJ hOldFont = ::SelectObject(dc.GetSafeHdc(), GetControlFont());

    if (m_bHasCheckBox)
    {
        const BOOL bHighlighted = (m_bFocused && m_nCurrentKind == kPartCheckBox) || m_bCheckBoxHot;
        CKVXPVisualManager* pCheckManager = m_bVisualManagerStyle ? pManager : nullptr;
        if (pCheckManager != nullptr)
            pCheckManager->DrawControlCheckBox(&dc, m_rectCheckBox, m_bChecked ? 1 : 0, bHighlighted, FALSE,
                                               bEnabled);
        else
            pManager->CKVXPVisualManager::DrawControlCheckBox(&dc, m_rectCheckBox, m_bChecked ? 1 : 0, bHighlighted,
                                                              FALSE, bEnabled);
    }

    const COLORREF clrGray =
        m_bVisualManagerStyle ? pManager->GetDisabledTextColor() : ::GetSysColor(COLOR_GRAYTEXT);
    if (m_bHasCheckBox && !m_bChecked && !m_strEmptyText.IsEmpty() && m_nPartCount > 1)
    {
        CRect rectText(m_arPartRects[1].left, m_arPartRects[1].top, m_arPartRects[m_nPartCount - 1].right,
                       m_arPartRects[1].bottom);
        dc.SetTextColor(clrGray);
        const BOOL bFits = dc.GetTextExtent(m_strEmptyText).cx < rectText.Width();
        dc.DrawText(m_strEmptyText, rectText,
                    DT_SINGLELINE | DT_VCENTER | (bFits ? DT_CENTER : DT_END_ELLIPSIS));
    }
    else
        DrawParts(dc, m_clrText != static_cast<COLORREF>(-1) ? m_clrText : clrDefaultText, clrGray, bEnabled);

    DrawDropButton(dc, !bEnabled || !m_bChecked);
    ::SelectObject(dc.GetSafeHdc(), hOldFont);
    if (m_wndSpin.GetSafeHwnd() != nullptr)
        m_wndSpin.RedrawWindow();
}

void CKVXPDateTimeCtrl::DrawParts(CDC& dc, COLORREF clrText, COLORREF clrGray, BOOL bEnabled)
{
    CKVXPCalendarColors colors;
    if (m_bVisualManagerStyle)
        CKVXPVisualManager::GetCurrent()->GetCalendarColors(this, colors);
    const COLORREF clrSelBack = m_bVisualManagerStyle && colors.clrSelected != static_cast<COLORREF>(-1)
                                    ? colors.clrSelected
                                    : ::GetSysColor(COLOR_HIGHLIGHT);
    const COLORREF clrSelText = m_bVisualManagerStyle && colors.clrSelectedText != static_cast<COLORREF>(-1)
                                    ? colors.clrSelectedText
                                    : ::GetSysColor(COLOR_HIGHLIGHTTEXT);
    const COLORREF clrPlain = bEnabled && m_bChecked ? clrText : clrGray;

    for (int i = m_bHasCheckBox ? 1 : 0; i < m_nPartCount; i++)
    {
        CRect rectPart = m_arPartRects[i];
        if (!m_rectDropButton.IsRectEmpty())
        {
            if (rectPart.left >= m_rectDropButton.left)
                break;
            rectPart.right = std::min(rectPart.right, m_rectDropButton.left);
        }
        const CString strText = FormatPart(i);
        if (m_bFocused && i == m_nCurrentPart && m_bChecked && bEnabled)
        {
            CRect rectExtent = rectPart;
            dc.DrawText(strText, rectExtent, DT_CALCRECT | DT_SINGLELINE | DT_VCENTER | DT_CENTER);
            rectExtent.OffsetRect(rectPart.CenterPoint().x - rectExtent.CenterPoint().x,
                                  m_rectEdit.CenterPoint().y - rectExtent.CenterPoint().y - 1);
            dc.FillSolidRect(rectExtent, clrSelBack);
            dc.SetTextColor(clrSelText);
        }
        else
            dc.SetTextColor(clrPlain);
        dc.DrawText(strText, rectPart, DT_SINGLELINE | DT_VCENTER | DT_CENTER);

        if (i + 1 < m_nPartCount)
        {
            CRect rectSeparator(m_arPartRects[i].right, rectPart.top, m_arPartRects[i + 1].left, rectPart.bottom);
            dc.SetTextColor(bEnabled ? clrText : clrGray);
            dc.DrawText(SeparatorAfter(i), rectSeparator, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
        }
    }
}

void CKVXPDateTimeCtrl::DrawDropButton(CDC& dc, BOOL bDisabled)
{
    if (!m_bDropDownOption || !(m_bDateOption || m_bDropDownListOption) || m_rectDropButton.IsRectEmpty())
        return;
    const BOOL bPressed = !bDisabled && m_bDropButtonPressed;
    const BOOL bHot = !bDisabled && m_bDropButtonHot;
    CKVXPVisualManager* pManager = CKVXPVisualManager::GetCurrent();
    if (m_bVisualManagerStyle && !IsHighContrast())
        pManager->DrawComboDropButton(&dc, m_rectDropButton, bDisabled, bPressed, bHot, this);
    else
        pManager->CKVXPVisualManager::DrawComboDropButton(&dc, m_rectDropButton, bDisabled, bPressed, bHot, this);
}

void CKVXPDateTimeCtrl::RedrawDropButton()
{
    CRect rect = m_rectDropButton;
    rect.InflateRect(2, 2);
    InvalidateRect(rect);
    UpdateWindow();
}

void CKVXPDateTimeCtrl::ReleaseDropButton()
{
    m_bDropButtonPressed = FALSE;
    RedrawDropButton();
}

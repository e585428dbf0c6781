
// ---- Drop-down lists and themed combo boxes ("combo") ----
#include "themes/VisualManager.h"

#include <iterator>

#include "core/GlobalData.h"
#include "controls/ComboBox.h"
#include "controls/extended/EditCtrl.h"
#include "controls/extended/ListBox.h"
#include "themes/DrawHelper.h"
#include "themes/ImageStrip.h"
#include "core/PaintDC.h"
#include "core/Utilities.h"

COLORREF CKVXPVisualManager::DrawDropDownListItem(CDC* pDC, CWnd* /*pOwner*/, int /*nIndex*/, CRect rect,
                                                  BOOL bFocused, BOOL bSelected)
{
    CKVXPGlobalData* pGlobal = GetGlobalData();
    pDC->FillRect(rect, bSelected ? &pGlobal->m_brHilite : &pGlobal->m_brWindow);
    if (bFocused)
        pDC->DrawFocusRect(rect);
    return bSelected ? pGlobal->m_clrTextHilite : pGlobal->m_clrWindowText;
}

COLORREF CKVXPVisualManager::FillListBoxBackground(CDC* pDC, CKVXPListBox* /*pListBox*/, CRect rect)
{
    CKVXPGlobalData* pGlobal = GetGlobalData();
    pDC->FillRect(rect, &pGlobal->m_brWindow);
    return pGlobal->m_clrWindowText;
}

COLORREF CKVXPVisualManager::DrawListBoxItem(CDC* pDC, CKVXPListBox* pListBox, int /*nIndex*/, CRect rect,
                                             BOOL bHighlighted, BOOL bSelected)
{
    if (!bSelected)
        return static_cast<COLORREF>(-1);
    CKVXPGlobalData* pGlobal = GetGlobalData();
    pDC->FillRect(rect, &pGlobal->m_brHilite);
    if (bHighlighted)
        pDC->DrawFocusRect(rect);
    const BOOL bDisabled = pListBox != nullptr && !pListBox->IsWindowEnabled();
    return bDisabled ? pGlobal->m_clrGrayedText : pGlobal->m_clrTextHilite;
}

COLORREF CKVXPVisualManager::GetAccentColor()
{
    // Without a system accent colour (older systems) the library's default blue stands in.
    const COLORREF clrAccent = GetGlobalData()->GetSystemAccentColor();
    return clrAccent == static_cast<COLORREF>(-1) ? RGB(0, 122, 204) : clrAccent;
}

COLORREF CKVXPVisualManager::GetContrastAccentColor(COLORREF clrBack)
{
    COLORREF clrAccent = GetAccentColor();
    if (CKVXPDrawHelper::IsLightColor(clrAccent))
        clrAccent = CKVXPDrawHelper::DarkenColor(clrAccent, 0.5, FALSE);
    const BOOL bDarkBack = clrBack == 0xFF000000 ? IsDarkTheme() : CKVXPDrawHelper::IsDarkColor(clrBack);
    return bDarkBack ? CKVXPDrawHelper::LightenColor(clrAccent, 0.5, FALSE) : clrAccent;
}

BOOL CKVXPVisualManager::DrawComboBoxText(CDC* /*pDC*/, CKVXPComboBox* /*pCombo*/)
{
    return FALSE;
}

BOOL CKVXPVisualManager::IsComboBoxDrawnFlat(CKVXPComboBox* /*pCombo*/)
{
    return FALSE;
}

COLORREF CKVXPVisualManager::GetComboBoxBorderColor(CKVXPComboBox* /*pCombo*/, BOOL bHighlighted)
{
    return bHighlighted ? GetGlobalData()->m_clrBarHilite : GetGlobalData()->m_clrBarShadow;
}

COLORREF CKVXPVisualManager::GetComboBoxFrameColor(CKVXPComboBox* /*pCombo*/)
{
    return GetGlobalData()->m_clrBarHilite;
}

// ---- Edit frames, browse buttons and edit colours ("edit") ----

COLORREF CKVXPVisualManager::GetPromptTextColor()
{
    CKVXPGlobalData* pGlobal = GetGlobalData();
    if (pGlobal->m_nBitsPerPixel <= 8)
        return pGlobal->m_clrGrayedText;
    return CKVXPDrawHelper::MixColorsByPercent(pGlobal->m_clrWindowText, pGlobal->m_clrWindow, 55);
}

COLORREF CKVXPVisualManager::GetActiveFillColor(BOOL /*bFlag*/)
{
    CKVXPGlobalData* pGlobal = GetGlobalData();
    if (pGlobal->m_bBlackHighContrast || pGlobal->m_bWhiteHighContrast)
        return pGlobal->m_clrHilite;
    return pGlobal->m_clrActiveCaptionGradient;
}

COLORREF CKVXPVisualManager::GetControlBackColor()
{
    return GetGlobalData()->m_clrWindow;
}

COLORREF CKVXPVisualManager::GetControlTextColor()
{
    return GetGlobalData()->m_clrWindowText;
}

void CKVXPVisualManager::FillDateTimeListBackground(CDC* pDC, CRect rect, CWnd* /*pList*/, COLORREF& clrText,
                                                    COLORREF& clrSelected, COLORREF& clrUnderline)
{
    CKVXPGlobalData* pData = GetGlobalData();
    pDC->FillRect(rect, &pData->m_brBarFace);
    clrText = pData->m_clrBarText;
    clrSelected = clrUnderline = pData->m_clrHotLightDark;
}

COLORREF CKVXPVisualManager::DrawDateTimeListItem(CDC* pDC, CRect rect, int nState, CWnd* /*pList*/)
{
    CKVXPGlobalData* pData = GetGlobalData();
    if (nState != 1 && nState != 2)
    {
        pDC->FillRect(rect, &pData->m_brBarFace);
        return pData->m_clrBarText;
    }
    if (IsHighContrast(pData))
    {
        pDC->FillSolidRect(rect, pData->m_clrHilite);
        return pData->m_clrTextHilite;
    }
    const COLORREF clrFill = GetActiveFillColor(nState == 1);
    pDC->FillSolidRect(rect, clrFill);
    return CKVXPDrawHelper::GrayForBackground(clrFill, static_cast<COLORREF>(-1), 0);
}

void CKVXPVisualManager::GetControlBorderColors(CWnd* pCtrl, COLORREF& clrOuter, COLORREF& clrInner,
                                                COLORREF& clrBack)
{
    CKVXPGlobalData* pGlobal = GetGlobalData();
    const HWND hWnd = AfxGetSafeHwnd(pCtrl);
    const BOOL bPopup = hWnd != nullptr && (::GetWindowLongPtrW(hWnd, GWL_STYLE) & WS_POPUP) != 0;
    if (bPopup || (pCtrl != nullptr && pCtrl->IsKindOf(RUNTIME_CLASS(CKVXPComboBox))))
    {
        clrOuter = pGlobal->m_clrBarShadow;
        clrInner = pGlobal->m_clrBarShadow;
    }
    else
    {
        clrOuter = pGlobal->m_clrBarDkShadow;
        clrInner = pGlobal->m_clrBarLight;
    }
    clrBack = pGlobal->m_clrWindow;
}

void CKVXPVisualManager::DrawControlBorder(CDC* pDC, CRect rect, CWnd* pCtrl, BOOL /*bFocused*/)
{
    COLORREF clrOuter = 0;
    COLORREF clrInner = 0;
    COLORREF clrBack = 0;
    GetControlBorderColors(pCtrl, clrOuter, clrInner, clrBack);
    pDC->Draw3dRect(rect, clrOuter, clrOuter);
    rect.DeflateRect(1, 1);
    pDC->Draw3dRect(rect, clrInner, clrInner);
}

namespace
{
// The calculator's key kinds are its command ids: "=" gets a frame, the decimal separator a digit's colour.
constexpr int kCalculatorEqualsKind = 14;
constexpr int kCalculatorSeparatorKind = 11;
}  // namespace

namespace
{
// Paints a control's non-client area through a window DC, its client area clipped out.
template <class Draw>
void PaintControlNonClientArea(CWnd* pCtrl, Draw draw)
{
    if (pCtrl == nullptr || pCtrl->GetSafeHwnd() == nullptr)
        return;
    CKVXPWindowDC dc(pCtrl);
    CRect rectWindow;
    GetUtilities()->GetNonClientRect(&rectWindow, pCtrl, &dc);
    draw(&dc, rectWindow);
    dc.SelectClipRgn(nullptr);
}
} // namespace

void CKVXPVisualManager::DrawControlNcBorder(CWnd* pCtrl)
{
    PaintControlNonClientArea(pCtrl, [this, pCtrl](CDC* pDC, const CRect& rect)
                              { DrawControlBorder(pDC, rect, pCtrl, CKVXPImageStrip::s_bDrawWithAlpha); });
}

void CKVXPVisualManager::DrawControlFrame(CDC* pDC, CRect rect, CWnd* /*pCtrl*/, BOOL /*bFocused*/)
{
    CKVXPGlobalData* pGlobal = GetGlobalData();
    COLORREF clrBorder = pGlobal->m_clrBarShadow;
    COLORREF clrTheme = 0;
    if (m_hThemeComboBox != nullptr && m_pfnGetThemeColor != nullptr &&
        SUCCEEDED(m_pfnGetThemeColor(m_hThemeComboBox, 5, 0, 3801, &clrTheme)))
        clrBorder = clrTheme;
    if (CKVXPImageStrip::s_bDrawWithAlpha)
    {
        CKVXPDrawHelper helper(*pDC);
        helper.DrawRect(rect, (COLORREF)-1, clrBorder);
        rect.DeflateRect(1, 1);
        helper.DrawRect(rect, (COLORREF)-1, pGlobal->m_clrWindow);
        return;
    }
    pDC->Draw3dRect(rect, clrBorder, clrBorder);
    rect.DeflateRect(1, 1);
    pDC->Draw3dRect(rect, pGlobal->m_clrWindow, pGlobal->m_clrWindow);
}

void CKVXPVisualManager::DrawControlNcFrame(CWnd* pCtrl)
{
    PaintControlNonClientArea(pCtrl, [this, pCtrl](CDC* pDC, const CRect& rect)
                              { DrawControlFrame(pDC, rect, pCtrl, CKVXPImageStrip::s_bDrawWithAlpha); });
}

void CKVXPVisualManager::GetCalendarColors(CWnd* pCalendar, CKVXPCalendarColors& colors)
{
    CKVXPGlobalData* pGlobal = GetGlobalData();
    const BOOL bHighContrast = IsHighContrast(pGlobal);
    const BOOL bDisabled = pCalendar != nullptr && pCalendar->GetSafeHwnd() != nullptr && !pCalendar->IsWindowEnabled();
    colors.clrTitleBack = pGlobal->m_clrBtnFace;
    colors.clrTitleText = bDisabled ? pGlobal->m_clrGrayedText : pGlobal->m_clrBtnText;
    colors.clrSelected = bHighContrast ? pGlobal->m_clrBtnText : pGlobal->m_clrBtnFace;
    colors.clrSelectedText = bDisabled ? pGlobal->m_clrGrayedText
                                       : (bHighContrast ? pGlobal->m_clrBtnFace : pGlobal->m_clrBtnText);
    colors.clrTodayBorder = RGB(187, 85, 3);
    if (bDisabled)
    {
        colors.clrText = pGlobal->m_clrGrayedText;
        colors.clrLine = pGlobal->m_clrBtnLight;
    }
}

COLORREF CKVXPVisualManager::GetPaletteColor(int nIndex)
{
    static const COLORREF s_clrPalette[] = {RGB(0, 122, 204),  RGB(160, 80, 0),  RGB(51, 153, 51),
                                            RGB(137, 164, 48), RGB(216, 0, 115), RGB(247, 99, 12),
                                            RGB(223, 76, 165), RGB(162, 0, 255), RGB(229, 20, 0),
                                            RGB(3, 131, 135)};
    if (nIndex == -1)
    {
        const COLORREF clrAccent = GetGlobalData()->GetSystemAccentColor();
        if (clrAccent != (COLORREF)-1)
            return clrAccent;
    }
    return nIndex >= 0 && nIndex < static_cast<int>(std::size(s_clrPalette)) ? s_clrPalette[nIndex] : s_clrPalette[0];
}

BOOL CKVXPVisualManager::DrawEditBrowseButton(CDC* pDC, CRect rect, CKVXPEdit* /*pEdit*/, int nState,
                                              COLORREF& /*clrText*/)
{
    CKVXPGlobalData* pGlobal = GetGlobalData();
    pDC->FillRect(rect, &pGlobal->m_brBtnFace);
    CBrush brFrame;
    brFrame.CreateSolidBrush(pGlobal->m_clrBtnDkShadow);
    pDC->FrameRect(rect, &brFrame);
    rect.DeflateRect(1, 1);
    ::DrawEdge(pDC->GetSafeHdc(), rect, nState == 1 ? BDR_SUNKENINNER : BDR_RAISEDINNER, BF_RECT);
    return TRUE;
}

CBrush* CKVXPVisualManager::GetEditBackBrush(CWnd* pEdit)
{
    const HWND hWnd = AfxGetSafeHwnd(pEdit);
    if (hWnd == nullptr)
        return &GetGlobalData()->m_brWindow;
    if (::IsWindowEnabled(hWnd) && (::GetWindowLongPtrW(hWnd, GWL_STYLE) & ES_READONLY) == 0)
        return &GetGlobalData()->m_brWindow;
    return GetDialogBackgroundBrush(pEdit->GetParent());
}

COLORREF CKVXPVisualManager::GetEditTextColor(CWnd* /*pEdit*/)
{
    return GetGlobalData()->m_clrWindowText;
}

CBrush* CKVXPVisualManager::GetDialogBackgroundBrush(CWnd* /*pWnd*/)
{
    return &GetGlobalData()->m_brBarFace;
}

int AFXAPI CKVXPVisualManager::GetNcBorderThickness(CWnd* pWnd)
{
    const HWND hWnd = AfxGetSafeHwnd(pWnd);
    if (hWnd == nullptr)
        return 0;
    CRect rectWindow;
    ::GetWindowRect(hWnd, rectWindow);
    CRect rectClient;
    ::GetClientRect(hWnd, rectClient);
    ::MapWindowPoints(hWnd, nullptr, reinterpret_cast<LPPOINT>(&rectClient), 2);
    const int nGap = std::min(std::min(static_cast<int>(rectClient.left - rectWindow.left),
                                        static_cast<int>(rectClient.top - rectWindow.top)),
                               std::min(static_cast<int>(rectWindow.right - rectClient.right),
                                        static_cast<int>(rectWindow.bottom - rectClient.bottom)));
    return std::max(0, std::min(nGap - 1, 3));
}

CBrush* CKVXPVisualManager::GetEditCtrlBackBrush(CWnd* /*pEdit*/)
{
    return CBrush::FromHandle(::GetSysColorBrush(COLOR_WINDOW));
}

COLORREF CKVXPVisualManager::GetEditCtrlTextColor(CWnd* /*pEdit*/)
{
    return ::GetSysColor(COLOR_WINDOWTEXT);
}

COLORREF CKVXPVisualManager::GetEditCtrlOutlineColor(CWnd* /*pEdit*/)
{
    return IsHighContrast() ? GetGlobalData()->m_clrBarText : RGB(128, 128, 128);
}

void CKVXPVisualManager::DrawEditCtrlOutlineMarker(CDC* pDC, CWnd* pEdit, CRect rect, BOOL /*bFlag*/)
{
    if (auto* pEditCtrl = DYNAMIC_DOWNCAST(CKVXPEditCtrl, pEdit); pEditCtrl != nullptr)
        pEditCtrl->DrawFoldBox(pDC, rect, FALSE);
}

COLORREF CKVXPVisualManager::GetIntelliSenseItemBackColor(CWnd* /*pList*/, BOOL bSelected)
{
    return ::GetSysColor(bSelected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
}

COLORREF CKVXPVisualManager::GetIntelliSenseItemTextColor(CWnd* /*pList*/, BOOL bSelected)
{
    return ::GetSysColor(bSelected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
}

BOOL CKVXPVisualManager::DrawCalculatorButton(CDC* pDC, CRect rect, int nState, int nKind,
                                              CKVXPCalculator* /*pCalculator*/)
{
    CKVXPGlobalData* pGlobal = GetGlobalData();
    if (nState == 1 || nState == 2)
        pDC->FillRect(rect, &pGlobal->m_brLight);
    if (nState == 1)
        pDC->Draw3dRect(rect, pGlobal->m_clrBarShadow, pGlobal->m_clrBarHilite);
    else
        pDC->Draw3dRect(rect, pGlobal->m_clrBarHilite, pGlobal->m_clrBarShadow);
    if (nKind == kCalculatorEqualsKind)
    {
        CRect rectFrame = rect;
        rectFrame.DeflateRect(1, 1);
        pDC->Draw3dRect(rectFrame, pGlobal->m_clrHilite, pGlobal->m_clrHilite);
    }
    return TRUE;
}

BOOL CKVXPVisualManager::DrawCalculatorDisplay(CDC* pDC, CRect rect, const CString& /*strText*/, BOOL /*bMem*/,
                                               CKVXPCalculator* /*pCalculator*/)
{
    CKVXPGlobalData* pGlobal = GetGlobalData();
    pDC->FillRect(rect, &pGlobal->m_brWindow);
    pDC->Draw3dRect(rect, pGlobal->m_clrBarShadow, pGlobal->m_clrBarHilite);
    return TRUE;
}

COLORREF CKVXPVisualManager::GetCalculatorButtonTextColor(BOOL bIsUserCommand, int nKind)
{
    if (IsHighContrast())
        return GetGlobalData()->m_clrBarText;
    if (bIsUserCommand)
        return RGB(255, 0, 255);
    return nKind != 0 && nKind != kCalculatorSeparatorKind ? RGB(255, 0, 0) : RGB(0, 0, 255);
}

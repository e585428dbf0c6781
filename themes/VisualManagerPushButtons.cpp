// --- Button drawing (buttondraw): colours, check boxes, radio and expand glyphs, push-button faces --------------

#include "mfc/mfc.h"

#include "themes/VisualManager.h"

#include "controls/Button.h"
#include "controls/StdImages.h"
#include "core/GlobalData.h"
#include "themes/DrawHelper.h"

#include <algorithm>

namespace
{
// The largest square centred in the rectangle.
CRect CenteredSquare(const CRect& rect)
{
    const int nSide = std::min(rect.Width(), rect.Height());
    const CPoint ptTopLeft(rect.left + (rect.Width() - nSide) / 2, rect.top + (rect.Height() - nSide) / 2);
    return CRect(ptTopLeft, CSize(nSide, nSide));
}
}  // namespace

COLORREF CKVXPVisualManager::GetDisabledTextColor()
{
    return GetGlobalData()->m_clrGrayedText;
}

CSize CKVXPVisualManager::GetCheckBoxSize()
{
    CKVXPGlobalData* pData = GetGlobalData();
    CWnd* pMainWnd = AfxGetMainWnd();
    if (IsClassicMode())
    {
        const int nSide = ::MulDiv(13, static_cast<int>(pData->GetDpi(pMainWnd)), 96);
        return CSize(nSide, nSide);
    }
    const HTHEME hTheme = GetThemeHandles(pMainWnd)->m_hThemeButton;
    if (hTheme != nullptr && m_pfnGetThemePartSize != nullptr)
    {
        SIZE size = {0, 0};
        if (SUCCEEDED(m_pfnGetThemePartSize(hTheme, nullptr, 3, 1, nullptr, TS_TRUE, &size)) &&
            size.cx > 0 && size.cy > 0)
            return CSize(size);
    }
    const UINT nDpi = pData->GetDpi(pMainWnd);
    return CSize(pData->GetSystemMetricsForDpi(SM_CXMENUCHECK, nDpi) + 1,
                 pData->GetSystemMetricsForDpi(SM_CYMENUCHECK, nDpi) + 1);
}

void CKVXPVisualManager::DrawControlRadioButton(CDC* pDC, CRect rect, BOOL bChecked, BOOL bHighlighted,
                                                BOOL /*bPressed*/, BOOL bEnabled)
{
    const CKVXPGlobalData* pData = GetGlobalData();
    const BOOL bHighContrast = pData->m_bBlackHighContrast || pData->m_bWhiteHighContrast;
    rect.DeflateRect(0, 0, 1, 1);
    rect = CenteredSquare(rect);

    CKVXPDrawHelper dh(*pDC);
    const BOOL bStrong = bEnabled && (bHighlighted || bHighContrast);
    dh.DrawEllipse(rect, bHighContrast || !bEnabled ? pData->m_clrBarFace : pData->m_clrBarHilite,
                   bStrong ? pData->m_clrBarDkShadow : pData->m_clrBarShadow);
    if (bChecked)
    {
        const int nInset = rect.Width() / 3;
        rect.DeflateRect(nInset, nInset);
        const COLORREF clrDot = bStrong ? pData->m_clrBarDkShadow : pData->m_clrBarShadow;
        dh.DrawEllipse(rect, clrDot, clrDot);
    }
}

CSize CKVXPVisualManager::GetExpandoButtonSize()
{
    const CKVXPGlobalData* pData = GetGlobalData();
    const BOOL bHighContrast = pData->m_bBlackHighContrast || pData->m_bWhiteHighContrast;
    const HTHEME hTheme = GetThemeHandles(AfxGetMainWnd())->m_hThemeTaskDialog;
    if (!bHighContrast && hTheme != nullptr && m_pfnGetThemePartSize != nullptr)
    {
        SIZE size = {0, 0};
        if (SUCCEEDED(m_pfnGetThemePartSize(hTheme, nullptr, 13, 4, nullptr, TS_TRUE, &size)) && size.cx != 0 &&
            size.cy != 0)
            return CSize(size);
    }
    const CSize sizeGlyph = CKVXPStdImages::GetImageSize();
    return CSize(sizeGlyph.cx * 2, sizeGlyph.cy * 2);
}

void CKVXPVisualManager::DrawExpandoButton(CDC* pDC, CWnd* /*pCtrl*/, CRect rect, BOOL bExpanded,
                                           BOOL bHighlighted, BOOL bPressed, BOOL bEnabled)
{
    DrawExpandoGlyph(pDC, rect, bExpanded, bHighlighted, bPressed, bEnabled);
}

void CKVXPVisualManager::DrawExpandoGlyph(CDC* pDC, CRect rect, BOOL bExpanded, BOOL bHighlighted, BOOL bPressed,
                                          BOOL /*bEnabled*/)
{
    const CKVXPGlobalData* pData = GetGlobalData();
    const BOOL bHighContrast = pData->m_bBlackHighContrast || pData->m_bWhiteHighContrast;
    const HTHEME hTheme = GetThemeHandles(CWnd::FromHandle(pData->GetPaintWindow()))->m_hThemeTaskDialog;
    if (!bHighContrast && hTheme != nullptr && m_pfnDrawThemeBackground != nullptr)
    {
        // The expando part numbers its states normal, hot, pressed, then the same three expanded.
        const int nState = (bExpanded ? 4 : 1) + (bPressed ? 2 : bHighlighted ? 1 : 0);
        m_pfnDrawThemeBackground(hTheme, pDC->GetSafeHdc(), 13, nState, &rect, nullptr);
        return;
    }

    COLORREF clrFill = 0;
    COLORREF clrBorder = 0;
    if (bHighContrast)
    {
        clrFill = bPressed && bHighlighted ? ::GetSysColor(COLOR_HIGHLIGHT) : ::GetSysColor(COLOR_WINDOW);
        clrBorder = bHighlighted ? pData->m_clrBarDkShadow : pData->m_clrBarShadow;
    }
    else
    {
        clrFill = !bHighlighted ? pData->m_clrBarFace : bPressed ? pData->m_clrBarLight : pData->m_clrBarHilite;
        clrBorder = bPressed && bHighlighted ? pData->m_clrBarDkShadow : pData->m_clrBarShadow;
    }
    CRect rectCircle = CenteredSquare(rect);
    rectCircle.DeflateRect(0, 0, 1, 1);
    CKVXPDrawHelper(*pDC).DrawEllipse(rectCircle, clrFill, clrBorder);
    CKVXPStdImages::DrawCentered(pDC, bExpanded ? 24 : 13, rect, CKVXPStdImages::GetSchemeForBackground(clrFill, TRUE));
}

BOOL CKVXPVisualManager::DrawPushButtonWithTheme(CDC* pDC, CRect rect, CKVXPButton* pButton, UINT nState)
{
    return DrawThemedPushButton(pDC, rect, nState, pButton);
}

BOOL CKVXPVisualManager::DrawPushButton(CDC* pDC, CRect rect, CKVXPButton* pButton, COLORREF& clrText)
{
    const CKVXPGlobalData* pData = GetGlobalData();
    const HWND hWnd = AfxGetSafeHwnd(pButton);
    const BOOL bDisabled = hWnd != nullptr && !::IsWindowEnabled(hWnd);
    const BOOL bPressed = pButton != nullptr && pButton->m_bPushed && pButton->m_bHighlighted;
    const BOOL bChecked = pButton != nullptr && pButton->m_bChecked;
    const BOOL bDefault = pButton != nullptr && pButton->IsDefaultButton(TRUE);

    CKVXPDrawHelper dh(*pDC);
    if (pButton != nullptr && pButton->m_bOnGlass)
    {
        const COLORREF clrBorder = bPressed ? pData->m_clrBarDkShadow : pData->m_clrBarShadow;
        COLORREF clrFill = bChecked ? pData->m_clrBarLight : pData->m_clrBarFace;
        if (bPressed)
            clrFill = CKVXPDrawHelper::DarkenColor(clrFill, 0.1, FALSE);
        if (bDefault)
        {
            dh.DrawRect(rect, static_cast<COLORREF>(-1), pData->m_clrBarDkShadow);
            rect.DeflateRect(1, 1);
        }
        dh.DrawRect(rect, clrFill, clrBorder);
    }
    else
    {
        pDC->FillRect(rect, const_cast<CBrush*>(&pData->m_brBarFace));
        if (bChecked)
            dh.AdjustRectLightness(rect, -1);
        if (bDefault)
        {
            pDC->Draw3dRect(rect, pData->m_clrBarDkShadow, pData->m_clrBarDkShadow);
            rect.DeflateRect(1, 1);
        }
        if (bPressed || bChecked)
        {
            pDC->Draw3dRect(rect, pData->m_clrBarDkShadow, pData->m_clrBarHilite);
            rect.DeflateRect(1, 1);
            pDC->Draw3dRect(rect, pData->m_clrBarShadow, pData->m_clrBarLight);
        }
        else
        {
            pDC->Draw3dRect(rect, pData->m_clrBarLight, pData->m_clrBarDkShadow);
            rect.DeflateRect(1, 1);
            pDC->Draw3dRect(rect, pData->m_clrBarHilite, pData->m_clrBarShadow);
        }
    }
    clrText = bDisabled ? pData->m_clrGrayedText : pData->m_clrBarText;
    return TRUE;
}

COLORREF CKVXPVisualManager::GetLinkButtonTextColor(CKVXPButton* pButton, BOOL bHighlighted, BOOL /*bPressed*/)
{
    const CKVXPGlobalData* pData = GetGlobalData();
    const HWND hWnd = AfxGetSafeHwnd(pButton);
    if (hWnd != nullptr && !::IsWindowEnabled(hWnd))
        return pData->m_clrGrayedText;
    return bHighlighted ? pData->m_clrHotLightDark : pData->m_clrHotLight;
}

COLORREF CKVXPVisualManager::GetDialogTextColor(CWnd* /*pWnd*/)
{
    return GetGlobalData()->m_clrBarText;
}

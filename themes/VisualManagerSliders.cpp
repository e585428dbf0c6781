// ---- Slider controls ("slider") ----
#include "themes/VisualManager.h"
#include "themes/DrawHelper.h"
#include "themes/GdiScopes.h"
#include "core/GlobalData.h"
#include "controls/extended/SliderCtrl.h"

#include <algorithm>
#include <vssym32.h>

namespace
{
// The trackbar theme, only where themed drawing looks right: more than 8 bits per pixel and no high contrast.
HTHEME TrackBarTheme(CKVXPWinThemeHelper* pHelper, CWnd* pSlider)
{
    const CKVXPGlobalData* pData = GetGlobalData();
    if (pHelper->m_pfnDrawThemeBackground == nullptr || pData->m_nBitsPerPixel <= 8 ||
        pData->m_bBlackHighContrast || pData->m_bWhiteHighContrast)
        return nullptr;
    CWnd* pThemeWnd = AfxGetSafeHwnd(pSlider) != nullptr ? pSlider : nullptr;
    return pHelper->GetThemeHandles(pThemeWnd)->m_hThemeTrack;
}

BOOL IsSliderDisabled(CKVXPSliderCtrl* pSlider)
{
    return pSlider != nullptr && pSlider->IsCtrlDisabled();
}
} // namespace

void CKVXPVisualManager::DrawSliderChannel(CDC* pDC, CKVXPSliderCtrl* pSlider, BOOL bVert, CRect rect, BOOL bGlass)
{
    // A channel thinner than 3 pixels would show no sunken edge.
    if (bVert && rect.Width() < 3)
        ++rect.right;
    else if (!bVert && rect.Height() < 3)
        ++rect.bottom;

    CKVXPGlobalData* pData = GetGlobalData();
    CKVXPDrawHelper dh(*pDC);
    if (HTHEME hTheme = TrackBarTheme(this, pSlider))
        m_pfnDrawThemeBackground(hTheme, pDC->GetSafeHdc(), bVert ? TKP_TRACKVERT : TKP_TRACK, 1, &rect, nullptr);
    else if (bGlass)
        dh.DrawRect(rect, (COLORREF)-1, pData->m_clrBarShadow);
    else
        pDC->Draw3dRect(rect, pData->m_clrBarShadow, pData->m_clrBarHilite);

    if (pSlider == nullptr || pSlider->GetSafeHwnd() == nullptr || !pSlider->IsSelRangeEnabled())
        return;
    CRect rectSel = pSlider->GetSelectionRect();
    if (rectSel.IsRectEmpty())
        return;
    if (!pSlider->IsProgressMode())
    {
        if (bVert)
        {
            rectSel.DeflateRect(1, 0);
            rectSel.top = std::max<int>(rectSel.top, rect.top + 1);
            rectSel.bottom = std::min<int>(rectSel.bottom, rect.bottom - 1);
        }
        else
        {
            rectSel.DeflateRect(0, 1);
            rectSel.left = std::max<int>(rectSel.left, rect.left + 1);
            rectSel.right = std::min<int>(rectSel.right, rect.right - 1);
        }
    }
    if (!rectSel.IsRectEmpty())
    {
        const COLORREF clrFill = GetSliderFillColor(pSlider, pSlider->IsCtrlDisabled());
        dh.DrawRect(rectSel, clrFill, (COLORREF)-1);
    }
}

void CKVXPVisualManager::DrawSliderThumb(CDC* pDC, CKVXPSliderCtrl* pSlider, CRect rect, BOOL bHighlighted,
                                         BOOL bPressed, BOOL bDisabled, BOOL bVert, BOOL bLeftTop, BOOL bRightBottom,
                                         BOOL /*bGlass*/)
{
    CKVXPGlobalData* pData = GetGlobalData();
    const COLORREF clrFill = GetSliderThumbColor(pSlider, bHighlighted, bPressed, bDisabled);
    const COLORREF clrBorder = GetSliderThumbBorderColor(pSlider, bHighlighted, bPressed, bDisabled);
    CKVXPDrawHelper dh(*pDC);

    if (pSlider != nullptr && pSlider->IsProgressMode())
    {
        // A flat round thumb of the thumb's thickness, centred on it.
        const int nSide = bVert ? rect.Width() : rect.Height();
        const CPoint ptCenter = rect.CenterPoint();
        const CRect rectSquare(ptCenter.x - nSide / 2, ptCenter.y - nSide / 2, ptCenter.x - nSide / 2 + nSide,
                               ptCenter.y - nSide / 2 + nSide);
        if (nSide / 2 < 5)
            dh.DrawRect(rect, bDisabled ? pData->m_clrBarShadow : pData->m_clrHilite, (COLORREF)-1);
        else
            dh.DrawEllipse(rectSquare, clrFill, clrBorder);
        return;
    }

    if (HTHEME hTheme = TrackBarTheme(this, pSlider))
    {
        int nPart = 0;
        if (bLeftTop && bRightBottom)
            nPart = bVert ? TKP_THUMBVERT : TKP_THUMB;
        else if (bLeftTop)
            nPart = bVert ? TKP_THUMBLEFT : TKP_THUMBTOP;
        else
            nPart = bVert ? TKP_THUMBRIGHT : TKP_THUMBBOTTOM;
        const int nState = bDisabled ? 5 : bPressed ? 3 : bHighlighted ? 2 : 1;
        m_pfnDrawThemeBackground(hTheme, pDC->GetSafeHdc(), nPart, nState, &rect, nullptr);
        return;
    }

    // The classic thumb: a slim bar standing across the channel, twice its thickness.
    CRect rectThumb = rect;
    if (bVert)
    {
        rectThumb.DeflateRect(1, 2);
        const int nCenter = rectThumb.CenterPoint().y;
        const int nThickness = rectThumb.Height();
        rectThumb.top = nCenter - nThickness;
        rectThumb.bottom = nCenter + nThickness;
    }
    else
    {
        rectThumb.DeflateRect(2, 1);
        const int nCenter = rectThumb.CenterPoint().x;
        const int nThickness = rectThumb.Width();
        rectThumb.left = nCenter - nThickness;
        rectThumb.right = nCenter + nThickness;
    }
    dh.DrawRect(rectThumb, clrFill, clrBorder);
}

void CKVXPVisualManager::DrawSliderTick(CDC* pDC, CKVXPSliderCtrl* pSlider, CRect rect, BOOL /*bVert*/,
                                        BOOL /*bLeftTop*/, BOOL /*bGlass*/)
{
    const COLORREF clr = IsSliderDisabled(pSlider) ? GetGlobalData()->m_clrGrayedText : m_clrSliderTick;
    CKVXPDrawHelper(*pDC).DrawRect(rect, (COLORREF)-1, clr);
}

void CKVXPVisualManager::DrawSliderSelectionMarker(CDC* pDC, CKVXPSliderCtrl* pSlider, CRect rect, BOOL bStart,
                                                   BOOL /*bVert*/, BOOL bLeftTop, BOOL bGlass)
{
    const BOOL bPlainSlider =
        pSlider != nullptr && pSlider->GetSafeHwnd() != nullptr && !pSlider->m_bVisualManagerStyle;
    const COLORREF clr = bPlainSlider ? GetGlobalData()->m_clrBtnText : m_clrSliderSelection;
    if (bGlass)
    {
        CKVXPDrawHelper(*pDC).DrawRect(rect, clr, (COLORREF)-1);
        return;
    }
    POINT pts[3];
    if (bLeftTop && bStart)
        pts[0] = {rect.left, rect.top}, pts[1] = {rect.right, rect.bottom}, pts[2] = {rect.right, rect.top};
    else if (bLeftTop)
        pts[0] = {rect.left, rect.top}, pts[1] = {rect.left, rect.bottom}, pts[2] = {rect.right, rect.top};
    else if (bStart)
        pts[0] = {rect.right, rect.top - 1}, pts[1] = {rect.right, rect.bottom}, pts[2] = {rect.left - 1, rect.bottom};
    else
        pts[0] = {rect.left, rect.top - 1}, pts[1] = {rect.right + 1, rect.bottom}, pts[2] = {rect.left, rect.bottom};
    CKVXPBrushScope brush(pDC, clr);
    CPen* pOldPen = static_cast<CPen*>(pDC->SelectStockObject(NULL_PEN));
    pDC->Polygon(pts, 3);
    pDC->SelectObject(pOldPen);
}

COLORREF CKVXPVisualManager::GetSliderFillColor(CKVXPSliderCtrl* pSlider, BOOL bDisabled)
{
    CKVXPGlobalData* pData = GetGlobalData();
    if (bDisabled)
        return pData->m_clrBarShadow;
    if (pSlider != nullptr && pSlider->GetSafeHwnd() != nullptr && pSlider->GetFillColor() != (COLORREF)-1)
        return pSlider->GetFillColor();
    const HTHEME hTheme = GetThemeHandles(AfxGetSafeHwnd(pSlider) != nullptr ? pSlider : nullptr)->m_hThemeProgress;
    COLORREF clrHint = 0;
    if (hTheme != nullptr && m_pfnGetThemeColor != nullptr &&
        SUCCEEDED(m_pfnGetThemeColor(hTheme, PP_CHUNK, 0, TMT_FILLCOLORHINT, &clrHint)))
        return clrHint;
    return pData->m_clrHilite;
}

COLORREF CKVXPVisualManager::GetSliderThumbColor(CKVXPSliderCtrl* /*pSlider*/, BOOL bHighlighted, BOOL bPressed,
                                                 BOOL bDisabled)
{
    if (bDisabled)
        return GetGlobalData()->m_clrBarShadow;
    if (bHighlighted || bPressed)
        return GetActiveFillColor(FALSE);
    return GetGlobalData()->m_clrHilite;
}

COLORREF CKVXPVisualManager::GetSliderThumbBorderColor(CKVXPSliderCtrl* /*pSlider*/, BOOL bHighlighted,
                                                       BOOL bPressed, BOOL bDisabled)
{
    CKVXPGlobalData* pData = GetGlobalData();
    if (bDisabled)
        return pData->m_clrBarShadow;
    return (bHighlighted || bPressed) ? pData->m_clrHilite : pData->m_clrBarDkShadow;
}

// The painting half of CKVXPButton: paint order, classic face and frame, glyphs of check boxes and radio
// buttons, layout of image, caption, note and badge, focus rectangles and the size that fits the content.
#include "mfc/mfc.h"

#include "controls/Button.h"

#include "controls/StdImages.h"
#include "core/ColorValues.h"
#include "core/GlobalData.h"
#include "core/LocalizationManager.h"
#include "core/PaintDC.h"
#include "core/Utilities.h"
#include "themes/DrawHelper.h"
#include "themes/ImageStrip.h"
#include "themes/VisualManager.h"

#include <algorithm>

namespace
{
BOOL IsCheckOrRadio(CKVXPButton* pButton)
{
    return (pButton->m_bCheckBox || pButton->m_bRadioButton) && (pButton->GetStyle() & BS_PUSHLIKE) == 0;
}

// The vertical placement of multi-line content: -1 top, 1 bottom, 0 centre (both bits or neither).
int GetVertPlacement(DWORD dwStyle)
{
    const DWORD dwVert = dwStyle & BS_VCENTER;
    if (dwVert == BS_TOP)
        return -1;
    if (dwVert == BS_BOTTOM)
        return 1;
    return 0;
}

// The glyph of a check box or radio button as the paint draws it, with its gap to the text and the ratio by
// which a large own font scales it (1.0 when it does not).
CSize GetGlyphSize(CKVXPButton* pButton, int* pnGap, double* pdblRatio)
{
    CKVXPVisualManager* pVM = CKVXPVisualManager::GetCurrent();
    CKVXPUtilities* pUtil = GetUtilities();
    CSize size;
    if (pButton->m_bExpandoStyle)
        size = pButton->m_bVisualManagerStyle ? pVM->GetExpandoButtonSize()
                                              : pVM->CKVXPVisualManager::GetExpandoButtonSize();
    else
        size = pButton->m_bVisualManagerStyle ? pVM->GetCheckBoxSize() : pVM->CKVXPVisualManager::GetCheckBoxSize();
    int nGap = pUtil->ScaleByDpi(pButton->m_bExpandoStyle ? 4 : 2, pButton);
    double dblRatio = 1.0;

    HFONT hFont = pButton->m_hFont;
    CFont* pDialogFont = pUtil->GetDialogFont(pButton);
    if (hFont != nullptr && !pButton->m_bExpandoStyle && pDialogFont != nullptr &&
        CKVXPUtilities::ValidateFontHandle(&hFont) && hFont != nullptr)
    {
        LOGFONT lfButton = {};
        LOGFONT lfDialog = {};
        if (::GetObject(hFont, sizeof(lfButton), &lfButton) != 0 && pDialogFont->GetLogFont(&lfDialog) &&
            lfDialog.lfHeight != 0)
        {
            const double dblFontRatio = std::abs(static_cast<double>(lfButton.lfHeight) / lfDialog.lfHeight);
            if (dblFontRatio > 1.5)
            {
                dblRatio = dblFontRatio;
                nGap = static_cast<int>(nGap * dblRatio + 0.5);
                size.cx = static_cast<int>(size.cx * dblRatio) - 2;
                size.cy = static_cast<int>(size.cy * dblRatio) - 2;
            }
        }
    }
    if (pnGap != nullptr)
        *pnGap = nGap;
    if (pdblRatio != nullptr)
        *pdblRatio = dblRatio;
    return size;
}

// Single "&" removed, "&&" kept, so that DrawText still shows a literal ampersand.
CString RemoveSingleAmpersands(const CString& strText)
{
    CString strOut;
    for (int i = 0; i < strText.GetLength(); i++)
    {
        if (strText[i] == L'&')
        {
            if (i + 1 < strText.GetLength() && strText[i + 1] == L'&')
            {
                strOut += L"&&";
                i++;
            }
            continue;
        }
        strOut += strText[i];
    }
    return strOut;
}
}  // namespace

void CKVXPButton::DoDrawItem(CDC* pDCPaint, CRect rectClient, UINT itemState)
{
    if (pDCPaint == nullptr)
        return;
    CKVXPPaintWindowScope paintScope(m_hWnd);
    CKVXPBufferedDC dcBuffer(*pDCPaint, rectClient, 255, 1.0);
    CDC* pDC = dcBuffer.GetDC();

    if (m_nDisabledSeconds > 0 && m_bHideWhileDisabled)
    {
        OnDrawParentBackground(pDC, rectClient);
        return;
    }

    CKVXPGlobalData* pData = GetGlobalData();
    CKVXPVisualManager* pVM = CKVXPVisualManager::GetCurrent();
    CKVXPUtilities* pUtil = GetUtilities();
    const BOOL bPressed = m_bPushed && m_bHighlighted;
    CRect rect = rectClient;

    if (m_bCommandLink && !bPressed)
    {
        OnDrawParentBackground(pDC, rectClient);
        if (m_bHighlighted)
            pDC->Draw3dRect(rect, pData->m_clrBarShadow, pData->m_clrBarShadow);
        else if (IsDefaultButton(TRUE))
        {
            const COLORREF clrFrame = pVM->GetLinkButtonTextColor(this, TRUE, FALSE);
            pDC->Draw3dRect(rect, clrFrame, clrFrame);
        }
        rect.DeflateRect(pUtil->ScaleByDpi(2, this), pUtil->ScaleByDpi(2, this));
    }
    else
    {
        m_clrTextCurrent = kNoColor;
        const BOOL bCheckOrRadio = IsCheckOrRadio(this);
        if (m_bTransparent || (!bCheckOrRadio && !m_bVisualManagerStyle))
        {
            OnFillBackground(pDC, rect);
            OnDrawBorder(pDC, rect, itemState);
        }
        else if (bCheckOrRadio)
        {
            OnDrawParentBackground(pDC, rectClient);

            int nGap = 0;
            double dblRatio = 1.0;
            const CSize sizeGlyph = GetGlyphSize(this, &nGap, &dblRatio);

            CRect rectGlyph = rect;
            if (m_bTextOnLeft)
                rectGlyph.left = rectGlyph.right - sizeGlyph.cx;
            else
                rectGlyph.right = rectGlyph.left + sizeGlyph.cx;
            const int nPlacement = (GetStyle() & BS_MULTILINE) != 0 ? GetVertPlacement(GetStyle()) : 0;
            if (nPlacement < 0)
                rectGlyph.bottom = rectGlyph.top + sizeGlyph.cy;
            else if (nPlacement > 0)
                rectGlyph.top = rectGlyph.bottom - sizeGlyph.cy;
            else
            {
                rectGlyph.top += (rectGlyph.Height() - sizeGlyph.cy) / 2;
                rectGlyph.bottom = rectGlyph.top + sizeGlyph.cy;
            }

            const BOOL bEnabled = IsWindowEnabled();
            const BOOL bHighlighted = m_bHighlighted && bEnabled;
            {
                const BOOL bDrawWithAlpha = CKVXPImageStrip::s_bDrawWithAlpha;
                CKVXPImageStrip::s_bDrawWithAlpha = m_bOnGlass;
                if (dblRatio != 1.0)
                    pVM->SetCheckBoxScale(TRUE, dblRatio);
                if (m_bExpandoStyle)
                {
                    if (m_bVisualManagerStyle)
                        pVM->DrawExpandoButton(pDC, this, rectGlyph, m_bChecked, bHighlighted, bPressed, bEnabled);
                    else
                        pVM->CKVXPVisualManager::DrawExpandoButton(pDC, this, rectGlyph, m_bChecked, bHighlighted,
                                                                   bPressed, bEnabled);
                }
                else if (m_bCheckBox)
                {
                    const int nState = m_bIndeterminate ? 2 : (m_bChecked ? 1 : 0);
                    if (m_bVisualManagerStyle ||
                        !pVM->DrawCheckBox(pDC, rectGlyph, bHighlighted, nState, bEnabled, bPressed))
                        pVM->DrawControlCheckBox(pDC, rectGlyph, nState, bHighlighted, bPressed, bEnabled);
                }
                else
                {
                    const BOOL bChecked = m_bChecked || bPressed;
                    if (!pVM->DrawRadioButton(pDC, rectGlyph, bHighlighted, bChecked, bEnabled, bPressed))
                        pVM->DrawControlRadioButton(pDC, rectGlyph, bChecked, bHighlighted, bPressed, bEnabled);
                }
                pVM->SetCheckBoxScale(FALSE, 1.0);
                CKVXPImageStrip::s_bDrawWithAlpha = bDrawWithAlpha;
            }

            if (m_bTextOnLeft)
                rect.right = rectGlyph.left - nGap;
            else
                rect.left = rectGlyph.right + nGap;
        }
        else if (m_nBorderStyle == 2 && !m_bHighlighted && !m_bChecked)
        {
            OnDrawParentBackground(pDC, rectClient);
            rect.DeflateRect(pUtil->ScaleByDpi(2, this), pUtil->ScaleByDpi(2, this));
        }
        else if (pVM->DrawPushButton(pDC, rect, this, m_clrTextCurrent))
        {
            if (m_clrFace != kNoColor && pData->m_nBitsPerPixel > 8)
            {
                const BOOL bActive = m_bHighlighted || m_bChecked ||
                                     ((itemState & ODS_FOCUS) != 0 && (itemState & ODS_NOFOCUSRECT) == 0);
                HRGN hRgn = pVM->GetPushButtonRegion(pDC, this, rect);
                if (hRgn != nullptr)
                    ::SelectClipRgn(pDC->GetSafeHdc(), hRgn);

                CKVXPDrawHelper dh(*pDC);
                CRect rectFace = rect;
                if (m_bFaceTint)
                {
                    int nPercent = 50;
                    if (bActive)
                    {
                        rectFace.DeflateRect(2, 2);
                        nPercent = 20;
                    }
                    else if (m_bOnGlass)
                        rectFace.DeflateRect(1, 1);
                    dh.AdjustRectLightness(rectFace, nPercent, kNoColor, 0, m_clrFace);
                }
                else
                {
                    COLORREF clrFace = m_clrFace;
                    if (bActive && !bPressed)
                        clrFace = CKVXPDrawHelper::IsVeryLightColor(clrFace)
                                      ? CKVXPDrawHelper::DarkenColor(clrFace, 0.1, FALSE)
                                      : CKVXPDrawHelper::LightenColor(clrFace, 0.3, FALSE);
                    rectFace.DeflateRect(2, 2);
                    const CSize sizeCorner = pVM->GetControlCornerSize(this);
                    if (sizeCorner.cx > 0 && sizeCorner.cy > 0)
                        dh.DrawRoundedRect(rectFace, CSize(sizeCorner.cx - 1, sizeCorner.cy - 1), clrFace, kNoColor);
                    else
                        dh.DrawRect(rectFace, clrFace, kNoColor);
                }

                if (hRgn != nullptr)
                {
                    ::SelectClipRgn(pDC->GetSafeHdc(), nullptr);
                    ::DeleteObject(hRgn);
                }
            }
            rect.DeflateRect(pUtil->ScaleByDpi(2, this), pUtil->ScaleByDpi(2, this));
        }
        else
        {
            OnFillBackground(pDC, rect);
            OnDrawBorder(pDC, rect, itemState);
        }
    }

    OnDraw(pDC, rect, itemState);
    if ((itemState & ODS_FOCUS) != 0 && (itemState & ODS_NOFOCUSRECT) == 0 && m_bDrawFocus)
        OnDrawFocusRect(pDC, rect);
    m_clrTextPainted = kNoColor;
}

void CKVXPButton::OnDrawParentBackground(CDC* pDC, CRect rectClip)
{
    GetUtilities()->DrawParentBackground(this, pDC, rectClip.IsRectEmpty() ? nullptr : &rectClip);
}

void CKVXPButton::OnFillBackground(CDC* pDC, CRect rectClient)
{
    CKVXPGlobalData* pData = GetGlobalData();
    if (m_bTransparent)
        OnDrawParentBackground(pDC, rectClient);
    else if (m_clrFace == kNoColor)
        pDC->FillRect(rectClient, &pData->m_brBtnFace);
    else
        pDC->FillSolidRect(rectClient, m_clrFace);

    if (m_bChecked && m_bHighlightChecked && !(m_bPushed && m_bHighlighted))
        CKVXPDrawHelper(*pDC).AdjustRectLightness(rectClient, -1);
}

void CKVXPButton::OnDrawBorder(CDC* pDC, CRect& rectClient, UINT uiState)
{
    if (m_nBorderStyle == 3)
        return;

    CKVXPGlobalData* pData = GetGlobalData();
    const BOOL bPressed = (m_bPushed && m_bHighlighted) || (uiState & ODS_SELECTED) != 0 || m_bChecked;

    BOOL bThemed = FALSE;
    if (s_bThemesAvailable && !m_bNoWindowsTheme)
        bThemed = CKVXPVisualManager::GetCurrent()->DrawPushButtonWithTheme(pDC, rectClient, this, uiState);

    BOOL bFrame = FALSE;
    if (!bThemed)
    {
        CRect rectInner = rectClient;
        rectInner.DeflateRect(1, 1);
        if (bPressed)
        {
            pDC->Draw3dRect(rectClient, pData->m_clrBtnDkShadow, pData->m_clrBtnHilite);
            if (m_nBorderStyle != 1)
                pDC->Draw3dRect(rectInner, pData->m_clrBtnShadow, pData->m_clrBtnLight);
            bFrame = TRUE;
        }
        else if (m_nBorderStyle != 1 || m_bHighlighted)
        {
            pDC->Draw3dRect(rectClient, pData->m_clrBtnHilite, pData->m_clrBtnDkShadow);
            if (m_nBorderStyle == 0 || (m_nBorderStyle == 2 && m_bHighlighted))
                pDC->Draw3dRect(rectInner, pData->m_clrBtnLight, pData->m_clrBtnShadow);
            bFrame = TRUE;
        }
    }

    if (bFrame)
        rectClient.DeflateRect(2, 2);
    else
    {
        const int nInset = GetUtilities()->ScaleByDpi(2, this);
        rectClient.DeflateRect(nInset, nInset);
    }

    const BOOL bHighContrast = pData->m_bBlackHighContrast || pData->m_bWhiteHighContrast;
    if (bPressed && (!s_bThemesAvailable || m_bNoWindowsTheme || bHighContrast))
    {
        rectClient.left += m_sizePushOffset.cx;
        rectClient.top += m_sizePushOffset.cy;
    }
}

CFont* CKVXPButton::SelectFont(CDC* pDC)
{
    if (m_hFont != nullptr && !CKVXPUtilities::ValidateFontHandle(&m_hFont))
        OnFontChanged();
    if (m_hFont != nullptr)
        return pDC->SelectObject(CFont::FromHandle(m_hFont));
    CFont* pFont = GetUtilities()->GetCtrlFont(this, FALSE);
    return pFont != nullptr ? pDC->SelectObject(pFont) : nullptr;
}

void CKVXPButton::OnDraw(CDC* pDC, CRect rect, UINT uiState)
{
    CKVXPGlobalData* pData = GetGlobalData();
    CKVXPVisualManager* pVM = CKVXPVisualManager::GetCurrent();

    m_nContentBottom = rect.top;
    CRect rectText = rect;
    CRect rectImage = rect;
    const BOOL bHasNote = !m_strNote.IsEmpty();
    const DWORD dwStyle = GetStyle();
    const BOOL bCheckOrRadio = IsCheckOrRadio(this);
    const BOOL bPush = !bCheckOrRadio;
    const int hm = GetImageHorzMargin();
    const int vm = GetVertMargin();

    const CString strText = GetDisplayText();

    CSize sizeImage(0, 0);
    GetImageSize(&sizeImage);
    if (sizeImage.cx != 0 && (!strText.IsEmpty() || m_bCommandLink))
    {
        if (m_bImageOnTop && !m_bCommandLink)
        {
            rectImage.bottom = rect.top + vm + sizeImage.cy;
            rectText.top = rectImage.bottom;
            rectText.bottom -= vm;
        }
        else if (m_bImageOnRight && !m_bCommandLink)
        {
            rectText.right -= sizeImage.cx + hm / 2;
            rectImage.left = rectText.right;
            rectImage.right = rect.right - hm / 2;
        }
        else
        {
            rectText.left += sizeImage.cx + hm / 2;
            rectImage.left = rect.left + hm / 2;
            rectImage.right = rectText.left;
        }

        if (m_bCommandLink && !strText.IsEmpty())
        {
            if (bHasNote || m_bMeasuring)
                rectImage.top = rect.top + vm + (UsesCaptionFontForLink() ? vm / 2 : 0);
            else
                rectImage.top = rect.top + (rect.Height() - sizeImage.cy) / 2;
            rectImage.bottom = rectImage.top + sizeImage.cy + vm;
        }

        int dx = (rectImage.Width() - sizeImage.cx) / 2;
        int dy = (rectImage.Height() - sizeImage.cy) / 2;
        if (dy < 0 && ClampsImageOffsetVert())
            dy = 0;
        if (dx < 0 && ClampsImageOffsetHorz())
            dx = 0;
        rectImage = CRect(CPoint(rectImage.left + dx, rectImage.top + dy), sizeImage);
    }
    else
        rectImage.SetRectEmpty();

    CFont* pOldFont = SelectFont(pDC);
    pDC->SetBkMode(TRANSPARENT);
    UINT uiFormat = DT_END_ELLIPSIS;

    if (bCheckOrRadio && (dwStyle & BS_MULTILINE) == 0)
    {
        uiFormat |= DT_SINGLELINE | DT_VCENTER;
        if (m_nTextAlign == 1)
            uiFormat |= DT_RIGHT;
        else if (m_nTextAlign == 2)
            uiFormat |= DT_CENTER;
    }
    else
    {
        if ((dwStyle & BS_MULTILINE) != 0 && !bHasNote)
        {
            uiFormat |= DT_WORDBREAK;
            if (bPush)
                rectText.DeflateRect(vm / 2, vm / 2);
            CRect rectCalc = rectText;
            pDC->DrawText(strText, rectCalc, uiFormat | DT_CALCRECT);
            const int nHeight = std::min(rectCalc.Height(), rectText.Height());
            const int nPlacement = GetVertPlacement(dwStyle);
            if (nPlacement > 0)
                rectText.top = rectText.bottom - nHeight;
            else if (nPlacement == 0)
                rectText.top += (rectText.Height() - nHeight) / 2;
            rectText.bottom = rectText.top + nHeight;
        }
        else if (strText.Find(L'\n') < 0 || bHasNote)
            uiFormat |= DT_SINGLELINE | DT_VCENTER;
        else
            rectText.DeflateRect(0, vm / 2);

        switch (m_nTextAlign)
        {
        case 0:
            if (bPush)
                rectText.left += hm / 2;
            break;
        case 1:
            uiFormat |= DT_RIGHT;
            if (bPush)
                rectText.right -= hm / 2;
            break;
        default:
            uiFormat |= DT_CENTER;
            break;
        }
    }
    if ((GetExStyle() & WS_EX_LAYOUTRTL) != 0)
        uiFormat |= DT_RTLREADING;

    COLORREF clrBase = (bCheckOrRadio && m_bVisualManagerStyle) ? pVM->GetDialogTextColor(GetParent())
                                                                : pData->m_clrBtnText;
    if (m_clrText != kNoColor)
        clrBase = m_clrText;
    if (m_bHighlighted && m_clrTextHot != kNoColor)
        clrBase = m_clrTextHot;
    if (!m_bHighlighted && m_clrText != kNoColor)
        m_clrTextCurrent = m_clrText;

    COLORREF clrText = clrBase;
    if ((uiState & ODS_DISABLED) != 0 && m_bGrayDisabled)
    {
        if (!m_bOnGlass && pVM->IsDisabledTextEmbossed() && !bHasNote)
        {
            CRect rectEmboss = rectText;
            rectEmboss.OffsetRect(1, 1);
            pDC->SetTextColor(pData->m_clrBtnHilite);
            pDC->DrawText(strText, rectEmboss, uiFormat);
        }
        clrText = m_bVisualManagerStyle ? pVM->GetDisabledTextColor() : pData->m_clrGrayedText;
    }
    else
    {
        clrText = m_clrTextCurrent != kNoColor ? m_clrTextCurrent : clrBase;
        if (m_bHighlighted && m_clrTextHot != kNoColor)
            clrText = m_clrTextHot;
        if (m_bCommandLink)
            clrText = pVM->GetLinkButtonTextColor(this, m_bHighlighted, m_bPushed);
        else if (m_bVisualManagerStyle && bPush && m_nBorderStyle == 2 && !m_bHighlighted && !m_bChecked)
            clrText = pVM->GetDialogTextColor(GetParent());
    }
    pDC->SetTextColor(clrText);

    if (m_bCheckTextFit)
    {
        m_bCheckTextFit = FALSE;
        const BOOL bSingleLine = strText.Find(L'\n') < 0 && (uiFormat & DT_WORDBREAK) == 0;
        if (bSingleLine && pDC->GetTextExtent(strText).cx > rectText.Width())
            SetTooltipText(strText);
        else
            SetTooltipText(nullptr);
    }

    m_clrTextPainted = pDC->GetTextColor();
    OnDrawText(pDC, rectText, strText, uiFormat, uiState);
    if (!rectImage.IsRectEmpty())
    {
        OnDrawImage(pDC, rectImage, uiState);
        m_nContentBottom = std::max(m_nContentBottom, static_cast<int>(rectImage.bottom));
    }
    if (pOldFont != nullptr)
        pDC->SelectObject(pOldFont);

    if (m_nBadge > 0 && !m_bCheckBox && !m_bRadioButton)
    {
        const CSize sizeBadge = pVM->GetBadgeSize(rect.Size());
        CRect rectBadge;
        GetUtilities()->AlignRectInRect(&rectBadge, rect, sizeBadge, 2, 0, FALSE);
        OnDrawBadge(pDC, rectBadge, m_nBadge, m_clrBadge);
    }
}

void CKVXPButton::OnDrawText(CDC* pDC, CRect rect, CString strText, UINT uiDTFlags, UINT uiState)
{
    CKVXPGlobalData* pData = GetGlobalData();
    CKVXPVisualManager* pVM = CKVXPVisualManager::GetCurrent();
    CKVXPUtilities* pUtil = GetUtilities();
    const BOOL bHasNote = !m_strNote.IsEmpty();
    const int vm = GetVertMargin();
    const COLORREF clrGlass = (uiState & ODS_DISABLED) != 0 ? ::GetSysColor(COLOR_GRAYTEXT) : pData->m_clrBarText;

    CFont* pOldFont = nullptr;
    if (bHasNote || m_bCommandLink)
    {
        CFont* pTitleFont = (m_bCommandLink && UsesCaptionFontForLink()) ? pUtil->GetCaptionFont(this)
                                                                         : pUtil->GetLargeFont(this);
        if (pTitleFont != nullptr)
            pOldFont = pDC->SelectObject(pTitleFont);
    }

    CRect rectTitle = rect;
    int nTitleHeight = 0;
    if (m_bCommandLink && !strText.IsEmpty())
    {
        rectTitle.right -= pUtil->ScaleByDpi(2, this);
        uiDTFlags &= ~(DT_SINGLELINE | DT_VCENTER);
        uiDTFlags |= DT_WORDBREAK;
        CRect rectCalc = rectTitle;
        pDC->DrawText(strText, rectCalc, uiDTFlags | DT_CALCRECT);
        nTitleHeight = rectCalc.Height();
        if (!bHasNote && rect.Height() < 100)
        {
            const int nOffset = (rect.Height() - nTitleHeight + 1) / 2;
            if (nOffset > 0)
                rectTitle.top += nOffset;
        }
    }
    else if (bHasNote)
    {
        nTitleHeight = pDC->GetTextExtent(strText).cy;
        uiDTFlags &= ~DT_VCENTER;
    }

    if (m_bOnGlass)
        pVM->DrawTextOnGlass(pDC, strText, rectTitle, uiDTFlags, 6, clrGlass);
    else
        pDC->DrawText(strText, rectTitle, uiDTFlags);

    if (pOldFont != nullptr)
        pDC->SelectObject(pOldFont);
    m_nContentBottom = std::max(m_nContentBottom, static_cast<int>(rect.top) + nTitleHeight);

    if (!bHasNote)
        return;

    CRect rectNote = rect;
    rectNote.top += nTitleHeight + vm;
    rectNote.right -= pUtil->ScaleByDpi(2, this);
    rectNote.bottom -= pUtil->ScaleByDpi(4, this);
    CString strNote = m_strNote;
    if (m_bTranslateText)
    {
        if (CKVXPLocalizationManager* pManager = GetLocalizationManager())
            pManager->TranslateText(strNote, 6, this, TRUE);
    }
    const UINT uiNoteFlags = (uiDTFlags & ~DT_SINGLELINE) | DT_WORDBREAK | DT_NOPREFIX | DT_END_ELLIPSIS;

    int nNoteHeight = 0;
    if (m_bOnGlass)
    {
        CRect rectCalc = rectNote;
        pDC->DrawText(strNote, rectCalc, uiNoteFlags | DT_CALCRECT);
        nNoteHeight = rectCalc.Height();
        pVM->DrawTextOnGlass(pDC, strNote, rectNote, uiNoteFlags, 6, clrGlass);
    }
    else
    {
        const BOOL bOwnColor = m_clrText != kNoColor || m_clrTextHot != kNoColor || m_clrFace != kNoColor;
        if (!m_bCommandLink && !bOwnColor && m_bVisualManagerStyle)
        {
            const COLORREF clrNote = pVM->GetControlFrameColor(this);
            if (clrNote != 0xFF000000 && clrNote != kNoColor)
                pDC->SetTextColor(clrNote);
        }
        nNoteHeight = pDC->DrawText(strNote, rectNote, uiNoteFlags);
    }
    m_nContentBottom += nNoteHeight + vm;
}

void CKVXPButton::OnDrawImage(CDC* pDC, CRect rectImage, UINT uiState)
{
    const BOOL bDisabled = (uiState & ODS_DISABLED) != 0 && m_bGrayDisabled;
    const BOOL bHot = m_bHighlighted;
    const BOOL bPushed = m_bPushed && m_bHighlighted;

    if (m_nStdImage >= 0)
    {
        int nId = m_nStdImage;
        int nScheme = m_nStdScheme;
        if (bDisabled)
        {
            if (m_nStdImageDisabled >= 0)
                nId = m_nStdImageDisabled;
            nScheme = m_nStdSchemeDisabled;
        }
        else if (bHot && !m_bPushed)
        {
            if (m_nStdSchemeHot >= 0)
                nScheme = m_nStdSchemeHot;
        }
        else if (bHot && m_bPushed)
        {
            if (m_nStdSchemePressed >= 0)
                nScheme = m_nStdSchemePressed;
            else if (m_nStdSchemeHot >= 0)
                nScheme = m_nStdSchemeHot;
        }
        else if ((uiState & ODS_FOCUS) != 0 && m_nStdSchemeHot >= 0)
            nScheme = m_nStdSchemeHot;
        CKVXPStdImages::Draw(pDC, nId, rectImage.TopLeft(), nScheme);
        return;
    }

    // The state's own strip when it has images, else the normal one of the set.
    auto choose = [&](int nBase) -> int {
        if (bDisabled && m_arImages[nBase + ImageDisabled].GetCount() > 0)
            return nBase + ImageDisabled;
        if (bPushed && m_arImages[nBase + ImagePressed].GetCount() > 0)
            return nBase + ImagePressed;
        if (bHot && m_arImages[nBase + ImageHot].GetCount() > 0)
            return nBase + ImageHot;
        return nBase + ImageNormal;
    };

    int nStrip = choose(ImageChecked);
    BOOL bCheckedImage = TRUE;
    if (!m_bChecked || m_arImages[nStrip].GetCount() == 0)
    {
        nStrip = choose(ImageNormal);
        bCheckedImage = FALSE;
        if (m_arImages[nStrip].GetCount() == 0)
            return;
    }
    CKVXPImageStrip& strip = m_arImages[nStrip];
    const BOOL bDisabledForm = bDisabled && (nStrip % ImageChecked) != ImageDisabled;

    // The strips draw in their own contrast and accent; the manager is still asked so that looks which
    // count on the question see it.
    CKVXPVisualManager* pVM = CKVXPVisualManager::GetCurrent();
    if (m_bAskImageContrast && (bCheckedImage || (m_nStdIcon == 0 && !m_bCommandLink)))
        pVM->GetPushButtonImageContrast(this, bHot, bPushed, m_bChecked);

    CKVXPImageDrawState ds = {};
    const CSize sizeDest = strip.IsAllSvg() ? rectImage.Size() : CSize(0, 0);
    if (strip.BeginDrawing(ds, sizeDest.cx, sizeDest.cy, FALSE, m_bImagesScaled && m_nStdIcon == 0))
    {
        strip.Draw(pDC, rectImage.left, rectImage.top, 0, FALSE, bDisabledForm);
        strip.EndDrawing(ds);
    }
}

void CKVXPButton::OnDrawBadge(CDC* pDC, CRect rectBadge, int nNumber, COLORREF clrBadge)
{
    CKVXPVisualManager::GetCurrent()->DrawBadge(pDC, rectBadge, nNumber, clrBadge);
}

void CKVXPButton::OnDrawFocusRect(CDC* pDC, CRect rectClient)
{
    CKVXPGlobalData* pData = GetGlobalData();
    CKVXPDrawHelper dh(*pDC);

    if (!IsCheckOrRadio(this))
    {
        if (m_bVisualManagerStyle && !CKVXPVisualManager::GetCurrent()->IsButtonFocusRectShown(this) &&
            !m_bCommandLink && m_nBorderStyle != 3)
            return;
        rectClient.DeflateRect(1, 1);
        if (m_bOnGlass)
        {
            dh.DrawDottedRect(rectClient, RGB(127, 127, 127));
            return;
        }
        if (!s_bThemesAvailable || m_bNoWindowsTheme)
        {
            rectClient.DeflateRect(1, 1);
            const COLORREF clrFace = m_clrFace != kNoColor ? m_clrFace : pData->m_clrBtnFace;
            pDC->Draw3dRect(rectClient, clrFace, clrFace);
        }
        const COLORREF clrOldBack = pDC->SetBkColor(RGB(255, 255, 255));
        const COLORREF clrOldText = pDC->SetTextColor(RGB(0, 0, 0));
        pDC->DrawFocusRect(rectClient);
        pDC->SetBkColor(clrOldBack);
        pDC->SetTextColor(clrOldText);
        return;
    }

    // The caption with single "&" removed whatever the keyboard cues, so that the frame fits what is shown.
    const CString strText = RemoveSingleAmpersands(GetDisplayText(TRUE));
    const DWORD dwStyle = GetStyle();
    CFont* pOldFont = SelectFont(pDC);

    CRect rectFocus;
    if ((dwStyle & BS_MULTILINE) != 0)
    {
        rectFocus = rectClient;
        pDC->DrawText(strText, rectFocus, DT_CALCRECT | DT_WORDBREAK);
        const int cx = rectFocus.Width();
        const int cy = std::min(rectFocus.Height(), rectClient.Height());
        int x = rectClient.left;
        if (m_nTextAlign == 1)
            x = rectClient.right - cx;
        else if (m_nTextAlign == 2)
            x = rectClient.left + (rectClient.Width() - cx) / 2;
        const int nPlacement = GetVertPlacement(dwStyle);
        int y = rectClient.top + (rectClient.Height() - cy) / 2;
        if (nPlacement < 0)
            y = rectClient.top;
        else if (nPlacement > 0)
            y = rectClient.bottom - cy;
        rectFocus = CRect(x, y, x + cx, y + cy);
        rectFocus.left--;
        if (nPlacement <= 0)
            rectFocus.bottom++;
    }
    else
    {
        CSize sizeText = pDC->GetTextExtent(strText);
        CSize sizeImage(0, 0);
        GetImageSize(&sizeImage);
        if (sizeImage.cx > 0)
            sizeText.cx += GetImageHorzMargin() / 2 + sizeImage.cx;
        int x = rectClient.left;
        if (m_nTextAlign == 1)
            x = rectClient.right - sizeText.cx;
        else if (m_nTextAlign == 2)
            x = rectClient.left + (rectClient.Width() - sizeText.cx) / 2;
        const int y = rectClient.top + (rectClient.Height() - sizeText.cy) / 2;
        rectFocus = CRect(CPoint(x, y), sizeText);
        rectFocus.InflateRect(2, 1);
    }
    if (m_bTextOnLeft)
    {
        rectFocus.left = std::max(rectFocus.left, rectClient.left);
        rectFocus.right = std::min(rectFocus.right, rectClient.right);
    }
    rectFocus.top = std::max(rectFocus.top, rectClient.top);
    rectFocus.bottom = std::min(rectFocus.bottom, rectClient.bottom);

    dh.DrawDottedRect(rectFocus, m_bVisualManagerStyle ? pData->m_clrBarText : pData->m_clrBtnText);
    if (pOldFont != nullptr)
        pDC->SelectObject(pOldFont);
}

CSize CKVXPButton::SizeToContent(BOOL bCalcOnly)
{
    if (m_hWnd == nullptr)
        return CSize(0, 0);

    const int hm = GetImageHorzMargin();
    const int vm = GetVertMargin();
    const BOOL bHasNote = !m_strNote.IsEmpty();
    const CString strText = GetDisplayText(TRUE);

    CKVXPClientDC dc(this);
    CFont* pOldFont = SelectFont(&dc);
    CRect rectClient;
    GetClientRect(rectClient);

    CSize sizeText(0, 0);
    if (bHasNote)
    {
        CSize sizeCaption(0, 0);
        if (CFont* pLarge = GetUtilities()->GetLargeFont(this))
        {
            CFont* pPrev = dc.SelectObject(pLarge);
            sizeCaption = dc.GetTextExtent(strText);
            dc.SelectObject(pPrev);
        }
        else
            sizeCaption = dc.GetTextExtent(strText);
        CRect rectNote = rectClient;
        dc.DrawText(m_strNote, rectNote, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
        sizeText.cx = std::max(sizeCaption.cx, static_cast<LONG>(rectNote.Width()));
        sizeText.cy = sizeCaption.cy + vm + rectNote.Height();
    }
    else if (strText.IsEmpty())
        sizeText = CSize(0, 0);
    else if (strText.Find(L'\n') < 0)
        sizeText = dc.GetTextExtent(strText);
    else
    {
        CRect rectCalc = rectClient;
        dc.DrawText(strText, rectCalc, DT_CALCRECT);
        sizeText = rectCalc.Size();
    }
    if (pOldFont != nullptr)
        dc.SelectObject(pOldFont);

    CSize sizeImage(0, 0);
    GetImageSize(&sizeImage);
    const BOOL bCheckOrRadio = IsCheckOrRadio(this);

    CSize size;
    if (bCheckOrRadio && sizeImage.cx == 0)
        size = CSize(sizeText.cx, sizeText.cy + 2 * vm);
    else if (m_bImageOnTop)
    {
        size.cx = std::max(sizeImage.cx, sizeText.cx) + hm + (sizeText.cx != 0 ? hm : 0);
        size.cy = sizeImage.cy + 2 * vm + sizeText.cy + (sizeText.cy != 0 ? vm : 0);
    }
    else
    {
        size.cx = hm + sizeImage.cx + sizeText.cx + (sizeText.cx != 0 ? hm : 0);
        size.cy = std::max(sizeImage.cy, sizeText.cy) + 2 * vm;
    }

    if (bCheckOrRadio)
    {
        const CSize sizeGlyph = GetGlyphSize(this, nullptr, nullptr);
        size.cx += sizeGlyph.cx + hm;
        size.cy = std::max(size.cy, sizeGlyph.cy);
    }

    if (!bCalcOnly)
        SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return size;
}

#include "mfc/mfc.h"

#include "themes/VisualManager.h"

#include "controls/StdImages.h"
#include "core/GlobalData.h"
#include "themes/DrawHelper.h"
#include "themes/ImageStrip.h"
#include "toolbars/PopupMenuBar.h"
#include "toolbars/ShowAllButton.h"
#include "toolbars/ToolBar.h"
#include "toolbars/ToolbarButton.h"
#include "toolbars/ToolbarMenuButton.h"

namespace
{
constexpr int kStatePressed = 1;
constexpr int kStateHighlighted = 2;
constexpr int kSchemeNormal = 0;
constexpr int kSchemeDisabled = 1;
// The standard images mirror themselves in a right-to-left layout: one check mark serves both directions.
constexpr int kImageCheck = 2;
constexpr int kImageRadio = 12;

BOOL IsButtonDisabled(const CKVXPToolbarButton* pButton)
{
    return pButton != nullptr && (pButton->m_nStyle & TBBS_DISABLED) != 0;
}

BOOL IsMenuItemOnPopupMenuBar(CKVXPToolbarButton* pButton)
{
    CWnd* pParent = pButton->GetParentWnd();
    return pButton->IsKindOf(RUNTIME_CLASS(CKVXPToolbarMenuButton)) && pParent != nullptr &&
           pParent->IsKindOf(RUNTIME_CLASS(CKVXPPopupMenuBar));
}
}  // namespace

int CKVXPVisualManager::GetButtonImageContrast(CKVXPToolbarButton* /*pButton*/, BOOL /*bFlag*/)
{
    // No button carries a tooltip control of the library yet, and without one there is no contrast.
    return 0;
}

void CKVXPVisualManager::FillButtonInterior(CDC* pDC, CKVXPToolbarButton* pButton, CRect rect, int nState)
{
    if (AfxGetSafeHdc(pDC) == nullptr || pButton == nullptr)
        return;

    if (pButton->IsKindOf(RUNTIME_CLASS(CKVXPShowAllButton)))
    {
        if (nState == kStateHighlighted)
        {
            CKVXPDrawHelper helper(*pDC);
            helper.AdjustRectLightness(rect, -1);
        }
        return;
    }

    // Checked items of popup menus keep their dither even when the look turns it off for toolbars.
    if (!m_bDitherCheckedButtons && !IsMenuItemOnPopupMenuBar(pButton))
        return;

    if (CKVXPToolBar::IsCustomizeMode() || nState == kStateHighlighted ||
        (pButton->m_nStyle & (TBBS_CHECKED | TBBS_INDETERMINATE)) == 0)
        return;

    rect.DeflateRect(::GetSystemMetrics(SM_CXBORDER) * 2, ::GetSystemMetrics(SM_CYBORDER) * 2);
    CKVXPImageStrip::FillDitheredRect(pDC, &rect);
}

void CKVXPVisualManager::DrawButtonBorder(CDC* pDC, CKVXPToolbarButton* /*pButton*/, CRect rect, int nState)
{
    if (AfxGetSafeHdc(pDC) == nullptr || (nState != kStatePressed && nState != kStateHighlighted))
        return;

    CKVXPGlobalData* pData = GetGlobalData();
    if (IsHighContrast(pData))
    {
        pDC->Draw3dRect(rect, pData->m_clrBarDkShadow, pData->m_clrBarDkShadow);
        return;
    }

    const COLORREF clrDark = pData->m_clrBarShadow;
    if (CKVXPImageStrip::s_bDrawWithAlpha)
    {
        // GDI frames leave alpha 0 behind on glass; the helper writes opaque pixels.
        CKVXPDrawHelper helper(*pDC);
        helper.DrawRect(rect, static_cast<COLORREF>(-1), clrDark);
        return;
    }

    if (nState == kStatePressed)
        pDC->Draw3dRect(rect, clrDark, pData->m_clrBarHilite);
    else
        pDC->Draw3dRect(rect, pData->m_clrBarHilite, clrDark);
}

void CKVXPVisualManager::DrawToolbarMenuButtonBorder(CDC* pDC, CKVXPToolbarMenuButton* pButton, CRect rect,
                                                      int nState, BOOL /*bFlag*/)
{
    // The open popup is framed by the flat menu itself.
    if (m_bFlatMenuLook && pButton != nullptr && pButton->HasOpenPopup())
        return;
    DrawButtonBorder(pDC, pButton, rect, nState);
}

void CKVXPVisualManager::DrawMenuItemHighlight(CDC* pDC, CKVXPToolbarMenuButton* /*pButton*/, CRect rect,
                                                COLORREF& /*clrText*/)
{
    if (AfxGetSafeHdc(pDC) == nullptr)
        return;
    pDC->FillRect(rect, &GetGlobalData()->m_brHilite);
}

COLORREF CKVXPVisualManager::GetHighlightedMenuItemTextColor(CKVXPToolbarMenuButton* pButton)
{
    CKVXPGlobalData* pData = GetGlobalData();
    return IsButtonDisabled(pButton) ? pData->m_clrGrayedText : pData->m_clrTextHilite;
}

COLORREF CKVXPVisualManager::GetMenuItemTextColor(CKVXPToolbarMenuButton* /*pButton*/, BOOL bHighlighted,
                                                   BOOL bDisabled)
{
    CKVXPGlobalData* pData = GetGlobalData();
    if (bHighlighted)
        return bDisabled ? pData->m_clrBtnFace : pData->m_clrTextHilite;
    return bDisabled ? pData->m_clrGrayedText : pData->m_clrWindowText;
}

COLORREF CKVXPVisualManager::GetBarFaceColor()
{
    return GetGlobalData()->m_clrBarFace;
}

int CKVXPVisualManager::IsMenuButtonHighlightShown(CKVXPToolbarMenuButton* /*pButton*/, BOOL /*bPressed*/,
                                                   BOOL /*bDisabled*/, BOOL bHighlighted)
{
    return bHighlighted ? 1 : 0;
}

void CKVXPVisualManager::DrawRarelyUsedMenuItems(CDC* pDC, CRect rect)
{
    if (AfxGetSafeHdc(pDC) == nullptr)
        return;
    CKVXPDrawHelper helper(*pDC);
    helper.AdjustRectLightness(rect, -1);
    CKVXPGlobalData* pData = GetGlobalData();
    pDC->Draw3dRect(rect, pData->m_clrBarShadow, pData->m_clrBarHilite);
}

void CKVXPVisualManager::DrawMenuCheckMark(CDC* pDC, CKVXPToolbarMenuButton* pButton, CRect rect,
                                           BOOL bHighlighted, BOOL bIsRadio)
{
    if (AfxGetSafeHdc(pDC) == nullptr)
        return;

    int nImage = kImageCheck;
    if (bIsRadio)
        nImage = kImageRadio;

    const BOOL bDisabled = IsButtonDisabled(pButton);
    int nScheme = bDisabled ? kSchemeDisabled : kSchemeNormal;
    CKVXPGlobalData* pData = GetGlobalData();
    if (IsHighContrast(pData) && bHighlighted && !bDisabled && HighlightsWholeMenuItem())
        nScheme = CKVXPStdImages::GetSchemeForBackground(pData->m_clrHilite);

    CKVXPStdImages::DrawCentered(pDC, nImage, rect, nScheme);
}

void CKVXPVisualManager::DrawMenuSplitSeparator(CDC* pDC, CKVXPToolbarMenuButton* /*pButton*/, int x, int top,
                                                int /*right*/, int bottom, BOOL bShort)
{
    if (AfxGetSafeHdc(pDC) == nullptr)
        return;
    CRect rect(x - 1, top, x + 1, bottom);
    rect.DeflateRect(0, bShort ? 1 : 4);
    CKVXPGlobalData* pData = GetGlobalData();
    pDC->Draw3dRect(rect, pData->m_clrBarShadow, pData->m_clrBarHilite);
}

COLORREF CKVXPVisualManager::GetToolbarButtonTextColor(CKVXPToolbarButton* pButton, int nState)
{
    CKVXPGlobalData* pData = GetGlobalData();
    BOOL bDisabled = IsButtonDisabled(pButton);
    if (!bDisabled && pButton != nullptr && CKVXPToolBar::IsCustomizeMode())
        bDisabled = !pButton->IsCustomizable();

    if (bDisabled)
        return pData->m_clrGrayedText;
    if (nState == kStateHighlighted)
    {
        const COLORREF clrPressed = CKVXPToolBar::GetPressedTextColor();
        return clrPressed == static_cast<COLORREF>(-1) ? pData->m_clrBtnText : clrPressed;
    }
    return pData->m_clrBarText;
}

BOOL CKVXPVisualManager::UsesEmbossedDisabledText(CKVXPToolbarButton* pButton, int /*nState*/)
{
    return pButton == nullptr || (pButton->m_nStyle & (TBBS_CHECKED | TBBS_INDETERMINATE)) == 0;
}

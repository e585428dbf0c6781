#include "mfc/mfc.h"

#include "toolbars/controls/ToolBarColorButton.h"

#include <cstring>

#include "core/GlobalData.h"
#include "core/Utilities.h"
#include "themes/VisualManager.h"
#include "toolbars/PopupMenu.h"
#include "toolbars/ToolBar.h"
#include "toolbars/controls/ColorBar.h"
#include "toolbars/controls/ColorMenuButton.h"

IMPLEMENT_SERIAL(CKVXPToolBarColorButton, CKVXPToolbarButton, 1)

namespace
{
constexpr UINT kColorCellChecked = 0x10000;
constexpr UINT kColorCellPressedOrChecked = 0x30000;
constexpr UINT kColorCellCheckedOrIndeterminate = 0x110000;

// A palette-relative colour, so that 8-bit displays pick the entry of the bar's palette.
COLORREF PaletteColor(COLORREF clr)
{
    return clr | 0x02000000;
}
} // namespace

CKVXPToolBarColorButton::CKVXPToolBarColorButton()
    : m_Color(0), m_bSelected(FALSE), m_bIsAutomatic(FALSE), m_bIsOther(FALSE), m_bIsLabel(FALSE),
      m_bIsDocument(FALSE), m_bIsPreview(FALSE), m_pParentBar(nullptr)
{
    m_bLocked = TRUE;
}

CKVXPToolBarColorButton::CKVXPToolBarColorButton(COLORREF clr, BOOL bAutomatic, BOOL bOther, LPCWSTR lpszText,
                                                 BOOL bLabel, BOOL bDocument, BOOL bPreview)
    : CKVXPToolBarColorButton()
{
    m_Color = clr;
    m_bIsAutomatic = bAutomatic;
    m_bIsOther = bOther;
    m_bIsLabel = bLabel;
    m_bIsDocument = bDocument;
    m_bIsPreview = bPreview;
    m_strText = lpszText != nullptr ? lpszText : L"";
}

CKVXPToolBarColorButton::~CKVXPToolBarColorButton() = default;

void CKVXPToolBarColorButton::AttachToParent(CWnd* pWndParent)
{
    CKVXPToolbarButton::AttachToParent(pWndParent);
    m_pParentBar = DYNAMIC_DOWNCAST(CKVXPColorBar, pWndParent);
}

BOOL CKVXPToolBarColorButton::FillToolTipInfo(CWnd* /*pWnd*/, TOOLINFO* pTI)
{
    if ((m_nStyle & TBBS_DISABLED) != 0 || !CKVXPToolBar::ShowsTooltips() || pTI == nullptr)
        return FALSE;
    CString strTip = m_strText;
    if (!IsTextItem())
        CKVXPUtilities::GetColorName(&strTip, m_Color);
    const size_t nChars = static_cast<size_t>(strTip.GetLength()) + 1;
    auto* pszText = static_cast<LPWSTR>(::calloc(nChars, sizeof(wchar_t)));
    if (pszText == nullptr)
        return FALSE;
    std::memcpy(pszText, static_cast<LPCWSTR>(strTip), nChars * sizeof(wchar_t));
    pTI->lpszText = pszText;
    return TRUE;
}

BOOL CKVXPToolBarColorButton::IsItemDisabled() const
{
    return (m_nStyle & TBBS_DISABLED) != 0 ||
           (m_pParentBar != nullptr && m_pParentBar->GetSafeHwnd() != nullptr && !m_pParentBar->IsWindowEnabled());
}

void CKVXPToolBarColorButton::DrawButton(CDC* pDC, const CRect& rect, CKVXPImageStrip* /*pImages*/, BOOL bHorz,
                                         BOOL bCustomizeMode, BOOL bHighlight, BOOL bDrawBorder,
                                         BOOL /*bGrayDisabledButtons*/)
{
    const BOOL bDisabled = IsItemDisabled();
    CPalette* pOldPalette = m_pParentBar != nullptr ? m_pParentBar->SelectPalette(pDC) : nullptr;
    const UINT nSavedStyle = m_nStyle;
    if (m_bSelected && !bDisabled)
        m_nStyle |= kColorCellChecked;

    CRect rectItem = rect;
    if (m_bIsOther)
        rectItem.DeflateRect(0, 1);
    FillButtonFace(pDC, rectItem, bHighlight && !m_bIsLabel, FALSE);
    if (!bDisabled && !m_bIsLabel && ShowsHighlightBorder() && bDrawBorder && !bCustomizeMode)
    {
        if ((m_nStyle & kColorCellPressedOrChecked) != 0)
            CKVXPVisualManager::GetCurrent()->DrawButtonBorder(pDC, this, rectItem, 1);
        else if (bHighlight && (m_nStyle & kColorCellCheckedOrIndeterminate) == 0)
            CKVXPVisualManager::GetCurrent()->DrawButtonBorder(pDC, this, rectItem, 2);
    }

    const int cxBorder2 = 2 * ::GetSystemMetrics(SM_CXBORDER);
    const int cyBorder2 = 2 * ::GetSystemMetrics(SM_CYBORDER);
    CRect rectInner = rectItem;
    rectInner.DeflateRect(cxBorder2, cyBorder2);
    if (IsTextItem())
    {
        CRect rectText = rectInner;
        if (m_bIsAutomatic && m_Color != (COLORREF)-1)
        {
            CRect rectBox = rectInner;
            rectBox.DeflateRect(cxBorder2 / 2 + 1, cyBorder2 / 2 + 1);
            rectBox.right = rectBox.left + rectBox.Height();
            if (bDisabled)
                DrawEtchedFrame(pDC, rectBox);
            else
                DrawColorBox(pDC, rectBox, (m_nStyle & kColorCellChecked) != 0);
            rectText.left = rectBox.right + cxBorder2 / 2;
        }
        DrawItemText(pDC, rectText, bHorz, bHighlight, bDisabled);
    }
    else if (!bDisabled)
    {
        CRect rectBox = rectInner;
        rectBox.right--;
        rectBox.bottom--;
        DrawColorBox(pDC, rectBox, (m_nStyle & kColorCellChecked) != 0);
    }
    if (bDisabled && !m_bIsOther && !m_bIsLabel)
        DrawEtchedFrame(pDC, rectInner);

    m_nStyle = nSavedStyle;
    if (pOldPalette != nullptr)
        pDC->SelectPalette(pOldPalette, FALSE);
}

void CKVXPToolBarColorButton::DrawItemText(CDC* pDC, CRect rect, BOOL bHorz, BOOL bHighlight, BOOL bDisabled)
{
    COLORREF clrText = GetGlobalData()->m_clrGrayedText;
    if (!bDisabled || m_bIsLabel)
    {
        const BOOL bActive = bHighlight || (m_nStyle & kColorCellPressedOrChecked) != 0;
        clrText = CKVXPVisualManager::GetCurrent()->GetToolbarButtonTextColor(this, IsHighContrast() && bActive ? 1 : 0);
    }
    CFont* pOldFont = nullptr;
    if (!bHorz && m_pParentBar != nullptr)
        pOldFont = pDC->SelectObject(GetUtilities()->GetRegularFont(m_pParentBar, TRUE));
    const COLORREF clrOld = pDC->SetTextColor(clrText);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    pDC->DrawText(m_strText, rect,
                  DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | (m_bIsLabel ? DT_LEFT : DT_CENTER));
    pDC->SetBkMode(nOldMode);
    pDC->SetTextColor(clrOld);
    if (pOldFont != nullptr)
        pDC->SelectObject(pOldFont);
}

void CKVXPToolBarColorButton::DrawEtchedFrame(CDC* pDC, const CRect& rect)
{
    CKVXPGlobalData* pGlobal = GetGlobalData();
    pDC->Draw3dRect(rect, pGlobal->m_clrBarHilite, pGlobal->m_clrBarShadow);
    CRect rectShifted = rect;
    rectShifted.OffsetRect(1, 1);
    pDC->Draw3dRect(rectShifted, pGlobal->m_clrBarShadow, pGlobal->m_clrBarHilite);
}

void CKVXPToolBarColorButton::DrawColorBox(CDC* pDC, const CRect& rect, BOOL bChecked)
{
    if (m_pParentBar != nullptr)
    {
        if (m_pParentBar->OnDrawColorBox(pDC, rect, m_Color, m_bIsAutomatic, bChecked))
            return;
        auto* pPopup = DYNAMIC_DOWNCAST(CKVXPPopupMenu, m_pParentBar->GetParent());
        auto* pMenuButton =
            pPopup != nullptr ? DYNAMIC_DOWNCAST(CKVXPColorMenuButton, pPopup->GetParentButton()) : nullptr;
        if (pMenuButton != nullptr && pMenuButton->OnDrawColorBox(pDC, rect, m_Color, m_bIsAutomatic, bChecked, TRUE))
            return;
    }
    CBrush brColor(PaletteColor(m_Color));
    pDC->FillRect(rect, &brColor);
    CBrush brFrame(GetGlobalData()->m_clrBarShadow);
    pDC->FrameRect(rect, &brFrame);
}

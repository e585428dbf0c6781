#include "mfc/mfc.h"

#include "toolbars/ToolbarButton.h"

#include "core/Accessibility.h"
#include "core/CommandManager.h"
#include "core/FlagScope.h"
#include "core/GlobalData.h"
#include "core/LocalizationManager.h"
#include "core/Utilities.h"
#include "docking/BaseControlBar.h"
#include "docking/DockBar.h"
#include "themes/GdiScopes.h"
#include "themes/ImageStrip.h"
#include "themes/VisualManager.h"
#include "toolbars/PopupMenuBar.h"
#include "toolbars/ToolBar.h"
#include "toolbars/ToolbarHelpers.h"

#include <algorithm>
#include <cmath>

BOOL CKVXPToolbarButton::s_bPerWindowDpiWidths = FALSE;

namespace
{
constexpr UINT kStyleCheckedOrPressed = TBBS_CHECKED | TBBS_PRESSED;
constexpr UINT kStyleNoHotShadow = TBBS_CHECKED | TBBS_PRESSED | TBBS_DISABLED;
constexpr UINT kStyleNoHotBorder = TBBS_CHECKED | TBBS_DISABLED | TBBS_INDETERMINATE;
constexpr int kSeparatorSize = 8;
constexpr int kTextMargin = 3;
constexpr int kDisplayModeWideExtra = 16;
constexpr int kGlassGlowSize = 10;
constexpr UINT kLastDescribedCommand = 0xFFFFFF88;
constexpr COLORREF kNoBadgeColor = 0xFF000000;

void TranslateLabel(CString& str, const CKVXPToolbarButton* pButton, int nKind)
{
    CKVXPLocalizationContext context;
    context.nID = pButton->m_nID;
    context.pOwner = const_cast<CKVXPToolbarButton*>(pButton);
    GetLocalizationManager()->TranslateText(str, nKind, &context, TRUE);
}

void CutBeforeTab(CString& str)
{
    const int nTab = str.Find(L'\t');
    if (nTab >= 0)
        str = str.Left(nTab);
}

// The label as the bar shows it: single '&' removed, "&&" shown as one ampersand.
// A hot image with a shadow is drawn twice: its shadow one pixel down-right, the image one pixel up-left.
void DrawEnabledImage(CDC* pDC, CKVXPImageStrip* pImages, int x, int y, int iImage, BOOL bShadow, BOOL bFaded,
                      int nContrast)
{
    if (bShadow)
    {
        pImages->Draw(pDC, x + 1, y + 1, iImage, FALSE, FALSE, FALSE, TRUE, FALSE, 255, FALSE, nContrast);
        pImages->Draw(pDC, x - 1, y - 1, iImage, FALSE, FALSE, FALSE, FALSE, FALSE, 255, FALSE, nContrast);
    }
    else
        pImages->Draw(pDC, x, y, iImage, FALSE, FALSE, FALSE, FALSE, bFaded, 255, FALSE, nContrast);
}
}  // namespace

// --- Size

CSize CKVXPToolbarButton::ComputeButtonSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz)
{
    if (!m_bVisible)
        return CSize(0, 0);

    CKVXPUtilities* pUtil = GetUtilities();
    const int nMargin = pUtil->ScaleByDpi(kTextMargin, m_pWndParent);
    if (IsSeparator())
    {
        if (!bHorz)
            return CSize(sizeDefault.cx, pUtil->ScaleByDpi(kSeparatorSize, m_pWndParent));
        const int nWidth = m_iImage >= 1 ? m_iImage : pUtil->ScaleByDpi(kSeparatorSize, m_pWndParent);
        return CSize(nWidth, sizeDefault.cy);
    }

    CSize size = sizeDefault;
    const BOOL bShowsImage = m_bImage && GetImage() >= 0;
    if (!bShowsImage)
    {
        const CSize sizeExtra = m_bOnToolbarLook ? CKVXPVisualManager::GetCurrent()->GetButtonExtraSize() : CSize(0, 0);
        if (bHorz)
            size.cx = sizeExtra.cx;
        else
            size.cy = sizeExtra.cy;
    }

    m_sizeLabel = CSize(0, 0);
    if (!m_strText.IsEmpty() && AfxGetSafeHdc(pDC) != nullptr)
    {
        if (m_bTextBelow && bHorz)
        {
            CString strText = GetTextToDraw();
            CRect rectText(0, 0, sizeDefault.cx * 3, sizeDefault.cy);
            UINT nFormat = DT_CALCRECT | DT_CENTER;
            if (s_bWrapLabelsBelowImages)
                nFormat |= DT_WORDBREAK;
            pDC->DrawText(strText, &rectText, nFormat);
            m_sizeLabel = CSize(rectText.Width() + 2 * nMargin, rectText.Height());
            size.cy += m_sizeLabel.cy + 1;
            size.cx = std::max(size.cx, m_sizeLabel.cx) + 4 * nMargin;
        }
        else if (m_bText)
        {
            const CSize sizeText = pDC->GetTextExtent(WithoutMnemonic(GetTextToDraw()));
            const int nExtra = sizeText.cx + (bShowsImage ? 2 * nMargin : 3 * nMargin);
            if (bHorz)
                size.cx += nExtra;
            else
                size.cy += nExtra;
        }
    }

    if (bHorz && m_nDisplayMode == 1)
        size.cx += pUtil->ScaleByDpi(kDisplayModeWideExtra, m_pWndParent);
    return size;
}

// --- Face, image, label and border

void CKVXPToolbarButton::FillButtonFace(CDC* pDC, const CRect& rect, BOOL bHighlight, BOOL bMenuStyle)
{
    if (m_wSkipFaceFill != 0)
        return;

    int nState = kStateNormal;
    if (bHighlight)
        nState = kStateHighlighted;
    else if ((m_nStyle & kStyleCheckedOrPressed) != 0)
        nState = kStatePressed;
    const BOOL bCustomizeLook = CKVXPToolBar::IsCustomizeMode() || m_bCustomizeLook;
    if (bCustomizeLook && !CKVXPToolBar::IsAltDragging() && !m_bLocked)
        nState = kStateNormal;

    CKVXPVisualManager* pManager = CKVXPVisualManager::GetCurrent();
    if (bMenuStyle)
        pManager->FillMenuButtonInterior(pDC, this, rect, nState);
    else
        pManager->FillButtonInterior(pDC, this, rect, nState);
}

void CKVXPToolbarButton::DrawButton(CDC* pDC, const CRect& rect, CKVXPImageStrip* pImages, BOOL bHorz,
                                    BOOL bCustomizeMode, BOOL bHighlight, BOOL bDrawBorder, BOOL bGrayDisabledButtons)
{
    if (AfxGetSafeHdc(pDC) == nullptr)
        return;

    CKVXPFlagScope highlighted(m_bDrawingHighlighted, bHighlight);
    m_bHorz = bHorz;

    CKVXPVisualManager* pManager = CKVXPVisualManager::GetCurrent();
    CKVXPUtilities* pUtil = GetUtilities();
    const int nMargin = pUtil->ScaleByDpi(kTextMargin, m_pWndParent);
    const BOOL bCustomizeLook = CKVXPToolBar::IsCustomizeMode() || m_bCustomizeLook;

    FillButtonFace(pDC, rect, bHighlight, FALSE);

    CSize sizeImage(0, 0);
    if (pImages != nullptr)
        pImages->GetImageSize(&sizeImage, TRUE, m_pWndParent);

    CRect rectInner = rect;
    const CSize sizeExtra = m_bOnToolbarLook ? pManager->GetButtonExtraSize() : CSize(0, 0);
    rectInner.DeflateRect(sizeExtra.cx / 2, sizeExtra.cy / 2);

    const BOOL bShowsImage = m_bImage && GetImage() >= 0;
    const BOOL bLabelBelow = m_bTextBelow && bHorz;
    const CString strLabel = GetTextToDraw();
    const CString strPlainLabel = WithoutMnemonic(strLabel);
    const CSize sizeText = pDC->GetTextExtent(strPlainLabel);
    int nLabelSpace = 0;
    const BOOL bLabelBeside = m_bText && !strPlainLabel.IsEmpty() && !bLabelBelow;
    if (bLabelBeside)
        nLabelSpace = sizeText.cx + (bShowsImage ? 0 : nMargin);

    CSize sizeSpace;
    if (bLabelBelow)
        sizeSpace = CSize(rectInner.Width(), sizeImage.cy + 2 * nMargin);
    else if (m_bTextBelow || !bHorz)
        sizeSpace = CSize(rectInner.Width(), rectInner.Height() - nLabelSpace);
    else
        sizeSpace = CSize(rectInner.Width() - nLabelSpace, rectInner.Height());

    CPoint ptImage((sizeSpace.cx - sizeImage.cx) / 2, (sizeSpace.cy - sizeImage.cy) / 2);
    CPoint ptText(nMargin, nMargin);
    TEXTMETRIC tm = {};
    pDC->GetTextMetrics(&tm);
    if (bLabelBeside)
    {
        if (bHorz)
        {
            ptImage.x -= nMargin;
            ptText.y = (sizeSpace.cy - tm.tmHeight - 1) / 2;
        }
        else
        {
            ptImage.y -= nMargin;
            ptText.x = (sizeSpace.cx - tm.tmHeight + 1) / 2;
        }
    }

    BOOL bShadow = FALSE;
    if (bHighlight && !bCustomizeMode && !HasOpenPopup())
        bShadow = pManager->m_bShadowHighlightedImage && !IsHighContrast() && (m_nStyle & kStyleNoHotShadow) == 0;

    const BOOL bPressedLook = (m_nStyle & kStyleCheckedOrPressed) != 0;
    const BOOL bShifted = bPressedLook && !bCustomizeMode && !pManager->m_bShadowHighlightedImage &&
                          pManager->IsPressedContentShifted();
    if (bShifted)
    {
        ptImage.Offset(1, 1);
        if (bHorz)
            ptText.Offset(1, 1);
        else
            ptText.Offset(-1, 1);
    }

    if (bShowsImage && pImages != nullptr)
    {
        const int x = rectInner.left + ptImage.x;
        const int y = rectInner.top + ptImage.y;
        const BOOL bDisabled = (m_nStyle & TBBS_DISABLED) != 0;
        if (!bDisabled || (m_nStyle & TBBS_PRESSED) != 0 || bCustomizeMode)
        {
            const BOOL bFaded = !bHighlight && pManager->m_bFadeInactiveImage;
            const int nContrast = pManager->GetButtonImageContrast(this, FALSE);
            DrawEnabledImage(pDC, pImages, x, y, GetImage(), bShadow, bFaded, nContrast);
        }
        else
        {
            pImages->Draw(pDC, x, y, GetImage(), FALSE, bGrayDisabledButtons, FALSE, FALSE, FALSE, 255, FALSE,
                          pManager->GetButtonImageContrast(this, FALSE));
        }
    }

    if (bLabelBelow || bLabelBeside)
    {
        int nState = kStateNormal;
        if (bHighlight)
            nState = kStateHighlighted;
        else if (bPressedLook)
            nState = kStatePressed;
        const COLORREF clrText = pManager->GetToolbarButtonTextColor(this, nState);
        const int nOldMode = pDC->SetBkMode(TRANSPARENT);
        const COLORREF clrOld = pDC->SetTextColor(clrText);
        // Mnemonics are underlined only while the keyboard cues are on, and always in the customize look.
        const BOOL bShowMarks = GetGlobalData()->m_bShowKeyboardCues || bCustomizeLook;

        if (bHorz)
        {
            CRect rectText = rectInner;
            UINT nFormat = DT_SINGLELINE;
            if (bLabelBelow)
            {
                rectText.left = nMargin + (rectInner.left + rectInner.right - m_sizeLabel.cx) / 2;
                rectText.right = (rectInner.left + rectInner.right + m_sizeLabel.cx) / 2;
                rectText.top = rectInner.top + sizeImage.cy + 2 * nMargin;
                nFormat = DT_CENTER;
                if (s_bWrapLabelsBelowImages)
                    nFormat |= DT_WORDBREAK;
                if (m_bOnToolbarLook)
                    rectText.OffsetRect(0, sizeExtra.cy / 2);
                if (bShifted)
                    rectText.OffsetRect(1, 1);
            }
            else
            {
                if (bShowsImage)
                    rectText.left = rectInner.left + ptImage.x + sizeImage.cx + nMargin;
                else
                    rectText.left = rectInner.left + ptText.x + 1;
                rectText.top = rectInner.top + ptText.y;
            }
            if (bShowMarks)
                DrawButtonText(pDC, strLabel, rectText, nFormat, clrText, nState);
            else
                DrawButtonText(pDC, strPlainLabel, rectText, nFormat | DT_NOPREFIX, clrText, nState);
        }
        else
        {
            CKVXPFontScope font(pDC, pUtil->GetVerticalFont(m_pWndParent));
            TEXTMETRIC tmVert = {};
            pDC->GetTextMetrics(&tmVert);
            const CSize sizeVert = pDC->GetTextExtent(strPlainLabel);
            const int nTextHeight = tmVert.tmHeight;
            const int x = rect.CenterPoint().x + nTextHeight / 2 - (bShifted ? 1 : 0);
            const int yStart = rectInner.top + (bShowsImage ? ptImage.y + sizeImage.cy + nMargin : ptText.y);
            const int y = yStart + std::max(0, static_cast<int>(rectInner.bottom - yStart - sizeVert.cx) / 2);
            CRect rectText(x, y, x + rect.Width(), y + rect.Height());
            CString strDraw = strPlainLabel;
            pDC->DrawText(strDraw, &rectText, DT_SINGLELINE | DT_NOCLIP | DT_NOPREFIX);

            const int nMnemonic = strLabel.Find(L'&');
            if (bShowMarks && GetUtilities()->GetMnemonicChar(strLabel) != 0 && nMnemonic >= 0)
            {
                // The rotated font cannot underline a single character, so the mark is drawn as a line.
                CString strBefore = WithoutMnemonic(strLabel.Left(nMnemonic));
                CString strUpTo = WithoutMnemonic(strLabel.Left(nMnemonic + 2));
                CRect rectBefore(0, 0, 0, 0);
                CRect rectUpTo(0, 0, 0, 0);
                pDC->DrawText(strBefore, &rectBefore, DT_CALCRECT | DT_SINGLELINE | DT_NOCLIP | DT_NOPREFIX);
                pDC->DrawText(strUpTo, &rectUpTo, DT_CALCRECT | DT_SINGLELINE | DT_NOCLIP | DT_NOPREFIX);
                CKVXPPenScope pen(pDC, clrText);
                const int xLine = x - tmVert.tmAscent - 1;
                pDC->MoveTo(xLine, y + rectBefore.Width());
                pDC->LineTo(xLine, y + rectUpTo.Width());
            }
        }
        pDC->SetTextColor(clrOld);
        pDC->SetBkMode(nOldMode);
    }

    if (!bCustomizeMode && ShowsHighlightBorder() && bDrawBorder)
    {
        if (bPressedLook)
            pManager->DrawButtonBorder(pDC, this, rect, kStatePressed);
        else if (bHighlight && (m_nStyle & kStyleNoHotBorder) == 0)
            pManager->DrawButtonBorder(pDC, this, rect, kStateHighlighted);
    }
}

int CKVXPToolbarButton::DrawButtonText(CDC* pDC, const CString& strText, CRect rect, UINT uiDTFlags,
                                       COLORREF clrText, int nState)
{
    if (AfxGetSafeHdc(pDC) == nullptr)
        return 0;
    CString str(strText);
    if (!CKVXPImageStrip::s_bDrawWithAlpha)
        return pDC->DrawText(str, &rect, uiDTFlags);

    CKVXPVisualManager* pManager = CKVXPVisualManager::GetCurrent();
    const BOOL bDisabled = (m_nStyle & TBBS_DISABLED) != 0;
    COLORREF clr = clrText;
    if (!KeepsTextColorOnGlass())
    {
        clr = bDisabled ? RGB(128, 128, 128) : RGB(0, 0, 0);
        const CKVXPGlobalData* pData = GetGlobalData();
        CFrameWnd* pFrame = m_pWndParent != nullptr ? m_pWndParent->GetTopLevelFrame() : nullptr;
        const BOOL bVistaOnly = pData->m_bIsVistaOrLater && !pData->m_bIsWin7OrLater;
        if (bVistaOnly && AfxGetSafeHwnd(pFrame) != nullptr && pFrame->IsZoomed() &&
            pManager->UsesEmbossedDisabledText(this, nState))
            clr = bDisabled ? RGB(192, 192, 192) : RGB(255, 255, 255);
    }
    pManager->DrawTextOnGlass(pDC, str, rect, uiDTFlags, kGlassGlowSize, clr);
    return rect.Height();
}

CString CKVXPToolbarButton::GetTextToDraw()
{
    CString str = m_strText;
    const int kKind = m_bLabelSection15 ? KVXPLocalizedControlValue : KVXPLocalizedCommandLabel;
    const int nTab = m_bInMenu ? str.Find(L'\t') : -1;
    if (nTab >= 0)
    {
        // The shortcut text after the tab stays as the keyboard manager wrote it.
        const CString strShortcut = str.Mid(nTab + 1);
        str = str.Left(nTab);
        TranslateLabel(str, this, kKind);
        str += L'\t';
        str += strShortcut;
    }
    else
        TranslateLabel(str, this, kKind);
    return str;
}

// --- Customize dialog's command list

int CKVXPToolbarButton::DrawInCommandList(CDC* pDC, const CRect& rect, BOOL bSelected)
{
    if (AfxGetSafeHdc(pDC) == nullptr)
        return 0;

    CKVXPFlagScope noText(m_bText, FALSE);
    CKVXPVisualManager* pManager = CKVXPVisualManager::GetCurrent();
    CWnd* pWndList = CWnd::FromHandle(::WindowFromDC(pDC->GetSafeHdc()));

    CKVXPImageStrip* pImages = nullptr;
    if (m_bUserButton)
        pImages = CKVXPToolBar::GetUserImages();
    else if (CKVXPToolBar::s_MenuImages.GetCount() > 0)
        pImages = &CKVXPToolBar::s_MenuImages;
    else
        pImages = &CKVXPToolBar::s_Images;
    if (pImages != nullptr && pImages->GetCount() == 0)
        pImages = nullptr;

    const CSize sizeMenuImage = CKVXPToolBar::GetMenuImageSizeFor(pWndList);
    CRect rectImage = rect;
    rectImage.right = rect.left + sizeMenuImage.cx + 6;
    const BOOL bHasImage = pImages != nullptr && GetImage() >= 0;

    CRect rectFill = rect;
    if (bSelected && !pManager->HighlightsWholeMenuItem() && bHasImage)
    {
        pManager->FillButtonInterior(pDC, this, rectImage, kStateHighlighted);
        pManager->DrawButtonBorder(pDC, this, rectImage, kStateHighlighted);
        rectFill.left = rectImage.right;
    }
    const COLORREF clrText = pManager->FillCustomizeListItem(pDC, rectFill, bSelected);

    CRect rectText = rect;
    rectText.left = rect.left + sizeMenuImage.cx + 2 * GetUtilities()->ScaleByDpi(4, pWndList) + 2;

    if (bHasImage)
    {
        CSize sizeImage(0, 0);
        pImages->GetImageSize(&sizeImage, TRUE, pWndList);
        CKVXPImageDrawState ds = {};
        if (pImages->BeginDrawing(ds))
        {
            const int x = rectImage.left + (rectImage.Width() - sizeImage.cx) / 2;
            const int y = rectImage.top + (rectImage.Height() - sizeImage.cy) / 2;
            const BOOL bShadow = !bSelected && pManager->m_bShadowHighlightedImage && !IsHighContrast() &&
                                 (m_nStyle & kStyleNoHotShadow) == 0;
            int nContrast = 0;
            if (bSelected)
            {
                // Asked as for a pressed button outside customize mode.
                const UINT nStyle = m_nStyle;
                CKVXPFlagScope noCustomize(m_bCustomizeLook, FALSE);
                m_nStyle |= TBBS_PRESSED;
                nContrast = pManager->GetButtonImageContrast(this, FALSE);
                m_nStyle = nStyle;
            }
            else
                nContrast = pManager->GetButtonImageContrast(this, FALSE);
            DrawEnabledImage(pDC, pImages, x, y, GetImage(), bShadow, FALSE, nContrast);
            pImages->EndDrawing(ds);
        }
    }

    const CString strOwnText = m_strText;
    if (m_strText.IsEmpty())
        GetUtilities()->GetCommandTooltipText(&m_strText, m_nID);
    CString strText = GetTextToDraw();
    m_strText = strOwnText;

    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF clrOld = pDC->SetTextColor(clrText);
    pDC->DrawText(strText, &rectText, DT_SINGLELINE | DT_VCENTER);
    pDC->SetTextColor(clrOld);
    pDC->SetBkMode(nOldMode);

    const int nTextWidth = std::min(static_cast<int>(pDC->GetTextExtent(WithoutMnemonic(strText)).cx), rectText.Width());
    return nTextWidth + rectImage.Width();
}

// --- Badges

BOOL CKVXPToolbarButton::HasBadge()
{
    CKVXPCommandManager* pManager = GetCommandManager();
    int nNumber = 0;
    DWORD_PTR dwImage = 0;
    return pManager->m_mapBadgeNumbers.Lookup(m_nID, nNumber) || pManager->m_mapBadgeExtras.Lookup(m_nID, dwImage);
}

CSize CKVXPToolbarButton::GetBadgeSize()
{
    CKVXPCommandManager* pCommands = GetCommandManager();
    int nNumber = 0;
    if (pCommands->m_mapBadgeNumbers.Lookup(m_nID, nNumber) && nNumber > 0)
        return CKVXPVisualManager::GetCurrent()->GetBadgeSize(m_rect.Size());

    DWORD_PTR dwImage = 0;
    if (!pCommands->m_mapBadgeExtras.Lookup(m_nID, dwImage) || dwImage == 0)
        return CSize(0, 0);
    CWnd* pFrame = m_pWndParent != nullptr ? m_pWndParent->GetTopLevelFrame() : AfxGetMainWnd();
    if (AfxGetSafeHwnd(pFrame) == nullptr)
        return CSize(0, 0);
    // The frames answer (-1, -1) for every badge image: the manager's size stands.
    return CKVXPVisualManager::GetCurrent()->GetBadgeSize(m_rect.Size());
}

CRect CKVXPToolbarButton::GetBadgeRect()
{
    const CSize size = GetBadgeSize();
    if (size.cx <= 0 || size.cy <= 0)
        return CRect(0, 0, 0, 0);
    constexpr int kAlignRight = 2;
    constexpr int kAlignTop = 0;
    constexpr int kAlignBottom = 8;
    CRect rect;
    GetUtilities()->AlignRectInRect(&rect, m_rect, size, kAlignRight,
                                    m_bTextBelow && m_bHorz ? kAlignTop : kAlignBottom, FALSE);
    return rect;
}

void CKVXPToolbarButton::DrawBadge(CDC* pDC)
{
    const CRect rect = GetBadgeRect();
    if (rect.IsRectEmpty() || AfxGetSafeHdc(pDC) == nullptr)
        return;
    int nNumber = 0;
    if (GetCommandManager()->m_mapBadgeNumbers.Lookup(m_nID, nNumber) && nNumber > 0)
        CKVXPVisualManager::GetCurrent()->DrawBadge(pDC, rect, nNumber, kNoBadgeColor);
}

// --- Accessibility

BOOL CKVXPToolbarButton::FillAccessibilityInfo(CWnd* pWnd, CKVXPAccessibilityData& data)
{
    data.Clear();

    CString strName;
    if (!GetAccTestingName(strName))
    {
        strName = m_strText;
        if (strName.IsEmpty())
            GetUtilities()->GetCommandTooltipText(&strName, m_nID);
        CutBeforeTab(strName);
        TranslateLabel(strName, this, m_bLabelSection15 ? KVXPLocalizedControlValue : KVXPLocalizedCommandLabel);
    }

    data.m_strItemAction = L"Press";

    CFrameWnd* pFrame = AfxGetSafeHwnd(pWnd) != nullptr ? pWnd->GetParentFrame() : nullptr;
    if (pFrame != nullptr && m_nID != 0 && m_nID < kLastDescribedCommand)
    {
        CString strDescription;
        pFrame->GetMessageString(m_nID, strDescription);
        TranslateLabel(strDescription, this, KVXPLocalizedMessage);
        data.m_strItemDescription = strDescription;
    }

    CString strShortcut;
    const int nAmpersand = strName.Find(L'&');
    if (GetGlobalData()->m_bAccKeyboardShortcuts && nAmpersand >= 0 && nAmpersand < strName.GetLength() - 1)
        strShortcut = strName.Mid(nAmpersand + 1, 1);
    else if (!GetShortcutText(strShortcut))
    {
        strShortcut.Empty();
        auto* pToolBar = DYNAMIC_DOWNCAST(CKVXPToolBar, m_pWndParent);
        if (pToolBar != nullptr && !pToolBar->IsKindOf(RUNTIME_CLASS(CKVXPPopupMenuBar)))
        {
            for (POSITION pos = pToolBar->m_AcceleratorKeys.GetStartPosition(); pos != nullptr;)
            {
                UINT nKey = 0;
                CKVXPToolbarButton* pButton = nullptr;
                pToolBar->m_AcceleratorKeys.GetNextAssoc(pos, nKey, pButton);
                if (pButton == this)
                {
                    strShortcut.Format(L"Alt+%c", static_cast<WCHAR>(nKey));
                    break;
                }
            }
        }
    }
    data.m_strItemShortcut = strShortcut;

    strName.Remove(L'&');
    data.m_strItemName = strName;
    data.m_nItemRole = ROLE_SYSTEM_PUSHBUTTON;
    data.m_bItemFound = 1;

    DWORD dwState = STATE_SYSTEM_FOCUSABLE;
    if ((m_nStyle & TBBS_CHECKED) != 0)
        dwState |= STATE_SYSTEM_CHECKED;
    if ((m_nStyle & TBBS_DISABLED) != 0)
        dwState |= STATE_SYSTEM_UNAVAILABLE;
    dwState |= (m_nStyle & TBBS_PRESSED) != 0 ? STATE_SYSTEM_FOCUSED : STATE_SYSTEM_HOTTRACKED;
    auto* pBar = DYNAMIC_DOWNCAST(CKVXPBaseControlBar, m_pWndParent);
    if (m_bHiddenByLayout || !m_bVisible || (pBar != nullptr && !pBar->IsBarVisible()))
        dwState = STATE_SYSTEM_INVISIBLE;
    data.m_dwItemState = dwState;

    CRect rectScreen = m_rect;
    if (AfxGetSafeHwnd(pWnd) != nullptr)
        pWnd->ClientToScreen(&rectScreen);
    data.m_rectItem = rectScreen;
    return TRUE;
}

// --- Widths and the frame toolbar query

void CKVXPToolbarButton::UnscaleDraggedWidth(int& nWidth)
{
    if (!m_bWidthDragging || !s_bPerWindowDpiWidths || AfxGetSafeHwnd(m_pWndParent) == nullptr)
        return;
    const double dblScale = GetUtilities()->GetDpiScale(m_pWndParent);
    if (dblScale != 0.0 && dblScale != 1.0)
        nWidth = static_cast<int>(std::ceil(nWidth / dblScale));
}

BOOL CKVXPToolbarButton::IsOnFrameToolbar()
{
    auto* pToolBar = DYNAMIC_DOWNCAST(CKVXPToolBar, m_pWndParent);
    if (pToolBar == nullptr || pToolBar->GetSafeHwnd() == nullptr)
        return FALSE;
    // A docked toolbar sits in one of its frame's dock bars.
    CWnd* pParent = pToolBar->GetParent();
    return pParent != nullptr && (pParent->IsFrameWnd() || pParent->IsKindOf(RUNTIME_CLASS(CKVXPDockBar)));
}

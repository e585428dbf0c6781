#include "mfc/mfc.h"

#include "toolbars/ToolbarMenuButton.h"

#include "controls/StdImages.h"
#include "controls/extended/DropDownList.h"
#include "core/GlobalData.h"
#include "core/LocalizationManager.h"
#include "core/Utilities.h"
#include "themes/GdiScopes.h"
#include "themes/ImageStrip.h"
#include "themes/VisualManager.h"
#include "toolbars/PopupMenu.h"
#include "toolbars/PopupMenuBar.h"
#include "toolbars/ToolBar.h"
#include "toolbars/ToolbarHelpers.h"

#include <algorithm>

namespace
{
constexpr int kMargin = 3;
constexpr UINT kPressedOrChecked = TBBS_PRESSED | TBBS_CHECKED;
constexpr int kStdImageDown = 1;
constexpr int kStdImageRightArrow = 14;

CSize StdImageSize()
{
    return CKVXPStdImages::GetImageSize();
}

// The standard image of an MDI system command without an image of its own; -1 for other commands.
int SystemCommandImage(UINT nID)
{
    const BOOL bWin10 = GetGlobalData()->m_bIsWin10OrLater;
    switch (nID)
    {
    case SC_MINIMIZE:
        return bWin10 ? 51 : 3;
    case SC_MAXIMIZE:
        return bWin10 ? 49 : 6;
    case SC_CLOSE:
        return bWin10 ? 48 : 5;
    case SC_RESTORE:
        return bWin10 ? 50 : 4;
    default:
        return -1;
    }
}
} // namespace

// ---------------------------------------------------------------------------------------------------------------
// Helpers

CSize CKVXPToolbarMenuButton::GetSubMenuArrowSize(CDC* /*pDC*/) const
{
    if (m_nID != static_cast<UINT>(-1) && !m_bDrawDownArrow && !m_bMenuOnly)
        return CSize(0, 0);
    const CSize sizeStd = StdImageSize();
    CPoint pt;
    GetUtilities()->ScalePointByDpi(&pt, sizeStd.cx + 10, sizeStd.cy + 4, m_pWndParent);
    return CSize(pt.x, pt.y);
}

void CKVXPToolbarMenuButton::GetImageRect(CRect& rectImage) const
{
    const int nPadding = CKVXPVisualManager::GetCurrent()->GetMenuButtonPadding();
    CSize sizeImage = CKVXPToolBar::GetMenuImageSizeFor(m_pWndParent);
    if (CKVXPPopupMenuBar* pBar = GetHoldingPopupBar(); pBar != nullptr)
        sizeImage = pBar->GetMenuImageSize();
    rectImage = m_rect;
    rectImage.left += nPadding;
    rectImage.right = rectImage.left + nPadding + sizeImage.cx;
}

CFont* CKVXPToolbarMenuButton::GetItemFont() const
{
    if (CKVXPPopupMenuBar* pBar = GetHoldingPopupBar(); pBar != nullptr)
    {
        if (CKVXPPopupMenu* pPopup = pBar->GetHostPopup(); pPopup != nullptr)
        {
            if (CFont* pFont = pPopup->GetItemFont(); pFont != nullptr)
                return pFont;
        }
    }
    return GetUtilities()->GetBoldFont(m_pWndParent);
}

void AFXAPI CKVXPToolbarMenuButton::GetMenuItemMetrics(int& nImageOffset, int& nArrowWidth, CWnd* pWnd)
{
    nImageOffset = GetUtilities()->ScaleByDpi(kMargin, pWnd) + CKVXPToolBar::GetMenuImageSizeFor(pWnd).cx / 2;
    nArrowWidth = StdImageSize().cx;
}

void CKVXPToolbarMenuButton::DrawIconImage(CDC* pDC, const CRect& rect, HICON hIcon) const
{
    if (AfxGetSafeHdc(pDC) == nullptr || hIcon == nullptr)
        return;
    CSize size(GetUtilities()->GetSystemMetricsForWnd(m_pWndParent, SM_CXSMICON),
               GetUtilities()->GetSystemMetricsForWnd(m_pWndParent, SM_CYSMICON));
    if (rect.Width() < size.cx || rect.Height() < size.cy)
        size = rect.Size();
    const int dx = std::max<int>(0, (rect.Width() - size.cx) / 2);
    const int dy = std::max<int>(0, (rect.Height() - size.cy) / 2);
    UINT uiFlags = DI_NORMAL;
    if (HWND hWnd = AfxGetSafeHwnd(m_pWndParent); hWnd != nullptr && (::GetWindowLongW(hWnd, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0)
        uiFlags |= DI_NOMIRROR;
    ::DrawIconEx(pDC->GetSafeHdc(), rect.left + dx, rect.top + dy, hIcon, size.cx, size.cy, 0, nullptr, uiFlags);
}

// ---------------------------------------------------------------------------------------------------------------
// Size

CSize CKVXPToolbarMenuButton::ComputeButtonSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz)
{
    m_bHorzMenu = bHorz;
    if (!m_bVisible)
        return CSize(0, 0);

    CKVXPUtilities* pUtil = GetUtilities();
    CKVXPVisualManager* pManager = CKVXPVisualManager::GetCurrent();
    const int nMargin = pUtil->ScaleByDpi(kMargin, m_pWndParent);

    int nArrow = 0;
    if (m_bDrawDownArrow || m_bInMenu)
    {
        if (m_bInMenu)
        {
            TEXTMETRIC tm = {};
            if (AfxGetSafeHdc(pDC) != nullptr)
                pDC->GetTextMetrics(&tm);
            nArrow = tm.tmHeight;
        }
        else
        {
            const CSize sizeStd = StdImageSize();
            nArrow = bHorz ? sizeStd.cx : sizeStd.cy;
            if (CKVXPToolBar::AreLargeIcons())
                nArrow *= 2;
        }
        nArrow = nArrow + 1 - nMargin;
    }

    // The accelerator column follows the keyboard manager, which comes later: the text keeps its own.
    CSize size;
    if (m_nID == kLabelRowId && AfxGetSafeHdc(pDC) != nullptr)
    {
        CKVXPFontScope font(pDC, GetItemFont());
        size = CKVXPToolbarButton::ComputeButtonSize(pDC, sizeDefault, bHorz);
    }
    else
    {
        size = CKVXPToolbarButton::ComputeButtonSize(pDC, sizeDefault, bHorz);
    }

    if (CKVXPPopupMenuBar* pBar = GetHoldingPopupBar(); pBar != nullptr)
        size.cy = pBar->GetRowHeight();
    // Drop-down list: a list-mode bar hosted by a drop-down list leaves the row's size to the list.
    if (CKVXPPopupMenuBar* pBar = GetHoldingPopupBar(); pBar != nullptr && pBar->m_bListMode)
    {
        if (auto* pList = DYNAMIC_DOWNCAST(CKVXPDropDownList, pBar->GetHostPopup()); pList != nullptr)
            return pList->OnGetItemSize(pDC, this, size);
    }

    if (bHorz)
        size.cx += nArrow;
    else
        size.cy += nArrow;

    if (m_bInMenu)
    {
        size.cx += sizeDefault.cx + 2 * nMargin;
        if (!CKVXPToolBar::IsCustomizeMode() && !m_bCustomizeLook && HasBadge())
            size.cx += std::max<int>(GetBadgeSize().cx, size.cy);
    }
    else
    {
        const int nPadding = 2 * pManager->GetMenuButtonPadding();
        if (bHorz)
            size.cx += nPadding;
        else
            size.cy += nPadding;
    }
    return size;
}

// ---------------------------------------------------------------------------------------------------------------
// On a toolbar

void CKVXPToolbarMenuButton::DrawButton(CDC* pDC, const CRect& rect, CKVXPImageStrip* pImages, BOOL bHorz,
                                        BOOL bCustomizeMode, BOOL bHighlight, BOOL bDrawBorder,
                                        BOOL bGrayDisabledButtons)
{
    if (AfxGetSafeHdc(pDC) == nullptr)
        return;
    if (m_bInMenu && GetHoldingPopupBar() != nullptr)
    {
        DrawMenuItem(pDC, rect, pImages, bCustomizeMode, bHighlight, bGrayDisabledButtons);
        return;
    }

    m_rectArrow.SetRectEmpty();
    m_rectSplit.SetRectEmpty();
    CKVXPVisualManager* pManager = CKVXPVisualManager::GetCurrent();
    const BOOL bFlat = pManager->m_bFlatMenuLook;
    const BOOL bOpen = m_pPopupMenu != nullptr;
    const UINT nSavedStyle = m_nStyle;
    if (m_bMenuPaletteMode)
        m_nStyle &= ~TBBS_CHECKED;

    FillButtonFace(pDC, rect, bHighlight || bOpen, FALSE);

    CSize sizeStd = StdImageSize();
    if (CKVXPToolBar::AreLargeIcons())
        sizeStd = CSize(sizeStd.cx * 2, sizeStd.cy * 2);
    const CSize sizeExtra = pManager->GetButtonExtraSize();
    CRect rectFace = rect;
    if (m_bOnToolbarLook)
        rectFace.DeflateRect(sizeExtra.cx / 2 + 1, sizeExtra.cy / 2 + 1);
    const int nPadding = pManager->GetMenuButtonPadding();
    CRect rectContent = rect;
    if (bHorz)
        rectContent.DeflateRect(nPadding, 0);
    else
        rectContent.DeflateRect(0, nPadding);

    if (m_bDrawDownArrow)
    {
        if (bHorz)
        {
            const int nWidth = std::max<int>(rectContent.Height() / 4, sizeStd.cx + sizeExtra.cx);
            m_rectArrow = rectContent;
            m_rectArrow.left = rectContent.right - nWidth;
            rectContent.right = m_rectArrow.left;
            m_rectArrow.left += 1;
            if (sizeExtra.cx != 0)
                m_rectArrow.OffsetRect(1 - sizeExtra.cx / 2, 0);
        }
        else
        {
            const int nHeight = std::max<int>(rectContent.Width() / 4, sizeStd.cy + 1);
            m_rectArrow = rectContent;
            m_rectArrow.top = rectContent.bottom - nHeight;
            rectContent.bottom = m_rectArrow.top;
        }
    }

    const BOOL bSplit = IsSplit();
    m_nDrawState = static_cast<int>(m_nStyle);
    if (bFlat)
        m_nStyle &= ~kPressedOrChecked;
    else if (bSplit && m_bClickedOnMenu)
        m_nStyle &= ~TBBS_PRESSED;
    else if (bOpen)
        m_nStyle |= TBBS_PRESSED;
    const BOOL bDrawnPressed = (m_nStyle & kPressedOrChecked) != 0;

    m_wSkipFaceFill++;
    CKVXPToolbarButton::DrawButton(pDC, rectContent, pImages, bHorz, bCustomizeMode, bHighlight, FALSE,
                                   bGrayDisabledButtons);
    m_wSkipFaceFill--;

    const BOOL bDisabled = bCustomizeMode ? !IsCustomizable() : (m_nStyle & TBBS_DISABLED) != 0;
    if (m_bDrawDownArrow)
    {
        CRect rectArrow = m_rectArrow;
        if (bDrawnPressed && !bFlat)
            rectArrow.OffsetRect(1, 1);
        const BOOL bActive = bHighlight || bDrawnPressed || bOpen;
        if (bActive && bSplit && !m_bClickedOnMenu)
        {
            CRect rectDivider = bHorz ? CRect(m_rectArrow.left, rect.top, m_rectArrow.left + 2, rect.bottom)
                                      : CRect(rect.left, m_rectArrow.top, rect.right, m_rectArrow.top + 2);
            pManager->DrawToolbarMenuButtonBorder(pDC, this, rectDivider, bHighlight ? kStateHighlighted : kStatePressed,
                                                  bHorz);
        }
        const int nImage = bHorz ? pManager->GetDropDownArrowImageId(FALSE) : kStdImageDown;
        int nScheme = pManager->IsMenuButtonHighlightShown(this, bDrawnPressed, bDisabled, bHighlight);
        if (IsHighContrast() && !bDisabled)
            nScheme = CKVXPStdImages::GetSchemeForBackground(pManager->GetToolbarButtonTextColor(this, kStateNormal));
        CKVXPStdImages::DrawCentered(pDC, nImage, rectArrow, nScheme);
    }

    m_nStyle = static_cast<UINT>(m_nDrawState);
    m_nDrawState = -1;
    m_nStyle = nSavedStyle;

    if (bCustomizeMode || !bDrawBorder)
        return;
    if ((m_nStyle & kPressedOrChecked) != 0 || bOpen)
    {
        if (bSplit && m_bClickedOnMenu && !bFlat)
        {
            CRect rectCommand = rect;
            rectCommand.right = m_rectArrow.left + 1;
            pManager->DrawButtonBorder(pDC, this, rectCommand, kStateHighlighted);
            CRect rectArrowPart = rect;
            rectArrowPart.left = m_rectArrow.left;
            pManager->DrawButtonBorder(pDC, this, rectArrowPart, kStatePressed);
        }
        else
        {
            pManager->DrawButtonBorder(pDC, this, rect, kStatePressed);
        }
    }
    else if (bHighlight && (m_nStyle & (TBBS_CHECKED | TBBS_INDETERMINATE | TBBS_DISABLED)) == 0)
    {
        pManager->DrawButtonBorder(pDC, this, rect, kStateHighlighted);
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Inside a popup menu

void CKVXPToolbarMenuButton::DrawMenuItem(CDC* pDC, const CRect& rect, CKVXPImageStrip* pImages,
                                          BOOL bCustomizeMode, BOOL bHighlight, BOOL bGrayDisabledButtons,
                                          BOOL bContentOnly)
{
    if (AfxGetSafeHdc(pDC) == nullptr)
        return;
    CKVXPVisualManager* pManager = CKVXPVisualManager::GetCurrent();
    CKVXPUtilities* pUtil = GetUtilities();
    CKVXPPopupMenuBar* pBar = GetHoldingPopupBar();
    const int nMargin = pUtil->ScaleByDpi(kMargin, m_pWndParent);
    m_bFrameDrewImage = FALSE;

    if (m_nID == kLabelRowId)
    {
        CRect rectLabel = rect;
        rectLabel.DeflateRect(pManager->GetMenuLabelHorzInset(), 0);
        // The label's drawing answers the text colour that fits it.
        const COLORREF clrText = pManager->DrawMenuLabel(pDC, rectLabel);
        CKVXPFontScope font(pDC, GetItemFont());
        const int nOldMode = pDC->SetBkMode(TRANSPARENT);
        const COLORREF clrOld = pDC->SetTextColor(clrText);
        CRect rectText = rect;
        rectText.DeflateRect(nMargin, 0);
        rectText.bottom -= 2;
        CString strText = m_strText;
        pDC->DrawText(strText, &rectText, DT_SINGLELINE | DT_VCENTER);
        pDC->SetTextColor(clrOld);
        pDC->SetBkMode(nOldMode);
        return;
    }

    const BOOL bDisabled = bCustomizeMode ? !IsCustomizable() : (m_nStyle & TBBS_DISABLED) != 0;
    CSize sizeImage = pBar != nullptr ? pBar->GetMenuImageSize() : CKVXPToolBar::GetMenuImageSizeFor(m_pWndParent);

    // Drop-down list: a visible row of a list-mode bar hosted by a drop-down list is drawn by the list.
    if (auto* pList = pBar != nullptr && pBar->m_bListMode ? DYNAMIC_DOWNCAST(CKVXPDropDownList, pBar->GetHostPopup())
                                                           : nullptr;
        pList != nullptr && pList->GetSafeHwnd() != nullptr)
    {
        CRect rectList;
        pList->GetClientRect(rectList);
        pList->MapWindowPoints(pBar, rectList);
        const int yCentre = rect.CenterPoint().y;
        if (yCentre >= rectList.top && yCentre < rectList.bottom)
        {
            COLORREF clrText = pManager->GetMenuItemTextColor(this, bHighlight, bDisabled);
            if (bHighlight)
                pManager->DrawMenuItemHighlight(pDC, this, rect, clrText);
            const COLORREF clrOld = pDC->SetTextColor(clrText);
            pList->OnDrawItem(pDC, this, bHighlight);
            pDC->SetTextColor(clrOld);
            return;
        }
    }

    if (m_pPopupMenu != nullptr && !m_bClosePending)
        bHighlight = TRUE;

    COLORREF clrText = pManager->GetMenuItemTextColor(this, bHighlight, bDisabled);
    const BOOL bWhole = pManager->HighlightsWholeMenuItem();
    if (bWhole && bHighlight && !bContentOnly)
        pManager->DrawMenuItemHighlight(pDC, this, rect, clrText);
    const BOOL bChecked = (m_nStyle & TBBS_CHECKED) != 0;
    const BOOL bOwnImageFace = !bWhole || (bChecked && !pManager->HidesCheckedImageFrame());

    // A menu without a default item answers -1, which is also the id of every sub-menu item.
    const BOOL bMenuDefault = pBar != nullptr && m_nID != 0 && m_nID != static_cast<UINT>(-1) &&
                              m_nID == pBar->GetDefaultItem();
    CFont* pItemFont = bMenuDefault || m_bDefault
                           ? GetItemFont()
                           : nullptr;
    CFont* pOldFont = pItemFont != nullptr ? pDC->SelectObject(pItemFont) : nullptr;

    const int nPadding = pManager->GetMenuButtonPadding();
    const BOOL bImageColumn = pBar == nullptr || pBar->ShowsImageColumn();
    CRect rectImage = rect;
    rectImage.left += nPadding;
    rectImage.right = bImageColumn ? rectImage.left + nPadding + sizeImage.cx : rectImage.left;
    CRect rectImageFace = rectImage;
    if (bWhole)
    {
        CRect rectMargins;
        pManager->GetMenuImageAreaMargins(&rectMargins);
        rectImageFace = rect;
        rectImageFace.right = rectImage.right;
        rectImageFace.DeflateRect(rectMargins.left, rectMargins.top, rectMargins.right, rectMargins.bottom);
    }
    else
    {
        rectImageFace.InflateRect(1, -1);
    }

    const int iImage = GetImage();
    const BOOL bHasImage = bImageColumn && pImages != nullptr && iImage >= 0 && iImage < pImages->GetCount();
    if (bHasImage)
    {
        const int nSavedDC = pDC->SaveDC();
        pDC->IntersectClipRect(rectImage.left, rectImage.top, rectImage.right, rectImage.bottom);
        const int x = rectImage.left + (rectImage.Width() - sizeImage.cx) / 2;
        const int y = rectImage.top + (rectImage.Height() - sizeImage.cy) / 2;
        const int nContrast = pManager->GetButtonImageContrast(this, FALSE);
        if (bDisabled && bGrayDisabledButtons && (m_nStyle & TBBS_PRESSED) == 0)
        {
            pImages->Draw(pDC, x, y, iImage, FALSE, TRUE, FALSE, FALSE, FALSE, 255, FALSE, nContrast);
        }
        else if (bHighlight && !bCustomizeMode && pManager->m_bShadowHighlightedImage && !bChecked && !bDisabled)
        {
            pImages->Draw(pDC, x + 1, y + 1, iImage, FALSE, FALSE, FALSE, TRUE, FALSE, 255, FALSE, nContrast);
            pImages->Draw(pDC, x - 1, y - 1, iImage, FALSE, FALSE, FALSE, FALSE, FALSE, 255, FALSE, nContrast);
        }
        else
        {
            const BOOL bFaded = !bHighlight && pManager->m_bFadeInactiveImage;
            pImages->Draw(pDC, x, y, iImage, FALSE, FALSE, FALSE, FALSE, bFaded, 255, FALSE, nContrast);
        }
        pDC->RestoreDC(nSavedDC);
    }

    if (bChecked)
    {
        if (bHasImage)
        {
            if (bOwnImageFace)
                pManager->DrawMenuItemButtonBorder(pDC, this, rectImageFace, kStatePressed);
        }
        else
        {
            pManager->DrawMenuCheckMark(pDC, this, rectImage, bHighlight, m_bIsRadio);
        }
    }
    else if (bHighlight && bHasImage && bOwnImageFace && !bContentOnly)
    {
        pManager->DrawMenuItemButtonBorder(pDC, this, rectImageFace, kStateHighlighted);
    }

    const int nSysImage = bHasImage ? -1 : SystemCommandImage(m_nID);
    if (nSysImage >= 0)
    {
        CRect rectSys = rectImage;
        rectSys.DeflateRect(nPadding, 0);
        CKVXPStdImages::DrawCentered(pDC, nSysImage, rectSys, bDisabled ? 1 : 0);
    }

    CRect rectText = rect;
    rectText.left = rectImage.right + nPadding + 2 + nMargin;
    rectText.right -= m_nReservedRightWidth;
    if (bHighlight && !bWhole)
    {
        if (bContentOnly)
        {
            clrText = pManager->GetHighlightedMenuItemTextColor(this);
        }
        else
        {
            CRect rectHighlight = rect;
            rectHighlight.left = (bHasImage || bChecked || nSysImage >= 0) ? rectText.left - nMargin : rectImage.left;
            rectHighlight.right = rect.right - 1;
            pManager->DrawMenuItemHighlight(pDC, this, rectHighlight, clrText);
        }
    }

    CString strLabel = m_strText;
    CString strAccel;
    if (const int nTab = strLabel.Find(L'\t'); nTab >= 0)
    {
        strAccel = strLabel.Mid(nTab + 1);
        strLabel = strLabel.Left(nTab);
    }
    if (m_bTrailingDots && strLabel.Right(3) == L"...")
    {
        strLabel = strLabel.Left(strLabel.GetLength() - 3);
        CKVXPLocalizationContext context;
        context.nID = m_nID;
        context.pOwner = this;
        GetLocalizationManager()->TranslateText(strLabel, KVXPLocalizedCommandLabel, &context, TRUE);
        strLabel += L"...";
    }

    const CSize sizeArrow = GetSubMenuArrowSize(pDC);
    CRect rectLabel = rectText;
    rectLabel.right -= sizeArrow.cx;
    if (!m_bAuxFlag)
    {
        CString strShort = strLabel;
        const CString strPlain = [&] {
            CString s = strShort;
            s.Remove(L'&');
            return s;
        }();
        int nAvailable = rectLabel.Width();
        if (!strAccel.IsEmpty())
            nAvailable -= pDC->GetTextExtent(strAccel).cx + nMargin;
        if (pDC->GetTextExtent(strPlain).cx > nAvailable)
        {
            while (!strShort.IsEmpty())
            {
                strShort = strShort.Left(strShort.GetLength() - 1);
                CString strTry = strShort + L"...";
                CString strTryPlain = strTry;
                strTryPlain.Remove(L'&');
                if (pDC->GetTextExtent(strTryPlain).cx <= nAvailable)
                    break;
            }
            strLabel = strShort + L"...";
        }
    }
    if (!GetGlobalData()->m_bShowKeyboardCues && !CKVXPToolBar::IsCustomizeMode() && !m_bCustomizeLook)
        pUtil->RemoveMnemonic(strLabel, TRUE);

    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    if (bDisabled && !bHighlight && pManager->UsesEmbossedDisabledText(this, kStateNormal))
    {
        const COLORREF clrOld = pDC->SetTextColor(::GetSysColor(COLOR_3DHIGHLIGHT));
        CRect rectEmboss = rectLabel;
        rectEmboss.OffsetRect(1, 1);
        pDC->DrawText(strLabel, &rectEmboss, DT_SINGLELINE | DT_VCENTER);
        pDC->SetTextColor(clrOld);
    }
    const COLORREF clrOld = pDC->SetTextColor(clrText);
    // The search highlight of the popup's keyboard part comes with that part.
    pDC->DrawText(strLabel, &rectLabel, DT_SINGLELINE | DT_VCENTER);

    if (!strAccel.IsEmpty())
    {
        CRect rectAccel = rectText;
        rectAccel.right -= nMargin + StdImageSize().cx + sizeArrow.cx;
        pDC->DrawText(strAccel, &rectAccel, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
    }

    if (sizeArrow.cx > 0)
    {
        CRect rectArrow = rect;
        rectArrow.left = rect.right - sizeArrow.cx;
        if (IsSplitMenuItem())
        {
            m_rectSplit = rectArrow;
            pManager->DrawMenuSplitSeparator(pDC, this, rectArrow.left, rectArrow.top, rectArrow.right,
                                             rectArrow.bottom, !bHighlight);
        }
        const int nImage = m_bDropDownItem ? pManager->GetDropDownArrowImageId(TRUE) : pManager->GetRightArrowImageId();
        const int nScheme = bDisabled ? 1 : CKVXPStdImages::GetSchemeForBackground(clrText);
        CKVXPStdImages::DrawCentered(pDC, nImage, rectArrow, nScheme);
    }

    pDC->SetTextColor(clrOld);
    pDC->SetBkMode(nOldMode);
    if (pOldFont != nullptr)
        pDC->SelectObject(pOldFont);
}

int CKVXPToolbarMenuButton::DrawInCommandList(CDC* pDC, const CRect& rect, BOOL bSelected)
{
    CKVXPToolbarButton::DrawInCommandList(pDC, rect, bSelected);
    if (AfxGetSafeHdc(pDC) != nullptr && (m_nID == 0 || !m_listCommands.IsEmpty() || IsSplitMenuItem()))
    {
        // The Customize dialog's own arrow drawing comes with that dialog.
        const int nWidth = StdImageSize().cx;
        CRect rectArrow = rect;
        rectArrow.left = rect.right - nWidth;
        CKVXPStdImages::DrawCentered(pDC, kStdImageRightArrow, rectArrow, bSelected ? 3 : 6);
    }
    return rect.Width();
}

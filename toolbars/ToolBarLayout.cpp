// Toolbar layout: button and image sizes (large icons, DPI, text labels), wrapping into rows, the button
// rectangles and the sizes the docking framework asks of the bar.
#include "toolbars/ToolBar.h"

#include <algorithm>

#include "core/DpiMetrics.h"
#include "core/GlobalData.h"
#include "core/Utilities.h"
#include "docking/DockBar.h"
#include "docking/DockBarRow.h"
#include "docking/DockManager.h"
#include "docking/MiniFrameWnd.h"
#include "themes/VisualManager.h"
#include "toolbars/ToolbarButton.h"
#include "toolbars/ToolbarHelpers.h"

namespace
{
// Wrapped rows are this far apart, besides the row height.
constexpr int kRowGap = 5;
constexpr int kUnlimited = 0x7FFF;

// Layout-mode flags of the docking framework.
constexpr DWORD kModeStretch = 0x01;
constexpr DWORD kModeHorz = 0x02;
constexpr DWORD kModeMruWidth = 0x04;
constexpr DWORD kModeHorzDock = 0x08;
constexpr DWORD kModeVertDock = 0x10;
constexpr DWORD kModeLengthY = 0x20;
constexpr DWORD kModeCommit = 0x40;

// Bar style bits that choose how the bar wraps.
constexpr DWORD kSizeFixed = 0x2;
constexpr DWORD kSizeDynamic = 0x4;


void SetStripImageSize(CKVXPImageStrip& images, CSize size)
{
    images.m_sizeImage = size;
}

// Selects the font of the orientation into the DC; answers the font to restore.
CFont* SelectOrientationFont(CKVXPToolBar* pBar, CDC* pDC, BOOL bHorz)
{
    if (bHorz)
        return pBar->SelectBarFont(pDC);
    CFont* pFont = GetUtilities()->GetVerticalFont(pBar);
    return pFont != nullptr ? pDC->SelectObject(pFont) : nullptr;
}

void RestoreFont(CDC* pDC, CFont* pOldFont)
{
    if (pOldFont != nullptr)
        pDC->SelectObject(pOldFont);
}
} // namespace

// ---- sizes ----

CSize CKVXPToolBar::ScaleForDpi(CSize size) const
{
    const BOOL bNoScaling = m_bLocked ? m_bNoDpiScaling : s_bNoDpiScaling;
    if (bNoScaling || !GetGlobalData()->IsPerMonitorDpiAwareV2())
        return size;
    CPoint pt;
    GetUtilities()->ScalePointByDpi(&pt, size.cx, size.cy, const_cast<CKVXPToolBar*>(this));
    return CSize(pt.x, pt.y);
}

CSize CKVXPToolBar::GetBaseButtonSize(BOOL bLarge) const
{
    const BOOL bCurrent = bLarge && m_bFollowsLargeIcons;
    CSize size;
    if (m_bLocked)
        size = bCurrent ? m_sizeCurButtonLocked : m_sizeButtonLocked;
    else
        size = bCurrent ? s_sizeCurButton : s_sizeButton;
    size = ScaleForDpi(size);
    if (UsesButtonPadding())
        size += CKVXPVisualManager::GetCurrent()->GetButtonExtraSize();
    return size;
}

CSize CKVXPToolBar::GetButtonSize() const
{
    CSize size;
    if (m_bMenuMode)
    {
        if (m_bLargeMenuImages)
        {
            CSize sizeImage = s_sizeMenuImage.cx > 0 ? s_sizeMenuImage : s_sizeImage;
            sizeImage.cx = std::max(20, static_cast<int>(sizeImage.cx));
            sizeImage.cy = std::max(20, static_cast<int>(sizeImage.cy));
            size = ScaleForDpi(sizeImage + CSize(6, 6));
        }
        else
        {
            const BOOL bMenuSizeSet = s_sizeMenuButton.cx > 0 && s_sizeMenuButton.cy != 0;
            size = ScaleForDpi(bMenuSizeSet && !m_bUseDefaultMenuButtonSize ? s_sizeMenuButton : s_sizeButton);
        }
    }
    else
    {
        size = GetBaseButtonSize(TRUE);
    }

    if (m_bLabelsTaller)
        size.cy = m_nLabelHeight;
    else
        size.cy = std::max(static_cast<int>(size.cy),
                           GetUtilities()->GetTextHeight(const_cast<CKVXPToolBar*>(this), IsHorizontalBar()));
    return size;
}

int CKVXPToolBar::GetRowHeight() const
{
    return GetButtonSize().cy;
}

int CKVXPToolBar::GetColumnWidth() const
{
    return GetButtonSize().cx;
}

void CKVXPToolBar::GetDockedMargins(CSize& size, int& nMode) const
{
    nMode = 0;
    size = CSize(0, 0);
    if (m_pParentDockBar != nullptr)
        size = CKVXPVisualManager::GetCurrent()->GetToolbarButtonMargins(const_cast<CKVXPToolBar*>(this), nMode);
}

CSize AFXAPI CKVXPToolBar::GetMenuImageSizeFor(CWnd* pWnd)
{
    CSize size = s_sizeMenuImage.cx > 0 ? s_sizeMenuImage : s_sizeImage;
    if (s_bForceMenuImages20 && (size.cx < 20 || size.cy < 20))
        size = CSize(20, 20);
    if (s_bNoDpiScaling)
        return size;
    CPoint pt;
    GetUtilities()->ScalePointByDpi(&pt, size.cx, size.cy, pWnd);
    return CSize(pt.x, pt.y);
}

CSize AFXAPI CKVXPToolBar::GetMenuButtonSize()
{
    return s_sizeMenuButton.cx > 0 ? s_sizeMenuButton : s_sizeButton;
}

void AFXAPI CKVXPToolBar::SetSizes(SIZE sizeButton, SIZE sizeImage)
{
    if (s_bSizesFrozen)
        return;
    s_sizeButton = s_sizeCurButton = sizeButton;
    s_sizeImage = s_sizeCurImage = sizeImage;

    for (CKVXPImageStrip* pImages : {&s_Images, &s_ColdImages, &s_DisabledImages})
        SetStripImageSize(*pImages, sizeImage);
    const CSize sizeLarge = ScaleSize(sizeImage, kLargeIconScale);
    for (CKVXPImageStrip* pImages : {&s_LargeImages, &s_LargeColdImages, &s_LargeDisabledImages})
        SetStripImageSize(*pImages, sizeLarge);

    if (s_bLargeIcons)
    {
        s_sizeCurButton = ScaleSize(sizeButton, kLargeIconScale);
        s_sizeCurImage = sizeLarge;
    }

    if (s_pUserImages != nullptr)
    {
        SetStripImageSize(*s_pUserImages, sizeImage);
        const double dblScale = GetUtilities()->GetDpiScale(nullptr);
        if (dblScale != 1.0 && !GetGlobalData()->IsPerMonitorDpiAwareV2())
        {
            s_UserImagesScaled.Clear();
            s_pUserImages->CopyTo(s_UserImagesScaled);
            if (s_UserImagesScaled.IsColorConversionChanged())
                s_UserImagesScaled.ReloadImages();
            s_UserImagesScaled.DeleteDerivedBitmaps();
            s_UserImagesScaled.Scale(dblScale);
        }
    }
}

void CKVXPToolBar::SetLockedSizes(SIZE sizeButton, SIZE sizeImage, BOOL bNoDpiScaling)
{
    m_bNoDpiScaling = bNoDpiScaling;
    m_sizeButtonLocked = m_sizeCurButtonLocked = sizeButton;
    m_sizeImageLocked = m_sizeCurImageLocked = sizeImage;

    for (CKVXPImageStrip* pImages : {&m_Images, &m_ColdImages, &m_DisabledImages, &m_MenuImages,
                                     &m_DisabledMenuImages})
        SetStripImageSize(*pImages, sizeImage);
    const CSize sizeLarge = ScaleSize(sizeImage, kLargeIconScale);
    for (CKVXPImageStrip* pImages : {&m_LargeImages, &m_LargeColdImages, &m_LargeDisabledImages})
        SetStripImageSize(*pImages, sizeLarge);

    if (s_bLargeIcons)
    {
        m_sizeCurButtonLocked = ScaleSize(sizeButton, kLargeIconScale);
        m_sizeCurImageLocked = sizeLarge;
    }
}

BOOL AFXAPI CKVXPToolBar::AreLargeIconsApplied(BOOL bLargeIcons)
{
    if (!s_bLargeIcons != !bLargeIcons)
        return FALSE;
    if (bLargeIcons)
        return s_sizeCurButton == ScaleSize(s_sizeButton, kLargeIconScale) &&
               s_sizeCurImage == ScaleSize(s_sizeImage, kLargeIconScale);
    return s_sizeCurButton == s_sizeButton && s_sizeCurImage == s_sizeImage;
}

void AFXAPI CKVXPToolBar::SetLargeIcons(BOOL bLargeIcons)
{
    s_bLargeIcons = bLargeIcons;
    if (bLargeIcons)
    {
        s_sizeCurButton = ScaleSize(s_sizeButton, kLargeIconScale);
        s_sizeCurImage = ScaleSize(s_sizeImage, kLargeIconScale);
    }
    else
    {
        s_sizeCurButton = s_sizeButton;
        s_sizeCurImage = s_sizeImage;
    }

    const CObList& lstToolbars = GetAllToolbars();
    for (POSITION pos = lstToolbars.GetHeadPosition(); pos != nullptr;)
    {
        CKVXPToolBar* pBar = static_cast<CKVXPToolBar*>(lstToolbars.GetNext(pos));
        if (!IsLiveToolbar(pBar))
            continue;
        if (pBar->m_bLocked)
        {
            const CSize sizeButton = bLargeIcons ? ScaleSize(pBar->m_sizeButtonLocked, kLargeIconScale)
                                                 : pBar->m_sizeButtonLocked;
            const CSize sizeImage = bLargeIcons ? ScaleSize(pBar->m_sizeImageLocked, kLargeIconScale)
                                                : pBar->m_sizeImageLocked;
            if (pBar->m_sizeCurButtonLocked != sizeButton || pBar->m_sizeCurImageLocked != sizeImage)
            {
                pBar->m_sizeCurButtonLocked = sizeButton;
                pBar->m_sizeCurImageLocked = sizeImage;
            }
        }
        pBar->UpdateLayout();
        pBar->OnAfterSizesChanged();
        if (pBar->m_bLocked)
        {
            CWnd* pParent = pBar->GetParent();
            if (pParent != nullptr && pParent->IsKindOf(RUNTIME_CLASS(CKVXPBaseControlBar)))
                static_cast<CKVXPBaseControlBar*>(pParent)->UpdateLayout();
        }
    }
}

void CKVXPToolBar::EnableTextLabels(BOOL bEnable)
{
    if (m_bMenuMode)
        return;
    m_bTextLabels = bEnable;
    UpdateLayout();
}

int CKVXPToolBar::ComputeTextLabelHeight()
{
    m_bLabelsTaller = FALSE;
    m_nLabelHeight = 0;
    if (!m_bTextLabels || !IsHorizontalBar() || m_hWnd == nullptr)
        return 0;

    CClientDC dc(this);
    CFont* pOldFont = SelectBarFont(&dc);
    const CSize sizeBase = GetBaseButtonSize(TRUE);
    int nHeight = 0;
    for (POSITION pos = m_lstButtons.GetHeadPosition(); pos != nullptr;)
    {
        CKVXPToolbarButton* pButton = static_cast<CKVXPToolbarButton*>(m_lstButtons.GetNext(pos));
        if (pButton == nullptr || !pButton->m_bTextBelow)
            continue;
        if (!IsCommandPermitted(pButton->m_nID) && KeepsNonPermittedHidden())
            continue;
        if (!IsBarCustomizing() && m_bHideForbiddenMenus && pButton->HasOnlyForbiddenItems())
            continue;
        nHeight = std::max(nHeight, static_cast<int>(pButton->ComputeButtonSize(&dc, sizeBase, TRUE).cy));
    }
    RestoreFont(&dc, pOldFont);

    m_nLabelHeight = nHeight;
    m_bLabelsTaller = sizeBase.cy < nHeight;
    return nHeight;
}

// ---- measuring and wrapping ----

// Size 0 for buttons the layout hides: non-permitted commands kept hidden and, outside customize mode, menus
// of forbidden commands only.
CSize CKVXPToolBar::MeasureButton(CKVXPToolbarButton* pButton, CDC* pDC, CSize sizeDefault, BOOL bHorz,
                                  BOOL& bHidden)
{
    bHidden = FALSE;
    if ((!IsCommandPermitted(pButton->m_nID) && KeepsNonPermittedHidden()) ||
        (!IsBarCustomizing() && m_bHideForbiddenMenus && pButton->HasOnlyForbiddenItems()))
    {
        bHidden = TRUE;
        return CSize(0, 0);
    }
    CSize size = pButton->ComputeButtonSize(pDC, sizeDefault, bHorz);
    if (bHorz && pButton->m_bTextBelow)
        size.cy = GetRowHeight();
    return size;
}

int CKVXPToolBar::WrapButtons(int nWidth, int nHeightLimit, CDC* pDC, int nColumnWidth, int nRowHeight)
{
    if (nColumnWidth < 0)
        nColumnWidth = GetColumnWidth();
    if (nRowHeight < 0)
        nRowHeight = GetRowHeight();

    CClientDC* pClientDC = nullptr;
    CFont* pOldFont = nullptr;
    if (pDC == nullptr)
    {
        pClientDC = new CClientDC(this);
        pDC = pClientDC;
        pOldFont = SelectBarFont(pDC);
    }

    CRect rectClient;
    GetClientAreaRect(rectClient);
    const BOOL bHorz = IsHorizontalBar();
    const BOOL bFloating = IsFloating();
    const CSize sizeDefault(nColumnWidth, nRowHeight);

    int nWraps = 0;
    int x = 0;
    int y = rectClient.top;
    CKVXPToolbarButton* pPrev = nullptr;
    for (POSITION pos = m_lstButtons.GetHeadPosition(); pos != nullptr;)
    {
        CKVXPToolbarButton* pButton = static_cast<CKVXPToolbarButton*>(m_lstButtons.GetNext(pos));
        if (pButton == nullptr)
            continue;
        pButton->m_bWrap = FALSE;
        if (!pButton->m_bVisible)
            continue;
        BOOL bHidden = FALSE;
        CSize size = MeasureButton(pButton, pDC, sizeDefault, bHorz, bHidden);
        if (bHidden)
            continue;
        const BOOL bSeparator = pButton->IsSeparator();
        if (bSeparator && x == 0)
            size = CSize(0, 0);

        if (pPrev != nullptr && x + size.cx > nWidth && !bSeparator &&
            (bFloating || y + size.cy < nHeightLimit))
        {
            pPrev->m_bWrap = TRUE;
            y += size.cy + kRowGap;
            x = size.cx;
            nWraps++;
        }
        else
        {
            x += size.cx;
        }
        pPrev = pButton;
    }

    if (pClientDC != nullptr)
    {
        RestoreFont(pClientDC, pOldFont);
        delete pClientDC;
    }
    return nWraps + 1;
}

void CKVXPToolBar::SizeToolBar(int nLength, BOOL bByHeight)
{
    if (m_hWnd == nullptr)
        return;
    CClientDC dc(this);
    CFont* pOldFont = SelectBarFont(&dc);
    const int nRowHeight = GetRowHeight();
    const int nColumnWidth = GetColumnWidth();

    CSize size;
    if (bByHeight)
    {
        WrapButtons(kUnlimited, kUnlimited, &dc, nColumnWidth, nRowHeight);
        ComputeContentSize(size, FALSE);
        if (size.cy < nLength)
        {
            const int nStep = std::max(1, static_cast<int>(GetBaseButtonSize(TRUE).cx));
            int nWidth = 0;
            do
            {
                nWidth += nStep;
                WrapButtons(nWidth, kUnlimited, &dc, nColumnWidth, nRowHeight);
                ComputeContentSize(size, FALSE);
            } while (size.cy > nLength && nWidth < kUnlimited);
        }
    }
    else
    {
        int nLow = 0;
        int nHigh = std::max(0, nLength);
        const int nRowsNarrowest = WrapButtons(nLow, kUnlimited, &dc, nColumnWidth, nRowHeight);
        const int nRowsTarget = WrapButtons(nHigh, kUnlimited, &dc, nColumnWidth, nRowHeight);
        if (nRowsNarrowest != nRowsTarget)
        {
            while (nLow < nHigh)
            {
                const int nMid = (nLow + nHigh) / 2;
                if (WrapButtons(nMid, kUnlimited, &dc, nColumnWidth, nRowHeight) == nRowsTarget)
                {
                    nHigh = nMid;
                }
                else
                {
                    if (nLow == nMid)
                    {
                        WrapButtons(nHigh, kUnlimited, &dc, nColumnWidth, nRowHeight);
                        break;
                    }
                    nLow = nMid;
                }
            }
        }
        ComputeContentSize(size, FALSE);
    }
    WrapButtons(size.cx, kUnlimited, &dc, nColumnWidth, nRowHeight);
    RestoreFont(&dc, pOldFont);
}

void CKVXPToolBar::ComputeContentSize(CSize& size, BOOL bVert)
{
    if (m_lstButtons.IsEmpty() || m_hWnd == nullptr)
    {
        size = GetBaseButtonSize(TRUE);
        return;
    }

    CClientDC dc(this);
    CFont* pOldFont = SelectOrientationFont(this, &dc, !bVert);
    const int nRowHeight = GetRowHeight();
    const CSize sizeDefault(GetColumnWidth(), nRowHeight);
    size = sizeDefault;

    const int nStartX = bVert ? 0 : 1;
    const int nStartY = bVert ? 1 : 0;
    CPoint cur(nStartX, nStartY);
    for (POSITION pos = m_lstButtons.GetHeadPosition(); pos != nullptr;)
    {
        CKVXPToolbarButton* pButton = static_cast<CKVXPToolbarButton*>(m_lstButtons.GetNext(pos));
        if (pButton == nullptr)
            continue;
        BOOL bHidden = FALSE;
        CSize sizeButton = MeasureButton(pButton, &dc, sizeDefault, !bVert, bHidden);
        if (m_bLabelsTaller)
            sizeButton.cy = m_nLabelHeight;
        if (bVert)
        {
            size.cx = std::max(static_cast<int>(size.cx), static_cast<int>(cur.x + sizeButton.cx));
            size.cy = std::max(static_cast<int>(size.cy), static_cast<int>(cur.y + sizeButton.cy));
            cur.y += sizeButton.cy;
        }
        else
        {
            if (pButton->IsSeparator() && (cur.x == nStartX || pButton->m_bWrap))
                sizeButton = CSize(0, 0);
            size.cx = std::max(static_cast<int>(size.cx), static_cast<int>(cur.x + sizeButton.cx));
            size.cy = std::max(static_cast<int>(size.cy), static_cast<int>(cur.y + sizeButton.cy));
            cur.x += sizeButton.cx;
            if (pButton->m_bWrap)
            {
                cur.x = nStartX;
                cur.y += nRowHeight + kRowGap;
            }
        }
    }
    RestoreFont(&dc, pOldFont);
}

// ---- button rectangles ----

void CKVXPToolBar::LayoutButtons()
{
    if (m_lstButtons.IsEmpty() || m_hWnd == nullptr)
        return;

    m_nFirstRowEnd = -1;
    const BOOL bHorz = IsHorizontalBar();
    CRect rectClient;
    GetClientAreaRect(rectClient);

    CClientDC dc(this);
    CFont* pOldFont = SelectOrientationFont(this, &dc, bHorz);

    const int nStart = bHorz ? rectClient.left + 1 : rectClient.top + 1;
    const int nRowHeight = GetRowHeight();
    const CSize sizeDefault(GetColumnWidth(), nRowHeight);
    const BOOL bCenterRows = bHorz && IsFloating() && m_bTextLabels;

    int nOffset = nStart;
    int y = rectClient.top;
    BOOL bFirstRow = TRUE;
    BOOL bPrevWasSeparator = FALSE;
    POSITION posRowStart = m_lstButtons.GetHeadPosition();
    for (POSITION pos = m_lstButtons.GetHeadPosition(); pos != nullptr;)
    {
        CKVXPToolbarButton* pButton = static_cast<CKVXPToolbarButton*>(m_lstButtons.GetNext(pos));
        if (pButton == nullptr)
            continue;

        BOOL bHidden = FALSE;
        CSize size = MeasureButton(pButton, &dc, sizeDefault, bHorz, bHidden);
        if (pButton->IsSeparator() && !bHidden)
        {
            if (nOffset == nStart || bPrevWasSeparator)
            {
                size = CSize(0, 0);
                bHidden = TRUE;
            }
        }

        CRect rectButton;
        if (bHorz)
        {
            rectButton.SetRect(nOffset, y, nOffset + size.cx, y + size.cy);
            nOffset += size.cx;
            if (bFirstRow)
                m_nFirstRowEnd = std::max(m_nFirstRowEnd, static_cast<int>(rectButton.right));
        }
        else
        {
            rectButton.SetRect(rectClient.left, nOffset, rectClient.left + size.cx, nOffset + size.cy);
            nOffset += size.cy;
        }

        if (pButton->m_bHiddenByLayout != bHidden)
        {
            pButton->m_bHiddenByLayout = bHidden;
            pButton->ShowControl(!bHidden);
        }
        pButton->SetButtonRect(rectButton);
        if (!bHidden && pButton->m_bVisible && size != CSize(0, 0))
            bPrevWasSeparator = pButton->IsSeparator();

        if (bHorz && (pButton->m_bWrap || pos == nullptr))
        {
            if (bCenterRows)
            {
                const int nShift = (rectClient.right - (nOffset - nStart) - nStart) / 2;
                if (nShift > 0)
                {
                    for (POSITION posRow = posRowStart; posRow != pos;)
                    {
                        CKVXPToolbarButton* pRowButton =
                            static_cast<CKVXPToolbarButton*>(m_lstButtons.GetNext(posRow));
                        if (pRowButton == nullptr)
                            continue;
                        CRect rect = pRowButton->m_rect;
                        rect.OffsetRect(nShift, 0);
                        pRowButton->SetButtonRect(rect);
                    }
                }
            }
            nOffset = nStart;
            y += nRowHeight + kRowGap;
            bFirstRow = FALSE;
            bPrevWasSeparator = FALSE;
            posRowStart = pos;
        }
    }

    RestoreFont(&dc, pOldFont);
}

// ---- sizes for the docking framework ----

CSize CKVXPToolBar::ComputeLayoutSize(DWORD dwMode, int nLength)
{
    ComputeTextLabelHeight();
    const BOOL bHorz = (dwMode & kModeHorz) != 0;
    const DWORD dwStyle = GetBarStyle();
    if ((dwStyle & kSizeFixed) == 0 && m_hWnd != nullptr)
    {
        const BOOL bDynamic = (dwStyle & kSizeDynamic) != 0;
        if (!bDynamic)
        {
            SizeToolBar(bHorz ? kUnlimited : 0);
        }
        else if ((dwMode & kModeMruWidth) != 0)
        {
            SizeToolBar(GetMRUWidth());
        }
        else if ((dwMode & kModeHorzDock) != 0)
        {
            SizeToolBar(kUnlimited);
        }
        else if ((dwMode & kModeVertDock) != 0)
        {
            SizeToolBar(0);
        }
        else if (nLength != -1)
        {
            CRect rectInset(0, 0, 0, 0);
            AdjustRectForBorders(rectInset, bHorz);
            const BOOL bByHeight = (dwMode & kModeLengthY) != 0;
            SizeToolBar(nLength + (bByHeight ? rectInset.Height() : rectInset.Width()), bByHeight);
        }
        else if (IsFloating())
        {
            SizeToolBar(GetMRUWidth());
        }
        else
        {
            SizeToolBar(bHorz ? kUnlimited : 0);
        }
    }

    CSize size;
    ComputeContentSize(size, !bHorz);

    if ((dwMode & kModeCommit) != 0 && IsFloating() && (dwStyle & kSizeDynamic) != 0 && bHorz)
        SetMRUWidth(size.cx);

    CRect rectInset(0, 0, 0, 0);
    AdjustRectForBorders(rectInset, bHorz);
    size.cx -= rectInset.Width();
    size.cy -= rectInset.Height();

    if ((dwMode & kModeStretch) != 0)
    {
        if (bHorz)
            size.cx = std::max(static_cast<int>(size.cx), kUnlimited);
        else
            size.cy = std::max(static_cast<int>(size.cy), kUnlimited);
    }

    RebuildMnemonicMap();
    return size;
}

CSize CKVXPToolBar::ComputeStretchSize(BOOL bStretch, BOOL bHorz)
{
    return ComputeLayoutSize((bStretch ? kModeStretch : 0) | (bHorz ? kModeHorz : 0), -1);
}

CSize CKVXPToolBar::ComputeFixedSize(BOOL /*bStretch*/, BOOL bHorz)
{
    ComputeTextLabelHeight();
    SizeToolBar(bHorz ? kUnlimited : 0);
    CSize size;
    ComputeContentSize(size, !bHorz);
    if (m_pParentDockBar == nullptr)
        SetMRUWidth(bHorz ? size.cx : size.cy);
    return size;
}

void CKVXPToolBar::UpdateLayout()
{
    const BOOL bHorz = IsHorizontalBar();
    for (POSITION pos = m_lstButtons.GetHeadPosition(); pos != nullptr;)
    {
        CKVXPToolbarButton* pButton = static_cast<CKVXPToolbarButton*>(m_lstButtons.GetNext(pos));
        if (pButton != nullptr)
            pButton->m_bTextBelow = !pButton->IsSeparator() && m_bTextLabels && bHorz;
    }
    if (m_hWnd == nullptr)
        return;

    CWnd* pParent = GetParent();
    if (pParent != nullptr && pParent->IsKindOf(RUNTIME_CLASS(CReBar)))
    {
        UpdateRebarBand(pParent);
        return;
    }
    AdjustSize();
}

// The band that holds the bar learns its minimum and ideal sizes from the content.
void CKVXPToolBar::UpdateRebarBand(CWnd* pRebar)
{
    const BOOL bHorz = IsHorizontalBar();
    CSize size;
    ComputeContentSize(size, !bHorz);
    CRect rectInset(0, 0, 0, 0);
    AdjustRectForBorders(rectInset, bHorz);
    size.cx = std::max(0, static_cast<int>(size.cx + rectInset.Width()));
    size.cy = std::max(0, static_cast<int>(size.cy + rectInset.Height()));

    const int nBands = static_cast<int>(pRebar->SendMessageW(RB_GETBANDCOUNT, 0, 0));
    for (int i = 0; i < nBands; i++)
    {
        REBARBANDINFOW info = {};
        info.cbSize = GetGlobalData()->GetRebarBandInfoSize();
        info.fMask = RBBIM_CHILD;
        if (!pRebar->SendMessageW(RB_GETBANDINFOW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&info)) ||
            info.hwndChild != m_hWnd)
            continue;
        info.fMask = RBBIM_CHILDSIZE | RBBIM_IDEALSIZE;
        info.cxMinChild = static_cast<UINT>(GetBaseButtonSize(TRUE).cx);
        info.cyMinChild = static_cast<UINT>(size.cy);
        info.cxIdeal = static_cast<UINT>(size.cx);
        pRebar->SendMessageW(RB_SETBANDINFOW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&info));
        break;
    }
}

void CKVXPToolBar::AdjustSize()
{
    if (m_hWnd == nullptr)
        return;
    const BOOL bHorz = IsHorizontalBar();
    CSize size = ComputeStretchSize(m_pParentDockBar == nullptr, bHorz);

    CWnd* pParent = GetParent();
    if (pParent != nullptr)
    {
        CRect rectParent;
        pParent->GetClientRect(rectParent);
        if (size.cx == kUnlimited)
            size.cx = m_nMaxLen > 0 ? std::min(rectParent.Width(), m_nMaxLen) : rectParent.Width();
        if (size.cy == kUnlimited)
            size.cy = m_nMaxLen > 0 ? std::min(rectParent.Height(), m_nMaxLen) : rectParent.Height();
    }

    CRect rectWnd;
    GetWindowRect(rectWnd);
    if (rectWnd.Size() != size)
    {
        if (!IsBarCustomizing())
        {
            CSize sizeMin;
            GetMinimumSize(sizeMin);
            size.cx = std::max(size.cx, sizeMin.cx);
            size.cy = std::max(size.cy, sizeMin.cy);
        }
        SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    if (IsFloating() || !IsWindowVisible() || m_pDockBarRow == nullptr || m_pParentDockBar == nullptr)
    {
        CKVXPMiniFrameWnd* pMiniFrame = GetParentMiniFrame(TRUE);
        if (pMiniFrame != nullptr)
        {
            pMiniFrame->AdjustLayout();
            pMiniFrame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN);
        }
        else
        {
            RecalcDockSiteLayout();
        }
        return;
    }

    m_pParentDockBar->ResizeRowBy(m_pDockBarRow, bHorz ? size.cy : size.cx, FALSE);
    if (IsBarCustomizing())
        m_pDockBarRow->RepositionBars(this);
    RecalcDockSiteLayout();
}

// ---- float and dock notifications ----

void CKVXPToolBar::AfterFloat()
{
    CKVXPBaseToolBar::AfterFloat();
    SizeToolBar(GetMRUWidth() > 0 ? GetMRUWidth() : kUnlimited);
    CKVXPMiniFrameWnd* pMiniFrame = GetParentMiniFrame(TRUE);
    if (pMiniFrame != nullptr)
        pMiniFrame->AdjustLayout();
    m_bFloating = TRUE;
}

void CKVXPToolBar::AfterDock(CKVXPBaseControlBar* pDockBar, LPCRECT lpRect, int nMethod)
{
    CKVXPBaseToolBar::AfterDock(pDockBar, lpRect, nMethod);
    m_bFloating = FALSE;
    RedrawParentUnderBar();
}

void CKVXPToolBar::AfterParentChange(CWnd* pNewParent, UINT nFlags)
{
    CKVXPBaseToolBar::AfterParentChange(pNewParent, nFlags);
    m_bFloating = pNewParent != nullptr && pNewParent->IsKindOf(RUNTIME_CLASS(CKVXPMiniFrameWnd));
}

void CKVXPToolBar::RedrawParentUnderBar()
{
    CWnd* pParent = GetParent();
    if (m_hWnd == nullptr || AfxGetSafeHwnd(pParent) == nullptr)
        return;
    CRect rect;
    GetWindowRect(rect);
    pParent->ScreenToClient(rect);
    pParent->RedrawWindow(rect, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

// ---- size and position messages ----

void CKVXPToolBar::OnSize(UINT nType, int cx, int cy)
{
    UpdateWindowRegion();
    CKVXPBaseToolBar::OnSize(nType, cx, cy);
    if (!m_bSuspendLayout)
        LayoutButtons();

    CKVXPMiniFrameWnd* pMiniFrame = GetParentMiniFrame(TRUE);
    if (pMiniFrame != nullptr && IsFloating())
    {
        CMenu* pSysMenu = pMiniFrame->GetSystemMenu(FALSE);
        if (pSysMenu != nullptr)
        {
            pSysMenu->DeleteMenu(SC_RESTORE, MF_BYCOMMAND);
            pSysMenu->DeleteMenu(SC_MINIMIZE, MF_BYCOMMAND);
            pSysMenu->DeleteMenu(SC_MAXIMIZE, MF_BYCOMMAND);
            if (!CanClose())
                pSysMenu->EnableMenuItem(SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
        }
    }
}

void CKVXPToolBar::OnWindowPosChanging(WINDOWPOS* lpwndpos)
{
    CKVXPBaseToolBar::OnWindowPosChanging(lpwndpos);
    CWnd* pParent = GetParent();
    if (pParent != nullptr && pParent->IsKindOf(RUNTIME_CLASS(CReBar)))
        UpdateLayout();
}

void CKVXPToolBar::OnWindowPosChanged(WINDOWPOS* lpwndpos)
{
    CKVXPBaseToolBar::OnWindowPosChanged(lpwndpos);
    CRect rectWnd;
    GetWindowRect(rectWnd);
    const CSize sizeNew = rectWnd.Size();
    const BOOL bGrew = sizeNew.cx > m_sizeLast.cx || sizeNew.cy > m_sizeLast.cy;
    m_sizeLast = sizeNew;
    CWnd* pParent = GetParent();
    if (bGrew || (pParent != nullptr && pParent->IsKindOf(RUNTIME_CLASS(CReBar))))
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    RedrawCustomizeButton();
}

LRESULT CKVXPToolBar::OnNcHitTest(CPoint /*point*/)
{
    return HTCLIENT;
}

void CKVXPToolBar::OnSettingChange(UINT uFlags, LPCTSTR lpszSection)
{
    CKVXPBaseToolBar::OnSettingChange(uFlags, lpszSection);
    if (uFlags == SPI_SETICONTITLELOGFONT || uFlags == SPI_SETNONCLIENTMETRICS || uFlags == SPI_SETWORKAREA)
    {
        GetGlobalData()->GetDpiMetrics(this)->UpdateFonts();
        UpdateLayout();
    }
}

LRESULT CKVXPToolBar::OnDpiChangedAfterParent(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    m_bDpiChangePending = TRUE;
    const LRESULT lResult = Default();
    CKVXPDockManager* pManager = GetDockManagerOfSite();
    if (pManager != nullptr && pManager->IsLayoutBusy())
    {
        m_bDpiChangePending = FALSE;
        return lResult;
    }
    UpdateLayout();
    PostMessageW(KVXM_POSTDPICHANGED);
    return lResult;
}

LRESULT CKVXPToolBar::OnPostDpiChanged(WPARAM wParam, LPARAM lParam)
{
    if (m_hWnd == nullptr)
        return 0;
    (void)wParam;
    BOOL bControlChanged = FALSE;
    {
        CClientDC dc(this);
        for (POSITION pos = m_lstButtons.GetHeadPosition(); pos != nullptr;)
        {
            CKVXPToolbarButton* pButton = static_cast<CKVXPToolbarButton*>(m_lstButtons.GetNext(pos));
            if (pButton != nullptr && pButton->RecreateControl(&dc, lParam))
                bControlChanged = TRUE;
        }
    }

    CWnd* pParent = GetParent();
    CKVXPMiniFrameWnd* pMiniFrame = GetParentMiniFrame(TRUE);
    if (pMiniFrame != nullptr && IsFloating())
    {
        LayoutButtons();
        RedrawWindow();
        pMiniFrame->AdjustLayout();
    }
    else if (m_pParentDockBar != nullptr)
    {
        if (bControlChanged)
            UpdateLayout();
        if (!m_bLocked && !IsTabbed())
            RecalcDockSiteLayout();
    }
    else if (pParent != nullptr && pParent->IsKindOf(RUNTIME_CLASS(CKVXPBaseControlBar)) && bControlChanged)
    {
        UpdateLayout();
        static_cast<CKVXPBaseControlBar*>(pParent)->UpdateLayout();
    }

    if (m_bRoundedCorners)
        RedrawParentUnderBar();
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    m_bDpiChangePending = FALSE;
    return 0;
}

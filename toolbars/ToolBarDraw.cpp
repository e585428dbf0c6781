// Toolbar painting: the background through the visual manager, each button from the image collection that
// fits its state, separators, the customize selection and insertion mark, the rounded window region and the
// reloading of the images when colours or the look change.
#include "toolbars/ToolBar.h"

#include <algorithm>

#include "core/GlobalData.h"
#include "core/PaintDC.h"
#include "core/Utilities.h"
#include "themes/VisualManager.h"
#include "toolbars/ToolbarButton.h"
#include "toolbars/ToolbarHelpers.h"

namespace
{
// The band under a row-ending separator of a horizontal bar.
constexpr int kWrapBandHeight = 5;
constexpr DWORD kTransparentStyle = 0x8000;

BOOL HoldsImages(const CKVXPImageStrip& images)
{
    return images.GetCount() > 0;
}

// Keeps one image collection ready for drawing across the buttons of a paint.
class CImagePass
{
public:
    CImagePass(double dblScale, CSize sizeImage) : m_dblScale(dblScale), m_sizeImage(sizeImage) {}
    ~CImagePass() { End(); }
    CImagePass(const CImagePass&) = delete;
    CImagePass& operator=(const CImagePass&) = delete;

    // FALSE when the collection has a bitmap that could not be prepared.
    BOOL Begin(CKVXPImageStrip* pImages)
    {
        End();
        m_pImages = pImages;
        if (pImages == nullptr || pImages->GetImageWell() == nullptr)
            return TRUE;
        if (pImages->IsColorConversionChanged())
            pImages->ReloadImages();
        if (m_dblScale != 1.0 && pImages->GetScale() == 1.0 && !GetGlobalData()->IsPerMonitorDpiAwareV2())
            pImages->Scale(m_dblScale);
        m_ds = CKVXPImageDrawState{};
        m_bStarted = pImages->BeginDrawing(m_ds, m_sizeImage.cx, m_sizeImage.cy);
        return m_bStarted;
    }

    void End()
    {
        if (m_bStarted && m_pImages != nullptr)
            m_pImages->EndDrawing(m_ds);
        m_bStarted = FALSE;
    }

    CKVXPImageStrip* GetChosen() const { return m_pImages; }
    // The collection the buttons draw from, NULL when it holds no bitmap.
    CKVXPImageStrip* GetDrawable() const { return m_bStarted ? m_pImages : nullptr; }

private:
    double m_dblScale;
    CSize m_sizeImage;
    CKVXPImageStrip* m_pImages = nullptr;
    CKVXPImageDrawState m_ds{};
    BOOL m_bStarted = FALSE;
};
} // namespace

// ---- painting ----

void CKVXPToolBar::FillBarBackground(CDC* pDCPaint)
{
    if (pDCPaint == nullptr || m_hWnd == nullptr)
        return;

    CKVXPBufferedDC buffer(*pDCPaint, this);
    CDC* pDC = buffer.GetDC();
    CKVXPVisualManager* pManager = CKVXPVisualManager::GetCurrent();

    CRect rectClient;
    GetClientRect(rectClient);
    CRect rectClip;
    pDCPaint->GetClipBox(rectClip);

    const BOOL bHorz = IsHorizontalBar();
    if ((GetStyle() & kTransparentStyle) == 0 || IsFloating() ||
        !pManager->DrawParentBarBackground(this, pDC, rectClient))
        pManager->FillBarBackground(pDC, this, rectClient, rectClip);
    DrawRarelyUsedBands(pDC, rectClient);
    pDC->SetTextColor(GetGlobalData()->m_clrBtnText);
    pDC->SetBkMode(TRANSPARENT);

    const BOOL bNoScaling = m_bLocked ? m_bNoDpiScaling : s_bNoDpiScaling;
    const double dblScale = bNoScaling ? 1.0 : GetGlobalData()->GetDpiScale(this);

    // A locked bar draws from its own collections, the others from the shared ones.
    const BOOL bLargeAllowed = !m_bMenuMode && s_bLargeIcons;
    CKVXPImageStrip& images = m_bLocked ? m_Images : s_Images;
    CKVXPImageStrip& imagesLarge = m_bLocked ? m_LargeImages : s_LargeImages;
    CKVXPImageStrip& cold = m_bLocked ? m_ColdImages : s_ColdImages;
    CKVXPImageStrip& coldLarge = m_bLocked ? m_LargeColdImages : s_LargeColdImages;
    CKVXPImageStrip& disabled = m_bLocked ? m_DisabledImages : s_DisabledImages;
    CKVXPImageStrip& disabledLarge = m_bLocked ? m_LargeDisabledImages : s_LargeDisabledImages;
    CKVXPImageStrip* pImages = bLargeAllowed && HoldsImages(imagesLarge) ? &imagesLarge : &images;
    CKVXPImageStrip* pColdImages = bLargeAllowed && HoldsImages(coldLarge) ? &coldLarge : &cold;
    CKVXPImageStrip* pDisabledImages = bLargeAllowed && HoldsImages(disabledLarge) ? &disabledLarge : &disabled;
    CKVXPImageStrip* pMenuImages = m_bLocked ? &m_MenuImages : &s_MenuImages;
    CKVXPImageStrip* pDisabledMenuImages = m_bLocked ? &m_DisabledMenuImages : &s_DisabledMenuImages;

    // The image size every collection is drawn at.
    CSize sizeImage;
    const CSize sizeNormal = m_bLocked ? m_sizeImageLocked : s_sizeImage;
    const CSize sizeCurrent = m_bLocked ? m_sizeCurImageLocked : s_sizeCurImage;
    const CSize sizeOtherBars = m_bFollowsLargeIcons ? sizeCurrent : sizeNormal;
    if (m_bMenuMode && !m_bUseDefaultMenuButtonSize)
    {
        sizeImage = s_sizeMenuImage;
        if (dblScale != 1.0 && sizeImage == CSize(-1, -1))
            sizeImage = dblScale > 1.0 && m_bFollowsLargeIcons ? s_sizeImage : sizeOtherBars;
    }
    else if (m_bMenuMode)
    {
        sizeImage = sizeNormal;
    }
    else
    {
        sizeImage = sizeOtherBars;
    }
    if (dblScale != 1.0 || (m_bMenuMode && pImages->GetScale() != 1.0))
        sizeImage = ScaleSize(sizeImage, dblScale);

    CImagePass pass(dblScale, sizeImage);
    if (!pass.Begin(pImages))
        return;

    CFont* pOldFont = nullptr;
    if (bHorz)
        pOldFont = SelectBarFont(pDC);
    else if (CFont* pFont = GetUtilities()->GetVerticalFont(this); pFont != nullptr)
        pOldFont = pDC->SelectObject(pFont);

    const BOOL bColdImages = HoldsImages(*pColdImages);
    const BOOL bFadeInactive = pManager->m_bFadeInactiveImage;
    if (bColdImages)
        pManager->m_bFadeInactiveImage = FALSE;

    const BOOL bCustomizing = IsBarCustomizing();
    const BOOL bPlainBar = !m_bMenuMode || m_bUseDefaultMenuButtonSize;
    int iButton = 0;
    for (POSITION pos = m_lstButtons.GetHeadPosition(); pos != nullptr; iButton++)
    {
        CKVXPToolbarButton* pButton = static_cast<CKVXPToolbarButton*>(m_lstButtons.GetNext(pos));
        if (pButton == nullptr)
            continue;

        CRect rectInter;
        if (pButton->IsSeparator())
        {
            if (!pButton->m_bVisible || pButton->m_bHiddenByLayout)
                continue;
            CRect rectSeparator;
            GetSeparatorRect(pButton, rectSeparator, bHorz);
            if (rectInter.IntersectRect(rectSeparator, rectClip))
                DrawSeparator(pDC, rectSeparator, bHorz && !pButton->m_bWrap);
            continue;
        }
        if (!rectInter.IntersectRect(pButton->m_rect, rectClip))
            continue;

        const BOOL bHighlighted = IsButtonHighlighted(iButton);
        const BOOL bDisabledLook = (pButton->m_nStyle & TBBS_DISABLED) != 0 && !bCustomizing;

        CKVXPImageStrip* pChosen = nullptr;
        if (pButton->m_bUserButton)
        {
            if (pButton->m_iUserImage >= 0 && s_pUserImages != nullptr)
                pChosen = HoldsImages(s_UserImagesScaled) ? &s_UserImagesScaled : s_pUserImages;
        }
        else if (bPlainBar)
        {
            if (bDisabledLook && HoldsImages(*pDisabledImages))
            {
                pChosen = pDisabledImages;
            }
            else
            {
                pChosen = pImages;
                const BOOL bNormalFace =
                    bHighlighted || (pButton->m_nStyle & TBBS_PRESSED) != 0 || pButton->HasOpenPopup();
                if (!bNormalFace && bColdImages)
                    pChosen = pColdImages;
            }
        }
        else if (bDisabledLook && HoldsImages(*pDisabledMenuImages))
        {
            pChosen = pDisabledMenuImages;
        }
        else if (HoldsImages(*pMenuImages))
        {
            pChosen = pMenuImages;
        }
        else
        {
            pChosen = bDisabledLook && HoldsImages(*pDisabledImages) ? pDisabledImages : pImages;
        }

        AdjustButtonImages(pButton, pChosen);
        if (pChosen != pass.GetChosen() && !pass.Begin(pChosen))
            break;

        const BOOL bDisabledImagesUsed =
            pChosen != nullptr && (pChosen == pDisabledImages || pChosen == pDisabledMenuImages);
        DrawButtonOnBar(pDC, pButton, pass.GetDrawable(), bHighlighted, bDisabledImagesUsed);
    }

    if (m_iSelected >= GetButtonCount())
        m_iSelected = -1;
    if ((bCustomizing || s_bAltCustomizing) && s_pSelToolbar == this && !m_bLocked && m_iSelected >= 0)
    {
        CKVXPToolbarButton* pSelected = GetButtonAt(m_iSelected);
        if (pSelected != nullptr && pSelected->CanDrag())
        {
            CRect rect = pSelected->m_rect;
            const COLORREF clrFrame = GetGlobalData()->m_clrBarText;
            for (int i = 0; i < 2; i++)
            {
                pDC->Draw3dRect(rect, clrFrame, clrFrame);
                rect.DeflateRect(1, 1);
            }
        }
    }
    if (bCustomizing && m_iDragIndex >= 0 && !m_bLocked)
    {
        const BOOL bOwnPlace = s_bAltCustomizing && s_pSelToolbar == this &&
                               (m_iDragIndex == m_iSelected || m_iDragIndex == m_iSelected + 1) &&
                               (::GetAsyncKeyState(VK_CONTROL) & 0x8000) == 0;
        if (!bOwnPlace)
            DrawInsertionMark(pDC);
    }

    if (pOldFont != nullptr)
        pDC->SelectObject(pOldFont);
    pass.End();
    pManager->m_bFadeInactiveImage = bFadeInactive;
}

BOOL CKVXPToolBar::DrawButtonOnBar(CDC* pDC, CKVXPToolbarButton* pButton, CKVXPImageStrip* pImages,
                                   BOOL bHighlighted, BOOL bDisabledImagesUsed)
{
    if (pDC == nullptr || pButton == nullptr || !pButton->m_bVisible || pButton->m_bHiddenByLayout ||
        !pDC->RectVisible(pButton->m_rect))
        return TRUE;

    const BOOL bCustomizeLook = IsBarCustomizing() && !s_bAltCustomizing && !m_bLocked;
    BOOL bGrayDisabled = m_bGrayDisabledButtons;
    if (bDisabledImagesUsed && !s_bAutoDisabledImages)
        bGrayDisabled = FALSE;
    pButton->DrawButton(pDC, pButton->m_rect, pImages, IsHorizontalBar(), bCustomizeLook, bHighlighted,
                        m_bDrawBorder, bGrayDisabled);
    if (!bCustomizeLook && pButton->HasBadge())
        pButton->DrawBadge(pDC);
    return TRUE;
}

void CKVXPToolBar::DrawSeparator(CDC* pDC, const CRect& rect, BOOL bHorz)
{
    CKVXPVisualManager::GetCurrent()->DrawSeparator(pDC, this, rect, bHorz);
}

void CKVXPToolBar::GetSeparatorRect(CKVXPToolbarButton* pButton, CRect& rect, BOOL bHorz) const
{
    if (pButton == nullptr)
    {
        rect.SetRectEmpty();
        return;
    }
    rect = pButton->m_rect;
    if (pButton->m_bWrap && bHorz)
    {
        CRect rectClient;
        GetClientAreaRect(rectClient);
        rect.SetRect(rectClient.left, pButton->m_rect.bottom, rectClient.right,
                     pButton->m_rect.bottom + kWrapBandHeight);
    }
}

void CKVXPToolBar::DrawInsertionMark(CDC* pDC)
{
    if (pDC == nullptr || m_penDrag.GetSafeHandle() == nullptr)
        return;
    CPen* pOldPen = pDC->SelectObject(&m_penDrag);
    const CRect& rect = m_rectDrag;
    if (IsHorizontalBar())
    {
        const int x = rect.left + rect.Width() / 2;
        for (int i = 0; i < 2; i++)
        {
            pDC->MoveTo(x + i - 1, rect.top);
            pDC->LineTo(x + i - 1, rect.bottom);
            pDC->MoveTo(rect.left + i, rect.top + i);
            pDC->LineTo(rect.right - i, rect.top + i);
            pDC->MoveTo(rect.left + i, rect.bottom - i - 1);
            pDC->LineTo(rect.right - i, rect.bottom - i - 1);
        }
    }
    else
    {
        const int y = rect.top + rect.Height() / 2;
        for (int i = 0; i < 2; i++)
        {
            pDC->MoveTo(rect.left, y + i - 1);
            pDC->LineTo(rect.right, y + i - 1);
            pDC->MoveTo(rect.left + i, rect.top + i);
            pDC->LineTo(rect.left + i, rect.bottom - i);
            pDC->MoveTo(rect.right - i - 1, rect.top + i);
            pDC->LineTo(rect.right - i - 1, rect.bottom - i);
        }
    }
    pDC->SelectObject(pOldPen);
}

// ---- repainting single buttons ----

CRect CKVXPToolBar::GetButtonPaintRectAt(int iIndex) const
{
    CKVXPToolbarButton* pButton = GetButtonAt(iIndex);
    if (pButton == nullptr)
        return CRect(0, 0, 0, 0);
    CRect rect = pButton->GetInvalidateRect();
    const CSize sizeCorner =
        CKVXPVisualManager::GetCurrent()->GetControlCornerSize(const_cast<CKVXPToolBar*>(this));
    if (sizeCorner != CSize(0, 0))
        rect.InflateRect(sizeCorner);
    return rect;
}

CKVXPToolbarButton* CKVXPToolBar::InvalidateButton(int iIndex)
{
    CKVXPToolbarButton* pButton = GetButtonAt(iIndex);
    if (pButton == nullptr)
        return nullptr;
    if (m_hWnd != nullptr)
        InvalidateRect(GetButtonPaintRectAt(iIndex), TRUE);
    pButton->RedrawControl();
    return pButton;
}

void CKVXPToolBar::RedrawCustomizeButton()
{
    // Only the chevron button's own area is repainted; a bar without one has none.
    if (m_pCustomizeButton == nullptr || m_hWnd == nullptr)
        return;
}

// ---- window region and looks ----

void CKVXPToolBar::UpdateWindowRegion()
{
    if (m_hWnd == nullptr)
        return;
    if (m_bRoundedCorners && IsDocked() && !IsFloating())
    {
        CRect rectWnd;
        GetWindowRect(rectWnd);
        HRGN hRgn = ::CreateRoundRectRgn(0, 0, rectWnd.Width() + 1, rectWnd.Height() + 1, 4, 4);
        if (hRgn != nullptr && ::SetWindowRgn(m_hWnd, hRgn, TRUE) == 0)
            ::DeleteObject(hRgn);
        return;
    }
    // Removing a region that is not there would only repaint the bar.
    HRGN hRgnOld = ::CreateRectRgn(0, 0, 0, 0);
    const int nKind = hRgnOld != nullptr ? ::GetWindowRgn(m_hWnd, hRgnOld) : ERROR;
    if (hRgnOld != nullptr)
        ::DeleteObject(hRgnOld);
    if (nKind != ERROR)
        ::SetWindowRgn(m_hWnd, nullptr, TRUE);
}

void CKVXPToolBar::ApplyVisualTheme()
{
    m_bRoundedCorners = CKVXPVisualManager::GetCurrent()->HasToolbarRoundedCorners(this);
    UpdateWindowRegion();
    if (m_hWnd != nullptr && !m_bLocked && !IsTabbed())
        RecalcDockSiteLayout();
    ReloadImages();
    m_penDrag.DeleteObject();
    m_penDrag.CreatePen(PS_SOLID, 1, GetGlobalData()->m_clrBarText);
}

void CKVXPToolBar::ReloadImages()
{
    for (CKVXPImageStrip* pImages : {&m_Images, &m_ColdImages, &m_DisabledImages, &m_LargeImages,
                                     &m_LargeColdImages, &m_LargeDisabledImages, &m_MenuImages,
                                     &m_DisabledMenuImages, &s_Images, &s_ColdImages, &s_DisabledImages,
                                     &s_LargeImages, &s_LargeColdImages, &s_LargeDisabledImages, &s_MenuImages,
                                     &s_DisabledMenuImages})
        pImages->ReloadImages();
}

BOOL AFXAPI CKVXPToolBar::SetUserImages(CKVXPImageStrip* pUserImages, BOOL bAdaptSize)
{
    if (pUserImages == nullptr || pUserImages->GetImageWell() == nullptr)
        return FALSE;

    if (pUserImages->m_sizeImage != s_sizeImage)
    {
        if (!bAdaptSize)
            return FALSE;
        if (s_bNoDpiScaling)
        {
            BITMAP bmp = {};
            ::GetObjectW(pUserImages->GetImageWell(), sizeof(bmp), &bmp);
            const int cy = bmp.bmHeight;
            pUserImages->m_sizeImage = CSize(cy == 15 ? 16 : cy, cy);
        }
        else
        {
            pUserImages->m_sizeImage = s_sizeImage;
        }
    }

    s_pUserImages = pUserImages;
    s_UserImagesScaled.Clear();
    const double dblScale = GetUtilities()->GetDpiScale(nullptr);
    if (dblScale != 1.0 && !GetGlobalData()->IsPerMonitorDpiAwareV2())
    {
        pUserImages->CopyTo(s_UserImagesScaled);
        if (s_UserImagesScaled.IsColorConversionChanged())
            s_UserImagesScaled.ReloadImages();
        s_UserImagesScaled.DeleteDerivedBitmaps();
        s_UserImagesScaled.Scale(dblScale);
    }
    return TRUE;
}

// ---- messages ----

BOOL CKVXPToolBar::OnEraseBkgnd(CDC* /*pDC*/)
{
    return TRUE;
}

HBRUSH CKVXPToolBar::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    const HBRUSH hbrDefault = CKVXPBaseToolBar::OnCtlColor(pDC, pWnd, nCtlColor);
    const HWND hWndCtl = AfxGetSafeHwnd(pWnd);
    if (hWndCtl == nullptr)
        return hbrDefault;
    if (!CKVXPVisualManager::GetCurrent()->OverridesControlColors() && !(IsBarCustomizing() && !m_bLocked))
        return hbrDefault;

    for (POSITION pos = m_lstButtons.GetHeadPosition(); pos != nullptr;)
    {
        CKVXPToolbarButton* pButton = static_cast<CKVXPToolbarButton*>(m_lstButtons.GetNext(pos));
        if (pButton == nullptr || !pButton->OwnsWindow(hWndCtl))
            continue;
        if (const HBRUSH hbr = pButton->HandleCtlColor(pDC, nCtlColor); hbr != nullptr)
            return hbr;
    }
    return hbrDefault;
}

void CKVXPToolBar::OnSysColorChange()
{
    CKVXPGlobalData* pData = GetGlobalData();
    if (pData->m_bSuppressSysColorChange)
        return;
    const BOOL bHighContrast = pData->m_bBlackHighContrast || pData->m_bWhiteHighContrast;
    pData->UpdateSysColors();
    CKVXPVisualManager::GetCurrent()->RefreshSystemColors();
    ReloadImages();
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);

    if (bHighContrast != (pData->m_bBlackHighContrast || pData->m_bWhiteHighContrast))
    {
        CFrameWnd* pFrame = GetTopLevelFrame();
        if (pFrame != nullptr && pFrame->GetSafeHwnd() != nullptr)
        {
            pFrame->RecalcLayout();
            pFrame->SendMessageW(KVXM_CHANGEVISUALMANAGER);
        }
    }
}

#include "mfc/mfc.h"

#include "themes/VisualManager.h"

#include "core/ColorValues.h"
#include "core/CommandManager.h"
#include "core/GlobalData.h"
#include "core/Utilities.h"
#include "themes/DrawHelper.h"
#include "themes/GdiScopes.h"
#include "resources/library/LibraryResources.h"
#include "themes/ImageStrip.h"
#include "toolbars/LibraryResourceScope.h"

#include <climits>

namespace
{
constexpr int kBadgeSize = 18;
constexpr int kSmallBadgeSize = 12;
constexpr COLORREF kBadgeRed = RGB(237, 32, 36);
constexpr UINT kBadgeTextFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE;

CWnd* BadgeScaleWnd()
{
    return AfxGetMainWnd();
}

int ScaleForMainWnd(int nValue)
{
    return GetUtilities()->ScaleByDpi(nValue, BadgeScaleWnd());
}

// The digit strip: image 0 is the empty badge, images 1 to 10 carry their digits (10 standing for "more").
CKVXPImageStrip* CreateBadgeStrip(COLORREF clr)
{
    auto* pStrip = new CKVXPImageStrip;
    pStrip->m_sizeImage = CSize(kSmallBadgeSize, kSmallBadgeSize);
    pStrip->m_sizeImageOriginal = pStrip->m_sizeImage;
    {
        CKVXPLibraryResourceScope scope;
        if (!pStrip->Load(IDB_KVXP_BADGES, CKVXPLibraryResourceScope::GetLibraryModule()) ||
            pStrip->GetCount() == 0)
        {
            delete pStrip;
            return nullptr;
        }
    }
    pStrip->RecolorImages(RGB(0, 0, 0), clr);
    const double dblScale = GetUtilities()->GetDpiScale(BadgeScaleWnd());
    if (dblScale != 1.0)
        pStrip->Scale(dblScale);
    if (GetGlobalData()->m_bRightToLeft)
        pStrip->MirrorImages();
    return pStrip;
}

void DrawBadgeText(CDC* pDC, CRect rect, const CString& strText, COLORREF clrText)
{
    CKVXPFontScope font(pDC, GetUtilities()->GetRegularFont(BadgeScaleWnd()), clrText, TRUE);
    CString str(strText);
    pDC->DrawText(str, &rect, kBadgeTextFormat);
}

// The drawn form: a rounded rectangle in the badge colour with the number over it.
void DrawRoundBadge(CDC* pDC, CRect rect, int nNumber, COLORREF clrFill, COLORREF clrText)
{
    {
        CKVXPBrushScope brush(pDC, clrFill);
        CKVXPPenScope pen(pDC, clrFill);
        const int nCorner = rect.Height() / 3;
        pDC->RoundRect(rect, CPoint(nCorner, nCorner));
    }
    CString strNumber;
    strNumber.Format(L"%d", nNumber);
    DrawBadgeText(pDC, rect, strNumber, clrText);
}
}  // namespace

COLORREF CKVXPVisualManager::FillCustomizeListItem(CDC* pDC, CRect rect, BOOL bSelected)
{
    CKVXPGlobalData* pData = GetGlobalData();
    if (AfxGetSafeHdc(pDC) == nullptr)
        return pData->m_clrWindowText;

    if (!bSelected)
    {
        pDC->FillRect(rect, &pData->m_brWindow);
        return pData->m_clrWindowText;
    }

    pDC->FillRect(rect, &pData->m_brHilite);
    CRect rectFrame = rect;
    rectFrame.DeflateRect(1, 1);
    rectFrame.right--;
    rectFrame.bottom--;
    pDC->PatBlt(rectFrame.left, rectFrame.top + 1, 1, rectFrame.Height() - 1, PATINVERT);
    pDC->PatBlt(rectFrame.left, rectFrame.top, rectFrame.Width(), 1, PATINVERT);
    pDC->PatBlt(rectFrame.right, rectFrame.top, 1, rectFrame.Height(), PATINVERT);
    pDC->PatBlt(rectFrame.left + 1, rectFrame.bottom, rectFrame.Width(), 1, PATINVERT);
    return pData->m_clrTextHilite;
}

CSize CKVXPVisualManager::GetBadgeSize(const CSize& sizeOwner)
{
    const int nBadge = ScaleForMainWnd(kBadgeSize);
    // The full badge only where it leaves a third of the owner free in both directions.
    if (nBadge * 3 < sizeOwner.cx * 2 && nBadge * 3 < sizeOwner.cy * 2)
        return CSize(nBadge, nBadge);
    const int nSmall = ScaleForMainWnd(kSmallBadgeSize);
    return CSize(nSmall, nSmall);
}

void CKVXPVisualManager::DrawBadge(CDC* pDC, CRect rect, int nNumber, COLORREF clr)
{
    if (AfxGetSafeHdc(pDC) == nullptr || nNumber < 1)
        return;

    const int nReference = ScaleForMainWnd(kBadgeSize);
    const BOOL bFitsReference = rect.Width() >= nReference && rect.Height() >= nReference;
    COLORREF clrBadge = clr == kAutoColor ? kBadgeRed : clr;
    COLORREF clrText = RGB(255, 255, 255);
    if (clr != kAutoColor)
    {
        const COLORREF clrGray = CKVXPDrawHelper::GrayForBackground(clr, clr, 1.0);
        clrText = clrGray == static_cast<COLORREF>(-1) ? RGB(255, 255, 255) : clrGray;
    }

    if (nNumber > 99 && nNumber <= GetCommandManager()->m_nMaxBadgeNumber && bFitsReference)
    {
        DrawRoundBadge(pDC, rect, nNumber, clrBadge, clrText);
        return;
    }

    CKVXPImageStrip* pStrip = nullptr;
    if (clr == kAutoColor)
    {
        if (m_pBadgeImages == nullptr)
            m_pBadgeImages = CreateBadgeStrip(kBadgeRed);
        pStrip = m_pBadgeImages;
    }
    else
    {
        COLORREF clrUsed = clr;
        if (CKVXPDrawHelper::IsVeryLightColor(clrUsed))
            clrUsed = CKVXPDrawHelper::DarkenColor(clrUsed, 0.5, FALSE);
        if (m_pBadgeImagesColored == nullptr || m_clrBadgeImages != clr)
        {
            DeleteStrip(m_pBadgeImagesColored);
            m_pBadgeImagesColored = CreateBadgeStrip(clrUsed);
            m_clrBadgeImages = clr;
        }
        pStrip = m_pBadgeImagesColored;
        clrBadge = clrUsed;
        const COLORREF clrGray = CKVXPDrawHelper::GrayForBackground(clrUsed, clrUsed, 1.0);
        clrText = clrGray == static_cast<COLORREF>(-1) ? RGB(255, 255, 255) : clrGray;
    }

    // Without the badge images the drawn form stands in, so a badge never disappears.
    if (pStrip == nullptr)
    {
        DrawRoundBadge(pDC, rect, nNumber, clrBadge, clrText);
        return;
    }

    const int nOne = ScaleForMainWnd(1);
    if (bFitsReference)
    {
        CRect rectBadge;
        GetUtilities()->AlignRectInRect(&rectBadge, rect, CSize(nReference, nReference), 6, 6, FALSE);
        rectBadge.DeflateRect(nOne, nOne);
        pStrip->DrawAligned(pDC, rectBadge, 0, -1, -1, CRect(0, 0, 0, 0), 255);
        if (nNumber != INT_MAX)
        {
            CString strText;
            if (nNumber >= 100)
                strText = L"...";
            else
                strText.Format(L"%d", nNumber);
            DrawBadgeText(pDC, rectBadge, strText, clrText);
        }
        return;
    }

    rect.DeflateRect(nOne, nOne);
    int iImage = nNumber == INT_MAX ? 0 : nNumber;
    if (iImage > 10)
        iImage = 10;
    const CSize sizeImage = pStrip->m_sizeImage;
    const BOOL bStretch = rect.Width() < sizeImage.cx || rect.Height() < sizeImage.cy ||
                          pStrip->GetScale() != GetUtilities()->GetDpiScale(BadgeScaleWnd());
    if (bStretch)
        pStrip->DrawAligned(pDC, rect, iImage, -1, -1, CRect(0, 0, 0, 0), 255);
    else
        pStrip->DrawAligned(pDC, rect, iImage, 1, 1, CRect(0, 0, 0, 0), 255);
}

BOOL CKVXPVisualManager::DrawTextOnGlass(CDC* pDC, CString strText, CRect rect, DWORD dwFlags, int nGlowSize,
                                         COLORREF clrText)
{
    if (AfxGetSafeHdc(pDC) == nullptr)
        return FALSE;
    const COLORREF clrOld = pDC->SetTextColor(RGB(0, 0, 0));
    const BOOL bResult =
        GetGlobalData()->DrawThemeTextEx(m_hThemeButton, pDC, 0, 0, strText, rect, dwFlags, nGlowSize, clrText);
    pDC->SetTextColor(clrOld);
    return bResult;
}

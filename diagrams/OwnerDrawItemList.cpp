#include "diagrams/OwnerDrawItemList.h"

#include <algorithm>
#include <cmath>

#include "core/Utilities.h"
#include "themes/GdiScopes.h"

namespace
{
constexpr UINT kCaptionFormat = DT_SINGLELINE | DT_NOPREFIX | DT_LEFT | DT_TOP;
constexpr UINT kLineFormat = DT_SINGLELINE | DT_NOPREFIX | DT_LEFT | DT_TOP | DT_EXPANDTABS;
}

int CKVXPOwnerDrawItemList::AddItem(LPCWSTR lpszCaption, int nImage, std::initializer_list<LPCWSTR> lines)
{
    auto* pItem = new CKVXPOwnerDrawItem;
    pItem->m_strCaption = lpszCaption;
    pItem->m_nImage = nImage;
    for (LPCWSTR lpszLine : lines)
        pItem->m_arLines.Add(lpszLine);
    return (int)m_arItems.Add(pItem);
}

void CKVXPOwnerDrawItemList::RemoveAll()
{
    for (INT_PTR i = 0; i < m_arItems.GetSize(); ++i)
        delete m_arItems[i];
    m_arItems.RemoveAll();
}

CSize CKVXPOwnerDrawItemList::GetImageSize() const
{
    return m_images.GetCount() > 0 ? m_images.m_sizeImage : CSize(0, 0);
}

CSize CKVXPOwnerDrawItemList::MeasureItem(CDC* pDC, int nIndex)
{
    const CKVXPOwnerDrawItem* pItem = GetItem(nIndex);
    if (pItem == nullptr || pDC == nullptr)
        return CSize(0, 0);
    const int nMargin = m_owner.GetItemListMargin();
    const int nSpacing = (int)std::lround(m_owner.GetItemListSpacing());
    const CSize sizeImage = GetImageSize();
    const CSize sizeText = DrawTextBlock(pDC, *pItem, CRect(0, 0, 0, 0), TRUE);
    return CSize(2 * nMargin + sizeImage.cx + nSpacing + sizeText.cx,
                 2 * nMargin + std::max(sizeImage.cy, sizeText.cy));
}

void CKVXPOwnerDrawItemList::DrawItem(CDC* pDC, const CRect& rect, int nIndex, BOOL bFull)
{
    const CKVXPOwnerDrawItem* pItem = GetItem(nIndex);
    if (pItem == nullptr || pDC == nullptr)
        return;
    const int nBkMode = pDC->SetBkMode(TRANSPARENT);
    if (bFull)
        DrawFull(pDC, rect, *pItem);
    else
        DrawCompact(pDC, rect, *pItem);
    pDC->SetBkMode(nBkMode);
}

void CKVXPOwnerDrawItemList::DrawImage(CDC* pDC, const CRect& rect, int nImage)
{
    if (nImage < 0 || nImage >= m_images.GetCount() || rect.IsRectEmpty())
        return;
    // Alignment 3 stretches the image over the whole rectangle.
    m_images.DrawAligned(pDC, rect, nImage, 3, 3);
}

CSize CKVXPOwnerDrawItemList::DrawTextBlock(CDC* pDC, const CKVXPOwnerDrawItem& item, CRect rect, BOOL bMeasure)
{
    CKVXPUtilities* pUtil = GetUtilities();
    CWnd* pWnd = m_owner.GetItemListWnd();
    CSize sizeBlock(0, 0);
    auto drawLine = [&](const CString& strText, CFont* pFont, UINT nFormat)
    {
        CKVXPFontScope font(pDC, pFont);
        CRect rectLine(rect.left, rect.top + sizeBlock.cy, rect.right, rect.bottom);
        CRect rectCalc(0, 0, 0, 0);
        pDC->DrawText(strText, &rectCalc, nFormat | DT_CALCRECT);
        if (!bMeasure)
            pDC->DrawText(strText, &rectLine, nFormat | DT_END_ELLIPSIS);
        sizeBlock.cx = std::max(sizeBlock.cx, (LONG)rectCalc.Width());
        sizeBlock.cy += rectCalc.Height();
    };
    drawLine(item.m_strCaption, pUtil->GetCaptionFont(pWnd), kCaptionFormat);
    for (INT_PTR i = 0; i < item.m_arLines.GetSize(); ++i)
        drawLine(item.m_arLines[i], pUtil->GetRegularFont(pWnd), kLineFormat);
    return sizeBlock;
}

void CKVXPOwnerDrawItemList::DrawFull(CDC* pDC, const CRect& rect, const CKVXPOwnerDrawItem& item)
{
    CRect rectCard = rect;
    const int nMargin = m_owner.GetItemListMargin();
    rectCard.DeflateRect(nMargin, nMargin);
    const CSize sizeImage = GetImageSize();
    DrawImage(pDC, CRect(rectCard.TopLeft(), sizeImage), item.m_nImage);

    CRect rectText = rectCard;
    rectText.left += sizeImage.cx + (int)std::lround(m_owner.GetItemListSpacing());
    DrawTextBlock(pDC, item, rectText, FALSE);
}

void CKVXPOwnerDrawItemList::DrawCompact(CDC* pDC, const CRect& rect, const CKVXPOwnerDrawItem& item)
{
    const int nSide = rect.Height();
    DrawImage(pDC, CRect(rect.left, rect.top, rect.left + nSide, rect.bottom), item.m_nImage);

    CRect rectText = rect;
    rectText.left += nSide + m_owner.GetItemListMargin();
    CKVXPFontScope font(pDC, GetUtilities()->GetRegularFont(m_owner.GetItemListWnd()));
    pDC->DrawText(item.m_strCaption, &rectText, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_LEFT | DT_END_ELLIPSIS);
}

#include "docking/AutoHideButton.h"

#include <algorithm>

#include "core/Accessibility.h"
#include "core/GlobalData.h"
#include "core/LocalizationManager.h"
#include "core/Utilities.h"
#include "docking/AutoHideDockBar.h"
#include "docking/AutoHideToolBar.h"
#include "docking/DockBarRow.h"
#include "docking/DockingControlBar.h"
#include "themes/GdiScopes.h"
#include "themes/VisualManager.h"

IMPLEMENT_DYNCREATE(CKVXPAutoHideButton, CObject)

int CKVXPAutoHideButton::m_nBorderSize = 1;
int CKVXPAutoHideButton::m_nMarginSize = 2;
int CKVXPAutoHideButton::m_nTextMargin = 2;
int CKVXPAutoHideButton::m_nOverlappedTextMargin = 10;
int CKVXPAutoHideButton::m_nTextSizeNoIcon = 0;
BOOL CKVXPAutoHideButton::m_bOverlappingTabs = TRUE;

namespace
{
// The pane's caption text as the section-8 translation gives it.
constexpr int kTextSection = 8;
} // namespace

CKVXPAutoHideButton::CKVXPAutoHideButton()
    : m_dwAlignment(0), m_bVisible(FALSE), m_bHighlighted(FALSE), m_pParentBar(nullptr), m_pAutoHideWindow(nullptr)
{
    m_rect.SetRectEmpty();
}

CKVXPAutoHideButton::~CKVXPAutoHideButton() = default;

BOOL CKVXPAutoHideButton::Create(CKVXPAutoHideToolBar* pParentBar, CKVXPDockingControlBar* pAutoHideWnd,
                                 DWORD dwAlignment)
{
    m_pParentBar = pParentBar;
    m_pAutoHideWindow = pAutoHideWnd;
    m_dwAlignment = dwAlignment;
    if (pAutoHideWnd != nullptr)
    {
        pAutoHideWnd->SetAutoHideParents(pParentBar, this);
    }
    const CSize size = GetSize();
    m_rect.SetRect(0, 0, size.cx, size.cy);
    m_bVisible = TRUE;
    return TRUE;
}

BOOL CKVXPAutoHideButton::IsGroupedStyle() const
{
    return CKVXPVisualManager::GetCurrent()->GetAutoHideBarsOption() || m_bOverlappingTabs;
}

CString CKVXPAutoHideButton::GetButtonText() const
{
    CString strText;
    if (AfxGetSafeHwnd(m_pAutoHideWindow) == nullptr)
    {
        return strText;
    }
    m_pAutoHideWindow->GetWindowText(strText);
    CKVXPLocalizationContext context;
    context.nID = static_cast<UINT>(m_pAutoHideWindow->GetDlgCtrlID());
    context.pOwner = m_pAutoHideWindow;
    GetLocalizationManager()->TranslateText(strText, kTextSection, &context, TRUE);
    if (CKVXPVisualManager::GetCurrent()->UsesFlatTabbedBars())
    {
        strText.MakeUpper();
    }
    return strText;
}

CSize CKVXPAutoHideButton::GetTextSize() const
{
    if (m_pAutoHideWindow == nullptr || AfxGetSafeHwnd(m_pParentBar) == nullptr)
    {
        return CSize(0, 0);
    }
    const CString strText = GetButtonText();
    const BOOL bHorz = IsHorizontal();

    CWindowDC dc(m_pParentBar);
    CFont* pFont = bHorz ? GetUtilities()->GetRegularFont(m_pAutoHideWindow, TRUE)
                         : GetUtilities()->GetVerticalFont(m_pAutoHideWindow);
    CFont* pOldFont = pFont != nullptr ? dc.SelectObject(pFont) : nullptr;
    SIZE sizeExtent = {0, 0};
    ::GetTextExtentPoint32W(dc.GetSafeHdc(), strText, strText.GetLength(), &sizeExtent);
    if (pOldFont != nullptr)
    {
        dc.SelectObject(pOldFont);
    }

    CSize size = bHorz ? CSize(sizeExtent.cx + m_nMarginSize, sizeExtent.cy + m_nMarginSize)
                       : CSize(sizeExtent.cy + m_nMarginSize, sizeExtent.cx + m_nMarginSize);
    if (!m_pParentBar->IsActiveInGroup() && m_bOverlappingTabs)
    {
        (bHorz ? size.cx : size.cy) = 0;
    }
    return size;
}

CSize CKVXPAutoHideButton::GetSize(BOOL bRecalc) const
{
    const int nStart = m_nMarginSize + 2 * m_nBorderSize;
    CSize size(nStart, nStart);
    if (m_pAutoHideWindow == nullptr)
    {
        return size;
    }
    const BOOL bGrouped = IsGroupedStyle();
    const int nTextGap = bGrouped ? m_nOverlappedTextMargin : m_nTextMargin;
    const BOOL bHorz = IsHorizontal();
    HICON hIcon = m_pAutoHideWindow->GetBarIcon(FALSE);
    const CSize sizeText = GetTextSize();

    CSize sizeImage(0, 0);
    if (hIcon != nullptr || bGrouped)
    {
        CSize sizeIcon(0, 0);
        if (hIcon != nullptr)
        {
            GetUtilities()->GetIconSize(&sizeIcon, hIcon);
        }
        const CSize sizeDefault = GetUtilities()->GetDefaultImageSize(m_pAutoHideWindow);
        sizeImage = CSize(std::max<int>(sizeIcon.cx, sizeDefault.cx), std::max<int>(sizeIcon.cy, sizeDefault.cy));
    }

    int nGap = 0;
    if (!bGrouped && hIcon == nullptr)
    {
        nGap = m_nMarginSize + m_nTextSizeNoIcon;
    }
    else if ((bHorz ? sizeText.cx : sizeText.cy) > 0)
    {
        nGap = (bHorz ? sizeImage.cx : sizeImage.cy) + nTextGap;
    }
    else if (hIcon != nullptr)
    {
        nGap = m_nMarginSize + 1;
    }
    else
    {
        nGap = m_nMarginSize + m_nTextSizeNoIcon;
    }

    const int nExtra = GetUtilities()->ScaleByDpi(CKVXPVisualManager::GetCurrent()->GetAutoHideButtonMargin(),
                                                  m_pAutoHideWindow);
    if (bHorz)
    {
        size.cx += sizeText.cx + (bGrouped ? sizeImage.cx : 0) + nGap;
        size.cy += nExtra + std::max<int>(sizeText.cy, sizeImage.cy);
    }
    else
    {
        size.cx += nExtra + std::max<int>(sizeText.cx, sizeImage.cx);
        size.cy += sizeText.cy + (bGrouped ? sizeImage.cy : 0) + nGap;
    }

    if (!bRecalc && m_pParentBar != nullptr && m_pParentBar->GetDockBarRow() != nullptr)
    {
        const int nRowThickness =
            m_pParentBar->GetDockBarRow()->GetMaxBarExtent(TRUE) - CKVXPAutoHideDockBar::m_nExtraSpace;
        LONG& nThickness = bHorz ? size.cy : size.cx;
        if (nRowThickness >= nThickness)
        {
            nThickness = nRowThickness;
        }
    }
    return size;
}

void CKVXPAutoHideButton::ShowAttachedWindow(BOOL bShow)
{
    if (AfxGetSafeHwnd(m_pAutoHideWindow) == nullptr)
    {
        return;
    }
    const BOOL bVisible = (m_pAutoHideWindow->GetStyle() & WS_VISIBLE) != 0;
    if (bVisible != (bShow != FALSE))
    {
        m_pAutoHideWindow->StartSliding(bShow, TRUE);
    }
    if (AfxGetSafeHwnd(m_pParentBar) != nullptr)
    {
        m_pParentBar->SetActiveInGroup(bShow);
    }
}

void CKVXPAutoHideButton::UnsetAutoHideMode(CKVXPDockingControlBar* pFirstBarInGroup)
{
    if (m_pAutoHideWindow != nullptr)
    {
        m_pAutoHideWindow->UnsetAutoHideMode(pFirstBarInGroup);
    }
}

void CKVXPAutoHideButton::OnFillBackground(CDC* pDC, CRect rect)
{
    CKVXPVisualManager::GetCurrent()->FillAutoHideButton(pDC, rect, this);
}

void CKVXPAutoHideButton::OnDrawBorder(CDC* pDC, CRect rectBounds, CRect rectBorderSize)
{
    CKVXPVisualManager::GetCurrent()->DrawAutoHideButtonBorder(pDC, rectBounds, rectBorderSize, this);
}

void CKVXPAutoHideButton::OnDraw(CDC* pDC)
{
    const BOOL bGrouped = IsGroupedStyle();
    const BOOL bHorz = IsHorizontal();
    const int nTextGap = bGrouped ? (bHorz ? 5 : 7) : m_nTextMargin;
    const CSize size = GetSize(FALSE);
    CRect rect(0, 0, size.cx, size.cy);

    // The edge that touches the frame edge has no border.
    const int b = m_nBorderSize;
    CRect rectBorder(b, 0, b, b);
    switch (m_dwAlignment & CBRS_ALIGN_ANY)
    {
    case CBRS_ALIGN_LEFT:
        rectBorder.SetRect(0, b, b, b);
        break;
    case CBRS_ALIGN_RIGHT:
        rectBorder.SetRect(b, b, 0, b);
        break;
    case CBRS_ALIGN_BOTTOM:
        rectBorder.SetRect(b, b, b, 0);
        break;
    default:
        break;
    }

    if (bGrouped && m_pParentBar != nullptr && !m_pParentBar->IsFirstInGroup())
    {
        CRect rectJoin = rect;
        if (bHorz)
        {
            rectJoin.OffsetRect(-(rect.Width() - rect.Height() / 2), 0);
        }
        else
        {
            rectJoin.OffsetRect(0, -(rect.Height() - rect.Width() / 2));
        }
        OnFillBackground(pDC, rectJoin);
        OnDrawBorder(pDC, rectJoin, rectBorder);
    }

    OnFillBackground(pDC, rect);
    OnDrawBorder(pDC, rect, rectBorder);
    if (AfxGetSafeHwnd(m_pAutoHideWindow) == nullptr)
    {
        return;
    }

    CRect rectContent = rect;
    if (!bGrouped)
    {
        rectContent.left += rectBorder.left;
        rectContent.top += rectBorder.top;
        rectContent.right -= rectBorder.right;
        rectContent.bottom -= rectBorder.bottom;
    }
    rectContent.DeflateRect(m_nMarginSize, m_nMarginSize);
    const int nExtra = GetUtilities()->ScaleByDpi(CKVXPVisualManager::GetCurrent()->GetAutoHideButtonMargin(),
                                                  m_pAutoHideWindow);
    if (nExtra > 0)
    {
        switch (m_dwAlignment & CBRS_ALIGN_ANY)
        {
        case CBRS_ALIGN_LEFT:
            rectContent.left += nExtra;
            break;
        case CBRS_ALIGN_TOP:
            rectContent.top += nExtra;
            break;
        case CBRS_ALIGN_RIGHT:
            rectContent.right -= nExtra;
            break;
        case CBRS_ALIGN_BOTTOM:
            rectContent.bottom -= nExtra;
            break;
        default:
            break;
        }
    }

    HICON hIcon = m_pAutoHideWindow->GetBarIcon(FALSE);
    if (hIcon != nullptr || bGrouped)
    {
        CSize sizeIcon(0, 0);
        if (hIcon != nullptr)
        {
            GetUtilities()->GetIconSize(&sizeIcon, hIcon);
        }
        const CSize sizeDefault = GetUtilities()->GetDefaultImageSize(m_pAutoHideWindow);
        const CSize sizeImage(std::max<int>(sizeIcon.cx, sizeDefault.cx), std::max<int>(sizeIcon.cy, sizeDefault.cy));
        CPoint ptImage = rectContent.TopLeft();
        int nAlong = 0;
        if (bHorz)
        {
            ptImage.y = rectContent.top + (rectContent.Height() - sizeImage.cy) / 2;
        }
        else
        {
            ptImage.x = rectContent.left + (rectContent.Width() - sizeImage.cx) / 2;
        }
        if (bGrouped && !m_bOverlappingTabs)
        {
            nAlong = (bHorz ? rectContent.Height() : rectContent.Width()) / 2 + 1;
            (bHorz ? ptImage.x : ptImage.y) += nAlong;
        }
        if (hIcon != nullptr)
        {
            ::DrawIconEx(pDC->GetSafeHdc(), ptImage.x, ptImage.y, hIcon, sizeImage.cx, sizeImage.cy, 0, nullptr,
                         GetUtilities()->GetDrawIconFlags(m_pAutoHideWindow));
        }
        if (bHorz)
        {
            rectContent.left += nAlong + sizeImage.cx + nTextGap;
        }
        else
        {
            rectContent.top += nAlong + sizeImage.cy + nTextGap;
        }
    }
    else if (bHorz)
    {
        rectContent.left += m_nMarginSize;
    }
    else
    {
        rectContent.top += m_nMarginSize;
    }

    const CString strText = GetButtonText();
    const BOOL bShowText = m_pParentBar == nullptr || m_pParentBar->IsActiveInGroup() || !m_bOverlappingTabs;
    if (strText.IsEmpty() || !bShowText)
    {
        return;
    }
    CFont* pFont = bHorz ? GetUtilities()->GetRegularFont(m_pAutoHideWindow, TRUE)
                         : GetUtilities()->GetVerticalFont(m_pAutoHideWindow);
    CFont* pOldFont = pFont != nullptr ? pDC->SelectObject(pFont) : nullptr;
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF clrOld = pDC->SetTextColor(CKVXPVisualManager::GetCurrent()->GetAutoHideButtonTextColor(this));
    if (bHorz)
    {
        pDC->DrawText(strText, rectContent, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    else
    {
        TEXTMETRIC tm = {};
        pDC->GetTextMetrics(&tm);
        CRect rectText = rectContent;
        rectText.left = rectContent.right - (rectContent.Width() - tm.tmHeight + 1) / 2;
        rectText.top = rectContent.top;
        pDC->DrawText(strText, rectText, DT_SINGLELINE | DT_NOCLIP);
    }
    pDC->SetTextColor(clrOld);
    pDC->SetBkMode(nOldMode);
    if (pOldFont != nullptr)
    {
        pDC->SelectObject(pOldFont);
    }
}

void CKVXPAutoHideButton::SetAccessibilityData(CKVXPAccessibilityData& data)
{
    data.Clear();
    data.m_strItemName = GetButtonText();
    data.m_strItemAction = L"Press";
    data.m_nItemRole = ROLE_SYSTEM_PUSHBUTTON;
    data.m_dwItemState = !m_bVisible ? STATE_SYSTEM_INVISIBLE : (m_bHighlighted ? STATE_SYSTEM_HOTTRACKED : 0);
    if (AfxGetSafeHwnd(m_pParentBar) != nullptr)
    {
        CRect rect = m_rect;
        m_pParentBar->ClientToScreen(&rect);
        data.m_rectItem = rect;
    }
}

#include "mfc/mfc.h"

// Tab windows of the tabbed panes (tabbing).
#include "core/GlobalData.h"
#include "core/Utilities.h"
#include "docking/BaseTabWnd.h"
#include "themes/DrawHelper.h"
#include "themes/VisualManager.h"

void CKVXPVisualManager::FillTabsAreaBackground(CDC* pDC, CRect rect, CKVXPBaseTabWnd* /*pTabWnd*/)
{
    pDC->FillRect(rect, &GetGlobalData()->m_brBarFace);
}

void CKVXPVisualManager::DrawTab(CDC* pDC, CRect rectTab, int iTab, BOOL bIsActive, CKVXPBaseTabWnd* pTabWnd)
{
    const COLORREF clrTab = pTabWnd->GetTabBackColor(iTab);
    const BOOL bTop = pTabWnd->GetLocation() == 1;
    CKVXPGlobalData* pData = GetGlobalData();
    CRect rectContent = rectTab;

    if (!pTabWnd->IsTabStyle8() && !pTabWnd->IsTabStyle10())
    {
        COLORREF clrLight = pData->m_clrBarHilite;
        COLORREF clrShadow = pData->m_clrBarShadow;
        COLORREF clrDark = pData->m_clrBarDkShadow;
        if (IsDarkTheme())
        {
            clrLight = pData->m_clrBarDkShadow;
            clrShadow = pData->m_clrBarLight;
            clrDark = pData->m_clrBarHilite;
        }
        if (!bIsActive && clrTab != static_cast<COLORREF>(-1))
        {
            clrLight = CKVXPDrawHelper::ScaleColor(clrTab, 120);
            clrDark = CKVXPDrawHelper::ScaleColor(clrTab, 95);
            clrShadow = clrTab;
        }

        if (clrTab != static_cast<COLORREF>(-1) || m_bFillUncoloredTabs)
        {
            CRect rectFill = rectTab;
            rectFill.DeflateRect(1, 0);
            if (bTop)
                rectFill.top++;
            else
                rectFill.bottom--;
            CBrush br(clrTab == static_cast<COLORREF>(-1) ? pData->m_clrBtnFace : clrTab);
            FillTab(pDC, rectFill, &br, iTab, bIsActive, pTabWnd);
        }

        CPen penLight(PS_SOLID, 1, m_b3dTabs ? clrLight : clrShadow);
        CPen penShadow(PS_SOLID, 1, clrShadow);
        CPen penDark(PS_SOLID, 1, m_b3dTabs ? clrDark : clrShadow);
        CPen* pOldPen = pDC->SelectObject(&penDark);
        const int nStart = bIsActive ? rectTab.bottom : rectTab.bottom - 1;
        if (bTop)
        {
            pDC->MoveTo(rectTab.right, nStart);
            pDC->LineTo(rectTab.right, rectTab.top + 2);
            pDC->LineTo(rectTab.right - 2, rectTab.top);
            pDC->SelectObject(&penLight);
            pDC->LineTo(rectTab.left + 2, rectTab.top);
            pDC->LineTo(rectTab.left, rectTab.top + 2);
            pDC->LineTo(rectTab.left, rectTab.bottom);
            if (m_b3dTabs)
            {
                pDC->SelectObject(&penShadow);
                pDC->MoveTo(rectTab.right - 1, nStart);
                pDC->LineTo(rectTab.right - 1, rectTab.top + 1);
            }
        }
        else
        {
            pDC->SelectObject(&penLight);
            pDC->MoveTo(rectTab.left, rectTab.top);
            pDC->LineTo(rectTab.left, rectTab.bottom - 2);
            pDC->SelectObject(&penDark);
            pDC->LineTo(rectTab.left + 2, rectTab.bottom);
            pDC->LineTo(rectTab.right - 2, rectTab.bottom);
            pDC->LineTo(rectTab.right, rectTab.bottom - 2);
            pDC->LineTo(rectTab.right, rectTab.top - 1);
            if (m_b3dTabs)
            {
                pDC->SelectObject(&penShadow);
                pDC->MoveTo(rectTab.left + 3, rectTab.bottom - 1);
                pDC->LineTo(rectTab.right - 2, rectTab.bottom - 1);
                pDC->LineTo(rectTab.right - 1, rectTab.bottom - 2);
                pDC->LineTo(rectTab.right - 1, rectTab.top - 1);
            }
        }
        pDC->SelectObject(pOldPen);

        if (bIsActive)
        {
            // The active tab joins the page across the strip's edge.
            CRect rectJoin = rectTab;
            rectJoin.DeflateRect(1, 0);
            if (bTop)
            {
                rectJoin.top = rectTab.bottom;
                rectJoin.bottom = rectTab.bottom + 2;
            }
            else
            {
                rectJoin.bottom = rectTab.top;
                rectJoin.top = rectTab.top - 2;
            }
            COLORREF clrJoin = clrTab != static_cast<COLORREF>(-1) ? clrTab : GetTabWndBackColor(pTabWnd);
            if (clrJoin == static_cast<COLORREF>(-1))
            {
                pDC->FillRect(rectJoin, &pData->m_brWindow);
                m_clrCurrentTab = pData->m_clrWindow;
            }
            else
            {
                CBrush br(clrJoin);
                pDC->FillRect(rectJoin, &br);
                m_clrCurrentTab = clrJoin;
            }
        }
    }

    const COLORREF clrOwnText = pTabWnd->GetTabTextColor(iTab);
    COLORREF clrOldText = static_cast<COLORREF>(-1);
    if (clrOwnText != static_cast<COLORREF>(-1))
        clrOldText = pDC->SetTextColor(clrOwnText);
    DrawTabContent(pDC, rectContent, iTab, bIsActive, pTabWnd, static_cast<COLORREF>(-1));
    if (clrOldText != static_cast<COLORREF>(-1))
        pDC->SetTextColor(clrOldText);
}

void CKVXPVisualManager::FillTab(CDC* pDC, CRect rectFill, CBrush* pbrFill, int iTab, BOOL bIsActive,
                                 CKVXPBaseTabWnd* pTabWnd)
{
    if (pTabWnd->IsTabStyle8() || pTabWnd->IsTabStyle10())
        return;
    const BOOL bShapedStyle = pTabWnd->IsTabStyle4() || pTabWnd->IsTabStyle5() || pTabWnd->IsTabStyle6Or7();
    if (bShapedStyle && bIsActive && pTabWnd->GetTabBackColor(iTab) == static_cast<COLORREF>(-1) &&
        !GetGlobalData()->m_bBlackHighContrast && !GetGlobalData()->m_bWhiteHighContrast)
    {
        const COLORREF clr = GetTabWndBackColor(pTabWnd);
        if (clr == static_cast<COLORREF>(-1))
        {
            pDC->FillRect(rectFill, &GetGlobalData()->m_brWindow);
            m_clrCurrentTab = GetGlobalData()->m_clrWindow;
        }
        else
        {
            CBrush br(clr);
            pDC->FillRect(rectFill, &br);
            m_clrCurrentTab = clr;
        }
        return;
    }
    pDC->FillRect(rectFill, pbrFill);
    LOGBRUSH lb = {};
    if (pbrFill->GetLogBrush(&lb) != 0)
        m_clrCurrentTab = lb.lbColor;
}

void CKVXPVisualManager::DrawTabContent(CDC* pDC, CRect rectTab, int iTab, BOOL bIsActive, CKVXPBaseTabWnd* pTabWnd,
                                        COLORREF clrText)
{
    m_nCurrentTab = iTab;
    if (bIsActive && pTabWnd->GetActiveTabTextColor() != GetGlobalData()->m_clrWindowText)
        clrText = pTabWnd->GetActiveTabTextColor();

    CString strLabel;
    pTabWnd->GetTabLabel(iTab, strLabel);
    if (pTabWnd->IsUpperCaseLabels())
        strLabel.MakeUpper();
    const UINT uiPrefix = pTabWnd->IsNoPrefixLabels() ? DT_NOPREFIX : 0;

    if (pTabWnd->IsTabStyle1Or2())
    {
        COLORREF clr = clrText;
        if (clr == static_cast<COLORREF>(-1) && m_clrCurrentTab != static_cast<COLORREF>(-1))
            clr = CKVXPDrawHelper::GrayForBackground(m_clrCurrentTab, GetGlobalData()->m_clrBarText, 0.5);
        const COLORREF clrOld = clr != static_cast<COLORREF>(-1) ? pDC->SetTextColor(clr) : pDC->GetTextColor();
        pDC->DrawText(strLabel, rectTab, DT_SINGLELINE | DT_VCENTER | DT_CENTER | uiPrefix);
        pDC->SetTextColor(clrOld);
        m_nCurrentTab = -1;
        m_clrCurrentTab = static_cast<COLORREF>(-1);
        return;
    }

    CSize sizeImage = pTabWnd->GetTabImageSize();
    HICON hIcon = pTabWnd->GetTabIcon(iTab);
    CImageList* pImages = pTabWnd->GetTabImageList();
    const int nImage = pTabWnd->GetTabImage(iTab);
    if (hIcon == nullptr && (pImages == nullptr || nImage < 0))
        sizeImage.cx = 0;
    const int nMargin = GetUtilities()->ScaleByDpi(4, pTabWnd);
    if (rectTab.Width() > 2 * nMargin)
    {
        if (sizeImage.cx > 0)
        {
            CRect rectImage;
            pTabWnd->CalcTabImageRect(rectImage, rectTab, sizeImage, FALSE);
            if (!pTabWnd->DrawTabImage(pDC, iTab, rectImage.left, rectImage.top, rectImage.right, rectImage.bottom,
                                       nImage))
            {
                if (hIcon != nullptr)
                    ::DrawIconEx(pDC->GetSafeHdc(), rectImage.left, rectImage.top, hIcon, sizeImage.cx,
                                 sizeImage.cy, 0, nullptr, DI_NORMAL);
                else
                    pImages->Draw(pDC, nImage, rectImage.TopLeft(), ILD_TRANSPARENT);
            }
        }

        CRect rectText;
        pTabWnd->CalcTabTextRect(rectText, rectTab, sizeImage);
        if (clrText == static_cast<COLORREF>(-1))
        {
            clrText = GetTabItemTextColor(pTabWnd, iTab, bIsActive);
            if (clrText == static_cast<COLORREF>(-1) && m_clrCurrentTab != static_cast<COLORREF>(-1))
                clrText = CKVXPDrawHelper::GrayForBackground(m_clrCurrentTab, GetGlobalData()->m_clrBarText, 0.5);
        }
        if (clrText != static_cast<COLORREF>(-1))
            pDC->SetTextColor(clrText);
        UINT uiFormat = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | uiPrefix;
        if (pTabWnd->IsNewTabItem(iTab))
        {
            rectText = rectTab;
            uiFormat |= DT_CENTER;
        }
        else if (pTabWnd->DrawsTabSeparators() || !pTabWnd->IsTabImageBesideText())
        {
            uiFormat |= DT_CENTER;
        }
        pDC->DrawText(strLabel, rectText, uiFormat);
    }
    m_nCurrentTab = -1;
    m_clrCurrentTab = static_cast<COLORREF>(-1);
}

COLORREF CKVXPVisualManager::GetTabFrameColor(CKVXPBaseTabWnd* /*pTabWnd*/)
{
    return GetGlobalData()->m_clrBarShadow;
}

int CKVXPVisualManager::GetTabsAreaHorzInset(CKVXPBaseTabWnd* pTabWnd)
{
    return GetUtilities()->ScaleByDpi(2, pTabWnd);
}

// Docking sliders and auto-hide buttons (slider).
#include "docking/AutoHideButton.h"
#include "docking/Slider.h"

void CKVXPVisualManager::DrawDockingSlider(CDC* pDC, CKVXPSlider* pSlider, CRect rect, BOOL bDrawEdge)
{
    CRect rectClient;
    pSlider->GetClientRect(rectClient);
    FillBarBackground(pDC, pSlider, rectClient, rect);

    CKVXPGlobalData* pData = GetGlobalData();
    const DWORD dwAlignment = pSlider->GetCurrentAlignment() & CBRS_ALIGN_ANY;
    if (bDrawEdge)
    {
        switch (dwAlignment)
        {
        case CBRS_ALIGN_LEFT:
            pDC->Draw3dRect(rectClient.right - 1, rectClient.top, 0, rectClient.Height(), pData->m_clrBarDkShadow,
                            pData->m_clrBarDkShadow);
            break;
        case CBRS_ALIGN_RIGHT:
            pDC->Draw3dRect(rectClient.left, rectClient.top, 0, rectClient.Height(), pData->m_clrBarHilite,
                            pData->m_clrBarHilite);
            break;
        case CBRS_ALIGN_TOP:
            pDC->Draw3dRect(rectClient.left, rectClient.bottom - 1, rectClient.Width(), 0, pData->m_clrBarDkShadow,
                            pData->m_clrBarDkShadow);
            break;
        case CBRS_ALIGN_BOTTOM:
            pDC->Draw3dRect(rectClient.left, rectClient.top, rectClient.Width(), 0, pData->m_clrBarHilite,
                            pData->m_clrBarHilite);
            break;
        default:
            break;
        }
        return;
    }
    if (!pData->m_bBlackHighContrast && !pData->m_bWhiteHighContrast)
    {
        return;
    }
    CRect rectLine = rectClient;
    if (pSlider->IsHorizontalBar())
    {
        rectLine.top = dwAlignment == CBRS_ALIGN_TOP ? rectClient.bottom - 1 : rectClient.top;
        rectLine.bottom = rectLine.top + 1;
    }
    else
    {
        rectLine.left = dwAlignment == CBRS_ALIGN_LEFT ? rectClient.right - 1 : rectClient.left;
        rectLine.right = rectLine.left + 1;
    }
    pDC->FillSolidRect(rectLine, pData->m_clrBarDkShadow);
}

void CKVXPVisualManager::FillAutoHideButton(CDC* pDC, CRect rect, CKVXPAutoHideButton* /*pButton*/)
{
    pDC->FillRect(rect, &GetGlobalData()->m_brBarFace);
}

void CKVXPVisualManager::DrawAutoHideButtonBorder(CDC* pDC, CRect rect, CRect rectBorderSize,
                                                  CKVXPAutoHideButton* pButton)
{
    const COLORREF clr = GetAutoHideButtonBorderColor(pButton);
    if (rectBorderSize.left > 0)
    {
        pDC->FillSolidRect(CRect(rect.left, rect.top, rect.left + rectBorderSize.left, rect.bottom), clr);
    }
    if (rectBorderSize.top > 0)
    {
        pDC->FillSolidRect(CRect(rect.left, rect.top, rect.right, rect.top + rectBorderSize.top), clr);
    }
    if (rectBorderSize.right > 0)
    {
        pDC->FillSolidRect(CRect(rect.right - rectBorderSize.right, rect.top, rect.right, rect.bottom), clr);
    }
    if (rectBorderSize.bottom > 0)
    {
        pDC->FillSolidRect(CRect(rect.left, rect.bottom - rectBorderSize.bottom, rect.right, rect.bottom), clr);
    }
}

COLORREF CKVXPVisualManager::GetAutoHideButtonTextColor(CKVXPAutoHideButton* /*pButton*/)
{
    return GetGlobalData()->m_clrBarText;
}

COLORREF CKVXPVisualManager::GetAutoHideButtonBorderColor(CKVXPAutoHideButton* /*pButton*/)
{
    return GetGlobalData()->m_clrBarShadow;
}

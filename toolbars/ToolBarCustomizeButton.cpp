#include "mfc/mfc.h"

#include "toolbars/CustomizeButton.h"
#include "toolbars/ToolBar.h"

void CKVXPToolBar::EnableCustomizeButton(BOOL bEnable, int iCustomizeCmdId, const CString& strCustomizeText,
                                         BOOL bAddRemoveList, int iOption)
{
    BOOL bButtonChanged = FALSE;
    if (bEnable)
    {
        if (auto* pCustomize = DYNAMIC_DOWNCAST(CCustomizeButton, m_pCustomizeButton))
        {
            pCustomize->SetCustomizeCmdId(iCustomizeCmdId);
            pCustomize->SetCustomizeText(strCustomizeText);
        }
        else
        {
            auto* pNew = new CCustomizeButton(iCustomizeCmdId, strCustomizeText);
            if (InsertButtonObject(pNew, -1) < 0)
            {
                delete pNew;
                return;
            }
            // Appending puts a button in front of the chevron, so it is remembered only once it is last.
            m_pCustomizeButton = pNew;
            bButtonChanged = TRUE;
        }
    }
    else if (m_pCustomizeButton != nullptr)
    {
        const int iLast = GetButtonCount() - 1;
        CKVXPToolbarButton* pOld = m_pCustomizeButton;
        m_pCustomizeButton = nullptr;
        if (iLast >= 0 && GetButtonAt(iLast) == pOld)
            RemoveButtonAt(iLast);
        bButtonChanged = TRUE;
    }

    if (m_bAddRemoveList != bAddRemoveList)
    {
        m_bAddRemoveList = bAddRemoveList;
        if (IsFloating() && m_hWnd != nullptr)
            bButtonChanged = TRUE;
    }
    const BOOL bOptionChanged = m_iCustomizeCmdId != iOption;
    m_iCustomizeCmdId = iOption;

    if (m_hWnd == nullptr)
        return;
    if (!bButtonChanged)
    {
        if (bOptionChanged)
            AdjustSize();
        Invalidate();
        return;
    }
    UpdateLayout();
    if (CFrameWnd* pFrame = GetDockSiteFrame())
        pFrame->RecalcLayout();
    if (bOptionChanged)
        AdjustSize();
    Invalidate();
}

BOOL CKVXPToolBar::HasCompactCustomizeButton() const
{
    const auto* pCustomize = DYNAMIC_DOWNCAST(CCustomizeButton, m_pCustomizeButton);
    return pCustomize != nullptr && pCustomize->IsReduced();
}

void CKVXPToolBar::ArrangeCustomizeButton()
{
    auto* pCustomize = DYNAMIC_DOWNCAST(CCustomizeButton, m_pCustomizeButton);
    if (pCustomize == nullptr || m_hWnd == nullptr)
        return;

    pCustomize->ClearOverflowButtons();
    CWnd* pParent = GetParent();
    const BOOL bInRebar = pParent != nullptr && pParent->IsKindOf(RUNTIME_CLASS(CReBar));
    if (IsFloating() || (IsBarCustomizing() && bInRebar))
    {
        pCustomize->SetButtonRect(CRect(0, 0, 0, 0));
        return;
    }

    const BOOL bHorz = IsHorizontalBar();
    CRect rectClient;
    GetClientAreaRect(rectClient);
    CSize sizeCustomize;
    {
        CClientDC dc(this);
        pCustomize->SetReduced(FALSE);
        sizeCustomize = pCustomize->ComputeButtonSize(
            &dc, bHorz ? CSize(GetColumnWidth(), rectClient.Height()) : CSize(rectClient.Width(), GetRowHeight()),
            bHorz);
    }

    // The position of the last button other than the chevron.
    int iLastIndex = -1;
    for (int i = GetButtonCount() - 1; i >= 0; --i)
    {
        if (GetButtonAt(i) != pCustomize)
        {
            iLastIndex = i;
            break;
        }
    }

    if (!IsBarCustomizing())
    {
        const int nEdge = bHorz ? rectClient.right - sizeCustomize.cx : rectClient.bottom - sizeCustomize.cy;
        // Buttons after a hidden one move back by the room it would have taken.
        int nShift = 0;
        int iIndex = 0;
        for (POSITION pos = m_lstButtons.GetHeadPosition(); pos != nullptr; ++iIndex)
        {
            auto* pButton = static_cast<CKVXPToolbarButton*>(m_lstButtons.GetNext(pos));
            if (pButton == nullptr || pButton == pCustomize)
                continue;
            if (!pButton->m_bVisible || pButton->m_bHiddenByLayout)
            {
                if (bHorz && pButton->m_bWrap)
                    nShift = 0;
                continue;
            }
            CRect rect = pButton->m_rect;
            if (bHorz)
                rect.OffsetRect(-nShift, 0);
            else
                rect.OffsetRect(0, -nShift);

            // Without a customize command the last button may take the chevron's room while it lists nothing.
            const BOOL bMayUseChevronRoom = pCustomize->GetCustomizeCmdId() <= 0 && iIndex == iLastIndex &&
                                            !pCustomize->HasOverflowButtons();
            const int nLimit = bMayUseChevronRoom ? (bHorz ? rectClient.right : rectClient.bottom) : nEdge;
            if ((bHorz ? rect.right : rect.bottom) > nLimit)
            {
                nShift += bHorz ? rect.Width() : rect.Height();
                pButton->m_bHiddenByLayout = TRUE;
                pButton->ShowControl(FALSE);
                pButton->SetButtonRect(CRect(rect.left, rect.top, rect.left, rect.top));
                if (pButton->CanShowInOverflowMenu())
                    pCustomize->AddOverflowButton(pButton);
            }
            else if (nShift != 0)
            {
                pButton->SetButtonRect(rect);
            }
            if (bHorz && pButton->m_bWrap)
                nShift = 0;
        }
    }

    if (pCustomize->GetCustomizeCmdId() <= 0 && !pCustomize->HasOverflowButtons())
    {
        pCustomize->SetReduced(TRUE);
        pCustomize->SetButtonRect(CRect(0, 0, 0, 0));
        return;
    }
    if (bHorz)
        pCustomize->SetButtonRect(
            CRect(rectClient.right - sizeCustomize.cx, rectClient.top, rectClient.right - 1, rectClient.bottom));
    else
        pCustomize->SetButtonRect(
            CRect(rectClient.left, rectClient.bottom - 1 - sizeCustomize.cy, rectClient.right, rectClient.bottom - 1));
}

// Customize mode of the toolbars: selection and the customize context menu, dropping dragged buttons, the
// insertion mark, group separators, the lists of refused and basic commands and the reset to the resource.
#include "toolbars/ToolBar.h"

#include <algorithm>
#include <vector>

#include "core/GlobalData.h"
#include "core/Utilities.h"
#include "docking/DockManager.h"
#include "docking/MiniFrameWnd.h"
#include "toolbars/CommandUsage.h"
#include "toolbars/LibraryResourceScope.h"
#include "toolbars/PopupMenuBar.h"
#include "toolbars/ToolbarButton.h"
#include "toolbars/ToolbarDragDrop.h"

namespace
{
constexpr UINT kIdCustomizeMenu = 16102;
constexpr UINT kIdResetButton = 16910;
constexpr UINT kIdCopyImage = 16911;
constexpr UINT kIdDeleteButton = 16912;
constexpr UINT kIdAppearance = 16913;
constexpr UINT kIdImageOnly = 16914;
constexpr UINT kIdTextOnly = 16915;
constexpr UINT kIdImageAndText = 16916;
constexpr UINT kIdStartGroup = 16917;
constexpr UINT kIdTaskPaneBack = 17020;
constexpr UINT kIdTaskPaneForward = 17021;
constexpr UINT kIdTaskPaneOther = 17024;
constexpr int kMarkHalfWidth = 3;
constexpr int kMarkRepaintMargin = 2;
constexpr int kGroupMoveThreshold = 6;

int Scaled(int nValue, CWnd* pWnd)
{
    return GetUtilities()->ScaleByDpi(nValue, pWnd);
}

// The customize menu as the library resource gives it; built in place when the resource module lacks it.
BOOL LoadCustomizeMenu(CMenu& menu)
{
    {
        CKVXPLibraryResourceScope scope;
        if (menu.LoadMenu(kIdCustomizeMenu))
            return TRUE;
    }
    CMenu popup;
    if (!menu.CreateMenu() || !popup.CreatePopupMenu())
        return FALSE;
    popup.AppendMenu(MF_STRING, kIdResetButton, L"&Reset to Default");
    popup.AppendMenu(MF_STRING, kIdCopyImage, L"&Copy Button Image");
    popup.AppendMenu(MF_STRING, kIdDeleteButton, L"&Delete");
    popup.AppendMenu(MF_SEPARATOR);
    popup.AppendMenu(MF_STRING, kIdAppearance, L"&Button Appearance...");
    popup.AppendMenu(MF_STRING, kIdImageOnly, L"&Image");
    popup.AppendMenu(MF_STRING, kIdTextOnly, L"&Text");
    popup.AppendMenu(MF_STRING, kIdImageAndText, L"Image &and Text");
    popup.AppendMenu(MF_SEPARATOR);
    popup.AppendMenu(MF_STRING, kIdStartGroup, L"&Start Group");
    menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(popup.Detach()), L"");
    return TRUE;
}

void DeselectBar(CKVXPToolBar* pBar)
{
    if (pBar == nullptr || !CKVXPToolBar::IsLiveToolbar(pBar))
        return;
    const int iOld = pBar->m_iSelected;
    pBar->m_iSelected = -1;
    pBar->InvalidateButton(iOld);
    pBar->UpdateWindow();
}
} // namespace

// ---------------------------------------------------------------------------------------------
// Switching the mode

BOOL AFXAPI CKVXPToolBar::SetCustomizeModeAll(BOOL bCustomize)
{
    bCustomize = bCustomize ? TRUE : FALSE;
    if (bCustomize == s_bCustomizeMode)
        return FALSE;

    const CObList& lstBars = GetAllToolbars();
    BOOL bRestart = TRUE;
    while (bRestart)
    {
        bRestart = FALSE;
        const INT_PTR nCount = lstBars.GetCount();
        for (POSITION pos = lstBars.GetHeadPosition(); pos != nullptr;)
        {
            CKVXPToolBar* pBar = static_cast<CKVXPToolBar*>(lstBars.GetNext(pos));
            if (!IsLiveToolbar(pBar) || pBar->m_bAlwaysCustomizing)
                continue;
            pBar->SetBarCustomizeMode(bCustomize);
            // A bar may create or destroy others while it switches; the walk starts again on the new list.
            if (lstBars.GetCount() != nCount)
            {
                bRestart = TRUE;
                break;
            }
        }
    }

    s_bCustomizeMode = bCustomize;

    CFrameWnd* pFrameToLayout = nullptr;
    for (POSITION pos = lstBars.GetHeadPosition(); pos != nullptr;)
    {
        CKVXPToolBar* pBar = static_cast<CKVXPToolBar*>(lstBars.GetNext(pos));
        if (!IsLiveToolbar(pBar))
            continue;
        if (!bCustomize && pBar->m_bHideForbiddenMenus)
            pBar->AdjustSize();
        if (!pBar->m_bLocked)
            pBar->UpdateLayout();
        if (pFrameToLayout == nullptr && pBar->IsWindowVisible())
            pFrameToLayout = pBar->GetDockSiteFrame();
    }
    if (pFrameToLayout != nullptr)
        pFrameToLayout->RecalcLayout();

    for (POSITION pos = lstBars.GetHeadPosition(); pos != nullptr;)
    {
        CKVXPToolBar* pBar = static_cast<CKVXPToolBar*>(lstBars.GetNext(pos));
        if (IsLiveToolbar(pBar) && pBar->IsWindowVisible())
            pBar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    }
    if (!bCustomize)
        s_pSelToolbar = nullptr;
    return TRUE;
}

void CKVXPToolBar::SetBarCustomizeMode(BOOL bCustomize)
{
    m_iButtonCapture = -1;
    m_iHot = -1;
    m_iSelected = -1;
    m_bGripperHot = FALSE;
    for (POSITION pos = m_lstButtons.GetHeadPosition(); pos != nullptr;)
    {
        CKVXPToolbarButton* pButton = static_cast<CKVXPToolbarButton*>(m_lstButtons.GetNext(pos));
        if (pButton == nullptr)
            continue;
        pButton->CancelPopupState();
        if ((pButton->m_nStyle & TBBS_DISABLED) == 0)
            pButton->EnableControl(!bCustomize);
    }
}

void CKVXPToolBar::OnShowWindow(BOOL bShow, UINT nStatus)
{
    CKVXPBaseToolBar::OnShowWindow(bShow, nStatus);
    // The Customize dialog's toolbar list follows the bar once the dialog exists.
    if (IsCustomizeMode() && !m_bLocked && !bShow && s_pSelToolbar == this)
    {
        m_iSelected = -1;
        s_pSelToolbar = nullptr;
    }
}

// ---------------------------------------------------------------------------------------------
// Context menu

void CKVXPToolBar::OnContextMenu(CWnd* pWnd, CPoint point)
{
    const BOOL bCustomizing = IsBarCustomizing();
    if (bCustomizing && m_bLocked)
    {
        ::MessageBeep(static_cast<UINT>(-1));
        return;
    }
    if (IsDragging() || m_bStretchButton)
        return;
    if (m_iHighlighted >= 0)
        HighlightButton(m_iHighlighted);

    const BOOL bFromKeyboard = point.x == -1 && point.y == -1;
    if (!bCustomizing)
    {
        if (bFromKeyboard && m_iHot >= 0)
        {
            DeactivateBar();
            RestoreSavedFocus();
        }
        CKVXPBaseToolBar::OnContextMenu(pWnd, point);
        return;
    }

    SetFocus();
    int iHit = m_iSelected;
    if (!bFromKeyboard)
    {
        CPoint ptClient = point;
        ScreenToClient(&ptClient);
        iHit = HitTestButton(ptClient);
    }
    const int iOldSelected = m_iSelected;
    m_iSelected = iHit;
    InvalidateButton(iOldSelected);
    InvalidateButton(iHit);
    if (s_pSelToolbar != this)
    {
        CKVXPToolBar* pOldBar = s_pSelToolbar;
        s_pSelToolbar = this;
        DeselectBar(pOldBar);
    }
    UpdateWindow();

    CKVXPToolbarButton* pButton = GetButtonAt(iHit);
    if (pButton == nullptr)
        return;
    if (!pButton->IsCustomizable())
    {
        m_iSelected = -1;
        InvalidateButton(iHit);
        UpdateWindow();
        return;
    }
    if (!pButton->CanDrag())
        return;

    if (bFromKeyboard)
    {
        CRect rectClient;
        GetClientRect(rectClient);
        ClientToScreen(rectClient);
        point = rectClient.TopLeft() + CPoint(5, 5);
    }

    CMenu menu;
    if (!LoadCustomizeMenu(menu))
        return;
    CMenu* pPopup = menu.GetSubMenu(0);
    if (pPopup == nullptr)
        return;
    if (pButton->m_bLocked)
        pPopup->EnableMenuItem(kIdResetButton, MF_BYCOMMAND | MF_GRAYED);
    if (!PrepareCustomizeMenu(pButton, pPopup))
        return;
    const CKVXPToolbarButton* pPrev = GetButtonAt(iHit - 1);
    if (pPrev != nullptr && !pPrev->m_bVisible)
        pPopup->EnableMenuItem(kIdStartGroup, MF_BYCOMMAND | MF_GRAYED);
    pPopup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, this);
}

BOOL CKVXPToolBar::PrepareCustomizeMenu(CKVXPToolbarButton* pButton, CMenu* pMenu)
{
    if (pButton == nullptr || pMenu == nullptr)
        return FALSE;
    if (pButton->AdjustCustomizeMenu(pMenu->GetSafeHmenu()))
        return TRUE;

    const UINT nGrayed = MF_BYCOMMAND | MF_GRAYED;
    if (!pButton->m_bImage || pButton->GetImage() < 0)
        pMenu->EnableMenuItem(kIdCopyImage, nGrayed);
    if (pButton->m_nID == 0 || pButton->m_nID == static_cast<UINT>(-1))
        pMenu->EnableMenuItem(kIdResetButton, nGrayed);

    const BOOL bTextLabel = m_bTextLabels && IsHorizontalBar();
    UINT nChecked = kIdImageOnly;
    if (pButton->m_bText || bTextLabel)
        nChecked = pButton->m_bImage ? kIdImageAndText : kIdTextOnly;
    pMenu->CheckMenuItem(nChecked, MF_BYCOMMAND | MF_CHECKED);
    if (bTextLabel)
        pMenu->EnableMenuItem(kIdImageOnly, nGrayed);

    if (IsKindOf(RUNTIME_CLASS(CKVXPPopupMenuBar)) || pButton->m_nID == static_cast<UINT>(-1))
    {
        pMenu->EnableMenuItem(kIdImageOnly, nGrayed);
        pMenu->EnableMenuItem(kIdTextOnly, nGrayed);
        pMenu->EnableMenuItem(kIdImageAndText, nGrayed);
        pButton->m_bText = TRUE;
    }

    const int iIndex = IndexOfButton(pButton);
    if (iIndex <= 0)
        pMenu->EnableMenuItem(kIdStartGroup, nGrayed);
    else if (const CKVXPToolbarButton* pPrev = GetButtonAt(iIndex - 1); pPrev != nullptr && pPrev->IsSeparator())
        pMenu->CheckMenuItem(kIdStartGroup, MF_BYCOMMAND | MF_CHECKED);
    return TRUE;
}

void CKVXPToolBar::OnCustomizeMenuCommand(UINT nID)
{
    CKVXPToolbarButton* pButton = GetButtonAt(m_iSelected);
    if (pButton == nullptr)
        return;
    const BOOL bOnPopupMenuBar = IsKindOf(RUNTIME_CLASS(CKVXPPopupMenuBar));
    const BOOL bHadText = pButton->m_bText;
    const BOOL bHadImage = pButton->m_bImage;

    switch (nID)
    {
    case kIdResetButton:
    {
        int iImage = -1;
        if (LookupDefaultImage(pButton->m_nID, iImage))
        {
            pButton->m_bUserButton = FALSE;
            pButton->SetImageIndex(iImage);
            pButton->m_bImage = TRUE;
        }
        else
        {
            pButton->m_bImage = FALSE;
        }
        if (bOnPopupMenuBar || !pButton->m_bImage)
            pButton->m_bText = TRUE;
        LoadButtonText(pButton);
        UpdateLayout();
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
        break;
    }
    case kIdDeleteButton:
        RemoveButtonAt(m_iSelected);
        m_iSelected = -1;
        AdjustAfterChange();
        break;
    case kIdImageOnly:
    case kIdTextOnly:
    case kIdImageAndText:
    {
        const BOOL bWantText = nID != kIdImageOnly;
        const BOOL bWantImage = nID != kIdTextOnly;
        // Choosing an image needs the Button Appearance dialog, which comes with the Customize dialog: a
        // button without one keeps its look.
        if (bWantImage && pButton->GetImage() < 0)
        {
            pButton->m_bText = bHadText;
            pButton->m_bImage = bHadImage;
            return;
        }
        pButton->m_bText = bWantText;
        pButton->m_bImage = bWantImage;
        if (bWantText && pButton->m_strText.IsEmpty())
            LoadButtonText(pButton);
        if (bWantText && pButton->m_strText.IsEmpty())
        {
            ::MessageBeep(static_cast<UINT>(-1));
            pButton->m_bText = FALSE;
            pButton->m_bImage = TRUE;
        }
        UpdateLayout();
        AdjustSize();
        break;
    }
    case kIdStartGroup:
    {
        if (m_iSelected <= 0)
            return;
        const CKVXPToolbarButton* pPrev = GetButtonAt(m_iSelected - 1);
        if (pPrev == nullptr)
            return;
        if (!pPrev->IsSeparator())
        {
            if (InsertSeparator(m_iSelected) >= 0)
                m_iSelected++;
        }
        else if (pPrev->m_bVisible)
        {
            DeleteButtonAtIndex(m_iSelected - 1);
        }
        UpdateLayout();
        AdjustAfterChange();
        break;
    }
    default:
        // Copying the image and the appearance dialog come with the Customize dialog and the clipboard image
        // copy of the image collections.
        break;
    }
}

// ---------------------------------------------------------------------------------------------
// Dropping dragged buttons

DROPEFFECT CKVXPToolBar::OnDragEnterButton(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    if (m_bDisableCustomize)
        return DROPEFFECT_NONE;
    GetToolbarDropSource()->m_bShowDeleteCursor = FALSE;
    m_iDragIndex = -1;
    return OnDragOverButton(pDataObject, dwKeyState, point);
}

DROPEFFECT CKVXPToolBar::OnDragOverButton(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    if (m_bDisableCustomize || m_bLocked)
        return DROPEFFECT_NONE;
    CKVXPToolbarButton* pProbe = CKVXPToolbarButton::CreateFromOleData(pDataObject);
    if (pProbe == nullptr)
        return DROPEFFECT_NONE;
    const BOOL bAccepted = pProbe->CanDropOnBar(this) &&
                           (IsCommandPermitted(pProbe->m_nID) || KeepsNonPermittedHidden());
    delete pProbe;
    if (!bAccepted)
        return DROPEFFECT_NONE;

    const BOOL bCopy = (dwKeyState & MK_CONTROL) != 0;
    if (m_pDragButton == nullptr && m_iSelected >= 0)
    {
        const int iOld = m_iSelected;
        m_iSelected = -1;
        InvalidateButton(iOld);
    }

    CRect rectMark;
    const int iIndex = FindDropPosition(point, rectMark);
    if (rectMark != m_rectDrag)
    {
        CRect rectOld = m_rectDrag;
        m_iDragIndex = iIndex;
        m_rectDrag = rectMark;
        rectOld.InflateRect(kMarkRepaintMargin, kMarkRepaintMargin);
        rectMark.InflateRect(kMarkRepaintMargin, kMarkRepaintMargin);
        InvalidateRect(rectOld);
        InvalidateRect(rectMark);
        UpdateWindow();
    }
    m_iDragIndex = iIndex;

    const int iHit = HitTestButton(point);
    if (iHit < GetButtonCount() - GetFixedTrailingCount() && iHit != m_iHot)
    {
        const int iOldHot = m_iHot;
        m_iHot = iHit;
        InvalidateButton(iOldHot);
        InvalidateButton(iHit);
    }

    if (iIndex < 0)
        return DROPEFFECT_NONE;
    GetToolbarDropSource()->m_bShowDeleteCursor = FALSE;
    return bCopy ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
}

void CKVXPToolBar::OnDragLeaveButton()
{
    if (m_bDisableCustomize)
        return;
    GetToolbarDropSource()->m_bShowDeleteCursor = TRUE;
    CRect rectOld = m_rectDrag;
    rectOld.InflateRect(kMarkRepaintMargin, kMarkRepaintMargin);
    InvalidateRect(rectOld);
    m_rectDrag.SetRectEmpty();
    m_iDragIndex = -1;
}

BOOL CKVXPToolBar::OnDropButton(COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point)
{
    if (m_bDisableCustomize || m_iDragIndex < 0)
        return FALSE;
    int iDropIndex = m_iDragIndex;
    CKVXPToolbarButton* pDragButton = m_pDragButton;
    m_pDragButton = nullptr;
    OnDragLeaveButton();

    CKVXPToolbarButton* pButton = CreateButtonFromDropData(pDataObject);
    if (pButton == nullptr)
        return FALSE;
    if (!pButton->OnBeforeDrop(this))
    {
        delete pButton;
        return TRUE;
    }
    pButton->m_bDragFromCollection = FALSE;

    const int iDragIndex = pDragButton != nullptr ? IndexOfButton(pDragButton) : -1;
    if (iDragIndex >= 0 && dropEffect != DROPEFFECT_COPY)
    {
        if (iDropIndex == iDragIndex || iDropIndex == iDragIndex + 1)
        {
            delete pButton;
            AdjustGroupSeparator(pDragButton, m_ptStartDrag, point);
            return TRUE;
        }
        const int nCountBefore = GetButtonCount();
        RemoveButtonAt(iDragIndex);
        if (iDropIndex > iDragIndex)
            iDropIndex -= nCountBefore - GetButtonCount();
        iDropIndex = std::clamp(iDropIndex, 0, GetButtonCount());
    }

    if (InsertButtonObject(pButton, iDropIndex) < 0)
    {
        delete pButton;
        return FALSE;
    }
    if (s_bAltCustomizing)
        AdjustSize();
    UpdateLayout();
    UpdateToolTips(TRUE);
    // The tab window of a tabbed toolbar updates its docking layout once tabbed toolbars exist.
    if (s_bAltCustomizing)
        pButton->RepositionControl();
    if (!s_strDragText.IsEmpty())
    {
        pButton->SetAccTestingName(s_strDragText);
        s_strDragText.Empty();
    }

    m_iSelected = -1;
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    if (m_bMenuMode)
    {
        if (CWnd* pParent = GetParent(); pParent != nullptr)
            pParent->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
    }
    return TRUE;
}

CKVXPToolbarButton* CKVXPToolBar::CreateButtonFromDropData(COleDataObject* pDataObject)
{
    CKVXPToolbarButton* pButton = CKVXPToolbarButton::CreateFromOleData(pDataObject);
    if (pButton == nullptr)
        return nullptr;
    if (const int nTab = pButton->m_strText.Find(L'\t'); nTab >= 0)
        pButton->m_strText = pButton->m_strText.Left(nTab);

    if (pButton->m_bDragFromCollection)
    {
        pButton->m_bImage = TRUE;
        pButton->m_bText = FALSE;
        // Without image and text the Button Appearance dialog would ask; it comes with the Customize dialog,
        // so such a button is refused.
        if (pButton->GetImage() < 0 && pButton->m_strText.IsEmpty())
        {
            delete pButton;
            return nullptr;
        }
    }
    if (pButton->GetImage() < 0)
    {
        pButton->m_bText = TRUE;
        pButton->m_bImage = FALSE;
    }
    return pButton;
}

int CKVXPToolBar::FindDropPosition(CPoint point, CRect& rectMark)
{
    rectMark.SetRectEmpty();
    point.y = std::max<LONG>(point.y, 0);
    CRect rectClient;
    GetClientRect(rectClient);
    const BOOL bHorz = IsHorizontalBar();
    const int d = Scaled(kMarkHalfWidth, this);
    const int nCount = GetButtonCount();
    const int nRowHeight = GetRowHeight();

    struct Candidate
    {
        int iIndex;
        CRect rect;
    };
    CArray<Candidate, const Candidate&> arButtons;
    for (int i = 0; i < nCount; i++)
    {
        const CKVXPToolbarButton* pButton = GetButtonAt(i);
        if (pButton == nullptr || pButton == m_pCustomizeButton)
            continue;
        if (bHorz && (pButton->m_bHiddenByLayout || !pButton->m_bVisible))
            continue;
        arButtons.Add({i, pButton->m_rect});
    }

    int iResult = -1;
    int nEdge = 0;
    BOOL bEdgeSet = FALSE;
    if (arButtons.IsEmpty())
    {
        iResult = 0;
        rectMark = bHorz ? CRect(rectClient.left, rectClient.top, rectClient.left + 2 * d, rectClient.top + nRowHeight)
                         : CRect(rectClient.left, rectClient.top, rectClient.right, rectClient.top + 2 * d);
    }
    else if (bHorz)
    {
        const CRect rectFirst = arButtons[0].rect;
        int nGap = nRowHeight;
        for (INT_PTR i = 1; i < arButtons.GetSize(); i++)
        {
            if (arButtons[i].rect.top >= rectFirst.bottom)
            {
                nGap = arButtons[i].rect.top - rectFirst.bottom;
                break;
            }
        }
        const int nPitch = std::max(1, nRowHeight + nGap);
        const int nTargetRow = point.y / nPitch;
        int nRow = 0;
        int nRowTop = rectFirst.top;
        CRect rectLast = rectFirst;
        BOOL bDone = FALSE;
        for (INT_PTR i = 0; i < arButtons.GetSize() && !bDone; i++)
        {
            const Candidate& c = arButtons[i];
            if (c.rect.top >= nRowTop + nRowHeight / 2 && i > 0)
            {
                nRow++;
                nRowTop = c.rect.top;
                if (nRow > nTargetRow)
                {
                    iResult = c.iIndex - 1;
                    nEdge = rectLast.right;
                    bDone = TRUE;
                    break;
                }
            }
            if (nRow == nTargetRow)
            {
                if (c.rect.left > point.x)
                {
                    iResult = c.iIndex;
                    nEdge = c.rect.left;
                    bDone = TRUE;
                }
                else if (point.x < c.rect.right)
                {
                    const BOOL bNearerRight = c.rect.right - point.x < point.x - c.rect.left;
                    iResult = bNearerRight ? c.iIndex + 1 : c.iIndex;
                    nEdge = bNearerRight ? c.rect.right : c.rect.left;
                    bDone = TRUE;
                }
            }
            rectLast = c.rect;
        }
        if (!bDone && nRow == nTargetRow)
        {
            iResult = nCount;
            nEdge = rectLast.right;
        }
        if (iResult >= 0)
        {
            bEdgeSet = TRUE;
            rectMark = CRect(nEdge - d, rectLast.top, nEdge + d, rectLast.bottom);
            if (bDone)
            {
                for (INT_PTR i = 0; i < arButtons.GetSize(); i++)
                {
                    if (arButtons[i].rect.left == nEdge || arButtons[i].rect.right == nEdge)
                    {
                        rectMark.top = arButtons[i].rect.top;
                        rectMark.bottom = arButtons[i].rect.bottom;
                        break;
                    }
                }
            }
        }
    }
    else
    {
        for (INT_PTR i = 0; i < arButtons.GetSize(); i++)
        {
            const Candidate& c = arButtons[i];
            if (c.rect.bottom < point.y)
                continue;
            const BOOL bNearerBottom = point.y >= c.rect.top && c.rect.bottom - point.y < point.y - c.rect.top;
            iResult = bNearerBottom ? c.iIndex + 1 : c.iIndex;
            nEdge = bNearerBottom ? c.rect.bottom : c.rect.top;
            rectMark = CRect(c.rect.left, nEdge - d, c.rect.right, nEdge + d);
            bEdgeSet = TRUE;
            break;
        }
    }

    if (iResult < 0)
    {
        rectMark.SetRectEmpty();
        return -1;
    }

    if (iResult == nCount && m_pCustomizeButton != nullptr)
        iResult = std::max(0, nCount - 1);

    if (bEdgeSet)
    {
        if (bHorz)
        {
            if (rectMark.left < rectClient.left)
                rectMark.OffsetRect(rectClient.left - rectMark.left, 0);
            if (rectMark.right > rectClient.right)
                rectMark.OffsetRect(rectClient.right - rectMark.right, 0);
        }
        else
        {
            if (rectMark.top < rectClient.top)
                rectMark.OffsetRect(0, rectClient.top - rectMark.top);
            if (rectMark.bottom > rectClient.bottom)
                rectMark.OffsetRect(0, rectClient.bottom - rectMark.bottom);
        }
    }

    const int nFixed = GetFixedTrailingCount();
    if (nFixed > 0)
    {
        const int nLimit = nCount - nFixed;
        if (iResult < nLimit)
            return iResult;
        if (nLimit < 0)
        {
            rectMark.SetRectEmpty();
            return -1;
        }
        if (nLimit == 0)
        {
            rectMark = CRect(rectClient.left, rectClient.top, rectClient.left + 2 * d, rectClient.top + nRowHeight);
        }
        else if (const CKVXPToolbarButton* pBefore = GetButtonAt(nLimit - 1); pBefore != nullptr)
        {
            rectMark = CRect(pBefore->m_rect.right - d, pBefore->m_rect.top, pBefore->m_rect.right + d,
                             pBefore->m_rect.bottom);
        }
        return nLimit;
    }
    return iResult;
}

void CKVXPToolBar::AdjustGroupSeparator(CKVXPToolbarButton* pButton, CPoint ptDragStart, CPoint ptDrop)
{
    const int iIndex = IndexOfButton(pButton);
    if (iIndex <= 0)
        return;
    const int nMove = IsHorizontalBar() ? ptDrop.x - ptDragStart.x : ptDrop.y - ptDragStart.y;
    if (abs(nMove) < Scaled(kGroupMoveThreshold, this))
        return;

    const CKVXPToolbarButton* pPrev = GetButtonAt(iIndex - 1);
    if (nMove < 0)
    {
        if (pPrev != nullptr && pPrev->IsSeparator() && pPrev->m_bVisible)
            DeleteButtonAtIndex(iIndex - 1);
    }
    else if (pPrev != nullptr && !pPrev->IsSeparator())
    {
        InsertSeparator(iIndex);
    }
    UpdateLayout();
    m_iSelected = -1;
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

DROPEFFECT CKVXPToolBar::DoCustomizeDrag(COleDataSource* pDataSource, const CRect& rectStartDrag)
{
    return pDataSource->DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE, &rectStartDrag, GetToolbarDropSource());
}

// ---------------------------------------------------------------------------------------------
// Command lists

void AFXAPI CKVXPToolBar::SetNonPermittedCommands(const CList<UINT, UINT>& lstCommands, BOOL bKeepHidden,
                                                  BOOL bOnlyIfChanged)
{
    if (bOnlyIfChanged && lstCommands.GetCount() == s_lstNonPermittedCommands.GetCount())
    {
        BOOL bSame = TRUE;
        for (POSITION pos = lstCommands.GetHeadPosition(); pos != nullptr && bSame;)
            bSame = s_lstNonPermittedCommands.Find(lstCommands.GetNext(pos)) != nullptr;
        if (bSame)
            return;
    }

    CList<UINT, UINT> lstOld;
    lstOld.AddTail(const_cast<CList<UINT, UINT>*>(&s_lstNonPermittedCommands));
    s_lstNonPermittedCommands.RemoveAll();
    s_lstNonPermittedCommands.AddTail(const_cast<CList<UINT, UINT>*>(&lstCommands));
    s_bKeepNonPermittedHidden = bKeepHidden;
    if (!bKeepHidden)
        return;

    // Every bar changes its size; each dock site is laid out once, after all of them.
    std::vector<CKVXPDockManager*> dockSites;
    CKVXPDockLayoutLock layoutLock;
    const CObList& lstBars = GetAllToolbars();
    for (POSITION pos = lstBars.GetHeadPosition(); pos != nullptr;)
    {
        CKVXPToolBar* pBar = static_cast<CKVXPToolBar*>(lstBars.GetNext(pos));
        if (!IsLiveToolbar(pBar))
            continue;
        if (CKVXPDockManager* pDockSite = pBar->GetDockManagerOfSite();
            pDockSite != nullptr && std::find(dockSites.begin(), dockSites.end(), pDockSite) == dockSites.end())
            dockSites.push_back(pDockSite);
        pBar->AdjustSize();
        pBar->UpdateLayout();
        pBar->LayoutButtons();
        for (int i = 0; i < pBar->GetButtonCount(); i++)
        {
            CKVXPToolbarButton* pButton = pBar->GetButtonAt(i);
            if (pButton == nullptr)
                continue;
            const BOOL bWasRefused = lstOld.Find(pButton->m_nID) != nullptr;
            const BOOL bIsRefused = s_lstNonPermittedCommands.Find(pButton->m_nID) != nullptr;
            if (bWasRefused && !bIsRefused)
                pButton->ShowCompanionControls(TRUE);
            else if (!bWasRefused && bIsRefused)
                pButton->ShowCompanionControls(FALSE);
        }
        pBar->UpdateToolTips(TRUE);
        pBar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    }
    layoutLock.Release();
    for (CKVXPDockManager* pDockSite : dockSites)
        pDockSite->RecalcLayout(TRUE);
}

void AFXAPI CKVXPToolBar::AddBasicCommand(UINT nID)
{
    if (s_lstBasicCommands.Find(nID) == nullptr)
        s_lstBasicCommands.AddTail(nID);
}

BOOL AFXAPI CKVXPToolBar::IsCommandRarelyUsed(UINT nID)
{
    if (IsCustomizeMode() || nID == 0 || nID == static_cast<UINT>(-1) || IsStandardCommand(nID) ||
        s_lstBasicCommands.IsEmpty())
        return FALSE;
    if (nID == kIdTaskPaneBack || nID == kIdTaskPaneForward || nID == kIdTaskPaneOther)
        return FALSE;
    // The application object's always-visible commands join here once it keeps them.
    if (s_lstBasicCommands.Find(nID) != nullptr)
        return FALSE;
    return !GetCommandUsage()->IsFrequentlyUsed(nID);
}

// ---------------------------------------------------------------------------------------------
// Reset to the resource

void CKVXPToolBar::ResetToDefault()
{
    if (m_uiOriginalResID == 0)
        return;

    if (!m_lstResetButtons.IsEmpty())
    {
        // The buttons as the application left them after the resource was loaded.
        RemoveAllButtons();
        for (POSITION pos = m_lstResetButtons.GetHeadPosition(); pos != nullptr;)
        {
            const CKVXPToolbarButton* pSaved = static_cast<CKVXPToolbarButton*>(m_lstResetButtons.GetNext(pos));
            CKVXPToolbarButton* pCopy =
                pSaved != nullptr ? DYNAMIC_DOWNCAST(CKVXPToolbarButton, pSaved->GetRuntimeClass()->CreateObject())
                                  : nullptr;
            if (pCopy == nullptr)
                continue;
            pCopy->CopyButtonFrom(*pSaved);
            if (InsertButtonObject(pCopy, -1) < 0)
                delete pCopy;
        }
    }
    else
    {
        LoadToolbarResource(m_uiOriginalResID, 0, 0, TRUE);
    }

    UpdateLayout();
    if (IsDocked())
    {
        RecalcDockSiteLayout();
        if (CFrameWnd* pFrame = GetDockSiteFrame(); pFrame != nullptr)
            pFrame->RecalcLayout();
    }
    else if (CKVXPMiniFrameWnd* pMiniFrame = GetParentMiniFrame(TRUE); pMiniFrame != nullptr)
    {
        pMiniFrame->AdjustLayout();
    }
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

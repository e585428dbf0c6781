#include "mfc/mfc.h"

#include "toolbars/controls/ToolbarComboBoxButton.h"

#include <algorithm>

#include "controls/ComboBox.h"
#include "controls/StdImages.h"
#include "core/Accessibility.h"
#include "core/GlobalData.h"
#include "core/LocalizationManager.h"
#include "core/Utilities.h"
#include "themes/VisualManager.h"
#include "toolbars/ToolBar.h"
#include "toolbars/ToolbarHelpers.h"
#include "toolbars/ToolbarMenuButton.h"

namespace
{
// Measured combo heights per DPI, shared by the twins re-created after a DPI change.
CMap<UINT, UINT, int, int> g_mapHeightByDpi(10);

BOOL IsDropDownKind(DWORD dwStyle)
{
    return (dwStyle & 0x3) == CBS_DROPDOWN;
}

BOOL IsChildOrSelf(HWND hWndParent, HWND hWnd)
{
    return hWndParent != nullptr && hWnd != nullptr && (hWnd == hWndParent || ::IsChild(hWndParent, hWnd));
}

CFont* FontFor(CFont* pFont, CWnd* pParent)
{
    return pFont != nullptr ? pFont : GetUtilities()->GetRegularFont(pParent);
}
} // namespace

// --- Creation ---

void CKVXPToolbarComboBoxButton::AttachToParent(CWnd* pWnd)
{
    CKVXPToolbarButton::AttachToParent(pWnd);
    m_bStyleApplied = FALSE;

    if (AfxGetSafeHwnd(m_pWndCombo) != nullptr)
    {
        if (m_pWndCombo->GetParent() == pWnd)
            return;
    }
    DestroyWindows();
    if (AfxGetSafeHwnd(pWnd) == nullptr)
        return;

    const BOOL bDisabled = CKVXPToolBar::IsCustomizeMode() || (m_nStyle & TBBS_DISABLED) != 0;
    CRect rect = m_rect;
    rect.left += 2;
    rect.right = std::max(rect.left, rect.right - 2);
    rect.bottom = rect.top + m_nDropDownHeight;

    m_pWndCombo = CreateCombo(pWnd, rect);
    if (m_pWndCombo == nullptr)
        return;

    CFont* pFont = FontFor(m_pFont, pWnd);
    if (s_bFlat && IsDropDownKind(m_dwStyle))
    {
        DWORD dwEditStyle = WS_CHILD | WS_VISIBLE | ES_WANTRETURN | ES_AUTOHSCROLL;
        if ((m_dwStyle & WS_TABSTOP) != 0)
            dwEditStyle |= WS_TABSTOP;
        m_pWndEdit = CreateEdit(pWnd, rect, dwEditStyle);
        if (m_pWndEdit == nullptr)
            return;
        m_pWndEdit->SetFont(pFont);
        CWnd* pOwner = m_pWndCombo->GetParent()->GetOwner();
        if (pOwner == nullptr)
            pOwner = m_pWndCombo->GetParent()->GetParent();
        m_pWndEdit->SetOwner(pOwner);
    }

    EnableControl(!bDisabled);
    AdjustRect();
    m_pWndCombo->SetFont(pFont);

    if (m_pWndCombo->GetCount() == 0)
    {
        FillComboWindow(m_pWndCombo);
    }
    else
    {
        // A kind that fills its own window is the source of the items.
        RebuildListsFromWindow();
        m_iSelIndex = m_pWndCombo->GetCurSel();
    }

    if (m_iSelIndex >= 0 && m_iSelIndex < m_pWndCombo->GetCount())
    {
        m_pWndCombo->GetLBText(m_iSelIndex, m_strEdit);
        m_pWndCombo->SetWindowText(m_strEdit);
        if (AfxGetSafeHwnd(m_pWndEdit) != nullptr)
            m_pWndEdit->SetWindowText(m_strEdit);
    }
}

CKVXPComboBox* CKVXPToolbarComboBoxButton::CreateCombo(CWnd* pWndParent, const CRect& rect)
{
    auto* pCombo = new CKVXPComboBox;
    if (m_bOwnerDraw)
        pCombo->SetItemDrawer(this, m_bCreatingForDialog);
    if ((m_dwStyle & 0x3) == CBS_DROPDOWNLIST)
        pCombo->SetRestoreSelectionOnCancel(TRUE);
    pCombo->SetHostedByButton(TRUE, m_bCreatingForDialog);
    pCombo->SetAutoDropWidth(m_nDropDownAutoWidth);
    pCombo->SetSelectionBar(m_nSelectionBarMode);

    DWORD dwStyle = m_dwStyle;
    if (s_bOwnerDrawnLists)
    {
        pCombo->SetVisualManagerStyle(TRUE);
        dwStyle |= CBS_OWNERDRAWFIXED | CBS_HASSTRINGS;
    }
    if (s_bFlat && pWndParent->IsKindOf(RUNTIME_CLASS(CKVXPToolBar)))
        dwStyle &= ~WS_VISIBLE;

    if (!pCombo->Create(dwStyle, rect, pWndParent, m_nID))
    {
        delete pCombo;
        return nullptr;
    }
    return pCombo;
}

CKVXPToolbarComboEdit* CKVXPToolbarComboBoxButton::CreateEdit(CWnd* pWndParent, const CRect& rect,
                                                             DWORD dwEditStyle)
{
    auto* pEdit = new CKVXPToolbarComboEdit(*this);
    if (!pEdit->Create(dwEditStyle, rect, pWndParent, m_nID))
    {
        delete pEdit;
        return nullptr;
    }
    if (!m_strPrompt.IsEmpty())
        pEdit->SetPrompt(m_strPrompt, m_clrPrompt, FALSE);
    return pEdit;
}

void CKVXPToolbarComboBoxButton::FillComboWindow(CComboBox* pCombo)
{
    if (AfxGetSafeHwnd(pCombo) == nullptr)
        return;
    pCombo->ResetContent();
    POSITION posData = m_lstItemData.GetHeadPosition();
    for (POSITION pos = m_lstItems.GetHeadPosition(); pos != nullptr && posData != nullptr;)
    {
        const int iIndex = pCombo->AddString(m_lstItems.GetNext(pos));
        pCombo->SetItemData(iIndex, m_lstItemData.GetNext(posData));
    }
    if (m_iSelIndex >= 0)
        pCombo->SetCurSel(m_iSelIndex);
}

// --- Heights, size and placement ---

int CKVXPToolbarComboBoxButton::GetComboHeight()
{
    if (AfxGetSafeHwnd(m_pWndCombo) == nullptr)
        return 0;
    CKVXPUtilities* pUtil = GetUtilities();
    CKVXPToolBar* pToolBar = GetParentToolBar();
    int nHeight = 0;

    CObList lstTwins;
    if (m_bRecreated && !m_bNoCustomize && pToolBar != nullptr &&
        CKVXPToolBar::FindButtonsInAllToolbars(m_nID, lstTwins) >= 2)
    {
        const UINT nDpi = pUtil->GetWindowDpi(pToolBar);
        if (g_mapHeightByDpi.Lookup(nDpi, nHeight))
            return nHeight;
        CComboBox wndProbe;
        if (wndProbe.Create(WS_CHILD | CBS_DROPDOWNLIST, CRect(0, 0, 100, pUtil->ScaleByDpi(20, pToolBar)), pToolBar,
                            (UINT)-1))
        {
            wndProbe.SetFont(pToolBar->GetFont());
            CRect rectProbe;
            wndProbe.GetWindowRect(&rectProbe);
            wndProbe.DestroyWindow();
            nHeight = rectProbe.Height() + pUtil->ScaleByDpi(1, pToolBar);
            g_mapHeightByDpi.SetAt(nDpi, nHeight);
            return nHeight;
        }
    }

    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    if (m_pWndCombo->GetComboBoxInfo(&info) && info.rcButton.bottom - info.rcButton.top != 0)
    {
        nHeight = info.rcButton.bottom - info.rcButton.top;
    }
    else
    {
        CRect rectCombo;
        m_pWndCombo->GetWindowRect(&rectCombo);
        nHeight = rectCombo.Height();
    }
    if (s_bThemedEdit && pToolBar != nullptr)
        nHeight = std::max(nHeight, (int)pToolBar->GetBaseButtonSize(FALSE).cy);
    if (m_bNoCustomize)
        nHeight += pUtil->ScaleByDpi(2, m_pWndParent);
    return nHeight;
}

int CKVXPToolbarComboBoxButton::GetComboMargin() const
{
    // Half the manager's control corner would go here once managers report one; the margin stays one pixel.
    return std::max(1, GetUtilities()->ScaleByDpi(1, m_pWndParent));
}

CSize CKVXPToolbarComboBoxButton::ComputeButtonSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz)
{
    m_sizeLabel = CSize(0, 0);
    m_bComboHorz = bHorz;

    if (!m_bVisible)
    {
        ReleaseFocus();
        if (s_bFlat && AfxGetSafeHwnd(m_pWndEdit) != nullptr)
            m_pWndEdit->ShowWindow(SW_HIDE);
        if (AfxGetSafeHwnd(m_pWndCombo) != nullptr)
            m_pWndCombo->ShowWindow(SW_HIDE);
        return CSize(0, 0);
    }
    if (s_bFlat && AfxGetSafeHwnd(m_pWndCombo) != nullptr && m_pWndCombo->IsWindowVisible())
        m_pWndCombo->ShowWindow(SW_HIDE);

    if (!bHorz)
    {
        ReleaseFocus();
        if (AfxGetSafeHwnd(m_pWndEdit) != nullptr)
            m_pWndEdit->ShowWindow(SW_HIDE);
        if (AfxGetSafeHwnd(m_pWndCombo) != nullptr)
            m_pWndCombo->ShowWindow(SW_HIDE);
        return CKVXPToolbarButton::ComputeButtonSize(pDC, sizeDefault, bHorz);
    }

    if (!s_bFlat && !m_bHiddenByLayout && AfxGetSafeHwnd(m_pWndCombo) != nullptr)
        m_pWndCombo->ShowWindow(SW_SHOWNOACTIVATE);

    int nWidth = m_iWidth;
    if (s_bPerWindowDpiWidths)
        nWidth = GetUtilities()->ScaleByDpi(nWidth, m_pWndParent);

    if (m_bTextBelow && !m_strText.IsEmpty() && pDC != nullptr)
    {
        CRect rectText(0, 0, nWidth, sizeDefault.cy);
        pDC->DrawText(Translated(m_strText, 0, m_nID, this), rectText, DT_CALCRECT | DT_WORDBREAK | DT_CENTER);
        m_sizeLabel = rectText.Size();
    }

    int nHeight = AfxGetSafeHwnd(m_pWndCombo) != nullptr ? GetComboHeight() : sizeDefault.cy;
    if (!m_bHiddenByLayout && AfxGetSafeHwnd(m_pWndEdit) != nullptr && !m_pWndCombo->IsWindowVisible())
    {
        m_pWndEdit->ShowWindow(SW_SHOWNOACTIVATE);
        if (m_nEditTextHeight >= 0)
        {
            const int nBase = m_bNoCustomize ? nHeight : sizeDefault.cy;
            nHeight = std::max(nBase, m_nEditTextHeight + 2);
        }
    }
    return CSize(nWidth, nHeight + m_sizeLabel.cy);
}

void CKVXPToolbarComboBoxButton::AdjustRect()
{
    if (AfxGetSafeHwnd(m_pWndCombo) == nullptr || m_rect.IsRectEmpty() || !m_bComboHorz)
    {
        m_rectCombo.SetRectEmpty();
        m_rectButton.SetRectEmpty();
        return;
    }
    const int nHeight = GetComboHeight();
    CWnd* pParent = m_pWndCombo->GetParent();
    const BOOL bNoLabel = !m_bTextBelow || m_strText.IsEmpty();

    CKVXPToolBar* pToolBar = GetParentToolBar();
    if (!m_bRecreating && s_bCenterVert && bNoLabel && pToolBar != nullptr)
    {
        const int nCurrent = m_rectCombo.IsRectEmpty() ? nHeight : m_rectCombo.Height();
        const int dy = std::max(0, (pToolBar->GetRowHeight() - nCurrent) / 2);
        m_rectCombo.OffsetRect(0, dy);
        m_rectButton.OffsetRect(0, dy);
        m_rect.OffsetRect(0, dy);
    }

    const int m = GetComboMargin();
    m_pWndCombo->SetWindowPos(nullptr, m_rect.left + m, m_rect.top, m_rect.Width() - 2 * m, m_nDropDownHeight,
                              SWP_NOACTIVATE | SWP_NOZORDER);
    m_pWndCombo->SetEditSel(-1, 0);

    m_pWndCombo->GetWindowRect(&m_rectCombo);
    pParent->ScreenToClient(&m_rectCombo);
    m_rectCombo.bottom = m_rectCombo.top + nHeight;

    if (s_bOwnerDrawnLists && AfxGetSafeHwnd(m_pWndEdit) != nullptr)
    {
        const int nEditText =
            m_nEditTextHeight >= 0 ? m_nEditTextHeight : GetUtilities()->GetTextHeight(m_pWndEdit);
        m_rectCombo.top = m_rect.top;
        m_rectCombo.bottom = m_rectCombo.top + std::max(nHeight, nEditText + 4);
    }

    if (!s_bFlat)
    {
        m_rectButton.SetRectEmpty();
        return;
    }
    m_rectButton = m_rectCombo;
    m_rectButton.left = m_rectButton.right - 2 * CKVXPStdImages::GetImageSize().cx;
    m_rectButton.DeflateRect(2, 2);

    m_rect.left = m_rectCombo.left - 1;
    m_rect.right = m_rectCombo.right + 1;
    if (bNoLabel)
    {
        m_rect.top = m_rectCombo.top;
        m_rect.bottom = m_rectCombo.bottom;
    }
    if (AfxGetSafeHwnd(m_pWndEdit) != nullptr)
    {
        m_pWndEdit->SetWindowPos(nullptr, m_rect.left + m + 3, m_rect.top + 3,
                                 m_rect.Width() - m_rectButton.Width() - 2 * m - 6, m_rectCombo.Height() - 6,
                                 SWP_NOACTIVATE | SWP_NOZORDER);
    }
}

void CKVXPToolbarComboBoxButton::RepositionControl()
{
    if (AfxGetSafeHwnd(m_pWndCombo) != nullptr)
        AdjustRect();
}

void CKVXPToolbarComboBoxButton::SetControlWidth(int iWidth)
{
    m_iWidth = iWidth;
    if (s_bPerWindowDpiWidths)
        UnscaleDraggedWidth(m_iWidth);
    m_rect.right = m_rect.left + iWidth;
    if (AfxGetSafeHwnd(m_pWndCombo) != nullptr)
        AdjustRect();
}

// --- Window state ---

HWND CKVXPToolbarComboBoxButton::GetControlHwnd() const
{
    return AfxGetSafeHwnd(m_pWndCombo);
}

BOOL CKVXPToolbarComboBoxButton::IsListDropped() const
{
    return AfxGetSafeHwnd(m_pWndCombo) != nullptr && m_pWndCombo->GetDroppedState();
}

void CKVXPToolbarComboBoxButton::ShowControl(BOOL bShow)
{
    if (!bShow)
        ReleaseFocus();
    if (AfxGetSafeHwnd(m_pWndCombo) != nullptr)
    {
        if (bShow && m_bComboHorz)
        {
            AdjustRect();
            if (!s_bFlat)
                m_pWndCombo->ShowWindow(SW_SHOWNOACTIVATE);
        }
        else
        {
            m_pWndCombo->ShowWindow(SW_HIDE);
        }
    }
    if (AfxGetSafeHwnd(m_pWndEdit) != nullptr)
        m_pWndEdit->ShowWindow(bShow && m_bComboHorz ? SW_SHOWNOACTIVATE : SW_HIDE);
    if (bShow && m_bOnGlass)
        SetControlAeroMode(TRUE);
}

BOOL CKVXPToolbarComboBoxButton::ProcessClick(CWnd* pWnd, BOOL /*bDelay*/)
{
    if (AfxGetSafeHwnd(m_pWndCombo) == nullptr || !m_bComboHorz)
        return FALSE;
    if (!s_bFlat)
        return TRUE;
    if (AfxGetSafeHwnd(m_pWndEdit) != nullptr)
        m_pWndEdit->SetFocus();
    else
        m_pWndCombo->SetFocus();
    HFONT hFont = reinterpret_cast<HFONT>(m_pWndCombo->SendMessage(WM_GETFONT));
    if (!CKVXPUtilities::ValidateFontHandle(&hFont))
        m_pWndCombo->SetFont(FontFor(nullptr, m_pWndCombo->GetParent()));
    m_pWndCombo->ShowDropDown(TRUE);
    if (AfxGetSafeHwnd(pWnd) != nullptr)
        pWnd->RedrawWindow(m_rectCombo, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    return TRUE;
}

BOOL CKVXPToolbarComboBoxButton::ControlHasFocus() const
{
    if (IsListDropped())
        return TRUE;
    const HWND hWndFocus = ::GetFocus();
    return IsChildOrSelf(AfxGetSafeHwnd(m_pWndCombo), hWndFocus) ||
           IsChildOrSelf(AfxGetSafeHwnd(m_pWndEdit), hWndFocus);
}

void CKVXPToolbarComboBoxButton::CancelPopupState()
{
    if (IsListDropped())
        m_pWndCombo->ShowDropDown(FALSE);
    if (ControlHasFocus() && AfxGetSafeHwnd(m_pWndCombo) != nullptr)
    {
        if (CWnd* pFrame = m_pWndCombo->GetTopLevelFrame())
            pFrame->SetFocus();
    }
}

void CKVXPToolbarComboBoxButton::ReleaseFocus()
{
    CKVXPToolbarButton::ReleaseFocus();
    if (AfxGetSafeHwnd(m_pWndEdit) != nullptr && ::GetFocus() == m_pWndEdit->GetSafeHwnd())
    {
        if (CWnd* pFrame = m_pWndEdit->GetTopLevelFrame())
            pFrame->SetFocus();
    }
}

void CKVXPToolbarComboBoxButton::SetStyleFlags(UINT nStyle)
{
    m_nStyle = nStyle;
    EnableControl(!CKVXPToolBar::IsCustomizeMode() && (m_nStyle & TBBS_DISABLED) == 0);
    m_bStyleApplied = TRUE;
}

void CKVXPToolbarComboBoxButton::EnableControl(BOOL bEnable)
{
    if (AfxGetSafeHwnd(m_pWndCombo) != nullptr)
        m_pWndCombo->EnableWindow(bEnable);
    if (AfxGetSafeHwnd(m_pWndEdit) != nullptr)
        m_pWndEdit->EnableWindow(bEnable);
    RedrawControl();
}

BOOL CKVXPToolbarComboBoxButton::IsControlVisible() const
{
    return (AfxGetSafeHwnd(m_pWndCombo) != nullptr && m_pWndCombo->IsWindowVisible()) ||
           (AfxGetSafeHwnd(m_pWndEdit) != nullptr && m_pWndEdit->IsWindowVisible());
}

BOOL CKVXPToolbarComboBoxButton::OwnsWindow(HWND hWnd) const
{
    return IsChildOrSelf(AfxGetSafeHwnd(m_pWndCombo), hWnd) || IsChildOrSelf(AfxGetSafeHwnd(m_pWndEdit), hWnd);
}

BOOL CKVXPToolbarComboBoxButton::IsShownAsPlainButton() const
{
    return AfxGetSafeHwnd(m_pWndCombo) == nullptr || !m_pWndCombo->IsWindowVisible();
}

void CKVXPToolbarComboBoxButton::RedrawControl()
{
    const UINT nFlags = RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN;
    if (AfxGetSafeHwnd(m_pWndCombo) != nullptr)
        m_pWndCombo->RedrawWindow(nullptr, nullptr, nFlags);
    if (AfxGetSafeHwnd(m_pWndEdit) != nullptr)
        m_pWndEdit->RedrawWindow(nullptr, nullptr, nFlags);
}

void CKVXPToolbarComboBoxButton::SetHot(BOOL bHot)
{
    if (m_bHot == bHot)
        return;
    m_bHot = bHot;
    if (AfxGetSafeHwnd(m_pWndEdit) != nullptr)
        m_pWndEdit->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    RepaintComboArea();
}

void CKVXPToolbarComboBoxButton::ApplyFonts()
{
    if (AfxGetSafeHwnd(m_pWndCombo) == nullptr)
        return;
    CFont* pFont = FontFor(m_pFont, m_pWndCombo->GetParent());
    if (AfxGetSafeHwnd(m_pWndEdit) != nullptr)
        m_pWndEdit->SetFont(pFont);
    m_pWndCombo->SetFont(pFont);
}

void CKVXPToolbarComboBoxButton::SetControlAeroMode(BOOL bOn)
{
    CKVXPToolbarButton::SetControlAeroMode(bOn);
    if (m_pWndEdit != nullptr)
        m_pWndEdit->SetGlass(bOn);
}

BOOL CKVXPToolbarComboBoxButton::RecreateControl(CDC* /*pDC*/, LPARAM /*lParam*/)
{
    const BOOL bWasRecreating = m_bRecreating;
    m_bRecreating = TRUE;
    BOOL bResult = FALSE;
    CWnd* pParent = m_pWndParent;
    if (AfxGetSafeHwnd(pParent) != nullptr)
    {
        DestroyWindows();
        m_bRecreated = TRUE;
        AttachToParent(pParent);
        if (m_bOnGlass)
            SetControlAeroMode(TRUE);
        bResult = TRUE;
    }
    m_bRecreating = bWasRecreating;
    return bResult;
}

// --- Drawing ---

void CKVXPToolbarComboBoxButton::DrawButton(CDC* pDC, const CRect& rect, CKVXPImageStrip* pImages, BOOL bHorz,
                                            BOOL bCustomizeMode, BOOL bHighlight, BOOL bDrawBorder,
                                            BOOL bGrayDisabledButtons)
{
    if (AfxGetSafeHwnd(m_pWndCombo) == nullptr || !bHorz)
    {
        CKVXPToolbarButton::DrawButton(pDC, rect, pImages, bHorz, bCustomizeMode, bHighlight, bDrawBorder,
                                       bGrayDisabledButtons);
        return;
    }
    m_bHorz = bHorz;
    CKVXPVisualManager* pVM = CKVXPVisualManager::GetCurrent();
    CKVXPGlobalData* pGlobal = GetGlobalData();
    const BOOL bDisabled = bCustomizeMode ? !IsCustomizable() : (m_nStyle & TBBS_DISABLED) != 0;

    COLORREF clrText = pGlobal->m_clrBarText;
    if (bDisabled)
        clrText = pGlobal->m_clrGrayedText;
    else if (bHighlight)
        clrText = pVM->GetToolbarButtonTextColor(this, 2);
    const COLORREF clrOld = pDC->SetTextColor(clrText);

    if (s_bFlat)
    {
        const BOOL bHot = bHighlight || m_bHot;
        const BOOL bDropped = IsListDropped();
        CRect r = m_rectCombo;
        pVM->DrawComboBorder(pDC, r, bDisabled, bDropped, bHot, this);
        r.DeflateRect(2, 2);
        pVM->FillComboBackground(pDC, r, bDisabled, bDropped, bHot, this);
        CRect rectDrop = m_rectButton;
        if (pGlobal->m_bBlackHighContrast)
            rectDrop.DeflateRect(1, 1);
        if (rectDrop.left > r.left + 1)
            pVM->DrawComboDropButton(pDC, rectDrop, bDisabled, bDropped, bHot, this);
        pDC->SetTextColor(clrOld);

        CRect rectText = r;
        rectText.right = m_rectButton.left;
        rectText.DeflateRect(2, 2);

        const int nOldMode = pDC->SetBkMode(TRANSPARENT);
        CFont* pOldFont = pDC->SelectObject(FontFor(m_pFont, m_pWndParent));
        if (!m_strEdit.IsEmpty() && m_pWndEdit == nullptr)
        {
            const DWORD dwComboStyle = m_pWndCombo->GetStyle();
            if ((dwComboStyle & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0)
            {
                DRAWITEMSTRUCT dis{};
                dis.CtlType = ODT_COMBOBOX;
                dis.CtlID = m_nID;
                dis.itemID = (UINT)m_pWndCombo->GetCurSel();
                dis.itemAction = ODA_DRAWENTIRE;
                dis.itemState = ODS_COMBOBOXEDIT;
                if (bDisabled)
                {
                    dis.itemState |= ODS_DISABLED;
                    pDC->SetTextColor(pGlobal->m_clrGrayedText);
                }
                else
                {
                    pDC->SetTextColor(pVM->GetComboTextColor(this, bDisabled, bHot, bDropped));
                }
                dis.hwndItem = m_pWndCombo->GetSafeHwnd();
                dis.hDC = pDC->GetSafeHdc();
                dis.rcItem = rectText;
                dis.itemData = (int)dis.itemID >= 0 ? m_pWndCombo->GetItemData((int)dis.itemID) : 0;
                m_pWndCombo->SetButtonDraws(TRUE, bHot);
                m_pWndCombo->DrawItem(&dis);
                m_pWndCombo->SetButtonDraws(FALSE, FALSE);
            }
            else
            {
                const COLORREF clrCombo = pVM->GetComboTextColor(this, bDisabled, bHot, bDropped);
                pDC->SetTextColor(clrCombo);
                DrawButtonText(pDC, m_strEdit, rectText, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX, clrCombo, 0);
            }
        }
        else if (m_strEdit.IsEmpty() && m_pWndEdit == nullptr && !m_strPrompt.IsEmpty())
        {
            const COLORREF clrPrompt = m_clrPrompt != (COLORREF)-1 ? m_clrPrompt : pGlobal->m_clrGrayedText;
            pDC->SetTextColor(clrPrompt);
            DrawButtonText(pDC, Translated(m_strPrompt, 6, m_nID, this), rectText,
                           DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX, clrPrompt, 0);
        }
        pDC->SelectObject(pOldFont);
        pDC->SetBkMode(nOldMode);
    }
    pDC->SetTextColor(clrOld);

    if (m_bTextBelow && !m_strText.IsEmpty())
    {
        int nState = 0;
        if (bHighlight)
            nState = 2;
        else if ((m_nStyle & (TBBS_CHECKED | TBBS_PRESSED)) != 0)
            nState = 1;
        CRect rectLabel = rect;
        rectLabel.top = (m_rectCombo.bottom + rect.bottom - m_sizeLabel.cy) / 2;
        const int nOldMode = pDC->SetBkMode(TRANSPARENT);
        const COLORREF clrLabel = pDC->SetTextColor(pVM->GetToolbarButtonTextColor(this, nState));
        pDC->DrawText(Translated(m_strText, 0, m_nID, this), rectLabel, DT_CENTER | DT_WORDBREAK);
        pDC->SetTextColor(clrLabel);
        pDC->SetBkMode(nOldMode);
    }
}

HBRUSH CKVXPToolbarComboBoxButton::HandleCtlColor(CDC* pDC, UINT /*nCtlColor*/)
{
    const BOOL bWasHighlighted = m_bDrawingHighlighted;
    CKVXPToolBar* pToolBar = DYNAMIC_DOWNCAST(CKVXPToolBar, m_pWndParent);
    const int iIndex = pToolBar != nullptr ? pToolBar->IndexOfButton(this) : -1;
    m_bDrawingHighlighted = m_bHot || (iIndex >= 0 && pToolBar->IsButtonHighlighted(iIndex));
    COLORREF clrText = 0;
    COLORREF clrBack = 0;
    HBRUSH hbr = CKVXPVisualManager::GetCurrent()->GetEditColors(m_pWndEdit, clrText, clrBack);
    m_bDrawingHighlighted = bWasHighlighted;
    pDC->SetTextColor(clrText);
    pDC->SetBkColor(clrBack);
    return hbr;
}

// --- Menus, tooltips and accessibility ---

BOOL CKVXPToolbarComboBoxButton::CopyToMenuButton(CKVXPToolbarMenuButton& menuButton)
{
    GiveCommandTooltipText(menuButton, m_nID);
    return TRUE;
}

BOOL CKVXPToolbarComboBoxButton::UpdateControlToolTip(CWnd* pWndParent, int nToolId, CToolTipCtrl* pToolTip,
                                                      LPCWSTR lpszText)
{
    if (!m_bComboHorz || !CKVXPToolBar::ShowsTooltips() || pToolTip == nullptr ||
        AfxGetSafeHwnd(pToolTip) == nullptr)
        return FALSE;
    const CString strText = GetControlToolTipText(lpszText);

    if (s_bFlat)
    {
        if (IsDropDownKind(m_dwStyle))
        {
            if (AfxGetSafeHwnd(m_pWndEdit) != nullptr)
                AddControlToToolTip(pToolTip, m_pWndEdit, strText);
        }
        else if (AfxGetSafeHwnd(pWndParent) != nullptr)
        {
            pToolTip->AddTool(pWndParent, strText, m_rect, (UINT_PTR)nToolId + 1);
        }
    }
    else if (AfxGetSafeHwnd(m_pWndCombo) != nullptr)
        AddControlToToolTip(pToolTip, m_pWndCombo, strText);
    return TRUE;
}

BOOL CKVXPToolbarComboBoxButton::FillAccessibilityInfo(CWnd* pWnd, CKVXPAccessibilityData& data)
{
    if (!CKVXPToolbarButton::FillAccessibilityInfo(pWnd, data) || !m_bComboHorz)
        return TRUE;
    data.m_nItemRole = (m_dwStyle & 0x3) == CBS_DROPDOWNLIST ? ROLE_SYSTEM_DROPLIST : ROLE_SYSTEM_COMBOBOX;
    if ((m_nStyle & TBBS_DISABLED) != 0)
    {
        data.m_dwItemState = STATE_SYSTEM_UNAVAILABLE;
    }
    else
    {
        data.m_dwItemState = STATE_SYSTEM_FOCUSABLE;
        if (ControlHasFocus())
            data.m_dwItemState |= STATE_SYSTEM_FOCUSED;
        if (AfxGetSafeHwnd(m_pWndCombo) != nullptr)
            data.m_dwItemState |= IsListDropped() ? STATE_SYSTEM_EXPANDED : STATE_SYSTEM_COLLAPSED;
    }
    if (m_bHiddenByLayout || !m_bVisible)
        data.m_dwItemState = STATE_SYSTEM_INVISIBLE;
    if (data.m_strItemName.IsEmpty())
        data.m_strItemName = data.m_strItemDescription.IsEmpty() ? CString(L"ComboBox") : data.m_strItemDescription;
    if (m_pWndCombo != nullptr)
        m_pWndCombo->SetAccessibleName(data.m_strItemName);
    data.m_strItemAction = L"Open";
    if (AfxGetSafeHwnd(m_pWndEdit) != nullptr)
        data.m_strItemValue = GetWindowTextOf(m_pWndEdit);
    else if (LPCWSTR lpszItem = GetItem(-1))
        data.m_strItemValue = lpszItem;
    return TRUE;
}

// --- The button-content dialog ---

void CKVXPToolbarComboBoxButton::GetContentSize(CSize& size, CWnd* pDialog, DWORD_PTR /*dwFlags*/)
{
    size.cx = std::max(GetUtilities()->ScaleByDpi(150, pDialog), (int)m_rect.Width());
    size.cy = GetComboHeight();
    if (m_bOwnerDraw && GetCount() > 0 && AfxGetSafeHwnd(pDialog) != nullptr)
    {
        CClientDC dc(pDialog);
        CSize sizeItem(0, 0);
        if (OnMeasureDropDownItem(&dc, 0, sizeItem, TRUE))
        {
            size.cx = std::max(size.cx, sizeItem.cx);
            size.cy = std::max(size.cy, sizeItem.cy);
        }
    }
}

CWnd* CKVXPToolbarComboBoxButton::CreateContentControl(CWnd* pDialog, const CRect& rect)
{
    CRect rectCombo = rect;
    if (rectCombo.Height() < m_nDropDownHeight)
        rectCombo.bottom = rectCombo.top + m_nDropDownHeight;
    const BOOL bWasCreating = m_bCreatingForDialog;
    m_bCreatingForDialog = TRUE;
    CKVXPComboBox* pCombo = CreateCombo(pDialog, rectCombo);
    m_bCreatingForDialog = bWasCreating;
    if (pCombo == nullptr)
        return nullptr;
    pCombo->ModifyStyle(0, WS_TABSTOP);
    FillComboWindow(pCombo);
    if (pCombo->GetAutoDropWidth() != 0)
        pCombo->AdjustDroppedWidth();
    pCombo->RememberSelection();
    if (!m_strPrompt.IsEmpty())
        pCombo->SetPrompt(m_strPrompt, (COLORREF)-1, FALSE);
    if (m_pWndEdit != nullptr)
        pCombo->SetWindowText(m_strEdit);
    return pCombo;
}

void CKVXPToolbarComboBoxButton::InitContentControl(CWnd* pDialog, CWnd* pControl)
{
    auto* pCombo = DYNAMIC_DOWNCAST(CKVXPComboBox, pControl);
    if (!m_bOwnerDraw || GetCount() == 0 || pCombo == nullptr)
        return;
    pCombo->RecalcItemHeight(pDialog);
    if (m_nDropDownAutoWidth != 0)
        pCombo->AdjustDroppedWidth();
}

BOOL CKVXPToolbarComboBoxButton::AcceptContentValue(CWnd* pControl)
{
    auto* pCombo = DYNAMIC_DOWNCAST(CComboBox, pControl);
    if (AfxGetSafeHwnd(pCombo) == nullptr)
        return TRUE;
    UINT nCode = CBN_SELENDOK;
    m_iSelIndex = pCombo->GetCurSel();
    if (AfxGetSafeHwnd(m_pWndCombo) != nullptr)
        m_pWndCombo->SetCurSel(m_iSelIndex);
    if (m_iSelIndex >= 0)
    {
        pCombo->GetLBText(m_iSelIndex, m_strEdit);
    }
    else if (m_pWndEdit != nullptr)
    {
        m_strEdit = GetWindowTextOf(pCombo);
        nCode = CBN_EDITCHANGE;
    }
    if (AfxGetSafeHwnd(m_pWndEdit) != nullptr)
        m_pWndEdit->SetWindowText(m_strEdit);
    const BOOL bWasNotifying = m_bNotifying;
    m_bNotifying = TRUE;
    HandleControlNotification(nCode);
    m_bNotifying = bWasNotifying;
    return TRUE;
}

// --- The edit part ---

BEGIN_MESSAGE_MAP(CKVXPToolbarComboEdit, CEdit)
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_CONTROL_REFLECT_EX(EN_CHANGE, OnChange)
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
    ON_WM_CONTEXTMENU()
    ON_WM_PAINT()
END_MESSAGE_MAP()

void CKVXPToolbarComboEdit::SetPrompt(LPCWSTR lpszPrompt, COLORREF clrPrompt, BOOL bRedraw)
{
    m_strPrompt = lpszPrompt == nullptr ? L"" : lpszPrompt;
    m_clrPrompt = clrPrompt;
    if (bRedraw && GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

BOOL CKVXPToolbarComboEdit::PreTranslateMessage(MSG* pMsg)
{
    CComboBox* pCombo = m_combo.m_pWndCombo;
    const HWND hWndCombo = AfxGetSafeHwnd(pCombo);
    if (pMsg->message == WM_MOUSEWHEEL && hWndCombo != nullptr && pCombo->GetDroppedState())
    {
        pCombo->SendMessage(pMsg->message, pMsg->wParam, pMsg->lParam);
        return TRUE;
    }
    if (pMsg->message != WM_KEYDOWN || hWndCombo == nullptr)
        return CEdit::PreTranslateMessage(pMsg);

    const BOOL bModifier = (::GetKeyState(VK_MENU) & 0x8000) != 0 || (::GetKeyState(VK_CONTROL) & 0x8000) != 0;
    const BOOL bDropped = pCombo->GetDroppedState();
    const UINT nKey = (UINT)pMsg->wParam;
    const BOOL bListKey =
        nKey == VK_PRIOR || nKey == VK_NEXT || nKey == VK_END || nKey == VK_HOME || nKey == VK_UP || nKey == VK_DOWN;

    if (!bModifier && (nKey == VK_RETURN || (bDropped && bListKey)))
    {
        SetFocus();
        if (bDropped)
        {
            pCombo->SendMessage(pMsg->message, pMsg->wParam, pMsg->lParam);
        }
        else
        {
            m_combo.m_strEdit = m_combo.GetWindowTextOf(this);
            CWnd* pTarget = pCombo->GetOwner();
            if (pTarget == nullptr)
                pTarget = pCombo->GetParent();
            if (AfxGetSafeHwnd(pTarget) != nullptr)
                pTarget->PostMessage(WM_COMMAND, MAKEWPARAM(m_combo.m_nID, 0), (LPARAM)hWndCombo);
        }
        return TRUE;
    }
    switch (nKey)
    {
    case VK_TAB:
        pCombo->ShowDropDown(FALSE);
        if (CWnd* pParent = GetParent())
        {
            if (CWnd* pNext = pParent->GetNextDlgTabItem(this))
                pNext->SetFocus();
        }
        return TRUE;
    case VK_ESCAPE:
        pCombo->ShowDropDown(FALSE);
        if (CWnd* pFrame = GetTopLevelFrame())
            pFrame->SetFocus();
        return TRUE;
    case VK_UP:
    case VK_DOWN:
        if (!bModifier && !bDropped)
        {
            pCombo->ShowDropDown(TRUE);
            m_combo.RepaintComboArea();
            return TRUE;
        }
        break;
    default:
        break;
    }
    if (::GetFocus() == m_hWnd && GetUtilities()->ProcessEditShortcut(this, nKey, TRUE))
        return TRUE;
    return CEdit::PreTranslateMessage(pMsg);
}

void CKVXPToolbarComboEdit::OnSetFocus(CWnd* pOldWnd)
{
    CEdit::OnSetFocus(pOldWnd);
    m_combo.SetHot(TRUE);
    Invalidate();
    m_combo.HandleControlNotification(CBN_SETFOCUS);
}

void CKVXPToolbarComboEdit::OnKillFocus(CWnd* pNewWnd)
{
    CEdit::OnKillFocus(pNewWnd);
    if (AfxGetSafeHwnd(m_combo.m_pWndCombo) != nullptr)
    {
        m_combo.SetHot(FALSE);
        Invalidate();
        m_combo.HandleControlNotification(CBN_KILLFOCUS);
    }
}

BOOL CKVXPToolbarComboEdit::OnChange()
{
    if (m_bGlass)
        Invalidate();
    m_combo.HandleControlNotification(CBN_EDITCHANGE);
    return TRUE;
}

void CKVXPToolbarComboEdit::OnMouseMove(UINT nFlags, CPoint point)
{
    CEdit::OnMouseMove(nFlags, point);
    m_combo.SetHot(TRUE);
    if (!m_bTracked)
    {
        m_bTracked = TRUE;
        GetUtilities()->TrackMouse(this, TME_LEAVE);
        Invalidate();
    }
}

void CKVXPToolbarComboEdit::OnMouseLeave()
{
    m_bTracked = FALSE;
    if (::GetFocus() != m_hWnd)
    {
        m_combo.SetHot(FALSE);
        Invalidate();
    }
}

void CKVXPToolbarComboEdit::OnContextMenu(CWnd* pWnd, CPoint point)
{
    if (!CKVXPToolbarButton::TrackControlMenu(m_combo.m_uiMenuResID, this, point))
        CEdit::OnContextMenu(pWnd, point);
}

void CKVXPToolbarComboEdit::OnPaint()
{
    if (GetWindowTextLength() != 0 || m_strPrompt.IsEmpty() || ::GetFocus() == m_hWnd)
    {
        Default();
        return;
    }
    CPaintDC dc(this);
    CRect rect;
    GetClientRect(&rect);
    COLORREF clrText = 0;
    COLORREF clrBack = 0;
    const BOOL bWasHighlighted = m_combo.m_bDrawingHighlighted;
    m_combo.m_bDrawingHighlighted = m_combo.m_bHot || m_bTracked;
    HBRUSH hbr = CKVXPVisualManager::GetCurrent()->GetEditColors(this, clrText, clrBack);
    m_combo.m_bDrawingHighlighted = bWasHighlighted;
    if (IsWindowEnabled() || CKVXPToolBar::IsCustomizeMode())
    {
        if (hbr != nullptr)
            ::FillRect(dc.GetSafeHdc(), rect, hbr);
        else
            dc.FillSolidRect(rect, clrBack);
    }
    else
    {
        CKVXPVisualManager::GetCurrent()->FillComboBackground(&dc, rect, TRUE, FALSE, FALSE, &m_combo);
    }
    const COLORREF clrPrompt = m_clrPrompt != (COLORREF)-1 ? m_clrPrompt : GetGlobalData()->m_clrGrayedText;
    CFont* pOldFont = dc.SelectObject(GetFont());
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(clrPrompt);
    dc.DrawText(Translated(m_strPrompt, 6, m_combo.m_nID, &m_combo), rect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    dc.SelectObject(pOldFont);
}

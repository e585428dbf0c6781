#include "mfc/mfc.h"

#include "controls/ComboBox.h"

#include <algorithm>

#include "core/GlobalData.h"
#include "core/Utilities.h"
#include "toolbars/ToolBar.h"
#include "toolbars/controls/ToolbarComboBoxButton.h"

IMPLEMENT_DYNAMIC(CKVXPComboBox, CComboBox)

int CKVXPComboBox::s_nItemCountLimit = 100;
int CKVXPComboBox::s_nDefaultAutoDropWidth = 0;

BEGIN_MESSAGE_MAP(CKVXPComboBox, CComboBox)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_CONTROL_REFLECT_EX(CBN_DROPDOWN, OnDropDown)
    ON_CONTROL_REFLECT_EX(CBN_CLOSEUP, OnCloseUp)
    ON_CONTROL_REFLECT_EX(CBN_SELENDCANCEL, OnSelEndCancel)
END_MESSAGE_MAP()

int CKVXPComboBox::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CComboBox::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_nInitialDroppedWidth = GetDroppedWidth();
    return 0;
}

void CKVXPComboBox::OnDestroy()
{
    m_bDropped = FALSE;
    CComboBox::OnDestroy();
}

void CKVXPComboBox::SetPrompt(LPCWSTR lpszPrompt, COLORREF clrPrompt, BOOL bRedraw)
{
    const CString strPrompt = lpszPrompt == nullptr ? L"" : lpszPrompt;
    const BOOL bChanged = strPrompt != m_strPrompt || clrPrompt != m_clrPrompt;
    m_strPrompt = strPrompt;
    m_clrPrompt = clrPrompt;
    if (bRedraw && bChanged && GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
}

int CKVXPComboBox::GetDefaultItemHeight()
{
    int nHeight = m_nItemHeight;
    if (nHeight < 0)
        nHeight = GetUtilities()->GetTextHeight(this);
    CWnd* pParent = GetParent();
    if (m_bHostedByButton && pParent != nullptr && pParent->IsKindOf(RUNTIME_CLASS(CKVXPToolBar)))
        nHeight--;
    return nHeight;
}

void CKVXPComboBox::RecalcItemHeight(CWnd* /*pWndPaint*/)
{
    m_nTextMargin = GetUtilities()->ScaleByDpi(2, this);
    CFont* pFont = GetSafeHwnd() != nullptr ? GetFont() : nullptr;
    CFont* pRegular = GetUtilities()->GetRegularFont(this);
    if (pFont != nullptr && pRegular != nullptr && pFont->GetSafeHandle() != pRegular->GetSafeHandle())
    {
        CClientDC dc(this);
        CFont* pOld = dc.SelectObject(pFont);
        TEXTMETRIC tm{};
        dc.GetTextMetrics(&tm);
        dc.SelectObject(pOld);
        m_nItemHeight = tm.tmHeight + GetUtilities()->ScaleByDpi(4, this);
    }
    else
    {
        m_nItemHeight = GetUtilities()->GetTextHeight(this);
    }
    if ((GetStyle() & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) == CBS_OWNERDRAWFIXED && GetSafeHwnd() != nullptr)
    {
        MEASUREITEMSTRUCT mis{};
        mis.CtlType = ODT_COMBOBOX;
        mis.CtlID = GetDlgCtrlID();
        mis.itemID = 0;
        mis.itemHeight = (UINT)GetDefaultItemHeight();
        MeasureItem(&mis);
        SetItemHeight(0, std::max((UINT)GetDefaultItemHeight(), mis.itemHeight));
    }
}

int CKVXPComboBox::GetMaxItemWidth()
{
    const int nCount = GetCount();
    if (nCount <= 0 || nCount >= s_nItemCountLimit)
        return 0;
    CClientDC dc(this);
    CFont* pOld = dc.SelectObject(GetFont());
    TEXTMETRIC tm{};
    dc.GetTextMetrics(&tm);
    int nWidth = 0;
    for (int i = 0; i < nCount; i++)
    {
        CSize size(0, 0);
        if (m_pItemDrawer == nullptr || !m_pItemDrawer->OnMeasureDropDownItem(&dc, i, size, m_bItemDrawerForDialog))
        {
            CString str;
            GetLBText(i, str);
            size = dc.GetTextExtent(str);
            size.cx += 2 * m_nTextMargin + tm.tmAveCharWidth;
        }
        nWidth = std::max(nWidth, (int)size.cx);
    }
    dc.SelectObject(pOld);
    return nWidth + ::GetSystemMetrics(SM_CXVSCROLL) + 2 * ::GetSystemMetrics(SM_CXEDGE);
}

void CKVXPComboBox::AdjustDroppedWidth()
{
    if (GetSafeHwnd() == nullptr || GetAutoDropWidth() == 0)
        return;
    CKVXPUtilities* pUtil = GetUtilities();
    int nWidth = GetMaxItemWidth();
    if (nWidth <= 0)
        return;
    nWidth += 2 * pUtil->ScaleByDpi(2, this);
    if (m_nSelectionBar == 1)
        nWidth += pUtil->ScaleByDpi(6, this);
    CRect rectWork;
    pUtil->GetWindowMonitorRect(&rectWork, this, TRUE);
    if (!rectWork.IsRectEmpty())
        nWidth = std::min(nWidth, rectWork.Width());
    CRect rectWnd;
    GetWindowRect(&rectWnd);
    if (rectWnd.Width() < nWidth)
        SetDroppedWidth((UINT)nWidth);
}

BOOL CKVXPComboBox::OnDropDown()
{
    AdjustDroppedWidth();
    m_bDropped = TRUE;
    m_nSelectionAtDropDown = GetCurSel();
    return FALSE;
}

BOOL CKVXPComboBox::OnCloseUp()
{
    m_bDropped = FALSE;
    return FALSE;
}

BOOL CKVXPComboBox::OnSelEndCancel()
{
    if (m_bRestoreSelectionOnCancel && m_bDropped && (GetStyle() & 0x3) == CBS_DROPDOWNLIST)
        SetCurSel(m_nSelectionAtDropDown);
    return FALSE;
}

void CKVXPComboBox::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    const int nIndex = (int)lpDIS->itemID;
    const CRect rect(lpDIS->rcItem);
    const BOOL bSelected = (lpDIS->itemState & ODS_SELECTED) != 0;
    const BOOL bDisabled = (lpDIS->itemState & ODS_DISABLED) != 0;
    if (m_pItemDrawer != nullptr && m_pItemDrawer->OnDrawDropDownItem(pDC, nIndex, rect, bSelected))
        return;

    CKVXPGlobalData* pGlobal = GetGlobalData();
    const BOOL bFace = (lpDIS->itemState & ODS_COMBOBOXEDIT) != 0;
    COLORREF clrText = pGlobal->m_clrWindowText;
    if (bSelected && !(bFace && m_bButtonDraws))
    {
        pDC->FillSolidRect(rect, pGlobal->m_clrHilite);
        clrText = pGlobal->m_clrTextHilite;
    }
    else if (!m_bButtonDraws)
    {
        pDC->FillSolidRect(rect, pGlobal->m_clrWindow);
    }
    if (bDisabled)
        clrText = pGlobal->m_clrGrayedText;
    else if (bFace && m_bButtonDraws)
        clrText = pDC->GetTextColor();
    if (nIndex < 0)
        return;

    CString strText;
    if ((GetStyle() & CBS_HASSTRINGS) != 0)
        GetLBText(nIndex, strText);
    CRect rectText = rect;
    rectText.DeflateRect(m_nTextMargin, 0);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF clrOld = pDC->SetTextColor(clrText);
    pDC->DrawText(strText, rectText, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    pDC->SetTextColor(clrOld);
    pDC->SetBkMode(nOldMode);
}

void CKVXPComboBox::MeasureItem(LPMEASUREITEMSTRUCT lpMIS)
{
    if (m_pItemDrawer != nullptr && GetSafeHwnd() != nullptr && (int)lpMIS->itemID >= 0)
    {
        CClientDC dc(this);
        CFont* pOld = dc.SelectObject(GetFont());
        CSize size(0, 0);
        const BOOL bDone = m_pItemDrawer->OnMeasureDropDownItem(&dc, (int)lpMIS->itemID, size, m_bItemDrawerForDialog);
        dc.SelectObject(pOld);
        if (bDone)
        {
            lpMIS->itemHeight = (UINT)std::max((int)lpMIS->itemHeight, (int)size.cy);
            if (size.cx > GetDroppedWidth())
                SetDroppedWidth((UINT)size.cx);
            return;
        }
    }
    lpMIS->itemHeight = (UINT)std::max((int)lpMIS->itemHeight, GetDefaultItemHeight());
}

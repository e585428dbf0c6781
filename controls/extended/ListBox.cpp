#include "mfc/mfc.h"

#include "controls/extended/ListBox.h"

#include "core/GlobalData.h"
#include "core/PaintDC.h"
#include "core/Utilities.h"
#include "core/Wnd.h"
#include "themes/GdiScopes.h"
#include "themes/VisualManager.h"

IMPLEMENT_DYNAMIC(CKVXPListBox, CListBox)

BEGIN_MESSAGE_MAP(CKVXPListBox, CListBox)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_REGISTERED_MESSAGE(KVXM_ONSETCONTROLVMMODE, OnSetControlVMMode)
END_MESSAGE_MAP()

CKVXPListBox::CKVXPListBox() : m_bVisualManagerStyle(GetGlobalData()->m_bControlsUseVisualManager)
{
}

CKVXPListBox::~CKVXPListBox() = default;

BOOL CKVXPListBox::IsOwnerDrawn() const
{
    return (GetStyle() & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0;
}

BOOL CKVXPListBox::UsesItemRecords() const
{
    return GetSafeHwnd() != nullptr && IsOwnerDrawn() && (GetStyle() & LBS_HASSTRINGS) != 0;
}

// ---- item records ----

CKVXPListBoxItem* CKVXPListBox::GetItemRecord(int nIndex) const
{
    if (!UsesItemRecords())
        return nullptr;
    // Read past the redirection of WindowProc: the system's item data is the record itself.
    const LRESULT lData = const_cast<CKVXPListBox*>(this)->DefWindowProc(LB_GETITEMDATA, nIndex, 0);
    return lData == LB_ERR ? nullptr : reinterpret_cast<CKVXPListBoxItem*>(lData);
}

CKVXPListBoxItem* CKVXPListBox::GetOrCreateItemRecord(int nIndex)
{
    if (!UsesItemRecords() || nIndex < 0 || nIndex >= GetCount())
        return nullptr;
    if (CKVXPListBoxItem* pRecord = GetItemRecord(nIndex))
        return pRecord;
    auto* pRecord = new CKVXPListBoxItem;
    DefWindowProc(LB_SETITEMDATA, nIndex, reinterpret_cast<LPARAM>(pRecord));
    return pRecord;
}

void CKVXPListBox::DeleteItem(LPDELETEITEMSTRUCT lpDeleteItemStruct)
{
    // In a list of strings the item data is a record of ours (callers' values live inside it).
    if (!UsesItemRecords())
        return;
    delete reinterpret_cast<CKVXPListBoxItem*>(lpDeleteItemStruct->itemData);
    lpDeleteItemStruct->itemData = 0;
}

LRESULT CKVXPListBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (UsesItemRecords())
    {
        const int nIndex = static_cast<int>(wParam);
        if (message == LB_GETITEMDATA)
        {
            if (nIndex < 0 || nIndex >= GetCount())
                return LB_ERR;
            const CKVXPListBoxItem* pRecord = GetItemRecord(nIndex);
            return pRecord != nullptr ? static_cast<LRESULT>(pRecord->dwData) : 0;
        }
        if (message == LB_SETITEMDATA)
        {
            CKVXPListBoxItem* pRecord = GetOrCreateItemRecord(nIndex);
            if (pRecord == nullptr)
                return LB_ERR;
            pRecord->dwData = static_cast<DWORD_PTR>(lParam);
            return 0;
        }
    }
    return CListBox::WindowProc(message, wParam, lParam);
}

void CKVXPListBox::SetItemColorMark(int nIndex, COLORREF clrMark)
{
    CKVXPListBoxItem* pRecord = GetOrCreateItemRecord(nIndex);
    if (pRecord == nullptr)
        return;
    pRecord->clrMark = clrMark;
    m_bHasColorMarks = TRUE;
    CRect rect;
    if (GetItemRect(nIndex, rect) != LB_ERR)
        InvalidateRect(rect, FALSE);
}

COLORREF CKVXPListBox::GetItemColorMark(int nIndex) const
{
    const CKVXPListBoxItem* pRecord = GetItemRecord(nIndex);
    return pRecord != nullptr ? pRecord->clrMark : static_cast<COLORREF>(-1);
}

// ---- item height ----

void CKVXPListBox::SetItemPadding(int nPadding)
{
    m_nItemPadding = nPadding;
    UpdateItemHeight();
}

int CKVXPListBox::CalcItemHeight()
{
    CClientDC dc(this);
    CKVXPFontScope font(&dc, GetFont());
    TEXTMETRIC tm = {};
    dc.GetTextMetrics(&tm);
    return tm.tmHeight + 2 * m_nItemPadding;
}

void CKVXPListBox::UpdateItemHeight()
{
    const DWORD dwStyle = GetSafeHwnd() != nullptr ? GetStyle() : 0;
    if ((dwStyle & LBS_OWNERDRAWFIXED) != 0 && (dwStyle & LBS_HASSTRINGS) != 0)
    {
        SetItemHeight(0, static_cast<UINT>(CalcItemHeight()));
        Invalidate();
    }
}

void CKVXPListBox::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    lpMeasureItemStruct->itemHeight = static_cast<UINT>(CalcItemHeight());
}

void CKVXPListBox::PreSubclassWindow()
{
    CListBox::PreSubclassWindow();
    UpdateItemHeight();
}

LRESULT CKVXPListBox::OnSetControlVMMode(WPARAM wParam, LPARAM)
{
    m_bVisualManagerStyle = static_cast<BOOL>(wParam);
    return 0;
}

// ---- painting ----

void CKVXPListBox::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    // The list paints itself; the system's own item drawing (on selection changes) only asks for a repaint.
    InvalidateRect(&lpDrawItemStruct->rcItem, FALSE);
}

BOOL CKVXPListBox::OnEraseBkgnd(CDC* pDC)
{
    return IsOwnerDrawn() ? TRUE : CListBox::OnEraseBkgnd(pDC);
}

void CKVXPListBox::OnPaint()
{
    if (!IsOwnerDrawn())
    {
        Default();
        return;
    }
    CPaintDC dcPaint(this);
    CKVXPBufferedDC buffer(dcPaint, this);
    OnDraw(buffer.GetDC());
}

int CKVXPListBox::GetColorMarkWidth()
{
    if (!m_bHasColorMarks)
        return 0;
    return m_nColorMarkWidth > 0 ? m_nColorMarkWidth : GetUtilities()->ScaleByDpi(6, this);
}

COLORREF CKVXPListBox::OnFillBackground(CDC* pDC, CRect rect)
{
    if (m_bVisualManagerStyle)
        return CKVXPVisualManager::GetCurrent()->FillListBoxBackground(pDC, this, rect);
    pDC->FillRect(rect, &GetGlobalData()->m_brWindow);
    return static_cast<COLORREF>(-1);
}

COLORREF CKVXPListBox::OnFillSelectedItem(CDC* pDC, int nIndex, CRect rect, BOOL bHighlighted, BOOL bSelected)
{
    if (m_bVisualManagerStyle)
        return CKVXPVisualManager::GetCurrent()->DrawListBoxItem(pDC, this, nIndex, rect, bHighlighted, bSelected);
    CKVXPGlobalData* pGlobal = GetGlobalData();
    pDC->FillRect(rect, &pGlobal->m_brHilite);
    if (bHighlighted)
        pDC->DrawFocusRect(rect);
    return pGlobal->m_clrTextHilite;
}

void CKVXPListBox::OnFillColorMark(CDC* pDC, CRect rect, int /*nIndex*/, COLORREF clrMark)
{
    pDC->FillSolidRect(rect, clrMark);
}

void CKVXPListBox::OnDrawItemText(CDC* pDC, CRect rect, int /*nIndex*/, const CString& strText)
{
    pDC->DrawText(strText, rect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
}

void CKVXPListBox::OnDraw(CDC* pDC)
{
    CRect rectClient;
    GetClientRect(rectClient);
    const COLORREF clrBackText = OnFillBackground(pDC, rectClient);
    const COLORREF clrText = clrBackText != static_cast<COLORREF>(-1) ? clrBackText : GetGlobalData()->m_clrWindowText;

    CKVXPFontScope font(pDC, GetFont(), clrText, TRUE);
    const BOOL bNoSel = (GetStyle() & LBS_NOSEL) != 0;
    const BOOL bFocused = ::GetFocus() == m_hWnd;
    const int nMarkWidth = GetColorMarkWidth();
    const int nTextMargin = GetUtilities()->ScaleByDpi(4, this);
    const int nCount = GetCount();
    for (int i = GetTopIndex(); i >= 0 && i < nCount; ++i)
    {
        CRect rectItem;
        if (GetItemRect(i, rectItem) == LB_ERR || rectItem.top >= rectClient.bottom)
            break;
        const BOOL bSelected = !bNoSel && GetSel(i) > 0;
        COLORREF clrItemText = clrText;
        if (bSelected)
        {
            const COLORREF clrSelected =
                OnFillSelectedItem(pDC, i, rectItem, bFocused && GetCaretIndex() == i, bSelected);
            if (clrSelected != static_cast<COLORREF>(-1))
                clrItemText = clrSelected;
        }
        CRect rectText = rectItem;
        if (nMarkWidth > 0)
        {
            const COLORREF clrMark = GetItemColorMark(i);
            if (clrMark != static_cast<COLORREF>(-1))
                OnFillColorMark(pDC, CRect(rectItem.left, rectItem.top, rectItem.left + nMarkWidth, rectItem.bottom),
                                i, clrMark);
            rectText.left += nMarkWidth;
        }
        rectText.DeflateRect(nTextMargin, 0);
        CString strText;
        GetText(i, strText);
        CKVXPTextColorScope color(pDC, clrItemText);
        OnDrawItemText(pDC, rectText, i, strText);
    }
}

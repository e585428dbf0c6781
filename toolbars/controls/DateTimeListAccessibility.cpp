#include "mfc/mfc.h"

#include <algorithm>

#include "core/Utilities.h"
#include "toolbars/controls/DateTimeList.h"

namespace
{
// Kinds of the accessible items.
constexpr int kAccTab = 1;
constexpr int kAccRow = 2;
constexpr int kAccButton = 3;

HRESULT AnswerListText(const CString& strText, BSTR* psz)
{
    if (psz == nullptr)
        return E_INVALIDARG;
    *psz = strText.AllocSysString();
    return S_OK;
}

BOOL IsListSelf(const VARIANT& varChild)
{
    return varChild.vt == VT_I4 && varChild.lVal == CHILDID_SELF;
}
}  // namespace

void CKVXPDateTimeList::RebuildAccessibleItems()
{
    EnsureColumns();
    m_arAccItems.clear();
    if (m_nPageMode == kTwoPages)
    {
        m_arAccItems.emplace_back(kAccTab, 0);
        m_arAccItems.emplace_back(kAccTab, 1);
    }
    const int nRows = GetSafeHwnd() != nullptr ? GetVisibleRowCount() : 0;
    for (int i = 0; i < nRows; i++)
        m_arAccItems.emplace_back(kAccRow, i);
    if (GetSafeHwnd() != nullptr && IsInPopup())
    {
        for (int i = 0; i < GetListButtonCount(); i++)
            m_arAccItems.emplace_back(kAccButton, i);
    }
}

COleDateTime CKVXPDateTimeList::GetRowDate(int nOffset) const
{
    int nYear = m_date.GetYear();
    int nMonth = m_date.GetMonth();
    int nDay = m_date.GetDay();
    int nHour = m_date.GetHour();
    int nMinute = m_date.GetMinute();
    COleDateTime date = m_date;
    for (int i = 0; i < m_nColumnCount; i++)
    {
        const int nKind = m_arColumnKinds[i];
        const int nValue = GetColumnValue(nKind, nOffset);
        switch (nKind)
        {
        case kColumnDay:
            nDay = nValue;
            break;
        case kColumnMonth:
            nMonth = nValue;
            break;
        case kColumnYear:
            if (nValue < 0)
                return COleDateTime();
            nYear = nValue;
            break;
        case kColumnHour:
            nHour = IsTwelveHourClock() ? nValue % 12 + (m_bPM ? 12 : 0) : nValue;
            break;
        case kColumnMinute:
            nMinute = nValue;
            break;
        case kColumnCompactDate:
            date += COleDateTimeSpan(nOffset, 0, 0, 0);
            break;
        case kColumnCompactTime:
            date += COleDateTimeSpan(0, 0, nOffset, 0);
            break;
        default:
            break;
        }
    }
    if (m_bCompactDate && m_bCompactTime)
        return date;
    if (m_bCompactDate)
        return COleDateTime(date.GetYear(), date.GetMonth(), date.GetDay(), nHour, nMinute, m_date.GetSecond());
    nDay = std::min(nDay, CKVXPUtilities::GetDaysInMonth(nMonth, nYear));
    if (m_bCompactTime)
        return COleDateTime(nYear, nMonth, nDay, date.GetHour(), date.GetMinute(), date.GetSecond());
    return COleDateTime(nYear, nMonth, nDay, nHour, nMinute, m_date.GetSecond());
}

CString CKVXPDateTimeList::FormatRowDate(int nOffset)
{
    const COleDateTime date = GetRowDate(nOffset);
    if (date.GetStatus() != COleDateTime::valid)
        return CString();
    CString strDate;
    CString strTime;
    if (ShowsDateColumns())
        FormatDate(date, strDate);
    const BOOL bTimeShown = m_nPageMode == kTimeOnly || m_nPageMode == kSideBySide ||
                            (m_nPageMode == kTwoPages && m_nCurrentPage == 1);
    if (bTimeShown)
        FormatTime(date, strTime);
    if (!strDate.IsEmpty() && !strTime.IsEmpty())
        return strDate + L" " + strTime;
    return strDate + strTime;
}

BOOL CKVXPDateTimeList::FillAccChildData(long lChild)
{
    RebuildAccessibleItems();
    if (lChild < 1 || lChild > static_cast<long>(m_arAccItems.size()))
        return FALSE;
    const auto [nKind, nIndex] = m_arAccItems[lChild - 1];
    CRect rect;
    if (nKind == kAccTab)
    {
        const CRect rectTabs = GetTabRowRect();
        rect = rectTabs;
        (nIndex == 0 ? rect.right : rect.left) = rectTabs.CenterPoint().x;
        m_AccData.m_strItemName = nIndex == 0 ? L"Date" : L"Time";
        if (nIndex == 0)
            FormatDate(m_date, m_AccData.m_strItemValue);
        else
            FormatTime(m_date, m_AccData.m_strItemValue);
        m_AccData.m_nItemRole = ROLE_SYSTEM_PAGETAB;
        m_AccData.m_dwItemState = nIndex == m_nCurrentPage ? STATE_SYSTEM_SELECTED : 0;
        m_AccData.m_strItemAction = L"Switch";
    }
    else if (nKind == kAccRow)
    {
        const CRect rectRows = GetAccessibleRowArea();
        const int nRowHeight = GetListRowHeight();
        const int nOffset = nIndex - GetVisibleRowCount() / 2;
        rect.SetRect(rectRows.left, rectRows.top + nIndex * nRowHeight, rectRows.right,
                     rectRows.top + (nIndex + 1) * nRowHeight);
        rect.DeflateRect(0, 2);
        m_AccData.m_strItemName = m_AccData.m_strItemValue = FormatRowDate(nOffset);
        m_AccData.m_nItemRole = ROLE_SYSTEM_LISTITEM;
        m_AccData.m_dwItemState = nOffset == 0 ? STATE_SYSTEM_SELECTED | STATE_SYSTEM_FOCUSED : 0;
        m_AccData.m_strItemAction = L"Select";
    }
    else
    {
        rect = GetListButtonRect(nIndex);
        m_AccData.m_strItemName = GetCaption(nIndex);
        m_AccData.m_strItemName.Remove(L'&');
        m_AccData.m_nItemRole = ROLE_SYSTEM_PUSHBUTTON;
        m_AccData.m_strItemAction = L"Press";
    }
    ClientToScreen(rect);
    m_AccData.m_rectItem = rect;
    m_AccData.m_bItemFound = TRUE;
    return TRUE;
}

HRESULT CKVXPDateTimeList::AccGetChildCount(long* pcountChildren)
{
    if (pcountChildren == nullptr)
        return E_INVALIDARG;
    RebuildAccessibleItems();
    *pcountChildren = static_cast<long>(m_arAccItems.size());
    return S_OK;
}

HRESULT CKVXPDateTimeList::AccGetChild(VARIANT /*varChild*/, IDispatch** ppdispChild)
{
    if (ppdispChild == nullptr)
        return E_INVALIDARG;
    // The items are simple elements answered by the list itself.
    *ppdispChild = nullptr;
    return S_FALSE;
}

HRESULT CKVXPDateTimeList::AccGetName(VARIANT varChild, BSTR* pszName)
{
    if (IsListSelf(varChild))
        return AnswerListText(L"DateTimeListControl", pszName);
    return CKVXPWnd::AccGetName(varChild, pszName);
}

HRESULT CKVXPDateTimeList::AccGetValue(VARIANT varChild, BSTR* pszValue)
{
    if (IsListSelf(varChild))
        return AnswerListText(m_date.Format(0, LANG_USER_DEFAULT), pszValue);
    return CKVXPWnd::AccGetValue(varChild, pszValue);
}

HRESULT CKVXPDateTimeList::AccGetRole(VARIANT varChild, VARIANT* pvarRole)
{
    if (!IsListSelf(varChild))
        return CKVXPWnd::AccGetRole(varChild, pvarRole);
    if (pvarRole == nullptr)
        return E_INVALIDARG;
    pvarRole->vt = VT_I4;
    pvarRole->lVal = ROLE_SYSTEM_LIST;
    return S_OK;
}

HRESULT CKVXPDateTimeList::AccGetState(VARIANT varChild, VARIANT* pvarState)
{
    if (!IsListSelf(varChild))
        return CKVXPWnd::AccGetState(varChild, pvarState);
    if (pvarState == nullptr)
        return E_INVALIDARG;
    pvarState->vt = VT_I4;
    pvarState->lVal = (IsWindowEnabled() ? 0 : STATE_SYSTEM_UNAVAILABLE) |
                      (::GetFocus() == m_hWnd ? STATE_SYSTEM_FOCUSED : 0);
    return S_OK;
}

HRESULT CKVXPDateTimeList::AccGetHelp(VARIANT varChild, BSTR* pszHelp)
{
    if (IsListSelf(varChild))
        return AnswerListText(L"DateTimeList", pszHelp);
    return CKVXPWnd::AccGetHelp(varChild, pszHelp);
}

HRESULT CKVXPDateTimeList::AccGetDefaultAction(VARIANT varChild, BSTR* pszDefaultAction)
{
    if (IsListSelf(varChild))
        return AnswerListText(L"Select", pszDefaultAction);
    return CKVXPWnd::AccGetDefaultAction(varChild, pszDefaultAction);
}

HRESULT CKVXPDateTimeList::AccHitTest(long xLeft, long yTop, VARIANT* pvarChild)
{
    if (pvarChild == nullptr)
        return E_INVALIDARG;
    RebuildAccessibleItems();
    CPoint point(xLeft, yTop);
    ScreenToClient(&point);
    pvarChild->vt = VT_I4;
    pvarChild->lVal = CHILDID_SELF;
    for (long lChild = 1; lChild <= static_cast<long>(m_arAccItems.size()); lChild++)
    {
        if (FillAccChildData(lChild))
        {
            CRect rect = m_AccData.m_rectItem;
            ScreenToClient(rect);
            // Rows answer for the whole row, the two pixels kept off their location included.
            if (m_arAccItems[lChild - 1].first == kAccRow)
                rect.InflateRect(0, 2);
            if (rect.PtInRect(point))
            {
                pvarChild->lVal = lChild;
                break;
            }
        }
    }
    return S_OK;
}

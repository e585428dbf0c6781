#include "mfc/mfc.h"

#include "toolbars/controls/ToolbarComboBoxButton.h"

#include <algorithm>

#include "controls/ComboBox.h"
#include "core/Utilities.h"
#include "core/Workspace.h"
#include "core/XmlDom.h"
#include "toolbars/ToolBar.h"
#include "toolbars/ToolbarHelpers.h"

IMPLEMENT_SERIAL(CKVXPToolbarComboBoxButton, CKVXPToolbarButton, 1)
IMPLEMENT_SERIAL(CKVXPHelpComboBoxButton, CKVXPToolbarComboBoxButton, VERSIONABLE_SCHEMA | 1)

BOOL CKVXPToolbarComboBoxButton::s_bFlat = TRUE;
BOOL CKVXPToolbarComboBoxButton::s_bOwnerDrawnLists = TRUE;
BOOL CKVXPToolbarComboBoxButton::s_bCenterVert = FALSE;
BOOL CKVXPToolbarComboBoxButton::s_bThemedEdit = FALSE;

namespace
{
constexpr int kDefaultWidth = 150;
constexpr DWORD kDefaultComboStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_NOINTEGRALHEIGHT | CBS_DROPDOWNLIST;
} // namespace

CKVXPToolbarComboBoxButton::CKVXPToolbarComboBoxButton()
{
    m_dwStyle = kDefaultComboStyle;
    m_iWidth = kDefaultWidth;
    Initialize();
}

CKVXPToolbarComboBoxButton::CKVXPToolbarComboBoxButton(UINT uiID, int iImage, DWORD dwStyle, int iWidth)
    : CKVXPToolbarButton(uiID, iImage)
{
    m_dwStyle = dwStyle | WS_CHILD | WS_VISIBLE | WS_VSCROLL;
    m_iWidth = iWidth == 0 ? kDefaultWidth : iWidth;
    Initialize();
}

void CKVXPToolbarComboBoxButton::Initialize()
{
    if (!s_bPerWindowDpiWidths)
        m_iWidth = GetUtilities()->ScaleByDpi(m_iWidth);
    m_pWndCombo = nullptr;
    m_pWndEdit = nullptr;
    m_iSelIndex = -1;
    m_bComboHorz = TRUE;
    m_nDropDownHeight = GetUtilities()->ScaleByDpi(150);
    m_bHot = FALSE;
    m_uiMenuResID = 0;
    m_nSelectionBarMode = 2;
    m_nDropDownAutoWidth = 1;
    m_clrPrompt = (COLORREF)-1;
    m_pFont = nullptr;
    m_nEditTextHeight = -1;
    m_bRecreating = FALSE;
    m_bRecreated = FALSE;
    m_bNotifying = FALSE;
    m_bOwnerDraw = FALSE;
}

CKVXPToolbarComboBoxButton::~CKVXPToolbarComboBoxButton()
{
    DestroyWindows();
}

void CKVXPToolbarComboBoxButton::DestroyWindows()
{
    if (m_pWndCombo != nullptr)
    {
        if (AfxGetSafeHwnd(m_pWndCombo) != nullptr)
            m_pWndCombo->DestroyWindow();
        delete m_pWndCombo;
        m_pWndCombo = nullptr;
    }
    if (m_pWndEdit != nullptr)
    {
        if (AfxGetSafeHwnd(m_pWndEdit) != nullptr)
            m_pWndEdit->DestroyWindow();
        delete m_pWndEdit;
        m_pWndEdit = nullptr;
    }
}

CString CKVXPToolbarComboBoxButton::GetWindowTextOf(const CWnd* pWnd) const
{
    CString str;
    if (pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr)
        pWnd->GetWindowText(str);
    return str;
}

// --- Items ---

// The first item added becomes the text while the button has none.
void CKVXPToolbarComboBoxButton::TakeFirstItemAsText(const CString& strItem)
{
    if (!m_strEdit.IsEmpty())
        return;
    m_strEdit = strItem;
    if (AfxGetSafeHwnd(m_pWndEdit) != nullptr)
        m_pWndEdit->SetWindowText(m_strEdit);
}

int CKVXPToolbarComboBoxButton::AddItem(LPCWSTR lpszItem, DWORD_PTR dwData)
{
    const CString strItem = lpszItem == nullptr ? L"" : lpszItem;
    TakeFirstItemAsText(strItem);
    if (FindItem(strItem) < 0)
    {
        m_lstItems.AddTail(strItem);
        m_lstItemData.AddTail(dwData);
    }
    if (AfxGetSafeHwnd(m_pWndCombo) != nullptr)
    {
        int iIndex = m_pWndCombo->FindStringExact(-1, strItem);
        if (iIndex == CB_ERR)
            iIndex = m_pWndCombo->AddString(strItem);
        m_pWndCombo->SetCurSel(iIndex);
        m_pWndCombo->SetItemData(iIndex, dwData);
        m_pWndCombo->SetEditSel(-1, 0);
    }
    return GetCount() - 1;
}

int CKVXPToolbarComboBoxButton::CompareItems(const CString& str1, const CString& str2) const
{
    return ::wcscmp(str1, str2);
}

int CKVXPToolbarComboBoxButton::AddSortedItem(LPCWSTR lpszItem, DWORD_PTR dwData)
{
    const CString strItem = lpszItem == nullptr ? L"" : lpszItem;
    TakeFirstItemAsText(strItem);
    int iIndex = -1;
    if (FindItem(strItem) < 0)
    {
        int i = 0;
        POSITION posData = m_lstItemData.GetHeadPosition();
        for (POSITION pos = m_lstItems.GetHeadPosition(); pos != nullptr; i++)
        {
            const POSITION posCur = pos;
            const POSITION posDataCur = posData;
            const CString& strCur = m_lstItems.GetNext(pos);
            m_lstItemData.GetNext(posData);
            if (CompareItems(strItem, strCur) < 0)
            {
                m_lstItems.InsertBefore(posCur, strItem);
                m_lstItemData.InsertBefore(posDataCur, dwData);
                iIndex = i;
                break;
            }
        }
        if (iIndex < 0)
        {
            m_lstItems.AddTail(strItem);
            m_lstItemData.AddTail(dwData);
        }
    }
    if (AfxGetSafeHwnd(m_pWndCombo) != nullptr)
    {
        int iWnd = m_pWndCombo->FindStringExact(-1, strItem);
        if (iWnd == CB_ERR)
            iWnd = iIndex >= 0 ? m_pWndCombo->InsertString(iIndex, strItem) : m_pWndCombo->AddString(strItem);
        m_pWndCombo->SetCurSel(iWnd);
        m_pWndCombo->SetItemData(iWnd, dwData);
        m_pWndCombo->SetEditSel(-1, 0);
    }
    return iIndex >= 0 ? iIndex : GetCount() - 1;
}

int CKVXPToolbarComboBoxButton::FindItem(LPCWSTR lpszText) const
{
    if (lpszText == nullptr)
        return -1;
    int i = 0;
    for (POSITION pos = m_lstItems.GetHeadPosition(); pos != nullptr; i++)
    {
        if (m_lstItems.GetNext(pos).CompareNoCase(lpszText) == 0)
            return i;
    }
    return -1;
}

int CKVXPToolbarComboBoxButton::FindItemByData(DWORD_PTR dwData) const
{
    int i = 0;
    for (POSITION pos = m_lstItemData.GetHeadPosition(); pos != nullptr; i++)
    {
        if (m_lstItemData.GetNext(pos) == dwData)
            return i;
    }
    return -1;
}

LPCWSTR CKVXPToolbarComboBoxButton::GetItem(int iIndex) const
{
    if (iIndex == -1)
    {
        iIndex = AfxGetSafeHwnd(m_pWndCombo) != nullptr ? m_pWndCombo->GetCurSel() : m_iSelIndex;
        if (iIndex < 0)
            return nullptr;
    }
    if (iIndex < 0 || iIndex >= GetCount())
        return nullptr;
    const POSITION pos = m_lstItems.FindIndex(iIndex);
    return pos == nullptr ? nullptr : (LPCWSTR)m_lstItems.GetAt(pos);
}

DWORD_PTR CKVXPToolbarComboBoxButton::GetItemData(int iIndex) const
{
    if (iIndex == -1)
    {
        iIndex = AfxGetSafeHwnd(m_pWndCombo) != nullptr ? m_pWndCombo->GetCurSel() : m_iSelIndex;
        if (iIndex < 0)
            return 0;
    }
    if (AfxGetSafeHwnd(m_pWndCombo) != nullptr)
        return m_pWndCombo->GetItemData(iIndex);
    if (iIndex < 0 || iIndex >= GetCount())
        return 0;
    const POSITION pos = m_lstItemData.FindIndex(iIndex);
    return pos == nullptr ? 0 : m_lstItemData.GetAt(pos);
}

void CKVXPToolbarComboBoxButton::RemoveAllItems()
{
    m_lstItems.RemoveAll();
    OnClearItemData();
    m_lstItemData.RemoveAll();
    if (AfxGetSafeHwnd(m_pWndCombo) != nullptr)
        m_pWndCombo->ResetContent();
    m_strEdit.Empty();
    if (AfxGetSafeHwnd(m_pWndEdit) != nullptr)
        m_pWndEdit->SetWindowText(m_strEdit);
}

BOOL CKVXPToolbarComboBoxButton::SelectItem(int iIndex, BOOL bNotify)
{
    if (iIndex >= GetCount())
        return FALSE;
    m_iSelIndex = std::max(-1, iIndex);
    if (AfxGetSafeHwnd(m_pWndCombo) == nullptr)
        return TRUE;

    if (m_iSelIndex >= 0)
        m_pWndCombo->GetLBText(m_iSelIndex, m_strEdit);
    else
        m_strEdit.Empty();
    if (AfxGetSafeHwnd(m_pWndEdit) != nullptr && GetWindowTextOf(m_pWndEdit) != m_strEdit)
        m_pWndEdit->SetWindowText(m_strEdit);

    if (m_iSelIndex == m_pWndCombo->GetCurSel())
        return TRUE;
    if (m_pWndCombo->SetCurSel(m_iSelIndex) == CB_ERR)
        return FALSE;
    if (bNotify)
        HandleControlNotification(CBN_SELENDOK);
    return TRUE;
}

BOOL CKVXPToolbarComboBoxButton::SelectItemByData(DWORD_PTR dwData)
{
    const int iIndex = FindItemByData(dwData);
    return iIndex >= 0 && SelectItem(iIndex, TRUE);
}

BOOL CKVXPToolbarComboBoxButton::SelectItemByText(LPCWSTR lpszText)
{
    const int iIndex = FindItem(lpszText);
    return iIndex >= 0 && SelectItem(iIndex, TRUE);
}

void CKVXPToolbarComboBoxButton::SetText(LPCWSTR lpszText)
{
    if (SelectItemByText(lpszText))
        return;
    m_strEdit = lpszText == nullptr ? L"" : lpszText;
    if (AfxGetSafeHwnd(m_pWndCombo) != nullptr && !s_bFlat && GetWindowTextOf(m_pWndCombo) != m_strEdit)
    {
        m_pWndCombo->SetWindowText(m_strEdit);
        HandleControlNotification(CBN_EDITCHANGE);
    }
    if (AfxGetSafeHwnd(m_pWndEdit) != nullptr && GetWindowTextOf(m_pWndEdit) != m_strEdit)
        m_pWndEdit->SetWindowText(m_strEdit);
}

void CKVXPToolbarComboBoxButton::SetPrompt(LPCWSTR lpszPrompt, COLORREF clrText)
{
    m_strPrompt = lpszPrompt == nullptr ? L"" : lpszPrompt;
    m_clrPrompt = clrText;
    if (AfxGetSafeHwnd(m_pWndEdit) != nullptr)
    {
        m_pWndEdit->SetPrompt(m_strPrompt, m_clrPrompt, m_pWndEdit->IsWindowVisible());
        return;
    }
    if (AfxGetSafeHwnd(m_pWndCombo) != nullptr && m_pWndCombo->IsWindowVisible() && m_pWndParent != nullptr)
        m_pWndParent->InvalidateRect(m_rectCombo);
}

CKVXPToolbarComboBoxButton* CKVXPToolbarComboBoxButton::GetByCmd(UINT uiCmd, BOOL bIsFocus)
{
    CObList lstButtons;
    if (CKVXPToolBar::FindButtonsInAllToolbars(uiCmd, lstButtons) <= 0)
        return nullptr;
    for (POSITION pos = lstButtons.GetHeadPosition(); pos != nullptr;)
    {
        auto* pCombo = DYNAMIC_DOWNCAST(CKVXPToolbarComboBoxButton, lstButtons.GetNext(pos));
        if (pCombo != nullptr && (!bIsFocus || pCombo->ControlHasFocus()))
            return pCombo;
    }
    return nullptr;
}

CKVXPToolBar* CKVXPToolbarComboBoxButton::GetParentToolBar() const
{
    if (AfxGetSafeHwnd(m_pWndCombo) == nullptr)
        return nullptr;
    for (CWnd* pWnd = m_pWndCombo->GetParent(); pWnd != nullptr; pWnd = pWnd->GetParent())
    {
        if (pWnd->IsKindOf(RUNTIME_CLASS(CKVXPToolBar)))
            return static_cast<CKVXPToolBar*>(pWnd);
    }
    return nullptr;
}

// --- Notifications and twins ---

void CKVXPToolbarComboBoxButton::RepaintComboArea()
{
    if (AfxGetSafeHwnd(m_pWndCombo) == nullptr)
        return;
    CWnd* pParent = m_pWndCombo->GetParent();
    if (pParent != nullptr && !m_rectCombo.IsRectEmpty())
        pParent->RedrawWindow(m_rectCombo, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

BOOL CKVXPToolbarComboBoxButton::HandleControlNotification(UINT uiNotifyCode)
{
    if (AfxGetSafeHwnd(m_pWndCombo) == nullptr)
        return FALSE;
    if (s_bFlat)
    {
        if (uiNotifyCode == 0)
            return TRUE;
        RepaintComboArea();
    }

    switch (uiNotifyCode)
    {
    case CBN_SELCHANGE:
        if (AfxGetSafeHwnd(m_pWndEdit) != nullptr && m_pWndCombo->GetCurSel() >= 0)
        {
            CString strItem;
            m_pWndCombo->GetLBText(m_pWndCombo->GetCurSel(), strItem);
            m_pWndEdit->SetWindowText(strItem);
        }
        return TRUE;

    case CBN_KILLFOCUS:
    case CBN_EDITUPDATE:
        return TRUE;

    case CBN_EDITCHANGE:
    {
        if (AfxGetSafeHwnd(m_pWndEdit) != nullptr)
        {
            const CString strEdit = GetWindowTextOf(m_pWndEdit);
            // Searching after the selection lets each keystroke move on to the next match.
            const int iStart = m_pWndCombo->GetCurSel() + 1;
            int iFound = m_pWndCombo->FindStringExact(iStart, strEdit);
            if (iFound == CB_ERR)
                iFound = m_pWndCombo->FindString(iStart, strEdit);
            if (iFound != CB_ERR)
                m_pWndCombo->SetCurSel(iFound);
            m_pWndCombo->SetWindowText(strEdit);
        }
        m_strEdit = GetWindowTextOf(m_pWndCombo);

        CObList lstButtons;
        CKVXPToolBar::FindButtonsInAllToolbars(m_nID, lstButtons);
        for (POSITION pos = lstButtons.GetHeadPosition(); pos != nullptr;)
        {
            auto* pOther = DYNAMIC_DOWNCAST(CKVXPToolbarComboBoxButton, lstButtons.GetNext(pos));
            if (pOther != nullptr && pOther != this)
                pOther->SetText(m_strEdit);
        }
        return TRUE;
    }

    case CBN_SELENDOK:
    {
        if (!m_bNotifying)
        {
            m_iSelIndex = m_pWndCombo->GetCurSel();
            if (m_iSelIndex < 0)
                return FALSE;
            m_pWndCombo->GetLBText(m_iSelIndex, m_strEdit);
            if (AfxGetSafeHwnd(m_pWndEdit) != nullptr)
                m_pWndEdit->SetWindowText(m_strEdit);
        }
        const int iSel = m_pWndCombo->GetCurSel();
        CObList lstButtons;
        CKVXPToolBar::FindButtonsInAllToolbars(m_nID, lstButtons);
        for (POSITION pos = lstButtons.GetHeadPosition(); pos != nullptr;)
        {
            auto* pOther = DYNAMIC_DOWNCAST(CKVXPToolbarComboBoxButton, lstButtons.GetNext(pos));
            if (pOther == nullptr || pOther == this)
                continue;
            pOther->SelectItem(iSel, FALSE);
            if (AfxGetSafeHwnd(pOther->m_pWndCombo) != nullptr)
                pOther->RepaintComboArea();
        }
        if (AfxGetSafeHwnd(m_pWndEdit) != nullptr)
            m_pWndEdit->SetFocus();
        return TRUE;
    }

    default:
        return FALSE;
    }
}

void CKVXPToolbarComboBoxButton::SyncFromTwinButtons()
{
    CObList lstButtons;
    CKVXPToolBar::FindButtonsInAllToolbars(m_nID, lstButtons);
    for (POSITION pos = lstButtons.GetHeadPosition(); pos != nullptr;)
    {
        auto* pOther = DYNAMIC_DOWNCAST(CKVXPToolbarComboBoxButton, lstButtons.GetNext(pos));
        if (pOther != nullptr && pOther != this)
        {
            CopyButtonFrom(*pOther);
            return;
        }
    }
}

// --- Value, copying and archive ---

VARIANT* CKVXPToolbarComboBoxButton::GetValueAsVariant(VARIANT* pOut, VARTYPE vt)
{
    if ((m_dwStyle & 0x3) == CBS_DROPDOWN)
        return CKVXPUtilities::TextToVariant(pOut, m_strEdit, vt == VT_UNKNOWN ? (VARTYPE)VT_BSTR : vt);
    if (vt == VT_BSTR)
    {
        ::VariantInit(pOut);
        pOut->vt = VT_BSTR;
        pOut->bstrVal = ::SysAllocString(m_strEdit);
        if (pOut->bstrVal == nullptr)
        {
            pOut->vt = VT_EMPTY;
            AfxThrowOleException(E_OUTOFMEMORY);
        }
        return pOut;
    }
    return CKVXPUtilities::VariantFromValue(pOut, (DWORD)m_iSelIndex, vt);
}

void CKVXPToolbarComboBoxButton::CopyButtonFrom(const CKVXPToolbarButton& s)
{
    CKVXPToolbarButton::CopyButtonFrom(s);
    const auto* pSrc = DYNAMIC_DOWNCAST(CKVXPToolbarComboBoxButton, const_cast<CKVXPToolbarButton*>(&s));
    if (pSrc == nullptr)
        return;
    const CKVXPToolbarComboBoxButton& src = *pSrc;

    m_lstItems.RemoveAll();
    for (POSITION pos = src.m_lstItems.GetHeadPosition(); pos != nullptr;)
        m_lstItems.AddTail(src.m_lstItems.GetNext(pos));
    OnClearItemData();
    m_lstItemData.RemoveAll();
    for (POSITION pos = src.m_lstItemData.GetHeadPosition(); pos != nullptr;)
        m_lstItemData.AddTail(src.m_lstItemData.GetNext(pos));
    OnItemsLoaded();

    m_dwStyle = src.m_dwStyle;
    m_iWidth = src.m_iWidth;
    m_iSelIndex = src.m_iSelIndex;
    m_nDropDownHeight = src.m_nDropDownHeight;
    m_uiMenuResID = src.m_uiMenuResID;
    m_nSelectionBarMode = src.m_nSelectionBarMode;
    m_nDropDownAutoWidth = src.m_nDropDownAutoWidth;
    m_strPrompt = src.m_strPrompt;
    m_clrPrompt = src.m_clrPrompt;
    m_pFont = src.m_pFont;
    m_nEditTextHeight = src.m_nEditTextHeight;
    m_bOwnerDraw = src.m_bOwnerDraw;
}

void CKVXPToolbarComboBoxButton::RebuildListsFromWindow()
{
    m_lstItems.RemoveAll();
    OnClearItemData();
    m_lstItemData.RemoveAll();
    for (int i = 0; i < m_pWndCombo->GetCount(); i++)
    {
        CString str;
        m_pWndCombo->GetLBText(i, str);
        m_lstItems.AddTail(str);
        m_lstItemData.AddTail(m_pWndCombo->GetItemData(i));
    }
}

void CKVXPToolbarComboBoxButton::Serialize(CArchive& ar)
{
    CKVXPToolbarButton::Serialize(ar);
    const BOOL bMenuId = CKVXPWorkspace::GetCurrentStoredVersion() > kVersionWithMenuId;

    if (ar.IsLoading())
    {
        int iSelIndex = -1;
        DWORD dwStyle = 0;
        ar >> m_iWidth;
        m_rect.right = m_rect.left + m_iWidth;
        ar >> dwStyle;
        m_dwStyle = dwStyle;
        ar >> iSelIndex;
        ar >> m_strEdit;
        ar >> m_nDropDownHeight;
        if (bMenuId)
            ar >> m_uiMenuResID;
        m_lstItems.RemoveAll();
        m_lstItems.Serialize(ar);
        OnClearItemData();
        m_lstItemData.RemoveAll();
        for (INT_PTR i = 0; i < m_lstItems.GetCount(); i++)
        {
            DWORD dwData = 0;
            ar >> dwData;
            m_lstItemData.AddTail(dwData);
        }
        OnItemsLoaded();
        SelectItem(iSelIndex, TRUE);
        if (CKVXPWorkspace::GetCurrentStoredMajor() > kMajorWithPrompt)
        {
            DWORD dwColor = 0;
            ar >> m_strPrompt;
            ar >> dwColor;
            m_clrPrompt = dwColor;
        }
        return;
    }

    if (AfxGetSafeHwnd(m_pWndCombo) != nullptr)
        RebuildListsFromWindow();
    ar << m_iWidth;
    ar << m_dwStyle;
    ar << m_iSelIndex;
    ar << m_strEdit;
    ar << m_nDropDownHeight;
    if (bMenuId)
        ar << m_uiMenuResID;
    m_lstItems.Serialize(ar);
    // Item data are stored as 32-bit values on both targets so that archives stay exchangeable.
    for (POSITION pos = m_lstItemData.GetHeadPosition(); pos != nullptr;)
        ar << (DWORD)m_lstItemData.GetNext(pos);
    // Written under the reader's own condition, so that an archive is never left with unread values.
    if (CKVXPWorkspace::GetCurrentStoredMajor() > kMajorWithPrompt)
    {
        ar << m_strPrompt;
        ar << (DWORD)m_clrPrompt;
    }
}

// --- XML ---

CString CKVXPToolbarComboBoxButton::GetXmlText()
{
    if (!m_strEdit.IsEmpty())
        return m_strEdit;
    if (AfxGetSafeHwnd(m_pWndCombo) != nullptr && m_iSelIndex >= 0 && m_iSelIndex < m_pWndCombo->GetCount())
    {
        CString str;
        m_pWndCombo->GetLBText(m_iSelIndex, str);
        return str;
    }
    return CString();
}

void CKVXPToolbarComboBoxButton::WriteXmlAttributes(CKVXPXmlElement& elem)
{
    CKVXPToolbarButton::WriteXmlAttributes(elem);
    if (m_iWidth > 0)
        elem.SetIntAttribute(L"width", m_iWidth);
    if (!m_strPrompt.IsEmpty())
        elem.SetTextAttribute(L"prompt", m_strPrompt);
    if (m_clrPrompt != (COLORREF)-1)
        elem.SetIntAttribute(L"colorPrompt", (int)m_clrPrompt);
    if ((m_dwStyle & 0x3) == CBS_DROPDOWN)
        elem.SetBoolAttribute(L"dropDown", TRUE);
    if (m_iSelIndex >= 0)
        elem.SetIntAttribute(L"selected", m_iSelIndex);
    if (m_nSelectionBarMode != 2)
        elem.SetIntAttribute(L"selectionBarInDropDown", m_nSelectionBarMode);
    if (m_nDropDownAutoWidth != 1)
        elem.SetIntAttribute(L"dropDownAutoWidth", m_nDropDownAutoWidth);
}

void CKVXPToolbarComboBoxButton::WriteXmlChildren(CKVXPXmlDocument& doc, CKVXPXmlElement& elem)
{
    CKVXPToolbarButton::WriteXmlChildren(doc, elem);
    CKVXPXmlElement elemItems = doc.CreateElement(L"items");
    if (elemItems.IsEmpty())
        return;
    int i = 0;
    for (POSITION pos = m_lstItems.GetHeadPosition(); pos != nullptr; i++)
    {
        CKVXPXmlElement elemItem = doc.CreateElement(L"item");
        if (elemItem.IsEmpty())
            continue;
        elemItem.SetText(m_lstItems.GetNext(pos));
        if (i == m_iSelIndex)
            elemItem.SetBoolAttribute(L"selected", TRUE);
        elemItems.AppendChild(elemItem);
    }
    elem.AppendChild(elemItems);
}

void CKVXPToolbarComboBoxButton::ReadXmlAttributes(CKVXPXmlElement& elem)
{
    CKVXPToolbarButton::ReadXmlAttributes(elem);
    RemoveAllItems();
    m_iSelIndex = elem.GetIntAttribute(L"selected", -1);
    m_strEdit = OwnTextOf(elem);
    m_iWidth = elem.GetIntAttribute(L"width", 0);
    m_strPrompt = elem.GetAttributeText(L"prompt");
    m_clrPrompt = (COLORREF)elem.GetIntAttribute(L"colorPrompt", -1);
    m_nSelectionBarMode = elem.GetIntAttribute(L"selectionBarInDropDown", 2);
    m_nDropDownAutoWidth = elem.GetIntAttribute(L"dropDownAutoWidth", 1);
    const BOOL bDropDown = elem.GetBoolAttribute(L"dropDown", FALSE);
    m_dwStyle = (m_dwStyle & ~(DWORD)0x3) | (bDropDown ? CBS_DROPDOWN : CBS_DROPDOWNLIST);
}

void CKVXPToolbarComboBoxButton::ReadXmlChild(CKVXPXmlElement& elem)
{
    CKVXPToolbarButton::ReadXmlChild(elem);
    if (elem.GetName().CompareNoCase(L"items") != 0)
        return;
    CKVXPXmlNodeList children = elem.GetChildNodes();
    const long nCount = children.GetLength();
    for (long i = 0; i < nCount; i++)
    {
        CKVXPXmlElement elemItem(children.GetItem(i));
        if (elemItem.IsEmpty())
            continue;
        const CString strItem = elemItem.GetText();
        const int iIndex = AddItem(strItem, 0);
        if (elemItem.GetBoolAttribute(L"selected", FALSE))
        {
            m_iSelIndex = iIndex;
            if (m_strEdit.IsEmpty())
                m_strEdit = strItem;
        }
    }
}

// --- The help combo ---

CKVXPHelpComboBoxButton::CKVXPHelpComboBoxButton() : CKVXPToolbarComboBoxButton(0, -1, CBS_DROPDOWN)
{
    SetPrompt(L"");
}

CKVXPHelpComboBoxButton::CKVXPHelpComboBoxButton(LPCWSTR lpszPrompt)
    : CKVXPToolbarComboBoxButton(0, -1, CBS_DROPDOWN)
{
    SetPrompt(lpszPrompt);
}

void CKVXPHelpComboBoxButton::CopyButtonFrom(const CKVXPToolbarButton& src)
{
    CKVXPToolbarComboBoxButton::CopyButtonFrom(src);
    if (const auto* pSrc = DYNAMIC_DOWNCAST(CKVXPToolbarComboBoxButton, const_cast<CKVXPToolbarButton*>(&src)))
        m_strPrompt = pSrc->GetPrompt();
}

void CKVXPHelpComboBoxButton::Serialize(CArchive& ar)
{
    CKVXPToolbarComboBoxButton::Serialize(ar);
    if (ar.IsLoading())
        ar >> m_strPrompt;
    else
        ar << m_strPrompt;
}

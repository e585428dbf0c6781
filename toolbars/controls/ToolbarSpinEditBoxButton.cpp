#include "mfc/mfc.h"

#include "toolbars/controls/ToolbarSpinEditBoxButton.h"

#include <climits>

#include "core/Accessibility.h"
#include "core/Utilities.h"
#include "core/Wnd.h"
#include "core/XmlDom.h"
#include "themes/VisualManager.h"
#include "toolbars/ToolBar.h"

IMPLEMENT_SERIAL(CKVXPToolbarSpinEditBoxButton, CKVXPToolbarEditBoxButton, 1)

namespace
{
} // namespace

BOOL CKVXPToolbarSpinCtrl::IsDisabled() const
{
    return CKVXPSpinButtonCtrl::IsDisabled() && !CKVXPToolBar::IsCustomizeMode();
}

CKVXPToolbarSpinEditBoxButton::CKVXPToolbarSpinEditBoxButton()
    : m_wndSpin(*this), m_pContentSpin(nullptr), m_nMin(INT_MIN), m_nMax(INT_MAX)
{
}

CKVXPToolbarSpinEditBoxButton::CKVXPToolbarSpinEditBoxButton(UINT uiID, int iImage, DWORD dwStyle, int iWidth)
    : CKVXPToolbarEditBoxButton(uiID, iImage, dwStyle, iWidth), m_wndSpin(*this), m_pContentSpin(nullptr),
      m_nMin(INT_MIN), m_nMax(INT_MAX)
{
}

CKVXPToolbarSpinEditBoxButton::~CKVXPToolbarSpinEditBoxButton()
{
    DestroySpin();
    ReleaseContent();
    // The edit goes first here: the base destructor would run after the spin member is gone.
    DestroyEdit();
}

void CKVXPToolbarSpinEditBoxButton::DestroySpin()
{
    if (m_wndSpin.GetSafeHwnd() != nullptr)
        m_wndSpin.DestroyWindow();
}

void CKVXPToolbarSpinEditBoxButton::SetRange(int nMin, int nMax)
{
    m_nMin = nMin;
    m_nMax = nMax;
    if (m_wndSpin.GetSafeHwnd() != nullptr)
        m_wndSpin.SetRange32(nMin, nMax);
}

CKVXPEdit* CKVXPToolbarSpinEditBoxButton::CreateEdit(CWnd* pWndParent, const CRect& rect)
{
    CKVXPEdit* pEdit = CKVXPToolbarEditBoxButton::CreateEdit(pWndParent, rect);
    if (pEdit == nullptr)
        return nullptr;

    CKVXPSpinButtonCtrl* pSpin = nullptr;
    if (m_bCreatingForDialog)
    {
        ReleaseContent();
        m_pContentSpin = new CKVXPSpinButtonCtrl;
        pSpin = m_pContentSpin;
    }
    else
    {
        // Lies inside the edit box's border: the visual manager draws no border of its own around it.
        m_wndSpin.SetEmbedded(TRUE);
        m_wndSpin.SetToolbarButton(this);
        DestroySpin();
        pSpin = &m_wndSpin;
    }

    if (!pSpin->Create(WS_CHILD | WS_VISIBLE | UDS_ARROWKEYS | UDS_ALIGNRIGHT | UDS_SETBUDDYINT, CRect(0, 0, 0, 0),
                       pWndParent, m_nID))
    {
        if (pSpin == m_pContentSpin)
        {
            delete m_pContentSpin;
            m_pContentSpin = nullptr;
        }
        pEdit->DestroyWindow();
        delete pEdit;
        return nullptr;
    }
    pSpin->SendMessage(UDM_SETBUDDY, (WPARAM)pEdit->GetSafeHwnd());
    pSpin->SetRange32(m_nMin, m_nMax);
    // The content-dialog spin draws together with its buddy edit.
    pSpin->SendMessage(KVXM_ONSETCONTROLVMMODE, TRUE);
    if (CKVXPToolBar::IsCustomizeMode() || (m_nStyle & TBBS_DISABLED) != 0)
        pSpin->EnableWindow(FALSE);
    return pEdit;
}

void CKVXPToolbarSpinEditBoxButton::RepositionControl()
{
    CKVXPToolbarEditBoxButton::RepositionControl();
    if (m_wndSpin.GetSafeHwnd() == nullptr)
        return;
    if (m_bHiddenByLayout)
        m_wndSpin.ShowWindow(SW_HIDE);
    else if (AfxGetSafeHwnd(m_pWndEdit) != nullptr)
        m_wndSpin.SendMessage(UDM_SETBUDDY, (WPARAM)m_pWndEdit->GetSafeHwnd());
}

void CKVXPToolbarSpinEditBoxButton::EnableControl(BOOL bEnable)
{
    CKVXPToolbarEditBoxButton::EnableControl(bEnable);
    if (m_wndSpin.GetSafeHwnd() != nullptr)
        m_wndSpin.EnableWindow(bEnable);
}

void CKVXPToolbarSpinEditBoxButton::ShowCompanionWindows(BOOL bShow)
{
    CKVXPToolbarEditBoxButton::ShowCompanionWindows(bShow);
    if (m_wndSpin.GetSafeHwnd() == nullptr)
        return;
    m_wndSpin.ShowWindow(bShow ? SW_SHOWNOACTIVATE : SW_HIDE);
    if (bShow)
        m_wndSpin.EnableWindow(IsControlEnabledNow());
}

void CKVXPToolbarSpinEditBoxButton::ShowCompanionControls(BOOL bShow)
{
    if (bShow)
        PutTextIntoEdit(GetEditText());
    else if (m_wndSpin.GetSafeHwnd() != nullptr)
        m_wndSpin.ShowWindow(SW_HIDE);
}

void CKVXPToolbarSpinEditBoxButton::GetBorderRect(CRect& rect) const
{
    rect.SetRectEmpty();
    if (AfxGetSafeHwnd(m_pWndEdit) == nullptr || AfxGetSafeHwnd(m_pWndParent) == nullptr)
        return;
    m_pWndEdit->GetWindowRect(&rect);
    if (m_wndSpin.GetSafeHwnd() != nullptr && (m_wndSpin.GetStyle() & WS_VISIBLE) != 0)
    {
        CRect rectSpin;
        m_wndSpin.GetWindowRect(&rectSpin);
        rect.right = rectSpin.right;
    }
    m_pWndParent->ScreenToClient(&rect);
    const CSize sizeCorner = CKVXPVisualManager::GetCurrent()->GetControlCornerSize(m_pWndEdit);
    const int nInflate = sizeCorner == CSize(0, 0) ? 1 : 2;
    rect.InflateRect(nInflate, nInflate);
}

BOOL CKVXPToolbarSpinEditBoxButton::UpdateControlToolTip(CWnd* pWndParent, int nToolId, CToolTipCtrl* pToolTip,
                                                         LPCWSTR lpszText)
{
    if (!CKVXPToolbarEditBoxButton::UpdateControlToolTip(pWndParent, nToolId, pToolTip, lpszText))
        return FALSE;
    if (m_wndSpin.GetSafeHwnd() != nullptr)
        AddControlToToolTip(pToolTip, &m_wndSpin, GetControlToolTipText(lpszText));
    return TRUE;
}

BOOL CKVXPToolbarSpinEditBoxButton::FillAccessibilityInfo(CWnd* pWnd, CKVXPAccessibilityData& data)
{
    CKVXPToolbarEditBoxButton::FillAccessibilityInfo(pWnd, data);
    if (m_pContentSpin != nullptr && m_pContentSpin->GetSafeHwnd() != nullptr)
        m_pContentSpin->GetWindowText(data.m_strItemValue);
    return TRUE;
}

void CKVXPToolbarSpinEditBoxButton::ReleaseContent()
{
    if (m_pContentSpin == nullptr)
        return;
    if (m_pContentSpin->GetSafeHwnd() != nullptr)
        m_pContentSpin->DestroyWindow();
    delete m_pContentSpin;
    m_pContentSpin = nullptr;
}

void CKVXPToolbarSpinEditBoxButton::CopyButtonFrom(const CKVXPToolbarButton& s)
{
    CKVXPToolbarEditBoxButton::CopyButtonFrom(s);
    const auto* pSrc = DYNAMIC_DOWNCAST(CKVXPToolbarSpinEditBoxButton, const_cast<CKVXPToolbarButton*>(&s));
    if (pSrc == nullptr)
        return;
    m_nMin = pSrc->m_nMin;
    m_nMax = pSrc->m_nMax;
}

void CKVXPToolbarSpinEditBoxButton::Serialize(CArchive& ar)
{
    CKVXPToolbarEditBoxButton::Serialize(ar);
    if (ar.IsLoading())
    {
        ar >> m_nMin;
        ar >> m_nMax;
        SetRange(m_nMin, m_nMax);
    }
    else
    {
        ar << m_nMin;
        ar << m_nMax;
    }
}

void CKVXPToolbarSpinEditBoxButton::WriteXmlAttributes(CKVXPXmlElement& elem)
{
    CKVXPToolbarEditBoxButton::WriteXmlAttributes(elem);
    if (m_nMin != INT_MIN)
        elem.SetIntAttribute(L"minValue", m_nMin);
    if (m_nMax != INT_MAX)
        elem.SetIntAttribute(L"maxValue", m_nMax);
}

void CKVXPToolbarSpinEditBoxButton::ReadXmlAttributes(CKVXPXmlElement& elem)
{
    CKVXPToolbarEditBoxButton::ReadXmlAttributes(elem);
    m_nMin = elem.GetIntAttribute(L"minValue", INT_MIN);
    m_nMax = elem.GetIntAttribute(L"maxValue", INT_MAX);
}

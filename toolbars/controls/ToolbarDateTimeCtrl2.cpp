#include "mfc/mfc.h"

#include "toolbars/controls/ToolbarDateTimeCtrl2.h"

#include "core/Utilities.h"
#include "core/XmlDom.h"

IMPLEMENT_SERIAL(CKVXPToolbarDateTimeCtrl2, CKVXPToolbarDateTimeCtrl, 1)

CKVXPToolbarDateTimeCtrl2::CKVXPToolbarDateTimeCtrl2() : m_date(COleDateTime::GetCurrentTime())
{
}

CKVXPToolbarDateTimeCtrl2::CKVXPToolbarDateTimeCtrl2(UINT uiID, int iImage, DWORD dwStyle, int iWidth,
                                                     const COleDateTime& dateInitial)
    : CKVXPToolbarDateTimeCtrl(uiID, iImage, dwStyle, iWidth), m_date(COleDateTime::GetCurrentTime())
{
    if (dateInitial != COleDateTime())
    {
        m_date = dateInitial;
        m_bValueGiven = TRUE;
    }
}

void CKVXPToolbarDateTimeCtrl2::ResetValue()
{
    CKVXPToolbarDateTimeCtrl::ResetValue();
    m_date = COleDateTime::GetCurrentTime();
}

void CKVXPToolbarDateTimeCtrl2::ReadValueFromWindow(CWnd* pPicker)
{
    if (AfxGetSafeHwnd(pPicker) == nullptr)
        return;
    m_bNoValue = FALSE;
    // An unchecked picker is kept as the null date, so that twins and a reloaded button show no value either.
    if (!ReadPickerDate(pPicker, m_date))
        m_date = GetUtilities()->GetNullDate();
}

void CKVXPToolbarDateTimeCtrl2::WriteValueToWindow(CWnd* pPicker)
{
    if (AfxGetSafeHwnd(pPicker) != nullptr)
        WritePickerDate(pPicker, m_date);
}

void CKVXPToolbarDateTimeCtrl2::CopyValueTo(CKVXPToolbarDateTimeCtrl* pOther)
{
    auto* pOtherDate = DYNAMIC_DOWNCAST(CKVXPToolbarDateTimeCtrl2, pOther);
    if (pOtherDate == nullptr)
    {
        // A twin that keeps a CTime takes the value through its picker, which applies its own range.
        const HWND hPicker = pOther->GetControlHwnd();
        if (hPicker != nullptr && WritePickerDate(CWnd::FromHandlePermanent(hPicker), m_date))
            pOther->ReadValueFromPicker();
        return;
    }
    pOtherDate->m_bNoValue = FALSE;
    pOtherDate->m_date = m_date;
    pOtherDate->WriteValueToPicker();
}

VARIANT* CKVXPToolbarDateTimeCtrl2::GetValueAsVariant(VARIANT* pOut, VARTYPE vt)
{
    return DateToVariant(pOut, m_date, vt);
}

void CKVXPToolbarDateTimeCtrl2::CopyButtonFrom(const CKVXPToolbarButton& s)
{
    CKVXPToolbarDateTimeCtrl::CopyButtonFrom(s);
    const auto* pSrc = DYNAMIC_DOWNCAST(CKVXPToolbarDateTimeCtrl2, const_cast<CKVXPToolbarButton*>(&s));
    if (pSrc != nullptr && pSrc->m_bValueGiven)
        m_date = pSrc->m_date;
}

void CKVXPToolbarDateTimeCtrl2::Serialize(CArchive& ar)
{
    CKVXPToolbarDateTimeCtrl::Serialize(ar);
    if (ar.IsStoring())
    {
        ar << m_date;
        return;
    }
    ar >> m_date;
    WriteValueToPicker();
}

void CKVXPToolbarDateTimeCtrl2::WriteXmlAttributes(CKVXPXmlElement& elem)
{
    CKVXPToolbarDateTimeCtrl::WriteXmlAttributes(elem);
    if (m_iWidth > 0)
        elem.SetIntAttribute(L"width", m_iWidth);
    elem.SetIntAttribute(L"style", static_cast<int>(m_dwStyle));
}

void CKVXPToolbarDateTimeCtrl2::ReadXmlAttributes(CKVXPXmlElement& elem)
{
    CKVXPToolbarDateTimeCtrl::ReadXmlAttributes(elem);
    // A missing width keeps the default: a picker of no width could not be used.
    const int nWidth = elem.GetIntAttribute(L"width", 0);
    if (nWidth > 0)
        m_iWidth = nWidth;
    m_dwStyle = static_cast<DWORD>(elem.GetIntAttribute(L"style", static_cast<int>(m_dwStyle)));
}

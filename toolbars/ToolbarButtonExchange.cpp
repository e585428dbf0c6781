#include "toolbars/ToolbarButton.h"

#include "core/GlobalData.h"
#include "core/XmlDom.h"
#include "toolbars/ToolbarHelpers.h"

CMap<UINT, UINT, CString, const CString&> CKVXPToolbarButton::s_mapCommandCategories;


CLIPFORMAT AFXAPI CKVXPToolbarButton::GetClipboardFormat()
{
    if (s_cfToolbarButton == 0)
    {
        CString strFormat = s_strClipboardFormatName;
        if (strFormat.IsEmpty())
            strFormat.Format(L"KVXToolbarButton%lx", static_cast<unsigned long>(
                                                          reinterpret_cast<UINT_PTR>(AfxGetInstanceHandle())));
        s_cfToolbarButton = static_cast<CLIPFORMAT>(::RegisterClipboardFormatW(strFormat));
    }
    return s_cfToolbarButton;
}

BOOL CKVXPToolbarButton::PutIntoDataSource(COleDataSource* pSrc)
{
    if (!CanDrag())
        return TRUE;
    if (pSrc == nullptr)
        return FALSE;

    const BOOL bPastingSaved = m_bPasting;
    m_bPasting = TRUE;
    BOOL bResult = FALSE;
    try
    {
        CSharedFile fileShared(GMEM_MOVEABLE | GMEM_DDESHARE, kArchiveBufferSize);
        {
            CArchive ar(&fileShared, CArchive::store, kArchiveBufferSize);
            ar.WriteClass(GetRuntimeClass());
            Serialize(ar);
            ar.Close();
        }
        HGLOBAL hGlobal = fileShared.Detach();
        if (hGlobal != nullptr)
        {
            pSrc->CacheGlobalData(GetClipboardFormat(), hGlobal);
            bResult = TRUE;
        }
    }
    catch (CException* pEx)
    {
        if (!pEx->IsKindOf(RUNTIME_CLASS(COleException)) && !pEx->IsKindOf(RUNTIME_CLASS(CArchiveException)))
        {
            m_bPasting = bPastingSaved;
            throw;
        }
        pEx->Delete();
    }
    m_bPasting = bPastingSaved;
    return bResult;
}

CKVXPToolbarButton* AFXAPI CKVXPToolbarButton::CreateFromOleData(COleDataObject* pDataObject)
{
    if (pDataObject == nullptr)
        return nullptr;
    CFile* pFile = pDataObject->GetFileData(GetClipboardFormat());
    if (pFile == nullptr)
        return nullptr;

    CKVXPToolbarButton* pButton = nullptr;
    try
    {
        CArchive ar(pFile, CArchive::load, kArchiveBufferSize);
        // The format name is predictable, so another process may have filled it: only a class derived from the
        // button is created (any other throws before CreateObject).
        CRuntimeClass* pClass = ar.ReadClass(RUNTIME_CLASS(CKVXPToolbarButton));
        if (pClass != nullptr)
        {
            CObject* pObject = pClass->CreateObject();
            pButton = pObject != nullptr ? DYNAMIC_DOWNCAST(CKVXPToolbarButton, pObject) : nullptr;
            if (pButton == nullptr)
                delete pObject;
            else
            {
                pButton->m_bPasting = TRUE;
                pButton->Serialize(ar);
                pButton->m_bPasting = FALSE;
            }
        }
        ar.Close();
    }
    catch (CException* pEx)
    {
        // Data from outside may claim absurd lengths: running out of memory on it is refused data as well.
        if (!pEx->IsKindOf(RUNTIME_CLASS(COleException)) && !pEx->IsKindOf(RUNTIME_CLASS(CArchiveException)) &&
            !pEx->IsKindOf(RUNTIME_CLASS(CNotSupportedException)) && !pEx->IsKindOf(RUNTIME_CLASS(CMemoryException)))
        {
            delete pButton;
            delete pFile;
            throw;
        }
        pEx->Delete();
        delete pButton;
        pButton = nullptr;
    }
    delete pFile;
    return pButton;
}

CKVXPXmlElement& CKVXPToolbarButton::CreateXmlElement(CKVXPXmlElement& elemOut, CKVXPXmlDocument& doc,
                                                      LPCWSTR lpszName, CKVXPXmlElement& elemParent)
{
    elemOut = doc.CreateElement(lpszName);
    if (elemOut.IsEmpty())
        return elemOut;
    const CString strText = GetXmlText();
    if (!strText.IsEmpty())
        elemOut.SetText(strText);
    WriteXmlAttributes(elemOut);
    WriteXmlChildren(doc, elemOut);
    elemParent.AppendChild(elemOut);
    return elemOut;
}

void CKVXPToolbarButton::WriteXmlAttributes(CKVXPXmlElement& elem)
{
    if (IsSeparator())
        return;
    if (m_nID != 0)
        elem.SetIntAttribute(L"id", static_cast<int>(m_nID));
    if (!m_strText.IsEmpty())
        elem.SetTextAttribute(L"text", m_strText);
    if (m_iImage >= 0)
        elem.SetIntAttribute(L"image", m_iImage);
    CString strCategory;
    if (s_mapCommandCategories.Lookup(m_nID, strCategory))
        elem.SetTextAttribute(L"category", strCategory);
}

void CKVXPToolbarButton::ReadXmlAttributes(CKVXPXmlElement& elem)
{
    m_nID = static_cast<UINT>(elem.GetIntAttribute(L"id", 0));
    m_strText = elem.GetAttributeText(L"text");
    m_bText = !m_strText.IsEmpty();
    // Assigned directly: reading a description does not register images with the command manager.
    m_iImage = elem.GetIntAttribute(L"image", -1);
    m_bImage = m_iImage >= 0;

    const CString strCategory = elem.GetAttributeText(L"category");
    if (!strCategory.IsEmpty() && m_nID != 0 && m_nID != static_cast<UINT>(-1))
        s_mapCommandCategories.SetAt(m_nID, strCategory);
}

BOOL CKVXPToolbarButton::AddIfMatchesSearch(const CStringArray& arWords, const CString& strPrefix,
                                            CObArray& arResults, int nLimit)
{
    CString strText;
    GetDisplayText(strText);
    if (strText.IsEmpty())
        return FALSE;
    strText.MakeLower();

    for (INT_PTR i = 0; i < arWords.GetSize(); i++)
    {
        CString strWord = arWords[i];
        if (strWord.IsEmpty())
            continue;
        strWord.MakeLower();
        if (strText.Find(strWord) >= 0)
            return AddToSearchResults(nLimit, strPrefix, arResults);
    }
    return FALSE;
}

BOOL CKVXPToolbarButton::AddToSearchResults(int /*nLimit*/, const CString& /*strPrefix*/, CObArray& /*arResults*/)
{
    if (m_nID == 0 || m_nID == static_cast<UINT>(-1) || IsStandardCommand(m_nID))
        return FALSE;
    CString strText;
    GetDisplayText(strText);
    if (strText.IsEmpty())
        return FALSE;
    // The results are ribbon buttons, which come with the ribbon: until then a match adds nothing.
    return FALSE;
}

#include "mfc/mfc.h"

#include "core/XmlTagBuffer.h"

#include "core/Utilities.h"
#include "dialogs/ResourceData.h"

#include <cwchar>

BOOL CKVXPXmlTagBuffer::m_bFormatTags = TRUE;
COLORREF CKVXPXmlTagBuffer::m_clrBase = static_cast<COLORREF>(-1);
COLORREF CKVXPXmlTagBuffer::m_clrTarget = static_cast<COLORREF>(-1);

namespace
{
constexpr LPCTSTR kXmlLineBreak = L"\r\n";
constexpr LPCTSTR kXmlLineBreakIndented = L"\r\n\t";

struct CXmlEntity
{
    LPCTSTR lpszEntity;
    TCHAR ch;
};

// Used in both directions, in this order. "&#10;" stands for a carriage return and "&#13;" for a line feed,
// the reverse of their codes: texts stored by earlier versions read back only with this table.
constexpr CXmlEntity kXmlEntities[] = {
    {L"&amp;", L'&'},   {L"&lt;", L'<'},    {L"&gt;", L'>'},    {L"&quot;", L'"'}, {L"&apos;", L'\''},
    {L"&circ;", L'^'},  {L"&tilde;", L'~'}, {L"&#09;", L'\t'},  {L"&#x9;", L'\t'}, {L"&#10;", L'\r'},
    {L"&#xA;", L'\r'},  {L"&#0A;", L'\r'},  {L"&#13;", L'\n'},  {L"&#xD;", L'\n'}, {L"&#0D;", L'\n'},
};

// The C run time's 64-bit conversion cut to the low 32 bits.
DWORD XmlTextToDWord(const CString& strText)
{
    return static_cast<DWORD>(std::wcstoll(strText, nullptr, 10));
}
} // namespace

BOOL CKVXPXmlTagBuffer::LoadFromResource(LPCTSTR lpszResourceName, LPCTSTR lpszResourceType)
{
    const CKVXPResourceData data(lpszResourceName, lpszResourceType);
    if (data.GetData() == nullptr || data.GetSize() == 0)
        return FALSE;

    // Styles are ANSI text that may end with a zero byte.
    const char* pBytes = static_cast<const char*>(data.GetData());
    int nLength = 0;
    while (nLength < static_cast<int>(data.GetSize()) && pBytes[nLength] != 0)
        ++nLength;
    m_strBuffer = AfxMultiByteToWide(pBytes, nLength, CP_ACP);
    return !m_strBuffer.IsEmpty();
}

BOOL CKVXPXmlTagBuffer::ExtractTag(LPCTSTR lpszTag, CString& strValue)
{
    if (lpszTag == nullptr || *lpszTag == 0)
        return FALSE;

    CString strOpen;
    strOpen.Format(L"<%s>", lpszTag);
    CString strClose;
    strClose.Format(L"</%s>", lpszTag);

    const int nStart = m_strBuffer.Find(strOpen);
    if (nStart < 0)
        return FALSE;

    const int nContentStart = nStart + strOpen.GetLength();
    const int nLast = m_strBuffer.GetLength() - strClose.GetLength();
    const LPCTSTR lpszText = m_strBuffer.GetString();
    int nDepth = 1;
    int nEnd = -1;
    for (int i = nContentStart; i <= nLast && nEnd < 0; ++i)
    {
        if (lpszText[i] != L'<')
            continue;
        if (i < nLast && std::wcsncmp(lpszText + i, strOpen, strOpen.GetLength()) == 0)
        {
            ++nDepth;
            i += strOpen.GetLength() - 1;
        }
        else if (std::wcsncmp(lpszText + i, strClose, strClose.GetLength()) == 0)
        {
            if (--nDepth == 0)
                nEnd = i;
            else
                i += strClose.GetLength() - 1;
        }
    }
    if (nEnd < 0)
        return FALSE;

    strValue = m_strBuffer.Mid(nContentStart, nEnd - nContentStart);
    strValue.Trim();
    m_strBuffer.Delete(nStart, nEnd + strClose.GetLength() - nStart);
    return TRUE;
}

BOOL CKVXPXmlTagBuffer::SplitString(const CString& strText, LPCTSTR lpszSeparator, CStringArray& arrItems, BOOL bTrim,
                                    BOOL bKeepEmpty)
{
    arrItems.RemoveAll();
    if (strText.IsEmpty() || lpszSeparator == nullptr || *lpszSeparator == 0)
        return FALSE;

    CString strRest = strText;
    if (bTrim)
        strRest.Trim();
    if (strRest.IsEmpty() || strRest.Find(lpszSeparator) < 0)
        return FALSE;

    const int nSeparatorLength = static_cast<int>(std::wcslen(lpszSeparator));
    const auto addItem = [&](CString strItem) {
        if (bTrim)
            strItem.Trim();
        if (!strItem.IsEmpty() || bKeepEmpty)
            arrItems.Add(strItem);
    };
    for (int nPos = strRest.Find(lpszSeparator); nPos >= 0; nPos = strRest.Find(lpszSeparator))
    {
        addItem(strRest.Left(nPos));
        strRest = strRest.Mid(nPos + nSeparatorLength);
        if (bTrim)
            strRest.TrimLeft();
    }
    addItem(strRest);
    return arrItems.GetSize() > 0;
}

// --- Scalar values

BOOL CKVXPXmlTagBuffer::ReadString(const CString& strTag, CString& strValue)
{
    return ExtractTag(strTag, strValue);
}

BOOL CKVXPXmlTagBuffer::ReadEntityString(const CString& strTag, CString& strValue)
{
    if (!ReadString(strTag, strValue))
        return FALSE;
    DecodeEntities(strValue);
    return TRUE;
}

BOOL CKVXPXmlTagBuffer::ReadBool(const CString& strTag, BOOL& bValue)
{
    CString strValue;
    if (!ReadString(strTag, strValue) || strValue.IsEmpty())
        return FALSE;
    bValue = strValue.CompareNoCase(L"TRUE") == 0;
    return TRUE;
}

BOOL CKVXPXmlTagBuffer::ReadInt(const CString& strTag, int& nValue)
{
    CString strValue;
    if (!ReadString(strTag, strValue) || strValue.IsEmpty())
        return FALSE;
    nValue = static_cast<int>(std::wcstol(strValue, nullptr, 10));
    return TRUE;
}

BOOL CKVXPXmlTagBuffer::ReadDWord(const CString& strTag, DWORD& dwValue)
{
    CString strValue;
    if (!ReadString(strTag, strValue) || strValue.IsEmpty())
        return FALSE;
    dwValue = XmlTextToDWord(strValue);
    return TRUE;
}

BOOL CKVXPXmlTagBuffer::ReadUInt(const CString& strTag, UINT& nValue)
{
    DWORD dwValue = 0;
    if (!ReadDWord(strTag, dwValue))
        return FALSE;
    nValue = dwValue;
    return TRUE;
}

BOOL CKVXPXmlTagBuffer::ReadDouble(const CString& strTag, double& dblValue)
{
    CString strValue;
    if (!ReadString(strTag, strValue))
        return FALSE;
    return CKVXPUtilities::TextToDouble(strValue, dblValue);
}

CString CKVXPXmlTagBuffer::WriteTag(const CString& strTag, const CString& strValue, const CString& /*strDefault*/,
                                    BOOL bEmptyAllowed)
{
    CString strElement;
    if (!strValue.IsEmpty() || bEmptyAllowed)
        strElement.Format(L"<%s>%s</%s>", static_cast<LPCTSTR>(strTag), static_cast<LPCTSTR>(strValue),
                          static_cast<LPCTSTR>(strTag));
    return strElement;
}

CString CKVXPXmlTagBuffer::WriteEntityString(const CString& strTag, const CString& strValue,
                                             const CString& strDefault, BOOL bEmptyAllowed)
{
    return WriteTag(strTag, EncodeEntities(strValue), EncodeEntities(strDefault), bEmptyAllowed);
}

CString CKVXPXmlTagBuffer::WriteBool(const CString& strTag, BOOL bValue, BOOL bDefault)
{
    return WriteUnlessDefault(strTag, bValue == bDefault, bValue ? L"TRUE" : L"FALSE");
}

CString CKVXPXmlTagBuffer::WriteInt(const CString& strTag, int nValue, int nDefault)
{
    CString strValue;
    strValue.Format(L"%d", nValue);
    return WriteUnlessDefault(strTag, nValue == nDefault, strValue);
}

CString CKVXPXmlTagBuffer::WriteUInt(const CString& strTag, UINT nValue, UINT nDefault)
{
    CString strValue;
    strValue.Format(L"%u", nValue);
    return WriteUnlessDefault(strTag, nValue == nDefault, strValue);
}

CString CKVXPXmlTagBuffer::WriteDWord(const CString& strTag, DWORD dwValue, DWORD dwDefault)
{
    return WriteUInt(strTag, dwValue, dwDefault);
}

CString CKVXPXmlTagBuffer::WriteDouble(const CString& strTag, double dblValue, double dblDefault)
{
    return WriteUnlessDefault(strTag, dblValue == dblDefault, CKVXPUtilities::DoubleToText(dblValue));
}

// --- Entities

CString CKVXPXmlTagBuffer::EncodeEntities(const CString& strText)
{
    // "&" goes first, so the ampersands of the entities added later stay as they are.
    CString strEncoded = strText;
    for (const CXmlEntity& entity : kXmlEntities)
    {
        const TCHAR szChar[] = {entity.ch, 0};
        if (strEncoded.Find(entity.ch) >= 0)
            strEncoded.Replace(szChar, entity.lpszEntity);
    }
    return strEncoded;
}

void CKVXPXmlTagBuffer::DecodeEntities(CString& strText)
{
    const auto decode = [&strText](const CXmlEntity& entity) {
        const TCHAR szChar[] = {entity.ch, 0};
        strText.Replace(entity.lpszEntity, szChar);
    };
    for (const CXmlEntity& entity : kXmlEntities)
    {
        if (entity.ch != L'&')
            decode(entity);
    }
    decode(kXmlEntities[0]);
}

// --- Joining

void CKVXPXmlTagBuffer::AppendItem(CString& strBuffer, const CString& strItem)
{
    if (strItem.IsEmpty())
        return;
    if (m_bFormatTags && !strBuffer.IsEmpty())
        strBuffer += kXmlLineBreak;
    strBuffer += strItem;
}

void CKVXPXmlTagBuffer::WriteItemTag(CString& strBuffer, const CString& strTag, const CString& strContent,
                                     BOOL bWriteEmpty)
{
    if (strContent.IsEmpty() && !bWriteEmpty)
        return;

    CString strWrapped = strContent;
    if (m_bFormatTags)
    {
        if (!strWrapped.IsEmpty())
        {
            strWrapped = kXmlLineBreak + strWrapped;
            strWrapped.Replace(kXmlLineBreak, kXmlLineBreakIndented);
            strWrapped += kXmlLineBreak;
        }
        if (!strBuffer.IsEmpty())
            strBuffer += kXmlLineBreak;
    }
    strBuffer += WriteTag(strTag, strWrapped, CString(), TRUE);
}

#include "mfc/mfc.h"

#include "core/XmlInfo.h"

#include "core/Utilities.h"
#include "core/XmlTagBuffer.h"
#include "dialogs/ResourceData.h"

#include <io.h>

#include <algorithm>
#include <cwchar>
#include <vector>

namespace
{
constexpr LPCTSTR kXmlTagElementName = L"ELEMENT_NAME";
constexpr LPCTSTR kXmlTagAccTestingName = L"ACCTESTING_NAME";
constexpr LPCTSTR kXmlTagTranslationAllowed = L"TRANSLATION_ALLOWED";
constexpr LPCTSTR kXmlTagName = L"NAME";
constexpr LPCTSTR kXmlTagValue = L"VALUE";

// The folder of a path, "." for a bare file name.
CString XmlInfoFolderOf(const CString& strPath)
{
    const int nSlash = std::max(strPath.ReverseFind(L'\\'), strPath.ReverseFind(L'/'));
    return nSlash < 0 ? CString(L".") : strPath.Left(nSlash + 1);
}

// Writes through a new file beside the target, which replaces the target only once everything is written:
// a failed save removes only what it wrote, and the file that was there survives.
template <typename TWriteAction>
BOOL WriteXmlInfoFile(LPCTSTR lpszPath, UINT nOpenFlags, TWriteAction writeAction)
{
    if (CKVXPXmlInfoSaver::IsFileReadOnly(lpszPath))
        return FALSE;

    WCHAR szTempPath[MAX_PATH] = {};
    if (::GetTempFileNameW(XmlInfoFolderOf(lpszPath), L"kvx", 0, szTempPath) == 0)
        return FALSE;

    CStdioFile file;
    if (!file.Open(szTempPath, nOpenFlags))
    {
        ::DeleteFileW(szTempPath);
        return FALSE;
    }

    BOOL bWritten = FALSE;
    {
        CWaitCursor waitCursor;
        try
        {
            bWritten = writeAction(file);
            file.Close();
        }
        catch (CException* pException)
        {
            pException->Delete();
            file.Abort();
            bWritten = FALSE;
        }
    }
    if (!bWritten || !::MoveFileExW(szTempPath, lpszPath, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    {
        ::DeleteFileW(szTempPath);
        return FALSE;
    }
    return TRUE;
}
} // namespace

// --- Elements

BOOL CKVXPXmlInfoElement::Read(const CString& strXml)
{
    CKVXPXmlTagBuffer buffer(strXml);
    buffer.ReadEntityString(kXmlTagAccTestingName, m_strAccTestingName);
    buffer.ReadBool(kXmlTagTranslationAllowed, m_bTranslationAllowed);
    return TRUE;
}

void CKVXPXmlInfoElement::Write(CString& strXml)
{
    CKVXPXmlTagBuffer::AppendItem(strXml, CKVXPXmlTagBuffer::WriteTag(kXmlTagElementName, m_strElementName));
    CKVXPXmlTagBuffer::AppendItem(strXml,
                                  CKVXPXmlTagBuffer::WriteEntityString(kXmlTagAccTestingName, m_strAccTestingName));
    CKVXPXmlTagBuffer::AppendItem(strXml,
                                  CKVXPXmlTagBuffer::WriteBool(kXmlTagTranslationAllowed, m_bTranslationAllowed, TRUE));
}

CKVXPXmlInfoElement* CKVXPXmlInfoElement::CreateFromXml(const CString& strXml, PFN_CreateElement pfnFactory)
{
    if (pfnFactory == nullptr)
        return nullptr;

    CKVXPXmlTagBuffer buffer(strXml);
    CString strElementName;
    if (!buffer.ReadString(kXmlTagElementName, strElementName) || strElementName.IsEmpty())
        return nullptr;

    CKVXPXmlInfoElement* pElement = pfnFactory(strElementName);
    if (pElement != nullptr)
        pElement->Read(strXml);
    return pElement;
}

// --- Identifiers and images

BOOL CKVXPXmlInfoNameValue::Read(const CString& strXml)
{
    CKVXPXmlTagBuffer buffer(strXml);
    const BOOL bName = buffer.ReadString(kXmlTagName, m_strName);
    const BOOL bValue = buffer.ReadUInt(kXmlTagValue, m_nValue);
    return bValue || bName;
}

BOOL CKVXPXmlInfoNameValue::ReadOrAssign(const CString& strText)
{
    if (!Read(strText))
        m_strName = strText;
    return TRUE;
}

void CKVXPXmlInfoNameValue::Write(CString& strXml) const
{
    CKVXPXmlTagBuffer::AppendItem(strXml, CKVXPXmlTagBuffer::WriteTag(kXmlTagName, m_strName));
    CKVXPXmlTagBuffer::AppendItem(strXml, CKVXPXmlTagBuffer::WriteUInt(kXmlTagValue, m_nValue, 0));
}

void CKVXPXmlInfoImage::Write(CString& strXml) const
{
    if (m_Image.GetImageWell() != nullptr)
        m_ID.Write(strXml);
}

// --- Loading

CKVXPXmlInfoLoader::CKVXPXmlInfoLoader(CKVXPXmlInfo& info, LPCTSTR lpszDefaultType, int nParam)
    : m_Info(info), m_lpszDefaultType(lpszDefaultType)
{
    m_Info.SetParam(nParam);
}

BOOL CKVXPXmlInfoLoader::LoadFromResource(LPCTSTR lpszResourceName, LPCTSTR lpszResourceType, HINSTANCE hInstance)
{
    if (lpszResourceName == nullptr)
        return FALSE;
    if (lpszResourceType == nullptr)
        lpszResourceType = m_lpszDefaultType;
    if (lpszResourceType == nullptr)
        return FALSE;

    const CKVXPResourceData data(lpszResourceName, lpszResourceType, hInstance);
    if (data.GetData() == nullptr || data.GetSize() == 0)
        return FALSE;
    m_hInstance = data.GetModule();

    CString strText;
    if (Utf8ToUnicode(static_cast<LPCSTR>(data.GetData()), strText, static_cast<int>(data.GetSize())) == 0)
        return FALSE;
    return LoadFromText(strText);
}

BOOL CKVXPXmlInfoLoader::LoadFromResource(UINT nResID, LPCTSTR lpszResourceType, HINSTANCE hInstance)
{
    return LoadFromResource(MAKEINTRESOURCE(nResID), lpszResourceType, hInstance);
}

BOOL CKVXPXmlInfoLoader::LoadFromFile(LPCTSTR lpszFileName)
{
    if (lpszFileName == nullptr)
        return FALSE;

    CFile file;
    if (!file.Open(lpszFileName, CFile::modeRead | CFile::shareCompat | CFile::typeBinary))
        return FALSE;
    std::vector<char> bytes(static_cast<size_t>(file.GetLength()));
    if (bytes.empty())
        return FALSE;
    const UINT nRead = file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    file.Close();

    CString strText;
    if (Utf8ToUnicode(bytes.data(), strText, static_cast<int>(nRead)) == 0)
        return FALSE;
    return LoadFromText(strText);
}

BOOL CKVXPXmlInfoLoader::LoadFromText(LPCTSTR lpszText)
{
    if (lpszText == nullptr)
        return FALSE;
    return m_Info.Read(lpszText);
}

// --- Saving

BOOL CKVXPXmlInfoSaver::FileExists(LPCTSTR lpszPath)
{
    return lpszPath != nullptr && ::_waccess(lpszPath, 0) == 0;
}

BOOL CKVXPXmlInfoSaver::IsFileReadOnly(LPCTSTR lpszPath)
{
    if (!FileExists(lpszPath))
        return FALSE;
    const DWORD dwAttributes = ::GetFileAttributesW(lpszPath);
    return dwAttributes != INVALID_FILE_ATTRIBUTES && (dwAttributes & FILE_ATTRIBUTE_READONLY) != 0;
}

BOOL CKVXPXmlInfoSaver::CheckFiles(const CStringArray& arrPaths)
{
    for (INT_PTR i = 0; i < arrPaths.GetSize(); ++i)
    {
        if (IsFileReadOnly(arrPaths[i]))
        {
            OnReadOnlyFile(arrPaths[i]);
            return FALSE;
        }
    }
    return TRUE;
}

BOOL CKVXPXmlInfoSaver::SaveLines(LPCTSTR lpszPath, const CStringArray& arrLines)
{
    return WriteXmlInfoFile(lpszPath, CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive,
                            [&arrLines](CStdioFile& file) {
                                for (INT_PTR i = 0; i < arrLines.GetSize(); ++i)
                                {
                                    if (i > 0)
                                        file.WriteString(CKVXPXmlTagBuffer::LineFeed);
                                    file.WriteString(arrLines[i]);
                                }
                                return TRUE;
                            });
}

BOOL CKVXPXmlInfoSaver::SaveBuffer(LPCTSTR lpszPath, const BYTE* pBytes, UINT nCount)
{
    return WriteXmlInfoFile(lpszPath,
                            CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive | CFile::typeBinary,
                            [pBytes, nCount](CStdioFile& file) {
                                if (pBytes != nullptr && nCount > 0)
                                    file.Write(pBytes, nCount);
                                return TRUE;
                            });
}

BOOL CKVXPXmlInfoSaver::Save(LPCTSTR lpszPath)
{
    if (lpszPath == nullptr || *lpszPath == 0)
        return FALSE;

    CString strXml = CKVXPXmlTagBuffer::XmlHeader;
    m_Info.Write(strXml);
    CStringA strUtf8;
    if (UnicodeToUtf8(strXml, strUtf8) == 0)
        return FALSE;
    return SaveBuffer(lpszPath, reinterpret_cast<const BYTE*>(strUtf8.GetString()),
                      static_cast<UINT>(strUtf8.GetLength()));
}

// --- Conversions

int AFXAPI Utf8ToUnicode(LPCSTR lpszUtf8, CString& strText, int nBytes)
{
    strText.Empty();
    if (lpszUtf8 == nullptr)
        return 0;
    strText = AfxMultiByteToWide(lpszUtf8, nBytes, CP_UTF8);
    // A resource or file may end with zero bytes; the text ends at the first.
    const int nEnd = strText.Find(L'\0');
    if (nEnd >= 0)
        strText = strText.Left(nEnd);
    return strText.GetLength();
}

int AFXAPI UnicodeToUtf8(LPCWSTR lpszText, CStringA& strUtf8, int nChars)
{
    strUtf8.Empty();
    if (lpszText == nullptr)
        return 0;
    strUtf8 = AfxWideToMultiByte(lpszText, nChars, CP_UTF8);
    return strUtf8.GetLength();
}

void AFXAPI SplitPathNameExt(LPCTSTR lpszPath, CString& strName, CString& strExt)
{
    strName.Empty();
    strExt.Empty();
    if (lpszPath == nullptr)
        return;

    // Each part fits in a buffer as long as the whole path.
    const size_t nSize = std::wcslen(lpszPath) + 1;
    std::vector<WCHAR> name(nSize), ext(nSize);
    CKVXPUtilities::SplitPath(lpszPath, nullptr, nullptr, name.data(), ext.data());
    strName = CString(name.data()).Left(_MAX_FNAME - 1);
    strExt = CString(ext.data()).Left(_MAX_EXT - 1);
}

#include "mfc/mfc.h"

#include "dialogs/ResourceData.h"
#include "toolbars/LibraryResourceScope.h"

#include <string_view>

void CKVXPResourceData::Load(LPCTSTR lpszName, LPCTSTR lpszType, HINSTANCE hInst)
{
    m_hResource = nullptr;
    m_lpData = nullptr;
    m_dwSize = 0;

    if (hInst == nullptr)
        hInst = AfxFindResourceHandle(lpszName, lpszType);
    m_hInstance = hInst;

    HRSRC hRsrc = ::FindResource(hInst, lpszName, lpszType);
    if (hRsrc == nullptr)
        return;

    // An empty resource is as good as a missing one to every reader.
    m_dwSize = ::SizeofResource(hInst, hRsrc);
    if (m_dwSize == 0)
        return;

    m_hResource = ::LoadResource(hInst, hRsrc);
    if (m_hResource != nullptr)
        m_lpData = ::LockResource(m_hResource);
    if (m_lpData == nullptr)
        m_dwSize = 0;
}

namespace
{
// XML is the only text format the library keeps in resources that declares its own encoding.
BOOL DeclaresUtf8(std::string_view bytes)
{
    const size_t nFirst = bytes.find_first_not_of(" \t\r\n");
    if (nFirst == std::string_view::npos || bytes.substr(nFirst, 5) != "<?xml")
        return FALSE;
    std::string_view declaration = bytes.substr(nFirst, bytes.find("?>", nFirst) - nFirst);
    const size_t nEncoding = declaration.find("encoding");
    if (nEncoding == std::string_view::npos)
        return FALSE;
    const size_t nQuote = declaration.find_first_of("\"'", nEncoding);
    if (nQuote == std::string_view::npos)
        return FALSE;
    std::string_view name = declaration.substr(nQuote + 1, 5);
    return name.size() == 5 && _strnicmp(name.data(), "utf-8", 5) == 0;
}

// A stored terminator is not part of the text.
void CutAtTerminator(CString& str)
{
    const int nZero = str.Find(L'\0');
    if (nZero >= 0)
        str.Truncate(nZero);
}
} // namespace

BOOL CKVXPResourceData::GetText(CString& str) const
{
    if (m_lpData == nullptr || m_dwSize == 0)
        return FALSE;

    std::string_view bytes(static_cast<const char*>(m_lpData), m_dwSize);
    if (bytes.starts_with("\xFF\xFE"))
    {
        const size_t nChars = (bytes.size() - 2) / sizeof(WCHAR);
        CString strText;
        if (nChars > 0)
        {
            memcpy(strText.GetBuffer(static_cast<int>(nChars)), bytes.data() + 2, nChars * sizeof(WCHAR));
            strText.ReleaseBuffer(static_cast<int>(nChars));
        }
        str = strText;
    }
    else if (bytes.starts_with("\xEF\xBB\xBF"))
    {
        bytes.remove_prefix(3);
        str = AfxMultiByteToWide(bytes.data(), static_cast<int>(bytes.size()), CP_UTF8);
    }
    else if (DeclaresUtf8(bytes))
    {
        str = AfxMultiByteToWide(bytes.data(), static_cast<int>(bytes.size()), CP_UTF8);
    }
    else
    {
        // ANSI text without a terminator of its own ends at the first zero byte or the size.
        const size_t nZero = bytes.find('\0');
        bytes = bytes.substr(0, nZero);
        str = AfxMultiByteToWide(bytes.data(), static_cast<int>(bytes.size()), CP_ACP);
        return TRUE;
    }
    CutAtTerminator(str);
    return TRUE;
}

CString AFXAPI LoadResourceString(UINT nID)
{
    CKVXPLibraryResourceScope scope;
    CString str;
    if (!str.LoadString(nID))
        str.Empty();
    return str;
}

#include "mfc/mfc.h"

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <cctype>
#include <cwctype>

namespace
{
// The Windows C library's formatters, bound by name so that formatting matches what Windows programs
// write (three-digit exponents, "1.#INF00"), not the compiler's own printf.
struct SystemFormatters
{
    int(__cdecl* countWide)(const wchar_t*, va_list) = nullptr;
    int(__cdecl* formatWide)(wchar_t*, size_t, const wchar_t*, va_list) = nullptr;
    int(__cdecl* countAnsi)(const char*, va_list) = nullptr;
    int(__cdecl* formatAnsi)(char*, size_t, const char*, va_list) = nullptr;

    SystemFormatters()
    {
        HMODULE hCrt = LoadLibraryW(L"msvcrt.dll");
        if (hCrt == nullptr)
            return;
        countWide = reinterpret_cast<decltype(countWide)>(GetProcAddress(hCrt, "_vscwprintf"));
        formatWide = reinterpret_cast<decltype(formatWide)>(GetProcAddress(hCrt, "_vsnwprintf"));
        countAnsi = reinterpret_cast<decltype(countAnsi)>(GetProcAddress(hCrt, "_vscprintf"));
        formatAnsi = reinterpret_cast<decltype(formatAnsi)>(GetProcAddress(hCrt, "_vsnprintf"));
    }

    static const SystemFormatters& Get()
    {
        static const SystemFormatters formatters;
        return formatters;
    }
};

int FormattedLength(const wchar_t* pszFormat, va_list args)
{
    auto count = SystemFormatters::Get().countWide;
    return count != nullptr ? count(pszFormat, args) : -1;
}

int FormattedLength(const char* pszFormat, va_list args)
{
    auto count = SystemFormatters::Get().countAnsi;
    return count != nullptr ? count(pszFormat, args) : -1;
}

void FormatInto(wchar_t* buffer, size_t nCount, const wchar_t* pszFormat, va_list args)
{
    SystemFormatters::Get().formatWide(buffer, nCount, pszFormat, args);
}

void FormatInto(char* buffer, size_t nCount, const char* pszFormat, va_list args)
{
    SystemFormatters::Get().formatAnsi(buffer, nCount, pszFormat, args);
}

size_t Length(const wchar_t* psz) { return std::wcslen(psz); }
size_t Length(const char* psz) { return std::strlen(psz); }
int CompareText(const wchar_t* a, const wchar_t* b) { return std::wcscmp(a, b); }
int CompareText(const char* a, const char* b) { return std::strcmp(a, b); }
int CompareTextNoCase(const wchar_t* a, const wchar_t* b) { return _wcsicmp(a, b); }
int CompareTextNoCase(const char* a, const char* b) { return _stricmp(a, b); }
int CollateText(const wchar_t* a, const wchar_t* b) { return std::wcscoll(a, b); }
int CollateText(const char* a, const char* b) { return std::strcoll(a, b); }
int CollateTextNoCase(const wchar_t* a, const wchar_t* b) { return _wcsicoll(a, b); }
int CollateTextNoCase(const char* a, const char* b) { return _stricoll(a, b); }
void UpperText(wchar_t* psz, DWORD n) { CharUpperBuffW(psz, n); }
void UpperText(char* psz, DWORD n) { CharUpperBuffA(psz, n); }
void LowerText(wchar_t* psz, DWORD n) { CharLowerBuffW(psz, n); }
void LowerText(char* psz, DWORD n) { CharLowerBuffA(psz, n); }
bool IsSpace(wchar_t ch) { return std::iswspace(ch) != 0; }
bool IsSpace(char ch) { return std::isspace(static_cast<unsigned char>(ch)) != 0; }

template <typename XCHAR>
bool Contains(const XCHAR* pszSet, XCHAR ch)
{
    for (; *pszSet != 0; ++pszSet)
    {
        if (*pszSet == ch)
            return true;
    }
    return false;
}

// The resource's characters and their count, or NULL when the string does not exist or is empty.
const WCHAR* FindStringResource(HINSTANCE hInstance, UINT nID, int& nLength)
{
    nLength = 0;
    LPCTSTR lpszBlock = MAKEINTRESOURCE((nID >> 4) + 1);
    if (hInstance == nullptr)
        hInstance = AfxFindResourceHandle(lpszBlock, RT_STRING);
    HRSRC hResource = FindResourceW(hInstance, lpszBlock, RT_STRING);
    if (hResource == nullptr)
        return nullptr;
    HGLOBAL hGlobal = LoadResource(hInstance, hResource);
    auto pEntry = static_cast<const WCHAR*>(LockResource(hGlobal));
    if (pEntry == nullptr)
        return nullptr;
    const WCHAR* pEnd = pEntry + SizeofResource(hInstance, hResource) / sizeof(WCHAR);
    for (UINT i = 0; i < (nID & 15); ++i)
    {
        if (pEntry >= pEnd)
            return nullptr;
        pEntry += 1 + *pEntry;
    }
    if (pEntry >= pEnd || *pEntry == 0 || pEntry + 1 + *pEntry > pEnd)
        return nullptr;
    nLength = *pEntry;
    return pEntry + 1;
}

DWORD FormatSystemMessage(const wchar_t* pszFormat, wchar_t** ppszBuffer, va_list* pArgList)
{
    return ::FormatMessageW(FORMAT_MESSAGE_FROM_STRING | FORMAT_MESSAGE_ALLOCATE_BUFFER, pszFormat, 0, 0,
        reinterpret_cast<LPWSTR>(ppszBuffer), 0, pArgList);
}

DWORD FormatSystemMessage(const char* pszFormat, char** ppszBuffer, va_list* pArgList)
{
    return ::FormatMessageA(FORMAT_MESSAGE_FROM_STRING | FORMAT_MESSAGE_ALLOCATE_BUFFER, pszFormat, 0, 0,
        reinterpret_cast<LPSTR>(ppszBuffer), 0, pArgList);
}

void AssignConverted(std::wstring& str, const char* pch, int nLength)
{
    str = AfxMultiByteToWide(pch, nLength).GetString();
}

void AssignConverted(std::string& str, const wchar_t* pch, int nLength)
{
    str = AfxWideToMultiByte(pch, nLength).GetString();
}
}

CStringA AFXAPI AfxWideToMultiByte(LPCWSTR psz, int nLength, UINT nCodePage)
{
    CStringA str;
    if (psz == nullptr || nLength == 0)
        return str;
    if (nLength < 0)
        nLength = static_cast<int>(std::wcslen(psz));
    if (nLength == 0)
        return str;
    int nBytes = WideCharToMultiByte(nCodePage, 0, psz, nLength, nullptr, 0, nullptr, nullptr);
    if (nBytes <= 0)
        return str;
    WideCharToMultiByte(nCodePage, 0, psz, nLength, str.GetBuffer(nBytes), nBytes, nullptr, nullptr);
    str.ReleaseBuffer(nBytes);
    return str;
}

CStringW AFXAPI AfxMultiByteToWide(LPCSTR psz, int nLength, UINT nCodePage)
{
    CStringW str;
    if (psz == nullptr || nLength == 0)
        return str;
    if (nLength < 0)
        nLength = static_cast<int>(std::strlen(psz));
    if (nLength == 0)
        return str;
    int nChars = MultiByteToWideChar(nCodePage, 0, psz, nLength, nullptr, 0);
    if (nChars <= 0)
        return str;
    MultiByteToWideChar(nCodePage, 0, psz, nLength, str.GetBuffer(nChars), nChars);
    str.ReleaseBuffer(nChars);
    return str;
}

template <typename XCHAR>
CStringT<XCHAR>::CStringT(PCXSTR psz)
{
    *this = psz;
}

template <typename XCHAR>
CStringT<XCHAR>::CStringT(PCYSTR psz)
{
    *this = psz;
}

template <typename XCHAR>
CStringT<XCHAR>::CStringT(PCXSTR pch, int nLength)
{
    if (nLength < 0)
        AfxThrowInvalidArgException();
    if (nLength > 0)
    {
        if (pch == nullptr)
            AfxThrowInvalidArgException();
        m_str.assign(pch, nLength);
    }
}

template <typename XCHAR>
CStringT<XCHAR>::CStringT(XCHAR ch, int nRepeat) : m_str(nRepeat > 0 ? nRepeat : 0, ch)
{
}

template <typename XCHAR>
void CStringT<XCHAR>::AssignOther(PCYSTR pch, int nLength)
{
    AssignConverted(m_str, pch, nLength);
}

template <typename XCHAR>
CStringT<XCHAR>& CStringT<XCHAR>::operator=(PCXSTR psz)
{
    if (psz == nullptr)
        m_str.clear();
    else if (IS_INTRESOURCE(psz))
        LoadString(static_cast<UINT>(reinterpret_cast<UINT_PTR>(psz)));
    else
        m_str.assign(psz);
    return *this;
}

template <typename XCHAR>
CStringT<XCHAR>& CStringT<XCHAR>::operator=(PCYSTR psz)
{
    if (psz != nullptr && IS_INTRESOURCE(psz))
        LoadString(static_cast<UINT>(reinterpret_cast<UINT_PTR>(psz)));
    else
        AssignOther(psz, -1);
    return *this;
}

template <typename XCHAR>
CStringT<XCHAR>& CStringT<XCHAR>::operator=(XCHAR ch)
{
    m_str.assign(1, ch);
    return *this;
}

template <typename XCHAR>
CStringT<XCHAR>& CStringT<XCHAR>::operator+=(PCXSTR psz)
{
    if (psz != nullptr)
        m_str.append(psz);
    return *this;
}

template <typename XCHAR>
XCHAR CStringT<XCHAR>::GetAt(int iChar) const
{
    if (iChar < 0 || iChar > GetLength())
        AfxThrowInvalidArgException();
    return m_str.c_str()[iChar];
}

template <typename XCHAR>
void CStringT<XCHAR>::SetAt(int iChar, XCHAR ch)
{
    if (iChar < 0 || iChar >= GetLength())
        AfxThrowInvalidArgException();
    m_str[iChar] = ch;
}

template <typename XCHAR>
typename CStringT<XCHAR>::PXSTR CStringT<XCHAR>::GetBuffer(int nMinBufferLength)
{
    if (nMinBufferLength > GetLength())
        m_str.resize(nMinBufferLength);
    return m_str.data();
}

template <typename XCHAR>
typename CStringT<XCHAR>::PXSTR CStringT<XCHAR>::GetBufferSetLength(int nLength)
{
    m_str.resize(nLength > 0 ? nLength : 0);
    return m_str.data();
}

template <typename XCHAR>
void CStringT<XCHAR>::ReleaseBuffer(int nNewLength)
{
    if (nNewLength < 0)
        nNewLength = static_cast<int>(Length(m_str.c_str()));
    m_str.resize(std::min<size_t>(nNewLength, m_str.size()));
}

template <typename XCHAR>
void CStringT<XCHAR>::Truncate(int nNewLength)
{
    if (nNewLength < 0 || nNewLength > GetLength())
        AfxThrowInvalidArgException();
    m_str.resize(nNewLength);
}

template <typename XCHAR>
int CStringT<XCHAR>::Compare(PCXSTR psz) const
{
    return CompareText(m_str.c_str(), psz != nullptr ? psz : CStringT().GetString());
}

template <typename XCHAR>
int CStringT<XCHAR>::CompareNoCase(PCXSTR psz) const
{
    return CompareTextNoCase(m_str.c_str(), psz != nullptr ? psz : CStringT().GetString());
}

template <typename XCHAR>
int CStringT<XCHAR>::Collate(PCXSTR psz) const
{
    return CollateText(m_str.c_str(), psz != nullptr ? psz : CStringT().GetString());
}

template <typename XCHAR>
int CStringT<XCHAR>::CollateNoCase(PCXSTR psz) const
{
    return CollateTextNoCase(m_str.c_str(), psz != nullptr ? psz : CStringT().GetString());
}

template <typename XCHAR>
CStringT<XCHAR> CStringT<XCHAR>::Mid(int iFirst, int nCount) const
{
    const int nLength = GetLength();
    iFirst = std::clamp(iFirst, 0, nLength);
    nCount = std::clamp(nCount, 0, nLength - iFirst);
    return CStringT(m_str.c_str() + iFirst, nCount);
}

template <typename XCHAR>
CStringT<XCHAR> CStringT<XCHAR>::Left(int nCount) const
{
    return CStringT(m_str.c_str(), std::clamp(nCount, 0, GetLength()));
}

template <typename XCHAR>
CStringT<XCHAR> CStringT<XCHAR>::Right(int nCount) const
{
    nCount = std::clamp(nCount, 0, GetLength());
    return CStringT(m_str.c_str() + GetLength() - nCount, nCount);
}

template <typename XCHAR>
CStringT<XCHAR> CStringT<XCHAR>::SpanIncluding(PCXSTR pszCharSet) const
{
    int n = 0;
    while (n < GetLength() && Contains(pszCharSet, m_str[n]))
        ++n;
    return Left(n);
}

template <typename XCHAR>
CStringT<XCHAR> CStringT<XCHAR>::SpanExcluding(PCXSTR pszCharSet) const
{
    int n = 0;
    while (n < GetLength() && !Contains(pszCharSet, m_str[n]))
        ++n;
    return Left(n);
}

template <typename XCHAR>
int CStringT<XCHAR>::Find(XCHAR ch, int iStart) const
{
    if (iStart < 0 || iStart >= GetLength())
        return -1;
    size_t n = m_str.find(ch, iStart);
    return n == std::basic_string<XCHAR>::npos ? -1 : static_cast<int>(n);
}

template <typename XCHAR>
int CStringT<XCHAR>::Find(PCXSTR pszSub, int iStart) const
{
    if (pszSub == nullptr || iStart < 0 || iStart > GetLength())
        return -1;
    size_t n = m_str.find(pszSub, iStart);
    return n == std::basic_string<XCHAR>::npos ? -1 : static_cast<int>(n);
}

template <typename XCHAR>
int CStringT<XCHAR>::ReverseFind(XCHAR ch) const
{
    size_t n = m_str.rfind(ch);
    return n == std::basic_string<XCHAR>::npos ? -1 : static_cast<int>(n);
}

template <typename XCHAR>
int CStringT<XCHAR>::FindOneOf(PCXSTR pszCharSet) const
{
    if (pszCharSet == nullptr || *pszCharSet == 0)
        return -1;
    size_t n = m_str.find_first_of(pszCharSet);
    return n == std::basic_string<XCHAR>::npos ? -1 : static_cast<int>(n);
}

template <typename XCHAR>
int CStringT<XCHAR>::Replace(XCHAR chOld, XCHAR chNew)
{
    int nCount = 0;
    for (XCHAR& ch : m_str)
    {
        if (ch == chOld)
        {
            ch = chNew;
            ++nCount;
        }
    }
    return nCount;
}

template <typename XCHAR>
int CStringT<XCHAR>::Replace(PCXSTR pszOld, PCXSTR pszNew)
{
    const size_t nOldLength = pszOld != nullptr ? Length(pszOld) : 0;
    if (nOldLength == 0)
        return 0;
    const std::basic_string<XCHAR> strNew = pszNew != nullptr ? pszNew : std::basic_string<XCHAR>();
    int nCount = 0;
    std::basic_string<XCHAR> result;
    size_t iFrom = 0;
    for (size_t iFound; (iFound = m_str.find(pszOld, iFrom, nOldLength)) != std::basic_string<XCHAR>::npos;)
    {
        result.append(m_str, iFrom, iFound - iFrom).append(strNew);
        iFrom = iFound + nOldLength;
        ++nCount;
    }
    if (nCount > 0)
    {
        result.append(m_str, iFrom, std::basic_string<XCHAR>::npos);
        m_str.swap(result);
    }
    return nCount;
}

template <typename XCHAR>
int CStringT<XCHAR>::Remove(XCHAR chRemove)
{
    const size_t nBefore = m_str.size();
    std::erase(m_str, chRemove);
    return static_cast<int>(nBefore - m_str.size());
}

template <typename XCHAR>
int CStringT<XCHAR>::Insert(int iIndex, XCHAR ch)
{
    m_str.insert(m_str.begin() + std::clamp(iIndex, 0, GetLength()), ch);
    return GetLength();
}

template <typename XCHAR>
int CStringT<XCHAR>::Insert(int iIndex, PCXSTR psz)
{
    if (psz != nullptr)
        m_str.insert(std::clamp(iIndex, 0, GetLength()), psz);
    return GetLength();
}

template <typename XCHAR>
int CStringT<XCHAR>::Delete(int iIndex, int nCount)
{
    iIndex = std::max(iIndex, 0);
    if (nCount > 0 && iIndex < GetLength())
        m_str.erase(iIndex, std::min(nCount, GetLength() - iIndex));
    return GetLength();
}

template <typename XCHAR>
CStringT<XCHAR>& CStringT<XCHAR>::TrimRight()
{
    size_t n = m_str.size();
    while (n > 0 && IsSpace(m_str[n - 1]))
        --n;
    m_str.resize(n);
    return *this;
}

template <typename XCHAR>
CStringT<XCHAR>& CStringT<XCHAR>::TrimRight(XCHAR chTarget)
{
    size_t n = m_str.size();
    while (n > 0 && m_str[n - 1] == chTarget)
        --n;
    m_str.resize(n);
    return *this;
}

template <typename XCHAR>
CStringT<XCHAR>& CStringT<XCHAR>::TrimRight(PCXSTR pszTargets)
{
    if (pszTargets == nullptr)
        return *this;
    size_t n = m_str.size();
    while (n > 0 && Contains(pszTargets, m_str[n - 1]))
        --n;
    m_str.resize(n);
    return *this;
}

template <typename XCHAR>
CStringT<XCHAR>& CStringT<XCHAR>::TrimLeft()
{
    size_t n = 0;
    while (n < m_str.size() && IsSpace(m_str[n]))
        ++n;
    m_str.erase(0, n);
    return *this;
}

template <typename XCHAR>
CStringT<XCHAR>& CStringT<XCHAR>::TrimLeft(XCHAR chTarget)
{
    size_t n = 0;
    while (n < m_str.size() && m_str[n] == chTarget)
        ++n;
    m_str.erase(0, n);
    return *this;
}

template <typename XCHAR>
CStringT<XCHAR>& CStringT<XCHAR>::TrimLeft(PCXSTR pszTargets)
{
    if (pszTargets == nullptr)
        return *this;
    size_t n = 0;
    while (n < m_str.size() && Contains(pszTargets, m_str[n]))
        ++n;
    m_str.erase(0, n);
    return *this;
}

template <typename XCHAR>
CStringT<XCHAR>& CStringT<XCHAR>::Trim()
{
    return TrimRight().TrimLeft();
}

template <typename XCHAR>
CStringT<XCHAR>& CStringT<XCHAR>::Trim(XCHAR chTarget)
{
    return TrimRight(chTarget).TrimLeft(chTarget);
}

template <typename XCHAR>
CStringT<XCHAR>& CStringT<XCHAR>::Trim(PCXSTR pszTargets)
{
    return TrimRight(pszTargets).TrimLeft(pszTargets);
}

template <typename XCHAR>
CStringT<XCHAR>& CStringT<XCHAR>::MakeUpper()
{
    if (!m_str.empty())
        UpperText(m_str.data(), static_cast<DWORD>(m_str.size()));
    return *this;
}

template <typename XCHAR>
CStringT<XCHAR>& CStringT<XCHAR>::MakeLower()
{
    if (!m_str.empty())
        LowerText(m_str.data(), static_cast<DWORD>(m_str.size()));
    return *this;
}

template <typename XCHAR>
CStringT<XCHAR>& CStringT<XCHAR>::MakeReverse()
{
    std::reverse(m_str.begin(), m_str.end());
    return *this;
}

template <typename XCHAR>
CStringT<XCHAR> CStringT<XCHAR>::Tokenize(PCXSTR pszTokens, int& iStart) const
{
    if (iStart < 0)
        AfxThrowInvalidArgException();
    if (pszTokens == nullptr || *pszTokens == 0)
    {
        if (iStart < GetLength())
            return Mid(iStart);
    }
    else
    {
        int iFrom = iStart;
        while (iFrom < GetLength() && Contains(pszTokens, m_str[iFrom]))
            ++iFrom;
        if (iFrom < GetLength())
        {
            int iUntil = iFrom;
            while (iUntil < GetLength() && !Contains(pszTokens, m_str[iUntil]))
                ++iUntil;
            iStart = iUntil + 1;
            return Mid(iFrom, iUntil - iFrom);
        }
    }
    iStart = -1;
    return CStringT();
}

template <typename XCHAR>
void CStringT<XCHAR>::AppendFormatV(PCXSTR pszFormat, va_list args)
{
    if (pszFormat == nullptr)
        AfxThrowInvalidArgException();
    va_list argsForCount;
    va_copy(argsForCount, args);
    const int nAdded = FormattedLength(pszFormat, argsForCount);
    va_end(argsForCount);
    if (nAdded < 0)
        AfxThrowInvalidArgException();
    const size_t nOld = m_str.size();
    m_str.resize(nOld + nAdded + 1);
    FormatInto(m_str.data() + nOld, nAdded + 1, pszFormat, args);
    m_str.resize(nOld + nAdded);
}

template <typename XCHAR>
void CStringT<XCHAR>::FormatV(PCXSTR pszFormat, va_list args)
{
    CStringT strResult;
    strResult.AppendFormatV(pszFormat, args);
    m_str.swap(strResult.m_str);
}

template <typename XCHAR>
void __cdecl CStringT<XCHAR>::Format(PCXSTR pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    FormatV(pszFormat, args);
    va_end(args);
}

template <typename XCHAR>
void __cdecl CStringT<XCHAR>::Format(UINT nFormatID, ...)
{
    CStringT strFormat;
    if (!strFormat.LoadString(nFormatID))
        AfxThrowInvalidArgException();
    va_list args;
    va_start(args, nFormatID);
    FormatV(strFormat, args);
    va_end(args);
}

template <typename XCHAR>
void __cdecl CStringT<XCHAR>::AppendFormat(PCXSTR pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    AppendFormatV(pszFormat, args);
    va_end(args);
}

template <typename XCHAR>
void CStringT<XCHAR>::FormatMessageV(PCXSTR pszFormat, va_list* pArgList)
{
    if (pszFormat == nullptr)
        AfxThrowInvalidArgException();
    PXSTR pszBuffer = nullptr;
    if (FormatSystemMessage(pszFormat, &pszBuffer, pArgList) == 0)
        AfxThrowMemoryException();
    m_str.assign(pszBuffer);
    LocalFree(pszBuffer);
}

template <typename XCHAR>
void __cdecl CStringT<XCHAR>::FormatMessage(PCXSTR pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    FormatMessageV(pszFormat, &args);
    va_end(args);
}

template <typename XCHAR>
void __cdecl CStringT<XCHAR>::FormatMessage(UINT nFormatID, ...)
{
    CStringT strFormat;
    if (!strFormat.LoadString(nFormatID))
        AfxThrowInvalidArgException();
    va_list args;
    va_start(args, nFormatID);
    FormatMessageV(strFormat, &args);
    va_end(args);
}

template <typename XCHAR>
BOOL CStringT<XCHAR>::LoadString(HINSTANCE hInstance, UINT nID)
{
    int nLength = 0;
    const WCHAR* pch = FindStringResource(hInstance, nID, nLength);
    if (pch == nullptr)
        return FALSE;
    *this = CStringT(CStringW(pch, nLength));
    return TRUE;
}

template <typename XCHAR>
BOOL CStringT<XCHAR>::LoadString(UINT nID)
{
    return LoadString(nullptr, nID);
}

template <typename XCHAR>
BSTR CStringT<XCHAR>::AllocSysString() const
{
    const CStringW strWide(*this);
    BSTR bstr = SysAllocStringLen(strWide.GetString(), strWide.GetLength());
    if (bstr == nullptr)
        AfxThrowMemoryException();
    return bstr;
}

template <typename XCHAR>
BSTR CStringT<XCHAR>::SetSysString(BSTR* pbstr) const
{
    const CStringW strWide(*this);
    if (!SysReAllocStringLen(pbstr, strWide.GetString(), strWide.GetLength()))
        AfxThrowMemoryException();
    return *pbstr;
}

template <typename XCHAR>
BOOL CStringT<XCHAR>::GetEnvironmentVariable(PCXSTR pszVar)
{
    const CStringW strName(pszVar);
    DWORD nLength = ::GetEnvironmentVariableW(strName, nullptr, 0);
    if (nLength == 0)
    {
        Empty();
        return FALSE;
    }
    CStringW strValue;
    nLength = ::GetEnvironmentVariableW(strName, strValue.GetBuffer(nLength), nLength);
    strValue.ReleaseBuffer(static_cast<int>(nLength));
    *this = strValue;
    return TRUE;
}

template class CStringT<wchar_t>;
template class CStringT<char>;

BOOL AFXAPI AfxExtractSubString(CString& rString, LPCTSTR lpszFullString, int iSubString, TCHAR chSep)
{
    rString.Empty();
    if (lpszFullString == nullptr || iSubString < 0)
        return FALSE;
    for (; iSubString > 0; --iSubString)
    {
        lpszFullString = _tcschr(lpszFullString, chSep);
        if (lpszFullString == nullptr)
            return FALSE;
        ++lpszFullString;
    }
    LPCTSTR lpchEnd = _tcschr(lpszFullString, chSep);
    const int nLength = lpchEnd == nullptr ? lstrlen(lpszFullString) : static_cast<int>(lpchEnd - lpszFullString);
    rString = CString(lpszFullString, nLength);
    return TRUE;
}

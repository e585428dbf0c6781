// CString: the framework's string, UTF-16 (CStringW, CString) or ANSI (CStringA).
#pragma once

#include "mfc/runtime.h"

#include <string>
#include <type_traits>

template <typename XCHAR>
class CStringT
{
public:
    using XCHAR_T = XCHAR;
    using YCHAR = std::conditional_t<std::is_same_v<XCHAR, wchar_t>, char, wchar_t>;
    using PXSTR = XCHAR*;
    using PCXSTR = const XCHAR*;
    using PCYSTR = const YCHAR*;

    CStringT() = default;
    CStringT(const CStringT& str) = default;
    CStringT(CStringT&& str) noexcept = default;
    CStringT(const CStringT<YCHAR>& str) { AssignOther(str.GetString(), str.GetLength()); }
    // A resource id made with MAKEINTRESOURCE loads that string resource.
    CStringT(PCXSTR psz);
    CStringT(PCYSTR psz);
    CStringT(PCXSTR pch, int nLength);
    CStringT(PCYSTR pch, int nLength) { AssignOther(pch, nLength); }
    CStringT(XCHAR ch, int nRepeat = 1);
    CStringT(const unsigned char* psz) : CStringT(reinterpret_cast<const char*>(psz)) {}

    CStringT& operator=(const CStringT& str) = default;
    CStringT& operator=(CStringT&& str) noexcept = default;
    CStringT& operator=(const CStringT<YCHAR>& str)
    {
        AssignOther(str.GetString(), str.GetLength());
        return *this;
    }
    CStringT& operator=(PCXSTR psz);
    CStringT& operator=(PCYSTR psz);
    CStringT& operator=(XCHAR ch);

    CStringT& operator+=(const CStringT& str) { m_str.append(str.m_str); return *this; }
    CStringT& operator+=(PCXSTR psz);
    CStringT& operator+=(PCYSTR psz) { return *this += CStringT(psz); }
    CStringT& operator+=(XCHAR ch) { m_str.push_back(ch); return *this; }

    int GetLength() const { return static_cast<int>(m_str.size()); }
    BOOL IsEmpty() const { return m_str.empty(); }
    void Empty() { m_str.clear(); }
    PCXSTR GetString() const { return m_str.c_str(); }
    operator PCXSTR() const { return m_str.c_str(); }

    XCHAR GetAt(int iChar) const;
    void SetAt(int iChar, XCHAR ch);
    XCHAR operator[](int iChar) const { return GetAt(iChar); }

    // The buffer holds at least nMinBufferLength characters and a terminator; ReleaseBuffer sets the length.
    PXSTR GetBuffer(int nMinBufferLength);
    PXSTR GetBuffer() { return GetBuffer(0); }
    PXSTR GetBufferSetLength(int nLength);
    void ReleaseBuffer(int nNewLength = -1);
    void ReleaseBufferSetLength(int nNewLength) { ReleaseBuffer(nNewLength); }
    void Preallocate(int nLength) { m_str.reserve(nLength > 0 ? nLength : 0); }
    void FreeExtra() { m_str.shrink_to_fit(); }
    PXSTR LockBuffer() { return m_str.data(); }
    void UnlockBuffer() {}
    void Truncate(int nNewLength);
    void SetString(PCXSTR psz, int nLength) { *this = CStringT(psz, nLength); }
    void Append(PCXSTR psz, int nLength) { m_str.append(psz, nLength > 0 ? nLength : 0); }
    void AppendChar(XCHAR ch) { m_str.push_back(ch); }

    int Compare(PCXSTR psz) const;
    int CompareNoCase(PCXSTR psz) const;
    int Collate(PCXSTR psz) const;
    int CollateNoCase(PCXSTR psz) const;

    // Counts are clamped to the string: negative ones give nothing, too large ones the rest.
    CStringT Mid(int iFirst) const { return Mid(iFirst, GetLength()); }
    CStringT Mid(int iFirst, int nCount) const;
    CStringT Left(int nCount) const;
    CStringT Right(int nCount) const;
    CStringT SpanIncluding(PCXSTR pszCharSet) const;
    CStringT SpanExcluding(PCXSTR pszCharSet) const;

    int Find(XCHAR ch, int iStart = 0) const;
    int Find(PCXSTR pszSub, int iStart = 0) const;
    int ReverseFind(XCHAR ch) const;
    int FindOneOf(PCXSTR pszCharSet) const;

    int Replace(XCHAR chOld, XCHAR chNew);
    int Replace(PCXSTR pszOld, PCXSTR pszNew);
    int Remove(XCHAR chRemove);
    int Insert(int iIndex, XCHAR ch);
    int Insert(int iIndex, PCXSTR psz);
    int Delete(int iIndex, int nCount = 1);

    CStringT& Trim();
    CStringT& Trim(XCHAR chTarget);
    CStringT& Trim(PCXSTR pszTargets);
    CStringT& TrimLeft();
    CStringT& TrimLeft(XCHAR chTarget);
    CStringT& TrimLeft(PCXSTR pszTargets);
    CStringT& TrimRight();
    CStringT& TrimRight(XCHAR chTarget);
    CStringT& TrimRight(PCXSTR pszTargets);

    CStringT& MakeUpper();
    CStringT& MakeLower();
    CStringT& MakeReverse();

    // The next token after iStart; iStart becomes -1 when there is none.
    CStringT Tokenize(PCXSTR pszTokens, int& iStart) const;

    // printf-style formatting by the system C library (msvcrt), as Windows programs format.
    void __cdecl Format(PCXSTR pszFormat, ...);
    void __cdecl Format(UINT nFormatID, ...);
    void FormatV(PCXSTR pszFormat, va_list args);
    void __cdecl AppendFormat(PCXSTR pszFormat, ...);
    void AppendFormatV(PCXSTR pszFormat, va_list args);
    // FormatMessage-style inserts (%1, %2!d!, ...).
    void __cdecl FormatMessage(PCXSTR pszFormat, ...);
    void __cdecl FormatMessage(UINT nFormatID, ...);
    void FormatMessageV(PCXSTR pszFormat, va_list* pArgList);

    // Loads a string resource from the resource handle, then the instance handle.
    BOOL LoadString(UINT nID);
    BOOL LoadString(HINSTANCE hInstance, UINT nID);

    BSTR AllocSysString() const;
    BSTR SetSysString(BSTR* pbstr) const;

    BOOL GetEnvironmentVariable(PCXSTR pszVar);

    friend CStringT operator+(const CStringT& str1, const CStringT& str2) { CStringT s(str1); s += str2; return s; }
    friend CStringT operator+(const CStringT& str1, PCXSTR psz2) { CStringT s(str1); s += psz2; return s; }
    friend CStringT operator+(PCXSTR psz1, const CStringT& str2) { CStringT s(psz1); s += str2; return s; }
    friend CStringT operator+(const CStringT& str1, XCHAR ch2) { CStringT s(str1); s += ch2; return s; }
    friend CStringT operator+(XCHAR ch1, const CStringT& str2) { CStringT s(ch1); s += str2; return s; }

    friend bool operator==(const CStringT& str1, const CStringT& str2) { return str1.m_str == str2.m_str; }
    friend bool operator==(const CStringT& str1, PCXSTR psz2) { return str1.Compare(psz2) == 0; }
    friend bool operator==(PCXSTR psz1, const CStringT& str2) { return str2.Compare(psz1) == 0; }
    friend bool operator!=(const CStringT& str1, const CStringT& str2) { return !(str1 == str2); }
    friend bool operator!=(const CStringT& str1, PCXSTR psz2) { return !(str1 == psz2); }
    friend bool operator!=(PCXSTR psz1, const CStringT& str2) { return !(psz1 == str2); }
    friend bool operator<(const CStringT& str1, const CStringT& str2) { return str1.Compare(str2) < 0; }
    friend bool operator<(const CStringT& str1, PCXSTR psz2) { return str1.Compare(psz2) < 0; }
    friend bool operator>(const CStringT& str1, const CStringT& str2) { return str1.Compare(str2) > 0; }
    friend bool operator>(const CStringT& str1, PCXSTR psz2) { return str1.Compare(psz2) > 0; }
    friend bool operator<=(const CStringT& str1, const CStringT& str2) { return str1.Compare(str2) <= 0; }
    friend bool operator>=(const CStringT& str1, const CStringT& str2) { return str1.Compare(str2) >= 0; }

private:
    void AssignOther(PCYSTR pch, int nLength);

    std::basic_string<XCHAR> m_str;
};

extern template class CStringT<wchar_t>;
extern template class CStringT<char>;

using CStringW = CStringT<wchar_t>;
using CStringA = CStringT<char>;
using CString = CStringW;

// Conversions between UTF-16 and a code page (ANSI by default, CP_UTF8 for UTF-8).
CStringA AFXAPI AfxWideToMultiByte(LPCWSTR psz, int nLength = -1, UINT nCodePage = CP_ACP);
CStringW AFXAPI AfxMultiByteToWide(LPCSTR psz, int nLength = -1, UINT nCodePage = CP_ACP);

// Temporary converted strings for calls that take the other character width.
class CW2A
{
public:
    explicit CW2A(LPCWSTR psz, UINT nCodePage = CP_ACP)
        : m_str(AfxWideToMultiByte(psz, -1, nCodePage)), m_bNull(psz == nullptr) {}
    operator LPSTR() const { return m_bNull ? nullptr : const_cast<LPSTR>(m_str.GetString()); }

private:
    CStringA m_str;
    bool m_bNull;
};

class CA2W
{
public:
    explicit CA2W(LPCSTR psz, UINT nCodePage = CP_ACP)
        : m_str(AfxMultiByteToWide(psz, -1, nCodePage)), m_bNull(psz == nullptr) {}
    operator LPWSTR() const { return m_bNull ? nullptr : const_cast<LPWSTR>(m_str.GetString()); }

private:
    CStringW m_str;
    bool m_bNull;
};

// Field iSubString of lpszFullString, fields separated by chSep; FALSE (and rString empty) past the last.
BOOL AFXAPI AfxExtractSubString(CString& rString, LPCTSTR lpszFullString, int iSubString, TCHAR chSep = _T('\n'));

using CT2A = CW2A;
using CA2T = CA2W;
using CT2CA = CW2A;
using CA2CT = CA2W;

class CW2W
{
public:
    explicit CW2W(LPCWSTR psz, UINT = CP_ACP) : m_psz(psz) {}
    operator LPWSTR() const { return const_cast<LPWSTR>(m_psz); }

private:
    LPCWSTR m_psz;
};

using CT2W = CW2W;
using CW2T = CW2W;
using CT2CW = CW2W;
using CW2CT = CW2W;

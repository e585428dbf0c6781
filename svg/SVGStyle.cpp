#include "svg/SVGStyle.h"

#include "core/Utilities.h"
#include "svg/SVGBase.h"

namespace
{

const LPCTSTR s_arrSVGStylePropertyNames[CKVXPSVGStyle::PropertyCount] = {
    _T("fill"),           _T("fill-rule"),         _T("opacity"),         _T("fill-opacity"),      _T("stroke"),
    _T("stroke-width"),   _T("stroke-dasharray"),  _T("stroke-dashoffset"), _T("stroke-opacity"),  _T("stroke-linecap"),
    _T("stroke-linejoin"), _T("stroke-miterlimit"), _T("clip-path"),       _T("mask"),              _T("font-family"),
    _T("font-size"),      _T("font-weight"),       _T("font-style"),      _T("text-decoration"),   _T("text-anchor"),
    _T("dominant-baseline"), _T("visibility"),     _T("display"),         _T("marker-start"),      _T("marker-end"),
    _T("background-color"), _T("baseline-shift"),  _T("paint-order"),     _T("filter")};

// The trimmed value of the first whole-name declaration of the property; empty when none.
CString FindDeclaredValue(const CString& strText, LPCTSTR lpszName)
{
    const int nNameLength = static_cast<int>(_tcslen(lpszName));
    for (int nFound = strText.Find(lpszName); nFound >= 0; nFound = strText.Find(lpszName, nFound + 1))
    {
        int nPos = nFound + nNameLength;
        if (nPos >= strText.GetLength())
            break;
        if (nFound > 0 && !CKVXPSVGBase::IsWhiteSpace(strText[nFound - 1]) && strText[nFound - 1] != _T(';'))
            continue;
        while (nPos < strText.GetLength() && CKVXPSVGBase::IsWhiteSpace(strText[nPos]))
            nPos++;
        if (nPos >= strText.GetLength() || strText[nPos] != _T(':'))
            continue;
        const int nEnd = strText.Find(_T(';'), nPos + 1);
        CString strValue = nEnd < 0 ? strText.Mid(nPos + 1) : strText.Mid(nPos + 1, nEnd - nPos - 1);
        strValue.Trim();
        return strValue;
    }
    return CString();
}

} // namespace

LPCTSTR AFXAPI CKVXPSVGStyle::GetPropertyName(int nProperty)
{
    return s_arrSVGStylePropertyNames[nProperty];
}

void CKVXPSVGStyle::Parse(const CString& strDeclarations)
{
    for (CString& strValue : m_arrValues)
        strValue.Empty();
    if (strDeclarations.IsEmpty())
        return;

    for (int nProperty = 0; nProperty < PropertyCount; nProperty++)
        m_arrValues[nProperty] = FindDeclaredValue(strDeclarations, s_arrSVGStylePropertyNames[nProperty]);

    const CString strFont = FindDeclaredValue(strDeclarations, _T("font"));
    if (strFont.IsEmpty())
        return;
    // Words that are neither a size, a style nor a weight are taken as the family, which keeps
    // several of them in order ("12px Times New Roman" names the family "Times New Roman").
    CStringArray arrTokens;
    CKVXPUtilities::SplitString(strFont, arrTokens, _T(" "));
    CString strFamily;
    for (INT_PTR i = 0; i < arrTokens.GetSize(); i++)
    {
        const CString& strToken = arrTokens[i];
        if (strToken.IsEmpty())
            continue;
        if (_istdigit(strToken[0]))
            m_arrValues[FontSize] = strToken;
        else if (strToken == _T("italic") || strToken == _T("oblique"))
            m_arrValues[FontStyle] = strToken;
        else if (strToken == _T("bold") || strToken == _T("normal"))
            m_arrValues[FontWeight] = strToken;
        else
            strFamily += (strFamily.IsEmpty() ? _T("") : _T(" ")) + strToken;
    }
    if (!strFamily.IsEmpty())
        m_arrValues[FontFamily] = strFamily;
}

void CKVXPSVGStyle::MergeFrom(const CKVXPSVGStyle& other)
{
    for (int nProperty = 0; nProperty < PropertyCount; nProperty++)
    {
        if (!other.m_arrValues[nProperty].IsEmpty())
            m_arrValues[nProperty] = other.m_arrValues[nProperty];
    }
}

BOOL CKVXPSVGStyle::IsEqual(const CKVXPSVGStyle& other) const
{
    for (int nProperty = 0; nProperty < PropertyCount; nProperty++)
    {
        if (m_arrValues[nProperty] != other.m_arrValues[nProperty])
            return FALSE;
    }
    return TRUE;
}

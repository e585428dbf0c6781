#include "mfc/mfc.h"

#include "core/Utilities.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "core/ColorValues.h"
#include "core/GlobalData.h"
#include "graphics/Color.h"

namespace
{
// Doubled ampersands are parked here while single ones are removed.
constexpr WCHAR kAmpersandPlaceholder[] = L"\x01\x01";

BOOL IsNonEmptyText(LPCWSTR lpsz)
{
    return lpsz != nullptr && lpsz[0] != 0;
}

// A caller's scan format is used only when it holds exactly one assigned floating conversion of the
// value's width, so it can never write past the value or read an argument that is not there.
BOOL IsSingleFloatFormat(LPCWSTR lpszFormat, BOOL bDouble)
{
    if (lpszFormat == nullptr)
        return FALSE;
    int nConversions = 0;
    for (LPCWSTR p = lpszFormat; *p != 0; ++p)
    {
        if (*p != L'%')
            continue;
        ++p;
        if (*p == L'%')
            continue;
        while (*p >= L'0' && *p <= L'9')
            ++p;
        int nLongs = 0;
        while (*p == L'l')
        {
            ++nLongs;
            ++p;
        }
        if (*p == 0 || std::wcschr(L"feEgGaA", *p) == nullptr || nLongs != (bDouble ? 1 : 0))
            return FALSE;
        ++nConversions;
    }
    return nConversions == 1;
}

// The characters of the next wrapped line that fit nWidth, breaking after the last blank that fits (inside
// a word only when no blank does) or at a line break; *pnConsumed also counts the blanks or break skipped.
int FitWrappedLine(CDC* pDC, const CString& strRest, int nWidth, int* pnConsumed)
{
    const int nLength = strRest.GetLength();
    int nFit = 0;
    SIZE size = {};
    if (!::GetTextExtentExPointW(pDC->m_hAttribDC, strRest, nLength, std::max(nWidth, 0), &nFit, nullptr, &size))
        nFit = nLength;
    const int nLineBreak = strRest.FindOneOf(L"\r\n");
    if (nLineBreak >= 0 && nLineBreak <= nFit)
    {
        int nNext = nLineBreak + 1;
        if (strRest[nLineBreak] == L'\r' && nNext < nLength && strRest[nNext] == L'\n')
            ++nNext;
        *pnConsumed = nNext;
        return nLineBreak;
    }
    if (nFit >= nLength)
    {
        *pnConsumed = nLength;
        return nLength;
    }
    int nBreak = nFit;
    while (nBreak > 0 && strRest[nBreak] != L' ')
        --nBreak;
    if (nBreak == 0)
    {
        *pnConsumed = std::max(nFit, 1);
        return *pnConsumed;
    }
    int nNext = nBreak;
    while (nNext < nLength && strRest[nNext] == L' ')
        ++nNext;
    *pnConsumed = nNext;
    return nBreak;
}

int WholeDaysBetween(const COleDateTime& dtFrom, const COleDateTime& dtTo)
{
    return static_cast<int>((dtTo - dtFrom).GetTotalDays());
}

void CopyVariantOrThrow(VARIANT* pOut, VARIANT& var)
{
    ::VariantInit(pOut);
    const HRESULT hr = ::VariantCopy(pOut, &var);
    ::VariantClear(&var);
    if (FAILED(hr))
        AfxThrowOleException(hr);
}
}  // namespace

// --- Labels and command strings ---

void CKVXPUtilities::RemoveMnemonic(CString& str, BOOL bToDisplay)
{
    if (!m_bHandleMnemonics)
        return;
    str.Replace(L"&&", kAmpersandPlaceholder);
    str.Remove(L'&');
    str.Replace(kAmpersandPlaceholder, bToDisplay ? L"&" : L"&&");
}

WCHAR CKVXPUtilities::GetMnemonicChar(CString strLabel)
{
    if (strLabel.GetLength() <= 1)
        return 0;
    strLabel.Replace(L"&&", L"");
    const int nPos = strLabel.Find(L'&');
    if (nPos < 0 || nPos + 1 >= strLabel.GetLength())
        return 0;
    // CharUpper converts a single character passed in the low word of the pointer.
    const UINT_PTR nChar = static_cast<UINT_PTR>(strLabel[nPos + 1]);
    return static_cast<WCHAR>(reinterpret_cast<UINT_PTR>(::CharUpperW(reinterpret_cast<LPWSTR>(nChar))));
}

CString* CKVXPUtilities::GetCommandTooltipText(CString* pOut, UINT nID)
{
    pOut->Empty();
    if (nID == 0 || nID == static_cast<UINT>(-1))
        return pOut;
    CString strPrompt;
    if (!strPrompt.LoadString(nID))
        return pOut;
    const int nNewLine = strPrompt.Find(L'\n');
    if (nNewLine >= 0)
        *pOut = strPrompt.Mid(nNewLine + 1);
    return pOut;
}

// --- Strings ---

void CKVXPUtilities::CopyString(LPWSTR pDest, int nDestSize, LPCWSTR pSrc)
{
    if (pDest == nullptr || nDestSize < 1)
        return;
    int i = 0;
    if (pSrc != nullptr)
    {
        for (; i < nDestSize - 1 && pSrc[i] != 0; ++i)
            pDest[i] = pSrc[i];
    }
    pDest[i] = 0;
}

int CKVXPUtilities::CopyToBuffer(const CString& str, LPWSTR pBuffer, int nBufferSize)
{
    if (pBuffer == nullptr || nBufferSize <= 0)
        return 0;
    const int nCopy = std::min(str.GetLength(), nBufferSize - 1);
    if (nCopy > 0)
        std::memcpy(pBuffer, str.GetString(), static_cast<size_t>(nCopy) * sizeof(WCHAR));
    pBuffer[nCopy] = 0;
    return nCopy;
}

int CKVXPUtilities::SplitString(CString str, CStringArray& arr, CString strDelimiters, int nCase, BOOL bKeepEmpty)
{
    arr.RemoveAll();
    CStringList list;
    SplitStringToList(str, strDelimiters, list, nCase, bKeepEmpty);
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
        arr.Add(list.GetNext(pos));
    return static_cast<int>(arr.GetSize());
}

int CKVXPUtilities::SplitStringToList(CString str, CString strDelimiters, CStringList& list, int nCase,
                                      BOOL bKeepEmpty)
{
    list.RemoveAll();
    if (strDelimiters.IsEmpty())
        return 0;
    CString strItem;
    auto addItem = [&] {
        if (strItem.IsEmpty() && !bKeepEmpty)
            return;
        if (nCase > 0)
            strItem.MakeUpper();
        else if (nCase < 0)
            strItem.MakeLower();
        list.AddTail(strItem);
        strItem.Empty();
    };
    for (int i = 0; i < str.GetLength(); ++i)
    {
        if (strDelimiters.Find(str[i]) >= 0)
            addItem();
        else
            strItem += str[i];
    }
    addItem();
    return static_cast<int>(list.GetCount());
}

void CKVXPUtilities::AppendCsvValue(CString& strList, CString strValue, BOOL bInsertFirst, WCHAR chSeparator,
                                    WCHAR chQuote)
{
    if (strValue.IsEmpty() || strValue.Find(chSeparator) >= 0 || strValue.Find(chQuote) >= 0)
    {
        const WCHAR szQuote[] = {chQuote, 0};
        const WCHAR szDoubled[] = {chQuote, chQuote, 0};
        strValue.Replace(szQuote, szDoubled);
        strValue = szQuote + strValue + szQuote;
    }
    if (strList.IsEmpty())
        strList = strValue;
    else if (bInsertFirst)
        strList = strValue + chSeparator + strList;
    else
        strList += chSeparator + strValue;
}

CString* CKVXPUtilities::ExtractCsvToken(CString* pOut, const CString& str, LPCWSTR lpszDelimiters, int& nIndex,
                                         WCHAR chQuote)
{
    pOut->Empty();
    const int nLength = str.GetLength();
    if (nIndex < 0 || nIndex >= nLength)
        return pOut;
    if (!IsNonEmptyText(lpszDelimiters))
    {
        *pOut = str.Mid(nIndex);
        return pOut;
    }
    auto isDelimiter = [&](WCHAR ch) { return std::wcschr(lpszDelimiters, ch) != nullptr; };

    int nEnd = nIndex;
    if (str[nIndex] != chQuote)
    {
        while (nEnd < nLength && !isDelimiter(str[nEnd]))
            ++nEnd;
        *pOut = str.Mid(nIndex, nEnd - nIndex);
    }
    else
    {
        // A quote ends the token only before a delimiter or the end; a doubled quote is skipped as a
        // pair so that its second half is never taken for the closing quote.
        int nClose = -1;
        for (int i = nIndex + 1; i < nLength; ++i)
        {
            if (str[i] != chQuote)
                continue;
            if (i + 1 == nLength || isDelimiter(str[i + 1]))
            {
                nClose = i;
                break;
            }
            if (str[i + 1] == chQuote)
                ++i;
        }
        nEnd = nClose >= 0 ? nClose + 1 : nLength;
        CString strInner = str.Mid(nIndex + 1, (nClose >= 0 ? nClose : nLength) - nIndex - 1);
        const WCHAR szQuote[] = {chQuote, 0};
        const WCHAR szDoubled[] = {chQuote, chQuote, 0};
        strInner.Replace(szDoubled, szQuote);
        *pOut = strInner;
    }
    nIndex = std::min(nEnd + 1, nLength);
    return pOut;
}

double CKVXPUtilities::ParseNumber(CString strText, VARTYPE* pvt, double dDefault, CString strDecimalSeparators)
{
    if (pvt != nullptr)
        *pvt = 0;
    strText.MakeLower();
    strText.Trim();
    if (strText.IsEmpty())
        return dDefault;

    if (pvt != nullptr)
    {
        *pvt = VT_I4;
        static const struct
        {
            WCHAR chSuffix;
            VARTYPE vt;
        } suffixes[] = {{L's', VT_I2}, {L'l', VT_I4}, {L'b', VT_UI1}, {L'f', VT_R4}};
        const WCHAR chLast = strText[strText.GetLength() - 1];
        for (const auto& suffix : suffixes)
        {
            if (chLast == suffix.chSuffix)
            {
                *pvt = suffix.vt;
                strText.Truncate(strText.GetLength() - 1);
                break;
            }
        }
    }

    float fMantissa = 0.0f, fFraction = 0.0f;
    int nFractionDigits = 0, nExponent = 0;
    BOOL bNegative = FALSE, bNegativeExponent = FALSE, bDecimalPoint = FALSE, bExponent = FALSE, bError = FALSE;
    for (int i = 0; i < strText.GetLength() && !bError; ++i)
    {
        const WCHAR ch = strText[i];
        if (ch >= L'0' && ch <= L'9')
        {
            const int nDigit = ch - L'0';
            if (bExponent)
                nExponent = nExponent * 10 + nDigit;
            else if (bDecimalPoint)
            {
                fFraction = fFraction * 10.0f + static_cast<float>(nDigit);
                ++nFractionDigits;
            }
            else
                fMantissa = fMantissa * 10.0f + static_cast<float>(nDigit);
        }
        else if (!strDecimalSeparators.IsEmpty() && strDecimalSeparators.Find(ch) >= 0)
        {
            bError = bDecimalPoint;
            bDecimalPoint = TRUE;
        }
        else if (ch == L'e')
        {
            bError = bExponent;
            bExponent = TRUE;
            if (pvt != nullptr)
                *pvt = VT_R8;
        }
        else if (ch == L'-' || ch == L'+')
        {
            if (bExponent)
                bNegativeExponent = bNegativeExponent || ch == L'-';
            else if (i == 0 && fMantissa == 0.0f)
                bNegative = ch == L'-';
            else
                bError = TRUE;
        }
        else
            bError = TRUE;
    }

    float fValue = fMantissa + fFraction / std::pow(10.0f, static_cast<float>(nFractionDigits));
    if (nExponent != 0)
    {
        const float fScale = std::pow(10.0f, static_cast<float>(nExponent));
        fValue = bNegativeExponent ? fValue / fScale : fValue * fScale;
    }
    if (bNegative)
        fValue = -fValue;

    if (pvt != nullptr)
    {
        if (bError)
            *pvt = VT_ERROR;
        else if (bDecimalPoint && *pvt != VT_R4)
            *pvt = VT_R8;
    }
    return static_cast<double>(fValue);
}

WCHAR CKVXPUtilities::GetDecimalSeparator()
{
    wchar_t szText[16] = {};
    const int nLength = std::swprintf(szText, 16, L"%.1f", 0.1);
    return nLength >= 2 ? szText[1] : L'.';
}

int CKVXPUtilities::LoadStringInLanguage(HINSTANCE hInstance, UINT nID, LPWSTR pBuffer, int nBufferMax, LANGID wLang)
{
    if (pBuffer == nullptr || nBufferMax < 1)
        return 0;
    pBuffer[0] = 0;
    if (wLang == 0 && GetGlobalData()->m_bThreadLocaleResources)
        wLang = static_cast<LANGID>(LANGIDFROMLCID(::GetThreadLocale()) | 0x400);

    const LPCWSTR lpszBlock = MAKEINTRESOURCEW(nID / 16 + 1);
    HRSRC hResource = ::FindResourceExW(hInstance, RT_STRING, lpszBlock, wLang);
    if (hResource == nullptr)
        hResource = ::FindResourceExW(hInstance, RT_STRING, lpszBlock, 0);
    if (hResource == nullptr)
        return 0;
    HGLOBAL hData = ::LoadResource(hInstance, hResource);
    const WCHAR* pData = hData != nullptr ? static_cast<const WCHAR*>(::LockResource(hData)) : nullptr;
    if (pData == nullptr)
        return 0;
    // A block holds sixteen counted strings; never walk past the resource's own size.
    const WCHAR* const pEnd = pData + ::SizeofResource(hInstance, hResource) / sizeof(WCHAR);
    for (UINT i = 0; i < nID % 16 && pData < pEnd; ++i)
        pData += 1 + *pData;
    if (pData >= pEnd)
        return 0;
    const int nAvailable = static_cast<int>(std::min<ptrdiff_t>(*pData, pEnd - pData - 1));
    const int nCopy = std::min(nAvailable, nBufferMax - 1);
    if (nCopy > 0)
        std::memcpy(pBuffer, pData + 1, static_cast<size_t>(nCopy) * sizeof(WCHAR));
    pBuffer[nCopy] = 0;
    return nCopy;
}

int CKVXPUtilities::DrawTextWithHighlight(CDC* pDC, const CString& str, CRect rect, UINT nFormat, int nStart,
                                          int nLength, COLORREF clrHighlightBack, COLORREF clrHighlightText)
{
    if (pDC == nullptr)
        return 0;
    const int nTextLength = str.GetLength();
    if (nStart < 0 || nLength < 1 || (clrHighlightBack == kNoColor && clrHighlightText == kNoColor) ||
        nTextLength == 0)
        return pDC->DrawText(str, rect, nFormat);
    nStart = std::min(nStart, nTextLength - 1);
    nLength = std::min(nLength, nTextLength - nStart);
    if (nLength <= 0)
        return pDC->DrawText(str, rect, nFormat);

    const BOOL bPrefix = (nFormat & DT_NOPREFIX) == 0;
    CString strDisplay = str;
    if (bPrefix)
        RemoveMnemonic(strDisplay, TRUE);
    const CSize sizeText = pDC->GetTextExtent(strDisplay);
    const CString strHighlight = str.Mid(nStart, nLength);

    // Draws text in the highlight colours, then restores the DC's colours and mode.
    auto drawHighlighted = [&](auto&& draw) {
        const int nOldMode = pDC->SetBkMode(clrHighlightBack == kNoColor ? TRANSPARENT : OPAQUE);
        const COLORREF clrOldBack = clrHighlightBack != kNoColor ? pDC->SetBkColor(clrHighlightBack) : kNoColor;
        const COLORREF clrOldText = clrHighlightText != kNoColor ? pDC->SetTextColor(clrHighlightText) : kNoColor;
        draw();
        if (clrOldText != kNoColor)
            pDC->SetTextColor(clrOldText);
        if (clrOldBack != kNoColor)
            pDC->SetBkColor(clrOldBack);
        pDC->SetBkMode(nOldMode);
    };

    if ((nFormat & DT_WORDBREAK) != 0 && sizeText.cx >= rect.Width())
    {
        const BOOL bClip = (nFormat & DT_NOCLIP) == 0;
        HRGN hOldClip = nullptr;
        CRgn rgnClip;
        if (bClip)
        {
            hOldClip = ::CreateRectRgn(0, 0, 0, 0);
            if (hOldClip != nullptr && ::GetClipRgn(pDC->GetSafeHdc(), hOldClip) != 1)
            {
                ::DeleteObject(hOldClip);
                hOldClip = nullptr;
            }
            rgnClip.CreateRectRgnIndirect(rect);
            pDC->SelectClipRgn(&rgnClip);
        }

        const int nLineHeight = std::max<int>(sizeText.cy, 1);
        CRect rectLine(rect.left, rect.top, rect.right, rect.top + nLineHeight);
        CString strRest = strDisplay;
        int nOffset = 0;
        int nResult = 0;
        while (!strRest.IsEmpty())
        {
            // Lines are broken here rather than by DrawTextEx: not every system reports the characters it
            // drew, and each line is drawn by TextOut anyway.
            int nConsumed = 0;
            const int nLineLength = FitWrappedLine(pDC, strRest, rectLine.Width() - 1, &nConsumed);
            if (nConsumed <= 0)
                break;

            const CString strLine = strRest.Left(nLineLength);
            pDC->TextOut(rectLine.left, rectLine.top, strLine);
            if (nStart >= nOffset && nStart < nOffset + nLineLength)
            {
                const CString strBefore = strLine.Left(nStart - nOffset);
                const CString strLit = strLine.Mid(nStart - nOffset, nLength);
                int x = rectLine.left;
                pDC->TextOut(x, rectLine.top, strBefore);
                x += pDC->GetTextExtent(strBefore).cx;
                drawHighlighted([&] { pDC->TextOut(x, rectLine.top, strLit); });
                x += pDC->GetTextExtent(strLit).cx;
                pDC->TextOut(x, rectLine.top, strLine.Mid(nStart - nOffset + strLit.GetLength()));
            }
            nResult = rectLine.bottom - rect.top;
            rectLine.OffsetRect(0, nLineHeight);
            nOffset += nConsumed;
            strRest = strRest.Mid(nConsumed);
        }

        if (bClip)
        {
            ::SelectClipRgn(pDC->GetSafeHdc(), hOldClip);
            if (hOldClip != nullptr)
                ::DeleteObject(hOldClip);
        }
        return nResult;
    }

    const int nResult = pDC->DrawText(str, rect, nFormat);
    CRect rectHighlight = rect;
    if ((nFormat & DT_RIGHT) != 0)
        rectHighlight.left = rect.right - sizeText.cx;
    else if ((nFormat & DT_CENTER) != 0)
    {
        rectHighlight.left = (rect.left + rect.right) / 2 - sizeText.cx / 2;
        rectHighlight.right = rectHighlight.left + sizeText.cx;
    }
    if (nStart > 0)
    {
        CString strBefore = str.Left(nStart);
        if (bPrefix)
            RemoveMnemonic(strBefore, TRUE);
        rectHighlight.left += pDC->GetTextExtent(strBefore).cx;
        // Pulls the highlight back over the half-pixel overhang of the preceding glyph.
        rectHighlight.left -= static_cast<int>(ScaleDoubleByDpi(0.5, AfxGetMainWnd()) + 0.25);
    }
    if (rectHighlight.left < rectHighlight.right)
    {
        CString strLit = strHighlight;
        if (bPrefix)
            RemoveMnemonic(strLit, TRUE);
        rectHighlight.right = std::min<LONG>(rectHighlight.right, rectHighlight.left + pDC->GetTextExtent(strLit).cx);
        drawHighlighted([&] { pDC->DrawText(strHighlight, rectHighlight, nFormat); });
    }
    return nResult;
}

// --- Paths and file names ---

BOOL CKVXPUtilities::AppendBackslash(CString& strPath, BOOL bAcceptSlash)
{
    if (strPath.IsEmpty())
        return FALSE;
    const WCHAR chLast = strPath[strPath.GetLength() - 1];
    if (chLast == L'\\' || (bAcceptSlash && chLast == L'/'))
        return FALSE;
    strPath += L'\\';
    return TRUE;
}

void CKVXPUtilities::SplitPath(LPCWSTR lpszPath, LPWSTR drive, LPWSTR dir, LPWSTR fname, LPWSTR ext)
{
    if (lpszPath != nullptr)
        ::_wsplitpath(lpszPath, drive, dir, fname, ext);
}

void CKVXPUtilities::MakePath(LPWSTR lpszResult, LPCWSTR drive, LPCWSTR dir, LPCWSTR fname, LPCWSTR ext)
{
    if (lpszResult != nullptr)
        ::_wmakepath(lpszResult, drive, dir, fname, ext);
}

void CKVXPUtilities::GetFileExtension(const CString& strPath, CString& strExt)
{
    // The extension starts at the last dot of the last path component.
    strExt.Empty();
    int nDot = -1;
    for (int i = strPath.GetLength() - 1; i >= 0; --i)
    {
        const WCHAR ch = strPath[i];
        if (ch == L'\\' || ch == L'/' || ch == L':')
            break;
        if (ch == L'.')
        {
            nDot = i;
            break;
        }
    }
    if (nDot >= 0)
        strExt = strPath.Mid(nDot, 255);
}

BOOL CKVXPUtilities::UnquoteAndExpandPath(CString& strPath)
{
    strPath.Trim();
    BOOL bChanged = FALSE;
    const int nLength = strPath.GetLength();
    if (nLength >= 3 && strPath[0] == L'"' && strPath[nLength - 1] == L'"')
    {
        strPath = strPath.Mid(1, nLength - 2);
        bChanged = TRUE;
    }
    if (strPath.Find(L'%') >= 0)
    {
        WCHAR szExpanded[MAX_PATH] = {};
        const DWORD dwLength = ::ExpandEnvironmentStringsW(strPath, szExpanded, MAX_PATH);
        if (dwLength != 0 && dwLength <= MAX_PATH)
        {
            strPath = szExpanded;
            bChanged = TRUE;
        }
    }
    return bChanged;
}

BOOL CKVXPUtilities::MapUncPathToDrive(CString& strPath)
{
    if (strPath.GetLength() < 2 || !(strPath.Left(2) == L"\\\\" || strPath.Left(2) == L"//"))
        return FALSE;
    CString strRoot = strPath;
    if (!GetGlobalData()->PathStripToRoot(strRoot))
        return FALSE;
    CString strRest = strPath.Mid(strRoot.GetLength());
    if (strRest == L"\\" || strRest == L"/")
        strRest.Empty();

    WCHAR szDrives[MAX_PATH + 1] = {};
    const DWORD dwLength = ::GetLogicalDriveStringsW(MAX_PATH, szDrives);
    if (dwLength == 0 || dwLength > MAX_PATH)
        return FALSE;
    for (LPCWSTR pDrive = szDrives; *pDrive != 0; pDrive += std::wcslen(pDrive) + 1)
    {
        if (::GetDriveTypeW(pDrive) != DRIVE_REMOTE)
            continue;
        CString strRemote;
        if (GetGlobalData()->GetNetworkConnection(pDrive, strRemote) != NO_ERROR ||
            strRemote.CompareNoCase(strRoot) != 0)
            continue;
        const WCHAR szDrive[] = {pDrive[0], L':', 0};
        WCHAR szResult[MAX_PATH * 2] = {};
        if (std::wcslen(szDrive) + static_cast<size_t>(strRest.GetLength()) + 2 >= MAX_PATH * 2)
            return FALSE;
        ::_wmakepath(szResult, szDrive, strRest, nullptr, nullptr);
        strPath = szResult;
        return TRUE;
    }
    return FALSE;
}

void CKVXPUtilities::AppendFilterSuffix(CString& strFilter, OPENFILENAME& ofn, CDocTemplate* pTemplate,
                                        CString* pstrDefaultExt)
{
    if (pTemplate == nullptr)
        return;
    CString strExtensions, strName;
    if (!pTemplate->GetDocString(strExtensions, CDocTemplate::filterExt) || strExtensions.IsEmpty() ||
        !pTemplate->GetDocString(strName, CDocTemplate::filterName) || strName.IsEmpty())
        return;
    if (pstrDefaultExt != nullptr)
        pstrDefaultExt->Empty();
    strFilter += strName;
    strFilter += L'\0';

    CStringList listExt;
    SplitStringToList(strExtensions, L";", listExt);
    for (POSITION pos = listExt.GetHeadPosition(); pos != nullptr;)
    {
        const CString& strExt = listExt.GetNext(pos);
        if (pstrDefaultExt != nullptr && pstrDefaultExt->IsEmpty())
        {
            *pstrDefaultExt = strExt.Mid(1);
            ofn.lpstrDefExt = pstrDefaultExt->GetString();
            ofn.nFilterIndex = ofn.nMaxCustFilter + 1;
        }
        strFilter += L'*';
        strFilter += strExt;
        strFilter += L';';
    }
    if (!strFilter.IsEmpty() && strFilter[strFilter.GetLength() - 1] == L';')
        strFilter.SetAt(strFilter.GetLength() - 1, L'\0');
    ++ofn.nMaxCustFilter;
}

void CKVXPUtilities::AppendAllFilesFilter(CString& strFilter)
{
    CString strAllFiles;
    VERIFY(strAllFiles.LoadString(AFX_IDS_ALLFILTER));
    strFilter += strAllFiles;
    strFilter += L'\0';
    strFilter += L"*.*";
    strFilter += L'\0';
}

void CKVXPUtilities::GetURLPrefixes(CStringList& list)
{
    list.RemoveAll();
    for (LPCWSTR lpszPrefix : {L"http://", L"https://", L"ftp://", L"mailto:"})
        list.AddTail(lpszPrefix);
}

BOOL CKVXPUtilities::IsURL(CString str)
{
    str.Trim();
    str.MakeLower();
    CStringList list;
    GetURLPrefixes(list);
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
    {
        const CString& strPrefix = list.GetNext(pos);
        if (str.Left(strPrefix.GetLength()) == strPrefix)
            return TRUE;
    }
    return FALSE;
}

// --- Colours as text ---

CString* CKVXPUtilities::ColorToHexText(CString* pOut, COLORREF clr, BOOL bUpper)
{
    pOut->Format(bUpper ? L"%02X%02X%02X" : L"%02x%02x%02x", GetRValue(clr), GetGValue(clr), GetBValue(clr));
    return pOut;
}

COLORREF CKVXPUtilities::ParseColorText(CString strText, BOOL bValidate, COLORREF clrDefault)
{
    strText.Trim();
    if (bValidate)
    {
        if (strText.IsEmpty())
            return clrDefault;
        if (strText.GetLength() == 3)
        {
            const CString strShort = strText;
            strText.Empty();
            for (int i = 0; i < 3; ++i)
            {
                strText += strShort[i];
                strText += strShort[i];
            }
        }
        if (strText.GetLength() != 6)
            return clrDefault;
    }
    unsigned int nRed = 0, nGreen = 0, nBlue = 0;
    const int nFields = std::swscanf(strText.GetString(), L"%2x%2x%2x", &nRed, &nGreen, &nBlue);
    if (bValidate && nFields < 3)
        return clrDefault;
    return RGB(nRed & 0xFF, nGreen & 0xFF, nBlue & 0xFF);
}

CString* CKVXPUtilities::GetColorName(CString* pOut, COLORREF clr)
{
    CString strName;
    const BOOL bNamed = CKVXPColor::GetColorNameMap().Lookup(clr, strName);

    HWND hWndMain = AfxGetSafeHwnd(AfxGetMainWnd());
    if (hWndMain != nullptr)
    {
        static const UINT s_nGetColorTooltip = ::RegisterWindowMessageW(L"KVXM_GETCOLORTOOLTIP");
        CString strAsked = strName;
        if (::SendMessageW(hWndMain, s_nGetColorTooltip, static_cast<WPARAM>(clr),
                           reinterpret_cast<LPARAM>(&strAsked)) != 0)
        {
            *pOut = strAsked;
            return pOut;
        }
    }
    if (bNamed)
        *pOut = strName;
    else
        pOut->Format(L"Hex={%02X,%02X,%02X}", GetRValue(clr), GetGValue(clr), GetBValue(clr));
    return pOut;
}

// --- VARIANT values ---

namespace
{
// The text of a VARIANT of another type; the VARIANT is cleared either way.
BOOL ChangeToText(VARIANT& var, CString& str)
{
    const BOOL bChanged = SUCCEEDED(::VariantChangeType(&var, &var, 0, VT_BSTR));
    if (bChanged)
        str = var.bstrVal;
    ::VariantClear(&var);
    return bChanged;
}

// The text (an empty one reads as 0) converted into a VARIANT of type vt; on failure var is left empty.
BOOL ChangeFromText(LPCWSTR lpsz, VARTYPE vt, VARIANT& var)
{
    ::VariantInit(&var);
    var.bstrVal = ::SysAllocString(IsNonEmptyText(lpsz) ? lpsz : L"0");
    if (var.bstrVal == nullptr)
        return FALSE;
    var.vt = VT_BSTR;
    if (SUCCEEDED(::VariantChangeType(&var, &var, 0, vt)))
        return TRUE;
    ::VariantClear(&var);
    return FALSE;
}
}  // namespace

BOOL CKVXPUtilities::CurrencyToText(CString& str, const CY& cy)
{
    VARIANT var;
    ::VariantInit(&var);
    var.vt = VT_CY;
    var.cyVal = cy;
    return ChangeToText(var, str);
}

BOOL CKVXPUtilities::TextToCurrency(CY& cy, LPCWSTR lpsz)
{
    VARIANT var;
    if (!ChangeFromText(lpsz, VT_CY, var))
        return FALSE;
    cy = var.cyVal;
    return TRUE;
}

BOOL CKVXPUtilities::DecimalToText(CString& str, const DECIMAL& dec)
{
    // The DECIMAL overlays the whole VARIANT; its reserved first word is the VARIANT's type.
    VARIANT var;
    ::VariantInit(&var);
    var.decVal = dec;
    var.vt = VT_DECIMAL;
    return ChangeToText(var, str);
}

BOOL CKVXPUtilities::TextToDecimal(DECIMAL& dec, LPCWSTR lpsz)
{
    VARIANT var;
    if (!ChangeFromText(lpsz, VT_DECIMAL, var))
        return FALSE;
    static_assert(sizeof(DECIMAL) == 16);
    std::memcpy(&dec, &var, sizeof(DECIMAL));
    return TRUE;
}

VARIANT* CKVXPUtilities::TextToVariant(VARIANT* pOut, CString strText, VARTYPE vt, LPCWSTR lpszFormat)
{
    if (vt != VT_BSTR)
        strText.Trim();
    VARIANT var;
    ::VariantInit(&var);
    var.vt = vt;
    switch (vt)
    {
    case VT_I2:
        var.iVal = static_cast<SHORT>(::_wtoi(strText));
        break;
    case VT_UI2:
        var.uiVal = static_cast<USHORT>(::_wtoi(strText));
        break;
    case VT_INT:
        var.intVal = ::_wtoi(strText);
        break;
    case VT_I4:
        var.lVal = ::_wtol(strText);
        break;
    case VT_UI4:
        var.ulVal = static_cast<ULONG>(std::wcstoul(strText, nullptr, 10));
        break;
    case VT_UINT:
        var.uintVal = static_cast<UINT>(std::wcstoul(strText, nullptr, 10));
        break;
    case VT_R4:
    {
        float fValue = 0.0f;
        if (!strText.IsEmpty())
            std::swscanf(strText, IsSingleFloatFormat(lpszFormat, FALSE) ? lpszFormat : L"%f", &fValue);
        var.fltVal = fValue;
        break;
    }
    case VT_R8:
    {
        double dValue = 0.0;
        if (!strText.IsEmpty())
            std::swscanf(strText, IsSingleFloatFormat(lpszFormat, TRUE) ? lpszFormat : L"%lf", &dValue);
        var.dblVal = dValue;
        break;
    }
    case VT_BSTR:
        var.bstrVal = ::SysAllocStringLen(strText.GetString(), static_cast<UINT>(strText.GetLength()));
        if (var.bstrVal == nullptr)
            AfxThrowOleException(E_OUTOFMEMORY);
        break;
    case VT_BOOL:
        strText.TrimRight();
        var.boolVal = strText.CompareNoCase(lpszFormat != nullptr ? lpszFormat : L"true") == 0 ? VARIANT_TRUE
                                                                                             : VARIANT_FALSE;
        break;
    case VT_I1:
        var.cVal = static_cast<CHAR>(strText.IsEmpty() ? 0 : strText[0] & 0xFF);
        break;
    case VT_UI1:
        var.bVal = static_cast<BYTE>(strText.IsEmpty() ? 0 : strText[0] & 0xFF);
        break;
    default:
        var.vt = VT_EMPTY;
        break;
    }
    CopyVariantOrThrow(pOut, var);
    return pOut;
}

VARIANT* CKVXPUtilities::VariantFromValue(VARIANT* pOut, DWORD dwValue, VARTYPE vt)
{
    VARIANT var;
    ::VariantInit(&var);
    switch (vt)
    {
    case VT_I2:
    case VT_UI2:
        var.vt = vt;
        var.uiVal = LOWORD(dwValue);
        break;
    case VT_I4:
    case VT_UI4:
    case VT_INT:
    case VT_UINT:
        var.vt = vt;
        var.ulVal = dwValue;
        break;
    case VT_UNKNOWN:
        // Type 13 carries a plain number here, never an interface pointer.
        var.vt = VT_I4;
        var.ulVal = dwValue;
        break;
    default:
        break;
    }
    CopyVariantOrThrow(pOut, var);
    return pOut;
}

BOOL CKVXPUtilities::TextToDouble(const CString& str, double& d)
{
    if (str.IsEmpty())
        return FALSE;
    // As atof in the C locale: leading blanks, an optional sign, the longest number there is, else 0. The run
    // time's own atof follows whatever locale the application set, and stored numbers always have a point.
    const CStringA strAnsi(str);
    const char* pFirst = strAnsi.GetString();
    const char* pLast = pFirst + strAnsi.GetLength();
    while (pFirst < pLast && std::isspace(static_cast<unsigned char>(*pFirst)))
        ++pFirst;
    const bool bNegative = pFirst < pLast && *pFirst == '-';
    if (pFirst < pLast && (*pFirst == '+' || *pFirst == '-'))
        ++pFirst;
    double dblValue = 0.0;
    if (std::from_chars(pFirst, pLast, dblValue).ec != std::errc())
        dblValue = 0.0;
    d = bNegative ? -dblValue : dblValue;
    return TRUE;
}

CString CKVXPUtilities::DoubleToText(double d)
{
    char szText[400];
    const std::to_chars_result result =
        std::to_chars(szText, szText + sizeof(szText) - 1, d, std::chars_format::fixed, 6);
    *result.ptr = 0;
    return CString(szText);
}

// --- Calendar ---

BOOL CKVXPUtilities::IsLeapYear(int nYear)
{
    return nYear % 4 == 0 && (nYear % 100 != 0 || nYear % 400 == 0);
}

int CKVXPUtilities::GetDaysInMonth(int nMonth, int nYear)
{
    static const int s_nDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (nMonth < 1 || nMonth > 12)
        return 0;
    return nMonth == 2 && IsLeapYear(nYear) ? 29 : s_nDays[nMonth - 1];
}

COleDateTime* CKVXPUtilities::GetFirstDayOfWeek(COleDateTime* pOut, const COleDateTime& date, int nFirstDay)
{
    // The sum stays positive for any first day 0..6, so the remainder is never negative.
    const int nBack = ((date.GetDayOfWeek() - nFirstDay + 6) % 7 + 7) % 7;
    *pOut = date - COleDateTimeSpan(nBack, 0, 0, 0);
    return pOut;
}

int CKVXPUtilities::GetWeekNumber(const COleDateTime& date, int nFirstDay, int nRule)
{
    COleDateTime dtWeekStart;
    GetFirstDayOfWeek(&dtWeekStart, date, nFirstDay);
    const COleDateTime dtWeekEnd = dtWeekStart + COleDateTimeSpan(6, 0, 0, 0);

    int nYear = dtWeekStart.GetYear();
    if (dtWeekEnd.GetYear() != nYear)
    {
        const COleDateTime dtNewYear(dtWeekEnd.GetYear(), 1, 1, 0, 0, 0);
        if (nRule == 0 || (nRule == 2 && WholeDaysBetween(dtNewYear, dtWeekEnd) > 2))
            nYear = dtWeekEnd.GetYear();
    }

    COleDateTime dtYearStart(nYear, 1, 1, 0, 0, 0);
    COleDateTime dtYearWeek;
    GetFirstDayOfWeek(&dtYearWeek, dtYearStart, nFirstDay);
    if ((nRule == 1 && dtYearWeek.GetYear() < nYear) || (nRule == 2 && WholeDaysBetween(dtYearWeek, dtYearStart) > 3))
        dtYearStart = dtYearWeek + COleDateTimeSpan(7, 0, 0, 0);

    GetFirstDayOfWeek(&dtYearWeek, dtYearStart, nFirstDay);
    const int nWeek = WholeDaysBetween(dtYearWeek, dtWeekStart) / 7 + 1;
    return nWeek == 54 ? 1 : nWeek;
}

// --- Run-time classes ---

CRuntimeClass* CKVXPUtilities::FindRuntimeClass(LPCSTR lpszClassName)
{
    return CRuntimeClass::FromName(lpszClassName);
}

CRuntimeClass* CKVXPUtilities::FindRuntimeClassW(LPCWSTR lpszClassName)
{
    if (!IsNonEmptyText(lpszClassName))
        return nullptr;
    return FindRuntimeClass(CStringA(lpszClassName));
}

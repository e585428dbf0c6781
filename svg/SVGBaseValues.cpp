#include "svg/SVGBase.h"

#include "core/Utilities.h"
#include "graphics/Color.h"
#include "themes/DrawHelper.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace
{

BOOL IsAsciiLetter(TCHAR ch)
{
    return (ch >= _T('a') && ch <= _T('z')) || (ch >= _T('A') && ch <= _T('Z'));
}

BOOL IsAsciiDigit(TCHAR ch)
{
    return ch >= _T('0') && ch <= _T('9');
}

// The leading number of the text, with "." or "," as the decimal point; whatever follows it (a
// unit, "%") is ignored. Text without digits gives the default.
double ParseSVGNumber(const CString& strText, double dblDefault)
{
    CString strNumber;
    int nPos = 0;
    const int nLength = strText.GetLength();
    while (nPos < nLength && CKVXPSVGBase::IsWhiteSpace(strText[nPos]))
        nPos++;
    if (nPos < nLength && (strText[nPos] == _T('-') || strText[nPos] == _T('+')))
        strNumber += strText[nPos++];
    BOOL bDigits = FALSE;
    while (nPos < nLength && IsAsciiDigit(strText[nPos]))
    {
        strNumber += strText[nPos++];
        bDigits = TRUE;
    }
    if (nPos < nLength && (strText[nPos] == _T('.') || strText[nPos] == _T(',')))
    {
        strNumber += _T('.');
        nPos++;
        while (nPos < nLength && IsAsciiDigit(strText[nPos]))
        {
            strNumber += strText[nPos++];
            bDigits = TRUE;
        }
    }
    if (!bDigits)
        return dblDefault;
    if (nPos < nLength && (strText[nPos] == _T('e') || strText[nPos] == _T('E')))
    {
        int nExponent = nPos + 1;
        if (nExponent < nLength && (strText[nExponent] == _T('-') || strText[nExponent] == _T('+')))
            nExponent++;
        if (nExponent < nLength && IsAsciiDigit(strText[nExponent]))
        {
            strNumber += strText.Mid(nPos, nExponent - nPos);
            for (nPos = nExponent; nPos < nLength && IsAsciiDigit(strText[nPos]); nPos++)
                strNumber += strText[nPos];
        }
    }
    return std::strtod(CStringA(strNumber), nullptr);
}

double GetSVGUnitFactor(const CString& strUnit)
{
    static const struct
    {
        LPCTSTR lpszUnit;
        double dblFactor;
    } s_units[] = {{_T("cm"), 37.79527559055118}, {_T("mm"), 3.779527559055118}, {_T("em"), 16.0}, {_T("ex"), 7.0},
                   {_T("in"), 96.0},              {_T("pc"), 16.0},              {_T("pt"), 1.3333333333333333}};
    for (const auto& unit : s_units)
    {
        if (strUnit == unit.lpszUnit)
            return unit.dblFactor;
    }
    return 1.0;
}

// The CSS system colours by upper-case name, built once.
const std::map<CString, int>& GetSVGSystemColors()
{
    static const std::map<CString, int> s_map = {
        {_T("ACTIVEBORDER"), COLOR_ACTIVEBORDER},
        {_T("ACTIVECAPTION"), COLOR_ACTIVECAPTION},
        {_T("APPWORKSPACE"), COLOR_APPWORKSPACE},
        {_T("BACKGROUND"), COLOR_BACKGROUND},
        {_T("BUTTONFACE"), COLOR_BTNFACE},
        {_T("BUTTONHIGHLIGHT"), COLOR_BTNHIGHLIGHT},
        {_T("BUTTONSHADOW"), COLOR_BTNSHADOW},
        {_T("BUTTONTEXT"), COLOR_BTNTEXT},
        {_T("CAPTIONTEXT"), COLOR_CAPTIONTEXT},
        {_T("GRAYTEXT"), COLOR_GRAYTEXT},
        {_T("HIGHLIGHT"), COLOR_HIGHLIGHT},
        {_T("HIGHLIGHTTEXT"), COLOR_HIGHLIGHTTEXT},
        {_T("INACTIVEBORDER"), COLOR_INACTIVEBORDER},
        {_T("INACTIVECAPTION"), COLOR_INACTIVECAPTION},
        {_T("INACTIVECAPTIONTEXT"), COLOR_INACTIVECAPTIONTEXT},
        {_T("INFOBACKGROUND"), COLOR_INFOBK},
        {_T("INFOTEXT"), COLOR_INFOTEXT},
        {_T("MENU"), COLOR_MENU},
        {_T("MENUTEXT"), COLOR_MENUTEXT},
        {_T("SCROLLBAR"), COLOR_SCROLLBAR},
        {_T("THREEDDARKSHADOW"), COLOR_3DDKSHADOW},
        {_T("THREEDFACE"), COLOR_3DFACE},
        {_T("THREEDHIGHLIGHT"), COLOR_3DHIGHLIGHT},
        {_T("THREEDLIGHTSHADOW"), COLOR_3DLIGHT},
        {_T("THREEDSHADOW"), COLOR_3DSHADOW},
        {_T("WINDOW"), COLOR_WINDOW},
        {_T("WINDOWTEXT"), COLOR_WINDOWTEXT},
    };
    return s_map;
}

// The named colours' display names carry spaces ("Light Gray"); SVG writes them without.
BOOL FindSVGNamedColor(const CString& strName, COLORREF& clr)
{
    CKVXPColor::GetNamedColors();
    const CKVXPColorNameMap& map = CKVXPColor::GetColorNameMap();
    for (POSITION pos = map.GetStartPosition(); pos != NULL;)
    {
        COLORREF clrEntry = 0;
        CString strEntry;
        map.GetNextAssoc(pos, clrEntry, strEntry);
        strEntry.Remove(_T(' '));
        if (strEntry.CompareNoCase(strName) == 0)
        {
            clr = clrEntry;
            return TRUE;
        }
    }
    return FALSE;
}

// The opacity of a four-value colour function, else opaque.
double ReadSVGFunctionOpacity(const CStringArray& arrTokens)
{
    return arrTokens.GetSize() == 4 ? CKVXPSVGBase::ReadLength(arrTokens[3], 1.0) : 1.0;
}

} // namespace

int AFXAPI CKVXPSVGBase::TokenizeNumbers(const CString& strText, CStringArray& arrTokens, const CString& strSeparators)
{
    arrTokens.RemoveAll();
    CString strToken;
    BOOL bAfterExponent = FALSE;
    const auto endToken = [&]() {
        if (!strToken.IsEmpty())
            arrTokens.Add(strToken);
        strToken.Empty();
    };
    for (int i = 0; i < strText.GetLength(); i++)
    {
        const TCHAR ch = strText[i];
        const BOOL bExponentBefore = bAfterExponent;
        bAfterExponent = FALSE;
        if (CKVXPSVGBase::IsWhiteSpace(ch) || strSeparators.Find(ch) >= 0)
            endToken();
        else if (ch == _T('e') || ch == _T('E'))
        {
            strToken += ch;
            bAfterExponent = TRUE;
        }
        else if (IsAsciiLetter(ch))
        {
            endToken();
            arrTokens.Add(CString(ch));
        }
        else
        {
            if ((ch == _T('-') && !strToken.IsEmpty() && !bExponentBefore) || (ch == _T('.') && strToken.Find(_T('.')) >= 0))
                endToken();
            strToken += ch;
        }
    }
    endToken();
    return static_cast<int>(arrTokens.GetSize());
}

int AFXAPI CKVXPSVGBase::SplitTokens(const CString& strText, CStringArray& arrTokens, const CString& strSeparators)
{
    arrTokens.RemoveAll();
    CString strToken;
    for (int i = 0; i < strText.GetLength(); i++)
    {
        const TCHAR ch = strText[i];
        if (CKVXPSVGBase::IsWhiteSpace(ch) || strSeparators.Find(ch) >= 0)
        {
            if (!strToken.IsEmpty())
                arrTokens.Add(strToken);
            strToken.Empty();
        }
        else
            strToken += ch;
    }
    if (!strToken.IsEmpty())
        arrTokens.Add(strToken);
    return static_cast<int>(arrTokens.GetSize());
}

BOOL AFXAPI CKVXPSVGBase::ReadNextNumber(const CStringArray& arrTokens, int& nIndex, double& dblValue, BOOL& bPercent, BOOL bAllowWords)
{
    if (nIndex < 0 || nIndex >= arrTokens.GetSize())
        return FALSE;
    const CString& strToken = arrTokens[nIndex];
    if (strToken.IsEmpty() || (IsAsciiLetter(strToken[0]) && !(bAllowWords && strToken.GetLength() > 1)))
        return FALSE;
    dblValue = ReadLength(strToken, 0.0);
    bPercent = strToken[strToken.GetLength() - 1] == _T('%');
    nIndex++;
    return TRUE;
}

BOOL AFXAPI CKVXPSVGBase::ReadNextNumber(const CStringArray& arrTokens, int& nIndex, double& dblValue, BOOL bAllowWords)
{
    BOOL bPercent = FALSE;
    return ReadNextNumber(arrTokens, nIndex, dblValue, bPercent, bAllowWords);
}

double AFXAPI CKVXPSVGBase::ReadLength(const CString& strText, double dblDefault)
{
    double dblValue = ParseSVGNumber(strText, dblDefault);
    if (strText.GetLength() > 2)
    {
        CString strUnit = strText.Right(2);
        strUnit.MakeLower();
        dblValue *= GetSVGUnitFactor(strUnit);
    }
    return dblValue;
}

double AFXAPI CKVXPSVGBase::ReadNumberAttribute(const CKVXPXmlElement& element, LPCWSTR lpszName, double dblDefault, BOOL* pbNotPercent,
                                                int nPercentMode)
{
    const CString strText = element.GetAttributeText(lpszName);
    double dblValue = ReadLength(strText, dblDefault);
    if (pbNotPercent != NULL && !strText.IsEmpty())
    {
        *pbNotPercent = strText.Find(_T('%')) < 0;
        if (nPercentMode != 0 && *pbNotPercent && ((std::fabs(dblValue) > 0.0 && std::fabs(dblValue) <= 1.0) || nPercentMode == 2))
        {
            dblValue *= 100.0;
            *pbNotPercent = FALSE;
        }
    }
    return dblValue;
}

double CKVXPSVGBase::ReadCoordinate(const CKVXPXmlElement& element, LPCWSTR lpszName, int nAxis, BOOL bNoOffset, double dblDefault)
{
    const CString strText = element.GetAttributeText(lpszName);
    double dblValue = ReadLength(strText, dblDefault);
    if (strText.Find(_T('%')) >= 0 && dblValue != 0.0)
        ResolvePercentage(dblValue, nAxis, bNoOffset);
    return dblValue;
}

int AFXAPI CKVXPSVGBase::ReadColorComponent(const CString& strText)
{
    int nValue = static_cast<int>(ParseSVGNumber(strText, 0.0));
    if (strText.Find(_T('%')) >= 0)
        nValue = static_cast<int>(nValue * 2.55);
    return nValue < 0 ? 0 : (nValue > 255 ? 255 : nValue);
}

CKVXPColor* AFXAPI CKVXPSVGBase::ReadColor(CKVXPColor* pOut, const CString& strText)
{
    *pOut = CKVXPColor();
    CString strValue = strText;
    strValue.Trim();
    strValue.MakeLower();
    if (strValue.IsEmpty() || strValue == _T("none"))
        return pOut;

    if (strValue[0] == _T('#'))
    {
        const COLORREF clr = CKVXPUtilities::ParseColorText(strValue.Mid(1), TRUE, static_cast<COLORREF>(-1));
        if (clr != static_cast<COLORREF>(-1))
            *pOut = CKVXPColor(clr, 1.0);
        return pOut;
    }

    CString strPrefix;
    if (strValue.GetLength() > 4 && (strValue.Left(4) == _T("rgba") || strValue.Left(4) == _T("hsla")))
        strPrefix = strValue.Left(4);
    else if (strValue.GetLength() > 3)
        strPrefix = strValue.Left(3);

    if (strPrefix.Left(3) == _T("rgb") || strPrefix.Left(3) == _T("hsl"))
    {
        CStringArray arrTokens;
        if (TokenizeNumbers(strValue.Mid(strPrefix.GetLength()), arrTokens, _T(",()")) == strPrefix.GetLength())
        {
            const double dblOpacity = ReadSVGFunctionOpacity(arrTokens);
            if (strPrefix[0] == _T('r'))
            {
                const COLORREF clr = RGB(ReadColorComponent(arrTokens[0]), ReadColorComponent(arrTokens[1]), ReadColorComponent(arrTokens[2]));
                *pOut = CKVXPColor(clr, dblOpacity);
                return pOut;
            }
            double dblHue = ReadLength(arrTokens[0], 0.0);
            if (std::fabs(dblHue) < 1.0)
                dblHue *= 100.0;
            double dblSaturation = ReadLength(arrTokens[1], 0.0);
            double dblLightness = ReadLength(arrTokens[2], 0.0);
            if (dblSaturation > 1.0)
                dblSaturation *= 0.01;
            if (dblLightness > 1.0)
                dblLightness *= 0.01;
            *pOut = CKVXPColor(CKVXPDrawHelper::HlsToRgbDegrees(dblHue, dblLightness, dblSaturation), dblOpacity);
            return pOut;
        }
    }

    CString strName = strValue;
    strName.Replace(_T("grey"), _T("gray"));
    COLORREF clrNamed = 0;
    if (FindSVGNamedColor(strName, clrNamed))
    {
        *pOut = CKVXPColor(clrNamed, 1.0);
        return pOut;
    }

    CString strSystem = strValue;
    strSystem.MakeUpper();
    const auto& mapSystem = GetSVGSystemColors();
    const auto it = mapSystem.find(strSystem);
    if (it != mapSystem.end())
        *pOut = CKVXPColor(::GetSysColor(it->second), 1.0);
    return pOut;
}

void AFXAPI CKVXPSVGBase::ReadUrlReference(const CString& strText, CString& strId)
{
    strId.Empty();
    if (strText.GetLength() < 6)
        return;
    static const struct
    {
        LPCTSTR lpszPrefix;
        TCHAR chClose;
    } s_forms[] = {{_T("url(#"), _T(')')}, {_T("url('#"), _T('\'')}};
    for (const auto& form : s_forms)
    {
        const int nPrefix = strText.Find(form.lpszPrefix);
        if (nPrefix < 0)
            continue;
        const int nStart = nPrefix + static_cast<int>(_tcslen(form.lpszPrefix));
        const int nClose = strText.Find(form.chClose, nStart);
        if (nClose < 0)
            continue;
        strId = strText.Mid(nStart, nClose - nStart);
        return;
    }
}

CString AFXAPI CKVXPSVGBase::ReadCompactReference(const CString& strText)
{
    CString strCompact = strText;
    for (LPCTSTR lpszSpace : {_T(" "), _T("\t"), _T("\r"), _T("\n")})
        strCompact.Remove(lpszSpace[0]);
    CString strId;
    ReadUrlReference(strCompact, strId);
    return strId;
}

BOOL AFXAPI CKVXPSVGBase::ReadPaint(const CString& strText, CKVXPSVGPaint& paint)
{
    paint.Destroy();
    CString strValue = strText;
    strValue.Trim();
    if (strValue.IsEmpty() || strValue == _T("inherit"))
        return TRUE;
    if (strValue == _T("none"))
        paint.m_bNone = TRUE;
    else if (strValue == _T("currentColor"))
        paint.m_bCurrentColor = TRUE;
    else if (strValue == _T("transparent"))
        paint.SetColor(CKVXPColor(0.0, 0.0, 0.0, 1.0), 0.0);
    else
    {
        ReadUrlReference(strValue, paint.m_strReference);
        if (paint.m_strReference.IsEmpty())
        {
            CKVXPColor color;
            if (!ReadColor(&color, strValue)->IsEmpty())
                paint.SetColor(color, 1.0);
        }
    }
    return TRUE;
}

BOOL AFXAPI CKVXPSVGBase::ReadPaintAttribute(const CKVXPXmlElement& element, LPCWSTR lpszName, CKVXPSVGPaint& paint)
{
    const CString strText = element.GetAttributeText(lpszName);
    if (strText.IsEmpty())
        return FALSE;
    return ReadPaint(strText, paint);
}

int AFXAPI CKVXPSVGBase::FindKeyword(const CString& strText, std::initializer_list<LPCTSTR> keywords)
{
    int nIndex = 0;
    for (LPCTSTR lpszKeyword : keywords)
    {
        if (strText == lpszKeyword)
            return nIndex;
        nIndex++;
    }
    return -1;
}

BOOL AFXAPI CKVXPSVGBase::ReadLineCap(const CString& strText, CKVXPSVGStrokeStyle& style)
{
    if (strText.IsEmpty())
        return FALSE;
    const int nCap = FindKeyword(strText, {_T("butt"), _T("square"), _T("round")});
    if (nCap >= 0)
        style.m_bLineCapUnset = FALSE;
    style.SetStartCap(std::max(nCap, 0));
    style.SetEndCap(std::max(nCap, 0));
    style.SetDashCap(std::max(nCap, 0));
    return !IsDefaultStrokeStyle(style);
}

BOOL AFXAPI CKVXPSVGBase::ReadLineJoin(const CString& strText, CKVXPSVGStrokeStyle& style)
{
    if (strText.IsEmpty())
        return FALSE;
    const int nJoin = FindKeyword(strText, {_T("miter"), _T("bevel"), _T("round"), _T("miter-clip")});
    if (nJoin >= 0)
        style.m_bLineJoinUnset = FALSE;
    style.SetLineJoin(std::max(nJoin, 0));
    return !IsDefaultStrokeStyle(style);
}

BOOL AFXAPI CKVXPSVGBase::ReadMiterLimit(const CString& strText, CKVXPSVGStrokeStyle& style)
{
    CString strValue = strText;
    strValue.Trim();
    if (!strValue.IsEmpty())
    {
        style.SetMiterLimit(static_cast<float>(ReadLength(strValue, 0.0)));
        style.m_bMiterLimitUnset = FALSE;
    }
    return TRUE;
}

BOOL AFXAPI CKVXPSVGBase::ReadDashArray(CKVXPSVGBase* pElement, const CString& strText, CKVXPSVGStrokeStyle& style)
{
    CString strValue = strText;
    strValue.Trim();
    if (strValue.IsEmpty())
        return TRUE;
    CStringArray arrTokens;
    TokenizeNumbers(strValue, arrTokens, _T(","));
    CKVXPFloatArray arrDashes;
    int nIndex = 0;
    double dblValue = 0.0;
    BOOL bPercent = FALSE;
    while (ReadNextNumber(arrTokens, nIndex, dblValue, bPercent, TRUE))
    {
        if (bPercent && pElement != NULL)
            pElement->ResolvePercentage(dblValue, 2, TRUE);
        arrDashes.Add(static_cast<float>(dblValue));
    }
    style.SetDashes(arrDashes);
    // No dashes at all is a solid line, as "none" asks.
    if (arrDashes.IsEmpty())
        style.SetDashStyle(CKVXPStrokeStyle::DASH_STYLE_SOLID, style.GetDashOffset());
    return TRUE;
}

BOOL AFXAPI CKVXPSVGBase::ReadDashOffset(CKVXPSVGBase* pElement, const CString& strText, CKVXPSVGStrokeStyle& style)
{
    CString strValue = strText;
    strValue.Trim();
    if (strValue.IsEmpty())
        return TRUE;
    double dblValue = ReadLength(strValue, 0.0);
    if (strValue[strValue.GetLength() - 1] == _T('%') && pElement != NULL)
        pElement->ResolvePercentage(dblValue, 2, TRUE);
    style.SetDashOffset(static_cast<float>(dblValue));
    style.m_bDashOffsetUnset = FALSE;
    return TRUE;
}

namespace
{

CKVXPTransform MakeSVGTransformEntry(double a, double b, double c, double d, double e, double f)
{
    CKVXPTransform entry;
    for (const double dblValue : {a, b, c, d, e, f})
        entry.m_Matrix.Add(dblValue);
    return entry;
}

BOOL IsRelativeSVGOffset(double dblValue)
{
    return std::fabs(dblValue) > 0.0 && std::fabs(dblValue) <= 1.0;
}

} // namespace

BOOL CKVXPSVGBase::ReadTransform(const CKVXPXmlElement& element, LPCWSTR lpszName, BOOL bAppend)
{
    if (!bAppend)
        m_arrTransforms.RemoveAll();
    const CString strText = element.GetAttributeText(lpszName);
    if (strText.IsEmpty())
        return FALSE;

    CStringArray arrTokens;
    SplitTokens(strText, arrTokens, _T(",()"));
    int nIndex = 0;
    while (nIndex < arrTokens.GetSize())
    {
        const CString strWord = arrTokens[nIndex++];
        double dblFirst = 0.0;
        const BOOL bKnownWord = strWord == _T("translate") || strWord == _T("scale") || strWord == _T("matrix") ||
                                strWord == _T("rotate") || strWord == _T("skewX") || strWord == _T("skewY");
        if (!bKnownWord || !ReadNextNumber(arrTokens, nIndex, dblFirst, FALSE))
            continue;

        if (strWord == _T("translate"))
        {
            double dblY = 0.0;
            ReadNextNumber(arrTokens, nIndex, dblY, FALSE);
            CKVXPTransform entry = MakeSVGTransformEntry(1.0, 0.0, 0.0, 1.0, dblFirst, dblY);
            entry.m_bRelativeOffset = IsRelativeSVGOffset(dblFirst) || IsRelativeSVGOffset(dblY);
            m_arrTransforms.Add(entry);
        }
        else if (strWord == _T("scale"))
        {
            double dblY = 0.0;
            ReadNextNumber(arrTokens, nIndex, dblY, FALSE);
            m_arrTransforms.Add(MakeSVGTransformEntry(dblFirst, 0.0, 0.0, dblY != 0.0 ? dblY : dblFirst, 0.0, 0.0));
        }
        else if (strWord == _T("matrix"))
        {
            CKVXPTransform entry;
            entry.m_Matrix.Add(dblFirst);
            for (double dblValue = 0.0; ReadNextNumber(arrTokens, nIndex, dblValue, FALSE);)
                entry.m_Matrix.Add(dblValue);
            m_arrTransforms.Add(entry);
        }
        else if (strWord == _T("rotate"))
        {
            const double dblAngle = dblFirst * 0.017453292519943295;
            CKVXPTransform entry =
                MakeSVGTransformEntry(std::cos(dblAngle), std::sin(dblAngle), -std::sin(dblAngle), std::cos(dblAngle), 0.0, 0.0);
            double dblX = 0.0;
            double dblY = 0.0;
            const BOOL bCenter = ReadNextNumber(arrTokens, nIndex, dblX, FALSE) && ReadNextNumber(arrTokens, nIndex, dblY, FALSE);
            if (bCenter)
                entry.m_ptCenter = CKVXPPoint(dblX, dblY, 0.0);
            else if (!m_bRotationCenterMarker)
                entry.m_ptCenter = CKVXPPoint(0.0, 0.0, 0.0);
            m_arrTransforms.Add(entry);
        }
        else
        {
            const double dblTangent = std::tan(dblFirst * 0.017453292519943295);
            m_arrTransforms.Add(strWord == _T("skewX") ? MakeSVGTransformEntry(1.0, 0.0, dblTangent, 1.0, 0.0, 0.0)
                                                       : MakeSVGTransformEntry(1.0, dblTangent, 0.0, 1.0, 0.0, 0.0));
        }
    }
    return TRUE;
}

#include "mfc/mfc.h"

#include "graphics/TextFormat.h"

#include "core/Utilities.h"
#include "graphics/GraphicsManager.h"

#include <cmath>
#include <numbers>

CKVXPTextFormat::CKVXPTextFormat(const CString& strFamily, float fFontSize, int nWeight, int nStyle, LPCTSTR lpszLocale, double dblScale)
{
    Create(strFamily, fFontSize, nWeight, nStyle, lpszLocale, dblScale);
}

CKVXPTextFormat::CKVXPTextFormat(BYTE nCharSet, const CString& strFamily, float fFontSize, int nWeight, int nStyle, double dblScale)
{
    Create(strFamily, fFontSize, nWeight, nStyle, GetLocaleFromCharSet(nCharSet), dblScale);
}

CKVXPTextFormat::CKVXPTextFormat(const LOGFONT& lf)
{
    FromLogFont(lf);
}

CKVXPTextFormat::CKVXPTextFormat(const CKVXPTextFormat& src)
    : CKVXPGraphicsResource(), m_strFamily(src.m_strFamily), m_fFontSize(src.m_fFontSize), m_bUnderline(src.m_bUnderline),
      m_bStrikethrough(src.m_bStrikethrough), m_bEndEllipsis(src.m_bEndEllipsis), m_fFontSizeUnscaled(src.m_fFontSizeUnscaled),
      m_nWeight(src.m_nWeight), m_nStyle(src.m_nStyle), m_strLocale(src.m_strLocale), m_nTextAlignment(src.m_nTextAlignment),
      m_nTextVerticalAlignment(src.m_nTextVerticalAlignment), m_bWordWrap(src.m_bWordWrap), m_bShiftByDescent(src.m_bShiftByDescent),
      m_bClipText(src.m_bClipText), m_bFromLogFont(src.m_bFromLogFont), m_dblDrawingAngle(src.m_dblDrawingAngle),
      m_bAngleChanged(src.m_bAngleChanged), m_bColorFont(src.m_bColorFont)
{
}

CKVXPTextFormat::~CKVXPTextFormat()
{
    Destroy(TRUE);
}

void CKVXPTextFormat::Destroy(BOOL bDetach)
{
    if (m_pManager == NULL)
        return;
    if (bDetach)
        m_pManager->RemoveResource(this);
    m_pManager->DestroyTextFormat(*this);
}

void CKVXPTextFormat::SerializeResource(CArchive& ar)
{
    if (ar.IsStoring())
    {
        ar << m_strFamily << m_fFontSize << m_bUnderline << m_bStrikethrough << m_bEndEllipsis << m_fFontSizeUnscaled << m_nWeight << m_nStyle
           << m_strLocale << m_nTextAlignment << m_nTextVerticalAlignment << m_bWordWrap << m_bShiftByDescent << m_bClipText << m_bFromLogFont
           << m_dblDrawingAngle << static_cast<BOOL>(m_bAngleChanged);
        return;
    }
    BOOL bAngleChanged = FALSE;
    ar >> m_strFamily >> m_fFontSize >> m_bUnderline >> m_bStrikethrough >> m_bEndEllipsis >> m_fFontSizeUnscaled >> m_nWeight >> m_nStyle >>
        m_strLocale >> m_nTextAlignment >> m_nTextVerticalAlignment >> m_bWordWrap >> m_bShiftByDescent >> m_bClipText >> m_bFromLogFont >>
        m_dblDrawingAngle >> bAngleChanged;
    m_bAngleChanged = bAngleChanged;
}

BOOL CKVXPTextFormat::Create(const CString& strFamily, float fFontSize, int nWeight, int nStyle, LPCTSTR lpszLocale, double dblScale)
{
    ResetNativeHandle();
    m_strFamily = strFamily;
    m_fFontSize = fFontSize;
    m_nWeight = nWeight;
    m_nStyle = nStyle;
    m_strLocale = lpszLocale != NULL ? lpszLocale : _T("");
    m_fFontSizeUnscaled = dblScale != 1.0 && dblScale != 0.0 ? static_cast<float>(fFontSize / dblScale) : fFontSize;
    return TRUE;
}

void CKVXPTextFormat::CopyFrom(const CKVXPTextFormat& src)
{
    if (IsEqual(src))
        return;
    Destroy(TRUE);
    m_strFamily = src.m_strFamily;
    m_fFontSize = src.m_fFontSize;
    m_bUnderline = src.m_bUnderline;
    m_bStrikethrough = src.m_bStrikethrough;
    m_bEndEllipsis = src.m_bEndEllipsis;
    m_fFontSizeUnscaled = src.m_fFontSizeUnscaled;
    m_nWeight = src.m_nWeight;
    m_nStyle = src.m_nStyle;
    m_strLocale = src.m_strLocale;
    m_nTextAlignment = src.m_nTextAlignment;
    m_nTextVerticalAlignment = src.m_nTextVerticalAlignment;
    m_bWordWrap = src.m_bWordWrap;
    m_bShiftByDescent = src.m_bShiftByDescent;
    m_bClipText = src.m_bClipText;
    m_bFromLogFont = src.m_bFromLogFont;
    m_dblDrawingAngle = src.m_dblDrawingAngle;
    m_bAngleChanged = src.m_bAngleChanged;
    m_bColorFont = src.m_bColorFont;
}

BOOL CKVXPTextFormat::IsEqual(const CKVXPTextFormat& other) const
{
    return m_strFamily == other.m_strFamily && m_strLocale == other.m_strLocale && m_fFontSize == other.m_fFontSize &&
           m_fFontSizeUnscaled == other.m_fFontSizeUnscaled && m_nWeight == other.m_nWeight && m_nStyle == other.m_nStyle &&
           m_nTextAlignment == other.m_nTextAlignment && m_nTextVerticalAlignment == other.m_nTextVerticalAlignment &&
           m_bWordWrap == other.m_bWordWrap && m_bShiftByDescent == other.m_bShiftByDescent && m_bClipText == other.m_bClipText &&
           m_dblDrawingAngle == other.m_dblDrawingAngle && m_bUnderline == other.m_bUnderline && m_bStrikethrough == other.m_bStrikethrough &&
           m_bEndEllipsis == other.m_bEndEllipsis && m_bColorFont == other.m_bColorFont;
}

void CKVXPTextFormat::FromLogFont(const LOGFONT& lf)
{
    m_bFromLogFont = TRUE;
    m_bUnderline = lf.lfUnderline != 0;
    m_bStrikethrough = lf.lfStrikeOut != 0;
    Create(lf.lfFaceName, static_cast<float>(lf.lfHeight), lf.lfWeight, lf.lfItalic ? FontStyleItalic : FontStyleNormal,
           GetLocaleFromCharSet(lf.lfCharSet), 1.0);
}

void CKVXPTextFormat::ToLogFont(LOGFONT& lf) const
{
    lf = LOGFONT{};
    ::lstrcpyn(lf.lfFaceName, m_strFamily, LF_FACESIZE);
    lf.lfHeight = static_cast<LONG>(m_fFontSize);
    if (lf.lfHeight > 0)
        lf.lfHeight = -lf.lfHeight;
    lf.lfWeight = m_nWeight;
    lf.lfItalic = m_nStyle == FontStyleItalic;
    lf.lfEscapement = lf.lfOrientation = static_cast<LONG>(m_dblDrawingAngle * 10.0);
    lf.lfUnderline = m_bUnderline ? 1 : 0;
    lf.lfStrikeOut = m_bStrikethrough ? 1 : 0;
    lf.lfCharSet = GetCharSet();
}

void CKVXPTextFormat::SetFontSize(float fFontSize)
{
    if (m_fFontSize == fFontSize)
        return;
    Destroy(TRUE);
    m_fFontSize = m_fFontSizeUnscaled = fFontSize;
    Create(m_strFamily, m_fFontSize, m_nWeight, m_nStyle, m_strLocale, 1.0);
}

void CKVXPTextFormat::Scale(double dblRatio, BOOL bFromUnscaled)
{
    const float fBase = bFromUnscaled ? m_fFontSizeUnscaled : m_fFontSize;
    if (fBase == 0.0f)
        return;
    if (dblRatio == 1.0)
    {
        RestoreFontSize();
        return;
    }
    const float fNewSize = static_cast<float>(fBase * dblRatio);
    if (fNewSize == m_fFontSize)
        return;
    const float fUnscaled = m_fFontSizeUnscaled;
    Destroy(TRUE);
    Create(m_strFamily, fNewSize, m_nWeight, m_nStyle, m_strLocale, 1.0);
    m_fFontSizeUnscaled = fUnscaled;
}

void CKVXPTextFormat::SetFontWeight(int nWeight)
{
    if (m_nWeight == nWeight)
        return;
    Destroy(TRUE);
    m_nWeight = nWeight;
    Create(m_strFamily, m_fFontSize, m_nWeight, m_nStyle, m_strLocale, 1.0);
}

void CKVXPTextFormat::SetFontStyle(int nStyle)
{
    if (m_nStyle == nStyle)
        return;
    Destroy(TRUE);
    m_nStyle = nStyle;
    Create(m_strFamily, m_fFontSize, m_nWeight, m_nStyle, m_strLocale, 1.0);
}

void CKVXPTextFormat::SetFontFamily(const CString& strFamily)
{
    CString strName;
    GetUtilities()->GetGlyphFontName(&strName, strFamily);
    if (m_strFamily == strName)
        return;
    Destroy(TRUE);
    m_strFamily = strName;
    Create(m_strFamily, m_fFontSize, m_nWeight, m_nStyle, m_strLocale, 1.0);
}

void CKVXPTextFormat::SetUnderline(BOOL bSet)
{
    SetNativeSetting(m_bUnderline, bSet);
}

void CKVXPTextFormat::SetStrikethrough(BOOL bSet)
{
    SetNativeSetting(m_bStrikethrough, bSet);
}

void CKVXPTextFormat::SetEndEllipsis(BOOL bSet)
{
    SetNativeSetting(m_bEndEllipsis, bSet);
}

void CKVXPTextFormat::SetShiftByDescent(BOOL bSet)
{
    SetNativeSetting(m_bShiftByDescent, bSet);
}

void CKVXPTextFormat::SetTextAlignment(int nAlignment)
{
    SetNativeSetting(m_nTextAlignment, nAlignment);
}

void CKVXPTextFormat::SetTextVerticalAlignment(int nAlignment)
{
    SetNativeSetting(m_nTextVerticalAlignment, nAlignment);
}

void CKVXPTextFormat::SetWordWrap(BOOL bSet)
{
    SetNativeSetting(m_bWordWrap, bSet);
}

void CKVXPTextFormat::SetClipText(BOOL bSet)
{
    SetNativeSetting(m_bClipText, bSet);
}

void CKVXPTextFormat::SetColorFont(BOOL bSet)
{
    SetNativeSetting(m_bColorFont, bSet);
}

void CKVXPTextFormat::SetDrawingAngle(double dblAngle)
{
    m_dblDrawingAngle = dblAngle;
    m_bAngleChanged = TRUE;
}

namespace
{
BOOL LocaleHasPrefix(const CString& strPrefix, std::initializer_list<LPCTSTR> prefixes)
{
    for (LPCTSTR lpszPrefix : prefixes)
    {
        if (strPrefix == lpszPrefix)
            return TRUE;
    }
    return FALSE;
}
}  // namespace

BYTE CKVXPTextFormat::GetCharSet() const
{
    CString strLocale = m_strLocale;
    strLocale.Trim();
    strLocale.MakeLower();
    const int nLength = strLocale.GetLength();
    if (nLength < 2)
        return DEFAULT_CHARSET;

    const CString strPrefix = strLocale.Left(2);
    auto contains = [&](LPCTSTR lpszPart) { return strLocale.Find(lpszPart) >= 0; };

    if ((nLength == 5 || nLength == 6) && strPrefix == _T("zh"))
    {
        if (contains(_T("cn")) || contains(_T("sg")))
            return GB2312_CHARSET;
        if (contains(_T("hk")) || contains(_T("mo")) || contains(_T("tw")))
            return CHINESEBIG5_CHARSET;
    }
    if (nLength >= 7)
    {
        if (LocaleHasPrefix(strPrefix, {_T("az"), _T("uz")}))
        {
            if (contains(_T("cyrl")))
                return RUSSIAN_CHARSET;
            if (contains(_T("latn")))
                return TURKISH_CHARSET;
        }
        if (LocaleHasPrefix(strPrefix, {_T("bs"), _T("sr")}))
        {
            if (contains(_T("cyrl")))
                return RUSSIAN_CHARSET;
            if (contains(_T("latn")))
                return EASTEUROPE_CHARSET;
        }
        if (LocaleHasPrefix(strPrefix, {_T("mn"), _T("tg")}) && contains(_T("cyrl")))
            return RUSSIAN_CHARSET;
        if (contains(_T("iu-latn")) || contains(_T("tmz-latn")))
            return ANSI_CHARSET;
    }
    if (nLength >= 3)
    {
        const CString strFirst3 = strLocale.Left(3);
        if (strFirst3 == _T("sah"))
            return RUSSIAN_CHARSET;
        if (strFirst3 == _T("gbz"))
            return ARABIC_CHARSET;
        if (LocaleHasPrefix(strFirst3, {_T("arn"), _T("moh"), _T("wen"), _T("smn"), _T("smj"), _T("quz"), _T("sms"), _T("dsb"), _T("sma"),
                                        _T("fil"), _T("qut")}))
            return ANSI_CHARSET;
    }

    if (strPrefix == _T("el"))
        return GREEK_CHARSET;
    if (strPrefix == _T("he"))
        return HEBREW_CHARSET;
    if (strPrefix == _T("ja"))
        return SHIFTJIS_CHARSET;
    if (strPrefix == _T("th"))
        return THAI_CHARSET;
    if (strPrefix == _T("tr"))
        return TURKISH_CHARSET;
    if (strPrefix == _T("ko"))
        return HANGUL_CHARSET;
    if (LocaleHasPrefix(strPrefix, {_T("af"), _T("sq"), _T("eu"), _T("br"), _T("ca"), _T("da"), _T("nl"), _T("en"), _T("fo"), _T("fi"),
                                    _T("fr"), _T("fy"), _T("gl"), _T("de"), _T("kl"), _T("ha"), _T("is"), _T("id"), _T("ga"), _T("it"),
                                    _T("rw"), _T("lb"), _T("ms"), _T("mt"), _T("mi"), _T("nb"), _T("nn"), _T("oc"), _T("pt"), _T("rm"),
                                    _T("se"), _T("ns"), _T("tn"), _T("es"), _T("cy"), _T("wo"), _T("xh"), _T("zu")}))
        return ANSI_CHARSET;
    if (LocaleHasPrefix(strPrefix, {_T("ar"), _T("fa"), _T("ug"), _T("ur")}))
        return ARABIC_CHARSET;
    if (LocaleHasPrefix(strPrefix, {_T("et"), _T("lv"), _T("lt")}))
        return BALTIC_CHARSET;
    if (LocaleHasPrefix(strPrefix, {_T("be"), _T("bg"), _T("kk"), _T("ky"), _T("mk"), _T("ru"), _T("tt"), _T("tk"), _T("uk")}))
        return RUSSIAN_CHARSET;
    if (LocaleHasPrefix(strPrefix, {_T("hr"), _T("cs"), _T("hu"), _T("pl"), _T("ro"), _T("sk"), _T("sl")}))
        return EASTEUROPE_CHARSET;
    return DEFAULT_CHARSET;
}

CString AFXAPI CKVXPTextFormat::GetLocaleFromCharSet(int nCharSet)
{
    switch (static_cast<BYTE>(nCharSet & 0xFF))
    {
    case ANSI_CHARSET:
        return _T("en-US");
    case SHIFTJIS_CHARSET:
        return _T("ja-JP");
    case HANGUL_CHARSET:
        return _T("ko-KR");
    case GB2312_CHARSET:
        return _T("zh-CN");
    case CHINESEBIG5_CHARSET:
        return _T("zh-TW");
    case GREEK_CHARSET:
        return _T("el-GR");
    case TURKISH_CHARSET:
        return _T("tr-TR");
    case VIETNAMESE_CHARSET:
        return _T("vi-VN");
    case HEBREW_CHARSET:
        return _T("he-IL");
    case ARABIC_CHARSET:
        return _T("ar-SA");
    case BALTIC_CHARSET:
        return _T("lt-LT");
    case RUSSIAN_CHARSET:
        return _T("ru-RU");
    case THAI_CHARSET:
        return _T("th-TH");
    case EASTEUROPE_CHARSET:
        return _T("cs-CZ");
    default:
        return CString();
    }
}

void AFXAPI GetRotatedTextExtent(double dblAngle, CKVXPSize& size)
{
    if (dblAngle == 0.0)
        return;
    const double dblRadians = dblAngle * std::numbers::pi / 180.0;
    const double dblCos = std::fabs(std::cos(dblRadians));
    const double dblSin = std::fabs(std::sin(dblRadians));
    size = CKVXPSize(size.width * dblCos + size.height * dblSin, size.width * dblSin + size.height * dblCos);
}

#include "mfc/mfc.h"

#include "graphics/Color.h"
#include "themes/DrawHelper.h"

#include <algorithm>
#include <cmath>

namespace
{

struct NamedColor
{
    LPCTSTR lpszName;
    DWORD dwRGB; // 0xRRGGBB
};

// Fuchsia and Aqua sit one step below Magenta and Cyan so that every value has its own name.
const NamedColor s_namedColors[] = {
    {_T("Black"), 0x000000},
    {_T("MidnightBlue"), 0x191970},
    {_T("Indigo"), 0x4B0082},
    {_T("Purple"), 0x800080},
    {_T("Maroon"), 0x800000},
    {_T("Brown"), 0xA52A2A},
    {_T("RosyBrown"), 0xBC8F8F},
    {_T("DarkKhaki"), 0xBDB76B},
    {_T("SeaGreen"), 0x2E8B57},
    {_T("DarkGreen"), 0x006400},
    {_T("SlateGray"), 0x708090},
    {_T("DarkCyan"), 0x008B8B},
    {_T("DeepPink"), 0xFF1493},
    {_T("MediumVioletRed"), 0xC71585},
    {_T("DarkSlateGray"), 0x2F4F4F},
    {_T("Navy"), 0x000080},
    {_T("DarkSlateBlue"), 0x483D8B},
    {_T("DarkMagenta"), 0x8B008B},
    {_T("DarkRed"), 0x8B0000},
    {_T("Firebrick"), 0xB22222},
    {_T("BurlyWood"), 0xDEB887},
    {_T("Khaki"), 0xF0E68C},
    {_T("MediumSeaGreen"), 0x3CB371},
    {_T("Teal"), 0x008080},
    {_T("LightSlateGray"), 0x778899},
    {_T("LightSeaGreen"), 0x20B2AA},
    {_T("HotPink"), 0xFF69B4},
    {_T("PaleVioletRed"), 0xDB7093},
    {_T("DimGray"), 0x696969},
    {_T("DarkBlue"), 0x00008B},
    {_T("SlateBlue"), 0x6A5ACD},
    {_T("BlueViolet"), 0x8A2BE2},
    {_T("SaddleBrown"), 0x8B4513},
    {_T("IndianRed"), 0xCD5C5C},
    {_T("Wheat"), 0xF5DEB3},
    {_T("PaleGoldenrod"), 0xEEE8AA},
    {_T("LimeGreen"), 0x32CD32},
    {_T("DarkOliveGreen"), 0x556B2F},
    {_T("CadetBlue"), 0x5F9EA0},
    {_T("DarkTurquoise"), 0x00CED1},
    {_T("Fuchsia"), 0xFE00FE},
    {_T("LightCoral"), 0xF08080},
    {_T("Gray"), 0x808080},
    {_T("MediumBlue"), 0x0000CD},
    {_T("MediumSlateBlue"), 0x7B68EE},
    {_T("DarkViolet"), 0x9400D3},
    {_T("Sienna"), 0xA0522D},
    {_T("Crimson"), 0xDC143C},
    {_T("NavajoWhite"), 0xFFDEAD},
    {_T("LightYellow"), 0xFFFFE0},
    {_T("LightGreen"), 0x90EE90},
    {_T("Olive"), 0x808000},
    {_T("SteelBlue"), 0x4682B4},
    {_T("MediumAquamarine"), 0x66CDAA},
    {_T("Magenta"), 0xFF00FF},
    {_T("DarkSalmon"), 0xE9967A},
    {_T("DarkGray"), 0xA9A9A9},
    {_T("Blue"), 0x0000FF},
    {_T("MediumPurple"), 0x9370DB},
    {_T("DarkOrchid"), 0x9932CC},
    {_T("Chocolate"), 0xD2691E},
    {_T("Red"), 0xFF0000},
    {_T("PeachPuff"), 0xFFDAB9},
    {_T("LightGoldenrodYellow"), 0xFAFAD2},
    {_T("PaleGreen"), 0x98FB98},
    {_T("OliveDrab"), 0x6B8E23},
    {_T("CornflowerBlue"), 0x6495ED},
    {_T("MediumTurquoise"), 0x48D1CC},
    {_T("LightPink"), 0xFFB6C1},
    {_T("Tan"), 0xD2B48C},
    {_T("Silver"), 0xC0C0C0},
    {_T("RoyalBlue"), 0x4169E1},
    {_T("Thistle"), 0xD8BFD8},
    {_T("MediumOrchid"), 0xBA55D3},
    {_T("Peru"), 0xCD853F},
    {_T("OrangeRed"), 0xFF4500},
    {_T("Moccasin"), 0xFFE4B5},
    {_T("LemonChiffon"), 0xFFFACD},
    {_T("SpringGreen"), 0x00FF7F},
    {_T("Green"), 0x008000},
    {_T("LightSteelBlue"), 0xB0C4DE},
    {_T("Turquoise"), 0x40E0D0},
    {_T("MistyRose"), 0xFFE4E1},
    {_T("Orange"), 0xFFA500},
    {_T("LightGray"), 0xD3D3D3},
    {_T("DodgerBlue"), 0x1E90FF},
    {_T("Lavender"), 0xE6E6FA},
    {_T("Orchid"), 0xDA70D6},
    {_T("DarkGoldenrod"), 0xB8860B},
    {_T("Tomato"), 0xFF6347},
    {_T("Bisque"), 0xFFE4C4},
    {_T("OldLace"), 0xFDF5E6},
    {_T("Lime"), 0x00FF00},
    {_T("ForestGreen"), 0x228B22},
    {_T("LightBlue"), 0xADD8E6},
    {_T("Aquamarine"), 0x7FFFD4},
    {_T("PapayaWhip"), 0xFFEFD5},
    {_T("Gold"), 0xFFD700},
    {_T("Gainsboro"), 0xDCDCDC},
    {_T("DeepSkyBlue"), 0x00BFFF},
    {_T("AliceBlue"), 0xF0F8FF},
    {_T("Violet"), 0xEE82EE},
    {_T("Goldenrod"), 0xDAA520},
    {_T("Coral"), 0xFF7F50},
    {_T("BlanchedAlmond"), 0xFFEBCD},
    {_T("Linen"), 0xFAF0E6},
    {_T("LawnGreen"), 0x7CFC00},
    {_T("DarkSeaGreen"), 0x8FBC8F},
    {_T("PowderBlue"), 0xB0E0E6},
    {_T("PaleTurquoise"), 0xAFEEEE},
    {_T("LavenderBlush"), 0xFFF0F5},
    {_T("Yellow"), 0xFFFF00},
    {_T("WhiteSmoke"), 0xF5F5F5},
    {_T("LightSkyBlue"), 0x87CEFA},
    {_T("Honeydew"), 0xF0FFF0},
    {_T("Plum"), 0xDDA0DD},
    {_T("DarkOrange"), 0xFF8C00},
    {_T("Salmon"), 0xFA8072},
    {_T("Cornsilk"), 0xFFF8DC},
    {_T("Snow"), 0xFFFAFA},
    {_T("Chartreuse"), 0x7FFF00},
    {_T("YellowGreen"), 0x9ACD32},
    {_T("LightCyan"), 0xE0FFFF},
    {_T("Aqua"), 0x00FEFE},
    {_T("FloralWhite"), 0xFFFAF0},
    {_T("AntiqueWhite"), 0xFAEBD7},
    {_T("White"), 0xFFFFFF},
    {_T("SkyBlue"), 0x87CEEB},
    {_T("MintCream"), 0xF5FFFA},
    {_T("Pink"), 0xFFC0CB},
    {_T("SandyBrown"), 0xF4A460},
    {_T("LightSalmon"), 0xFFA07A},
    {_T("Beige"), 0xF5F5DC},
    {_T("GhostWhite"), 0xF8F8FF},
    {_T("GreenYellow"), 0xADFF2F},
    {_T("MediumSpringGreen"), 0x00FA9A},
    {_T("Azure"), 0xF0FFFF},
    {_T("Cyan"), 0x00FFFF},
    {_T("Ivory"), 0xFFFFF0},
    {_T("SeaShell"), 0xFFF5EE},
};

CKVXPNamedColorList& NamedColorList()
{
    static CKVXPNamedColorList list;
    return list;
}

CKVXPColorNameMap& ColorNameMap()
{
    static CKVXPColorNameMap map;
    return map;
}

// "LightGoldenrodYellow" reads as "Light Goldenrod Yellow".
CString SpacedName(LPCTSTR lpszName)
{
    CString strResult;
    for (LPCTSTR p = lpszName; *p != 0; p++)
    {
        if (p != lpszName && static_cast<TCHAR>(_totupper(*p)) == *p)
            strResult += _T(' ');
        strResult += *p;
    }
    return strResult;
}

// The component's hex digits in the display text are truncated, not rounded.
int TruncatedByte(double dblComponent)
{
    const double dbl = std::clamp(dblComponent * 255.0, 0.0, 255.0);
    return static_cast<int>(dbl);
}

} // namespace

BYTE CKVXPColor::ToByte(double dblComponent)
{
    const double dbl = std::floor(dblComponent * 255.0 + 0.5);
    return static_cast<BYTE>(std::clamp(dbl, 0.0, 255.0));
}

CString CKVXPColor::ToString() const
{
    if (IsEmpty())
        return _T("Empty");

    CString strSuffix;
    if (a != 1.0)
        strSuffix.Format(_T(" ,a: %d%%"), static_cast<int>(a * 100.0));

    GetNamedColors();
    CString strBody;
    if (!GetColorNameMap().Lookup(static_cast<COLORREF>(*this), strBody))
        strBody.Format(_T("r:%02x, g:%02x, b:%02x"), TruncatedByte(r), TruncatedByte(g), TruncatedByte(b));
    return strBody + strSuffix;
}

void CKVXPColor::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << r << g << b << a;
    else
        ar >> r >> g >> b >> a;
}

BOOL CKVXPColor::IsDark() const
{
    return !IsEmpty() && CKVXPDrawHelper::IsDarkColor(static_cast<COLORREF>(*this));
}

BOOL CKVXPColor::IsLight() const
{
    return !IsEmpty() && CKVXPDrawHelper::IsLightColor(static_cast<COLORREF>(*this));
}

BOOL CKVXPColor::IsVeryLight() const
{
    return !IsEmpty() && CKVXPDrawHelper::IsVeryLightColor(static_cast<COLORREF>(*this));
}

void CKVXPColor::Invert()
{
    if (IsEmpty())
        return;
    SetRGB(CKVXPDrawHelper::InvertColor(*this));
}

void CKVXPColor::MakeLighter(double dblRatio)
{
    if (IsEmpty())
        return;
    if (dblRatio < 0.0)
    {
        MakeDarker(-dblRatio);
        return;
    }
    SetRGB(CKVXPDrawHelper::LightenColor(*this, dblRatio, FALSE));
}

void CKVXPColor::MakeDarker(double dblRatio)
{
    if (IsEmpty())
        return;
    if (dblRatio < 0.0)
    {
        MakeLighter(-dblRatio);
        return;
    }
    SetRGB(CKVXPDrawHelper::DarkenColor(*this, dblRatio, FALSE));
}

void CKVXPColor::SetLightness(double dblLightness)
{
    if (!IsEmpty())
        SetRGB(CKVXPDrawHelper::SetLightness(*this, dblLightness));
}

void CKVXPColor::InvertLightness()
{
    if (!IsEmpty())
        SetRGB(CKVXPDrawHelper::InvertLightness(*this, FALSE));
}

BOOL CKVXPColor::ShiftHls(COLORREF clrFrom, COLORREF clrTo, BOOL bKeepLightness)
{
    if (IsEmpty())
        return FALSE;
    double hFrom = 0.0, sFrom = 0.0, lFrom = 0.0, hTo = 0.0, sTo = 0.0, lTo = 0.0, h = 0.0, s = 0.0, l = 0.0;
    CKVXPDrawHelper::RgbToHls(clrFrom, &hFrom, &sFrom, &lFrom);
    CKVXPDrawHelper::RgbToHls(clrTo, &hTo, &sTo, &lTo);
    CKVXPDrawHelper::RgbToHls(*this, &h, &s, &l);
    if (std::fabs(hFrom - h) >= 0.2)
        return FALSE;
    const double dblHue = CKVXPDrawHelper::FractionalPart(h + hTo - hFrom);
    const double dblSat = std::clamp(s + sTo - sFrom, 0.0, 1.0);
    double dblLight = std::clamp(l + lTo - lFrom, 0.0, 1.0);
    if (bKeepLightness && hTo > 0.5 && s != 0.0)
        dblLight = l;
    SetRGB(CKVXPDrawHelper::HlsToRgb(dblHue, dblLight, dblSat));
    return TRUE;
}

BOOL CKVXPColor::ReplaceColor(COLORREF clrFrom, COLORREF clrTo)
{
    if (IsEmpty() || (static_cast<COLORREF>(*this) & 0xFFFFFF) != (clrFrom & 0xFFFFFF))
        return FALSE;
    SetRGB(clrTo);
    return TRUE;
}

void CKVXPColor::MakeGray(double dblFactor)
{
    if (IsEmpty())
        return;

    double dblRed = 0.299, dblGreen = 0.587, dblBlue = 0.114;
    if (dblFactor < 0.0)
        dblRed = dblGreen = dblBlue = 0.0;
    else if (dblFactor > 2.0)
        dblRed = 0.598, dblGreen = 1.174, dblBlue = 0.228;
    else if (dblFactor != 1.0)
        dblRed *= dblFactor, dblGreen *= dblFactor, dblBlue *= dblFactor;

    const COLORREF clr = *this;
    const double dblGray = dblRed * GetRValue(clr) + dblGreen * GetGValue(clr) + dblBlue * GetBValue(clr);
    const BYTE byGray = static_cast<BYTE>(std::clamp(dblGray, 0.0, 255.0));
    SetRGB(RGB(byGray, byGray, byGray));
}

void CKVXPColor::MakeBlackOrWhite()
{
    if (IsEmpty() || a == 0.0)
        return;

    double dblRed = r, dblGreen = g, dblBlue = b;
    const double dblMax = std::max({dblRed, dblGreen, dblBlue});
    // A translucent colour is judged by how it looks over black: scaled down to its opacity.
    if (a < 1.0 && dblMax > a)
    {
        const double dblScale = a / dblMax;
        dblRed = std::min(dblRed * dblScale, a);
        dblGreen = std::min(dblGreen * dblScale, a);
        dblBlue = std::min(dblBlue * dblScale, a);
    }

    const int nRed = static_cast<int>(dblRed * 255.0);
    const int nGreen = static_cast<int>(dblGreen * 255.0);
    const int nBlue = static_cast<int>(dblBlue * 255.0);
    double dblHue = 0.0, dblSat = 0.0, dblLightness = 0.0;
    CKVXPDrawHelper::RgbToHls(RGB(nRed, nGreen, nBlue), &dblHue, &dblSat, &dblLightness);
    *this = dblLightness >= 0.87 ? CKVXPColor(0.0, 0.0, 0.0, 1.0) : CKVXPColor(1.0, 1.0, 1.0, 1.0);
}

void CKVXPColor::MultiplyOpacity(double dblFactor)
{
    if (IsEmpty())
        return;
    a = std::clamp(dblFactor * a, 0.0, 1.0);
    SetRGB(*this);
}

void CKVXPColor::Mix(const CKVXPColor& other, double t)
{
    t = std::clamp(t, 0.0, 1.0);
    r = (1.0 - t) * other.r + t * r;
    g = (1.0 - t) * other.g + t * g;
    b = (1.0 - t) * other.b + t * b;
    a = (1.0 - t) * other.a + t * a;
}

const CKVXPNamedColorList& AFXAPI CKVXPColor::GetNamedColors()
{
    // A function-local static is initialised once, even on concurrent first use.
    static const bool s_bFilled = [] {
        CKVXPNamedColorList& list = NamedColorList();
        CKVXPColorNameMap& map = ColorNameMap();
        // A prime above the table's size keeps the buckets short.
        map.InitHashTable(211);
        for (const NamedColor& entry : s_namedColors)
        {
            const COLORREF clr = CKVXPColor(static_cast<HexRGB>(entry.dwRGB), 1.0);
            if (entry.lpszName[0] != 0)
                map.SetAt(clr, SpacedName(entry.lpszName));
            list.Add(clr);
        }
        return true;
    }();
    (void)s_bFilled;
    return NamedColorList();
}

const CKVXPColorNameMap& AFXAPI CKVXPColor::GetColorNameMap()
{
    return ColorNameMap();
}

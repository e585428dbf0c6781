// The drawing interface's colour: four doubles (red, green, blue, opacity, each 0..1) and the
// process-wide table of named colours with the map from a colour value to its display name.
#pragma once
#include "mfc/mfc.h"

// The named colours as COLORREF values, in the order colour pickers list them.
class CKVXPNamedColorList : public CArray<COLORREF, COLORREF>
{
};

// COLORREF to display name ("Midnight Blue").
class CKVXPColorNameMap : public CMap<COLORREF, COLORREF, CString, LPCTSTR>
{
};

class CKVXPColor
{
public:
    // A 0xRRGGBB value as the named-colour table writes it (red in the high byte, unlike COLORREF).
    enum HexRGB : DWORD
    {
    };

    // Components made from bytes use the single-precision value nearest to 1/255 (255 gives
    // slightly more than 1.0), so colours made from bytes anywhere in the library compare equal.
    static constexpr float kByteFactor = 1.0f / 255.0f;

    CKVXPColor() = default;
    CKVXPColor(double red, double green, double blue, double opacity = 1.0) : r(red), g(green), b(blue), a(opacity) {}
    explicit CKVXPColor(COLORREF clr, double opacity = 1.0) : a(opacity) { SetRGB(clr); }
    explicit CKVXPColor(HexRGB rgb, double opacity = 1.0) : a(opacity)
    {
        SetRGB(RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF));
    }

    static double FromByte(int nByte) { return static_cast<double>(nByte) * static_cast<double>(kByteFactor); }
    // Component to byte: halves round up, the result is clamped to 0..255.
    static BYTE ToByte(double dblComponent);

    BOOL IsEmpty() const { return r == 0.0 && g == 0.0 && b == 0.0 && a == 0.0; }
    operator COLORREF() const { return RGB(ToByte(r), ToByte(g), ToByte(b)); }
    // Replaces red, green and blue from the bytes of clr; the opacity stays.
    void SetRGB(COLORREF clr)
    {
        r = FromByte(GetRValue(clr));
        g = FromByte(GetGValue(clr));
        b = FromByte(GetBValue(clr));
    }

    bool operator==(const CKVXPColor& other) const = default;

    // "Empty", the display name or the component bytes in hex, and the opacity as a percentage
    // unless the colour is fully opaque.
    CString ToString() const;
    void Serialize(CArchive& ar);

    // An empty colour is neither dark nor light.
    BOOL IsDark() const;
    BOOL IsLight() const;
    BOOL IsVeryLight() const;

    // Each of the operations below leaves an empty colour as it is and keeps the opacity.
    void Invert();
    // A negative ratio darkens.
    void MakeLighter(double dblRatio);
    void MakeDarker(double dblRatio);
    void SetLightness(double dblLightness);
    void InvertLightness();
    // Moves the colour by the hue, saturation and lightness difference from clrFrom to clrTo when its
    // hue is near clrFrom's; TRUE when it changed.
    BOOL ShiftHls(COLORREF clrFrom, COLORREF clrTo, BOOL bKeepLightness);
    // Takes the RGB of clrTo when the colour's RGB is clrFrom.
    BOOL ReplaceColor(COLORREF clrFrom, COLORREF clrTo);
    // Luma grey; a factor above 1 brightens (up to 2), below 1 darkens.
    void MakeGray(double dblFactor = 1.0);
    // Opaque black for light colours, opaque white for the others: the readable text colour on
    // this one. A transparent colour stays as it is.
    void MakeBlackOrWhite();
    void MultiplyOpacity(double dblFactor);
    // t 1 keeps this colour, t 0 gives other.
    void Mix(const CKVXPColor& other, double t);

    // Built on first use, never changed afterwards.
    static const CKVXPNamedColorList& AFXAPI GetNamedColors();
    // The map as it stands: empty until GetNamedColors has been called once.
    static const CKVXPColorNameMap& AFXAPI GetColorNameMap();

    double r = 0.0;
    double g = 0.0;
    double b = 0.0;
    double a = 0.0;
};

static_assert(sizeof(CKVXPColor) == 4 * sizeof(double));

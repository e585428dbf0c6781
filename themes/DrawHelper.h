// Colour arithmetic shared by the visual managers and the controls: pure functions of their arguments.
#pragma once
#include "mfc/mfc.h"

class CKVXPDrawHelper
{
public:
    static COLORREF AFXAPI InvertColor(COLORREF clr);
    // Hue, saturation and lightness, each 0..1; greys have hue and saturation 0.
    static void AFXAPI RgbToHls(COLORREF clr, double* pH, double* pS, double* pL);
    static double AFXAPI HueToChannel(double m1, double m2, double h);
    static COLORREF AFXAPI HlsToRgb(double H, double L, double S);
    // x minus its integer part, in [0, 1).
    static double AFXAPI FractionalPart(double x);
    // Perceived brightness, 0..255.
    static int AFXAPI GetLuminance(COLORREF clr);
    // A colour with luminance 143 to 178 is neither dark nor light.
    static BOOL AFXAPI IsDarkColor(COLORREF clr) { return GetLuminance(clr) < 143; }
    static BOOL AFXAPI IsLightColor(COLORREF clr) { return GetLuminance(clr) > 178; }
    static BOOL AFXAPI IsVeryLightColor(COLORREF clr) { return GetLuminance(clr) >= 230; }
    // Lightness (and, unless kept, saturation) multiplied by 1 + factor; black becomes a grey.
    static COLORREF AFXAPI LightenColor(COLORREF clr, double dFactor, BOOL bKeepSaturation);
    // Lightness (and, unless kept, saturation) multiplied by 1 - factor, not below 0.
    static COLORREF AFXAPI DarkenColor(COLORREF clr, double dFactor, BOOL bKeepSaturation);
    static COLORREF AFXAPI SetLightness(COLORREF clr, double L);
    // Lightness replaced by 1 - L; with bCorrectContrast the result is pushed away from the middle.
    static COLORREF AFXAPI InvertLightness(COLORREF clr, BOOL bCorrectContrast);
    // Lightness, or hue with wrap-around, further apart than the threshold.
    static BOOL AFXAPI IsColorDifferent(COLORREF clr1, COLORREF clr2, double dThreshold);

    CKVXPDrawHelper() = delete;
};

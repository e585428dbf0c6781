#include "mfc/mfc.h"

#include "themes/DrawHelper.h"

#include <cmath>

namespace
{
BYTE RoundedChannel(double dValue)
{
    const double d = dValue * 255.0 + 0.5;
    return static_cast<BYTE>(d < 0.0 ? 0.0 : (d > 255.0 ? 255.0 : d));
}
}  // namespace

COLORREF AFXAPI CKVXPDrawHelper::InvertColor(COLORREF clr)
{
    return RGB(255 - GetRValue(clr), 255 - GetGValue(clr), 255 - GetBValue(clr));
}

void AFXAPI CKVXPDrawHelper::RgbToHls(COLORREF clr, double* pH, double* pS, double* pL)
{
    const double dByte = 1.0 / 255.0;
    const double r = GetRValue(clr) * dByte;
    const double g = GetGValue(clr) * dByte;
    const double b = GetBValue(clr) * dByte;
    const double dMax = std::fmax(r, std::fmax(g, b));
    const double dMin = std::fmin(r, std::fmin(g, b));
    const double L = (dMax + dMin) / 2.0;
    double H = 0.0;
    double S = 0.0;
    if (dMax != dMin)
    {
        const double dDelta = dMax - dMin;
        S = L < 0.5 ? dDelta / (dMax + dMin) : dDelta / (2.0 - dMax - dMin);
        double dSextant = 0.0;
        if (r == dMax)
            dSextant = (g - b) / dDelta;
        else if (g != dMax)
            dSextant = 4.0 + (r - g) / dDelta;
        else
            dSextant = 2.0 + (b - r) / dDelta;
        H = dSextant / 6.0;
        if (H < 0.0)
            H += 1.0;
        else if (H > 1.0)
            H -= 1.0;
    }
    *pH = H;
    *pS = S;
    *pL = L;
}

double AFXAPI CKVXPDrawHelper::HueToChannel(double m1, double m2, double h)
{
    if (h < 0.0)
        h += 1.0;
    if (h > 1.0)
        h -= 1.0;
    if (6.0 * h < 1.0)
        return m1 + (m2 - m1) * 6.0 * h;
    if (2.0 * h < 1.0)
        return m2;
    if (3.0 * h < 2.0)
        return m1 + (m2 - m1) * (2.0 / 3.0 - h) * 6.0;
    return m1;
}

COLORREF AFXAPI CKVXPDrawHelper::HlsToRgb(double H, double L, double S)
{
    if (S == 0.0)
        return RGB(RoundedChannel(L), RoundedChannel(L), RoundedChannel(L));
    const double m2 = L < 0.5 ? L * (1.0 + S) : L + S - L * S;
    const double m1 = 2.0 * L - m2;
    return RGB(RoundedChannel(HueToChannel(m1, m2, H + 1.0 / 3.0)), RoundedChannel(HueToChannel(m1, m2, H)),
        RoundedChannel(HueToChannel(m1, m2, H - 1.0 / 3.0)));
}

double AFXAPI CKVXPDrawHelper::FractionalPart(double x)
{
    const double dFraction = x - std::trunc(x);
    return dFraction < 0.0 ? dFraction + 1.0 : dFraction;
}

int AFXAPI CKVXPDrawHelper::GetLuminance(COLORREF clr)
{
    return (GetRValue(clr) * 299 + GetGValue(clr) * 587 + GetBValue(clr) * 114) / 1000;
}

COLORREF AFXAPI CKVXPDrawHelper::LightenColor(COLORREF clr, double dFactor, BOOL bKeepSaturation)
{
    if ((clr & 0xFFFFFF) == 0 && dFactor == 0.1)
        return RGB(50, 50, 50);
    double H = 0.0, S = 0.0, L = 0.0;
    RgbToHls(clr, &H, &S, &L);
    if (H < 0.01 && S < 0.01 && L < 0.01)
    {
        const BYTE byGrey = RoundedChannel(dFactor);
        return RGB(byGrey, byGrey, byGrey);
    }
    const double dScale = 1.0 + dFactor;
    const double dLight = std::fmin(L * dScale, 1.0);
    const double dSat = bKeepSaturation ? S : std::fmin(S * dScale, 1.0);
    return HlsToRgb(H, dLight, dSat);
}

COLORREF AFXAPI CKVXPDrawHelper::DarkenColor(COLORREF clr, double dFactor, BOOL bKeepSaturation)
{
    double H = 0.0, S = 0.0, L = 0.0;
    RgbToHls(clr, &H, &S, &L);
    const double dScale = std::fmax(1.0 - dFactor, 0.0);
    const double dLight = std::fmin(L * dScale, 1.0);
    const double dSat = bKeepSaturation ? S : std::fmin(S * dScale, 1.0);
    return HlsToRgb(H, dLight, dSat);
}

COLORREF AFXAPI CKVXPDrawHelper::SetLightness(COLORREF clr, double L)
{
    double H = 0.0, S = 0.0, dOld = 0.0;
    RgbToHls(clr, &H, &S, &dOld);
    return HlsToRgb(H, L, S);
}

COLORREF AFXAPI CKVXPDrawHelper::InvertLightness(COLORREF clr, BOOL bCorrectContrast)
{
    const BOOL bWasDark = IsDarkColor(clr);
    double H = 0.0, S = 0.0, L = 0.0;
    RgbToHls(clr, &H, &S, &L);
    const COLORREF clrResult = HlsToRgb(H, std::fmin(std::fmax(1.0 - L, 0.0), 1.0), S);
    if (!bCorrectContrast)
        return clrResult;
    const int nLuminance = GetLuminance(clrResult);
    if (bWasDark && nLuminance < 178)
        return LightenColor(clrResult, (178 - nLuminance) / 255.0, FALSE);
    if (!bWasDark && nLuminance >= 144)
        return DarkenColor(clrResult, (nLuminance - 143) / 255.0, FALSE);
    return clrResult;
}

BOOL AFXAPI CKVXPDrawHelper::IsColorDifferent(COLORREF clr1, COLORREF clr2, double dThreshold)
{
    if (clr1 == clr2)
        return FALSE;
    double H1 = 0.0, S1 = 0.0, L1 = 0.0, H2 = 0.0, S2 = 0.0, L2 = 0.0;
    RgbToHls(clr1, &H1, &S1, &L1);
    RgbToHls(clr2, &H2, &S2, &L2);
    if (std::fabs(L1 - L2) > dThreshold)
        return TRUE;
    const double dMax = std::fmax(H1, H2);
    const double dMin = std::fmin(H1, H2);
    return dMax - dMin >= dThreshold && 2.0 * dThreshold <= std::fabs(1.0 - dMax - dMin);
}

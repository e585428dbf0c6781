#include "mfc/mfc.h"

#include "themes/DrawHelper.h"

#include "core/GlobalData.h"
#include "themes/ImageStrip.h"

#include <cmath>
#include <cstdlib>

namespace
{
BYTE RoundedChannel(double dValue)
{
    const double d = dValue * 255.0 + 0.5;
    return static_cast<BYTE>(d < 0.0 ? 0.0 : (d > 255.0 ? 255.0 : d));
}
// The channels of a colour as fractions of 255, with their largest and smallest value.
struct CUnitRgb
{
    double r, g, b, dMax, dMin;
};

CUnitRgb ToUnitRgb(COLORREF clr)
{
    const double dByte = 1.0 / 255.0;
    const double r = GetRValue(clr) * dByte;
    const double g = GetGValue(clr) * dByte;
    const double b = GetBValue(clr) * dByte;
    return {r, g, b, std::fmax(r, std::fmax(g, b)), std::fmin(r, std::fmin(g, b))};
}
}  // namespace

COLORREF AFXAPI CKVXPDrawHelper::InvertColor(COLORREF clr)
{
    return RGB(255 - GetRValue(clr), 255 - GetGValue(clr), 255 - GetBValue(clr));
}

void AFXAPI CKVXPDrawHelper::RgbToHls(COLORREF clr, double* pH, double* pS, double* pL)
{
    const auto [r, g, b, dMax, dMin] = ToUnitRgb(clr);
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

namespace
{
BYTE ClampChannel(double dValue)
{
    return static_cast<BYTE>(dValue < 0.0 ? 0.0 : (dValue > 255.0 ? 255.0 : dValue));
}

BYTE ClampChannel(int nValue)
{
    return static_cast<BYTE>(nValue < 0 ? 0 : (nValue > 255 ? 255 : nValue));
}
}  // namespace

COLORREF AFXAPI CKVXPDrawHelper::ScaleColor(COLORREF clr, int nPercent)
{
    return RGB(ClampChannel(nPercent * GetRValue(clr) / 100), ClampChannel(nPercent * GetGValue(clr) / 100),
               ClampChannel(nPercent * GetBValue(clr) / 100));
}

COLORREF AFXAPI CKVXPDrawHelper::ScaleColorChannels(COLORREF clr, double dRed, double dGreen, double dBlue)
{
    auto scale = [](BYTE byChannel, double dFactor) {
        const double dValue = byChannel == 0 && dFactor > 1.0 ? (dFactor - 1.0) * 255.0 : byChannel * dFactor;
        return ClampChannel(dValue + 0.5);
    };
    return RGB(scale(GetRValue(clr), dRed), scale(GetGValue(clr), dGreen), scale(GetBValue(clr), dBlue));
}

COLORREF AFXAPI CKVXPDrawHelper::MixColorsByPercent(COLORREF clr1, COLORREF clr2, int nPercent1)
{
    auto mix = [nPercent1](int c1, int c2) { return ClampChannel((nPercent1 * c1 + (100 - nPercent1) * c2) / 100); };
    return RGB(mix(GetRValue(clr1), GetRValue(clr2)), mix(GetGValue(clr1), GetGValue(clr2)),
               mix(GetBValue(clr1), GetBValue(clr2)));
}

COLORREF AFXAPI CKVXPDrawHelper::InterpolateColor(COLORREF clrFrom, COLORREF clrTo, double t)
{
    auto step = [t](int c1, int c2) { return ClampChannel(c1 + t * (c2 - c1)); };
    return RGB(step(GetRValue(clrFrom), GetRValue(clrTo)), step(GetGValue(clrFrom), GetGValue(clrTo)),
               step(GetBValue(clrFrom), GetBValue(clrTo)));
}

COLORREF AFXAPI CKVXPDrawHelper::BlendColorsWeighted(COLORREF clr1, COLORREF clr2, double dLightness, int nWeight1,
                                                     int nWeight2)
{
    const int nTotal = nWeight1 + nWeight2;
    if (nTotal == 0)
        return RGB(0, 0, 0);
    auto average = [=](int c1, int c2) { return ClampChannel((nWeight1 * c1 + nWeight2 * c2) / nTotal); };
    const COLORREF clrAverage = RGB(average(GetRValue(clr1), GetRValue(clr2)),
                                    average(GetGValue(clr1), GetGValue(clr2)),
                                    average(GetBValue(clr1), GetBValue(clr2)));
    double Ha = 0.0, Sa = 0.0, Va = 0.0, H2 = 0.0, S2 = 0.0, V2 = 0.0;
    RgbToHsv(clrAverage, &Ha, &Sa, &Va);
    RgbToHsv(clr2, &H2, &S2, &V2);
    COLORREF clrBlend = HsvToRgb(Ha, (nWeight2 * S2 + nWeight1 * Sa) / nTotal, V2);
    if (dLightness != 1.0)
    {
        double H = 0.0, S = 0.0, L = 0.0;
        RgbToHls(clrBlend, &H, &S, &L);
        clrBlend = HlsToRgb(H, std::fmin(L * dLightness, 1.0), S);
    }
    return clrBlend;
}

int AFXAPI CKVXPDrawHelper::HueToChannelDegrees(double m1, double m2, double h)
{
    if (h > 360.0)
        h -= 360.0;
    else if (h < 0.0)
        h += 360.0;
    double dValue = m1;
    if (h < 60.0)
        dValue = m1 + (m2 - m1) * h / 60.0;
    else if (h < 180.0)
        dValue = m2;
    else if (h < 240.0)
        dValue = m1 + (m2 - m1) * (240.0 - h) / 60.0;
    return RoundedChannel(dValue);
}

COLORREF AFXAPI CKVXPDrawHelper::HlsToRgbDegrees(double H, double L, double S)
{
    if (S == 0.0)
    {
        const BYTE byGrey = ClampChannel(L * 255.0);
        return RGB(byGrey, byGrey, byGrey);
    }
    const double m2 = L <= 0.5 ? L * (1.0 + S) : L + S - L * S;
    const double m1 = 2.0 * L - m2;
    return RGB(HueToChannelDegrees(m1, m2, H + 120.0), HueToChannelDegrees(m1, m2, H),
               HueToChannelDegrees(m1, m2, H - 120.0));
}

void AFXAPI CKVXPDrawHelper::RgbToHsv(COLORREF clr, double* pH, double* pS, double* pV)
{
    const auto [r, g, b, dMax, dMin] = ToUnitRgb(clr);
    *pV = dMax;
    if (dMax == 0.0)
    {
        *pS = 0.0;
        *pH = -1.0;
        return;
    }
    const double dDelta = dMax - dMin;
    *pS = dDelta / dMax;
    double dSextant = 1.0;
    if (dDelta != 0.0)
    {
        if (r == dMax)
            dSextant = (g - b) / dDelta;
        else if (g != dMax)
            dSextant = 4.0 + (r - g) / dDelta;
        else
            dSextant = 2.0 + (b - r) / dDelta;
    }
    double H = dSextant * 60.0;
    if (H < 0.0)
        H += 360.0;
    else if (H > 360.0)
        H -= 360.0;
    *pH = H;
}

COLORREF AFXAPI CKVXPDrawHelper::HsvToRgb(double H, double S, double V)
{
    if (S == 0.0)
        return RGB(RoundedChannel(V), RoundedChannel(V), RoundedChannel(V));
    const double h = H / 60.0;
    const double i = std::floor(h);
    const double f = h - i;
    const double p = V * (1.0 - S);
    const double q = V * (1.0 - S * f);
    const double t = V * (1.0 - S * (1.0 - f));
    double r = V, g = p, b = q;
    if (i == 0.0)
        r = V, g = t, b = p;
    else if (i == 1.0)
        r = q, g = V, b = p;
    else if (i == 2.0)
        r = p, g = V, b = t;
    else if (i == 3.0)
        r = p, g = q, b = V;
    else if (i == 4.0)
        r = t, g = p, b = V;
    return RGB(RoundedChannel(r), RoundedChannel(g), RoundedChannel(b));
}

COLORREF AFXAPI CKVXPDrawHelper::GetShadedColor(COLORREF clr, BOOL bDarkenDark)
{
    if (clr == static_cast<COLORREF>(-1))
        return clr;
    if (IsDarkColor(clr))
        return bDarkenDark ? DarkenColor(clr, 0.1, FALSE) : LightenColor(clr, 0.1, FALSE);
    if (IsVeryLightColor(clr))
        return DarkenColor(clr, 0.025, FALSE);
    return LightenColor(clr, 0.1, FALSE);
}

COLORREF AFXAPI CKVXPDrawHelper::GrayForBackground(COLORREF clrBack, COLORREF clrOther, double dLevel)
{
    const BOOL bDarkBack = IsDarkColor(clrBack);
    if (clrOther != static_cast<COLORREF>(-1) && IsDarkColor(clrOther) != bDarkBack)
        return static_cast<COLORREF>(-1);
    const int nLevel = dLevel > 0.0 && dLevel < 1.0 ? static_cast<int>(dLevel * 255.0) : 255;
    const int nGrey = bDarkBack ? nLevel : 255 - nLevel;
    return RGB(nGrey, nGrey, nGrey);
}

BOOL AFXAPI CKVXPDrawHelper::AreColorsClose(COLORREF clr1, COLORREF clr2, double dTolerance)
{
    const int nLimit = static_cast<int>(dTolerance * 255.0);
    return std::abs(GetRValue(clr1) - GetRValue(clr2)) <= nLimit &&
           std::abs(GetGValue(clr1) - GetGValue(clr2)) <= nLimit &&
           std::abs(GetBValue(clr1) - GetBValue(clr2)) <= nLimit;
}

namespace
{
HBITMAP CreateDibSection(const CSize& size, WORD nBitCount, DWORD dwImageSize, LPVOID* ppBits)
{
    if (ppBits != nullptr)
        *ppBits = nullptr;
    if (size.cx <= 0 || size.cy == 0)
        return nullptr;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = size.cx;
    info.bmiHeader.biHeight = size.cy;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = nBitCount;
    info.bmiHeader.biCompression = BI_RGB;
    info.bmiHeader.biSizeImage = dwImageSize;
    LPVOID pBits = nullptr;
    HBITMAP hbmp = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pBits, nullptr, 0);
    if (hbmp != nullptr && ppBits != nullptr)
        *ppBits = pBits;
    return hbmp;
}
}  // namespace

HBITMAP AFXAPI CKVXPDrawHelper::CreateDib32(const CSize& size, LPVOID* ppBits)
{
    const DWORD dwPixels = static_cast<DWORD>(size.cx) * static_cast<DWORD>(size.cy < 0 ? -size.cy : size.cy);
    return CreateDibSection(size, 32, dwPixels, ppBits);
}

HBITMAP AFXAPI CKVXPDrawHelper::CreateDib24(const CSize& size, LPVOID* ppBits)
{
    return CreateDibSection(size, 24, 0, ppBits);
}

void AFXAPI CKVXPDrawHelper::AlphaBlendOrCopy(CDC* pDCDest, const CRect& rectDest, CDC* pDCSrc, const CRect& rectSrc,
                                              BYTE nAlpha)
{
    const HDC hdcDest = AfxGetSafeHdc(pDCDest);
    const HDC hdcSrc = AfxGetSafeHdc(pDCSrc);
    if (CKVXPImageStrip::s_pfnAlphaBlend != nullptr && !GetGlobalData()->m_bIsWin9x)
    {
        const BLENDFUNCTION blend{AC_SRC_OVER, 0, nAlpha, AC_SRC_ALPHA};
        CKVXPImageStrip::s_pfnAlphaBlend(hdcDest, rectDest.left, rectDest.top, rectDest.Width(), rectDest.Height(),
                                         hdcSrc, rectSrc.left, rectSrc.top, rectSrc.Width(), rectSrc.Height(), blend);
        return;
    }
    if (rectDest.Size() == rectSrc.Size())
        ::BitBlt(hdcDest, rectDest.left, rectDest.top, rectDest.Width(), rectDest.Height(), hdcSrc, rectSrc.left,
                 rectSrc.top, SRCCOPY);
    else
        ::StretchBlt(hdcDest, rectDest.left, rectDest.top, rectDest.Width(), rectDest.Height(), hdcSrc,
                     rectSrc.left, rectSrc.top, rectSrc.Width(), rectSrc.Height(), SRCCOPY);
}

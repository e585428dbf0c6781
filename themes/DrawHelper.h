// Colour arithmetic shared by the visual managers and the controls: pure functions of their arguments.
#pragma once
#include "mfc/mfc.h"

class CKVXPDrawHelper
{
public:
    // Perceived brightness, 0..255.
    static int AFXAPI GetLuminance(COLORREF clr);
    // A colour with luminance 143 to 178 is neither dark nor light.
    static BOOL AFXAPI IsDarkColor(COLORREF clr) { return GetLuminance(clr) < 143; }
    static BOOL AFXAPI IsLightColor(COLORREF clr) { return GetLuminance(clr) > 178; }
    static BOOL AFXAPI IsVeryLightColor(COLORREF clr) { return GetLuminance(clr) >= 230; }

    CKVXPDrawHelper() = delete;
};

#include "mfc/mfc.h"

#include "themes/flat/VisualManagerVS2026.h"

#include "themes/DrawHelper.h"

int CKVXPVisualManagerVS2026::Theme = 0;

IMPLEMENT_DYNCREATE(CKVXPVisualManagerVS2026, CKVXPVisualManager2022)

namespace
{
constexpr int kSpecialTheme = 13;

struct ThemeColors
{
    COLORREF clrBase;
    COLORREF clrAccent;
};

// Light, Dark, Juicy Plum, Cool Breeze, Icy Mint, Moonlight Glow, Spicy Red, Mango Paradise, Mystical Forest,
// Cool Slate, Bubblegum, Sunny Day, Silky Pink.
constexpr ThemeColors kThemes[] = {
    {RGB(238, 238, 238), RGB(86, 73, 176)},
    {RGB(28, 28, 28), RGB(154, 142, 239)},
    {RGB(69, 35, 114), RGB(211, 193, 236)},
    {RGB(167, 198, 219), RGB(30, 57, 74)},
    {RGB(202, 224, 228), RGB(50, 91, 99)},
    {RGB(15, 43, 72), RGB(137, 182, 230)},
    {RGB(106, 13, 18), RGB(242, 156, 162)},
    {RGB(241, 203, 160), RGB(105, 61, 15)},
    {RGB(20, 62, 29), RGB(143, 219, 159)},
    {RGB(43, 52, 65), RGB(181, 192, 206)},
    {RGB(249, 188, 211), RGB(143, 12, 62)},
    {RGB(237, 225, 186), RGB(113, 92, 29)},
    {RGB(240, 227, 225), RGB(122, 69, 61)},
};
}  // namespace

CKVXPVisualManagerVS2026::CKVXPVisualManagerVS2026(BOOL bTemporary) : CKVXPVisualManager2022(bTemporary)
{
}

void AFXAPI CKVXPVisualManagerVS2026::SetTheme(int nTheme)
{
    Theme = nTheme;
    // Dark themes run the Black scheme underneath, light ones the White scheme.
    CKVXPVisualManager2016::SetStyle(IsThemeBaseDark() ? Office2016_Black : Office2016_White);
}

COLORREF AFXAPI CKVXPVisualManagerVS2026::GetThemeBaseColor()
{
    if (Theme >= 0 && Theme < static_cast<int>(std::size(kThemes)))
        return kThemes[Theme].clrBase;
    if (Theme == kSpecialTheme)
        return RGB(255, 255, 255);
    return static_cast<COLORREF>(-1);
}

BOOL AFXAPI CKVXPVisualManagerVS2026::IsThemeBaseDark()
{
    const COLORREF clrBase = GetThemeBaseColor();
    return clrBase != static_cast<COLORREF>(-1) && CKVXPDrawHelper::IsDarkColor(clrBase);
}

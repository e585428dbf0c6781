// The Visual Studio 2026 look: every colour derives from one of thirteen themes, each a base and an accent colour.
#pragma once
#include "mfc/mfc.h"

#include "themes/flat/VisualManager2022.h"

class CKVXPVisualManagerVS2026 : public CKVXPVisualManager2022
{
    DECLARE_DYNCREATE(CKVXPVisualManagerVS2026)
public:
    explicit CKVXPVisualManagerVS2026(BOOL bTemporary = FALSE);

    // 0-12 the named themes, 13 a white theme with a red accent, anything else no theme.
    static void AFXAPI SetTheme(int nTheme);
    // (COLORREF)-1 when Theme selects no theme.
    static COLORREF AFXAPI GetThemeBaseColor();
    static BOOL AFXAPI IsThemeBaseDark();

    static int Theme;
};

#include "mfc/mfc.h"

#include "themes/flat/VisualManager2016.h"

int CKVXPVisualManager2016::Style = CKVXPVisualManager2016::Office2016_Colorful;

IMPLEMENT_DYNCREATE(CKVXPVisualManager2016, CKVXPVisualManager2013)

CKVXPVisualManager2016::CKVXPVisualManager2016(BOOL bTemporary) : CKVXPVisualManager2013(bTemporary)
{
    // Unlike the setter, a manager created in Dark Gray runs over the White palette.
    if (!bTemporary)
    {
        const BOOL bBlack = CKVXPVisualManager2016::Style == Office2016_Black;
        CKVXPVisualManager2013::Style = bBlack ? Office2013_DarkGray : Office2013_White;
        CKVXPVisualManagerVS2012::Style = bBlack ? VS2012_Dark : VS2012_Light;
    }
}

void AFXAPI CKVXPVisualManager2016::SetStyle(int nStyle)
{
    CKVXPVisualManager2016::Style = nStyle;
    // Plain stores: the family setter's refresh and redraw are not wanted here.
    const BOOL bBlack = nStyle == Office2016_Black;
    CKVXPVisualManagerVS2012::Style = bBlack ? VS2012_Dark : VS2012_Light;
    CKVXPVisualManager2013::Style = bBlack ? Office2013_DarkGray : Office2013_White;
    const BOOL bDarkPalette = nStyle == Office2016_DarkGray || nStyle == Office2016_Black;
    CKVXPVisualManager2013::SetStyle(bDarkPalette ? Office2013_DarkGray : Office2013_White);
}

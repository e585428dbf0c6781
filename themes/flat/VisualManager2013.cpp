#include "mfc/mfc.h"

#include "themes/flat/VisualManager2013.h"

int CKVXPVisualManager2013::Style = CKVXPVisualManager2013::Office2013_White;

IMPLEMENT_DYNCREATE(CKVXPVisualManager2013, CKVXPVisualManagerVS2012)

CKVXPVisualManager2013::CKVXPVisualManager2013(BOOL bTemporary) : CKVXPVisualManagerVS2012(bTemporary)
{
    // The inherited rules that test the family style must take their light branch in every Office scheme.
    if (!bTemporary)
        CKVXPVisualManagerVS2012::Style = VS2012_Light;
}

void AFXAPI CKVXPVisualManager2013::SetStyle(int nStyle)
{
    CKVXPVisualManager2013::Style = nStyle;
    CKVXPVisualManager* pManager = GetCurrent();
    if (pManager->IsKindOf(RUNTIME_CLASS(CKVXPVisualManager2013)))
        pManager->RefreshSystemColors();
}

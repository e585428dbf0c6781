#include "mfc/mfc.h"

#include "themes/flat/VisualManagerVS2012.h"

int CKVXPVisualManagerVS2012::Style = CKVXPVisualManagerVS2012::VS2012_Light;

IMPLEMENT_DYNCREATE(CKVXPVisualManagerVS2012, CKVXPVisualManagerVS2010)

CKVXPVisualManagerVS2012::CKVXPVisualManagerVS2012(BOOL bTemporary) : CKVXPVisualManagerVS2010(bTemporary)
{
}

void AFXAPI CKVXPVisualManagerVS2012::SetStyle(int nStyle)
{
    Style = nStyle;
    CKVXPVisualManager* pManager = GetCurrent();
    if (pManager->IsKindOf(RUNTIME_CLASS(CKVXPVisualManagerVS2012)))
    {
        pManager->RefreshSystemColors();
        RedrawAll(FALSE);
    }
}

#include "mfc/mfc.h"

#include "themes/flat/VisualManagerVS2019.h"

IMPLEMENT_DYNCREATE(CKVXPVisualManagerVS2019, CKVXPVisualManagerVS2013)

CKVXPVisualManagerVS2019::CKVXPVisualManagerVS2019(BOOL bTemporary) : CKVXPVisualManagerVS2013(bTemporary)
{
}

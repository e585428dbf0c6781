#include "mfc/mfc.h"

#include "themes/flat/VisualManagerVS2022.h"

IMPLEMENT_DYNCREATE(CKVXPVisualManagerVS2022, CKVXPVisualManagerVS2019)

CKVXPVisualManagerVS2022::CKVXPVisualManagerVS2022(BOOL bTemporary) : CKVXPVisualManagerVS2019(bTemporary)
{
}

#include "mfc/mfc.h"

#include "themes/classic/VisualManagerVS2010.h"

IMPLEMENT_DYNCREATE(CKVXPVisualManagerVS2010, CKVXPVisualManagerVS2008)

CKVXPVisualManagerVS2010::CKVXPVisualManagerVS2010(BOOL bTemporary) : CKVXPVisualManagerVS2008(bTemporary)
{
}

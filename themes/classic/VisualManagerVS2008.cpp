#include "mfc/mfc.h"

#include "themes/classic/VisualManagerVS2008.h"

IMPLEMENT_DYNCREATE(CKVXPVisualManagerVS2008, CKVXPVisualManagerVS2005)

CKVXPVisualManagerVS2008::CKVXPVisualManagerVS2008(BOOL bTemporary) : CKVXPVisualManagerVS2005(bTemporary)
{
}

#include "mfc/mfc.h"

#include "themes/classic/VisualManagerVS2005.h"

IMPLEMENT_DYNCREATE(CKVXPVisualManagerVS2005, CKVXPVisualManager2003)

CKVXPVisualManagerVS2005::CKVXPVisualManagerVS2005(BOOL bTemporary) : CKVXPVisualManager2003(bTemporary)
{
}

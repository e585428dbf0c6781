#include "mfc/mfc.h"

#include "themes/flat/VisualManagerVS2013.h"

IMPLEMENT_DYNCREATE(CKVXPVisualManagerVS2013, CKVXPVisualManagerVS2012)

CKVXPVisualManagerVS2013::CKVXPVisualManagerVS2013(BOOL bTemporary) : CKVXPVisualManagerVS2012(bTemporary)
{
}

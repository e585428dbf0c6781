#include "mfc/mfc.h"

#include "themes/classic/VisualManagerXP.h"

IMPLEMENT_DYNCREATE(CKVXPVisualManagerXP, CKVXPVisualManager)

CKVXPVisualManagerXP::CKVXPVisualManagerXP(BOOL bTemporary) : CKVXPVisualManager(bTemporary)
{
}

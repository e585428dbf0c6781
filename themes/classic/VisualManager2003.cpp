#include "mfc/mfc.h"

#include "themes/classic/VisualManager2003.h"

IMPLEMENT_DYNCREATE(CKVXPVisualManager2003, CKVXPVisualManagerXP)

CKVXPVisualManager2003::CKVXPVisualManager2003(BOOL bTemporary) : CKVXPVisualManagerXP(bTemporary)
{
}

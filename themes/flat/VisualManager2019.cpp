#include "mfc/mfc.h"

#include "themes/flat/VisualManager2019.h"

IMPLEMENT_DYNCREATE(CKVXPVisualManager2019, CKVXPVisualManager2016)

CKVXPVisualManager2019::CKVXPVisualManager2019(BOOL bTemporary) : CKVXPVisualManager2016(bTemporary)
{
}

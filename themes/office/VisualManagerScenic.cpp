#include "mfc/mfc.h"

#include "themes/office/VisualManagerScenic.h"

IMPLEMENT_DYNCREATE(CKVXPVisualManagerScenic, CKVXPWinXPVisualManager)

CKVXPVisualManagerScenic::CKVXPVisualManagerScenic(BOOL bTemporary) : CKVXPWinXPVisualManager(bTemporary)
{
}

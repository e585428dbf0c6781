#include "mfc/mfc.h"

#include "themes/office/VisualManagerNoctra.h"

IMPLEMENT_DYNCREATE(CKVXPVisualManagerNoctra, CKVXPVisualManager2007)

CKVXPVisualManagerNoctra::CKVXPVisualManagerNoctra(BOOL bTemporary) : CKVXPVisualManager2007(bTemporary)
{
}

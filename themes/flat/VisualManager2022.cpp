#include "mfc/mfc.h"

#include "themes/flat/VisualManager2022.h"

IMPLEMENT_DYNCREATE(CKVXPVisualManager2022, CKVXPVisualManager2019)

CKVXPVisualManager2022::CKVXPVisualManager2022(BOOL bTemporary) : CKVXPVisualManager2019(bTemporary)
{
}

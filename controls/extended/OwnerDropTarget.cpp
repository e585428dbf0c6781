#include "mfc/mfc.h"

#include "controls/extended/OwnerDropTarget.h"

IMPLEMENT_DYNAMIC(CKVXPOwnerDropTarget, COleDropTarget)

BOOL CKVXPOwnerDropTarget::Register(CWnd* pOwner)
{
    m_pOwner = pOwner;
    return COleDropTarget::Register(pOwner);
}

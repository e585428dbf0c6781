// An OLE drop target that knows the window it serves; the window answers the drag through its own operations.
#pragma once
#include "mfc/mfc.h"

class CKVXPOwnerDropTarget : public COleDropTarget
{
    DECLARE_DYNAMIC(CKVXPOwnerDropTarget)
public:
    CKVXPOwnerDropTarget() = default;
    ~CKVXPOwnerDropTarget() override = default;

    // Stores the owner and registers the target for it.
    BOOL Register(CWnd* pOwner);
    CWnd* GetOwner() const { return m_pOwner; }

protected:
    CWnd* m_pOwner = nullptr;
};

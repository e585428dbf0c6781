#include "toolbars/ToolBar.h"

IMPLEMENT_DYNCREATE(CKVXPToolBar, CKVXPBaseToolBar)

BOOL CKVXPToolBar::s_bCustomizeMode = FALSE;
COLORREF CKVXPToolBar::s_clrTextPressed = static_cast<COLORREF>(-1);

namespace
{
CObList& AllToolbars()
{
    static CObList s_lstToolbars(10);
    return s_lstToolbars;
}
} // namespace

BEGIN_MESSAGE_MAP(CKVXPToolBar, CKVXPBaseToolBar)
    ON_WM_CREATE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CKVXPToolBar::CKVXPToolBar() = default;

CKVXPToolBar::~CKVXPToolBar() = default;

const CObList& AFXAPI CKVXPToolBar::GetAllToolbars()
{
    return AllToolbars();
}

int CKVXPToolBar::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CKVXPBaseToolBar::OnCreate(lpCreateStruct) == -1)
        return -1;
    AllToolbars().AddTail(this);
    return 0;
}

void CKVXPToolBar::OnDestroy()
{
    CKVXPBaseToolBar::OnDestroy();
    CObList& lstToolbars = AllToolbars();
    if (POSITION pos = lstToolbars.Find(this); pos != nullptr)
        lstToolbars.RemoveAt(pos);
}

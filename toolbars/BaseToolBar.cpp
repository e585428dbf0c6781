#include "toolbars/BaseToolBar.h"

IMPLEMENT_DYNCREATE(CKVXPBaseToolBar, CKVXPControlBar)

CKVXPBaseToolBar::CKVXPBaseToolBar() = default;

CKVXPBaseToolBar::~CKVXPBaseToolBar() = default;

void CKVXPBaseToolBar::OnAfterChangeSize(int /*nDelta*/)
{
    if (GetSafeHwnd() == nullptr)
        return;
    CRect rectClient;
    GetClientRect(rectClient);
    // Buttons are laid out along the width: a height-only change leaves the painted content valid.
    if (rectClient.Width() != m_rectLayout.Width())
    {
        InvalidateRect(nullptr, TRUE);
        UpdateWindow();
    }
}

// The thin base of every bar made of toolbar buttons, by which docking, looks and customization recognise them.
#pragma once
#include "docking/ControlBar.h"

class CKVXPBaseToolBar : public CKVXPControlBar
{
    DECLARE_DYNCREATE(CKVXPBaseToolBar)
public:
    CKVXPBaseToolBar();
    ~CKVXPBaseToolBar() override;

    // A resize by delta that changed the width repaints the whole bar at once.
    void OnAfterChangeSize(int nDelta) override;
};

// The Scenic ribbon look over the Windows theme look; its skin comes from a style resource the application supplies.
#pragma once
#include "mfc/mfc.h"

#include "themes/classic/WinXPVisualManager.h"

class CKVXPVisualManagerScenic : public CKVXPWinXPVisualManager
{
    DECLARE_DYNCREATE(CKVXPVisualManagerScenic)
public:
    explicit CKVXPVisualManagerScenic(BOOL bTemporary = FALSE);
};

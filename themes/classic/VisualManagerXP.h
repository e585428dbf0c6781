// The Office XP look: flat bars and menus with a highlight frame.
#pragma once
#include "mfc/mfc.h"

#include "themes/VisualManager.h"

class CKVXPVisualManagerXP : public CKVXPVisualManager
{
    DECLARE_DYNCREATE(CKVXPVisualManagerXP)
public:
    explicit CKVXPVisualManagerXP(BOOL bTemporary = FALSE);
};

// The Office 2003 look: gradient bars in the system's colour scheme.
#pragma once
#include "mfc/mfc.h"

#include "themes/classic/VisualManagerXP.h"

class CKVXPVisualManager2003 : public CKVXPVisualManagerXP
{
    DECLARE_DYNCREATE(CKVXPVisualManager2003)
public:
    explicit CKVXPVisualManager2003(BOOL bTemporary = FALSE);
};

// The Visual Studio 2005 look.
#pragma once
#include "mfc/mfc.h"

#include "themes/classic/VisualManager2003.h"

class CKVXPVisualManagerVS2005 : public CKVXPVisualManager2003
{
    DECLARE_DYNCREATE(CKVXPVisualManagerVS2005)
public:
    explicit CKVXPVisualManagerVS2005(BOOL bTemporary = FALSE);
};

// The Visual Studio 2008 look.
#pragma once
#include "mfc/mfc.h"

#include "themes/classic/VisualManagerVS2005.h"

class CKVXPVisualManagerVS2008 : public CKVXPVisualManagerVS2005
{
    DECLARE_DYNCREATE(CKVXPVisualManagerVS2008)
public:
    explicit CKVXPVisualManagerVS2008(BOOL bTemporary = FALSE);
};

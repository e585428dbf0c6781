// The Visual Studio 2010 look.
#pragma once
#include "mfc/mfc.h"

#include "themes/classic/VisualManagerVS2008.h"

class CKVXPVisualManagerVS2010 : public CKVXPVisualManagerVS2008
{
    DECLARE_DYNCREATE(CKVXPVisualManagerVS2010)
public:
    explicit CKVXPVisualManagerVS2010(BOOL bTemporary = FALSE);
};

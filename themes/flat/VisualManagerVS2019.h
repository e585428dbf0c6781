// The Visual Studio 2019 look, in the style chosen for the Visual Studio 2012 family.
#pragma once
#include "mfc/mfc.h"

#include "themes/flat/VisualManagerVS2013.h"

class CKVXPVisualManagerVS2019 : public CKVXPVisualManagerVS2013
{
    DECLARE_DYNCREATE(CKVXPVisualManagerVS2019)
public:
    explicit CKVXPVisualManagerVS2019(BOOL bTemporary = FALSE);
};

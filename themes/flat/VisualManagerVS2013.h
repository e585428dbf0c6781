// The Visual Studio 2013 look, in the style chosen for the Visual Studio 2012 family.
#pragma once
#include "mfc/mfc.h"

#include "themes/flat/VisualManagerVS2012.h"

class CKVXPVisualManagerVS2013 : public CKVXPVisualManagerVS2012
{
    DECLARE_DYNCREATE(CKVXPVisualManagerVS2013)
public:
    explicit CKVXPVisualManagerVS2013(BOOL bTemporary = FALSE);
};

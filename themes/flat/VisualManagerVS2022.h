// The Visual Studio 2022 look, in the style chosen for the Visual Studio 2012 family.
#pragma once
#include "mfc/mfc.h"

#include "themes/flat/VisualManagerVS2019.h"

class CKVXPVisualManagerVS2022 : public CKVXPVisualManagerVS2019
{
    DECLARE_DYNCREATE(CKVXPVisualManagerVS2022)
public:
    explicit CKVXPVisualManagerVS2022(BOOL bTemporary = FALSE);
};

// The Office 2019 look, in the scheme chosen for Office 2016.
#pragma once
#include "mfc/mfc.h"

#include "themes/flat/VisualManager2016.h"

class CKVXPVisualManager2019 : public CKVXPVisualManager2016
{
    DECLARE_DYNCREATE(CKVXPVisualManager2019)
public:
    explicit CKVXPVisualManager2019(BOOL bTemporary = FALSE);
};

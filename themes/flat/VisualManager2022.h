// The Office 2022 look with rounded elements, in the scheme chosen for Office 2016.
#pragma once
#include "mfc/mfc.h"

#include "themes/flat/VisualManager2019.h"

class CKVXPVisualManager2022 : public CKVXPVisualManager2019
{
    DECLARE_DYNCREATE(CKVXPVisualManager2022)
public:
    explicit CKVXPVisualManager2022(BOOL bTemporary = FALSE);
};

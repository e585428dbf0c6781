// The dark Noctra look, drawn by the Office 2007 machinery from its own style document.
#pragma once
#include "mfc/mfc.h"

#include "themes/office/VisualManager2007.h"

class CKVXPVisualManagerNoctra : public CKVXPVisualManager2007
{
    DECLARE_DYNCREATE(CKVXPVisualManagerNoctra)
public:
    explicit CKVXPVisualManagerNoctra(BOOL bTemporary = FALSE);
};

// The flat Office 2013 look in one of its three schemes.
#pragma once
#include "mfc/mfc.h"

#include "themes/flat/VisualManagerVS2012.h"

class CKVXPVisualManager2013 : public CKVXPVisualManagerVS2012
{
    DECLARE_DYNCREATE(CKVXPVisualManager2013)
public:
    explicit CKVXPVisualManager2013(BOOL bTemporary = FALSE);

    enum
    {
        Office2013_White = 0,
        Office2013_LightGray = 1,
        Office2013_DarkGray = 2
    };
    // Refreshes the current manager's colours when it is of this line; the redraw is left to the switch.
    static void AFXAPI SetStyle(int nStyle);
    static int Style;
};

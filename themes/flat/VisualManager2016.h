// The Office 2016 look; its scheme also chooses the Office 2013 palette and the family style underneath.
#pragma once
#include "mfc/mfc.h"

#include "themes/flat/VisualManager2013.h"

class CKVXPVisualManager2016 : public CKVXPVisualManager2013
{
    DECLARE_DYNCREATE(CKVXPVisualManager2016)
public:
    explicit CKVXPVisualManager2016(BOOL bTemporary = FALSE);

    enum
    {
        Office2016_Colorful = 0,
        Office2016_DarkGray = 1,
        Office2016_White = 2,
        Office2016_Black = 3
    };
    static void AFXAPI SetStyle(int nStyle);
    static int Style;
};

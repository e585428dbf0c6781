// The flat Visual Studio 2012 look and the styles shared by its family and by the Office 2013-2022 looks.
#pragma once
#include "mfc/mfc.h"

#include "themes/classic/VisualManagerVS2010.h"

class CKVXPVisualManagerVS2012 : public CKVXPVisualManagerVS2010
{
    DECLARE_DYNCREATE(CKVXPVisualManagerVS2012)
public:
    explicit CKVXPVisualManagerVS2012(BOOL bTemporary = FALSE);

    enum
    {
        VS2012_Light = 0,
        VS2012_Dark = 1,
        VS2012_Blue = 2
    };
    // Restyles the current manager at once when it belongs to the family.
    static void AFXAPI SetStyle(int nStyle);
    static int Style;
};

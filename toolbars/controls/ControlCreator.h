// The one operation by which a control that can stand in for a dialog item (the calendar, the colour bar, the
// calculator, the date/time list) creates its window, so the code that places it need not know its class.
#pragma once
#include "mfc/mfc.h"

class CKVXPControlCreator
{
public:
    virtual ~CKVXPControlCreator() = default;

    // The control's window, or NULL when it could not be created; only the colour bar reads the palette.
    virtual CWnd* CreateControl(CWnd* pParent, UINT nID, DWORD dwStyle, const CRect& rect, CPalette* pPalette) = 0;
};

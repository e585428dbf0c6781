// The look of the running Windows theme, drawn through the theme classes of the system.
#pragma once
#include "mfc/mfc.h"

#include "themes/classic/VisualManagerXP.h"

class CKVXPWinXPVisualManager : public CKVXPVisualManagerXP
{
    DECLARE_DYNCREATE(CKVXPWinXPVisualManager)
public:
    explicit CKVXPWinXPVisualManager(BOOL bTemporary = FALSE);

    // Tab windows, their tab areas and page frames drawn with the TAB theme class.
    static BOOL ThemedTabs;
    // Dialogs, property pages and message boxes take the window colour of the WINDOW theme class.
    static BOOL UseWindowColorDialogs;
};

// The auto-complete candidates of the themed edit.
#pragma once

#include "mfc/mfc.h"

// Sent to the edit's owner (or parent) to fill the candidates for the current text: wParam the edit's control id,
// lParam the CStringList* to add them to. The answer is ignored.
extern const UINT KVXM_EDIT_ON_FILL_AUTOCOMPLETE_LIST;

// The registered messages that dialogs send to the library's buttons and static controls, and the redraw with
// which a control shows a change at once.
#pragma once

#include "mfc/mfc.h"

// Announced by the owners of these messages; registering again by name yields the same id.
inline const UINT s_msgSetBackstageMode = ::RegisterWindowMessageW(L"KVXM_ONSETCONTROBACKSTAGEMMODE");
inline const UINT s_msgChangeUnderline = ::RegisterWindowMessageW(L"KVXM_ONCHANGEUNDERLINE");
inline const UINT s_msgEnableTranslation = ::RegisterWindowMessageW(L"KVXM_ENABLECONTROLTRANSLATION");

constexpr UINT kRedrawNow = RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW;

#include "mfc/mfc.h"

#include "themes/classic/WinXPVisualManager.h"

BOOL CKVXPWinXPVisualManager::ThemedTabs = FALSE;
BOOL CKVXPWinXPVisualManager::UseWindowColorDialogs = TRUE;

IMPLEMENT_DYNCREATE(CKVXPWinXPVisualManager, CKVXPVisualManagerXP)

CKVXPWinXPVisualManager::CKVXPWinXPVisualManager(BOOL bTemporary) : CKVXPVisualManagerXP(bTemporary)
{
}

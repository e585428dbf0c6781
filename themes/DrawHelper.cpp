#include "mfc/mfc.h"

#include "themes/DrawHelper.h"

int AFXAPI CKVXPDrawHelper::GetLuminance(COLORREF clr)
{
    return (GetRValue(clr) * 299 + GetGValue(clr) * 587 + GetBValue(clr) * 114) / 1000;
}

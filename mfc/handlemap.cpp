#include "mfc/mfc.h"

void AFXAPI AfxDeleteTempGdiMaps()
{
    // Only existing maps: a thread that never wrapped a handle has nothing to free.
    if (CHandleMap<CDC>* pMap = afxMapHDC(FALSE))
        pMap->DeleteTemp();
    if (CHandleMap<CGdiObject>* pMap = afxMapHGDIOBJ(FALSE))
        pMap->DeleteTemp();
}

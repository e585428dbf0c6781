// The default answers of the visual manager about toolbar geometry: rounded corners, button margins and the
// corner size of hosted controls. The classic look has none of them; the flat looks override these.
#include "mfc/mfc.h"

#include "themes/VisualManager.h"
#include "core/GlobalData.h"

BOOL CKVXPVisualManager::HasToolbarRoundedCorners(CKVXPToolBar* /*pBar*/)
{
    return FALSE;
}

CSize CKVXPVisualManager::GetToolbarButtonMargins(CKVXPToolBar* /*pBar*/, int& /*nCount*/)
{
    return CSize(0, 0);
}

CSize CKVXPVisualManager::GetControlCornerSize(CWnd* /*pCtrl*/)
{
    return CSize(0, 0);
}

// Floating toolbar borders (dropdownbars).
void CKVXPVisualManager::DrawFloatingToolbarBorder(CDC* pDC, CKVXPBaseToolBar* /*pBar*/, CRect rect,
                                                   CRect /*rectBorderSize*/)
{
    const CKVXPGlobalData* pData = GetGlobalData();
    pDC->Draw3dRect(rect, pData->m_clrBarFace, pData->m_clrBarDkShadow);
    rect.DeflateRect(1, 1);
    pDC->Draw3dRect(rect, pData->m_clrBarHilite, pData->m_clrBarShadow);
    rect.DeflateRect(1, 1);
    pDC->Draw3dRect(rect, pData->m_clrBarFace, pData->m_clrBarFace);
}

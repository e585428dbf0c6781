// The visual manager's dialog backgrounds and the band of buttons at the bottom of a dialog.
#include "themes/VisualManager.h"
#include "core/GlobalData.h"
#include "themes/DrawHelper.h"
#include "themes/GdiScopes.h"

namespace
{
BOOL IsHighContrastOn(const CKVXPGlobalData* pData)
{
    return pData->m_bBlackHighContrast || pData->m_bWhiteHighContrast;
}
} // namespace

BOOL CKVXPVisualManager::FillDialogBackground(CDC* pDC, CWnd* pWnd, CRect rect)
{
    pDC->FillRect(rect, GetDialogBackgroundBrush(pWnd));
    return TRUE;
}

BOOL CKVXPVisualManager::FillDialogClientBackground(CDC* pDC, CWnd* /*pWnd*/, CRect rect)
{
    CKVXPGlobalData* pData = GetGlobalData();
    HBRUSH hBrush = pData->m_brBarFace;
    if (IsHighContrastOn(pData))
        hBrush = pData->m_brWindow;
    else if (UseWhiteDialogBackground())
        hBrush = static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH));
    return ::FillRect(pDC->GetSafeHdc(), rect, hBrush);
}

BOOL CKVXPVisualManager::GetDialogButtonsAreaColors(CWnd* pWnd, COLORREF& clrFill, COLORREF& clrLine)
{
    LOGBRUSH lb{};
    ::GetObjectW(static_cast<HBRUSH>(*GetDialogBackgroundBrush(pWnd)), sizeof(lb), &lb);
    const BOOL bDark = CKVXPDrawHelper::IsDarkColor(lb.lbColor);
    if (bDark)
    {
        clrFill = CKVXPDrawHelper::LightenColor(lb.lbColor, 0.3, FALSE);
        clrLine = CKVXPDrawHelper::LightenColor(lb.lbColor, 0.05, FALSE);
    }
    else
    {
        clrLine = CKVXPDrawHelper::DarkenColor(lb.lbColor, 0.1, FALSE);
        clrFill = CKVXPDrawHelper::DarkenColor(lb.lbColor, 0.05, FALSE);
    }
    return bDark;
}

// The themes sit below the dialogs, so every window is drawn here as a themed dialog without the tint.
void CKVXPVisualManager::DrawDialogButtonsArea(CDC* pDC, CWnd* pDlg, CRect rect)
{
    const CKVXPGlobalData* pData = GetGlobalData();
    if (pData->m_nBitsPerPixel <= 8 || IsHighContrastOn(pData))
        return;
    COLORREF clrFill = pData->m_clrBtnFace;
    COLORREF clrLine = pData->m_clrBtnShadow;
    GetDialogButtonsAreaColors(pDlg, clrFill, clrLine);
    pDC->FillSolidRect(rect, clrFill);
    CKVXPPenScope pen(pDC, clrLine);
    pDC->MoveTo(rect.left, rect.top);
    pDC->LineTo(rect.right, rect.top);
}

BOOL CKVXPVisualManager::CanUseWhiteDialogBackground(CWnd* /*pWnd*/)
{
    return !IsHighContrastOn(GetGlobalData()) && !IsDarkTheme();
}

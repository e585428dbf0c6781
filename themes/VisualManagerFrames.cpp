#include "mfc/mfc.h"

#include "controls/extended/Static.h"
#include "core/GlobalData.h"
#include "core/Utilities.h"
#include "themes/DrawHelper.h"
#include "themes/VisualManager.h"

// The base look paints the non-client area only of frames whose caption a ribbon bar replaces; the library's
// SDI and MDI frame classes that carry such a ribbon join these operations when they exist, so until then the
// base answers as for any other window and the derived looks override the group.

namespace
{
// Windows whose caption a ribbon bar replaces: none until the library's ribbon frames exist.
BOOL HasCaptionRibbon(CWnd* /*pWnd*/)
{
    return FALSE;
}
}  // namespace

BOOL CKVXPVisualManager::UpdateFrameRegion(CWnd* pFrame, int nWidth, int nHeight)
{
    CKVXPGlobalData* pData = GetGlobalData();
    if (pData->IsDwmCompositionEnabled() && IsDwmCompositionEnabled())
        return FALSE;
    HWND hWnd = AfxGetSafeHwnd(pFrame);
    if (hWnd == nullptr || !HasCaptionRibbon(pFrame))
        return FALSE;
    if (::IsZoomed(hWnd))
    {
        ::SetWindowRgn(hWnd, nullptr, FALSE);
        return TRUE;
    }
    // The top corners are rounded, the bottom ones stay square.
    CRgn rgn;
    rgn.CreateRectRgn(0, 0, nWidth, nHeight);
    CRgn rgnPart;
    rgnPart.CreateRectRgn(0, 0, 5, 5);
    rgn.CombineRgn(&rgn, &rgnPart, RGN_XOR);
    rgnPart.DeleteObject();
    rgnPart.CreateEllipticRgn(0, 0, 11, 11);
    rgn.CombineRgn(&rgn, &rgnPart, RGN_OR);
    rgnPart.DeleteObject();
    rgnPart.CreateRectRgn(nWidth - 5, 0, nWidth, 5);
    rgn.CombineRgn(&rgn, &rgnPart, RGN_XOR);
    rgnPart.DeleteObject();
    rgnPart.CreateEllipticRgn(nWidth - 10, 0, nWidth + 1, 11);
    rgn.CombineRgn(&rgn, &rgnPart, RGN_OR);
    ::SetWindowRgn(hWnd, static_cast<HRGN>(rgn.Detach()), TRUE);
    return TRUE;
}

LRESULT CKVXPVisualManager::OnActivateFrame(CWnd* pFrame, BOOL bActive)
{
    if (!IsNcOwnerDrawWindow(pFrame))
        return 0;
    return SetWindowActiveState(pFrame, pFrame->IsWindowEnabled() ? bActive : FALSE);
}

BOOL CKVXPVisualManager::DrawNcArea(CWnd* pWnd, const CObList& /*lstCaptionButtons*/, CRect /*rectRedraw*/)
{
    if (AfxGetSafeHwnd(pWnd) == nullptr)
        return FALSE;
    return HasCaptionRibbon(pWnd);
}

BOOL CKVXPVisualManager::OnNcActivate(CWnd* pWnd, BOOL bActive)
{
    if (!IsNcOwnerDrawWindow(pWnd))
        return FALSE;
    BOOL bState = bActive;
    if (!pWnd->IsWindowEnabled())
        bState = FALSE;
    else if ((pWnd->m_nFlags & WF_STAYACTIVE) != 0)
        bState = TRUE;
    SetWindowActiveState(pWnd, bState);
    return TRUE;
}

void CKVXPVisualManager::OnFrameDeactivated(CWnd* pWnd)
{
    HWND hWnd = AfxGetSafeHwnd(pWnd);
    if (hWnd == nullptr)
        return;
    BOOL bActive = FALSE;
    if (m_mapActiveStates.Lookup(hWnd, bActive) && bActive)
        m_mapActiveStates[hWnd] = FALSE;
}

void CKVXPVisualManager::OnFrameDestroyed(CWnd* pWnd)
{
    HWND hWnd = AfxGetSafeHwnd(pWnd);
    if (hWnd != nullptr)
        m_mapActiveStates.RemoveKey(hWnd);
}

BOOL CKVXPVisualManager::SetWindowBorderColor(CWnd* pWnd, int nActive)
{
    const BOOL bActive = nActive == -1 ? IsWindowActive(pWnd) : nActive != 0;
    CWnd* pPrevious = m_pBorderColorWnd;
    m_pBorderColorWnd = pWnd;
    HWND hWnd = AfxGetSafeHwnd(pWnd);
    const COLORREF clr = GetWindowBorderColor(bActive && hWnd != nullptr && ::IsWindowEnabled(hWnd));
    m_pBorderColorWnd = pPrevious;
    return GetGlobalData()->SetWindowBorderColor(hWnd, clr);
}

BOOL CKVXPVisualManager::IsWindowActive(const CWnd* pWnd) const
{
    HWND hWnd = AfxGetSafeHwnd(pWnd);
    if (hWnd == nullptr)
        return FALSE;
    BOOL bActive = TRUE;
    if (!m_mapActiveStates.Lookup(hWnd, bActive))
        return TRUE;
    return bActive;
}

BOOL CKVXPVisualManager::IsNcOwnerDrawWindow(CWnd* pWnd)
{
    if (AfxGetSafeHwnd(pWnd) == nullptr || !HasCaptionRibbon(pWnd))
        return FALSE;
    CKVXPGlobalData* pData = GetGlobalData();
    if (pData->IsDwmCompositionEnabled() && IsDwmCompositionEnabled() && !pData->m_bIsWin10OrLater)
        return FALSE;
    return TRUE;
}

LRESULT CKVXPVisualManager::SetWindowActiveState(CWnd* pWnd, BOOL bActive)
{
    HWND hWnd = AfxGetSafeHwnd(pWnd);
    if (hWnd == nullptr)
        return 0;
    m_mapActiveStates[hWnd] = bActive;
    if (!::IsWindowVisible(hWnd))
        return 0;
    return ::SendMessageW(hWnd, WM_NCPAINT, 0, 0);
}

// Info box, static frames, separator lines, dialog client text and links (infobox).

void CKVXPVisualManager::GetInfoBoxColors(CWnd* /*pBox*/, COLORREF& clrBack, COLORREF& clrText,
                                          COLORREF& clrBorder, COLORREF& clrLink)
{
    constexpr COLORREF clrUnset = 0xFF000000;
    CKVXPGlobalData* pData = GetGlobalData();
    const BOOL bHighContrast = pData->m_bBlackHighContrast || pData->m_bWhiteHighContrast;
    const BOOL bBackUnset = clrBack == clrUnset;
    if (bBackUnset)
        clrBack = bHighContrast ? ::GetSysColor(COLOR_INFOBK) : RGB(255, 251, 224);
    if (clrBorder == clrUnset)
        clrBorder = bHighContrast ? pData->m_clrBarShadow : RGB(220, 220, 220);
    if (clrText == clrUnset)
    {
        if (bHighContrast)
            clrText = ::GetSysColor(COLOR_INFOTEXT);
        else if (clrBack == clrUnset || clrBack == static_cast<COLORREF>(-1))
            clrText = RGB(70, 70, 70);
        else
            clrText = CKVXPDrawHelper::GrayForBackground(clrBack, static_cast<COLORREF>(-1), 0);
    }
    if (clrLink == clrUnset)
        clrLink = pData->m_clrHotLight;
}

COLORREF CKVXPVisualManager::GetInfoBoxBackColor(CWnd* /*pBox*/)
{
    CKVXPGlobalData* pData = GetGlobalData();
    return (pData->m_bBlackHighContrast || pData->m_bWhiteHighContrast) ? pData->m_clrWindow
                                                                          : pData->m_clrBarHilite;
}

void CKVXPVisualManager::DrawStaticFrame(CDC* pDC, CKVXPStatic* pStatic, CRect rect, BOOL /*bGlass*/)
{
    HWND hWnd = AfxGetSafeHwnd(pStatic);
    if (pDC == nullptr || hWnd == nullptr)
        return;
    CKVXPGlobalData* pData = GetGlobalData();
    COLORREF clrLight = pData->m_clrBarHilite;
    // A highlight too close to the face would make the frame vanish.
    if (!CKVXPDrawHelper::IsColorDifferent(clrLight, pData->m_clrBarFace, 0.1))
        clrLight = CKVXPDrawHelper::DarkenColor(clrLight, 0.075, FALSE);
    const DWORD dwStyle = static_cast<DWORD>(::GetWindowLongPtrW(hWnd, GWL_STYLE));
    const DWORD dwExStyle = static_cast<DWORD>(::GetWindowLongPtrW(hWnd, GWL_EXSTYLE));
    CKVXPDrawHelper dh(*pDC);
    if ((dwStyle & SS_TYPEMASK) == SS_ETCHEDFRAME)
        dh.DrawEdge(&rect, EDGE_ETCHED, BF_RECT, TRUE, clrLight, pData->m_clrBarShadow, clrLight,
                    pData->m_clrBarShadow);
    else if ((dwExStyle & WS_EX_DLGMODALFRAME) != 0)
        dh.DrawEdge(&rect, EDGE_RAISED, BF_RECT, TRUE, clrLight, pData->m_clrBarShadow, clrLight,
                    pData->m_clrBarDkShadow);
    else if ((dwExStyle & WS_EX_CLIENTEDGE) != 0)
    {
        dh.DrawEdge(&rect, EDGE_SUNKEN, BF_RECT | BF_ADJUST, TRUE, clrLight, pData->m_clrBarShadow, clrLight,
                    pData->m_clrBarDkShadow);
        if ((dwExStyle & WS_EX_STATICEDGE) != 0)
            dh.DrawEdge(&rect, BDR_SUNKENOUTER, BF_RECT, TRUE, clrLight, pData->m_clrBarShadow, clrLight,
                        pData->m_clrBarDkShadow);
    }
    else if ((dwExStyle & WS_EX_STATICEDGE) != 0)
        dh.DrawEdge(&rect, BDR_SUNKENOUTER, BF_RECT, TRUE, clrLight, pData->m_clrBarShadow, clrLight,
                    pData->m_clrBarDkShadow);
    else if ((dwStyle & WS_BORDER) != 0 || ::GetFocus() == hWnd)
        dh.DrawRect(rect, static_cast<COLORREF>(-1), pData->m_clrBarShadow);
}

BOOL CKVXPVisualManager::IsSeparatorLineOwnerDrawn(CWnd* pWnd)
{
    HWND hWnd = AfxGetSafeHwnd(pWnd);
    if (hWnd == nullptr)
        return FALSE;
    const DWORD dwType = static_cast<DWORD>(::GetWindowLongPtrW(hWnd, GWL_STYLE)) & SS_TYPEMASK;
    return GetUtilities()->IsWindowClass(pWnd, L"Static") && (dwType == SS_ETCHEDHORZ || dwType == SS_ETCHEDVERT);
}

void CKVXPVisualManager::DrawSeparatorLine(CDC* pDC, CWnd* pWnd, CRect rect, BOOL bHorz)
{
    if (pDC == nullptr)
        return;
    CKVXPGlobalData* pData = GetGlobalData();
    if (pData->m_nBitsPerPixel <= 8 || pData->m_bBlackHighContrast || pData->m_bWhiteHighContrast)
        pDC->FillRect(rect, &pData->m_brWindow);
    else
        GetUtilities()->DrawParentBackground(pWnd, pDC);
    CKVXPStatic* pStatic = DYNAMIC_DOWNCAST(CKVXPStatic, pWnd);
    const BOOL bManagerStyle = pStatic != nullptr && pStatic->IsVisualManagerStyle();
    const COLORREF clr = bManagerStyle ? pData->m_clrBarShadow : pData->m_clrBtnShadow;
    CKVXPDrawHelper dh(*pDC);
    if (bHorz)
    {
        const int y = (rect.top + rect.bottom) / 2;
        dh.DrawLine(rect.left, y, rect.right, y, clr);
    }
    else
    {
        const int x = (rect.left + rect.right) / 2;
        dh.DrawLine(x, rect.top, x, rect.bottom, clr);
    }
}

COLORREF CKVXPVisualManager::GetDialogClientTextColor()
{
    CKVXPGlobalData* pData = GetGlobalData();
    return (pData->m_bBlackHighContrast || pData->m_bWhiteHighContrast) ? pData->m_clrBarText : RGB(0, 0, 0);
}

COLORREF CKVXPVisualManager::GetLinkTextColor()
{
    return GetGlobalData()->m_clrHotLight;
}

void CKVXPVisualManager::FillButtonsArea(CDC* pDC, CWnd* pWnd, CRect rect)
{
    COLORREF clrSeparator = static_cast<COLORREF>(-1);
    pDC->FillRect(rect, GetButtonsAreaBrush(pWnd, &clrSeparator));
    if (clrSeparator != static_cast<COLORREF>(-1))
        pDC->FillSolidRect(rect.left, rect.top, rect.Width(), 1, clrSeparator);
}

CBrush* CKVXPVisualManager::GetButtonsAreaBrush(CWnd* /*pWnd*/, COLORREF* pclrSeparator)
{
    if (pclrSeparator != nullptr)
        *pclrSeparator = GetGlobalData()->m_clrBarDkShadow;
    return &m_brButtonsArea;
}

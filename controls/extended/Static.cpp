#include "mfc/mfc.h"

#include "controls/extended/Static.h"

#include <algorithm>
#include <climits>

#include "controls/ControlMessages.h"
#include "core/FlagScope.h"
#include "core/GlobalData.h"
#include "core/LocalizationManager.h"
#include "core/PaintDC.h"
#include "core/Utilities.h"
#include "core/Wnd.h"
#include "themes/DrawHelper.h"
#include "themes/VisualManager.h"

namespace
{
constexpr UINT kDeferredRedraw = 0x465;

DWORD StaticType(DWORD dwStyle)
{
    return dwStyle & SS_TYPEMASK;
}
} // namespace

BOOL CKVXPStatic::s_bKeepAlignmentAnchor = FALSE;

IMPLEMENT_DYNAMIC(CKVXPStatic, CStatic)

BEGIN_MESSAGE_MAP(CKVXPStatic, CStatic)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_NCPAINT()
    ON_MESSAGE(WM_PRINT, OnPrint)
    ON_WM_ENABLE()
    ON_MESSAGE(WM_SETTEXT, OnSetText)
    ON_MESSAGE(WM_SETFONT, OnSetFont)
    ON_WM_DESTROY()
    ON_WM_SYSCOLORCHANGE()
    ON_MESSAGE(WM_DPICHANGED_AFTERPARENT, OnDpiChangedAfterParent)
    ON_MESSAGE(kDeferredRedraw, OnDeferredRedraw)
    ON_REGISTERED_MESSAGE(KVXM_ONSETCONTROLAERO, OnSetControlAero)
    ON_REGISTERED_MESSAGE(KVXM_ONSETCONTROLVMMODE, OnSetControlVMMode)
    ON_REGISTERED_MESSAGE(s_msgSetBackstageMode, OnSetControlBackstageMode)
    ON_REGISTERED_MESSAGE(s_msgChangeUnderline, OnChangeUnderline)
    ON_REGISTERED_MESSAGE(s_msgEnableTranslation, OnEnableControlTranslation)
    ON_REGISTERED_MESSAGE(KVXM_CHANGEVISUALMANAGER, OnChangeVisualManager)
END_MESSAGE_MAP()

CKVXPStatic::CKVXPStatic()
    : m_bVisualManagerStyle(GetGlobalData()->m_bControlsUseVisualManager),
      m_bShowUnderlines(GetGlobalData()->m_bSysKeyboardCues)
{
    m_Images.AllowMirroring(FALSE);
}

void CKVXPStatic::PreSubclassWindow()
{
    HFONT hFont = m_hFont;
    if (GetUtilities()->GetDialogFontOfParent(m_hWnd, &hFont, FALSE))
        m_hFont = hFont;
    CStatic::PreSubclassWindow();
}

BOOL CKVXPStatic::IsOwnerDraw()
{
    return m_bVisualManagerStyle || m_bTranslateText || m_bGlassDrawing || m_clrText != static_cast<COLORREF>(-1) ||
           m_clrBackground != static_cast<COLORREF>(-1) || m_Images.GetCount() > 0 || m_bLargeFont ||
           m_bCaptionFont;
}

BOOL CKVXPStatic::IsSystemDrawnKind(BOOL bIconAndLinesOwn) const
{
    const DWORD dwType = StaticType(GetStyle());
    if ((dwType >= SS_BLACKRECT && dwType <= SS_USERITEM) || dwType == SS_BITMAP || dwType == SS_ENHMETAFILE)
        return TRUE;
    if (dwType == SS_ETCHEDHORZ || dwType == SS_ETCHEDVERT)
        return !bIconAndLinesOwn;
    return dwType == SS_ICON && !bIconAndLinesOwn;
}

BOOL CKVXPStatic::HasBorder() const
{
    return (GetExStyle() & (WS_EX_CLIENTEDGE | WS_EX_STATICEDGE | WS_EX_DLGMODALFRAME)) != 0 ||
           (GetStyle() & WS_BORDER) != 0;
}

CRect CKVXPStatic::GetNcBorderRect()
{
    CRect rect(0, 0, 0, 0);
    if (m_hWnd == nullptr || !HasBorder())
        return rect;
    GetGlobalData()->AdjustWindowRectExForDpi(&rect, GetStyle(), FALSE, GetExStyle(),
                                              GetUtilities()->GetWindowDpi(this));
    return rect;
}

BOOL CKVXPStatic::IsSeparatorDrawnByManager(BOOL& bHorz)
{
    const DWORD dwType = StaticType(GetStyle());
    bHorz = dwType != SS_ETCHEDVERT;
    if (dwType != SS_ETCHEDHORZ && dwType != SS_ETCHEDVERT)
        return FALSE;
    return CKVXPVisualManager::GetCurrent()->IsSeparatorLineOwnerDrawn(this);
}

COLORREF CKVXPStatic::GetTextColor()
{
    CKVXPVisualManager* pManager = CKVXPVisualManager::GetCurrent();
    const COLORREF clrBase =
        m_bVisualManagerStyle ? pManager->GetDialogTextColor(GetParent()) : GetGlobalData()->m_clrBtnText;
    const BOOL bEnabled = m_hWnd != nullptr && IsWindowEnabled();
    COLORREF clr = clrBase;
    if ((m_bLargeFont || m_bCaptionFont) && m_clrText == static_cast<COLORREF>(-1) && bEnabled)
        clr = m_bVisualManagerStyle ? pManager->GetLinkTextColor() : pManager->CKVXPVisualManager::GetLinkTextColor();
    else if (m_clrText != static_cast<COLORREF>(-1))
        clr = m_clrText;
    else if (m_bBackstageMode)
        clr = pManager->GetDialogClientTextColor();
    if (m_hWnd != nullptr && !bEnabled && StaticType(GetStyle()) != SS_SIMPLE)
        clr = pManager->GetDisabledTextColor();
    return clr;
}

CFont* CKVXPStatic::GetFont()
{
    CKVXPUtilities::ValidateFontHandle(&m_hFont);
    if (m_bLargeFont)
        return GetUtilities()->GetLargeFont(this, TRUE);
    if (m_bCaptionFont)
        return GetUtilities()->GetCaptionFont(this, TRUE);
    if (m_hFont != nullptr)
        return CFont::FromHandle(m_hFont);
    return GetUtilities()->GetCtrlFont(this, FALSE);
}

CString CKVXPStatic::PrepareText(UINT& nFormat)
{
    CString strText;
    GetWindowText(strText);
    if (m_bTranslateText)
    {
        if (CKVXPLocalizationManager* pManager = GetLocalizationManager())
        {
            CKVXPLocalizationContext context;
            context.nID = static_cast<UINT>(GetDlgCtrlID());
            context.pOwner = this;
            pManager->TranslateText(strText, 15, &context, FALSE);
        }
    }
    if (!m_bShowUnderlines && (GetStyle() & SS_NOPREFIX) == 0)
        GetUtilities()->RemoveMnemonic(strText, FALSE);
    if (strText.Find(L'\t') >= 0)
        nFormat |= DT_EXPANDTABS | DT_TABSTOP;
    return strText;
}

CSize CKVXPStatic::GetImageSize()
{
    CSize size(0, 0);
    if (m_Images.GetCount() <= 0)
        return size;
    m_Images.GetImageSize(&size, TRUE, this);
    return size;
}

void CKVXPStatic::RedrawClient()
{
    if (m_hWnd != nullptr)
        RedrawWindow(nullptr, nullptr, kRedrawNow);
}

void CKVXPStatic::RedrawParentArea()
{
    CWnd* pParent = GetParent();
    if (m_hWnd == nullptr || pParent == nullptr)
        return;
    CRect rect;
    GetWindowRect(rect);
    pParent->ScreenToClient(rect);
    pParent->RedrawWindow(rect, nullptr, kRedrawNow | RDW_ALLCHILDREN);
}

void CKVXPStatic::SetLargeFont(BOOL bSet, BOOL bResize)
{
    m_bLargeFont = bSet;
    m_bCaptionFont = FALSE;
    m_bShowUnderlines = bSet ? FALSE : GetGlobalData()->m_bSysKeyboardCues;
    if (m_hWnd == nullptr)
        return;
    if (bResize)
        SizeToContent(1);
    RedrawClient();
}

void CKVXPStatic::SetCaptionFont(BOOL bSet, BOOL bResize)
{
    m_bCaptionFont = bSet;
    m_bLargeFont = FALSE;
    m_bShowUnderlines = GetGlobalData()->m_bSysKeyboardCues;
    if (m_hWnd == nullptr)
        return;
    if (bResize)
        SizeToContent(1);
    RedrawClient();
}

void CKVXPStatic::SetTextNoRedraw(LPCTSTR lpszText, BOOL bRedraw)
{
    CKVXPFlagScope suppressRepaint(m_bSuppressRepaint, !bRedraw);
    SetWindowText(lpszText);
}

void CKVXPStatic::OnFillBackground(CDC* pDC, const RECT* pRect)
{
    if (m_clrBackground == static_cast<COLORREF>(-1) || pDC == nullptr || pRect == nullptr)
        return;
    if (m_bGlassDrawing)
    {
        CKVXPDrawHelper dh(*pDC);
        dh.DrawRect(CRect(*pRect), m_clrBackground, static_cast<COLORREF>(-1));
        return;
    }
    CBrush brush(m_clrBackground);
    pDC->FillRect(pRect, &brush);
}

int CKVXPStatic::OnDrawText(CDC* pDC, CString& strText, RECT* pRect, UINT nFormat, BOOL bGlass)
{
    if (!bGlass || (nFormat & DT_CALCRECT) != 0)
        return pDC->DrawText(strText, pRect, nFormat);
    const COLORREF clr = IsWindowEnabled() ? m_clrText : GetGlobalData()->m_clrGrayedText;
    CKVXPVisualManager::GetCurrent()->DrawTextOnGlass(pDC, strText, CRect(*pRect), nFormat, 6, clr);
    return CRect(*pRect).Height();
}

void CKVXPStatic::OnDraw(CDC* pDC)
{
    CRect rect;
    GetClientRect(rect);
    if (m_bPrinting)
    {
        const CRect rectBorder = GetNcBorderRect();
        rect.OffsetRect(-rectBorder.left, -rectBorder.top);
    }
    const DWORD dwStyle = GetStyle();
    const DWORD dwType = StaticType(dwStyle);

    if (m_Images.GetCount() > 0)
    {
        CSize sizeImage;
        m_Images.GetImageSize(&sizeImage);
        if (sizeImage.cx <= 0 || sizeImage.cy <= 0)
            return;
        double dScale = 1.0;
        dScale = std::min(dScale, static_cast<double>(rect.Width()) / sizeImage.cx);
        dScale = std::min(dScale, static_cast<double>(rect.Height()) / sizeImage.cy);
        if (dScale < 1.0)
        {
            const CSize sizeDraw(static_cast<int>(sizeImage.cx * dScale), static_cast<int>(sizeImage.cy * dScale));
            if (sizeDraw.cx < 2 || sizeDraw.cy < 2)
                return;
            const CRect rectDraw(CPoint(rect.left + (rect.Width() - sizeDraw.cx) / 2,
                                        rect.top + (rect.Height() - sizeDraw.cy) / 2),
                                 sizeDraw);
            const int nOldMode = pDC->SetStretchBltMode(HALFTONE);
            m_Images.DrawAligned(pDC, rectDraw, 0, 3, 3, CRect(0, 0, 0, 0), 255);
            pDC->SetStretchBltMode(nOldMode);
        }
        else
        {
            const int nAlign = (dwStyle & SS_CENTERIMAGE) != 0 ? 1 : 0;
            m_Images.DrawAligned(pDC, rect, 0, nAlign, nAlign, CRect(0, 0, 0, 0), 255);
        }
        return;
    }

    if (dwType == SS_ETCHEDFRAME)
    {
        CKVXPVisualManager::GetCurrent()->DrawStaticFrame(pDC, this, rect, m_bGlassDrawing);
        return;
    }

    if (dwType == SS_ICON)
    {
        HICON hIcon = GetIcon();
        if (hIcon == nullptr)
            return;
        CRect rectIcon = rect;
        if ((dwStyle & SS_REALSIZEIMAGE) != 0 || m_bScaleIcon)
        {
            CSize size;
            GetUtilities()->GetIconSize(&size, hIcon);
            if (m_bScaleIcon)
                CKVXPUtilities::ScaleSizeByRatio(&size, size.cx, size.cy, GetUtilities()->GetSystemDpi(),
                                                 GetUtilities()->GetWindowDpi(this));
            CPoint pt = rect.TopLeft();
            if ((dwStyle & SS_CENTERIMAGE) != 0)
                pt = CPoint(rect.left + (rect.Width() - size.cx) / 2, rect.top + (rect.Height() - size.cy) / 2);
            rectIcon = CRect(pt, size);
        }
        // Drawn the same way on glass: the icon keeps its own alpha.
        ::DrawIconEx(pDC->GetSafeHdc(), rectIcon.left, rectIcon.top, hIcon, rectIcon.Width(), rectIcon.Height(), 0,
                     nullptr, GetUtilities()->GetDrawIconFlags(GetParent()));
        return;
    }

    CFont* pOldFont = pDC->SelectObject(GetFont());
    UINT nFormat = 0;
    if (dwType != SS_SIMPLE)
    {
        if (dwType == SS_CENTER)
            nFormat |= DT_CENTER;
        else if (dwType == SS_RIGHT)
            nFormat |= DT_RIGHT;
        if ((dwStyle & SS_NOPREFIX) != 0)
            nFormat |= DT_NOPREFIX;
        if ((dwStyle & SS_CENTERIMAGE) != 0)
            nFormat |= DT_VCENTER | DT_SINGLELINE;
        const DWORD dwEllipsis = dwStyle & SS_ELLIPSISMASK;
        if (dwEllipsis == SS_ENDELLIPSIS)
            nFormat |= DT_END_ELLIPSIS;
        else if (dwEllipsis == SS_PATHELLIPSIS)
            nFormat |= DT_PATH_ELLIPSIS;
        else if (dwEllipsis == SS_WORDELLIPSIS)
            nFormat |= DT_WORD_ELLIPSIS;
        if (dwEllipsis == 0 && dwType < SS_LEFTNOWORDWRAP)
            nFormat |= DT_WORDBREAK;
    }
    CString strText = PrepareText(nFormat);
    OnFillBackground(pDC, rect);
    COLORREF clrOld = CLR_INVALID;
    int nOldMode = 0;
    if (!m_bGlassDrawing)
    {
        clrOld = pDC->SetTextColor(GetTextColor());
        nOldMode = pDC->SetBkMode(TRANSPARENT);
    }
    OnDrawText(pDC, strText, rect, nFormat, m_bGlassDrawing);
    if (!m_bGlassDrawing)
    {
        pDC->SetTextColor(clrOld);
        pDC->SetBkMode(nOldMode);
    }
    pDC->SelectObject(pOldFont);
}

BOOL CKVXPStatic::OnDrawNonClient(CDC* pDC)
{
    if (!m_bVisualManagerStyle || pDC == nullptr)
        return FALSE;
    const BOOL bBorder = HasBorder() || StaticType(GetStyle()) == SS_ETCHEDFRAME;
    BOOL bHorz = TRUE;
    const BOOL bSeparator = IsSeparatorDrawnByManager(bHorz);
    if (!bBorder && !bSeparator)
        return FALSE;
    CRect rect;
    GetWindowRect(rect);
    rect.OffsetRect(-rect.left, -rect.top);
    CKVXPVisualManager* pManager = CKVXPVisualManager::GetCurrent();
    if (bBorder)
    {
        pManager->DrawStaticFrame(pDC, this, rect, m_bGlassDrawing);
        return TRUE;
    }
    if ((bHorz && rect.Height() > 2) || (!bHorz && rect.Width() > 2))
    {
        if (CBrush* pBrush = pManager->GetDialogBackgroundBrush(GetParent()))
            pDC->FillRect(rect, pBrush);
    }
    pManager->DrawSeparatorLine(pDC, this, rect, bHorz);
    return TRUE;
}

BOOL CKVXPStatic::OnEraseBkgnd(CDC* pDC)
{
    if (m_bGlassDrawing)
        return TRUE;
    return CStatic::OnEraseBkgnd(pDC);
}

void CKVXPStatic::OnPaint()
{
    if (!IsOwnerDraw() || (IsSystemDrawnKind(FALSE) && m_Images.GetCount() <= 0))
    {
        Default();
        return;
    }
    CKVXPPaintDC dc(this);
    CKVXPBufferedDC buffered(dc, this, 0, 1.0);
    CDC* pDC = buffered.GetDC();
    GetUtilities()->DrawParentBackground(this, pDC);
    OnDraw(pDC);
}

void CKVXPStatic::OnNcPaint()
{
    CKVXPWindowDC dc(this);
    if (!OnDrawNonClient(&dc))
        Default();
}

LRESULT CKVXPStatic::OnPrint(WPARAM wParam, LPARAM lParam)
{
    if (IsSystemDrawnKind(TRUE) && m_Images.GetCount() <= 0)
        return Default();
    CDC* pDC = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
    CKVXPFlagScope printing(m_bPrinting, TRUE);
    if ((lParam & PRF_NONCLIENT) != 0)
        OnDrawNonClient(pDC);
    if ((lParam & PRF_CLIENT) == 0)
        return 0;
    BOOL bHorz = TRUE;
    if (m_bBackstageMode && !IsSeparatorDrawnByManager(bHorz))
        OnDraw(pDC);
    else if (IsOwnerDraw())
        OnDraw(pDC);
    else
        return Default();
    return 0;
}

void CKVXPStatic::OnEnable(BOOL bEnable)
{
    CStatic::OnEnable(bEnable);
    RedrawParentArea();
}

LRESULT CKVXPStatic::OnSetText(WPARAM, LPARAM)
{
    const BOOL bNoFlash = (m_bBackstageMode || m_bSuppressRepaint) && !IsHighContrast() && IsWindowVisible();
    if (bNoFlash)
        SetRedraw(FALSE);
    const LRESULT lResult = Default();
    if (bNoFlash)
    {
        SetRedraw(TRUE);
        if (!m_bSuppressRepaint)
            RedrawClient();
    }
    if (!m_bSuppressRepaint)
        RedrawParentArea();
    return lResult;
}

LRESULT CKVXPStatic::OnSetFont(WPARAM wParam, LPARAM)
{
    m_hFont = reinterpret_cast<HFONT>(wParam);
    return Default();
}

void CKVXPStatic::OnDestroy()
{
    m_hFont = nullptr;
    CStatic::OnDestroy();
}

void CKVXPStatic::OnSysColorChange()
{
    CStatic::OnSysColorChange();
    PostMessage(KVXM_CHANGEVISUALMANAGER);
}

LRESULT CKVXPStatic::OnDpiChangedAfterParent(WPARAM, LPARAM)
{
    const LRESULT lResult = Default();
    if (StaticType(GetStyle()) == SS_ICON && m_bScaleIcon)
        SizeToContent(0);
    RedrawClient();
    return lResult;
}

LRESULT CKVXPStatic::OnDeferredRedraw(WPARAM, LPARAM)
{
    RedrawClient();
    return 0;
}

LRESULT CKVXPStatic::OnSetControlAero(WPARAM wParam, LPARAM)
{
    m_bGlassDrawing = static_cast<BOOL>(wParam);
    return 0;
}

LRESULT CKVXPStatic::OnSetControlVMMode(WPARAM wParam, LPARAM)
{
    m_bVisualManagerStyle = static_cast<BOOL>(wParam);
    return 0;
}

LRESULT CKVXPStatic::OnSetControlBackstageMode(WPARAM, LPARAM)
{
    m_bBackstageMode = TRUE;
    return 0;
}

LRESULT CKVXPStatic::OnChangeUnderline(WPARAM wParam, LPARAM lParam)
{
    const BOOL bShow = wParam != 0;
    if (bShow == m_bShowUnderlines || m_bLargeFont || m_bCaptionFont)
        return 0;
    m_bShowUnderlines = bShow;
    if (lParam != 0)
    {
        if (m_bTranslateText)
            PostMessage(kDeferredRedraw);
        else
            RedrawClient();
    }
    return 0;
}

LRESULT CKVXPStatic::OnEnableControlTranslation(WPARAM wParam, LPARAM)
{
    m_bTranslateText = static_cast<BOOL>(wParam);
    RedrawClient();
    return 0;
}

LRESULT CKVXPStatic::OnChangeVisualManager(WPARAM, LPARAM)
{
    if (m_bThemeDependentImages)
    {
        m_Images.ReloadImages();
        RedrawClient();
    }
    return 0;
}

void CKVXPStatic::ResizeKeepingAnchor(int cx, int cy)
{
    CWnd* pParent = GetParent();
    const DWORD dwType = StaticType(GetStyle());
    if (s_bKeepAlignmentAnchor && pParent != nullptr && (dwType == SS_CENTER || dwType == SS_RIGHT))
    {
        CRect rect;
        GetWindowRect(rect);
        pParent->ScreenToClient(rect);
        const int x = dwType == SS_CENTER ? rect.CenterPoint().x - cx / 2 : rect.right - cx;
        SetWindowPos(nullptr, x, rect.top, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
        return;
    }
    SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CKVXPStatic::SizeToContent(int nMode)
{
    if (m_hWnd == nullptr)
        return;
    const DWORD dwStyle = GetStyle();
    const DWORD dwType = StaticType(dwStyle);
    if (dwType == SS_ICON && m_bScaleIcon)
    {
        if (HICON hIcon = GetIcon())
        {
            CSize size;
            GetUtilities()->GetIconSize(&size, hIcon);
            CKVXPUtilities::ScaleSizeByRatio(&size, size.cx, size.cy, GetUtilities()->GetSystemDpi(),
                                             GetUtilities()->GetWindowDpi(this));
            SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    if (m_Images.GetCount() > 0)
    {
        const CSize size = GetImageSize();
        SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        return;
    }
    if (IsSystemDrawnKind(FALSE) || dwType == SS_ICON)
        return;

    UINT nFormat = DT_CALCRECT;
    CString strText = PrepareText(nFormat);
    if (strText.IsEmpty())
        return;
    CKVXPClientDC dc(this);
    CFont* pOldFont = dc.SelectObject(GetFont());
    CRect rectClient;
    GetClientRect(rectClient);
    BOOL bSingleLine = nMode == 1;
    if (nMode == 0)
    {
        TEXTMETRIC tm;
        dc.GetTextMetrics(&tm);
        bSingleLine = rectClient.Height() < 2 * tm.tmHeight;
    }
    if (!bSingleLine && (dwStyle & SS_ELLIPSISMASK) == 0 && dwType < SS_LEFTNOWORDWRAP)
        nFormat |= DT_WORDBREAK;
    CRect rect(0, 0, rectClient.Width(), rectClient.Height());
    if (bSingleLine)
        rect.right = INT_MAX;
    OnDrawText(&dc, strText, rect, nFormat, FALSE);
    dc.SelectObject(pOldFont);
    const CRect rectBorder = GetNcBorderRect();
    ResizeKeepingAnchor(rect.Width() + rectBorder.right - rectBorder.left,
                        rect.Height() + rectBorder.bottom - rectBorder.top);
}

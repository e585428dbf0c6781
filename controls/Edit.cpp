// The themed edit: frame, browse button, prompt, colours, glass and the mouse and focus handling around them.
#include "controls/Edit.h"

#include "controls/ComboBox.h"
#include "core/GlobalData.h"
#include "core/LocalizationManager.h"
#include "core/PaintDC.h"
#include "core/TooltipManager.h"
#include "core/Utilities.h"
#include "core/Wnd.h"
#include "docking/BaseControlBar.h"
#include "themes/DrawHelper.h"
#include "themes/VisualManager.h"
#include "toolbars/LibraryResourceScope.h"

namespace
{
// Posted to itself when the frame must be recalculated once creation has finished.
const UINT WM_KVXP_RECALC_FRAME = WM_USER + 1001;

const UINT_PTR nPromptToolId = 1;
const UINT_PTR nButtonToolId = 2;

COLORREF GetBrushColor(CBrush* pBrush, COLORREF clrDefault)
{
    LOGBRUSH lb = {};
    if (pBrush == nullptr || pBrush->GetSafeHandle() == nullptr ||
        ::GetObjectW(pBrush->GetSafeHandle(), sizeof(lb), &lb) == 0)
        return clrDefault;
    return lb.lbColor;
}

COLORREF PressedShade(COLORREF clr)
{
    return CKVXPDrawHelper::IsDarkColor(clr) ? CKVXPDrawHelper::LightenColor(clr, 0.5, FALSE)
                                             : CKVXPDrawHelper::DarkenColor(clr, 0.1, FALSE);
}

// Loads a library strip of images of the given 96-DPI size and scales it for the window.
BOOL LoadLibraryStrip(CKVXPImageStrip& strip, UINT nPngId, UINT nBmpId, CSize sizeImage, CWnd* pWnd)
{
    strip.Clear();
    CKVXPLibraryResourceScope scope;
    strip.m_sizeImage = sizeImage;
    strip.m_clrTransparent = RGB(255, 0, 255);
    const BOOL bHighColor = GetGlobalData()->m_nBitsPerPixel > 15 && GetGlobalData()->m_bUseHighColorImages;
    BOOL bLoaded = FALSE;
    if (bHighColor && nPngId != 0)
        bLoaded = strip.Load(nPngId, nullptr, FALSE, L"PNG");
    if (!bLoaded && nBmpId != 0)
        bLoaded = strip.Load(nBmpId);
    if (!bLoaded)
    {
        strip.Clear();
        return FALSE;
    }
    const double dblScale = GetUtilities()->GetDpiScale(pWnd);
    if (dblScale != 1.0)
        strip.Scale(dblScale);
    return TRUE;
}

// The monochrome copy of a strip: every opaque pixel in one colour.
void MakeMonochrome(CKVXPImageStrip& src, CKVXPImageStrip& dst, COLORREF clr)
{
    dst.Clear();
    if (src.GetCount() <= 0 || !src.CopyTo(dst))
        return;
    dst.RecolorImages(RGB(0, 0, 0), clr);
}
} // namespace

IMPLEMENT_DYNAMIC(CKVXPEdit, CEdit)

BEGIN_MESSAGE_MAP(CKVXPEdit, CEdit)
    ON_WM_CREATE()
    ON_WM_NCCALCSIZE()
    ON_WM_NCHITTEST()
    ON_WM_NCPAINT()
    ON_WM_PAINT()
    ON_WM_NCMOUSEMOVE()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_CANCELMODE()
    ON_WM_SETCURSOR()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_DESTROY()
    ON_WM_CONTEXTMENU()
    ON_WM_SIZE()
    ON_WM_KEYDOWN()
    ON_WM_CTLCOLOR_REFLECT()
    ON_CONTROL_REFLECT_EX(EN_CHANGE, OnEditChange)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, OnNeedToolTipText)
    ON_MESSAGE(WM_SETTEXT, OnSetText)
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
    ON_MESSAGE(WM_PRINT, OnPrint)
    ON_MESSAGE(EM_SETCUEBANNER, OnSetCueBanner)
    ON_MESSAGE(EM_GETCUEBANNER, OnGetCueBanner)
    ON_MESSAGE(EM_SHOWBALLOONTIP, OnShowBalloonTip)
    ON_MESSAGE(WM_DPICHANGED_AFTERPARENT, OnDpiChangedAfterParent)
    ON_MESSAGE(WM_KVXP_RECALC_FRAME, OnRecalcFrame)
    ON_REGISTERED_MESSAGE(KVXM_ONSETCONTROLVMMODE, OnSetControlVMMode)
    ON_REGISTERED_MESSAGE(KVXM_ONSETCONTROLAERO, OnSetControlAero)
    ON_REGISTERED_MESSAGE(KVXM_CHANGEVISUALMANAGER, OnChangeVisualManager)
    ON_REGISTERED_MESSAGE(KVXM_ROUNDED_CORNERS_ALLOWED, OnRoundedCornersAllowed)
    ON_REGISTERED_MESSAGE(KVXM_IS_CONTROL_ACTIVE, OnIsControlActive)
END_MESSAGE_MAP()

CKVXPEdit::CKVXPEdit() : m_bVisualManagerStyle(GetGlobalData()->m_bControlsUseVisualManager)
{
    m_rectButton.SetRectEmpty();
    m_rectButtonArea.SetRectEmpty();
    m_sizeImage = CSize(0, 0);
    m_sizeLeftImage = CSize(0, 0);
}

CKVXPEdit::~CKVXPEdit()
{
    CKVXPTooltipManager::DeleteToolTip(m_pToolTip);
}

// ---- Set-up and layout ----

void CKVXPEdit::InitControl()
{
    m_nButtonWidth = GetUtilities()->ScaleByDpi(20, this);
    if (m_bHasPrompt || m_bSearchMode)
        RefreshTextEmpty();
    if (m_bLayoutPending)
    {
        m_bLayoutPending = FALSE;
        OnChangeLayout();
        PostMessage(WM_KVXP_RECALC_FRAME);
    }
}

int CKVXPEdit::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CEdit::OnCreate(lpCreateStruct) == -1)
        return -1;
    InitControl();
    return 0;
}

void CKVXPEdit::PreSubclassWindow()
{
    CEdit::PreSubclassWindow();
    InitControl();
}

LRESULT CKVXPEdit::OnRecalcFrame(WPARAM, LPARAM)
{
    SetWindowPos(nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return 0;
}

void CKVXPEdit::OnChangeLayout()
{
    if (GetSafeHwnd() == nullptr)
    {
        m_bLayoutPending = TRUE;
        return;
    }
    if (m_bInChangeLayout)
        return;
    m_bInChangeLayout = TRUE;
    CKVXPUtilities* pUtil = GetUtilities();
    m_nButtonWidth = std::max(pUtil->ScaleByDpi(20, this), pUtil->ScaleByDpi(8, this) + static_cast<int>(m_sizeImage.cx));
    SetWindowPos(nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);

    if (m_nBrowseMode != BrowseModeNone)
    {
        CRect rect;
        GetWindowRect(rect);
        rect.DeflateRect(std::max(m_nLeftNcWidth, 0), std::max(m_nTopNcWidth, 0));
        rect.left = rect.right - m_nButtonWidth;
        ScreenToClient(rect);
        m_rectButton = rect;
    }
    else
        m_rectButton.SetRectEmpty();

    // The painted button area is refined at the next frame paint; hit tests may come before it.
    if (m_bWholeFieldIsButton && m_nBrowseMode != BrowseModeNone)
    {
        GetWindowRect(m_rectButtonArea);
        ScreenToClient(m_rectButtonArea);
    }
    else
        m_rectButtonArea = m_rectButton;

    if (!m_strButtonToolTip.IsEmpty() && !m_rectButton.IsRectEmpty())
    {
        if (CToolTipCtrl* pToolTip = EnsureToolTip())
        {
            pToolTip->DelTool(this, nButtonToolId);
            pToolTip->AddTool(this, LPSTR_TEXTCALLBACK, m_rectButton, nButtonToolId);
        }
    }
    else if (m_pToolTip != nullptr && m_pToolTip->GetSafeHwnd() != nullptr)
        m_pToolTip->DelTool(this, nButtonToolId);
    m_bInChangeLayout = FALSE;
}

void CKVXPEdit::OnSize(UINT nType, int cx, int cy)
{
    CEdit::OnSize(nType, cx, cy);
    OnChangeLayout();
    CloseBalloon();
}

LRESULT CKVXPEdit::OnDpiChangedAfterParent(WPARAM, LPARAM)
{
    if (m_bLibraryImages && (m_nBrowseMode == BrowseModeCalculator || m_nBrowseMode == BrowseModeFile ||
                             m_nBrowseMode == BrowseModeFolder || m_nBrowseMode == BrowseModePasswordPreview))
        LoadLibraryImages();
    OnChangeLayout();
    return 0;
}

CToolTipCtrl* CKVXPEdit::EnsureToolTip()
{
    if (m_pToolTip == nullptr || m_pToolTip->GetSafeHwnd() == nullptr)
    {
        if (!CKVXPTooltipManager::CreateToolTip(m_pToolTip, this, 1) || m_pToolTip == nullptr)
            return nullptr;
    }
    return m_pToolTip;
}

CRect CKVXPEdit::GetLeftImageArea() const
{
    if (m_sizeLeftImage.cx <= 0 && m_sizeLeftImage.cy <= 0)
        return CRect(0, 0, 0, 0);
    const int nPad = GetUtilities()->ScaleByDpi(4, const_cast<CKVXPEdit*>(this));
    return CRect(0, 0, m_sizeLeftImage.cx + 2 * nPad, m_sizeLeftImage.cy);
}

int CKVXPEdit::GetSpinBuddyAlignment() const
{
    if (!m_bHasSpinBuddy || !::IsWindow(m_hWndSpinBuddy))
        return 0;
    const LONG_PTR dwSpinStyle = ::GetWindowLongPtrW(m_hWndSpinBuddy, GWL_STYLE);
    const BOOL bRtl = (GetExStyle() & WS_EX_RTLREADING) != 0;
    if (dwSpinStyle & UDS_ALIGNRIGHT)
        return bRtl ? 2 : 1;
    if (dwSpinStyle & UDS_ALIGNLEFT)
        return bRtl ? 1 : 2;
    return 0;
}

void CKVXPEdit::OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp)
{
    const CRect rectWindow = lpncsp->rgrc[0];
    CEdit::OnNcCalcSize(bCalcValidRects, lpncsp);
    RECT& rc = lpncsp->rgrc[0];

    m_nLeftNcWidth = std::max(0, static_cast<int>(rc.left - rectWindow.left));
    m_nTopNcWidth = std::max(0, static_cast<int>(rc.top - rectWindow.top));

    if (m_nBrowseMode != BrowseModeNone)
        rc.right -= m_nButtonWidth;
    else
    {
        // 1 the spin sits on the right, 2 on the left.
        const int nSide = GetSpinBuddyAlignment();
        if (nSide == 1)
            rc.right -= 2;
        else if (nSide == 2)
            rc.left += 2;
    }

    rc.left += GetLeftImageArea().Width();

    m_nTopTextOffset = 0;
    m_nBottomTextOffset = 0;
    if (m_nVertAlign != 0 && (GetStyle() & ES_MULTILINE) == 0)
    {
        TEXTMETRICW tm = {};
        HDC hdc = ::GetDC(m_hWnd);
        HGDIOBJ hOldFont = nullptr;
        if (HFONT hFont = reinterpret_cast<HFONT>(::SendMessageW(m_hWnd, WM_GETFONT, 0, 0)))
            hOldFont = ::SelectObject(hdc, hFont);
        ::GetTextMetricsW(hdc, &tm);
        if (hOldFont != nullptr)
            ::SelectObject(hdc, hOldFont);
        ::ReleaseDC(m_hWnd, hdc);

        const int nGap = std::max(0, rectWindow.Height() - 2 * m_nTopNcWidth -
                                         static_cast<int>(tm.tmHeight + tm.tmInternalLeading));
        if (m_nVertAlign == 6)
        {
            m_nTopTextOffset = nGap / 2;
            m_nBottomTextOffset = nGap / 2;
        }
        else
            m_nTopTextOffset = nGap;
        rc.top += m_nTopTextOffset;
        rc.bottom -= m_nBottomTextOffset;
        if (rc.bottom < rc.top)
            rc.bottom = rc.top;
    }
    if (rc.right < rc.left)
        rc.right = rc.left;
}

LRESULT CKVXPEdit::OnNcHitTest(CPoint point)
{
    if (m_nBrowseMode != BrowseModeNone)
    {
        CPoint pt = point;
        ScreenToClient(&pt);
        if (m_rectButton.PtInRect(pt))
            return HTBORDER;
    }
    return CEdit::OnNcHitTest(point);
}

// ---- Frame and non-client parts ----

COLORREF CKVXPEdit::GetBackgroundColor() const
{
    if (m_clrBackground != (COLORREF)-1)
        return m_clrBackground;
    return m_bVisualManagerStyle ? GetGlobalData()->m_clrBarFace : GetGlobalData()->m_clrWindow;
}

void CKVXPEdit::DrawBorder(CDC* pDC, BOOL bMergeSpin)
{
    const COLORREF clrBorder =
        (GetFocus() == this && m_clrFocusedBorder != (COLORREF)-1) ? m_clrFocusedBorder : m_clrBorder;
    CRect rect;
    GetWindowRect(rect);
    rect.MoveToXY(0, 0);
    const int nSpinSide = GetSpinBuddyAlignment();
    if (nSpinSide == 1)
        rect.right -= 2;
    else if (nSpinSide == 2)
        rect.left += 2;

    if (clrBorder == (COLORREF)-1)
    {
        // No library-wide option merges the border with a spin buddy yet, so the side stays 0.
        if (bMergeSpin)
            m_nMergedBorderSide = 0;
        CKVXPVisualManager::GetCurrent()->DrawControlBorder(pDC, rect, this, m_bOnGlass);
        m_nMergedBorderSide = 0;
        return;
    }
    CKVXPDrawHelper helper(*pDC);
    helper.DrawRect(rect, (COLORREF)-1, clrBorder);
    const int nThickness = CKVXPVisualManager::GetNcBorderThickness(this);
    const COLORREF clrBack = GetBackgroundColor();
    for (int i = 0; i < nThickness; i++)
    {
        rect.DeflateRect(1, 1);
        helper.DrawRect(rect, (COLORREF)-1, clrBack);
    }
}

void CKVXPEdit::OnNcPaint()
{
    const COLORREF clrBorder =
        (GetFocus() == this && m_clrFocusedBorder != (COLORREF)-1) ? m_clrFocusedBorder : m_clrBorder;
    const BOOL bOwnBorder = m_bVisualManagerStyle || m_bOnGlass || clrBorder != (COLORREF)-1;
    if ((GetStyle() & (WS_VSCROLL | WS_HSCROLL)) != 0 || !bOwnBorder)
        Default();

    if (bOwnBorder && GetUtilities()->GetWindowBorderKind(this) > 0)
    {
        CKVXPWindowDC dc(this);
        DrawBorder(&dc, TRUE);
    }
    if (m_nBrowseMode != BrowseModeNone || m_nTopTextOffset > 0 || m_nBottomTextOffset > 0 ||
        m_sizeLeftImage.cx > 0 || m_sizeLeftImage.cy > 0)
    {
        CKVXPWindowDC dc(this);
        OnDrawNonClientParts(&dc, FALSE);
    }
}

void CKVXPEdit::OnDrawNonClientParts(CDC* pDC, BOOL bPrinting)
{
    CRect rectWindow;
    GetWindowRect(rectWindow);
    CRect rectClient;
    GetClientRect(rectClient);
    ClientToScreen(rectClient);
    // Client rectangle in window coordinates.
    rectClient.OffsetRect(-rectWindow.left, -rectWindow.top);

    if (m_nTopTextOffset > 0)
        OnFillBackground(pDC, CRect(rectClient.left, rectClient.top - m_nTopTextOffset, rectClient.right,
                                    rectClient.top));
    if (m_nBottomTextOffset > 0)
        OnFillBackground(pDC, CRect(rectClient.left, rectClient.bottom, rectClient.right,
                                    rectClient.bottom + m_nBottomTextOffset));

    if (m_sizeLeftImage.cx > 0 || m_sizeLeftImage.cy > 0)
    {
        CRect rectImage(rectClient.left - GetLeftImageArea().Width(), rectClient.top - m_nTopTextOffset,
                        rectClient.left, rectClient.bottom + m_nBottomTextOffset);
        const int nSaved = pDC->SaveDC();
        if (!bPrinting)
            pDC->IntersectClipRect(rectImage);
        OnFillBackground(pDC, rectImage);
        OnDrawLeftImage(pDC, rectImage);
        pDC->RestoreDC(nSaved);
    }

    if (m_nBrowseMode == BrowseModeNone)
        return;

    // The strip right of the client area: left of a system scroll bar, which the client area already excludes.
    CRect rect(rectClient.right, rectClient.top - m_nTopTextOffset, rectClient.right + m_nButtonWidth,
               rectClient.bottom + m_nBottomTextOffset);
    if ((GetStyle() & ES_MULTILINE) != 0 && rect.Height() > rect.Width())
        rect.bottom = rect.top + rect.Width();

    const int nSaved = pDC->SaveDC();
    if (!bPrinting)
        pDC->IntersectClipRect(rect);
    OnDrawBrowseButton(pDC, rect, m_bButtonPressed || m_pPopupDlg != nullptr, m_bButtonHot);
    pDC->RestoreDC(nSaved);

    CRect rectClientScreen;
    GetClientRect(rectClientScreen);
    ClientToScreen(rectClientScreen);
    // From window to client coordinates.
    rect.OffsetRect(rectWindow.left - rectClientScreen.left, rectWindow.top - rectClientScreen.top);
    m_rectButton = rect;
    if (m_bWholeFieldIsButton)
    {
        m_rectButtonArea = rectWindow;
        ScreenToClient(m_rectButtonArea);
    }
    else
        m_rectButtonArea = m_rectButton;
}

void CKVXPEdit::OnDrawBrowseButton(CDC* pDC, CRect rect, BOOL bIsButtonPressed, BOOL bIsButtonHot)
{
    CKVXPVisualManager* pVM = CKVXPVisualManager::GetCurrent();
    CKVXPGlobalData* pGlobal = GetGlobalData();
    const BOOL bEnabled = IsBrowseButtonEnabled();

    if (m_bSearchMode && m_bTextIsEmpty)
    {
        OnFillBrowseButton(pDC, rect);
        if (HICON hIcon = pGlobal->GetSearchIcon(bEnabled, this, m_bVisualManagerStyle))
        {
            ICONINFO ii = {};
            BITMAP bm = {};
            CSize size(16, 16);
            if (::GetIconInfo(hIcon, &ii))
            {
                if (ii.hbmColor != nullptr && ::GetObjectW(ii.hbmColor, sizeof(bm), &bm) != 0)
                    size = CSize(bm.bmWidth, bm.bmHeight);
                if (ii.hbmColor != nullptr)
                    ::DeleteObject(ii.hbmColor);
                if (ii.hbmMask != nullptr)
                    ::DeleteObject(ii.hbmMask);
            }
            // Shrunk to fit, never enlarged.
            const int nSide = std::min(std::min(static_cast<int>(size.cx), static_cast<int>(size.cy)),
                                         std::min(rect.Width(), rect.Height()));
            ::DrawIconEx(pDC->GetSafeHdc(), rect.CenterPoint().x - nSide / 2, rect.CenterPoint().y - nSide / 2,
                         hIcon, nSide, nSide, 0, nullptr, DI_NORMAL);
        }
        return;
    }

    const int nState = bIsButtonPressed ? 1 : (bIsButtonHot ? 2 : 0);
    COLORREF clrText = m_bVisualManagerStyle ? pVM->GetBarTextColor() : pGlobal->m_clrBtnText;
    if (!bEnabled && !IsHighContrast())
        clrText = pGlobal->m_clrGrayedText;

    OnFillBrowseButton(pDC, rect);
    const BOOL bMonochrome = m_bMonochromeImages && (m_bSearchMode || m_ImageBrowseMono.GetCount() > 0);
    if ((m_nBrowseMode != BrowseModePasswordPreview && !bMonochrome) || IsHighContrast())
    {
        if (!pVM->DrawEditBrowseButton(pDC, rect, this, nState, clrText))
            return;
    }

    const BOOL bShift = bIsButtonPressed && pVM->IsPressedContentShifted();
    CRect rectContent = rect;
    if (bShift)
        rectContent.OffsetRect(1, 1);

    if (m_bSearchMode)
    {
        CKVXPImageStrip& strip =
            m_bMonochromeImages ? (bIsButtonHot ? m_ImageClearMonoHot : m_ImageClearMono) : m_ImageClear;
        if (strip.GetCount() > 0)
        {
            strip.DrawAligned(pDC, rectContent, 0);
            return;
        }
    }
    else if (m_nBrowseMode == BrowseModePopupDialog)
    {
        pDC->FillRect(rect, bEnabled ? &pGlobal->m_brWindow : &pGlobal->m_brBtnFace);
        pVM->DrawComboDropButton(pDC, rect, !bEnabled, bIsButtonPressed, bIsButtonHot, nullptr);
        return;
    }
    else
    {
        CKVXPImageStrip* pStrip = &m_ImageBrowse;
        if (m_bMonochromeImages && m_ImageBrowseMono.GetCount() > 0)
            pStrip = (bIsButtonHot || bIsButtonPressed) && m_ImageBrowseMonoHot.GetCount() > 0
                         ? &m_ImageBrowseMonoHot
                         : &m_ImageBrowseMono;
        if (pStrip->GetCount() > 0)
        {
            int nImage = 0;
            if (m_bLibraryImages)
            {
                switch (m_nBrowseMode)
                {
                case BrowseModeCalculator: nImage = 2; break;
                case BrowseModeFile: nImage = 1; break;
                case BrowseModePasswordPreview: nImage = 3; break;
                default: nImage = 0; break;
                }
            }
            if (m_bOnGlass && pStrip->GetBitsPerPixel() < 32)
                pStrip->ConvertTo32Bits();
            if (bEnabled)
                pStrip->DrawAligned(pDC, rectContent, nImage);
            else
            {
                CSize sizeImage;
                pStrip->GetImageSize(&sizeImage);
                pStrip->Draw(pDC, rect.CenterPoint().x - sizeImage.cx / 2, rect.CenterPoint().y - sizeImage.cy / 2,
                             nImage, FALSE, TRUE);
            }
            return;
        }
    }

    if (m_strLabel.IsEmpty())
        return;
    CRect rectText = rect;
    rectText.DeflateRect(1, 2);
    rectText.OffsetRect(0, -2);
    if (bShift)
        rectText.OffsetRect(1, 1);
    const UINT nFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS;
    CFont* pOldFont = pDC->SelectObject(GetFont());
    if (m_bOnGlass)
        pVM->DrawTextOnGlass(pDC, m_strLabel, rectText, nFormat, 0, clrText);
    else
    {
        const int nOldMode = pDC->SetBkMode(TRANSPARENT);
        const COLORREF clrOld = pDC->SetTextColor(clrText);
        pDC->DrawText(m_strLabel, rectText, nFormat);
        pDC->SetTextColor(clrOld);
        pDC->SetBkMode(nOldMode);
    }
    if (pOldFont != nullptr)
        pDC->SelectObject(pOldFont);
}

void CKVXPEdit::OnFillBrowseButton(CDC* pDC, CRect rect)
{
    CKVXPGlobalData* pGlobal = GetGlobalData();
    const BOOL bEnabled = IsBrowseButtonEnabled();
    const BOOL bPressedLook = m_bMonochromeImages && m_bButtonPressed && bEnabled &&
                              !(m_bSearchMode && m_bTextIsEmpty) && m_nBrowseMode != BrowseModePasswordPreview;
    if (m_bOnGlass)
    {
        CKVXPDrawHelper helper(*pDC);
        helper.DrawRect(rect, bPressedLook ? pGlobal->m_clrBtnShadow
                                           : (bEnabled ? pGlobal->m_clrWindow : pGlobal->m_clrBtnFace),
                        (COLORREF)-1);
        return;
    }
    if (m_brBackground.GetSafeHandle() != nullptr)
    {
        if (bPressedLook)
        {
            if (m_brPressedButton.GetSafeHandle() == nullptr)
                m_brPressedButton.CreateSolidBrush(PressedShade(m_clrBackground));
            pDC->FillRect(rect, &m_brPressedButton);
        }
        else
            pDC->FillRect(rect, &m_brBackground);
        return;
    }
    CKVXPVisualManager* pVM = CKVXPVisualManager::GetCurrent();
    if (m_bVisualManagerStyle)
    {
        CBrush* pBrush = pVM->GetEditBackBrush(this);
        if (bPressedLook)
            pDC->FillSolidRect(rect, PressedShade(GetBrushColor(pBrush, pGlobal->m_clrWindow)));
        else
            pDC->FillRect(rect, pBrush);
        return;
    }
    if (bPressedLook)
        pDC->FillSolidRect(rect, pVM->GetActiveFillColor(TRUE));
    else
        pDC->FillRect(rect, bEnabled ? &pGlobal->m_brWindow : &pGlobal->m_brBtnFace);
}

void CKVXPEdit::OnFillBackground(CDC* pDC, CRect rect)
{
    if (rect.IsRectEmpty())
        return;
    CKVXPGlobalData* pGlobal = GetGlobalData();
    if (m_brBackground.GetSafeHandle() != nullptr)
        pDC->FillRect(rect, &m_brBackground);
    else if (m_bVisualManagerStyle)
        pDC->FillRect(rect, CKVXPVisualManager::GetCurrent()->GetEditBackBrush(this));
    else if (IsWindowEnabled() && (GetStyle() & ES_READONLY) == 0)
        pDC->FillRect(rect, &pGlobal->m_brWindow);
    else
        pDC->FillRect(rect, &pGlobal->m_brBtnFace);
}

void CKVXPEdit::OnDrawLeftImage(CDC* pDC, CRect rect)
{
    if (m_ImageLeft.GetCount() <= 0)
        return;
    CSize sizeImage;
    m_ImageLeft.GetImageSize(&sizeImage);
    m_ImageLeft.Draw(pDC, rect.left + (rect.Width() - sizeImage.cx) / 2, rect.top, 0, FALSE, FALSE, FALSE, FALSE,
                     FALSE, IsWindowEnabled() ? 255 : 127);
}

BOOL CKVXPEdit::IsBrowseButtonEnabled()
{
    if (GetSafeHwnd() == nullptr)
        return TRUE;
    if (!IsWindowEnabled())
        return FALSE;
    if ((GetStyle() & ES_READONLY) != 0 && m_bButtonOffWhenReadOnly)
        return FALSE;
    return TRUE;
}

HBRUSH CKVXPEdit::CtlColor(CDC* pDC, UINT /*nCtlColor*/)
{
    if (!m_bVisualManagerStyle && m_clrText == (COLORREF)-1 && m_clrBackground == (COLORREF)-1)
        return nullptr;
    CKVXPVisualManager* pVM = CKVXPVisualManager::GetCurrent();
    CBrush* pBrush = m_brBackground.GetSafeHandle() != nullptr ? &m_brBackground : pVM->GetEditBackBrush(this);
    const COLORREF clrBrush = GetBrushColor(pBrush, GetGlobalData()->m_clrWindow);
    const BOOL bEnabled = IsWindowEnabled();
    if ((GetStyle() & ES_READONLY) != 0 || !bEnabled)
    {
        pDC->SetBkColor(clrBrush);
        pDC->SetTextColor(bEnabled ? pVM->GetBarTextColor() : pVM->GetEditTextColor(this));
    }
    else
    {
        pDC->SetBkColor(clrBrush);
        pDC->SetTextColor(m_clrText != (COLORREF)-1 ? m_clrText : pVM->GetEditTextColor(this));
    }
    return static_cast<HBRUSH>(pBrush->GetSafeHandle());
}

void CKVXPEdit::RedrawFrame()
{
    if (GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
}

void CKVXPEdit::RedrawFrameAndClient()
{
    if (GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
}

void CKVXPEdit::RedrawSpinBuddy()
{
    if (GetSpinBuddyAlignment() == 0)
        return;
    RedrawFrameAndClient();
    ::InvalidateRect(m_hWndSpinBuddy, nullptr, TRUE);
    ::UpdateWindow(m_hWndSpinBuddy);
}

void CKVXPEdit::RepaintFocusFrame()
{
    if (m_bVisualManagerStyle)
        RedrawFrame();
    RedrawSpinBuddy();
}

// ---- Prompt, message text and search mode ----

void CKVXPEdit::RefreshTextEmpty()
{
    if (GetSafeHwnd() != nullptr)
        m_bTextIsEmpty = GetWindowTextLength() == 0;
}

BOOL CKVXPEdit::HasPromptToDraw()
{
    if (!m_bSearchMode && !m_bHasPrompt)
        return FALSE;
    if (!((m_bTextIsEmpty && !m_strPrompt.IsEmpty()) || !m_strMessage.IsEmpty()))
        return FALSE;
    return GetFocus() != this || m_bShowPromptWhenFocused;
}

// The prompt and the message text share their display: both setters end here.
void CKVXPEdit::ApplyPromptChange(BOOL bChanged, BOOL bRedraw, BOOL bShowWhenFocused)
{
    m_bShowPromptWhenFocused = bShowWhenFocused;
    m_bHasPrompt = !m_strPrompt.IsEmpty() || !m_strMessage.IsEmpty();
    if (GetSafeHwnd() == nullptr)
        return;
    const BOOL bWasEmpty = m_bTextIsEmpty;
    RefreshTextEmpty();
    if (bRedraw && (bChanged || bWasEmpty != m_bTextIsEmpty))
        RedrawFrameAndClient();
}

void CKVXPEdit::SetPrompt(LPCTSTR lpszPrompt, COLORREF clrPrompt, BOOL bRedraw, BOOL bShowWhenFocused)
{
    const CString strPrompt = lpszPrompt == nullptr ? L"" : lpszPrompt;
    const BOOL bChanged = strPrompt != m_strPrompt || clrPrompt != m_clrPrompt;
    m_strPrompt = strPrompt;
    m_clrPrompt = clrPrompt;
    ApplyPromptChange(bChanged, bRedraw, bShowWhenFocused);
}

void CKVXPEdit::SetMessageText(LPCTSTR lpszMessage, COLORREF clrMessage, BOOL bRedraw, BOOL bShowWhenFocused)
{
    const CString strMessage = lpszMessage == nullptr ? L"" : lpszMessage;
    const BOOL bChanged = strMessage != m_strMessage || clrMessage != m_clrMessage;
    m_strMessage = strMessage;
    m_clrMessage = clrMessage;
    ApplyPromptChange(bChanged, bRedraw, bShowWhenFocused);
}

void CKVXPEdit::EnableSearchMode(BOOL bEnable, LPCTSTR lpszPrompt, COLORREF clrPrompt, BOOL bRedraw,
                                 BOOL bShowWhenFocused)
{
    m_bSearchMode = bEnable;
    if (bEnable)
    {
        m_strPrompt = lpszPrompt == nullptr ? L"" : lpszPrompt;
        m_clrPrompt = clrPrompt;
        m_bShowPromptWhenFocused = bShowWhenFocused;
        BuildClearImages();
    }
    else
    {
        m_ImageClear.Clear();
        m_ImageClearMono.Clear();
        m_ImageClearMonoHot.Clear();
    }
    RefreshTextEmpty();
    EnableBrowseButton(bEnable, L"...");
    if (bRedraw)
        RedrawFrameAndClient();
}

void CKVXPEdit::UpdatePromptOnTextChange()
{
    const BOOL bWasEmpty = m_bTextIsEmpty;
    if (m_bSearchMode || m_bHasPrompt)
        RefreshTextEmpty();
    if (!m_strMessage.IsEmpty())
        SetMessageText(L"", m_clrMessage, TRUE, m_bShowPromptWhenFocused);
    else if (bWasEmpty != m_bTextIsEmpty)
        RedrawFrameAndClient();
}

LRESULT CKVXPEdit::OnSetText(WPARAM, LPARAM)
{
    m_bInSetText = TRUE;
    const LRESULT lResult = Default();
    m_bInSetText = FALSE;
    if ((GetStyle() & ES_MULTILINE) != 0 && (m_bSearchMode || m_bHasPrompt))
    {
        CWnd* pOwner = GetOwner();
        if (pOwner == nullptr)
            pOwner = GetParent();
        if (pOwner != nullptr)
            pOwner->PostMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), EN_CHANGE),
                                reinterpret_cast<LPARAM>(m_hWnd));
    }
    if (m_bHasPrompt)
        RefreshTextEmpty();
    return lResult;
}

void CKVXPEdit::OnPaint()
{
    m_bPromptToolTipOn = FALSE;
    const BOOL bPrompt = HasPromptToDraw();
    const BOOL bPreview = m_nBrowseMode == BrowseModePasswordPreview && m_bButtonPressed && m_bButtonTracking &&
                          m_bPreviewHidesCaret;
    if (!bPrompt && !bPreview && !m_bOnGlass)
    {
        Default();
        return;
    }
    CPaintDC dcPaint(this);
    CRect rectClient;
    GetClientRect(rectClient);
    CDC dcMem;
    CBitmap bmp;
    if (!dcMem.CreateCompatibleDC(&dcPaint) ||
        !bmp.CreateCompatibleBitmap(&dcPaint, std::max(rectClient.Width(), 1), std::max(rectClient.Height(), 1)))
    {
        DoPaintClient(&dcPaint, bPrompt, FALSE);
        return;
    }
    CBitmap* pOldBmp = dcMem.SelectObject(&bmp);
    DoPaintClient(&dcMem, bPrompt, FALSE);
    dcPaint.BitBlt(0, 0, rectClient.Width(), rectClient.Height(), &dcMem, 0, 0, SRCCOPY);
    dcMem.SelectObject(pOldBmp);
}

void CKVXPEdit::DoPaintClient(CDC* pDC, BOOL bDrawPrompt, BOOL bPrinting)
{
    const BOOL bPreview = m_nBrowseMode == BrowseModePasswordPreview && m_bButtonPressed && m_bButtonTracking &&
                          m_bPreviewHidesCaret;
    if (!bDrawPrompt && !bPreview)
    {
        SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(pDC->GetSafeHdc()), PRF_CLIENT);
        return;
    }
    (void)bPrinting;
    CRect rectClient;
    GetClientRect(rectClient);
    // The field is filled first so that the edit's own painting of an empty text starts from a clean surface.
    OnFillBackground(pDC, rectClient);
    if (GetWindowTextLength() == 0)
    {
        m_bPrintingClient = TRUE;
        if ((GetStyle() & ES_MULTILINE) != 0)
            SendMessage(WM_PRINT, reinterpret_cast<WPARAM>(pDC->GetSafeHdc()), PRF_CLIENT | PRF_ERASEBKGND);
        SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(pDC->GetSafeHdc()), PRF_CLIENT);
        m_bPrintingClient = FALSE;
    }

    CKVXPVisualManager* pVM = CKVXPVisualManager::GetCurrent();
    CString strText;
    COLORREF clrText;
    if (bPreview)
    {
        GetWindowText(strText);
        clrText = m_clrText != (COLORREF)-1 ? m_clrText : pVM->GetEditTextColor(this);
    }
    else
    {
        strText = !m_strMessage.IsEmpty() ? m_strMessage : m_strPrompt;
        if (CKVXPLocalizationManager* pLoc = GetLocalizationManager())
            pLoc->TranslateText(strText, 6, reinterpret_cast<void*>(static_cast<INT_PTR>(GetDlgCtrlID())), TRUE);
        clrText = !m_strMessage.IsEmpty() ? m_clrMessage : m_clrPrompt;
        if (clrText == (COLORREF)-1)
            clrText = m_clrPromptGlyph;
        if (clrText == (COLORREF)-1)
            clrText = m_bVisualManagerStyle ? pVM->GetPromptTextColor()
                                            : CKVXPDrawHelper::MixColorsByPercent(GetGlobalData()->m_clrWindowText,
                                                                                  GetGlobalData()->m_clrWindow, 55);
    }

    CRect rect = rectClient;
    rect.left += LOWORD(SendMessage(EM_GETMARGINS));
    if (GetUtilities()->GetWindowBorderKind(this) > 1)
        rect.DeflateRect(1, 1);

    const DWORD dwStyle = GetStyle();
    UINT nFormat = DT_NOPREFIX;
    if ((dwStyle & ES_MULTILINE) != 0)
        nFormat |= DT_WORDBREAK;
    else
        nFormat |= DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS;
    if ((GetExStyle() & WS_EX_RIGHT) != 0 || (dwStyle & ES_RIGHT) != 0)
        nFormat |= DT_RIGHT;
    else if ((dwStyle & ES_CENTER) != 0)
        nFormat |= DT_CENTER;

    CFont* pOldFont = pDC->SelectObject(GetFont());
    if (!bPreview && pDC->GetTextExtent(strText).cx > rect.Width())
    {
        m_bPromptToolTipOn = TRUE;
        if (CToolTipCtrl* pToolTip = EnsureToolTip())
        {
            pToolTip->DelTool(this, nPromptToolId);
            pToolTip->AddTool(this, LPSTR_TEXTCALLBACK, rectClient, nPromptToolId);
        }
    }
    if (m_bOnGlass)
        pVM->DrawTextOnGlass(pDC, strText, rect, nFormat, 0, clrText);
    else
    {
        const int nOldMode = pDC->SetBkMode(TRANSPARENT);
        const COLORREF clrOld = pDC->SetTextColor(clrText);
        pDC->DrawText(strText, rect, nFormat);
        pDC->SetTextColor(clrOld);
        pDC->SetBkMode(nOldMode);
    }
    if (pOldFont != nullptr)
        pDC->SelectObject(pOldFont);
}

LRESULT CKVXPEdit::OnPrintClient(WPARAM wParam, LPARAM lParam)
{
    if ((lParam & PRF_CLIENT) != 0 && !m_bPrintingClient && (HasPromptToDraw() || m_bOnGlass))
    {
        DoPaintClient(CDC::FromHandle(reinterpret_cast<HDC>(wParam)), HasPromptToDraw(), TRUE);
        return 0;
    }
    return Default();
}

LRESULT CKVXPEdit::OnPrint(WPARAM wParam, LPARAM lParam)
{
    const LRESULT lResult = Default();
    if ((lParam & PRF_NONCLIENT) == 0)
        return lResult;
    CDC* pDC = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
    const COLORREF clrBorder =
        (GetFocus() == this && m_clrFocusedBorder != (COLORREF)-1) ? m_clrFocusedBorder : m_clrBorder;
    if ((m_bVisualManagerStyle || m_bOnGlass || clrBorder != (COLORREF)-1) &&
        GetUtilities()->GetWindowBorderKind(this) > 0)
        DrawBorder(pDC, FALSE);
    if (m_nBrowseMode != BrowseModeNone || m_nVertAlign != 0 || m_sizeLeftImage.cx > 0 || m_sizeLeftImage.cy > 0)
        OnDrawNonClientParts(pDC, TRUE);
    return lResult;
}

BOOL CKVXPEdit::OnNeedToolTipText(UINT /*nId*/, NMHDR* pNMH, LRESULT* pResult)
{
    if (m_pToolTip == nullptr || pNMH->hwndFrom != m_pToolTip->GetSafeHwnd())
        return FALSE;
    static CString s_strTipText;
    auto* pTTT = reinterpret_cast<NMTTDISPINFOW*>(pNMH);
    if (pNMH->idFrom == nPromptToolId && m_bPromptToolTipOn)
    {
        s_strTipText = !m_strMessage.IsEmpty() ? m_strMessage : m_strPrompt;
        if (CKVXPLocalizationManager* pLoc = GetLocalizationManager())
            pLoc->TranslateText(s_strTipText, 6, reinterpret_cast<void*>(static_cast<INT_PTR>(GetDlgCtrlID())),
                                TRUE);
    }
    else if (pNMH->idFrom == nButtonToolId)
        s_strTipText = m_strButtonToolTip;
    else
        return FALSE;
    pTTT->lpszText = const_cast<LPWSTR>(static_cast<LPCWSTR>(s_strTipText));
    *pResult = 0;
    return TRUE;
}

LRESULT CKVXPEdit::OnSetCueBanner(WPARAM wParam, LPARAM lParam)
{
    SetPrompt(reinterpret_cast<LPCWSTR>(lParam), (COLORREF)-1, TRUE, static_cast<BOOL>(wParam));
    return TRUE;
}

LRESULT CKVXPEdit::OnGetCueBanner(WPARAM wParam, LPARAM lParam)
{
    auto* pszBuffer = reinterpret_cast<LPWSTR>(wParam);
    const int nSize = static_cast<int>(lParam);
    if (pszBuffer == nullptr || nSize <= 0)
        return FALSE;
    CString strPrompt = m_strPrompt;
    if (CKVXPLocalizationManager* pLoc = GetLocalizationManager())
        pLoc->TranslateText(strPrompt, 6, reinterpret_cast<void*>(static_cast<INT_PTR>(GetDlgCtrlID())), TRUE);
    const int nCopy = std::min(strPrompt.GetLength(), nSize - 1);
    ::memcpy(pszBuffer, static_cast<LPCWSTR>(strPrompt), nCopy * sizeof(WCHAR));
    pszBuffer[nCopy] = L'\0';
    return nCopy > 0;
}

// ---- Browse-button set-up ----

void CKVXPEdit::EnableBrowseButton(BOOL bEnable, LPCTSTR lpszLabel)
{
    m_nBrowseMode = bEnable ? BrowseModeCustom : BrowseModeNone;
    m_strLabel = lpszLabel == nullptr ? L"" : lpszLabel;
    m_ImageBrowse.Clear();
    m_ImageBrowseMono.Clear();
    m_ImageBrowseMonoHot.Clear();
    m_bLibraryImages = FALSE;
    m_sizeImage = CSize(0, 0);
    OnChangeLayout();
}

void CKVXPEdit::EnableCalculatorButton(const CStringList* plstAdditionalCommands,
                                       const CList<UINT, UINT>* plstExtendedCommands, LPCTSTR lpszDisplayFormat)
{
    m_nBrowseMode = BrowseModeCalculator;
    m_lstCalcAdditionalCommands.RemoveAll();
    if (plstAdditionalCommands != nullptr)
        m_lstCalcAdditionalCommands.AddTail(const_cast<CStringList*>(plstAdditionalCommands));
    m_lstCalcExtendedCommands.RemoveAll();
    if (plstExtendedCommands != nullptr)
        for (POSITION pos = plstExtendedCommands->GetHeadPosition(); pos != nullptr;)
            m_lstCalcExtendedCommands.AddTail(plstExtendedCommands->GetNext(pos));
    if (lpszDisplayFormat != nullptr)
        m_strCalcDisplayFormat = lpszDisplayFormat;
    LoadLibraryImages();
    OnChangeLayout();
}

void CKVXPEdit::LoadLibraryImages()
{
    m_bLibraryImages = TRUE;
    m_ImageBrowse.Clear();
    m_sizeImage = CSize(0, 0);
    if (LoadLibraryStrip(m_ImageBrowse, s_nBrowseImagesPng, s_nBrowseImagesBmp, CSize(16, 15), this))
        m_ImageBrowse.GetImageSize(&m_sizeImage);
    BuildMonochromeImages();
}

void CKVXPEdit::BuildMonochromeImages()
{
    m_ImageBrowseMono.Clear();
    m_ImageBrowseMonoHot.Clear();
    if (!m_bMonochromeImages)
        return;
    CKVXPImageStrip stripSource;
    CKVXPImageStrip* pSource = &m_ImageBrowse;
    if (m_bLibraryImages && LoadLibraryStrip(stripSource, 0, s_nBrowseImagesMono, CSize(16, 15), this))
        pSource = &stripSource;
    const COLORREF clrGlyph = m_clrPromptGlyph != (COLORREF)-1 ? m_clrPromptGlyph : GetGlobalData()->m_clrWindowText;
    const COLORREF clrHot = m_clrHotGlyph != (COLORREF)-1 ? m_clrHotGlyph : clrGlyph;
    MakeMonochrome(*pSource, m_ImageBrowseMono, clrGlyph);
    MakeMonochrome(*pSource, m_ImageBrowseMonoHot, clrHot);
}

void CKVXPEdit::BuildClearImages()
{
    m_ImageClear.Clear();
    m_ImageClearMono.Clear();
    m_ImageClearMonoHot.Clear();
    if (!m_bSearchMode)
        return;
    LoadLibraryStrip(m_ImageClear, s_nClearImagePng, s_nClearImageBmp, CSize(12, 12), this);
    if (!m_bMonochromeImages)
        return;
    const COLORREF clrGlyph = m_clrPromptGlyph != (COLORREF)-1 ? m_clrPromptGlyph : GetGlobalData()->m_clrWindowText;
    const COLORREF clrHot = m_clrHotGlyph != (COLORREF)-1 ? m_clrHotGlyph : clrGlyph;
    MakeMonochrome(m_ImageClear, m_ImageClearMono, clrGlyph);
    MakeMonochrome(m_ImageClear, m_ImageClearMonoHot, clrHot);
}

void CKVXPEdit::SetBrowseButtonImage(UINT nResId)
{
    m_ImageBrowse.Clear();
    m_bLibraryImages = FALSE;
    m_sizeImage = CSize(0, 0);
    if (nResId != 0 && m_ImageBrowse.Load(nResId))
        m_ImageBrowse.GetImageSize(&m_sizeImage);
    BuildMonochromeImages();
    OnChangeLayout();
}

void CKVXPEdit::SetBrowseButtonToolTip(LPCTSTR lpszText, LPCTSTR lpszDescription)
{
    m_strButtonToolTip = lpszText == nullptr ? L"" : lpszText;
    m_strButtonDescription = lpszDescription == nullptr ? L"" : lpszDescription;
    OnChangeLayout();
}

void CKVXPEdit::SetLeftImage(UINT nResId, CSize sizeImage)
{
    m_ImageLeft.Clear();
    if (nResId != 0)
    {
        m_ImageLeft.m_sizeImage = sizeImage;
        m_ImageLeft.Load(nResId);
    }
    SetLeftImageSize(sizeImage);
}

void CKVXPEdit::SetLeftImageSize(CSize sizeImage)
{
    m_sizeLeftImage = sizeImage;
    OnChangeLayout();
}

void CKVXPEdit::SetColorTheme(COLORREF clrBackground, COLORREF clrText, COLORREF clrPrompt, COLORREF clrBorder,
                              COLORREF clrFocusedBorder, COLORREF clrHotGlyph, BOOL bRedraw)
{
    m_clrBackground = clrBackground;
    m_clrText = clrText;
    m_clrPromptGlyph = clrPrompt;
    m_clrBorder = clrBorder;
    m_clrFocusedBorder = clrFocusedBorder;
    m_clrHotGlyph = clrHotGlyph;
    m_brBackground.DeleteObject();
    m_brPressedButton.DeleteObject();
    if (m_clrBackground != (COLORREF)-1)
        m_brBackground.CreateSolidBrush(m_clrBackground);
    BuildMonochromeImages();
    BuildClearImages();
    if (bRedraw)
        RedrawFrameAndClient();
}

void CKVXPEdit::SetVerticalTextAlignment(int nAlignment)
{
    if (m_nVertAlign == nAlignment)
        return;
    m_nVertAlign = nAlignment;
    OnChangeLayout();
}

void CKVXPEdit::SetMonochromeBrowseImages(BOOL bOn)
{
    m_bMonochromeImages = bOn;
    BuildMonochromeImages();
    BuildClearImages();
    RedrawFrame();
}

// ---- Mouse on the button ----

void CKVXPEdit::OnNcMouseMove(UINT nHitTest, CPoint point)
{
    if (!m_bButtonTracking && !m_bButtonHot)
    {
        CPoint pt = point;
        ScreenToClient(&pt);
        if (m_rectButtonArea.PtInRect(pt) && IsBrowseButtonEnabled())
        {
            SetCapture();
            m_bButtonHot = TRUE;
            RedrawFrame();
        }
    }
    CEdit::OnNcMouseMove(nHitTest, point);
}

void CKVXPEdit::OnMouseMove(UINT nFlags, CPoint point)
{
    const BOOL bOver = m_rectButtonArea.PtInRect(point);
    if (m_bButtonTracking)
    {
        if (bOver != m_bButtonPressed)
        {
            m_bButtonPressed = bOver;
            RedrawFrame();
        }
        return;
    }
    if (m_bButtonHot)
    {
        if (bOver)
        {
            CEdit::OnMouseMove(nFlags, point);
            return;
        }
        m_bButtonHot = FALSE;
        ReleaseCapture();
        RedrawFrame();
        return;
    }
    if (m_bWholeFieldIsButton && bOver && IsBrowseButtonEnabled())
    {
        m_bButtonHot = TRUE;
        SetCapture();
        RedrawFrame();
    }
    CEdit::OnMouseMove(nFlags, point);
}

void CKVXPEdit::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (m_nBrowseMode != BrowseModeNone && m_rectButtonArea.PtInRect(point) && IsBrowseButtonEnabled())
    {
        SetFocus();
        m_bButtonPressed = TRUE;
        m_bButtonTracking = TRUE;
        if (m_nBrowseMode == BrowseModePasswordPreview)
            BeginPasswordPreview();
        SetCapture();
        RedrawFrame();
        return;
    }
    CEdit::OnLButtonDown(nFlags, point);
}

void CKVXPEdit::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (!m_bButtonTracking)
    {
        CEdit::OnLButtonUp(nFlags, point);
        return;
    }
    m_bButtonTracking = FALSE;
    m_bButtonPressed = FALSE;
    m_bButtonHot = FALSE;
    ReleaseCapture();
    if (m_nBrowseMode == BrowseModePasswordPreview)
        EndPasswordPreview();
    RedrawFrame();
    if (m_rectButtonArea.PtInRect(point) && !m_bInContextMenu)
        OnBrowse();
}

void CKVXPEdit::OnCancelMode()
{
    CEdit::OnCancelMode();
    CloseAutoCompleteList();
    if (GetCapture() == this && IsBrowseButtonEnabled())
        ReleaseCapture();
    const BOOL bWasTracking = m_bButtonTracking;
    m_bButtonPressed = FALSE;
    m_bButtonHot = FALSE;
    m_bButtonTracking = FALSE;
    if (bWasTracking && m_nBrowseMode == BrowseModePasswordPreview)
        EndPasswordPreview();
    RedrawFrame();
}

BOOL CKVXPEdit::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (m_bWholeFieldIsButton)
    {
        ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
        return TRUE;
    }
    return CEdit::OnSetCursor(pWnd, nHitTest, message);
}

// ---- Keyboard and focus ----

BOOL CKVXPEdit::PreTranslateMessage(MSG* pMsg)
{
    m_bKeyboardMessage = pMsg->message >= WM_KEYDOWN && pMsg->message <= 0x108;
    switch (pMsg->message)
    {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_NCMBUTTONDOWN:
    case WM_NCLBUTTONUP:
    case WM_NCRBUTTONUP:
    case WM_NCMBUTTONUP:
    case WM_MOUSEMOVE:
        if (m_pToolTip != nullptr && m_pToolTip->GetSafeHwnd() != nullptr)
            m_pToolTip->RelayEvent(pMsg);
        break;
    case WM_CHAR:
        if (m_nBrowseMode == BrowseModeCalculator && !IsCalculatorChar(static_cast<UINT>(pMsg->wParam)))
            return TRUE;
        break;
    case WM_SYSKEYDOWN:
        if ((pMsg->wParam == VK_DOWN || pMsg->wParam == VK_RIGHT) && m_nBrowseMode >= BrowseModeCustom &&
            m_nBrowseMode <= BrowseModePopupDialog && !m_bInContextMenu)
        {
            ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
            OnBrowse();
            return TRUE;
        }
        if (m_pToolTip != nullptr && m_pToolTip->GetSafeHwnd() != nullptr)
            m_pToolTip->RelayEvent(pMsg);
        break;
    default:
        break;
    }
    return CEdit::PreTranslateMessage(pMsg);
}

void CKVXPEdit::OnSetFocus(CWnd* pOldWnd)
{
    CEdit::OnSetFocus(pOldWnd);
    if (m_bSuspendFrameAccel && (GetStyle() & ES_READONLY) == 0 && m_hFrameAccel == nullptr)
    {
        if (CFrameWnd* pFrame = GetTopLevelFrame())
        {
            m_hFrameAccel = pFrame->m_hAccelTable;
            pFrame->m_hAccelTable = nullptr;
        }
    }
    if (m_bWholeFieldIsButton)
        ::DestroyCaret();
    RepaintFocusFrame();
}

void CKVXPEdit::OnKillFocus(CWnd* pNewWnd)
{
    if (m_hFrameAccel != nullptr)
    {
        if (CFrameWnd* pFrame = GetTopLevelFrame())
            pFrame->m_hAccelTable = m_hFrameAccel;
        m_hFrameAccel = nullptr;
    }
    CloseBalloon();
    CloseAutoCompleteList(TRUE);
    CEdit::OnKillFocus(pNewWnd);
    RepaintFocusFrame();
}

void CKVXPEdit::OnDestroy()
{
    m_nVertAlign = 0;
    CloseAutoCompleteList();
    CKVXPTooltipManager::DeleteToolTip(m_pToolTip);
    if (m_hFrameAccel != nullptr)
    {
        if (CFrameWnd* pFrame = GetTopLevelFrame())
            pFrame->m_hAccelTable = m_hFrameAccel;
        m_hFrameAccel = nullptr;
    }
    CloseBalloon();
    CEdit::OnDestroy();
}

void CKVXPEdit::OnContextMenu(CWnd* pWnd, CPoint point)
{
    m_bInContextMenu = TRUE;
    CEdit::OnContextMenu(pWnd, point);
    m_bInContextMenu = FALSE;
}

LRESULT CKVXPEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const BOOL bWatch = m_bOnGlass && ((message >= WM_MOUSEFIRST && message <= WM_MBUTTONDBLCLK) ||
                                       (message >= WM_KEYFIRST && message <= WM_KEYLAST) || message == EM_SETSEL);
    if (!bWatch)
        return CEdit::WindowProc(message, wParam, lParam);
    POINT ptBefore = {};
    ::GetCaretPos(&ptBefore);
    const LRESULT lResult = CEdit::WindowProc(message, wParam, lParam);
    if (GetSafeHwnd() == nullptr)
        return lResult;
    POINT ptAfter = {};
    ::GetCaretPos(&ptAfter);
    if (SendMessage(EM_GETSEL) != 0 || ptBefore.x != ptAfter.x || ptBefore.y != ptAfter.y)
    {
        Invalidate();
        UpdateWindow();
    }
    return lResult;
}

// ---- Registered messages ----

LRESULT CKVXPEdit::OnSetControlVMMode(WPARAM wParam, LPARAM)
{
    m_bVisualManagerStyle = static_cast<BOOL>(wParam);
    BuildMonochromeImages();
    BuildClearImages();
    return 0;
}

LRESULT CKVXPEdit::OnSetControlAero(WPARAM wParam, LPARAM)
{
    m_bOnGlass = static_cast<BOOL>(wParam);
    return 0;
}

LRESULT CKVXPEdit::OnChangeVisualManager(WPARAM, LPARAM)
{
    BuildMonochromeImages();
    BuildClearImages();
    if (m_bMonochromeImages || (m_bSearchMode && !m_bTextIsEmpty))
        RedrawFrame();
    return 0;
}

LRESULT CKVXPEdit::OnRoundedCornersAllowed(WPARAM, LPARAM)
{
    if (m_bNoRoundedCorners)
        return FALSE;
    // Without a merged border a spin buddy beside the field would sit against a rounded corner.
    if (GetSpinBuddyAlignment() != 0)
        return FALSE;
    if (CWnd* pParent = GetParent(); pParent != nullptr && pParent->IsKindOf(RUNTIME_CLASS(CKVXPComboBox)))
        return FALSE;
    return (GetStyle() & ES_MULTILINE) == 0;
}

LRESULT CKVXPEdit::OnIsControlActive(WPARAM, LPARAM)
{
    return m_pAutoCompleteList != nullptr || m_pPopupDlg != nullptr || m_pCalcPopup != nullptr;
}

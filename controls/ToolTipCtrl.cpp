#include "mfc/mfc.h"

#include "controls/ToolTipCtrl.h"

#include <algorithm>
#include <versionhelpers.h>

#include "core/DpiMetrics.h"
#include "core/PaintDC.h"
#include "core/Utilities.h"
#include "themes/DrawHelper.h"
#include "themes/VisualManager.h"

const UINT KVXM_GET_TOOLTIP_IMAGE_SIZE = ::RegisterWindowMessageW(L"KVXM_GET_TOOLTIP_IMAGE_SIZE");
const UINT KVXM_ON_DRAW_TOOLTIP_IMAGE = ::RegisterWindowMessageW(L"KVXM_ON_DRAW_TOOLTIP_IMAGE");

namespace
{
constexpr COLORREF kDefaultColor = static_cast<COLORREF>(-1);

// Indexes into the control's part of the parameter record.
constexpr int kAutoPopDelay = 2;
constexpr int kInitialDelay = 3;
constexpr int kReshowDelay = 4;
constexpr int kAutomaticDelay = 5;

BOOL HasAnyDelay(const CKVXPToolTipParams& params)
{
    for (int i = kAutoPopDelay; i <= kAutomaticDelay; ++i)
    {
        if (params.m_dwControlValues[i] != 0)
            return TRUE;
    }
    return FALSE;
}
} // namespace

IMPLEMENT_DYNCREATE(CKVXPToolTipCtrl, CToolTipCtrl)

BEGIN_MESSAGE_MAP(CKVXPToolTipCtrl, CToolTipCtrl)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_NOTIFY_REFLECT_EX(TTN_SHOW, OnShow)
    ON_NOTIFY_REFLECT_EX(TTN_POP, OnPop)
END_MESSAGE_MAP()

CKVXPToolTipCtrl::CKVXPToolTipCtrl(const CKVXPToolTipParams* pParams)
{
    SetParams(pParams);
}

void CKVXPToolTipCtrl::SetParams(const CKVXPToolTipParams* pParams)
{
    const BOOL bHadDelays = HasAnyDelay(m_Params);
    const BOOL bWasBalloon = m_Params.m_bBalloonTooltip;

    m_Params = pParams != nullptr ? *pParams : CKVXPToolTipParams();

    if (bHadDelays && !HasAnyDelay(m_Params))
        m_bDelaysReset = TRUE;

    if (GetSafeHwnd() != nullptr)
    {
        if (bWasBalloon != m_Params.m_bBalloonTooltip)
        {
            if (m_Params.m_bBalloonTooltip)
                ModifyStyle(0, TTS_BALLOON);
            else
                ModifyStyle(TTS_BALLOON, 0);
        }
    }
    ApplyDelays();
}

void CKVXPToolTipCtrl::ApplyDelays()
{
    const HWND hWnd = GetSafeHwnd();
    if (hWnd == nullptr)
        return;

    if (m_bDelaysReset)
    {
        ::SendMessageW(hWnd, TTM_SETDELAYTIME, TTDT_AUTOMATIC, -1);
        m_bDelaysReset = FALSE;
        return;
    }

    const DWORD* pValues = m_Params.m_dwControlValues;
    if (pValues[kAutomaticDelay] != 0)
    {
        ::SendMessageW(hWnd, TTM_SETDELAYTIME, TTDT_AUTOMATIC, LOWORD(pValues[kAutomaticDelay]));
        return;
    }

    static const struct
    {
        int nIndex;
        WPARAM nWhich;
    } delays[] = {{kAutoPopDelay, TTDT_AUTOPOP}, {kInitialDelay, TTDT_INITIAL}, {kReshowDelay, TTDT_RESHOW}};
    for (const auto& delay : delays)
    {
        if (pValues[delay.nIndex] != 0)
            ::SendMessageW(hWnd, TTM_SETDELAYTIME, delay.nWhich, LOWORD(pValues[delay.nIndex]));
    }
}

BOOL CKVXPToolTipCtrl::HasDescription() const
{
    if (!m_Params.m_bDrawDescription || m_strDescription.IsEmpty())
        return FALSE;

    if (HidesSameDescription() && m_hWnd != nullptr)
    {
        CString strLabel;
        GetWindowText(strLabel);
        return strLabel.CompareNoCase(m_strDescription) != 0;
    }
    return TRUE;
}

int CKVXPToolTipCtrl::GetFixedWidth(BOOL bScale)
{
    const int nWidth =
        m_sizeImage.cx < GetUtilities()->ScaleByDpi(32, this) ? m_nFixedWidthSmall : m_nFixedWidthLarge;
    return bScale ? GetUtilities()->ScaleByDpi(nWidth, this) : nWidth;
}

CFont* CKVXPToolTipCtrl::GetTipFont()
{
    // The system takes the tooltip font from the status-bar font of the non-client metrics.
    return &GetUtilities()->GetDpiMetrics(this)->m_fontStatus;
}

void CKVXPToolTipCtrl::SetDescription(const CString strDescription)
{
    m_strDescription = strDescription;
    m_strDescription.Replace(L"\t", L"    ");
}

CSize CKVXPToolTipCtrl::GetIconSize()
{
    CSize size(0, 0);
    const HWND hWndParent = m_hWnd != nullptr ? ::GetParent(m_hWnd) : nullptr;
    if (hWndParent != nullptr &&
        ::SendMessageW(hWndParent, KVXM_GET_TOOLTIP_IMAGE_SIZE, 0, reinterpret_cast<LPARAM>(&size)) != 0)
    {
        m_bParentDrawsImage = TRUE;
        return size;
    }
    return CSize(0, 0);
}

BOOL CKVXPToolTipCtrl::OnDrawIcon(CDC* pDC, CRect rectImage)
{
    const HWND hWndParent = m_hWnd != nullptr ? ::GetParent(m_hWnd) : nullptr;
    if (m_bParentDrawsImage && hWndParent != nullptr)
    {
        return static_cast<BOOL>(::SendMessageW(hWndParent, KVXM_ON_DRAW_TOOLTIP_IMAGE,
                                                reinterpret_cast<WPARAM>(AfxGetSafeHdc(pDC)),
                                                reinterpret_cast<LPARAM>(static_cast<LPRECT>(&rectImage))));
    }
    return FALSE;
}

CString CKVXPToolTipCtrl::GetLabel()
{
    CString strLabel;
    GetWindowText(strLabel);
    return strLabel;
}

void CKVXPToolTipCtrl::OnFillBackground(CDC* pDC, CRect rect, COLORREF& clrText, COLORREF& clrBorder)
{
    if (m_Params.m_clrFill == kDefaultColor)
    {
        CKVXPVisualManager::GetCurrent()->DrawToolTipBackground(pDC, this, rect, clrText, clrBorder);
    }
    else if (m_Params.m_clrFillGradient == kDefaultColor)
    {
        pDC->FillSolidRect(rect, m_Params.m_clrFill);
    }
    else
    {
        CKVXPDrawHelper dh(*pDC);
        dh.FillGradientByAngle(rect, m_Params.m_clrFillGradient, m_Params.m_clrFill,
                               m_Params.m_nGradientAngle == -1 ? 90 : m_Params.m_nGradientAngle);
    }
}

void CKVXPToolTipCtrl::OnDrawBorder(CDC* pDC, CRect rect, COLORREF clrBorder)
{
    // Since Windows 8 tooltips are square even in themes that report a corner.
    if (!IsWindows8OrGreater() && m_sizeCorner.cx != 0 && m_sizeCorner.cy != 0)
    {
        const int cx = m_sizeCorner.cx / 2;
        const int cy = m_sizeCorner.cy / 2;
        const int right = rect.right - 1;
        const int bottom = rect.bottom - 1;
        pDC->MoveTo(rect.left + cx, rect.top);
        pDC->LineTo(right - cx, rect.top);
        pDC->LineTo(right, rect.top + cy);
        pDC->LineTo(right, bottom - cy);
        pDC->LineTo(right - cx, bottom);
        pDC->LineTo(rect.left + cx, bottom);
        pDC->LineTo(rect.left, bottom - cy);
        pDC->LineTo(rect.left, rect.top + cy);
        pDC->LineTo(rect.left + cx, rect.top);
        return;
    }
    pDC->Draw3dRect(rect, clrBorder, clrBorder);
}

CSize CKVXPToolTipCtrl::OnDrawLabel(CDC* pDC, CRect rect, BOOL bCalcOnly)
{
    CString strText = GetLabel();
    strText.Replace(L"\t", L"    ");
    if (!m_bLiteralAmpersands)
        strText.Replace(L"&&", L"&");

    const BOOL bDescription = HasDescription();
    CFont* pFont = m_Params.m_bBoldLabel && bDescription ? GetUtilities()->GetBoldFont(this, TRUE) : GetTipFont();
    CFont* pOldFont = pDC->SelectObject(pFont);

    CSize size;
    if (strText.Find(L'\n') >= 0)
    {
        const int nHeight = pDC->DrawText(strText, rect, DT_NOPREFIX | (bCalcOnly ? DT_CALCRECT : 0));
        size = CSize(rect.Width(), nHeight);
    }
    else if (bCalcOnly)
    {
        size = pDC->GetTextExtent(strText);
    }
    else
    {
        UINT nFormat = DT_SINGLELINE | DT_NOCLIP;
        if (!bDescription && m_strFooter.IsEmpty())
            nFormat |= DT_VCENTER;
        if (m_bLiteralAmpersands)
            nFormat |= DT_NOPREFIX;
        pDC->DrawText(strText, rect, nFormat);
        size = pDC->GetTextExtent(strText);
    }

    pDC->SelectObject(pOldFont);
    return size;
}

CSize CKVXPToolTipCtrl::OnDrawDescription(CDC* pDC, CRect rect, BOOL bCalcOnly)
{
    if (!m_Params.m_bDrawDescription)
        return CSize(0, 0);

    CFont* pOldFont = pDC->SelectObject(GetTipFont());

    const int nFixedWidth = GetFixedWidth(m_Params.m_bDpiScaling);
    int nWidth = 0;
    if (nFixedWidth > 0 && m_sizeImage.cx < GetUtilities()->ScaleByDpi(32, this))
    {
        nWidth = nFixedWidth;
        if (m_sizeImage.cx > 0 && m_Params.m_bDrawIcon)
            nWidth -= m_sizeImage.cx + m_nHorzMargin;
    }
    else
    {
        nWidth = m_Params.m_bDpiScaling ? GetUtilities()->ScaleByDpi(m_Params.m_nMaxDescrWidth, this)
                                        : m_Params.m_nMaxDescrWidth;
    }
    if (nWidth < rect.Width())
        nWidth = rect.Width();

    CString strText = m_strDescription;
    if (!m_bLiteralAmpersands)
        strText.Replace(L"&&", L"&");

    CRect rectText(rect.left, rect.top, rect.left + nWidth, rect.bottom);
    const int nHeight =
        pDC->DrawText(strText, rectText, DT_WORDBREAK | DT_NOCLIP | DT_NOPREFIX | (bCalcOnly ? DT_CALCRECT : 0));

    pDC->SelectObject(pOldFont);
    return CSize(nWidth, nHeight);
}

void CKVXPToolTipCtrl::OnDrawSeparator(CDC* pDC, int x1, int x2, int y)
{
    pDC->MoveTo(x1, y);
    pDC->LineTo(x2, y);
}

CSize CKVXPToolTipCtrl::OnDrawFooter(CDC* pDC, CRect rect, BOOL bCalcOnly)
{
    if (m_strFooter.IsEmpty())
        return CSize(0, 0);

    CSize size(0, 0);
    CRect rectText = rect;
    const HICON hIcon = GetFooterIcon();
    if (hIcon != nullptr)
    {
        const CSize sizeIcon = GetUtilities()->GetDpiMetrics(this)->m_sizeSmallIcon;
        const int nIconWidth = sizeIcon.cx + 2 * m_nHorzMargin;
        size.cx += nIconWidth;
        size.cy = sizeIcon.cy;
        if (!bCalcOnly)
        {
            CRect rectIcon(rect.left, rect.top, rect.left + nIconWidth, rect.bottom);
            CRect rectDrawn;
            GetUtilities()->DrawIconAligned(&rectDrawn, pDC, hIcon, rectIcon, 6, 6, this, FALSE);
        }
        rectText.left += nIconWidth;
    }

    CFont* pOldFont = pDC->SelectObject(GetTipFont());
    const int nHeight =
        pDC->DrawText(m_strFooter, rectText, DT_SINGLELINE | DT_VCENTER | (bCalcOnly ? DT_CALCRECT : 0));
    pDC->SelectObject(pOldFont);

    if (bCalcOnly)
        size.cx += rectText.Width();
    else
        size.cx = rect.Width();
    size.cy = std::max<int>(size.cy, nHeight);
    return size;
}

int CKVXPToolTipCtrl::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CToolTipCtrl::OnCreate(lpCreateStruct) == -1)
        return -1;

    // The tip draws its own border.
    ModifyStyle(WS_BORDER, 0, SWP_FRAMECHANGED);
    if (m_Params.m_bBalloonTooltip)
        ModifyStyle(0, TTS_BALLOON);
    ApplyDelays();
    return 0;
}

BOOL CKVXPToolTipCtrl::OnEraseBkgnd(CDC* pDC)
{
    CRect rectClient;
    GetClientRect(rectClient);
    COLORREF clrText = kDefaultColor;
    COLORREF clrBorder = kDefaultColor;
    OnFillBackground(pDC, rectClient, clrText, clrBorder);
    return TRUE;
}

void CKVXPToolTipCtrl::OnPaint()
{
    if (IsBalloon())
    {
        Default();
        return;
    }

    CKVXPPaintDC dcPaint(this);
    CKVXPBufferedDC dcBuffer(dcPaint, this);
    DrawTip(dcBuffer.GetDC());
}

void CKVXPToolTipCtrl::DrawTip(CDC* pDC)
{
    CRect rectClient;
    GetClientRect(rectClient);

    CRect rect = rectClient;
    CRect rectMargin;
    ::SendMessageW(m_hWnd, TTM_GETMARGIN, 0, reinterpret_cast<LPARAM>(static_cast<LPRECT>(&rectMargin)));
    rect.DeflateRect(rectMargin.left, rectMargin.top, rectMargin.right, rectMargin.bottom);
    rect.DeflateRect(m_nHorzMargin, m_nVertMargin);

    COLORREF clrBorder = m_Params.m_clrBorder == kDefaultColor ? ::GetSysColor(COLOR_INFOTEXT) : m_Params.m_clrBorder;
    COLORREF clrText = m_Params.m_clrText == kDefaultColor ? ::GetSysColor(COLOR_INFOTEXT) : m_Params.m_clrText;
    OnFillBackground(pDC, rectClient, clrText, clrBorder);

    CPen pen(PS_SOLID, 1, clrBorder);
    CPen* pOldPen = pDC->SelectObject(&pen);
    OnDrawBorder(pDC, rectClient, clrBorder);

    int yImageBottom = 0;
    if (m_Params.m_bDrawIcon && m_sizeImage != CSize(0, 0))
    {
        OnDrawIcon(pDC, CRect(rect.TopLeft(), m_sizeImage));
        rect.left += m_sizeImage.cx + m_nHorzMargin;
        yImageBottom = rect.top + m_sizeImage.cy + m_nVertMargin;
    }

    const int nOldBkMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF clrOldText = pDC->SetTextColor(clrText);

    const CSize sizeLabel = OnDrawLabel(pDC, rect, FALSE);
    int y = rect.top + 3 * m_nVertMargin / 2 + sizeLabel.cy;

    if (HasDescription())
    {
        if (m_Params.m_bDrawSeparator)
            OnDrawSeparator(pDC, rect.left, rect.right, y - m_nVertMargin / 2);
        const CSize sizeDescription = OnDrawDescription(pDC, CRect(rect.left, y, rect.right, rect.bottom), FALSE);
        y += m_nVertMargin + sizeDescription.cy;
    }

    if (!m_strFooter.IsEmpty())
    {
        y = std::max(y, yImageBottom);
        const COLORREF clrLine = m_Params.m_clrBorder == kDefaultColor
                                     ? CKVXPVisualManager::GetCurrent()->GetSeparatorColor()
                                     : m_Params.m_clrBorder;
        const int nIndent = GetUtilities()->ScaleByDpi(5, this);
        CKVXPDrawHelper dh(*pDC);
        dh.DrawLine(rectClient.left + nIndent, y, rectClient.right - nIndent, y, clrLine);
        OnDrawFooter(pDC, CRect(rectClient.left + m_nHorzMargin, y, rectClient.right - m_nHorzMargin, rectClient.bottom),
                     FALSE);
    }

    pDC->SetTextColor(clrOldText);
    pDC->SetBkMode(nOldBkMode);
    pDC->SelectObject(pOldPen);
}

CSize CKVXPToolTipCtrl::CalcTipSize()
{
    CRect rectText;
    GetClientRect(rectText);
    const int nFixedWidth = GetFixedWidth(m_Params.m_bDpiScaling);
    if (nFixedWidth > rectText.Width())
        rectText.right = rectText.left + nFixedWidth;

    CKVXPClientDC dc(this);
    const CSize sizeLabel = OnDrawLabel(&dc, rectText, TRUE);
    int cx = sizeLabel.cx;
    int cy = sizeLabel.cy;

    const BOOL bDescription = HasDescription();
    if (bDescription)
    {
        const CSize sizeDescription = OnDrawDescription(&dc, rectText, TRUE);
        cx = std::max<int>(cx, sizeDescription.cx);
        cy += sizeDescription.cy + 2 * m_nVertMargin;
    }
    cy = std::max<int>(cy, m_sizeImage.cy);

    const CSize sizeFooter = OnDrawFooter(&dc, rectText, TRUE);
    if (sizeFooter != CSize(0, 0))
    {
        cy += sizeFooter.cy + m_nVertMargin;
        cx = std::max<int>(cx, sizeFooter.cx);
    }

    if (m_sizeImage.cx > 0 && m_Params.m_bDrawIcon)
        cx += m_sizeImage.cx + m_nHorzMargin;

    int nWidth = cx + 2 * m_nHorzMargin;
    if (nFixedWidth > 0 && bDescription && nWidth <= nFixedWidth)
        nWidth = nFixedWidth;
    return CSize(nWidth, cy + 2 * m_nVertMargin);
}

BOOL CKVXPToolTipCtrl::OnShow(NMHDR* /*pNMH*/, LRESULT* pResult)
{
    *pResult = 0;

    if (m_Params.m_bVisualManagerStyle)
    {
        const CKVXPToolTipParams saved = m_Params;
        CKVXPVisualManager::GetCurrent()->GetToolTipParams(m_Params);
        m_Params.m_bVisualManagerStyle = saved.m_bVisualManagerStyle;
        m_Params.m_dwControlValues[7] = saved.m_dwControlValues[7];
        m_Params.m_bDpiScaling = saved.m_bDpiScaling;
    }
    m_bParentDrawsImage = FALSE;

    if (IsBalloon())
        return FALSE;

    CPoint ptCursor;
    ::GetCursorPos(&ptCursor);

    m_sizeImage = m_Params.m_bDrawIcon ? GetIconSize() : CSize(0, 0);

    CPoint ptMargin;
    GetUtilities()->ScalePointByDpi(&ptMargin, 6, 4, this);
    m_nHorzMargin = ptMargin.x + GetExtraHorzMargin();
    m_nVertMargin = ptMargin.y + GetExtraVertMargin();

    const CSize size = CalcTipSize();

    CRect rectWindow;
    GetWindowRect(rectWindow);
    int x = rectWindow.left;
    int y = rectWindow.top;
    if (m_ptLocation != CPoint(-1, -1))
    {
        x = m_ptLocation.x;
        y = m_ptLocation.y;
        *pResult = 1;
    }

    CRect rectScreen;
    GetUtilities()->GetRectMonitorRect(&rectScreen, rectWindow, TRUE);

    const int nBottom = std::max<int>(y + size.cy + 2, ptCursor.y + ::GetSystemMetrics(SM_CYCURSOR) + size.cy);
    if (nBottom > rectScreen.bottom)
    {
        y = ptCursor.y - size.cy - 1;
        *pResult = 1;
    }
    if (x + size.cx + 2 > rectScreen.right)
    {
        if (*pResult == 1)
        {
            x = ptCursor.x - size.cx - 1;
        }
        else
        {
            x = rectScreen.right - size.cx - 1;
            *pResult = 1;
        }
    }

    // The region keeps the old frame from flashing while the window changes size.
    SetWindowRgn(::CreateRectRgn(0, 0, size.cx + 1, size.cy + 1), FALSE);
    if (*pResult == 1)
        SetWindowPos(nullptr, x, y, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    else
        SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

    CKVXPVisualManager::GetCurrent()->GetToolTipExtraMargin(m_sizeCorner, this);

    // A tip over a secondary top-level window keeps its place in the z-order; the main window's tips go on top.
    const HWND hWndActive = ::GetActiveWindow();
    const HWND hWndTop = hWndActive != nullptr ? ::GetAncestor(hWndActive, GA_ROOTOWNER) : nullptr;
    if (hWndTop == nullptr || hWndTop == AfxGetSafeHwnd(AfxGetMainWnd()))
    {
        SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }

    SetWindowRgn(nullptr, FALSE);
    return TRUE;
}

BOOL CKVXPToolTipCtrl::OnPop(NMHDR* /*pNMH*/, LRESULT* pResult)
{
    m_strFooter.Empty();
    m_strDescription.Empty();
    m_ptLocation = CPoint(-1, -1);
    *pResult = 0;
    return FALSE;
}

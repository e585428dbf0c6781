#include "frames/StatusBar.h"

#include "controls/ToolTipCtrl.h"
#include "core/ColorValues.h"
#include "core/CommandManager.h"
#include "core/GlobalData.h"
#include "core/LocalizationManager.h"
#include "core/PaintDC.h"
#include "core/TooltipManager.h"
#include "core/Utilities.h"
#include "docking/DockManager.h"
#include "themes/VisualManager.h"

#include <algorithm>
#include <cstdlib>
#include <cwchar>

IMPLEMENT_DYNAMIC(CKVXPStatusBar, CKVXPControlBar)

namespace
{
// Tooltip kind of status bars and frame captions.
constexpr UINT kTooltipKindStatusBar = 1;
// Text kinds offered to the localization manager.
constexpr int kTextKindPane = 7;
constexpr int kTextKindDescription = 6;
// The inset of a pane's content from its border.
constexpr int kPaneMargin = 4;

// A heap copy, or NULL for an empty text; *pbFailed reports a copy that could not be made.
LPWSTR DuplicateText(LPCWSTR lpsz, BOOL* pbFailed)
{
    *pbFailed = FALSE;
    if (lpsz == nullptr || *lpsz == L'\0')
        return nullptr;
    LPWSTR lpszCopy = _wcsdup(lpsz);
    if (lpszCopy == nullptr)
        *pbFailed = TRUE;
    return lpszCopy;
}

// Replaces an owned text by a copy; unchanged (and TRUE) for an equal text; FALSE when the copy fails.
BOOL ReplaceText(LPWSTR& lpszOwned, LPCWSTR lpszNew, BOOL* pbChanged)
{
    *pbChanged = FALSE;
    const BOOL bNewEmpty = lpszNew == nullptr || *lpszNew == L'\0';
    if (lpszOwned == nullptr ? bNewEmpty : (!bNewEmpty && lstrcmpW(lpszOwned, lpszNew) == 0))
        return TRUE;
    BOOL bFailed = FALSE;
    LPWSTR lpszCopy = DuplicateText(lpszNew, &bFailed);
    if (bFailed)
        return FALSE;
    std::free(lpszOwned);
    lpszOwned = lpszCopy;
    *pbChanged = TRUE;
    return TRUE;
}

void FreeText(LPWSTR& lpsz)
{
    std::free(lpsz);
    lpsz = nullptr;
}

HIMAGELIST CreatePaneImageList(int cx, int cy, BOOL bAlphaBlend)
{
    const UINT nFlags = bAlphaBlend ? ILC_COLOR32 : (ILC_COLORDDB | ILC_MASK);
    return ImageList_Create(cx, cy, nFlags, 1, 1);
}
} // namespace

BEGIN_MESSAGE_MAP(CKVXPStatusBar, CKVXPControlBar)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
    ON_WM_SIZE()
    ON_MESSAGE(WM_SETFONT, OnSetFont)
    ON_MESSAGE(WM_GETFONT, OnGetFont)
    ON_MESSAGE(WM_SETTEXT, OnSetText)
    ON_MESSAGE(WM_GETTEXT, OnGetText)
    ON_MESSAGE(WM_GETTEXTLENGTH, OnGetTextLength)
    ON_WM_SETTINGCHANGE()
    ON_WM_STYLECHANGED()
    ON_WM_SHOWWINDOW()
    ON_WM_NCHITTEST()
    ON_WM_SYSCOMMAND()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_TIMER()
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, OnNeedTipText)
    ON_REGISTERED_MESSAGE(KVXM_UPDATETOOLTIPS, OnUpdateToolTips)
END_MESSAGE_MAP()

CKVXPStatusBar::CKVXPStatusBar()
    : m_cxSizeBox(0), m_bPaneDoubleClick(FALSE), m_rectSizeBox(0, 0, 0, 0), m_bDrawExtendedArea(FALSE),
      m_bNoFrameNotifyOnShow(FALSE), m_pToolTip(nullptr), m_bAutoWidthMessagePane(FALSE)
{
    m_cxLeftBorder = 4;
    m_cxRightBorder = 0;
    m_cyTopBorder = 2;
    m_cyBottomBorder = 0;
    m_cxDefaultGap = 2;
}

CKVXPStatusBar::~CKVXPStatusBar()
{
    CKVXPStatusBarPaneInfo* pPanes = GetPanes();
    for (int i = 0; pPanes != nullptr && i < m_nCount; ++i)
    {
        FreeText(pPanes[i].lpszText);
        FreeText(pPanes[i].lpszToolTip);
        FreeText(pPanes[i].lpszToolTipDescription);
        if (pPanes[i].hImage != nullptr)
            ImageList_Destroy(pPanes[i].hImage);
        pPanes[i].hImage = nullptr;
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Creation and panes.

BOOL CKVXPStatusBar::CreateEx(CWnd* pParentWnd, DWORD /*dwCtrlStyle*/, DWORD dwStyle, UINT nID)
{
    m_dwBarStyle = dwStyle & 0x0040FFFF;
    m_dwBarFlags = 0;

    CString strClass;
    GetGlobalData()->RegisterWindowClass(&strClass, L"KVXPStatusBar");

    DWORD dwWndStyle = dwStyle | WS_CLIPSIBLINGS;
    if (AfxGetSafeHwnd(pParentWnd) != nullptr && (pParentWnd->GetStyle() & WS_THICKFRAME) != 0)
        dwWndStyle |= KVXP_SBARS_SIZEGRIP;

    m_nID = nID;
    m_bIsDlgControl = pParentWnd != nullptr && pParentWnd->IsKindOf(RUNTIME_CLASS(CDialog));
    if (!CWnd::CreateEx(0, strClass, nullptr, dwWndStyle, CRect(0, 0, 0, 0), pParentWnd, nID))
        return FALSE;

    CWnd* pSite = pParentWnd != nullptr && pParentWnd->IsKindOf(RUNTIME_CLASS(CFrameWnd))
                      ? pParentWnd
                      : GetTopLevelParentFrame(this, FALSE);
    m_pDockSite = pSite != nullptr && pSite->IsKindOf(RUNTIME_CLASS(CFrameWnd)) ? static_cast<CFrameWnd*>(pSite)
                                                                                : nullptr;
    SetOwner(pParentWnd);

    if (m_bIsDlgControl)
    {
        if (pParentWnd == AfxGetMainWnd())
            GetUtilities()->m_bDialogApp = TRUE;
    }
    else
    {
        // The frames register their bars with their dock manager; this is that registration.
        AddToDockManager(this);
    }
    return TRUE;
}

BOOL CKVXPStatusBar::PreCreateWindow(CREATESTRUCT& cs)
{
    if ((m_dwBarStyle & 0xFF00) == 0x8200)
        m_dwBarStyle &= ~static_cast<DWORD>(0x0F80);
    return CWnd::PreCreateWindow(cs);
}

void CKVXPStatusBar::ReleasePaneResources(CKVXPStatusBarPaneInfo* pPane)
{
    const int nIndex = static_cast<int>(pPane - GetPanes());
    SetPaneText(nIndex, nullptr, FALSE);
    SetPaneIcon(nIndex, nullptr, FALSE);
    FreeText(pPane->lpszToolTip);
    FreeText(pPane->lpszToolTipDescription);
}

BOOL CKVXPStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount)
{
    if (nIDCount < 0)
        return FALSE;
    for (int i = 0; i < m_nCount; ++i)
        ReleasePaneResources(&GetPanes()[i]);

    if (!AllocElements(nIDCount, sizeof(CKVXPStatusBarPaneInfo)))
        return FALSE;

    if (lpIDArray == nullptr)
    {
        RecalcLayout();
        return TRUE;
    }

    BOOL bResult = TRUE;
    const UINT nDpi = GetUtilities()->GetWindowDpi(this);
    {
        CKVXPClientDC dc(this);
        HGDIOBJ hOldFont = ::SelectObject(dc.GetSafeHdc(), GetCurrentFont());
        CKVXPStatusBarPaneInfo* pPanes = GetPanes();
        for (int i = 0; i < nIDCount; ++i)
        {
            CKVXPStatusBarPaneInfo* pPane = &pPanes[i];
            pPane->nID = lpIDArray[i];
            pPane->clrText = kNoColor;
            pPane->clrTextDisabled = kNoColor;
            pPane->clrBackground = kNoColor;
            pPane->nProgressTotal = -1;
            pPane->clrProgressBar = kNoColor;
            pPane->clrProgressBarDest = kNoColor;
            pPane->clrProgressText = kNoColor;
            pPane->nDpi = nDpi;
            if (pPane->nID != 0)
            {
                CString strText;
                if (!strText.LoadString(pPane->nID))
                {
                    bResult = FALSE;
                    break;
                }
                CSize size(0, 0);
                ::GetTextExtentPoint32W(dc.GetSafeHdc(), strText, strText.GetLength(), &size);
                pPane->cxText = size.cx;
                if (!SetPaneText(i, strText, FALSE))
                {
                    bResult = FALSE;
                    break;
                }
            }
            else
            {
                pPane->cxText = GetDefaultPaneWidth(i);
                if (i == 0)
                {
                    pPane->nStyle |= KVXP_SBPS_STRETCH | KVXP_SBPS_NOBORDERS;
                    if (m_bAutoWidthMessagePane)
                        pPane->cxText = 0;
                }
            }
        }
        ::SelectObject(dc.GetSafeHdc(), hOldFont);
    }
    RecalcLayout();
    return bResult;
}

int CKVXPStatusBar::ResolveIndex(int nIndex) const
{
    if (nIndex == KVXP_SB_STRETCH_PANE && m_nCount < KVXP_SB_STRETCH_PANE)
    {
        for (int i = 0; i < m_nCount; ++i)
        {
            if (GetPanes()[i].nStyle & KVXP_SBPS_STRETCH)
                return i;
        }
        return -1;
    }
    return nIndex >= 0 && nIndex < m_nCount ? nIndex : -1;
}

CKVXPStatusBarPaneInfo* CKVXPStatusBar::GetPane(int nIndex) const
{
    const int nResolved = ResolveIndex(nIndex);
    return nResolved < 0 ? nullptr : &GetPanes()[nResolved];
}

int CKVXPStatusBar::CommandToIndex(UINT nIDFind) const
{
    for (int i = 0; i < m_nCount; ++i)
    {
        if (GetPanes()[i].nID == nIDFind)
            return i;
    }
    return -1;
}

UINT CKVXPStatusBar::GetItemID(int nIndex) const
{
    const CKVXPStatusBarPaneInfo* pPane = GetPane(nIndex);
    return pPane != nullptr ? pPane->nID : 0;
}

void CKVXPStatusBar::GetPaneRect(int nIndex, LPRECT lpRect) const
{
    const CKVXPStatusBarPaneInfo* pPane = GetPane(nIndex);
    if (pPane != nullptr && lpRect != nullptr)
        *lpRect = pPane->rect;
}

UINT CKVXPStatusBar::GetPaneStyle(int nIndex) const
{
    const CKVXPStatusBarPaneInfo* pPane = GetPane(nIndex);
    return pPane != nullptr ? pPane->nStyle : 0;
}

void CKVXPStatusBar::SetPaneStyle(int nIndex, UINT nStyle)
{
    CKVXPStatusBarPaneInfo* pPane = GetPane(nIndex);
    if (pPane == nullptr || pPane->nStyle == nStyle)
        return;
    pPane->nStyle = nStyle;
    if (m_hWnd != nullptr)
    {
        CRect rect(pPane->rect);
        InvalidateRect(rect, FALSE);
        UpdateWindow();
    }
}

void CKVXPStatusBar::GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const
{
    const CKVXPStatusBarPaneInfo* pPane = GetPane(nIndex);
    if (pPane == nullptr)
        return;
    nID = pPane->nID;
    nStyle = pPane->nStyle;
    cxWidth = pPane->cxText;
}

void CKVXPStatusBar::SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth)
{
    CKVXPStatusBarPaneInfo* pPane = GetPane(nIndex);
    if (pPane == nullptr)
        return;
    pPane->nID = nID;
    SetPaneStyle(nIndex, nStyle);
    SetPaneWidth(nIndex, cxWidth);
}

int CKVXPStatusBar::GetPaneWidth(int nIndex) const
{
    const CKVXPStatusBarPaneInfo* pPane = GetPane(nIndex);
    return pPane != nullptr ? pPane->cxText : 0;
}

void CKVXPStatusBar::SetPaneWidth(int nIndex, int cx)
{
    CKVXPStatusBarPaneInfo* pPane = GetPane(nIndex);
    if (pPane == nullptr || pPane->cxText == cx)
        return;
    pPane->cxText = cx;
    pPane->nDpi = GetUtilities()->GetWindowDpi(this);
    RecalcLayout();
    if (m_hWnd != nullptr)
        Invalidate();
}

CString CKVXPStatusBar::GetPaneText(int nIndex) const
{
    const CKVXPStatusBarPaneInfo* pPane = GetPane(nIndex);
    return pPane != nullptr && pPane->lpszText != nullptr ? CString(pPane->lpszText) : CString();
}

BOOL CKVXPStatusBar::SetPaneText(int nIndex, LPCTSTR lpszNewText, BOOL bUpdate)
{
    CKVXPStatusBarPaneInfo* pPane = GetPane(nIndex);
    if (pPane == nullptr)
        return FALSE;
    BOOL bChanged = FALSE;
    if (!ReplaceText(pPane->lpszText, lpszNewText, &bChanged))
        return FALSE;
    if (bChanged && bUpdate)
        InvalidatePaneContent(nIndex);
    return TRUE;
}

CString CKVXPStatusBar::GetTipText(int nIndex) const
{
    const CKVXPStatusBarPaneInfo* pPane = GetPane(nIndex);
    return pPane != nullptr && pPane->lpszToolTip != nullptr ? CString(pPane->lpszToolTip) : CString();
}

void CKVXPStatusBar::SetTipText(int nIndex, LPCTSTR pszTipText)
{
    CKVXPStatusBarPaneInfo* pPane = GetPane(nIndex);
    if (pPane == nullptr)
        return;
    BOOL bChanged = FALSE;
    if (ReplaceText(pPane->lpszToolTip, pszTipText, &bChanged) && bChanged)
    {
        m_dwBarStyle |= CBRS_TOOLTIPS;
        UpdateTooltips();
    }
}

void CKVXPStatusBar::SetTipDescription(int nIndex, LPCTSTR pszDescription)
{
    CKVXPStatusBarPaneInfo* pPane = GetPane(nIndex);
    BOOL bChanged = FALSE;
    if (pPane != nullptr)
        ReplaceText(pPane->lpszToolTipDescription, pszDescription, &bChanged);
}

void CKVXPStatusBar::SetPaneTextColor(int nIndex, COLORREF clrText, BOOL bUpdate)
{
    CKVXPStatusBarPaneInfo* pPane = GetPane(nIndex);
    if (pPane == nullptr)
        return;
    pPane->clrText = clrText;
    if (bUpdate)
        InvalidatePaneContent(nIndex);
}

void CKVXPStatusBar::SetPaneDisabledTextColor(int nIndex, COLORREF clrText, BOOL bUpdate)
{
    CKVXPStatusBarPaneInfo* pPane = GetPane(nIndex);
    if (pPane == nullptr)
        return;
    pPane->clrTextDisabled = clrText;
    if (bUpdate)
        InvalidatePaneContent(nIndex);
}

void CKVXPStatusBar::SetPaneBackgroundColor(int nIndex, COLORREF clrBackground, BOOL bUpdate)
{
    CKVXPStatusBarPaneInfo* pPane = GetPane(nIndex);
    if (pPane == nullptr)
        return;
    pPane->clrBackground = clrBackground;
    if (bUpdate)
        InvalidatePaneContent(nIndex);
}

void CKVXPStatusBar::SetPaneIcon(int nIndex, HICON hIcon, BOOL bUpdate, BOOL bAlphaBlend, BOOL bCenter)
{
    CKVXPStatusBarPaneInfo* pPane = GetPane(nIndex);
    if (pPane == nullptr)
        return;
    SetPaneAnimation(nIndex, nullptr, 0, FALSE);

    if (hIcon == nullptr)
    {
        if (pPane->hImage != nullptr)
            ImageList_Destroy(pPane->hImage);
        pPane->hImage = nullptr;
    }
    else
    {
        CSize sizeIcon(0, 0);
        GetUtilities()->GetIconSize(&sizeIcon, hIcon);
        pPane->cxIcon = sizeIcon.cx;
        pPane->cyIcon = sizeIcon.cy;
        pPane->bIconCenter = bCenter;
        if (pPane->hImage != nullptr)
            ImageList_Destroy(pPane->hImage);
        pPane->hImage = CreatePaneImageList(sizeIcon.cx, sizeIcon.cy, bAlphaBlend);
        if (pPane->hImage != nullptr)
            ImageList_AddIcon(pPane->hImage, hIcon);
        RecalcLayout();
    }
    if (bUpdate)
        InvalidatePaneContent(nIndex);
}

void CKVXPStatusBar::SetPaneAnimation(int nIndex, HIMAGELIST hImageList, UINT nFrameRate, BOOL bUpdate,
                                      BOOL bAlphaBlend)
{
    CKVXPStatusBarPaneInfo* pPane = GetPane(nIndex);
    if (pPane == nullptr)
        return;
    if (pPane->nFrameCount > 0 && m_hWnd != nullptr)
        KillTimer(pPane->nID);
    if (pPane->hImage != nullptr)
        ImageList_Destroy(pPane->hImage);
    pPane->hImage = nullptr;
    pPane->nFrameCount = 0;
    pPane->nCurrFrame = 0;

    const int nImages = hImageList != nullptr ? ImageList_GetImageCount(hImageList) : 0;
    if (nImages > 0)
    {
        int cx = 0;
        int cy = 0;
        ImageList_GetIconSize(hImageList, &cx, &cy);
        pPane->cxIcon = cx;
        pPane->cyIcon = cy;
        pPane->hImage = CreatePaneImageList(cx, cy, bAlphaBlend);
        if (pPane->hImage != nullptr)
        {
            for (int i = 0; i < nImages; ++i)
            {
                HICON hIcon = ImageList_GetIcon(hImageList, i, ILD_TRANSPARENT);
                if (hIcon == nullptr)
                    continue;
                ImageList_AddIcon(pPane->hImage, hIcon);
                ::DestroyIcon(hIcon);
            }
            pPane->nFrameCount = nImages;
        }
        RecalcLayout();
        if (bUpdate)
            InvalidatePaneContent(nIndex);
        if (pPane->nFrameCount > 0 && m_hWnd != nullptr)
            SetTimer(pPane->nID, nFrameRate, nullptr);
        return;
    }
    if (bUpdate)
        InvalidatePaneContent(nIndex);
}

void CKVXPStatusBar::EnablePaneProgressBar(int nIndex, long nTotal, BOOL bDisplayText, COLORREF clrBar,
                                           COLORREF clrBarDest, COLORREF clrProgressText)
{
    CKVXPStatusBarPaneInfo* pPane = GetPane(nIndex);
    if (pPane == nullptr)
        return;
    pPane->nProgressTotal = static_cast<int>(nTotal);
    pPane->nProgressCurr = 0;
    pPane->bProgressText = bDisplayText;
    pPane->clrProgressBar = clrBar;
    pPane->clrProgressBarDest = clrBarDest;
    pPane->clrProgressText = clrProgressText;
    InvalidatePaneContent(nIndex);
}

void CKVXPStatusBar::SetPaneProgress(int nIndex, long nCurr, BOOL bUpdate)
{
    CKVXPStatusBarPaneInfo* pPane = GetPane(nIndex);
    if (pPane == nullptr)
        return;
    // A position beyond the range would draw outside the pane.
    pPane->nProgressCurr = static_cast<int>(std::clamp<long>(nCurr, 0, std::max(pPane->nProgressTotal, 0)));
    if (bUpdate)
        InvalidatePaneContent(nIndex);
}

void CKVXPStatusBar::InvalidatePaneContent(int nIndex)
{
    const CKVXPStatusBarPaneInfo* pPane = GetPane(nIndex);
    if (pPane == nullptr || m_hWnd == nullptr)
        return;
    CRect rect(pPane->rect);
    rect.InflateRect(1, 1);
    RedrawWindow(rect, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

CKVXPStatusBarPaneInfo* CKVXPStatusBar::HitTestPane(CPoint point) const
{
    for (int i = 0; i < m_nCount; ++i)
    {
        CKVXPStatusBarPaneInfo* pPane = &GetPanes()[i];
        if (::PtInRect(&pPane->rect, point))
            return pPane;
    }
    return nullptr;
}

BOOL CKVXPStatusBar::GetExtendedArea(CRect& rect) const
{
    if (!m_bDrawExtendedArea || m_hWnd == nullptr)
        return FALSE;
    for (int i = m_nCount - 1; i >= 0; --i)
    {
        const CKVXPStatusBarPaneInfo& pane = GetPanes()[i];
        if (pane.nStyle & KVXP_SBPS_STRETCH)
        {
            GetClientRect(rect);
            rect.left = pane.rect.right;
            return TRUE;
        }
    }
    return FALSE;
}

int CKVXPStatusBar::GetDefaultPaneWidth(int /*nIndex*/)
{
    return GetUtilities()->GetSystemMetricsForWnd(this, SM_CXSCREEN) / 4;
}

HFONT CKVXPStatusBar::GetCurrentFont() const
{
    if (m_hFont != nullptr)
        return m_hFont;
    CFont* pFont = GetUtilities()->GetRegularFont(const_cast<CKVXPStatusBar*>(this));
    return static_cast<HFONT>(AfxGetSafeHandle(pFont));
}

// ---------------------------------------------------------------------------------------------------------------
// Layout.

BOOL CKVXPStatusBar::HasSizeGrip() const
{
    if ((GetStyle() & KVXP_SBARS_SIZEGRIP) == 0)
        return FALSE;
    CWnd* pFrame = GetTopLevelParentFrame(const_cast<CKVXPStatusBar*>(this), FALSE);
    const HWND hFrame = AfxGetSafeHwnd(pFrame);
    if (hFrame == nullptr)
        return FALSE;
    return !::IsZoomed(hFrame) && (::GetWindowLongW(hFrame, GWL_STYLE) & WS_THICKFRAME) != 0;
}

CSize CKVXPStatusBar::ComputeStretchSize(BOOL /*bStretch*/, BOOL /*bHorz*/)
{
    int cyText = 0;
    if (m_hWnd != nullptr)
    {
        CKVXPClientDC dc(this);
        HGDIOBJ hOldFont = ::SelectObject(dc.GetSafeHdc(), GetCurrentFont());
        TEXTMETRICW tm = {};
        ::GetTextMetricsW(dc.GetSafeHdc(), &tm);
        ::SelectObject(dc.GetSafeHdc(), hOldFont);
        cyText = tm.tmHeight;
    }
    for (int i = 0; i < m_nCount; ++i)
        cyText = std::max(cyText, GetPanes()[i].cyIcon);

    CRect rectEmpty(0, 0, 0, 0);
    AdjustRectForBorders(rectEmpty, TRUE);
    return CSize(32767, cyText - rectEmpty.Height() + 4);
}

void CKVXPStatusBar::RecalcLayout()
{
    if (m_hWnd == nullptr)
        return;
    CRect rect;
    GetClientRect(rect);
    AdjustRectForBorders(rect, TRUE);

    m_cxSizeBox = 0;
    if (HasSizeGrip())
    {
        const int cxScroll = GetUtilities()->GetSystemMetricsForWnd(this, SM_CXVSCROLL);
        m_cxSizeBox = cxScroll < rect.Height() ? cxScroll + 1 : rect.Height();
        m_cxSizeBox = std::max(m_cxSizeBox, 0);
    }
    const int xRightLimit = m_cxSizeBox > 0 ? rect.right - m_cxSizeBox : rect.right + m_cxRightBorder + 1;

    const UINT nDpi = GetUtilities()->GetWindowDpi(this);
    CKVXPStatusBarPaneInfo* pPanes = GetPanes();
    auto scaledWidth = [nDpi](const CKVXPStatusBarPaneInfo& pane) {
        return CKVXPUtilities::MulDivRounded(pane.cxText, pane.nDpi, nDpi);
    };

    int cxFree = (rect.right - m_cxSizeBox) - rect.left + m_cxDefaultGap;
    for (int i = 0; i < m_nCount; ++i)
    {
        const int cx = scaledWidth(pPanes[i]);
        cxFree -= cx + pPanes[i].cxIcon + m_cxDefaultGap + kPaneMargin;
        if (cx > 0 && pPanes[i].cxIcon > 0)
            cxFree -= kPaneMargin;
    }

    int nAutoPane = -1;
    int x = rect.left;
    for (int i = 0; i < m_nCount; ++i)
    {
        CKVXPStatusBarPaneInfo& pane = pPanes[i];
        const CRect rectPrev(pane.rect);
        if (x >= xRightLimit)
        {
            ::SetRectEmpty(&pane.rect);
            pane.rect = CRect(0, 0, 0, 0);
        }
        else
        {
            const int cx = scaledWidth(pane);
            int cxContent = pane.cxIcon + cx;
            if (cx > 0 && pane.cxIcon > 0)
                cxContent += kPaneMargin;
            if ((pane.nStyle & KVXP_SBPS_STRETCH) && cxFree > 0)
            {
                cxContent += cxFree;
                cxFree = 0;
            }
            pane.rect.left = x;
            pane.rect.top = rect.top;
            pane.rect.right = std::min(x + cxContent + kPaneMargin, xRightLimit);
            pane.rect.bottom = rect.bottom;
            x = pane.rect.right + m_cxDefaultGap;
        }
        if (m_bAutoWidthMessagePane && nAutoPane < 0 && (pane.nStyle & KVXP_SBPS_STRETCH) && scaledWidth(pane) == 0)
            nAutoPane = i;
        if (rectPrev != CRect(pane.rect))
            OnPaneRectChanged(i, rectPrev);
    }

    if (nAutoPane >= 0)
    {
        int xLeft = rect.left;
        for (int i = 0; i < nAutoPane; ++i)
            xLeft = std::max(xLeft, static_cast<int>(pPanes[i].rect.right) + m_cxDefaultGap);
        int xRight = rect.right - m_cxSizeBox;
        for (int i = nAutoPane + 1; i < m_nCount; ++i)
        {
            if (pPanes[i].rect.right != 0)
                xRight = std::min(xRight, static_cast<int>(pPanes[i].rect.left) - m_cxDefaultGap);
        }
        if (xRight > xLeft)
        {
            CKVXPStatusBarPaneInfo& pane = pPanes[nAutoPane];
            const CRect rectPrev(pane.rect);
            pane.rect.left = xLeft;
            pane.rect.right = xRight;
            pane.rect.top = rect.top;
            pane.rect.bottom = rect.bottom;
            if (rectPrev != CRect(pane.rect))
                OnPaneRectChanged(nAutoPane, rectPrev);
        }
    }

    if (m_cxSizeBox > 0)
    {
        const int cxBox = std::min(m_cxSizeBox, rect.Height() + m_cyTopBorder);
        m_rectSizeBox = CRect(xRightLimit, rect.top, xRightLimit + cxBox, rect.bottom);
    }
    else
    {
        m_rectSizeBox.SetRectEmpty();
    }
    UpdateTooltips();
}

// ---------------------------------------------------------------------------------------------------------------
// Painting.

void CKVXPStatusBar::OnPaint()
{
    CKVXPPaintDC dc(this);
    if ((GetStyle() & WS_VISIBLE) != 0)
        DoPaint(&dc);
}

LRESULT CKVXPStatusBar::OnPrintClient(WPARAM wParam, LPARAM lParam)
{
    CDC* pDC = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
    if ((lParam & PRF_CLIENT) != 0 && (GetStyle() & WS_VISIBLE) != 0)
        DoPaint(pDC);
    return 0;
}

void CKVXPStatusBar::DoPaint(CDC* pDCPaint)
{
    CKVXPBufferedDC buffer(*pDCPaint, this, 0, 1.0);
    CDC* pDC = buffer.GetDC();
    CKVXPVisualManager* pVisualManager = CKVXPVisualManager::GetCurrent();
    const CKVXPGlobalData* pData = GetGlobalData();

    FillBarBackground(pDC);

    HGDIOBJ hOldFont = ::SelectObject(pDC->GetSafeHdc(), GetCurrentFont());
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF clrOldText = pDC->SetTextColor(pData->m_clrBtnText);
    const COLORREF clrOldBk = pDC->SetBkColor(pData->m_clrBtnFace);

    for (int i = 0; i < m_nCount; ++i)
    {
        OnDrawPane(pDC, &GetPanes()[i]);
        OnDrawPaneBadge(pDC, &GetPanes()[i]);
    }

    ::SelectObject(pDC->GetSafeHdc(), hOldFont);
    if (!m_rectSizeBox.IsRectEmpty() && pVisualManager != nullptr)
        pVisualManager->DrawStatusBarSizeGrip(pDC, this, m_rectSizeBox);

    pDC->SetBkColor(clrOldBk);
    pDC->SetTextColor(clrOldText);
    pDC->SetBkMode(nOldMode);
}

void CKVXPStatusBar::OnDrawPane(CDC* pDC, CKVXPStatusBarPaneInfo* pPane)
{
    if (pDC == nullptr || pPane == nullptr)
        return;
    CRect rect(pPane->rect);
    if (rect.IsRectEmpty() || !pDC->RectVisible(rect))
        return;
    CKVXPVisualManager* pVisualManager = CKVXPVisualManager::GetCurrent();

    CString strText(pPane->lpszText != nullptr ? pPane->lpszText : L"");
    strText.Trim();

    if (pPane->clrBackground != kNoColor)
    {
        CBrush brush(pPane->clrBackground);
        CBrush* pOldBrush = pDC->SelectObject(&brush);
        pDC->PatBlt(rect.left, rect.top, rect.Width() - 1, rect.Height(), PATCOPY);
        pDC->SelectObject(pOldBrush);
    }

    if (pVisualManager != nullptr)
        pVisualManager->DrawStatusBarPaneBorder(pDC, this, rect, pPane->nID, pPane->nStyle);

    if ((pPane->nStyle & KVXP_SBPS_NOBORDERS) == 0)
        rect.DeflateRect(2, 1);

    if (pPane->hImage != nullptr && pPane->cxIcon > 0)
    {
        int x = rect.left;
        if (strText.IsEmpty() && pPane->bIconCenter)
            x += std::max(0, (rect.Width() - pPane->cxIcon) / 2);
        const int y = rect.top + std::max(0, (rect.Height() - pPane->cyIcon) / 2);
        ImageList_DrawEx(pPane->hImage, pPane->nCurrFrame, pDC->GetSafeHdc(), x, y, pPane->cxIcon, pPane->cyIcon,
                         CLR_NONE, CLR_NONE, ILD_NORMAL);
    }

    CRect rectText(rect);
    rectText.left += pPane->cxIcon;
    if (pPane->cxIcon > 0)
        rectText.left += kPaneMargin;

    if (pPane->nProgressTotal > 0)
    {
        rectText.DeflateRect(1, 1);
        if (pVisualManager != nullptr)
        {
            const COLORREF clrBar = pPane->clrProgressBar == kNoColor ? GetGlobalData()->m_clrHilite
                                                                     : pPane->clrProgressBar;
            pVisualManager->DrawStatusBarProgress(pDC, this, rectText, pPane->nProgressTotal, pPane->nProgressCurr,
                                                  clrBar, pPane->clrProgressBarDest, pPane->clrProgressText,
                                                  pPane->bProgressText);
        }
        return;
    }
    if (strText.IsEmpty())
        return;

    UINT nFormat = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
    if (pPane->cxText < 1)
    {
        if (!m_bAutoWidthMessagePane || (pPane->nStyle & KVXP_SBPS_STRETCH) == 0 ||
            rectText.Width() <= rect.Height() / 4)
            return;
        nFormat |= DT_END_ELLIPSIS;
    }
    const COLORREF clrText = pVisualManager != nullptr ? pVisualManager->GetStatusBarPaneTextColor(this, pPane)
                                                       : GetGlobalData()->m_clrBtnText;
    const COLORREF clrOld = pDC->SetTextColor(clrText);
    if (CKVXPLocalizationManager* pLocalization = GetLocalizationManager())
        pLocalization->TranslateText(strText, kTextKindPane, pPane, TRUE);
    pDC->DrawText(strText, rectText, nFormat);
    pDC->SetTextColor(clrOld);
}

CSize CKVXPStatusBar::GetPaneBadgeSize(CKVXPStatusBarPaneInfo* pPane)
{
    if (pPane == nullptr)
        return CSize(0, 0);
    int nBadge = 0;
    CKVXPCommandManager* pCommands = GetCommandManager();
    if (pCommands != nullptr && pCommands->m_mapBadgeNumbers.Lookup(pPane->nID, nBadge) && nBadge > 0)
    {
        CKVXPVisualManager* pVisualManager = CKVXPVisualManager::GetCurrent();
        const CRect rect(pPane->rect);
        return pVisualManager != nullptr ? pVisualManager->GetBadgeSize(rect.Size()) : CSize(0, 0);
    }
    // Application-drawn badge values are sized by the library's frames, which answer through their own hooks.
    return CSize(0, 0);
}

void CKVXPStatusBar::OnDrawPaneBadge(CDC* pDC, CKVXPStatusBarPaneInfo* pPane)
{
    if (pDC == nullptr || pPane == nullptr)
        return;
    const CSize size = GetPaneBadgeSize(pPane);
    const CRect rectPane(pPane->rect);
    if (size.cx < 1 || size.cy < 1 || size.cx >= rectPane.Width() || size.cy >= rectPane.Height())
        return;
    int nBadge = 0;
    CKVXPCommandManager* pCommands = GetCommandManager();
    if (pCommands == nullptr || !pCommands->m_mapBadgeNumbers.Lookup(pPane->nID, nBadge) || nBadge <= 0)
        return;
    CRect rectBadge;
    GetUtilities()->AlignRectInRect(&rectBadge, rectPane, size, 2, 8, FALSE);
    rectBadge.OffsetRect(-1, -1);
    if (CKVXPVisualManager* pVisualManager = CKVXPVisualManager::GetCurrent())
        pVisualManager->DrawBadge(pDC, rectBadge, nBadge, 0xFF000000);
}

// ---------------------------------------------------------------------------------------------------------------
// Messages.

int CKVXPStatusBar::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CKVXPWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    CKVXPTooltipManager::CreateToolTip(m_pToolTip, this, kTooltipKindStatusBar);
    return 0;
}

void CKVXPStatusBar::OnDestroy()
{
    CKVXPTooltipManager::DeleteToolTip(m_pToolTip);
    for (int i = 0; i < m_nCount; ++i)
        ReleasePaneResources(&GetPanes()[i]);
    CKVXPControlBar::OnDestroy();
}

void CKVXPStatusBar::OnSize(UINT nType, int cx, int cy)
{
    CKVXPBaseControlBar::OnSize(nType, cx, cy);
    RecalcLayout();
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

LRESULT CKVXPStatusBar::OnSetFont(WPARAM wParam, LPARAM lParam)
{
    m_hFont = reinterpret_cast<HFONT>(wParam);
    RecalcLayout();
    if (lParam != 0)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    return 0;
}

LRESULT CKVXPStatusBar::OnGetFont(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    return reinterpret_cast<LRESULT>(GetCurrentFont());
}

LRESULT CKVXPStatusBar::OnSetText(WPARAM /*wParam*/, LPARAM lParam)
{
    const int nIndex = CommandToIndex(0);
    if (nIndex < 0)
        return -1;
    return SetPaneText(nIndex, reinterpret_cast<LPCTSTR>(lParam), TRUE) ? 0 : -1;
}

LRESULT CKVXPStatusBar::OnGetText(WPARAM wParam, LPARAM lParam)
{
    const int nMax = static_cast<int>(wParam);
    auto lpszBuffer = reinterpret_cast<LPWSTR>(lParam);
    if (nMax <= 0 || lpszBuffer == nullptr)
        return 0;
    const int nIndex = CommandToIndex(0);
    if (nIndex < 0)
    {
        *lpszBuffer = L'\0';
        return 1;
    }
    const LPCWSTR lpszText = GetPanes()[nIndex].lpszText != nullptr ? GetPanes()[nIndex].lpszText : L"";
    const int nCopy = std::min(static_cast<int>(wcslen(lpszText)), nMax - 1);
    wmemcpy(lpszBuffer, lpszText, static_cast<size_t>(nCopy));
    lpszBuffer[nCopy] = L'\0';
    return nCopy + 1;
}

LRESULT CKVXPStatusBar::OnGetTextLength(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    const int nIndex = CommandToIndex(0);
    if (nIndex < 0 || GetPanes()[nIndex].lpszText == nullptr)
        return 0;
    return static_cast<LRESULT>(wcslen(GetPanes()[nIndex].lpszText));
}

void CKVXPStatusBar::OnSettingChange(UINT uFlags, LPCTSTR lpszSection)
{
    CKVXPBaseControlBar::OnSettingChange(uFlags, lpszSection);
    RecalcLayout();
}

void CKVXPStatusBar::OnStyleChanged(int nStyleType, LPSTYLESTRUCT lpStyleStruct)
{
    CKVXPWnd::OnStyleChanged(nStyleType, lpStyleStruct);
    if (nStyleType == GWL_STYLE && lpStyleStruct != nullptr && (lpStyleStruct->styleNew & KVXP_SBARS_SIZEGRIP) &&
        (lpStyleStruct->styleOld & KVXP_SBARS_SIZEGRIP) == 0)
        RecalcLayout();
}

void CKVXPStatusBar::OnShowWindow(BOOL /*bShow*/, UINT /*nStatus*/)
{
    Default();
    if (m_bNoFrameNotifyOnShow)
        return;
    CKVXPVisualManager* pVisualManager = CKVXPVisualManager::GetCurrent();
    CFrameWnd* pFrame = GetParentFrame();
    if (pVisualManager != nullptr && pVisualManager->IsFrameLayoutTiedToStatusBar() && AfxGetSafeHwnd(pFrame) != nullptr)
        pFrame->PostMessage(KVXM_CHANGEVISUALMANAGER, 0, 0);
}

LRESULT CKVXPStatusBar::OnNcHitTest(CPoint point)
{
    if (m_cxSizeBox > 0)
    {
        CRect rect;
        GetClientRect(rect);
        AdjustRectForBorders(rect, TRUE);
        rect.left = rect.right - std::min(m_cxSizeBox - 1, rect.Height());
        CPoint ptClient(point);
        ScreenToClient(&ptClient);
        if (rect.PtInRect(ptClient))
            return (GetExStyle() & WS_EX_LAYOUTRTL) != 0 ? HTBOTTOMLEFT : HTBOTTOMRIGHT;
    }
    return Default();
}

void CKVXPStatusBar::OnSysCommand(UINT nID, LPARAM lParam)
{
    if (m_cxSizeBox > 0 && (nID & 0xFFF0) == SC_SIZE)
    {
        CWnd* pFrame = GetTopLevelParentFrame(this, FALSE);
        if (AfxGetSafeHwnd(pFrame) != nullptr)
        {
            pFrame->SendMessage(WM_SYSCOMMAND, nID, lParam);
            return;
        }
    }
    Default();
}

void CKVXPStatusBar::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    if (m_bPaneDoubleClick)
    {
        const CKVXPStatusBarPaneInfo* pPane = HitTestPane(point);
        if (pPane != nullptr)
        {
            CWnd* pTarget = GetOwner();
            if (pTarget == nullptr)
                pTarget = GetParent();
            if (AfxGetSafeHwnd(pTarget) != nullptr)
                pTarget->PostMessage(WM_COMMAND, pPane->nID, 0);
        }
    }
    CKVXPControlBar::OnLButtonDblClk(nFlags, point);
}

void CKVXPStatusBar::OnTimer(UINT_PTR nIDEvent)
{
    Default();
    const int nIndex = CommandToIndex(static_cast<UINT>(nIDEvent));
    if (nIndex < 0)
        return;
    CKVXPStatusBarPaneInfo& pane = GetPanes()[nIndex];
    if (pane.nFrameCount <= 0)
        return;
    pane.nCurrFrame = (pane.nCurrFrame + 1) % pane.nFrameCount;

    CRect rect(pane.rect);
    if (pane.nStyle & KVXP_SBPS_NOBORDERS)
        rect.top--;
    else
        rect.DeflateRect(1, 1);
    rect.right = rect.left + pane.cxIcon;
    InvalidateRect(rect, FALSE);
    UpdateWindow();
}

BOOL CKVXPStatusBar::OnNeedTipText(UINT /*id*/, NMHDR* pNMH, LRESULT* pResult)
{
    static CString s_strTipText;
    if (pNMH == nullptr || pNMH->code != TTN_NEEDTEXTW)
        return FALSE;
    auto pTTT = reinterpret_cast<NMTTDISPINFOW*>(pNMH);
    const UINT_PTR nTool = pNMH->idFrom;
    const CKVXPStatusBarPaneInfo* pPane = nTool >= 1 ? GetPane(static_cast<int>(nTool - 1)) : nullptr;
    if (pPane == nullptr || pPane->lpszToolTip == nullptr)
    {
        if (pResult != nullptr)
            *pResult = 0;
        return FALSE;
    }
    s_strTipText = pPane->lpszToolTip;
    CKVXPLocalizationManager* pLocalization = GetLocalizationManager();
    if (pLocalization != nullptr)
        pLocalization->TranslateText(s_strTipText, kTextKindPane, const_cast<CKVXPStatusBarPaneInfo*>(pPane), TRUE);
    if (pPane->lpszToolTipDescription != nullptr && m_pToolTip != nullptr &&
        m_pToolTip->IsKindOf(RUNTIME_CLASS(CKVXPToolTipCtrl)))
    {
        CString strDescription(pPane->lpszToolTipDescription);
        if (pLocalization != nullptr)
            pLocalization->TranslateText(strDescription, kTextKindDescription,
                                         const_cast<CKVXPStatusBarPaneInfo*>(pPane), TRUE);
        static_cast<CKVXPToolTipCtrl*>(m_pToolTip)->SetDescription(strDescription);
    }
    pTTT->lpszText = const_cast<LPWSTR>(s_strTipText.GetString());
    if (pResult != nullptr)
        *pResult = 1;
    return TRUE;
}

LRESULT CKVXPStatusBar::OnUpdateToolTips(WPARAM wParam, LPARAM /*lParam*/)
{
    if (m_pToolTip != nullptr && (wParam & kTooltipKindStatusBar) != 0)
    {
        CKVXPTooltipManager::DeleteToolTip(m_pToolTip);
        CKVXPTooltipManager::CreateToolTip(m_pToolTip, this, kTooltipKindStatusBar);
        UpdateTooltips();
    }
    return 0;
}

void CKVXPStatusBar::UpdateTooltips()
{
    if (m_pToolTip == nullptr || m_pToolTip->GetSafeHwnd() == nullptr)
        return;
    // Stale tools of panes that no longer exist or lost their text go first.
    while (m_pToolTip->GetToolCount() > 0)
    {
        TTTOOLINFOW ti = {};
        ti.cbSize = sizeof(ti);
        if (!m_pToolTip->SendMessage(TTM_ENUMTOOLSW, 0, reinterpret_cast<LPARAM>(&ti)))
            break;
        m_pToolTip->SendMessage(TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
    }
    for (int i = 0; i < m_nCount; ++i)
    {
        const CKVXPStatusBarPaneInfo& pane = GetPanes()[i];
        if (pane.lpszToolTip == nullptr)
            continue;
        m_pToolTip->AddTool(this, LPSTR_TEXTCALLBACK, CRect(pane.rect), static_cast<UINT_PTR>(i + 1));
    }
}

BOOL CKVXPStatusBar::PreTranslateMessage(MSG* pMsg)
{
    CKVXPTooltipManager::RelayBarEvent(m_pToolTip, pMsg);
    return CKVXPBaseControlBar::PreTranslateMessage(pMsg);
}

// ---------------------------------------------------------------------------------------------------------------
// Command UI.

void CKVXPStatusBar::UpdateCommandUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    CKVXPStatusBarCmdUI state;
    state.m_pOther = this;
    state.m_nIndexMax = static_cast<UINT>(m_nCount);
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex)
    {
        state.m_nID = GetPanes()[state.m_nIndex].nID;
        state.DoUpdate(pTarget, bDisableIfNoHndler);
    }
    UpdateDialogControls(pTarget, bDisableIfNoHndler);
}

void CKVXPStatusBarCmdUI::Enable(BOOL bOn)
{
    m_bEnableChanged = TRUE;
    auto pBar = static_cast<CKVXPStatusBar*>(m_pOther);
    const UINT nOld = pBar->GetPaneStyle(static_cast<int>(m_nIndex));
    pBar->SetPaneStyle(static_cast<int>(m_nIndex), bOn ? (nOld & ~KVXP_SBPS_DISABLED) : (nOld | KVXP_SBPS_DISABLED));
}

void CKVXPStatusBarCmdUI::SetCheck(int nCheck)
{
    auto pBar = static_cast<CKVXPStatusBar*>(m_pOther);
    const UINT nOld = pBar->GetPaneStyle(static_cast<int>(m_nIndex));
    pBar->SetPaneStyle(static_cast<int>(m_nIndex), nCheck != 0 ? (nOld | KVXP_SBPS_POPOUT) : (nOld & ~KVXP_SBPS_POPOUT));
}

void CKVXPStatusBarCmdUI::SetText(LPCTSTR lpszText)
{
    static_cast<CKVXPStatusBar*>(m_pOther)->SetPaneText(static_cast<int>(m_nIndex), lpszText, TRUE);
}

// ---------------------------------------------------------------------------------------------------------------
// Accessibility: child ids are pane index + 1, and 256 names the stretch pane.

CKVXPStatusBarPaneInfo* CKVXPStatusBar::PaneOfChild(const VARIANT& varChild) const
{
    if (varChild.vt != VT_I4 || varChild.lVal <= 0)
        return nullptr;
    return GetPane(static_cast<int>(varChild.lVal - 1));
}

HRESULT CKVXPStatusBar::AccGetChildCount(long* pcountChildren)
{
    if (pcountChildren == nullptr)
        return E_INVALIDARG;
    *pcountChildren = m_nCount;
    return S_OK;
}

HRESULT CKVXPStatusBar::AccGetChild(VARIANT /*varChild*/, IDispatch** ppdispChild)
{
    if (ppdispChild == nullptr)
        return E_INVALIDARG;
    *ppdispChild = nullptr;
    return S_FALSE;
}

HRESULT CKVXPStatusBar::AccGetName(VARIANT varChild, BSTR* pszName)
{
    if (pszName == nullptr)
        return E_INVALIDARG;
    *pszName = nullptr;
    if (varChild.vt == VT_I4 && varChild.lVal == CHILDID_SELF)
    {
        CString strText;
        GetWindowText(strText);
        *pszName = ::SysAllocString(strText.IsEmpty() ? L"StatusBar" : strText.GetString());
        return S_OK;
    }
    CKVXPStatusBarPaneInfo* pPane = PaneOfChild(varChild);
    if (pPane == nullptr)
        return S_FALSE;
    FillAccChildData(varChild.lVal);
    CString strText(pPane->lpszText != nullptr ? pPane->lpszText : L"");
    if (CKVXPLocalizationManager* pLocalization = GetLocalizationManager())
        pLocalization->TranslateText(strText, kTextKindPane, pPane, TRUE);
    *pszName = ::SysAllocString(strText);
    return S_OK;
}

HRESULT CKVXPStatusBar::AccGetValue(VARIANT /*varChild*/, BSTR* pszValue)
{
    if (pszValue == nullptr)
        return E_INVALIDARG;
    *pszValue = nullptr;
    return S_FALSE;
}

HRESULT CKVXPStatusBar::AccGetDescription(VARIANT varChild, BSTR* pszDescription)
{
    if (pszDescription == nullptr || (varChild.vt != VT_I4 && varChild.lVal != 0))
        return E_INVALIDARG;
    *pszDescription = nullptr;
    if (varChild.vt != VT_I4 || varChild.lVal == CHILDID_SELF)
    {
        *pszDescription = ::SysAllocString(L"StatusBar");
        return S_OK;
    }
    CKVXPStatusBarPaneInfo* pPane = PaneOfChild(varChild);
    if (pPane == nullptr)
        return S_FALSE;
    FillAccChildData(varChild.lVal);
    *pszDescription = ::SysAllocString(pPane->lpszToolTip != nullptr ? pPane->lpszToolTip : L"");
    return S_OK;
}

HRESULT CKVXPStatusBar::AccGetRole(VARIANT varChild, VARIANT* pvarRole)
{
    if (pvarRole == nullptr || (varChild.vt != VT_I4 && varChild.lVal != 0))
        return E_INVALIDARG;
    pvarRole->vt = VT_I4;
    const BOOL bSelf = varChild.vt != VT_I4 || varChild.lVal == CHILDID_SELF;
    if (!bSelf)
        FillAccChildData(varChild.lVal);
    pvarRole->lVal = bSelf ? ROLE_SYSTEM_STATUSBAR : ROLE_SYSTEM_STATICTEXT;
    return S_OK;
}

HRESULT CKVXPStatusBar::AccGetState(VARIANT varChild, VARIANT* pvarState)
{
    if (pvarState == nullptr || varChild.vt != VT_I4)
        return E_INVALIDARG;
    pvarState->vt = VT_I4;
    pvarState->lVal = 0;
    if (varChild.lVal == CHILDID_SELF)
        return S_OK;
    CKVXPStatusBarPaneInfo* pPane = PaneOfChild(varChild);
    // A child id without a pane is reported as not there.
    if (pPane == nullptr)
    {
        pvarState->lVal = STATE_SYSTEM_UNAVAILABLE;
        return S_FALSE;
    }
    FillAccChildData(varChild.lVal);
    CRect rectClient;
    GetClientRect(rectClient);
    CRect rectMeet;
    if (!rectMeet.IntersectRect(rectClient, &pPane->rect))
        pvarState->lVal = STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_OFFSCREEN;
    return S_OK;
}

HRESULT CKVXPStatusBar::AccLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight, VARIANT varChild)
{
    if (pxLeft == nullptr || pyTop == nullptr || pcxWidth == nullptr || pcyHeight == nullptr)
        return E_INVALIDARG;
    CRect rect;
    if (varChild.vt == VT_I4 && varChild.lVal == CHILDID_SELF)
    {
        GetWindowRect(rect);
    }
    else
    {
        CKVXPStatusBarPaneInfo* pPane = PaneOfChild(varChild);
        if (pPane == nullptr)
            return S_FALSE;
        FillAccChildData(varChild.lVal);
        rect = pPane->rect;
        ClientToScreen(rect);
    }
    *pxLeft = rect.left;
    *pyTop = rect.top;
    *pcxWidth = rect.Width();
    *pcyHeight = rect.Height();
    return S_OK;
}

HRESULT CKVXPStatusBar::AccHitTest(long xLeft, long yTop, VARIANT* pvarChild)
{
    if (pvarChild == nullptr)
        return E_INVALIDARG;
    CPoint point(xLeft, yTop);
    ScreenToClient(&point);
    pvarChild->vt = VT_I4;
    pvarChild->lVal = CHILDID_SELF;
    const CKVXPStatusBarPaneInfo* pPane = HitTestPane(point);
    if (pPane != nullptr)
        pvarChild->lVal = static_cast<long>(pPane - GetPanes()) + 1;
    return S_OK;
}

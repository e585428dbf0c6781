// Dialog bars (bars made from dialog templates) and rebars (the common rebar control holding bars as bands).
#include "mfc/mfc.h"

IMPLEMENT_DYNAMIC(CDialogBar, CControlBar)
IMPLEMENT_DYNAMIC(CReBar, CControlBar)

// CDialogBar

CDialogBar::CDialogBar()
{
    m_cxLeftBorder = m_cxRightBorder = 0;
    m_cyTopBorder = m_cyBottomBorder = 0;
}

CDialogBar::~CDialogBar()
{
    if (m_hWnd != nullptr && ::IsWindow(m_hWnd))
        DestroyWindow();
}

BOOL CDialogBar::Create(CWnd* pParentWnd, LPCTSTR lpszTemplateName, UINT nStyle, UINT nID)
{
    if (pParentWnd == nullptr || lpszTemplateName == nullptr)
        return FALSE;
    m_dwStyle = nStyle & CBRS_ALL;
    m_lpszTemplateName = lpszTemplateName;

    HINSTANCE hInst = AfxFindResourceHandle(lpszTemplateName, RT_DIALOG);
    HRSRC hResource = ::FindResource(hInst, lpszTemplateName, RT_DIALOG);
    if (hResource == nullptr)
        return FALSE;
    auto lpTemplate = static_cast<LPCDLGTEMPLATE>(::LockResource(::LoadResource(hInst, hResource)));
    if (lpTemplate == nullptr)
        return FALSE;

    if (!CreateDlgIndirect(lpTemplate, pParentWnd, hInst))
        return FALSE;
    // The template makes an invisible child; the bar is sized by the frame's layout from then on.
    SetDlgCtrlID(static_cast<int>(nID));
    CRect rect;
    GetWindowRect(&rect);
    m_sizeDefault = rect.Size();
    ModifyStyle(0, WS_CLIPSIBLINGS);
    ExecuteDlgInit(lpszTemplateName);
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    return TRUE;
}

CSize CDialogBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    if (bStretch)
        return CSize(bHorz ? 32767 : m_sizeDefault.cx, bHorz ? m_sizeDefault.cy : 32767);
    return m_sizeDefault;
}

void CDialogBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    UpdateDialogControls(pTarget, bDisableIfNoHndler);
}

// CReBar

BEGIN_MESSAGE_MAP(CReBar, CControlBar)
    ON_WM_PAINT()
    ON_NOTIFY_REFLECT(RBN_HEIGHTCHANGE, OnHeightChange)
END_MESSAGE_MAP()

CReBar::CReBar()
{
    m_cxLeftBorder = m_cxRightBorder = 0;
    m_cyTopBorder = m_cyBottomBorder = 0;
}

BOOL CReBar::Create(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, UINT nID)
{
    if (pParentWnd == nullptr || !AfxInitCommonControls(ICC_COOL_CLASSES))
        return FALSE;
    m_dwStyle = dwStyle & CBRS_ALL;
    dwStyle &= ~CBRS_ALL;
    dwStyle |= CCS_NOPARENTALIGN | CCS_NOMOVEY | CCS_NODIVIDER | CCS_NORESIZE | RBS_VARHEIGHT | dwCtrlStyle;
    return CWnd::Create(REBARCLASSNAME, nullptr, dwStyle | WS_CHILD, CRect(0, 0, 0, 0), pParentWnd, nID);
}

BOOL CReBar::DoAddBar(CWnd* pBar, REBARBANDINFO* pRBBI, LPCTSTR pszText, DWORD dwStyle)
{
    if (m_hWnd == nullptr || pBar == nullptr || pBar->m_hWnd == nullptr)
        return FALSE;
    pRBBI->cbSize = sizeof(REBARBANDINFO);
    pRBBI->fMask |= RBBIM_CHILD | RBBIM_CHILDSIZE | RBBIM_STYLE | RBBIM_ID;
    pRBBI->fStyle = dwStyle;
    pRBBI->hwndChild = pBar->m_hWnd;
    pRBBI->wID = static_cast<UINT>(pBar->GetDlgCtrlID());
    CString strText(pszText);
    if (pszText != nullptr)
    {
        pRBBI->fMask |= RBBIM_TEXT;
        pRBBI->lpText = strText.GetBuffer();
    }
    // A bar's band is as big as the bar wants to be, along the top.
    CSize size;
    if (auto pControlBar = DYNAMIC_DOWNCAST(CControlBar, pBar))
    {
        pControlBar->SetBarStyle((pControlBar->GetBarStyle() & ~(CBRS_ALIGN_ANY | CBRS_BORDER_ANY)) | CBRS_ALIGN_TOP);
        size = pControlBar->CalcFixedLayout(FALSE, TRUE);
    }
    else
    {
        CRect rect;
        pBar->GetWindowRect(&rect);
        size = rect.Size();
    }
    pRBBI->cxMinChild = size.cx;
    pRBBI->cyMinChild = size.cy;
    pRBBI->fMask |= RBBIM_SIZE;
    pRBBI->cx = size.cx;
    pBar->SetParent(this);
    const BOOL bResult = static_cast<BOOL>(
        ::SendMessage(m_hWnd, RB_INSERTBAND, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(pRBBI)));
    strText.ReleaseBuffer();
    if (bResult && m_pDockSite != nullptr)
        m_pDockSite->DelayRecalcLayout();
    return bResult;
}

BOOL CReBar::AddBar(CWnd* pBar, LPCTSTR pszText, CBitmap* pbmp, DWORD dwStyle)
{
    REBARBANDINFO rbbi = {};
    if (pbmp != nullptr)
    {
        rbbi.fMask |= RBBIM_BACKGROUND;
        rbbi.hbmBack = static_cast<HBITMAP>(AfxGetSafeHandle(pbmp));
    }
    return DoAddBar(pBar, &rbbi, pszText, dwStyle);
}

BOOL CReBar::AddBar(CWnd* pBar, COLORREF clrFore, COLORREF clrBack, LPCTSTR pszText, DWORD dwStyle)
{
    REBARBANDINFO rbbi = {};
    rbbi.fMask = RBBIM_COLORS;
    rbbi.clrFore = clrFore;
    rbbi.clrBack = clrBack;
    return DoAddBar(pBar, &rbbi, pszText, dwStyle);
}

CSize CReBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    const int nHeight = static_cast<int>(::SendMessage(m_hWnd, RB_GETBARHEIGHT, 0, 0));
    CSize size = CControlBar::CalcFixedLayout(bStretch, bHorz);
    if (bHorz)
        size.cy = nHeight;
    else
        size.cx = nHeight;
    return size;
}

CSize CReBar::CalcDynamicLayout(int, DWORD dwMode)
{
    return CalcFixedLayout(dwMode & LM_STRETCH, dwMode & LM_HORZ);
}

void CReBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    // The bands' bars update themselves; other windows in the bands are updated as dialog controls.
    UpdateDialogControls(pTarget, bDisableIfNoHndler);
}

void CReBar::OnPaint()
{
    Default();
}

void CReBar::OnHeightChange(NMHDR*, LRESULT* pResult)
{
    if (m_pDockSite != nullptr)
        m_pDockSite->DelayRecalcLayout();
    *pResult = 0;
}

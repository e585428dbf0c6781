#include "mfc/mfc.h"

#include <algorithm>
#include <numeric>

namespace
{
constexpr int kPreviewMargin = 8;  // around the pages, in screen pixels
constexpr int kPreviewPageGap = 8;  // between two pages

CSize ReducedRatio(long long nNum, long long nDen)
{
    const long long nGcd = std::gcd(nNum, nDen);
    if (nGcd > 1)
    {
        nNum /= nGcd;
        nDen /= nGcd;
    }
    while (nNum > 0x7FFF || nDen > 0x7FFF)
    {
        nNum = (nNum + 1) / 2;
        nDen = (nDen + 1) / 2;
    }
    return CSize(static_cast<int>(std::max(nNum, 1LL)), static_cast<int>(std::max(nDen, 1LL)));
}
} // namespace

void CALLBACK AfxPreviewCloseProc(CFrameWnd* pFrameWnd)
{
    auto pView = DYNAMIC_DOWNCAST(CPreviewView, pFrameWnd->GetDlgItem(AFX_IDW_PANE_FIRST));
    if (pView != nullptr)
        pView->OnPreviewClose();
}

IMPLEMENT_DYNCREATE(CPreviewView, CScrollView)

BEGIN_MESSAGE_MAP(CPreviewView, CScrollView)
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_ERASEBKGND()
    ON_COMMAND(AFX_ID_PREVIEW_CLOSE, OnPreviewClose)
    ON_COMMAND(AFX_ID_PREVIEW_PRINT, OnPreviewPrint)
    ON_COMMAND(AFX_ID_PREVIEW_NEXT, OnNextPage)
    ON_COMMAND(AFX_ID_PREVIEW_PREV, OnPrevPage)
    ON_COMMAND(AFX_ID_PREVIEW_NUMPAGE, OnNumPageChange)
    ON_COMMAND(AFX_ID_PREVIEW_ZOOMIN, OnZoomIn)
    ON_COMMAND(AFX_ID_PREVIEW_ZOOMOUT, OnZoomOut)
    ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_NEXT, OnUpdateNextPage)
    ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_PREV, OnUpdatePrevPage)
    ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_NUMPAGE, OnUpdateNumPageChange)
    ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_ZOOMIN, OnUpdateZoomIn)
    ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_ZOOMOUT, OnUpdateZoomOut)
END_MESSAGE_MAP()

CPreviewView::CPreviewView()
{
    m_pageInfo[0] = PAGE_INFO{};
    m_pageInfo[1] = PAGE_INFO{};
}

CPreviewView::~CPreviewView()
{
    // The printer's DC belongs to the print info.
    m_dcPrint.Detach();
    delete m_pPreviewDC;
    delete m_pPreviewInfo;
    delete m_pPreviewState;
}

BOOL CPreviewView::SetPrintView(CView* pPrintView)
{
    m_pPrintView = pPrintView;
    m_pPreviewInfo = new CPrintInfo;
    m_pPreviewInfo->m_pPD->m_pd.Flags |= PD_PRINTSETUP;
    m_pPreviewInfo->m_pPD->m_pd.Flags &= ~PD_RETURNDC;
    m_pPreviewInfo->m_bPreview = TRUE;
    m_pPreviewDC = new CPreviewDC;
    if (pPrintView == nullptr || !pPrintView->OnPreparePrinting(m_pPreviewInfo))
        return FALSE;
    HDC hDCPrinter = m_pPreviewInfo->m_pPD->m_pd.hDC;
    if (hDCPrinter == nullptr)
        return FALSE;
    m_dcPrint.Attach(hDCPrinter);
    m_dcPrint.m_bPrinting = TRUE;
    m_pPreviewDC->SetAttribDC(hDCPrinter);

    const int nSaved = m_dcPrint.SaveDC();
    HDC hDC = ::GetDC(m_hWnd);
    m_pPreviewDC->SetOutputDC(hDC);
    pPrintView->OnBeginPrinting(m_pPreviewDC, m_pPreviewInfo);
    m_pPreviewDC->ReleaseOutputDC();
    ::ReleaseDC(m_hWnd, hDC);
    m_dcPrint.RestoreDC(nSaved);

    m_sizePrinterPPI = CSize(m_dcPrint.GetDeviceCaps(LOGPIXELSX), m_dcPrint.GetDeviceCaps(LOGPIXELSY));
    m_nPages = std::clamp(m_pPreviewInfo->m_nNumPreviewPages, 1u, m_nMaxPages);
    m_nZoomOutPages = m_nPages;
    SetScrollSizes(MM_TEXT, CSize(1, 1));
    SetCurrentPage(m_pPreviewInfo->m_nCurPage, TRUE);
    return TRUE;
}

void CPreviewView::SetCurrentPage(UINT nPage, BOOL bNormalizeScroll)
{
    if (m_pPreviewInfo == nullptr)
        return;
    m_nCurrentPage = std::clamp(nPage, m_pPreviewInfo->GetMinPage(),
        std::max(m_pPreviewInfo->GetMinPage(), m_pPreviewInfo->GetMaxPage()));
    if (bNormalizeScroll && m_nZoomState != ZOOM_OUT)
        ScrollToDevicePosition(CPoint(0, 0));
    for (PAGE_INFO& info : m_pageInfo)
        info.sizeScaleRatio = CSize(0, 0);
    // The page numbers show before the next paint, so that the bar is right at once.
    const UINT nShown = std::min(m_nPages, m_pPreviewInfo->GetMaxPage() - m_nCurrentPage + 1);
    OnDisplayPageNumber(m_nCurrentPage, std::max(nShown, 1u));
    Invalidate(TRUE);
}

void CPreviewView::OnDisplayPageNumber(UINT nPage, UINT nPagesDisplayed)
{
    CFrameWnd* pFrame = GetParentFrame();
    if (pFrame == nullptr || m_pPreviewInfo == nullptr)
        return;
    const int nSubString = nPagesDisplayed == 1 ? 0 : 1;
    CString strFormat;
    if (!AfxExtractSubString(strFormat, m_pPreviewInfo->m_strPageDesc, nSubString) || strFormat.IsEmpty())
        return;
    CString strText;
    if (nSubString == 0)
        strText.Format(strFormat, nPage);
    else
        strText.Format(strFormat, nPage, nPage + nPagesDisplayed - 1);
    pFrame->SendMessage(WM_SETMESSAGESTRING, 0, reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(strText)));
}

void CPreviewView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo)
{
    // Zoomed out, the pages fit the window and nothing scrolls.
    if (m_nZoomState == ZOOM_OUT)
        CView::OnPrepareDC(pDC, pInfo);
    else
        CScrollView::OnPrepareDC(pDC, pInfo);
}

CSize CPreviewView::CalcScaleRatio(CSize sizeScreen, CSize sizePrinter)
{
    if (sizePrinter.cx <= 0 || sizePrinter.cy <= 0 || sizeScreen.cx <= 0 || sizeScreen.cy <= 0)
        return CSize(1, 1);
    // The side that fits less decides.
    if (1LL * sizeScreen.cx * sizePrinter.cy < 1LL * sizeScreen.cy * sizePrinter.cx)
        return ReducedRatio(sizeScreen.cx, sizePrinter.cx);
    return ReducedRatio(sizeScreen.cy, sizePrinter.cy);
}

CSize CPreviewView::CalcPageDisplaySize()
{
    CRect rectClient;
    GetClientRect(&rectClient);
    const int nPages = static_cast<int>(m_nPages);
    return CSize(std::max(1, (rectClient.Width() - 2 * kPreviewMargin - (nPages - 1) * kPreviewPageGap) / nPages),
        std::max(1, rectClient.Height() - 2 * kPreviewMargin));
}

void CPreviewView::PositionPage(UINT nPage)
{
    if (m_dcPrint.m_hDC == nullptr || nPage >= m_nMaxPages)
        return;
    PAGE_INFO& info = m_pageInfo[nPage];
    info.sizeUnscaled = CSize(m_dcPrint.GetDeviceCaps(PHYSICALWIDTH), m_dcPrint.GetDeviceCaps(PHYSICALHEIGHT));
    if (info.sizeUnscaled.cx <= 0 || info.sizeUnscaled.cy <= 0)
        info.sizeUnscaled = CSize(m_dcPrint.GetDeviceCaps(HORZRES), m_dcPrint.GetDeviceCaps(VERTRES));
    info.sizeZoomOutRatio = CalcScaleRatio(CalcPageDisplaySize(), info.sizeUnscaled);
    SetScaledSize(nPage);
}

// The page's ratio at the zoom and where it lies on the screen.
void CPreviewView::SetScaledSize(UINT nPage)
{
    PAGE_INFO& info = m_pageInfo[nPage];
    CClientDC dcScreen(nullptr);
    const CSize sizeScreenPPI(dcScreen.GetDeviceCaps(LOGPIXELSX), dcScreen.GetDeviceCaps(LOGPIXELSY));
    const CSize ratioOut = info.sizeZoomOutRatio;
    // Zoomed in, a page shows in its real size; the middle state halves the way there.
    const CSize ratioIn = ReducedRatio(sizeScreenPPI.cy, std::max(1L, m_sizePrinterPPI.cy));
    switch (m_nZoomState)
    {
    case ZOOM_IN:
        info.sizeScaleRatio = ratioIn;
        break;
    case ZOOM_MIDDLE:
        info.sizeScaleRatio = ReducedRatio(1LL * ratioIn.cx * ratioOut.cy + 1LL * ratioOut.cx * ratioIn.cy,
            2LL * ratioIn.cy * ratioOut.cy);
        break;
    default:
        info.sizeScaleRatio = ratioOut;
        break;
    }
    const CSize sizePage(::MulDiv(info.sizeUnscaled.cx, info.sizeScaleRatio.cx, info.sizeScaleRatio.cy),
        ::MulDiv(info.sizeUnscaled.cy, info.sizeScaleRatio.cx, info.sizeScaleRatio.cy));

    CRect rectClient;
    GetClientRect(&rectClient);
    if (m_nZoomState == ZOOM_OUT)
    {
        const int nPages = static_cast<int>(m_nPages);
        const int cxAll = nPages * static_cast<int>(sizePage.cx) + (nPages - 1) * kPreviewPageGap;
        const int xLeft = std::max(kPreviewMargin, (rectClient.Width() - cxAll) / 2);
        const int yTop = std::max(kPreviewMargin, static_cast<int>(rectClient.Height() - sizePage.cy) / 2);
        info.rectScreen = CRect(CPoint(xLeft + static_cast<int>(nPage) * (sizePage.cx + kPreviewPageGap), yTop), sizePage);
    }
    else
    {
        const int xLeft = std::max(kPreviewMargin, static_cast<int>(rectClient.Width() - sizePage.cx) / 2);
        info.rectScreen = CRect(CPoint(xLeft, kPreviewMargin), sizePage);
        SetScrollSizes(MM_TEXT, CSize(sizePage.cx + 2 * kPreviewMargin, sizePage.cy + 2 * kPreviewMargin));
    }
}

BOOL CPreviewView::FindPageRect(CPoint& point, UINT& nPage)
{
    if (m_nZoomState != ZOOM_OUT)
        point += GetDeviceScrollPosition();
    for (nPage = 0; nPage < m_nPages; nPage++)
    {
        const PAGE_INFO& info = m_pageInfo[nPage];
        if (info.sizeScaleRatio.cx != 0 && info.rectScreen.PtInRect(point))
        {
            point -= info.rectScreen.TopLeft();
            point.x = ::MulDiv(point.x, info.sizeScaleRatio.cy, info.sizeScaleRatio.cx);
            point.y = ::MulDiv(point.y, info.sizeScaleRatio.cy, info.sizeScaleRatio.cx);
            return TRUE;
        }
    }
    return FALSE;
}

// point: the spot to keep in view, in printer units of page nPage.
void CPreviewView::SetZoomState(UINT nNewState, UINT nPage, CPoint point)
{
    if (nNewState > ZOOM_IN || m_nZoomState == nNewState || m_pPreviewInfo == nullptr)
        return;
    m_nZoomState = nNewState;
    if (m_nZoomState == ZOOM_OUT)
    {
        m_nPages = m_nZoomOutPages;
        SetScrollSizes(MM_TEXT, CSize(1, 1));
        SetCurrentPage(m_nCurrentPage, TRUE);
        return;
    }
    // Zoomed, only the page zoomed into shows.
    m_nPages = 1;
    SetCurrentPage(m_nCurrentPage + std::min(nPage, 1u), FALSE);
    PositionPage(0);
    const PAGE_INFO& info = m_pageInfo[0];
    CPoint ptScreen(::MulDiv(point.x, info.sizeScaleRatio.cx, info.sizeScaleRatio.cy),
        ::MulDiv(point.y, info.sizeScaleRatio.cx, info.sizeScaleRatio.cy));
    ptScreen += info.rectScreen.TopLeft();
    CRect rectClient;
    GetClientRect(&rectClient);
    ScrollToDevicePosition(CPoint(std::max(0L, ptScreen.x - rectClient.Width() / 2),
        std::max(0L, ptScreen.y - rectClient.Height() / 2)));
    Invalidate(TRUE);
}

void CPreviewView::OnSize(UINT nType, int cx, int cy)
{
    CScrollView::OnSize(nType, cx, cy);
    // The layout follows the window's size.
    for (PAGE_INFO& info : m_pageInfo)
        info.sizeScaleRatio = CSize(0, 0);
    Invalidate(TRUE);
}

void CPreviewView::OnLButtonDown(UINT /*nFlags*/, CPoint point)
{
    UINT nPage = 0;
    if (!FindPageRect(point, nPage))
        return;
    SetZoomState(m_nZoomState == ZOOM_IN ? UINT{ZOOM_OUT} : m_nZoomState + 1, nPage, point);
}

BOOL CPreviewView::OnEraseBkgnd(CDC* pDC)
{
    CRect rect;
    GetClientRect(&rect);
    ::FillRect(pDC->m_hDC, &rect, ::GetSysColorBrush(COLOR_APPWORKSPACE));
    return TRUE;
}

void CPreviewView::OnDraw(CDC* pDC)
{
    if (m_pPrintView == nullptr || m_dcPrint.m_hDC == nullptr || m_pPreviewInfo == nullptr)
        return;
    const CPoint ptViewportOrg = pDC->GetViewportOrg();
    CPen penRect(PS_SOLID, 2, ::GetSysColor(COLOR_WINDOWFRAME));
    CPen penShadow(PS_SOLID, 3, ::GetSysColor(COLOR_BTNSHADOW));
    m_pPreviewInfo->m_bContinuePrinting = TRUE;

    for (UINT nPage = 0; nPage < m_nPages; nPage++)
    {
        const int nSavedPrinter = m_dcPrint.SaveDC();
        m_pPreviewDC->SetOutputDC(pDC->m_hDC);
        m_pPreviewInfo->m_nCurPage = m_nCurrentPage + nPage;
        if (m_pPreviewInfo->m_nCurPage <= m_pPreviewInfo->GetMaxPage())
            m_pPrintView->OnPrepareDC(m_pPreviewDC, m_pPreviewInfo);
        m_pPreviewInfo->m_rectDraw.SetRect(0, 0, m_dcPrint.GetDeviceCaps(HORZRES), m_dcPrint.GetDeviceCaps(VERTRES));
        m_pPreviewDC->DPtoLP(&m_pPreviewInfo->m_rectDraw);

        PAGE_INFO& info = m_pageInfo[nPage];
        if (info.sizeScaleRatio.cx == 0)
            PositionPage(nPage);
        const CRect rectPage = info.rectScreen;

        // The sheet: outline, shadow and white paper, in device units.
        const int nSavedScreen = ::SaveDC(pDC->m_hDC);
        ::SetMapMode(pDC->m_hDC, MM_TEXT);
        ::SetViewportOrgEx(pDC->m_hDC, ptViewportOrg.x, ptViewportOrg.y, nullptr);
        ::SetWindowOrgEx(pDC->m_hDC, 0, 0, nullptr);
        ::SelectObject(pDC->m_hDC, ::GetStockObject(HOLLOW_BRUSH));
        ::SelectObject(pDC->m_hDC, penRect.m_hObject);
        ::Rectangle(pDC->m_hDC, rectPage.left, rectPage.top, rectPage.right, rectPage.bottom);
        ::SelectObject(pDC->m_hDC, penShadow.m_hObject);
        ::MoveToEx(pDC->m_hDC, rectPage.right + 1, rectPage.top + 3, nullptr);
        ::LineTo(pDC->m_hDC, rectPage.right + 1, rectPage.bottom + 1);
        ::MoveToEx(pDC->m_hDC, rectPage.left + 3, rectPage.bottom + 1, nullptr);
        ::LineTo(pDC->m_hDC, rectPage.right + 1, rectPage.bottom + 1);
        CRect rectFill(rectPage.left + 1, rectPage.top + 1, rectPage.right - 2, rectPage.bottom - 2);
        ::FillRect(pDC->m_hDC, &rectFill, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
        ::RestoreDC(pDC->m_hDC, nSavedScreen);

        if (!m_pPreviewInfo->m_bContinuePrinting || m_pPreviewInfo->m_nCurPage > m_pPreviewInfo->GetMaxPage())
        {
            m_pPreviewDC->ReleaseOutputDC();
            m_dcPrint.RestoreDC(nSavedPrinter);
            break;
        }

        // The printable area starts at the printer's offset from the paper's edge.
        m_pPreviewDC->SetScaleRatio(info.sizeScaleRatio.cx, info.sizeScaleRatio.cy);
        CPoint ptOffset(m_dcPrint.GetDeviceCaps(PHYSICALOFFSETX), m_dcPrint.GetDeviceCaps(PHYSICALOFFSETY));
        m_pPreviewDC->PrinterDPtoScreenDP(&ptOffset);
        ptOffset += rectPage.TopLeft() + CSize(1, 1) + ptViewportOrg;
        const int nSavedOutput = ::SaveDC(pDC->m_hDC);
        m_pPreviewDC->SetTopLeftOffset(CSize(ptOffset.x, ptOffset.y));
        m_pPreviewDC->ClipToPage();
        m_pPrintView->OnPrint(m_pPreviewDC, m_pPreviewInfo);
        m_pPreviewDC->ReleaseOutputDC();
        ::RestoreDC(pDC->m_hDC, nSavedOutput);
        m_dcPrint.RestoreDC(nSavedPrinter);
    }
}

void CPreviewView::OnPreviewClose()
{
    if (m_pToolBar != nullptr)
    {
        // The bar deletes itself with its window.
        m_pToolBar->DestroyWindow();
        m_pToolBar = nullptr;
    }
    if (m_pPreviewInfo != nullptr)
        m_pPreviewInfo->m_nCurPage = m_nCurrentPage;
    if (m_pOrigView != nullptr)
        m_pOrigView->OnEndPrintPreview(m_pPreviewDC, m_pPreviewInfo, CPoint(0, 0), this);
    else
        DestroyWindow();
}

void CPreviewView::OnPreviewPrint()
{
    // This view is gone once the preview closes: the frame is found first.
    CFrameWnd* pFrame = GetParentFrame();
    OnPreviewClose();
    if (pFrame != nullptr)
        pFrame->SendMessage(WM_COMMAND, ID_FILE_PRINT);
}

void CPreviewView::OnNextPage()
{
    SetCurrentPage(m_nCurrentPage + 1, TRUE);
}

void CPreviewView::OnPrevPage()
{
    if (m_nCurrentPage > 1)
        SetCurrentPage(m_nCurrentPage - 1, TRUE);
}

void CPreviewView::OnNumPageChange()
{
    m_nZoomOutPages = m_nZoomOutPages % m_nMaxPages + 1;
    m_nPages = m_nZoomOutPages;
    // The choice is kept for the next preview when the application remembers one.
    CWinApp* pApp = AfxGetApp();
    if (pApp != nullptr && pApp->m_nNumPreviewPages != 0)
        pApp->m_nNumPreviewPages = m_nPages;
    SetCurrentPage(m_nCurrentPage, TRUE);
}

void CPreviewView::OnZoomIn()
{
    if (m_nZoomState != ZOOM_IN)
        SetZoomState(m_nZoomState + 1, 0, CPoint(0, 0));
}

void CPreviewView::OnZoomOut()
{
    if (m_nZoomState != ZOOM_OUT)
        SetZoomState(m_nZoomState - 1, 0, CPoint(0, 0));
}

void CPreviewView::OnUpdateNextPage(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_pPreviewInfo != nullptr && m_nCurrentPage + m_nPages - 1 < m_pPreviewInfo->GetMaxPage());
}

void CPreviewView::OnUpdatePrevPage(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_pPreviewInfo != nullptr && m_nCurrentPage > m_pPreviewInfo->GetMinPage());
}

// The button offers the other layout.
void CPreviewView::OnUpdateNumPageChange(CCmdUI* pCmdUI)
{
    const UINT nPages = m_nZoomState == ZOOM_OUT ? m_nPages : m_nZoomOutPages;
    CString strText;
    strText.LoadString(nPages == 1 ? AFX_IDS_TWOPAGE : AFX_IDS_ONEPAGE);
    pCmdUI->SetText(strText);
    pCmdUI->Enable(m_pPreviewInfo != nullptr && m_nZoomState == ZOOM_OUT && m_nMaxPages != 1
        && (m_pPreviewInfo->GetMaxPage() > 1 || m_nPages > 1));
}

void CPreviewView::OnUpdateZoomIn(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_nZoomState != ZOOM_IN);
}

void CPreviewView::OnUpdateZoomOut(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_nZoomState != ZOOM_OUT);
}

#include "mfc/mfc.h"

#include <cstdlib>
#include <numeric>

// CPrintInfo

CPrintInfo::CPrintInfo()
{
    m_pPD = new CPrintDialog(FALSE, PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOSELECTION);
    SetMinPage(1);
    SetMaxPage(0xFFFF);
    m_pPD->m_pd.nFromPage = 1;
    m_pPD->m_pd.nToPage = 0xFFFF;
    CWinApp* pApp = AfxGetApp();
    m_nNumPreviewPages = (pApp != nullptr && pApp->m_nNumPreviewPages != 0) ? pApp->m_nNumPreviewPages : 1;
    m_strPageDesc.LoadString(AFX_IDS_PREVIEWPAGEDESC);
}

CPrintInfo::~CPrintInfo()
{
    // The DEVMODE and DEVNAMES are the application's; only the DC belongs to the job.
    if (m_pPD->m_pd.hDC != nullptr)
        ::DeleteDC(m_pPD->m_pd.hDC);
    delete m_pPD;
}

// CPreviewDC

IMPLEMENT_DYNAMIC(CPreviewDC, CDC)

CPreviewDC::CPreviewDC()
{
    // The printer's DC belongs to the print job; the screen's to the painting code.
    m_bPrinting = TRUE;
}

CPreviewDC::~CPreviewDC()
{
    // Neither DC is ours: keep CDC's destructor from deleting them.
    m_hDC = nullptr;
    m_hAttribDC = nullptr;
}

void CPreviewDC::SetAttribDC(HDC hDC)
{
    m_hAttribDC = hDC;
    MirrorMappingMode();
}

void CPreviewDC::SetOutputDC(HDC hDC)
{
    m_hDC = hDC;
    MirrorMappingMode();
}

void CPreviewDC::ReleaseOutputDC()
{
    m_hDC = nullptr;
}

void CPreviewDC::SetScaleRatio(int nNumerator, int nDenominator)
{
    if (nNumerator <= 0 || nDenominator <= 0)
        return;
    const int nGcd = std::gcd(nNumerator, nDenominator);
    m_nScaleNum = nNumerator / nGcd;
    m_nScaleDen = nDenominator / nGcd;
    MirrorMappingMode();
}

void CPreviewDC::SetTopLeftOffset(CSize sizeTop)
{
    m_sizeTopLeft = sizeTop;
    MirrorMappingMode();
}

void CPreviewDC::PrinterDPtoScreenDP(LPPOINT lpPoint) const
{
    lpPoint->x = ::MulDiv(lpPoint->x, m_nScaleNum, m_nScaleDen);
    lpPoint->y = ::MulDiv(lpPoint->y, m_nScaleNum, m_nScaleDen);
}

void CPreviewDC::ClipToPage()
{
    if (m_hDC == nullptr || m_hAttribDC == nullptr)
        return;
    CPoint ptEnd(::GetDeviceCaps(m_hAttribDC, HORZRES), ::GetDeviceCaps(m_hAttribDC, VERTRES));
    PrinterDPtoScreenDP(&ptEnd);
    // The region is in device units of the screen, where the page starts at the top-left offset.
    HRGN hRgnPage = ::CreateRectRgn(m_sizeTopLeft.cx, m_sizeTopLeft.cy, m_sizeTopLeft.cx + ptEnd.x,
        m_sizeTopLeft.cy + ptEnd.y);
    if (hRgnPage == nullptr)
        return;
    HRGN hRgnClip = ::CreateRectRgn(0, 0, 0, 0);
    if (hRgnClip != nullptr && ::GetClipRgn(m_hDC, hRgnClip) == 1)
        ::CombineRgn(hRgnPage, hRgnPage, hRgnClip, RGN_AND);
    ::SelectClipRgn(m_hDC, hRgnPage);
    if (hRgnClip != nullptr)
        ::DeleteObject(hRgnClip);
    ::DeleteObject(hRgnPage);
}

BOOL CPreviewDC::RestoreDC(int nSavedDC)
{
    const BOOL bResult = CDC::RestoreDC(nSavedDC);
    MirrorMappingMode();
    return bResult;
}

// The printer takes the mapping as asked; the screen gets its scaled copy.
int CPreviewDC::SetMapMode(int nMapMode)
{
    const int nOld = m_hAttribDC != nullptr ? ::SetMapMode(m_hAttribDC, nMapMode) : 0;
    MirrorMappingMode();
    return nOld;
}

CPoint CPreviewDC::SetViewportOrg(int x, int y)
{
    POINT point = {0, 0};
    if (m_hAttribDC != nullptr)
        ::SetViewportOrgEx(m_hAttribDC, x, y, &point);
    MirrorMappingMode();
    return point;
}

CPoint CPreviewDC::OffsetViewportOrg(int nWidth, int nHeight)
{
    POINT point = {0, 0};
    if (m_hAttribDC != nullptr)
        ::OffsetViewportOrgEx(m_hAttribDC, nWidth, nHeight, &point);
    MirrorMappingMode();
    return point;
}

CSize CPreviewDC::SetViewportExt(int cx, int cy)
{
    SIZE size = {0, 0};
    if (m_hAttribDC != nullptr)
        ::SetViewportExtEx(m_hAttribDC, cx, cy, &size);
    MirrorMappingMode();
    return size;
}

CSize CPreviewDC::ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom)
{
    SIZE size = {0, 0};
    if (m_hAttribDC != nullptr)
        ::ScaleViewportExtEx(m_hAttribDC, xNum, xDenom, yNum, yDenom, &size);
    MirrorMappingMode();
    return size;
}

CSize CPreviewDC::SetWindowExt(int cx, int cy)
{
    SIZE size = {0, 0};
    if (m_hAttribDC != nullptr)
        ::SetWindowExtEx(m_hAttribDC, cx, cy, &size);
    MirrorMappingMode();
    return size;
}

CSize CPreviewDC::ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom)
{
    SIZE size = {0, 0};
    if (m_hAttribDC != nullptr)
        ::ScaleWindowExtEx(m_hAttribDC, xNum, xDenom, yNum, yDenom, &size);
    MirrorMappingMode();
    return size;
}

// screen = ((logical - window org) * viewport ext / window ext + viewport org) * num / den + offset, all
// taken from the printer. Window origins set through the base class go to both DCs alike, so they stay equal.
void CPreviewDC::MirrorMappingMode()
{
    if (m_hDC == nullptr || m_hAttribDC == nullptr || m_hDC == m_hAttribDC)
        return;
    SIZE sizeVpExt = {1, 1}, sizeWinExt = {1, 1};
    POINT ptVpOrg = {0, 0}, ptWinOrg = {0, 0};
    ::GetViewportExtEx(m_hAttribDC, &sizeVpExt);
    ::GetWindowExtEx(m_hAttribDC, &sizeWinExt);
    ::GetViewportOrgEx(m_hAttribDC, &ptVpOrg);
    ::GetWindowOrgEx(m_hAttribDC, &ptWinOrg);

    long long xVp = 1LL * sizeVpExt.cx * m_nScaleNum, yVp = 1LL * sizeVpExt.cy * m_nScaleNum;
    long long xWin = 1LL * sizeWinExt.cx * m_nScaleDen, yWin = 1LL * sizeWinExt.cy * m_nScaleDen;
    const long long xGcd = std::gcd(xVp, xWin), yGcd = std::gcd(yVp, yWin);
    if (xGcd > 1)
    {
        xVp /= xGcd;
        xWin /= xGcd;
    }
    if (yGcd > 1)
    {
        yVp /= yGcd;
        yWin /= yGcd;
    }
    // GDI keeps extents within 27 bits; precision beyond that is not visible on a screen anyway.
    constexpr long long nLimit = 0x3FFFFFF;
    while (std::llabs(xVp) > nLimit || std::llabs(xWin) > nLimit)
    {
        xVp /= 2;
        xWin /= 2;
    }
    while (std::llabs(yVp) > nLimit || std::llabs(yWin) > nLimit)
    {
        yVp /= 2;
        yWin /= 2;
    }
    if (xVp == 0 || xWin == 0 || yVp == 0 || yWin == 0)
        return;

    ::SetMapMode(m_hDC, MM_ANISOTROPIC);
    ::SetWindowExtEx(m_hDC, static_cast<int>(xWin), static_cast<int>(yWin), nullptr);
    ::SetViewportExtEx(m_hDC, static_cast<int>(xVp), static_cast<int>(yVp), nullptr);
    ::SetWindowOrgEx(m_hDC, ptWinOrg.x, ptWinOrg.y, nullptr);
    CPoint ptOrg(ptVpOrg);
    PrinterDPtoScreenDP(&ptOrg);
    ::SetViewportOrgEx(m_hDC, ptOrg.x + m_sizeTopLeft.cx, ptOrg.y + m_sizeTopLeft.cy, nullptr);
}

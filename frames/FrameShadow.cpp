#include "mfc/mfc.h"

#include "frames/FrameShadow.h"

#include <algorithm>

#include "core/GlobalData.h"
#include "core/Utilities.h"
#include "frames/FrameHelper.h"
#include "themes/VisualManager.h"

namespace
{
constexpr double kDefaultShape1 = 2.0;
constexpr double kDefaultShape2 = 0.65;
constexpr UINT kHideFlags =
    SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE | SWP_NOOWNERZORDER;

BOOL IsDialogOwner(CWnd* pOwner)
{
    return pOwner != nullptr &&
           (pOwner->IsKindOf(RUNTIME_CLASS(CDialog)) || pOwner->IsKindOf(RUNTIME_CLASS(CPropertySheet)));
}
}  // namespace

// --- Side windows ---

BEGIN_MESSAGE_MAP(CKVXPShadowSideWnd, CWnd)
    ON_WM_WINDOWPOSCHANGED()
    ON_WM_MOUSEACTIVATE()
    ON_WM_NCACTIVATE()
    ON_WM_ACTIVATE()
    ON_WM_SETCURSOR()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

CKVXPShadowSideWnd::CKVXPShadowSideWnd(CKVXPFrameShadow* pShadow, int nSide)
    : m_pShadow(pShadow), m_nSide(nSide), m_hBitmap(nullptr), m_sizeBitmap(0, 0), m_sizeAllocated(0, 0)
{
}

CKVXPShadowSideWnd::~CKVXPShadowSideWnd()
{
    DeleteBitmap();
}

LPCWSTR AFXAPI CKVXPShadowSideWnd::GetClassName()
{
    static constexpr WCHAR kClassName[] = L"KVXPShadowSideWnd";
    const HINSTANCE hInst = AfxGetInstanceHandle();
    WNDCLASSW wndcls = {};
    if (!::GetClassInfoW(hInst, kClassName, &wndcls))
    {
        wndcls.style = CS_HREDRAW | CS_VREDRAW;
        wndcls.lpfnWndProc = ::DefWindowProcW;
        wndcls.hInstance = hInst;
        wndcls.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
        wndcls.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
        wndcls.lpszClassName = kClassName;
        if (!AfxRegisterClass(&wndcls))
            return nullptr;
    }
    return kClassName;
}

BOOL CKVXPShadowSideWnd::Create(CWnd* pOwner)
{
    LPCWSTR lpszClass = GetClassName();
    if (lpszClass == nullptr)
        return FALSE;
    return CreateEx(WS_EX_NOACTIVATE | WS_EX_LAYERED | WS_EX_TOOLWINDOW, lpszClass, L"",
                    WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), pOwner, 0);
}

void CKVXPShadowSideWnd::DeleteBitmap()
{
    if (m_hBitmap != nullptr)
        ::DeleteObject(m_hBitmap);
    m_hBitmap = nullptr;
    m_sizeAllocated = CSize(0, 0);
}

void CKVXPShadowSideWnd::UpdateLayered(BOOL bForce)
{
    if (GetSafeHwnd() == nullptr || m_pShadow == nullptr)
        return;
    CRect rectWindow;
    GetWindowRect(&rectWindow);
    const CSize size = rectWindow.Size();
    if (size.cx <= 0 || size.cy <= 0)
        return;

    CDC dcScreen;
    dcScreen.Attach(::GetDC(nullptr));
    CDC dcMem;
    dcMem.CreateCompatibleDC(&dcScreen);

    const BOOL bResized = size != m_sizeBitmap;
    if (bResized || m_hBitmap == nullptr)
    {
        m_sizeBitmap = size;
        if (m_hBitmap == nullptr || m_sizeAllocated.cx < size.cx || m_sizeAllocated.cy < size.cy)
        {
            DeleteBitmap();
            BITMAPINFO bmi = {};
            bmi.bmiHeader.biSize = sizeof(bmi.bmiHeader);
            bmi.bmiHeader.biWidth = size.cx;
            bmi.bmiHeader.biHeight = size.cy;
            bmi.bmiHeader.biPlanes = 1;
            bmi.bmiHeader.biBitCount = 32;
            bmi.bmiHeader.biCompression = BI_RGB;
            void* pBits = nullptr;
            m_hBitmap = ::CreateDIBSection(dcScreen.GetSafeHdc(), &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
            if (m_hBitmap != nullptr)
                m_sizeAllocated = size;
        }
    }
    else if (!bForce)
    {
        ::ReleaseDC(nullptr, dcScreen.Detach());
        return;
    }
    if (m_hBitmap == nullptr)
    {
        ::ReleaseDC(nullptr, dcScreen.Detach());
        return;
    }

    HGDIOBJ hOld = ::SelectObject(dcMem.GetSafeHdc(), m_hBitmap);
    const CRect rectBitmap(CPoint(0, 0), m_sizeAllocated);
    dcMem.FillSolidRect(rectBitmap, RGB(0, 0, 0));

    // The frame is drawn around a rectangle reaching past the bitmap so that only this side's slice lands in it.
    const CSize sizeShadow = m_pShadow->GetShadowSize();
    const int cx = sizeShadow.cx;
    const int cy = sizeShadow.cy;
    CRect rectFrame(0, 0, size.cx, size.cy);
    switch (m_nSide)
    {
    case sideLeft:
        rectFrame.right += 2 * cx + 1;
        rectFrame.InflateRect(0, cy);
        break;
    case sideTop:
        rectFrame.bottom += 2 * cy + 1;
        break;
    case sideRight:
        rectFrame.left -= 2 * cx + 1;
        rectFrame.InflateRect(0, cy);
        break;
    default:
        rectFrame.top -= 2 * cy + 1;
        break;
    }
    m_pShadow->GetRenderer().DrawFrame(&dcMem, rectFrame, 0, 255);

    POINT ptSrc = {0, 0};
    SIZE sizeLayer = {size.cx, size.cy};
    BLENDFUNCTION blend = {AC_SRC_OVER, 0, m_pShadow->GetAlpha(), AC_SRC_ALPHA};
    GetGlobalData()->UpdateLayeredWindow(GetSafeHwnd(), nullptr, nullptr, &sizeLayer, dcMem.GetSafeHdc(), &ptSrc,
                                         0, &blend, ULW_ALPHA);
    ::SelectObject(dcMem.GetSafeHdc(), hOld);
    ::ReleaseDC(nullptr, dcScreen.Detach());
}

UINT CKVXPShadowSideWnd::HitTest(CPoint ptScreen) const
{
    if (GetSafeHwnd() == nullptr || !IsWindowVisible() || m_pShadow == nullptr)
        return HTNOWHERE;
    CRect rect;
    GetWindowRect(&rect);
    if (!rect.PtInRect(ptScreen))
        return HTNOWHERE;
    if (!m_pShadow->IsResizable())
        return HTBORDER;

    CKVXPUtilities* pUtil = GetUtilities();
    const UINT nDpi = pUtil->GetWindowDpi(m_pShadow->GetOwner());
    const int cxSize = pUtil->GetSystemMetricsForDpi(SM_CXSIZE, nDpi);
    const int cySize = pUtil->GetSystemMetricsForDpi(SM_CYSIZE, nDpi);
    const int cxFrame = pUtil->GetSystemMetricsForDpi(SM_CXFRAME, nDpi);
    const int cyFrame = pUtil->GetSystemMetricsForDpi(SM_CYFRAME, nDpi);
    const int cxShadow = m_pShadow->GetShadowSize().cx;

    if (m_nSide == sideTop || m_nSide == sideBottom)
    {
        const BOOL bTop = m_nSide == sideTop;
        const int nCorner = cxSize + cxFrame + cxShadow;
        if (ptScreen.x < rect.left + nCorner)
            return bTop ? HTTOPLEFT : HTBOTTOMLEFT;
        if (ptScreen.x >= rect.right - nCorner)
            return bTop ? HTTOPRIGHT : HTBOTTOMRIGHT;
        return bTop ? HTTOP : HTBOTTOM;
    }
    const BOOL bLeft = m_nSide == sideLeft;
    const int nCorner = cyFrame + cySize;
    if (ptScreen.y < rect.top + nCorner)
        return bLeft ? HTTOPLEFT : HTTOPRIGHT;
    if (ptScreen.y >= rect.bottom - nCorner)
        return bLeft ? HTBOTTOMLEFT : HTBOTTOMRIGHT;
    return bLeft ? HTLEFT : HTRIGHT;
}

void CKVXPShadowSideWnd::OnWindowPosChanged(WINDOWPOS* lpwndpos)
{
    CWnd::OnWindowPosChanged(lpwndpos);
    UpdateLayered((lpwndpos->flags & SWP_NOSIZE) != 0);
}

int CKVXPShadowSideWnd::OnMouseActivate(CWnd* /*pDesktopWnd*/, UINT /*nHitTest*/, UINT /*message*/)
{
    return MA_NOACTIVATE;
}

BOOL CKVXPShadowSideWnd::OnNcActivate(BOOL /*bActive*/)
{
    return CWnd::OnNcActivate(FALSE);
}

void CKVXPShadowSideWnd::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    CWnd::OnActivate(nState, pWndOther, bMinimized);
    if (nState == WA_INACTIVE || bMinimized || m_pShadow == nullptr)
        return;
    CWnd* pOwner = m_pShadow->GetOwner();
    HWND hOwner = AfxGetSafeHwnd(pOwner);
    if (hOwner != nullptr && IsDialogOwner(pOwner) && !::IsIconic(hOwner))
        ::SetActiveWindow(hOwner);
}

BOOL CKVXPShadowSideWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    CPoint pt;
    ::GetCursorPos(&pt);
    LPCWSTR lpszCursor = nullptr;
    switch (HitTest(pt))
    {
    case HTLEFT:
    case HTRIGHT:
        lpszCursor = IDC_SIZEWE;
        break;
    case HTTOP:
    case HTBOTTOM:
        lpszCursor = IDC_SIZENS;
        break;
    case HTTOPLEFT:
    case HTBOTTOMRIGHT:
        lpszCursor = IDC_SIZENWSE;
        break;
    case HTTOPRIGHT:
    case HTBOTTOMLEFT:
        lpszCursor = IDC_SIZENESW;
        break;
    default:
        return CWnd::OnSetCursor(pWnd, nHitTest, message);
    }
    ::SetCursor(::LoadCursorW(nullptr, lpszCursor));
    return TRUE;
}

void CKVXPShadowSideWnd::PostToOwner(UINT message, CPoint ptClient)
{
    HWND hOwner = m_pShadow != nullptr ? AfxGetSafeHwnd(m_pShadow->GetOwner()) : nullptr;
    if (hOwner == nullptr)
        return;
    CPoint ptScreen = ptClient;
    ClientToScreen(&ptScreen);
    const UINT nHit = HitTest(ptScreen);
    ::PostMessageW(hOwner, message, nHit, MAKELPARAM(ptScreen.x, ptScreen.y));
}

void CKVXPShadowSideWnd::OnLButtonDown(UINT /*nFlags*/, CPoint point)
{
    PostToOwner(WM_NCLBUTTONDOWN, point);
}

void CKVXPShadowSideWnd::OnLButtonDblClk(UINT /*nFlags*/, CPoint point)
{
    PostToOwner(WM_NCLBUTTONDBLCLK, point);
}

// --- The shadow ---

CKVXPFrameShadow::CKVXPFrameShadow(CWnd* pOwner, BOOL bResizable)
    : m_pOwner(pOwner), m_nAlpha(255), m_bResizable(bResizable), m_bEnabled(FALSE), m_sizeShadow(0, 0),
      m_nDarkestPercent(0), m_nLightestPercent(100), m_dblShape1(kDefaultShape1), m_dblShape2(0.25), m_pSides{}
{
}

CKVXPFrameShadow::~CKVXPFrameShadow()
{
    for (CKVXPShadowSideWnd*& pSide : m_pSides)
    {
        if (pSide != nullptr && ::IsWindow(pSide->GetSafeHwnd()))
            pSide->DestroyWindow();
        delete pSide;
        pSide = nullptr;
    }
}

BOOL CKVXPFrameShadow::Create(CSize sizeShadow, int nDarkestPercent, int nLightestPercent, double dblShape1,
                              double dblShape2)
{
    if (sizeShadow.cx > 0 && sizeShadow.cy > 0)
        m_sizeShadow = sizeShadow;
    m_nDarkestPercent = std::clamp(nDarkestPercent, 0, 100);
    m_nLightestPercent = nLightestPercent < 0 || nLightestPercent > 100 ? 100 : nLightestPercent;
    m_dblShape1 = dblShape1 == 0.0 ? kDefaultShape1 : dblShape1;
    m_dblShape2 = dblShape2 == 0.0 ? kDefaultShape2 : dblShape2;
    UpdateShadow(static_cast<COLORREF>(-1));

    // Without per-pixel alpha the shadow could only be an opaque band.
    CKVXPGlobalData* pData = GetGlobalData();
    if (pData->m_pfnUpdateLayeredWindow == nullptr || pData->m_nBitsPerPixel <= 8)
        return FALSE;
    for (int nSide = 0; nSide < 4; nSide++)
    {
        if (m_pSides[nSide] == nullptr)
            m_pSides[nSide] = new CKVXPShadowSideWnd(this, nSide);
        if (m_pSides[nSide]->GetSafeHwnd() == nullptr && !m_pSides[nSide]->Create(m_pOwner))
            return FALSE;
    }
    m_bEnabled = TRUE;
    m_nAlpha = 255;
    return TRUE;
}

void CKVXPFrameShadow::UpdateShadow(COLORREF clr)
{
    if (clr == static_cast<COLORREF>(-1))
        clr = CKVXPVisualManager::GetCurrent()->GetFrameShadowColor(TRUE);
    const CSize size = GetShadowSize();
    m_renderer.CreateShadow(2 * std::max(size.cx, size.cy), clr, m_nDarkestPercent, m_nLightestPercent, FALSE,
                            m_dblShape1, m_dblShape2);
    m_renderer.SetPartMask(CKVXPControlRenderer::partAll);
    for (CKVXPShadowSideWnd* pSide : m_pSides)
    {
        if (pSide == nullptr || pSide->GetSafeHwnd() == nullptr)
            continue;
        // A new colour with the same size must still be drawn again.
        pSide->UpdateLayered(TRUE);
        if (pSide->IsWindowVisible())
            pSide->RedrawWindow();
    }
}

void CKVXPFrameShadow::Enable(BOOL bEnable)
{
    bEnable = bEnable != FALSE;
    if (bEnable == m_bEnabled)
        return;
    m_bEnabled = bEnable;
    Show(bEnable);
}

void CKVXPFrameShadow::Show(BOOL bShow)
{
    if (bShow)
    {
        UpdatePosition();
        return;
    }
    for (CKVXPShadowSideWnd* pSide : m_pSides)
    {
        if (pSide != nullptr && pSide->GetSafeHwnd() != nullptr && pSide->IsWindowVisible())
            pSide->SetWindowPos(nullptr, 0, 0, 0, 0, kHideFlags);
    }
}

void CKVXPFrameShadow::GetSideRects(const CRect& rectOwner, CRect rects[4]) const
{
    const CSize size = GetShadowSize();
    const CRect& r = rectOwner;
    rects[CKVXPShadowSideWnd::sideLeft] = CRect(r.left - size.cx, r.top, r.left, r.bottom);
    rects[CKVXPShadowSideWnd::sideTop] = CRect(r.left - size.cx, r.top - size.cy, r.right + size.cx, r.top);
    rects[CKVXPShadowSideWnd::sideRight] = CRect(r.right, r.top, r.right + size.cx, r.bottom);
    rects[CKVXPShadowSideWnd::sideBottom] = CRect(r.left - size.cx, r.bottom, r.right + size.cx, r.bottom + size.cy);
}

BOOL CKVXPFrameShadow::UpdatePosition()
{
    HWND hOwner = AfxGetSafeHwnd(m_pOwner);
    if (hOwner == nullptr || !::IsWindow(hOwner) || !m_bEnabled)
        return FALSE;
    if (::IsZoomed(hOwner) || ::IsIconic(hOwner) || !::IsWindowVisible(hOwner))
    {
        Show(FALSE);
        return FALSE;
    }
    for (CKVXPShadowSideWnd* pSide : m_pSides)
    {
        if (pSide == nullptr || pSide->GetSafeHwnd() == nullptr)
            return FALSE;
    }

    CRect rectOwner;
    ::GetWindowRect(hOwner, &rectOwner);
    CRect rects[4];
    GetSideRects(rectOwner, rects);

    BOOL bWasHidden = FALSE;
    HDWP hdwp = ::BeginDeferWindowPos(4);
    for (int nSide = 0; nSide < 4 && hdwp != nullptr; nSide++)
    {
        HWND hSide = m_pSides[nSide]->GetSafeHwnd();
        UINT nFlags = SWP_NOOWNERZORDER | SWP_NOACTIVATE;
        if (!::IsWindowVisible(hSide))
        {
            nFlags |= SWP_SHOWWINDOW;
            bWasHidden = TRUE;
        }
        const CRect& rect = rects[nSide];
        hdwp = ::DeferWindowPos(hdwp, hSide, hOwner, rect.left, rect.top, rect.Width(), rect.Height(), nFlags);
    }
    if (hdwp == nullptr || !::EndDeferWindowPos(hdwp))
        return FALSE;

    // Showing the shadow of a dialog must not leave the dialog behind it.
    if (bWasHidden && IsDialogOwner(m_pOwner))
    {
        ::SetWindowPos(hOwner, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        ::SetForegroundWindow(hOwner);
        ::SetActiveWindow(hOwner);
    }
    return TRUE;
}

CSize CKVXPFrameShadow::GetShadowSize() const
{
    if (m_sizeShadow.cx > 0 && m_sizeShadow.cy > 0)
        return m_sizeShadow;
    HWND hOwner = AfxGetSafeHwnd(m_pOwner);
    if (hOwner == nullptr)
        return CSize(0, 0);
    DWORD dwStyle = static_cast<DWORD>(::GetWindowLongW(hOwner, GWL_STYLE));
    // A frame whose caption the library draws keeps the border of a captioned window.
    CKVXPUtilities* pUtil = GetUtilities();
    if (pUtil->GetFrameHelper(m_pOwner) != nullptr && ::GetMenu(hOwner) == nullptr &&
        CKVXPVisualManager::GetCurrent()->IsNcAreaOwnerDrawn())
        dwStyle |= WS_CAPTION;
    CSize size;
    pUtil->GetFrameSizeForStyle(&size, dwStyle, pUtil->GetWindowDpi(m_pOwner));
    return size;
}

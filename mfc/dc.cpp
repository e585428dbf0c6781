#include "mfc/mfc.h"

#include <cstdlib>

IMPLEMENT_DYNCREATE(CDC, CObject)

namespace
{
CDC* ConstructDC(HANDLE h)
{
    CDC* pDC = new CDC;
    pDC->m_hDC = pDC->m_hAttribDC = static_cast<HDC>(h);
    return pDC;
}

void DetachDC(CDC* pDC)
{
    pDC->m_hDC = pDC->m_hAttribDC = nullptr;
}
}  // namespace

CHandleMap<CDC>* AFXAPI afxMapHDC(BOOL bCreate)
{
    return AfxGetThreadHandleMap<CDC>(ConstructDC, DetachDC, bCreate);
}

CDC::~CDC()
{
    if (m_hDC != nullptr)
        ::DeleteDC(Detach());
}

CDC* PASCAL CDC::FromHandle(HDC hDC)
{
    return afxMapHDC()->FromHandle(hDC);
}

void PASCAL CDC::DeleteTempMap()
{
    if (CHandleMap<CDC>* pMap = afxMapHDC(FALSE))
        pMap->DeleteTemp();
}

BOOL CDC::Attach(HDC hDC)
{
    ASSERT(m_hDC == nullptr && m_hAttribDC == nullptr);
    if (hDC == nullptr)
        return FALSE;
    m_hDC = m_hAttribDC = hDC;
    afxMapHDC()->SetPermanent(m_hDC, this);
    return TRUE;
}

HDC CDC::Detach()
{
    HDC hDC = m_hDC;
    if (hDC != nullptr)
    {
        if (CHandleMap<CDC>* pMap = afxMapHDC(FALSE))
        {
            if (pMap->LookupPermanent(hDC) == this)
                pMap->RemoveHandle(hDC);
        }
    }
    m_hDC = m_hAttribDC = nullptr;
    return hDC;
}

BOOL CDC::CreateCompatibleDC(CDC* pDC)
{
    return Attach(::CreateCompatibleDC(AfxGetSafeHdc(pDC)));
}

BOOL CDC::DeleteDC()
{
    if (m_hDC == nullptr)
        return FALSE;
    return ::DeleteDC(Detach());
}

int CDC::SaveDC()
{
    int nRetVal = 0;
    if (m_hAttribDC != nullptr)
        nRetVal = ::SaveDC(m_hAttribDC);
    if (m_hDC != m_hAttribDC && ::SaveDC(m_hDC) != 0)
        nRetVal = -1;  // the two DCs' levels differ: only -1 restores both
    return nRetVal;
}

BOOL CDC::RestoreDC(int nSavedDC)
{
    BOOL bRetVal = TRUE;
    if (m_hDC != m_hAttribDC)
        bRetVal = ::RestoreDC(m_hDC, nSavedDC);
    if (m_hAttribDC != nullptr)
        bRetVal = ::RestoreDC(m_hAttribDC, nSavedDC) && bRetVal;
    return bRetVal;
}

CGdiObject* CDC::SelectGdiObject(HGDIOBJ hObject)
{
    return CGdiObject::FromHandle(SelectObject(hObject));
}

HGDIOBJ CDC::SelectObject(HGDIOBJ hObject)
{
    if (hObject == nullptr)
        return nullptr;
    HGDIOBJ hOldObj = nullptr;
    if (m_hDC != m_hAttribDC)
        hOldObj = ::SelectObject(m_hDC, hObject);
    if (m_hAttribDC != nullptr)
        hOldObj = ::SelectObject(m_hAttribDC, hObject);
    // A region selected into a DC answers with its kind, not a handle.
    if (::GetObjectType(hObject) == OBJ_REGION)
        return nullptr;
    return hOldObj;
}

int CDC::SelectObject(CRgn* pRgn)
{
    return SelectClipRgn(pRgn);
}

CGdiObject* CDC::SelectStockObject(int nIndex)
{
    HGDIOBJ hObject = ::GetStockObject(nIndex);
    ASSERT(hObject != nullptr);
    return SelectGdiObject(hObject);
}

CPalette* CDC::SelectPalette(CPalette* pPalette, BOOL bForceBackground)
{
    HPALETTE hPalette = static_cast<HPALETTE>(AfxGetSafeHandle(pPalette));
    return CPalette::FromHandle(::SelectPalette(m_hDC, hPalette, bForceBackground));
}

// Setters apply to the output DC too when it differs; the attribute DC's previous value is returned.
#define CDC_SET_BOTH(call_out, call_attr, TYPE, zero) \
    TYPE result = zero;                               \
    if (m_hDC != m_hAttribDC)                         \
        result = call_out;                            \
    if (m_hAttribDC != nullptr)                       \
        result = call_attr;                           \
    return result;

COLORREF CDC::SetBkColor(COLORREF crColor)
{
    CDC_SET_BOTH(::SetBkColor(m_hDC, crColor), ::SetBkColor(m_hAttribDC, crColor), COLORREF, CLR_INVALID)
}

int CDC::SetBkMode(int nBkMode)
{
    CDC_SET_BOTH(::SetBkMode(m_hDC, nBkMode), ::SetBkMode(m_hAttribDC, nBkMode), int, 0)
}

COLORREF CDC::SetTextColor(COLORREF crColor)
{
    CDC_SET_BOTH(::SetTextColor(m_hDC, crColor), ::SetTextColor(m_hAttribDC, crColor), COLORREF, CLR_INVALID)
}

int CDC::SetPolyFillMode(int nPolyFillMode)
{
    CDC_SET_BOTH(::SetPolyFillMode(m_hDC, nPolyFillMode), ::SetPolyFillMode(m_hAttribDC, nPolyFillMode), int, 0)
}

int CDC::SetROP2(int nDrawMode)
{
    CDC_SET_BOTH(::SetROP2(m_hDC, nDrawMode), ::SetROP2(m_hAttribDC, nDrawMode), int, 0)
}

int CDC::SetStretchBltMode(int nStretchMode)
{
    CDC_SET_BOTH(::SetStretchBltMode(m_hDC, nStretchMode), ::SetStretchBltMode(m_hAttribDC, nStretchMode), int, 0)
}

int CDC::SetArcDirection(int nArcDirection)
{
    CDC_SET_BOTH(::SetArcDirection(m_hDC, nArcDirection), ::SetArcDirection(m_hAttribDC, nArcDirection), int, 0)
}

DWORD CDC::SetLayout(DWORD dwLayout)
{
    CDC_SET_BOTH(::SetLayout(m_hDC, dwLayout), ::SetLayout(m_hAttribDC, dwLayout), DWORD, GDI_ERROR)
}

UINT CDC::SetTextAlign(UINT nFlags)
{
    CDC_SET_BOTH(::SetTextAlign(m_hDC, nFlags), ::SetTextAlign(m_hAttribDC, nFlags), UINT, GDI_ERROR)
}

int CDC::SetTextCharacterExtra(int nCharExtra)
{
    CDC_SET_BOTH(::SetTextCharacterExtra(m_hDC, nCharExtra), ::SetTextCharacterExtra(m_hAttribDC, nCharExtra), int,
        static_cast<int>(0x80000000))
}

int CDC::SetMapMode(int nMapMode)
{
    CDC_SET_BOTH(::SetMapMode(m_hDC, nMapMode), ::SetMapMode(m_hAttribDC, nMapMode), int, 0)
}

#undef CDC_SET_BOTH

CPoint CDC::SetBrushOrg(int x, int y)
{
    POINT point = {0, 0};
    VERIFY(::SetBrushOrgEx(m_hDC, x, y, &point));
    return point;
}

CPoint CDC::GetBrushOrg() const
{
    POINT point = {0, 0};
    VERIFY(::GetBrushOrgEx(m_hDC, &point));
    return point;
}

// Mapping changes go to both DCs; the previous value is the attribute DC's.
CPoint CDC::SetViewportOrg(int x, int y)
{
    POINT point = {0, 0};
    if (m_hDC != m_hAttribDC)
        VERIFY(::SetViewportOrgEx(m_hDC, x, y, &point));
    if (m_hAttribDC != nullptr)
        VERIFY(::SetViewportOrgEx(m_hAttribDC, x, y, &point));
    return point;
}

CPoint CDC::OffsetViewportOrg(int nWidth, int nHeight)
{
    POINT point = {0, 0};
    if (m_hDC != m_hAttribDC)
        VERIFY(::OffsetViewportOrgEx(m_hDC, nWidth, nHeight, &point));
    if (m_hAttribDC != nullptr)
        VERIFY(::OffsetViewportOrgEx(m_hAttribDC, nWidth, nHeight, &point));
    return point;
}

CPoint CDC::GetViewportOrg() const
{
    POINT point = {0, 0};
    VERIFY(::GetViewportOrgEx(m_hAttribDC, &point));
    return point;
}

CSize CDC::SetViewportExt(int cx, int cy)
{
    SIZE size = {0, 0};
    if (m_hDC != m_hAttribDC)
        VERIFY(::SetViewportExtEx(m_hDC, cx, cy, &size));
    if (m_hAttribDC != nullptr)
        VERIFY(::SetViewportExtEx(m_hAttribDC, cx, cy, &size));
    return size;
}

CSize CDC::GetViewportExt() const
{
    SIZE size = {0, 0};
    VERIFY(::GetViewportExtEx(m_hAttribDC, &size));
    return size;
}

CSize CDC::ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom)
{
    SIZE size = {0, 0};
    if (m_hDC != m_hAttribDC)
        VERIFY(::ScaleViewportExtEx(m_hDC, xNum, xDenom, yNum, yDenom, &size));
    if (m_hAttribDC != nullptr)
        VERIFY(::ScaleViewportExtEx(m_hAttribDC, xNum, xDenom, yNum, yDenom, &size));
    return size;
}

CPoint CDC::SetWindowOrg(int x, int y)
{
    POINT point = {0, 0};
    if (m_hDC != m_hAttribDC)
        VERIFY(::SetWindowOrgEx(m_hDC, x, y, &point));
    if (m_hAttribDC != nullptr)
        VERIFY(::SetWindowOrgEx(m_hAttribDC, x, y, &point));
    return point;
}

CPoint CDC::OffsetWindowOrg(int nWidth, int nHeight)
{
    POINT point = {0, 0};
    if (m_hDC != m_hAttribDC)
        VERIFY(::OffsetWindowOrgEx(m_hDC, nWidth, nHeight, &point));
    if (m_hAttribDC != nullptr)
        VERIFY(::OffsetWindowOrgEx(m_hAttribDC, nWidth, nHeight, &point));
    return point;
}

CPoint CDC::GetWindowOrg() const
{
    POINT point = {0, 0};
    VERIFY(::GetWindowOrgEx(m_hAttribDC, &point));
    return point;
}

CSize CDC::SetWindowExt(int cx, int cy)
{
    SIZE size = {0, 0};
    if (m_hDC != m_hAttribDC)
        VERIFY(::SetWindowExtEx(m_hDC, cx, cy, &size));
    if (m_hAttribDC != nullptr)
        VERIFY(::SetWindowExtEx(m_hAttribDC, cx, cy, &size));
    return size;
}

CSize CDC::GetWindowExt() const
{
    SIZE size = {0, 0};
    VERIFY(::GetWindowExtEx(m_hAttribDC, &size));
    return size;
}

CSize CDC::ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom)
{
    SIZE size = {0, 0};
    if (m_hDC != m_hAttribDC)
        VERIFY(::ScaleWindowExtEx(m_hDC, xNum, xDenom, yNum, yDenom, &size));
    if (m_hAttribDC != nullptr)
        VERIFY(::ScaleWindowExtEx(m_hAttribDC, xNum, xDenom, yNum, yDenom, &size));
    return size;
}

void CDC::DPtoLP(LPSIZE lpSize) const
{
    const CSize sizeWinExt = GetWindowExt();
    const CSize sizeVpExt = GetViewportExt();
    lpSize->cx = ::MulDiv(lpSize->cx, std::abs(sizeWinExt.cx), std::abs(sizeVpExt.cx));
    lpSize->cy = ::MulDiv(lpSize->cy, std::abs(sizeWinExt.cy), std::abs(sizeVpExt.cy));
}

void CDC::LPtoDP(LPSIZE lpSize) const
{
    const CSize sizeWinExt = GetWindowExt();
    const CSize sizeVpExt = GetViewportExt();
    lpSize->cx = ::MulDiv(lpSize->cx, std::abs(sizeVpExt.cx), std::abs(sizeWinExt.cx));
    lpSize->cy = ::MulDiv(lpSize->cy, std::abs(sizeVpExt.cy), std::abs(sizeWinExt.cy));
}

// Clipping changes go to both DCs as well.
int CDC::SelectClipRgn(CRgn* pRgn)
{
    HRGN hRgn = static_cast<HRGN>(AfxGetSafeHandle(pRgn));
    int nRetVal = ERROR;
    if (m_hDC != m_hAttribDC)
        nRetVal = ::SelectClipRgn(m_hDC, hRgn);
    if (m_hAttribDC != nullptr)
        nRetVal = ::SelectClipRgn(m_hAttribDC, hRgn);
    return nRetVal;
}

int CDC::SelectClipRgn(CRgn* pRgn, int nMode)
{
    HRGN hRgn = static_cast<HRGN>(AfxGetSafeHandle(pRgn));
    int nRetVal = ERROR;
    if (m_hDC != m_hAttribDC)
        nRetVal = ::ExtSelectClipRgn(m_hDC, hRgn, nMode);
    if (m_hAttribDC != nullptr)
        nRetVal = ::ExtSelectClipRgn(m_hAttribDC, hRgn, nMode);
    return nRetVal;
}

int CDC::ExcludeClipRect(int x1, int y1, int x2, int y2)
{
    int nRetVal = ERROR;
    if (m_hDC != m_hAttribDC)
        nRetVal = ::ExcludeClipRect(m_hDC, x1, y1, x2, y2);
    if (m_hAttribDC != nullptr)
        nRetVal = ::ExcludeClipRect(m_hAttribDC, x1, y1, x2, y2);
    return nRetVal;
}

int CDC::IntersectClipRect(int x1, int y1, int x2, int y2)
{
    int nRetVal = ERROR;
    if (m_hDC != m_hAttribDC)
        nRetVal = ::IntersectClipRect(m_hDC, x1, y1, x2, y2);
    if (m_hAttribDC != nullptr)
        nRetVal = ::IntersectClipRect(m_hAttribDC, x1, y1, x2, y2);
    return nRetVal;
}

int CDC::OffsetClipRgn(int x, int y)
{
    int nRetVal = ERROR;
    if (m_hDC != m_hAttribDC)
        nRetVal = ::OffsetClipRgn(m_hDC, x, y);
    if (m_hAttribDC != nullptr)
        nRetVal = ::OffsetClipRgn(m_hAttribDC, x, y);
    return nRetVal;
}

BOOL CDC::SelectClipPath(int nMode)
{
    // The path lives in the output DC; the attribute DC takes the same clipping as a region.
    if (!::SelectClipPath(m_hDC, nMode))
        return FALSE;
    if (m_hDC == m_hAttribDC || m_hAttribDC == nullptr)
        return TRUE;
    HRGN hRgn = ::CreateRectRgn(0, 0, 0, 0);
    BOOL bResult = FALSE;
    if (hRgn != nullptr)
    {
        if (::GetClipRgn(m_hDC, hRgn) == 1)
            bResult = ::SelectClipRgn(m_hAttribDC, hRgn) != ERROR;
        ::DeleteObject(hRgn);
    }
    return bResult;
}

// The current position is kept by both DCs.
CPoint CDC::GetCurrentPosition() const
{
    POINT point = {0, 0};
    VERIFY(::GetCurrentPositionEx(m_hAttribDC, &point));
    return point;
}

CPoint CDC::MoveTo(int x, int y)
{
    POINT point = {0, 0};
    if (m_hDC != m_hAttribDC)
        VERIFY(::MoveToEx(m_hDC, x, y, &point));
    if (m_hAttribDC != nullptr)
        VERIFY(::MoveToEx(m_hAttribDC, x, y, &point));
    return point;
}

BOOL CDC::LineTo(int x, int y)
{
    if (m_hAttribDC != nullptr && m_hDC != m_hAttribDC)
        ::MoveToEx(m_hAttribDC, x, y, nullptr);
    return ::LineTo(m_hDC, x, y);
}

BOOL CDC::ArcTo(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    const BOOL bResult = ::ArcTo(m_hDC, x1, y1, x2, y2, x3, y3, x4, y4);
    if (m_hAttribDC != nullptr && m_hDC != m_hAttribDC)
    {
        POINT point = {0, 0};
        ::GetCurrentPositionEx(m_hDC, &point);
        ::MoveToEx(m_hAttribDC, point.x, point.y, nullptr);
    }
    return bResult;
}

BOOL CDC::PolyBezierTo(const POINT* lpPoints, int nCount)
{
    const BOOL bResult = ::PolyBezierTo(m_hDC, lpPoints, static_cast<DWORD>(nCount));
    if (m_hAttribDC != nullptr && m_hDC != m_hAttribDC)
    {
        POINT point = {0, 0};
        ::GetCurrentPositionEx(m_hDC, &point);
        ::MoveToEx(m_hAttribDC, point.x, point.y, nullptr);
    }
    return bResult;
}

void CDC::FillRect(LPCRECT lpRect, CBrush* pBrush)
{
    ENSURE_ARG(pBrush != nullptr);
    ::FillRect(m_hDC, lpRect, static_cast<HBRUSH>(pBrush->m_hObject));
}

void CDC::FrameRect(LPCRECT lpRect, CBrush* pBrush)
{
    ENSURE_ARG(pBrush != nullptr);
    ::FrameRect(m_hDC, lpRect, static_cast<HBRUSH>(pBrush->m_hObject));
}

void CDC::FillSolidRect(LPCRECT lpRect, COLORREF clr)
{
    // An opaque empty text line fills the rectangle with the background colour: no brush needed.
    const COLORREF clrOld = ::SetBkColor(m_hDC, clr);
    if (clrOld == CLR_INVALID)
        return;
    ::ExtTextOut(m_hDC, 0, 0, ETO_OPAQUE, lpRect, nullptr, 0, nullptr);
    ::SetBkColor(m_hDC, clrOld);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF clr)
{
    // Negative extents reach left or up from (x, y), as Draw3dRect uses them.
    CRect rect(x, y, x + cx, y + cy);
    rect.NormalizeRect();
    FillSolidRect(&rect, clr);
}

void CDC::Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    Draw3dRect(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, clrTopLeft,
        clrBottomRight);
}

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    FillSolidRect(x, y, cx - 1, 1, clrTopLeft);
    FillSolidRect(x, y, 1, cy - 1, clrTopLeft);
    FillSolidRect(x + cx, y, -1, cy, clrBottomRight);
    FillSolidRect(x, y + cy, cx, -1, clrBottomRight);
}

CBrush* PASCAL CDC::GetHalftoneBrush()
{
    // Made once and kept for the life of the process, as every drag frame uses it.
    static CBrush* s_pHalftoneBrush = []() {
        WORD grayPattern[8];
        for (int i = 0; i < 8; i++)
            grayPattern[i] = static_cast<WORD>(0x5555 << (i & 1));
        HBITMAP hBitmap = ::CreateBitmap(8, 8, 1, 1, grayPattern);
        CBrush* pBrush = nullptr;
        if (hBitmap != nullptr)
        {
            HBRUSH hBrush = ::CreatePatternBrush(hBitmap);
            ::DeleteObject(hBitmap);
            if (hBrush != nullptr)
            {
                // Outside the handle maps: they are per thread, the brush is shared.
                pBrush = new CBrush;
                pBrush->m_hObject = hBrush;
            }
        }
        return pBrush;
    }();
    return s_pHalftoneBrush;
}

void CDC::DrawDragRect(LPCRECT lpRect, SIZE size, LPCRECT lpRectLast, SIZE sizeLast, CBrush* pBrush,
    CBrush* pBrushLast)
{
    ENSURE_ARG(lpRect != nullptr);
    // The frame is the rectangle minus its inside.
    CRgn rgnNew, rgnOutside, rgnInside;
    rgnOutside.CreateRectRgnIndirect(lpRect);
    CRect rect(lpRect);
    rect.InflateRect(-size.cx, -size.cy);
    rect.IntersectRect(rect, lpRect);
    rgnInside.CreateRectRgnIndirect(rect);
    rgnNew.CreateRectRgn(0, 0, 0, 0);
    rgnNew.CombineRgn(&rgnOutside, &rgnInside, RGN_XOR);

    if (pBrush == nullptr)
        pBrush = GetHalftoneBrush();
    ENSURE(pBrush != nullptr);
    if (pBrushLast == nullptr)
        pBrushLast = pBrush;

    CRgn rgnLast, rgnUpdate;
    if (lpRectLast != nullptr)
    {
        rgnLast.CreateRectRgn(0, 0, 0, 0);
        rgnOutside.SetRectRgn(lpRectLast);
        rect = lpRectLast;
        rect.InflateRect(-sizeLast.cx, -sizeLast.cy);
        rect.IntersectRect(rect, lpRectLast);
        rgnInside.SetRectRgn(rect);
        rgnLast.CombineRgn(&rgnOutside, &rgnInside, RGN_XOR);

        // With one brush, inverting only the difference erases the old frame and draws the new one
        // without flicker where they overlap.
        if (pBrush->m_hObject == pBrushLast->m_hObject)
        {
            rgnUpdate.CreateRectRgn(0, 0, 0, 0);
            rgnUpdate.CombineRgn(&rgnLast, &rgnNew, RGN_XOR);
        }
    }
    if (lpRectLast != nullptr && pBrush->m_hObject != pBrushLast->m_hObject)
    {
        // Different brushes: the old frame goes first with its own brush.
        SelectClipRgn(&rgnLast);
        GetClipBox(&rect);
        CBrush* pBrushOld = SelectObject(pBrushLast);
        PatBlt(rect.left, rect.top, rect.Width(), rect.Height(), PATINVERT);
        SelectObject(pBrushOld);
    }

    SelectClipRgn(rgnUpdate.m_hObject != nullptr ? &rgnUpdate : &rgnNew);
    GetClipBox(&rect);
    CBrush* pBrushOld = SelectObject(pBrush);
    PatBlt(rect.left, rect.top, rect.Width(), rect.Height(), PATINVERT);
    if (pBrushOld != nullptr)
        SelectObject(pBrushOld);
    SelectClipRgn(nullptr);
}

BOOL CDC::FillRgn(CRgn* pRgn, CBrush* pBrush)
{
    ENSURE_ARG(pRgn != nullptr && pBrush != nullptr);
    return ::FillRgn(m_hDC, static_cast<HRGN>(pRgn->m_hObject), static_cast<HBRUSH>(pBrush->m_hObject));
}

BOOL CDC::FrameRgn(CRgn* pRgn, CBrush* pBrush, int nWidth, int nHeight)
{
    ENSURE_ARG(pRgn != nullptr && pBrush != nullptr);
    return ::FrameRgn(m_hDC, static_cast<HRGN>(pRgn->m_hObject), static_cast<HBRUSH>(pBrush->m_hObject), nWidth,
        nHeight);
}

BOOL CDC::InvertRgn(CRgn* pRgn)
{
    ENSURE_ARG(pRgn != nullptr);
    return ::InvertRgn(m_hDC, static_cast<HRGN>(pRgn->m_hObject));
}

BOOL CDC::PaintRgn(CRgn* pRgn)
{
    ENSURE_ARG(pRgn != nullptr);
    return ::PaintRgn(m_hDC, static_cast<HRGN>(pRgn->m_hObject));
}

BOOL CDC::BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop)
{
    return ::BitBlt(m_hDC, x, y, nWidth, nHeight, AfxGetSafeHdc(pSrcDC), xSrc, ySrc, dwRop);
}

BOOL CDC::StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, int nSrcWidth,
    int nSrcHeight, DWORD dwRop)
{
    return ::StretchBlt(m_hDC, x, y, nWidth, nHeight, AfxGetSafeHdc(pSrcDC), xSrc, ySrc, nSrcWidth, nSrcHeight,
        dwRop);
}

BOOL CDC::MaskBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, CBitmap& maskBitmap,
    int xMask, int yMask, DWORD dwRop)
{
    return ::MaskBlt(m_hDC, x, y, nWidth, nHeight, AfxGetSafeHdc(pSrcDC), xSrc, ySrc,
        static_cast<HBITMAP>(maskBitmap.m_hObject), xMask, yMask, dwRop);
}

BOOL CDC::AlphaBlend(int xDest, int yDest, int nDestWidth, int nDestHeight, CDC* pSrcDC, int xSrc, int ySrc,
    int nSrcWidth, int nSrcHeight, BLENDFUNCTION blend)
{
    ENSURE_ARG(pSrcDC != nullptr);
    return ::AlphaBlend(m_hDC, xDest, yDest, nDestWidth, nDestHeight, pSrcDC->m_hDC, xSrc, ySrc, nSrcWidth,
        nSrcHeight, blend);
}

BOOL CDC::TransparentBlt(int xDest, int yDest, int nDestWidth, int nDestHeight, CDC* pSrcDC, int xSrc, int ySrc,
    int nSrcWidth, int nSrcHeight, UINT clrTransparent)
{
    ENSURE_ARG(pSrcDC != nullptr);
    return ::TransparentBlt(m_hDC, xDest, yDest, nDestWidth, nDestHeight, pSrcDC->m_hDC, xSrc, ySrc, nSrcWidth,
        nSrcHeight, clrTransparent);
}

BOOL CDC::ScrollDC(int dx, int dy, LPCRECT lpRectScroll, LPCRECT lpRectClip, CRgn* pRgnUpdate, LPRECT lpRectUpdate)
{
    return ::ScrollDC(m_hDC, dx, dy, lpRectScroll, lpRectClip, static_cast<HRGN>(AfxGetSafeHandle(pRgnUpdate)),
        lpRectUpdate);
}

BOOL CDC::DrawState(CPoint pt, CSize size, HBITMAP hBitmap, UINT nFlags, HBRUSH hBrush)
{
    return ::DrawState(m_hDC, hBrush, nullptr, reinterpret_cast<LPARAM>(hBitmap), 0, pt.x, pt.y, size.cx, size.cy,
        nFlags | DST_BITMAP);
}

BOOL CDC::DrawState(CPoint pt, CSize size, CBitmap* pBitmap, UINT nFlags, CBrush* pBrush)
{
    ENSURE_ARG(pBitmap != nullptr);
    return DrawState(pt, size, static_cast<HBITMAP>(pBitmap->m_hObject), nFlags,
        static_cast<HBRUSH>(AfxGetSafeHandle(pBrush)));
}

BOOL CDC::DrawState(CPoint pt, CSize size, HICON hIcon, UINT nFlags, HBRUSH hBrush)
{
    return ::DrawState(m_hDC, hBrush, nullptr, reinterpret_cast<LPARAM>(hIcon), 0, pt.x, pt.y, size.cx, size.cy,
        nFlags | DST_ICON);
}

BOOL CDC::DrawState(CPoint pt, CSize size, HICON hIcon, UINT nFlags, CBrush* pBrush)
{
    return DrawState(pt, size, hIcon, nFlags, static_cast<HBRUSH>(AfxGetSafeHandle(pBrush)));
}

BOOL CDC::DrawState(CPoint pt, CSize size, LPCTSTR lpszText, UINT nFlags, BOOL bPrefixText, int nTextLen,
    HBRUSH hBrush)
{
    return ::DrawState(m_hDC, hBrush, nullptr, reinterpret_cast<LPARAM>(lpszText), static_cast<WPARAM>(nTextLen),
        pt.x, pt.y, size.cx, size.cy, nFlags | (bPrefixText ? DST_PREFIXTEXT : DST_TEXT));
}

BOOL CDC::DrawState(CPoint pt, CSize size, LPCTSTR lpszText, UINT nFlags, BOOL bPrefixText, int nTextLen,
    CBrush* pBrush)
{
    return DrawState(pt, size, lpszText, nFlags, bPrefixText, nTextLen, static_cast<HBRUSH>(AfxGetSafeHandle(pBrush)));
}

CSize CDC::TabbedTextOut(int x, int y, LPCTSTR lpszString, int nCount, int nTabPositions, LPINT lpnTabStopPositions,
    int nTabOrigin)
{
    const LONG lResult = ::TabbedTextOut(m_hDC, x, y, lpszString, nCount, nTabPositions, lpnTabStopPositions,
        nTabOrigin);
    return CSize(LOWORD(lResult), HIWORD(lResult));
}

int CDC::DrawTextEx(const CString& str, LPRECT lpRect, UINT nFormat, LPDRAWTEXTPARAMS lpDTParams)
{
    // DrawTextEx may write into the text (DT_MODIFYSTRING), so it works on a copy.
    CString strCopy(str);
    const int nLength = strCopy.GetLength();
    LPTSTR lpszBuffer = strCopy.GetBuffer(nLength + 4);
    const int nResult = DrawTextEx(lpszBuffer, nLength, lpRect, nFormat, lpDTParams);
    strCopy.ReleaseBuffer();
    return nResult;
}

CSize CDC::GetTextExtent(LPCTSTR lpszString, int nCount) const
{
    SIZE size = {0, 0};
    if (m_hAttribDC != nullptr)
        VERIFY(::GetTextExtentPoint32(m_hAttribDC, lpszString, nCount, &size));
    return size;
}

CSize CDC::GetOutputTextExtent(LPCTSTR lpszString, int nCount) const
{
    SIZE size = {0, 0};
    VERIFY(::GetTextExtentPoint32(m_hDC, lpszString, nCount, &size));
    return size;
}

CSize CDC::GetTabbedTextExtent(LPCTSTR lpszString, int nCount, int nTabPositions, LPINT lpnTabStopPositions) const
{
    if (m_hAttribDC == nullptr)
        return CSize(0, 0);
    const DWORD dwResult = ::GetTabbedTextExtent(m_hAttribDC, lpszString, nCount, nTabPositions, lpnTabStopPositions);
    return CSize(LOWORD(dwResult), HIWORD(dwResult));
}

int CDC::GetTextFace(CString& rString) const
{
    const int nLength = ::GetTextFace(m_hAttribDC, 0, nullptr);
    if (nLength <= 0)
    {
        rString.Empty();
        return 0;
    }
    const int nResult = ::GetTextFace(m_hAttribDC, nLength, rString.GetBuffer(nLength));
    rString.ReleaseBuffer();
    return nResult;
}

void CDC::AssertValid() const
{
    CObject::AssertValid();
}

void CDC::Dump(CDumpContext& dc) const
{
    CObject::Dump(dc);
    dc << "m_hDC = " << static_cast<const void*>(m_hDC) << "\nm_hAttribDC = " << static_cast<const void*>(m_hAttribDC)
       << "\nm_bPrinting = " << static_cast<int>(m_bPrinting) << "\n";
}

IMPLEMENT_DYNAMIC(CPaintDC, CDC)
IMPLEMENT_DYNAMIC(CClientDC, CDC)
IMPLEMENT_DYNAMIC(CWindowDC, CDC)

CPaintDC::CPaintDC(CWnd* pWnd) : m_ps(), m_hWnd(AfxGetSafeHwnd(pWnd))
{
    if (!Attach(::BeginPaint(m_hWnd, &m_ps)))
        AfxThrowResourceException();
}

CPaintDC::~CPaintDC()
{
    ::EndPaint(m_hWnd, &m_ps);
    Detach();
}

CClientDC::CClientDC(CWnd* pWnd) : m_hWnd(AfxGetSafeHwnd(pWnd))
{
    if (!Attach(::GetDC(m_hWnd)))
        AfxThrowResourceException();
}

CClientDC::~CClientDC()
{
    ::ReleaseDC(m_hWnd, Detach());
}

CWindowDC::CWindowDC(CWnd* pWnd) : m_hWnd(AfxGetSafeHwnd(pWnd))
{
    if (!Attach(::GetWindowDC(m_hWnd)))
        AfxThrowResourceException();
}

CWindowDC::~CWindowDC()
{
    ::ReleaseDC(m_hWnd, Detach());
}

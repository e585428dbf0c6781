#include "mfc/mfc.h"

#include "core/PaintDC.h"
#include "core/GlobalData.h"

#include <algorithm>

namespace
{
// One top-down 32-bit DIB kept between paints and grown to the largest area asked for. A buffer made afresh for
// every paint (the system's buffered painting does so under Wine) costs more in its first touch of new memory than
// the drawing into it. Only one paint holds it at a time; a buffered paint inside another gets its own buffer.
struct CKVXPSharedPaintBuffer
{
    HBITMAP hBitmap = nullptr;
    BYTE* pBits = nullptr;
    CSize size{0, 0};
    LONG nLent = 0;
};

CKVXPSharedPaintBuffer g_sharedPaintBuffer;

BOOL GrowSharedPaintBuffer(CSize sizeWanted)
{
    CKVXPSharedPaintBuffer& buffer = g_sharedPaintBuffer;
    if (buffer.hBitmap != nullptr && buffer.size.cx >= sizeWanted.cx && buffer.size.cy >= sizeWanted.cy)
        return TRUE;
    const CSize size(std::max(buffer.size.cx, sizeWanted.cx), std::max(buffer.size.cy, sizeWanted.cy));
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(bmi.bmiHeader);
    bmi.bmiHeader.biWidth = size.cx;
    bmi.bmiHeader.biHeight = -size.cy;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    void* pBits = nullptr;
    HBITMAP hBitmap = ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
    if (hBitmap == nullptr)
        return FALSE;
    if (buffer.hBitmap != nullptr)
        ::DeleteObject(buffer.hBitmap);
    buffer.hBitmap = hBitmap;
    buffer.pBits = static_cast<BYTE*>(pBits);
    buffer.size = size;
    return TRUE;
}

// Whether the DC draws into a 32-bit DIB, whose alpha channel the copied buffer sets as the system's does.
BOOL DrawsIntoAlphaBitmap(CDC* pDC)
{
    DIBSECTION section = {};
    HGDIOBJ hBitmap = ::GetCurrentObject(pDC->GetSafeHdc(), OBJ_BITMAP);
    return hBitmap != nullptr && ::GetObjectW(hBitmap, sizeof(section), &section) == sizeof(section) &&
           section.dsBm.bmBitsPixel == 32;
}
} // namespace

CKVXPPaintWindowScope::CKVXPPaintWindowScope(HWND hWnd) : m_hWnd(hWnd), m_bPushed(GetGlobalData()->PushPaintDC(hWnd))
{
}

CKVXPPaintWindowScope::~CKVXPPaintWindowScope()
{
    if (m_bPushed)
        GetGlobalData()->PopPaintDC(m_hWnd);
}

CKVXPPaintDC::CKVXPPaintDC(CWnd* pWnd) : CPaintDC(pWnd)
{
    GetGlobalData()->PushPaintDC(AfxGetSafeHwnd(pWnd));
}

CKVXPPaintDC::~CKVXPPaintDC()
{
    GetGlobalData()->PopPaintDC(m_hWnd);
}

CKVXPWindowDC::CKVXPWindowDC(CWnd* pWnd) : CWindowDC(pWnd)
{
    GetGlobalData()->PushPaintDC(AfxGetSafeHwnd(pWnd));
}

CKVXPWindowDC::~CKVXPWindowDC()
{
    GetGlobalData()->PopPaintDC(m_hWnd);
}

CKVXPClientDC::CKVXPClientDC(CWnd* pWnd) : CClientDC(pWnd)
{
    GetGlobalData()->PushPaintDC(AfxGetSafeHwnd(pWnd));
}

CKVXPClientDC::~CKVXPClientDC()
{
    GetGlobalData()->PopPaintDC(m_hWnd);
}

CKVXPBufferedDC::CKVXPBufferedDC(CDC& dcTarget, CWnd* pWnd, BYTE nAlpha, double dScale)
    : m_pDCTarget(&dcTarget), m_nAlpha(nAlpha), m_dblScale(dScale > 0 ? dScale : 1.0)
{
    HWND hWnd = AfxGetSafeHwnd(pWnd);
    if (hWnd != nullptr)
    {
        ::GetClientRect(hWnd, &m_rect);
        // Scrolled content is drawn at its scrolled-away positions, so the buffer covers them too.
        m_rect.right += ::GetScrollPos(hWnd, SB_HORZ);
        m_rect.bottom += ::GetScrollPos(hWnd, SB_VERT);
    }
    CreateBuffer();
}

CKVXPBufferedDC::CKVXPBufferedDC(CDC& dcTarget, const CRect& rect, BYTE nAlpha, double dScale)
    : m_pDCTarget(&dcTarget), m_rect(rect), m_nAlpha(nAlpha), m_dblScale(dScale > 0 ? dScale : 1.0)
{
    CreateBuffer();
}

void CKVXPBufferedDC::ReleaseSharedBuffer()
{
    CKVXPSharedPaintBuffer& buffer = g_sharedPaintBuffer;
    if (buffer.nLent != 0 || buffer.hBitmap == nullptr)
        return;
    ::DeleteObject(buffer.hBitmap);
    buffer = CKVXPSharedPaintBuffer();
}

BOOL CKVXPBufferedDC::SelectSharedBuffer()
{
    if (m_rect.IsRectEmpty() || ::InterlockedExchange(&g_sharedPaintBuffer.nLent, 1) != 0)
        return FALSE;
    if (!GrowSharedPaintBuffer(m_rect.Size()) || !m_dcMem.CreateCompatibleDC(m_pDCTarget))
    {
        ::InterlockedExchange(&g_sharedPaintBuffer.nLent, 0);
        return FALSE;
    }
    m_bValid = TRUE;
    m_bSharedBuffer = TRUE;
    m_pOldBitmap = m_dcMem.SelectObject(CBitmap::FromHandle(g_sharedPaintBuffer.hBitmap));
    m_dcMem.SetViewportOrg(-m_rect.left, -m_rect.top);
    // The buffer may be larger than the rectangle; drawing sees only the rectangle, as in the system's buffer.
    m_dcMem.IntersectClipRect(m_rect);
    return TRUE;
}

void CKVXPBufferedDC::CopySharedBuffer(const CRect& rectCopy)
{
    CKVXPSharedPaintBuffer& buffer = g_sharedPaintBuffer;
    if (m_nAlpha != 0 && DrawsIntoAlphaBitmap(m_pDCTarget))
    {
        ::GdiFlush();
        const int nStride = buffer.size.cx * 4;
        for (int y = rectCopy.top; y < rectCopy.bottom; ++y)
        {
            BYTE* pPixel = buffer.pBits + (y - m_rect.top) * nStride + (rectCopy.left - m_rect.left) * 4;
            for (int x = rectCopy.left; x < rectCopy.right; ++x, pPixel += 4)
                pPixel[3] = m_nAlpha;
        }
    }
    m_pDCTarget->BitBlt(rectCopy.left, rectCopy.top, rectCopy.Width(), rectCopy.Height(), &m_dcMem, rectCopy.left,
                        rectCopy.top, SRCCOPY);
}

void CKVXPBufferedDC::CreateBuffer()
{
    CKVXPGlobalData* pGlobal = GetGlobalData();
    if (m_dblScale == 1.0 && !m_pDCTarget->IsPrinting() && SelectSharedBuffer())
        return;
    if (m_dblScale == 1.0 && pGlobal->IsBufferedPaintAvailable() && !m_pDCTarget->IsPrinting())
    {
        pGlobal->EnsureBufferedPaintInit();
        HDC hdcBuffer = nullptr;
        m_hBufferedPaint =
            pGlobal->BeginBufferedPaint(m_pDCTarget->GetSafeHdc(), &m_rect, BPBF_TOPDOWNDIB, nullptr, &hdcBuffer);
        if (m_hBufferedPaint != nullptr && hdcBuffer != nullptr)
        {
            m_dcMem.Attach(hdcBuffer);
            m_bValid = TRUE;
        }
        return;
    }

    if (m_dcMem.CreateCompatibleDC(m_pDCTarget) &&
        m_bmpMem.CreateCompatibleBitmap(m_pDCTarget, m_rect.Width(), m_rect.Height()))
    {
        m_bValid = TRUE;
        m_pOldBitmap = m_dcMem.SelectObject(&m_bmpMem);
        // Callers draw in the target's coordinates, as they do into the system's buffer.
        m_dcMem.SetViewportOrg(-m_rect.left, -m_rect.top);
    }
}

CKVXPBufferedDC::~CKVXPBufferedDC()
{
    CKVXPGlobalData* pGlobal = GetGlobalData();
    if (m_hBufferedPaint != nullptr)
    {
        m_dcMem.Detach();
        if (m_nAlpha != 0)
            pGlobal->BufferedPaintSetAlpha(m_hBufferedPaint, nullptr, m_nAlpha);
        pGlobal->EndBufferedPaint(m_hBufferedPaint, TRUE);
    }
    else if (m_bValid)
    {
        CRect rectClip;
        const int nRegion = m_pDCTarget->GetClipBox(&rectClip);
        if (nRegion != NULLREGION)
        {
            // The buffer holds nothing outside its rectangle, so a larger clip box is cut to it.
            CRect rectCopy = m_rect;
            if (nRegion == SIMPLEREGION)
                rectCopy.IntersectRect(&rectClip, &m_rect);
            if (m_bSharedBuffer)
            {
                CopySharedBuffer(rectCopy);
            }
            else if (m_dblScale == 1.0)
            {
                m_pDCTarget->BitBlt(rectCopy.left, rectCopy.top, rectCopy.Width(), rectCopy.Height(), &m_dcMem,
                    rectCopy.left, rectCopy.top, SRCCOPY);
            }
            else
            {
                m_pDCTarget->SetStretchBltMode(HALFTONE);
                const CRect rectScaled(m_rect.TopLeft(),
                    CSize(static_cast<int>(m_rect.Width() * m_dblScale + 0.5),
                        static_cast<int>(m_rect.Height() * m_dblScale + 0.5)));
                if (m_dblScale < 1.0)
                {
                    // The part of the rectangle the shrunken image leaves uncovered.
                    const CRect rectRight(rectScaled.right, m_rect.top, m_rect.right, m_rect.bottom);
                    const CRect rectBottom(m_rect.left, rectScaled.bottom, rectScaled.right, m_rect.bottom);
                    m_pDCTarget->FillRect(&rectRight, &pGlobal->m_brWindow);
                    m_pDCTarget->FillRect(&rectBottom, &pGlobal->m_brWindow);
                }
                m_pDCTarget->StretchBlt(rectScaled.left, rectScaled.top, rectScaled.Width(), rectScaled.Height(),
                    &m_dcMem, m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), SRCCOPY);
            }
        }
        m_dcMem.SelectObject(m_pOldBitmap);
        if (m_bSharedBuffer)
            ::InterlockedExchange(&g_sharedPaintBuffer.nLent, 0);
    }

    m_bmpMem.DeleteObject();
    if (m_hBufferedPaint == nullptr)
        m_dcMem.DeleteDC();
}

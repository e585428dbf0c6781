#include "mfc/mfc.h"

#include "core/PaintDC.h"
#include "core/GlobalData.h"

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

void CKVXPBufferedDC::CreateBuffer()
{
    CKVXPGlobalData* pGlobal = GetGlobalData();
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
            if (m_dblScale == 1.0)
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
    }

    m_bmpMem.DeleteObject();
    if (m_hBufferedPaint == nullptr)
        m_dcMem.DeleteDC();
}

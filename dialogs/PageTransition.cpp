#include "dialogs/PageTransition.h"
#include "themes/DrawHelper.h"

#include <algorithm>
#include <cstdlib>

namespace
{
BOOL IsMainWindow(HWND hWnd)
{
    const CWnd* pMainWnd = AfxGetMainWnd();
    return pMainWnd != nullptr && pMainWnd->GetSafeHwnd() == hWnd;
}

BOOL IsVertical(int nEffect)
{
    return nEffect == CKVXPPageTransition::EffectVerticalSlide ||
           nEffect == CKVXPPageTransition::EffectVerticalFirstLast;
}
} // namespace

CKVXPDrawingFreeze::CKVXPDrawingFreeze(HWND hWnd, BOOL bLock)
    : m_hWnd(hWnd), m_bLocked(bLock && ::LockWindowUpdate(hWnd))
{
    if (!m_bLocked)
        ::SendMessage(m_hWnd, WM_SETREDRAW, FALSE, 0);
}

CKVXPDrawingFreeze::~CKVXPDrawingFreeze()
{
    if (m_bLocked)
        ::LockWindowUpdate(nullptr);
    else
        ::SendMessage(m_hWnd, WM_SETREDRAW, TRUE, 0);
}

CKVXPPageTransition::~CKVXPPageTransition()
{
    Stop(TRUE);
}

BOOL CKVXPPageTransition::Start(HWND hwndOwner, HWND hwndFrom, HWND hwndTo, BOOL bBackward, const CSize* pExclude,
                                const CSize* pSize)
{
    CArray<HWND, HWND> arPages;
    arPages.Add(bBackward ? hwndTo : hwndFrom);
    arPages.Add(bBackward ? hwndFrom : hwndTo);
    return StartPages(hwndOwner, arPages, bBackward, pExclude, pSize);
}

BOOL CKVXPPageTransition::StartPages(HWND hwndOwner, const CArray<HWND, HWND>& arPages, BOOL bBackward,
                                     const CSize* pExclude, const CSize* pSize)
{
    Stop(FALSE);
    m_hwndOwner = hwndOwner;
    const INT_PTR nNeeded = m_bOpeningTransition ? 1 : 2;
    const BOOL bCountOk = m_bOpeningTransition ? arPages.GetSize() == 1 && m_bAnimateStartPage
                                               : arPages.GetSize() >= nNeeded;
    if (hwndOwner == nullptr || m_nDuration <= 0 || GetEffect() == EffectNone || !IsValidEffect(GetEffect()) ||
        !bCountOk || !::IsWindow(arPages[0]))
    {
        m_bOpeningTransition = FALSE;
        return FALSE;
    }
    m_bRTL = (::GetWindowLong(hwndOwner, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0;
    m_bFinished = FALSE;

    CRect rect;
    ::GetWindowRect(arPages[0], rect);
    if (pSize != nullptr)
    {
        if (!m_bRTL)
            rect.right = rect.left + pSize->cx;
        rect.bottom = rect.top + pSize->cy;
    }
    CSize sizeCapture = rect.Size();
    if (pExclude != nullptr)
    {
        if (!m_bRTL)
            sizeCapture.cx -= pExclude->cx;
        sizeCapture.cy -= pExclude->cy;
    }
    ::MapWindowPoints(nullptr, hwndOwner, reinterpret_cast<LPPOINT>(&rect), 2);
    m_rect = rect;
    m_nOldImage = bBackward ? 1 : 0;
    m_nNewImage = bBackward ? 0 : 1;

    {
        // The capture runs frozen, so that the hidden pages never flash.
        CKVXPDrawingFreeze freeze(hwndOwner, IsMainWindow(hwndOwner));
        if (!CapturePages(arPages, bBackward, sizeCapture))
        {
            Stop(TRUE);
            return FALSE;
        }
        if (m_bRTL)
            m_Snapshots.MirrorImages();
        ::ShowWindow(arPages[0], SW_HIDE);
    }

    int nFrom = 0;
    int nTo = 0;
    const int nEffect = GetEffect();
    const int nImages = m_Snapshots.GetCount();
    if (nEffect == EffectFade)
        nTo = 255;
    else if (nEffect == EffectPop)
        nTo = std::min(m_rect.Width(), m_rect.Height());
    else if (nEffect == EffectNudge)
    {
        m_nMaxOffset = m_rect.Width() / 10;
        nFrom = bBackward ? m_nMaxOffset : -m_nMaxOffset;
    }
    else
    {
        const int nExtent = IsVertical(nEffect) ? sizeCapture.cy : sizeCapture.cx;
        m_nMaxOffset = (nImages - 1) * nExtent;
        nFrom = bBackward ? m_nMaxOffset : 0;
        nTo = bBackward ? 0 : m_nMaxOffset;
    }
    if (nEffect == EffectFade || nEffect == EffectPop)
        m_nMaxOffset = nTo;
    m_nOffset = nFrom;

    if (m_nMaxOffset == 0 || (m_bAnimated && !StartOffsetAnimation(nFrom, nTo)))
    {
        Stop(TRUE);
        return FALSE;
    }
    ::RedrawWindow(hwndOwner, m_rect, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    return TRUE;
}

BOOL CKVXPPageTransition::CapturePages(const CArray<HWND, HWND>& arPages, BOOL bBackward, const CSize& sizeCapture)
{
    if (sizeCapture.cx <= 0 || sizeCapture.cy <= 0)
        return FALSE;
    m_Snapshots.Clear();
    m_Snapshots.m_sizeImage = m_Snapshots.m_sizeImageOriginal = sizeCapture;
    // Right-to-left pages are mirrored once the capture is done.
    m_Snapshots.AllowMirroring(FALSE);
    LPVOID pBits = nullptr;
    HBITMAP hbm = CKVXPDrawHelper::CreateDib32(sizeCapture, &pBits);
    if (hbm == nullptr)
        return FALSE;

    if (m_bOpeningTransition && GetEffect() != EffectNudge)
        m_Snapshots.AddImage(hbm, TRUE);

    CArray<HWND, HWND> arCapture;
    const INT_PTR nLast = arPages.GetSize() - 1;
    if (GetEffect() == EffectNudge)
        arCapture.Add(arPages[bBackward ? 0 : nLast]);
    else if (CapturesEveryPage(GetEffect()) || m_bOpeningTransition)
        arCapture.Append(arPages);
    else
    {
        arCapture.Add(arPages[0]);
        arCapture.Add(arPages[nLast]);
    }

    CDC dcMem;
    dcMem.CreateCompatibleDC(nullptr);
    for (INT_PTR i = 0; i < arCapture.GetSize(); ++i)
    {
        HGDIOBJ hOld = ::SelectObject(dcMem.GetSafeHdc(), hbm);
        const CRect rectImage(CPoint(0, 0), sizeCapture);
        if (m_clrBackground != static_cast<COLORREF>(-1))
            dcMem.FillSolidRect(rectImage, m_clrBackground);
        else
            dcMem.FillSolidRect(rectImage, ::GetSysColor(COLOR_BTNFACE));
        ::SendMessage(arCapture[i], WM_PRINT, reinterpret_cast<WPARAM>(dcMem.GetSafeHdc()),
                      PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND | PRF_CHILDREN);
        ::SelectObject(dcMem.GetSafeHdc(), hOld);
        m_Snapshots.AddImage(hbm, TRUE);
    }
    ::DeleteObject(hbm);
    return TRUE;
}

// The offset animation belongs to an animation controller; a transition without one is driven by its owner
// (m_bAnimated FALSE) or does not start, and the owner then switches pages at once.
BOOL CKVXPPageTransition::StartOffsetAnimation(int /*nFrom*/, int /*nTo*/)
{
    return FALSE;
}

void CKVXPPageTransition::OnTransitionFinished()
{
    m_bFinished = TRUE;
    OnFinished();
    m_nOffset = m_nMaxOffset = m_nOldImage = m_nNewImage = 0;
    m_rect.SetRectEmpty();
    m_Snapshots.Clear();
    m_bOpeningTransition = FALSE;
}

void CKVXPPageTransition::Stop(BOOL bNotify)
{
    const BOOL bWasRunning = IsRunning();
    if (bNotify && bWasRunning)
    {
        OnTransitionFinished();
        return;
    }
    m_nOffset = m_nMaxOffset = m_nOldImage = m_nNewImage = 0;
    m_rect.SetRectEmpty();
    m_Snapshots.Clear();
    m_bOpeningTransition = FALSE;
}

void CKVXPPageTransition::Draw(CDC* pDC, BOOL bAtOrigin)
{
    if (m_rect.IsRectEmpty() || pDC == nullptr)
        return;
    const BYTE alpha = m_bRTL ? 254 : 255;
    CRect rect = m_rect;
    if (bAtOrigin)
        rect.OffsetRect(-rect.left, -rect.top);
    const int nSaved = pDC->SaveDC();
    pDC->IntersectClipRect(rect);

    const int nEffect = GetEffect();
    if (nEffect == EffectFade)
    {
        const int nOffset = std::clamp(m_nOffset, 0, static_cast<int>(alpha));
        if (!m_bOpeningTransition)
        {
            const BYTE alphaOld = static_cast<BYTE>(std::min<int>(alpha, 255 - nOffset));
            m_Snapshots.DrawAligned(pDC, rect, m_nOldImage, 1, 1, CRect(), alphaOld);
        }
        const BYTE alphaNew = static_cast<BYTE>(std::min<int>(alpha, nOffset));
        m_Snapshots.DrawAligned(pDC, rect, m_nNewImage, 1, 1, CRect(), alphaNew);
    }
    else if (nEffect == EffectPop)
    {
        if (!m_bOpeningTransition)
            m_Snapshots.DrawAligned(pDC, rect, m_nOldImage, 1, 1, CRect(), alpha);
        if (m_nMaxOffset > 0)
        {
            const CSize size(m_nOffset * rect.Width() / m_nMaxOffset, rect.Height() * m_nOffset / m_nMaxOffset);
            const CRect rectNew(CPoint(rect.CenterPoint().x - size.cx / 2, rect.CenterPoint().y - size.cy / 2), size);
            m_Snapshots.DrawAligned(pDC, rectNew, m_nNewImage, 3, 3, CRect(), alpha);
        }
    }
    else
        DrawSlides(pDC, rect, alpha);
    pDC->RestoreDC(nSaved);
}

void CKVXPPageTransition::DrawSlides(CDC* pDC, const CRect& rect, BYTE alpha)
{
    const int nEffect = GetEffect();
    const BOOL bVertical = IsVertical(nEffect);
    const BOOL bNudge = nEffect == EffectNudge;
    for (int i = 0; i < m_Snapshots.GetCount(); ++i)
    {
        if (i == 0 && m_bOpeningTransition && !bNudge)
            continue;
        CRect rectImage = rect;
        const int nShift = i * (bVertical ? rect.Height() : rect.Width()) - m_nOffset;
        rectImage.OffsetRect(bVertical ? 0 : nShift, bVertical ? nShift : 0);
        CRect rectVisible;
        if (!rectVisible.IntersectRect(rectImage, rect))
            continue;
        ::Sleep(1);
        BYTE imageAlpha = alpha;
        if (bNudge && m_nMaxOffset > 0)
            imageAlpha = static_cast<BYTE>(std::min<int>(alpha, 255 - std::abs(m_nOffset * 255 / m_nMaxOffset)));
        m_Snapshots.DrawAligned(pDC, rectImage, i, 3, 3, CRect(), imageAlpha);
    }
}

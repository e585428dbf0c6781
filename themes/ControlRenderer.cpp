#include "mfc/mfc.h"

#include "themes/ControlRenderer.h"

#include "core/GlobalData.h"
#include "graphics/BitmapEffects.h"
#include "themes/DrawHelper.h"

#include <cmath>
#include <utility>

namespace
{
LONG RoundHalfUp(double dbl)
{
    return static_cast<LONG>(std::floor(dbl + 0.5));
}

// Origin scaled, extent scaled separately, so that neighbouring parts still meet after scaling.
void ScaleRect(CRect& rect, double dblScale)
{
    const int cx = rect.Width();
    const int cy = rect.Height();
    rect.left = RoundHalfUp(dblScale * rect.left);
    rect.top = RoundHalfUp(dblScale * rect.top);
    rect.right = rect.left + RoundHalfUp(dblScale * cx);
    rect.bottom = rect.top + RoundHalfUp(dblScale * cy);
}

void RotateRect(CRect& rect, BOOL bClockwise)
{
    const CRect r = rect;
    if (bClockwise)
        rect.SetRect(r.bottom, r.left, r.top, r.right);
    else
        rect.SetRect(r.top, r.right, r.bottom, r.left);
}
} // namespace

// ---------------------------------------------------------------------------------------------------------------
// CKVXPRendererInfo

CKVXPRendererInfo::CKVXPRendererInfo(UINT uiBmpResID, const CRect& rectImage, const CRect& rectCorners,
                                     const CRect& rectSides, const CRect& rectInterior)
{
    Reset();
    m_uiBmpResID = uiBmpResID;
    m_rectImage = rectImage;
    m_rectCorners = rectCorners;
    m_rectSides = rectSides;
    m_rectInter = rectInterior;
}

CKVXPRendererInfo::CKVXPRendererInfo(LPCTSTR lpszResID, const CRect& rectImage, const CRect& rectCorners,
                                     const CRect& rectSides, const CRect& rectInterior)
{
    Reset();
    SetResource(lpszResID);
    m_rectImage = rectImage;
    m_rectCorners = rectCorners;
    m_rectSides = rectSides;
    m_rectInter = rectInterior;
}

CKVXPRendererInfo::CKVXPRendererInfo(HBITMAP hBitmap, COLORREF clrTransparent, const CRect& rectImage,
                                     const CRect& rectCorners, const CRect& rectSides, const CRect& rectInterior,
                                     BOOL bPreMultiplyCheck)
{
    Reset();
    m_hBitmap = hBitmap;
    m_clrTransparent = clrTransparent;
    m_rectImage = rectImage;
    m_rectCorners = rectCorners;
    m_rectSides = rectSides;
    m_rectInter = rectInterior;
    m_bPreMultiplyCheck = bPreMultiplyCheck;
}

void CKVXPRendererInfo::Reset()
{
    m_uiBmpResID = 0;
    m_strBmpResID.Empty();
    m_hBitmap = nullptr;
    m_rectImage.SetRectEmpty();
    m_rectCorners.SetRectEmpty();
    m_rectSides.SetRectEmpty();
    m_rectInter.SetRectEmpty();
    m_clrTransparent = clrNoTransparent;
    m_bPreMultiplyCheck = TRUE;
    m_bMapTo3DColors = FALSE;
    m_clrRecolorSource = clrNone;
    m_clrRecolorTarget = clrNone;
}

void CKVXPRendererInfo::CopyFrom(const CKVXPRendererInfo& src)
{
    if (this == &src)
        return;
    m_uiBmpResID = src.m_uiBmpResID;
    m_strBmpResID = src.m_strBmpResID;
    m_hBitmap = src.m_hBitmap;
    m_rectImage = src.m_rectImage;
    m_rectCorners = src.m_rectCorners;
    m_rectSides = src.m_rectSides;
    m_rectInter = src.m_rectInter;
    m_clrTransparent = src.m_clrTransparent;
    m_bPreMultiplyCheck = src.m_bPreMultiplyCheck;
    m_bMapTo3DColors = src.m_bMapTo3DColors;
    m_clrRecolorSource = src.m_clrRecolorSource;
    m_clrRecolorTarget = src.m_clrRecolorTarget;
}

void CKVXPRendererInfo::SetResource(LPCTSTR lpszResID)
{
    if (IS_INTRESOURCE(lpszResID))
    {
        m_uiBmpResID = static_cast<UINT>(reinterpret_cast<ULONG_PTR>(lpszResID));
        m_strBmpResID.Empty();
    }
    else
    {
        m_strBmpResID = lpszResID;
        m_uiBmpResID = 0;
    }
}

void CKVXPRendererInfo::RotateRects(BOOL bClockwise)
{
    RotateRect(m_rectImage, bClockwise);
    RotateRect(m_rectCorners, bClockwise);
    RotateRect(m_rectSides, bClockwise);
    RotateRect(m_rectInter, bClockwise);
    // Corners and sides are margins and keep their order.
    m_rectImage.NormalizeRect();
    m_rectInter.NormalizeRect();
}

// ---------------------------------------------------------------------------------------------------------------
// CKVXPControlRenderer

IMPLEMENT_DYNCREATE(CKVXPControlRenderer, CObject)

CKVXPControlRenderer::CKVXPControlRenderer() {}

CKVXPControlRenderer::~CKVXPControlRenderer()
{
    CleanUp();
}

void CKVXPControlRenderer::ApplyTransparentColor(COLORREF clrTransparent)
{
    if (clrTransparent != CKVXPRendererInfo::clrNoTransparent)
        m_Images.SetTransparentColor(clrTransparent);
}

BOOL CKVXPControlRenderer::Create(const CKVXPRendererInfo& params, BOOL bFlipVert)
{
    CleanUp();
    m_Params = params;

    if (m_Params.GetBitmap() == nullptr && m_Params.m_strBmpResID.IsEmpty() && m_Params.m_uiBmpResID == 0)
        return TRUE;

    const CRect& rectImage = m_Params.m_rectImage;
    m_Images.m_sizeImage = CSize(rectImage.Width(), rectImage.Height());
    m_Images.m_bCheckPremultiplied = m_Params.m_bPreMultiplyCheck;
    m_Images.m_bMapTo3DColors = m_Params.m_bMapTo3DColors;

    if (m_Params.GetBitmap() != nullptr)
        m_Images.AddImage(m_Params.GetBitmap(), TRUE);
    else
        m_Images.LoadFromResource(m_Params.GetResourceName(), nullptr, FALSE, nullptr);

    if (bFlipVert)
        m_Images.FlipImagesVertically();

    ApplyTransparentColor(m_Params.m_clrTransparent);

    if (m_Params.m_clrRecolorSource != CKVXPRendererInfo::clrNone &&
        m_Params.m_clrRecolorTarget != CKVXPRendererInfo::clrNone)
        m_Images.RecolorImages(m_Params.m_clrRecolorSource, m_Params.m_clrRecolorTarget, TRUE);

    if (CKVXPImageStrip::s_bRightToLeft && m_Images.GetImageWell() != nullptr &&
        m_Params.m_clrTransparent == CKVXPRendererInfo::clrNoTransparent && m_Images.GetBitsPerPixel() == 32)
        Mirror();

    const int cx = rectImage.Width();
    const int cy = rectImage.Height();
    if (m_Params.m_rectSides.IsRectNull())
        m_Params.m_rectSides = m_Params.m_rectCorners;
    if (m_Params.m_rectInter.IsRectNull())
    {
        const CRect& c = m_Params.m_rectCorners;
        m_Params.m_rectInter.SetRect(c.left, c.top, cx - c.right, cy - c.bottom);
    }

    if (bFlipVert)
    {
        std::swap(m_Params.m_rectCorners.top, m_Params.m_rectCorners.bottom);
        std::swap(m_Params.m_rectSides.top, m_Params.m_rectSides.bottom);
        const LONG top = m_Params.m_rectInter.top;
        m_Params.m_rectInter.top = cy - m_Params.m_rectInter.bottom;
        m_Params.m_rectInter.bottom = cy - top;
    }
    return TRUE;
}

void CKVXPControlRenderer::AdjustForStackedStates(CRect& rectSrc, UINT& nIndex) const
{
    if (m_Images.GetCount() == 1)
    {
        rectSrc.OffsetRect(0, static_cast<int>(nIndex) * m_Params.m_rectImage.Height());
        nIndex = 0;
    }
}

void CKVXPControlRenderer::Draw(CDC* pDC, CRect rect, UINT nIndex, BYTE nAlpha)
{
    const CRect& s = m_Params.m_rectSides;
    CRect rectInter(rect.left + s.left, rect.top + s.top, rect.right - s.right, rect.bottom - s.bottom);
    DrawInterior(pDC, rectInter, nIndex, nAlpha);
    DrawFrame(pDC, rect, nIndex, nAlpha);
}

void CKVXPControlRenderer::DrawFrame(CDC* pDC, CRect rect, UINT nIndex, BYTE nAlpha)
{
    DrawFrameParts(pDC, rect, nIndex, nAlpha, m_dwPartMask, m_bMirror);
}

void CKVXPControlRenderer::DrawFrameParts(CDC* pDC, const CRect& rect, UINT nIndex, BYTE nAlpha, DWORD dwMask,
                                          BOOL bMirror)
{
    const CRect& c = m_Params.m_rectCorners;
    const CRect& s = m_Params.m_rectSides;
    const CRect& r = m_Params.m_rectImage;
    const CRect inner(rect.left + c.left, rect.top + c.top, rect.right - c.right, rect.bottom - c.bottom);
    const BOOL bHasWidth = inner.Width() >= 1;
    const BOOL bHasHeight = inner.Height() >= 1;
    if (!bHasWidth && !bHasHeight)
        return;

    auto part = [&](const CRect& rectDest, int nHorz, int nVert, CRect rectSrc)
    {
        UINT nImage = nIndex;
        AdjustForStackedStates(rectSrc, nImage);
        m_Images.DrawAligned(pDC, rectDest, static_cast<int>(nImage), nHorz, nVert, rectSrc, nAlpha);
    };

    if (bHasHeight)
    {
        if ((dwMask & partLeft) != 0 && s.left > 0)
        {
            const CRect rectSrc = bMirror ? CRect(r.right - s.left, r.top + c.top, r.right, r.bottom - c.bottom)
                                          : CRect(r.left, r.top + c.top, r.left + s.left, r.bottom - c.bottom);
            part(CRect(rect.left, inner.top, rect.left + s.left, inner.bottom), 0, 3, rectSrc);
        }
        if ((dwMask & partRight) != 0 && s.right > 0)
        {
            const CRect rectSrc = bMirror ? CRect(r.left, r.top + c.top, r.left + s.right, r.bottom - c.bottom)
                                          : CRect(r.right - s.right, r.top + c.top, r.right, r.bottom - c.bottom);
            part(CRect(rect.right - s.right, inner.top, rect.right, inner.bottom), 2, 3, rectSrc);
        }
    }

    if (bHasWidth)
    {
        const LONG srcLeft = bMirror ? r.left + c.right : r.left + c.left;
        const LONG srcRight = bMirror ? r.right - c.left : r.right - c.right;
        if ((dwMask & partTop) != 0 && s.top > 0)
            part(CRect(inner.left, rect.top, inner.right, rect.top + s.top), 3, 0,
                 CRect(srcLeft, r.top, srcRight, r.top + s.top));
        if ((dwMask & partBottom) != 0 && s.bottom > 0)
            part(CRect(inner.left, rect.bottom - s.bottom, inner.right, rect.bottom), 3, 2,
                 CRect(srcLeft, r.bottom - s.bottom, srcRight, r.bottom));
    }

    // Corners are aligned into the whole rectangle at their own size; each needs one of its sides in the mask.
    const LONG leftColsFrom = bMirror ? r.right - c.left : r.left;
    const LONG rightColsFrom = bMirror ? r.left : r.right - c.right;
    if ((dwMask & (partLeft | partTop)) != 0 && c.left > 0 && c.top > 0)
        part(rect, 0, 0, CRect(leftColsFrom, r.top, leftColsFrom + c.left, r.top + c.top));
    if ((dwMask & (partRight | partTop)) != 0 && c.right > 0 && c.top > 0)
        part(rect, 2, 0, CRect(rightColsFrom, r.top, rightColsFrom + c.right, r.top + c.top));
    if ((dwMask & (partLeft | partBottom)) != 0 && c.left > 0 && c.bottom > 0)
        part(rect, 0, 2, CRect(leftColsFrom, r.bottom - c.bottom, leftColsFrom + c.left, r.bottom));
    if ((dwMask & (partRight | partBottom)) != 0 && c.right > 0 && c.bottom > 0)
        part(rect, 2, 2, CRect(rightColsFrom, r.bottom - c.bottom, rightColsFrom + c.right, r.bottom));
}

void CKVXPControlRenderer::DrawInteriorAligned(CDC* pDC, CRect rect, int nHorzAlign, int nVertAlign, UINT nIndex,
                                               BYTE nAlpha)
{
    const CRect& inter = m_Params.m_rectInter;
    if (inter.IsRectEmpty())
        return;
    const CRect& r = m_Params.m_rectImage;
    CRect rectSrc = inter;
    if (m_bMirror)
    {
        rectSrc.left = r.Width() - inter.right;
        rectSrc.right = r.Width() - inter.left;
    }
    rectSrc.OffsetRect(r.left, r.top);
    AdjustForStackedStates(rectSrc, nIndex);
    m_Images.DrawAligned(pDC, rect, static_cast<int>(nIndex), nHorzAlign, nVertAlign, rectSrc, nAlpha);
}

void CKVXPControlRenderer::ReloadImages()
{
    if (m_Images.GetImageWell() != nullptr)
        m_Images.ReloadImages();
}

BOOL CKVXPControlRenderer::Mirror()
{
    if (!m_Images.MirrorImages())
        return FALSE;
    m_bMirror = !m_bMirror;
    return TRUE;
}

void CKVXPControlRenderer::Rotate(BOOL bClockwise)
{
    if (m_Images.GetImageWell() == nullptr)
        return;
    HBITMAP hbmRotated = CKVXPBitmapEffects::Rotate90(m_Images.GetImageWell(), bClockwise);
    if (hbmRotated == nullptr)
        return;

    m_Params.RotateRects(bClockwise);
    m_Images.Clear();
    m_Images.m_sizeImage = CSize(m_Params.m_rectImage.Width(), m_Params.m_rectImage.Height());
    m_Images.m_bCheckPremultiplied = m_Params.m_bPreMultiplyCheck;
    m_Images.m_bMapTo3DColors = m_Params.m_bMapTo3DColors;
    ApplyTransparentColor(m_Params.m_clrTransparent);
    m_Images.AddImage(hbmRotated, TRUE);
    ::DeleteObject(hbmRotated);
}

void CKVXPControlRenderer::CleanUp()
{
    m_Images.Clear();
    m_Images.SetTransparentColor(static_cast<COLORREF>(-1));
    m_Params.Reset();
    m_bMirror = FALSE;
}

BOOL CKVXPControlRenderer::CopyTo(CKVXPControlRenderer& dest)
{
    if (this == &dest)
        return FALSE;
    dest.CleanUp();
    if (!m_Images.CopyTo(dest.m_Images))
        return FALSE;
    dest.m_Params = m_Params;
    dest.m_bMirror = m_bMirror;
    dest.m_dwPartMask = m_dwPartMask;
    return TRUE;
}

BOOL CKVXPControlRenderer::ScaleBy(double dblScale)
{
    if (!(dblScale > 1.0) || !m_Images.Scale(dblScale, TRUE))
        return FALSE;
    ScaleRect(m_Params.m_rectImage, dblScale);
    ScaleRect(m_Params.m_rectInter, dblScale);
    m_bIsScaled = TRUE;
    return TRUE;
}

// ---------------------------------------------------------------------------------------------------------------
// CKVXPShadowRenderer

IMPLEMENT_DYNCREATE(CKVXPShadowRenderer, CKVXPControlRenderer)

CKVXPShadowRenderer::CKVXPShadowRenderer()
{
    m_dwPartMask = partRight | partBottom;
}

BOOL CKVXPShadowRenderer::CreateShadow(int nDepth, COLORREF clrBase, int nFarPercent, int nNearPercent,
                                       BOOL bMirror, double dblSharpness, double dblColorFactor)
{
    if (m_Images.GetImageWell() != nullptr && nDepth == m_nDepth && clrBase == m_clrBase &&
        nFarPercent == m_nFarPercent && nNearPercent == m_nNearPercent)
        return TRUE;

    CleanUp();
    if (nDepth <= 0 || nNearPercent == 0)
        return FALSE;

    m_nDepth = nDepth;
    m_clrBase = clrBase;
    m_nFarPercent = nFarPercent;
    m_nNearPercent = nNearPercent;

    // -1 takes the look's shadow colour, which is -1 too (the builder's neutral grey) until a look sets one.
    const COLORREF clrBuild = clrBase == static_cast<COLORREF>(-1) ? GetGlobalData()->m_clrShadowBase : clrBase;
    HBITMAP hbm = CKVXPDrawHelper::CreateShadowBitmap(nDepth, clrBuild, nFarPercent, nNearPercent, dblSharpness,
                                                      dblColorFactor);
    if (hbm == nullptr)
        return FALSE;

    // The builder's square is never below 7 by 7; a shallower shadow takes the centre of it, so that its margins
    // match the band the caller leaves for a shadow of that depth.
    const int n = nDepth < 3 ? 3 : nDepth;
    const int a = nDepth;
    m_Params.m_rectImage.SetRect(n - a, n - a, n + a + 1, n + a + 1);
    m_Params.m_rectCorners.SetRect(a, a, a, a);
    m_Params.m_rectSides.SetRect(a, a, a, a);
    m_Params.m_rectInter.SetRect(a, a, a + 1, a + 1);
    m_Images.m_sizeImage = CSize(2 * n + 1, 2 * n + 1);
    m_Images.m_bCheckPremultiplied = m_Params.m_bPreMultiplyCheck;
    m_Images.m_bMapTo3DColors = m_Params.m_bMapTo3DColors;
    m_Images.AddImage(hbm, TRUE);
    ::DeleteObject(hbm);

    if (bMirror && CKVXPImageStrip::s_bRightToLeft && m_Images.GetImageWell() != nullptr)
        Mirror();

    return m_Images.GetCount() == 1;
}

void CKVXPShadowRenderer::Draw(CDC* pDC, CRect rect, UINT nIndex, BYTE nAlpha)
{
    if ((nAlpha & 0x80) != 0)
    {
        const CRect& s = m_Params.m_rectSides;
        const DWORD mask = m_dwPartMask;
        const UINT nImage = m_Images.GetCount() == 1 ? 0 : nIndex;
        const BOOL bRTL = CKVXPImageStrip::s_bRightToLeft;
        // The squares inside the shadow band next to its inner corners, which the frame leaves open.
        if ((mask & partLeft) != 0 && (mask & partTop) != 0)
            DrawInterior(pDC,
                         CRect(rect.left + s.left, rect.top + s.top, rect.left + s.left + s.right, rect.top + 2 * s.top),
                         nImage, nAlpha);
        if ((mask & partRight) != 0 && (mask & partTop) != 0)
            DrawInterior(pDC,
                         bRTL ? CRect(rect.left + s.left, rect.top + s.top, rect.left + 2 * s.left, rect.top + 2 * s.top)
                              : CRect(rect.right - 2 * s.right, rect.top + s.top, rect.right - s.right,
                                      rect.top + 2 * s.top),
                         nImage, nAlpha);
        if ((mask & partLeft) != 0 && (mask & partBottom) != 0)
            DrawInterior(pDC,
                         CRect(rect.left + s.left, rect.bottom - 2 * s.bottom, rect.left + s.left + s.right,
                               rect.bottom - s.bottom),
                         nImage, nAlpha);
        if ((mask & partRight) != 0 && (mask & partBottom) != 0)
            DrawInterior(pDC,
                         bRTL ? CRect(rect.left + s.left, rect.bottom - 2 * s.bottom, rect.left + 2 * s.left,
                                      rect.bottom - s.bottom)
                              : CRect(rect.right - 2 * s.right, rect.bottom - 2 * s.bottom, rect.right - s.right,
                                      rect.bottom - s.bottom),
                         nImage, nAlpha);
    }
    DrawFrame(pDC, rect, nIndex, nAlpha);
}

void CKVXPShadowRenderer::DrawFrame(CDC* pDC, CRect rect, UINT nIndex, BYTE nAlpha)
{
    if (!CKVXPImageStrip::s_bRightToLeft || m_bMirror)
    {
        CKVXPControlRenderer::DrawFrame(pDC, rect, nIndex, nAlpha);
        return;
    }
    // Under right-to-left layout the shadow falls on the other side: the mask's left and right are exchanged.
    DWORD dwMask = m_dwPartMask & ~static_cast<DWORD>(partLeft | partRight);
    if ((m_dwPartMask & partLeft) != 0)
        dwMask |= partRight;
    if ((m_dwPartMask & partRight) != 0)
        dwMask |= partLeft;
    DrawFrameParts(pDC, rect, nIndex, nAlpha, dwMask, FALSE);
}

BOOL CKVXPShadowRenderer::CopyTo(CKVXPControlRenderer& dest)
{
    if (!CKVXPControlRenderer::CopyTo(dest))
        return FALSE;
    CKVXPShadowRenderer* pDest = DYNAMIC_DOWNCAST(CKVXPShadowRenderer, &dest);
    if (pDest == nullptr)
        return FALSE;
    pDest->m_nDepth = m_nDepth;
    pDest->m_clrBase = m_clrBase;
    pDest->m_nFarPercent = m_nFarPercent;
    pDest->m_nNearPercent = m_nNearPercent;
    return TRUE;
}

#include "mfc/mfc.h"

#include "themes/ImageStrip.h"

#include <algorithm>

#include "core/GlobalData.h"
#include "graphics/ResampleWeights.h"
#include "themes/DrawHelper.h"

#include <vector>

namespace
{
// Resamples one cell of a 32-bit premultiplied bitmap; strides are in pixels.
void ResampleCell(const DWORD* pSrc, int nSrcStride, CSize sizeSrc, DWORD* pDst, int nDstStride, CSize sizeDst,
                  const CKVXPResampleWeights& weightsX, const CKVXPResampleWeights& weightsY)
{
    std::vector<double> arTemp(static_cast<size_t>(sizeSrc.cy) * sizeDst.cx * 4);
    for (int y = 0; y < sizeSrc.cy; y++)
    {
        const DWORD* pRow = pSrc + static_cast<size_t>(y) * nSrcStride;
        for (int x = 0; x < sizeDst.cx; x++)
        {
            double sum[4] = {};
            for (int k = 0; k < weightsX.GetTapCount(x); k++)
            {
                const CKVXPResampleTap& tap = weightsX.GetTap(x, k);
                const DWORD px = pRow[tap.nSource];
                for (int ch = 0; ch < 4; ch++)
                    sum[ch] += ((px >> (8 * ch)) & 0xFF) * tap.dblWeight;
            }
            double* pOut = &arTemp[(static_cast<size_t>(y) * sizeDst.cx + x) * 4];
            for (int ch = 0; ch < 4; ch++)
                pOut[ch] = sum[ch];
        }
    }
    for (int y = 0; y < sizeDst.cy; y++)
    {
        DWORD* pRow = pDst + static_cast<size_t>(y) * nDstStride;
        for (int x = 0; x < sizeDst.cx; x++)
        {
            double sum[4] = {};
            for (int k = 0; k < weightsY.GetTapCount(y); k++)
            {
                const CKVXPResampleTap& tap = weightsY.GetTap(y, k);
                const double* pIn = &arTemp[(static_cast<size_t>(tap.nSource) * sizeDst.cx + x) * 4];
                for (int ch = 0; ch < 4; ch++)
                    sum[ch] += pIn[ch] * tap.dblWeight;
            }
            DWORD ch[4];
            // The weights add up to 1 only within rounding: a flat 255 must not truncate to 254.
            for (int i = 0; i < 4; i++)
            {
                const double v = sum[i] + 1e-6;
                ch[i] = static_cast<DWORD>(v < 0.0 ? 0.0 : (v > 255.0 ? 255.0 : v));
            }
            for (int i = 0; i < 3; i++)
                ch[i] = std::min(ch[i], ch[3]);
            pRow[x] = ch[0] | (ch[1] << 8) | (ch[2] << 16) | (ch[3] << 24);
        }
    }
}
} // namespace

BOOL CKVXPImageStrip::Scale(double dblRatio, BOOL bCheckAutoScale)
{
    if (bCheckAutoScale && IsPerMonitorScaling())
        return FALSE;
    if (m_hbmImageWell == nullptr || m_nBitsPerPixel <= 23)
        return FALSE;
    // A negative factor is refused as well as 0: it cannot give a size.
    if (dblRatio <= 0.0)
        return FALSE;
    if (dblRatio == 1.0)
        return TRUE;
    const CSize size(static_cast<int>(m_sizeImage.cx * dblRatio + 0.5), static_cast<int>(m_sizeImage.cy * dblRatio + 0.5));
    if (!ResizeImages(size, bCheckAutoScale))
        return FALSE;
    m_dblScale *= dblRatio;
    return TRUE;
}

BOOL CKVXPImageStrip::ResizeImages(CSize size, BOOL bCheckAutoScale)
{
    if (bCheckAutoScale && IsPerMonitorScaling())
        return FALSE;
    if (m_hbmImageWell == nullptr || m_nBitsPerPixel <= 23)
        return FALSE;
    if (size == m_sizeImage || size.cx <= 0 || size.cy <= 0 || m_sizeImage.cx <= 0 || m_sizeImage.cy <= 0 ||
        m_nCount <= 0)
        return TRUE;
    BITMAP bmp;
    if (::GetObjectW(m_hbmImageWell, sizeof(BITMAP), &bmp) == 0)
        return FALSE;

    const BOOL bHorizontal = !(m_nCount == 1 && abs(bmp.bmHeight) > m_sizeImage.cy);
    const int nCells = bHorizontal ? m_nCount : abs(bmp.bmHeight) / m_sizeImage.cy;

    // Resizing always goes through the strip's own resampling: there is no graphics manager to ask.
    DIBSECTION ds;
    HBITMAP hbmConverted = nullptr;
    if (::GetObjectW(m_hbmImageWell, sizeof(DIBSECTION), &ds) != sizeof(DIBSECTION) || ds.dsBm.bmBitsPixel != 32 ||
        ds.dsBm.bmBits == nullptr)
    {
        hbmConverted = CopyTo32(m_hbmImageWell, m_clrTransparent);
        if (hbmConverted == nullptr || ::GetObjectW(hbmConverted, sizeof(DIBSECTION), &ds) != sizeof(DIBSECTION))
        {
            if (hbmConverted != nullptr)
                ::DeleteObject(hbmConverted);
            return FALSE;
        }
    }
    const BOOL bTopDown = ds.dsBmih.biHeight < 0;
    const CSize sizeDib = bHorizontal ? CSize(size.cx * nCells, size.cy) : CSize(size.cx, size.cy * nCells);
    LPVOID pBits = nullptr;
    HBITMAP hbmDst = CKVXPDrawHelper::CreateDib32(CSize(sizeDib.cx, bTopDown ? -sizeDib.cy : sizeDib.cy), &pBits);
    if (hbmDst == nullptr)
    {
        if (hbmConverted != nullptr)
            ::DeleteObject(hbmConverted);
        return FALSE;
    }

    if (!IsAllSvg())
    {
        ::GdiFlush();
        const int nFilter = size.cx < m_sizeImage.cx ? CKVXPResampleWeights::FilterLanczos3 : CKVXPResampleWeights::FilterMitchell;
        CKVXPResampleWeights weightsX;
        CKVXPResampleWeights weightsY;
        weightsX.Build(m_sizeImage.cx, size.cx, 0, m_sizeImage.cx, nFilter);
        weightsY.Build(m_sizeImage.cy, size.cy, 0, m_sizeImage.cy, nFilter);
        const DWORD* pSrc = static_cast<const DWORD*>(ds.dsBm.bmBits);
        DWORD* pDst = static_cast<DWORD*>(pBits);
        const int nSrcStride = ds.dsBm.bmWidth;
        const int nSrcRows = abs(ds.dsBm.bmHeight);
        // Rows are handled in memory order; stacked cells are counted from the top of the picture.
        for (int i = 0; i < nCells; i++)
        {
            if (bHorizontal)
                ResampleCell(pSrc + i * m_sizeImage.cx, nSrcStride, m_sizeImage, pDst + i * size.cx, sizeDib.cx, size,
                             weightsX, weightsY);
            else
            {
                const int nSrcRow = bTopDown ? i * m_sizeImage.cy : nSrcRows - (i + 1) * m_sizeImage.cy;
                const int nDstRow = bTopDown ? i * size.cy : sizeDib.cy - (i + 1) * size.cy;
                if (nSrcRow < 0)
                    continue;
                ResampleCell(pSrc + static_cast<size_t>(nSrcRow) * nSrcStride, nSrcStride, m_sizeImage,
                             pDst + static_cast<size_t>(nDstRow) * sizeDib.cx, sizeDib.cx, size, weightsX, weightsY);
            }
        }
    }

    if (hbmConverted != nullptr)
        ::DeleteObject(hbmConverted);
    if (m_sizeImageOriginal == CSize(0, 0))
        m_sizeImageOriginal = m_sizeImage;
    m_sizeImage = size;
    m_clrTransparentOriginal = m_clrTransparent;
    m_clrTransparent = (COLORREF)-1;
    if (!m_bShared)
        ::DeleteObject(m_hbmImageWell);
    m_hbmImageWell = hbmDst;
    m_nBitsPerPixel = 32;
    DeleteDerivedBitmaps();
    return TRUE;
}

BOOL CKVXPImageStrip::CreateScaledBitmap(CSize sizeDest)
{
    if (m_hbmImageWell == nullptr || sizeDest.cx <= 0 || sizeDest.cy <= 0 || m_sizeImage.cx <= 0 ||
        m_sizeImage.cy <= 0)
        return FALSE;
    if (m_hbmImageScaled != nullptr)
    {
        BITMAP bmp;
        if (::GetObjectW(m_hbmImageScaled, sizeof(BITMAP), &bmp) != 0 && bmp.bmWidth == m_nCount * sizeDest.cx)
            return TRUE;
        ::DeleteObject(m_hbmImageScaled);
        m_hbmImageScaled = nullptr;
    }
    if (static_cast<double>(sizeDest.cx) / m_sizeImage.cx <= 1.1 &&
        static_cast<double>(sizeDest.cy) / m_sizeImage.cy <= 1.1)
        return FALSE;
    CKVXPImageStrip strip;
    strip.AllowMirroring(m_bAllowMirroring);
    CopyTo(strip);
    strip.m_bAutoScale = FALSE;
    if (strip.ResizeImages(sizeDest, TRUE))
        m_hbmImageScaled = strip.DetachBitmap();
    return m_hbmImageScaled != nullptr;
}

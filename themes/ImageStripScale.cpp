#include "mfc/mfc.h"

#include "themes/ImageStrip.h"

#include <algorithm>

#include "core/GlobalData.h"
#include "themes/DrawHelper.h"

#include <cmath>
#include <vector>

namespace
{
const double PI = 3.14159265358979323846;

double Sinc(double x)
{
    if (x == 0.0)
        return 1.0;
    x *= PI;
    return std::sin(x) / x;
}

double Lanczos3(double x)
{
    x = std::fabs(x);
    return x < 3.0 ? Sinc(x) * Sinc(x / 3.0) : 0.0;
}

double Mitchell(double x)
{
    const double B = 1.0 / 3.0, C = 1.0 / 3.0;
    x = std::fabs(x);
    if (x < 1.0)
        return ((12 - 9 * B - 6 * C) * x * x * x + (-18 + 12 * B + 6 * C) * x * x + (6 - 2 * B)) / 6.0;
    if (x < 2.0)
        return ((-B - 6 * C) * x * x * x + (6 * B + 30 * C) * x * x + (-12 * B - 48 * C) * x + (8 * B + 24 * C)) /
               6.0;
    return 0.0;
}

// The weighted source pixels of one destination index.
struct CContribution
{
    std::vector<int> arIndex;
    std::vector<double> arWeight;
};

// Built once per axis and shared by every cell; source indices outside the cell are reflected back into it.
std::vector<CContribution> BuildContributions(int nSrc, int nDst, BOOL bShrinkFilter)
{
    std::vector<CContribution> table(static_cast<size_t>(nDst));
    const double dblScale = static_cast<double>(nDst) / nSrc;
    const double dblSupport = bShrinkFilter ? 3.0 : 2.0;
    const double dblFilterScale = dblScale < 1.0 ? dblScale : 1.0;
    const double dblWidth = dblSupport / dblFilterScale;
    for (int d = 0; d < nDst; d++)
    {
        const double dblCentre = (d + 0.5) / dblScale;
        const int nLeft = static_cast<int>(std::floor(dblCentre - dblWidth));
        const int nRight = static_cast<int>(std::ceil(dblCentre + dblWidth));
        CContribution& c = table[static_cast<size_t>(d)];
        double dblTotal = 0.0;
        for (int s = nLeft; s <= nRight; s++)
        {
            const double x = (dblCentre - s - 0.5) * dblFilterScale;
            const double w = bShrinkFilter ? Lanczos3(x) : Mitchell(x);
            if (w == 0.0)
                continue;
            int nIndex = s;
            if (nIndex < 0)
                nIndex = -nIndex - 1;
            if (nIndex >= nSrc)
                nIndex = 2 * nSrc - nIndex - 1;
            nIndex = std::max(0, std::min(nSrc - 1, nIndex));
            c.arIndex.push_back(nIndex);
            c.arWeight.push_back(w);
            dblTotal += w;
        }
        if (dblTotal != 0.0)
            for (double& w : c.arWeight)
                w /= dblTotal;
    }
    return table;
}

// Resamples one cell of a 32-bit premultiplied bitmap; strides are in pixels.
void ResampleCell(const DWORD* pSrc, int nSrcStride, CSize sizeSrc, DWORD* pDst, int nDstStride, CSize sizeDst,
                  const std::vector<CContribution>& tableX, const std::vector<CContribution>& tableY)
{
    std::vector<double> arTemp(static_cast<size_t>(sizeSrc.cy) * sizeDst.cx * 4);
    for (int y = 0; y < sizeSrc.cy; y++)
    {
        const DWORD* pRow = pSrc + static_cast<size_t>(y) * nSrcStride;
        for (int x = 0; x < sizeDst.cx; x++)
        {
            const CContribution& c = tableX[static_cast<size_t>(x)];
            double sum[4] = {};
            for (size_t k = 0; k < c.arIndex.size(); k++)
            {
                const DWORD px = pRow[c.arIndex[k]];
                for (int ch = 0; ch < 4; ch++)
                    sum[ch] += ((px >> (8 * ch)) & 0xFF) * c.arWeight[k];
            }
            double* pOut = &arTemp[(static_cast<size_t>(y) * sizeDst.cx + x) * 4];
            for (int ch = 0; ch < 4; ch++)
                pOut[ch] = sum[ch];
        }
    }
    for (int y = 0; y < sizeDst.cy; y++)
    {
        const CContribution& c = tableY[static_cast<size_t>(y)];
        DWORD* pRow = pDst + static_cast<size_t>(y) * nDstStride;
        for (int x = 0; x < sizeDst.cx; x++)
        {
            double sum[4] = {};
            for (size_t k = 0; k < c.arIndex.size(); k++)
            {
                const double* pIn = &arTemp[(static_cast<size_t>(c.arIndex[k]) * sizeDst.cx + x) * 4];
                for (int ch = 0; ch < 4; ch++)
                    sum[ch] += pIn[ch] * c.arWeight[k];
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
        const BOOL bShrink = size.cx < m_sizeImage.cx;
        const auto tableX = BuildContributions(m_sizeImage.cx, size.cx, bShrink);
        const auto tableY = BuildContributions(m_sizeImage.cy, size.cy, bShrink);
        const DWORD* pSrc = static_cast<const DWORD*>(ds.dsBm.bmBits);
        DWORD* pDst = static_cast<DWORD*>(pBits);
        const int nSrcStride = ds.dsBm.bmWidth;
        const int nSrcRows = abs(ds.dsBm.bmHeight);
        // Rows are handled in memory order; stacked cells are counted from the top of the picture.
        for (int i = 0; i < nCells; i++)
        {
            if (bHorizontal)
                ResampleCell(pSrc + i * m_sizeImage.cx, nSrcStride, m_sizeImage, pDst + i * size.cx, sizeDib.cx, size,
                             tableX, tableY);
            else
            {
                const int nSrcRow = bTopDown ? i * m_sizeImage.cy : nSrcRows - (i + 1) * m_sizeImage.cy;
                const int nDstRow = bTopDown ? i * size.cy : sizeDib.cy - (i + 1) * size.cy;
                if (nSrcRow < 0)
                    continue;
                ResampleCell(pSrc + static_cast<size_t>(nSrcRow) * nSrcStride, nSrcStride, m_sizeImage,
                             pDst + static_cast<size_t>(nDstRow) * sizeDib.cx, sizeDib.cx, size, tableX, tableY);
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

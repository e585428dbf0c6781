#include "mfc/mfc.h"

#include "graphics/ResampleWeights.h"

#include <cmath>
#include <numbers>

namespace
{
struct CResampleFilterEntry
{
    double (AFXAPI* pfnFilter)(double);
    double dblSupport;
};

const CResampleFilterEntry g_resampleFilters[CKVXPResampleWeights::FilterCount] = {
    {BoxFilter, 0.5},      {TriangleFilter, 1.0}, {HermiteFilter, 1.0}, {BellFilter, 1.5},
    {BSplineFilter, 2.0},  {Lanczos3Filter, 3.0}, {MitchellFilter, 2.0},
};
}  // namespace

double AFXAPI Sinc(double x)
{
    if (x == 0.0)
        return 1.0;
    x *= std::numbers::pi;
    return std::sin(x) / x;
}

double AFXAPI BoxFilter(double x)
{
    return x > -0.5 && x <= 0.5 ? 1.0 : 0.0;
}

double AFXAPI TriangleFilter(double x)
{
    const double a = std::fabs(x);
    return a < 1.0 ? 1.0 - a : 0.0;
}

double AFXAPI HermiteFilter(double x)
{
    const double a = std::fabs(x);
    return a < 1.0 ? (2.0 * a - 3.0) * a * a + 1.0 : 0.0;
}

double AFXAPI BellFilter(double x)
{
    const double a = std::fabs(x);
    if (a < 0.5)
        return 0.75 - a * a;
    if (a < 1.5)
        return 0.5 * (a - 1.5) * (a - 1.5);
    return 0.0;
}

double AFXAPI BSplineFilter(double x)
{
    const double a = std::fabs(x);
    if (a < 1.0)
        return 0.5 * a * a * a - a * a + 2.0 / 3.0;
    if (a < 2.0)
        return (2.0 - a) * (2.0 - a) * (2.0 - a) / 6.0;
    return 0.0;
}

double AFXAPI Lanczos3Filter(double x)
{
    return std::fabs(x) < 3.0 ? Sinc(x) * Sinc(x / 3.0) : 0.0;
}

double AFXAPI MitchellFilter(double x)
{
    constexpr double B = 1.0 / 3.0;
    constexpr double C = 1.0 / 3.0;
    const double a = std::fabs(x);
    if (a < 1.0)
        return ((12.0 - 9.0 * B - 6.0 * C) * a * a * a + (-18.0 + 12.0 * B + 6.0 * C) * a * a + (6.0 - 2.0 * B)) / 6.0;
    if (a < 2.0)
        return ((-B - 6.0 * C) * a * a * a + (6.0 * B + 30.0 * C) * a * a + (-12.0 * B - 48.0 * C) * a + (8.0 * B + 24.0 * C)) / 6.0;
    return 0.0;
}

double AFXAPI CKVXPResampleWeights::GetSupport(int nFilter)
{
    return nFilter >= 0 && nFilter < FilterCount ? g_resampleFilters[nFilter].dblSupport : 0.0;
}

double AFXAPI CKVXPResampleWeights::ApplyFilter(int nFilter, double x)
{
    return nFilter >= 0 && nFilter < FilterCount ? g_resampleFilters[nFilter].pfnFilter(x) : 0.0;
}

int AFXAPI CKVXPResampleWeights::FoldSourceIndex(int nIndex, int nBound)
{
    if (nIndex < 0)
        return (-nIndex) % nBound;
    if (nIndex >= nBound)
        return nBound * (nIndex / nBound + 1) - nIndex - 1;
    return nIndex;
}

void CKVXPResampleWeights::Free()
{
    for (int i = 0; i < m_nCount; i++)
        delete[] m_ppTaps[i];
    delete[] m_ppTaps;
    delete[] m_pTapCounts;
    m_ppTaps = NULL;
    m_pTapCounts = NULL;
    m_nCount = 0;
}

void CKVXPResampleWeights::Build(int nSourceLength, int nTargetLength, int nOffset, int nBound, int nFilter)
{
    // A bound below 1 leaves nothing to fold into.
    if (nSourceLength < 1 || nTargetLength < 1 || nBound < 1 || nFilter < 0 || nFilter >= FilterCount)
        return;
    Free();

    const double dblScale = static_cast<double>(nTargetLength) / nSourceLength;
    const double dblSupport = GetSupport(nFilter);
    const double dblReach = dblScale < 1.0 ? dblSupport / dblScale : dblSupport;
    const double dblFactor = dblScale < 1.0 ? dblScale : 1.0;

    m_nCount = nTargetLength;
    m_pTapCounts = new int[static_cast<size_t>(nTargetLength)];
    m_ppTaps = new CKVXPResampleTap*[static_cast<size_t>(nTargetLength)];
    for (int i = 0; i < nTargetLength; i++)
    {
        const double dblCenter = (i + 0.5) / dblScale - 0.5;
        const int nLeft = static_cast<int>(std::floor(dblCenter - dblReach));
        const int nRight = static_cast<int>(std::ceil(dblCenter + dblReach));
        CKVXPResampleTap* pTaps = new CKVXPResampleTap[static_cast<size_t>(nRight - nLeft + 1)];
        int nTaps = 0;
        BOOL bFolded = FALSE;
        double dblSum = 0.0;
        for (int j = nLeft; j <= nRight; j++)
        {
            const double w = ApplyFilter(nFilter, (dblCenter - j) * dblFactor);
            if (w == 0.0)
            {
                if (nTaps > 0)
                    break;
                continue;
            }
            const int nSource = FoldSourceIndex(j + nOffset, nBound);
            bFolded = bFolded || nSource != j + nOffset;
            int nTap = nTaps;
            if (bFolded)
            {
                for (nTap = 0; nTap < nTaps && pTaps[nTap].nSource != nSource; nTap++)
                {
                }
            }
            if (nTap == nTaps)
                pTaps[nTaps++] = CKVXPResampleTap{nSource, 0.0};
            pTaps[nTap].dblWeight += w;
            dblSum += w;
        }
        if (dblSum != 0.0)
        {
            for (int k = 0; k < nTaps; k++)
                pTaps[k].dblWeight /= dblSum;
        }
        m_pTapCounts[i] = nTaps;
        m_ppTaps[i] = pTaps;
    }
}

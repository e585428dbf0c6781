#include "mfc/mfc.h"

#include "graphics/GaussianBlurEffect.h"

#include <algorithm>
#include <cmath>

CKVXPConvolveRowCache::CKVXPConvolveRowCache(int nTaps, int nWidth) : m_arrRows(static_cast<size_t>(nTaps))
{
    for (CKVXPConvolveRow& row : m_arrRows)
    {
        row.arrValues.assign(static_cast<size_t>(nWidth) * 4, 0.0);
        row.arrDone.assign(static_cast<size_t>(nWidth), 0);
    }
}

void CKVXPConvolveRowCache::Advance()
{
    std::rotate(m_arrRows.begin(), m_arrRows.begin() + 1, m_arrRows.end());
    std::fill(m_arrRows.back().arrDone.begin(), m_arrRows.back().arrDone.end(), static_cast<BYTE>(0));
}

void CKVXPGaussianBlurEffect::SetDeviation(double dblSigmaX, double dblSigmaY)
{
    if (dblSigmaY == -1.0)
        dblSigmaY = dblSigmaX;
    m_Kernel.Reset();
    m_bSeparable = FALSE;

    const BOOL bValid = std::isfinite(dblSigmaX) && std::isfinite(dblSigmaY) && dblSigmaX >= 0.0 && dblSigmaY >= 0.0;
    if (bValid && (dblSigmaX != 0.0 || dblSigmaY != 0.0))
    {
        const int nColumns = GetGaussianKernelSize(dblSigmaX);
        int nRows = GetGaussianKernelSize(dblSigmaY);
        if (nColumns == nRows && nColumns > 1)
        {
            m_bSeparable = TRUE;
            nRows = 1;
        }

        CKVXPGaussianKernel kernel(CKVXPGaussianKernel::NormalizeSum, FALSE);
        kernel.GenerateSized(nColumns, nRows, dblSigmaX, dblSigmaY);
        m_Kernel.CopyFrom(kernel);
        if (m_Kernel.IsEmpty())
            m_bSeparable = FALSE;
    }
    UpdateLayerRect();
}

CKVXPEffectMargins CKVXPGaussianBlurEffect::GetBlurMargins() const
{
    CKVXPEffectMargins margins = GetKernelMargins();
    if (m_bSeparable)
        margins.top = margins.bottom = margins.left;
    return margins;
}

HBITMAP CKVXPGaussianBlurEffect::Process(HBITMAP hInput, BOOL bTopDown)
{
    if (m_bSeparable && !m_Kernel.IsEmpty() && m_Kernel.GetColumns() % 2 == 1 && m_Kernel.GetRows() % 2 == 1)
        return ProcessSeparable(hInput, bTopDown);
    return CKVXPConvolveEffect::Process(hInput, bTopDown);
}

// Each input row is filtered horizontally once into the ring of row buffers; the vertical pass
// takes the same weights.
HBITMAP CKVXPGaussianBlurEffect::ProcessSeparable(HBITMAP hInput, BOOL bTopDown)
{
    CKVXPDibAccessor input;
    CKVXPDibAccessor result;
    HBITMAP hResult = NULL;
    int nWidth = 0;
    int nHeight = 0;
    if (!BeginProcess(hInput, bTopDown, input, result, hResult, nWidth, nHeight))
        return NULL;

    std::vector<LPBYTE> arrInput(static_cast<size_t>(nHeight));
    for (int y = 0; y < nHeight; y++, input.NextRow())
        arrInput[static_cast<size_t>(y)] = input.m_pCurRow;

    const int n = m_Kernel.GetColumns();
    const double* w = m_Kernel.GetWeights()[0];
    CKVXPEdgeIndexMap rowMap;
    rowMap.Build(nHeight, n, m_nEdgeMode, -1);
    CKVXPEdgeIndexMap columnMap;
    columnMap.Build(nWidth, n, m_nEdgeMode, -1);
    CKVXPConvolveRowCache cache(n, nWidth);
    const int nFirstChannel = m_nMode == ModeAlpha ? 3 : 0;

    for (int y = 0; y < nHeight; y++, result.NextRow())
    {
        for (int x = 0; x < nWidth; x++)
        {
            double sums[4] = {0.0, 0.0, 0.0, 0.0};
            for (int k = 0; k < n; k++)
            {
                CKVXPConvolveRow& row = cache[k];
                double* pValues = row.arrValues.data() + static_cast<ptrdiff_t>(x) * 4;
                if (row.arrDone[static_cast<size_t>(x)] == 0)
                {
                    const LPBYTE pSourceRow = arrInput[static_cast<size_t>(rowMap[y + k])];
                    for (int c = nFirstChannel; c < 4; c++)
                    {
                        double dblSum = 0.0;
                        for (int j = 0; j < n; j++)
                            dblSum += w[j] * pSourceRow[static_cast<ptrdiff_t>(columnMap[x + j]) * 4 + c];
                        pValues[c] = dblSum;
                    }
                    row.arrDone[static_cast<size_t>(x)] = 1;
                }
                for (int c = nFirstChannel; c < 4; c++)
                    sums[c] += w[k] * pValues[c];
            }
            StorePixel(result.GetPixel(x), sums);
        }
        cache.Advance();
    }
    return hResult;
}

void CKVXPDropShadowEffect::SetShadow(double dblSigma, const CKVXPColor& color, double dblSigmaY)
{
    m_nMode = ModeAlpha;
    SetDeviation(dblSigma, dblSigmaY);
    SetColor(color);
}

#include "mfc/mfc.h"

#include "graphics/ConvolveEffect.h"

#include <algorithm>
#include <vector>

namespace
{
// The pixel rows of a walked bitmap, top to bottom as the walk goes.
std::vector<LPBYTE> CollectConvolveRows(CKVXPDibAccessor& accessor, int nHeight)
{
    std::vector<LPBYTE> arrRows(static_cast<size_t>(nHeight));
    for (int y = 0; y < nHeight; y++, accessor.NextRow())
        arrRows[static_cast<size_t>(y)] = accessor.m_pCurRow;
    return arrRows;
}

int KernelTarget(int nTarget, int nSize)
{
    return nTarget == -1 ? (nSize - 1) / 2 : std::clamp(nTarget, 0, nSize - 1);
}
}  // namespace

CKVXPEffectMargins CKVXPConvolveEffect::GetKernelMargins() const
{
    CKVXPEffectMargins margins;
    const int nColumns = m_Kernel.GetColumns();
    const int nRows = m_Kernel.GetRows();
    if (nColumns > 0)
    {
        const int t = KernelTarget(m_nTargetX, nColumns);
        margins.left = t;
        margins.right = nColumns - 1 - t;
    }
    if (nRows > 0)
    {
        const int t = KernelTarget(m_nTargetY, nRows);
        margins.top = t;
        margins.bottom = nRows - 1 - t;
    }
    return margins;
}

void CKVXPConvolveEffect::StorePixel(LPBYTE pPixel, const double* pSums) const
{
    const double dblDivisor = m_Kernel.GetDivisor();
    if (m_nMode == ModeAlpha)
    {
        CKVXPColor color;
        GetColor255(color, TRUE, FALSE);
        const double dblAlpha = std::clamp((pSums[3] / dblDivisor + m_dblBias * 255.0) * color.a, 0.0, 255.0);
        const double h = dblAlpha / 255.0;
        pPixel[0] = static_cast<BYTE>(std::clamp(h * color.b, 0.0, 255.0));
        pPixel[1] = static_cast<BYTE>(std::clamp(h * color.g, 0.0, 255.0));
        pPixel[2] = static_cast<BYTE>(std::clamp(h * color.r, 0.0, 255.0));
        pPixel[3] = static_cast<BYTE>(dblAlpha);
        return;
    }
    for (int c = 0; c < 4; c++)
        pPixel[c] = static_cast<BYTE>(std::clamp(pSums[c] / dblDivisor + m_dblBias * 255.0, 0.0, 255.0));
}

HBITMAP CKVXPConvolveEffect::Process(HBITMAP hInput, BOOL bTopDown)
{
    if (m_Kernel.IsEmpty())
        return CKVXPFilterEffect::Process(hInput, bTopDown);

    CKVXPDibAccessor input;
    CKVXPDibAccessor result;
    HBITMAP hResult = NULL;
    int nWidth = 0;
    int nHeight = 0;
    if (!BeginProcess(hInput, bTopDown, input, result, hResult, nWidth, nHeight))
        return NULL;

    const std::vector<LPBYTE> arrInput = CollectConvolveRows(input, nHeight);
    const std::vector<LPBYTE> arrResult = CollectConvolveRows(result, nHeight);
    const int nRows = m_Kernel.GetRows();
    const int nColumns = m_Kernel.GetColumns();
    CKVXPEdgeIndexMap rowMap;
    rowMap.Build(nHeight, nRows, m_nEdgeMode, m_nTargetY);
    CKVXPEdgeIndexMap columnMap;
    columnMap.Build(nWidth, nColumns, m_nEdgeMode, m_nTargetX);
    const CKVXPMatrix& weights = m_Kernel.GetWeights();
    const int nFirstChannel = m_nMode == ModeAlpha ? 3 : 0;

    for (int y = 0; y < nHeight; y++)
    {
        for (int x = 0; x < nWidth; x++)
        {
            double sums[4] = {0.0, 0.0, 0.0, 0.0};
            for (int i = 0; i < nRows; i++)
            {
                const LPBYTE pRow = arrInput[static_cast<size_t>(rowMap[y + i])];
                for (int j = 0; j < nColumns; j++)
                {
                    const LPBYTE pSource = pRow + static_cast<ptrdiff_t>(columnMap[x + j]) * 4;
                    for (int c = nFirstChannel; c < 4; c++)
                        sums[c] += weights[i][j] * pSource[c];
                }
            }
            StorePixel(arrResult[static_cast<size_t>(y)] + static_cast<ptrdiff_t>(x) * 4, sums);
        }
    }
    return hResult;
}

void CKVXPConvolveMatrixEffect::SetMatrix(const double* pValues, int nOrderX, int nOrderY, double dblDivisor, double dblBias, int nTargetX,
                                          int nTargetY, BOOL bPreserveAlpha)
{
    if (nOrderY == -1)
        nOrderY = nOrderX;
    m_Kernel.Reset();
    if (pValues != NULL && nOrderX > 0 && nOrderY > 0 && nOrderX <= KVXP_MAX_CONVOLVE_ORDER && nOrderY <= KVXP_MAX_CONVOLVE_ORDER)
        m_Kernel.SetKernel(nOrderX, nOrderY, pValues, dblDivisor);

    m_dblBias = dblBias;
    m_nTargetX = nTargetX;
    m_nTargetY = nTargetY;
    m_nComposeMode = bPreserveAlpha ? ComposeKeepAlpha : ComposeNone;
    UpdateLayerRect();
}

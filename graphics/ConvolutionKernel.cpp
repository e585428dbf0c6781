#include "mfc/mfc.h"

#include "graphics/ConvolutionKernel.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>

void CKVXPConvolutionKernel::Reset()
{
    m_Weights.Free();
    m_dblDivisor = 1.0;
}

void CKVXPConvolutionKernel::SetKernel(int nColumns, int nRows, const double* pValues, double dblDivisor)
{
    Reset();
    if (nColumns <= 0 || nRows <= 0)
        return;
    m_Weights.Resize(nRows, nColumns);
    if (pValues != NULL)
        m_Weights.CopyFlat(pValues);
    m_dblDivisor = dblDivisor != 0.0 ? dblDivisor : GetDefaultDivisor();
}

double CKVXPConvolutionKernel::GetDefaultDivisor() const
{
    double dblSum = 0.0;
    for (int i = 0; i < m_Weights.GetRows(); i++)
    {
        for (int j = 0; j < m_Weights.GetColumns(); j++)
            dblSum += m_Weights[i][j];
    }
    return dblSum != 0.0 ? dblSum : 1.0;
}

int AFXAPI GetGaussianKernelSizeEx(double dblSigma, BOOL bThreeSigma)
{
    if (dblSigma == 0.0)
        return 1;
    const double dblReach = bThreeSigma ? 3.0 * dblSigma : dblSigma * 200.0 / 93.0;
    // Beyond any size a kernel may have; the kernels refuse it.
    if (!(dblReach < 1e6))
        return INT_MAX;
    const int c = static_cast<int>(std::floor(dblReach + 0.5));
    return std::max(2 * c + 1, 3);
}

int AFXAPI GetGaussianKernelSize(double dblSigma)
{
    return GetGaussianKernelSizeEx(dblSigma, FALSE);
}

double CKVXPGaussianKernel::Value1D(double x, double dblSigma) const
{
    return std::exp(-x * x / (2.0 * dblSigma * dblSigma)) / (dblSigma * std::sqrt(2.0 * std::numbers::pi));
}

double CKVXPGaussianKernel::Value2D(double x, double y, double dblSigmaX, double dblSigmaY) const
{
    return std::exp(-(x * x / (dblSigmaX * dblSigmaX) + y * y / (dblSigmaY * dblSigmaY)) / 2.0) / (2.0 * std::numbers::pi * dblSigmaX * dblSigmaY);
}

void CKVXPGaussianKernel::Generate(int nColumns, int nRows, double dblSigmaX, double dblSigmaY)
{
    if (nColumns == 0)
        nColumns = dblSigmaX == 0.0 ? 1 : GetGaussianKernelSizeEx(dblSigmaX, m_bThreeSigma);
    if (nRows == 0)
        nRows = dblSigmaY == 0.0 ? 1 : GetGaussianKernelSizeEx(dblSigmaY, m_bThreeSigma);
    GenerateSized(nColumns, nRows, dblSigmaX, dblSigmaY);
}

void CKVXPGaussianKernel::GenerateSized(int nColumns, int nRows, double dblSigmaX, double dblSigmaY)
{
    Reset();
    if ((dblSigmaX == 0.0 && dblSigmaY == 0.0) || nColumns <= 0 || nRows <= 0)
        return;
    if (nColumns % 2 == 0)
        nColumns++;
    if (nRows % 2 == 0)
        nRows++;
    if (nColumns > KVXP_MAX_GAUSSIAN_KERNEL_SIZE || nRows > KVXP_MAX_GAUSSIAN_KERNEL_SIZE)
        return;

    m_Weights.Resize(nRows, nColumns);
    double dblSum = 0.0;
    for (int i = 0; i < nRows; i++)
    {
        for (int j = 0; j < nColumns; j++)
        {
            const double x = j - nColumns / 2;
            const double y = i - nRows / 2;
            double dblWeight = 0.0;
            if (nColumns == 1)
                dblWeight = Value1D(y, dblSigmaY);
            else if (nRows == 1)
                dblWeight = Value1D(x, dblSigmaX);
            else
                dblWeight = Value2D(x, y, dblSigmaX, dblSigmaY);
            m_Weights[i][j] = dblWeight;
            dblSum += dblWeight;
        }
    }

    if (m_nNormalization == NormalizeSum && dblSum != 0.0)
    {
        m_Weights.Scale(1.0 / std::fabs(dblSum));
        m_dblDivisor = dblSum < 0.0 ? -1.0 : 1.0;
    }
    else if (m_nNormalization == NormalizeMean)
    {
        const double dblMean = dblSum / (static_cast<double>(nRows) * nColumns);
        for (int i = 0; i < nRows; i++)
        {
            for (int j = 0; j < nColumns; j++)
                m_Weights[i][j] -= dblMean;
        }
        m_dblDivisor = 1.0;
    }
    else
    {
        m_dblDivisor = GetDefaultDivisor();
    }
}

void CKVXPEdgeIndexMap::Build(int nCount, int nKernelSize, int /*nEdgeMode*/, int nTarget)
{
    m_nKernelSize = nKernelSize;
    m_nTarget = nTarget == -1 ? (nKernelSize - 1) / 2 : std::clamp(nTarget, 0, nKernelSize - 1);
    m_arrIndices.assign(static_cast<size_t>(nKernelSize + nCount - 1), 0);
    for (int i = 0; i < static_cast<int>(m_arrIndices.size()); i++)
        m_arrIndices[static_cast<size_t>(i)] = std::clamp(i - m_nTarget, 0, nCount - 1);
}

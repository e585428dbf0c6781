// Convolution kernels: a matrix of weights with a divisor, the Gaussian kernel that fills one from
// standard deviations, and the map from padded positions to source indices that duplicates edges.
#pragma once
#include "mfc/mfc.h"

#include "graphics/Matrix.h"

#include <vector>

// Kernel sizes come from caller data (SVG files among them): larger kernels are refused rather than
// allocated.
constexpr int KVXP_MAX_CONVOLVE_ORDER = 32;
constexpr int KVXP_MAX_GAUSSIAN_KERNEL_SIZE = 101;

class CKVXPConvolutionKernel
{
public:
    CKVXPConvolutionKernel() = default;
    virtual ~CKVXPConvolutionKernel() = default;

    // Frees the weights; the divisor becomes 1.
    virtual void Reset();
    // nColumns x nRows weights, row-major from pValues when given (else zeros). A divisor of 0 takes
    // the default divisor. A size of 0 leaves the kernel empty.
    virtual void SetKernel(int nColumns, int nRows, const double* pValues, double dblDivisor);
    virtual void SetSquareKernel(int nOrder, const double* pValues, double dblDivisor) { SetKernel(nOrder, nOrder, pValues, dblDivisor); }
    // The sum of the weights, or 1 when there are none or they sum to 0.
    virtual double GetDefaultDivisor() const;

    BOOL IsEmpty() const { return m_Weights.IsEmpty(); }
    int GetColumns() const { return m_Weights.GetColumns(); }
    int GetRows() const { return m_Weights.GetRows(); }
    const CKVXPMatrix& GetWeights() const { return m_Weights; }
    double GetDivisor() const { return m_dblDivisor; }
    void SetDivisor(double dblDivisor) { m_dblDivisor = dblDivisor; }
    void CopyFrom(const CKVXPConvolutionKernel& src)
    {
        m_Weights = src.m_Weights;
        m_dblDivisor = src.m_dblDivisor;
    }

protected:
    CKVXPMatrix m_Weights;
    double m_dblDivisor = 1.0;
};

class CKVXPGaussianKernel : public CKVXPConvolutionKernel
{
public:
    static constexpr int NormalizeNone = 0;
    // Weights divided by the absolute sum; the divisor keeps the sign.
    static constexpr int NormalizeSum = 1;
    // The mean subtracted from every weight.
    static constexpr int NormalizeMean = 2;

    explicit CKVXPGaussianKernel(int nNormalization = NormalizeSum, BOOL bThreeSigma = FALSE)
        : m_nNormalization(nNormalization), m_bThreeSigma(bThreeSigma)
    {
    }

    // The weights only ever come from the deviations.
    void SetKernel(int /*nColumns*/, int /*nRows*/, const double* /*pValues*/, double /*dblDivisor*/) override {}
    void SetSquareKernel(int /*nOrder*/, const double* /*pValues*/, double /*dblDivisor*/) override {}

    // A size of 0 is derived from the matching deviation.
    virtual void Generate(int nColumns, int nRows, double dblSigmaX, double dblSigmaY);
    virtual double Value2D(double x, double y, double dblSigmaX, double dblSigmaY) const;
    virtual double Value1D(double x, double dblSigma) const;

    // Even sizes grow by one; one row or one column gives a one-dimensional kernel. Sizes above the
    // maximum leave the kernel empty.
    void GenerateSized(int nColumns, int nRows, double dblSigmaX, double dblSigmaY);

protected:
    int m_nNormalization;
    BOOL m_bThreeSigma;
};

// The odd kernel size that covers a deviation: 1 for 0, otherwise at least 3 (INT_MAX for a deviation
// too large to cover).
int AFXAPI GetGaussianKernelSize(double dblSigma);
int AFXAPI GetGaussianKernelSizeEx(double dblSigma, BOOL bThreeSigma);

// Source indices for every padded position of a row or column: position x + k is what result index
// x reads with kernel tap k. Positions outside the image read the nearest edge.
class CKVXPEdgeIndexMap
{
public:
    void Build(int nCount, int nKernelSize, int nEdgeMode, int nTarget);
    int operator[](int nPosition) const { return m_arrIndices[static_cast<size_t>(nPosition)]; }
    int GetTarget() const { return m_nTarget; }

private:
    int m_nKernelSize = 0;
    int m_nTarget = -1;
    std::vector<int> m_arrIndices;
};

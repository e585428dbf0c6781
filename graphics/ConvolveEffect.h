// Effects that make each result pixel a weighted sum of the input pixels around it: the general
// convolution and the convolve-matrix effect that fills its kernel from a kernel matrix.
#pragma once
#include "mfc/mfc.h"

#include "graphics/ConvolutionKernel.h"
#include "graphics/FilterEffect.h"

class CKVXPConvolveEffect : public CKVXPFilterEffect
{
public:
    explicit CKVXPConvolveEffect(const CKVXPRect& rectRegion, const CKVXPPoint& ptOffset = CKVXPPoint(), int nMode = ModeColor)
        : CKVXPFilterEffect(rectRegion, ptOffset, nMode)
    {
    }

    CKVXPEffectMargins GetMargins() const override { return GetKernelMargins(); }
    // The kernel is laid over the image as stored; without weights the input is copied.
    HBITMAP Process(HBITMAP hInput, BOOL bTopDown) override;

    // The pixels the kernel reaches on each side of its target tap.
    CKVXPEffectMargins GetKernelMargins() const;

    const CKVXPConvolutionKernel& GetKernel() const { return m_Kernel; }
    double GetBias() const { return m_dblBias; }

protected:
    // The result pixel from the weighted sums (all four channels, or alpha only in alpha mode).
    void StorePixel(LPBYTE pPixel, const double* pSums) const;

    CKVXPConvolutionKernel m_Kernel;
    // In the 0..1 scale of a colour component.
    double m_dblBias = 0.0;
    // Edges are always duplicated.
    int m_nEdgeMode = 0;
    int m_nTargetX = -1;
    int m_nTargetY = -1;
};

class CKVXPConvolveMatrixEffect : public CKVXPConvolveEffect
{
public:
    explicit CKVXPConvolveMatrixEffect(const CKVXPRect& rectRegion, const CKVXPPoint& ptOffset = CKVXPPoint())
        : CKVXPConvolveEffect(rectRegion, ptOffset)
    {
    }

    // nOrderY -1 is nOrderX; a divisor of 0 is the sum of the weights (or 1). An order that is not
    // positive or above the maximum leaves the kernel empty: the effect then copies its input.
    void SetMatrix(const double* pValues, int nOrderX, int nOrderY, double dblDivisor, double dblBias, int nTargetX, int nTargetY,
                   BOOL bPreserveAlpha);
};

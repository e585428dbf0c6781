// Gaussian blurs: the blur itself (separable when both directions take the same kernel size), the
// drop shadow that paints the blurred shape in a colour, and the marginless blur that smooths the
// input of the lighting effects.
#pragma once
#include "mfc/mfc.h"

#include "graphics/ConvolveEffect.h"

#include <vector>

// One input row filtered horizontally, computed pixel by pixel on demand.
struct CKVXPConvolveRow
{
    std::vector<double> arrValues;
    std::vector<BYTE> arrDone;
};

// The ring of filtered rows a separable blur reads: buffer k stands for the input row under kernel tap k.
class CKVXPConvolveRowCache
{
public:
    CKVXPConvolveRowCache(int nTaps, int nWidth);
    CKVXPConvolveRow& operator[](int nTap) { return m_arrRows[static_cast<size_t>(nTap)]; }
    // The first buffer moves to the end, cleared, ready for the row under the last tap.
    void Advance();

private:
    std::vector<CKVXPConvolveRow> m_arrRows;
};

class CKVXPGaussianBlurEffect : public CKVXPConvolveEffect
{
public:
    explicit CKVXPGaussianBlurEffect(const CKVXPRect& rectRegion, const CKVXPPoint& ptOffset = CKVXPPoint(), int nMode = ModeColor)
        : CKVXPConvolveEffect(rectRegion, ptOffset, nMode)
    {
    }

    CKVXPEffectMargins GetMargins() const override { return GetBlurMargins(); }
    HBITMAP Process(HBITMAP hInput, BOOL bTopDown) override;

    // dblSigmaY -1 is dblSigmaX. Both 0 leave the kernel empty and the effect copies its input; a
    // negative deviation or one that needs a kernel above the maximum size blurs nothing either.
    void SetDeviation(double dblSigmaX, double dblSigmaY = -1.0);
    // A separable blur reaches as far vertically as horizontally.
    CKVXPEffectMargins GetBlurMargins() const;
    BOOL IsSeparable() const { return m_bSeparable; }

protected:
    HBITMAP ProcessSeparable(HBITMAP hInput, BOOL bTopDown);

    BOOL m_bSeparable = FALSE;
};

class CKVXPDropShadowEffect : public CKVXPGaussianBlurEffect
{
public:
    explicit CKVXPDropShadowEffect(const CKVXPRect& rectRegion, const CKVXPPoint& ptOffset = CKVXPPoint())
        : CKVXPGaussianBlurEffect(rectRegion, ptOffset)
    {
    }

    // The input's shape, blurred, in the colour.
    void SetShadow(double dblSigma, const CKVXPColor& color, double dblSigmaY = -1.0);
};

// Smooths in place: the layer does not grow.
class CKVXPLightingBlurEffect : public CKVXPGaussianBlurEffect
{
public:
    using CKVXPGaussianBlurEffect::CKVXPGaussianBlurEffect;
    CKVXPEffectMargins GetMargins() const override { return CKVXPEffectMargins(); }
};

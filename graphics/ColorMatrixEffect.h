// Recolours each pixel of a layer by a 4 x 5 colour matrix (saturation, hue rotation, luminance to
// alpha or a matrix of its own), on unpremultiplied 0..255 channels.
#pragma once
#include "mfc/mfc.h"

#include "graphics/FilterEffect.h"
#include "graphics/Matrix.h"

class CKVXPColorMatrixEffect : public CKVXPFilterEffect
{
public:
    static constexpr int TypeMatrix = 0;
    static constexpr int TypeSaturate = 1;
    static constexpr int TypeHueRotate = 2;
    static constexpr int TypeLuminanceToAlpha = 3;

    explicit CKVXPColorMatrixEffect(const CKVXPRect& rectRegion, const CKVXPPoint& ptOffset = CKVXPPoint(), int nMode = ModeColor);

    BOOL IsPerPixel() const override { return TRUE; }
    // The result is premultiplied and no colour exceeds its alpha.
    HBITMAP Process(HBITMAP hInput, BOOL bTopDown) override;

    // The matrix type takes 20 values (row-major, offsets in 0..1), saturation and hue rotation
    // (degrees) the first value; missing values and unknown types give the identity matrix.
    void SetMatrix(int nType, const double* pValues);
    const CKVXPMatrix& GetMatrix() const { return m_Matrix; }

protected:
    void RecolorPixel(const BYTE* pSource, BYTE* pTarget) const;
    void RecolorAlphaPixel(const BYTE* pSource, BYTE* pTarget) const;

    // Rows red, green, blue, alpha; columns the weights of red, green, blue and alpha and an offset.
    CKVXPMatrix m_Matrix;
};

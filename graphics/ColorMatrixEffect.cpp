#include "mfc/mfc.h"

#include "graphics/ColorMatrixEffect.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
// Luminance weights and the parts that saturation and hue rotation scale.
constexpr double kLuminanceMatrix[4][5] = {
    {0.213, 0.715, 0.072, 0, 0}, {0.213, 0.715, 0.072, 0, 0}, {0.213, 0.715, 0.072, 0, 0}, {0, 0, 0, 1, 0}};
constexpr double kChromaCosineMatrix[4][5] = {
    {0.787, -0.715, -0.072, 0, 0}, {-0.213, 0.285, -0.072, 0, 0}, {-0.213, -0.715, 0.928, 0, 0}, {0, 0, 0, 0, 0}};
constexpr double kChromaSineMatrix[4][5] = {
    {-0.213, -0.715, 0.928, 0, 0}, {0.143, 0.140, -0.283, 0, 0}, {-0.787, 0.715, 0.072, 0, 0}, {0, 0, 0, 0, 0}};

// The weighted sum of one matrix row over (r, g, b, a, 1).
double ApplyColorMatrixRow(const double* pRow, double r, double g, double b, double a)
{
    return pRow[0] * r + pRow[1] * g + pRow[2] * b + pRow[3] * a + pRow[4];
}
}  // namespace

CKVXPColorMatrixEffect::CKVXPColorMatrixEffect(const CKVXPRect& rectRegion, const CKVXPPoint& ptOffset, int nMode)
    : CKVXPFilterEffect(rectRegion, ptOffset, nMode)
{
    m_Matrix.Resize(4, 5);
    m_Matrix.SetIdentity();
}

void CKVXPColorMatrixEffect::SetMatrix(int nType, const double* pValues)
{
    if (pValues == NULL && nType != TypeLuminanceToAlpha)
        nType = TypeMatrix;
    if (nType < TypeMatrix || nType > TypeLuminanceToAlpha)
        nType = TypeMatrix;

    m_Matrix.Resize(4, 5);
    for (int i = 0; i < 4; i++)
    {
        for (int j = 0; j < 5; j++)
        {
            double dblValue = 0.0;
            if (nType == TypeSaturate)
            {
                const double s = std::clamp(pValues[0], 0.0, 1.0);
                dblValue = kLuminanceMatrix[i][j] + s * kChromaCosineMatrix[i][j];
            }
            else if (nType == TypeHueRotate)
            {
                const double theta = pValues[0] * std::numbers::pi / 180.0;
                dblValue = kLuminanceMatrix[i][j] + std::cos(theta) * kChromaCosineMatrix[i][j] + std::sin(theta) * kChromaSineMatrix[i][j];
            }
            else if (nType == TypeLuminanceToAlpha)
            {
                static const double luminanceAlpha[5] = {0.2125, 0.7154, 0.0721, 0, 0};
                dblValue = i == 3 ? luminanceAlpha[j] : 0.0;
            }
            else if (pValues != NULL)
            {
                dblValue = pValues[i * 5 + j] * (j == 4 ? 255.0 : 1.0);
            }
            else
            {
                dblValue = i == j ? 1.0 : 0.0;
            }
            m_Matrix[i][j] = dblValue;
        }
    }
    UpdateLayerRect();
}

HBITMAP CKVXPColorMatrixEffect::Process(HBITMAP hInput, BOOL bTopDown)
{
    if (m_nMode == ModeAlpha)
        return ProcessEachPixel(hInput, bTopDown, [this](const BYTE* pSource, BYTE* pTarget) { RecolorAlphaPixel(pSource, pTarget); });
    return ProcessEachPixel(hInput, bTopDown, [this](const BYTE* pSource, BYTE* pTarget) { RecolorPixel(pSource, pTarget); });
}

// Only the input alpha is read.
void CKVXPColorMatrixEffect::RecolorAlphaPixel(const BYTE* pSource, BYTE* pTarget) const
{
    const double a = pSource[3];
    const double dblAlpha = std::clamp(m_Matrix[3][3] * a + m_Matrix[3][4], 0.0, 255.0);
    for (int c = 0; c < 3; c++)
    {
        const int nRow = 2 - c;  // blue, green, red are stored in that order
        pTarget[c] = static_cast<BYTE>(std::clamp(m_Matrix[nRow][3] * a + m_Matrix[nRow][4], 0.0, dblAlpha));
    }
    pTarget[3] = static_cast<BYTE>(dblAlpha);
}

void CKVXPColorMatrixEffect::RecolorPixel(const BYTE* pSource, BYTE* pTarget) const
{
    // Unpremultiplied channels, not clamped.
    const double a = pSource[3];
    const double k = a == 0.0 ? 0.0 : 255.0 / a;
    const double r = k * pSource[2];
    const double g = k * pSource[1];
    const double b = k * pSource[0];
    const double dblAlpha = std::clamp(ApplyColorMatrixRow(m_Matrix[3], r, g, b, a), 0.0, 255.0);
    const double f = dblAlpha / 255.0;
    for (int c = 0; c < 3; c++)
        pTarget[c] = static_cast<BYTE>(std::clamp(f * ApplyColorMatrixRow(m_Matrix[2 - c], r, g, b, a), 0.0, dblAlpha));
    pTarget[3] = static_cast<BYTE>(dblAlpha);
}

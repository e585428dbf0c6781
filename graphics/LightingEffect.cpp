#include "mfc/mfc.h"

#include "graphics/LightingEffect.h"

#include "graphics/GaussianBlurEffect.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
// The alpha channel of a walked bitmap as heights, rows from the top.
class CHeightMap
{
public:
    CHeightMap(CKVXPDibAccessor& input, int nWidth, int nHeight) : m_nWidth(nWidth), m_nHeight(nHeight), m_arrAlpha(static_cast<size_t>(nWidth) * nHeight)
    {
        for (int y = 0; y < nHeight; y++, input.NextRow())
        {
            for (int x = 0; x < nWidth; x++)
                m_arrAlpha[static_cast<size_t>(y) * nWidth + x] = input.GetPixel(x)[3];
        }
    }

    double At(int x, int y) const { return m_arrAlpha[static_cast<size_t>(y) * m_nWidth + x]; }

    // The Sobel gradient with the one-sided forms at the edges and corners: the differences between
    // the neighbouring columns (or rows), weighted 1, 2, 1 across, divided by the weights and the
    // distance they span.
    double GradientX(int x, int y) const
    {
        const int x1 = std::max(x - 1, 0);
        const int x2 = std::min(x + 1, m_nWidth - 1);
        double dblSum = 0.0;
        double dblWeights = 0.0;
        for (int dy = -1; dy <= 1; dy++)
        {
            const int yy = y + dy;
            if (yy < 0 || yy >= m_nHeight)
                continue;
            const double w = dy == 0 ? 2.0 : 1.0;
            dblSum += w * (At(x2, yy) - At(x1, yy));
            dblWeights += w;
        }
        return 2.0 * dblSum / (dblWeights * (x2 - x1));
    }

    double GradientY(int x, int y) const
    {
        const int y1 = std::max(y - 1, 0);
        const int y2 = std::min(y + 1, m_nHeight - 1);
        double dblSum = 0.0;
        double dblWeights = 0.0;
        for (int dx = -1; dx <= 1; dx++)
        {
            const int xx = x + dx;
            if (xx < 0 || xx >= m_nWidth)
                continue;
            const double w = dx == 0 ? 2.0 : 1.0;
            dblSum += w * (At(xx, y2) - At(xx, y1));
            dblWeights += w;
        }
        return 2.0 * dblSum / (dblWeights * (y2 - y1));
    }

private:
    int m_nWidth;
    int m_nHeight;
    std::vector<BYTE> m_arrAlpha;
};
}  // namespace

CKVXPLightingEffect::~CKVXPLightingEffect()
{
    delete m_pLight;
}

void CKVXPLightingEffect::SetLighting(const CKVXPLightSource* pLight, double dblSurfaceScale, int nLightingMode, double dblKernelUnitX,
                                      double dblKernelUnitY)
{
    m_dblSurfaceFactor = std::clamp(dblSurfaceScale / 255.0, 0.0, 1.0);
    delete m_pLight;
    m_pLight = pLight != NULL ? pLight->Clone() : NULL;
    m_nLightingMode = nLightingMode;
    m_dblKernelUnitX = dblKernelUnitX;
    m_dblKernelUnitY = dblKernelUnitY == -1.0 ? dblKernelUnitX : dblKernelUnitY;
}

void CKVXPLightingEffect::PrepareForTransform(const CKVXPTransform& transform)
{
    if (m_pLight == NULL)
        return;
    CKVXPTransform toLayer;
    toLayer.SetTranslate(-m_layer.x1, -m_layer.y1);
    toLayer.Multiply(transform, FALSE);
    m_pLight->Transform(toLayer);
}

HBITMAP CKVXPLightingEffect::Process(HBITMAP hInput, BOOL bTopDown)
{
    if (m_pLight == NULL)
        return NULL;

    HBITMAP hBlurred = NULL;
    if (m_dblKernelUnitX > 0.0 && m_dblKernelUnitY > 0.0)
    {
        CKVXPLightingBlurEffect blur(CKVXPRect(m_region.x1, m_region.y1, m_region.x2, m_region.y2), m_ptOffset, ModeAlpha);
        blur.SetDeviation(m_dblKernelUnitX, m_dblKernelUnitY);
        hBlurred = blur.Apply(hInput, TRUE);
        if (hBlurred != NULL)
        {
            hInput = hBlurred;
            bTopDown = TRUE;
        }
    }

    CKVXPDibAccessor input;
    CKVXPDibAccessor result;
    HBITMAP hResult = NULL;
    int nWidth = 0;
    int nHeight = 0;
    const BOOL bStarted = BeginProcess(hInput, bTopDown, input, result, hResult, nWidth, nHeight);
    if (bStarted && (nWidth < 2 || nHeight < 2))
    {
        ::DeleteObject(hResult);
        hResult = NULL;
    }

    if (hResult != NULL)
    {
        const CHeightMap heights(input, nWidth, nHeight);
        const double s = m_dblSurfaceFactor;
        for (int y = 0; y < nHeight; y++, result.NextRow())
        {
            for (int x = 0; x < nWidth; x++)
            {
                const CKVXPVector3 vecNormal = CKVXPVector3{-s * heights.GradientX(x, y), -s * heights.GradientY(x, y), 1.0}.Normalized();
                CKVXPVector3 vecLight;
                CKVXPVector3 color;
                m_pLight->GetLight(CKVXPVector3{static_cast<double>(x), static_cast<double>(y), s * heights.At(x, y)}, vecLight, color);

                double channels[4] = {0.0, 0.0, 0.0, 0.0};
                LightPixel(vecNormal, vecLight, color, channels);
                const LPBYTE pPixel = result.GetPixel(x);
                for (int c = 0; c < 4; c++)
                    pPixel[c] = static_cast<BYTE>(channels[c]);
            }
        }
    }

    if (hBlurred != NULL)
        ::DeleteObject(hBlurred);
    return hResult;
}

void CKVXPDiffuseLightingEffect::SetDiffuse(const CKVXPLightSource* pLight, double dblDiffuseConstant, double dblSurfaceScale, int nLightingMode,
                                            double dblKernelUnitX, double dblKernelUnitY)
{
    SetLighting(pLight, dblSurfaceScale, nLightingMode, dblKernelUnitX, dblKernelUnitY);
    m_dblDiffuseConstant = std::max(dblDiffuseConstant, 0.0);
}

void CKVXPDiffuseLightingEffect::LightPixel(const CKVXPVector3& vecNormal, const CKVXPVector3& vecLight, const CKVXPVector3& color,
                                            double* pChannels) const
{
    const double v = std::min(vecNormal.Dot(vecLight) * m_dblDiffuseConstant, 1.0);
    pChannels[0] = std::clamp(v * 255.0 * color.z, 0.0, 255.0);
    pChannels[1] = std::clamp(v * 255.0 * color.y, 0.0, 255.0);
    pChannels[2] = std::clamp(v * 255.0 * color.x, 0.0, 255.0);
    pChannels[3] = 255.0;
}

void CKVXPSpecularLightingEffect::SetSpecular(const CKVXPLightSource* pLight, double dblSpecularConstant, double dblSpecularExponent,
                                              double dblSurfaceScale, int nLightingMode, double dblKernelUnitX, double dblKernelUnitY)
{
    SetLighting(pLight, dblSurfaceScale, nLightingMode, dblKernelUnitX, dblKernelUnitY);
    m_dblSpecularConstant = std::max(dblSpecularConstant, 0.0);
    m_dblSpecularExponent = std::clamp(dblSpecularExponent, 1.0, 128.0);
}

void CKVXPSpecularLightingEffect::LightPixel(const CKVXPVector3& vecNormal, const CKVXPVector3& vecLight, const CKVXPVector3& color,
                                             double* pChannels) const
{
    const CKVXPVector3 vecHalf = (vecLight + CKVXPVector3{0.0, 0.0, 1.0}).Normalized();
    const double v = std::min(std::pow(vecNormal.Dot(vecHalf), m_dblSpecularExponent) * m_dblSpecularConstant, 1.0);
    // A power of a negative base is undefined and ends as 0.
    const double dblLight = std::isnan(v) ? 0.0 : v;
    pChannels[0] = std::clamp(dblLight * 255.0 * color.z, 0.0, 255.0);
    pChannels[1] = std::clamp(dblLight * 255.0 * color.y, 0.0, 255.0);
    pChannels[2] = std::clamp(dblLight * 255.0 * color.x, 0.0, 255.0);
    pChannels[3] = std::max({pChannels[0], pChannels[1], pChannels[2]});
}

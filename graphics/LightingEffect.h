// Lighting effects: the alpha channel of the layer is a height map; each pixel's surface normal is
// lit by one light source, diffusely or specularly.
#pragma once
#include "mfc/mfc.h"

#include "graphics/FilterEffect.h"
#include "graphics/LightSource.h"

class CKVXPLightingEffect : public CKVXPFilterEffect
{
public:
    explicit CKVXPLightingEffect(const CKVXPRect& rectRegion, const CKVXPPoint& ptOffset = CKVXPPoint()) : CKVXPFilterEffect(rectRegion, ptOffset) {}
    ~CKVXPLightingEffect() override;

    // Light positions are taken into the layer bitmap's pixel coordinates.
    void PrepareForTransform(const CKVXPTransform& transform) override;
    // NULL for a layer narrower or lower than 2 pixels.
    HBITMAP Process(HBITMAP hInput, BOOL bTopDown) override;

    // The light is cloned. A kernel unit length y of -1 is x; both above 0 smooth the height map first.
    void SetLighting(const CKVXPLightSource* pLight, double dblSurfaceScale, int nLightingMode, double dblKernelUnitX, double dblKernelUnitY = -1.0);

    const CKVXPLightSource* GetLight() const { return m_pLight; }
    double GetSurfaceFactor() const { return m_dblSurfaceFactor; }

protected:
    // The four channels (blue, green, red, alpha) of a pixel in 0..255.
    virtual void LightPixel(const CKVXPVector3& vecNormal, const CKVXPVector3& vecLight, const CKVXPVector3& color, double* pChannels) const = 0;

    CKVXPLightSource* m_pLight = NULL;
    double m_dblSurfaceFactor = 0.0;
    int m_nLightingMode = 1;
    double m_dblKernelUnitX = 0.0;
    double m_dblKernelUnitY = 0.0;
};

class CKVXPDiffuseLightingEffect : public CKVXPLightingEffect
{
public:
    using CKVXPLightingEffect::CKVXPLightingEffect;

    void SetDiffuse(const CKVXPLightSource* pLight, double dblDiffuseConstant, double dblSurfaceScale, int nLightingMode, double dblKernelUnitX,
                    double dblKernelUnitY = -1.0);

protected:
    // Opaque results.
    void LightPixel(const CKVXPVector3& vecNormal, const CKVXPVector3& vecLight, const CKVXPVector3& color, double* pChannels) const override;

    double m_dblDiffuseConstant = 1.0;
};

class CKVXPSpecularLightingEffect : public CKVXPLightingEffect
{
public:
    using CKVXPLightingEffect::CKVXPLightingEffect;

    // The exponent is limited to 1..128.
    void SetSpecular(const CKVXPLightSource* pLight, double dblSpecularConstant, double dblSpecularExponent, double dblSurfaceScale,
                     int nLightingMode, double dblKernelUnitX, double dblKernelUnitY = -1.0);

protected:
    // The brightest channel is the alpha.
    void LightPixel(const CKVXPVector3& vecNormal, const CKVXPVector3& vecLight, const CKVXPVector3& color, double* pChannels) const override;

    double m_dblSpecularConstant = 1.0;
    double m_dblSpecularExponent = 1.0;
};

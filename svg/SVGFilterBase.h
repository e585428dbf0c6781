// The filter primitives: the children of a filter element. Each turns its attributes into one bitmap
// effect of the graphics managers for the region of the element being filtered; every primitive
// works on the element's own rendering, they are not chained.
#pragma once
#include "mfc/mfc.h"

#include "graphics/ComponentTransferEffect.h"
#include "svg/SVGBase.h"

#include <vector>

class CKVXPFilterEffect;
class CKVXPLightSource;

class CKVXPSVGFilterBase : public CKVXPSVGBase
{
    DECLARE_DYNAMIC(CKVXPSVGFilterBase)

public:
    // No region, no size, opaque black flood, the position unset.
    CKVXPSVGFilterBase();
    // Reads x, y, width, height, flood-color, flood-opacity and in.
    CKVXPSVGFilterBase(CKVXPSVGBase* pParent, const CKVXPXmlElement& element);

    // Primitives are applied through the filtered element's drawing, never drawn where they stand.
    BOOL Draw(CKVXPGraphicsManager* /*pGM*/) override { return TRUE; }
    CKVXPRect* GetBoundingRect(CKVXPRect* pOut) override;
    BOOL IsEqual(const CKVXPSVGBase& other) const override;
    void CopyFrom(const CKVXPSVGBase& other) override;

    // Moves the region the effect covers; the move becomes the effect's offset.
    virtual void OffsetRegion(CKVXPRect& /*region*/) {}
    // TRUE when the element is drawn again, unfiltered, over the effect.
    virtual BOOL DrawSourceOnTop() const { return FALSE; }
    // A new effect owned by the caller, or NULL when the attributes ask for none.
    virtual CKVXPFilterEffect* CreateEffect(const CKVXPRect& region, const CKVXPPoint& offset) = 0;

    // The device pixels per user unit of the regions; 1 where a width or height is 0.
    double GetDeviceScaleX() const;
    double GetDeviceScaleY() const;
    // The region moved to x and y where given, sized width by height where not 0.
    CKVXPRect GetPrimitiveRect(const CKVXPRect& region) const;
    // The flood colour as drawn: white with its opacity in the mask pass.
    CKVXPColor GetEffectiveFloodColor() const;

    CKVXPRect m_rectUserRegion;
    CKVXPRect m_rectDeviceRegion;
    double m_dblWidth = 0.0;
    double m_dblHeight = 0.0;
    CKVXPColor m_colorFlood{0.0, 0.0, 0.0, 1.0};
    BOOL m_bSourceAlpha = FALSE;
};

class CKVXPSVGFilterGaussianBlur : public CKVXPSVGFilterBase
{
    DECLARE_DYNCREATE(CKVXPSVGFilterGaussianBlur)

public:
    CKVXPSVGFilterGaussianBlur() = default;
    CKVXPSVGFilterGaussianBlur(CKVXPSVGBase* pParent, const CKVXPXmlElement& element);

    BOOL IsEqual(const CKVXPSVGBase& other) const override;
    void CopyFrom(const CKVXPSVGBase& other) override;
    // None for a negative deviation.
    CKVXPFilterEffect* CreateEffect(const CKVXPRect& region, const CKVXPPoint& offset) override;

    double m_dblStdDeviation = 0.0;
};

class CKVXPSVGFilterDropShadow : public CKVXPSVGFilterGaussianBlur
{
    DECLARE_DYNCREATE(CKVXPSVGFilterDropShadow)

public:
    // A shadow of the element's shape: deviation 2, offset (2, 2), opaque black.
    CKVXPSVGFilterDropShadow();
    CKVXPSVGFilterDropShadow(CKVXPSVGBase* pParent, const CKVXPXmlElement& element);

    BOOL IsEqual(const CKVXPSVGBase& other) const override;
    void CopyFrom(const CKVXPSVGBase& other) override;
    // Offsets of at most one unit are taken as user units and scaled to device pixels.
    void OffsetRegion(CKVXPRect& region) override;
    BOOL DrawSourceOnTop() const override { return TRUE; }
    // None for a transparent flood or a negative deviation.
    CKVXPFilterEffect* CreateEffect(const CKVXPRect& region, const CKVXPPoint& offset) override;

    double m_dblOffsetX = 2.0;
    double m_dblOffsetY = 2.0;
};

// Matters only where it folds with a blur and a flood into a drop shadow.
class CKVXPSVGFilterOffset : public CKVXPSVGFilterBase
{
    DECLARE_DYNCREATE(CKVXPSVGFilterOffset)

public:
    CKVXPSVGFilterOffset() = default;
    CKVXPSVGFilterOffset(CKVXPSVGBase* pParent, const CKVXPXmlElement& element);

    BOOL IsEqual(const CKVXPSVGBase& other) const override;
    void CopyFrom(const CKVXPSVGBase& other) override;
    CKVXPFilterEffect* CreateEffect(const CKVXPRect& /*region*/, const CKVXPPoint& /*offset*/) override { return NULL; }

    double m_dblOffsetX = 0.0;
    double m_dblOffsetY = 0.0;
};

class CKVXPSVGFilterFlood : public CKVXPSVGFilterBase
{
    DECLARE_DYNCREATE(CKVXPSVGFilterFlood)

public:
    CKVXPSVGFilterFlood() = default;
    CKVXPSVGFilterFlood(CKVXPSVGBase* pParent, const CKVXPXmlElement& element) : CKVXPSVGFilterBase(pParent, element) {}

    // None for a transparent flood or an empty primitive rectangle.
    CKVXPFilterEffect* CreateEffect(const CKVXPRect& region, const CKVXPPoint& offset) override;
};

class CKVXPSVGFilterColorMatrix : public CKVXPSVGFilterBase
{
    DECLARE_DYNCREATE(CKVXPSVGFilterColorMatrix)

public:
    static constexpr int ValueCount = 20;

    CKVXPSVGFilterColorMatrix() = default;
    CKVXPSVGFilterColorMatrix(CKVXPSVGBase* pParent, const CKVXPXmlElement& element);

    BOOL IsEqual(const CKVXPSVGBase& other) const override;
    void CopyFrom(const CKVXPSVGBase& other) override;
    CKVXPFilterEffect* CreateEffect(const CKVXPRect& region, const CKVXPPoint& offset) override;

    // The types of CKVXPColorMatrixEffect: matrix, saturate, hue rotation, luminance to alpha.
    int m_nType = 0;
    double m_values[ValueCount] = {};
};

class CKVXPSVGFilterComponentTransfer : public CKVXPSVGFilterBase
{
    DECLARE_DYNCREATE(CKVXPSVGFilterComponentTransfer)

public:
    CKVXPSVGFilterComponentTransfer() = default;
    // Reads its feFuncR, feFuncG, feFuncB and feFuncA children.
    CKVXPSVGFilterComponentTransfer(CKVXPSVGBase* pParent, const CKVXPXmlElement& element);

    BOOL IsEqual(const CKVXPSVGBase& other) const override;
    void CopyFrom(const CKVXPSVGBase& other) override;
    CKVXPFilterEffect* CreateEffect(const CKVXPRect& region, const CKVXPPoint& offset) override;

    // Red, green, blue, alpha.
    CKVXPTransferFunction m_functions[4];

protected:
    static void AFXAPI ReadFunction(const CKVXPXmlElement& element, CKVXPTransferFunction& function);
};

class CKVXPSVGFilterConvolveMatrix : public CKVXPSVGFilterBase
{
    DECLARE_DYNCREATE(CKVXPSVGFilterConvolveMatrix)

public:
    CKVXPSVGFilterConvolveMatrix();
    CKVXPSVGFilterConvolveMatrix(CKVXPSVGBase* pParent, const CKVXPXmlElement& element);

    BOOL IsEqual(const CKVXPSVGBase& other) const override;
    void CopyFrom(const CKVXPSVGBase& other) override;
    // None for an empty primitive rectangle, an order outside 1..32 or a kernel matrix with fewer
    // values than the orders ask for.
    CKVXPFilterEffect* CreateEffect(const CKVXPRect& region, const CKVXPPoint& offset) override;

    // order x by order x when order y is -1.
    int GetKernelSize() const { return m_nOrderX * (m_nOrderY > 0 ? m_nOrderY : m_nOrderX); }
    BOOL IsKernelComplete() const;

    int m_nOrderX = 3;
    int m_nOrderY = -1;
    std::vector<double> m_arrKernel;
    // The values the kernelMatrix attribute gave, at most the kernel size.
    int m_nKernelValuesRead = 0;
    double m_dblDivisor = 0.0;
    double m_dblBias = 0.0;
    int m_nTargetX = -1;
    int m_nTargetY = -1;
    BOOL m_bPreserveAlpha = FALSE;
};

class CKVXPSVGFilterLighting : public CKVXPSVGFilterBase
{
    DECLARE_DYNAMIC(CKVXPSVGFilterLighting)

public:
    CKVXPSVGFilterLighting() = default;
    // Reads surfaceScale, lighting-color and the first child that is a light source.
    CKVXPSVGFilterLighting(CKVXPSVGBase* pParent, const CKVXPXmlElement& element);
    ~CKVXPSVGFilterLighting() override;

    BOOL IsEqual(const CKVXPSVGBase& other) const override;
    void CopyFrom(const CKVXPSVGBase& other) override;

    // TRUE when a light exists and the primitive rectangle is not empty.
    BOOL CanLight(const CKVXPRect& rectPrimitive) const { return m_pLight != NULL && !rectPrimitive.IsRectEmpty(); }

    CKVXPLightSource* m_pLight = NULL;
    double m_dblSurfaceScale = 1.0;
    CKVXPColor m_colorLighting{1.0, 1.0, 1.0, 1.0};

protected:
    // A light source for a feDistantLight, fePointLight or feSpotLight element; NULL for others.
    CKVXPLightSource* CreateLight(const CKVXPXmlElement& element);
};

class CKVXPSVGFilterDiffuseLighting : public CKVXPSVGFilterLighting
{
    DECLARE_DYNCREATE(CKVXPSVGFilterDiffuseLighting)

public:
    CKVXPSVGFilterDiffuseLighting() = default;
    CKVXPSVGFilterDiffuseLighting(CKVXPSVGBase* pParent, const CKVXPXmlElement& element);

    BOOL IsEqual(const CKVXPSVGBase& other) const override;
    void CopyFrom(const CKVXPSVGBase& other) override;
    CKVXPFilterEffect* CreateEffect(const CKVXPRect& region, const CKVXPPoint& offset) override;

    double m_dblDiffuseConstant = 1.0;
};

class CKVXPSVGFilterSpecularLighting : public CKVXPSVGFilterLighting
{
    DECLARE_DYNCREATE(CKVXPSVGFilterSpecularLighting)

public:
    CKVXPSVGFilterSpecularLighting() = default;
    CKVXPSVGFilterSpecularLighting(CKVXPSVGBase* pParent, const CKVXPXmlElement& element);

    BOOL IsEqual(const CKVXPSVGBase& other) const override;
    void CopyFrom(const CKVXPSVGBase& other) override;
    CKVXPFilterEffect* CreateEffect(const CKVXPRect& region, const CKVXPPoint& offset) override;

    double m_dblSpecularConstant = 1.0;
    double m_dblSpecularExponent = 1.0;
};

// The common base of the linear and radial gradients: the paint that elements referring to a
// gradient draw with.
#pragma once
#include "mfc/mfc.h"

#include "svg/SVGBase.h"

class CKVXPSVGGradient : public CKVXPSVGBase
{
    DECLARE_DYNAMIC(CKVXPSVGGradient)

public:
    CKVXPSVGGradient() = default;
    CKVXPSVGGradient(CKVXPSVGBase* pParent, const CKVXPXmlElement& element) : CKVXPSVGBase(pParent, element) {}

    // Gradients are drawn only through the elements that refer to them.
    BOOL Draw(CKVXPGraphicsManager* /*pGM*/) override { return TRUE; }
    CKVXPRect* GetBoundingRect(CKVXPRect* pOut) override;
    BOOL IsEqual(const CKVXPSVGBase& other) const override;
    void CopyFrom(const CKVXPSVGBase& other) override;

    CKVXPSVGPaint m_paintGradient;
};

// A circle or ellipse element: the centre is the position point.
#pragma once
#include "mfc/mfc.h"

#include "svg/SVGBase.h"

class CKVXPSVGEllipse : public CKVXPSVGBase
{
    DECLARE_DYNCREATE(CKVXPSVGEllipse)

public:
    CKVXPSVGEllipse() = default;
    // A circle's r stands for both radii; without it rx and ry are read.
    CKVXPSVGEllipse(CKVXPSVGBase* pParent, const CKVXPXmlElement& element);

    BOOL Draw(CKVXPGraphicsManager* pGM) override;
    CKVXPRect* GetBoundingRect(CKVXPRect* pOut) override;
    BOOL IsEqual(const CKVXPSVGBase& other) const override;
    void CopyFrom(const CKVXPSVGBase& other) override;
    CKVXPGeometry* CreateGeometry() override;

    CKVXPEllipse GetEllipse() const { return CKVXPEllipse(m_ptPosition, m_dblRadiusX, m_dblRadiusY); }

    double m_dblRadiusX = 0.0;
    double m_dblRadiusY = 0.0;
};

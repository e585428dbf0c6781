// A rect element, with rounded corners when either radius is set.
#pragma once
#include "mfc/mfc.h"

#include "svg/SVGBase.h"

class CKVXPSVGRect : public CKVXPSVGBase
{
    DECLARE_DYNCREATE(CKVXPSVGRect)

public:
    CKVXPSVGRect() { m_strTagName = _T("rect"); }
    CKVXPSVGRect(CKVXPSVGBase* pParent, const CKVXPXmlElement& element);

    BOOL Draw(CKVXPGraphicsManager* pGM) override;
    CKVXPRect* GetBoundingRect(CKVXPRect* pOut) override;
    BOOL IsEqual(const CKVXPSVGBase& other) const override;
    void CopyFrom(const CKVXPSVGBase& other) override;
    CKVXPGeometry* CreateGeometry() override;

    CKVXPRect GetRect() const { return CKVXPRect(m_ptPosition.x, m_ptPosition.y, m_ptPosition.x + m_dblWidth, m_ptPosition.y + m_dblHeight); }
    BOOL IsRounded() const { return m_dblRadiusX != 0.0 || m_dblRadiusY != 0.0; }

    double m_dblWidth = 0.0;
    double m_dblHeight = 0.0;
    // Never negative; one given alone stands for both.
    double m_dblRadiusX = 0.0;
    double m_dblRadiusY = 0.0;
};

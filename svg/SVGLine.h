// A line element: the first point is the position point.
#pragma once
#include "mfc/mfc.h"

#include "svg/SVGBase.h"

class CKVXPSVGLine : public CKVXPSVGBase
{
    DECLARE_DYNCREATE(CKVXPSVGLine)

public:
    CKVXPSVGLine() { m_strTagName = _T("line"); }
    CKVXPSVGLine(CKVXPSVGBase* pParent, const CKVXPXmlElement& element);

    // Lines are snapped to pixels only while the manager draws unscaled.
    BOOL Draw(CKVXPGraphicsManager* pGM) override;
    // The two points as given, not ordered by size.
    CKVXPRect* GetBoundingRect(CKVXPRect* pOut) override;
    BOOL IsEqual(const CKVXPSVGBase& other) const override;
    void CopyFrom(const CKVXPSVGBase& other) override;

    CKVXPPoint m_ptSecond;
};

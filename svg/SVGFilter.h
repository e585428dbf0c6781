// A filter element: the filter primitives that the drawing of an element referring to it applies.
#pragma once
#include "mfc/mfc.h"

#include "svg/SVGGroup.h"

class CKVXPSVGFilter : public CKVXPSVGGroup
{
    DECLARE_DYNCREATE(CKVXPSVGFilter)

public:
    CKVXPSVGFilter() { m_bDefinitionsOnly = TRUE; }
    // Its own region and units attributes play no part: the region is the filtered element's.
    CKVXPSVGFilter(CKVXPSVGBase* pParent, const CKVXPXmlElement& element) : CKVXPSVGGroup(pParent, element, TRUE) {}
    ~CKVXPSVGFilter() override = default;
};

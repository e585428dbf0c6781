// A rect element.
#pragma once
#include "mfc/mfc.h"

#include "svg/SVGBase.h"

class CKVXPSVGRect : public CKVXPSVGBase
{
    DECLARE_DYNCREATE(CKVXPSVGRect)

public:
    CKVXPSVGRect() { m_strTagName = _T("rect"); }
    CKVXPSVGRect(CKVXPSVGBase* pParent, const CKVXPXmlElement& element);

    // Fills and strokes in the resolved paint order, inside the element's transforms.
    BOOL Draw(CKVXPGraphicsManager* pGM) override;
    CKVXPRect* GetBoundingRect(CKVXPRect* pOut) override;
    BOOL IsEqual(const CKVXPSVGBase& other) const override;
    void CopyFrom(const CKVXPSVGBase& other) override;

    CKVXPRect m_rect;
};

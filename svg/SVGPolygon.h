// A polygon or polyline element. A polyline is filled as if closed; only its outline stays open.
#pragma once
#include "mfc/mfc.h"

#include "graphics/PolygonGeometry.h"
#include "svg/SVGBase.h"

class CKVXPSVGPolygon : public CKVXPSVGBase
{
    DECLARE_DYNCREATE(CKVXPSVGPolygon)

public:
    CKVXPSVGPolygon() = default;
    // bClosed: polygon; otherwise polyline. A lone last number of the points is ignored.
    CKVXPSVGPolygon(CKVXPSVGBase* pParent, const CKVXPXmlElement& element, BOOL bClosed);

    BOOL Draw(CKVXPGraphicsManager* pGM) override;
    // Measured once from the points themselves (an open outline too), then kept.
    CKVXPRect* GetBoundingRect(CKVXPRect* pOut) override;
    BOOL IsEqual(const CKVXPSVGBase& other) const override;
    void CopyFrom(const CKVXPSVGBase& other) override;
    // A group that refers to the element's own geometry, which must outlive it.
    CKVXPGeometry* CreateGeometry() override;
    CKVXPGeometry* GetGeometry() override { return &m_geometry; }

    CKVXPPolygonGeometry m_geometry;
    // All four values 0: not measured yet.
    CKVXPRect m_rectBoundsCache;

protected:
    // The geometry takes the element's fill rule, dropping its native object when that changes.
    void UpdateFillMode();
};

// A marker: content drawn at the start and end vertices of the shapes that refer to it.
#pragma once
#include "mfc/mfc.h"

#include "svg/SVGViewBox.h"

class CKVXPSVGMarker : public CKVXPSVGViewBox
{
    DECLARE_DYNCREATE(CKVXPSVGMarker)

public:
    CKVXPSVGMarker() { m_strTagName = _T("marker"); }
    CKVXPSVGMarker(CKVXPSVGBase* pParent, const CKVXPXmlElement& element);

    // Markers are drawn only through DrawAt.
    BOOL Draw(CKVXPGraphicsManager* /*pGM*/) override { return TRUE; }
    BOOL IsEqual(const CKVXPSVGBase& other) const override;
    void CopyFrom(const CKVXPSVGBase& other) override;

    // Draws the content with its reference point (the position) at ptPos, turned by the angle in
    // degrees; the marker's own transforms are as before afterwards. A marker met again while its
    // content is drawn (content that uses the same marker, or two markers that use each other) is
    // not drawn again.
    void DrawAt(CKVXPGraphicsManager* pGM, const CKVXPPoint& ptPos, double dblAngle);

    double m_dblMarkerWidth = 0.0;
    double m_dblMarkerHeight = 0.0;

protected:
    BOOL m_bDrawing = FALSE;
};

#include "svg/SVGPolygon.h"

#include "graphics/GeometryGroup.h"
#include "graphics/GraphicsManager.h"

IMPLEMENT_DYNCREATE(CKVXPSVGPolygon, CKVXPSVGBase)

CKVXPSVGPolygon::CKVXPSVGPolygon(CKVXPSVGBase* pParent, const CKVXPXmlElement& element, BOOL bClosed)
    : CKVXPSVGBase(pParent, element, element.GetTagName())
{
    CKVXPPointsArray arrPoints;
    const CString strPoints = element.GetAttributeText(L"points");
    if (!strPoints.IsEmpty())
    {
        CStringArray arrTokens;
        TokenizeNumbers(strPoints, arrTokens, _T(","));
        int nIndex = 0;
        CKVXPPoint pt;
        while (ReadPoint(arrTokens, nIndex, pt, FALSE))
            arrPoints.Add(pt);
    }
    m_geometry.SetPoints(arrPoints, bClosed, FALSE);
    const INT_PTR nCount = arrPoints.GetSize();
    if (nCount < 2)
        return;
    if (!m_strMarkerStartRef.IsEmpty())
    {
        m_ptMarkerStart = arrPoints[0];
        m_dblMarkerStartAngle = SegmentAngle(arrPoints[1].x - arrPoints[0].x, arrPoints[1].y - arrPoints[0].y) * DegreesPerRadian;
    }
    if (!m_strMarkerEndRef.IsEmpty())
    {
        const CKVXPPoint& ptLast = arrPoints[nCount - 1];
        const CKVXPPoint& ptBefore = arrPoints[nCount - 2];
        m_ptMarkerEnd = ptLast;
        m_dblMarkerEndAngle = SegmentAngle(ptLast.x - ptBefore.x, ptLast.y - ptBefore.y) * DegreesPerRadian;
    }
}

void CKVXPSVGPolygon::UpdateFillMode()
{
    const BOOL bWinding = IsNonZeroFillRule();
    if (m_geometry.m_bWindingFill == bWinding)
        return;
    m_geometry.Destroy();
    m_geometry.m_bWindingFill = bWinding;
}

BOOL CKVXPSVGPolygon::Draw(CKVXPGraphicsManager* pGM)
{
    if (!m_bVisible)
        return TRUE;
    UpdateFillMode();
    PaintShape(
        pGM, [&](const CKVXPBrush& brush) { pGM->FillGeometry(m_geometry, brush); },
        [&](const CKVXPBrush& brush, double dblWidth, const CKVXPStrokeStyle* pStyle) {
            pGM->DrawGeometry(m_geometry, brush, dblWidth, pStyle);
        },
        TRUE);
    return TRUE;
}

CKVXPRect* CKVXPSVGPolygon::GetBoundingRect(CKVXPRect* pOut)
{
    const CKVXPRect& rect = m_rectBoundsCache;
    if (rect.left == 0.0 && rect.top == 0.0 && rect.right == 0.0 && rect.bottom == 0.0)
        m_rectBoundsCache = m_geometry.GetPoints().GetBoundsRect();
    *pOut = m_rectBoundsCache;
    return pOut;
}

BOOL CKVXPSVGPolygon::IsEqual(const CKVXPSVGBase& other) const
{
    const CKVXPSVGPolygon* pOther = DYNAMIC_DOWNCAST(CKVXPSVGPolygon, const_cast<CKVXPSVGBase*>(&other));
    return pOther != NULL && CKVXPSVGBase::IsEqual(other) && m_geometry.IsEqual(pOther->m_geometry) &&
           m_rectBoundsCache == pOther->m_rectBoundsCache;
}

void CKVXPSVGPolygon::CopyFrom(const CKVXPSVGBase& other)
{
    CKVXPSVGBase::CopyFrom(other);
    const CKVXPSVGPolygon* pOther = DYNAMIC_DOWNCAST(CKVXPSVGPolygon, const_cast<CKVXPSVGBase*>(&other));
    if (pOther == NULL)
        return;
    m_geometry.SetPoints(pOther->m_geometry.GetPoints(), pOther->m_geometry.IsClosed(), pOther->m_geometry.IsCurved());
    m_rectBoundsCache = pOther->m_rectBoundsCache;
}

CKVXPGeometry* CKVXPSVGPolygon::CreateGeometry()
{
    UpdateFillMode();
    CKVXPGeometryGroup* pGroup = new CKVXPGeometryGroup;
    pGroup->AddGeometry(&m_geometry);
    pGroup->m_bWindingFill = m_geometry.m_bWindingFill;
    return pGroup;
}

#include "svg/SVGMarker.h"

#include "graphics/GraphicsManager.h"

IMPLEMENT_DYNCREATE(CKVXPSVGMarker, CKVXPSVGViewBox)

CKVXPSVGMarker::CKVXPSVGMarker(CKVXPSVGBase* pParent, const CKVXPXmlElement& element) : CKVXPSVGViewBox(pParent, element)
{
    m_ptPosition.x = ReadCoordinate(element, L"refX", 1, FALSE, 0.0);
    m_ptPosition.y = ReadCoordinate(element, L"refY", 0, FALSE, 0.0);
    m_dblMarkerWidth = ReadCoordinate(element, L"markerWidth", 1, TRUE, 0.0);
    m_dblMarkerHeight = ReadCoordinate(element, L"markerHeight", 0, TRUE, 0.0);
}

BOOL CKVXPSVGMarker::IsEqual(const CKVXPSVGBase& other) const
{
    const CKVXPSVGMarker* pOther = DYNAMIC_DOWNCAST(CKVXPSVGMarker, const_cast<CKVXPSVGBase*>(&other));
    return pOther != NULL && CKVXPSVGBase::IsEqual(other) && m_dblMarkerWidth == pOther->m_dblMarkerWidth &&
           m_dblMarkerHeight == pOther->m_dblMarkerHeight;
}

void CKVXPSVGMarker::CopyFrom(const CKVXPSVGBase& other)
{
    CKVXPSVGViewBox::CopyFrom(other);
    const CKVXPSVGMarker* pOther = DYNAMIC_DOWNCAST(CKVXPSVGMarker, const_cast<CKVXPSVGBase*>(&other));
    if (pOther == NULL)
        return;
    m_dblMarkerWidth = pOther->m_dblMarkerWidth;
    m_dblMarkerHeight = pOther->m_dblMarkerHeight;
}

void CKVXPSVGMarker::DrawAt(CKVXPGraphicsManager* pGM, const CKVXPPoint& ptPos, double dblAngle)
{
    if (m_bDrawing)
        return;
    struct CDrawingFlag
    {
        BOOL& bDrawing;
        ~CDrawingFlag() { bDrawing = FALSE; }
    } drawing{m_bDrawing};
    m_bDrawing = TRUE;

    const INT_PTR nOwnTransforms = m_arrTransforms.GetSize();
    CKVXPTransform entry;
    entry.SetTranslate(ptPos.x - m_ptPosition.x, ptPos.y - m_ptPosition.y);
    m_arrTransforms.Add(entry);
    entry.SetRotate(dblAngle);
    entry.m_ptCenter = CKVXPPoint(-DBL_MAX, -DBL_MAX, 0.0);
    m_arrTransforms.Add(entry);
    entry.SetTranslate(-m_dblMarkerWidth, -m_dblMarkerHeight);
    m_arrTransforms.Add(entry);

    // The list is restored even when drawing throws, so that every draw starts from the same place.
    struct CRestoreTransforms
    {
        CKVXPTransformArray& arr;
        INT_PTR nSize;
        ~CRestoreTransforms() { arr.SetSize(nSize); }
    } restore{m_arrTransforms, nOwnTransforms};

    const int nPushed = PushTransforms(pGM);
    struct CPopTransforms
    {
        CKVXPGraphicsManager* pGM;
        int nCount;
        ~CPopTransforms()
        {
            for (int i = 0; i < nCount; i++)
                pGM->PopTransform();
        }
    } pop{pGM, nPushed};
    DrawChildren(pGM);
}

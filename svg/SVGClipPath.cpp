#include "svg/SVGClipPath.h"

#include "graphics/GeometryGroup.h"

IMPLEMENT_DYNCREATE(CKVXPSVGClipPath, CKVXPSVGGroup)

CKVXPSVGClipPath::CKVXPSVGClipPath(CKVXPSVGBase* pParent, const CKVXPXmlElement& element)
    : CKVXPSVGGroup(pParent, element, FALSE), m_bUserSpaceUnits(element.GetAttributeText(L"clipPathUnits") != _T("objectBoundingBox"))
{
}

CKVXPSVGClipPath::~CKVXPSVGClipPath()
{
    ClearGeometryCache();
}

void CKVXPSVGClipPath::ClearGeometryCache()
{
    for (INT_PTR i = 0; i < m_arrGeometryCache.GetSize(); i++)
        delete m_arrGeometryCache[i];
    m_arrGeometryCache.RemoveAll();
}

void CKVXPSVGClipPath::CopyFrom(const CKVXPSVGBase& other)
{
    CKVXPSVGGroup::CopyFrom(other);
    ClearGeometryCache();
    // A copy that forgot its units would clip to the outline instead of its bounds.
    if (const CKVXPSVGClipPath* pOther = DYNAMIC_DOWNCAST(CKVXPSVGClipPath, const_cast<CKVXPSVGBase*>(&other)))
        m_bUserSpaceUnits = pOther->m_bUserSpaceUnits;
}

CKVXPGeometry* CKVXPSVGClipPath::CreateGeometry()
{
    if (m_arrGeometryCache.IsEmpty())
    {
        ForEachChild([this](CKVXPSVGBase& child) {
            if (CKVXPGeometry* pGeometry = child.CreateGeometry())
                m_arrGeometryCache.Add(pGeometry);
        });
    }
    if (m_arrGeometryCache.IsEmpty())
        return NULL;
    CKVXPGeometryGroup* pGroup = new CKVXPGeometryGroup;
    for (INT_PTR i = 0; i < m_arrGeometryCache.GetSize(); i++)
        pGroup->AddGeometry(m_arrGeometryCache[i]);
    return pGroup;
}

BOOL CKVXPSVGClipPath::HasTransform() const
{
    if (CKVXPSVGGroup::HasTransform())
        return TRUE;
    for (INT_PTR i = 0; i < m_arrChildren.GetSize(); i++)
    {
        if (m_arrChildren[i]->HasTransform())
            return TRUE;
    }
    return FALSE;
}

int CKVXPSVGClipPath::PushTransforms(CKVXPGraphicsManager* pGM)
{
    int nCount = m_arrTransforms.GetSize() > 0 ? CKVXPSVGGroup::PushTransforms(pGM) : 0;
    ForEachChild([&](CKVXPSVGBase& child) { nCount += child.PushTransforms(pGM); });
    return nCount;
}

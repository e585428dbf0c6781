// A clip path: the outline of its children clips the elements that refer to it.
#pragma once
#include "mfc/mfc.h"

#include "svg/SVGGroup.h"

class CKVXPSVGClipPath : public CKVXPSVGGroup
{
    DECLARE_DYNCREATE(CKVXPSVGClipPath)

public:
    CKVXPSVGClipPath() = default;
    CKVXPSVGClipPath(CKVXPSVGBase* pParent, const CKVXPXmlElement& element);
    ~CKVXPSVGClipPath() override;

    // Clip paths are used only through the elements that refer to them.
    BOOL Draw(CKVXPGraphicsManager* /*pGM*/) override { return TRUE; }
    void CopyFrom(const CKVXPSVGBase& other) override;
    // A new geometry group over the children's outlines, made once and kept; the group does not own
    // them. NULL when no child has an outline.
    CKVXPGeometry* CreateGeometry() override;
    BOOL HasTransform() const override;
    // Its own transforms, then each child's, so that all are in force together.
    int PushTransforms(CKVXPGraphicsManager* pGM) override;

    void ClearGeometryCache();

    CArray<CKVXPGeometry*, CKVXPGeometry*> m_arrGeometryCache;
    // FALSE for clipPathUnits objectBoundingBox: the clip is then the outline's bounding rectangle.
    BOOL m_bUserSpaceUnits = TRUE;
};

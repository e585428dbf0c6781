#include "mfc/mfc.h"

#include "graphics/ShapeStarGeometry.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CKVXPShapeStarGeometry, CKVXPShapePolygonGeometry)

CKVXPShapeStarGeometry::~CKVXPShapeStarGeometry()
{
    Reset();
}

void CKVXPShapeStarGeometry::Reset()
{
    CKVXPShapePolygonGeometry::Reset();
    m_dblDepth = 50.0;
    SetStar(1, -50.0, 0.0);
}

void CKVXPShapeStarGeometry::SetDepth(double dblDepth)
{
    dblDepth = std::clamp(dblDepth, 1.0, 99.0);
    if (m_dblDepth == dblDepth)
        return;
    m_dblDepth = dblDepth;
    ResetNativeHandle();
}

BOOL CKVXPShapeStarGeometry::BuildShape()
{
    SetStar(1, -m_dblDepth, 0.0);
    return CKVXPShapePolygonGeometry::BuildShape();
}

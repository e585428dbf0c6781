// A path element: its data read into one figure per sub-path, drawn as one geometry group.
#pragma once
#include "mfc/mfc.h"

#include "graphics/ComplexGeometry.h"
#include "graphics/GeometryGroup.h"
#include "svg/SVGBase.h"

class CKVXPSVGPath : public CKVXPSVGBase
{
    DECLARE_DYNCREATE(CKVXPSVGPath)

public:
    CKVXPSVGPath() { m_strTagName = _T("path"); }
    CKVXPSVGPath(CKVXPSVGBase* pParent, const CKVXPXmlElement& element);
    ~CKVXPSVGPath() override;

    // Reads path data into figures, replacing them; what cannot be read is reported in pErrors (when
    // given) and skipped. FALSE for empty data.
    static BOOL AFXAPI ReadPathAttribute(const CKVXPXmlElement& element, const CString& strAttribute,
                                         CArray<CKVXPComplexGeometry*, CKVXPComplexGeometry*>& arrFigures, CStringArray* pErrors,
                                         CKVXPSVGBase* pMarkerOwner = NULL);

    void RemoveAll();
    // FALSE, drawing nothing, for a path without figures.
    BOOL Draw(CKVXPGraphicsManager* pGM) override;
    CKVXPRect* GetBoundingRect(CKVXPRect* pOut) override;
    BOOL IsEqual(const CKVXPSVGBase& other) const override;
    void CopyFrom(const CKVXPSVGBase& other) override;
    // A group referring to every figure, owned by the caller; NULL without figures.
    CKVXPGeometry* CreateGeometry() override;
    // The path's own group, made on first use.
    CKVXPGeometry* GetGeometry() override;

    CArray<CKVXPComplexGeometry*, CKVXPComplexGeometry*> m_arrFigures;
    // All four values 0: not measured yet.
    CKVXPRect m_rectBoundsCache;

protected:
    CKVXPGeometryGroup* m_pGeometry = NULL;
};

#include "svg/SVGBase.h"

#include "svg/SVGGroup.h"
#include "svg/SVGViewBox.h"

IMPLEMENT_DYNAMIC(CKVXPSVGBase, CObject)

void CKVXPSVGPaint::CopyFlagsFrom(const CKVXPSVGPaint& src)
{
    m_strReference = src.m_strReference;
    m_bNone = src.m_bNone;
    m_bCurrentColor = src.m_bCurrentColor;
}

void CKVXPSVGPaint::CopyPaintFrom(const CKVXPSVGPaint& src)
{
    CopyFrom(src, FALSE, FALSE);
    CopyFlagsFrom(src);
}

BOOL CKVXPSVGPaint::IsEqualPaint(const CKVXPSVGPaint& other) const
{
    return CKVXPBrush::IsEqual(other) && m_strReference == other.m_strReference && m_bNone == other.m_bNone &&
           m_bCurrentColor == other.m_bCurrentColor;
}

void CKVXPSVGStrokeStyle::CopyFlagsFrom(const CKVXPSVGStrokeStyle& src)
{
    m_bDashOffsetUnset = src.m_bDashOffsetUnset;
    m_bMiterLimitUnset = src.m_bMiterLimitUnset;
    m_bLineJoinUnset = src.m_bLineJoinUnset;
    m_bLineCapUnset = src.m_bLineCapUnset;
}

BOOL CKVXPSVGStrokeStyle::IsEqual(const CKVXPSVGStrokeStyle& other) const
{
    return CKVXPStrokeStyle::IsEqual(other) && m_bDashOffsetUnset == other.m_bDashOffsetUnset &&
           m_bMiterLimitUnset == other.m_bMiterLimitUnset && m_bLineJoinUnset == other.m_bLineJoinUnset &&
           m_bLineCapUnset == other.m_bLineCapUnset;
}

CKVXPSVGBase::CKVXPSVGBase()
{
    ResetAttributes();
}

CKVXPSVGBase::CKVXPSVGBase(CKVXPSVGBase* pParent, const CKVXPXmlElement& element, LPCTSTR lpszTagName)
{
    ResetAttributes();
    m_pParent = pParent;
    if (lpszTagName != NULL)
        m_strTagName = lpszTagName;
    ReadAttributes(element, FALSE);
}

void CKVXPSVGBase::ResetAttributes()
{
    m_dblOpacity = -1.0;
    m_dblStrokeOpacity = -1.0;
    m_dblFillOpacity = -1.0;
    m_dblStrokeWidth = -1.0;
    m_dblBaselineShift = 0.0;
    m_pParent = NULL;
    m_bVisible = TRUE;
    m_bOwnTextFormat = FALSE;
    m_dblMarkerStartAngle = 0.0;
    m_dblMarkerEndAngle = 0.0;
    m_bRotationCenterMarker = TRUE;
}

CStringArray* CKVXPSVGBase::GetErrorList()
{
    return m_pParent != NULL ? m_pParent->GetErrorList() : NULL;
}

BOOL CKVXPSVGBase::IsMaskPass() const
{
    return m_pParent != NULL && m_pParent->IsMaskPass();
}

CKVXPRect* CKVXPSVGBase::GetViewBox(CKVXPRect* pOut)
{
    pOut->SetRectEmpty();
    return pOut;
}

BOOL CKVXPSVGBase::ResolvePercentage(double& dblValue, int nAxis, BOOL bNoOffset)
{
    return m_pParent != NULL && m_pParent->ResolvePercentage(dblValue, nAxis, bNoOffset);
}

CKVXPSVGBase* CKVXPSVGBase::GetRoot()
{
    CKVXPSVGBase* pElement = this;
    while (pElement->m_pParent != NULL)
        pElement = pElement->m_pParent;
    return pElement;
}

CKVXPSVGBase* CKVXPSVGBase::FindById(const CString& strId, BOOL /*bRestricted*/)
{
    return !strId.IsEmpty() && strId == m_strId ? this : NULL;
}

void AFXAPI CKVXPSVGBase::ForEachChildElement(const CKVXPXmlElement& element, const std::function<void(const CKVXPXmlElement& child)>& visit)
{
    const CKVXPXmlNodeList children = element.GetChildNodes();
    for (long i = 0; i < children.GetLength(); i++)
    {
        const CKVXPXmlNode node = children.GetItem(i);
        if (node.GetNodeType() == NODE_ELEMENT)
            visit(CKVXPXmlElement(node));
    }
}

CKVXPSVGBase* CKVXPSVGBase::CreateCopy(CKVXPSVGBase* pParent) const
{
    CRuntimeClass* pClass = GetRuntimeClass();
    if (pClass == RUNTIME_CLASS(CKVXPSVGSymbol))
        pClass = RUNTIME_CLASS(CKVXPSVGViewBox);
    CObject* pObject = pClass->CreateObject();
    if (pObject == NULL)
        return NULL;
    CKVXPSVGBase* pCopy = DYNAMIC_DOWNCAST(CKVXPSVGBase, pObject);
    if (pCopy == NULL)
    {
        delete pObject;
        return NULL;
    }
    pCopy->m_pParent = pParent;
    pCopy->CopyFrom(*this);
    pCopy->m_pParent = pParent;
    return pCopy;
}

BOOL CKVXPSVGBase::IsInIdFilter()
{
    const CKVXPSVG* pRoot = DYNAMIC_DOWNCAST(CKVXPSVG, GetRoot());
    if (pRoot == NULL || pRoot->m_lstIdFilter.IsEmpty())
        return TRUE;
    for (const CKVXPSVGBase* pElement = this; pElement != NULL; pElement = pElement->m_pParent)
    {
        if (!pElement->m_strId.IsEmpty() && pRoot->m_lstIdFilter.Find(pElement->m_strId) != NULL)
            return TRUE;
    }
    return FALSE;
}

void CKVXPSVGBase::ApplyDefaultFill()
{
    for (const CKVXPSVGBase* pElement = this; pElement != NULL; pElement = pElement->m_pParent)
    {
        const CKVXPSVGPaint& paint = pElement->m_paintFill;
        if (!paint.IsUnset() || paint.m_bNone || paint.m_bCurrentColor)
            return;
    }
    const CKVXPSVG* pRoot = DYNAMIC_DOWNCAST(CKVXPSVG, GetRoot());
    if (pRoot != NULL)
        m_paintFill.SetColor(pRoot->m_colorDefaultFill, 1.0);
}

template <typename TOperation>
void CKVXPSVGBase::ApplyColorOperation(TOperation operation)
{
    if (!IsInIdFilter())
        return;
    operation(m_paintStroke);
    ApplyDefaultFill();
    operation(m_paintFill);
    operation(m_paintColor);
}

namespace
{

// The mask an element refers to takes part in every colour operation the element gets.
template <typename TMaskOperation>
void ForReferencedMask(CKVXPSVGBase& element, TMaskOperation operation)
{
    if (element.m_strMaskRef.IsEmpty() || !element.IsInIdFilter())
        return;
    CKVXPSVGMask* pMask = DYNAMIC_DOWNCAST(CKVXPSVGMask, element.GetRoot()->FindById(element.m_strMaskRef, FALSE));
    if (pMask != NULL && pMask != &element)
        operation(*pMask);
}

} // namespace

void CKVXPSVGBase::Recolor(COLORREF clrSource, COLORREF clrTarget, BOOL bKeepLightness)
{
    ApplyColorOperation([&](CKVXPBrush& brush) { brush.ShiftHls(clrSource, clrTarget, bKeepLightness); });
    ForReferencedMask(*this, [&](CKVXPSVGMask& mask) { mask.Recolor(clrSource, clrTarget, bKeepLightness); });
}

void CKVXPSVGBase::ReplaceColor(COLORREF clrFrom, COLORREF clrTo)
{
    ApplyColorOperation([&](CKVXPBrush& brush) { brush.ReplaceColor(clrFrom, clrTo); });
    ForReferencedMask(*this, [&](CKVXPSVGMask& mask) { mask.ReplaceColor(clrFrom, clrTo); });
}

void CKVXPSVGBase::InvertColors()
{
    ApplyColorOperation([](CKVXPBrush& brush) { brush.Invert(); });
    ForReferencedMask(*this, [](CKVXPSVGMask& mask) { mask.InvertColors(); });
}

void CKVXPSVGBase::InvertLightness()
{
    ApplyColorOperation([](CKVXPBrush& brush) { brush.InvertLightness(); });
    ForReferencedMask(*this, [](CKVXPSVGMask& mask) { mask.InvertLightness(); });
}

void CKVXPSVGBase::ConvertToGrayscale(double dblFactor)
{
    ApplyColorOperation([&](CKVXPBrush& brush) { brush.MakeGray(dblFactor); });
    ForReferencedMask(*this, [&](CKVXPSVGMask& mask) { mask.ConvertToGrayscale(dblFactor); });
}

void CKVXPSVGBase::MakeLighter(double dblRatio)
{
    ApplyColorOperation([&](CKVXPBrush& brush) { brush.MakeLighter(dblRatio); });
    ForReferencedMask(*this, [&](CKVXPSVGMask& mask) { mask.MakeLighter(dblRatio); });
}

void CKVXPSVGBase::MakeDarker(double dblRatio)
{
    ApplyColorOperation([&](CKVXPBrush& brush) { brush.MakeDarker(dblRatio); });
    ForReferencedMask(*this, [&](CKVXPSVGMask& mask) { mask.MakeDarker(dblRatio); });
}

void CKVXPSVGBase::MakeMonochrome()
{
    if (IsInIdFilter())
    {
        ApplyDefaultFill();
        for (CKVXPSVGPaint* pPaint : {&m_paintFill, &m_paintStroke, &m_paintColor})
            pPaint->MakeBlackOrWhite();
    }
    ForReferencedMask(*this, [](CKVXPSVGMask& mask) { mask.MakeMonochrome(); });
}

void CKVXPSVGBase::MultiplyOpacity(double dblFactor)
{
    ApplyColorOperation([&](CKVXPBrush& brush) { brush.MultiplyOpacity(dblFactor); });
    ForReferencedMask(*this, [&](CKVXPSVGMask& mask) { mask.MultiplyOpacity(dblFactor); });
}

namespace
{

BOOL AreSVGTransformsEqual(const CKVXPTransformArray& arr1, const CKVXPTransformArray& arr2)
{
    if (arr1.GetSize() != arr2.GetSize())
        return FALSE;
    for (INT_PTR i = 0; i < arr1.GetSize(); i++)
    {
        const CKVXPTransform& t1 = arr1[i];
        const CKVXPTransform& t2 = arr2[i];
        if (t1.m_Matrix.GetSize() != t2.m_Matrix.GetSize() || !(t1.m_ptCenter == t2.m_ptCenter) ||
            t1.m_bRelativeOffset != t2.m_bRelativeOffset)
            return FALSE;
        if (t1.m_Matrix.GetSize() > 0 &&
            memcmp(t1.m_Matrix.GetData(), t2.m_Matrix.GetData(), static_cast<size_t>(t1.m_Matrix.GetSize()) * sizeof(double)) != 0)
            return FALSE;
    }
    return TRUE;
}

} // namespace

BOOL CKVXPSVGBase::IsEqual(const CKVXPSVGBase& other) const
{
    return AreSVGTransformsEqual(m_arrTransforms, other.m_arrTransforms) && m_strId == other.m_strId &&
           m_strTagName == other.m_strTagName && m_dblOpacity == other.m_dblOpacity &&
           m_dblStrokeOpacity == other.m_dblStrokeOpacity && m_paintStroke.IsEqualPaint(other.m_paintStroke) &&
           m_paintStrokeEffective.IsEqualPaint(other.m_paintStrokeEffective) && m_dblStrokeWidth == other.m_dblStrokeWidth &&
           m_strokeStyle.IsEqual(other.m_strokeStyle) && m_dblFillOpacity == other.m_dblFillOpacity &&
           m_paintFill.IsEqualPaint(other.m_paintFill) && m_paintColor.IsEqualPaint(other.m_paintColor) &&
           m_strFillRule == other.m_strFillRule && m_paintFillEffective.IsEqualPaint(other.m_paintFillEffective) &&
           m_ptPosition == other.m_ptPosition && m_textFormat.IsEqual(other.m_textFormat) &&
           m_bOwnTextFormat == other.m_bOwnTextFormat && m_bVisible == other.m_bVisible && m_strClipPathRef == other.m_strClipPathRef &&
           m_strMaskRef == other.m_strMaskRef && m_strFilterRef == other.m_strFilterRef &&
           m_strMarkerStartRef == other.m_strMarkerStartRef && m_strMarkerEndRef == other.m_strMarkerEndRef &&
           m_ptMarkerStart == other.m_ptMarkerStart && m_dblMarkerStartAngle == other.m_dblMarkerStartAngle &&
           m_ptMarkerEnd == other.m_ptMarkerEnd && m_dblMarkerEndAngle == other.m_dblMarkerEndAngle &&
           m_dblBaselineShift == other.m_dblBaselineShift && m_strClassSelector == other.m_strClassSelector &&
           m_strTitle == other.m_strTitle && m_strDescription == other.m_strDescription && m_strPaintOrder == other.m_strPaintOrder &&
           m_bRotationCenterMarker == other.m_bRotationCenterMarker && m_strStyleAttribute == other.m_strStyleAttribute;
}

void CKVXPSVGBase::CopyFrom(const CKVXPSVGBase& other)
{
    m_arrTransforms = other.m_arrTransforms;
    m_strId = other.m_strId;
    m_strTagName = other.m_strTagName;
    m_dblOpacity = other.m_dblOpacity;
    m_dblStrokeOpacity = other.m_dblStrokeOpacity;
    m_paintStroke.CopyPaintFrom(other.m_paintStroke);
    m_paintStrokeEffective.CopyPaintFrom(other.m_paintStrokeEffective);
    m_dblStrokeWidth = other.m_dblStrokeWidth;
    m_strokeStyle.CopyFrom(other.m_strokeStyle);
    m_dblFillOpacity = other.m_dblFillOpacity;
    m_paintFill.CopyPaintFrom(other.m_paintFill);
    m_paintColor.CopyPaintFrom(other.m_paintColor);
    m_strFillRule = other.m_strFillRule;
    m_paintFillEffective.CopyPaintFrom(other.m_paintFillEffective);
    m_ptPosition = other.m_ptPosition;
    m_textFormat.CopyFrom(other.m_textFormat);
    m_bOwnTextFormat = other.m_bOwnTextFormat;
    m_bVisible = other.m_bVisible;
    m_strClipPathRef = other.m_strClipPathRef;
    m_strMaskRef = other.m_strMaskRef;
    m_strFilterRef = other.m_strFilterRef;
    m_strMarkerStartRef = other.m_strMarkerStartRef;
    m_ptMarkerStart = other.m_ptMarkerStart;
    m_dblMarkerStartAngle = other.m_dblMarkerStartAngle;
    m_strMarkerEndRef = other.m_strMarkerEndRef;
    m_ptMarkerEnd = other.m_ptMarkerEnd;
    m_dblMarkerEndAngle = other.m_dblMarkerEndAngle;
    m_dblBaselineShift = other.m_dblBaselineShift;
    m_strClassSelector = other.m_strClassSelector;
    m_strTitle = other.m_strTitle;
    m_strDescription = other.m_strDescription;
    m_strPaintOrder = other.m_strPaintOrder;
    m_bRotationCenterMarker = other.m_bRotationCenterMarker;
    m_strStyleAttribute = other.m_strStyleAttribute;
}

#include "svg/SVGEllipse.h"

#include "graphics/GraphicsManager.h"

IMPLEMENT_DYNCREATE(CKVXPSVGEllipse, CKVXPSVGBase)

CKVXPSVGEllipse::CKVXPSVGEllipse(CKVXPSVGBase* pParent, const CKVXPXmlElement& element)
    : CKVXPSVGBase(pParent, element, element.GetTagName())
{
    m_ptPosition.x = ReadHorizontalLength(element, L"cx", 0.0);
    m_ptPosition.y = ReadVerticalLength(element, L"cy", 0.0);
    const double dblRadius = ReadCoordinate(element, L"r", 1, TRUE, 0.0);
    if (dblRadius != 0.0)
    {
        m_dblRadiusX = m_dblRadiusY = dblRadius;
        return;
    }
    m_dblRadiusX = ReadCoordinate(element, L"rx", 1, TRUE, 0.0);
    m_dblRadiusY = ReadCoordinate(element, L"ry", 0, TRUE, 0.0);
}

BOOL CKVXPSVGEllipse::Draw(CKVXPGraphicsManager* pGM)
{
    if (!m_bVisible)
        return TRUE;
    const CKVXPEllipse ellipse = GetEllipse();
    PaintShape(
        pGM, [&](const CKVXPBrush& brush) { pGM->FillEllipse(ellipse, brush); },
        [&](const CKVXPBrush& brush, double dblWidth, const CKVXPStrokeStyle* pStyle) { pGM->DrawEllipse(ellipse, brush, dblWidth, pStyle); },
        FALSE);
    return TRUE;
}

CKVXPRect* CKVXPSVGEllipse::GetBoundingRect(CKVXPRect* pOut)
{
    *pOut = CKVXPRect(m_ptPosition.x - m_dblRadiusX, m_ptPosition.y - m_dblRadiusY, m_ptPosition.x + m_dblRadiusX,
                      m_ptPosition.y + m_dblRadiusY);
    return pOut;
}

BOOL CKVXPSVGEllipse::IsEqual(const CKVXPSVGBase& other) const
{
    const CKVXPSVGEllipse* pOther = DYNAMIC_DOWNCAST(CKVXPSVGEllipse, const_cast<CKVXPSVGBase*>(&other));
    return pOther != NULL && CKVXPSVGBase::IsEqual(other) && m_dblRadiusX == pOther->m_dblRadiusX && m_dblRadiusY == pOther->m_dblRadiusY;
}

void CKVXPSVGEllipse::CopyFrom(const CKVXPSVGBase& other)
{
    CKVXPSVGBase::CopyFrom(other);
    const CKVXPSVGEllipse* pOther = DYNAMIC_DOWNCAST(CKVXPSVGEllipse, const_cast<CKVXPSVGBase*>(&other));
    if (pOther == NULL)
        return;
    m_dblRadiusX = pOther->m_dblRadiusX;
    m_dblRadiusY = pOther->m_dblRadiusY;
}

CKVXPGeometry* CKVXPSVGEllipse::CreateGeometry()
{
    return new CKVXPEllipseGeometry(GetEllipse());
}

#include "svg/SVGRect.h"

#include "graphics/GraphicsManager.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CKVXPSVGRect, CKVXPSVGBase)

CKVXPSVGRect::CKVXPSVGRect(CKVXPSVGBase* pParent, const CKVXPXmlElement& element) : CKVXPSVGBase(pParent, element, _T("rect"))
{
    m_ptPosition.x = ReadHorizontalLength(element, L"x", 0.0);
    m_ptPosition.y = ReadVerticalLength(element, L"y", 0.0);
    m_dblWidth = ReadCoordinate(element, L"width", 1, TRUE, 0.0);
    m_dblHeight = ReadCoordinate(element, L"height", 0, TRUE, 0.0);
    m_dblRadiusX = std::max(0.0, ReadNumberAttribute(element, L"rx", 0.0));
    m_dblRadiusY = std::max(0.0, ReadNumberAttribute(element, L"ry", 0.0));
    if (m_dblRadiusX > 0.0 && m_dblRadiusY == 0.0)
        m_dblRadiusY = m_dblRadiusX;
    else if (m_dblRadiusY > 0.0 && m_dblRadiusX == 0.0)
        m_dblRadiusX = m_dblRadiusY;
}

BOOL CKVXPSVGRect::Draw(CKVXPGraphicsManager* pGM)
{
    if (!m_bVisible)
        return TRUE;
    const CKVXPRoundedRect rounded(GetRect(), m_dblRadiusX, m_dblRadiusY);
    if (IsRounded())
    {
        PaintShape(
            pGM, [&](const CKVXPBrush& brush) { pGM->FillRoundedRectangle(rounded, brush); },
            [&](const CKVXPBrush& brush, double dblWidth, const CKVXPStrokeStyle* pStyle) {
                pGM->DrawRoundedRectangle(rounded, brush, dblWidth, pStyle);
            },
            FALSE);
    }
    else
    {
        PaintShape(
            pGM, [&](const CKVXPBrush& brush) { pGM->FillRectangle(rounded.rect, brush); },
            [&](const CKVXPBrush& brush, double dblWidth, const CKVXPStrokeStyle* pStyle) {
                pGM->DrawRectangle(rounded.rect, brush, dblWidth, pStyle);
            },
            FALSE);
    }
    return TRUE;
}

CKVXPRect* CKVXPSVGRect::GetBoundingRect(CKVXPRect* pOut)
{
    *pOut = GetRect();
    return pOut;
}

BOOL CKVXPSVGRect::IsEqual(const CKVXPSVGBase& other) const
{
    const CKVXPSVGRect* pOther = DYNAMIC_DOWNCAST(CKVXPSVGRect, const_cast<CKVXPSVGBase*>(&other));
    return pOther != NULL && CKVXPSVGBase::IsEqual(other) && m_dblWidth == pOther->m_dblWidth && m_dblHeight == pOther->m_dblHeight &&
           m_dblRadiusX == pOther->m_dblRadiusX && m_dblRadiusY == pOther->m_dblRadiusY;
}

void CKVXPSVGRect::CopyFrom(const CKVXPSVGBase& other)
{
    CKVXPSVGBase::CopyFrom(other);
    const CKVXPSVGRect* pOther = DYNAMIC_DOWNCAST(CKVXPSVGRect, const_cast<CKVXPSVGBase*>(&other));
    if (pOther == NULL)
        return;
    m_dblWidth = pOther->m_dblWidth;
    m_dblHeight = pOther->m_dblHeight;
    m_dblRadiusX = pOther->m_dblRadiusX;
    m_dblRadiusY = pOther->m_dblRadiusY;
}

CKVXPGeometry* CKVXPSVGRect::CreateGeometry()
{
    if (IsRounded())
        return new CKVXPRoundedRectangleGeometry(CKVXPRoundedRect(GetRect(), m_dblRadiusX, m_dblRadiusY));
    return new CKVXPRectangleGeometry(GetRect());
}

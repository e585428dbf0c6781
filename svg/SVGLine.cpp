#include "svg/SVGLine.h"

#include "graphics/GraphicsManager.h"

IMPLEMENT_DYNCREATE(CKVXPSVGLine, CKVXPSVGBase)

CKVXPSVGLine::CKVXPSVGLine(CKVXPSVGBase* pParent, const CKVXPXmlElement& element) : CKVXPSVGBase(pParent, element, _T("line"))
{
    m_ptPosition.x = ReadHorizontalLength(element, L"x1", 0.0);
    m_ptPosition.y = ReadVerticalLength(element, L"y1", 0.0);
    m_ptSecond = CKVXPPoint(ReadHorizontalLength(element, L"x2", 0.0), ReadVerticalLength(element, L"y2", 0.0));
    const double dblAngle = SegmentAngle(m_ptSecond.x - m_ptPosition.x, m_ptSecond.y - m_ptPosition.y) * DegreesPerRadian;
    if (!m_strMarkerStartRef.IsEmpty())
    {
        m_ptMarkerStart = m_ptPosition;
        m_dblMarkerStartAngle = dblAngle;
    }
    if (!m_strMarkerEndRef.IsEmpty())
    {
        m_ptMarkerEnd = m_ptSecond;
        m_dblMarkerEndAngle = dblAngle;
    }
}

namespace
{
// Turns pixel snapping of lines off while a scaled line is drawn, and back as it was afterwards.
class CKVXPSVGLineSnapScope
{
public:
    explicit CKVXPSVGLineSnapScope(const CKVXPGraphicsManager* pGM) : m_bSaved(CKVXPGraphicsManager::SnapLinesToPixels)
    {
        if (pGM->GetScaleX() != 1.0 || pGM->GetScaleY() != 1.0)
            CKVXPGraphicsManager::SnapLinesToPixels = FALSE;
    }
    ~CKVXPSVGLineSnapScope() { CKVXPGraphicsManager::SnapLinesToPixels = m_bSaved; }
    CKVXPSVGLineSnapScope(const CKVXPSVGLineSnapScope&) = delete;
    CKVXPSVGLineSnapScope& operator=(const CKVXPSVGLineSnapScope&) = delete;

private:
    const BOOL m_bSaved;
};
} // namespace

BOOL CKVXPSVGLine::Draw(CKVXPGraphicsManager* pGM)
{
    if (!m_bVisible)
        return TRUE;
    {
        const CKVXPSVGLineSnapScope snap(pGM);
        PaintShape(
            pGM, [](const CKVXPBrush&) {},
            [&](const CKVXPBrush& brush, double dblWidth, const CKVXPStrokeStyle* pStyle) {
                pGM->DrawLineByCoordinates(m_ptPosition.x, m_ptPosition.y, m_ptSecond.x, m_ptSecond.y, brush, dblWidth, pStyle);
            },
            TRUE);
    }
    return TRUE;
}

CKVXPRect* CKVXPSVGLine::GetBoundingRect(CKVXPRect* pOut)
{
    *pOut = CKVXPRect(m_ptPosition.x, m_ptPosition.y, m_ptSecond.x, m_ptSecond.y);
    return pOut;
}

BOOL CKVXPSVGLine::IsEqual(const CKVXPSVGBase& other) const
{
    const CKVXPSVGLine* pOther = DYNAMIC_DOWNCAST(CKVXPSVGLine, const_cast<CKVXPSVGBase*>(&other));
    return pOther != NULL && CKVXPSVGBase::IsEqual(other) && m_ptSecond == pOther->m_ptSecond;
}

void CKVXPSVGLine::CopyFrom(const CKVXPSVGBase& other)
{
    CKVXPSVGBase::CopyFrom(other);
    const CKVXPSVGLine* pOther = DYNAMIC_DOWNCAST(CKVXPSVGLine, const_cast<CKVXPSVGBase*>(&other));
    if (pOther != NULL)
        m_ptSecond = pOther->m_ptSecond;
}

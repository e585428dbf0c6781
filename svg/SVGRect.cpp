#include "svg/SVGRect.h"

#include "graphics/GraphicsManager.h"

IMPLEMENT_DYNCREATE(CKVXPSVGRect, CKVXPSVGBase)

CKVXPSVGRect::CKVXPSVGRect(CKVXPSVGBase* pParent, const CKVXPXmlElement& element) : CKVXPSVGBase(pParent, element, _T("rect"))
{
    const double x = ReadHorizontalLength(element, L"x", 0.0);
    const double y = ReadVerticalLength(element, L"y", 0.0);
    m_rect = CKVXPRect(x, y, x + ReadCoordinate(element, L"width", 1, TRUE, 0.0), y + ReadCoordinate(element, L"height", 0, TRUE, 0.0));
}

BOOL CKVXPSVGRect::Draw(CKVXPGraphicsManager* pGM)
{
    if (!m_bVisible || m_rect.IsRectEmpty())
        return TRUE;
    const int nPushed = PushTransforms(pGM);
    const auto fill = [&]() {
        CKVXPSVGPaint* pPaint = GetPaint(TRUE, TRUE);
        if (!pPaint->IsEmpty())
            pGM->FillRectangle(m_rect, *pPaint);
        RestorePaintOpacity(*pPaint);
    };
    const auto stroke = [&]() {
        CKVXPSVGPaint* pPaint = GetPaint(FALSE, FALSE);
        const double dblWidth = GetStrokeWidth(TRUE);
        if (!pPaint->IsEmpty() && dblWidth > 0.0)
        {
            BOOL bCreated = FALSE;
            CKVXPSVGStrokeStyle* pStyle = GetScaledStrokeStyle(dblWidth, bCreated);
            pGM->DrawRectangle(m_rect, *pPaint, dblWidth, pStyle);
            if (bCreated)
                delete pStyle;
        }
        RestorePaintOpacity(*pPaint);
    };
    if (GetStrokePaintOrder() < GetFillPaintOrder())
    {
        stroke();
        fill();
    }
    else
    {
        fill();
        stroke();
    }
    for (int i = 0; i < nPushed; i++)
        pGM->PopTransform();
    return TRUE;
}

CKVXPRect* CKVXPSVGRect::GetBoundingRect(CKVXPRect* pOut)
{
    *pOut = m_rect;
    return pOut;
}

BOOL CKVXPSVGRect::IsEqual(const CKVXPSVGBase& other) const
{
    const CKVXPSVGRect* pOther = DYNAMIC_DOWNCAST(CKVXPSVGRect, const_cast<CKVXPSVGBase*>(&other));
    return pOther != NULL && CKVXPSVGBase::IsEqual(other) && m_rect == pOther->m_rect;
}

void CKVXPSVGRect::CopyFrom(const CKVXPSVGBase& other)
{
    CKVXPSVGBase::CopyFrom(other);
    const CKVXPSVGRect* pOther = DYNAMIC_DOWNCAST(CKVXPSVGRect, const_cast<CKVXPSVGBase*>(&other));
    if (pOther != NULL)
        m_rect = pOther->m_rect;
}

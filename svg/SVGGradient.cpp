#include "svg/SVGGradient.h"

IMPLEMENT_DYNAMIC(CKVXPSVGGradient, CKVXPSVGBase)

CKVXPRect* CKVXPSVGGradient::GetBoundingRect(CKVXPRect* pOut)
{
    pOut->SetRectEmpty();
    return pOut;
}

BOOL CKVXPSVGGradient::IsEqual(const CKVXPSVGBase& other) const
{
    const CKVXPSVGGradient* pOther = DYNAMIC_DOWNCAST(CKVXPSVGGradient, const_cast<CKVXPSVGBase*>(&other));
    return pOther != NULL && CKVXPSVGBase::IsEqual(other) && m_paintGradient.IsEqualPaint(pOther->m_paintGradient);
}

void CKVXPSVGGradient::CopyFrom(const CKVXPSVGBase& other)
{
    CKVXPSVGBase::CopyFrom(other);
    const CKVXPSVGGradient* pOther = DYNAMIC_DOWNCAST(CKVXPSVGGradient, const_cast<CKVXPSVGBase*>(&other));
    if (pOther != NULL)
        m_paintGradient.CopyPaintFrom(pOther->m_paintGradient);
}

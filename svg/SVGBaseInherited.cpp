#include "svg/SVGBase.h"

#include "graphics/GraphicsManager.h"
#include "svg/SVGGradient.h"
#include "svg/SVGMarker.h"
#include "svg/SVGViewBox.h"

#include <algorithm>
#include <cmath>

namespace
{

// A paint that names something to draw with, or says that nothing is drawn.
BOOL IsSVGPaintDecided(const CKVXPSVGPaint& paint)
{
    return !paint.IsUnset() || paint.m_bNone;
}

} // namespace

BOOL CKVXPSVGBase::s_bPlainPaint = FALSE;

CKVXPSVGPaint* CKVXPSVGBase::ResolvePaint(BOOL bFill, BOOL bApplyDefault)
{
    CKVXPSVGPaint* pPaint = bFill ? &m_paintFill : &m_paintStroke;
    if (pPaint->IsUnset())
    {
        if (pPaint->m_bNone)
            return pPaint;
        if (pPaint->m_bCurrentColor)
        {
            for (CKVXPSVGBase* pElement = this; pElement != NULL; pElement = pElement->m_pParent)
            {
                if (!pElement->m_paintColor.IsUnset())
                {
                    pPaint = &pElement->m_paintColor;
                    break;
                }
            }
        }
        else
        {
            for (CKVXPSVGBase* pAncestor = m_pParent; pAncestor != NULL; pAncestor = pAncestor->m_pParent)
            {
                CKVXPSVGPaint* pInherited = pAncestor->ResolvePaint(bFill, FALSE);
                if (IsSVGPaintDecided(*pInherited))
                {
                    pPaint = pInherited;
                    break;
                }
            }
        }
        if (pPaint->IsUnset() && !pPaint->m_bNone && !pPaint->m_bCurrentColor && bFill && bApplyDefault)
        {
            const CKVXPSVG* pRoot = DYNAMIC_DOWNCAST(CKVXPSVG, GetRoot());
            m_paintFill.SetColor(pRoot != NULL ? pRoot->m_colorDefaultFill : CKVXPColor(0.0, 0.0, 0.0, 1.0), 1.0);
            pPaint = &m_paintFill;
        }
    }
    if (pPaint->IsUnset())
        return pPaint;

    if (!pPaint->m_strReference.IsEmpty())
    {
        CKVXPSVGGradient* pGradient = DYNAMIC_DOWNCAST(CKVXPSVGGradient, GetRoot()->FindById(pPaint->m_strReference, TRUE));
        if (pGradient != NULL)
            pPaint = &pGradient->m_paintGradient;
    }
    return pPaint;
}

CKVXPSVGPaint* CKVXPSVGBase::GetPaint(BOOL bFill, BOOL bApplyDefault)
{
    CKVXPSVGPaint* pPaint = ResolvePaint(bFill, bApplyDefault);
    if (pPaint->IsUnset())
        return pPaint;

    const double dblOpacity = bFill ? GetFillOpacity() : GetStrokeOpacity();
    if (IsMaskPass() && !s_bPlainPaint)
    {
        CKVXPSVGPaint& paintMask = bFill ? m_paintFillEffective : m_paintStrokeEffective;
        paintMask.CopyPaintFrom(*pPaint);
        paintMask.Destroy();
        paintMask.MakeOpacityMask(dblOpacity);
        return &paintMask;
    }
    // The inherited opacity scales the brush's own, so that a transparent paint stays invisible.
    if (dblOpacity < 0.0 || pPaint->m_dblSavedOpacity >= 0.0)
        return pPaint;
    pPaint->m_dblSavedOpacity = pPaint->GetOpacity();
    pPaint->SetOpacity(pPaint->GetOpacity() * dblOpacity);
    return pPaint;
}

namespace
{

// The opacity an element's fill or stroke is drawn with: its own value times its own opacity,
// else the nearest ancestor's. An opacity of 0 anywhere on the way hides the element.
double GetSVGResolvedOpacity(const CKVXPSVGBase* pElement, double CKVXPSVGBase::*pOwnOpacity)
{
    double dblResult = -1.0;
    for (; pElement != NULL; pElement = pElement->m_pParent)
    {
        if (pElement->m_dblOpacity == 0.0)
            return 0.0;
        if (dblResult >= 0.0)
            continue;
        dblResult = pElement->*pOwnOpacity;
        if (dblResult > 0.0 && pElement->m_dblOpacity > 0.0)
            dblResult *= pElement->m_dblOpacity;
        else if (dblResult < 0.0)
            dblResult = pElement->m_dblOpacity;
    }
    return dblResult;
}

} // namespace

double CKVXPSVGBase::GetFillOpacity() const
{
    return GetSVGResolvedOpacity(this, &CKVXPSVGBase::m_dblFillOpacity);
}

double CKVXPSVGBase::GetStrokeOpacity() const
{
    return GetSVGResolvedOpacity(this, &CKVXPSVGBase::m_dblStrokeOpacity);
}

double CKVXPSVGBase::GetStrokeWidth(BOOL bDefault) const
{
    if (m_dblStrokeWidth >= 0.0)
        return m_dblStrokeWidth;
    if (m_pParent != NULL)
        return m_pParent->GetStrokeWidth(bDefault);
    return bDefault ? 1.0 : m_dblStrokeWidth;
}

BOOL AFXAPI CKVXPSVGBase::IsDefaultStrokeStyle(const CKVXPStrokeStyle& style)
{
    return style.IsDefault();
}

CKVXPSVGStrokeStyle* CKVXPSVGBase::GetStrokeStyle()
{
    if (IsDefaultStrokeStyle(m_strokeStyle))
        return m_pParent != NULL ? m_pParent->GetStrokeStyle() : NULL;
    if (m_pParent != NULL)
        m_pParent->InheritStrokeStyle(m_strokeStyle);
    return &m_strokeStyle;
}

void CKVXPSVGBase::InheritStrokeStyle(CKVXPSVGStrokeStyle& style)
{
    for (const CKVXPSVGBase* pAncestor = this; pAncestor != NULL; pAncestor = pAncestor->m_pParent)
    {
        const CKVXPSVGStrokeStyle& source = pAncestor->m_strokeStyle;
        if (style.GetDashes().IsEmpty() && !source.GetDashes().IsEmpty())
            style.SetDashes(source.GetDashes());
        if (style.m_bDashOffsetUnset && !source.m_bDashOffsetUnset)
        {
            style.SetDashOffset(source.GetDashOffset());
            style.m_bDashOffsetUnset = FALSE;
        }
        if (style.m_bMiterLimitUnset && !source.m_bMiterLimitUnset)
        {
            style.SetMiterLimit(source.GetMiterLimit());
            style.m_bMiterLimitUnset = FALSE;
        }
        if (style.m_bLineJoinUnset && !source.m_bLineJoinUnset)
        {
            style.SetLineJoin(source.GetLineJoin());
            style.m_bLineJoinUnset = FALSE;
        }
        if (style.m_bLineCapUnset && !source.m_bLineCapUnset)
        {
            style.SetStartCap(source.GetStartCap());
            style.SetEndCap(source.GetEndCap());
            style.SetDashCap(source.GetDashCap());
            style.m_bLineCapUnset = FALSE;
        }
    }
}

CKVXPSVGStrokeStyle* CKVXPSVGBase::GetScaledStrokeStyle(double dblScale, BOOL& bCreated)
{
    bCreated = FALSE;
    CKVXPSVGStrokeStyle* pStyle = GetStrokeStyle();
    if (pStyle == NULL || (pStyle->GetDashes().IsEmpty() && pStyle->GetDashOffset() == 0.0f))
        return pStyle;
    if (std::fabs(dblScale) <= 0.000001 || std::fabs(1.0 - dblScale) <= 0.000001)
        return pStyle;

    CKVXPSVGStrokeStyle* pScaled = new CKVXPSVGStrokeStyle(*pStyle);
    CKVXPFloatArray arrDashes;
    for (INT_PTR i = 0; i < pStyle->GetDashes().GetSize(); i++)
        arrDashes.Add(static_cast<float>(pStyle->GetDashes()[i] / dblScale));
    if (!arrDashes.IsEmpty())
        pScaled->SetDashes(arrDashes);
    pScaled->SetDashOffset(static_cast<float>(pStyle->GetDashOffset() / dblScale));
    bCreated = TRUE;
    return pScaled;
}

CString CKVXPSVGBase::GetFillRule() const
{
    if (!m_strFillRule.IsEmpty())
        return m_strFillRule;
    return m_pParent != NULL ? m_pParent->GetFillRule() : CString();
}

CKVXPTextFormat* CKVXPSVGBase::GetTextFormat()
{
    for (CKVXPSVGBase* pElement = this; pElement != NULL; pElement = pElement->m_pParent)
    {
        if (!pElement->m_textFormat.GetFontFamily().IsEmpty() && pElement->m_textFormat.GetFontSize() != 0.0f)
            return &pElement->m_textFormat;
    }
    CKVXPSVGBase* pRoot = GetRoot();
    CKVXPSVG* pDocument = DYNAMIC_DOWNCAST(CKVXPSVG, pRoot);
    return pDocument != NULL ? &pDocument->GetDefaultTextFormat() : &pRoot->m_textFormat;
}

CString CKVXPSVGBase::GetPaintOrder() const
{
    if (!m_strPaintOrder.IsEmpty())
        return m_strPaintOrder;
    return m_pParent != NULL ? m_pParent->GetPaintOrder() : CString();
}

int CKVXPSVGBase::GetFillPaintOrder() const
{
    const CString strOrder = GetPaintOrder();
    return strOrder.IsEmpty() ? 0 : strOrder.Find(_T('f'));
}

int CKVXPSVGBase::GetStrokePaintOrder() const
{
    const CString strOrder = GetPaintOrder();
    return strOrder.IsEmpty() ? 1 : strOrder.Find(_T('s'));
}

BOOL CKVXPSVGBase::DrawMarkers(CKVXPGraphicsManager* pGM)
{
    BOOL bDrawn = FALSE;
    const struct
    {
        const CString& strReference;
        const CKVXPPoint& ptPosition;
        double dblAngle;
    } ends[] = {{m_strMarkerStartRef, m_ptMarkerStart, m_dblMarkerStartAngle}, {m_strMarkerEndRef, m_ptMarkerEnd, m_dblMarkerEndAngle}};
    for (const auto& end : ends)
    {
        if (end.strReference.IsEmpty())
            continue;
        CKVXPSVGMarker* pMarker = DYNAMIC_DOWNCAST(CKVXPSVGMarker, GetRoot()->FindById(end.strReference, FALSE));
        if (pMarker == NULL)
            continue;
        pMarker->DrawAt(pGM, end.ptPosition, end.dblAngle);
        bDrawn = TRUE;
    }
    return bDrawn;
}

int CKVXPSVGBase::PushTransforms(CKVXPGraphicsManager* pGM)
{
    if (!HasTransform())
        return 0;
    pGM->PushTransform();
    for (INT_PTR i = 0; i < m_arrTransforms.GetSize(); i++)
    {
        CKVXPTransform entry = m_arrTransforms[i];
        const CKVXPPoint ptCenter = entry.m_ptCenter;
        const BOOL bCenter = !(ptCenter == CKVXPPoint(-DBL_MAX, -DBL_MAX, 0.0)) && !(ptCenter == CKVXPPoint(DBL_MAX, DBL_MAX, 0.0));
        CKVXPTransform translate;
        if (bCenter)
        {
            translate.SetTranslate(ptCenter.x, ptCenter.y);
            pGM->ApplyTransform(translate);
        }
        // The centre is applied here, around the entry, never by the manager a second time.
        entry.m_ptCenter = CKVXPPoint(-DBL_MAX, -DBL_MAX, 0.0);
        pGM->ApplyTransform(entry);
        if (bCenter)
        {
            translate.SetTranslate(-ptCenter.x, -ptCenter.y);
            pGM->ApplyTransform(translate);
        }
    }
    return 1;
}

void CKVXPSVGBase::GetGeometryBounds(CKVXPRect* pOut)
{
    pOut->SetRectEmpty();
    const CKVXPGeometry* pGeometry = GetGeometry();
    if (pGeometry == NULL)
        return;
    CArray<CPoint, CPoint> arrPoints;
    CArray<int, int> arrCounts;
    pGeometry->GetPoints(arrPoints, arrCounts);
    for (INT_PTR i = 0; i < arrPoints.GetSize(); i++)
    {
        const CPoint& pt = arrPoints[i];
        if (i == 0)
            *pOut = CKVXPRect(pt.x, pt.y, pt.x, pt.y);
        pOut->left = std::min<double>(pOut->left, pt.x);
        pOut->right = std::max<double>(pOut->right, pt.x);
        pOut->top = std::min<double>(pOut->top, pt.y);
        pOut->bottom = std::max<double>(pOut->bottom, pt.y);
    }
}

void AFXAPI CKVXPSVGBase::RestorePaintOpacity(CKVXPSVGPaint& paint)
{
    if (paint.m_dblSavedOpacity < 0.0)
        return;
    paint.SetOpacity(paint.m_dblSavedOpacity);
    paint.m_dblSavedOpacity = -1.0;
}

#include "svg/SVGBase.h"

#include "graphics/GraphicsManager.h"
#include "svg/SVGViewBox.h"

#include <cmath>
#include <numbers>

BOOL AFXAPI CKVXPSVGBase::ReadPoint(const CStringArray& arrTokens, int& nIndex, CKVXPPoint& pt, BOOL bRelative)
{
    double x = 0.0;
    double y = 0.0;
    if (!ReadNextNumber(arrTokens, nIndex, x, FALSE) || !ReadNextNumber(arrTokens, nIndex, y, FALSE))
        return FALSE;
    pt.x = bRelative ? pt.x + x : x;
    pt.y = bRelative ? pt.y + y : y;
    return TRUE;
}

BOOL AFXAPI CKVXPSVGBase::ReadSize(const CStringArray& arrTokens, int& nIndex, CKVXPSize& size)
{
    return ReadNextNumber(arrTokens, nIndex, size.width, FALSE) && ReadNextNumber(arrTokens, nIndex, size.height, FALSE);
}

double AFXAPI CKVXPSVGBase::SegmentAngle(double dx, double dy)
{
    if (dy != 0.0)
        return std::atan2(dy, dx);
    return dx >= 0.0 ? 0.0 : -std::numbers::pi;
}

namespace
{
// Puts back, also when drawing throws, what one shape draw changed on its paints and its manager.
class CKVXPSVGShapePaintScope
{
public:
    CKVXPSVGShapePaintScope(CKVXPGraphicsManager* pGM, CKVXPSVGPaint* pFill, CKVXPSVGPaint* pStroke)
        : m_pGM(pGM), m_pFill(pFill), m_pStroke(pStroke)
    {
    }
    ~CKVXPSVGShapePaintScope()
    {
        if (m_bOwnStyle)
            delete m_pStyle;
        CKVXPSVGBase::RestorePaintOpacity(*m_pFill);
        CKVXPSVGBase::RestorePaintOpacity(*m_pStroke);
        if (m_bGradientBoundsSaved)
            m_pGM->SetGradientBounds(m_rectSavedGradientBounds);
    }
    CKVXPSVGShapePaintScope(const CKVXPSVGShapePaintScope&) = delete;
    CKVXPSVGShapePaintScope& operator=(const CKVXPSVGShapePaintScope&) = delete;

    void SetGradientBounds(const CKVXPRect& rect)
    {
        m_rectSavedGradientBounds = m_pGM->GetGradientBounds();
        m_bGradientBoundsSaved = TRUE;
        m_pGM->SetGradientBounds(rect);
    }

    CKVXPSVGStrokeStyle* m_pStyle = NULL;
    BOOL m_bOwnStyle = FALSE;

private:
    CKVXPGraphicsManager* m_pGM;
    CKVXPSVGPaint* m_pFill;
    CKVXPSVGPaint* m_pStroke;
    CKVXPRect m_rectSavedGradientBounds;
    BOOL m_bGradientBoundsSaved = FALSE;
};

// The area that gradients in user space are laid out over: the document's view box, or its size.
CKVXPRect GetSVGUserSpaceArea(CKVXPSVGBase* pRoot)
{
    CKVXPRect rectViewBox;
    pRoot->GetViewBox(&rectViewBox);
    CKVXPSize size(rectViewBox.Width(), rectViewBox.Height());
    const CKVXPSVGViewBox* pViewBox = DYNAMIC_DOWNCAST(CKVXPSVGViewBox, pRoot);
    if ((size.width == 0.0 || size.height == 0.0) && pViewBox != NULL)
        size = CKVXPSize(pViewBox->m_dblWidth, pViewBox->m_dblHeight);
    if (size.width == 0.0 || size.height == 0.0)
        return CKVXPRect();
    const CKVXPPoint& pt = pRoot->m_ptPosition;
    return CKVXPRect(pt.x, pt.y, pt.x + size.width, pt.y + size.height);
}
} // namespace

void CKVXPSVGBase::PaintWithResolvedPaints(CKVXPGraphicsManager* pGM, const PaintStep& paint)
{
    CKVXPSVGPaint* pFill = GetPaint(TRUE, TRUE);
    CKVXPSVGPaint* pStroke = GetPaint(FALSE, TRUE);
    CKVXPSVGShapePaintScope scope(pGM, pFill, pStroke);
    const double dblWidth = GetStrokeWidth(TRUE);
    scope.m_pStyle = GetScaledStrokeStyle(dblWidth, scope.m_bOwnStyle);

    if (pFill->m_bUserSpace)
    {
        const CKVXPRect rectArea = GetSVGUserSpaceArea(GetRoot());
        if (!rectArea.IsRectEmpty())
            scope.SetGradientBounds(rectArea);
    }
    paint(*pFill, *pStroke, dblWidth, scope.m_pStyle);
}

void CKVXPSVGBase::PaintShape(CKVXPGraphicsManager* pGM, const FillStep& fill, const OutlineStep& outline, BOOL bMarkers)
{
    PaintWithResolvedPaints(pGM, [&](CKVXPSVGPaint& paintFill, CKVXPSVGPaint& paintStroke, double dblWidth, const CKVXPStrokeStyle* pStyle) {
        const auto fillStep = [&]() {
            if (!paintFill.IsEmpty())
                fill(paintFill);
        };
        const auto outlineStep = [&]() {
            if (!paintStroke.IsEmpty() && dblWidth > 0.0)
                outline(paintStroke, dblWidth, pStyle);
        };
        if (GetStrokePaintOrder() < GetFillPaintOrder())
        {
            outlineStep();
            fillStep();
        }
        else
        {
            fillStep();
            outlineStep();
        }
        if (bMarkers)
            DrawMarkers(pGM);
    });
}

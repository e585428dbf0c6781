#include "svg/SVGViewBox.h"

#include "core/DpiMetrics.h"
#include "core/GlobalData.h"
#include "graphics/GraphicsManager.h"
#include "svg/SVGImage.h"
#include "svg/SVGText.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_DYNCREATE(CKVXPSVGViewBox, CKVXPSVGGroup)
IMPLEMENT_DYNCREATE(CKVXPSVGSymbol, CKVXPSVGViewBox)
IMPLEMENT_DYNCREATE(CKVXPSVG, CKVXPSVGViewBox)

const LPCTSTR CKVXPSVG::s_lpszGlyphIconId = _T("HarrowindGlyphIcon");

CKVXPSVGViewBox::CKVXPSVGViewBox(CKVXPSVGBase* pParent, const CKVXPXmlElement& element) : CKVXPSVGGroup(pParent, element, ChildrenLater())
{
    ReadFromXml(element, FALSE);
}

BOOL CKVXPSVGViewBox::ReadFromXml(const CKVXPXmlElement& element, BOOL bTopLevel)
{
    if (CKVXPSVGImage::s_bKeepSource)
        element.GetXml(m_strSource);
    ReadViewBoxAttributes(element);
    ReadAttributes(element, FALSE);
    ReadStyleAttribute(element, L"style");
    if (!ReadChildren(element))
        return FALSE;
    ResolveReferences();
    if (bTopLevel)
        ApplyClassStyles();
    return TRUE;
}

BOOL CKVXPSVGViewBox::Draw(CKVXPGraphicsManager* pGM)
{
    const double sx = GetScaleX() * m_dblViewScaleX;
    const double sy = GetScaleY() * m_dblViewScaleY;
    const BOOL bMirror = m_bMirror && m_rectViewBox.Width() > 0.0;
    const BOOL bOrigin = m_rectViewBox.left != 0.0 || m_rectViewBox.top != 0.0;
    const BOOL bPosition = m_ptPosition.x != 0.0 || m_ptPosition.y != 0.0;
    const BOOL bScale = sx != 1.0 || sy != 1.0;
    const BOOL bPushed = bOrigin || bScale || bPosition || bMirror;
    if (bPushed)
    {
        pGM->PushTransform();
        if (bPosition)
            pGM->SetTranslateTransform(CKVXPSize(m_ptPosition.x, m_ptPosition.y));
        if (bScale)
            pGM->SetScaleTransform(CKVXPSize(sx, sy), CKVXPPoint(-1.0, -1.0));
        if (bOrigin)
            pGM->SetTranslateTransform(CKVXPSize(-m_rectViewBox.left, -m_rectViewBox.top));
        if (bMirror)
        {
            pGM->SetTranslateTransform(CKVXPSize(2.0 * m_rectViewBox.CenterPoint().x, 0.0));
            pGM->SetScaleTransform(CKVXPSize(-1.0, 1.0), CKVXPPoint(-1.0, -1.0));
        }
    }
    // The root applies its own transforms; every other element had them applied by its parent.
    const int nOwnTransforms = m_pParent == NULL ? PushTransforms(pGM) : 0;
    CKVXPSVGGroup::Draw(pGM);
    for (int i = 0; i < nOwnTransforms; i++)
        pGM->PopTransform();
    if (bPushed)
        pGM->PopTransform();
    return TRUE;
}

void CKVXPSVGViewBox::ReadViewBoxAttributes(const CKVXPXmlElement& element)
{
    CStringArray arrTokens;
    m_rectViewBox.SetRectEmpty();
    if (TokenizeNumbers(element.GetAttributeText(L"viewBox"), arrTokens, _T(",")) == 4)
    {
        const double x = ReadLength(arrTokens[0], 0.0);
        const double y = ReadLength(arrTokens[1], 0.0);
        m_rectViewBox = CKVXPRect(x, y, x + ReadLength(arrTokens[2], 0.0), y + ReadLength(arrTokens[3], 0.0));
    }
    m_bPreserveAspectRatio = IsViewBoxValid() && element.GetAttributeText(L"preserveAspectRatio") != _T("none");
    if (IsViewBoxValid())
    {
        m_dblWidth = m_rectViewBox.Width();
        m_dblHeight = m_rectViewBox.Height();
    }
    m_ptPosition.x = ReadCoordinate(element, L"x", 1, FALSE, 0.0);
    m_ptPosition.y = ReadCoordinate(element, L"y", 0, FALSE, 0.0);
    m_dblWidth = ReadCoordinate(element, L"width", 1, TRUE, m_dblWidth);
    m_dblHeight = ReadCoordinate(element, L"height", 0, TRUE, m_dblHeight);
    m_dblViewScaleX = m_dblViewScaleY = 1.0;
    if (m_dblWidth != 0.0 && m_dblHeight != 0.0 && IsViewBoxValid())
    {
        m_dblViewScaleX = m_dblWidth / m_rectViewBox.Width();
        m_dblViewScaleY = m_dblHeight / m_rectViewBox.Height();
        if (m_bPreserveAspectRatio)
            m_dblViewScaleX = m_dblViewScaleY = std::min(m_dblViewScaleX, m_dblViewScaleY);
    }
}

CKVXPRect* CKVXPSVGViewBox::GetBoundingRect(CKVXPRect* pOut)
{
    if (!IsViewBoxValid())
        return CKVXPSVGGroup::GetBoundingRect(pOut);
    *pOut = m_rectViewBox;
    return pOut;
}

CKVXPRect* CKVXPSVGViewBox::GetViewBox(CKVXPRect* pOut)
{
    *pOut = m_rectViewBox;
    return pOut;
}

BOOL CKVXPSVGViewBox::ResolvePercentage(double& dblValue, int nAxis, BOOL bNoOffset)
{
    const CKVXPRect rect = IsViewBoxValid() ? m_rectViewBox : CKVXPRect(0.0, 0.0, m_dblWidth, m_dblHeight);
    if (rect.IsRectEmpty())
        return CKVXPSVGGroup::ResolvePercentage(dblValue, nAxis, bNoOffset);
    const double dblDiagonal = std::sqrt((rect.Width() * rect.Width() + rect.Height() * rect.Height()) / 2.0);
    const double dblExtent = nAxis == 0 ? rect.Height() : (nAxis == 1 ? rect.Width() : dblDiagonal);
    const double dblOrigin = bNoOffset || nAxis == 2 ? 0.0 : (nAxis == 0 ? rect.top : rect.left);
    dblValue = dblOrigin + dblExtent * dblValue / 100.0;
    return TRUE;
}

BOOL CKVXPSVGViewBox::IsEqual(const CKVXPSVGBase& other) const
{
    const CKVXPSVGViewBox* pOther = DYNAMIC_DOWNCAST(CKVXPSVGViewBox, const_cast<CKVXPSVGBase*>(&other));
    return pOther != NULL && CKVXPSVGGroup::IsEqual(other) && m_rectViewBox == pOther->m_rectViewBox &&
           m_bPreserveAspectRatio == pOther->m_bPreserveAspectRatio && m_dblWidth == pOther->m_dblWidth &&
           m_dblHeight == pOther->m_dblHeight && m_dblViewScaleX == pOther->m_dblViewScaleX &&
           m_dblViewScaleY == pOther->m_dblViewScaleY && m_strSource == pOther->m_strSource && m_bMirror == pOther->m_bMirror;
}

void CKVXPSVGViewBox::CopyFrom(const CKVXPSVGBase& other)
{
    CKVXPSVGGroup::CopyFrom(other);
    const CKVXPSVGViewBox* pOther = DYNAMIC_DOWNCAST(CKVXPSVGViewBox, const_cast<CKVXPSVGBase*>(&other));
    if (pOther == NULL)
        return;
    m_rectViewBox = pOther->m_rectViewBox;
    m_bPreserveAspectRatio = pOther->m_bPreserveAspectRatio;
    m_dblWidth = pOther->m_dblWidth;
    m_dblHeight = pOther->m_dblHeight;
    m_dblViewScaleX = pOther->m_dblViewScaleX;
    m_dblViewScaleY = pOther->m_dblViewScaleY;
    m_strSource = pOther->m_strSource;
    m_bMirror = pOther->m_bMirror;
}

CKVXPSVG::CKVXPSVG()
{
    m_strTagName = _T("svg");
}

CStringArray* CKVXPSVG::GetErrorList()
{
    return m_pParent != NULL ? m_pParent->GetErrorList() : &m_arrErrors;
}

BOOL CKVXPSVG::IsMaskPass() const
{
    return m_pParent != NULL ? m_pParent->IsMaskPass() : m_bMaskPass;
}

void CKVXPSVG::Recolor(COLORREF clrSource, COLORREF clrTarget, BOOL bKeepLightness)
{
    CKVXPSVGViewBox::Recolor(clrSource, clrTarget, bKeepLightness);
    m_colorDefaultFill.ShiftHls(clrSource, clrTarget, bKeepLightness);
    m_colorBackground.ShiftHls(clrSource, clrTarget, bKeepLightness);
}

void CKVXPSVG::ReplaceColor(COLORREF clrFrom, COLORREF clrTo)
{
    CKVXPSVGViewBox::ReplaceColor(clrFrom, clrTo);
    m_colorDefaultFill.ReplaceColor(clrFrom, clrTo);
    m_colorBackground.ReplaceColor(clrFrom, clrTo);
}

CKVXPTextFormat& CKVXPSVG::GetDefaultTextFormat()
{
    if (!m_textFormatDefault.GetFontFamily().IsEmpty() && m_textFormatDefault.GetFontSize() != 0.0f)
        return m_textFormatDefault;
    LOGFONT lf{};
    const HFONT hFont = static_cast<HFONT>(GetGlobalData()->GetDpiMetrics(static_cast<CWnd*>(NULL))->m_fontRegular.GetSafeHandle());
    if (hFont == NULL || ::GetObject(hFont, sizeof(lf), &lf) == 0)
        ::GetObject(::GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf);
    m_textFormatDefault.FromLogFont(lf);
    m_textFormatDefault.SetTextAlignment(CKVXPTextFormat::TEXT_ALIGNMENT_LEADING);
    m_textFormatDefault.SetTextVerticalAlignment(CKVXPTextFormat::TEXT_VERTICAL_ALIGNMENT_BOTTOM);
    m_textFormatDefault.SetShiftByDescent(TRUE);
    return m_textFormatDefault;
}

const CKVXPSVGText* CKVXPSVG::GetGlyphIconText() const
{
    if (m_arrChildren.GetSize() != 1)
        return NULL;
    const CKVXPSVGText* pText = DYNAMIC_DOWNCAST(CKVXPSVGText, m_arrChildren[0]);
    if (pText == NULL || pText->m_strId != s_lpszGlyphIconId || pText->m_arrRuns.GetSize() > 0)
        return NULL;
    return pText;
}

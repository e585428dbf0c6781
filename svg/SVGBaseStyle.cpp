#include "svg/SVGBase.h"

#include "svg/SVGStyle.h"

#include <algorithm>
#include <vector>

void CKVXPSVGBase::ReadAttributes(const CKVXPXmlElement& element, BOOL bAppendTransform)
{
    m_strId = element.GetAttributeText(L"id");
    m_strTitle = element.GetAttributeText(L"title");
    m_strDescription = element.GetAttributeText(L"desc");

    const CString strClass = element.GetAttributeText(L"class");
    m_strClassSelector = !strClass.IsEmpty() ? _T(".") + strClass : (!m_strId.IsEmpty() ? _T("#") + m_strId : CString());
    if (!m_strClassSelector.IsEmpty())
    {
        CKVXPSVGStyle rule;
        if (GetRoot()->FindStyle(m_strClassSelector, rule))
        {
            ApplyStyle(rule);
            m_strClassSelector.Empty();
            m_strTagName.Empty();
        }
    }

    ReadPaintAttribute(element, L"stroke", m_paintStroke);
    ReadPaintAttribute(element, L"fill", m_paintFill);
    ReadPaintAttribute(element, L"color", m_paintColor);

    const CString strFillRule = element.GetAttributeText(L"fill-rule");
    if (!strFillRule.IsEmpty())
        m_strFillRule = strFillRule;
    if (m_strFillRule == _T("inherit"))
        m_strFillRule.Empty();

    if (m_strMarkerStartRef.IsEmpty())
        ReadUrlReference(element.GetAttributeText(L"marker-start"), m_strMarkerStartRef);
    if (m_strMarkerEndRef.IsEmpty())
        ReadUrlReference(element.GetAttributeText(L"marker-end"), m_strMarkerEndRef);

    m_dblStrokeWidth = ReadNumberAttribute(element, L"stroke-width", m_dblStrokeWidth);
    m_dblOpacity = ReadNumberAttribute(element, L"opacity", m_dblOpacity);
    m_dblFillOpacity = ReadNumberAttribute(element, L"fill-opacity", m_dblFillOpacity);
    m_dblStrokeOpacity = ReadNumberAttribute(element, L"stroke-opacity", m_dblStrokeOpacity);

    if (m_bVisible)
        m_bVisible = element.GetAttributeText(L"visibility") != _T("hidden") && element.GetAttributeText(L"display") != _T("none");

    ReadStyleAttribute(element, L"style");
    ReadTransform(element, L"transform", bAppendTransform);
    ReadStrokeAttributes(element);

    for (auto [lpszName, pstrReference] : {std::pair{L"clip-path", &m_strClipPathRef}, std::pair{L"mask", &m_strMaskRef},
                                           std::pair{L"filter", &m_strFilterRef}})
    {
        const CString strValue = element.GetAttributeText(lpszName);
        if (!strValue.IsEmpty())
            *pstrReference = ReadCompactReference(strValue);
    }

    ReadFontAttributes(element);
    SetPaintOrder(element.GetAttributeText(L"paint-order"));
}

void CKVXPSVGBase::ReadStyleAttribute(const CKVXPXmlElement& element, LPCWSTR lpszName)
{
    const CString strStyle = element.GetAttributeText(lpszName);
    if (ApplyStyleText(strStyle))
        m_strStyleAttribute = strStyle;
}

BOOL CKVXPSVGBase::ApplyStyleText(const CString& strDeclarations)
{
    if (strDeclarations.IsEmpty())
        return FALSE;
    CKVXPSVGStyle style;
    style.Parse(strDeclarations);
    ApplyStyle(style);
    return TRUE;
}

BOOL CKVXPSVGBase::ReadStrokeAttributes(const CKVXPXmlElement& element)
{
    m_strokeStyle.Destroy();
    ReadLineCap(element.GetAttributeText(L"stroke-linecap"), m_strokeStyle);
    ReadLineJoin(element.GetAttributeText(L"stroke-linejoin"), m_strokeStyle);
    ReadDashArray(this, element.GetAttributeText(L"stroke-dasharray"), m_strokeStyle);
    ReadDashOffset(this, element.GetAttributeText(L"stroke-dashoffset"), m_strokeStyle);
    ReadMiterLimit(element.GetAttributeText(L"stroke-miterlimit"), m_strokeStyle);
    return !IsDefaultStrokeStyle(m_strokeStyle);
}

BOOL CKVXPSVGBase::ReadFontAttributes(const CKVXPXmlElement& element)
{
    static const std::pair<LPCWSTR, int> s_attributes[] = {
        {L"font-family", CKVXPSVGStyle::FontFamily},         {L"font-size", CKVXPSVGStyle::FontSize},
        {L"text-anchor", CKVXPSVGStyle::TextAnchor},         {L"dominant-baseline", CKVXPSVGStyle::DominantBaseline},
        {L"font-weight", CKVXPSVGStyle::FontWeight},         {L"font-style", CKVXPSVGStyle::FontStyle},
        {L"text-decoration", CKVXPSVGStyle::TextDecoration}, {L"baseline-shift", CKVXPSVGStyle::BaselineShift}};
    for (const auto& [lpszName, nProperty] : s_attributes)
    {
        const CString strValue = element.GetAttributeText(lpszName);
        if (!strValue.IsEmpty())
            SetTextProperty(nProperty, strValue);
    }
    return m_bOwnTextFormat && !m_textFormat.GetFontFamily().IsEmpty() && m_textFormat.GetFontSize() != 0.0f;
}

void CKVXPSVGBase::EnsureOwnTextFormat()
{
    if (m_bOwnTextFormat)
        return;
    const CKVXPTextFormat* pInherited = GetTextFormat();
    if (pInherited != &m_textFormat)
        m_textFormat.CopyFrom(*pInherited);
    m_bOwnTextFormat = TRUE;
}

void CKVXPSVGBase::SetTextProperty(int nProperty, const CString& strValue)
{
    EnsureOwnTextFormat();
    switch (nProperty)
    {
    case CKVXPSVGStyle::FontFamily:
        m_textFormat.SetFontFamily(strValue);
        break;
    case CKVXPSVGStyle::FontSize:
    {
        // A percentage is of the size the element would inherit, whichever source declares it.
        const float fValue = static_cast<float>(ReadLength(strValue, 0.0));
        if (strValue.Right(1) != _T("%"))
            m_textFormat.SetFontSize(fValue);
        else if (m_pParent != NULL)
            m_textFormat.SetFontSize(m_pParent->GetTextFormat()->GetFontSize() * fValue * 0.01f);
        break;
    }
    case CKVXPSVGStyle::FontWeight:
        if (strValue == _T("bold"))
            m_textFormat.SetFontWeight(FW_BOLD);
        else if (FindKeyword(strValue, {_T("normal"), _T("bolder"), _T("lighter")}) >= 0)
            m_textFormat.SetFontWeight(FW_NORMAL);
        else if (strValue != _T("inherit"))
        {
            const int nWeight = _ttoi(strValue);
            m_textFormat.SetFontWeight(nWeight == 0 ? FW_NORMAL : nWeight);
        }
        break;
    case CKVXPSVGStyle::FontStyle:
        if (strValue != _T("inherit"))
            m_textFormat.SetFontStyle(strValue == _T("italic") ? 2 : (strValue == _T("oblique") ? 1 : 0));
        break;
    case CKVXPSVGStyle::TextDecoration:
        if (strValue == _T("underline"))
            m_textFormat.SetUnderline(TRUE);
        else if (strValue == _T("line-through"))
            m_textFormat.SetStrikethrough(TRUE);
        break;
    case CKVXPSVGStyle::TextAnchor:
    {
        const int nAnchor = FindKeyword(strValue, {_T("start"), _T("end"), _T("middle")});
        if (nAnchor >= 0)
            m_textFormat.SetTextAlignment(nAnchor);
        break;
    }
    case CKVXPSVGStyle::DominantBaseline:
    {
        const int nBaseline =
            FindKeyword(strValue, {_T("alphabetic"), _T("text-top"), _T("hanging"), _T("mathematical"), _T("middle"), _T("central")});
        if (nBaseline >= 0)
            m_textFormat.SetTextVerticalAlignment(nBaseline / 2);
        break;
    }
    case CKVXPSVGStyle::BaselineShift:
    {
        const double dblSize = GetTextFormat()->GetFontSize();
        m_dblBaselineShift = strValue == _T("sub") ? 0.5 * dblSize : (strValue == _T("super") ? -0.5 * dblSize : 0.0);
        break;
    }
    default:
        break;
    }
}

void CKVXPSVGBase::ApplyStyle(const CKVXPSVGStyle& style)
{
    using S = CKVXPSVGStyle;
    const auto declared = [&](int nProperty) { return !style.Get(nProperty).IsEmpty(); };

    if (declared(S::Fill))
        ReadPaint(style.Get(S::Fill), m_paintFill);
    if (declared(S::FillRule))
        m_strFillRule = style.Get(S::FillRule) == _T("inherit") ? CString() : style.Get(S::FillRule);
    if (declared(S::Opacity))
    {
        double dblOpacity = ReadLength(style.Get(S::Opacity), 0.0);
        if (dblOpacity > 0.0)
        {
            for (const CKVXPSVGBase* pElement = m_pParent; pElement != NULL && pElement->m_dblOpacity > 0.0;
                 pElement = pElement->m_pParent)
                dblOpacity = std::min(dblOpacity, pElement->m_dblOpacity);
        }
        m_dblOpacity = dblOpacity;
    }
    if (declared(S::FillOpacity))
        m_dblFillOpacity = ReadLength(style.Get(S::FillOpacity), 0.0);
    if (declared(S::Stroke))
        ReadPaint(style.Get(S::Stroke), m_paintStroke);
    if (declared(S::StrokeWidth))
        m_dblStrokeWidth = ReadLength(style.Get(S::StrokeWidth), 0.0);
    if (declared(S::StrokeDashArray))
        ReadDashArray(this, style.Get(S::StrokeDashArray), m_strokeStyle);
    if (declared(S::StrokeDashOffset))
        ReadDashOffset(this, style.Get(S::StrokeDashOffset), m_strokeStyle);
    if (declared(S::StrokeOpacity))
        m_dblStrokeOpacity = ReadLength(style.Get(S::StrokeOpacity), 0.0);
    ReadLineCap(style.Get(S::StrokeLineCap), m_strokeStyle);
    ReadLineJoin(style.Get(S::StrokeLineJoin), m_strokeStyle);
    ReadMiterLimit(style.Get(S::StrokeMiterLimit), m_strokeStyle);
    if (declared(S::ClipPath))
        m_strClipPathRef = ReadCompactReference(style.Get(S::ClipPath));
    if (declared(S::Mask))
        m_strMaskRef = ReadCompactReference(style.Get(S::Mask));
    for (const int nProperty : {S::FontFamily, S::FontSize, S::FontWeight, S::FontStyle, S::TextDecoration, S::TextAnchor,
                                S::DominantBaseline, S::BaselineShift})
    {
        if (declared(nProperty))
            SetTextProperty(nProperty, style.Get(nProperty));
    }
    if (declared(S::Visibility) || declared(S::Display))
        m_bVisible = style.Get(S::Visibility) != _T("hidden") && style.Get(S::Display) != _T("none");
    if (declared(S::MarkerStart))
        ReadUrlReference(style.Get(S::MarkerStart), m_strMarkerStartRef);
    if (declared(S::MarkerEnd))
        ReadUrlReference(style.Get(S::MarkerEnd), m_strMarkerEndRef);
    if (declared(S::BackgroundColor))
    {
        CKVXPColor color;
        SetBackgroundColor(*ReadColor(&color, style.Get(S::BackgroundColor)));
    }
    if (declared(S::PaintOrder))
        SetPaintOrder(style.Get(S::PaintOrder));
    if (declared(S::Filter))
        m_strFilterRef = ReadCompactReference(style.Get(S::Filter));
}

void CKVXPSVGBase::SetPaintOrder(const CString& strValue)
{
    if (!m_strPaintOrder.IsEmpty())
        return;
    CString strOrder = strValue;
    strOrder.MakeLower();
    if (strOrder.IsEmpty() || strOrder == _T("normal"))
        return;
    strOrder.Replace(_T("fill"), _T("f"));
    strOrder.Replace(_T("stroke"), _T("s"));
    strOrder.Replace(_T("markers"), _T("m"));
    strOrder.Remove(_T(' '));
    for (const TCHAR ch : {_T('f'), _T('s'), _T('m')})
    {
        if (strOrder.Find(ch) < 0)
            strOrder += ch;
    }
    m_strPaintOrder = strOrder;
}

BOOL CKVXPSVGBase::ApplyOwnClassStyles()
{
    CKVXPSVGBase* pRoot = GetRoot();
    BOOL bApplied = FALSE;
    CString strSelectors = m_strClassSelector;
    strSelectors.Trim();
    if (!strSelectors.IsEmpty())
    {
        // "a b" asks for ".a" and ".b"; a run of blanks asks for "." alone, which finds nothing.
        const CString strPrefix = strSelectors.Left(1);
        int nStart = 1;
        for (BOOL bFirst = TRUE;; bFirst = FALSE)
        {
            const int nEnd = strSelectors.Find(_T(' '), nStart);
            const CString strName = nEnd < 0 ? strSelectors.Mid(nStart) : strSelectors.Mid(nStart, nEnd - nStart);
            CKVXPSVGStyle rule;
            if (pRoot->FindStyle((bFirst ? strPrefix : CString(_T("."))) + strName, rule))
            {
                ApplyStyle(rule);
                bApplied = TRUE;
            }
            if (nEnd < 0)
                break;
            nStart = nEnd + 1;
        }
    }
    if (!bApplied && !m_strTagName.IsEmpty())
    {
        CKVXPSVGStyle rule;
        if (pRoot->FindStyle(m_strTagName, rule))
        {
            ApplyStyle(rule);
            bApplied = TRUE;
        }
    }
    // The element's own declarations take precedence over any rule of a style sheet.
    if (bApplied)
        ApplyStyleText(m_strStyleAttribute);
    return bApplied;
}

void CKVXPSVGBase::ApplyClassStyles()
{
    std::vector<CKVXPSVGBase*> arrAncestors;
    for (CKVXPSVGBase* pAncestor = m_pParent; pAncestor != NULL; pAncestor = pAncestor->m_pParent)
        arrAncestors.push_back(pAncestor);
    for (auto it = arrAncestors.rbegin(); it != arrAncestors.rend(); ++it)
        (*it)->ApplyOwnClassStyles();
    ApplyOwnClassStyles();
}

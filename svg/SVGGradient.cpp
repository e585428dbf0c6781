#include "svg/SVGGradient.h"

#include <algorithm>
#include <set>

IMPLEMENT_DYNAMIC(CKVXPSVGGradient, CKVXPSVGBase)
IMPLEMENT_DYNCREATE(CKVXPSVGLinearGradient, CKVXPSVGGradient)
IMPLEMENT_DYNCREATE(CKVXPSVGRadialGradient, CKVXPSVGGradient)

namespace
{
// The value of one declaration in a style attribute's text; empty when it is not declared.
CString FindSVGStopDeclaration(const CString& strStyle, LPCTSTR lpszName)
{
    int nStart = 0;
    while (nStart >= 0)
    {
        const CString strDeclaration = strStyle.Tokenize(_T(";"), nStart);
        const int nColon = strDeclaration.Find(_T(':'));
        if (nColon < 0)
            continue;
        CString strName = strDeclaration.Left(nColon);
        strName.Trim();
        if (strName == lpszName)
        {
            CString strValue = strDeclaration.Mid(nColon + 1);
            strValue.Trim();
            return strValue;
        }
    }
    return CString();
}

CString ReadSVGStopProperty(const CKVXPXmlElement& stop, const CString& strStyle, LPCWSTR lpszName)
{
    const CString strValue = strStyle.IsEmpty() ? CString() : FindSVGStopDeclaration(strStyle, lpszName);
    return strValue.IsEmpty() ? stop.GetAttributeText(lpszName) : strValue;
}

// A gradient's href, without its #.
CString ReadSVGGradientReference(const CKVXPXmlElement& element)
{
    CString strRef = element.GetAttributeText(L"xlink:href");
    if (strRef.IsEmpty())
        strRef = element.GetAttributeText(L"href");
    return strRef.IsEmpty() ? strRef : strRef.Mid(1);
}
} // namespace

void CKVXPSVGGradient::ReadCommon(const CKVXPXmlElement& element, int nKind)
{
    m_nKind = nKind;
    m_bRotationCenterMarker = nKind == KindLinear;
    const CString strRef = ReadSVGGradientReference(element);
    if (!strRef.IsEmpty())
    {
        CKVXPSVGBase* pFound = FindGradient(strRef);
        if (pFound != NULL)
            m_pReferenced = DYNAMIC_DOWNCAST(CKVXPSVGGradient, pFound);
        else
            m_strUnresolvedReference = strRef;
    }
    ReadTransform(element, L"gradientTransform", FALSE);
    const CString strUnits = element.GetAttributeText(L"gradientUnits");
    m_bUnitsMissing = strUnits.IsEmpty();
    m_bUserSpace = strUnits == _T("userSpaceOnUse");
    if (m_bUnitsMissing && m_pReferenced != NULL)
        m_bUserSpace = m_pReferenced->m_bUserSpace;
    const CString strSpread = element.GetAttributeText(L"spreadMethod");
    m_bSpreadMissing = strSpread.IsEmpty();
    m_nSpread = strSpread == _T("repeat") ? 1 : (strSpread == _T("reflect") ? 2 : 0);
    ReadStops(element, m_arrStops);
    InheritFromChain();
}

std::vector<CKVXPSVGGradient*> CKVXPSVGGradient::GetReferenceChain()
{
    std::vector<CKVXPSVGGradient*> chain;
    std::set<const CKVXPSVGGradient*> visited{this};
    for (CKVXPSVGGradient* pGradient = m_pReferenced; pGradient != NULL && visited.insert(pGradient).second;
         pGradient = pGradient->m_pReferenced)
        chain.push_back(pGradient);
    return chain;
}

void CKVXPSVGGradient::InheritFromChain()
{
    for (CKVXPSVGGradient* pGradient : GetReferenceChain())
    {
        if (m_arrTransforms.IsEmpty() && !pGradient->m_arrTransforms.IsEmpty())
            m_arrTransforms.Copy(pGradient->m_arrTransforms);
        if (m_arrStops.IsEmpty() && !pGradient->m_arrStops.IsEmpty())
            m_arrStops.Copy(pGradient->m_arrStops);
        if (m_bSpreadMissing && !pGradient->m_bSpreadMissing)
        {
            m_nSpread = pGradient->m_nSpread;
            m_bSpreadMissing = FALSE;
        }
    }
}

CKVXPSVGBase* CKVXPSVGGradient::FindGradient(const CString& strId)
{
    CKVXPSVGBase* pFound = GetRoot()->FindById(strId, FALSE);
    for (CKVXPSVGBase* pScope = m_pParent; pFound == NULL && pScope != NULL; pScope = pScope->m_pParent)
        pFound = pScope->FindById(strId, FALSE);
    return pFound;
}

int AFXAPI CKVXPSVGGradient::ReadStops(const CKVXPXmlElement& element, CKVXPGradientStopArray& arrStops)
{
    arrStops.RemoveAll();
    const CKVXPXmlNodeList children = element.GetChildNodes();
    for (long i = 0; i < children.GetLength(); i++)
    {
        const CKVXPXmlNode node = children.GetItem(i);
        if (node.GetNodeType() != NODE_ELEMENT)
            continue;
        const CKVXPXmlElement stop(node);
        if (stop.GetTagName() != _T("stop"))
            continue;
        const CString strStyle = stop.GetAttributeText(L"style");
        const double dblOpacity = ReadLength(ReadSVGStopProperty(stop, strStyle, L"stop-opacity"), 1.0);
        CKVXPColor color;
        ReadColor(&color, ReadSVGStopProperty(stop, strStyle, L"stop-color"));
        const CKVXPColor colorStop(static_cast<COLORREF>(color), dblOpacity);

        const CString strOffset = stop.GetAttributeText(L"offset");
        double dblOffset = ReadLength(strOffset, 0.0);
        if (strOffset.Find(_T('%')) >= 0)
            dblOffset *= 0.01;
        // Not-a-number compares false both ways and ends up 0 too.
        dblOffset = dblOffset > 1.0 ? 1.0 : (dblOffset >= 0.0 ? dblOffset : 0.0);
        arrStops.Add(CKVXPGradientStop(colorStop, dblOffset));
    }
    return static_cast<int>(arrStops.GetSize());
}

BOOL CKVXPSVGGradient::InheritPoint(CKVXPGradientPoint& point, int nWhich, const CKVXPGradientPoint* pDefaults)
{
    BOOL bTaken = FALSE;
    for (CKVXPSVGGradient* pGradient : GetReferenceChain())
    {
        if (!point.bXUnspecified && !point.bYUnspecified)
            break;
        if (pGradient->m_nKind != m_nKind)
            continue;
        const CKVXPBrush& brush = pGradient->m_paintGradient;
        const CKVXPGradientPoint& source =
            nWhich == 0 ? brush.GetGradientPoint1() : (nWhich == 1 ? brush.GetGradientPoint2() : brush.GetGradientPoint3());
        if (point.bXUnspecified && !source.bXUnspecified)
        {
            point.x = source.x;
            point.bXUnspecified = FALSE;
            bTaken = TRUE;
        }
        if (point.bYUnspecified && !source.bYUnspecified)
        {
            point.y = source.y;
            point.bYUnspecified = FALSE;
            bTaken = TRUE;
        }
    }
    if (pDefaults != NULL)
    {
        if (point.bXUnspecified && !pDefaults->bXUnspecified)
            point.x = pDefaults->x;
        if (point.bYUnspecified && !pDefaults->bYUnspecified)
            point.y = pDefaults->y;
    }
    return bTaken;
}

void CKVXPSVGGradient::ResolveReferences()
{
    const INT_PTR nStops = m_arrStops.GetSize();
    if (!m_strUnresolvedReference.IsEmpty() && m_pReferenced == NULL)
    {
        m_pReferenced = DYNAMIC_DOWNCAST(CKVXPSVGGradient, FindGradient(m_strUnresolvedReference));
        if (m_bUnitsMissing && m_pReferenced != NULL)
            m_bUserSpace = m_pReferenced->m_bUserSpace;
        InheritFromChain();
    }
    m_strUnresolvedReference.Empty();
    if (m_arrStops.GetSize() > nStops)
        CreateBrush();
}

CKVXPRect* CKVXPSVGGradient::GetBoundingRect(CKVXPRect* pOut)
{
    pOut->SetRectEmpty();
    return pOut;
}

void CKVXPSVGGradient::Recolor(COLORREF clrSource, COLORREF clrTarget, BOOL bKeepLightness)
{
    m_paintGradient.ShiftHls(clrSource, clrTarget, bKeepLightness);
    ForEachStopColor([&](CKVXPColor& color) { color.ShiftHls(clrSource, clrTarget, bKeepLightness); });
}

void CKVXPSVGGradient::ReplaceColor(COLORREF clrFrom, COLORREF clrTo)
{
    m_paintGradient.ReplaceColor(clrFrom, clrTo);
    ForEachStopColor([&](CKVXPColor& color) { color.ReplaceColor(clrFrom, clrTo); });
}

void CKVXPSVGGradient::InvertColors()
{
    m_paintGradient.Invert();
    ForEachStopColor([](CKVXPColor& color) { color.Invert(); });
}

void CKVXPSVGGradient::InvertLightness()
{
    m_paintGradient.InvertLightness();
    ForEachStopColor([](CKVXPColor& color) { color.InvertLightness(); });
}

void CKVXPSVGGradient::ConvertToGrayscale(double dblFactor)
{
    m_paintGradient.MakeGray(dblFactor);
    ForEachStopColor([&](CKVXPColor& color) { color.MakeGray(dblFactor); });
}

void CKVXPSVGGradient::MakeLighter(double dblRatio)
{
    m_paintGradient.MakeLighter(dblRatio);
    ForEachStopColor([&](CKVXPColor& color) { color.MakeLighter(dblRatio); });
}

void CKVXPSVGGradient::MakeDarker(double dblRatio)
{
    m_paintGradient.MakeDarker(dblRatio);
    ForEachStopColor([&](CKVXPColor& color) { color.MakeDarker(dblRatio); });
}

void CKVXPSVGGradient::MakeMonochrome()
{
    m_paintGradient.MakeBlackOrWhite();
    ForEachStopColor([](CKVXPColor& color) { color.MakeBlackOrWhite(); });
}

void CKVXPSVGGradient::MultiplyOpacity(double dblFactor)
{
    m_paintGradient.MultiplyOpacity(dblFactor);
    ForEachStopColor([&](CKVXPColor& color) { color.MultiplyOpacity(dblFactor); });
}

BOOL CKVXPSVGGradient::IsEqual(const CKVXPSVGBase& other) const
{
    const CKVXPSVGGradient* pOther = DYNAMIC_DOWNCAST(CKVXPSVGGradient, const_cast<CKVXPSVGBase*>(&other));
    if (pOther == NULL || !CKVXPSVGBase::IsEqual(other) || !m_paintGradient.IsEqualPaint(pOther->m_paintGradient) ||
        m_arrStops.GetSize() != pOther->m_arrStops.GetSize() || m_bUserSpace != pOther->m_bUserSpace ||
        m_bUnitsMissing != pOther->m_bUnitsMissing || m_nSpread != pOther->m_nSpread || m_bSpreadMissing != pOther->m_bSpreadMissing ||
        m_nKind != pOther->m_nKind)
        return FALSE;
    for (INT_PTR i = 0; i < m_arrStops.GetSize(); i++)
    {
        if (!(m_arrStops[i] == pOther->m_arrStops[i]))
            return FALSE;
    }
    return TRUE;
}

void CKVXPSVGGradient::CopyFrom(const CKVXPSVGBase& other)
{
    CKVXPSVGBase::CopyFrom(other);
    const CKVXPSVGGradient* pOther = DYNAMIC_DOWNCAST(CKVXPSVGGradient, const_cast<CKVXPSVGBase*>(&other));
    if (pOther == NULL)
        return;
    m_paintGradient.CopyPaintFrom(pOther->m_paintGradient);
    m_arrStops.Copy(pOther->m_arrStops);
    m_pReferenced = NULL;
    m_bUserSpace = pOther->m_bUserSpace;
    m_bUnitsMissing = pOther->m_bUnitsMissing;
    m_nSpread = pOther->m_nSpread;
    m_bSpreadMissing = pOther->m_bSpreadMissing;
    m_nKind = pOther->m_nKind;
}

CKVXPSVGLinearGradient::CKVXPSVGLinearGradient(CKVXPSVGBase* pParent, const CKVXPXmlElement& element) : CKVXPSVGGradient(pParent, element)
{
    ReadCommon(element, KindLinear);
    CKVXPGradientPoint ptStart;
    ReadPoint(ptStart, element, L"x1", L"y1", 0.0, 0.0);
    const CKVXPGradientPoint ptStartDefault(0.0, 0.0);
    InheritPoint(ptStart, 0, &ptStartDefault);
    CKVXPGradientPoint ptEnd;
    ReadPoint(ptEnd, element, L"x2", L"y2", 0.0, 0.0);
    const CKVXPGradientPoint ptEndDefault(100.0, 0.0);
    InheritPoint(ptEnd, 1, &ptEndDefault);
    m_paintGradient.SetLinearGradientStops(m_arrStops, ptStart, ptEnd, m_arrTransforms, m_nSpread);
    m_paintGradient.m_bUserSpace = m_bUserSpace;
}

void CKVXPSVGLinearGradient::ReadPoint(CKVXPGradientPoint& point, const CKVXPXmlElement& element, LPCWSTR lpszX, LPCWSTR lpszY,
                                       double dblDefaultX, double dblDefaultY) const
{
    BOOL bXNotPercent = TRUE;
    BOOL bYNotPercent = TRUE;
    point = CKVXPGradientPoint(ReadNumberAttribute(element, lpszX, dblDefaultX, &bXNotPercent, 1),
                               ReadNumberAttribute(element, lpszY, dblDefaultY, &bYNotPercent, 1));
    point.bXUnspecified = element.GetAttributeText(lpszX).IsEmpty();
    point.bYUnspecified = element.GetAttributeText(lpszY).IsEmpty();
    if (!m_bUserSpace)
        return;
    const BOOL bXAbsolute = !point.bXUnspecified && bXNotPercent && point.x != 0.0;
    const BOOL bYAbsolute = !point.bYUnspecified && bYNotPercent && point.y != 0.0;
    point.nAbsoluteUnits = (bXAbsolute ? CKVXPGradientPoint::AbsoluteX : 0) | (bYAbsolute ? CKVXPGradientPoint::AbsoluteY : 0);
    const BOOL bXRelative = point.bXUnspecified || !bXNotPercent;
    const BOOL bYRelative = point.bYUnspecified || !bYNotPercent;
    if (bXRelative != bYRelative)
        (bXRelative ? point.x : point.y) *= 0.01;
}

void CKVXPSVGLinearGradient::CreateBrush()
{
    m_paintGradient.SetLinearGradientStops(m_arrStops, m_paintGradient.GetGradientPoint1(), m_paintGradient.GetGradientPoint2(),
                                           m_arrTransforms, m_nSpread);
}

CKVXPSVGRadialGradient::CKVXPSVGRadialGradient(CKVXPSVGBase* pParent, const CKVXPXmlElement& element) : CKVXPSVGGradient(pParent, element)
{
    ReadCommon(element, KindRadial);
    BOOL bCxNotPercent = TRUE;
    BOOL bCyNotPercent = TRUE;
    CKVXPGradientPoint ptCenter(ReadNumberAttribute(element, L"cx", 50.0, &bCxNotPercent, 1),
                                ReadNumberAttribute(element, L"cy", 50.0, &bCyNotPercent, 1));
    const BOOL bCxGiven = !element.GetAttributeText(L"cx").IsEmpty();
    const BOOL bCyGiven = !element.GetAttributeText(L"cy").IsEmpty();
    ptCenter.nAbsoluteUnits = (bCxGiven && bCxNotPercent && ptCenter.x != 0.0 ? CKVXPGradientPoint::AbsoluteX : 0) |
                              (bCyGiven && bCyNotPercent && ptCenter.y != 0.0 ? CKVXPGradientPoint::AbsoluteY : 0);

    // The focus is the centre unless given here or by a gradient referred to.
    CKVXPGradientPoint ptFocus(ptCenter.x, ptCenter.y);
    ptFocus.bXUnspecified = element.GetAttributeText(L"fx").IsEmpty();
    ptFocus.bYUnspecified = element.GetAttributeText(L"fy").IsEmpty();
    const BOOL bXWasMissing = ptFocus.bXUnspecified;
    const BOOL bYWasMissing = ptFocus.bYUnspecified;
    InheritPoint(ptFocus, 1, NULL);
    BOOL bFxNotPercent = TRUE;
    BOOL bFyNotPercent = TRUE;
    if (!bXWasMissing || ptFocus.bXUnspecified)
        ptFocus.x = ReadNumberAttribute(element, L"fx", ptCenter.x, &bFxNotPercent, 1);
    if (!bYWasMissing || ptFocus.bYUnspecified)
        ptFocus.y = ReadNumberAttribute(element, L"fy", ptCenter.y, &bFyNotPercent, 1);
    const BOOL bFocusX = bXWasMissing ? (ptCenter.nAbsoluteUnits & CKVXPGradientPoint::AbsoluteX) != 0 : bFxNotPercent;
    const BOOL bFocusY = bYWasMissing ? (ptCenter.nAbsoluteUnits & CKVXPGradientPoint::AbsoluteY) != 0 : bFyNotPercent;
    ptFocus.nAbsoluteUnits = (bFocusX ? CKVXPGradientPoint::AbsoluteX : 0) | (bFocusY ? CKVXPGradientPoint::AbsoluteY : 0);

    CKVXPGradientPoint ptRadius;
    if (element.GetAttributeText(L"r").IsEmpty())
    {
        ptRadius.bXUnspecified = ptRadius.bYUnspecified = TRUE;
        const CKVXPGradientPoint ptRadiusDefault(50.0, 50.0);
        InheritPoint(ptRadius, 2, &ptRadiusDefault);
    }
    else
    {
        BOOL bRNotPercent = TRUE;
        double r = ReadNumberAttribute(element, L"r", 50.0, &bRNotPercent, 0);
        BOOL bAbsolute = bRNotPercent;
        const BOOL bBothAbsoluteX = (ptCenter.nAbsoluteUnits & CKVXPGradientPoint::AbsoluteX) && bFocusX;
        if (!m_bUserSpace && bRNotPercent && !bBothAbsoluteX)
        {
            r *= 100.0;
            bAbsolute = FALSE;
        }
        ptRadius = CKVXPGradientPoint(r, r, bAbsolute ? CKVXPGradientPoint::AbsoluteX | CKVXPGradientPoint::AbsoluteY : 0);
    }
    m_paintGradient.SetRadialGradientStops(m_arrStops, ptCenter, ptRadius, ptFocus, m_arrTransforms, m_nSpread);
    m_paintGradient.m_bUserSpace = m_bUserSpace;
}

void CKVXPSVGRadialGradient::CreateBrush()
{
    m_paintGradient.SetRadialGradientStops(m_arrStops, m_paintGradient.GetGradientPoint1(), m_paintGradient.GetGradientPoint3(),
                                           m_paintGradient.GetGradientPoint2(), m_arrTransforms, m_nSpread);
}

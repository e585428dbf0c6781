#include "svg/SVGGroup.h"

#include "svg/SVGViewBox.h"

#include <algorithm>

namespace
{
// A use element's x or y: a percentage is of the document's size on that axis.
double ReadSVGUseOffset(CKVXPSVGBase* pRoot, const CKVXPXmlElement& element, LPCWSTR lpszName, BOOL bHorizontal)
{
    BOOL bNotPercent = TRUE;
    double dblValue = CKVXPSVGBase::ReadNumberAttribute(element, lpszName, 0.0, &bNotPercent, 0);
    if (bNotPercent)
        return dblValue;
    if (dblValue > 1.0)
        dblValue /= 100.0;
    const CKVXPSVGViewBox* pViewBox = DYNAMIC_DOWNCAST(CKVXPSVGViewBox, pRoot);
    return pViewBox == NULL ? 0.0 : dblValue * (bHorizontal ? pViewBox->m_dblWidth : pViewBox->m_dblHeight);
}

// A use element's width or height; a fraction of 1 or less counts as a percentage.
double ReadSVGUseExtent(const CKVXPXmlElement& element, LPCWSTR lpszName, BOOL& bNotPercent)
{
    bNotPercent = TRUE;
    double dblValue = CKVXPSVGBase::ReadNumberAttribute(element, lpszName, 0.0, &bNotPercent, 1);
    if (!bNotPercent && dblValue > 1.0)
        dblValue /= 100.0;
    return dblValue;
}

CKVXPSVGBase* FindSVGUseTarget(CKVXPSVGBase* pContext, const CString& strRef)
{
    if (pContext == NULL)
        return NULL;
    CKVXPSVGBase* pFound = pContext->GetRoot()->FindById(strRef, FALSE);
    for (CKVXPSVGBase* pScope = pContext; pFound == NULL && pScope != NULL; pScope = pScope->m_pParent)
        pFound = pScope->FindById(strRef, FALSE);
    return pFound;
}
} // namespace

CKVXPSVGBase* AFXAPI CKVXPSVGGroup::CreateUseInstance(CKVXPSVGBase* pContext, const CKVXPXmlElement& element, CString& strRef)
{
    strRef = element.GetAttributeText(L"xlink:href");
    if (strRef.IsEmpty())
        strRef = element.GetAttributeText(L"href");
    if (strRef.IsEmpty())
        return NULL;
    strRef = strRef.Mid(1);
    CKVXPSVGBase* pTarget = FindSVGUseTarget(pContext, strRef);
    if (pTarget == NULL)
        return NULL;
    CKVXPSVGBase* pCopy = pTarget->CreateCopy(pContext);
    if (pCopy == NULL)
        return NULL;

    pCopy->m_arrTransforms.RemoveAll();
    pCopy->ReadAttributes(element, TRUE);
    pCopy->ReadStyleAttribute(element, L"style");
    pCopy->m_arrTransforms.Append(pTarget->m_arrTransforms);

    CKVXPSVGBase* pRoot = pContext->GetRoot();
    const double x = ReadSVGUseOffset(pRoot, element, L"x", TRUE);
    const double y = ReadSVGUseOffset(pRoot, element, L"y", FALSE);
    if (x != 0.0 || y != 0.0)
    {
        CKVXPTransform translation;
        translation.SetTranslate(x, y);
        pCopy->m_arrTransforms.Add(translation);
    }

    BOOL bWidthNotPercent = TRUE;
    BOOL bHeightNotPercent = TRUE;
    const double w = ReadSVGUseExtent(element, L"width", bWidthNotPercent);
    const double h = ReadSVGUseExtent(element, L"height", bHeightNotPercent);
    if (w == 0.0 && h == 0.0)
        return pCopy;
    double sx = 0.0;
    double sy = 0.0;
    if (bHeightNotPercent)
    {
        CKVXPRect rectViewBox;
        pTarget->GetViewBox(&rectViewBox);
        if (rectViewBox.Width() != 0.0 && rectViewBox.Height() != 0.0)
        {
            sx = w != 0.0 ? w / rectViewBox.Width() : 1.0;
            sy = h != 0.0 ? h / rectViewBox.Height() : 1.0;
        }
    }
    else
    {
        sx = w != 0.0 ? w : 1.0;
        sy = h != 0.0 ? h : 1.0;
    }
    if (pTarget->IsPreserveAspectRatio())
    {
        if (w == 0.0)
            sx = sy;
        else if (h != 0.0)
            sx = sy = std::min(sx, sy);
        else
            sy = sx;
    }
    if (sx != 0.0 && sy != 0.0)
    {
        CKVXPTransform scaling;
        scaling.SetScale(sx, sy);
        pCopy->m_arrTransforms.Add(scaling);
    }
    return pCopy;
}

void CKVXPSVGGroup::ParseStyleSheet(const CString& strSheet)
{
    m_mapStyles.clear();
    CString strSelectors;
    CString strDeclarations;
    int nDepth = 0;
    BOOL bInComment = FALSE;
    BOOL bInValue = FALSE;
    for (int i = 0; i < strSheet.GetLength(); i++)
    {
        const TCHAR ch = strSheet[i];
        if (bInComment)
        {
            if (ch == _T('*') && i + 1 < strSheet.GetLength() && strSheet[i + 1] == _T('/'))
            {
                bInComment = FALSE;
                i++;
            }
            continue;
        }
        if (ch == _T('/') && i + 1 < strSheet.GetLength() && strSheet[i + 1] == _T('*'))
        {
            bInComment = TRUE;
            i++;
            continue;
        }
        if (IsWhiteSpace(ch) && !bInValue)
            continue;
        if (ch == _T('{'))
        {
            nDepth++;
            continue;
        }
        if (ch == _T('}'))
        {
            nDepth = std::max(0, nDepth - 1);
            if (nDepth == 0)
            {
                AddStyleSheetRule(strSelectors, strDeclarations);
                strSelectors.Empty();
                strDeclarations.Empty();
            }
            continue;
        }
        if (ch == _T(':'))
            bInValue = TRUE;
        else if (ch == _T(';'))
            bInValue = FALSE;
        (nDepth > 0 ? strDeclarations : strSelectors) += ch;
    }
    if (m_mapStyles.empty())
        ApplyStyleText(strSheet);
}

void CKVXPSVGGroup::AddStyleSheetRule(const CString& strSelectors, const CString& strDeclarations)
{
    if (strSelectors.IsEmpty() || strDeclarations.IsEmpty())
        return;
    if (strSelectors == _T("svg"))
    {
        ApplyStyleText(strDeclarations);
        return;
    }
    CKVXPSVGStyle style;
    style.Parse(strDeclarations);
    int nStart = 0;
    while (nStart >= 0)
    {
        CString strSelector = strSelectors.Tokenize(_T(","), nStart);
        strSelector.Trim();
        if (!strSelector.IsEmpty())
            AddStyleRule(strSelector, style);
    }
}

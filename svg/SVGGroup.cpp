#include "svg/SVGGroup.h"

#include "graphics/GraphicsManager.h"
#include "svg/SVGText.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CKVXPSVGGroup, CKVXPSVGBase)
IMPLEMENT_DYNCREATE(CKVXPSVGMask, CKVXPSVGGroup)

CKVXPSVGGroup::CKVXPSVGGroup(CKVXPSVGBase* pParent, const CKVXPXmlElement& element, BOOL bDefinitionsOnly)
    : CKVXPSVGBase(pParent, element, element.GetTagName()), m_bDefinitionsOnly(bDefinitionsOnly)
{
    ReadChildren(element);
}

CKVXPSVGMask::CKVXPSVGMask(CKVXPSVGBase* pParent, const CKVXPXmlElement& element) : CKVXPSVGGroup(pParent, element, FALSE)
{
    m_ptPosition.x = ReadCoordinate(element, L"x", 1, FALSE, 0.0);
    m_ptPosition.y = ReadCoordinate(element, L"y", 0, FALSE, 0.0);
}

CKVXPSVGGroup::CKVXPSVGGroup(CKVXPSVGBase* pParent, const CKVXPXmlElement& element, ChildrenLater)
    : CKVXPSVGBase(pParent, element, element.GetTagName())
{
}

CKVXPSVGGroup::~CKVXPSVGGroup()
{
    RemoveAllChildren();
}

void CKVXPSVGGroup::AddChild(CKVXPSVGBase* pChild)
{
    pChild->m_pParent = this;
    m_arrChildren.Add(pChild);
}

void CKVXPSVGGroup::RemoveAllChildren()
{
    for (INT_PTR i = 0; i < m_arrChildren.GetSize(); i++)
        delete m_arrChildren[i];
    m_arrChildren.RemoveAll();
}

void CKVXPSVGGroup::AddStyleRule(const CString& strSelector, const CKVXPSVGStyle& style)
{
    m_mapStyles[strSelector].MergeFrom(style);
}

BOOL CKVXPSVGGroup::Draw(CKVXPGraphicsManager* pGM)
{
    if (!m_bDefinitionsOnly)
        DrawChildren(pGM);
    return TRUE;
}

void CKVXPSVGGroup::DrawChildren(CKVXPGraphicsManager* pGM)
{
    ForEachChild([this, pGM](CKVXPSVGBase& child) {
        if (child.m_bVisible)
            DrawChild(pGM, child);
    });
}

void CKVXPSVGGroup::ApplyClassStyles()
{
    ForEachChild([](CKVXPSVGBase& child) { child.ApplyClassStyles(); });
}

void CKVXPSVGGroup::Recolor(COLORREF clrSource, COLORREF clrTarget, BOOL bKeepLightness)
{
    CKVXPSVGBase::Recolor(clrSource, clrTarget, bKeepLightness);
    ForEachChild([&](CKVXPSVGBase& child) { child.Recolor(clrSource, clrTarget, bKeepLightness); });
}

void CKVXPSVGGroup::ReplaceColor(COLORREF clrFrom, COLORREF clrTo)
{
    CKVXPSVGBase::ReplaceColor(clrFrom, clrTo);
    ForEachChild([&](CKVXPSVGBase& child) { child.ReplaceColor(clrFrom, clrTo); });
}

void CKVXPSVGGroup::InvertColors()
{
    CKVXPSVGBase::InvertColors();
    ForEachChild([](CKVXPSVGBase& child) { child.InvertColors(); });
}

void CKVXPSVGGroup::InvertLightness()
{
    CKVXPSVGBase::InvertLightness();
    ForEachChild([](CKVXPSVGBase& child) { child.InvertLightness(); });
}

void CKVXPSVGGroup::ConvertToGrayscale(double dblFactor)
{
    CKVXPSVGBase::ConvertToGrayscale(dblFactor);
    ForEachChild([&](CKVXPSVGBase& child) { child.ConvertToGrayscale(dblFactor); });
}

void CKVXPSVGGroup::MakeLighter(double dblRatio)
{
    CKVXPSVGBase::MakeLighter(dblRatio);
    ForEachChild([&](CKVXPSVGBase& child) { child.MakeLighter(dblRatio); });
}

void CKVXPSVGGroup::MakeDarker(double dblRatio)
{
    CKVXPSVGBase::MakeDarker(dblRatio);
    ForEachChild([&](CKVXPSVGBase& child) { child.MakeDarker(dblRatio); });
}

void CKVXPSVGGroup::MakeMonochrome()
{
    CKVXPSVGBase::MakeMonochrome();
    ForEachChild([](CKVXPSVGBase& child) { child.MakeMonochrome(); });
}

void CKVXPSVGGroup::MultiplyOpacity(double dblFactor)
{
    CKVXPSVGBase::MultiplyOpacity(dblFactor);
    ForEachChild([&](CKVXPSVGBase& child) { child.MultiplyOpacity(dblFactor); });
}

CKVXPRect* CKVXPSVGGroup::GetBoundingRect(CKVXPRect* pOut)
{
    const auto isUnordered = [](const CKVXPRect& rect) { return rect.left >= rect.right || rect.top >= rect.bottom; };
    *pOut = CKVXPRect();
    ForEachChild([&](CKVXPSVGBase& child) {
        CKVXPRect rectChild;
        child.GetBoundingRect(&rectChild);
        if (rectChild == CKVXPRect())
            return;
        if (isUnordered(*pOut))
            *pOut = rectChild;
        else if (!isUnordered(rectChild))
        {
            pOut->left = std::min(pOut->left, rectChild.left);
            pOut->right = std::max(pOut->right, rectChild.right);
            pOut->top = std::min(pOut->top, rectChild.top);
            pOut->bottom = std::max(pOut->bottom, rectChild.bottom);
        }
    });
    return pOut;
}

void CKVXPSVGGroup::PrepareToDraw(CKVXPGraphicsManager* pGM)
{
    m_bTextOnly = TRUE;
    ForEachChild([this, pGM](CKVXPSVGBase& child) {
        child.PrepareToDraw(pGM);
        if (!child.IsKindOf(RUNTIME_CLASS(CKVXPSVGText)))
            m_bTextOnly = FALSE;
    });
}

CKVXPSVGBase* CKVXPSVGGroup::FindById(const CString& strId, BOOL bRestricted)
{
    if (bRestricted && !m_bDefinitionsOnly && m_pParent != NULL)
        return NULL;
    if (!strId.IsEmpty() && strId == m_strId)
        return this;
    for (INT_PTR i = 0; i < m_arrChildren.GetSize(); i++)
    {
        CKVXPSVGBase* pFound = m_arrChildren[i]->FindById(strId, FALSE);
        if (pFound != NULL)
            return pFound;
    }
    return NULL;
}

BOOL CKVXPSVGGroup::FindStyle(const CString& strSelector, CKVXPSVGStyle& style)
{
    if (strSelector.IsEmpty())
        return FALSE;
    const auto it = m_mapStyles.find(strSelector);
    if (it != m_mapStyles.end())
    {
        style = it->second;
        return TRUE;
    }
    for (INT_PTR i = 0; i < m_arrChildren.GetSize(); i++)
    {
        if (m_arrChildren[i]->FindStyle(strSelector, style))
            return TRUE;
    }
    return FALSE;
}

void CKVXPSVGGroup::ResolveReferences()
{
    ForEachChild([](CKVXPSVGBase& child) { child.ResolveReferences(); });
}

BOOL CKVXPSVGGroup::IsEqual(const CKVXPSVGBase& other) const
{
    const CKVXPSVGGroup* pOther = DYNAMIC_DOWNCAST(CKVXPSVGGroup, const_cast<CKVXPSVGBase*>(&other));
    if (pOther == NULL || !CKVXPSVGBase::IsEqual(other) || m_arrChildren.GetSize() != pOther->m_arrChildren.GetSize() ||
        m_mapStyles.size() != pOther->m_mapStyles.size())
        return FALSE;
    for (INT_PTR i = 0; i < m_arrChildren.GetSize(); i++)
    {
        if (!m_arrChildren[i]->IsEqual(*pOther->m_arrChildren[i]))
            return FALSE;
    }
    for (const auto& [strSelector, style] : m_mapStyles)
    {
        const auto it = pOther->m_mapStyles.find(strSelector);
        if (it == pOther->m_mapStyles.end() || !style.IsEqual(it->second))
            return FALSE;
    }
    return TRUE;
}

void CKVXPSVGGroup::CopyFrom(const CKVXPSVGBase& other)
{
    CKVXPSVGBase::CopyFrom(other);
    RemoveAllChildren();
    const CKVXPSVGGroup* pOther = DYNAMIC_DOWNCAST(CKVXPSVGGroup, const_cast<CKVXPSVGBase*>(&other));
    if (pOther == NULL)
        return;
    for (INT_PTR i = 0; i < pOther->m_arrChildren.GetSize(); i++)
    {
        CKVXPSVGBase* pCopy = pOther->m_arrChildren[i]->CreateCopy(this);
        if (pCopy != NULL)
            m_arrChildren.Add(pCopy);
        else if (CStringArray* pErrors = GetErrorList(); pErrors != NULL)
        {
            CString strMessage;
            strMessage.Format(_T("CKVXPSVGGroup: cannot create copy of element: %s"), pOther->m_arrChildren[i]->m_strId.GetString());
            pErrors->Add(strMessage);
        }
    }
    m_bDefinitionsOnly = pOther->m_bDefinitionsOnly;
    m_mapStyles = pOther->m_mapStyles;
}

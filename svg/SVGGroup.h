// A g, a or defs element: the owner of its child elements and of the style rules read into it.
#pragma once
#include "mfc/mfc.h"

#include "svg/SVGBase.h"
#include "svg/SVGStyle.h"

#include <map>

class CKVXPSVGGroup : public CKVXPSVGBase
{
    DECLARE_DYNCREATE(CKVXPSVGGroup)

public:
    CKVXPSVGGroup() = default;
    // bDefinitionsOnly: a defs or filter element, never drawn.
    CKVXPSVGGroup(CKVXPSVGBase* pParent, const CKVXPXmlElement& element, BOOL bDefinitionsOnly);
    ~CKVXPSVGGroup() override;

    BOOL Draw(CKVXPGraphicsManager* pGM) override;
    void ApplyClassStyles() override;
    void Recolor(COLORREF clrSource, COLORREF clrTarget, BOOL bKeepLightness) override;
    void ReplaceColor(COLORREF clrFrom, COLORREF clrTo) override;
    void InvertColors() override;
    void InvertLightness() override;
    void ConvertToGrayscale(double dblFactor) override;
    void MakeLighter(double dblRatio) override;
    void MakeDarker(double dblRatio) override;
    void MakeMonochrome() override;
    void MultiplyOpacity(double dblFactor) override;
    CKVXPRect* GetBoundingRect(CKVXPRect* pOut) override;
    CKVXPSVGBase* FindById(const CString& strId, BOOL bRestricted) override;
    BOOL FindStyle(const CString& strSelector, CKVXPSVGStyle& style) override;
    void ResolveReferences() override;
    BOOL IsEqual(const CKVXPSVGBase& other) const override;
    void CopyFrom(const CKVXPSVGBase& other) override;

    // The group takes ownership and becomes the child's parent.
    void AddChild(CKVXPSVGBase* pChild);
    void RemoveAllChildren();
    // Rules for a selector met again are merged, the later declarations winning.
    void AddStyleRule(const CString& strSelector, const CKVXPSVGStyle& style);

    CArray<CKVXPSVGBase*, CKVXPSVGBase*> m_arrChildren;
    BOOL m_bDefinitionsOnly = FALSE;
    std::map<CString, CKVXPSVGStyle> m_mapStyles;

protected:
    template <typename TOperation>
    void ForEachChild(TOperation operation)
    {
        for (INT_PTR i = 0; i < m_arrChildren.GetSize(); i++)
            operation(*m_arrChildren[i]);
    }
};

// A mask: its content is drawn only through the elements that refer to it.
class CKVXPSVGMask : public CKVXPSVGGroup
{
    DECLARE_DYNCREATE(CKVXPSVGMask)

public:
    CKVXPSVGMask() = default;
    CKVXPSVGMask(CKVXPSVGBase* pParent, const CKVXPXmlElement& element) : CKVXPSVGGroup(pParent, element, FALSE) {}

    BOOL Draw(CKVXPGraphicsManager* /*pGM*/) override { return TRUE; }
};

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
    // bDefinitionsOnly: a defs or filter element, never drawn. The children are read at once.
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
    // Prepares every child and finds out whether all of them are text.
    void PrepareToDraw(CKVXPGraphicsManager* pGM) override;
    CKVXPSVGBase* FindById(const CString& strId, BOOL bRestricted) override;
    BOOL FindStyle(const CString& strSelector, CKVXPSVGStyle& style) override;
    void ResolveReferences() override;
    BOOL IsEqual(const CKVXPSVGBase& other) const override;
    void CopyFrom(const CKVXPSVGBase& other) override;

    // Creates an element for every element child by its name, in document order; other names are
    // reported in the document's error list and skipped with their subtree. Always TRUE.
    BOOL ReadChildren(const CKVXPXmlElement& element);
    // Replaces the style rules by those of a style sheet; a rule for svg styles the group itself.
    void ParseStyleSheet(const CString& strSheet);
    // A positioned copy of the element a use element refers to, whose reference (without its #)
    // is put in strRef; NULL when there is none or it cannot be copied.
    static CKVXPSVGBase* AFXAPI CreateUseInstance(CKVXPSVGBase* pContext, const CKVXPXmlElement& element, CString& strRef);

    // The group takes ownership and becomes the child's parent.
    void AddChild(CKVXPSVGBase* pChild);
    void RemoveAllChildren();
    // Deletes nCount children from nIndex on and puts the new child, which the group takes, in their place.
    void ReplaceChildren(int nIndex, int nCount, CKVXPSVGBase* pChild);
    // Rules for a selector met again are merged, the later declarations winning.
    void AddStyleRule(const CString& strSelector, const CKVXPSVGStyle& style);

    // Replace the offset, blur and flood primitives at nIndex by one drop shadow of their values;
    // FALSE, with the children untouched, when they are not there in that order.
    BOOL FoldDropShadow(int nIndex);
    // The same for flood, colour matrix, offset and blur; the shadow's opacity is then 0.5.
    BOOL FoldFloodDropShadow(int nIndex);

    // When TRUE, the primitive chains of common drop shadows are folded as filters are read.
    static BOOL s_bFoldDropShadows;

    CArray<CKVXPSVGBase*, CKVXPSVGBase*> m_arrChildren;
    BOOL m_bDefinitionsOnly = FALSE;
    // Every child is a text element (also when there is none); known after PrepareToDraw.
    BOOL m_bTextOnly = FALSE;
    std::map<CString, CKVXPSVGStyle> m_mapStyles;

protected:
    // For containers that read their children after their own attributes.
    struct ChildrenLater
    {
    };
    CKVXPSVGGroup(CKVXPSVGBase* pParent, const CKVXPXmlElement& element, ChildrenLater);

    // Draws one child inside its transforms, clip path, mask and filter.
    void DrawChild(CKVXPGraphicsManager* pGM, CKVXPSVGBase& child);
    // Clips to the child's clip path; the clip geometry to release afterwards, or NULL.
    CKVXPGeometry* SetChildClip(CKVXPGraphicsManager* pGM, CKVXPSVGBase& child);
    // Draws the child once into an effect layer for each primitive of its filter, then unfiltered
    // when a primitive asks for that or no layer could be made. FALSE when the child names no
    // usable filter and is still to be drawn.
    BOOL DrawFilteredChild(CKVXPGraphicsManager* pGM, CKVXPSVGBase& child);
    // The child's bounding rectangle in user units and, through the world transform, in device pixels.
    static void AFXAPI GetFilterRegions(CKVXPGraphicsManager* pGM, CKVXPSVGBase& child, CKVXPRect& rectUser, CKVXPRect& rectDevice);
    // Draws every visible child in order.
    void DrawChildren(CKVXPGraphicsManager* pGM);
    // Adds the rules of one closed rule of a style sheet.
    void AddStyleSheetRule(const CString& strSelectors, const CString& strDeclarations);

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
    // x and y are kept as the position; the drawing of masks does not use them.
    CKVXPSVGMask(CKVXPSVGBase* pParent, const CKVXPXmlElement& element);

    BOOL Draw(CKVXPGraphicsManager* /*pGM*/) override { return TRUE; }
};

// Element trees for the SVG tests, built from markup: each known tag becomes its element class and
// groups take their element children in document order.
#pragma once
#include "mfc/mfc.h"

#include "core/XmlDom.h"
#include "svg/SVGEllipse.h"
#include "svg/SVGLine.h"
#include "svg/SVGPolygon.h"
#include "svg/SVGRect.h"
#include "svg/SVGStyle.h"
#include "svg/SVGGradient.h"
#include "svg/SVGMarker.h"
#include "svg/SVGViewBox.h"

#include <memory>

inline CKVXPSVGBase* BuildTestSvgElement(CKVXPSVGBase* pParent, const CKVXPXmlElement& element)
{
    const CString strTag = element.GetTagName();
    CKVXPSVGGroup* pGroup = nullptr;
    if (strTag == _T("rect"))
        return new CKVXPSVGRect(pParent, element);
    if (strTag == _T("circle") || strTag == _T("ellipse"))
        return new CKVXPSVGEllipse(pParent, element);
    if (strTag == _T("line"))
        return new CKVXPSVGLine(pParent, element);
    if (strTag == _T("polygon") || strTag == _T("polyline"))
        return new CKVXPSVGPolygon(pParent, element, strTag == _T("polygon"));
    if (strTag == _T("g") || strTag == _T("defs"))
        pGroup = new CKVXPSVGGroup(pParent, element, strTag == _T("defs"));
    else if (strTag == _T("mask"))
        pGroup = new CKVXPSVGMask(pParent, element);
    else if (strTag == _T("marker"))
        pGroup = new CKVXPSVGMarker(pParent, element);
    else if (strTag == _T("symbol"))
        pGroup = new CKVXPSVGSymbol(pParent, element);
    else if (strTag == _T("svg"))
        pGroup = new CKVXPSVG(pParent, element);
    if (pGroup == nullptr)
        return nullptr;
    const CKVXPXmlNodeList children = element.GetChildNodes();
    for (long i = 0; i < children.GetLength(); i++)
    {
        const CKVXPXmlNode node = children.GetItem(i);
        if (node.GetNodeType() != NODE_ELEMENT)
            continue;
        CKVXPSVGBase* pChild = BuildTestSvgElement(pGroup, CKVXPXmlElement(node));
        if (pChild != nullptr)
            pGroup->AddChild(pChild);
    }
    return pGroup;
}

// The document root of the markup; rules given here exist before the elements are read.
class CTestSvgDocument
{
public:
    explicit CTestSvgDocument(LPCWSTR lpszMarkup, LPCTSTR lpszSelector = nullptr, LPCTSTR lpszRule = nullptr)
    {
        CKVXPXmlDocument xml;
        if (!xml.EnsureCreated() || !xml.LoadXml(lpszMarkup))
            return;
        const CKVXPXmlElement element = xml.GetDocumentElement();
        m_pRoot = std::make_unique<CKVXPSVG>();
        if (lpszSelector != nullptr)
            AddRule(lpszSelector, lpszRule);
        // The root reads its own attributes with its rules in place, as the loader does.
        m_pRoot->ReadAttributes(element, FALSE);
        m_pRoot->ReadViewBoxAttributes(element);
        const CKVXPXmlNodeList children = element.GetChildNodes();
        for (long i = 0; i < children.GetLength(); i++)
        {
            const CKVXPXmlNode node = children.GetItem(i);
            if (node.GetNodeType() != NODE_ELEMENT)
                continue;
            CKVXPSVGBase* pChild = BuildTestSvgElement(m_pRoot.get(), CKVXPXmlElement(node));
            if (pChild != nullptr)
                m_pRoot->AddChild(pChild);
        }
    }

    void AddRule(LPCTSTR lpszSelector, LPCTSTR lpszDeclarations) const
    {
        CKVXPSVGStyle style;
        style.Parse(lpszDeclarations);
        m_pRoot->AddStyleRule(lpszSelector, style);
    }

    CKVXPSVG* Root() const { return m_pRoot.get(); }
    CKVXPSVGBase* Find(LPCTSTR lpszId) const { return m_pRoot ? m_pRoot->FindById(lpszId, FALSE) : nullptr; }

private:
    std::unique_ptr<CKVXPSVG> m_pRoot;
};

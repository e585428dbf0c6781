// Element trees for the SVG tests, read from markup by the document root.
#pragma once
#include "mfc/mfc.h"

#include "core/XmlDom.h"
#include "svg/SVGEllipse.h"
#include "svg/SVGLine.h"
#include "svg/SVGPath.h"
#include "svg/SVGPolygon.h"
#include "svg/SVGRect.h"
#include "svg/SVGStyle.h"
#include "svg/SVGGradient.h"
#include "svg/SVGMarker.h"
#include "svg/SVGViewBox.h"

#include <memory>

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
        // The root reads its document with the given rules in place, as the loader does.
        m_pRoot->ReadFromXml(element, TRUE);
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

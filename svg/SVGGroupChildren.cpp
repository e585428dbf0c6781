#include "svg/SVGGroup.h"

#include "graphics/GraphicsManager.h"
#include "svg/SVGEllipse.h"
#include "svg/SVGGradient.h"
#include "svg/SVGLine.h"
#include "svg/SVGMarker.h"
#include "svg/SVGPath.h"
#include "svg/SVGPolygon.h"
#include "svg/SVGRect.h"
#include "svg/SVGText.h"
#include "svg/SVGViewBox.h"

#include <functional>
#include <map>

namespace
{
typedef std::function<CKVXPSVGBase*(CKVXPSVGGroup* pParent, const CKVXPXmlElement& element)> SVGElementMaker;

// The element classes by element name; names read by their own parents (tspan, stop and the
// filter functions and lights) are not here, so they are reported where they do not belong.
const std::map<CString, SVGElementMaker>& GetSVGElementMakers()
{
    static const std::map<CString, SVGElementMaker> makers = {
        {_T("a"), [](CKVXPSVGGroup* p, const CKVXPXmlElement& e) { return new CKVXPSVGGroup(p, e, FALSE); }},
        {_T("g"), [](CKVXPSVGGroup* p, const CKVXPXmlElement& e) { return new CKVXPSVGGroup(p, e, FALSE); }},
        {_T("defs"), [](CKVXPSVGGroup* p, const CKVXPXmlElement& e) { return new CKVXPSVGGroup(p, e, TRUE); }},
        {_T("svg"), [](CKVXPSVGGroup* p, const CKVXPXmlElement& e) { return new CKVXPSVG(p, e); }},
        {_T("symbol"), [](CKVXPSVGGroup* p, const CKVXPXmlElement& e) { return new CKVXPSVGSymbol(p, e); }},
        {_T("circle"), [](CKVXPSVGGroup* p, const CKVXPXmlElement& e) { return new CKVXPSVGEllipse(p, e); }},
        {_T("ellipse"), [](CKVXPSVGGroup* p, const CKVXPXmlElement& e) { return new CKVXPSVGEllipse(p, e); }},
        {_T("rect"), [](CKVXPSVGGroup* p, const CKVXPXmlElement& e) { return new CKVXPSVGRect(p, e); }},
        {_T("line"), [](CKVXPSVGGroup* p, const CKVXPXmlElement& e) { return new CKVXPSVGLine(p, e); }},
        {_T("polyline"), [](CKVXPSVGGroup* p, const CKVXPXmlElement& e) { return new CKVXPSVGPolygon(p, e, FALSE); }},
        {_T("polygon"), [](CKVXPSVGGroup* p, const CKVXPXmlElement& e) { return new CKVXPSVGPolygon(p, e, TRUE); }},
        {_T("path"), [](CKVXPSVGGroup* p, const CKVXPXmlElement& e) { return new CKVXPSVGPath(p, e); }},
        {_T("linearGradient"), [](CKVXPSVGGroup* p, const CKVXPXmlElement& e) { return new CKVXPSVGLinearGradient(p, e); }},
        {_T("radialGradient"), [](CKVXPSVGGroup* p, const CKVXPXmlElement& e) { return new CKVXPSVGRadialGradient(p, e); }},
        {_T("mask"), [](CKVXPSVGGroup* p, const CKVXPXmlElement& e) { return new CKVXPSVGMask(p, e); }},
        {_T("text"), [](CKVXPSVGGroup* p, const CKVXPXmlElement& e) { return new CKVXPSVGText(p, e); }},
        {_T("marker"), [](CKVXPSVGGroup* p, const CKVXPXmlElement& e) { return new CKVXPSVGMarker(p, e); }},
    };
    return makers;
}

void AddSVGError(CKVXPSVGBase* pElement, LPCTSTR lpszFormat, const CString& strArgument)
{
    CStringArray* pErrors = pElement->GetErrorList();
    if (pErrors == NULL)
        return;
    CString strMessage;
    strMessage.Format(lpszFormat, strArgument.GetString());
    pErrors->Add(strMessage);
}
} // namespace

BOOL CKVXPSVGGroup::ReadChildren(const CKVXPXmlElement& element)
{
    RemoveAllChildren();
    const CKVXPXmlNodeList children = element.GetChildNodes();
    for (long i = 0; i < children.GetLength(); i++)
    {
        const CKVXPXmlNode node = children.GetItem(i);
        if (node.GetNodeType() != NODE_ELEMENT)
            continue;
        const CKVXPXmlElement child(node);
        const CString strName = child.GetTagName();
        if (strName == _T("title"))
            m_strTitle = child.GetText();
        else if (strName == _T("desc"))
            m_strDescription = child.GetText();
        else if (strName == _T("style"))
            ParseStyleSheet(child.GetText());
        else if (strName == _T("use"))
        {
            CString strRef;
            CKVXPSVGBase* pCopy = CreateUseInstance(this, child, strRef);
            if (pCopy != NULL)
                AddChild(pCopy);
            else
                AddSVGError(this, _T("cannot create used element: %s"), strRef);
        }
        else if (const auto it = GetSVGElementMakers().find(strName); it != GetSVGElementMakers().end())
            AddChild(it->second(this, child));
        else
            AddSVGError(this, _T("CKVXPSVGImage: Unsupported element: %s"), strName);
    }
    return TRUE;
}

void CKVXPSVGGroup::DrawChild(CKVXPGraphicsManager* pGM, CKVXPSVGBase& child)
{
    // Everything set up for the child is undone in reverse, also when drawing throws.
    struct CChildScope
    {
        CKVXPGraphicsManager* pGM;
        int nTransforms = 0;
        CKVXPGeometry* pClip = NULL;
        CKVXPGeometry* pMask = NULL;
        ~CChildScope()
        {
            if (pMask != NULL)
            {
                pGM->PopLayer();
                delete pMask;
            }
            if (pClip != NULL)
            {
                pGM->ReleaseClipArea();
                delete pClip;
            }
            for (int i = 0; i < nTransforms; i++)
                pGM->PopTransform();
        }
    } scope{pGM};
    scope.nTransforms = child.PushTransforms(pGM);

    if (!child.m_strClipPathRef.IsEmpty())
    {
        if (CKVXPSVGBase* pClipPath = GetRoot()->FindById(child.m_strClipPathRef, FALSE); pClipPath != NULL)
        {
            const int nClipTransforms = pClipPath->PushTransforms(pGM);
            scope.pClip = pClipPath->CreateGeometry();
            if (scope.pClip != NULL)
                pGM->SetClipArea(*scope.pClip, RGN_COPY);
            for (int i = 0; i < nClipTransforms; i++)
                pGM->PopTransform();
        }
    }
    if (!child.m_strMaskRef.IsEmpty())
    {
        CKVXPSVGMask* pMask = DYNAMIC_DOWNCAST(CKVXPSVGMask, GetRoot()->FindById(child.m_strMaskRef, FALSE));
        if (pMask != NULL && pMask->m_arrChildren.GetSize() > 0)
        {
            CKVXPSVGBase* pContent = pMask->m_arrChildren[0];
            scope.pMask = pContent->CreateGeometry();
            if (scope.pMask != NULL)
            {
                const BOOL bPlainPaint = s_bPlainPaint;
                s_bPlainPaint = TRUE;
                CKVXPSVGPaint* pPaint = pContent->GetPaint(TRUE, TRUE);
                const CKVXPTransform identity;
                pGM->PushBrushLayer(*scope.pMask, *pPaint, &identity);
                RestorePaintOpacity(*pPaint);
                s_bPlainPaint = bPlainPaint;
            }
        }
    }
    child.Draw(pGM);
}

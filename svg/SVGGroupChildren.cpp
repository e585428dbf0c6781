#include "svg/SVGGroup.h"

#include "graphics/FilterEffect.h"
#include "graphics/GraphicsManager.h"
#include "svg/SVGClipPath.h"
#include "svg/SVGEllipse.h"
#include "svg/SVGFilter.h"
#include "svg/SVGFilterBase.h"
#include "svg/SVGGradient.h"
#include "svg/SVGLine.h"
#include "svg/SVGMarker.h"
#include "svg/SVGPath.h"
#include "svg/SVGPolygon.h"
#include "svg/SVGRect.h"
#include "svg/SVGText.h"
#include "svg/SVGViewBox.h"

#include <algorithm>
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
        {_T("clipPath"), [](CKVXPSVGGroup* p, const CKVXPXmlElement& e) { return new CKVXPSVGClipPath(p, e); }},
        {_T("filter"), [](CKVXPSVGGroup* p, const CKVXPXmlElement& e) { return new CKVXPSVGFilter(p, e); }},
        {_T("feOffset"), [](CKVXPSVGGroup* p, const CKVXPXmlElement& e) { return new CKVXPSVGFilterOffset(p, e); }},
        {_T("feGaussianBlur"), [](CKVXPSVGGroup* p, const CKVXPXmlElement& e) { return new CKVXPSVGFilterGaussianBlur(p, e); }},
        {_T("feColorMatrix"), [](CKVXPSVGGroup* p, const CKVXPXmlElement& e) { return new CKVXPSVGFilterColorMatrix(p, e); }},
        {_T("feComponentTransfer"), [](CKVXPSVGGroup* p, const CKVXPXmlElement& e) { return new CKVXPSVGFilterComponentTransfer(p, e); }},
        {_T("feDropShadow"), [](CKVXPSVGGroup* p, const CKVXPXmlElement& e) { return new CKVXPSVGFilterDropShadow(p, e); }},
        {_T("feFlood"), [](CKVXPSVGGroup* p, const CKVXPXmlElement& e) { return new CKVXPSVGFilterFlood(p, e); }},
        {_T("feConvolveMatrix"), [](CKVXPSVGGroup* p, const CKVXPXmlElement& e) { return new CKVXPSVGFilterConvolveMatrix(p, e); }},
        {_T("feDiffuseLighting"), [](CKVXPSVGGroup* p, const CKVXPXmlElement& e) { return new CKVXPSVGFilterDiffuseLighting(p, e); }},
        {_T("feSpecularLighting"), [](CKVXPSVGGroup* p, const CKVXPXmlElement& e) { return new CKVXPSVGFilterSpecularLighting(p, e); }},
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

// TRUE when the children from nIndex on are of the classes given, in that order.
BOOL AreSVGChildrenOf(const CArray<CKVXPSVGBase*, CKVXPSVGBase*>& arrChildren, int nIndex, std::initializer_list<CRuntimeClass*> classes)
{
    if (nIndex < 0 || nIndex + static_cast<INT_PTR>(classes.size()) > arrChildren.GetSize())
        return FALSE;
    return std::all_of(classes.begin(), classes.end(),
                       [&, i = nIndex](CRuntimeClass* pClass) mutable { return arrChildren[i++]->IsKindOf(pClass); });
}

// A drop shadow with the values of the primitives it replaces.
CKVXPSVGFilterDropShadow* CreateFoldedSVGShadow(const CKVXPSVGBase& offset, const CKVXPSVGBase& blur, const CKVXPSVGBase& flood)
{
    CKVXPSVGFilterDropShadow* pShadow = new CKVXPSVGFilterDropShadow;
    pShadow->m_dblOffsetX = static_cast<const CKVXPSVGFilterOffset&>(offset).m_dblOffsetX;
    pShadow->m_dblOffsetY = static_cast<const CKVXPSVGFilterOffset&>(offset).m_dblOffsetY;
    pShadow->m_dblStdDeviation = static_cast<const CKVXPSVGFilterGaussianBlur&>(blur).m_dblStdDeviation;
    pShadow->m_colorFlood = static_cast<const CKVXPSVGFilterFlood&>(flood).m_colorFlood;
    return pShadow;
}
} // namespace

BOOL CKVXPSVGGroup::s_bFoldDropShadows = TRUE;

BOOL CKVXPSVGGroup::ReadChildren(const CKVXPXmlElement& element)
{
    RemoveAllChildren();
    int nOffsetIndex = -1;
    int nFloodIndex = -1;
    ForEachChildElement(element, [&](const CKVXPXmlElement& child) {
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
        {
            const int nPosition = static_cast<int>(m_arrChildren.GetSize());
            AddChild(it->second(this, child));
            if (s_bFoldDropShadows && nOffsetIndex < 0 && strName == _T("feOffset"))
                nOffsetIndex = nPosition;
            if (s_bFoldDropShadows && nFloodIndex < 0 && strName == _T("feFlood"))
                nFloodIndex = nPosition;
        }
        else
            AddSVGError(this, _T("CKVXPSVGImage: Unsupported element: %s"), strName);
    });
    FoldDropShadow(nOffsetIndex);
    FoldFloodDropShadow(nFloodIndex);
    return TRUE;
}

BOOL CKVXPSVGGroup::FoldDropShadow(int nIndex)
{
    if (!AreSVGChildrenOf(m_arrChildren, nIndex,
                          {RUNTIME_CLASS(CKVXPSVGFilterOffset), RUNTIME_CLASS(CKVXPSVGFilterGaussianBlur), RUNTIME_CLASS(CKVXPSVGFilterFlood)}))
        return FALSE;
    ReplaceChildren(nIndex, 3, CreateFoldedSVGShadow(*m_arrChildren[nIndex], *m_arrChildren[nIndex + 1], *m_arrChildren[nIndex + 2]));
    return TRUE;
}

BOOL CKVXPSVGGroup::FoldFloodDropShadow(int nIndex)
{
    if (!AreSVGChildrenOf(m_arrChildren, nIndex,
                          {RUNTIME_CLASS(CKVXPSVGFilterFlood), RUNTIME_CLASS(CKVXPSVGFilterColorMatrix), RUNTIME_CLASS(CKVXPSVGFilterOffset),
                           RUNTIME_CLASS(CKVXPSVGFilterGaussianBlur)}))
        return FALSE;
    CKVXPSVGFilterDropShadow* pShadow =
        CreateFoldedSVGShadow(*m_arrChildren[nIndex + 2], *m_arrChildren[nIndex + 3], *m_arrChildren[nIndex]);
    // The matrix of such a chain only dims the flood; its values are not looked at.
    pShadow->m_colorFlood.a = 0.5;
    ReplaceChildren(nIndex, 4, pShadow);
    return TRUE;
}

void CKVXPSVGGroup::ReplaceChildren(int nIndex, int nCount, CKVXPSVGBase* pChild)
{
    for (int i = nIndex; i < nIndex + nCount; i++)
        delete m_arrChildren[i];
    m_arrChildren.RemoveAt(nIndex, nCount);
    pChild->m_pParent = this;
    m_arrChildren.InsertAt(nIndex, pChild);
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

    scope.pClip = SetChildClip(pGM, child);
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
    if (!DrawFilteredChild(pGM, child))
        child.Draw(pGM);
}

CKVXPGeometry* CKVXPSVGGroup::SetChildClip(CKVXPGraphicsManager* pGM, CKVXPSVGBase& child)
{
    if (child.m_strClipPathRef.IsEmpty())
        return NULL;
    CKVXPSVGBase* pClipPath = GetRoot()->FindById(child.m_strClipPathRef, FALSE);
    if (pClipPath == NULL)
        return NULL;

    // The clip is set while the transforms of the clip path and all its children are in force.
    const int nClipTransforms = pClipPath->PushTransforms(pGM);
    CKVXPGeometry* pClip = pClipPath->CreateGeometry();
    if (pClip != NULL)
    {
        const CKVXPSVGClipPath* pUnits = DYNAMIC_DOWNCAST(CKVXPSVGClipPath, pClipPath);
        CKVXPRect rectBounds;
        if (pUnits != NULL && !pUnits->m_bUserSpaceUnits && pGM->GetGeometryBoundingRect(*pClip, rectBounds) &&
            rectBounds.Width() != 0.0 && rectBounds.Height() != 0.0)
            pGM->SetClipRect(rectBounds, RGN_COPY);
        else
            pGM->SetClipArea(*pClip, RGN_COPY);
    }
    for (int i = 0; i < nClipTransforms; i++)
        pGM->PopTransform();
    return pClip;
}

void AFXAPI CKVXPSVGGroup::GetFilterRegions(CKVXPGraphicsManager* pGM, CKVXPSVGBase& child, CKVXPRect& rectUser, CKVXPRect& rectDevice)
{
    child.GetBoundingRect(&rectUser);
    rectUser.NormalizeRect();
    CKVXPPoint corners[] = {CKVXPPoint(rectUser.left, rectUser.top), CKVXPPoint(rectUser.right, rectUser.top),
                            CKVXPPoint(rectUser.right, rectUser.bottom), CKVXPPoint(rectUser.left, rectUser.bottom)};
    for (CKVXPPoint& pt : corners)
        pGM->TransformPoint(pt);
    rectDevice = CKVXPRect(corners[0].x, corners[0].y, corners[0].x, corners[0].y);
    for (const CKVXPPoint& pt : corners)
    {
        rectDevice.left = std::min(rectDevice.left, pt.x);
        rectDevice.top = std::min(rectDevice.top, pt.y);
        rectDevice.right = std::max(rectDevice.right, pt.x);
        rectDevice.bottom = std::max(rectDevice.bottom, pt.y);
    }
    // A manager without world transforms leaves nothing to map.
    if (rectDevice == CKVXPRect())
        rectDevice = rectUser;
}

BOOL CKVXPSVGGroup::DrawFilteredChild(CKVXPGraphicsManager* pGM, CKVXPSVGBase& child)
{
    if (child.m_strFilterRef.IsEmpty())
        return FALSE;
    const CKVXPSVGFilter* pFilter = DYNAMIC_DOWNCAST(CKVXPSVGFilter, GetRoot()->FindById(child.m_strFilterRef, FALSE));
    if (pFilter == NULL || pFilter->m_arrChildren.IsEmpty())
        return FALSE;

    // Layers still open when drawing throws are dropped without being drawn back.
    struct COpenLayers
    {
        CKVXPGraphicsManager* pGM;
        int nCount = 0;
        ~COpenLayers()
        {
            if (nCount > 0)
                pGM->RemoveLayers(nCount);
        }
    } layers{pGM};
    BOOL bSourceOnTop = FALSE;
    for (INT_PTR i = 0; i < pFilter->m_arrChildren.GetSize(); i++)
    {
        CKVXPSVGFilterBase* pPrimitive = DYNAMIC_DOWNCAST(CKVXPSVGFilterBase, pFilter->m_arrChildren[i]);
        if (pPrimitive == NULL)
            continue;
        bSourceOnTop |= pPrimitive->DrawSourceOnTop();
        GetFilterRegions(pGM, child, pPrimitive->m_rectUserRegion, pPrimitive->m_rectDeviceRegion);

        const CKVXPRect& rectDevice = pPrimitive->m_rectDeviceRegion;
        CKVXPRect rectRegion = rectDevice;
        pPrimitive->OffsetRegion(rectRegion);
        const CKVXPPoint ptOffset(rectRegion.left - rectDevice.left, rectRegion.top - rectDevice.top);
        rectRegion.OffsetRect(-ptOffset.x, -ptOffset.y);

        CKVXPFilterEffect* pEffect = pPrimitive->CreateEffect(rectRegion, ptOffset);
        if (pEffect == NULL)
            continue;
        if (pPrimitive->m_bSourceAlpha)
            pEffect->SetMode(CKVXPFilterEffect::ModeAlpha);
        CKVXPGraphicsManager* pLayer = pGM->BeginOffScreenLayer(pEffect);
        if (pLayer == NULL)
        {
            // The manager keeps the effect even when it could make no layer for it.
            pGM->RemoveLayers(1);
            continue;
        }
        layers.nCount++;
        child.Draw(pLayer);
    }
    if (layers.nCount == 0)
        return FALSE;

    const int nLayers = layers.nCount;
    layers.nCount = 0;
    pGM->EndOffScreenLayers(nLayers);
    if (bSourceOnTop)
        child.Draw(pGM);
    return TRUE;
}

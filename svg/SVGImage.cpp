#include "svg/SVGImage.h"

#include "dialogs/ResourceData.h"

const LPCWSTR CKVXPSVGImage::s_lpszResourceType = L"SVG";

void CKVXPSVGImage::Clear()
{
    m_document.Release();
}

BOOL CKVXPSVGImage::Load(LPCWSTR lpszResName, HINSTANCE hInst)
{
    const CKVXPResourceData resource(lpszResName, s_lpszResourceType, hInst);
    if (resource.GetData() == nullptr || resource.GetSize() == 0)
        return FALSE;
    return LoadFromBuffer(static_cast<const BYTE*>(resource.GetData()), resource.GetSize());
}

BOOL CKVXPSVGImage::LoadFromBuffer(const BYTE* pData, UINT nSize)
{
    Clear();
    if (pData == nullptr || nSize == 0)
        return FALSE;

    CKVXPXmlDocument document;
    if (!document.EnsureCreated())
        return FALSE;
    VARIANT varFalse{};
    varFalse.vt = VT_BOOL;
    varFalse.boolVal = VARIANT_FALSE;
    // Documents with a document type declaration are accepted; nothing outside the buffer is read.
    document.SetProperty(L"ProhibitDTD", varFalse);
    document.SetValidateOnParse(FALSE);
    document.SetResolveExternals(FALSE);
    if (!document.LoadFromBuffer(pData, nSize))
        return FALSE;

    const CKVXPXmlElement root = document.GetDocumentElement();
    if (root.IsEmpty() || root.GetTagName() != L"svg")
        return FALSE;
    m_document = document;
    return TRUE;
}

void CKVXPSVGImage::Draw(CDC* /*pDC*/, const CRect& /*rect*/, BOOL /*bGray*/, int /*nAlpha*/, BOOL /*bKeepCache*/,
                         BOOL /*bKeepAspect*/, BOOL /*bApplyDocumentScale*/, BOOL /*bFitToRect*/)
{
}

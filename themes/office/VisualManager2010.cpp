#include "mfc/mfc.h"

#include "themes/office/VisualManager2010.h"

int CKVXPVisualManager2010::Style = CKVXPVisualManager2010::Office2010_Silver;

IMPLEMENT_DYNCREATE(CKVXPVisualManager2010, CKVXPVisualManager2007)

CKVXPVisualManager2010::CKVXPVisualManager2010(BOOL bTemporary) : CKVXPVisualManager2007(bTemporary)
{
}

CString AFXAPI CKVXPVisualManager2010::GetStyleResourceID(int nStyle)
{
    static const LPCTSTR kPrefixes[] = {_T("BLUE_"), _T("SILVER_"), _T("BLACK_")};
    CString strID;
    if (nStyle >= 0 && nStyle < static_cast<int>(std::size(kPrefixes)))
        strID = kPrefixes[nStyle];
    strID += _T("IDX_KVX_OFFICE2010_STYLE");
    return strID;
}

BOOL AFXAPI CKVXPVisualManager2010::SetStyle(int nStyle, HINSTANCE /*hinstRes*/)
{
    if (!GetCurrent()->IsKindOf(RUNTIME_CLASS(CKVXPVisualManager2010)))
    {
        // Taken when an Office 2010 manager loads its style.
        CKVXPVisualManager2010::Style = nStyle;
        return TRUE;
    }
    if (nStyle == CKVXPVisualManager2010::Style && IsStyleModuleLoaded())
        return TRUE;

    const CString strID = GetStyleResourceID(nStyle);
    const HINSTANCE hinstFound = AfxFindResourceHandle(strID, _T("STYLE_XML"));
    if (::FindResource(hinstFound, strID, _T("STYLE_XML")) == nullptr)
        return FALSE;

    // Reading the document into the current manager comes with the style reader.
    CKVXPVisualManager2010::Style = nStyle;
    StyleResourceHandle = hinstFound;
    return TRUE;
}

#include "mfc/mfc.h"

#include "themes/office/VisualManager2007.h"

int CKVXPVisualManager2007::Style = CKVXPVisualManager2007::Office2007_LunaBlue;
HINSTANCE CKVXPVisualManager2007::StyleResourceHandle = nullptr;

IMPLEMENT_DYNCREATE(CKVXPVisualManager2007, CKVXPVisualManager2003)

CKVXPVisualManager2007::CKVXPVisualManager2007(BOOL bTemporary) : CKVXPVisualManager2003(bTemporary)
{
}

CString AFXAPI CKVXPVisualManager2007::GetStyleResourceID(int nStyle)
{
    static const LPCTSTR kPrefixes[] = {_T("BLUE_"), _T("BLACK_"), _T("AQUA_"), _T("SILVER_")};
    CString strID;
    if (nStyle >= 0 && nStyle < static_cast<int>(std::size(kPrefixes)))
        strID = kPrefixes[nStyle];
    strID += _T("IDX_KVX_OFFICE2007_STYLE");
    return strID;
}

BOOL AFXAPI CKVXPVisualManager2007::SetStyle(int nStyle, HINSTANCE /*hinstRes*/)
{
    if (!GetCurrent()->IsKindOf(RUNTIME_CLASS(CKVXPVisualManager2007)))
    {
        // Taken when a manager of this family becomes current.
        Style = nStyle;
        return TRUE;
    }
    if (nStyle == Style && IsStyleModuleLoaded())
        return TRUE;

    const CString strID = GetStyleResourceID(nStyle);
    const HINSTANCE hinstFound = AfxFindResourceHandle(strID, _T("STYLE_XML"));
    if (::FindResource(hinstFound, strID, _T("STYLE_XML")) == nullptr)
        return FALSE;

    // Reading the document into the current manager comes with the style reader.
    Style = nStyle;
    StyleResourceHandle = hinstFound;
    return TRUE;
}

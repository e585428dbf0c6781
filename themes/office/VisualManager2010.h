// The Office 2010 look: the Office 2007 machinery over the built-in Office 2010 style documents.
#pragma once
#include "mfc/mfc.h"

#include "themes/office/VisualManager2007.h"

class CKVXPVisualManager2010 : public CKVXPVisualManager2007
{
    DECLARE_DYNCREATE(CKVXPVisualManager2010)
public:
    explicit CKVXPVisualManager2010(BOOL bTemporary = FALSE);

    enum
    {
        Office2010_Blue = 0,
        Office2010_Silver = 1,
        Office2010_Black = 2
    };
    // FALSE only when an Office 2010 manager is current and the style's document is missing; nothing changes then.
    static BOOL AFXAPI SetStyle(int nStyle, HINSTANCE hinstRes = nullptr);
    static int GetStyle() { return Style; }
    static CString AFXAPI GetStyleResourceID(int nStyle);

    static int Style;
};

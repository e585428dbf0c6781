// The Office 2007 look, drawn from a style document (a "STYLE_XML" resource) and the images it names.
#pragma once
#include "mfc/mfc.h"

#include "themes/classic/VisualManager2003.h"

class CKVXPVisualManager2007 : public CKVXPVisualManager2003
{
    DECLARE_DYNCREATE(CKVXPVisualManager2007)
public:
    explicit CKVXPVisualManager2007(BOOL bTemporary = FALSE);

    enum
    {
        Office2007_LunaBlue = 0,
        Office2007_ObsidianBlack = 1,
        Office2007_Aqua = 2,
        Office2007_Silver = 3
    };
    // FALSE only when a manager of this family is current and the style's document is missing; nothing changes then.
    static BOOL AFXAPI SetStyle(int nStyle, HINSTANCE hinstRes = nullptr);
    static int GetStyle() { return Style; }
    static CString AFXAPI GetStyleResourceID(int nStyle);

    static int Style;
    // Module of the loaded style document; 32 or below counts as none.
    static HINSTANCE StyleResourceHandle;

protected:
    static BOOL IsStyleModuleLoaded()
    {
        return reinterpret_cast<UINT_PTR>(StyleResourceHandle) > 32;
    }
};

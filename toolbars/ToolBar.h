// The dockable bar that owns an ordered list of toolbar buttons and the images they are drawn from.
#pragma once
#include "toolbars/BaseToolBar.h"

class CKVXPToolBar : public CKVXPBaseToolBar
{
    DECLARE_DYNCREATE(CKVXPToolBar)
public:
    CKVXPToolBar();
    ~CKVXPToolBar() override;

    // Customize mode of every toolbar of the process.
    static BOOL AFXAPI IsCustomizeMode() { return s_bCustomizeMode; }
    static void AFXAPI SetCustomizeMode(BOOL bCustomizeMode) { s_bCustomizeMode = bCustomizeMode; }

    // Text colour of a pressed button; -1 uses the button text colour.
    static COLORREF AFXAPI GetPressedTextColor() { return s_clrTextPressed; }
    static void AFXAPI SetPressedTextColor(COLORREF clr) { s_clrTextPressed = clr; }

    // Every toolbar whose window exists, in the order of creation.
    static const CObList& AFXAPI GetAllToolbars();

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    static BOOL s_bCustomizeMode;
    static COLORREF s_clrTextPressed;
};

#!/usr/bin/env python3
# Writes mfc/wndmsgmap.h, mfc/wndhandlers.h and mfc/wndhandlers.cpp: the ON_WM_ message-map macros and
# CWnd's default handlers, from one table. Run it after changing the table; its output is committed.
import os
os.chdir(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "mfc"))
rows = [
# macro, message, ret, name, params, args (from _call.wParam/_call.lParam), default body or None
("ACTIVATE","WM_ACTIVATE","void","OnActivate","UINT nState, CWnd* pWndOther, BOOL bMinimized","LOWORD(_call.wParam), CWnd::FromHandle((HWND)_call.lParam), HIWORD(_call.wParam)",None),
("ACTIVATEAPP","WM_ACTIVATEAPP","void","OnActivateApp","BOOL bActive, DWORD dwThreadID","(BOOL)_call.wParam, (DWORD)_call.lParam",None),
("APPCOMMAND","WM_APPCOMMAND","void","OnAppCommand","CWnd* pWnd, UINT nCmd, UINT nDevice, UINT nKey","CWnd::FromHandle((HWND)_call.wParam), GET_APPCOMMAND_LPARAM(_call.lParam), GET_DEVICE_LPARAM(_call.lParam), GET_KEYSTATE_LPARAM(_call.lParam)",None),
("CANCELMODE","WM_CANCELMODE","void","OnCancelMode","","",None),
("CAPTURECHANGED","WM_CAPTURECHANGED","void","OnCaptureChanged","CWnd* pWnd","CWnd::FromHandle((HWND)_call.lParam)",None),
("CHANGEUISTATE","WM_CHANGEUISTATE","void","OnChangeUIState","UINT nAction, UINT nUIElement","LOWORD(_call.wParam), HIWORD(_call.wParam)",None),
("CHAR","WM_CHAR","void","OnChar","UINT nChar, UINT nRepCnt, UINT nFlags","(UINT)_call.wParam, LOWORD(_call.lParam), HIWORD(_call.lParam)",None),
("CHARTOITEM","WM_CHARTOITEM","int","OnCharToItem","UINT nChar, CListBox* pListBox, UINT nIndex","LOWORD(_call.wParam), reinterpret_cast<CListBox*>(CWnd::FromHandle((HWND)_call.lParam)), HIWORD(_call.wParam)","REFLECT_INT"),
("CHILDACTIVATE","WM_CHILDACTIVATE","void","OnChildActivate","","",None),
("CLOSE","WM_CLOSE","void","OnClose","","",None),
("COMPAREITEM","WM_COMPAREITEM","int","OnCompareItem","int nIDCtl, LPCOMPAREITEMSTRUCT lpCompareItemStruct","(int)_call.wParam, (LPCOMPAREITEMSTRUCT)_call.lParam","REFLECT_ITEM:lpCompareItemStruct->hwndItem"),
("CONTEXTMENU","WM_CONTEXTMENU","void","OnContextMenu","CWnd* pWnd, CPoint pos","CWnd::FromHandle((HWND)_call.wParam), CPoint(_call.lParam)",None),
("COPYDATA","WM_COPYDATA","BOOL","OnCopyData","CWnd* pWnd, COPYDATASTRUCT* pCopyDataStruct","CWnd::FromHandle((HWND)_call.wParam), (COPYDATASTRUCT*)_call.lParam",None),
("CREATE","WM_CREATE","int","OnCreate","LPCREATESTRUCT lpCreateStruct","(LPCREATESTRUCT)_call.lParam",None),
("DELETEITEM","WM_DELETEITEM","void","OnDeleteItem","int nIDCtl, LPDELETEITEMSTRUCT lpDeleteItemStruct","(int)_call.wParam, (LPDELETEITEMSTRUCT)_call.lParam","REFLECT_ITEM:lpDeleteItemStruct->hwndItem"),
("DESTROY","WM_DESTROY","void","OnDestroy","","",None),
("DEVMODECHANGE","WM_DEVMODECHANGE","void","OnDevModeChange","LPTSTR lpDeviceName","(LPTSTR)_call.lParam",None),
("DRAWITEM","WM_DRAWITEM","void","OnDrawItem","int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct","(int)_call.wParam, (LPDRAWITEMSTRUCT)_call.lParam","CUSTOM"),
("DROPFILES","WM_DROPFILES","void","OnDropFiles","HDROP hDropInfo","(HDROP)_call.wParam",None),
("DWMCOMPOSITIONCHANGED","WM_DWMCOMPOSITIONCHANGED","void","OnCompositionChanged","","",None),
("ENABLE","WM_ENABLE","void","OnEnable","BOOL bEnable","(BOOL)_call.wParam",None),
("ENDSESSION","WM_ENDSESSION","void","OnEndSession","BOOL bEnding","(BOOL)_call.wParam",None),
("ENTERIDLE","WM_ENTERIDLE","void","OnEnterIdle","UINT nWhy, CWnd* pWho","(UINT)_call.wParam, CWnd::FromHandle((HWND)_call.lParam)",None),
("ENTERMENULOOP","WM_ENTERMENULOOP","void","OnEnterMenuLoop","BOOL bIsTrackPopupMenu","(BOOL)_call.wParam",None),
("ENTERSIZEMOVE","WM_ENTERSIZEMOVE","void","OnEnterSizeMove","","",None),
("ERASEBKGND","WM_ERASEBKGND","BOOL","OnEraseBkgnd","CDC* pDC","CDC::FromHandle((HDC)_call.wParam)",None),
("EXITMENULOOP","WM_EXITMENULOOP","void","OnExitMenuLoop","BOOL bIsTrackPopupMenu","(BOOL)_call.wParam",None),
("EXITSIZEMOVE","WM_EXITSIZEMOVE","void","OnExitSizeMove","","",None),
("FONTCHANGE","WM_FONTCHANGE","void","OnFontChange","","",None),
("GETDLGCODE","WM_GETDLGCODE","UINT","OnGetDlgCode","","",None),
("GETMINMAXINFO","WM_GETMINMAXINFO","void","OnGetMinMaxInfo","MINMAXINFO* lpMMI","(MINMAXINFO*)_call.lParam",None),
("HELPINFO","WM_HELP","BOOL","OnHelpInfo","HELPINFO* pHelpInfo","(HELPINFO*)_call.lParam",None),
("HSCROLL","WM_HSCROLL","void","OnHScroll","UINT nSBCode, UINT nPos, CScrollBar* pScrollBar","LOWORD(_call.wParam), HIWORD(_call.wParam), reinterpret_cast<CScrollBar*>(CWnd::FromHandle((HWND)_call.lParam))","REFLECT_SCROLL"),
("ICONERASEBKGND","WM_ICONERASEBKGND","void","OnIconEraseBkgnd","CDC* pDC","CDC::FromHandle((HDC)_call.wParam)",None),
("INITMENU","WM_INITMENU","void","OnInitMenu","CMenu* pMenu","AfxMenuFromHandle((HMENU)_call.wParam)",None),
("INITMENUPOPUP","WM_INITMENUPOPUP","void","OnInitMenuPopup","CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu","AfxMenuFromHandle((HMENU)_call.wParam), LOWORD(_call.lParam), HIWORD(_call.lParam)",None),
("KEYDOWN","WM_KEYDOWN","void","OnKeyDown","UINT nChar, UINT nRepCnt, UINT nFlags","(UINT)_call.wParam, LOWORD(_call.lParam), HIWORD(_call.lParam)",None),
("KEYUP","WM_KEYUP","void","OnKeyUp","UINT nChar, UINT nRepCnt, UINT nFlags","(UINT)_call.wParam, LOWORD(_call.lParam), HIWORD(_call.lParam)",None),
("KILLFOCUS","WM_KILLFOCUS","void","OnKillFocus","CWnd* pNewWnd","CWnd::FromHandle((HWND)_call.wParam)",None),
("LBUTTONDBLCLK","WM_LBUTTONDBLCLK","void","OnLButtonDblClk","UINT nFlags, CPoint point","(UINT)_call.wParam, CPoint(_call.lParam)",None),
("LBUTTONDOWN","WM_LBUTTONDOWN","void","OnLButtonDown","UINT nFlags, CPoint point","(UINT)_call.wParam, CPoint(_call.lParam)",None),
("LBUTTONUP","WM_LBUTTONUP","void","OnLButtonUp","UINT nFlags, CPoint point","(UINT)_call.wParam, CPoint(_call.lParam)",None),
("MBUTTONDBLCLK","WM_MBUTTONDBLCLK","void","OnMButtonDblClk","UINT nFlags, CPoint point","(UINT)_call.wParam, CPoint(_call.lParam)",None),
("MBUTTONDOWN","WM_MBUTTONDOWN","void","OnMButtonDown","UINT nFlags, CPoint point","(UINT)_call.wParam, CPoint(_call.lParam)",None),
("MBUTTONUP","WM_MBUTTONUP","void","OnMButtonUp","UINT nFlags, CPoint point","(UINT)_call.wParam, CPoint(_call.lParam)",None),
("MDIACTIVATE","WM_MDIACTIVATE","void","OnMDIActivate","BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd","(HWND)_call.lParam == _pThis->m_hWnd, CWnd::FromHandle((HWND)_call.lParam), CWnd::FromHandle((HWND)_call.wParam)",None),
("MEASUREITEM","WM_MEASUREITEM","void","OnMeasureItem","int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct","(int)_call.wParam, (LPMEASUREITEMSTRUCT)_call.lParam","CUSTOM"),
("MENUCHAR","WM_MENUCHAR","LRESULT","OnMenuChar","UINT nChar, UINT nFlags, CMenu* pMenu","LOWORD(_call.wParam), HIWORD(_call.wParam), AfxMenuFromHandle((HMENU)_call.lParam)",None),
("MENUSELECT","WM_MENUSELECT","void","OnMenuSelect","UINT nItemID, UINT nFlags, HMENU hSysMenu","LOWORD(_call.wParam), HIWORD(_call.wParam), (HMENU)_call.lParam",None),
("MOUSEACTIVATE","WM_MOUSEACTIVATE","int","OnMouseActivate","CWnd* pDesktopWnd, UINT nHitTest, UINT message","CWnd::FromHandle((HWND)_call.wParam), LOWORD(_call.lParam), HIWORD(_call.lParam)",None),
("MOUSEHOVER","WM_MOUSEHOVER","void","OnMouseHover","UINT nFlags, CPoint point","(UINT)_call.wParam, CPoint(_call.lParam)",None),
("MOUSEHWHEEL","WM_MOUSEHWHEEL","void","OnMouseHWheel","UINT nFlags, short zDelta, CPoint pt","LOWORD(_call.wParam), (short)HIWORD(_call.wParam), CPoint(_call.lParam)",None),
("MOUSELEAVE","WM_MOUSELEAVE","void","OnMouseLeave","","",None),
("MOUSEMOVE","WM_MOUSEMOVE","void","OnMouseMove","UINT nFlags, CPoint point","(UINT)_call.wParam, CPoint(_call.lParam)",None),
("MOUSEWHEEL","WM_MOUSEWHEEL","BOOL","OnMouseWheel","UINT nFlags, short zDelta, CPoint pt","LOWORD(_call.wParam), (short)HIWORD(_call.wParam), CPoint(_call.lParam)",None),
("MOVE","WM_MOVE","void","OnMove","int x, int y","(short)LOWORD(_call.lParam), (short)HIWORD(_call.lParam)",None),
("MOVING","WM_MOVING","void","OnMoving","UINT fwSide, LPRECT pRect","(UINT)_call.wParam, (LPRECT)_call.lParam",None),
("NCACTIVATE","WM_NCACTIVATE","BOOL","OnNcActivate","BOOL bActive","(BOOL)_call.wParam",None),
("NCCALCSIZE","WM_NCCALCSIZE","void","OnNcCalcSize","BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp","(BOOL)_call.wParam, (NCCALCSIZE_PARAMS*)_call.lParam",None),
("NCCREATE","WM_NCCREATE","BOOL","OnNcCreate","LPCREATESTRUCT lpCreateStruct","(LPCREATESTRUCT)_call.lParam",None),
("NCDESTROY","WM_NCDESTROY","void","OnNcDestroy","","","CUSTOM"),
("NCHITTEST","WM_NCHITTEST","LRESULT","OnNcHitTest","CPoint point","CPoint(_call.lParam)",None),
("NCLBUTTONDBLCLK","WM_NCLBUTTONDBLCLK","void","OnNcLButtonDblClk","UINT nHitTest, CPoint point","(UINT)_call.wParam, CPoint(_call.lParam)",None),
("NCLBUTTONDOWN","WM_NCLBUTTONDOWN","void","OnNcLButtonDown","UINT nHitTest, CPoint point","(UINT)_call.wParam, CPoint(_call.lParam)",None),
("NCLBUTTONUP","WM_NCLBUTTONUP","void","OnNcLButtonUp","UINT nHitTest, CPoint point","(UINT)_call.wParam, CPoint(_call.lParam)",None),
("NCMBUTTONDBLCLK","WM_NCMBUTTONDBLCLK","void","OnNcMButtonDblClk","UINT nHitTest, CPoint point","(UINT)_call.wParam, CPoint(_call.lParam)",None),
("NCMBUTTONDOWN","WM_NCMBUTTONDOWN","void","OnNcMButtonDown","UINT nHitTest, CPoint point","(UINT)_call.wParam, CPoint(_call.lParam)",None),
("NCMBUTTONUP","WM_NCMBUTTONUP","void","OnNcMButtonUp","UINT nHitTest, CPoint point","(UINT)_call.wParam, CPoint(_call.lParam)",None),
("NCMOUSEHOVER","WM_NCMOUSEHOVER","void","OnNcMouseHover","UINT nHitTest, CPoint point","(UINT)_call.wParam, CPoint(_call.lParam)",None),
("NCMOUSELEAVE","WM_NCMOUSELEAVE","void","OnNcMouseLeave","","",None),
("NCMOUSEMOVE","WM_NCMOUSEMOVE","void","OnNcMouseMove","UINT nHitTest, CPoint point","(UINT)_call.wParam, CPoint(_call.lParam)",None),
("NCPAINT","WM_NCPAINT","void","OnNcPaint","","",None),
("NCRBUTTONDBLCLK","WM_NCRBUTTONDBLCLK","void","OnNcRButtonDblClk","UINT nHitTest, CPoint point","(UINT)_call.wParam, CPoint(_call.lParam)",None),
("NCRBUTTONDOWN","WM_NCRBUTTONDOWN","void","OnNcRButtonDown","UINT nHitTest, CPoint point","(UINT)_call.wParam, CPoint(_call.lParam)",None),
("NCRBUTTONUP","WM_NCRBUTTONUP","void","OnNcRButtonUp","UINT nHitTest, CPoint point","(UINT)_call.wParam, CPoint(_call.lParam)",None),
("NEXTMENU","WM_NEXTMENU","void","OnNextMenu","UINT nKey, LPMDINEXTMENU lpMdiNextMenu","(UINT)_call.wParam, (LPMDINEXTMENU)_call.lParam",None),
("PAINT","WM_PAINT","void","OnPaint","","",None),
("PALETTECHANGED","WM_PALETTECHANGED","void","OnPaletteChanged","CWnd* pFocusWnd","CWnd::FromHandle((HWND)_call.wParam)",None),
("PARENTNOTIFY","WM_PARENTNOTIFY","void","OnParentNotify","UINT message, LPARAM lParam","LOWORD(_call.wParam), _call.lParam","CUSTOM"),
("QUERYDRAGICON","WM_QUERYDRAGICON","HCURSOR","OnQueryDragIcon","","",None),
("QUERYENDSESSION","WM_QUERYENDSESSION","BOOL","OnQueryEndSession","","",None),
("QUERYNEWPALETTE","WM_QUERYNEWPALETTE","BOOL","OnQueryNewPalette","","",None),
("QUERYUISTATE","WM_QUERYUISTATE","UINT","OnQueryUIState","","",None),
("RBUTTONDBLCLK","WM_RBUTTONDBLCLK","void","OnRButtonDblClk","UINT nFlags, CPoint point","(UINT)_call.wParam, CPoint(_call.lParam)",None),
("RBUTTONDOWN","WM_RBUTTONDOWN","void","OnRButtonDown","UINT nFlags, CPoint point","(UINT)_call.wParam, CPoint(_call.lParam)",None),
("RBUTTONUP","WM_RBUTTONUP","void","OnRButtonUp","UINT nFlags, CPoint point","(UINT)_call.wParam, CPoint(_call.lParam)",None),
("SETCURSOR","WM_SETCURSOR","BOOL","OnSetCursor","CWnd* pWnd, UINT nHitTest, UINT message","CWnd::FromHandle((HWND)_call.wParam), LOWORD(_call.lParam), HIWORD(_call.lParam)",None),
("SETFOCUS","WM_SETFOCUS","void","OnSetFocus","CWnd* pOldWnd","CWnd::FromHandle((HWND)_call.wParam)",None),
("SETTINGCHANGE","WM_SETTINGCHANGE","void","OnSettingChange","UINT uFlags, LPCTSTR lpszSection","(UINT)_call.wParam, (LPCTSTR)_call.lParam",None),
("SHOWWINDOW","WM_SHOWWINDOW","void","OnShowWindow","BOOL bShow, UINT nStatus","(BOOL)_call.wParam, (UINT)_call.lParam",None),
("SIZE","WM_SIZE","void","OnSize","UINT nType, int cx, int cy","(UINT)_call.wParam, (short)LOWORD(_call.lParam), (short)HIWORD(_call.lParam)",None),
("SIZING","WM_SIZING","void","OnSizing","UINT fwSide, LPRECT pRect","(UINT)_call.wParam, (LPRECT)_call.lParam",None),
("STYLECHANGED","WM_STYLECHANGED","void","OnStyleChanged","int nStyleType, LPSTYLESTRUCT lpStyleStruct","(int)_call.wParam, (LPSTYLESTRUCT)_call.lParam",None),
("STYLECHANGING","WM_STYLECHANGING","void","OnStyleChanging","int nStyleType, LPSTYLESTRUCT lpStyleStruct","(int)_call.wParam, (LPSTYLESTRUCT)_call.lParam",None),
("SYSCHAR","WM_SYSCHAR","void","OnSysChar","UINT nChar, UINT nRepCnt, UINT nFlags","(UINT)_call.wParam, LOWORD(_call.lParam), HIWORD(_call.lParam)",None),
("SYSCOLORCHANGE","WM_SYSCOLORCHANGE","void","OnSysColorChange","","",None),
("SYSCOMMAND","WM_SYSCOMMAND","void","OnSysCommand","UINT nID, LPARAM lParam","(UINT)_call.wParam, _call.lParam",None),
("SYSKEYDOWN","WM_SYSKEYDOWN","void","OnSysKeyDown","UINT nChar, UINT nRepCnt, UINT nFlags","(UINT)_call.wParam, LOWORD(_call.lParam), HIWORD(_call.lParam)",None),
("SYSKEYUP","WM_SYSKEYUP","void","OnSysKeyUp","UINT nChar, UINT nRepCnt, UINT nFlags","(UINT)_call.wParam, LOWORD(_call.lParam), HIWORD(_call.lParam)",None),
("THEMECHANGED","WM_THEMECHANGED","LRESULT","OnThemeChanged","","",None),
("TIMER","WM_TIMER","void","OnTimer","UINT_PTR nIDEvent","(UINT_PTR)_call.wParam",None),
("UPDATEUISTATE","WM_UPDATEUISTATE","void","OnUpdateUIState","UINT nAction, UINT nUIElement","LOWORD(_call.wParam), HIWORD(_call.wParam)",None),
("VKEYTOITEM","WM_VKEYTOITEM","int","OnVKeyToItem","UINT nKey, CListBox* pListBox, UINT nIndex","LOWORD(_call.wParam), reinterpret_cast<CListBox*>(CWnd::FromHandle((HWND)_call.lParam)), HIWORD(_call.wParam)","REFLECT_INT"),
("VSCROLL","WM_VSCROLL","void","OnVScroll","UINT nSBCode, UINT nPos, CScrollBar* pScrollBar","LOWORD(_call.wParam), HIWORD(_call.wParam), reinterpret_cast<CScrollBar*>(CWnd::FromHandle((HWND)_call.lParam))","REFLECT_SCROLL"),
("WINDOWPOSCHANGED","WM_WINDOWPOSCHANGED","void","OnWindowPosChanged","WINDOWPOS* lpwndpos","(WINDOWPOS*)_call.lParam",None),
("WINDOWPOSCHANGING","WM_WINDOWPOSCHANGING","void","OnWindowPosChanging","WINDOWPOS* lpwndpos","(WINDOWPOS*)_call.lParam",None),
("XBUTTONDBLCLK","WM_XBUTTONDBLCLK","void","OnXButtonDblClk","UINT nFlags, UINT nButton, CPoint point","GET_KEYSTATE_WPARAM(_call.wParam), GET_XBUTTON_WPARAM(_call.wParam), CPoint(_call.lParam)",None),
("XBUTTONDOWN","WM_XBUTTONDOWN","void","OnXButtonDown","UINT nFlags, UINT nButton, CPoint point","GET_KEYSTATE_WPARAM(_call.wParam), GET_XBUTTON_WPARAM(_call.wParam), CPoint(_call.lParam)",None),
("XBUTTONUP","WM_XBUTTONUP","void","OnXButtonUp","UINT nFlags, UINT nButton, CPoint point","GET_KEYSTATE_WPARAM(_call.wParam), GET_XBUTTON_WPARAM(_call.wParam), CPoint(_call.lParam)",None),
]
# Reflected messages, handled by the control itself.
reflect = [
("CTLCOLOR_REFLECT","WM_CTLCOLOR","HBRUSH","CtlColor","CDC* pDC, UINT nCtlColor","CDC::FromHandle((HDC)_call.wParam), (UINT)_call.nCode"),
("COMPAREITEM_REFLECT","WM_COMPAREITEM","int","CompareItem","LPCOMPAREITEMSTRUCT lpCompareItemStruct","(LPCOMPAREITEMSTRUCT)_call.lParam"),
("DELETEITEM_REFLECT","WM_DELETEITEM","void","DeleteItem","LPDELETEITEMSTRUCT lpDeleteItemStruct","(LPDELETEITEMSTRUCT)_call.lParam"),
("DRAWITEM_REFLECT","WM_DRAWITEM","void","DrawItem","LPDRAWITEMSTRUCT lpDrawItemStruct","(LPDRAWITEMSTRUCT)_call.lParam"),
("MEASUREITEM_REFLECT","WM_MEASUREITEM","void","MeasureItem","LPMEASUREITEMSTRUCT lpMeasureItemStruct","(LPMEASUREITEMSTRUCT)_call.lParam"),
("HSCROLL_REFLECT","WM_HSCROLL","void","HScroll","UINT nSBCode, UINT nPos","LOWORD(_call.wParam), HIWORD(_call.wParam)"),
("VSCROLL_REFLECT","WM_VSCROLL","void","VScroll","UINT nSBCode, UINT nPos","LOWORD(_call.wParam), HIWORD(_call.wParam)"),
("PARENTNOTIFY_REFLECT","WM_PARENTNOTIFY","void","ParentNotify","UINT message, LPARAM lParam","LOWORD(_call.wParam), _call.lParam"),
("CHARTOITEM_REFLECT","WM_CHARTOITEM","int","CharToItem","UINT nKey, UINT nIndex","LOWORD(_call.wParam), HIWORD(_call.wParam)"),
("VKEYTOITEM_REFLECT","WM_VKEYTOITEM","int","VKeyToItem","UINT nKey, UINT nIndex","LOWORD(_call.wParam), HIWORD(_call.wParam)"),
]

def entry(msg, ret, name, args):
    if ret == "void":
        return "{%s, 0, 0, 0, nullptr, AFX_INVOKER(_pThis->%s(%s); return TRUE;)}," % (msg, name, args)
    return "{%s, 0, 0, 0, nullptr, AFX_INVOKER(_call.lResult = (LRESULT)_pThis->%s(%s); return TRUE;)}," % (msg, name, args)

out = ["// Generated by scripts/gen-wnd-handlers.py: the message-map entries of window messages, with the handler",
       "// signatures of the framework. Included by mfc/wndmsg.h.",
       "#pragma once", ""]
for m, msg, ret, name, params, args, dflt in rows:
    out.append("#define ON_WM_%s() %s" % (m, entry(msg, ret, name, args)))
out.append("// WM_CTLCOLORxxx all reach this entry; the kind (CTLCOLOR_EDIT ...) is passed as nCtlColor.")
out.append("#define ON_WM_CTLCOLOR() " + entry("WM_CTLCOLOR", "HBRUSH", "OnCtlColor", "CDC::FromHandle((HDC)_call.wParam), CWnd::FromHandle((HWND)_call.lParam), (UINT)_call.nCode"))
for m, msg, ret, name, params, args in reflect:
    out.append("#define ON_WM_%s() %s" % (m, entry("WM_REFLECT_BASE + " + msg, ret, name, args)))
open("wndmsgmap.h", "w").write("\n".join(out) + "\n")

decl = ["// Generated by scripts/gen-wnd-handlers.py: CWnd's default message handlers. Included inside class CWnd.", ""]
for m, msg, ret, name, params, args, dflt in rows:
    decl.append("    afx_msg %s %s(%s);" % (ret, name, params))
decl.append("    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);")
open("wndhandlers.h", "w").write("\n".join(decl) + "\n")

impl = ["// Generated by scripts/gen-wnd-handlers.py: CWnd's default message handlers pass the message on.",
        '#include "mfc/mfc.h"', ""]
for m, msg, ret, name, params, args, dflt in rows:
    if dflt == "CUSTOM":
        continue
    names = [p.split()[-1].lstrip("*") for p in params.split(", ")] if params else []
    if dflt is None:
        body = "    Default();\n" if ret == "void" else "    return (%s)Default();\n" % ret
    elif dflt == "REFLECT_INT":
        body = "    LRESULT lResult;\n    if (ReflectLastMsg(reinterpret_cast<HWND>(GetCurrentMessage()->lParam), &lResult))\n        return (int)lResult;\n    return (int)Default();\n"
    elif dflt.startswith("REFLECT_ITEM:"):
        h = dflt.split(":")[1]
        if ret == "void":
            body = "    if (ReflectLastMsg(%s))\n        return;\n    Default();\n" % h
        else:
            body = "    LRESULT lResult;\n    if (ReflectLastMsg(%s, &lResult))\n        return (%s)lResult;\n    return (%s)Default();\n" % (h, ret, ret)
    elif dflt == "REFLECT_SCROLL":
        body = "    if (ReflectLastMsg(reinterpret_cast<HWND>(GetCurrentMessage()->lParam)))\n        return;\n    Default();\n"
    # Parameters the body does not use stay unnamed.
    kept = []
    for p, n in zip(params.split(", ") if params else [], names):
        kept.append(p if n in body else p[: p.rindex(n)].rstrip())
    sig = "%s CWnd::%s(%s)" % (ret, name, ", ".join(kept))
    impl.append("%s\n{\n%s}\n" % (sig, body))
open("wndhandlers.cpp", "w").write("\n".join(impl))

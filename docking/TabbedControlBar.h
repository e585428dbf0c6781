// The tabbed pane that the docking panes create when one is dropped on another: its tab window is a CKVXPTabWnd.
#pragma once
#include "docking/BaseTabbedBar.h"

class CKVXPTabWnd;

class CKVXPTabbedControlBar : public CKVXPBaseTabbedBar
{
    DECLARE_SERIAL(CKVXPTabbedControlBar)
public:
    explicit CKVXPTabbedControlBar(BOOL bAutoDestroy = FALSE);
    ~CKVXPTabbedControlBar() override;

    // No caller asks it; it answers TRUE.
    virtual BOOL IsTabbedControlBarQuery() const { return TRUE; }

    void CloseBar() override;
    void GetExtraCaptionRects(CRect& rectFirst, CRect& rectSecond) const override;
    BOOL FloatTab(CWnd* pBar, int nTabID, int nMethod, BOOL bHide) override;
    BOOL DetachBar(CWnd* pBar, BOOL bFlag) override;
    BOOL RestoresTabLabels() const override { return FALSE; }
    BOOL ReservedExtraCaptionQuery() const override { return TRUE; }
    BOOL ReservedHitTestQuery() const override { return IsTabStripAtBottom(); }

    // The strip lies at the bottom of the pane (location 0).
    BOOL IsTabStripAtBottom() const;
    CKVXPTabWnd* GetTabWnd() const;

    static void AFXAPI UpdateAllTabbedBars();

    static CRuntimeClass* s_tabWndClass;
    static int s_tabStyle;
    static BOOL s_autoColorsOn;
    static BOOL s_tabsOnTop;
    static CArray<COLORREF, COLORREF> s_autoColors;
    static CList<HWND, HWND> s_tabbedBars;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()
};

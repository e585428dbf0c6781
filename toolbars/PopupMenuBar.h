// The toolbar inside every popup menu window: it holds the menu's items and lays them out as rows.
#pragma once
#include "toolbars/ToolBar.h"

class CKVXPToolbarMenuButton;
class CKVXPPopupMenu;

class CKVXPPopupMenuBar : public CKVXPToolBar
{
    DECLARE_SERIAL(CKVXPPopupMenuBar)
public:
    CKVXPPopupMenuBar();
    ~CKVXPPopupMenuBar() override;

    // Virtual operations of the menu bar, in slot order.
    virtual CSize GetMenuImageSize() const;
    virtual BOOL FillFromMenuHandle(HMENU hMenu, BOOL bShowAll = FALSE);
    // The caller owns the returned menu.
    virtual HMENU ExportToMenuHandle() const;
    virtual void CloseDelayedSubMenu();
    virtual void KeepDelayedSubMenu();
    virtual BOOL IsRibbonPanelMenu() const { return FALSE; }
    virtual BOOL ClosesOnOwnerClick() const { return FALSE; }
    virtual BOOL ShowsImageColumn() const { return !m_bNoImageColumn; }
    virtual BOOL SwallowsClosingClick() const { return FALSE; }
    virtual CSize GetEmptyMenuSize() const;
    virtual CSize GetItemImageSize() const;

    BOOL LoadOriginalItemsFromMenu(UINT uiMenuResId);
    int GetImageColumnWidth() const;
    void ExecuteCommand(UINT uiCommand, CKVXPToolbarButton* pItem);
    void SetRunningCommand(BOOL bRunning);
    BOOL IsRunningCommand() const { return m_bRunningCommand; }
    UINT GetDefaultItem() const { return m_uiDefaultItem; }
    BOOL AreAllItemsShown() const { return m_bAllItemsShown; }
    const CUIntArray& GetColumnEdges() const { return m_arColumnEdges; }
    // The popup window that hosts the bar; NULL for a bar placed elsewhere.
    CKVXPPopupMenu* GetHostPopup() const;

    // Blank space inside the bar on every side (the popup widens it for rounded corners).
    int GetInnerMargin() const { return m_nInnerMargin; }
    void SetInnerMargin(int nMargin) { m_nInnerMargin = nMargin; }

    static int AFXAPI GetLastChosenIndex() { return s_iLastChosenIndex; }

    // Tracking.
    void ScheduleSubMenu(CKVXPToolbarMenuButton* pItem, int nFactor = 1);
    // The delay in ms, read from the system's setting at the first creation of any menu bar.
    static int AFXAPI GetSubMenuDelay();
    // "MenuShowDelay" text to a delay: no value 400, above 5000 (negatives read as unsigned too) 5000.
    static int AFXAPI ParseMenuShowDelay(const CString* pstrValue);
    // The command chosen in the last tracked (context) menu, kept for the context-menu manager; 0 when none.
    static UINT AFXAPI GetTrackedCommand() { return s_uiTrackedCommand; }
    static void AFXAPI SetTrackedCommand(UINT uiCommand) { s_uiTrackedCommand = uiCommand; }

    // Overrides of the toolbar.
    void LayoutButtons() override;
    void ComputeContentSize(CSize& size, BOOL bVert) override;
    int GetRowHeight() const override;
    void DrawSeparator(CDC* pDC, const CRect& rect, BOOL bHorz) override;
    void GetSeparatorRect(CKVXPToolbarButton* pButton, CRect& rect, BOOL bHorz) const override;
    void DrawRarelyUsedBands(CDC* pDC, const CRect& rectClient) override;
    BOOL HandleButtonClick(CKVXPToolbarButton* pButton) override;
    void SetButtonStyleAt(int iIndex, UINT nStyle) override;
    void UpdateLayout() override;
    void AdjustAfterChange() override;
    CWnd* GetOwnerWindow() const override;
    void ShowCommandPrompt(UINT nID) override;
    void GetCommandPrompt(UINT nID, CString& strPrompt) override;
    void HighlightButton(int iIndex) override;
    BOOL ProcessKey(UINT nChar) override;
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;

protected:
    // The popup's font when it has one; sets the font row height.
    CFont* SelectBarFont(CDC* pDC) override;
    // Mouse messages outside the bar go to the menu bar of the open chain under the pointer.
    BOOL ForwardToBarUnderCursor(UINT message, WPARAM wParam, CPoint ptClient);
    BOOL IsItemNavigable(int iIndex) const;
    void MoveHotItem(int iNew, BOOL bAccEvent);
    // The toolbar that holds the item which opened the outermost popup of the chain.
    CKVXPToolBar* GetChainOwnerToolbar() const;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    afx_msg void OnNcPaint();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

public:
    // The menu is painted in the window colour instead of the bar face.
    BOOL m_bPaintWindowBackground;

    // The menu's data, in the order of its model.
    BOOL m_bNoImageColumn;
    // Not owned.
    CKVXPToolBar* m_pSourceToolbar;
    UINT m_uiDefaultItem;
    CKVXPToolbarMenuButton* m_pDelayedOpenItem;
    CKVXPToolbarMenuButton* m_pDelayedCloseItem;
    BOOL m_bKeeping;
    BOOL m_bNoPressYet;
    BOOL m_bSkipFirstMove;
    int m_iFirstVisibleRow;
    int m_nSeparatorLeftInset;
    int m_nSeparatorRightInset;
    BOOL m_bAllItemsShown;
    int m_nMaxWidth;
    int m_nMinWidth;
    CUIntArray m_arColumnEdges;
    CMap<UINT, UINT, UINT, UINT> m_HiddenMnemonics;
    BOOL m_bRunningCommand;
    BOOL m_bTrackedMenu;
    BOOL m_bAcceptButtonUp;
    BOOL m_bPaletteMode;
    int m_nPaletteRows;
    BOOL m_bListMode;
    int m_nPageSize;
    BOOL m_bPageMove;
    BOOL m_bResizing;
    CPoint m_ptLastCursor;
    BOOL m_bStripInImageColumn;
    int m_nFontRowHeight;

    // Timers of the bar window.
    static constexpr UINT_PTR kTimerOpenSubMenu = 1;
    static constexpr UINT_PTR kTimerCloseSubMenu = 2;
    static constexpr UINT_PTR kTimerAccAnnounce = 20;

protected:
    BOOL m_bInsetsComputed;
    int m_nInnerMargin;

    static int s_nSubMenuDelay;
    static int s_iLastChosenIndex;
    static UINT s_uiTrackedCommand;
};

// The base of every tab window: the tab list and the tab records, adding, removing, showing and moving tabs, the
// active tab and the registered messages that tell the owner about it. How tabs look is the derived window's.
#pragma once
#include "core/Wnd.h"
#include "themes/ImageStrip.h"

class CKVXPBaseTabWnd;
class CKVXPEdit;

// Registered once per process; wParam and lParam as each sender documents them.
extern const UINT KVXM_ON_RENAME_TAB;
extern const UINT KVXM_ONCHANGE_ACTIVE_TAB;
extern const UINT KVXM_ON_MOVE_TAB;
extern const UINT KVXM_ON_CHANGING_ACTIVE_TAB;
extern const UINT KVXM_ON_GET_TAB_TOOLTIP;
extern const UINT KVXM_NEW_TAB;
extern const UINT KVXM_CHANGE_TAB_SELECTION;
extern const UINT KVXM_ON_SWAP_TABS;

// One tab; owned by its tab window.
class CKVXPTabEntry : public CObject
{
public:
    CKVXPTabEntry(LPCWSTR lpszLabel, int nImage, CWnd* pWnd, UINT uiTabId, BOOL bDetachable);
    ~CKVXPTabEntry() override;

    CString m_strText;
    int m_nImage;
    HICON m_hIcon;
    HICON m_hGreyIcon;
    CRect m_rect;
    BOOL m_bVisible;
    CWnd* m_pWnd;
    BOOL m_bIsListView;
    int m_nFullWidth;
    UINT m_uiTabId;
    COLORREF m_clrText;
    COLORREF m_clrBack;
    BOOL m_bIconOnly;
    BOOL m_bIconOnlyCompanion;
    BOOL m_bDetachable;
    BOOL m_bNewTabItem;
    CRect m_rectClose;
    BOOL m_bCloseHot;
    BOOL m_bClosePressed;
    BOOL m_bSelected;
    int m_nExtraImage;
    int m_nExtraValue0;
    int m_nExtraValue1;
    int m_nExtraValue2;
    int m_nExtraValue3;
};

// Passed with KVXM_ON_GET_TAB_TOOLTIP; the receiver fills the text.
struct CKVXPTabToolTipInfo
{
    CString m_strText;
    CKVXPBaseTabWnd* m_pTabWnd = nullptr;
    int m_nTabIndex = -1;
};

// The operations through which other windows reach a tab window.
class CKVXPTabInterface
{
public:
    virtual ~CKVXPTabInterface() = default;

    virtual int GetTabCount() const = 0;
    virtual BOOL IsNewTabButtonEnabled() const = 0;
    virtual BOOL IsNewTabItem(int iTab) const = 0;
    virtual int GetActiveTabIndex() const = 0;
    virtual BOOL ActivateTab(int iTab) = 0;
    virtual CWnd* GetActiveTabWindow() const = 0;
    virtual BOOL IsActiveTabGroup() const = 0;
    virtual CWnd* GetTabWindowRaw(int iTab) const = 0;
    virtual BOOL GetTabRect(int iTab, CRect& rect) const = 0;
    virtual BOOL GetTabLabel(int iTab, CString& strLabel) const = 0;
    virtual BOOL SetTabLabel(int iTab, const CString& strLabel) = 0;
    virtual int GetTabImage(int iTab) const = 0;
    virtual BOOL SetTabImage(int iTab, int nImage) = 0;
    virtual COLORREF GetTabBackColor(int iTab) const = 0;
    virtual BOOL SetTabBackColor(int iTab, COLORREF clr) = 0;
    virtual COLORREF GetTabTextColor(int iTab) const = 0;
    virtual BOOL SetTabTextColor(int iTab, COLORREF clr) = 0;
    virtual BOOL IsAutoColorEnabled() const = 0;
    virtual const CArray<COLORREF, COLORREF>& GetAutoColorTable() const = 0;
    virtual void EnableAutoColors(BOOL bEnable) = 0;
    virtual void SetAutoColorTable(const CArray<COLORREF, COLORREF>& arColors) = 0;
    virtual int GetTabBorderSize() const = 0;
    virtual void SetTabBorderSize(int nSize, BOOL bRepaint) = 0;
    virtual BOOL IsTabSwapEnabled() const = 0;
    virtual void EnableTabSwap(BOOL bEnable) = 0;
    virtual BOOL AddTab(CWnd* pWnd, LPCWSTR lpszLabel, int nImage, BOOL bDetachable) = 0;
    virtual BOOL RemoveTab(int iTab, BOOL bRecalcLayout) = 0;
    virtual int GetLastInsertedTab() const = 0;
    virtual int GetTabStripHeight() const = 0;
    virtual int FindTabByHwnd(HWND hWnd) const = 0;
    virtual BOOL AttachImageList(HIMAGELIST hImageList) = 0;
    virtual void ClearImageList() = 0;
    virtual BOOL EnsureTabVisible(int iTab) = 0;
    virtual BOOL IsTabsMenuButtonEnabled() const = 0;
    virtual void SetActiveTabGroup(BOOL bActive) = 0;
    virtual void SetTabAnimationInterval(int nMilliseconds) = 0;
    virtual BOOL StartTabImageAnimation(int iTab, BOOL bRedraw) = 0;
    virtual void StopTabImageAnimation(int iTab, BOOL bRedraw) = 0;
    virtual BOOL IsTabImageAnimated(int iTab) const = 0;
    virtual CKVXPImageStrip* GetTabImageStrip() = 0;
    virtual int GetTabImageStripCount() = 0;
    virtual void FocusTabWindow(CWnd* pWnd) = 0;
    virtual int GetRealTabCount() const = 0;
};

class CKVXPBaseTabWnd : public CKVXPWnd, public CKVXPTabInterface
{
    DECLARE_DYNAMIC(CKVXPBaseTabWnd)
public:
    CKVXPBaseTabWnd();
    ~CKVXPBaseTabWnd() override;

    virtual BOOL IsPointInTabStrip(int x, int y) const = 0;
    virtual void GetTabStripRects(CRect& rectTop, CRect& rectBottom) const = 0;
    virtual BOOL LoadTabImages(UINT uiResId, int cxImage, COLORREF clrTransparent);
    virtual void RecalcTabStripHeight();
    virtual void GetTabStripRect(CRect& rect) const { rect.SetRectEmpty(); }
    virtual void RecalcLayout() = 0;
    virtual void AddTabByResId(CWnd* pWnd, UINT uiResId, int nImage, BOOL bDetachable);
    virtual void InsertTabByResId(CWnd* pWnd, UINT uiResId, int nPos, int nImage, BOOL bDetachable);
    virtual void InsertTab(CWnd* pWnd, LPCWSTR lpszLabel, int nPos, int nImage, BOOL bDetachable);
    virtual void RemoveAllTabs();
    virtual BOOL DetachTab(int nMethod, int iTab, BOOL bFlag);
    virtual int GetVisibleTabCount() const;
    virtual BOOL ShowTab(int iTab, BOOL bShow, BOOL bRecalcLayout, BOOL bActivate);
    virtual CWnd* GetTabWindow(int iTab) const;
    virtual BOOL GetTabCloseButtonRect(int iTab, CRect& rect, BOOL& bHot, BOOL& bPressed) const;
    virtual BOOL IsTabIconOnly(int iTab) const;
    virtual void SetTabIconOnly(int iTab, BOOL bIconOnly, BOOL bCompanion);
    virtual BOOL SetTabIcon(int iTab, HICON hIcon);
    virtual HICON GetTabIcon(int iTab);
    virtual int GetTabWidth(int iTab) const;
    virtual void EnableNewTabButton(BOOL /*bEnable*/) {}
    virtual BOOL IsTabDetachable(int iTab) const;
    virtual BOOL SetTabDetachable(int iTab, BOOL bDetachable);
    virtual BOOL StartTabRename(int iTab);
    virtual BOOL EndTabRename();
    virtual BOOL ValidateTabRename(int /*iTab*/, const CString& /*strText*/) { return TRUE; }
    virtual void PrepareTabRenameText(int /*iTab*/, CString& /*strText*/) {}
    virtual void EnableTabRename(BOOL bEnable) = 0;
    virtual void AdjustRenameEditRect(CRect& rect) = 0;
    virtual int GetTabFromPoint(CPoint pt) const;
    virtual int GetTabById(UINT uiTabId) const;
    virtual void SetActiveTabBackColor(COLORREF clr);
    virtual void SetActiveTabTextColor(COLORREF clr) { m_clrActiveTabText = clr; }
    virtual COLORREF GetActiveTabBackColor() const;
    virtual COLORREF GetActiveTabTextColor() const;
    virtual CSize GetTabImageSize() const { return CSize(m_cxImage, m_cyImage); }
    virtual CImageList* GetTabImageList();
    virtual BOOL HasTabIcon(int iTab) const;
    virtual CWnd* GetDragWindowAtPoint(CPoint pt) = 0;
    virtual void RestoreTabsState(BOOL bReorder);
    virtual CWnd* FindNextVisibleTab(int iStart, int& iTab) const;
    virtual CWnd* GetFirstVisibleTabWindow(int& iTab) const { return FindNextVisibleTab(0, iTab); }
    virtual CWnd* GetLastVisibleTabWindow(int& iTab) const;
    virtual void SwapTabs(int iFirst, int iSecond);
    virtual BOOL MoveTab(int iTab, int nNewPos);
    virtual void StartTabDrag();
    virtual CSize GetMaxTabWindowSize() const;
    virtual void OnTabsChanged() {}
    virtual void NotifyActiveTabChanged(int iTab);
    virtual BOOL NotifyActiveTabChanging(int iTab);
    virtual BOOL FireNewTab();
    virtual LRESULT NotifyTabSelectionChanged();
    virtual void CloseTabWindow(CWnd* pWnd);
    virtual BOOL IsActiveTabHighlighted() const { return FALSE; }
    virtual void CalcTabImageRect(CRect& rectImage, const CRect& rectTab, CSize sizeImage, BOOL bFullWidth) const;
    virtual void CalcTabTextRect(CRect& rectText, const CRect& rectTab, CSize sizeImage) const;
    virtual int GetStretchedTabIndex() const { return -1; }
    virtual void SetLocation(int nLocation);
    virtual BOOL IsTabVisible(int iTab) const;
    virtual BOOL IsTabStyle1Or2() const { return FALSE; }
    virtual BOOL IsCloseOnActiveTabOnly() const { return FALSE; }
    virtual BOOL HasTabCloseButtons() const { return FALSE; }
    virtual BOOL IsTabStyle4() const { return FALSE; }
    virtual BOOL IsTabStyle0Or3() const { return FALSE; }
    virtual BOOL IsTabStyle5() const { return FALSE; }
    virtual BOOL DrawsTabSeparators() const { return FALSE; }
    virtual BOOL IsTabStyle6Or7() const { return FALSE; }
    virtual BOOL IsTabStyle8() const { return FALSE; }
    virtual BOOL IsTabStyle9() const { return FALSE; }
    virtual BOOL IsTabStyle10() const { return FALSE; }
    virtual BOOL IsClientFrameDrawn() const { return FALSE; }
    virtual BOOL IsTabRenameEnabled() const { return m_bRenameEnabled; }
    virtual int GetFirstVisibleTab() const { return -1; }
    virtual BOOL CanRestoreTabProperties() const { return TRUE; }
    virtual BOOL IsTabImageBesideText() const { return TRUE; }
    virtual BOOL IsHideSingleTab() const { return m_bHideSingleTab; }
    virtual void SetHideSingleTab(BOOL bHide);
    virtual BOOL HasTabImages() const;
    virtual BOOL IsMDITabGroup() const { return FALSE; }
    virtual void ActivateMDITab(int /*iTab*/) {}
    virtual void ResetTabCloseButtonState(int /*iTab*/) {}
    virtual BOOL DrawTabImage(CDC* pDC, int iTab, int left, int top, int right, int bottom, int nImage);
    virtual BOOL DropOnTabStrip(COleDataObject* /*pDataObject*/, DROPEFFECT /*dropEffect*/, CPoint /*pt*/)
    {
        return FALSE;
    }
    virtual DROPEFFECT DragEnterTabStrip(COleDataObject* /*pDataObject*/, DWORD /*dwKeyState*/, CPoint /*pt*/)
    {
        return DROPEFFECT_NONE;
    }
    virtual void DragLeaveTabStrip() {}
    virtual DROPEFFECT DragOverTabStrip(COleDataObject* /*pDataObject*/, DWORD /*dwKeyState*/, CPoint /*pt*/)
    {
        return DROPEFFECT_NONE;
    }
    virtual void CleanUpTabs();
    virtual int ResolveTabIndex(int iTab) const { return iTab == -1 ? m_iActiveTab : iTab; }
    virtual CWnd* WrapTabWindow(CWnd* pWnd, LPCWSTR lpszLabel, BOOL bDetachable);
    virtual void InitTabAutoColors();
    virtual BOOL IsActivateOnButtonUp() const { return m_bActivateOnButtonUp; }
    virtual int GetNthVisibleTab(int n) const;
    virtual void FillTabAccessibilityData(CKVXPTabEntry* pEntry, int iTab, BOOL bActive);
    virtual CFont* GetTabFont();
    virtual int GetTabTextHeight(int& nExtra);
    virtual void OnTabFontChanged() {}
    virtual void ActivateFallbackTab();

    // CKVXPTabInterface
    int GetTabCount() const override { return m_nTabsNum; }
    BOOL IsNewTabButtonEnabled() const override { return FALSE; }
    BOOL IsNewTabItem(int iTab) const override;
    int GetActiveTabIndex() const override { return m_iActiveTab; }
    CWnd* GetActiveTabWindow() const override;
    BOOL IsActiveTabGroup() const override { return FALSE; }
    CWnd* GetTabWindowRaw(int iTab) const override;
    BOOL GetTabRect(int iTab, CRect& rect) const override;
    BOOL GetTabLabel(int iTab, CString& strLabel) const override;
    BOOL SetTabLabel(int iTab, const CString& strLabel) override;
    int GetTabImage(int iTab) const override;
    BOOL SetTabImage(int iTab, int nImage) override;
    COLORREF GetTabBackColor(int iTab) const override;
    BOOL SetTabBackColor(int iTab, COLORREF clr) override;
    COLORREF GetTabTextColor(int iTab) const override;
    BOOL SetTabTextColor(int iTab, COLORREF clr) override;
    BOOL IsAutoColorEnabled() const override { return m_bAutoColors; }
    const CArray<COLORREF, COLORREF>& GetAutoColorTable() const override { return m_arAutoColors; }
    void EnableAutoColors(BOOL bEnable) override;
    void SetAutoColorTable(const CArray<COLORREF, COLORREF>& arColors) override;
    int GetTabBorderSize() const override { return m_nTabStripHeight < 1 ? 0 : m_nTabBorderSize; }
    void SetTabBorderSize(int nSize, BOOL bRepaint) override;
    BOOL IsTabSwapEnabled() const override { return m_bSwapEnabled; }
    void EnableTabSwap(BOOL bEnable) override { m_bSwapEnabled = bEnable; }
    BOOL AddTab(CWnd* pWnd, LPCWSTR lpszLabel, int nImage, BOOL bDetachable) override;
    BOOL RemoveTab(int iTab, BOOL bRecalcLayout) override;
    int GetLastInsertedTab() const override { return m_nLastInsertedTab; }
    int GetTabStripHeight() const override { return m_nTabStripHeight; }
    int FindTabByHwnd(HWND hWnd) const override;
    BOOL AttachImageList(HIMAGELIST hImageList) override;
    void ClearImageList() override;
    BOOL EnsureTabVisible(int /*iTab*/) override { return FALSE; }
    BOOL IsTabsMenuButtonEnabled() const override { return FALSE; }
    void SetActiveTabGroup(BOOL /*bActive*/) override {}
    void SetTabAnimationInterval(int /*nMilliseconds*/) override {}
    BOOL StartTabImageAnimation(int /*iTab*/, BOOL /*bRedraw*/) override { return FALSE; }
    void StopTabImageAnimation(int /*iTab*/, BOOL /*bRedraw*/) override {}
    BOOL IsTabImageAnimated(int /*iTab*/) const override { return FALSE; }
    CKVXPImageStrip* GetTabImageStrip() override { return &m_TabImages; }
    int GetTabImageStripCount() override { return m_TabImages.GetCount(); }
    void FocusTabWindow(CWnd* pWnd) override;
    int GetRealTabCount() const override;

    int GetTabId(int iTab) const;
    void InvalidateTab(int iTab);
    int FindTabByCtrlId(UINT nCtrlId, CKVXPTabEntry** ppEntry) const;
    BOOL SetTabsOrder(const CArray<int, int>& arOrder);
    BOOL IsFirstInDisplayOrder(int iTab) const;
    void SetNoPrefixLabels(BOOL bSet, BOOL bRepaint);
    void SetUpperCaseLabels(BOOL bSet) { m_bUpperCaseLabels = bSet; }
    BOOL IsUpperCaseLabels() const { return m_bUpperCaseLabels; }
    BOOL IsNoPrefixLabels() const { return m_bNoPrefixLabels; }
    void SetDarkBackgroundOption(BOOL bSet);
    void SetCaptionSizedText(BOOL bSet);
    int GetTabExtraValue1(int iTab) const;
    int GetTabExtraValue2(int iTab) const;
    int GetTabExtraValue3(int iTab) const;
    void ClearTabSelection() {}
    int GetLocation() const { return m_nLocation; }
    BOOL IsMDITabs() const { return m_bMDITabs; }
    BOOL IsPaneActive() const { return m_bPaneActive; }
    void SetPaneActive(BOOL bActive) { m_bPaneActive = bActive; }
    BOOL IsManagingVisibility() const { return m_bManageVisibility; }
    void SetManageVisibility(BOOL bManage) { m_bManageVisibility = bManage; }
    int GetTabBeingDrawn() const { return m_nTabBeingDrawn; }
    CKVXPTabEntry* GetTabEntry(int iTab) const;

    void Serialize(CArchive& ar) override;

    // Options that the owners (tabbed panes, the MDI client area) set before adding tabs.
    void SetAutoWrap(BOOL bSet) { m_bAutoWrap = bSet; }
    BOOL IsAutoWrap() const { return m_bAutoWrap; }
    void SetActivateLastVisible(BOOL bSet) { m_bActivateLastVisible = bSet; }
    void SetRightClickActivates(BOOL bSet) { m_bRightClickActivates = bSet; }
    BOOL IsRightClickActivates() const { return m_bRightClickActivates; }
    void SetDestroyWindows(BOOL bDestroy, BOOL bDelete)
    {
        m_bDestroyWindows = bDestroy;
        m_bDeleteWindows = bDelete;
    }
    void SetReturnToPrevious(BOOL bSet) { m_bReturnToPrevious = bSet; }
    void SetInsertionMode(int nMode) { m_nInsertionMode = nMode; }
    int GetPreviousActiveTab() const { return m_iPreviousActiveTab; }
    BOOL IsSwapAccepted() const { return m_bSwapAccepted; }

    static CKVXPTabToolTipInfo s_toolTipInfo;

protected:
    // The parent first, then the top-level frame when it is another window.
    LRESULT SendToParentAndFrame(UINT message, WPARAM wParam, LPARAM lParam, BOOL bStopAtNonzero);
    CWnd* GetNotifiedTopLevelFrame() const;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    afx_msg LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetFont(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    BOOL m_bAutoWrap;
    BOOL m_bActivateLastVisible;
    BOOL m_bHotTracking;
    BOOL m_bRightClickActivates;
    int m_nLocation;
    CArray<CKVXPTabEntry*, CKVXPTabEntry*> m_arTabs;
    CArray<int, int> m_arDisplayOrder;
    int m_nTabsNum;
    int m_iActiveTab;
    int m_iDragStartTab;
    BOOL m_bScaleImages;
    CImageList m_Images;
    HIMAGELIST m_hImageList;
    UINT m_uiReloadResId;
    int m_nReloadImageWidth;
    COLORREF m_clrReloadTransparent;
    DWORD_PTR m_dwReloadModule;
    HINSTANCE m_hResModule;
    CImageList m_ImagesGrey;
    CImageList m_ImagesInverted;
    BOOL m_bKeepInvertedImages;
    int m_cxImage;
    int m_cyImage;
    CToolTipCtrl* m_pToolTip;
    CToolTipCtrl* m_pToolTipClose;
    BOOL m_bCustomToolTips;
    int m_nTabBeingDrawn;
    int m_nNextTabId;
    int m_nTabBorderSize;
    int m_nTabStripHeight;
    BOOL m_bDestroyWindows;
    BOOL m_bDeleteWindows;
    BOOL m_bManageVisibility;
    BOOL m_bMultipleSelection;
    BOOL m_bKeepSelection;
    int m_iPressedTab;
    int m_iTabToActivateOnRelease;
    BOOL m_bActivateOnButtonUp;
    BOOL m_bSwapEnabled;
    BOOL m_bHideSingleTab;
    BOOL m_bSingleTabLock;
    COLORREF m_clrActiveTabBack;
    COLORREF m_clrActiveTabText;
    CBrush m_brActiveTab;
    CFont m_fntTabs;
    CFont m_fntTabsBold;
    HFONT m_hFont;
    BOOL m_bCaptionSizedText;
    BOOL m_bNoPrefixLabels;
    BOOL m_bUpperCaseLabels;
    BOOL m_bMDITabs;
    BOOL m_bMiddleClickCloses;
    BOOL m_bPropertySheetTabs;
    BOOL m_bPaneActive;
    BOOL m_bKeepHidden;
    CKVXPImageStrip m_TabImages;
    BOOL m_bNoImageDrawing;
    BOOL m_bAllowRemoveNewTabItem;
    int m_iRenamedTab;
    CKVXPEdit* m_pRenameEdit;
    BOOL m_bRenameEnabled;
    BOOL m_bDragging;
    CPoint m_ptDragStart;
    int m_nDragOffset;
    BOOL m_bCursorMoved;
    CObList m_lstSavedTabs;
    int m_nSavedActiveTab;
    int m_nSavedLocation;
    CRuntimeClass* m_pWrapperClass;
    CArray<COLORREF, COLORREF> m_arAutoColors;
    BOOL m_bAutoColors;
    BOOL m_bDefaultColorTable;
    int m_nNextAutoColor;
    BOOL m_bDarkBackgroundOption;
    int m_iPreviousActiveTab;
    BOOL m_bReturnToPrevious;
    BOOL m_bChangeNotified;
    BOOL m_bActivationByClick;
    BOOL m_bWindowMoved;
    int m_nInsertionMode;
    int m_nLastInsertedTab;
    BOOL m_bSwapAccepted;
    BOOL m_bActivationByMouse;
};

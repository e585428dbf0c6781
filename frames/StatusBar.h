// The bar along the bottom of a frame: the message pane, indicator panes, icons, animations and progress
// indicators, painted through the visual manager.
#pragma once
#include "docking/ControlBar.h"

#include <initializer_list>
#include <vector>

// Pane style bits, MFC's SBPS_ values.
constexpr UINT KVXP_SBPS_NOBORDERS = 0x0100;
constexpr UINT KVXP_SBPS_POPOUT = 0x0200;
constexpr UINT KVXP_SBPS_DISABLED = 0x04000000;
constexpr UINT KVXP_SBPS_STRETCH = 0x08000000;

// The size-grip window style of a status bar (SBARS_SIZEGRIP).
constexpr DWORD KVXP_SBARS_SIZEGRIP = 0x0100;

// Every pane operation reads this index as the first pane with the stretch style (the message pane).
constexpr int KVXP_SB_STRETCH_PANE = 255;

// One pane; the bar keeps them zero-filled, so the colours are set to -1 when the panes are set up.
struct CKVXPStatusBarPaneInfo
{
    RECT rect;
    UINT nID;
    UINT nStyle;
    int cxText;
    // -1 takes the visual manager's colour.
    COLORREF clrText;
    COLORREF clrTextDisabled;
    // -1: no own background.
    COLORREF clrBackground;
    int cxIcon;
    int cyIcon;
    // Heap copies owned by the bar; NULL stands for an empty text.
    LPWSTR lpszText;
    LPWSTR lpszToolTip;
    LPWSTR lpszToolTipDescription;
    // One icon, or the frames of an animation.
    HIMAGELIST hImage;
    BOOL bIconCenter;
    int nFrameCount;
    int nCurrFrame;
    int nProgressCurr;
    // A progress indicator replaces the text while this is above 0.
    int nProgressTotal;
    BOOL bProgressText;
    // -1: the system highlight colour.
    COLORREF clrProgressBar;
    COLORREF clrProgressBarDest;
    COLORREF clrProgressText;
    // The DPI at which cxText was measured.
    UINT nDpi;
};

class CKVXPStatusBar : public CKVXPControlBar
{
    DECLARE_DYNAMIC(CKVXPStatusBar)
public:
    CKVXPStatusBar();
    ~CKVXPStatusBar() override;

    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
                UINT nID = AFX_IDW_STATUS_BAR)
    {
        return CreateEx(pParentWnd, 0, dwStyle, nID);
    }
    // The control style is accepted for MFC's signature and not used.
    BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = 0, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
                  UINT nID = AFX_IDW_STATUS_BAR);

    // Id 0 is the message pane; any other id takes its text from the string resource of that id.
    BOOL SetIndicators(const UINT* lpIDArray, int nIDCount);
    BOOL SetIndicators(std::initializer_list<UINT> ids)
    {
        const std::vector<UINT> arr(ids);
        return SetIndicators(arr.empty() ? nullptr : arr.data(), static_cast<int>(arr.size()));
    }

    int GetCount() const { return m_nCount; }
    int CommandToIndex(UINT nIDFind) const;
    UINT GetItemID(int nIndex) const;
    void GetPaneRect(int nIndex, LPRECT lpRect) const;
    void GetItemRect(int nIndex, LPRECT lpRect) const { GetPaneRect(nIndex, lpRect); }
    UINT GetPaneStyle(int nIndex) const;
    void SetPaneStyle(int nIndex, UINT nStyle);
    void GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const;
    void SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth);
    int GetPaneWidth(int nIndex) const;
    void SetPaneWidth(int nIndex, int cx);

    CString GetPaneText(int nIndex) const;
    void GetPaneText(int nIndex, CString& rString) const { rString = GetPaneText(nIndex); }
    virtual BOOL SetPaneText(int nIndex, LPCTSTR lpszNewText, BOOL bUpdate = TRUE);
    CString GetTipText(int nIndex) const;
    void SetTipText(int nIndex, LPCTSTR pszTipText);
    void SetTipDescription(int nIndex, LPCTSTR pszDescription);

    void SetPaneTextColor(int nIndex, COLORREF clrText = (COLORREF)-1, BOOL bUpdate = TRUE);
    void SetPaneDisabledTextColor(int nIndex, COLORREF clrText = (COLORREF)-1, BOOL bUpdate = TRUE);
    void SetPaneBackgroundColor(int nIndex, COLORREF clrBackground = (COLORREF)-1, BOOL bUpdate = TRUE);

    void SetPaneIcon(int nIndex, HICON hIcon, BOOL bUpdate = TRUE, BOOL bAlphaBlend = FALSE,
                     BOOL bCenter = FALSE);
    void SetPaneAnimation(int nIndex, HIMAGELIST hImageList, UINT nFrameRate = 500, BOOL bUpdate = TRUE,
                          BOOL bAlphaBlend = FALSE);

    // A total above 0 shows a progress indicator in place of the pane's text; 0 or less shows the text again.
    void EnablePaneProgressBar(int nIndex, long nTotal = 100, BOOL bDisplayText = FALSE,
                               COLORREF clrBar = (COLORREF)-1, COLORREF clrBarDest = (COLORREF)-1,
                               COLORREF clrProgressText = (COLORREF)-1);
    void SetPaneProgress(int nIndex, long nCurr, BOOL bUpdate = TRUE);

    void InvalidatePaneContent(int nIndex);
    CKVXPStatusBarPaneInfo* HitTestPane(CPoint point) const;
    // The pane record, with index 255 read as the stretch pane; NULL when the index names no pane.
    CKVXPStatusBarPaneInfo* GetPane(int nIndex) const;
    virtual BOOL GetExtendedArea(CRect& rect) const;

    void EnablePaneDoubleClick(BOOL bEnable = TRUE) { m_bPaneDoubleClick = bEnable; }
    BOOL IsPaneDoubleClickEnabled() const { return m_bPaneDoubleClick; }
    void SetDrawExtendedArea(BOOL bSet = TRUE) { m_bDrawExtendedArea = bSet; }
    BOOL GetDrawExtendedArea() const { return m_bDrawExtendedArea; }
    void SetNoFrameNotifyOnShow(BOOL bSet = TRUE) { m_bNoFrameNotifyOnShow = bSet; }
    // Takes effect at the next SetIndicators.
    void SetAutoWidthMessagePane(BOOL bSet = TRUE) { m_bAutoWidthMessagePane = bSet; }
    BOOL IsAutoWidthMessagePane() const { return m_bAutoWidthMessagePane; }

    CRect GetSizeGripRect() const { return m_rectSizeBox; }
    int GetSizeGripWidth() const { return m_cxSizeBox; }
    CToolTipCtrl* GetToolTip() const { return m_pToolTip; }
    HFONT GetCurrentFont() const;

    virtual int GetDefaultPaneWidth(int nIndex);
    virtual void OnDrawPane(CDC* pDC, CKVXPStatusBarPaneInfo* pPane);
    virtual void OnDrawPaneBadge(CDC* pDC, CKVXPStatusBarPaneInfo* pPane);
    virtual void OnPaneRectChanged(int /*nIndex*/, const CRect& /*rectPrev*/) {}
    virtual CSize GetPaneBadgeSize(CKVXPStatusBarPaneInfo* pPane);
    // Lays the panes out in the client area and places the size grip.
    virtual void RecalcLayout();
    virtual void DoPaint(CDC* pDC);

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL AllowsInsertBefore() const override { return FALSE; }
    BOOL HideInPrintPreviewMode() const override { return FALSE; }
    BOOL ReservedFlagQuery() const override { return FALSE; }
    void UpdateCommandUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    CSize ComputeStretchSize(BOOL bStretch, BOOL bHorz) override;

    HRESULT AccGetChildCount(long* pcountChildren) override;
    HRESULT AccGetChild(VARIANT varChild, IDispatch** ppdispChild) override;
    HRESULT AccGetName(VARIANT varChild, BSTR* pszName) override;
    HRESULT AccGetValue(VARIANT varChild, BSTR* pszValue) override;
    HRESULT AccGetDescription(VARIANT varChild, BSTR* pszDescription) override;
    HRESULT AccGetRole(VARIANT varChild, VARIANT* pvarRole) override;
    HRESULT AccGetState(VARIANT varChild, VARIANT* pvarState) override;
    HRESULT AccLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight, VARIANT varChild) override;
    HRESULT AccHitTest(long xLeft, long yTop, VARIANT* pvarChild) override;

protected:
    CKVXPStatusBarPaneInfo* GetPanes() const { return static_cast<CKVXPStatusBarPaneInfo*>(m_pData); }
    // Pane index (255 resolved) or -1.
    int ResolveIndex(int nIndex) const;
    // The pane of an accessibility child id (index + 1, 256 the stretch pane).
    CKVXPStatusBarPaneInfo* PaneOfChild(const VARIANT& varChild) const;
    void ReleasePaneResources(CKVXPStatusBarPaneInfo* pPane);
    void UpdateTooltips();
    BOOL IsTopFrameResizable() const;
    // Whether the size grip may be shown: the bar has the grip style and its frame a sizing border.
    BOOL HasSizeGrip() const;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnPaint();
    afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetFont(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetText(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetTextLength(WPARAM wParam, LPARAM lParam);
    afx_msg void OnSettingChange(UINT uFlags, LPCTSTR lpszSection);
    afx_msg void OnStyleChanged(int nStyleType, LPSTYLESTRUCT lpStyleStruct);
    afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg BOOL OnNeedTipText(UINT id, NMHDR* pNMH, LRESULT* pResult);
    afx_msg LRESULT OnUpdateToolTips(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    // The font set by WM_SETFONT is the base window's m_hFont.
    int m_cxSizeBox;
    BOOL m_bPaneDoubleClick;
    CRect m_rectSizeBox;
    BOOL m_bDrawExtendedArea;
    BOOL m_bNoFrameNotifyOnShow;
    CToolTipCtrl* m_pToolTip;
    BOOL m_bAutoWidthMessagePane;
};

// Command-UI updates of status-bar panes: enable clears the disabled style, check sets the pop-out style.
class CKVXPStatusBarCmdUI : public CCmdUI
{
public:
    void Enable(BOOL bOn = TRUE) override;
    void SetCheck(int nCheck = 1) override;
    void SetRadio(BOOL bOn = TRUE) override { SetCheck(bOn ? 1 : 0); }
    void SetText(LPCTSTR lpszText) override;
};

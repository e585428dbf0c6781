// Control bars: toolbars, status bars, dialog bars and rebars along a frame's edges, the dock bars that hold
// them and the floating frames they go into, and the dock state a program saves between runs.
#pragma once

#include "mfc/frame.h"
#include "mfc/miniframe.h"
#include "mfc/controls.h"

class CDockBar;
class CDockContext;
class CControlBarInfo;
class CDockState;

// CalcDynamicLayout's modes.
#define LM_STRETCH 0x01    // the bar spans the frame's side
#define LM_HORZ 0x02       // horizontal, else vertical
#define LM_MRUWIDTH 0x04   // the width the bar last had floating
#define LM_HORZDOCK 0x08   // docked along a horizontal side
#define LM_VERTDOCK 0x10   // docked along a vertical side
#define LM_LENGTHY 0x20    // nLength is a height, else a width
#define LM_COMMIT 0x40     // the size is kept as the bar's floating width

// Status-bar pane styles: the low word is the status control's own drawing type.
#define SBPS_NORMAL 0x0000
#define SBPS_NOBORDERS SBT_NOBORDERS
#define SBPS_POPOUT SBT_POPOUT
#define SBPS_OWNERDRAW SBT_OWNERDRAW
#define SBPS_DISABLED 0x04000000
#define SBPS_STRETCH 0x08000000  // the pane takes what the others leave

// The resource type of a toolbar's button layout.
#define RT_TOOLBAR MAKEINTRESOURCE(241)

// Toolbar button styles: the button's style in the low word, its state in the high word. TBBS_DISABLED is
// the inverse of the control's enabled state.
#define TBBS_BUTTON MAKELONG(TBSTYLE_BUTTON, 0)
#define TBBS_SEPARATOR MAKELONG(TBSTYLE_SEP, 0)
#define TBBS_CHECKBOX MAKELONG(TBSTYLE_CHECK, 0)
#define TBBS_GROUP MAKELONG(TBSTYLE_GROUP, 0)
#define TBBS_CHECKGROUP (TBBS_GROUP | TBBS_CHECKBOX)
#define TBBS_DROPDOWN MAKELONG(TBSTYLE_DROPDOWN, 0)
#define TBBS_AUTOSIZE MAKELONG(TBSTYLE_AUTOSIZE, 0)
#define TBBS_NOPREFIX MAKELONG(TBSTYLE_NOPREFIX, 0)
#define TBBS_CHECKED MAKELONG(0, TBSTATE_CHECKED)
#define TBBS_PRESSED MAKELONG(0, TBSTATE_PRESSED)
#define TBBS_DISABLED MAKELONG(0, TBSTATE_ENABLED)
#define TBBS_INDETERMINATE MAKELONG(0, TBSTATE_INDETERMINATE)
#define TBBS_HIDDEN MAKELONG(0, TBSTATE_HIDDEN)
#define TBBS_WRAPPED MAKELONG(0, TBSTATE_WRAP)
#define TBBS_ELLIPSES MAKELONG(0, TBSTATE_ELLIPSES)
#define TBBS_MARKED MAKELONG(0, TBSTATE_MARKED)

class CControlBar : public CWnd
{
    DECLARE_DYNAMIC(CControlBar)
public:
    CControlBar();
    ~CControlBar() override;

    int GetCount() const { return m_nCount; }
    void SetBorders(int cxLeft = 0, int cyTop = 0, int cxRight = 0, int cyBottom = 0);
    void SetBorders(LPCRECT lpRect) { SetBorders(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }
    CRect GetBorders() const { return CRect(m_cxLeftBorder, m_cyTopBorder, m_cxRightBorder, m_cyBottomBorder); }
    // The CBRS_xxx styles; the window is redrawn when they change.
    void SetBarStyle(DWORD dwStyle);
    DWORD GetBarStyle() const { return m_dwStyle; }
    // The sides (CBRS_ALIGN_xxx) the bar may dock to; CBRS_FLOAT_MULTI lets it share a floating frame.
    void EnableDocking(DWORD dwDockStyle);
    // The frame the bar docks in: its parent frame's own frame while floating.
    CFrameWnd* GetDockingFrame() const;
    BOOL IsFloating() const;
    // Visible, or about to be shown by a delayed ShowControlBar.
    virtual BOOL IsVisible() const;
    virtual BOOL IsDockBar() const { return FALSE; }

    virtual CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz);
    virtual CSize CalcDynamicLayout(int nLength, DWORD nMode);
    // Updates the bar's items through CCmdUI, asking pTarget.
    virtual void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) = 0;
    virtual void DoPaint(CDC* pDC);
    virtual void DrawBorders(CDC* pDC, CRect& rect);
    virtual void DrawGripper(CDC* pDC, const CRect& rect);
    // The rectangle inside the borders and the gripper.
    virtual void CalcInsideRect(CRect& rect, BOOL bHorz) const;
    virtual void OnBarStyleChange(DWORD dwOldStyle, DWORD dwNewStyle);
    // Shows or hides the bar at the next layout, so that several changes cause one.
    virtual void DelayShow(BOOL bShow);
    // Applies a pending DelayShow while laying out; the window style with the bar style.
    DWORD RecalcDelayShow(AFX_SIZEPARENTPARAMS* lpLayout);

    // The dock state: what is saved of the bar, and putting it back.
    virtual void GetBarInfo(CControlBarInfo* pInfo);
    virtual void SetBarInfo(CControlBarInfo* pInfo, CFrameWnd* pFrameWnd);

    BOOL PreTranslateMessage(MSG* pMsg) override;
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;

    int m_cxLeftBorder = 6;
    int m_cxRightBorder = 6;
    int m_cyTopBorder = 1;
    int m_cyBottomBorder = 1;
    int m_cxDefaultGap = 2;
    UINT m_nMRUWidth = 32767;
    BOOL m_bAutoDelete = FALSE;
    enum StateFlags
    {
        delayHide = 1,
        delayShow = 2,
        tempHide = 4,
        statusSet = 8  // the fly-by prompt of the bar shows in the status bar
    };
    UINT m_nStateFlags = 0;
    DWORD m_dwStyle = 0;
    DWORD m_dwDockStyle = 0;
    CFrameWnd* m_pDockSite = nullptr;
    CDockBar* m_pDockBar = nullptr;
    // Drag-docking with the mouse is not provided: stays NULL; the bar keeps its last docked and floating
    // places itself (below).
    CDockContext* m_pDockContext = nullptr;
    int m_nCount = 0;
    void* m_pData = nullptr;

    // Where the bar was last docked (dock bar id, rectangle in its client) and floated (style, position).
    UINT m_uMRUDockID = 0;
    CRect m_rectMRUDockPos;
    DWORD m_dwMRUFloatStyle = 0;
    CPoint m_ptMRUFloatPos;

protected:
    LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;
    // The id the mouse is over while fly-by prompts show.
    INT_PTR m_nHitLast = -1;

    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnDestroy();
    afx_msg void OnPaint();
    afx_msg LRESULT OnSizeParent(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnHelpHitTest(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    friend class CFrameWnd;
    friend class CDockBar;
};

// A toolbar: the common toolbar control, its buttons named by command ids.
class CToolBar : public CControlBar
{
    DECLARE_DYNAMIC(CToolBar)
public:
    CToolBar();
    ~CToolBar() override;

    virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP, UINT nID = AFX_IDW_TOOLBAR);
    virtual BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = TBSTYLE_FLAT,
        DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect rcBorders = CRect(0, 0, 0, 0),
        UINT nID = AFX_IDW_TOOLBAR);

    // Buttons and images from the RT_TOOLBAR resource and the bitmap of the same name.
    BOOL LoadToolBar(LPCTSTR lpszResourceName);
    BOOL LoadToolBar(UINT nIDResource) { return LoadToolBar(MAKEINTRESOURCE(nIDResource)); }
    BOOL LoadBitmap(LPCTSTR lpszResourceName);
    BOOL LoadBitmap(UINT nIDResource) { return LoadBitmap(MAKEINTRESOURCE(nIDResource)); }
    // Takes the bitmap (one image per m_sizeImage.cx); the toolbar deletes it.
    BOOL SetBitmap(HBITMAP hbmImageWell);
    // One button per id, images in order; ID_SEPARATOR makes a separator. A NULL array gives nIDCount
    // separators to fill with SetButtonInfo.
    BOOL SetButtons(const UINT* lpIDArray, int nIDCount);
    void SetSizes(SIZE sizeButton, SIZE sizeImage);
    void SetHeight(int cyHeight);

    int CommandToIndex(UINT nIDFind) const;
    UINT GetItemID(int nIndex) const;
    virtual void GetItemRect(int nIndex, LPRECT lpRect) const;
    UINT GetButtonStyle(int nIndex) const;
    void SetButtonStyle(int nIndex, UINT nStyle);
    void GetButtonInfo(int nIndex, UINT& nID, UINT& nStyle, int& iImage) const;
    void SetButtonInfo(int nIndex, UINT nID, UINT nStyle, int iImage);
    CString GetButtonText(int nIndex) const;
    void GetButtonText(int nIndex, CString& rString) const { rString = GetButtonText(nIndex); }
    BOOL SetButtonText(int nIndex, LPCTSTR lpszText);
    // The control itself: this object seen as its CToolBarCtrl.
    CToolBarCtrl& GetToolBarCtrl() const { return *reinterpret_cast<CToolBarCtrl*>(const_cast<CToolBar*>(this)); }

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    CSize CalcDynamicLayout(int nLength, DWORD nMode) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;
    void SetOwner(CWnd* pOwnerWnd);

    CSize m_sizeButton = CSize(23, 22);
    CSize m_sizeImage = CSize(16, 15);
    HRSRC m_hRsrcImageWell = nullptr;
    HINSTANCE m_hInstImageWell = nullptr;
    HBITMAP m_hbmImageWell = nullptr;

protected:
    CSize CalcButtonsSize(BOOL bHorz) const;
    afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    afx_msg void OnNcPaint();
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg LRESULT OnSetButtonSize(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetBitmapSize(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};

// A status bar: the common status control; its panes are named by indicator ids.
class CStatusBar : public CControlBar
{
    DECLARE_DYNAMIC(CStatusBar)
public:
    CStatusBar();
    ~CStatusBar() override;

    virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
        UINT nID = AFX_IDW_STATUS_BAR);
    virtual BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = 0, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
        UINT nID = AFX_IDW_STATUS_BAR);
    // One pane per id, with the id's string as its text and width; a leading ID_SEPARATOR pane stretches.
    BOOL SetIndicators(const UINT* lpIDArray, int nIDCount);

    void SetBorders(int cxLeft = 0, int cyTop = 0, int cxRight = 0, int cyBottom = 0)
    {
        CControlBar::SetBorders(cxLeft, cyTop, cxRight, cyBottom);
    }
    int CommandToIndex(UINT nIDFind) const;
    UINT GetItemID(int nIndex) const;
    void GetItemRect(int nIndex, LPRECT lpRect) const;
    CString GetPaneText(int nIndex) const;
    void GetPaneText(int nIndex, CString& rString) const { rString = GetPaneText(nIndex); }
    BOOL SetPaneText(int nIndex, LPCTSTR lpszNewText, BOOL bUpdate = TRUE);
    void GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const;
    void SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth);
    UINT GetPaneStyle(int nIndex) const;
    void SetPaneStyle(int nIndex, UINT nStyle);
    CStatusBarCtrl& GetStatusBarCtrl() const
    {
        return *reinterpret_cast<CStatusBarCtrl*>(const_cast<CStatusBar*>(this));
    }
    // Paints an SBPS_OWNERDRAW pane.
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

protected:
    struct Pane
    {
        UINT nID = 0;
        UINT nStyle = 0;
        int cxText = 0;
        CString strText;
    };
    Pane* m_pPanes = nullptr;
    int m_cxSizeBox = 0;
    // Sends the panes' widths (bUpdateRects) and texts (bUpdateText) to the control.
    void UpdateAllPanes(BOOL bUpdateRects, BOOL bUpdateText);
    void UpdatePaneText(int nIndex);
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetText(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetTextLength(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};

// The state of a status-bar pane asked of its command handler: disabled panes show no text, checked ones
// pop out.
class CStatusCmdUI : public CCmdUI
{
public:
    void Enable(BOOL bOn = TRUE) override;
    void SetCheck(int nCheck = 1) override;
    void SetText(LPCTSTR lpszText) override;
};

// A bar made from a dialog template; its controls are updated as commands of its frame.
class CDialogBar : public CControlBar
{
    DECLARE_DYNAMIC(CDialogBar)
public:
    CDialogBar();
    ~CDialogBar() override;

    virtual BOOL Create(CWnd* pParentWnd, LPCTSTR lpszTemplateName, UINT nStyle, UINT nID);
    virtual BOOL Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID)
    {
        return Create(pParentWnd, MAKEINTRESOURCE(nIDTemplate), nStyle, nID);
    }
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

    // The template's size in pixels.
    CSize m_sizeDefault;

    LPCTSTR m_lpszTemplateName = nullptr;
};

// A rebar: the common rebar control holding other bars as bands.
class CReBar : public CControlBar
{
    DECLARE_DYNAMIC(CReBar)
public:
    CReBar();

    virtual BOOL Create(CWnd* pParentWnd, DWORD dwCtrlStyle = RBS_BANDBORDERS,
        DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | CBRS_TOP, UINT nID = AFX_IDW_REBAR);
    // A band holding pBar (a child of the rebar from then on), with a caption and a background bitmap.
    BOOL AddBar(CWnd* pBar, LPCTSTR pszText = nullptr, CBitmap* pbmp = nullptr,
        DWORD dwStyle = RBBS_GRIPPERALWAYS | RBBS_FIXEDBMP);
    BOOL AddBar(CWnd* pBar, COLORREF clrFore, COLORREF clrBack, LPCTSTR pszText = nullptr,
        DWORD dwStyle = RBBS_GRIPPERALWAYS);
    CReBarCtrl& GetReBarCtrl() const { return *reinterpret_cast<CReBarCtrl*>(const_cast<CReBar*>(this)); }

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    CSize CalcDynamicLayout(int nLength, DWORD nMode) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

protected:
    BOOL DoAddBar(CWnd* pBar, REBARBANDINFO* pRBBI, LPCTSTR pszText, DWORD dwStyle);
    afx_msg void OnPaint();
    afx_msg void OnHeightChange(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()
};

// The bar along one side of a frame (or inside a floating frame) that holds the docked bars in rows.
class CDockBar : public CControlBar
{
    DECLARE_DYNAMIC(CDockBar)
public:
    explicit CDockBar(BOOL bFloating = FALSE);
    ~CDockBar() override;

    BOOL Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID);
    BOOL IsDockBar() const override { return TRUE; }

    // The bars docked here, row by row: NULL ends a row, element 0 is NULL.
    CPtrArray m_arrBars;
    BOOL m_bFloating = FALSE;
    BOOL m_bLayoutQuery = FALSE;
    CRect m_rectLayout;

    int GetDockedCount() const;
    int GetDockedVisibleCount() const;
    // The index of pBar in m_arrBars, -1 when not there.
    int FindBar(CControlBar* pBar, int nPosExclude = -1) const;
    // Docks pBar in a row of its own (lpRect NULL), or in the row its rectangle (screen) falls on.
    void DockControlBar(CControlBar* pBar, LPCRECT lpRect = nullptr);
    void ReDockControlBar(CControlBar* pBar, LPCRECT lpRect = nullptr);
    // Takes pBar out; the floating dock bar closes its frame when nothing is left (bAddPlaceHolder keeps the
    // bar's place for when it comes back: not kept here).
    BOOL RemoveControlBar(CControlBar* pBar, int nPosExclude = -1, int nAddPlaceHolder = 0);
    void RemovePlaceHolder(CControlBar* pBar);
    // Takes the entry nPos out of its row, leaving the frames alone (the bar's window is going).
    void RemoveBarEntry(int nPos);
    CControlBar* GetDockedControlBar(int nPos) const;

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    void DoPaint(CDC* pDC) override;
    void GetBarInfo(CControlBarInfo* pInfo) override;
    void SetBarInfo(CControlBarInfo* pInfo, CFrameWnd* pFrameWnd) override;

protected:
    int Insert(CControlBar* pBar, CRect rect, CPoint ptMid);
    afx_msg LRESULT OnSizeParent(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};

// The small frame a floating bar lives in; it closes by hiding its bars.
class CMiniDockFrameWnd : public CMiniFrameWnd
{
    DECLARE_DYNCREATE(CMiniDockFrameWnd)
public:
    CMiniDockFrameWnd();

    virtual BOOL Create(CWnd* pParent, DWORD dwBarStyle);
    void RecalcLayout(BOOL bNotify = TRUE) override;

    CDockBar m_wndDockBar;

protected:
    afx_msg void OnClose();
    DECLARE_MESSAGE_MAP()
};

// What is saved of one bar: its place, visibility, and for dock bars the ids of the bars they hold.
class CControlBarInfo
{
public:
    CControlBarInfo();

    UINT m_nBarID = 0;
    BOOL m_bVisible = TRUE;
    BOOL m_bFloating = FALSE;
    BOOL m_bHorz = TRUE;
    BOOL m_bDockBar = FALSE;
    CPoint m_pointPos = CPoint(-1, -1);  // docked: in the dock bar's client; floating: the frame's screen place
    UINT m_nMRUWidth = 32767;
    BOOL m_bDocking = FALSE;             // the bar can dock: the MRU places below mean something
    UINT m_uMRUDockID = 0;
    CRect m_rectMRUDockPos;
    DWORD m_dwMRUFloatStyle = 0;
    CPoint m_ptMRUFloatPos;
    CPtrArray m_arrBarID;                // a dock bar's bars by id, NULL between rows
    CControlBar* m_pBar = nullptr;       // while the state is being applied

    // One profile section per bar; FALSE when the bar needs none (an empty, untouched dock bar).
    BOOL SaveState(LPCTSTR lpszProfileName, int nIndex);
    BOOL LoadState(LPCTSTR lpszProfileName, int nIndex, CDockState* pDockState);
    void Serialize(CArchive& ar, CDockState* pDockState);
};

// The bars of a frame: where each is and whether it shows, saved in the application's profile.
class CDockState : public CObject
{
    DECLARE_SERIAL(CDockState)
public:
    CDockState() = default;
    ~CDockState() override;

    CPtrArray m_arrBarInfo;  // CControlBarInfo*, owned
    DWORD m_dwVersion = 2;

    // FALSE (and an empty state) when the profile holds no valid state.
    BOOL LoadState(LPCTSTR lpszProfileName);
    void SaveState(LPCTSTR lpszProfileName);
    void Clear();
    DWORD GetVersion() const { return m_dwVersion; }
    void Serialize(CArchive& ar) override;

    // The screen the positions were saved on; they are scaled to the current one as they load.
    CSize GetScreenSize();
    void SetScreenSize(const CSize& size);
    void ScalePoint(CPoint& pt) const;
    void ScaleRectPos(CRect& rect) const;

    CSize m_sizeScreen;
    // The current screen while scaling.
    CSize m_sizeDevice;
};

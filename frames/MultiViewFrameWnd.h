// An SDI frame that owns several views of one document and shows one at a time in the view pane, with
// back and forward between them.
#pragma once

#include "frames/FrameWnd.h"

// One kind of view the frame can show.
struct CKVXPViewTypeEntry
{
    CString strName;
    // For a view-list entry: the index of the page it belongs to, or -1.
    int nLink = -1;
    int nData = 0;
    CRuntimeClass* pViewClass = nullptr;
    BOOL bFlag = FALSE;
};

// What the derived frame offers: a default view, a page list and a view list.
class CKVXPViewTypes
{
public:
    virtual ~CKVXPViewTypes() = default;

    // Whether the entry can be shown now; every entry by default.
    virtual BOOL IsPageAvailable(int /*nIndex*/) const { return TRUE; }
    virtual BOOL IsViewAvailable(int /*nIndex*/) const { return TRUE; }

    BOOL m_bCreateOnDemand = FALSE;
    // NULL: no default view.
    const CKVXPViewTypeEntry* m_pDefault = nullptr;
    const CKVXPViewTypeEntry* m_pPages = nullptr;
    int m_nPageCount = 0;
    const CKVXPViewTypeEntry* m_pViews = nullptr;
    int m_nViewCount = 0;
};

class CKVXPMultiViewFrameWnd : public CKVXPFrameWnd
{
    DECLARE_DYNAMIC(CKVXPMultiViewFrameWnd)
public:
    CKVXPMultiViewFrameWnd();
    ~CKVXPMultiViewFrameWnd() override;

    virtual void OnDefaultViewActivated() {}
    virtual void OnPageActivated(int /*nIndex*/) {}
    virtual void OnViewActivated(int /*nIndex*/) {}
    virtual void OnBeforeCreateView(int /*nIndex*/, CView* /*pView*/) {}
    virtual void OnAfterCreateView(int /*nIndex*/, CView* /*pView*/) {}
    virtual void OnCreateViewFailed(int /*nIndex*/, CView* /*pView*/, BOOL /*bPage*/) {}
    virtual void OnViewsCreated() {}
    virtual const CKVXPViewTypes& GetViewTypes() = 0;

    CView* GetDefaultView() const { return m_pDefaultView; }
    // NULL out of range; on-demand views are created here.
    CView* GetPageView(int nIndex);
    CView* GetView(int nIndex);
    void ActivateDefaultView();
    void ActivatePage(int nIndex);
    void ActivateView(int nIndex);
    void GoBack();
    void GoForward();

    int GetCurrentPageIndex() const { return m_nCurrentPage; }
    int GetCurrentViewIndex() const { return m_nCurrentView; }
    int GetPreviousViewIndex() const { return m_nPreviousView; }
    BOOL CanGoBack() const { return m_bCanGoBack; }
    BOOL CanGoForward() const { return m_bCanGoForward; }
    BOOL IsLinked() const { return m_bLinked; }
    void EnableNavigation(BOOL bEnable = TRUE) { m_bNavigation = bEnable; }

    void RecalcLayout(BOOL bNotify = TRUE) override;
    void ActivateFrame(int nCmdShow = -1) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    void GetWindowsList(CKVXPWindowRecordList& lstRecords) override;
    void ActivateNavigatorItem(CWnd* pWnd) override;

    // Posted to re-lay out and redraw after a switch, and to create the views once the frame is built.
    static constexpr UINT kMsgRelayout = WM_USER + 101;
    static constexpr UINT kMsgCreateViews = WM_USER + 102;

protected:
    // nIndex -1 with bPage FALSE: the default entry.
    CView* CreateOneView(const CKVXPViewTypeEntry& entry, int nIndex, BOOL bPage);
    BOOL CreateViews();
    // Lays the frame out and redraws it once the messages of a switch are handled.
    void RequestRelayout();
    void SwitchTo(CView* pNewView);
    static BOOL AnyAvailable(const CKVXPViewTypes& types, BOOL bPage, int nFrom, int nTo);

    int m_nCurrentPage = -1;
    int m_nCurrentView = -1;
    int m_nPreviousView = -1;
    CView* m_pDefaultView = nullptr;
    CArray<CView*, CView*> m_arrPageViews;
    CArray<CView*, CView*> m_arrViews;
    CCreateContext m_context;
    BOOL m_bCanGoBack = FALSE;
    BOOL m_bCanGoForward = FALSE;
    BOOL m_bLinked = FALSE;
    BOOL m_bNavigation = FALSE;
    BOOL m_bViewsCreated = FALSE;
    BOOL m_bFirstActivation = FALSE;

    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg LRESULT OnRelayoutMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnCreateViewsMessage(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()
};

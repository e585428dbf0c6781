// Owner of the split tree of a group of docking panes that share one frame side or one floating frame: the panes
// in display order, the inner sliders between them and the root node.
#pragma once
#include "mfc/mfc.h"

class CKVXPBarContainer;
class CKVXPSlider;
class CKVXPDockingControlBar;
class CKVXPBaseTabbedBar;
class CKVXPBaseControlBar;

// Orientation codes of a slider: it separates a top part from a bottom part, or a left part from a right part.
constexpr int KVXP_SLIDER_HORZ = 1;
constexpr int KVXP_SLIDER_VERT = 2;

class CKVXPBarContainerManager : public CObject
{
    DECLARE_DYNCREATE(CKVXPBarContainerManager)
    friend class CKVXPBarContainer;

public:
    CKVXPBarContainerManager();
    ~CKVXPBarContainerManager() override;

    virtual BOOL Create(CWnd* pDockSite, CKVXPSlider* pDefaultSlider, CRuntimeClass* pContainerRTC = nullptr);
    virtual BOOL AddManagerNextToBar(CKVXPDockingControlBar* pTargetBar, DWORD dwAlignment,
        CKVXPBarContainerManager* pOther, BOOL bSplitOff);
    virtual BOOL TakeOverManager(CKVXPBarContainerManager* pOther, BOOL bInsertEarly);
    virtual BOOL AttachManagerAsTabs(CKVXPDockingControlBar* pTargetBar, CKVXPBarContainerManager* pOther);
    virtual void AddFirstPane(CKVXPDockingControlBar* pBar);
    // Answers the pane that now stands for pBar (itself, or the tabbed pane it joined).
    virtual CKVXPDockingControlBar* RestorePane(CKVXPDockingControlBar* pBar, CKVXPBarContainer* pRecentNode);
    virtual BOOL AddPaneNextTo(CKVXPDockingControlBar* pBarNew, CKVXPDockingControlBar* pBarPresent,
        DWORD dwAlignment);
    virtual int MoveSlider(CKVXPSlider* pSlider, UINT uUnused, int nOffset, HDWP* phdwp);
    virtual void GetGroupRect(CRect& rect) const;
    virtual BOOL GetUncoveredRect(CRect& rect) const;
    virtual BOOL RemovePane(CKVXPDockingControlBar* pBar);
    // Client coordinates of the dock site.
    virtual void ResizeGroup(int nLeft, int nTop, int nRight, int nBottom, HDWP* phdwp);
    // Edge kinds 1 and 2 move an edge along x, any other along y.
    virtual void ResizeGroupEdge(int nEdge, BOOL bGrow, int nAmount, HDWP* phdwp);
    virtual BOOL ReplacePane(CKVXPDockingControlBar* pBarOld, CKVXPDockingControlBar* pBarNew);
    virtual void GetSliderRange(CKVXPSlider* pSlider, int& nMinOffset, int& nMaxOffset, int& nStep) const;
    virtual BOOL RefreshSliders();
    virtual BOOL HasVisiblePanes() const;
    virtual void GetMinSize(CSize& size) const;
    virtual int GetVisiblePaneCount() const;
    virtual void EnableGrippers(BOOL bEnable);
    virtual void HideAll();
    virtual BOOL CanAnyPaneFloat() const;
    virtual BOOL AnyPaneAllowsInsertBefore() const;
    virtual CKVXPDockingControlBar* PaneFromPoint(CPoint point, int nSensitivity, BOOL bExactOnly,
        BOOL& bOnExtraCaption, BOOL& bAsTab) const;
    virtual BOOL CaptionPaneFromPoint(CPoint point, CKVXPDockingControlBar*& pBar) const;
    virtual CKVXPDockingControlBar* GetFirstPane() const;
    virtual CWnd* GetDockSite() const { return m_pDockSite; }
    virtual CKVXPDockingControlBar* GetFirstVisiblePane() const;
    virtual BOOL CanAllBeTabbed() const;
    virtual void SetPanesKeepShown(BOOL bKeep);
    virtual void RemoveSlider(CKVXPSlider* pSlider);
    virtual void StorePaneRecentNode(CKVXPDockingControlBar* pBar);
    virtual CKVXPBarContainer* FindNode(CKVXPDockingControlBar* pBar, BOOL& bFirstPlace) const;

    void Serialize(CArchive& ar) override;

    // Rectangle in client coordinates; nWantedID -1 takes the next free id.
    CKVXPSlider* CreateSlider(CRect rect, int nOrientation, int nWantedID = -1);
    // All rectangles in client coordinates; rectGroup and rectPane receive their places beside each other.
    void CalcSplitRects(CRect& rectPane, CRect& rectGroup, CRect& rectSlider, int& nOrientation, DWORD dwAlignment,
        CSize sizeMinPane, CSize sizeMinGroup) const;
    BOOL InsertManagerTreeNextToPane(CKVXPDockingControlBar* pBar, CKVXPBarContainer* pTree, DWORD dwAlignment);
    BOOL InsertPaneNextToPane(CKVXPDockingControlBar* pBarPresent, CKVXPDockingControlBar* pBarNew,
        POSITION posPresent, DWORD dwAlignment);
    CKVXPBaseTabbedBar* FindTabbedPaneByTabId(UINT nID) const;
    int GetNodeCount() const;
    BOOL IsEmpty() const { return m_lstPanes.IsEmpty(); }
    int GetTreeRefCount() const;
    void CollectVisible(CObList* pPanes, CObList* pSliders) const;
    void ForgetVisible();
    void AppendPane(CKVXPDockingControlBar* pBar);
    void CheckDefaultSlider();
    void RemoveDeadPanes();
    BOOL HasPaneWithBorderColor() const;
    BOOL IsPaneAlive(CKVXPDockingControlBar* pBar);

    CKVXPBarContainer* GetRoot() const { return m_pRoot; }
    CKVXPSlider* GetDefaultSlider() const { return m_pDefaultSlider; }
    void SetDefaultSlider(CKVXPSlider* pSlider) { m_pDefaultSlider = pSlider; }
    CRuntimeClass* GetContainerClass() const { return m_pContainerRTC; }
    BOOL OwnsTree() const { return m_bOwnsTree; }
    const CObList& GetPaneList() const { return m_lstPanes; }
    const CObList& GetSliderList() const { return m_lstSliders; }
    BOOL IsPaneInList(CKVXPDockingControlBar* pBar) const;
    // A node of the kind the manager creates, with the manager set.
    CKVXPBarContainer* CreateContainer();

    static int m_nNextSliderID;
    static int m_nFreeAreaMargin;

protected:
    // The dock site has WS_EX_LAYOUTRTL.
    BOOL IsDockSiteRTL() const;
    // Floating when the dock site is a mini frame.
    BOOL IsFloatingSite() const;
    void ReparentCollected(CObList& lstBars, CWnd* pNewParent);

    CObList m_lstPanes;
    CObList m_lstSliders;
    CKVXPBarContainer* m_pRoot;
    CRuntimeClass* m_pContainerRTC;
    CKVXPSlider* m_pDefaultSlider;
    BOOL m_bOwnsTree;
    CWnd* m_pDockSite;
};

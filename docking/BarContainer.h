// One node of a group's split tree: two parts (left/top and right/bottom), each a pane or a child node, with an
// inner slider between them. Shares of the parts are integer percentages.
#pragma once
#include "docking/BarContainerManager.h"

class CKVXPBarContainer : public CObject
{
    DECLARE_DYNAMIC(CKVXPBarContainer)
    friend class CKVXPBarContainerManager;

public:
    CKVXPBarContainer(CKVXPBarContainerManager* pManager = nullptr, CKVXPDockingControlBar* pFirstBar = nullptr,
        CKVXPDockingControlBar* pSecondBar = nullptr, CKVXPSlider* pSlider = nullptr);
    ~CKVXPBarContainer() override;

    // Screen rectangle.
    virtual void GetContainerRect(CRect& rect, BOOL bIncludeHidden = FALSE) const;
    virtual void GetMinSize(CSize& size) const;
    virtual void GetFirstMinSize(CSize& size) const;
    virtual void GetSecondMinSize(CSize& size) const;
    virtual int GetResizeStep() const;
    virtual int GiveRectToOtherPart(CKVXPDockingControlBar* pBarExcluded, int nSkip);
    virtual CKVXPBarContainer* RemovePaneFromTree(CKVXPDockingControlBar* pBar);
    virtual void RemovePane(CKVXPDockingControlBar* pBar, BOOL bSecondPlace);
    virtual void StoreRecentNode(CKVXPDockingControlBar* pBar);
    virtual void MoveTo(int x, int y);
    virtual int ResizeAtEdge(int nDelta, BOOL bHorz, BOOL bSecondSide, BOOL bMoveSlider, HDWP* phdwp);
    virtual int MoveSplit(int nOffset, HDWP* phdwp);
    virtual void ResizeChild(int nDelta, CKVXPDockingControlBar* pBar, CKVXPBarContainer* pChild, BOOL bHorz,
        BOOL bSecondSide, HDWP* phdwp);
    virtual int CalcChildResize(int nDelta, CKVXPDockingControlBar* pBar, CKVXPBarContainer* pChild,
        BOOL bSecondSide) const;
    virtual CSize& ClampDelta(CSize& size, int dx, int dy, BOOL bSecondSide) const;
    // Client coordinates of the dock site.
    virtual int Resize(int nLeft, int nTop, int nRight, int nBottom, HDWP* phdwp, BOOL bFlag);
    virtual void ResizeSide(int nDelta, BOOL bFirstPart, HDWP* phdwp);
    virtual CKVXPBarContainer* SplitOffVisible(CKVXPBarContainer* pParent);

    void Serialize(CArchive& ar) override;

    // Answers the pane or the tabbed pane that now holds pBar, NULL on failure.
    CKVXPDockingControlBar* InsertPaneAtNode(CKVXPDockingControlBar* pBar);
    BOOL ReplacePaneWithNode(CKVXPBarContainer* pNode, BOOL bFirst);
    void AddRef() { m_nRefCount++; }
    int Release();
    void CollapseIfEmpty();
    void CollapseEmptyNodes();
    void SetPane(CKVXPDockingControlBar* pBar, BOOL bFirst);
    void SetChild(CKVXPBarContainer* pNode, BOOL bFirst);
    void SetSlider(CKVXPSlider* pSlider) { m_pSlider = pSlider; }
    void SetParent(CKVXPBarContainer* pParent) { m_pParent = pParent; }
    // Kinds of Find: the object is the first pane, the second pane, the slider, or the node itself.
    enum { findFirstPane = 0, findSecondPane = 1, findSlider = 2, findNode = 3 };
    CKVXPBarContainer* Find(const CObject* pObject, int nKind);
    void StoreProportions();
    BOOL IsFirstPane(const CKVXPDockingControlBar* pBar) const { return pBar != nullptr && pBar == m_pFirstBar; }
    BOOL IsEmpty() const;
    BOOL IsFirstPartEmpty(BOOL bVisibleOnly) const;
    BOOL IsSecondPartEmpty(BOOL bVisibleOnly) const;
    BOOL HasVisiblePanes() const;
    void UpdateSliderVisibility();
    BOOL AttachLoadedPane(UINT nID, CKVXPDockingControlBar* pBar);
    CKVXPDockingControlBar* FindTabbedPaneByTabId(UINT nID) const;
    CList<UINT, UINT>* GetTabIdList(const CKVXPDockingControlBar* pBar);
    void SetManager(CKVXPBarContainerManager* pManager, BOOL bRecursive);
    int GetNodeCount() const;
    BOOL IsHorizontal() const;
    int GetTreeRefCount() const;
    void RemoveDeadPanes();

    CKVXPDockingControlBar* GetFirstPane() const { return m_pFirstBar; }
    CKVXPDockingControlBar* GetSecondPane() const { return m_pSecondBar; }
    CKVXPSlider* GetSlider() const { return m_pSlider; }
    CKVXPBarContainer* GetFirstChild() const { return m_pFirstChild; }
    CKVXPBarContainer* GetSecondChild() const { return m_pSecondChild; }
    CKVXPBarContainer* GetParent() const { return m_pParent; }
    CKVXPBarContainerManager* GetManager() const { return m_pManager; }
    int GetShare() const { return m_nShare; }
    void SetShare(int nShare) { m_nShare = nShare; }
    int GetRefCount() const { return m_nRefCount; }
    BOOL IsDetached() const { return m_bDetached; }
    int GetRememberedOrientation() const { return m_nSavedOrientation; }
    const CRect& GetRememberedSliderRect() const { return m_rectSavedSlider; }

    static CObList m_lstParkedNodes;
    static BOOL m_bProportionalResize;
    static BOOL m_bKeepFirstPart;

protected:
    // The manager's default slider exists and is in auto-hide mode.
    BOOL IsGroupAutoHidden() const;
    BOOL IsBarCounted(CKVXPDockingControlBar* pBar) const;
    BOOL IsChildCounted(CKVXPBarContainer* pChild) const;
    CWnd* GetDockSite() const;
    int GetSliderThickness() const;
    // The part's rectangle (screen) and minimum size as Resize reads them; FALSE when the part does not count.
    BOOL GetPartGeometry(BOOL bFirst, CRect& rect, CSize& sizeMin) const;
    void SaveTabbedPane(CArchive& ar, CKVXPDockingControlBar* pBar);
    CKVXPDockingControlBar* LoadTabbedPane(CArchive& ar, CList<UINT, UINT>& lstTabIds);
    void WritePaneField(CArchive& ar, CKVXPDockingControlBar* pBar);
    void ReadPaneField(CArchive& ar, BOOL bFirst);
    void FindNonEmptyAncestor(CKVXPBarContainer*& pAncestor) const;

    CKVXPDockingControlBar* m_pFirstBar;
    CKVXPDockingControlBar* m_pSecondBar;
    CKVXPSlider* m_pSlider;
    CKVXPBarContainer* m_pFirstChild;
    CKVXPBarContainer* m_pSecondChild;
    CKVXPBarContainer* m_pParent;
    CKVXPBarContainerManager* m_pManager;
    int m_nShare;
    BOOL m_bSavedHorz;
    int m_nRefCount;
    int m_nSavedOrientation;
    CRect m_rectSavedSlider;
    int m_nSavedFirstID;
    int m_nSavedSecondID;
    int m_nSavedSliderID;
    CList<UINT, UINT> m_lstFirstTabIds;
    CList<UINT, UINT> m_lstSecondTabIds;
    BOOL m_bDetached;
};

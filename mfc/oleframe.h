// OLE frames and documents: the in-place frame a server shows inside a container, the wrapper of the
// container's frames, the documents that hold OLE items and the items themselves. They carry the state
// and the relations; activating, embedding and serving objects is not done here.
#pragma once

#include "mfc/view.h"

class COleDocument;
class COleClientItem;
class COleServerItem;
class COleCntrFrameWnd;

// The frame a server's document shows in while it is edited inside a container: a child of the
// container's window, placed so that its pane covers the item's rectangle.
class COleIPFrameWnd : public CFrameWnd
{
    DECLARE_DYNCREATE(COleIPFrameWnd)
public:
    COleIPFrameWnd() = default;
    ~COleIPFrameWnd() override;

    // Called as the frame becomes UI active, with the wrappers of the container's frame and document
    // window (pWndDoc NULL for a container without one): the server creates its bars in them here.
    virtual BOOL OnCreateControlBars(CFrameWnd* pWndFrame, CFrameWnd* pWndDoc)
    {
        (void)pWndFrame;
        (void)pWndDoc;
        return TRUE;
    }
    // Places the frame so that its pane covers lpPosRect (in the parent's client coordinates), showing
    // only what lies inside lpClipRect.
    virtual void RepositionFrame(LPCRECT lpPosRect, LPCRECT lpClipRect);
    // The frame's own bars may change their space; the pane then keeps its place on m_rectPos.
    void RecalcLayout(BOOL bNotify = TRUE) override;

    BOOL m_bUIActive = FALSE;      // the frame's menu and bars are shown in the container
    BOOL m_bInsideRecalc = FALSE;  // guards RecalcLayout against the WM_SIZE its repositioning sends
    CRect m_rectPos;               // the item's rectangle in the container's window
    CRect m_rectClip;              // the part of the container's window the item may show in
    // The wrappers of the container's windows; this frame deletes them.
    COleCntrFrameWnd* m_pMainFrame = nullptr;
    COleCntrFrameWnd* m_pDocFrame = nullptr;

protected:
    afx_msg void OnDestroy();
    afx_msg LRESULT OnIdleUpdateCmdUIMessage(WPARAM wParam, LPARAM lParam);

    // The handles of the wrappers belong to the container: they are detached before the objects go.
    void DeleteContainerFrames();

    // The window rectangle RepositionFrame last gave: a layout that asks for another moves the frame.
    CRect m_rectLastFrame;

    DECLARE_MESSAGE_MAP()
};

// The in-place frame of a document object, shown by a document-object host.
class COleDocIPFrameWnd : public COleIPFrameWnd
{
    DECLARE_DYNCREATE(COleDocIPFrameWnd)
public:
    COleDocIPFrameWnd() = default;
};

// Wraps a container's frame (or document) window, so that the in-place server's bars can live in it.
// It has no run-time class of its own: it answers CFrameWnd's.
class COleCntrFrameWnd : public CFrameWnd
{
public:
    explicit COleCntrFrameWnd(COleIPFrameWnd* pInPlaceFrame) : m_pInPlaceFrame(pInPlaceFrame) {}

    // The layout of the container's window belongs to the in-place frame.
    void RecalcLayout(BOOL bNotify = TRUE) override;
    // The idle update of the server's bars in this window.
    void OnIdleUpdateCmdUI();

    COleIPFrameWnd* m_pInPlaceFrame;
    // The container's in-place interface for this window, when there is one.
    LPOLEINPLACEUIWINDOW m_lpFrame = nullptr;

protected:
    // The window is the container's and the object the in-place frame's: neither goes with it.
    void PostNcDestroy() override {}
};

// An element of an OLE document's item list.
class CDocItem : public CCmdTarget
{
    DECLARE_DYNAMIC(CDocItem)
protected:
    CDocItem() = default;

public:
    // An item still in a document leaves it.
    ~CDocItem() override;

    COleDocument* GetDocument() const { return m_pDocument; }
    // A blank item has nothing to show or save.
    virtual BOOL IsBlank() const { return FALSE; }

protected:
    COleDocument* m_pDocument = nullptr;

    friend class COleDocument;
};

// A document holding items; it deletes the items still in it when it goes.
class COleDocument : public CDocument
{
    DECLARE_DYNAMIC(COleDocument)
public:
    COleDocument() = default;
    ~COleDocument() override;

    // An item moved from another document leaves that one first.
    virtual void AddItem(CDocItem* pItem);
    virtual void RemoveItem(CDocItem* pItem);
    virtual POSITION GetStartPosition() const { return m_docItemList.GetHeadPosition(); }
    virtual CDocItem* GetNextItem(POSITION& pos) const;
    // The next COleClientItem at or after pos, skipping other items; NULL at the end.
    COleClientItem* GetNextClientItem(POSITION& pos) const;
    COleServerItem* GetNextServerItem(POSITION& pos) const;

    void EnableCompoundFile(BOOL bEnable = TRUE) { m_bCompoundFile = bEnable; }
    BOOL HasBlankItems() const;
    // The client item in-place active in pWnd, else NULL.
    virtual COleClientItem* GetInPlaceActiveItem(CWnd* pWnd);
    // The one client item pView has selected; NULL when none or several are.
    virtual COleClientItem* GetPrimarySelectedItem(CView* pView);

    // The items serialize themselves in list order; the document's own data is the derived class's.
    void Serialize(CArchive& ar) override;

    BOOL m_bCompoundFile = FALSE;
    LPSTORAGE m_lpRootStg = nullptr;  // the document's storage when it has one

protected:
    CPtrList m_docItemList;
};

// A document that could be linked to by other programs.
class COleLinkingDoc : public COleDocument
{
    DECLARE_DYNAMIC(COleLinkingDoc)
public:
    COleLinkingDoc() = default;
};

// A server's document. Abstract: the derived class supplies the item that stands for the whole document.
class COleServerDoc : public COleLinkingDoc
{
    DECLARE_DYNAMIC(COleServerDoc)
public:
    COleServerDoc() = default;

    BOOL IsEmbedded() const { return m_bEmbedded; }
    BOOL IsInPlaceActive() const { return m_pInPlaceFrame != nullptr; }
    // The document's embedded item, created by OnGetEmbeddedItem the first time.
    COleServerItem* GetEmbeddedItem();
    // The container changed the border space around the in-place frame (lpRectBorder NULL: lay out again).
    virtual void OnResizeBorder(LPCRECT lpRectBorder, LPOLEINPLACEUIWINDOW lpUIWindow, BOOL bFrame);
    void RemoveItem(CDocItem* pItem) override;

    COleIPFrameWnd* m_pInPlaceFrame = nullptr;  // the frame while the document is in-place active

protected:
    virtual COleServerItem* OnGetEmbeddedItem() = 0;

    COleServerItem* m_pEmbeddedItem = nullptr;
};

// The item of a server's document that the container embeds or links to.
class COleServerItem : public CDocItem
{
    DECLARE_DYNAMIC(COleServerItem)
public:
    // The item joins pServerDoc's list; bAutoDelete FALSE keeps it alive after the document goes.
    COleServerItem(COleServerDoc* pServerDoc, BOOL bAutoDelete);

    COleServerDoc* GetDocument() const { return static_cast<COleServerDoc*>(m_pDocument); }

    BOOL m_bAutoDelete;
};

// An OLE object embedded in or linked into a container's document.
class COleClientItem : public CDocItem
{
    DECLARE_DYNAMIC(COleClientItem)
public:
    explicit COleClientItem(COleDocument* pContainerDoc = nullptr);
    ~COleClientItem() override;

    enum ItemState
    {
        emptyState,    // no object
        loadedState,   // loaded, not running
        openState,     // open in the server's own window
        activeState,   // in-place active
        activeUIState  // in-place active with the server's menu and bars
    };
    UINT GetItemState() const { return m_nItemState; }
    BOOL IsOpen() const { return m_nItemState == openState; }
    BOOL IsInPlaceActive() const { return m_nItemState == activeState || m_nItemState == activeUIState; }
    // The view the item is active in, else NULL.
    CView* GetActiveView() const { return m_pView; }

    // The object stops running: it is back to the loaded state.
    virtual void Close(OLECLOSE dwCloseOption = OLECLOSE_SAVEIFDIRTY);
    // Lets the object go: the item is empty.
    virtual void Release(OLECLOSE dwCloseOption = OLECLOSE_NOSAVE);
    // Releases the object and, with bAutoDelete, deletes the item (which leaves its document).
    virtual void Delete(BOOL bAutoDelete = TRUE);

    LPOLEOBJECT m_lpObject = nullptr;

protected:
    UINT m_nItemState = emptyState;
    CView* m_pView = nullptr;
};

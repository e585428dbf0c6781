// OLE frames and documents: in-place frame placement, the container wrappers and the item lists.
#include "mfc/mfc.h"

IMPLEMENT_DYNCREATE(COleIPFrameWnd, CFrameWnd)
IMPLEMENT_DYNCREATE(COleDocIPFrameWnd, COleIPFrameWnd)
IMPLEMENT_DYNAMIC(CDocItem, CCmdTarget)
IMPLEMENT_DYNAMIC(COleDocument, CDocument)
IMPLEMENT_DYNAMIC(COleLinkingDoc, COleDocument)
IMPLEMENT_DYNAMIC(COleServerDoc, COleLinkingDoc)
IMPLEMENT_DYNAMIC(COleServerItem, CDocItem)
IMPLEMENT_DYNAMIC(COleClientItem, CDocItem)

// COleIPFrameWnd

BEGIN_MESSAGE_MAP(COleIPFrameWnd, CFrameWnd)
    ON_WM_DESTROY()
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUIMessage)
END_MESSAGE_MAP()

namespace
{
// The window rectangle, in the parent's client coordinates, that puts the pane of pFrame on rectPos:
// the item's rectangle grown by the space of the frame's bars, its border space and its non-client edges.
CRect AfxFrameRectForPane(COleIPFrameWnd* pFrame, const CRect& rectPos, const CRect& rectBorder)
{
    CRect rectClient;
    pFrame->GetClientRect(&rectClient);
    CRect rectPane;
    pFrame->RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, reposQuery, &rectPane, &rectClient);

    CRect rect = rectPos;
    rect.left -= rectPane.left - rectClient.left + rectBorder.left;
    rect.top -= rectPane.top - rectClient.top + rectBorder.top;
    rect.right += rectClient.right - rectPane.right + rectBorder.right;
    rect.bottom += rectClient.bottom - rectPane.bottom + rectBorder.bottom;
    pFrame->CalcWindowRect(&rect);
    return rect;
}
}  // namespace

COleIPFrameWnd::~COleIPFrameWnd()
{
    DeleteContainerFrames();
}

void COleIPFrameWnd::DeleteContainerFrames()
{
    // An SDI container has no document window, and may hand the same wrapper as both.
    COleCntrFrameWnd* pDocFrame = m_pDocFrame != m_pMainFrame ? m_pDocFrame : nullptr;
    for (COleCntrFrameWnd* pFrame : {m_pMainFrame, pDocFrame})
    {
        if (pFrame == nullptr)
            continue;
        if (pFrame->m_hWnd != nullptr)
            pFrame->Detach();
        delete pFrame;
    }
    m_pMainFrame = nullptr;
    m_pDocFrame = nullptr;
}

void COleIPFrameWnd::RepositionFrame(LPCRECT lpPosRect, LPCRECT lpClipRect)
{
    m_rectPos = *lpPosRect;
    m_rectClip = *lpClipRect;
    if (m_hWnd == nullptr)
        return;

    const BOOL bWasInside = m_bInsideRecalc;
    m_bInsideRecalc = TRUE;
    const CRect rectNew = AfxFrameRectForPane(this, m_rectPos, m_rectBorder);

    // What lies outside the clip rectangle is cut off by the window's region.
    CRect rectVisible;
    rectVisible.IntersectRect(&rectNew, &m_rectClip);
    if (rectVisible == rectNew)
        SetWindowRgn(nullptr, TRUE);
    else
    {
        rectVisible.OffsetRect(-rectNew.left, -rectNew.top);
        HRGN hRgn = ::CreateRectRgnIndirect(&rectVisible);
        if (hRgn != nullptr && SetWindowRgn(hRgn, TRUE) == 0)
            ::DeleteObject(hRgn);
    }
    SetWindowPos(nullptr, rectNew.left, rectNew.top, rectNew.Width(), rectNew.Height(),
        SWP_NOZORDER | SWP_NOACTIVATE);
    m_rectLastFrame = rectNew;

    // One layout at the new size; bars that change their space in it wait for the next RecalcLayout,
    // so that a bar whose size follows the frame's cannot keep the two moving each other.
    if (!bWasInside)
        CFrameWnd::RecalcLayout();
    m_bInsideRecalc = bWasInside;
}

void COleIPFrameWnd::RecalcLayout(BOOL bNotify)
{
    if (m_bInsideRecalc)
        return;
    m_bInsideRecalc = TRUE;
    CFrameWnd::RecalcLayout(bNotify);
    m_bInsideRecalc = FALSE;

    // Bars that took or gave back space would move the pane: the frame grows or shrinks around the item.
    if (!m_rectPos.IsRectEmpty() && AfxFrameRectForPane(this, m_rectPos, m_rectBorder) != m_rectLastFrame)
    {
        const CRect rectPos = m_rectPos;
        const CRect rectClip = m_rectClip;
        RepositionFrame(&rectPos, &rectClip);
    }
}

void COleIPFrameWnd::OnDestroy()
{
    DeleteContainerFrames();
    CFrameWnd::OnDestroy();
}

LRESULT COleIPFrameWnd::OnIdleUpdateCmdUIMessage(WPARAM wParam, LPARAM lParam)
{
    CFrameWnd::OnIdleUpdateCmdUIMessage(wParam, lParam);
    // The server's bars in the container's windows are updated with the frame's own.
    if (m_pMainFrame != nullptr)
        m_pMainFrame->OnIdleUpdateCmdUI();
    if (m_pDocFrame != nullptr && m_pDocFrame != m_pMainFrame)
        m_pDocFrame->OnIdleUpdateCmdUI();
    return 0;
}

// COleCntrFrameWnd

void COleCntrFrameWnd::RecalcLayout(BOOL bNotify)
{
    if (m_pInPlaceFrame != nullptr)
        m_pInPlaceFrame->RecalcLayout(bNotify);
}

void COleCntrFrameWnd::OnIdleUpdateCmdUI()
{
    // The title and menu are the container's: only a pending layout applies here.
    if ((m_nIdleFlags & idleLayout) != 0)
        RecalcLayout((m_nIdleFlags & idleNotify) != 0);
    m_nIdleFlags = 0;

    for (POSITION pos = m_listControlBars.GetHeadPosition(); pos != nullptr;)
    {
        CWnd* pBar = static_cast<CWnd*>(static_cast<CControlBar*>(m_listControlBars.GetNext(pos)));
        HWND hWndBar = AfxGetSafeHwnd(pBar);
        if (hWndBar != nullptr && ::IsWindowVisible(hWndBar))
            ::SendMessage(hWndBar, WM_IDLEUPDATECMDUI, TRUE, 0);
    }
}

// CDocItem

CDocItem::~CDocItem()
{
    if (m_pDocument != nullptr)
        m_pDocument->RemoveItem(this);
}

// COleDocument

COleDocument::~COleDocument()
{
    while (!m_docItemList.IsEmpty())
    {
        CDocItem* pItem = static_cast<CDocItem*>(m_docItemList.GetHead());
        COleServerItem* pServerItem = DYNAMIC_DOWNCAST(COleServerItem, pItem);
        if (pServerItem != nullptr && !pServerItem->m_bAutoDelete)
            RemoveItem(pItem);
        else
            delete pItem;  // the item leaves the list as it goes
    }
}

void COleDocument::AddItem(CDocItem* pItem)
{
    if (pItem == nullptr || pItem->m_pDocument == this)
        return;
    if (pItem->m_pDocument != nullptr)
        pItem->m_pDocument->RemoveItem(pItem);
    m_docItemList.AddTail(pItem);
    pItem->m_pDocument = this;
}

void COleDocument::RemoveItem(CDocItem* pItem)
{
    if (pItem == nullptr)
        return;
    POSITION pos = m_docItemList.Find(pItem);
    if (pos == nullptr)
        return;
    m_docItemList.RemoveAt(pos);
    pItem->m_pDocument = nullptr;
}

CDocItem* COleDocument::GetNextItem(POSITION& pos) const
{
    return static_cast<CDocItem*>(m_docItemList.GetNext(pos));
}

COleClientItem* COleDocument::GetNextClientItem(POSITION& pos) const
{
    while (pos != nullptr)
    {
        if (COleClientItem* pItem = DYNAMIC_DOWNCAST(COleClientItem, GetNextItem(pos)))
            return pItem;
    }
    return nullptr;
}

COleServerItem* COleDocument::GetNextServerItem(POSITION& pos) const
{
    while (pos != nullptr)
    {
        if (COleServerItem* pItem = DYNAMIC_DOWNCAST(COleServerItem, GetNextItem(pos)))
            return pItem;
    }
    return nullptr;
}

BOOL COleDocument::HasBlankItems() const
{
    for (POSITION pos = GetStartPosition(); pos != nullptr;)
    {
        if (GetNextItem(pos)->IsBlank())
            return TRUE;
    }
    return FALSE;
}

COleClientItem* COleDocument::GetInPlaceActiveItem(CWnd* pWnd)
{
    for (POSITION pos = GetStartPosition(); pos != nullptr;)
    {
        COleClientItem* pItem = GetNextClientItem(pos);
        if (pItem != nullptr && pItem->IsInPlaceActive() && pItem->GetActiveView() != nullptr &&
            static_cast<CWnd*>(pItem->GetActiveView()) == pWnd)
            return pItem;
    }
    return nullptr;
}

COleClientItem* COleDocument::GetPrimarySelectedItem(CView* pView)
{
    if (pView == nullptr)
        return nullptr;
    COleClientItem* pSelected = nullptr;
    for (POSITION pos = GetStartPosition(); pos != nullptr;)
    {
        COleClientItem* pItem = GetNextClientItem(pos);
        if (pItem == nullptr || !pView->IsSelected(pItem))
            continue;
        if (pSelected != nullptr)
            return nullptr;
        pSelected = pItem;
    }
    return pSelected;
}

void COleDocument::Serialize(CArchive& ar)
{
    CDocument::Serialize(ar);
    for (POSITION pos = GetStartPosition(); pos != nullptr;)
        GetNextItem(pos)->Serialize(ar);
}

// COleServerDoc

COleServerItem* COleServerDoc::GetEmbeddedItem()
{
    if (m_pEmbeddedItem == nullptr)
    {
        m_pEmbeddedItem = OnGetEmbeddedItem();
        AddItem(m_pEmbeddedItem);
    }
    return m_pEmbeddedItem;
}

void COleServerDoc::RemoveItem(CDocItem* pItem)
{
    if (pItem != nullptr && pItem == m_pEmbeddedItem)
        m_pEmbeddedItem = nullptr;
    COleLinkingDoc::RemoveItem(pItem);
}

void COleServerDoc::OnResizeBorder(LPCRECT lpRectBorder, LPOLEINPLACEUIWINDOW, BOOL)
{
    // No border space is negotiated with a container; a plain request lays the in-place frame out again.
    if (lpRectBorder == nullptr && m_pInPlaceFrame != nullptr)
        m_pInPlaceFrame->RecalcLayout();
}

// COleServerItem

COleServerItem::COleServerItem(COleServerDoc* pServerDoc, BOOL bAutoDelete) : m_bAutoDelete(bAutoDelete)
{
    if (pServerDoc != nullptr)
        pServerDoc->AddItem(this);
}

// COleClientItem

COleClientItem::COleClientItem(COleDocument* pContainerDoc)
{
    if (pContainerDoc != nullptr)
        pContainerDoc->AddItem(this);
}

COleClientItem::~COleClientItem()
{
    Release();
}

void COleClientItem::Close(OLECLOSE dwCloseOption)
{
    if (m_lpObject != nullptr)
        m_lpObject->Close(dwCloseOption);
    if (m_nItemState > loadedState)
        m_nItemState = loadedState;
    m_pView = nullptr;
}

void COleClientItem::Release(OLECLOSE dwCloseOption)
{
    if (m_lpObject != nullptr)
    {
        m_lpObject->Close(dwCloseOption);
        m_lpObject->Release();
        m_lpObject = nullptr;
    }
    m_nItemState = emptyState;
    m_pView = nullptr;
}

void COleClientItem::Delete(BOOL bAutoDelete)
{
    Release();
    if (bAutoDelete)
        delete this;
}

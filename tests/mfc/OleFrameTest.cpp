#include "mfc/mfc.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// An item that is not an OLE object: counts its destruction, keeps a value it serializes and may be blank.
class CTestDocItem : public CDocItem
{
public:
    explicit CTestDocItem(int* pnDestroyed = nullptr, int nValue = 0) : m_pnDestroyed(pnDestroyed), m_nValue(nValue) {}
    ~CTestDocItem() override
    {
        if (m_pnDestroyed != nullptr)
            ++*m_pnDestroyed;
    }
    BOOL IsBlank() const override { return m_bBlank; }
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar << m_nValue;
        else
            ar >> m_nValue;
    }

    int* m_pnDestroyed;
    int m_nValue;
    BOOL m_bBlank = FALSE;
};

// A client item whose state a test sets, as activation would.
class CTestClientItem : public COleClientItem
{
public:
    explicit CTestClientItem(COleDocument* pDoc) : COleClientItem(pDoc) {}
    void SetState(UINT nState, CView* pView = nullptr)
    {
        m_nItemState = nState;
        m_pView = pView;
    }
};

class CTestServerDoc : public COleServerDoc
{
public:
    int m_nEmbeddedItemsMade = 0;
    BOOL m_bAutoDeleteItems = TRUE;

protected:
    COleServerItem* OnGetEmbeddedItem() override
    {
        ++m_nEmbeddedItemsMade;
        return new COleServerItem(this, m_bAutoDeleteItems);
    }
};

// Stands for a bar: takes m_nHeight pixels at the top of its frame in the layout.
class CTopStripWnd : public CWnd
{
public:
    int m_nHeight = 20;

protected:
    afx_msg LRESULT OnSizeParent(WPARAM, LPARAM lParam)
    {
        auto* pLayout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
        CRect rect(pLayout->rect.left, pLayout->rect.top, pLayout->rect.right, pLayout->rect.top + m_nHeight);
        pLayout->rect.top += m_nHeight;
        if (pLayout->hDWP != nullptr)
            AfxRepositionWindow(pLayout, m_hWnd, &rect);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTopStripWnd, CWnd)
    ON_MESSAGE(WM_SIZEPARENT, OnSizeParent)
END_MESSAGE_MAP()

constexpr UINT kStripId = 0xE801;

// A container window with an in-place frame inside it; the frame has a pane and, optionally, a strip.
class OleFrameWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_wndHost.CreateEx(0, AfxRegisterWndClass(0), _T("Container"), WS_POPUP | WS_VISIBLE, 0, 0, 600,
            400, nullptr, nullptr));
        m_pFrame = static_cast<COleIPFrameWnd*>(RUNTIME_CLASS(COleIPFrameWnd)->CreateObject());
        ASSERT_NE(m_pFrame, nullptr);
        ASSERT_TRUE(m_pFrame->Create(nullptr, _T("InPlace"), WS_CHILD | WS_VISIBLE | WS_BORDER | WS_CLIPSIBLINGS,
            CRect(0, 0, 100, 100), &m_wndHost));
        m_hWndFrame = m_pFrame->m_hWnd;
        ASSERT_TRUE(m_wndPane.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 10, 10),
            m_pFrame, AFX_IDW_PANE_FIRST));
    }
    void TearDown() override
    {
        if (::IsWindow(m_hWndFrame))
            ::DestroyWindow(m_hWndFrame);  // the frame deletes itself
        m_wndHost.DestroyWindow();
    }

    // The pane's client area in the container's client coordinates.
    CRect PaneClientInHost()
    {
        CRect rect;
        m_wndPane.GetClientRect(&rect);
        m_wndPane.MapWindowPoints(&m_wndHost, &rect);
        return rect;
    }

    CWnd m_wndHost;
    COleIPFrameWnd* m_pFrame = nullptr;
    HWND m_hWndFrame = nullptr;
    CWnd m_wndPane;
};
}  // namespace

TEST(OleFrameClassTest, RunTimeClassesFollowTheDerivation)
{
    struct Case
    {
        CRuntimeClass* pClass;
        CRuntimeClass* pBase;
        bool bKindOf;
    };
    const Case cases[] = {
        {RUNTIME_CLASS(COleIPFrameWnd), RUNTIME_CLASS(CFrameWnd), true},
        {RUNTIME_CLASS(COleIPFrameWnd), RUNTIME_CLASS(CWnd), true},
        {RUNTIME_CLASS(COleIPFrameWnd), RUNTIME_CLASS(COleDocIPFrameWnd), false},
        {RUNTIME_CLASS(COleDocIPFrameWnd), RUNTIME_CLASS(COleIPFrameWnd), true},
        {RUNTIME_CLASS(COleDocIPFrameWnd), RUNTIME_CLASS(CFrameWnd), true},
        {RUNTIME_CLASS(COleServerDoc), RUNTIME_CLASS(COleLinkingDoc), true},
        {RUNTIME_CLASS(COleServerDoc), RUNTIME_CLASS(COleDocument), true},
        {RUNTIME_CLASS(COleServerDoc), RUNTIME_CLASS(CDocument), true},
        {RUNTIME_CLASS(COleDocument), RUNTIME_CLASS(COleServerDoc), false},
        {RUNTIME_CLASS(COleClientItem), RUNTIME_CLASS(CDocItem), true},
        {RUNTIME_CLASS(COleClientItem), RUNTIME_CLASS(CCmdTarget), true},
        {RUNTIME_CLASS(COleClientItem), RUNTIME_CLASS(CDocument), false},
        {RUNTIME_CLASS(COleServerItem), RUNTIME_CLASS(CDocItem), true},
        {RUNTIME_CLASS(COleServerItem), RUNTIME_CLASS(COleClientItem), false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.pClass->IsDerivedFrom(c.pBase) != FALSE, c.bKindOf)
            << c.pClass->m_lpszClassName << " / " << c.pBase->m_lpszClassName;
    }
}

TEST(OleFrameClassTest, ObjectsAnswerTheirClasses)
{
    std::unique_ptr<CObject> pDocFrame(RUNTIME_CLASS(COleDocIPFrameWnd)->CreateObject());
    ASSERT_NE(pDocFrame, nullptr);
    EXPECT_TRUE(pDocFrame->IsKindOf(RUNTIME_CLASS(COleIPFrameWnd)));
    EXPECT_TRUE(pDocFrame->IsKindOf(RUNTIME_CLASS(CFrameWnd)));

    CTestServerDoc serverDoc;
    EXPECT_TRUE(serverDoc.IsKindOf(RUNTIME_CLASS(COleLinkingDoc)));
    EXPECT_TRUE(serverDoc.IsKindOf(RUNTIME_CLASS(CDocument)));

    COleDocument doc;
    CTestClientItem* pItem = new CTestClientItem(&doc);
    EXPECT_TRUE(pItem->IsKindOf(RUNTIME_CLASS(COleClientItem)));
    EXPECT_TRUE(pItem->IsKindOf(RUNTIME_CLASS(CDocItem)));
    EXPECT_FALSE(pItem->IsKindOf(RUNTIME_CLASS(COleServerItem)));

    // The container wrapper has no class of its own.
    COleIPFrameWnd* pFrame = static_cast<COleIPFrameWnd*>(pDocFrame.get());
    COleCntrFrameWnd wrapper(pFrame);
    EXPECT_EQ(wrapper.GetRuntimeClass(), RUNTIME_CLASS(CFrameWnd));
    EXPECT_EQ(wrapper.m_pInPlaceFrame, pFrame);
}

TEST(OleFrameDocumentTest, ItemsJoinAndLeaveTheList)
{
    int nDestroyed = 0;
    COleDocument doc;
    EXPECT_EQ(doc.GetStartPosition(), nullptr);

    COleClientItem* pClient = new COleClientItem(&doc);
    CTestDocItem* pOther = new CTestDocItem(&nDestroyed);
    doc.AddItem(pOther);
    EXPECT_EQ(pClient->GetDocument(), &doc);
    EXPECT_EQ(pOther->GetDocument(), &doc);

    POSITION pos = doc.GetStartPosition();
    EXPECT_EQ(doc.GetNextItem(pos), pClient);
    EXPECT_EQ(doc.GetNextItem(pos), pOther);
    EXPECT_EQ(pos, nullptr);

    // The client-item walk skips the other item.
    pos = doc.GetStartPosition();
    EXPECT_EQ(doc.GetNextClientItem(pos), pClient);
    EXPECT_EQ(doc.GetNextClientItem(pos), nullptr);

    // Adding an item twice keeps one entry.
    doc.AddItem(pOther);
    doc.RemoveItem(pClient);
    EXPECT_EQ(pClient->GetDocument(), nullptr);
    pos = doc.GetStartPosition();
    EXPECT_EQ(doc.GetNextItem(pos), pOther);
    EXPECT_EQ(pos, nullptr);
    pos = doc.GetStartPosition();
    EXPECT_EQ(doc.GetNextClientItem(pos), nullptr);

    // An item deleted on its own leaves the list.
    delete pOther;
    EXPECT_EQ(nDestroyed, 1);
    EXPECT_EQ(doc.GetStartPosition(), nullptr);
    delete pClient;
}

TEST(OleFrameDocumentTest, ItemsMoveBetweenDocumentsAndGoWithTheirDocument)
{
    int nDestroyed = 0;
    COleDocument docTarget;
    {
        COleDocument docSource;
        CTestDocItem* pMoved = new CTestDocItem(&nDestroyed);
        docSource.AddItem(pMoved);
        docSource.AddItem(new CTestDocItem(&nDestroyed));
        docTarget.AddItem(pMoved);
        EXPECT_EQ(pMoved->GetDocument(), &docTarget);
        POSITION pos = docSource.GetStartPosition();
        EXPECT_NE(docSource.GetNextItem(pos), pMoved);
        EXPECT_EQ(pos, nullptr);
    }
    EXPECT_EQ(nDestroyed, 1);
    POSITION pos = docTarget.GetStartPosition();
    EXPECT_NE(docTarget.GetNextItem(pos), nullptr);
    EXPECT_EQ(pos, nullptr);
}

TEST(OleFrameDocumentTest, BlankItemsAreFound)
{
    COleDocument doc;
    EXPECT_FALSE(doc.HasBlankItems());
    CTestDocItem* pItem = new CTestDocItem;
    doc.AddItem(pItem);
    new COleClientItem(&doc);
    EXPECT_FALSE(doc.HasBlankItems());
    pItem->m_bBlank = TRUE;
    EXPECT_TRUE(doc.HasBlankItems());
}

TEST(OleFrameDocumentTest, ItemsSerializeInListOrder)
{
    CMemFile file;
    {
        COleDocument doc;
        doc.AddItem(new CTestDocItem(nullptr, 7));
        doc.AddItem(new CTestDocItem(nullptr, -3));
        CArchive ar(&file, CArchive::store);
        doc.Serialize(ar);
        ar.Close();
    }
    file.SeekToBegin();
    COleDocument doc;
    CTestDocItem* pFirst = new CTestDocItem;
    CTestDocItem* pSecond = new CTestDocItem;
    doc.AddItem(pFirst);
    doc.AddItem(pSecond);
    CArchive ar(&file, CArchive::load);
    doc.Serialize(ar);
    ar.Close();
    EXPECT_EQ(pFirst->m_nValue, 7);
    EXPECT_EQ(pSecond->m_nValue, -3);
}

TEST(OleFrameDocumentTest, ClientItemStatesAndDeletion)
{
    COleDocument doc;
    CTestClientItem* pItem = new CTestClientItem(&doc);
    EXPECT_EQ(pItem->GetItemState(), static_cast<UINT>(COleClientItem::emptyState));
    EXPECT_EQ(pItem->m_lpObject, nullptr);
    EXPECT_FALSE(pItem->IsInPlaceActive());
    EXPECT_EQ(pItem->GetActiveView(), nullptr);

    struct Case
    {
        COleClientItem::ItemState state;
        BOOL bInPlace;
        BOOL bOpen;
        COleClientItem::ItemState stateAfterClose;
    };
    const Case cases[] = {
        {COleClientItem::emptyState, FALSE, FALSE, COleClientItem::emptyState},
        {COleClientItem::loadedState, FALSE, FALSE, COleClientItem::loadedState},
        {COleClientItem::openState, FALSE, TRUE, COleClientItem::loadedState},
        {COleClientItem::activeState, TRUE, FALSE, COleClientItem::loadedState},
        {COleClientItem::activeUIState, TRUE, FALSE, COleClientItem::loadedState},
    };
    for (const Case& c : cases)
    {
        pItem->SetState(c.state);
        EXPECT_EQ(pItem->IsInPlaceActive(), c.bInPlace) << c.state;
        EXPECT_EQ(pItem->IsOpen(), c.bOpen) << c.state;
        pItem->Close();
        EXPECT_EQ(pItem->GetItemState(), static_cast<UINT>(c.stateAfterClose)) << c.state;
    }

    pItem->SetState(COleClientItem::loadedState);
    pItem->Release();
    EXPECT_EQ(pItem->GetItemState(), static_cast<UINT>(COleClientItem::emptyState));

    // Delete without bAutoDelete keeps the item in its document; with it the item goes.
    pItem->Delete(FALSE);
    EXPECT_EQ(pItem->GetDocument(), &doc);
    pItem->Delete();
    EXPECT_EQ(doc.GetStartPosition(), nullptr);
}

TEST(OleFrameDocumentTest, NoItemIsInPlaceActiveWithoutActivation)
{
    COleDocument doc;
    new COleClientItem(&doc);
    new COleClientItem(&doc);
    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), _T("View"), WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    EXPECT_EQ(doc.GetInPlaceActiveItem(&wnd), nullptr);
    EXPECT_EQ(doc.GetInPlaceActiveItem(nullptr), nullptr);
    wnd.DestroyWindow();
}

TEST(OleFrameDocumentTest, ServerDocumentMakesItsEmbeddedItemOnce)
{
    CTestServerDoc doc;
    EXPECT_FALSE(doc.IsEmbedded());
    EXPECT_FALSE(doc.IsInPlaceActive());
    doc.m_bEmbedded = TRUE;
    EXPECT_TRUE(doc.IsEmbedded());

    COleServerItem* pItem = doc.GetEmbeddedItem();
    ASSERT_NE(pItem, nullptr);
    EXPECT_EQ(doc.GetEmbeddedItem(), pItem);
    EXPECT_EQ(doc.m_nEmbeddedItemsMade, 1);
    EXPECT_EQ(pItem->GetDocument(), &doc);
    POSITION pos = doc.GetStartPosition();
    EXPECT_EQ(doc.GetNextServerItem(pos), pItem);

    // Once the item is gone, the next request makes another.
    delete pItem;
    EXPECT_NE(doc.GetEmbeddedItem(), nullptr);
    EXPECT_EQ(doc.m_nEmbeddedItemsMade, 2);
}

TEST(OleFrameDocumentTest, ServerItemWithoutAutoDeleteOutlivesItsDocument)
{
    COleServerItem* pKept = nullptr;
    {
        CTestServerDoc doc;
        doc.m_bAutoDeleteItems = FALSE;
        pKept = doc.GetEmbeddedItem();
    }
    ASSERT_NE(pKept, nullptr);
    EXPECT_EQ(pKept->GetDocument(), nullptr);
    delete pKept;
}

TEST_F(OleFrameWindowTest, RepositionFramePutsThePaneOnTheItem)
{
    struct Case
    {
        CRect rectPos;
        CRect rectClip;
    };
    const Case cases[] = {
        {CRect(50, 40, 250, 190), CRect(0, 0, 600, 400)},
        {CRect(10, 20, 110, 80), CRect(0, 0, 600, 400)},
        {CRect(100, 100, 300, 250), CRect(120, 110, 260, 200)},
    };
    for (const Case& c : cases)
    {
        m_pFrame->RepositionFrame(&c.rectPos, &c.rectClip);
        EXPECT_EQ(m_pFrame->m_rectPos, c.rectPos);
        EXPECT_EQ(m_pFrame->m_rectClip, c.rectClip);
        EXPECT_EQ(PaneClientInHost(), c.rectPos);

        // Only the part inside the clip rectangle shows.
        CRect rectWindow;
        m_pFrame->GetWindowRect(&rectWindow);
        m_wndHost.ScreenToClient(&rectWindow);
        HRGN hRgn = ::CreateRectRgn(0, 0, 0, 0);
        const int nRegion = m_pFrame->GetWindowRgn(hRgn);
        CRect rectExpected;
        rectExpected.IntersectRect(&rectWindow, &c.rectClip);
        if (rectExpected == rectWindow)
            EXPECT_EQ(nRegion, ERROR);  // no region: the whole window shows
        else
        {
            CRect rectRegion;
            ::GetRgnBox(hRgn, &rectRegion);
            rectRegion.OffsetRect(rectWindow.left, rectWindow.top);
            EXPECT_EQ(rectRegion, rectExpected);
        }
        ::DeleteObject(hRgn);
    }
}

TEST_F(OleFrameWindowTest, BarsMoveTheFrameNotThePane)
{
    CTopStripWnd strip;
    ASSERT_TRUE(strip.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), m_pFrame, kStripId));
    const CRect rectPos(60, 80, 260, 230);
    const CRect rectClip(0, 0, 600, 400);
    m_pFrame->RepositionFrame(&rectPos, &rectClip);
    EXPECT_EQ(PaneClientInHost(), rectPos);
    CRect rectStrip;
    strip.GetWindowRect(&rectStrip);
    m_wndHost.ScreenToClient(&rectStrip);
    EXPECT_EQ(rectStrip.bottom, rectPos.top);
    EXPECT_EQ(rectStrip.Height(), 20);

    // A bar that grows pushes the frame out; the pane stays where the item is.
    strip.m_nHeight = 35;
    m_pFrame->RecalcLayout();
    EXPECT_EQ(PaneClientInHost(), rectPos);
    strip.GetWindowRect(&rectStrip);
    m_wndHost.ScreenToClient(&rectStrip);
    EXPECT_EQ(rectStrip.Height(), 35);
    EXPECT_EQ(rectStrip.bottom, rectPos.top);
    EXPECT_FALSE(m_pFrame->m_bInsideRecalc);
    strip.DestroyWindow();
}

TEST_F(OleFrameWindowTest, ContainerWrappersDelegateAndLetGoOfTheContainerWindow)
{
    CWnd wndContainer;
    ASSERT_TRUE(wndContainer.CreateEx(0, AfxRegisterWndClass(0), _T("ContainerFrame"), WS_POPUP, 0, 0, 300, 200,
        nullptr, nullptr));
    const HWND hWndContainer = wndContainer.Detach();

    // As activation would: the container's window is wrapped for the in-place frame.
    auto* pWrapper = new COleCntrFrameWnd(m_pFrame);
    ASSERT_TRUE(pWrapper->Attach(hWndContainer));
    m_pFrame->m_pMainFrame = pWrapper;
    EXPECT_TRUE(m_pFrame->OnCreateControlBars(pWrapper, nullptr));

    // The wrapper's layout is the in-place frame's.
    CTopStripWnd strip;
    ASSERT_TRUE(strip.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), m_pFrame, kStripId));
    const CRect rectPos(30, 30, 130, 100);
    const CRect rectClip(0, 0, 600, 400);
    m_pFrame->RepositionFrame(&rectPos, &rectClip);
    strip.m_nHeight = 35;
    pWrapper->RecalcLayout();
    CRect rectStrip;
    strip.GetClientRect(&rectStrip);
    EXPECT_EQ(rectStrip.Height(), 35);
    EXPECT_EQ(PaneClientInHost(), rectPos);

    // The idle update passes through the in-place frame to the wrapper.
    m_pFrame->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);

    // The in-place frame goes; the container's window stays, no longer wrapped.
    m_pFrame->DestroyWindow();
    EXPECT_TRUE(::IsWindow(hWndContainer));
    EXPECT_EQ(CWnd::FromHandlePermanent(hWndContainer), nullptr);
    ::DestroyWindow(hWndContainer);
}

TEST_F(OleFrameWindowTest, ServerDocumentRelaysOutItsInPlaceFrame)
{
    CTopStripWnd strip;
    ASSERT_TRUE(strip.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), m_pFrame, kStripId));
    const CRect rectPos(40, 50, 240, 150);
    const CRect rectClip(0, 0, 600, 400);
    m_pFrame->RepositionFrame(&rectPos, &rectClip);
    strip.m_nHeight = 5;

    CTestServerDoc doc;
    doc.m_pInPlaceFrame = m_pFrame;
    EXPECT_TRUE(doc.IsInPlaceActive());
    CRect rectStrip;
    const CRect rectBorder(0, 0, 0, 0);
    doc.OnResizeBorder(&rectBorder, nullptr, TRUE);  // a border given by a container is not negotiated
    strip.GetClientRect(&rectStrip);
    EXPECT_EQ(rectStrip.Height(), 20);
    doc.OnResizeBorder(nullptr, nullptr, TRUE);
    strip.GetClientRect(&rectStrip);
    EXPECT_EQ(rectStrip.Height(), 5);
    EXPECT_EQ(PaneClientInHost(), rectPos);
    doc.m_pInPlaceFrame = nullptr;
}

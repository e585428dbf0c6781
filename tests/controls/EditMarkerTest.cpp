// Markers and outline nodes of the syntax edit control: copies, stored form, how they follow edits of the text,
// and the outline tree operations.
#include "mfc/mfc.h"

#include <gtest/gtest.h>

#include "controls/extended/EditMarker.h"
#include "controls/extended/OutlineNode.h"
#include "tests/TestSupport.h"

#include <functional>

namespace
{
// Stores an object through an archive on a real file and loads it back as a new object.
CObject* RoundTrip(const CObject* pObject)
{
    CTestFolder folder(_T("em"));
    const CString strPath = folder.File(_T("marker.bin"));
    {
        CFile file(strPath, CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&file, CArchive::store);
        ar << pObject;
        ar.Close();
    }
    CFile file(strPath, CFile::modeRead);
    CArchive ar(&file, CArchive::load);
    CObject* pLoaded = nullptr;
    ar >> pLoaded;
    return pLoaded;
}

// Loads an object from bytes written by hand.
CObject* LoadBytes(const Bytes& bytes)
{
    CTestFolder folder(_T("em"));
    const CString strPath = folder.File(_T("old.bin"));
    EXPECT_TRUE(WriteFileBytes(strPath, bytes));
    CFile file(strPath, CFile::modeRead);
    CArchive ar(&file, CArchive::load);
    CObject* pLoaded = nullptr;
    ar >> pLoaded;
    return pLoaded;
}

// The bytes of a new-class record as an archive writes it: tag, schema, name length, name.
void AppendClassRecord(Bytes& bytes, const char* pszName, WORD wSchema)
{
    const WORD wNewClassTag = 0xFFFF;
    const WORD wLength = static_cast<WORD>(strlen(pszName));
    for (WORD w : {wNewClassTag, wSchema, wLength})
    {
        bytes.push_back(LOBYTE(w));
        bytes.push_back(HIBYTE(w));
    }
    bytes.insert(bytes.end(), pszName, pszName + wLength);
}

void AppendLong(Bytes& bytes, LONG n)
{
    for (int i = 0; i < 4; i++)
        bytes.push_back(static_cast<BYTE>((static_cast<DWORD>(n) >> (8 * i)) & 0xFF));
}

// A block over a range, with a heading of the given length in front of it.
class Block : public CKVXPOutlineBaseNode
{
public:
    Block(int nStart, int nEnd, int nHeader = 0)
    {
        m_rangeStart = nStart;
        m_rangeEnd = nEnd;
        m_headerLength = nHeader;
    }
};

CKVXPOutlineNode* ChildAt(const CKVXPOutlineNode& parent, int nIndex)
{
    const POSITION pos = parent.m_childNodes.FindIndex(nIndex);
    return pos != nullptr ? static_cast<CKVXPOutlineNode*>(parent.m_childNodes.GetAt(pos)) : nullptr;
}

// Counts the copies of data values, which the default marker does not make.
class CDataCopyingMarker : public CKVXPEditMarker
{
public:
    void CopyData(DWORD dwData) override { m_userData = dwData; }
};
} // namespace

TEST(EditMarkerTest, CopyKeepsTheOwnDataValueUnlessCopyDataTakesIt)
{
    CKVXPEditMarker source;
    source.m_lineIndex = 7;
    source.m_markerKind = 2;
    source.m_nodeValue = 11;
    source.m_userData = 99;

    CKVXPEditMarker plain;
    plain.CopyFrom(source);
    EXPECT_EQ(7, plain.m_lineIndex);
    EXPECT_EQ(2u, plain.m_markerKind);
    EXPECT_EQ(11, plain.m_nodeValue);
    EXPECT_EQ(0u, plain.m_userData);

    CDataCopyingMarker copying;
    copying.Assign(source);
    EXPECT_EQ(99u, copying.m_userData);
}

TEST(EditMarkerTest, CloneOfADerivedMarkerCopiesItsOwnFields)
{
    CKVXPLineColorMarker source;
    source.m_lineIndex = 3;
    source.m_foreColor = RGB(1, 2, 3);
    source.m_backColor = RGB(4, 5, 6);
    source.m_lineCount = 2;
    source.m_spareValue1 = 8;
    std::unique_ptr<CKVXPEditMarker> pClone(source.Clone());
    auto* pLine = DYNAMIC_DOWNCAST(CKVXPLineColorMarker, pClone.get());
    ASSERT_NE(nullptr, pLine);
    EXPECT_EQ(3, pLine->m_lineIndex);
    EXPECT_EQ(RGB(1, 2, 3), pLine->m_foreColor);
    EXPECT_EQ(RGB(4, 5, 6), pLine->m_backColor);
    EXPECT_EQ(2, pLine->m_lineCount);
    EXPECT_EQ(8, pLine->m_spareValue1);
    EXPECT_EQ(CKVXPLineColorMarker::s_kindLineColor, pLine->m_markerKind);
}

TEST(EditMarkerTest, StoredLineColorAndHiliteMarkersKeepEveryField)
{
    CKVXPLineColorMarker line;
    line.m_lineIndex = 4;
    line.m_nodeValue = 5;
    line.m_userData = 6;
    line.m_foreColor = RGB(10, 20, 30);
    line.m_backColor = RGB(40, 50, 60);
    line.m_lineCount = 3;
    std::unique_ptr<CObject> pLoadedLine(RoundTrip(&line));
    auto* pLine = DYNAMIC_DOWNCAST(CKVXPLineColorMarker, pLoadedLine.get());
    ASSERT_NE(nullptr, pLine);
    EXPECT_EQ(4, pLine->m_lineIndex);
    EXPECT_EQ(5, pLine->m_nodeValue);
    EXPECT_EQ(6u, pLine->m_userData);
    EXPECT_EQ(RGB(10, 20, 30), pLine->m_foreColor);
    EXPECT_EQ(RGB(40, 50, 60), pLine->m_backColor);
    EXPECT_EQ(3, pLine->m_lineCount);

    CKVXPHiliteMarker hilite;
    hilite.m_rangeStart = 12;
    hilite.m_rangeEnd = 20;
    hilite.m_foreColor = RGB(255, 0, 0);
    hilite.m_backColor = RGB(0, 0, 255);
    std::unique_ptr<CObject> pLoadedHilite(RoundTrip(&hilite));
    auto* pHilite = DYNAMIC_DOWNCAST(CKVXPHiliteMarker, pLoadedHilite.get());
    ASSERT_NE(nullptr, pHilite);
    EXPECT_EQ(12, pHilite->m_rangeStart);
    EXPECT_EQ(20, pHilite->m_rangeEnd);
    EXPECT_EQ(static_cast<int>(RGB(255, 0, 0)), pHilite->m_foreColor);
    EXPECT_EQ(static_cast<int>(RGB(0, 0, 255)), pHilite->m_backColor);
}

TEST(EditMarkerTest, FirstSchemaArchivesLoadWithDefaultColours)
{
    Bytes bytes;
    AppendClassRecord(bytes, "CKVXPLineColorMarker", 1);
    for (LONG n : {2L, 4L, 0L, 77L})
        AppendLong(bytes, n);
    std::unique_ptr<CObject> pLoaded(LoadBytes(bytes));
    auto* pLine = DYNAMIC_DOWNCAST(CKVXPLineColorMarker, pLoaded.get());
    ASSERT_NE(nullptr, pLine);
    EXPECT_EQ(2, pLine->m_lineIndex);
    EXPECT_EQ(77u, pLine->m_userData);
    EXPECT_EQ(static_cast<COLORREF>(-1), pLine->m_foreColor);
    EXPECT_EQ(static_cast<COLORREF>(-1), pLine->m_backColor);
    EXPECT_EQ(0, pLine->m_lineCount);

    Bytes hiliteBytes;
    AppendClassRecord(hiliteBytes, "CKVXPHiliteMarker", 1);
    for (LONG n : {1L, 8L, 0L, 0L, 5L, 9L})
        AppendLong(hiliteBytes, n);
    std::unique_ptr<CObject> pLoadedHilite(LoadBytes(hiliteBytes));
    auto* pHilite = DYNAMIC_DOWNCAST(CKVXPHiliteMarker, pLoadedHilite.get());
    ASSERT_NE(nullptr, pHilite);
    EXPECT_EQ(5, pHilite->m_rangeStart);
    EXPECT_EQ(9, pHilite->m_rangeEnd);
    EXPECT_EQ(-1, pHilite->m_foreColor);
}

TEST(EditMarkerTest, LineColorMarkerFollowsDeletedAndInsertedLines)
{
    struct Case
    {
        const char* pszName;
        int nFirst;
        int nLast;
        int nExpectedLine;
        int nExpectedCount;
    };
    // The marker covers lines 10 to 14.
    const Case cases[] = {
        {"wholly before", 2, 4, 7, 4},
        {"after", 20, 22, 10, 4},
        {"tail", 12, 16, 10, 1},
        {"middle", 11, 12, 10, 2},
        {"head", 8, 11, 8, 2},
        {"inside", 10, 14, 10, 4},
    };
    for (const Case& c : cases)
    {
        CKVXPLineColorMarker marker;
        marker.m_lineIndex = 10;
        marker.m_lineCount = 4;
        marker.OnLinesDeleted(c.nFirst, c.nLast);
        EXPECT_EQ(c.nExpectedLine, marker.m_lineIndex) << c.pszName;
        EXPECT_EQ(c.nExpectedCount, marker.m_lineCount) << c.pszName;
    }
    CKVXPLineColorMarker marker;
    marker.m_lineIndex = 10;
    marker.m_lineCount = 4;
    marker.OnLinesInserted(3, 2);
    EXPECT_EQ(12, marker.m_lineIndex);
    marker.OnLinesInserted(14, 1);
    EXPECT_EQ(5, marker.m_lineCount);
}

TEST(EditMarkerTest, HiliteMarkerRangeTestsAndFollowsEdits)
{
    CKVXPHiliteMarker marker;
    marker.m_rangeStart = 10;
    marker.m_rangeEnd = 20;
    EXPECT_EQ(1, marker.IsInOffsetRange(5, 25));
    EXPECT_EQ(2, marker.IsInOffsetRange(15, 25));
    EXPECT_EQ(0, marker.IsInOffsetRange(20, 30));

    marker.OnTextDeleted(2, 5);
    EXPECT_EQ(7, marker.m_rangeStart);
    EXPECT_EQ(17, marker.m_rangeEnd);
    marker.OnTextDeleted(10, 12);
    EXPECT_EQ(7, marker.m_rangeStart);
    EXPECT_EQ(15, marker.m_rangeEnd);
    marker.OnTextInserted(0, 3);
    EXPECT_EQ(10, marker.m_rangeStart);
    EXPECT_EQ(18, marker.m_rangeEnd);
    marker.OnTextInserted(12, 2);
    EXPECT_EQ(10, marker.m_rangeStart);
    EXPECT_EQ(20, marker.m_rangeEnd);

    CKVXPHiliteMarker empty;
    empty.m_rangeStart = empty.m_rangeEnd = 4;
    EXPECT_EQ(1, empty.IsInOffsetRange(4, 4));
    EXPECT_EQ(0, empty.IsInOffsetRange(5, 9));
}

TEST(OutlineNodeTest, DeletionsMoveShortenOrLeaveABlock)
{
    struct Case
    {
        const char* pszName;
        int nStart;
        int nEnd;
        int nExpectedStart;
        int nExpectedEnd;
        int nExpectedHeader;
    };
    // The block covers 20 to 40 with a heading of 5 characters (15 to 19).
    const Case cases[] = {
        {"whole block", 20, 41, 20, 40, 5},
        {"in front", 2, 6, 16, 36, 5},
        {"into the heading", 10, 17, 13, 33, 3},
        {"heading tail", 16, 18, 18, 38, 3},
        {"over the heading", 12, 19, 13, 33, 1},
        {"after", 45, 50, 20, 40, 5},
        {"tail", 30, 45, 20, 29, 5},
        {"inside", 25, 30, 20, 35, 5},
        {"over the start", 18, 25, 18, 33, 5},
    };
    for (const Case& c : cases)
    {
        Block node(20, 40, 5);
        node.OnTextDeleted(c.nStart, c.nEnd);
        EXPECT_EQ(c.nExpectedStart, node.m_rangeStart) << c.pszName;
        EXPECT_EQ(c.nExpectedEnd, node.m_rangeEnd) << c.pszName;
        EXPECT_EQ(c.nExpectedHeader, node.m_headerLength) << c.pszName;
    }
}

TEST(OutlineNodeTest, InsertionsMoveOrGrowABlock)
{
    Block node(20, 40, 5);
    node.OnTextInserted(30, 4);
    EXPECT_EQ(20, node.m_rangeStart);
    EXPECT_EQ(44, node.m_rangeEnd);
    node.OnTextInserted(17, 2);
    EXPECT_EQ(22, node.m_rangeStart);
    EXPECT_EQ(7, node.m_headerLength);
    node.OnTextInserted(0, 1);
    EXPECT_EQ(23, node.m_rangeStart);
    EXPECT_EQ(7, node.m_headerLength);

    CKVXPOutlineBaseNode unset;
    unset.OnTextInserted(0, 5);
    EXPECT_EQ(-1, unset.m_rangeStart);
}

TEST(OutlineNodeTest, StoredTreeKeepsItsNodesAndParents)
{
    CKVXPOutlineNode root;
    CKVXPOutlineChanges changes;
    Block outer(0, 50, 2);
    outer.m_replacementText = L"{...}";
    outer.m_isCollapsed = TRUE;
    root.AddChild(outer, changes)->m_userData = 5;
    root.AddChild(Block(10, 20), changes);
    std::unique_ptr<CObject> pLoaded(RoundTrip(&root));
    auto* pRoot = DYNAMIC_DOWNCAST(CKVXPOutlineNode, pLoaded.get());
    ASSERT_NE(nullptr, pRoot);
    ASSERT_EQ(1, pRoot->m_childNodes.GetCount());
    CKVXPOutlineNode* pOuter = ChildAt(*pRoot, 0);
    EXPECT_EQ(pRoot, pOuter->m_parentNode);
    EXPECT_EQ(L"{...}", pOuter->m_replacementText);
    EXPECT_TRUE(pOuter->m_isCollapsed);
    EXPECT_EQ(2, pOuter->m_headerLength);
    EXPECT_EQ(5u, pOuter->m_userData);
    EXPECT_TRUE(pOuter->m_boxRect.IsRectEmpty());
    ASSERT_EQ(1, pOuter->m_childNodes.GetCount());
    EXPECT_EQ(pOuter, ChildAt(*pOuter, 0)->m_parentNode);
    EXPECT_EQ(10, ChildAt(*pOuter, 0)->m_rangeStart);
}

TEST(OutlineNodeTest, AddingKeepsTheTreeOrderedAndNested)
{
    CKVXPOutlineNode root;
    CKVXPOutlineChanges changes;
    changes.m_bDeleteRemoved = TRUE;
    root.AddChild(Block(30, 40), changes);
    root.AddChild(Block(10, 15), changes);
    root.AddChild(Block(20, 25), changes);
    ASSERT_EQ(3, root.m_childNodes.GetCount());
    EXPECT_EQ(10, ChildAt(root, 0)->m_rangeStart);
    EXPECT_EQ(20, ChildAt(root, 1)->m_rangeStart);
    EXPECT_EQ(30, ChildAt(root, 2)->m_rangeStart);

    // A block enclosing two siblings takes them as its children.
    CKVXPOutlineNode* pEnclosing = root.AddChild(Block(5, 27), changes);
    ASSERT_EQ(2, root.m_childNodes.GetCount());
    EXPECT_EQ(pEnclosing, ChildAt(root, 0));
    ASSERT_EQ(2, pEnclosing->m_childNodes.GetCount());
    EXPECT_EQ(pEnclosing, ChildAt(*pEnclosing, 0)->m_parentNode);

    // A block inside a child goes below that child.
    CKVXPOutlineNode* pInner = root.AddChild(Block(32, 35), changes);
    EXPECT_EQ(ChildAt(root, 1), pInner->m_parentNode);
}

TEST(OutlineNodeTest, AddingAnOverlappingBlockDissolvesTheSibling)
{
    CKVXPOutlineNode root;
    CKVXPOutlineChanges changes;
    changes.m_bDeleteRemoved = TRUE;
    CKVXPOutlineNode* pSibling = root.AddChild(Block(10, 30), changes);
    pSibling->AddChild(Block(12, 14), changes);
    root.AddChild(Block(20, 40), changes);
    // The sibling is gone; its child moved up and the new block stands beside it.
    ASSERT_EQ(2, root.m_childNodes.GetCount());
    EXPECT_EQ(12, ChildAt(root, 0)->m_rangeStart);
    EXPECT_EQ(&root, ChildAt(root, 0)->m_parentNode);
    EXPECT_EQ(20, ChildAt(root, 1)->m_rangeStart);
    EXPECT_NE(nullptr, changes.m_removedNodes.Find(pSibling));
}

TEST(OutlineNodeTest, ToggleFoldExpandsAllWhenOneIsFoldedAndFoldsAllOtherwise)
{
    CKVXPOutlineNode root;
    CKVXPOutlineChanges changes;
    CKVXPOutlineNode* pFirst = root.AddChild(Block(0, 10), changes);
    CKVXPOutlineNode* pSecond = root.AddChild(Block(20, 30), changes);
    CKVXPOutlineNode* pFixed = root.AddChild(Block(40, 50), changes);
    pFixed->m_optionFlags = 0;
    CObList list;
    list.AddTail(pFirst);
    list.AddTail(pSecond);
    list.AddTail(pFixed);

    CKVXPOutlineNode::ToggleFold(list);
    EXPECT_TRUE(pFirst->m_isCollapsed);
    EXPECT_TRUE(pSecond->m_isCollapsed);
    EXPECT_FALSE(pFixed->m_isCollapsed);

    pFirst->SetCollapsed(FALSE);
    CKVXPOutlineNode::ToggleFold(list);
    EXPECT_FALSE(pFirst->m_isCollapsed);
    EXPECT_FALSE(pSecond->m_isCollapsed);

    EXPECT_EQ(2, root.ToggleNodes(0, 35));
    EXPECT_TRUE(pFirst->m_isCollapsed);
}

TEST(OutlineNodeTest, LookupsFindFoldedAndFoldableBlocks)
{
    CKVXPOutlineNode root;
    CKVXPOutlineChanges changes;
    CKVXPOutlineNode* pOuter = root.AddChild(Block(0, 50), changes);
    CKVXPOutlineNode* pInner = root.AddChild(Block(10, 20), changes);
    EXPECT_EQ(pInner, root.FindCollapsibleAt(15));
    EXPECT_EQ(pInner, root.FindCollapsibleAt(21));
    EXPECT_EQ(pOuter, root.FindCollapsibleAt(30));
    EXPECT_EQ(nullptr, root.FindCollapsedAt(15));

    pInner->SetCollapsed(TRUE);
    EXPECT_EQ(pInner, root.FindCollapsedAt(15));
    EXPECT_EQ(pInner, root.FindCollapsedInRange(0, 50, FALSE));
    EXPECT_EQ(nullptr, root.FindCollapsedAt(-1));
    pInner->m_boxRect.SetRect(100, 0, 130, 16);
    EXPECT_EQ(pInner, root.FindCollapsedAtPoint(110, 5, 0, 50));
    EXPECT_EQ(nullptr, root.FindCollapsedAtPoint(90, 5, 0, 50));

    CObList inside;
    root.CollectInside(5, 25, inside);
    ASSERT_EQ(1, inside.GetCount());
    EXPECT_EQ(pInner, inside.GetHead());
}

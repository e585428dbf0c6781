#include "mfc/mfc.h"

#include "controls/extended/OutlineNode.h"

#include "controls/extended/EditCtrl.h"

#include <algorithm>

IMPLEMENT_SERIAL(CKVXPOutlineBaseNode, CObject, 1)
IMPLEMENT_SERIAL(CKVXPOutlineNode, CKVXPOutlineBaseNode, 1)

BOOL CKVXPOutlineBaseNode::s_bCollapsedByDefault = FALSE;

CKVXPOutlineBaseNode::CKVXPOutlineBaseNode() : m_isCollapsed(s_bCollapsedByDefault)
{
    m_boxRect.SetRectEmpty();
}

CKVXPOutlineBaseNode::~CKVXPOutlineBaseNode()
{
    m_userData = 0;
}

void CKVXPOutlineBaseNode::SerializeFields(CArchive& ar)
{
    if (ar.IsStoring())
    {
        ar << m_rangeStart << m_rangeEnd << m_headerLength << m_isCollapsed << m_replacementText << m_blockKind
           << m_optionFlags;
    }
    else
    {
        ar >> m_rangeStart >> m_rangeEnd >> m_headerLength >> m_isCollapsed >> m_replacementText >> m_blockKind >>
            m_optionFlags;
        m_boxRect.SetRectEmpty();
    }
    SerializeData(ar);
}

void CKVXPOutlineBaseNode::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    SerializeFields(ar);
}

void CKVXPOutlineBaseNode::SerializeData(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_userData;
    else
        ar >> m_userData;
}

CKVXPOutlineBaseNode& CKVXPOutlineBaseNode::Assign(const CKVXPOutlineBaseNode& src)
{
    CopyFrom(src);
    return *this;
}

void CKVXPOutlineBaseNode::CopyFrom(const CKVXPOutlineBaseNode& src)
{
    m_rangeStart = src.m_rangeStart;
    m_rangeEnd = src.m_rangeEnd;
    m_headerLength = src.m_headerLength;
    m_isCollapsed = src.m_isCollapsed;
    m_replacementText = src.m_replacementText;
    m_blockKind = src.m_blockKind;
    m_optionFlags = src.m_optionFlags;
    m_boxRect.SetRectEmpty();
    CopyData(src.m_userData);
}

int CKVXPOutlineBaseNode::Offset(int nDelta)
{
    m_rangeStart += nDelta;
    m_rangeEnd += nDelta;
    return nDelta;
}

int CKVXPOutlineBaseNode::IsInRange(int nStart, int nEnd) const
{
    if (m_rangeEnd < nStart || m_rangeStart > nEnd)
        return 0;
    return m_rangeStart >= nStart && m_rangeEnd <= nEnd ? 1 : 2;
}

void CKVXPOutlineBaseNode::OnTextDeleted(int nStart, int nEnd)
{
    if (!IsSet() || m_rangeEnd < nStart)
        return;
    if (nEnd < m_rangeStart)
    {
        const int nHeadingStart = m_rangeStart - m_headerLength;
        if (nHeadingStart <= nEnd)
            m_headerLength = nStart < nHeadingStart ? m_rangeStart - nEnd : std::max(0, m_headerLength + nStart - nEnd);
        Offset(nStart - nEnd);
        return;
    }
    if (nStart <= m_rangeStart && m_rangeEnd <= nEnd)
        return;
    if (m_rangeStart < nStart && m_rangeEnd <= nEnd)
    {
        m_rangeEnd = nStart - 1;
        return;
    }
    m_rangeEnd += nStart - nEnd;
    if (nStart <= m_rangeStart)
        m_rangeStart = nStart;
}

void CKVXPOutlineBaseNode::OnTextInserted(int nPosition, int nLength)
{
    if (!IsSet() || m_rangeEnd < nPosition)
        return;
    if (m_rangeStart >= nPosition)
    {
        if (m_rangeStart - m_headerLength < nPosition)
            m_headerLength += nLength;
        Offset(nLength);
    }
    else
        m_rangeEnd += nLength;
}

void CKVXPOutlineBaseNode::SetCollapsed(BOOL bCollapsed)
{
    if (IsCollapsible())
        m_isCollapsed = bCollapsed;
}

// ---------------------------------------------------------------------------------------------------

CKVXPOutlineChanges::~CKVXPOutlineChanges()
{
    if (m_bDeleteAdded)
    {
        for (POSITION pos = m_addedNodes.GetHeadPosition(); pos != nullptr;)
            delete m_addedNodes.GetNext(pos);
    }
    if (m_bDeleteRemoved)
    {
        for (POSITION pos = m_removedNodes.GetHeadPosition(); pos != nullptr;)
        {
            CObject* pNode = m_removedNodes.GetNext(pos);
            if (m_survivingNodes.Find(pNode) == nullptr)
                delete pNode;
        }
    }
}

// ---------------------------------------------------------------------------------------------------

CKVXPOutlineNode::~CKVXPOutlineNode()
{
    RemoveAllChildren();
}

void CKVXPOutlineNode::RemoveAllChildren()
{
    while (!m_childNodes.IsEmpty())
        delete m_childNodes.RemoveHead();
}

CKVXPOutlineNode* CKVXPOutlineNode::ChildAt(POSITION pos, const CObList& list)
{
    return static_cast<CKVXPOutlineNode*>(list.GetAt(pos));
}

void CKVXPOutlineNode::MarkLookupStale() const
{
    if (m_ownerWindow != nullptr)
        m_ownerWindow->m_foldedBlockCache.MarkStale();
}

void CKVXPOutlineNode::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    SerializeFields(ar);
    SerializeChildren(ar);
}

void CKVXPOutlineNode::SerializeChildren(CArchive& ar)
{
    m_childNodes.Serialize(ar);
    if (ar.IsStoring())
        return;
    for (POSITION pos = m_childNodes.GetHeadPosition(); pos != nullptr;)
        static_cast<CKVXPOutlineNode*>(m_childNodes.GetNext(pos))->m_parentNode = this;
}

void CKVXPOutlineNode::OnTextDeleted(int nStart, int nEnd)
{
    CKVXPOutlineBaseNode::OnTextDeleted(nStart, nEnd);
    for (POSITION pos = m_childNodes.GetHeadPosition(); pos != nullptr;)
        static_cast<CKVXPOutlineNode*>(m_childNodes.GetNext(pos))->OnTextDeleted(nStart, nEnd);
}

void CKVXPOutlineNode::OnTextInserted(int nPosition, int nLength)
{
    CKVXPOutlineBaseNode::OnTextInserted(nPosition, nLength);
    for (POSITION pos = m_childNodes.GetHeadPosition(); pos != nullptr;)
        static_cast<CKVXPOutlineNode*>(m_childNodes.GetNext(pos))->OnTextInserted(nPosition, nLength);
}

void CKVXPOutlineNode::SetCollapsed(BOOL bCollapsed)
{
    CKVXPOutlineBaseNode::SetCollapsed(bCollapsed);
    MarkLookupStale();
}

CKVXPOutlineNode* CKVXPOutlineNode::AddChild(const CKVXPOutlineBaseNode& src, CKVXPOutlineChanges& changes)
{
    auto* pNode = new CKVXPOutlineNode;
    pNode->CopyFrom(src);
    return AddNode(pNode, changes);
}

CKVXPOutlineNode* CKVXPOutlineNode::AddNode(CKVXPOutlineNode* pNode, CKVXPOutlineChanges& changes)
{
    pNode->m_ownerWindow = m_ownerWindow;
    BOOL bPlaced = FALSE;
    for (POSITION pos = m_childNodes.GetHeadPosition(); pos != nullptr && !bPlaced;)
    {
        const POSITION posChild = pos;
        CKVXPOutlineNode* pChild = static_cast<CKVXPOutlineNode*>(m_childNodes.GetNext(pos));
        if (pNode->m_rangeEnd < pChild->m_rangeStart)
        {
            m_childNodes.InsertBefore(posChild, pNode);
            pNode->m_parentNode = this;
            changes.m_addedNodes.AddTail(pNode);
            bPlaced = TRUE;
        }
        else if (pChild->IsInRange(pNode->m_rangeStart, pNode->m_rangeEnd) == 1)
        {
            m_childNodes.RemoveAt(posChild);
            pChild->m_parentNode = nullptr;
            if (POSITION posAdded = changes.m_addedNodes.Find(pChild); posAdded != nullptr)
                changes.m_addedNodes.RemoveAt(posAdded);
            else
            {
                changes.m_removedNodes.AddTail(pChild);
                changes.m_survivingNodes.AddTail(pChild);
            }
            // The nested set hands what it removed on to the caller's, which decides their fate.
            CKVXPOutlineChanges nested;
            pNode->AddNode(pChild, nested);
            changes.m_removedNodes.AddTail(&nested.m_removedNodes);
            changes.m_survivingNodes.AddTail(&nested.m_survivingNodes);
        }
        else if (pNode->IsInRange(pChild->m_rangeStart, pChild->m_rangeEnd) == 1)
        {
            pChild->AddNode(pNode, changes);
            bPlaced = TRUE;
        }
        else if (pChild->IsInRange(pNode->m_rangeStart, pNode->m_rangeEnd) == 2)
        {
            RemoveChild(posChild, changes, FALSE);
            pos = m_childNodes.GetHeadPosition();
        }
    }
    if (!bPlaced)
    {
        m_childNodes.AddTail(pNode);
        pNode->m_parentNode = this;
        changes.m_addedNodes.AddTail(pNode);
    }
    MarkLookupStale();
    return pNode;
}

CKVXPOutlineNode* CKVXPOutlineNode::RemoveChild(POSITION pos, CKVXPOutlineChanges& changes, BOOL bKeepChildren)
{
    if (pos == nullptr)
        return nullptr;
    CKVXPOutlineNode* pChild = ChildAt(pos, m_childNodes);
    m_childNodes.RemoveAt(pos);
    changes.m_removedNodes.AddTail(pChild);
    if (!bKeepChildren)
    {
        CKVXPOutlineNode* pNewParent = pChild->m_parentNode != nullptr ? pChild->m_parentNode : this;
        while (!pChild->m_childNodes.IsEmpty())
        {
            auto* pGrandChild = static_cast<CKVXPOutlineNode*>(pChild->m_childNodes.RemoveHead());
            pGrandChild->m_parentNode = nullptr;
            pNewParent->AddNode(pGrandChild, changes);
        }
    }
    pChild->m_parentNode = nullptr;
    MarkLookupStale();
    return pChild;
}

CKVXPOutlineNode* CKVXPOutlineNode::FindCollapsedAt(int nOffset) const
{
    if (nOffset < 0 || m_childNodes.IsEmpty())
        return nullptr;
    if (m_ownerWindow == nullptr)
        return FindCollapsedInRange(nOffset, nOffset, TRUE);
    return m_ownerWindow->m_foldedBlockCache.Find(*this, nOffset, m_ownerWindow->GetTextLength());
}

CKVXPOutlineNode* CKVXPOutlineNode::FindCollapsedInRange(int nStart, int nEnd, BOOL bForward) const
{
    POSITION pos = bForward ? m_childNodes.GetHeadPosition() : m_childNodes.GetTailPosition();
    while (pos != nullptr)
    {
        auto* pChild = static_cast<CKVXPOutlineNode*>(bForward ? m_childNodes.GetNext(pos) : m_childNodes.GetPrev(pos));
        if (pChild->IsInRange(nStart, nEnd) == 0)
            continue;
        if (pChild->m_isCollapsed)
            return pChild;
        if (CKVXPOutlineNode* pFound = pChild->FindCollapsedInRange(nStart, nEnd, bForward); pFound != nullptr)
            return pFound;
    }
    return nullptr;
}

CKVXPOutlineNode* CKVXPOutlineNode::FindCollapsedAtPoint(int x, int y, int nStart, int nEnd) const
{
    for (POSITION pos = m_childNodes.GetHeadPosition(); pos != nullptr;)
    {
        auto* pChild = static_cast<CKVXPOutlineNode*>(m_childNodes.GetNext(pos));
        if (pChild->m_rangeStart > nEnd)
            break;
        if (pChild->m_rangeEnd < nStart)
            continue;
        if (pChild->m_isCollapsed && pChild->m_boxRect.PtInRect(CPoint(x, y)))
            return pChild;
        if (CKVXPOutlineNode* pFound = pChild->FindCollapsedAtPoint(x, y, nStart, nEnd); pFound != nullptr)
            return pFound;
    }
    return nullptr;
}

CKVXPOutlineNode* CKVXPOutlineNode::FindCollapsibleAt(int nOffset) const
{
    for (POSITION pos = m_childNodes.GetTailPosition(); pos != nullptr;)
    {
        auto* pChild = static_cast<CKVXPOutlineNode*>(m_childNodes.GetPrev(pos));
        if (pChild->m_rangeEnd + 1 < nOffset)
            continue;
        if (CKVXPOutlineNode* pFound = pChild->FindCollapsibleAt(nOffset); pFound != nullptr)
            return pFound;
        if (pChild->IsCollapsible() && pChild->m_rangeStart <= nOffset && nOffset <= pChild->m_rangeEnd + 1)
            return pChild;
    }
    return nullptr;
}

void CKVXPOutlineNode::CollectNodes(int nStart, int nEnd, CObList& list, BOOL bWholeOnly, BOOL bDeep) const
{
    for (POSITION pos = m_childNodes.GetHeadPosition(); pos != nullptr;)
    {
        auto* pChild = static_cast<CKVXPOutlineNode*>(m_childNodes.GetNext(pos));
        const int nIn = pChild->IsInRange(nStart, nEnd);
        if (nIn == 1 || (nIn == 2 && !bWholeOnly))
        {
            list.AddTail(pChild);
            if (bDeep)
                pChild->CollectNodes(nStart, nEnd, list, bWholeOnly, bDeep);
        }
    }
}

void CKVXPOutlineNode::CollectFoldState(int nStart, int nEnd, CObList& list, BOOL bValue, BOOL bWholeOnly,
                                        BOOL bDeep) const
{
    for (POSITION pos = m_childNodes.GetHeadPosition(); pos != nullptr;)
    {
        auto* pChild = static_cast<CKVXPOutlineNode*>(m_childNodes.GetNext(pos));
        const int nIn = pChild->IsInRange(nStart, nEnd);
        if (nIn == 0 || (nIn == 2 && bWholeOnly))
            continue;
        if ((pChild->m_isCollapsed != FALSE) == (bValue != FALSE))
            list.AddTail(pChild);
        else if (bDeep && !pChild->m_isCollapsed)
            pChild->CollectFoldState(nStart, nEnd, list, bValue, bWholeOnly, bDeep);
    }
}

void CKVXPOutlineNode::CollectInside(int nStart, int nEnd, CObList& list) const
{
    for (POSITION pos = m_childNodes.GetHeadPosition(); pos != nullptr;)
    {
        auto* pChild = static_cast<CKVXPOutlineNode*>(m_childNodes.GetNext(pos));
        const int nIn = pChild->IsInRange(nStart, nEnd);
        if (nIn == 1)
            list.AddTail(pChild);
        else if (nIn == 2)
            pChild->CollectInside(nStart, nEnd, list);
    }
}

int CKVXPOutlineNode::ToggleNodes(int nStart, int nEnd)
{
    CObList list;
    CollectInside(nStart, nEnd, list);
    ToggleFold(list);
    return static_cast<int>(list.GetCount());
}

void CKVXPOutlineNode::ToggleFold(const CObList& list)
{
    BOOL bAnyFolded = FALSE;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr && !bAnyFolded;)
        bAnyFolded = static_cast<CKVXPOutlineBaseNode*>(list.GetNext(pos))->m_isCollapsed;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
        static_cast<CKVXPOutlineBaseNode*>(list.GetNext(pos))->SetCollapsed(!bAnyFolded);
}

// ---------------------------------------------------------------------------------------------------

CKVXPOutlineNode* CKVXPFoldedBlockCache::Find(const CKVXPOutlineNode& root, int nOffset, int nTextLength)
{
    if (m_bStale || nOffset < m_windowStart || nOffset >= m_windowStart + m_windowLength)
        Rebuild(root, nOffset, nTextLength);
    if (nOffset < m_windowStart || nOffset >= m_windowStart + m_windowLength)
        return nullptr;
    return m_entries[nOffset - m_windowStart];
}

void CKVXPFoldedBlockCache::Rebuild(const CKVXPOutlineNode& root, int nOffset, int nTextLength)
{
    m_bStale = FALSE;
    if (m_entries.GetSize() < 2 * m_halfWidth + 1)
        m_entries.SetSize(2 * m_halfWidth + 1);
    for (INT_PTR i = 0; i < m_entries.GetSize(); i++)
        m_entries[i] = nullptr;
    m_windowStart = std::max(0, nOffset - m_halfWidth);
    const int nWindowEnd = std::min(nOffset + m_halfWidth, nTextLength - 1);
    m_windowLength = std::max(0, nWindowEnd - m_windowStart + 1);
    if (m_windowLength == 0)
        return;
    CObList folded;
    root.CollectFoldState(m_windowStart, nWindowEnd, folded, TRUE, FALSE, TRUE);
    for (POSITION pos = folded.GetHeadPosition(); pos != nullptr;)
    {
        auto* pNode = static_cast<CKVXPOutlineNode*>(folded.GetNext(pos));
        const int nFrom = std::max(pNode->m_rangeStart, m_windowStart);
        const int nTo = std::min(pNode->m_rangeEnd, nWindowEnd);
        for (int i = nFrom; i <= nTo; i++)
            m_entries[i - m_windowStart] = pNode;
    }
}

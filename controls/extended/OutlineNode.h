// Foldable blocks of the syntax edit control's text: one block, a block owning the blocks nested in it, the record
// of what one tree operation changed, and the lookup that answers which folded block covers an offset.
#pragma once
#include "mfc/mfc.h"

class CKVXPEditCtrl;
class CKVXPOutlineNode;

class CKVXPOutlineBaseNode : public CObject
{
    DECLARE_SERIAL(CKVXPOutlineBaseNode)
public:
    CKVXPOutlineBaseNode();
    ~CKVXPOutlineBaseNode() override;

    void Serialize(CArchive& ar) override;

    virtual CKVXPOutlineBaseNode& Assign(const CKVXPOutlineBaseNode& src);
    virtual void CopyFrom(const CKVXPOutlineBaseNode& src);
    virtual void CopyData(DWORD /*dwData*/) {}
    virtual void DestroyData() { m_userData = 0; }
    virtual void SerializeData(CArchive& ar);
    virtual int Offset(int nDelta);
    // 0 wholly before or after the range, 1 inside it, 2 over one of its borders.
    virtual int IsInRange(int nStart, int nEnd) const;
    // The characters from nStart up to nEnd (excluded) were removed.
    virtual void OnTextDeleted(int nStart, int nEnd);
    virtual void OnTextInserted(int nPosition, int nLength);
    virtual void SetCollapsed(BOOL bCollapsed);

    BOOL IsSet() const { return m_rangeStart != -1 || m_rangeEnd != -1; }
    BOOL IsCollapsible() const { return (m_optionFlags & s_flagCollapsible) != 0; }

    static constexpr DWORD s_flagCollapsible = 1;
    // What a new node's isCollapsed starts with.
    static BOOL s_bCollapsedByDefault;

    int m_rangeStart = -1;
    int m_rangeEnd = -1;
    int m_headerLength = 0;
    BOOL m_isCollapsed;
    CString m_replacementText = L"...";
    CRect m_boxRect;
    int m_blockKind = -2;
    DWORD m_optionFlags = s_flagCollapsible;
    DWORD m_userData = 0;

protected:
    void SerializeFields(CArchive& ar);
};

// What one tree operation did. Nodes taken out of the tree belong to it until it is destroyed.
class CKVXPOutlineChanges
{
public:
    CKVXPOutlineChanges() = default;
    CKVXPOutlineChanges(const CKVXPOutlineChanges&) = delete;
    CKVXPOutlineChanges& operator=(const CKVXPOutlineChanges&) = delete;
    virtual ~CKVXPOutlineChanges();

    CObList m_removedNodes;
    CObList m_addedNodes;
    CObList m_survivingNodes;
    BOOL m_bDeleteAdded = FALSE;
    BOOL m_bDeleteRemoved = FALSE;
};

class CKVXPOutlineNode : public CKVXPOutlineBaseNode
{
    DECLARE_SERIAL(CKVXPOutlineNode)
public:
    CKVXPOutlineNode() = default;
    ~CKVXPOutlineNode() override;

    void Serialize(CArchive& ar) override;
    void OnTextDeleted(int nStart, int nEnd) override;
    void OnTextInserted(int nPosition, int nLength) override;
    void SetCollapsed(BOOL bCollapsed) override;

    virtual CKVXPOutlineNode* AddChild(const CKVXPOutlineBaseNode& src, CKVXPOutlineChanges& changes);
    virtual void SerializeChildren(CArchive& ar);
    virtual CKVXPOutlineNode* AddNode(CKVXPOutlineNode* pNode, CKVXPOutlineChanges& changes);
    virtual CKVXPOutlineNode* RemoveChild(POSITION pos, CKVXPOutlineChanges& changes, BOOL bKeepChildren);

    // Deletes every child.
    void RemoveAllChildren();

    CKVXPOutlineNode* FindCollapsedAt(int nOffset) const;
    CKVXPOutlineNode* FindCollapsedInRange(int nStart, int nEnd, BOOL bForward) const;
    CKVXPOutlineNode* FindCollapsedAtPoint(int x, int y, int nStart, int nEnd) const;
    CKVXPOutlineNode* FindCollapsibleAt(int nOffset) const;
    void CollectNodes(int nStart, int nEnd, CObList& list, BOOL bWholeOnly, BOOL bDeep) const;
    void CollectFoldState(int nStart, int nEnd, CObList& list, BOOL bValue, BOOL bWholeOnly, BOOL bDeep) const;
    void CollectInside(int nStart, int nEnd, CObList& list) const;
    int ToggleNodes(int nStart, int nEnd);
    // With one folded node in the list every node is expanded, with none every node is folded.
    static void ToggleFold(const CObList& list);

    CObList m_childNodes;
    CKVXPOutlineNode* m_parentNode = nullptr;
    CKVXPEditCtrl* m_ownerWindow = nullptr;

protected:
    void MarkLookupStale() const;
    static CKVXPOutlineNode* ChildAt(POSITION pos, const CObList& list);
};

// Maps each offset of a window of the text to the folded block that covers it.
class CKVXPFoldedBlockCache
{
public:
    CKVXPOutlineNode* Find(const CKVXPOutlineNode& root, int nOffset, int nTextLength);
    void MarkStale() { m_bStale = TRUE; }
    BOOL IsStale() const { return m_bStale; }

    CArray<CKVXPOutlineNode*, CKVXPOutlineNode*> m_entries;
    int m_windowStart = 0;
    int m_windowLength = 0;
    int m_halfWidth = 1024;
    BOOL m_bStale = TRUE;

protected:
    void Rebuild(const CKVXPOutlineNode& root, int nOffset, int nTextLength);
};

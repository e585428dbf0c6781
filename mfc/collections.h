// Collections: the array, list and map templates and the typed collections built on them.
// Their archive form is the framework's: a count, then the elements (maps: in hash-table order).
#pragma once

#include "mfc/archive.h"
#include "mfc/exceptions.h"

#include <climits>
#include <type_traits>

// Blocks of fixed-size slots for list nodes and map entries. Free slots are chained; all blocks
// are released together when their collection empties.
struct alignas(std::max_align_t) CPlex
{
    CPlex* pNext;

    void* data() { return this + 1; }

    // Allocates a block of nMax slots of cbElement bytes and links it at the head of pHead.
    static CPlex* PASCAL Create(CPlex*& pHead, UINT_PTR nMax, UINT_PTR cbElement);
    void FreeDataChain();
};

// What an unused slot holds: the link to the next unused one.
struct CPlexFreeSlot
{
    CPlexFreeSlot* pNext;
};

// Takes an unused slot (adding a block of nBlockSize slots when none is left); returns raw storage.
void* AFXAPI AfxPlexAllocSlot(CPlex*& pBlocks, CPlexFreeSlot*& pFreeList, INT_PTR nBlockSize, size_t cbSlot);
// Gives a slot whose object has been destroyed back to the free list.
void AFXAPI AfxPlexFreeSlot(CPlexFreeSlot*& pFreeList, void* pSlot);

// Raw element storage for CArray; CMemoryException when it cannot be had.
void* AFXAPI AfxCollAllocElements(UINT_PTR nCount, size_t cbElement);
void AFXAPI AfxCollFreeElements(void* p);

// ---------------------------------------------------------------------------
// Element helpers, specialised for types whose default is not right.

template <class TYPE, class ARG_TYPE>
BOOL AFXAPI CompareElements(const TYPE* pElement1, const ARG_TYPE* pElement2)
{
    return *pElement1 == *pElement2;
}

template <class TYPE>
void AFXAPI CopyElements(TYPE* pDest, const TYPE* pSrc, INT_PTR nCount)
{
    while (nCount-- > 0)
        *pDest++ = *pSrc++;
}

// The default archive form of an element is its bytes.
template <class TYPE>
void AFXAPI SerializeElements(CArchive& ar, TYPE* pElements, INT_PTR nCount)
{
    // One Read or Write takes a UINT byte count.
    const INT_PTR nMaxPerCall = static_cast<INT_PTR>(INT_MAX / sizeof(TYPE));
    BYTE* pData = reinterpret_cast<BYTE*>(pElements);
    while (nCount > 0)
    {
        const INT_PTR nNow = nCount < nMaxPerCall ? nCount : nMaxPerCall;
        const UINT nBytes = static_cast<UINT>(nNow * sizeof(TYPE));
        if (ar.IsStoring())
            ar.Write(pData, nBytes);
        else if (ar.Read(pData, nBytes) != nBytes)
            AfxThrowArchiveException(CArchiveException::endOfFile, ar.m_strFileName);
        pData += nBytes;
        nCount -= nNow;
    }
}

template <>
inline void AFXAPI SerializeElements<CStringW>(CArchive& ar, CStringW* pElements, INT_PTR nCount)
{
    for (; nCount > 0; nCount--, pElements++)
    {
        if (ar.IsStoring())
            ar << *pElements;
        else
            ar >> *pElements;
    }
}

template <>
inline void AFXAPI SerializeElements<CStringA>(CArchive& ar, CStringA* pElements, INT_PTR nCount)
{
    for (; nCount > 0; nCount--, pElements++)
    {
        if (ar.IsStoring())
            ar << *pElements;
        else
            ar >> *pElements;
    }
}

// Object pointers are archived as objects, with class records and back-references.
template <>
inline void AFXAPI SerializeElements<CObject*>(CArchive& ar, CObject** pElements, INT_PTR nCount)
{
    for (; nCount > 0; nCount--, pElements++)
    {
        if (ar.IsStoring())
            ar << *pElements;
        else
            ar >> *pElements;
    }
}

// Integers and pointers hash to their value shifted right by 4, as a DWORD.
template <class ARG_KEY>
AFX_INLINE UINT AFXAPI HashKey(ARG_KEY key)
{
    using KEY = std::remove_cvref_t<ARG_KEY>;
    if constexpr (std::is_pointer_v<KEY>)
        return static_cast<DWORD>(reinterpret_cast<DWORD_PTR>(key) >> 4);
    else
        return static_cast<DWORD>(static_cast<DWORD_PTR>(key) >> 4);
}

// Strings: nHash = nHash * 33 + ch over the characters, from 0; ANSI characters count as signed.
template <class XCHAR>
AFX_INLINE UINT AfxHashString(const XCHAR* key)
{
    ENSURE_ARG(key != nullptr);
    UINT nHash = 0;
    while (*key)
        nHash = (nHash << 5) + nHash + static_cast<UINT>(*key++);
    return nHash;
}

template <>
AFX_INLINE UINT AFXAPI HashKey<LPCWSTR>(LPCWSTR key)
{
    return AfxHashString(key);
}
template <>
AFX_INLINE UINT AFXAPI HashKey<LPCSTR>(LPCSTR key)
{
    return AfxHashString(key);
}
template <>
AFX_INLINE UINT AFXAPI HashKey<const CStringW&>(const CStringW& key)
{
    return AfxHashString(key.GetString());
}
template <>
AFX_INLINE UINT AFXAPI HashKey<CStringW>(CStringW key)
{
    return AfxHashString(key.GetString());
}
template <>
AFX_INLINE UINT AFXAPI HashKey<const CStringA&>(const CStringA& key)
{
    return AfxHashString(key.GetString());
}
template <>
AFX_INLINE UINT AFXAPI HashKey<CStringA>(CStringA key)
{
    return AfxHashString(key.GetString());
}

// TRUE when a collection takes its elements as another type (CString as LPCTSTR); it then also
// takes the element type itself, so that nothing is lost to a conversion (strings with NULs).
template <class TYPE, class ARG_TYPE>
inline constexpr bool AfxArgIsOtherType = !std::is_same_v<std::remove_cvref_t<ARG_TYPE>, TYPE>;

// ---------------------------------------------------------------------------
// CArray: a growable array of constructed elements.

template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray : public CObject
{
public:
    CArray() = default;
    ~CArray() override
    {
        DestroyElements(m_pData, m_nSize);
        AfxCollFreeElements(m_pData);
    }

    INT_PTR GetSize() const { return m_nSize; }
    INT_PTR GetCount() const { return m_nSize; }
    BOOL IsEmpty() const { return m_nSize == 0; }
    INT_PTR GetUpperBound() const { return m_nSize - 1; }

    // nGrowBy -1 keeps the current grow amount; 0 picks it from the size.
    void SetSize(INT_PTR nNewSize, INT_PTR nGrowBy = -1);
    void FreeExtra();
    void RemoveAll() { SetSize(0, -1); }

    const TYPE& GetAt(INT_PTR nIndex) const
    {
        CheckIndex(nIndex);
        return m_pData[nIndex];
    }
    TYPE& GetAt(INT_PTR nIndex)
    {
        CheckIndex(nIndex);
        return m_pData[nIndex];
    }
    void SetAt(INT_PTR nIndex, ARG_TYPE newElement)
    {
        CheckIndex(nIndex);
        m_pData[nIndex] = newElement;
    }
    void SetAt(INT_PTR nIndex, const TYPE& newElement) requires AfxArgIsOtherType<TYPE, ARG_TYPE>
    {
        CheckIndex(nIndex);
        m_pData[nIndex] = newElement;
    }
    const TYPE& ElementAt(INT_PTR nIndex) const { return GetAt(nIndex); }
    TYPE& ElementAt(INT_PTR nIndex) { return GetAt(nIndex); }
    const TYPE& operator[](INT_PTR nIndex) const { return GetAt(nIndex); }
    TYPE& operator[](INT_PTR nIndex) { return GetAt(nIndex); }

    const TYPE* GetData() const { return m_pData; }
    TYPE* GetData() { return m_pData; }

    void SetAtGrow(INT_PTR nIndex, ARG_TYPE newElement) { SetAtGrowFrom<ARG_TYPE>(nIndex, newElement); }
    void SetAtGrow(INT_PTR nIndex, const TYPE& newElement) requires AfxArgIsOtherType<TYPE, ARG_TYPE>
    {
        SetAtGrowFrom<const TYPE&>(nIndex, newElement);
    }
    INT_PTR Add(ARG_TYPE newElement)
    {
        const INT_PTR nIndex = m_nSize;
        SetAtGrowFrom<ARG_TYPE>(nIndex, newElement);
        return nIndex;
    }
    INT_PTR Add(const TYPE& newElement) requires AfxArgIsOtherType<TYPE, ARG_TYPE>
    {
        const INT_PTR nIndex = m_nSize;
        SetAtGrowFrom<const TYPE&>(nIndex, newElement);
        return nIndex;
    }
    // Returns the index of the first appended element.
    INT_PTR Append(const CArray& src);
    void Copy(const CArray& src);

    void InsertAt(INT_PTR nIndex, ARG_TYPE newElement, INT_PTR nCount = 1)
    {
        InsertAtFrom<ARG_TYPE>(nIndex, newElement, nCount);
    }
    void InsertAt(INT_PTR nIndex, const TYPE& newElement, INT_PTR nCount = 1) requires AfxArgIsOtherType<TYPE, ARG_TYPE>
    {
        InsertAtFrom<const TYPE&>(nIndex, newElement, nCount);
    }
    void InsertAt(INT_PTR nStartIndex, CArray* pNewArray);
    void RemoveAt(INT_PTR nIndex, INT_PTR nCount = 1);

    void Serialize(CArchive& ar) override;

protected:
    TYPE* m_pData = nullptr;
    INT_PTR m_nSize = 0;
    INT_PTR m_nMaxSize = 0;
    INT_PTR m_nGrowBy = 0;

private:
    void CheckIndex(INT_PTR nIndex) const
    {
        if (nIndex < 0 || nIndex >= m_nSize)
            AfxThrowInvalidArgException();
    }
    static void DestroyElements(TYPE* pElements, INT_PTR nCount)
    {
        for (INT_PTR i = 0; i < nCount; i++)
            pElements[i].~TYPE();
    }
    // Moves the first nSize elements to new storage of nNewMax and value-initialises up to nNewSize.
    void Reallocate(INT_PTR nNewMax, INT_PTR nNewSize);
    template <class ARG>
    void SetAtGrowFrom(INT_PTR nIndex, ARG newElement);
    template <class ARG>
    void InsertAtFrom(INT_PTR nIndex, ARG newElement, INT_PTR nCount);
};

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::Reallocate(INT_PTR nNewMax, INT_PTR nNewSize)
{
    TYPE* pNewData = nullptr;
    if (nNewMax > 0)
    {
        pNewData = static_cast<TYPE*>(AfxCollAllocElements(static_cast<UINT_PTR>(nNewMax), sizeof(TYPE)));
        const INT_PTR nKeep = m_nSize < nNewSize ? m_nSize : nNewSize;
        INT_PTR i = 0;
        try
        {
            for (; i < nKeep; i++)
                ::new (static_cast<void*>(pNewData + i)) TYPE(std::move_if_noexcept(m_pData[i]));
            for (; i < nNewSize; i++)
                ::new (static_cast<void*>(pNewData + i)) TYPE();
        }
        catch (...)
        {
            DestroyElements(pNewData, i);
            AfxCollFreeElements(pNewData);
            throw;
        }
    }
    DestroyElements(m_pData, m_nSize);
    AfxCollFreeElements(m_pData);
    m_pData = pNewData;
    m_nSize = nNewSize;
    m_nMaxSize = nNewMax;
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::SetSize(INT_PTR nNewSize, INT_PTR nGrowBy)
{
    if (nNewSize < 0)
        AfxThrowInvalidArgException();
    if (nGrowBy >= 0)
        m_nGrowBy = nGrowBy;

    if (nNewSize == 0)
    {
        Reallocate(0, 0);
    }
    else if (m_pData == nullptr)
    {
        Reallocate(nNewSize > m_nGrowBy ? nNewSize : m_nGrowBy, nNewSize);
    }
    else if (nNewSize <= m_nMaxSize)
    {
        if (nNewSize > m_nSize)
        {
            INT_PTR i = m_nSize;
            try
            {
                for (; i < nNewSize; i++)
                    ::new (static_cast<void*>(m_pData + i)) TYPE();
            }
            catch (...)
            {
                DestroyElements(m_pData + m_nSize, i - m_nSize);
                throw;
            }
        }
        else
        {
            DestroyElements(m_pData + nNewSize, m_nSize - nNewSize);
        }
        m_nSize = nNewSize;
    }
    else
    {
        INT_PTR nGrowArrayBy = m_nGrowBy;
        if (nGrowArrayBy == 0)
        {
            // Small arrays grow by 4, large ones by an eighth, at most 1024 elements at a time.
            nGrowArrayBy = m_nSize / 8;
            nGrowArrayBy = nGrowArrayBy < 4 ? 4 : (nGrowArrayBy > 1024 ? 1024 : nGrowArrayBy);
        }
        INT_PTR nNewMax = nNewSize;
        if (m_nMaxSize <= INTPTR_MAX - nGrowArrayBy && nNewSize < m_nMaxSize + nGrowArrayBy)
            nNewMax = m_nMaxSize + nGrowArrayBy;
        Reallocate(nNewMax, nNewSize);
    }
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::FreeExtra()
{
    if (m_nSize != m_nMaxSize)
        Reallocate(m_nSize, m_nSize);
}

template <class TYPE, class ARG_TYPE>
template <class ARG>
void CArray<TYPE, ARG_TYPE>::SetAtGrowFrom(INT_PTR nIndex, ARG newElement)
{
    if (nIndex < 0 || nIndex == INTPTR_MAX)
        AfxThrowInvalidArgException();
    if (nIndex >= m_nMaxSize)
    {
        // newElement may refer into the storage that is about to move.
        TYPE temp(newElement);
        SetSize(nIndex + 1, -1);
        m_pData[nIndex] = std::move(temp);
        return;
    }
    if (nIndex >= m_nSize)
        SetSize(nIndex + 1, -1);
    m_pData[nIndex] = newElement;
}

template <class TYPE, class ARG_TYPE>
INT_PTR CArray<TYPE, ARG_TYPE>::Append(const CArray& src)
{
    if (this == &src)
        AfxThrowInvalidArgException();
    const INT_PTR nOldSize = m_nSize;
    SetSize(m_nSize + src.m_nSize);
    CopyElements<TYPE>(m_pData + nOldSize, src.m_pData, src.m_nSize);
    return nOldSize;
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::Copy(const CArray& src)
{
    if (this != &src)
    {
        SetSize(src.m_nSize);
        CopyElements<TYPE>(m_pData, src.m_pData, src.m_nSize);
    }
}

template <class TYPE, class ARG_TYPE>
template <class ARG>
void CArray<TYPE, ARG_TYPE>::InsertAtFrom(INT_PTR nIndex, ARG newElement, INT_PTR nCount)
{
    if (nIndex < 0 || nCount <= 0 || nCount > INTPTR_MAX - (nIndex > m_nSize ? nIndex : m_nSize))
        AfxThrowInvalidArgException();
    // newElement may refer into the array, which moves below.
    TYPE temp(newElement);
    if (nIndex >= m_nSize)
    {
        SetSize(nIndex + nCount, -1);
    }
    else
    {
        const INT_PTR nOldSize = m_nSize;
        SetSize(m_nSize + nCount, -1);
        for (INT_PTR i = nOldSize - 1; i >= nIndex; i--)
            m_pData[i + nCount] = std::move(m_pData[i]);
    }
    for (INT_PTR i = nIndex; i < nIndex + nCount; i++)
        m_pData[i] = temp;
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::InsertAt(INT_PTR nStartIndex, CArray* pNewArray)
{
    if (pNewArray == nullptr || nStartIndex < 0)
        AfxThrowInvalidArgException();
    if (pNewArray == this)
    {
        CArray copy;
        copy.Copy(*this);
        InsertAt(nStartIndex, &copy);
        return;
    }
    const INT_PTR nCount = pNewArray->GetSize();
    if (nCount > 0)
    {
        InsertAtFrom<const TYPE&>(nStartIndex, pNewArray->GetAt(0), nCount);
        for (INT_PTR i = 1; i < nCount; i++)
            m_pData[nStartIndex + i] = pNewArray->m_pData[i];
    }
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::RemoveAt(INT_PTR nIndex, INT_PTR nCount)
{
    if (nIndex < 0 || nCount < 0 || nIndex > m_nSize || nCount > m_nSize - nIndex)
        AfxThrowInvalidArgException();
    for (INT_PTR i = nIndex; i + nCount < m_nSize; i++)
        m_pData[i] = std::move(m_pData[i + nCount]);
    DestroyElements(m_pData + m_nSize - nCount, nCount);
    m_nSize -= nCount;
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    if (ar.IsStoring())
    {
        ar.WriteCount(static_cast<DWORD_PTR>(m_nSize));
        SerializeElements<TYPE>(ar, m_pData, m_nSize);
        return;
    }

    const DWORD_PTR nStored = ar.ReadCount();
    if (nStored > static_cast<DWORD_PTR>(INTPTR_MAX / static_cast<INT_PTR>(sizeof(TYPE))))
        AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
    const INT_PTR nNewSize = static_cast<INT_PTR>(nStored);

    // The stored count is not trusted: up to 64 KB of elements is sized at once; beyond that the
    // array doubles as elements actually arrive, so a short archive fails before a large allocation.
    const INT_PTR nAtOnce = sizeof(TYPE) >= 65536 ? 1 : static_cast<INT_PTR>(65536 / sizeof(TYPE));
    if (nNewSize <= nAtOnce)
    {
        SetSize(nNewSize, -1);
        SerializeElements<TYPE>(ar, m_pData, nNewSize);
        return;
    }
    INT_PTR nDone = 0;
    while (nDone < nNewSize)
    {
        INT_PTR nStep = nDone > nAtOnce ? nDone : nAtOnce;
        if (nStep > nNewSize - nDone)
            nStep = nNewSize - nDone;
        SetSize(nDone + nStep, -1);
        SerializeElements<TYPE>(ar, m_pData + nDone, nStep);
        nDone += nStep;
    }
}

// ---------------------------------------------------------------------------
// CList: a doubly linked list; a POSITION is a node.

template <class TYPE, class ARG_TYPE = const TYPE&>
class CList : public CObject
{
protected:
    struct CNode
    {
        CNode* pNext;
        CNode* pPrev;
        TYPE data;

        template <class ARG>
        CNode(CNode* pPrevNode, CNode* pNextNode, ARG&& newData)
            : pNext(pNextNode), pPrev(pPrevNode), data(std::forward<ARG>(newData)) {}
    };

public:
    explicit CList(INT_PTR nBlockSize = 10) : m_nBlockSize(nBlockSize) {}
    ~CList() override { RemoveAll(); }

    INT_PTR GetCount() const { return m_nCount; }
    INT_PTR GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }

    TYPE& GetHead() { return NodeAt(m_pNodeHead)->data; }
    const TYPE& GetHead() const { return NodeAt(m_pNodeHead)->data; }
    TYPE& GetTail() { return NodeAt(m_pNodeTail)->data; }
    const TYPE& GetTail() const { return NodeAt(m_pNodeTail)->data; }

    TYPE RemoveHead();
    TYPE RemoveTail();

    POSITION AddHead(ARG_TYPE newElement) { return LinkHead(NewNode(nullptr, m_pNodeHead, newElement)); }
    POSITION AddHead(const TYPE& newElement) requires AfxArgIsOtherType<TYPE, ARG_TYPE>
    {
        return LinkHead(NewNode(nullptr, m_pNodeHead, newElement));
    }
    POSITION AddTail(ARG_TYPE newElement) { return LinkTail(NewNode(m_pNodeTail, nullptr, newElement)); }
    POSITION AddTail(const TYPE& newElement) requires AfxArgIsOtherType<TYPE, ARG_TYPE>
    {
        return LinkTail(NewNode(m_pNodeTail, nullptr, newElement));
    }
    void AddHead(CList* pNewList);
    void AddTail(CList* pNewList);
    void RemoveAll();

    POSITION GetHeadPosition() const { return ToPosition(m_pNodeHead); }
    POSITION GetTailPosition() const { return ToPosition(m_pNodeTail); }
    TYPE& GetNext(POSITION& rPosition)
    {
        CNode* pNode = NodeAt(rPosition);
        rPosition = ToPosition(pNode->pNext);
        return pNode->data;
    }
    const TYPE& GetNext(POSITION& rPosition) const
    {
        const CNode* pNode = NodeAt(rPosition);
        rPosition = ToPosition(pNode->pNext);
        return pNode->data;
    }
    TYPE& GetPrev(POSITION& rPosition)
    {
        CNode* pNode = NodeAt(rPosition);
        rPosition = ToPosition(pNode->pPrev);
        return pNode->data;
    }
    const TYPE& GetPrev(POSITION& rPosition) const
    {
        const CNode* pNode = NodeAt(rPosition);
        rPosition = ToPosition(pNode->pPrev);
        return pNode->data;
    }

    TYPE& GetAt(POSITION position) { return NodeAt(position)->data; }
    const TYPE& GetAt(POSITION position) const { return NodeAt(position)->data; }
    void SetAt(POSITION pos, ARG_TYPE newElement) { NodeAt(pos)->data = newElement; }
    void SetAt(POSITION pos, const TYPE& newElement) requires AfxArgIsOtherType<TYPE, ARG_TYPE>
    {
        NodeAt(pos)->data = newElement;
    }
    void RemoveAt(POSITION position);

    // NULL position: insert at the head (InsertBefore) or the tail (InsertAfter).
    POSITION InsertBefore(POSITION position, ARG_TYPE newElement) { return InsertBeforeFrom<ARG_TYPE>(position, newElement); }
    POSITION InsertBefore(POSITION position, const TYPE& newElement) requires AfxArgIsOtherType<TYPE, ARG_TYPE>
    {
        return InsertBeforeFrom<const TYPE&>(position, newElement);
    }
    POSITION InsertAfter(POSITION position, ARG_TYPE newElement) { return InsertAfterFrom<ARG_TYPE>(position, newElement); }
    POSITION InsertAfter(POSITION position, const TYPE& newElement) requires AfxArgIsOtherType<TYPE, ARG_TYPE>
    {
        return InsertAfterFrom<const TYPE&>(position, newElement);
    }

    POSITION Find(ARG_TYPE searchValue, POSITION startAfter = nullptr) const;
    POSITION FindIndex(INT_PTR nIndex) const;

    void Serialize(CArchive& ar) override;

protected:
    static POSITION ToPosition(const CNode* pNode) { return reinterpret_cast<POSITION>(const_cast<CNode*>(pNode)); }
    static CNode* NodeAt(POSITION position)
    {
        if (position == nullptr || position == BEFORE_START_POSITION)
            AfxThrowInvalidArgException();
        return reinterpret_cast<CNode*>(position);
    }
    static CNode* NodeAt(CNode* pNode)
    {
        if (pNode == nullptr)
            AfxThrowInvalidArgException();
        return pNode;
    }
    template <class ARG>
    CNode* NewNode(CNode* pPrev, CNode* pNext, ARG&& newData);
    void FreeNode(CNode* pNode);
    POSITION LinkHead(CNode* pNewNode);
    POSITION LinkTail(CNode* pNewNode);
    template <class ARG>
    POSITION InsertBeforeFrom(POSITION position, ARG newElement);
    template <class ARG>
    POSITION InsertAfterFrom(POSITION position, ARG newElement);

    CNode* m_pNodeHead = nullptr;
    CNode* m_pNodeTail = nullptr;
    INT_PTR m_nCount = 0;
    CPlexFreeSlot* m_pNodeFree = nullptr;
    CPlex* m_pBlocks = nullptr;
    INT_PTR m_nBlockSize;
};

template <class TYPE, class ARG_TYPE>
template <class ARG>
typename CList<TYPE, ARG_TYPE>::CNode* CList<TYPE, ARG_TYPE>::NewNode(CNode* pPrev, CNode* pNext, ARG&& newData)
{
    static_assert(alignof(CNode) <= alignof(CPlex), "list elements need a stricter alignment than blocks give");
    void* pSlot = AfxPlexAllocSlot(m_pBlocks, m_pNodeFree, m_nBlockSize, sizeof(CNode));
    CNode* pNode;
    try
    {
        pNode = ::new (pSlot) CNode(pPrev, pNext, std::forward<ARG>(newData));
    }
    catch (...)
    {
        AfxPlexFreeSlot(m_pNodeFree, pSlot);
        throw;
    }
    m_nCount++;
    return pNode;
}

template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::FreeNode(CNode* pNode)
{
    pNode->~CNode();
    AfxPlexFreeSlot(m_pNodeFree, pNode);
    m_nCount--;
    // The last element gone: give all blocks back.
    if (m_nCount == 0)
        RemoveAll();
}

template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::RemoveAll()
{
    CNode* pNode = m_pNodeHead;
    while (pNode != nullptr)
    {
        CNode* pNext = pNode->pNext;
        pNode->~CNode();
        pNode = pNext;
    }
    m_nCount = 0;
    m_pNodeHead = m_pNodeTail = nullptr;
    m_pNodeFree = nullptr;
    if (m_pBlocks != nullptr)
        m_pBlocks->FreeDataChain();
    m_pBlocks = nullptr;
}

template <class TYPE, class ARG_TYPE>
POSITION CList<TYPE, ARG_TYPE>::LinkHead(CNode* pNewNode)
{
    if (m_pNodeHead != nullptr)
        m_pNodeHead->pPrev = pNewNode;
    else
        m_pNodeTail = pNewNode;
    m_pNodeHead = pNewNode;
    return ToPosition(pNewNode);
}

template <class TYPE, class ARG_TYPE>
POSITION CList<TYPE, ARG_TYPE>::LinkTail(CNode* pNewNode)
{
    if (m_pNodeTail != nullptr)
        m_pNodeTail->pNext = pNewNode;
    else
        m_pNodeHead = pNewNode;
    m_pNodeTail = pNewNode;
    return ToPosition(pNewNode);
}

template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::AddHead(CList* pNewList)
{
    if (pNewList == nullptr)
        AfxThrowInvalidArgException();
    // Counted, so that adding a list to itself ends.
    CNode* pNode = pNewList->m_pNodeTail;
    for (INT_PTR n = pNewList->m_nCount; n > 0; n--)
    {
        LinkHead(NewNode(nullptr, m_pNodeHead, static_cast<const TYPE&>(pNode->data)));
        pNode = pNode->pPrev;
    }
}

template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::AddTail(CList* pNewList)
{
    if (pNewList == nullptr)
        AfxThrowInvalidArgException();
    CNode* pNode = pNewList->m_pNodeHead;
    for (INT_PTR n = pNewList->m_nCount; n > 0; n--)
    {
        LinkTail(NewNode(m_pNodeTail, nullptr, static_cast<const TYPE&>(pNode->data)));
        pNode = pNode->pNext;
    }
}

template <class TYPE, class ARG_TYPE>
TYPE CList<TYPE, ARG_TYPE>::RemoveHead()
{
    CNode* pOldNode = NodeAt(m_pNodeHead);
    TYPE returnValue(std::move(pOldNode->data));
    m_pNodeHead = pOldNode->pNext;
    if (m_pNodeHead != nullptr)
        m_pNodeHead->pPrev = nullptr;
    else
        m_pNodeTail = nullptr;
    FreeNode(pOldNode);
    return returnValue;
}

template <class TYPE, class ARG_TYPE>
TYPE CList<TYPE, ARG_TYPE>::RemoveTail()
{
    CNode* pOldNode = NodeAt(m_pNodeTail);
    TYPE returnValue(std::move(pOldNode->data));
    m_pNodeTail = pOldNode->pPrev;
    if (m_pNodeTail != nullptr)
        m_pNodeTail->pNext = nullptr;
    else
        m_pNodeHead = nullptr;
    FreeNode(pOldNode);
    return returnValue;
}

template <class TYPE, class ARG_TYPE>
template <class ARG>
POSITION CList<TYPE, ARG_TYPE>::InsertBeforeFrom(POSITION position, ARG newElement)
{
    if (position == nullptr)
        return LinkHead(NewNode(nullptr, m_pNodeHead, newElement));
    CNode* pOldNode = NodeAt(position);
    CNode* pNewNode = NewNode(pOldNode->pPrev, pOldNode, newElement);
    if (pOldNode->pPrev != nullptr)
        pOldNode->pPrev->pNext = pNewNode;
    else
        m_pNodeHead = pNewNode;
    pOldNode->pPrev = pNewNode;
    return ToPosition(pNewNode);
}

template <class TYPE, class ARG_TYPE>
template <class ARG>
POSITION CList<TYPE, ARG_TYPE>::InsertAfterFrom(POSITION position, ARG newElement)
{
    if (position == nullptr)
        return LinkTail(NewNode(m_pNodeTail, nullptr, newElement));
    CNode* pOldNode = NodeAt(position);
    CNode* pNewNode = NewNode(pOldNode, pOldNode->pNext, newElement);
    if (pOldNode->pNext != nullptr)
        pOldNode->pNext->pPrev = pNewNode;
    else
        m_pNodeTail = pNewNode;
    pOldNode->pNext = pNewNode;
    return ToPosition(pNewNode);
}

template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::RemoveAt(POSITION position)
{
    CNode* pOldNode = NodeAt(position);
    if (pOldNode == m_pNodeHead)
        m_pNodeHead = pOldNode->pNext;
    else
        pOldNode->pPrev->pNext = pOldNode->pNext;
    if (pOldNode == m_pNodeTail)
        m_pNodeTail = pOldNode->pPrev;
    else
        pOldNode->pNext->pPrev = pOldNode->pPrev;
    FreeNode(pOldNode);
}

template <class TYPE, class ARG_TYPE>
POSITION CList<TYPE, ARG_TYPE>::Find(ARG_TYPE searchValue, POSITION startAfter) const
{
    const CNode* pNode = startAfter == nullptr ? m_pNodeHead : NodeAt(startAfter)->pNext;
    for (; pNode != nullptr; pNode = pNode->pNext)
    {
        if (CompareElements<TYPE>(&pNode->data, &searchValue))
            return ToPosition(pNode);
    }
    return nullptr;
}

template <class TYPE, class ARG_TYPE>
POSITION CList<TYPE, ARG_TYPE>::FindIndex(INT_PTR nIndex) const
{
    if (nIndex < 0 || nIndex >= m_nCount)
        return nullptr;
    const CNode* pNode = m_pNodeHead;
    while (nIndex-- > 0)
        pNode = pNode->pNext;
    return ToPosition(pNode);
}

template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    if (ar.IsStoring())
    {
        ar.WriteCount(static_cast<DWORD_PTR>(m_nCount));
        for (CNode* pNode = m_pNodeHead; pNode != nullptr; pNode = pNode->pNext)
            SerializeElements<TYPE>(ar, &pNode->data, 1);
        return;
    }
    // One element at a time: the list only grows by what the archive really holds.
    for (DWORD_PTR nNewCount = ar.ReadCount(); nNewCount > 0; nNewCount--)
    {
        TYPE newData{};
        SerializeElements<TYPE>(ar, &newData, 1);
        LinkTail(NewNode(m_pNodeTail, nullptr, std::move(newData)));
    }
}

// ---------------------------------------------------------------------------
// CMap: a hash table with chained buckets; new entries go to the head of their bucket.

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
class CMap : public CObject
{
public:
    // The key and value of an entry, as PLookup and the PGet functions give them.
    class CPair
    {
    public:
        const KEY key;
        VALUE value;

    protected:
        explicit CPair(ARG_KEY keyval) : key(keyval), value() {}
    };

protected:
    class CAssoc : public CPair
    {
        friend class CMap;
        CAssoc* pNext = nullptr;
        UINT nHashValue = 0;

    public:
        explicit CAssoc(ARG_KEY keyval) : CPair(keyval) {}
    };

public:
    explicit CMap(INT_PTR nBlockSize = 10) : m_nBlockSize(nBlockSize) {}
    ~CMap() override { RemoveAll(); }

    INT_PTR GetCount() const { return m_nCount; }
    INT_PTR GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }
    UINT GetHashTableSize() const { return m_nHashTableSize; }

    BOOL Lookup(ARG_KEY key, VALUE& rValue) const
    {
        UINT nHashBucket, nHashValue;
        const CAssoc* pAssoc = GetAssocAt(key, nHashBucket, nHashValue);
        if (pAssoc == nullptr)
            return FALSE;
        rValue = pAssoc->value;
        return TRUE;
    }
    const CPair* PLookup(ARG_KEY key) const
    {
        UINT nHashBucket, nHashValue;
        return GetAssocAt(key, nHashBucket, nHashValue);
    }
    CPair* PLookup(ARG_KEY key)
    {
        UINT nHashBucket, nHashValue;
        return GetAssocAt(key, nHashBucket, nHashValue);
    }

    VALUE& operator[](ARG_KEY key);
    void SetAt(ARG_KEY key, ARG_VALUE newValue) { (*this)[key] = newValue; }
    BOOL RemoveKey(ARG_KEY key);
    void RemoveAll();

    // NULL when empty; otherwise a position before the first entry in hash-table order.
    POSITION GetStartPosition() const { return m_nCount == 0 ? nullptr : BEFORE_START_POSITION; }
    void GetNextAssoc(POSITION& rNextPosition, KEY& rKey, VALUE& rValue) const;
    const CPair* PGetFirstAssoc() const { return FirstAssoc(); }
    CPair* PGetFirstAssoc() { return FirstAssoc(); }
    const CPair* PGetNextAssoc(const CPair* pAssoc) const { return NextAssoc(static_cast<const CAssoc*>(pAssoc)); }
    CPair* PGetNextAssoc(const CPair* pAssoc) { return NextAssoc(static_cast<const CAssoc*>(pAssoc)); }

    // Only while the map is empty; bAllocNow FALSE leaves the allocation to the first SetAt.
    void InitHashTable(UINT nHashSize, BOOL bAllocNow = TRUE);

    void Serialize(CArchive& ar) override;

protected:
    CAssoc* GetAssocAt(ARG_KEY key, UINT& nHashBucket, UINT& nHashValue) const;
    CAssoc* NewAssoc(ARG_KEY key);
    void FreeAssoc(CAssoc* pAssoc);
    CAssoc* FirstAssoc() const;
    CAssoc* NextAssoc(const CAssoc* pAssoc) const;

    CAssoc** m_pHashTable = nullptr;
    UINT m_nHashTableSize = 17;
    INT_PTR m_nCount = 0;
    CPlexFreeSlot* m_pFreeList = nullptr;
    CPlex* m_pBlocks = nullptr;
    INT_PTR m_nBlockSize;
};

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::InitHashTable(UINT nHashSize, BOOL bAllocNow)
{
    if (nHashSize == 0 || m_nCount != 0)
        AfxThrowInvalidArgException();
    delete[] m_pHashTable;
    m_pHashTable = nullptr;
    if (bAllocNow)
    {
        m_pHashTable = new (std::nothrow) CAssoc*[nHashSize]();
        if (m_pHashTable == nullptr)
            AfxThrowMemoryException();
    }
    m_nHashTableSize = nHashSize;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::RemoveAll()
{
    if (m_pHashTable != nullptr)
    {
        for (UINT nHash = 0; nHash < m_nHashTableSize; nHash++)
        {
            CAssoc* pAssoc = m_pHashTable[nHash];
            while (pAssoc != nullptr)
            {
                CAssoc* pNext = pAssoc->pNext;
                pAssoc->~CAssoc();
                pAssoc = pNext;
            }
        }
        delete[] m_pHashTable;
        m_pHashTable = nullptr;
    }
    m_nCount = 0;
    m_pFreeList = nullptr;
    if (m_pBlocks != nullptr)
        m_pBlocks->FreeDataChain();
    m_pBlocks = nullptr;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
typename CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::CAssoc* CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::GetAssocAt(
    ARG_KEY key, UINT& nHashBucket, UINT& nHashValue) const
{
    nHashValue = HashKey<ARG_KEY>(key);
    nHashBucket = nHashValue % m_nHashTableSize;
    if (m_pHashTable == nullptr)
        return nullptr;
    for (CAssoc* pAssoc = m_pHashTable[nHashBucket]; pAssoc != nullptr; pAssoc = pAssoc->pNext)
    {
        if (pAssoc->nHashValue == nHashValue && CompareElements(&pAssoc->key, &key))
            return pAssoc;
    }
    return nullptr;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
typename CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::CAssoc* CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::NewAssoc(ARG_KEY key)
{
    static_assert(alignof(CAssoc) <= alignof(CPlex), "map entries need a stricter alignment than blocks give");
    void* pSlot = AfxPlexAllocSlot(m_pBlocks, m_pFreeList, m_nBlockSize, sizeof(CAssoc));
    CAssoc* pAssoc;
    try
    {
        pAssoc = ::new (pSlot) CAssoc(key);
    }
    catch (...)
    {
        AfxPlexFreeSlot(m_pFreeList, pSlot);
        throw;
    }
    m_nCount++;
    return pAssoc;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::FreeAssoc(CAssoc* pAssoc)
{
    pAssoc->~CAssoc();
    AfxPlexFreeSlot(m_pFreeList, pAssoc);
    m_nCount--;
    // The last entry gone: the table and the blocks are released; the table size stays.
    if (m_nCount == 0)
        RemoveAll();
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
VALUE& CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::operator[](ARG_KEY key)
{
    UINT nHashBucket, nHashValue;
    CAssoc* pAssoc = GetAssocAt(key, nHashBucket, nHashValue);
    if (pAssoc == nullptr)
    {
        if (m_pHashTable == nullptr)
            InitHashTable(m_nHashTableSize);
        pAssoc = NewAssoc(key);
        pAssoc->nHashValue = nHashValue;
        pAssoc->pNext = m_pHashTable[nHashBucket];
        m_pHashTable[nHashBucket] = pAssoc;
    }
    return pAssoc->value;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
BOOL CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::RemoveKey(ARG_KEY key)
{
    if (m_pHashTable == nullptr)
        return FALSE;
    const UINT nHashValue = HashKey<ARG_KEY>(key);
    CAssoc** ppAssocPrev = &m_pHashTable[nHashValue % m_nHashTableSize];
    for (CAssoc* pAssoc = *ppAssocPrev; pAssoc != nullptr; pAssoc = pAssoc->pNext)
    {
        if (pAssoc->nHashValue == nHashValue && CompareElements(&pAssoc->key, &key))
        {
            *ppAssocPrev = pAssoc->pNext;
            FreeAssoc(pAssoc);
            return TRUE;
        }
        ppAssocPrev = &pAssoc->pNext;
    }
    return FALSE;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
typename CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::CAssoc* CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::FirstAssoc() const
{
    if (m_pHashTable == nullptr)
        return nullptr;
    for (UINT nBucket = 0; nBucket < m_nHashTableSize; nBucket++)
    {
        if (m_pHashTable[nBucket] != nullptr)
            return m_pHashTable[nBucket];
    }
    return nullptr;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
typename CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::CAssoc* CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::NextAssoc(
    const CAssoc* pAssoc) const
{
    if (pAssoc == nullptr)
        AfxThrowInvalidArgException();
    if (pAssoc->pNext != nullptr)
        return pAssoc->pNext;
    for (UINT nBucket = pAssoc->nHashValue % m_nHashTableSize + 1; nBucket < m_nHashTableSize; nBucket++)
    {
        if (m_pHashTable[nBucket] != nullptr)
            return m_pHashTable[nBucket];
    }
    return nullptr;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::GetNextAssoc(POSITION& rNextPosition, KEY& rKey, VALUE& rValue) const
{
    if (rNextPosition == nullptr || m_nCount == 0)
        AfxThrowInvalidArgException();
    const CAssoc* pAssocRet = rNextPosition == BEFORE_START_POSITION
        ? FirstAssoc()
        : reinterpret_cast<const CAssoc*>(rNextPosition);
    rNextPosition = reinterpret_cast<POSITION>(NextAssoc(pAssocRet));
    rKey = pAssocRet->key;
    rValue = pAssocRet->value;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    if (ar.IsStoring())
    {
        ar.WriteCount(static_cast<DWORD_PTR>(m_nCount));
        if (m_nCount == 0)
            return;
        for (UINT nHash = 0; nHash < m_nHashTableSize; nHash++)
        {
            for (CAssoc* pAssoc = m_pHashTable[nHash]; pAssoc != nullptr; pAssoc = pAssoc->pNext)
            {
                SerializeElements<KEY>(ar, const_cast<KEY*>(&pAssoc->key), 1);
                SerializeElements<VALUE>(ar, &pAssoc->value, 1);
            }
        }
        return;
    }
    // Entries are added as they are read, so a false count cannot make the map allocate ahead.
    for (DWORD_PTR nNewCount = ar.ReadCount(); nNewCount > 0; nNewCount--)
    {
        KEY newKey{};
        VALUE newValue{};
        SerializeElements<KEY>(ar, &newKey, 1);
        SerializeElements<VALUE>(ar, &newValue, 1);
        SetAt(newKey, newValue);
    }
}

// ---------------------------------------------------------------------------
// Typed collections.

class CByteArray : public CArray<BYTE, BYTE>
{
    DECLARE_SERIAL(CByteArray)
public:
    CByteArray() = default;
};

class CWordArray : public CArray<WORD, WORD>
{
    DECLARE_SERIAL(CWordArray)
public:
    CWordArray() = default;
};

class CDWordArray : public CArray<DWORD, DWORD>
{
    DECLARE_SERIAL(CDWordArray)
public:
    CDWordArray() = default;
};

// UINT is 32 bits on every target, so the archive form is four bytes an element everywhere.
class CUIntArray : public CArray<UINT, UINT>
{
    DECLARE_DYNAMIC(CUIntArray)
public:
    CUIntArray() = default;
};

class CPtrArray : public CArray<void*, void*>
{
    DECLARE_DYNAMIC(CPtrArray)
public:
    CPtrArray() = default;
    // Pointers have no archive form.
    void Serialize(CArchive& ar) override { CObject::Serialize(ar); }
};

// Holds the pointers only; the objects stay the caller's to delete.
class CObArray : public CArray<CObject*, CObject*>
{
    DECLARE_SERIAL(CObArray)
public:
    CObArray() = default;
};

class CStringArray : public CArray<CString, LPCTSTR>
{
    DECLARE_SERIAL(CStringArray)
public:
    CStringArray() = default;
};

class CPtrList : public CList<void*, void*>
{
    DECLARE_DYNAMIC(CPtrList)
public:
    explicit CPtrList(INT_PTR nBlockSize = 10) : CList(nBlockSize) {}
    void Serialize(CArchive& ar) override { CObject::Serialize(ar); }
};

// Holds the pointers only; the objects stay the caller's to delete.
class CObList : public CList<CObject*, CObject*>
{
    DECLARE_SERIAL(CObList)
public:
    explicit CObList(INT_PTR nBlockSize = 10) : CList(nBlockSize) {}
};

class CStringList : public CList<CString, LPCTSTR>
{
    DECLARE_SERIAL(CStringList)
public:
    explicit CStringList(INT_PTR nBlockSize = 10) : CList(nBlockSize) {}
};

class CMapStringToString : public CMap<CString, LPCTSTR, CString, LPCTSTR>
{
    DECLARE_SERIAL(CMapStringToString)
public:
    explicit CMapStringToString(INT_PTR nBlockSize = 10) : CMap(nBlockSize) {}
    // rKey receives the map's own copy of the key.
    BOOL LookupKey(LPCTSTR key, LPCTSTR& rKey) const;
};

class CMapStringToPtr : public CMap<CString, LPCTSTR, void*, void*>
{
    DECLARE_DYNAMIC(CMapStringToPtr)
public:
    explicit CMapStringToPtr(INT_PTR nBlockSize = 10) : CMap(nBlockSize) {}
    BOOL LookupKey(LPCTSTR key, LPCTSTR& rKey) const;
    void Serialize(CArchive& ar) override { CObject::Serialize(ar); }
};

// Holds the pointers only; the objects stay the caller's to delete.
class CMapStringToOb : public CMap<CString, LPCTSTR, CObject*, CObject*>
{
    DECLARE_SERIAL(CMapStringToOb)
public:
    explicit CMapStringToOb(INT_PTR nBlockSize = 10) : CMap(nBlockSize) {}
    BOOL LookupKey(LPCTSTR key, LPCTSTR& rKey) const;
};

class CMapPtrToPtr : public CMap<void*, void*, void*, void*>
{
    DECLARE_DYNAMIC(CMapPtrToPtr)
public:
    explicit CMapPtrToPtr(INT_PTR nBlockSize = 10) : CMap(nBlockSize) {}
    void Serialize(CArchive& ar) override { CObject::Serialize(ar); }
};

class CMapWordToPtr : public CMap<WORD, WORD, void*, void*>
{
    DECLARE_DYNAMIC(CMapWordToPtr)
public:
    explicit CMapWordToPtr(INT_PTR nBlockSize = 10) : CMap(nBlockSize) {}
    void Serialize(CArchive& ar) override { CObject::Serialize(ar); }
};

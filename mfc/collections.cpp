#include "mfc/mfc.h"

#include <cstdlib>

CPlex* PASCAL CPlex::Create(CPlex*& pHead, UINT_PTR nMax, UINT_PTR cbElement)
{
    if (nMax == 0 || cbElement == 0 || nMax > (SIZE_MAX - sizeof(CPlex)) / cbElement)
        AfxThrowInvalidArgException();
    void* pBlock = ::operator new(sizeof(CPlex) + nMax * cbElement, std::nothrow);
    if (pBlock == nullptr)
        AfxThrowMemoryException();
    CPlex* p = ::new (pBlock) CPlex;
    p->pNext = pHead;
    pHead = p;
    return p;
}

void CPlex::FreeDataChain()
{
    CPlex* p = this;
    while (p != nullptr)
    {
        CPlex* pNext = p->pNext;
        ::operator delete(static_cast<void*>(p));
        p = pNext;
    }
}

void* AFXAPI AfxPlexAllocSlot(CPlex*& pBlocks, CPlexFreeSlot*& pFreeList, INT_PTR nBlockSize, size_t cbSlot)
{
    if (pFreeList == nullptr)
    {
        if (nBlockSize <= 0)
            AfxThrowInvalidArgException();
        CPlex* pNewBlock = CPlex::Create(pBlocks, static_cast<UINT_PTR>(nBlockSize), cbSlot);
        // Chained from the last slot back, so the first slot is handed out first.
        BYTE* pSlot = static_cast<BYTE*>(pNewBlock->data()) + static_cast<size_t>(nBlockSize - 1) * cbSlot;
        for (INT_PTR i = nBlockSize - 1; i >= 0; i--, pSlot -= cbSlot)
            pFreeList = ::new (static_cast<void*>(pSlot)) CPlexFreeSlot{pFreeList};
    }
    CPlexFreeSlot* pSlot = pFreeList;
    pFreeList = pSlot->pNext;
    return pSlot;
}

void AFXAPI AfxPlexFreeSlot(CPlexFreeSlot*& pFreeList, void* pSlot)
{
    pFreeList = ::new (pSlot) CPlexFreeSlot{pFreeList};
}

void* AFXAPI AfxCollAllocElements(UINT_PTR nCount, size_t cbElement)
{
    if (cbElement != 0 && nCount > SIZE_MAX / cbElement)
        AfxThrowMemoryException();
    void* p = ::operator new(nCount * cbElement, std::nothrow);
    if (p == nullptr)
        AfxThrowMemoryException();
    return p;
}

void AFXAPI AfxCollFreeElements(void* p)
{
    ::operator delete(p);
}

IMPLEMENT_SERIAL(CByteArray, CObject, 0)
IMPLEMENT_SERIAL(CWordArray, CObject, 0)
IMPLEMENT_SERIAL(CDWordArray, CObject, 0)
IMPLEMENT_DYNAMIC(CUIntArray, CObject)
IMPLEMENT_DYNAMIC(CPtrArray, CObject)
IMPLEMENT_SERIAL(CObArray, CObject, 0)
IMPLEMENT_SERIAL(CStringArray, CObject, 0)
IMPLEMENT_DYNAMIC(CPtrList, CObject)
IMPLEMENT_SERIAL(CObList, CObject, 0)
IMPLEMENT_SERIAL(CStringList, CObject, 0)
IMPLEMENT_SERIAL(CMapStringToString, CObject, 0)
IMPLEMENT_DYNAMIC(CMapStringToPtr, CObject)
IMPLEMENT_SERIAL(CMapStringToOb, CObject, 0)
IMPLEMENT_DYNAMIC(CMapPtrToPtr, CObject)
IMPLEMENT_DYNAMIC(CMapWordToPtr, CObject)

namespace
{
// The typed string maps share one LookupKey.
template <class MAP>
BOOL LookupStringKey(const MAP& map, LPCTSTR key, LPCTSTR& rKey)
{
    const typename MAP::CPair* pPair = map.PLookup(key);
    if (pPair == nullptr)
        return FALSE;
    rKey = pPair->key;
    return TRUE;
}
}  // namespace

BOOL CMapStringToString::LookupKey(LPCTSTR key, LPCTSTR& rKey) const
{
    return LookupStringKey(*this, key, rKey);
}

BOOL CMapStringToPtr::LookupKey(LPCTSTR key, LPCTSTR& rKey) const
{
    return LookupStringKey(*this, key, rKey);
}

BOOL CMapStringToOb::LookupKey(LPCTSTR key, LPCTSTR& rKey) const
{
    return LookupStringKey(*this, key, rKey);
}

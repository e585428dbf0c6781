#include "mfc/mfc.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

// Heap accounting for the leak checks: every operator new of the test program is counted by the
// size of its block, so a load that fails can be shown to give back all it took.
namespace
{
std::atomic<long long> g_nLiveBytes{0};
std::atomic<long long> g_nPeakBytes{0};

void* CountedAlloc(std::size_t nSize) noexcept
{
    void* p = std::malloc(nSize != 0 ? nSize : 1);
    if (p != nullptr)
    {
        const long long nLive = g_nLiveBytes += static_cast<long long>(_msize(p));
        long long nPeak = g_nPeakBytes.load();
        while (nLive > nPeak && !g_nPeakBytes.compare_exchange_weak(nPeak, nLive))
        {
        }
    }
    return p;
}

void CountedFree(void* p) noexcept
{
    if (p != nullptr)
    {
        g_nLiveBytes -= static_cast<long long>(_msize(p));
        std::free(p);
    }
}

void* CountedNew(std::size_t nSize)
{
    void* p = CountedAlloc(nSize);
    if (p == nullptr)
        throw std::bad_alloc();
    return p;
}
}  // namespace

void* operator new(std::size_t nSize) { return CountedNew(nSize); }
void* operator new[](std::size_t nSize) { return CountedNew(nSize); }
void* operator new(std::size_t nSize, const std::nothrow_t&) noexcept { return CountedAlloc(nSize); }
void* operator new[](std::size_t nSize, const std::nothrow_t&) noexcept { return CountedAlloc(nSize); }
void operator delete(void* p) noexcept { CountedFree(p); }
void operator delete[](void* p) noexcept { CountedFree(p); }
void operator delete(void* p, std::size_t) noexcept { CountedFree(p); }
void operator delete[](void* p, std::size_t) noexcept { CountedFree(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { CountedFree(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { CountedFree(p); }

namespace
{
using Bytes = std::vector<BYTE>;

// A serializable object that knows how many of it are alive.
class CCollItem : public CObject
{
    DECLARE_SERIAL(CCollItem)
public:
    CCollItem() { s_nLive++; }
    explicit CCollItem(DWORD n) : m_n(n) { s_nLive++; }
    ~CCollItem() override { s_nLive--; }

    void Serialize(CArchive& ar) override
    {
        CObject::Serialize(ar);
        if (ar.IsStoring())
            ar << m_n;
        else
            ar >> m_n;
    }

    DWORD m_n = 0;
    static inline int s_nLive = 0;
};
IMPLEMENT_SERIAL(CCollItem, CObject, 1)

// An element that counts its constructions against its destructions.
struct CCounted
{
    CCounted() { s_nLive++; }
    CCounted(int n) : m_n(n) { s_nLive++; }
    CCounted(const CCounted& other) : m_n(other.m_n) { s_nLive++; }
    CCounted& operator=(const CCounted& other) = default;
    ~CCounted() { s_nLive--; }
    bool operator==(const CCounted& other) const { return m_n == other.m_n; }

    int m_n = 0;
    static inline int s_nLive = 0;
};

class CProbeArray : public CArray<int, int>
{
public:
    INT_PTR GetMaxSize() const { return m_nMaxSize; }
    INT_PTR GetGrowBy() const { return m_nGrowBy; }
};

class CProbeMap : public CMap<UINT, UINT, int, int>
{
public:
    BOOL HasHashTable() const { return m_pHashTable != nullptr; }
};

Bytes StoreBytes(CObject& ob)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ob.Serialize(ar);
        ar.Close();
    }
    const size_t nLength = static_cast<size_t>(file.GetLength());
    BYTE* p = file.Detach();
    Bytes bytes(p, p + nLength);
    std::free(p);
    return bytes;
}

// Loads the first nLength bytes; the cause of the CArchiveException, -1 without one, -2 for any
// other exception.
int LoadCause(CObject& ob, const Bytes& bytes, size_t nLength)
{
    Bytes buffer(nLength + 1);
    std::copy(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(nLength), buffer.begin());
    CMemFile file(buffer.data(), static_cast<UINT>(nLength));
    int nCause = -1;
    try
    {
        CArchive ar(&file, CArchive::load);
        ob.Serialize(ar);
        ar.Close();
    }
    catch (CArchiveException* e)
    {
        nCause = e->m_cause;
        e->Delete();
    }
    catch (CException* e)
    {
        nCause = -2;
        e->Delete();
    }
    return nCause;
}

int LoadCause(CObject& ob, const Bytes& bytes)
{
    return LoadCause(ob, bytes, bytes.size());
}

Bytes Concat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

const Bytes kItemClass = {0xFF, 0xFF, 0x01, 0x00, 0x09, 0x00, 'C', 'C', 'o', 'l', 'l', 'I', 't', 'e', 'm'};
const Bytes kItemClassRef = {0x01, 0x80};

template <class TYPE, class ARG_TYPE>
std::vector<TYPE> Items(const CList<TYPE, ARG_TYPE>& list)
{
    std::vector<TYPE> items;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
        items.push_back(list.GetNext(pos));
    return items;
}

template <class TYPE, class ARG_TYPE>
std::vector<TYPE> Items(const CArray<TYPE, ARG_TYPE>& array)
{
    return std::vector<TYPE>(array.GetData(), array.GetData() + array.GetSize());
}

std::vector<UINT> Keys(const CMap<UINT, UINT, int, int>& map)
{
    std::vector<UINT> keys;
    POSITION pos = map.GetStartPosition();
    while (pos != nullptr)
    {
        UINT key;
        int value;
        map.GetNextAssoc(pos, key, value);
        keys.push_back(key);
    }
    return keys;
}

void ExpectInvalidArg(const std::function<void()>& action, const char* pszWhat)
{
    bool bThrown = false;
    try
    {
        action();
    }
    catch (CInvalidArgException* e)
    {
        bThrown = true;
        e->Delete();
    }
    EXPECT_TRUE(bThrown) << pszWhat;
}
}  // namespace

// ---------------------------------------------------------------------------
// CArray

TEST(CollArray, GrowsByTheFrameworkRule)
{
    struct Case
    {
        const char* pszName;
        INT_PTR nGrowBy;  // -1: left as constructed
        std::vector<INT_PTR> sizes;
        INT_PTR nExpectedMax;
    };
    const Case cases[] = {
        {"first allocation is the size", -1, {1}, 1},
        {"small arrays grow by four", -1, {1, 2}, 5},
        {"growth covers a larger request", -1, {1, 9}, 9},
        {"an eighth of the size", -1, {100, 101}, 112},
        {"at most 1024", -1, {16000, 16001}, 17024},
        {"set grow amount", 3, {10, 11}, 13},
        {"set grow amount, larger request", 3, {10, 20}, 20},
        {"first allocation at least the grow amount", 50, {2}, 50},
        {"shrinking keeps the allocation", -1, {100, 5}, 100},
        {"size zero frees", -1, {100, 0}, 0},
    };
    for (const Case& c : cases)
    {
        CProbeArray array;
        for (size_t i = 0; i < c.sizes.size(); i++)
            array.SetSize(c.sizes[i], i == 0 ? c.nGrowBy : -1);
        EXPECT_EQ(c.nExpectedMax, array.GetMaxSize()) << c.pszName;
        EXPECT_EQ(c.sizes.back(), array.GetSize()) << c.pszName;
    }

    CProbeArray array;
    for (int i = 0; i < 6; i++)
        array.Add(i);
    EXPECT_EQ(9, array.GetMaxSize());  // 1, then 1 + 4, then 5 + 4
    array.SetSize(3);
    array.FreeExtra();
    EXPECT_EQ(3, array.GetMaxSize());
    EXPECT_EQ((std::vector<int>{0, 1, 2}), Items(array));
}

TEST(CollArray, NewElementsAreValueInitialisedAndEveryElementIsDestroyed)
{
    {
        CProbeArray ints;
        ints.SetSize(2, 10);
        ints[0] = 7;
        ints[1] = 5;
        ints.SetSize(1);
        ints.SetSize(4);  // within the allocation: the reused slots start at zero again
        EXPECT_EQ((std::vector<int>{7, 0, 0, 0}), Items(ints));
    }

    {
        CArray<CCounted> array;
        array.SetSize(3);
        EXPECT_EQ(3, CCounted::s_nLive);
        for (int i = 0; i < 40; i++)
            array.Add(CCounted(i));  // several reallocations
        EXPECT_EQ(43, CCounted::s_nLive);
        array.InsertAt(1, CCounted(-1), 5);
        EXPECT_EQ(48, CCounted::s_nLive);
        array.RemoveAt(0, 10);
        EXPECT_EQ(38, CCounted::s_nLive);
        EXPECT_EQ(2, array[0].m_n);
        array.SetSize(5);
        array.FreeExtra();
        EXPECT_EQ(5, CCounted::s_nLive);
        array.RemoveAll();
        EXPECT_EQ(0, CCounted::s_nLive);
        array.SetSize(6);
    }
    EXPECT_EQ(0, CCounted::s_nLive);
}

TEST(CollArray, EditingOperations)
{
    CStringArray array;
    EXPECT_TRUE(array.IsEmpty());
    EXPECT_EQ(-1, array.GetUpperBound());
    EXPECT_EQ(0, array.Add(_T("b")));
    EXPECT_EQ(1, array.Add(CString(_T("d"))));
    array.InsertAt(0, _T("a"));
    array.InsertAt(2, _T("c"));
    array.InsertAt(6, _T("g"), 2);  // past the end: the gap holds empty strings
    EXPECT_EQ((std::vector<CString>{_T("a"), _T("b"), _T("c"), _T("d"), _T(""), _T(""), _T("g"), _T("g")}),
        Items(array));
    EXPECT_EQ(7, array.GetUpperBound());
    EXPECT_EQ(8, array.GetCount());

    array.RemoveAt(4, 4);
    array.SetAt(3, _T("D"));
    array.ElementAt(2) = _T("C");
    array.SetAtGrow(5, _T("F"));
    EXPECT_EQ((std::vector<CString>{_T("a"), _T("b"), _T("C"), _T("D"), _T(""), _T("F")}), Items(array));

    CStringArray other;
    other.Add(_T("x"));
    other.Add(_T("y"));
    EXPECT_EQ(6, array.Append(other));
    array.InsertAt(1, &other);
    EXPECT_EQ((std::vector<CString>{_T("a"), _T("x"), _T("y"), _T("b"), _T("C"), _T("D"), _T(""), _T("F"), _T("x"),
                  _T("y")}),
        Items(array));
    other.InsertAt(1, &other);
    EXPECT_EQ((std::vector<CString>{_T("x"), _T("x"), _T("y"), _T("y")}), Items(other));
    other.Copy(array);
    EXPECT_EQ(Items(array), Items(other));

    // An element of the array itself as the argument, across reallocations and shifts.
    CStringArray self;
    self.Add(_T("a rather long string that does not fit in place"));
    for (int i = 0; i < 20; i++)
        self.Add(self[i]);
    self.InsertAt(0, self[20], 3);
    self.SetAtGrow(40, self[0]);
    EXPECT_EQ(41, self.GetSize());
    EXPECT_EQ(self[1], self[40]);
    EXPECT_EQ(CString(_T("a rather long string that does not fit in place")), self[40]);
    EXPECT_EQ(CString(_T("")), self[39]);
}

TEST(CollArray, BadIndexesThrowInvalidArgument)
{
    CDWordArray array;
    array.Add(1);
    array.Add(2);
    const CDWordArray& constArray = array;
    const std::pair<const char*, std::function<void()>> actions[] = {
        {"GetAt(-1)", [&] { array.GetAt(-1); }},
        {"GetAt(size)", [&] { array.GetAt(2); }},
        {"const GetAt(size)", [&] { constArray.GetAt(2); }},
        {"SetAt(size)", [&] { array.SetAt(2, 0); }},
        {"ElementAt(-1)", [&] { array.ElementAt(-1); }},
        {"operator[](size)", [&] { array[2] = 0; }},
        {"SetAtGrow(-1)", [&] { array.SetAtGrow(-1, 0); }},
        {"InsertAt(-1)", [&] { array.InsertAt(-1, DWORD{0}); }},
        {"InsertAt count 0", [&] { array.InsertAt(0, 0, 0); }},
        {"InsertAt null array", [&] { array.InsertAt(0, nullptr); }},
        {"RemoveAt(-1)", [&] { array.RemoveAt(-1); }},
        {"RemoveAt past the end", [&] { array.RemoveAt(1, 2); }},
        {"RemoveAt negative count", [&] { array.RemoveAt(0, -1); }},
        {"SetSize(-1)", [&] { array.SetSize(-1); }},
        {"Append itself", [&] { array.Append(array); }},
    };
    for (const auto& [pszWhat, action] : actions)
        ExpectInvalidArg(action, pszWhat);
    EXPECT_EQ((std::vector<DWORD>{1, 2}), Items(array));
}

// ---------------------------------------------------------------------------
// CList

TEST(CollList, AddsInsertsAndRemovesAtPositions)
{
    CStringList list;
    EXPECT_EQ(nullptr, list.GetHeadPosition());
    POSITION posB = list.AddTail(_T("b"));
    list.AddHead(_T("a"));
    POSITION posD = list.AddTail(_T("d"));
    list.InsertBefore(posD, _T("c"));
    list.InsertAfter(posD, _T("e"));
    list.InsertBefore(nullptr, _T("0"));  // NULL: at the head
    list.InsertAfter(nullptr, _T("f"));   // NULL: at the tail
    EXPECT_EQ((std::vector<CString>{_T("0"), _T("a"), _T("b"), _T("c"), _T("d"), _T("e"), _T("f")}), Items(list));
    EXPECT_EQ(7, list.GetCount());
    EXPECT_EQ(CString(_T("0")), list.GetHead());
    EXPECT_EQ(CString(_T("f")), list.GetTail());

    list.SetAt(posB, _T("B"));
    list.RemoveAt(posD);
    EXPECT_EQ(CString(_T("0")), list.RemoveHead());
    EXPECT_EQ(CString(_T("f")), list.RemoveTail());
    list.RemoveAt(list.GetHeadPosition());
    list.RemoveAt(list.GetTailPosition());
    EXPECT_EQ((std::vector<CString>{_T("B"), _T("c")}), Items(list));

    std::vector<CString> backwards;
    for (POSITION pos = list.GetTailPosition(); pos != nullptr;)
        backwards.push_back(list.GetPrev(pos));
    EXPECT_EQ((std::vector<CString>{_T("c"), _T("B")}), backwards);

    list.RemoveAll();
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(nullptr, list.GetTailPosition());
    ExpectInvalidArg([&] { list.RemoveHead(); }, "RemoveHead of an empty list");
    ExpectInvalidArg([&] { list.GetTail(); }, "GetTail of an empty list");
}

TEST(CollList, FindsByValueAndIndex)
{
    CObList list;
    CCollItem a, b;
    list.AddTail(&a);
    POSITION posB = list.AddTail(&b);
    POSITION posA2 = list.AddTail(&a);
    EXPECT_EQ(list.GetHeadPosition(), list.Find(&a));
    EXPECT_EQ(posA2, list.Find(&a, list.GetHeadPosition()));
    EXPECT_EQ(nullptr, list.Find(&a, posA2));
    EXPECT_EQ(posB, list.Find(&b));
    EXPECT_EQ(nullptr, list.Find(nullptr));
    EXPECT_EQ(posB, list.FindIndex(1));
    EXPECT_EQ(nullptr, list.FindIndex(3));
    EXPECT_EQ(nullptr, list.FindIndex(-1));

    CStringList strings;
    strings.AddTail(_T("x"));
    POSITION posY = strings.AddTail(_T("y"));
    EXPECT_EQ(posY, strings.Find(_T("y")));
    EXPECT_EQ(nullptr, strings.Find(_T("z")));
}

TEST(CollList, AddsWholeListsInOrderAndDestroysEveryElement)
{
    {
        CList<CCounted> list(3);
        list.AddTail(CCounted(2));
        list.AddTail(CCounted(3));
        CList<CCounted> other;
        other.AddTail(CCounted(0));
        other.AddTail(CCounted(1));
        list.AddHead(&other);
        list.AddTail(&other);
        list.AddTail(&list);  // counted, so adding itself ends
        list.AddHead(&list);
        std::vector<int> values;
        for (const CCounted& c : Items(list))
            values.push_back(c.m_n);
        EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 0, 1, 0, 1, 2, 3, 0, 1, 0, 1, 2, 3, 0, 1, 0, 1, 2, 3, 0, 1}), values);
        EXPECT_EQ(26, CCounted::s_nLive);

        while (list.GetCount() > 1)
            list.RemoveHead();
        EXPECT_EQ(3, CCounted::s_nLive);
        list.RemoveTail();  // the last one: the blocks go back as well
        EXPECT_EQ(2, CCounted::s_nLive);
        list.AddTail(CCounted(9));
    }
    EXPECT_EQ(0, CCounted::s_nLive);
}

// ---------------------------------------------------------------------------
// CMap

TEST(CollMap, HashesAsTheFrameworkDoes)
{
    EXPECT_EQ(0x12u, HashKey<UINT>(0x123));
    EXPECT_EQ(0x0FFFFFFFu, HashKey<DWORD>(0xFFFFFFFF));
    EXPECT_EQ(0x123u, HashKey<void*>(reinterpret_cast<void*>(0x1230)));
    EXPECT_EQ(0u, HashKey<LPCTSTR>(_T("")));
    EXPECT_EQ(65u * 33 + 66, HashKey<LPCTSTR>(_T("AB")));
    EXPECT_EQ(65u * 33 + 66, HashKey<LPCSTR>("AB"));
    EXPECT_EQ(65u * 33 + 66, HashKey<const CString&>(CString(_T("AB"))));
    EXPECT_EQ(0xFFFFFF80u, HashKey<LPCSTR>("\x80"));  // ANSI characters are signed
    UINT nHash = 0;
    for (const wchar_t* p = L"a longer key, long enough to wrap"; *p != 0; p++)
        nHash = nHash * 33 + *p;
    EXPECT_EQ(nHash, HashKey<LPCWSTR>(L"a longer key, long enough to wrap"));
}

TEST(CollMap, IteratesBucketsInOrderAndEachChainFromItsHead)
{
    // Buckets (key >> 4) % 17: 1 -> 0, 16 -> 1, 17 -> 1, 33 -> 2; 17 was added after 16, so it leads.
    CMap<UINT, UINT, int, int> map;
    map.SetAt(1, 10);
    map.SetAt(16, 20);
    map.SetAt(17, 30);
    map.SetAt(33, 40);
    EXPECT_EQ((std::vector<UINT>{1, 17, 16, 33}), Keys(map));

    std::vector<UINT> pairs;
    for (auto* pPair = map.PGetFirstAssoc(); pPair != nullptr; pPair = map.PGetNextAssoc(pPair))
        pairs.push_back(pPair->key);
    EXPECT_EQ(Keys(map), pairs);

    // Rewriting a value keeps the entry where it is; a removed and re-added key leads its chain.
    map[16] = 21;
    EXPECT_EQ((std::vector<UINT>{1, 17, 16, 33}), Keys(map));
    EXPECT_TRUE(map.RemoveKey(16));
    EXPECT_FALSE(map.RemoveKey(16));
    map.SetAt(16, 22);
    map.SetAt(16 + 17 * 16, 50);  // bucket 1 again
    EXPECT_EQ((std::vector<UINT>{1, 16 + 17 * 16, 16, 17, 33}), Keys(map));

    // Another table size moves the buckets: (key >> 4) % 3.
    CMap<UINT, UINT, int, int> small;
    small.InitHashTable(3);
    for (UINT key : {0x00u, 0x10u, 0x20u, 0x30u, 0x40u})
        small[key] = 0;
    EXPECT_EQ((std::vector<UINT>{0x30u, 0x00u, 0x40u, 0x10u, 0x20u}), Keys(small));
}

TEST(CollMap, LooksUpSetsAndRemoves)
{
    CMapStringToString map;
    EXPECT_EQ(nullptr, map.GetStartPosition());
    map.SetAt(_T("one"), _T("1"));
    map[_T("two")] = _T("2");
    map.SetAt(_T("one"), _T("uno"));
    EXPECT_EQ(2, map.GetCount());
    EXPECT_EQ(BEFORE_START_POSITION, map.GetStartPosition());

    CString value;
    EXPECT_TRUE(map.Lookup(_T("one"), value));
    EXPECT_EQ(CString(_T("uno")), value);
    EXPECT_FALSE(map.Lookup(_T("three"), value));
    LPCTSTR pszKey = nullptr;
    EXPECT_TRUE(map.LookupKey(_T("two"), pszKey));
    EXPECT_STREQ(_T("two"), pszKey);
    EXPECT_EQ(CString(_T("2")), map.PLookup(_T("two"))->value);
    EXPECT_EQ(nullptr, map.PLookup(_T("three")));

    EXPECT_TRUE(map.RemoveKey(_T("one")));
    EXPECT_FALSE(map.RemoveKey(_T("one")));
    EXPECT_EQ(1, map.GetSize());
    map.RemoveAll();
    EXPECT_TRUE(map.IsEmpty());

    CMapWordToPtr words;
    words[7] = &map;
    void* p = nullptr;
    EXPECT_TRUE(words.Lookup(7, p));
    EXPECT_EQ(&map, p);
    CMapPtrToPtr pointers;
    pointers.SetAt(&map, &words);
    EXPECT_TRUE(pointers.Lookup(&map, p));
    EXPECT_EQ(&words, p);
}

TEST(CollMap, AllocatesTheTableLazilyAndFreesItWhenEmpty)
{
    CProbeMap map;
    EXPECT_EQ(17u, map.GetHashTableSize());
    EXPECT_FALSE(map.HasHashTable());
    int value = 0;
    EXPECT_FALSE(map.Lookup(5, value));
    EXPECT_FALSE(map.RemoveKey(5));
    EXPECT_FALSE(map.HasHashTable());

    map.InitHashTable(31, FALSE);
    EXPECT_EQ(31u, map.GetHashTableSize());
    EXPECT_FALSE(map.HasHashTable());
    map.SetAt(5, 50);
    map.SetAt(6, 60);
    EXPECT_TRUE(map.HasHashTable());
    ExpectInvalidArg([&] { map.InitHashTable(7); }, "InitHashTable of a filled map");

    EXPECT_TRUE(map.RemoveKey(5));
    EXPECT_TRUE(map.HasHashTable());
    EXPECT_TRUE(map.RemoveKey(6));
    EXPECT_FALSE(map.HasHashTable());
    EXPECT_EQ(31u, map.GetHashTableSize());
    EXPECT_EQ(nullptr, map.GetStartPosition());

    map.InitHashTable(7);
    EXPECT_TRUE(map.HasHashTable());
    EXPECT_EQ(7u, map.GetHashTableSize());
}

// ---------------------------------------------------------------------------
// Run-time classes and the archive form

TEST(CollClasses, SerialOnesAreSerialAndPointerOnesAreNot)
{
    const std::pair<CRuntimeClass*, bool> classes[] = {
        {RUNTIME_CLASS(CByteArray), true},
        {RUNTIME_CLASS(CWordArray), true},
        {RUNTIME_CLASS(CDWordArray), true},
        {RUNTIME_CLASS(CUIntArray), false},
        {RUNTIME_CLASS(CPtrArray), false},
        {RUNTIME_CLASS(CObArray), true},
        {RUNTIME_CLASS(CStringArray), true},
        {RUNTIME_CLASS(CPtrList), false},
        {RUNTIME_CLASS(CObList), true},
        {RUNTIME_CLASS(CStringList), true},
        {RUNTIME_CLASS(CMapStringToString), true},
        {RUNTIME_CLASS(CMapStringToPtr), false},
        {RUNTIME_CLASS(CMapStringToOb), true},
        {RUNTIME_CLASS(CMapPtrToPtr), false},
        {RUNTIME_CLASS(CMapWordToPtr), false},
    };
    for (const auto& [pClass, bSerial] : classes)
    {
        EXPECT_EQ(bSerial ? 0u : 0xFFFFu, pClass->m_wSchema) << pClass->m_lpszClassName;
        EXPECT_EQ(RUNTIME_CLASS(CObject), pClass->m_pBaseClass) << pClass->m_lpszClassName;
        EXPECT_EQ(pClass, CRuntimeClass::FromName(pClass->m_lpszClassName));
        CObject* pObject = pClass->CreateObject();
        EXPECT_EQ(bSerial, pObject != nullptr) << pClass->m_lpszClassName;
        if (pObject != nullptr)
        {
            EXPECT_EQ(pClass, pObject->GetRuntimeClass());
            delete pObject;
        }
    }
}

namespace
{
// A collection, how to fill it, its archive form, and how to free the objects it holds.
struct ArchiveCase
{
    const char* pszName;
    std::function<std::unique_ptr<CObject>()> make;
    std::function<void(CObject&)> fill;
    Bytes bytes;
    std::function<void(CObject&)> release = [](CObject&) {};
    // What storing the loaded collection gives, when not the same bytes.
    Bytes reloadedBytes = {};
};

template <class T>
std::function<std::unique_ptr<CObject>()> Maker()
{
    return [] { return std::make_unique<T>(); };
}

template <class T>
T& As(CObject& ob)
{
    return static_cast<T&>(ob);
}

std::vector<ArchiveCase> ArchiveCases()
{
    Bytes bigBytes = {0xFF, 0xFF, 0x00, 0x00, 0x01, 0x00};
    for (int i = 0; i < 0x10000; i++)
        bigBytes.push_back(static_cast<BYTE>(i * 7));

    return {
        {"CStringArray", Maker<CStringArray>(), [](CObject& ob) { As<CStringArray>(ob).Add(_T("AB")); },
            {0x01, 0x00, 0xFF, 0xFE, 0xFF, 0x02, 0x41, 0x00, 0x42, 0x00}},
        {"CDWordArray", Maker<CDWordArray>(),
            [](CObject& ob) {
                As<CDWordArray>(ob).Add(0x11223344);
                As<CDWordArray>(ob).Add(0xAABBCCDD);
            },
            {0x02, 0x00, 0x44, 0x33, 0x22, 0x11, 0xDD, 0xCC, 0xBB, 0xAA}},
        {"CWordArray", Maker<CWordArray>(),
            [](CObject& ob) {
                As<CWordArray>(ob).Add(0x1234);
                As<CWordArray>(ob).Add(0xABCD);
            },
            {0x02, 0x00, 0x34, 0x12, 0xCD, 0xAB}},
        {"CByteArray", Maker<CByteArray>(),
            [](CObject& ob) {
                for (BYTE b : {1, 2, 0xFF})
                    As<CByteArray>(ob).Add(b);
            },
            {0x03, 0x00, 0x01, 0x02, 0xFF}},
        {"CByteArray, counted in a DWORD", Maker<CByteArray>(),
            [](CObject& ob) {
                for (int i = 0; i < 0x10000; i++)
                    As<CByteArray>(ob).Add(static_cast<BYTE>(i * 7));
            },
            bigBytes},
        {"CUIntArray", Maker<CUIntArray>(), [](CObject& ob) { As<CUIntArray>(ob).Add(0x01020304); },
            {0x01, 0x00, 0x04, 0x03, 0x02, 0x01}},
        {"empty CStringArray", Maker<CStringArray>(), [](CObject&) {}, {0x00, 0x00}},
        {"CStringList", Maker<CStringList>(),
            [](CObject& ob) {
                As<CStringList>(ob).AddTail(_T("A"));
                As<CStringList>(ob).AddTail(_T(""));
                As<CStringList>(ob).AddTail(_T("B"));
            },
            {0x03, 0x00, 0xFF, 0xFE, 0xFF, 0x01, 0x41, 0x00, 0xFF, 0xFE, 0xFF, 0x00, 0xFF, 0xFE, 0xFF, 0x01, 0x42,
                0x00}},
        // Hashes 65, 66, 68 fall in buckets 14, 15 and 0.
        {"CMapStringToString", Maker<CMapStringToString>(),
            [](CObject& ob) {
                As<CMapStringToString>(ob).SetAt(_T("A"), _T("x"));
                As<CMapStringToString>(ob).SetAt(_T("B"), _T("y"));
                As<CMapStringToString>(ob).SetAt(_T("D"), _T("z"));
            },
            {0x03, 0x00, 0xFF, 0xFE, 0xFF, 0x01, 'D', 0x00, 0xFF, 0xFE, 0xFF, 0x01, 'z', 0x00, 0xFF, 0xFE, 0xFF, 0x01,
                'A', 0x00, 0xFF, 0xFE, 0xFF, 0x01, 'x', 0x00, 0xFF, 0xFE, 0xFF, 0x01, 'B', 0x00, 0xFF, 0xFE, 0xFF, 0x01,
                'y', 0x00}},
        {"CMap<UINT, UINT, int, int>", Maker<CMap<UINT, UINT, int, int>>(),
            [](CObject& ob) {
                auto& map = As<CMap<UINT, UINT, int, int>>(ob);
                map.SetAt(1, 10);
                map.SetAt(16, -1);
                map.SetAt(17, 30);
                map.SetAt(33, 40);
            },
            {0x04, 0x00, 0x01, 0, 0, 0, 0x0A, 0, 0, 0, 0x11, 0, 0, 0, 0x1E, 0, 0, 0, 0x10, 0, 0, 0, 0xFF, 0xFF, 0xFF,
                0xFF, 0x21, 0, 0, 0, 0x28, 0, 0, 0},
            [](CObject&) {},
            // Loading adds 17 and then 16 to the head of bucket 1, which turns that chain around.
            {0x04, 0x00, 0x01, 0, 0, 0, 0x0A, 0, 0, 0, 0x10, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x11, 0, 0, 0, 0x1E, 0, 0,
                0, 0x21, 0, 0, 0, 0x28, 0, 0, 0}},
        // The class record once, then a reference to it.
        {"CObList", Maker<CObList>(),
            [](CObject& ob) {
                As<CObList>(ob).AddTail(new CCollItem(1));
                As<CObList>(ob).AddTail(new CCollItem(2));
            },
            Concat({{0x02, 0x00}, kItemClass, {0x01, 0, 0, 0}, kItemClassRef, {0x02, 0, 0, 0}}),
            [](CObject& ob) {
                for (CObject* pItem : Items(As<CObList>(ob)))
                    delete pItem;
            }},
        {"CObArray", Maker<CObArray>(),
            [](CObject& ob) {
                As<CObArray>(ob).Add(new CCollItem(3));
                As<CObArray>(ob).Add(nullptr);
                As<CObArray>(ob).Add(new CCollItem(4));
            },
            Concat({{0x03, 0x00}, kItemClass, {0x03, 0, 0, 0}, {0x00, 0x00}, kItemClassRef, {0x04, 0, 0, 0}}),
            [](CObject& ob) {
                for (CObject* pItem : Items(As<CObArray>(ob)))
                    delete pItem;
            }},
        {"CMapStringToOb", Maker<CMapStringToOb>(),
            [](CObject& ob) {
                As<CMapStringToOb>(ob).SetAt(_T("A"), new CCollItem(5));
                As<CMapStringToOb>(ob).SetAt(_T("D"), new CCollItem(6));
            },
            Concat({{0x02, 0x00, 0xFF, 0xFE, 0xFF, 0x01, 'D', 0x00}, kItemClass, {0x06, 0, 0, 0},
                {0xFF, 0xFE, 0xFF, 0x01, 'A', 0x00}, kItemClassRef, {0x05, 0, 0, 0}}),
            [](CObject& ob) {
                for (auto* pPair = As<CMapStringToOb>(ob).PGetFirstAssoc(); pPair != nullptr;
                     pPair = As<CMapStringToOb>(ob).PGetNextAssoc(pPair))
                    delete pPair->value;
            }},
    };
}
}  // namespace

TEST(CollArchive, WritesTheFrameworkBytesAndReadsThemBack)
{
    for (const ArchiveCase& c : ArchiveCases())
    {
        std::unique_ptr<CObject> pStored = c.make();
        c.fill(*pStored);
        EXPECT_EQ(c.bytes, StoreBytes(*pStored)) << c.pszName;

        std::unique_ptr<CObject> pLoaded = c.make();
        EXPECT_EQ(-1, LoadCause(*pLoaded, c.bytes)) << c.pszName;
        EXPECT_EQ(c.reloadedBytes.empty() ? c.bytes : c.reloadedBytes, StoreBytes(*pLoaded)) << c.pszName;
        c.release(*pStored);
        c.release(*pLoaded);
    }
    EXPECT_EQ(0, CCollItem::s_nLive);
}

TEST(CollArchive, LoadsContentsAndObjectsOfTheirClass)
{
    const Bytes words = {0x03, 0x00, 0x01, 0x00, 0x02, 0x00, 0x03, 0x00};
    CWordArray array;
    array.Add(9);
    ASSERT_EQ(-1, LoadCause(array, words));
    EXPECT_EQ((std::vector<WORD>{1, 2, 3}), Items(array));

    CStringList strings;
    ASSERT_EQ(-1, LoadCause(strings, {0x02, 0x00, 0xFF, 0xFE, 0xFF, 0x01, 0x41, 0x00, 0x01, 'b'}));
    EXPECT_EQ((std::vector<CString>{_T("A"), _T("b")}), Items(strings));

    CObList list;
    ASSERT_EQ(-1, LoadCause(list, Concat({{0x02, 0x00}, kItemClass, {0x07, 0, 0, 0}, kItemClassRef, {0x08, 0, 0, 0}})));
    ASSERT_EQ(2, list.GetCount());
    std::vector<DWORD> values;
    for (CObject* pOb : Items(list))
    {
        EXPECT_EQ(RUNTIME_CLASS(CCollItem), pOb->GetRuntimeClass());
        values.push_back(static_cast<CCollItem*>(pOb)->m_n);
        delete pOb;
    }
    EXPECT_EQ((std::vector<DWORD>{7, 8}), values);
    EXPECT_EQ(0, CCollItem::s_nLive);

    // Strings keep embedded NULs on the way into lists and arrays.
    CStringList withNul;
    ASSERT_EQ(-1, LoadCause(withNul, {0x01, 0x00, 0xFF, 0xFE, 0xFF, 0x03, 'A', 0x00, 0x00, 0x00, 'B', 0x00}));
    EXPECT_EQ(3, withNul.GetHead().GetLength());
    CStringArray nulArray;
    nulArray.Add(withNul.GetHead());
    nulArray.InsertAt(0, withNul.GetHead());
    nulArray.SetAtGrow(2, withNul.GetHead());
    withNul.AddTail(&withNul);
    withNul.InsertBefore(withNul.GetHeadPosition(), nulArray[2]);
    for (const CString& str : Items(nulArray))
        EXPECT_EQ(3, str.GetLength());
    for (const CString& str : Items(withNul))
        EXPECT_EQ(3, str.GetLength());

    CMapStringToString map;
    ASSERT_EQ(-1, LoadCause(map, {0x01, 0x00, 0x01, 'k', 0x01, 'v'}));
    CString value;
    EXPECT_TRUE(map.Lookup(_T("k"), value));
    EXPECT_EQ(CString(_T("v")), value);
}

TEST(CollArchive, PointerCollectionsWriteNothing)
{
    int n = 0;
    CPtrArray array;
    array.Add(&n);
    CPtrList list;
    list.AddTail(&n);
    CMapPtrToPtr map;
    map.SetAt(&n, &n);
    CMapStringToPtr byName;
    byName.SetAt(_T("n"), &n);
    CMapWordToPtr byWord;
    byWord.SetAt(1, &n);
    for (CObject* pOb : std::initializer_list<CObject*>{&array, &list, &map, &byName, &byWord})
        EXPECT_TRUE(StoreBytes(*pOb).empty()) << pOb->GetRuntimeClass()->m_lpszClassName;
}

TEST(CollArchive, EveryTruncatedArchiveThrowsAndLeaksNothing)
{
    for (const ArchiveCase& c : ArchiveCases())
    {
        {
            // Once in full first, so that anything set up on first use is not counted.
            std::unique_ptr<CObject> pLoaded = c.make();
            EXPECT_EQ(-1, LoadCause(*pLoaded, c.bytes)) << c.pszName;
            c.release(*pLoaded);
        }
        const size_t nStep = c.bytes.size() > 1000 ? 997 : 1;
        for (size_t nLength = 0; nLength < c.bytes.size(); nLength += nStep)
        {
            const long long nBefore = g_nLiveBytes;
            int nCause;
            {
                std::unique_ptr<CObject> pLoaded = c.make();
                nCause = LoadCause(*pLoaded, c.bytes, nLength);
                c.release(*pLoaded);
            }
            const long long nAfter = g_nLiveBytes;
            // A class record cut inside its name reads as a bad class; anything else as the end of the file.
            EXPECT_TRUE(nCause == CArchiveException::endOfFile || nCause == CArchiveException::badClass)
                << c.pszName << ", " << nLength << " bytes: cause " << nCause;
            EXPECT_EQ(nBefore, nAfter) << c.pszName << ", " << nLength << " bytes";
            EXPECT_EQ(0, CCollItem::s_nLive) << c.pszName << ", " << nLength << " bytes";
        }
    }
}

TEST(CollArchive, HugeCountsFailWithoutHugeAllocations)
{
    // 0x7FFFFFFF elements announced, a few bytes present.
    const Bytes header = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F};
    const Bytes some = {0xFF, 0xFE, 0xFF, 0x01, 0x41, 0x00, 0xFF, 0xFE, 0xFF, 0x01, 0x42, 0x00, 0x00, 0x00};
    for (const ArchiveCase& c : ArchiveCases())
    {
        const Bytes bytes = Concat({header, some});
        const long long nBefore = g_nLiveBytes;
        g_nPeakBytes = nBefore;
        int nCause;
        {
            std::unique_ptr<CObject> pLoaded = c.make();
            nCause = LoadCause(*pLoaded, bytes);
            c.release(*pLoaded);
        }
        EXPECT_TRUE(nCause >= 0) << c.pszName;  // a CArchiveException
        EXPECT_LT(g_nPeakBytes - nBefore, 1 << 20) << c.pszName;
        EXPECT_EQ(nBefore, g_nLiveBytes) << c.pszName;
    }
    EXPECT_EQ(0, CCollItem::s_nLive);
}

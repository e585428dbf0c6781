#include "core/Registry.h"

#include <gtest/gtest.h>

#include "tests/TestSupport.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <vector>

namespace
{
constexpr LPCWSTR kTestRoot = L"Software\\Paneforge Tests\\Registry";
constexpr LPCWSTR kTestParent = L"Software\\Paneforge Tests";

// An object the archive can recreate by class, counting its live instances.
class CRegTestItem : public CObject
{
    DECLARE_SERIAL(CRegTestItem)
public:
    CRegTestItem() { s_nAlive++; }
    explicit CRegTestItem(DWORD dwValue) : m_dwValue(dwValue) { s_nAlive++; }
    ~CRegTestItem() override { s_nAlive--; }

    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar << m_dwValue;
        else
            ar >> m_dwValue;
    }

    DWORD m_dwValue = 0;
    static int s_nAlive;
};
int CRegTestItem::s_nAlive = 0;
IMPLEMENT_SERIAL(CRegTestItem, CObject, 1)

// A wrapper class an application substitutes for the library's.
class CTestRegistry : public CKVXPRegistry
{
    DECLARE_DYNCREATE(CTestRegistry)
public:
    CTestRegistry() { s_nAlive++; }
    ~CTestRegistry() override { s_nAlive--; }
    static int s_nAlive;
};
int CTestRegistry::s_nAlive = 0;
IMPLEMENT_DYNCREATE(CTestRegistry, CKVXPRegistry)

using RawValue = RawRegValue;

CString TestPath(LPCWSTR lpszSubKey = nullptr)
{
    CString strPath = kTestRoot;
    if (lpszSubKey != nullptr && *lpszSubKey != L'\0')
        strPath += CString(L"\\") + lpszSubKey;
    return strPath;
}

RawValue QueryRaw(LPCWSTR lpszValue, LPCWSTR lpszSubKey = nullptr, HKEY hRoot = HKEY_CURRENT_USER)
{
    return QueryRegValue(TestPath(lpszSubKey), lpszValue, hRoot);
}

void SetRaw(LPCWSTR lpszValue, DWORD dwType, const Bytes& data)
{
    ASSERT_TRUE(SetRegValue(kTestRoot, lpszValue, dwType, data));
}

BOOL KeyPresent(LPCWSTR lpszSubKey, HKEY hRoot = HKEY_CURRENT_USER)
{
    return RegKeyExists(TestPath(lpszSubKey), hRoot);
}

BOOL CreateTestKey(LPCWSTR lpszSubKey)
{
    HKEY hKey = nullptr;
    if (::RegCreateKeyW(HKEY_CURRENT_USER, TestPath(lpszSubKey), &hKey) != ERROR_SUCCESS)
        return FALSE;
    ::RegCloseKey(hKey);
    return TRUE;
}

Bytes WideBytes(LPCWSTR lpsz, size_t cch)
{
    const BYTE* p = reinterpret_cast<const BYTE*>(lpsz);
    return Bytes(p, p + cch * sizeof(WCHAR));
}

// How the archive writes a CRegTestItem the first time: new-class tag, schema, class name, data.
Bytes ArchivedItem(DWORD dwValue)
{
    const CStringA strName = RUNTIME_CLASS(CRegTestItem)->m_lpszClassName;
    Bytes bytes = {0xFF, 0xFF, 0x01, 0x00, static_cast<BYTE>(strName.GetLength()), 0x00};
    for (int i = 0; i < strName.GetLength(); i++)
        bytes.push_back(static_cast<BYTE>(strName[i]));
    for (int i = 0; i < 4; i++)
        bytes.push_back(static_cast<BYTE>(dwValue >> (8 * i)));
    return bytes;
}

class RegistryTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ::RegDeleteTreeW(HKEY_CURRENT_USER, kTestRoot);
        HKEY hKey = nullptr;
        ASSERT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, kTestRoot, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &hKey,
                      nullptr),
            ERROR_SUCCESS);
        ::RegCloseKey(hKey);
    }

    void TearDown() override
    {
        ::RegDeleteTreeW(HKEY_CURRENT_USER, kTestRoot);
        ::RegDeleteKeyW(HKEY_CURRENT_USER, kTestParent);  // only when no other test keeps keys there
        KVXPSetRegistryClass(nullptr);
    }

    // A wrapper whose current key is the test key.
    CKVXPRegistry* OpenTestKey(CKVXPRegistryProvider& provider, BOOL bReadOnly)
    {
        CKVXPRegistry* pReg = provider.GetRegistry(FALSE, bReadOnly, TRUE);
        EXPECT_TRUE(pReg->Open(kTestRoot));
        return pReg;
    }
};

TEST_F(RegistryTest, NewWrapperStartsAtTheUserRootWithNothingRecorded)
{
    CObject* pObject = RUNTIME_CLASS(CKVXPRegistry)->CreateObject();
    ASSERT_NE(pObject, nullptr);
    CKVXPRegistry* pReg = DYNAMIC_DOWNCAST(CKVXPRegistry, pObject);
    ASSERT_NE(pReg, nullptr);
    EXPECT_STREQ(RUNTIME_CLASS(CKVXPRegistry)->m_lpszClassName, "CKVXPRegistry");
    EXPECT_EQ(pReg->m_nLastError, 0);
    EXPECT_EQ(pReg->m_dwLastType, 0u);
    EXPECT_EQ(pReg->m_dwLastSize, 0u);
    EXPECT_EQ(pReg->m_hKey, HKEY_CURRENT_USER);
    EXPECT_FALSE(pReg->m_bAdmin);
    EXPECT_TRUE(pReg->m_strPath.IsEmpty());
    EXPECT_FALSE(pReg->m_bReadOnly);
    delete pObject;
}

struct WriterCase
{
    LPCWSTR lpszName;
    std::function<BOOL(CKVXPRegistry&, LPCWSTR)> write;
    DWORD dwType;
    Bytes expected;
};

TEST_F(RegistryTest, WritersStoreTheirExactBytes)
{
    const WriterCase cases[] = {
        {L"String", [](CKVXPRegistry& r, LPCWSTR n) { return r.WriteString(n, L"Ab"); }, REG_SZ,
            WideBytes(L"Ab", 3)},
        {L"EmptyString", [](CKVXPRegistry& r, LPCWSTR n) { return r.WriteString(n, L""); }, REG_SZ, {0, 0}},
        {L"Int", [](CKVXPRegistry& r, LPCWSTR n) { return r.WriteInt(n, -2); }, REG_DWORD, {0xFE, 0xFF, 0xFF, 0xFF}},
        {L"DWord", [](CKVXPRegistry& r, LPCWSTR n) { return r.WriteDWord(n, 0x01020304); }, REG_DWORD,
            {0x04, 0x03, 0x02, 0x01}},
        {L"Size", [](CKVXPRegistry& r, LPCWSTR n) { return r.WriteSize(n, CSize(1, -1)); }, REG_BINARY,
            {0x01, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}},
        {L"Binary",
            [](CKVXPRegistry& r, LPCWSTR n) {
                BYTE data[] = {9, 8, 7};
                return r.WriteBinary(n, data, 3);
            },
            REG_BINARY, {9, 8, 7}},
        {L"Rect", [](CKVXPRegistry& r, LPCWSTR n) { return r.WriteRect(n, CRect(1, 2, 3, -4)); }, REG_BINARY,
            {1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 0xFC, 0xFF, 0xFF, 0xFF}},
        {L"Point", [](CKVXPRegistry& r, LPCWSTR n) { return r.WritePoint(n, CPoint(5, -6)); }, REG_BINARY,
            {2, 0, 5, 0, 0, 0, 0xFA, 0xFF, 0xFF, 0xFF}},
        {L"WordArray",
            [](CKVXPRegistry& r, LPCWSTR n) {
                CWordArray arr;
                arr.Add(1);
                arr.Add(0xABCD);
                return r.WriteWordArray(n, arr);
            },
            REG_BINARY, {2, 0, 0, 0, 1, 0, 0xCD, 0xAB}},
        {L"ByteArray",
            [](CKVXPRegistry& r, LPCWSTR n) {
                CByteArray arr;
                arr.Add(7);
                arr.Add(8);
                return r.WriteByteArray(n, arr);
            },
            REG_BINARY, {2, 0, 7, 8}},
        {L"DWordArray",
            [](CKVXPRegistry& r, LPCWSTR n) {
                CDWordArray arr;
                arr.Add(0x11223344);
                return r.WriteDWordArray(n, arr);
            },
            REG_BINARY, {1, 0, 0x44, 0x33, 0x22, 0x11}},
        {L"StringArray",
            [](CKVXPRegistry& r, LPCWSTR n) {
                CStringArray arr;
                arr.Add(L"x");
                return r.WriteStringArray(n, arr);
            },
            REG_BINARY, {1, 0, 0xFF, 0xFE, 0xFF, 1, 'x', 0}},
        {L"StringList",
            [](CKVXPRegistry& r, LPCWSTR n) {
                CStringList list;
                list.AddTail(L"x");
                list.AddTail(L"");
                return r.WriteStringList(n, list);
            },
            REG_BINARY, {2, 0, 0xFF, 0xFE, 0xFF, 1, 'x', 0, 0xFF, 0xFE, 0xFF, 0}},
        {L"Serializable",
            [](CKVXPRegistry& r, LPCWSTR n) {
                CRegTestItem item(0x0A0B0C0D);
                return r.WriteSerializable(n, item);
            },
            REG_BINARY, {0x0D, 0x0C, 0x0B, 0x0A}},
        {L"Object",
            [](CKVXPRegistry& r, LPCWSTR n) {
                CRegTestItem item(42);
                return r.WriteObject(n, &item);
            },
            REG_BINARY, ArchivedItem(42)},
        {L"NullObject", [](CKVXPRegistry& r, LPCWSTR n) { return r.WriteObject(n, nullptr); }, REG_BINARY, {0, 0}},
    };

    CKVXPRegistryProvider provider;
    CKVXPRegistry* pReg = OpenTestKey(provider, FALSE);
    for (const WriterCase& c : cases)
    {
        SCOPED_TRACE(CStringA(c.lpszName).GetString());
        ASSERT_TRUE(c.write(*pReg, c.lpszName));
        const RawValue raw = QueryRaw(c.lpszName);
        ASSERT_EQ(raw.lResult, ERROR_SUCCESS);
        EXPECT_EQ(raw.dwType, c.dwType);
        EXPECT_EQ(raw.data, c.expected);
    }

    // An object list stores its count, then each object with its class.
    CObList list;
    CRegTestItem item(7);
    list.AddTail(&item);
    ASSERT_TRUE(pReg->WriteObList(L"ObList", list));
    Bytes expected = {1, 0};
    const Bytes itemBytes = ArchivedItem(7);
    expected.insert(expected.end(), itemBytes.begin(), itemBytes.end());
    EXPECT_EQ(QueryRaw(L"ObList").data, expected);

    // An object whose class cannot be archived is not stored at all.
    CKVXPRegistry notSerializable;
    EXPECT_FALSE(pReg->WriteObject(L"NotSerializable", &notSerializable));
    EXPECT_EQ(QueryRaw(L"NotSerializable").lResult, ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryTest, WritersRecordStatusTypeAndSize)
{
    CKVXPRegistryProvider provider;
    CKVXPRegistry* pReg = OpenTestKey(provider, FALSE);

    ASSERT_TRUE(pReg->WriteString(L"S", L"abc"));
    EXPECT_EQ(pReg->m_nLastError, ERROR_SUCCESS);
    EXPECT_EQ(pReg->m_dwLastType, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(pReg->m_dwLastSize, 4u);  // characters with the terminator

    ASSERT_TRUE(pReg->WriteRect(L"R", CRect(0, 0, 1, 1)));
    EXPECT_EQ(pReg->m_dwLastType, static_cast<DWORD>(REG_BINARY));
    EXPECT_EQ(pReg->m_dwLastSize, 16u);

    ASSERT_TRUE(pReg->WriteInt(L"I", 1));
    EXPECT_EQ(pReg->m_dwLastType, static_cast<DWORD>(REG_DWORD));
    EXPECT_EQ(pReg->m_dwLastSize, 4u);

    // The DWORD and size writers leave the record of the previous call alone.
    pReg->m_nLastError = 1234;
    ASSERT_TRUE(pReg->WriteDWord(L"D", 1));
    ASSERT_TRUE(pReg->WriteSize(L"Z", CSize(1, 2)));
    EXPECT_EQ(pReg->m_nLastError, 1234);
    EXPECT_EQ(pReg->m_dwLastType, static_cast<DWORD>(REG_DWORD));
}

TEST_F(RegistryTest, ValuesReadBackAsWritten)
{
    CKVXPRegistryProvider provider;
    CKVXPRegistry* pReg = OpenTestKey(provider, FALSE);

    ASSERT_TRUE(pReg->WriteString(L"String", L"Paneforge \x00e9t\x00e9"));
    ASSERT_TRUE(pReg->WriteInt(L"Int", -123456));
    ASSERT_TRUE(pReg->WriteDWord(L"DWord", 0xDEADBEEF));
    ASSERT_TRUE(pReg->WriteSize(L"Size", CSize(-3, 400)));
    ASSERT_TRUE(pReg->WriteRect(L"Rect", CRect(-1, -2, 30, 40)));
    ASSERT_TRUE(pReg->WritePoint(L"Point", CPoint(-7, 8)));
    BYTE binary[] = {1, 2, 3, 4, 5};
    ASSERT_TRUE(pReg->WriteBinary(L"Binary", binary, sizeof(binary)));

    CWordArray words;
    words.Add(0);
    words.Add(0xFFFF);
    words.Add(12);
    ASSERT_TRUE(pReg->WriteWordArray(L"Words", words));
    CByteArray bytes;
    bytes.Add(200);
    ASSERT_TRUE(pReg->WriteByteArray(L"Bytes", bytes));
    CDWordArray dwords;
    dwords.Add(1);
    dwords.Add(0x80000000);
    ASSERT_TRUE(pReg->WriteDWordArray(L"DWords", dwords));
    CStringArray strings;
    strings.Add(L"one");
    strings.Add(L"");
    strings.Add(L"three");
    ASSERT_TRUE(pReg->WriteStringArray(L"Strings", strings));
    CStringList stringList;
    stringList.AddTail(L"head");
    stringList.AddTail(L"tail");
    ASSERT_TRUE(pReg->WriteStringList(L"StringList", stringList));
    CRegTestItem item(99);
    ASSERT_TRUE(pReg->WriteObject(L"Object", &item));
    ASSERT_TRUE(pReg->WriteSerializable(L"Serializable", item));

    CKVXPRegistryProvider readProvider;
    CKVXPRegistry* pRead = OpenTestKey(readProvider, TRUE);

    CString str;
    ASSERT_TRUE(pRead->ReadString(L"String", str));
    EXPECT_STREQ(str, L"Paneforge \x00e9t\x00e9");
    int nValue = 0;
    ASSERT_TRUE(pRead->ReadInt(L"Int", nValue));
    EXPECT_EQ(nValue, -123456);
    DWORD dwValue = 0;
    ASSERT_TRUE(pRead->ReadDWord(L"DWord", dwValue));
    EXPECT_EQ(dwValue, 0xDEADBEEFu);
    CSize size;
    ASSERT_TRUE(pRead->ReadSize(L"Size", size));
    EXPECT_EQ(size, CSize(-3, 400));
    CRect rect;
    ASSERT_TRUE(pRead->ReadRect(L"Rect", rect));
    EXPECT_EQ(rect, CRect(-1, -2, 30, 40));
    CPoint pt;
    ASSERT_TRUE(pRead->ReadPoint(L"Point", pt));
    EXPECT_EQ(pt, CPoint(-7, 8));

    LPBYTE pData = nullptr;
    UINT nBytes = 0;
    ASSERT_TRUE(pRead->ReadBinary(L"Binary", &pData, &nBytes));
    ASSERT_NE(pData, nullptr);
    EXPECT_EQ(Bytes(pData, pData + nBytes), Bytes(binary, binary + sizeof(binary)));
    delete[] pData;

    CWordArray wordsRead;
    wordsRead.Add(77);  // replaced, not appended to
    ASSERT_TRUE(pRead->ReadWordArray(L"Words", wordsRead));
    ASSERT_EQ(wordsRead.GetSize(), 3);
    EXPECT_EQ(wordsRead[1], 0xFFFF);
    EXPECT_EQ(wordsRead[2], 12);
    CByteArray bytesRead;
    bytesRead.Add(1);
    ASSERT_TRUE(pRead->ReadByteArray(L"Bytes", bytesRead));
    ASSERT_EQ(bytesRead.GetSize(), 1);
    EXPECT_EQ(bytesRead[0], 200);
    CDWordArray dwordsRead;
    ASSERT_TRUE(pRead->ReadDWordArray(L"DWords", dwordsRead));
    ASSERT_EQ(dwordsRead.GetSize(), 2);
    EXPECT_EQ(dwordsRead[1], 0x80000000u);
    CStringArray stringsRead;
    stringsRead.Add(L"stale");
    ASSERT_TRUE(pRead->ReadStringArray(L"Strings", stringsRead));
    ASSERT_EQ(stringsRead.GetSize(), 3);
    EXPECT_STREQ(stringsRead[0], L"one");
    EXPECT_STREQ(stringsRead[1], L"");
    EXPECT_STREQ(stringsRead[2], L"three");
    CStringList listRead;
    listRead.AddTail(L"stale");
    ASSERT_TRUE(pRead->ReadStringList(L"StringList", listRead));
    ASSERT_EQ(listRead.GetCount(), 2);
    EXPECT_STREQ(listRead.GetHead(), L"head");
    EXPECT_STREQ(listRead.GetTail(), L"tail");

    CObject* pObject = nullptr;
    ASSERT_TRUE(pRead->ReadObject(L"Object", pObject));
    CRegTestItem* pItem = DYNAMIC_DOWNCAST(CRegTestItem, pObject);
    ASSERT_NE(pItem, nullptr);
    EXPECT_EQ(pItem->m_dwValue, 99u);
    delete pObject;

    // Asked for another class, the stored object is refused and nothing is handed out.
    pObject = nullptr;
    EXPECT_TRUE(pRead->ReadObject(L"Object", pObject, RUNTIME_CLASS(CRegTestItem)));
    delete pObject;
    pObject = nullptr;
    EXPECT_FALSE(pRead->ReadObject(L"Object", pObject, RUNTIME_CLASS(CKVXPRegistry)));
    EXPECT_EQ(pObject, nullptr);

    CRegTestItem itemRead;
    ASSERT_TRUE(pRead->ReadSerializable(L"Serializable", itemRead));
    EXPECT_EQ(itemRead.m_dwValue, 99u);
}

TEST_F(RegistryTest, ObjectListReplacesAndDeletesItsObjects)
{
    CKVXPRegistryProvider provider;
    CKVXPRegistry* pReg = OpenTestKey(provider, FALSE);
    {
        CObList list;
        CRegTestItem first(1);
        CRegTestItem second(2);
        list.AddTail(&first);
        list.AddTail(&second);
        ASSERT_TRUE(pReg->WriteObList(L"List", list));
    }

    const int nAliveBefore = CRegTestItem::s_nAlive;
    CObList list;
    list.AddTail(new CRegTestItem(100));
    ASSERT_TRUE(pReg->ReadObList(L"List", list));
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(CRegTestItem::s_nAlive, nAliveBefore + 2);  // the old object was deleted
    EXPECT_EQ(static_cast<CRegTestItem*>(list.GetHead())->m_dwValue, 1u);
    EXPECT_EQ(static_cast<CRegTestItem*>(list.GetTail())->m_dwValue, 2u);
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
        delete list.GetNext(pos);
    EXPECT_EQ(CRegTestItem::s_nAlive, nAliveBefore);
}

TEST_F(RegistryTest, EmptyValuesReadAsSuccessWithNothing)
{
    SetRaw(L"EmptyBinary", REG_BINARY, {});
    SetRaw(L"EmptyString", REG_SZ, {});
    CKVXPRegistryProvider provider;
    CKVXPRegistry* pReg = OpenTestKey(provider, TRUE);

    LPBYTE pData = reinterpret_cast<LPBYTE>(&provider);
    UINT nBytes = 99;
    ASSERT_TRUE(pReg->ReadBinary(L"EmptyBinary", &pData, &nBytes));
    EXPECT_EQ(pData, nullptr);
    EXPECT_EQ(nBytes, 0u);

    CString str = L"old";
    ASSERT_TRUE(pReg->ReadString(L"EmptyString", str));
    EXPECT_TRUE(str.IsEmpty());

    // Values holding no archive at all cannot give an object.
    CRect rect;
    EXPECT_FALSE(pReg->ReadRect(L"EmptyBinary", rect));
    CPoint pt;
    EXPECT_FALSE(pReg->ReadPoint(L"EmptyBinary", pt));
}

struct StringReadCase
{
    LPCWSTR lpszName;
    DWORD dwType;
    Bytes data;
    BOOL bResult;
    LPCWSTR lpszExpected;
};

TEST_F(RegistryTest, StringReadsTakeTextUpToTheFirstZero)
{
    const StringReadCase cases[] = {
        {L"Terminated", REG_SZ, WideBytes(L"abc", 4), TRUE, L"abc"},
        {L"Unterminated", REG_SZ, WideBytes(L"abc", 3), TRUE, L"abc"},
        {L"EmbeddedZero", REG_SZ, WideBytes(L"ab\0cd", 5), TRUE, L"ab"},
        {L"OddSize", REG_SZ, {'a', 0, 'b', 0, 'c'}, TRUE, L"ab"},
        {L"Expandable", REG_EXPAND_SZ, WideBytes(L"%PATH%", 7), TRUE, L"%PATH%"},
        {L"Number", REG_DWORD, {1, 0, 0, 0}, FALSE, L""},
        {L"Binary", REG_BINARY, {'a', 0}, FALSE, L""},
    };
    for (const StringReadCase& c : cases)
        SetRaw(c.lpszName, c.dwType, c.data);

    CKVXPRegistryProvider provider;
    CKVXPRegistry* pReg = OpenTestKey(provider, TRUE);
    for (const StringReadCase& c : cases)
    {
        SCOPED_TRACE(CStringA(c.lpszName).GetString());
        CString str = L"old";
        EXPECT_EQ(pReg->ReadString(c.lpszName, str), c.bResult);
        EXPECT_STREQ(str, c.lpszExpected);
        if (!c.bResult)
        {
            EXPECT_EQ(pReg->m_nLastError, ERROR_DATATYPE_MISMATCH);
        }
    }
}

struct NumberReadCase
{
    LPCWSTR lpszName;
    DWORD dwType;
    Bytes data;
    BOOL bResult;
    int nExpected;
};

TEST_F(RegistryTest, IntegerReadsTakeFourBytesOfAnyType)
{
    const NumberReadCase cases[] = {
        {L"Dword", REG_DWORD, {0x78, 0x56, 0x34, 0x12}, TRUE, 0x12345678},
        {L"FourByteString", REG_SZ, WideBytes(L"A", 2), TRUE, 0x41},
        {L"LongerString", REG_SZ, WideBytes(L"AB", 3), FALSE, 0},
        {L"EightBytes", REG_BINARY, {1, 2, 3, 4, 5, 6, 7, 8}, FALSE, 0},
        {L"TwoBytes", REG_BINARY, {1, 2}, FALSE, 0},
        {L"Empty", REG_BINARY, {}, FALSE, 0},
    };
    for (const NumberReadCase& c : cases)
        SetRaw(c.lpszName, c.dwType, c.data);

    CKVXPRegistryProvider provider;
    CKVXPRegistry* pReg = OpenTestKey(provider, TRUE);
    for (const NumberReadCase& c : cases)
    {
        SCOPED_TRACE(CStringA(c.lpszName).GetString());
        int nValue = 0;
        EXPECT_EQ(pReg->ReadInt(c.lpszName, nValue), c.bResult);
        EXPECT_EQ(nValue, c.nExpected);
        DWORD dwValue = 0;
        EXPECT_EQ(pReg->ReadDWord(c.lpszName, dwValue), c.bResult);
        EXPECT_EQ(dwValue, static_cast<DWORD>(c.nExpected));
    }
    EXPECT_EQ(pReg->m_nLastError, ERROR_INVALID_DATA);

    CSize size(5, 5);
    EXPECT_TRUE(pReg->ReadSize(L"EightBytes", size));
    EXPECT_EQ(size, CSize(0x04030201, 0x08070605));
    EXPECT_FALSE(pReg->ReadSize(L"Dword", size));
    EXPECT_FALSE(pReg->ReadSize(L"Missing", size));
    EXPECT_EQ(pReg->m_nLastError, ERROR_FILE_NOT_FOUND);
}

struct MalformedCase
{
    LPCWSTR lpszName;
    DWORD dwType;
    Bytes data;
    std::function<BOOL(CKVXPRegistry&, LPCWSTR)> read;
};

TEST_F(RegistryTest, MalformedOrTruncatedValuesFailCleanly)
{
    auto readRect = [](CKVXPRegistry& r, LPCWSTR n) {
        CRect rect;
        return r.ReadRect(n, rect);
    };
    auto readPoint = [](CKVXPRegistry& r, LPCWSTR n) {
        CPoint pt;
        return r.ReadPoint(n, pt);
    };
    auto readWords = [](CKVXPRegistry& r, LPCWSTR n) {
        CWordArray arr;
        return r.ReadWordArray(n, arr);
    };
    auto readObject = [](CKVXPRegistry& r, LPCWSTR n) {
        CObject* pObject = nullptr;
        const BOOL bResult = r.ReadObject(n, pObject);
        EXPECT_EQ(pObject, nullptr);
        return bResult;
    };
    Bytes unknownClass = {0xFF, 0xFF, 1, 0, 5, 0, 'N', 'o', 'S', 'u', 'c'};
    Bytes truncatedItem = ArchivedItem(5);
    truncatedItem.pop_back();

    const MalformedCase cases[] = {
        {L"PointOfThree", REG_BINARY, {3, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0}, readPoint},
        {L"PointOfOne", REG_BINARY, {1, 0, 1, 0, 0, 0}, readPoint},
        {L"PointTruncated", REG_BINARY, {2, 0, 1, 0, 0, 0, 2}, readPoint},
        {L"PointAsString", REG_SZ, WideBytes(L"12345", 5), readPoint},
        {L"RectTruncated", REG_BINARY, Bytes(12, 1), readRect},
        {L"WordsHugeCount", REG_BINARY, {0xFF, 0xFF, 0xFF, 0xFF, 1, 0}, readWords},
        {L"WordsTruncated", REG_BINARY, {3, 0, 0, 0, 1, 0, 2, 0}, readWords},
        {L"WordsNoCount", REG_BINARY, {3, 0}, readWords},
        {L"ObjectUnknownClass", REG_BINARY, unknownClass, readObject},
        {L"ObjectTruncated", REG_BINARY, truncatedItem, readObject},
        {L"ObjectBadTag", REG_BINARY, {0x34, 0x12}, readObject},
        {L"StringsHugeCount", REG_BINARY, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F},
            [](CKVXPRegistry& r, LPCWSTR n) {
                CStringArray arr;
                return r.ReadStringArray(n, arr);
            }},
        {L"StringListTruncated", REG_BINARY, {2, 0, 0xFF, 0xFE, 0xFF, 9, 'x', 0},
            [](CKVXPRegistry& r, LPCWSTR n) {
                CStringList list;
                return r.ReadStringList(n, list);
            }},
        {L"DWordsTruncated", REG_BINARY, {2, 0, 1, 0, 0, 0},
            [](CKVXPRegistry& r, LPCWSTR n) {
                CDWordArray arr;
                return r.ReadDWordArray(n, arr);
            }},
        {L"BytesHugeCount", REG_BINARY, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
            [](CKVXPRegistry& r, LPCWSTR n) {
                CByteArray arr;
                return r.ReadByteArray(n, arr);
            }},
        {L"ObListTruncated", REG_BINARY, {5, 0, 0xFF},
            [](CKVXPRegistry& r, LPCWSTR n) {
                CObList list;
                const BOOL bResult = r.ReadObList(n, list);
                for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
                    delete list.GetNext(pos);
                return bResult;
            }},
    };
    for (const MalformedCase& c : cases)
        SetRaw(c.lpszName, c.dwType, c.data);

    CKVXPRegistryProvider provider;
    CKVXPRegistry* pReg = OpenTestKey(provider, TRUE);
    const int nAliveBefore = CRegTestItem::s_nAlive;
    for (const MalformedCase& c : cases)
    {
        SCOPED_TRACE(CStringA(c.lpszName).GetString());
        EXPECT_FALSE(c.read(*pReg, c.lpszName));
        EXPECT_NE(pReg->m_nLastError, ERROR_SUCCESS);
    }
    EXPECT_EQ(CRegTestItem::s_nAlive, nAliveBefore);

    CPoint pt;
    EXPECT_FALSE(pReg->ReadPoint(L"PointAsString", pt));
    EXPECT_EQ(pReg->m_nLastError, ERROR_DATATYPE_MISMATCH);
}

TEST_F(RegistryTest, ReadOnlyWrapperRefusesEveryWrite)
{
    SetRaw(L"Existing", REG_DWORD, {1, 0, 0, 0});
    ASSERT_TRUE(CreateTestKey(L"Child"));

    CKVXPRegistryProvider provider;
    CKVXPRegistry* pReg = OpenTestKey(provider, TRUE);
    const HKEY hKey = pReg->m_hKey;
    CObList obList;
    CWordArray words;
    CByteArray bytes;
    CStringArray strings;
    CDWordArray dwords;
    CStringList stringList;
    CRegTestItem item;
    BYTE data[] = {1};
    const std::function<BOOL()> writers[] = {
        [&] { return pReg->WriteObject(L"New", &item); },
        [&] { return pReg->WriteSerializable(L"New", item); },
        [&] { return pReg->WriteObList(L"New", obList); },
        [&] { return pReg->WriteBinary(L"New", data, 1); },
        [&] { return pReg->WritePoint(L"New", CPoint(1, 2)); },
        [&] { return pReg->WriteRect(L"New", CRect(1, 2, 3, 4)); },
        [&] { return pReg->WriteWordArray(L"New", words); },
        [&] { return pReg->WriteByteArray(L"New", bytes); },
        [&] { return pReg->WriteStringArray(L"New", strings); },
        [&] { return pReg->WriteDWordArray(L"New", dwords); },
        [&] { return pReg->WriteStringList(L"New", stringList); },
        [&] { return pReg->WriteString(L"New", L"x"); },
        [&] { return pReg->WriteSize(L"New", CSize(1, 2)); },
        [&] { return pReg->WriteDWord(L"New", 1); },
        [&] { return pReg->WriteInt(L"New", 1); },
        [&] { return pReg->WriteInt(L"Existing", 2); },
        [&] { return pReg->CreateKey(L"NewKey"); },
        [&] { return pReg->DeleteKey(TestPath(L"Child"), FALSE); },
    };
    for (size_t i = 0; i < std::size(writers); i++)
    {
        SCOPED_TRACE(testing::Message() << "operation " << i);
        pReg->m_nLastError = 1234;
        EXPECT_FALSE(writers[i]());
        EXPECT_EQ(pReg->m_nLastError, 1234);  // refused before the system is asked
        EXPECT_EQ(pReg->m_hKey, hKey);
    }
    EXPECT_EQ(QueryRaw(L"New").lResult, ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(QueryRaw(L"Existing").data, Bytes({1, 0, 0, 0}));
    EXPECT_FALSE(KeyPresent(L"NewKey"));
    EXPECT_TRUE(KeyPresent(L"Child"));
}

TEST_F(RegistryTest, ReadOnlyWrapperRefusesDeleteValue)
{
    SetRaw(L"Victim", REG_DWORD, {1, 0, 0, 0});
    CKVXPRegistryProvider provider;
    CKVXPRegistry* pReg = OpenTestKey(provider, TRUE);

    // Refused by the wrapper itself, even over a key that would allow it.
    HKEY hWritable = nullptr;
    ASSERT_EQ(::RegOpenKeyExW(HKEY_CURRENT_USER, kTestRoot, 0, KEY_ALL_ACCESS, &hWritable), ERROR_SUCCESS);
    const HKEY hOwn = pReg->m_hKey;
    pReg->m_hKey = hWritable;
    EXPECT_FALSE(pReg->DeleteValue(L"Victim"));
    EXPECT_EQ(QueryRaw(L"Victim").lResult, ERROR_SUCCESS);
    pReg->m_hKey = hOwn;
    ::RegCloseKey(hWritable);
}

TEST_F(RegistryTest, TrailingBackslashNamesTheSameKey)
{
    CKVXPRegistryProvider provider;
    CKVXPRegistry* pReg = provider.GetRegistry(FALSE, FALSE, TRUE);
    const CString strWithSlash = TestPath(L"Trail") + L"\\";
    ASSERT_TRUE(pReg->CreateKey(strWithSlash));
    ASSERT_TRUE(pReg->WriteInt(L"Value", 3));
    EXPECT_TRUE(KeyPresent(L"Trail"));
    EXPECT_EQ(QueryRaw(L"Value", L"Trail").data, Bytes({3, 0, 0, 0}));

    CKVXPRegistryProvider readProvider;
    CKVXPRegistry* pRead = readProvider.GetRegistry(FALSE, TRUE, TRUE);
    EXPECT_TRUE(pRead->KeyExists(strWithSlash));
    EXPECT_TRUE(pRead->KeyExists(TestPath(L"Trail")));
    EXPECT_FALSE(pRead->KeyExists(TestPath(L"Trail\\Missing\\")));
    ASSERT_TRUE(pRead->Open(strWithSlash));
    EXPECT_STREQ(pRead->m_strPath, strWithSlash);  // kept as given
    int nValue = 0;
    ASSERT_TRUE(pRead->ReadInt(L"Value", nValue));
    EXPECT_EQ(nValue, 3);

    CKVXPRegistryProvider deleteProvider;
    EXPECT_TRUE(deleteProvider.GetRegistry(FALSE, FALSE, TRUE)->DeleteKey(strWithSlash, FALSE));
    EXPECT_FALSE(KeyPresent(L"Trail"));
}

TEST_F(RegistryTest, OpenAndCreateMoveDownFromTheCurrentKey)
{
    ASSERT_TRUE(CreateTestKey(L"A\\B"));
    SetRaw(L"AtRoot", REG_DWORD, {5, 0, 0, 0});

    CKVXPRegistryProvider provider;
    CKVXPRegistry* pReg = provider.GetRegistry(FALSE, FALSE, TRUE);
    ASSERT_TRUE(pReg->Open(kTestRoot));
    ASSERT_TRUE(pReg->Open(L"A"));
    EXPECT_TRUE(pReg->KeyExists(L"B"));
    EXPECT_FALSE(pReg->ValueExists(L"AtRoot"));
    ASSERT_TRUE(pReg->CreateKey(L"B\\C"));
    ASSERT_TRUE(pReg->WriteInt(L"Deep", 1));
    EXPECT_EQ(QueryRaw(L"Deep", L"A\\B\\C").lResult, ERROR_SUCCESS);

    // A full path no longer resolves once the wrapper has moved below the root.
    CKVXPRegistryProvider other;
    CKVXPRegistry* pOther = other.GetRegistry(FALSE, TRUE, TRUE);
    ASSERT_TRUE(pOther->Open(kTestRoot));
    const HKEY hKey = pOther->m_hKey;
    EXPECT_FALSE(pOther->Open(kTestRoot));
    EXPECT_EQ(pOther->m_nLastError, ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(pOther->m_hKey, hKey);
    EXPECT_STREQ(pOther->m_strPath, kTestRoot);
    int nValue = 0;
    ASSERT_TRUE(pOther->ReadInt(L"AtRoot", nValue));  // still relative to the previous key
    EXPECT_EQ(nValue, 5);
    EXPECT_TRUE(pOther->ValueExists(L"AtRoot"));
    EXPECT_EQ(pOther->m_dwLastType, static_cast<DWORD>(REG_DWORD));
    EXPECT_EQ(pOther->m_dwLastSize, 4u);
}

TEST_F(RegistryTest, CloseForgetsTheKeyAndGetRootKeyFallsBackToTheRoot)
{
    CKVXPRegistryProvider provider;
    CKVXPRegistry* pReg = provider.GetRegistry(FALSE, FALSE, TRUE);
    EXPECT_EQ(pReg->GetRootKey(), HKEY_CURRENT_USER);
    ASSERT_TRUE(pReg->Open(kTestRoot));
    const HKEY hKey = pReg->GetRootKey();
    EXPECT_NE(hKey, HKEY_CURRENT_USER);
    pReg->Close();
    EXPECT_EQ(pReg->m_hKey, nullptr);
    EXPECT_EQ(pReg->GetRootKey(), HKEY_CURRENT_USER);

    pReg->Close();
    pReg->m_bAdmin = TRUE;
    EXPECT_EQ(pReg->GetRootKey(), HKEY_LOCAL_MACHINE);
}

TEST_F(RegistryTest, DeleteKeyRemovesATreeOfAnyDepth)
{
    LPCWSTR keys[] = {L"Tree\\a\\b\\c\\d", L"Tree\\a\\b2", L"Tree\\a\\b\\c2", L"Tree\\e", L"Tree\\f\\g"};
    for (LPCWSTR lpszKey : keys)
    {
        HKEY hKey = nullptr;
        ASSERT_EQ(::RegCreateKeyW(HKEY_CURRENT_USER, TestPath(lpszKey), &hKey), ERROR_SUCCESS);
        const DWORD dwValue = 1;
        ::RegSetValueExW(hKey, L"v", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dwValue), sizeof(dwValue));
        ::RegCloseKey(hKey);
    }
    ASSERT_TRUE(CreateTestKey(L"Sibling"));

    CKVXPRegistryProvider provider;
    CKVXPRegistry* pReg = provider.GetRegistry(FALSE, FALSE, TRUE);
    // The path is taken from the root, wherever the wrapper stands.
    ASSERT_TRUE(pReg->Open(TestPath(L"Sibling")));
    EXPECT_TRUE(pReg->DeleteKey(TestPath(L"Tree"), FALSE));
    EXPECT_EQ(pReg->m_nLastError, ERROR_SUCCESS);
    EXPECT_FALSE(KeyPresent(L"Tree"));
    EXPECT_TRUE(KeyPresent(L"Sibling"));

    EXPECT_FALSE(pReg->DeleteKey(TestPath(L"Tree"), FALSE));
    EXPECT_EQ(pReg->m_nLastError, ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryTest, NameEnumerationsAppendAndReportEmptyKeys)
{
    CKVXPRegistryProvider provider;
    CKVXPRegistry* pReg = OpenTestKey(provider, FALSE);

    CStringArray names;
    EXPECT_FALSE(pReg->ReadValueNames(names));
    EXPECT_EQ(pReg->m_nLastError, ERROR_NO_MORE_ITEMS);
    EXPECT_FALSE(pReg->ReadKeyNames(names));
    EXPECT_EQ(names.GetSize(), 0);

    ASSERT_TRUE(pReg->WriteInt(L"First", 1));
    ASSERT_TRUE(pReg->WriteString(L"Second", L"2"));
    ASSERT_TRUE(CreateTestKey(L"KeyOne"));
    ASSERT_TRUE(CreateTestKey(L"KeyTwo"));

    names.Add(L"kept");
    ASSERT_TRUE(pReg->ReadValueNames(names));
    ASSERT_EQ(names.GetSize(), 3);
    EXPECT_STREQ(names[0], L"kept");
    std::vector<CString> values = {names[1], names[2]};
    std::sort(values.begin(), values.end(), [](const CString& a, const CString& b) { return a.Compare(b) < 0; });
    EXPECT_STREQ(values[0], L"First");
    EXPECT_STREQ(values[1], L"Second");

    CStringArray keys;
    ASSERT_TRUE(pReg->ReadKeyNames(keys));
    ASSERT_EQ(keys.GetSize(), 2);
    EXPECT_STREQ(keys[0], L"KeyOne");
    EXPECT_STREQ(keys[1], L"KeyTwo");
}

TEST_F(RegistryTest, ProviderMakesOneWrapperOfTheChosenClass)
{
    {
        CKVXPRegistryProvider provider;
        CKVXPRegistry* pReg = provider.GetRegistry(TRUE, TRUE);
        ASSERT_NE(pReg, nullptr);
        EXPECT_EQ(pReg->GetRuntimeClass(), RUNTIME_CLASS(CKVXPRegistry));
        EXPECT_TRUE(pReg->m_bAdmin);
        EXPECT_TRUE(pReg->m_bReadOnly);
        EXPECT_EQ(pReg->m_hKey, HKEY_LOCAL_MACHINE);
        // Once made, the wrapper is handed out again whatever is asked.
        EXPECT_EQ(provider.GetRegistry(FALSE, FALSE, FALSE), pReg);
        EXPECT_TRUE(pReg->m_bReadOnly);
    }

    EXPECT_FALSE(KVXPSetRegistryClass(RUNTIME_CLASS(CRegTestItem)));
    EXPECT_EQ(KVXPGetRegistryClass(), nullptr);
    ASSERT_TRUE(KVXPSetRegistryClass(RUNTIME_CLASS(CTestRegistry)));
    EXPECT_EQ(KVXPGetRegistryClass(), RUNTIME_CLASS(CTestRegistry));

    const int nAliveBefore = CTestRegistry::s_nAlive;
    {
        CKVXPRegistryProvider provider;
        CKVXPRegistry* pReg = provider.GetRegistry(FALSE, FALSE, FALSE);
        ASSERT_NE(pReg, nullptr);
        EXPECT_EQ(pReg->GetRuntimeClass(), RUNTIME_CLASS(CTestRegistry));
        EXPECT_FALSE(pReg->m_bAdmin);
        EXPECT_FALSE(pReg->m_bReadOnly);
        EXPECT_EQ(pReg->m_hKey, HKEY_CURRENT_USER);
        EXPECT_EQ(CTestRegistry::s_nAlive, nAliveBefore + 1);

        CKVXPRegistryProvider plainProvider;
        EXPECT_EQ(plainProvider.GetRegistry(FALSE, FALSE, TRUE)->GetRuntimeClass(), RUNTIME_CLASS(CKVXPRegistry));
    }
    EXPECT_EQ(CTestRegistry::s_nAlive, nAliveBefore);  // deleted with the provider

    ASSERT_TRUE(KVXPSetRegistryClass(nullptr));
    CKVXPRegistryProvider provider;
    EXPECT_EQ(provider.GetRegistry(FALSE, FALSE)->GetRuntimeClass(), RUNTIME_CLASS(CKVXPRegistry));
}

TEST_F(RegistryTest, SavingAndLoadingThroughTheMachineRootWhenWritable)
{
    CKVXPRegistryProvider provider;
    CKVXPRegistry* pReg = provider.GetRegistry(TRUE, FALSE);
    if (!pReg->CreateKey(TestPath(L"Admin\\Inner\\")))
        GTEST_SKIP() << "HKEY_LOCAL_MACHINE is not writable here";
    ASSERT_TRUE(pReg->WriteInt(L"Value", 17));
    pReg->Close();

    CKVXPRegistryProvider readProvider;
    CKVXPRegistry* pRead = readProvider.GetRegistry(TRUE, TRUE);
    ASSERT_TRUE(pRead->Open(TestPath(L"Admin\\Inner")));
    int nValue = 0;
    ASSERT_TRUE(pRead->ReadInt(L"Value", nValue));
    EXPECT_EQ(nValue, 17);
    EXPECT_FALSE(KeyPresent(L"Admin"));  // nothing under the user root

    CKVXPRegistryProvider deleteProvider;
    EXPECT_TRUE(deleteProvider.GetRegistry(FALSE, FALSE)->DeleteKey(kTestRoot, TRUE));
    EXPECT_FALSE(KeyPresent(nullptr, HKEY_LOCAL_MACHINE));
    ::RegDeleteKeyW(HKEY_LOCAL_MACHINE, kTestParent);
}

struct PathCase
{
    LPCWSTR lpszRegistryKey;
    LPCWSTR lpszProfileName;
    LPCWSTR lpszBase;
    LPCWSTR lpszExplicitPath;
    LPCWSTR lpszExpected;
};

TEST(RegistryPathTest, PathFollowsTheApplicationsKeyAndProfile)
{
    const PathCase cases[] = {
        {L"Harrowind\\Tessaline\\Samples", L"Stripwell", L"Settings60", nullptr,
            L"SOFTWARE\\Harrowind\\Tessaline\\Samples\\Stripwell\\Settings60\\"},
        {L"", L"Stripwell", L"Settings60", nullptr, L"SOFTWARE\\Stripwell\\Settings60\\"},
        {L"Company", L"Product", nullptr, nullptr, L"SOFTWARE\\Company\\Product\\\\"},
        {L"Company", L"Product", L"Base", L"", L"SOFTWARE\\Company\\Product\\Base\\"},
        {L"Company", L"Product", L"Base", L"Explicit\\Path", L"Explicit\\Path"},
        {nullptr, L"Product", L"Base", nullptr, L""},
        {L"Company", nullptr, L"Base", nullptr, L""},
        {nullptr, nullptr, L"Base", L"Explicit", L"Explicit"},
    };
    for (const PathCase& c : cases)
    {
        SCOPED_TRACE(CStringA(c.lpszExpected).GetString());
        CWinApp app(L"Paneforge Registry Test");
        if (c.lpszRegistryKey != nullptr)
            app.m_pszRegistryKey = _tcsdup(c.lpszRegistryKey);
        if (c.lpszProfileName != nullptr)
            app.m_pszProfileName = _tcsdup(c.lpszProfileName);
        CString strPath = L"old";
        EXPECT_EQ(BuildRegistryPath(&strPath, c.lpszBase, c.lpszExplicitPath), &strPath);
        EXPECT_STREQ(strPath, c.lpszExpected);
    }

    ASSERT_EQ(AfxGetApp(), nullptr);
    CString strPath = L"old";
    BuildRegistryPath(&strPath, L"Base", nullptr);
    EXPECT_TRUE(strPath.IsEmpty());
    BuildRegistryPath(&strPath, L"Base", L"Given");
    EXPECT_STREQ(strPath, L"Given");
}

TEST_F(RegistryTest, SectionsSavedUnderTheBuiltPathLoadBack)
{
    CWinApp app(L"Paneforge Registry Test");
    app.m_pszRegistryKey = _tcsdup(L"Paneforge Tests\\Registry");
    app.m_pszProfileName = _tcsdup(L"Profile");
    CString strBase;
    BuildRegistryPath(&strBase, L"Workspace", nullptr);
    ASSERT_STREQ(strBase, L"SOFTWARE\\Paneforge Tests\\Registry\\Profile\\Workspace\\");
    const CString strSection = strBase + L"Section\\";

    {
        CKVXPRegistryProvider provider;
        CKVXPRegistry* pReg = provider.GetRegistry(FALSE, FALSE);
        ASSERT_TRUE(pReg->CreateKey(strSection));
        ASSERT_TRUE(pReg->WriteRect(L"Placement", CRect(10, 20, 300, 400)));
    }
    {
        CKVXPRegistryProvider provider;
        CKVXPRegistry* pReg = provider.GetRegistry(FALSE, TRUE);
        ASSERT_TRUE(pReg->Open(strSection));
        CRect rect;
        ASSERT_TRUE(pReg->ReadRect(L"Placement", rect));
        EXPECT_EQ(rect, CRect(10, 20, 300, 400));
    }
    EXPECT_TRUE(KeyPresent(L"Profile\\Workspace\\Section"));
}
}  // namespace

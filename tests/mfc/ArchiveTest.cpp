#include "mfc/mfc.h"
#include "tests/TestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace
{
// Stores through an archive on a real file and returns the file's bytes.
Bytes Store(const CTestFolder& folder, const std::function<void(CArchive&)>& fnStore)
{
    CString strPath = folder.File(_T("store.bin"));
    {
        CFile file(strPath, CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&file, CArchive::store);
        fnStore(ar);
        ar.Close();
    }
    return ReadFileBytes(strPath);
}

// Loads the bytes through an archive on a real file; returns the cause of a CArchiveException, or none.
int Load(const CTestFolder& folder, const BYTE* pData, size_t nSize, const std::function<void(CArchive&)>& fnLoad)
{
    CString strPath = folder.File(_T("load.bin"));
    EXPECT_TRUE(WriteFileBytes(strPath, pData, nSize));
    CFile file(strPath, CFile::modeRead);
    CArchive ar(&file, CArchive::load);
    int cause = CArchiveException::none;
    try
    {
        fnLoad(ar);
    }
    catch (CArchiveException* e)
    {
        cause = e->m_cause;
        e->Delete();
    }
    ar.Abort();
    return cause;
}

int Load(const CTestFolder& folder, const Bytes& bytes, const std::function<void(CArchive&)>& fnLoad)
{
    return Load(folder, bytes.data(), bytes.size(), fnLoad);
}

Bytes ConcatBytes(std::initializer_list<Bytes> parts)
{
    Bytes result;
    for (const Bytes& part : parts)
        result.insert(result.end(), part.begin(), part.end());
    return result;
}

Bytes AsciiBytes(const char* psz)
{
    return Bytes(psz, psz + std::strlen(psz));
}
}

// Serializable test classes; the live count shows whether loading leaks or double-frees.
class CArchiveTestItem : public CObject
{
    DECLARE_SERIAL(CArchiveTestItem)
public:
    CArchiveTestItem()
    {
        ++s_nLive;
        Registry().insert(this);
    }
    CArchiveTestItem(LONG nValue, LPCTSTR lpszName) : CArchiveTestItem()
    {
        m_nValue = nValue;
        m_strName = lpszName;
    }
    ~CArchiveTestItem() override
    {
        if (s_bOwnsChildren)
            delete m_pChild;
        --s_nLive;
        Registry().erase(this);
    }

    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
        {
            ar << m_nValue << m_strName;
            ar << m_pChild;
        }
        else
        {
            ar >> m_nValue >> m_strName;
            ar >> m_pChild;
        }
    }

    LONG m_nValue = 0;
    CString m_strName;
    CArchiveTestItem* m_pChild = nullptr;  // owned unless s_bOwnsChildren is false
    static int s_nLive;
    // Garbage can make a child a back-reference to any object, itself included; then the
    // instances are freed from the registry instead of through their owners.
    static bool s_bOwnsChildren;
    static std::set<CArchiveTestItem*>& Registry()
    {
        static std::set<CArchiveTestItem*> registry;
        return registry;
    }
};
int CArchiveTestItem::s_nLive = 0;
bool CArchiveTestItem::s_bOwnsChildren = true;
IMPLEMENT_SERIAL(CArchiveTestItem, CObject, 1)

class CArchiveTestOther : public CObject
{
    DECLARE_SERIAL(CArchiveTestOther)
public:
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar << m_w;
        else
            ar >> m_w;
    }
    WORD m_w = 0;
};
IMPLEMENT_SERIAL(CArchiveTestOther, CObject, 1)

// Schema 1 had only the value; schema 2 added the label.
class CArchiveTestVersioned : public CObject
{
    DECLARE_SERIAL(CArchiveTestVersioned)
public:
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
        {
            ar << m_nValue << m_strLabel;
        }
        else
        {
            m_nLoadedSchema = ar.GetObjectSchema();
            ar >> m_nValue;
            if (m_nLoadedSchema >= 2)
                ar >> m_strLabel;
        }
    }
    LONG m_nValue = 0;
    CString m_strLabel;
    UINT m_nLoadedSchema = 0;
};
IMPLEMENT_SERIAL(CArchiveTestVersioned, CObject, VERSIONABLE_SCHEMA | 2)

namespace
{
// The class as the archive introduces it: new-class tag, schema, name length, name.
Bytes NewClassBytes(WORD wSchema, const char* pszName)
{
    Bytes bytes = {0xFF, 0xFF, static_cast<BYTE>(wSchema), static_cast<BYTE>(wSchema >> 8),
        static_cast<BYTE>(std::strlen(pszName)), 0x00};
    Bytes name = AsciiBytes(pszName);
    bytes.insert(bytes.end(), name.begin(), name.end());
    return bytes;
}

// The fields of a CArchiveTestItem: LONG value, the name as a Unicode string, the child's tag.
Bytes ItemFieldBytes(LONG nValue, const char* pszAsciiName, Bytes childTag = {0x00, 0x00})
{
    Bytes bytes = {static_cast<BYTE>(nValue), static_cast<BYTE>(nValue >> 8), static_cast<BYTE>(nValue >> 16),
        static_cast<BYTE>(nValue >> 24), 0xFF, 0xFE, 0xFF, static_cast<BYTE>(std::strlen(pszAsciiName))};
    for (const char* p = pszAsciiName; *p != 0; ++p)
    {
        bytes.push_back(static_cast<BYTE>(*p));
        bytes.push_back(0x00);
    }
    bytes.insert(bytes.end(), childTag.begin(), childTag.end());
    return bytes;
}

class ArchiveTest : public ::testing::Test
{
protected:
    void SetUp() override { CArchiveTestItem::s_nLive = 0; }
    void TearDown() override { EXPECT_EQ(CArchiveTestItem::s_nLive, 0); }

    CTestFolder m_folder;
};
}

TEST_F(ArchiveTest, UnicodeStringIsMarkedAndUtf16)
{
    Bytes bytes = Store(m_folder, [](CArchive& ar) { ar << CString(_T("AB")); });
    EXPECT_EQ(bytes, (Bytes{0xFF, 0xFE, 0xFF, 0x02, 0x41, 0x00, 0x42, 0x00}));

    CString str;
    EXPECT_EQ(Load(m_folder, bytes, [&](CArchive& ar) { ar >> str; }), CArchiveException::none);
    EXPECT_EQ(str, CString(_T("AB")));
}

TEST_F(ArchiveTest, StringLengthTakesTheShortestForm)
{
    struct Case
    {
        int nLength;
        Bytes prefix;  // after the Unicode marker
    };
    const Case cases[] = {
        {0, {0x00}},
        {254, {0xFE}},
        {255, {0xFF, 0xFF, 0x00}},
        {0xFFFD, {0xFF, 0xFD, 0xFF}},
        // A word of 0xFFFE would read as the Unicode marker, so it already takes the long form.
        {0xFFFE, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
        {0xFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
        {0x12345, {0xFF, 0xFF, 0xFF, 0x45, 0x23, 0x01, 0x00}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.nLength);
        CString strWide;
        CStringA strAnsi;
        for (int i = 0; i < c.nLength; ++i)
        {
            strWide += static_cast<wchar_t>(0x100 + i % 0x300);
            strAnsi += static_cast<char>('a' + i % 26);
        }

        Bytes wide = Store(m_folder, [&](CArchive& ar) { ar << strWide; });
        Bytes expectedWide = ConcatBytes({{0xFF, 0xFE, 0xFF}, c.prefix});
        ASSERT_EQ(wide.size(), expectedWide.size() + 2 * static_cast<size_t>(c.nLength));
        EXPECT_EQ(Bytes(wide.begin(), wide.begin() + expectedWide.size()), expectedWide);
        EXPECT_EQ(std::memcmp(wide.data() + expectedWide.size(), strWide.GetString(), 2 * c.nLength), 0);

        Bytes ansi = Store(m_folder, [&](CArchive& ar) { ar << strAnsi; });
        ASSERT_EQ(ansi.size(), c.prefix.size() + static_cast<size_t>(c.nLength));
        EXPECT_EQ(Bytes(ansi.begin(), ansi.begin() + c.prefix.size()), c.prefix);

        CString strWideBack;
        CStringA strAnsiBack;
        EXPECT_EQ(Load(m_folder, wide, [&](CArchive& ar) { ar >> strWideBack; }), CArchiveException::none);
        EXPECT_EQ(Load(m_folder, ansi, [&](CArchive& ar) { ar >> strAnsiBack; }), CArchiveException::none);
        EXPECT_TRUE(strWideBack == strWide);
        EXPECT_TRUE(strAnsiBack == strAnsi);
    }
}

TEST_F(ArchiveTest, StringReadsEitherForm)
{
    // The ANSI form read into a CString, and the Unicode form read into a CStringA.
    CString strWide;
    EXPECT_EQ(Load(m_folder, Bytes{0x03, 'x', 'y', 'z'}, [&](CArchive& ar) { ar >> strWide; }), CArchiveException::none);
    EXPECT_EQ(strWide, CString(_T("xyz")));

    CStringA strAnsi;
    EXPECT_EQ(Load(m_folder, Bytes{0xFF, 0xFE, 0xFF, 0x02, 'o', 0x00, 'k', 0x00}, [&](CArchive& ar) { ar >> strAnsi; }),
        CArchiveException::none);
    EXPECT_EQ(strAnsi, CStringA("ok"));

    // 64-bit length form (FF, FFFF, FFFFFFFF, then a qword).
    EXPECT_EQ(Load(m_folder, Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0, 0, 0, 0, 0, 0, 0, 'q'},
                  [&](CArchive& ar) { ar >> strAnsi; }),
        CArchiveException::none);
    EXPECT_EQ(strAnsi, CStringA("q"));
}

TEST_F(ArchiveTest, CountTakesWordOrEscapedDword)
{
    struct Case
    {
        DWORD_PTR nCount;
        Bytes bytes;
    };
    const Case cases[] = {
        {0, {0x00, 0x00}},
        {0xFFFE, {0xFE, 0xFF}},
        {0xFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
        {0x12345678, {0xFF, 0xFF, 0x78, 0x56, 0x34, 0x12}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.nCount);
        EXPECT_EQ(Store(m_folder, [&](CArchive& ar) { ar.WriteCount(c.nCount); }), c.bytes);
        DWORD_PTR nBack = 0;
        EXPECT_EQ(Load(m_folder, c.bytes, [&](CArchive& ar) { nBack = ar.ReadCount(); }), CArchiveException::none);
        EXPECT_EQ(nBack, c.nCount);
    }
}

TEST_F(ArchiveTest, ValuesHaveFixedLittleEndianWidths)
{
    Bytes bytes = Store(m_folder, [](CArchive& ar) {
        ar << static_cast<BYTE>(0x12) << static_cast<WORD>(0x3456) << static_cast<SHORT>(-2) << static_cast<int>(-3)
           << static_cast<LONG>(0x789ABCDE) << static_cast<DWORD>(0xF0E1D2C3) << static_cast<LONGLONG>(-4)
           << static_cast<ULONGLONG>(0x0102030405060708ULL) << static_cast<BOOL>(TRUE) << 1.5f << -2.0 << 'c'
           << L'\x263A' << true;
    });
    EXPECT_EQ(bytes, (Bytes{0x12, 0x56, 0x34, 0xFE, 0xFF, 0xFD, 0xFF, 0xFF, 0xFF, 0xDE, 0xBC, 0x9A, 0x78, 0xC3, 0xD2,
                         0xE1, 0xF0, 0xFC, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x08, 0x07, 0x06, 0x05, 0x04, 0x03,
                         0x02, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC0, 0x3F, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                         0x00, 0xC0, 'c', 0x3A, 0x26, 0x01}));

    BYTE by = 0;
    WORD w = 0;
    SHORT s = 0;
    int i = 0;
    LONG l = 0;
    DWORD dw = 0;
    LONGLONG ll = 0;
    ULONGLONG ull = 0;
    BOOL b = FALSE;
    float f = 0;
    double d = 0;
    char ch = 0;
    wchar_t wch = 0;
    bool flag = false;
    EXPECT_EQ(Load(m_folder, bytes, [&](CArchive& ar) { ar >> by >> w >> s >> i >> l >> dw >> ll >> ull >> b >> f >> d >> ch >> wch >> flag; }),
        CArchiveException::none);
    EXPECT_EQ(by, 0x12);
    EXPECT_EQ(w, 0x3456);
    EXPECT_EQ(s, -2);
    EXPECT_EQ(i, -3);
    EXPECT_EQ(l, 0x789ABCDE);
    EXPECT_EQ(dw, 0xF0E1D2C3);
    EXPECT_EQ(ll, -4);
    EXPECT_EQ(ull, 0x0102030405060708ULL);
    EXPECT_EQ(b, TRUE);
    EXPECT_EQ(f, 1.5f);
    EXPECT_EQ(d, -2.0);
    EXPECT_EQ(ch, 'c');
    EXPECT_EQ(wch, L'\x263A');
    EXPECT_TRUE(flag);
}

TEST_F(ArchiveTest, ObjectsWriteTheClassOnceAndBackReferences)
{
    CArchiveTestItem first(7, _T("a"));
    CArchiveTestItem second(-1, _T("bc"));
    second.m_pChild = new CArchiveTestItem(9, _T(""));
    Bytes bytes = Store(m_folder, [&](CArchive& ar) {
        ar.WriteObject(&first);
        ar << &second;
        ar.WriteObject(&first);
        ar.WriteObject(nullptr);
    });

    // Indices: the class 1, first 2, second 3, the child 4.
    Bytes expected = ConcatBytes({NewClassBytes(1, "CArchiveTestItem"), ItemFieldBytes(7, "a"), {0x01, 0x80},
        ItemFieldBytes(-1, "bc", {0x01, 0x80}), ItemFieldBytes(9, ""), {0x02, 0x00}, {0x00, 0x00}});
    EXPECT_EQ(bytes, expected);

    CObject* pObjects[4] = {};
    EXPECT_EQ(Load(m_folder, bytes, [&](CArchive& ar) {
        pObjects[0] = ar.ReadObject(RUNTIME_CLASS(CArchiveTestItem));
        ar >> pObjects[1];
        pObjects[2] = ar.ReadObject(nullptr);
        pObjects[3] = ar.ReadObject(RUNTIME_CLASS(CArchiveTestItem));
    }),
        CArchiveException::none);
    ASSERT_NE(pObjects[0], nullptr);
    ASSERT_NE(pObjects[1], nullptr);
    EXPECT_EQ(pObjects[2], pObjects[0]);
    EXPECT_EQ(pObjects[3], nullptr);
    auto* pFirst = DYNAMIC_DOWNCAST(CArchiveTestItem, pObjects[0]);
    auto* pSecond = DYNAMIC_DOWNCAST(CArchiveTestItem, pObjects[1]);
    ASSERT_NE(pFirst, nullptr);
    ASSERT_NE(pSecond, nullptr);
    EXPECT_EQ(pFirst->m_nValue, 7);
    EXPECT_EQ(pFirst->m_strName, CString(_T("a")));
    EXPECT_EQ(pSecond->m_nValue, -1);
    EXPECT_EQ(pSecond->m_strName, CString(_T("bc")));
    ASSERT_NE(pSecond->m_pChild, nullptr);
    EXPECT_EQ(pSecond->m_pChild->m_nValue, 9);
    EXPECT_EQ(CArchiveTestItem::s_nLive, 3 + 3);  // the originals and the loaded copies
    delete pFirst;
    delete pSecond;
}

TEST_F(ArchiveTest, ClassesShareTheIndexCounterWithObjects)
{
    CArchiveTestItem item(1, _T(""));
    CArchiveTestOther other;
    other.m_w = 0x2211;
    Bytes bytes = Store(m_folder, [&](CArchive& ar) {
        ar << &item << &other << &other;
        ar.WriteClass(RUNTIME_CLASS(CArchiveTestOther));
        ar.SerializeClass(RUNTIME_CLASS(CArchiveTestItem));
    });
    // CArchiveTestItem 1, item 2, CArchiveTestOther 3, other 4.
    Bytes expected = ConcatBytes({NewClassBytes(1, "CArchiveTestItem"), ItemFieldBytes(1, ""),
        NewClassBytes(1, "CArchiveTestOther"), {0x11, 0x22}, {0x04, 0x00}, {0x03, 0x80}, {0x01, 0x80}});
    EXPECT_EQ(bytes, expected);

    EXPECT_EQ(Load(m_folder, bytes, [&](CArchive& ar) {
        CObject* pItem = nullptr;
        CObject* pOther = nullptr;
        CObject* pAgain = nullptr;
        ar >> pItem >> pOther >> pAgain;
        EXPECT_EQ(pOther, pAgain);
        EXPECT_EQ(ar.ReadClass(), RUNTIME_CLASS(CArchiveTestOther));
        ar.SerializeClass(RUNTIME_CLASS(CArchiveTestItem));
        delete pItem;
        delete pOther;
    }),
        CArchiveException::none);
}

TEST_F(ArchiveTest, UnexpectedClassFailsWithBadClass)
{
    CArchiveTestItem item(5, _T("x"));
    Bytes bytes = Store(m_folder, [&](CArchive& ar) { ar << &item << &item; });

    EXPECT_EQ(Load(m_folder, bytes, [&](CArchive& ar) { ar.ReadObject(RUNTIME_CLASS(CArchiveTestOther)); }),
        CArchiveException::badClass);
    // The typed extractor asks for its own class.
    EXPECT_EQ(Load(m_folder, bytes, [&](CArchive& ar) {
        CArchiveTestOther* pOther = nullptr;
        ar >> pOther;
    }),
        CArchiveException::badClass);
    // A back-reference to an object of another class fails the same way.
    EXPECT_EQ(Load(m_folder, bytes, [&](CArchive& ar) {
        CObject* pOb = ar.ReadObject(nullptr);
        try
        {
            ar.ReadObject(RUNTIME_CLASS(CArchiveTestOther));
        }
        catch (...)
        {
            delete pOb;
            throw;
        }
        delete pOb;
    }),
        CArchiveException::badClass);
}

TEST_F(ArchiveTest, SchemaMustMatchUnlessVersionable)
{
    // Stored with schema 2, the class is at 1 and not versionable.
    Bytes wrongSchema = ConcatBytes({NewClassBytes(2, "CArchiveTestItem"), ItemFieldBytes(1, "")});
    EXPECT_EQ(Load(m_folder, wrongSchema, [&](CArchive& ar) { delete ar.ReadObject(nullptr); }),
        CArchiveException::badSchema);

    // An old versionable object: schema 1, the value only; it reads with the stored schema.
    Bytes oldForm = ConcatBytes({NewClassBytes(1, "CArchiveTestVersioned"), {0x2A, 0, 0, 0}, {0x01, 0x80}, {0x2B, 0, 0, 0}});
    EXPECT_EQ(Load(m_folder, oldForm, [&](CArchive& ar) {
        for (LONG nExpected : {0x2A, 0x2B})
        {
            CObject* pOb = ar.ReadObject(RUNTIME_CLASS(CArchiveTestVersioned));
            auto* pVersioned = DYNAMIC_DOWNCAST(CArchiveTestVersioned, pOb);
            ASSERT_NE(pVersioned, nullptr);
            EXPECT_EQ(pVersioned->m_nLoadedSchema, 1u);
            EXPECT_EQ(pVersioned->m_nValue, nExpected);
            EXPECT_TRUE(pVersioned->m_strLabel.IsEmpty());
            delete pOb;
        }
    }),
        CArchiveException::none);

    // The current form stores schema 2 without the versionable bit.
    CArchiveTestVersioned current;
    current.m_nValue = 3;
    current.m_strLabel = _T("L");
    Bytes bytes = Store(m_folder, [&](CArchive& ar) { ar << &current; });
    EXPECT_EQ(bytes, ConcatBytes({NewClassBytes(2, "CArchiveTestVersioned"), {3, 0, 0, 0, 0xFF, 0xFE, 0xFF, 1, 'L', 0}}));
    EXPECT_EQ(Load(m_folder, bytes, [&](CArchive& ar) {
        CObject* pOb = ar.ReadObject(nullptr);
        auto* pVersioned = DYNAMIC_DOWNCAST(CArchiveTestVersioned, pOb);
        ASSERT_NE(pVersioned, nullptr);
        EXPECT_EQ(pVersioned->m_nLoadedSchema, 2u);
        EXPECT_EQ(pVersioned->m_strLabel, CString(_T("L")));
        delete pOb;
    }),
        CArchiveException::none);
}

TEST_F(ArchiveTest, EveryPrefixOfAnArchiveFailsCleanly)
{
    CArchiveTestItem first(1, _T("first"));
    first.m_pChild = new CArchiveTestItem(2, _T("child"));
    first.m_pChild->m_pChild = new CArchiveTestItem(3, _T("grandchild"));
    CArchiveTestItem second(4, _T("second"));
    CArchiveTestVersioned versioned;
    versioned.m_strLabel = _T("label");
    Bytes bytes = Store(m_folder, [&](CArchive& ar) {
        ar << CString(_T("header")) << CStringA("ansi");
        ar.WriteCount(3);
        ar << &first << &second << &first << &versioned;
        ar << static_cast<DWORD>(0xDEADBEEF);
    });
    const int nLiveBefore = CArchiveTestItem::s_nLive;

    auto fnLoadAll = [](CArchive& ar) {
        CString strHeader;
        CStringA strAnsi;
        ar >> strHeader >> strAnsi;
        EXPECT_EQ(ar.ReadCount(), 3u);
        CObject* pObjects[4] = {};
        try
        {
            for (CObject*& pOb : pObjects)
                pOb = ar.ReadObject(nullptr);
            DWORD dwTrailer = 0;
            ar >> dwTrailer;
            EXPECT_EQ(dwTrailer, 0xDEADBEEF);
            EXPECT_EQ(pObjects[2], pObjects[0]);
        }
        catch (...)
        {
            delete pObjects[0];
            delete pObjects[1];
            delete pObjects[3];
            throw;
        }
        delete pObjects[0];
        delete pObjects[1];
        delete pObjects[3];
    };

    EXPECT_EQ(Load(m_folder, bytes, fnLoadAll), CArchiveException::none);
    for (size_t nLength = 0; nLength < bytes.size(); ++nLength)
    {
        SCOPED_TRACE(nLength);
        int cause = Load(m_folder, bytes.data(), nLength, fnLoadAll);
        EXPECT_NE(cause, CArchiveException::none);
        ASSERT_EQ(CArchiveTestItem::s_nLive, nLiveBefore);
    }
}

TEST_F(ArchiveTest, ForgedInputFailsWithTheRightCause)
{
    auto fnReadObject = [](CArchive& ar) { delete ar.ReadObject(nullptr); };
    auto fnReadString = [](CArchive& ar) {
        CString str;
        ar >> str;
    };
    auto fnReadAnsi = [](CArchive& ar) {
        CStringA str;
        ar >> str;
    };
    // One good item first (class index 1, object index 2), then the forged tag.
    Bytes good = ConcatBytes({NewClassBytes(1, "CArchiveTestItem"), ItemFieldBytes(1, "")});
    auto fnReadTwo = [](CArchive& ar) {
        CObject* pFirst = ar.ReadObject(nullptr);
        try
        {
            delete ar.ReadObject(nullptr);
        }
        catch (...)
        {
            delete pFirst;
            throw;
        }
        delete pFirst;
    };
    std::string strLongName(65, 'C');
    struct Case
    {
        const char* pszName;
        Bytes bytes;
        std::function<void(CArchive&)> fnLoad;
        int cause;
    };
    const Case cases[] = {
        {"object index out of range", {0x05, 0x00}, fnReadObject, CArchiveException::badIndex},
        {"class index out of range", {0x05, 0x80}, fnReadObject, CArchiveException::badIndex},
        {"class index zero", {0x00, 0x80}, fnReadObject, CArchiveException::badIndex},
        {"big object index out of range", {0xFF, 0x7F, 0x00, 0x00, 0x01, 0x00}, fnReadObject, CArchiveException::badIndex},
        {"big class index out of range", {0xFF, 0x7F, 0x63, 0x00, 0x00, 0x80}, fnReadObject, CArchiveException::badIndex},
        {"object tag naming a class", ConcatBytes({good, {0x01, 0x00}}), fnReadTwo, CArchiveException::badIndex},
        {"class tag naming an object", ConcatBytes({good, {0x02, 0x80}}), fnReadTwo, CArchiveException::badIndex},
        {"object tag where a class is read", {0x01, 0x00}, [](CArchive& ar) { ar.ReadClass(); }, CArchiveException::badIndex},
        {"unknown class", NewClassBytes(1, "CNoSuchClass"), fnReadObject, CArchiveException::badClass},
        {"class that is not serializable", NewClassBytes(0xFFFF, "CObject"), fnReadObject, CArchiveException::badClass},
        {"class name too long", NewClassBytes(1, strLongName.c_str()), fnReadObject, CArchiveException::badClass},
        {"string length 2^31", {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x80, 'a', 0}, fnReadString,
            CArchiveException::badIndex},
        {"string length near 2^31", {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xF0, 0xFF, 0xFF, 0x7F, 'a', 0}, fnReadString,
            CArchiveException::endOfFile},
        {"ANSI length near 2^31", {0xFF, 0xFF, 0xFF, 0xF0, 0xFF, 0xFF, 0x7F, 'a'}, fnReadAnsi, CArchiveException::endOfFile},
        {"64-bit string length", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 1, 0, 0, 0}, fnReadAnsi,
            CArchiveException::badIndex},
        {"string shorter than its length", {0xFF, 0xFE, 0xFF, 0x03, 'a', 0, 'b'}, fnReadString, CArchiveException::endOfFile},
        {"nothing at all", {}, fnReadObject, CArchiveException::endOfFile},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        EXPECT_EQ(Load(m_folder, c.bytes, c.fnLoad), c.cause);
        ASSERT_EQ(CArchiveTestItem::s_nLive, 0);
    }
}

TEST_F(ArchiveTest, RandomBytesNeverEscapeAsAnythingButArchiveExceptions)
{
    std::mt19937 random(20240601);
    // Starting with a valid class header makes the garbage reach the object parser.
    Bytes header = NewClassBytes(1, "CArchiveTestItem");
    CArchiveTestItem::s_bOwnsChildren = false;
    for (int nTrial = 0; nTrial < 300; ++nTrial)
    {
        Bytes bytes = (nTrial % 2 == 0) ? header : Bytes();
        size_t nLength = random() % 48;
        for (size_t i = 0; i < nLength; ++i)
            bytes.push_back(static_cast<BYTE>(random() % 4 == 0 ? 0xFF : random()));
        SCOPED_TRACE(nTrial);
        bool bOtherException = false;
        std::set<CObject*> others;
        Load(m_folder, bytes, [&](CArchive& ar) {
            try
            {
                for (int i = 0; i < 4; ++i)
                {
                    CObject* pOb = ar.ReadObject(nullptr);
                    if (pOb != nullptr && !pOb->IsKindOf(RUNTIME_CLASS(CArchiveTestItem)))
                        others.insert(pOb);
                    CString str;
                    ar >> str;
                }
            }
            catch (CArchiveException*)
            {
                throw;
            }
            catch (...)
            {
                bOtherException = true;
            }
        });
        EXPECT_FALSE(bOtherException);
        for (CObject* pOb : others)
            delete pOb;
        while (!CArchiveTestItem::Registry().empty())
            delete *CArchiveTestItem::Registry().begin();
    }
    CArchiveTestItem::s_bOwnsChildren = true;
}

TEST_F(ArchiveTest, RawReadStopsAtTheEndButValuesThrow)
{
    Bytes bytes = {1, 2, 3};
    EXPECT_EQ(Load(m_folder, bytes, [](CArchive& ar) {
        BYTE buf[8] = {};
        EXPECT_EQ(ar.Read(buf, sizeof(buf)), 3u);
        EXPECT_EQ(buf[2], 3);
        EXPECT_EQ(ar.Read(buf, sizeof(buf)), 0u);
        EXPECT_TRUE(ar.IsBufferEmpty());
    }),
        CArchiveException::none);
    EXPECT_EQ(Load(m_folder, bytes, [](CArchive& ar) {
        WORD w = 0;
        ar >> w;
        EXPECT_EQ(w, 0x0201);
        ar >> w;
    }),
        CArchiveException::endOfFile);
}

TEST_F(ArchiveTest, WrongDirectionIsRefused)
{
    CString strPath = m_folder.File(_T("mode.bin"));
    EXPECT_TRUE(WriteFileBytes(strPath, Bytes{1, 2, 3, 4}));
    {
        CFile file(strPath, CFile::modeRead);
        CArchive ar(&file, CArchive::load);
        EXPECT_TRUE(ar.IsLoading());
        EXPECT_FALSE(ar.IsStoring());
        EXPECT_EQ(ar.GetFile(), &file);
        try
        {
            ar << static_cast<BYTE>(1);
            ADD_FAILURE() << "storing into a loading archive";
        }
        catch (CArchiveException* e)
        {
            EXPECT_EQ(e->m_cause, CArchiveException::readOnly);
            e->Delete();
        }
    }
    {
        CFile file(strPath, CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&file, CArchive::store);
        try
        {
            BYTE by;
            ar >> by;
            ADD_FAILURE() << "loading from a storing archive";
        }
        catch (CArchiveException* e)
        {
            EXPECT_EQ(e->m_cause, CArchiveException::writeOnly);
            e->Delete();
        }
        // Closed, the archive has no file to empty its buffer into.
        ar.Close();
        EXPECT_EQ(ar.GetFile(), nullptr);
        try
        {
            for (int i = 0; i < 10000; ++i)
                ar << static_cast<WORD>(i);
            ADD_FAILURE() << "storing into a closed archive";
        }
        catch (CArchiveException* e)
        {
            EXPECT_EQ(e->m_cause, CArchiveException::genericException);
            e->Delete();
        }
    }
}

TEST_F(ArchiveTest, BufferSpansAndClosePositionsTheFile)
{
    // Far more than one buffer: the bytes must come out in order across the flushes.
    CString strBig;
    for (int i = 0; i < 5000; ++i)
        strBig += static_cast<wchar_t>('A' + i % 26);
    CString strPath = m_folder.File(_T("big.bin"));
    {
        CFile file(strPath, CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&file, CArchive::store);
        for (int i = 0; i < 3000; ++i)
            ar << static_cast<WORD>(i);
        ar << strBig;
        ar << static_cast<BYTE>(0x5A);
        // The destructor writes what is still buffered.
    }
    Bytes bytes = ReadFileBytes(strPath);
    ASSERT_EQ(bytes.size(), 6000u + 3 + 3 + 10000 + 1);
    EXPECT_EQ(bytes[2 * 2999], 2999 & 0xFF);
    EXPECT_EQ(bytes[2 * 2999 + 1], 2999 >> 8);
    EXPECT_EQ(bytes.back(), 0x5A);

    CFile file(strPath, CFile::modeRead);
    {
        CArchive ar(&file, CArchive::load);
        for (int i = 0; i < 3000; ++i)
        {
            WORD w = 0;
            ar >> w;
            ASSERT_EQ(w, i);
        }
        CString strBack;
        ar >> strBack;
        EXPECT_TRUE(strBack == strBig);
        ar.Close();
    }
    // Closing a loading archive leaves the file just after what it consumed.
    EXPECT_EQ(file.GetPosition(), bytes.size() - 1);
}

TEST_F(ArchiveTest, TextLinesRoundTrip)
{
    Bytes bytes = Store(m_folder, [](CArchive& ar) {
        ar.WriteString(_T("one\r\n"));
        ar.WriteString(_T("two\n"));
        ar.WriteString(_T("three"));
    });
    EXPECT_EQ(bytes.size(), (5 + 4 + 5) * sizeof(TCHAR));
    EXPECT_EQ(Load(m_folder, bytes, [](CArchive& ar) {
        CString str;
        EXPECT_TRUE(ar.ReadString(str));
        EXPECT_EQ(str, CString(_T("one")));
        TCHAR sz[16];
        EXPECT_NE(ar.ReadString(sz, 16), nullptr);
        EXPECT_STREQ(sz, _T("two\n"));
        EXPECT_TRUE(ar.ReadString(str));
        EXPECT_EQ(str, CString(_T("three")));
        EXPECT_FALSE(ar.ReadString(str));
    }),
        CArchiveException::none);
}

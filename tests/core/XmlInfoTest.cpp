#include "core/XmlInfo.h"

#include <gtest/gtest.h>

#include "core/XmlTagBuffer.h"
#include "tests/TestSupport.h"

#include <cstring>
#include <memory>

namespace
{
constexpr UINT kXmlTestRecordId = 9700;
constexpr LPCTSTR kXmlTestRecordType = L"KVXP_TEST_XML";
constexpr UINT kXmlInfoStripId = 9701;

// A record with a text and a number, as the descriptions of other parts of the library store theirs.
class CTestXmlRecord : public CKVXPXmlInfo
{
public:
    CTestXmlRecord() : CKVXPXmlInfo(3, 0) {}

    BOOL Read(const CString& strXml) override
    {
        CKVXPXmlTagBuffer buffer(strXml);
        const BOOL bTitle = buffer.ReadEntityString(L"TITLE", m_strTitle);
        buffer.ReadInt(L"COUNT", m_nCount);
        return bTitle;
    }
    void Write(CString& strXml) override
    {
        CKVXPXmlTagBuffer::AppendItem(strXml, CKVXPXmlTagBuffer::WriteEntityString(L"TITLE", m_strTitle));
        CKVXPXmlTagBuffer::AppendItem(strXml, CKVXPXmlTagBuffer::WriteInt(L"COUNT", m_nCount, 0));
    }

    CString m_strTitle;
    int m_nCount = 0;
};

class CTestXmlElement : public CKVXPXmlInfoElement
{
public:
    CTestXmlElement() : CKVXPXmlInfoElement(L"TestButton") {}

    BOOL Read(const CString& strXml) override
    {
        CKVXPXmlInfoElement::Read(strXml);
        CKVXPXmlTagBuffer buffer(strXml);
        return buffer.ReadString(L"TEXT", m_strText);
    }
    void Write(CString& strXml) override
    {
        CKVXPXmlInfoElement::Write(strXml);
        CKVXPXmlTagBuffer::AppendItem(strXml, CKVXPXmlTagBuffer::WriteTag(L"TEXT", m_strText));
    }

    CString m_strText;
};

CKVXPXmlInfoElement* CreateTestElement(const CString& strElementName)
{
    return strElementName == L"TestButton" ? new CTestXmlElement : nullptr;
}

// Remembers the read-only file it was told about.
class CTestXmlSaver : public CKVXPXmlInfoSaver
{
public:
    using CKVXPXmlInfoSaver::CKVXPXmlInfoSaver;
    void OnReadOnlyFile(LPCTSTR lpszPath) override { m_strReadOnly = lpszPath; }

    CString m_strReadOnly;
};

CString TextOf(const Bytes& bytes)
{
    return CString(AfxMultiByteToWide(reinterpret_cast<const char*>(bytes.data()), static_cast<int>(bytes.size()),
                                      CP_UTF8));
}

// The files of a folder, so that a test can see that a failed save left nothing behind.
int CountFiles(const CString& strFolder)
{
    int nCount = 0;
    WIN32_FIND_DATAW data;
    HANDLE hFind = ::FindFirstFileW(strFolder + L"\\*", &data);
    if (hFind == INVALID_HANDLE_VALUE)
        return 0;
    do
    {
        if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
            ++nCount;
    } while (::FindNextFileW(hFind, &data));
    ::FindClose(hFind);
    return nCount;
}

const char kXmlHeaderBytes[] = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>";
} // namespace

TEST(XmlInfoTest, ElementsAreCreatedByTheirStoredName)
{
    EXPECT_EQ(CKVXPXmlInfoElement::CreateFromXml(L"<TEXT>t</TEXT>", CreateTestElement), nullptr);
    EXPECT_EQ(CKVXPXmlInfoElement::CreateFromXml(L"<ELEMENT_NAME></ELEMENT_NAME>", CreateTestElement), nullptr);
    EXPECT_EQ(CKVXPXmlInfoElement::CreateFromXml(L"<ELEMENT_NAME>Unknown</ELEMENT_NAME>", CreateTestElement), nullptr);
    EXPECT_EQ(CKVXPXmlInfoElement::CreateFromXml(L"<ELEMENT_NAME>TestButton</ELEMENT_NAME>", nullptr), nullptr);

    std::unique_ptr<CKVXPXmlInfoElement> pElement(CKVXPXmlInfoElement::CreateFromXml(
        L"<ELEMENT_NAME>TestButton</ELEMENT_NAME><ACCTESTING_NAME>a&lt;b</ACCTESTING_NAME>"
        L"<TRANSLATION_ALLOWED>FALSE</TRANSLATION_ALLOWED><TEXT>Open</TEXT>",
        CreateTestElement));
    ASSERT_NE(pElement, nullptr);
    auto* pButton = dynamic_cast<CTestXmlElement*>(pElement.get());
    ASSERT_NE(pButton, nullptr);
    EXPECT_EQ(pButton->m_strAccTestingName, L"a<b");
    EXPECT_FALSE(pButton->m_bTranslationAllowed);
    EXPECT_EQ(pButton->m_strText, L"Open");
}

TEST(XmlInfoTest, ElementsWriteTheirBasePartsAndReadThemBack)
{
    CTestXmlElement element;
    element.m_strAccTestingName = L"x<y";
    CString strXml;
    element.Write(strXml);
    EXPECT_NE(strXml.Find(L"<ELEMENT_NAME>TestButton</ELEMENT_NAME>"), -1);
    EXPECT_NE(strXml.Find(L"<ACCTESTING_NAME>x&lt;y</ACCTESTING_NAME>"), -1);
    EXPECT_EQ(strXml.Find(L"TRANSLATION_ALLOWED"), -1);

    element.m_bTranslationAllowed = FALSE;
    strXml.Empty();
    element.Write(strXml);
    EXPECT_NE(strXml.Find(L"<TRANSLATION_ALLOWED>FALSE</TRANSLATION_ALLOWED>"), -1);

    std::unique_ptr<CKVXPXmlInfoElement> pRead(CKVXPXmlInfoElement::CreateFromXml(strXml, CreateTestElement));
    ASSERT_NE(pRead, nullptr);
    EXPECT_EQ(pRead->m_strAccTestingName, L"x<y");
    EXPECT_FALSE(pRead->m_bTranslationAllowed);
}

TEST(XmlInfoTest, IdentifiersReadAsPairsOrBareNames)
{
    CKVXPXmlInfoNameValue id;
    id.m_nValue = 5;
    EXPECT_TRUE(id.ReadOrAssign(L"ID_FILE_OPEN"));
    EXPECT_EQ(id.m_strName, L"ID_FILE_OPEN");
    EXPECT_EQ(id.m_nValue, 5u);

    EXPECT_TRUE(id.ReadOrAssign(L"<NAME>ID_FILE_SAVE</NAME><VALUE>57603</VALUE>"));
    EXPECT_EQ(id.m_strName, L"ID_FILE_SAVE");
    EXPECT_EQ(id.m_nValue, 57603u);

    CKVXPXmlInfoNameValue other;
    EXPECT_FALSE(other.Read(L"<OTHER>1</OTHER>"));
    EXPECT_TRUE(other.Read(L"<VALUE>12</VALUE>"));
    EXPECT_EQ(other.m_nValue, 12u);

    CString strXml;
    id.Write(strXml);
    EXPECT_EQ(strXml, L"<NAME>ID_FILE_SAVE</NAME>\r\n<VALUE>57603</VALUE>");
    strXml.Empty();
    CKVXPXmlInfoNameValue().Write(strXml);
    EXPECT_TRUE(strXml.IsEmpty());
}

TEST(XmlInfoTest, ImageReferencesAreWrittenOnlyWithLoadedImages)
{
    CKVXPXmlInfoImage image;
    image.m_ID.m_strName = L"IDB_BUTTONS";
    image.m_ID.m_nValue = kXmlInfoStripId;
    CString strXml;
    image.Write(strXml);
    EXPECT_TRUE(strXml.IsEmpty());

    ASSERT_TRUE(image.m_Image.Load(kXmlInfoStripId));
    image.Write(strXml);
    EXPECT_EQ(strXml, L"<NAME>IDB_BUTTONS</NAME>\r\n<VALUE>9701</VALUE>");
}

TEST(XmlInfoTest, SavedDescriptionsAreUtf8WithTheHeaderAndReadBack)
{
    CTestFolder folder(L"xmlinfo");
    const CString strPath = folder.File(L"record.xml");
    CTestXmlRecord record;
    record.m_strTitle = L"Gr\u00f6\u00dfe < 10 \u20ac";
    record.m_nCount = 12;
    CKVXPXmlInfoSaver saver(record);
    ASSERT_TRUE(saver.Save(strPath));

    const Bytes bytes = ReadFileBytes(strPath);
    const size_t nHeader = std::strlen(kXmlHeaderBytes);
    ASSERT_GT(bytes.size(), nHeader);
    EXPECT_EQ(std::memcmp(bytes.data(), kXmlHeaderBytes, nHeader), 0);
    EXPECT_EQ(TextOf(bytes), CString(CKVXPXmlTagBuffer::XmlHeader) +
                                 L"\r\n<TITLE>Gr\u00f6\u00dfe &lt; 10 \u20ac</TITLE>\r\n<COUNT>12</COUNT>");
    EXPECT_EQ(CountFiles(folder.Path()), 1);

    CTestXmlRecord recordRead;
    CKVXPXmlInfoLoader loader(recordRead, kXmlTestRecordType, 4);
    EXPECT_EQ(recordRead.GetParam(), 4);
    ASSERT_TRUE(loader.LoadFromFile(strPath));
    EXPECT_EQ(recordRead.m_strTitle, record.m_strTitle);
    EXPECT_EQ(recordRead.m_nCount, 12);
}

TEST(XmlInfoTest, SavingReplacesAnExistingFile)
{
    CTestFolder folder(L"xmlinfo");
    const CString strPath = folder.File(L"record.xml");
    const Bytes old = {'o', 'l', 'd', ' ', 'c', 'o', 'n', 't', 'e', 'n', 't', ' ', 'l', 'o', 'n', 'g', 'e', 'r'};
    ASSERT_TRUE(WriteFileBytes(strPath, old));

    CTestXmlRecord record;
    record.m_strTitle = L"new";
    ASSERT_TRUE(CKVXPXmlInfoSaver(record).Save(strPath));
    EXPECT_EQ(TextOf(ReadFileBytes(strPath)), CString(CKVXPXmlTagBuffer::XmlHeader) + L"\r\n<TITLE>new</TITLE>");
    EXPECT_EQ(CountFiles(folder.Path()), 1);
}

TEST(XmlInfoTest, ReadOnlyFilesAreRefusedAndKept)
{
    CTestFolder folder(L"xmlinfo");
    const CString strPath = folder.File(L"locked.xml");
    const Bytes old = {'k', 'e', 'e', 'p'};
    ASSERT_TRUE(WriteFileBytes(strPath, old));
    ASSERT_TRUE(::SetFileAttributesW(strPath, FILE_ATTRIBUTE_READONLY));

    CTestXmlRecord record;
    record.m_strTitle = L"new";
    CTestXmlSaver saver(record);
    EXPECT_TRUE(CKVXPXmlInfoSaver::IsFileReadOnly(strPath));
    EXPECT_FALSE(saver.Save(strPath));
    EXPECT_EQ(ReadFileBytes(strPath), old);
    EXPECT_EQ(CountFiles(folder.Path()), 1);

    CStringArray arrPaths;
    arrPaths.Add(folder.File(L"missing.xml"));
    arrPaths.Add(strPath);
    EXPECT_FALSE(saver.CheckFiles(arrPaths));
    EXPECT_EQ(saver.m_strReadOnly, strPath);

    ::SetFileAttributesW(strPath, FILE_ATTRIBUTE_NORMAL);
    saver.m_strReadOnly.Empty();
    EXPECT_TRUE(saver.CheckFiles(arrPaths));
    EXPECT_TRUE(saver.m_strReadOnly.IsEmpty());
}

TEST(XmlInfoTest, AFailedWriteKeepsTheFileThatWasThere)
{
    CTestFolder folder(L"xmlinfo");
    const CString strPath = folder.File(L"lines.txt");
    const Bytes old = {'k', 'e', 'e', 'p'};
    ASSERT_TRUE(WriteFileBytes(strPath, old));

    CTestXmlRecord record;
    CKVXPXmlInfoSaver saver(record);
    // A text file takes only characters that have a byte; the euro sign makes the write throw.
    CStringArray arrLines;
    arrLines.Add(L"first");
    arrLines.Add(L"price \u20ac");
    EXPECT_FALSE(saver.SaveLines(strPath, arrLines));
    EXPECT_EQ(ReadFileBytes(strPath), old);
    EXPECT_EQ(CountFiles(folder.Path()), 1);

    EXPECT_FALSE(saver.SaveBuffer(folder.File(L"no such folder\\file.bin"), old.data(), 4));
    EXPECT_FALSE(saver.Save(L""));
    EXPECT_FALSE(saver.Save(nullptr));
}

TEST(XmlInfoTest, LinesAreSeparatedButNotEnded)
{
    CTestFolder folder(L"xmlinfo");
    const CString strPath = folder.File(L"lines.txt");
    CTestXmlRecord record;
    CStringArray arrLines;
    arrLines.Add(L"one");
    arrLines.Add(L"two");
    ASSERT_TRUE(CKVXPXmlInfoSaver(record).SaveLines(strPath, arrLines));
    const Bytes expected = {'o', 'n', 'e', '\r', '\n', 't', 'w', 'o'};
    EXPECT_EQ(ReadFileBytes(strPath), expected);

    const Bytes bytes = {1, 2, 0, 3};
    ASSERT_TRUE(CKVXPXmlInfoSaver(record).SaveBuffer(strPath, bytes.data(), 4));
    EXPECT_EQ(ReadFileBytes(strPath), bytes);
}

TEST(XmlInfoTest, RecordsLoadFromResourcesAndText)
{
    CTestXmlRecord record;
    CKVXPXmlInfoLoader noDefault(record, nullptr, 0);
    EXPECT_FALSE(noDefault.LoadFromResource(kXmlTestRecordId));
    EXPECT_FALSE(noDefault.LoadFromResource(nullptr, kXmlTestRecordType));
    EXPECT_TRUE(record.m_strTitle.IsEmpty());

    ASSERT_TRUE(noDefault.LoadFromResource(kXmlTestRecordId, kXmlTestRecordType));
    EXPECT_EQ(record.m_strTitle, L"Gr\u00f6\u00dfe & Ma\u00df");
    EXPECT_EQ(record.m_nCount, 7);
    EXPECT_NE(noDefault.GetResourceModule(), nullptr);

    CTestXmlRecord other;
    CKVXPXmlInfoLoader loader(other, kXmlTestRecordType, 0);
    ASSERT_TRUE(loader.LoadFromResource(MAKEINTRESOURCE(kXmlTestRecordId)));
    EXPECT_EQ(other.m_nCount, 7);
    EXPECT_FALSE(loader.LoadFromResource(kXmlTestRecordId + 100));
    EXPECT_FALSE(loader.LoadFromFile(L"C:\\no such folder\\record.xml"));
    EXPECT_FALSE(loader.LoadFromFile(nullptr));
    EXPECT_FALSE(loader.LoadFromText(nullptr));
    ASSERT_TRUE(loader.LoadFromText(L"<TITLE>t</TITLE><COUNT>2</COUNT>"));
    EXPECT_EQ(other.m_nCount, 2);
    EXPECT_FALSE(loader.LoadFromText(L"<COUNT>3</COUNT>"));
}

TEST(XmlInfoTest, Utf8ConversionsRoundTrip)
{
    const CString strText = L"a\u00e4\u20ac\U0001F600";
    CStringA strUtf8;
    ASSERT_EQ(UnicodeToUtf8(strText, strUtf8), 1 + 2 + 3 + 4);
    CString strBack;
    ASSERT_EQ(Utf8ToUnicode(strUtf8, strBack), strText.GetLength());
    EXPECT_EQ(strBack, strText);
    // A byte count reads exactly that many bytes.
    EXPECT_EQ(Utf8ToUnicode(strUtf8, strBack, 3), 2);
    EXPECT_EQ(strBack, L"a\u00e4");

    EXPECT_EQ(Utf8ToUnicode("", strBack), 0);
    EXPECT_TRUE(strBack.IsEmpty());
    EXPECT_EQ(UnicodeToUtf8(L"", strUtf8), 0);
    EXPECT_EQ(Utf8ToUnicode(nullptr, strBack), 0);
}

TEST(XmlInfoTest, PathsSplitIntoNameAndExtension)
{
    CString strName = L"stale", strExt = L"stale";
    SplitPathNameExt(L"C:\\folder.d\\file.name.xml", strName, strExt);
    EXPECT_EQ(strName, L"file.name");
    EXPECT_EQ(strExt, L".xml");
    SplitPathNameExt(nullptr, strName, strExt);
    EXPECT_TRUE(strName.IsEmpty());
    EXPECT_TRUE(strExt.IsEmpty());

    const CString strLong = L"C:\\" + CString(L'n', 400) + L".txt";
    SplitPathNameExt(strLong, strName, strExt);
    EXPECT_LE(strName.GetLength(), 255);
}

#include "core/XmlTagBuffer.h"

#include <gtest/gtest.h>

#include <clocale>
#include <vector>

namespace
{
// Sets the process-wide formatting switch for one test and puts it back.
class CFormatTagsScope
{
public:
    explicit CFormatTagsScope(BOOL bFormat) : m_bSaved(CKVXPXmlTagBuffer::m_bFormatTags)
    {
        CKVXPXmlTagBuffer::m_bFormatTags = bFormat;
    }
    ~CFormatTagsScope() { CKVXPXmlTagBuffer::m_bFormatTags = m_bSaved; }
    CFormatTagsScope(const CFormatTagsScope&) = delete;
    CFormatTagsScope& operator=(const CFormatTagsScope&) = delete;

private:
    BOOL m_bSaved;
};

std::vector<CString> ItemsOf(const CStringArray& arr)
{
    std::vector<CString> items;
    for (INT_PTR i = 0; i < arr.GetSize(); ++i)
        items.push_back(arr[i]);
    return items;
}
} // namespace

TEST(XmlTagBufferTest, RepeatedReadsReturnTheElementsInTurn)
{
    CKVXPXmlTagBuffer buffer(L"<A>1</A><A>2</A>");
    CString strValue;
    ASSERT_TRUE(buffer.ReadString(L"A", strValue));
    EXPECT_EQ(strValue, L"1");
    ASSERT_TRUE(buffer.ReadString(L"A", strValue));
    EXPECT_EQ(strValue, L"2");
    EXPECT_FALSE(buffer.ReadString(L"A", strValue));
    EXPECT_EQ(strValue, L"2");
}

TEST(XmlTagBufferTest, NestedElementsOfOneNameMatchByDepth)
{
    CKVXPXmlTagBuffer buffer(L"<A><A>x</A></A>");
    CString strValue;
    ASSERT_TRUE(buffer.ExtractTag(L"A", strValue));
    EXPECT_EQ(strValue, L"<A>x</A>");
    EXPECT_TRUE(buffer.GetText().IsEmpty());
}

TEST(XmlTagBufferTest, ReadingLeavesOtherTextAndTrimsTheValue)
{
    CKVXPXmlTagBuffer buffer(L"<B>b</B> <A>\r\n\t value \t</A><C>c</C>");
    CString strValue;
    ASSERT_TRUE(buffer.ReadString(L"A", strValue));
    EXPECT_EQ(strValue, L"value");
    EXPECT_EQ(buffer.GetText(), L"<B>b</B> <C>c</C>");
}

TEST(XmlTagBufferTest, TagsThatDoNotMatchTheNameAreNotRead)
{
    const LPCTSTR cases[] = {L"<A x=\"1\">v</A>", L"<A/>", L"<a>v</a>", L"<A>unterminated", L"<AB>v</AB>", L""};
    for (LPCTSTR lpszText : cases)
    {
        CKVXPXmlTagBuffer buffer(lpszText);
        CString strValue = L"kept";
        EXPECT_FALSE(buffer.ReadString(L"A", strValue)) << lpszText;
        EXPECT_EQ(strValue, L"kept") << lpszText;
        EXPECT_EQ(buffer.GetText(), lpszText);
    }
    CKVXPXmlTagBuffer buffer(L"<A>v</A>");
    CString strValue;
    EXPECT_FALSE(buffer.ExtractTag(nullptr, strValue));
    EXPECT_FALSE(buffer.ExtractTag(L"", strValue));
}

TEST(XmlTagBufferTest, BooleansAreTrueOnlyForTheWordTrue)
{
    struct Case
    {
        LPCTSTR lpszText;
        BOOL bResult;
        BOOL bValue;
    };
    const Case cases[] = {
        {L"<F> true </F>", TRUE, TRUE}, {L"<F>True</F>", TRUE, TRUE},   {L"<F>TRUE</F>", TRUE, TRUE},
        {L"<F>1</F>", TRUE, FALSE},     {L"<F>yes</F>", TRUE, FALSE},   {L"<F></F>", FALSE, 7},
        {L"<F>  </F>", FALSE, 7},       {L"<G>TRUE</G>", FALSE, 7},
    };
    for (const Case& c : cases)
    {
        CKVXPXmlTagBuffer buffer(c.lpszText);
        BOOL bValue = 7;
        EXPECT_EQ(buffer.ReadBool(L"F", bValue), c.bResult) << c.lpszText;
        EXPECT_EQ(bValue, c.bValue) << c.lpszText;
    }
}

TEST(XmlTagBufferTest, NumbersReadAsTheRunTimeConvertsThem)
{
    const LPCTSTR dwordTexts[] = {L"<N>4294967295</N>", L"<N>-1</N>"};
    for (LPCTSTR lpszText : dwordTexts)
    {
        CKVXPXmlTagBuffer buffer(lpszText);
        DWORD dwValue = 0;
        ASSERT_TRUE(buffer.ReadDWord(L"N", dwValue)) << lpszText;
        EXPECT_EQ(dwValue, 0xFFFFFFFFu) << lpszText;
    }

    CKVXPXmlTagBuffer buffer(L"<I> -12abc</I><J>x</J><U>4294967296</U><E></E><D>2.75</D><D></D>");
    int nValue = 5;
    ASSERT_TRUE(buffer.ReadInt(L"I", nValue));
    EXPECT_EQ(nValue, -12);
    ASSERT_TRUE(buffer.ReadInt(L"J", nValue));
    EXPECT_EQ(nValue, 0);
    UINT nUnsigned = 5;
    ASSERT_TRUE(buffer.ReadUInt(L"U", nUnsigned));
    EXPECT_EQ(nUnsigned, 0u);
    nValue = 5;
    EXPECT_FALSE(buffer.ReadInt(L"E", nValue));
    EXPECT_EQ(nValue, 5);
    double dblValue = 1.0;
    ASSERT_TRUE(buffer.ReadDouble(L"D", dblValue));
    EXPECT_DOUBLE_EQ(dblValue, 2.75);
    EXPECT_FALSE(buffer.ReadDouble(L"D", dblValue));
    EXPECT_DOUBLE_EQ(dblValue, 2.75);
}

TEST(XmlTagBufferTest, ScalarWritersLeaveOutDefaults)
{
    EXPECT_TRUE(CKVXPXmlTagBuffer::WriteInt(L"N", 5, 5).IsEmpty());
    EXPECT_EQ(CKVXPXmlTagBuffer::WriteInt(L"N", -6, 5), L"<N>-6</N>");
    EXPECT_TRUE(CKVXPXmlTagBuffer::WriteUInt(L"N", 3, 3).IsEmpty());
    EXPECT_EQ(CKVXPXmlTagBuffer::WriteDWord(L"N", 0xFFFFFFFF, 0), L"<N>4294967295</N>");
    EXPECT_TRUE(CKVXPXmlTagBuffer::WriteBool(L"F", FALSE, FALSE).IsEmpty());
    EXPECT_EQ(CKVXPXmlTagBuffer::WriteBool(L"F", 2, FALSE), L"<F>TRUE</F>");
    EXPECT_EQ(CKVXPXmlTagBuffer::WriteBool(L"F", FALSE, TRUE), L"<F>FALSE</F>");
    EXPECT_TRUE(CKVXPXmlTagBuffer::WriteDouble(L"D", 0.5, 0.5).IsEmpty());
    EXPECT_EQ(CKVXPXmlTagBuffer::WriteDouble(L"D", 1.5, 0.0), L"<D>1.500000</D>");

    EXPECT_TRUE(CKVXPXmlTagBuffer::WriteTag(L"T", L"", L"", FALSE).IsEmpty());
    EXPECT_EQ(CKVXPXmlTagBuffer::WriteTag(L"T", L"", L"", TRUE), L"<T></T>");
    // The plain writer ignores its default.
    EXPECT_EQ(CKVXPXmlTagBuffer::WriteTag(L"T", L"v", L"v", FALSE), L"<T>v</T>");
}

TEST(XmlTagBufferTest, EntitiesRoundTrip)
{
    const CString strText = L"a<b&c\r\nd\t\"e'^~>";
    const CString strEncoded = CKVXPXmlTagBuffer::EncodeEntities(strText);
    EXPECT_EQ(strEncoded, L"a&lt;b&amp;c&#10;&#13;d&#09;&quot;e&apos;&circ;&tilde;&gt;");

    CString strDecoded = strEncoded;
    CKVXPXmlTagBuffer::DecodeEntities(strDecoded);
    EXPECT_EQ(strDecoded, strText);

    // Each entity is decoded once.
    CString strAmpersand = L"&amp;lt;";
    CKVXPXmlTagBuffer::DecodeEntities(strAmpersand);
    EXPECT_EQ(strAmpersand, L"&lt;");

    // The other spellings of the same characters read back as well.
    CString strVariants = L"&#x9;&#xA;&#0A;&#xD;&#0D;";
    CKVXPXmlTagBuffer::DecodeEntities(strVariants);
    EXPECT_EQ(strVariants, L"\t\r\r\n\n");
}

TEST(XmlTagBufferTest, EntityStringsTravelThroughMarkup)
{
    const CString strElement = CKVXPXmlTagBuffer::WriteEntityString(L"S", L"</S> & more");
    EXPECT_EQ(strElement, L"<S>&lt;/S&gt; &amp; more</S>");
    CKVXPXmlTagBuffer buffer(strElement);
    CString strValue;
    ASSERT_TRUE(buffer.ReadEntityString(L"S", strValue));
    EXPECT_EQ(strValue, L"</S> & more");
}

TEST(XmlTagBufferTest, SplitStringCases)
{
    struct Case
    {
        LPCTSTR lpszText;
        LPCTSTR lpszSeparator;
        BOOL bTrim;
        BOOL bKeepEmpty;
        BOOL bResult;
        std::vector<CString> items;
    };
    const Case cases[] = {
        {L"1, 2,,3", L",", TRUE, FALSE, TRUE, {L"1", L"2", L"3"}},
        {L"1, 2,,3", L",", TRUE, TRUE, TRUE, {L"1", L"2", L"", L"3"}},
        {L"1, 2,,3", L",", FALSE, FALSE, TRUE, {L"1", L" 2", L"3"}},
        {L" a;;b ", L";;", TRUE, FALSE, TRUE, {L"a", L"b"}},
        {L"7", L",", TRUE, FALSE, FALSE, {}},
        {L"", L",", TRUE, FALSE, FALSE, {}},
        {L"   ", L",", TRUE, FALSE, FALSE, {}},
        {L"1,2", L"", TRUE, FALSE, FALSE, {}},
        {L",", L",", TRUE, FALSE, FALSE, {}},
    };
    for (const Case& c : cases)
    {
        CStringArray arr;
        arr.Add(L"stale");
        EXPECT_EQ(CKVXPXmlTagBuffer::SplitString(c.lpszText, c.lpszSeparator, arr, c.bTrim, c.bKeepEmpty), c.bResult)
            << c.lpszText;
        EXPECT_EQ(ItemsOf(arr), c.items) << c.lpszText;
    }
}

TEST(XmlTagBufferTest, WrappingIndentsNestedContentWhenFormatting)
{
    CFormatTagsScope scope(TRUE);
    CString strContent;
    CKVXPXmlTagBuffer::AppendItem(strContent, L"<X>1</X>");
    CKVXPXmlTagBuffer::AppendItem(strContent, CString());
    CKVXPXmlTagBuffer::AppendItem(strContent, L"<Y>2</Y>");
    EXPECT_EQ(strContent, L"<X>1</X>\r\n<Y>2</Y>");

    CString strBuffer;
    CKVXPXmlTagBuffer::WriteItemTag(strBuffer, L"P", strContent);
    EXPECT_EQ(strBuffer, L"<P>\r\n\t<X>1</X>\r\n\t<Y>2</Y>\r\n</P>");

    // One more tab per level, and a line break before an element added to a filled buffer.
    CString strOuter = L"<FIRST>0</FIRST>";
    CKVXPXmlTagBuffer::WriteItemTag(strOuter, L"Q", strBuffer);
    EXPECT_EQ(strOuter, L"<FIRST>0</FIRST>\r\n<Q>\r\n\t<P>\r\n\t\t<X>1</X>\r\n\t\t<Y>2</Y>\r\n\t</P>\r\n</Q>");
}

TEST(XmlTagBufferTest, WrappingIsCompactWithoutFormatting)
{
    CFormatTagsScope scope(FALSE);
    CString strContent;
    CKVXPXmlTagBuffer::AppendItem(strContent, L"<X>1</X>");
    CKVXPXmlTagBuffer::AppendItem(strContent, L"<Y>2</Y>");
    CString strBuffer = L"<W/>";
    CKVXPXmlTagBuffer::WriteItemTag(strBuffer, L"P", strContent);
    EXPECT_EQ(strBuffer, L"<W/><P><X>1</X><Y>2</Y></P>");
}

TEST(XmlTagBufferTest, EmptyContentIsWrappedOnlyWhenAsked)
{
    for (BOOL bFormat : {TRUE, FALSE})
    {
        CFormatTagsScope scope(bFormat);
        CString strBuffer;
        CKVXPXmlTagBuffer::WriteItemTag(strBuffer, L"P", CString());
        EXPECT_TRUE(strBuffer.IsEmpty());
        CKVXPXmlTagBuffer::WriteItemTag(strBuffer, L"P", CString(), TRUE);
        EXPECT_EQ(strBuffer, L"<P></P>");
    }
}

TEST(XmlTagBufferTest, StylesLoadFromResourcesInTheAnsiCodePage)
{
    CKVXPXmlTagBuffer buffer;
    ASSERT_TRUE(buffer.LoadFromResource(L"XML_STYLE_TEST", L"STYLE_XML"));
    CString strName;
    ASSERT_TRUE(buffer.ReadString(L"NAME", strName));
    // The byte E9 is an accented e in the Western code page the test prefix runs with.
    const CString strExpected = AfxMultiByteToWide("Caf\xe9", -1, CP_ACP);
    EXPECT_EQ(strName, strExpected);

    CKVXPXmlTagBuffer missing(L"<KEEP>1</KEEP>");
    EXPECT_FALSE(missing.LoadFromResource(L"NO_SUCH_STYLE", L"STYLE_XML"));
}

TEST(XmlTagBufferTest, DoublesUseThePointWhateverTheLocale)
{
    const CStringA strSaved = setlocale(LC_NUMERIC, nullptr);
    ASSERT_NE(setlocale(LC_NUMERIC, "German_Germany.1252"), nullptr);
    CKVXPXmlTagBuffer buffer(L"<D>2.5</D>");
    double dblValue = 0.0;
    const BOOL bRead = buffer.ReadDouble(L"D", dblValue);
    const CString strWritten = CKVXPXmlTagBuffer::WriteDouble(L"D", 1.25, 0.0);
    setlocale(LC_NUMERIC, strSaved);
    ASSERT_TRUE(bRead);
    EXPECT_DOUBLE_EQ(dblValue, 2.5);
    EXPECT_EQ(strWritten, L"<D>1.250000</D>");
}

#include "core/XmlDom.h"

#include <gtest/gtest.h>

#include <msxml2.h>

#include <memory>

#include "tests/TestSupport.h"

namespace
{
constexpr LPCWSTR kToolbarXml =
    L"<toolbar name=\"Standard\" id=\"12\" visible=\"True\">"
    L"<button id=\"57600\" text=\"New\"/>"
    L"<button id=\"57601\">Open</button>"
    L"<items><item>first</item><item>second</item></items>"
    L"</toolbar>";

// A VARIANT that clears itself; the wrappers take plain VARIANTs.
struct CTestVariant
{
    VARIANT var;
    CTestVariant() { ::VariantInit(&var); }
    explicit CTestVariant(LPCWSTR lpsz) : CTestVariant()
    {
        var.vt = VT_BSTR;
        var.bstrVal = ::SysAllocString(lpsz);
    }
    explicit CTestVariant(int n) : CTestVariant()
    {
        var.vt = VT_I4;
        var.lVal = n;
    }
    static CTestVariant Bool(bool b)
    {
        CTestVariant v;
        v.var.vt = VT_BOOL;
        v.var.boolVal = b ? VARIANT_TRUE : VARIANT_FALSE;
        return v;
    }
    CTestVariant(const CTestVariant& src) : CTestVariant() { ::VariantCopy(&var, const_cast<VARIANT*>(&src.var)); }
    CTestVariant& operator=(const CTestVariant&) = delete;
    ~CTestVariant() { ::VariantClear(&var); }
};

// The selection language a created document answers, read through the parser's own interface.
CString SelectionLanguageOf(const CKVXPXmlDocument& doc)
{
    IXMLDOMDocument2* pDoc2 = nullptr;
    if (doc.IsEmpty() ||
        FAILED(doc.GetUnknown()->QueryInterface(KVXP_IID_IXMLDOMDocument2, reinterpret_cast<void**>(&pDoc2))))
        return CString();
    VARIANT var;
    ::VariantInit(&var);
    BSTR bstrName = ::SysAllocString(L"SelectionLanguage");
    CString str;
    if (pDoc2->getProperty(bstrName, &var) == S_OK && var.vt == VT_BSTR)
        str = var.bstrVal;
    ::SysFreeString(bstrName);
    ::VariantClear(&var);
    pDoc2->Release();
    return str;
}

IUnknown* IdentityOf(const CKVXPXmlObject& obj)
{
    IUnknown* pUnk = nullptr;
    if (obj.IsEmpty() || FAILED(obj.GetUnknown()->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&pUnk))))
        return nullptr;
    pUnk->Release();
    return pUnk;
}
} // namespace

TEST(XmlDomDocument, ReadsElementsAttributesAndChildren)
{
    CKVXPXmlDocument doc;
    EXPECT_TRUE(doc.IsEmpty());
    ASSERT_TRUE(doc.LoadXml(kToolbarXml));
    EXPECT_EQ(S_OK, doc.GetLastResult());

    const CKVXPXmlElement root = doc.GetDocumentElement();
    ASSERT_FALSE(root.IsEmpty());
    EXPECT_EQ(CString(L"toolbar"), root.GetTagName());
    EXPECT_EQ(CString(L"toolbar"), root.GetName());
    EXPECT_EQ(NODE_ELEMENT, root.GetNodeType());
    EXPECT_EQ(CString(L"Standard"), root.GetAttributeText(L"name"));
    EXPECT_EQ(12, root.GetIntAttribute(L"id", -1));
    EXPECT_TRUE(root.GetBoolAttribute(L"visible", FALSE));
    EXPECT_TRUE(root.HasChildNodes());

    CString strOut(L"stale");
    EXPECT_EQ(&strOut, root.GetAttributeText(&strOut, L"missing"));
    EXPECT_TRUE(strOut.IsEmpty());

    const CKVXPXmlNodeList children = root.GetChildNodes();
    ASSERT_EQ(3, children.GetLength());
    EXPECT_EQ(CString(L"button"), children.GetItem(0).GetName());
    EXPECT_TRUE(children.GetItem(3).IsEmpty());

    // The first child of that tag, compared case-sensitively.
    const CKVXPXmlElement button = root.GetChildElement(L"button");
    EXPECT_EQ(CString(L"New"), button.GetAttributeText(L"text"));
    EXPECT_FALSE(button.HasChildNodes());
    EXPECT_TRUE(root.GetChildElement(L"Button").IsEmpty());
    EXPECT_TRUE(root.GetChildElement(L"item").IsEmpty());

    const CKVXPXmlElement second = children.GetItem(1);
    EXPECT_EQ(CString(L"Open"), second.GetText());
    const CKVXPXmlElement items = root.GetChildElement(L"items");
    EXPECT_EQ(2, items.GetChildNodes().GetLength());
    EXPECT_EQ(CString(L"second"), items.GetChildNodes().GetItem(1).GetText());

    CString strXml;
    EXPECT_TRUE(button.GetXml(strXml));
    EXPECT_EQ(CString(L"<button id=\"57600\" text=\"New\"/>"), strXml);

    const CKVXPXmlNode named = button.GetAttributes().GetNamedItem(L"id");
    EXPECT_EQ(NODE_ATTRIBUTE, named.GetNodeType());
    EXPECT_EQ(CString(L"57600"), named.GetText());
    EXPECT_TRUE(button.GetAttributes().GetNamedItem(L"none").IsEmpty());
}

TEST(XmlDomElement, TypedAttributesConvertFromText)
{
    struct Case
    {
        LPCWSTR value; // NULL: the attribute is missing
        int nExpected;
        BOOL bExpected;
    };
    // Defaults used below: 77 and the sentinel BOOL 2, so a kept default is visible.
    const Case cases[] = {
        {nullptr, 77, 2},     {L"12", 12, TRUE},  {L"-7", -7, TRUE},     {L"0", 0, FALSE},
        {L"abc", 77, 2},      {L"True", 77, TRUE}, {L"False", 77, FALSE}, {L"true", 77, TRUE},
        {L"", 77, 2},         {L"5", 5, TRUE},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.value != nullptr ? c.value : L"(missing)");
        CString strXml = L"<e/>";
        if (c.value != nullptr)
            strXml.Format(L"<e v=\"%s\"/>", c.value);
        CKVXPXmlDocument doc;
        ASSERT_TRUE(doc.LoadXml(strXml));
        const CKVXPXmlElement e = doc.GetDocumentElement();
        EXPECT_EQ(c.nExpected, e.GetIntAttribute(L"v", 77));
        EXPECT_EQ(c.bExpected, e.GetBoolAttribute(L"v", 2));
        EXPECT_EQ(CString(c.value != nullptr ? c.value : L""), e.GetAttributeText(L"v"));
        if (c.value == nullptr)
        {
            CTestVariant value;
            value.var = e.GetAttribute(L"v");
            EXPECT_EQ(VT_NULL, value.var.vt);
            EXPECT_EQ(S_FALSE, e.GetLastResult());
        }
    }
}

TEST(XmlDomDocument, CreatesWritesSavesAndReadsBack)
{
    CKVXPXmlDocument doc;
    ASSERT_TRUE(doc.Create(L"UTF-8", L"toolbars", nullptr, TRUE));
    const CKVXPXmlProcessingInstruction declaration = doc.GetProcessingInstruction();
    ASSERT_FALSE(declaration.IsEmpty());
    EXPECT_EQ(CString(L"version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\""), declaration.GetText());
    EXPECT_EQ(CString(L"UTF-8"), declaration.GetEncoding());

    CKVXPXmlElement root = doc.GetDocumentElement();
    ASSERT_EQ(CString(L"toolbars"), root.GetTagName());

    CKVXPXmlElement button;
    EXPECT_EQ(&button, doc.CreateElement(&button, L"button"));
    ASSERT_FALSE(button.IsEmpty());
    EXPECT_TRUE(button.SetAttribute(L"id", CTestVariant(32771).var));
    EXPECT_TRUE(button.SetAttribute(L"visible", CTestVariant::Bool(false).var));
    EXPECT_TRUE(button.SetText(L"Print & Preview"));

    CKVXPXmlElement appended;
    ASSERT_TRUE(root.AppendChild(button, &appended));
    EXPECT_EQ(IdentityOf(button), IdentityOf(appended));
    ASSERT_TRUE(root.AppendChild(doc.CreateComment(L"note")));

    BYTE* pBytes = nullptr;
    UINT nBytes = 0;
    ASSERT_TRUE(doc.SaveToBuffer(&pBytes, &nBytes));
    const std::unique_ptr<BYTE[]> block(pBytes);
    ASSERT_NE(nullptr, pBytes);
    const CStringA strSaved(reinterpret_cast<const char*>(pBytes), static_cast<int>(nBytes));
    EXPECT_EQ(0, strSaved.Find("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"));
    EXPECT_NE(-1, strSaved.Find("<!--note-->"));

    CKVXPXmlDocument copy;
    ASSERT_TRUE(copy.LoadFromBuffer(pBytes, nBytes));
    const CKVXPXmlElement read = copy.GetDocumentElement().GetChildElement(L"button");
    EXPECT_EQ(32771, read.GetIntAttribute(L"id", 0));
    EXPECT_FALSE(read.GetBoolAttribute(L"visible", TRUE));
    EXPECT_EQ(CString(L"Print & Preview"), read.GetText());
    EXPECT_EQ(NODE_PROCESSING_INSTRUCTION, copy.GetChildNodes().GetItem(0).GetNodeType());

    // The same bytes reach a file object in one write.
    CTestFolder folder;
    const CString strPath = folder.File(L"saved.xml");
    {
        CFile file(strPath, CFile::modeCreate | CFile::modeWrite);
        EXPECT_TRUE(doc.SaveToFile(&file));
    }
    const Bytes fileBytes = ReadFileBytes(strPath);
    ASSERT_EQ(nBytes, fileBytes.size());
    EXPECT_EQ(0, memcmp(pBytes, fileBytes.data(), nBytes));
}

TEST(XmlDomDocument, DeclarationDefaults)
{
    struct Case
    {
        LPCWSTR encoding;
        LPCWSTR version;
        BOOL bStandalone;
        LPCWSTR expected;
    };
    const Case cases[] = {
        {nullptr, nullptr, FALSE, L"version=\"1.0\" encoding=\"utf-16\""},
        {L"", L"", FALSE, L"version=\"1.0\" encoding=\"utf-16\""},
        {L"windows-1252", L"1.0", TRUE, L"version=\"1.0\" encoding=\"windows-1252\" standalone=\"yes\""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.expected);
        CKVXPXmlDocument doc;
        ASSERT_TRUE(doc.Create(c.encoding, nullptr, c.version, c.bStandalone));
        EXPECT_EQ(CString(c.expected), doc.GetProcessingInstruction().GetText());
        // No root name, no root element.
        EXPECT_TRUE(doc.GetDocumentElement().IsEmpty());
        EXPECT_EQ(1, doc.GetChildNodes().GetLength());
    }
}

TEST(XmlDomDocument, MalformedInputReportsParseError)
{
    CKVXPXmlDocument doc;
    EXPECT_FALSE(doc.LoadXml(L"<root>\n  <a></b>\n</root>"));
    EXPECT_EQ(S_FALSE, doc.GetLastResult());
    const CKVXPXmlParseError error = doc.GetParseError();
    ASSERT_FALSE(error.IsEmpty());
    EXPECT_GE(error.GetLine(), 0);
    EXPECT_GE(error.GetLinePos(), 0);
    EXPECT_EQ(S_OK, error.GetLastResult());
    EXPECT_FALSE(error.GetReason().IsEmpty());
    EXPECT_TRUE(doc.GetDocumentElement().IsEmpty());

    const char szBroken[] = "<?xml version=\"1.0\"?><a x=\"1></a>";
    CKVXPXmlDocument fromBytes;
    EXPECT_FALSE(fromBytes.LoadFromBuffer(szBroken, sizeof(szBroken) - 1));
    EXPECT_FALSE(fromBytes.GetParseError().GetReason().IsEmpty());
    EXPECT_TRUE(fromBytes.GetDocumentElement().IsEmpty());

    // Nothing to parse: the parser is not even created.
    CKVXPXmlDocument empty;
    EXPECT_FALSE(empty.LoadFromBuffer(szBroken, 0));
    EXPECT_EQ(E_INVALIDARG, empty.GetLastResult());
    EXPECT_TRUE(empty.IsEmpty());

    IStream* pStream = nullptr;
    ASSERT_EQ(S_OK, ::CreateStreamOnHGlobal(nullptr, TRUE, &pStream));
    EXPECT_FALSE(empty.LoadFromStream(pStream));
    EXPECT_EQ(E_INVALIDARG, empty.GetLastResult());
    EXPECT_TRUE(empty.IsEmpty());
    pStream->Release();
}

TEST(XmlDomObject, EmptyWrappersAnswerFalseAndEPointer)
{
    const CKVXPXmlElement element;
    EXPECT_TRUE(element.GetName().IsEmpty());
    EXPECT_EQ(E_POINTER, element.GetLastResult());
    EXPECT_EQ(0, element.GetNodeType());
    EXPECT_FALSE(element.HasChildNodes());
    EXPECT_EQ(5, element.GetIntAttribute(L"a", 5));
    EXPECT_TRUE(element.GetBoolAttribute(L"a", TRUE));
    EXPECT_TRUE(element.GetAttributeText(L"a").IsEmpty());
    EXPECT_TRUE(element.GetChildElement(L"a").IsEmpty());
    EXPECT_EQ(0, CKVXPXmlNodeList().GetLength());
    EXPECT_TRUE(CKVXPXmlNodeList().GetItem(0).IsEmpty());
    EXPECT_TRUE(CKVXPXmlNamedNodeMap().GetNamedItem(L"a").IsEmpty());
    EXPECT_EQ(-1, CKVXPXmlParseError().GetLine());
    EXPECT_EQ(-1, CKVXPXmlParseError().GetLinePos());
    EXPECT_TRUE(CKVXPXmlProcessingInstruction().GetEncoding().IsEmpty());

    CKVXPXmlNode node;
    EXPECT_FALSE(node.SetText(L"x"));
    EXPECT_FALSE(node.AppendChild(element));
    EXPECT_EQ(E_POINTER, node.GetLastResult());

    // Setters and savers do not create the document.
    CKVXPXmlDocument doc;
    CTestVariant value(L"XPath");
    EXPECT_FALSE(doc.SetAsync(FALSE));
    EXPECT_FALSE(doc.SetProperty(L"SelectionLanguage", value.var));
    EXPECT_EQ(E_POINTER, doc.GetLastResult());
    BYTE* pBytes = nullptr;
    UINT nBytes = 0;
    EXPECT_FALSE(doc.SaveToBuffer(&pBytes, &nBytes));
    EXPECT_EQ(nullptr, pBytes);
    EXPECT_FALSE(doc.SaveToBuffer(nullptr, &nBytes));
    EXPECT_EQ(E_INVALIDARG, doc.GetLastResult());
    EXPECT_TRUE(doc.IsEmpty());
}

TEST(XmlDomObject, CopiesShareAndConversionsQueryInterface)
{
    CKVXPXmlDocument doc;
    ASSERT_TRUE(doc.LoadXml(L"<r a=\"1\"><c/></r>"));
    const CKVXPXmlElement root = doc.GetDocumentElement();

    const CKVXPXmlElement copy(root);
    EXPECT_EQ(root.GetUnknown(), copy.GetUnknown());
    EXPECT_EQ(root.GetLastResult(), copy.GetLastResult());

    // Another kind is asked for with QueryInterface: the same object, or nothing.
    const CKVXPXmlNode asNode = root;
    EXPECT_FALSE(asNode.IsEmpty());
    EXPECT_EQ(IdentityOf(root), IdentityOf(asNode));
    EXPECT_TRUE(::IsEqualIID(KVXP_IID_IXMLDOMNode, asNode.GetIID()));
    const CKVXPXmlElement back = asNode;
    EXPECT_EQ(CString(L"r"), back.GetTagName());

    const CKVXPXmlAttribute notAttribute = root;
    EXPECT_TRUE(notAttribute.IsEmpty());
    const CKVXPXmlAttribute attribute = root.GetAttributeNode(L"a");
    EXPECT_EQ(CString(L"1"), attribute.GetText());
    EXPECT_TRUE(root.GetAttributeNode(L"b").IsEmpty());
    EXPECT_EQ(S_FALSE, root.GetLastResult());

    // Assigning over a wrapper releases what it held.
    CKVXPXmlNode node = doc.GetDocumentElement().GetChildElement(L"c");
    EXPECT_EQ(CString(L"c"), node.GetName());
    node = attribute;
    EXPECT_EQ(NODE_ATTRIBUTE, node.GetNodeType());
    node = node;
    EXPECT_EQ(NODE_ATTRIBUTE, node.GetNodeType());
    node = CKVXPXmlNode();
    EXPECT_TRUE(node.IsEmpty());
}

TEST(XmlDomElement, SetAttributeOnlyIfPresent)
{
    CKVXPXmlDocument doc;
    ASSERT_TRUE(doc.LoadXml(L"<e width=\"10\"/>"));
    CKVXPXmlElement e = doc.GetDocumentElement();

    EXPECT_FALSE(e.SetAttribute(L"height", CTestVariant(20).var, TRUE));
    EXPECT_NE(S_OK, e.GetLastResult());
    EXPECT_TRUE(e.GetAttributeNode(L"height").IsEmpty());

    EXPECT_TRUE(e.SetAttribute(L"width", CTestVariant(30).var, TRUE));
    EXPECT_EQ(30, e.GetIntAttribute(L"width", 0));
    EXPECT_TRUE(e.SetAttribute(L"height", CTestVariant(L"40").var));
    EXPECT_EQ(40, e.GetIntAttribute(L"height", 0));
}

TEST(XmlDomDocument, NamespacedElementsAndNodes)
{
    CKVXPXmlDocument doc;
    ASSERT_TRUE(doc.Create(nullptr, L"root"));
    CKVXPXmlElement root = doc.GetDocumentElement();

    const CKVXPXmlElement svg = doc.CreateElement(L"svg", L"http://www.w3.org/2000/svg");
    ASSERT_FALSE(svg.IsEmpty());
    EXPECT_EQ(CString(L"svg"), svg.GetTagName());
    ASSERT_TRUE(root.AppendChild(svg));
    CString strXml;
    ASSERT_TRUE(svg.GetXml(strXml));
    EXPECT_EQ(CString(L"<svg xmlns=\"http://www.w3.org/2000/svg\"/>"), strXml);

    const CKVXPXmlNode text = doc.CreateNode(NODE_TEXT, L"", L"");
    EXPECT_EQ(NODE_TEXT, text.GetNodeType());

    // Attributes by name, or by base name and namespace URI.
    CKVXPXmlDocument qualified;
    ASSERT_TRUE(qualified.LoadXml(L"<item xmlns:k=\"urn:k\" k:size=\"9\" size=\"3\"/>"));
    const CKVXPXmlNamedNodeMap attributes = qualified.GetDocumentElement().GetAttributes();
    EXPECT_EQ(CString(L"9"), attributes.GetNamedItem(L"size", L"urn:k").GetText());
    EXPECT_EQ(CString(L"9"), attributes.GetNamedItem(L"k:size").GetText());
    EXPECT_EQ(CString(L"3"), attributes.GetNamedItem(L"size").GetText());
    EXPECT_TRUE(attributes.GetNamedItem(L"size", L"urn:other").IsEmpty());
}

TEST(XmlDomDocument, ParserVersionsAndProperties)
{
    // 3.0 is asked for exactly and keeps its own selection language.
    CKVXPXmlDocument v3;
    ASSERT_TRUE(v3.EnsureCreated(3));
    EXPECT_EQ(CString(L"XSLPattern"), SelectionLanguageOf(v3));
    EXPECT_TRUE(v3.GetPreserveWhiteSpace());
    EXPECT_TRUE(v3.EnsureCreated(5)); // already created

    CKVXPXmlDocument newest;
    ASSERT_TRUE(newest.EnsureCreated(0));
    const CString strLanguage = SelectionLanguageOf(newest);
    EXPECT_TRUE(strLanguage == L"XPath" || strLanguage == L"XSLPattern");

    CKVXPXmlDocument bad;
    EXPECT_FALSE(bad.EnsureCreated(6));
    EXPECT_TRUE(bad.IsEmpty());

    CKVXPXmlDocument doc;
    ASSERT_TRUE(doc.EnsureCreated(3));
    EXPECT_TRUE(doc.SetProperty(L"SelectionLanguage", CTestVariant(L"XPath").var));
    EXPECT_EQ(CString(L"XPath"), SelectionLanguageOf(doc));
    EXPECT_FALSE(doc.SetProperty(L"NoSuchProperty", CTestVariant(1).var));
    EXPECT_NE(S_OK, doc.GetLastResult());
    EXPECT_TRUE(doc.SetProperty(L"ProhibitDTD", CTestVariant::Bool(false).var));
    EXPECT_TRUE(doc.SetResolveExternals(FALSE));
    EXPECT_TRUE(doc.SetValidateOnParse(FALSE));
    EXPECT_TRUE(doc.SetPreserveWhiteSpace(FALSE));
    EXPECT_FALSE(doc.GetPreserveWhiteSpace());

    // Without validation a document that breaks its own DTD still loads, and the DTD's entities expand.
    constexpr LPCWSTR kWithDtd =
        L"<?xml version=\"1.0\"?>"
        L"<!DOCTYPE r [<!ELEMENT r EMPTY><!ENTITY who \"world\">]>"
        L"<r>hello &who;</r>";
    ASSERT_TRUE(doc.LoadXml(kWithDtd));
    EXPECT_EQ(CString(L"hello world"), doc.GetDocumentElement().GetText());
}

TEST(XmlDomDocument, FormatToWritesAnIndentedCopy)
{
    CKVXPXmlDocument source;
    ASSERT_TRUE(source.LoadXml(L"<a><b x=\"1\"><c/></b><d>t</d></a>"));
    CKVXPXmlDocument target;
    ASSERT_TRUE(source.FormatTo(target));
    EXPECT_EQ(S_OK, source.GetLastResult());
    EXPECT_TRUE(target.GetPreserveWhiteSpace());

    const CKVXPXmlElement root = target.GetDocumentElement();
    ASSERT_EQ(CString(L"a"), root.GetTagName());
    EXPECT_EQ(1, root.GetChildElement(L"b").GetIntAttribute(L"x", 0));
    EXPECT_EQ(CString(L"t"), root.GetChildElement(L"d").GetText());
    // The indentation is kept as white-space text between the elements.
    EXPECT_EQ(2, source.GetDocumentElement().GetChildNodes().GetLength());
    const CKVXPXmlNodeList children = root.GetChildNodes();
    ASSERT_GT(children.GetLength(), 2);
    EXPECT_EQ(NODE_TEXT, children.GetItem(0).GetNodeType());
    EXPECT_NE(-1, children.GetItem(0).GetText().Find(L"\n"));

    // The copy takes the source's white-space handling.
    ASSERT_TRUE(source.SetPreserveWhiteSpace(FALSE));
    CKVXPXmlDocument compact;
    ASSERT_TRUE(source.FormatTo(compact));
    EXPECT_FALSE(compact.GetPreserveWhiteSpace());

    CKVXPXmlDocument empty;
    EXPECT_FALSE(empty.FormatTo(target));
    EXPECT_EQ(E_POINTER, empty.GetLastResult());
    EXPECT_FALSE(source.TransformToDocument(CKVXPXmlNode(), target));
    EXPECT_EQ(E_INVALIDARG, source.GetLastResult());
    EXPECT_FALSE(source.TransformToDocument(source, CKVXPXmlDocument()));
    EXPECT_EQ(E_INVALIDARG, source.GetLastResult());
}

#include "core/XmlDom.h"

#include "core/GlobalData.h"

#include <msxml2.h>

#include <memory>

const IID KVXP_IID_IXMLDOMNode = {0x2933BF80, 0x7B36, 0x11D2, {0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60}};
const IID KVXP_IID_IXMLDOMDocument = {0x2933BF81, 0x7B36, 0x11D2, {0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60}};
const IID KVXP_IID_IXMLDOMNodeList = {0x2933BF82, 0x7B36, 0x11D2, {0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60}};
const IID KVXP_IID_IXMLDOMNamedNodeMap = {0x2933BF83, 0x7B36, 0x11D2, {0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60}};
const IID KVXP_IID_IXMLDOMCharacterData = {0x2933BF84, 0x7B36, 0x11D2, {0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60}};
const IID KVXP_IID_IXMLDOMAttribute = {0x2933BF85, 0x7B36, 0x11D2, {0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60}};
const IID KVXP_IID_IXMLDOMElement = {0x2933BF86, 0x7B36, 0x11D2, {0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60}};
const IID KVXP_IID_IXMLDOMComment = {0x2933BF88, 0x7B36, 0x11D2, {0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60}};
const IID KVXP_IID_IXMLDOMProcessingInstruction = {0x2933BF89, 0x7B36, 0x11D2, {0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60}};
const IID KVXP_IID_IXMLDOMDocument2 = {0x2933BF95, 0x7B36, 0x11D2, {0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60}};
const IID KVXP_IID_IXMLDOMParseError = {0x3EFAA426, 0x272F, 0x11D2, {0x83, 0x6F, 0x00, 0x00, 0xF8, 0x7A, 0x77, 0x82}};

namespace
{
// The document classes by version number (index); 0 is unused.
const CLSID s_clsidDocuments[] = {
    {0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}},
    {0xF6D90F11, 0x9C73, 0x11D3, {0xB3, 0x2E, 0x00, 0xC0, 0x4F, 0x99, 0x0B, 0xB4}}, // version-independent
    {0xF5078F1B, 0xC551, 0x11D3, {0x89, 0xB9, 0x00, 0x00, 0xF8, 0x1F, 0xE2, 0x21}}, // 2.6
    {0xF5078F32, 0xC551, 0x11D3, {0x89, 0xB9, 0x00, 0x00, 0xF8, 0x1F, 0xE2, 0x21}}, // 3.0
    {0x88D969C0, 0xF192, 0x11D4, {0xA6, 0x5F, 0x00, 0x40, 0x96, 0x32, 0x51, 0xE5}}, // 4.0
    {0x88D96A05, 0xF192, 0x11D4, {0xA6, 0x5F, 0x00, 0x40, 0x96, 0x32, 0x51, 0xE5}}, // 6.0
};
const int s_nNewestVersion = 5;

const WCHAR s_szIdentityStylesheet[] =
    L"<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
    L"<xsl:output method=\"xml\" indent=\"yes\"/>"
    L"<xsl:template match=\"@* | node()\">"
    L"<xsl:copy><xsl:apply-templates select=\"@* | node()\"/></xsl:copy>"
    L"</xsl:template>"
    L"</xsl:stylesheet>";

// Owns one BSTR made from a text; allocation failure is an OLE exception, as for every COM helper.
class CBstr
{
public:
    explicit CBstr(LPCWSTR lpsz) : m_bstr(::SysAllocString(lpsz != nullptr ? lpsz : L""))
    {
        if (m_bstr == nullptr)
            AfxThrowOleException(E_OUTOFMEMORY);
    }
    ~CBstr() { ::SysFreeString(m_bstr); }
    CBstr(const CBstr&) = delete;
    CBstr& operator=(const CBstr&) = delete;
    operator BSTR() const { return m_bstr; }

private:
    BSTR m_bstr;
};

class CVariantScope
{
public:
    CVariantScope() { ::VariantInit(&m_var); }
    ~CVariantScope() { ::VariantClear(&m_var); }
    CVariantScope(const CVariantScope&) = delete;
    CVariantScope& operator=(const CVariantScope&) = delete;
    VARIANT m_var;
};

// The text of a returned BSTR when the call gave S_OK; the BSTR is freed in every case.
CString TakeText(HRESULT hr, BSTR bstr)
{
    CString str;
    if (hr == S_OK && bstr != nullptr)
        str = CString(bstr, static_cast<int>(::SysStringLen(bstr)));
    ::SysFreeString(bstr);
    return str;
}

VARIANT_BOOL ToVariantBool(BOOL b)
{
    return b ? VARIANT_TRUE : VARIANT_FALSE;
}

// Locale-independent conversion; booleans as the words "True" and "False".
BOOL ChangeType(VARIANT* pDest, const VARIANT& src, VARTYPE vt)
{
    USHORT wFlags = VARIANT_NOUSEROVERRIDE;
    if (vt == VT_BOOL || src.vt == VT_BOOL)
        wFlags |= VARIANT_ALPHABOOL;
    return ::VariantChangeTypeEx(pDest, const_cast<VARIANT*>(&src), LOCALE_INVARIANT, wFlags, vt) == S_OK;
}

IXMLDOMNode* AsNode(const CKVXPXmlObject& obj)
{
    // Every node kind's interface derives from IXMLDOMNode.
    return reinterpret_cast<IXMLDOMNode*>(obj.GetUnknown());
}
} // namespace

// CKVXPXmlObject

CKVXPXmlObject::~CKVXPXmlObject()
{
    Release();
}

void CKVXPXmlObject::Release()
{
    if (m_pInterface != nullptr)
    {
        IUnknown* pOld = m_pInterface;
        m_pInterface = nullptr;
        pOld->Release();
    }
}

void CKVXPXmlObject::Attach(IUnknown* pUnk, REFIID iidOfPointer)
{
    IUnknown* pNew = nullptr;
    if (pUnk != nullptr)
    {
        if (::IsEqualIID(iidOfPointer, m_iid))
        {
            pNew = pUnk;
            pNew->AddRef();
        }
        else if (FAILED(pUnk->QueryInterface(m_iid, reinterpret_cast<void**>(&pNew))))
        {
            pNew = nullptr;
        }
    }
    Release();
    m_pInterface = pNew;
}

void CKVXPXmlObject::Adopt(IUnknown* pUnk, HRESULT hr)
{
    Release();
    m_pInterface = pUnk;
    m_hrLast = hr;
}

void CKVXPXmlObject::Assign(const CKVXPXmlObject& src)
{
    const HRESULT hr = src.m_hrLast;
    Attach(src.m_pInterface, src.m_iid);
    m_hrLast = hr;
}

// CKVXPXmlNodeList

long CKVXPXmlNodeList::GetLength() const
{
    long nLength = 0;
    if (!CheckNotEmpty() || !SetResult(GetInterface()->get_length(&nLength)))
        return 0;
    return nLength;
}

CKVXPXmlNode CKVXPXmlNodeList::GetItem(long nIndex) const
{
    CKVXPXmlNode node;
    if (!CheckNotEmpty())
        return node;
    IXMLDOMNode* pNode = nullptr;
    const HRESULT hr = GetInterface()->get_item(nIndex, &pNode);
    SetResult(hr);
    node.Adopt(pNode, hr);
    return node;
}

// CKVXPXmlNamedNodeMap

CKVXPXmlNode CKVXPXmlNamedNodeMap::GetNamedItem(LPCWSTR lpszName, LPCWSTR lpszNamespace) const
{
    CKVXPXmlNode node;
    if (!CheckNotEmpty())
        return node;
    IXMLDOMNode* pNode = nullptr;
    HRESULT hr;
    if (lpszNamespace != nullptr && *lpszNamespace != 0)
        hr = GetInterface()->getQualifiedItem(CBstr(lpszName), CBstr(lpszNamespace), &pNode);
    else
        hr = GetInterface()->getNamedItem(CBstr(lpszName), &pNode);
    SetResult(hr);
    node.Adopt(pNode, hr);
    return node;
}

// CKVXPXmlParseError

long CKVXPXmlParseError::GetLine() const
{
    long nLine = -1;
    if (!CheckNotEmpty() || !SetResult(GetInterface()->get_line(&nLine)))
        return -1;
    return nLine;
}

long CKVXPXmlParseError::GetLinePos() const
{
    long nPos = -1;
    if (!CheckNotEmpty() || !SetResult(GetInterface()->get_linepos(&nPos)))
        return -1;
    return nPos;
}

CString CKVXPXmlParseError::GetReason() const
{
    if (!CheckNotEmpty())
        return CString();
    BSTR bstr = nullptr;
    const HRESULT hr = GetInterface()->get_reason(&bstr);
    SetResult(hr);
    return TakeText(hr, bstr);
}

// CKVXPXmlNode

int CKVXPXmlNode::GetNodeType() const
{
    DOMNodeType nType = NODE_INVALID;
    if (!CheckNotEmpty() || !SetResult(GetInterface()->get_nodeType(&nType)))
        return 0;
    return static_cast<int>(nType);
}

CString CKVXPXmlNode::GetName() const
{
    if (!CheckNotEmpty())
        return CString();
    BSTR bstr = nullptr;
    const HRESULT hr = GetInterface()->get_nodeName(&bstr);
    SetResult(hr);
    return TakeText(hr, bstr);
}

CString CKVXPXmlNode::GetText() const
{
    if (!CheckNotEmpty())
        return CString();
    BSTR bstr = nullptr;
    const HRESULT hr = GetInterface()->get_text(&bstr);
    SetResult(hr);
    return TakeText(hr, bstr);
}

BOOL CKVXPXmlNode::SetText(LPCWSTR lpszText)
{
    return CheckNotEmpty() && SetResult(GetInterface()->put_text(CBstr(lpszText)));
}

BOOL CKVXPXmlNode::GetXml(CString& strXml) const
{
    strXml.Empty();
    if (!CheckNotEmpty())
        return FALSE;
    BSTR bstr = nullptr;
    const HRESULT hr = GetInterface()->get_xml(&bstr);
    strXml = TakeText(hr, bstr);
    return SetResult(hr);
}

BOOL CKVXPXmlNode::HasChildNodes() const
{
    VARIANT_BOOL bHas = VARIANT_FALSE;
    return CheckNotEmpty() && SetResult(GetInterface()->hasChildNodes(&bHas)) && bHas == VARIANT_TRUE;
}

BOOL CKVXPXmlNode::AppendChild(const CKVXPXmlNode& child, CKVXPXmlObject* pAppended)
{
    if (!CheckNotEmpty())
        return FALSE;
    if (child.IsEmpty())
        return SetResult(E_INVALIDARG);
    IXMLDOMNode* pNew = nullptr;
    const HRESULT hr = GetInterface()->appendChild(AsNode(child), &pNew);
    if (hr == S_OK && pAppended != nullptr)
        pAppended->Attach(pNew, KVXP_IID_IXMLDOMNode);
    if (pNew != nullptr)
        pNew->Release();
    return SetResult(hr);
}

CKVXPXmlNodeList CKVXPXmlNode::GetChildNodes() const
{
    CKVXPXmlNodeList list;
    if (!CheckNotEmpty())
        return list;
    IXMLDOMNodeList* pList = nullptr;
    const HRESULT hr = GetInterface()->get_childNodes(&pList);
    SetResult(hr);
    list.Adopt(pList, hr);
    return list;
}

CKVXPXmlNamedNodeMap CKVXPXmlNode::GetAttributes() const
{
    CKVXPXmlNamedNodeMap map;
    if (!CheckNotEmpty())
        return map;
    IXMLDOMNamedNodeMap* pMap = nullptr;
    const HRESULT hr = GetInterface()->get_attributes(&pMap);
    SetResult(hr);
    map.Adopt(pMap, hr);
    return map;
}

BOOL CKVXPXmlNode::TransformNodeToObject(const CKVXPXmlNode& stylesheet, VARIANT varOutput)
{
    if (!CheckNotEmpty())
        return FALSE;
    if (stylesheet.IsEmpty())
        return SetResult(E_INVALIDARG);
    return SetResult(GetInterface()->transformNodeToObject(AsNode(stylesheet), varOutput));
}

BOOL CKVXPXmlNode::TransformToDocument(const CKVXPXmlNode& stylesheet, const CKVXPXmlObject& target)
{
    if (!CheckNotEmpty())
        return FALSE;
    if (target.IsEmpty())
        return SetResult(E_INVALIDARG);
    IDispatch* pDispatch = nullptr;
    const HRESULT hr = target.GetUnknown()->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&pDispatch));
    if (FAILED(hr) || pDispatch == nullptr)
        return SetResult(FAILED(hr) ? hr : E_NOINTERFACE);
    VARIANT var;
    ::VariantInit(&var);
    var.vt = VT_DISPATCH;
    var.pdispVal = pDispatch;
    const BOOL bResult = TransformNodeToObject(stylesheet, var);
    pDispatch->Release();
    return bResult;
}

// CKVXPXmlElement

CString CKVXPXmlElement::GetTagName() const
{
    if (!CheckNotEmpty())
        return CString();
    BSTR bstr = nullptr;
    const HRESULT hr = GetInterface()->get_tagName(&bstr);
    SetResult(hr);
    return TakeText(hr, bstr);
}

VARIANT CKVXPXmlElement::GetAttribute(LPCWSTR lpszName) const
{
    VARIANT var;
    ::VariantInit(&var);
    if (CheckNotEmpty())
        SetResult(GetInterface()->getAttribute(CBstr(lpszName), &var));
    return var;
}

BOOL CKVXPXmlElement::GetBoolAttribute(LPCWSTR lpszName, BOOL bDefault) const
{
    CVariantScope value;
    value.m_var = GetAttribute(lpszName);
    const VARTYPE vt = value.m_var.vt;
    if (vt == VT_EMPTY || vt == VT_NULL)
        return bDefault;
    if (vt == VT_BOOL)
        return value.m_var.boolVal == VARIANT_TRUE;
    CVariantScope converted;
    if (!ChangeType(&converted.m_var, value.m_var, VT_BOOL))
        return bDefault;
    return converted.m_var.boolVal == VARIANT_TRUE;
}

int CKVXPXmlElement::GetIntAttribute(LPCWSTR lpszName, int nDefault) const
{
    CVariantScope value;
    value.m_var = GetAttribute(lpszName);
    const VARTYPE vt = value.m_var.vt;
    if (vt == VT_EMPTY || vt == VT_NULL)
        return nDefault;
    if (vt == VT_I4 || vt == VT_INT)
        return value.m_var.lVal;
    CVariantScope converted;
    if (!ChangeType(&converted.m_var, value.m_var, VT_I4))
        return nDefault;
    return converted.m_var.lVal;
}

CString CKVXPXmlElement::GetAttributeText(LPCWSTR lpszName) const
{
    CVariantScope value;
    value.m_var = GetAttribute(lpszName);
    const VARTYPE vt = value.m_var.vt;
    if (vt == VT_EMPTY || vt == VT_NULL)
        return CString();
    if (vt == VT_BSTR)
        return value.m_var.bstrVal != nullptr ? CString(value.m_var.bstrVal) : CString();
    CVariantScope converted;
    if (!ChangeType(&converted.m_var, value.m_var, VT_BSTR) || converted.m_var.bstrVal == nullptr)
        return CString();
    return CString(converted.m_var.bstrVal);
}

CString* CKVXPXmlElement::GetAttributeText(CString* pOut, LPCWSTR lpszName) const
{
    *pOut = GetAttributeText(lpszName);
    return pOut;
}

BOOL CKVXPXmlElement::SetAttribute(LPCWSTR lpszName, const VARIANT& value, BOOL bOnlyIfPresent)
{
    if (!CheckNotEmpty())
        return FALSE;
    if (bOnlyIfPresent)
    {
        const CKVXPXmlAttribute attribute = GetAttributeNode(lpszName);
        if (attribute.IsEmpty())
        {
            if (m_hrLast == S_OK)
                m_hrLast = S_FALSE;
            return FALSE;
        }
    }
    return SetResult(GetInterface()->setAttribute(CBstr(lpszName), value));
}

CKVXPXmlAttribute CKVXPXmlElement::GetAttributeNode(LPCWSTR lpszName) const
{
    CKVXPXmlAttribute attribute;
    if (!CheckNotEmpty())
        return attribute;
    IXMLDOMAttribute* pAttribute = nullptr;
    const HRESULT hr = GetInterface()->getAttributeNode(CBstr(lpszName), &pAttribute);
    SetResult(hr);
    attribute.Adopt(pAttribute, hr);
    return attribute;
}

CKVXPXmlElement CKVXPXmlElement::GetChildElement(LPCWSTR lpszTagName) const
{
    const CKVXPXmlNodeList children = GetChildNodes();
    const CString strTag(lpszTagName != nullptr ? lpszTagName : L"");
    const long nCount = children.GetLength();
    for (long i = 0; i < nCount; i++)
    {
        CKVXPXmlElement element = children.GetItem(i);
        if (!element.IsEmpty() && element.GetTagName() == strTag)
            return element;
    }
    return CKVXPXmlElement();
}

// CKVXPXmlProcessingInstruction

CString CKVXPXmlProcessingInstruction::GetEncoding() const
{
    return GetAttributes().GetNamedItem(L"encoding").GetText();
}

BOOL CKVXPXmlProcessingInstruction::SetEncoding(LPCWSTR lpszEncoding)
{
    if (lpszEncoding == nullptr || *lpszEncoding == 0)
        return SetResult(E_INVALIDARG);
    const CKVXPXmlNamedNodeMap attributes = GetAttributes();
    CKVXPXmlNode item = attributes.GetNamedItem(L"encoding");
    if (item.IsEmpty())
    {
        const HRESULT hr = attributes.IsEmpty() ? attributes.GetLastResult() : item.GetLastResult();
        return SetResult(hr == S_OK ? S_FALSE : hr);
    }
    const BOOL bResult = item.SetText(lpszEncoding);
    SetResult(item.GetLastResult());
    return bResult;
}

// CKVXPXmlDocument

BOOL CKVXPXmlDocument::EnsureCreated(int nVersion)
{
    if (m_pInterface != nullptr)
        return TRUE;
    if (!GetGlobalData()->EnsureComInitialized())
        return FALSE;
    if (nVersion < 0 || nVersion > s_nNewestVersion)
        return SetResult(E_INVALIDARG);

    const int nFirst = nVersion == 0 ? s_nNewestVersion : nVersion;
    const int nLast = nVersion == 0 ? 1 : nVersion;
    int nUsed = 0;
    for (int nTry = nFirst; nTry >= nLast; nTry--)
    {
        IXMLDOMDocument* pDocument = nullptr;
        HRESULT hr = ::CoCreateInstance(s_clsidDocuments[nTry], nullptr, CLSCTX_INPROC_SERVER,
                                        KVXP_IID_IXMLDOMDocument, reinterpret_cast<void**>(&pDocument));
        if (hr == S_OK && pDocument == nullptr)
            hr = E_NOINTERFACE;
        SetResult(hr);
        if (hr == S_OK)
        {
            m_pInterface = pDocument;
            nUsed = nTry;
            break;
        }
        if (pDocument != nullptr)
            pDocument->Release();
    }
    if (m_pInterface == nullptr)
        return FALSE;

    BOOL bOK = SetAsync(TRUE) && SetPreserveWhiteSpace(TRUE) && SetResolveExternals(FALSE) && SetValidateOnParse(FALSE);
    // Older parsers default to their own pattern language and do not know XPath.
    if (bOK && (nUsed == 5 || nUsed == 4))
    {
        VARIANT var;
        ::VariantInit(&var);
        var.vt = VT_BSTR;
        var.bstrVal = ::SysAllocString(L"XPath");
        if (var.bstrVal == nullptr)
            AfxThrowOleException(E_OUTOFMEMORY);
        bOK = SetProperty(L"SelectionLanguage", var);
        ::VariantClear(&var);
    }
    if (!bOK)
    {
        Release();
        return FALSE;
    }
    return TRUE;
}

BOOL CKVXPXmlDocument::Create(LPCWSTR lpszEncoding, LPCWSTR lpszRoot, LPCWSTR lpszVersion, BOOL bStandalone,
                              int nVersion)
{
    if (!EnsureCreated(nVersion))
        return FALSE;

    CString strData;
    strData.Format(L"version=\"%s\" encoding=\"%s\"",
                   lpszVersion != nullptr && *lpszVersion != 0 ? lpszVersion : L"1.0",
                   lpszEncoding != nullptr && *lpszEncoding != 0 ? lpszEncoding : L"utf-16");
    if (bStandalone)
        strData.AppendFormat(L" standalone=\"%s\"", L"yes");

    const CKVXPXmlProcessingInstruction declaration = CreateProcessingInstruction(L"xml", strData);
    if (m_hrLast == S_OK)
        AppendChild(declaration);
    if (m_hrLast == S_OK && lpszRoot != nullptr && *lpszRoot != 0)
    {
        const CKVXPXmlElement root = CreateElement(lpszRoot);
        if (m_hrLast == S_OK)
            AppendChild(root);
    }
    return m_hrLast == S_OK;
}

CKVXPXmlElement CKVXPXmlDocument::CreateElement(LPCWSTR lpszName, LPCWSTR lpszNamespace)
{
    if (lpszNamespace != nullptr && *lpszNamespace != 0)
        return CKVXPXmlElement(CreateNode(NODE_ELEMENT, lpszName, lpszNamespace));

    CKVXPXmlElement element;
    if (!CheckNotEmpty())
        return element;
    IXMLDOMElement* pElement = nullptr;
    const HRESULT hr = GetInterface()->createElement(CBstr(lpszName), &pElement);
    SetResult(hr);
    element.Adopt(pElement, hr);
    return element;
}

CKVXPXmlElement* CKVXPXmlDocument::CreateElement(CKVXPXmlElement* pOut, LPCWSTR lpszName, LPCWSTR lpszNamespace)
{
    *pOut = CreateElement(lpszName, lpszNamespace);
    return pOut;
}

CKVXPXmlNode CKVXPXmlDocument::CreateNode(int nType, LPCWSTR lpszName, LPCWSTR lpszNamespaceURI)
{
    CKVXPXmlNode node;
    if (!CheckNotEmpty())
        return node;
    VARIANT varType;
    ::VariantInit(&varType);
    varType.vt = VT_I4;
    varType.lVal = nType;
    IXMLDOMNode* pNode = nullptr;
    const HRESULT hr = GetInterface()->createNode(varType, CBstr(lpszName), CBstr(lpszNamespaceURI), &pNode);
    SetResult(hr);
    node.Adopt(pNode, hr);
    return node;
}

CKVXPXmlComment CKVXPXmlDocument::CreateComment(LPCWSTR lpszText)
{
    CKVXPXmlComment comment;
    if (!CheckNotEmpty())
        return comment;
    IXMLDOMComment* pComment = nullptr;
    const HRESULT hr = GetInterface()->createComment(CBstr(lpszText), &pComment);
    SetResult(hr);
    comment.Adopt(pComment, hr);
    return comment;
}

CKVXPXmlProcessingInstruction CKVXPXmlDocument::CreateProcessingInstruction(LPCWSTR lpszTarget, LPCWSTR lpszData)
{
    CKVXPXmlProcessingInstruction instruction;
    if (!CheckNotEmpty())
        return instruction;
    IXMLDOMProcessingInstruction* pInstruction = nullptr;
    const HRESULT hr = GetInterface()->createProcessingInstruction(CBstr(lpszTarget), CBstr(lpszData), &pInstruction);
    SetResult(hr);
    instruction.Adopt(pInstruction, hr);
    return instruction;
}

CKVXPXmlParseError CKVXPXmlDocument::GetParseError() const
{
    CKVXPXmlParseError error;
    if (!CheckNotEmpty())
        return error;
    IXMLDOMParseError* pError = nullptr;
    const HRESULT hr = GetInterface()->get_parseError(&pError);
    SetResult(hr);
    error.Adopt(pError, hr);
    return error;
}

CKVXPXmlElement CKVXPXmlDocument::GetDocumentElement() const
{
    CKVXPXmlElement element;
    if (!CheckNotEmpty())
        return element;
    IXMLDOMElement* pElement = nullptr;
    const HRESULT hr = GetInterface()->get_documentElement(&pElement);
    SetResult(hr);
    element.Adopt(pElement, hr);
    return element;
}

CKVXPXmlProcessingInstruction CKVXPXmlDocument::GetProcessingInstruction() const
{
    const CKVXPXmlNodeList children = GetChildNodes();
    const long nCount = children.GetLength();
    if (nCount == 0)
    {
        if (!IsEmpty())
            SetResult(E_NOINTERFACE);
        return CKVXPXmlProcessingInstruction();
    }
    for (long i = 0; i < nCount; i++)
    {
        const CKVXPXmlNode child = children.GetItem(i);
        if (child.GetNodeType() == NODE_PROCESSING_INSTRUCTION)
            return CKVXPXmlProcessingInstruction(child);
    }
    return CKVXPXmlProcessingInstruction();
}

BOOL CKVXPXmlDocument::SetProperty(LPCWSTR lpszName, const VARIANT& value)
{
    if (!CheckNotEmpty())
        return FALSE;
    IXMLDOMDocument2* pDocument2 = nullptr;
    const HRESULT hr = m_pInterface->QueryInterface(KVXP_IID_IXMLDOMDocument2, reinterpret_cast<void**>(&pDocument2));
    if (FAILED(hr) || pDocument2 == nullptr)
        return SetResult(E_NOINTERFACE);
    const BOOL bResult = SetResult(pDocument2->setProperty(CBstr(lpszName), value));
    pDocument2->Release();
    return bResult;
}

BOOL CKVXPXmlDocument::SetAsync(BOOL bAsync)
{
    return CheckNotEmpty() && SetResult(GetInterface()->put_async(ToVariantBool(bAsync)));
}

BOOL CKVXPXmlDocument::SetPreserveWhiteSpace(BOOL bPreserve)
{
    return CheckNotEmpty() && SetResult(GetInterface()->put_preserveWhiteSpace(ToVariantBool(bPreserve)));
}

BOOL CKVXPXmlDocument::GetPreserveWhiteSpace() const
{
    VARIANT_BOOL bPreserve = VARIANT_FALSE;
    return CheckNotEmpty() && SetResult(GetInterface()->get_preserveWhiteSpace(&bPreserve)) &&
           bPreserve == VARIANT_TRUE;
}

BOOL CKVXPXmlDocument::SetResolveExternals(BOOL bResolve)
{
    return CheckNotEmpty() && SetResult(GetInterface()->put_resolveExternals(ToVariantBool(bResolve)));
}

BOOL CKVXPXmlDocument::SetValidateOnParse(BOOL bValidate)
{
    return CheckNotEmpty() && SetResult(GetInterface()->put_validateOnParse(ToVariantBool(bValidate)));
}

BOOL CKVXPXmlDocument::LoadFromBuffer(const void* pBytes, UINT nBytes)
{
    if (nBytes == 0 || pBytes == nullptr)
        return SetResult(E_INVALIDARG);
    HGLOBAL hGlobal = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, nBytes);
    if (hGlobal == nullptr)
        return SetResult(E_INVALIDARG);
    void* pBlock = ::GlobalLock(hGlobal);
    if (pBlock == nullptr)
    {
        ::GlobalFree(hGlobal);
        return SetResult(E_INVALIDARG);
    }
    memcpy(pBlock, pBytes, nBytes);
    ::GlobalUnlock(hGlobal);

    IStream* pStream = nullptr;
    const HRESULT hr = ::CreateStreamOnHGlobal(hGlobal, FALSE, &pStream);
    BOOL bResult = FALSE;
    if (hr != S_OK || pStream == nullptr)
        SetResult(FAILED(hr) ? hr : E_FAIL);
    else
    {
        bResult = LoadFromStream(pStream);
        pStream->Release();
    }
    ::GlobalFree(hGlobal);
    return bResult;
}

BOOL CKVXPXmlDocument::LoadFromStream(IStream* pStream)
{
    if (pStream == nullptr)
        return SetResult(E_INVALIDARG);
    STATSTG stat = {};
    const HRESULT hr = pStream->Stat(&stat, STATFLAG_NONAME);
    if (FAILED(hr))
        return SetResult(hr);
    if (stat.cbSize.QuadPart == 0)
        return SetResult(E_INVALIDARG);
    VARIANT var;
    ::VariantInit(&var);
    var.vt = VT_UNKNOWN;
    var.punkVal = pStream;
    return Load(var);
}

BOOL CKVXPXmlDocument::Load(const VARIANT& source)
{
    if (!EnsureCreated(0))
        return FALSE;
    VARIANT_BOOL bLoaded = VARIANT_FALSE;
    return SetResult(GetInterface()->load(source, &bLoaded)) && bLoaded == VARIANT_TRUE;
}

BOOL CKVXPXmlDocument::LoadXml(LPCWSTR lpszXml)
{
    if (!EnsureCreated(0))
        return FALSE;
    VARIANT_BOOL bLoaded = VARIANT_FALSE;
    return SetResult(GetInterface()->loadXML(CBstr(lpszXml), &bLoaded)) && bLoaded == VARIANT_TRUE;
}

BOOL CKVXPXmlDocument::SaveToFile(CFile* pFile)
{
    if (pFile == nullptr)
        return SetResult(E_INVALIDARG);
    BYTE* pBytes = nullptr;
    UINT nBytes = 0;
    if (!SaveToBuffer(&pBytes, &nBytes))
        return FALSE;
    const std::unique_ptr<BYTE[]> block(pBytes);
    if (nBytes != 0)
        pFile->Write(pBytes, nBytes);
    return TRUE;
}

BOOL CKVXPXmlDocument::SaveToBuffer(BYTE** ppBytes, UINT* pnBytes)
{
    if (ppBytes == nullptr || pnBytes == nullptr)
        return SetResult(E_INVALIDARG);
    *ppBytes = nullptr;
    *pnBytes = 0;
    HGLOBAL hGlobal = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 0);
    if (hGlobal == nullptr)
        return SetResult(E_OUTOFMEMORY);
    IStream* pStream = nullptr;
    HRESULT hr = ::CreateStreamOnHGlobal(hGlobal, FALSE, &pStream);
    if (hr != S_OK || pStream == nullptr)
    {
        ::GlobalFree(hGlobal);
        return SetResult(FAILED(hr) ? hr : E_FAIL);
    }

    BOOL bResult = SaveToStream(pStream);
    if (bResult)
    {
        STATSTG stat = {};
        hr = pStream->Stat(&stat, STATFLAG_NONAME);
        if (FAILED(hr) || stat.cbSize.QuadPart > 0x7FFFFFFF)
            bResult = SetResult(FAILED(hr) ? hr : E_OUTOFMEMORY);
        else if (stat.cbSize.QuadPart != 0)
        {
            const UINT nSize = static_cast<UINT>(stat.cbSize.QuadPart);
            std::unique_ptr<BYTE[]> block(new BYTE[nSize]);
            LARGE_INTEGER liStart = {};
            ULONG nRead = 0;
            hr = pStream->Seek(liStart, STREAM_SEEK_SET, nullptr);
            if (SUCCEEDED(hr))
                hr = pStream->Read(block.get(), nSize, &nRead);
            if (FAILED(hr) || nRead != nSize)
                bResult = SetResult(FAILED(hr) ? hr : E_FAIL);
            else
            {
                *ppBytes = block.release();
                *pnBytes = nSize;
            }
        }
    }
    pStream->Release();
    ::GlobalFree(hGlobal);
    return bResult;
}

BOOL CKVXPXmlDocument::SaveToStream(IStream* pStream)
{
    if (pStream == nullptr)
        return SetResult(E_INVALIDARG);
    VARIANT var;
    ::VariantInit(&var);
    var.vt = VT_UNKNOWN;
    var.punkVal = pStream;
    return Save(var);
}

BOOL CKVXPXmlDocument::Save(const VARIANT& destination)
{
    return CheckNotEmpty() && SetResult(GetInterface()->save(destination));
}

BOOL CKVXPXmlDocument::FormatTo(CKVXPXmlDocument& target)
{
    if (!CheckNotEmpty() || !target.EnsureCreated(0))
        return FALSE;
    target.SetPreserveWhiteSpace(GetPreserveWhiteSpace());

    CKVXPXmlDocument stylesheet;
    BOOL bResult = stylesheet.LoadXml(s_szIdentityStylesheet);
    if (bResult)
        bResult = TransformToDocument(stylesheet, target);
    if (bResult)
    {
        const CKVXPXmlProcessingInstruction source = GetProcessingInstruction();
        CKVXPXmlProcessingInstruction copy = target.GetProcessingInstruction();
        if (!source.IsEmpty() && !copy.IsEmpty())
            copy.SetEncoding(source.GetEncoding());
    }
    m_hrLast = stylesheet.GetLastResult();
    return bResult;
}

BOOL CKVXPXmlElement::SetIntAttribute(LPCWSTR lpszName, int nValue)
{
    VARIANT var;
    ::VariantInit(&var);
    var.vt = VT_I4;
    var.lVal = nValue;
    return SetAttribute(lpszName, var);
}

BOOL CKVXPXmlElement::SetBoolAttribute(LPCWSTR lpszName, BOOL bValue)
{
    VARIANT var;
    ::VariantInit(&var);
    var.vt = VT_BOOL;
    var.boolVal = bValue ? VARIANT_TRUE : VARIANT_FALSE;
    return SetAttribute(lpszName, var);
}

BOOL CKVXPXmlElement::SetTextAttribute(LPCWSTR lpszName, const CString& strValue)
{
    VARIANT var;
    ::VariantInit(&var);
    var.vt = VT_BSTR;
    var.bstrVal = ::SysAllocStringLen(strValue.GetString(), static_cast<UINT>(strValue.GetLength()));
    const BOOL bResult = SetAttribute(lpszName, var);
    ::VariantClear(&var);
    return bResult;
}

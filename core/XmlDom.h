// Thin value wrappers over the system XML parser's DOM interfaces: each owns one interface pointer,
// remembers the HRESULT of its last call and answers BOOL results, CString texts and plain numbers.
// An operation succeeds only on S_OK; an empty wrapper answers FALSE, an empty text or an empty
// wrapper and stores E_POINTER as its last result.
#pragma once

#include "mfc/mfc.h"

struct IXMLDOMNode;
struct IXMLDOMNodeList;
struct IXMLDOMNamedNodeMap;
struct IXMLDOMParseError;
struct IXMLDOMCharacterData;
struct IXMLDOMComment;
struct IXMLDOMAttribute;
struct IXMLDOMElement;
struct IXMLDOMProcessingInstruction;
struct IXMLDOMDocument;

// The interface identifiers of the wrapped kinds.
extern const IID KVXP_IID_IXMLDOMNode;
extern const IID KVXP_IID_IXMLDOMNodeList;
extern const IID KVXP_IID_IXMLDOMNamedNodeMap;
extern const IID KVXP_IID_IXMLDOMParseError;
extern const IID KVXP_IID_IXMLDOMCharacterData;
extern const IID KVXP_IID_IXMLDOMComment;
extern const IID KVXP_IID_IXMLDOMAttribute;
extern const IID KVXP_IID_IXMLDOMElement;
extern const IID KVXP_IID_IXMLDOMProcessingInstruction;
extern const IID KVXP_IID_IXMLDOMDocument;
extern const IID KVXP_IID_IXMLDOMDocument2;

class CKVXPXmlNode;
class CKVXPXmlAttribute;
class CKVXPXmlElement;

// The kinds of the wrappers share these constructors; a wrapper of another kind is converted with
// QueryInterface and stays empty when the object does not support this kind's interface.
#define KVXP_DECLARE_XML_WRAPPER(theClass, theBase, theInterface) \
public: \
    theClass() : theBase(KVXP_IID_##theInterface) {} \
    theClass(const theClass& src) : theBase(KVXP_IID_##theInterface) { Assign(src); } \
    theClass(const CKVXPXmlObject& src) : theBase(KVXP_IID_##theInterface) { Assign(src); } \
    theClass& operator=(const theClass& src) { Assign(src); return *this; } \
    theClass& operator=(const CKVXPXmlObject& src) { Assign(src); return *this; } \
    theInterface* GetInterface() const { return reinterpret_cast<theInterface*>(m_pInterface); } \
protected: \
    explicit theClass(REFIID iid) : theBase(iid) {}

class CKVXPXmlObject
{
public:
    CKVXPXmlObject(const CKVXPXmlObject& src) : m_iid(src.m_iid) { Assign(src); }
    CKVXPXmlObject& operator=(const CKVXPXmlObject& src) { Assign(src); return *this; }
    virtual ~CKVXPXmlObject();

    BOOL IsEmpty() const { return m_pInterface == nullptr; }
    HRESULT GetLastResult() const { return m_hrLast; }
    REFIID GetIID() const { return m_iid; }
    // The held pointer, of this kind's interface; not AddRef'ed.
    IUnknown* GetUnknown() const { return m_pInterface; }

    // Takes pUnk (of interface iidOfPointer) as this kind: shared when the IIDs match, else asked
    // with QueryInterface. The old pointer is released; NULL empties the wrapper.
    void Attach(IUnknown* pUnk, REFIID iidOfPointer);
    void Release();
    // Takes over pUnk, already of this kind's interface and referenced for this wrapper, with the
    // result of the call that returned it.
    void Adopt(IUnknown* pUnk, HRESULT hr);

protected:
    explicit CKVXPXmlObject(REFIID iid) : m_iid(iid) {}

    void Assign(const CKVXPXmlObject& src);
    // Stores hr as the last result; TRUE only for S_OK.
    BOOL SetResult(HRESULT hr) const
    {
        m_hrLast = hr;
        return hr == S_OK;
    }
    // FALSE with E_POINTER when the wrapper is empty.
    BOOL CheckNotEmpty() const
    {
        if (m_pInterface != nullptr)
            return TRUE;
        m_hrLast = E_POINTER;
        return FALSE;
    }

    IUnknown* m_pInterface = nullptr;
    IID m_iid;
    mutable HRESULT m_hrLast = S_OK;
};

class CKVXPXmlNodeList : public CKVXPXmlObject
{
    KVXP_DECLARE_XML_WRAPPER(CKVXPXmlNodeList, CKVXPXmlObject, IXMLDOMNodeList)
public:
    long GetLength() const;
    CKVXPXmlNode GetItem(long nIndex) const;
};

class CKVXPXmlNamedNodeMap : public CKVXPXmlObject
{
    KVXP_DECLARE_XML_WRAPPER(CKVXPXmlNamedNodeMap, CKVXPXmlObject, IXMLDOMNamedNodeMap)
public:
    // With a namespace the qualified item (base name, namespace URI) is asked.
    CKVXPXmlNode GetNamedItem(LPCWSTR lpszName, LPCWSTR lpszNamespace = nullptr) const;
};

class CKVXPXmlParseError : public CKVXPXmlObject
{
    KVXP_DECLARE_XML_WRAPPER(CKVXPXmlParseError, CKVXPXmlObject, IXMLDOMParseError)
public:
    // -1 when empty or failed.
    long GetLine() const;
    long GetLinePos() const;
    CString GetReason() const;
};

class CKVXPXmlNode : public CKVXPXmlObject
{
    KVXP_DECLARE_XML_WRAPPER(CKVXPXmlNode, CKVXPXmlObject, IXMLDOMNode)
public:
    // The DOM node type (1 element, 7 processing instruction, 9 document...); 0 when empty.
    int GetNodeType() const;
    CString GetName() const;
    CString GetText() const;
    BOOL SetText(LPCWSTR lpszText);
    BOOL GetXml(CString& strXml) const;
    BOOL HasChildNodes() const;
    // pAppended, when given, receives the appended node converted to its own kind.
    BOOL AppendChild(const CKVXPXmlNode& child, CKVXPXmlObject* pAppended = nullptr);
    CKVXPXmlNodeList GetChildNodes() const;
    CKVXPXmlNamedNodeMap GetAttributes() const;
    BOOL TransformNodeToObject(const CKVXPXmlNode& stylesheet, VARIANT varOutput);
    // The target object is passed as its IDispatch.
    BOOL TransformToDocument(const CKVXPXmlNode& stylesheet, const CKVXPXmlObject& target);
};

class CKVXPXmlCharacterData : public CKVXPXmlNode
{
    KVXP_DECLARE_XML_WRAPPER(CKVXPXmlCharacterData, CKVXPXmlNode, IXMLDOMCharacterData)
};

class CKVXPXmlComment : public CKVXPXmlCharacterData
{
    KVXP_DECLARE_XML_WRAPPER(CKVXPXmlComment, CKVXPXmlCharacterData, IXMLDOMComment)
};

class CKVXPXmlAttribute : public CKVXPXmlNode
{
    KVXP_DECLARE_XML_WRAPPER(CKVXPXmlAttribute, CKVXPXmlNode, IXMLDOMAttribute)
};

class CKVXPXmlElement : public CKVXPXmlNode
{
    KVXP_DECLARE_XML_WRAPPER(CKVXPXmlElement, CKVXPXmlNode, IXMLDOMElement)
public:
    CString GetTagName() const;
    // VT_NULL when the attribute is missing; the caller clears the VARIANT.
    VARIANT GetAttribute(LPCWSTR lpszName) const;
    // Booleans accept "True"/"False"/"true" and numbers; a value that does not convert leaves the
    // default.
    BOOL GetBoolAttribute(LPCWSTR lpszName, BOOL bDefault) const;
    int GetIntAttribute(LPCWSTR lpszName, int nDefault) const;
    CString GetAttributeText(LPCWSTR lpszName) const;
    CString* GetAttributeText(CString* pOut, LPCWSTR lpszName) const;
    // With bOnlyIfPresent a missing attribute is not created and the result is FALSE.
    BOOL SetAttribute(LPCWSTR lpszName, const VARIANT& value, BOOL bOnlyIfPresent = FALSE);
    BOOL SetIntAttribute(LPCWSTR lpszName, int nValue);
    BOOL SetBoolAttribute(LPCWSTR lpszName, BOOL bValue);
    BOOL SetTextAttribute(LPCWSTR lpszName, const CString& strValue);
    CKVXPXmlAttribute GetAttributeNode(LPCWSTR lpszName) const;
    // The first direct child element with this tag name (case-sensitive); empty when none.
    CKVXPXmlElement GetChildElement(LPCWSTR lpszTagName) const;
};

class CKVXPXmlProcessingInstruction : public CKVXPXmlNode
{
    KVXP_DECLARE_XML_WRAPPER(CKVXPXmlProcessingInstruction, CKVXPXmlNode, IXMLDOMProcessingInstruction)
public:
    // The "encoding" item of the declaration; empty when missing.
    CString GetEncoding() const;
    BOOL SetEncoding(LPCWSTR lpszEncoding);
};

// Nothing is created until first needed (EnsureCreated, Create, Load..., LoadXml).
class CKVXPXmlDocument : public CKVXPXmlNode
{
    KVXP_DECLARE_XML_WRAPPER(CKVXPXmlDocument, CKVXPXmlNode, IXMLDOMDocument)
public:
    // nVersion: 0 the newest parser installed, else exactly 5 (6.0), 4 (4.0), 3 (3.0), 2 (2.6)
    // or 1 (the version-independent class).
    BOOL EnsureCreated(int nVersion = 0);
    // Writes the XML declaration (version "1.0" and encoding "utf-16" by default) and, when
    // lpszRoot is not empty, the root element.
    BOOL Create(LPCWSTR lpszEncoding, LPCWSTR lpszRoot, LPCWSTR lpszVersion = nullptr,
                BOOL bStandalone = FALSE, int nVersion = 0);

    CKVXPXmlElement CreateElement(LPCWSTR lpszName, LPCWSTR lpszNamespace = nullptr);
    CKVXPXmlElement* CreateElement(CKVXPXmlElement* pOut, LPCWSTR lpszName, LPCWSTR lpszNamespace = nullptr);
    CKVXPXmlNode CreateNode(int nType, LPCWSTR lpszName, LPCWSTR lpszNamespaceURI);
    CKVXPXmlComment CreateComment(LPCWSTR lpszText);
    CKVXPXmlProcessingInstruction CreateProcessingInstruction(LPCWSTR lpszTarget, LPCWSTR lpszData);

    CKVXPXmlParseError GetParseError() const;
    CKVXPXmlElement GetDocumentElement() const;
    // The first direct child that is a processing instruction.
    CKVXPXmlProcessingInstruction GetProcessingInstruction() const;

    BOOL SetProperty(LPCWSTR lpszName, const VARIANT& value);
    BOOL SetAsync(BOOL bAsync);
    BOOL SetPreserveWhiteSpace(BOOL bPreserve);
    BOOL GetPreserveWhiteSpace() const;
    BOOL SetResolveExternals(BOOL bResolve);
    BOOL SetValidateOnParse(BOOL bValidate);

    BOOL LoadFromBuffer(const void* pBytes, UINT nBytes);
    BOOL LoadFromStream(IStream* pStream);
    BOOL Load(const VARIANT& source);
    BOOL LoadXml(LPCWSTR lpszXml);

    // One Write of the saved bytes to pFile.
    BOOL SaveToFile(CFile* pFile);
    // *ppBytes is allocated with new[] and freed by the caller with delete[]; NULL when nothing
    // was written.
    BOOL SaveToBuffer(BYTE** ppBytes, UINT* pnBytes);
    BOOL SaveToStream(IStream* pStream);
    BOOL Save(const VARIANT& destination);

    // Writes an indented copy of this document into target.
    BOOL FormatTo(CKVXPXmlDocument& target);
};

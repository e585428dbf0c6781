// Description records stored as tag markup: the bases of records and of their elements, identifiers and image
// references, and the loader and saver that move a record between markup and resources, files and text.
#pragma once
#include "mfc/mfc.h"

#include "themes/ImageStrip.h"

// A description that reads and writes itself as tag markup.
class CKVXPXmlInfo
{
public:
    CKVXPXmlInfo(int nKind, int nParam) : m_nKind(nKind), m_nParam(nParam) {}
    CKVXPXmlInfo(const CKVXPXmlInfo&) = delete;
    CKVXPXmlInfo& operator=(const CKVXPXmlInfo&) = delete;

    virtual BOOL Read(const CString& strXml) = 0;
    // Appends the record's items.
    virtual void Write(CString& strXml) = 0;
    virtual ~CKVXPXmlInfo() = default;

    int GetKind() const { return m_nKind; }
    int GetParam() const { return m_nParam; }
    void SetParam(int nParam) { m_nParam = nParam; }

protected:
    int m_nKind;
    // What it points to is up to the derived records.
    void* m_pData = nullptr;
    int m_nParam;
};

// An element of a description, stored and created under its element name.
class CKVXPXmlInfoElement
{
public:
    // Makes a new element of the named kind, NULL for a name it does not know.
    typedef CKVXPXmlInfoElement* (*PFN_CreateElement)(const CString& strElementName);

    explicit CKVXPXmlInfoElement(const CString& strElementName) : m_strElementName(strElementName) {}
    CKVXPXmlInfoElement(const CKVXPXmlInfoElement&) = delete;
    CKVXPXmlInfoElement& operator=(const CKVXPXmlInfoElement&) = delete;
    virtual ~CKVXPXmlInfoElement() = default;

    // The element name is not read here: it chose the kind before. Always TRUE.
    virtual BOOL Read(const CString& strXml);
    virtual void Write(CString& strXml);

    // The element named by the markup's "ELEMENT_NAME", made by the factory and read from the whole markup;
    // the caller owns it. NULL without a name or when the factory does not know it.
    static CKVXPXmlInfoElement* CreateFromXml(const CString& strXml, PFN_CreateElement pfnFactory);

    const CString& GetElementName() const { return m_strElementName; }

    CString m_strElementName;
    // The name by which accessibility tests find the element.
    CString m_strAccTestingName;
    BOOL m_bTranslationAllowed = TRUE;
};

// An identifier: the symbolic name and the number.
class CKVXPXmlInfoNameValue
{
public:
    // TRUE when the value or, failing that, the name was read.
    BOOL Read(const CString& strXml);
    // Without markup the whole text is the name; always TRUE.
    BOOL ReadOrAssign(const CString& strText);
    void Write(CString& strXml) const;

    CString m_strName;
    UINT m_nValue = 0;
};

// An image reference of a description and the images loaded for it.
class CKVXPXmlInfoImage
{
public:
    CKVXPXmlInfoImage() = default;
    CKVXPXmlInfoImage(const CKVXPXmlInfoImage&) = delete;
    CKVXPXmlInfoImage& operator=(const CKVXPXmlInfoImage&) = delete;
    ~CKVXPXmlInfoImage() = default;

    // The identifier is written only when images are loaded.
    void Write(CString& strXml) const;

    CKVXPXmlInfoNameValue m_ID;
    // What it means is up to the derived records.
    int m_nParam = 0;
    CKVXPImageStrip m_Image;
};

// Fetches the markup of one record from a resource, a file or a text.
class CKVXPXmlInfoLoader
{
public:
    // The default type is used by loads that name none; neither the record nor the type is owned.
    CKVXPXmlInfoLoader(CKVXPXmlInfo& info, LPCTSTR lpszDefaultType, int nParam);
    CKVXPXmlInfoLoader(const CKVXPXmlInfoLoader&) = delete;
    CKVXPXmlInfoLoader& operator=(const CKVXPXmlInfoLoader&) = delete;

    // A UTF-8 resource; with no module the application's resource search finds it.
    virtual BOOL LoadFromResource(LPCTSTR lpszResourceName, LPCTSTR lpszResourceType = nullptr,
                                  HINSTANCE hInstance = nullptr);
    virtual BOOL LoadFromResource(UINT nResID, LPCTSTR lpszResourceType = nullptr, HINSTANCE hInstance = nullptr);
    // A UTF-8 file. Read errors of an opened file reach the caller as file exceptions.
    virtual BOOL LoadFromFile(LPCTSTR lpszFileName);
    virtual BOOL LoadFromText(LPCTSTR lpszText);
    virtual ~CKVXPXmlInfoLoader() = default;

    // The module in which the last resource was found.
    HINSTANCE GetResourceModule() const { return m_hInstance; }

protected:
    CKVXPXmlInfo& m_Info;
    LPCTSTR m_lpszDefaultType;
    HINSTANCE m_hInstance = nullptr;
};

// Writes one record as a UTF-8 file that begins with the XML header.
class CKVXPXmlInfoSaver
{
public:
    explicit CKVXPXmlInfoSaver(CKVXPXmlInfo& info) : m_Info(info) {}
    CKVXPXmlInfoSaver(const CKVXPXmlInfoSaver&) = delete;
    CKVXPXmlInfoSaver& operator=(const CKVXPXmlInfoSaver&) = delete;

    // FALSE, after OnReadOnlyFile, for the first path that names a read-only file.
    virtual BOOL CheckFiles(const CStringArray& arrPaths);
    virtual void Notify(LPCTSTR /*lpszPath*/) {}
    virtual void OnReadOnlyFile(LPCTSTR /*lpszPath*/) {}
    // Text lines separated by "\n", none after the last.
    virtual BOOL SaveLines(LPCTSTR lpszPath, const CStringArray& arrLines);
    virtual BOOL SaveBuffer(LPCTSTR lpszPath, const BYTE* pBytes, UINT nCount);
    virtual BOOL Save(LPCTSTR lpszPath);
    virtual ~CKVXPXmlInfoSaver() = default;

    static BOOL FileExists(LPCTSTR lpszPath);
    static BOOL IsFileReadOnly(LPCTSTR lpszPath);

protected:
    CKVXPXmlInfo& m_Info;
};

// UTF-8 to text and back; the number of characters (bytes) converted without a terminator, 0 for an empty
// result. A count of -1 takes the input up to its terminator.
int AFXAPI Utf8ToUnicode(LPCSTR lpszUtf8, CString& strText, int nBytes = -1);
int AFXAPI UnicodeToUtf8(LPCWSTR lpszText, CStringA& strUtf8, int nChars = -1);
// The file name and the extension (with its dot) of a path.
void AFXAPI SplitPathNameExt(LPCTSTR lpszPath, CString& strName, CString& strExt);

// Several SVG images from one source: the svg and symbol children of one document, laid out as a
// grid, or an "SVGLIST" resource that names the "SVG" resources of its images.
#pragma once
#include "mfc/mfc.h"

#include "svg/SVGImage.h"

#include <string>

class CKVXPSVGImageList : public CArray<CKVXPSVGImage*, CKVXPSVGImage*>
{
public:
    static const LPCWSTR s_lpszResourceType;

    explicit CKVXPSVGImageList(UINT nResID = 0, HINSTANCE hInst = NULL);
    ~CKVXPSVGImageList();
    CKVXPSVGImageList(const CKVXPSVGImageList&) = delete;
    CKVXPSVGImageList& operator=(const CKVXPSVGImageList&) = delete;

    BOOL Load(UINT nResID, HINSTANCE hInst) { return Load(MAKEINTRESOURCEW(nResID), hInst); }
    // An "SVG" resource of that name, else an "SVGLIST" one; TRUE when the list holds an entry.
    BOOL Load(LPCWSTR lpszResName, HINSTANCE hInst);
    // A file is not read when its document type declares entities.
    BOOL LoadFromFile(const CString& strPath);
    BOOL LoadFromBuffer(const BYTE* pData, UINT nSize);
    // An item is a resource id (decimal or 0x hexadecimal) or name; one that cannot be loaded
    // keeps its place as a NULL entry.
    BOOL AddItem(const CString& strItem, HINSTANCE hInst);
    void RemoveAll();
    void InvertLightness();
    // Every image side by side in one row at the scale; NULL when any entry is NULL.
    HBITMAP ExportToBitmap(double dblScale, COLORREF clrBack = (COLORREF)-1, double dblScaleY = 0.0);
    // Writes the images as one grid document, each from the source it was loaded from; images
    // without source become placeholders with bPlaceholders and are left out otherwise. Only while
    // images keep their source. A failure leaves an existing file as it was.
    BOOL SaveToFile(LPCTSTR lpszPath, BOOL bPlaceholders);
    // The saved document with the content of each glyph icon's text, in order, written as a
    // character reference of the next glyph.
    static std::string AFXAPI WriteGlyphReferences(const std::string& strBytes, const CString& strGlyphs);

    // The reason of the last document that did not parse; empty after one that did.
    CString m_strLastParseError;

protected:
    BOOL LoadDocument(const BYTE* pData, UINT nSize, BOOL bAllowDTD);
    // The svg and symbol elements, in rows and then columns by their position.
    void ReadImages(const CKVXPXmlNodeList& nodes);
    void InsertByPosition(CKVXPSVGImage* pImage);
    BOOL BuildGridDocument(BOOL bPlaceholders, std::string& strBytes) const;
    // The image's own root element, reparsed from its kept source; empty without usable source.
    static CKVXPXmlElement AFXAPI ParseImageSource(const CKVXPSVGImage& image, CKVXPXmlDocument& source);
    static CKVXPXmlElement AFXAPI CreatePlaceholder(CKVXPXmlDocument& document, const CKVXPSize& size);
    static BOOL AFXAPI ReplaceFileContent(LPCTSTR lpszPath, const std::string& strBytes);
};

// Several SVG images from one source: the svg and symbol children of one document, laid out as a
// grid, or an "SVGLIST" resource that names the "SVG" resources of its images.
#pragma once
#include "mfc/mfc.h"

#include "svg/SVGImage.h"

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

    // The reason of the last document that did not parse; empty after one that did.
    CString m_strLastParseError;

protected:
    BOOL LoadDocument(const BYTE* pData, UINT nSize, BOOL bAllowDTD);
    // The svg and symbol elements, in rows and then columns by their position.
    void ReadImages(const CKVXPXmlNodeList& nodes);
    void InsertByPosition(CKVXPSVGImage* pImage);
};

// One SVG document, loaded from an "SVG" resource or a memory buffer and drawn into a rectangle.
// The element tree is not read from the document and there is no renderer yet: until there are, the image keeps
// the parsed XML document, and Draw leaves the rectangle untouched, so callers take the path they take for a
// missing image.
#pragma once
#include "mfc/mfc.h"

#include "core/XmlDom.h"

class CKVXPSVGImage
{
public:
    CKVXPSVGImage() = default;
    virtual ~CKVXPSVGImage() = default;
    CKVXPSVGImage(const CKVXPSVGImage&) = delete;
    CKVXPSVGImage& operator=(const CKVXPSVGImage&) = delete;

    // The resource type of SVG documents.
    static const LPCWSTR s_lpszResourceType;

    // Empties the document.
    void Clear();
    BOOL IsEmpty() const { return m_document.IsEmpty(); }

    // hInst NULL searches the application and its resource modules; a missing or empty resource gives FALSE.
    BOOL Load(UINT nResID, HINSTANCE hInst = nullptr) { return Load(MAKEINTRESOURCEW(nResID), hInst); }
    BOOL Load(LPCWSTR lpszResName, HINSTANCE hInst);
    // Replaces the document; text that is not an SVG document leaves the image empty and gives FALSE.
    BOOL LoadFromBuffer(const BYTE* pData, UINT nSize);

    void Draw(CDC* pDC, const CRect& rect, BOOL bGray = FALSE, int nAlpha = 255, BOOL bKeepCache = TRUE,
              BOOL bKeepAspect = TRUE, BOOL bApplyDocumentScale = FALSE, BOOL bFitToRect = TRUE);

protected:
    CKVXPXmlDocument m_document;
};

// One SVG document, loaded from an "SVG" resource, a file or a memory buffer, drawn into rectangles
// through a cached bitmap, exported to bitmaps and icons, and recoloured as a whole.
#pragma once
#include "mfc/mfc.h"

#include "svg/SVGViewBox.h"
#include "themes/ImageStrip.h"

class CKVXPGraphicsManager;

class CKVXPSVGImage
{
public:
    CKVXPSVGImage();
    CKVXPSVGImage(const CKVXPSVGImage& src);
    virtual ~CKVXPSVGImage() = default;
    CKVXPSVGImage& operator=(const CKVXPSVGImage&) = delete;

    // The resource type of SVG documents.
    static const LPCWSTR s_lpszResourceType;
    // While set, every document read keeps the XML source of its view-box elements, so that the
    // images can be written back; callers set it around a load and restore it.
    static BOOL s_bKeepSource;
    // The default of every new image's clear-errors-on-load setting.
    static BOOL s_bClearErrorsOnLoadDefault;

    // The document (not the cached bitmap) and the monochrome state.
    void CopyFrom(const CKVXPSVGImage& src);
    // Empties the document and the cache; the error list is kept.
    void Clear();
    BOOL IsEmpty() const { return !m_bLoaded; }

    // hInst NULL searches the application and its resource modules; a missing or empty resource gives FALSE.
    BOOL Load(UINT nResID, HINSTANCE hInst = nullptr) { return Load(MAKEINTRESOURCEW(nResID), hInst); }
    BOOL Load(LPCWSTR lpszResName, HINSTANCE hInst);
    // A file is never given a document type that declares entities: such a file is refused.
    BOOL LoadFromFile(LPCTSTR lpszPath);
    // Replaces the document; text that is not an SVG document leaves the image empty and gives FALSE.
    BOOL LoadFromBuffer(const BYTE* pData, UINT nSize);
    // Reads the element (an svg or symbol) as the whole document.
    BOOL LoadFromElement(const CKVXPXmlElement& element);

    // Parses without reading anything outside the bytes; without bAllowDTD no document type is accepted.
    static BOOL AFXAPI ParseDocument(CKVXPXmlDocument& document, const BYTE* pData, UINT nSize, BOOL bAllowDTD);
    // An entity declaration could make a small file expand without end: such files are not read.
    static BOOL AFXAPI HasEntityDeclaration(const BYTE* pData, UINT nSize);

    // A rectangle given right to left or bottom to top draws the picture mirrored or flipped.
    void Draw(CDC* pDC, const CRect& rect, BOOL bGray = FALSE, int nAlpha = 255, BOOL bKeepCache = TRUE, BOOL bKeepAspect = TRUE,
              BOOL bApplyDocumentScale = FALSE, BOOL bFitToRect = TRUE);
    // clrBack (COLORREF)-1: a 32-bit bitmap with premultiplied alpha; otherwise 24 bits on that colour.
    // bPreferOffScreen: rendered in one pass through an off-screen manager when the manager is not GDI
    // (glyph icons always are). The caller deletes the result.
    HBITMAP ExportToBitmap(const CSize& size, COLORREF clrBack = (COLORREF)-1, BOOL bKeepAspect = TRUE, BOOL bApplyDocumentScale = FALSE,
                           BOOL bPreferOffScreen = FALSE);
    // The picture at its own size times the scales; a scale Y of 0 or less is the scale X.
    HBITMAP ExportToBitmap(double dblScaleX, COLORREF clrBack = (COLORREF)-1, double dblScaleY = 0.0, BOOL bApplyDocumentScale = FALSE,
                           BOOL bPreferOffScreen = FALSE);
    HICON ExportToIcon(const CSize& size);

    void Recolor(COLORREF clrSource, COLORREF clrTarget, BOOL bKeepLightness = FALSE);
    void InvertColors();
    void InvertLightness();
    void ConvertToGrayscale(double dblFactor = 1.0);
    void MakeLighter(double dblRatio);
    void MakeDarker(double dblRatio);
    void MakeMonochrome();
    void Mirror();

    CKVXPSVG& GetDocument() { return m_root; }
    const CKVXPSVG& GetDocument() const { return m_root; }
    CStringArray& GetErrorList() { return m_root.m_arrErrors; }
    // The document's own size, or that of its content when it gives none.
    CKVXPSize GetDocumentSize(BOOL bApplyDocumentScale);
    // The first character of a glyph icon's text; 0 for other documents and for an empty glyph.
    WCHAR GetGlyphChar() const;

    BOOL m_bClearErrorsOnLoad;
    // Used for rendering when set; otherwise each rendering makes a manager of the default kind.
    CKVXPGraphicsManager* m_pGM = NULL;

protected:
    BOOL LoadDocument(const BYTE* pData, UINT nSize, BOOL bAllowDTD);
    // Renders the picture moved by ptOffset into a new bitmap of the size.
    HBITMAP Render(const CSize& size, const CPoint& ptOffset, double dblScaleX, COLORREF clrBack, double dblScaleY, BOOL bPreferOffScreen);
    // One pass through an off-screen manager, whose bitmap keeps the alpha; NULL when the manager
    // is GDI or makes no off-screen manager.
    HBITMAP RenderOffScreen(const CSize& size, const CPoint& ptOffset, double dblScaleX, COLORREF clrBack, double dblScaleY);
    // The background (unless transparent) and the document at the scales, moved by ptOffset.
    void DrawDocument(CKVXPGraphicsManager* pGM, const CSize& size, const CPoint& ptOffset, double dblScaleX, COLORREF clrBack,
                      double dblScaleY, BOOL bMaskPass);
    void AddError(LPCTSTR lpszMessage) { m_root.m_arrErrors.Add(lpszMessage); }
    // Every colour operation ends here: the cache no longer shows the document.
    void OnColorsChanged(BOOL bMonochrome);

    CKVXPSVG m_root;
    // Image 0 grey, image 1 in colour, for the size and orientation drawn last.
    CKVXPImageStrip m_cache;
    BOOL m_bCacheMirrored = FALSE;
    BOOL m_bCacheFlipped = FALSE;
    BOOL m_bMonochrome = FALSE;
    BOOL m_bLoaded = FALSE;
    CKVXPSize m_sizeContent;
};

// Images read while the scope lives keep their source when bKeep is set or keeping was on already;
// the setting is restored when the scope ends.
class CKVXPSVGKeepSourceScope
{
public:
    explicit CKVXPSVGKeepSourceScope(BOOL bKeep) : m_bPrevious(CKVXPSVGImage::s_bKeepSource)
    {
        CKVXPSVGImage::s_bKeepSource = m_bPrevious || bKeep;
    }
    ~CKVXPSVGKeepSourceScope() { CKVXPSVGImage::s_bKeepSource = m_bPrevious; }
    CKVXPSVGKeepSourceScope(const CKVXPSVGKeepSourceScope&) = delete;
    CKVXPSVGKeepSourceScope& operator=(const CKVXPSVGKeepSourceScope&) = delete;

private:
    BOOL m_bPrevious;
};
